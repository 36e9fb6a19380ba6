// Quenti's down special on the port fixture, case by case: the entries'
// move set-up in order (the hold time truncated with saturation, the fall
// delay copied as a word), the hold tick's release flag and timer, the
// continue-or-end decision, the start, loop, turn, hit and end states, the
// platform drops, the physics with the fall delay, every ground/air switch
// with its flags, frame and re-arming, the one-shot effects, the reflector's
// creation and re-arming, the hit reaction's facing and spark, and the turn
// check and step.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "ft_quenti_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_quenti_down_special_test {
namespace {

using ft_quenti_test::joint;
using ft_quenti_test::kAttrs;
using ft_quenti_test::QuentiFixture;
using ft_quenti_test::Sites;
using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Drives the move's entry points one at a time in a simulated fighter and checks the stores, calls
// and arguments of a single step. The steps share a few fighter words: the hold timer at 0x2340,
// the turn counter at 0x2344, the release flag at 0x2348, the fall delay at 0x234C, the flip mark
// at 0x2200 and the callback slots at 0x21BC and 0x21C8. The entry fills the timer, flag and
// delay, the Anim steps count them down and choose between looping and ending, and the ground/air
// switches must leave them alone. Callees are recorded rather than run unless a test asks for
// them, so order() shows one step's own calls.
constexpr u32 kLoopGfx = 0x800E83E0, kStartGfx = 0x800E845C, kReflectGfx = 0x800E84D8, kEnter = 0x800E8560;
constexpr u32 kAirEnter = 0x800E85EC, kStartAnim = 0x800E8694, kAirStartAnim = 0x800E8720;
constexpr u32 kStartIasa = 0x800E87AC, kAirStartIasa = 0x800E87D0, kStartCheckPass = 0x800E87D4;
constexpr u32 kStartPass = 0x800E881C, kStartPhys = 0x800E8864, kAirStartPhys = 0x800E8884;
constexpr u32 kStartColl = 0x800E88E4, kAirStartColl = 0x800E8920, kStartToAir = 0x800E895C;
constexpr u32 kAirStartToGround = 0x800E89BC, kLoopAnim = 0x800E8A24, kAirLoopAnim = 0x800E8A9C;
constexpr u32 kLoopIasa = 0x800E8B14, kAirLoopIasa = 0x800E8B64, kLoopCheckPass = 0x800E8BA4;
constexpr u32 kLoopPass = 0x800E8BEC, kLoopPhys = 0x800E8C34, kAirLoopPhys = 0x800E8C68, kLoopColl = 0x800E8CDC;
constexpr u32 kAirLoopColl = 0x800E8D18, kLoopToAir = 0x800E8D54, kAirLoopToGround = 0x800E8DBC;
constexpr u32 kCreateReflect = 0x800E8E2C, kLoopEnter = 0x800E8E60, kAirLoopEnter = 0x800E8EC0;
constexpr u32 kTurn = 0x800E8F20, kTurnAnim = 0x800E8FDC, kAirTurnAnim = 0x800E90EC, kTurnIasa = 0x800E91FC;
constexpr u32 kAirTurnIasa = 0x800E9200, kTurnPhys = 0x800E9204, kAirTurnPhys = 0x800E9238;
constexpr u32 kTurnColl = 0x800E92AC, kAirTurnColl = 0x800E92E8, kTurnToAir = 0x800E9324;
constexpr u32 kAirTurnToGround = 0x800E93A4, kTurnCheck = 0x800E942C, kHitCheck = 0x800E9564;
constexpr u32 kHitAnim = 0x800E965C, kAirHitAnim = 0x800E97B4, kHitIasa = 0x800E9844, kAirHitIasa = 0x800E9848;
constexpr u32 kHitPhys = 0x800E984C, kAirHitPhys = 0x800E9880, kHitColl = 0x800E98F4, kAirHitColl = 0x800E9930;
constexpr u32 kHitToAir = 0x800E996C, kAirHitToGround = 0x800E99D4, kSetCall = 0x800E9A44;
constexpr u32 kHitEnter = 0x800E9A68, kEndAnim = 0x800E9B40, kAirEndAnim = 0x800E9B84, kEndIasa = 0x800E9BC8;
constexpr u32 kAirEndIasa = 0x800E9BCC, kEndPhys = 0x800E9BD0, kAirEndPhys = 0x800E9BF0, kEndColl = 0x800E9C50;
constexpr u32 kAirEndColl = 0x800E9C8C, kEndToAir = 0x800E9CC8, kAirEndToGround = 0x800E9D24;
constexpr u32 kEndEnter = 0x800E9D88, kAirEndEnter = 0x800E9DC0;

// Callees outside the move. Their answers are prepared by the tests, and their addresses double as
// the entries of the expected call lists.
constexpr u32 kChange = ft_state_test::kChangeMotionState, kAnimReset = 0x8006EBA4, kFrames = 0x8006F238;
constexpr u32 kSpawnEffect = 0x8005FDDC, kRemoveEffects = 0x8007DB24, kFallOrIdle = 0x8007D92C;
constexpr u32 kDropCheck = 0x80099F1C, kDrop = 0x8009A184, kFriction = 0x80084F3C, kReflectPhys = 0x8007AEF8;
constexpr u32 kFall = 0x8007D494, kQuickAir = 0x8007CF58, kGroundLost = 0x80082708, kLanded = 0x80081D0C;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kClampDrift = 0x8007D468, kJump = 0x800CAED0;
constexpr u32 kAirJump = 0x800CB870, kReflectHit = 0x8007B23C, kBone = 0x8007500C, kJointPos = 0x8000B1CC;
constexpr u32 kSpark = 0x800119DC, kStickBack = 0x800C97A8, kRotZ = 0x80075F48, kSetRotY = 0x80075AF0;

// The same address as kHitEnter: the hit reaction is what gets stored in the callback slot at
// 0x21C8 and handed over when the reflector is created.
constexpr u32 kArmed = 0x800E9A68;

// The attributes set here are the hold time at 0x98, the turn's N at 0x9C, the fall delay at 0xA4,
// the drift divisor at 0xA8 and the fall's first float at 0xAC.
struct QuentiDownSpecial : QuentiFixture {
  QuentiDownSpecial() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquentispeciallw") {
    attr_f32(0x98, 12.7f);
    attr_f32(0x9C, 6.0f);
    attr_u32(0xA4, 0xFFFFFFFD);
    attr_f32(0xA8, 4.0f);
    attr_f32(0xAC, 0.1875f);
    // Passed as the second float of the fall call. -2.75 is exact in an f32, so the check can
    // compare for equality.
    set_field(0x170, -2.75f);
    // The frame that the switches and platform drops must carry over; 23 cannot be mistaken for a
    // restart at 0.
    set_field(0x894, 23.0f);
  }
};

// Builds the text the store log uses, so fmt_word(0x2340, 12) gives 80612340: 0000000C.
std::string fmt_word(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }

// Rate 1, blend 0 and no partner hold for every state change checked through here; only the state,
// the flags and the starting frame vary.
void expect_change(const ft_state_test::StateChange& c, u32 state, u32 flags, f64 frame) {
  EXPECT_EQ(c.gobj, kGObj);
  EXPECT_EQ(c.state, state);
  EXPECT_EQ(c.flags, flags);
  EXPECT_EQ(c.frame, frame);
  EXPECT_EQ(c.rate, 1.0);
  EXPECT_EQ(c.blend, 0.0);
  EXPECT_EQ(c.partner, 0u);
}

// The descriptor must be the address inside the attribute block and not a copy of it, which is why
// the pointer itself is compared.
void expect_reflector(const testing::StubCall& c) {
  EXPECT_EQ(c.arg(3), kGObj);
  EXPECT_EQ(c.arg(4), kAttrs + 0xB0);
  EXPECT_EQ(c.arg(5), kArmed);
}

// ---- entries ----

struct HoldCase {
  f32 hold;
  u32 timer;
};
// The hold time is cut toward zero: 12.7 gives 12, -0.5 gives 0 and -7.9 gives -7, or 0xFFFFFFF9.
// Not a number gives 0x80000000, and 2.2e9 stops at the largest signed word.
const HoldCase kHolds[] = {{12.7f, 12},
                           {-0.5f, 0},
                           {-7.9f, 0xFFFFFFF9},
                           {std::numeric_limits<f32>::quiet_NaN(), 0x80000000},
                           {2.2e9f, 0x7FFFFFFF}};

TEST_F(QuentiDownSpecial, GroundEntrySetsUpTheMoveAfterTheStateChange) {
  for (const HoldCase& h : kHolds) {
    SCOPED_TRACE(h.hold);
    f.clear_calls();
    sites(kEnter, {{kChange}, {kAnimReset}});
    attr_f32(0x98, h.hold);
    // Junk in the four words shows that the entry does not depend on what an earlier move left
    // there.
    for (const u32 o : {0x2340u, 0x2348u, 0x2204u, 0x234Cu}) set_word(o, 0x55555555);
    run(kEnter);
    expect_change(state_changes().at(0), 360, 0, 0.0);
    EXPECT_EQ(order(), (std::vector<u32>{kChange, kAnimReset}));
    // The order is timer, release flag, the word at 0x2204, fall delay and last the start effect's
    // callback. The exact list also rules out any further store to the fighter.
    EXPECT_EQ(fighter_stores(),
              (std::vector<std::string>{fmt_word(0x2340, h.timer), "80612348: 00000000", "80612204: 00000004",
                                        "8061234C: FFFFFFFD", "806121BC: 800E845C"}));
  }
}

// The vertical speed is zeroed and the drift divided before the shared set-up: -5 / 4 gives -1.25,
// and the same five stores as on the ground follow.
TEST_F(QuentiDownSpecial, AirEntryStopsTheFallAndDividesTheDriftFirst) {
  sites(kAirEnter, {{kChange}, {kAnimReset}});
  set_field(0x84, 3.0f);
  set_field(0x80, -5.0f);
  run(kAirEnter);
  expect_change(state_changes().at(0), 365, 0, 0.0);
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"80610084: 00000000", fmt_word(0x80, bits(-5.0f / 4.0f)), "80612340: 0000000C",
                                      "80612348: 00000000", "80612204: 00000004", "8061234C: FFFFFFFD",
                                      "806121BC: 800E845C"}));
}

// ---- effects ----

TEST_F(QuentiDownSpecial, EffectCallbacksSpawnOnceOnPartFourAndEmptyTheirSlot) {
  // The three callbacks differ only in the effect id; the slot they empty is the one they were
  // called from.
  for (const auto& [fn, id] : {std::pair{kLoopGfx, 1160u}, {kStartGfx, 1161u}, {kReflectGfx, 1162u}}) {
    // Bit 0x80 of the byte at 0x2219 marks an effect as already spawned. 0x7E has every other bit
    // but the lowest, so 0xFE afterwards shows that only the mark was added.
    for (const u8 flags : {u8(0x7E), u8(0x80)}) {
      SCOPED_TRACE(::testing::Message() << id << " flags " << int(flags));
      f.clear_calls();
      sites(fn, {{kSpawnEffect}});
      f.set_u8(kFighter + 0x2219, flags);
      set_word(0x21BC, fn);
      // Under the PowerPC calling convention, a condition bit tells a variadic callee whether
      // floats were passed. All bits start set, so the callback has to clear that one itself.
      f.cpu().regs.cr = 0xFFFFFFFF;
      run(fn);
      const auto spawns = f.calls_to(kSpawnEffect);
      // An effect that is already marked is not spawned again.
      ASSERT_EQ(spawns.size(), flags & 0x80 ? 0u : 1u);
      std::vector<std::string> expected;
      if (spawns.size()) {
        EXPECT_EQ(spawns[0].arg(3), id);
        EXPECT_EQ(spawns[0].arg(4), kGObj);
        EXPECT_EQ(spawns[0].arg(5), joint(4));
        EXPECT_FALSE(spawns[0].float_args());
        expected.push_back("80612219: FE");
      }
      // These three stores happen whether or not an effect was spawned. Emptying 0x21BC last is
      // what makes the callback run only once.
      for (const char* s : {"806121D4: 8005BA40", "806121D8: 8005BAC4", "806121BC: 00000000"}) expected.push_back(s);
      EXPECT_EQ(fighter_stores(), expected);
    }
  }
}

// ---- hold tick, start, loop, end ----

struct TickCase {
  // One pass of the hold tick: the words before it, the words after it, and whether the move ends
  // in the same pass.
  const char* what;
  u32 held, timer, release;
  u32 timer_after, release_after;
  bool ends;
};

// The tick sets the release flag while bit 0x200 of the held word is clear, and lowers the timer
// only while it is above zero. The end needs a timer of zero or less together with a nonzero flag,
// both taken after the tick: a timer of 1 already released drops to 0 and ends at once.
TEST_F(QuentiDownSpecial, LoopAnimRunsTheHoldTickThenEndsOnceTimedOutAndReleased) {
  const TickCase cases[] = {
      {"held, timer running", 0x200, 5, 0, 4, 0, false},
      {"released, timer running", 0, 5, 0, 4, 1, false},
      {"released before, timer out", 0xFFFFFFFF, 1, 1, 0, 1, true},
      {"held, timer out", 0x200, 0, 0, 0, 0, false},
      {"released now, timer out", 0xFFFFFDFF, 0, 0, 0, 1, true},
      {"a negative timer stays", 0x200, 0xFFFFFFF0, 2, 0xFFFFFFF0, 2, true},
      {"the lowest timer stays", 0x200, 0x80000000, 1, 0x80000000, 1, true},
  };
  for (const u32 fn : {kLoopAnim, kAirLoopAnim}) {
    // The word at 0xE0, not the Anim that runs, picks the end entry. The ground Anim with airborne
    // 0x100 therefore goes to kAirEndEnter.
    for (const u32 airborne : {0u, 1u, 0x100u}) {
      for (const TickCase& k : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << fn << " airborne " << airborne << ": " << k.what);
        f.clear_calls();
        sites(fn, {{kAirEndEnter}, {kEndEnter}});
        // 0xFFFFFDFF holds every bit except 0x200, so a test for any held button instead of that
        // one would miss the release.
        set_word(0x65C, k.held);
        set_word(0x2340, k.timer);
        set_word(0x2348, k.release);
        set_word(0xE0, airborne);
        run(fn);
        // A timer below zero must stay put: lowering 0x80000000 would wrap it to a large positive
        // value and keep the move from ending.
        EXPECT_EQ(word(0x2340), k.timer_after);
        EXPECT_EQ(word(0x2348), k.release_after);
        if (k.ends) {
          EXPECT_EQ(order(), std::vector<u32>{airborne ? kAirEndEnter : kEndEnter});
        } else {
          EXPECT_TRUE(f.calls().empty());
        }
      }
    }
  }
}

// The hold time does not run during the start. A release in this phase is only remembered, so the
// loop still lasts for its full timer.
TEST_F(QuentiDownSpecial, StartAnimSetsOnlyTheReleaseFlagThenEntersTheLoop) {
  for (const u32 fn : {kStartAnim, kAirStartAnim}) {
    for (const u32 airborne : {0u, 1u}) {
      for (const u32 frames : {0u, 1u}) {
        SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << airborne << " " << frames);
        f.clear_calls();
        sites(fn, {{kFrames}, {kAirLoopEnter}, {kLoopEnter}, {kRemoveEffects}});
        // A nonzero answer means the animation has frames left, and the entry then stops after
        // noting the release.
        answer(kFrames, frames);
        set_word(0x65C, 0);
        set_word(0x2340, 5);
        set_word(0x2348, 0);
        set_word(0xE0, airborne);
        set_word(0x21BC, kStartGfx);
        run(fn);
        EXPECT_EQ(word(0x2348), 1u);
        EXPECT_EQ(word(0x2340), 5u);
        if (frames) {
          EXPECT_EQ(order(), std::vector<u32>{kFrames});
          EXPECT_EQ(word(0x21BC), kStartGfx);
          continue;
        }
        // The effects are removed after the loop has been entered, and the loop's effect callback
        // is stored in the slot the start effect used.
        EXPECT_EQ(order(), (std::vector<u32>{kFrames, airborne ? kAirLoopEnter : kLoopEnter, kRemoveEffects}));
        EXPECT_EQ(f.calls_to(kRemoveEffects)[0].arg(3), kGObj);
        EXPECT_EQ(word(0x21BC), kLoopGfx);
      }
    }
  }
}

TEST_F(QuentiDownSpecial, LoopEntriesKeepTheEffectAndCreateTheReflectorInline) {
  for (const auto& [fn, state] : {std::pair{kLoopEnter, 361u}, {kAirLoopEnter, 366u}}) {
    f.clear_calls();
    // kCreateReflect is listed as a possible site although the entry should reach kReflectHit
    // directly. A call through it would then turn up in order() and fail the list.
    sites(fn, {{kChange}, {kReflectHit}, {kCreateReflect}});
    run(fn);
    expect_change(state_changes().at(0), state, 2, 0.0);
    EXPECT_EQ(order(), (std::vector<u32>{kChange, kReflectHit}));
    expect_reflector(f.calls_to(kReflectHit)[0]);
    // The entry itself writes nothing to the fighter, so a callback already waiting in the effect
    // slot is not overwritten by it.
    EXPECT_TRUE(fighter_stores().empty());
  }
}

TEST_F(QuentiDownSpecial, ReflectorCreationHandsTheDescriptorAndTheCallback) {
  sites(kCreateReflect, {{kReflectHit}});
  run(kCreateReflect);
  expect_reflector(f.calls_to(kReflectHit).at(0));
  // The return address is that of the function's only call site.
  EXPECT_EQ(f.calls_to(kReflectHit)[0].lr, kCreateReflect + 4);
}

// Answers 0 after entering an end state and 1 after going back to the loop, so a caller can tell
// whether it still has to set up the loop's effect.
TEST_F(QuentiDownSpecial, ContinueOrEndDecision) {
  struct Case {
    u32 timer, release, airborne;
    // enters holds an entry address when the move ends and a state number when it goes on; the two
    // branches below read it accordingly.
    u32 result, enters;
  };
  // Ending takes both a timer of zero or less and a nonzero flag. {1, 1} still has time and {0, 0}
  // is still held, so both go on, while 0xFFFFFFFF with flag 0x100 ends.
  const Case cases[] = {{0, 1, 0, 0, kEndEnter}, {0, 1, 1, 0, kAirEndEnter}, {0xFFFFFFFF, 0x100, 2, 0, kAirEndEnter},
                        {1, 1, 0, 1, 361},       {0, 0, 1, 1, 366},          {0x7FFFFFFF, 0, 0, 1, 361}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.timer << " " << k.release << " " << k.airborne);
    f.clear_calls();
    sites(kHitCheck, {{kAirEndEnter}, {kEndEnter}, {kChange}, {kReflectHit}, {kCreateReflect}});
    set_word(0x2340, k.timer);
    set_word(0x2348, k.release);
    set_word(0xE0, k.airborne);
    run(kHitCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    if (k.result == 0) {
      EXPECT_EQ(order(), std::vector<u32>{k.enters});
      continue;
    }
    expect_change(state_changes().at(0), k.enters, 2, 0.0);
    expect_reflector(f.calls_to(kReflectHit).at(0));
    // The decision only reads the timer. The tick belongs to the Anim that calls it, and a second
    // one here would shorten the hold.
    EXPECT_EQ(word(0x2340), k.timer);
  }
}

TEST_F(QuentiDownSpecial, EndEntriesAndAnimations) {
  // Both end entries restart from frame 0 with no flags, unlike the loop entries, which pass 2.
  for (const auto& [fn, state] : {std::pair{kEndEnter, 363u}, {kAirEndEnter, 368u}}) {
    f.clear_calls();
    sites(fn, {{kChange}});
    run(fn);
    expect_change(state_changes().at(0), state, 0, 0.0);
  }
  for (const u32 fn : {kEndAnim, kAirEndAnim}) {
    // The order matters once the animation is over: the effects are removed while the fighter is
    // still in this state, and only then does it leave.
    for (const u32 frames : {0u, 1u}) {
      f.clear_calls();
      sites(fn, {{kFrames}, {kRemoveEffects}, {kFallOrIdle}});
      answer(kFrames, frames);
      run(fn);
      if (frames) {
        EXPECT_EQ(order(), std::vector<u32>{kFrames});
      } else {
        EXPECT_EQ(order(), (std::vector<u32>{kFrames, kRemoveEffects, kFallOrIdle}));
        EXPECT_EQ(f.calls_to(kFallOrIdle)[0].arg(3), kGObj);
      }
    }
  }
}

// ---- input ----

TEST_F(QuentiDownSpecial, LoopInputTriesTurnThenJumpThenDrop) {
  // calls is the full expected sequence, so a later attempt made after an earlier one succeeded
  // fails the test.
  struct Case {
    u32 turn, jump;
    std::vector<u32> calls;
  };
  // The first attempt that answers nonzero ends the search; only when turn and jump both decline
  // is the platform drop tried.
  const Case ground[] = {
      {1, 0, {kTurnCheck}}, {0, 1, {kTurnCheck, kJump}}, {0, 0, {kTurnCheck, kJump, kLoopCheckPass}}};
  for (const Case& k : ground) {
    f.clear_calls();
    sites(kLoopIasa, {{kTurnCheck}, {kJump}, {kLoopCheckPass}});
    answer(kTurnCheck, k.turn);
    answer(kJump, k.jump);
    run(kLoopIasa);
    EXPECT_EQ(order(), k.calls);
    for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  }
  // The air loop has no drop to try, so its search ends with the air jump whatever that answers.
  const Case air[] = {{1, 0, {kTurnCheck}}, {0, 0, {kTurnCheck, kAirJump}}};
  for (const Case& k : air) {
    f.clear_calls();
    sites(kAirLoopIasa, {{kTurnCheck}, {kAirJump}});
    answer(kTurnCheck, k.turn);
    run(kAirLoopIasa);
    EXPECT_EQ(order(), k.calls);
  }
  f.clear_calls();
  sites(kStartIasa, {{kStartCheckPass}});
  answer(kStartCheckPass, 1);
  run(kStartIasa);
  EXPECT_EQ(order(), std::vector<u32>{kStartCheckPass});
  // These input hooks do nothing at all: neither a call nor a store is allowed.
  for (const u32 empty : {kAirStartIasa, kTurnIasa, kAirTurnIasa, kHitIasa, kAirHitIasa, kEndIasa, kAirEndIasa}) {
    f.clear_calls();
    run(empty);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
}

// The start and the loop differ only in the airborne state they drop into, 365 or 366.
TEST_F(QuentiDownSpecial, PlatformDropsAnswerAndCreateTheReflector) {
  for (const auto& [check, pass, target] :
       {std::tuple{kStartCheckPass, kStartPass, 365u}, {kLoopCheckPass, kLoopPass, 366u}}) {
    // 0x80 is a nonzero answer other than 1. The check must turn it into exactly 1 for its own
    // caller.
    for (const u32 drops : {0u, 0x80u}) {
      SCOPED_TRACE(::testing::Message() << target << " " << drops);
      f.clear_calls();
      // The third argument lets the pass function really run instead of being recorded, so its own
      // drop and reflector calls can be followed from the check.
      sites(check, {{kDropCheck}, {pass}}, {pass});
      sites(pass, {{kDrop}, {kCreateReflect}});
      answer(kDropCheck, drops);
      run(check);
      EXPECT_EQ(f.cpu().regs.gpr[3], drops ? 1u : 0u);
      EXPECT_EQ(f.calls_to(kDropCheck).at(0).arg(3), kGObj);
      const auto drop = f.calls_to(kDrop);
      ASSERT_EQ(drop.size(), drops ? 1u : 0u);
      if (!drops) {
        continue;
      }
      EXPECT_EQ(drop[0].arg(3), kGObj);
      EXPECT_EQ(drop[0].arg(4), target);
      // The same flag word as in the ground/air switches of the start and the loop; with the frame
      // 23 it lets the animation go on across the drop.
      EXPECT_EQ(drop[0].arg(5), 0x0C4C5082u);
      EXPECT_EQ(drop[0].farg(1), 23.0);
      EXPECT_EQ(f.calls_to(kCreateReflect).at(0).arg(3), kGObj);
      // The reflector is created after the drop has changed the state. The pass function itself is
      // not in the list, because it ran.
      EXPECT_EQ(order(), (std::vector<u32>{kDropCheck, kDrop, kCreateReflect}));
    }
  }
}

// ---- physics and collision ----

TEST_F(QuentiDownSpecial, GroundPhysics) {
  // The start and the end have no reflector to move, so friction is their only call.
  for (const u32 fn : {kStartPhys, kEndPhys}) {
    f.clear_calls();
    sites(fn, {{kFriction}});
    run(fn);
    EXPECT_EQ(order(), std::vector<u32>{kFriction});
  }
  for (const u32 fn : {kLoopPhys, kTurnPhys, kHitPhys}) {
    f.clear_calls();
    sites(fn, {{kFriction}, {kReflectPhys}});
    // The fall delay belongs to the air states. The ground physics must not use it up.
    set_word(0x234C, 3);
    run(fn);
    EXPECT_EQ(order(), (std::vector<u32>{kFriction, kReflectPhys}));
    for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(word(0x234C), 3u);
  }
}

// While the delay is nonzero it is lowered and no fall is applied. A delay of 1 becomes 0 without
// falling, and the fall starts on the next pass.
TEST_F(QuentiDownSpecial, AirPhysicsCountsTheFallDelayThenFalls) {
  struct Case {
    u32 delay, after;
    bool falls;
  };
  // 0xFFFFFFFF becomes 0xFFFFFFFE and does not fall, so the test is for nonzero and not for
  // greater than zero. A delay of -3 from the attributes therefore counts on downward.
  const Case cases[] = {{2, 1, false}, {1, 0, false}, {0, 0, true}, {0xFFFFFFFF, 0xFFFFFFFE, false}};
  for (const auto& [fn, reflect] : {std::pair{kAirStartPhys, false},
                                    {kAirEndPhys, false},
                                    {kAirLoopPhys, true},
                                    {kAirTurnPhys, true},
                                    {kAirHitPhys, true}}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << k.delay);
      f.clear_calls();
      sites(fn, {{kFall}, {kQuickAir}, {kReflectPhys}});
      set_word(0x234C, k.delay);
      run(fn);
      EXPECT_EQ(word(0x234C), k.after);
      std::vector<u32> expected;
      if (k.falls) expected.push_back(kFall);
      // The quick-air call comes after the fall in every case and is made while the delay runs
      // too; the reflector follows last.
      expected.push_back(kQuickAir);
      if (reflect) expected.push_back(kReflectPhys);
      EXPECT_EQ(order(), expected);
      if (k.falls) {
        const auto fall = f.calls_to(kFall)[0];
        EXPECT_EQ(fall.arg(3), kFighter);
        // 0.1875 and -2.75 are both exact in binary, so the widened floats can be compared
        // directly.
        EXPECT_EQ(fall.farg(1), 0.1875);
        EXPECT_EQ(fall.farg(2), -2.75);
      }
      EXPECT_EQ(f.calls_to(kQuickAir)[0].arg(3), kFighter);
      if (reflect) {
        EXPECT_EQ(f.calls_to(kReflectPhys)[0].arg(3), kGObj);
      }
    }
  }
}

TEST_F(QuentiDownSpecial, CollisionsCallTheirSwitches) {
  // Each ground state is paired with its own switch; a wrong pairing would put the fighter into
  // another phase of the move.
  const std::pair<u32, u32> ground[] = {{kStartColl, kStartToAir},
                                        {kLoopColl, kLoopToAir},
                                        {kTurnColl, kTurnToAir},
                                        {kHitColl, kHitToAir},
                                        {kEndColl, kEndToAir}};
  for (const auto& [fn, to] : ground) {
    for (const u32 on_ground : {0u, 1u}) {
      f.clear_calls();
      sites(fn, {{kGroundLost}, {to}});
      // The answer is nonzero while the fighter still stands on the ground, so it is zero that
      // calls for the switch to the air.
      answer(kGroundLost, on_ground);
      run(fn);
      EXPECT_EQ(f.calls_to(to).size(), on_ground ? 0u : 1u) << std::hex << fn;
    }
  }
  const std::pair<u32, u32> air[] = {{kAirStartColl, kAirStartToGround},
                                     {kAirLoopColl, kAirLoopToGround},
                                     {kAirTurnColl, kAirTurnToGround},
                                     {kAirHitColl, kAirHitToGround},
                                     {kAirEndColl, kAirEndToGround}};
  for (const auto& [fn, to] : air) {
    // The sense is reversed here: nonzero means landed. 0x10 rather than 1 shows that any nonzero
    // answer counts.
    for (const u32 landed : {0u, 0x10u}) {
      f.clear_calls();
      sites(fn, {{kLanded}, {to}});
      answer(kLanded, landed);
      run(fn);
      EXPECT_EQ(f.calls_to(kLanded).at(0).arg(3), kGObj);
      EXPECT_EQ(f.calls_to(to).size(), landed ? 1u : 0u) << std::hex << fn;
    }
  }
}

// What a switch does after its state change: the loop creates the reflector anew, the hit calls
// kSetCall, the turn does the same two stores without a call, and the start and end do nothing
// more.
enum class After { nothing, create_reflector, set_call, arm_inline };

// One row per switch. to_air selects the first callee and also whether the drift clamp is
// expected.
struct SwitchCase {
  const char* what;
  u32 fn;
  bool to_air;
  u32 state, flags;
  After after;
};

TEST_F(QuentiDownSpecial, SwitchesKeepTheFrameAndDoTheirExtraStep) {
  // The end switches pass 0x5000 while the other eight share 0x0C4C5082, so the flag word cannot
  // be made common to all ten.
  const SwitchCase cases[] = {
      {"start up", kStartToAir, true, 365, 0x0C4C5082, After::nothing},
      {"start down", kAirStartToGround, false, 360, 0x0C4C5082, After::nothing},
      {"loop up", kLoopToAir, true, 366, 0x0C4C5082, After::create_reflector},
      {"loop down", kAirLoopToGround, false, 361, 0x0C4C5082, After::create_reflector},
      {"end up", kEndToAir, true, 368, 0x5000, After::nothing},
      {"end down", kAirEndToGround, false, 363, 0x5000, After::nothing},
      {"hit up", kHitToAir, true, 367, 0x0C4C5082, After::set_call},
      {"hit down", kAirHitToGround, false, 362, 0x0C4C5082, After::set_call},
      {"turn up", kTurnToAir, true, 369, 0x0C4C5082, After::arm_inline},
      {"turn down", kAirTurnToGround, false, 364, 0x0C4C5082, After::arm_inline},
  };
  for (const SwitchCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    sites(k.fn, {{k.to_air ? kToAir : kToGround}, {kChange}, {kClampDrift}, {kCreateReflect}, {kSetCall}});
    // The timer, turn counter, release flag and fall delay must survive a switch. The store checks
    // below would show any write to them, even one of the same value.
    for (const u32 o : {0x2340u, 0x2344u, 0x2348u, 0x234Cu}) set_word(o, 0x31);
    f.set_u8(kFighter + 0x2218, 0x21);
    set_word(0x21C8, 0);
    // The clamp is only recorded and not run, so the speed must still be 8 afterwards; a change
    // would mean that the switch altered it by itself.
    set_field(0x80, 8.0f);
    run(k.fn);
    std::vector<u32> expected = {k.to_air ? kToAir : kToGround, kChange};
    // The drift is clamped only on landing, after the state change and before any step that
    // concerns the reflector.
    if (!k.to_air) expected.push_back(kClampDrift);
    if (k.after == After::create_reflector) expected.push_back(kCreateReflect);
    if (k.after == After::set_call) expected.push_back(kSetCall);
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(f.calls()[0].arg(3), kFighter);
    // Frame 23 comes from the fighter's field at 0x894, so the new state picks up the animation
    // where the old one was.
    expect_change(state_changes().at(0), k.state, k.flags, 23.0);
    for (const auto& c : f.calls())
      if (c.target == kClampDrift) {
        EXPECT_EQ(c.arg(3), kFighter);
      } else if (c.target == kCreateReflect || c.target == kSetCall) {
        EXPECT_EQ(c.arg(3), kGObj);
      }
    if (k.after == After::arm_inline) {
      // 0x21 becomes 0x31: bit 0x10 is added and the bits around it are kept.
      EXPECT_EQ(byte(0x2218), 0x31);
      EXPECT_EQ(word(0x21C8), kArmed);
      EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612218: 31", "806121C8: 800E9A68"}));
    } else {
      EXPECT_TRUE(fighter_stores().empty());
    }
    EXPECT_EQ(field(0x80), 8.0f);
  }
}

// The state change clears the per-state callback words as it records the
// new state: the entry's start effect, the turn switches' re-armed reflect
// callback and the loop effect of a hit that continues come after it.
TEST_F(QuentiDownSpecial, CallbacksOutlastTheStateChange) {
  struct Case {
    const char* what;
    u32 fn;
    std::vector<Sites> callees;
    u32 state, word, value;
  };
  // The ground hit row reaches the loop through its inline decision and needs that function's full
  // list of callees; the other rows need only their own few.
  const Case cases[] = {
      {"entry", kEnter, {{kChange}, {kAnimReset}}, 360, 0x21BC, kStartGfx},
      {"turn up", kTurnToAir, {{kToAir}, {kChange}}, 369, 0x21C8, kArmed},
      {"turn down", kAirTurnToGround, {{kToGround}, {kChange}, {kClampDrift}}, 364, 0x21C8, kArmed},
      {"hit continues", kHitAnim,
       {{kFrames}, {kAirEndEnter}, {kEndEnter}, {kChange}, {kReflectHit}, {kCreateReflect}, {kRemoveEffects}}, 361,
       0x21BC, kLoopGfx},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    sites(k.fn, k.callees);
    stand_in(ft_state_test::kChangeMotionState, state_change_stand_ins::change_fighter_state);
    answer(kFrames, 0);
    // Held, with a timer of 3 that ticks to 2: the hit row therefore goes on into the loop even
    // though the release flag is set.
    set_word(0x65C, 0x200);
    set_word(0x2340, 3);
    set_word(0x2348, 1);
    set_word(0xE0, 0);
    // The marker is neither zero nor one of the expected addresses, so a word that was never
    // touched cannot pass.
    set_word(k.word, 0x80808080);
    run(k.fn);
    EXPECT_EQ(word(0x10), k.state);
    EXPECT_EQ(word(k.word), k.value);
  }
}

// ---- reflector, hit reaction ----

TEST_F(QuentiDownSpecial, SetCallArmsTheBitThenTheCallback) {
  // 0xEF has every bit set except 0x10, so 0xFF shows that this one bit was added.
  f.set_u8(kFighter + 0x2218, 0xEF);
  run(kSetCall);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612218: FF", "806121C8: 800E9A68"}));
  EXPECT_TRUE(f.calls().empty());
}

// The reaction takes the facing from the field at 0x1A2C, sparks at part 4's joint, changes the
// state and only then arms the reflector again, because the change clears the callback words.
TEST_F(QuentiDownSpecial, HitReactionFacesTheReflectSideSparksAndRearms) {
  for (const u32 airborne : {0u, 1u}) {
    SCOPED_TRACE(airborne);
    f.clear_calls();
    sites(kHitEnter, {{kBone}, {kJointPos}, {kSpark}, {kChange}});
    // The part number 4 is turned into a bone index. Answering 9 makes sure that the joint is
    // looked up by the answer and not by the part number.
    answer(kBone, 9);
    // Writes the point through r5 as the real callee would, so the spark has a point to be handed.
    stand_in(kJointPos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], bits(1.0f));
      rt::write32(c, c.regs.gpr[5] + 4, bits(2.0f));
      rt::write32(c, c.regs.gpr[5] + 8, bits(3.0f));
    });
    set_field(0x2C, 1.0f);
    set_field(0x1A2C, -1.0f);
    set_word(0xE0, airborne);
    f.set_u8(kFighter + 0x2218, 0x01);
    for (const u32 o : {0x2340u, 0x2348u, 0x234Cu}) set_word(o, 0x44);
    run(kHitEnter);
    EXPECT_EQ(field(0x2C), -1.0f);
    EXPECT_EQ(f.calls_to(kBone).at(0).arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kBone)[0].arg(4), 4u);
    const auto pos = f.calls_to(kJointPos).at(0);
    EXPECT_EQ(pos.arg(3), joint(9));
    EXPECT_EQ(pos.arg(4), 0u);
    // The point lives in the caller's own stack frame, and the spark must be given that same
    // address.
    EXPECT_EQ(pos.arg(5), pos.sp + 0x14);
    const auto spark = f.calls_to(kSpark).at(0);
    EXPECT_EQ(spark.arg(3), pos.sp + 0x14);
    EXPECT_EQ(spark.arg(4), 120u);
    EXPECT_EQ(spark.farg(1), 3.0);
    // The expected value is the f32 constant widened to f64, which is not the same number as the
    // f64 literal 0.1.
    EXPECT_EQ(spark.farg(2), f64(0.1f));
    // Compared by its bits: pi / 3 rounded to f32 must match to the last place.
    EXPECT_EQ(bits(f32(spark.farg(3))), 0x3F860A92u);
    expect_change(state_changes().at(0), airborne ? 367 : 362, 0, 0.0);
    EXPECT_EQ(order(), (std::vector<u32>{kBone, kJointPos, kSpark, kChange}));
    const auto stores = fighter_stores();
    // Guards the reads of the first store and the last three; whatever the body stores between
    // them is left open.
    ASSERT_GE(stores.size(), 4u);
    EXPECT_EQ(stores.front(), "8061002C: BF800000");
    EXPECT_EQ(std::vector<std::string>(stores.end() - 3, stores.end()),
              (std::vector<std::string>{"80612218: 11", "806121C8: 800E9A68", "806121BC: 800E84D8"}));
    // Being hit neither ticks nor restarts the hold, so the timer, the flag and the delay pass
    // through unchanged.
    for (const u32 o : {0x2340u, 0x2348u, 0x234Cu}) EXPECT_EQ(word(o), 0x44u);
  }
}

// The hold tick runs on each pass, before the animation is looked at. In the last row the timer
// falls from 1 to 0 and the decision made in the same pass already sees it as run out.
TEST_F(QuentiDownSpecial, HitAnimationsDecideWhenTheirAnimationEnds) {
  struct Case {
    const char* what;
    u32 frames, timer, release;
    bool continues, ends;
  };
  const Case cases[] = {
      {"frames left", 1, 3, 0, false, false},
      {"continues", 0, 3, 1, true, false},
      {"ends", 0, 1, 1, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Ground: the decision inline.
    f.clear_calls();
    sites(kHitAnim,
          {{kFrames}, {kAirEndEnter}, {kEndEnter}, {kChange}, {kReflectHit}, {kCreateReflect}, {kRemoveEffects}});
    answer(kFrames, k.frames);
    // Bit 0x200 is held, so the tick leaves the release flag exactly as the row sets it.
    set_word(0x65C, 0x200);
    set_word(0x2340, k.timer);
    set_word(0x2348, k.release);
    set_word(0xE0, 0);
    set_word(0x21BC, kReflectGfx);
    run(kHitAnim);
    EXPECT_EQ(word(0x2340), k.timer - 1);
    EXPECT_EQ(f.calls_to(kEndEnter).size(), k.ends ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kReflectHit).size(), k.continues ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kRemoveEffects).size(), k.continues ? 1u : 0u);
    // Only a hit that goes on to the loop replaces the reflect effect's callback; a hit that ends
    // must not arm the loop effect.
    EXPECT_EQ(word(0x21BC), k.continues ? kLoopGfx : kReflectGfx);
    if (k.continues) {
      expect_change(state_changes().at(0), 361, 2, 0.0);
      EXPECT_EQ(order().back(), kRemoveEffects);
    }
    // Air: the decision called, its r3 tested.
    for (const u32 answer_r3 : {0u, 1u, 2u, 0x80000000u}) {
      f.clear_calls();
      sites(kAirHitAnim, {{kFrames}, {kHitCheck}, {kRemoveEffects}});
      answer(kFrames, k.frames);
      answer(kHitCheck, answer_r3);
      set_word(0x2340, k.timer);
      set_word(0x21BC, kReflectGfx);
      run(kAirHitAnim);
      EXPECT_EQ(word(0x2340), k.timer - 1);
      EXPECT_EQ(f.calls_to(kHitCheck).size(), k.frames ? 0u : 1u);
      // With frames left the decision is not called at all, and its prepared answer must have no
      // effect.
      const bool cont = !k.frames && answer_r3;
      EXPECT_EQ(f.calls_to(kRemoveEffects).size(), cont ? 1u : 0u);
      EXPECT_EQ(word(0x21BC), cont ? kLoopGfx : kReflectGfx);
    }
  }
}

// ---- turn ----

TEST_F(QuentiDownSpecial, TurnCheckStartsTheTurnOnlyWhenTheStickIsBack) {
  f.clear_calls();
  sites(kTurnCheck, {{kStickBack}, {kChange}, {kTurn}});
  answer(kStickBack, 0);
  run(kTurnCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(order(), std::vector<u32>{kStickBack});
  EXPECT_TRUE(fighter_stores().empty());

  for (const u32 airborne : {0u, 1u}) {
    f.clear_calls();
    sites(kTurnCheck, {{kStickBack}, {kChange}, {kTurn}});
    // The answer has only its top bit set, yet the check must return exactly 1.
    answer(kStickBack, 0x80000000);
    set_word(0xE0, airborne);
    set_word(0x2200, 7);
    f.set_u8(kFighter + 0x2218, 0x00);
    // N is cut toward zero to make the counter: 6.9 gives 6.
    attr_f32(0x9C, 6.9f);
    run(kTurnCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    expect_change(state_changes().at(0), airborne ? 369 : 364, 2, 0.0);
    EXPECT_EQ(order(), (std::vector<u32>{kStickBack, kChange, kTurn}));
    EXPECT_EQ(f.calls_to(kTurn)[0].arg(3), kGObj);
    // The counter is still 6 because kTurn is only recorded here; the real step would lower it to
    // 5. The flip mark is cleared before that call, since the step reads it.
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612218: 10", "806121C8: 800E9A68", "80612344: 00000006",
                                                          "80612200: 00000000", "806121BC: 800E83E0"}));
  }
}

// The fighter always starts facing -1 in these rows, so facing_after is 1 exactly where the step
// turned it round.
struct TurnCase {
  const char* what;
  u32 counter, flipped;
  f32 n, angle;
  u32 counter_after, flipped_after;
  f32 facing_after;
};

// Works out the new angle the way the step must: 180 / n is rounded to f32 first, then the product
// and the subtraction are done in f64 and rounded once at the end. A product of two f32 values is
// exact in f64, so this matches a fused operation. For n = 6 the step is 30.
f32 turned(f32 angle, f32 n) {
  const f32 step = 180.0f / n;
  return f32(-(f64(std::bit_cast<f32>(0x3C8EFA35u)) * f64(step) - f64(angle)));
}

TEST_F(QuentiDownSpecial, TurnStepFlipsOnceAndTurnsPartZero) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The flip needs a lowered counter no greater than N and a clear mark. 6 becomes 5 and flips, 7
  // becomes 6 and flips on equality, and 9 becomes 8 and does not. N as not a number fails the
  // comparison, so the facing stays.
  const TurnCase cases[] = {
      {"first step", 6, 0, 6.0f, 0.5f, 5, 1, 1.0f},       {"already flipped", 4, 1, 6.0f, -1.25f, 3, 1, -1.0f},
      {"counter above N", 9, 0, 6.0f, 0.0f, 8, 0, -1.0f}, {"counter equal to N", 7, 0, 6.0f, 0.0f, 6, 1, 1.0f},
      {"N not a number", 1, 0, nan, 0.0f, 0, 0, -1.0f},   {"one-frame turn", 1, 0, 1.0f, 3.0f, 0, 1, 1.0f},
  };
  for (const TurnCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    sites(kTurn, {{kRotZ}, {kSetRotY}});
    // The angle is returned in f1, in both halves of the register pair.
    stand_in(kRotZ, [a = k.angle](rt::Cpu& c) { c.regs.fpr[1] = {f64(a), f64(a)}; });
    attr_f32(0x9C, k.n);
    set_word(0x2344, k.counter);
    set_word(0x2200, k.flipped);
    set_field(0x2C, -1.0f);
    run(kTurn);
    EXPECT_EQ(word(0x2344), k.counter_after);
    EXPECT_EQ(word(0x2200), k.flipped_after);
    EXPECT_EQ(field(0x2C), k.facing_after);
    const auto get = f.calls_to(kRotZ).at(0);
    EXPECT_EQ(get.arg(3), kFighter);
    EXPECT_EQ(get.arg(4), 0u);
    const auto set = f.calls_to(kSetRotY).at(0);
    EXPECT_EQ(set.arg(3), kFighter);
    EXPECT_EQ(set.arg(4), 0u);
    const f32 expected = turned(k.angle, k.n);
    // Not a number never equals itself, so that row checks only the kind of result.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(set.farg(1)));
    } else {
      EXPECT_EQ(set.farg(1), f64(expected));
    }
  }
}

// The order within a pass is hold tick, turn step, then the decision once the lowered counter is
// below 1: 3 becomes 2 and keeps turning, 1 becomes 0 and decides.
TEST_F(QuentiDownSpecial, TurnAnimationsTickStepAndDecideBelowOne) {
  for (const u32 fn : {kTurnAnim, kAirTurnAnim}) {
    for (const u32 counter : {3u, 1u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << counter);
      f.clear_calls();
      sites(fn, {{kRotZ}, {kSetRotY}, {kHitCheck}});
      stand_in(kRotZ, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
      set_word(0x65C, 0);
      set_word(0x2348, 0);
      set_word(0x2340, 9);
      set_word(0x2344, counter);
      // The mark is already set, so the facing stays out of this test and only the counter and the
      // angle move.
      set_word(0x2200, 1);
      run(fn);
      EXPECT_EQ(word(0x2348), 1u);
      EXPECT_EQ(word(0x2340), 8u);
      EXPECT_EQ(word(0x2344), counter - 1);
      // The divisor is the fixture's N of 6, and the angle is the 0.5 answered above.
      EXPECT_EQ(f.calls_to(kSetRotY).at(0).farg(1), f64(turned(0.5f, 6.0f)));
      EXPECT_EQ(f.calls_to(kHitCheck).size(), counter - 1 < 1 ? 1u : 0u);
      // The Anim carries the step in its own body. The turn call stays unused, although the result
      // must equal what kTurn computes.
      EXPECT_TRUE(f.calls_to(kTurn).empty());
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_quenti_down_special_test
