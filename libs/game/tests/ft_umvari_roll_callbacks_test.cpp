// Umvari's rolling side special, the callbacks the routine tables leave:
// both start animations (the launch velocities and their order, the rate
// stopped), the start states' physics and floor switches, the ground
// roll's turn-around and button end, the other loops' button ends, the end
// states' physics and collisions, and the turn-around's and the ground
// roll's collisions: the floor variant, the wall hit's record (contact
// point, angle, effect, quake, rumble) on either side, and the take-off.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_umvari_roll_callbacks_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Guest addresses of the callbacks the tests run. They are kept apart from the callee addresses
// below, which are handed to plant so that the calls can be recorded and answered.
constexpr u32 kStart0Anim = 0x8012F654, kStart1Anim = 0x80130368, kLoop0Iasa = 0x80130DBC;
constexpr u32 kLoop1Iasa = 0x80130F7C, kLoop2Iasa = 0x80130FEC, kLoop3Iasa = 0x80131050;
constexpr u32 kStart0Phys = 0x801310C4, kStart1Phys = 0x80131654, kLandingPhys = 0x801317A4;
constexpr u32 kEndPhys = 0x80131618, kStart0Coll = 0x801317DC, kLoop0Coll = 0x8013187C;
constexpr u32 kLoop1Coll = 0x80131B60, kEndColl = 0x80131E74, kStart1Coll = 0x80131ED4;
constexpr u32 kLandingColl = 0x801328F0;
constexpr u32 kSequence = 0x8012EB48, kEnd = 0x8012F0DC;
constexpr u32 kFramesLeft = 0x8006F238, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kSetAnimRate = 0x8006F190;
constexpr u32 kFall = 0x8007D494, kOnFloor = 0x80082708, kLanded = 0x80081D0C, kDeaccel = 0x8007C930;
constexpr u32 kSelfMove = 0x8007CB74, kAttacksOff = 0x8007AFF8, kSetRotX = 0x8007592C, kSetRotY = 0x80075AF0;
constexpr u32 kSetRotZ = 0x80075CB4, kFastFloor = 0x80082888, kSlowFloor = 0x80082978, kAtan2 = 0x80022C30;
constexpr u32 kSpawn = 0x8005FDDC, kQuake = 0x80030E44, kRumble = 0x8007EBAC;
// The constructor stores kAttrs in the fighter's word at 0x2D4, so a callback that reads its
// attributes through that pointer finds the values written by attr. kBox is the second argument
// the floor checks must receive.
constexpr u32 kAttrs = 0x80640000, kBox = 0x803CEDA4;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The four callback installs in the order the code must make them, already formatted as log lines.
// The addresses are kFighter plus 0x21E4, 0x21DC, 0x21C0 and 0x21F8, so this list can be spliced
// in front of or behind lines made by store.
const std::vector<std::string> kSlots = {"806121E4: 8012EC7C", "806121DC: 8012EDE8", "806121C0: 8012EFF4",
                                         "806121F8: 8013295C"};

// Formats one expected log line as address and raw word, so store(0x2364, 0) gives "80612364:
// 00000000". Floats go in through bits, which keeps negative zero and not-a-number values distinct
// where a float comparison would not.
std::string store(u32 offset, u32 value) { return fmt::format("{:08X}: {:08X}", kFighter + offset, value); }
// Takes the first list by value, so appending never changes the caller's list. That matters
// because kSlots and the shared prefixes are used again for other cases.
std::vector<std::string> then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Deliberately lopsided in place of a real arctangent, so that swapped arguments give another
// result: y = -0.25 and x = 0.75 yield -1.75, while the swapped pair yields 1.25.
f64 skewed_atan2(f64 y, f64 x) { return y - 2.0 * x; }
// The product of two singles is exact in double, so this rounds once, on the way back to single.
// The tests compare the result bit by bit.
f32 times(f32 a, f32 b) { return f32(f64(a) * f64(b)); }

// Fighter bench shared by the tests. Cases build their own local instance instead of using the one
// gtest supplies, so the call log, the store log and the memory start fresh for each row.
struct UmvariRollCallbacks : ft_state_test::FighterStateFixture {
  UmvariRollCallbacks() {
    f.register_unit("vantor/ft/kinds/ftUmvari/ftumvarispecials");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    // The animation frame in the fighter. A state change that expects frame 13.0 therefore proves
    // that the frame was carried over, while one that expects 0.0 restarts the animation.
    set_field(0x894, 13.0f);
  }
  // gtest declares TestBody pure virtual. This empty override makes the fixture a concrete type,
  // so tests can create instances of it as local variables.
  void TestBody() override {}
  void attr(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
  void attr_word(u32 offset, u32 v) { f.set_u32(kAttrs + offset, v); }
  // Demands exactly one state change and then checks its arguments. The ASSERT leaves only this
  // helper, which protects the c[0] reads; the calling test goes on after a failure.
  void expect_change(u32 state, u32 flags, f64 frame, f64 rate) {
    const auto c = state_changes();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].gobj, kGObj);
    EXPECT_EQ(c[0].state, state);
    EXPECT_EQ(c[0].flags, flags);
    EXPECT_EQ(c[0].frame, frame);
    EXPECT_EQ(c[0].rate, rate);
    EXPECT_EQ(c[0].blend, 0.0);
    EXPECT_EQ(c[0].partner, 0u);
  }
  // Checks the one call to the shared end routine. Arguments are numbered by register, so arg(3)
  // is the first integer argument and farg(1) the first float argument.
  void expect_end(u32 air, u32 flags, f64 frame) {
    const auto e = f.calls_to(kEnd);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].arg(3), kGObj);
    EXPECT_EQ(e[0].arg(4), air);
    EXPECT_EQ(e[0].arg(5), flags);
    EXPECT_EQ(e[0].farg(1), frame);
  }
};

TEST_F(UmvariRollCallbacks, TheStartAndEndInputCallbacksDoNothing) {
  for (const u32 fn : {0x80130DB8u, 0x80130FD8u}) {
    UmvariRollCallbacks t;
    // A nonzero counter is planted because some other input callbacks clear this word; here an
    // empty log shows that it is left alone.
    t.f.set_u32(kFighter + 0x2370, 5);
    t.run(fn);
    EXPECT_TRUE(t.log.empty()) << std::hex << fn;
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST_F(UmvariRollCallbacks, TheGroundStartLaunchesAtItsEnd) {
  // One frame left must stop the callback after the sequence and the query. Zero frames left takes
  // the whole path through the take-off and the state change.
  for (const u32 left : {1u, 0u}) {
    SCOPED_TRACE(left);
    UmvariRollCallbacks t;
    t.plant(kStart0Anim, {kSequence, kFramesLeft, kToAir, kChangeMotionState, kSetAnimRate});
    t.answer(kFramesLeft, left);
    t.attr(0x5C, 7.5f);
    t.attr(0x6C, -0.125f);
    // The stored speed is unsigned and gets its direction from the facing: 1.1 times -1.0 gives
    // -1.1, which is expected in both 0x80 and 0xEC. The vertical launch 7.5 comes straight from
    // attribute 0x5C.
    t.set_field(0x235C, 1.1f);
    t.set_field(0x2C, -1.0f);
    t.f.set_u32(kFighter + 0x2364, bits(-1.0f));
    t.run(kStart0Anim);
    EXPECT_EQ(t.f.calls_to(kSequence).at(0).arg(3), kGObj);
    if (left) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kSequence, kFramesLeft}));
      EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(0x2364, 0)}));
      continue;
    }
    EXPECT_EQ(t.order(), (std::vector<u32>{kSequence, kFramesLeft, kToAir, kChangeMotionState, kSetAnimRate}));
    EXPECT_EQ(t.f.calls_to(kToAir)[0].arg(3), kFighter);
    t.expect_change(361, 0x00440012, 0.0, 0.0);
    const auto rate = t.f.calls_to(kSetAnimRate)[0];
    EXPECT_EQ(rate.arg(3), kGObj);
    EXPECT_EQ(rate.farg(1), 0.0);
    const u32 v = bits(-1.1f);
    // The pending facing is cleared before the frame query, so that store shows up in the early
    // exit too. The callbacks and the launch velocities follow the state change; the order within
    // the list is part of what is checked.
    EXPECT_EQ(t.fighter_stores(), then(then({store(0x2364, 0)}, kSlots),
                                       {store(0x894, 0), store(0x80, v), store(0xEC, v), store(0x74, 0), store(0xE4, 0),
                                        store(0x84, bits(7.5f)), store(0x78, bits(-0.125f))}));
  }
}

TEST_F(UmvariRollCallbacks, TheAirStartGoesOnWithoutALaunch) {
  // 0x80000000 is negative as a signed word but still not zero. The row shows that the callback
  // goes on only at exactly zero, not at zero or below.
  for (const u32 left : {0x80000000u, 0u}) {
    SCOPED_TRACE(left);
    UmvariRollCallbacks t;
    t.plant(kStart1Anim, {kSequence, kFramesLeft, kChangeMotionState, kSetAnimRate});
    t.answer(kFramesLeft, left);
    t.f.set_u32(kFighter + 0x2370, 9);
    t.run(kStart1Anim);
    // Both words are cleared before the frame query, so these two stores are expected whether or
    // not the animation has ended.
    const std::vector<std::string> first = {store(0x2364, 0), store(0x2370, 0)};
    if (left) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kSequence, kFramesLeft}));
      EXPECT_EQ(t.fighter_stores(), first);
      continue;
    }
    EXPECT_TRUE(t.f.calls_to(kToAir).empty());
    t.expect_change(361, 0x00440012, 0.0, 0.0);
    EXPECT_EQ(t.f.calls_to(kSetAnimRate).at(0).farg(1), 0.0);
    // No velocity store may appear after the callbacks: the air start keeps the motion it already
    // has, and only the frame at 0x894 is reset.
    EXPECT_EQ(t.fighter_stores(), then(then(first, kSlots), {store(0x894, 0)}));
  }
}

TEST_F(UmvariRollCallbacks, TheStartStatesPhysics) {
  {
    UmvariRollCallbacks t;
    // Nonzero seeds in the six velocity fields; the callback must zero each one, in this order,
    // without calling anything.
    for (const u32 off : {0xE4u, 0xECu, 0x84u, 0x80u, 0x78u, 0x74u}) t.set_field(off, 3.0f);
    t.run(kStart0Phys);
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(0xE4, 0), store(0xEC, 0), store(0x84, 0),
                                                            store(0x80, 0), store(0x78, 0), store(0x74, 0)}));
    EXPECT_TRUE(t.f.calls().empty());
  }
  // The air start and the landing state share one behaviour: the counter is cleared and the fall
  // routine gets the two attributes. Both numbers are exact in binary, so comparing them with
  // double literals needs no tolerance.
  for (const u32 fn : {kStart1Phys, kLandingPhys}) {
    UmvariRollCallbacks t;
    t.plant(fn, {kFall});
    t.attr(0x6C, 0.0625f);
    t.attr(0x70, 3.75f);
    t.f.set_u32(kFighter + 0x2370, 4);
    t.run(fn);
    const auto fall = t.f.calls_to(kFall).at(0);
    EXPECT_EQ(fall.arg(3), kFighter);
    EXPECT_EQ(fall.farg(1), 0.0625);
    EXPECT_EQ(fall.farg(2), 3.75);
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(0x2370, 0)})) << std::hex << fn;
  }
}

// The two checks read in opposite senses. The ground start swaps to the air state when kOnFloor
// answers 0, and the air start swaps to the ground state when kLanded answers nonzero. The answer
// 0x100 has an empty low byte, so a test of that byte alone would miss the landing.
TEST_F(UmvariRollCallbacks, TheStartStatesSwapOnTheFloorKeepingTheFrame) {
  struct Case {
    u32 fn, check, answer, situation, state;
    bool clears_counter;
  } const cases[] = {
      {kStart0Coll, kOnFloor, 0, kToAir, 360, false},
      {kStart0Coll, kOnFloor, 1, 0, 0, false},
      {kStart1Coll, kLanded, 0x100, kToGround, 356, true},
      {kStart1Coll, kLanded, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " " << c.answer);
    UmvariRollCallbacks t;
    t.plant(c.fn, {c.check, c.fn == kStart0Coll ? kToAir : kToGround, kChangeMotionState});
    t.answer(c.check, c.answer);
    t.f.set_u32(kFighter + 0x2370, 6);
    t.run(c.fn);
    EXPECT_EQ(t.f.calls_to(c.check).at(0).arg(3), kGObj);
    std::vector<std::string> expected;
    // The air start clears the counter whether it lands or not, so this line is expected ahead of
    // the callback stores and also in the row without a swap.
    if (c.clears_counter) expected.push_back(store(0x2370, 0));
    if (!c.state) {
      EXPECT_TRUE(t.state_changes().empty());
      EXPECT_EQ(t.fighter_stores(), expected);
      continue;
    }
    EXPECT_EQ(t.f.calls_to(c.situation).at(0).arg(3), kFighter);
    // Frame 13.0 is the fighter's own 0x894 value and the rate is 1.0, so the start animation
    // continues where it was when the floor came or went.
    t.expect_change(c.state, 0x0C4C5092, 13.0, 1.0);
    EXPECT_EQ(t.fighter_stores(), then(expected, kSlots));
  }
}

TEST_F(UmvariRollCallbacks, TheGroundRollTurnsAroundAgainstTheFacing) {
  // A turn needs a nonzero counter, a stick beyond the threshold of 0.5 and a stick direction that
  // differs from the facing. Exactly -0.5 stays and the next single beyond it turns. A
  // not-a-number stick fails the threshold, but a not-a-number facing differs from any direction
  // and so turns, as does a facing of 0.5 against -1.0.
  struct Case {
    u32 counter;
    f32 stick, facing;
    bool turns;
  } const cases[] = {
      {1, -0.8f, 1.0f, true}, {1, 0.8f, -1.0f, true},  {0x80000000, -0.8f, 1.0f, true}, {0, -0.8f, 1.0f, false},
      {1, 0.8f, 1.0f, false}, {1, -0.5f, 1.0f, false}, {1, -0.50000006f, 1.0f, true},   {1, kNaN, 1.0f, false},
      {1, 0.8f, kNaN, true},  {1, -0.8f, 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.counter << " " << c.stick << " " << c.facing);
    UmvariRollCallbacks t;
    t.plant(kLoop0Iasa, {kAttacksOff, kChangeMotionState, kSetRotX, kEnd});
    t.attr(0x9C, 0.5f);
    // The start window is spent below 100 - 10 = 90. With 95 left, the button held in 0x668 must
    // not end the roll, so the rows without a turn expect no call at all.
    t.attr_word(0x48, 100);
    t.attr_word(0x4C, 10);
    t.f.set_u32(kFighter + 0x2340, 95);
    t.f.set_u32(kFighter + 0x2370, c.counter);
    t.set_field(0x620, c.stick);
    t.set_field(0x2C, c.facing);
    t.set_field(0xEC, 3.3f);
    t.set_field(0x2354, -0.5f);
    t.f.set_u32(kFighter + 0x668, 0x200);
    t.run(kLoop0Iasa);
    EXPECT_TRUE(t.f.calls_to(kEnd).empty());
    if (!c.turns) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    EXPECT_EQ(t.order(), (std::vector<u32>{kAttacksOff, kChangeMotionState, kSetRotX}));
    EXPECT_EQ(t.f.calls_to(kAttacksOff)[0].arg(3), kGObj);
    t.expect_change(358, 0x004C4892, 13.0, 0.0);
    // The new direction is the stick's sign as plus or minus one, not its magnitude: -0.8 stores
    // -1.0 as the pending facing.
    const u32 dir = bits(c.stick > 0.0f ? 1.0f : -1.0f);
    // The sum is formed in double and rounded once: -0.5 plus a full turn gives about 5.7832,
    // which brings the negative angle into range.
    const f32 angle = f32(f64(-0.5f) + 2.0 * 3.141592653589793);
    // The turn saves the entry speed 3.3 in 0x2350 and derives the change per frame in 0x2360 as
    // -0.05 times 3.3, about -0.165, so it works against the motion. These stores come after the
    // state change and its callbacks, and the wrapped angle comes last.
    EXPECT_EQ(t.fighter_stores(),
              then(then({store(0x2364, dir)}, kSlots),
                   {store(0x2350, bits(3.3f)), store(0x2358, 0), store(0x2360, bits(times(-0.05f, 3.3f))),
                    store(0x2368, 0), store(0x2354, bits(angle))}));
    const auto rot = t.f.calls_to(kSetRotX)[0];
    EXPECT_EQ(rot.arg(3), kFighter);
    EXPECT_EQ(rot.arg(4), 3u);
    EXPECT_EQ(bits(f32(rot.farg(1))), bits(angle));
    // The facing itself waits for the restore.
    EXPECT_EQ(bits(t.field(0x2C)), bits(c.facing));
  }
}

// The state change clears the callback words: every change of the roll's
// states installs the four callbacks after it.
TEST_F(UmvariRollCallbacks, CallbacksOutlastTheStateChange) {
  // Each row names one callback that changes state and the state it must reach. The inputs below
  // are set the same way for all rows, and each callback uses those it reads.
  struct Case {
    const char* what;
    u32 fn;
    std::vector<u32> callees;
    u32 state;
  } const cases[] = {
      {"ground start ends", kStart0Anim, {kSequence, kFramesLeft, kToAir, kChangeMotionState, kSetAnimRate}, 361},
      {"air start ends", kStart1Anim, {kSequence, kFramesLeft, kChangeMotionState, kSetAnimRate}, 361},
      {"ground start leaves the floor", kStart0Coll, {kOnFloor, kToAir, kChangeMotionState}, 360},
      {"air start lands", kStart1Coll, {kLanded, kToGround, kChangeMotionState}, 356},
      {"ground roll turns", kLoop0Iasa, {kAttacksOff, kChangeMotionState, kSetRotX, kEnd}, 358},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UmvariRollCallbacks t;
    t.plant(c.fn, c.callees);
    // Here the state change acts on the fighter's memory instead of just being recorded, so the
    // test can read the callback words as they stand when the callback returns.
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.answer(kFramesLeft, 0);
    t.answer(kOnFloor, 0);
    t.answer(kLanded, 1);
    t.attr(0x9C, 0.5f);
    t.f.set_u32(kFighter + 0x2370, 1);
    // Together with the counter of 1 and the 0.5 threshold, a stick of -0.8 against a facing of
    // 1.0 makes the ground roll row take its turn.
    t.set_field(0x620, -0.8f);
    t.set_field(0x2C, 1.0f);
    // A filler that differs from the four expected addresses, so a slot that was never written is
    // told apart from one that was installed.
    for (const u32 off : {0x21E4u, 0x21DCu, 0x21C0u, 0x21F8u}) t.f.set_u32(kFighter + off, 0x80808080);
    t.run(c.fn);
    EXPECT_EQ(t.word(0x10), c.state);
    EXPECT_EQ(t.word(0x21E4), 0x8012EC7Cu);
    EXPECT_EQ(t.word(0x21DC), 0x8012EDE8u);
    EXPECT_EQ(t.word(0x21C0), 0x8012EFF4u);
    EXPECT_EQ(t.word(0x21F8), 0x8013295Cu);
  }
}

TEST_F(UmvariRollCallbacks, TheButtonEndsALoopOnceTheStartWindowIsSpent) {
  // With attributes 100 and 10 the button counts once fewer than 90 frames are left, so 89 ends
  // and 90 does not. 0xFFFFFFFF must count as -1 and end the loop, which calls for a signed
  // comparison. 0x1FF has the lower bits set but lacks 0x200.
  struct Case {
    u32 left, buttons;
    bool ends;
  } const cases[] = {{89, 0x200, true}, {90, 0x200, false}, {89, 0x1FF, false}, {0xFFFFFFFF, 0xFFFFFFFF, true}};
  // The loops differ in the air argument they give the end routine and in what they clear: the
  // last two clear the counter whether or not they end, and the ground roll clears the pending
  // facing only when it ends.
  struct Loop {
    u32 fn, air;
    bool clears_counter, clears_pending;
  } const loops[] = {{kLoop0Iasa, 0, false, true},
                     {kLoop1Iasa, 0, false, false},
                     {kLoop2Iasa, 1, true, false},
                     {kLoop3Iasa, 1, true, false}};
  for (const Loop& l : loops) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << l.fn << " " << c.left << " " << c.buttons);
      UmvariRollCallbacks t;
      t.plant(l.fn, {kAttacksOff, kChangeMotionState, kSetRotX, kEnd});
      t.attr_word(0x48, 100);
      t.attr_word(0x4C, 10);
      t.f.set_u32(kFighter + 0x2340, c.left);
      // A zero counter keeps the ground roll out of its turn-around, so its rows can reach the
      // button check.
      t.f.set_u32(kFighter + 0x2370, 0);
      t.f.set_u32(kFighter + 0x668, c.buttons);
      t.f.set_u32(kFighter + 0x2364, bits(1.0f));
      t.run(l.fn);
      std::vector<std::string> expected;
      if (l.clears_counter) expected.push_back(store(0x2370, 0));
      if (c.ends && l.clears_pending) expected.push_back(store(0x2364, 0));
      EXPECT_EQ(t.fighter_stores(), expected);
      if (c.ends) {
        t.expect_end(l.air, 0x00440012, 0.0);
      } else {
        EXPECT_TRUE(t.f.calls_to(kEnd).empty());
      }
    }
  }
}

TEST_F(UmvariRollCallbacks, TheEndStatesPhysicsAndFloorChecks) {
  {
    UmvariRollCallbacks t;
    t.plant(kEndPhys, {kDeaccel, kSelfMove});
    t.set_field(0x128, 0.4375f);
    t.run(kEndPhys);
    EXPECT_EQ(t.order(), (std::vector<u32>{kDeaccel, kSelfMove}));
    EXPECT_EQ(t.f.calls_to(kDeaccel)[0].arg(3), kFighter);
    EXPECT_EQ(t.f.calls_to(kDeaccel)[0].farg(1), 0.4375);
    EXPECT_EQ(t.f.calls_to(kSelfMove)[0].arg(3), kGObj);
  }
  // As with the start states, one check acts on 0 and the other on nonzero. Only the landing
  // variant clears the counter, and it does so even when it stays in its state.
  struct Case {
    u32 fn, check, answer, situation, air;
    bool ends, clears_counter;
  } const cases[] = {
      {kEndColl, kOnFloor, 0, kToAir, 1, true, false},
      {kEndColl, kOnFloor, 1, kToAir, 1, false, false},
      {kLandingColl, kLanded, 1, kToGround, 0, true, true},
      {kLandingColl, kLanded, 0, kToGround, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " " << c.answer);
    UmvariRollCallbacks t;
    t.plant(c.fn, {c.check, c.situation, kEnd});
    t.answer(c.check, c.answer);
    t.f.set_u32(kFighter + 0x2370, 2);
    t.run(c.fn);
    EXPECT_EQ(t.f.calls_to(c.check).at(0).arg(3), kGObj);
    EXPECT_EQ(t.fighter_stores().size(), c.clears_counter ? 1u : 0u);
    if (!c.ends) {
      EXPECT_EQ(t.order(), (std::vector<u32>{c.check}));
      continue;
    }
    // The switch between air and ground must come before the end routine, and the order list pins
    // that down.
    EXPECT_EQ(t.order(), (std::vector<u32>{c.check, c.situation, kEnd}));
    EXPECT_EQ(t.f.calls_to(c.situation)[0].arg(3), kFighter);
    t.expect_end(c.air, 0x004C4092, 13.0);
  }
}

// One wall contact case: contact is the word written to 0x824, and side is 1 for the right-hand
// record and 0 for the left-hand one. The side has meaning only when hit is true.
struct WallCase {
  f32 toward;  // the turn-around's velocity, or the ground roll's facing
  u32 contact;
  bool hit;
  u32 side;
};

// The ground roll's and the turn-around's collisions, planted with every
// callee in step order (the take-off is called at two sites).
struct RollColl : UmvariRollCallbacks {
  explicit RollColl(u32 fn) : fn(fn) {
    if (fn == kLoop1Coll) {
      // The position in this list is the call site's index. kToAir stands at 6 for the wall hit
      // and at 8 for the take-off; in the shorter list below the same two calls are at 5 and 7.
      // Changing a list means changing the site numbers the tests use.
      plant(fn, {kFastFloor, kSlowFloor, kAtan2, kSpawn, kQuake, kRumble, kToAir, kEnd, kToAir, kChangeMotionState,
                 kSetRotY, kSetRotZ});
    } else {
      plant(fn, {kFastFloor, kAtan2, kSpawn, kQuake, kRumble, kToAir, kEnd, kToAir, kChangeMotionState, kSetRotX});
    }
    float_stand_in(kAtan2, skewed_atan2);
    attr(0xA8, 2.0f);
    attr(0xAC, 0.6f);
    attr(0xB0, 4.5f);
    // The position, the box extents and the two wall normals all differ from one another, so a
    // value read from the wrong side or field shows up in the record.
    set_field(0xB0, 10.0f);
    set_field(0xB4, 20.0f);
    set_field(0xB8, 30.0f);
    set_field(0x7A4, -1.25f);
    set_field(0x7AC, 1.5f);
    set_field(0x798, -3.0f);
    set_field(0x7A0, 1.0f);
    set_field(0x858, 0.25f);
    set_field(0x85C, 0.75f);
    set_field(0x86C, -0.375f);
    set_field(0x870, 0.5f);
    set_field(0x80, 2.0f);
    set_field(0x2C, 1.0f);
  }
  u32 fn;
};

TEST_F(UmvariRollCallbacks, AWallHitBuildsItsRecordAndEndsInTheAir) {
  // The right side reacts to bit 0x01 and ignores 0x40; the left side reacts to 0x40, 0x80 and
  // 0x800 and ignores 0x3F. Zero and not-a-number fall to the left side, because neither passes
  // the test for the right.
  const WallCase cases[] = {
      {1.0f, 0x01, true, 1}, {1.0f, 0x40, false, 0}, {-1.0f, 0x800, true, 0}, {-1.0f, 0x3F, false, 0},
      {0.0f, 0x40, true, 0}, {kNaN, 0x80, true, 0},  {0.5f, 0x01, true, 1},
  };
  for (const u32 fn : {kLoop0Coll, kLoop1Coll}) {
    for (const WallCase& c : cases) {
      // The ground roll picks its side by the facing being exactly 1.0, the
      // turn-around by the velocity's sign.
      if (fn == kLoop0Coll && c.toward == 0.5f) continue;
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.toward << " " << c.contact);
      RollColl t(fn);
      if (fn == kLoop0Coll) {
        t.set_field(0x2C, c.toward);
      } else {
        t.set_field(0x80, c.toward);
      }
      // Both floor checks report a floor, so the take-off path stays out of the way and any kToAir
      // call comes from the wall hit.
      t.answer(kFastFloor, 1);
      t.answer(kSlowFloor, 1);
      t.f.set_u32(kFighter + 0x824, c.contact);
      std::vector<u32> record;
      u32 at = 0;
      // The record lives in the callback's stack frame, so its four words are copied while the
      // spawn call is running. After the return that memory no longer belongs to the record.
      t.stand_in(kSpawn, [&record, &at](rt::Cpu& cpu) {
        at = cpu.regs.gpr[6];
        for (u32 i = 0; i < 4; ++i) record.push_back(rt::read32(cpu, at + 4 * i));
      });
      t.f.set_u32(kFighter + 0x2370, 7);
      // Read before the run, because the bounce overwrites 0x80 and the expected value needs the
      // speed from before it.
      const f32 vx = t.field(0x80);
      t.run(fn);
      // The frame counter is the ground roll's only.
      EXPECT_EQ(t.word(0x2370), fn == kLoop0Coll ? 8u : 7u);
      if (!c.hit) {
        EXPECT_TRUE(t.f.calls_to(kSpawn).empty());
        EXPECT_TRUE(t.f.calls_to(kEnd).empty());
        continue;
      }
      const bool right = c.side == 1;
      const auto spawn = t.f.calls_to(kSpawn).at(0);
      EXPECT_EQ(spawn.arg(3), 1030u);
      EXPECT_EQ(spawn.arg(4), kGObj);
      EXPECT_EQ(spawn.arg(5), at + 4);
      // Each side builds its record at its own stack offset, 16 bytes apart. The angle is the
      // first word and the contact point starts 4 bytes in, which is the pointer that both the
      // effect and the quake receive.
      EXPECT_EQ(at, spawn.sp + (right ? 0x08 : 0x18));
      const f32 nx = right ? 0.25f : -0.375f, ny = right ? 0.75f : 0.5f;
      // The contact lies on the box edge facing the wall: 10 + 1.25 = 11.25 on the right and 10 -
      // 1.5 = 8.5 on the left.
      const f32 x = right ? 10.0f + 1.25f : 10.0f - 1.5f;
      // The first word is the skewed arctangent of the negated normal x and the normal y: -0.25 -
      // 1.5 = -1.75 on the right and 0.375 - 1.0 = -0.625 on the left.
      EXPECT_EQ(record, (std::vector<u32>{bits(f32(f64(-nx) - 2.0 * f64(ny))), bits(x), bits(20.0f + 0.5f * 2.0f),
                                          bits(30.0f)}));
      const auto quake = t.f.calls_to(kQuake).at(0);
      EXPECT_EQ(quake.arg(3), 3u);
      EXPECT_EQ(quake.arg(4), at + 4);
      const auto rumble = t.f.calls_to(kRumble).at(0);
      EXPECT_EQ(rumble.arg(3), kFighter);
      EXPECT_EQ(rumble.arg(4), 12u);
      EXPECT_EQ(rumble.arg(5), 10u);
      const auto air = t.f.calls_to(kToAir);
      ASSERT_EQ(air.size(), 1u);
      // The return address identifies which of the two kToAir sites made the call; the count alone
      // could not tell the wall hit from the take-off.
      EXPECT_EQ(air[0].lr, t.site(fn, fn == kLoop1Coll ? 6 : 5));
      t.expect_end(1, 0x004C4092, 0.0);
      EXPECT_TRUE(t.state_changes().empty());
      // The bounce reverses the horizontal speed and scales it by 0.6, so 2.0 becomes about -1.2.
      // The vertical speed is replaced by attribute 0xB0, not added to.
      EXPECT_EQ(bits(t.field(0x80)), bits(times(vx, -0.6f)));
      EXPECT_EQ(t.field(0x84), 4.5f);
      EXPECT_EQ(t.f.calls_to(kAtan2).at(0).farg(1), f64(-nx));
      EXPECT_EQ(t.f.calls_to(kAtan2).at(0).farg(2), f64(ny));
    }
  }
}

TEST_F(UmvariRollCallbacks, TheTurnAroundPicksItsFloorCheckBySpeed) {
  // The fast check is used only when the size of the speed is strictly above 2.0. Exactly 2.0 in
  // either direction and not-a-number get the slow check.
  for (const auto& [speed, fast] : {std::pair{2.5f, true}, std::pair{-2.5f, true}, std::pair{2.0f, false},
                                    std::pair{-2.0f, false}, std::pair{kNaN, false}, std::pair{0.0f, false}}) {
    SCOPED_TRACE(speed);
    RollColl t(kLoop1Coll);
    t.set_field(0xEC, speed);
    t.answer(kFastFloor, 1);
    t.answer(kSlowFloor, 1);
    t.run(kLoop1Coll);
    const u32 used = fast ? kFastFloor : kSlowFloor;
    EXPECT_EQ(t.order(), (std::vector<u32>{used}));
    EXPECT_EQ(t.f.calls_to(used)[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls_to(used)[0].arg(4), kBox);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST_F(UmvariRollCallbacks, LeavingTheFloorRollsOnInTheAir) {
  // A pending facing of either zero means there is nothing to apply. Not-a-number compares unequal
  // to zero and is therefore applied like a real facing.
  for (const f32 pending : {0.0f, -1.0f, -0.0f, kNaN}) {
    SCOPED_TRACE(pending);
    RollColl t(kLoop1Coll);
    t.answer(kSlowFloor, 0);
    t.set_field(0x80, -2.75f);
    t.set_field(0x2364, pending);
    t.set_field(0x235C, 9.0f);
    t.run(kLoop1Coll);
    EXPECT_EQ(t.f.calls_to(kToAir).at(0).lr, t.site(kLoop1Coll, 8));
    t.expect_change(362, 0x0C4C5892, 13.0, 0.0);
    const bool applies = !(pending == 0.0f);
    std::vector<std::string> expected = kSlots;
    if (applies) {
      expected.push_back(store(0x2C, bits(pending)));
      // The speed is saved without its sign, so -2.75 becomes 2.75; the direction is kept in the
      // facing instead.
      expected.push_back(store(0x235C, bits(2.75f)));
    }
    expected.push_back(store(0x2364, 0));
    EXPECT_EQ(t.fighter_stores(), expected);
    // The model is turned by the facing after the restore: a pending -1.0 gives about -1.5708,
    // while the rows with nothing pending use the fixture's 1.0. The tilt must be positive zero,
    // bit for bit.
    const f32 facing = applies ? pending : 1.0f;
    const auto turn = t.f.calls_to(kSetRotY).at(0);
    EXPECT_EQ(turn.arg(3), kFighter);
    EXPECT_EQ(turn.arg(4), 0u);
    EXPECT_EQ(bits(f32(turn.farg(1))), bits(f32(1.5707963267948966 * f64(facing))));
    const auto tilt = t.f.calls_to(kSetRotZ).at(0);
    EXPECT_EQ(tilt.arg(4), 2u);
    EXPECT_EQ(bits(f32(tilt.farg(1))), 0u);
  }
}

TEST_F(UmvariRollCallbacks, TheGroundRollTakesOffAndCounts) {
  for (const u32 floor : {0u, 1u}) {
    SCOPED_TRACE(floor);
    RollColl t(kLoop0Coll);
    t.answer(kFastFloor, floor);
    t.set_field(0x2354, 7.0f);
    // The counter goes up by one and wraps, so all ones becomes 0. It is stored on the floor and
    // on take-off alike, and on take-off it is the last store.
    t.f.set_u32(kFighter + 0x2370, 0xFFFFFFFF);
    t.run(kLoop0Coll);
    const auto check = t.f.calls_to(kFastFloor).at(0);
    EXPECT_EQ(check.arg(3), kGObj);
    EXPECT_EQ(check.arg(4), kBox);
    if (floor) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kFastFloor}));
      EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(0x2370, 0)}));
      continue;
    }
    EXPECT_EQ(t.order(), (std::vector<u32>{kFastFloor, kToAir, kChangeMotionState, kSetRotX}));
    EXPECT_EQ(t.f.calls_to(kToAir)[0].lr, t.site(kLoop0Coll, 7));
    t.expect_change(362, 0x0C4C509A, 13.0, 0.0);
    // The wrap in the other direction: 7.0 lies above a full turn, so one turn is taken off,
    // leaving about 0.7168.
    const f32 angle = f32(f64(7.0f) - 2.0 * 3.141592653589793);
    EXPECT_EQ(t.fighter_stores(), then(kSlots, {store(0x2354, bits(angle)), store(0x2370, 0)}));
    EXPECT_EQ(t.f.calls_to(kSetRotX)[0].arg(4), 3u);
    EXPECT_EQ(bits(f32(t.f.calls_to(kSetRotX)[0].farg(1))), bits(angle));
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_roll_callbacks_test
