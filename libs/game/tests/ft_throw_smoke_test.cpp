// The throws and the grab breaks on the port fixture: the throw chosen by a
// stick crossing its threshold this frame, the victim's state and the rate,
// the entry's stores and hooks, the per-frame step's turn, release and
// freeze on one frame, the release of a thrown fighter (roles, credit, the
// placing of a bound fighter), the throws' physics and block-form collision,
// the floor filter, the common hit on oneself, and the breaks by side.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_throw_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The partner is two guest records, a game object and its fighter data. Callees differ in which
// one they take, so an expectation must name the right address: kVictimThrown receives
// kPartnerGObj, while kKnockback receives kPartner.
constexpr u32 kPartnerGObj = 0x80640000;
constexpr u32 kPartner = 0x80650000;
constexpr char kUnit[] = "vantor/ft/kinds/ftCommon/ftCo_Throw";

constexpr u32 kKoBreak = 0x800DD100;
constexpr u32 kCaughtBreak = 0x800DD168;
constexpr u32 kThrowCheck = 0x800DD1E4;
constexpr u32 kThrowEntry = 0x800DD398;
constexpr u32 kThrowChoice = 0x800DD4B0;
constexpr u32 kFloorLost = 0x800DD684;
constexpr u32 kFloorFilter = 0x800DD6E4;
constexpr u32 kThrowStep = 0x800DD724;
constexpr u32 kThrowPhys = 0x800DDB90;
constexpr u32 kThrowColl = 0x800DDAC0;
constexpr u32 kRelease = 0x800DDDE4;
constexpr u32 kSelfHit = 0x800DE2F0;

constexpr u32 kChangeMotionState = 0x800693AC;
constexpr u32 kAnimStep = 0x8006EBA4;
constexpr u32 kSetAnimRate = 0x8006F190;
constexpr u32 kGrabImmunity = 0x8007E2F4;
constexpr u32 kStartHits = 0x8007B7A4;
constexpr u32 kCStickX = 0x800DF7F4, kHeldUp = 0x800DF844, kHeldDown = 0x800DF878;
constexpr u32 kVictimThrown = 0x800DE3FC;
constexpr u32 kGrappleBeam = 0x801287C4;
constexpr u32 kStatistics = 0x80040614;
constexpr u32 kReleaseWithOffsets = 0x800DE2A8;
constexpr u32 kVictimLaunch = 0x800DE7C0;
constexpr u32 kVictimStop = 0x800DE920;
constexpr u32 kGrabEnd = 0x800DC920;
constexpr u32 kReleaseHit = 0x800DCFD4;
constexpr u32 kFallOrWait = 0x8007D92C;
constexpr u32 kFall = 0x800CC730;
constexpr u32 kLineFlags = 0x80054CEC;

// The unit, and the fighter holding its partner.
void hold_partner(testing::PortFixture& f) {
  f.register_unit(kUnit);
  // The links run both ways: the object's word at 0x2C leads to the fighter data, and the data's
  // first word leads back to the object. The fighter's word at 0x1A58 names the partner's object.
  // The partner's own 0x1A58 is not written here, so a test that needs the return link sets it, as
  // ReleaseRun does.
  f.set_u32(kPartnerGObj + 0x2C, kPartner);
  f.set_u32(kPartner, kPartnerGObj);
  f.set_u32(kFighter + 0x1A58, kPartnerGObj);
}

// A fighter of its own for each case of a table.
struct Fresh : ft_state_test::FighterStateFixture {
  Fresh() { hold_partner(f); }
  // The test base class leaves TestBody pure virtual, so this empty override is what allows a loop
  // to build the fixture as a local object.
  void TestBody() override {}
};

struct Throws : ft_state_test::FighterStateFixture {
  Throws() { hold_partner(f); }
};

TEST_F(Throws, ThrowInputIsAStickCrossingItsThresholdThisFrame) {
  struct Case {
    f32 x_prev, x, y_prev, y, facing;
    u32 cstick, up, down;  // answers of the held-input checks
    f32 cstick_x;
    u32 throw_id;  // 0: none
  };
  // In the first row x goes from 0 to 0.5 with facing 1, which gives 219; facing -1 gives 220, and
  // so does facing 0, so the product of stick and facing must be above zero for 219. From 0.5 to
  // 0.9 the stick was already past the threshold, so nothing is chosen unless a held-input check
  // answers, and then cstick_x gives the direction.
  const Case cases[] = {
      {0.0f, 0.5f, 0, 0, 1.0f, 0, 0, 0, 0, 219},        {0.0f, 0.5f, 0, 0, -1.0f, 0, 0, 0, 0, 220},
      {0.0f, -0.5f, 0, 0, 1.0f, 0, 0, 0, 0, 220},       {0.0f, 0.5f, 0, 0, 0.0f, 0, 0, 0, 0, 220},
      {0.5f, 0.9f, 0, 0, 1.0f, 0, 0, 0, 0, 0},          {0.5f, 0.9f, 0, 0, 1.0f, 1, 0, 0, -1.0f, 220},
      {0.0f, 0.0f, 0.0f, 0.6f, 1.0f, 0, 0, 0, 0, 221},  {0.0f, 0.0f, 0.6f, 0.9f, 1.0f, 0, 1, 0, 0, 221},
      {0.0f, 0.0f, 0.0f, -0.6f, 1.0f, 0, 0, 0, 0, 222}, {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0, 1, 0, 222},
      {0.0f, 0.49f, -0.5f, 0.59f, 1.0f, 0, 0, 0, 0, 0},
      // Any nonzero answer of a held-input check is a yes.
      {0.5f, 0.9f, 0, 0, 1.0f, 2, 0, 0, -1.0f, 220},    {0.0f, 0.0f, 0.6f, 0.9f, 1.0f, 0, 0x80000000, 0, 0, 221},
      {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0, 2, 0, 222},  {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0, 0x80000000, 0, 222},
  };
  for (const Case& c : cases) {
    Fresh t;
    t.plant(kThrowCheck, {kCStickX, kHeldUp, kHeldDown, kThrowChoice});
    t.answer(kCStickX, c.cstick);
    t.answer(kHeldUp, c.up);
    t.answer(kHeldDown, c.down);
    // These plant the horizontal threshold 0.5, the upward 0.6 and the downward -0.6. Rows that
    // land exactly on a threshold expect a throw, so reaching it counts as crossing, while 0.49
    // and 0.59 fall short.
    t.common(0x98, 0.5f);
    t.common(0xAC, 0.6f);
    t.common(0xB0, -0.6f);
    t.f.set_u32(kFighter + 0x10, 216);
    t.set_field(0x628, c.x_prev);
    t.set_field(0x620, c.x);
    t.set_field(0x62C, c.y_prev);
    t.set_field(0x624, c.y);
    t.set_field(0x638, c.cstick_x);
    t.set_field(0x2C, c.facing);
    t.run(kThrowCheck);
    SCOPED_TRACE(::testing::Message() << c.x_prev << " " << c.x << " " << c.y_prev << " " << c.y);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.throw_id != 0 ? 1u : 0u);
    const auto chosen = t.f.calls_to(kThrowChoice);
    // A wrong count ends the test here, before chosen[0] is read from a list that may be empty.
    ASSERT_EQ(chosen.size(), c.throw_id != 0 ? 1u : 0u);
    if (c.throw_id != 0) {
      EXPECT_EQ(chosen[0].arg(3), kGObj);
      EXPECT_EQ(chosen[0].arg(4), c.throw_id);
    }
  }
}

// The throw id alone settles the victim's state for 219 to 221, which give 239 to 241. For 222 the
// two kinds decide between 242 and 243, and both matter: thrower 5 gives 243 with victim 19 but
// 242 with victim 10, and victim 19 gives 242 with thrower 2.
TEST_F(Throws, VictimStateAndRateFollowTheKindsAndTheFullRateBits) {
  constexpr u32 kThrowerData = 0x80680000, kVictimData = 0x80681000;
  constexpr u32 kThrowerAttrs = 0x80682000, kVictimAttrs = 0x80683000;
  struct Case {
    u32 id, thrower_kind, victim_kind;
    u8 full_rate;
    u32 victim_state;
    f32 rate;
  };
  // Each throw looks at its own bit of full_rate. Bit 0x01 gives 219 the rate 1.0 but leaves 220
  // at the slow rate, 0x04 serves 221 and 0x08 serves 222.
  const Case cases[] = {{219, 2, 2, 0x01, 239, 1.0f},   {220, 2, 2, 0x01, 240, 0.25f}, {221, 2, 2, 0x04, 241, 1.0f},
                        {222, 5, 19, 0x00, 243, 0.25f}, {222, 31, 9, 0x08, 243, 1.0f}, {222, 5, 10, 0x00, 242, 0.25f},
                        {222, 2, 19, 0x00, 242, 0.25f}};
  for (const Case& c : cases) {
    Fresh t;
    t.plant(kThrowChoice, {kThrowEntry});
    t.f.set_u32(kFighter + 0x10C, kThrowerData);
    // The attributes lie two pointers away: the fighter's word at 0x10C leads to a data block
    // whose first word leads to them. The rate bits come from the thrower's attributes, the value
    // at 0x88 from the victim's.
    t.f.set_u32(kThrowerData, kThrowerAttrs);
    t.f.set_u8(kThrowerAttrs + 0x180, c.full_rate);
    t.f.set_u32(kPartner + 0x10C, kVictimData);
    t.f.set_u32(kVictimData, kVictimAttrs);
    // Together with the common value 2.0 planted below, this makes the slow rate 1 / (2 * 2) =
    // 0.25, a result that is exact in binary and can be compared with equality.
    t.f.set_f32(kVictimAttrs + 0x88, 2.0f);
    t.common(0x37C, 2.0f);
    t.f.set_u32(kFighter + 0x4, c.thrower_kind);
    t.f.set_u32(kPartner + 0x4, c.victim_kind);
    t.f.cpu().regs.gpr[4] = c.id;
    t.run(kThrowChoice);
    const auto entry = t.f.calls_to(kThrowEntry);
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_EQ(entry[0].arg(4), c.id);
    EXPECT_EQ(entry[0].arg(5), c.victim_state) << c.id << " " << c.thrower_kind << " " << c.victim_kind;
    EXPECT_EQ(entry[0].farg(1), c.rate);
  }
}

TEST_F(Throws, ThrowEntryClearsTheWordsThenStartsBothFighters) {
  // Kind 13 is the one that also expects the kGrappleBeam call, kind 4 the one that expects bit
  // 0x20 of 0x2219 on both fighters, and kind 2 stands for the plain path with neither.
  for (const u32 kind : {4u, 13u, 2u}) {
    Fresh t;
    t.plant(kThrowEntry, {kChangeMotionState, kAnimStep, kGrabImmunity, kVictimThrown, kGrappleBeam, kStartHits});
    t.f.set_u32(kCommonData + 0x348, 0x1234);
    t.f.set_u32(kFighter + 0x4, kind);
    // The words start as 5 so that the zeros seen later must come from the entry's own stores.
    for (const u32 offset : {0x2200u, 0x2210u, 0x2344u, 0x2348u}) t.f.set_u32(kFighter + offset, 5);
    t.f.cpu().regs.gpr[4] = 221;
    t.f.cpu().regs.gpr[5] = 241;
    t.f.cpu().regs.fpr[1] = {0.75, 0.75};
    t.run(kThrowEntry);
    SCOPED_TRACE(kind);
    const auto stores = t.fighter_stores();
    ASSERT_GE(stores.size(), 4u);
    // The log keeps address and value in order, so this pins the sequence of the four clears and
    // also that no other store to the fighter comes before them.
    EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + 4),
              (std::vector<std::string>{"80612200: 00000000", "80612210: 00000000", "80612344: 00000000",
                                        "80612348: 00000000"}));
    EXPECT_EQ(t.state_changes()[0].state, 221u);
    EXPECT_EQ(t.state_changes()[0].rate, 0.75);
    const auto victim = t.f.calls_to(kVictimThrown)[0];
    EXPECT_EQ(victim.arg(3), kPartnerGObj);
    EXPECT_EQ(victim.arg(4), 241u);
    EXPECT_EQ(victim.farg(1), 0.75);
    const auto beam = t.f.calls_to(kGrappleBeam);
    ASSERT_EQ(beam.size(), kind == 13 ? 1u : 0u);
    if (kind == 13) {
      EXPECT_EQ(beam[0].arg(4), 221u);
      EXPECT_EQ(beam[0].farg(1), 0.75);
    }
    EXPECT_EQ(t.byte(0x2219) & 0x20, kind == 4 ? 0x20 : 0);
    EXPECT_EQ(rt::read8(t.f.cpu(), kPartner + 0x2219) & 0x20, kind == 4 ? 0x20 : 0);
    // The value handed to kStartHits is the one planted in the common data at 0x348, so it is read
    // at run time and not built into the code.
    EXPECT_EQ(t.f.calls_to(kStartHits)[0].arg(4), 0x1234u);
    EXPECT_EQ(t.f.calls_to(kGrabImmunity)[0].arg(4), 511u);
  }
}

TEST_F(Throws, PerFrameStepTurnsReleasesAndFreezesInThatOrder) {
  plant(kThrowStep, {kGrabImmunity, kStatistics, kReleaseWithOffsets, kVictimLaunch, kSetAnimRate, kVictimStop});
  f.set_u32(kFighter + 0x10, 222);
  // Both requests are set in one byte: 0x08 asks for the turn and 0x10 for the release. The step
  // consumes them, which is why the byte reads 0 afterwards.
  f.set_u8(kFighter + 0x2210, 0x18);
  f.set_u8(kFighter + 0x221F, 0x08);
  f.set_u8(kFighter + 0xC, 3);
  // This word asks for the freeze. It is cleared once served, and 0x2344 then records that the
  // throw is frozen.
  f.set_u32(kFighter + 0x2200, 1);
  set_field(0x894, 12.0f);
  f.set_f32(kPartner + 0x1A4C, 33.0f);
  // The values 1, 2 and 3 at 0x6A4 are saved by the freeze into 0x234C and the words after it. The
  // frozen branch of the physics later moves the fighter by two of them.
  for (u32 i = 0; i < 3; ++i) set_field(0x6A4 + 4 * i, f32(i + 1));
  run(kThrowStep);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(byte(0x2210), 0u);
  // The order is part of the contract: the release calls come first, and the animation rate and
  // the victim's stop follow. The indexed checks below rely on these positions.
  EXPECT_EQ(order(), (std::vector<u32>{kGrabImmunity, kStatistics, kReleaseWithOffsets, kVictimLaunch, kSetAnimRate,
                                       kVictimStop}));
  EXPECT_EQ(f.calls()[0].arg(4), 0u);
  EXPECT_EQ(f.calls()[1].arg(3), 3u);
  EXPECT_EQ(f.calls()[1].arg(4), 1u);
  EXPECT_EQ(f.calls()[1].farg(1), 33.0);
  EXPECT_EQ(f.calls()[2].arg(4), kPartnerGObj);
  EXPECT_EQ(std::vector<u32>({f.calls()[3].arg(3), f.calls()[3].arg(4), f.calls()[3].arg(5)}),
            std::vector<u32>({kPartnerGObj, kGObj, 1}));
  // The freeze sets the thrower's animation rate to 0, and the victim is told to stop at 12.0, the
  // value planted at the thrower's 0x894.
  EXPECT_EQ(f.calls()[4].farg(1), 0.0);
  EXPECT_EQ(f.calls()[5].arg(3), kPartnerGObj);
  EXPECT_EQ(f.calls()[5].farg(1), 12.0);
  EXPECT_EQ(word(0x2344), 1u);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(field(0x234C), 1.0f);
  EXPECT_EQ(field(0x2354), 3.0f);
  // Asked again while frozen: nothing happens and the word stays.
  const std::size_t before = f.calls().size();
  f.set_u32(kFighter + 0x2200, 1);
  run(kThrowStep);
  EXPECT_EQ(f.calls().size(), before);
  EXPECT_EQ(word(0x2200), 1u);
  // A release with no partner only makes the thrower grabbable again.
  f.set_u32(kFighter + 0x1A58, 0);
  // The fighter is still frozen from the first run, so this also shows that the frozen state holds
  // back a second freeze but not a release request.
  f.set_u8(kFighter + 0x2210, 0x10);
  run(kThrowStep);
  EXPECT_EQ(targets_since(before), std::vector<u32>{kGrabImmunity});
}

// The release's callees, in the order of its guest code.
constexpr u32 kHitLag = 0x8007891C, kHurtReset = 0x8007B62C, kBoneIndex = 0x8007500C, kJointPosition = 0x8000B1CC;
constexpr u32 kNoCredit = 0x8007B868, kCredit = 0x80076640, kDefence = 0x800339E0, kAttack = 0x800338F4;
constexpr u32 kMatch = 0x8016B248, kKnockback = 0x80079AB0, kHitEffects = 0x80078710, kDamageCredit = 0x8007EE0C;
constexpr u32 kCalcKnockback = 0x8008D930, kAirborne = 0x8007D5D4, kUnbind = 0x8000C390, kCollReference = 0x80043670;
constexpr u32 kUnlockEcb = 0x8007D5BC, kCollPlace = 0x800471F8, kMarkDirty = 0x803732E8;

struct ReleaseRun : Fresh {
  explicit ReleaseRun(f32 damage) {
    // The list follows the call sites, not the distinct functions: kBoneIndex stands in it twice
    // and kMarkDirty three times. Keep the repeats and the order when changing it.
    plant(kRelease,
          {kHitLag,    kHurtReset,     kBoneIndex,  kJointPosition, kNoCredit,      kCredit,   kDefence,   kAttack,
           kMatch,     kKnockback,     kHitEffects, kDamageCredit,  kCalcKnockback, kAirborne, kBoneIndex, kUnbind,
           kMarkDirty, kCollReference, kMarkDirty,  kUnlockEcb,     kCollPlace,     kMarkDirty});
    f.set_u32(kPartnerGObj + 0x2C, kPartner);
    // The thrower's hit record starts at 0xDF4, the address later passed to kKnockback. Within it
    // 0xDFC is the whole-number damage, 0xE00 the damage as a float, 0xE14 the angle and 0xE24 a
    // word copied to the thrown fighter's 0x1860.
    set_field(0xE00, damage);
    f.set_u32(kFighter + 0xDFC, 9);
    f.set_u32(kFighter + 0xE14, 45);
    f.set_u32(kFighter + 0xE24, 0x77);
    // The thrower has two words naming its partner, and the partner has one naming the thrower.
    // The release must clear all three, otherwise one side would still point at a hold that has
    // ended.
    f.set_u32(kFighter + 0x1A5C, kPartnerGObj);
    f.set_u32(kPartner + 0x1A58, kGObj);
    // Bit 0x04 marks the fighter that holds and bit 0x01 the one that is held. The release reads
    // its roles from the fighter's byte and clears both bytes.
    f.set_u8(kFighter + 0x221B, 0x04);
    f.set_u8(kPartner + 0x221B, 0x01);
    f.set_u32(kFighter + 0x5E8, 0x80690000);
    f.set_u32(kPartner + 0x5E8, 0x80690000);
    // The callee returns its result through the pointer in r5, so the lambda writes three singles
    // there and the release point becomes (10, 20, 30).
    stand_in(kJointPosition, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[5], bits(10.0f));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(20.0f));
      rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(30.0f));
    });
    stand_in(kKnockback, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {64.0, 64.0}; });
    // The argument is a pointer, so the float is read during the call, while the caller's memory
    // behind it still holds the value. The lambda captures this, so the object must stay where it
    // was built.
    stand_in(kCredit, [this](rt::Cpu& cpu) { credit = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4])); });
    f.cpu().regs.gpr[4] = kPartnerGObj;
  }
  // No row expects -1 to be credited, so finding it after a run means kCredit was not called.
  f32 credit = -1.0f;
};

TEST_F(Throws, ReleaseGoesFromThrowerToThrownAndCreditsTheTruncatedDamage) {
  struct Case {
    f32 damage;
    u32 no_credit;
    f32 credited;
    u32 n;
  };
  // The damage is cut toward zero for kDamageCredit: 7.9 gives 7 and -0.5 gives 0. A yes from
  // kNoCredit makes the float credit 0 but leaves the whole number at 7. The NaN row converts to
  // 0x80000000, and it uses the no-credit answer because a NaN never compares equal to itself.
  const Case cases[] = {{7.9f, 0, 7.9f, 7},
                        {-0.5f, 0, -0.5f, 0},
                        {7.9f, 1, 0.0f, 7},
                        {std::numeric_limits<f32>::quiet_NaN(), 1, 0.0f, 0x80000000}};
  for (const Case& c : cases) {
    ReleaseRun t(c.damage);
    t.answer(kNoCredit, c.no_credit);
    t.run(kRelease);
    SCOPED_TRACE(c.damage);
    EXPECT_EQ(t.credit, c.credited);
    EXPECT_EQ(t.f.calls_to(kDamageCredit)[0].arg(4), c.n);
    EXPECT_EQ(t.f.calls_to(kAirborne)[0].arg(3), kPartner);  // H is the thrown fighter
    EXPECT_EQ(t.f.calls_to(kUnbind).size(), 0u);             // not bound: no placing
    const auto knockback = t.f.calls_to(kKnockback)[0];
    EXPECT_EQ(std::vector<u32>({knockback.arg(3), knockback.arg(4), knockback.arg(5)}),
              std::vector<u32>({kPartner, kFighter + 0xDF4, 9}));
    EXPECT_EQ(rt::read32(t.f.cpu(), kPartner + 0x1848), 45u);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(t.f.cpu(), kPartner + 0x1844)), -1.0f);
    EXPECT_EQ(rt::read32(t.f.cpu(), kPartner + 0x184C), 1u);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(t.f.cpu(), kPartner + 0x1850)), 64.0f);
    // This is the middle coordinate of the planted release point, 20.
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(t.f.cpu(), kPartner + 0x1858)), 20.0f);
    EXPECT_EQ(rt::read32(t.f.cpu(), kPartner + 0x1860), 0x77u);
    // The three links are joined with OR, so the result is zero only if every one of them was
    // cleared.
    EXPECT_EQ(t.word(0x1A58) | t.word(0x1A5C) | rt::read32(t.f.cpu(), kPartner + 0x1A58), 0u);
    EXPECT_EQ(t.byte(0x221B), 0u);
    EXPECT_EQ(rt::read8(t.f.cpu(), kPartner + 0x221B), 0u);
  }
}

TEST_F(Throws, ReleaseOfAReversedBoundHoldPlacesTheThrowerAtTheOffsets) {
  ReleaseRun t(3.0f);
  constexpr u32 kParts = 0x80690000, kRoot = 0x806A0000, kBone2 = 0x806A1000;
  // This replaces the 0x04 set by the constructor, while the partner's byte stays 0x01 as in the
  // test above, so the fighter's own byte is what swaps the roles.
  t.f.set_u8(kFighter + 0x221B, 0x01);  // A's hold is reversed: A is the held one
  // Bit 0x20 marks the fighter as bound to the hold. It leads to the unbinding and the placing,
  // and it must be clear afterwards.
  t.f.set_u8(kFighter + 0x2226, 0x20);
  // The parts table has 16 bytes for each bone, so the answer 1 from kBoneIndex selects this
  // entry.
  t.f.set_u32(kParts + 16, kBone2);
  t.answer(kBoneIndex, 1);
  t.f.set_u32(kGObj + 0x28, kRoot);
  t.set_field(0x38, 2.0f);
  t.set_field(0x2C, -1.0f);
  t.set_field(0x1A74, 1.5f);
  t.set_field(0x1A78, 0.25f);
  // The saved position (40, 41, 42) goes back to the unbound bone, and the check on kBone2 looks
  // at its first coordinate.
  for (u32 i = 0; i < 3; ++i) t.set_field(0x2174 + 4 * i, f32(40 + i));
  t.f.set_f32(kPartner + 0xB0, 100.0f);
  t.f.set_f32(kPartner + 0xB4, 200.0f);
  // With the holder at height 200 and these two box heights of 4 and 6, the centre is 200 + (4 +
  // 6) / 2 = 205.
  t.f.set_f32(kPartner + 0x798, 4.0f);
  t.f.set_f32(kPartner + 0x7A0, 6.0f);
  t.f.cpu().regs.gpr[5] = 1;
  t.run(kRelease);
  EXPECT_EQ(t.f.calls_to(kAirborne)[0].arg(3), kFighter);
  EXPECT_EQ(t.f.calls_to(kBoneIndex)[0].arg(3), kPartner);  // the release point at the holder B's bone
  EXPECT_EQ(t.f.calls_to(kBoneIndex)[0].arg(4), 52u);
  EXPECT_EQ(t.f.calls_to(kUnbind)[0].arg(3), kBone2);
  EXPECT_EQ(t.byte(0x2226), 0u);
  EXPECT_EQ(t.field(0x70C), 100.0f);
  EXPECT_EQ(t.field(0x710), 205.0f);  // the holder's box centre
  EXPECT_EQ(t.f.calls_to(kCollReference)[0].arg(3), kFighter + 0x6F0);
  // The point: x + facing * z * scale, y + y * scale, z = 0.
  EXPECT_EQ(t.single(kRoot + 0x38), 9.5f);
  // With scale 2 and facing -1, x is 10 - 0.25 * 2 = 9.5 and y is 20 + 1.5 * 2 = 23. The joint's
  // depth of 30 is dropped, so the fighter ends up in the plane z = 0.
  EXPECT_EQ(t.single(kRoot + 0x3C), 23.0f);
  EXPECT_EQ(t.single(kRoot + 0x40), 0.0f);
  EXPECT_EQ(t.single(kBone2 + 0x38), 40.0f);
  EXPECT_EQ(t.f.calls_to(kMarkDirty).size(), 3u);
}

TEST_F(Throws, FrozenAirThrowMovesByTheFrozenStep) {
  constexpr u32 kAirPhys = 0x80085134, kGroundPhys = 0x80085004;
  // The freeze matters only in the air: the grounded row is frozen as well and still goes through
  // the ordinary ground physics.
  for (const auto& [air, frozen] : std::vector<std::pair<u32, u32>>{{1, 1}, {1, 0}, {0, 1}}) {
    Fresh t;
    t.plant(kThrowPhys, {kAirPhys, kGroundPhys});
    t.f.set_u32(kFighter + 0xE0, air);
    t.f.set_u32(kFighter + 0x2344, frozen);
    t.set_field(0x2C, -1.0f);
    t.set_field(0x2350, 2.0f);
    t.set_field(0x2354, 3.0f);
    t.run(kThrowPhys);
    if (air == 1 && frozen == 1) {
      EXPECT_TRUE(t.f.calls().empty());
      // The first velocity is the saved 3.0 times the facing of -1, the second is the saved 2.0
      // unchanged. No physics callee runs on this path, so nothing else is added to the movement.
      EXPECT_EQ(t.field(0x80), -3.0f);
      EXPECT_EQ(t.field(0x84), 2.0f);
    } else {
      EXPECT_EQ(t.order(), std::vector<u32>{air == 1 ? kAirPhys : kGroundPhys});
    }
  }
}

TEST_F(Throws, CollisionBlocksRouteByTheThrowsWords) {
  constexpr u32 kFrozenLanding = 0x80083C00, kLandedStep = 0x80083B68, kEarlyLanding = 0x80083CE4;
  constexpr u32 kGroundStep = 0x800841B8;
  struct Case {
    u32 air, frozen, landed, target, r4, r5, lr;
  };
  // The air word is asked first, since the grounded row has both other words set and still takes
  // the ground step. In r4 and r5 the routes hand over guest callbacks; 0x800DD6E4 is kFloorFilter
  // and 0x800DD684 is kFloorLost.
  const Case cases[] = {{1, 1, 0, kFrozenLanding, 0x800DD568, 0, kThrowColl + 0x34},
                        {1, 0, 1, kLandedStep, kFighter, 0, kThrowColl + 0x60},
                        {1, 0, 0, kEarlyLanding, 0x800DD6E4, 0x800DD5EC, kThrowColl + 0x58},
                        {0, 1, 1, kGroundStep, 0x800DD684, 0, kThrowColl + 0x70}};
  for (const Case& c : cases) {
    Fresh t;
    for (const u32 callee : {kFrozenLanding, kLandedStep, kEarlyLanding, kGroundStep}) t.stand_in(callee);
    t.f.set_u32(kFighter + 0xE0, c.air);
    t.f.set_u32(kFighter + 0x2344, c.frozen);
    t.f.set_u32(kFighter + 0x2348, c.landed);
    // Clearing r5 beforehand means that the callback found there must have been put there by the
    // collision code.
    t.f.cpu().regs.gpr[5] = 0;
    const u32 sp = t.f.cpu().regs.gpr[1];
    t.run(kThrowColl);
    ASSERT_EQ(t.order(), std::vector<u32>{c.target}) << c.air << c.frozen << c.landed;
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[0].arg(4), c.r4);
    if (c.r5 != 0) {
      EXPECT_EQ(t.f.calls()[0].arg(5), c.r5);
    }
    // The return address identifies the call site, so the right target reached from the wrong
    // branch still fails. The stack must be 8 bytes lower during the call and back at its old
    // value on return.
    EXPECT_EQ(t.f.calls()[0].lr, c.lr);
    EXPECT_EQ(t.f.calls()[0].sp, sp - 8);
    EXPECT_EQ(t.f.cpu().regs.gpr[1], sp);
  }
}

TEST_F(Throws, FloorFilterRefusesNoLineAndPassableLines) {
  stand_in(kLineFlags);
  for (const auto& [line, flags, accepted] :
       std::vector<std::tuple<u32, u32, u32>>{{0xFFFFFFFF, 0, 0}, {7, 0x100, 0}, {7, 0xFEFF, 1}}) {
    plant(kFloorFilter, {kLineFlags});
    answer(kLineFlags, flags);
    // One fixture serves all rows and its call log keeps growing, so each row counts from here.
    const std::size_t before = f.calls().size();
    f.cpu().regs.gpr[4] = line;
    run(kFloorFilter);
    EXPECT_EQ(f.cpu().regs.gpr[3], accepted) << line;
    EXPECT_EQ(f.calls().size() - before, line == 0xFFFFFFFF ? 0u : 1u);
  }
}

TEST_F(Throws, CommonSelfHitGoesAlongTheFightersOwnFacing) {
  constexpr u32 kBuild = 0x80008D30, kHitStart = 0x800788D4, kTakeDamage = 0x8006CC30, kDamageState = 0x8008E908;
  plant(kSelfHit, {kBuild, kHitStart, kBoneIndex, kJointPosition, kDefence, kMatch, kKnockback, kTakeDamage,
                   kCalcKnockback, kDamageState});
  // The hit record is built in memory that the caller passes in r3, and this lambda fills the
  // fields read afterwards: whole damage at 0x8, float damage at 0xC, angle at 0x20 and the word
  // bound for 0x1860 at 0x30. The offsets match the thrower's record at 0xDF4.
  stand_in(kBuild, [](rt::Cpu& cpu) {
    const u32 capsule = cpu.regs.gpr[3];
    rt::write32(cpu, capsule + 0x8, 13);
    rt::write32(cpu, capsule + 0xC, bits(6.5f));
    rt::write32(cpu, capsule + 0x20, 80);
    rt::write32(cpu, capsule + 0x30, 5);
  });
  stand_in(kDefence, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
  stand_in(kMatch, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {1.25, 1.25}; });
  f.set_u32(kFighter + 0x5E8, 0x80690000);
  set_field(0x198, 0.75f);
  set_field(0x2C, -1.0f);
  run(kSelfHit);
  EXPECT_EQ(f.calls_to(kBuild)[0].arg(4), kCommonData + 0x380);
  const auto knockback = f.calls_to(kKnockback)[0];
  EXPECT_EQ(knockback.arg(5), 13u);
  // The four factors are distinct so that a swap would show: 1.25 from kMatch, a fixed 1.0, 0.5
  // from kDefence and 0.75 from the fighter's 0x198.
  EXPECT_EQ(std::vector<f64>({knockback.farg(1), knockback.farg(2), knockback.farg(3), knockback.farg(4)}),
            std::vector<f64>({1.25, 1.0, 0.5, 0.75}));
  EXPECT_EQ(field(0x1844), -1.0f);
  EXPECT_EQ(word(0x1848), 80u);
  EXPECT_EQ(word(0x1860), 5u);
  EXPECT_EQ(f.calls_to(kTakeDamage)[0].farg(1), 6.5);
  EXPECT_EQ(f.calls_to(kDamageState)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDamageState)[0].farg(1), 0.0);
}

TEST_F(Throws, GrabBreaksChooseTheOrderBySide) {
  struct Case {
    u32 function;
    u8 holds;
    std::vector<std::vector<u32>> calls;  // target, r3, r4
  };
  // In each kGrabEnd entry the holder comes first and the held fighter second, so clearing bit
  // 0x04 swaps the arguments. For kCaughtBreak the bit also changes the sequence, with kReleaseHit
  // on the partner before the grab ends. A final 0 means that r4 is not checked.
  const Case cases[] = {
      {kKoBreak, 0x04, {{kGrabEnd, kGObj, kPartnerGObj}, {kFallOrWait, kPartnerGObj, 0}}},
      {kKoBreak, 0x00, {{kGrabEnd, kPartnerGObj, kGObj}, {kFallOrWait, kPartnerGObj, 0}}},
      {kCaughtBreak, 0x04, {{kReleaseHit, kPartnerGObj, 0}, {kGrabEnd, kGObj, kPartnerGObj}}},
      {kCaughtBreak, 0x00, {{kGrabEnd, kPartnerGObj, kGObj}, {kFallOrWait, kPartnerGObj, 0}}},
      {kFloorLost, 0x00, {{kGrabEnd, kGObj, kPartnerGObj}, {kFall, kPartnerGObj, 0}, {kFall, kGObj, 0}}},
  };
  for (const Case& c : cases) {
    Fresh t;
    t.plant(c.function, {kReleaseHit, kGrabEnd, kGrabEnd, kFallOrWait, kFall, kFall});
    t.f.set_u8(kFighter + 0x221B, c.holds);
    t.run(c.function);
    ASSERT_EQ(t.f.calls().size(), c.calls.size()) << std::hex << c.function;
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
      EXPECT_EQ(t.f.calls()[i].target, c.calls[i][0]);
      EXPECT_EQ(t.f.calls()[i].arg(3), c.calls[i][1]);
      if (c.calls[i][2] != 0) {
        EXPECT_EQ(t.f.calls()[i].arg(4), c.calls[i][2]);
      }
    }
  }
  // No partner: nothing at all, but the thrower of a lost floor still falls.
  for (const u32 function : {kKoBreak, kCaughtBreak, kFloorLost}) {
    Fresh t;
    t.plant(function, {kReleaseHit, kGrabEnd, kGrabEnd, kFallOrWait, kFall, kFall});
    t.f.set_u32(kFighter + 0x1A58, 0);
    t.run(function);
    // A lost floor concerns the thrower itself, so one kFall remains even without a partner; the
    // other two functions return without a call.
    EXPECT_EQ(t.order(), function == kFloorLost ? std::vector<u32>{kFall} : std::vector<u32>{});
  }
}

}  // namespace
}  // namespace korv::game::ft_throw_smoke
