// The normal-mode intro's camera proc in lockstep against guest code written
// from its steps, in both floating-point modes: the A button's segment jump
// from frames that truncate, saturate (NaN, huge, negative) or wrap, its
// request frame made from the segment, and the interest and eye positions
// scaled by two look-ups of the ground's factor (NaN, infinity, tiny and
// negative factors included).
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

// Runs one guest routine, the camera proc, against the bench with the calls it makes replaced by
// small host functions. The inputs sit in guest memory: an object chain and state block that the
// fixture links once, and buttons, vectors and scales that the test rewrites before each run. The
// replacement ports read those slots and hand the values back in registers or through the caller's
// pointer. A counter in guest memory picks the scale for each look-up, so it must be zeroed before
// every check.
const korv::testing::GuestCode& guest_code_gm_intro_normal_camera_lockstep();

namespace korv::game::gm_intro_normal_camera_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kProc = 0x80187910;
constexpr u32 kState = 0x804736C0;
constexpr u32 kGObj = 0x80A00000, kCObj = 0x80A00100, kEye = 0x80A00200, kEyeAnim = 0x80A00300;
constexpr u32 kCameraSet = 0x80A00400, kAnimList = 0x80A00500;
// These slots must not overlap: kVectors holds two 12-byte vectors, interest at +0 and eye at +12,
// ending at 0x80A10028, and kScales holds two floats, ending at 0x80A10038.
constexpr u32 kButtons = 0x80A10000, kVectors = 0x80A10010, kScales = 0x80A10030, kScaleCount = 0x80A10040;

void buttons(rt::Cpu& c) {
  lk::stand_in<0x801A36A0, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kButtons);
  c.regs.gpr[4] = rt::read32(c, kButtons + 4);
}
template <u32 Target, u32 Source>
void get_vector(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<Target, 2>(c);
  // Copying words rather than floats keeps NaN, negative zero and denormal bits exact.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, Source + 4 * i));
}
// Call n returns the float at kScales + 4 * n, so the first look-up gives s1 and the second s2.
// The test fills just these two slots.
void ground_scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const u32 n = rt::read32(c, kScaleCount);
  rt::write32(c, kScaleCount, n + 1);
  const f64 s = f64(std::bit_cast<f32>(rt::read32(c, kScales + 4 * n)));
  // Both halves of the paired register get the value, and widening to f64 keeps even the smallest
  // f32 denormal.
  c.regs.fpr[1] = {s, s};
}

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct NormalCameraLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  NormalCameraLockstep() {
    bench.load(guest_code_gm_intro_normal_camera_lockstep());
    bench.register_unit("vantor/gm/gm_1879");
    // The return kind names the registers a port hands back, so it has to agree with what the
    // function writes: r3 and r4 here, f1 for ground_scale.
    bench.register_port(0x801A36A0, buttons, rk::r3_r4);
    bench.register_port(0x80367874, lk::stand_in<0x80367874, 1>, rk::none);
    bench.register_port(0x803678CC, lk::stand_in<0x803678CC, 2>, rk::none);
    bench.register_port(0x80367B08, lk::stand_in<0x80367B08, 1, 0, 1, true>, rk::none);
    bench.register_port(0x80367AB8, lk::stand_in<0x80367AB8, 1>, rk::none);
    bench.register_port(0x803686AC, get_vector<0x803686AC, kVectors>, rk::none);
    bench.register_port(0x80368784, get_vector<0x80368784, kVectors + 12>, rk::none);
    bench.register_port(0x80368718, lk::stand_in<0x80368718, 2, 0, 0, false, 4>, rk::none);
    bench.register_port(0x803687F0, lk::stand_in<0x803687F0, 2, 0, 0, false, 4>, rk::none);
    bench.register_port(0x801C0498, ground_scale, rk::f1);
    // Links the path to the current frame: object +0x28, camera +0x24, eye +0x18, then the float
    // at +4, which each case sets.
    rt::write32(cpu(), kGObj + 0x28, kCObj);
    rt::write32(cpu(), kCObj + 0x24, kEye);
    rt::write32(cpu(), kEye + 0x18, kEyeAnim);
    rt::write32(cpu(), kState + 4, kCameraSet);
    rt::write32(cpu(), kCameraSet + 4, kAnimList);
    rt::write32(cpu(), kAnimList, 0x80A00600);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(NormalCameraLockstep, SegmentJumpAndScaledPositions) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  struct Case {
    std::string what;
    u32 high, low;
    f32 frame;
    u8 stages, port;
    f32 interest[3], eye[3], s1, s2;
  };
  // The frames fit segments of 300: 299.999 is still in segment 0, 2150 / 300 = 7.17 falls in
  // segment 7 and 4500 / 300 is exactly 15. A magnitude of 1.0e10 is beyond the 32-bit integer
  // range.
  const std::vector<Case> cases = {
      {"no A", 0x100, 0xFEFF, 150.0f, 0x3C, 1, {1.1f, -2.3f, 16777215.0f}, {-7.7f, 0.0f, 3.0e38f}, 1.5f, -0.25f},
      {"A at the start", 0, 0x100, 0.0f, 0x0F, 2, {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, 2.0f, 0.5f},
      {"A just before a segment's end", 0, 0x100, 299.999f, 0xA5, 0x83, {0.1f, 0.2f, 0.3f}, {-0.1f, -0.2f, -0.3f},
       0.7f, 1.3f},
      {"A in segment 7 wraps", 0, 0xFFFF, 2150.0f, 0x7F, 0, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 1.0f, 1.0f},
      {"A at segment 15", 0, 0x100, 4500.0f, 0x00, 3, {-0.0f, 0.0f, -0.0f}, {1.0e-38f, -1.0e-38f, 1.0e38f},
       -1.0e-3f, 1.0e3f},
      {"A at a negative frame", 0, 0x100, -300.5f, 0xF3, 1, {5.0f, 6.0f, 7.0f}, {8.0f, 9.0f, 10.0f}, nan, inf},
      {"A at a NaN frame", 0, 0x100, nan, 0x51, 1, {inf, -inf, nan}, {tiny, -tiny, 1.0f}, inf, tiny},
      {"A at a huge frame", 0, 0x100, 1.0e10f, 0x22, 1, {3.0f, 3.0f, 3.0f}, {2.0f, 2.0f, 2.0f}, 0.0f, -0.0f},
      {"A at a huge negative frame", 0, 0x100, -1.0e10f, 0x22, 1, {3.0f, 3.0f, 3.0f}, {2.0f, 2.0f, 2.0f}, 3.0e-39f,
       -3.0e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kButtons, k.high);
    rt::write32(cpu(), kButtons + 4, k.low);
    rt::write32(cpu(), kEyeAnim + 4, bits(k.frame));
    rt::write8(cpu(), kState + 0x37, k.stages);
    // Port 0x83 has its top bit set: it is 131 zero-extended but -125 sign-extended, so the two
    // kinds of byte load differ.
    rt::write8(cpu(), kState + 0x38, k.port);
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(cpu(), kVectors + 4 * i, bits(k.interest[i]));
      rt::write32(cpu(), kVectors + 12 + 4 * i, bits(k.eye[i]));
    }
    rt::write32(cpu(), kScales, bits(k.s1));
    rt::write32(cpu(), kScales + 4, bits(k.s2));
    // Without this reset, a run following one that made two look-ups would start at index 2, past
    // s1 and s2.
    rt::write32(cpu(), kScaleCount, 0);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProc, {kGObj});
  });
}

}  // namespace
}  // namespace korv::game::gm_intro_normal_camera_lockstep_test
