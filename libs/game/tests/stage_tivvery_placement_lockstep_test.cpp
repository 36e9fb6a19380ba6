// The tivvery block placement in lockstep against guest code written from
// its steps at its guest address, in both floating-point modes: the free
// slot over grids of used slots (a full grid and an occupied cell with the
// assertions' returns), both varieties and an unknown one, the start states,
// the item's floats from three different stage-factor answers, and the two
// joints' stores under the dirty rule.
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

const korv::testing::GuestCode& guest_code_stage_tivvery_placement_lockstep();

namespace korv::game::stage_tivvery_placement_lockstep_test {
namespace stage_tivvery_placement_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// The test's own data lies in the emulated memory too. kFactors holds three singles and, at +12,
// the count of calls made so far, with kBlastTop clear of both. kSizeLog starts with a count word,
// followed by entries of 28 bytes.
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kHomes = 0x80A30000,
              kBlocks = 0x80A40000, kJoints = 0x80A50000, kModel = 0x80A60000, kFactors = 0x80B50000,
              kBlastTop = 0x80B50020, kSizeLog = 0x80B60000;
constexpr u32 kParamGlobal = 0x804D6AA8, kPlace = 0x80215358, kJointIds = 0x803E7840;
constexpr u32 kModelAnswer = 1, kItemAnswer = 2, kCollisionAnswer = 3;

void part_by_number(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4] & 0x3F;
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = kJoints + 0x100 * n;
}
// Three answers in turn.
void factor_answer(rt::Cpu& c) {
  // The call count lives in emulated memory at kFactors + 12 and check() zeroes it. Starting from
  // 0, calls 0, 1 and 2 get the three factors in order, and a fourth would get the first again.
  const u32 n = rt::read32(c, kFactors + 12);
  rt::write32(c, kFactors + 12, n + 1);
  lk::stand_in<0x801C0498, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kFactors + 4 * (n % 3))));
  // The single is widened to f64 and put in both halves of the paired register f1, where a
  // floating-point result is returned.
  c.regs.fpr[1] = {x, x};
}
void blast_top(rt::Cpu& c) {
  lk::stand_in<0x80224B68, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kBlastTop)));
  c.regs.fpr[1] = {x, x};
}
// The item's seven floats.
void item_size(rt::Cpu& c) {
  const u32 n = rt::read32(c, kSizeLog);
  for (u32 i = 0; i < 7; ++i)
    rt::write32(c, kSizeLog + 4 + 28 * n + 4 * i, std::bit_cast<u32>(f32(c.regs.fpr[1 + i].ps0)));
  rt::write32(c, kSizeLog, n + 1);
  lk::stand_in<0x801C8DE0, 1, 0, 4>(c);
}

struct TivveryPlacementLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TivveryPlacementLockstep() {
    bench.load(guest_code_stage_tivvery_placement_lockstep());
    bench.register_unit("vantor/gr/grtivvery");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80213524, lk::stand_in<0x80213524, 1, kModelAnswer>, rk::r3);
    bench.register_port(0x801C3FA4, part_by_number, rk::r3);
    bench.register_port(0x80371F00, lk::stand_in<0x80371F00, 2>, rk::none);
    bench.register_port(0x801C8CFC, lk::stand_in<0x801C8CFC, 6, kItemAnswer>, rk::r3);
    bench.register_port(0x801C0498, factor_answer, rk::f1);
    bench.register_port(0x801C8DE0, item_size, rk::none);
    bench.register_port(0x801C8E08, lk::stand_in<0x801C8E08, 1>, rk::none);
    bench.register_port(0x801C8E68, lk::stand_in<0x801C8E68, 2>, rk::none);
    bench.register_port(0x80224B68, blast_top, rk::f1);
    bench.register_port(0x801C32D4, lk::stand_in<0x801C32D4, 2, kCollisionAnswer>, rk::r3);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80055E9C, lk::stand_in<0x80055E9C, 1>, rk::none);
    bench.register_port(0x80057424, lk::stand_in<0x80057424, 1>, rk::none);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0xC8, kHomes);
    rt::write32(cpu(), kGround + 0xCC, kBlocks);
    rt::write32(cpu(), kModel + 0x28, kJoints + 0x3F00);
    // Thirty slots plus entry 30, which the full grid reads. The ids have their top bit set, so
    // loading the halfword with or without sign extension gives different register values.
    for (u32 s = 0; s < 31; ++s) rt::write16(cpu(), kJointIds + 2 * s, u16(0xFFC0 + s));
    for (u32 i = 0; i < 30; ++i) {
      put(kHomes + 12 * i, 10.3f * i - 77.7f);
      put(kHomes + 12 * i + 4, 3.3f * i + 0.1f);
      // The third home coordinate is far from 0, the value the placement stores for it, so copying
      // it by mistake would show.
      put(kHomes + 12 * i + 8, 999.0f);
    }
    lk::set_answer(cpu(), kModelAnswer, kModel);
    lk::set_answer(cpu(), kItemAnswer, 0x80A70000);
    lk::set_answer(cpu(), kCollisionAnswer, 0x1234);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // Resets the logs and counters first. Without the zero at kFactors + 12 the factors of a case
  // would start wherever the previous one stopped.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    rt::write32(cpu(), kSizeLog, 0);
    rt::write32(cpu(), kFactors + 12, 0);
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(TivveryPlacementLockstep, Placement) {
  struct Case {
    std::string what;
    u32 col, row, variety, state;
    std::vector<std::pair<u32, u32>> used;  // cell and slot of a non-empty block
    u8 byte1;                               // the target's byte 1 before
    std::vector<f32> factors;
    // Integers for variety 1 and variety 2, converted to singles. 16777217 is 2^24 + 1 and
    // 0x7FFFFFFF needs 31 bits, so neither fits a single exactly and the conversion has to round.
    i32 n1, n2;
    // Written to all the joints. The values reach both outcomes of the rule that decides whether a
    // joint is marked dirty after its position is stored.
    u32 joint_flags;
  };
  // Uses slots 0 to 29 once each in reverse cell order, so a cell's index cannot pass for its
  // slot. Cell 29, the target of that case, holds slot 0.
  std::vector<std::pair<u32, u32>> full;
  for (u32 cell = 0; cell < 30; ++cell) full.push_back({cell, 29 - cell});
  const std::vector<Case> cases = {
      {"empty grid, resting variety 1", 2, 1, 1, 3, {}, 0xFF, {3.1f, 0.7f, 2.5f}, -7, 9, 0},
      {"slots 0, 1, 3 used, falling variety 2", 4, 0, 2, 1, {{0, 0}, {7, 1}, {20, 3}}, 0x02, {0.3f, 3.0f, 0.3f},
       5, 16777217, 0x40},
      {"an empty cell's slot is free", 0, 4, 1, 3, {{3, 2}, {5, 0}}, 0x00, {1.0f, 1.0f, 1.0f}, 0x7FFFFFFF, 0,
       0x00800040},
      {"an unknown state", 5, 3, 2, 5, {}, 0x7D, {-2.0f, 1.5f, 7.0f}, 0, i32(0x80000000), 0x02000000},
      {"an unknown variety", 1, 1, 4, 3, {}, 0x00, {2.0f, 2.0f, 2.0f}, 3, 4, 0},
      {"full grid: slot 30", 5, 4, 1, 3, full, 0x00, {2.0f, 2.0f, 2.0f}, 3, 4, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The placement leaves a filled record behind and each case runs more than once, so the grid
    // is rebuilt every time.
    for (u32 i = 0; i < 960; i += 4) rt::write32(cpu(), kBlocks + i, 0);
    for (const auto& [cell, s] : k.used) {
      // A slot number has five bits spread over two bytes: the upper four are the low nibble of
      // byte 0 and the last is the top bit of byte 1. Slot 29 in state 3 is 0x3E, 0x80.
      rt::write8(cpu(), kBlocks + 32 * cell, u8(0x30 | (s >> 1)));
      rt::write8(cpu(), kBlocks + 32 * cell + 1, u8((s & 1) << 7));
    }
    const u32 target = kBlocks + 192 * k.row + 32 * k.col;
    // State 0 with slot bits left over from earlier use, which must not count as a used slot. In
    // the full grid the target keeps state 3, so the check for an occupied cell is reached.
    if (k.used.size() < 30) rt::write8(cpu(), target, 0x0B);
    rt::write8(cpu(), target + 1, k.byte1);
    for (u32 i = 0; i < 3; ++i) put(kFactors + 4 * i, k.factors[i]);
    put(kBlastTop, 180.3f);
    rt::write32(cpu(), kParams + 0x24, u32(k.n1));
    rt::write32(cpu(), kParams + 0x28, u32(k.n2));
    // Entry 62 of the joint array is the model's root. The ids lead to entries 0 to 30, so root
    // and stage joint are different, and the loop over 64 entries gives flags to both.
    rt::write32(cpu(), kModel + 0x28, kJoints + 0x3E00);
    for (u32 n = 0; n < 64; ++n) rt::write32(cpu(), kJoints + 0x100 * n + 0x14, k.joint_flags);
    check(k.what, kPlace, {kGObj, k.col, k.row, k.variety, k.state});
  });
}

}  // namespace
}  // namespace stage_tivvery_placement_lockstep_test
}  // namespace korv::game::stage_tivvery_placement_lockstep_test
