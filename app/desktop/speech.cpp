// The speech thread: it decides whether to speak, connects, and says the newest sentence, each cutting off
// the one before, as a screen reader does while the focus moves.
#include "app/desktop/speech.h"

#include <libspeechd.h>
#include <pthread.h>

#include <csignal>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "app/desktop/platform.h"

namespace {

// Made once and never destroyed: the thread may still wait on them while the game exits, and destroying a
// condition with a waiter hangs the exit.
struct Handover {
  std::mutex guard;
  std::condition_variable wake;
  std::deque<std::string> waiting;
};
Handover& handover = *new Handover;
// The thread has given up, or was never started: sentences are dropped at once.
std::atomic<bool> silent{true};
// When the thread went into a call of the service, 0 outside one: a call that never returns is a hung service.
std::atomic<long long> in_call_since{0};
std::atomic<bool> told{false};

// Only the newest few are worth saying; the rest are already out of date.
constexpr size_t waiting_room = 4;
constexpr long long hung_after_ms = 3000;

long long now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void tell_once(const char* what) {
  if (told.exchange(true)) return;
  std::fprintf(stderr, "orvessa: %s; playing on without speech\n", what);
}

bool screen_reader_on() {
  FILE* answer =
      popen("timeout 2 gsettings get org.gnome.desktop.a11y.applications screen-reader-enabled 2>/dev/null", "r");
  if (!answer) return false;
  char line[16] = {};
  const bool on = std::fgets(line, sizeof line, answer) && std::string(line).rfind("true", 0) == 0;
  pclose(answer);
  return on;
}

void run(bool asked, std::string language) {
  // A service gone mid-sentence closes the socket under a write: that must fail the call, not end the game.
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
  if (!asked && !screen_reader_on()) {
    silent = true;
    return;
  }
  in_call_since = now_ms();
  char* error = nullptr;
  SPDConnection* connection = spd_open2("orvessa", "game", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  in_call_since = 0;
  if (!connection) {
    tell_once("the speech service cannot be reached");
    std::free(error);
    return;
  }
  for (char& c : language)
    if (c == '_') c = '-';
  spd_set_language(connection, language.c_str());
  silent = false;
  for (;;) {
    std::string sentence;
    {
      std::unique_lock lock(handover.guard);
      handover.wake.wait(lock, [] { return !handover.waiting.empty(); });
      sentence = std::move(handover.waiting.back());
      handover.waiting.clear();
    }
    in_call_since = now_ms();
    spd_cancel(connection);
    const int said = spd_say(connection, SPD_TEXT, sentence.c_str());
    in_call_since = 0;
    if (said < 0) {
      silent = true;
      tell_once("the speech service has stopped");
      spd_close(connection);
      return;
    }
  }
}

}  // namespace

void start_speech(bool asked, const std::string& language) {
  silent = false;
  // Never joined: a thread stuck in a hung service must not hold up the end of the game.
  std::thread(run, asked, language).detach();
}

void speak(const std::string& sentence) {
  // No words at all (no spoken file could be read) is nothing to say, not a pause.
  if (silent || sentence.empty()) return;
  const long long since = in_call_since;
  if (since != 0 && now_ms() - since > hung_after_ms) {
    tell_once("the speech service does not answer");
    silent = true;
    return;
  }
  std::lock_guard lock(handover.guard);
  handover.waiting.push_back(sentence);
  if (handover.waiting.size() > waiting_room) handover.waiting.pop_front();
  handover.wake.notify_one();
}

void AllegroPlatform::say(const std::string& sentence) { speak(sentence); }
