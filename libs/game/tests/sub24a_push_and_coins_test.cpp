// The body-push capsule and the coin spheres of the fighter: setup, placement,
// the pairwise push pass and coin collection, with calls, return addresses and
// the stores they make.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

// Exercises body pushing and coin collection on two linked fighters and a short item list. For
// each half a setup routine binds shapes to joints, a placement routine moves them with the bones,
// and a pass tests them against others. The pass relies on what came before: a capsule has to be
// active, and a contact already entered in the hit lists gives no second push. Bench answers the
// outside queries from its own members, so a test changes a member to steer a branch.
constexpr u32 kHook = 0x8007C114, kPushSetup = 0x8007C17C, kPushPlace = 0x8007C224, kContact = 0x8007C2E0,
              kPushPass = 0x8007C4BC, kCoinSetup = 0x8007C630, kCoinPlace = 0x8007C6DC, kCoinTest = 0x8007C77C;
constexpr u32 kItGetKind = 0x8026B300, kHammerRelease = 0x800C555C, kClearHits = 0x80008440, kEnterHit = 0x80008688,
              kIsInHits = 0x8000ACFC, kCapsulesTouch = 0x80007AFC, kRemoveHit = 0x800089B8,
              kSpheresTouch = 0x80007B78, kBonePoint = 0x8000B1CC, kInPlay = 0x8007B868, kCoinMode = 0x8016B0B4,
              kFrameWord = 0x801A4BB8, kCoinValue = 0x802E5EF4, kGetCoins = 0x80033D60, kSetCoins = 0x80033DD0,
              kGetTotal = 0x80033E4C, kSetTotal = 0x80033EBC, kSound = 0x80023870, kEffect = 0x8005FDDC,
              kIsSamePlayer = 0x80086FD4, kRemoveItem = 0x8026A8EC;
constexpr u32 kLinkHeadPtr = 0x804D782C, kLinkHeads = 0x80860000, kKind = 0x80870000, kParts = 0x80880000;
constexpr u32 kCapsule = 0x1064, kSpheres = 0x1614;

// The stores of a write log that fall in [lo, hi).
std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
  std::vector<std::string> out;
  for (const std::string& s : testing::store_texts(log)) {
    // The address is the hexadecimal text before the colon.
    const u32 addr = u32(std::stoul(s.substr(0, s.find(':')), nullptr, 16));
    if (addr >= lo && addr < hi) out.push_back(s);
  }
  return out;
}

// The number of digits in the second argument gives the width of the store: two for a byte, eight
// for a word.
std::string hex_store(u32 addr, const std::string& bytes) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", addr);
  return std::string(buf) + ": " + bytes;
}

// Multiplies the first two arguments and adds the third, with the rounding to single left to the
// end. A product of two singles fits a double exactly, so no precision is lost before the
// addition.
f32 fmadds(f32 a, f32 c, f32 b) { return f32(f64(a) * f64(c) + f64(b)); }  // exact for the values used

struct Bench : FighterFixture {
  Bench() {
    f.register_unit("vantor/ft/ft_07C1");
    f.register_unit("vantor/ft/ft_07C6");
    // The order inside each list gives the numbers used with site(). Routines that call each
    // other, such as kPushSetup and kPushPlace, are not stubbed, so a test sees the calls of both.
    plant_sites(kHook, {kItGetKind, kHammerRelease});
    plant_sites(kPushSetup, {kClearHits, kPushPlace});
    plant_sites(kPushPlace, {kBonePoint, kBonePoint});
    plant_sites(kContact, {kIsInHits, kEnterHit, kEnterHit});
    plant_sites(kPushPass, {kInPlay, kInPlay, kCapsulesTouch, kContact, kRemoveHit, kRemoveHit});
    plant_sites(kCoinSetup, {kBonePoint});
    plant_sites(kCoinPlace, {kCoinMode, kBonePoint});
    plant_sites(kCoinTest, {kCoinMode, kFrameWord, kInPlay, kIsSamePlayer, kSpheresTouch, kCoinValue, kGetCoins,
                            kSetCoins, kGetTotal, kSetTotal, kSound, kEffect, kRemoveItem});
    stub_all({kHammerRelease, kClearHits, kEnterHit, kRemoveHit, kSound, kRemoveItem, kSetCoins, kSetTotal});
    // This stub and the ones like it read the member when called, not when installed, so a test
    // can change the answer between two runs.
    f.stub(kItGetKind, [this](rt::Cpu& c) { c.regs.gpr[3] = item_kind; });
    // Writes the same three coordinates for any joint, to the address in r5; the tests identify
    // the joint by the recorded r3.
    f.stub(kBonePoint, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) f.set_f32(c.regs.gpr[5] + 4 * i, bone_point[i]);
    });
    // Answers separately for the two fighters. 0 lets the pair go on, and the tests use 2 for a
    // fighter out of play.
    f.stub(kInPlay, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kGObj ? self_play : other_play; });
    f.stub(kCapsulesTouch, [this](rt::Cpu& c) { c.regs.gpr[3] = touching; });
    f.stub(kIsInHits, [this](rt::Cpu& c) { c.regs.gpr[3] = already_hit; });
    f.stub(kCoinMode, [this](rt::Cpu& c) { c.regs.gpr[3] = coin_mode; });
    f.stub(kFrameWord, [this](rt::Cpu& c) { c.regs.gpr[3] = frame_word; });
    f.set_u32(kLinkHeadPtr, kLinkHeads);
    // The word at +0x20 of the heads starts the fighter list, and +0x08 of a GObj leads to the
    // next one. Self comes first, the partner second, and 0 ends the list.
    f.set_u32(kLinkHeads + 0x20, kGObj);
    f.set_u32(kGObj + 0x08, kPartnerGObj);
    f.set_u32(kPartnerGObj + 0x08, 0);
    // The push factor; a multiple of 1/8 like the other inputs, it keeps the expected speeds
    // exact.
    f.set_f32(kCommon + 0x7D4, 0.375f);
  }
  void run(u32 fn, u32 gobj = kGObj) {
    cpu().regs.gpr[3] = gobj;
    log = f.call(fn);
  }
  // The defaults describe the case where most happens: both in play, capsules touching, no earlier
  // contact and coin mode on.
  u32 item_kind = 0, self_play = 0, other_play = 0, touching = 1, already_hit = 0, coin_mode = 1, frame_word = 0;
  f32 bone_point[3] = {1.5f, -2.25f, 7.0f};
  mem::WriteLog log;
};

struct PushAndCoins : Bench, ::testing::Test {};

TEST_F(PushAndCoins, ActionStateChangeHookReleasesOnlyAHammer) {
  constexpr u32 kItem = 0x80890000;
  struct Case {
    u32 held, kind;
    bool release;
  };
  // The first case sets the matching kind but holds nothing, which proves that the kind is not
  // even asked for without an item. Of the other two, only kind 28 leads to the release.
  for (const Case c : {Case{0, 28, false}, Case{kItem, 27, false}, Case{kItem, 28, true}}) {
    SCOPED_TRACE(c.held + c.kind);
    // The record grows over the whole test, so each case looks only at the calls after this point.
    const size_t before = f.calls().size();
    set_word(0x1974, c.held);
    set_byte(0x2219, 0xFF);
    item_kind = c.kind;
    run(kHook);
    // Bit 0x08 is cleared in all three cases, whether or not something is held.
    EXPECT_EQ(byte(0x2219), 0xF7);
    const std::vector<testing::StubCall> calls(f.calls().begin() + long(before), f.calls().end());
    ASSERT_EQ(calls.size(), c.held ? (c.release ? 2u : 1u) : 0u);
    if (c.held) {
      EXPECT_EQ(calls[0].target, kItGetKind);
      EXPECT_EQ(calls[0].arg(3), kItem);
      EXPECT_EQ(calls[0].lr, site(kHook, 0));
    }
    if (c.release) {
      EXPECT_EQ(calls[1].target, kHammerRelease);
      EXPECT_EQ(calls[1].arg(3), kGObj);
      EXPECT_EQ(calls[1].lr, site(kHook, 1));
    }
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(PushAndCoins, PushCapsuleSetupStoresInOrderThenPlacesItOnce) {
  constexpr u32 kDesc = 0x80871000, kJoint = 0x808A0000, cap = kFighter + kCapsule;
  set_word(0x10C, kKind);
  // The kind data leads to the descriptor, which holds a bone index and then a size. The index
  // picks a 16-byte entry in the parts table, so bone 3 is read from offset 48.
  f.set_u32(kKind + 0x34, kDesc);
  f.set_u32(kDesc, 3);
  f.set_f32(kDesc + 4, 2.75f);
  set_word(0x5E8, kParts);
  f.set_u32(kParts + 16 * 3, kJoint);
  // Junk in the state and in the word after it, so the stores that reset them cannot go unnoticed.
  f.set_u32(cap + 0x00, 7);
  f.set_u32(cap + 0x04, 0x12345678);
  set_byte(kCapsule + 0x43, 0xFF);
  set_byte(0x2227, 0xFF);
  // Filled with 9.0 so that the zeroing of the offset can be seen.
  for (const u32 o : {0x10u, 0x14u, 0x18u}) f.set_f32(cap + o, 9.0f);
  run(kPushSetup);
  const std::vector<std::string> stores = stores_in(log, kFighter, kFighter + 0x2400);
  // The size 2.75 is 40300000 as a single. The byte at +0x43 loses bits 0x40 and 0x20 in two
  // separate stores, FF to BF to 9F. The last store clears bit 0x20 at 0x2227, the mark the push
  // pass looks for, so a fighter comes out of setup unmarked.
  const std::vector<std::string> want{
      hex_store(cap + 0x04, "00000000"), hex_store(cap + 0x00, "00000001"), hex_store(cap + 0x48, "808A0000"),
      hex_store(cap + 0x1C, "40300000"), hex_store(cap + 0x18, "00000000"), hex_store(cap + 0x14, "00000000"),
      hex_store(cap + 0x10, "00000000"), hex_store(cap + 0x43, "BF"),       hex_store(cap + 0x43, "9F"),
      hex_store(kFighter + 0x2227, "DF")};
  // The placement that follows adds stores of its own, so only the beginning of the log is
  // compared.
  ASSERT_GE(stores.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + long(want.size())), want);
  ASSERT_EQ(order(), (std::vector<u32>{kClearHits, kBonePoint}));
  EXPECT_EQ(f.calls()[0].arg(3), cap);
  EXPECT_EQ(f.calls()[0].lr, site(kPushSetup, 0));
  EXPECT_EQ(f.calls()[1].arg(3), kJoint);
  EXPECT_EQ(f.calls()[1].arg(4), cap + 0x10);
  EXPECT_EQ(f.calls()[1].arg(5), cap + 0x4C);
  EXPECT_EQ(f.calls()[1].lr, site(kPushPlace, 0));
  // Placed once: state 2, the previous position equal to the current one.
  EXPECT_EQ(word(kCapsule), 2u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f32_at(cap + 0x58 + 4 * i), bone_point[i]);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(PushAndCoins, PushCapsulePlacementFollowsItsState) {
  constexpr u32 kJoint = 0x808A0000, cap = kFighter + kCapsule;
  struct Case {
    u32 state, after;
    bool computes, previous_is_new;
    u32 site;
  };
  // State 1 means the capsule has no earlier position yet: both positions get the new point and
  // the state becomes 2. From 2 or 3 the current point is first kept as the previous one, and the
  // state settles at 3. States 0 and 4 leave everything alone and do not ask for the bone.
  for (const Case c : {Case{0, 0, false, false, 0}, Case{4, 4, false, false, 0}, Case{1, 2, true, true, 0},
                       Case{2, 3, true, false, 1}, Case{3, 3, true, false, 1}}) {
    SCOPED_TRACE(c.state);
    const size_t before = f.calls().size();
    f.set_u32(cap, c.state);
    f.set_u32(cap + 0x48, kJoint);
    const f32 old_point[3] = {-4.0f, 0.5f, 3.25f};
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(cap + 0x4C + 4 * i, old_point[i]);
      // 99 occurs nowhere else, so it tells an untouched previous position from one copied out of
      // either point.
      f.set_f32(cap + 0x58 + 4 * i, 99.0f);
    }
    run(kPushPlace);
    EXPECT_EQ(word(kCapsule), c.after);
    ASSERT_EQ(f.calls().size() - before, c.computes ? 1u : 0u);
    for (u32 i = 0; i < 3; ++i) {
      const f32 prev = f32_at(cap + 0x58 + 4 * i), cur = f32_at(cap + 0x4C + 4 * i);
      EXPECT_EQ(prev, !c.computes ? 99.0f : c.previous_is_new ? bone_point[i] : old_point[i]);
      EXPECT_EQ(cur, c.computes ? bone_point[i] : old_point[i]);
    }
    if (c.computes) {
      const testing::StubCall& call = f.calls().back();
      EXPECT_EQ(call.arg(3), kJoint);
      EXPECT_EQ(call.arg(4), cap + 0x10);
      EXPECT_EQ(call.arg(5), cap + 0x4C);
      EXPECT_EQ(call.lr, site(kPushPlace, c.site));
    }
  }
}

// Self (kFighter) first in the fighter list, the other (kPartnerFighter) after.
struct PushPassBench : Bench {
  PushPassBench() {
    for (const u32 fp : {kFighter, kPartnerFighter}) {
      f.set_u8(fp + 0x2227, 0x20);
      f.set_u32(fp + 0xE0, 1);
      f.set_u32(fp + kCapsule, 3);
      f.set_f32(fp + 0x38, fp == kFighter ? 1.25f : 0.75f);
    }
  }
  // The arguments after the mass are the motion of the frame at 0xC8 and 0xCC, which is only read,
  // and the speed at 0x98 and 0x9C, to which the push is added.
  void set_motion(u32 fp, f32 mass, f32 dx, f32 dy, f32 kbx, f32 kby) {
    f.set_f32(fp + 0x198, mass);
    f.set_f32(fp + 0xC8, dx);
    f.set_f32(fp + 0xCC, dy);
    f.set_f32(fp + 0x98, kbx);
    f.set_f32(fp + 0x9C, kby);
  }
};

struct PushPass : PushPassBench, ::testing::Test {};

TEST_F(PushPass, FirstContactPushesBothAirborneFightersByTheirMassRatio) {
  struct Case {
    f32 self_mass, other_mass;
    u32 self_air, other_air;
  };
  // The second case makes self heavier and the third makes the partner heavier, so the ratio limit
  // is met from both sides. The last two leave one fighter out of the push: the word at 0xE0 must
  // be exactly 1, and neither 0 nor 2 will do.
  for (const Case c : {Case{1.0f, 1.0f, 1, 1}, Case{2.0f, 1.0f, 1, 1}, Case{1.0f, 4.0f, 1, 1}, Case{1.0f, 1.0f, 0, 1},
                       Case{1.0f, 1.0f, 1, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.self_mass << "/" << c.other_mass << " air " << c.self_air << c.other_air);
    const size_t before = f.calls().size();
    // x: opposite signs (product < 0); y: same signs (product >= 0).
    set_motion(kFighter, c.self_mass, 2.0f, 0.5f, 0.25f, 0.125f);
    set_motion(kPartnerFighter, c.other_mass, -3.0f, 1.5f, -0.5f, 0.0f);
    set_word(0xE0, c.self_air);
    f.set_u32(kPartnerFighter + 0xE0, c.other_air);
    run(kPushPass);
    const std::vector<testing::StubCall> calls(f.calls().begin() + long(before), f.calls().end());
    std::vector<u32> targets;
    for (const auto& k : calls) targets.push_back(k.target);
    ASSERT_EQ(targets, (std::vector<u32>{kInPlay, kInPlay, kCapsulesTouch, kIsInHits, kEnterHit, kEnterHit}));
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].lr, site(kPushPass, 0));
    EXPECT_EQ(calls[1].arg(3), kPartnerGObj);
    EXPECT_EQ(calls[1].lr, site(kPushPass, 1));
    // The partner's capsule goes first with the partner's scale, and self second with its own. The
    // contact step keeps the same roles.
    EXPECT_EQ(calls[2].arg(3), kPartnerFighter + kCapsule);
    EXPECT_EQ(calls[2].arg(4), kFighter + kCapsule);
    EXPECT_EQ(calls[2].farg(1), 0.75);
    EXPECT_EQ(calls[2].farg(2), 1.25);
    EXPECT_EQ(calls[2].lr, site(kPushPass, 2));
    // The contact: A = the other fighter, B = self.
    EXPECT_EQ(calls[3].arg(3), kFighter);
    EXPECT_EQ(calls[3].arg(4), kPartnerFighter + kCapsule);
    EXPECT_EQ(calls[3].lr, site(kContact, 0));
    // Each capsule enters the fighter it touched, self first and then the partner. The entries are
    // made even for a fighter that is not pushed.
    EXPECT_EQ(calls[4].arg(3), kFighter + kCapsule);
    EXPECT_EQ(calls[4].arg(4), 3u);
    EXPECT_EQ(calls[4].arg(5), kPartnerFighter);
    EXPECT_EQ(calls[4].lr, site(kContact, 1));
    EXPECT_EQ(calls[5].arg(3), kPartnerFighter + kCapsule);
    EXPECT_EQ(calls[5].arg(4), 3u);
    EXPECT_EQ(calls[5].arg(5), kFighter);
    EXPECT_EQ(calls[5].lr, site(kContact, 2));

    const f32 factor = 0.375f;
    // Gives the expected speed of one fighter, updating kb in place. With equal masses k is 0.375:
    // along x the motions 2 and -3 oppose, so self gets 0.25 + -3 * 0.375 = -0.875; along y they
    // agree, so only the difference counts and self gets 0.125 + (1.5 - 0.5) * 0.375 = 0.5.
    auto pushed = [&](f32 own_mass, f32 by_mass, f32 own_d[2], f32 by_d[2], f32 kb[2], f32 a_d[2], f32 b_d[2]) {
      f32 ratio = by_mass / own_mass;
      // The ratio is capped at 1. With masses 2 and 1 self is pushed by half the factor, while the
      // partner's ratio of 2 becomes 1. Written this way round, the test would turn a NaN ratio
      // into 1 as well.
      if (!(ratio <= 1.0f)) ratio = 1.0f;
      const f32 k = ratio * factor;
      for (u32 i = 0; i < 2; ++i) {
        const f32 p = a_d[i] * b_d[i];
        // With equal signs, or one motion at zero, the push depends on the difference of the two
        // motions; with opposite signs it follows the other fighter's motion alone.
        kb[i] = p >= 0.0f ? fmadds(k, by_d[i] - own_d[i], kb[i]) : fmadds(by_d[i], k, kb[i]);
      }
    };
    f32 self_d[2] = {2.0f, 0.5f}, other_d[2] = {-3.0f, 1.5f};
    f32 self_kb[2] = {0.25f, 0.125f}, other_kb[2] = {-0.5f, 0.0f};
    // Neither result feeds into the other: both are computed from the motions, which the push does
    // not change.
    if (c.self_air == 1) pushed(c.self_mass, c.other_mass, self_d, other_d, self_kb, other_d, self_d);
    if (c.other_air == 1) pushed(c.other_mass, c.self_mass, other_d, self_d, other_kb, other_d, self_d);
    EXPECT_EQ(field(0x98), self_kb[0]);
    EXPECT_EQ(field(0x9C), self_kb[1]);
    EXPECT_EQ(f32_at(kPartnerFighter + 0x98), other_kb[0]);
    EXPECT_EQ(f32_at(kPartnerFighter + 0x9C), other_kb[1]);
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(PushPass, AKnownContactGivesNoFurtherPush) {
  set_motion(kFighter, 1.0f, 2.0f, 0.5f, 0.25f, 0.125f);
  set_motion(kPartnerFighter, 1.0f, -3.0f, 1.5f, -0.5f, 0.0f);
  // The capsules still touch, but the hit list already knows the partner, so nothing is entered
  // and both speeds stay as they were.
  already_hit = 1;
  run(kPushPass);
  EXPECT_EQ(order(), (std::vector<u32>{kInPlay, kInPlay, kCapsulesTouch, kIsInHits}));
  EXPECT_EQ(field(0x98), 0.25f);
  EXPECT_EQ(f32_at(kPartnerFighter + 0x98), -0.5f);
}

TEST_F(PushPass, CapsulesApartForgetEachOther) {
  // Once apart, both capsules drop the other fighter, which makes the next touch count as a first
  // contact again.
  touching = 0;
  run(kPushPass);
  ASSERT_EQ(order(), (std::vector<u32>{kInPlay, kInPlay, kCapsulesTouch, kRemoveHit, kRemoveHit}));
  EXPECT_EQ(f.calls()[3].arg(3), kFighter + kCapsule);
  EXPECT_EQ(f.calls()[3].arg(4), kPartnerFighter);
  EXPECT_EQ(f.calls()[3].lr, site(kPushPass, 4));
  EXPECT_EQ(f.calls()[4].arg(3), kPartnerFighter + kCapsule);
  EXPECT_EQ(f.calls()[4].arg(4), kFighter);
  EXPECT_EQ(f.calls()[4].lr, site(kPushPass, 5));
}

TEST_F(PushPass, FlagsAndExclusionsStopThePairTest) {
  const u32 self = kFighter, other = kPartnerFighter;
  struct Case {
    const char* name;
    std::function<void(PushPassBench&)> set;
    std::vector<u32> calls;
  };
  // The length of each call list shows where the pair was given up. A single kInPlay means it was
  // decided before the partner's play query, two mean after it but before the capsules were
  // compared. The partner's mark and its interaction bit therefore belong to the early checks, its
  // sub-fighter bit and capsule state to the late ones.
  const std::vector<Case> cases{
      {"self not marked", [&](PushPassBench& t) { t.f.set_u8(self + 0x2227, 0); }, {}},
      {"self out of play", [](PushPassBench& t) { t.self_play = 2; }, {kInPlay}},
      {"self sub fighter", [&](PushPassBench& t) { t.f.set_u8(self + 0x221F, 0x08); }, {kInPlay}},
      {"other interactions off", [&](PushPassBench& t) { t.f.set_u8(other + 0x2219, 0x40); }, {kInPlay}},
      {"other not marked", [&](PushPassBench& t) { t.f.set_u8(other + 0x2227, 0xDF); }, {kInPlay}},
      {"other out of play", [](PushPassBench& t) { t.other_play = 2; }, {kInPlay, kInPlay}},
      {"other sub fighter", [&](PushPassBench& t) { t.f.set_u8(other + 0x221F, 0x08); }, {kInPlay, kInPlay}},
      {"other in hitstun with self",
       [&](PushPassBench& t) {
         // Hitstun excludes the pair only together with the word at 0x1868 naming the opponent.
         // Two later cases set just one half of this condition or name a third fighter, and the
         // push goes ahead.
         t.f.set_u8(other + 0x221C, 0x02);
         t.f.set_u32(other + 0x1868, kGObj);
       },
       {kInPlay, kInPlay}},
      {"other capsule off", [&](PushPassBench& t) { t.f.set_u32(other + kCapsule, 0); }, {kInPlay, kInPlay}},
      {"held by the other", [&](PushPassBench& t) { t.f.set_u32(self + 0x1A58, kPartnerGObj); }, {kInPlay}},
      {"self in hitstun with the other",
       [&](PushPassBench& t) {
         // The same exclusion seen from self is decided earlier, before the partner's play query.
         t.f.set_u8(self + 0x221C, 0x02);
         t.f.set_u32(self + 0x1868, kPartnerGObj);
       },
       {kInPlay}},
      {"partner word without hitstun", [&](PushPassBench& t) { t.f.set_u32(self + 0x1868, kPartnerGObj); },
       {kInPlay, kInPlay, kCapsulesTouch, kIsInHits, kEnterHit, kEnterHit}},
      {"other in hitstun with a third",
       [&](PushPassBench& t) {
         t.f.set_u8(other + 0x221C, 0x02);
         t.f.set_u32(other + 0x1868, 0x80990000);
       },
       {kInPlay, kInPlay, kCapsulesTouch, kIsInHits, kEnterHit, kEnterHit}},
      {"self after the other in the list",
       [](PushPassBench& t) {
         // The list now runs from the partner to self. Both play queries are made, but the
         // capsules are not compared: that is left to the fighter listed first, so running the
         // pass for both cannot push the pair twice.
         t.f.set_u32(kLinkHeads + 0x20, kPartnerGObj);
         t.f.set_u32(kPartnerGObj + 0x08, kGObj);
         t.f.set_u32(kGObj + 0x08, 0);
       },
       {kInPlay, kInPlay}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh bench for each case, since the changes made by a case are not undone.
    PushPassBench t;
    t.set_motion(kFighter, 1.0f, 2.0f, 0.5f, 0.25f, 0.125f);
    t.set_motion(kPartnerFighter, 1.0f, -3.0f, 1.5f, -0.5f, 0.0f);
    c.set(t);
    t.run(kPushPass);
    EXPECT_EQ(t.order(), c.calls);
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(PushAndCoins, CoinSpheresAreSetUpFromTheirBonesWithZeroDepth) {
  constexpr u32 kDesc = 0x80872000;
  set_word(0x10C, kKind);
  f.set_u32(kKind + 0x38, kDesc);
  set_word(0x5E8, kParts);
  // Sphere 0 uses bone 2 and sphere 1 bone 5. The descriptor entries are 20 bytes long, with the
  // index at 0, the offset handed to the bone query at +4 and the radius at +0x10.
  for (u32 i = 0; i < 2; ++i) {
    f.set_u32(kDesc + 20 * i, 2 + 3 * i);
    f.set_f32(kDesc + 20 * i + 0x10, 0.5f + f32(i));
    f.set_u32(kParts + 16 * (2 + 3 * i), 0x808B0000 + 0x100 * i);
  }
  run(kCoinSetup);
  ASSERT_EQ(order(), (std::vector<u32>{kBonePoint, kBonePoint}));
  EXPECT_EQ(f.calls()[0].lr, site(kCoinSetup, 0));
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The spheres are 0x2C bytes apart in the fighter record.
    const u32 s = kFighter + kSpheres + 0x2C * i;
    EXPECT_EQ(f.calls()[i].arg(3), 0x808B0000 + 0x100 * i);
    EXPECT_EQ(f.calls()[i].arg(4), kDesc + 20 * i + 4);
    EXPECT_EQ(f.calls()[i].arg(5), s + 0x08);
    EXPECT_EQ(rt::read32(cpu(), s + 0x04), 0x808B0000 + 0x100 * i);
    EXPECT_EQ(f32_at(s), 0.5f + f32(i));
    EXPECT_EQ(f32_at(s + 0x08), bone_point[0]);
    EXPECT_EQ(f32_at(s + 0x0C), bone_point[1]);
    // The bone point has a depth of 7.0, yet both positions must hold plain zero: setup clears the
    // depth after the query and before copying the point to the previous position.
    EXPECT_EQ(rt::read32(cpu(), s + 0x10), 0u);
    EXPECT_EQ(f32_at(s + 0x14), bone_point[0]);
    EXPECT_EQ(f32_at(s + 0x18), bone_point[1]);
    EXPECT_EQ(rt::read32(cpu(), s + 0x1C), 0u);
  }
  const std::vector<std::string> first = stores_in(log, kFighter + kSpheres, kFighter + kSpheres + 0x08);
  ASSERT_GE(first.size(), 2u);
  // The joint is stored before the radius, and 0.5 is 3F000000 as a single.
  EXPECT_EQ(first[0], hex_store(kFighter + kSpheres + 4, "808B0000"));
  EXPECT_EQ(first[1], hex_store(kFighter + kSpheres, "3F000000"));
}

TEST_F(PushAndCoins, CoinSpheresMoveOnlyInCoinMode) {
  constexpr u32 kDesc = 0x80872000;
  set_word(0x10C, kKind);
  f.set_u32(kKind + 0x38, kDesc);
  for (const u32 mode : {0u, 1u}) {
    SCOPED_TRACE(mode);
    const size_t before = f.calls().size();
    coin_mode = mode;
    for (u32 i = 0; i < 2; ++i) {
      const u32 s = kFighter + kSpheres + 0x2C * i;
      f.set_u32(s + 4, 0x808B0000 + i);
      f.set_f32(s + 0x08, 10.0f + f32(i));
      f.set_f32(s + 0x0C, 20.0f);
      f.set_f32(s + 0x10, 30.0f);
    }
    run(kCoinPlace);
    EXPECT_EQ(f.calls()[before].target, kCoinMode);
    EXPECT_EQ(f.calls()[before].lr, site(kCoinPlace, 0));
    // Outside coin mode the mode query is the only call; in it, one bone query for each sphere
    // follows.
    ASSERT_EQ(f.calls().size() - before, mode ? 3u : 1u);
    for (u32 i = 0; i < 2; ++i) {
      const u32 s = kFighter + kSpheres + 0x2C * i;
      if (!mode) {
        EXPECT_EQ(f32_at(s + 0x08), 10.0f + f32(i));
        continue;
      }
      const testing::StubCall& call = f.calls()[before + 1 + i];
      EXPECT_EQ(call.target, kBonePoint);
      EXPECT_EQ(call.arg(3), 0x808B0000 + i);
      EXPECT_EQ(call.arg(4), kDesc + 20 * i + 4);
      EXPECT_EQ(call.arg(5), s + 0x08);
      EXPECT_EQ(f32_at(s + 0x14), 10.0f + f32(i));
      EXPECT_EQ(f32_at(s + 0x18), 20.0f);
      // The previous position is a plain copy of the old one, so its depth of 30 survives, while
      // the depth of the new position is cleared below.
      EXPECT_EQ(f32_at(s + 0x1C), 30.0f);
      EXPECT_EQ(f32_at(s + 0x08), bone_point[0]);
      EXPECT_EQ(rt::read32(cpu(), s + 0x10), 0u);
    }
    EXPECT_EQ(f.calls()[before + (mode ? 1 : 0)].lr, mode ? site(kCoinPlace, 1) : site(kCoinPlace, 0));
  }
}

struct CoinBench : Bench {
  static constexpr u32 kOtherKind = 0x80A00000, kMasked = 0x80A10000, kCoin = 0x80A20000;
  CoinBench() {
    // Slot 3 and frame word 1 are both odd, which lets the coin test run on this frame.
    set_byte(0x0C, 3);
    set_field(0x38, 1.25f);
    frame_word = 1;
    f.set_u32(kLinkHeads + 0x24, kOtherKind);
    // Chains the three items in the order other kind, masked, coin. Each pass stores the link
    // chosen by the pass before and then picks the next, ending in 0.
    u32 next = kMasked;
    for (const u32 g : {kOtherKind, kMasked, kCoin}) {
      const u32 it = g + 0x1000;
      f.set_u32(g + 0x2C, it);
      f.set_u32(g + 0x08, next);
      next = g == kOtherKind ? kCoin : 0;
      f.set_u32(it + 0x04, g);
      // Only kind 158 is treated as a coin, so the first item drops out before its owner is looked
      // at.
      f.set_u32(it + 0x10, g == kOtherKind ? 157 : 158);
      f.set_u32(it + 0x518, g == kMasked ? kGObj : kPartnerGObj);
      f.set_f32(it + 0x38, 0.625f);
    }
    // The owner of this coin is self, and its mask lacks 0x40, so it is passed over; the next coin
    // belongs to the partner and has the bit it needs.
    f.set_u8(kMasked + 0x1000 + 0xDEC, 0x80);  // same player: bit 0x40 is tested
    f.set_u8(kCoin + 0x1000 + 0xDEC, 0x80);    // another player: bit 0x80
    // Compares the two GObj addresses, so only self counts as its own player.
    f.stub(kIsSamePlayer, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == c.regs.gpr[3] ? 1 : 0; });
    f.stub(kSpheresTouch, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kCoinValue, [](rt::Cpu& c) { c.regs.gpr[3] = 25; });
    f.stub(kGetCoins, [](rt::Cpu& c) { c.regs.gpr[3] = 100; });
    // Close to the 32-bit limit: adding the coin's 25 wraps around to 9.
    f.stub(kGetTotal, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFF0; });
    // The scale is passed by address and lies in the caller's stack frame, so it is read during
    // the call and not after the return.
    f.stub(kEffect, [this](rt::Cpu& c) { effect_scale = rt::read32(c, c.regs.gpr[6]); });
  }
  u32 effect_scale = 0;
};

struct CoinTest : CoinBench, ::testing::Test {};

TEST_F(CoinTest, ATouchedCoinOfTheRightOwnerIsCollectedOnce) {
  run(kCoinTest);
  EXPECT_EQ(byte(0x2229) & 0x08, 0);
  const u32 coin_it = kCoin + 0x1000;
  // There are two owner queries but one sphere test: the masked coin ends after its owner query,
  // and once the first sphere has hit, the second is not tried.
  ASSERT_EQ(order(), (std::vector<u32>{kCoinMode, kFrameWord, kInPlay, kIsSamePlayer, kIsSamePlayer, kSpheresTouch,
                                       kCoinValue, kGetCoins, kSetCoins, kGetTotal, kSetTotal, kSound, kEffect,
                                       kRemoveItem}));
  const auto& c = f.calls();
  // From here the call number and the site number agree only up to call 2. The owner query runs
  // twice from entry 3, so the later calls are one ahead of their entries.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(c[i].lr, site(kCoinTest, i));
  EXPECT_EQ(c[2].arg(3), kGObj);
  EXPECT_EQ(c[3].arg(3), kGObj);
  EXPECT_EQ(c[3].arg(4), kGObj);
  EXPECT_EQ(c[4].arg(4), kPartnerGObj);
  EXPECT_EQ(c[4].lr, site(kCoinTest, 3));
  EXPECT_EQ(c[5].arg(3), coin_it + 0xDF0);
  EXPECT_EQ(c[5].arg(4), kFighter + kSpheres);
  EXPECT_EQ(c[5].farg(1), 0.625);
  EXPECT_EQ(c[5].farg(2), 1.25);
  EXPECT_EQ(c[5].lr, site(kCoinTest, 4));
  EXPECT_EQ(c[6].arg(3), kCoin);
  for (const u32 n : {7u, 8u, 9u, 10u}) EXPECT_EQ(c[n].arg(3), 3u);
  // 100 held plus the coin's value of 25.
  EXPECT_EQ(c[8].arg(4), 125u);
  EXPECT_EQ(c[10].arg(4), 9u);  // 32-bit sum
  EXPECT_EQ(c[11].arg(3), 147u);
  EXPECT_EQ(c[11].arg(4), 127u);
  EXPECT_EQ(c[11].arg(5), 64u);
  EXPECT_EQ(c[11].arg(6), 26u);
  EXPECT_EQ(c[12].arg(3), 1074u);
  EXPECT_EQ(c[12].arg(4), 0u);
  EXPECT_EQ(c[12].arg(5), coin_it + 0xE10);
  EXPECT_EQ(c[12].arg(6), c[12].sp + 0x18);
  EXPECT_FALSE(c[12].float_args());
  EXPECT_EQ(effect_scale, 0x3F800000u);
  EXPECT_EQ(c[13].arg(3), kCoin);
  for (u32 n = 5; n < 14; ++n) EXPECT_EQ(c[n].lr, site(kCoinTest, n - 1)) << n;
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(CoinTest, TheSecondSphereIsTriedWhenTheFirstMisses) {
  // Reports a hit only for the sphere at +0x2C; the coin must then be taken, and only once.
  f.stub(kSpheresTouch, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == kFighter + kSpheres + 0x2C ? 1 : 0; });
  run(kCoinTest);
  const auto touches = f.calls_to(kSpheresTouch);
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[1].arg(4), kFighter + kSpheres + 0x2C);
  EXPECT_EQ(f.calls_to(kRemoveItem).size(), 1u);
}

TEST_F(CoinTest, NoTestOutsideCoinModeTheFighterParityOrPlay) {
  struct Case {
    u32 mode, frame, slot, play;
    bool skip_bit;
    std::vector<u32> calls;
  };
  // The lowest bits of the frame word and the slot must agree, so each fighter is tested on
  // alternate frames. In coin mode a mismatch sets bit 0x08 and stops; a match, as with frame 2
  // and slot 2, clears it before the play query, which then ends the last case. Outside coin mode
  // the bit is not touched.
  for (const Case& c : {Case{0, 1, 3, 0, true, {kCoinMode}}, Case{1, 0, 3, 0, true, {kCoinMode, kFrameWord}},
                       Case{1, 1, 2, 0, true, {kCoinMode, kFrameWord}},
                       Case{1, 2, 2, 2, false, {kCoinMode, kFrameWord, kInPlay}}}) {
    SCOPED_TRACE(::testing::Message() << c.mode << c.frame << c.slot << c.play);
    CoinBench t;
    t.coin_mode = c.mode;
    t.frame_word = c.frame;
    t.self_play = c.play;
    t.set_byte(0x0C, u8(c.slot));
    // The bit starts opposite to its expected value in coin mode, so a missing store would be
    // caught. Without coin mode it starts set and has to stay so.
    t.set_byte(0x2229, c.mode ? u8(0xF7 | (c.skip_bit ? 0 : 0x08)) : 0x08);
    t.run(kCoinTest);
    EXPECT_EQ(t.order(), c.calls);
    EXPECT_EQ((t.byte(0x2229) & 0x08) != 0, c.skip_bit);
    if (c.mode) {
      // The other seven bits must keep their value.
      EXPECT_EQ(t.byte(0x2229) | 0x08, 0xFF);
    }
  }
}

TEST_F(CoinTest, NoCoinsTouchedCollectsNothing) {
  f.stub(kSpheresTouch, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  run(kCoinTest);
  // Both spheres are tried against the one coin that passes the owner check, and neither the
  // masked coin nor the other kind adds a test.
  EXPECT_EQ(f.calls_to(kSpheresTouch).size(), 2u);
  EXPECT_TRUE(f.calls_to(kCoinValue).empty());
  EXPECT_TRUE(f.calls_to(kRemoveItem).empty());
}

}  // namespace
}  // namespace korv::game::sub24
