// The krossik stage init in lockstep against guest code written from its
// steps, in both floating-point modes: the endless form on the stage ids
// around 76, and the fixed course over segment lists and tables (a repeated
// first entry, ids that differ from their indices), the joints' dirty rule
// and heights that round.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_krossik_init_lockstep();

namespace korv::game::stage_krossik_init_lockstep_test {
namespace stage_krossik_init_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kInit = 0x801F686C, kParams = 0x80A10000, kSequence = 0x80A18000, kObjects = 0x80A20000,
              kJoints = 0x80A30000, kScaleAnswer = 0x80A40000;
constexpr u32 kField = 0x803E4068, kStageFlags = 0x8049E754;
constexpr u32 kParamAnswer = 1, kStage = 2;

constexpr u32 object(u32 id) { return kObjects + 0x100 * id; }
constexpr u32 joint(u32 id) { return kJoints + 0x100 * id; }

void create(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801F71E8, 1>(c);
  c.regs.gpr[3] = object(id & 0x1F);
}
void scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const f64 s = f64(std::bit_cast<f32>(rt::read32(c, kScaleAnswer)));
  c.regs.fpr[1] = {s, s};
}
// A spacing that tells its two ids apart.
void spacing(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  lk::stand_in<0x801F993C, 2>(c);
  const f64 d = f64(f32(1.7f * f32(a) + 0.3f * f32(b) + 0.1f));
  c.regs.fpr[1] = {d, d};
}

struct KrossikInitLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  KrossikInitLockstep() {
    bench.load(guest_code_stage_krossik_init_lockstep());
    bench.register_unit("vantor/gr/grkrossik");
    bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, kParamAnswer>, rk::r3);
    bench.register_port(0x801F71E8, create, rk::r3);
    bench.register_port(0x801C3260, lk::stand_in<0x801C3260, 1>, rk::r3);
    bench.register_port(0x80225194, lk::stand_in<0x80225194, 0, kStage>, rk::r3);
    bench.register_port(0x801C0498, scale, rk::f1);
    bench.register_port(0x801F993C, spacing, rk::f1);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    for (const u32 t : {0x801C39C0u, 0x801C3BB4u}) bench.register_port(t, lk::stand_in<0, 0>, rk::none);
    for (u32 id = 0; id < 32; ++id) rt::write32(cpu(), object(id) + 0x28, joint(id));
    lk::set_answer(cpu(), kParamAnswer, kParams);
    rt::write32(cpu(), kParams + 0xAC, kSequence);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(KrossikInitLockstep, BothFormsOverListsTablesAndJoints) {
  struct Case {
    std::string what;
    u32 stage;
    std::vector<u16> list;
    std::vector<u32> ids;
    u32 flags;
    f32 scale, factor;
  };
  const std::vector<u32> plain = {0, 1, 2, 3, 4, 5}, shuffled = {3, 0, 5, 1, 4, 2};
  std::vector<Case> cases;
  for (const u32 stage : {75u, 77u, 0xFFFFFFFFu})
    cases.push_back({"endless, stage " + std::to_string(stage), stage, {0, 1, 2, 3, 4}, plain, 0, 1.0f, 1.0f});
  for (const auto& [name, list] : {std::pair{"in order", std::vector<u16>{0, 1, 2, 3, 4}},
                                   std::pair{"repeated first", std::vector<u16>{1, 1, 0, 2, 5}},
                                   std::pair{"backwards", std::vector<u16>{5, 4, 3, 2, 1}}})
    for (const auto& [table, ids] : {std::pair{"plain", plain}, std::pair{"shuffled", shuffled}})
      for (const u32 flags : {0u, 0x40u, 0x00800040u, 0x02000000u})
        cases.push_back({std::string("course ") + name + ", " + table + " ids, flags " + std::to_string(flags), 76,
                         list, ids, flags, 1.1f, 3.3f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kStage, k.stage);
    for (u32 i = 0; i < k.list.size(); ++i) rt::write16(cpu(), kSequence + 2 * i, k.list[i]);
    for (u32 i = 0; i < 6; ++i) rt::write32(cpu(), kField + 12 * i, k.ids[i]);
    for (u32 id = 0; id < 32; ++id) rt::write32(cpu(), joint(id) + 0x14, k.flags);
    rt::write32(cpu(), kScaleAnswer, std::bit_cast<u32>(k.scale));
    rt::write32(cpu(), 0x804DB570, std::bit_cast<u32>(k.factor));
    rt::write8(cpu(), kStageFlags, 0x5D);
    for (const u32 g : {0x804D69E8u, 0x804D69ECu, 0x804D69F0u}) rt::write32(cpu(), g, 0xDEAD0000 + g);
    cpu().regs.fpr[31] = {1.5, 2.5};
    cpu().regs.gpr[28] = 0x28282828;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kInit, {});
  });
}

}  // namespace
}  // namespace stage_krossik_init_lockstep_test
}  // namespace korv::game::stage_krossik_init_lockstep_test
