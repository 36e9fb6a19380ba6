// The guard input tests, the guard-word setters, the shield's start-up, the
// raise entry and the entry by kind in lockstep, in both floating-point
// modes.
#include "ft_shield_bench.h"

namespace korv::game::shield_lockstep {
namespace {

using ShieldEntry = ShieldLockstep;

// Each case runs through three functions that take the same input: pressed bits at 0x668, the held
// word at 0x65C and a counter at 0x672. The case "nothing" sets the low-byte bits other than 0x60
// and the held bits other than 0x80000000, so a test with too wide a mask would react to it.
TEST_P(ShieldEntry, GuardInputTestsAndGuardWordSetters) {
  const struct {
    const char* what;
    u32 pressed, held;
    u8 counter;
    f32 health;
    u32 kind;
  } cases[] = {
      {"press in the window", 0x20, 0, 3, 37.3f, 9},
      {"press at the window falls to the held bit", 0x40, 0x80000000, 4, 37.3f, 9},
      {"press at the window, nothing held", 0x40, 0, 4, 37.3f, 9},
      {"held, health zero", 0, 0x80000000, 0, 0.0f, 9},
      {"held, health -0.0", 0, 0x80000000, 0, -0.0f, 9},
      {"held, negative health", 0, 0x80000000, 0, -2.5f, 9},
      {"held, NaN health", 0, 0x80000000, 0, kNaN, 9},
      {"held, kind 18", 0x1F, 0x80000000, 0, 37.3f, 18},
      {"held, kind 14", 0, 0xFFFFFFFF, 0, 37.3f, 14},
      {"press, kind 18", 0x60, 0, 0, 37.3f, 18},
      {"press, kind 14", 0x60, 0, 0, 37.3f, 14},
      {"nothing", 0x9F, 0x7FFFFFFF, 0, 37.3f, 9},
  };
  for (const auto& k : cases) {
    // The bench is built anew for each function, so flags changed by one cannot steer the next.
    for (const u32 fn : {0x80091A2Cu, 0x80091A4Cu, 0x80091AD8u}) {
      const std::string what = fmt::format("{} in {:#x}", k.what, fn);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter_u32(0x668, k.pressed);
      b.fighter_u32(0x65C, k.held);
      b.fighter_u8(0x672, k.counter);
      b.fighter(0x1998, k.health);
      b.fighter_u32(0x4, k.kind);
      b.fighter_u32(0x2360, 0x5A5A5A5A);
      b.fighter_u8(0x221C, 0x81);
      b.fighter_u8(0x2219, 0x01);
      b.fighter_u8(0x221A, 0x40);
      b.fighter_u8(0x221B, 0x02);
      testing::expect_clean_check(b.bench, b.counts, what, fn, {kGObj, 0xC0FFEE01});
    }
  }
  // 3.0e9 and -3.0e9 lie outside the i32 range of about 2.147e9 either way, and NaN has no integer
  // value at all.
  for (const f32 v : {12.7f, -3.5f, 0.0f, kNaN, 3.0e9f, -3.0e9f}) {
    const std::string what = fmt::format("frames {}", v);
    Bench b(GetParam());
    b.common(0x68, v);
    b.check(what, 0x80091B9C);
    b.check(what, 0x80091B90, 0xDEADBEEF);
  }
}

TEST_P(ShieldEntry, StartUpPressDepthAndEntriesByKind) {
  const struct {
    const char* what;
    f32 trigger, dead_zone;
    u32 joint_flags, kind;
  } cases[] = {
      {"pressed", 0.77f, 0.3f, 0x40, 9},
      {"below the dead zone", 0.1f, 0.3f, 0x40, 9},
      {"at the dead zone", 0.3f, 0.3f, 0x40, 9},
      {"fully pressed", 1.0f, 0.3f, 0x40, 9},
      {"NaN trigger", kNaN, 0.3f, 0x40, 9},
      {"dead zone 1.0", 0.5f, 1.0f, 0x40, 9},
      {"dead zone 1.0 at 1.0", 1.0f, 1.0f, 0x40, 9},
      {"matrix marked", 0.77f, 0.3f, 0x00800040, 9},
      {"matrix not marked", 0.77f, 0.3f, 0x02000000, 9},
      {"kind 18", 0.77f, 0.3f, 0x40, 18},
      {"kind 14", 0.77f, 0.3f, 0x40, 14},
  };
  // The dead-zone cases sit below, on and above the limit: 0.1, 0.3 and 0.77 against 0.3. A dead
  // zone of 1.0 leaves a range of 1.0 - 1.0 = 0 above it.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (const u32 fn : {0x800921DCu, 0x800924C0u, 0x800923B4u}) {
      Bench b(GetParam());
      b.fighter(0x650, k.trigger);
      b.common(0x10, k.dead_zone);
      rt::write32(b.cpu(), kShieldJoint + 0x14, k.joint_flags);
      b.fighter_u32(0x4, k.kind);
      b.fighter_u8(0x221C, 0xF1);
      b.fighter_u8(0x2219, 0x01);
      b.fighter_u8(0x221A, 0x40);
      b.fighter_u8(0x221B, 0x02);
      // The twelve words from 0x2340 to 0x236C get distinct values, so a word the code should set
      // but leaves, or sets in the wrong place, differs. This also replaces the values the bench
      // constructor put there.
      for (u32 w = 0; w < 12; ++w) b.fighter_u32(0x2340 + 4 * w, 0x3F000000 + w);
      b.check(fmt::format("{} in {:#x}", k.what, fn), fn);
    }
  }
  Bench b(GetParam());
  for (const u32 id : {1047u, 0u, 0xFFFFFFFFu}) {
    b.cpu().regs.gpr[5] = kShieldJoint;
    testing::expect_clean_check(b.bench, b.counts, "effect spawn", 0x80092158, {kGObj, id, kShieldJoint});
  }
}

// The alias gives these tests a suite name of their own, and the instantiation has to use that
// same name to reach them.
INSTANTIATE_TEST_SUITE_P(FpModes, ShieldEntry, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::shield_lockstep
