// The CPU player's target that follows the partner of its player slot: the
// partner search, the floor under an airborne partner with its island-end
// inset, the grounded partner's position and the recovery aim at the near
// end of its island, each hand-off gated by the waypoint timer.
#include <gtest/gtest.h>

#include "cpu_stage_world.h"

namespace korv::game::cpu_partner_follow_test {
namespace {

using namespace cpu_stage_world;  // NOLINT: the world's names are the test's vocabulary

constexpr u32 kPartner = 0x800A7AAC;
constexpr u32 kAbove = 0x804D8858, kDepth = 0x804D8838, kHalfHeight = 0x804D8878, kSmall = 0x804D87D8;
constexpr u32 kInset = 0x804D8840, kThreshold = 0x804D8828;
constexpr u32 kOwnGObj = 0x80931000, kPartnerGObj = 0x80931100, kThirdGObj = 0x80931200;
constexpr u32 kOwnLine = 3, kPartnerLine = 7;

struct PartnerFollow : ::testing::Test {
  StageWorld w;
  PartnerFollow() {
    plant_calls(w.f, kPartner,
                {kCheckFloor, kTremlow, kBramwick, kPelvornD90, kDrennic, kIslandOf, kHazard, kWaypoints,
                 kWaypoints, kWaypoints, kIslandOf, kHazard, kCheckFloor, kTremlow, kBramwick, kPelvornD90,
                 kDrennic, kWaypoints, kWaypoints, kIslandOf, kIslandOf, kIslandOf, kWaypoints, kWaypoints});
    w.f.set_f32(kAbove, 12.5f);
    w.f.set_f32(kDepth, 300.0f);
    w.f.set_f64(kHalfHeight, 7.5);
    w.f.set_f32(kSmall, 0.0f);
    w.f.set_f64(kInset, 4.0);
    w.f.set_f64(kThreshold, 2.0);
    // The fighter list: own, then the partner, then a third fighter.
    w.f.set_u32(kPLinkHead, kHeads);
    w.f.set_u32(kHeads + 0x20, kOwnGObj);
    const u32 gobjs[] = {kOwnGObj, kPartnerGObj, kThirdGObj}, records[] = {kFp, kTg, kThird};
    for (u32 i = 0; i < 3; ++i) {
      w.f.set_u32(gobjs[i] + 0x08, i < 2 ? gobjs[i + 1] : 0);
      w.f.set_u32(gobjs[i] + 0x2C, records[i]);
      w.f.set_u32(records[i], gobjs[i]);
      w.f.set_u8(records[i] + 0xC, 0x82);
    }
    w.fighter(kFp, 0, 0);
    w.fighter(kTg, 70, 40);
    w.fighter(kThird, -70, 40);
    w.f.set_u32(kFp + 0x83C, kOwnLine);
    w.f.set_u32(kTg + 0x83C, kPartnerLine);
    w.f.set_f32(kFp + 0x1FF4, 6.0f);  // own approach radius
    w.f.set_f32(kTg + 0x1FEC, 1.5f);  // partner's spacing
    w.f.set_f32(kFp + 0x1FEC, 100.0f);
    w.f.set_f32(kTg + 0x1FF4, 200.0f);
    w.f.set_f32(kFp + 0x1ADC, -1.0f);
    w.f.set_f32(kFp + 0x1AE0, -2.0f);
    w.f.set_f32(kFp + 0x1AC0, -3.0f);
    w.set_islands({{-40, 0, 0, 40, 0, 0}, {50, 40, 0, 100, 42, 0}});
    w.island_of_line[kOwnLine] = StageWorld::island(0);
    w.island_of_line[kPartnerLine] = StageWorld::island(1);
    w.floors = {{-40, 40, 0, kOwnLine}, {50, 100, 40, kPartnerLine}};
  }
  void airborne(u32 fp, bool in_air) { w.f.set_u32(fp + 0xE0, in_air ? 1 : 0); }
  void follow() { w.call(kPartner, {kFp}); }
  const std::array<f32, 3> kUnchanged{-1, -2, -3};
};

TEST_F(PartnerFollow, ANullFighterOnlyOpensAndClosesItsFrame) {
  w.call(kPartner, {0});
  EXPECT_TRUE(w.f.calls().empty());
  EXPECT_TRUE(w.stores_outside(w.entry_sp - 152, w.entry_sp + 8).empty());
}

TEST_F(PartnerFollow, OnlyTheFirstFighterOfTheSlotIsConsidered) {
  // No other fighter of the slot.
  w.f.set_u8(kTg + 0xC, 0x02);
  w.f.set_u8(kThird + 0xC, 0x02);
  follow();
  EXPECT_TRUE(w.f.calls().empty());
  EXPECT_EQ(w.target(), kUnchanged);
  // The first is asleep: the second is not looked at.
  w.f.set_u8(kTg + 0xC, 0x82);
  w.f.set_u8(kThird + 0xC, 0x82);
  w.f.set_u8(kTg + 0x221F, 0x10);
  follow();
  EXPECT_TRUE(w.f.calls().empty());
  // Other bits of that byte do not stop it (the grounded partner on a
  // higher island sends the fighter to that island's left end).
  w.f.set_u8(kTg + 0x221F, 0xEF);
  follow();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{54, 40, 7.5f}));
  EXPECT_EQ(w.count(kWaypoints), 2u);
}

TEST_F(PartnerFollow, AnAirbornePartnerGivesTheFloorBelowIt) {
  airborne(kTg, true);
  w.fighter(kTg, 70, 90);
  follow();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{70, 40, 7.5f}));
  const auto probe = w.f.calls_to(kCheckFloor);
  ASSERT_EQ(probe.size(), 1u);
  const u32 sp = w.entry_sp - 152;
  EXPECT_EQ(probe[0].farg(1), 70.0);
  EXPECT_EQ(probe[0].farg(2), 102.5);
  EXPECT_EQ(probe[0].farg(3), 70.0);
  EXPECT_EQ(probe[0].farg(4), -210.0);
  EXPECT_EQ(probe[0].arg(3), sp + 108);
  EXPECT_EQ(probe[0].arg(4), sp + 92);
  EXPECT_EQ(probe[0].arg(5), sp + 88);
  EXPECT_EQ(probe[0].arg(6), sp + 96);
  EXPECT_EQ(probe[0].arg(7), 0xFFFFFFFFu);
  EXPECT_EQ(probe[0].arg(10), 0u);
  EXPECT_EQ(w.probe_line_presets, (std::vector<u32>{0xFFFFFFFF}));
  EXPECT_EQ(w.probe_stack_words, (std::vector<u32>{0}));
  EXPECT_EQ(w.f.calls_to(kIslandOf).at(0).arg(3), kPartnerLine);
  EXPECT_EQ(w.f.calls_to(kHazard).at(0).arg(3), StageWorld::island(1));
  const auto waypoint = w.f.calls_to(kWaypoints);
  ASSERT_EQ(waypoint.size(), 1u);
  EXPECT_EQ(waypoint[0].arg(3), kFp);
  EXPECT_EQ(waypoint[0].arg(4), kChain);
  // Copied position words of the partner in the frame.
  EXPECT_EQ(w.single(sp + 52), 70.0f);
  EXPECT_EQ(w.single(sp + 56), 90.0f);
}

TEST_F(PartnerFollow, AFloorPointNearAnIslandEndIsInset) {
  airborne(kTg, true);
  const struct {
    const char* what;
    f32 x;
    std::array<f32, 3> target;
    size_t hand_offs;
  } cases[] = {
      {"within the inset of the right end", 97, {96, 42, 7.5f}, 2},
      {"within the inset of the left end", 53, {54, 40, 7.5f}, 2},
      {"exactly the inset from the right end", 96, {96, 40, 7.5f}, 1},
      {"in the middle", 75, {75, 40, 7.5f}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w.fighter(kTg, c.x, 90);
    follow();
    EXPECT_EQ(w.target(), c.target);
    EXPECT_EQ(w.count(kWaypoints), c.hand_offs);
  }
}

TEST_F(PartnerFollow, TheNegationThresholdIsGameData) {
  // left_x - 57 = -7: negated below a threshold of 0 (7, no inset), kept
  // below a threshold of -10 (-7, under the inset distance: inset).
  airborne(kTg, true);
  w.fighter(kTg, 57, 90);
  follow();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{57, 40, 7.5f}));
  w.f.set_f32(kSmall, -10.0f);
  follow();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{54, 40, 7.5f}));
  EXPECT_EQ(w.f.calls_to(kCheckFloor).at(0).farg(5), -10.0);
}

TEST_F(PartnerFollow, AClaimedLineOrAnAvoidedIslandStopsThePlanning) {
  airborne(kTg, true);
  w.claims[kBramwick] = {kPartnerLine};
  follow();
  EXPECT_EQ(w.target(), kUnchanged);
  EXPECT_EQ(w.count(kIslandOf), 0u);
  EXPECT_EQ(w.count(kPelvornD90), 0u);
  w.claims.clear();
  w.avoided = {StageWorld::island(1)};
  follow();
  EXPECT_EQ(w.target(), kUnchanged);
  EXPECT_EQ(w.count(kWaypoints), 0u);
  // No floor at all.
  w.avoided.clear();
  w.floors.clear();
  follow();
  EXPECT_EQ(w.target(), kUnchanged);
  EXPECT_EQ(w.count(kIslandOf), 0u);
}

TEST_F(PartnerFollow, TheWaypointTimerSilencesEveryHandOffButNotTheProbes) {
  w.f.set_u32(kFp + 0x1AE8, 9);
  airborne(kTg, true);
  w.fighter(kTg, 97, 90);
  follow();
  EXPECT_EQ(w.target(), kUnchanged);
  EXPECT_EQ(w.count(kWaypoints), 0u);
  EXPECT_EQ(w.count(kCheckFloor), 1u);
  EXPECT_EQ(w.count(kHazard), 1u);
  // A waypoint taken by the first hand-off silences the inset one.
  w.f.set_u32(kFp + 0x1AE8, 0);
  w.waypoint_effect = [](rt::Cpu& c) { rt::write32(c, kFp + 0x1AE8, 300); };
  follow();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{97, 40, 7.5f}));
  EXPECT_EQ(w.count(kWaypoints), 1u);
}

TEST_F(PartnerFollow, AGroundedPartnerOnTheSameIslandIsTheTarget) {
  w.f.set_u32(kTg + 0x83C, kOwnLine);
  w.fighter(kTg, 20, 0);
  follow();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{20, 0, 7.5f}));
  EXPECT_EQ(w.count(kWaypoints), 1u);
  const auto probe = w.f.calls_to(kCheckFloor).at(0);
  EXPECT_EQ(probe.farg(2), 7.5);
  EXPECT_EQ(probe.farg(4), -7.5);
  // The partner's island is asked first and checked for hazards.
  EXPECT_EQ(w.targets().at(0), kIslandOf);
  EXPECT_EQ(w.targets().at(1), kHazard);
}

// Each hand-off, island query, probe and hazard test calls from its own
// site, in the order of the steps (the planted code: floor 0, island 5,
// hazard 6, hand-offs 7 to 9, island 10, hazard 11, floor 12, hand-offs 17
// and 18, islands 19 to 21, hand-offs 22 and 23).
TEST_F(PartnerFollow, EachStepCallsFromItsOwnSite) {
  const auto at = [](std::vector<u32> words) {
    for (u32& k : words) k = k * 4 + 4;
    return words;
  };
  const auto sites = [this](u32 callee) { return testing::return_offsets(w.f, kPartner, callee); };
  airborne(kTg, true);
  w.fighter(kTg, 97, 90);
  follow();
  EXPECT_EQ(sites(kWaypoints), at({7, 8}));
  EXPECT_EQ(sites(kCheckFloor), at({0}));
  EXPECT_EQ(sites(kIslandOf), at({5}));
  EXPECT_EQ(sites(kHazard), at({6}));
  w.fighter(kTg, 53, 90);
  follow();
  EXPECT_EQ(sites(kWaypoints), at({7, 9}));
  // Grounded: the probe's hit, then the recovery to the left end.
  airborne(kTg, false);
  w.fighter(kTg, 60, 40);
  follow();
  EXPECT_EQ(sites(kWaypoints), at({17, 22}));
  EXPECT_EQ(sites(kCheckFloor), at({12}));
  EXPECT_EQ(sites(kIslandOf), at({10, 19, 20, 21}));
  EXPECT_EQ(sites(kHazard), at({11}));
  // No floor around the partner: the position from its record.
  w.floors = {{-40, 40, 0, kOwnLine}};
  follow();
  EXPECT_EQ(sites(kWaypoints), at({18, 22}));
  // The recovery to the right end.
  w.set_islands({{-40, 0, 0, 40, 0, 0}, {-100, 40, 0, -50, 42, 0}});
  w.fighter(kTg, -60, 40);
  follow();
  EXPECT_EQ(sites(kWaypoints), at({18, 23}));
}

struct Recovery {
  const char* what;
  f32 own_x, partner_x, partner_y;
  u32 action_state;
  bool own_airborne;
  std::array<f32, 3> target;
};

TEST_F(PartnerFollow, AGroundedPartnerOnAHigherIslandSendsTheFighterToItsNearEnd) {
  w.set_islands({{-40, 0, 0, 40, 0, 0}, {50, 40, 0, 100, 42, 0}, {-100, 44, 0, -50, 46, 0}});
  w.island_of_line[11] = StageWorld::island(2);
  w.floors.push_back({-100, -50, 44, 11});
  const Recovery cases[] = {
      {"target right and above, fighter left of the left end", 0, 60, 40, 14, false, {54, 40, 7.5f}},
      {"fighter in the air", 0, 60, 40, 14, true, {54, 40, 7.5f}},
      {"action state 252", 0, 60, 40, 252, false, {60, 40, 7.5f}},
      {"action state 253", 0, 60, 40, 253, false, {60, 40, 7.5f}},
      {"action state 254", 0, 60, 40, 254, false, {54, 40, 7.5f}},
      {"exactly the threshold higher", 0, 60, 2, 14, false, {60, 2, 7.5f}},
      {"fighter at the left end", 50, 60, 40, 14, false, {60, 40, 7.5f}},
      {"target right by exactly the threshold: the right-end branch", 58, 60, 40, 14, false, {60, 40, 7.5f}},
  };
  for (const Recovery& c : cases) {
    SCOPED_TRACE(c.what);
    w.f.set_f32(kFp + 0xB0, c.own_x);
    w.f.set_u32(kFp + 0x10, c.action_state);
    airborne(kFp, c.own_airborne);
    w.f.set_u32(kTg + 0x83C, kPartnerLine);
    w.fighter(kTg, c.partner_x, c.partner_y);
    w.floors = {{-40, 40, 0, kOwnLine}, {50, 100, c.partner_y, kPartnerLine}};
    follow();
    EXPECT_EQ(w.target(), c.target);
  }
  // To the left: the fighter right of the island's right end.
  w.f.set_f32(kFp + 0xB0, 0);
  w.f.set_u32(kFp + 0x10, 14);
  airborne(kFp, false);
  w.f.set_u32(kTg + 0x83C, 11);
  w.fighter(kTg, -60, 44);
  w.floors = {{-40, 40, 0, kOwnLine}, {-100, -50, 44, 11}};
  follow();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{-54, 46, 7.5f}));
}

}  // namespace
}  // namespace cpu_partner_follow_test
