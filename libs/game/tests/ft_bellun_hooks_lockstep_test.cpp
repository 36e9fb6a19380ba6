// Bellun's kind hooks, neutral special and cape functions in lockstep
// against guest code written from their steps: the spawn reset and the
// loaders' copies, the held-item hooks over every hold kind with heavy and
// light items, the knockback pair, the menu fighter's two ids; the variant
// draw over every history (its candidate list in the frame), the neutral
// states and switches, the projectile of each kind with the request bit
// among other bits; and the cape's making, hitlag, reset and removal, and
// the state test of the cape's owner on each side of the move's two states.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_bellun_hooks_lockstep();

namespace korv::game::ft_bellun_hooks_lockstep_test {
namespace {

using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kGObj;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kOnDeath = 0x800E08CC, kLoadForClone = 0x800E0920, kOnLoad = 0x800E0960, kTakeDamage = 0x800E0A00;
constexpr u32 kPickup = 0x800E0A20, kInvisible = 0x800E0B00, kVisible = 0x800E0B48, kDrop = 0x800E0B90;
constexpr u32 kReload = 0x800E0BE4, kKnockEnter = 0x800E0C24, kKnockExit = 0x800E0C68, kDemo = 0x800E0CAC;
constexpr u32 kDraw = 0x800E0D1C, kEnter = 0x800E0DA8, kAnim = 0x800E0E18, kIasa = 0x800E0E54, kPhys = 0x800E0E84;
constexpr u32 kColl = 0x800E0EA4, kSpawn = 0x800E0EE0, kAirEnter = 0x800E1040, kAirAnim = 0x800E10B0;
constexpr u32 kAirIasa = 0x800E10EC, kAirPhys = 0x800E111C, kAirColl = 0x800E113C, kToAir = 0x800E1178;
constexpr u32 kToGround = 0x800E11E0, kCreateCape = 0x800E1248, kReset = 0x800E132C, kRemoveCape = 0x800E1368;
constexpr u32 kEnterHitlag = 0x800E13C8, kExitHitlag = 0x800E13F8, kCapeCheck = 0x800E1428;
// Each area starts at least 0x1000 from the next, so an address in the log or in a mismatch tells
// by itself which area was read or written.
constexpr u32 kKindData = 0x80A50000, kTemplate = 0x80A51000, kBuffer = 0x80A52000, kLive = 0x80A53000;
constexpr u32 kItemList = 0x80A54000, kParts = 0x80A40000, kWords = 0x80A56000;

// Logs the call first, then fills the three words at r5 from answer slots 10 to 12. The fixture
// sets those to the bit patterns of 1.0, -2.5 and 9.0, so a swapped coordinate shows.
void part_position(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8000B1CC, 3, 0);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, slot(c, 10 + i));
}

// Every callee is ported as a logger, so the arguments of each call are compared along with
// memory. The fourth template argument of logged is the answer slot returned in r3: slot 1 for
// 0x8006F238, slot 4 for the random draw at 0x80380580, and slot 5 for both floor checks, which
// therefore always give the same answer.
struct Hooks : fighter_kind_lockstep::KindBench {
  Hooks()
      : KindBench(guest_code_ft_bellun_hooks_lockstep(),
                  {"vantor/ft/kinds/ftBellun/ftbellun", "vantor/ft/kinds/ftBellun/ftbellunspecialn",
                   "vantor/ft/kinds/ftBellun/ftbellunspecials"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8007500C, logged<0x8007500C, 2, 0, 0>, r3);
    port(0x8000B1CC, part_position, none);
    port(0x80074A4C, logged<0x80074A4C, 3, 0>, none);
    port(0x8026B3F8, logged<0x8026B3F8, 2, 0>, none);
    port(0x8026B2B4, logged<0x8026B2B4, 1, 0, 2>, r3);
    port(0x8026B320, logged<0x8026B320, 1, 0, 3>, r3);
    port(0x80070FB4, logged<0x80070FB4, 3, 0>, none);
    port(0x80070C48, logged<0x80070C48, 2, 0>, none);
    port(0x80070CC4, logged<0x80070CC4, 2, 0>, none);
    port(0x800704F0, logged<0x800704F0, 2, 1>, none);
    port(0x80380580, logged<0x80380580, 1, 0, 4>, r3);
    port(0x8006F238, logged<0x8006F238, 1, 0, 1>, r3);
    port(0x8008A2BC, logged<0x8008A2BC, 1, 0>, none);
    port(0x8008A4D4, logged<0x8008A4D4, 1, 0>, none);
    port(0x80084F3C, logged<0x80084F3C, 1, 0>, none);
    port(0x80082708, logged<0x80082708, 1, 0, 5>, r3);
    port(0x802C0510, logged<0x802C0510, 4, 1, -1, -1, 4>, none);
    port(0x8029B6F8, logged<0x8029B6F8, 3, 1, -1, -1, 4>, none);
    port(0x8005FDDC, logged<0x8005FDDC, 4, 0, 7>, r3);
    port(0x800CC730, logged<0x800CC730, 1, 0>, none);
    port(0x800CCAAC, logged<0x800CCAAC, 1, 0>, r3);
    port(0x80084DB0, logged<0x80084DB0, 1, 0>, none);
    port(0x80081D0C, logged<0x80081D0C, 1, 0, 5>, r3);
    port(0x8007D5D4, logged<0x8007D5D4, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    port(0x802B2560, logged<0x802B2560, 4, 1, 6, -1, 4>, r3);
    port(0x802B2674, logged<0x802B2674, 1, 0>, none);
    port(0x802B26C0, logged<0x802B26C0, 1, 0>, none);
    port(0x802B26E0, logged<0x802B26E0, 1, 0>, none);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    constant(-0x5FF8, 3.0f);
    word(0x10C, kKindData);
    put_word(kKindData + 4, kTemplate);
    put_word(kKindData + 0x48, kItemList);
    put_word(kItemList, 0x80A57000);
    put_word(kItemList + 4, 0x80A57100);
    put_word(kItemList + 8, 0x80A57200);
    word(0x2D8, kBuffer);
    // Each of the 36 template words holds its own offset (0x80C0FF00 at 0, 0x80C0FF8C at the end),
    // so a skipped or shifted word in a copy cannot go unnoticed.
    for (u32 i = 0; i < 0x90; i += 4) put_word(kTemplate + i, 0x80C0FF00 + i);
    word(0x1974, 0x80A58000);
    word(0x5E8, kParts);
    // Part entries are 16 bytes apart. Answer slot 0 returns part 23, whose entry at 23 * 16 =
    // 0x170 holds 0x80B00170, so a wrong index or stride changes the pointer that reaches the log.
    for (u32 i = 0; i < 0x400; i += 4) put_word(kParts + i, 0x80B00000 + i);
    answer(0, 23);
    answer(6, 0x80A59000);
    answer(10, 0x3F800000);
    answer(11, 0xC0200000);
    answer(12, 0x41100000);
    field(0x2C, -1.0f);
    field(0x894, 21.5f);
  }
};

TEST(BellunHooksLockstep, SpawnResetLoadersAndRebuild) {
  Hooks b;
  // The two history words and the cape pointer start out nonzero, so a reset that skips one of
  // them leaves a visible difference.
  b.word(0x222C, 3);
  b.word(0x2230, 0x80000000);
  b.word(0x223C, 0x80A59000);
  b.check("spawn", kOnDeath);
  // All three values have the lowest bit clear while the bits above it vary, so a change to the
  // neighbouring bits shows as well as one to the lowest.
  for (const u8 status : {u8(0x00), u8(0x80), u8(0xFE)}) {
    Hooks l;
    rt::write8(l.cpu(), kFighter + 0x2224, status);
    l.put_word(kTemplate + 0x14, 0x800000A5);
    l.check(fmt::format("load status {:02X}", status), kOnLoad);
    // 0x2D4 is the pointer the specials read their attributes through and 0x2D8 holds the load
    // buffer. Keeping them on different areas shows which one a copy goes to. The template word at
    // 0x14 also changes from 0x800000A5 to 0x12, so data left from the first load cannot pass for
    // a fresh copy.
    l.word(0x2D4, kLive);
    l.put_word(kTemplate + 0x14, 0x12);
    l.check("rebuild", kReload);
    l.word(0x2D4, kLive);
    // The clone loader is given the fighter itself as its argument, so it is called on the bench
    // directly and the log has to be emptied by hand first.
    l.put_word(kLog, 0);
    testing::expect_clean_check(l.bench, l.counts, "clone load", kLoadForClone, {kFighter});
    l.check("taking damage", kTakeDamage);
  }
}

TEST(BellunHooksLockstep, HeldItemAndKnockbackHooks) {
  for (const u32 heavy : {0u, 1u, 0x80000000u}) {
    // Holds 0 to 5 cover the small values one by one; 0xFFFFFFFF is -1 as a signed word and the
    // largest unsigned one, so it shows how a range test on the hold treats the sign.
    for (const u32 hold : {0u, 1u, 2u, 3u, 4u, 5u, 0xFFFFFFFFu}) {
      // 0x100 is nonzero as a word but zero in its low byte, so it separates a test of the whole
      // register from a test of one byte.
      for (const u32 flag : {0u, 1u, 0x100u}) {
        const std::string what = fmt::format("heavy {:X} hold {:X} flag {:X}", heavy, hold, flag);
        Hooks b;
        b.answer(2, heavy);
        b.answer(3, hold);
        b.cpu().regs.gpr[4] = flag;
        b.check("pickup " + what, kPickup);
        b.check("invisible " + what, kInvisible);
        b.check("visible " + what, kVisible);
        // The first three hooks run with an item pointer in 0x1974, while drop runs with none.
        b.word(0x1974, 0);
        // r4 is a volatile register, so the flag may be gone after the earlier calls and is loaded
        // again.
        b.cpu().regs.gpr[4] = flag;
        b.check("drop " + what, kDrop);
      }
    }
  }
  Hooks k;
  k.check("knockback enter", kKnockEnter);
  k.check("knockback exit", kKnockExit);
}

TEST(BellunHooksLockstep, MenuFighterIds) {
  // 9 and 10 are the two ids with motion file names in the next test. 8 and 11 are their
  // neighbours, and 0x80000009 differs from 9 in the sign bit alone.
  for (const u32 id : {8u, 9u, 10u, 11u, 0xFFFFFFFFu, 0x80000009u}) {
    Hooks b;
    // The two output words start with different marks, so an id that writes nothing leaves them
    // readable, and a swapped pair of pointers shows.
    b.put_word(kWords, 0xAAAAAAAA);
    b.put_word(kWords + 4, 0xBBBBBBBB);
    b.cpu().regs.gpr[3] = id;
    b.cpu().regs.gpr[4] = kWords;
    b.cpu().regs.gpr[5] = kWords + 4;
    b.put_word(fighter_kind_lockstep::kLog, 0);
    const testing::CheckResult r = b.bench.check(kDemo);
    EXPECT_TRUE(r.mismatches.empty()) << id << ": " << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
}

TEST(BellunHooksLockstep, MenuFighterMotionFileNames) {
  for (const u32 id : {9u, 10u}) {
    Hooks b;
    b.put_word(0x80401230, 0x80500000);
    b.put_word(0x80401234, 0x80500010);
    b.cpu().regs.gpr[3] = id;
    b.put_word(kLog, 0);
    const testing::CheckResult r = b.bench.check(0x800E0CE0);
    EXPECT_TRUE(r.mismatches.empty()) << id << ": " << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    // The returned pointer is the table word at 0x80401230 + 4 * (id - 9): the first for 9, the
    // second for 10. It is checked outright, so agreement of the two sides on a wrong pointer
    // would still fail.
    EXPECT_EQ(b.cpu().regs.gpr[3], id == 9 ? 0x80500000u : 0x80500010u);
  }
}

TEST(BellunHooksLockstep, VariantDrawAndTheNeutralStates) {
  struct History {
    u32 last, before, pick;
  };
  // A history word outside 0 to 8 leaves nothing out, and equal words leave out just one variant.
  // After 9, 9 all nine remain and pick 8 is the last entry. After 4, 4 eight remain and pick 7
  // gives 8. After 2, 7 the list is 0, 1, 3, 4, 5, 6, 8 and pick 6 gives 8. After 0, 8 pick 3
  // gives 4.
  const History histories[] = {{9, 9, 8}, {9, 9, 0}, {4, 4, 7}, {2, 7, 6}, {0, 8, 3}, {8, 0, 0}, {0x80000000, 3, 5}};
  for (const History& h : histories) {
    Hooks b;
    b.word(0x222C, h.last);
    b.word(0x2230, h.before);
    b.answer(4, h.pick);
    b.check(fmt::format("draw {:X} {:X} pick {}", h.last, h.before, h.pick), kDraw);
  }
  for (const u32 answer : {0u, 1u, 0x100u}) {
    Hooks b;
    b.answer(1, answer);
    b.answer(5, answer);
    b.word(0x2200, answer);
    // All bits start set, so clearing the whole word and clearing just the request bit give
    // different results.
    b.put_word(kFighter + 0x2210, 0xFFFFFFFF);
    const std::string what = fmt::format(" answer {:X}", answer);
    for (const auto& [fn, name] : std::vector<std::pair<u32, const char*>>{{kEnter, "enter"},
                                                                           {kAnim, "anim"},
                                                                           {kIasa, "iasa"},
                                                                           {kPhys, "phys"},
                                                                           {kColl, "coll"},
                                                                           {kAirEnter, "air enter"},
                                                                           {kAirAnim, "air anim"},
                                                                           {kAirIasa, "air iasa"},
                                                                           {kAirPhys, "air phys"},
                                                                           {kAirColl, "air coll"},
                                                                           {kToAir, "to air"},
                                                                           {kToGround, "to ground"}}) {
      // The entries zero 0x2200, so it is set again before each function; otherwise the later ones
      // would run with zero alone.
      b.word(0x2200, answer);
      b.check(name + what, fn);
    }
  }
}

TEST(BellunHooksLockstep, ProjectileOfEachKind) {
  for (const u32 kind : {0u, 21u, 0x80000000u}) {
    // The top bit is the request. 0x7F sets every other bit and must spawn nothing, while 0xFF
    // must keep its lower seven bits once the request is taken.
    for (const u8 flags : {u8(0x00), u8(0x80), u8(0x7F), u8(0xFF)}) {
      for (const u32 last : {9u, 4u}) {
        Hooks b;
        b.word(0x4, kind);
        rt::write8(b.cpu(), kFighter + 0x2210, flags);
        b.word(0x222C, last);
        b.word(0x2230, 9);
        // Pick 5 gives variant 5 when the history is 9, 9, but variant 6 when 4 is left out, so a
        // draw that ignores the history shows.
        b.answer(4, 5);
        b.check(fmt::format("spawn kind {:X} flags {:02X} last {}", kind, flags, last), kSpawn);
      }
    }
  }
}

TEST(BellunHooksLockstep, CapeMadeFollowedAndRemoved) {
  for (const u32 made : {0u, 1u}) {
    for (const u32 cape : {0u, 0x80A59000u}) {
      const std::string what = fmt::format("made {} cape {:X}", made, cape);
      Hooks b;
      b.word(0x2208, made);
      b.answer(6, cape);
      // The create callback's own address is in the slot it clears once the cape is made, and the
      // other two callbacks hold a mark, so each store or missing store is visible.
      b.word(0x21BC, 0x800E1248);
      b.word(0x21DC, 0x12345678);
      b.word(0x21E4, 0x12345678);
      b.check("create " + what, kCreateCape);
      // With made set, create does nothing and stores no cape, so the pointer is put in by hand
      // for the hitlag and removal hooks.
      b.word(0x223C, cape);
      b.check("enter hitlag " + what, kEnterHitlag);
      b.check("exit hitlag " + what, kExitHitlag);
      b.check("remove " + what, kRemoveCape);
      // Removal clears the cape pointer and the callback at 0x21DC, so both are set again to give
      // reset something to act on.
      b.word(0x223C, cape);
      b.word(0x21DC, 0x12345678);
      b.check("reset " + what, kReset);
    }
  }
  // 345 and 346 are the move's own states and 344 and 347 their neighbours. 0x80000159 is 345 with
  // the sign bit set, which a comparison of the low half alone would take for 345.
  for (const u32 state : {0u, 344u, 345u, 346u, 347u, 0xFFFFFFFFu, 0x80000159u}) {
    Hooks b;
    b.word(0x10, state);
    b.check(fmt::format("cape check state {:X}", state), kCapeCheck);
  }
}

}  // namespace
}  // namespace korv::game::ft_bellun_hooks_lockstep_test
