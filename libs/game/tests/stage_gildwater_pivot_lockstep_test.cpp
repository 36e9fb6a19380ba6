// The gildwater pivot's contact callback in lockstep against guest code
// written from its steps, in both floating-point modes: the object classes
// that count, the weight cap and its conversion, the guest's own square root
// of the distance, the 4.0 threshold and the side of the pivot.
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

const korv::testing::GuestCode& guest_code_stage_gildwater_pivot_lockstep();

namespace korv::game::stage_gildwater_pivot_lockstep_test {
namespace stage_gildwater_pivot_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kContact = 0x80200578;
constexpr u32 kMain = 0x80A00000, kPivot = 0x80A10000, kColl = 0x80A20000, kPivotAt = 0x80A30000;
constexpr u32 kPartSlot = 1;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The pivot's world position as the test put it.
void world(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, rt::read32(c, kPivotAt + 4 * k));
}

struct GildwaterPivotLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  GildwaterPivotLockstep() {
    bench.load(guest_code_stage_gildwater_pivot_lockstep());
    bench.register_unit("vantor/gr/grgildwater");
    bench.register_port(0x801C3FA4, lk::stand_in<0x801C3FA4, 2, kPartSlot>, rk::r3);
    bench.register_port(0x8000B1CC, world, rk::none);
    rt::write32(cpu(), kMain + 0x2C, kMain + 0x100);
    lk::set_answer(cpu(), kPartSlot, kPivot);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(GildwaterPivotLockstep, ContactLoad) {
  struct Case {
    std::string what;
    u8 class_byte;
    u32 weight;
    f32 x, y;  // the contact; the pivot at (2.5, 1.25)
  };
  const std::vector<Case> cases = {
      {"a fighter left of the pivot", 0x08, 700, -0.5f, -2.75f},
      {"an item right of the pivot", 0x10, 333, 7.75f, 3.5f},
      {"class 3, capped weight", 0x1F, 5000, 2.6f, 9.0f},
      {"at the pivot's x", 0x88, 1000, 2.5f, 7.0f},
      {"exactly 4.0 away", 0x08, 1000, 2.5f, 5.25f},
      {"at the pivot", 0x08, 1000, 2.5f, 1.25f},
      {"negative weight", 0x08, 0xFFFFFE0C, 9.0f, -3.0f},
      {"the most negative weight", 0x08, 0x80000000, 9.0f, -3.0f},
      {"an uneven distance", 0x08, 1001, 5.5f, 4.25f},
      {"far away", 0x08, 999, 1e19f, -1e19f},
      {"a NaN position", 0x08, 999, kNaN, 3.0f},
      {"class 4", 0x20, 1000, 9.0f, 3.0f},
      {"class 0", 0x07, 1000, 9.0f, 3.0f},
      {"class 15", 0x78, 1000, 9.0f, 3.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    const u32 gp = kMain + 0x100;
    put(kPivotAt, 2.5f);
    put(kPivotAt + 4, 1.25f);
    put(kPivotAt + 8, 9.0f);
    put(gp + 0xEC, 1.5f);
    put(gp + 0xE8, -0.75f);
    rt::write32(c, gp + 0xF8, 7);
    rt::write8(c, kColl + 0x34, k.class_byte);
    put(kColl + 4, k.x);
    put(kColl + 8, k.y);
    lk::clear_log(c);
    testing::expect_clean_check(bench, checked, k.what, kContact, {kMain, 0xDEAD, kColl, k.weight});
  });
}

}  // namespace
}  // namespace stage_gildwater_pivot_lockstep_test
}  // namespace korv::game::stage_gildwater_pivot_lockstep_test
