// Dovrel's base unit and side taunt on the port fixture: the load with its
// end frame, six items and extra joints, Hestor's death reset in store
// order, the outer pickup and drop hooks over heavy answers other than
// exactly 1 (and with the inner hook and the item core's accessors), the
// idle guard and its push back (signs, negative zero, a
// non-number, rounding), the taunt's entry, the prop's removal, forgetting
// and questions over null holders and edge states, and the taunt's
// animation callback frame by frame.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::ft_dovrel_base {
namespace {

using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kIsHeavy = 0x8026B2B4, kModelPart = 0x80074A4C, kFileItem = 0x8026B3F8, kAnimOf = 0x80085E50;
constexpr u32 kEndFrame = 0x8001E8F8, kLoadFor = 0x800EAE04, kJoints = 0x800753D4, kHtReload = 0x800EB250;
constexpr u32 kGuardArea = 0x8007B1B8, kHitSpeed = 0x80092ED8, kSound = 0x80088148, kTauntEnter = 0x800DEAE8;
constexpr u32 kBone = 0x8007500C, kMakeProp = 0x802C8B28, kRemoveProp = 0x802C8C34, kFramesLeft = 0x8006F238;
// kCleanUp is not planted or run here; it appears as the pointer value expected in the fighter's
// words 0x21DC and 0x21E4.
constexpr u32 kWait = 0x8008A2BC, kCleanUp = 0x800EAF58, kTauntIasa = 0x800DED30, kFriction = 0x80084F3C;
constexpr u32 kStandColl = 0x80084280;

// These are the routines run by the tests. kPickup, kDrop and kRemove also stand as callees of
// other routines, and kGuardHit is also expected as a callback argument.
constexpr u32 kOnDeath = 0x80148C64, kOnLoad = 0x80148CE4, kPickupExt = 0x80148DC0, kDropExt = 0x80148EC4;
constexpr u32 kPickup = 0x80148F38, kDrop = 0x80149018, kReload = 0x8014906C, kGuardHit = 0x80149114;
constexpr u32 kIdleGuard = 0x8014919C, kLostHolder = 0x8014920C, kRemove = 0x80149268, kForget = 0x801492C4;
constexpr u32 kCue = 0x801492F4, kEntry = 0x80149318, kAnim = 0x80149354, kIasa = 0x8014943C;
constexpr u32 kPhys = 0x8014945C, kColl = 0x8014947C;

// Invented addresses, spaced so that the blocks do not overlap. kTemplate and kLive are separate
// on purpose, so that a test can tell which of the two a routine read from.
constexpr u32 kKindData = 0x80650000, kTemplate = 0x80651000, kItems = 0x80652000, kLive = 0x80654000;
constexpr u32 kRecords = 0x80656000, kOtherItems = 0x80657000, kProp = 0x80680000, kItemGObj = 0x80640000;
constexpr u32 kNoRecord = 0x80690000;

// The text has to match the fixture's store log exactly. The number of value digits carries the
// width of the store: eight for a word, two for a byte.
std::string store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }
std::string store8(u32 addr, u8 value) { return fmt::format("{:08X}: {:02X}", addr, value); }

struct Dovrel : ft_state_test::FighterStateFixture {
  Dovrel() {
    f.register_unit("vantor/ft/kinds/ftDovrel/ftdovrel");
    f.register_unit("vantor/ft/kinds/ftDovrel/ftdovrelappeals");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D4, kLive);
    f.set_u32(kFighter + 0x1974, kItemGObj);
    // This object has a null word at 0x2C, so it stands for a holder that exists but has no
    // fighter behind it.
    f.set_u32(kNoRecord + 0x2C, 0);
    // Seven entries are needed: the load files entries 0 to 5 as items and hands entry 6 to the
    // joint loader. The second table differs in its addresses, so reading the wrong one is
    // visible.
    for (u32 i = 0; i < 7; ++i) {
      f.set_u32(kItems + 4 * i, 0x80660000 + i);
      f.set_u32(kOtherItems + 4 * i, 0x80670000 + i);
    }
  }
  u32 sp() { return f.cpu().regs.gpr[1]; }
};

TEST_F(Dovrel, LoadStoresTheEndFrameFilesSixItemsAndLoadsTheJoints) {
  // The positions matter below: the six item calls are sites 3 to 8 and the joint call is site 9.
  plant(kOnLoad,
        {kAnimOf, kEndFrame, kLoadFor, kFileItem, kFileItem, kFileItem, kFileItem, kFileItem, kFileItem, kJoints});
  // Captured inside the first callee, this proves that bit 0x01 is set before the animation lookup
  // and not merely by the end of the load.
  u8 flag_at_anim = 0;
  stand_in(kAnimOf, [&](rt::Cpu& c) {
    flag_at_anim = rt::read8(c, kFighter + 0x2224);
    c.regs.gpr[3] = 0x806A0000;
  });
  stand_in(kEndFrame, [](rt::Cpu& c) { c.regs.fpr[1] = {0.1, 0.1}; });
  // This callee swaps both pointers in the middle of the load. The items are still expected from
  // the first table, so its pointer must be fetched before this call, while the kinds come from
  // the new block, so 0x2D4 must be read again afterwards.
  stand_in(kLoadFor, [](rt::Cpu& c) {
    rt::write32(c, kKindData + 0x48, kOtherItems);
    rt::write32(c, kFighter + 0x2D4, kLive + 0x1000);
  });
  // Listed in the order in which the item calls use them, which is not ascending. The sixth item's
  // kind is the constant 123 and has no field.
  const u32 fields[] = {0x48, 0x2C, 0xBC, 0x0C, 0x10};
  // The old block holds 0xDEAD in the same fields, so a stale pointer would pass that value as a
  // kind.
  for (u32 i = 0; i < 5; ++i) {
    f.set_u32(kLive + fields[i], 0xDEAD);
    f.set_u32(kLive + 0x1000 + fields[i], 0x80000030 + i);
  }
  f.set_u8(kFighter + 0x2224, 0x80);
  // The word at 0x4 indexes the table at 0x804D6540: 20 selects the entry at kRecords + 0x50,
  // which leads to 0x80690100. Entry 19 is filled with another address to expose an index that is
  // one too low.
  f.set_u32(kFighter + 0x4, 20);
  f.set_u32(0x804D6540, kRecords);
  f.set_u32(kRecords + 4 * 20, kRecords + 0x100);
  f.set_u32(kRecords + 4 * 19, kRecords + 0x200);
  f.set_u32(kRecords + 0x100, 0x80690100);
  const u32 entry_sp = sp();
  run(kOnLoad);
  EXPECT_EQ(flag_at_anim, 0x81);
  EXPECT_EQ(byte(0x2224), 0x81);
  const auto anim = f.calls_to(kAnimOf).at(0);
  EXPECT_EQ(anim.arg(3), kFighter);
  EXPECT_EQ(anim.arg(4), 72u);
  EXPECT_EQ(anim.sp, entry_sp - 40);
  EXPECT_EQ(f.calls_to(kEndFrame).at(0).arg(3), 0x806A0000u);
  // Stored with stfs from the double the callee left: its bits, not rounded.
  EXPECT_EQ(rt::read32(f.cpu(), kTemplate + 0x54), ppc::stfs_bits(0.1));
  // Rounding 0.1 to single would give 0x3DCCCCCD. The store cuts off the low bits of the double
  // instead, which leaves the last digit at C.
  EXPECT_EQ(rt::read32(f.cpu(), kTemplate + 0x54), 0x3DCCCCCCu);
  EXPECT_EQ(f.calls_to(kLoadFor).at(0).arg(3), kFighter);
  const auto files = f.calls_to(kFileItem);
  ASSERT_EQ(files.size(), 6u);
  const u32 kinds[] = {0x80000030, 0x80000031, 0x80000032, 0x80000033, 0x80000034, 123};
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(files[i].arg(3), 0x80660000 + i);
    EXPECT_EQ(files[i].arg(4), kinds[i]);
    EXPECT_EQ(files[i].lr, site(kOnLoad, 3 + i));
  }
  const auto joints = f.calls_to(kJoints).at(0);
  EXPECT_EQ(joints.arg(3), kFighter);
  EXPECT_EQ(joints.arg(4), 0x80690100u);
  EXPECT_EQ(joints.arg(5), 0x80660006u);
  EXPECT_EQ(joints.lr, site(kOnLoad, 9));

  plant(kReload, {kHtReload});
  run(kReload);
  EXPECT_EQ(f.calls_to(kHtReload).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kHtReload).at(0).sp, entry_sp - 8);
}

TEST_F(Dovrel, DeathResetsThreeGroupsThenTheKindWordsInOrder) {
  plant(kOnDeath, {kModelPart, kModelPart, kModelPart});
  // Each word starts as its own offset with the top bit set, for example 0x80002230, so an
  // untouched word can be told from a cleared one.
  for (u32 off = 0x222C; off <= 0x2248; off += 4) f.set_u32(kFighter + off, 0x80000000 | off);
  const u32 entry_sp = sp();
  run(kOnDeath);
  const auto calls = f.calls_to(kModelPart);
  ASSERT_EQ(calls.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].arg(3), kGObj);
    EXPECT_EQ(calls[i].arg(4), i);
    EXPECT_EQ(calls[i].arg(5), 0u);
    EXPECT_EQ(calls[i].lr, site(kOnDeath, i));
    EXPECT_EQ(calls[i].sp, entry_sp - 24);
  }
  std::vector<std::string> expected;
  // 0x2238 is cleared twice, and 0x2230 is skipped. Comparing the whole list pins down the repeat
  // and the order, which a look at the final memory would miss.
  for (const u32 off : {0x222C, 0x2234, 0x2238, 0x223C, 0x2240, 0x2238, 0x2244})
    expected.push_back(store(kFighter + off, 0));
  EXPECT_EQ(fighter_stores(), expected);
  EXPECT_EQ(word(0x2230), 0x80002230u);
  EXPECT_EQ(word(0x2248), 0x80002248u);
}

TEST_F(Dovrel, OuterItemHooksDressGroupOneOnlyForAnAnswerOfExactlyOne) {
  // Pickup passes state 1 to the model parts and drop passes state 0; otherwise the two hooks are
  // held to the same expectations.
  for (const auto& [hook, then, state] : {std::tuple{kPickupExt, kPickup, 1u}, std::tuple{kDropExt, kDrop, 0u}}) {
    // The values beside 1 rule out looser tests: 2 fails a check for non-zero, 0x101 a check of
    // the low byte, and 0x80000001 a check of the low bit.
    for (const u32 heavy : {0u, 1u, 2u, 0x101u, 0x80000001u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(fmt::format("{:08X} heavy {:#x}", hook, heavy));
      f.clear_calls();
      plant(hook, {kIsHeavy, kModelPart, kModelPart, then});
      answer(kIsHeavy, heavy);
      // The hook has to save this argument, because its own model part calls load r4 with a group
      // number before the inner hook receives it.
      f.cpu().regs.gpr[4] = 0x80000000;
      const u32 entry_sp = sp();
      run(hook);
      EXPECT_EQ(f.calls_to(kIsHeavy).at(0).arg(3), kItemGObj);
      EXPECT_EQ(f.calls_to(kIsHeavy).at(0).sp, entry_sp - 32);
      const auto parts = f.calls_to(kModelPart);
      ASSERT_EQ(parts.size(), heavy == 1 ? 2u : 1u);
      if (heavy == 1) {
        EXPECT_EQ(parts[0].arg(4), 1u);
        EXPECT_EQ(parts[0].arg(5), state);
        EXPECT_EQ(parts[0].lr, site(hook, 1));
      }
      EXPECT_EQ(parts.back().arg(3), kGObj);
      EXPECT_EQ(parts.back().arg(4), 2u);
      EXPECT_EQ(parts.back().arg(5), state);
      // The site stays 2 even when the heavy call at site 1 is skipped, since sites count places
      // in the code and not calls made.
      EXPECT_EQ(parts.back().lr, site(hook, 2));
      const auto next = f.calls_to(then).at(0);
      EXPECT_EQ(next.arg(3), kGObj);
      EXPECT_EQ(next.arg(4), 0x80000000u);
      EXPECT_EQ(next.lr, site(hook, 3));
    }
  }
}

TEST_F(Dovrel, OuterPickupWithTheInnerHookAndTheItemCoresAccessors) {
  constexpr u32 kHoldKind = 0x8026B320, kPose = 0x80070FB4, kShow = 0x80070C48;
  constexpr u32 kItem = 0x80641000, kAttrs = 0x80642000;
  f.register_unit("vantor/it/it_26B1");
  f.set_u32(kItemGObj + 0x2C, kItem);
  f.set_u32(kItem + 0xCC, kAttrs);
  plant(kPickupExt, {kIsHeavy, kModelPart, kModelPart, kPickup}, {kIsHeavy, kPickup});
  plant(kPickup, {kIsHeavy, kHoldKind, kPose, kPose, kPose, kPose, kShow}, {kIsHeavy, kHoldKind});
  for (const u8 attrs : {u8(0x01), u8(0x04), u8(0x7C), u8(0x80), u8(0x81), u8(0xFF)}) {
    SCOPED_TRACE(fmt::format("attributes {:02X}", attrs));
    f.set_u8(kAttrs, attrs);
    f.clear_calls();
    f.cpu().regs.gpr[4] = 1;
    run(kPickupExt);
    // Heaviness is the top bit of the attribute byte. 0x7C has all its neighbours down to 0x04 set
    // and still counts as light, while 0x80 alone is heavy.
    const bool heavy = attrs & 0x80;
    // A heavy item gets groups 1 and 2 and then nothing from the inner hook. A light one gets
    // group 2 alone, followed by the inner hook's pose and show calls.
    std::vector<u32> expected = {kModelPart, kModelPart};
    if (!heavy) expected = {kModelPart, kPose, kShow};
    EXPECT_EQ(order(), expected);
    const auto parts = f.calls_to(kModelPart);
    EXPECT_EQ(parts.front().arg(4), heavy ? 1u : 2u);
    EXPECT_EQ(parts.back().arg(4), 2u);
    EXPECT_EQ(parts.back().arg(5), 1u);
  }
}

TEST_F(Dovrel, IdleGuardIsOffWhileGroupTwoShowsAnything) {
  // Any non-zero byte must switch the guard off, including 0x80 and 0xFF, which are negative when
  // read as signed.
  for (const u8 shown : {u8(0x01), u8(0x80), u8(0xFF)}) {
    SCOPED_TRACE(shown);
    f.clear_calls();
    plant(kIdleGuard, {kGuardArea});
    f.set_u8(kFighter + 0x5F8, shown);
    run(kIdleGuard);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(fighter_stores().empty());
  }
}

TEST_F(Dovrel, IdleGuardSetsUpTheAreaThenThreeBitsInOrder) {
  plant(kIdleGuard, {kGuardArea});
  f.set_u8(kFighter + 0x5F8, 0);
  // The neighbouring byte is non-zero to show that the guard looks at 0x5F8 alone.
  f.set_u8(kFighter + 0x5F9, 0x80);
  f.set_u8(kFighter + 0x221B, 0x81);
  const u32 entry_sp = sp();
  run(kIdleGuard);
  const auto call = f.calls_to(kGuardArea).at(0);
  EXPECT_EQ(call.arg(3), kGObj);
  EXPECT_EQ(call.arg(4), kLive + 0xC4);
  EXPECT_EQ(call.arg(5), kGuardHit);
  EXPECT_EQ(call.arg(6), kLive);
  EXPECT_EQ(call.lr, site(kIdleGuard, 0));
  EXPECT_EQ(call.sp, entry_sp - 32);
  // Three separate byte stores are expected, adding 0x10, 0x08 and 0x20 in that order: 0x81
  // becomes 0x91, 0x99 and then 0xB9. The bits already set must survive.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{store8(kFighter + 0x221B, 0x91), store8(kFighter + 0x221B, 0x99),
                                      store8(kFighter + 0x221B, 0xB9)}));
  EXPECT_EQ(sp(), entry_sp);
}

TEST_F(Dovrel, GuardHitPushesBackAwayFromTheHitSide) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  plant(kGuardHit, {kHitSpeed, kSound});
  // The same offset holds 2.5 in the template and 99 in the live block, and the speed call must
  // receive 2.5, so the value comes from the template.
  f.set_f32(kTemplate + 0xD8, 2.5f);
  f.set_f32(kLive + 0xD8, 99.0f);
  f.set_u32(kFighter + 0x19A4, 0x80000010);
  common(0x294, 0.3f);
  stand_in(kHitSpeed, [](rt::Cpu& c) { c.regs.fpr[1] = {f64(1.1f), f64(1.1f)}; });
  // The product is formed in double precision and rounded once to single, so the comparison can be
  // made on exact bits.
  const u32 product = std::bit_cast<u32>(f32(f64(1.1f) * f64(0.3f)));
  // The push keeps its sign only when the side is strictly below zero. Negative zero is not below
  // zero, and every ordered comparison with a non-number is false, so both take the negating path.
  struct Case {
    const char* what;
    f32 side;
    bool negated;
  } const cases[] = {
      {"hit from the right", 1.0f, true}, {"hit from the left", -1.0f, false}, {"negative zero", -0.0f, true},
      {"positive zero", 0.0f, true},      {"not a number", kNaN, true},        {"tiny negative", -1e-30f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    set_field(0x19AC, k.side);
    const u32 entry_sp = sp();
    run(kGuardHit);
    const auto speed = f.calls_to(kHitSpeed).at(0);
    EXPECT_EQ(speed.arg(3), 0x80000010u);
    EXPECT_EQ(speed.farg(1), 2.5);
    EXPECT_EQ(speed.sp, entry_sp - 24);
    // Speed is written to 0xEC twice, first as the plain product and then with its final sign. For
    // a negative side the second store repeats the same bits.
    EXPECT_EQ(fighter_stores(),
              (std::vector<std::string>{store(kFighter + 0xEC, product),
                                        store(kFighter + 0xEC, product ^ (k.negated ? 0x80000000 : 0))}));
    const auto sound = f.calls_to(kSound).at(0);
    EXPECT_EQ(sound.arg(3), kFighter);
    EXPECT_EQ(sound.arg(4), 0x111DAu);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    EXPECT_EQ(sound.lr, site(kGuardHit, 1));
  }
}

TEST_F(Dovrel, EntryClearsOnlyThePropCueAfterTheStateChange) {
  plant(kEntry, {kTauntEnter});
  stand_in(kTauntEnter, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x2204, 7); });
  f.set_u32(kFighter + 0x2200, 0x5A);
  f.set_u32(kFighter + 0x2244, kProp);
  const u32 entry_sp = sp();
  run(kEntry);
  const auto call = f.calls_to(kTauntEnter).at(0);
  EXPECT_EQ(call.arg(3), kGObj);
  EXPECT_EQ(call.arg(4), 342u);
  EXPECT_EQ(call.arg(5), 343u);
  EXPECT_EQ(call.sp, entry_sp - 24);
  EXPECT_EQ(fighter_stores().back(), store(kFighter + 0x2204, 0));
  EXPECT_EQ(word(0x2200), 0x5Au);
  EXPECT_EQ(word(0x2244), kProp);
}

TEST_F(Dovrel, PropRemovalForgettingAndQuestions) {
  plant(kRemove, {kRemoveProp});
  // The lost column is the expected answer of kLostHolder. It is 0 only for a valid holder in
  // state 342 or 343 with a non-zero prop word, and 1 for everything else, including both null
  // cases.
  struct Case {
    const char* what;
    u32 gobj, state, prop, lost;
  } const cases[] = {
      {"no holder", 0, 342, kProp, 1},
      {"no record", kNoRecord, 342, kProp, 1},
      {"taunting with the prop", kGObj, 342, kProp, 0},
      {"facing left with the prop", kGObj, 343, kProp, 0},
      {"taunting without a prop", kGObj, 343, 0, 1},
      {"before the taunt", kGObj, 341, kProp, 1},
      {"past the taunt", kGObj, 344, kProp, 1},
      {"the taunt's state with the high bit", kGObj, 0x80000156, kProp, 1},
      {"a prop word with the high bit", kGObj, 342, 0x80000000, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kFighter + 0x10, k.state);
    f.set_u32(kFighter + 0x2204, 0x80000002);
    f.set_u32(kFighter + 0x21DC, kCleanUp);
    f.set_u32(kFighter + 0x21E4, kCleanUp);
    // Both questions must leave memory alone, so they are run first with the store log checked.
    for (const u32 fn : {kLostHolder, kCue}) {
      f.set_u32(kFighter + 0x2244, k.prop);
      f.cpu().regs.gpr[3] = 0xDEAD;
      run(fn, k.gobj);
      EXPECT_TRUE(log.empty());
    }
    f.set_u32(kFighter + 0x2244, k.prop);
    run(kLostHolder, k.gobj);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.lost);
    run(kCue, k.gobj);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.gobj == kGObj ? 0x80000002u : 0u);
    // Removing and forgetting do not look at the state: a prop held in state 341 or 344 is still
    // cleared, although kLostHolder calls it lost there.
    const bool held = k.gobj == kGObj && k.prop != 0;
    run(kForget, k.gobj);
    EXPECT_EQ(fighter_stores(),
              held ? std::vector<std::string>{store(kFighter + 0x2244, 0)} : std::vector<std::string>{});
    // Forgetting has just cleared the word, so it is put back before the removal. Both runs share
    // one call record, and its single entry shows that forgetting does not call the prop's
    // removal.
    f.set_u32(kFighter + 0x2244, k.prop);
    run(kRemove, k.gobj);
    EXPECT_EQ(fighter_stores(),
              held ? std::vector<std::string>{store(kFighter + 0x2244, 0)} : std::vector<std::string>{});
    const auto removed = f.calls_to(kRemoveProp);
    ASSERT_EQ(removed.size(), held ? 1u : 0u);
    if (held) {
      EXPECT_EQ(removed[0].arg(3), k.prop);
      EXPECT_EQ(removed[0].lr, site(kRemove, 0));
    }
    // Clearing the prop leaves the two clean-up pointers installed.
    EXPECT_EQ(word(0x21DC), kCleanUp);
    EXPECT_EQ(word(0x21E4), kCleanUp);
  }
}

// Plants the animation callback once with kRemove running for real, so a removal can be traced
// either to kRemove or to the callback's own call. Tests then step it through frame(), which
// resets the call record and sets the state for one run.
struct DovrelTaunt : Dovrel {
  DovrelTaunt() {
    plant(kAnim, {kBone, kMakeProp, kRemove, kFramesLeft, kRemoveProp, kWait}, {kRemove});
    plant(kRemove, {kRemoveProp});
    set_field(0x2C, -1.0f);
    answer(kBone, 0x80000009);
    f.set_u32(kFighter + 0x10, 342);
  }
  // The made argument is what the prop maker returns and thus what should land in 0x2244. A
  // frames_left of 0 stands for the end of the animation.
  void frame(u32 cue, u32 prop, u32 frames_left, u32 made) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2204, cue);
    f.set_u32(kFighter + 0x2244, prop);
    answer(kFramesLeft, frames_left);
    answer(kMakeProp, made);
    entry_sp = sp();
    run(kAnim);
  }
  u32 entry_sp = 0;
};

TEST_F(DovrelTaunt, CueOneMakesThePropAtItsBone) {
  frame(1, 0, 1, kProp);
  EXPECT_EQ(order(), (std::vector<u32>{kBone, kMakeProp, kFramesLeft}));
  const auto bone = f.calls_to(kBone).at(0);
  EXPECT_EQ(bone.arg(3), kFighter);
  EXPECT_EQ(bone.arg(4), 31u);
  EXPECT_EQ(bone.lr, site(kAnim, 0));
  EXPECT_EQ(bone.sp, entry_sp - 40);
  const auto make = f.calls_to(kMakeProp).at(0);
  EXPECT_EQ(make.arg(3), kGObj);
  EXPECT_EQ(make.arg(4), kFighter + 0xB0);
  EXPECT_EQ(make.arg(5), 0x80000009u);
  EXPECT_EQ(make.farg(1), -1.0);
  EXPECT_EQ(make.lr, site(kAnim, 1));
  EXPECT_EQ(f.calls_to(kFramesLeft).at(0).lr, site(kAnim, 3));
  // The prop word is stored first, and the two clean-up pointers follow once there is a prop to
  // clean up.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{store(kFighter + 0x2244, kProp), store(kFighter + 0x21E4, kCleanUp),
                                      store(kFighter + 0x21DC, kCleanUp)}));
}

TEST_F(DovrelTaunt, NoPropMadeInstallsNothingAndAHeldPropIsKept) {
  frame(1, 0, 1, 0);
  EXPECT_EQ(order(), (std::vector<u32>{kBone, kMakeProp, kFramesLeft}));
  // A failed creation still writes its null result to the prop word, but installs no clean-up
  // pointers.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{store(kFighter + 0x2244, 0)}));
  // None of these pairs may act: cue 1 must not replace a held prop, and 0x80000001 and 0x102 show
  // that the cue is compared as a whole word.
  for (const auto& [cue, prop] : {std::pair{1u, kProp}, std::pair{0u, 0u}, std::pair{3u, kProp},
                                  std::pair{0x80000001u, 0u}, std::pair{0x102u, kProp}}) {
    SCOPED_TRACE(cue);
    frame(cue, prop, 1, kProp);
    EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
    EXPECT_TRUE(fighter_stores().empty());
  }
}

TEST_F(DovrelTaunt, CueTwoPutsThePropAway) {
  for (const u32 prop : {kProp, 0u}) {
    SCOPED_TRACE(prop);
    f.set_u32(kFighter + 0x21DC, kCleanUp);
    frame(2, prop, 1, kProp);
    std::vector<u32> expected = {kFramesLeft};
    if (prop) expected.insert(expected.begin(), kRemoveProp);
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(word(0x2244), 0u);
    EXPECT_EQ(word(0x21DC), kCleanUp);
    if (prop) {
      // The return address lies inside kRemove, so cue 2 goes through that routine, unlike the
      // removal at the end of the animation.
      EXPECT_EQ(f.calls_to(kRemoveProp).at(0).lr, site(kRemove, 0));
    }
  }
}

TEST_F(DovrelTaunt, TheEndOfTheAnimationRemovesThePropBeforeWaiting) {
  for (const u32 prop : {kProp, 0u}) {
    SCOPED_TRACE(prop);
    f.set_u32(kFighter + 0x21DC, kCleanUp);
    f.set_u32(kFighter + 0x21E4, kCleanUp);
    frame(0, prop, 0, 0);
    std::vector<u32> expected = {kFramesLeft, kWait};
    // The removal belongs between the frame check and the wait, so the prop is gone before the
    // fighter changes to waiting.
    if (prop) expected.insert(expected.begin() + 1, kRemoveProp);
    EXPECT_EQ(order(), expected);
    if (prop) {
      EXPECT_EQ(f.calls_to(kRemoveProp).at(0).arg(3), kProp);
      // Here the callback calls the prop's removal itself, at its own site 4, and clears the word
      // without going through kRemove.
      EXPECT_EQ(f.calls_to(kRemoveProp).at(0).lr, site(kAnim, 4));
    }
    EXPECT_EQ(fighter_stores(),
              prop ? std::vector<std::string>{store(kFighter + 0x2244, 0)} : std::vector<std::string>{});
    EXPECT_EQ(f.calls_to(kWait).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kWait).at(0).lr, site(kAnim, 5));
  }
}

TEST_F(Dovrel, TauntsCommonCallbacks) {
  struct Case {
    u32 addr, callee;
  } const cases[] = {{kIasa, kTauntIasa}, {kPhys, kFriction}, {kColl, kStandColl}};
  // Each callback is a thin wrapper that passes the object on to one shared routine, with a stack
  // frame of 8 bytes.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.addr);
    f.clear_calls();
    plant(k.addr, {k.callee});
    const u32 entry_sp = sp();
    run(k.addr);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, k.callee);
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].lr, site(k.addr, 0));
    EXPECT_EQ(f.calls()[0].sp, entry_sp - 8);
  }
}

TEST_F(Dovrel, KnockbackHooksSetTwoPartValues) {
  constexpr u32 kPartValue = 0x800704F0;
  for (const auto& [hook, value] : {std::pair{0x8014908Cu, 3.0}, std::pair{0x801490D0u, 0.0}}) {
    SCOPED_TRACE(hook);
    f.clear_calls();
    plant(hook, {kPartValue, kPartValue});
    // A stale 7.5 in the register would reach the callee if the hook failed to load its own value.
    f.cpu().regs.fpr[1] = {7.5, 7.5};
    const u32 entry_sp = sp();
    run(hook);
    const auto values = f.calls_to(kPartValue);
    ASSERT_EQ(values.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(values[i].arg(3), kGObj);
      // Part 1 is set before part 0.
      EXPECT_EQ(values[i].arg(4), 1 - i);
      // Comparing bits keeps a negative zero from passing as the expected 0.0.
      EXPECT_EQ(std::bit_cast<u64>(values[i].farg(1)), std::bit_cast<u64>(value));
      EXPECT_EQ(values[i].lr, site(hook, i));
      EXPECT_EQ(values[i].sp, entry_sp - 24);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_dovrel_base
