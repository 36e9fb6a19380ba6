// The bramwick2 stage in lockstep against guest code written from its steps
// at its guest addresses, in both floating-point modes: the controller's
// platform timers (signed halfwords, two creation and two joint sites), the
// timed platforms' process (appear delay, re-arm of each slot with its draw
// site), the creature platform's on-init (the side's blast-zone offset added
// as a single, the facing, the joint step and its dirty rule), the wanderer's
// set-up and on-init (its flag writes), its movement (the camera tests of the
// entering and the exit decisions and their call sites, the weighted draw in
// sixteen signed bits, the three flag writes of an exit, the step added axis
// by axis with its four markings) and its process (the blast-zone test on
// the joint's world x, the re-arm through the ported random-or-zero).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_bramwick2_lockstep();

namespace korv::game::stage_bramwick2_lockstep_test {
namespace stage_bramwick2_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kJoints = 0x80A40000;
constexpr u32 kBounds = 0x80B50000;  // right and left camera bounds, right and left blast zones (singles)
// kParamGlobal holds a pointer: the constructor stores kParams there, and the tests write the
// stage's parameters behind it.
constexpr u32 kParamGlobal = 0x804D6A00, kConstants = 0x804DF9E0 + 0x7F00;
constexpr u32 kWorld = 0x80B50020;  // the world position answered for a joint
constexpr u32 kOwner = 0x80A80000, kOwnerGround = 0x80A81000, kNewGObj = 0x80A90000, kNewGround = 0x80A91000;
constexpr u32 kTick = 0x801FD0B4, kPlatformFrame = 0x801FD224, kCreatureInit = 0x801FD4F0, kSetUp = 0x801FD824,
              kMove = 0x801FD9EC, kWandererInit = 0x801FDE8C, kWandererFrame = 0x801FDED8;
constexpr u32 kDraw = 1, kEnded = 2, kSpawned = 3, kCreated = 4;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void part_by_number(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = kJoints + 0x100 * (n & 0xF);
}
// A stage query answering f1 from the single at kBounds + Slot.
template <u32 Target, u32 Slot>
void bound(rt::Cpu& c) {
  // The single is widened to a double, which is exact, and goes into both halves of f1, as a
  // single load does on this processor with paired singles on.
  lk::stand_in<Target, 0>(c);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kBounds + Slot)));
  c.regs.fpr[1] = {v, v};
}

void world_position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, kWorld + 4 * i));
}

// Shared by the tests below; gtest builds a new one for each test, so `checked` starts empty and
// gathers over the cases of one test. Cases within a test share guest memory, which is why each
// lambda writes the fields its function reads or changes.
struct Bramwick2Lockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  Bramwick2Lockstep() {
    bench.load(guest_code_stage_bramwick2_lockstep());
    bench.register_unit("vantor/gr/grbramwick2");
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEnded>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C3FA4, part_by_number, rk::r3);
    bench.register_port(0x80057638, lk::stand_in<0x80057638, 1>, rk::none);
    bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::r3);
    bench.register_port(0x802ECD3C, lk::stand_in<0x802ECD3C, 2, kSpawned, 1, true, 4>, rk::r3);
    // The slots must match the order in which `bounds` writes: 0 and 4 are the right and left
    // camera bounds, 8 and 12 the right and left blast zones.
    bench.register_port(0x80224A68, bound<0x80224A68, 0>, rk::f1);
    bench.register_port(0x80224A54, bound<0x80224A54, 4>, rk::f1);
    bench.register_port(0x80224B38, bound<0x80224B38, 8>, rk::f1);
    bench.register_port(0x80224B50, bound<0x80224B50, 12>, rk::f1);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
    bench.register_port(0x80057BC0, lk::stand_in<0x80057BC0, 1>, rk::none);
    bench.register_port(0x8000B1CC, world_position, rk::none);
    // The creation as a stand-in: its own steps are checked elsewhere.
    bench.register_port(0x801FCCDC, lk::stand_in<0x801FCCDC, 1, kCreated>, rk::r3);
    rt::write32(cpu(), kParamGlobal, kParams);
    // An object's data hangs off +0x2C and its root joint off +0x28. The owner and the newly
    // created object get their data here too, since re-arming and creation write through those
    // pointers.
    rt::write32(cpu(), kOwner + 0x2C, kOwnerGround);
    rt::write32(cpu(), kNewGObj + 0x2C, kNewGround);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGObj + 0x28, kJoints);
    // The object's number, which stands for tests that don't set their own; the wanderer's set-up
    // test writes 1.
    rt::write32(cpu(), kGround + 0x14, 15);
    put(kConstants + 0, 1.0f);
    put(kConstants + 4, -1.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Stores the bit pattern of the single, so -0.0, NaN and subnormal values reach guest memory
  // unchanged.
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void bounds(f32 cam_right, f32 cam_left, f32 blast_right, f32 blast_left) {
    put(kBounds + 0, cam_right);
    put(kBounds + 4, cam_left);
    put(kBounds + 8, blast_right);
    put(kBounds + 12, blast_left);
  }
  // The log is cleared first so that calls from the case before don't count towards this one. The
  // arguments go to the function at `addr`, and `what` names the case in a failure.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(Bramwick2Lockstep, CreaturePlatformOnInit) {
  struct Case {
    std::string what;
    u32 side;
    f32 x, blast;
    u32 flags, spawned;
  };
  std::vector<Case> cases;
  const u32 flags[] = {0, 0x40, 0x00800040, 0x02000000, 0x02800000};
  // Picks flags and spawn answer from one counter. The braces evaluate left to right, so flags[n %
  // 5] is read before n++ takes effect. With periods 5 and 3 the twelve cases repeat no
  // combination, and both sides get a failed spawn (0) as well as a good one.
  u32 n = 0;
  // Sums that tell single from double arithmetic: on the right side 16777216 + 1 rounds back to
  // 16777216 as a single, and 3e38 + 3e38 overflows to infinity where a double would hold 6e38.
  // The left side adds the negated zone, so -0.0 + -0.0 stays -0.0 there while the right side
  // gives +0.0.
  for (const u32 side : {0u, 1u})
    for (const auto& [x, blast] : {std::pair{10.0f, 250.0f}, std::pair{16777216.0f, 1.0f}, std::pair{0.1f, 0.2f},
                                   std::pair{kNaN, 1.0f}, std::pair{3e38f, 3e38f}, std::pair{-0.0f, 0.0f}})
      cases.push_back({"side " + std::to_string(side) + " x " + std::to_string(x) + " blast " + std::to_string(blast),
                       side, x, blast, flags[n % 5], (n++ % 3) ? 0x80C00000u : 0u});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // One vector per side, twelve bytes apart. Both have the same x, but y is -7 or -8 and z is
    // 0.5 or 1.5, so reading the wrong side's vector shows even when the x agrees.
    for (u32 s = 0; s < 2; ++s) {
      put(kParams + 0x14 + 12 * s, k.x);
      put(kParams + 0x18 + 12 * s, -7.0f - s);
      put(kParams + 0x1C + 12 * s, 0.5f + s);
    }
    bounds(100.0f, -100.0f, k.blast, -k.blast);
    // The joint's flags decide whether the step also makes the dirty marking call.
    rt::write32(cpu(), kJoints + 0x14, k.flags);
    lk::set_answer(cpu(), kDraw, k.side);
    lk::set_answer(cpu(), kSpawned, k.spawned);
    check(k.what, kCreatureInit, {kGObj});
  });
}

TEST_F(Bramwick2Lockstep, WandererMovement) {
  struct Case {
    std::string what;
    u32 ended;
    u8 flags;
    u16 count, keep, flip;
    f32 base_x, step_x;
    u32 draw, joint_flags;
  };
  std::vector<Case> cases;
  const u8 flag_bytes[] = {0x00, 0x40, 0x20, 0x10, 0x4F, 0xB5, 0xFF, 0x0A};
  // 0x7FFF wraps to a negative count when it is raised by one, and 0x8000 is already negative as a
  // signed halfword, so it is below 2 signed but far above it unsigned.
  const u16 counts[] = {0, 1, 2, 0x7FFF, 0x8000};
  // Sums that depend on the width and the sign: 1 + 0xFFFF is 0 in sixteen bits, 0x8000 + 0x8000
  // is 0 as well, and 0x7FFF + 0x7FFF is -2. The pair 0xFFFE and 0x0010 gives 14.
  const std::pair<u16, u16> weights[] = {{3, 2}, {0, 0}, {1, 0xFFFF}, {0x8000, 0x8000}, {0x7FFF, 0x7FFF},
                                         {0xFFFE, 0x0010}};
  // Against camera bounds of 100 and -100 these end inside (1), just outside on either side (100.5
  // and -100.5), exactly on the right bound (100), and at NaN, where ordered comparisons are
  // false.
  const std::pair<f32, f32> steps[] = {{0.0f, 1.0f}, {90.0f, 10.5f}, {-90.0f, -10.5f}, {100.0f, 0.0f},
                                       {kNaN, 1.0f}, {0.1f, 0.2f}};
  const u32 joint_flags[] = {0, 0x40, 0x00800040, 0x02000000};
  // There are six steps and six weight pairs, so n % 6 is the step's index and a step meets the
  // same weights under all flag bytes. The draw's parity follows the step too. Count and joint
  // flags shift from one flag byte to the next. Adding a step or a pair changes these pairings.
  u32 n = 0;
  for (const u8 fl : flag_bytes)
    for (const auto& [base, step] : steps) {
      const auto& w = weights[n % 6];
      cases.push_back({"flags " + std::to_string(fl) + " base " + std::to_string(base) + " step " +
                           std::to_string(step) + " weights " + std::to_string(w.first) + "/" +
                           std::to_string(w.second),
                       1, fl, counts[n % 5], w.first, w.second, base, step, (n % 2) ? 0xFFFFFFFFu : 3u,
                       joint_flags[n % 4]});
      ++n;
    }
  // With the animation still running no decision is due; these cases cover the copy of the joint's
  // step, under each of the joint flag values.
  for (const u32 jf : joint_flags)
    cases.push_back({"cycle running, joint flags " + std::to_string(jf), 0, 0x20, 4, 3, 2, 5.0f, 1.0f, 0, jf});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    bounds(100.0f, -100.0f, 250.0f, -250.0f);
    rt::write16(cpu(), kParams + 0x48, k.keep);
    rt::write16(cpu(), kParams + 0x4A, k.flip);
    rt::write8(cpu(), kGround + 0xC8, k.flags);
    rt::write16(cpu(), kGround + 0xCA, k.count);
    put(kGround + 0xCC, k.step_x);
    put(kGround + 0xD0, -0.25f);
    // The z axis adds -0.0 to 1e-40, which is below the smallest normal single, so it shows how a
    // negative zero and a subnormal are handled.
    rt::write32(cpu(), kGround + 0xD4, 0x80000000);
    put(kGround + 0xD8, k.base_x);
    put(kGround + 0xDC, 3.0f);
    put(kGround + 0xE0, 1e-40f);
    // Joint 0 gets x = 7 and joint 1 gets x = 8, so that a step read from the wrong joint differs
    // in value.
    for (u32 j = 0; j < 2; ++j) {
      rt::write32(cpu(), kJoints + 0x100 * j + 0x14, k.joint_flags);
      put(kJoints + 0x100 * j + 0x38, 7.0f + j);
      put(kJoints + 0x100 * j + 0x3C, -8.0f);
      put(kJoints + 0x100 * j + 0x40, 9.0f);
    }
    lk::set_answer(cpu(), kEnded, k.ended);
    lk::set_answer(cpu(), kDraw, k.draw);
    check(k.what, kMove, {kGObj});
  });
}

TEST_F(Bramwick2Lockstep, PlatformTimers) {
  struct Case {
    std::string what;
    u8 flags;
    u16 a, b;
    u32 created;
  };
  std::vector<Case> cases;
  // A timer fires when the count it reads is negative: 0 and 1 only count down, 0xFFFF fires.
  // 0x8000 fires and then wraps to 0x7FFF as it is lowered by one.
  const u16 timers[] = {0, 1, 0xFFFF, 0x8000, 0x7FFF};
  for (const u8 flags : {u8(0x60), u8(0x40), u8(0x20), u8(0x9F), u8(0xFF)})
    for (const u16 t : timers)
      for (const u32 created : {0u, kNewGObj})
        cases.push_back({"flags " + std::to_string(flags) + " timer " + std::to_string(t) + " created " +
                             std::to_string(created),
                         flags, t, u16(t ^ 0x8000), created});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kGround + 0xC4, k.flags);
    rt::write16(cpu(), kGround + 0xC6, k.a);
    rt::write16(cpu(), kGround + 0xC8, k.b);
    // Cleared so that the owner pointer written after a successful creation can't be one left by
    // an earlier case.
    rt::write32(cpu(), kNewGround + 0xCC, 0);
    lk::set_answer(cpu(), kCreated, k.created);
    check(k.what, kTick, {kGObj});
  });
}

TEST_F(Bramwick2Lockstep, TimedPlatformProcess) {
  struct Case {
    std::string what;
    u8 flags;
    u16 timer, slot;
    u32 ended, draw;
    u16 range;
  };
  std::vector<Case> cases;
  // Bit 0x80 says the platform has already appeared; 0x7F sets all the others to show that they
  // don't count for it. Slot 0x8000 is neither 0 nor 1. Draw and range follow the timer: a timer
  // of 0 gets range 0, which makes no draw, and the rest get a negative range.
  for (const u8 flags : {u8(0x00), u8(0x80), u8(0x7F)})
    for (const u16 timer : {u16(0), u16(0xFFFF), u16(0x8000), u16(5)})
      for (const u16 slot : {u16(0), u16(1), u16(0x8000)})
        for (const u32 ended : {0u, 1u})
          cases.push_back({"flags " + std::to_string(flags) + " timer " + std::to_string(timer) + " slot " +
                               std::to_string(slot) + " ended " + std::to_string(ended),
                           flags, timer, slot, ended, timer == 5 ? 0xFFFFFFFFu : 3u,
                           u16(timer == 0 ? 0 : 0x8000 | timer)});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kGround + 0xC4, k.flags);
    rt::write16(cpu(), kGround + 0xC6, k.timer);
    rt::write16(cpu(), kGround + 0xC8, k.slot);
    rt::write32(cpu(), kGround + 0xCC, kOwner);
    // 0x91 leaves the arm bits 0x40 and 0x20 clear, so setting one of them shows, and so would any
    // loss of the bits already there.
    rt::write8(cpu(), kOwnerGround + 0xC4, 0x91);
    // Both slots get the same base (-16) and range, so a slot shows in where the sum is stored and
    // which call draws, not in its value. A draw of 3 gives -13.
    for (const u32 o : {0x00u, 0x04u}) rt::write16(cpu(), kParams + o, 0xFFF0);
    for (const u32 o : {0x02u, 0x06u}) rt::write16(cpu(), kParams + o, k.range);
    lk::set_answer(cpu(), kEnded, k.ended);
    lk::set_answer(cpu(), kDraw, k.draw);
    check(k.what, kPlatformFrame, {kGObj});
  });
}

TEST_F(Bramwick2Lockstep, WandererSetUpAndOnInit) {
  struct Case {
    std::string what;
    u32 side;
    u8 flags;
    f32 x, blast;
    u32 joint_flags;
  };
  std::vector<Case> cases;
  // The inner list has three pairs, so n % 3 is the pair's index: x = 5 runs with joint flags 0
  // and the other two with 0x40. A fourth pair would break that tie.
  u32 n = 0;
  for (const u32 side : {0u, 1u})
    for (const u8 flags : {u8(0x00), u8(0xFF), u8(0xA5), u8(0x5A)})
      for (const auto& [x, blast] : {std::pair{5.0f, 250.0f}, std::pair{0.1f, 0.2f}, std::pair{kNaN, -1.0f}})
        cases.push_back({"side " + std::to_string(side) + " flags " + std::to_string(flags) + " x " +
                             std::to_string(x),
                         side, flags, x, blast, (n++ % 3) ? 0x40u : 0u});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 s = 0; s < 2; ++s) {
      put(kParams + 0x30 + 12 * s, k.x);
      put(kParams + 0x34 + 12 * s, 6.0f + s);
      put(kParams + 0x38 + 12 * s, -7.0f - s);
    }
    bounds(100.0f, -100.0f, k.blast, -k.blast);
    rt::write8(cpu(), kGround + 0xC8, k.flags);
    // A count other than 0, so that its reset is visible.
    rt::write16(cpu(), kGround + 0xCA, 0x8001);
    rt::write32(cpu(), kJoints + 0x14, k.joint_flags);
    rt::write32(cpu(), kGround + 0x14, 1);
    lk::set_answer(cpu(), kDraw, k.side);
    check(k.what + ", set-up", kSetUp, {kGObj});
    // The set-up check writes this byte, so it is put back for the on-init to start from the
    // case's own flags.
    rt::write8(cpu(), kGround + 0xC8, k.flags);
    check(k.what + ", on-init", kWandererInit, {kGObj});
  });
}

TEST_F(Bramwick2Lockstep, WandererProcess) {
  struct Case {
    std::string what;
    f32 x;
    u8 flags;
    u16 range;
    u32 draw;
  };
  std::vector<Case> cases;
  // 250.5 and -250.5 lie past the zones and 250 and -250 exactly on them, which separates a strict
  // comparison from an inclusive one. NaN is past neither.
  for (const f32 x : {250.5f, -250.5f, 250.0f, -250.0f, 0.0f, kNaN, 3e38f})
    for (const u8 flags : {u8(0x80), u8(0x7F), u8(0xA0)})
      for (const u16 range : {u16(0), u16(0xFFF6), u16(0x8000)})
        cases.push_back({"x " + std::to_string(x) + " flags " + std::to_string(flags) + " range " +
                             std::to_string(range),
                         x, flags, range, 2});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    bounds(100.0f, -100.0f, 250.0f, -250.0f);
    put(kWorld + 0, k.x);
    put(kWorld + 4, 1.0f);
    put(kWorld + 8, 2.0f);
    rt::write8(cpu(), kGround + 0xC8, k.flags);
    // The wanderer keeps its owner at +0xC4 and its flags at +0xC8, while the timed platform has
    // flags at +0xC4 and the owner at +0xCC.
    rt::write32(cpu(), kGround + 0xC4, kOwner);
    rt::write8(cpu(), kOwnerGround + 0xC4, 0x81);
    // The largest positive halfword: with a draw of 2 the re-armed timer wraps to 0x8001, a
    // negative count. A range of 0 skips the draw and leaves 0x7FFF.
    rt::write16(cpu(), kParams + 0x0C, 0x7FFF);
    rt::write16(cpu(), kParams + 0x0E, k.range);
    lk::set_answer(cpu(), kEnded, 0);
    lk::set_answer(cpu(), kDraw, k.draw);
    check(k.what, kWandererFrame, {kGObj});
  });
}

}  // namespace
}  // namespace stage_bramwick2_lockstep_test
}  // namespace korv::game::stage_bramwick2_lockstep_test
