// The size-change helpers: the scale setting, the start and end guards, the
// fall state remembered, the grab release, the size-change animation and
// its blend, the sounds, and the velocity snapshot and its ground-air edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "ft_transform_fixture.h"
#include "rt/access.h"

namespace korv::game::transform_test::mushroom_helpers {
namespace {

constexpr u32 kLibSetScale = 0x800866A4, kScaleParts = 0x800D105C, kCameraScale = 0x80076064, kCollScale = 0x80081C88,
              kHeavyRelease = 0x8009750C, kCaptureCut = 0x800DC750, kCaptureRelease = 0x800DA698,
              kLoadJoint = 0x80370E44, kAddAnim = 0x8036FA10, kJointAnim = 0x80370780, kAnimFrame = 0x80070734,
              kSizeAnim = 0x80293660, kAObjFlags = 0x80364004, kPlaySfx = 0x80088148;
// Two separate objects: the joint that carries the size animation, and the other fighter's object
// in a grab.
constexpr u32 kJoint = 0x806E0000, kOther = 0x806F0000;

TEST(MushroomHelpers, SetScaleHandsTheNewScaleOn) {
  TransformFixture t;
  t.plant(kSetScale, {kLibSetScale, kScaleParts, kCameraScale, kCollScale});
  t.stand_in(kLibSetScale, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x38, bits(f32(cpu.regs.fpr[1].ps0))); });
  t.set_field(0x38, 1.0f);
  // This is 1.3 as a single, widened to double, so it can be compared exactly with f64(1.3f)
  // below.
  t.f.cpu().regs.fpr[1] = {1.2999999523162842, 1.2999999523162842};
  t.run(kSetScale);
  // Three of the calls take the object, but the camera's takes the fighter record itself.
  expect_calls(t.f.calls(), {{kLibSetScale, {kGObj}, t.site(kSetScale, 0)},
                             {kScaleParts, {kGObj}, t.site(kSetScale, 1)},
                             {kCameraScale, {kFighter}, t.site(kSetScale, 2)},
                             {kCollScale, {kGObj}, t.site(kSetScale, 3)}});
  EXPECT_EQ(t.f.calls()[0].farg(1), f64(1.3f));
  EXPECT_EQ(t.f.calls()[3].farg(1), f64(1.3f));
  EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 32);
}

TEST(MushroomHelpers, GuardsByStateAndCode) {
  struct Case {
    u32 state;
    u8 code_byte;
    u32 may_start, may_end;
  };
  // The rows sit on the edges of the rules. With code byte 0, state 313 may both start and end
  // while 314 may only start. In state 14 the byte 0x10 allows a start but no end, and 0x18 allows
  // both, so bit 0x08 matters there. In state 313 the byte 0xC0 bars both and 0xC8 only the start.
  const Case cases[] = {
      {325, 0x00, 0, 0}, {314, 0x00, 1, 0}, {321, 0x58, 1, 0}, {317, 0xC0, 0, 0}, {313, 0x00, 1, 1},
      {322, 0x50, 1, 1}, {324, 0x58, 1, 1}, {313, 0xC8, 0, 1}, {313, 0xC0, 0, 0}, {14, 0xD0, 0, 0},
      {14, 0xB0, 1, 0},  {14, 0xE8, 1, 1},  {14, 0x18, 1, 1},  {14, 0x10, 1, 0},  {0x80000000, 0x00, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("state {} code byte {:#x}", k.state, k.code_byte));
    TransformFixture t;
    t.set_word(0x10, k.state);
    t.set_byte(0x2071, k.code_byte);
    t.run(kMayStart, kFighter);
    EXPECT_EQ(t.r3(), k.may_start);
    t.run(kMayEnd, kFighter);
    EXPECT_EQ(t.r3(), k.may_end);
    // The guards are pure queries: they store nothing, and the stack pointer is back at its top
    // afterwards.
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);
  }
}

TEST(MushroomHelpers, FallStateRememberedByStateAndKind) {
  struct Case {
    u32 state, kind, entry;
  };
  // State 32 selects its entry for both kinds tried, and so do 35 and 146 with theirs. State 370
  // counts only for kind 9; the same state with kind 8, or state 369 with kind 9, falls back to
  // the default entry 0x800CC730, as does a state of -1.
  const Case cases[] = {{32, 0, 0x800CCDA8},  {32, 9, 0x800CCDA8},        {35, 3, 0x800968C8},  {146, 9, 0x800968C8},
                        {370, 9, 0x800968C8}, {370, 8, 0x800CC730},       {369, 9, 0x800CC730}, {0, 9, 0x800CC730},
                        {314, 0, 0x800CC730}, {0xFFFFFFFF, 9, 0x800CC730}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("state {} kind {}", k.state, k.kind));
    TransformFixture t;
    t.set_word(0x4, k.kind);
    // The state comes in r4 and not from the fighter record, whose own state word is left unset
    // here; only the kind is read from the record.
    t.f.cpu().regs.gpr[4] = k.state;
    t.run(kRememberFall);
    // The entry's address is the only thing stored, as one word at 0x2340.
    EXPECT_EQ(t.fighter_stores(),
              (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kFighter + 0x2340, k.entry)}));
    EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);
  }
}

TEST(MushroomHelpers, GrabReleaseCutsBothEndsOfAGrab) {
  struct Case {
    const char* what;
    u32 other;
    u8 holder_bits;
  };
  // Bit 0x04 at 0x221B separates holder from held, and 0xFB sets every bit but that one to show
  // that the others do not count. In the first row the bit is set without a partner, so it must
  // have no effect.
  const Case cases[] = {{"no grab", 0, 0x04}, {"holding", kOther, 0x04}, {"held", kOther, 0xFB}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TransformFixture t;
    // kCut and kCaptureCut are each called from two places, so only the site number in the
    // expected return address tells the two calls apart.
    t.plant(kReleaseGrab, {kCut, kHeavyRelease, kCaptureCut, kCaptureCut, kCaptureRelease, kCut});
    t.set_word(0x1A58, k.other);
    t.set_byte(0x221B, k.holder_bits);
    t.run(kReleaseGrab);
    std::vector<Expected> want{{kCut, {kGObj}, t.site(kReleaseGrab, 0)},
                               {kHeavyRelease, {kGObj}, t.site(kReleaseGrab, 1)}};
    // The capture is cut on the side that is held: on the partner when this fighter holds, on this
    // fighter when it is held. Only in the second case does the partner also get the release call,
    // with 0 as its second argument.
    if (k.other && (k.holder_bits & 0x04)) {
      want.push_back({kCaptureCut, {kOther}, t.site(kReleaseGrab, 2)});
    } else if (k.other) {
      want.push_back({kCaptureCut, {kGObj}, t.site(kReleaseGrab, 3)});
      want.push_back({kCaptureRelease, {kOther, 0}, t.site(kReleaseGrab, 4)});
    }
    // With a partner, the first cleanup is repeated on it as the last step, whichever side it was
    // on.
    if (k.other) want.push_back({kCut, {kOther}, t.site(kReleaseGrab, 5)});
    expect_calls(t.f.calls(), want);
    EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 32);
  }
}

TEST(MushroomHelpers, AnimationStartLoadsTheJointOnceAndAttachesTheAnimation) {
  // With 0 at 0x2184 the joint is loaded and kept there; with a joint already present the load is
  // skipped and that joint is used again.
  for (const u32 loaded : {0u, kJoint}) {
    SCOPED_TRACE(loaded);
    TransformFixture t;
    t.plant(kStartAnim, {kLoadJoint, kSizeAnim, kAddAnim, kAnimFrame, kJointAnim});
    t.answer(kLoadJoint, kJoint);
    t.answer(kSizeAnim, 0x80700000);
    t.set_word(0x2184, loaded);
    t.f.cpu().regs.gpr[4] = 1;
    t.f.cpu().regs.fpr[1] = {f64(1.1f), f64(1.1f)};
    t.f.cpu().regs.fpr[2] = {f64(2.2f), f64(2.2f)};
    t.run(kStartAnim);
    std::vector<Expected> want;
    if (!loaded) want.push_back({kLoadJoint, {0x803C6FF0}, t.site(kStartAnim, 0)});
    want.push_back({kSizeAnim, {1}, t.site(kStartAnim, 1)});
    // The animation returned by the call before is what gets attached, so a change in the order of
    // these calls would hand over a wrong pointer.
    want.push_back({kAddAnim, {kJoint, 0x80700000, 0, 0}, t.site(kStartAnim, 2)});
    want.push_back({kAnimFrame, {kJoint}, t.site(kStartAnim, 3)});
    want.push_back({kJointAnim, {kJoint}, t.site(kStartAnim, 4)});
    expect_calls(t.f.calls(), want);
    // The animation is set to frame 0 before the joint is first animated, so a reused joint does
    // not go on from where it last stood.
    EXPECT_EQ(t.calls_of(kAnimFrame)[0].farg(1), 0.0);
    EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 56);
    // The joint is stored only when it was just loaded. The blend's start scale follows at 0x234C
    // and its end scale at 0x2350.
    std::vector<std::string> stores;
    if (!loaded) stores.push_back(fmt::format("{:08X}: {:08X}", kFighter + 0x2184, kJoint));
    stores.push_back(fmt::format("{:08X}: {:08X}", kFighter + 0x234C, bits(1.1f)));
    stores.push_back(fmt::format("{:08X}: {:08X}", kFighter + 0x2350, bits(2.2f)));
    EXPECT_EQ(t.fighter_stores(), stores);
  }
}

TEST(MushroomHelpers, AnimationStepBlendsTheScaleAndReportsTheEnd) {
  struct Case {
    f32 t, from, to;
    u32 flags, running;
  };
  // Bit 0x40000000 of the flags alone decides the end: 0xBFFFFFFF has every other bit set and
  // still reports running. The blend position plays no part, as the row at 0.5 ends too.
  const Case cases[] = {{0.0f, 1.3f, 2.6f, 0, 1},
                        {1.0f, 1.3f, 2.6f, 0x40000000, 0},
                        {0.37f, 0.9f, 1.7f, 0xBFFFFFFF, 1},
                        {0.5f, 2.0f, 1.0f, 0xFFFFFFFF, 0},
                        {kNaN, 1.0f, 2.0f, 0, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("t {} from {} to {}", k.t, k.from, k.to));
    TransformFixture t;
    t.plant(kStepAnim, {kJointAnim, kAssert, kLibSetScale, kAObjFlags});
    t.answer(kAObjFlags, k.flags);
    t.set_word(0x2184, kJoint);
    // The blend position is read from the joint at 0x2C, and the pointer at 0x7C is what the flags
    // call receives.
    t.f.set_f32(kJoint + 0x2C, k.t);
    t.f.set_u32(kJoint + 0x7C, 0x80710000);
    t.set_field(0x234C, k.from);
    t.set_field(0x2350, k.to);
    t.run(kStepAnim);
    EXPECT_EQ(t.r3(), k.running);
    // Site 1 is the assertion, skipped here because the joint exists, so the expected sites go
    // from 0 to 2.
    expect_calls(t.f.calls(), {{kJointAnim, {kJoint}, t.site(kStepAnim, 0)},
                               {kLibSetScale, {kGObj}, t.site(kStepAnim, 2)},
                               {kAObjFlags, {0x80710000}, t.site(kStepAnim, 3)}});
    // The scale is start + position * (end - start) with one rounding for the multiply and add.
    // From 2.0 to 1.0 at 0.5 it is 2.0 - 0.5 = 1.5, so a shrinking blend needs no case of its own.
    const f32 scale = std::fma(k.t, k.to - k.from, k.from);
    // NaN never equals itself, so this row needs its own check. A NaN position is passed on as a
    // NaN scale and is not replaced.
    if (std::isnan(scale)) {
      EXPECT_TRUE(std::isnan(t.calls_of(kLibSetScale)[0].farg(1)));
    } else {
      EXPECT_EQ(t.calls_of(kLibSetScale)[0].farg(1), f64(scale));
    }
    if (k.t == 0.0f) {
      EXPECT_EQ(t.calls_of(kLibSetScale)[0].farg(1), f64(k.from));
    }
    EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 40);
  }
}

TEST(MushroomHelpers, AnimationStepWithoutAJointAsserts) {
  TransformFixture t;
  t.plant(kStepAnim, {kJointAnim, kAssert, kLibSetScale, kAObjFlags});
  t.stand_in(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
  t.set_word(0x2184, 0);
  EXPECT_ANY_THROW(t.run(kStepAnim));
  // The joint's animation is called with the null pointer first; the assertion comes only after
  // it.
  expect_calls(t.f.calls(), {{kJointAnim, {0}, t.site(kStepAnim, 0)},
                             {kAssert, {0x804D3CD8, 875, 0x804D3CE0}, t.site(kStepAnim, 1)}});
}

// The value in r3 reaches the sound call unchanged. The two functions differ only in the sound id,
// 284 against 285.
TEST(MushroomHelpers, SoundsPassTheirArgumentOn) {
  for (const auto& [fn, id] : {std::pair{kGrowSound, 284u}, {kShrinkSound, 285u}}) {
    SCOPED_TRACE(id);
    TransformFixture t;
    t.plant(fn, {kPlaySfx});
    t.run(fn, 0x80601230);
    expect_calls(t.f.calls(), {{kPlaySfx, {0x80601230, id, 127, 64}, t.site(fn, 0)}});
    EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 8);
  }
}

// The snapshot pairs in their copy order: live field, snapshot field, words.
struct Pair {
  u32 live, saved, words;
};
// The copy alternates between single words and groups of three, yet the saved side is one unbroken
// block: 20 words from 0x2354 up to 0x23A4.
constexpr Pair kPairs[] = {{0xE4, 0x2354, 1}, {0xE8, 0x2358, 1}, {0x74, 0x2368, 3}, {0xEC, 0x235C, 1},
                           {0x80, 0x2374, 3}, {0xF0, 0x2360, 1}, {0x8C, 0x2380, 3}, {0xF4, 0x2364, 1},
                           {0x98, 0x238C, 3}, {0xD4, 0x2398, 3}};

// The pair index of each store into the fields `to`, in store order.
std::vector<int> pair_order(const TransformFixture& t, bool to_saved) {
  std::vector<int> out;
  for (const std::string& s : t.fighter_stores()) {
    const u32 offset = u32(std::stoul(s.substr(0, 8), nullptr, 16)) - kFighter;
    for (int i = 0; i < 10; ++i) {
      const u32 base = to_saved ? kPairs[i].saved : kPairs[i].live;
      if (offset >= base && offset < base + 4 * kPairs[i].words && (out.empty() || out.back() != i)) out.push_back(i);
    }
  }
  return out;
}

TEST(MushroomHelpers, VelocitySnapshotSavedAndRestoredInOrder) {
  const std::vector<int> in_order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  {
    TransformFixture t;
    t.plant(kSave, {kClearVelocities});
    t.set_word(0, 0x80601230);  // the record's own GObj, not r3
    // Each word gets a value made from its own offset, such as 117.5 for the second word at 0x74,
    // so a copy from the wrong field cannot pass by chance.
    for (const Pair& p : kPairs)
      for (u32 w = 0; w < p.words; ++w) t.set_field(p.live + 4 * w, 0.5f + f32(p.live + w));
    t.run(kSave);
    for (const Pair& p : kPairs)
      for (u32 w = 0; w < p.words; ++w) EXPECT_EQ(t.field(p.saved + 4 * w), 0.5f + f32(p.live + w)) << p.saved;
    EXPECT_EQ(pair_order(t, true), in_order);
    expect_calls(t.f.calls(), {{kClearVelocities, {0x80601230}, t.site(kSave, 0)}});
    EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 8);
  }
  {
    TransformFixture t;
    // Negative values keep the restore's data distinct from the save's. Restoring must be a plain
    // copy, with no call and no change to the stack pointer at the end.
    for (const Pair& p : kPairs)
      for (u32 w = 0; w < p.words; ++w) t.set_field(p.saved + 4 * w, -0.25f - f32(p.saved + w));
    t.run(kRestore);
    for (const Pair& p : kPairs)
      for (u32 w = 0; w < p.words; ++w) EXPECT_EQ(t.field(p.live + 4 * w), -0.25f - f32(p.saved + w)) << p.live;
    EXPECT_EQ(pair_order(t, false), in_order);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);
  }
}

TEST(MushroomHelpers, GroundAirSwitchesEditTheSnapshot) {
  {
    TransformFixture t;
    t.plant(kLanded, {kToGround});
    // On landing, the saved first word of the group at 0x80 replaces the saved word of 0xEC: 4.125
    // takes the place of 9.0. That must be the only fighter store, so the live fields stay as they
    // are.
    t.set_field(0x2374, 4.125f);
    t.set_field(0x235C, 9.0f);
    t.run(kLanded, kFighter);
    expect_calls(t.f.calls(), {{kToGround, {kFighter}, t.site(kLanded, 0)}});
    EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 24);
    EXPECT_EQ(t.fighter_stores(),
              (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kFighter + 0x235C, bits(4.125f))}));
  }
  {
    TransformFixture t;
    t.plant(kLeftGround, {kToAir});
    // On leaving the ground, two saved words are zeroed: the one for 0xEC, and at 0x236C the
    // second word of the group saved from 0x74.
    t.set_field(0x235C, 9.0f);
    t.set_field(0x236C, -3.0f);
    t.run(kLeftGround, kFighter);
    expect_calls(t.f.calls(), {{kToAir, {kFighter}, t.site(kLeftGround, 0)}});
    EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 24);
    auto stores = t.fighter_stores();
    // Sorting makes the check independent of which of the two words is cleared first.
    std::sort(stores.begin(), stores.end());
    EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: 00000000", kFighter + 0x235C),
                                                fmt::format("{:08X}: 00000000", kFighter + 0x236C)}));
  }
}

}  // namespace
}  // namespace korv::game::transform_test::mushroom_helpers
