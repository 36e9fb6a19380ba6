// The carrier's states on the port fixture: each entry's state change (id
// from the kind's base, flags, frames), the carried fighter's matching state,
// the zeroed scratch bytes of the entry's frame, the checks that enter a state
// and answer exactly 1 or 0, the interrupt chains in their order, the
// countdowns of the jump squat and the landing, the turn's single flip, and
// the callbacks that only hand the GObj on.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "ft_carry_forwarding.h"
#include "rt/access.h"

namespace korv::game::ft_carry_states_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kCargo = 0x80630000;  // the kind's carry attributes
constexpr u32 kPartnerGObj = 0x80640000, kPartner = 0x80650000;
// Expected carrier ids below are this base plus an offset, so the jump squat is 341 + 5 = 346. The
// carried fighter's ids start at 266 and do not depend on it.
constexpr u32 kBase = 341;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The carrier's functions.
constexpr u32 c8009B4D0 = 0x8009B4D0, c8009B518 = 0x8009B518, c8009B56C = 0x8009B56C, WaitAnim = 0x8009B5C0,
              WaitIASA = 0x8009B5C4, WaitPhys = 0x8009B634, WaitColl = 0x8009B654, c8009B67C = 0x8009B67C,
              c8009B6C8 = 0x8009B6C8, WalkAnim = 0x8009B744, WalkIASA = 0x8009B764, WalkPhys = 0x8009B7D8,
              WalkColl = 0x8009B7F8, c8009B818 = 0x8009B818, c8009B860 = 0x8009B860, TurnAnim = 0x8009B8B4,
              TurnIASA = 0x8009B948, TurnPhys = 0x8009B988, TurnColl = 0x8009B9A8, c8009B9C8 = 0x8009B9C8,
              KneebendAnim = 0x8009BA50, KneebendIASA = 0x8009BAA0, KneebendPhys = 0x8009BADC,
              KneebendColl = 0x8009BAFC, c8009BB1C = 0x8009BB1C, c8009BB64 = 0x8009BB64, JumpAnim = 0x8009BBF0,
              JumpIASA = 0x8009BBF4, JumpPhys = 0x8009BC18, JumpColl = 0x8009BC38, c8009BC58 = 0x8009BC58,
              FallAnim = 0x8009BCDC, FallIASA = 0x8009BCE0, FallPhys = 0x8009BD04, FallColl = 0x8009BD24,
              c8009BD4C = 0x8009BD4C, LandingAnim = 0x8009BDC4, LandingPhys = 0x8009BE14, LandingColl = 0x8009BE34;
// What they call.
constexpr u32 ThrowCheck = 0x8009BF3C, DropCheck = 0x8009C4F8, Carried = 0x8009C5A4, CarryBegins = 0x8009C640,
              NoWalk = 0x8008A1FC, TurnInput = 0x800C97A8, TurnEnter = 0x800C9840, WalkInput = 0x800DFC70,
              WalkEnter = 0x800DFCA4, WalkType = 0x800DFBF8, WalkAnimStep = 0x800DFDDC, WalkIasa = 0x800DFEC8,
              WalkPhysStep = 0x800E0060, JumpInput = 0x800CAE80, ShortHop = 0x800CB59C, TakeOff = 0x800CB110,
              JumpPhysStep = 0x800CB438, SetAnimRate = 0x8006F190, FramesLeft = 0x8006F238, Airborne = 0x8007D5D4,
              LandingEnter = 0x800D5AEC, GroundColl = 0x8008403C, AirColl = 0x80082C74, GroundPhys = 0x80084F3C,
              AirPhys = 0x80084DB0;

const char* const kUnits[] = {"ftCo_CargoWait", "ftCo_CargoWalk",    "ftCo_CargoTurn", "ftCo_CargoKneebend",
                              "ftCo_CargoJump", "ftCo_CargoLanding", "ftCo_CargoFall"};

class CarrierStates : public ft_state_test::FighterStateFixture {
 protected:
  // Sets up the carrier's side of the link and the attributes that the entries read. The values
  // differ from one another, so a parameter read from the wrong offset or passed in the wrong
  // register shows up as a wrong number.
  CarrierStates() {
    for (const char* u : kUnits) f.register_unit(std::string("vantor/ft/kinds/ftCommon/") + u);
    f.set_u32(kFighter + 0x2CC, kCargo);
    f.set_u32(kCargo + 0x4, kBase);
    const f32 walk[] = {1.1f, 2.3f, 3.7f, 0.45f, 0.65f, 0.85f};
    for (u32 i = 0; i < 6; ++i) f.set_f32(kCargo + 0x8 + 4 * i, walk[i]);
    // Three lengths follow the walk values: 0x20 goes to the turn's entry in f2, 0x24 is the jump
    // squat's count and 0x28 the landing's.
    f.set_f32(kCargo + 0x20, 7.5f);
    f.set_f32(kCargo + 0x24, 3.25f);
    f.set_f32(kCargo + 0x28, 4.75f);
    f.set_u32(kFighter + 0x1A58, kPartnerGObj);
    f.set_u32(kPartnerGObj + 0x2C, kPartner);
    f.set_f32(kPartner + 0x2C, 1.0f);
  }
  // Runs fn and keeps the stores it made in the n bytes at r1+8 of its frame.
  std::vector<std::string> run_keeping_scratch(u32 fn, u32 frame, u32 n) {
    // The stack grows downward, so the callee's frame lies below the current r1 and its address is
    // worked out before the run. With a 40-byte frame the scratch bytes start at r1 - 32, and 16
    // of them end just below r1 - 16. A wrong frame size would watch the wrong bytes.
    const u32 base = f.cpu().regs.gpr[1] - frame + 8;
    run(fn);
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= base && e.addr < base + n)
        out.push_back(fmt::format("+{}:{}", e.addr - base, e.data.size() == 1 ? int(e.data[0]) : -1));
    return out;
  }
  // The expected stores, in order: one zero per byte going upward, then the first byte again. For
  // 16 bytes that makes 17 entries. A store wider than a byte is recorded as -1 and so cannot
  // match.
  static std::vector<std::string> cleared(u32 n) {
    std::vector<std::string> out;
    for (u32 i = 0; i < n; ++i) out.push_back(fmt::format("+{}:0", i));
    out.push_back("+0:0");
    return out;
  }
  // The target can be replaced because the carried fighter's functions take the same two
  // arguments, its GObj in r3 and a state id in r4.
  void expect_carried(const testing::StubCall& c, u32 state, u32 target = Carried) {
    EXPECT_EQ(c.target, target);
    EXPECT_EQ(c.arg(3), kPartnerGObj);
    EXPECT_EQ(c.arg(4), state);
  }
};

// Each entry: its scratch bytes, then its calls in order with their arguments.
TEST_F(CarrierStates, EntriesChangeStateFromTheBaseAndMoveTheCarriedFighter) {
  // Arguments are compared only as far as the lists reach, so a shorter list leaves the later
  // registers unchecked.
  struct Call {
    u32 target;
    std::vector<u32> r;   // r3, r4, ... checked
    std::vector<f64> fr;  // f1, f2, ... checked
  };
  struct Case {
    const char* what;
    u32 fn;
    u32 frame, scratch;
    // Written to the fighter's ground/air word before the run. The fall entry branches on it: from
    // 0 it also calls Airborne, from 1 it skips that call.
    u32 airborne;
    std::vector<Call> calls;
  };
  const f64 d = f64(7.5f);
  const std::vector<Case> cases = {
      {"wait",
       c8009B518,
       40,
       16,
       0,
       {{kChangeMotionState, {kGObj, kBase, 0, 0}, {0.0, 1.0, 0.0}}, {Carried, {kPartnerGObj, 266}, {}}}},
      {"wait after the lift",
       c8009B56C,
       40,
       16,
       0,
       {{kChangeMotionState, {kGObj, kBase, 0, 0}, {0.0, 1.0, 0.0}}, {CarryBegins, {kPartnerGObj, 266}, {}}}},
      {"turn",
       c8009B860,
       40,
       16,
       0,
       {{TurnEnter, {kGObj, kBase + 4, 0}, {0.0, d, 0.0}}, {Carried, {kPartnerGObj, 270}, {}}}},
      {"fall from the ground",
       c8009BC58,
       40,
       16,
       0,
       {{kChangeMotionState, {kGObj, kBase + 6, 1, 0}, {0.0, 1.0, 0.0}},
        {SetAnimRate, {kGObj}, {0.0}},
        {Airborne, {kFighter}, {}},
        {Carried, {kPartnerGObj, 266}, {}}}},
      {"fall already airborne",
       c8009BC58,
       40,
       16,
       1,
       {{kChangeMotionState, {kGObj, kBase + 6, 1, 0}, {0.0, 1.0, 0.0}},
        {SetAnimRate, {kGObj}, {0.0}},
        {Carried, {kPartnerGObj, 266}, {}}}},
      {"jump",
       c8009BB64,
       40,
       16,
       0,
       {{Airborne, {kFighter}, {}},
        {kChangeMotionState, {kGObj, kBase + 7, 0, 0}, {0.0, 1.0, 0.0}},
        {SetAnimRate, {kGObj}, {0.0}},
        {TakeOff, {kGObj, 1}, {1.0}},
        {Carried, {kPartnerGObj, 266}, {}}}},
      {"landing",
       c8009BD4C,
       48,
       20,
       1,
       {{LandingEnter, {kGObj, kBase + 8, 1, 0}, {0.0, 1.0}},
        {SetAnimRate, {kGObj}, {0.0}},
        {Carried, {kPartnerGObj, 266}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<u32> sites;
    for (const Call& call : c.calls) sites.push_back(call.target);
    // The skipped call still has a site in the code. Without this insertion Carried would be
    // planted as the third site instead of the fourth, and the return address check would look in
    // the wrong place.
    if (c.fn == c8009BC58 && c.airborne) sites.insert(sites.begin() + 2, Airborne);  // the call not taken
    plant(c.fn, sites);
    f.set_u32(kFighter + 0xE0, c.airborne);
    // The cases share one fixture and its call log keeps growing, so each case looks only at the
    // calls added after this point.
    const std::size_t before = f.calls().size();
    EXPECT_EQ(run_keeping_scratch(c.fn, c.frame, c.scratch), cleared(c.scratch));
    ASSERT_EQ(f.calls().size() - before, c.calls.size());
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
      SCOPED_TRACE(i);
      const testing::StubCall& got = f.calls()[before + i];
      EXPECT_EQ(got.target, c.calls[i].target);
      for (std::size_t k = 0; k < c.calls[i].r.size(); ++k) EXPECT_EQ(got.arg(u32(3 + k)), c.calls[i].r[k]) << k;
      for (std::size_t k = 0; k < c.calls[i].fr.size(); ++k) EXPECT_EQ(got.farg(u32(1 + k)), c.calls[i].fr[k]) << k;
      // Finds the call's site by its target. Taking the first match works because no case here
      // calls the same target twice, and it steps over the Airborne site that was not taken.
      u32 n = 0;
      while (sites[n] != got.target) ++n;
      EXPECT_EQ(got.lr, site(c.fn, n));
    }
  }
}

TEST_F(CarrierStates, LandingKeepsItsLagAndTheJumpSquatItsInputKind) {
  plant(c8009BD4C, {LandingEnter, SetAnimRate, Carried});
  // A marker value, so that the lag of 4.75 read afterwards must come from this entry.
  set_field(0x2344, 99.0f);
  run(c8009BD4C);
  EXPECT_EQ(field(0x2344), 4.75f);
  // Comparing the whole list also shows that the landing entry writes nothing else in the fighter
  // record.
  EXPECT_EQ(fighter_stores(), std::vector<std::string>{fmt::format("{:08X}: {:08X}", kFighter + 0x2344, bits(4.75f))});

  plant(c8009B9C8, {kChangeMotionState, SetAnimRate, Carried});
  f.set_u32(kFighter + 0x2340, 0xDEAD);
  f.cpu().regs.gpr[4] = 0x7B;
  // The squat's frame is 48 bytes and its scratch bytes again begin 8 above the lowered r1. This
  // has to be computed before the run.
  const u32 base = f.cpu().regs.gpr[1] - 48 + 8;
  run(c8009B9C8);
  // The input kind, the short-hop flag and the squat length, in that order.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{fmt::format("{:08X}: 0000007B", kFighter + 0x2344),
                                      fmt::format("{:08X}: 00000000", kFighter + 0x2340),
                                      fmt::format("{:08X}: {:08X}", kFighter + 0x2348, bits(3.25f))}));
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].state, kBase + 5);
  EXPECT_EQ(changes[0].flags, 0u);
  EXPECT_EQ(changes[0].partner, 0u);
  EXPECT_EQ(f.calls_to(SetAnimRate).at(0).farg(1), 0.0);
  EXPECT_EQ(f.calls_to(Carried).at(0).arg(4), 266u);
  std::vector<std::string> scratch;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= base && e.addr < base + 20) scratch.push_back(fmt::format("{}", e.addr - base));
  // Twenty bytes are cleared and the first is then written once more, which makes 21 stores with
  // offset 0 last.
  EXPECT_EQ(scratch.size(), 21u);
  EXPECT_EQ(scratch.back(), "0");
}

// The walk type is asked for after the walk has been entered, and its answer is added to 266 for
// the carried fighter. Type 0 therefore gives 266 and type 2 gives 268. The carrier's own state is
// 341 + 1 = 342 for all three types.
TEST_F(CarrierStates, WalkEntryHandsTheWalkParametersAndFollowsTheWalkType) {
  plant(c8009B6C8, {WalkEnter, WalkType, Carried});
  for (const u32 type : {0u, 1u, 2u}) {
    SCOPED_TRACE(type);
    answer(WalkType, type);
    const std::size_t before = f.calls().size();
    // A start frame that is not a single: the walk gets it rounded.
    f.cpu().regs.fpr[1] = {1.0000000001, 5.0};
    EXPECT_EQ(run_keeping_scratch(c8009B6C8, 48, 20), cleared(20));
    // The order matters: the type is read from the carrier once its walk has started, and the
    // carried fighter moves last, because its state depends on that type.
    ASSERT_EQ(targets_since(before), (std::vector<u32>{WalkEnter, WalkType, Carried}));
    const testing::StubCall& w = f.calls()[before];
    EXPECT_EQ(w.arg(3), kGObj);
    EXPECT_EQ(w.arg(4), kBase + 1);
    EXPECT_EQ(w.arg(5), 0u);
    EXPECT_EQ(w.farg(1), 1.0);
    const f32 walk[] = {1.1f, 2.3f, 3.7f, 0.45f, 0.65f, 0.85f};
    // The six walk values travel in f2 to f7 in the order they have in the attributes, after the
    // start frame in f1. The constant 1.0 follows in f8.
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(w.farg(2 + i), f64(walk[i])) << i;
    EXPECT_EQ(w.farg(8), 1.0);
    EXPECT_EQ(f.calls()[before + 1].arg(3), kGObj);
    expect_carried(f.calls()[before + 2], 266 + type);
    EXPECT_EQ(f.calls()[before + 2].lr, site(c8009B6C8, 2));
  }
}

// A check that enters a state answers exactly 1 after the entry, or 0 with
// nothing entered.
TEST_F(CarrierStates, ChecksEnterTheirStateAndAnswerOneOrZero) {
  struct Case {
    const char* what;
    u32 fn, test, entry;
    bool hands_kind;   // the entry gets the test's answer in r4
    bool start_frame;  // the entry gets f1 = 0.0
  };
  const Case cases[] = {
      {"stop walking", c8009B4D0, NoWalk, c8009B518, false, false},
      {"turn", c8009B818, TurnInput, c8009B860, false, false},
      {"walk", c8009B67C, WalkInput, c8009B6C8, false, true},
      {"jump", c8009BB1C, JumpInput, c8009B9C8, true, false},
  };
  for (const Case& c : cases) {
    plant(c.fn, {c.test, c.entry});
    // The last two answers are nonzero but have an empty low byte, and 0x80000000 is also negative
    // as a signed number. A check that looked at the low byte alone, or tested for greater than
    // zero, would miss them.
    for (const u32 given : {0u, 1u, 0x100u, 0x80000000u}) {
      SCOPED_TRACE(fmt::format("{} answering {:#x}", c.what, given));
      answer(c.test, given);
      // Stale values go into f1 and r4 first. The walk entry's 0.0 and the jump entry's input kind
      // must then be set by the check itself, not left over from its caller.
      f.cpu().regs.fpr[1] = {9.0, 9.0};
      f.cpu().regs.gpr[4] = 0x55;
      const std::size_t before = f.calls().size();
      run(c.fn);
      // The result is made exactly 1 whatever the test answered: 0x100 from the test still returns
      // 1.
      EXPECT_EQ(f.cpu().regs.gpr[3], given ? 1u : 0u);
      const auto calls = targets_since(before);
      ASSERT_EQ(calls.size(), given ? 2u : 1u);
      EXPECT_EQ(f.calls()[before].arg(3), kGObj);
      EXPECT_EQ(f.calls()[before].lr, site(c.fn, 0));
      if (!given) continue;
      const testing::StubCall& e = f.calls()[before + 1];
      EXPECT_EQ(e.target, c.entry);
      EXPECT_EQ(e.arg(3), kGObj);
      EXPECT_EQ(e.lr, site(c.fn, 1));
      if (c.hands_kind) {
        // The jump check passes the test's answer on unchanged, so 0x100 arrives as 0x100 in r4
        // although the check itself returns 1. The squat's entry stores that word as its input
        // kind.
        EXPECT_EQ(e.arg(4), given);
      }
      if (c.start_frame) {
        EXPECT_EQ(e.farg(1), 0.0);
      }
    }
  }
}

TEST_F(CarrierStates, InterruptChainsStopAtTheFirstCheckThatActs) {
  struct Case {
    const char* what;
    u32 fn;
    std::vector<u32> checks;
  };
  // The throw check leads each chain, so a throw wins over a jump, a drop, a turn or a walk on the
  // same frame. Moving a check changes which action wins when several inputs are held.
  const Case cases[] = {
      {"wait", WaitIASA, {ThrowCheck, c8009BB1C, DropCheck, c8009B818, c8009B67C}},
      {"walk", WalkIASA, {ThrowCheck, c8009BB1C, DropCheck, c8009B4D0}},
      {"turn", TurnIASA, {ThrowCheck, c8009BB1C}},
      {"jump squat", KneebendIASA, {ThrowCheck, ShortHop}},
      {"fall", FallIASA, {ThrowCheck}},
      {"jump", JumpIASA, {ThrowCheck}},
  };
  for (const Case& c : cases) {
    std::vector<u32> sites = c.checks;
    // The walk's last call is no check. It runs when none of the checks acted, so it needs a
    // planted site but stays out of the list that gets answers.
    if (c.fn == WalkIASA) sites.push_back(WalkIasa);
    plant(c.fn, sites);
    // The pass where k equals the number of checks lets none of them act and so covers the full
    // chain.
    for (std::size_t k = 0; k <= c.checks.size(); ++k) {
      SCOPED_TRACE(fmt::format("{}: check {} acts", c.what, k));
      // Answers stay in place between passes, so every check is given one again and the check that
      // acted last time goes back to 0.
      for (std::size_t i = 0; i < c.checks.size(); ++i) answer(c.checks[i], i == k ? 1 : 0);
      const std::size_t before = f.calls().size();
      run(c.fn);
      const bool none = k == c.checks.size();
      // The calls expected are those up to and including the one that acts. In the wait, k = 2
      // gives the throw, jump and drop checks, and neither the turn nor the walk is tried.
      std::vector<u32> want(c.checks.begin(), c.checks.begin() + long(none ? k : k + 1));
      // The jump squat's second check is its last: nothing follows it either way.
      if (c.fn == WalkIASA && none) want.push_back(WalkIasa);
      ASSERT_EQ(targets_since(before), want);
      for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(f.calls()[before + i].arg(3), kGObj) << i;
        EXPECT_EQ(f.calls()[before + i].lr, site(c.fn, u32(i))) << i;
      }
      if (c.fn == WalkIASA && none) {
        // The walk's own entry is handed over in r4, so that the shared walk code can enter the
        // carrying walk again.
        EXPECT_EQ(f.calls().back().arg(4), c8009B6C8);
      }
    }
  }
}

TEST_F(CarrierStates, CallbacksHandTheGObjOn) {
  struct Case {
    const char* what;
    ft_carry_test::Forward forward;
  };
  // The collision callbacks are chained: the jump squat, turn, walk and landing go through
  // WaitColl, and the jump goes through FallColl. A change to either of those two therefore
  // reaches the other states as well. The fall entry is handed to the ground collision and the
  // landing entry to the air collision.
  const Case cases[] = {
      {"wait coll", {WaitColl, GroundColl, c8009BC58}},
      {"fall coll", {FallColl, AirColl, c8009BD4C}},
      {"jump squat coll", {KneebendColl, WaitColl, 0}},
      {"turn coll", {TurnColl, WaitColl, 0}},
      {"walk coll", {WalkColl, WaitColl, 0}},
      {"landing coll", {LandingColl, WaitColl, 0}},
      {"jump coll", {JumpColl, FallColl, 0}},
      {"wait phys", {WaitPhys, GroundPhys, 0}},
      {"jump squat phys", {KneebendPhys, GroundPhys, 0}},
      {"turn phys", {TurnPhys, GroundPhys, 0}},
      {"landing phys", {LandingPhys, GroundPhys, 0}},
      {"fall phys", {FallPhys, AirPhys, 0}},
      {"walk phys", {WalkPhys, WalkPhysStep, 0}},
      {"jump phys", {JumpPhys, JumpPhysStep, 0}},
      {"walk anim", {WalkAnim, WalkAnimStep, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ft_carry_test::expect_forward(*this, c.forward);
  }
  // These three callbacks must neither call nor store anything. The wait has no countdown, and the
  // fall and the jump reach the landing through their collision callback.
  for (const u32 fn : {WaitAnim, FallAnim, JumpAnim}) {
    const std::size_t before = f.calls().size();
    run(fn);
    EXPECT_EQ(f.calls().size(), before);
    EXPECT_TRUE(log.empty()) << fmt::format("{:#x}", fn);
  }
}

// The jump squat's and the landing's countdowns: the state ends on the call
// that finds the count at or below 0.0, and the count is lowered once more
// after, in the record as it then is.
TEST_F(CarrierStates, CountdownsEndAtZeroAndAreLoweredOnceMore) {
  struct Case {
    const char* what;
    u32 fn, offset, next;
  };
  const Case cases[] = {{"jump squat", KneebendAnim, 0x2348, c8009BB64}, {"landing", LandingAnim, 0x2344, c8009B518}};
  struct Count {
    f32 before;
    bool ends;
  };
  // A count of 1.0 does not end the state on that call; it becomes 0.0 and the next call ends it.
  // Negative zero equals zero and ends it at once. 1e-45 is the smallest positive single, so
  // treating tiny numbers as zero would end the state too early.
  const Count counts[] = {{2.0f, false}, {1.0f, false}, {0.5f, false}, {0.0f, true},
                          {-0.0f, true}, {-3.0f, true}, {kNaN, false}, {1e-45f, false}};
  for (const Case& c : cases) {
    // The next state writes its own count, which the lowering then reads.
    stand_in(c.next, [&](rt::Cpu&) { set_field(c.offset, 10.0f); });
    plant(c.fn, {c.next});
    for (const Count& k : counts) {
      SCOPED_TRACE(fmt::format("{} at {}", c.what, k.before));
      set_field(c.offset, k.before);
      const std::size_t before = f.calls().size();
      run(c.fn);
      ASSERT_EQ(f.calls().size() - before, k.ends ? 1u : 0u);
      if (k.ends) {
        EXPECT_EQ(f.calls()[before].arg(3), kGObj);
        // The lowering lands in the field the next state has just filled, so that state loses one
        // frame of its new count if it uses the same offset.
        EXPECT_EQ(field(c.offset), 9.0f);
      } else if (std::isnan(k.before)) {
        EXPECT_TRUE(std::isnan(field(c.offset)));
      } else {
        EXPECT_EQ(field(c.offset), k.before - 1.0f);
      }
    }
  }
}

TEST_F(CarrierStates, TurnFlipsBothFacingsOnceAndEndsWithTheAnimation) {
  plant(TurnAnim, {FramesLeft, c8009B518});
  struct Step {
    f32 count;
    u32 flipped;
    u32 frames_left;
    f32 count_after;
    bool flips;
  };
  // A count above zero is only lowered, even if that takes it below: 0.5 becomes -0.5 and the flip
  // waits for the next call. Otherwise the count is left alone and the flip happens unless the
  // flag is set. NaN is not above zero, so here it flips, unlike in the two countdowns, where it
  // never ends the state.
  const Step steps[] = {
      {2.0f, 0, 1, 1.0f, false},   {0.5f, 0, 1, -0.5f, false}, {0.0f, 0, 1, 0.0f, true},
      {-1.0f, 1, 1, -1.0f, false}, {kNaN, 0, 0, kNaN, true},   {3.0f, 1, 0, 2.0f, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(fmt::format("count {} flipped {}", s.count, s.flipped));
    set_field(0x2350, s.count);
    f.set_u32(kFighter + 0x2340, s.flipped);
    set_field(0x2C, -1.0f);
    // This facing is neither 1.0 nor -1.0, so after a flip the expected 1.0 must be the carrier's
    // new facing, and without a flip 0.25 shows that the partner was not touched.
    f.set_f32(kPartner + 0x2C, 0.25f);
    answer(FramesLeft, s.frames_left);
    const u32 base = f.cpu().regs.gpr[1] - 40 + 8;
    const std::size_t before = f.calls().size();
    run(TurnAnim);
    EXPECT_EQ(field(0x2C), s.flips ? 1.0f : -1.0f);
    EXPECT_EQ(single(kPartner + 0x2C), s.flips ? 1.0f : 0.25f);
    EXPECT_EQ(word(0x2340), s.flips ? 1u : s.flipped);
    if (std::isnan(s.count)) {
      EXPECT_TRUE(std::isnan(field(0x2350)));
    } else {
      EXPECT_EQ(field(0x2350), s.count_after);
    }
    std::vector<u32> want = {FramesLeft};
    // The end depends on the animation alone. The NaN step flips and ends in the same call, and
    // the 3.0 step ends with its count still running.
    if (!s.frames_left) want.push_back(c8009B518);
    EXPECT_EQ(targets_since(before), want);
    EXPECT_EQ(f.calls()[before].lr, site(TurnAnim, 0));
    u32 scratch = 0;
    // The comparison adds 1 for each store inside the 16 scratch bytes. Clearing them and writing
    // the first one again gives 17, whether or not the turn flips.
    for (const mem::WriteLogEntry& e : log) scratch += e.addr >= base && e.addr < base + 16;
    EXPECT_EQ(scratch, 17u);
  }
}

}  // namespace
}  // namespace korv::game::ft_carry_states_test
