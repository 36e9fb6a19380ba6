// Tarsk's side special in lockstep against guest code written from its
// steps, in both floating-point modes: the attached effect's joint shown or
// hidden by the state, its root's negated slope angle (zero, negative and
// not-a-number slopes) and dirty marking over the joint flags, the lost
// effect; and the four collision callbacks' wall rebound around the minimum
// speed, the take-off or landing into the twin state and the tilt by the
// facing.
#include <gtest/gtest.h>

#include <limits>

#include "ft_quenti_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_tarsk_side_lockstep();

namespace korv::game::ft_tarsk_side_lockstep_test {
namespace {

using ft_quenti_lockstep::bits;
using ft_quenti_lockstep::stand_in;

constexpr u32 kEffect = 0x8011F720, kS1Coll = 0x80120660, kS2Coll = 0x80120854, kAirS1Coll = 0x80120A48;
constexpr u32 kAirS2Coll = 0x80120C58;
constexpr u32 kRecord = 0x80B00000, kEffectGObj = 0x80B01000, kRoot = 0x80B02000, kChild = 0x80B03000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { kAngle, kLanded, kNone };

struct TarskSideLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  TarskSideLockstep() : Bench(guest_code_ft_tarsk_side_lockstep(), "vantor/ft/kinds/ftTarsk/fttarskspecials") {
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    port(0x80371D9C, stand_in<0x80371D9C, kNone, 2, 0>, none);
    port(0x80371F9C, stand_in<0x80371F9C, kNone, 2, 0>, none);
    port(0x80022C30, stand_in<0x80022C30, kAngle, 0, 2>, f1);
    port(0x80388220, stand_in<0x80388220, kNone, 3, 0>, none);
    port(0x803732E8, stand_in<0x803732E8, kNone, 1, 0>, none);
    port(0x800824A0, stand_in<0x800824A0, kLanded, 2, 0>, r3);
    port(0x80082888, stand_in<0x80082888, kLanded, 2, 0>, r3);
    port(0x8007D5D4, stand_in<0x8007D5D4, kNone, 1, 0>, none);
    port(0x8007D440, stand_in<0x8007D440, kNone, 1, 1>, none);
    port(0x8007D7FC, stand_in<0x8007D7FC, kNone, 1, 0>, none);
    port(0x800693AC, state_change_lockstep::changes_fighter_state<stand_in<0x800693AC, kNone, 4, 3>>, none);
    port(0x8007CC78, stand_in<0x8007CC78, kNone, 1, 1>, none);
    port(0x8007592C, stand_in<0x8007592C, kNone, 2, 1>, none);
    // Builds the chain the updater walks: record +4 to the effect's object, +0x28 to its root
    // joint, +0x10 to the child, and +8 to 0x80B04000, the joint that is shown or hidden.
    rt::write32(cpu(), kRecord + 4, kEffectGObj);
    rt::write32(cpu(), kEffectGObj + 0x28, kRoot);
    rt::write32(cpu(), kRoot + 0x10, kChild);
    rt::write32(cpu(), kChild + 8, 0x80B04000);
    f_at(0x844, 0.25f);
    f_at(0x848, 0.75f);
    f_at(0x894, 6.5f);
    attr(0x38, 4.25f);
    attr(0x3C, 6.5f);
    // Rebound factor and minimum speed: 3.3 into a wall gives 3.3 × 0.7 = 2.31, while 1.0 would
    // give 0.7 and is raised to 2.0.
    attr(0x44, 0.7f);
    attr(0x48, 2.0f);
  }
  // The mode outlives the fixture, so it is put back here; otherwise a host-mode case would leave
  // its semantics to later tests in the same process.
  ~TarskSideLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, TarskSideLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(TarskSideLockstep, TheAttachedEffectOverStatesSlopesAndFlags) {
  // The odd values catch narrowed or signed tests. 0x80000157 is state 343 with the top bit added
  // and must not pass for it, 0x100 is nonzero though its low byte is zero, and 0x80000000 is
  // nonzero but negative as a signed word. Among the joint flags, 0xFFBF is the low half with just
  // bit 0x40 missing.
  struct Case {
    const char* what;
    u32 state, command3, on_ground;
    f32 angle;
    u32 flags;
  } const cases[] = {
      {"ground, tilting", 343, 1, 1, 0.75f, 0},
      {"paired ground, flat", 344, 1, 1, 0.0f, 0x40},
      {"air, tilting flags", 345, 0x80000000, 0x100, -0.3f, 0x00800040},
      {"air, not tilting", 346, 0, 1, 0.75f, 0x02800000},
      {"not on the ground", 343, 1, 0, 0.75f, 0x0000FFBF},
      {"slope not a number", 344, 1, 1, kNaN, 0},
      {"other state", 0x80000157, 1, 1, 1e-45f, 0x40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    w_at(0x2348, kRecord);
    b_at(0x2219, 0xC3);
    w_at(0x10, k.state);
    w_at(0x220C, k.command3);
    w_at(0x234C, k.on_ground);
    rt::write32(cpu(), kRoot + 0x14, k.flags);
    // A pattern that no case's angle produces, so a skipped write to the root's rotation can be
    // told from a written one.
    rt::write32(cpu(), kRoot + 0x24, 0x7F7F7F7F);
    answer(kAngle, 0, k.angle);
    check(kEffect, k.what);
  }
}

TEST_P(TarskSideLockstep, ALostEffectOrNoneAtAll) {
  // The three ways to have nothing to follow: no record, a record whose follow bit (0x80) is clear
  // while the other seven bits are set, and a followed record whose object word is zero.
  struct Case {
    const char* what;
    u32 record;
    u8 flags;
    u32 gobj;
  } const cases[] = {{"no effect", 0, 0xFF, kEffectGObj},
                     {"not followed", kRecord, 0x7F, kEffectGObj},
                     {"its object gone", kRecord, 0x80, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    w_at(0x2348, k.record);
    b_at(0x2219, k.flags);
    rt::write32(cpu(), kRecord + 4, k.gobj);
    // The two hook words start nonzero and different, so that clearing either of them shows.
    w_at(0x21D4, 0x11111111);
    w_at(0x21D8, 0x22222222);
    check(kEffect, k.what);
  }
}

TEST_P(TarskSideLockstep, TheAirCollisionsReboundLandAndTilt) {
  port(kEffect, stand_in<kEffect, kNone, 1, 0>, rt::return_kind::none);
  // Contact bits 0x3F are walls on the right and 0xFC0 walls on the left; a wall counts when the
  // speed points at it, so 3.3 with 0x40 is no rebound. Both zeros meet walls on both sides and
  // have no direction to rebound from. The facing 0.99999994 is the float just below 1, which
  // shows whether the tilt multiplies by the facing or merely takes its sign.
  struct Case {
    const char* what;
    f32 vx;
    u32 contact, landed, command3;
    f32 facing, angle;
  } const cases[] = {
      {"slow into a wall on the right", 1.0f, 0x01, 0, 1, 1.0f, 0.5f},
      {"slow into a wall on the left", -1.0f, 0x800, 0, 1, 1.0f, 0.5f},
      {"fast into a wall", 3.3f, 0x3F, 0, 1, 1.0f, 0.5f},
      {"at the minimum", -2.0f, 0x40, 0, 1, 1.0f, 0.5f},
      {"the wall behind", 3.3f, 0x40, 0, 1, 1.0f, 0.5f},
      {"still", 0.0f, 0xFFF, 0, 1, 1.0f, 0.5f},
      {"still, negative zero", -0.0f, 0xFFF, 0, 1, 1.0f, 0.5f},
      {"not a number", kNaN, 0xFC0, 0, 1, 1.0f, 0.5f},
      {"landing, tilting", 1.5f, 0, 1, 1, -1.0f, 0.3f},
      {"landing into a wall", 1.0f, 0x01, 0x80000000, 1, 1.0f, -0.7f},
      {"landing, not tilting", 1.5f, 0, 1, 0, 1.0f, 0.3f},
      {"landing on a flat floor", 1.5f, 0, 1, 1, -1.0f, 0.0f},
      {"odd facing", 1.5f, 0, 1, 1, 0.99999994f, 0.1f},
  };
  for (const u32 fn : {kAirS1Coll, kAirS2Coll}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      f_at(0x80, k.vx);
      w_at(0x824, k.contact);
      answer(kLanded, k.landed);
      w_at(0x220C, k.command3);
      f_at(0x2C, k.facing);
      answer(kAngle, 0, k.angle);
      f_at(0x78, 3.0f);
      f_at(0x84, -3.0f);
      // Neither 0 nor 1, so the callback's own store of the floor state is visible.
      w_at(0x234C, 7);
      check(fn, k.what);
    }
  }
}

TEST_P(TarskSideLockstep, TheGroundCollisionsReboundTakeOffAndTilt) {
  port(kEffect, stand_in<kEffect, kNone, 1, 0>, rt::return_kind::none);
  // Here the rebound works on the ground speed at +0xEC instead of the air velocity at +0x80: -5.0
  // into a left wall comes back as 5.0 × 0.7 = 3.5.
  struct Case {
    const char* what;
    f32 speed;
    u32 contact, on_ground, command3;
    f32 facing, angle;
  } const cases[] = {
      {"slow into a wall on the right", 1.0f, 0x01, 1, 1, 1.0f, 0.5f},
      {"slow into a wall on the left", -1.0f, 0x800, 1, 1, -1.0f, 0.5f},
      {"fast into a wall", -5.0f, 0xFC0, 1, 1, 1.0f, 0.5f},
      {"at the minimum", 2.0f, 0x20, 1, 1, 1.0f, -0.25f},
      {"the wall behind", 3.3f, 0x40, 1, 1, 1.0f, 0.5f},
      {"still", 0.0f, 0xFFF, 1, 1, 1.0f, 0.5f},
      {"not a number", kNaN, 0x40, 1, 1, 1.0f, 0.5f},
      {"tilting on a slope, facing left", 1.5f, 0, 0x100, 1, -1.0f, 0.3f},
      {"not tilting", 1.5f, 0, 1, 0, 1.0f, 0.3f},
      {"running off the floor", 1.5f, 0, 0, 1, 1.0f, 0.3f},
      {"off the floor into a wall", 1.0f, 0x01, 0, 1, -1.0f, 0.3f},
  };
  for (const u32 fn : {kS1Coll, kS2Coll}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      f_at(0xEC, k.speed);
      f_at(0xE4, -0.375f);
      f_at(0x74, 9.0f);
      w_at(0x824, k.contact);
      // Zero means that the floor is gone and the fighter takes off; any other answer keeps it on
      // the ground.
      answer(kLanded, k.on_ground);
      w_at(0x220C, k.command3);
      f_at(0x2C, k.facing);
      answer(kAngle, 0, k.angle);
      w_at(0x234C, 7);
      check(fn, k.what);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_tarsk_side_lockstep_test
