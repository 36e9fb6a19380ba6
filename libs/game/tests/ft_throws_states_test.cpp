// The throws and the release of a thrown fighter on the port fixture: the
// victim's state and the rate, the per-frame step's turn, release and freeze
// in their order, a moment while frozen, a release without a partner, the
// collision blocks' return addresses, the release's damage credit, hit
// direction and roles, the self hit's direction and the grab breaks' order.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test {
namespace throws_states {

constexpr u32 kVictimState = 0x800DD4B0, kStep = 0x800DD724, kRelease = 0x800DDDE4, kSelfHit = 0x800DE2F0,
              kCaughtBreak = 0x800DD168;
constexpr u32 kThrown = 0x800DE3FC, kAnimStep = 0x8006EBA4, kImmune = 0x8007E2F4, kGrappleBeam = 0x801287C4,
              kHitbox = 0x8007B7A4, kStats = 0x80040614, kReleaseThrown = 0x800DE2A8, kKnockbackState = 0x800DE7C0,
              kSetRate = 0x8006F190, kVictimFreeze = 0x800DE920;
constexpr u32 kCredit0 = 0x8007891C, kHurt = 0x8007B62C, kBone = 0x8007500C, kJointPos = 0x8000B1CC,
              kNoCredit = 0x8007B868, kDamageValue = 0x80076640, kDefense = 0x800339E0, kAttack = 0x800338F4,
              kMatch = 0x8016B248, kKnockback = 0x80079AB0, kHitFx = 0x80078710, kCredit = 0x8007EE0C,
              kCalcKnockback = 0x8008D930, kAirborne = 0x8007D5D4, kDetach = 0x8000C390, kAssert = 0x80388220,
              kDirty = 0x803732E8, kCollRef = 0x80043670, kUnlock = 0x8007D5BC, kCollRun = 0x800471F8;
constexpr u32 kCapsule = 0x80008D30, kSelfPrep = 0x800788D4, kTakeDamage = 0x8006CC30, kDamageEnter = 0x8008E908;
constexpr u32 kReleaseHit = 0x800DCFD4, kBreak = 0x800DC920, kFallOrWait = 0x8007D92C;
// Guest memory picked by the tests for the partner and for both sides' tables. The blocks must not
// overlap: the attribute blocks are 0x200 apart and are used up to offset 0x180 on one side and
// 0x88 on the other.
constexpr u32 kPartner = 0x80640000, kPartnerFighter = 0x80650000, kKindData = 0x80660000, kAttr = 0x80660100,
              kKindDataB = 0x80660200, kAttrB = 0x80660300, kParts = 0x80660400, kPartsB = 0x80661000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Answers a float result in f1 with both halves of the register equal, as after a single-precision
// load.
void answer_f1(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }

struct ThrowsStates : FighterStateFixture {
  ThrowsStates() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Throw");
    stand_in(kChangeMotionState);
    plant(0x800DD398, {kChangeMotionState, kAnimStep, kImmune, kThrown, kGrappleBeam, kHitbox});
    // The entry at 0x800DD398 has to run for real here, because the rate test looks at the motion
    // change and the kThrown call that the entry makes, not at the call to the entry.
    plant(kVictimState, {0x800DD398}, {0x800DD398});
    plant(kStep, {kImmune, kStats, kReleaseThrown, kKnockbackState, kSetRate, kVictimFreeze});
    // The list has one item per call site, in site order, so a callee called from several places
    // is repeated: kBone is there twice and kAssert six times. Dropping a repeat would shift the
    // sites after it.
    plant(kRelease, {kCredit0, kHurt, kBone, kJointPos, kNoCredit, kDamageValue, kDefense, kAttack, kMatch,
                     kKnockback, kHitFx, kCredit, kCalcKnockback, kAirborne, kBone, kDetach, kAssert, kAssert, kDirty,
                     kCollRef, kAssert, kAssert, kDirty, kUnlock, kCollRun, kAssert, kAssert, kDirty});
    plant(kSelfHit, {kCapsule, kSelfPrep, kBone, kJointPos, kDefense, kMatch, kKnockback, kTakeDamage,
                     kCalcKnockback, kDamageEnter});
    plant(kCaughtBreak, {kReleaseHit, kBreak, kBreak, kFallOrWait});
    // The four answers differ from one another, so a factor used in the wrong place shows. 83.75
    // is exact in single precision and can be compared for equality when it turns up in the
    // victim's fields.
    stand_in(kDefense, [](rt::Cpu& c) { answer_f1(c, 0.95f); });
    stand_in(kAttack, [](rt::Cpu& c) { answer_f1(c, 1.05f); });
    stand_in(kMatch, [](rt::Cpu& c) { answer_f1(c, 1.1f); });
    stand_in(kKnockback, [](rt::Cpu& c) { answer_f1(c, 83.75f); });
    // Part entries are 16 bytes, so index 3 leads to offset 48, where both part tables get a joint
    // pointer below. Change this answer and those two offsets together.
    answer(kBone, 3);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData, kAttr);
    f.set_u32(kFighter + 0x1A58, kPartner);
    f.set_u32(kFighter + 0x1A5C, kPartner);
    // The links run both ways: an object holds its fighter at 0x2C, a fighter holds its object at
    // 0, and each fighter's 0x1A58 names the other's object.
    f.set_u32(kPartner + 0x2C, kPartnerFighter);
    f.set_u32(kPartnerFighter, kPartner);
    f.set_u32(kPartnerFighter + 0x10C, kKindDataB);
    f.set_u32(kKindDataB, kAttrB);
    f.set_u32(kPartnerFighter + 0x1A58, kGObj);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kPartnerFighter + 0x5E8, kPartsB);
    f.set_u32(kParts + 48, 0x80ABC300);
    f.set_u32(kPartsB + 48, 0x80ABD300);
  }
  // Keeps the calls to the given addresses in the order they were made, repeats included. List an
  // address once, since a call is added for each match.
  std::vector<u32> called_of(const std::vector<u32>& of) const {
    std::vector<u32> out;
    for (const u32 t : order())
      for (const u32 o : of)
        if (t == o) out.push_back(t);
    return out;
  }
};

TEST_F(ThrowsStates, VictimStateAndRate) {
  struct Case {
    u32 throw_id, thrower, victim;
    u8 flags;
    u32 state;
    bool full_rate;
  };
  f.set_f32(kAttrB + 0x88, 1.7f);
  common(0x37C, 0.45f);
  // The rate is 1 when flag bit (throw id - 219) is set and 1 / (1.7 * 0.45), about 1.307, when it
  // is clear. Throw 220 with flags 0x01 looks at 0x02 and is scaled; throw 222 with 0x08 is not.
  // The victim state is 239 plus the same distance, except that throw 222 takes 243 for the pairs
  // 5/19 and 31/9; the near pairs 5/10 and 30/9 stay at 242.
  const Case cases[] = {
      {219, 9, 12, 0x01, 239, true},  {220, 9, 12, 0x01, 240, false}, {221, 9, 12, 0x04, 241, true},
      {222, 9, 12, 0x08, 242, true},  {222, 5, 19, 0x00, 243, false}, {222, 31, 9, 0x00, 243, false},
      {222, 5, 10, 0x00, 242, false}, {221, 5, 19, 0x00, 241, false}, {222, 30, 9, 0x07, 242, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("throw {} kinds {}/{} flags {:#x}", k.throw_id, k.thrower, k.victim, k.flags));
    f.clear_calls();
    f.set_u32(kFighter + 0x4, k.thrower);
    f.set_u32(kPartnerFighter + 0x4, k.victim);
    f.set_u8(kAttr + 0x180, k.flags);
    f.cpu().regs.gpr[4] = k.throw_id;
    run(kVictimState);
    // Worked out in single precision, product first and then the quotient, because the checks
    // below ask for exact equality and another order could round differently.
    const f32 rate = k.full_rate ? 1.0f : 1.0f / (1.7f * 0.45f);
    ASSERT_EQ(state_changes().size(), 1u);
    EXPECT_EQ(state_changes()[0].state, k.throw_id);
    EXPECT_EQ(state_changes()[0].rate, f64(rate));
    const auto thrown = f.calls_to(kThrown);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].arg(3), kPartner);
    EXPECT_EQ(thrown[0].arg(4), k.state);
    EXPECT_EQ(thrown[0].farg(1), f64(rate));
  }
}

TEST_F(ThrowsStates, PerFrameStepTurnsReleasesAndFreezesInThatOrder) {
  stand_in(kReleaseThrown);
  struct Case {
    const char* what;
    u8 requests;
    u32 moment, frozen, partner;
    std::vector<u32> calls;
  };
  const std::vector<u32> watched = {kImmune, kStats, kReleaseThrown, kKnockbackState, kSetRate, kVictimFreeze};
  const Case cases[] = {
      {"all three", 0x18, 1, 0, kPartner,
       {kImmune, kStats, kReleaseThrown, kKnockbackState, kSetRate, kVictimFreeze}},
      {"release without a partner", 0x10, 0, 0, 0, {kImmune}},
      {"moment while frozen", 0x00, 1, 1, kPartner, {}},
      {"turn only", 0x08, 0, 0, kPartner, {}},
      {"freeze without a partner", 0x00, 3, 0, 0, {kSetRate}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // 0x80 is a neighbouring bit the step must keep. With both requests the byte is 0x98 going in
    // and 0x80 coming out, so the requests are used up and nothing else is cleared.
    f.set_u8(kFighter + 0x2210, u8(k.requests | 0x80));
    f.set_u32(kFighter + 0x2200, k.moment);
    f.set_u32(kFighter + 0x2344, k.frozen);
    f.set_u32(kFighter + 0x1A58, k.partner);
    f.set_u32(kFighter + 0x10, 222);
    f.set_u8(kFighter + 0x221F, 0x08);
    set_field(0x2C, 1.0f);
    set_field(0x894, 17.5f);
    for (u32 i = 0; i < 3; ++i) set_field(0x6A4 + 4 * i, 0.5f + f32(i));
    // -9 marks the saved vector as unwritten. A freeze replaces it with the 0.5, 1.5, 2.5 placed
    // at 0x6A4; in the other rows it must survive.
    for (u32 i = 0; i < 3; ++i) set_field(0x234C + 4 * i, -9.0f);
    f.set_f32(kPartnerFighter + 0x1A4C, 41.5f);
    run(kStep);
    EXPECT_EQ(called_of(watched), k.calls);
    EXPECT_EQ(byte(0x2210), 0x80u);
    EXPECT_EQ(field(0x2C), k.requests & 0x08 ? -1.0f : 1.0f);
    // A freeze needs a pending moment and a throw not yet frozen. It then consumes the moment and
    // sets the frozen word, whereas a moment that arrives while frozen stays pending at 1.
    const bool freezes = k.moment && !k.frozen;
    EXPECT_EQ(word(0x2344), freezes ? 1u : k.frozen);
    EXPECT_EQ(word(0x2200), freezes ? 0u : k.moment);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(field(0x234C + 4 * i), freezes ? 0.5f + f32(i) : -9.0f);
    if (k.requests & 0x10) {
      // The immunity call takes the fighter itself, not its object, and is made even when there is
      // no partner to release.
      EXPECT_EQ(f.calls_to(kImmune)[0].arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kImmune)[0].arg(4), 0u);
    }
    if (k.partner && (k.requests & 0x10)) {
      const auto stats = f.calls_to(kStats);
      EXPECT_EQ(stats[0].arg(4), 1u);
      EXPECT_EQ(stats[0].farg(1), 41.5);
      EXPECT_EQ(f.calls_to(kReleaseThrown)[0].arg(4), kPartner);
      const auto knockback = f.calls_to(kKnockbackState);
      // The victim's object comes first and the thrower's second; swapping them would launch the
      // wrong fighter.
      EXPECT_EQ(knockback[0].arg(3), kPartner);
      EXPECT_EQ(knockback[0].arg(4), kGObj);
      EXPECT_EQ(knockback[0].arg(5), 1u);
    }
    if (freezes) {
      EXPECT_EQ(f.calls_to(kSetRate)[0].farg(1), 0.0);
    }
    if (freezes && k.partner) {
      // The victim's freeze is handed the thrower's value from 0x894, while the thrower's own rate
      // is set to 0.
      EXPECT_EQ(f.calls_to(kVictimFreeze)[0].farg(1), 17.5);
    }
  }
}

TEST_F(ThrowsStates, CollisionBlocksReturnToTheirBlockAddresses) {
  struct Case {
    u32 air, frozen, landed, callee, handler, lr;
  };
  for (const u32 base : {0x800DD990u, 0x800DDAC0u, 0x800DDBF0u, 0x800DDD64u}) {
    // The table sits inside the loop because the return addresses depend on the block. A call
    // leaves the address of the next instruction in lr, so base + 0x34 means a call at base +
    // 0x30. An air value other than 1 goes to 0x800841B8 whatever the frozen and landed words
    // hold, and a handler of 0 means the argument is not checked.
    const Case cases[] = {
        {1, 1, 0, 0x80083C00, 0x800DD568, base + 0x34}, {1, 0, 1, 0x80083B68, 0, base + 0x60},
        {1, 0, 0, 0x80083CE4, 0x800DD6E4, base + 0x58}, {0, 1, 1, 0x800841B8, 0x800DD684, base + 0x70},
        {2, 0, 0, 0x800841B8, 0x800DD684, base + 0x70},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:#x}: air {} frozen {} landed {}", base, k.air, k.frozen, k.landed));
      stand_in(k.callee);
      f.clear_calls();
      f.set_u32(kFighter + 0xE0, k.air);
      f.set_u32(kFighter + 0x2344, k.frozen);
      f.set_u32(kFighter + 0x2348, k.landed);
      run(base);
      ASSERT_EQ(f.calls().size(), 1u);
      const testing::StubCall& call = f.calls()[0];
      EXPECT_EQ(call.target, k.callee);
      EXPECT_EQ(call.lr, k.lr);
      EXPECT_EQ(call.arg(3), kGObj);
      if (k.handler) {
        EXPECT_EQ(call.arg(4), k.handler);
      }
      if (k.callee == 0x80083CE4) {
        // This path passes two routines: the floor filter in r4 and the landing routine in r5.
        EXPECT_EQ(call.arg(5), 0x800DD5ECu);
      }
    }
  }
}

TEST_F(ThrowsStates, ReleaseCreditDirectionAndRoles) {
  struct Case {
    f32 damage;
    u32 no_credit;
    u8 variant;
    u32 credit;
  };
  // The credit is the damage converted toward zero and saturated, as the PowerPC conversion does:
  // 7.9 gives 7, -0.5 gives 0, 3.0e9 stops at 0x7FFFFFFF, and both -3.0e9 and NaN give 0x80000000.
  // A plain C++ cast is undefined for the last three.
  const Case cases[] = {{7.9f, 0, 0, 7},          {-0.5f, 0, 0, 0},  {kNaN, 0, 0, 0x80000000},
                        {3.0e9f, 1, 1, 0x7FFFFFFF}, {12.0f, 1, 0, 12}, {-3.0e9f, 0, 1, 0x80000000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("damage {} no credit {} variant {}", k.damage, k.no_credit, k.variant));
    f.clear_calls();
    set_field(0xE00, k.damage);
    set_field(0x2C, -1.0f);
    f.set_f32(kPartnerFighter + 0x2C, 1.0f);
    // The release clears the links and some flag bits, so each row has to put them back before it
    // runs.
    f.set_u32(kFighter + 0x1A58, kPartner);
    f.set_u32(kFighter + 0x1A5C, kPartner);
    f.set_u8(kFighter + 0x221B, u8(0xF4 | 0x04 | k.variant));
    f.set_u8(kPartnerFighter + 0x221B, 0xFF);
    f.set_u8(kFighter + 0x2226, 0);
    // With these bytes and the victim's word at 0x1988 zero, the run makes no kDetach or kHurt
    // call, which the checks below rely on.
    f.set_u8(kPartnerFighter + 0x2226, 0);
    f.set_u32(kPartnerFighter + 0x1988, 0);
    answer(kNoCredit, k.no_credit);
    // The damage value is passed by address, so it is copied out during the call; what the pointer
    // leads to may be gone once the release returns.
    stand_in(kDamageValue, [](rt::Cpu& c) {
      rt::write32(c, 0x80670000, rt::read32(c, c.regs.gpr[4]));  // the value it is handed
    });
    f.cpu().regs.gpr[4] = kPartner;
    run(kRelease);
    EXPECT_EQ(f.calls_to(kCredit)[0].arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kCredit)[0].arg(4), k.credit);
    EXPECT_EQ(rt::read32(f.cpu(), 0x80670000), bits(k.no_credit ? 0.0f : k.damage));
    // Compared as bit patterns, since a NaN is unequal to itself. This call gets the damage even
    // when kNoCredit answers 1 and the value above becomes 0.
    EXPECT_EQ(bits(f32(f.calls_to(kCredit0)[0].farg(1))), bits(k.damage));
    EXPECT_EQ(single(kPartnerFighter + 0x1844), 1.0f);
    EXPECT_EQ(rt::read32(f.cpu(), kPartnerFighter + 0x184C), 1u);
    EXPECT_EQ(single(kPartnerFighter + 0x1850), 83.75f);
    // the thrower's part 52 (or the victim's, for the variant) is the hit's place
    EXPECT_EQ(f.calls_to(kBone)[0].arg(3), k.variant ? kPartnerFighter : kFighter);
    EXPECT_EQ(f.calls_to(kBone)[0].arg(4), 52u);
    // The variant swaps who supplies the hit's place and who is made airborne. The credit and the
    // hit fields do not swap: they stay with the fighter and the partner in both cases.
    EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), k.variant ? kFighter : kPartnerFighter);
    EXPECT_EQ(f.calls_to(kHurt).size(), 0u);
    EXPECT_EQ(f.calls_to(kDetach).size(), 0u);
    EXPECT_EQ(word(0x1A58), 0u);
    EXPECT_EQ(word(0x1A5C), 0u);
    // The thrower loses bits 0x04 and 0x01, going from 0xF4 or 0xF5 to 0xF0. The partner loses
    // just 0x01, so its 0xFF becomes 0xFE.
    EXPECT_EQ(byte(0x221B), 0xF0u);
    EXPECT_EQ(rt::read32(f.cpu(), kPartnerFighter + 0x1A58), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kPartnerFighter + 0x221B), 0xFEu);
  }
}

TEST_F(ThrowsStates, SelfHitTakesItsOwnFacing) {
  for (const f32 facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    f.clear_calls();
    set_field(0x2C, facing);
    set_field(0x198, 0.6f);
    // Fills the hit record at the address in r3 with distinct values, so each check below can
    // trace a result to one field: 361 goes to 0x1848, 4 to 0x1860, 0x66 to the knockback call and
    // 11.5 to the damage taken.
    stand_in(kCapsule, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3] + 0x8, 0x66);
      rt::write32(c, c.regs.gpr[3] + 0xC, bits(11.5f));
      rt::write32(c, c.regs.gpr[3] + 0x20, 361);
      rt::write32(c, c.regs.gpr[3] + 0x30, 4);
    });
    run(kSelfHit);
    EXPECT_EQ(field(0x1844), facing);
    EXPECT_EQ(word(0x1848), 361u);
    EXPECT_EQ(word(0x184C), 1u);
    EXPECT_EQ(word(0x1860), 4u);
    EXPECT_EQ(f.calls_to(kCapsule)[0].arg(4), kCommonData + 0x380);
    const auto knockback = f.calls_to(kKnockback);
    EXPECT_EQ(knockback[0].arg(5), 0x66u);
    EXPECT_EQ(knockback[0].farg(2), 1.0);
    EXPECT_EQ(knockback[0].farg(4), f64(0.6f));
    EXPECT_EQ(f.calls_to(kTakeDamage)[0].farg(1), 11.5);
    EXPECT_EQ(f.calls_to(kDamageEnter)[0].farg(1), 0.0);
  }
}

// Bit 0x04 at 0x221B picks the roles. When it is set, the partner is hit first and the break gets
// this fighter, then the partner; when it is clear, the break's arguments are reversed and the
// partner goes on to kFallOrWait. The whole call order is compared, so an extra call fails too.
TEST_F(ThrowsStates, CaughtBreakHitsTheHeldPartnerBeforeTheRelease) {
  for (const u8 holds : {u8(0x04), u8(0x00)}) {
    SCOPED_TRACE(holds);
    f.clear_calls();
    f.set_u32(kFighter + 0x1A58, kPartner);
    f.set_u8(kFighter + 0x221B, holds);
    run(kCaughtBreak);
    if (holds) {
      EXPECT_EQ(order(), (std::vector<u32>{kReleaseHit, kBreak}));
      EXPECT_EQ(f.calls_to(kReleaseHit)[0].arg(3), kPartner);
      EXPECT_EQ(f.calls_to(kBreak)[0].arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kBreak)[0].arg(4), kPartner);
    } else {
      EXPECT_EQ(order(), (std::vector<u32>{kBreak, kFallOrWait}));
      EXPECT_EQ(f.calls_to(kBreak)[0].arg(3), kPartner);
      EXPECT_EQ(f.calls_to(kBreak)[0].arg(4), kGObj);
      EXPECT_EQ(f.calls_to(kFallOrWait)[0].arg(3), kPartner);
    }
  }
  f.clear_calls();
  // Without a partner the routine must return before making any call, as it has no object to pass
  // on.
  f.set_u32(kFighter + 0x1A58, 0);
  run(kCaughtBreak);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace throws_states
}  // namespace korv::game::ft_state_test
