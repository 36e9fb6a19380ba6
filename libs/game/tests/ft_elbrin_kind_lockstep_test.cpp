// Elbrin's kind unit in lockstep against guest code written from its
// steps: the death hook (two sites of the part-state setter), the item hooks
// over heavy items, hold kinds and the flag argument, the loaders of the
// special-attribute block (the clone's loader handed the record itself),
// the knockback hooks (two sites each), the release-effect callbacks over
// the effect flag and the kind (two sites of the spawn) and the neutral
// special's state-exit callback.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include <fmt/format.h>

#include "fighter_kind_lockstep.h"
#include "lockstep_expect.h"

const korv::testing::GuestCode& guest_code_ft_elbrin_kind_lockstep();

namespace korv::game::ft_elbrin_kind_lockstep_test {
namespace {

using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kGObj;
using fighter_kind_lockstep::logged_with_sp;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kOnDeath = 0x80136258, kOnItemPickup = 0x801362B0, kOnItemInvisible = 0x80136390;
constexpr u32 kOnItemVisible = 0x801363D8, kOnItemDrop = 0x80136420, kOnLoadForAurenz = 0x80136474;
constexpr u32 kOnLoad = 0x801364AC, kLoadSpecialAttrs = 0x801364E8, kOnKnockbackEnter = 0x80136520;
constexpr u32 kOnKnockbackExit = 0x80136564, kGroundReleaseEffect = 0x801365A8, kAirReleaseEffect = 0x8013666C;
constexpr u32 kStateExit = 0x80136730;
constexpr u32 kKindData = 0x80A50000, kDefaults = 0x80A51000, kBuffer = 0x80A52000, kParts = 0x80A40000;

struct Kind : fighter_kind_lockstep::KindBench {
  Kind() : KindBench(guest_code_ft_elbrin_kind_lockstep(), {"vantor/ft/kinds/ftElbrin/ftelbrin"}) {
    port(0x80074A4C, logged_with_sp<0x80074A4C, 3, 0>, none);
    port(0x8026B2B4, logged_with_sp<0x8026B2B4, 1, 0, 0>, r3);
    port(0x8026B320, logged_with_sp<0x8026B320, 1, 0, 1>, r3);
    port(0x80070FB4, logged_with_sp<0x80070FB4, 3, 0>, none);
    port(0x80070C48, logged_with_sp<0x80070C48, 2, 0>, none);
    port(0x80070CC4, logged_with_sp<0x80070CC4, 2, 0>, none);
    port(0x800704F0, logged_with_sp<0x800704F0, 2, 1>, none);
    port(0x800872A4, logged_with_sp<0x800872A4, 1, 0, 5>, r3);
    port(0x8005FDDC, logged_with_sp<0x8005FDDC, 3, 0>, r3);
    constant(-0x7000, 3.0f);
    constant(-0x6FFC, 0.0f);
    word(0x2C, 0xBF800000u);  // the facing: not an address
    word(0x10C, kKindData);
    word(0x1974, 0x80A60000);
    word(0x222C, 0x11111111);
    word(0x2200, 0x22222222);
    word(0x2340, 0x33333333);
    word(0x21BC, 0x44444444);
    word(0x5E8, kParts);
    put_word(kParts, 0x80B01230);
    put_word(kKindData + 4, kDefaults);
    for (u32 i = 0; i < 0xA0; i += 4) put_word(kDefaults + i, 0x80818283 + 0x04040404 * (i / 4));
    word(0x2D8, kBuffer);
    word(0x2D4, kBuffer + 0x400);
    for (u32 i = 0; i < 0x500; i += 4) put_word(kBuffer + i, 0xA5A5A5A5);
  }
  // The GObj's record +0x2C is the GObj's user data; a fighter record's own
  // +0x2C is its facing.
  void check_with(const std::string& what, u32 fn, u32 r3) {
    put_word(fighter_kind_lockstep::kLog, 0);
    testing::expect_clean_check(bench, counts, what, fn, {r3});
  }
};

TEST(ElbrinKindLockstep, DeathHookAndStateExitCallback) {
  for (const u32 fn : {kOnDeath, kStateExit}) {
    Kind b;
    b.check(fmt::format("{:08X}", fn), fn);
  }
}

TEST(ElbrinKindLockstep, ItemHooksOverHeavyItemsHoldKindsAndTheFlag) {
  for (const u32 heavy : {0u, 1u, 0x80000000u}) {
    for (const u32 hold : {0u, 1u, 2u, 3u, 4u, 5u, 0xFFFFFFFFu, 0x80000001u}) {
      for (const u32 flag : {0u, 1u, 0x80000000u}) {
        for (const u32 fn : {kOnItemPickup, kOnItemDrop}) {
          Kind b;
          b.answer(0, heavy);
          b.answer(1, hold);
          b.cpu().regs.gpr[4] = flag;
          b.check(fmt::format("{:08X} heavy {:X} hold {:X} flag {:X}", fn, heavy, hold, flag), fn);
        }
      }
    }
    for (const u32 fn : {kOnItemInvisible, kOnItemVisible}) {
      Kind b;
      b.answer(0, heavy);
      b.check(fmt::format("{:08X} heavy {:X}", fn, heavy), fn);
    }
  }
}

TEST(ElbrinKindLockstep, LoadersCopyTheDefaults) {
  {
    Kind b;
    b.check("load", kOnLoad);
  }
  {
    Kind b;
    b.check("reload", kLoadSpecialAttrs);
  }
  {
    Kind b;
    b.check_with("clone's load from the record", kOnLoadForAurenz, kFighter);
  }
}

TEST(ElbrinKindLockstep, KnockbackHooks) {
  for (const u32 fn : {kOnKnockbackEnter, kOnKnockbackExit}) {
    Kind b;
    b.check(fmt::format("{:08X}", fn), fn);
  }
}

TEST(ElbrinKindLockstep, ReleaseEffectsOverTheFlagAndTheKind) {
  for (const u32 fn : {kGroundReleaseEffect, kAirReleaseEffect}) {
    for (const u8 flags : {u8(0x00), u8(0x80), u8(0x7F), u8(0xFF)}) {
      for (const u32 kind : {18u, 26u, 0u, 0x8000001Au, 19u}) {
        Kind b;
        rt::write8(b.cpu(), kFighter + 0x2219, flags);
        b.answer(5, kind);
        b.check(fmt::format("{:08X} flags {:02X} kind {:X}", fn, flags, kind), fn);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_elbrin_kind_lockstep_test
