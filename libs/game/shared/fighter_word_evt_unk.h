#pragma once
// The departure event of the items that keep a fighter's GObj in a word of
// their own and forget it first: the word cleared when it names the
// departing object, then the item core's own references dropped. One host
// routine per word, registered under the guest address of each such kind's
// callback.
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::fighter_word_evt_unk {

namespace at {
inline constexpr u32 it_8026B894 = 0x8026B894;
}  // namespace at

inline constexpr u32 kFrame = 8;

// r3 the item's GObj, r4 the departing GObj; FighterWord the item's word.
template <u32 FighterWord>
void evt_unk_word_first(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 departing = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, ip + FighterWord) == departing) rt::write32(cpu, ip + FighterWord, 0);
  call_from<kBody, at::it_8026B894>(cpu, {gobj, departing});
}

}  // namespace korv::game::fighter_word_evt_unk
