// Vimmel's kind callbacks in lockstep against guest code written from their
// steps: the life reset, the load over load-flag bytes and the reload of the
// attribute block, the moves' clean-up, the full-charge colour over counts
// around 6, the held-item hooks over every hold kind with heavy and light
// items and flags, and the knockback pair.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "fighter_kind_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_vimmel_base_lockstep();

namespace korv::game::ft_vimmel_base_lockstep_test {
namespace {

using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::logged;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kOnDeath = 0x80110094, kOnLoad = 0x801100EC, kCleanUp = 0x80110198, kFullCharge = 0x801101CC;
constexpr u32 kPickup = 0x80110204, kInvisible = 0x801102E4, kVisible = 0x8011032C, kDrop = 0x80110374;
constexpr u32 kReload = 0x801103C8, kKnockEnter = 0x80110408, kKnockExit = 0x8011044C;
constexpr u32 kKindData = 0x80A50000, kTemplate = 0x80A51000, kBuffer = 0x80A52000, kLive = 0x80A53000;
constexpr u32 kItemList = 0x80A54000;

struct Base : fighter_kind_lockstep::KindBench {
  Base() : KindBench(guest_code_ft_vimmel_base_lockstep(), {"vantor/ft/kinds/ftVimmel/ftvimmel"}) {
    port(0x80074A4C, logged<0x80074A4C, 3, 0>, none);
    port(0x8026B3F8, logged<0x8026B3F8, 2, 0>, none);
    port(0x80111FBC, logged<0x80111FBC, 1, 0>, none);
    port(0x80110E88, logged<0x80110E88, 1, 0>, none);
    port(0x800BFFD0, logged<0x800BFFD0, 3, 0>, none);
    port(0x8026B2B4, logged<0x8026B2B4, 1, 0, 2>, r3);
    port(0x8026B320, logged<0x8026B320, 1, 0, 3>, r3);
    port(0x80070FB4, logged<0x80070FB4, 3, 0>, none);
    port(0x80070C48, logged<0x80070C48, 2, 0>, none);
    port(0x80070CC4, logged<0x80070CC4, 2, 0>, none);
    port(0x800704F0, logged<0x800704F0, 2, 1>, none);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 3.0f);
    word(0x10C, kKindData);
    put_word(kKindData + 4, kTemplate);
    put_word(kKindData + 0x48, kItemList);
    for (u32 i = 0; i < 4; ++i) put_word(kItemList + 4 * i, 0x80A57000 + 0x100 * i);
    word(0x2D8, kBuffer);
    // One word past the block, so that a copy one word too long shows.
    for (u32 i = 0; i < 0x78; i += 4) put_word(kTemplate + i, 0x80C0FF00 + i);
    word(0x1974, 0x80A58000);
    for (const u32 off : {0x222Cu, 0x2230u, 0x2234u}) word(off, 0x80000000 | off);
  }
};

TEST(VimmelBaseLockstep, LifeLoadAndCleanUp) {
  for (const u8 status : {u8(0x00), u8(0x80), u8(0xFE), u8(0x01)}) {
    Base b;
    rt::write8(b.cpu(), kFighter + 0x2224, status);
    b.check(fmt::format("load status {:02X}", status), kOnLoad);
    b.word(0x2D4, kLive);
    b.put_word(kTemplate + 0x10, 0x12345678);
    b.check("reload", kReload);
    b.check("death", kOnDeath);
    b.check("clean-up", kCleanUp);
  }
  for (const u32 count : {5u, 6u, 7u, 0x80000006u, 0x106u}) {
    Base b;
    b.word(0x222C, count);
    b.check(fmt::format("full charge {:X}", count), kFullCharge);
  }
}

TEST(VimmelBaseLockstep, HeldItemAndKnockbackHooks) {
  for (const u32 heavy : {0u, 1u, 0x80000000u}) {
    for (const u32 hold : {0u, 1u, 2u, 3u, 4u, 5u, 0xFFFFFFFFu}) {
      for (const u32 flag : {0u, 1u, 0x100u}) {
        const std::string what = fmt::format("heavy {:X} hold {:X} flag {:X}", heavy, hold, flag);
        Base b;
        b.answer(2, heavy);
        b.answer(3, hold);
        b.cpu().regs.gpr[4] = flag;
        b.check("pickup " + what, kPickup);
        b.check("invisible " + what, kInvisible);
        b.check("visible " + what, kVisible);
        b.cpu().regs.gpr[4] = flag;
        b.check("drop " + what, kDrop);
      }
    }
  }
  Base b;
  b.check("knockback enter", kKnockEnter);
  b.check("knockback exit", kKnockExit);
}

}  // namespace
}  // namespace korv::game::ft_vimmel_base_lockstep_test
