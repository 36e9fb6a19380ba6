// The random stage choice on the port fixture, against a scripted random
// generator: the reset of the waits, the waiting passes, the draw with its
// rejected icons, the chosen icon's mark and its partner's hold-back, the
// call sites, and the end when no icon is accepted at all.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <set>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_select_random_choice_test {
namespace {

constexpr u32 mnStageSel_802599EC = 0x802599EC, mnSelStageRandom = 0x8025BBD4, mnStageSel_8025BC08 = 0x8025BC08;
constexpr u32 gm_80164330 = 0x80164330, TUL_Randi = 0x80380580;
constexpr u32 kIcons = 0x803F06D0, kIconSize = 28;
constexpr u32 kIconCount = 30;  // 29 stage icons and the random icon

u32 wait_at(u32 i) { return kIcons + kIconSize * i + 4; }

class StageRandomChoice : public ::testing::Test {
 protected:
  StageRandomChoice() {
    f.register_unit("vantor/mn/mnstagesel");
    // Icon i has select index 0x40 + i and stage id 0x90 + i; icon 29 is
    // the random icon with a wait no pass may touch.
    for (u32 i = 0; i < kIconCount; ++i) {
      f.set_u32(wait_at(i), 0);
      f.set_u8(kIcons + kIconSize * i + 10, static_cast<u8>(0x40 + i));
      f.set_u8(kIcons + kIconSize * i + 11, static_cast<u8>(0x90 + i));
    }
    f.set_u32(wait_at(29), 0x00000007);
    // Acceptance answers in the low byte only, with noise above it.
    f.stub(gm_80164330, [this](rt::Cpu& c) {
      const u32 index = c.regs.gpr[3];
      c.regs.gpr[3] = 0xABCDEF00u | (accepted.count(index) ? 1u : 0u);
    });
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      if (draws.empty()) {
        c.regs.gpr[3] = 28;
        ++unscripted_draws;
        return;
      }
      c.regs.gpr[3] = draws.front();
      draws.pop_front();
    });
  }
  rt::Cpu& cpu() { return f.cpu(); }
  i32 wait(u32 i) { return static_cast<i32>(rt::read32(cpu(), wait_at(i))); }
  void set_wait(u32 i, i32 w) { f.set_u32(wait_at(i), static_cast<u32>(w)); }
  void accept_icons(std::initializer_list<u32> icons) {
    for (u32 i : icons) accepted.insert(0x40 + i);
  }
  u32 choose() {
    f.clear_calls();
    f.call(mnStageSel_802599EC);
    return cpu().regs.gpr[3];
  }
  std::vector<u32> acceptance_args() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(gm_80164330)) out.push_back(c.arg(3));
    return out;
  }

  testing::PortFixture f;
  std::set<u32> accepted;  // select indices gm_80164330 accepts
  std::deque<u32> draws;
  u32 unscripted_draws = 0;
};

TEST_F(StageRandomChoice, ChosenIconIsMarkedAndItsPartnerHeldBack) {
  accept_icons({3, 4, 5, 9});
  set_wait(9, 2);
  set_wait(12, 1);  // ineligible icons' waits count down too
  draws = {7, 4};   // icon 7 is not accepted: drawn again
  EXPECT_EQ(choose(), 4u);
  EXPECT_EQ(wait(4), -1);
  EXPECT_EQ(wait(5), 3);
  EXPECT_EQ(wait(9), 1);
  EXPECT_EQ(wait(12), 0);
  EXPECT_EQ(wait(29), 7);
  EXPECT_EQ(wait(3), 0);
  for (const auto& c : f.calls_to(TUL_Randi)) EXPECT_EQ(c.arg(3), 29u);
  EXPECT_EQ(f.calls_to(TUL_Randi).size(), 2u);
  // Reset test stops at icon 3 (first accepted); one waiting pass over all
  // icons whose wait is 0; then the draws of icons 7 and 4.
  std::vector<u32> expected = {0x40, 0x41, 0x42, 0x43};
  for (u32 a = 0; a < 29; ++a)
    if (a != 9) expected.push_back(0x40 + a);
  expected.push_back(0x47);
  expected.push_back(0x44);
  EXPECT_EQ(acceptance_args(), expected);
}

TEST_F(StageRandomChoice, PartnersAndIconsWithout) {
  struct Case {
    u32 chosen;
    i32 partner_wait_before;
    u32 partner;  // 99: none
    i32 partner_wait_after;
  };
  const Case cases[] = {
      {4, 0, 5, 3}, {5, 0, 4, 3}, {4, -1, 5, -1}, {21, 0, 20, 3}, {20, 2, 21, 3}, {22, 0, 99, 0}, {28, 0, 99, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.chosen);
    for (u32 i = 0; i < 29; ++i) set_wait(i, 0);
    accepted.clear();
    accept_icons({k.chosen, 0});
    if (k.partner != 99) set_wait(k.partner, k.partner_wait_before);
    draws = {k.chosen};
    EXPECT_EQ(choose(), k.chosen);
    EXPECT_EQ(wait(k.chosen), -1);
    if (k.partner != 99) {
      EXPECT_EQ(wait(k.partner), k.partner_wait_after);
    } else {
      // No neighbour is touched.
      EXPECT_EQ(wait(k.chosen - 1), 0);
      if (k.chosen < 28) {
        EXPECT_EQ(wait(k.chosen + 1), 0);
      }
    }
  }
}

TEST_F(StageRandomChoice, AllEligibleChosenResetsTheWaits) {
  accept_icons({2, 6});
  for (u32 i = 0; i < 29; ++i) set_wait(i, i == 2 || i == 6 ? -1 : (i == 10 ? 5 : 0));
  draws = {6};
  EXPECT_EQ(choose(), 6u);
  // The reset writes 0 for icons 0..28 before the pass: icon 10's wait of 5
  // is gone, icon 2 may be drawn again, the random icon keeps its own.
  EXPECT_EQ(wait(10), 0);
  EXPECT_EQ(wait(2), 0);
  EXPECT_EQ(wait(6), -1);
  EXPECT_EQ(wait(7), 3);
  EXPECT_EQ(wait(29), 7);
  // The reset test skipped the marked icons and asked all the others.
  const auto args = acceptance_args();
  ASSERT_GE(args.size(), 27u);
  std::vector<u32> first(args.begin(), args.begin() + 27);
  std::vector<u32> expected;
  for (u32 a = 0; a < 29; ++a)
    if (a != 2 && a != 6) expected.push_back(0x40 + a);
  EXPECT_EQ(first, expected);
}

TEST_F(StageRandomChoice, WaitingPassesRunUntilAnAcceptedIconIsDue) {
  accept_icons({8});
  set_wait(8, 3);
  set_wait(15, 6);
  draws = {8};
  EXPECT_EQ(choose(), 8u);
  // Three passes bring icon 8 from 3 to 0, icon 15 from 6 to 3.
  EXPECT_EQ(wait(15), 3);
  EXPECT_EQ(wait(8), -1);
  EXPECT_EQ(wait(9), 3);
  // Reset test: icons 0..8 (stops at 8). Passes 1 and 2: 27 icons at 0
  // (8 and 15 waiting); pass 3: 28 icons; draw: 1.
  EXPECT_EQ(acceptance_args().size(), 9u + 27u + 27u + 28u + 1u);
}

TEST_F(StageRandomChoice, DrawRejectsWaitingAndMarkedIcons) {
  accept_icons({1, 2, 3});
  set_wait(1, -1);
  set_wait(2, 4);
  draws = {1, 2, 1, 3};
  EXPECT_EQ(choose(), 3u);
  // Only icon 3 was asked in the draw: waiting icons are rejected unasked.
  const auto args = acceptance_args();
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(args.back(), 0x43u);
  EXPECT_EQ(f.calls_to(TUL_Randi).size(), 4u);
  EXPECT_EQ(wait(2), 3);
  EXPECT_EQ(wait(1), -1);
  EXPECT_EQ(wait(3), -1);  // icon 2, the partner, was waiting already: set to 3 again
}

TEST_F(StageRandomChoice, AfterEveryDrawFailedIconZeroIsTaken) {
  accept_icons({5});
  set_wait(1, 2);
  // Every draw lands on icon 28, which is not accepted.
  EXPECT_EQ(choose(), 0u);
  EXPECT_EQ(unscripted_draws, 100000u);
  EXPECT_EQ(wait(0), -1);
  EXPECT_EQ(wait(1), 3);
}

TEST_F(StageRandomChoice, NoIconAcceptedEndsWithIconZero) {
  set_wait(3, 2);
  set_wait(7, -1);
  EXPECT_EQ(choose(), 0u);
  EXPECT_EQ(wait(0), -1);
  EXPECT_EQ(wait(1), 3);
  EXPECT_EQ(wait(3), 0);
  EXPECT_EQ(wait(7), 0);
  EXPECT_EQ(wait(29), 7);
}

TEST_F(StageRandomChoice, CallSitesInGuestOrder) {
  // Reset test, waiting pass, draw (random then acceptance).
  plant_calls(f, mnStageSel_802599EC, {gm_80164330, gm_80164330, TUL_Randi, gm_80164330});
  accept_icons({0, 4});
  draws = {4};
  EXPECT_EQ(choose(), 4u);
  const auto calls = f.calls_to(gm_80164330);
  ASSERT_EQ(calls.size(), 1u + 29u + 1u);
  EXPECT_EQ(calls.front().lr, mnStageSel_802599EC + 4);
  EXPECT_EQ(calls[1].lr, mnStageSel_802599EC + 8);
  EXPECT_EQ(calls.back().lr, mnStageSel_802599EC + 16);
  EXPECT_EQ(f.calls_to(TUL_Randi).front().lr, mnStageSel_802599EC + 12);
}

TEST_F(StageRandomChoice, StageIdsOfTheChoiceAndOfAnIcon) {
  accept_icons({17});
  draws = {17};
  f.call(mnSelStageRandom);
  EXPECT_EQ(cpu().regs.gpr[3], 0x90u + 17);
  EXPECT_EQ(wait(17), -1);
  // Any icon index, the random icon included, is read unchecked.
  f.set_u8(kIcons + kIconSize * 29 + 11, 0xF3);
  for (u32 i : {0u, 12u, 29u}) {
    cpu().regs.gpr[3] = i;
    f.call(mnStageSel_8025BC08);
    EXPECT_EQ(cpu().regs.gpr[3], i == 29 ? 0xF3u : 0x90u + i) << i;
  }
}

}  // namespace
}  // namespace korv::game::stage_select_random_choice_test
