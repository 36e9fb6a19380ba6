// The second shell's entries on the port fixture: each logic callback hands
// the GObj to the first shell's callback in an 8-byte frame and returns what
// it left; the spawn starts the shell in state 12 and then on the ground,
// on a slope or in the air.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_zrshell_entries_smoke_test {
namespace item_zrshell_entries_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kModel = 0x80620000;

constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kOnGround = 0x802762B0;
constexpr u32 kAirborne = 0x802762BC;
constexpr u32 kSlopeTest = 0x80277040;
constexpr u32 kCreate = 0x8027B5B0;
constexpr u32 kOrient = 0x8027C56C;
constexpr u32 kSettle = 0x802DDA84;
constexpr u32 kRest = 0x802DE0F0;
constexpr u32 kFall = 0x802DE320;
constexpr u32 kSlope = 0x802DEEF4;
constexpr u32 kAnimAll = 0x80370928;

// One callback of the second shell and the function it must hand on to.
struct Wrapper {
  u32 function, target;
};
constexpr Wrapper kWrappers[] = {
    {0x802E02E8, 0x802DE040}, {0x802E0308, 0x802DE434}, {0x802E0328, 0x802DE4FC}, {0x802E0348, 0x802DE648},
    {0x802E0368, 0x802DEEF4}, {0x802E0388, 0x801CACB8}, {0x802E03A8, 0x802DFC34}, {0x802E03C8, 0x802DFC58},
    {0x802E03E8, 0x802DFC90}, {0x802E0408, 0x802DFCB0}, {0x802E0428, 0x802DFD60}, {0x802E0448, 0x802DFE40},
    {0x802E0468, 0x8026B894},
};

struct SecondShellSmoke : ::testing::Test {
  SecondShellSmoke() {
    f.register_unit("vantor/it/kinds/itzrshell");
    // Every target leaves the same odd value in r3, so a wrapper that set its own result would be
    // noticed.
    for (const Wrapper& w : kWrappers) f.stub(w.target, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A; });
    // kSlope is not in this list because its address is among the wrapper targets stubbed just
    // above.
    for (const u32 s : {kEnterState, kOnGround, kAirborne, kOrient, kRest, kFall, kAnimAll}) f.stub(s);
    // These three read the members at call time, so a test can change an answer after the fixture
    // is built.
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f.stub(kSettle, [this](rt::Cpu& c) { c.regs.gpr[3] = settled; });
    f.stub(kSlopeTest, [this](rt::Cpu& c) { c.regs.gpr[3] = slope; });
    // The spawn reaches the model and the item through these two links: the animation step must
    // get kModel, and the ground or air call kItem.
    f.set_u32(kGObj + 0x28, kModel);
    f.set_u32(kGObj + 0x2C, kItem);
  }
  testing::PortFixture f;
  u32 created = kGObj, settled = 1, slope = 0;
};

TEST_F(SecondShellSmoke, EachCallbackHandsOnToTheFirstShells) {
  for (const Wrapper& w : kWrappers) {
    SCOPED_TRACE(::testing::Message() << std::hex << w.function);
    f.clear_calls();
    f.cpu().regs.gpr[4] = 0x80700000;
    EXPECT_EQ(item_smoke::run(f, w.function, kGObj), 0x5A5Au);
    ASSERT_EQ(item_smoke::call_targets(f), std::vector<u32>{w.target});
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), 0x80700000u);
    // The stack pointer seen by the target lies 8 bytes below the top, which is the wrapper's
    // whole frame.
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
  }
}

TEST_F(SecondShellSmoke, SpawnStartsInState12ThenFindsItsFirstState) {
  struct Case {
    u32 settled, slope, then;
  };
  // A settled shell rests, or goes to the slope entry when the slope test answers 1. One that does
  // not settle falls.
  for (const Case c : {Case{1, 0, kRest}, Case{1, 1, kSlope}, Case{0, 0, kFall}}) {
    SCOPED_TRACE(c.then);
    settled = c.settled;
    slope = c.slope;
    f.clear_calls();
    f.cpu().regs.gpr[4] = 0x80700000;
    // The facing comes in as an integer and is stored as a float, so 1 must appear as 1.0 in the
    // item and in the orient call.
    f.cpu().regs.gpr[5] = 1;
    EXPECT_EQ(item_smoke::run(f, 0x802E0488, 0x77), kGObj);
    const auto create = f.calls_to(kCreate).at(0);
    EXPECT_EQ(create.arg(3), 220u);
    EXPECT_EQ(create.arg(4), 0x80700000u);
    // The initial velocity is a vector at offset 0x18 of the spawn's 64-byte frame. Its three
    // words are read after the return, from the stack memory left behind.
    EXPECT_EQ(create.arg(6), testing::kStackTop - 64 + 0x18);
    EXPECT_EQ(create.arg(7), 1u);
    for (const u32 axis : {0u, 4u, 8u}) EXPECT_EQ(rt::read32(f.cpu(), create.arg(6) + axis), 0u);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kItem + item::facing)), 1.0f);
    EXPECT_EQ(f.calls_to(kOrient).at(0).farg(1), 1.0);
    // The spawn's first argument is kept in the item at 0xE10.
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE10), 0x77u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 12u);
    EXPECT_EQ(f.calls_to(kAnimAll).at(0).arg(3), kModel);
    EXPECT_EQ(f.calls().back().target, c.then);
    EXPECT_EQ(f.calls_to(c.settled ? kOnGround : kAirborne).at(0).arg(3), kItem);
  }
}

TEST_F(SecondShellSmoke, SpawnWithoutAnItemReturnsZero) {
  // With creation answering 0, the spawn must stop after that one call and touch no item.
  created = 0;
  f.clear_calls();
  EXPECT_EQ(item_smoke::run(f, 0x802E0488, 0x77), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kCreate});
}

}  // namespace
}  // namespace item_zrshell_entries_smoke_test
}  // namespace korv::game::item_zrshell_entries_smoke_test
