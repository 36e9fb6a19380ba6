// The shield raise, hold and drop in lockstep, in both floating-point modes:
// the raise's animation and the held shield's entry, the inline release test
// with its two drop sites in both interrupts and their action chains, the
// release latch, leaving the shield and the drop's interrupt.
#include "ft_shield_bench.h"

namespace korv::game::shield_lockstep {
namespace {

using ShieldHold = ShieldLockstep;

TEST_P(ShieldHold, RaiseAnimationOverBreakRaiseLengthAndKind) {
  const struct {
    const char* what;
    u32 broke, kind;
    f32 word0, raise;
  } cases[] = {
      {"raising", 0, 9, 2.0f, 8.0f},           {"reaches the raise length", 0, 9, 7.0f, 8.0f},
      {"raise length 0.0", 0, 9, 0.0f, 0.0f},  {"kind 14 held shield", 0, 14, 7.0f, 8.0f},
      {"broke", 1, 9, 7.0f, 8.0f},             {"NaN frames", 0, 9, kNaN, 8.0f},
      {"NaN raise length", 0, 9, 1.0f, kNaN}, {"odd fraction", 0, 9, 0.7f, 3.3f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    rt::write32(b.cpu(), kAnswers + 24, k.broke);
    b.fighter_u32(0x4, k.kind);
    b.fighter(0x2340, k.word0);
    b.fighter(0x2E8, k.raise);
    b.fighter_u8(0x221B, 0x80);
    b.fighter_u8(0x2219, 0x02);
    b.fighter_u8(0x221A, 0x40);
    b.check(k.what, 0x800926DC);
    b.fighter_u8(0x2219, 0x02);
    b.fighter_u8(0x221A, 0x40);
    b.check(k.what, 0x80092908);
  }
}

TEST_P(ShieldHold, RaiseAndHoldInterruptsReleaseThenOfferTheirActions) {
  const struct {
    const char* what;
    Release release;
    u32 success;  // index in the held shield's chain, 6 for none
    u32 pressed;  // a guard press makes the raise's precise-guard test succeed
  } cases[] = {
      {"held, nothing", {0x80000000, 0, 3, 9, 5.5f, 0x80, 0x00, 0}, 6, 0},
      {"held, dodge", {0x80000000, 0, 0, 9, 5.5f, 0x80, 0x00, 0}, 1, 0},
      {"held, jump", {0x80000000, 0, 1, 9, 0.0f, 0x00, 0x10, 0}, 4, 0},
      {"held, platform drop", {0x80000000, 0, 0xFFFFFFFF, 9, 0.0f, 0x80, 0x10, 0}, 5, 0},
      {"precise guard first", {0x80000000, 0, 2, 9, 5.5f, 0x80, 0x00, 0}, 0, 0x40},
      {"released, hold over", {0, 0, 3, 9, 0.0f, 0x80, 0x00, 0x08}, 6, 0x40},
      {"latched, hold -0.0", {0x80000000, 1, 3, 9, -0.0f, 0x80, 0x10, 0}, 6, 0},
      {"latched, NaN hold", {0x80000000, 1, 3, 9, kNaN, 0x80, 0x00, 0}, 6, 0},
      {"released, hold running", {0x00000001, 0, 3, 9, 0.25f, 0x80, 0x00, 0}, 2, 0},
      {"no bubble drops", {0x80000000, 0, 3, 9, 5.5f, 0x00, 0x00, 0x08}, 0, 0x40},
      {"no bubble, kind 14", {0x80000000, 0, 3, 14, 5.5f, 0x00, 0x00, 0}, 0, 0},
      {"released, kind 14", {0, 0, 3, 14, 0.0f, 0x80, 0x00, 0}, 0, 0},
  };
  for (const auto& k : cases) {
    for (const u32 fn : {0x80092758u, 0x80092A78u}) {
      const std::string what = fmt::format("{} in {:#x}", k.what, fn);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      set_release(b, k.release);
      b.fighter_u32(0x668, k.pressed);
      b.fighter_u8(0x672, 1);
      b.fighter(0x2340, 1.0f);
      // The raise's chain has the grab test of the raise between the roll and
      // the grab; the held shield's has not.
      const u32 slot[6] = {0, 1, 2, 4, 5, 6};
      succeed_at(b, 28, 7, k.success < 6 ? slot[k.success] : 7);
      b.check(what, fn);
    }
  }
}

TEST_P(ShieldHold, ReleaseLatchLeavingTheShieldAndTheDropInterrupt) {
  for (const u32 held : {0x80000000u, 0x7FFFFFFFu}) {
    for (const u32 kind : {9u, 14u}) {
      const std::string what = fmt::format("held {:#x} kind {}", held, kind);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter_u32(0x65C, held);
      b.fighter_u32(0x4, kind);
      b.fighter_u8(0x221F, held == 0x80000000 ? 0x08 : 0xF7);
      b.check(what, 0x80092BCC);
      b.check(what, 0x80092BE8);
      b.check(what, 0x800928CC);
    }
  }
  for (const u32 word7 : {0u, 1u, 0x80000000u}) {
    for (u32 success = 0; success <= 13; ++success) {
      const std::string what = fmt::format("word 7 {:#x}, test {} succeeds", word7, success);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter_u32(0x235C, word7);
      succeed_at(b, 56, 11, success);
      rt::write32(b.cpu(), kAnswers + 96, success == 11 ? 1 : 0);
      rt::write32(b.cpu(), kAnswers + 32, success == 12 ? 1 : 0);
      rt::write32(b.cpu(), kAnswers + 48, success == 13 ? 1 : 0);
      b.check(what, 0x80092CFC);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ShieldHold, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::shield_lockstep
