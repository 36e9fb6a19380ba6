// vi0501's stage and fighter set-up in lockstep against guest code written
// from its steps, in both floating-point modes: the copiers' points scaled by
// the saved ground height over 0.7 over ordinary heights, 0.7 itself, signed
// zeros, infinities, NaNs (quiet and signalling, as the height query answers
// them in double) and subnormals, on translations that hold NaNs, zeros of
// both signs, infinities and values that overflow.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_vi0501_copier_points_lockstep();

namespace korv::game::vi0501_copier_points_lockstep_test {
namespace {

constexpr u32 kPoints = 0x80780000, kEntities = 0x807A0000, kJoints = 0x807B0000, kExtras = 0x80790000;

void nothing(rt::Cpu&) {}
f64 ground = 0;
void answer_ground(rt::Cpu& cpu) { cpu.regs.fpr[1] = {ground, ground}; }
void answer_points(rt::Cpu& cpu) { cpu.regs.gpr[3] = kPoints; }
void answer_entity(rt::Cpu& cpu) { cpu.regs.gpr[3] = kEntities + 0x100 * cpu.regs.gpr[3]; }

struct Case {
  const char* what;
  f64 ground;
};

TEST(Vi0501CopierPointsLockstep, TheCopiersPointsScaleAsTheGuestsSinglesDo) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_vi0501_copier_points_lockstep());
  rt::Cpu& cpu = bench.cpu();
  u32 at = kSda2Base - 0x200;
  for (const f32 q : {0.7f, 1.0f, 140.0f, 0.0f, 1.4285714626312256f}) {
    rt::write32(cpu, at, std::bit_cast<u32>(q));
    at += 4;
  }
  bench.register_unit("vantor/vi/vi0501");
  for (const u32 callee : {0x80028B9Cu, 0x8000FCDCu, 0x80041C78u, 0x801C0378u, 0x802251E8u, 0x80266FA8u, 0x80266FCCu,
                           0x801C04BCu, 0x8022524Cu, 0x8022532Cu, 0x800BEB28u, 0x80036D58u, 0x80036E20u, 0x800323A0u,
                           0x80033208u, 0x800334CCu, 0x8003254Cu, 0x80033094u, 0x80032768u, 0x80036F34u, 0x80031DA8u,
                           0x800356D0u, 0x80035DF8u, 0x8036F8BCu, 0x80370928u, 0x80388220u, 0x80026F2Cu, 0x8002702Cu,
                           0x80027168u, 0x80027648u})
    bench.register_port(callee, nothing, rt::return_kind::none);
  bench.register_port(0x801C0498, answer_ground, rt::return_kind::f1);
  bench.register_port(0x801C9A10, answer_points, rt::return_kind::r3);
  bench.register_port(0x80034110, answer_entity, rt::return_kind::r3);
  // Each copier's translation: x, y, z.
  const u32 translations[3][3] = {{0x40600000, 0x80000000, 0x7E967699},   // 3.5, -0, 1e38
                                  {0x7FC00000, 0x00000001, 0xFF800000},   // NaN, the least subnormal, -infinity
                                  {0x7F800001, 0x00000000, 0x3F800000}};  // a signalling NaN, 0, 1
  for (u32 slot = 1; slot <= 3; ++slot) {
    rt::write32(cpu, kEntities + 0x100 * slot + 0x28, kJoints + 0x100 * slot);
    for (u32 c = 0; c < 3; ++c) rt::write32(cpu, kJoints + 0x100 * slot + 0x38 + 4 * c, translations[slot - 1][c]);
  }
  rt::write32(cpu, 0x804D6F74, 0x80A00000);
  rt::write32(cpu, 0x804D6F78, 0x80A10000);
  for (u32 i = 0; i < 3; ++i) rt::write8(cpu, kExtras + i, u8(0x83 + 7 * i));
  const std::vector<Case> cases = {
      {"an ordinary height", 0.9f},
      {"0.7 itself", f64(0.7f)},
      {"0.7 in double", 0.7},
      {"one", 1.0},
      {"zero", 0.0},
      {"negative zero", -0.0},
      {"infinity", std::numeric_limits<f64>::infinity()},
      {"minus infinity", -std::numeric_limits<f64>::infinity()},
      {"a quiet NaN", std::numeric_limits<f64>::quiet_NaN()},
      {"a signalling NaN", std::bit_cast<f64>(0x7FF4000000000000ull)},
      {"a NaN lost in single", std::bit_cast<f64>(0x7FF0000000000001ull)},
      {"a subnormal single", f64(std::numeric_limits<f32>::denorm_min())},
      {"too large for a single", 1.0e300},
      {"the largest single", f64(std::numeric_limits<f32>::max())},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    ground = c.ground;
    testing::expect_clean_check(bench, checked, c.what, 0x8031D9F8, {0x10E, 0x2, 0x5, kExtras});
  });
}

}  // namespace
}  // namespace korv::game::vi0501_copier_points_lockstep_test
