// The climbing pair's kind callbacks: the leader's item pick-up and show
// callbacks over the heavy test, every hold kind and the apply flag; its
// knockback blends; both kinds' loads (the attribute copy, the flag bits,
// the value each takes from the block, the order of the stores) and
// refreshes; the partner's death clean-up and release function, and the
// partner's load running the leader's copy routine.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_climbing_pair_kind_callbacks_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// These are the leader's routines, and the names starting with kWv below are the partner's.
// kLoadForWevra is both: it belongs to the leader's unit but is called by the partner's load.
constexpr u32 kPickup = 0x8011ED38, kVisible = 0x8011EE60, kLoadForWevra = 0x8011EEFC, kLoad = 0x8011EF3C;
constexpr u32 kReload = 0x8011F0A4, kKnockbackEnter = 0x8011F0E4, kKnockbackExit = 0x8011F128;
constexpr u32 kWvLoad = 0x80122EDC, kWvDeath = 0x80122F28, kWvRelease = 0x80122FAC, kWvReload = 0x80122FCC;
constexpr u32 kWvUncouple = 0x801238E4;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kRequest = 0x80070FB4, kShow = 0x80070C48;
constexpr u32 kBlend = 0x800704F0, kRegisterItem = 0x8026B3F8, kPartsReset = 0x80074A4C;

// kTemplate is the source of the attribute copy. kBuffer and kLive are two separate destinations,
// so a copy to the wrong one can be told apart.
constexpr u32 kKindData = 0x80670000, kTemplate = 0x80671000, kBuffer = 0x80672000, kItems = 0x80673000;
constexpr u32 kLive = 0x80674000, kItem = 0x80A10000;
// The copy is 348 bytes, or 87 words.
constexpr u32 kAttrSize = 0x15C;

struct PairKind : climbing_pair_test::PairFixture {
  // The copy finds its source through the fighter's word at 0x10C and then offset 4 of that block,
  // and its buffer through the word at 0x2D8. The item lists hang from offset 0x48 of the same
  // kind data.
  explicit PairKind(std::string_view unit) : PairFixture(unit) {
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Every word of the kind's block differs, and the words just past
    // both ends of each destination are marked.
    for (u32 i = 0; i < kAttrSize; i += 4) f.set_u32(kTemplate + i, 0xC0A0F000u + i);
    // This marker differs from the guards around the destinations, so a copy one word too long
    // would replace a guard with it and be noticed.
    f.set_u32(kTemplate + kAttrSize, 0xDEADBEEF);
    for (const u32 at : {kBuffer, kLive}) {
      f.set_u32(at - 4, 0x5A5A5A5A);
      f.set_u32(at + kAttrSize, 0x5A5A5A5A);
    }
  }
  // True when the 87 words match the source and both guard words are intact, so it catches a copy
  // that is short, shifted or too long.
  bool holds_block(u32 at) {
    for (u32 i = 0; i < kAttrSize; i += 4)
      if (rt::read32(f.cpu(), at + i) != 0xC0A0F000u + i) return false;
    return rt::read32(f.cpu(), at - 4) == 0x5A5A5A5A && rt::read32(f.cpu(), at + kAttrSize) == 0x5A5A5A5A;
  }
};

struct TarskKind : PairKind {
  TarskKind() : PairKind("vantor/ft/kinds/ftTarsk/fttarsk") {}
};
struct WevraKind : PairKind {
  WevraKind() : PairKind("vantor/ft/kinds/ftWevra/ftwevra") {}
};

TEST_F(TarskKind, PickupRequestsTheVariantOfTheHoldKindAndShowsWhenAsked) {
  struct Case {
    u32 heavy, hold, apply;
    std::vector<u32> calls;
    // Checked only when a request is made. In the rows without one the 0 is a filler, while for
    // hold kind 2 it is the real variant.
    u32 variant;
  } const cases[] = {
      {1, 1, 1, {kIsHeavy}, 0},
      {0x80000000, 3, 1, {kIsHeavy}, 0},
      {0, 1, 0, {kIsHeavy, kHoldKind, kRequest}, 1},
      {0, 2, 1, {kIsHeavy, kHoldKind, kRequest, kShow}, 0},
      {0, 3, 0x100, {kIsHeavy, kHoldKind, kRequest, kShow}, 2},
      {0, 4, 0x80000000, {kIsHeavy, kHoldKind, kRequest, kShow}, 3},
      {0, 0, 1, {kIsHeavy, kHoldKind, kShow}, 0},
      {0, 5, 1, {kIsHeavy, kHoldKind, kShow}, 0},
      {0, 0x80000002, 0, {kIsHeavy, kHoldKind}, 0},
      {0, 0xFFFFFFFF, 0, {kIsHeavy, kHoldKind}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.heavy << " " << c.hold << " " << c.apply);
    // Each row gets its own machine, so the call record starts empty and index 0 belongs to this
    // row.
    TarskKind t;
    // The request is planted four times because each of the four hold kinds has its own call site.
    t.plant(kPickup, {kIsHeavy, kHoldKind, kRequest, kRequest, kRequest, kRequest, kShow});
    t.f.set_u32(kFighter + 0x1974, kItem);
    t.answer(kIsHeavy, c.heavy);
    t.answer(kHoldKind, c.hold);
    t.f.cpu().regs.gpr[4] = c.apply;
    t.run(kPickup);
    EXPECT_EQ(t.order(), c.calls);
    EXPECT_EQ(t.f.calls_to(kIsHeavy).at(0).arg(3), kItem);
    if (c.calls.size() > 1) {
      EXPECT_EQ(t.f.calls_to(kHoldKind).at(0).arg(3), kItem);
    }
    for (const auto& r : t.f.calls_to(kRequest)) {
      EXPECT_EQ(r.arg(3), kGObj);
      EXPECT_EQ(r.arg(4), 1u);
      EXPECT_EQ(r.arg(5), c.variant);
    }
    for (const auto& s : t.f.calls_to(kShow)) {
      EXPECT_EQ(s.arg(3), kGObj);
      EXPECT_EQ(s.arg(4), 1u);
    }
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST_F(TarskKind, ShowingTheItemUnlessHeavy) {
  // 0x100 has a zero low byte, so the heavy answer has to be tested as a whole word.
  for (const auto& [heavy, shown] : {std::pair{0u, true}, std::pair{1u, false}, std::pair{0x100u, false}}) {
    SCOPED_TRACE(heavy);
    TarskKind t;
    t.plant(kVisible, {kIsHeavy, kShow});
    t.f.set_u32(kFighter + 0x1974, kItem + 0x80);
    t.answer(kIsHeavy, heavy);
    t.run(kVisible);
    EXPECT_EQ(t.f.calls_to(kIsHeavy).at(0).arg(3), kItem + 0x80);
    ASSERT_EQ(t.f.calls_to(kShow).size(), shown ? 1u : 0u);
    if (shown) {
      EXPECT_EQ(t.f.calls_to(kShow)[0].arg(3), kGObj);
      EXPECT_EQ(t.f.calls_to(kShow)[0].arg(4), 1u);
    }
  }
}

TEST_F(TarskKind, KnockbackBlendsBothGroupsInTurn) {
  // Entering knockback blends by 3.0 and leaving it by 0.0. Both hooks handle group 1 before group
  // 0.
  for (const auto& [hook, amount] : {std::pair{kKnockbackEnter, 3.0}, std::pair{kKnockbackExit, 0.0}}) {
    SCOPED_TRACE(hook);
    TarskKind t;
    t.plant(hook, {kBlend, kBlend});
    // The leftover -7.5 in f1 would show if a hook failed to load its own amount.
    t.f.cpu().regs.fpr[1] = {-7.5, -7.5};
    t.run(hook);
    const auto blends = t.f.calls_to(kBlend);
    ASSERT_EQ(blends.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(blends[i].arg(3), kGObj);
      EXPECT_EQ(blends[i].arg(4), 1u - i);
      EXPECT_EQ(blends[i].farg(1), amount);
      EXPECT_EQ(blends[i].lr, site(hook, i));
    }
  }
}

TEST_F(TarskKind, LoadSetsTheFlagCopiesTheBlockAndRegistersTheThreeItemKinds) {
  plant(kLoad, {kRegisterItem, kRegisterItem, kRegisterItem});
  const u32 lists[] = {0x80A20000, 0x80A30080, 0x8000FFFC};
  for (u32 i = 0; i < 3; ++i) f.set_u32(kItems + 4 * i, lists[i]);
  // 0xF3 lacks bit 0x04, so the expected F7 shows the bit being set and the others kept.
  f.set_u8(kFighter + 0x2222, 0xF3);
  f.set_f32(kFighter + 0x40, -1.0f);
  run(kLoad);
  // The buffer lies outside the fighter, so its contents are checked here and do not appear among
  // the fighter's stores.
  EXPECT_TRUE(holds_block(kBuffer));
  // The flag first, the block's pointer, then the value taken from it.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612222: F7", "806102D4: 80672000", "80610040: C0A0F000"}));
  const auto items = f.calls_to(kRegisterItem);
  ASSERT_EQ(items.size(), 3u);
  // Each kind is paired with the list at the same index, so registering them in another order
  // fails.
  const u32 kinds[] = {106, 107, 113};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].arg(3), lists[i]);
    EXPECT_EQ(items[i].arg(4), kinds[i]);
    EXPECT_EQ(items[i].lr, site(kLoad, i));
  }
}

TEST_F(TarskKind, ThePartnersCopyTakesTheRecordAndTouchesNothingElse) {
  f.set_u8(kFighter + 0x2222, 0x00);
  f.set_u32(kFighter + 0x40, 0x12345678);
  // The routine receives the fighter itself, not its GObj, as in the call from the partner's load.
  // It neither sets a flag bit nor changes the value at 0x40.
  run(kLoadForWevra, kFighter);
  EXPECT_TRUE(holds_block(kBuffer));
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"806102D4: 80672000"}));
}

TEST_F(TarskKind, TheRefreshCopiesIntoTheLiveBlockNotTheBuffer) {
  for (const u32 reload : {kReload, kWvReload}) {
    SCOPED_TRACE(reload);
    PairKind t(reload == kReload ? "vantor/ft/kinds/ftTarsk/fttarsk" : "vantor/ft/kinds/ftWevra/ftwevra");
    // The refresh writes where the word at 0x2D4 points. A load sets that word to the buffer, so
    // the two destinations are made different here to show which pointer is followed.
    t.f.set_u32(kFighter + 0x2D4, kLive);
    t.run(reload);
    EXPECT_TRUE(t.holds_block(kLive));
    EXPECT_EQ(rt::read32(t.f.cpu(), kBuffer), 0u);
    EXPECT_TRUE(t.fighter_stores().empty());
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST_F(WevraKind, LoadMarksThePartnerAndTakesItsValueFromTheBlockTheCopyLeft) {
  plant(kWvLoad, {kLoadForWevra});
  // The copy's stand-in points the record at another block, so the value
  // shows whether it is read after the call.
  stand_in(kLoadForWevra, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + 0x2D4, kLive); });
  f.set_f32(kLive + 0xC4, -0.375f);
  // A decoy: if 9.0 turned up at 0x40, the value would have been read from the wrong block.
  f.set_f32(climbing_pair_test::kAttrs + 0xC4, 9.0f);
  // The partner's bit is 0x08, where the leader's load sets 0x04. 0xF4 already has the leader's
  // bit, and the expected FC keeps it.
  f.set_u8(kFighter + 0x2222, 0xF4);
  run(kWvLoad);
  const auto copy = f.calls_to(kLoadForWevra);
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_EQ(copy[0].arg(3), kFighter);
  EXPECT_EQ(copy[0].lr, site(kWvLoad, 0));
  EXPECT_EQ(byte(0x2222), 0xFC);
  EXPECT_EQ(field(0x40), -0.375f);
  EXPECT_EQ(fighter_stores().front(), "80612222: FC");
}

TEST_F(WevraKind, LoadWithTheLeadersCopyRoutine) {
  f.register_unit("vantor/ft/kinds/ftTarsk/fttarsk");
  plant_sites(kWvLoad, {kLoadForWevra});
  f.set_u8(kFighter + 0x2222, 0x00);
  run(kWvLoad);
  EXPECT_TRUE(holds_block(kBuffer));
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(byte(0x2222), 0x08);
  // The partner takes the word at 0xC4 of the copied block, here C0A0F0C4, where the leader takes
  // the first word.
  EXPECT_EQ(word(0x40), 0xC0A0F000u + 0xC4);
}

TEST_F(WevraKind, DeathTakesTheKnockbackValueFirstThenClearsTheKindWords) {
  plant(kWvDeath, {kPartsReset, kPartsReset});
  f.set_f32(climbing_pair_test::kAttrs + 0xC8, 1.75f);
  // The ten words from 0x222C to 0x2250 start nonzero, so both the cleared words and the untouched
  // ones can be recognised.
  for (u32 off = 0x222C; off <= 0x2250; off += 4) f.set_u32(kFighter + off, 0xA5A5A5A5);
  // In this byte the clean-up drops the top bit alone: FF becomes 7F.
  f.set_u8(kFighter + 0x2230, 0xFF);
  run(kWvDeath);
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"806118B0: 3FE00000", "80612234: 00000000", "8061222C: 00000000", "80612230: 7F",
                                      "80612238: 00000000", "8061224C: 00000000", "80612250: 00000000"}));
  const auto resets = f.calls_to(kPartsReset);
  ASSERT_EQ(resets.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(resets[i].arg(3), kGObj);
    EXPECT_EQ(resets[i].arg(4), i);
    EXPECT_EQ(resets[i].arg(5), 0u);
    EXPECT_EQ(resets[i].lr, site(kWvDeath, i));
  }
  // The words the clean-up leaves alone.
  EXPECT_EQ(word(0x223C), 0xA5A5A5A5u);
  EXPECT_EQ(word(0x2248), 0xA5A5A5A5u);
}

TEST_F(WevraKind, DeathStoresTheKnockbackValueBeforeTheResets) {
  plant(kWvDeath, {kPartsReset, kPartsReset});
  f.set_f32(climbing_pair_test::kAttrs + 0xC8, -2.5f);
  u32 seen = 0;
  stand_in(kPartsReset, [&seen](rt::Cpu& cpu) {
    if (!seen) seen = rt::read32(cpu, kFighter + 0x18B0);
  });
  run(kWvDeath);
  EXPECT_EQ(seen, std::bit_cast<u32>(-2.5f));
}

TEST_F(WevraKind, TheReleaseFunctionEndsThePairing) {
  plant(kWvRelease, {kWvUncouple});
  run(kWvRelease);
  const auto calls = f.calls_to(kWvUncouple);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), kGObj);
  EXPECT_EQ(calls[0].lr, site(kWvRelease, 0));
  // The release changes nothing in the fighter itself; it leaves that to the uncouple routine.
  EXPECT_TRUE(fighter_stores().empty());
}

}  // namespace
}  // namespace korv::game::ft_climbing_pair_kind_callbacks_test
