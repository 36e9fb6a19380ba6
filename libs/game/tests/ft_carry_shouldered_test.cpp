// The carried fighter on the port fixture: entering a carried state (and the
// one request that changes nothing), the escape timer set from the damage at
// the start of the carry, the release with the carrier's hit, and the
// per-frame mash, break-free with both release hits, and the fast struggle.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_carry_shouldered_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The carrier, its skeleton parts and the carried fighter's.
constexpr u32 kCarrierGObj = 0x80640000, kCarrier = 0x80650000;
constexpr u32 kParts = 0x80660000, kCarrierParts = 0x80668000, kJoint = 0x80670000, kCarrierJoint = 0x80671000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Guest addresses of the four functions under test. ReleaseHit is also a callee: the break-free
// test expects Anim to call it.
constexpr u32 Carried = 0x8009C5A4, CarryBegins = 0x8009C640, ReleaseHit = 0x8009C744, Anim = 0x8009C830;
constexpr u32 StopVelocities = 0x8007E2FC, GrabImmune = 0x8007E2F4, InitGrab = 0x8007DBCC, Release = 0x800DC920,
              BoneIndex = 0x8007500C, JointPosition = 0x8000B1CC, HitKnockback = 0x80079C70, HitReport = 0x80078710,
              TakeDamage = 0x8006CC30, CalcKnockback = 0x8008D930, Launch = 0x8008E908, GrabMash = 0x8007DC08,
              SetAnimRate = 0x8006F190;
// The word expected at 0x21B0 once a carried state is entered.
constexpr u32 kFollow = 0x800DB464;

// Links a carried fighter and its carrier, gives each a release hit of its own and answers the
// callees with fixed values. A test plants the callees of a function in call order, runs it, then
// compares the calls made since and the stores of that run. The index given to site follows the
// planted order.
class Shouldered : public ft_state_test::FighterStateFixture {
 protected:
  Shouldered() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Shouldered");
    // The links run both ways through the GObjs, so the code can go from either fighter to the
    // other's record.
    f.set_u32(kFighter + 0x1A58, kCarrierGObj);
    f.set_u32(kCarrierGObj + 0x2C, kCarrier);
    f.set_u32(kCarrier, kCarrierGObj);
    f.set_u32(kCarrier + 0x1A58, kGObj);
    f.set_f32(kCarrier + 0x2C, -1.0f);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kCarrier + 0x5E8, kCarrierParts);
    // Entry 3 serves the carried fighter, asked for as part 2, and entry 53 the carrier, asked for
    // as part 52.
    f.set_u32(kParts + 16 * 3, kJoint);
    f.set_u32(kCarrierParts + 16 * 53, kCarrierJoint);
    // Each fighter's release hit, told apart by its words.
    for (const auto& [rec, n] : {std::pair{kFighter, 1u}, std::pair{kCarrier, 2u}}) {
      // The second digit tells whose hit it is: 0x3401, 4.5, 41 and 0x5C01 belong to the carried
      // fighter, 0x3402, 9.0, 42 and 0x5C02 to the carrier.
      f.set_u32(rec + 0xF34, 0x3400 + n);
      f.set_f32(rec + 0xF38, 4.5f * f32(n));
      f.set_u32(rec + 0xF4C, 40 + n);
      f.set_u32(rec + 0xF5C, 0x5C00 + n);
    }
    // The part index is one more than the part, so a wrong entry shows.
    stand_in(BoneIndex, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 1; });
    stand_in(JointPosition, [](rt::Cpu& c) {
      // Anything but the carried fighter's joint gets the carrier's coordinates, so the position
      // stored shows which joint was passed.
      const bool own = c.regs.gpr[3] == kJoint;
      const f32 v[] = {own ? 1.25f : 4.5f, own ? -2.5f : 5.25f, own ? 3.75f : -6.125f};
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(v[i]));
    });
    // This value should turn up at 0x1850 of whichever record takes the hit.
    stand_in(HitKnockback, [](rt::Cpu& c) { c.regs.fpr[1] = {12.5, 12.5}; });
    common(0x3B0, 12.5f);
    common(0x3B4, 1.75f);
    common(0x4A0, 1.5f);
    common(0x4A4, 10.25f);
    common(0x4A8, 2.5f);
    common(0x4AC, 0.3f);
  }
  // The offsets of a record's stores in the last run, the hit position's
  // stores as one "pos".
  std::vector<std::string> stores_in(u32 record) const {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : log) {
      // The window of 0x2400 bytes covers the record, so stores to the other fighter or the stack
      // are left out while the order of the rest is kept.
      if (e.addr < record || e.addr >= record + 0x2400) continue;
      const u32 off = e.addr - record;
      // Three words at 0x1854, 0x1858 and 0x185C fold into one entry, but only while they follow
      // each other. Another store between them yields a second "pos" and fails the comparison.
      if (off >= 0x1854 && off < 0x1860) {
        if (out.empty() || out.back() != "pos") out.push_back("pos");
      } else {
        out.push_back(fmt::format("{:X}", off));
      }
    }
    return out;
  }
};

TEST_F(Shouldered, CarriedStateFollowsTheCarrierExceptWaitIntoWait) {
  plant(Carried, {kChangeMotionState, StopVelocities, GrabImmune});
  struct Case {
    u32 state, asked;
    u8 flag_byte;
    bool changes;
    u32 flags;
  };
  // Asking for 266 while in 266 is the one request that changes nothing; 267 into 267 and 270 into
  // 270 still go through. Bit 0x02 of the byte at 0x2222 becomes 0x200000 in the change's flags,
  // and 0xFD, all the other bits, adds nothing.
  const Case cases[] = {
      {266, 266, 0x02, false, 0}, {266, 267, 0x00, true, 0}, {270, 266, 0x02, true, 0x200000},
      {270, 270, 0xFD, true, 0},  {268, 266, 0x00, true, 0}, {267, 267, 0x02, true, 0x200000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("in {} asked {}", c.state, c.asked));
    f.set_u32(kFighter + 0x10, c.state);
    f.set_u8(kFighter + 0x2222, c.flag_byte);
    // A stale word, so the follow callback can't seem stored because an earlier case left it
    // there.
    f.set_u32(kFighter + 0x21B0, 0x1234);
    f.cpu().regs.gpr[4] = c.asked;
    const std::size_t before = f.calls().size();
    run(Carried);
    // The skipped request must leave no trace at all: no call and no store, so the callback word
    // stays as it was too.
    if (!c.changes) {
      EXPECT_EQ(f.calls().size(), before);
      EXPECT_TRUE(fighter_stores().empty());
      continue;
    }
    ASSERT_EQ(targets_since(before), (std::vector<u32>{kChangeMotionState, StopVelocities, GrabImmune}));
    const testing::StubCall& ch = f.calls()[before];
    EXPECT_EQ(ch.arg(3), kGObj);
    EXPECT_EQ(ch.arg(4), c.asked);
    EXPECT_EQ(ch.arg(5), c.flags);
    EXPECT_EQ(ch.arg(6), kCarrierGObj);
    EXPECT_EQ(ch.farg(1), 0.0);
    EXPECT_EQ(ch.farg(2), 1.0);
    EXPECT_EQ(ch.farg(3), 0.0);
    EXPECT_EQ(f.calls()[before + 1].arg(3), kGObj);
    // The last callee takes the fighter record, unlike the two before it, which take the GObj.
    EXPECT_EQ(f.calls()[before + 2].arg(3), kFighter);
    EXPECT_EQ(f.calls()[before + 2].arg(4), 511u);
    // Each return address must belong to its own planted site, which ties the order of the calls
    // to the place in the code they came from.
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(f.calls()[before + i].lr, site(Carried, i));
    }
    EXPECT_EQ(word(0x21B0), kFollow);
    // The callback word must be the only store to the record, so a stray write anywhere else in it
    // fails here.
    EXPECT_EQ(fighter_stores(), std::vector<std::string>{fmt::format("{:08X}: {:08X}", kFighter + 0x21B0, kFollow)});
  }
}

// The state change clears the per-state callback words: the carried
// fighter's follow callback is named after it, also when the carry begins.
TEST_F(Shouldered, FollowCallbackOutlastsTheStateChange) {
  plant(Carried, {kChangeMotionState, StopVelocities, GrabImmune});
  plant(CarryBegins, {InitGrab, kChangeMotionState, StopVelocities, GrabImmune});
  // Replaces the default answer with one that changes the record as a state change does, so a
  // callback stored before the call would be lost.
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  for (const u32 fn : {Carried, CarryBegins}) {
    SCOPED_TRACE(fn);
    // A state other than 266, so neither function takes the path that skips the change.
    f.set_u32(kFighter + 0x10, 223);
    f.set_u32(kFighter + 0x21B0, 0x1234);
    f.cpu().regs.gpr[4] = 266;
    run(fn);
    EXPECT_EQ(word(0x10), 266u);
    EXPECT_EQ(word(0x21B0), kFollow);
  }
}

// The escape timer is damage x per-percent + base, cut toward zero the way
// the guest's conversion saturates.
TEST_F(Shouldered, CarryStartSetsTheEscapeTimerFromTheDamage) {
  plant(CarryBegins, {InitGrab, kChangeMotionState, StopVelocities, GrabImmune});
  struct Case {
    const char* what;
    f32 damage;
    f32 timer;
    u32 state;  // 266 already: the state change is skipped
  };
  // With 1.5 per percent and a base of 10.25, no damage gives 10.25, cut to 10, and 20 gives
  // 40.25, cut to 40. -9.7 gives about -4.3, and cutting toward zero makes it -4 where rounding
  // down would make -5. A large sum saturates at 2147483647, which as a float is 2147483648; NaN
  // ends at the lowest word.
  const Case cases[] = {
      {"no damage", 0.0f, 10.0f, 223},
      {"fraction cut", 37.3f, std::trunc(std::fma(37.3f, 1.5f, 10.25f)), 224},
      {"negative cut toward zero", -9.7f, -4.0f, 224},
      {"NaN", kNaN, -2147483648.0f, 224},
      {"too large", 1e10f, 2147483648.0f, 224},
      {"too small", -1e10f, -2147483648.0f, 224},
      {"already carried", 20.0f, 40.0f, 266},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_field(0x1830, c.damage);
    set_field(0x2340, 5.0f);
    // Both this word and the count above start nonzero, so clearing them can be seen.
    f.set_u32(kFighter + 0x2344, 7);
    f.set_u32(kFighter + 0x10, c.state);
    f.cpu().regs.gpr[4] = 266;
    const std::size_t before = f.calls().size();
    run(CarryBegins);
    // The grab is set up in every case, even when the state change is skipped.
    std::vector<u32> want = {InitGrab};
    if (c.state != 266) want.insert(want.end(), {kChangeMotionState, StopVelocities, GrabImmune});
    ASSERT_EQ(targets_since(before), want);
    const testing::StubCall& g = f.calls()[before];
    EXPECT_EQ(g.arg(3), kFighter);
    EXPECT_EQ(g.arg(4), 0u);
    EXPECT_EQ(g.farg(1), f64(c.timer));
    EXPECT_EQ(g.lr, site(CarryBegins, 0));
    EXPECT_EQ(field(0x2340), 0.0f);
    EXPECT_EQ(word(0x2344), 0u);
    // The count and the mash word are cleared before the callback is stored, and also when the
    // fighter is already in 266.
    std::vector<std::string> order = {"2340", "2344"};
    if (c.state != 266) {
      order.push_back("21B0");
      EXPECT_EQ(f.calls()[before + 1].arg(4), 266u);
      EXPECT_EQ(f.calls()[before + 1].arg(6), kCarrierGObj);
    }
    EXPECT_EQ(stores_in(kFighter), order);
  }
}

TEST_F(Shouldered, ReleaseWithTheCarriersHit) {
  plant(ReleaseHit, {Release, BoneIndex, JointPosition, HitKnockback, HitReport, TakeDamage, CalcKnockback, Launch});
  // The release ends the grab on both sides.
  stand_in(Release, [](rt::Cpu& c) {
    // With both links cleared, code that fetched the carrier again after this call would find
    // zero. The carrier has to be read beforehand and kept.
    rt::write32(c, kFighter + 0x1A58, 0);
    rt::write32(c, kCarrier + 0x1A58, 0);
  });
  // Starts at zero so the 1 expected below must come from this run.
  f.set_u32(kFighter + 0x184C, 0);
  const std::size_t before = f.calls().size();
  run(ReleaseHit);
  ASSERT_EQ(targets_since(before), (std::vector<u32>{Release, BoneIndex, JointPosition, HitKnockback, HitReport,
                                                     TakeDamage, CalcKnockback, Launch}));
  // Indexes the calls of this run from zero, in step with the planted sites.
  const auto* c = &f.calls()[before];
  EXPECT_EQ(c[0].arg(3), kCarrierGObj);
  EXPECT_EQ(c[0].arg(4), kGObj);
  EXPECT_EQ(c[1].arg(3), kFighter);
  // Part 2 comes back as index 3, which leads to the carried fighter's joint in the next call.
  EXPECT_EQ(c[1].arg(4), 2u);
  EXPECT_EQ(c[2].arg(3), kJoint);
  EXPECT_EQ(c[2].arg(4), 0u);
  EXPECT_EQ(c[3].arg(3), kFighter);
  EXPECT_EQ(c[3].arg(4), kCarrier);
  // The hit is passed by its address at 0xF2C in the carrier, while the word eight bytes further
  // on, at 0xF34, goes along separately in r6.
  EXPECT_EQ(c[3].arg(5), kCarrier + 0xF2C);
  EXPECT_EQ(c[3].arg(6), 0x3402u);
  EXPECT_EQ(c[4].arg(3), kCarrierGObj);  // as read before the release
  EXPECT_EQ(c[4].arg(4), kGObj);
  EXPECT_EQ(c[4].arg(5), kFighter + 0x1844);
  EXPECT_EQ(c[5].arg(3), kFighter);
  // The carrier's amount, 4.5 x 2, not the carried fighter's own 4.5.
  EXPECT_EQ(c[5].farg(1), 9.0);
  EXPECT_EQ(c[6].arg(3), kFighter);
  EXPECT_EQ(c[7].arg(3), kGObj);
  EXPECT_EQ(c[7].farg(1), 0.0);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(c[i].lr, site(ReleaseHit, i)) << i;
  EXPECT_EQ(field(0x1850), 12.5f);
  EXPECT_EQ(word(0x1848), 42u);
  EXPECT_EQ(field(0x1844), 1.0f);  // minus the carrier's facing
  EXPECT_EQ(word(0x184C), 1u);
  EXPECT_EQ(field(0x1854), 1.25f);
  EXPECT_EQ(field(0x1858), -2.5f);
  EXPECT_EQ(field(0x185C), 3.75f);
  EXPECT_EQ(word(0x1860), 0x5C02u);
  EXPECT_EQ(stores_in(kFighter), (std::vector<std::string>{"1A58", "1850", "1848", "1844", "184C", "pos", "1860"}));
}

TEST_F(Shouldered, MashIsWorthMoreWhileTheCarrierIsAirborne) {
  plant(Anim, {GrabMash, SetAnimRate});
  set_field(0x1A4C, 30.0f);
  // The value 2 shows that any nonzero word counts as airborne, not just 1.
  for (const u32 airborne : {0u, 1u, 2u}) {
    // 0x300 must arrive whole at 0x2344; an answer cut to a byte would be stored as 0.
    for (const u32 mashed : {0u, 1u, 0x300u}) {
      SCOPED_TRACE(fmt::format("carrier air {} mash {:#x}", airborne, mashed));
      f.set_u32(kCarrier + 0xE0, airborne);
      answer(GrabMash, mashed);
      // State 267 with a count of zero keeps the animation rate out of it, and the timer of 30
      // keeps the fighter from breaking free, so the mash is the only call.
      f.set_u32(kFighter + 0x10, 267);
      set_field(0x2340, 0.0f);
      const std::size_t before = f.calls().size();
      run(Anim);
      ASSERT_EQ(targets_since(before), std::vector<u32>{GrabMash});
      EXPECT_EQ(f.calls()[before].arg(3), kFighter);
      // The product is rounded to single before widening, about 0.75, because the argument
      // register holds a single's value as a double.
      EXPECT_EQ(f.calls()[before].farg(1), airborne ? f64(2.5f * 0.3f) : 2.5);
      EXPECT_EQ(f.calls()[before].lr, site(Anim, 0));
      EXPECT_EQ(word(0x2344), mashed);
    }
  }
}

TEST_F(Shouldered, StruggleSpeedsUpOnAMashInTheWaitAndSlowsWithoutOne) {
  plant(Anim, {GrabMash, SetAnimRate, SetAnimRate});
  set_field(0x1A4C, 30.0f);
  struct Case {
    const char* what;
    f32 frames;
    u32 mashed, state;
    std::vector<f64> rates;  // SetAnimRate's f1, in order
    f32 frames_after;
  };
  // A running count drops by one: 3 becomes 2 with no call, and 0.5 passes zero and is set to 0
  // with the rate back at 1.0. If a mash in 266 meets a count of 1, only the 1.75 call is made and
  // the count goes to 12.5, with no 1.0 call in between. NaN counts as neither resting nor run
  // out, so it stays and even a mash does nothing.
  const Case cases[] = {
      {"resting, no mash", 0.0f, 0, 266, {}, 0.0f},
      {"resting, mash in the wait", 0.0f, 1, 266, {1.75}, 12.5f},
      {"resting, mash while walking", 0.0f, 1, 267, {}, 0.0f},
      {"running", 3.0f, 1, 266, {}, 2.0f},
      {"running out without a mash", 1.0f, 0, 266, {1.0}, 0.0f},
      {"running out below zero", 0.5f, 0, 270, {1.0}, 0.0f},
      {"running out on a mash re-arms", 1.0f, 1, 266, {1.75}, 12.5f},
      {"running out on a mash while turning", 1.0f, 1, 270, {}, 0.0f},
      {"NaN count", kNaN, 0, 266, {}, kNaN},
      {"NaN count with a mash", kNaN, 1, 266, {}, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_field(0x2340, c.frames);
    answer(GrabMash, c.mashed);
    f.set_u32(kFighter + 0x10, c.state);
    const std::size_t before = f.calls().size();
    run(Anim);
    // The extra one is the mash itself, which comes first in every case; the rate calls start
    // right after it.
    ASSERT_EQ(f.calls().size() - before, 1 + c.rates.size());
    for (std::size_t i = 0; i < c.rates.size(); ++i) {
      const testing::StubCall& r = f.calls()[before + 1 + i];
      EXPECT_EQ(r.target, SetAnimRate);
      EXPECT_EQ(r.arg(3), kGObj);
      EXPECT_EQ(r.farg(1), c.rates[i]);
      // The slow-down is the first site, the speed-up the second.
      EXPECT_EQ(r.lr, site(Anim, c.rates[i] == 1.0 ? 1 : 2));
    }
    // NaN never equals itself, so the count that should stay NaN needs its own check.
    if (std::isnan(c.frames_after)) {
      EXPECT_TRUE(std::isnan(field(0x2340)));
    } else {
      EXPECT_EQ(field(0x2340), c.frames_after);
    }
  }
}

TEST_F(Shouldered, BreakingFreeHitsBothFightersWithTheOthersReleaseHit) {
  // The carrier's hit is made by calls from Anim itself, sites 1 to 7. The carried fighter's goes
  // through ReleaseHit at site 8, which is stubbed here, so its inner calls don't appear. The two
  // rate calls are planted last and none is expected.
  plant(Anim, {GrabMash, BoneIndex, JointPosition, HitKnockback, HitReport, TakeDamage, CalcKnockback, Launch,
               ReleaseHit, SetAnimRate, SetAnimRate});
  struct Case {
    f32 timer;
    bool breaks;
  };
  // The timer must be at or below zero: minus zero breaks free, the smallest denormal above zero
  // doesn't, and NaN fails the comparison and holds on.
  const Case cases[] = {{0.0f, true}, {-0.0f, true}, {-5.0f, true}, {1e-45f, false}, {kNaN, false}, {2.0f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.timer);
    set_field(0x1A4C, k.timer);
    // A resting count without a mash makes no rate call, so just the break-free calls can follow.
    set_field(0x2340, 0.0f);
    f.set_u32(kFighter + 0x10, 266);
    answer(GrabMash, 0);
    const std::size_t before = f.calls().size();
    run(Anim);
    if (!k.breaks) {
      EXPECT_EQ(targets_since(before), std::vector<u32>{GrabMash});
      continue;
    }
    ASSERT_EQ(targets_since(before), (std::vector<u32>{GrabMash, BoneIndex, JointPosition, HitKnockback, HitReport,
                                                       TakeDamage, CalcKnockback, Launch, ReleaseHit}));
    const auto* c = &f.calls()[before];
    EXPECT_EQ(c[1].arg(3), kCarrier);
    // Part 52 comes back as index 53, the one entry filled in the carrier's parts.
    EXPECT_EQ(c[1].arg(4), 52u);
    EXPECT_EQ(c[2].arg(3), kCarrierJoint);
    EXPECT_EQ(c[2].arg(4), 0u);
    EXPECT_EQ(c[3].arg(3), kCarrier);
    EXPECT_EQ(c[3].arg(4), kFighter);
    EXPECT_EQ(c[3].arg(5), kFighter + 0xF2C);
    // The word comes from the carried fighter's hit, as do the 4.5, 41 and 0x5C01 below; the
    // carrier's own would be 0x3402, 9.0, 42 and 0x5C02.
    EXPECT_EQ(c[3].arg(6), 0x3401u);
    EXPECT_EQ(c[4].arg(3), kCarrierGObj);
    EXPECT_EQ(c[4].arg(4), kGObj);
    EXPECT_EQ(c[4].arg(5), kCarrier + 0x1844);
    EXPECT_EQ(c[5].arg(3), kCarrier);
    EXPECT_EQ(c[5].farg(1), 4.5);
    EXPECT_EQ(c[6].arg(3), kCarrier);
    EXPECT_EQ(c[7].arg(3), kCarrierGObj);
    EXPECT_EQ(c[7].farg(1), 0.0);
    // ReleaseHit is given the carried fighter's GObj and comes after the carrier has been
    // launched.
    EXPECT_EQ(c[8].arg(3), kGObj);
    for (u32 i = 0; i < 9; ++i) EXPECT_EQ(c[i].lr, site(Anim, i)) << i;
    EXPECT_EQ(single(kCarrier + 0x1850), 12.5f);
    EXPECT_EQ(rt::read32(f.cpu(), kCarrier + 0x1848), 41u);
    EXPECT_EQ(single(kCarrier + 0x1844), -1.0f);  // its own facing, not negated
    EXPECT_EQ(rt::read32(f.cpu(), kCarrier + 0x184C), 1u);
    EXPECT_EQ(single(kCarrier + 0x1854), 4.5f);
    EXPECT_EQ(single(kCarrier + 0x1858), 5.25f);
    EXPECT_EQ(single(kCarrier + 0x185C), -6.125f);
    EXPECT_EQ(rt::read32(f.cpu(), kCarrier + 0x1860), 0x5C01u);
    // The same order of stores as in the carried fighter's hit, without the 1A58 entry, as no
    // release is called before this one.
    EXPECT_EQ(stores_in(kCarrier), (std::vector<std::string>{"1850", "1848", "1844", "184C", "pos", "1860"}));
    // The mash answer is the single store to the carried fighter's record here, because its own
    // hit is left to the stubbed ReleaseHit.
    EXPECT_EQ(stores_in(kFighter), std::vector<std::string>{"2344"});
  }
}

}  // namespace
}  // namespace korv::game::ft_carry_shouldered_test
