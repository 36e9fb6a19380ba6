// Lattik's cooking move on the port fixture, from its steps: the throw's
// gate, limit and count, its offset point and bone, the candidate foods
// around the last two (equal, out of range, at and above 0x80000000), the
// pick and the history; the entries' stores in order; the repeat tests of
// the animation and input callbacks; the repeat's state change; the
// situation switches at the current frame.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_lattik_neutral_special {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The ground and air versions are separate routines, so most tests run both and differ only in the
// expected state, 353 or 354, and in the callees. The throw is itself a callback: entries, loops
// and switches put its address in word 0x21BC, and it clears that word when it acts.
constexpr u32 kThrow = 0x8014E4F0, kEnter = 0x8014E644, kAirEnter = 0x8014E6C0, kAnim = 0x8014E73C;
constexpr u32 kAirAnim = 0x8014E7DC, kIasa = 0x8014E87C, kAirIasa = 0x8014E900, kPhys = 0x8014E984;
constexpr u32 kAirPhys = 0x8014E9A4, kColl = 0x8014E9C4, kAirColl = 0x8014EA00, kToAir = 0x8014EA3C;
constexpr u32 kToGround = 0x8014EAAC, kLoop = 0x8014EB1C, kAirLoop = 0x8014EB8C;

constexpr u32 kJointPosition = 0x8000B1CC, kBone = 0x8007500C, kRandi = 0x80380580, kFoodSpawn = 0x802C837C;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundPhysics = 0x80084F3C, kAirPhysics = 0x80084EEC, kGroundColl = 0x800827A0;
constexpr u32 kAerialColl = 0x80081D0C, kCommonToAir = 0x8007D5D4, kCommonToGround = 0x8007D7FC;

constexpr u32 kAttrs = 0x80630000, kParts = 0x80644000, kJoint = 0x80645000;
// The base of the throw's stack frame while it runs, 104 bytes below the stack top. The throw
// builds its offset vector at +0x38 and receives the resulting point at +0x44, twelve bytes or
// three singles later.
constexpr u32 kFrame = testing::kStackTop - 104;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct LattikNeutralSpecial : ft_state_test::FighterStateFixture {
  LattikNeutralSpecial() {
    f.register_unit("vantor/ft/kinds/ftLattik/ftlattikspecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Entries are 16 bytes apart and each gets its own joint address, so the joint passed on
    // reveals which index was used: bone answer 5 must give `kJoint` + 0x500.
    for (u32 i = 0; i < 8; ++i) f.set_u32(kParts + 16 * i, kJoint + 0x100 * i);
    // The spawn is expected to receive this value as its float argument. A negative one cannot be
    // confused with a default of 0 or 1.
    set_field(0x2C, -1.0f);
    // The animation and input callbacks must pass this 10.0 to the loop as its frame argument.
    f.set_f32(kAttrs + 0x18, 10.0f);
    // The limit on throws. It is a float and is compared with an integer count, which is why the
    // tables below include a NaN and negative counts.
    f.set_f32(kAttrs + 0x1C, 3.0f);
  }
  // Keeps only the address of each store, taken from the eight hex digits that open its text, and
  // makes it relative to the fighter. Tests use it when the order of the stores matters and the
  // values are checked separately.
  std::vector<u32> store_offsets() const {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
};

TEST_F(LattikNeutralSpecial, ThrowWaitsForTheSignalAndStopsAtTheLimit) {
  plant(kThrow, {kBone, kJointPosition, kRandi, kFoodSpawn});
  answer(kBone, 3);
  // A throw needs the count to be strictly below the limit, so 2 passes against 3.0 and 3 does
  // not. The count is signed: 0xFFFFFFFF is -1, and 0x80000000 is below even a limit of -1.0. A
  // NaN limit makes the comparison false and stops the throw.
  const struct {
    f32 limit;
    u32 count;
    bool throws;
  } cases[] = {{3.0f, 0, true},  {3.0f, 2, true},          {3.0f, 3, false},         {0.0f, 0, false},
               {kNaN, 0, false}, {3.0f, 0xFFFFFFFF, true}, {3.0f, 0x80000000, true}, {-1.0f, 0x80000000, true}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_f32(kAttrs + 0x1C, c.limit);
    f.set_u32(kFighter + 0x2344, c.count);
    f.set_u32(kFighter + 0x2240, 1);
    f.set_u32(kFighter + 0x2244, 3);
    f.set_u32(kFighter + 0x21BC, kThrow);
    f.set_u32(kFighter + 0x2200, 0);
    run(kThrow);  // no signal: nothing, the callback stays
    EXPECT_TRUE(order().empty());
    EXPECT_TRUE(fighter_stores().empty());
    f.set_u32(kFighter + 0x2200, 0x80000000);
    run(kThrow);
    // The signal and the callback word are used up before the limit has its say, so both are 0
    // even in the cases that throw nothing.
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(word(0x21BC), 0u);
    if (!c.throws) {
      EXPECT_TRUE(order().empty()) << c.limit << " " << c.count;
      EXPECT_EQ(word(0x2344), c.count);
      continue;
    }
    // The sum wraps in 32 bits, so a count of 0xFFFFFFFF is expected to become 0.
    EXPECT_EQ(word(0x2344), c.count + 1) << c.limit << " " << c.count;
    EXPECT_EQ(order(), (std::vector<u32>{kBone, kJointPosition, kRandi, kFoodSpawn}));
  }
}

TEST_F(LattikNeutralSpecial, ThrowAtTheOffsetPointOfBone31) {
  plant(kThrow, {kBone, kJointPosition, kRandi, kFoodSpawn});
  answer(kBone, 5);
  answer(kRandi, 1);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2240, 1);
  f.set_u32(kFighter + 0x2244, 3);
  run(kThrow);
  const auto bone = f.calls_to(kBone).at(0);
  EXPECT_EQ(bone.arg(3), kFighter);
  // The throw asks for bone 31 and must use the answer, 5 here, as its index into the parts table,
  // not 31 itself.
  EXPECT_EQ(bone.arg(4), 31u);
  const auto joint = f.calls_to(kJointPosition).at(0);
  EXPECT_EQ(joint.arg(3), kJoint + 0x500);
  EXPECT_EQ(joint.arg(4), kFrame + 0x38);
  EXPECT_EQ(joint.arg(5), kFrame + 0x44);
  // The vector is read from the frame after the throw has returned, which works because nothing
  // has reused that stack memory since.
  EXPECT_EQ(single(kFrame + 0x38), 2.5f);
  EXPECT_EQ(single(kFrame + 0x3C), 6.5f);
  // Comparing bits rejects a negative zero, which would compare equal as a float.
  EXPECT_EQ(bits(single(kFrame + 0x40)), 0u);
  const auto spawn = f.calls_to(kFoodSpawn).at(0);
  EXPECT_EQ(spawn.arg(3), kGObj);
  EXPECT_EQ(spawn.arg(4), kFrame + 0x44);
  EXPECT_EQ(spawn.arg(5), 122u);
  EXPECT_EQ(spawn.arg(6), 2u);  // candidates 0, 2, 4: the second
  EXPECT_EQ(spawn.farg(1), -1.0);
}

TEST_F(LattikNeutralSpecial, ThrowPicksAmongTheFoodsNotThrownLast) {
  plant(kThrow, {kBone, kJointPosition, kRandi, kFoodSpawn});
  // Foods 0 to 4 are offered except the last two. Equal entries remove just one food, and values
  // outside the range remove none. The large values guard against testing only the low bits: a
  // mask of five bits would take 0x80 and 0x80000000 for food 0 and 0x80000001 for food 1.
  const struct {
    u32 last, before;
    std::vector<u32> candidates;
  } cases[] = {
      {1, 3, {0, 2, 4}},
      {2, 2, {0, 1, 3, 4}},
      {0, 4, {1, 2, 3}},
      {4, 0, {1, 2, 3}},
      {5, 0xFFFFFFFF, {0, 1, 2, 3, 4}},
      {0x80000000, 2, {0, 1, 3, 4}},
      {0x80, 0x80000001, {0, 1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    for (u32 k = 0; k < c.candidates.size(); ++k) {
      f.clear_calls();
      answer(kRandi, k);
      // The throw clears its signal each time, so it has to be raised again before every run.
      f.set_u32(kFighter + 0x2200, 1);
      // Each throw adds to the count, and without this reset the limit of 3.0 would block the runs
      // after the third.
      f.set_u32(kFighter + 0x2344, 0);
      f.set_u32(kFighter + 0x2240, c.last);
      f.set_u32(kFighter + 0x2244, c.before);
      run(kThrow);
      EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), c.candidates.size()) << c.last << " " << c.before;
      EXPECT_EQ(f.calls_to(kFoodSpawn).at(0).arg(6), c.candidates[k]);
      // The history moves along by one: with 1 and 3 remembered and the second candidate picked,
      // 0x2244 becomes 1 and 0x2240 becomes 2.
      EXPECT_EQ(word(0x2244), c.last);
      EXPECT_EQ(word(0x2240), c.candidates[k]);
    }
  }
}

TEST_F(LattikNeutralSpecial, EntriesZeroTheVelocityAndTheMoveWords) {
  for (const u32 fn : {kEnter, kAirEnter}) plant(fn, {kChangeMotionState, kFirstFrame});
  for (const u32 fn : {kEnter, kAirEnter}) {
    f.clear_calls();
    set_field(0x84, -7.0f);
    // A marker in every move word, so the zeros expected below must come from the entry's own
    // stores.
    for (const u32 off : {0x2200u, 0x2204u, 0x2208u, 0x2340u, 0x2344u}) f.set_u32(kFighter + off, 0x80808080);
    run(fn);
    EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
    const auto change = state_changes().at(0);
    EXPECT_EQ(change.state, fn == kEnter ? 353u : 354u);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(change.partner, 0u);
    EXPECT_EQ(bits(field(0x84)), 0u);
    // The exact list also rules out extra stores. The velocity goes first and the throw callback
    // last, after the move words are zero.
    EXPECT_EQ(store_offsets(), (std::vector<u32>{0x84, 0x2200, 0x2204, 0x2208, 0x2340, 0x2344, 0x21BC}));
    for (const u32 off : {0x2200u, 0x2204u, 0x2208u, 0x2340u, 0x2344u}) EXPECT_EQ(word(off), 0u);
    EXPECT_EQ(word(0x21BC), kThrow);
  }
}

// The state change clears the per-state callback words: the entries and
// the ground and air switches name the throw after it.
TEST_F(LattikNeutralSpecial, ThrowOutlastsTheStateChange) {
  struct Case {
    u32 fn;
    std::vector<u32> callees;
    u32 state;
  } const cases[] = {
      {kEnter, {kChangeMotionState, kFirstFrame}, 353},
      {kAirEnter, {kChangeMotionState, kFirstFrame}, 354},
      {kToAir, {kCommonToAir, kChangeMotionState}, 354},
      {kToGround, {kCommonToGround, kChangeMotionState}, 353},
  };
  for (const Case& c : cases) plant(c.fn, c.callees);
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    // The preset is neither 0 nor the throw's address, so both a lost store and a missing one
    // would be noticed.
    f.set_u32(kFighter + 0x21BC, 0x80808080);
    run(c.fn);
    EXPECT_EQ(word(0x10), c.state);
    EXPECT_EQ(word(0x21BC), kThrow);
  }
}

TEST_F(LattikNeutralSpecial, AnimRepeatsAtVariable2WhileHeldAndBelowTheLimit) {
  plant(kAnim, {kLoop, kFramesLeft, kIdle});
  plant(kAirAnim, {kAirLoop, kFramesLeft, kFall});
  // A repeat needs all three at once: a nonzero 0x2208, a zero 0x2340 and a count strictly below
  // the limit. As in the throw, the count is signed, so 0xFFFFFFFF loops even with a limit of 0.0,
  // and a NaN limit never loops.
  const struct {
    u32 repeat, released, count;
    f32 limit;
    bool loops;
  } cases[] = {
      {0, 0, 0, 3.0f, false},    {1, 0, 0, 3.0f, true},  {0x80000000, 0, 2, 3.0f, true}, {1, 1, 0, 3.0f, false},
      {1, 0x80, 0, 3.0f, false}, {1, 0, 3, 3.0f, false}, {1, 0, 0, kNaN, false},         {1, 0, 0xFFFFFFFF, 0.0f, true},
  };
  for (const u32 fn : {kAnim, kAirAnim}) {
    const u32 loop = fn == kAnim ? kLoop : kAirLoop;
    const u32 ended = fn == kAnim ? kIdle : kFall;
    for (const auto& c : cases) {
      for (const u32 left : {0u, 1u}) {
        f.clear_calls();
        answer(kFramesLeft, left);
        f.set_u32(kFighter + 0x2208, c.repeat);
        f.set_u32(kFighter + 0x2340, c.released);
        f.set_u32(kFighter + 0x2344, c.count);
        f.set_f32(kAttrs + 0x1C, c.limit);
        run(fn);
        std::vector<u32> want;
        // The frames-left test follows whether or not the move looped. With a loop and no frames
        // left, the expected order is the loop, the frames-left test and then the idle or fall
        // call.
        if (c.loops) want.push_back(loop);
        want.push_back(kFramesLeft);
        if (!left) want.push_back(ended);
        EXPECT_EQ(order(), want) << c.repeat << " " << c.released << " " << c.count;
        EXPECT_EQ(word(0x2208), 0u);
        if (c.loops) {
          EXPECT_EQ(f.calls_to(loop).at(0).arg(3), kGObj);
          EXPECT_EQ(f.calls_to(loop).at(0).farg(1), 10.0);
        }
        for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
      }
    }
  }
}

TEST_F(LattikNeutralSpecial, IasaMarksTheReleaseAndRepeatsOnANewPress) {
  plant(kIasa, {kLoop});
  plant(kAirIasa, {kAirLoop});
  // The release depends only on bit 0x200 of the held word, and the loop on the window, the same
  // bit of the pressed word and the count. The third row shows their independence, since it marks
  // the release and still loops. 0xFFFFFDFF has every bit but that one, so testing the word for
  // nonzero would fail.
  const struct {
    u32 held, window, pressed, count;
    bool released, loops;
  } cases[] = {
      {0x200, 0, 0x200, 0, false, false},      {0, 0, 0, 0, true, false},
      {0xFFFFFDFF, 1, 0x200, 0, true, true},   {0x200, 1, 0x200, 0, false, true},
      {0x200, 1, 0xFFFFFDFF, 0, false, false}, {0x200, 0x80000000, 0x200, 3, false, false},
      {0x200, 1, 0x200, 2, false, true},
  };
  for (const u32 fn : {kIasa, kAirIasa}) {
    for (const auto& c : cases) {
      f.clear_calls();
      f.set_u32(kFighter + 0x65C, c.held);
      f.set_u32(kFighter + 0x2204, c.window);
      f.set_u32(kFighter + 0x668, c.pressed);
      f.set_u32(kFighter + 0x2344, c.count);
      // A value other than 0 or 1 tells an untouched flag from one that was written.
      f.set_u32(kFighter + 0x2340, 0x55);  // a new press loops whatever the flag
      run(fn);
      EXPECT_EQ(word(0x2340), c.released ? 1u : 0x55u);
      EXPECT_EQ(f.calls().size(), c.loops ? 1u : 0u) << c.held << " " << c.window << " " << c.pressed;
      if (c.loops) {
        EXPECT_EQ(f.calls().at(0).target, fn == kIasa ? kLoop : kAirLoop);
        EXPECT_EQ(f.calls().at(0).farg(1), 10.0);
      }
    }
  }
}

TEST_F(LattikNeutralSpecial, LoopRestartsAtTheFrameBeforeAndKeepsTheCount) {
  for (const u32 fn : {kLoop, kAirLoop}) plant(fn, {kChangeMotionState, kFirstFrame});
  for (const u32 fn : {kLoop, kAirLoop}) {
    // The new frame is one less in single precision, so 0.5 becomes -0.5 and is not clamped at 0.
    // The last literal has no exact single value and is already 16777216, which makes 16777215 the
    // expected frame.
    for (const f32 frame : {10.0f, 0.5f, 16777217.0f}) {
      f.clear_calls();
      for (const u32 off : {0x2200u, 0x2204u, 0x2208u, 0x2340u, 0x2344u}) f.set_u32(kFighter + off, 0x80808080);
      // The loop takes its frame in float register 1, where the callbacks place it. Both halves of
      // the paired register get the same value.
      f.cpu().regs.fpr[1] = {f64(frame), f64(frame)};
      run(fn);
      const auto change = state_changes().at(0);
      EXPECT_EQ(change.state, fn == kLoop ? 353u : 354u);
      EXPECT_EQ(change.flags, 0x0C4C509Cu);
      EXPECT_EQ(change.frame, f64(frame - 1.0f));
      EXPECT_EQ(change.rate, 1.0);
      EXPECT_EQ(change.blend, 0.0);
      EXPECT_EQ(change.partner, 0u);
      EXPECT_EQ(f.calls_to(kFirstFrame).size(), 1u);
      // The throw signal at 0x2200 and the count at 0x2344 are missing from this list on purpose:
      // a repeat that zeroed the count would never reach the limit. The release flag at 0x2340 is
      // stored, so each repeat starts with it cleared.
      EXPECT_EQ(store_offsets(), (std::vector<u32>{0x2204, 0x2208, 0x2340, 0x21BC}));
      EXPECT_EQ(word(0x2200), 0x80808080u);
      EXPECT_EQ(word(0x2344), 0x80808080u);
      EXPECT_EQ(word(0x21BC), kThrow);
    }
  }
}

TEST_F(LattikNeutralSpecial, SwitchesKeepTheFrameAndReinstallTheThrow) {
  plant(kColl, {kGroundColl, kToAir}, {kToAir});
  plant(kAirColl, {kAerialColl, kToGround}, {kToGround});
  plant(kToAir, {kCommonToAir, kChangeMotionState});
  plant(kToGround, {kCommonToGround, kChangeMotionState});
  plant(kPhys, {kGroundPhysics});
  plant(kAirPhys, {kAirPhysics});
  // The switches must carry this frame into the new state. It is not a whole number, so a
  // truncated or restarted frame would be noticed, and it is exact in binary, so plain equality
  // works.
  set_field(0x894, 17.625f);
  for (const u32 off : {0x2200u, 0x2344u}) f.set_u32(kFighter + off, 0x80808080);
  // The two collision results have opposite meanings. On the ground a nonzero answer keeps the
  // state and 0 leads to the air, while in the air 0 keeps the state and a nonzero answer leads to
  // the ground.
  answer(kGroundColl, 1);
  run(kColl);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundColl}));
  answer(kGroundColl, 0);
  run(kColl);
  answer(kAerialColl, 0);
  run(kAirColl);
  answer(kAerialColl, 1);
  // The switch to the air has already stored the throw's address here. Clearing it makes the final
  // expectation depend on the switch to the ground.
  f.set_u32(kFighter + 0x21BC, 0);
  run(kAirColl);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundColl, kGroundColl, kCommonToAir, kChangeMotionState, kAerialColl,
                                       kAerialColl, kCommonToGround, kChangeMotionState}));
  // The common routines take the fighter itself, unlike most callees in these tests, which take
  // the object pointer `kGObj`.
  EXPECT_EQ(f.calls_to(kCommonToAir).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kCommonToGround).at(0).arg(3), kFighter);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].state, 354u);
  EXPECT_EQ(changes[1].state, 353u);
  for (const auto& c : changes) {
    EXPECT_EQ(c.flags, 0x0C4C509Cu);
    EXPECT_EQ(c.frame, 17.625);
    EXPECT_EQ(c.rate, 1.0);
    EXPECT_EQ(c.blend, 0.0);
    EXPECT_EQ(c.partner, 0u);
  }
  EXPECT_EQ(word(0x21BC), kThrow);
  // The signal and the count keep their markers through both switches, so changing between ground
  // and air neither drops a pending throw nor resets the limit.
  EXPECT_EQ(word(0x2200), 0x80808080u);
  EXPECT_EQ(word(0x2344), 0x80808080u);
  f.clear_calls();
  run(kPhys);
  run(kAirPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhysics, kAirPhysics}));
}

}  // namespace
}  // namespace korv::game::ft_lattik_neutral_special
