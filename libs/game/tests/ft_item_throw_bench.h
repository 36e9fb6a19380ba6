#pragma once
// The throw unit on the item-use bench: its stand-ins and their answer slots.
#include <cmath>

#include "ft_item_use_bench.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_item_throw_release();
const korv::testing::GuestCode& guest_code_ft_item_throw_checks();
const korv::testing::GuestCode& guest_code_ft_item_throw_frames();

namespace korv::game::item_use_bench {

// Answer slots.
enum : u32 {
  kDamageMultiplier,
  kParasolStatus,
  kLStickAngle,
  kItemClass,
  kFramesRemaining,
  kItemJoint,
  kJointPosition,  // three slots
  // The joint position takes slots 6, 7 and 8, so this one must be 9; plain counting would put it
  // on the second coordinate.
  kHeavy = kJointPosition + 3,
  kCStickAngle,
  kCStickCrossed,
  kLanded,
  kOnGround,
};

// std::cos and std::sin are overloaded, while math_f1 takes one plain f64 function as its template
// argument.
inline f64 host_cos(f64 x) { return std::cos(x); }
inline f64 host_sin(f64 x) { return std::sin(x); }

// The stick thresholds and frame windows of the throw checks, unusual values.
inline void stick_thresholds(Bench& b) {
  b.common(0x20, 0.7853982f);
  b.common(0x3C, 0.8f);
  b.common_word(0x40, 3);
  b.common(0x44, 0.5f);
  b.common(0x98, 0.3f);
  b.common(0xAC, 0.66f);
  b.common(0xB0, -0.66f);
  b.common(0xCC, 0.7f);
  b.common(0xD0, 2.25f);
  b.common(0xD4, -0.7f);
  b.common(0xD8, 3.5f);
}

// The release table: one speed, angle and strength per throw id 94..119,
// each id's own when `step` is not zero.
inline void release_table(Bench& b, f32 speed, f32 angle, f32 strength, f32 step) {
  for (u32 id = 94; id <= 119; ++id) {
    // Rows are 12 bytes: id 94 sits at kTable and id 119 at kTable + 300. With step 1, id 96 has n
    // = 2, so its speed is 0.14 higher, its angle 0.18 lower and its strength 0.026 higher, and a
    // read from the wrong row shows.
    const u32 e = kTable + 12 * (id - 94);
    const f32 n = f32(id - 94) * step;
    rt::write32(b.cpu(), e, bits(speed + 0.07f * n));
    rt::write32(b.cpu(), e + 4, bits(angle - 0.09f * n));
    rt::write32(b.cpu(), e + 8, bits(strength + 0.013f * n));
  }
}

inline std::vector<StandIn> throw_stand_ins() {
  using namespace rt::return_kind;
  return {
      {0x8026B334, answer_f1<kDamageMultiplier>, f1},
      {0x800693AC, state_change_lockstep::changes_fighter_state<does_nothing>, none},
      {0x8006EBA4, does_nothing, none},
      {0x8007E994, answer_r3<kParasolStatus>, r3},
      {0x800968C8, does_nothing, none},
      {0x800CC730, does_nothing, none},
      {0x8026ABD8, does_nothing, none},
      {0x8007D964, answer_f1<kLStickAngle>, f1},
      {0x8007D99C, answer_f1<kCStickAngle>, f1},
      {0x8026B30C, answer_r3<kItemClass>, r3},
      {0x80326240, math_f1<host_cos>, f1},
      {0x803263D4, math_f1<host_sin>, f1},
      {0x8006F238, answer_r3<kFramesRemaining>, r3},
      {0x8007D92C, does_nothing, none},
      {0x80272C90, answer_r3<kItemJoint>, r3},
      {0x8000B1CC, writes_vector<kJointPosition, 5>, none},
      {0x8003E978, does_nothing, none},
      {0x8026B2B4, answer_r3<kHeavy>, r3},
      {0x8007EBAC, does_nothing, none},
      {0x8026AC74, does_nothing, none},
      {0x8026AD20, does_nothing, none},
      {0x800DF50C, answer_r3<kCStickCrossed>, r3},
      {0x80084F3C, does_nothing, none},
      {0x80084DB0, does_nothing, none},
      {0x80085030, does_nothing, none},
      {0x80084104, does_nothing, none},
      {0x800841B8, does_nothing, none},
      {0x80082C74, does_nothing, none},
      {0x80081D0C, answer_r3<kLanded>, r3},
      {0x80082708, answer_r3<kOnGround>, r3},
      {0x8007D5D4, does_nothing, none},
      {0x8007D7FC, does_nothing, none},
  };
}

}  // namespace korv::game::item_use_bench
