// The tether's procedures of states 0 to 4 in lockstep against guest code
// written from their steps, in both floating-point modes: the owner's tether
// action states (and words near them), the removal of a chain whose segment
// behind the leader is not out, every result of each chain update, the
// latch with its two effects, the rebound of the leading velocity x with
// one single rounding (not a number, subnormal and overflowing products),
// and the anchor joint brought up to date or not.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/records/tether_segment.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Declared outside the namespaces because its definition has global scope. It supplies the guest
// instructions that the ports are compared with.
const korv::testing::GuestCode& guest_code_item_hestor_tether_states();

namespace korv::game::item_hestor_tether_states_lockstep_test {
namespace item_hestor_tether_states_lockstep_test {
namespace {

namespace seg = tether_segment;
using rt::return_kind::none;
using rt::return_kind::r3;

// The five procedures under test, for states 0 to 4 in that order. The addresses after them are
// functions they call, which the bench replaces.
constexpr u32 kAtRest = 0x802A2E4C, kExtension = 0x802A2EE4, kRebound = 0x802A3110, kReturn = 0x802A3254;
constexpr u32 kReelInToHand = 0x802A33A0;
constexpr u32 kLeadJoint = 0x802A6944, kTeardown = 0x802A2B10, kExtend = 0x802A4BFC, kEnter3 = 0x802A76EC;
constexpr u32 kEnter2 = 0x802A7764, kEnter6 = 0x802A793C, kEnter4 = 0x802A77DC, kPickedUp = 0x802A7688;
constexpr u32 kOrient = 0x802A7168, kPayoutFall = 0x802A5320, kHang = 0x802A5770, kReelIn = 0x802A5E28;
constexpr u32 kFtCommon = 0x8007E2F4, kTetherHit = 0x800C3CC0, kEffect = 0x8005FDDC;
constexpr u32 kIdentity = 0x803421A4, kConcat = 0x80342204, kSetupMtx = 0x80373078;
constexpr u32 kConstants = 0x80C50000, kPayoutDistance = 0x804D6D48;

constexpr u32 kFighterGObj = 0x80C00000, kFighter = 0x80C01000, kItemGObj = 0x80C02000, kItem = 0x80C03000;
constexpr u32 kKindData = 0x80C04000, kAttrs = 0x80C05000, kLead = 0x80C06000, kBehind = 0x80C06400;
constexpr u32 kHand = 0x80C06800, kLeadGObj = 0x80C07000, kAnchorJoint = 0x80C09000;
// kLog collects the calls in guest memory, so both sides leave their call records where memory is
// compared. kAnswer holds the result that the replaced callees give.
constexpr u32 kLog = 0x80C40000, kAnswer = 0x80C41000;
constexpr u32 kJunk = 0x5A5A5A5A;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, bits(v)); }

// Overwrites the registers that a PowerPC callee may change, apart from r3, which carries the
// result. Code that relies on an old value in r4 to r12 or f0 to f13 after a call then goes
// visibly wrong.
void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

// Writes a real 3 by 4 identity: indices 0, 5 and 10 are the multiples of 5 below 12, and they are
// the diagonal. The call is logged first, while the argument is still in r3.
void identity(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kIdentity, 1, 0);
  for (u32 i = 0; i < 12; ++i) put(c, c.regs.gpr[3] + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  spoil(c);
}

void concat(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kConcat, 3, 0);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  // The product is gathered here and stored at the end, because the output may be the same matrix
  // as an input; storing as it goes would spoil entries still to be read.
  f32 m[12];
  for (u32 r = 0; r < 3; ++r)
    for (u32 k = 0; k < 4; ++k) {
      // The matrices have an implied last row of 0 0 0 1, so the fourth column starts from the
      // left matrix's own translation and the other columns start from zero.
      f32 v = k == 3 ? at(c, a + 16 * r + 12) : 0.0f;
      for (u32 j = 0; j < 3; ++j) v += at(c, a + 16 * r + 4 * j) * at(c, b + 16 * j + 4 * k);
      m[4 * r + k] = v;
    }
  for (u32 i = 0; i < 12; ++i) put(c, o + 4 * i, m[i]);
  spoil(c);
}

// Logs the call (the anchor point's three words where r4 points at it) and
// answers the word at kAnswer for the chain updates.
template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void logged(rt::Cpu& c) {
  // Logged before the registers are spoiled, so the record holds the arguments as the caller
  // passed them.
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  spoil(c);
  // Set after the spoiling so that the result survives. The word is the same for whichever callee
  // runs, so one case decides the outcome of the chain update it reaches.
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}

// One set of records and replaced callees for a whole test. The constructor writes what stays
// fixed, and run() writes what changes from case to case.
struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_tether_states());
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    // The identity and the concatenation do real arithmetic, because the anchor point is computed
    // from them; the other callees just log and answer.
    bench.register_port(kIdentity, identity, none);
    bench.register_port(kConcat, concat, none);
    bench.register_port(kSetupMtx, logged<kSetupMtx, 1>, none);
    bench.register_port(kLeadJoint, logged<kLeadJoint, 1, 1>, none);
    // Two integer arguments, one float, and the point that r4 refers to. Logging the point's
    // contents checks the computed anchor point and not merely its address.
    bench.register_port(kOrient, logged<kOrient, 2, 1, 4>, none);
    bench.register_port(kTeardown, logged<kTeardown, 1>, none);
    bench.register_port(kEnter2, logged<kEnter2, 1>, none);
    bench.register_port(kEnter3, logged<kEnter3, 1>, none);
    bench.register_port(kEnter4, logged<kEnter4, 1>, none);
    bench.register_port(kEnter6, logged<kEnter6, 1>, none);
    bench.register_port(kPickedUp, logged<kPickedUp, 1>, none);
    bench.register_port(kTetherHit, logged<kTetherHit, 1>, none);
    bench.register_port(kFtCommon, logged<kFtCommon, 2>, none);
    // Registered as returning r3, like the chain updates below whose result picks the next state.
    // The setters are registered as returning nothing.
    bench.register_port(kEffect, logged<kEffect, 4>, r3);
    bench.register_port(kExtend, logged<kExtend, 4, 0, 4>, r3);
    bench.register_port(kPayoutFall, logged<kPayoutFall, 4, 0, 4>, r3);
    bench.register_port(kHang, logged<kHang, 4, 0, 4>, none);
    bench.register_port(kReelIn, logged<kReelIn, 3, 1, 4>, r3);
    rt::Cpu& c = cpu();
    rt::write32(c, kConstants, 0);
    put(c, kPayoutDistance, 6.5f);
    rt::write32(c, kFighterGObj + 0x2C, kFighter);
    rt::write32(c, kItemGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0x518, kFighterGObj);
    rt::write32(c, kItem + 0xDD4, kLead);
    rt::write32(c, kItem + 0xDD8, kHand);
    // The procedures reach the segment behind the leader through this link; its flags help decide
    // whether the chain is removed.
    rt::write32(c, kLead + seg::to_base, kBehind);
    rt::write32(c, kLead + seg::gobj, kLeadGObj);
    for (const u32 s : {kLead, kBehind, kHand}) rt::write32(c, s + seg::anchor_joint, kAnchorJoint);
    const f32 lead[3] = {3.75f, -1.125f, 0.5f};
    for (u32 i = 0; i < 3; ++i) put(c, kLead + seg::position + 4 * i, lead[i]);
    put(c, kFighter + 0x2C, -1.0f);
    put(c, kAttrs + 0x40, 0.8125f);
    // The anchor joint's world matrix: a turn about y and a translation.
    const f32 m[12] = {0.6f, 0.0f, 0.8f, 1.5f, 0.0f, 1.0f, 0.0f, -2.25f, -0.8f, 0.0f, 0.6f, 4.0f};
    // With a payout distance of 6.5 along the joint's z, this matrix puts the anchor point at x =
    // 0.8 * 6.5 + 1.5 = 6.7, y = -2.25 and z = 0.6 * 6.5 + 4 = 7.9.
    for (u32 i = 0; i < 12; ++i) put(c, kAnchorJoint + 0x44 + 4 * i, m[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// The inputs that vary. The answer is what the chain update returns, behind is the flag byte of
// the segment behind the leader, and the last three are the leading velocity x, the rebound factor
// and the owner's scale.
struct Case {
  const char* what;
  u32 procedure, action, answer;
  u8 behind;
  u32 joint_flags;
  f32 vx, factor, scale;
};

constexpr u32 kAll[] = {kAtRest, kExtension, kRebound, kReturn, kReelInToHand};

// Writes the varying fields afresh for each case. This matters for the velocity, which a rebound
// changes in place, and for the log, which must start empty.
void run(Bench& b, const Case& k) {
  rt::Cpu& c = b.cpu();
  rt::write32(c, kLog, 0);
  rt::write32(c, kFighter + 0x10, k.action);
  rt::write32(c, kAnswer, k.answer);
  rt::write8(c, kBehind + seg::flags, k.behind);
  rt::write32(c, kAnchorJoint + 0x14, k.joint_flags);
  put(c, kLead + seg::velocity, k.vx);
  put(c, kAttrs + 0x0, k.factor);
  put(c, kFighter + 0x38, k.scale);
  b.check("state procedure", k.procedure, {kItemGObj});
}

// The owner's action state and the chain update's result, for every
// procedure.
TEST(HestorTetherStatesLockstep, ActionStatesAndResults) {
  Bench b;
  std::vector<Case> cases;
  // The product gives 5 * 8 * 5 * 2 = 400 cases. 0x80000168 is 360 with the top bit set and
  // 0x80000001 is 1 with it set, so a comparison that drops high bits shows up. 0x80 and 0x7F are
  // complements, which isolates the top flag bit. Answer 1 also switches the joint flags to the
  // pattern that needs no matrix setup.
  for (const u32 p : kAll)
    for (const u32 action : {360u, 361u, 212u, 214u, 213u, 359u, 0x80000168u, 0u})
      for (const u32 answer : {0u, 1u, 2u, 4u, 0x80000001u})
        for (const u8 behind : {u8(0x80), u8(0x7F)})
          cases.push_back({"", p, action, answer, behind, answer == 1 ? 0x00800040u : 0x40u, 1.75f, 0.6f, 1.1f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    SCOPED_TRACE(::testing::Message() << std::hex << "procedure " << k.procedure << " action " << k.action << " result "
                                      << k.answer << " behind " << u32(k.behind));
    run(b, k);
  });
}

// The rebound of states 1 and 2: the leading velocity x times the negated
// factor, one single rounding, the velocity the first operand.
TEST(HestorTetherStatesLockstep, ReboundOfTheLeadingVelocity) {
  Bench b;
  // Two quiet NaNs with different payloads. When both operands are NaN, the payload that comes out
  // tells which operand the multiplication took first.
  const u32 nan_a = 0x7FC00011, nan_b = 0x7FC00022;
  const f32 na = std::bit_cast<f32>(nan_a), nb = std::bit_cast<f32>(nan_b);
  struct Pair {
    const char* what;
    f32 vx, factor;
  };
  // The plain case gives 1.75 * -0.6 = -1.05. The overflowing one, 3.0e38 * 4, is beyond the
  // largest single, about 3.4e38, and infinity times zero has no numeric result.
  const Pair pairs[] = {
      {"a plain rebound", 1.75f, 0.6f},
      {"a rounding product", 0.1f, 0.7f},
      {"a negative factor", -2.5f, -0.3f},
      {"a zero factor", 4.0f, 0.0f},
      {"a zero velocity", -0.0f, 0.6f},
      {"a subnormal product", 1.0e-20f, 1.0e-20f},
      {"a subnormal velocity", 1.0e-40f, 0.5f},
      {"an overflowing product", 3.0e38f, 4.0f},
      {"the velocity not a number", na, 0.6f},
      {"the factor not a number", 1.75f, nb},
      {"both not numbers", na, nb},
      {"an infinite velocity, zero factor", std::numeric_limits<f32>::infinity(), 0.0f},
      {"a lone NaN", kNaN, 1.0f},
  };
  std::vector<Case> cases;
  // Four cases per pair, all with answer 1, the result that leads to the rebound: two for state 1
  // and two for state 2.
  for (const Pair& p : pairs) {
    cases.push_back({p.what, kExtension, 361, 1, 0x80, 0x40, p.vx, p.factor, 1.1f});
    // Action 5 lies outside the tether states, so the segment behind must be out (0x80) or the
    // chain would be removed before any rebound.
    cases.push_back({p.what, kExtension, 5, 1, 0x80, 0x00, p.vx, p.factor, -0.7f});
    // The NaN scale has no part in the rebound; it must reach the orientation call unchanged.
    cases.push_back({p.what, kRebound, 212, 1, 0x00, 0x40, p.vx, p.factor, kNaN});
    cases.push_back({p.what, kRebound, 0, 1, 0x80, 0x00800040, p.vx, p.factor, 1.1f});
  }
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    SCOPED_TRACE(::testing::Message() << std::hex << "procedure " << k.procedure);
    run(b, k);
  });
}

}  // namespace
}  // namespace item_hestor_tether_states_lockstep_test
}  // namespace korv::game::item_hestor_tether_states_lockstep_test
