/*
 * Leaves r3 as it came, so the caller's record pointer reaches the call inside the frame.
 */
#include "game/shared/user_data_free.h"

#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

namespace {
constexpr u32 TUL_Free = 0x8037F1B0;
}

void free_user_data(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_through(cpu, TUL_Free, 1);
}

}  // namespace korv::game
