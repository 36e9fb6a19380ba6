// The rest area's map object 1 on-init in lockstep against guest code written
// from its steps: the trophy's remainder over signed intervals (zero, negative,
// the lowest) and visit counts at and above 0x80, no trophy to spawn, figure
// rows of none to three, pedestals empty and filled, joint indices that
// sign-extend.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_heal_figures_lockstep();

namespace korv::game::stage_heal_figures_lockstep_test {
namespace stage_heal_figures_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000;
constexpr u32 kMode = 0x80473A18, kParamGlobal = 0x804D6AF0, kPedestals = 0x803E83B8, kDefaultPlace = 0x803B84A8;
constexpr u32 kOnInit = 0x8021F180;

// The joint of an index and the frame of a character, answered as functions
// of their arguments so that a wrong argument shows in what follows.
void joint_of(rt::Cpu& c) {
  const u32 index = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = 0x80B00000 + (index & 0xFFFF) * 0x10;
}
void frame_of(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x8021F70C, 1>(c);
  c.regs.gpr[3] = id * 3 + 1;
}

struct HealFiguresLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  HealFiguresLockstep() {
    bench.load(guest_code_stage_heal_figures_lockstep());
    bench.register_unit("vantor/gr/grheal");
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C2D24, lk::stand_in<0x801C2D24, 2, 1, 0, false, 4>, rk::r3);
    bench.register_port(0x801C5840, lk::stand_in<0x801C5840, 0, 2>, rk::r3);
    bench.register_port(0x802F2094, lk::stand_in<0x802F2094, 4, 3, 0, false, 4>, rk::r3);
    bench.register_port(0x80304A58, lk::stand_in<0x80304A58, 1>, rk::none);
    bench.register_port(0x801C3FA4, joint_of, rk::r3);
    bench.register_port(0x8021F70C, frame_of, rk::r3);
    bench.register_port(0x8021F4E8, lk::stand_in<0x8021F4E8, 2>, rk::none);
    bench.register_port(0x8021F628, lk::stand_in<0x8021F628, 2>, rk::none);
    bench.register_port(0x800580C8, lk::stand_in<0x800580C8, 3>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0x14, 0x8000001D);
    rt::write32(cpu(), kParamGlobal, kParams);
    for (u32 k = 0; k < 3; ++k) rt::write32(cpu(), kDefaultPlace + 4 * k, 0x3F800000 + k);
    for (u32 p = 0; p < 26; ++p) rt::write16(cpu(), kPedestals + 2 * p, u16(p == 5 ? 0x8003 : 0x40 + p));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(HealFiguresLockstep, OnInit) {
  struct Case {
    std::string what;
    u32 interval;
    u8 visits;
    u32 trophy;
    std::vector<u8> row;
    std::vector<u8> pedestals;  // the first few; the rest stay empty (33)
  };
  const std::vector<Case> cases = {
      {"trophy, full row", 3, 6, 0x12, {5, 0x80, 19}, {30, 33, 2}},
      {"no trophy this visit", 3, 7, 0x12, {1}, {}},
      {"interval 0, first visit", 0, 0, 7, {}, {0, 0xFF}},
      {"interval 0, later visit", 0, 9, 7, {2, 3}, {}},
      {"negative interval", 0xFFFFFFFD, 6, 0x80, {}, {33, 33, 1}},
      {"negative interval, no multiple", 0xFFFFFFFC, 6, 1, {}, {}},
      {"visits above 0x80", 40, 200, 9, {7, 7, 7}, {4}},
      {"lowest interval", 0x80000000, 0, 3, {}, {}},
      {"lowest interval, visits", 0x80000000, 128, 3, {}, {}},
      {"nothing to spawn", 1, 255, 0xFFFFFFFF, {9}, {12, 13, 14, 15, 16, 17, 18}},
  };
  for (const Case& k : cases) {
    rt::write32(cpu(), kParams + 4, k.interval);
    rt::write8(cpu(), kMode + 0x94, k.visits);
    rt::write8(cpu(), kMode + 0x95, u8(k.row.size()));
    for (u32 i = 0; i < 4; ++i) rt::write8(cpu(), kMode + 0x96 + i, i < k.row.size() ? k.row[i] : 0xEE);
    for (u32 p = 0; p < 26; ++p) rt::write8(cpu(), kMode + 0x76 + p, p < k.pedestals.size() ? k.pedestals[p] : 33);
    rt::write32(cpu(), kGround + 0xC4, 0xFFFFFFFF);
    lk::set_answer(cpu(), 1, 1);
    lk::set_answer(cpu(), 2, k.trophy);
    lk::set_answer(cpu(), 3, 0x80A30000);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kOnInit, {kGObj});
  }
}

}  // namespace
}  // namespace stage_heal_figures_lockstep_test
}  // namespace korv::game::stage_heal_figures_lockstep_test
