// The first boss's attacks from behind: the back crush with its squash and
// easing of the root joint, the back punch and the back airplane's placing,
// following and ending, each at the edges of its counters and conversions.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::vastrum_back_attacks {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kAnimStep = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238;
constexpr u32 kNearest = 0x8015C208;
constexpr u32 kFollow = 0x8015BF74;
constexpr u32 kFloorClamp = 0x8015C190;
constexpr u32 kDirty = 0x803732E8;
constexpr u32 kWait = 0x80151018;

constexpr u32 kKindData = 0x80630000;
constexpr u32 kAttributes = 0x80631000;
constexpr u32 kJoint = 0x80660000;

constexpr u32 kCrushEntry = 0x80153D2C;
constexpr u32 kCrushAnim = 0x80153F8C;
constexpr u32 kCrushPhys = 0x80154158;
constexpr u32 kDisappearEntry = 0x801541C8;
constexpr u32 kAirplane2Phys = 0x80153A30;
constexpr u32 kAirplane3Entry = 0x80153A64;
constexpr u32 kPunchEntry = 0x80153B90;
constexpr u32 kPunchAnim = 0x80153C48;
constexpr u32 kPunchPhys = 0x80153CD4;
constexpr u32 kAirplane1Anim = 0x8015386C;
constexpr u32 kPlacing = 0x80153910;
constexpr u32 kAirplane2Anim = 0x801539A4;

// Links the records the attacks read: the fighter's +0x10C leads to the kind's data, whose +4
// leads to the attributes, and the object's +0x28 holds the root joint. Offsets given to
// attribute() count from kAttributes, those given to set_word() from the fighter.
struct BackAttacks : ft_state_test::FighterStateFixture {
  BackAttacks() {
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttributes);
    f.set_u32(kGObj + 0x28, kJoint);
  }
  void attribute(u32 offset, f32 v) { f.set_f32(kAttributes + offset, v); }
  // Some attributes are stored as whole numbers and converted by the guest, such as 0x6C, 0x70,
  // 0x74 and 0x7C; those must be set here, since the bits of a single would be read as a huge
  // integer.
  void attribute_word(u32 offset, u32 v) { f.set_u32(kAttributes + offset, v); }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  void set_scale(f32 x, f32 y, f32 z) {
    f.set_f32(kJoint + 0x2C, x);
    f.set_f32(kJoint + 0x30, y);
    f.set_f32(kJoint + 0x34, z);
  }
  // Compares bit patterns, so a result one rounding away fails.
  void expect_scale(f32 x, f32 y, f32 z) {
    EXPECT_EQ(bits(single(kJoint + 0x2C)), bits(x));
    EXPECT_EQ(bits(single(kJoint + 0x30)), bits(y));
    EXPECT_EQ(bits(single(kJoint + 0x34)), bits(z));
  }
  // Answers through the buffer in r4. The z of 77 is a marker: the entries must take x from here
  // but leave the boss's own z alone, so 77 appearing at +0xB8 would be an error.
  void nearest_at(f32 x, f32 y) {
    stand_in(kNearest, [x, y](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], bits(x));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(y));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, bits(77.0f));
    });
  }
  void expect_state(u32 state) {
    ASSERT_FALSE(state_changes().empty());
    const auto c = state_changes().back();
    EXPECT_EQ(c.gobj, kGObj);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.flags, 0u);
    EXPECT_EQ(c.partner, 0u);
    EXPECT_EQ(c.frame, 0.0);
    EXPECT_EQ(c.rate, 1.0);
    EXPECT_EQ(c.blend, 0.0);
  }
  // The velocity stores of the last run, in order.
  std::vector<std::string> velocity_stores() const {
    std::vector<std::string> out;
    // Keeps only stores to the fighter's +0x80, +0x84 and +0x88 and cuts each record down to its
    // address. The entries are expected to clear z, then y, then x, and the list preserves that
    // order.
    for (const std::string& s : fighter_stores())
      if (s.rfind("80610080", 0) == 0 || s.rfind("80610084", 0) == 0 || s.rfind("80610088", 0) == 0)
        out.push_back(s.substr(0, 8));
    return out;
  }
};

TEST_F(BackAttacks, DisappearEntryKeepsTheContinuationAsGiven) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackcrush1");
  plant(kDisappearEntry, {kChangeMotionState, kAnimStep});
  // The low two bits are set on purpose: rounding the continuation down to an instruction address
  // would give 0x80153D2C and fail the comparison.
  f.cpu().regs.gpr[4] = 0x80153D2F;
  run(kDisappearEntry);
  expect_state(372);
  EXPECT_EQ(word(0x2344), 0x80153D2Fu);
}

TEST_F(BackAttacks, CrushEntryPlacesTheBossAndConvertsItsWholeNumberAttributes) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackcrush0");
  plant(kCrushEntry, {kChangeMotionState, kAnimStep, kNearest, kDirty, kDirty});
  nearest_at(-12.5f, 99.0f);
  // A negative whole number, to show that the conversion is signed: it must become -25.0, not a
  // value near 4.29 billion.
  attribute_word(0x70, u32(-25));
  attribute_word(0x74, 16777217);  // one single rounding: 16777216
  attribute(0x78, 0.3f);
  // The easing takes three frames, so each axis gets a third of its way from 0.3 back to the saved
  // scale: (1 - 0.3) / 3, about 0.233, for x and about 1.233 for z.
  attribute_word(0x7C, 3);
  set_scale(1.0f, 2.0f, 4.0f);
  set_field(0xB8, 6.0f);
  const u32 sp = u32(f.cpu().regs.gpr[1]);
  run(kCrushEntry);
  expect_state(371);
  EXPECT_EQ(f.calls_to(kNearest)[0].arg(4), sp - 80 + 8);
  EXPECT_EQ(field(0xB0), -12.5f);
  EXPECT_EQ(field(0xB4), -25.0f);
  EXPECT_EQ(field(0xB8), 6.0f);
  EXPECT_EQ(field(0x2340), 16777216.0f);
  EXPECT_EQ(word(0x23B0), 3u);
  EXPECT_EQ(field(0x23A4), 1.0f);
  EXPECT_EQ(field(0x23A8), 2.0f);
  EXPECT_EQ(field(0x23AC), 4.0f);
  EXPECT_EQ(bits(field(0x2398)), bits((1.0f - 0.3f) / 3.0f));
  EXPECT_EQ(bits(field(0x239C)), bits((2.0f - 0.3f) / 3.0f));
  EXPECT_EQ(bits(field(0x23A0)), bits((4.0f - 0.3f) / 3.0f));
  expect_scale(0.3f, 0.3f, 0.3f);
  // The scale went to the joint from its frame slot at sp+20.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(single(sp - 80 + 20 + 4 * i), 0.3f);
  EXPECT_EQ(word(0x2200), 1u);
  EXPECT_EQ(velocity_stores(), (std::vector<std::string>{"80610088", "80610084", "80610080"}));
}

TEST_F(BackAttacks, ScaleWriteMarksTheMatrixByTheJointFlags) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackcrush0");
  plant(kCrushEntry, {kChangeMotionState, kAnimStep, kNearest, kDirty, kDirty});
  nearest_at(0.0f, 0.0f);
  attribute_word(0x7C, 2);
  attribute(0x78, 0.5f);
  struct Case {
    u32 flags;
    int site;  // the planted marking call that returns (3 first, 4 second), -1 for none
  };
  // The cases give the rule: 0x02000000 always prevents marking; otherwise 0x00800000 marks, and
  // without it the matrix is marked only if 0x40 is clear. 0xFD7FFFBF has every bit except these
  // three and behaves like 0. The scale itself is written in all cases.
  for (const Case c : {Case{0x02000000, -1}, Case{0x00800000, 3}, Case{0x02800000, -1}, Case{0x00800040, 3},
                       Case{0x40, -1}, Case{0, 4}, Case{0xFD7FFFBF, 4}}) {
    f.clear_calls();
    f.set_u32(kJoint + 0x14, c.flags);
    set_scale(1.0f, 1.0f, 1.0f);
    run(kCrushEntry);
    const auto dirty = f.calls_to(kDirty);
    ASSERT_EQ(dirty.size(), c.site < 0 ? 0u : 1u) << std::hex << c.flags;
    if (c.site >= 0) { EXPECT_EQ(dirty[0].arg(3), kJoint); }
    if (c.site == 3) { EXPECT_EQ(dirty[0].lr, site(kCrushEntry, 3)) << std::hex << c.flags; }
    expect_scale(0.5f, 0.5f, 0.5f);
  }
}

// The joint setter's dirty marking is one call site, whichever flag lets the
// call through: a joint with neither dirty bit is marked from the same site
// as one with 0x00800000.
TEST_F(BackAttacks, ScaleWriteWithoutTheDirtyBitsMarksFromItsOneSite) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackcrush0");
  // With only one marking call planted, it is at position 3, after the state change, the animation
  // step and the search.
  plant(kCrushEntry, {kChangeMotionState, kAnimStep, kNearest, kDirty});
  nearest_at(0.0f, 0.0f);
  attribute_word(0x7C, 2);
  set_word(0x2200, 1);
  for (const u32 flags : {0u, 0x00800000u}) {
    f.clear_calls();
    f.set_u32(kJoint + 0x14, flags);
    run(kCrushEntry);
    ASSERT_EQ(f.calls_to(kDirty).size(), 1u) << std::hex << flags;
    EXPECT_EQ(f.calls_to(kDirty)[0].lr, site(kCrushEntry, 3)) << std::hex << flags;
  }
  // In the easing the marking call comes first, so its position is 0. The entry above left a
  // countdown of 2, so both runs below still step and write the scale.
  plant(kCrushAnim, {kDirty, kFramesLeft, kWait});
  answer(kFramesLeft, 1);
  for (const u32 flags : {0u, 0x00800000u}) {
    f.clear_calls();
    f.set_u32(kJoint + 0x14, flags);
    run(kCrushAnim);
    ASSERT_EQ(f.calls_to(kDirty).size(), 1u) << std::hex << flags;
    EXPECT_EQ(f.calls_to(kDirty)[0].lr, site(kCrushAnim, 0)) << std::hex << flags;
  }
}

// Each joint check asserts from its own site, the assertion stopping the
// call: the entry's read (its write's check comes after and cannot be
// reached), the easing's write when it restores and its read when it steps.
// The vector checks take a stack address and never fire.
TEST_F(BackAttacks, JointChecksAssertFromTheirOwnSites) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackcrush0");
  constexpr u32 A = 0x80388220;  // __assert
  plant(kCrushEntry, {kChangeMotionState, kAnimStep, kNearest, A, A, A, A, kDirty});
  plant(kCrushAnim, {A, A, A, A, kDirty, kFramesLeft, kWait});
  // Throwing ends the guest call at the check, so nothing after it runs, which the empty kDirty
  // list confirms.
  stand_in(A, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  nearest_at(0.0f, 0.0f);
  attribute_word(0x7C, 2);
  f.set_u32(kGObj + 0x28, 0);
  struct Case {
    const char* what;
    u32 fn, countdown;
    u32 site;  // planted position of the assertion
    u32 line;
  };
  // The countdown selects the path: at 0 the easing restores, and the write's check fires; at 5 it
  // steps, and must read the scale before it can add to it.
  const Case cases[] = {
      {"entry: the read", kCrushEntry, 0, 3, 823},
      {"easing restores: the write", kCrushAnim, 0, 2, 760},
      {"easing steps: the read", kCrushAnim, 5, 0, 823},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    set_word(0x2200, 1);
    set_word(0x23B0, c.countdown);
    EXPECT_THROW(run(c.fn), std::runtime_error);
    const auto asserts = f.calls_to(A);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].lr, site(c.fn, c.site));
    EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
              (std::vector<u32>{0x804D3EB0, c.line, 0x804D3EB8}));
    EXPECT_TRUE(f.calls_to(kDirty).empty());
  }
}

TEST_F(BackAttacks, EasingMarksTheMatrixFromTheFirstSiteWhenTheDirtyBitIsSet) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackcrush0");
  plant(kCrushAnim, {kDirty, kDirty, kFramesLeft, kWait});
  answer(kFramesLeft, 1);
  set_word(0x2200, 1);
  set_word(0x23B0, 5);
  f.set_u32(kJoint + 0x14, 0x00800000);
  run(kCrushAnim);
  ASSERT_EQ(f.calls_to(kDirty).size(), 1u);
  EXPECT_EQ(f.calls_to(kDirty)[0].arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kDirty)[0].lr, site(kCrushAnim, 0));
  f.clear_calls();
  // The step is still taken with this flag set, but the matrix is not marked.
  f.set_u32(kJoint + 0x14, 0x02000000);
  run(kCrushAnim);
  EXPECT_TRUE(f.calls_to(kDirty).empty());
}

TEST_F(BackAttacks, EasingAddsTheStepThenRestoresTheSavedScaleExactly) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackcrush0");
  plant(kCrushEntry, {kChangeMotionState, kAnimStep, kNearest, kDirty, kDirty});
  plant(kCrushAnim, {kDirty, kDirty, kFramesLeft, kWait});
  nearest_at(0.0f, 0.0f);
  attribute(0x78, 0.3f);
  attribute_word(0x7C, 3);
  set_scale(1.0f, 2.0f, 4.0f);
  run(kCrushEntry);
  answer(kFramesLeft, 1);
  // The sums repeat the guest's additions in single precision and in the same order, because the
  // comparison is by bits; multiplying the step by the frame count could round differently.
  const f32 sx = (1.0f - 0.3f) / 3.0f, sy = (2.0f - 0.3f) / 3.0f, sz = (4.0f - 0.3f) / 3.0f;
  f32 x = 0.3f, y = 0.3f, z = 0.3f;
  const u32 sp = u32(f.cpu().regs.gpr[1]);
  for (int i = 0; i < 3; ++i) {
    run(kCrushAnim);
    x += sx;
    y += sy;
    z += sz;
    expect_scale(x, y, z);
    EXPECT_EQ(bits(single(sp - 56 + 8)), bits(x));  // the new scale's frame slot
    EXPECT_EQ(bits(single(sp - 56 + 16)), bits(z));
    EXPECT_EQ(word(0x23B0), u32(2 - i));
    EXPECT_EQ(word(0x2200), 1u);
  }
  // The fourth run finds the countdown at 0, so it writes the saved scale rather than trusting the
  // rounded sums, lowers the countdown to -1 and clears the word at +0x2200 that keeps the easing
  // going.
  run(kCrushAnim);
  expect_scale(1.0f, 2.0f, 4.0f);
  EXPECT_EQ(word(0x23B0), 0xFFFFFFFFu);
  EXPECT_EQ(word(0x2200), 0u);
  // Ended: the joint is left alone.
  set_scale(9.0f, 9.0f, 9.0f);
  run(kCrushAnim);
  expect_scale(9.0f, 9.0f, 9.0f);
  EXPECT_EQ(word(0x23B0), 0xFFFFFFFFu);
  // The script raising the word again writes the saved scale once more.
  set_word(0x2200, 1);
  // A countdown already below zero also takes the restoring path, and goes from -1 to -2.
  run(kCrushAnim);
  expect_scale(1.0f, 2.0f, 4.0f);
  EXPECT_EQ(word(0x23B0), 0xFFFFFFFEu);
  EXPECT_TRUE(f.calls_to(kWait).empty());
}

TEST_F(BackAttacks, EasingOfZeroLengthRestoresAtOnceWithoutTheInfiniteStep) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackcrush0");
  plant(kCrushEntry, {kChangeMotionState, kAnimStep, kNearest, kDirty, kDirty});
  plant(kCrushAnim, {kDirty, kDirty, kFramesLeft, kWait});
  nearest_at(0.0f, 0.0f);
  // The target equals the saved y, so with a length of 0 the steps are (1 - 2) / 0, an infinity,
  // for x and 0 / 0, a NaN, for y. The countdown is 0 as well, so the first run restores and
  // neither is ever added to the scale.
  attribute(0x78, 2.0f);
  attribute_word(0x7C, 0);
  set_scale(1.0f, 2.0f, 4.0f);
  run(kCrushEntry);
  EXPECT_TRUE(std::isinf(field(0x2398)));
  EXPECT_TRUE(std::isnan(field(0x239C)));  // 0 / 0
  answer(kFramesLeft, 1);
  run(kCrushAnim);
  expect_scale(1.0f, 2.0f, 4.0f);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(BackAttacks, CrushAnimEndStopsTheBossBeforeTheWait) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackcrush0");
  plant(kCrushAnim, {kDirty, kDirty, kFramesLeft, kWait});
  // Easing is switched off so that the joint is not touched and the call order below holds just
  // two entries.
  set_word(0x2200, 0);
  set_field(0x80, 5.0f);
  // A value the velocity never has here, so a wait that was not called cannot pass for one that
  // saw 0. The stub reads the velocity during the call, which proves it was cleared first.
  f32 seen = -1.0f;
  stand_in(kWait, [&seen](rt::Cpu& cpu) { seen = std::bit_cast<f32>(rt::read32(cpu, kFighter + 0x80)); });
  answer(kFramesLeft, 0);
  run(kCrushAnim);
  EXPECT_EQ(seen, 0.0f);
  EXPECT_EQ(f.calls_to(kWait)[0].arg(3), kGObj);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kWait}));
}

TEST_F(BackAttacks, CrushAndPunchFollowWhileTheCountdownStaysAboveZero) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackcrush0");
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackairplane3");
  plant(kCrushPhys, {kFollow, kFloorClamp});
  plant(kPunchPhys, {kFollow});
  attribute(0x58, 0.625f);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 before;
    bool follows;
  };
  for (const u32 fn : {kCrushPhys, kPunchPhys}) {
    // The countdown is lowered first and then compared with zero: 2 becomes 1 and follows, 1
    // becomes 0 and stops, and 1.0000001 leaves a tiny remainder that still follows. A NaN fails
    // the comparison and so stops the boss.
    for (const Case c : {Case{2.0f, true}, Case{1.0f, false}, Case{0.5f, false}, Case{-3.0f, false}, Case{nan, false},
                         Case{1.0000001f, true}}) {
      f.clear_calls();
      set_field(0x2340, c.before);
      set_field(0x80, 3.0f);
      run(fn);
      const auto follow = f.calls_to(kFollow);
      ASSERT_EQ(follow.size(), c.follows ? 1u : 0u) << c.before;
      if (c.follows) {
        EXPECT_EQ(follow[0].arg(3), kGObj);
        EXPECT_EQ(follow[0].farg(1), 0.625);
        EXPECT_EQ(field(0x80), 3.0f);
      } else {
        EXPECT_EQ(field(0x80), 0.0f);
      }
      // The countdown goes on falling below zero, from -3 to -4. NaN is left out because it never
      // equals itself.
      if (!std::isnan(c.before)) { EXPECT_EQ(field(0x2340), c.before - 1.0f); }
      // Only the crush keeps the boss over the floor, in every frame.
      EXPECT_EQ(f.calls_to(kFloorClamp).size(), fn == kCrushPhys ? 1u : 0u);
      if (fn == kCrushPhys) { EXPECT_EQ(order().back(), kFloorClamp); }
    }
  }
}

TEST_F(BackAttacks, AirplaneFollowsEveryFrameAndItsLastStateStartsAtTheFixedPoint) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackairplane2");
  plant(kAirplane2Phys, {kFollow});
  plant(kAirplane3Entry, {kChangeMotionState, kAnimStep});
  attribute(0x58, -0.75f);
  attribute(0x60, 123.0f);
  attribute(0x64, -45.0f);
  for (int i = 0; i < 2; ++i) {
    f.clear_calls();
    // A countdown this far below zero would stop the crush and the punch; this state must follow
    // regardless.
    set_field(0x2340, -5.0f);
    run(kAirplane2Phys);
    ASSERT_EQ(f.calls_to(kFollow).size(), 1u);
    EXPECT_EQ(f.calls_to(kFollow)[0].farg(1), -0.75);
  }
  set_field(0x80, 1.0f);
  set_field(0x84, 2.0f);
  set_field(0x88, 3.0f);
  run(kAirplane3Entry);
  expect_state(369);
  EXPECT_EQ(field(0xB0), 123.0f);
  EXPECT_EQ(field(0xB4), -45.0f);
  EXPECT_EQ(velocity_stores(), (std::vector<std::string>{"80610088", "80610084", "80610080"}));
  EXPECT_EQ(field(0x80), 0.0f);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(field(0x88), 0.0f);
}

TEST_F(BackAttacks, PunchEntrySetsItsCountdownBeforeItLooksForTheOpponent) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackairplane3");
  plant(kPunchEntry, {kChangeMotionState, kAnimStep, kNearest});
  f32 countdown_seen = 0.0f;
  stand_in(kNearest, [&countdown_seen](rt::Cpu& cpu) {
    // Read during the search, so the value proves that the countdown was already stored, converted
    // from the whole number -7. The y of 1.0 given below must not be used: the height comes from
    // the attribute, 38.5.
    countdown_seen = std::bit_cast<f32>(rt::read32(cpu, kFighter + 0x2340));
    rt::write32(cpu, cpu.regs.gpr[4], bits(-64.25f));
    rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(1.0f));
  });
  attribute_word(0x6C, u32(-7));
  attribute(0x68, 38.5f);
  const u32 sp = u32(f.cpu().regs.gpr[1]);
  run(kPunchEntry);
  expect_state(370);
  EXPECT_EQ(countdown_seen, -7.0f);
  EXPECT_EQ(f.calls_to(kNearest)[0].arg(4), sp - 56 + 8);
  EXPECT_EQ(field(0xB0), -64.25f);
  EXPECT_EQ(field(0xB4), 38.5f);
  EXPECT_EQ(velocity_stores(), (std::vector<std::string>{"80610088", "80610084", "80610080"}));
}

TEST_F(BackAttacks, EndingAnimsStopHorizontallyThenHandOn) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackairplane3");
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackairplane1");
  struct Case {
    u32 fn;
    u32 next;
    bool stops;
  };
  // The first two clear the horizontal velocity before handing on, while the third passes 2.5 on
  // unchanged. Each is run once with frames left, when nothing may change, and once with none.
  for (const Case c : {Case{kPunchAnim, kWait, true}, Case{kAirplane2Anim, kAirplane3Entry, true},
                       Case{kAirplane1Anim, kPlacing, false}}) {
    plant(c.fn, {kFramesLeft, c.next});
    f32 seen = -1.0f;
    stand_in(c.next, [&seen](rt::Cpu& cpu) { seen = std::bit_cast<f32>(rt::read32(cpu, kFighter + 0x80)); });
    f.clear_calls();
    answer(kFramesLeft, 1);
    set_field(0x80, 2.5f);
    run(c.fn);
    EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
    EXPECT_EQ(field(0x80), 2.5f);
    answer(kFramesLeft, 0);
    run(c.fn);
    ASSERT_EQ(f.calls_to(c.next).size(), 1u);
    EXPECT_EQ(f.calls_to(c.next)[0].arg(3), kGObj);
    EXPECT_EQ(seen, c.stops ? 0.0f : 2.5f);
  }
}

TEST_F(BackAttacks, PlacingPutsTheBossOverTheOpponentAtTheAttributeHeight) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackairplane1");
  plant(kPlacing, {kChangeMotionState, kAnimStep, kNearest});
  // The opponent's y is far from the attribute's 88, so a height taken from the opponent would
  // show at once.
  nearest_at(31.75f, -1000.0f);
  attribute(0x5C, 88.0f);
  set_field(0xB8, 4.5f);
  set_field(0x2C, -1.0f);
  set_field(0x80, 1.0f);
  set_field(0x84, 2.0f);
  set_field(0x88, 3.0f);
  const u32 sp = u32(f.cpu().regs.gpr[1]);
  run(kPlacing);
  expect_state(368);
  EXPECT_EQ(f.calls_to(kNearest)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kNearest)[0].arg(4), sp - 48 + 8);
  EXPECT_EQ(field(0xB0), 31.75f);
  EXPECT_EQ(field(0xB4), 88.0f);
  EXPECT_EQ(field(0xB8), 4.5f);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(velocity_stores(), (std::vector<std::string>{"80610088", "80610084", "80610080"}));
}

}  // namespace
}  // namespace korv::game::vastrum_back_attacks
