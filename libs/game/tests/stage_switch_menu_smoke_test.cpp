// The stage switch menu's state and input on the port fixture: the nearest
// available icon, cursor moves over the two columns, the toggle that keeps
// the last stage on, and the write-back of the available stages only.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_switch_menu_smoke {
namespace {

// The tests set guest memory and registers, call one menu routine by its address, and read back
// r3, the state at kState or the recorded calls. Availability comes from the locked set, which the
// unlock stub consults on each call, so a test can change it between calls. The record reached
// through the display object holds one on/off byte per icon from offset 2; the state holds the
// cursor at + 2 and that icon's flag at + 4.
constexpr u32 kStageOfSwitch = 0x801641CC;
constexpr u32 kSetSwitch = 0x801641E4;
constexpr u32 kUnlocked = 0x80164430;
constexpr u32 kSound = 0x80024030;
constexpr u32 kEvents = 0x80229624;
constexpr u32 kWriteBack = 0x8023593C;
constexpr u32 kNearest = 0x80235C58;
constexpr u32 kMove = 0x80235DC8;
constexpr u32 kInput = 0x80235F80;
constexpr u32 kSwitchTable = 0x803ED4C4;
constexpr u32 kState = 0x804A04F0;
constexpr u32 kDisplay = 0x804D6BF0;
constexpr u32 kBusy = 0x804D6BF4;
constexpr u32 kDisplayGObj = 0x80500000;
constexpr u32 kRecord = 0x80500100;

struct StageSwitchMenu : ::testing::Test {
  testing::PortFixture f;
  std::set<u32> locked;  // icons whose stage is not unlocked
  void SetUp() override {
    f.register_unit("vantor/mn/mnstagesw");
    // Switch index of icon i is 40 + i; the stage id is the switch index.
    for (u32 i = 0; i < 29; ++i) f.set_u8(kSwitchTable + i, u8(40 + i));
    f.stub(kStageOfSwitch);
    // Stage ids are 40 plus the icon: with 5 in locked, stage 45 answers 0 and 46 answers 1.
    f.stub(kUnlocked, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = locked.count(cpu.regs.gpr[3] - 40) ? 0 : 1; });
    f.stub(kSetSwitch);
    f.stub(kSound);
    f.set_u32(kDisplay, kDisplayGObj);
    f.set_u32(kDisplayGObj + 0x2C, kRecord);
    std::vector<u32> sites;
    for (u32 k = 0; k < 4; ++k) sites.insert(sites.end(), {kStageOfSwitch, kUnlocked, kSetSwitch, kNearest, kSound});
    for (const u32 fn : {kWriteBack, kNearest, kMove}) plant_calls(f, fn, sites);
    sites.insert(sites.end(), {kEvents, kSound, kSound, kMove});
    plant_calls(f, kInput, sites);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
};

TEST_F(StageSwitchMenu, NearestAvailableIconOfTheColumn) {
  // Icon 21's neighbour 20 is locked too, so 22 is found. Only the low byte of 0x100 counts,
  // giving icon 0 and then 3, and 29, past the end, falls back to 28.
  locked = {0, 1, 2, 20, 21};
  const struct {
    u32 position;
    u32 icon;
  } cases[] = {{0x100, 3}, {21, 22}, {20, 19}, {29, 28}, {14, 14}};
  for (const auto& c : cases) {
    f.cpu().regs.gpr[3] = c.position;
    f.call(kNearest);
    EXPECT_EQ(r3(), c.icon) << c.position;
  }
  // The search stays in its column: with 15 to 28 locked it gives -1 although 3 is free.
  for (u32 i = 15; i < 29; ++i) locked.insert(i);
  f.cpu().regs.gpr[3] = 16;
  f.call(kNearest);
  EXPECT_EQ(r3(), 0xFFFFFFFFu);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80235C58u, 0x801641CCu),
            (std::vector<u32>{4, 4, 4, 4,  24, 64, 64, 64, 4, 24, 44, 64, 4, 24, 44, 4, 44, 4,
                              4, 4, 4, 24, 4,  4,  4,  4,  4, 4,  4,  4,  4, 4,  4,  4, 4,  4}));
  EXPECT_EQ(testing::return_offsets(f, 0x80235C58u, 0x80164430u),
            (std::vector<u32>{8, 8, 8, 8,  28, 68, 68, 68, 8, 28, 48, 68, 8, 28, 48, 8, 48, 8,
                              8, 8, 8, 28, 8,  8,  8,  8,  8, 8,  8,  8,  8, 8,  8,  8, 8,  8}));
}

TEST_F(StageSwitchMenu, MovesWrapInTheColumnAndSkipLockedIcons) {
  // Up from 0 wraps to 14, passes the locked 14 and 13 and stops at 12. Event 8 from icon 1 aims
  // at 16, which is locked, and lands on 15.
  locked = {14, 13, 16};
  for (u32 i = 0; i < 29; ++i) f.set_u8(kRecord + 2 + i, u8(i & 1));
  const struct {
    u32 from, events, to;
  } cases[] = {{0, 1, 12}, {12, 2, 0}, {15, 1, 28}, {28, 2, 15}, {15, 2, 17}, {1, 8, 15}, {15, 4, 0}, {3, 4, 3}};
  for (const auto& c : cases) {
    f.set_u16(kState + 2, u16(c.from));
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = c.events;
    f.call(kMove);
    EXPECT_EQ(rt::read16(f.cpu(), kState + 2), c.to) << c.from << " " << c.events;
    // Event 4 from icon 3 moves nowhere, so the flag byte is left from the case before.
    if (c.to != c.from) {
      EXPECT_EQ(rt::read8(f.cpu(), kState + 4), c.to & 1);
    }
  }
}

TEST_F(StageSwitchMenu, ToggleKeepsTheLastStageOnAndWriteBackSkipsLockedStages) {
  u32 events = 0x200;
  f.stub(kEvents, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = events; });
  locked = {5};
  f.set_u16(kState + 2, 3);
  // Icon 3 is the sole one on, so the toggle is refused: the flag stays 1 and sound 3 plays.
  f.set_u8(kRecord + 2 + 3, 1);
  f.set_u8(kState + 4, 1);
  f.call(kInput);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 4), 1u);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 3u);
  const auto writes = f.calls_to(kSetSwitch);
  ASSERT_EQ(writes.size(), 28u);
  for (const auto& w : writes) EXPECT_NE(w.arg(3), 45u);

  f.clear_calls();
  f.set_u8(kRecord + 2 + 7, 1);
  f.call(kInput);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 4), 0u);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 2u);

  // While the menu opens only back is handled.
  f.clear_calls();
  f.set_u8(kBusy, 1);
  // The stub holds events by reference and now answers this. Its call is the single one: no
  // toggle, move or sound follows.
  events = 0x20A;
  f.call(kInput);
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x0C), 0x20Au);
}

TEST_F(StageSwitchMenu, IconJointByItsPlaceInTheColumn) {
  constexpr u32 kIconJoint = 0x802364A0;
  constexpr u32 kColumn2 = 0x80500800;
  // Icon 15, the low byte of 0x10F, is the column joint's first child and 16 the next sibling; 17
  // runs past the chain and gives 0.
  f.set_u32(kRecord + 0x20 + 4 * 5, kColumn2);
  f.set_u32(kColumn2 + 0x10, kColumn2 + 0x40);
  f.set_u32(kColumn2 + 0x40 + 8, kColumn2 + 0x80);
  for (const auto& [icon, joint] : {std::pair{0x10Fu, kColumn2 + 0x40}, {16u, kColumn2 + 0x80}, {17u, 0u}, {3u, 0u}}) {
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = icon;
    f.call(kIconJoint);
    EXPECT_EQ(f.cpu().regs.gpr[3], joint) << icon;
  }
}

}  // namespace
}  // namespace korv::game::stage_switch_menu_smoke
