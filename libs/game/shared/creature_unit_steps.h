#pragma once
// Callbacks that the capsule ball's creature units write alike around words
// of their own: the ground or air step of a standing creature, and the
// set-up, the looped first act and the weighted choice of the next act of the
// creatures that perform a random series of acts.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "rt/frame.h"

namespace korv::game::creature_unit {

namespace calls {
constexpr u32 Item_80268D34 = 0x80268D34;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace calls

inline constexpr u32 kStepFrame = 8;
inline constexpr u32 kActSetupFrame = 24, kActLoopFrame = 24, kActChoiceFrame = 40;

// AirStep (gobj, Callback) while airborne, else the ground step; r3 = 0.
template <u32 AirStep, u32 Callback>
void ground_or_air_step(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStepFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (word(cpu, gobj_user_data(cpu, gobj) + item::coll_mode) == 1)
    call_from<kBody, AirStep>(cpu, {gobj, Callback});
  else
    call_from<kBody, calls::it_8026D62C>(cpu, {gobj, Callback});
  cpu.regs.gpr[3] = 0;
}

// The performer's set-up: facing 0.0, script variables 2, 1, 0 cleared, the
// release start, Enter (its arrival state), then its release sound.
template <u32 Enter, u32 Sound>
void performer_setup(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kActSetupFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + item::facing, 0.0);
  set_word(cpu, ip + item::xDB4, 0);
  set_word(cpu, ip + item::xDB0, 0);
  set_word(cpu, ip + item::xDAC, 0);
  call_with_floats(cpu, calls::it_80279CDC, {gobj}, {f32_at(cpu, item::kind_attrs(cpu, ip))});
  call_from<kBody, Enter>(cpu, {gobj});
  call_from<kBody, calls::Item_8026AE84>(cpu, {ip, Sound, 127, 64});
}

// At each end of the animation the loop counter (the kind's first variable)
// drops; above 0 the animation starts again, else Choice picks the next act.
template <u32 Choice>
void performer_loop(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kActLoopFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (call_from<kBody, calls::it_80272C6C>(cpu, {gobj}) == 0) {
    const u32 counter = ip + item::xE34;
    set_word(cpu, counter, word(cpu, counter) - 1);
    if (i32(word(cpu, counter)) >= 1)
      call_from<kBody, calls::Item_80268D34>(cpu, {gobj, word(cpu, ip + item::anim_entry)});
    else
      call_from<kBody, Choice>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = 0;
}

// A draw below the attribute word +0x08 against the running sums of Weights
// weights from +0x0C (each read only when the sum before it was passed):
// the first sum above the draw picks state 2 upward, none the last state
// 2 + Weights; entered without the freeze callbacks.
template <u32 Weights>
void performer_choice(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kActChoiceFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const i32 draw = i32(call_from<kBody, calls::TUL_Randi>(cpu, {word(cpu, attrs + 0x08)}));
  u32 state = 2, sum = 0;
  for (; state < 2 + Weights; ++state) {
    sum += word(cpu, attrs + 0x0C + 4 * (state - 2));
    if (draw < i32(sum)) break;
  }
  call_from<kBody, calls::Item_80268E5C>(cpu, {gobj, state, 2});
  creature::run_effects_while_frozen(cpu, ip);
}

}  // namespace korv::game::creature_unit
