// Lattik's up and neutral specials on the port fixture: the up special's
// prop below the fighter, entries, aim, end and landings; the neutral
// special's throws of foods other than the last two, its loops and its
// situation switches.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_lattik_up_neutral_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs the specials' functions one by one and checks the calls they make and the fighter words
// they leave. A test plants a function together with its callees, sets the callees' answers and
// the fighter's fields, runs it, then reads the recorded calls, their order and the state changes.
// Memory and records carry over inside a test, so many steps start from what the previous one
// left, and clear_calls marks where a new order begins. The word at 0x21BC links the steps:
// entries store there the callback that later spawns the prop or throws the food.
constexpr u32 kRiseSetup = 0x8014DEF0, kRiseCheck = 0x8014DFB8, kRiseForget = 0x8014DFE4;
constexpr u32 kRiseDestroy = 0x8014DFFC, kRiseEnterHitlag = 0x8014E04C, kRiseExitHitlag = 0x8014E07C;
constexpr u32 kRiseEnter = 0x8014E0AC, kRiseAirEnter = 0x8014E158, kRiseAnim = 0x8014E1F8;
constexpr u32 kRiseAirAnim = 0x8014E218, kRiseIasa = 0x8014E290, kRiseAirIasa = 0x8014E2B0;
constexpr u32 kRisePhys = 0x8014E374, kRiseAirPhys = 0x8014E394, kRiseColl = 0x8014E3B4;
constexpr u32 kRiseAirColl = 0x8014E3D4;

constexpr u32 kThrow = 0x8014E4F0, kFoodEnter = 0x8014E644, kFoodAirEnter = 0x8014E6C0, kFoodAnim = 0x8014E73C;
constexpr u32 kFoodAirAnim = 0x8014E7DC, kFoodIasa = 0x8014E87C, kFoodAirIasa = 0x8014E900;
constexpr u32 kFoodPhys = 0x8014E984, kFoodAirPhys = 0x8014E9A4, kFoodColl = 0x8014E9C4;
constexpr u32 kFoodAirColl = 0x8014EA00, kFoodToAir = 0x8014EA3C, kFoodToGround = 0x8014EAAC;
constexpr u32 kFoodLoop = 0x8014EB1C, kFoodAirLoop = 0x8014EB8C;

constexpr u32 kOnDamage = 0x8014A4CC, kJointPosition = 0x8000B1CC, kModelScale = 0x8007F694;
constexpr u32 kRiseSpawn = 0x802C8038, kRiseRemoval = 0x802C8158, kRiseItemEnter = 0x802C81C8;
constexpr u32 kRiseItemExit = 0x802C81E8, kIntoAir = 0x8007D60C, kFirstFrame = 0x8006EBA4, kSound = 0x80088510;
constexpr u32 kFramesLeft = 0x8006F238, kFall = 0x800CC730, kSpecialFall = 0x80096900, kFacing = 0x8007D9FC;
constexpr u32 kRotY = 0x80075AF0, kTiltPhysics = 0x80085154, kAirColl = 0x80081D0C, kToGround = 0x8007D7FC;
constexpr u32 kToAir = 0x8007D5D4, kLanding = 0x800D5CB0, kGroundLedge = 0x800822A4, kLedge = 0x80081298;
constexpr u32 kCatchLedge = 0x80081370, kBone = 0x8007500C, kRandi = 0x80380580, kFoodSpawn = 0x802C837C;
constexpr u32 kIdle = 0x8008A2BC, kGroundPhysics = 0x80084F3C, kAirPhysics = 0x80084EEC, kGroundColl = 0x800827A0;

constexpr u32 kAttrs = 0x80630000, kParts = 0x80644000, kJoint = 0x80645000, kProp = 0x80A10000;

struct LattikUpNeutral : ft_state_test::FighterStateFixture {
  LattikUpNeutral() {
    f.register_unit("vantor/ft/kinds/ftLattik/ftlattikspecialhi");
    f.register_unit("vantor/ft/kinds/ftLattik/ftlattikspecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, kJoint);
    // Table rows are 16 bytes, so this is part 3, the index the throw test has the bone lookup
    // return.
    f.set_u32(kParts + 16 * 3, kJoint + 0x30);
    set_field(0x2C, 1.0f);
  }
};

TEST_F(LattikUpNeutral, RisePropBelowTheFighter) {
  plant(kRiseSetup, {kJointPosition, kModelScale, kRiseSpawn});
  // Writes just the second word of the point, 10.0. With the scale of 2.0 below, the spawn is
  // expected to get 5.0 there.
  stand_in(kJointPosition, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(10.0f)); });
  stand_in(kModelScale, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {2.0, 2.0}; });
  answer(kRiseSpawn, kProp);
  f.set_u32(kFighter + 0x10, 374);
  run(kRiseSetup);
  const auto spawn = f.calls_to(kRiseSpawn).at(0);
  EXPECT_EQ(spawn.arg(5), 0u);
  EXPECT_EQ(spawn.arg(6), 1u);
  EXPECT_EQ(spawn.farg(2), 2.5);
  EXPECT_EQ(single(spawn.arg(4) + 4), 5.0f);
  EXPECT_EQ(word(0x226C), kProp);
  EXPECT_EQ(word(0x21E4), kOnDamage);
  EXPECT_EQ(word(0x21D4), kRiseEnterHitlag);
  f.clear_calls();
  // Puts the callback back so that the second run can show it stays. The prop stored by the first
  // run is what holds this one off.
  f.set_u32(kFighter + 0x21BC, kRiseSetup);
  run(kRiseSetup);  // the prop exists: the setup stays
  EXPECT_TRUE(order().empty());
  EXPECT_EQ(word(0x21BC), kRiseSetup);

  plant(kRiseEnterHitlag, {kRiseItemEnter});
  plant(kRiseExitHitlag, {kRiseItemExit});
  plant(kRiseDestroy, {kRiseRemoval});
  // Works on the prop and callbacks the setup left behind. The calls were cleared before the
  // second setup, which made none, so the order below holds exactly these three.
  run(kRiseEnterHitlag);
  run(kRiseExitHitlag);
  run(kRiseDestroy);
  EXPECT_EQ(order(), (std::vector<u32>{kRiseItemEnter, kRiseItemExit, kRiseRemoval}));
  EXPECT_EQ(word(0x226C), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
  // The removal has just zeroed the prop. Without setting both words again, the zeros expected
  // after kRiseForget would prove nothing.
  f.set_u32(kFighter + 0x226C, kProp);
  f.set_u32(kFighter + 0x21E4, kOnDamage);
  run(kRiseForget);
  EXPECT_EQ(word(0x226C), 0u);
  EXPECT_EQ(word(0x21E4), 0u);
  // 373 and 374 are the ground and air rise; 372 and 375 test the edges on either side. The check
  // answers 0 inside the rise and 1 outside it.
  for (const u32 state : {372u, 373u, 374u, 375u}) {
    f.set_u32(kFighter + 0x10, state);
    run(kRiseCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], state == 373 || state == 374 ? 0u : 1u);
  }
}

TEST_F(LattikUpNeutral, RiseStates) {
  for (const u32 fn : {kRiseEnter, kRiseAirEnter}) plant(fn, {kIntoAir, kChangeMotionState, kFirstFrame, kSound});
  set_field(0x84, 3.0f);
  // The air entry has to run first: it keeps the 3.0 in 0x84, while the ground entry zeroes it.
  // This order also puts state 374 before 373 in the recorded changes.
  run(kRiseAirEnter);
  EXPECT_EQ(field(0x84), 3.0f);
  run(kRiseEnter);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(state_changes().at(0).state, 374u);
  EXPECT_EQ(state_changes().at(1).state, 373u);
  EXPECT_EQ(word(0x21BC), kRiseSetup);
  const auto sound = f.calls_to(kSound).at(0);
  EXPECT_EQ(sound.arg(3), kFighter);
  EXPECT_EQ(sound.arg(4), 290066u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);

  plant(kRiseAirAnim, {kFramesLeft, kFall, kSpecialFall});
  // The ground callback's one planted callee is the air callback, so running it exercises the air
  // code as well. The ground versions of the other rise callbacks are planted the same way.
  plant(kRiseAnim, {kRiseAirAnim}, {kRiseAirAnim});
  // The value at 0x60 picks the ending: 0.0 leads to kFall, and 12.0 to kSpecialFall, which is
  // handed that value.
  f.set_f32(kAttrs + 0x60, 0.0f);
  run(kRiseAnim);
  f.set_f32(kAttrs + 0x60, 12.0f);
  run(kRiseAirAnim);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).farg(2), 12.0);

  plant(kRiseAirIasa, {kFacing, kRotY});
  plant(kRiseIasa, {kRiseAirIasa}, {kRiseAirIasa});
  f.set_f32(kAttrs + 0x58, 0.5f);
  f.set_f32(kAttrs + 0x5C, 2.0f);
  // The stick's magnitude equals the dead zone of 0.5 here, and that is not enough to turn.
  set_field(0x620, -0.5f);
  run(kRiseIasa);
  EXPECT_TRUE(f.calls_to(kFacing).empty());
  set_field(0x620, -0.75f);
  run(kRiseAirIasa);
  EXPECT_EQ(f.calls_to(kRotY).at(0).arg(4), 0u);
  // Agrees with (0.75 - 0.5) * 2.0: the stick past the dead zone, times the slope.
  EXPECT_EQ(field(0x6BC), 0.5f);
  EXPECT_EQ(word(0x2200), 1u);

  plant(kRiseAirPhys, {kTiltPhysics});
  plant(kRisePhys, {kRiseAirPhys}, {kRiseAirPhys});
  run(kRisePhys);
  EXPECT_EQ(f.calls_to(kTiltPhysics).size(), 1u);

  // kLanding is listed twice, once on the path after kToGround and once after kGroundLedge.
  plant(kRiseAirColl, {kAirColl, kRiseRemoval, kToGround, kLanding, kGroundLedge, kLanding, kLedge, kCatchLedge});
  plant(kRiseColl, {kRiseAirColl}, {kRiseAirColl});
  // order() covers all calls since the last clear, so the earlier steps must go before it can be
  // expected empty.
  f.clear_calls();
  // Frame 4.0 is still inside the gate and makes no calls at all; 5.0 is past it.
  set_field(0x894, 4.0f);
  run(kRiseColl);
  EXPECT_TRUE(order().empty());
  set_field(0x894, 5.0f);
  // The sign of 0x84 chooses the path: 0.0 goes to kAirColl, and the -1.0 set further down goes to
  // kGroundLedge and the ledge catch.
  set_field(0x84, 0.0f);
  answer(kAirColl, 1);
  f.set_u32(kFighter + 0x226C, kProp);
  f.set_u32(kFighter + 0x21E4, kOnDamage);
  run(kRiseAirColl);
  EXPECT_EQ(order(), (std::vector<u32>{kAirColl, kRiseRemoval, kToGround, kLanding}));
  EXPECT_EQ(word(0x226C), 0u);
  EXPECT_EQ(word(0x21E4), 0u);
  f.clear_calls();
  set_field(0x84, -1.0f);
  answer(kLedge, 1);
  run(kRiseAirColl);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundLedge, kLedge, kCatchLedge}));
  EXPECT_EQ(f.calls_to(kGroundLedge).at(0).arg(4), 1u);
}

TEST_F(LattikUpNeutral, FoodThrowsNeverRepeatTheLastTwo) {
  plant(kThrow, {kBone, kJointPosition, kRandi, kFoodSpawn});
  answer(kBone, 3);
  // The pick is an index into the foods left, not a food number. With 1 and 3 excluded, index 2 of
  // 0, 2 and 4 is food 4.
  answer(kRandi, 2);
  f.set_f32(kAttrs + 0x1C, 3.0f);
  f.set_u32(kFighter + 0x2240, 1);
  f.set_u32(kFighter + 0x2244, 3);
  f.set_u32(kFighter + 0x21BC, kThrow);
  run(kThrow);  // no signal yet
  EXPECT_TRUE(order().empty());
  EXPECT_EQ(word(0x21BC), kThrow);
  f.set_u32(kFighter + 0x2200, 1);
  run(kThrow);
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 31u);
  EXPECT_EQ(f.calls_to(kJointPosition).at(0).arg(3), kJoint + 0x30);
  // Five foods less the two in the history.
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 3u);
  const auto food = f.calls_to(kFoodSpawn).at(0);
  EXPECT_EQ(food.arg(5), 122u);
  EXPECT_EQ(food.arg(6), 4u);  // the third of 0, 2 and 4
  // The history shifts by one: the new food 4 comes first, the former last food 1 moves back, and
  // 3 drops out and may be thrown again.
  EXPECT_EQ(word(0x2240), 4u);
  EXPECT_EQ(word(0x2244), 1u);
  EXPECT_EQ(word(0x2344), 1u);
  EXPECT_EQ(word(0x21BC), 0u);
  // A count of 3 against the limit 3.0 throws nothing but still clears the callback, unlike the
  // run without a signal, which keeps it waiting.
  f.set_u32(kFighter + 0x2344, 3);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x21BC, kThrow);
  f.clear_calls();
  run(kThrow);  // at the limit
  EXPECT_TRUE(order().empty());
  EXPECT_EQ(word(0x21BC), 0u);
}

TEST_F(LattikUpNeutral, FoodStatesLoopAndSwitch) {
  for (const u32 fn : {kFoodEnter, kFoodAirEnter}) plant(fn, {kChangeMotionState, kFirstFrame});
  set_field(0x84, 3.0f);
  // Starts the count above zero so that the entry's reset can be seen.
  f.set_u32(kFighter + 0x2344, 2);
  run(kFoodEnter);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(word(0x2344), 0u);
  EXPECT_EQ(word(0x21BC), kThrow);
  run(kFoodAirEnter);
  EXPECT_EQ(state_changes().at(1).state, 354u);

  for (const u32 fn : {kFoodLoop, kFoodAirLoop}) plant(fn, {kChangeMotionState, kFirstFrame});
  plant(kFoodAnim, {kFoodLoop, kFramesLeft, kIdle}, {kFoodLoop});
  plant(kFoodAirAnim, {kFoodAirLoop, kFramesLeft, kFall}, {kFoodAirLoop});
  plant(kFoodIasa, {kFoodLoop}, {kFoodLoop});
  plant(kFoodAirIasa, {kFoodAirLoop}, {kFoodAirLoop});
  f.set_f32(kAttrs + 0x18, 10.0f);
  f.set_f32(kAttrs + 0x1C, 3.0f);
  // Asks for another round. The entries reset the count to 0, which is below the limit of 3.0, so
  // the loop state is entered; its start frame 9.0 is one less than the 10.0 set at 0x18.
  f.set_u32(kFighter + 0x2208, 1);
  run(kFoodAnim);
  EXPECT_EQ(state_changes().back().state, 353u);
  EXPECT_EQ(state_changes().back().frame, 9.0);
  EXPECT_EQ(state_changes().back().flags, 0x0C4C509Cu);
  f.set_u32(kFighter + 0x2208, 1);
  // With the release recorded, the same request no longer loops. The number of state changes stays
  // at three, two entries and one loop, and the fighter falls instead.
  f.set_u32(kFighter + 0x2340, 1);
  run(kFoodAirAnim);
  EXPECT_EQ(state_changes().size(), 3u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  // Bit 0x200 is absent from 0x65C but present in 0x668. With 0x2204 set, the air callback enters
  // the loop again and clears the release recorded above.
  f.set_u32(kFighter + 0x65C, 0);
  f.set_u32(kFighter + 0x668, 0x200);
  f.set_u32(kFighter + 0x2204, 1);
  run(kFoodAirIasa);
  EXPECT_EQ(state_changes().back().state, 354u);
  EXPECT_EQ(word(0x2340), 0u);
  // The bit is still absent from 0x65C, so this run records the release again in 0x2340, the word
  // that stopped the loop before.
  run(kFoodIasa);
  EXPECT_EQ(word(0x2340), 1u);

  plant(kFoodColl, {kGroundColl, kFoodToAir}, {kFoodToAir});
  plant(kFoodAirColl, {kAirColl, kFoodToGround}, {kFoodToGround});
  plant(kFoodToAir, {kToAir, kChangeMotionState});
  plant(kFoodToGround, {kToGround, kChangeMotionState});
  plant(kFoodPhys, {kGroundPhysics});
  plant(kFoodAirPhys, {kAirPhysics});
  // Expected again as the start frame of the air state, so the switch carries on from the same
  // point of the move.
  set_field(0x894, 7.0f);
  // Empties the callback first, so finding kThrow afterwards shows that the switch itself
  // installed it.
  f.set_u32(kFighter + 0x21BC, 0);
  run(kFoodColl);
  EXPECT_EQ(state_changes().back().state, 354u);
  EXPECT_EQ(state_changes().back().frame, 7.0);
  EXPECT_EQ(word(0x21BC), kThrow);
  answer(kAirColl, 1);
  run(kFoodAirColl);
  EXPECT_EQ(state_changes().back().state, 353u);
  f.clear_calls();
  run(kFoodPhys);
  run(kFoodAirPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhysics, kAirPhysics}));
}

}  // namespace
}  // namespace korv::game::ft_lattik_up_neutral_smoke
