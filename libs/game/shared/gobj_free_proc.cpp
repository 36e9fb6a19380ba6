/*
 * Hands the GObj in r3 on to the engine's free routine from within a small guest frame.
 */
#include "game/shared/gobj_free_proc.h"

#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

namespace {
constexpr u32 TUL_GObjFree = 0x80390228;
}

void free_proc_gobj(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_through(cpu, TUL_GObjFree, 1);
}

}  // namespace korv::game
