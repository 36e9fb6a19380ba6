// The fighter-against-fighter detection pass on the port fixture, with three
// fighters in the list (an attacker before the defender, the defender, an
// attacker after it): the match rule, the slot, team and credit-owner skips,
// the clash flags and clashes only after the defender, the shield with its
// front-only side, the hurt capsules in order with the first contact ending a
// capsule, the detection-only marks and the hit sounds.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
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

// Calls the guest routine at 0x80078C70 on three hand-built fighter records and checks the calls
// it makes and the words it stores. Scene plants the records and replaces the callees with stubs
// that answer from its own fields, so a contact is declared by a test, not computed from
// positions. A test arms capsules and sets answers or guest bytes first, then calls run, then
// reads the call log, the store list or guest memory. Tests with several cases build a new Scene
// for each, so nothing carries over between them.
constexpr u32 ftColl_80078C70 = 0x80078C70;
constexpr u32 gm_8016B1C4 = 0x8016B1C4;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 gm_8016B0D4 = 0x8016B0D4;
constexpr u32 lbColl_8000ACFC = 0x8000ACFC;
constexpr u32 lbColl_80007AFC = 0x80007AFC;
constexpr u32 ftColl_8007699C = 0x8007699C;
constexpr u32 ftCommon_8007F804 = 0x8007F804;
constexpr u32 lbColl_80007BCC = 0x80007BCC;
constexpr u32 ftColl_80076CBC = 0x80076CBC;
constexpr u32 lbColl_8000805C = 0x8000805C;
constexpr u32 ftColl_80076ED8 = 0x80076ED8;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 lbColl_80005BB0 = 0x80005BB0;
constexpr u32 kClashFlags = 0x804D6560;
constexpr u32 kBlockedSounds = 0x803C0C40;

// Every record lies below 0x81000000, the address from which data_stores drops writes as guest
// stack; a record placed above it would lose its stores from the checks.
constexpr u32 kXGObj = 0x80600000, kX = 0x80500000;  // attacker before the defender
constexpr u32 kDGObj = 0x80610000, kD = 0x80508000;  // the defender
constexpr u32 kYGObj = 0x80620000, kY = 0x80510000;  // attacker after it
constexpr u32 kHeads = 0x80530000;
constexpr u32 kTransform = 0x80700000;

// Capsules are 0x138 bytes apart from +0x914, so cap(kY, 2) is 0x80510000 + 0x914 + 0x270 =
// 0x80510B84.
u32 cap(u32 fighter, u32 i) { return fighter + 0x914 + i * 0x138; }
u32 hurt(u32 k) { return kD + 0x11A0 + k * 0x4C; }

class Scene {
 public:
  // The stubs capture this and read the fields when they are called, so a test may set rule, teams
  // or touched at any time before run.
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    // The order of this list fixes the return offsets: entry n, counted from 0, sits at 4 * n and
    // returns to 4 * n + 4. The two callees listed twice have two call sites each, told apart only
    // by that offset.
    engine_smoke::plant_bl_calls(f, ftColl_80078C70,
                              {gm_8016B1C4, gm_8016B168, gm_8016B0D4, lbColl_8000ACFC, lbColl_8000ACFC,
                               lbColl_80007AFC, ftColl_8007699C, ftCommon_8007F804, lbColl_80007BCC, ftColl_80076CBC,
                               ftCommon_8007F804, lbColl_8000805C, ftColl_80076ED8, ft_PlaySFX, lbColl_80005BB0});
    f.stub(gm_8016B1C4, [this](rt::Cpu& c) { c.regs.gpr[3] = rule; });
    f.stub(gm_8016B168, [this](rt::Cpu& c) { c.regs.gpr[3] = teams; });
    f.stub(gm_8016B0D4, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(lbColl_8000ACFC, [this](rt::Cpu& c) { c.regs.gpr[3] = victims.count(c.regs.gpr[4]) ? 1 : 0; });
    f.stub(lbColl_80007AFC, [this](rt::Cpu& c) { c.regs.gpr[3] = clash_contact; });
    f.stub(ftColl_8007699C, [this](rt::Cpu& c) { c.regs.gpr[3] = clash_effect; });
    f.stub(ftCommon_8007F804, [](rt::Cpu& c) { c.regs.gpr[3] = kTransform; });
    f.stub(lbColl_80007BCC, [this](rt::Cpu& c) { c.regs.gpr[3] = shield_contact; });
    f.stub(ftColl_80076CBC);
    f.stub(lbColl_8000805C, [this](rt::Cpu& c) { c.regs.gpr[3] = touched.count(c.regs.gpr[4]) ? 1 : 0; });
    f.stub(ftColl_80076ED8, [this](rt::Cpu& c) { c.regs.gpr[3] = accept; });
    f.stub(ft_PlaySFX);
    // The answer carries the sound number, so the handle stored in the fighter shows which sound
    // was started: 129 gives 0x5EED0081.
    f.stub(lbColl_80005BB0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5EED0000 + c.regs.gpr[4]; });

    f.set_u32(0x804D782C, kHeads);
    f.set_u32(kHeads + 0x20, kXGObj);
    f.set_u32(kXGObj + 0x8, kDGObj);
    f.set_u32(kDGObj + 0x8, kYGObj);
    f.set_u32(kYGObj + 0x8, 0);
    // A facing equal to this constant is one way round for the front-only shield; other facings,
    // NaN included, count as the opposite one.
    f.set_f32(0x804D82F0, -1.0f);
    for (u32 i = 0; i < 3; ++i) f.set_u32(kBlockedSounds + 4 * i, 0xB100 + i);
    const u32 gobjs[3] = {kXGObj, kDGObj, kYGObj}, fs[3] = {kX, kD, kY};
    // Slots and teams differ so that neither skip applies by default. The floats at +0x38 come out
    // as 1.0 for X, 1.25 for D and 1.5 for Y, which lets the contact checks tell whose value was
    // passed.
    for (u32 n = 0; n < 3; ++n) {
      f.set_u32(gobjs[n] + 0x2C, fs[n]);
      f.set_u8(fs[n] + 0x0C, u8(n));
      f.set_u8(fs[n] + 0x61B, u8(n));
      f.set_f32(fs[n] + 0x38, 1.0f + 0.25f * n);
    }
    f.set_f32(kD + 0xB0, 0.0f);
    f.set_f32(kD + 0xB8, 0.5f);
    f.set_f32(kD + 0x2C, 1.0f);
    f.set_f32(kY + 0xB0, 8.0f);
    f.set_f32(kX + 0xB0, -8.0f);
    f.set_u8(kD + 0x119E, 3);
    f.set_u8(kD + 0x221F, 0x08);
  }
  // An attacker capsule that may touch a grounded fighter and clash.
  void arm(u32 fighter, u32 i, u32 element = 0) {
    f.set_u32(cap(fighter, i) + 0x00, 1);
    f.set_u32(cap(fighter, i) + 0x30, element);
    f.set_u32(cap(fighter, i) + 0x38, 1);
    // In 0x90 the bit 0x10 admits a grounded target; the clash test swaps it for 0x20, which
    // admits airborne ones only.
    f.set_u8(cap(fighter, i) + 0x40, 0x90);
    f.set_u8(cap(fighter, i) + 0x42, 0x04);
  }
  void run() {
    f.cpu().regs.gpr[3] = kDGObj;
    stores = data_stores(f.call(ftColl_80078C70));
  }
  std::vector<testing::StubCall> to(u32 t) const { return f.calls_to(t); }
  u32 rd(u32 a) { return rt::read32(f.cpu(), a); }

  testing::PortFixture f;
  u32 rule = 0, teams = 0, clash_contact = 0, clash_effect = 0, shield_contact = 0, accept = 1;
  std::set<u32> victims, touched;
  std::vector<std::string> stores;
};

class Sub27FighterPass : public ::testing::Test, public Scene {};

TEST_F(Sub27FighterPass, TheMatchRuleStopsEverything) {
  rule = 1;
  arm(kY, 0);
  run();
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, gm_8016B1C4);
  EXPECT_TRUE(stores.empty());
}

// A hit on the second hurt capsule: arguments of the tests and the handler,
// then the hit sound into the slot's handle.
TEST_F(Sub27FighterPass, AHurtCapsuleHitIsHandledAndSounded) {
  arm(kY, 2);
  // hurt(0) misses and hurt(1) touches, so two tests instead of three show that the walk stops at
  // the first contact though hurt(2) would touch as well.
  touched = {hurt(1), hurt(2)};
  run();
  const auto tests = to(lbColl_8000805C);
  ASSERT_EQ(tests.size(), 2u);
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(tests[k].arg(3), cap(kY, 2));
    EXPECT_EQ(tests[k].arg(4), hurt(k));
    EXPECT_EQ(tests[k].arg(5), kTransform);
    EXPECT_EQ(tests[k].arg(6), 0u);
    EXPECT_EQ(tests[k].farg(1), 1.5);
    EXPECT_EQ(tests[k].farg(2), 1.25);
    EXPECT_EQ(tests[k].farg(3), 0.5);
  }
  const auto hit = to(ftColl_80076ED8);
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_EQ(hit[0].arg(3), kY);
  EXPECT_EQ(hit[0].arg(4), cap(kY, 2));
  EXPECT_EQ(hit[0].arg(5), kD);
  EXPECT_EQ(hit[0].arg(6), hurt(1));
  const auto sound = to(lbColl_80005BB0);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_EQ(sound[0].arg(3), cap(kY, 2));
  EXPECT_EQ(sound[0].arg(4), 2u * 1 + 1 + 126);
  EXPECT_EQ(rd(kD + 0x2160), 0x5EED0000u + 129);
  EXPECT_TRUE(to(ft_PlaySFX).empty());
  // X stood before the defender: it is tested too, but X has no armed capsule.
  EXPECT_EQ(to(gm_8016B168).size(), 2u);
}

TEST_F(Sub27FighterPass, TheStrongSoundKindGoesToTheOtherHandle) {
  arm(kY, 0);
  f.set_u32(cap(kY, 0) + 0x38, 2);
  f.set_u32(cap(kY, 0) + 0x3C, 13);
  f.set_u8(kD + 0x221F, 0x00);
  touched = {hurt(0)};
  run();
  EXPECT_EQ(to(lbColl_80005BB0)[0].arg(4), 2u * 1 + 0 + 114);
  EXPECT_EQ(rd(kD + 0x215C), 0x5EED0000u + 116);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80078C70u, 0x80005BB0u), (std::vector<u32>{60}));
  // lbColl_8000ACFC is entry 3 and entry 4 of the planted list; 20 = 4 * 4 + 4 names the later
  // one, the site on the hurt-capsule path, as the unarmed defender gives no clash to check.
  EXPECT_EQ(testing::return_offsets(f, 0x80078C70u, 0x8000ACFCu), (std::vector<u32>{20}));
  EXPECT_EQ(testing::return_offsets(f, 0x80078C70u, 0x8007F804u), (std::vector<u32>{44}));
}

TEST_F(Sub27FighterPass, AProtectedDefenderHearsTheBlockedSound) {
  struct Case {
    const char* what;
    u32 addr, value;
    bool byte;
  };
  // The value 1 in the two state words still lets the hurt capsule be tested and changes the
  // sound; the value 2 there stops the body test altogether, as the last test below shows.
  const Case cases[] = {{"scripted", kD + 0x1988, 1, false},
                        {"timed", kD + 0x198C, 1, false},
                        {"item-granted", kD + 0x221D, 0x02, true},
                        {"protected capsule", hurt(0), 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.arm(kY, 1);
    // The +0x38 value picks the entry of the blocked-sound table, so 2 leads to 0xB100 + 2 =
    // 0xB102.
    s.f.set_u32(cap(kY, 1) + 0x38, 2);
    if (c.byte)
      s.f.set_u8(c.addr, u8(c.value));
    else
      s.f.set_u32(c.addr, c.value);
    s.touched = {hurt(0)};
    s.run();
    const auto sfx = s.to(ft_PlaySFX);
    ASSERT_EQ(sfx.size(), 1u);
    EXPECT_EQ(sfx[0].arg(3), kD);
    EXPECT_EQ(sfx[0].arg(4), 0xB102u);
    EXPECT_EQ(sfx[0].arg(5), 0x7Fu);
    EXPECT_EQ(sfx[0].arg(6), 0x40u);
    EXPECT_TRUE(s.to(lbColl_80005BB0).empty());
  }
}

// Both attacking capsules touch hurt(0) and are declined. Going on to hurt(1) would give four
// handler calls; two, one per capsule, show that the contact itself ends the capsule, and a
// declined hit makes no sound.
TEST_F(Sub27FighterPass, TheFirstTouchedHurtCapsuleEndsTheCapsuleEvenWhenDeclined) {
  arm(kY, 0);
  arm(kY, 1);
  accept = 0;
  touched = {hurt(0), hurt(1)};
  run();
  const auto hit = to(ftColl_80076ED8);
  ASSERT_EQ(hit.size(), 2u);
  EXPECT_EQ(hit[0].arg(4), cap(kY, 0));
  EXPECT_EQ(hit[0].arg(6), hurt(0));
  EXPECT_EQ(hit[1].arg(4), cap(kY, 1));
  EXPECT_EQ(hit[1].arg(6), hurt(0));
  EXPECT_TRUE(to(lbColl_80005BB0).empty());
  EXPECT_EQ(to(lbColl_8000805C).size(), 2u);
}

// The match rule, the team mode, the team rule and the handler's acceptance
// each take any nonzero answer as yes.
TEST_F(Sub27FighterPass, AnyNonzeroAnswerIsAYes) {
  // 2 has its lowest bit clear, and 0x80000000 is negative as a signed number with a zero low
  // byte, so a comparison with 1, a test of the low bits or a signed greater-than-zero test would
  // fail on at least one of them.
  for (const u32 yes : {2u, 0x80000000u}) {
    SCOPED_TRACE(yes);
    {
      Scene s;
      s.rule = yes;
      s.arm(kY, 0);
      s.run();
      EXPECT_EQ(s.f.calls().size(), 1u);
    }
    {
      Scene s;
      s.teams = yes;
      s.f.set_u8(kY + 0x61B, 1);
      s.arm(kY, 0);
      s.touched = {hurt(0)};
      s.run();
      EXPECT_TRUE(s.to(lbColl_8000805C).empty());
      // The rule is asked for X as well as for Y, although X's team 0 differs from the defender's
      // 1, so the question comes before the teams are compared.
      EXPECT_EQ(s.to(gm_8016B0D4).size(), 2u);
    }
    {
      Scene s;
      s.teams = 1;
      s.f.stub(gm_8016B0D4, [yes](rt::Cpu& c) { c.regs.gpr[3] = yes; });
      s.f.set_u8(kY + 0x61B, 1);
      s.arm(kY, 0);
      s.touched = {hurt(0)};
      s.run();
      EXPECT_EQ(s.to(lbColl_8000805C).size(), 1u);
    }
    {
      Scene s;
      s.accept = yes;
      s.arm(kY, 2);
      s.touched = {hurt(1), hurt(2)};
      s.run();
      EXPECT_EQ(s.to(ftColl_80076ED8).size(), 1u);
      EXPECT_EQ(s.to(lbColl_80005BB0).size(), 1u);
    }
  }
}

TEST_F(Sub27FighterPass, AttackersAreSkippedBySlotTeamCreditOwnerAndVictimList) {
  struct Case {
    const char* what;
    u32 addr, value;
    bool byte;
  };
  const Case cases[] = {
      {"same slot", kY + 0x0C, 1, true},
      {"credit owner's slot", kY + 0x1198, 0x80699000, false},
      {"the defender is the credit owner", kY + 0x1198, kDGObj, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.arm(kY, 0);
    s.touched = {hurt(0)};
    // 0x80699000 is no object in the list, so in that case the skip can come only from this byte,
    // which equals the defender's slot 1.
    s.f.set_u8(kY + 0x119D, 1);  // the credit owner's slot: the defender's
    if (c.byte)
      s.f.set_u8(c.addr, u8(c.value));
    else
      s.f.set_u32(c.addr, c.value);
    s.run();
    EXPECT_TRUE(s.to(lbColl_8000805C).empty());
  }
  {
    Scene s;
    s.teams = 1;
    s.f.set_u8(kY + 0x61B, 1);
    s.arm(kY, 0);
    s.touched = {hurt(0)};
    s.run();
    EXPECT_TRUE(s.to(lbColl_8000805C).empty());
    EXPECT_EQ(s.to(gm_8016B0D4).size(), 2u);
    Scene t;
    t.teams = 1;
    t.f.set_u8(kY + 0x61B, 1);
    t.f.set_u8(kY + 0x2225, 0x08);  // ignores teams
    t.arm(kY, 0);
    t.touched = {hurt(0)};
    t.run();
    EXPECT_EQ(t.to(lbColl_8000805C).size(), 1u);
  }
  {
    Scene s;
    s.arm(kY, 0);
    s.victims = {cap(kY, 0)};
    s.touched = {hurt(0)};
    s.run();
    EXPECT_TRUE(s.to(lbColl_8000805C).empty());
  }
}

// Clash flags are built only for attackers after the defender; the defender's
// capsules must be up, clash-able, touch fighters and fit the attacker's
// situation.
TEST_F(Sub27FighterPass, ClashFlagsAndClashesOnlyAfterTheDefender) {
  arm(kX, 0);
  arm(kY, 0);
  for (u32 j = 0; j < 4; ++j) arm(kD, j);
  f.set_u32(cap(kD, 1) + 0x30, 11);  // detection-only
  f.set_u8(cap(kD, 2) + 0x40, 0xA0);  // airborne targets only
  // Filling both words with 0x07 tells a written zero from an untouched byte. The pass writes one
  // byte per defender capsule, so the first word reads 01 00 00 01 for capsules 0 to 3, and the
  // next word keeps its 07s.
  f.set_u32(kClashFlags, 0x07070707);
  f.set_u32(kClashFlags + 4, 0x07070707);
  clash_contact = 1;
  clash_effect = 1;
  touched = {hurt(0)};
  run();
  EXPECT_EQ(rd(kClashFlags), 0x01000001u);
  EXPECT_EQ(rd(kClashFlags + 4), 0x07070707u);
  const auto clash = to(ftColl_8007699C);
  // One clash, not two: the accepted contact with the defender's capsule 0 ends Y's capsule before
  // the defender's capsule 3 is tried.
  ASSERT_EQ(clash.size(), 1u);
  EXPECT_EQ(clash[0].arg(3), kY);
  EXPECT_EQ(clash[0].arg(4), cap(kY, 0));
  EXPECT_EQ(clash[0].arg(5), kD);
  EXPECT_EQ(clash[0].arg(6), cap(kD, 0));
  const auto geom = to(lbColl_80007AFC);
  ASSERT_EQ(geom.size(), 1u);
  EXPECT_EQ(geom[0].farg(1), 1.5);
  EXPECT_EQ(geom[0].farg(2), 1.25);
  // X clashes with nobody but hits; Y's accepted clash ends its capsule.
  const auto hit = to(ftColl_80076ED8);
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_EQ(hit[0].arg(3), kX);
}

TEST_F(Sub27FighterPass, AFrontOnlyShieldStopsOnlyFromTheFront) {
  struct Case {
    const char* what;
    f32 facing;
    f32 attacker_x;
    bool applies;
  };
  // The defender stands at x 0. At facing -1.0 an attacker at -8.0 is in front; at 1.0 the one at
  // 8.0 is. NaN equals nothing, so it fails the comparison with the constant and is treated like
  // 1.0, which puts the attacker at -8.0 behind.
  const Case cases[] = {
      {"facing the constant, attacker in front", -1.0f, -8.0f, true},
      {"facing the constant, attacker behind", -1.0f, 8.0f, false},
      {"facing away, attacker in front", 1.0f, 8.0f, true},
      {"facing away, attacker behind", 1.0f, -8.0f, false},
      {"NaN facing counts as away", std::numeric_limits<f32>::quiet_NaN(), -8.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u32(kHeads + 0x20, kDGObj);
    s.f.set_u8(kD + 0x221B, 0x80 | 0x10);
    s.f.set_f32(kD + 0x2C, c.facing);
    s.f.set_f32(kY + 0xB0, c.attacker_x);
    s.arm(kY, 0);
    s.shield_contact = 1;
    s.touched = {hurt(0)};
    s.run();
    const auto sh = s.to(lbColl_80007BCC);
    // From behind, the shield contact is not even tested, so the positive answer waiting in the
    // stub changes nothing and the body is hit.
    ASSERT_EQ(sh.size(), c.applies ? 1u : 0u);
    if (c.applies) {
      EXPECT_EQ(sh[0].arg(3), cap(kY, 0));
      EXPECT_EQ(sh[0].arg(4), kD + 0x19C0);
      EXPECT_EQ(sh[0].arg(5), kTransform);
      EXPECT_EQ(sh[0].arg(6), 0u);
      EXPECT_EQ(s.to(ftColl_80076CBC).size(), 1u);
      EXPECT_TRUE(s.to(ftColl_80076ED8).empty());
    } else {
      EXPECT_EQ(s.to(ftColl_80076ED8).size(), 1u);
    }
  }
}

TEST_F(Sub27FighterPass, ADetectionOnlyCapsuleMarksTheAttackerAndCallsNoHandler) {
  arm(kY, 3, 11);
  f.set_u8(cap(kY, 3) + 0x43, 0x20);  // no geometry
  f.set_u8(kD + 0x221B, 0x80);
  f.set_u8(kY + 0x221C, 0x41);
  shield_contact = 1;
  touched = {hurt(2)};
  run();
  EXPECT_TRUE(to(ftColl_80076CBC).empty());
  EXPECT_TRUE(to(ftColl_80076ED8).empty());
  EXPECT_TRUE(to(ftColl_8007699C).empty());
  EXPECT_EQ(to(lbColl_80007BCC)[0].arg(6), 1u);
  EXPECT_EQ(to(lbColl_8000805C).back().arg(6), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kY + 0x221C), 0x45);
  EXPECT_EQ(rd(kY + 0x20AC), kDGObj);
  // Final memory cannot show how often a mark was stored, but the filtered list can: the flag byte
  // is stored once and the defender's object twice. The shield contact does not end this capsule
  // as it does an ordinary one.
  std::vector<std::string> marks;
  for (const std::string& s : stores)
    if (s.rfind(fmt::format("{:08X}", kY + 0x221C), 0) == 0 || s.rfind(fmt::format("{:08X}", kY + 0x20AC), 0) == 0)
      marks.push_back(s);
  EXPECT_EQ(marks, (std::vector<std::string>{sub26_tests::store8(kY + 0x221C, 0x45), store(kY + 0x20AC, kDGObj),
                                             store(kY + 0x20AC, kDGObj)}));
}

TEST_F(Sub27FighterPass, ADefenderInState2OrWithoutHurtCapsulesIsNotHitOnTheBody) {
  for (u32 field : {0x1988u, 0x198Cu, 0x119Eu}) {
    SCOPED_TRACE(field);
    Scene s;
    s.arm(kY, 0);
    s.touched = {hurt(0)};
    // The count is one byte; a word store at +0x119E would run on into the first hurt capsule at
    // +0x11A0.
    if (field == 0x119E)
      s.f.set_u8(kD + field, 0);
    else
      s.f.set_u32(kD + field, 2);
    s.run();
    EXPECT_TRUE(s.to(lbColl_8000805C).empty());
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
