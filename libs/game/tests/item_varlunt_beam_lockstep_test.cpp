// The varlunt scope's shot in lockstep against guest code written from its
// steps, in both floating-point modes: the spawn, the set-up for each row
// with each kind of joint flags, the first frame's hitbox sizing and the
// life count, and the collision for every kind of contact, for level
// ground, slopes at and past the bounce limit and bounces that do not
// point up; the unit's constants and the attribute rows hold unusual
// values.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Declared before the namespaces open, because the function belongs to the global namespace;
// inside them this would name a different function.
const korv::testing::GuestCode& guest_code_item_varlunt_beam();

namespace korv::game::item_varlunt_beam_lockstep_test {
namespace item_varlunt_beam_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::box_centre;
using projectile_lockstep::create;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kMade;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kSpawn = 0x80298DEC, kSetUp = 0x80298ED0, kAnim = 0x802990CC, kPhys = 0x80299148;
constexpr u32 kColl = 0x8029914C, kShieldBounced = 0x80299380, kReflected = 0x802993A0, kEvtUnk = 0x802993C0;
// Every ordered comparison with this value is false, so it shows which way a branch goes when
// neither side is greater. A condition rewritten as its opposite would be caught by it.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 {
  kRotateSlot,
  kAtan2Slot,
  kDebugSlot,
  kCreateSlot,
  kStateSlot,
  kUngrabSlot,
  kForgetSlot,
  kOtherStepSlot,
  kStepSlot,
  kReflectSlot,
  kBounceSlot,
  kLifeSlot,
  kDirtySlot,
  kRandfSlot
};

// lbVector_RotateAboutUnitAxis: logs the vector and the axis, then leaves
// (speed x 0.5, the queue's next answer, z) in the vector.
void rotate(rt::Cpu& c) {
  const u32 at = testing::log_guest_registers(c, projectile_lockstep::kLog, 0x8000D8F4, 2, 1, 3);
  // The axis is logged by value, since r4 is only a pointer and would look the same with wrong
  // numbers behind it. Its three words follow the first 16 bytes of the entry.
  for (u32 k = 0; k < 3; ++k) rt::write32(c, at + 16 + 4 * k, rt::read32(c, c.regs.gpr[4] + 4 * k));
  const f32 x = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3]));
  rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(x * 0.5f));
  // The new rise comes from the case and not from real trigonometry, so a case can choose directly
  // whether the bounce points up.
  rt::write32(c, c.regs.gpr[3] + 4, projectile_lockstep::next_answer(c, kRotateSlot));
}

struct VarluntBeam : Bench {
  VarluntBeam() : Bench(guest_code_item_varlunt_beam(), {"vantor/it/kinds/itvarluntbeam"}) {
    port(0x8000D8F4, rotate, none);
    port(0x80022C30, stand_in<0x80022C30, kAtan2Slot, 0, 2>, f1);
    port(0x80225DD8, stand_in<0x80225DD8, kDebugSlot, 2>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x8026B894, stand_in<0x8026B894, kForgetSlot, 2>, r3);
    port(0x8026BB68, projectile_lockstep::box_centre, none);
    port(0x8026D9A0, stand_in<0x8026D9A0, kOtherStepSlot, 1>, r3);
    port(0x8026DAA8, stand_in<0x8026DAA8, kStepSlot, 1>, r3);
    port(0x80273030, stand_in<0x80273030, kReflectSlot, 1>, r3);
    port(0x80273078, stand_in<0x80273078, kBounceSlot, 1>, r3);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    port(0x80380528, stand_in<0x80380528, kRandfSlot, 0>, f1);
    // The unit's constants and the bounce attributes.
    put(0x804DCC10, 0.0f);
    put(0x804DCC14, 1.0f);
    put(0x804DCC18, 0.1f);
    put(0x804DCC1C, -0.75f);
    // These two sit directly behind the ten rows, as 10 times 12 bytes is 0x78. The first one is
    // the bounce limit that the collision cases test against.
    put(kAttrs + 0x78, 0.6f);
    put(kAttrs + 0x7C, 0.8f);
    // Each row holds speed, scale and life, and no two rows agree, so reading the wrong row
    // changes the outcome. Row 4, for example, starts at 0x30 and holds 4.0, 1.25 and 14.0.
    for (u32 v = 0; v < 10; ++v) {
      put(kAttrs + 12 * v, 2.0f + 0.5f * f32(v));
      put(kAttrs + 12 * v + 4, 0.75f + 0.125f * f32(v));
      put(kAttrs + 12 * v + 8, 10.0f + f32(v));
    }
  }
};

TEST(VarluntBeamLockstep, SpawnAndSetUpForEachRow) {
  VarluntBeam b;
  struct Case {
    const char* what;
    u32 made, variant, flags;
    f32 facing;
  };
  const Case cases[] = {
      {"no shot", 0, 3, 0, 1.0f},
      {"row 0 right", kMade, 0, 0, 1.0f},
      {"row 4 left", kMade, 4, 0x40, -1.0f},
      {"row 9, no dirty marking", kMade, 9, 0x02000000, 1.0f},
      {"row 7, the forced test", kMade, 7, 0x00800040, -1.0f},
      {"facing not a number", kMade, 2, 0, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, -3.0f, 5.5f, 8.0f);
    b.put(kItem + 0x2C, k.facing);
    b.word(kRoot + 0x14, k.flags);
    b.answers(kCreateSlot, {k.made});
    // The spawn takes its facing in f1. Both halves of the register are filled, as a paired-single
    // register holds two values.
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    b.check("spawn", kSpawn, {kOwner, kPos, k.variant});
    b.reset();
    // The variant is written into the item by hand, so the set-up is tested without relying on the
    // spawn to have stored it.
    b.word(kItem + 0xDD4, k.variant);
    b.check("set-up", kSetUp, {kGObj, kOwner});
  });
}

// There is no frame counter: a frame is the first one when the remaining life still equals the
// life in the item's row. Row 3 has a life of 13, so 13.0 sizes the hitbox and 12.0 does not.
TEST(VarluntBeamLockstep, FirstFrameSizingAndLifeCount) {
  VarluntBeam b;
  struct Case {
    const char* what;
    u32 variant, hitbox;
    f32 life;
  };
  const Case cases[] = {
      {"the first frame sizes the hitbox", 3, 1, 13.0f},
      {"a later frame does not", 3, 1, 12.0f},
      {"an idle hitbox is not sized", 5, 0, 15.0f},
      {"a negative state word is not sized", 5, 0x80000000, 15.0f},
      {"a row life of 1.0 ends at once", 0, 2, 10.0f},
      {"ends below zero", 2, 1, 0.5f},
      {"a life not a number", 1, 1, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kAttrs + 8, 1.0f);
    // For row 0 the timer and the row's life are both 1.0, in place of the 10.0 in the table. The
    // same frame is then the first and the last, and both steps have to happen in it.
    if (k.variant == 0)
      b.put(kItem + 0xD44, 1.0f);
    else
      b.put(kItem + 0xD44, k.life);
    b.word(kItem + 0xDD4, k.variant);
    b.word(kItem + 0x5D4, k.hitbox);
    // 3.3 has no exact binary form, so its product with the row's scale has to be rounded, and a
    // difference in rounding would show.
    b.put(kItem + 0x5F0, 3.3f);
    b.check("lifetime", kAnim, {kGObj});
    // Restores the value the constructor gave row 0, as the bench is shared by the cases that
    // follow.
    b.put(kAttrs + 8, 10.0f);
  });
}

// `result` is the contact word that the step answers, where 1 stands for a floor, 4 for a wall and
// 8 for a ceiling, so 5 is a floor and a wall together. `flags` describes the floor; 0x6FFF has
// neither 0x8000 nor 0x10000 set and so does not count as one.
TEST(VarluntBeamLockstep, CollisionFloorsSlopesAndBounces) {
  VarluntBeam b;
  struct Case {
    const char* what;
    u32 result, flags;
    f32 slope, draw, rotated_y;
  };
  // The same float literals as in the constructor, so the two cases at exactly a limit compare
  // equal bit for bit and show which side the limit belongs to.
  const f32 limit = 0.6f, level = 0.1f;
  const Case cases[] = {
      {"no contact", 0, 0x18000, 0.0f, 0.5f, 1.0f},
      {"a wall", 4, 0x18000, 0.0f, 0.5f, 1.0f},
      {"floor and a wall", 5, 0x18000, 0.0f, 0.5f, 1.0f},
      {"a ceiling", 8, 0, 0.0f, 0.5f, 1.0f},
      {"a floor without floor flags", 1, 0x6FFF, 0.0f, 0.5f, 1.0f},
      {"level ground", 1, 0x8000, 0.05f, 0.5f, 1.0f},
      {"level ground sloping the other way", 1, 0x10000, -0.05f, 0.5f, 1.0f},
      {"a slope of exactly the level limit", 1, 0x8000, level, 0.5f, 1.0f},
      {"a slope bounced off", 1, 0x8000, 0.3f, 0.25f, 0.7f},
      {"a slope the other way", 1, 0x18000, -0.3f, 0.75f, 0.7f},
      {"a slope of exactly the bounce limit", 1, 0x8000, limit, 0.5f, 0.7f},
      {"a steeper slope", 1, 0x8000, 0.9f, 0.5f, 0.7f},
      {"a bounce that does not point up", 1, 0x8000, 0.3f, 0.5f, -0.2f},
      {"a bounce of exactly zero rise", 1, 0x8000, 0.3f, 0.5f, 0.0f},
      {"a slope not a number", 1, 0x8000, kNaN, 0.5f, 0.7f},
      {"a rise not a number", 1, 0x8000, 0.3f, 0.5f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.answers(kStepSlot, {k.result});
    b.word(kItem + 0x4AC, k.flags);
    b.put_vec(kItem + 0x4CC, 0.5f, 0.75f, 0.0f);
    b.put_vec(kItem + 0x40, 4.5f, -1.5f, 0.25f);
    b.put_vec(kItem + 0x4C, 100.0f, 200.0f, 300.0f);
    b.word(kItem + 0x378 + 0x40, 0x11223344);
    b.word(kItem + 0x378 + 0x198, 0x55667788);
    // The callback negates what atan2f answers, so the queue gets the slope with its sign turned:
    // for a slope of 0.3 it holds -0.3.
    b.float_answers(kAtan2Slot, {-k.slope});
    b.float_answers(kRandfSlot, {k.draw});
    b.answers(kRotateSlot, {std::bit_cast<u32>(k.rotated_y)});
    // Only the case with a draw of 0.75 faces left; the others face right, including those at
    // exactly 0.5.
    b.put(kItem + 0x2C, k.draw > 0.5f ? -1.0f : 1.0f);
    b.check("collision", kColl, {kGObj});
  });
}

TEST(VarluntBeamLockstep, ForwardingAndAnsweringCallbacks) {
  VarluntBeam b;
  struct Case {
    const char* what;
    u32 answer;
  };
  // The second answer is non-zero and has its top bit set, so passing an answer on, replacing it
  // with a constant and cutting it down to a truth value can be told apart.
  const Case cases[] = {{"answers 0", 0}, {"answers something else", 0x80000007}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.answers(kBounceSlot, {k.answer});
    b.answers(kReflectSlot, {k.answer});
    b.answers(kForgetSlot, {k.answer});
    b.check("shield bounce", kShieldBounced, {kGObj});
    b.check("reflection", kReflected, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
    b.check("physics", kPhys, {kGObj});
    // The four entries lie 8 bytes apart, room for two instructions each: one to load the answer
    // and one to return.
    for (const u32 trivial : {0x80299360u, 0x80299368u, 0x80299370u, 0x80299378u})
      b.check("an answering callback", trivial, {kGObj});
  });
}

}  // namespace
}  // namespace item_varlunt_beam_lockstep_test
}  // namespace korv::game::item_varlunt_beam_lockstep_test
