// The lock between a save and an exit from another thread.
#include "board/save_guard.h"

#include <mutex>

namespace {
std::mutex saving;
}  // namespace

SaveGuard::SaveGuard() { saving.lock(); }

SaveGuard::~SaveGuard() { saving.unlock(); }

void hold_off_saves() { saving.lock(); }
