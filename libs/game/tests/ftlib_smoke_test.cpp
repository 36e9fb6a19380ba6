// A few fighter-library functions on the port fixture: the id ranges, the
// nearest-opponent search over a small fighter list (saved registers back
// afterwards), the side count's random tie-break, the item release and the
// hat loads of the two-kind characters.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ftlib_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kFindNearest = 0x8008627C;
constexpr u32 kOpponentsDir = 0x800864A8;
constexpr u32 kCameraBonePos = 0x800866DC;
constexpr u32 kReleaseItem = 0x80086724;
constexpr u32 kIsSamePlayer = 0x80086FD4;
constexpr u32 kLoadPuvelHats = 0x80087610;
constexpr u32 kTeamMode = 0x8016B168;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kItemRelease = 0x8007E6DC;
constexpr u32 kUnlocked = 0x80164840;
constexpr u32 kCharacterKind = 0x800325C8;
constexpr u32 kHatLoad = 0x800EED50;

constexpr u32 kPLinkHead = 0x804D782C;
constexpr u32 kHeads = 0x80500000;
// The nearest-opponent test stores 1.0e6f here before it searches, far beyond its farthest fighter
// at x = 10.
constexpr u32 kNearestStart = 0x804D83C8;
constexpr u32 kPosition = 0x80580000;

// The helpers space the records so that they cannot overlap: the tests touch object fields up to
// +0x2C within 0x100 bytes and fighter fields up to +0x221F within 0x2400.
u32 gobj_at(u32 i) { return 0x80600000 + 0x100 * i; }
u32 fighter_at(u32 i) { return 0x80610000 + 0x2400 * i; }

struct FtLibSmoke : ::testing::Test {
  FtLibSmoke() { f.register_unit("vantor/ft/ftlib"); }
  // Fighters i = 0.. in list order: slot i, camera bone at x = xs[i], y 0.
  void make_fighters(const std::vector<f32>& xs) {
    // The list is reached in two steps: the word at kPLinkHead leads to kHeads, whose word at
    // +0x20 is the first object. That word is set even for an empty xs, so pass at least one
    // position.
    f.set_u32(kPLinkHead, kHeads);
    f.set_u32(kHeads + 0x20, gobj_at(0));
    for (u32 i = 0; i < xs.size(); ++i) {
      f.set_u32(gobj_at(i) + 0x2C, fighter_at(i));
      // The last object gets 0 as its next link, which ends the walk.
      f.set_u32(gobj_at(i) + 0x08, i + 1 < xs.size() ? gobj_at(i + 1) : 0);
      f.set_u8(fighter_at(i) + 0x0C, u8(i));
      f.set_f32(fighter_at(i) + 0x2C, xs[i]);  // the stand-in bone query reads it
    }
    // This stub copies the x word bit for bit from the fighter behind r3 to the address in r4,
    // then zeroes y and z, so distances depend on x alone.
    f.stub(kCameraBonePos, [](rt::Cpu& c) {
      const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
      rt::write32(c, c.regs.gpr[4], rt::read32(c, fp + 0x2C));
      rt::write32(c, c.regs.gpr[4] + 4, 0);
      rt::write32(c, c.regs.gpr[4] + 8, 0);
    });
    f.stub(kTeamMode, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  }
  // Only r3 is set here; a test must load its other argument registers first. The result means
  // something only for functions that answer in r3.
  u32 call_r3(u32 addr, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
};

TEST_F(FtLibSmoke, ActionStateRangesAtTheirEdges) {
  struct Case {
    u32 function, id, result;
  };
  // One fighter serves all the cases, since only its id at +0x10 changes between calls.
  f.set_u32(gobj_at(0) + 0x2C, fighter_at(0));
  for (const Case c :
       {Case{0x80086A18, 178, 1}, Case{0x80086A18, 180, 0}, Case{0x80086A18, 181, 1}, Case{0x8008732C, 10, 1},
        Case{0x8008732C, 11, 0}, Case{0x8008732C, u32(-1), 0}, Case{0x80087284, 108, 1}, Case{0x80087284, u32(-1), 0},
        Case{0x800873F4, 324, 1}, Case{0x800873F4, u32(-1), 0}, Case{0x80086FA8, 123, 1}, Case{0x80086FA8, 124, 0}}) {
    f.set_u32(fighter_at(0) + 0x10, c.id);
    // The cast to i32 prints the id u32(-1) as -1 in a failure message.
    EXPECT_EQ(call_r3(c.function, gobj_at(0)), c.result) << std::hex << c.function << " id " << std::dec << i32(c.id);
  }
}

TEST_F(FtLibSmoke, NearestOpponentSkipsTheAskerAndSleepersAndKeepsSavedRegisters) {
  plant_bl_calls(f, kFindNearest, {kIsSamePlayer, kTeamMode, kCameraBonePos});
  make_fighters({0.0f, 10.0f, 3.0f, 1.0f});
  // At distance 1 this fighter would beat the one at distance 3, so the expected gobj_at(2) shows
  // that it was skipped.
  f.set_u8(fighter_at(3) + 0x221F, 0x10);  // asleep
  f.set_f32(kNearestStart, 1.0e6f);
  f.set_f32(kPosition, 0.0f);
  f.set_f32(kPosition + 4, 0.0f);
  // The PowerPC calling convention makes a callee restore r26 to r31 and f31. A different value in
  // each general register also exposes a restore into the wrong one.
  for (u32 r = 26; r < 32; ++r) f.cpu().regs.gpr[r] = 0x1000 + r;
  f.cpu().regs.fpr[31] = {7.5, 7.5};
  f.cpu().regs.gpr[4] = gobj_at(0);
  EXPECT_EQ(call_r3(kFindNearest, kPosition), gobj_at(2));
  for (u32 r = 26; r < 32; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0x1000 + r);
  EXPECT_EQ(f.cpu().regs.fpr[31].ps0, 7.5);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(FtLibSmoke, OpponentsDirectionTieDrawsARandomSide) {
  plant_bl_calls(f, kOpponentsDir, {kIsSamePlayer, kTeamMode, kCameraBonePos, kRandi});
  // With the asker at 0, one opponent stands on each side at the same distance, which makes the
  // tie.
  make_fighters({0.0f, -4.0f, 4.0f});
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_f32(kPosition, 0.0f);
  f.cpu().regs.gpr[4] = gobj_at(0);
  call_r3(kOpponentsDir, kPosition);
  ASSERT_EQ(f.calls_to(kRandi).size(), 1u);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 2u);
  // The direction comes back in f1, so call_r3's own result is ignored. The drawn 0 gives -1.0.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -1.0);
}

TEST_F(FtLibSmoke, ReleaseItemCallsOutForEitherHeldItem) {
  plant_bl_calls(f, kReleaseItem, {kItemRelease});
  f.stub(kItemRelease);
  f.set_u32(gobj_at(0) + 0x2C, fighter_at(0));
  call_r3(kReleaseItem, gobj_at(0));
  EXPECT_TRUE(f.calls_to(kItemRelease).empty());
  // The first call ran before any item word was written. Filling +0x1978 alone is enough to cause
  // the release call.
  f.set_u32(fighter_at(0) + 0x1978, 0x80700000);
  call_r3(kReleaseItem, gobj_at(0));
  ASSERT_EQ(f.calls_to(kItemRelease).size(), 1u);
  EXPECT_EQ(f.calls_to(kItemRelease)[0].arg(3), gobj_at(0));
  EXPECT_EQ(f.calls_to(kItemRelease)[0].arg(4), 1u);
  EXPECT_EQ(f.calls_to(kItemRelease)[0].arg(5), fighter_at(0));
}

TEST_F(FtLibSmoke, HatsOfTheTwoKindCharactersLoadTwice) {
  plant_bl_calls(f, kLoadPuvelHats, {kUnlocked, kCharacterKind, kHatLoad, kCharacterKind, kHatLoad});
  f.stub(kUnlocked, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // The answer 0xFF is a byte with its top bit set; it reaches the hat load sign-extended, as
  // 0xFFFFFFFF.
  f.stub(kCharacterKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFF; });
  f.stub(kHatLoad);
  call_r3(kLoadPuvelHats, 0x107);
  const auto kinds = f.calls_to(kCharacterKind);
  ASSERT_EQ(kinds.size(), 28u);
  // Calls 18 and 19 both ask about id 18, first with 0 and then with 1 as the second argument.
  EXPECT_EQ(kinds[18].arg(4), 0u);
  EXPECT_EQ(kinds[19].arg(3), 18u);
  EXPECT_EQ(kinds[19].arg(4), 1u);
  EXPECT_EQ(f.calls_to(kHatLoad)[0].arg(3), 0xFFFFFFFFu);
  // Only the low byte of the 0x107 passed in arrives here: 0x107 & 0xFF = 7.
  EXPECT_EQ(f.calls_to(kHatLoad)[0].arg(4), 7u);
}

}  // namespace
}  // namespace korv::game::ftlib_smoke_test
