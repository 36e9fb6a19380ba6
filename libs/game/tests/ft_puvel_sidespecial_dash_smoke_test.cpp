// The copying kind's side special and dash attack on the port fixture: the
// entries, the hammer hook's draw and put-away, the state callbacks with
// their switches and landings, and the kind's queries for a held fighter
// and for the up special's wave.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_side_dash_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kParts;

// Runs guest functions at fixed addresses against a fighter record in guest memory, then checks
// what they left there and which callees they reached. A test names the function and its callees
// in plant, seeds record words by offset, calls run, and reads back the recorded calls with their
// argument registers and stack pointer. What answer makes a callee return steers the branches.
// Calls and record contents build up over the runs within one fixture, so later indexes and seeds
// depend on the runs before them.
constexpr u32 kForget = 0x800F539C, kHook = 0x800F53AC, kDestroy = 0x800F5524, kEnter = 0x800F5564;
constexpr u32 kAirEnter = 0x800F55D0, kAnim = 0x800F5660, kAirAnim = 0x800F569C, kPhys = 0x800F56D8;
constexpr u32 kAirPhys = 0x800F56F8, kColl = 0x800F5718, kAirColl = 0x800F5778, kPosition = 0x800F5800;
constexpr u32 kScaled = 0x800F5820, kVictimValues = 0x800F5874, kModelWord = 0x800F5898;
constexpr u32 kDashEnter = 0x800F1F68, kDashLand = 0x800F1FDC, kDashAnim = 0x800F203C, kDashIasa = 0x800F205C;
constexpr u32 kDashPhys = 0x800F207C, kDashColl = 0x800F209C, kDashOff = 0x800F20C4, kDashAirAnim = 0x800F2124;
constexpr u32 kDashAirIasa = 0x800F2160, kDashAirPhys = 0x800F2164, kDashAirColl = 0x800F2198;
constexpr u32 kTilt = 0x800F21C0;

constexpr u32 kJointPosition = 0x8000B1CC, kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kRotX = 0x80075E78, kFallBasic = 0x8007D4B8, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kLanded = 0x80081D0C, kOnGround = 0x80082708, kAirStep = 0x80082C74;
constexpr u32 kGroundStep = 0x8008403C, kAirPhysics = 0x80084EEC, kGroundPhysics = 0x80084F3C;
constexpr u32 kAttackPhysics = 0x80084FA8, kAnimAirPhysics = 0x80085204, kIdle = 0x8008A2BC;
constexpr u32 kCommonDashAnim = 0x8008B548, kCommonDashIasa = 0x8008B5AC, kFall = 0x800CC730;
constexpr u32 kSpecialLanding = 0x800D5CB0, kDestroyItem = 0x802ADC34, kSpawnHammer = 0x802ADC54;
constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220;
// Expected as stored values in 0x21E4 and 0x21DC of the record, not as calls.
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;

// The addresses differ, so a check on an argument shows which object reached the callee.
constexpr u32 kHammer = 0x80680000, kHammerJoint = 0x80681000, kEffectJoint = 0x80682000;

struct PuvelSideSpecial : puvel_special_test::PuvelSpecialFixture {
  PuvelSideSpecial() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecials") {
    // Part entries are 16 bytes apart, which puts part 44 at 0x2C0 and part 4 at 0x40 in the
    // table. The position query receives the joint of part 44, while the spawn receives the number
    // 44 itself.
    f.set_u32(kParts + 16 * 44, kHammerJoint);
    f.set_u32(kParts + 16 * 4, kEffectJoint);
  }
};

struct PuvelDash : puvel_special_test::PuvelSpecialFixture {
  PuvelDash() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelattackdash") {}
};

TEST_F(PuvelSideSpecial, EntriesStartTheSwingWithTheHammerHookAndLiftOncePerAirPeriod) {
  plant(kEnter, {kChangeMotionState, kFirstFrame});
  // Seeded nonzero so that the entry's clearing of the request word can be seen.
  f.set_u32(kFighter + 0x2200, 1);
  run(kEnter);
  EXPECT_EQ(state_changes()[0].state, 383u);
  EXPECT_EQ(state_changes()[0].rate, 1.0);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x21BC), kHook);

  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  // The first air entry replaces -1.0 in 0x84 with this attribute and sets 0x2290 to 1. With that
  // word set, the second entry leaves the -1.0 alone.
  attr(0xCC, 2.75f);
  set_field(0x84, -1.0f);
  run(kAirEnter);
  EXPECT_EQ(state_changes()[1].state, 384u);
  EXPECT_EQ(field(0x84), 2.75f);
  EXPECT_EQ(word(0x2290), 1u);
  EXPECT_EQ(word(0x21BC), kHook);
  set_field(0x84, -1.0f);
  run(kAirEnter);
  EXPECT_EQ(field(0x84), -1.0f);
}

TEST_F(PuvelSideSpecial, HookDrawsTheHammerWithHooksAndEffectThenPutsItAway) {
  for (const u32 airborne : {0u, 1u}) {
    SCOPED_TRACE(airborne);
    // A new fixture for each pass keeps index 0 pointing at this pass's calls and starts the hook
    // words empty.
    PuvelSideSpecial t;
    t.plant(kHook, {kJointPosition, kSpawnHammer, kReport, kAssert, kEffect, kDestroyItem});
    t.answer(kSpawnHammer, kHammer);
    // This word reaches the spawn unchanged as its sixth register argument and is added to the
    // effect number: 1174 on the ground, 1175 in the air.
    t.f.set_u32(kFighter + 0xE0, airborne);
    t.set_field(0x2C, -1.0f);
    t.f.set_u32(kFighter + 0x2200, 1);
    // In the PowerPC calling convention this condition bit tells a variadic callee that float
    // registers carry arguments. Setting it first means the later float_args check passes only if
    // the hook clears the bit before the effect call.
    t.f.cpu().regs.cr |= 0x02000000;
    t.run(kHook);
    EXPECT_EQ(t.order(), (std::vector<u32>{kJointPosition, kSpawnHammer, kEffect}));
    const auto where = t.f.calls_to(kJointPosition)[0];
    EXPECT_EQ(where.arg(3), kHammerJoint);
    EXPECT_EQ(where.arg(4), 0u);
    const auto spawn = t.f.calls_to(kSpawnHammer)[0];
    // The joint query and the spawn share one position buffer in the hook's own stack frame, so
    // the query has to come first to fill it.
    EXPECT_EQ(spawn.arg(4), where.arg(5));
    EXPECT_EQ(spawn.arg(4), spawn.sp + 0x18);
    EXPECT_EQ(spawn.arg(5), 44u);
    EXPECT_EQ(spawn.arg(6), airborne);
    EXPECT_EQ(spawn.farg(1), -1.0);
    EXPECT_EQ(t.word(0x222C), kHammer);
    EXPECT_EQ(t.word(0x1984), kHammer);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.word(0x21E4), kKoHook);
    EXPECT_EQ(t.word(0x21DC), kInterruptHook);
    const auto effect = t.f.calls_to(kEffect)[0];
    EXPECT_EQ(effect.arg(3), 1174 + airborne);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), kEffectJoint);
    EXPECT_EQ(effect.arg(6), kFighter + 0x2C);
    EXPECT_FALSE(effect.float_args());
    EXPECT_EQ(t.byte(0x2219) & 0x80, 0x80);
    EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);

    // Request 2 is the put-away. It uses the hammer word left by the draw above, so the two runs
    // must stay in this order.
    t.f.set_u32(kFighter + 0x2200, 2);
    t.run(kHook);
    EXPECT_EQ(t.f.calls_to(kDestroyItem)[0].arg(3), kHammer);
    EXPECT_EQ(t.word(0x222C), 0u);
    EXPECT_EQ(t.word(0x2200), 0u);
  }
}

TEST_F(PuvelSideSpecial, NoHammerMeansNoHooksAndAPutAwayOnlyClearsTheRequest) {
  plant(kHook, {kJointPosition, kSpawnHammer, kEffect, kDestroyItem});
  f.set_u32(kFighter + 0x2200, 1);
  // The spawn has no answer set and yields zero here. The stale 9 shows that the zero is still
  // written to 0x1984, although the hooks and the effect are skipped.
  f.set_u32(kFighter + 0x1984, 9);
  run(kHook);
  EXPECT_EQ(order(), (std::vector<u32>{kJointPosition, kSpawnHammer}));
  EXPECT_EQ(word(0x1984), 0u);
  EXPECT_EQ(word(0x21E4), 0u);
  // With 0x222C empty the put-away makes no call, so the count stays at the two calls of the draw,
  // yet the request is still cleared.
  f.set_u32(kFighter + 0x2200, 2);
  run(kHook);
  EXPECT_EQ(order().size(), 2u);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(PuvelSideSpecial, ADifferentKoHookFailsTheAssertion) {
  plant(kHook, {kJointPosition, kSpawnHammer, kReport, kAssert, kEffect});
  answer(kSpawnHammer, kHammer);
  f.set_u32(kFighter + 0x2200, 1);
  // An empty hook word passes, as the draw test shows; this one already holds another address,
  // which leads to the report and then the assertion.
  f.set_u32(kFighter + 0x21E4, 0x80123456);
  run(kHook);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803CB510u);
  const auto failed = f.calls_to(kAssert)[0];
  EXPECT_EQ(failed.arg(3), 0x803CB52Cu);
  EXPECT_EQ(failed.arg(4), 102u);
  EXPECT_EQ(failed.arg(5), 0x804D3DB0u);
}

TEST_F(PuvelSideSpecial, HammerIsDestroyedOrForgotten) {
  plant(kDestroy, {kDestroyItem});
  // An empty hammer word is accepted and destroys nothing.
  run(kDestroy);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kFighter + 0x222C, kHammer);
  run(kDestroy);
  EXPECT_EQ(f.calls_to(kDestroyItem)[0].arg(3), kHammer);
  EXPECT_EQ(word(0x222C), 0u);
  // Forgetting clears the word without destroying the item, so the call count stays at the one
  // from the destroy before it.
  f.set_u32(kFighter + 0x222C, kHammer);
  run(kForget);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(f.calls().size(), 1u);
}

TEST_F(PuvelSideSpecial, StateCallbacks) {
  plant(kAnim, {kFramesLeft, kIdle});
  plant(kAirAnim, {kFramesLeft, kFall});
  plant(kPhys, {kGroundPhysics});
  plant(kAirPhys, {kAirPhysics});
  for (const u32 fn : {kAnim, kAirAnim, kPhys, kAirPhys}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kIdle, kFramesLeft, kFall, kGroundPhysics, kAirPhysics}));
  // With frames left, both animation callbacks stop after asking: the six calls so far become
  // eight, with no further change of state.
  answer(kFramesLeft, 1);
  run(kAnim);
  run(kAirAnim);
  EXPECT_EQ(order().size(), 8u);

  plant(kColl, {kOnGround, kDestroyItem, kFall});
  f.set_u32(kFighter + 0x222C, kHammer);
  answer(kOnGround, 1);
  run(kColl);
  EXPECT_EQ(word(0x222C), kHammer);
  answer(kOnGround, 0);
  run(kColl);
  // Eight calls came before this block and the two ground checks are numbers 8 and 9, so index 10
  // is the first call after ground is lost. The hammer goes before the fall begins.
  EXPECT_EQ(targets_since(10), (std::vector<u32>{kDestroyItem, kFall}));
  EXPECT_EQ(word(0x222C), 0u);

  plant(kAirColl, {kLanded, kDestroyItem, kSpecialLanding});
  attr(0xD0, 7.0f);
  // The mark that blocks a second lift survives an air step without a landing and is cleared by
  // the landing, which lets the next air entry lift again.
  f.set_u32(kFighter + 0x2290, 1);
  run(kAirColl);
  EXPECT_EQ(word(0x2290), 1u);
  answer(kLanded, 1);
  run(kAirColl);
  EXPECT_EQ(word(0x2290), 0u);
  const auto landing = f.calls_to(kSpecialLanding)[0];
  EXPECT_EQ(landing.arg(4), 0u);
  EXPECT_EQ(landing.farg(1), 7.0);
}

TEST_F(PuvelSideSpecial, QueriesForTheHeldFighter) {
  constexpr u32 kOut = 0x80690000, kKindData = 0x806A0000, kBlock = 0x806A1000, kList = 0x806A2000;
  for (u32 o = 0; o < 12; o += 4) f.set_u32(kFighter + 0xB0 + o, 0x80000001 + o);
  // The second argument register is loaded again before each query that takes it, since a call
  // need not preserve it.
  f.cpu().regs.gpr[4] = kOut;
  run(kPosition);
  for (u32 o = 0; o < 12; o += 4) EXPECT_EQ(rt::read32(f.cpu(), kOut + o), 0x80000001 + o);

  for (u32 i = 0; i < 6; ++i) attr(0xB4 + 4 * i, 1.0f + f32(i));
  // A marker just past the six results. Attributes 1.0 to 6.0 scaled by 0.5 give 0.5 to 3.0 in the
  // first 24 bytes, and this word must stay as it is.
  f.set_u32(kOut + 24, 0x55);
  f.cpu().regs.gpr[4] = kOut;
  f.cpu().regs.fpr[1] = {0.5, 0.5};
  run(kScaled);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(single(kOut + 4 * i), 0.5f * (1.0f + f32(i)));
  EXPECT_EQ(rt::read32(f.cpu(), kOut + 24), 0x55u);

  // The values are found through two pointers: the global word leads to a table, whose word at 4
  // leads to the block holding them.
  f.set_u32(0x804598C8, kKindData);
  f.set_u32(kKindData + 4, kBlock);
  f.set_f32(kBlock + 0x9C, 3.25f);
  f.set_f32(kBlock + 0xA0, -4.5f);
  run(kVictimValues, kOut);
  EXPECT_EQ(single(kOut), 3.25f);
  EXPECT_EQ(single(kOut + 4), -4.5f);

  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x48, kList);
  f.set_u32(kList + 0x10, 0x80ABCDEF);
  run(kModelWord);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80ABCDEFu);
}

TEST_F(PuvelDash, EntryStartsTheGroundStateAndClearsTheStateWord) {
  plant(kDashEnter, {kChangeMotionState, kFirstFrame});
  // All bits are set so the result 0x7F proves that the top bit alone is cleared.
  f.set_u8(kFighter + 0x2218, 0xFF);
  f.set_u32(kFighter + 0x2340, 9);
  run(kDashEnter);
  EXPECT_EQ(byte(0x2218), 0x7F);
  EXPECT_EQ(word(0x2340), 0u);
  const auto change = state_changes()[0];
  EXPECT_EQ(change.state, 351u);
  EXPECT_EQ(change.flags, 0u);
  EXPECT_EQ(change.frame, 0.0);
  EXPECT_EQ(change.rate, 1.0);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
}

TEST_F(PuvelDash, SwitchesKeepTheFrameAndRate) {
  for (const auto& [fn, situation, state] :
       {std::tuple{kDashLand, kToGround, 351u}, std::tuple{kDashOff, kToAir, 352u}}) {
    PuvelDash t;
    t.plant(fn, {situation, kChangeMotionState});
    // The switches must carry on from the current frame and rate, so both are given values unlike
    // the 0.0 and 1.0 of a fresh entry.
    t.set_field(0x894, 12.0f);
    t.set_field(0x89C, 0.75f);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(situation)[0].arg(3), kFighter);
    const auto change = t.state_changes()[0];
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, 0x0C4C5082u);
    EXPECT_EQ(change.frame, 12.0);
    EXPECT_EQ(change.rate, 0.75);
    EXPECT_EQ(change.blend, 0.0);
  }
}

TEST_F(PuvelDash, StateCallbacksHandOnToTheCommonSteps) {
  plant(kDashAnim, {kCommonDashAnim});
  plant(kDashIasa, {kCommonDashIasa});
  plant(kDashPhys, {kAttackPhysics});
  plant(kDashColl, {kGroundStep});
  // The frame check has no answer set, so the air animation counts as over and goes on to the
  // fall.
  plant(kDashAirAnim, {kFramesLeft, kFall});
  plant(kDashAirPhys, {kAnimAirPhysics, kFallBasic});
  plant(kDashAirColl, {kAirStep});
  // Eight callbacks give nine calls: the air animation and the air physics make two each, and the
  // air interrupt check makes none.
  for (const u32 fn :
       {kDashAnim, kDashIasa, kDashPhys, kDashColl, kDashAirAnim, kDashAirIasa, kDashAirPhys, kDashAirColl})
    run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kCommonDashAnim, kCommonDashIasa, kAttackPhysics, kGroundStep, kFramesLeft,
                                       kFall, kAnimAirPhysics, kFallBasic, kAirStep}));
  // Each collision step is handed the switch to the opposite situation, so exchanging these two
  // would break both edges and landings.
  EXPECT_EQ(f.calls_to(kGroundStep)[0].arg(4), kDashOff);
  EXPECT_EQ(f.calls_to(kAirStep)[0].arg(4), kDashLand);
  EXPECT_EQ(f.calls_to(kFallBasic)[0].arg(3), kFighter);
}

TEST_F(PuvelDash, TiltIsTheRootPartsXRotation) {
  plant(kTilt, {kRotX});
  // The result comes back in the first float register, and the tilt must pass it on unchanged.
  stand_in(kRotX, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.25, 0.25}; });
  run(kTilt);
  const auto call = f.calls_to(kRotX)[0];
  EXPECT_EQ(call.arg(3), kFighter);
  EXPECT_EQ(call.arg(4), 0u);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.25);
}

}  // namespace
}  // namespace korv::game::ft_puvel_side_dash_smoke
