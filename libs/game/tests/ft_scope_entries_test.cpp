// The entries of the scope's rapid-fire, charged-shot and end states: the
// variant kept through the variant test, the state change with its flags,
// the drift clamp of the air entries, and the state's stores in order (the
// loop count from the common data at its fixed address, the level, the
// hooks; no per-frame hook for the end states).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ft_item_shooting_fixture.h"
#include "game/guest_data.h"
#include "state_change_stand_ins.h"

namespace korv::game::shooting_test::scope_entries {
namespace {

struct Entry {
  u32 fn, base;
  bool air;
  u32 flags, frame;
  std::vector<std::string> stores;
};

std::vector<Entry> entries() {
  // loops 0x00000007 from the common data, level 0xFFFFFFFD from r4
  const std::vector<std::string> rapid = {"80612340: 00000007", "806121BC: 800D80F4", "806121DC: 800D8378"};
  const std::vector<std::string> fire = {"80612210: 00000000", "80612340: FFFFFFFD", "806121BC: 800D86B8",
                                         "806121DC: 800D8378"};
  const std::vector<std::string> end = {"806121DC: 800D8378"};
  return {
      {kRapidGround, 159, false, 0x02000000, 24, rapid}, {kRapidAir, 163, true, 0x02000000, 24, rapid},
      {kFireGround, 160, false, 0, 40, fire},            {kFireAir, 164, true, 0, 40, fire},
      {kEndGround, 161, false, 0, 24, end},              {kEndAir, 165, true, 0, 24, end},
  };
}

TEST(ScopeEntries, StateByVariantFlagsClampAndStoresInOrder) {
  for (const Entry& e : entries()) {
    for (const u32 current : {158u, 165u, 166u, 170u}) {
      SCOPED_TRACE(fmt::format("{:#010x} from {}", e.fn, current));
      ShootingFixture t;
      std::vector<u32> sites = {kVariant, kChangeState};
      if (e.air) sites.push_back(kClampDrift);
      t.plant(e.fn, sites, {kVariant});
      t.set_word(0x10, current);
      t.set_word(0x2210, 0xFF000000);
      t.set_word(0x21BC, 0x80123450);
      t.f.set_u32(kCommonData + 0x5BC, 7);
      t.scribble();
      t.f.cpu().regs.gpr[4] = 0xFFFFFFFD;
      t.run(e.fn);
      const auto change = t.state_changes();
      ASSERT_EQ(change.size(), 1u);
      expect_change(change[0], e.base + (current >= 166 ? 8 : 0), e.flags, 0.0, 1.0);
      EXPECT_EQ(change[0].lr, t.site(e.fn, 1));
      EXPECT_EQ(t.f.calls_to(kChangeState)[0].sp, kStackTop - e.frame);
      if (e.air) {
        ASSERT_EQ(t.calls_of(kClampDrift).size(), 1u);
        EXPECT_EQ(t.calls_of(kClampDrift)[0].arg(3), kFighter);
        EXPECT_EQ(t.calls_of(kClampDrift)[0].lr, t.site(e.fn, 2));
      } else {
        EXPECT_TRUE(t.calls_of(kClampDrift).empty());
      }
      EXPECT_EQ(t.fighter_stores(), e.stores);
      EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);
    }
  }
}

// The state change clears the callback words: each entry names its hooks
// after it (the end states keep the interrupt hook only).
TEST(ScopeEntries, HooksOutlastTheStateChange) {
  struct Case {
    u32 fn, per_frame;
    bool air;
  } const cases[] = {
      {kRapidGround, 0x800D80F4, false}, {kRapidAir, 0x800D80F4, true}, {kFireGround, 0x800D86B8, false},
      {kFireAir, 0x800D86B8, true},      {kEndGround, 0, false},        {kEndAir, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#010x}", c.fn));
    ShootingFixture t;
    std::vector<u32> sites = {kVariant, kChangeState};
    if (c.air) sites.push_back(kClampDrift);
    t.plant(c.fn, sites, {kVariant});
    t.stand_in(ft_state_test::kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.set_word(0x10, 158);
    t.set_word(0x21BC, 0x80808080);
    t.set_word(0x21DC, 0x80808080);
    t.run(c.fn);
    EXPECT_NE(t.word(0x10), 158u);
    EXPECT_EQ(t.word(0x21BC), c.per_frame);
    EXPECT_EQ(t.word(0x21DC), 0x800D8378u);
  }
}

TEST(ScopeEntries, RapidFireReadsTheCommonDataAtItsFixedAddress) {
  // r13 moved, with another record behind r13 - 0x514C: the loop count still
  // comes from the word at 0x804D6554.
  for (const u32 fn : {kRapidGround, kRapidAir, 0x800D8024u}) {
    ShootingFixture t;
    t.plant(fn, {kVariant, kChangeState, kClampDrift}, {kVariant});
    constexpr u32 kOther = 0x80630000;
    t.f.cpu().regs.gpr[13] = kSdaBase + 0x80;
    t.f.set_u32(kSdaBase + 0x80 - 0x514C, kOther);
    t.f.set_u32(kOther + 0x5BC, 99);
    t.f.set_u32(kCommonData + 0x5BC, 12);
    t.set_word(0x668, 0x100);
    t.run(fn);
    EXPECT_EQ(t.word(0x2340), 12u) << fn;
  }
}

}  // namespace
}  // namespace korv::game::shooting_test::scope_entries
