// Gubran's ground slap on the port fixture: the entry, the slap's arming,
// the repeat press and the loop's end either way, the ground and airborne
// ends, the one-call callbacks, and the side special's effect steps.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_gubran_slap_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftGubran/ftgubranspeciallw";

constexpr u32 kEnter = 0x8010DC80, kStartAnim = 0x8010DCD8, kStartIasa = 0x8010DD14, kStartPhys = 0x8010DD18;
constexpr u32 kStartColl = 0x8010DD38, kLoopAnim = 0x8010DD74, kLoopIasa = 0x8010DDDC, kLoopPhys = 0x8010DDF8;
constexpr u32 kLoopColl = 0x8010DE18, kCallback = 0x8010DE54, kDoAnim = 0x8010DE88, kEnd0Anim = 0x8010DF5C;
constexpr u32 kEnd0Iasa = 0x8010DF98, kEnd0Phys = 0x8010DF9C, kEnd0Coll = 0x8010DFBC, kDoTransition = 0x8010DFF8;
constexpr u32 kEnd1Anim = 0x8010E030, kEnd1Iasa = 0x8010E06C, kEnd1Phys = 0x8010E070, kEnd1Coll = 0x8010E090;
// The side special's entries store these two addresses in the word at 0x21BC; the last test calls
// them directly.
constexpr u32 kSideGround = 0x8010E0CC, kSideAir = 0x8010E148;

constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kAsyncSpawn = 0x800676F0;
constexpr u32 kSyncSpawn = 0x8005FDDC, kGroundStep = 0x80082708, kAirStep = 0x80081D0C;
constexpr u32 kGroundPhys = 0x80084F3C, kAirPhys = 0x80084DB0, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kBookkeeping1 = 0x80089824, kBookkeeping2 = 0x800892A0;

constexpr u32 kParts = 0x80646000, kJoint0 = 0x80647000, kJoint1 = 0x80647100;

struct Slap : ft_state_test::FighterStateFixture {
  // Part entries are 0x10 bytes apart, with the joint pointer first. The slap's effect uses joint
  // 0 and the side special's steps use joint 1, so two different addresses show which one was
  // read.
  Slap() {
    f.register_unit(kUnit);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, kJoint0);
    f.set_u32(kParts + 0x10, kJoint1);
    // Planted here because the start and loop animation callbacks run these two as nested code,
    // and their own callees must be in place by then.
    plant(kDoAnim, {kChangeMotionState, kAsyncSpawn});
    plant(kDoTransition, {kChangeMotionState});
  }
};

TEST_F(Slap, EnterClearsTheRepeatAndStarts) {
  plant(kEnter, {kChangeMotionState, kFirstFrame});
  // A repeat left over from an earlier slap; if the entry kept it, the first loop would repeat
  // without a press.
  f.set_u32(kFighter + 0x2340, 1);
  run(kEnter);
  EXPECT_EQ(word(0x2340), 0u);
  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, 383u);
  EXPECT_EQ(state_changes()[0].rate, 1.0);
  EXPECT_EQ(f.calls_to(kFirstFrame).size(), 1u);
}

TEST_F(Slap, StartEndArmsTheSlapOnce) {
  plant(kStartAnim, {kFramesLeft, kDoAnim}, {kDoAnim});
  // While frames remain, the callback must leave the state alone.
  answer(kFramesLeft, 1);
  run(kStartAnim);
  EXPECT_TRUE(state_changes().empty());
  answer(kFramesLeft, 0);
  // All bits set, so the zero check below proves that the whole word is cleared.
  f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
  run(kStartAnim);
  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, 384u);
  EXPECT_EQ(word(0x21EC), kCallback);
  EXPECT_EQ(word(0x2210), 0u);
  // This spawn call takes the object first and the effect number fourth, unlike kSyncSpawn in the
  // last test, which takes the effect number first.
  const auto spawn = f.calls_to(kAsyncSpawn).at(0);
  EXPECT_EQ(spawn.arg(3), kGObj);
  EXPECT_EQ(spawn.arg(4), kFighter + 0x60C);
  EXPECT_EQ(spawn.arg(5), 1u);
  EXPECT_EQ(spawn.arg(6), 1228u);
  EXPECT_EQ(spawn.arg(7), kJoint0);
  EXPECT_FALSE(spawn.float_args());
  // Masked because the test sets no value for the other bits of this byte. The bit stays set for
  // the second run below.
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  EXPECT_EQ(word(0x21BC), 0x8010DB3Cu);
  // With the effect out, the next slap starts none.
  run(kStartAnim);
  EXPECT_EQ(f.calls_to(kAsyncSpawn).size(), 1u);
}

TEST_F(Slap, RepeatPressAndLoopEnd) {
  plant(kLoopIasa, {});
  plant(kLoopAnim, {kFramesLeft, kDoAnim, kDoTransition}, {kDoAnim, kDoTransition});
  // Bit 0x100 must not count as a repeat press, while bit 0x200 sets the repeat word to 1.
  f.set_u32(kFighter + 0x668, 0x100);
  run(kLoopIasa);
  EXPECT_EQ(word(0x2340), 0u);
  f.set_u32(kFighter + 0x668, 0x200);
  run(kLoopIasa);
  EXPECT_EQ(word(0x2340), 1u);
  answer(kFramesLeft, 1);
  run(kLoopAnim);
  EXPECT_TRUE(state_changes().empty());
  // The first end finds the repeat word at 1, clears it and starts state 384 again. The second end
  // finds it at 0 and moves on to state 385. Without the clear, one press would keep the loop
  // going forever.
  answer(kFramesLeft, 0);
  run(kLoopAnim);
  EXPECT_EQ(word(0x2340), 0u);
  run(kLoopAnim);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].state, 384u);
  EXPECT_EQ(changes[1].state, 385u);
}

TEST_F(Slap, OneCallCallbacks) {
  for (const u32 coll : {kStartColl, kLoopColl, kEnd0Coll}) plant(coll, {kGroundStep, kFall});
  for (const u32 phys : {kStartPhys, kLoopPhys, kEnd0Phys}) plant(phys, {kGroundPhys});
  for (const u32 iasa : {kStartIasa, kEnd0Iasa, kEnd1Iasa}) plant(iasa, {});
  plant(kCallback, {kBookkeeping1, kBookkeeping2});
  plant(kEnd0Anim, {kFramesLeft, kIdle});
  plant(kEnd1Anim, {kFramesLeft, kFall});
  plant(kEnd1Phys, {kAirPhys});
  plant(kEnd1Coll, {kAirStep, kIdle});
  // A nonzero ground step means the floor is still there, so no fall may follow; with zero, each
  // of the three ground collision callbacks falls once.
  answer(kGroundStep, 1);
  run(kStartColl);
  EXPECT_TRUE(f.calls_to(kFall).empty());
  answer(kGroundStep, 0);
  for (const u32 coll : {kStartColl, kLoopColl, kEnd0Coll}) run(coll);
  EXPECT_EQ(f.calls_to(kFall).size(), 3u);
  f.clear_calls();
  // The three Iasa callbacks make no calls, so the order holds three ground physics calls, the two
  // bookkeeping calls and one air physics call.
  for (const u32 fn : {kStartPhys, kLoopPhys, kEnd0Phys, kStartIasa, kEnd0Iasa, kEnd1Iasa, kCallback, kEnd1Phys})
    run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhys, kGroundPhys, kGroundPhys, kBookkeeping1, kBookkeeping2, kAirPhys}));
  f.clear_calls();
  answer(kFramesLeft, 0);
  answer(kAirStep, 1);
  run(kEnd0Anim);
  run(kEnd1Anim);
  // The airborne end treats a nonzero air step as landing and goes to idle, while its animation
  // running out leads to a fall.
  run(kEnd1Coll);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kIdle, kFramesLeft, kFall, kAirStep, kIdle}));
}

TEST_F(Slap, SideSpecialEffectStepsStartTheirEffectOnce) {
  for (const auto& [fn, id] : std::vector<std::pair<u32, u32>>{{kSideGround, 1222}, {kSideAir, 1223}}) {
    SCOPED_TRACE(id);
    plant(fn, {kSyncSpawn});
    // The loop shares one fixture, so the log is cleared to count only this step's spawns.
    f.clear_calls();
    // The low bit must survive: setting the top bit turns 0x01 into 0x81.
    f.set_u8(kFighter + 0x2219, 0x01);
    // The step is armed in its own callback slot, as a side entry leaves it, so the test can see
    // the step disarm itself.
    f.set_u32(kFighter + 0x21BC, fn);
    // Called twice on purpose: the second call must start no further effect.
    run(fn);
    run(fn);
    const auto spawns = f.calls_to(kSyncSpawn);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].arg(3), id);
    EXPECT_EQ(spawns[0].arg(4), kGObj);
    EXPECT_EQ(spawns[0].arg(5), kJoint1);
    EXPECT_EQ(byte(0x2219), 0x81);
    EXPECT_EQ(word(0x21BC), 0u);
    EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  }
}

}  // namespace
}  // namespace korv::game::ft_gubran_slap_smoke
