#pragma once
// The EvtUnk callback of the chain items that keep their owner fighter's
// GObj in the kind word at +0xDDC (the grapple and the chain share its
// guest code): the item core's references to the departing GObj dropped,
// then the kind's owner word cleared when it names that GObj.
#include "game/guest_data.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::departing_owner_event {

namespace calls {
constexpr u32 it_8026B894 = 0x8026B894;
}  // namespace calls

inline constexpr u32 kOwnerWord = 0xDDC;
inline constexpr u32 kFrame = 32;

inline void forget_departing_owner(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3], gone = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, calls::it_8026B894>(cpu, {gobj, gone});
  if (word(cpu, ip + kOwnerWord) == gone) set_word(cpu, ip + kOwnerWord, 0);
}

}  // namespace korv::game::departing_owner_event
