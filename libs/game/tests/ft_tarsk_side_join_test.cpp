// Tarsk's side-special entries with the partner's join test and its entry
// states ported (no stand-in between them): who joins and who refuses (the
// high nibble of the partner's busy byte, the strict distance test against
// the truncated limit), the coupling word set both ways, and the partner
// moved to the leader with a quarter turn toward its facing.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "climbing_pair_fixture.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_tarsk_side_join_test {
namespace {

using climbing_pair_test::kAttrs;
using climbing_pair_test::kGetEntity;
using climbing_pair_test::kPartnerFighter;
using climbing_pair_test::kPartnerGObj;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kEnter = 0x8011F99C, kAirEnter = 0x8011FB08, kJoin = 0x80123954;
constexpr u32 kFirstFrame = 0x8006EBA4, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kCopyColl = 0x800849EC;
constexpr u32 kSetRotY = 0x80075AF0, kEnterGround = 0x80123B3C, kEnterAir = 0x80123BF0;

struct TarskSideJoin : climbing_pair_test::PairFixture {
  TarskSideJoin() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspecials") {
    f.register_unit("vantor/ft/kinds/ftWevra/ftwevraspecials");
    for (const u32 fn : {kToAir, kToGround, kCopyColl, kSetRotY}) stand_in(fn);
    // Limit: 2.0 × (3.0 × 3.0) = 18.0; squared distance 3² + 2² = 13.
    f.set_f32(kFighter + 0x38, 2.0f);
    f.set_f32(kAttrs + 0xD0, 3.0f);
    set_field(0xB0, 10.0f);
    set_field(0xB4, 20.0f);
    set_field(0xB8, 30.0f);
    set_field(0x80, -1.25f);
    set_field(0x84, 0.5f);
    set_field(0x88, 0.75f);
    set_field(0xEC, 7.5f);
    set_field(0x2C, -1.0f);
    f.set_f32(kPartnerFighter + 0xB0, 13.0f);
    f.set_f32(kPartnerFighter + 0xB4, 18.0f);
    f.set_u32(kPartnerFighter + 0x1A5C, 0x12345678);
  }
  void plant_entry(u32 fn) {
    plant(fn, {kGetEntity, kJoin, kChangeMotionState, kChangeMotionState, kGetEntity, kFirstFrame}, {kJoin});
    plant_sites(kJoin, {kGetEntity, kToAir, kEnterAir, kCopyColl, kToGround, kEnterGround, kSetRotY, kGetEntity});
    plant_sites(kEnterGround, {kChangeMotionState, kFirstFrame});
    plant_sites(kEnterAir, {kChangeMotionState, kFirstFrame});
  }
  u32 leader_state() {
    for (const auto& c : state_changes())
      if (c.state >= 343 && c.state <= 346) return c.state;
    return 0;
  }
  u32 partner_state() {
    for (const auto& c : state_changes())
      if (c.state == 359 || c.state == 360) return c.state;
    return 0;
  }
};

TEST_F(TarskSideJoin, WhoJoins) {
  struct Case {
    const char* what;
    u8 busy;
    f32 px, py, reach;
    bool joins;
  } const cases[] = {
      {"free and near", 0x00, 13.0f, 18.0f, 3.0f, true},
      {"nibble 14", 0xE0, 13.0f, 18.0f, 3.0f, true},
      {"nibble 15", 0xFF, 13.0f, 18.0f, 3.0f, true},
      {"low nibble only", 0x0F, 13.0f, 18.0f, 3.0f, true},
      {"nibble 1", 0x10, 13.0f, 18.0f, 3.0f, false},
      {"nibble 13", 0xD0, 13.0f, 18.0f, 3.0f, false},
      // 4² + 1² = 17 against 2.0 × 2.9² = 16.82.
      {"beyond the limit", 0x00, 14.0f, 19.0f, 2.9f, false},
      // 4² + 0² = 16, inside 16.82 but not inside its truncation 16.
      {"at the truncated limit", 0x00, 14.0f, 20.0f, 2.9f, false},
      {"just inside", 0x00, 13.0f, 21.0f, 2.9f, true},
      {"not a number", 0x00, std::bit_cast<f32>(0x7FC00000u), 18.0f, 3.0f, false},
  };
  for (const u32 fn : {kEnter, kAirEnter}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      TarskSideJoin t;
      t.plant_entry(fn);
      t.f.set_u8(kPartnerFighter + 0x2071, c.busy);
      t.f.set_f32(kPartnerFighter + 0xB0, c.px);
      t.f.set_f32(kPartnerFighter + 0xB4, c.py);
      t.f.set_f32(kAttrs + 0xD0, c.reach);
      t.run(fn);
      const u32 base = fn == kEnter ? 343 : 345;
      EXPECT_EQ(t.leader_state(), c.joins ? base + 1 : base);
      EXPECT_EQ(t.word(0x1A5C), c.joins ? kPartnerGObj : 0u);
      EXPECT_EQ(t.partner_word(0x1A5C), c.joins ? kGObj : 0u);
      EXPECT_EQ(t.partner_state() != 0, c.joins);
      // The partner is looked up first for the question, then again for the
      // coupling; the solo state from the first state-change site, the
      // paired one from the second.
      const auto own = [&t, fn](u32 callee) {  // the calls made by the entry itself
        std::vector<u32> out;
        for (const u32 o : testing::return_offsets(t.f, fn, callee))
          if (o <= 24) out.push_back(o);
        return out;
      };
      const std::vector<u32> looks = c.joins ? std::vector<u32>{4, 20} : std::vector<u32>{4};
      EXPECT_EQ(own(kGetEntity), looks);
      EXPECT_EQ(own(kChangeMotionState), (std::vector<u32>{c.joins ? 16u : 12u}));
    }
  }
}

TEST_F(TarskSideJoin, TheJoiningPartnerTakesTheLeadersPlace) {
  struct Case {
    u32 fn, leader_air, partner_air, state;
    bool to_air, to_ground;
  } const cases[] = {
      {kEnter, 0, 1, 359, false, true},
      {kEnter, 0, 0, 359, false, false},
      {kAirEnter, 1, 0, 360, true, false},
      {kAirEnter, 1, 1, 360, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    TarskSideJoin t;
    t.plant_entry(c.fn);
    t.f.set_u32(kFighter + 0xE0, c.leader_air);
    t.f.set_u32(kPartnerFighter + 0xE0, c.partner_air);
    t.f.set_u32(kPartnerFighter + 0x2340, 0x80000000);
    t.run(c.fn);
    EXPECT_EQ(t.partner_state(), c.state);
    EXPECT_EQ(t.f.calls_to(kToAir).size(), c.to_air ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kToGround).size(), c.to_ground ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kCopyColl).size(), c.to_ground ? 1u : 0u);
    if (c.to_ground) {
      EXPECT_EQ(t.f.calls_to(kCopyColl).at(0).arg(3), kFighter);
      EXPECT_EQ(t.f.calls_to(kCopyColl).at(0).arg(4), kPartnerFighter);
    }
    EXPECT_EQ(t.partner_word(0x2340), 0u);
    EXPECT_EQ(t.partner_field(0xB0), 10.0f);
    EXPECT_EQ(t.partner_field(0xB4), 20.0f);
    EXPECT_EQ(t.partner_field(0xB8), 30.0f);
    EXPECT_EQ(t.partner_field(0x80), -1.25f);
    EXPECT_EQ(t.partner_field(0x88), 0.75f);
    EXPECT_EQ(t.partner_field(0xEC), 7.5f);
    EXPECT_EQ(t.partner_field(0x2C), -1.0f);
    // The partner's entry state clears its vertical speed; the copy of the
    // leader's velocity comes after it, and before the leader sets its own.
    EXPECT_EQ(t.partner_field(0x84), 0.5f);
    const auto turn = t.f.calls_to(kSetRotY).at(0);
    EXPECT_EQ(turn.arg(3), kPartnerFighter);
    EXPECT_EQ(turn.arg(4), 0u);
    EXPECT_EQ(turn.farg(1), f64(-1.5707963705062866));
    EXPECT_EQ(t.word(0x1A5C), kPartnerGObj);
    EXPECT_EQ(t.partner_word(0x1A5C), kGObj);
  }
}

// The state change clears the four hook words: alone or paired, the leader
// installs the pair hooks after its own change.
TEST_F(TarskSideJoin, PairHooksOutlastTheStateChange) {
  for (const u32 fn : {kEnter, kAirEnter}) {
    for (const u8 busy : {u8(0x00), u8(0x10)}) {
      SCOPED_TRACE(fn + busy);
      TarskSideJoin t;
      t.plant_entry(fn);
      t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
      t.f.set_u8(kPartnerFighter + 0x2071, busy);
      for (const u32 off : {0x21DCu, 0x21E4u, 0x21D4u, 0x21D8u}) t.f.set_u32(kFighter + off, 0x80808080);
      t.run(fn);
      EXPECT_EQ(t.word(0x10), (fn == kEnter ? 343u : 345u) + (busy ? 0 : 1));
      EXPECT_EQ(t.word(0x21DC), 0x8011F060u);
      EXPECT_EQ(t.word(0x21E4), 0x8011F060u);
      EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
      EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
    }
  }
}

TEST_F(TarskSideJoin, NoPartnerInTheSlot) {
  plant_entry(kEnter);
  partner_present(false);
  run(kEnter);
  EXPECT_EQ(leader_state(), 343u);
  EXPECT_EQ(word(0x1A5C), 0u);
  EXPECT_EQ(partner_word(0x1A5C), 0x12345678u);
}

}  // namespace
}  // namespace korv::game::ft_tarsk_side_join_test
