#pragma once
// A value of two decimal digits on a rule row's value model, whose joints
// the record keeps in a row of words: for a set value the four joints of
// its list shown, joint 4 at the frame for a set value, joints 2 and 3 at
// the tens and the units and joints 5 and 6 at frame 0; for 0 the four
// hidden and joint 4 at the frame for none.
#include "game/shared/conversion_slots.h"
#include "game/shared/joint_frame_calls.h"

namespace korv::game {

struct TwoDigitFrames {
  u32 set;   // single: joint 4's frame for a set value
  u32 none;  // single: its frame for 0
};

template <u32 Caller>
void show_two_digit_value(rt::Cpu& cpu, u32 joints, const u8 (&shown)[4], u32 value, const TwoDigitFrames& frames) {
  const auto joint = [&cpu, joints](u32 k) { return rt::read32(cpu, joints + 4 * k); };
  if (value != 0) {
    for (const u8 k : shown) show_tree<Caller>(cpu, joint(k));
    set_tree_frame<Caller, 0, 0>(cpu, joint(4), f32_at(cpu, frames.set));
    set_tree_frame<Caller, 1, 1>(cpu, joint(2), ppc::to_single(int_to_float<Caller>(cpu, 0, value / 10, false)));
    set_tree_frame<Caller, 2, 2>(cpu, joint(3), ppc::to_single(int_to_float<Caller>(cpu, 1, value % 10, false)));
    set_tree_frame<Caller, 3, 3>(cpu, joint(5), 0.0);
    set_tree_frame<Caller, 4, 4>(cpu, joint(6), 0.0);
    return;
  }
  for (const u8 k : shown) hide_tree<Caller>(cpu, joint(k));
  set_tree_frame<Caller, 5, 5>(cpu, joint(4), f32_at(cpu, frames.none));
}

}  // namespace korv::game
