// Gubran's kind hooks and ground slap on the port fixture, case by case: the
// load's three animation values stored into the kind's block before the copy
// and its order of stores, the death reset, the full-charge colour by exact
// equality on the record (not the GObj), the held-item hooks over hold kinds
// and heavy answers with high bits, the knockback pair from two call sites;
// the slap's repeat flag, its re-entry with the callback words in order,
// the effect only while the started bit is clear, and the side special's
// two effect routines.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::ft_gubran_base_and_slap_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Entry points of the kind's hooks. kPlace is not run by these tests: it appears only as a word
// the slap must store in the fighter.
constexpr u32 kOnDeath = 0x8010D740, kCleanup = 0x8010D774, kPickup = 0x8010D7A8, kInvisible = 0x8010D888;
constexpr u32 kVisible = 0x8010D8D0, kDrop = 0x8010D918, kFullColour = 0x8010D96C, kOnLoad = 0x8010D9AC;
constexpr u32 kReload = 0x8010DA74, kKnockEnter = 0x8010DAB4, kKnockExit = 0x8010DAF8, kPlace = 0x8010DB3C;

// Entry points of the slap's start, loop and two endings, then the side special's two effect
// routines. kDoAnim and kDoTransition are tested by themselves and also planted as callees of the
// routines that lead to them.
constexpr u32 kLwEnter = 0x8010DC80, kLwStartAnim = 0x8010DCD8, kLwStartIasa = 0x8010DD14;
constexpr u32 kLwStartPhys = 0x8010DD18, kLwLoopAnim = 0x8010DD74, kLwLoopIasa = 0x8010DDDC;
constexpr u32 kLwLoopPhys = 0x8010DDF8, kCallback = 0x8010DE54, kDoAnim = 0x8010DE88, kEnd0Anim = 0x8010DF5C;
constexpr u32 kEnd0Iasa = 0x8010DF98, kEnd0Phys = 0x8010DF9C, kDoTransition = 0x8010DFF8, kEnd1Anim = 0x8010E030;
constexpr u32 kEnd1Iasa = 0x8010E06C, kEnd1Phys = 0x8010E070, kEnd1Coll = 0x8010E090;
constexpr u32 kSideGround = 0x8010E0CC, kSideAir = 0x8010E148;

// Callees that the tests plant as calls and then look for in the call log. kPause and kResume are
// the exception, as they are only compared with words stored in the fighter.
constexpr u32 kParts80074A4C = 0x80074A4C, kColour = 0x800BFFD0, kMotionData = 0x80085E50, kAnimValue = 0x8001E8F8;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kRequest = 0x80070FB4, kApply = 0x80070C48;
constexpr u32 kTakeBack = 0x80070CC4, kSlotValue = 0x800704F0, kDestroyPlus = 0x8010FAF0, kDestroyHi = 0x80110074;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundPhys = 0x80084F3C, kAirPhys = 0x80084DB0, kAirStep = 0x80081D0C, kAsyncSpawn = 0x800676F0;
constexpr u32 kSpawn = 0x8005FDDC, kPause = 0x8005BA40, kResume = 0x8005BAC4;

// Guest data for the kind. kBlock is the source of the attribute copy, kBuffer its target at load,
// and kAttrs the target that 0x2D4 names before a load has changed it.
constexpr u32 kKindData = 0x80660000, kBlock = 0x80661000, kBuffer = 0x80662000, kAttrs = 0x80663000;
constexpr u32 kItem = 0x80664000, kParts = 0x80665000, kJoint0 = 0x80665100, kJoint1 = 0x80665200;

struct Gubran : ft_state_test::FighterStateFixture {
  Gubran() {
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubran");
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranspeciallw");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kBlock);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x1974, kItem);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Entries of the part table are 16 bytes apart, so these are the joints of parts 0 and 1. The
    // slap's effect hangs on the first and the side special's on the second.
    f.set_u32(kParts, kJoint0);
    f.set_u32(kParts + 0x10, kJoint1);
  }
  // Test's TestBody is pure virtual, so this empty one lets a plain TEST create a Gubran as a
  // local variable. Loops use that to give each case fresh memory and an empty call log.
  void TestBody() override {}
  // Reduces each store to its offset in the fighter by parsing the eight address digits and
  // dropping the value. It checks which fields are written and in what order; the values are
  // checked separately.
  std::vector<u32> store_offsets() {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
};

TEST_F(Gubran, LoadStoresTheAnimationValuesIntoTheKindBlockBeforeTheCopy) {
  // The two callees alternate, so pair i uses call slots 2 * i and 2 * i + 1. The LR checks below
  // rely on that.
  plant(kOnLoad, {kMotionData, kAnimValue, kMotionData, kAnimValue, kMotionData, kAnimValue});
  // Fills one word more than the 0x74 bytes that are copied. Each word carries its own offset, so
  // a shifted copy shows up, and a copy one word too long would overwrite the 0x5A5A5A5A marker in
  // the buffer.
  for (u32 o = 0; o < 0x78; o += 4) f.set_u32(kBlock + o, 0xC0DE0000 | o);
  f.set_u32(kBuffer + 0x74, 0x5A5A5A5A);
  f.set_u8(kFighter + 0x2222, 0x21);
  stand_in(kMotionData, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80670000 + c.regs.gpr[4]; });
  // Each value depends on the motion data handed on, and is not a single.
  stand_in(kAnimValue, [](rt::Cpu& c) {
    // Motion 296 gives 296 + 1/3, which has no exact single. Fifteen fraction bits fit, and the
    // part cut off is more than half of the last one, so ordinary rounding would end one step
    // higher than the guest's store. The check can therefore tell the two apart.
    const f64 v = f64(c.regs.gpr[3] - 0x80670000) + 1.0 / 3.0;
    c.regs.fpr[1] = {v, v};
  });
  run(kOnLoad);
  const auto data = f.calls_to(kMotionData);
  ASSERT_EQ(data.size(), 3u);
  const auto values = f.calls_to(kAnimValue);
  ASSERT_EQ(values.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(data[i].arg(3), kFighter);
    EXPECT_EQ(data[i].arg(4), 296 + i);
    EXPECT_EQ(data[i].lr, site(kOnLoad, 2 * i));
    EXPECT_EQ(values[i].arg(3), 0x80670000 + 296 + i);
    EXPECT_EQ(values[i].lr, site(kOnLoad, 2 * i + 1));
    // The guest's single store selects the bits, unrounded.
    const f32 want = std::bit_cast<f32>(ppc::stfs_bits(f64(296 + i) + 1.0 / 3.0));
    // The same value must be in the kind's block and in the buffer. If the copy ran before the
    // values were stored, the buffer would still hold the 0xC0DE pattern.
    EXPECT_EQ(single(kBlock + 8 + 4 * i), want) << i;
    EXPECT_EQ(single(kBuffer + 8 + 4 * i), want) << i;
  }
  // Offsets 8, 0xC and 0x10 hold the three animation values checked above; the other words must
  // arrive unchanged.
  for (u32 o = 0; o < 0x74; o += 4)
    if (o < 8 || o > 0x10) {
      EXPECT_EQ(rt::read32(f.cpu(), kBuffer + o), 0xC0DE0000 | o) << o;
    }
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0x74), 0x5A5A5A5Au);
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(word(0x2CC), kBuffer);
  // 0x21 becomes 0xA1: the 0x80 bit is added and the bits already there are kept.
  EXPECT_EQ(byte(0x2222), 0xA1);
  EXPECT_EQ(store_offsets(), (std::vector<u32>{0x2D4, 0x2222, 0x2CC}));
}

TEST_F(Gubran, ReloadCopiesExactlyTheBlockAndCallsNothing) {
  for (u32 o = 0; o < 0x78; o += 4) f.set_u32(kBlock + o, 0x8BAD0000 | o);
  f.set_u32(kAttrs + 0x74, 0x5A5A5A5A);
  run(kReload);
  // The target is the block that 0x2D4 points to, here kAttrs, and not the buffer at 0x2D8. The
  // values at 8 to 0x10 are copied as they stand, since a reload asks for no animation data.
  for (u32 o = 0; o < 0x74; o += 4) EXPECT_EQ(rt::read32(f.cpu(), kAttrs + o), 0x8BAD0000 | o) << o;
  EXPECT_EQ(rt::read32(f.cpu(), kAttrs + 0x74), 0x5A5A5A5Au);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Gubran, DeathClearsTheChargeThenResetsThePartGroup) {
  plant(kOnDeath, {kParts80074A4C});
  f.set_u32(kFighter + 0x222C, 0x80000003);
  // Leftover values in r4 and r5, so the zeros expected below must have been set by the hook
  // itself.
  f.cpu().regs.gpr[4] = 7;
  f.cpu().regs.gpr[5] = 9;
  run(kOnDeath);
  EXPECT_EQ(word(0x222C), 0u);
  const auto c = f.calls_to(kParts80074A4C);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].arg(3), kGObj);
  EXPECT_EQ(c[0].arg(4), 0u);
  EXPECT_EQ(c[0].arg(5), 0u);
}

TEST_F(Gubran, CleanupDestroysBothSpecialsEffects) {
  plant(kCleanup, {kDestroyPlus, kDestroyHi});
  run(kCleanup);
  EXPECT_EQ(order(), (std::vector<u32>{kDestroyPlus, kDestroyHi}));
  for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
}

TEST(GubranHooks, FullChargeColourOnlyOnExactEqualityOnTheRecord) {
  struct Case {
    u32 charge, full;
    // The charge must match the full value in all 32 bits. One above it fails, and so does
    // 0x80000005 against 5, while 0 against 0 passes. A test for "at least full" would wrongly
    // colour the 6.
    bool colour;
  } const cases[] = {{5, 5, true},           {4, 5, false}, {6, 5, false},
                     {0x80000005, 5, false}, {0, 0, true},  {0xFFFFFFFF, 0xFFFFFFFF, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charge);
    Gubran t;
    t.plant(kFullColour, {kColour});
    t.f.set_u32(kFighter + 0x222C, c.charge);
    t.f.set_u32(kAttrs + 0x2C, c.full);
    t.run(kFullColour);
    const auto calls = t.f.calls_to(kColour);
    ASSERT_EQ(calls.size(), c.colour ? 1u : 0u);
    if (!c.colour) continue;
    EXPECT_EQ(calls[0].arg(3), kFighter);
    EXPECT_EQ(calls[0].arg(4), 57u);
    EXPECT_EQ(calls[0].arg(5), 0u);
  }
}

TEST(GubranHooks, PickupRequestsTheHoldKindsValueUnlessHeavy) {
  struct Case {
    u32 heavy, kind, flag;
    // Hold kinds 1, 2, 3 and 4 map to 1, 0, 2 and 3, and other kinds request nothing. The marker
    // is -2 because -1 is a real request value, the one a drop sends. Heavy answers of 0x100 and
    // 0x80000000 make sure that the whole word is tested, not just its low byte.
    int value;  // -2: no request
  } const cases[] = {
      {0, 1, 0, 1},  {0, 2, 1, 0},           {0, 3, 0x80000000, 2}, {0, 4, 0, 3},      {0, 0, 1, -2},
      {0, 5, 1, -2}, {0, 0xFFFFFFFF, 0, -2}, {1, 1, 1, -2},         {0x100, 2, 1, -2}, {0x80000000, 3, 0, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heavy) + " " + std::to_string(c.kind) + " " + std::to_string(c.flag));
    Gubran t;
    t.plant(kPickup, {kIsHeavy, kHoldKind, kRequest, kApply});
    t.answer(kIsHeavy, c.heavy);
    // The item is read again for the hold kind.
    t.stand_in(kIsHeavy, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x1974, kItem + 0x100); });
    t.answer(kHoldKind, c.kind);
    t.f.cpu().regs.gpr[4] = c.flag;
    t.run(kPickup);
    EXPECT_EQ(t.f.calls_to(kIsHeavy)[0].arg(3), kItem);
    if (c.heavy != 0) {
      // A heavy item ends the hook after the first call, even when the flag is set.
      EXPECT_EQ(t.order(), (std::vector<u32>{kIsHeavy}));
      continue;
    }
    EXPECT_EQ(t.f.calls_to(kHoldKind)[0].arg(3), kItem + 0x100);
    const auto req = t.f.calls_to(kRequest);
    ASSERT_EQ(req.size(), c.value == -2 ? 0u : 1u);
    if (c.value != -2) {
      EXPECT_EQ(req[0].arg(3), kGObj);
      EXPECT_EQ(req[0].arg(4), 1u);
      EXPECT_EQ(req[0].arg(5), u32(c.value));
    }
    const auto apply = t.f.calls_to(kApply);
    // Applying depends on the flag alone. With kind 0 and flag 1 there is no request, but the
    // apply call is still made, and when both happen it comes last.
    ASSERT_EQ(apply.size(), c.flag != 0 ? 1u : 0u);
    if (c.flag != 0) {
      EXPECT_EQ(apply[0].arg(3), kGObj);
      EXPECT_EQ(apply[0].arg(4), 1u);
      EXPECT_EQ(t.order().back(), kApply);
    }
  }
}

TEST(GubranHooks, DropHideAndShow) {
  for (u32 flag : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(flag);
    Gubran t;
    t.plant(kDrop, {kRequest, kTakeBack});
    t.f.cpu().regs.gpr[4] = flag;
    t.run(kDrop);
    const auto req = t.f.calls_to(kRequest);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].arg(3), kGObj);
    EXPECT_EQ(req[0].arg(4), 1u);
    // Dropping requests -1 for slot 1 whatever the flag says. The flag only decides whether the
    // slot is also taken back.
    EXPECT_EQ(req[0].arg(5), 0xFFFFFFFFu);
    const auto back = t.f.calls_to(kTakeBack);
    ASSERT_EQ(back.size(), flag != 0 ? 1u : 0u);
    if (flag != 0) {
      EXPECT_EQ(back[0].arg(4), 1u);
    }
  }
  for (u32 heavy : {0u, 1u, 0x80000000u}) {
    // Hiding and showing mirror each other: the first takes slot 1 back, the second applies it.
    // Both leave the slot alone when the item is heavy.
    for (auto [fn, slot_call] : {std::pair{kInvisible, kTakeBack}, std::pair{kVisible, kApply}}) {
      SCOPED_TRACE(std::to_string(heavy) + " " + std::to_string(fn));
      Gubran t;
      t.plant(fn, {kIsHeavy, slot_call});
      t.answer(kIsHeavy, heavy);
      t.run(fn);
      EXPECT_EQ(t.f.calls_to(kIsHeavy)[0].arg(3), kItem);
      const auto calls = t.f.calls_to(slot_call);
      ASSERT_EQ(calls.size(), heavy == 0 ? 1u : 0u);
      if (heavy == 0) {
        EXPECT_EQ(calls[0].arg(3), kGObj);
        EXPECT_EQ(calls[0].arg(4), 1u);
      }
    }
  }
}

TEST(GubranHooks, KnockbackSetsSlotsOneThenZeroFromTwoSites) {
  for (auto [fn, value] : {std::pair{kKnockEnter, 3.0}, std::pair{kKnockExit, 0.0}}) {
    SCOPED_TRACE(fn);
    Gubran t;
    t.plant(fn, {kSlotValue, kSlotValue});
    t.run(fn);
    const auto calls = t.f.calls_to(kSlotValue);
    ASSERT_EQ(calls.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(calls[i].arg(3), kGObj);
      // Slot 1 is set first and slot 0 second. The callee is the same both times, so the return
      // address is what ties each call to its own site.
      EXPECT_EQ(calls[i].arg(4), 1 - i);
      EXPECT_EQ(calls[i].farg(1), value);
      // Comparing bits as well rules out -0.0, which would pass the equality test against 0.0.
      EXPECT_EQ(bits(f32(calls[i].farg(1))), bits(f32(value)));
      EXPECT_EQ(calls[i].lr, t.site(fn, i));
    }
  }
}

TEST_F(Gubran, SlapEntryClearsTheRepeatFlagAndStarts) {
  plant(kLwEnter, {kChangeMotionState, kFirstFrame});
  // High and low bits are both set, so clearing only a byte of the flag would be noticed.
  f.set_u32(kFighter + 0x2340, 0x80000001);
  run(kLwEnter);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
  const auto ch = state_changes()[0];
  EXPECT_EQ(ch.gobj, kGObj);
  EXPECT_EQ(ch.state, 383u);
  EXPECT_EQ(ch.flags, 0u);
  EXPECT_EQ(ch.partner, 0u);
  EXPECT_EQ(bits(f32(ch.frame)), 0u);
  EXPECT_EQ(ch.rate, 1.0);
  EXPECT_EQ(bits(f32(ch.blend)), 0u);
  // The flag is the only fighter field that the entry writes itself; the rest is left to the state
  // change.
  EXPECT_EQ(store_offsets(), (std::vector<u32>{0x2340}));
}

TEST(GubranSlap, RepeatInputIsAFlag) {
  // Only the 0x200 bit counts. 0xFFFFFDFF has every other bit set and must do nothing, while
  // 0x80000200 sets the flag.
  for (u32 input : {0u, 0x200u, 0xFFFFFDFFu, 0x80000200u}) {
    for (u32 before : {0u, 1u, 0x100u}) {
      SCOPED_TRACE(std::to_string(input) + " " + std::to_string(before));
      Gubran t;
      t.f.set_u32(kFighter + 0x668, input);
      t.f.set_u32(kFighter + 0x2340, before);
      t.run(kLwLoopIasa);
      // The flag becomes exactly 1 and is not cleared when the input is missing, so a press early
      // in the loop is remembered until the loop ends. A value of 0x100 stays as it is.
      EXPECT_EQ(t.word(0x2340), (input & 0x200) ? 1u : before);
      EXPECT_TRUE(t.f.calls().empty());
    }
  }
}

TEST(GubranSlap, DoAnimArmsTheSlapInOrder) {
  // 0x7F has every bit except the started one, so the effect must still be spawned and the byte
  // becomes 0xFF. With 0x80 or 0xFF there is no spawn.
  for (u8 started : {u8(0x00), u8(0x7F), u8(0x80), u8(0xFF)}) {
    SCOPED_TRACE(started);
    Gubran t;
    t.plant(kDoAnim, {kChangeMotionState, kAsyncSpawn});
    t.f.set_u8(kFighter + 0x2219, started);
    t.f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
    t.run(kDoAnim);
    EXPECT_EQ(t.state_changes()[0].state, 384u);
    EXPECT_EQ(t.state_changes()[0].flags, 0u);
    EXPECT_EQ(t.word(0x21EC), kCallback);
    EXPECT_EQ(t.word(0x2210), 0u);
    EXPECT_EQ(t.word(0x21D4), kPause);
    EXPECT_EQ(t.word(0x21D8), kResume);
    EXPECT_EQ(t.word(0x21BC), kPlace);
    EXPECT_EQ(t.byte(0x2219), started | 0x80);
    const auto spawns = t.f.calls_to(kAsyncSpawn);
    const bool spawn = (started & 0x80) == 0;
    ASSERT_EQ(spawns.size(), spawn ? 1u : 0u);
    // The byte at 0x2219 is written only when the effect is spawned. The pause, resume and
    // placement words are stored after it in both cases, so a repeated slap sets them again
    // without a second effect.
    std::vector<u32> stores = {0x21EC, 0x2210};
    if (spawn) {
      EXPECT_EQ(spawns[0].arg(3), kGObj);
      EXPECT_EQ(spawns[0].arg(4), kFighter + 0x60C);
      EXPECT_EQ(spawns[0].arg(5), 1u);
      EXPECT_EQ(spawns[0].arg(6), 1228u);
      EXPECT_EQ(spawns[0].arg(7), kJoint0);
      EXPECT_FALSE(spawns[0].float_args());
      stores.push_back(0x2219);
    }
    stores.insert(stores.end(), {0x21D4, 0x21D8, 0x21BC});
    EXPECT_EQ(t.store_offsets(), stores);
  }
}

TEST(GubranSlap, LoopEndRepeatsOnTheFlagElseEnds) {
  struct Case {
    u32 left, flag;
    std::vector<u32> calls;
  } const cases[] = {
      {1, 1, {kFramesLeft}},
      {0x80000000, 0, {kFramesLeft}},
      {0, 1, {kFramesLeft, kDoAnim}},
      {0, 0x80000000, {kFramesLeft, kDoAnim}},
      {0, 0, {kFramesLeft, kDoTransition}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.flag));
    Gubran t;
    t.plant(kLwLoopAnim, {kFramesLeft, kDoAnim, kDoTransition});
    t.answer(kFramesLeft, c.left);
    t.f.set_u32(kFighter + 0x2340, c.flag);
    t.run(kLwLoopAnim);
    EXPECT_EQ(t.order(), c.calls);
    for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    // kDoAnim is planted as a callee here, so the clearing must come from the loop routine.
    // Without it a single press would repeat the slap for ever.
    EXPECT_EQ(t.word(0x2340), (c.calls.back() == kDoAnim ? 0u : c.flag));
  }
}

TEST(GubranSlap, StartEndAndTransition) {
  struct Case {
    u32 fn, test, then;
    // Tells which answer leads on. The animation routines act when no frames are left, so on 0;
    // the collision routine acts when its step answers nonzero.
    bool on_zero;
  } const cases[] = {{kLwStartAnim, kFramesLeft, kDoAnim, true},
                     {kEnd0Anim, kFramesLeft, kIdle, true},
                     {kEnd1Anim, kFramesLeft, kFall, true},
                     {kEnd1Coll, kAirStep, kIdle, false}};
  for (const Case& c : cases) {
    for (u32 r : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(std::to_string(c.fn) + " " + std::to_string(r));
      Gubran t;
      t.plant(c.fn, {c.test, c.then});
      t.answer(c.test, r);
      t.run(c.fn);
      // For the collision routine and an answer of 0x80000000 both sides are false, so the
      // follow-up is expected. For an animation routine the same answer means frames are left, and
      // only the test call is made.
      const bool then = c.on_zero == (r == 0);
      EXPECT_EQ(t.order(), (then ? std::vector<u32>{c.test, c.then} : std::vector<u32>{c.test}));
      for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    }
  }
  Gubran t;
  t.plant(kDoTransition, {kChangeMotionState});
  t.run(kDoTransition);
  ASSERT_EQ(t.state_changes().size(), 1u);
  EXPECT_EQ(t.state_changes()[0].state, 385u);
  EXPECT_EQ(t.state_changes()[0].flags, 0u);
  EXPECT_EQ(t.state_changes()[0].rate, 1.0);
}

TEST(GubranSlap, PhysStepsAndEmptyCallbacks) {
  // The start, the loop and the first ending take the ground step; the second ending takes the air
  // step, in line with its fall when the animation runs out.
  for (auto [fn, step] : {std::pair{kLwStartPhys, kGroundPhys}, std::pair{kLwLoopPhys, kGroundPhys},
                          std::pair{kEnd0Phys, kGroundPhys}, std::pair{kEnd1Phys, kAirPhys}}) {
    SCOPED_TRACE(fn);
    Gubran t;
    t.plant(fn, {step});
    t.run(fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{step}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
  }
  for (u32 fn : {kLwStartIasa, kEnd0Iasa, kEnd1Iasa}) {
    Gubran t;
    t.run(fn);
    EXPECT_TRUE(t.f.calls().empty());
    // The full log is checked, not just the fighter's stores, so these callbacks may write no
    // guest memory at all.
    EXPECT_TRUE(t.log.empty());
  }
}

TEST(GubranSlap, SideSpecialEffectRoutines) {
  for (auto [fn, effect] : {std::pair{kSideGround, 1222u}, std::pair{kSideAir, 1223u}}) {
    for (u8 started : {u8(0x00), u8(0x7F), u8(0x80), u8(0xC1)}) {
      SCOPED_TRACE(std::to_string(fn) + " " + std::to_string(started));
      Gubran t;
      t.plant(fn, {kSpawn});
      t.f.set_u8(kFighter + 0x2219, started);
      // Seeded with the word the slap leaves there. The side special has to clear it, or the
      // slap's placement routine would stay attached to a different effect.
      t.f.set_u32(kFighter + 0x21BC, kPlace);
      t.run(fn);
      const bool spawn = (started & 0x80) == 0;
      const auto spawns = t.f.calls_to(kSpawn);
      ASSERT_EQ(spawns.size(), spawn ? 1u : 0u);
      if (spawn) {
        EXPECT_EQ(spawns[0].arg(3), effect);
        EXPECT_EQ(spawns[0].arg(4), kGObj);
        EXPECT_EQ(spawns[0].arg(5), kJoint1);
        EXPECT_FALSE(spawns[0].float_args());
      }
      EXPECT_EQ(t.byte(0x2219), started | 0x80);
      EXPECT_EQ(t.word(0x21D4), kPause);
      EXPECT_EQ(t.word(0x21D8), kResume);
      EXPECT_EQ(t.word(0x21BC), 0u);
      std::vector<u32> stores;
      // As with the slap, the started byte is stored only together with a spawn, and the three
      // callback words are stored every time.
      if (spawn) stores.push_back(0x2219);
      stores.insert(stores.end(), {0x21D4, 0x21D8, 0x21BC});
      EXPECT_EQ(t.store_offsets(), stores);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_gubran_base_and_slap_test
