// Brisko's kind base and forward charge attack on the port fixture, as
// tables of cases: the load's copy and the eleven item kinds in their
// order, the death's clears in their order, the damage clean-up run with the
// ported clean-ups of the items, the item and knockback hooks over every
// hold kind and flag, and the bat's entry, reflect area, interrupt, removal
// and questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "brisko_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_brisko_base_bat_test {
namespace {

using brisko_test::kAttrs;
using brisko_test::kOnDamage;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kOnDeath = 0x801147C0, kOnLoad = 0x8011480C, kOnAbsorb = 0x8011493C, kAbsorbHeal = 0x8011495C;
constexpr u32 kPickup = 0x80114968, kInvisible = 0x80114A48, kVisible = 0x80114A90, kDrop = 0x80114AD8;
constexpr u32 kLoadAttrs = 0x80114B2C, kKnockEnter = 0x80114B6C, kKnockExit = 0x80114BB0;
constexpr u32 kOnReflect = 0x80114BF4, kBatEnter = 0x80114C24, kBatCheck = 0x80114CC0, kBatRemove = 0x80114CF4;
constexpr u32 kBatForget = 0x80114D34, kBatAnim = 0x80114D50, kBatIasa = 0x80114E04, kBatPhys = 0x80114E64;
constexpr u32 kBatColl = 0x80114E98;

// Several of these addresses carry other names in the smoke test: kAnimParam is kTexAnim there,
// kApplyPart is kShowSlot, kTakePart is kHideSlot, kPartState is kSlotPose and kPartReset is
// kPartGroup.
constexpr u32 kAnimParam = 0x800704F0, kApplyPart = 0x80070C48, kTakePart = 0x80070CC4, kPartState = 0x80070FB4;
constexpr u32 kPartReset = 0x80074A4C, kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kItemData = 0x8026B3F8;
constexpr u32 kYoyoDespawn = 0x80115AF8, kYoyoResume = 0x80115B80, kFlashDetach = 0x80116F38;
constexpr u32 kThunderDamage = 0x80117E60, kAbsorbDecide = 0x8011B0F8, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kReflectHit = 0x8007B23C, kHitUpdate = 0x8007AEF8;
constexpr u32 kGroundColl = 0x80084104, kAnimPhys = 0x80084FA8, kPlaySfx = 0x80088148, kWait = 0x8008A2BC;
constexpr u32 kWaitIasa = 0x8008A4D4, kBatSpawn = 0x802AD478, kBatGone = 0x802AD6B8;
constexpr u32 kYoyoEnd = 0x802BE958, kYoyoItemResume = 0x802BE5B8, kFlashLetGo = 0x802AAA50;

constexpr u32 kKindData = 0x80660000, kTemplate = 0x80661000, kItemList = 0x80662000, kStorage = 0x80663000;
constexpr u32 kItem = 0x80664000, kBat = 0x80665000;

// The tests build this fixture as a local object instead of deriving from it, so a loop can start
// every case from fresh memory and an empty log. The storage at 0x2D8 is where the load puts its
// copy; 0x2D4 is the pointer the hooks read through.
struct Base : brisko_test::BriskoFixture {
  Base() : BriskoFixture("vantor/ft/kinds/ftBrisko/ftbrisko") {
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4, kTemplate);
    f.set_u32(kKindData + 0x48, kItemList);
    f.set_u32(kFighter + 0x2D8, kStorage);
    f.set_u32(kFighter + 0x1974, kItem);
  }
};

TEST(BriskoKindBase, LoadCopiesTheBlockThenPointsAtItAndRegistersTheItemKindsInOrder) {
  Base t;
  t.plant(kOnLoad, std::vector<u32>(11, kItemData));
  for (u32 o = 0; o < 0xE0; o += 4) t.f.set_u32(kTemplate + o, 0x80A0B000 | o);
  // A marker just behind the block. The copy covers 0xDC bytes, 55 words, and one word more would
  // overwrite it.
  t.f.set_u32(kStorage + 0xDC, 0xDEADBEEF);
  for (u32 i = 0; i < 11; ++i) t.f.set_u32(kItemList + 4 * i, 0x80700000 + 0x100 * i);
  t.run(kOnLoad);
  for (u32 o = 0; o < 0xDC; o += 4) EXPECT_EQ(rt::read32(t.f.cpu(), kStorage + o), 0x80A0B000 | o) << o;
  EXPECT_EQ(rt::read32(t.f.cpu(), kStorage + 0xDC), 0xDEADBEEFu);
  EXPECT_EQ(t.word(0x2D4), kStorage);
  const std::vector<std::string> all = testing::store_texts(t.log);
  ASSERT_FALSE(all.empty());
  // The pointer at 0x2D4 is the last store of the whole load, so the block is complete before the
  // fighter is pointed at it. Moving that store ahead of the copy would leave the values right and
  // still fail here.
  EXPECT_EQ(all.back(), fmt::format("{:08X}: {:08X}", kFighter + 0x2D4, kStorage));
  // The calls do not follow the list: for i = 3 the slot is 8, so the expected argument is
  // 0x80700000 + 0x800 with kind 78.
  const u32 slots[] = {0, 1, 2, 8, 3, 4, 5, 6, 7, 9, 10};
  const u32 kinds[] = {66, 67, 68, 78, 69, 70, 71, 72, 73, 101, 102};
  const auto calls = t.f.calls_to(kItemData);
  ASSERT_EQ(calls.size(), 11u);
  for (u32 i = 0; i < 11; ++i) {
    EXPECT_EQ(calls[i].arg(3), 0x80700000 + 0x100 * slots[i]) << i;
    EXPECT_EQ(calls[i].arg(4), kinds[i]) << i;
    EXPECT_EQ(calls[i].lr, t.site(kOnLoad, i)) << i;
  }
  // Copying again replaces what a move changed in the live block, and only that.
  t.f.set_u32(kStorage + 0x20, 0x12345678);
  // The live pointer is moved away from the storage, so the two possible targets differ. The copy
  // must follow 0x2D4 into kAttrs, and the changed word in the storage must survive.
  t.f.set_u32(kFighter + 0x2D4, kAttrs);
  t.f.set_u32(kAttrs + 0xDC, 0xCAFEF00D);
  t.run(kLoadAttrs);
  EXPECT_EQ(rt::read32(t.f.cpu(), kAttrs + 0x20), 0x80A0B020u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kAttrs + 0xDC), 0xCAFEF00Du);
  EXPECT_EQ(rt::read32(t.f.cpu(), kStorage + 0x20), 0x12345678u);
  EXPECT_EQ(t.word(0x2D4), kAttrs);
}

TEST(BriskoKindBase, DeathClearsFiveKindWordsInOrder) {
  Base t;
  t.plant(kOnDeath, {kPartReset});
  for (u32 o = 0x222C; o <= 0x224C; o += 4) t.f.set_u32(kFighter + o, 0x80800000 + o);
  // Leftover values in the argument registers make sure that the zeros seen by kPartReset are set
  // by the hook itself.
  t.f.cpu().regs.gpr[4] = 0x55;
  t.f.cpu().regs.gpr[5] = 0x66;
  t.run(kOnDeath);
  const auto reset = t.f.calls_to(kPartReset);
  ASSERT_EQ(reset.size(), 1u);
  EXPECT_EQ(reset[0].arg(3), kGObj);
  EXPECT_EQ(reset[0].arg(4), 0u);
  EXPECT_EQ(reset[0].arg(5), 0u);
  // The fighter lies at 0x80610000, so these are the words 0x2240, 0x2244, 0x2248, 0x222C and
  // 0x224C. The order of the stores is part of the check, not just the final zeros.
  const std::vector<std::string> expected = {"80612240: 00000000", "80612244: 00000000", "80612248: 00000000",
                                             "8061222C: 00000000", "8061224C: 00000000"};
  std::vector<std::string> kind;
  for (const std::string& s : t.fighter_stores())
    if (s.rfind("806122", 0) == 0) kind.push_back(s);
  EXPECT_EQ(kind, expected);
  for (const u32 o : {0x2230u, 0x2234u, 0x2238u, 0x223Cu}) EXPECT_EQ(t.word(o), 0x80800000 + o);
}

TEST(BriskoKindBase, DamageRunsTheItemsCleanUpsWithNothingAlive) {
  Base t;
  t.f.register_unit("vantor/ft/kinds/ftBrisko/ftbriskoattackhi4");
  t.f.register_unit("vantor/ft/kinds/ftBrisko/ftbriskospecialn");
  t.f.register_unit("vantor/ft/kinds/ftBrisko/ftbriskoattacks4");
  t.plant(kOnDamage, {kYoyoDespawn, kFlashDetach, kThunderDamage, kBatRemove},
          {kYoyoDespawn, kFlashDetach, kBatRemove});
  t.plant(kYoyoDespawn, {kYoyoEnd, kYoyoResume}, {kYoyoResume});
  t.plant(kYoyoResume, {kYoyoItemResume});
  t.plant(kFlashDetach, {kFlashLetGo});
  t.plant(kBatRemove, {kBatGone});
  // Both hooks are installed as the bat's entry would leave them. The damage run has to end with
  // both cleared, even when there is nothing to clean up.
  t.f.set_u32(kFighter + 0x21DC, kOnDamage);
  t.f.set_u32(kFighter + 0x21E4, kOnDamage);
  t.run(kOnDamage);
  EXPECT_EQ(t.order(), (std::vector<u32>{kThunderDamage}));
  EXPECT_EQ(t.word(0x21DC), 0u);
  EXPECT_EQ(t.word(0x21E4), 0u);
  // With every item alive each is ended once, in the clean-ups' order.
  t.f.clear_calls();
  t.f.set_u32(kFighter + 0x222C, 0x80710000);
  t.f.set_u32(kFighter + 0x2240, 0x80720000);
  t.f.set_u32(kFighter + 0x2248, 0x80730000);
  t.run(kOnDamage);
  // The yoyo gives two entries, since its clean-up goes on through kYoyoResume to the item's own
  // function. The middle steps run as ported code and leave no entry of their own.
  EXPECT_EQ(t.order(), (std::vector<u32>{kYoyoEnd, kYoyoItemResume, kFlashLetGo, kThunderDamage, kBatGone}));
  EXPECT_EQ(t.f.calls_to(kYoyoEnd).at(0).arg(3), 0x80710000u);
  EXPECT_EQ(t.f.calls_to(kFlashLetGo).at(0).arg(3), 0x80720000u);
  EXPECT_EQ(t.f.calls_to(kBatGone).at(0).arg(3), 0x80730000u);
  for (const u32 o : {0x222Cu, 0x2240u, 0x2248u}) EXPECT_EQ(t.word(o), 0u);
}

TEST(BriskoKindBase, AbsorbHooks) {
  Base t;
  t.plant(kOnAbsorb, {kAbsorbDecide});
  t.run(kOnAbsorb);
  ASSERT_EQ(t.f.calls_to(kAbsorbDecide).size(), 1u);
  EXPECT_EQ(t.f.calls_to(kAbsorbDecide)[0].arg(3), kGObj);
  // The value is handed back as it stands in the attributes, so a negative one and zero pass
  // through without a clamp.
  for (const f32 v : {0.75f, -1.5f, 0.0f}) {
    t.f.set_f32(kAttrs + 0x94, v);
    t.run(kAbsorbHeal);
    EXPECT_EQ(t.f.cpu().regs.fpr[1].ps0, f64(v));
  }
}

TEST(BriskoKindBase, PickupSetsPartOneByTheHoldKind) {
  struct Case {
    u32 heavy, kind, flag;
    // The pose is signed so that -2 can mark a case in which no pose call is expected.
    int state;  // -2: no state set
    bool applied;
  };
  // Hold kinds 1, 2, 3 and 4 give the poses 1, 0, 2 and 3; another kind sets none but still lets
  // the flag show the part. A heavy item ends the hook before either step. The values 0x100 and
  // 0x80000000 check that the whole word is tested for zero, not just its low byte.
  const Case cases[] = {
      {0, 1, 0, 1, false},          {0, 2, 1, 0, true},   {0, 3, 0x80000000, 2, true},
      {0, 4, 0, 3, false},          {0, 0, 1, -2, true},  {0, 5, 0, -2, false},
      {0, 0x80000001, 1, -2, true}, {1, 1, 1, -2, false}, {0x100, 2, 1, -2, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("heavy {:X} kind {:X} flag {:X}", k.heavy, k.kind, k.flag));
    Base t;
    // All four kPartState sites are listed although one at most is reached in a run, because the
    // list follows the code and not the path taken.
    t.plant(kPickup, {kIsHeavy, kHoldKind, kPartState, kPartState, kPartState, kPartState, kApplyPart});
    t.answer(kIsHeavy, k.heavy);
    t.answer(kHoldKind, k.kind);
    t.f.cpu().regs.gpr[4] = k.flag;
    t.run(kPickup);
    EXPECT_EQ(t.f.calls_to(kIsHeavy).at(0).arg(3), kItem);
    const auto states = t.f.calls_to(kPartState);
    // An empty list of pose calls is the expected result here, and the check on the show call
    // below still applies: kind 0 with flag 1 has no pose and is shown.
    if (k.state == -2) {
      EXPECT_TRUE(states.empty());
    } else {
      ASSERT_EQ(states.size(), 1u);
      EXPECT_EQ(states[0].arg(3), kGObj);
      EXPECT_EQ(states[0].arg(4), 1u);
      EXPECT_EQ(states[0].arg(5), u32(k.state));
      EXPECT_EQ(t.f.calls_to(kHoldKind).at(0).arg(3), kItem);
    }
    const auto applied = t.f.calls_to(kApplyPart);
    ASSERT_EQ(applied.size(), k.applied ? 1u : 0u);
    if (k.applied) {
      EXPECT_EQ(applied[0].arg(3), kGObj);
      EXPECT_EQ(applied[0].arg(4), 1u);
    }
  }
}

TEST(BriskoKindBase, ShowHideAndDropPartOne) {
  for (const u32 heavy : {0u, 1u, 0x80u}) {
    Base t;
    t.plant(kInvisible, {kIsHeavy, kTakePart});
    t.plant(kVisible, {kIsHeavy, kApplyPart});
    t.answer(kIsHeavy, heavy);
    t.run(kInvisible);
    t.run(kVisible);
    // Each of the two hooks asks about the weight anew, so two questions are counted whatever the
    // answer is.
    EXPECT_EQ(t.f.calls_to(kIsHeavy).size(), 2u);
    EXPECT_EQ(t.f.calls_to(kTakePart).size(), heavy ? 0u : 1u) << heavy;
    EXPECT_EQ(t.f.calls_to(kApplyPart).size(), heavy ? 0u : 1u) << heavy;
    for (const u32 fn : {kTakePart, kApplyPart})
      for (const auto& c : t.f.calls_to(fn)) EXPECT_EQ(c.arg(4), 1u);
  }
  for (const u32 flag : {0u, 1u, 0x100u}) {
    Base t;
    t.plant(kDrop, {kPartState, kTakePart});
    // The drop works without a held item: it neither reads the item's weight nor needs the
    // pointer, so 0 must do no harm.
    t.f.set_u32(kFighter + 0x1974, 0);
    t.f.cpu().regs.gpr[4] = flag;
    t.run(kDrop);
    ASSERT_EQ(t.f.calls_to(kPartState).size(), 1u);
    EXPECT_EQ(t.f.calls_to(kPartState)[0].arg(4), 1u);
    // The pose is reset to -1 on each drop, while hiding the part depends on the flag.
    EXPECT_EQ(t.f.calls_to(kPartState)[0].arg(5), 0xFFFFFFFFu);
    EXPECT_EQ(t.f.calls_to(kTakePart).size(), flag ? 1u : 0u) << flag;
  }
}

TEST(BriskoKindBase, KnockbackSetsTheTwoAnimationParameters) {
  // The two hooks differ in the value alone, so one body checks both: index 1 first, then index 0,
  // with the same float in both calls.
  for (const auto& [fn, value] : {std::pair{kKnockEnter, 3.0}, std::pair{kKnockExit, 0.0}}) {
    Base t;
    t.plant(fn, {kAnimParam, kAnimParam});
    t.run(fn);
    const auto calls = t.f.calls_to(kAnimParam);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arg(4), 1u);
    EXPECT_EQ(calls[1].arg(4), 0u);
    for (const auto& c : calls) {
      EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(c.farg(1), value);
    }
  }
}

struct Bat : brisko_test::BriskoFixture {
  Bat() : BriskoFixture("vantor/ft/kinds/ftBrisko/ftbriskoattacks4") {}
};

TEST(BriskoBatSwing, EnterClearsThenMakesTheBatAndInstallsTheCleanUp) {
  // The spawn may return nothing. The loop runs the entry once with 0 and once with a bat to show
  // which steps depend on the result.
  for (const u32 made : {0u, kBat}) {
    Bat t;
    t.plant(kBatEnter, {kChangeMotionState, kFirstFrame, kBatSpawn});
    t.answer(kBatSpawn, made);
    // The entry clears the top bit of this word, 0xFF to 0x7F in the first byte. The A5 pattern
    // shows that the bytes sharing the word are left as they were.
    t.f.set_u32(kFighter + 0x2218, 0xFFA5A5A5);
    t.f.set_u32(kFighter + 0x2200, 0x80000001);
    t.f.set_f32(kFighter + 0x2C, -1.0f);
    // Markers for the hooks already installed. They must still be there when no bat was made,
    // since the clean-up is installed for a live bat.
    t.f.set_u32(kFighter + 0x21DC, 0x11111111);
    t.f.set_u32(kFighter + 0x21E4, 0x22222222);
    t.run(kBatEnter);
    EXPECT_EQ(t.byte(0x2218), 0x7Fu);
    EXPECT_EQ(t.word(0x2218) & 0x00FFFFFF, 0x00A5A5A5u);
    EXPECT_EQ(t.word(0x2200), 0u);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, 341u);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].partner, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    const auto spawn = t.f.calls_to(kBatSpawn);
    ASSERT_EQ(spawn.size(), 1u);
    EXPECT_EQ(spawn[0].arg(3), kGObj);
    EXPECT_EQ(spawn[0].arg(4), kFighter + 0xB0);
    EXPECT_EQ(spawn[0].arg(5), 42u);
    EXPECT_EQ(spawn[0].farg(1), -1.0);
    // The result is stored before it is judged, so a failed spawn leaves 0 in the word and not an
    // old pointer.
    EXPECT_EQ(t.word(0x2248), made);
    if (made) {
      EXPECT_EQ(t.word(0x21DC), kOnDamage);
      EXPECT_EQ(t.word(0x21E4), kOnDamage);
      const std::vector<std::string> stores = t.fighter_stores();
      // Gives the position of the store that writes kOnDamage at an offset. A store that is
      // missing counts as the end of the list, so the comparison below fails if 0x21E4 was not
      // written.
      const auto at = [&](u32 o) {
        return std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:08X}", kFighter + o, kOnDamage)) -
               stores.begin();
      };
      EXPECT_LT(at(0x21E4), at(0x21DC));
    } else {
      EXPECT_EQ(t.word(0x21DC), 0x11111111u);
      EXPECT_EQ(t.word(0x21E4), 0x22222222u);
    }
  }
}

TEST(BriskoBatSwing, ReflectAreaFollowsTheScriptAndTheBatGoesAtTheEnd) {
  // Bit 0x10 of the flags says that the reflect area is on and command is the script's word. The
  // area is made when the command is set and the bit is clear, and the bit is cleared when the
  // command is 0 and the bit is set; the other two pairs change nothing. The end depends on the
  // remaining frames alone, and removal also needs a bat.
  struct Case {
    u8 flags;
    u32 command, remaining, bat;
    bool created, cleared, removed, ended;
  };
  const Case cases[] = {
      {0x00, 0, 1, kBat, false, false, false, false},
      {0x00, 1, 1, kBat, true, false, false, false},
      {0x00, 0x80000000, 0, kBat, true, false, true, true},
      {0x10, 0, 1, kBat, false, true, false, false},
      {0x10, 5, 1, kBat, false, false, false, false},
      {0xFF, 0, 0, 0, false, true, false, true},
      {0xEF, 7, 0, 0, true, false, false, true},
      {0x10, 0, 0, kBat, false, true, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(
        fmt::format("flags {:02X} command {:X} remaining {} bat {:X}", k.flags, k.command, k.remaining, k.bat));
    Bat t;
    t.plant(kBatAnim, {kReflectHit, kFramesLeft, kBatGone, kWait});
    t.answer(kFramesLeft, k.remaining);
    t.f.set_u8(kFighter + 0x2218, k.flags);
    t.f.set_u32(kFighter + 0x2200, k.command);
    t.f.set_u32(kFighter + 0x2248, k.bat);
    t.run(kBatAnim);
    const auto reflect = t.f.calls_to(kReflectHit);
    ASSERT_EQ(reflect.size(), k.created ? 1u : 0u);
    if (k.created) {
      EXPECT_EQ(reflect[0].arg(3), kGObj);
      EXPECT_EQ(reflect[0].arg(4), kAttrs + 0xB8);
      EXPECT_EQ(reflect[0].arg(5), kOnReflect);
    }
    EXPECT_EQ(t.byte(0x2218), k.cleared ? u8(k.flags & ~0x10) : k.flags);
    ASSERT_EQ(t.f.calls_to(kBatGone).size(), k.removed ? 1u : 0u);
    if (k.removed) {
      EXPECT_EQ(t.f.calls_to(kBatGone)[0].arg(3), kBat);
    }
    // At the end the word is 0 with or without a bat, and the fighter goes to wait in both cases.
    EXPECT_EQ(t.word(0x2248), k.ended ? 0u : k.bat);
    EXPECT_EQ(t.f.calls_to(kWait).size(), k.ended ? 1u : 0u);
  }
}

TEST(BriskoBatSwing, InterruptTakesTheBatAway) {
  // 0x7F has every bit but the deciding one, so it must behave like 0x00.
  for (const u8 flags : {u8(0x00), u8(0x7F), u8(0x80), u8(0xFF)}) {
    for (const u32 bat : {0u, kBat}) {
      SCOPED_TRACE(fmt::format("flags {:02X} bat {:X}", flags, bat));
      Bat t;
      t.plant(kBatIasa, {kBatGone, kWaitIasa});
      t.f.set_u8(kFighter + 0x2218, flags);
      t.f.set_u32(kFighter + 0x2248, bat);
      t.run(kBatIasa);
      const bool on = flags & 0x80;
      EXPECT_EQ(t.f.calls_to(kWaitIasa).size(), on ? 1u : 0u);
      EXPECT_EQ(t.f.calls_to(kBatGone).size(), on && bat ? 1u : 0u);
      EXPECT_EQ(t.word(0x2248), on ? 0u : bat);
      if (on) {
        // The bat has to be gone before the wait state's interrupt is asked, because that call may
        // already start another move.
        EXPECT_EQ(t.order().back(), kWaitIasa);
      }
    }
  }
}

TEST(BriskoBatSwing, TheBatsQuestionsRemovalAndForgetting) {
  struct Case {
    u32 state, bat, answer;
  };
  // 341 is 0x155. The fourth state has the same low bits with the top bit set and must not be
  // taken for it, so the comparison has to cover the whole word.
  const Case cases[] = {{341, kBat, 0}, {341, 0, 1}, {342, kBat, 1}, {0x80000155, kBat, 1}, {0x155 + 0x10000, 0, 1}};
  for (const Case& k : cases) {
    Bat t;
    t.f.set_u32(kFighter + 0x10, k.state);
    t.f.set_u32(kFighter + 0x2248, k.bat);
    t.run(kBatCheck);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], k.answer) << k.state << " " << k.bat;
  }
  for (const u32 bat : {0u, kBat}) {
    Bat t;
    t.plant(kBatRemove, {kBatGone});
    t.f.set_u32(kFighter + 0x2248, bat);
    t.run(kBatRemove);
    EXPECT_EQ(t.f.calls_to(kBatGone).size(), bat ? 1u : 0u);
    EXPECT_EQ(t.word(0x2248), 0u);
    // The removal has just cleared the word, so it is filled again for kBatForget. That function
    // drops the pointer without ending the bat, so the count of kBatGone calls stays where the
    // removal left it.
    t.f.set_u32(kFighter + 0x2248, bat);
    t.run(kBatForget);
    EXPECT_EQ(t.word(0x2248), 0u);
    EXPECT_EQ(t.f.calls_to(kBatGone).size(), bat ? 1u : 0u);
    // With the word already 0 kBatForget does not write it again, so the log of stores stays
    // empty.
    EXPECT_EQ(t.fighter_stores().size(), bat ? 1u : 0u);
  }
}

TEST(BriskoBatSwing, ReflectSoundPhysicsAndCollision) {
  Bat t;
  t.plant(kOnReflect, {kPlaySfx});
  t.plant(kBatPhys, {kAnimPhys, kHitUpdate});
  t.plant(kBatColl, {kGroundColl});
  t.run(kOnReflect);
  const auto sfx = t.f.calls_to(kPlaySfx);
  ASSERT_EQ(sfx.size(), 1u);
  // The sound call receives the fighter's data and not the game object, unlike the physics and
  // collision calls. The checks below therefore start at entry 1 and skip this one.
  EXPECT_EQ(sfx[0].arg(3), kFighter);
  EXPECT_EQ(sfx[0].arg(4), 224u);
  EXPECT_EQ(sfx[0].arg(5), 127u);
  EXPECT_EQ(sfx[0].arg(6), 64u);
  t.run(kBatPhys);
  t.run(kBatColl);
  EXPECT_EQ(t.targets_since(1), (std::vector<u32>{kAnimPhys, kHitUpdate, kGroundColl}));
  for (std::size_t i = 1; i < t.f.calls().size(); ++i) EXPECT_EQ(t.f.calls()[i].arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::ft_brisko_base_bat_test
