// The copier's copied neutral specials on the port fixture: which answers of
// the air collision step land the air state (any non-zero for the projectile
// and fireball copies, exactly 1 for the bow's draw and hold), and the pill
// colours left to choose from after the last two.
#include <gtest/gtest.h>

#include <vector>

#include "puvel_special_fixture.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_puvel_copied_landing {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kFirstFrame = 0x8006EBA4, kToGround = 0x8007D7FC, kAirStep = 0x80081D0C;
constexpr u32 kJointPosition = 0x8000B1CC, kBone = 0x8007500C, kRandi = 0x80380580, kPill = 0x802C0510;

constexpr const char* kBellun = "vantor/ft/kinds/ftPuvel/ftpuvelspecialbellun";
constexpr const char* kJaskel = "vantor/ft/kinds/ftPuvel/ftpuvelspecialjaskel";
constexpr const char* kHestor = "vantor/ft/kinds/ftPuvel/ftpuvelspecialhestor";

constexpr u32 kBlAirColl = 0x800F94E0, kBlToGround = 0x800F9598, kBlShot = 0x800F9260;
constexpr u32 kJkAirColl = 0x800F9880;
constexpr u32 kHtAirStartColl = 0x800FC9F0, kHtAirLoopColl = 0x800FCAA4;

using Copy = puvel_special_test::PuvelSpecialFixture;

TEST(PuvelCopiedLanding, AirCollisionAnswersThatLand) {
  struct Case {
    const char* unit;
    u32 coll;
    bool any_non_zero;
    u32 kind, state;
  };
  const Case cases[] = {
      {kBellun, kBlAirColl, true, 0, 399},        {kBellun, kBlAirColl, true, 7, 512},
      {kJaskel, kJkAirColl, true, 0, 431},        {kHestor, kHtAirStartColl, false, 6, 401},
      {kHestor, kHtAirStartColl, false, 20, 514}, {kHestor, kHtAirLoopColl, false, 6, 402},
      {kHestor, kHtAirLoopColl, false, 20, 515},  {kHestor, kHtAirLoopColl, false, 0x80000014, 402},
  };
  for (const Case& c : cases) {
    for (const u32 result : {0u, 1u, 2u, 0x100u, 0x80000001u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(::testing::Message() << std::hex << c.coll << " kind " << c.kind << " result " << result);
      Copy t(c.unit);
      const bool bellun = c.coll == kBlAirColl;
      if (bellun) {
        t.plant(c.coll, {kAirStep, kBlToGround}, {kBlToGround});
        t.plant(kBlToGround, {kToGround, kChangeMotionState});
      } else {
        t.plant(c.coll, {kAirStep, kToGround, kChangeMotionState, kFirstFrame});
      }
      // The change clears the callback words: the landing's are named after it.
      t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
      t.f.set_u32(kFighter + 0x2238, c.kind);
      t.set_field(0x894, 9.75f);
      t.answer(kAirStep, result);
      t.run(c.coll);
      const bool lands = c.any_non_zero ? result != 0 : result == 1;
      if (!lands) {
        EXPECT_EQ(t.order(), (std::vector<u32>{kAirStep}));
        continue;
      }
      const std::vector<u32> expected = bellun ? std::vector<u32>{kAirStep, kToGround, kChangeMotionState}
                                        : c.unit == kJaskel
                                            ? std::vector<u32>{kAirStep, kToGround, kChangeMotionState}
                                            : std::vector<u32>{kAirStep, kToGround, kChangeMotionState, kFirstFrame};
      EXPECT_EQ(t.order(), expected);
      EXPECT_EQ(t.f.calls_to(kToGround).at(0).arg(3), kFighter);
      const auto change = t.state_changes().at(0);
      EXPECT_EQ(change.gobj, kGObj);
      EXPECT_EQ(change.state, c.state);
      EXPECT_EQ(change.frame, 9.75);
      EXPECT_EQ(change.flags, c.unit == kHestor ? 0x0C4C5090u : 0x5000u);
      if (bellun) {
        EXPECT_EQ(t.word(0x21BC), kBlShot);
      }
      if (c.unit == kHestor) {
        EXPECT_EQ(t.word(0x21E4), 0x800EE74Cu);
        EXPECT_EQ(t.word(0x21DC), 0x800EE7B8u);
      }
    }
  }
}

TEST(PuvelCopiedLanding, PillColoursLeftAfterTheLastTwo) {
  struct Case {
    u32 last, before;
    u32 count;         // candidates handed to the random pick
    u32 pick, colour;  // the pick's answer and the colour it names
  };
  const Case cases[] = {
      {3, 3, 8, 7, 8},                    // equal: eight left
      {3, 3, 8, 3, 4},                    // the list skips 3
      {2, 5, 7, 4, 6},                    // two apart: seven left, 0 1 3 4 6 7 8
      {0, 8, 7, 0, 1},                    // the two ends
      {9, 0x80000000, 9, 8, 8},           // both outside 0-8: all nine
      {0xFFFFFFFF, 0x80000004, 9, 4, 4},  // compared by the whole word
      {8, 9, 8, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.last << " " << c.before << " pick " << c.pick);
    Copy t(kBellun);
    t.plant(kBlShot, {kBone, kJointPosition, kRandi, kPill});
    t.answer(kRandi, c.pick);
    t.f.set_u32(kFighter + 0x2238, 0x8000000D);
    t.f.set_u32(kFighter + 0x2294, c.last);
    t.f.set_u32(kFighter + 0x2298, c.before);
    t.set_field(0x2C, -1.0f);
    t.f.set_u8(kFighter + 0x2210, 0xFF);
    t.run(kBlShot);
    EXPECT_EQ(t.byte(0x2210), 0x7F);
    EXPECT_EQ(t.order(), (std::vector<u32>{kBone, kJointPosition, kRandi, kPill}));
    EXPECT_EQ(t.f.calls_to(kRandi).at(0).arg(3), c.count);
    const auto pill = t.f.calls_to(kPill).at(0);
    EXPECT_EQ(pill.arg(3), kGObj);
    EXPECT_EQ(pill.arg(4), t.f.calls_to(kJointPosition).at(0).arg(5));
    EXPECT_EQ(pill.arg(5), c.colour);
    EXPECT_EQ(pill.arg(6), 131u);
    EXPECT_EQ(pill.farg(1), -1.0);
    EXPECT_EQ(t.word(0x2294), c.colour);
    EXPECT_EQ(t.word(0x2298), c.last);
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_copied_landing
