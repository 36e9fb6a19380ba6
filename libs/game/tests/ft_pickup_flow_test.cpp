// The pick-up unit's flow on the port fixture: the effect of a taken item by
// class and kind (and its cut-short form), with the call site of each item
// removal; the asserts on a missing item; the pick-up try; the item
// announcement and the take with its hold bone and sound; the per-frame
// callback's take on the event frame and its next state; the interrupt and
// no-ground handlers and the table callbacks.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "ft_damage_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_state_test::pickup_flow {
namespace {

// Tests the pick-up unit's functions one at a time by the calls they make. PickUp registers the
// unit and empties both item slots. A test then plants the tested function's call sites, sets the
// callees' answers and the fighter's fields, runs the function, and reads back the recorded calls
// with their arguments and return addresses. Functions of the unit that call one another, such as
// kAnim and kEffect, are kept apart, because a planted callee is recorded instead of run. Planting
// and answers therefore have to come before run.
constexpr u32 kCanPickUpNearest = 0x800942A0, kEffect = 0x8009447C, kEnter = 0x80094694, kTry = 0x80094790,
              kAnnounce = 0x80094818, kTake = 0x800948A8, kAnim = 0x80094A14, kIASA = 0x80094B20,
              kPhys = 0x80094B24, kColl = 0x80094B44, kCutShort = 0x80094B6C, kNoGround = 0x80094D90,
              kInterrupt = 0x80094DF8;

// Recorded calls are matched by these addresses, so a constant has to equal the target that the
// unit calls.
constexpr u32 OSReport = 0x803456A8, Assert = 0x80388220, it_8026B30C = 0x8026B30C, itGetKind = 0x8026B300,
              it_8026B47C = 0x8026B47C, Fighter_8006CF5C = 0x8006CF5C, Item_8026A8EC = 0x8026A8EC,
              ftCo_800C52F4 = 0x800C52F4, ftCo_800C4724 = 0x800C4724, ftCommon_8007FA58 = 0x8007FA58,
              ftLib_ApplyMetalBox = 0x800871A8, ftCo_800C88D4 = 0x800C88D4, ftCo_800C5284 = 0x800C5284,
              Item_8026ABD8 = 0x8026ABD8, itIsHeavy = 0x8026B2B4, pl_8003E17C = 0x8003E17C,
              pl_8003E854 = 0x8003E854, Item_8026AB54 = 0x8026AB54, ft_800881D8 = 0x800881D8,
              ftAnim_IsFramesRemaining = 0x8006F238, ft_8008A2BC = 0x8008A2BC, ftGu_MS_341 = 0x800DF980,
              ftCo_80096D9C = 0x80096D9C, ftCo_8009750C = 0x8009750C, ftCo_Fall_Enter = 0x800CC730,
              ft_80084F3C = 0x80084F3C, ft_800841B8 = 0x800841B8;

// The two items are bare addresses here: no test writes contents behind them, since the functions
// that would read an item are stubbed. The kind data's offsets stay below 0x100, so they do not
// reach the bone table that follows.
constexpr u32 kItem = 0x80640000, kSecond = 0x80650000, kKindData = 0x80660000, kBones = 0x80660100,
              kSounds = 0x80660200, kCallback = 0x80670000;

struct PickUp : DamageFixture {
  PickUp() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftpickupitem");
    f.set_u32(kFighter + 0x1974, 0);
    f.set_u32(kFighter + 0x1978, 0);
  }
  // Returns the link register of call n to a target, counted from 0. It tells apart calls to one
  // function from different places, which the order of targets alone cannot do.
  u32 lr_of(u32 target, u32 n = 0) { return call_to(target, n).lr; }
};

// A position in this list is the number that site() takes, so the order matters. Item_8026A8EC
// appears at 6, 11 and 13, one for each branch that removes the item; inserting an entry would
// shift the removal_site values in the cases.
const std::vector<u32> kEffectSites{OSReport,          Assert,        it_8026B30C,         itGetKind,
                                    it_8026B47C,       Fighter_8006CF5C, Item_8026A8EC,     ftCo_800C52F4,
                                    ftCo_800C4724,     ftCommon_8007FA58, ftLib_ApplyMetalBox, Item_8026A8EC,
                                    ftCo_800C88D4,     Item_8026A8EC};
// Differs from the list above at positions 7 and 8, where kinds 28 and 29 make other calls. The
// removals keep positions 6, 11 and 13.
const std::vector<u32> kCutShortSites{OSReport,          Assert,        it_8026B30C,         itGetKind,
                                      it_8026B47C,       Fighter_8006CF5C, Item_8026A8EC,     ftCo_800C5284,
                                      Item_8026ABD8,     ftCommon_8007FA58, ftLib_ApplyMetalBox, Item_8026A8EC,
                                      ftCo_800C88D4,     Item_8026A8EC};

struct KindCase {
  u32 item_class, kind;
  std::vector<u32> calls;  // after it_8026B30C
  // The effect's test compares this with r3; the cut-short test does not read it.
  u32 result;
  // Position 0 holds OSReport in both lists, so 0 can stand for no removal without hiding a real
  // site.
  u32 removal_site;  // planted position of the Item_8026A8EC call, 0 for none
};

TEST(PickUpEffect, ByClassAndKindWithTheRemovalSite) {
  // Classes other than 5 stop after the class query. Kind 159 skips the fighter record but still
  // removes the item from site 6, so it shares that call with kinds such as 8. Kinds 28 and 29
  // answer 1, the rest 0. Kind 0x1000008 equals 8 in its low 24 bits and must match nothing, which
  // shows that the whole word is compared.
  const KindCase cases[] = {
      {4, 8, {}, 0, 0},
      {0xF, 8, {}, 0, 0},
      {5, 8, {itGetKind, it_8026B47C, Fighter_8006CF5C, Item_8026A8EC}, 0, 6},
      {5, 9, {itGetKind, it_8026B47C, Fighter_8006CF5C, Item_8026A8EC}, 0, 6},
      {5, 18, {itGetKind, it_8026B47C, Fighter_8006CF5C, Item_8026A8EC}, 0, 6},
      {5, 205, {itGetKind, it_8026B47C, Fighter_8006CF5C, Item_8026A8EC}, 0, 6},
      {5, 226, {itGetKind, it_8026B47C, Fighter_8006CF5C, Item_8026A8EC}, 0, 6},
      {5, 159, {itGetKind, Item_8026A8EC}, 0, 6},
      {5, 28, {itGetKind, ftCo_800C52F4}, 1, 0},
      {5, 29, {itGetKind, ftCo_800C4724}, 1, 0},
      {5, 31, {itGetKind, ftCommon_8007FA58}, 0, 0},
      {5, 32, {itGetKind, ftLib_ApplyMetalBox, Item_8026A8EC}, 0, 11},
      {5, 33, {itGetKind, ftCo_800C88D4, Item_8026A8EC}, 0, 13},
      {5, 30, {itGetKind}, 0, 0},
      {5, 0x1000008, {itGetKind}, 0, 0},
  };
  for (const KindCase& k : cases) {
    SCOPED_TRACE(fmt::format("class {} kind {}", k.item_class, k.kind));
    PickUp t;
    t.plant(kEffect, kEffectSites);
    t.answer(it_8026B30C, k.item_class);
    t.answer(itGetKind, k.kind);
    // An arbitrary value that must arrive unchanged as the second argument of Fighter_8006CF5C;
    // the 0x258 below must reach ftCo_800C88D4 in the same way.
    t.answer(it_8026B47C, 0x1234);
    t.f.set_u32(kCommonData + 0x7CC, 0x258);
    t.f.cpu().regs.gpr[4] = kItem;
    t.run(kEffect);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], k.result);
    std::vector<u32> expected{it_8026B30C};
    expected.insert(expected.end(), k.calls.begin(), k.calls.end());
    ASSERT_EQ(t.order(), expected);
    for (const testing::StubCall& c : t.f.calls()) {
      const bool fighter_record = c.target == Fighter_8006CF5C;
      // The first argument depends on the callee: the fighter record takes the fighter itself,
      // four item functions take the item, and the others take the object.
      EXPECT_EQ(c.arg(3), fighter_record ? kFighter : (c.target == it_8026B30C || c.target == itGetKind ||
                                                               c.target == it_8026B47C || c.target == Item_8026A8EC
                                                           ? kItem
                                                           : kGObj))
          << fmt::format("{:#x}", c.target);
    }
    if (k.item_class == 5 && (k.kind == 8)) { EXPECT_EQ(t.call_to(Fighter_8006CF5C).arg(4), 0x1234u); }
    // Index 2 is the first call after the class and kind queries, which is the effect itself for
    // both kinds.
    if (k.item_class == 5 && (k.kind == 31 || k.kind == 32)) { EXPECT_EQ(t.f.calls()[2].arg(4), kItem); }
    if (k.item_class == 5 && (k.kind == 33)) {
      EXPECT_EQ(t.call_to(ftCo_800C88D4).arg(4), 0x258u);
      EXPECT_EQ(t.call_to(ftCo_800C88D4).arg(5), 1u);
    }
    // Three branches call the same removal function, so the return address is what proves which
    // branch was taken.
    if (k.removal_site) { EXPECT_EQ(t.lr_of(Item_8026A8EC), FighterStateFixture::site(kEffect, k.removal_site)); }
  }
}

TEST(PickUpEffect, CutShortByKindWithTheStarLetGo) {
  // Kind 28 ends in ftCo_800C5284 and kind 29 lets the item go instead of removing it, so neither
  // has a removal site.
  const KindCase cases[] = {
      {3, 28, {}, 0, 0},
      {5, 9, {itGetKind, it_8026B47C, Fighter_8006CF5C, Item_8026A8EC}, 0, 6},
      {5, 159, {itGetKind, Item_8026A8EC}, 0, 6},
      {5, 28, {itGetKind, ftCo_800C5284}, 0, 0},
      {5, 29, {itGetKind, Item_8026ABD8}, 0, 0},
      {5, 31, {itGetKind, ftCommon_8007FA58}, 0, 0},
      {5, 32, {itGetKind, ftLib_ApplyMetalBox, Item_8026A8EC}, 0, 11},
      {5, 33, {itGetKind, ftCo_800C88D4, Item_8026A8EC}, 0, 13},
      {5, 34, {itGetKind}, 0, 0},
  };
  for (const KindCase& k : cases) {
    SCOPED_TRACE(fmt::format("class {} kind {}", k.item_class, k.kind));
    PickUp t;
    t.plant(kCutShort, kCutShortSites);
    t.answer(it_8026B30C, k.item_class);
    t.answer(itGetKind, k.kind);
    t.f.set_u32(kCommonData + 0x7CC, 0x77);
    t.f.cpu().regs.gpr[4] = kItem;
    t.run(kCutShort);
    std::vector<u32> expected{it_8026B30C};
    expected.insert(expected.end(), k.calls.begin(), k.calls.end());
    ASSERT_EQ(t.order(), expected);
    if (k.removal_site) { EXPECT_EQ(t.lr_of(Item_8026A8EC), FighterStateFixture::site(kCutShort, k.removal_site)); }
    if (k.item_class == 5 && (k.kind == 28)) { EXPECT_EQ(t.call_to(ftCo_800C5284).arg(3), kGObj); }
    if (k.item_class == 5 && (k.kind == 29)) {
      // The zero velocity goes to the stack z, y, x, then the item lets go.
      const testing::StubCall& c = t.call_to(Item_8026ABD8);
      EXPECT_EQ(c.arg(3), kItem);
      EXPECT_EQ(c.farg(1), 1.0);
      const u32 v = c.arg(4);
      // The vector is a local of the tested function, 20 bytes above the stack pointer at the time
      // of the call, so this fixes the layout of its stack frame.
      EXPECT_EQ(v, c.sp + 20);
      const std::vector<std::string> stores = testing::store_texts(t.log);
      std::vector<std::string> vector_stores;
      // Keeps the stores whose text begins with one of the vector's three word addresses, in the
      // order they were made. The comparison below therefore checks the order as well as the
      // zeros.
      for (const std::string& s : stores)
        for (const u32 a : {v, v + 4, v + 8})
          if (s.rfind(fmt::format("{:08X}:", a), 0) == 0) vector_stores.push_back(s);
      EXPECT_EQ(vector_stores, (std::vector<std::string>{fmt::format("{:08X}: 00000000", v + 8),
                                                         fmt::format("{:08X}: 00000000", v + 4),
                                                         fmt::format("{:08X}: 00000000", v)}));
    }
  }
}

TEST(PickUpEffect, AMissingItemIsReportedAndAsserts) {
  for (const auto& [fn, sites, line] : {std::tuple{kEffect, kEffectSites, 174u}, {kCutShort, kCutShortSites, 399u}}) {
    SCOPED_TRACE(fmt::format("{:#x}", fn));
    PickUp t;
    t.plant(fn, sites);
    t.stand_in(Assert, [](rt::Cpu&) { throw 1; });
    t.f.cpu().regs.gpr[4] = 0;
    EXPECT_ANY_THROW(t.run(fn));
    ASSERT_EQ(t.order(), (std::vector<u32>{OSReport, Assert}));
    EXPECT_EQ(t.call_to(OSReport).arg(3), 0x803C5580u);
    // OSReport takes a variable argument list, and under the PowerPC convention the caller signals
    // whether floating-point arguments are passed. Here there must be none.
    EXPECT_FALSE(t.call_to(OSReport).float_args());
    EXPECT_EQ(t.call_to(Assert).arg(3), 0x803C55A4u);
    // The two functions share their strings and differ in this number, 174 for the effect and 399
    // for the cut-short form.
    EXPECT_EQ(t.call_to(Assert).arg(4), line);
    EXPECT_EQ(t.call_to(Assert).arg(5), 0x803C55B4u);
  }
}

TEST(PickUpTry, SecondSlotNearestAndWeight) {
  struct Case {
    const char* what;
    u32 second, nearest, heavy;
    u32 result, state;
  };
  // A full second slot refuses before anything is searched, even with an item near. Weight is
  // tested against zero, so an answer of 2 leads to state 93 just as 1 does.
  const Case cases[] = {
      {"second slot full", kSecond, kItem, 0, 0, 0},
      {"nothing near", 0, 0, 0, 0, 0},
      {"light", 0, kItem, 0, 1, 92},
      {"heavy", 0, kItem, 1, 1, 93},
      {"weight answer 2 counts as heavy", 0, kItem, 2, 1, 93},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PickUp t;
    // kEnter is planted too, so the test sees the state it was asked for without running the
    // entry.
    t.plant(kTry, {kCanPickUpNearest, itIsHeavy, kEnter});
    t.f.set_u32(kFighter + 0x1978, k.second);
    t.answer(kCanPickUpNearest, k.nearest);
    t.answer(itIsHeavy, k.heavy);
    t.run(kTry);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], k.result);
    if (k.second) {
      EXPECT_TRUE(t.f.calls().empty());
      // Without a recorded call there is nothing for call_to to find, so the refused cases leave
      // before the argument checks.
      continue;
    }
    EXPECT_EQ(t.call_to(kCanPickUpNearest).arg(3), kGObj);
    // The mask 3 accepts light and heavy items alike, whereas the per-frame callback asks for one
    // weight, with 1 or 2.
    EXPECT_EQ(t.call_to(kCanPickUpNearest).arg(4), 3u);
    if (!k.nearest) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kCanPickUpNearest}));
      continue;
    }
    EXPECT_EQ(t.call_to(itIsHeavy).arg(3), kItem);
    const testing::StubCall& e = t.call_to(kEnter);
    EXPECT_EQ(e.arg(3), kGObj);
    EXPECT_EQ(e.arg(4), k.state);
    EXPECT_EQ(e.arg(5), 0u);
  }
}

// The announcement's calls and the take's, with the slots, the kind callback
// and the statistics bit.
struct AnnounceCase {
  const char* what;
  u32 held, second, callback;
  // Bit 0x08 is passed on as 1 or 0. The value 0xF7 sets all the other bits and must still give 0.
  u8 slot_bits;
  std::vector<u32> calls;
  u32 stat_item;
};
// With both slots filled, the second slot's item is announced and the kind callback is skipped,
// although one is set. The callback belongs to the hand alone and comes before the statistics
// call.
const AnnounceCase kAnnounceCases[] = {
    {"both empty", 0, 0, kCallback, 0x08, {}, 0},
    {"second slot", kItem, kSecond, kCallback, 0x08, {pl_8003E17C}, kSecond},
    {"hand with a kind callback", kItem, 0, kCallback, 0x08, {kCallback, pl_8003E17C}, kItem},
    {"hand without a callback", kItem, 0, 0, 0xF7, {pl_8003E17C}, kItem},
};

TEST(PickUpAnnounce, SlotsCallbackAndStatistics) {
  for (const AnnounceCase& k : kAnnounceCases) {
    SCOPED_TRACE(k.what);
    PickUp t;
    t.plant(kAnnounce, {pl_8003E17C, kPointerCall, pl_8003E17C});
    t.stand_in(kCallback);
    t.f.set_u32(kFighter + 0x1974, k.held);
    t.f.set_u32(kFighter + 0x1978, k.second);
    t.f.set_u32(kFighter + 0x4, 7);
    // The table holds one four-byte pointer per kind, so kind 7 reads 0x803C188C + 28 =
    // 0x803C18A8. A null entry means that no callback is made.
    t.f.set_u32(0x803C188C + 4 * 7, k.callback);
    t.f.set_u8(kFighter + 0xC, 3);
    t.f.set_u8(kFighter + 0x221F, k.slot_bits);
    // The function's second argument has to come through unchanged as the callback's second
    // argument.
    t.f.cpu().regs.gpr[4] = 0xC0DE;
    t.run(kAnnounce);
    ASSERT_EQ(t.order(), k.calls);
    if (k.calls.empty()) continue;
    const testing::StubCall& s = t.call_to(pl_8003E17C);
    EXPECT_EQ(s.arg(3), 3u);
    EXPECT_EQ(s.arg(4), k.slot_bits & 0x08 ? 1u : 0u);
    EXPECT_EQ(s.arg(5), k.stat_item);
    EXPECT_EQ(s.lr, FighterStateFixture::site(kAnnounce, k.second ? 0 : 2));
    if (k.callback && !k.second) {
      EXPECT_EQ(t.call_to(kCallback).arg(3), kGObj);
      EXPECT_EQ(t.call_to(kCallback).arg(4), 0xC0DEu);
      EXPECT_EQ(t.call_to(kCallback).lr, FighterStateFixture::site(kAnnounce, 1));
    }
  }
}

TEST(PickUpTake, SlotBoneAndHeavySound) {
  struct Case {
    const char* what;
    u32 held, heavy, kind;
    u32 bone;
    bool sound;
  };
  // Weight is tested in two ways: any nonzero answer selects the heavy bone, but the sound needs
  // exactly 1, so an answer of 2 gives bone 0x3B and silence. Kind 29 gives bone 0 when light;
  // when heavy, the weight decides and the bone is 0x3B.
  const Case cases[] = {
      {"light into the hand", 0, 0, 12, 0x2A, false},
      {"star-ride item", 0, 0, 29, 0, false},
      {"heavy", 0, 1, 29, 0x3B, true},
      {"weight answer 2: heavy bone, no sound", 0, 2, 12, 0x3B, false},
      {"into the second slot", kSecond, 0, 8, 0x2A, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PickUp t;
    // The first three sites are the announcement's, which the take makes from its own code rather
    // than through kAnnounce. itIsHeavy is planted twice, once for the bone and once for the
    // sound.
    t.plant(kTake, {pl_8003E17C, kPointerCall, pl_8003E17C, itIsHeavy, itGetKind, pl_8003E854, Item_8026AB54,
                    itIsHeavy, ft_800881D8});
    // For the second-slot case, the address kSecond stands for the item already in the hand. The
    // new item must then go to 0x1978 and leave this word as it was.
    t.f.set_u32(kFighter + 0x1974, k.held);
    t.f.set_u32(kFighter + 0x4, 2);
    t.f.set_u32(0x803C188C + 8, 0);
    t.f.set_u32(kFighter + 0x10C, kKindData);
    // The bone numbers are bytes behind a pointer in the kind data: 0x10 for a light item and 0x11
    // for a heavy one.
    t.f.set_u32(kKindData + 0x8, kBones);
    t.f.set_u8(kBones + 0x10, 0x2A);
    t.f.set_u8(kBones + 0x11, 0x3B);
    t.f.set_u32(kKindData + 0x4C, kSounds);
    t.f.set_u32(kSounds + 0x2C, 0x1F4A1);
    t.f.set_u8(kFighter + 0xC, 1);
    t.f.set_u8(kFighter + 0x221F, 0x08);
    t.answer(itIsHeavy, k.heavy);
    t.answer(itGetKind, k.kind);
    t.f.cpu().regs.gpr[4] = kItem;
    t.run(kTake);
    const u32 slot = k.held ? 0x1978 : 0x1974;
    EXPECT_EQ(t.word(slot), kItem);
    if (k.held) { EXPECT_EQ(t.word(0x1974), kSecond); }
    EXPECT_EQ(t.call_to(pl_8003E17C).arg(5), kItem);
    EXPECT_EQ(t.call_to(pl_8003E854).arg(3), 1u);
    EXPECT_EQ(t.call_to(pl_8003E854).arg(4), 1u);
    EXPECT_EQ(t.call_to(pl_8003E854).arg(5), kItem);
    const testing::StubCall& a = t.call_to(Item_8026AB54);
    EXPECT_EQ(a.arg(3), kItem);
    EXPECT_EQ(a.arg(4), kGObj);
    EXPECT_EQ(a.arg(5), k.bone);
    // Fetched as a list because a light take makes no such call and the test has to accept an
    // empty result.
    const auto sounds = t.f.calls_to(ft_800881D8);
    ASSERT_EQ(sounds.size(), k.sound ? 1u : 0u);
    if (k.sound) {
      EXPECT_EQ(sounds[0].arg(3), kFighter);
      EXPECT_EQ(sounds[0].arg(4), 0x1F4A1u);
      EXPECT_EQ(sounds[0].arg(5), 127u);
      EXPECT_EQ(sounds[0].arg(6), 64u);
    }
  }
}

TEST(PickUpAnim, TakeOnTheEventFrameAndTheNextState) {
  struct Case {
    const char* what;
    u8 flags;
    u32 heavy_state, nearest, remaining, held, second, state, effect;
    u8 kind_bits;
    std::vector<u32> calls;
    // ft_8008A2BC can end the state from position 3, with no item, or from position 5, after an
    // effect that answered 0. Position 0 is the item search, so 0 is free to mean no check.
    u32 end_site;  // planted position of the ending call
  };
  const std::vector<u32> sites{kCanPickUpNearest, kTake,         ftAnim_IsFramesRemaining, ft_8008A2BC, kEffect,
                               ft_8008A2BC,       ftGu_MS_341, ftCo_80096D9C};
  // A nonzero frame count, even 0x80000000, keeps the state running. At the end of light state 92
  // any nonzero effect answer stops there, while 0 goes on to ft_8008A2BC. In heavy state 93 bit
  // 0x80 of the byte at 0x2222 picks the kind's own carry, and 0x7F shows that the other bits do
  // not.
  const Case cases[] = {
      {"frames left", 0x00, 0, 0, 1, kItem, 0, 92, 0, 0, {ftAnim_IsFramesRemaining}, 0},
      {"event, light search, item taken", 0x10, 0, kItem, 1, kItem, 0, 92, 0, 0,
       {kCanPickUpNearest, kTake, ftAnim_IsFramesRemaining}, 0},
      {"event, nothing in reach", 0x1F, 1, 0, 1, 0, 0, 93, 0, 0, {kCanPickUpNearest, ftAnim_IsFramesRemaining}, 0},
      {"end with no item", 0x00, 0, 0, 0, 0, 0, 93, 0, 0x80, {ftAnim_IsFramesRemaining, ft_8008A2BC}, 3},
      {"light end, item with an effect", 0x00, 0, 0, 0, kItem, 0, 92, 1, 0,
       {ftAnim_IsFramesRemaining, kEffect}, 0},
      {"light end, an effect answered 2", 0x00, 0, 0, 0, kItem, 0, 92, 2, 0, {ftAnim_IsFramesRemaining, kEffect}, 0},
      {"light end, an effect answered the sign bit", 0x00, 0, 0, 0, kItem, 0, 92, 0x80000000, 0,
       {ftAnim_IsFramesRemaining, kEffect}, 0},
      {"frames left answered the sign bit", 0x00, 0, 0, 0x80000000, kItem, 0, 92, 0, 0, {ftAnim_IsFramesRemaining},
       0},
      {"light end, item without an effect", 0x00, 0, 0, 0, kItem, 0, 92, 0, 0,
       {ftAnim_IsFramesRemaining, kEffect, ft_8008A2BC}, 5},
      {"heavy end to the lift", 0x00, 1, 0, 0, kItem, 0, 93, 0, 0x7F, {ftAnim_IsFramesRemaining, ftCo_80096D9C}, 7},
      {"heavy end to the kind's carry", 0x00, 1, 0, 0, kItem, 0, 93, 0, 0x80,
       {ftAnim_IsFramesRemaining, ftGu_MS_341}, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PickUp t;
    t.plant(kAnim, sites);
    t.f.set_u8(kFighter + 0x2210, k.flags);
    t.f.set_u32(kFighter + 0x2340, k.heavy_state);
    // The take is only recorded and fills no slot, so a case that needs an item in hand sets it in
    // advance.
    t.f.set_u32(kFighter + 0x1974, k.held);
    t.f.set_u32(kFighter + 0x1978, k.second);
    t.f.set_u32(kFighter + 0x10, k.state);
    t.f.set_u8(kFighter + 0x2222, k.kind_bits);
    t.answer(kCanPickUpNearest, k.nearest);
    t.answer(ftAnim_IsFramesRemaining, k.remaining);
    t.answer(kEffect, k.effect);
    t.run(kAnim);
    ASSERT_EQ(t.order(), k.calls);
    // The event bit is consumed and its neighbours are kept: 0x1F becomes 0x0F. Left set, it would
    // start another search on the next frame.
    EXPECT_EQ(t.byte(0x2210), u8(k.flags & ~0x10));
    // The search asks for the weight that the state was entered for: mask 1 when the word at
    // 0x2340 is zero, 2 otherwise.
    if (k.flags & 0x10) { EXPECT_EQ(t.call_to(kCanPickUpNearest).arg(4), k.heavy_state ? 2u : 1u); }
    if (k.nearest) { EXPECT_EQ(t.call_to(kTake).arg(4), k.nearest); }
    if (k.end_site) { EXPECT_EQ(t.f.calls().back().lr, FighterStateFixture::site(kAnim, k.end_site)); }
    if (k.state == 92 && !k.remaining && k.held) { EXPECT_EQ(t.call_to(kEffect).arg(4), kItem); }
  }
  // The second slot takes precedence at the end.
  PickUp t;
  t.plant(kAnim, sites);
  t.f.set_u32(kFighter + 0x1974, kItem);
  t.f.set_u32(kFighter + 0x1978, kSecond);
  t.f.set_u32(kFighter + 0x10, 92);
  t.answer(ftAnim_IsFramesRemaining, 0);
  t.answer(kEffect, 1);
  t.run(kAnim);
  // Both slots are filled here, so the argument shows which one the callback reads first.
  EXPECT_EQ(t.call_to(kEffect).arg(4), kSecond);
}

TEST(PickUpHandlers, InterruptNoGroundAndTableCallbacks) {
  for (const auto& [held, second] : {std::pair{0u, 0u}, {kItem, 0u}, {0u, kSecond}, {kItem, kSecond}}) {
    SCOPED_TRACE(fmt::format("held {:#x} second {:#x}", held, second));
    std::vector<u32> lets_go;
    // The hand is released before the second slot, so this list gives both the number of cut-short
    // calls and their order.
    if (held) lets_go.push_back(held);
    if (second) lets_go.push_back(second);
    for (const bool no_ground : {false, true}) {
      PickUp t;
      const u32 fn = no_ground ? kNoGround : kInterrupt;
      // The no-ground handler wraps the same two releases between ftCo_8009750C and the entry to
      // the fall, which moves their positions from 0 and 1 to 1 and 2.
      if (no_ground) t.plant(fn, {ftCo_8009750C, kCutShort, kCutShort, ftCo_Fall_Enter});
      else t.plant(fn, {kCutShort, kCutShort});
      t.f.set_u32(kFighter + 0x1974, held);
      t.f.set_u32(kFighter + 0x1978, second);
      t.run(fn);
      std::vector<u32> expected;
      if (no_ground) expected.push_back(ftCo_8009750C);
      for (std::size_t i = 0; i < lets_go.size(); ++i) expected.push_back(kCutShort);
      if (no_ground) expected.push_back(ftCo_Fall_Enter);
      ASSERT_EQ(t.order(), expected);
      const auto cut = t.f.calls_to(kCutShort);
      for (std::size_t i = 0; i < cut.size(); ++i) {
        EXPECT_EQ(cut[i].arg(3), kGObj);
        EXPECT_EQ(cut[i].arg(4), lets_go[i]);
        // The site follows the slot, not the order of the calls. With only the second slot filled
        // and no ground, the first cut-short call comes from position 1 + 1 = 2.
        const u32 n = lets_go[i] == kSecond ? 1 : 0;
        EXPECT_EQ(cut[i].lr, FighterStateFixture::site(fn, n + (no_ground ? 1 : 0)));
      }
    }
  }
  PickUp t;
  t.plant(kColl, {ft_800841B8});
  t.run(kColl);
  EXPECT_EQ(t.call_to(ft_800841B8).arg(3), kGObj);
  // The no-ground handler is handed over as an address for the ground check to use; since that
  // check is stubbed, the handler does not run here.
  EXPECT_EQ(t.call_to(ft_800841B8).arg(4), kNoGround);
  PickUp p;
  p.plant(kPhys, {ft_80084F3C});
  p.run(kPhys);
  EXPECT_EQ(p.order(), (std::vector<u32>{ft_80084F3C}));
  EXPECT_EQ(p.call_to(ft_80084F3C).arg(3), kGObj);
  PickUp i;
  i.run(kIASA);
  // The interrupt callback has to be empty: no call and no store to the fighter.
  EXPECT_TRUE(i.f.calls().empty());
  EXPECT_TRUE(i.fighter_stores().empty());
}

}  // namespace
}  // namespace korv::game::ft_state_test::pickup_flow
