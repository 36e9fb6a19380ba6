// Lattik's specials in lockstep against guest code written from
// their steps, in both floating-point modes: the hammer's weighted draw over
// histories inside and outside the numbers, weights that are zero or wrap
// the 32-bit total and draws at the cumulative totals; the two hammer
// entries with the small-data constants; the bucket's entries by the signed
// fill level and the air entry's division; the bucket's model parts over fill
// levels at and above 0x80000000 with a return address per call site; the
// hold's turn cooldown (its truncation saturating, NaN facings) and the
// ground hold's physics at its own call sites; the pours' damage through the
// unsigned conversion (negative, fractional, past 2^24 and NaN amounts); the
// up special's end and collision by their float compares (signed zeros,
// NaNs, the frame gate); its aim over stick values at the dead zone, NaN zones and slopes
// and the facing the turn leaves; the cooking move's throw (its limit
// against the count's single, its candidates and pick) and its animation
// callbacks, whose released-flag test comes before the limit against the
// count.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

// Runs guest functions in step with their ports, one call to check per combination of inputs. The
// fixture builds a small guest world of object, fighter, attributes and part table, and puts host
// functions at the addresses the specials call; these log their arguments, and those that give a
// result take it from their registers or from a block of answer words. A test writes its inputs
// into that memory, calls check and goes on to the next combination. Runs within a test share the
// memory, so inputs that a function may change are written again inside the loops.
const korv::testing::GuestCode& guest_code_ft_lattik_specials_lockstep();

namespace korv::game::ft_lattik_specials_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::logged;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000;
// The answers lie in one block, so a test steers a host function by writing its word before
// calling check. The word at kAnswers + 12 has no name: the constructor stores the fighter's
// address there for update_facing. kPartPosition covers three words, +32 to +40.
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kRandi = kAnswers, kFramesLeft = kAnswers + 4, kFacingAfter = kAnswers + 8;
constexpr u32 kLanded = kAnswers + 20, kGroundLedge = kAnswers + 24, kCliff = kAnswers + 28;
constexpr u32 kBone = kAnswers + 16, kPartPosition = kAnswers + 32, kParts = 0x80A40000;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 kDraw = 0x8014C6B4, kHammerEnter = 0x8014C7A0, kHammerAirEnter = 0x8014C828;
constexpr u32 kBucketEnter = 0x8014CEF0, kBucketAirEnter = 0x8014CF78;
constexpr u32 kHoldInput = 0x8014D1AC, kAirHoldInput = 0x8014D264, kCommon = 0x80A60000;
constexpr u32 kModel = 0x8014CDC0, kHoldPhys = 0x8014D31C, kPour = 0x8014DD28, kAirPour = 0x8014DE0C;
constexpr u32 kRiseEnd = 0x8014E218, kRiseColl = 0x8014E3D4, kThrow = 0x8014E4F0, kAim = 0x8014E2B0,
              kFoodAnim = 0x8014E73C, kFoodAirAnim = 0x8014E7DC;

// Passes the bit pattern, so the sign of -0.0 and a NaN survive the way into guest memory.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The guest runtime's conversion of f1 to an unsigned integer.
void to_unsigned(rt::Cpu& c) {
  logged<0x803228C0, 0, 1>(c);
  const f64 v = c.regs.fpr[1].ps0;
  u32 r = 0;
  // The range test must come before the cast, because C++ leaves a cast of an unrepresentable
  // value undefined. NaN needs its own test: it fails both comparisons and would otherwise give 0.
  // So 6.9 gives 6, -2.5 gives 0, and 3.0e10 or NaN gives 0xFFFFFFFF.
  if (std::isnan(v) || v >= 4294967296.0) {
    r = 0xFFFFFFFF;
  } else if (v > 0.0) {
    r = u32(v);
  }
  c.regs.gpr[3] = r;
}

// The point at r5 from the words the test sets (the offset at r4 logged).
void part_position(rt::Cpu& c) {
  // Logging comes before the copy, so the offset is recorded as the caller passed it even if r4
  // and r5 point to the same words.
  logged<0x8000B1CC, 3, 0, 4>(c);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, kPartPosition + 4 * i));
}
// A pick below the count asked for.
void randi_below(rt::Cpu& c) {
  logged<0x80380580, 1>(c);
  const u32 n = c.regs.gpr[3];
  // The remainder keeps the answer below the count: a word of 4 with a count of 3 gives 1. A count
  // of zero is answered with 0, since a remainder by zero is undefined on the host.
  c.regs.gpr[3] = n == 0 ? 0 : rt::read32(c, kRandi) % n;
}

// The facing the turn leaves, from a word the test sets.
void update_facing(rt::Cpu& c) {
  logged<0x8007D9FC, 1>(c);
  // Copies the word without converting it, so a NaN facing reaches the fighter unchanged. The
  // fighter comes from the answer block and not from the argument in r3.
  rt::write32(c, rt::read32(c, kAnswers + 12) + 0x2C, rt::read32(c, kFacingAfter));
}

// The parameter is the floating-point mode. GoogleTest builds a new fixture for each test and
// mode, so memory, registered functions and the checked map start afresh there, but they carry
// over from one check to the next inside a test.
struct LattikSpecialsLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  LattikSpecialsLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_lattik_specials_lockstep());
    bench.register_unit("vantor/ft/kinds/ftLattik/ftlattikspecials");
    bench.register_unit("vantor/ft/kinds/ftLattik/ftlattikspeciallw");
    bench.register_unit("vantor/ft/kinds/ftLattik/ftlattikspecialn");
    bench.register_unit("vantor/ft/kinds/ftLattik/ftlattikspecialhi");
    // Pairs a guest address with the host function that answers for it and with where its result
    // is returned. Rows using answers_r3 name the answer word as their last argument; a callee
    // whose result matters must have kind r3. A test may register another function at one of these
    // addresses later, as the throw test does.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80380580, answers_r3<0x80380580, 1, kRandi>, rt::return_kind::r3},
        {0x8007500C, answers_r3<0x8007500C, 2, kBone>, rt::return_kind::r3},
        {0x8000B1CC, part_position, rt::return_kind::none},
        {0x802C837C, logged<0x802C837C, 4, 1, 4>, rt::return_kind::none},
        {0x80096900, logged<0x80096900, 4, 2>, rt::return_kind::none},
        {0x80081D0C, answers_r3<0x80081D0C, 1, kLanded>, rt::return_kind::r3},
        {0x802C8158, logged<0x802C8158, 1>, rt::return_kind::none},
        {0x8007D7FC, logged<0x8007D7FC, 1>, rt::return_kind::none},
        {0x800D5CB0, logged<0x800D5CB0, 2, 1>, rt::return_kind::none},
        {0x800822A4, answers_r3<0x800822A4, 2, kGroundLedge>, rt::return_kind::r3},
        {0x80081298, answers_r3<0x80081298, 1, kCliff>, rt::return_kind::r3},
        {0x80081370, logged<0x80081370, 1>, rt::return_kind::none},
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x80074B0C, logged<0x80074B0C, 3>, rt::return_kind::none},
        {0x80084F3C, logged<0x80084F3C, 1>, rt::return_kind::none},
        {0x8007AF10, logged<0x8007AF10, 1>, rt::return_kind::none},
        {0x803228C0, to_unsigned, rt::return_kind::r3},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x8014EB1C, logged<0x8014EB1C, 1, 1>, rt::return_kind::none},
        {0x8014EB8C, logged<0x8014EB8C, 1, 1>, rt::return_kind::none},
        {0x8007D9FC, update_facing, rt::return_kind::none},
        {0x80075AF0, logged<0x80075AF0, 2, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // By the PowerPC EABI, r2 is the base for small constants and r13 for small variables. The
    // constants written below at kSda2 minus an offset are therefore what the guest code loads
    // relative to r2, and both registers must be set before a function runs.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x6000, 0.0f);
    set(kSda2 - 0x5FFC, 1.0f);
    // Two doubles in halves: 2^52 + 2^31 and, two lines down, 2^52. They are the usual PowerPC
    // biases for turning signed and unsigned integers into floating point. For a signed 3, the low
    // word becomes 0x80000003 under the high word 0x43300000, and subtracting the first bias
    // leaves 3.0.
    rt::write32(c, kSda2 - 0x5FF8, 0x43300000);
    rt::write32(c, kSda2 - 0x5FF4, 0x80000000);
    rt::write32(c, kSda2 - 0x5FF0, 0x43300000);
    rt::write32(c, kSda2 - 0x5FEC, 0);
    set(kSda2 - 0x5FE8, -1.0f);
    // These two constants are doubles and take eight bytes; set would write a single into the
    // first four.
    rt::write64(c, kSda2 - 0x5FE0, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kSda2 - 0x5FD8, std::bit_cast<u64>(2.0));
    rt::write32(c, kAnswers + 12, kFighter);
    // This address is r13 - 0x514C, a small variable holding a pointer. The hold test puts its
    // stick threshold in the first word it points to.
    rt::write32(c, 0x804D6554, kCommon);
    set(kSda2 - 0x5FD0, 2.5f);
    set(kSda2 - 0x5FCC, 6.5f);
    set(kSda2 - 0x5FC8, 4.0f);
    rt::write32(c, kFighter + 0x5E8, kParts);
    // Rows are 16 bytes apart and start with a different pointer each, so a wrong part index shows
    // in the logged argument. Index 31, the default answer for the bone, gives 0x80C01F00.
    for (u32 i = 0; i < 64; ++i) rt::write32(c, kParts + 16 * i, 0x80C00000 + 0x100 * i);
    rt::write32(c, kBone, 31);
    set(kPartPosition, 40.1f);
    set(kPartPosition + 4, -7.3f);
    set(kPartPosition + 8, 0.5f);
    // Values no other constant has, so that a swapped load shows.
    set(kSda2 - 0x5C00, 0.375f);
    set(kSda2 - 0x5BF8, 1.25f);
    // Object and fighter point to each other, and the fighter points to its attributes. The
    // functions get just the object as argument and must reach the rest through these links.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    set(kFighter + 0x80, 7.0f);
    set(kFighter + 0x84, -2.0f);
    set(kAttrs + 0x20, 3.0f);
    // Gives f0 to f7 distinct values in both halves, so a result that depends on a register nobody
    // set is not hidden by equal contents.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
    // The calling convention makes a function preserve r29 to r31. Patterns that name their
    // register make a lost or swapped one easy to spot.
    c.regs.gpr[29] = 0x29292929;
    c.regs.gpr[30] = 0x30303030;
    c.regs.gpr[31] = 0x31313131;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  // Takes an offset into the fighter, whereas set takes a full guest address.
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void check(const std::string& what, u32 fn) {
    // The log and the floating-point status start from zero for each run. Otherwise entries from
    // the last case would remain, and the sticky exception bits it raised would be carried into
    // this one.
    rt::write32(cpu(), puvel_lockstep::kLog, 0);
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

struct History {
  u32 last, before;
};
// Covers both slots skipped, one skipped and none skipped. With nine slots, {1, 0} leaves seven,
// {2, 2} leaves eight because the same slot is named twice, and {9, -1} leaves all nine.
constexpr History kHistories[] = {{1, 0}, {2, 2}, {8, 7}, {9, u32(-1)}, {0x80000000, 4}, {u32(-1), 8}, {0, 8}};

// The draws that select a filled slot: 0, each cumulative total minus one
// and each total itself (which selects the next), kept when some filled
// total exceeds them, as the walk would otherwise read unfilled slots.
std::vector<u32> draws_for(const std::vector<i32>& totals) {
  std::vector<u32> out{0, u32(-5)};
  for (const i32 t : totals) {
    // Subtracts as unsigned because a total can be 0x80000000, where a signed subtraction would
    // overflow.
    out.push_back(u32(t) - 1);
    out.push_back(u32(t));
  }
  std::vector<u32> kept;
  for (const u32 d : out) {
    for (const i32 t : totals) {
      // Compares as signed, so the draw of -5 counts as below a total of 0. For totals 10 and 21
      // the candidates are 0, -5, 9, 10, 20 and 21; the last is dropped because no total exceeds
      // it. The break adds a candidate once, however many totals exceed it.
      if (i32(d) < t) {
        kept.push_back(d);
        break;
      }
    }
  }
  return kept;
}

TEST_P(LattikSpecialsLockstep, TheHammerDrawSkipsTheLastTwoAndWalksTheTotals) {
  // In turn: plain weights, zero weights that leave runs of equal totals, weights whose sum wraps,
  // and a mix with negative ones. In the second row, history {1, 0} gives the totals 5 six times
  // and then 6, so a draw of 5 has to pass six slots.
  const std::vector<std::vector<u32>> weightings = {
      {10, 11, 12, 13, 14, 15, 16, 17, 18},
      {0, 0, 5, 0, 0, 0, 0, 0, 1},
      {0x40000000, 0x40000000, 0x40000000, 0x40000000, 0x40000000, 0x40000000, 0x40000000, 0x40000000, 0x40000000},
      {u32(-3), 7, 0x80000000, 2, 9, u32(-1), 4, 6, 0x7FFFFFFF},
  };
  for (const auto& weights : weightings) {
    for (u32 n = 0; n < 9; ++n) rt::write32(cpu(), kAttrs + 0x34 + 4 * n, weights[n]);
    for (const auto& h : kHistories) {
      std::vector<i32> totals;
      i32 total = 0;
      for (u32 n = 0; n < 9; ++n) {
        if (n == h.last || n == h.before) continue;
        // Adds as unsigned, since a signed overflow would be undefined. In the third row two slots
        // already make 0x80000000, which is negative as a total, and four bring it back to 0.
        total = i32(u32(total) + weights[n]);
        totals.push_back(total);
      }
      for (const u32 draw : draws_for(totals)) {
        word(0x222C, h.last);
        word(0x2230, h.before);
        // The answer goes back as written, not reduced to the count asked for, which is how a
        // negative draw can reach the walk.
        rt::write32(cpu(), kRandi, draw);
        check(fmt::format("weights {:#x} history {:#x} {:#x} draw {:#x}", weights[0], h.last, h.before, draw), kDraw);
      }
    }
  }
}

TEST_P(LattikSpecialsLockstep, TheHammerEntriesDrawThenChangeState) {
  for (u32 n = 0; n < 9; ++n) rt::write32(cpu(), kAttrs + 0x34 + 4 * n, n + 1);
  // 7.0 over these gives a rounded quotient, infinity of either sign, NaN, and a finite value near
  // 7e30.
  const f32 divisors[] = {3.0f, 0.0f, -0.0f, kNaN, 1.0e-30f};
  for (const f32 divisor : divisors) {
    // History {1, 0} leaves slots 2 to 8 with weights 3 to 9, so the totals are 3, 7, 12, 18, 25,
    // 33 and 42. The first total above the draw is then slot 2 for 0, slot 3 for 4 and slot 7 for
    // 30.
    for (const u32 draw : {0u, 4u, 30u}) {
      for (const u32 fn : {kHammerEnter, kHammerAirEnter}) {
        set(kAttrs + 0x20, divisor);
        set(kFighter + 0x80, 7.0f);
        word(0x222C, 1);
        word(0x2230, 0);
        // A pattern in all four bytes shows both a missing store and one that is too narrow.
        for (const u32 off : {0x2200u, 0x2204u, 0x21BCu}) word(off, 0x80808080);
        rt::write32(cpu(), kRandi, draw);
        check(fmt::format("{:#x} divisor {} draw {}", fn, divisor, draw), fn);
      }
    }
  }
}

// 0x7FFFFFFF and 0x80000000 are neighbours as unsigned numbers but opposite extremes as signed
// ones, so a comparison of the wrong kind shows. 0x80 would turn negative if just its low byte
// were read as signed.
constexpr u32 kFills[] = {0, 1, 2, 3, 4, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x80};

TEST_P(LattikSpecialsLockstep, TheBucketModelCallsEachPartFromItsOwnSite) {
  for (const u32 fill : kFills) {
    word(0x2238, fill);
    check(fmt::format("fill {:#x}", fill), kModel);
  }
  check("hold physics", kHoldPhys);
}

TEST_P(LattikSpecialsLockstep, ThePourDamageTruncatesTwiceAndEmptiesTheBucket) {
  // 16777217 is 2^24 + 1, the first integer a single cannot hold; it rounds to 16777216.
  const u32 absorbed[] = {0, 5, 7, u32(-4), 16777217, 0x7FFFFFFF, 0x80000000, 0x80};
  const f32 scales[] = {1.5f, 0.3f, -1.0f, 0.0f, 3.0e9f, kNaN};
  // The fractions tell one truncation from two. For 7 absorbed at scale 1.5 with 0.75 added,
  // truncating the sum 11.25 gives 11, while truncating 10.5 first gives 10.75 and then 10.
  const f32 adds[] = {2.0f, -2.5f, 0.75f, -1.0e10f, kNaN};
  for (const u32 a : absorbed) {
    for (const f32 scale : scales) {
      for (const f32 add : adds) {
        for (const u32 fn : {kPour, kAirPour}) {
          word(0x223C, a);
          // Has bits in its top and bottom bytes, so clearing part of the word would leave a
          // trace.
          word(0x2238, 0x80000003);
          word(0x2204, 0x80808080);
          word(0x21BC, 0);
          set(kAttrs + 0x78, scale);
          set(kAttrs + 0x74, add);
          check(fmt::format("{:#x} absorbed {:#x} scale {} add {}", fn, a, scale, add), fn);
        }
      }
    }
  }
}

TEST_P(LattikSpecialsLockstep, TheCookingAnimationTestsTheReleaseBeforeTheLimit) {
  const f32 limits[] = {3.0f, 0.0f, -1.0f, kNaN};
  // With the limit 3.0, the counts 2 and 3 lie just below it and on it. The last one changes when
  // it is rounded to a single.
  const u32 counts[] = {0, 2, 3, u32(-1), 0x80000000, 16777217};
  for (const u32 fn : {kFoodAnim, kFoodAirAnim}) {
    for (const f32 limit : limits) {
      for (const u32 count : counts) {
        // 0x80 is nonzero with its lowest bit clear, so testing that bit alone would differ from
        // testing the word.
        for (const u32 released : {0u, 1u, 0x80u}) {
          for (const u32 repeat : {0u, 1u}) {
            for (const u32 left : {0u, 1u}) {
              set(kAttrs + 0x1C, limit);
              set(kAttrs + 0x18, 10.0f);
              word(0x2344, count);
              word(0x2340, released);
              word(0x2208, repeat);
              rt::write32(cpu(), kFramesLeft, left);
              check(fmt::format("{:#x} limit {} count {:#x} released {} repeat {} left {}", fn, limit, count, released,
                                repeat, left),
                    fn);
            }
          }
        }
      }
    }
  }
}

TEST_P(LattikSpecialsLockstep, TheUpSpecialAimRoundsEachStep) {
  // 0.28750002f is the next single above 0.2875f, so the list has values on the first dead zone,
  // with either sign, and one step past it.
  const f32 sticks[] = {0.7f, -0.83f, 0.2875f, -0.2875f, 0.28750002f, 1.0e-7f, -0.0f, kNaN, 1.0f, -1.0f};
  const f32 zones[] = {0.2875f, 0.0f, -0.5f, kNaN};
  const f32 slopes[] = {0.3217f, -1.0e30f, kNaN, 0.0f};
  const f32 facings[] = {1.0f, -1.0f, kNaN};
  for (const f32 x : sticks) {
    for (const f32 zone : zones) {
      for (const f32 slope : slopes) {
        for (const f32 facing : facings) {
          for (const u32 done : {0u, 0x80u}) {
            set(kFighter + 0x620, x);
            set(kAttrs + 0x58, zone);
            set(kAttrs + 0x5C, slope);
            // The fighter starts with a facing of 0.5, which is none of the answers, so using the
            // facing from before the turn gives a different result.
            rt::write32(cpu(), kFacingAfter, bits(facing));
            set(kFighter + 0x2C, 0.5f);
            set(kFighter + 0x6BC, 9.0f);
            word(0x2200, done);
            check(fmt::format("x {} zone {} slope {} facing {} done {}", x, zone, slope, facing, done), kAim);
          }
        }
      }
    }
  }
}

TEST_P(LattikSpecialsLockstep, TheHoldTurnsOnceThenWaitsTheTruncatedCooldown) {
  const u32 cooldowns[] = {0, 1, 3, 0x80000000, 0xFFFFFFFF};
  const f32 sticks[] = {0.7f, -0.5f, 0.50000006f, kNaN, -0.0f};
  const f32 thresholds[] = {0.5f, kNaN, -1.0f};
  const f32 turned[] = {1.0f, -1.0f, kNaN};
  // Truncation gives 6 for 6.9 and -2 for -2.5. The next two lie outside 32 bits and saturate to
  // 0x7FFFFFFF and 0x80000000; the PowerPC conversion turns NaN into 0x80000000 too.
  const f32 waits[] = {6.9f, -2.5f, 3.0e9f, -3.0e9f, kNaN};
  for (const u32 fn : {kHoldInput, kAirHoldInput}) {
    for (const u32 cooldown : cooldowns) {
      for (const f32 x : sticks) {
        for (const f32 threshold : thresholds) {
          for (const f32 after : turned) {
            for (const f32 wait : waits) {
              // The two values are complements: bit 0x200 alone, and all bits but that one.
              for (const u32 held : {0x200u, 0xFFFFFDFFu}) {
                // The word at 0x2344 is the turn cooldown here, while the cooking tests use it as
                // their count.
                word(0x2344, cooldown);
                word(0x2340, 0);
                word(0x65C, held);
                set(kFighter + 0x620, x);
                set(kFighter + 0x2C, 1.0f);
                set(kCommon, threshold);
                rt::write32(cpu(), kFacingAfter, bits(after));
                set(kAttrs + 0x7C, wait);
                check(fmt::format("{:#x} cooldown {:#x} x {} threshold {} turned {} wait {} held {:#x}", fn, cooldown,
                                  x, threshold, after, wait, held),
                      fn);
              }
            }
          }
        }
      }
    }
  }
}

TEST_P(LattikSpecialsLockstep, TheThrowCountsAgainstTheLimitAndSkipsTheLastTwo) {
  // The throw asks for a pick among the foods left, so the answer has to stay below that count.
  // This replaces the plain answer for this test's fixture alone.
  bench.register_port(0x80380580, randi_below, rt::return_kind::r3);
  const f32 limits[] = {3.0f, 0.0f, -1.0f, 16777216.0f, kNaN};
  // 16777217 as a single equals the limit 16777216.0, although as an integer it lies above it.
  const u32 counts[] = {0, 2, 3, u32(-1), 16777216, 16777217, 0x7FFFFFFF, 0x80000000};
  for (const f32 limit : limits) {
    for (const u32 count : counts) {
      for (const u32 signal : {0u, 1u}) {
        set(kAttrs + 0x1C, limit);
        word(0x2344, count);
        word(0x2200, signal);
        word(0x2240, 1);
        word(0x2244, 3);
        word(0x21BC, kThrow);
        check(fmt::format("limit {} count {:#x} signal {}", limit, count, signal), kThrow);
      }
    }
  }
  set(kAttrs + 0x1C, 1.0e9f);
  // With five foods, {1, 3} leaves 0, 2 and 4, {2, 2} leaves four, and {5, 7} leaves all five.
  // Under {1, 3}, picks 3 and 4 wrap round to 0 and 1.
  const std::pair<u32, u32> histories[] = {{1, 3}, {2, 2}, {0, 4}, {4, 0}, {5, 7}, {u32(-1), 0}, {0x80000000, 3}};
  for (const auto& [last, before] : histories) {
    for (const u32 pick : {0u, 1u, 2u, 3u, 4u}) {
      for (const f32 facing : {-1.0f, kNaN}) {
        word(0x2240, last);
        word(0x2244, before);
        word(0x2200, 1);
        word(0x2344, 0);
        set(kFighter + 0x2C, facing);
        rt::write32(cpu(), kRandi, pick);
        // Moves the part with the pick, to indices 0, 3, 6, 9 and 12, so the table lookup is tried
        // at several rows.
        rt::write32(cpu(), kBone, pick * 3);
        check(fmt::format("history {:#x} {:#x} pick {} facing {}", last, before, pick, facing), kThrow);
      }
    }
  }
}

TEST_P(LattikSpecialsLockstep, TheUpSpecialEndsAndLandsByItsCompares) {
  // Both zeros compare equal to 0.0 despite their different bits; NaN compares unequal to it, like
  // 12.0 and -3.0.
  for (const f32 landing : {0.0f, -0.0f, 12.0f, -3.0f, kNaN}) {
    for (const u32 left : {0u, 1u}) {
      set(kAttrs + 0x60, landing);
      rt::write32(cpu(), kFramesLeft, left);
      check(fmt::format("end landing {} left {}", landing, left), kRiseEnd);
    }
  }
  set(kAttrs + 0x60, 14.5f);
  // 4.0000005f is the next single above 4.0, so the pair tells a strict frame comparison from one
  // that lets 4.0 through.
  const f32 frames[] = {4.0f, 4.0000005f, kNaN, -1.0f, 30.0f};
  const f32 rises[] = {0.0f, -0.0f, 2.0f, -1.0f, kNaN};
  const f32 facings[] = {1.0f, -1.0f, kNaN, 0.99999994f};
  for (const f32 frame : frames) {
    for (const f32 vy : rises) {
      for (const f32 facing : facings) {
        for (const u32 prop : {0u, 0x80A68000u}) {
          // Packs two answers in bits: bit 0 feeds both landing checks and bit 1 the cliff check,
          // so 2 means no landing but a cliff.
          for (const u32 answers : {0u, 1u, 2u, 3u}) {
            set(kFighter + 0x894, frame);
            set(kFighter + 0x84, vy);
            set(kFighter + 0x2C, facing);
            word(0x226C, prop);
            // A landing can clear the prop and its callbacks, so they are put back before each
            // run.
            word(0x21E4, 0x8014A4CC);
            word(0x21DC, 0x8014A4CC);
            rt::write32(cpu(), kLanded, answers & 1);
            rt::write32(cpu(), kGroundLedge, answers & 1);
            rt::write32(cpu(), kCliff, answers >> 1);
            check(fmt::format("frame {} vy {} facing {} prop {:#x} answers {}", frame, vy, facing, prop, answers),
                  kRiseColl);
          }
        }
      }
    }
  }
}

TEST_P(LattikSpecialsLockstep, TheBucketEntriesPourAFullBucketOrHold) {
  const f32 divisors[] = {4.0f, 3.0f, 0.0f, -0.0f, kNaN, 1.0e-30f};
  for (const u32 fill : {0u, 2u, 3u, 0x7FFFFFFFu, 0x80000000u}) {
    for (const f32 divisor : divisors) {
      for (const u32 fn : {kBucketEnter, kBucketAirEnter}) {
        word(0x2238, fill);
        // With these attributes 9 absorbed also tells the truncations apart: 13.5 + 0.5 truncated
        // once is 14, but truncating 13.5 first ends at 13.
        word(0x223C, 9);
        set(kAttrs + 0x78, 1.5f);
        set(kAttrs + 0x74, 0.5f);
        set(kAttrs + 0x64, divisor);
        set(kFighter + 0x80, 7.0f);
        set(kFighter + 0x84, -2.0f);
        // Seeds the words with a visible pattern, so whichever of them an entry resets can be told
        // from those it leaves alone.
        for (const u32 off : {0x2200u, 0x2204u, 0x2340u, 0x2344u}) word(off, 0x80808080);
        check(fmt::format("{:#x} fill {:#x} divisor {}", fn, fill, divisor), fn);
      }
    }
  }
}

// Runs each test above once per mode; the value goes through GetParam to set_fp_mode in the
// constructor.
INSTANTIATE_TEST_SUITE_P(FpModes, LattikSpecialsLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_lattik_specials_lockstep_test
