// The floating-platform stage's toon riders in lockstep against guest code
// written from their steps: the on-init and the render callback around the
// toon image, and the material walks over joint trees (children, siblings,
// skipped joints) and display lists of one to four objects, some without a
// material, where every call's return address is compared.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_nimbury_toon_lockstep();
const korv::testing::GuestCode& guest_code_stage_nimbury_rider_init_lockstep();

namespace korv::game::stage_nimbury_toon_lockstep_test {
namespace stage_nimbury_toon_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kJoints = 0x80A20000, kDObjs = 0x80A40000;
constexpr u32 kRiderOnInit = 0x80212290, kRender = 0x802130D0, kDObjWalk = 0x80213128, kJointWalk = 0x80213250;

constexpr u32 joint(u32 i) { return kJoints + 0x100 * i; }
constexpr u32 dobj(u32 i) { return kDObjs + 0x20 * i; }

struct NimburyToonLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  NimburyToonLockstep() {
    bench.load(guest_code_stage_nimbury_toon_lockstep());
    bench.load(guest_code_stage_nimbury_rider_init_lockstep());
    bench.register_unit("vantor/gr/grnimbury");
    bench.register_port(0x80363B8C, lk::stand_in<0x80363B8C, 1>, rk::none);
    bench.register_port(0x801C5DB0, lk::stand_in<0x801C5DB0, 2>, rk::none);
    bench.register_port(0x8036388C, lk::stand_in<0x8036388C, 1>, rk::none);
    bench.register_port(0x80011C18, lk::stand_in<0x80011C18, 2>, rk::none);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    rt::write32(cpu(), kGObj + 0x28, joint(0));
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0x14, 0x8000001B);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // A list of display objects from `first`, each with its material or 0.
  void set_list(u32 first, const std::vector<u32>& materials) {
    for (u32 i = 0; i < materials.size(); ++i) {
      rt::write32(cpu(), dobj(first + i) + 4, i + 1 < materials.size() ? dobj(first + i + 1) : 0);
      rt::write32(cpu(), dobj(first + i) + 8, materials[i]);
    }
  }
  // Joint i: child, sibling, flags and display list.
  void set_joint(u32 i, u32 child, u32 sibling, u32 flags, u32 list) {
    rt::write32(cpu(), joint(i) + 0x10, child);
    rt::write32(cpu(), joint(i) + 0x08, sibling);
    rt::write32(cpu(), joint(i) + 0x14, flags);
    rt::write32(cpu(), joint(i) + 0x18, list);
  }
};

TEST_F(NimburyToonLockstep, DisplayLists) {
  struct Case {
    std::string what;
    std::vector<u32> materials;
  };
  const std::vector<Case> cases = {{"one", {0xD}},        {"one without a material", {0}},
                                   {"two", {0xD, 0xE}},   {"two, the first without", {0, 0xE}},
                                   {"three", {0xD, 0xE, 0xF}}, {"four, holes", {0xA, 0, 0xC, 0}}};
  for (const Case& k : cases) {
    set_list(0, k.materials);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kDObjWalk, {dobj(0)});
  }
}

TEST_F(NimburyToonLockstep, JointTrees) {
  struct Case {
    std::string what;
    u32 flags_a, flags_r, list_b;
  };
  // R has child A; A has child C and sibling B; each a list of its own.
  const std::vector<Case> cases = {{"every joint", 0, 0, 1},
                                   {"A skipped by 0x4000", 0x4000, 0, 1},
                                   {"A skipped by 0x20", 0x20, 0xFFFFBFDF, 0},
                                   {"A and R skipped", 0x4020, 0x4000, 1}};
  set_list(0, {0x1, 0x2});
  set_list(2, {0x3});
  set_list(3, {0x4, 0x5, 0x6});
  set_list(6, {0x7});
  for (const Case& k : cases) {
    set_joint(0, joint(1), 0, k.flags_r, dobj(0));
    set_joint(1, joint(3), joint(2), k.flags_a, dobj(2));
    set_joint(2, 0, 0, 0, k.list_b ? dobj(3) : 0);
    set_joint(3, 0, 0, 0x10, dobj(6));
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kJointWalk, {joint(0)});
  }
}

TEST_F(NimburyToonLockstep, OnInitAndRender) {
  set_list(0, {0x1, 0x2});
  set_joint(0, 0, 0, 0, dobj(0));
  rt::write32(cpu(), kGObj + 0x1C, 0x801C5DB0);
  lk::clear_log(cpu());
  testing::expect_clean_check(bench, checked, "on-init", kRiderOnInit, {kGObj});
  for (const u32 pass : {0u, 3u, 0x80000000u}) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, "render pass " + std::to_string(pass), kRender, {kGObj, pass});
  }
}

}  // namespace
}  // namespace stage_nimbury_toon_lockstep_test
}  // namespace korv::game::stage_nimbury_toon_lockstep_test
