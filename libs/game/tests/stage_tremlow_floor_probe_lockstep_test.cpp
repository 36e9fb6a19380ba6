// The race-track stage's floor probe in lockstep against guest code written
// from its steps, in both floating-point modes: its frame and table copy,
// the 32 one-joint searches, the strict height test (equal heights, NaNs,
// heights below the start value) and the normal output or none.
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

const korv::testing::GuestCode& guest_code_stage_tremlow_floor_probe_lockstep();

namespace korv::game::stage_tremlow_floor_probe_lockstep {
namespace {

namespace lk = item_kind_lockstep;

constexpr u32 kProbe = 0x801EC58C, kCheck = 0x80051EC8;
constexpr u32 kJointTable = 0x803B8134, kNoFloor = 0x804DB310;
constexpr u32 kFloors = 0x80B30000;  // per searched joint: hit word, height, normal x
constexpr u32 kPoint = 0x80A00000, kOut = 0x80A00100;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The collision query: its calls logged, its answer from the floor table by
// the one joint it searches.
void check_stand_in(rt::Cpu& c) {
  const u32 crossing = c.regs.gpr[3], normal = c.regs.gpr[6], joint = c.regs.gpr[9] & 0xFF;
  lk::stand_in<kCheck, 7, 0, 4>(c);
  const u32 entry = kFloors + 12 * joint;
  const u32 hit = rt::read32(c, entry);
  if (hit != 0) {
    rt::write32(c, crossing, 0x3F800000);
    rt::write32(c, crossing + 4, rt::read32(c, entry + 4));
    rt::write32(c, crossing + 8, 0xBF800000);
    rt::write32(c, normal, rt::read32(c, entry + 8));
    rt::write32(c, normal + 4, 0x3F000000 + joint);
    rt::write32(c, normal + 8, 0x3E800000);
  }
  c.regs.gpr[3] = hit;
}

struct TremlowFloorProbeLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TremlowFloorProbeLockstep() {
    bench.load(guest_code_stage_tremlow_floor_probe_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(kCheck, check_stand_in, rt::return_kind::r3);
    for (u32 i = 0; i < 32; ++i) rt::write32(cpu(), kJointTable + 4 * i, (i * 7) % 40);
    put(kNoFloor, -3.0e38f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(TremlowFloorProbeLockstep, HighestCrossingAndItsNormal) {
  struct Floor {
    u32 joint;
    f32 height;
  };
  struct Case {
    std::string what;
    std::vector<Floor> floors;
    u32 out;
    f32 x, y, h;
  };
  const std::vector<Case> cases = {
      {"no floor", {}, kOut, 1.5f, 10.0f, 4.0f},
      {"three floors", {{7, 8.0f}, {14, 9.25f}, {35, 2.0f}}, kOut, -3.0f, 10.0f, 4.0f},
      {"equal heights", {{21, 5.5f}, {28, 5.5f}}, kOut, 0.1f, 5.0f, 0.7f},
      {"a NaN height", {{7, kNaN}, {14, 1.0f}}, kOut, 2.0f, 1.0f, 3.0f},
      {"below the start", {{0, -3.3e38f}}, kOut, 2.0f, 1.0f, 3.0f},
      {"no output", {{7, 8.0f}}, 0, 2.0f, 7.0f, 3.0f},
      {"half-length NaN", {{7, 8.0f}}, kOut, 2.0f, 7.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 j = 0; j < 40; ++j) rt::write32(cpu(), kFloors + 12 * j, 0);
    for (const Floor& fl : k.floors) {
      rt::write32(cpu(), kFloors + 12 * fl.joint, 1);
      put(kFloors + 12 * fl.joint + 4, fl.height);
      rt::write32(cpu(), kFloors + 12 * fl.joint + 8, 0x3D000000 + fl.joint);
    }
    for (u32 o = 0; o < 12; o += 4) rt::write32(cpu(), kOut + o, 0xDEADBEEF);
    put(kPoint, k.x);
    put(kPoint + 4, k.y);
    cpu().regs.fpr[1] = {f64(k.h), f64(k.h)};
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProbe, {kPoint, k.out});
  });
}

}  // namespace
}  // namespace korv::game::stage_tremlow_floor_probe_lockstep
