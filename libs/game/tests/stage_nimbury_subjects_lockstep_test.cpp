// The floating-platform stage's camera subjects in lockstep against guest
// code written from their steps: models without platform joints, fewer and
// more than 25 platforms, the camera out of subjects for some, hidden and
// shown joints, and the frame's update over empty and filled slots.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_nimbury_subjects_lockstep();

namespace korv::game::stage_nimbury_subjects_lockstep_test {
namespace stage_nimbury_subjects_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kRoot = 0x80A20000, kFirst = 0x80A21000,
              kPlatforms = 0x80A30000, kBoxes = 0x80A80000;
constexpr u32 kNext = 0x80A40000;  // the next box's number, then a word per box: 0 = none
constexpr u32 kCreate = 0x80212CD4, kUpdate = 0x80212EF4;

constexpr u32 platform(u32 i) { return kPlatforms + 0x100 * i; }

// The call's number picks its answer: call n reads word n after the counter and returns box n or
// 0. The counter moves on after a refusal too, so with answers 1, 0, 1 the third call returns
// kBoxes + 0x200.
void new_box(rt::Cpu& c) {
  lk::stand_in<0x80029020, 0>(c);
  const u32 n = rt::read32(c, kNext);
  rt::write32(c, kNext, n + 1);
  c.regs.gpr[3] = rt::read32(c, kNext + 4 + 4 * n) ? kBoxes + 0x100 * n : 0;
}
// The position is built from the joint's own address, so a result stored for the wrong joint
// shows. Platform 2 gives 0x80A30200, 0x40000002 and 0x7F5CFDFF.
void world_position(rt::Cpu& c) {
  const u32 joint = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  rt::write32(c, out, joint);
  rt::write32(c, out + 4, rt::read32(c, joint + 0x38));
  rt::write32(c, out + 8, ~joint);
}
void joint_flags(rt::Cpu& c) {
  const u32 joint = c.regs.gpr[3];
  lk::stand_in<0x80371CE8, 1>(c);
  c.regs.gpr[3] = joint == 0 ? 0 : rt::read32(c, joint + 0x14);
}

struct NimburySubjectsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  NimburySubjectsLockstep() {
    bench.load(guest_code_stage_nimbury_subjects_lockstep());
    bench.register_unit("vantor/gr/grnimbury");
    bench.register_port(0x80029020, new_box, rk::r3);
    bench.register_port(0x8000B1CC, world_position, rk::none);
    bench.register_port(0x80371CE8, joint_flags, rk::r3);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // A model whose first joint carries `count` platforms; `boxes` says which
  // of the camera's answers are subjects.
  void set_model(u32 root, u32 first, u32 count, const std::vector<bool>& boxes) {
    rt::write32(cpu(), kGObj + 0x28, root);
    rt::write32(cpu(), kRoot + 0x10, first);
    rt::write32(cpu(), kFirst + 0x10, count ? platform(0) : 0);
    for (u32 i = 0; i < count; ++i) {
      rt::write32(cpu(), platform(i) + 0x08, i + 1 < count ? platform(i + 1) : 0);
      // Bit 0x10 is set for the first two of every three platforms and clear for the third. The
      // third has all its other bits set, so testing a wrong bit gives a different answer.
      rt::write32(cpu(), platform(i) + 0x14, i % 3 == 1 ? 0x10 : (i % 3 == 2 ? 0xFFFFFFEF : 0x00000011));
      rt::write32(cpu(), platform(i) + 0x38, 0x40000000 + i);
    }
    rt::write32(cpu(), kNext, 0);
    // Answers past the end of `boxes` are 1, so an empty list grants every request.
    for (u32 n = 0; n < 40; ++n) rt::write32(cpu(), kNext + 4 + 4 * n, n < boxes.size() ? boxes[n] : 1);
    for (u32 n = 0; n < 30; ++n) rt::write32(cpu(), kBoxes + 0x100 * n + 0x50, 0xA5A50000 + n);
    // Fifty words cover both tables, 25 joints from 0xC4 and 25 boxes from 0x128. The pattern
    // tells a slot left alone from one that was cleared.
    for (u32 k = 0; k < 50; ++k) rt::write32(cpu(), kGround + 0xC4 + 4 * k, 0xEEEE0000 + k);
  }
};

TEST_F(NimburySubjectsLockstep, SetUp) {
  struct Case {
    std::string what;
    u32 root, first, count;
    std::vector<bool> boxes;
  };
  const std::vector<Case> cases = {
      {"no root", 0, kFirst, 3, {}},
      {"no first joint", kRoot, 0, 3, {}},
      {"no platforms", kRoot, kFirst, 0, {}},
      {"three platforms", kRoot, kFirst, 3, {}},
      {"camera out of subjects", kRoot, kFirst, 6, {true, false, true, false, false, true}},
      {"twenty-five platforms", kRoot, kFirst, 25, {}},
      {"thirty platforms", kRoot, kFirst, 30, {}},
  };
  for (const Case& k : cases) {
    set_model(k.root, k.first, k.count, k.boxes);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kCreate, {kGObj});
  }
}

TEST_F(NimburySubjectsLockstep, FrameUpdate) {
  struct Case {
    std::string what;
    std::vector<u32> joints, boxes;  // per slot
  };
  const std::vector<Case> cases = {
      {"empty", {}, {}},
      {"filled", {platform(0), platform(1), platform(2)}, {kBoxes, kBoxes + 0x100, kBoxes + 0x200}},
      {"holes", {platform(0), 0, platform(2), platform(3)}, {0, kBoxes + 0x100, kBoxes + 0x200, kBoxes + 0x300}},
  };
  // The model supplies the platforms' flags and positions; the loop below rewrites both slot
  // tables for each case.
  set_model(kRoot, kFirst, 30, {});
  for (const Case& k : cases) {
    for (u32 i = 0; i < 25; ++i) {
      rt::write32(cpu(), kGround + 0xC4 + 4 * i, i < k.joints.size() ? k.joints[i] : 0);
      rt::write32(cpu(), kGround + 0x128 + 4 * i, i < k.boxes.size() ? k.boxes[i] : 0);
    }
    // Slot 24 is filled after the loop even in the empty case, so the last slot always has
    // something in it. 0x1800 is 24 times 0x100, the box with the same number as the platform.
    rt::write32(cpu(), kGround + 0xC4 + 4 * 24, platform(24));
    rt::write32(cpu(), kGround + 0x128 + 4 * 24, kBoxes + 0x1800);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kUpdate, {kGObj});
  }
}

}  // namespace
}  // namespace stage_nimbury_subjects_lockstep_test
}  // namespace korv::game::stage_nimbury_subjects_lockstep_test
