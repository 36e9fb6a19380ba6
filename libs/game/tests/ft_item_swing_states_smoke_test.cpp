// The kind-item state entries and the battering-item swings on the port
// fixture: the items each entry makes and sizes, the swing entry's choice of
// swing kind, state and rate, the common start and follow-up, the fan's
// countdown and events, and the shooting swings' sounds and shots.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_item_swing_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::kPointerCall;
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;

// Callees of the kind-item entries.
constexpr u32 kBoneIndex = 0x8007500C;
constexpr u32 kVitamin = 0x800E0D1C;
constexpr u32 kSize = 0x8026BAE8;
constexpr u32 kBat = 0x802AD590;
constexpr u32 kBlaster = 0x802AE994;
constexpr u32 kPill = 0x802C09C4;

// Callees of the swings.
constexpr u32 kAnimReset = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238;
constexpr u32 kItemHookOn = 0x8007E79C;
constexpr u32 kItemHookOff = 0x8007E7E4;
constexpr u32 kPickup = 0x80094790;
constexpr u32 kItemKind = 0x8026B300;
constexpr u32 kOutOfShots = 0x8026B594;
constexpr u32 kReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kSwingStart = 0x800CD140;
constexpr u32 kSwingEntry = 0x800CCF58;
// Indexed by swing kind, 0 to 5. The entry test finds the callee it expects as kEntries[v], so the
// order here must match the kinds used in its cases.
constexpr u32 kEntries[] = {0x800CD350, 0x800CD418, 0x800CD4E0, 0x800CD5A8, 0x800CD82C, 0x800CDAB4};

// Two distinct addresses, so that a test making two items can tell which one went into which slot.
constexpr u32 kItem = 0x80640000;
constexpr u32 kOtherItem = 0x80640100;

// Builds the text the store log gives for a zero byte, with an eight-digit uppercase address. The
// results are compared as strings, so the format must match exactly.
std::string byte_store(u32 addr) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X: 00", addr);
  return text;
}

// Multiplies as the port is expected to, with one rounding. A product of two singles is exact in
// double, so only the cast back to single rounds.
f32 product(f32 a, f32 b) { return f32(f64(a) * f64(b)); }

// Gives the fighter a size from two factors, 1.25 * 0.75 = 0.9375, which is exact in single
// precision. Two factors other than 1 make a port that forgets one of them fail.
struct KindItemEntries : ft_state_test::FighterStateFixture {
  KindItemEntries() {
    set_field(0x38, 1.25f);   // scale
    set_field(0x19C, 0.75f);  // model factor
  }
  f32 scale() const { return product(1.25f, 0.75f); }
};

TEST_F(KindItemEntries, StateTwoGivesThePillKindTwoFreshPillsSizedDownAfterClearingTheSlots) {
  f.register_unit("vantor/ft/ft_0BEC");
  constexpr u32 kEnter = 0x800BED88;
  // Calls on branches this kind does not take are planted too, because site() counts positions in
  // this list. The two pill sizings are 3 and 6, and 9 is the blaster's.
  plant(kEnter, {kChangeState, kVitamin, kPill, kSize, kVitamin, kPill, kSize, kBoneIndex, kBlaster, kSize});
  u32 draws = 0, pills = 0;
  // Successive draws answer 3 and then 7, so each pill can be matched to its own draw and a single
  // draw used twice would show.
  stand_in(kVitamin, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = draws++ == 0 ? 3 : 7; });
  stand_in(kPill, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = pills++ == 0 ? kItem : kOtherItem; });
  f.set_u32(kFighter + 4, 21);
  set_field(0x2C, -1.0f);
  // A stale item word, so that the slot being cleared before the pills are made is a visible step.
  f.set_u32(kFighter + 0x1974, 0x11111111);
  run(kEnter);

  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, 2u);
  EXPECT_EQ(state_changes()[0].flags, 0u);
  const auto pill = f.calls_to(kPill);
  ASSERT_EQ(pill.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(pill[i].arg(4), kFighter + 0xB0);
    EXPECT_EQ(pill[i].arg(5), i == 0 ? 3u : 7u);
    EXPECT_EQ(pill[i].arg(6), 0x31u);
    EXPECT_EQ(pill[i].arg(7), i == 0 ? 1u : 0u);  // the hand's pill first
    EXPECT_EQ(pill[i].arg(8), 0u);
    EXPECT_EQ(pill[i].farg(1), -1.0);
  }
  const auto size = f.calls_to(kSize);
  ASSERT_EQ(size.size(), 2u);
  // The factor is spelled as bits to fix its exact value, about 0.714. Times the fighter's 0.9375
  // it gives a size of about 0.67.
  const f32 small = product(std::bit_cast<f32>(0x3F36DB0Eu), scale());
  EXPECT_EQ(size[0].arg(3), kItem);
  EXPECT_EQ(size[1].arg(3), kOtherItem);
  EXPECT_EQ(size[0].farg(1), small);
  EXPECT_EQ(size[0].lr, site(kEnter, 3));
  EXPECT_EQ(size[1].lr, site(kEnter, 6));
  // Byte 0x2219 is written twice, gaining 0x20 and then 0x40. Both item slots are emptied before
  // either is filled, and the first pill goes to 0x1974, the second to 0x1984.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"80612219: 20", "80612219: 60", "80612228: 40", "80611974: 00000000",
                                      "80611984: 00000000", "80611974: 80640000", "80611984: 80640100"}));
}

TEST_F(KindItemEntries, TheBlasterComesFromTheKindsAttributesAndIsSizedByTheFighter) {
  f.register_unit("vantor/ft/ft_0BEC");
  constexpr u32 kEnter = 0x800BECB0;
  plant(kEnter, {kChangeState, kBoneIndex, kBlaster, kSize});
  answer(kBoneIndex, 17);
  answer(kBlaster, kItem);
  f.set_u32(kFighter + 4, 1);
  // The fighter's word at 0x2D4 points to a block whose word at 0x20 is handed to the spawner, so
  // 0x1D must come out as its third argument.
  f.set_u32(kFighter + 0x2D4, 0x80650000);
  f.set_u32(0x80650020, 0x1D);
  run(kEnter);
  ASSERT_EQ(f.calls_to(kBoneIndex).size(), 1u);
  EXPECT_EQ(f.calls_to(kBoneIndex)[0].arg(3), kFighter);
  // Part 49 is what the entry asks for, and the answer 17 is what the spawner must receive. The
  // two differ so that passing the unmapped number would fail.
  EXPECT_EQ(f.calls_to(kBoneIndex)[0].arg(4), 49u);
  const auto blaster = f.calls_to(kBlaster);
  ASSERT_EQ(blaster.size(), 1u);
  EXPECT_EQ(blaster[0].arg(3), kGObj);
  EXPECT_EQ(blaster[0].arg(4), 17u);
  EXPECT_EQ(blaster[0].arg(5), 0x1Du);
  ASSERT_EQ(f.calls_to(kSize).size(), 1u);
  // The blaster takes the fighter's 0.9375 as it is, with no factor of its own, unlike the pills
  // and the bat.
  EXPECT_EQ(f.calls_to(kSize)[0].farg(1), scale());
  EXPECT_EQ(word(0x1974), kItem);
}

// A spawner that made nothing leaves the slot at 0 and nothing is sized.
TEST_F(KindItemEntries, TheBatIsSizedOnlyWhenOneWasMade) {
  f.register_unit("vantor/ft/ft_0BEC");
  constexpr u32 kEnter = 0x800BEF04;
  plant(kEnter, {kChangeState, kBoneIndex, kBat, kSize});
  f.set_u32(kFighter + 4, 8);
  // Both rounds share one fixture, and the round that makes an item comes first. The second
  // therefore starts with kItem in the slot and has to replace it with 0. Sizings are counted from
  // `before` because the call log keeps growing.
  for (const u32 made : {kItem, 0u}) {
    answer(kBat, made);
    const size_t before = f.calls_to(kSize).size();
    run(kEnter);
    EXPECT_EQ(word(0x1974), made);
    EXPECT_EQ(f.calls_to(kSize).size(), before + (made != 0 ? 1 : 0));
  }
  // The bat's own factor is 0.8, so the size is 0.8 * 0.9375, or 0.75.
  EXPECT_EQ(f.calls_to(kSize)[0].farg(1), product(std::bit_cast<f32>(0x3F4CCCCDu), scale()));
}

TEST_F(KindItemEntries, StatesTenAndElevenKeepTheSlotsAndGiveEachKindItsItem) {
  f.register_unit("vantor/ft/ft_0BF0");
  constexpr u32 kTen = 0x800BF034;
  constexpr u32 kEleven = 0x800BF108;
  plant(kTen, {kChangeState, kBoneIndex, kBat, kBoneIndex, kBlaster});
  plant(kEleven, {kChangeState, kBoneIndex, kVitamin, kPill, kBoneIndex, kBat, kBoneIndex, kBlaster});
  answer(kBoneIndex, 9);
  answer(kPill, kItem);
  f.set_u32(kFighter + 0x2D4, 0x80650000);

  f.set_u32(kFighter + 4, 3);  // no item of its own
  // Kind 3 gets nothing from this entry, so an item already in the slot must survive. The state 2
  // entry instead empties the slots first.
  f.set_u32(kFighter + 0x1974, kOtherItem);
  run(kTen);
  EXPECT_EQ(word(0x1974), kOtherItem);
  EXPECT_EQ(state_changes().back().state, 10u);

  f.set_u32(kFighter + 4, 21);
  run(kEleven);
  // The local at r1+8 is cleared byte by byte, then its first byte again.
  const u32 sp = f.calls_to(kChangeState).back().sp;
  // Keeps only the stores to the eight bytes at sp + 8. Each log text begins with its address in
  // hex, which stoul reads back.
  std::vector<std::string> local;
  for (const std::string& s : testing::store_texts(log)) {
    const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    if (addr >= sp + 8 && addr < sp + 16) local.push_back(s);
  }
  std::vector<std::string> cleared;
  for (const u32 at : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 0u}) cleared.push_back(byte_store(sp + 8 + at));
  EXPECT_EQ(local, cleared);
  EXPECT_EQ(state_changes().back().state, 11u);
  const auto pill = f.calls_to(kPill);
  ASSERT_EQ(pill.size(), 1u);
  // The seventh argument is 2 here, where state 2 passed 1 and 0, and the eighth is the bone
  // answered above, 9, where state 2 passed 0.
  EXPECT_EQ(pill[0].arg(7), 2u);
  EXPECT_EQ(pill[0].arg(8), 9u);
  // Site 1 is the pill branch's own bone lookup. As the latest lookup it shows that the bat and
  // blaster branches, at sites 4 and 6, were not entered.
  EXPECT_EQ(f.calls_to(kBoneIndex).back().lr, site(kEleven, 1));
  EXPECT_EQ(word(0x1974), kItem);
  EXPECT_TRUE(f.calls_to(kSize).empty());
}

TEST_F(KindItemEntries, OwnerTestIsTrueOnlyInStatesTenAndEleven) {
  f.register_unit("vantor/ft/ft_0BF0");
  constexpr u32 kTest = 0x800BF228;
  // A null object answers 0 and stores nothing.
  run(kTest, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(log.empty());
  // An object whose word at 0x2C is 0 also answers 0, so that word has to be tested before
  // anything is read through it.
  f.set_u32(0x80600100 + 0x2C, 0);
  run(kTest, 0x80600100);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // 9 and 12 lie just outside the accepted pair, so a range that is one too wide at either end
  // fails.
  for (const auto& [state, result] : std::vector<std::pair<u32, u32>>{{9, 0}, {10, 1}, {11, 1}, {12, 0}}) {
    f.set_u32(kFighter + 0x10, state);
    run(kTest);
    EXPECT_EQ(f.cpu().regs.gpr[3], result) << state;
  }
}

// Fills the tables that the swing entry reads, one row per swing kind with five strengths of four
// bytes each. Kind 3 at strength 4 lies at 3 * 20 + 4 * 4 = 76 bytes and gives state 434 and rate
// 3.5, so a wrong row or column shows in the number itself.
struct ItemSwings : ft_state_test::FighterStateFixture {
  static constexpr u32 kStates = 0x803C6D70;
  static constexpr u32 kRates = 0x80630000;
  ItemSwings() {
    // The rates are reached through a pointer in guest memory, while the states are read at a
    // fixed address.
    f.set_u32(0x804D654C, kRates);
    for (u32 v = 0; v < 6; ++v)
      for (u32 s = 0; s < 5; ++s) {
        f.set_u32(kStates + v * 20 + s * 4, 400 + v * 10 + s);
        f.set_f32(kRates + v * 20 + s * 4, f32(v) + f32(s) / 8.0f);
      }
    f.set_u32(kFighter + 0x1974, kItem);
  }
};

TEST_F(ItemSwings, EntryPicksTheSwingKindStateAndRate) {
  f.register_unit("vantor/ft/ftswing");
  std::vector<u32> sites = {kPickup, kAssert, kItemKind, kReport, kAssert, kReport, kAssert};
  sites.insert(sites.end(), std::begin(kEntries), std::end(kEntries));
  plant(kSwingEntry, sites);
  struct Case {
    u32 item_kind, strength, fighter_kind;
    u32 v, state;
    std::vector<u32> assert_lines;
  };
  const std::vector<Case> cases = {
      {12, 1, 0, 0, 401, {}},   {11, 2, 0, 1, 412, {}}, {13, 0, 0, 2, 420, {}},
      {24, 4, 0, 3, 434, {}},   {22, 2, 0, 4, 442, {}}, {23, 3, 2, 5, 346, {}},  // the follow-up of kind 2
      {22, 3, 5, 4, 0, {97}},                                                    // a follow-up of another kind
      {15, 2, 0, 0, 402, {82}},
  };
  for (const Case& c : cases) {
    answer(kItemKind, c.item_kind);
    f.set_u32(kFighter + 4, c.fighter_kind);
    const size_t calls = f.calls().size();
    f.cpu().regs.gpr[4] = c.strength;
    run(kSwingEntry);
    // The call log spans all the cases, so only the asserts made since this case began are
    // gathered.
    std::vector<u32> lines;
    for (size_t i = calls; i < f.calls().size(); ++i)
      if (f.calls()[i].target == kAssert) lines.push_back(f.calls()[i].arg(4));
    EXPECT_EQ(lines, c.assert_lines) << c.item_kind;
    const auto entry = f.calls_to(kEntries[c.v]);
    ASSERT_FALSE(entry.empty()) << c.item_kind;
    EXPECT_EQ(entry.back().arg(3), kGObj);
    EXPECT_EQ(entry.back().arg(4), c.state) << c.item_kind;
    EXPECT_EQ(entry.back().arg(5), c.strength);
    // Each eighth is exact in single precision, so the rate can be compared for equality.
    EXPECT_EQ(entry.back().farg(1), f64(f32(c.v) + f32(c.strength) / 8.0f)) << c.item_kind;
    EXPECT_EQ(f.calls_to(kItemKind).back().arg(3), kItem);
  }
  EXPECT_EQ(f.calls_to(kPickup).size(), 2u);  // strengths 0 and 1 only
  // The reports follow the order of the cases: the first goes with the assert at 97 and the second
  // with the one at 82.
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803C6E44u);
  EXPECT_EQ(f.calls_to(kReport)[1].arg(3), 0x803C6DE8u);
}

TEST_F(ItemSwings, APickupTakesThePressAndAMissingItemIsAsserted) {
  f.register_unit("vantor/ft/ftswing");
  plant(kSwingEntry, {kPickup, kAssert, kItemKind, kReport, kAssert, kReport, kAssert, kEntries[0]});
  // A pickup that answers 1 has used the press, so the entry must stop before it looks at the held
  // item.
  answer(kPickup, 1);
  f.cpu().regs.gpr[4] = 0;
  run(kSwingEntry);
  EXPECT_EQ(order(), std::vector<u32>{kPickup});

  answer(kItemKind, 12);
  f.set_u32(kFighter + 0x1974, 0);
  // Strength 2 does not try a pickup, so this run reaches the item check directly although the
  // pickup would still answer 1.
  f.cpu().regs.gpr[4] = 2;
  run(kSwingEntry);
  const auto asserted = f.calls_to(kAssert);
  ASSERT_EQ(asserted.size(), 1u);
  EXPECT_EQ(asserted[0].arg(3), 0x803C6E00u);
  EXPECT_EQ(asserted[0].arg(4), 124u);
  EXPECT_EQ(asserted[0].arg(5), 0x803C6E64u);
  // Site 1 is the first of the three planted asserts, the one for a missing item.
  EXPECT_EQ(asserted[0].lr, site(kSwingEntry, 1));
}

TEST_F(ItemSwings, CommonStartZeroesTheFlagsThenSetsLatchAndStrength) {
  f.register_unit("vantor/ft/ft_0CD1");
  plant(kSwingStart, {kChangeState, kAnimReset, kItemHookOn});
  f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
  auto& r = f.cpu().regs;
  // The start takes the state in r4, the change flags in r5, the strength in r6 and the rate in
  // f1.
  r.gpr[4] = 401;
  r.gpr[5] = 0x400;
  r.gpr[6] = 2;
  r.fpr[1] = {1.5, 1.5};
  run(kSwingStart);
  ASSERT_EQ(state_changes().size(), 1u);
  const auto change = state_changes()[0];
  EXPECT_EQ(change.state, 401u);
  EXPECT_EQ(change.flags, 0x400u);
  EXPECT_EQ(change.partner, 0u);
  EXPECT_EQ(change.frame, 0.0);
  EXPECT_EQ(change.rate, 1.5);
  EXPECT_EQ(change.blend, 0.0);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeState, kAnimReset, kItemHookOn}));
  EXPECT_EQ(f.calls_to(kItemHookOn)[0].arg(4), 1u);
  // Only the state change, the animation step and the item hook are stood in, so these three
  // stores are the start's own: the flags to 0, the latch to 1 and the strength to 2.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"80612210: 00000000", "80612340: 00000001", "80612344: 00000002"}));
}

TEST_F(ItemSwings, FollowUpNeedsTheLatchAndUsesUpTheScriptPoint) {
  f.register_unit("vantor/ft/ft_0CD1");
  constexpr u32 kInput = 0x800CD204;
  plant(kInput, {kSwingEntry});
  struct Case {
    u32 buttons;
    u8 flags;
    u32 latch_after;
    bool follows;
  };
  // With the button held and the script point reached the swing follows and the latch stays at 1.
  // With the button up the latch drops to 0, so pressing again later cannot bring the follow-up
  // back. With no script point nothing changes.
  for (const Case c : {Case{0x100, 0x10, 1, true}, Case{0, 0x10, 0, false}, Case{0x100, 0, 1, false}}) {
    f.set_u32(kFighter + 0x2340, 1);
    f.set_u32(kFighter + 0x65C, c.buttons);
    // 0x41 surrounds the point's bit 0x10. The byte must end as 0x41 in each case, which means the
    // point is used up even when no follow-up comes of it.
    f.set_u8(kFighter + 0x2210, u8(c.flags | 0x41));
    const size_t before = f.calls_to(kSwingEntry).size();
    run(kInput);
    EXPECT_EQ(word(0x2340), c.latch_after);
    EXPECT_EQ(byte(0x2210), 0x41);
    ASSERT_EQ(f.calls_to(kSwingEntry).size(), before + (c.follows ? 1 : 0));
    if (c.follows) {
      // 3 is the strength the swing entry treats as a follow-up.
      EXPECT_EQ(f.calls_to(kSwingEntry).back().arg(4), 3u);
    }
  }
}

TEST_F(ItemSwings, DashSwingDeceleratesByTheCommonFactor) {
  f.register_unit("vantor/ft/ft_0CD1");
  constexpr u32 kPhys = 0x800CD278;
  constexpr u32 kDecel = 0x80085030;
  constexpr u32 kFriction = 0x80084FA8;
  plant(kPhys, {kDecel, kFriction});
  common(0x420, 0.3f);
  set_field(0x128, 0.07f);
  set_field(0x2C, -1.0f);
  // Strength 4 is the dash swing and selects the deceleration. The second run uses 3, its nearest
  // neighbour, and must take the friction call.
  f.set_u32(kFighter + 0x2344, 4);
  run(kPhys);
  ASSERT_EQ(f.calls_to(kDecel).size(), 1u);
  // Both factors are singles, and their product is rounded once before the call.
  EXPECT_EQ(f.calls_to(kDecel)[0].farg(1), product(0.3f, 0.07f));
  EXPECT_EQ(f.calls_to(kDecel)[0].farg(2), -1.0);
  f.set_u32(kFighter + 0x2344, 3);
  run(kPhys);
  EXPECT_EQ(f.calls_to(kFriction).size(), 1u);
  EXPECT_EQ(f.calls_to(kDecel).size(), 1u);
}

TEST_F(ItemSwings, LosingTheGroundRunsTheHookThenTheFall) {
  f.register_unit("vantor/ft/ft_0CD1");
  constexpr u32 kColl = 0x800CD2C4;
  constexpr u32 kOnGround = 0x800827A0;
  constexpr u32 kFall = 0x800CC730;
  constexpr u32 kHook = 0x80700000;
  plant(kColl, {kOnGround, kPointerCall, kFall});
  stand_in(kHook);
  // The low two bits are set on purpose: a PowerPC branch through a register ignores them, so the
  // call must still land on kHook itself.
  f.cpu().regs.gpr[4] = kHook | 3;
  run(kColl);
  EXPECT_EQ(order(), (std::vector<u32>{kOnGround, kHook, kFall}));
  EXPECT_EQ(f.calls_to(kHook)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kHook)[0].lr, site(kColl, 1));
  // A nonzero answer means the fighter is still on the ground, and then neither the hook nor the
  // fall may run.
  answer(kOnGround, 1);
  const size_t before = f.calls().size();
  run(kColl);
  EXPECT_EQ(targets_since(before), std::vector<u32>{kOnGround});
}

// Each state callback hands its gobj to the common one; the collision
// callbacks add the kind's reset hook.
TEST_F(ItemSwings, StateCallbacksForwardToTheCommonOnes) {
  struct Row {
    const char* unit;
    u32 callback, target, hook;
  };
  // A hook of 0 marks a callback that forwards only the object, so its second argument is not
  // checked. The 0x800CD604 row has a reset hook of its own where the other item collisions share
  // 0x800CD31C.
  const std::vector<Row> rows = {
      {"vantor/ft/ft_0CD3", 0x800CD390, 0x800CD1BC, 0},
      {"vantor/ft/ft_0CD3", 0x800CD478, 0x800CD204, 0},
      {"vantor/ft/ft_0CD3", 0x800CD560, 0x800CD278, 0},
      {"vantor/ft/ft_0CD3", 0x800CD580, 0x800CD2C4, 0x800CD31C},
      {"vantor/ft/ft_0CD3", 0x800CD804, 0x800CD2C4, 0x800CD604},
      {"vantor/ft/ftspirewandswing", 0x800CD8EC, 0x800CD2C4, 0x800CD31C},
      {"vantor/ft/ftlipstickswing", 0x800CDB14, 0x800CD1BC, 0},
      {"vantor/ft/ftswing", 0x800CCE94, 0x800831CC, 0x80096CC8},
  };
  for (const char* unit :
       {"vantor/ft/ft_0CD3", "vantor/ft/ftspirewandswing", "vantor/ft/ftlipstickswing", "vantor/ft/ftswing"})
    f.register_unit(unit);
  for (const Row& row : rows) {
    plant(row.callback, {row.target});
    run(row.callback);
    const auto calls = f.calls_to(row.target);
    ASSERT_FALSE(calls.empty()) << std::hex << row.callback;
    EXPECT_EQ(calls.back().arg(3), kGObj);
    EXPECT_EQ(calls.back().lr, row.callback + 4);
    if (row.hook != 0) {
      EXPECT_EQ(calls.back().arg(4), row.hook) << std::hex << row.callback;
    }
  }
  // The last row's target takes a second function pointer, which the table has no column for.
  EXPECT_EQ(f.calls_to(0x800831CC).back().arg(5), 0x80082B1Cu);
}

TEST_F(ItemSwings, KindEntriesInstallTheirHooksAfterTheStart) {
  for (const char* unit : {"vantor/ft/ft_0CD3", "vantor/ft/ftspirewandswing"}) f.register_unit(unit);
  struct Row {
    u32 entry, flags;
    std::vector<std::string> stores;
  };
  // Each entry gets the strength in r5 and must move it to r6, putting its own flags in r5. The
  // last row's 0x00083D60 is 540000, the value that the per-frame hook reads as no sound request,
  // so a new swing does not begin with a stale one.
  const std::vector<Row> rows = {
      {0x800CD4E0, 0x400, {"806121DC: 800CD31C"}},
      {0x800CD5A8, 0, {"80612200: 00000000", "80612348: 00000000", "806121C0: 800CD65C", "806121DC: 800CD604"}},
      {0x800CD82C, 0, {"80612200: 00083D60", "80612204: 00000000", "806121BC: 800CD914", "806121DC: 800CD31C"}},
  };
  for (const Row& row : rows) {
    plant(row.entry, {kSwingStart});
    auto& r = f.cpu().regs;
    r.gpr[4] = 420;
    r.gpr[5] = 1;
    r.fpr[1] = {0.5, 0.5};
    run(row.entry);
    const auto start = f.calls_to(kSwingStart).back();
    EXPECT_EQ(start.arg(4), 420u);
    EXPECT_EQ(start.arg(5), row.flags);
    EXPECT_EQ(start.arg(6), 1u);
    EXPECT_EQ(start.farg(1), 0.5);
    // The common start is stood in here, so the stores listed are those of the kind's entry alone.
    EXPECT_EQ(fighter_stores(), row.stores) << std::hex << row.entry;
  }
}

// Plants the fan's per-frame callback. Three callees have two sites each, because separate
// branches call them: site 0 ends the item when the countdown runs out, site 2 when the swing
// ends, and two of the swings are called from different strengths.
struct FanSwing : ItemSwings {
  static constexpr u32 kAnim = 0x800CD6A0;
  static constexpr u32 kEnd = 0x8029282C;
  static constexpr u32 kState6 = 0x80292A28;
  static constexpr u32 kSwing0 = 0x80292998, kSwing1 = 0x802929C8, kSwing2 = 0x802929F8;
  FanSwing() {
    f.register_unit("vantor/ft/ft_0CD3");
    plant(kAnim, {kEnd, kFramesLeft, kEnd, kSwing0, kSwing1, kSwing2, kSwing2, kSwing1, kState6, 0x800CD1BC});
  }
};

TEST_F(FanSwing, CountdownEndsTheFanItemWhenItRunsOutOrTheSwingEnds) {
  struct Case {
    f32 before, after;
    u32 frames_left;
    u32 end_site;  // 0: not ended
  };
  // 1.0 reaches 0 and ends the item at the first site without asking for the frames left. 3.0
  // becomes 2.0 and ends it only if no frames are left. A countdown already at 0 or below is
  // neither lowered nor allowed to end the item again.
  for (const Case c : {Case{1.0f, 0.0f, 1, 1}, Case{3.0f, 2.0f, 1, 0}, Case{3.0f, 2.0f, 0, 3}, Case{0.0f, 0.0f, 0, 0},
                       Case{-2.0f, -2.0f, 0, 0}}) {
    set_field(0x2348, c.before);
    answer(kFramesLeft, c.frames_left);
    const size_t before = f.calls_to(kEnd).size();
    run(kAnim);
    EXPECT_EQ(field(0x2348), c.after) << c.before;
    ASSERT_EQ(f.calls_to(kEnd).size(), before + (c.end_site != 0 ? 1 : 0)) << c.before;
    if (c.end_site != 0) {
      // end_site counts from 1 so that 0 can mean no ending, while site() counts from 0.
      EXPECT_EQ(f.calls_to(kEnd).back().lr, site(kAnim, c.end_site - 1));
      EXPECT_EQ(f.calls_to(kEnd).back().arg(3), kItem);
    }
  }
  EXPECT_EQ(f.calls_to(kFramesLeft).size(), 2u);  // only for a countdown still running
  // The common animation callback runs once for each of the five cases, whether or not the item
  // was ended.
  EXPECT_EQ(f.calls_to(0x800CD1BC).size(), 5u);
}

TEST_F(FanSwing, EventsStartTheFanItemsSwingOrStateSixAndAreReset) {
  set_field(0x89C, 0.625f);
  struct Case {
    u32 event, strength, swing;  // swing 0: none
  };
  // For event 1, strengths 0, 4 and 3 pick three different swings and 5 picks none. Event 2 goes
  // to state six whatever the strength.
  for (const Case c : {Case{1, 0, kSwing0}, Case{1, 4, kSwing1}, Case{1, 3, kSwing2}, Case{1, 5, 0}, Case{2, 0, 0}}) {
    f.set_u32(kFighter + 0x2200, c.event);
    f.set_u32(kFighter + 0x2344, c.strength);
    const size_t before = f.calls().size();
    run(kAnim);
    // The event word is cleared even when no swing matched it, otherwise the same event would act
    // again on the next frame.
    EXPECT_EQ(word(0x2200), 0u);
    const auto calls = targets_since(before);
    if (c.swing != 0) {
      EXPECT_EQ(calls.front(), c.swing) << c.strength;
      EXPECT_EQ(f.calls_to(c.swing).back().farg(1), 0.625);
      EXPECT_EQ(f.calls_to(c.swing).back().arg(3), kItem);
    }
    // The common callback accounts for one call, and a started swing or state six for the second.
    EXPECT_EQ(calls.size(), c.swing != 0 || c.event == 2 ? 2u : 1u) << c.event << " " << c.strength;
  }
  EXPECT_EQ(f.calls_to(kSwing1).back().lr, site(kAnim, 7));  // strength 4's own site
  EXPECT_EQ(f.calls_to(kState6).size(), 1u);
}

struct ShootingSwings : ItemSwings {
  static constexpr u32 kSound = 0x80088148;
  static constexpr u32 kJointPoint = 0x8000B1CC;
  static constexpr u32 kEffect = 0x800676F0;
  // Lays out the pointers that lead to the firing joint. The word at 0x10C leads to 0x80660000,
  // whose word at 8 leads to 0x80660100, and the byte at 0x10 there is joint number 3. Entry 3 of
  // the 16-byte table at 0x5E8 then holds 0x80680000, which the joint lookup must receive.
  ShootingSwings() {
    f.set_u32(kFighter + 0x10C, 0x80660000);
    f.set_u32(0x80660008, 0x80660100);
    f.set_u8(0x80660110, 3);
    f.set_u32(kFighter + 0x5E8, 0x80670000);
    f.set_u32(0x80670000 + 3 * 16, 0x80680000);
    // A marker value that the shot must receive as its third argument.
    f.set_u32(kFighter + 0x2204, 0x55);
    set_field(0x2C, -1.0f);
  }
};

TEST_F(ShootingSwings, SpirewandPlaysTheSoundThenFiresWithItsEffect) {
  f.register_unit("vantor/ft/ftspirewandswing");
  constexpr u32 kFrame = 0x800CD914;
  constexpr u32 kOffset = 0x80292394, kShot = 0x802923BC;
  plant(kFrame,
        {kItemKind, kAssert, kOutOfShots, kSound, kSound, kOffset, kJointPoint, kOutOfShots, kEffect, kEffect, kShot});
  answer(kItemKind, 22);
  // 77 is a pending sound request. It must be played and then replaced by 540000, the value for no
  // request.
  f.set_u32(kFighter + 0x2200, 77);
  // Bit 0x80 asks for the shot and must be taken, while 0x01 has to stay.
  f.set_u8(kFighter + 0x2210, 0x81);
  run(kFrame);
  // The shots left are asked for twice, once to choose the sound and again to choose the effect,
  // so the first answer is not kept between the two.
  EXPECT_EQ(order(),
            (std::vector<u32>{kItemKind, kOutOfShots, kSound, kOffset, kJointPoint, kOutOfShots, kEffect, kShot}));
  const auto sound = f.calls_to(kSound)[0];
  EXPECT_EQ(sound.arg(3), kFighter);
  EXPECT_EQ(sound.arg(4), 77u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  EXPECT_EQ(word(0x2200), 540000u);
  EXPECT_EQ(byte(0x2210), 0x01);
  const u32 sp = sound.sp;
  // The offset is a local at sp + 28 and the world point one at sp + 40. They are 12 bytes apart,
  // the size of three floats, and the joint call turns the first into the second.
  EXPECT_EQ(f.calls_to(kOffset)[0].arg(4), sp + 28);
  const auto joint = f.calls_to(kJointPoint)[0];
  EXPECT_EQ(joint.arg(3), 0x80680000u);
  EXPECT_EQ(joint.arg(4), sp + 28);
  EXPECT_EQ(joint.arg(5), sp + 40);
  const auto effect = f.calls_to(kEffect)[0];
  EXPECT_EQ(effect.arg(4), kFighter + 0x60C);
  EXPECT_EQ(effect.arg(5), 5u);
  EXPECT_EQ(effect.arg(6), 1070u);
  EXPECT_EQ(effect.arg(8), sp + 40);
  EXPECT_EQ(effect.arg(9), kFighter + 0x2C);
  EXPECT_FALSE(effect.float_args());
  // Of the two effect sites, 8 is for a wand without shots and 9 is the firing one.
  EXPECT_EQ(effect.lr, site(kFrame, 9));
  const auto shot = f.calls_to(kShot)[0];
  EXPECT_EQ(shot.arg(3), kItem);
  EXPECT_EQ(shot.arg(4), sp + 40);
  EXPECT_EQ(shot.arg(5), 0x55u);
  EXPECT_EQ(shot.farg(1), -1.0);
}

TEST_F(ShootingSwings, LipstickWithoutShotsPlaysItsEmptySoundAndOnlyTheEmptyEffect) {
  f.register_unit("vantor/ft/ftlipstickswing");
  constexpr u32 kFrame = 0x800CDB9C;
  constexpr u32 kOffset = 0x80295748, kShot = 0x80295770;
  plant(kFrame, {kItemKind, kAssert, kOutOfShots, kSound, kSound, kOffset, kJointPoint, kOutOfShots, kEffect, kShot});
  answer(kItemKind, 22);  // the wrong item: asserted, then on
  answer(kOutOfShots, 1);
  f.set_u32(kFighter + 0x2200, 77);
  f.set_u8(kFighter + 0x2210, 0x80);
  run(kFrame);
  ASSERT_EQ(f.calls_to(kAssert).size(), 1u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(3), 0x803C6EF8u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), 99u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(5), 0x803C6F0Cu);
  const auto sound = f.calls_to(kSound);
  ASSERT_EQ(sound.size(), 1u);
  // The empty sound 288 takes the place of the requested 77.
  EXPECT_EQ(sound[0].arg(4), 288u);
  EXPECT_EQ(sound[0].lr, site(kFrame, 3));
  const u32 sp = sound[0].sp;
  const auto effect = f.calls_to(kEffect);
  ASSERT_EQ(effect.size(), 1u);
  EXPECT_EQ(effect[0].arg(6), 1032u);
  EXPECT_EQ(effect[0].arg(8), sp + 36);
  // The last argument points to a local word holding 0, where the firing effect of the spirewand
  // passes the address of the fighter's facing.
  EXPECT_EQ(effect[0].arg(9), sp + 20);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 20), 0u);
  // Without shots the effect is still made but nothing is fired.
  EXPECT_TRUE(f.calls_to(kShot).empty());
}

TEST_F(ShootingSwings, NoRequestWritesNothingAndNoItemDoesNothing) {
  f.register_unit("vantor/ft/ftspirewandswing");
  constexpr u32 kFrame = 0x800CD914;
  plant(kFrame, {kItemKind, kAssert, kOutOfShots, kSound, kSound});
  answer(kItemKind, 22);
  // 540000 means that no sound is asked for. The hook still checks the item's kind but must not
  // write the same value back.
  f.set_u32(kFighter + 0x2200, 540000);
  run(kFrame);
  EXPECT_TRUE(fighter_stores().empty());
  EXPECT_EQ(order(), std::vector<u32>{kItemKind});
  f.set_u32(kFighter + 0x1974, 0);
  f.set_u32(kFighter + 0x2200, 77);
  run(kFrame);
  // order() covers both runs, so a single kItemKind means that the second run, without an item,
  // made no call at all.
  EXPECT_EQ(order(), std::vector<u32>{kItemKind});
  // The request is still pending, because the hook returned before reaching it.
  EXPECT_EQ(word(0x2200), 77u);
}

}  // namespace
}  // namespace korv::game::ft_item_swing_smoke
