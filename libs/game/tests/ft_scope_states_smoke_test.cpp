// The scope's states on the port fixture: the variant test, the start entry
// and its stores, the charge and hand-over step with its three pointer calls,
// the interrupt hook's shot spending, the rapid fire's loop count and
// out-of-shots change, the scope shot's levels and its empty click, and the
// end states that install no per-frame hook.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_scope_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::kPointerCall;
// The addresses below are what the tests run, plant as call targets or expect in the call log. A
// wrong one would make a planted answer or a call count refer to another function.
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;
constexpr u32 kItem = 0x80630000;

constexpr u32 kVariant = 0x800D769C;
constexpr u32 kAnimReset = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238;
constexpr u32 kClampDrift = 0x8007D468;
constexpr u32 kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC;
constexpr u32 kOnItemDrop = 0x8007E79C;
constexpr u32 kOnItemPickup = 0x8007E7E4;
constexpr u32 kEndState = 0x8007D92C;
constexpr u32 kEmpty = 0x8026B594;
constexpr u32 kChargedAccepts = 0x80291CF4;
constexpr u32 kLevelFor = 0x80291DAC;
constexpr u32 kSpend = 0x80291F14;
constexpr u32 kRapidEntry = 0x800D7BDC;
constexpr u32 kChargedEntry = 0x800D8140;
// Unlike the addresses above, these two are offsets into the fighter, of the words that hold the
// interrupt hook and the per-frame hook.
constexpr u32 kHook = 0x21DC;
constexpr u32 kPerFrame = 0x21BC;

constexpr const char* kStart = "vantor/ft/kinds/ftCommon/ftCo_ItemScopeStart";
constexpr const char* kRapid = "vantor/ft/kinds/ftCommon/ftCo_ItemScopeRapid";
constexpr const char* kFire = "vantor/ft/kinds/ftCommon/ftCo_ItemScopeFire";
constexpr const char* kEnd = "vantor/ft/kinds/ftCommon/ftCo_ItemScope";

// Every test begins with an item held. Cases without one have to clear the word at 0x1974
// themselves, and must set it again if later cases in the same test need it.
struct ScopeStates : ft_state_test::FighterStateFixture {
  ScopeStates() { f.set_u32(kFighter + 0x1974, kItem); }
};

// The first empty state is 166, and the comparison is signed: 0xFFFFFFFF is -1 and keeps 159,
// while 0x7FFFFFFF gives 167. The current state chooses only whether 8 is added, so 166 and 173
// give the same result.
TEST_F(ScopeStates, VariantAddsEightFromTheFirstEmptyStateOn) {
  f.register_unit(kStart);
  for (const auto& [current, expected] : std::vector<std::pair<u32, u32>>{
           {165, 159}, {166, 167}, {173, 167}, {0xFFFFFFFF, 159}, {0x7FFFFFFF, 167}}) {
    f.set_u32(kFighter + 0x10, current);
    f.cpu().regs.gpr[4] = 159;
    run(kVariant, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], expected) << current;
    EXPECT_TRUE(testing::store_texts(log).empty());
  }
}

TEST_F(ScopeStates, AirStartOfAnEmptyScopeEntersItsVariantAndResetsTheCharge) {
  f.register_unit(kStart);
  constexpr u32 kEnter = 0x800D7770;
  plant(kEnter, {kEmpty, kChangeState, kAnimReset, kClampDrift, kOnItemDrop});
  // Any spent answer moves the air start from 162 to 170, which is 8 further on.
  answer(kEmpty, 1);
  set_field(0x2340, 12.5f);
  // Charge and latch start nonzero so that the two zero stores below stand for a real reset. The
  // hook is stored last, after the state change.
  f.set_u32(kFighter + 0x2344, 1);
  run(kEnter);
  EXPECT_EQ(order(), (std::vector<u32>{kEmpty, kChangeState, kAnimReset, kClampDrift, kOnItemDrop}));
  EXPECT_EQ(f.calls_to(kEmpty)[0].arg(3), kItem);
  const auto change = state_changes();
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(change[0].state, 170u);
  EXPECT_EQ(change[0].flags, 0u);
  EXPECT_EQ(change[0].rate, 1.0);
  EXPECT_EQ(f.calls_to(kClampDrift)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kOnItemDrop)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kOnItemDrop)[0].arg(4), 1u);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612340: 00000000", "80612344: 00000000",
                                                         "806121DC: 800D7938"}));
}

// The charge and hand-over step, frame by frame.
struct HandOver {
  const char* name;
  u32 released;
  u32 buttons;
  f32 charge;
  f32 full;
  u32 frames_left;  // ftAnim_IsFramesRemaining's answer
  u32 accepts;      // it_80291CF4's answer
  f32 charge_after;
  u32 released_after;
  std::vector<u32> entries;  // the entries called, in order
};

// Full means charge >= threshold: 29.25 plus 0.75 reaches exactly 30.0 and hands over. A NaN
// threshold fails that comparison, so the charge goes on growing from 40.0 to 40.75. With the
// latch set the charge stays at 40.0 even though the button is held, and both entries run in
// order. Answers of 2 and 0x80000000 show that any nonzero word counts as true for the charge
// test, and the sign bit alone also means that frames remain.
TEST_F(ScopeStates, ChargeStepGrowsWhileHeldAndHandsOverOnceTheAnimationEnds) {
  f.register_unit(kStart);
  constexpr u32 kStep = 0x800D79B4;
  plant(kStep, {kLevelFor, kFramesLeft, kPointerCall, kFramesLeft, kChargedAccepts, kPointerCall, kPointerCall});
  stand_in(kRapidEntry);
  stand_in(kChargedEntry);
  f.set_f32(0x804D9024, 0.75f);  // the charge step
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const std::vector<HandOver> cases = {
      {"held, still playing", 0, 0x100, 2.0f, 30.0f, 1, 0, 2.75f, 0, {}},
      {"held below full after the animation", 0, 0x100, 2.0f, 30.0f, 0, 0, 2.75f, 0, {}},
      {"held to exactly full", 0, 0x100, 29.25f, 30.0f, 0, 0, 30.0f, 0, {kChargedEntry}},
      {"full, latch already set", 1, 0x100, 40.0f, 30.0f, 0, 0, 40.0f, 1, {kChargedEntry, kRapidEntry}},
      {"released short", 0, 0, 3.0f, 30.0f, 0, 0, 3.0f, 1, {kRapidEntry}},
      {"released long", 1, 0, 20.0f, 30.0f, 0, 1, 20.0f, 1, {kChargedEntry}},
      {"released long, accepted with 2", 1, 0, 20.0f, 30.0f, 0, 2, 20.0f, 1, {kChargedEntry}},
      {"released long, accepted with the sign bit", 1, 0, 20.0f, 30.0f, 0, 0x80000000, 20.0f, 1, {kChargedEntry}},
      {"released, still playing with the sign bit", 1, 0, 20.0f, 30.0f, 0x80000000, 1, 20.0f, 1, {}},
      {"released, still playing", 1, 0, 20.0f, 30.0f, 1, 1, 20.0f, 1, {}},
      {"NaN threshold", 0, 0x100, 40.0f, nan, 0, 0, 40.75f, 0, {}},
  };
  for (const HandOver& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so latch, buttons, charge and answers are set again each time;
    // the previous run may have changed them.
    f.set_u32(kFighter + 0x2344, c.released);
    f.set_u32(kFighter + 0x65C, c.buttons);
    set_field(0x2340, c.charge);
    common(0x5B8, c.full);
    answer(kFramesLeft, c.frames_left);
    answer(kChargedAccepts, c.accepts);
    answer(kLevelFor, 4);
    // The call log keeps growing over the rows. Only calls from this index on belong to the
    // current one.
    const std::size_t before = f.calls().size();
    // The two entries are arguments in registers, which the previous run was free to overwrite, so
    // they are loaded again before each run.
    f.cpu().regs.gpr[4] = kRapidEntry;
    f.cpu().regs.gpr[5] = kChargedEntry;
    run(kStep);
    EXPECT_EQ(field(0x2340), c.charge_after);
    EXPECT_EQ(word(0x2344), c.released_after);
    std::vector<u32> entries;
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      if (call.target != kRapidEntry && call.target != kChargedEntry) continue;
      entries.push_back(call.target);
      EXPECT_EQ(call.arg(3), kGObj);
      if (call.target == kChargedEntry) {
        EXPECT_EQ(call.arg(4), 4u);
      }
    }
    EXPECT_EQ(entries, c.entries);
  }
}

// A set latch together with a charge of 40.0 over a threshold of 30.0 takes the step through both
// hand-overs in one run. Execution has to come back from the first pointer call for the second one
// to be reached.
TEST_F(ScopeStates, HandOverReturnsAfterEachOfItsPointerCalls) {
  f.register_unit(kStart);
  constexpr u32 kStep = 0x800D79B4;
  plant(kStep, {kLevelFor, kFramesLeft, kPointerCall, kFramesLeft, kChargedAccepts, kPointerCall, kPointerCall});
  stand_in(kRapidEntry, [](rt::Cpu& cpu) { EXPECT_EQ(cpu.regs.gpr[12], kRapidEntry); });
  stand_in(kChargedEntry, [](rt::Cpu& cpu) { EXPECT_EQ(cpu.regs.gpr[12], kChargedEntry); });
  f.set_u32(kFighter + 0x2344, 1);
  set_field(0x2340, 40.0f);
  common(0x5B8, 30.0f);
  answer(kChargedAccepts, 0);
  f.cpu().regs.gpr[4] = kRapidEntry;
  f.cpu().regs.gpr[5] = kChargedEntry;
  run(kStep);
  const auto charged = f.calls_to(kChargedEntry);
  const auto rapid = f.calls_to(kRapidEntry);
  ASSERT_EQ(charged.size(), 1u);
  ASSERT_EQ(rapid.size(), 1u);
  // The return address is 4 bytes past the planted call, and planted calls stand 4 bytes apart.
  // Index n therefore returns to kStep + 4 * (n + 1): index 2 to +12, index 3 to +16 and index 6
  // to +28.
  EXPECT_EQ(charged[0].lr, kStep + 12);
  EXPECT_EQ(rapid[0].lr, kStep + 28);
  EXPECT_EQ(f.calls_to(kFramesLeft)[1].lr, kStep + 16);
  // Each conversion of the charge leaves fctiwz's image in the frame slot.
  EXPECT_EQ(f.calls_to(kLevelFor)[0].arg(4), 40u);
  EXPECT_EQ(f.calls_to(kChargedAccepts)[0].arg(4), 40u);
}

TEST_F(ScopeStates, InterruptSpendsTheShotsOfTheChargeSoFar) {
  f.register_unit(kStart);
  constexpr u32 kInterrupt = 0x800D7938;
  plant(kInterrupt, {kLevelFor, kSpend, kOnItemPickup});
  // Just below 18, to show that the conversion cuts the fraction off instead of rounding: the
  // look-up must be asked for 17.
  set_field(0x2340, 17.9f);
  answer(kLevelFor, 2);
  run(kInterrupt);
  EXPECT_EQ(f.calls_to(kLevelFor)[0].arg(3), kItem);
  EXPECT_EQ(f.calls_to(kLevelFor)[0].arg(4), 17u);
  ASSERT_EQ(f.calls_to(kSpend).size(), 1u);
  EXPECT_EQ(f.calls_to(kSpend)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(kOnItemPickup)[0].arg(4), 1u);

  // The second run uses the same fixture, so the counts include the first. Spending stays at 1
  // while the pickup call rises to 2, because that call does not depend on the level.
  answer(kLevelFor, 0xFFFFFFFF);
  run(kInterrupt);
  EXPECT_EQ(f.calls_to(kSpend).size(), 1u);  // no shots left: nothing spent
  EXPECT_EQ(f.calls_to(kOnItemPickup).size(), 2u);

  // Without an item the hook makes no call at all, not even the pickup call.
  f.set_u32(kFighter + 0x1974, 0);
  const std::size_t before = f.calls().size();
  run(kInterrupt);
  EXPECT_EQ(f.calls().size(), before);
}

// Landing goes from the air state to the ground state 4 below it, 162 to 158 and 170 to 166, so an
// empty scope stays empty. Frame and rate are copied from 0x894 and 0x89C to let the animation
// continue.
TEST_F(ScopeStates, LandingKeepsTheEmptyVariantFrameAndRate) {
  f.register_unit(kStart);
  constexpr u32 kLanding = 0x800D7830;
  plant(kLanding, {kToGround, kChangeState});
  for (const auto& [current, expected] : std::vector<std::pair<u32, u32>>{{162, 158}, {170, 166}}) {
    f.set_u32(kFighter + 0x10, current);
    set_field(0x894, 6.0f);
    set_field(0x89C, 0.5f);
    set_field(0x2340, 9.0f);
    run(kLanding);
    const auto change = state_changes().back();
    EXPECT_EQ(change.state, expected);
    EXPECT_EQ(change.flags, 0x0C4C5280u);
    EXPECT_EQ(change.frame, 6.0);
    EXPECT_EQ(change.rate, 0.5);
    EXPECT_EQ(f.calls_to(kToGround).back().arg(3), kFighter);
    // The hook is the only field stored. The charge of 9.0 is not reset, in contrast to the start
    // entry, so landing does not cost the player the charge built up so far.
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"806121DC: 800D7938"}));
  }
}

// The rapid fire's animation callback at one frame.
struct Restart {
  const char* name;
  f32 frame;
  f32 rate;
  u32 loops;
  u32 item;
  u32 empty;
  u32 airborne;
  u32 loops_after;
  bool ends;
  u32 empty_state;  // 0 for no change
};

// All rows run the ground callback, yet the one with the air word set ends in 171, so that word
// chooses the state rather than the callback. Frame 0.5 at rate 1.0 is a restart; 1.0 at 1.0 and a
// NaN frame are not. The end is tested for exactly 0 after counting down, so a count that starts
// at 0 runs on from 0xFFFFFFFF.
TEST_F(ScopeStates, RapidFireCountsLoopsAtEachRestart) {
  f.register_unit(kRapid);
  constexpr u32 kAnim = 0x800D7DFC;
  constexpr u32 kEndEntry = 0x800D86E0;
  // The first two calls are made at each restart. The end entry, the spent test and the state
  // change follow in that order, as far as the row reaches them.
  plant(kAnim, {0x800892A0, 0x80089824, kEndEntry, kEmpty, kChangeState});
  const std::vector<Restart> cases = {
      {"mid-loop", 3.0f, 1.0f, 5, kItem, 1, 0, 5, false, 0},
      {"frame equal to the rate", 1.0f, 1.0f, 5, kItem, 1, 0, 5, false, 0},
      {"NaN frame", std::numeric_limits<f32>::quiet_NaN(), 1.0f, 5, kItem, 1, 0, 5, false, 0},
      {"last loop ends", 0.0f, 1.0f, 1, kItem, 1, 1, 0, true, 0},
      {"count already 0 runs negative", 0.0f, 1.0f, 0, kItem, 0, 0, 0xFFFFFFFF, false, 0},
      {"shots left", 0.5f, 1.0f, 3, kItem, 0, 0, 2, false, 0},
      {"out of shots on the ground", 0.5f, 1.0f, 3, kItem, 1, 0, 2, false, 167},
      {"out of shots in the air", 0.5f, 1.0f, 3, kItem, 1, 1, 2, false, 171},
      {"no item", 0.5f, 1.0f, 3, 0, 1, 1, 2, false, 0},
  };
  for (const Restart& c : cases) {
    SCOPED_TRACE(c.name);
    set_field(0x894, c.frame);
    set_field(0x89C, c.rate);
    f.set_u32(kFighter + 0x2340, c.loops);
    f.set_u32(kFighter + 0x1974, c.item);
    f.set_u32(kFighter + 0xE0, c.airborne);
    f.set_u32(kFighter + 0x10, 159);
    // Cleared for each row, because a hook left by an earlier change would otherwise satisfy the
    // check further down.
    f.set_u32(kFighter + kPerFrame, 0);
    answer(kEmpty, c.empty);
    // Calls and state changes add up over the rows, so each row compares against the totals taken
    // before its run.
    const std::size_t ends = f.calls_to(kEndEntry).size();
    const std::size_t changes = state_changes().size();
    run(kAnim);
    EXPECT_EQ(word(0x2340), c.loops_after);
    EXPECT_EQ(f.calls_to(kEndEntry).size() - ends, c.ends ? 1u : 0u);
    const auto now = state_changes();
    if (c.empty_state == 0) {
      EXPECT_EQ(now.size(), changes);
      continue;
    }
    ASSERT_EQ(now.size(), changes + 1);
    EXPECT_EQ(now.back().state, c.empty_state);
    EXPECT_EQ(now.back().flags, 0x0C4C5080u);
    EXPECT_EQ(now.back().frame, 0.5);
    // The change to the empty variant installs the same two hooks as the rapid-fire entry below,
    // so the fighter goes on asking for shots and stays covered by the interrupt hook.
    EXPECT_EQ(word(kPerFrame), 0x800D80F4u);
    EXPECT_EQ(word(kHook), 0x800D8378u);
  }
}

TEST_F(ScopeStates, RapidFireEntryAndPressesRestoreTheLoops) {
  f.register_unit(kRapid);
  constexpr u32 kEnter = 0x800D7C60;
  plant(kEnter, {kVariant, kChangeState, kClampDrift});
  // The entry asks about state 163 but has to use the answer, 171, for the change. It adds nothing
  // itself.
  answer(kVariant, 171);
  f.set_u32(kCommonData + 0x5BC, 7);
  run(kEnter);
  EXPECT_EQ(f.calls_to(kVariant)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kVariant)[0].arg(4), 163u);
  EXPECT_EQ(state_changes()[0].state, 171u);
  EXPECT_EQ(state_changes()[0].flags, 0x02000000u);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612340: 00000007", "806121BC: 800D80F4",
                                                         "806121DC: 800D8378"}));

  // With one loop left, a press of some other button, 0x80, must not restore the count. Only 0x100
  // brings it back to the 7 from the common data.
  f.set_u32(kFighter + 0x2340, 1);
  f.set_u32(kFighter + 0x668, 0x80);
  run(0x800D8044);
  EXPECT_EQ(word(0x2340), 1u);
  f.set_u32(kFighter + 0x668, 0x100);
  run(0x800D8044);
  EXPECT_EQ(word(0x2340), 7u);
}

// The effect and sound that a level should produce. The last member also tells whether the shot
// call is expected and which of the two effect and sound sites is used.
struct Shot {
  u32 level;
  u32 effect;
  u32 sound;
  bool spends;
};

// Levels 0 to 9 fire: 0 has its own sound 252, 4 plays 255, and 5 to 9 play 256. Level 10 and
// 0xFFFFFFFF lie outside the range and give effect 1029 with sound 257 and no shot call.
TEST_F(ScopeStates, ScopeShotFiresItsLevelOrClicksEmpty) {
  f.register_unit(kFire);
  constexpr u32 kShot = 0x800D84D4;
  constexpr u32 kMuzzle = 0x80291CCC;
  constexpr u32 kToWorld = 0x800CDE94;
  constexpr u32 kFireShot = 0x80291FA8;
  constexpr u32 kEffect = 0x8005FDDC;
  constexpr u32 kSound = 0x80088148;
  // Effect and sound appear twice because each path has its own pair: indexes 3 and 4 after a
  // shot, 5 and 6 for the empty click.
  plant(kShot, {kMuzzle, kToWorld, kFireShot, kEffect, kSound, kEffect, kSound});
  set_field(0x2C, -1.0f);
  for (const Shot& c : std::vector<Shot>{{0, 1072, 252, true},
                                         {4, 1072, 255, true},
                                         {5, 1072, 256, true},
                                         {9, 1072, 256, true},
                                         {10, 1029, 257, false},
                                         {0xFFFFFFFF, 1029, 257, false}}) {
    SCOPED_TRACE(c.level);
    // Bit 0x80 is the fire flag and has to be raised for every row, since the shot lowers it. Bit
    // 0x08 is there to show that the other bits survive.
    f.set_u8(kFighter + 0x2210, 0x88);
    // Condition register bit 6 tells a PowerPC function with variable arguments that
    // floating-point arguments were passed. It starts set here, so the effect call must clear it
    // to meet the float_args check below.
    f.cpu().regs.cr |= 0x02000000;
    const std::size_t before = f.calls().size();
    f.cpu().regs.gpr[4] = c.level;
    run(kShot);
    EXPECT_EQ(byte(0x2210), 0x08);
    std::vector<testing::StubCall> calls(f.calls().begin() + long(before), f.calls().end());
    ASSERT_EQ(calls.size(), c.spends ? 5u : 4u);
    const u32 offset = calls[0].arg(4);
    EXPECT_EQ(calls[1].arg(3), kFighter);
    EXPECT_EQ(calls[1].arg(4), offset);
    const u32 position = calls[1].arg(5);
    // Two vectors of three floats lie next to each other on the stack: the muzzle offset first,
    // then 12 bytes later the position worked out from it.
    EXPECT_EQ(position, offset + 12);
    // The last two calls are the effect and the sound on either path, whether four or five calls
    // were made.
    const auto& effect = calls[calls.size() - 2];
    const auto& sound = calls.back();
    EXPECT_EQ(effect.target, kEffect);
    EXPECT_EQ(effect.arg(3), c.effect);
    EXPECT_EQ(effect.arg(5), position);
    EXPECT_FALSE(effect.float_args());
    EXPECT_EQ(sound.arg(4), c.sound);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    if (c.spends) {
      EXPECT_EQ(calls[2].target, kFireShot);
      EXPECT_EQ(calls[2].arg(5), c.level);
      EXPECT_EQ(calls[2].farg(1), -1.0);
      EXPECT_EQ(effect.arg(4), kGObj);  // read from the record
      EXPECT_EQ(effect.arg(6), kFighter + 0x2C);
      EXPECT_EQ(effect.lr, kShot + 16);
      // The third float of the position, z, is zero after a shot. Its bits are read directly, so a
      // negative zero would fail.
      EXPECT_EQ(rt::read32(f.cpu(), position + 8), 0u);
    } else {
      EXPECT_EQ(effect.lr, kShot + 24);
      EXPECT_EQ(sound.lr, kShot + 28);
    }
  }
  // No fire flag, or no item: nothing; the flag stays up without an item.
  const std::size_t before = f.calls().size();
  // The two refusals differ in what stops them: first the flag is down with an item held, then the
  // flag is up with no item. In the second case it must stay up, so the item is tested before the
  // flag is lowered.
  f.set_u8(kFighter + 0x2210, 0x00);
  run(kShot);
  f.set_u8(kFighter + 0x2210, 0x80);
  f.set_u32(kFighter + 0x1974, 0);
  run(kShot);
  EXPECT_EQ(byte(0x2210), 0x80);
  EXPECT_EQ(f.calls().size(), before);
}

// The level arrives in r4, which the entry needs again for the variant call with 160, so it must
// be saved before that. It then goes into field 0x2340, where the charge was.
TEST_F(ScopeStates, ChargedShotEntryClearsTheFlagWordAndKeepsTheLevel) {
  f.register_unit(kFire);
  constexpr u32 kEnter = 0x800D8140;
  plant(kEnter, {kVariant, kChangeState});
  answer(kVariant, 168);
  // All bits start set to show that the entry clears the whole word, not just the 0x80 fire flag
  // in its first byte.
  f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
  f.cpu().regs.gpr[4] = 6;
  run(kEnter);
  EXPECT_EQ(f.calls_to(kVariant)[0].arg(4), 160u);
  EXPECT_EQ(state_changes()[0].state, 168u);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612210: 00000000", "80612340: 00000006",
                                                         "806121BC: 800D86B8", "806121DC: 800D8378"}));
}

// Only the interrupt hook may be stored by the entry; a store to the per-frame word at 0x21BC
// would add a line and fail the comparison.
TEST_F(ScopeStates, EndStatesInstallOnlyTheInterruptHookAndEndThroughTheShotAnimation) {
  f.register_unit(kEnd);
  f.register_unit(kFire);
  constexpr u32 kEnter = 0x800D874C;
  plant(kEnter, {kVariant, kChangeState, kClampDrift});
  answer(kVariant, 173);
  run(kEnter);
  EXPECT_EQ(state_changes()[0].state, 173u);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"806121DC: 800D8378"}));

  constexpr u32 kEndAnim = 0x800D88D8;
  constexpr u32 kFireAnim = 0x800D83AC;
  plant_sites(kEndAnim, {kFireAnim});
  plant(kFireAnim, {kFramesLeft, kEndState, kOnItemPickup});
  // No frames remaining is what lets the callback end the state and make the pickup call.
  answer(kFramesLeft, 0);
  run(kEndAnim);
  EXPECT_EQ(f.calls_to(kEndState).size(), 1u);
  EXPECT_EQ(f.calls_to(kOnItemPickup)[0].arg(4), 1u);
  // The pickup call is index 2 of the planted calls, so it returns to +12. This places it inside
  // the shot's callback and not in the end state's own.
  EXPECT_EQ(f.calls_to(kOnItemPickup)[0].lr, kFireAnim + 12);
}

}  // namespace
}  // namespace korv::game::ft_scope_smoke
