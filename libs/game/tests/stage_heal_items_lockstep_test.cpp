// The rest area's healing items, figures and character frames in lockstep
// against guest code written from their steps, in both floating-point modes
// where a frame becomes a float: spot counts that are zero, negative or
// change, spot joints that sign-extend, frames from the lowest to the highest
// integer, missing roots, character tables with and without the id (19 read
// as 18), and map object 3's flag byte.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_heal_items_lockstep();
const korv::testing::GuestCode& guest_code_stage_heal_placing_lockstep();

namespace korv::game::stage_heal_items_lockstep_test {
namespace stage_heal_items_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kRoot = 0x80A20000, kParams = 0x80A30000,
              kRequests = 0x80A40000, kBlue = 0x80A50000;
constexpr u32 kMode = 0x80473A18, kParamGlobal = 0x804D6AF0, kSpots = 0x804D49D8, kFrames = 0x803E83EC;
constexpr u32 kObject0OnInit = 0x8021F0D8, kRowFigure = 0x8021F4E8, kObject3OnInit = 0x8021F5DC,
              kPedestalFigure = 0x8021F628, kFrameOf = 0x8021F70C, kItemAt = 0x8021F79C;

// The index is read before stand_in runs, so the answer does not depend on what that leaves in the
// registers. The mask bounds a sign-extended index: 0xFFFF8001 gives 0x80B80010.
void joint_of(rt::Cpu& c) {
  const u32 index = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = 0x80B00000 + (index & 0xFFFF) * 0x10;
}
// The first two words are made from the joint's address, so a position taken from the wrong joint
// shows in the request; the third is 1.0.
void world_position(rt::Cpu& c) {
  const u32 joint = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  rt::write32(c, out, joint);
  rt::write32(c, out + 4, ~joint);
  rt::write32(c, out + 8, 0x3F800000);
}
// Each request is kept where both runs' memory shows it; the second spawn
// switches the stage to a block of one spot.
void spawn(rt::Cpu& c) {
  const u32 q = c.regs.gpr[3];
  lk::stand_in<0x8026BE84, 1>(c);
  // The count before this request picks its slot: after the 4-byte counter each takes 32 bytes, so
  // the second starts at kRequests + 36.
  const u32 n = rt::read32(c, kRequests);
  rt::write32(c, kRequests, n + 1);
  for (u32 w = 0; w < 8; ++w) rt::write32(c, kRequests + 4 + 32 * n + 4 * w, rt::read32(c, q + 4 * w));
  // The word at kBlue + 0x10 is the test's own switch. A loop that reads the block pointer again
  // on each pass then finds a count of 1 and ends after two items, while one that kept the old
  // block goes on to four.
  if (n == 1 && rt::read32(c, kBlue + 0x10) != 0) rt::write32(c, kParamGlobal, kBlue);
  c.regs.gpr[3] = 0;
}

struct HealItemsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  HealItemsLockstep() {
    bench.load(guest_code_stage_heal_items_lockstep());
    bench.load(guest_code_stage_heal_placing_lockstep());
    bench.register_unit("vantor/gr/grheal");
    bench.register_port(0x8021EFEC, lk::stand_in<0x8021EFEC, 1, 1>, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C7FF8, lk::stand_in<0x801C7FF8, 4, 0, 2, true>, rk::none);
    bench.register_port(0x803718F4, lk::stand_in<0x803718F4, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 2>, rk::none);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, 2>, rk::r3);
    bench.register_port(0x801C3FA4, joint_of, rk::r3);
    bench.register_port(0x8000B1CC, world_position, rk::none);
    bench.register_port(0x8026BE84, spawn, rk::r3);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kRoot + 0x10, 0x80A60000);
    rt::write32(cpu(), kGround + 0x14, 0x8000001D);
    lk::set_answer(cpu(), 1, kGObj);
    lk::set_answer(cpu(), 2, 0x80A70000);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(HealItemsLockstep, HealingItems) {
  struct Case {
    std::string what;
    u32 count;
    std::vector<u8> still;
    bool switch_block = false;
  };
  // As a signed number 0xFFFFFFFF is -1 and allows no pass, where an unsigned compare would run
  // far past the four spots. A nonzero byte means the item is still there, so {0, 0x80, 0, 0xFF}
  // leaves spots 1 and 3.
  const std::vector<Case> cases = {
      {"no spots", 0, {1, 1, 1, 1}},
      {"negative count", 0xFFFFFFFF, {1, 1, 1, 1}},
      {"four spots", 4, {1, 1, 1, 1}},
      {"some taken", 4, {0, 0x80, 0, 0xFF}},
      {"two spots", 2, {1, 1, 1, 1}},
      {"the block changes", 4, {1, 1, 1, 1}, true},
  };
  const u16 joints[] = {0x0003, 0x8001, 0x7FFF, 0xFFFF};
  for (u32 i = 0; i < 4; ++i) rt::write16(cpu(), kSpots + 2 * i, joints[i]);
  for (const Case& k : cases) {
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kParams, k.count);
    rt::write32(cpu(), kBlue, 1);
    rt::write32(cpu(), kBlue + 0x10, k.switch_block ? 1 : 0);
    for (u32 i = 0; i < 4; ++i) rt::write8(cpu(), kMode + 0x90 + i, k.still[i]);
    rt::write32(cpu(), kRequests, 0);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kObject0OnInit, {kGObj});
  }
}

TEST_F(HealItemsLockstep, ItemAtAJoint) {
  struct Case {
    std::string what;
    u32 kind, joint, value;
  };
  const std::vector<Case> cases = {
      {"heart", 8, 3, 0}, {"odd words", 0x80000008, 0xFFFF8001, 0xC0DE}, {"zeros", 0, 0, 0xFFFFFFFF}};
  for (const Case& k : cases) {
    rt::write32(cpu(), kRequests, 0);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kItemAt, {k.kind, k.joint, k.value});
  }
}

TEST_F(HealItemsLockstep, Figures) {
  struct Case {
    std::string what;
    u32 frame;
    bool root = true;
  };
  // 16777217 is 2^24 + 1, the first integer a single cannot hold, and rounds to 16777216;
  // 0x7FFFFFFF rounds up to 2147483648. The lowest, -2147483648, is a power of two and stays
  // exact.
  const std::vector<Case> cases = {{"frame 0", 0},
                                   {"frame 25", 25},
                                   {"negative frame", 0xFFFFFFFF},
                                   {"frame past single precision", 16777217},
                                   {"highest frame", 0x7FFFFFFF},
                                   {"lowest frame", 0x80000000},
                                   {"no root", 3, false}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kGObj + 0x28, k.root ? kRoot : 0);
    for (const u32 fn : {kRowFigure, kPedestalFigure}) {
      lk::clear_log(cpu());
      testing::expect_clean_check(bench, checked, k.what, fn, {k.frame, 0x80A80000});
    }
  });
  rt::write32(cpu(), kGObj + 0x28, kRoot);
}

TEST_F(HealItemsLockstep, CharacterFrames) {
  struct Case {
    std::string what;
    std::vector<u32> table;
    u32 id;
  };
  // An id's frame is its place in the table. With 19 turned into 18, {5, 18, 30} gives frame 1 and
  // {5, 19, 30} has no match. In the last case a compare of low bytes alone would stop at frame 0,
  // but the whole word matches at frame 1.
  const std::vector<Case> cases = {
      {"first", {5, 18, 30}, 5},         {"last", {5, 18, 30}, 30},      {"19 as 18", {5, 18, 30}, 19},
      {"19 itself", {5, 19, 30}, 19},   {"empty table", {}, 5},         {"missing", {1, 2, 3}, 0x80},
      {"signed id", {0x80, 0xFFFFFF80}, 0xFFFFFF80},
  };
  for (const Case& k : cases) {
    for (u32 i = 0; i < k.table.size(); ++i) rt::write32(cpu(), kFrames + 4 * i, k.table[i]);
    // The terminator also cuts off entries left by a longer table: for the empty one it lands in
    // slot 0, ahead of them.
    rt::write32(cpu(), kFrames + 4 * u32(k.table.size()), 0xFFFFFFFF);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kFrameOf, {k.id});
  }
}

TEST_F(HealItemsLockstep, ObjectThreeFlag) {
  // The on-init clears bit 0x20, so 0xFF becomes 0xDF and 0x20 becomes 0; the other two already
  // lack the bit.
  for (const u8 flags : {0xFF, 0x20, 0xDF, 0x00}) {
    rt::write8(cpu(), kGround + 0x10, flags);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, "object 3 flags " + std::to_string(flags), kObject3OnInit, {kGObj});
  }
}

}  // namespace
}  // namespace stage_heal_items_lockstep_test
}  // namespace korv::game::stage_heal_items_lockstep_test
