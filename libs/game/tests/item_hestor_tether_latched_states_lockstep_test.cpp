// The tether's procedures of states 5 to 8 in lockstep against guest code
// written from their steps, in both floating-point modes: the reel-in after
// a catch and its finished byte, the two line checks and the owner's fall,
// the pay-out's result, airborne and pulled owners, the ledge outcomes of
// the pull, the owner kept at its offset from the anchor point the chain
// update moves (with its velocity in the hang), and the hang countdown
// around zero and not a number.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/records/tether_segment.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_hestor_tether_latched_states();

namespace korv::game::item_hestor_tether_latched_states_lockstep_test {
namespace item_hestor_tether_latched_states_lockstep_test {
namespace {

namespace seg = tether_segment;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kCaught = 0x802A3500, kLatched = 0x802A3630, kPulling = 0x802A3828, kHanging = 0x802A39FC;
constexpr u32 kTeardown = 0x802A2B10, kReelIn2 = 0x802A678C, kOrient = 0x802A7168, kPayout = 0x802A5AE0;
constexpr u32 kEnter8 = 0x802A7A04, kOrientFacing = 0x802A7384, kEnter4 = 0x802A77DC, kEnter7 = 0x802A79A0;
constexpr u32 kReelInPull = 0x802A5FE0, kHold = 0x802A6474, kLineCheck = 0x800524DC, kFall = 0x80090780;
constexpr u32 kLedgeReach = 0x800C3A14, kLedgeHeld = 0x80082E3C, kCliffCatch = 0x80081370;
constexpr u32 kFallSpecial = 0x8009B390;
constexpr u32 kIdentity = 0x803421A4, kConcat = 0x80342204, kSetupMtx = 0x80373078;
constexpr u32 kConstants = 0x80C50000, kPayoutDistance = 0x804D6D48;

constexpr u32 kFighterGObj = 0x80C00000, kFighter = 0x80C01000, kItemGObj = 0x80C04000, kItem = 0x80C05000;
constexpr u32 kKindData = 0x80C06000, kAttrs = 0x80C07000, kLead = 0x80C08000, kHand = 0x80C08800;
constexpr u32 kSpecial = 0x80C09000, kAnchorJoint = 0x80C0A000;
constexpr u32 kLog = 0x80C40000, kAnswers = 0x80C41000;
// Words the stand-ins answer from: the chain update, the ledge reach, the
// ledge held, the line checks in turn (with their cursor), and the anchor
// point x, y the hold and pull updates move to.
constexpr u32 kChainAnswer = kAnswers, kReachAnswer = kAnswers + 4, kHeldAnswer = kAnswers + 8;
// The line answers take two words at offsets 16 and 20, and the moved point's x and y are at 32
// and 36.
constexpr u32 kLineCursor = kAnswers + 12, kLineAnswers = kAnswers + 16, kMoved = kAnswers + 32;
constexpr u32 kJunk = 0x5A5A5A5A;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, bits(v)); }

// Overwrites the registers a PowerPC callee may change, apart from r3. Callers set r3 after this,
// and a value the code wrongly keeps in the others across a call is lost.
void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

void identity(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kIdentity, 1, 0);
  // Words 0, 5 and 10 are the diagonal of a matrix with three rows of four.
  for (u32 i = 0; i < 12; ++i) put(c, c.regs.gpr[3] + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  spoil(c);
}

void concat(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kConcat, 3, 0);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  // Collected here first so that the output may be the same matrix as an input.
  f32 m[12];
  for (u32 r = 0; r < 3; ++r)
    for (u32 k = 0; k < 4; ++k) {
      // The implied bottom row is 0 0 0 1, so the first matrix's translation enters the fourth
      // column alone.
      f32 v = k == 3 ? at(c, a + 16 * r + 12) : 0.0f;
      for (u32 j = 0; j < 3; ++j) v += at(c, a + 16 * r + 4 * j) * at(c, b + 16 * j + 4 * k);
      m[4 * r + k] = v;
    }
  for (u32 i = 0; i < 12; ++i) put(c, o + 4 * i, m[i]);
  spoil(c);
}

// Logs the call and answers r3 from the word at Answer (0 for none).
template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0, u32 Answer = 0>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  spoil(c);
  // Without an answer word r3 gets junk, so code that used a result from a function with none
  // would differ or go astray.
  c.regs.gpr[3] = Answer ? rt::read32(c, Answer) : kJunk;
}

void line_check(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kLineCheck, 6, 4);
  // Successive checks in one procedure take successive answers. The cursor lives in guest memory
  // with the other inputs, not in a host variable that would carry on from one run into the next.
  // Two answers are provided, which is enough for the two checks of a procedure.
  const u32 i = rt::read32(c, kLineCursor);
  rt::write32(c, kLineCursor, i + 1);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kLineAnswers + 4 * i);
}

// The pull and hold updates move the anchor point they are handed.
template <u32 Target, u32 Floats, u32 Answer>
void moving(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, 4, Floats, 5);
  // The point was logged above as the caller passed it. Only x and y are replaced, as raw words so
  // that not a number arrives unchanged; z keeps the caller's value.
  rt::write32(c, c.regs.gpr[5], rt::read32(c, kMoved));
  rt::write32(c, c.regs.gpr[5] + 4, rt::read32(c, kMoved + 4));
  spoil(c);
  c.regs.gpr[3] = Answer ? rt::read32(c, Answer) : kJunk;
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_tether_latched_states());
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kIdentity, identity, none);
    bench.register_port(kConcat, concat, none);
    bench.register_port(kSetupMtx, logged<kSetupMtx, 1>, none);
    bench.register_port(kTeardown, logged<kTeardown, 1>, none);
    bench.register_port(kEnter4, logged<kEnter4, 1>, none);
    bench.register_port(kEnter7, logged<kEnter7, 1>, none);
    bench.register_port(kEnter8, logged<kEnter8, 1>, none);
    bench.register_port(kFall, logged<kFall, 1>, none);
    bench.register_port(kCliffCatch, logged<kCliffCatch, 1>, none);
    bench.register_port(kFallSpecial, logged<kFallSpecial, 1, 1>, none);
    bench.register_port(kLedgeReach, logged<kLedgeReach, 1, 0, 0, kReachAnswer>, r3);
    bench.register_port(kLedgeHeld, logged<kLedgeHeld, 1, 0, 0, kHeldAnswer>, r3);
    bench.register_port(kOrient, logged<kOrient, 2, 1, 4>, none);
    bench.register_port(kOrientFacing, logged<kOrientFacing, 2, 1, 4>, none);
    bench.register_port(kReelIn2, logged<kReelIn2, 3, 1, 4, kChainAnswer>, r3);
    bench.register_port(kPayout, logged<kPayout, 3, 0, 4, kChainAnswer>, r3);
    bench.register_port(kReelInPull, moving<kReelInPull, 1, kChainAnswer>, r3);
    bench.register_port(kHold, moving<kHold, 0, 0>, none);
    bench.register_port(kLineCheck, line_check, r3);
    rt::Cpu& c = cpu();
    // The constants are addressed by offset, zero first and then one, so their order must match
    // the guest code.
    put(c, kConstants, 0.0f);
    put(c, kConstants + 4, 1.0f);
    put(c, kPayoutDistance, 6.5f);
    rt::write32(c, kFighterGObj + 0x2C, kFighter);
    rt::write32(c, kItemGObj + 0x2C, kItem);
    // The item reaches its attributes in two steps, the kind data at 0xC4 and from there the word
    // at 4.
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0x518, kFighterGObj);
    rt::write32(c, kItem + 0xDD4, kLead);
    rt::write32(c, kItem + 0xDD8, kHand);
    rt::write32(c, kFighter + 0x2D4, kSpecial);
    put(c, kSpecial + 0xB4, 0.625f);
    put(c, kAttrs + 0x40, 2.25f);
    put(c, kAttrs + 0x44, -0.375f);
    put(c, kLead + seg::position, 7.1f);
    put(c, kLead + seg::position + 4, -2.3f);
    // The leading segment and the one at the hand share one anchor joint, so either leads to the
    // same matrix.
    for (const u32 s : {kLead, kHand}) rt::write32(c, s + seg::anchor_joint, kAnchorJoint);
    // A turn about the y axis with the translation (1.5, -2.25, 4). Concatenated with an offset of
    // 6.5 along z it gives x = 0.8 * 6.5 + 1.5 = 6.7, y = -2.25 and z = 0.6 * 6.5 + 4 = 7.9, so an
    // exchanged row and column would show.
    const f32 m[12] = {0.6f, 0.0f, 0.8f, 1.5f, 0.0f, 1.0f, 0.0f, -2.25f, -0.8f, 0.0f, 0.6f, 4.0f};
    for (u32 i = 0; i < 12; ++i) put(c, kAnchorJoint + 0x44 + 4 * i, m[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// An aggregate filled by position, so a new field placed between existing ones shifts the values
// of the cases below. The last two fields have defaults that most cases leave in place.
struct Case {
  const char* what;
  u32 procedure;
  u8 finished;
  // result answers the chain update, reach and held the two ledge questions, and line1 and line2
  // the line checks in call order. airborne and flags are fields of the owner.
  u32 result, reach, held, line1, line2, airborne, flags;
  f32 count, pos[3], vel[2], moved[2];
  f32 scale = 1.1f;
  u32 joint_flags = 0x40;
};

// Writes the whole case every time, including fields a procedure does not use, so nothing is left
// over from the case before. The procedure itself receives just the item's object and finds the
// rest through pointers.
void run(Bench& b, const Case& k) {
  rt::Cpu& c = b.cpu();
  rt::write32(c, kLog, 0);
  // Back to the first answer; otherwise the line checks would read on past the two words set
  // below.
  rt::write32(c, kLineCursor, 0);
  rt::write8(c, kItem + 0xDE8, k.finished);
  rt::write32(c, kChainAnswer, k.result);
  rt::write32(c, kReachAnswer, k.reach);
  rt::write32(c, kHeldAnswer, k.held);
  rt::write32(c, kLineAnswers, k.line1);
  rt::write32(c, kLineAnswers + 4, k.line2);
  rt::write32(c, kFighter + 0xE0, k.airborne);
  rt::write32(c, kFighter + 0x668, k.flags);
  put(c, kFighter + 0x2344, k.count);
  for (u32 i = 0; i < 3; ++i) put(c, kFighter + 0xB0 + 4 * i, k.pos[i]);
  put(c, kFighter + 0x80, k.vel[0]);
  put(c, kFighter + 0x84, k.vel[1]);
  put(c, kMoved, k.moved[0]);
  put(c, kMoved + 4, k.moved[1]);
  put(c, kFighter + 0x38, k.scale);
  rt::write32(c, kAnchorJoint + 0x14, k.joint_flags);
  b.check("latched state", k.procedure, {kItemGObj});
}

// The y is 2^24 - 1, the last point where singles are one apart. Taking -2.25 from it gives
// 16777217.25, which rounds to 16777218, so the order and rounding of the steps show in the
// result.
constexpr f32 kPos[3] = {1.1f, 16777215.0f, 3.3f}, kVel[2] = {0.1f, -7.3f}, kMovedTo[2] = {14.1f, -5.9f};

TEST(HestorTetherLatchedStatesLockstep, CaughtLatchedAndPulling) {
  Bench b;
  std::vector<Case> cases;
  // Nine cases. The values 0x80 and 0x80000000 are nonzero without having their lowest bit set, so
  // a test of that bit alone would be told apart from a test against zero.
  for (const u8 finished : {u8(0), u8(1), u8(0x80)})
    for (const u32 result : {0u, 1u, 0x80000000u})
      cases.push_back({"caught", kCaught, finished, result, 0, 0, 0, 0, 1, 0, 0.0f, {}, {}, {}});
  // Fifty-four cases: both results, no line blocked or either one, three airborne values and three
  // flag words. An airborne value of 2 tells a comparison with 1 from one with zero. The flag
  // words isolate 0x100, which is absent, alone, or the one bit missing from 0xFFFFFEFF.
  for (const u32 result : {0u, 1u})
    for (const auto& [line1, line2] : {std::pair{0u, 0u}, {0x80u, 0u}, {0u, 1u}})
      for (const u32 airborne : {1u, 0u, 2u})
        for (const u32 flags : {0u, 0x100u, 0xFFFFFEFFu})
          cases.push_back(
              {"latched", kLatched, 0, result, 0, 0, line1, line2, airborne, flags, 0.0f, {1.0f, 2.0f, 3.0f}, {}, {}});
  struct Pull {
    u32 result, reach, held, airborne;
  };
  // Each group is result, reach, held, airborne. A result of 0x100 is nonzero while its low byte
  // is zero, so reading just a byte of the answer would take the wrong branch.
  for (const Pull p : {Pull{0, 0, 0, 1}, {0, 0, 0, 0}, {1, 1, 0, 1}, {2, 1, 1, 1}, {0x100, 0, 0, 1}, {1, 0, 1, 0}})
    cases.push_back({"pulling",
                     kPulling,
                     0,
                     p.result,
                     p.reach,
                     p.held,
                     0,
                     0,
                     p.airborne,
                     0,
                     0.0f,
                     {kPos[0], kPos[1], kPos[2]},
                     {4.75f, 0.0f},
                     {0.3f, -0.1f}});
  // Puts not a number in the position, the moved point and the scale, next to a denormal y and a
  // value near the single maximum. The joint flags 0x00800040 select a matrix that is used without
  // being set up first.
  cases.push_back({"pulling, a position not a number",
                   kPulling,
                   0,
                   0,
                   0,
                   0,
                   0,
                   0,
                   1,
                   0,
                   0.0f,
                   {kNaN, -1.0e-40f, 0.0f},
                   {4.75f, 0.0f},
                   {kNaN, 3.0e38f},
                   kNaN,
                   0x00800040});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(b, k); });
}

TEST(HestorTetherLatchedStatesLockstep, HangingAndItsCountdown) {
  Bench b;
  std::vector<Case> cases;
  // One case for each line, so the hang is tested with the first check blocked and with the first
  // clear and the second blocked.
  for (const auto& [line1, line2] : {std::pair{0x80u, 0u}, {0u, 0x1u}})
    cases.push_back({"a line blocked",
                     kHanging,
                     0,
                     0,
                     0,
                     0,
                     line1,
                     line2,
                     1,
                     0,
                     5.0f,
                     {kPos[0], kPos[1], kPos[2]},
                     {kVel[0], kVel[1]},
                     {kMovedTo[0], kMovedTo[1]}});
  // Thirty-two cases. Minus zero compares equal to zero, 1.0e-45 becomes the smallest positive
  // denormal, and not a number fails every ordered comparison, so the way a limit test is written
  // decides its branch. The flag word 0xFEFF again has 0x100 clear among set bits.
  for (const f32 count : {5.0f, 1.0f, 0.5f, 0.0f, -0.0f, -3.0f, 1.0e-45f, kNaN})
    for (const auto& [airborne, flags] : {std::pair{1u, 0u}, {0u, 0x100u}, {1u, 0x100u}, {1u, 0xFEFFu}})
      cases.push_back({"hanging",
                       kHanging,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       airborne,
                       flags,
                       count,
                       {kPos[0], kPos[1], kPos[2]},
                       {kVel[0], kVel[1]},
                       {kMovedTo[0], kMovedTo[1]}});
  // The owner's x and the moved x are 3.0e38 and -3.0e38; their difference, 6.0e38, is beyond the
  // largest single, about 3.4e38, and becomes infinite. The y values are denormals, and the scale
  // is negative.
  cases.push_back({"hanging, values at the edges",
                   kHanging,
                   0,
                   0,
                   0,
                   0,
                   0,
                   0,
                   1,
                   0,
                   2.0f,
                   {3.0e38f, -1.0e-40f, kNaN},
                   {3.0e38f, kNaN},
                   {-3.0e38f, 1.0e-39f},
                   -0.7f,
                   0x00800000});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(b, k); });
}

}  // namespace
}  // namespace item_hestor_tether_latched_states_lockstep_test
}  // namespace korv::game::item_hestor_tether_latched_states_lockstep_test
