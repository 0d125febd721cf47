// A desktop's settings manager in miniature, for the window tests: owns the XSETTINGS selection of
// the default screen and announces whole-number settings given as NAME=VALUE, in the byte order named
// first (lsb or msb). Says "ready" once a client can read them, and runs until killed or replaced.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds the property's contents in one growing buffer. Each record main writes ends on a multiple
// of four bytes, and padded relies on that.
struct Bytes {
  bool msb;
  std::vector<unsigned char> out;
  // Appends the low `width` bytes of the value in the chosen order: card(2, 5) adds 0, 5 for msb
  // and 5, 0 for lsb.
  void card(int width, std::uint32_t value) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * (msb ? width - 1 - i : i))));
  }
  // The zeros round up the whole buffer, not the text alone. That comes to the same thing here
  // because the buffer stands at a multiple of four before each name: a 5-byte name gets three
  // zeros.
  void padded(const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    while (out.size() % 4) out.push_back(0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "lsb") != 0 && std::strcmp(argv[1], "msb") != 0)) {
    std::fprintf(stderr, "usage: xsettings_owner lsb|msb [NAME=NUMBER]...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "xsettings_owner: no display\n");
    return 1;
  }
  Bytes bytes{std::strcmp(argv[1], "msb") == 0, {}};
  bytes.out = {static_cast<unsigned char>(bytes.msb ? 1 : 0), 0, 0, 0};
  bytes.card(4, 1);
  // Counted before the arguments are parsed, yet it matches the records below, since an argument
  // without '=' ends the program.
  bytes.card(4, static_cast<std::uint32_t>(argc - 2));
  for (int i = 2; i < argc; ++i) {
    const std::string setting = argv[i];
    const auto equals = setting.find('=');
    if (equals == std::string::npos) return 2;
    const std::string name = setting.substr(0, equals);
    // Type 0 marks a whole number; the second byte is padding.
    bytes.out.push_back(0);
    bytes.out.push_back(0);
    bytes.card(2, static_cast<std::uint32_t>(name.size()));
    bytes.padded(name);
    bytes.card(4, 1);
    // A value that is no number becomes 0, and a negative one wraps to its 32-bit pattern.
    bytes.card(4, static_cast<std::uint32_t>(std::atoi(setting.c_str() + equals + 1)));
  }
  const Window root = DefaultRootWindow(display);
  const Window owner = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  const Atom settings = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
  // Set before the selection is claimed, so a client that finds the owner also finds the settings.
  XChangeProperty(display, owner, settings, settings, 8, PropModeReplace, bytes.out.data(),
                  static_cast<int>(bytes.out.size()));
  const std::string selection_name = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
  const Atom selection = XInternAtom(display, selection_name.c_str(), False);
  XSetSelectionOwner(display, selection, owner, CurrentTime);
  XSync(display, False);
  // The claim itself brings no reply, so the server is asked who holds the selection now.
  if (XGetSelectionOwner(display, selection) != owner) {
    std::fprintf(stderr, "xsettings_owner: another manager holds %s\n", selection_name.c_str());
    return 1;
  }
  std::printf("ready\n");
  // The loop below can run until the process is killed, so without a flush a test reading through
  // a pipe might not see the word.
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionClear) break;
  }
  XCloseDisplay(display);
  return 0;
}
