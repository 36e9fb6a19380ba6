// Saxil's up-special launches in lockstep against guest code written from
// their steps, in both floating-point modes: the inline square root of the
// stick and its clamp, the threshold, the floor-angle and platform tests of
// the ground launch and its hand-over to the air launch, the turn before
// the angle, the straight-up launch with its cosine of a rounded right
// angle, the fused speeds and the travel set-up.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_saxil_up_launch_lockstep();

namespace korv::game::ft_saxil_up_launch_lockstep_test {
namespace {

using puvel_lockstep::answers_f1;
using puvel_lockstep::answers_r3;
using puvel_lockstep::arc_tangent;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kAnswers = 0x80A70000, kPlatform = kAnswers, kAngle = kAnswers + 4;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 kGroundLaunch = 0x80145990, kAirLaunch = 0x80145B94;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The turn: the facing flipped, so a read before it shows.
void update_facing(rt::Cpu& c) {
  logged<0x8007D9FC, 1>(c);
  // The facing is a float, so flipping its sign bit turns 0x3F800000 (1.0) into 0xBF800000 (-1.0)
  // without any rounding.
  const u32 at = c.regs.gpr[3] + 0x2C;
  rt::write32(c, at, rt::read32(c, at) ^ 0x80000000u);
}

template <u32 Target, bool Sine>
void trig(rt::Cpu& c) {
  logged<Target, 0, 1>(c);
  const f64 x = c.regs.fpr[1].ps0;
  // Rounding to f32 and widening again leaves a value a single can hold, and both halves of the
  // register get it.
  const f64 v = f32(Sine ? std::sin(x) : std::cos(x));
  c.regs.fpr[1] = {v, v};
}

struct SaxilUpLaunchLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SaxilUpLaunchLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_saxil_up_launch_lockstep());
    bench.register_unit("vantor/ft/kinds/ftSaxil/ftsaxilspecialhi");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8006F190, logged<0x8006F190, 1, 1>, rt::return_kind::none},
        {0x8007B62C, logged<0x8007B62C, 2>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x8000D790, answers_f1<0x8000D790, 2, kAngle, 4>, rt::return_kind::f1},
        {0x8009A134, answers_r3<0x8009A134, 1, kPlatform>, rt::return_kind::r3},
        {0x8007D9FC, update_facing, rt::return_kind::none},
        {0x8007DA24, logged<0x8007DA24, 1>, rt::return_kind::none},
        {0x8007D60C, logged<0x8007D60C, 1>, rt::return_kind::none},
        {0x80022C30, arc_tangent, rt::return_kind::f1},
        {0x80326240, trig<0x80326240, false>, rt::return_kind::f1},
        {0x803263D4, trig<0x803263D4, true>, rt::return_kind::f1},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    rt::write32(c, kSda2 - 0x6FF8, 0x3A83126F);
    rt::write32(c, kSda2 - 0x6FF4, 0x3FC90FDB);
    set(kSda2 - 0x6FF0, 35.0f);
    rt::write64(c, kSda2 - 0x6FE8, std::bit_cast<u64>(0.5));
    rt::write64(c, kSda2 - 0x6FE0, std::bit_cast<u64>(3.0));
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kAttrs + 0x50, 0x80000011);
    set(kAttrs + 0x58, 0.4f);
    set(kAttrs + 0x5C, 1.0f / 3.0f);
    set(kAttrs + 0x60, 2.6f);
    rt::write32(c, kFighter + 0x168, 0x123456F3);
    set(kFighter + 0x844, 0.0f);
    set(kFighter + 0x848, 1.0f);
    // The pattern makes a clear that one side leaves out visible in these 88 words, which a start
    // from zeros would hide.
    for (u32 off = 0x2200; off < 0x2360; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    // The two halves differ in each register, as 2.5 and -2.0 in f2, so a result that sets one
    // half and leaves the other stale shows.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

// Lengths run from 0 through 0.36 for (0.3, 0.2) to 1.41 for (1, 1). (0.4, 0) and (0.2828427,
// 0.2828427) both come to about 0.4, the value set at kAttrs + 0x58, so rounding in the square
// root can decide them.
constexpr struct {
  f32 x, y;
} kSticks[] = {{0.0f, 0.0f},    {0.3f, 0.2f},      {0.4f, 0.0f},   {-0.8f, 0.1f}, {1.0f, 1.0f},
               {0.001f, 0.99f}, {-0.0011f, -0.7f}, {0.7f, -0.71f}, {-1.0f, 0.0f}, {0.2828427f, 0.2828427f}};

TEST_P(SaxilUpLaunchLockstep, AirLaunchAimsOrGoesStraightUp) {
  for (const auto& stick : kSticks) {
    for (const f32 facing : {1.0f, -1.0f}) {
      // All bits clear and then all set, so a flag that is raised shows in the first case and one
      // that is cleared in the second.
      for (const u8 bytes : {u8(0), u8(0xFF)}) {
        field(0x620, stick.x);
        field(0x624, stick.y);
        field(0x2C, facing);
        rt::write8(cpu(), kFighter + 0x2223, bytes);
        rt::write8(cpu(), kFighter + 0x221E, bytes);
        check(fmt::format("stick {} {} facing {} bytes {:#x}", stick.x, stick.y, facing, bytes), kAirLaunch);
      }
    }
  }
}

TEST_P(SaxilUpLaunchLockstep, GroundLaunchSlidesOrHandsOverToTheAir) {
  for (const auto& stick : kSticks) {
    // The middle two numbers are neighbouring singles: 1.5707964f has the bits 0x3FC90FDB written
    // to the constants above and 1.5707963f lies one step below, so a wrongly strict angle test
    // shows. A NaN fails every ordered comparison, which shows a test written the other way round.
    for (const f32 angle : {1.0f, 1.5707963f, 1.5707964f, 2.5f, kNaN}) {
      for (const u32 platform : {0u, 1u}) {
        for (const f32 facing : {1.0f, -1.0f}) {
          field(0x620, stick.x);
          field(0x624, stick.y);
          field(0x2C, facing);
          set(kAngle, angle);
          rt::write32(cpu(), kPlatform, platform);
          check(fmt::format("stick {} {} angle {} platform {} facing {}", stick.x, stick.y, angle, platform, facing),
                kGroundLaunch);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SaxilUpLaunchLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_saxil_up_launch_lockstep_test
