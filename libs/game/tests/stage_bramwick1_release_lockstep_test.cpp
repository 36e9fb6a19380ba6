// The bramwick1 block row's release, break and strikes in lockstep against
// guest code written from their steps, in both floating-point modes: the end
// of a pick for every kind (the drawn pick times from either order of the
// bounds, each order at a call site of its own, truncated, saturated and cut
// to a halfword; the last all-blocks block re-arming both timers), the item
// above a joint, the marker's removal over a display-object list, the
// respawn time's two sites, and the strike threshold, keys and joints of the
// two callbacks.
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

const korv::testing::GuestCode& guest_code_stage_bramwick1_release_lockstep();

namespace korv::game::stage_bramwick1_release_lockstep_test {
namespace stage_bramwick1_release_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kBlocks = 0x80A30000;
constexpr u32 kJoints = 0x80A40000, kDObjs = 0x80A50000, kItems = 0x80A60000, kVelocity = 0x80B50000;
constexpr u32 kParamGlobal = 0x804D69F8, kKeys = 0x803E49B8, kVelocityConstant = 0x803B8268;
constexpr u32 kRelease = 0x801FB0AC, kItemAbove = 0x801FBA34, kRemove = 0x801FBC4C, kBreak = 0x801FBCEC,
              kStrike = 0x801FBEB8, kHit = 0x801FBF6C;
constexpr u32 kDraw = 1, kFirstDObj = 2, kMapGObj = 3;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Blocks lie 36 bytes apart, so block(18) starts 648 bytes in and the row ends at 684.
constexpr u32 block(u32 i) { return kBlocks + 36 * i; }
// Block i holds joint(i + 1), so joints 1 to 19 belong to the row and joint(40) to no block.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

void world(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  rt::write32(c, out, j);
  rt::write32(c, out + 4, std::bit_cast<u32>(-17.3f));
  rt::write32(c, out + 8, 0x3F800000);
}
// The spawned item's velocity is kept where both runs leave it.
void spawn(rt::Cpu& c) {
  const u32 v = c.regs.gpr[4];
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, kVelocity + k, rt::read32(c, v + k));
  lk::stand_in<0x8026F7C8, 3, 0, 0, false, 3>(c);
}
void item_position(rt::Cpu& c) {
  const u32 item = c.regs.gpr[3], out = c.regs.gpr[4];
  lk::stand_in<0x8026B294, 2>(c);
  // Answers item, item + 4 and item + 8 as raw words, so positions of different items differ.
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, out + k, item + k);
}

// GoogleTest builds a new fixture for each TEST_F, so the bench and its memory set-up start afresh
// per test, while the cases inside one test share them.
struct Bramwick1ReleaseLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  Bramwick1ReleaseLockstep() {
    bench.load(guest_code_stage_bramwick1_release_lockstep());
    bench.register_unit("vantor/gr/grbramwick1");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x8000B1CC, world, rk::none);
    bench.register_port(0x8026F7C8, spawn, rk::none);
    bench.register_port(0x80371BEC, lk::stand_in<0x80371BEC, 1, kFirstDObj>, rk::r3);
    bench.register_port(0x8035DDD0, lk::stand_in<0x8035DDD0, 2>, rk::none);
    bench.register_port(0x8035DDB8, lk::stand_in<0x8035DDB8, 2>, rk::none);
    bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
    bench.register_port(0x801C8E28, lk::stand_in<0x801C8E28, 1>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x8026B294, item_position, rk::none);
    bench.register_port(0x8005FDDC, lk::stand_in<0x8005FDDC, 3, 0, 0, false, 5>, rk::none);
    bench.register_port(0x801C5414, lk::stand_in<0x801C5414, 2>, rk::none);
    bench.register_port(0x80030E44, lk::stand_in<0x80030E44, 2, 0, 0, false, 4>, rk::none);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 3>, rk::none);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMapGObj>, rk::r3);
    rt::write32(cpu(), kParamGlobal, kParams);
    // The row is reached through two pointers: the object's word at 0x2C gives the ground, and the
    // ground's word at 0xDC gives the blocks.
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0xDC, kBlocks);
    rt::write32(cpu(), kVelocityConstant, 0x3E800000);
    rt::write32(cpu(), kVelocityConstant + 4, 0xC1200000);
    // Bit pattern 1 is the smallest denormal single. Arithmetic that flushes denormals would turn
    // it into zero, where a plain copy keeps it.
    rt::write32(cpu(), kVelocityConstant + 8, 0x00000001);
    for (u32 i = 0; i < 19; ++i) {
      // A key is an id halfword followed by the joint number. Entry 5 holds 0xFF9C, which is -100
      // as a signed halfword, so the strike with id 0xFFFFFF9C matches it only when the halfword
      // is sign-extended.
      rt::write16(cpu(), kKeys + 4 * i, u16(i == 5 ? 0xFF9C : 100 + i));
      rt::write16(cpu(), kKeys + 4 * i + 2, u16(i + 1));
    }
    // The strike and hit callbacks are not passed kGObj; this answer is how they get to the row.
    lk::set_answer(cpu(), kMapGObj, kGObj);
    reset_row();
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void reset_row() {
    for (u32 i = 0; i < 19; ++i) {
      rt::write16(cpu(), block(i), 0);
      rt::write16(cpu(), block(i) + 2, 2);
      rt::write32(cpu(), block(i) + 0x14, joint(i + 1));
      rt::write32(cpu(), block(i) + 0x18, 0);
      rt::write32(cpu(), block(i) + 0x1C, kItems + 0x100 * i);
      // Nonzero filler here and in the ground's timers below: a value that was written can be told
      // from one that was left alone.
      rt::write16(cpu(), block(i) + 0x20, 0x1111);
    }
    rt::write16(cpu(), kGround + 0xC6, 0x7777);
    rt::write16(cpu(), kGround + 0xC8, 0x6666);
    rt::write32(cpu(), kGround + 0xD8, 0x55555555);
  }
  // Three display objects in a list.
  void dobjs() {
    lk::set_answer(cpu(), kFirstDObj, kDObjs);
    // The link to the next object is at offset 4, and the zero in the third ends the walk.
    rt::write32(cpu(), kDObjs + 4, kDObjs + 0x40);
    rt::write32(cpu(), kDObjs + 0x44, kDObjs + 0x80);
    rt::write32(cpu(), kDObjs + 0x84, 0);
  }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(Bramwick1ReleaseLockstep, EndOfAPick) {
  struct Case {
    std::string what;
    f32 min, max;
  };
  // 70000 does not fit a halfword and -3.0e9 and 5.0e9 do not fit a signed word, so saturation on
  // conversion and the later cut to 16 bits are exercised apart. NaN compares false either way
  // round, so it goes through the order test without being above or below the other bound.
  const std::vector<Case> bounds = {
      {"max above min", 120.0f, 300.0f},  {"min above max", 300.0f, 120.0f}, {"equal bounds", 300.0f, 300.0f},
      {"fractional bounds", 0.9f, 299.9f}, {"negative bounds", -40.5f, -2.5f}, {"beyond a halfword", 1.0f, 70000.0f},
      {"beyond 32 bits", -3.0e9f, 5.0e9f}, {"NaN bound", kNaN, 10.0f},       {"both NaN", kNaN, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(bounds, [&](const Case& k) {
    // Both min/max pairs, at 0x00 and at 0x08, get the same bounds, so either kind meets the case
    // whichever pair it reads.
    for (const u32 off : {0x00u, 0x08u}) put(kParams + off, k.min);
    for (const u32 off : {0x04u, 0x0Cu}) put(kParams + off, k.max);
    put(kParams + 0x10, k.max - 0.5f);
    lk::set_answer(cpu(), kDraw, 0x1234);
    for (const u32 kind : {1u, 2u}) {
      // The two ends of the row, where a wrong stride or index would land furthest off.
      for (const u32 i : {0u, 18u}) {
        reset_row();
        dobjs();
        rt::write16(cpu(), block(i), u16(kind));
        rt::write32(cpu(), block(i) + 0x18, 0x80C00000 + i);
        check("kind " + std::to_string(kind) + ", block " + std::to_string(i), kRelease, {kGObj, i});
      }
    }
    reset_row();
    lk::set_answer(cpu(), kFirstDObj, 0);
    for (u32 i = 0; i < 19; ++i) rt::write16(cpu(), block(i), 3);
    check("kind 3, others left", kRelease, {kGObj, 7});
    for (u32 i = 0; i < 19; ++i) rt::write16(cpu(), block(i), i == 18 ? 3 : 0);
    check("kind 3, the last but one left", kRelease, {kGObj, 4});
    // Written again so that this check does not rest on the one before. The other blocks are at
    // kind 0, so ending this one leaves no kind 3 in the row.
    rt::write16(cpu(), block(18), 3);
    check("kind 3, the last", kRelease, {kGObj, 18});
  });
}

TEST_F(Bramwick1ReleaseLockstep, BlocksThatAreNotPicked) {
  struct Case {
    std::string what;
    u16 kind;
    u32 marker;
  };
  // None of these is kind 1, 2 or 3. As a signed halfword 0xFFFF is -1, and 0x8003 has 3 in its
  // low byte, so a comparison of the low byte alone would take it for an all-blocks pick.
  const std::vector<Case> cases = {{"plain", 0, 0},           {"plain with a marker", 0, 0x80C00000},
                                   {"negative kind", 0xFFFF, 0}, {"kind 4 with a marker", 4, 0x80C00004},
                                   {"kind 0x8003", 0x8003, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    reset_row();
    rt::write16(cpu(), block(9), k.kind);
    rt::write32(cpu(), block(9) + 0x18, k.marker);
    check(k.what, kRelease, {kGObj, 9});
  });
}

TEST_F(Bramwick1ReleaseLockstep, ItemAboveAJointAndMarkerRemoval) {
  struct Case {
    std::string what;
    u32 first;
  };
  const std::vector<Case> cases = {{"three display objects", kDObjs}, {"no display object", 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    reset_row();
    dobjs();
    // Replaces the answer dobjs() has just stored, so the second case meets an empty list.
    lk::set_answer(cpu(), kFirstDObj, k.first);
    rt::write32(cpu(), block(3) + 0x18, 0x80C00003);
    // The first argument points at nothing set up here; the joint is the second.
    check(k.what + ", item", kItemAbove, {0xDEADBEEF, joint(9)});
    check(k.what + ", removal", kRemove, {kGObj, 3});
  });
}

TEST_F(Bramwick1ReleaseLockstep, BreakOfABlock) {
  struct Case {
    std::string what;
    u16 lo, hi;
  };
  // The bounds are signed halfwords: 0xFFF6 is -10, and 0x8000 to 0x7FFF is -32768 to 32767, whose
  // distance of 65535 is itself too large for a signed halfword.
  const std::vector<Case> cases = {
      {"max above min", 30, 90},        {"min above max", 60, 30},         {"equal", 30, 30},
      {"negative bounds", 0xFFF6, 5},   {"widest range", 0x8000, 0x7FFF}, {"widest range reversed", 0x7FFF, 0x8000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    reset_row();
    rt::write16(cpu(), kParams + 0x1A, k.lo);
    rt::write16(cpu(), kParams + 0x1C, k.hi);
    // Large enough to overflow the sum: with a minimum of 30, 0xFFF0 + 30 is 0x1000E, of which a
    // halfword keeps 0x000E.
    lk::set_answer(cpu(), kDraw, 0xFFF0);
    lk::set_answer(cpu(), kFirstDObj, kDObjs + 0x40);
    check(k.what, kBreak, {kGObj, 11});
  });
}

TEST_F(Bramwick1ReleaseLockstep, StrikesFromBelowAndByAttacks) {
  struct Case {
    std::string what;
    u32 id;
    f64 move;
  };
  // A move of exactly 0.7 either way does not count as a strike. 0.70000000000000007 is the very
  // next double, and both round to the same single, so the comparison has to be made in double
  // precision to tell them apart.
  const std::vector<Case> cases = {
      {"at the threshold", 100, 0.7},
      {"at the negative threshold", 100, -0.7},
      {"just above the threshold", 104, 0.7000001},
      {"the next double above", 104, 0.70000000000000007},
      {"downward strike", 118, -0.8},
      {"NaN move", 110, std::numeric_limits<f64>::quiet_NaN()},
      {"negative key", 0xFFFFFF9C, 3.0},
  };
  rt::write16(cpu(), kParams + 0x1A, 10);
  rt::write16(cpu(), kParams + 0x1C, 10);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    reset_row();
    lk::set_answer(cpu(), kFirstDObj, 0);
    // The second half of the register pair holds 0.5, which is under the threshold, so reading the
    // wrong half would lose the strikes beyond 0.7.
    cpu().regs.fpr[1] = {k.move, 0.5};
    check(k.what, kStrike, {0x12345678, k.id});
  });
  const u32 item = 0x80A70000, record = 0x80A78000;
  // The struck joint is found through the item: its word at 0x2C leads to the record, which holds
  // the joint at 0xDD8.
  rt::write32(cpu(), item + 0x2C, record);
  struct HitCase {
    std::string what;
    u32 joint;
    u16 kind;
  };
  // joint(1) and joint(19) are the first and last the search can match; joint(40) makes it run
  // through all 19 blocks without a match.
  const std::vector<HitCase> hits = {{"first block", joint(1), 1}, {"last block", joint(19), 0}, {"no block", joint(40), 2}};
  both_fp_modes::for_cases_in_both_fp_modes(hits, [&](const HitCase& k) {
    reset_row();
    lk::set_answer(cpu(), kFirstDObj, 0);
    for (u32 i = 0; i < 19; ++i) rt::write16(cpu(), block(i), k.kind);
    rt::write32(cpu(), record + 0xDD8, k.joint);
    check(k.what, kHit, {item, kGround});
  });
}

}  // namespace
}  // namespace stage_bramwick1_release_lockstep_test
}  // namespace korv::game::stage_bramwick1_release_lockstep_test
