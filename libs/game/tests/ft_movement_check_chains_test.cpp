// The input-check chains of the movement, landing and fall states: each check
// called with the GObj from its own call site in the listed order, the chain
// ending at the first check that acts and never calling the ones behind it,
// and the guards and trailing calls some chains have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_movement_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The checks, by guest name.
constexpr u32 SpecialS = 0x80096540, Attack100 = 0x800D695C, c800D6824 = 0x800D6824, c800D68C0 = 0x800D68C0;
// Names such as c80099794 and Qs8011BA54 carry the function's own address; the constants exist so
// that the chains below read as lists of checks.
constexpr u32 Catch = 0x800D8990, AttackS4 = 0x8008BFC4, AttackHi4 = 0x8008C830, AttackLw4 = 0x8008CB44;
constexpr u32 AttackS3 = 0x8008B658, AttackHi3 = 0x8008B980, AttackLw3 = 0x8008BB44, Attack1 = 0x8008A9F8;
constexpr u32 c80099794 = 0x80099794, c80091A4C = 0x80091A4C, AppealSKind = 0x800E59BC, Taunt = 0x800DE9D8;
constexpr u32 Jump = 0x800CAED0, Dash = 0x800CA094, c800D5FB0 = 0x800D5FB0, Turn = 0x800C97DC;
constexpr u32 Walk = 0x800C9468, WalkOttotto = 0x800C94B4, StandBack = 0x8008A244, c80099F9C = 0x80099F9C;
constexpr u32 SquatRv = 0x800D65D8, SquatWait = 0x800D627C, SpecialAir = 0x8009665C, c80095328 = 0x80095328;
constexpr u32 c800D7100 = 0x800D7100, c800C3B10 = 0x800C3B10, c80099A58 = 0x80099A58, AirThrow = 0x8008CD68;
constexpr u32 c800D705C = 0x800D705C, c800CEE70 = 0x800CEE70, Qs8011BA54 = 0x8011BA54, Qs8011BAD8 = 0x8011BAD8;
// Hi4NoD0 is a different entry from AttackHi4 and is used by the KneeBend chain.
constexpr u32 c800CB870 = 0x800CB870, Hi4NoD0 = 0x8008C948;

// A chain that is nothing but checks. Chains with guards, follow-up calls or a trailing call have
// their own tests further down.
struct Chain {
  const char* name;
  const char* unit;
  u32 function;
  // Priority order: an earlier check that acts hides all later ones. The position is also the
  // index of the planted call site.
  std::vector<u32> checks;
  bool returns = false;  // ReturnKind 2: r3 = 1 when a check acted
};

// The longest chain here, with 21 checks. Its order is the priority of the inputs, so SpecialS
// wins over Walk when both would act.
const std::vector<u32> kWaitChecks = {SpecialS, Attack100, c800D6824, c800D68C0, Catch,     AttackS4,   AttackHi4,
                                      AttackLw4, AttackS3,  AttackHi3, AttackLw3, Attack1,   c80099794,  c80091A4C,
                                      AppealSKind, Taunt,   Jump,      Dash,      c800D5FB0, Turn,       Walk};

// The position of the Fall row matters: the test of its second argument takes it as kChains[3], so
// a row added before it must move that index too.
const Chain kChains[] = {
    {"Wait", "vantor/ft/kinds/ftCommon/ftCo_Wait", 0x8008A4D4, kWaitChecks},
    {"SquatWait", "vantor/ft/kinds/ftCommon/ftCo_SquatWait", 0x800D6474,
     {c800D68C0, Attack100, AttackS4, AttackHi4, AttackLw4, AttackS3, AttackHi3, AttackLw3, Attack1, c80091A4C, Taunt,
      Jump, c80099F9C, Dash, SquatRv}},
    {"Ottotto", "vantor/ft/kinds/ftCommon/ftCo_Ottotto", 0x8009A4A4,
     {SpecialS, Attack100, c800D6824, c800D68C0, Catch, AttackS4, AttackHi4, AttackLw4, AttackS3, AttackHi3, AttackLw3,
      Attack1, c80091A4C, Taunt, Jump, Dash, c800D5FB0, Turn, WalkOttotto}},
    {"Fall", "vantor/ft/kinds/ftCommon/ftCo_Fall", 0x800CCAAC,
     {SpecialAir, c80095328, c800D7100, c800C3B10, c80099A58, AirThrow, c800D705C, c800CEE70, Qs8011BA54, c800CB870,
      Qs8011BAD8},
     true},
    {"Squat", "vantor/ft/kinds/ftCommon/ftCo_Squat", 0x800D60B8,
     {SpecialS, Attack100, c800D6824, c800D68C0, Catch, AttackS4, AttackHi4, AttackLw4, AttackS3, AttackHi3, AttackLw3,
      Attack1, c80091A4C, Taunt, Jump, c80099F9C}},
    {"SquatRv", "vantor/ft/kinds/ftCommon/ftCo_SquatRv", 0x800D6694,
     {c800D68C0, Attack100, AttackS4, AttackHi4, AttackLw4, AttackS3, AttackHi3, AttackLw3, Attack1, c80091A4C, Taunt,
      Jump, Walk}},
    {"FallSpecial", "vantor/ft/kinds/ftCommon/ftCo_FallSpecial", 0x80096AF4, {c800CEE70, c800D705C, 0x800CB870}},
    {"Pass", "vantor/ft/kinds/ftCommon/ftCo_Pass", 0x8009A2E4,
     {SpecialAir, c80095328, c800D7100, c800C3B10, c80099A58, AirThrow, c800D705C, 0x800CB870}},
};

class ChainCalls : public ft_state_test::FighterStateFixture {
 protected:
  // Plants the checks (and `more` after them) as the function's calls; the
  // check at index `acting_` answers 1, every other 0.
  void plant_chain(u32 function, const std::vector<u32>& checks, const std::vector<u32>& more = {}) {
    // Site i belongs to entry i of this joined list, so the first call in more sits at index
    // checks.size().
    std::vector<u32> sites = checks;
    sites.insert(sites.end(), more.begin(), more.end());
    // The target is captured by value, but acting_ is read through this at the time of the call,
    // so run_with can choose another check without planting again. With acting_ at 0 no target
    // matches and all of them answer 0.
    for (u32 i = 0; i < sites.size(); ++i)
      stand_in(sites[i], [this, target = sites[i]](rt::Cpu& cpu) { cpu.regs.gpr[3] = target == acting_ ? 1 : 0; });
    plant(function, sites);
  }
  // Runs the function with `acting` answering 1 and gives the calls it made.
  std::vector<testing::StubCall> run_with(u32 function, u32 acting) {
    acting_ = acting;
    // The log is never cleared between runs. Remembering its length lets the returned copy hold
    // just the calls of this run.
    const std::size_t before = f.calls().size();
    run(function);
    return {f.calls().begin() + before, f.calls().end()};
  }
  // Expects calls[from ..] to be checks[0 .. up_to] in order, each with the
  // GObj, from its own planted site.
  void expect_checks(const std::vector<testing::StubCall>& calls, std::size_t from, u32 function,
                     const std::vector<u32>& checks, std::size_t up_to) {
    // up_to is inclusive, hence the + 1. A fatal failure leaves just this helper, not the calling
    // test. Callers that pass calls.size() - 1 first assert the size, since an empty list would
    // wrap around.
    ASSERT_GE(calls.size(), from + up_to + 1);
    for (std::size_t i = 0; i <= up_to; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(calls[from + i].target, checks[i]);
      EXPECT_EQ(calls[from + i].arg(3), kGObj);
      EXPECT_EQ(calls[from + i].lr, site(function, u32(i)));
    }
  }
  // The return address of target's planted call among sites.
  static u32 site_of(u32 function, const std::vector<u32>& sites, u32 target) {
    for (u32 i = 0; i < sites.size(); ++i)
      if (sites[i] == target) return site(function, i);
    return 0;
  }
  // Target of the check that answers 1; 0 means that none acts.
  u32 acting_ = 0;
};

class CheckChains : public ChainCalls, public ::testing::WithParamInterface<Chain> {};

// Lets each check act in turn, and in a last round none of them.
TEST_P(CheckChains, StopsAtTheFirstCheckThatActs) {
  const Chain& c = GetParam();
  f.register_unit(c.unit);
  plant_chain(c.function, c.checks);
  // k goes one past the end for the round without an acting check. For Wait, k = 2 makes c800D6824
  // act and expects 3 calls; k = 21 expects all 21.
  for (std::size_t k = 0; k <= c.checks.size(); ++k) {
    SCOPED_TRACE(::testing::Message() << c.name << " acting " << k);
    const bool none = k == c.checks.size();
    const auto calls = run_with(c.function, none ? 0 : c.checks[k]);
    // Equality is what proves the stop: a chain that went on after the acting check would make
    // more than k + 1 calls.
    ASSERT_EQ(calls.size(), none ? c.checks.size() : k + 1);
    expect_checks(calls, 0, c.function, c.checks, calls.size() - 1);
    // r3 is checked just for chains marked as returning a value, because for the others it holds
    // whatever the last call left there.
    if (c.returns) {
      EXPECT_EQ(f.cpu().regs.gpr[3], none ? 0u : 1u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(States, CheckChains, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<Chain>& i) { return std::string(i.param.name); });

// The run's rows 1 to 9 and what follows two of them, as planted: the dash
// attack's and the guard's follow-up calls sit behind their checks.
constexpr u32 CatchDash = 0x800D8A38, AttackDash = 0x8008B3E4, AttackDashSetMv0 = 0x8008B584;
// JumpCheck is not the Jump entry that the standing chains use; the turn while running calls this
// same address.
constexpr u32 GuardOn = 0x80091B90, GuardEnter = 0x80091B9C, JumpCheck = 0x800CAF78;
constexpr u32 TurnRun = 0x800C9D40, RunBrake = 0x800CABC4, RunOn = 0x800CA698;
// Just the nine checks, without their follow-ups. With no check acting and no tail, a run makes
// these 9 calls.
const std::vector<u32> kRunRows = {SpecialS, Attack100, c800D6824, c800D68C0, CatchDash,
                                   AttackDash, c80091A4C, Taunt, JumpCheck};
// All call sites in code order, including three that are reached only when a check acts. Positions
// therefore differ from kRunRows: c80091A4C is row 6 but site 7, and return addresses must be
// looked up with site_of.
const std::vector<u32> kRunSites = {SpecialS,  Attack100, c800D6824, c800D68C0,  CatchDash, AttackDash, AttackDashSetMv0,
                                    c80091A4C, GuardOn,   GuardEnter, Taunt,     JumpCheck};

// Run and RunDirect share their first nine rows and differ in the two calls of the tail.
struct RunChain {
  const char* unit;
  u32 function;
  std::vector<u32> tail;  // the calls after row 9
};

class RunChains : public ChainCalls, public ::testing::WithParamInterface<RunChain> {
 protected:
  // Plants the shared sites followed by this chain's own tail, so the tail starts at site 12 in
  // both functions.
  void SetUp() override {
    f.register_unit(GetParam().unit);
    sites_ = kRunSites;
    sites_.insert(sites_.end(), GetParam().tail.begin(), GetParam().tail.end());
    for (const u32 s : sites_)
      stand_in(s, [this, s](rt::Cpu& cpu) { cpu.regs.gpr[3] = s == acting_ ? 1 : 0; });
    plant(GetParam().function, sites_);
    // A recognizable word in the common data; the guard's follow-up must load it and hand it to
    // GuardOn in r4.
    f.set_u32(kCommonData + 0x410, 0x00C0FFEE);
  }
  std::vector<u32> targets(const std::vector<testing::StubCall>& calls) const {
    std::vector<u32> out;
    for (const auto& c : calls) out.push_back(c.target);
    return out;
  }
  // Matches calls by target, since a skipped follow-up shifts the positions in the log but not the
  // sites.
  void expect_sites(const std::vector<testing::StubCall>& calls) const {
    for (const auto& c : calls) {
      EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(c.lr, site_of(GetParam().function, sites_, c.target));
    }
  }
  std::vector<u32> sites_;
};

// Each row acts once. Its follow-ups come right after it, and neither later rows nor the tail may
// run.
TEST_P(RunChains, RowsOneToNineStopTheChainAfterTheirFollowUps) {
  const u32 fn = GetParam().function;
  // A lock of 0 leaves the tail open in both chains, so a missing tail can only be due to the
  // check that acted.
  f.set_u32(kFighter + 0x2340, bits(0.0f));
  for (std::size_t k = 0; k < kRunRows.size(); ++k) {
    SCOPED_TRACE(k);
    const auto calls = run_with(fn, kRunRows[k]);
    std::vector<u32> expected(kRunRows.begin(), kRunRows.begin() + k + 1);
    // AttackDash is row 5: six checks and then its follow-up make 7 calls.
    if (kRunRows[k] == AttackDash) expected.push_back(AttackDashSetMv0);
    // GuardOn answers 0 here, because it is not the acting target, and GuardEnter is still
    // expected: the second call does not depend on the first one's answer.
    if (kRunRows[k] == c80091A4C) expected.insert(expected.end(), {GuardOn, GuardEnter});
    EXPECT_EQ(targets(calls), expected);
    expect_sites(calls);
    if (kRunRows[k] == c80091A4C) {
      // This counts over the whole log, which works because c80091A4C acts in just one round of
      // this loop.
      ASSERT_EQ(f.calls_to(GuardOn).size(), 1u);
      EXPECT_EQ(f.calls_to(GuardOn)[0].arg(4), 0x00C0FFEEu);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Run, RunChains,
                         ::testing::Values(RunChain{"vantor/ft/kinds/ftCommon/ftCo_Run", 0x800CA830, {TurnRun, RunBrake}},
                                           RunChain{"vantor/ft/kinds/ftCommon/ftCo_RunDirect", 0x800CAA6C,
                                                    {RunOn, StandBack}}),
                         [](const ::testing::TestParamInfo<RunChain>& i) {
                           // The two parameters have no name field, so the test name is derived
                           // from the function address.
                           return std::string(i.param.function == 0x800CA830 ? "Run" : "RunDirect");
                         });

// The word at +0x2340 is a float that holds back the tail while it is above zero. The nine rows
// run in every case; TurnRun and RunBrake follow when the lock is zero or negative.
TEST_F(ChainCalls, RunTurnsAndBrakesOnlyOnceItsLockIsOver) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Run");
  constexpr u32 kIasa = 0x800CA830;
  std::vector<u32> sites = kRunSites;
  sites.insert(sites.end(), {TurnRun, RunBrake});
  // The tests of the plain fixture plant for themselves; the SetUp above belongs to RunChains.
  for (const u32 s : sites) stand_in(s, [this, s](rt::Cpu& cpu) { cpu.regs.gpr[3] = s == acting_ ? 1 : 0; });
  plant(kIasa, sites);
  // lock is given as raw bits so that a NaN can be listed next to ordinary floats.
  struct Case {
    u32 lock;
    u32 acting;
    std::vector<u32> tail;
  };
  // Both zeros open the tail, since -0.0 compares equal to 0.0, and 1e-30 still closes it, so
  // there is no tolerance around zero. With TurnRun acting, RunBrake must not be called.
  const Case cases[] = {
      {bits(0.0f), 0, {TurnRun, RunBrake}},     {bits(-0.0f), 0, {TurnRun, RunBrake}},
      {bits(-0.5f), TurnRun, {TurnRun}},        {bits(-0.5f), RunBrake, {TurnRun, RunBrake}},
      {bits(0.5f), 0, {}},                      {bits(1e-30f), 0, {}},
      {0x7FC00000, 0, {}},  // a NaN lock counts as running
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    f.set_u32(kFighter + 0x2340, c.lock);
    const auto calls = run_with(kIasa, c.acting);
    // With no row acting, an open lock gives 9 + 2 = 11 calls and a closed one 9.
    ASSERT_EQ(calls.size(), kRunRows.size() + c.tail.size());
    for (std::size_t i = 0; i < c.tail.size(); ++i) {
      EXPECT_EQ(calls[kRunRows.size() + i].target, c.tail[i]);
      EXPECT_EQ(calls[kRunRows.size() + i].lr, site_of(kIasa, sites, c.tail[i]));
    }
  }
}

// Here the lock guards RunOn alone. StandBack is tried whether the lock is open or not, unless
// RunOn has acted before it.
TEST_F(ChainCalls, RunDirectHandsOverToTheRunOrStands) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_RunDirect");
  constexpr u32 kIasa = 0x800CAA6C;
  std::vector<u32> sites = kRunSites;
  sites.insert(sites.end(), {RunOn, StandBack});
  for (const u32 s : sites) stand_in(s, [this, s](rt::Cpu& cpu) { cpu.regs.gpr[3] = s == acting_ ? 1 : 0; });
  plant(kIasa, sites);
  struct Case {
    u32 lock;
    u32 acting;
    std::vector<u32> tail;
  };
  // 0.25 and NaN skip just RunOn, so the tail becomes StandBack alone; at -2.0 an acting RunOn
  // ends the chain before StandBack.
  const Case cases[] = {
      {bits(0.0f), 0, {RunOn, StandBack}}, {bits(-2.0f), RunOn, {RunOn}}, {bits(0.25f), 0, {StandBack}},
      {0x7FC00000, 0, {StandBack}},        {bits(-1.0f), StandBack, {RunOn, StandBack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    f.set_u32(kFighter + 0x2340, c.lock);
    const auto calls = run_with(kIasa, c.acting);
    ASSERT_EQ(calls.size(), kRunRows.size() + c.tail.size());
    for (std::size_t i = 0; i < c.tail.size(); ++i) {
      EXPECT_EQ(calls[kRunRows.size() + i].target, c.tail[i]);
      EXPECT_EQ(calls[kRunRows.size() + i].arg(3), kGObj);
      EXPECT_EQ(calls[kRunRows.size() + i].lr, site_of(kIasa, sites, c.tail[i]));
    }
  }
}

// Eight plain checks come first. Then the answer of kHammer and a bit of the record choose between
// two jump checks or neither, and a flag word decides whether the last two checks are tried.
TEST_F(ChainCalls, AerialJumpChainWithItsInlineJumpTestAndGuardedFloats) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerial");
  constexpr u32 kIasa = 0x800CC4F8, kHammer = 0x800C5240, kMulti = 0x800D730C, kAerialCheck = 0x800CB950;
  const std::vector<u32> rows = {SpecialAir, c80095328, c800D7100, c800C3B10, c80099A58, AirThrow, c800D705C, Qs8011BA54};
  std::vector<u32> sites = rows;
  // Site order is code order: kMulti and kAerialCheck each have a site, though a single run
  // reaches at most one of them.
  sites.insert(sites.end(), {kHammer, kMulti, kAerialCheck, Qs8011BAD8, c800CEE70});
  // Separate from acting_, so that a case can set the answer of kHammer and let another check act
  // as well.
  u32 hammer = 0;
  for (const u32 s : sites)
    stand_in(s, [this, s, &hammer](rt::Cpu& cpu) { cpu.regs.gpr[3] = s == kHammer ? hammer : s == acting_ ? 1 : 0; });
  plant(kIasa, sites);
  // First the plain rows: any one of them that acts ends the chain before kHammer is asked.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    const auto calls = run_with(kIasa, rows[k]);
    ASSERT_EQ(calls.size(), k + 1);
    expect_checks(calls, 0, kIasa, rows, k);
  }
  // The first logged call of this check comes from the round k = 1, as round 0 stops at
  // SpecialAir. Its second argument must be zero.
  EXPECT_EQ(f.calls_to(c80095328)[0].arg(4), 0u);
  struct Case {
    u32 hammer;
    u8 multi;  // +0x2222
    u32 flag;  // +0x2200
    u32 acting;
    std::vector<u32> tail;
  };
  // Just bit 0x40 of the byte counts: 0xBF has all the others set and still leads to kAerialCheck.
  // A nonzero kHammer answer skips both jump checks but not the flagged pair. An acting jump check
  // ends the chain even with the flag set, as in the row with flag 5.
  const Case cases[] = {
      {0, 0xBF, 0, 0, {kHammer, kAerialCheck}},
      {0, 0x40, 0, 0, {kHammer, kMulti}},
      {0, 0x00, 0, kAerialCheck, {kHammer, kAerialCheck}},
      {0, 0x40, 5, kMulti, {kHammer, kMulti}},
      {1, 0x40, 0, 0, {kHammer}},
      {1, 0x00, 2, 0, {kHammer, Qs8011BAD8, c800CEE70}},
      {0, 0x00, 2, Qs8011BAD8, {kHammer, kAerialCheck, Qs8011BAD8}},
      {0, 0x00, 2, c800CEE70, {kHammer, kAerialCheck, Qs8011BAD8, c800CEE70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hammer << " " << int(c.multi) << " " << c.flag << " " << c.acting);
    hammer = c.hammer;
    f.set_u8(kFighter + 0x2222, c.multi);
    f.set_u32(kFighter + 0x2200, c.flag);
    const auto calls = run_with(kIasa, c.acting);
    // The eight rows answer 0 in these cases, so the part under test starts at index 8.
    ASSERT_EQ(calls.size(), rows.size() + c.tail.size());
    for (std::size_t i = 0; i < c.tail.size(); ++i) {
      const auto& call = calls[rows.size() + i];
      EXPECT_EQ(call.target, c.tail[i]);
      EXPECT_EQ(call.arg(3), kGObj);
      EXPECT_EQ(call.lr, site_of(kIasa, sites, c.tail[i]));
      // Both jump checks take a zero second argument.
      if (call.target == kMulti || call.target == kAerialCheck) {
        EXPECT_EQ(call.arg(4), 0u);
      }
    }
  }
}

// The chain table compares r3 but not r4, so the second argument of this check is tested here.
TEST_F(ChainCalls, ItemThrowCheckOfTheFallTakesAZeroSecondArgument) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Fall");
  const Chain& fall = kChains[3];
  plant_chain(fall.function, fall.checks);
  f.cpu().regs.gpr[4] = 0x5A5A5A5A;
  run_with(fall.function, c80095328);
  ASSERT_EQ(f.calls_to(c80095328).size(), 1u);
  EXPECT_EQ(f.calls_to(c80095328)[0].arg(4), 0u);
}

// The state's callback is a thin wrapper around the function of the Fall row: one call, with the
// GObj, from its own site.
TEST_F(ChainCalls, FallCallbackRunsTheChainAndDropsItsResult) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Fall");
  constexpr u32 kIasa = 0x800CCD34, kInner = 0x800CCAAC;
  plant(kIasa, {kInner});
  run(kIasa);
  ASSERT_EQ(f.calls_to(kInner).size(), 1u);
  EXPECT_EQ(f.calls_to(kInner)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kInner)[0].lr, site(kIasa, 0));
}

// Like the plain chains, but a round in which none of the 18 checks acts ends with one more call,
// to kReclass.
TEST_F(ChainCalls, WalkRecomputesItsSpeedClassWhenNoCheckActs) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Walk");
  constexpr u32 kIasa = 0x800C9614, kReclass = 0x800DFEC8, kWalkEnter = 0x800C9528;
  const std::vector<u32> checks = {Catch,     SpecialS, Attack100, c800D6824, c800D68C0, AttackS4,
                                   AttackHi4, AttackLw4, AttackS3,  AttackHi3, AttackLw3, Attack1,
                                   c80091A4C, Taunt,     Jump,      Dash,      c800D5FB0, StandBack};
  // kReclass is planted behind the checks, which gives it site 18.
  plant_chain(kIasa, checks, {kReclass});
  for (std::size_t k = 0; k <= checks.size(); ++k) {
    SCOPED_TRACE(k);
    const bool none = k == checks.size();
    const auto calls = run_with(kIasa, none ? 0 : checks[k]);
    // An acting check must also suppress the trailing call: 19 calls without one, k + 1 with one.
    ASSERT_EQ(calls.size(), none ? checks.size() + 1 : k + 1);
    // The upper bound stops at the last check, because kReclass is not in the list and is compared
    // separately below.
    expect_checks(calls, 0, kIasa, checks, none ? checks.size() - 1 : k);
    if (none) {
      EXPECT_EQ(calls.back().target, kReclass);
      EXPECT_EQ(calls.back().arg(3), kGObj);
      // The second argument is a function address, kWalkEnter, passed as a value and not called
      // from this site.
      EXPECT_EQ(calls.back().arg(4), kWalkEnter);
      EXPECT_EQ(calls.back().lr, site(kIasa, u32(checks.size())));
    }
  }
}

// 0x8009A4A4 is the function of the Ottotto row, so the order of the checks is covered there and
// just the forwarding is tested here.
TEST_F(ChainCalls, TeeterWaitRunsTheTeeterChain) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Ottotto");
  constexpr u32 kWaitIasa = 0x8009A72C, kIasa = 0x8009A4A4;
  plant(kWaitIasa, {kIasa});
  run(kWaitIasa);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, kIasa);
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].lr, site(kWaitIasa, 0));
}

// The top bit of the byte at +0x2218 opens the chain. While it is clear, not even the first check
// is called.
TEST_F(ChainCalls, TauntTakesInputOnlyOnceInterruptible) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_AppealS");
  constexpr u32 kIasa = 0x800DED30;
  const std::vector<u32> checks = {SpecialS,  Attack100, c800D6824, c800D68C0, Catch,   AttackS4,  AttackHi4,
                                   AttackLw4, AttackS3,  AttackHi3, AttackLw3, Attack1, c80099794, c80091A4C};
  plant_chain(kIasa, checks);
  // All bits but the top one are set, so a test for any nonzero value would open the chain
  // wrongly.
  f.set_u8(kFighter + 0x2218, 0x7F);
  EXPECT_TRUE(run_with(kIasa, 0).empty());
  f.set_u8(kFighter + 0x2218, 0x80);
  for (std::size_t k = 0; k <= checks.size(); ++k) {
    SCOPED_TRACE(k);
    const bool none = k == checks.size();
    const auto calls = run_with(kIasa, none ? 0 : checks[k]);
    ASSERT_EQ(calls.size(), none ? checks.size() : k + 1);
    expect_checks(calls, 0, kIasa, checks, calls.size() - 1);
  }
}

// Two conditions open the chain: the frame has reached the lag and the word at +0x2340 is nonzero.
// SquatWait has a further one, that the frame is still below rate + lag.
TEST_F(ChainCalls, LandingWaitsForTheLagAndCrouchesOnlyInItsFirstFrame) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Landing");
  constexpr u32 kIasa = 0x800D5D78;
  const std::vector<u32> checks = {SpecialS,  Attack100, c800D6824, c800D68C0, Catch,     AttackS4,  AttackHi4,
                                   AttackLw4, AttackS3,  AttackHi3, AttackLw3, Attack1,   c80091A4C, Taunt,
                                   Jump,      Dash,      SquatWait, Turn,      Walk};
  plant_chain(kIasa, checks);
  // With lag 4.0 and rate 0.75 the crouch window is 4.0 up to but not including 4.75. These values
  // and their sum are exact in binary, so the edge cases do not depend on rounding.
  f.set_u32(kFighter + 0x1F4, bits(4.0f));   // lag
  f.set_u32(kFighter + 0x89C, bits(0.75f));  // rate
  struct Case {
    f32 frame;
    u32 interruptible;
    bool chain, squat;
  };
  // The value 7 shows that any nonzero word counts as interruptible, not just 1.
  const Case cases[] = {
      {3.9990f, 1, false, false},  // before the lag
      {4.0f, 0, false, false},     // not interruptible
      {4.0f, 1, true, true},       // frame == lag: open, and the crouch frame
      {4.7f, 7, true, true},       // below rate + lag
      {4.75f, 1, true, false},     // rate + lag: no crouch any more
      {20.0f, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    f.set_u32(kFighter + 0x894, bits(c.frame));
    f.set_u32(kFighter + 0x2340, c.interruptible);
    const auto calls = run_with(kIasa, 0);
    if (!c.chain) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    std::vector<u32> expected = checks;
    // Index 16 is SquatWait; past the window it drops out of the middle of the chain, and Turn and
    // Walk still follow.
    if (!c.squat) expected.erase(expected.begin() + 16);
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].target, expected[i]);
      // A skipped SquatWait moves later calls up by one but not their sites: calls[16] is then
      // Turn, which returns to site 17.
      const u32 planted = u32(i < 16 || c.squat ? i : i + 1);
      EXPECT_EQ(calls[i].lr, site(kIasa, planted));
    }
  }
  // A NaN frame is not below the lag: the chain runs.
  f.set_u32(kFighter + 0x894, 0x7FC00000);
  // An acting Attack100 gives a short run: SpecialS, then Attack100, so 2 calls prove that the
  // chain was entered.
  f.set_u32(kFighter + 0x2340, 1);
  EXPECT_EQ(run_with(kIasa, Attack100).size(), 2u);
}

// When a check acts, the function leaves before it touches the word at +0x2340; when none does,
// that word becomes 1 under the inputs set here.
TEST_F(ChainCalls, SquatOfTheJumpSquatComesAfterThreeChecks) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_KneeBend");
  constexpr u32 kIasa = 0x800CB5FC;
  const std::vector<u32> checks = {Attack100, Catch, Hi4NoD0};
  plant_chain(kIasa, checks);
  f.set_u32(kFighter + 0x2344, 3);
  f.set_u32(kFighter + 0x65C, 0);  // no jump button held: a short hop unless a check acts
  for (std::size_t k = 0; k < checks.size(); ++k) {
    SCOPED_TRACE(k);
    // Reset in each round, so that the value read afterwards comes from this run alone.
    f.set_u32(kFighter + 0x2340, 0);
    const auto calls = run_with(kIasa, checks[k]);
    ASSERT_EQ(calls.size(), k + 1);
    expect_checks(calls, 0, kIasa, checks, k);
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2340), 0u);
  }
  f.set_u32(kFighter + 0x2340, 0);
  // The same inputs without an acting check: all three are called and the word changes from 0 to
  // 1, which shows that the zeros above were due to the early exit.
  EXPECT_EQ(run_with(kIasa, 0).size(), 3u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2340), 1u);
}

// One call is the whole callback. The jump answers 1 here, and nothing may follow it.
TEST_F(ChainCalls, TurnWhileRunningOnlyTriesTheJump) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_TurnRun");
  constexpr u32 kIasa = 0x800C9ED8, kJump = 0x800CAF78;
  plant(kIasa, {kJump});
  answer(kJump, 1);
  run(kIasa);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, kJump);
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].lr, site(kIasa, 0));
}

}  // namespace
}  // namespace korv::game::ft_movement_test
