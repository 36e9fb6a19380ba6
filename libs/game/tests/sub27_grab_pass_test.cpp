// The grab detection pass on the port fixture: the reset, the skips of a
// candidate, the grab capsules' situation bits, the body capsules with the
// grab flag, the wall between the two, and the nearest catch by horizontal
// distance (first of equals).
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

// Calls the grab pass for one grabbing fighter with two candidates and checks which catches are
// recorded and which one is kept. Scene links the three objects into the fighter list and lets the
// sets touching and walls decide contact and obstruction. The pass resets its result, walks the
// list, hands each catch to ftColl_80076808 and keeps the nearest in the grabber's record. Tests
// change records or answers first, then call run and read the call log, the stores or guest
// memory.
constexpr u32 ftColl_80078A2C = 0x80078A2C;
constexpr u32 ftLib_IsSamePlayer = 0x80086FD4;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 gm_8016B0D4 = 0x8016B0D4;
constexpr u32 lbColl_8000ACFC = 0x8000ACFC;
constexpr u32 ftCommon_8007F804 = 0x8007F804;
constexpr u32 lbColl_80007ECC = 0x80007ECC;
constexpr u32 ft_80084CE4 = 0x80084CE4;
constexpr u32 ftColl_80076808 = 0x80076808;

constexpr u32 kHeads = 0x80530000;
constexpr u32 kGG = 0x80600000, kG = 0x80500000;  // the grabbing fighter
constexpr u32 kV1G = 0x80610000, kV1 = 0x80508000;
constexpr u32 kV2G = 0x80620000, kV2 = 0x80510000;
constexpr u32 kTransform = 0x80700000;

u32 cap(u32 i) { return kG + 0x914 + i * 0x138; }
u32 body(u32 v, u32 j) { return v + 0x11A0 + j * 0x4C; }

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    engine_smoke::plant_bl_calls(f, ftColl_80078A2C,
                              {ftLib_IsSamePlayer, gm_8016B168, gm_8016B0D4, lbColl_8000ACFC, ftCommon_8007F804,
                               lbColl_80007ECC, ft_80084CE4, ftColl_80076808});
    // The grabber heads the list it searches, so the stub must recognise it, or the pass would
    // treat it as a candidate.
    f.stub(ftLib_IsSamePlayer, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == c.regs.gpr[4]; });
    f.stub(gm_8016B168, [this](rt::Cpu& c) { c.regs.gpr[3] = teams; });
    f.stub(gm_8016B0D4, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(lbColl_8000ACFC, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(ftCommon_8007F804, [](rt::Cpu& c) { c.regs.gpr[3] = kTransform; });
    // touching is looked up by body capsule, walls by the candidate's record, both from r4.
    f.stub(lbColl_80007ECC, [this](rt::Cpu& c) { c.regs.gpr[3] = touching.count(c.regs.gpr[4]) ? 1 : 0; });
    f.stub(ft_80084CE4, [this](rt::Cpu& c) { c.regs.gpr[3] = walls.count(c.regs.gpr[4]) ? 1 : 0; });
    f.stub(ftColl_80076808);
    f.set_u32(0x804D782C, kHeads);
    f.set_u32(kHeads + 0x20, kGG);
    f.set_u32(kGG + 0x8, kV1G);
    f.set_u32(kV1G + 0x8, kV2G);
    f.set_u32(kV2G + 0x8, 0);
    for (auto [g, r] : {std::pair{kGG, kG}, std::pair{kV1G, kV1}, std::pair{kV2G, kV2}}) {
      f.set_u32(g + 0x2C, r);
      f.set_u32(r + 0x0, g);
      f.set_f32(r + 0xB8, 0.5f);
    }
    f.set_f32(kG + 0x38, 1.25f);
    f.set_f32(kV1 + 0x38, 0.75f);
    f.set_f32(kG + 0xB0, 0.0f);
    // The horizontal distances are 3.0 for V1 and 2.0 for V2, so the nearer one comes second in
    // the list and must replace the first.
    f.set_f32(kV1 + 0xB0, -3.0f);
    f.set_f32(kV2 + 0xB0, 2.0f);
    f.set_u8(kG + 0x221B, 0x00);
    // A marker, so that a run without a catch can show that this word is not reset like +0x1A58
    // and +0x216C.
    f.set_u32(kG + 0x1A5C, 0x0BAD);
    // Capsule 1 is the grab box; 0 is another kind, 2 is off.
    f.set_u32(cap(0), 1);
    f.set_u32(cap(0) + 0x30, 0);
    f.set_u8(cap(0) + 0x40, 0x30);
    f.set_u32(cap(1), 1);
    f.set_u32(cap(1) + 0x30, 8);
    f.set_u8(cap(1) + 0x40, 0x10);
    for (u32 v : {kV1, kV2}) {
      f.set_u8(v + 0x119E, 2);
      f.set_u32(body(v, 0) + 0x48, 0);
      f.set_u32(body(v, 1) + 0x48, 1);
    }
    touching = {body(kV1, 1), body(kV2, 1)};
  }
  void run() {
    f.cpu().regs.gpr[3] = kGG;
    stores = data_stores(f.call(ftColl_80078A2C));
  }
  u32 rd(u32 a) { return rt::read32(f.cpu(), a); }
  testing::PortFixture f;
  u32 teams = 0;
  std::set<u32> touching, walls;
  std::vector<std::string> stores;
};

class Sub27GrabPass : public ::testing::Test, public Scene {};

TEST_F(Sub27GrabPass, EveryCatchIsRecordedAndTheNearestIsChosen) {
  run();
  const auto rec = f.calls_to(ftColl_80076808);
  ASSERT_EQ(rec.size(), 2u);
  for (u32 n = 0; n < 2; ++n) {
    EXPECT_EQ(rec[n].arg(3), kG);
    EXPECT_EQ(rec[n].arg(4), cap(1));
    EXPECT_EQ(rec[n].arg(5), 0u);
    EXPECT_EQ(rec[n].arg(6), n == 0 ? kV1 : kV2);
    EXPECT_EQ(rec[n].arg(7), 0u);
  }
  const auto test = f.calls_to(lbColl_80007ECC);
  ASSERT_EQ(test.size(), 2u);  // body capsule 0 has no grab flag
  EXPECT_EQ(test[0].arg(3), cap(1));
  EXPECT_EQ(test[0].arg(4), body(kV1, 1));
  EXPECT_EQ(test[0].arg(5), kTransform);
  EXPECT_EQ(test[0].farg(1), 1.25);
  EXPECT_EQ(test[0].farg(2), 0.75);
  EXPECT_EQ(test[0].farg(3), 0.5);
  EXPECT_EQ(f.calls_to(ft_80084CE4)[0].arg(3), kG);
  EXPECT_EQ(f.calls_to(ft_80084CE4)[0].arg(4), kV1);
  EXPECT_EQ(rd(kG + 0x1A58), kV2G);
  EXPECT_EQ(rd(kG + 0x1A5C), kV2G);
  EXPECT_EQ(rd(kG + 0x216C), bits(2.0f));
  EXPECT_EQ(rt::read8(f.cpu(), kG + 0x221B), 0x04);
  ASSERT_GE(stores.size(), 2u);
  // The reset comes before the search. 0x7F7FFFFF is the largest finite float, so any ordinary
  // distance is smaller and the first catch is kept.
  EXPECT_EQ(stores[0], store(kG + 0x1A58, 0));
  EXPECT_EQ(stores[1], store(kG + 0x216C, 0x7F7FFFFF));
  // The last four stores belong to V2, which replaced V1: the kept object twice, the flag bit,
  // then the new shortest distance.
  const std::vector<std::string> second(stores.end() - 4, stores.end());
  EXPECT_EQ(second, (std::vector<std::string>{store(kG + 0x1A5C, kV2G), store(kG + 0x1A58, kV2G),
                                              sub26_tests::store8(kG + 0x221B, 0x04), store(kG + 0x216C, bits(2.0f))}));
}

TEST_F(Sub27GrabPass, EqualDistancesKeepTheFirstAndAWallPreventsTheCatch) {
  // Now both are 3.0 away. A later candidate has to be strictly nearer, so V1, first in the list,
  // stays.
  f.set_f32(kV2 + 0xB0, 3.0f);
  run();
  EXPECT_EQ(rd(kG + 0x1A58), kV1G);
  Scene s;
  // Without the wall V2 at 2.0 would win. The wall is asked about before the catch is recorded, so
  // V2 leaves no record call and 3.0 remains the shortest distance.
  s.walls = {kV2};
  s.run();
  EXPECT_EQ(s.f.calls_to(ftColl_80076808).size(), 1u);
  EXPECT_EQ(s.rd(kG + 0x1A58), kV1G);
  EXPECT_EQ(s.rd(kG + 0x216C), bits(3.0f));
}

TEST_F(Sub27GrabPass, NobodyCaughtLeavesTheResetValues) {
  struct Case {
    const char* what;
    u32 addr, value;
    int width;
  };
  const Case cases[] = {
      {"bit 0x40 of +0x2219", 0x2219, 0x40, 1}, {"bit 0x80 of +0x222A", 0x222A, 0x80, 1},
      {"scripted hurt", 0x1988, 1, 4},         {"timed hurt", 0x198C, 2, 4},
      {"item-granted hurt", 0x221D, 0x02, 1},  {"bit 0x20 of +0x2224", 0x2224, 0x20, 1},
      {"mask overlap", 0x1A6A, 0x0100, 2},     {"no body capsules", 0x119E, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    // The grabber's mask matters in the overlap case, which puts 0x0100 at +0x1A6A: 0x0180 &
    // 0x0100 is nonzero, so the candidate is skipped.
    s.f.set_u16(kG + 0x1A68, 0x0180);
    for (u32 v : {kV1, kV2}) {
      if (c.width == 1) s.f.set_u8(v + c.addr, u8(c.value));
      if (c.width == 2) s.f.set_u16(v + c.addr, u16(c.value));
      if (c.width == 4) s.f.set_u32(v + c.addr, c.value);
    }
    s.run();
    EXPECT_TRUE(s.f.calls_to(lbColl_80007ECC).empty());
    EXPECT_EQ(s.rd(kG + 0x1A58), 0u);
    EXPECT_EQ(s.rd(kG + 0x216C), 0x7F7FFFFFu);
    EXPECT_EQ(s.rd(kG + 0x1A5C), 0x0BADu);
    EXPECT_EQ(rt::read8(s.f.cpu(), kG + 0x221B), 0x00);
  }
}

TEST_F(Sub27GrabPass, TheGrabBoxNeedsTheBitOfTheCandidatesSituation) {
  struct Case {
    u8 bits40;
    u32 airborne;
    bool tests;
  };
  // Bit 0x10 goes with a +0xE0 of 0 and bit 0x20 with exactly 1; 2 with bit 0x20 finds no match,
  // so the word is not taken as a plain yes or no.
  const Case cases[] = {{0x10, 0, true}, {0x10, 1, false}, {0x20, 1, true}, {0x20, 0, false}, {0x30, 1, true},
                        {0x00, 0, false}, {0x20, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {}", c.bits40, c.airborne));
    Scene s;
    s.f.set_u8(cap(1) + 0x40, c.bits40);
    s.f.set_u32(kV1 + 0xE0, c.airborne);
    s.f.set_u32(kV2 + 0xE0, c.airborne);
    s.run();
    // lbColl_8000ACFC is asked after the situation check, once per candidate, so its count shows
    // whether the check let the capsule through.
    EXPECT_EQ(s.f.calls_to(lbColl_8000ACFC).size(), c.tests ? 2u : 0u);
  }
}

TEST_F(Sub27GrabPass, TeamsSkipTeammatesUnlessTheRuleAllowsThem) {
  teams = 1;
  f.set_u8(kG + 0x61B, 1);
  f.set_u8(kV1 + 0x61B, 1);
  f.set_u8(kV2 + 0x61B, 2);
  run();
  const auto rec = f.calls_to(ftColl_80076808);
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].arg(6), kV2);
  EXPECT_EQ(f.calls_to(gm_8016B0D4).size(), 2u);
}

// The team mode, the team rule and the already-caught test each take any
// nonzero answer as yes.
TEST_F(Sub27GrabPass, AnyNonzeroAnswerIsAYes) {
  struct Case {
    u32 teams, rule, caught_before;
    std::vector<u32> recorded;
  };
  // In the first two rows V1 shares team 1 and is skipped; a nonzero rule brings it back in the
  // next two; in the last two the mode is off and the earlier catch alone excludes both.
  const Case cases[] = {
      {2, 0, 0, {kV2}},       {0x80000000, 0, 0, {kV2}},       {1, 2, 0, {kV1, kV2}}, {1, 0x80000000, 0, {kV1, kV2}},
      {0, 0, 2, {}},          {0, 0, 0x80000000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("teams {:#x} rule {:#x} caught {:#x}", c.teams, c.rule, c.caught_before));
    Scene s;
    s.teams = c.teams;
    s.f.stub(gm_8016B0D4, [rule = c.rule](rt::Cpu& cpu) { cpu.regs.gpr[3] = rule; });
    s.f.stub(lbColl_8000ACFC, [caught = c.caught_before](rt::Cpu& cpu) { cpu.regs.gpr[3] = caught; });
    s.f.set_u8(kG + 0x61B, 1);
    s.f.set_u8(kV1 + 0x61B, 1);
    s.f.set_u8(kV2 + 0x61B, 2);
    s.run();
    std::vector<u32> recorded;
    for (const auto& call : s.f.calls_to(ftColl_80076808)) recorded.push_back(call.arg(6));
    EXPECT_EQ(recorded, c.recorded);
    // With the team mode off the rule is not asked at all; otherwise it is asked once per
    // candidate, even for V2, whose team differs.
    EXPECT_EQ(s.f.calls_to(gm_8016B0D4).size(), c.teams != 0 ? 2u : 0u);
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
