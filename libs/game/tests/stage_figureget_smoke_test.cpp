// The figure-get stage on the port fixture: the set-up, the trophy choice,
// a drop, the catch callback's tests, the loss count and the outcome bits.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_figureget_smoke_test {
namespace stage_figureget_smoke_test {
namespace {

// Checks the stage's functions against worked values, with callees replaced by stubs that record
// their calls or give scripted answers. The fixture constructor lays out one object, its ground
// record, the parameters and one catchable item, and tests change single fields from there. The
// ground record carries the state between functions: set-up arms the countdown and trophies, the
// drop process consumes them, and the catch and loss callbacks raise the counts that decide the
// outcome. Because stubs do no real work, their effects are checked through arguments.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kParams = 0x80640000, kItem = 0x80650000,
              kItemRecord = 0x80651000, kCollData = 0x80660000, kLinks = 0x80670000, kFighters = 0x80680000;
constexpr u32 kParamGlobal = 0x804D6AC0, kStageFlags = 0x8049E754, kResults = 0x8049E74C;
constexpr u32 kTemplate = 0x803B8470, kPLinkHead = 0x804D782C, kPickWeight = 0x804DBB40, kFallbackWeight = 0x804DBB44;

// Callees.
constexpr u32 kMemzero = 0x8000C160, kWindStep = 0x800115F4, kJointCb = 0x800580C8, kCollOf = 0x80086984,
              kWon = 0x8017E280, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kStageGObj = 0x801C14D0,
              kParam = 0x801C49F8, kStageTrophy = 0x801C5840, kAnim = 0x801C8138, kCamTop = 0x80224A80,
              kItemValue = 0x802F2014, kItemTrophy = 0x802F2020, kSettle = 0x802F202C, kMakeItem = 0x802F2094,
              kPick = 0x80305058, kDisplayInit = 0x8031C2CC, kDisplayOther = 0x8031C354, kDisplayShow = 0x8031C454,
              kRandi = 0x80380580, kOsReport = 0x803456A8, kSetupProc = 0x8038FD54, kGxLink = 0x8039069C;

// Functions of the unit.
constexpr u32 kInit = 0x80219534, kCreate = 0x802195CC, kDropInit = 0x802196F0, kDropProc = 0x80219898,
              kCatch = 0x80219B10, kLost = 0x80219C34, kSettled = 0x80219C50;

// draws and picks are the scripts for the two random callees, used from the front; once a script
// is empty the answer is 0.
struct FigureGetSmoke : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws, picks;
  std::array<f32, 3> dropped_at{};

  FigureGetSmoke() {
    f.register_unit("vantor/gr/grfigureget");
    for (const u32 s : {kMemzero, kWindStep, kJointCb, kWon, kCamLimits, kBlast, kAnim, kItemValue, kSettle,
                        kDisplayInit, kDisplayShow, kOsReport, kSetupProc, kGxLink})
      f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kPick, [this](rt::Cpu& c) {
      c.regs.gpr[3] = picks.empty() ? 0 : picks.front();
      if (!picks.empty()) picks.erase(picks.begin());
    });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kStageTrophy, [](rt::Cpu& c) { c.regs.gpr[3] = 600; });
    f.stub(kDisplayOther, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Collision data is placed 0x100 past the fighter, which is why the process test looks for its
    // +0x48 word at fighter +0x148.
    f.stub(kCollOf, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x100; });
    f.stub(kCamTop, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
    f.stub(kItemTrophy, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
    // The position is copied during the call, because r4 points into guest memory that the caller
    // may reuse once the call has returned.
    f.stub(kMakeItem, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) dropped_at[i] = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * i));
      c.regs.gpr[3] = kItem;
    });
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The constructor's five calls in order; 0 stands for the one made through the link register.
    const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
    for (u32 k = 0; k < 5; ++k) {
      const u32 pc = kCreate + 4 * k;
      // 0x4E800021 is blrl. The others are bl: opcode bits 0x48000001 plus the distance from pc,
      // cut to its 26-bit field. For k = 0, 0x801C14D0 - 0x802195CC is 0xFFFA7F04, which gives
      // 0x4BFA7F05.
      f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
    }
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 1);
    f.set_u32(kPLinkHead, kLinks);  // no fighters
    f.set_u32(kParamGlobal, kParams);
    // A base interval of 10, an extra drawn below 5, three drops, an extent of -30 to 30 and a
    // height of 50 above the camera's top.
    f.set_u32(kParams + 0x00, 10);
    f.set_u32(kParams + 0x04, 5);
    f.set_u32(kParams + 0x08, 3);
    f.set_f32(kParams + 0x0C, -30.0f);
    f.set_f32(kParams + 0x10, 30.0f);
    f.set_f32(kParams + 0x14, 50.0f);
    f.set_f32(kPickWeight, 0.25f);
    f.set_f32(kFallbackWeight, 0.75f);
    f.set_u32(kItem + 0x2C, kItemRecord);
    // The classifier 6 and the kind 159 are what the catch callback accepts; changing either makes
    // it ignore the item.
    f.set_u16(kItem, 6);
    f.set_u32(kItemRecord + 0x10, 159);
  }
  // Arguments fill the registers from r3 up. Registers beyond the list keep whatever an earlier
  // call left in them.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Collects register n from the recorded calls to one target, in call order, so a single
  // comparison covers both the count and the sequence.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  // The contact is shifted to bit 3 of the byte at +0x34, so 5 is stored as 0x28. The owner, x and
  // contact are rewritten on each touch.
  void touch(u32 owner, u8 contact, f32 x) {
    f.set_u32(kCollData, owner);
    f.set_f32(kCollData + 4, x);
    f.set_u8(kCollData + 0x34, u8(contact << 3));
    call(kCatch, {kGround, 0, kCollData});
  }
};

TEST_F(FigureGetSmoke, SetUpCreatesObjectZeroThenOne) {
  f.set_u8(kStageFlags, 0xF9);
  call(kInit);
  EXPECT_EQ(word(kParamGlobal), kParams);
  // 0xF9 to 0xF5 clears bit 0x08 and sets bit 0x04, leaving the rest alone.
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0xF5);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{0, 1}));
  // The object stub answers null, so both constructor calls end in a report, with 187 as its line
  // argument.
  EXPECT_EQ(args_of(kOsReport, 5), (std::vector<u32>{187, 187}));
  EXPECT_EQ(args_of(kOsReport, 3), (std::vector<u32>{0x803E7D68, 0x803E7D68}));
  EXPECT_EQ(f.calls_to(kCamLimits).size(), 1u);
}

TEST_F(FigureGetSmoke, OnInitPicksThreeTrophiesAndArmsTheCatch) {
  // The first draw, 1, sends the first pick, 500, to the middle slot. The four picks contain 600
  // twice, yet the three slots end up different, with the last pick, 700, in the first slot.
  draws = {1, 2};
  picks = {500, 600, 600, 700};
  // A stale loss count, to show that the set-up resets it.
  f.set_u32(kGround + 0xD0, 9);
  call(kDropInit, {kGObj});
  EXPECT_EQ(word(kGround + 0xD4), 700u);
  EXPECT_EQ(word(kGround + 0xD8), 500u);
  EXPECT_EQ(word(kGround + 0xDC), 600u);
  const auto pick = f.calls_to(kPick);
  ASSERT_EQ(pick.size(), 4u);
  EXPECT_EQ(pick[0].arg(3), 0u);
  EXPECT_EQ(pick[0].farg(1), 0.25);
  EXPECT_EQ(pick[1].arg(3), 2u);
  EXPECT_EQ(pick[1].arg(5), 1u);
  EXPECT_EQ(pick[1].farg(1), 0.75);
  EXPECT_EQ(args_of(kDisplayOther, 3), (std::vector<u32>{600}));
  EXPECT_EQ(args_of(kDisplayShow, 3), (std::vector<u32>{700, 500, 600}));
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{3, 5}));
  // The countdown is the base 10 plus the second draw, 2, which was asked for with bound 5.
  EXPECT_EQ(word(kGround + 0xC4), 12u);
  EXPECT_EQ(word(kGround + 0xD0), 0u);
  // The clearing callee is a stub, so the three arrays are checked by the addresses passed, not by
  // their contents.
  EXPECT_EQ(args_of(kMemzero, 3), (std::vector<u32>{kGround + 0xE0, kGround + 0xEC, kGround + 0xF8}));
  EXPECT_EQ(args_of(kJointCb, 4), (std::vector<u32>{kGround}));
  EXPECT_EQ(args_of(kJointCb, 5), (std::vector<u32>{kCatch}));
}

TEST_F(FigureGetSmoke, ProcessClearsTheFightersAndDropsTheNextTrophy) {
  f.set_u32(kLinks + 0x20, kFighters);
  f.set_u32(kFighters + 0x08, kFighters + 0x1000);
  f.set_u32(kFighters + 0x100 + 0x48, 7);
  f.set_u32(kFighters + 0x1100 + 0x48, 7);
  f.set_f32(kTemplate, 1.0f);
  f.set_f32(kTemplate + 4, 2.0f);
  f.set_f32(kTemplate + 8, 3.0f);
  f.set_u32(kGround + 0xD4, 111);
  // A countdown of 1 reaches 0 in the first pass without a drop; the drop comes in the pass that
  // starts at 0. The fighters are handled in that first pass as well.
  f.set_u32(kGround + 0xC4, 1);
  call(kDropProc, {kGObj});
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  EXPECT_EQ(word(kFighters + 0x148), 0u);
  EXPECT_EQ(word(kFighters + 0x1148), 0u);
  EXPECT_TRUE(f.calls_to(kMakeItem).empty());

  // The draws are distance, side and extra interval. The half width of 30 less 20 gives the bound
  // 10, then 2 for the side and 5 for the extra.
  draws = {4, 0, 1};
  f.clear_calls();
  call(kDropProc, {kGObj});
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{10, 2, 5}));
  // x is 20 + 4 = 24, made negative by the side draw of 0. y is the camera's 100 plus 50,
  // replacing the template's 2, while z keeps the template's 3.
  EXPECT_EQ(dropped_at, (std::array<f32, 3>{-24.0f, 150.0f, 3.0f}));
  const auto drop = f.calls_to(kMakeItem).at(0);
  EXPECT_EQ(drop.arg(3), kGObj);
  EXPECT_EQ(drop.arg(5), 111u);
  EXPECT_EQ(drop.arg(6), 1u);
  EXPECT_EQ(word(kGround + 0xF8), kItem);
  EXPECT_EQ(args_of(kItemValue, 3), (std::vector<u32>{kItem}));
  EXPECT_EQ(word(kGround + 0xC8), 1u);
  // The next interval is the base 10 plus the drawn 1.
  EXPECT_EQ(word(kGround + 0xC4), 11u);
  EXPECT_EQ(f.calls_to(kWindStep).size(), 1u);
}

TEST_F(FigureGetSmoke, CatchCountsEachTrophyOnceNearTheMiddle) {
  // Four touches that must not count, each failing one test: x beyond 4.5, the wrong contact, the
  // wrong kind and no owner. The kind is restored before the last, so that the missing owner alone
  // decides it.
  touch(kItem, 5, 4.6f);
  touch(kItem, 4, 0.0f);
  f.set_u32(kItemRecord + 0x10, 158);
  touch(kItem, 5, 0.0f);
  f.set_u32(kItemRecord + 0x10, 159);
  touch(0, 5, 0.0f);
  EXPECT_EQ(word(kGround + 0xCC), 0u);
  EXPECT_TRUE(f.calls_to(kSettle).empty());
  // The bound itself counts, so -4.5 is a catch. The next touch is also within bounds and is
  // refused because the item is already in the list at +0xEC.
  touch(kItem, 5, -4.5f);
  touch(kItem, 5, 4.5f);  // the same item again
  EXPECT_EQ(word(kGround + 0xCC), 1u);
  EXPECT_EQ(word(kGround + 0xEC), kItem);
  EXPECT_EQ(word(kGround + 0xE0), 0x1234u);
  EXPECT_EQ(args_of(kSettle, 3), (std::vector<u32>{kItem}));
}

TEST_F(FigureGetSmoke, OutcomeBitsOnceEveryTrophyIsSettled) {
  struct Case {
    u32 caught, lost, bits;
  };
  // Three settled trophies are needed: none caught gives 0x200, some caught 0x100, and all three
  // add 0x20 to that. With two caught and none lost the sum is 2, so no bit is set.
  const Case cases[] = {{0, 3, 0x200}, {1, 2, 0x100}, {3, 0, 0x120}, {2, 0, 0}};
  // No drops are wanted, so the process goes straight to the outcome instead of making another
  // item.
  f.set_u32(kParams + 0x08, 0);
  for (const Case& c : cases) {
    f.set_u32(kResults, 0);
    f.set_u32(kGround + 0xCC, c.caught);
    f.set_u32(kGround + 0xD0, 0);
    // Losses are added through the callback itself, which ties its count to the one the outcome
    // reads.
    for (u32 i = 0; i < c.lost; ++i) call(kLost, {kGObj});
    for (u32 i = 0; i < 3; ++i) f.set_u32(kGround + 0xE0 + 4 * i, 0xABCD0010 + i);
    // Recorded calls pile up across the loop; without this, the award list would include those of
    // earlier cases.
    f.clear_calls();
    call(kDropProc, {kGObj});
    EXPECT_EQ(word(kResults), c.bits) << c.caught << " " << c.lost;
    std::vector<u32> won;
    if (c.caught + c.lost >= 3)
      for (u32 i = 0; i < c.caught; ++i) won.push_back(0x0010 + i);
    EXPECT_EQ(args_of(kWon, 3), won) << c.caught << " " << c.lost;
  }
  call(kLost, {0});
  call(kSettled, {0});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

}  // namespace
}  // namespace stage_figureget_smoke_test
}  // namespace korv::game::stage_figureget_smoke_test
