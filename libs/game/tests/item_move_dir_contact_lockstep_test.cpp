// The stage-contact test in the direction of motion in lockstep against
// guest code written from its steps, at both guest addresses that share
// it, in both floating-point modes: every sign of each velocity component
// (zeros, NaNs and infinities among them) against flags that set one side
// at a time, and a collision step that leaves another record address in r4.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_move_dir_contact_charge_shot();
const korv::testing::GuestCode& guest_code_item_move_dir_contact_shadow_ball();

namespace korv::game::item_move_dir_contact_lockstep_test {
namespace item_move_dir_contact_lockstep_test {
namespace {

constexpr u32 kChargeShot = 0x802B5518, kShadowBall = 0x802C4F50, kStep = 0x8026DA08;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kColl = 0x80A20000, kOther = 0x80A30000;
constexpr u32 kLog = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// The step logs its call, answers a contact and leaves another record in r4.
void collision_step(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kStep, 2);
  c.regs.gpr[3] = 0x5A;
  c.regs.gpr[4] = kOther;
}

TEST(MoveDirContactLockstep, MasksBySignOfEachComponent) {
  testing::LockstepBench bench;
  bench.load(guest_code_item_move_dir_contact_charge_shot());
  bench.load(guest_code_item_move_dir_contact_shadow_ball());
  bench.register_unit("vantor/it/kinds/itkerrathchargeshot");
  bench.register_unit("vantor/it/kinds/itsaxilshadowball");
  bench.register_port(kStep, collision_step, rt::return_kind::r3);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kGObj + 0x2C, kItem);
  std::map<u32, u64> counts;
  struct Case {
    const char* what;
    f32 vx, vy;
  };
  const Case cases[] = {
      {"up and right", 1.5f, 2.0f},
      {"down and left", -1.5f, -2.0f},
      {"zero", 0.0f, 0.0f},
      {"negative zero", -0.0f, -0.0f},
      {"not a number", kNaN, kNaN},
      {"negative not a number", -kNaN, -kNaN},
      {"infinite", kInf, -kInf},
      {"smallest above zero", std::numeric_limits<f32>::denorm_min(), std::numeric_limits<f32>::denorm_min()},
      {"right and down", 3.0f, -0.25f},
  };
  const u32 flag_sets[] = {0x0,    0x18000, 0x08000, 0x6000,     0x2000,     0x003F,  0x0001,
                           0x0FC0, 0x0800,  0x30000, 0xFFFF0000, 0xFFFFFFFF, 0x1F03F, 0x6FC0};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 flags : flag_sets)
      for (const u32 fn : {kChargeShot, kShadowBall}) {
        rt::write32(c, kItem + 0x40, std::bit_cast<u32>(k.vx));
        rt::write32(c, kItem + 0x44, std::bit_cast<u32>(k.vy));
        rt::write32(c, kColl + 0x134, flags);
        rt::write32(c, kOther + 0x134, ~flags);
        rt::write32(c, kLog, 0);
        testing::expect_clean_check(bench, counts, fmt::format("{} flags {:#x} at {:#x}", k.what, flags, fn), fn,
                                    {kGObj, kColl});
      }
  });
}

}  // namespace
}  // namespace item_move_dir_contact_lockstep_test
}  // namespace korv::game::item_move_dir_contact_lockstep_test
