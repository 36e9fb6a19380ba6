// The ground thunder jolt on the port fixture: the spawn's descriptor and its
// start at the box centre when the path crosses the stage, the launch's angle
// and effect by kind, the partner words, the first contact that makes the
// companion with its facing, the ride with its pairing checks and turn
// limit, the hit slots, the reflection and shield bounce with their wrap,
// joint checks and the stop of a wrap that cannot end.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>

#include "ppc/fp_arith.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_zorvik_ground_jolt_test {
namespace item_zorvik_ground_jolt_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::frame;
using projectile_test::stop_text;
using projectile_test::store_addresses;

// Guest entry points the tests run directly. The four in kHits sit apart because they must all
// behave alike, so the tests loop over them.
constexpr u32 kPartnerOf = 0x802B3368, kSpawn = 0x802B338C, kDestroyed = 0x802B34E4, kUnpair = 0x802B3544;
constexpr u32 kLaunch = 0x802B3554, kAnim0 = 0x802B3680, kAnim1 = 0x802B36BC, kPhys0 = 0x802B3790;
constexpr u32 kPhys1 = 0x802B37F0, kColl0 = 0x802B3808, kColl1 = 0x802B397C, kReflected = 0x802B3AF8;
constexpr u32 kHits[] = {0x802B3A94, 0x802B3C44, 0x802B3CA8, 0x802B3D0C};
constexpr u32 kBounced = 0x802B3D70, kEvtUnk = 0x802B3EDC;

// Callees of the jolt code. The Jolt constructor stubs every address in this group, so a test sees
// the call and its arguments and chooses the answer instead of running the real routine.
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kBoxCentre = 0x8026BB68, kDebug = 0x80225DD8, kLineCheck = 0x8026E9A4, kSetLife = 0x80275158;
constexpr u32 kCountDown = 0x80273130, kShow = 0x80272940, kNoHitboxes = 0x802725D4, kEffect = 0x8005FDDC;
constexpr u32 kDestroyEffects = 0x8005B880, kAtan2 = 0x80022C30, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kAngleBetween = 0x8000D620, kMirror = 0x8000DC6C, kMarkDirty = 0x803732E8;
constexpr u32 kCompanion = 0x802B4224, kHandContact = 0x802B3F88, kBackRef = 0x802B3EFC, kCarry = 0x802B3F20;
constexpr u32 kDropBackRef = 0x802B43B0;

// Two guest addresses that serve only as recognisable values here. The tests compare them as they
// pass through registers and item words and never fill in what lies behind them.
constexpr u32 kFighter = 0x806D0000, kPartner = 0x806E0000;
// The item's own words, as offsets from kItem. The last three are vectors of three singles each,
// so they lie 12 bytes apart: 0xDE8, 0xDF4 and 0xE00.
constexpr u32 kAngle = kItem + 0xDD4, kShooter = kItem + 0xDD8, kPartnerWord = kItem + 0xDDC;
constexpr u32 kEffectOn = kItem + 0xDE0, kContacts = kItem + 0xDE4, kPrevPos = kItem + 0xDE8;
constexpr u32 kNormal = kItem + 0xDF4, kPrevNormal = kItem + 0xE00;
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Kept as doubles because the expected angles are added in double and rounded to single after each
// step; single constants would give other last bits.
constexpr f64 kPi = 3.141592653589793, kTwoPi = 6.283185307179586;

// Comparing bit patterns tells -0.0 from 0.0 and lets a NaN match itself, which a float comparison
// cannot do.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(u32 b) { return std::bit_cast<f32>(b); }

struct Jolt : Projectile {
  Jolt() : Projectile({"vantor/it/kinds/itzorviktjoltground"}) {
    stub_all({kCreate,         kEnterState, kUngrabbable, kForget,  kBoxCentre,    kDebug,
              kLineCheck,      kSetLife,    kCountDown,   kShow,    kNoHitboxes,   kEffect,
              kDestroyEffects, kAtan2,      kCos,         kSin,     kAngleBetween, kMirror,
              kMarkDirty,      kCompanion,  kHandContact, kBackRef, kCarry,        kDropBackRef});
    // This owner must come back as the first argument when the first contact makes the companion.
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0x10, 89);
    // The four attributes show up again in the expectations: 90.0 is the life given at spawn, -0.5
    // the launch angle, 2.25 the speed multiplied by cosine and sine, and 0.75 the largest turn
    // the ride follows.
    f.set_f32(kAttrs + 0x00, 90.0f);
    f.set_f32(kAttrs + 0x04, -0.5f);
    f.set_f32(kAttrs + 0x08, 2.25f);
    f.set_f32(kAttrs + 0x0C, 0.75f);
  }
  // Reduces the recorded calls to their targets in call order, so one comparison checks which
  // calls were made, how many and in what sequence.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Runs a function and returns the line number of the assertion it hits, or 0 when it finishes
  // without one. The line arrives in r4 and also selects the expected message: 660 has its own
  // text, and any other line is held to the second one.
  u32 expect_assert(u32 fn) {
    u32 line = 0;
    f.stub(0x80388220, [&](rt::Cpu& c) {
      line = c.regs.gpr[4];
      EXPECT_EQ(c.regs.gpr[3], 0x804D54A8u);
      EXPECT_EQ(c.regs.gpr[5], line == 660 ? 0x804D54B0u : 0x803F71B0u);
      // The throw leaves the guest function at the assertion, so nothing behind the failed check
      // runs on the bad joint.
      throw AssertStop{line};
    });
    try {
      run(fn);
    } catch (const AssertStop&) {
    }
    return line;
  }
};

TEST_F(Jolt, SpawnStartsAtTheBoxCentreWhenThePathCrossesTheStage) {
  // Any answer other than zero counts as a crossing, so 2 and the bare sign bit must act like 1.
  for (const u32 hit : {0u, 1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(hit ? "the path crosses the stage" : "a clear path");
    SCOPED_TRACE(hit);
    set_vec(kPos, 4.0f, 5.0f, 66.0f);
    set_vec(kItem + 0x4C, 40.0f, 50.0f, 60.0f);
    // Leftover values, here and in the two words below, so that the zeros expected later can only
    // come from the spawn's own writes.
    set_vec(kNormal, 9.0f, 9.0f, 9.0f);
    f.set_u32(kItem + 0xDAC, 7);
    f.set_u32(kItem + 0xDB8, 7);
    u32 desc = 0;
    f.stub(kBoxCentre, [&](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(1.5f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(-2.5f));
      rt::write32(c, c.regs.gpr[4] + 8, bits(3.5f));
    });
    f.stub(kCreate, [&](rt::Cpu& c) {
      // The descriptor lives in the spawn's stack frame, so its fields are checked here, while
      // creation is looking at them. The address is kept for the checks after the return.
      desc = c.regs.gpr[3];
      EXPECT_EQ(rt::read32(c, desc + 8), 147u);
      EXPECT_EQ(rt::read32(c, desc + 0x20), bits(4.0f));
      // The start position takes x from kPos, but its z is zero although kPos holds 66.0.
      EXPECT_EQ(rt::read32(c, desc + 0x28), 0u);
      EXPECT_EQ(rt::read32(c, desc + 0x38), bits(-1.0f));
      EXPECT_EQ(rt::read32(c, desc + 0x00), kFighter);
      EXPECT_EQ(rt::read32(c, desc + 0x04), kFighter);
      // Only the top bit of this byte is checked; the mask leaves the other seven open.
      EXPECT_EQ(rt::read8(c, desc + 0x44) & 0x80, 0x80u);
      EXPECT_EQ(rt::read32(c, desc + 0x40), 0u);
      c.regs.gpr[3] = kGObj;
    });
    words[kLineCheck] = {hit};
    f.set_u32(kItem + 0x10, 147);
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = 147;
    // The register holds a pair of values, so both halves are set. The single -1.0 is expected at
    // descriptor offset 0x38.
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    f.clear_calls();
    f.call(kSpawn);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(desc, frame(0x98) + 0x2C);
    const auto check = f.calls_to(kLineCheck);
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0].arg(3), kGObj);
    // The checked path runs between two vectors inside the descriptor. The output goes to the
    // stack frame, not to the item's own normal, which must stay zero.
    EXPECT_EQ(check[0].arg(4), desc + 0x14);
    EXPECT_EQ(check[0].arg(5), desc + 0x20);
    EXPECT_EQ(check[0].arg(6), frame(0x98) + 0x1C);
    // With a crossing the item is moved to the box centre, x 1.5 and z 3.5; with a clear path it
    // keeps the 40.0 and 60.0 it had after creation.
    EXPECT_EQ(get(kItem + 0x4C), hit ? 1.5f : 40.0f);
    EXPECT_EQ(get(kItem + 0x54), hit ? 3.5f : 60.0f);
    EXPECT_EQ(word(kItem + 0xDAC), 0u);
    EXPECT_EQ(word(kItem + 0xDB8), 0u);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 90.0);
    EXPECT_EQ(word(kPartnerWord), 0u);
    EXPECT_EQ(word(kContacts), 0u);
    // The previous position is the box centre, hit or not.
    EXPECT_EQ(get(kPrevPos), 1.5f);
    EXPECT_EQ(get(kPrevPos + 4), -2.5f);
    EXPECT_EQ(get(kPrevPos + 8), 3.5f);
    EXPECT_EQ(word(kNormal), 0u);
    EXPECT_EQ(word(kNormal + 8), 0u);
    EXPECT_EQ(word(kShooter), kFighter);
    // The box centre is asked for before anything is created. The effect is in the list because
    // kind 147 launches with one; a kind such as 148 would leave it out.
    EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate, kLineCheck, kSetLife, kUngrabbable, kShow, kEnterState,
                                         kEffect, kDebug}));
  }
  // Nothing made.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // When creation answers 0 the spawn returns 0 and stops there: no line check, no life and no
  // state change on an item that does not exist.
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kPos;
  f.clear_calls();
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate}));
}

TEST_F(Jolt, LaunchAngleAndEffectByKind) {
  struct Case {
    const char* what;
    u32 kind;
    f32 facing, launch;
    u32 angle;
    u32 effect;  // 0: none
  };
  // Among these facings only 1.0 keeps the launch angle as it is. The others, 0.5 and NaN
  // included, get pi plus the angle's magnitude, so -0.5 and 0.5 both become about 3.64. The kind
  // alone decides the effect: 89 and 91 give 1213, 147 and 149 give 1197, and 90 and 148 give
  // none.
  const Case cases[] = {
      {"facing right keeps the launch angle", 89, 1.0f, -0.5f, bits(-0.5f), 1213},
      {"facing left: pi plus its magnitude", 91, -1.0f, -0.5f, bits(f32(kPi + 0.5)), 1213},
      {"a positive launch angle", 147, -1.0f, 0.5f, bits(f32(kPi + 0.5)), 1197},
      {"facing not a number", 149, kNaN, 0.25f, bits(f32(kPi + 0.25)), 1197},
      {"another kind: no effect", 90, 0.5f, 1.0f, bits(f32(kPi + 1.0)), 0},
      {"kind 148", 148, 1.0f, 2.0f, bits(2.0f), 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_f32(kItem + 0x2C, k.facing);
    f.set_f32(kAttrs + 4, k.launch);
    f.set_u32(kAngle, 0x11111111);
    // An odd marker: it must survive a launch without an effect, which shows that the word is
    // written only when an effect is made.
    f.set_u32(kEffectOn, 0x55);
    // All bits start set, so the check below proves that the launch clears bit 0x1000 and no
    // other.
    f.set_u32(kItem + 0xDC8, 0xFFFFFFFF);
    run(kLaunch, kFighter);
    EXPECT_EQ(word(kAngle), k.angle);
    EXPECT_EQ(word(kItem + 0xDC8), 0xFFFFEFFFu);  // the stand-in clears nothing itself
    const auto effect = f.calls_to(kEffect);
    if (k.effect == 0) {
      EXPECT_TRUE(effect.empty());
      EXPECT_EQ(word(kEffectOn), 0x55u);
    } else {
      ASSERT_EQ(effect.size(), 1u);
      EXPECT_EQ(effect[0].arg(3), k.effect);
      EXPECT_EQ(effect[0].arg(4), kGObj);
      EXPECT_EQ(effect[0].arg(5), kRoot);
      EXPECT_EQ(word(kEffectOn), 1u);
    }
    const auto state = f.calls_to(kEnterState);
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].arg(4), 0u);
    EXPECT_EQ(state[0].arg(5), 2u);
    EXPECT_EQ(f.calls().back().target, kDebug);
    EXPECT_EQ(f.calls().back().arg(4), kFighter);
  }
}

TEST_F(Jolt, PartnerWords) {
  f.set_u32(kPartnerWord, kPartner);
  EXPECT_EQ(run(kPartnerOf), kPartner);
  // A null GObj must give 0 without being read. The register is set by hand because run passes
  // kGObj by default.
  f.cpu().regs.gpr[3] = 0;
  f.call(kPartnerOf);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // The second guard: a GObj whose item pointer at 0x2C is null also gives 0. The pointer is put
  // back below because the unpair calls need the item.
  f.set_u32(kGObj + 0x2C, 0);
  EXPECT_EQ(run(kPartnerOf), 0u);
  f.set_u32(kGObj + 0x2C, kItem);
  // Clearing stores even a zero word.
  for (const u32 before : {kPartner, 0u}) {
    f.set_u32(kPartnerWord, before);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(kUnpair);
    EXPECT_EQ(word(kPartnerWord), 0u);
    // The log is searched over 0x1000 bytes of the item, so a stray store to any other word there
    // would fail the test.
    EXPECT_EQ(store_addresses(log, kItem, kItem + 0x1000), (std::vector<u32>{kPartnerWord}));
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(Jolt, FallingFrameAndFlight) {
  set_vec(kItem + 0x4C, 1.0f, 2.0f, 3.0f);
  // One queued answer serves two runs: the first frame gets 1 and ends the jolt, the second finds
  // the queue empty, gets 0 and goes on.
  words[kCountDown] = {1};
  EXPECT_EQ(run(kAnim0), 1u);
  EXPECT_EQ(get(kPrevPos + 8), 3.0f);
  EXPECT_EQ(order(), (std::vector<u32>{kCountDown}));
  EXPECT_EQ(run(kAnim0), 0u);

  f.set_f32(kAngle, 0.75f);
  // These answers are not the cosine and sine of 0.75. They only have to be told apart, so a swap
  // of the two velocity components would show.
  floats[kCos] = {0.3f};
  floats[kSin] = {-0.6f};
  set_vec(kItem + 0x40, 5.0f, 5.0f, 5.0f);
  run(kPhys0);
  EXPECT_EQ(order(), (std::vector<u32>{kCos, kSin}));
  EXPECT_EQ(f.calls()[0].farg(1), double(0.75f));
  EXPECT_EQ(f.calls()[1].farg(1), double(0.75f));
  // The expected product uses the guest's single-precision multiply, so it is rounded as the code
  // under test rounds it.
  EXPECT_EQ(get(kItem + 0x40), f32(ppc::fmuls(2.25f, 0.3f)));
  EXPECT_EQ(get(kItem + 0x44), f32(ppc::fmuls(2.25f, -0.6f)));
  // Flight sets only x and y; the 5.0 in z is left alone. The next function starts from this
  // velocity and must clear all three parts.
  EXPECT_EQ(get(kItem + 0x48), 5.0f);

  run(kPhys1);
  EXPECT_EQ(word(kItem + 0x40), 0u);
  EXPECT_EQ(word(kItem + 0x44), 0u);
  EXPECT_EQ(word(kItem + 0x48), 0u);
}

TEST_F(Jolt, FirstContactMakesTheCompanionWithItsFacing) {
  struct Case {
    const char* what;
    f32 a1, a2;
    f32 facing;
    u32 companion;
  };
  // Pi as a single, about 3.14159274, lies just above pi as a double, while the next single down,
  // about 3.14159250, lies below it. The pair pins the comparison to the double value.
  const f32 pi_single = single(0x40490FDB), below = single(0x40490FDA);
  // The difference is the second angle minus the first, raised by two pi when negative. From 1.0
  // and 0.5 comes -0.5, then about 5.78, which is above pi and gives facing 1.0; from 0.0 and 0.5
  // comes 0.5 and facing -1.0. A NaN is not below pi, so it gives 1.0 as well.
  const Case cases[] = {
      {"difference pi as a single: above pi", 0.0f, pi_single, 1.0f, kPartner},
      {"the next single below", 0.0f, below, -1.0f, kPartner},
      {"a negative difference wraps up", 1.0f, 0.5f, 1.0f, kPartner},
      {"a small positive one", 0.0f, 0.5f, -1.0f, kPartner},
      {"not a number", kNaN, 0.5f, 1.0f, kPartner},
      {"no companion ends the jolt", 0.0f, 0.5f, -1.0f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_vec(kNormal, 0.25f, 0.5f, 0.0f);
    set_vec(kPrevNormal, 7.0f, 7.0f, 7.0f);
    set_vec(kItem + 0x40, 1.0f, -2.0f, 0.0f);
    f.set_u32(kItem + 0x10, 91);
    f.set_u32(kEffectOn, 1);
    // A recognisable count that is reset only once the contact is handed to a companion. When none
    // is made it must remain as it was.
    f.set_u32(kContacts, 0x80000005);
    words[kLineCheck] = {1};
    // The first answer is the angle of the surface normal, the second that of the velocity;
    // swapping them would reverse the facing.
    floats[kAtan2] = {k.a1, k.a2};
    words[kCompanion] = {k.companion};
    EXPECT_EQ(run(kColl0), k.companion == 0 ? 1u : 0u);
    const auto atan = f.calls_to(kAtan2);
    ASSERT_EQ(atan.size(), 2u);
    EXPECT_EQ(atan[0].farg(1), 0.5);  // normal y, then x
    EXPECT_EQ(atan[0].farg(2), 0.25);
    EXPECT_EQ(atan[1].farg(1), -2.0);
    EXPECT_EQ(atan[1].farg(2), 1.0);
    const auto made = f.calls_to(kCompanion);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].arg(3), kOwner);
    EXPECT_EQ(made[0].arg(4), kGObj);
    EXPECT_EQ(made[0].arg(5), kItem + 0x4C);
    // The companion's kind is one above the jolt's: 91 asks for 92.
    EXPECT_EQ(made[0].arg(6), 92u);
    EXPECT_EQ(made[0].farg(1), double(k.facing));
    EXPECT_EQ(word(kPartnerWord), k.companion);
    // The effect flag is cleared and state 1 entered even when no companion could be made, so
    // these checks stand before the early continue.
    EXPECT_EQ(word(kEffectOn), 0u);
    EXPECT_EQ(get(kPrevNormal), 0.25f);
    const auto check = f.calls_to(kLineCheck);
    EXPECT_EQ(check.at(0).arg(4), kPrevPos);
    EXPECT_EQ(check.at(0).arg(5), kItem + 0x4C);
    EXPECT_EQ(check.at(0).arg(6), kNormal);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
    if (k.companion == 0) {
      EXPECT_TRUE(f.calls_to(kHandContact).empty());
      EXPECT_EQ(word(kContacts), 0x80000005u);
      continue;
    }
    const auto hand = f.calls_to(kHandContact);
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(hand[0].arg(3), kPartner);
    EXPECT_EQ(hand[0].arg(4), kItem + 0x4C);
    EXPECT_EQ(hand[0].arg(5), kItem + 0x378);
    EXPECT_EQ(hand[0].arg(6), kNormal);
    EXPECT_EQ(word(kContacts), 0u);
    EXPECT_EQ(order().back(), kNoHitboxes);
  }
  // No contact.
  set_vec(kPrevNormal, 7.0f, 7.0f, 7.0f);
  words[kLineCheck] = {0};
  // Without contact the line check is the only call. The previous normal still changes from 7.0 to
  // 0.25, because it is copied before the check.
  EXPECT_EQ(run(kColl0), 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kLineCheck}));
  EXPECT_EQ(get(kPrevNormal), 0.25f);
}

TEST_F(Jolt, RideChecksThePairingAndFollowsTheCompanion) {
  struct Case {
    const char* what;
    u32 partner, back_ref, counted;
    u32 result;
    bool carried;
  };
  // The ride goes on only while the partner exists and its back reference names this very jolt.
  // The life count ends it on exactly 1, so an answer of 2 carries on.
  const Case cases[] = {
      {"paired", kPartner, kGObj, 0, 0, true},
      {"no partner", 0, kGObj, 0, 1, false},
      {"the companion holds another jolt", kPartner, kGObj + 0x80, 0, 1, false},
      {"life over", kPartner, kGObj, 1, 1, false},
      {"a count of 2 is not the end", kPartner, kGObj, 2, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kPartnerWord, k.partner);
    set_vec(kItem + 0x4C, 1.0f, 2.0f, 3.0f);
    set_vec(kPrevPos, 0.0f, 0.0f, 0.0f);
    words[kBackRef] = {k.back_ref};
    words[kCountDown] = {k.counted};
    EXPECT_EQ(run(kAnim1), k.result);
    // With no partner the function gives up before any call, so the life is not even counted down.
    if (k.partner == 0) {
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    EXPECT_EQ(f.calls_to(kBackRef).at(0).arg(3), kPartner);
    const auto carry = f.calls_to(kCarry);
    ASSERT_EQ(carry.size(), k.carried ? 1u : 0u);
    if (k.carried) {
      EXPECT_EQ(carry[0].arg(3), kPartner);
      EXPECT_EQ(carry[0].arg(4), kItem + 0x4C);
    }
    // Once the pairing holds, the position is saved as the previous one, even on the frame in
    // which the life runs out.
    if (k.back_ref == kGObj) {
      EXPECT_EQ(get(kPrevPos + 8), 3.0f);
    }
  }
}

TEST_F(Jolt, RideContactsAndTheTurnLimit) {
  struct Case {
    const char* what;
    u32 contacts, hit;
    f32 max_turn, turn;
    u32 partner, result, contacts_after;
    bool handed;
  };
  // A frame without contact raises the count, 3 to 4. A followed contact resets it to 0 before the
  // same step, so it ends at 1. When the jolt ends the count stays at 3. A negative count skips
  // the line check but is still raised: 0xFFFFFFFF becomes 0.
  const Case cases[] = {
      {"no contact counts on", 3, 0, 0.75f, 0.0f, kPartner, 0, 4, false},
      {"a new contact", 3, 1, 0.75f, 0.5f, kPartner, 0, 1, true},
      {"a new contact, answered 2", 3, 2, 0.75f, 0.5f, kPartner, 0, 1, true},
      {"a new contact, the sign bit", 3, 0x80000000, 0.75f, 0.5f, kPartner, 0, 1, true},
      {"a turn at the limit is followed", 3, 1, 0.75f, 0.75f, kPartner, 0, 1, true},
      {"a sharper turn ends the jolt", 3, 1, 0.75f, 0.8f, kPartner, 1, 3, false},
      {"a negative limit is its magnitude", 3, 1, -0.75f, 0.8f, kPartner, 1, 3, false},
      {"no limit", 3, 1, 0.0f, 3.0f, kPartner, 0, 1, true},
      {"a limit of -0.0 is none", 3, 1, -0.0f, 3.0f, kPartner, 0, 1, true},
      {"a limit not a number is one", 3, 1, kNaN, 3.0f, kPartner, 0, 1, true},
      {"no partner ends the jolt", 3, 1, 0.0f, 0.0f, 0, 1, 3, false},
      {"negative frames skip the check", 0xFFFFFFFF, 1, 0.75f, 9.0f, kPartner, 0, 0, false},
      {"the most negative count", 0x80000000, 1, 0.75f, 9.0f, kPartner, 0, 0x80000001, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kContacts, k.contacts);
    f.set_f32(kAttrs + 0x0C, k.max_turn);
    f.set_u32(kPartnerWord, k.partner);
    set_vec(kNormal, 0.0f, 1.0f, 0.0f);
    set_vec(kPrevNormal, 5.0f, 5.0f, 5.0f);
    words[kLineCheck] = {k.hit};
    floats[kAngleBetween] = {k.turn};
    EXPECT_EQ(run(kColl1), k.result);
    EXPECT_EQ(word(kContacts), k.contacts_after);
    EXPECT_EQ(f.calls_to(kHandContact).size(), k.handed ? 1u : 0u);
    // The count is signed in the guest, so values from 0x80000000 up are negative and no line
    // check is expected for them.
    const bool checked = k.contacts < 0x80000000;
    EXPECT_EQ(f.calls_to(kLineCheck).size(), checked ? 1u : 0u);
    if (checked) {
      EXPECT_EQ(get(kPrevNormal + 4), 1.0f);
    }
    // A limit of -0.0 equals 0.0 and means no measuring. A NaN limit equals nothing, so the turn
    // is measured, but 3.0 is not greater than NaN and the contact is followed.
    const bool measured = checked && k.hit && !(k.max_turn == 0.0f);
    ASSERT_EQ(f.calls_to(kAngleBetween).size(), measured ? 1u : 0u);
    if (measured) {
      EXPECT_EQ(f.calls_to(kAngleBetween)[0].arg(3), kNormal);
      // The turn is measured between the new normal and the one saved before the check, so the
      // copy has to come first.
      EXPECT_EQ(f.calls_to(kAngleBetween)[0].arg(4), kPrevNormal);
    }
  }
}

TEST_F(Jolt, HitSlotsReleaseTheCompanion) {
  for (const u32 partner : {kPartner, 0u}) {
    for (const u32 slot : kHits) {
      f.set_u32(kPartnerWord, partner);
      f.set_u32(kEffectOn, 1);
      EXPECT_EQ(run(slot), 1u);
      EXPECT_EQ(word(kPartnerWord), 0u);
      EXPECT_EQ(word(kEffectOn), 0u);
      if (partner != 0) {
        // The companion is told to drop its reference before the effects go. Without a partner
        // that call must not be made at all, and both words end at zero either way.
        EXPECT_EQ(order(), (std::vector<u32>{kDropBackRef, kDestroyEffects}));
        EXPECT_EQ(f.calls()[0].arg(3), kPartner);
      } else {
        EXPECT_EQ(order(), (std::vector<u32>{kDestroyEffects}));
      }
    }
    f.set_u32(kPartnerWord, partner);
    f.set_u32(kEffectOn, 1);
    f.cpu().regs.gpr[3] = kGObj;
    run(kDestroyed);
    EXPECT_EQ(word(kEffectOn), 0u);
    // For the destroy callback only the last call and the cleared effect flag are held fixed, with
    // and without a partner.
    EXPECT_EQ(f.calls().back().target, kDestroyEffects);
  }
  run(kEvtUnk, kFighter);
  EXPECT_EQ(order(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(4), kFighter);
}

TEST_F(Jolt, ReflectionTurnsAndWrapsTheAngle) {
  struct Case {
    const char* what;
    f32 angle;
    // Every store to the angle in order: first the turned value, then one per wrap step. This
    // fixes the number of steps and the rounding to single after each, not just the final angle.
    std::vector<u32> stores;
  };
  const f32 up = f32(f64(0.5f) + kPi);
  // For -4.0, adding pi gives about -0.86 and one step up gives 5.42. For -10.0 the sum is about
  // -6.86, so it takes two steps, through -0.58 to 5.71. A NaN is neither below zero nor above two
  // pi and is stored once.
  const Case cases[] = {
      {"0.5 turns without a wrap", 0.5f, {bits(up)}},
      {"pi as a single lands on two pi as a single, above two pi",
       single(0x40490FDB),
       {bits(f32(f64(single(0x40490FDB)) + kPi)), bits(f32(f64(f32(f64(single(0x40490FDB)) + kPi)) - kTwoPi))}},
      {"-4.0 wraps up", -4.0f, {bits(f32(-4.0 + kPi)), bits(f32(f64(f32(-4.0 + kPi)) + kTwoPi))}},
      {"-10.0 takes two steps up",
       -10.0f,
       {bits(f32(-10.0 + kPi)), bits(f32(f64(f32(-10.0 + kPi)) + kTwoPi)),
        bits(f32(f64(f32(f64(f32(-10.0 + kPi)) + kTwoPi)) + kTwoPi))}},
      {"not a number", kNaN, {0x7FC00000}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kAngle, k.angle);
    f.set_f32(kItem + 0x2C, 1.0f);
    f.set_u32(kRoot + 0x14, 0);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(kReflected);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(projectile_test::stores_to(log, kAngle), k.stores);
    EXPECT_EQ(get(kItem + 0x2C), -1.0f);
    // The joint's rotation is a quarter turn with the sign of the new facing: facing goes from 1.0
    // to -1.0, so the rotation is minus half pi.
    EXPECT_EQ(get(kRoot + 0x20), f32(-(kPi / 2.0)));
    EXPECT_EQ(order(), (std::vector<u32>{kMarkDirty}));
  }
  // The example of the wrap: two pi as a single lies above two pi.
  EXPECT_EQ(f32(f64(single(0x40C90FDB)) - kTwoPi), f32(1.7484555314695172e-07));
}

TEST_F(Jolt, ShieldBounceMirrorsAndFaces) {
  struct Case {
    const char* what;
    f32 vx, a, facing;
    std::vector<u32> stores;
  };
  // The raw angle is stored first and wrapped after: -1.0 becomes about 5.28, and 7.0 becomes
  // about 0.72. The facing comes from the mirrored x alone, and -0.0 counts as not negative.
  const Case cases[] = {
      {"right", 2.0f, 0.5f, 1.0f, {bits(0.5f)}},
      {"left, a negative angle wraps", -2.0f, -1.0f, -1.0f, {bits(-1.0f), bits(f32(-1.0 + kTwoPi))}},
      {"x zero faces right", 0.0f, 1.0f, 1.0f, {bits(1.0f)}},
      {"x -0.0 faces right", -0.0f, 7.0f, 1.0f, {bits(7.0f), bits(f32(7.0 - kTwoPi))}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_vec(kItem + 0x40, 9.0f, 9.0f, 9.0f);
    f.stub(kMirror, [&](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], kItem + 0x40);
      EXPECT_EQ(c.regs.gpr[4], kItem + 0xC58);
      rt::write32(c, kItem + 0x40, bits(k.vx));
      rt::write32(c, kItem + 0x44, bits(3.0f));
    });
    floats[kAtan2] = {k.a};
    f.set_u32(kRoot + 0x14, 0x40);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(kBounced);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kMirror, kAtan2}));  // flags 0x40: no marking
    EXPECT_EQ(f.calls()[1].farg(1), 3.0);                     // y, then x
    EXPECT_EQ(f.calls()[1].farg(2), double(k.vx));
    EXPECT_EQ(projectile_test::stores_to(log, kAngle), k.stores);
    EXPECT_EQ(get(kItem + 0x2C), k.facing);
    EXPECT_EQ(get(kRoot + 0x20), f32(kPi / 2.0 * k.facing));
  }
}

TEST_F(Jolt, JointChecksOfTheTurningSlots) {
  for (const u32 fn : {kReflected, kBounced}) {
    // Enough answers for all four runs below, since a bounce asks for at most one in each. The
    // reflection asks for none.
    floats[kAtan2] = {1.0f, 1.0f, 1.0f, 1.0f};
    f.set_u32(kGObj + 0x28, 0);
    EXPECT_EQ(expect_assert(fn), 660u);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x14, 0x20000);
    EXPECT_EQ(expect_assert(fn), 661u);
    // This flag passes the assertion but suppresses the marking. So does 0x40 alone in the bounce
    // test, while 0x800000 together with 0x40 marks the joint again.
    f.set_u32(kRoot + 0x14, 0x2000000);
    f.set_f32(kAngle, 1.0f);
    EXPECT_EQ(expect_assert(fn), 0u);
    EXPECT_TRUE(f.calls_to(kMarkDirty).empty());
    f.set_u32(kRoot + 0x14, 0x800040);
    EXPECT_EQ(expect_assert(fn), 0u);
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), 1u);
  }
}

TEST_F(Jolt, AWrapThatCannotEndStops) {
  struct Case {
    const char* what;
    u32 fn;
    f32 angle, a1, a2;
  };
  // Adding or taking away two pi leaves an infinity unchanged, so the wrap could never reach its
  // range. The port must report this and stop instead of hanging the test.
  const Case cases[] = {
      {"reflection, infinite", kReflected, kInf, 0.0f, 0.0f},
      {"reflection, minus infinity", kReflected, -kInf, 0.0f, 0.0f},
      {"shield bounce", kBounced, 0.0f, kInf, 0.0f},
      {"the companion's facing", kColl0, 0.0f, 0.0f, -kInf},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kAngle, k.angle);
    f.set_u32(kRoot + 0x14, 0);
    // The facing is only computed after a contact, so the first contact function needs a line
    // check that answers 1 to reach its wrap.
    words[kLineCheck] = {1};
    floats[kAtan2] = {k.a1, k.a2};
    // A bounce asks for one angle, not two, so only the first answer is queued for it.
    if (k.fn == kBounced) floats[kAtan2] = {k.a1};
    EXPECT_EQ(stop_text([&] { run(k.fn); }), fmt::format("the guest loops forever in {:#010x}", k.fn));
  }
}

TEST_F(Jolt, FixedAnswersWhateverTheCallsLeft) {
  for (const u32 slot : kHits) {
    // The last callee leaves a junk value in the result register. The hit slots must still return
    // 1 and the turning slots 0, so each has to set its own answer.
    words[kDestroyEffects] = {0x5A5A5A5A};
    EXPECT_EQ(run(slot), 1u);
  }
  f.set_u32(kRoot + 0x14, 0);
  f.set_f32(kAngle, 1.0f);
  words[kMarkDirty] = {0x5A5A5A5A};
  EXPECT_EQ(run(kReflected), 0u);
  words[kMarkDirty] = {0x5A5A5A5A};
  floats[kAtan2] = {1.0f};
  EXPECT_EQ(run(kBounced), 0u);
  EXPECT_EQ(f.calls().back().target, kMarkDirty);
}

TEST_F(Jolt, TheFirstContactCopiesTheNewNormalAgain) {
  set_vec(kNormal, 0.25f, 0.5f, 0.0f);
  set_vec(kPrevNormal, 7.0f, 7.0f, 7.0f);
  f.stub(kLineCheck, [](rt::Cpu& c) {
    EXPECT_EQ(rt::read32(c, kPrevNormal), bits(0.25f));  // copied before the check
    rt::write32(c, kNormal, bits(0.6f));
    rt::write32(c, kNormal + 4, bits(0.8f));
    c.regs.gpr[3] = 1;
  });
  words[kCompanion] = {kPartner};
  EXPECT_EQ(run(kColl0), 0u);
  EXPECT_EQ(get(kPrevNormal), 0.6f);
  EXPECT_EQ(get(kPrevNormal + 4), 0.8f);
}

}  // namespace
}  // namespace item_zorvik_ground_jolt_test
}  // namespace korv::game::item_zorvik_ground_jolt_test
