// Quiralle's kind hooks and down special on the port fixture: the parts and
// the fire reference at spawn, the attribute block and the two item kinds
// at load and the rebuild's copy, the fire's release, the taunt's switch,
// the shared held-item and knockback hooks; the change's departure with its
// request and effect, the hand-over to the partner, the arrival and its
// switches, and the fire's queries.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "quiralle_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quiralle_base_down_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using quiralle_test::joint;
using quiralle_test::kAttrs;

constexpr char kBaseUnit[] = "vantor/ft/kinds/ftQuiralle/ftquiralle";
constexpr char kDownUnit[] = "vantor/ft/kinds/ftQuiralle/ftquirallespeciallw";

constexpr u32 kOnDeath = 0x801392DC, kOnLoad = 0x80139334, kRelease = 0x801393AC, kOnItemPickup = 0x801393CC;
constexpr u32 kOnItemInvisible = 0x801394AC, kOnItemVisible = 0x801394F4, kOnItemDrop = 0x8013953C;
constexpr u32 kLoadSpecialAttrs = 0x80139590, kTaunt = 0x801395C8;
constexpr u32 kKnockbackEnter = 0x80139624, kKnockbackExit = 0x80139668;

constexpr u32 kPartsSet = 0x80074A4C, kPartsGet = 0x80074A74, kRegisterItem = 0x8026B3F8;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4, kBlend = 0x800704F0;

constexpr u32 kDepartureFx = 0x8013ADB4, kArrivalFx = 0x8013AE30, kTrigger = 0x8013AEAC;
constexpr u32 kLwEnter = 0x8013AEE0, kAirLwEnter = 0x8013AFA4, kLwAnim = 0x8013B068, kAirLwAnim = 0x8013B0A8;
constexpr u32 kLwPhys = 0x8013B0F0, kAirLwPhys = 0x8013B110, kLwColl = 0x8013B154, kAirLwColl = 0x8013B190;
constexpr u32 kLwToAir = 0x8013B1CC, kLwToGround = 0x8013B238, kLw2Anim = 0x8013B2A4, kAirLw2Anim = 0x8013B2E0;
constexpr u32 kLw2Phys = 0x8013B324, kAirLw2Phys = 0x8013B344, kLw2Coll = 0x8013B388, kAirLw2Coll = 0x8013B3C4;
constexpr u32 kLw2ToAir = 0x8013B400, kLw2ToGround = 0x8013B46C, kArrive = 0x8013B4D8;
constexpr u32 kSteering = 0x8013B540, kBurst = 0x8013B574, kForget = 0x8013B5C4, kLetGo = 0x8013B5EC;
// These callbacks are run with no call planted and nothing checked afterwards, so the test only
// asks that they return.
constexpr u32 kLwEmpty[] = {0x8013B0E8, 0x8013B0EC, 0x8013B31C, 0x8013B320};

constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kGroundStep = 0x80084F3C, kEffect = 0x8005FDDC;
constexpr u32 kLanded = 0x80081D0C, kOnGround = 0x80082708, kJointPos = 0x8000B1CC, kRequest = 0x800119DC;
constexpr u32 kHandOver = 0x8007EFC8, kCommonFall = 0x8007D494, kDeaccelAir = 0x8007CEF4;
constexpr u32 kFireRelease = 0x802C3D44;

// Each block starts 0x1000 bytes after the one before, far more than the 0xA8 bytes of attributes,
// so a copy into one cannot run into its neighbour.
constexpr u32 kKindData = 0x80660000, kTemplate = 0x80661000, kBuffer = 0x80662000, kItems = 0x80663000;
constexpr u32 kAttrSize = 0xA8;
constexpr u32 kFire = 0x80700000;

// Seeds the pointers the load hook follows: the fighter's 0x10C leads to the kind data, whose word
// 4 holds the template and word 0x48 the item table, and the fighter's 0x2D8 holds the destination
// buffer. The pointer at 0x2D4 is left unset here, because load has to fill it and the rebuild
// test supplies its own.
struct QuiralleBase : quiralle_test::QuiralleFixture {
  QuiralleBase() : QuiralleFixture(kBaseUnit) {
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Every word carries its own offset, so the 42 words all differ and a word that is skipped or
    // copied to the wrong place shows up in the comparison.
    for (u32 i = 0; i < kAttrSize; i += 4) f.set_u32(kTemplate + i, 0x80A0C000 + i);
  }
  // Compares all 0xA8 bytes with the seeded pattern and also requires the word right behind the
  // block to read zero, so a test using this must leave that word clear.
  bool holds_template(u32 at) {
    for (u32 i = 0; i < kAttrSize; i += 4)
      if (rt::read32(f.cpu(), at + i) != 0x80A0C000 + i) return false;
    return rt::read32(f.cpu(), at + kAttrSize) == 0;
  }
};

TEST_F(QuiralleBase, SpawnShowsBothSwitchesAndForgetsTheFire) {
  plant(kOnDeath, {kPartsSet, kPartsSet});
  // The slot starts out nonzero so that clearing it is a real change. The store list below is
  // compared whole, which means this one word is the only fighter store the hook may make.
  set_word(0x222C, kFire);
  run(kOnDeath);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"8061222C: 00000000"}));
  const auto sets = f.calls_to(kPartsSet);
  ASSERT_EQ(sets.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    // Arguments are numbered by PowerPC register: arg(3) is r3, the first integer argument, and
    // arg(4) and arg(5) follow it. The return address then ties each call to its own site, so part
    // 0 must come from the first site and part 1 from the second.
    EXPECT_EQ(sets[i].arg(3), kGObj);
    EXPECT_EQ(sets[i].arg(4), i);
    EXPECT_EQ(sets[i].arg(5), 0u);
    EXPECT_EQ(sets[i].lr, site(kOnDeath, i));
  }
}

TEST_F(QuiralleBase, LoadCopiesTheTemplateAndRegistersBothFireItems) {
  plant(kOnLoad, {kRegisterItem, kRegisterItem});
  // The item table is an array of pointers; entry 0 must be registered under 108 and entry 1 under
  // 109. Different addresses make a swapped pair fail.
  f.set_u32(kItems, 0x80670000);
  f.set_u32(kItems + 4, 0x80670100);
  run(kOnLoad);
  EXPECT_TRUE(holds_template(kBuffer));
  // Load also publishes the buffer from 0x2D8 as the block in use at 0x2D4.
  EXPECT_EQ(word(0x2D4), kBuffer);
  const auto items = f.calls_to(kRegisterItem);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].arg(3), 0x80670000u);
  EXPECT_EQ(items[0].arg(4), 108u);
  EXPECT_EQ(items[1].arg(3), 0x80670100u);
  EXPECT_EQ(items[1].arg(4), 109u);
  EXPECT_EQ(items[1].lr, site(kOnLoad, 1));
}

TEST_F(QuiralleBase, RebuildCopiesOverTheBlockInUse) {
  // The block in use is moved 0x200 bytes away from the buffer named at 0x2D8. The copy landing
  // here shows that the rebuild writes through 0x2D4, and that pointer must come out unchanged.
  f.set_u32(kFighter + 0x2D4, kBuffer + 0x200);
  run(kLoadSpecialAttrs);
  EXPECT_TRUE(holds_template(kBuffer + 0x200));
  EXPECT_EQ(word(0x2D4), kBuffer + 0x200);
}

TEST_F(QuiralleBase, ReleaseHandsTheGObjOn) {
  // The function that lets go belongs to the down special's unit, while this fixture is built for
  // the base unit, so only the call and its argument are checked here. What it does is tested at
  // the end of the file.
  plant(kRelease, {kLetGo});
  run(kRelease);
  EXPECT_EQ(f.calls_to(kLetGo).at(0).arg(3), kGObj);
}

TEST_F(QuiralleBase, TauntTurnsHiddenIntoShownAndAnythingElseIntoHidden) {
  // The third pair separates a comparison with -1 from a plain test for nonzero: 5 is nonzero, yet
  // it becomes 0xFFFFFFFF just as 0 does, and only 0xFFFFFFFF itself turns into 0.
  for (const auto& [now, next] : {std::pair{0xFFFFFFFFu, 0u}, std::pair{0u, 0xFFFFFFFFu}, std::pair{5u, 0xFFFFFFFFu}}) {
    SCOPED_TRACE(now);
    // A fresh fixture for each pair keeps the call log empty, so at(0) is this run's call and not
    // one from an earlier pair.
    QuiralleBase t;
    t.plant(kTaunt, {kPartsGet, kPartsSet});
    t.answer(kPartsGet, now);
    t.run(kTaunt);
    EXPECT_EQ(t.f.calls_to(kPartsGet).at(0).arg(4), 1u);
    const auto set = t.f.calls_to(kPartsSet).at(0);
    EXPECT_EQ(set.arg(4), 1u);
    EXPECT_EQ(set.arg(5), next);
  }
}

TEST_F(QuiralleBase, ItemAndKnockbackHooksReachTheSharedBodies) {
  // The hook has four sites that set the variant, one for each branch. With the hold kind answered
  // as 2 exactly one of them may be reached, and it must pass 0.
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  answer(kHoldKind, 2);
  // The hook's second argument goes in r4. It is written again before the drop hook, which needs 0
  // there instead of 1.
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemPickup);
  ASSERT_EQ(f.calls_to(kSetVariant).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetVariant)[0].arg(5), 0u);
  EXPECT_EQ(f.calls_to(kShowSlot).size(), 1u);
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  run(kOnItemInvisible);
  EXPECT_EQ(f.calls_to(kHideSlot).size(), 1u);
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  run(kOnItemVisible);
  // The call log runs on through the whole test, so this 2 is the pickup's call plus the one just
  // made.
  EXPECT_EQ(f.calls_to(kShowSlot).size(), 2u);
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  f.cpu().regs.gpr[4] = 0;
  run(kOnItemDrop);
  EXPECT_EQ(f.calls_to(kSetVariant).back().arg(5), 0xFFFFFFFFu);
  plant(kKnockbackEnter, {kBlend, kBlend});
  run(kKnockbackEnter);
  plant(kKnockbackExit, {kBlend, kBlend});
  run(kKnockbackExit);
  // Entering and leaving knockback make two calls each, so entries 0 and 1 come from the enter
  // hook and 2 and 3 from the exit hook. The checks take the first and the last of the four.
  const auto blends = f.calls_to(kBlend);
  ASSERT_EQ(blends.size(), 4u);
  EXPECT_EQ(blends[0].arg(4), 1u);
  EXPECT_EQ(blends[0].farg(1), 3.0);
  EXPECT_EQ(blends[3].arg(4), 0u);
  EXPECT_EQ(blends[3].farg(1), 0.0);
}

// Selects the down special's unit and seeds nothing else; the tests set the attributes they need
// one by one.
struct QuiralleChange : quiralle_test::QuiralleFixture {
  QuiralleChange() : QuiralleFixture(kDownUnit) {}
};

TEST_F(QuiralleChange, EffectStepsSpawnOnceAndRemoveThemselves) {
  for (const auto& [fx, id, part] : {std::tuple{kDepartureFx, 1276u, 104u}, std::tuple{kArrivalFx, 1277u, 4u}}) {
    for (const bool attached : {false, true}) {
      QuiralleChange t;
      t.plant(fx, {kEffect});
      // The top bit of this byte marks an effect as attached. Starting from 0x01 and ending at
      // 0x81 shows that setting it keeps the other bits; with 0x80 already set no second effect is
      // spawned.
      t.f.set_u8(kFighter + 0x2219, attached ? 0x80 : 0x01);
      t.set_word(0x21BC, fx);
      t.run(fx);
      ASSERT_EQ(t.f.calls_to(kEffect).size(), attached ? 0u : 1u);
      if (!attached) {
        const auto e = t.f.calls_to(kEffect)[0];
        EXPECT_EQ(e.arg(3), id);
        EXPECT_EQ(e.arg(4), kGObj);
        EXPECT_EQ(e.arg(5), joint(part));
        EXPECT_FALSE(e.float_args());
      }
      EXPECT_EQ(t.byte(0x2219), attached ? 0x80 : 0x81);
      // These two slots are filled and the step's own slot is emptied whether or not an effect was
      // spawned, so the early case must not skip the rest of the function.
      EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
      EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
      EXPECT_EQ(t.word(0x21BC), 0u);
    }
  }
}

TEST_F(QuiralleChange, TriggerHandsTheSlotToThePartner) {
  plant(kTrigger, {kHandOver});
  // The step sits in its own callback slot before the run, so the zero checked afterwards shows
  // that it removes itself as well as handing over.
  set_word(0x21BC, kTrigger);
  run(kTrigger);
  EXPECT_EQ(word(0x21BC), 0u);
  const auto hand_over = f.calls_to(kHandOver).at(0);
  EXPECT_EQ(hand_over.arg(3), kGObj);
  EXPECT_EQ(hand_over.arg(4), 0x80114758u);
}

TEST_F(QuiralleChange, EntriesDampAllThreeSpeedsAndPlaceTheRequest) {
  for (const auto& [entry, state] : {std::pair{kLwEnter, 355u}, std::pair{kAirLwEnter, 357u}}) {
    SCOPED_TRACE(entry);
    QuiralleChange t;
    t.plant(entry, {kChangeMotionState, kFirstFrame, kJointPos, kRequest});
    // Attribute 0x70 divides both 0x80 and 0xEC, and 0x74 divides 0x84: 3.0 / 2.0 gives 1.5, 5.0 /
    // 2.0 gives 2.5 and -8.0 / 4.0 gives -2.0.
    t.attr(0x70, 2.0f);
    t.attr(0x74, 4.0f);
    t.set_field(0x80, 3.0f);
    t.set_field(0x84, -8.0f);
    t.set_field(0xEC, 5.0f);
    t.set_word(0x2200, 7);
    t.run(entry);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.field(0x80), 1.5f);
    EXPECT_EQ(t.field(0x84), -2.0f);
    EXPECT_EQ(t.field(0xEC), 2.5f);
    const auto pos = t.f.calls_to(kJointPos).at(0);
    EXPECT_EQ(pos.arg(3), joint(0));
    EXPECT_EQ(pos.arg(4), 0u);
    // The position is written to a local at offset 0x18 of the entry's 56-byte stack frame. The
    // stack pointer is back at the caller's value after the run, hence the subtraction. The
    // request must then receive the same address.
    EXPECT_EQ(pos.arg(5), t.f.cpu().regs.gpr[1] - 56 + 0x18);
    const auto request = t.f.calls_to(kRequest).at(0);
    EXPECT_EQ(request.arg(3), pos.arg(5));
    EXPECT_EQ(request.arg(4), 120u);
    // The arguments are narrowed to single and compared as bits, which pins the exact constants:
    // about 0.4, 0.003 and 1.0471976.
    EXPECT_EQ(bits(f32(request.farg(1))), 0x3ECCCCCDu);
    EXPECT_EQ(bits(f32(request.farg(2))), 0x3B449BA6u);
    EXPECT_EQ(bits(f32(request.farg(3))), 0x3F860A92u);
    EXPECT_EQ(t.word(0x21BC), kDepartureFx);
  }
}

TEST_F(QuiralleChange, EntriesDivideInSingleWithZeroAndNaNAttributes) {
  // Single divisions: a zero divisor gives a signed infinity or the default
  // NaN, a NaN operand passes on quieted (the dividend's first), an
  // overflow saturates to infinity and a -0.0 speed keeps its sign.
  struct Case {
    const char* what;
    // The a fields are the divisors at attributes 0x70 and 0x74; vx, vy and gx are the speeds at
    // 0x80, 0x84 and 0xEC. In the first case -8.0 / -0.0 is positive infinity because the signs
    // cancel. In the last, 0x7FA00001 is a signalling NaN that comes out quieted as 0x7FE00001,
    // 1e30 / 1e-30 exceeds the single range, and gx keeps its own NaN although the divisor is one
    // too.
    u32 a70, a74, vx, vy, gx;
    u32 want_vx, want_vy, want_gx;
  } const cases[] = {
      {"zero divisors", bits(0.0f), 0x80000000, bits(3.0f), bits(-8.0f), bits(0.0f), 0x7F800000, 0x7F800000,
       0x7FC00000},
      {"minus zero and NaN speeds", bits(2.0f), bits(4.0f), 0x80000000, 0xFFC00001, 0x80000000, 0x80000000,
       0xFFC00001, 0x80000000},
      {"NaN divisor and overflow", 0x7FA00001, bits(1e-30f), bits(3.0f), bits(1e30f), 0xFFC00001, 0x7FE00001,
       0x7F800000, 0xFFC00001},
  };
  for (const u32 entry : {kLwEnter, kAirLwEnter}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << entry << " " << c.what);
      QuiralleChange t;
      t.plant(entry, {kChangeMotionState, kFirstFrame, kJointPos, kRequest});
      // Inputs and results are handled as raw words: a float conversion could quiet the signalling
      // NaN, and a float comparison would reject equal NaNs and accept 0.0 for -0.0.
      t.attr_word(0x70, c.a70);
      t.attr_word(0x74, c.a74);
      t.set_word(0x80, c.vx);
      t.set_word(0x84, c.vy);
      t.set_word(0xEC, c.gx);
      t.run(entry);
      EXPECT_EQ(t.word(0x80), c.want_vx);
      EXPECT_EQ(t.word(0x84), c.want_vy);
      EXPECT_EQ(t.word(0xEC), c.want_gx);
    }
  }
}

TEST_F(QuiralleChange, AnimationsArmTheTriggerOrEndTheArrival) {
  for (const u32 anim : {kLwAnim, kAirLwAnim}) {
    for (const u32 left : {0u, 1u}) {
      QuiralleChange t;
      t.plant(anim, {kFramesLeft});
      t.answer(kFramesLeft, left);
      t.run(anim);
      // The animation only stores the trigger in the callback slot and does not hand over itself.
      // With frames left the slot has to stay empty.
      EXPECT_EQ(t.word(0x21BC), left == 0 ? kTrigger : 0u);
    }
  }
  for (const auto& [anim, exit] : {std::pair{kLw2Anim, kWait}, std::pair{kAirLw2Anim, kFall}}) {
    QuiralleChange t;
    t.plant(anim, {kFramesLeft, exit});
    t.run(anim);
    EXPECT_EQ(t.f.calls_to(exit).size(), 1u);
  }
}

TEST_F(QuiralleChange, PhysicsAndEmptyCallbacks) {
  for (const u32 phys : {kLwPhys, kLw2Phys}) {
    plant(phys, {kGroundStep});
    run(phys);
  }
  // Both ground variants share one fixture, so the two calls are one from each.
  EXPECT_EQ(f.calls_to(kGroundStep).size(), 2u);
  attr(0x78, 0.5f);
  attr(0x7C, 3.0f);
  for (const u32 phys : {kAirLwPhys, kAirLw2Phys}) {
    plant(phys, {kCommonFall, kDeaccelAir});
    run(phys);
  }
  const auto falls = f.calls_to(kCommonFall);
  ASSERT_EQ(falls.size(), 2u);
  EXPECT_EQ(falls[1].arg(3), kFighter);
  EXPECT_EQ(falls[1].farg(1), 0.5);
  EXPECT_EQ(falls[1].farg(2), 3.0);
  EXPECT_EQ(f.calls_to(kDeaccelAir).size(), 2u);
  for (const u32 iasa : kLwEmpty) run(iasa);
}

TEST_F(QuiralleChange, SwitchesKeepTheFrameAndRearmTheEffect) {
  struct Case {
    u32 coll, test, answer, exchange, situation, state, callback;
  };
  const Case cases[] = {
      {kLwColl, kOnGround, 0, kLwToAir, kToAir, 357, kDepartureFx},
      {kAirLwColl, kLanded, 1, kLwToGround, kToGround, 355, kDepartureFx},
      {kLw2Coll, kOnGround, 0, kLw2ToAir, kToAir, 358, kArrivalFx},
      {kAirLw2Coll, kLanded, 1, kLw2ToGround, kToGround, 356, kArrivalFx},
  };
  // The exchange is planted as a callee of the collision check and then gets its own sites,
  // because it has to run for real: the state change read below is made inside it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coll);
    QuiralleChange t;
    t.plant(c.coll, {c.test, c.exchange}, {c.exchange});
    t.plant(c.exchange, {c.situation, kChangeMotionState});
    t.answer(c.test, c.answer);
    // The state change must take over the frame held at 0x894. 12.25 is exact in both single and
    // double, so plain equality works.
    t.set_field(0x894, 12.25f);
    t.run(c.coll);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, 0x0C4C508Eu);
    EXPECT_EQ(change.frame, 12.25);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(t.f.calls_to(c.situation).at(0).arg(3), kFighter);
    EXPECT_EQ(t.word(0x21BC), c.callback);
  }
}

TEST_F(QuiralleChange, ArrivalStartsAtTheAttributeFrameByTheSituation) {
  // Any nonzero word counts as airborne; 0x80 is there so that a comparison with 1 would fail.
  for (const auto& [air, state] : {std::pair{0u, 356u}, std::pair{1u, 358u}, std::pair{0x80u, 358u}}) {
    QuiralleChange t;
    t.plant(kArrive, {kChangeMotionState});
    t.attr(0x80, 9.5f);
    t.set_word(0xE0, air);
    t.run(kArrive);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 9.5);
    EXPECT_EQ(t.word(0x21BC), kArrivalFx);
  }
}

TEST_F(QuiralleChange, SteeringQueryNeedsALoopStateAndAFire) {
  struct Case {
    u32 state, fire, result;
  };
  // Only 344 and 347 qualify, and only with a fire held: 347 with a null fire gives 0, and so does
  // 345 with one.
  for (const Case& c : {Case{344, kFire, 1}, Case{347, kFire, 1}, Case{347, 0, 0}, Case{345, kFire, 0}}) {
    QuiralleChange t;
    t.set_word(0x10, c.state);
    t.set_word(0x222C, c.fire);
    t.run(kSteering);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
  }
}

TEST_F(QuiralleChange, BurstQueryConsumesTheEndStatesSignal) {
  struct Case {
    u32 state, fire, signal, result, signal_after;
  };
  // The signal must be exactly 1, and it is cleared only when the query answers 1. A wrong state,
  // a null fire or a signal of 2 leaves it as it was, so a refused query does not use it up.
  const Case cases[] = {
      {345, kFire, 1, 1, 0}, {348, kFire, 1, 1, 0}, {348, 0, 1, 0, 1}, {344, kFire, 1, 0, 1}, {345, kFire, 2, 0, 2},
  };
  for (const Case& c : cases) {
    QuiralleChange t;
    t.set_word(0x10, c.state);
    t.set_word(0x222C, c.fire);
    t.set_word(0x2204, c.signal);
    t.run(kBurst);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(t.word(0x2204), c.signal_after);
  }
}

TEST_F(QuiralleChange, ForgetAndLetGoClearTheReleaseSlotsAlways) {
  for (const u32 fire : {kFire, 0u}) {
    for (const u32 fn : {kForget, kLetGo}) {
      QuiralleChange t;
      t.plant(kLetGo, {kFireRelease});
      t.set_word(0x222C, fire);
      // Both slots hold the address of the base unit's release hook beforehand, so the zeros below
      // prove that they were cleared, also when there was no fire.
      t.set_word(0x21E4, 0x801393AC);
      t.set_word(0x21DC, 0x801393AC);
      t.run(fn);
      EXPECT_EQ(t.word(0x222C), 0u);
      EXPECT_EQ(t.word(0x21E4), 0u);
      EXPECT_EQ(t.word(0x21DC), 0u);
      const auto releases = t.f.calls_to(kFireRelease);
      // Only letting go calls the fire's release, and only for a nonnull fire; forgetting drops
      // the reference without a call.
      ASSERT_EQ(releases.size(), fn == kLetGo && fire != 0 ? 1u : 0u);
      if (!releases.empty()) {
        EXPECT_EQ(releases[0].arg(3), kFire);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_quiralle_base_down_smoke
