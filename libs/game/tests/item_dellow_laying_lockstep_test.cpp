// The laying creature in lockstep against guest code written from its steps,
// in both floating-point modes: the phase step over every phase with the
// standing-state entry it calls; the laying of one item, its launch speed
// from the draw, its facing from the speed's sign, the maker chosen and
// called through a register (egg or laid item, whose descriptor is built in
// the creation's own frame) and the counter for an item made; and the laid
// item's lifetime steps around zero.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Declared at global scope, outside the korv namespaces, because the name must match a definition
// there.
const korv::testing::GuestCode& guest_code_item_dellow_laying();

namespace korv::game::item_dellow_laying_lockstep_test {
namespace item_dellow_laying_lockstep_test {
namespace {

constexpr u32 kPhaseStep = 0x802D5124, kLay = 0x802D51C8, kEnterPhase = 0x802D533C, kMakeLaid = 0x802D5710;
// One step for each of the laid item's three states that count its lifetime down.
constexpr u32 kLifetimeSteps[] = {0x802D5884, 0x802D5914, 0x802D5A2C};
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kJointTable = 0x80A22000, kLayJoint = 0x80A23000, kOwner = 0x80A24000, kNew = 0x80A25000;
// What the stand-ins answer: the joint's world position, the item made, the
// integer draw, the float draw (a double), and two points for the creation.
constexpr u32 kWorld = 0x80A30000, kCreated = 0x80A30010, kRandi = 0x80A30014, kDraw = 0x80A30018;
// Inputs of the creation test, three floats each. The sixteen bytes between them keep the point's
// twelve from reaching the speed.
constexpr u32 kPoint = 0x80A30020, kSpeed = 0x80A30030;
// Where the creation stand-in copies the descriptor's written fields.
constexpr u32 kCopies = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Stores the bit pattern, so a NaN, a negative zero or a subnormal reaches guest memory unchanged.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The answer is kept in guest memory as a full double, so a case can supply draws that no single
// can hold. Both halves of f1 receive it.
void randf(rt::Cpu& c) {
  const f64 x = std::bit_cast<f64>(rt::read64(c, kDraw));
  c.regs.fpr[1] = {x, x};
}
// Logs before it answers, because the answer replaces the argument in r3.
void randi(rt::Cpu& c) {
  testing::logged_stand_in<1, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kRandi);
}
// Writes the three coordinates through the pointer in r5, which is where the laying expects its
// result.
void world_position(rt::Cpu& c) {
  testing::logged_stand_in<2, 3, false>(c);
  for (u32 w = 0; w < 3; ++w) rt::write32(c, c.regs.gpr[5] + 4 * w, rt::read32(c, kWorld + 4 * w));
}
// The egg maker: the creature, the facing and both points it is handed.
void make_egg(rt::Cpu& c) {
  testing::logged_stand_in<3, 1, true>(c);
  // Must follow the logging call, since it finds the entry which that call has just made. The
  // words behind r4 go to offset 8 and those behind r5 to offset 32, so the contents of both
  // points are recorded as well as their addresses.
  const u32 at = testing::last_logged_entry(c);
  for (u32 k = 0; k < 3; ++k) {
    rt::write32(c, at + 8 + 4 * k, rt::read32(c, c.regs.gpr[4] + 4 * k));
    rt::write32(c, at + 32 + 4 * k, rt::read32(c, c.regs.gpr[5] + 4 * k));
  }
  c.regs.gpr[3] = rt::read32(c, kCreated);
}
// The fields of the descriptor the creation writes; the rest it leaves as
// the stack held it.
void create(rt::Cpu& c) {
  // The descriptor's address is saved first, since r3 is also where the answer goes.
  const u32 desc = c.regs.gpr[3];
  u32 out = kCopies;
  // Words 3 and 4 are skipped, and 15 and 17 are copied in part below. Copying the unwritten parts
  // would compare leftover stack contents, which may differ between the two runs.
  for (const u32 w : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 16u}) {
    rt::write32(c, out, rt::read32(c, desc + 4 * w));
    out += 4;
  }
  rt::write32(c, out, rt::read16(c, desc + 0x3C));
  // Just the top bit of this byte is kept, as the creation leaves the others alone. With fourteen
  // words, the halfword and this bit, the copy fills 0x40 bytes, the size the tests clear.
  rt::write32(c, out + 4, rt::read8(c, desc + 0x44) & 0x80);
  c.regs.gpr[3] = rt::read32(c, kCreated);
}
// The state change clears the hook and freeze words, as the item core's does,
// so that a store made before it shows.
void enter_state(rt::Cpu& c) {
  testing::logged_stand_in<4, 3, false>(c);
  // The item is found through the object in r3, so a wrong object passed to the state change
  // clears the wrong words.
  const u32 item = rt::read32(c, c.regs.gpr[3] + 0x2C);
  for (u32 a = 0xD20; a <= 0xD30; a += 4) rt::write32(c, item + a, 0);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_dellow_laying());
    bench.register_unit("vantor/it/kinds/itdellow");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    // The return kind names the register in which a callee answers: f1 for the float draw, r3 for
    // an integer or pointer, none where there is no result.
    bench.register_port(0x80380528, randf, f1);
    bench.register_port(0x80380580, randi, r3);
    bench.register_port(0x8000B1CC, world_position, none);
    bench.register_port(0x80288C88, make_egg, r3);
    bench.register_port(0x80268B18, create, r3);
    bench.register_port(0x80274ED8, testing::logged_stand_in<5, 1, false>, none);
    bench.register_port(0x80268E5C, enter_state, none);
    rt::Cpu& c = bench.cpu();
    // Constants the code loads from guest memory, so they must be in place before a run. A half
    // and two turn a draw from 0 to 1 into a range around zero: 0.75 with spread 4.0 gives (0.75 -
    // 0.5) * 2 * 4.0 = 2.0. One and minus one are the two facings.
    put(c, kSda2Base + 0x700, 0.0f);
    put(c, kSda2Base + 0x704, 1.0f);
    put(c, kSda2Base + 0x708, -1.0f);
    put(c, kSda2Base + 0x70C, 0.5f);
    put(c, kSda2Base + 0x710, 2.0f);
    // Object and item point at each other, and the attributes are reached from the item in two
    // steps, through 0xC4 and then the kind data's second word.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xBBC, kJointTable);
    rt::write32(c, kJointTable + 0x80, kLayJoint);
    rt::write32(c, kJointTable + 0x7C, 0x80A29000);  // a neighbour entry that must not be taken
    rt::write32(c, kItem + 0x518, kOwner);
    put(c, kAttrs + 0x08, 3.5f);
    // The limit handed to the integer draw that chooses between egg and laid item.
    rt::write32(c, kAttrs + 0x18, 0x87);
    put(c, kWorld, 1.5f);
    put(c, kWorld + 4, -2.25f);
    put(c, kWorld + 8, 30.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(DellowLayingLockstep, PhaseStepOverEveryPhase) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 phase, count;
  };
  // Phase 3 takes one from the count and moves on when the result is exactly zero: 1 becomes 0 and
  // leads to phase 4, while 0 becomes 0xFFFFFFFF and stays. 0x80000003 shares its low bits with
  // phase 3 but must not be taken for it.
  const Case cases[] = {
      {"phase 0 stays", 0, 5},
      {"phase 1 stays", 1, 5},
      {"phase 2 becomes 3", 2, 5},
      {"phase 3 with cycles left", 3, 2},
      {"phase 3 with the last cycle", 3, 1},
      {"phase 3 with none left wraps below zero", 3, 0},
      {"phase 3 with the lowest count", 3, 0x80000000},
      {"phase 4 ends the creature", 4, 1},
      {"phase 5 stays", 5, 1},
      {"a negative phase stays", 0xFFFFFFFE, 1},
      {"a phase with the top bit", 0x80000003, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Written anew for every run, because the step itself changes both phase and count.
    rt::write32(c, kItem + 0xE34, k.phase);
    rt::write32(c, kItem + 0xE38, k.count);
    rt::write32(c, kItem + 0xDAC, 0x81);
    // A filler that is neither zero nor a code address shows whether each of these words was
    // cleared, set or left alone, as phase 4 should leave them.
    for (u32 a = 0xD20; a <= 0xD30; a += 4) rt::write32(c, kItem + a, 0xA5A5A5A5);
    rt::write32(c, testing::kStandInLog, 0);
    // The eight condition fields all start with different values, so a mixed-up field does not
    // pass by chance.
    c.regs.cr = 0x2468ACE1;
    const u32 result = testing::expect_clean_check(b.bench, b.counts, k.what, kPhaseStep, {kGObj});
    EXPECT_EQ(result, k.phase == 4 ? 1u : 0u);
  });
  // Runs the state entry by itself, also for phase 4, for which the phase step returns before
  // reaching it.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kItem + 0xE34, k.phase);
    rt::write32(c, testing::kStandInLog, 0);
    testing::expect_clean_check(b.bench, b.counts, k.what, kEnterPhase, {kGObj});
  });
}

TEST(DellowLayingLockstep, LayingOneItem) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    // A zero extra_allowed means an egg without an integer draw. Otherwise randi decides: zero
    // gives an egg and any other value a laid item.
    const char* what;
    f64 draw;
    f32 spread;
    u32 extra_allowed, randi, created;
  };
  constexpr f64 kInf = std::numeric_limits<f64>::infinity();
  // The speed's sign sets the facing, so 0.125 with spread 3.3 gives -2.475 and faces left. A draw
  // of 0.50000000001 becomes exactly 0.5 as a single, so the result shows where rounding happens,
  // and 1e39 exceeds the largest single.
  const Case cases[] = {
      {"an egg to the right", 0.75, 4.0f, 0, 3, kNew},
      {"an egg to the left though the draw says otherwise", 0.25, 4.0f, 0x80000000, 0, kNew},
      {"a laid item", 0.6, 3.3f, 1, 7, kNew},
      {"a laid item to the left", 0.125, 3.3f, 0x100, 0xFFFFFFFF, kNew},
      {"the middle of the range", 0.5, 4.0f, 1, 1, kNew},
      {"a negative spread at the middle gives negative zero", 0.5, -4.0f, 0, 0, kNew},
      {"a negative spread", 0.9, -4.0f, 1, 1, kNew},
      {"a draw between singles", 0.1000000000000001, 1.1f, 0, 0, kNew},
      {"a draw just above the middle", 0.50000000001, 1e-30f, 0, 0, kNew},
      {"a draw that is not a number", std::numeric_limits<f64>::quiet_NaN(), 4.0f, 0, 0, kNew},
      {"a spread that is not a number", 0.75, kNaN, 0, 0, kNew},
      {"a draw beyond the singles", 1e39, 4.0f, 1, 1, kNew},
      {"an infinite draw to the left", -kInf, 4.0f, 0, 0, kNew},
      {"no egg made", 0.75, 4.0f, 0, 0, 0},
      {"no laid item made", 0.75, 4.0f, 1, 1, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write64(c, kDraw, std::bit_cast<u64>(k.draw));
    put(c, kAttrs + 0x04, k.spread);
    rt::write32(c, kItem + 0xE3C, k.extra_allowed);
    rt::write32(c, kRandi, k.randi);
    rt::write32(c, kCreated, k.created);
    rt::write32(c, testing::kStandInLog, 0);
    for (u32 a = 0; a < 0x40; a += 4) rt::write32(c, kCopies + a, 0);
    // Floating-point exception flags are sticky, so without this a case would inherit those of the
    // one before.
    c.regs.fpscr = 0;
    c.regs.cr = 0x2468ACE1;
    testing::expect_clean_check(b.bench, b.counts, k.what, kLay, {kGObj});
  });
}

TEST(DellowLayingLockstep, CreationOfTheLaidItem) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 creature;
    f64 facing;
  };
  // 1.0000000000000002 is the next double above 1.0 and has to be narrowed when it is stored in
  // the descriptor as a single.
  const Case cases[] = {
      {"facing right", kGObj, 1.0},
      {"facing left", kGObj, -1.0},
      {"a facing between singles", kGObj, 1.0000000000000002},
      {"no creature", 0, 1.0},
  };
  put(c, kPoint, -7.5f);
  put(c, kPoint + 4, 12.25f);
  put(c, kPoint + 8, 99.0f);
  put(c, kSpeed, 0.3f);
  put(c, kSpeed + 4, -6.0f);
  // This value is subnormal as a single, so flushing it to zero on the way into the descriptor
  // would show.
  put(c, kSpeed + 8, 1e-40f);
  rt::write32(c, kCreated, kNew);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 a = 0; a < 0x40; a += 4) rt::write32(c, kCopies + a, 0);
    // The facing travels in f1, which the argument list below does not set.
    c.regs.fpr[1] = {k.facing, k.facing};
    c.regs.gpr[5] = kSpeed;
    c.regs.gpr[4] = kPoint;
    const u32 made = testing::expect_clean_check(b.bench, b.counts, k.what, kMakeLaid, {k.creature, kPoint, kSpeed});
    EXPECT_EQ(made, k.creature == 0 ? 0u : kNew);
  });
}

TEST(DellowLayingLockstep, LifetimeStepsAroundZero) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 life;
  };
  // Each step takes off one frame: 2.0 becomes 1.0 and the item stays, 1.0 becomes 0.0 and it
  // ends. At 3e7 neighbouring singles are 2 apart, so subtracting one rounds back to the same
  // value and the timer stands still.
  const Case cases[] = {
      {"long to go", 300.0f},
      {"two frames", 2.0f},
      {"the last frame", 1.0f},
      {"between the last two frames", 1.5f},
      {"less than a frame", 0.5f},
      {"already out", 0.0f},
      {"negative zero", -0.0f},
      {"below zero", -4.0f},
      {"tiny", 1e-45f},
      {"too large to count down", 3e7f},
      {"not a number", kNaN},
      {"infinite", std::numeric_limits<f32>::infinity()},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 step : kLifetimeSteps) {
      // Each of the three steps counts the same field down, so the timer is set again before each
      // one.
      put(c, kItem + 0xD44, k.life);
      c.regs.fpscr = 0;
      testing::expect_clean_check(b.bench, b.counts, k.what, step, {kGObj});
    }
  });
}

}  // namespace
}  // namespace item_dellow_laying_lockstep_test
}  // namespace korv::game::item_dellow_laying_lockstep_test
