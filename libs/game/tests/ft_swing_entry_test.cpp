// The battering swing's entry and its kind mapping on the port fixture: every
// item kind and strength to its swing kind, state, rate and entry; the pick-up
// that takes precedence for the two light strengths only; the follow-up
// swing's state by fighter kind; the report and assert sites of a missing
// item, an unknown kind and a follow-up by another kind, each at its own call
// site and in its order.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test {
namespace swing_entry {

constexpr u32 kEntry = 0x800CCF58, kMapping = 0x800CCEC4;
constexpr u32 kPickup = 0x80094790, kAssert = 0x80388220, kGetKind = 0x8026B300, kReport = 0x803456A8;
constexpr u32 kSword = 0x800CD350, kBat = 0x800CD418, kParasol = 0x800CD4E0, kFan = 0x800CD5A8, kSpirewand = 0x800CD82C,
              kLipstick = 0x800CDAB4;
constexpr u32 kKindEntries[] = {kSword, kBat, kParasol, kFan, kSpirewand, kLipstick};
constexpr u32 kStateTable = 0x803C6D70, kRatePointer = 0x804D654C, kRateTable = 0x80640000;
constexpr u32 kFile = 0x803C6E00, kUnknownKind = 0x803C6DE8, kOtherFighter = 0x803C6E44, kNoItem = 0x803C6E64,
              kCondition = 0x804D3CB8;
constexpr u32 kItem = 0x80705000;

// The swing kind of an item kind, -1 for one outside the six.
int swing_kind(u32 item_kind) {
  switch (item_kind) {
    case 12: return 0;
    case 11: return 1;
    case 13: return 2;
    case 24: return 3;
    case 22: return 4;
    case 23: return 5;
    default: return -1;
  }
}

u32 table_state(u32 v, u32 strength) { return 0x1000 + 0x10 * v + strength; }
f32 table_rate(u32 v, u32 strength) { return 0.375f + f32(v) + f32(strength) / 8.0f; }

// Sites of the entry in the order of its steps: the pick-up, the assert on no
// item, the kind, the unknown kind's report and assert, the follow-up's
// report and assert, then the six swing-kind entries.
enum EntrySite : u32 {
  pickup_site,
  no_item_site,
  kind_site,
  kind_report_site,
  kind_assert_site,
  follow_report_site,
  follow_assert_site
};

struct SwingEntry : FighterStateFixture {
  SwingEntry() {
    f.register_unit("vantor/ft/ftswing");
    plant(kEntry, {kPickup, kAssert, kGetKind, kReport, kAssert, kReport, kAssert, kSword, kBat, kParasol, kFan,
                   kSpirewand, kLipstick});
    plant(kMapping, {kReport, kAssert});
    for (u32 v = 0; v < 6; ++v) {
      for (u32 s = 0; s < 5; ++s) {
        f.set_u32(kStateTable + 20 * v + 4 * s, s == 3 ? 0xDEAD0000 + v : table_state(v, s));
        f.set_f32(kRateTable + 20 * v + 4 * s, table_rate(v, s));
      }
    }
    f.set_u32(kRatePointer, kRateTable);
    f.set_u32(kFighter + 0x1974, kItem);
    f.set_u32(kFighter + 0x4, 2);
  }
  void swing(u32 item_kind, u32 strength) {
    answer(kGetKind, item_kind);
    f.cpu().regs.gpr[4] = strength;
    f.cpu().regs.cr = 0xFFFFFFFF;  // a report that keeps CR bit 6 shows
    run(kEntry);
  }
};

struct Fresh : SwingEntry {
  void TestBody() override {}
};

TEST_F(SwingEntry, EveryKindAndStrength) {
  for (u32 item_kind = 0; item_kind <= 30; ++item_kind) {
    for (u32 strength = 0; strength <= 4; ++strength) {
      for (const u32 fighter_kind : {2u, 7u}) {
        if (strength != 3 && fighter_kind != 2) continue;
        SCOPED_TRACE(fmt::format("item kind {} strength {} fighter kind {}", item_kind, strength, fighter_kind));
        Fresh t;
        t.f.set_u32(kFighter + 0x4, fighter_kind);
        t.swing(item_kind, strength);
        const int mapped = swing_kind(item_kind);
        const u32 v = mapped < 0 ? 0 : u32(mapped);
        const bool other_fighter = strength == 3 && fighter_kind != 2;
        std::vector<u32> expected;
        if (strength <= 1) expected.push_back(kPickup);
        expected.push_back(kGetKind);
        if (mapped < 0) expected.insert(expected.end(), {kReport, kAssert});
        if (other_fighter) expected.insert(expected.end(), {kReport, kAssert});
        expected.push_back(kKindEntries[v]);
        ASSERT_EQ(t.order(), expected);

        const testing::StubCall kind = t.f.calls_to(kGetKind)[0];
        EXPECT_EQ(kind.arg(3), kItem);
        EXPECT_EQ(kind.lr, site(kEntry, kind_site));
        const std::vector<testing::StubCall> reports = t.f.calls_to(kReport);
        const std::vector<testing::StubCall> asserts = t.f.calls_to(kAssert);
        std::size_t n = 0;
        if (mapped < 0) {
          EXPECT_EQ(reports[n].arg(3), kUnknownKind);
          EXPECT_EQ(reports[n].lr, site(kEntry, kind_report_site));
          EXPECT_FALSE(reports[n].float_args());
          EXPECT_EQ(asserts[n].arg(3), kFile);
          EXPECT_EQ(asserts[n].arg(4), 82u);
          EXPECT_EQ(asserts[n].arg(5), kCondition);
          EXPECT_EQ(asserts[n].lr, site(kEntry, kind_assert_site));
          ++n;
        }
        if (other_fighter) {
          EXPECT_EQ(reports[n].arg(3), kOtherFighter);
          EXPECT_EQ(reports[n].lr, site(kEntry, follow_report_site));
          EXPECT_FALSE(reports[n].float_args());
          EXPECT_EQ(asserts[n].arg(3), kFile);
          EXPECT_EQ(asserts[n].arg(4), 97u);
          EXPECT_EQ(asserts[n].arg(5), kCondition);
          EXPECT_EQ(asserts[n].lr, site(kEntry, follow_assert_site));
        }

        const testing::StubCall& entry = t.f.calls().back();
        const u32 state = strength != 3 ? table_state(v, strength) : other_fighter ? 0 : 341 + v;
        EXPECT_EQ(entry.arg(3), kGObj);
        EXPECT_EQ(entry.arg(4), state);
        EXPECT_EQ(entry.arg(5), strength);
        EXPECT_EQ(entry.farg(1), f64(table_rate(v, strength)));
        EXPECT_EQ(entry.lr, site(kEntry, 7 + v));
        EXPECT_EQ(entry.sp, t.f.cpu().regs.gpr[1] - 48) << "frame";
        EXPECT_TRUE(t.log.size() == 1) << "only the frame's back chain is stored";
      }
    }
  }
}

TEST_F(SwingEntry, PickupTakesPrecedenceForTheLightStrengths) {
  struct Case {
    u32 strength;
    u32 picked;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {0, 1, {kPickup}},
      {1, 0xFFFFFFFF, {kPickup}},
      {0, 0, {kPickup, kGetKind, kBat}},
      {1, 0, {kPickup, kGetKind, kBat}},
      {2, 1, {kGetKind, kBat}},
      {4, 1, {kGetKind, kBat}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("strength {} picked {}", k.strength, k.picked));
    Fresh t;
    t.answer(kPickup, k.picked);
    t.swing(11, k.strength);
    EXPECT_EQ(t.order(), k.calls);
    const testing::StubCall& first = t.f.calls()[0];
    if (first.target == kPickup) {
      EXPECT_EQ(first.arg(3), kGObj);
      EXPECT_EQ(first.lr, site(kEntry, pickup_site));
    }
  }
}

// No held item: the assert at line 124, then the kind of the slot read again
// (which the assert's stand-in fills, as a returning assert leaves it).
TEST_F(SwingEntry, NoHeldItemAsserts) {
  f.set_u32(kFighter + 0x1974, 0);
  stand_in(kAssert, [this](rt::Cpu&) { f.set_u32(kFighter + 0x1974, kItem + 0x40); });
  swing(12, 2);
  EXPECT_EQ(order(), (std::vector<u32>{kAssert, kGetKind, kSword}));
  const testing::StubCall& a = f.calls()[0];
  EXPECT_EQ(a.arg(3), kFile);
  EXPECT_EQ(a.arg(4), 124u);
  EXPECT_EQ(a.arg(5), kNoItem);
  EXPECT_EQ(a.lr, site(kEntry, no_item_site));
  EXPECT_EQ(f.calls()[1].arg(3), kItem + 0x40);
}

TEST_F(SwingEntry, MappingOfItemKinds) {
  for (const u32 item_kind :
       {0u, 10u, 11u, 12u, 13u, 14u, 20u, 21u, 22u, 23u, 24u, 25u, 26u, 0x8000000Bu, 0xFFFFFFFFu, 0xFFFFFFF5u}) {
    SCOPED_TRACE(fmt::format("item kind {:#x}", item_kind));
    Fresh t;
    t.f.cpu().regs.cr = 0xFFFFFFFF;
    t.run(kMapping, item_kind);
    const int mapped = swing_kind(item_kind);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], mapped < 0 ? 0u : u32(mapped));
    if (mapped >= 0) {
      EXPECT_TRUE(t.f.calls().empty());
      continue;
    }
    ASSERT_EQ(t.order(), (std::vector<u32>{kReport, kAssert}));
    const testing::StubCall& report = t.f.calls()[0];
    const testing::StubCall& a = t.f.calls()[1];
    EXPECT_EQ(report.arg(3), kUnknownKind);
    EXPECT_FALSE(report.float_args());
    EXPECT_EQ(report.lr, site(kMapping, 0));
    EXPECT_EQ(report.sp, t.f.cpu().regs.gpr[1] - 8) << "frame";
    EXPECT_EQ(a.arg(3), kFile);
    EXPECT_EQ(a.arg(4), 82u);
    EXPECT_EQ(a.arg(5), kCondition);
    EXPECT_EQ(a.lr, site(kMapping, 1));
  }
}

}  // namespace swing_entry
}  // namespace korv::game::ft_state_test
