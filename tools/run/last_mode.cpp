/*
 * Keeps the mode in thread-local storage, so a thread reads back only what it stored itself.
 */
#include "run/last_mode.h"

namespace korv::run {

LastModeSlot& last_mode_slot() {
  thread_local LastModeSlot slot;
  return slot;
}

std::optional<u8> last_mode() {
  const LastModeSlot& slot = last_mode_slot();
  if (!slot.set) return std::nullopt;
  return slot.mode;
}

}  // namespace korv::run
