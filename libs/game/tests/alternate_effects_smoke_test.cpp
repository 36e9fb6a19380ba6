// The alternate effect table on the port fixture: the guest's jump table picks
// the case, every path ends in the animation tail, and a table entry that is
// none of the cases stops the run.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "testing/fatal_text.h"

namespace korv::game::alternate_effects_smoke_test {
namespace {

constexpr u32 kAltSpawn = 0x80061D70;
constexpr u32 kJumpTable = 0x803BF9F8;
constexpr u32 kCreateGenerator = 0x8005C9FC;
constexpr u32 kCreateAttach = 0x8005C1B4;
constexpr u32 kCreateAttachChild = 0x8005C2BC;
constexpr u32 kVaArg = 0x80322620;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kLoadKind = 0x804D64E8;
constexpr u32 kAnimCount = 0x804D64F0;
constexpr u32 kAnimQueue = 0x80458EE0;
constexpr u32 kOwner = 0x80520000;
constexpr u32 kFighter = 0x80530000;
constexpr u32 kParts = 0x80540000;
constexpr u32 kList = 0x80550000;
constexpr u32 kArgs = 0x80560000;

class AlternateEffectsSmoke : public ::testing::Test {
 protected:
  // Stubs go in before any spawn: the animation call does nothing but get recorded, and the
  // argument fetch is served from kArgs.
  AlternateEffectsSmoke() {
    f.register_unit("vantor/ef/efalt");
    f.stub(kAnimAll);
    // Words from a plain array: the list's third word is the next one's address.
    f.stub(kVaArg, [](rt::Cpu& c) {
      const u32 list = c.regs.gpr[3];
      const u32 next = rt::read32(c, list + 8);
      rt::write32(c, list + 8, next + 4);
      // Returns the argument's address rather than its value, so the guest loads through it. The
      // first fetch gives kArgs and leaves the cursor at kArgs + 4.
      c.regs.gpr[3] = next;
    });
    f.set_u32(kList + 8, kArgs);
  }

  // Passes the id, the owner and the argument list in r3 to r5 and returns what the guest leaves
  // in r3.
  u32 spawn(u32 id) {
    f.cpu().regs.gpr[3] = id;
    f.cpu().regs.gpr[4] = kOwner;
    f.cpu().regs.gpr[5] = kList;
    f.call(kAltSpawn);
    return f.cpu().regs.gpr[3];
  }

  testing::PortFixture f;
};

TEST_F(AlternateEffectsSmoke, IdsOutsideTheTableOnlyPlayTheQueue) {
  // Entry 0 serves id 1145, so 1144 falls just below the table; 1210 probes the upper side.
  for (const u32 id : {1144u, 1210u}) {
    // Each spawn empties the queue, so it is refilled for each id. The three distinct values let
    // the play order be checked.
    for (u32 i = 0; i < 3; ++i) f.set_u32(kAnimQueue + 4 * i, 0x80600000 + i);
    f.set_u32(kAnimCount, 3);
    EXPECT_EQ(spawn(id), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kLoadKind), 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kAnimCount), 0u);
  }
  const auto animated = f.calls_to(kAnimAll);
  ASSERT_EQ(animated.size(), 6u);
  // The queue is played from its end: the third entry goes first and the first entry last.
  EXPECT_EQ(animated[0].arg(3), 0x80600002u);
  EXPECT_EQ(animated[2].arg(3), 0x80600000u);
  EXPECT_EQ(animated[0].lr, 0x80063908u);
  // The stack pointer must be back where it started, or a path through the guest code lost part of
  // its frame.
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(AlternateEffectsSmoke, TheJumpTableChoosesTheCase) {
  // Points entry 0 at a case block. The return address checked below, 0x80061DDC, lies 0x18 bytes
  // into that block, which shows that the planted entry was followed.
  f.set_u32(kJumpTable, 0x80061DC4);
  f.set_u32(kArgs, 0x80570000);
  f.stub(kCreateGenerator, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80580000; });
  EXPECT_EQ(spawn(1145), 0x80580000u);
  const auto made = f.calls_to(kCreateGenerator);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].arg(3), 1010u);
  // This is the word stored at kArgs, so the argument was loaded through the fetched address.
  EXPECT_EQ(made[0].arg(4), 0x80570000u);
  EXPECT_EQ(made[0].lr, 0x80061DDCu);
}

TEST_F(AlternateEffectsSmoke, JoinedEffectsShareTheirCallbackAndLifetime) {
  // Id 1146 is entry 1, hence the offset of 4.
  f.set_u32(kJumpTable + 4, 0x80062688);
  f.set_u32(kOwner + 0x2C, kFighter);
  f.set_u32(kFighter + 0x5E8, kParts);
  f.set_u32(kParts + 0x10, 0x80590000);
  f.set_u32(kParts + 0x2C0, 0x805A0000);
  f.stub(kCreateAttachChild, [](rt::Cpu& c) { c.regs.gpr[3] = 0x805B0000; });
  u32 next = 0x805C0000;
  // Hands out a new object per call, 0x100 apart, so the two attached effects can be told from
  // each other.
  f.stub(kCreateAttach, [&next](rt::Cpu& c) {
    c.regs.gpr[3] = next;
    next += 0x100;
  });
  EXPECT_EQ(spawn(1146), 0x805B0000u);
  const u32 effects[] = {0x805B0000, 0x805C0000, 0x805C0100};
  for (const u32 e : effects) {
    EXPECT_EQ(rt::read32(f.cpu(), e + 0x10), 0x8005E090u);
    EXPECT_EQ(rt::read16(f.cpu(), e + 0x24), 65u);
  }
  EXPECT_EQ(rt::read32(f.cpu(), effects[0] + 0x14), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), effects[1] + 0x14), kFighter);
  // The first word of an effect links to the next: the attached child leads to the first attached
  // effect, and that one to the second.
  EXPECT_EQ(rt::read32(f.cpu(), effects[0]), effects[1]);
  EXPECT_EQ(rt::read32(f.cpu(), effects[1]), effects[2]);
  EXPECT_EQ(f.calls_to(kCreateAttach)[1].arg(5), 0x80590000u);
}

TEST_F(AlternateEffectsSmoke, AnEntryThatIsNoCaseStops) {
  // Id 1147 is entry 2, at offset 8. The address is four bytes past the start of the case block
  // used above: inside the function, yet not the start of a block, so the dispatch has nowhere to
  // go.
  f.set_u32(kJumpTable + 8, 0x80061DC8);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { spawn(1147); }),
            "internal error: entered unreachable code: efAlt_Spawn: no block at 0x80061dc8");
}

}  // namespace
}  // namespace korv::game::alternate_effects_smoke_test
