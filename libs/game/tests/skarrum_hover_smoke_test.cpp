// The second boss's hover on the port fixture: which hover entry keeps the
// animation frame, the start of a move and what it keeps, the hover loop,
// the arrival test at either zero (not a denormal or a NaN) with its
// callback, the approach physics with the kind's radius and factor, and the
// return home.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::skarrum_hover_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::kPointerCall;

// Runs the hover routines one at a time on planted fighter memory and checks the words they leave
// and the calls they make. The routines are linked through the fighter: an entry records 388 or
// 389 at +0x2258, and a move start stores a callback at +0x2344 and a target at +0x234C. The
// physics step passes that target on together with the address of the distance at +0x2358, and the
// arrival test reads that distance before calling the callback. The return home uses the same
// fields, with the return to idle as its callback.
constexpr u32 kKindData = 0x80740000, kAttrs = 0x80741000, kPoint = 0x80750000;
constexpr u32 kOne = 0x804DA1F0, kZero = 0x804DA1F4;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4, ftAnim_IsFramesRemaining = 0x8006F238, ft_80085134 = 0x80085134;
constexpr u32 ftBossLib_8015BE40 = 0x8015BE40, kHomeArrival = 0x80156198, kCallback = 0x80159AA4;

constexpr u32 kEnterFirst = 0x8015B8FC, kEnterSecond = 0x8015B998, kStartMove = 0x8015BA34;
constexpr u32 kLoop = 0x8015BB70, kPhys = 0x8015BBD8, kArrival = 0x8015BC38, kReturnHome = 0x8015BC88;

struct SkarrumHover : ft_state_test::FighterStateFixture {
  SkarrumHover() {
    f.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumtagcancel");
    // The attributes are reached in two steps, from the fighter's +0x10C to the kind data and from
    // its +4 to the block that the physics and return-home tests fill.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    // Unusual values for the guest's 1.0 and 0.0, to show they are read.
    f.set_f32(kOne, 1.25f);
    f.set_f32(kZero, 0.125f);
    set_field(0x894, 17.0f);
  }
};

TEST_F(SkarrumHover, HoverEntriesKeepTheFrameOnlyFromTheirOwnStates) {
  plant(kEnterFirst, {kChangeMotionState, ftAnim_8006EBA4});
  plant(kEnterSecond, {kChangeMotionState, ftAnim_8006EBA4});
  struct Case {
    u32 entry, word, state;
    bool keeps;
  };
  // An entry accepts its idle state and its own hover: 341 or 388 for the first, 342 or 389 for
  // the second. Otherwise the frame comes from the planted zero, 0.125, and the animation start is
  // called once.
  for (const Case c : {Case{kEnterFirst, 341, 388, true}, Case{kEnterFirst, 388, 388, true},
                       Case{kEnterFirst, 342, 388, false}, Case{kEnterFirst, 389, 388, false},
                       Case{kEnterSecond, 342, 389, true}, Case{kEnterSecond, 389, 389, true},
                       Case{kEnterSecond, 341, 389, false}, Case{kEnterSecond, 0, 389, false}}) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2258, c.word);
    run(c.entry);
    const auto change = state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.frame, c.keeps ? 17.0 : 0.125) << c.word;
    EXPECT_EQ(change.rate, 1.25);
    EXPECT_EQ(change.blend, 0.125);
    EXPECT_EQ(f.calls_to(ftAnim_8006EBA4).size(), c.keeps ? 0u : 1u) << c.word;
    EXPECT_EQ(word(0x2258), c.state);
  }
}

TEST_F(SkarrumHover, StartMoveEntersTheVariantAndKeepsTheCallbackAndPoint) {
  // The list holds the state change and the animation start but neither hover entry, so the move
  // start makes the change itself.
  plant(kStartMove, {kChangeMotionState, ftAnim_8006EBA4});
  f.set_f32(kPoint, 1.5f);
  f.set_f32(kPoint + 4, -2.5f);
  f.set_f32(kPoint + 8, 3.5f);
  struct Case {
    u32 word, state;
    bool keeps;
  };
  // Of these states just 342 leads to the second hover. A move started from 389 goes to 388 and
  // begins its animation again, because 389 does not belong to the first hover.
  for (const Case c : {Case{342, 389, true}, Case{341, 388, true}, Case{388, 388, true}, Case{389, 388, false}}) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2258, c.word);
    f.cpu().regs.gpr[4] = kCallback;
    f.cpu().regs.gpr[5] = kPoint;
    run(kStartMove);
    const auto change = state_changes().at(0);
    EXPECT_EQ(change.state, c.state) << c.word;
    // The restart frame is 0.0 and the rate 1.0, although the fixture planted 0.125 and 1.25 for
    // the entries, so those two planted words are not the source here.
    EXPECT_EQ(change.frame, c.keeps ? 17.0 : 0.0) << c.word;
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(f.calls_to(ftAnim_8006EBA4).size(), c.keeps ? 0u : 1u) << c.word;
    EXPECT_EQ(word(0x2258), c.state);
    EXPECT_EQ(word(0x2344), kCallback);
    // The point is copied into the fighter as three floats, so the caller's copy need not outlive
    // the call.
    EXPECT_EQ(field(0x234C), 1.5f);
    EXPECT_EQ(field(0x2350), -2.5f);
    EXPECT_EQ(field(0x2354), 3.5f);
  }
}

TEST_F(SkarrumHover, HoverLoopRestartsTheFirstHoverAtTheEnd) {
  plant(kLoop, {ftAnim_IsFramesRemaining, kChangeMotionState, ftAnim_8006EBA4});
  f.set_u32(kFighter + 0x2258, 389);
  answer(ftAnim_IsFramesRemaining, 1);
  run(kLoop);
  EXPECT_TRUE(state_changes().empty());
  EXPECT_EQ(word(0x2258), 389u);
  answer(ftAnim_IsFramesRemaining, 0);
  run(kLoop);
  // Index 0 is the second run's change, since the first run made none. The loop goes to 388 even
  // though 389 was recorded.
  EXPECT_EQ(state_changes().at(0).state, 388u);
  EXPECT_EQ(state_changes().at(0).frame, 0.0);
  EXPECT_EQ(word(0x2258), 388u);
  EXPECT_EQ(f.calls_to(ftAnim_8006EBA4).size(), 1u);
}

TEST_F(SkarrumHover, ArrivalStopsTheBossAndRunsTheCallbackAtEitherZero) {
  plant(kArrival, {kPointerCall});
  stand_in(kCallback);
  struct Case {
    f32 distance;
    bool arrived;
  };
  // 1e-40f is below the smallest normal float, about 1.18e-38, but is still not zero. A NaN
  // compares unequal to zero, so it also counts as not arrived.
  for (const Case c : {Case{0.0f, true}, Case{-0.0f, true}, Case{1e-40f, false}, Case{2.0f, false},
                       Case{std::numeric_limits<f32>::quiet_NaN(), false}}) {
    f.clear_calls();
    // An arrival zeroes these three words, so they are filled again before the next case.
    for (const u32 o : {0x80u, 0x84u, 0x88u}) set_field(o, 4.0f);
    set_field(0x2358, c.distance);
    // The pointer becomes 0x80159AA6, and the call is still expected at 0x80159AA4 because the
    // branch ignores the low two bits.
    f.set_u32(kFighter + 0x2344, kCallback | 2);
    run(kArrival);
    for (const u32 o : {0x80u, 0x84u, 0x88u}) EXPECT_EQ(field(o), c.arrived ? 0.0f : 4.0f) << c.distance;
    const auto calls = f.calls_to(kCallback);
    ASSERT_EQ(calls.size(), c.arrived ? 1u : 0u) << c.distance;
    if (c.arrived) {
      EXPECT_EQ(calls[0].arg(3), kGObj);
    }
  }
  // No callback: stopped, nothing called.
  f.clear_calls();
  set_field(0x2358, 0.0f);
  f.set_u32(kFighter + 0x2344, 0);
  run(kArrival);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(SkarrumHover, PhysicsApproachesWithSkarrumsRadiusAndFactor) {
  plant(kPhys, {ft_80085134, ftBossLib_8015BE40});
  f.set_f32(kAttrs + 0x10, 0.375f);
  f.set_f32(kAttrs + 0x14, 6.5f);
  run(kPhys);
  EXPECT_EQ(order(), (std::vector<u32>{ft_80085134, ftBossLib_8015BE40}));
  const auto approach = f.calls_to(ftBossLib_8015BE40)[0];
  EXPECT_EQ(approach.arg(3), kGObj);
  EXPECT_EQ(approach.arg(4), kFighter + 0x234C);
  EXPECT_EQ(approach.arg(5), kFighter + 0x2358);
  // The argument order is the reverse of the memory order: the first float comes from +0x14 and
  // the second from +0x10.
  EXPECT_EQ(approach.farg(1), 6.5);
  EXPECT_EQ(approach.farg(2), 0.375);
}

TEST_F(SkarrumHover, ReturnHomeHeadsForTheHomePointAndTheIdleState) {
  plant(kReturnHome, {kEnterFirst, kEnterSecond}, {kEnterFirst, kEnterSecond});
  plant(kEnterFirst, {kChangeMotionState, ftAnim_8006EBA4});
  f.set_f32(kAttrs + 0x18, -40.5f);
  f.set_f32(kAttrs + 0x1C, 22.25f);
  f.set_u32(kFighter + 0x2360, 1);
  // With 342 recorded, a plain move start would choose 389 and the first entry would not keep the
  // frame. The 388 at frame 17.0 expected below therefore cannot follow from this word as it
  // stands.
  f.set_u32(kFighter + 0x2258, 342);
  // The home point has just two attribute words. This 9.0 shows that the third coordinate is set
  // to zero and not left over.
  set_field(0x2354, 9.0f);
  run(kReturnHome);
  EXPECT_EQ(word(0x2360), 0u);
  EXPECT_EQ(word(0x2258), 388u);
  // The first hover, carrying on from the current frame.
  EXPECT_EQ(state_changes().at(0).state, 388u);
  EXPECT_EQ(state_changes().at(0).frame, 17.0);
  EXPECT_TRUE(f.calls_to(ftAnim_8006EBA4).empty());
  EXPECT_EQ(word(0x2344), kHomeArrival);
  EXPECT_EQ(field(0x234C), -40.5f);
  EXPECT_EQ(field(0x2350), 22.25f);
  EXPECT_EQ(field(0x2354), 0.0f);
}

}  // namespace
}  // namespace korv::game::skarrum_hover_smoke
