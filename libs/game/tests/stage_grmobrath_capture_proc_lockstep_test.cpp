// The jungle stage capture object's per-frame process in lockstep against
// guest code written from its steps, each call at the return address the
// steps give, in both floating-point modes: frame after frame from its
// on-init state, with draws, snerk searches and held objects of each class
// changing between frames, so that the turning, rate and capture machines go
// through all their states, the angle wraps and the launches happen.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grmobrath_capture_proc();

namespace korv::game::stage_grmobrath_capture_proc_lockstep_test {
namespace grmobrath_capture_proc_lockstep_test {
namespace {

constexpr u32 kProcess = 0x801D577C;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A00100, kJoint = 0x80A00500, kParams = 0x80A10000;
constexpr u32 kHeld = 0x80A40000;
// The answers sit in guest memory and are not used up by a call. Repeated calls within a frame see
// the same word, so a result does not depend on how many calls came before it.
constexpr u32 kAnswers = 0x80A20000;  // +0 TUL_Randi, +4 TUL_Randf, +8 the direction, +0xC the search

// Floats travel as their bit patterns, so storing and reading back changes no bit.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 got(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

void joint(rt::Cpu& c) {
  testing::logged_stand_in<1, 2, false>(c);
  c.regs.gpr[3] = kJoint;
}
// The answer is reduced to 0..n-1 as the caller's bound demands. A bound of 0 answers 0, which
// avoids a division by zero in the host.
void randi(rt::Cpu& c) {
  testing::logged_stand_in<2, 1, false>(c);
  const u32 n = c.regs.gpr[3];
  c.regs.gpr[3] = n ? rt::read32(c, kAnswers) % n : 0;
}
void randf(rt::Cpu& c) {
  testing::logged_stand_in<3, 0, false>(c);
  const f64 v = got(c, kAnswers + 4);
  c.regs.fpr[1] = {v, v};
}
void direction(rt::Cpu& c) {
  testing::logged_stand_in<4, 0, false>(c);
  const f64 v = got(c, kAnswers + 8);
  c.regs.fpr[1] = {v, v};
}
void search(rt::Cpu& c) {
  testing::logged_stand_in<5, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0xC);
}
// The position depends on the angle stored in the joint, so asking for it before the turn is
// written gives another point. An angle of 1.25 gives 11.25, 18.75, 0.5.
void world_pos(rt::Cpu& c) {
  testing::logged_stand_in<6, 3, false>(c);
  const f32 a = got(c, kJoint + 0x24);
  put(c, c.regs.gpr[5], 10.0f + a);
  put(c, c.regs.gpr[5] + 4, 20.0f - a);
  put(c, c.regs.gpr[5] + 8, 0.5f);
}
// The descriptor is copied out during the call because it lives in the caller's stack frame and
// cannot be relied on afterwards. The launch angle is kept as the raw 64 bits of f1, so even a
// difference below single precision would show.
void launch(rt::Cpu& c) {
  testing::logged_point_stand_in<7, 3, 4>(c);
  const u32 at = testing::last_logged_entry(c);
  rt::write64(c, at + 24, std::bit_cast<u64>(c.regs.fpr[1].ps0));
  for (u32 i = 0; i < 9; ++i) rt::write32(c, 0x80A50000 + 4 * i, rt::read32(c, c.regs.gpr[5] + 4 * i));
}
void mark_dirty(rt::Cpu& c) { testing::logged_stand_in<8, 1, false>(c); }
// Reaching the assertion routine is itself a failure here; the inputs are meant to stay clear of
// it.
void never_returns(rt::Cpu&) { FAIL() << "an assert fired"; }

// The widths matter: period, floor and offset are doubles in guest memory and the rest are
// singles, so each is written with the store of its own size.
struct Setting {
  const char* what;
  f32 rest, scale, unit;
  f64 period, floor, offset;
  f32 launch_unit;
  f32 acc, top, rate_step, rate_high;
};

TEST(JungleCaptureProcLockstep, FrameAfterFrame) {
  testing::LockstepBench bench;
  bench.load(guest_code_stage_grmobrath_capture_proc());
  bench.register_unit("vantor/gr/grmobrath");
  bench.register_port(0x801C3FA4, joint, rt::return_kind::r3);
  bench.register_port(0x80380580, randi, rt::return_kind::r3);
  bench.register_port(0x80380528, randf, rt::return_kind::f1);
  bench.register_port(0x801D8314, direction, rt::return_kind::f1);
  bench.register_port(0x801D8078, search, rt::return_kind::r3);
  bench.register_port(0x8000B1CC, world_pos, rt::return_kind::none);
  bench.register_port(0x801C4D70, testing::logged_point_stand_in<9, 2, 4>, rt::return_kind::r3);
  bench.register_port(0x801C7A04, testing::logged_stand_in<10, 3, true>, rt::return_kind::none);
  bench.register_port(0x802E20D8, testing::logged_stand_in<11, 1, false>, rt::return_kind::none);
  bench.register_port(0x801C5440, testing::logged_stand_in<12, 3, false>, rt::return_kind::none);
  bench.register_port(0x801C9604, testing::logged_stand_in<13, 3, false>, rt::return_kind::none);
  bench.register_port(0x8009EC70, launch, rt::return_kind::none);
  bench.register_port(0x802E2330, launch, rt::return_kind::none);
  bench.register_port(0x801C95C4, testing::logged_stand_in<14, 1, false>, rt::return_kind::none);
  bench.register_port(0x803732E8, mark_dirty, rt::return_kind::none);
  bench.register_port(0x80388220, never_returns, rt::return_kind::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6980, kParams);
  rt::write32(c, kGObj + 0x2C, kGround);
  // Each template and parameter word carries its own index, so a descriptor word in the launch
  // copy shows which table and which slot it came from.
  for (u32 i = 0; i < 9; ++i) rt::write32(c, 0x803B7FB0 + 4 * i, 0xA0000000 + i);
  for (u32 i = 0; i < 6; ++i) rt::write32(c, kParams + 0x6C + 4 * i, 0xB0000000 + i);
  rt::write32(c, kParams + 0x84, 0x80000023);
  std::map<u32, u64> counts;
  // The turn step is unit times acc and the top speed unit times top. "Fast turns" gives 0.02 x 40
  // = 0.8 a frame up to 0.02 x 200 = 4.0, so the angle crosses the period quickly, while "plain"
  // gains about 0.035 a frame.
  const Setting settings[] = {
      {"plain", 0.0f, 0.5f, 0.017453292f, 6.283185307179586, 0.0, 1.5707963267948966, 57.29578f, 2.0f, 9.0f, 0.05f,
       1.5f},
      {"unusual constants", 0.001f, 0.55f, 0.0175f, 6.3, -0.5, 1.25, 60.0f, 3.5f, 20.0f, 0.3f, 2.25f},
      {"fast turns", 0.0f, 0.45f, 0.02f, 6.283185307179586, -3.14159, 0.75, 57.29578f, 40.0f, 200.0f, 0.7f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(settings, [&](const Setting& s) {
    put(c, 0x804DAFA0, s.rest);
    put(c, 0x804DAFA8, s.scale);
    put(c, 0x804DAFAC, s.unit);
    rt::write64(c, 0x804DAFB0, std::bit_cast<u64>(s.period));
    rt::write64(c, 0x804DAFB8, std::bit_cast<u64>(s.floor));
    rt::write64(c, 0x804DAFC0, std::bit_cast<u64>(s.offset));
    put(c, 0x804DAFC8, s.launch_unit);
    put(c, kParams + 0x20, 3.5f);
    put(c, kParams + 0x24, 9.25f);
    put(c, kParams + 0x2C, 2.7f);
    put(c, kParams + 0x30, 11.2f);
    put(c, kParams + 0x34, s.acc);
    put(c, kParams + 0x38, s.top);
    // These bounds and the pair at +0x64 are given high value first, while the pairs at +0x2C and
    // +0x54 run low to high, so both orders of the bounds get exercised.
    put(c, kParams + 0x3C, 8.9f);
    put(c, kParams + 0x40, 3.1f);
    rt::write32(c, kParams + 0x54, 4);
    rt::write32(c, kParams + 0x58, 12);
    put(c, kParams + 0x5C, s.rate_step);
    put(c, kParams + 0x60, s.rate_high);
    rt::write32(c, kParams + 0x64, 20);
    rt::write32(c, kParams + 0x68, 6);
    // The on-init's state.
    const std::pair<u32, u16> halves[] = {{0xC4, 0}, {0xC6, 0}, {0xC8, 2}, {0xCA, 0}, {0xCC, 3}, {0xCE, 5}};
    // The record is reset for each setting and mode but not between frames: what one frame leaves
    // is the next one's input, which is how the later states are reached.
    for (const auto& [off, v] : halves) rt::write16(c, kGround + off, v);
    rt::write32(c, kGround + 0xD0, 0);
    for (const u32 off : {0xD4u, 0xD8u, 0xDCu, 0xE0u}) put(c, kGround + off, 0.0f);
    put(c, kGround + 0xE8, s.rate_high);
    // The seed restarts with each run, so both floating-point modes see the same sequence of
    // answers.
    u32 seed = 12345;
    for (u32 frame = 0; frame < 160; ++frame) {
      SCOPED_TRACE(frame);
      // The unsigned product wraps modulo 2^32, which is well defined and part of the generator.
      seed = seed * 1103515245u + 12345u;
      rt::write32(c, kAnswers, seed >> 8);
      // Twenty-four bits over 2^24 fit a single exactly and stay within 0 up to but not including
      // 1.
      put(c, kAnswers + 4, f32((seed >> 8) & 0xFFFFFF) / 16777216.0f);
      // The remainder 0..7 less 4 gives -4..3 eighths of a turn, about -3.14 to 2.36, so targets
      // lie on both sides of zero.
      put(c, kAnswers + 8, f32(int((seed >> 12) % 8) - 4) * 0.7853982f);
      rt::write32(c, kAnswers + 0xC, (seed >> 20) % 5 == 0 ? kHeld : 0);
      // The held object's class varies among 8, 9 and 4: launched as a fighter, launched as an
      // item, or not launched at all.
      rt::write8(c, kHeld + 2, u8((seed >> 4) % 3 == 0 ? 8 : (seed >> 4) % 3 == 1 ? 9 : 4));
      // A quarter of the draws set the flag that makes the joint's setter skip the dirty call, so
      // both paths are taken.
      rt::write32(c, kJoint + 0x14, (seed >> 6) % 4 == 0 ? 0x40 : 0);
      // Clearing the log's first word starts the frame with an empty log.
      rt::write32(c, testing::kStandInLog, 0);
      testing::expect_clean_check(bench, counts, s.what, kProcess, {kGObj});
    }
  });
}

}  // namespace
}  // namespace grmobrath_capture_proc_lockstep_test
}  // namespace korv::game::stage_grmobrath_capture_proc_lockstep_test
