// The Morrowen's state entries and per-state callbacks on the port fixture:
// the wait, walk, look-around and fall states, the lunge and let-go states,
// the collapse, lying-down, getting-up and hit-bounce states with their box
// stages (mode and variant at each boundary, from their own call sites), and
// the carried, thrown and knocked-away states; what each hands its callees,
// the order of its velocity stores, its timers at their limits, and the
// frame every callee sees.
#include <gtest/gtest.h>

#include "item_morrowen_fixture.h"
#include "game/testing/callee_saved.h"
#include "rt/call.h"

namespace korv::game::item_morrowen_states_test {
namespace item_morrowen_states_test {
namespace {

using item_morrowen_fixture::kFrames;
using item_morrowen_fixture::kGObj;
using item_morrowen_fixture::kItem;
using item_morrowen_fixture::kNaN;
using item_morrowen_fixture::MorrowenFixture;
namespace at = item_morrowen_fixture::at;

// Entries that put the enemy into a state. Some double as callbacks: the ground and air steps are
// handed kFall, kLook or kStand as an address, so these constants are also expected as arguments
// further down.
constexpr u32 kStand = 0x802E8F24, kWalk = 0x802E9038, kFall = 0x802E9308, kLook = 0x802E9BA0, kLunge = 0x802E9D50;
constexpr u32 kCollapse = 0x802E9738, kLie = 0x802E98E0, kGetUp = 0x802E9A00, kBounce = 0x802E93C8,
              kLyingBounce = 0x802E9494;
// Per-state callbacks. The suffix tells which of a state's animation, physics or collision
// callbacks an address belongs to.
constexpr u32 kWaitPhys = 0x802E8F84, kWalkAnim = 0x802E90E8, kWalkPhys = 0x802E91AC, kWalkColl = 0x802E92A0;
constexpr u32 kLookAnim = 0x802E9BE4, kFallPhys = 0x802E935C, kFallColl = 0x802E938C;
constexpr u32 kLungePhys = 0x802E9D9C, kLungeColl = 0x802E9DE8, kLetGoAnim = 0x802EA010;
constexpr u32 kCollapseAnim = 0x802E9780, kCollapsePhys = 0x802E9850, kLiePhys = 0x802E9950, kGetUpAnim = 0x802E9A38;
constexpr u32 kBounceAnim = 0x802E959C, kLyingBounceAnim = 0x802E9624, kLyingBouncePhys = 0x802E9674,
              kLyingBounceColl = 0x802E969C;
constexpr u32 kCarriedAnim = 0x802EA108, kThrownAnim = 0x802EA204, kThrownPhys = 0x802EA24C, kThrownColl = 0x802EA27C;
constexpr u32 kKnockedAway = 0x802EA2A0, kBouncingColl = 0x802EA314, kTowardCamera = 0x802EA334;
constexpr u32 kTowardCameraPhys = 0x802EA39C, kTowardCameraColl = 0x802EA3B8, kFreeFallPhys = 0x802EA3E0,
              kFreeFallColl = 0x802EA3FC;
// The function that chooses the enemy's boxes. The tests read its mode from r4 and its variant
// from r5.
constexpr u32 kBoxFn = 0x802EA478;

// Helpers shared by the state tests on top of the fixture: a call that keeps its write log, a
// known starting velocity, and a record of the boxes asked for.
struct MorrowenStates : MorrowenFixture {
  // Velocity stores of the last call, by offset, in order.
  static std::vector<u32> velocity_stores(const mem::WriteLog& log) {
    // 0x40, 0x44 and 0x48 are the x, y and z velocity, so both ends of the range are included. The
    // order of the log is kept because several entries are checked for the order in which they
    // store, not just for the values left behind.
    std::vector<u32> out;
    for (const auto& w : log)
      if (w.addr >= kItem + 0x40 && w.addr <= kItem + 0x48) out.push_back(w.addr - kItem);
    return out;
  }
  // Runs one function on the enemy and returns its writes. The recorded calls are cleared first so
  // that call checks see this run alone, and the frame is checked here, so a test that needs the
  // log does not lose that check.
  mem::WriteLog logged(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    mem::WriteLog log = f.call(function);
    expect_frame(function);
    return log;
  }
  // Three different nonzero values: a store of zero, a scaled component and an untouched one can
  // then be told apart afterwards.
  void moving() {
    put(kItem + 0x40, 2.0f);
    put(kItem + 0x44, 3.0f);
    put(kItem + 0x48, 4.0f);
  }
  // The box function stood in for, so that its mode and variant show.
  void box_stand_in() { f.stub(kBoxFn); }
  // Mode and variant of each box call, in call order. A test that compares with a one-element list
  // therefore also fails if a stage asks for its boxes twice.
  std::vector<std::pair<u32, u32>> boxes() const {
    std::vector<std::pair<u32, u32>> out;
    for (const auto& c : f.calls_to(kBoxFn)) out.emplace_back(c.arg(4), c.arg(5));
    return out;
  }
};

// 0x41 becoming 0x61 shows that bit 0x20 is set and the neighbouring bits survive. The timer has
// to survive as well, because let-go and getting up store their waiting time before they enter
// this state.
TEST_F(MorrowenStates, StandEntrySetsTheFlagBitAndKeepsTheTimer) {
  f.set_u8(kItem + 0xDCB, 0x41);
  f.set_u32(kItem + 0xE1C, 7);
  run(kStand);
  EXPECT_EQ(called(), (std::vector<u32>{at::it_8027CAD8, at::Item_80268E5C}));
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0x61u);
  EXPECT_EQ(word(kItem + 0xE1C), 7u);
  EXPECT_EQ(states(), std::vector<u32>{1});
  EXPECT_EQ(state_flags(), std::vector<u32>{2});
}

// The timer is loaded from the attribute halfword at 0x18 only if it is 0, which lets a caller
// choose its own walking time beforehand. The halfword is signed: 0xFFF6 is -10 and arrives as
// 0xFFFFFFF6. A walk time of 0 leaves the timer at 0.
TEST_F(MorrowenStates, WalkEntryTakesTheWalkSpeedAndKeepsANonzeroTimer) {
  struct Case {
    u32 timer;
    u16 walk_time;
    u32 after;
  };
  for (const Case c : {Case{0, 30, 30}, Case{5, 30, 5}, Case{0, 0xFFF6, 0xFFFFFFF6}, Case{0, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.timer << " " << c.walk_time);
    moving();
    put(kItem + 0x2C, -1.0f);
    f.set_u32(kItem + 0xE1C, c.timer);
    f.set_u32(kItem + 0xE18, 9);
    f.set_u16(item_morrowen_fixture::kAttrs + 0x18, c.walk_time);
    const mem::WriteLog log = logged(kWalk);
    // The stores go x, z, y here, whereas the entries that stop the enemy go z, y, x.
    EXPECT_EQ(velocity_stores(log), (std::vector<u32>{0x40, 0x48, 0x44}));
    // The x velocity carries the sign of the facing, so facing -1 gives -0.75. The previous 2, 3
    // and 4 are gone, y and z being zeroed.
    EXPECT_EQ(get(kItem + 0x40), -0.75f);
    EXPECT_EQ(get(kItem + 0x44), 0.0f);
    EXPECT_EQ(get(kItem + 0x48), 0.0f);
    EXPECT_EQ(f.calls_to(at::it_8027C56C).at(0).farg(1), -1.0);
    EXPECT_EQ(word(kItem + 0xE18), 0u);
    EXPECT_EQ(word(kItem + 0xE1C), c.after);
    // Box mode 0, variant 0: the saved box as it is.
    EXPECT_EQ(count(at::it_80275D5C), 1u);
    EXPECT_EQ(states(), std::vector<u32>{2});
  }
}

// What each entry resets. Look-around loads 140 and lunge 0 into the timer, and both leave the
// step count at 9. Collapse keeps the timer but clears the step count and the word at 0xE24.
// Getting up clears timer and step count and stores no velocity at all.
TEST_F(MorrowenStates, LookFallLungeCollapseAndGetUpEntries) {
  struct Case {
    u32 fn, state;
    std::vector<u32> stores;
    u32 timer, steps;
  };
  const Case cases[] = {
      {kLook, 3, {0x48, 0x44, 0x40}, 140, 9},
      {kLunge, 4, {0x48, 0x44, 0x40}, 0, 9},
      {kCollapse, 7, {0x48, 0x44, 0x40}, 5, 0},
      {kGetUp, 9, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    moving();
    f.set_u32(kItem + 0xE1C, 5);
    f.set_u32(kItem + 0xE18, 9);
    f.set_u32(kItem + 0xE24, 3);
    const mem::WriteLog log = logged(c.fn);
    EXPECT_EQ(velocity_stores(log), c.stores);
    EXPECT_EQ(word(kItem + 0xE1C), c.timer);
    EXPECT_EQ(word(kItem + 0xE18), c.steps);
    // The word at 0xE24 starts at 3 in each row, so the collapse row alone may find it cleared.
    EXPECT_EQ(word(kItem + 0xE24), c.fn == kCollapse ? 0u : 3u);
    EXPECT_EQ(states(), std::vector<u32>{c.state});
    EXPECT_EQ(state_flags(), std::vector<u32>{2});
  }
  // The fall keeps part of the motion: x goes from 2.0 to 0.5, a quarter, and y stays 3.0. The
  // timer of 5 is cleared.
  moving();
  f.set_u32(kItem + 0xE1C, 5);
  run(kFall);
  EXPECT_EQ(get(kItem + 0x40), 0.5f);
  EXPECT_EQ(get(kItem + 0x44), 3.0f);
  EXPECT_EQ(word(kItem + 0xE1C), 0u);
  EXPECT_EQ(states(), std::vector<u32>{10});
}

// The timer is tested before it is lowered, so a value of 10 gives ten waiting frames. The tenth
// takes it from 1 to 0 and still stays in the wait; the eleventh finds 0 and enters the walk.
TEST_F(MorrowenStates, WaitCountsDownThenTurnsAndWalks) {
  put(kItem + 0x2C, -1.0f);
  f.set_u32(kItem + 0xE1C, 10);
  for (u32 frame = 0; frame < 10; ++frame) {
    run(kWaitPhys);
    const auto turn = f.calls_to(at::it_8027C0F0).at(0);
    EXPECT_EQ(turn.arg(3), kGObj);
    EXPECT_EQ(turn.arg(4), 0u);
    EXPECT_EQ(turn.farg(1), -1.0);
    EXPECT_EQ(turn.farg(2), 2.0);
    EXPECT_TRUE(states().empty());
  }
  EXPECT_EQ(word(kItem + 0xE1C), 0u);
  // On this frame the gradual turn is skipped. The walk entry finds the timer at 0 and so loads
  // its own time, 30.
  run(kWaitPhys);
  EXPECT_EQ(count(at::it_8027C0F0), 0u);
  EXPECT_EQ(called().front(), at::it_8027C56C);
  EXPECT_EQ(states(), std::vector<u32>{2});
  EXPECT_EQ(word(kItem + 0xE1C), 30u);
}

// While the animation runs, the callback does nothing but ask. At its end it goes through the walk
// entry again, which keeps the nonzero timer of 4, so the remaining walking time is not lengthened
// by a restart. The step count does start over.
TEST_F(MorrowenStates, WalkAnimationRestartsTheWalkAtItsEnd) {
  f.set_u32(kItem + 0xE1C, 4);
  animation_runs = 1;
  run(kWalkAnim);
  EXPECT_EQ(called(), std::vector<u32>{at::it_80272C6C});
  animation_runs = 0;
  EXPECT_EQ(run(kWalkAnim), 0u);
  EXPECT_EQ(states(), std::vector<u32>{2});
  EXPECT_EQ(word(kItem + 0xE1C), 4u);
  EXPECT_EQ(word(kItem + 0xE18), 0u);
}

// One frame of walking makes several decisions: whether to lunge at an opponent ahead, whether a
// run-out timer leads to a look around, and whether a push against the facing turns the enemy.
// Each row fixes the inputs of one such combination and lists the states entered, in order.
TEST_F(MorrowenStates, WalkPhysicsCountsLungesAndLooksAround) {
  struct Case {
    const char* what;
    u32 timer;
    u32 nearest;  // 0: nobody, so nobody behind
    f32 fighter_x, facing, v70;
    u32 attack_draw;
    std::vector<u32> entered;
    u32 timer_after;
  };
  // The enemy at x 1; an opponent at 4 is ahead when facing right.
  const Case cases[] = {
      {"counting, nobody", 5, 0, 4.0f, 1.0f, 0.0f, 1, {}, 4},
      {"counting, opponent ahead, attack", 5, item_morrowen_fixture::kFighterGObj, 4.0f, 1.0f, 0.0f, 0, {4}, 0},
      {"counting, opponent ahead, no attack", 5, item_morrowen_fixture::kFighterGObj, 4.0f, 1.0f, 0.0f, 1, {}, 4},
      {"counting, opponent behind", 5, item_morrowen_fixture::kFighterGObj, -4.0f, 1.0f, 0.0f, 0, {}, 4},
      {"last count, opponent behind: next frame", 1, item_morrowen_fixture::kFighterGObj, -4.0f, 1.0f, 0.0f, 1, {}, 0},
      {"timer out, opponent behind", 0, item_morrowen_fixture::kFighterGObj, -4.0f, 1.0f, 0.0f, 1, {3}, 140},
      {"timer out, nobody", 0, 0, 4.0f, 1.0f, 0.0f, 1, {}, 30},
      {"facing right, pushed left", 5, 0, 4.0f, 1.0f, -0.5f, 1, {3}, 140},
      {"facing right, pushed right", 5, 0, 4.0f, 1.0f, 0.5f, 1, {}, 4},
      {"facing left, pushed right", 5, 0, 4.0f, -1.0f, 0.5f, 1, {3}, 140},
      {"facing left, pushed left", 5, 0, 4.0f, -1.0f, -0.5f, 1, {}, 4},
      {"facing left, not pushed", 5, 0, 4.0f, -1.0f, 0.0f, 1, {}, 4},
      {"facing zero", 5, 0, 4.0f, 0.0f, 0.5f, 1, {}, 4},
      {"attack, then pushed back", 5, item_morrowen_fixture::kFighterGObj, 4.0f, 1.0f, -0.5f, 0, {4, 3}, 140},
      {"negative timer counts on", 0xFFFFFFF6, 0, 4.0f, 1.0f, 0.0f, 1, {}, 0xFFFFFFF5},
  };
  // The enemy's own position, x 1 and y 0, against which the fighter's x of 4 or -4 is ahead or
  // behind.
  put(kItem + 0x4C, 1.0f);
  put(kItem + 0x50, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kItem + 0xE1C, c.timer);
    f.set_u32(kItem + 0xE18, 7);
    // The lunge cooldown word is put back to 0 so that each row starts alike, whatever an earlier
    // row did.
    f.set_u32(kItem + 0xE20, 0);
    put(kItem + 0x2C, c.facing);
    put(kItem + 0x70, c.v70);
    nearest = c.nearest;
    fighter_pos[0] = c.fighter_x;
    fighter_pos[1] = 0.0f;
    // A draw of 0 means attack; the rows with 1 let the opponent ahead go by.
    randi = c.attack_draw;
    run(kWalkPhys);
    // The attack row with a push expects both 4 and 3: entering the lunge does not end the
    // function, and the push check after it still sends the enemy into the look around.
    EXPECT_EQ(states(), c.entered);
    EXPECT_EQ(word(kItem + 0xE1C), c.timer_after);
    // The step count rises by one whichever way the frame went, since neither the lunge nor the
    // look-around entry touches it.
    EXPECT_EQ(word(kItem + 0xE18), 8u);
    const auto turn = f.calls_to(at::it_8027C8D0).at(0);
    EXPECT_EQ(turn.arg(3), kItem + 0x40);
    EXPECT_EQ(turn.arg(4), kItem + 0x4CC);
    EXPECT_EQ(turn.farg(1), f64(c.facing));
    // The velocity is turned to the floor last, after a possible state change, so it works on what
    // the new state's entry stored.
    EXPECT_EQ(called().back(), at::it_8027C8D0);
  }
}

// The ground step's result decides first. Any nonzero value counts as standing, 0x80000000
// included, and then a wall leads to the look around. With no floor the wall is not even asked
// for, so a wall of 8 together with a result of 0 gives the fall alone.
TEST_F(MorrowenStates, WalkCollisionLooksAroundAtEdgesAndWallsAndFallsOffTheFloor) {
  struct Case {
    u32 on, wall;
    std::vector<u32> entered;
  };
  for (const Case& c : {Case{1, 0, {}}, Case{1, 8, {3}}, Case{0x80000000, 4, {3}}, Case{0, 8, {10}}}) {
    SCOPED_TRACE(::testing::Message() << c.on << " " << c.wall);
    step = c.on;
    wall = c.wall;
    EXPECT_EQ(run(kWalkColl), 0u);
    const auto ground = f.calls_to(at::it_8026D8A4).at(0);
    EXPECT_EQ(ground.arg(3), kGObj);
    // The look-around entry is handed to the ground step as its callback, so an edge can change
    // the state while the step is still running.
    EXPECT_EQ(ground.arg(4), kLook);
    EXPECT_EQ(count(at::it_80276308), c.on != 0 ? 1u : 0u);
    EXPECT_EQ(states(), c.entered);
    EXPECT_EQ(called().back(), at::it_8027C794);
  }
}

// The timer is lowered on each frame with no stop at 0, and the turn happens on the frame that
// finds exactly 0. Going on to -1 and -2 is what keeps the turn from repeating while the animation
// still plays.
TEST_F(MorrowenStates, LookAroundTurnsOnceAtZeroAndWalksAtTheEnd) {
  struct Case {
    u32 timer;
    f32 facing, facing_after;
    u32 anim, timer_after;
    std::vector<u32> entered;
  };
  const Case cases[] = {
      {3, 1.0f, 1.0f, 1, 2, {}},           {0, 1.0f, -1.0f, 1, 0xFFFFFFFF, {}},
      {0, -1.0f, 1.0f, 1, 0xFFFFFFFF, {}}, {0xFFFFFFFF, 1.0f, 1.0f, 1, 0xFFFFFFFE, {}},
      {3, 1.0f, 1.0f, 0, 90, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    f.set_u32(kItem + 0xE1C, c.timer);
    put(kItem + 0x2C, c.facing);
    animation_runs = c.anim;
    EXPECT_EQ(run(kLookAnim), 0u);
    EXPECT_EQ(get(kItem + 0x2C), c.facing_after);
    if (c.timer == 0) {
      // The collision side takes the facing as an integer: -1.0 becomes 0xFFFFFFFF and 1.0 becomes
      // 1.
      EXPECT_EQ(f.calls_to(at::mpCollSetFacingDir).at(0).arg(4), c.facing_after == -1.0f ? 0xFFFFFFFFu : 1u);
    }
    // In the last row the timer is 90 after the walk entry. That entry keeps a nonzero timer, so
    // the walk following a look around lasts 90 frames in place of the attribute's time.
    EXPECT_EQ(word(kItem + 0xE1C), c.timer_after);
    EXPECT_EQ(states(), c.entered);
  }
}

// These callbacks share one shape: take a step, handing it the state entry for a change of
// footing, then call it_8027C794 and return 0. Grounded states hand over the fall, the falling
// state hands over the stand.
TEST_F(MorrowenStates, GroundAndAirStepsHandTheirCallbacks) {
  struct Case {
    u32 fn, step, callback;
  };
  const Case cases[] = {
      {0x802E8FFC, at::it_8026D62C, kFall}, {0x802E9D14, at::it_8026D62C, kFall}, {0x802EA0A4, at::it_8026D62C, kFall},
      {0x802E98A4, at::it_8026D6F4, kFall}, {0x802E99C4, at::it_8026D6F4, kFall}, {0x802E9B64, at::it_8026D6F4, kFall},
      {kFallColl, at::it_8026E414, kStand},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    // A result with several bits set, to show that these callbacks ignore what the step returns.
    step = 0x0F;
    EXPECT_EQ(run(c.fn), 0u);
    EXPECT_EQ(called(), (std::vector<u32>{c.step, at::it_8027C794}));
    EXPECT_EQ(f.calls_to(c.step).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(c.step).at(0).arg(4), c.callback);
    EXPECT_EQ(f.calls_to(at::it_8027C794).at(0).arg(3), kGObj);
  }
}

// Gravity is expected in f1 and the falling-speed limit in f2. The two values differ, so swapped
// arguments would show.
TEST_F(MorrowenStates, FallAndThrownGravityTakeTheCommonAttributes) {
  for (const u32 fn : {kFallPhys, kThrownPhys}) {
    run(fn);
    const auto g = f.calls_to(at::it_80272860).at(0);
    EXPECT_EQ(g.arg(3), kGObj);
    EXPECT_EQ(g.farg(1), 0.125);
    EXPECT_EQ(g.farg(2), 2.75);
  }
}

// Both limits are inclusive: at 36 the old 9.0 is untouched, at 37 and 113 the velocity is facing
// times 2.5, and at 114 it is stopped. The comparison is signed, so 0x80000000 counts as before
// the lunge and leaves the velocity alone.
TEST_F(MorrowenStates, LungeMovesBetween37And113) {
  struct Case {
    u32 timer;
    f32 vel_after;
  };
  put(kItem + 0x2C, -1.0f);
  for (const Case c : {Case{0, 9.0f}, Case{36, 9.0f}, Case{37, -2.5f}, Case{113, -2.5f}, Case{114, 0.0f},
                       Case{0x7FFFFFFF, 0.0f}, Case{0x80000000, 9.0f}}) {
    SCOPED_TRACE(c.timer);
    put(kItem + 0x40, 9.0f);
    f.set_u32(kItem + 0xE1C, c.timer);
    run(kLungePhys);
    EXPECT_EQ(get(kItem + 0x40), c.vel_after);
    // The count is raised in all three phases, and at 0x7FFFFFFF it wraps to 0x80000000.
    EXPECT_EQ(word(kItem + 0xE1C), c.timer + 1);
    EXPECT_TRUE(f.calls().empty());
  }
}

// A wall matters only once the animation has ended; while it runs, the row with wall 8 enters
// nothing. In the open the timer is 1 after the walk entry, which keeps nonzero values, so the
// enemy is ready to look around or walk on after a single counted frame.
TEST_F(MorrowenStates, LungeEndsAtAWallOrWalksOnWithAOneFrameTimer) {
  struct Case {
    const char* what;
    u32 anim, wall;
    std::vector<u32> entered;
    u32 timer;
  };
  const Case cases[] = {
      {"lunging", 1, 8, {}, 50},
      {"ended at a wall", 0, 8, {3}, 140},
      {"ended in the open", 0, 0, {2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    moving();
    f.set_u32(kItem + 0xE1C, 50);
    animation_runs = c.anim;
    wall = c.wall;
    EXPECT_EQ(run(kLungeColl), 0u);
    EXPECT_EQ(f.calls_to(at::it_8026D62C).at(0).arg(4), kFall);
    EXPECT_EQ(states(), c.entered);
    EXPECT_EQ(word(kItem + 0xE1C), c.timer);
    const std::vector<u32> seq = called();
    ASSERT_GE(seq.size(), 2u);
    // Turning the velocity to the floor and it_8027C794 come last in each case, also after a state
    // change.
    EXPECT_EQ(seq[seq.size() - 2], at::it_8027C8D0);
    EXPECT_EQ(seq.back(), at::it_8027C794);
    EXPECT_EQ(f.calls_to(at::it_8027C8D0).at(0).arg(4), kItem + 0x4CC);
    // The look-around entry has zeroed the velocity, so a lunge that ends at a wall leaves no
    // speed behind.
    if (c.wall != 0 && c.anim == 0) {
      EXPECT_EQ(get(kItem + 0x40), 0.0f);
    }
  }
}

// The cooldown at 0xE20 is reloaded from the signed halfword at 0x1C, so 0xFFFF arrives as -1. The
// timer is cleared before the stand entry, which would otherwise carry the 9 into the wait.
TEST_F(MorrowenStates, LetGoEndsInTheWaitWithTheCooldownReloaded) {
  f.set_u16(item_morrowen_fixture::kAttrs + 0x1C, 0xFFFF);
  f.set_u32(kItem + 0xE1C, 9);
  animation_runs = 0;
  EXPECT_EQ(run(kLetGoAnim), 0u);
  EXPECT_EQ(word(kItem + 0xE20), 0xFFFFFFFFu);
  EXPECT_EQ(word(kItem + 0xE1C), 0u);
  EXPECT_EQ(called(), (std::vector<u32>{at::it_80272C6C, at::it_8027CAD8, at::Item_80268E5C}));
  EXPECT_EQ(states(), std::vector<u32>{1});
  // While the animation runs, the callback ends after asking about it and no state is entered.
  animation_runs = 1;
  run(kLetGoAnim);
  EXPECT_EQ(called(), std::vector<u32>{at::it_80272C6C});
}

// The rows sit on both sides of each boundary: variant 0 up to step 26, 1 from 27, 2 from 42, 3
// from 66, and from 81 the lying box, mode 2. The step count is signed, so 0x80000000 falls in the
// first stage.
TEST_F(MorrowenStates, CollapseBoxStagesThenLyingDown) {
  box_stand_in();
  struct Case {
    u32 steps, mode, variant;
  };
  const Case cases[] = {{0x80000000, 1, 0}, {26, 1, 0}, {27, 1, 1}, {41, 1, 1}, {42, 1, 2},
                        {65, 1, 2},         {66, 1, 3}, {80, 1, 3}, {81, 2, 0}, {0x7FFFFFFF, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    f.set_u32(kItem + 0xE18, c.steps);
    EXPECT_EQ(run(kCollapseAnim), 0u);
    EXPECT_EQ(boxes(), (std::vector<std::pair<u32, u32>>{{c.mode, c.variant}}));
    EXPECT_EQ(f.calls_to(kBoxFn).at(0).arg(3), kGObj);
    const bool lies = c.mode == 2;
    EXPECT_EQ(states(), (lies ? std::vector<u32>{8} : std::vector<u32>{}));
    // The lying-down entry clears the step count, and the collapse adds its one afterwards, so the
    // new state begins with 1 and not 0.
    EXPECT_EQ(word(kItem + 0xE18), lies ? 1u : c.steps + 1);
  }
}

// Getting up begins with the lying box, mode 2, which the collapse ended on, then passes through
// the variants of mode 3 from step 46 and reaches mode 0 from step 261. The boxes follow the step
// count alone; leaving the state depends on the end of the animation.
TEST_F(MorrowenStates, GetUpBoxStagesThenStandsForTenFrames) {
  box_stand_in();
  struct Case {
    u32 steps, mode, variant;
  };
  const Case cases[] = {{0x80000000, 2, 0}, {45, 2, 0},  {46, 3, 1},  {86, 3, 1},  {87, 3, 2},  {129, 3, 2},
                        {130, 3, 3},        {169, 3, 3}, {170, 3, 4}, {260, 3, 4}, {261, 0, 0}, {0x7FFFFFFF, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    f.set_u32(kItem + 0xE18, c.steps);
    f.set_u32(kItem + 0xE1C, 3);
    animation_runs = 1;
    EXPECT_EQ(run(kGetUpAnim), 0u);
    EXPECT_EQ(boxes(), (std::vector<std::pair<u32, u32>>{{c.mode, c.variant}}));
    EXPECT_EQ(word(kItem + 0xE18), c.steps + 1);
    EXPECT_TRUE(states().empty());
  }
  // At the end the timer becomes 10, and the stand entry keeps it. That entry also sets bit 0x20
  // of 0xDCB again, which lying down had cleared.
  animation_runs = 0;
  f.set_u8(kItem + 0xDCB, 0);
  run(kGetUpAnim);
  EXPECT_EQ(word(kItem + 0xE1C), 10u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0x20u);
  EXPECT_EQ(states(), std::vector<u32>{1});
}

// Each box stage is its own call site, in the order of the stages.
TEST_F(MorrowenStates, BoxStagesReturnToTheirOwnSites) {
  box_stand_in();
  // Gives the offset to which the box function returns for a given step count. The animation is
  // kept running so that the run stays in the stage and enters no other state.
  const auto site_of = [&](u32 fn, u32 steps) {
    f.set_u32(kItem + 0xE18, steps);
    animation_runs = 1;
    run(fn);
    return testing::return_offsets(f, fn, kBoxFn).at(0);
  };
  std::vector<u32> collapse, get_up;
  // One step count from inside each stage. The strict comparison below fails if two stages share a
  // call site or if a later stage is called from an earlier place.
  for (const u32 s : {0u, 30u, 50u, 70u, 90u}) collapse.push_back(site_of(kCollapseAnim, s));
  for (const u32 s : {0u, 50u, 100u, 150u, 200u, 300u}) get_up.push_back(site_of(kGetUpAnim, s));
  for (u32 i = 1; i < collapse.size(); ++i) EXPECT_LT(collapse[i - 1], collapse[i]);
  for (u32 i = 1; i < get_up.size(); ++i) EXPECT_LT(get_up[i - 1], get_up[i]);
}

// Both callbacks turn the velocity to the floor and then tilt the enemy, with the same arguments.
// They differ in the timer: lying counts 4 down to 3, collapsing leaves it at 4.
TEST_F(MorrowenStates, CollapseAndLyingPhysicsTurnAndTiltToTheFloor) {
  put(kItem + 0x2C, -1.0f);
  for (const u32 fn : {kCollapsePhys, kLiePhys}) {
    SCOPED_TRACE(fn);
    f.set_u32(kItem + 0xE1C, 4);
    run(fn);
    const auto turn = f.calls_to(at::it_8027C8D0).at(0);
    EXPECT_EQ(turn.arg(3), kItem + 0x40);
    EXPECT_EQ(turn.arg(4), kItem + 0x4CC);
    EXPECT_EQ(turn.farg(1), -1.0);
    const auto tilt = f.calls_to(at::it_8027C0A8).at(0);
    EXPECT_EQ(tilt.arg(3), kGObj);
    EXPECT_EQ(tilt.farg(1), -1.0);
    EXPECT_EQ(tilt.farg(2), 5.0);
    EXPECT_EQ(word(kItem + 0xE1C), fn == kLiePhys ? 3u : 4u);
  }
  // A timer of 0 starts the getting up, and the tilt still follows in the same frame, after the
  // state change.
  f.set_u32(kItem + 0xE1C, 0);
  run(kLiePhys);
  EXPECT_EQ(states(), std::vector<u32>{9});
  EXPECT_EQ(called().back(), at::it_8027C0A8);
}

// The timer is a 32-bit product with a signed scale, and overflow wraps: 7 times 0xFFFE is -14, or
// 0xFFFFFFF2, and 0x40000001 times 4 keeps just the 4. Zero damage gives a timer of 0, which ends
// the lying on its first physics frame.
TEST_F(MorrowenStates, LyingDownLastsDamageTimesTheScale) {
  struct Case {
    u32 damage;
    u16 scale;
    u32 timer;
  };
  for (const Case c : {Case{30, 4, 120}, Case{0, 4, 0}, Case{7, 0xFFFE, 0xFFFFFFF2}, Case{0x40000001, 4, 4},
                       Case{0xFFFFFFFF, 0x8000, 0x8000}}) {
    SCOPED_TRACE(c.damage);
    moving();
    f.set_u32(kItem + 0xC9C, c.damage);
    f.set_u16(item_morrowen_fixture::kAttrs + 0x1A, c.scale);
    f.set_u8(kItem + 0xDCB, 0xFF);
    f.set_u32(kItem + 0xE18, 9);
    const mem::WriteLog log = logged(kLie);
    EXPECT_EQ(velocity_stores(log), (std::vector<u32>{0x48, 0x44, 0x40}));
    // 0xFF becoming 0xDF shows that bit 0x20 alone is cleared, the one the stand entry sets.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0xDFu);
    EXPECT_EQ(word(kItem + 0xE1C), c.timer);
    EXPECT_EQ(word(kItem + 0xE18), 0u);
    EXPECT_EQ(states(), std::vector<u32>{8});
    EXPECT_EQ(state_flags(), std::vector<u32>{2});
  }
}

// If the launch reports nonzero, the upward speed is raised to at least 0.2: 0.15 becomes 0.2,
// while 0.5 stays. A NaN fails the comparison and is kept. If it reports 0, the speed is left as
// it is and it_802762B0 is called in place of it_802762BC.
TEST_F(MorrowenStates, HitBounceLaunchesWithAFloorUnderTheRise) {
  struct Case {
    u32 launch;
    f32 vel_y, after;
    u32 airborne_call;
  };
  // A negative word as the bounce time, to show that all 32 bits are copied into the timer. The
  // bounce animation neither counts such a value down nor leaves the state on it.
  f.set_u32(item_morrowen_fixture::kAttrs + 0x04, 0xFFFFFFF0);
  for (const Case c : {Case{1, 0.15f, 0.2f, at::it_802762BC}, Case{1, 0.5f, 0.5f, at::it_802762BC},
                       Case{1, 0.2f, 0.2f, at::it_802762BC}, Case{1, kNaN, kNaN, at::it_802762BC},
                       Case{0, 0.15f, 0.15f, at::it_802762B0}}) {
    SCOPED_TRACE(c.vel_y);
    launch = c.launch;
    put(kItem + 0x44, c.vel_y);
    put(kItem + 0x2C, 1.0f);
    put(kItem + 0x30, -1.0f);
    run(kBounce);
    EXPECT_EQ(f.calls_to(at::it_8027B798).at(0).arg(4), kItem + 0x40);
    if (std::isnan(c.after)) {
      EXPECT_TRUE(std::isnan(get(kItem + 0x44)));
    } else {
      EXPECT_EQ(get(kItem + 0x44), c.after);
    }
    EXPECT_EQ(f.calls_to(c.airborne_call).at(0).arg(3), kItem);
    // The facing ends equal to the value at 0x30, and the collision side is told the same
    // direction.
    EXPECT_EQ(get(kItem + 0x2C), -1.0f);
    EXPECT_EQ(f.calls_to(at::mpCollSetFacingDir).at(0).arg(4), 0xFFFFFFFFu);
    EXPECT_EQ(word(kItem + 0xE1C), 0xFFFFFFF0u);
    EXPECT_EQ(word(kItem + 0xE20), 0xFFFF8001u);
    EXPECT_EQ(states(), std::vector<u32>{11});
    EXPECT_EQ(state_flags(), std::vector<u32>{1});
  }
}

// The rise is multiplied by 0.3 and replaced if the result is too small. From 0.5 comes 0.15,
// which is kept although it is below 0.2; from 0.3 comes 0.09, which is replaced by 0.2. A NaN
// gravity makes the comparison fail, so the product stays. The launch result makes no difference
// to this.
TEST_F(MorrowenStates, LyingBounceTakesAThirdOfTheRiseWithAFloor) {
  struct Case {
    u32 launch;
    f32 vel_y, gravity, after;
  };
  const Case cases[] = {
      {1, 1.0f, 0.1f, 0.3f * 1.0f}, {1, 0.2f, 0.1f, 0.1f + 0.1f}, {0, 0.5f, 0.1f, 0.3f * 0.5f},
      {0, 0.3f, 0.1f, 0.1f + 0.1f}, {0, 0.5f, kNaN, 0.3f * 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vel_y);
    launch = c.launch;
    put(kItem + 0x40, 5.0f);
    put(kItem + 0x44, c.vel_y);
    put(item_morrowen_fixture::kCommonAttrs + 0x10, c.gravity);
    f.set_u32(kItem + 0xE18, 9);
    run(kLyingBounce);
    EXPECT_EQ(get(kItem + 0x40), 0.0f);
    EXPECT_EQ(get(kItem + 0x44), c.after);
    // The step count starts at 1 whatever it held before, and the timer at a fixed 12 where the
    // standing bounce takes an attribute.
    EXPECT_EQ(word(kItem + 0xE18), 1u);
    EXPECT_EQ(word(kItem + 0xE1C), 12u);
    EXPECT_EQ(word(kItem + 0xE20), 0xFFFF8001u);
    EXPECT_EQ(states(), std::vector<u32>{12});
    EXPECT_EQ(state_flags(), std::vector<u32>{1});
  }
}

// The state is left when the timer is exactly 0 and the airborne word at 0xC0 is 0. A timer of 1
// drops to 0 and waits one more frame even on the ground. A negative timer is neither lowered nor
// taken as finished, so the bounce goes on.
TEST_F(MorrowenStates, BounceWaitsForTheTimerThenTheGround) {
  struct Case {
    u32 fn, timer, airborne;
    u32 timer_after;
    std::vector<u32> entered;
  };
  const Case cases[] = {
      {kBounceAnim, 2, 0, 1, {}},
      {kBounceAnim, 1, 0, 0, {}},
      {kBounceAnim, 0, 0, 0, {1}},
      {kBounceAnim, 0, 1, 0, {}},
      {kBounceAnim, 0xFFFFFFF0, 0, 0xFFFFFFF0, {}},
      {kLyingBounceAnim, 2, 0, 1, {}},
      {kLyingBounceAnim, 1, 0, 0, {}},
      {kLyingBounceAnim, 0, 0, 120, {8}},
      {kLyingBounceAnim, 0, 1, 0, {}},
      {kLyingBounceAnim, 0xFFFFFFF0, 0, 0xFFFFFFF0, {}},
  };
  // Damage for the lying-down entry, which turns 30 into the timer of 120 expected in its row.
  f.set_u32(kItem + 0xC9C, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " " << c.timer << " " << c.airborne);
    f.set_u32(kItem + 0xE1C, c.timer);
    f.set_u32(kItem + 0xC0, c.airborne);
    EXPECT_EQ(run(c.fn), 0u);
    EXPECT_EQ(word(kItem + 0xE1C), c.timer_after);
    EXPECT_EQ(states(), c.entered);
  }
}

// Gravity acts only if the word at 0xC0 is exactly 1: then 1.0 falls by 0.125 to 0.875, while 2
// behaves like 0.
TEST_F(MorrowenStates, LyingBounceGravityAndStepsByTheAirborneWord) {
  for (const u32 airborne : {0u, 1u, 2u}) {
    SCOPED_TRACE(airborne);
    put(kItem + 0x44, 1.0f);
    f.set_u32(kItem + 0xC0, airborne);
    run(kLyingBouncePhys);
    EXPECT_EQ(get(kItem + 0x44), airborne == 1 ? 0.875f : 1.0f);
  }
  struct Case {
    u32 airborne, bits;
    std::vector<u32> seq;
    bool stopped;
  };
  // In the air the bits returned by the step decide: 0x0C leads to it_8027781C, and 0x01 to
  // it_802762B0 and a full stop. With 0x0D both happen, in that order. On the ground another step
  // is taken and the same bits have no effect.
  const Case cases[] = {
      {1, 0, {at::it_8026DB40, at::it_8027C794}, false},
      {1, 0x0C, {at::it_8026DB40, at::it_8027781C, at::it_8027C794}, false},
      {1, 0x01, {at::it_8026DB40, at::it_802762B0, at::it_8027C794}, true},
      {1, 0x0D, {at::it_8026DB40, at::it_8027781C, at::it_802762B0, at::it_8027C794}, true},
      {0, 0x0D, {at::it_8026D82C, at::it_8027C794}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    moving();
    f.set_u32(kItem + 0xC0, c.airborne);
    step = c.bits;
    const mem::WriteLog log = logged(kLyingBounceColl);
    EXPECT_EQ(called(), c.seq);
    EXPECT_EQ(velocity_stores(log), (c.stopped ? std::vector<u32>{0x48, 0x44, 0x40} : std::vector<u32>{}));
    if (c.stopped) {
      EXPECT_EQ(f.calls_to(at::it_802762B0).at(0).arg(3), kItem);
    }
  }
}

// Both states loop by entering themselves again when the animation ends. The flags differ, 2 for
// carried and 0x12 for thrown, and must be the same on each restart.
TEST_F(MorrowenStates, CarriedAndThrownAnimationsRestartAtTheirEnd) {
  for (const auto& [fn, state, bits] : {std::tuple{kCarriedAnim, 13u, 2u}, {kThrownAnim, 14u, 0x12u}}) {
    SCOPED_TRACE(fn);
    animation_runs = 0;
    EXPECT_EQ(run(fn), 0u);
    EXPECT_EQ(states(), std::vector<u32>{state});
    EXPECT_EQ(state_flags(), std::vector<u32>{bits});
    animation_runs = 1;
    EXPECT_EQ(run(fn), 0u);
    EXPECT_TRUE(states().empty());
  }
}

// The base function's result is returned as it is and not reduced to 0 or 1, which the row value
// 0x80000000 shows. The thrown collision also has to pass 0 in r4.
TEST_F(MorrowenStates, CollisionsThatEndTheEnemyPassTheBaseResultOn) {
  struct Case {
    u32 fn, callee;
    bool r4_zero;
  };
  for (const Case c : {Case{kThrownColl, at::it_8027C824, true}, Case{kBouncingColl, at::it_8027C79C, false},
                       Case{kFreeFallColl, at::it_8026DFB0, false}}) {
    SCOPED_TRACE(c.fn);
    for (const u32 result : {0u, 1u, 0x80000000u}) {
      step = result;
      EXPECT_EQ(run(c.fn), result);
      EXPECT_EQ(called(), std::vector<u32>{c.callee});
      EXPECT_EQ(f.calls_to(c.callee).at(0).arg(3), kGObj);
      if (c.r4_zero) {
        EXPECT_EQ(f.calls_to(c.callee).at(0).arg(4), 0u);
      }
    }
  }
  // The exception: this collision callback returns 0 whatever happens.
  EXPECT_EQ(run(kTowardCameraColl), 0u);
  EXPECT_EQ(called(), std::vector<u32>{at::it_8027C794});
}

// Both entries go airborne before the velocity is set up. The first also turns to the direction
// held at 0x30 and clears the word at 0xDEC.
TEST_F(MorrowenStates, KnockedAwayEntries) {
  put(kItem + 0x2C, 1.0f);
  put(kItem + 0x30, -1.0f);
  f.set_u32(kItem + 0xDEC, 0x44);
  run(kKnockedAway);
  EXPECT_EQ(called(), (std::vector<u32>{at::it_802762BC, at::it_8027B964, at::Item_80268E5C}));
  EXPECT_EQ(f.calls_to(at::it_802762BC).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(at::it_8027B964).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(at::it_8027B964).at(0).arg(4), 0u);
  EXPECT_EQ(get(kItem + 0x2C), -1.0f);
  EXPECT_EQ(word(kItem + 0xDEC), 0u);
  EXPECT_EQ(states(), std::vector<u32>{15});
  EXPECT_EQ(state_flags(), std::vector<u32>{3});

  run(kTowardCamera);
  // The airborne call comes twice, before and after it_8027BA54, which receives the address of the
  // velocity.
  EXPECT_EQ(called(), (std::vector<u32>{at::it_802762BC, at::it_8027BA54, at::it_802762BC, at::Item_80268E5C}));
  EXPECT_EQ(f.calls_to(at::it_8027BA54).at(0).arg(4), kItem + 0x40);
  EXPECT_EQ(f.calls_to(at::it_802762BC).at(1).arg(3), kItem);
  EXPECT_EQ(states(), std::vector<u32>{16});
  EXPECT_EQ(state_flags(), std::vector<u32>{3});
}

// Two frames at gravity 0.5 take -100 to -101. A limited fall would have been pulled back to its
// limit, and the empty call list shows that the gravity is applied in place.
TEST_F(MorrowenStates, TowardTheCameraAndFreeFallHaveGravityWithoutALimit) {
  put(item_morrowen_fixture::kCommonAttrs + 0x10, 0.5f);
  for (const u32 fn : {kTowardCameraPhys, kFreeFallPhys}) {
    put(kItem + 0x44, -100.0f);
    run(fn);
    run(fn);
    EXPECT_EQ(get(kItem + 0x44), -101.0f);
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(MorrowenStates, TrivialCallbacksReturnZeroAndEmptyOnesDoNothing) {
  for (const u32 fn :
       {0x802E8F7Cu, 0x802E9354u, 0x802E9948u, 0x802E9D94u, 0x802EA008u, 0x802EA308u, 0x802EA394u, 0x802EA3D8u}) {
    SCOPED_TRACE(fn);
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(fn);
    // r3 went in holding the object's address, so a 0 here was put there by the function.
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(log.empty());
  }
  for (const u32 fn : {0x802E9B60u, 0x802E9D10u, 0x802EA004u, 0x802EA0A0u, 0x802EA150u, 0x802EA310u}) {
    SCOPED_TRACE(fn);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(fn);
    // These return nothing: r3 still holds the object's address, and there are neither writes nor
    // calls.
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(f.calls().empty());
  }
}

// Every function that calls out does so from inside its own frame.
TEST_F(MorrowenStates, EveryCalleeSeesItsCallersFrame) {
  // Chosen so that branches with callees are taken: animations have ended, the floor is there, a
  // wall is touched and an opponent is near.
  animation_runs = 0;
  step = 1;
  wall = 8;
  nearest = item_morrowen_fixture::kFighterGObj;
  for (const auto& [fn, size] : kFrames) {
    if (fn == 0x802EAF28) continue;
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    // Set again for each function, since the one before may have changed the state fields.
    f.set_u32(kItem + 0xE0C, 0x80AB0000);
    f.set_u32(kItem + 0xE1C, 0);
    f.set_u32(kItem + 0xE20, 0);
    f.set_u32(kItem + 0x24, 2);
    f.set_u32(kItem + 0xC0, 1);
    f.clear_calls();
    // Two functions take other arguments than the rest: one a different address in r3, the other a
    // fighter in r4.
    f.cpu().regs.gpr[3] = fn == 0x802EA9FC ? 0x80700000 : kGObj;
    f.cpu().regs.gpr[4] = fn == 0x802EAAEC ? item_morrowen_fixture::kFighterGObj : 1;
    f.cpu().regs.gpr[5] = 1;
    f.call(fn);
    // The stack pointer has to be back where it started, so the frame was released on the path
    // taken.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    expect_frame(fn);
  }
}

// A floor edge and a lost floor in one frame: the edge callback (the look
// around) runs inside the ground step, the fall after it, and the fall
// scales the velocity the look-around zeroed.
TEST_F(MorrowenStates, EdgeThenLostFloorEndsFallingWithoutSpeed) {
  // Stands in for a ground step that finds an edge: it calls the callback it was given in r4 and
  // then returns 0 for a lost floor. The nested call overwrites the link register, so it is saved
  // and put back before returning.
  f.stub(at::it_8026D8A4, [](rt::Cpu& c) {
    const u32 lr = c.regs.lr;
    testing::call_keeping_callee_saved(c, c.regs.gpr[4], at::it_8026D8A4 + 0x40);
    c.regs.lr = lr;
    c.regs.gpr[3] = 0;
  });
  moving();
  f.set_u32(kItem + 0xE1C, 6);
  EXPECT_EQ(run(kWalkColl), 0u);
  EXPECT_EQ(states(), (std::vector<u32>{3, 10}));
  // The look around had set the timer to 140; the fall entry after it clears it again.
  EXPECT_EQ(word(kItem + 0xE1C), 0u);
  EXPECT_EQ(get(kItem + 0x40), 0.0f);
  // With the floor gone the wall check is skipped, even though the edge callback has already run.
  EXPECT_EQ(count(at::it_80276308), 0u);
}

// The look-around's turn flips the sign bit, also of a zero or NaN facing.
TEST_F(MorrowenStates, LookAroundTurnFlipsTheSignBit) {
  // The facings are given as bit patterns because a comparison of floats could not tell 0 from -0
  // and would fail on NaN.
  for (const auto& [before, after] : {std::pair{0x00000000u, 0x80000000u},
                                      {0x80000000u, 0x00000000u},
                                      {0x7FC00001u, 0xFFC00001u},
                                      {0x3F000000u, 0xBF000000u}}) {
    SCOPED_TRACE(before);
    f.set_u32(kItem + 0xE1C, 0);
    f.set_u32(kItem + 0x2C, before);
    run(kLookAnim);
    EXPECT_EQ(word(kItem + 0x2C), after);
    // The direction handed on is 1 for all of these, also for -0.5, whereas exactly -1.0 gives
    // 0xFFFFFFFF in the test of the timer above.
    EXPECT_EQ(f.calls_to(at::mpCollSetFacingDir).at(0).arg(4), 1u);
  }
}

}  // namespace
}  // namespace item_morrowen_states_test
}  // namespace korv::game::item_morrowen_states_test
