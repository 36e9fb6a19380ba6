// A krossik collapsing floor's callback and the player-1 touch callback in
// lockstep against guest code written from their steps, in both
// floating-point modes: the touch kind among the flag byte's other bits, the
// idle test, the second joint, the amount passed on rounded to single, and
// the touch request of map object 10.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_krossik_floor_touch_lockstep();

namespace korv::game::stage_krossik_floor_touch_lockstep_test {
namespace stage_krossik_floor_touch_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kFloorA = 0x801F9338, kTouch = 0x801FA7F0;
constexpr u32 kGround = 0x80A00000, kColl = 0x80A10000, kObject = 0x80A20000, kCourse = 0x80A30000,
              kFighter = 0x80A40000;
constexpr u32 kObjectSlot = 1, kFighterSlot = 2;

struct KrossikFloorTouchLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  KrossikFloorTouchLockstep() {
    bench.load(guest_code_stage_krossik_floor_touch_lockstep());
    bench.register_unit("vantor/gr/grkrossik");
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kObjectSlot>, rk::r3);
    bench.register_port(0x801C7A04, lk::stand_in<0x801C7A04, 3, 0, 1>, rk::none);
    bench.register_port(0x801C7B24, lk::stand_in<0x801C7B24, 3, 0, 1>, rk::none);
    bench.register_port(0x801C78FC, lk::stand_in<0x801C78FC, 3>, rk::none);
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, kFighterSlot>, rk::r3);
    rt::write32(cpu(), kObject + 0x2C, kCourse);
    rt::write32(cpu(), 0x804DF9E0 - 0x100, std::bit_cast<u32>(1.0f));
    rt::write32(cpu(), 0x804DF9E0 - 0xFC, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(KrossikFloorTouchLockstep, FloorsAndTouches) {
  struct Case {
    std::string what;
    u8 coll_flags;
    u16 state, joint2;
    f64 amount;
    u32 owner, object;
    u8 course_flags;
  };
  const f64 odd = 1.0 + std::ldexp(1.0, -40);
  std::vector<Case> cases;
  for (const u8 flags : {u8(0x08), u8(0x8F), u8(0x87), u8(0x10), u8(0x78), u8(0xFF), u8(0x0F)})
    for (const u16 state : {u16(0), u16(1), u16(0x8000)})
      for (const u16 joint2 : {u16(0xFFFF), u16(12), u16(0x8001)})
        cases.push_back({"flags " + std::to_string(flags) + " state " + std::to_string(state) + " joint2 " +
                             std::to_string(joint2),
                         flags, state, joint2, 2.5 * odd, kFighter, kObject, 0x81});
  cases.push_back({"large amount", 0x08, 0, 12, 1e300, kFighter, kObject, 0x00});
  cases.push_back({"tiny amount", 0x08, 0, 12, 1e-300, kFighter, kObject, 0x00});
  cases.push_back({"another toucher", 0x08, 0, 12, 1.0, kFighter + 4, kObject, 0x00});
  cases.push_back({"no object 10", 0x08, 0, 12, 1.0, kFighter, 0, 0x00});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kColl + 0x34, k.coll_flags);
    rt::write32(cpu(), kColl, k.owner);
    rt::write16(cpu(), kGround + 0x100, k.state);
    rt::write16(cpu(), kGround + 0x102, 77);
    rt::write16(cpu(), kGround + 0x104, 0x8003);
    rt::write16(cpu(), kGround + 0x106, k.joint2);
    rt::write8(cpu(), kCourse + 0xD8, k.course_flags);
    lk::set_answer(cpu(), kObjectSlot, k.object);
    lk::set_answer(cpu(), kFighterSlot, kFighter);
    cpu().regs.fpr[1] = {k.amount, -k.amount};
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kFloorA, {kGround, 37, kColl, 0x1234, 0x5678});
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kTouch, {kGround, 37, kColl, 0x1234, 0x5678});
  });
}

}  // namespace
}  // namespace stage_krossik_floor_touch_lockstep_test
}  // namespace korv::game::stage_krossik_floor_touch_lockstep_test
