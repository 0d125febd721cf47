// A save in progress is finished whole before the game may be ended from another thread.
#pragma once

// Held by a save for as long as it writes the user layout file.
class SaveGuard {
 public:
  SaveGuard();
  ~SaveGuard();
  SaveGuard(const SaveGuard&) = delete;
  SaveGuard& operator=(const SaveGuard&) = delete;
};

// Waits for a save in progress to end and keeps any new one from starting; for the way out when the
// display is lost, which ends the process right after.
void hold_off_saves();
