// The tivvery stage in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the rectangle test over
// bounds in either order, edges and NaNs; the wind callback per wind word;
// the block break of both varieties with its fused effect height; and the
// block frame through its early returns, the clamped fall, the catch-up into
// a rider, the strict landing, the touched break, and riders carried and
// landed, with the joints' division by the stage factor.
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

const korv::testing::GuestCode& guest_code_stage_tivvery_blocks_lockstep();

namespace korv::game::stage_tivvery_blocks_lockstep_test {
namespace stage_tivvery_blocks_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kHomes = 0x80A30000,
              kBlocks = 0x80A40000, kJoints = 0x80A50000, kPoint = 0x80A60000, kVelocity = 0x80A61000,
              kFighterPos = 0x80A62000, kFactorAnswer = 0x80B50000;
constexpr u32 kParamGlobal = 0x804D6AA8;
constexpr u32 kZone = 0x80213AB4, kWind = 0x80213B1C, kBreak = 0x802159B8, kStep = 0x80215ED8;
constexpr u32 kDone = 1;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
// A row is six records of 32 bytes, hence 192; block(2, 2) is 384 + 64 = 448 bytes into the array.
// Homes follow the same grid with 12-byte records and 72-byte rows.
constexpr u32 block(u32 row, u32 col) { return kBlocks + row * 192 + col * 32; }
constexpr u32 home(u32 row, u32 col) { return kHomes + row * 72 + col * 12; }

// Reads the factor from kFactorAnswer at call time, so a case changes it with one memory write.
// Both halves of f1 get the value, as a single-precision result would leave them.
void factor_answer(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kFactorAnswer)));
  c.regs.fpr[1] = {x, x};
}
void fighter_position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, out + i, rt::read32(c, kFighterPos + i));
}

// Owns the bench and the map of checked counts, which is passed to each check of a test.
struct TivveryLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TivveryLockstep() {
    bench.load(guest_code_stage_tivvery_blocks_lockstep());
    bench.register_unit("vantor/gr/grtivvery");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    // The return kind names the register that carries the answer: f1 for the stage factor, and r3
    // for the item query registered last. The others are registered as returning nothing.
    bench.register_port(0x801C0498, factor_answer, rk::f1);
    bench.register_port(0x80086644, fighter_position, rk::none);
    bench.register_port(0x801C8E28, lk::stand_in<0x801C8E28, 1>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x801C8D98, lk::stand_in<0x801C8D98, 2>, rk::none);
    bench.register_port(0x80275414, lk::stand_in<0x80275414, 1>, rk::none);
    bench.register_port(0x8005FDDC, lk::stand_in<0x8005FDDC, 3, 0, 0, false, 5>, rk::none);
    bench.register_port(0x80030E44, lk::stand_in<0x80030E44, 2>, rk::none);
    bench.register_port(0x801C5414, lk::stand_in<0x801C5414, 2>, rk::none);
    bench.register_port(0x801C8E48, lk::stand_in<0x801C8E48, 1, kDone>, rk::r3);
    rt::write32(cpu(), kParamGlobal, kParams);
    // The routines reach their data from the object through this chain: +0x2C leads to the ground
    // record, whose +0xC8 and +0xCC lead to the homes and blocks.
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0xC8, kHomes);
    rt::write32(cpu(), kGround + 0xCC, kBlocks);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // Fills both halves of the paired register, the same form a loaded single has.
  void set_f(u32 n, f32 v) { cpu().regs.fpr[n] = {f64(v), f64(v)}; }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
  // Column 2's records: state, byte 1, speed and height per row; models,
  // items and joints of their own; homes at unusual heights.
  void set_column(const std::vector<u32>& states, const std::vector<u8>& flags, const std::vector<f32>& speeds,
                  const std::vector<f32>& heights, u32 joint_flags) {
    for (u32 row = 0; row < 5; ++row) {
      const u32 b = block(row, 2), model = 0x80A70000 + 0x100 * row;
      // The state sits in the high four bits, so state 3 is stored as 0x33. The nonzero low bits
      // make sure the state is really extracted and not compared as a whole byte.
      rt::write8(cpu(), b, u8(states[row] << 4 | 0x03));
      rt::write8(cpu(), b + 1, flags[row]);
      put(b + 4, speeds[row]);
      put(b + 8, heights[row]);
      rt::write32(cpu(), b + 0x0C, model);
      rt::write32(cpu(), model + 0x28, joint(10 + row));
      rt::write32(cpu(), b + 0x10, 0x80A80000 + 0x100 * row);
      rt::write32(cpu(), 0x80A80000 + 0x100 * row + 0x28, joint(30 + row));
      rt::write32(cpu(), b + 0x14, joint(20 + row));
      for (const u32 j : {10u, 20u, 30u}) rt::write32(cpu(), joint(j + row) + 0x14, joint_flags);
      put(joint(30 + row) + 0x38, 1.1f * row - 3.3f);
      // Heights at and just below 2 to the 24th are where singles are a whole unit or more apart,
      // so a sum rounded once and a sum rounded twice can differ.
      put(joint(30 + row) + 0x3C, 16777216.0f - row);
      put(joint(30 + row) + 0x40, 0.7f);
      put(home(row, 2), 40.3f + row);
      put(home(row, 2) + 4, 10.1f * row + 2.3f);
    }
  }
};

TEST_F(TivveryLockstep, RectangleTest) {
  struct Case {
    std::string what;
    f32 x, y, x1, x2, y1, y2;
  };
  // The bounds may come in either order, so several cases swap them. NaN appears in the point and
  // in one bound of each axis because an unordered comparison can take a different branch from an
  // ordinary false one. The value 1e-45f becomes the smallest denormal single, which matters when
  // the modes treat denormals differently.
  const std::vector<Case> cases = {
      {"inside", 5, 5, 0, 10, 0, 10},         {"inside, bounds reversed", 5, 5, 10, 0, 10, 0},
      {"on an x edge", 0, 5, 0, 10, 0, 10},   {"on a y edge", 5, 10, 0, 10, 10, 0},
      {"left of it", -1, 5, 10, 0, 0, 10},    {"above it", 5, 11, 0, 10, 0, 10},
      {"NaN x", kNaN, 5, 0, 10, 0, 10},       {"NaN bound", 5, 5, kNaN, 10, 0, 10},
      {"NaN y bound", 5, 5, 0, 10, 0, kNaN},  {"equal bounds", 5, 5, 5, 5, 0, 10},
      {"tiny", 1e-45f, 1e-45f, 0, 1, 1, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kPoint, k.x);
    put(kPoint + 4, k.y);
    set_f(1, k.x1);
    set_f(2, k.x2);
    set_f(3, k.y1);
    set_f(4, k.y2);
    check(k.what, kZone, {kPoint});
  });
}

TEST_F(TivveryLockstep, WindCallback) {
  struct Case {
    std::string what;
    u32 wind;
    f32 x, y;
  };
  // With x bounds of 20.5 and 60.25, x = 30 lies inside side 1 and -30 inside its mirror image;
  // -20.5 is exactly on the mirrored edge. Words 0 and 7 cover values that name neither side.
  const std::vector<Case> cases = {
      {"side 1 wind inside", 2, 30, 10},    {"side 1 wind, fighter left", 2, -30, 10},
      {"side 0 wind inside", 1, -30, 10},   {"side 0 wind on its edge", 1, -20.5f, 10},
      {"no wind", 0, 30, 10},               {"another word", 7, -30, 10},
      {"side 1 wind, NaN fighter", 2, kNaN, 10},
  };
  put(kParams + 0x3C, 3.75f);
  put(kParams + 0x40, 20.5f);
  put(kParams + 0x44, 60.25f);
  put(kParams + 0x48, -10.0f);
  put(kParams + 0x4C, 50.0f);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kGround + 0xDC, k.wind);
    put(kFighterPos, k.x);
    put(kFighterPos + 4, k.y);
    put(kFighterPos + 8, -1.0f);
    // Seeds the velocity with a recognizable NaN pattern before each run, so components the
    // callback leaves alone can be told from those it writes.
    for (u32 i = 0; i < 12; i += 4) rt::write32(cpu(), kVelocity + i, 0x7FC00001);
    check(k.what, kWind, {kGObj, 0x80A90000, kVelocity});
  });
}

TEST_F(TivveryLockstep, BlockBreak) {
  struct Case {
    std::string what;
    u8 flags;
    u32 item;
    f32 factor;
  };
  // Bit 0x40 separates the two varieties here: 0x80 and 0x08 both count as variety 1. The factor
  // 3.0e38 is close to the largest single, and its inverse is a denormal.
  const std::vector<Case> cases = {
      {"variety 1", 0x80, 1, 0.2f},          {"variety 2", 0x40, 1, 0.2f},
      {"variety 1, odd factor", 0x08, 1, -2.75f}, {"already broken", 0x41, 1, 1.0f},
      {"no item", 0x00, 0, 1.0f},             {"variety 2, huge factor", 0x40, 1, 3.0e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_column({3, 1, 2, 0, 0}, {k.flags, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}, 0);
    // This has to follow set_column, which writes a valid item pointer into every row.
    if (k.item == 0) rt::write32(cpu(), block(0, 2) + 0x10, 0);
    put(kFactorAnswer, k.factor);
    // The last argument is an arbitrary bit pattern, so a lost or shortened copy of it would show.
    check(k.what, kBreak, {kGround, 2, 0, 0xFEDCBA98});
  });
}

TEST_F(TivveryLockstep, BlockFrame) {
  struct Case {
    std::string what;
    u32 row;
    std::vector<u32> states;
    std::vector<u8> flags;
    std::vector<f32> speeds, heights;
    f32 max_speed, acceleration, factor;
    u32 joint_flags, done;
  };
  const std::vector<f32> rest = {0, 0, 0, 0, 0};
  const std::vector<u8> clean = {0, 0, 0, 0, 0};
  // In the catch-up case speed 0.5 grows to 1.25 and 41 falls to 39.75, closer than 30 plus the
  // spacing of about 10.1, so the block is lifted to about 40.1. In the landing case 2.8 falls by
  // 1.0 to 1.8, below the home of 2.3. The exact case works because 3.05 and 2.3 share the same
  // single spacing, so taking off 0.75 gives the stored home. The NaN limit shows which way the
  // clamp goes when the comparison is unordered.
  const std::vector<Case> cases = {
      {"empty", 1, {3, 0, 0, 0, 0}, clean, rest, {1, 2, 3, 4, 5}, 5, 0.75f, 3, 0, 0},
      {"removal asked", 1, {3, 1, 0, 0, 0}, {0, 0x10, 0, 0, 0}, rest, {1, 50, 3, 4, 5}, 5, 0.75f, 3, 0, 0},
      {"detonating, not done", 1, {3, 1, 0, 0, 0}, {0, 0x60, 0, 0, 0}, rest, {1, 50, 3, 4, 5}, 5, 0.75f, 3, 0, 0},
      {"detonating, done", 1, {3, 1, 0, 0, 0}, {0, 0x60, 0, 0, 0}, rest, {1, 50, 3, 4, 5}, 5, 0.75f, 3, 0, 1},
      {"riding", 2, {3, 1, 2, 0, 0}, clean, rest, {1, 50, 60, 4, 5}, 5, 0.75f, 3, 0, 0},
      {"falling in the air", 0, {1, 0, 0, 0, 0}, clean, {1.1f, 0, 0, 0, 0}, {60, 0, 0, 0, 0}, 5, 0.75f, 3, 0, 0},
      {"clamped", 0, {1, 0, 0, 0, 0}, clean, {4.9f, 0, 0, 0, 0}, {60, 0, 0, 0, 0}, 5, 0.75f, 0.3f, 0x40, 0},
      {"NaN limit", 0, {1, 0, 0, 0, 0}, clean, {4.9f, 0, 0, 0, 0}, {60, 0, 0, 0, 0}, kNaN, 0.75f, 3, 0, 0},
      {"landing", 0, {1, 0, 0, 0, 0}, {0x80, 0, 0, 0, 0}, {0.25f, 0, 0, 0, 0}, {2.8f, 0, 0, 0, 0}, 5, 0.75f, 3,
       0x00800040, 0},
      {"landing exactly at home", 0, {1, 0, 0, 0, 0}, clean, {0, 0, 0, 0, 0}, {3.05f, 0, 0, 0, 0}, 5, 0.75f, 3, 0, 0},
      {"catching up", 2, {0, 1, 1, 0, 0}, clean, {0, 2, 0.5f, 0, 0}, {0, 30, 41, 0, 0}, 5, 0.75f, 3, 0, 0},
      {"on a rider", 2, {0, 2, 1, 0, 0}, clean, {0, 2, 0.5f, 0, 0}, {0, 30, 41, 0, 0}, 5, 0.75f, 3, 0, 0},
      {"far above", 2, {0, 1, 1, 0, 0}, clean, {0, 2, 0.5f, 0, 0}, {0, 30, 60, 0, 0}, 5, 0.75f, 3, 0, 0},
      {"touched in the air", 1, {0, 1, 0, 0, 0}, {0, 0x0A, 0, 0, 0}, {0, 3.5f, 0, 0, 0}, {0, 50, 0, 0, 0}, 5, 0.75f, 3,
       0, 0},
      {"touched below home", 1, {0, 1, 0, 0, 0}, {0, 0x48, 0, 0, 0}, {0, 3.5f, 0, 0, 0}, {0, 1, 0, 0, 0}, 5, 0.75f, 3,
       0, 0},
      {"riders in the air", 1, {0, 1, 2, 2, 1}, clean, {0, 1, 9, 9, 9}, {0, 40, 1000, 1000, 1000}, 5, 0.75f, 2.5f, 0,
       0},
      {"riders landing", 0, {1, 2, 2, 3, 0}, {0x80, 1, 0, 0, 0}, {0.25f, 9, 9, 9, 0}, {2.8f, 1000, 1000, 1000, 0}, 5,
       0.75f, 3, 0x02000000, 0},
      {"a state above three", 3, {0, 0, 0, 5, 0}, clean, {0, 0, 0, 2, 0}, {0, 0, 0, 77.5f, 0}, 5, 0.75f, 3, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The frame changes states, flags, speeds and heights in place, so the column is rebuilt
    // before each run; otherwise the second mode would start from the first one's result.
    set_column(k.states, k.flags, k.speeds, k.heights, k.joint_flags);
    put(kParams + 0x2C, k.max_speed);
    put(kParams + 0x30, k.acceleration);
    put(kFactorAnswer, k.factor);
    lk::set_answer(cpu(), kDone, k.done);
    check(k.what, kStep, {kGObj, 2, k.row});
  });
}

}  // namespace
}  // namespace stage_tivvery_blocks_lockstep_test
}  // namespace korv::game::stage_tivvery_blocks_lockstep_test
