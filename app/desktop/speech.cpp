// The speech thread: it decides whether to speak, connects, and says the newest sentence, each cutting off
// the one before, as a screen reader does while the focus moves. A service that is missing, dies, restarts
// or hangs is waited for and connected to again, and what was said meanwhile is dropped, never said late.
#include "app/desktop/speech.h"

#include <libspeechd.h>
#include <pthread.h>

#include <csignal>

#include <algorithm>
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

// A sentence and when the game said it: one that waited longer than a moment is out of date, and is dropped
// rather than said late.
struct Sentence {
  std::string words;
  long long said_at_ms = 0;
};
// Made once and never destroyed: the thread may still wait on them while the game exits, and destroying a
// condition with a waiter hangs the exit.
struct Handover {
  std::mutex guard;
  std::condition_variable wake;
  std::deque<Sentence> waiting;
};
Handover& handover = *new Handover;
// Speech is off for this game (neither asked for nor the screen reader's), or not started yet: sentences
// are dropped at once.
std::atomic<bool> silent{true};
// Set once it is known that this game speaks, and never cleared: a service lost and found is still speech.
std::atomic<bool> speaking{false};
// When the thread went into a call of the service, 0 outside one: a call that does not return for a while
// is a hung service.
std::atomic<long long> in_call_since{0};
// Whether the player has been told that speech is lost, and not yet that it is back.
std::atomic<bool> lost{false};

// Only the newest few are worth saying; the rest are already out of date.
constexpr size_t waiting_room = 4;
// A sentence that waited as long as a hung service takes to be noticed is out of date; one that waited less,
// on a busy machine, is still worth saying.
constexpr long long hung_after_ms = 3000;
constexpr long long stale_after_ms = hung_after_ms;
// A lost service is looked for again after a second, then less and less often, but at least every four.
constexpr long long first_retry_ms = 1000;
constexpr long long last_retry_ms = 4000;

long long now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One line when speech is lost, and one when it comes back: never a line for every try in between.
void tell_lost(const char* what) {
  if (lost.exchange(true)) return;
  std::fprintf(stderr, "orvessa: %s; playing on without speech until it is back\n", what);
}
void tell_back() {
  if (lost.exchange(false)) std::fprintf(stderr, "orvessa: speech is back\n");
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

// A connection in the player's language, or none. Only the first try may start the service the desktop
// would start; a service that went away later is waited for, not started under the player.
SPDConnection* connect(const std::string& language, bool first) {
  in_call_since = now_ms();
  char* error = nullptr;
  SPDConnection* connection = spd_open2("orvessa", "game", nullptr, SPD_MODE_SINGLE, nullptr, first ? 1 : 0, &error);
  std::free(error);
  if (connection) spd_set_language(connection, language.c_str());
  in_call_since = 0;
  return connection;
}

// The newest sentence, once one comes; the older ones waiting are out of date.
Sentence next_sentence() {
  std::unique_lock lock(handover.guard);
  handover.wake.wait(lock, [] { return !handover.waiting.empty(); });
  Sentence sentence = std::move(handover.waiting.back());
  handover.waiting.clear();
  return sentence;
}

// Said late, a sentence would tell the player of a board they have already left.
bool stale(const Sentence& sentence) { return now_ms() - sentence.said_at_ms > stale_after_ms; }

// Says it, cutting off the sentence before; false when the service has gone. The cut waits for the
// service's answer, so a hung service holds it there, before the words are sent: once it answers again,
// words that have grown old meanwhile are not sent at all.
bool say_now(SPDConnection* connection, const Sentence& sentence) {
  in_call_since = now_ms();
  const bool cut = spd_cancel(connection) >= 0;
  const bool said = cut && (stale(sentence) || spd_say(connection, SPD_TEXT, sentence.words.c_str()) >= 0);
  in_call_since = 0;
  return said;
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
  for (char& c : language)
    if (c == '_') c = '-';
  silent = false;
  speaking = true;
  SPDConnection* connection = nullptr;
  bool first = true;
  long long retry_ms = first_retry_ms;
  long long connected_at_ms = 0;
  Sentence sentence;
  for (;;) {
    if (!connection) {
      // A service that takes the connection and fails the first words is tried no more often either.
      if (!first && now_ms() - connected_at_ms < first_retry_ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(first_retry_ms));
      connection = connect(language, first);
      first = false;
      if (!connection) {
        tell_lost("the speech service cannot be reached");
        std::this_thread::sleep_for(std::chrono::milliseconds(retry_ms));
        retry_ms = std::min(retry_ms * 2, last_retry_ms);
        continue;
      }
      retry_ms = first_retry_ms;
      connected_at_ms = now_ms();
      tell_back();
    }
    if (sentence.words.empty()) sentence = next_sentence();
    if (stale(sentence)) {
      sentence = {};
      continue;
    }
    if (!say_now(connection, sentence)) {
      // Gone, or restarted: connect again at once, and say it there if it is still new.
      spd_close(connection);
      connection = nullptr;
      tell_lost("the speech service has stopped");
      continue;
    }
    sentence = {};
    tell_back();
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
  const long long now = now_ms();
  const long long since = in_call_since;
  // The thread waits on a hung service; it says what is new once the service answers again.
  if (since != 0 && now - since > hung_after_ms) tell_lost("the speech service does not answer");
  std::lock_guard lock(handover.guard);
  handover.waiting.push_back({sentence, now});
  if (handover.waiting.size() > waiting_room) handover.waiting.pop_front();
  handover.wake.notify_one();
}

bool speech_on() { return speaking; }

void AllegroPlatform::say_aloud(const std::string& sentence) { speak(sentence); }
bool AllegroPlatform::speaking() { return speech_on(); }
