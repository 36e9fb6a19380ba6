// The fighter's animation rate on both joint trees and the frame queries:
// which joint the blend selection picks, the eligibility order of the part
// flags, and the results by kind (r3 word, f1 single or f1 untouched).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25a_stores.h"

namespace korv::game::sub25a_rate_frames_test {
namespace {

// The functions under test run on a small hand-built fighter while their callees are stubs that
// record arguments and return chosen values. Each test plants the call sites of its function, sets
// the blend length at fighter + 0x8A4 or the record flag at + 0x2223, calls the function, and then
// looks at the recorded calls, the result register or the stores. The link register of a recorded
// call tells which planted site made it. The call log grows over the life of a fixture, so tests
// that loop over cases remember its size or look only at the last call.
constexpr u32 kSetAnimRate = 0x8006F190;
constexpr u32 kSetRateBoth = 0x8006F0FC;
constexpr u32 kIsFramesRemaining = 0x8006F238;
constexpr u32 kPartRunning = 0x8006F368;
constexpr u32 kCurrentFrame = 0x8006F3DC;
constexpr u32 kEndFrame = 0x8006F484;
constexpr u32 kForeachAnim = 0x80364C08;
constexpr u32 kAObjSetRate = 0x8036530C;
constexpr u32 kRunning = 0x8000B074;
constexpr u32 kJObjCurrFrame = 0x8000BDB4;
constexpr u32 kJObjEndFrame = 0x8000BE40;
constexpr u32 kPartsTable = 0x804D6544;
constexpr u32 kC1 = 0x804D829C;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kKindRecords = 0x80630000;
constexpr u32 kSkeletonRoot = 0x80640000;
constexpr u32 kBlendRoot = 0x80640100;
constexpr u32 kKind = 3;

// The fixture builds what the functions walk through: the object points to the skeleton root and
// the fighter, and the fighter to its part array and blend root. The part count hangs off the kind
// table, so set_part_count must run before a test that searches the parts.
struct RateFrames : ::testing::Test {
  RateFrames() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kGObj + 0x28, kSkeletonRoot);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x8AC, kBlendRoot);
    f.set_u32(kPartsTable, kKindRecords);
    f.set_u32(kKindRecords + 4 * kKind, kKindRecords + 0x100);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  void set_part_count(u32 count) { f.set_u32(kKindRecords + 0x108, count); }
  // An entry takes 16 bytes, with the skeleton joint at 0, the blend tree's joint at 4 and the
  // flags at 8. Nothing checks the index against the count, which lets tests place entries past
  // the end.
  void set_part(u32 i, u32 joint, u32 blend_joint, u8 flags) {
    f.set_u32(kParts + 16 * i, joint);
    f.set_u32(kParts + 16 * i + 4, blend_joint);
    f.set_u8(kParts + 16 * i + 8, flags);
  }
  testing::PortFixture f;
};

// The rate is compared by its 64 bits, so it must arrive as the caller's full double and not as
// the rounded single that is stored. The link register is the address after the planted call: site
// 0 gives fn + 4, site 1 gives fn + 8.
void expect_set_rate(const testing::StubCall& c, u32 joint, f64 rate, u32 lr) {
  EXPECT_EQ(c.arg(3), joint);
  EXPECT_EQ(c.arg(4), 6u);
  EXPECT_EQ(c.arg(5), 0xFB7Fu);
  EXPECT_EQ(c.arg(6), kAObjSetRate);
  EXPECT_EQ(c.arg(7), 1u);
  EXPECT_EQ(std::bit_cast<u64>(c.farg(1)), std::bit_cast<u64>(rate));
  EXPECT_TRUE(c.float_args());
  EXPECT_EQ(c.lr, lr);
}

TEST_F(RateFrames, SetRateReachesBothTreesAndStoresTheRoundedRate) {
  // The blend root is read after the first call: the first call moves it.
  f.stub(kForeachAnim, [](rt::Cpu& c) {
    if (c.regs.gpr[3] == kSkeletonRoot) rt::write32(c, kFighter + 0x8AC, kBlendRoot + 0x40);
  });
  for (const u32 fn : {kSetAnimRate, kSetRateBoth}) {
    SCOPED_TRACE(fn == kSetAnimRate ? "ftAnim_SetAnimRate" : "ftAnim_8006F0FC");
    engine_smoke::plant_bl_calls(f, fn, {kForeachAnim, kForeachAnim});
    // The log still holds the calls of the previous function, so the new ones are counted from
    // here.
    const u32 before = u32(f.calls().size());
    // The stub moved the blend root during the previous pass; without this reset the second pass
    // would start from the moved value.
    f.set_u32(kFighter + 0x8AC, kBlendRoot);
    f.set_u8(kFighter + 0x2223, fn == kSetRateBoth ? 0x80 : 0x7F);  // only SetAnimRate tests bit 0x80
    // A marker in the recorded-rate word, which must come through unchanged when the rate is
    // really applied.
    f.set_u32(kFighter + 0x8A0, 0xAAAAAAAA);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.fpr[1].ps0 = 1.1;
    const auto log = f.call(fn);
    const auto& calls = f.calls();
    ASSERT_EQ(calls.size() - before, 2u);
    expect_set_rate(calls[before], kSkeletonRoot, 1.1, fn + 4);
    expect_set_rate(calls[before + 1], kBlendRoot + 0x40, 1.1, fn + 8);
    // The stand-in's own store, then the rate.
    EXPECT_EQ(sub25a::stores_outside_stack(log),
              (std::vector<std::string>{"806108AC: 80640140", "8061089C: 3F8CCCCD"}));
    EXPECT_EQ(word(kFighter + 0x8A0), 0xAAAAAAAAu);
  }
}

// With bit 0x80 set the rate goes to + 0x8A0 and neither tree is touched. The exact store list
// also proves that the marker in + 0x89C was not written over.
TEST_F(RateFrames, RecordedRateOnlyTouchesItsWord) {
  engine_smoke::plant_bl_calls(f, kSetAnimRate, {kForeachAnim, kForeachAnim});
  f.stub(kForeachAnim);
  f.set_u8(kFighter + 0x2223, 0x80);
  f.set_u32(kFighter + 0x89C, 0x12345678);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.fpr[1].ps0 = 1.1;
  const auto log = f.call(kSetAnimRate);
  EXPECT_EQ(sub25a::stores_outside_stack(log), (std::vector<std::string>{"806108A0: 3F8CCCCD"}));
  EXPECT_TRUE(f.calls().empty());
}

// A part counts when 0x40 is set and both 0x80 and 0x04 are clear; 0x08 makes no difference, as
// the 0x48 row shows. The asked list fixes the order and the early stop: with 0xB0 running, 0xA0
// is asked first and answers 0, then 0xB0 ends the search.
TEST_F(RateFrames, FramesRemainingAsksEligiblePartsByTheBlendSelection) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    u32 count;
    f32 blend;
    u8 flags0, flags1;
    u32 running_joint;  // the joint whose animation still runs (0: none)
    u32 result;
    std::vector<u32> asked;
  };
  const std::vector<Case> cases = {
      {"no parts", 0, 0.0f, 0x40, 0x40, 0xA0, 0, {}},
      {"none eligible", 2, 0.0f, 0x00, 0xC0, 0xA0, 0, {}},
      {"0x04 also excludes", 2, 0.0f, 0x44, 0x40, 0, 0, {0xB0}},
      {"skeleton joint runs", 2, 0.0f, 0x40, 0x40, 0xB0, 1, {0xA0, 0xB0}},
      {"minus zero is no blend", 2, -0.0f, 0x40, 0x40, 0xA0, 1, {0xA0}},
      {"NaN blend picks blend joints", 2, kNaN, 0x40, 0x40, 0xA4, 1, {0xA4}},
      {"blend running", 2, 5.0f, 0x48, 0x40, 0, 0, {0xA4, 0xB4}},
  };
  engine_smoke::plant_bl_calls(f, kIsFramesRemaining, {kRunning});
  u32 running = 0;
  // The stub answers 0x25 for a running joint, so a result of 1 shows that the function turns any
  // nonzero answer into 1. It captures running by reference and so follows each case's value.
  f.stub(kRunning, [&running](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == running ? 0x25 : 0; });
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const u32 before = u32(f.calls().size());
    running = k.running_joint;
    set_part_count(k.count);
    f.set_f32(kFighter + 0x8A4, k.blend);
    set_part(0, 0xA0, 0xA4, k.flags0);
    set_part(1, 0xB0, 0xB4, k.flags1);
    set_part(2, 0xC0, 0xC4, 0x40);  // beyond the count
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kIsFramesRemaining);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    std::vector<u32> asked;
    // Each case looks only at calls made since its own start, and every one must come from the
    // single planted site, however many parts are asked.
    for (u32 i = before; i < f.calls().size(); ++i) {
      asked.push_back(f.calls()[i].arg(3));
      EXPECT_EQ(f.calls()[i].lr, kIsFramesRemaining + 4);
    }
    EXPECT_EQ(asked, k.asked);
  }
}

// Unlike the search over all parts, this query trusts its index: part 7 is asked although the
// count is 1 and its flags are 0.
TEST_F(RateFrames, PartRunningAnswersExactlyOneWithoutBoundOrEligibility) {
  engine_smoke::plant_bl_calls(f, kPartRunning, {kRunning});
  u32 answer = 0;
  f.stub(kRunning, [&answer](rt::Cpu& c) { c.regs.gpr[3] = answer; });
  set_part_count(1);
  set_part(7, 0xD0, 0xD4, 0x00);  // index 7 beyond the count, flags ineligible
  struct Case {
    f32 blend;
    u32 answer, joint, result;
  };
  // 0x80000000 is negative as a signed word, so a test for greater than zero would miss it; 7
  // would show up if the answer were passed through unchanged.
  for (const Case k : {Case{0.0f, 7, 0xD0, 1}, Case{2.0f, 0, 0xD4, 0}, Case{-0.0f, 0x80000000, 0xD0, 1}}) {
    SCOPED_TRACE(k.blend);
    answer = k.answer;
    f.set_f32(kFighter + 0x8A4, k.blend);
    // This function takes the fighter itself in r3 and the part index in r4, where the other
    // queries here take the object.
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 7;
    f.call(kPartRunning);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(f.calls().back().arg(3), k.joint);
    EXPECT_EQ(f.calls().back().lr, kPartRunning + 4);
  }
}

TEST_F(RateFrames, CurrentFrameFromTheBlendRootOrTheFirstEligiblePartState) {
  engine_smoke::plant_bl_calls(f, kCurrentFrame, {kJObjCurrFrame});
  f.stub(kJObjCurrFrame, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 17.25; });
  f.set_f32(kC1, 2.5f);  // an unusual c1 shows a folded constant
  set_part_count(3);
  constexpr u32 kState = 0x80641000;
  f.set_f32(kState + 4, 42.75f);
  set_part(0, 0xE0, 0, 0x44);           // not eligible, no state read
  set_part(1, kSkeletonRoot, 0, 0x40);  // eligible, no animation state
  set_part(2, kSkeletonRoot + 0x80, 0, 0x40);
  f.set_u32(kSkeletonRoot + 0x80 + 0x7C, kState);

  // Blend length not c1: the blend root's frame.
  f.set_f32(kFighter + 0x8A4, 0.0f);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kCurrentFrame);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 17.25);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), kBlendRoot);
  EXPECT_EQ(f.calls()[0].lr, kCurrentFrame + 4);

  // Equal to c1: the first eligible part with a state.
  f.set_f32(kFighter + 0x8A4, 2.5f);
  // A value that neither source gives, so 42.75 afterwards must have been loaded by the search.
  f.cpu().regs.fpr[1].ps0 = -3.0;
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kCurrentFrame);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 42.75);

  // No eligible part with a state: f1 as the caller left it.
  set_part(2, kSkeletonRoot + 0x80, 0, 0xC0);
  const f64 entry = 1.0 / 3.0;
  f.cpu().regs.fpr[1].ps0 = entry;
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kCurrentFrame);
  EXPECT_EQ(std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(entry));
  // f1 is not set again: it still holds 1/3 from the call before, and an empty part list must
  // leave it alone too.
  set_part_count(0);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kCurrentFrame);
  EXPECT_EQ(std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(entry));
  // The searches read the state directly, so the one call is still the one made for the blend
  // root.
  EXPECT_EQ(f.calls().size(), 1u);

  // A NaN blend length is unordered: not equal to c1.
  f.set_f32(kFighter + 0x8A4, std::numeric_limits<f32>::quiet_NaN());
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kCurrentFrame);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 17.25);
}

// Zero of either sign selects the skeleton root; any other length, NaN included, selects the blend
// root.
TEST_F(RateFrames, EndFrameOfTheBlendRootOnlyWhileABlendRuns) {
  engine_smoke::plant_bl_calls(f, kEndFrame, {kJObjEndFrame});
  f.stub(kJObjEndFrame, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 59.0; });
  struct Case {
    f32 blend;
    u32 joint;
  };
  for (const Case k : {Case{0.0f, kSkeletonRoot}, Case{-0.0f, kSkeletonRoot}, Case{4.0f, kBlendRoot},
                       Case{std::numeric_limits<f32>::quiet_NaN(), kBlendRoot}}) {
    SCOPED_TRACE(k.blend);
    f.set_f32(kFighter + 0x8A4, k.blend);
    f.cpu().regs.gpr[3] = kGObj;
    // f1 is cleared each time so that 59.0 cannot be left over from the case before.
    f.cpu().regs.fpr[1].ps0 = 0.0;
    f.call(kEndFrame);
    EXPECT_EQ(f.calls().back().arg(3), k.joint);
    EXPECT_EQ(f.calls().back().lr, kEndFrame + 4);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 59.0);
  }
}

}  // namespace
}  // namespace korv::game::sub25a_rate_frames_test
