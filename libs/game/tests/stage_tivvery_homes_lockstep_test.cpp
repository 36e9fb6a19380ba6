// The tivvery block grid's home positions in lockstep against guest code
// written from their steps at their guest address, in both floating-point
// modes: the groups' extremes over joints on and around the threshold, NaN
// coordinates and a group with no joint, and the columns and rows from the
// unit's constants (an unusual conversion constant among them).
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

// Declared at global scope, because inside the namespaces below it would name a different
// function.
const korv::testing::GuestCode& guest_code_stage_tivvery_homes_lockstep();

namespace korv::game::stage_tivvery_homes_lockstep_test {
namespace stage_tivvery_homes_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kHomes = 0x80A20000, kJoints = 0x80A30000,
              kPositions = 0x80A40000;
constexpr u32 kHomesFill = 0x8021483C, kJointIds = 0x803E7840;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Joint n of the model for the id n; a world position per joint.
void part_by_number(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4] & 0x3F;
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = kJoints + 0x100 * n;
}
void world_position(rt::Cpu& c) {
  // Both arguments are saved first, for the same reason as above.
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  const u32 n = (j - kJoints) / 0x100;
  // Copies three words as integers, so a NaN reaches the code under test with its bits unchanged.
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, out + i, rt::read32(c, kPositions + 12 * n + i));
}

// The braces of the cases fill these by position, and the order is not that of the numbers: c699
// and c700 come before c697.
struct Constants {
  f32 c256, c257, c577, c699, c700, c697, c698;
  f64 c583;
};

// Holds the bench with the guest code and the port loaded, and the callees both of them use. Its
// addresses are separate from those of the stage fixture.
struct TivveryHomesLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TivveryHomesLockstep() {
    bench.load(guest_code_stage_tivvery_homes_lockstep());
    bench.register_unit("vantor/gr/grtivvery");
    // The return kind tells whether a callee gives back a value in r3. The joint lookup does; the
    // position lookup answers through memory.
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x801C3FA4, part_by_number, rk::r3);
    bench.register_port(0x8000B1CC, world_position, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0xC8, kHomes);
    // All ids have the top bit set, so they are read as negative halfwords.
    for (u32 s = 0; s < 30; ++s) rt::write16(cpu(), kJointIds + 2 * s, u16(0xFFC0 + s));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
  // c583 is written as eight bytes, the others as singles.
  void set_constants(const Constants& k) {
    put(0x804DBA80, k.c256);
    put(0x804DBA84, k.c257);
    put(0x804DBA88, k.c577);
    rt::write64(cpu(), 0x804DBA98, std::bit_cast<u64>(k.c583));
    put(0x804DBAA0, k.c697);
    put(0x804DBAA4, k.c698);
    put(0x804DBAA8, k.c699);
    put(0x804DBAAC, k.c700);
  }
};

TEST_F(TivveryHomesLockstep, HomePositions) {
  struct Case {
    std::string what;
    Constants k;
    std::vector<std::pair<f32, f32>> positions;
  };
  const Constants usual = {0.5f, 1.5f, 0.3f, 0.7f, 0.875f, -1.0e6f, 1.0e6f, 4503601774854144.0};
  // The start values are near the end of the single range: a group without joints has the span
  // -3e38 - 3e38, which overflows to minus infinity. Times the zero c257 that gives a NaN first
  // column, so infinities and NaNs are compared too.
  const Constants odd = {0.4f, 0.0f, 1.0f / 3.0f, 0.2f, 0.9f, -3.0e38f, 3.0e38f, 4503601774854141.0};
  std::vector<std::pair<f32, f32>> split, threshold, right, nans, huge;
  for (u32 s = 0; s < 30; ++s) {
    split.push_back({s < 15 ? -3.0f - 1.25f * s : 40.0f + 2.5f * (s - 15), 4.0f + 3.1f * (s % 5)});
    threshold.push_back({s % 2 == 0 ? 1.5f : 1.4999999f, -2.0f * s});
    right.push_back({100.0f + s, 10.0f + s});
    nans.push_back({s == 4 ? kNaN : (s < 15 ? -10.0f - s : 30.0f + s), s == 9 ? kNaN : 7.0f * s - 50.0f});
    // Each group's y runs from -3e38 to 3e38, so the span overflows to infinity: row 0 multiplies
    // it by zero and gets a NaN, the later rows get infinity. The x spans stay finite, since one
    // side remains at its start value of a million.
    huge.push_back({s < 15 ? -3.0e38f : 3.0e38f, s % 2 ? 3.0e38f : -3.0e38f});
  }
  const std::vector<Case> cases = {
      {"split groups", usual, split},
      {"on the threshold", usual, threshold},
      {"no joint on the left", usual, right},
      {"NaN coordinates, odd constants", odd, nans},
      {"no joint on the left, odd constants", odd, right},
      {"huge spans", usual, huge},
  };
  // Constants, positions and homes are written anew inside the function, so each run starts from
  // the same memory whatever the previous one left.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    set_constants(c.k);
    for (u32 s = 0; s < 30; ++s) {
      put(kPositions + 12 * s, c.positions[s].first);
      put(kPositions + 12 * s + 4, c.positions[s].second);
      put(kPositions + 12 * s + 8, -5.0f);
    }
    // Filled before each run, so that homes left by an earlier run cannot pass for new ones.
    for (u32 i = 0; i < 360; i += 4) rt::write32(cpu(), kHomes + i, 0xDEADBEEF);
    check(c.what, kHomesFill, {kGObj});
  });
}

}  // namespace
}  // namespace stage_tivvery_homes_lockstep_test
}  // namespace korv::game::stage_tivvery_homes_lockstep_test
