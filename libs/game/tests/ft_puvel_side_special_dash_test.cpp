// The copying kind's side special and dash attack on the port fixture, case
// by case: the hammer hook's draw (its order of stores, the spawn position in
// its own frame, the effect by an airborne word of exactly 1, the KO hook
// check), its put-away and the values it ignores; the entries' boost once per
// airborne period and their order of stores; the collision exits with results
// of only high bits; the held fighter's queries; the dash entry's bit and
// state word after its calls, the switches' frame and rate read after the
// situation change, and the state callbacks' hand-offs.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"
#include "testing/fatal_text.h"

namespace korv::game::ft_puvel_side_special_dash_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kParts;

// The first group holds the routines under test, from the side special unit and the dash attack
// unit. The groups below hold the callees they reach, followed by made-up addresses for the hammer
// and the joints, kept distinct so that a swapped argument cannot match by accident.
constexpr u32 kForget = 0x800F539C, kHook = 0x800F53AC, kDestroy = 0x800F5524, kEnter = 0x800F5564;
constexpr u32 kAirEnter = 0x800F55D0, kColl = 0x800F5718, kAirColl = 0x800F5778, kPosition = 0x800F5800;
constexpr u32 kScaled = 0x800F5820, kVictimValues = 0x800F5874, kModelWord = 0x800F5898;
constexpr u32 kDashEnter = 0x800F1F68, kDashLand = 0x800F1FDC, kDashColl = 0x800F209C, kDashOff = 0x800F20C4;
constexpr u32 kDashAirAnim = 0x800F2124, kDashAirPhys = 0x800F2164, kDashAirColl = 0x800F2198, kTilt = 0x800F21C0;

constexpr u32 kJointPosition = 0x8000B1CC, kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kRotX = 0x80075E78, kFallBasic = 0x8007D4B8, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kLanded = 0x80081D0C, kOnGround = 0x80082708, kAirStep = 0x80082C74;
constexpr u32 kGroundStep = 0x8008403C, kAnimAirPhysics = 0x80085204, kFall = 0x800CC730;
constexpr u32 kSpecialLanding = 0x800D5CB0, kDestroyItem = 0x802ADC34, kSpawnHammer = 0x802ADC54;
constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220, kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;

constexpr u32 kHammer = 0x80680000, kHammerJoint = 0x80681000, kEffectJoint = 0x80682000;

// Builds the text of one expected word store into the fighter, in the form fighter_stores returns.
// Comparing whole lists of these checks address, value and order at once, and a missing or extra
// store fails too.
std::string at(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }
// The same for a byte store. Its two digits instead of eight also make the width of the store part
// of the comparison.
std::string byte_at(u32 offset, u8 v) { return fmt::format("{:08X}: {:02X}", kFighter + offset, v); }

// Loads the side special unit and gives parts 44 and 4 different joints: the hammer spawns from
// the first and the effect hangs on the second.
struct PuvelSide : puvel_special_test::PuvelSpecialFixture {
  PuvelSide() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecials") {
    f.set_u32(kParts + 16 * 44, kHammerJoint);
    f.set_u32(kParts + 16 * 4, kEffectJoint);
  }
  void hook_sites() {
    plant(kHook, {kJointPosition, kSpawnHammer, kReport, kAssert, kEffect, kDestroyItem});
    stand_in(kAssert, [](rt::Cpu& c) {
      vozaz(fmt::format("__assert({:08X}, {}, {:08X})", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]).c_str());
    });
  }
};

TEST(PuvelHammerHook, DrawStoresInOrderAndSpawnsTheEffectByTheAirborneWord) {
  struct Case {
    u32 airborne, effect;
    u32 ko_hook;
  } const cases[] = {
      {0, 1174, 0}, {1, 1175, kKoHook}, {2, 1174, 0}, {0x80000001, 1174, 0}, {0xFFFFFFFF, 1174, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.airborne);
    // A fresh fixture per case starts with an empty call list and store log, so the indexes and
    // whole-list comparisons below hold.
    PuvelSide t;
    t.hook_sites();
    t.answer(kSpawnHammer, kHammer);
    t.f.set_u32(kFighter + 0x2200, 1);
    t.f.set_u32(kFighter + 0xE0, c.airborne);
    t.f.set_u32(kFighter + 0x21E4, c.ko_hook);
    // 0x41 has bit 0x80 clear and two others set. The draw must turn it into 0xC1, adding its own
    // bit and keeping the rest.
    t.f.set_u8(kFighter + 0x2219, 0x41);
    t.set_field(0x2C, -1.0f);
    // Saved before the run because the position buffer lies in the hook's own stack frame: 56
    // bytes down and 0x18 up, which is 32 bytes below this value. The joint lookup fills that
    // buffer and the spawn must receive the same address.
    const u32 sp = t.f.cpu().regs.gpr[1];
    t.run(kHook);
    EXPECT_EQ(t.order(), (std::vector<u32>{kJointPosition, kSpawnHammer, kEffect}));
    const auto pos = t.f.calls_to(kJointPosition)[0];
    EXPECT_EQ(pos.arg(3), kHammerJoint);
    EXPECT_EQ(pos.arg(4), 0u);
    EXPECT_EQ(pos.arg(5), sp - 56 + 0x18);
    const auto spawn = t.f.calls_to(kSpawnHammer)[0];
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), sp - 56 + 0x18);
    EXPECT_EQ(spawn.arg(5), 44u);
    EXPECT_EQ(spawn.arg(6), c.airborne);
    EXPECT_EQ(spawn.farg(1), -1.0);
    const auto effect = t.f.calls_to(kEffect)[0];
    EXPECT_EQ(effect.arg(3), c.effect);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), kEffectJoint);
    EXPECT_EQ(effect.arg(6), kFighter + 0x2C);
    EXPECT_FALSE(effect.float_args());
    // The hammer is stored in both of its words before the request is cleared and the hooks go in.
    // The byte with the effect bit is written before the callback pair at 0x21D4 and 0x21D8.
    EXPECT_EQ(t.fighter_stores(),
              (std::vector<std::string>{at(0x222C, kHammer), at(0x1984, kHammer), at(0x2200, 0), at(0x21E4, kKoHook),
                                        at(0x21DC, kInterruptHook), byte_at(0x2219, 0xC1), at(0x21D4, 0x8005BA40),
                                        at(0x21D8, 0x8005BAC4)}));
  }
}

TEST(PuvelHammerHook, NoHammerSkipsTheHooksAndAnotherKoHookStops) {
  // The spawn gives back nothing here. The zero is still stored in both hammer words and the
  // request is still consumed, but the hook check is never reached, so the foreign KO hook causes
  // no stop and no effect appears.
  PuvelSide none;
  none.hook_sites();
  none.f.set_u32(kFighter + 0x2200, 1);
  none.f.set_u32(kFighter + 0x21E4, 0x80001234);
  none.run(kHook);
  EXPECT_EQ(none.order(), (std::vector<u32>{kJointPosition, kSpawnHammer}));
  EXPECT_EQ(none.fighter_stores(), (std::vector<std::string>{at(0x222C, 0), at(0x1984, 0), at(0x2200, 0)}));

  PuvelSide other;
  other.hook_sites();
  other.answer(kSpawnHammer, kHammer);
  other.f.set_u32(kFighter + 0x2200, 1);
  // An address 4 past the hammer's hook is nonzero and not equal to it, so the draw reports and
  // then asserts. The expected text shows r3 and r5 in hexadecimal and r4 in decimal.
  other.f.set_u32(kFighter + 0x21E4, kKoHook + 4);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { other.run(kHook); }), "__assert(803CB52C, 102, 804D3DB0)");
  ASSERT_EQ(other.f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(other.f.calls_to(kReport)[0].arg(3), 0x803CB510u);
  EXPECT_FALSE(other.f.calls_to(kReport)[0].float_args());
}

TEST(PuvelHammerHook, PutAwayAndOtherRequests) {
  struct Case {
    u32 request, hammer;
    bool destroyed;
    std::vector<std::string> stores;
  };
  // Request 2 destroys a held hammer and clears its word before the request. With none held, just
  // the request is cleared. The rest must cause no call and no store at all, and the two with the
  // high bit set show that the full word is compared. Putting away does not touch the second
  // hammer word at 0x1984.
  const Case cases[] = {
      {2, kHammer, true, {at(0x222C, 0), at(0x2200, 0)}},
      {2, 0, false, {at(0x2200, 0)}},
      {0, kHammer, false, {}},
      {3, kHammer, false, {}},
      {0x80000002, kHammer, false, {}},
      {0x80000001, kHammer, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    PuvelSide t;
    t.hook_sites();
    t.f.set_u32(kFighter + 0x2200, c.request);
    t.f.set_u32(kFighter + 0x222C, c.hammer);
    t.run(kHook);
    const auto destroyed = t.f.calls_to(kDestroyItem);
    ASSERT_EQ(destroyed.size(), c.destroyed ? 1u : 0u);
    if (c.destroyed) {
      EXPECT_EQ(destroyed[0].arg(3), kHammer);
    }
    // Equal sizes mean that destroying the hammer was the only call made.
    EXPECT_EQ(t.order().size(), destroyed.size());
    EXPECT_EQ(t.fighter_stores(), c.stores);
  }
}

TEST(PuvelSideEntries, BoostOncePerAirPeriodAndStoresInOrder) {
  // Any nonzero word counts as a used boost, also one with just the high bit set.
  for (const u32 used : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(used);
    PuvelSide t;
    t.plant(kAirEnter, {kChangeMotionState, kFirstFrame});
    // This pattern is a signalling NaN. Passing it through a floating-point conversion could turn
    // it into 0x7FC00001, so finding it unchanged at 0x84 shows a plain copy.
    t.f.set_u32(kAttrs + 0xCC, 0x7F800001);  // moved as it is
    t.f.set_u32(kFighter + 0x84, 0x40400000);
    t.f.set_u32(kFighter + 0x2290, used);
    t.f.set_u32(kFighter + 0x2200, 2);
    t.run(kAirEnter);
    // The request is cleared first. The speed and the used mark follow as a pair, and only when
    // the boost was still free, and the hook is stored last in both cases.
    std::vector<std::string> want = {at(0x2200, 0)};
    if (!used) want.insert(want.end(), {at(0x84, 0x7F800001), at(0x2290, 1)});
    want.push_back(at(0x21BC, kHook));
    EXPECT_EQ(t.fighter_stores(), want);
    const auto change = t.state_changes();
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0].state, 384u);
    EXPECT_EQ(change[0].flags, 0u);
    EXPECT_EQ(change[0].frame, 0.0);
    EXPECT_EQ(change[0].rate, 1.0);
    EXPECT_EQ(change[0].blend, 0.0);
    EXPECT_EQ(change[0].partner, 0u);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
  }
  // The ground entry goes to state 383 and has no boost, so its stores are just the cleared
  // request and the hook.
  PuvelSide g;
  g.plant(kEnter, {kChangeMotionState, kFirstFrame});
  g.f.set_u32(kFighter + 0x2200, 1);
  g.run(kEnter);
  EXPECT_EQ(g.fighter_stores(), (std::vector<std::string>{at(0x2200, 0), at(0x21BC, kHook)}));
  EXPECT_EQ(g.state_changes()[0].state, 383u);
  EXPECT_EQ(g.state_changes()[0].flags, 0u);
  EXPECT_EQ(g.f.calls_to(kFirstFrame)[0].arg(3), kGObj);
}

// The state change clears the per-state callback words: both entries install
// the hammer hook after it.
TEST(PuvelSideEntries, HookOutlastsTheStateChange) {
  for (const auto& [fn, state] : {std::pair{kEnter, 383u}, std::pair{kAirEnter, 384u}}) {
    SCOPED_TRACE(state);
    PuvelSide t;
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    // This replacement acts on the callback words the way the real state change does, where the
    // plain logger would leave them alone and hide a wrong order. The junk word at 0x21BC has to
    // end up as the hook.
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.f.set_u32(kFighter + 0x21BC, 0x80808080);
    t.run(fn);
    EXPECT_EQ(t.word(0x10), state);
    EXPECT_EQ(t.word(0x21BC), kHook);
  }
}

TEST(PuvelSideColl, GroundLostAndLandingDestroyTheHammerFirst) {
  // The answer is read in opposite senses: 0 from the ground check means the ground was lost,
  // while nonzero from the air check means a landing. 0x80000000 makes sure that high bits count
  // as nonzero.
  for (const u32 result : {0u, 1u, 0x80000000u}) {
    for (const u32 hammer : {kHammer, 0u}) {
      SCOPED_TRACE(::testing::Message() << result << " " << hammer);
      PuvelSide g;
      g.plant(kColl, {kOnGround, kDestroyItem, kFall});
      g.answer(kOnGround, result);
      g.f.set_u32(kFighter + 0x222C, hammer);
      g.run(kColl);
      // The hammer has to be destroyed before the fall begins, and with none held the fall follows
      // directly.
      std::vector<u32> want = {kOnGround};
      if (!result) {
        if (hammer) want.push_back(kDestroyItem);
        want.push_back(kFall);
      }
      EXPECT_EQ(g.order(), want);

      PuvelSide a;
      a.plant(kAirColl, {kLanded, kDestroyItem, kSpecialLanding});
      a.answer(kLanded, result);
      a.f.set_u32(kFighter + 0x222C, hammer);
      a.f.set_u32(kFighter + 0x2290, 1);
      a.f.set_f32(kAttrs + 0xD0, 17.5f);
      a.run(kAirColl);
      want = {kLanded};
      // A landing destroys a held hammer, then clears the used mark so the next air use gets its
      // boost again, and passes 17.5 on to the landing state. While still airborne nothing is
      // stored, so the boost stays used.
      if (result) {
        if (hammer) want.push_back(kDestroyItem);
        want.push_back(kSpecialLanding);
        const auto landing = a.f.calls_to(kSpecialLanding)[0];
        EXPECT_EQ(landing.arg(3), kGObj);
        EXPECT_EQ(landing.arg(4), 0u);
        EXPECT_EQ(landing.farg(1), 17.5);
        std::vector<std::string> stores;
        if (hammer) stores.push_back(at(0x222C, 0));
        stores.push_back(at(0x2290, 0));
        EXPECT_EQ(a.fighter_stores(), stores);
      } else {
        EXPECT_TRUE(a.fighter_stores().empty());
      }
      EXPECT_EQ(a.order(), want);
    }
  }
}

TEST(PuvelSideHammer, ForgetLeavesTheItemDestroyFreesIt) {
  PuvelSide t;
  t.plant(kDestroy, {kDestroyItem});
  t.f.set_u32(kFighter + 0x222C, kHammer);
  // Forgetting clears the word without any call, for when the item goes on or ends by itself.
  // Destroying makes the call and clears the word as well.
  t.run(kForget);
  EXPECT_TRUE(t.f.calls().empty());
  EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{at(0x222C, 0)}));
  t.f.set_u32(kFighter + 0x222C, kHammer);
  t.run(kDestroy);
  EXPECT_EQ(t.f.calls_to(kDestroyItem)[0].arg(3), kHammer);
  EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{at(0x222C, 0)}));
  // The word was cleared by the run before, so a repeated destroy finds nothing: the count stays
  // at 1 and no store is made.
  t.run(kDestroy);
  EXPECT_EQ(t.f.calls_to(kDestroyItem).size(), 1u);
  EXPECT_TRUE(t.fighter_stores().empty());
}

TEST(PuvelSideQueries, PositionScaledValuesKindValuesAndModelWord) {
  PuvelSide t;
  // These patterns, among them a denormal and a NaN, check that the position is copied bit for
  // bit. The fourth word belongs to the field after it, and the zero expected at 0x8069000C shows
  // the copy stops at three.
  t.f.set_u32(kFighter + 0xB0, 0x80000001);
  t.f.set_u32(kFighter + 0xB4, 0x7FC00001);
  t.f.set_u32(kFighter + 0xB8, 0xC1200000);
  t.f.set_u32(kFighter + 0xBC, 0x12345678);
  t.f.cpu().regs.gpr[4] = 0x80690000;
  t.run(kPosition);
  EXPECT_EQ(testing::store_texts(t.log).size(), 3u);
  EXPECT_EQ(rt::read32(t.f.cpu(), 0x80690000), 0x80000001u);
  EXPECT_EQ(rt::read32(t.f.cpu(), 0x80690004), 0x7FC00001u);
  EXPECT_EQ(rt::read32(t.f.cpu(), 0x80690008), 0xC1200000u);
  EXPECT_EQ(rt::read32(t.f.cpu(), 0x8069000C), 0u);

  // Each of the six values is multiplied by the factor in f1: 1.5 * -3.0 gives -4.5, and -2.0 *
  // -3.0 gives 6.0. The results go to consecutive words starting at the address in r4.
  const f32 values[] = {1.5f, -2.0f, 0.25f, 3.0f, -0.5f, 8.0f};
  for (u32 i = 0; i < 6; ++i) t.f.set_f32(kAttrs + 0xB4 + 4 * i, values[i]);
  // Sits right behind the sixth result. The exact store list below would reveal a seventh write
  // here.
  t.f.set_u32(0x8069101C, 0xEEEEEEEE);
  t.f.cpu().regs.gpr[4] = 0x80691004;
  t.f.cpu().regs.fpr[1] = {-3.0, -3.0};
  t.run(kScaled);
  std::vector<std::string> want;
  for (u32 i = 0; i < 6; ++i)
    want.push_back(fmt::format("{:08X}: {:08X}", 0x80691004 + 4 * i, std::bit_cast<u32>(values[i] * -3.0f)));
  EXPECT_EQ(testing::store_texts(t.log), want);

  // The values are reached in two steps: the table entry at 0x804598C8 leads to the kind data,
  // whose second word leads to the block with the pair at 0x9C and 0xA0. Here r3 is the output
  // address instead of a GObj.
  constexpr u32 kKindData = 0x806A0000, kBlock = 0x806A1000;
  t.f.set_u32(0x804598C8, kKindData);
  t.f.set_u32(0x804598C4, 0x806B0000);  // the entry before is not read
  t.f.set_u32(kKindData + 4, kBlock);
  t.f.set_u32(kBlock + 0x9C, 0xBF000001);
  t.f.set_u32(kBlock + 0xA0, 0x7F800001);
  t.run(kVictimValues, 0x80692000);
  EXPECT_EQ(testing::store_texts(t.log), (std::vector<std::string>{"80692000: BF000001", "80692004: 7F800001"}));

  // The query follows three links, from the fighter at 0x10C through offset 0x48 to offset 0x10,
  // and returns the word found there in r3.
  t.f.set_u32(kFighter + 0x10C, kKindData);
  t.f.set_u32(kKindData + 0x48, 0x806A2000);
  t.f.set_u32(0x806A2010, 0x89ABCDEF);
  t.run(kModelWord);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x89ABCDEFu);
}

// Loads the dash attack unit, which needs no parts or attributes beyond what the base fixture sets
// up.
struct PuvelDashTest : puvel_special_test::PuvelSpecialFixture {
  PuvelDashTest() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelattackdash") {}
};

TEST(PuvelDashEntry, ClearsTheBitThenStartsFromZeroAndClearsTheWordLast) {
  // Only bit 0x80 is dropped: 0xFF becomes 0x7F and 0x80 becomes 0. With 0x7F the bit is already
  // clear, but the byte is still written, so the store list has the same two entries for all three
  // values.
  for (const u8 before : {u8(0xFF), u8(0x80), u8(0x7F)}) {
    PuvelDashTest t;
    t.plant(kDashEnter, {kChangeMotionState, kFirstFrame});
    t.f.set_u8(kFighter + 0x2218, before);
    t.f.set_u32(kFighter + 0x2340, 0x80000000);
    // The state word must still be set when the calls run.
    u32 during = 0;
    // The first-frame routine is the later of the two calls, so seeing the word still set here
    // shows that it was not cleared before either of them.
    t.stand_in(kFirstFrame, [&](rt::Cpu& c) { during = rt::read32(c, kFighter + 0x2340); });
    t.run(kDashEnter);
    EXPECT_EQ(during, 0x80000000u);
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{byte_at(0x2218, before & 0x7F), at(0x2340, 0)}));
    const auto change = t.state_changes()[0];
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, 351u);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(change.partner, 0u);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
  }
}

TEST(PuvelDashSwitch, FrameAndRateReadAfterTheSituationChange) {
  for (const auto& [fn, situation, state] :
       {std::tuple{kDashLand, kToGround, 351u}, std::tuple{kDashOff, kToAir, 352u}}) {
    PuvelDashTest t;
    t.plant(fn, {situation, kChangeMotionState});
    t.set_field(0x894, 12.0f);
    t.set_field(0x89C, 0.75f);
    // The situation change replaces both values, so a switch that read them beforehand would pass
    // 12.0 and 0.75. The new rate is a denormal single and must arrive as exactly that value, not
    // flushed to zero.
    t.stand_in(situation, [](rt::Cpu& c) {
      rt::write32(c, kFighter + 0x894, std::bit_cast<u32>(-5.5f));
      rt::write32(c, kFighter + 0x89C, std::bit_cast<u32>(1e-40f));
    });
    t.run(fn);
    EXPECT_EQ(t.order(), (std::vector<u32>{situation, kChangeMotionState}));
    // The situation routine takes the fighter, whereas the state change below takes the GObj.
    EXPECT_EQ(t.f.calls_to(situation)[0].arg(3), kFighter);
    const auto change = t.state_changes()[0];
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, 0x0C4C5082u);
    EXPECT_EQ(change.frame, -5.5);
    EXPECT_EQ(change.rate, f64(1e-40f));
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(change.partner, 0u);
  }
}

// The collision callbacks do not switch states themselves. They pass the step routine the address
// of the switch to use: the ground step gets the one that leaves the ground, and the air step gets
// the one that lands.
TEST(PuvelDashCallbacks, HandOnWithTheirSwitchesAndFallOnlyAtTheEnd) {
  PuvelDashTest t;
  t.plant(kDashColl, {kGroundStep});
  t.run(kDashColl);
  EXPECT_EQ(t.f.calls_to(kGroundStep)[0].arg(3), kGObj);
  EXPECT_EQ(t.f.calls_to(kGroundStep)[0].arg(4), kDashOff);
  t.plant(kDashAirColl, {kAirStep});
  t.run(kDashAirColl);
  EXPECT_EQ(t.f.calls_to(kAirStep)[0].arg(3), kGObj);
  EXPECT_EQ(t.f.calls_to(kAirStep)[0].arg(4), kDashLand);
  t.plant(kDashAirPhys, {kAnimAirPhysics, kFallBasic});
  // The fixture has already recorded the two collision steps, so only the calls after this mark
  // are compared. The animation's own air physics must come before the basic fall, and they take
  // the GObj and the fighter in turn.
  const std::size_t before = t.order().size();
  t.run(kDashAirPhys);
  EXPECT_EQ(t.targets_since(before), (std::vector<u32>{kAnimAirPhysics, kFallBasic}));
  EXPECT_EQ(t.f.calls_to(kAnimAirPhysics)[0].arg(3), kGObj);
  EXPECT_EQ(t.f.calls_to(kFallBasic)[0].arg(3), kFighter);
  // Zero alone means the animation is over. Any other answer, including one with just the high bit
  // set, must leave the state running.
  for (const u32 left : {0u, 1u, 0x80000000u}) {
    PuvelDashTest a;
    a.plant(kDashAirAnim, {kFramesLeft, kFall});
    a.answer(kFramesLeft, left);
    a.run(kDashAirAnim);
    const std::vector<u32> want = left ? std::vector<u32>{kFramesLeft} : std::vector<u32>{kFramesLeft, kFall};
    EXPECT_EQ(a.order(), want) << left;
  }
}

TEST(PuvelDashTilt, AnswersThePartsRotationUnchanged) {
  // One, a denormal, a NaN and negative infinity: values that would show rounding, flushing or any
  // arithmetic on the way out.
  for (const u32 bits : {0x3F800000u, 0x80000001u, 0x7FC00001u, 0xFF800000u}) {
    PuvelDashTest t;
    t.plant(kTilt, {kRotX});
    t.stand_in(kRotX, [bits](rt::Cpu& c) {
      const f32 v = std::bit_cast<f32>(bits);
      c.regs.fpr[1] = {f64(v), f64(v)};
    });
    t.run(kTilt);
    EXPECT_EQ(t.f.calls_to(kRotX)[0].arg(3), kFighter);
    EXPECT_EQ(t.f.calls_to(kRotX)[0].arg(4), 0u);
    // Compared as raw bits because a NaN is not equal to itself, so a comparison of values would
    // fail even for an unchanged answer.
    EXPECT_EQ(std::bit_cast<u64>(t.f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(f64(std::bit_cast<f32>(bits))));
  }
}

TEST(PuvelSimpleCallbacks, HandTheGObjOnAndLeaveOnlyWhenTheAnimationEnded) {
  constexpr u32 kAnim = 0x800F5660, kAirAnim = 0x800F569C, kPhys = 0x800F56D8, kAirPhys = 0x800F56F8;
  constexpr u32 kIdle = 0x8008A2BC, kGroundPhysics = 0x80084F3C, kAirPhysics = 0x80084EEC;
  constexpr u32 kDashAnim = 0x800F203C, kDashIasa = 0x800F205C, kDashPhys = 0x800F207C, kDashAirIasa = 0x800F2160;
  constexpr u32 kCommonDashAnim = 0x8008B548, kCommonDashIasa = 0x8008B5AC, kAttackPhysics = 0x80084FA8;
  for (const u32 left : {0u, 1u, 0x80000000u}) {
    // Ground and air differ only in where they go when no frames are left: idle on the ground,
    // falling in the air. Every call made on the way, including the frame check, must receive the
    // GObj.
    for (const auto& [fn, exit] : {std::pair{kAnim, kIdle}, std::pair{kAirAnim, kFall}}) {
      PuvelSide t;
      t.plant(fn, {kFramesLeft, exit});
      t.answer(kFramesLeft, left);
      t.run(fn);
      const std::vector<u32> want = left ? std::vector<u32>{kFramesLeft} : std::vector<u32>{kFramesLeft, exit};
      EXPECT_EQ(t.order(), want) << fn << " " << left;
      for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    }
  }
  // The last value of each row picks the unit to load, 0 for the side special and 1 for the dash
  // attack, since the callbacks come from both.
  for (const auto& [fn, callee, unit] :
       {std::tuple{kPhys, kGroundPhysics, 0}, std::tuple{kAirPhys, kAirPhysics, 0},
        std::tuple{kDashAnim, kCommonDashAnim, 1}, std::tuple{kDashIasa, kCommonDashIasa, 1},
        std::tuple{kDashPhys, kAttackPhysics, 1}}) {
    puvel_special_test::PuvelSpecialFixture t(unit ? "vantor/ft/kinds/ftPuvel/ftpuvelattackdash"
                                                   : "vantor/ft/kinds/ftPuvel/ftpuvelspecials");
    t.plant(fn, {callee});
    t.run(fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{callee})) << fn;
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    // The recorded link register must match the routine's first call site, which ties the call to
    // that place in the tested routine.
    EXPECT_EQ(t.f.calls()[0].lr, t.site(fn, 0));
    EXPECT_TRUE(t.fighter_stores().empty());
  }
  // Nothing is planted because this callback calls nothing. It must also store nothing anywhere,
  // not just in the fighter.
  PuvelDashTest empty;
  empty.run(kDashAirIasa);
  EXPECT_TRUE(empty.f.calls().empty());
  EXPECT_TRUE(testing::store_texts(empty.log).empty());
}

}  // namespace
}  // namespace korv::game::ft_puvel_side_special_dash_test
