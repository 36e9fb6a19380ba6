// The ready-made physics routines in lockstep against guest code written from
// their steps, in both floating-point modes: the dead-zone edge and NaN
// sticks, the friction speed edge, the animation flag, signed zeros,
// denormals and arguments that are not singles; the callees' stand-ins log
// their arguments and return addresses into guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub25b_lockstep.h"
#include "sub26b_physics_routines.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub26b_physics_routines();
const korv::testing::GuestCode& guest_code_sub26b_physics_callees();
const korv::testing::GuestCode& guest_code_sub26b_trig_callees();

namespace korv::game::sub26_tests {
namespace {

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kModifier = 0x80530000;
constexpr u32 kLog = 0x80700000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kTiny = 1.0e-40f;  // a denormal: the two modes part here

// One fighter: the fields the routines read, and the routine's arguments.
struct Case {
  const char* name;
  u32 fn;
  // Go into f1 to f3 as doubles, without rounding to single: 0.3 here is not the value of 0.3f.
  // ft_80084E1C takes the dead zone, the acceleration factor and the speed factor in them;
  // ft_80085030 and ft_800850E0 take a friction and a direction in the first two.
  f64 f1 = 0, f2 = 0, f3 = 0;
  f32 stick = 0.0f;
  f32 velocity = 0.0f;
  // The animation's translation, at +0x6AC and +0x6A8. A row that names neither gets these
  // defaults.
  f32 forward = 1.1f, up = 0.3f;
  f32 facing = -1.0f, second = 0.7071f;
  f32 angle = 0.0f;
  u8 fast_fall = 0;  // bit 0x08 of +0x221A before the call
  u8 starts = 0;     // the fast-fall check sets it
  u8 anim = 0;       // byte +0x594
  u32 modifier = 0;  // +0x197C
};

// The edges are chosen in pairs. A stick of -0.5 against a dead zone of 0.5 still drifts, while
// 0.29 against 0.3 does not. A velocity of 1.5 is at the friction speed, and 1.5000001f is the
// next single above it. Animation bytes 0x7F and 0x80 differ in every bit, but it is the top bit
// that picks the branch.
const Case kCases[] = {
    {.name = "drift outside the dead zone", .fn = ft_80084E1C, .f1 = 0.2875, .f2 = 0.1, .f3 = 1.1, .stick = 0.7f},
    {.name = "drift on the dead zone", .fn = ft_80084E1C, .f1 = 0.5, .f2 = 0.3, .f3 = 0.7, .stick = -0.5f},
    {.name = "inside the dead zone", .fn = ft_80084E1C, .f1 = 0.3, .f2 = 0.1, .f3 = 1.1, .stick = 0.29f},
    {.name = "NaN stick", .fn = ft_80084E1C, .f1 = 0.3, .f2 = 0.1, .f3 = 1.1, .stick = kNaN},
    {.name = "NaN dead zone", .fn = ft_80084E1C, .f1 = f64(kNaN), .f2 = 0.1, .f3 = 1.1, .stick = 0.9f},
    {.name = "fast fall begins", .fn = ft_80084E1C, .f1 = 0.2, .f2 = 0.05, .f3 = 0.9, .stick = -0.95f, .starts = 1},
    {.name = "fast falling", .fn = ft_80084E1C, .f1 = 0.0, .f2 = 0.05, .f3 = 0.9, .stick = -0.0f, .fast_fall = 0x08},
    {.name = "denormal stick", .fn = ft_80084E1C, .f1 = 0.0, .f2 = 3.0, .f3 = 2.0, .stick = kTiny},
    {.name = "fall and air friction", .fn = ft_80084EEC},
    {.name = "friction at the speed", .fn = ft_80084F3C, .velocity = 1.5f},
    {.name = "friction above it", .fn = ft_80084F3C, .velocity = 1.5000001f},
    {.name = "friction above it backwards", .fn = ft_80084F3C, .velocity = -3.0f},
    {.name = "friction, NaN velocity", .fn = ft_80084F3C, .velocity = kNaN},
    {.name = "friction with the facing", .fn = ft_80084FA8, .velocity = 2.0f, .anim = 0x80},
    {.name = "friction with the facing, slow", .fn = ft_80084FA8, .velocity = -0.25f},
    {.name = "acceleration with +0x30", .fn = ft_80085004, .velocity = 0.45f, .anim = 0x80},
    {.name = "acceleration, flag clear", .fn = ft_80085030, .f1 = 0.3, .f2 = -0.8, .velocity = 0.45f, .anim = 0x7F},
    {.name = "acceleration, flag set", .fn = ft_80085030, .f1 = 0.3, .f2 = -0.8, .velocity = 0.45f, .anim = 0x80},
    {.name = "acceleration, denormal",
     .fn = ft_80085030,
     .f1 = 0.3,
     .f2 = 1.0,
     .velocity = kTiny,
     .forward = kTiny,
     .anim = 0x80},
    {.name = "velocity with the facing", .fn = ft_80085088, .anim = 0x80},
    {.name = "velocity with +0x30", .fn = ft_800850B4, .forward = 3.3f, .anim = 0xFF},
    {.name = "velocity, flag clear", .fn = ft_800850E0, .f1 = 0.3, .f2 = -0.8, .anim = 0x00},
    {.name = "velocity, flag set", .fn = ft_800850E0, .f1 = 0.3, .f2 = -0.8, .anim = 0x80},
    {.name = "x and y", .fn = ft_80085134, .forward = 2.7f, .facing = 1.0f},
    {.name = "x", .fn = ft_80085204, .forward = -0.0f},
    {.name = "y", .fn = ft_800851C0, .up = kNaN},
    {.name = "y, no modifier", .fn = ft_800851D0, .up = 0.35f},
    {.name = "y, modifier", .fn = ft_800851D0, .up = 0.35f, .modifier = 0x80540000},
    {.name = "y, modifier, denormal", .fn = ft_800851D0, .up = kTiny, .modifier = 1},
    {.name = "rotated, no angle", .fn = ft_80085154, .angle = 0.0f},
    {.name = "rotated", .fn = ft_80085154, .angle = 0.6f},
    {.name = "rotated back", .fn = ft_80085154, .forward = 2.5f, .up = -0.4f, .facing = 1.0f, .angle = -1.2f},
};

// Writes the bit pattern as an integer, so that NaNs, denormals and the sign of -0.0 reach guest
// memory unchanged in either mode.
void set_f32(rt::Cpu& cpu, u32 addr, f32 x) { rt::write32(cpu, addr, std::bit_cast<u32>(x)); }

TEST(Sub26PhysicsRoutinesLockstep, RoutinesMatchTheirGuestCode) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : kCases) {
      SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.name));
      // A new bench for each row and mode, so that no log entry or changed field carries over from
      // the run before.
      testing::LockstepBench b;
      b.load(guest_code_sub26b_physics_routines());
      b.load(guest_code_sub26b_physics_callees());
      b.load(guest_code_sub26b_trig_callees());
      b.register_unit("vantor/ft/ft_084E");
      rt::Cpu& cpu = b.cpu();
      rt::write32(cpu, kLog, kLog + 0x100);
      rt::write8(cpu, kLog + 4, c.starts);
      // The trigonometry is a simple formula and not a real cosine or sine; it only has to be the
      // same for both sides. For the angle 0.6 the two give 0.9375 - 0.36 = 0.5775 and 0.6 * 0.97
      // = 0.582.
      set_f32(cpu, kLog + 8, 0.9375f);  // cosf stand-in: c - x * x
      set_f32(cpu, kLog + 12, 0.97f);   // sinf stand-in: x * s
      rt::write32(cpu, 0x804D6554, kCommonData);
      set_f32(cpu, kCommonData + 0x6C, 2.5f);
      rt::write32(cpu, 0x804D6520, kModifier);
      set_f32(cpu, kModifier + 0x14, 0.55f);
      rt::write32(cpu, kGObj + 0x2C, kFighter);
      set_f32(cpu, kFighter + 0x2C, c.facing);
      set_f32(cpu, kFighter + 0x30, c.second);
      set_f32(cpu, kFighter + 0xE4, 9.0f);
      set_f32(cpu, kFighter + 0xEC, c.velocity);
      // The speed above which ground friction is multiplied. Above 1.5 the 0.083 at +0x128 is
      // multiplied by the 2.5 from the common data, which gives about 0.2075.
      set_f32(cpu, kFighter + 0x118, 1.5f);
      set_f32(cpu, kFighter + 0x128, 0.083f);
      set_f32(cpu, kFighter + 0x16C, 0.095f);
      set_f32(cpu, kFighter + 0x170, 1.7f);
      set_f32(cpu, kFighter + 0x180, 0.0225f);
      rt::write8(cpu, kFighter + 0x594, c.anim);
      set_f32(cpu, kFighter + 0x620, c.stick);
      set_f32(cpu, kFighter + 0x6A4, 99.0f);
      set_f32(cpu, kFighter + 0x6A8, c.up);
      set_f32(cpu, kFighter + 0x6AC, c.forward);
      set_f32(cpu, kFighter + 0x6BC, c.angle);
      rt::write32(cpu, kFighter + 0x197C, c.modifier);
      // Bits 0x40 and 0x01 are set in every row, so that a test of the wrong bit, or a store that
      // loses the neighbours of 0x08, has something to show up against.
      rt::write8(cpu, kFighter + 0x221A, u8(0x41 | c.fast_fall));
      cpu.regs.gpr[3] = kGObj;
      cpu.regs.fpr[1].ps0 = c.f1;
      cpu.regs.fpr[2].ps0 = c.f2;
      cpu.regs.fpr[3].ps0 = c.f3;
      sub25b_tests::expect_clean(b, c.fn);
    }
  }
  // The mode outlives the loop, so it is put back for the tests that run after this one.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub26_tests
