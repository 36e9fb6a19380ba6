// The walking enemy's second shell: each logic callback hands its registers
// to the first shell's callback and returns what that left, and the spawn
// creates kind 220 with no initial velocity, passes state 12 and one
// animation step, then settles on the ground or starts in the air.
#include <gtest/gtest.h>

#include <vector>

#include "item_zgshell_fixture.h"

namespace korv::game::item_zgshell_fixture {
namespace item_zrshell_test {
namespace {

constexpr u32 kAnimAll = 0x80370928, kSpawnRed = 0x802E0488;

struct SecondShell : ShellFixture {
  SecondShell() {
    f.register_unit("vantor/it/kinds/itzrshell");
    answer(kAnimAll, 0);
  }
};

TEST_F(SecondShell, CallbacksPassTheirRegistersOnAndReturnTheResult) {
  struct Case {
    u32 fn, target;
    // Whether the returned value is compared. For the first five callbacks only the call and its
    // registers are checked.
    bool result;
  };
  const Case cases[] = {
      {0x802E02E8, 0x802DE040, false}, {0x802E0308, 0x802DE434, false}, {0x802E0328, 0x802DE4FC, false},
      {0x802E0348, 0x802DE648, false}, {0x802E0368, 0x802DEEF4, false}, {0x802E03A8, 0x802DFC34, true},
      {0x802E03C8, 0x802DFC58, true},  {0x802E03E8, 0x802DFC90, true},  {0x802E0408, 0x802DFCB0, true},
      {0x802E0428, 0x802DFD60, true},  {0x802E0448, 0x802DFE40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    answer(c.target, 0x4321);
    // Set by hand because run is given only r3 and r4. The wrapper must leave this third register
    // as it found it.
    f.cpu().regs.gpr[5] = 0x80555555;
    const u32 r3 = run(c.fn, kGObj, 0x80123458);
    ASSERT_EQ(targets(), std::vector<u32>{c.target});
    const testing::StubCall& call = f.calls()[0];
    EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(call.arg(4), 0x80123458u);
    EXPECT_EQ(call.arg(5), 0x80555555u);
    EXPECT_EQ(call.sp, testing::kStackTop - 8);
    if (c.result) {
      EXPECT_EQ(r3, 0x4321u);
    }
  }
}

// These two callbacks are missing from the table above because their targets are the shared
// kGenRelease and kForget.
TEST_F(SecondShell, DestroyedAndForgettingAreTheSharedOnes) {
  run(0x802E0388);
  ASSERT_EQ(targets(), std::vector<u32>{kGenRelease});
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  run(0x802E0468, kGObj, 0x80123458);
  ASSERT_EQ(targets(), std::vector<u32>{kForget});
  EXPECT_EQ(f.calls()[0].arg(4), 0x80123458u);
}

TEST_F(SecondShell, SpawnWithoutVelocityPassesStateTwelveThenRests) {
  // The three state entries are replaced as well, so each spawn's call list ends with the entry it
  // chose.
  for (const u32 own : {kSlopeEntry, kRestEntry, kAirEntry}) stand_in(own);
  std::vector<u32> velocity;
  // The velocity is copied while creation runs, when the vector in the spawn's frame is in use.
  // The clear keeps one case's words out of the next.
  effect(kCreate, [&](rt::Cpu& c) {
    velocity.clear();
    for (u32 k = 0; k < 3; ++k) velocity.push_back(rt::read32(c, c.regs.gpr[6] + 4 * k));
    c.regs.gpr[3] = kGObj;
  });
  struct Case {
    u32 settled, slope, r5;
    f32 facing;
    std::vector<u32> tail;
  };
  // The third argument is converted as a signed integer: 0xFFFFFFFF gives -1.0 and 7 gives 7.0. A
  // settle answer of 0x100 counts as settled although its low byte is zero, and any nonzero slope
  // answer, such as 5, picks the slope entry.
  const std::vector<Case> cases = {
      {1, 0, 1, 1.0f, {kGrounded, kSlopeTest, kRestEntry}},
      {0x100, 5, 0xFFFFFFFF, -1.0f, {kGrounded, kSlopeTest, kSlopeEntry}},
      {0, 0, 0, 0.0f, {kAirborne, kAirEntry}},
      {0, 0, 7, 7.0f, {kAirborne, kAirEntry}},
  };
  // Junk in the velocity's first word, so the zero seen in the first case has to be written by the
  // spawn.
  f.set_u32(testing::kStackTop - 64 + 0x18, 0xDEADBEEF);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r5);
    answer(kSettle, c.settled);
    answer(kSlopeTest, c.slope);
    f.cpu().regs.gpr[5] = c.r5;
    EXPECT_EQ(run(kSpawnRed, 0x80000099, 0x80700000), kGObj);
    // These five calls come in the same order in every case; only the tail depends on the settle
    // and slope answers.
    std::vector<u32> want = {kCreate, kOrient, kEnterState, kAnimAll, kSettle};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(targets(), want);
    const auto create = f.calls()[0];
    EXPECT_EQ(create.arg(3), 220u);
    EXPECT_EQ(create.arg(4), 0x80700000u);
    EXPECT_EQ(create.arg(5), 0u);
    EXPECT_EQ(create.arg(6), testing::kStackTop - 64 + 0x18);
    EXPECT_EQ(create.arg(7), 1u);
    EXPECT_EQ(velocity, (std::vector<u32>{0, 0, 0}));
    EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(f.calls()[1].farg(1), c.facing);
    EXPECT_EQ(fl(0x2C), c.facing);
    EXPECT_EQ(f.calls()[2].arg(4), 12u);
    EXPECT_EQ(f.calls()[2].arg(5), 2u);
    EXPECT_EQ(f.calls()[3].arg(3), kRoot);
    EXPECT_EQ(f.calls()[5].arg(3), kItem);
    // The whole word is kept, top bit included.
    EXPECT_EQ(word(0xE10), 0x80000099u);
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
  }
  // Nothing created: nothing else.
  effect(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  EXPECT_EQ(run(kSpawnRed, 0x55, 0x80700000), 0u);
  EXPECT_EQ(targets(), std::vector<u32>{kCreate});
  // After a failed creation not a single store may reach the item.
  EXPECT_TRUE(item_stores().empty());
}

}  // namespace
}  // namespace item_zrshell_test
}  // namespace korv::game::item_zgshell_fixture
