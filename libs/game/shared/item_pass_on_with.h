#pragma once
// An item callback that hands its gobj and fixed words to one routine and
// returns that routine's r3 as it comes, in the compiler's smallest frame;
// registered under the guest address of every kind function of that shape.
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"

namespace korv::game::item_kind {

// Step (gobj, Words...); r3 as Step leaves it.
template <u32 Step, u32... Words>
void pass_on_with(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPassOnFrame);
  call_from<kBody, Step>(cpu, {cpu.regs.gpr[3], Words...});
}

}  // namespace korv::game::item_kind
