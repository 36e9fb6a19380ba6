// Umvari's up and down specials in lockstep against guest code written from
// their steps, in both floating-point modes: the egg's launch velocity over
// stick values around the dead zone and the cap, negative zero, facings
// other than exactly one and hold counts of both signs; the per-frame spawn
// and throw with a failed spawn and a throw word without an egg; the two
// landing stars from their two call sites; and the drop's fall-speed hold
// with not-a-number velocities.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_umvari_specials_lockstep();

namespace korv::game::ft_umvari_specials_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kAnswers = 0x80980000, kCopies = 0x80920000, kOut = 0x80930000, kSda2 = 0x804DF9E0;
constexpr u32 kLaunch = 0x8012DF8C, kPerFrame = 0x8012E110, kStars = 0x8012E644, kDropPhys = 0x8012E8CC;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

enum Slot : u32 { kEgg, kVy, kNone };

template <u32 Target, u32 Slot, u32 Ints, u32 Floats>
constexpr rt::HostFn stand_in = testing::answering_stand_in<Target, kAnswers, Slot, Ints, Floats>;

// cosf and sinf: log, then answer the single of the double function.
template <u32 Target, double (*Fn)(double)>
void trig(rt::Cpu& c) {
  testing::log_damage_call(c, Target, 0, 1);
  const f64 v = f64(f32(Fn(c.regs.fpr[1].ps0)));
  c.regs.fpr[1] = {v, v};
}

// lb_8000B1CC: logs and writes a joint position at r5.
void joint_position(rt::Cpu& c) {
  testing::log_damage_call(c, 0x8000B1CC, 3, 0);
  const f32 p[3] = {10.1f, -2.2f, 1e-39f};
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, bits(p[k]));
}

// A callee handed Vec3s: logs and copies the three words at r4 (and r5) to
// kCopies, after the copies of earlier calls.
template <u32 Target, u32 Ints, u32 Floats, u32 Vectors>
void vectors(rt::Cpu& c) {
  const u32 n = rt::read32(c, testing::kDamageCallLog);
  testing::log_damage_call(c, Target, Ints, Floats);
  for (u32 v = 0; v < Vectors; ++v)
    for (u32 k = 0; k < 3; ++k)
      rt::write32(c, kCopies + 0x20 * n + 12 * v + 4 * k, rt::read32(c, c.regs.gpr[4 + v] + 4 * k));
  c.regs.gpr[3] = rt::read32(c, kAnswers + 8 * kEgg);
}

// ft_80085134: the animation's vertical velocity.
void animation_velocity(rt::Cpu& c) {
  testing::log_damage_call(c, 0x80085134, 1, 0);
  rt::write32(c, kFighter + 0x84, rt::read32(c, kAnswers + 8 * kVy));
}

struct UmvariSpecialsLockstep : ::testing::TestWithParam<u8> {
  UmvariSpecialsLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_umvari_specials_lockstep());
    bench.register_unit("vantor/ft/kinds/ftUmvari/ftumvarispecialhi");
    bench.register_unit("vantor/ft/kinds/ftUmvari/ftumvarispeciallw");
    using namespace rt::return_kind;
    bench.register_port(0x80326240, trig<0x80326240, std::cos>, f1);
    bench.register_port(0x803263D4, trig<0x803263D4, std::sin>, f1);
    bench.register_port(0x8000B1CC, joint_position, none);
    bench.register_port(0x802B2A10, vectors<0x802B2A10, 3, 1, 1>, r3);
    bench.register_port(0x802B28C8, vectors<0x802B28C8, 3, 2, 2>, none);
    bench.register_port(0x802B2FC8, vectors<0x802B2FC8, 2, 1, 1>, r3);
    bench.register_port(0x80085134, animation_velocity, none);
    rt::Cpu& c = bench.cpu();
    c.regs.gpr[2] = kSda2;
    rt::write32(c, kSda2 - 0x7000, bits(0.0f));
    rt::write32(c, kSda2 - 0x6FFC, bits(1.0f));
    rt::write32(c, kSda2 - 0x6FF8, bits(-1.0f));
    rt::write32(c, kSda2 - 0x6FF0, 0x43300000);
    rt::write32(c, kSda2 - 0x6FEC, 0x80000000);
    rt::write32(c, kSda2 - 0x6FE8, 0x400921FB);
    rt::write32(c, kSda2 - 0x6FE4, 0x54442D18);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    for (u32 i = 0; i < 32; ++i) rt::write32(c, kParts + 16 * i, 0x80A50000 + 0x100 * i);
    const f32 attrs[][2] = {{0xEC, 80.0f},   {0xF0, 0.35f}, {0xF4, 0.05f},  {0xF8, 1.3f},   {0xFC, 2.1f},
                            {0x100, 0.037f}, {0x104, 4.5f}, {0x108, 7.25f}, {0x10C, 11.0f}, {0x110, 1.3f},
                            {0x114, -2.5f},  {0x118, 0.3f}, {0x11C, 1.7f}};
    for (const auto& a : attrs) f_attr(u32(a[0]), a[1]);
    f_at(0x2C, 1.0f);
  }
  ~UmvariSpecialsLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }

  void f_at(u32 offset, f32 v) { rt::write32(bench.cpu(), kFighter + offset, bits(v)); }
  void w_at(u32 offset, u32 v) { rt::write32(bench.cpu(), kFighter + offset, v); }
  void f_attr(u32 offset, f32 v) { rt::write32(bench.cpu(), kAttrs + offset, bits(v)); }
  u32 w(u32 offset) { return rt::read32(bench.cpu(), kFighter + offset); }
  void check(u32 addr, const std::string& what, u32 r4 = 0) {
    rt::write32(bench.cpu(), testing::kDamageCallLog, 0);
    bench.cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, addr, {kGObj, r4});
  }
  u32 calls() { return rt::read32(bench.cpu(), testing::kDamageCallLog); }

  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

INSTANTIATE_TEST_SUITE_P(BothModes, UmvariSpecialsLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(UmvariSpecialsLockstep, LaunchVelocityFollowsTheStick) {
  struct Case {
    const char* what;
    f32 stick, facing;
    u32 held;
  } const cases[] = {
      {"rest right", 0.0f, 1.0f, 0},
      {"rest left", 0.0f, -1.0f, 3},
      {"negative zero", -0.0f, 1.0f, 1},
      {"in the dead zone", 5.0f, 1.0f, 2},
      {"at the dead zone", 11.428572f, 1.0f, 0},
      {"aimed", 40.0f, 1.0f, 7},
      {"aimed back left", -40.0f, -1.0f, 7},
      {"capped", 200.0f, 1.0f, 30},
      {"capped back", -1e30f, -1.0f, 30},
      {"odd facing", 33.3f, 0.99999994f, 5},
      {"facing zero", 33.3f, 0.0f, 5},
      {"not a number", kNaN, 1.0f, 0},
      {"negative count", 60.0f, -1.0f, 0xFFFFFFF6},
      {"large count", -60.0f, 1.0f, 0x7FFFFFFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f_at(0x620, k.stick);
    f_at(0x2C, k.facing);
    w_at(0x2344, k.held);
    for (u32 i = 0; i < 3; ++i) rt::write32(bench.cpu(), kOut + 4 * i, 0xDEADBEEF);
    check(kLaunch, k.what, kOut);
    EXPECT_EQ(calls(), 2u);
    EXPECT_EQ(rt::read32(bench.cpu(), kOut + 8), 0u);
  }
  // A deviation close to pi minus the base angle: the left-facing angle's
  // double steps show against single ones.
  f_attr(0xF0, 1.8f);
  for (const f32 stick : {200.0f, 79.9f, -200.0f}) {
    SCOPED_TRACE(stick);
    f_at(0x620, stick);
    f_at(0x2C, -1.0f);
    check(kLaunch, "near pi", kOut);
  }
  f_attr(0xF0, 0.35f);
  // At rest the angle is the base angle, or pi minus it rounded once.
  f_at(0x620, 0.0f);
  f_at(0x2C, -1.0f);
  w_at(0x2344, 0);
  check(kLaunch, "rest left again", kOut);
  EXPECT_EQ(testing::damage_logged(bench.cpu(), 0, 36), bits(f32(3.141592653589793 - f64(1.3f))));
}

TEST_P(UmvariSpecialsLockstep, PerFrameSpawnsAndThrowsTheEgg) {
  // The velocity has its own test: here a stand-in that writes one.
  bench.register_port(kLaunch, vectors<kLaunch, 2, 0, 0>, rt::return_kind::none);
  struct Case {
    const char* what;
    u8 flags;
    u32 egg, throw_word, held, answer;
    f32 facing;
  } const cases[] = {
      {"nothing", 0x7F, 0, 0, 0, 0x80C00000, 1.0f},
      {"spawn", 0xFF, 0, 0, 0, 0x80C00000, -1.0f},
      {"failed spawn", 0x80, 0, 1, 0, 0, 1.0f},
      {"spawn and throw", 0x81, 0, 0x80000000, 9, 0x80C00000, 1.0f},
      {"throw", 0x01, 0x80C00100, 1, 0xFFFFFFFE, 0, -1.0f},
      {"throw word, no egg", 0x00, 0, 1, 4, 0, 1.0f},
      {"held, no word", 0x00, 0x80C00100, 0, 4, 0, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::write8(bench.cpu(), kFighter + 0x2210, k.flags);
    w_at(0x2238, k.egg);
    w_at(0x2200, k.throw_word);
    w_at(0x2344, k.held);
    w_at(0x2340, 0);
    w_at(0x21DC, 0x11111111);
    w_at(0x21E4, 0x22222222);
    f_at(0x2C, k.facing);
    rt::write32(bench.cpu(), kAnswers + 8 * kEgg, k.answer);
    check(kPerFrame, k.what);
  }
}

TEST_P(UmvariSpecialsLockstep, StarsAndTheDropsFallSpeed) {
  const f32 offsets[] = {0.3f, -0.3f, 1e-39f, 3e38f, kNaN};
  for (const f32 d : offsets) {
    SCOPED_TRACE(d);
    f_attr(0x118, d);
    w_at(0x21BC, kStars);
    check(kStars, "stars");
    EXPECT_EQ(calls(), 3u);
    EXPECT_EQ(w(0x21BC), 0u);
  }
  struct Case {
    f32 vy, fall;
    u32 ended;
  } const cases[] = {{-5.0f, -2.5f, 0}, {-2.0f, -2.5f, 0}, {-2.5f, -2.5f, 0}, {4.0f, -2.5f, 1},
                     {kNaN, -2.5f, 0},  {kNaN, -2.5f, 1},  {-2.0f, kNaN, 0},  {-0.0f, 0.0f, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.vy << " " << k.fall << " " << k.ended);
    f_attr(0x114, k.fall);
    w_at(0x2204, k.ended);
    rt::write32(bench.cpu(), kAnswers + 8 * kVy, bits(k.vy));
    check(kDropPhys, "drop");
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_specials_lockstep_test
