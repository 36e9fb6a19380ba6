// Tarsk's kind unit in lockstep against guest code written from its steps:
// the item hide and drop callbacks over the heavy test and the apply flag,
// the death clean-up (its two part resets and the order of its stores), the
// release-everything function's four calls, and the projectile's two
// releases. The callees' arguments and return addresses are compared.
#include <gtest/gtest.h>

#include "ft_quenti_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_tarsk_kind_lockstep();

namespace korv::game::ft_tarsk_kind_lockstep_test {
namespace {

using ft_quenti_lockstep::stand_in;

constexpr u32 kInvisible = 0x8011EE18, kDrop = 0x8011EEA8, kDeath = 0x8011EFE8, kRelease = 0x8011F060;
constexpr u32 kProjectileGone = 0x8011F16C, kDropProjectile = 0x8011F190;
constexpr u32 kItem = 0x80A60000, kProjectile = 0x80A70000;

enum Slot : u32 { kHeavy, kNone };

struct TarskKindLockstep : ::testing::Test, ft_quenti_lockstep::Bench {
  TarskKindLockstep() : Bench(guest_code_ft_tarsk_kind_lockstep(), "vantor/ft/kinds/ftTarsk/fttarsk") {
    using namespace rt::return_kind;
    port(0x8026B2B4, stand_in<0x8026B2B4, kHeavy, 1, 0>, r3);
    port(0x80070CC4, stand_in<0x80070CC4, kNone, 2, 0>, none);
    port(0x80070FB4, stand_in<0x80070FB4, kNone, 3, 0>, none);
    port(0x80074A4C, stand_in<0x80074A4C, kNone, 3, 0>, none);
    port(0x80122898, stand_in<0x80122898, kNone, 1, 0>, none);
    port(0x80121164, stand_in<0x80121164, kNone, 1, 0>, none);
    port(0x8011F68C, stand_in<0x8011F68C, kNone, 1, 0>, none);
    port(0x802C17DC, stand_in<0x802C17DC, kNone, 1, 0>, none);
    w_at(0x1974, kItem);
  }
  void hooks_set() {
    w_at(0x222C, kProjectile);
    w_at(0x21E4, 0x8011F060);
    w_at(0x21DC, 0x8011F060);
  }
};

TEST_F(TarskKindLockstep, HidingTheItemUnlessHeavy) {
  for (const u32 heavy : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(heavy);
    answer(kHeavy, heavy);
    check(kInvisible, "item hidden");
  }
}

TEST_F(TarskKindLockstep, DroppingTheItemRequestsNoVariant) {
  for (const u32 apply : {0u, 1u, 0x100u, 0x80000000u}) {
    SCOPED_TRACE(apply);
    answer(kHeavy, 1);
    check(kDrop, "item dropped", apply);
  }
}

TEST_F(TarskKindLockstep, DeathClearsTheKindVariables) {
  for (const u8 flags : {u8{0xFF}, u8{0x80}, u8{0x7F}}) {
    SCOPED_TRACE(int(flags));
    for (u32 off = 0x222C; off <= 0x2250; off += 4) w_at(off, 0xA5A5A5A5);
    b_at(0x2230, flags);
    check(kDeath, "death");
  }
}

TEST_F(TarskKindLockstep, ReleasingEverythingCallsTheFourReleases) {
  using namespace rt::return_kind;
  port(kDropProjectile, stand_in<kDropProjectile, kNone, 1, 0>, none);
  check(kRelease, "release everything");
}

TEST_F(TarskKindLockstep, TheProjectilesReleases) {
  for (const u32 item : {kProjectile, kProjectile + 1, 0u}) {
    SCOPED_TRACE(item);
    hooks_set();
    check(kProjectileGone, "projectile destroyed", item);
  }
  hooks_set();
  check(kDropProjectile, "projectile removed");
  w_at(0x222C, 0);
  check(kDropProjectile, "no projectile");
}

}  // namespace
}  // namespace korv::game::ft_tarsk_kind_lockstep_test
