// The sanitizers' settings for the test program, built into it, so that a test run by hand or by ctest
// reports the same way: a leak fails the test, but not leaks inside the system libraries under the game
// (tests/lsan.supp), and undefined behaviour stops it with a stack. The environment's settings still win.
#if defined(__SANITIZE_ADDRESS__)

extern "C" {
const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }
const char* __lsan_default_options() {
  return "suppressions=" ORVESSA_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}

#endif
