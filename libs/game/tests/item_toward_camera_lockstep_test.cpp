// The launch toward the camera in lockstep against guest code written from
// its steps, in both floating-point modes: the two draws and their
// displacements (double and single precision), the direction scaled to the
// speed and copied out, also into the item's own velocity, an item at the
// aim point, and r3 left as the normalization left it. Stand-ins log their
// arguments, f1 and LR in guest memory and do what the real callees do.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_toward_camera();

namespace korv::game::item_toward_camera_lockstep_test {
namespace {

constexpr u32 kTowardCamera = 0x8027BA54;
constexpr u32 kEye = 0x80030788, kRandf = 0x80380528, kDiff = 0x8000D4F8, kNormalize = 0x8000D2EC;
constexpr u32 kWidth = 0x804DC7F0, kCentre = 0x804DC7F8, kHeight = 0x804DC800, kSpeed = 0x804DC804;
constexpr u32 kLog = 0x80900000;
constexpr u32 kDraws = 0x80920000;  // a read index, then the draws
constexpr u32 kEyeAt = 0x80930000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kOut = 0x80A20000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

void eye(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kEye, 1);
  for (u32 o = 0; o < 12; o += 4) rt::write32(c, c.regs.gpr[3] + o, rt::read32(c, kEyeAt + o));
}
void draw(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kRandf, 0);
  const u32 i = rt::read32(c, kDraws);
  rt::write32(c, kDraws, i + 1);
  c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = single_at(c, kDraws + 4 + 4 * i);
}
void diff(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kDiff, 3);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
  for (u32 o = 0; o < 12; o += 4) rt::write32(c, out + o, bits(single_at(c, a + o) - single_at(c, b + o)));
}
void normalize(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kNormalize, 1);
  const u32 v = c.regs.gpr[3];
  const f32 x = single_at(c, v), y = single_at(c, v + 4), z = single_at(c, v + 8);
  const f32 n = std::sqrt(x * x + y * y + z * z);
  for (u32 o = 0; o < 12; o += 4) rt::write32(c, v + o, bits(single_at(c, v + o) / n));
  c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = n;
}

struct TowardCameraLockstep : ::testing::TestWithParam<u8> {};

TEST_P(TowardCameraLockstep, AimsAtTheDisplacedEyeAtTheSpeed) {
  struct Case {
    f32 first, second;
    std::array<f32, 3> item;
    u32 out;
  };
  for (const Case k : {Case{0.0f, 0.0f, {1.0f, 2.0f, 3.0f}, kOut}, Case{0.5f, 0.25f, {-40.0f, 7.5f, 0.0f}, kOut},
                       Case{0.99999994f, 0.99999994f, {0.0f, 0.0f, 0.0f}, kItem + 0x40},
                       Case{0.3f, 0.0f, {16.2f, 20.0f, -5.0f}, kOut}}) {  // at the aim point
    SCOPED_TRACE(fmt::format("{} {} {} {} {}", k.first, k.second, k.item[0], k.item[1], k.item[2]));
    ppc::set_fp_mode(GetParam());
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    bench.load(guest_code_item_toward_camera());
    bench.register_unit("vantor/it/ityelk");
    bench.register_port(kEye, eye, rt::return_kind::none);
    bench.register_port(kRandf, draw, rt::return_kind::f1);
    bench.register_port(kDiff, diff, rt::return_kind::none);
    bench.register_port(kNormalize, normalize, rt::return_kind::f1);
    rt::Cpu& c = bench.cpu();
    // Unusual constants, so that a folded one shows; the width's double is
    // no single.
    rt::write64(c, kWidth, std::bit_cast<u64>(40.1));
    rt::write64(c, kCentre, std::bit_cast<u64>(0.5000001));
    rt::write32(c, kHeight, bits(20.0f));
    rt::write32(c, kSpeed, bits(3.5f));
    for (const u32 o : {0u, 4u, 8u}) rt::write32(c, kEyeAt + o, bits(o == 0 ? 24.2f : o == 4 ? 20.0f : -5.0f));
    rt::write32(c, kDraws, 0);
    rt::write32(c, kDraws + 4, bits(k.first));
    rt::write32(c, kDraws + 8, bits(k.second));
    rt::write32(c, kLog, 0);
    rt::write32(c, kGObj + 0x2C, kItem);
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kItem + 0x4C + 4 * i, bits(k.item[i]));
    for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    const u32 entry_r1 = c.regs.gpr[1];
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "", kTowardCamera, {kGObj, k.out}), entry_r1 - 36);
    EXPECT_EQ(rt::read32(c, kLog), 5u);
    EXPECT_EQ(testing::logged_word(c, kLog, 3, 8), kItem + 0x4C);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, TowardCameraLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_toward_camera_lockstep_test
