// Lattik's jab, rapid jab and down tilt on the port fixture: the jab prop's
// setup and retarget through the four jab states, the down-tilt prop with
// the held item set aside and given back, and the states' entries and
// callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_lattik_ground_attacks_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The tests run these routines by address and judge them by the calls that `order()` lists and the
// fighter words left behind. Each test plants the callees it expects, and a callee given no answer
// returns 0, which the tests rely on for a failed spawn and for an animation that has run out.
constexpr u32 kJabSetup = 0x8014BDB0, kJabRetarget = 0x8014BE84, kJabDetach = 0x8014BF48, kJabDestroy = 0x8014BF7C;
constexpr u32 kJabEnterHitlag = 0x8014BFD4, kJabExitHitlag = 0x8014C004, kJabCheckAll = 0x8014C034;
constexpr u32 kJabCheckJab = 0x8014C05C, kJabEnter = 0x8014C07C, kJabAnim = 0x8014C138, kJabIasa = 0x8014C174;
constexpr u32 kJabPhys = 0x8014C194, kJabColl = 0x8014C1B4;
constexpr u32 kStartEnter = 0x8014C1E8, kStartAnim = 0x8014C224, kStartIasa = 0x8014C260;
constexpr u32 kStartPhys = 0x8014C264, kStartColl = 0x8014C284, kLoopEnter = 0x8014C2B8, kLoopAnim = 0x8014C308;
constexpr u32 kLoopIasa = 0x8014C330, kLoopPhys = 0x8014C350, kLoopColl = 0x8014C370, kEndEnter = 0x8014C3A4;
constexpr u32 kEndAnim = 0x8014C3F4, kEndIasa = 0x8014C414, kEndPhys = 0x8014C418, kEndColl = 0x8014C438;
constexpr u32 kTiltSetup = 0x8014AB48, kTiltDetach = 0x8014AC40, kTiltDestroy = 0x8014ACB0;
constexpr u32 kTiltEnterHitlag = 0x8014AD38, kTiltExitHitlag = 0x8014AD68, kTiltCheck = 0x8014AD98;
constexpr u32 kTiltEnter = 0x8014ADB8, kTiltAnim = 0x8014AE3C, kTiltIasa = 0x8014AE78, kTiltPhys = 0x8014AF6C;
constexpr u32 kTiltColl = 0x8014AF8C;

constexpr u32 kOnDamage = 0x8014A4CC, kOnDamageInAir = 0x8014A538;
constexpr u32 kJointPosition = 0x8000B1CC, kJabSpawn = 0x802C61F4, kJabRemoval = 0x802C6328;
constexpr u32 kJabItemEnter = 0x802C6374, kJabItemExit = 0x802C6394;
// Indexed by fighter state minus 341, so state 341 maps to entry 0 and state 344 to entry 3.
constexpr u32 kJabItemStates[] = {0x802C6430, 0x802C6458, 0x802C6480, 0x802C64A8};
constexpr u32 kTiltSpawn = 0x802C65E4, kTiltRemoval = 0x802C6718, kTiltItemEnter = 0x802C6764;
constexpr u32 kTiltItemExit = 0x802C6784, kHide = 0x8026BB44, kFreeze = 0x8026B724, kLetGo = 0x8007E6DC;
constexpr u32 kShow = 0x8026BB20, kUnfreeze = 0x8026B73C, kTakeBack = 0x80094818, kPickUp = 0x80094790;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kCrouch = 0x800D638C;
constexpr u32 kJabInterrupts = 0x8008ACD8, kAttackPhysics = 0x80084FA8, kGroundPhysics = 0x80084F3C;
constexpr u32 kGroundStep = 0x80084104, kRapidStart = 0x800D6B00, kRapidLoop = 0x800D6C60;
constexpr u32 kRapidEndAnim = 0x800D6E34, kRapidLoopIasa = 0x800D6E70;
// The order matters here, because the interrupt test compares the calls with this list position by
// position.
constexpr u32 kTiltChecks[] = {0x8008BFC4, 0x8008C830, 0x8008CB44, 0x8008B658, 0x8008B980, 0x8008BB44,
                               0x8008A9F8, 0x800CAED0, 0x800CA094, 0x800D5F58, 0x800C97DC, 0x800C9468};

constexpr u32 kParts = 0x80644000, kJoint = 0x80645000, kProp = 0x80A10000, kHeld = 0x80A20000;

struct LattikGround : ft_state_test::FighterStateFixture {
  LattikGround() {
    for (const char* unit : {"vantor/ft/kinds/ftLattik/ftlattikattack11", "vantor/ft/kinds/ftLattik/ftlattikattack100",
                             "vantor/ft/kinds/ftLattik/ftlattikattacklw3"})
      f.register_unit(unit);
    f.set_u32(kFighter + 0x5E8, kParts);
    // The parts table has 16-byte entries and this fills entry 32, the same number that the jab's
    // spawn is expected to receive as argument 5.
    f.set_u32(kParts + 16 * 32, kJoint);
    set_field(0x2C, 1.0f);
  }
};

TEST_F(LattikGround, JabSetupSpawnsOrRetargets) {
  // The third argument names a callee that runs its own code. The later expectation on `order()`
  // therefore shows the item-state call made inside the retarget and not the retarget itself.
  plant(kJabSetup, {kJointPosition, kJabSpawn, kJabRetarget}, {kJabRetarget});
  plant(kJabRetarget, std::vector<u32>(std::begin(kJabItemStates), std::end(kJabItemStates)));
  f.set_u32(kFighter + 0x21BC, kJabSetup);
  run(kJabSetup);  // the spawn made nothing: no callbacks
  EXPECT_EQ(word(0x224C), 0u);
  EXPECT_EQ(word(0x21D4), 0u);
  // The setup clears its own callback word even when the spawn returned 0, so a failed spawn is
  // not tried again through this word.
  EXPECT_EQ(word(0x21BC), 0u);
  answer(kJabSpawn, kProp);
  run(kJabSetup);
  // The call log has not been cleared since the failed attempt, so index 0 is that one and index 1
  // is the spawn that made the prop.
  EXPECT_EQ(f.calls_to(kJabSpawn).at(1).arg(5), 32u);
  EXPECT_EQ(word(0x224C), kProp);
  EXPECT_EQ(word(0x21E4), kOnDamage);
  EXPECT_EQ(word(0x21DC), kOnDamage);
  EXPECT_EQ(word(0x21D4), kJabEnterHitlag);
  EXPECT_EQ(word(0x21D8), kJabExitHitlag);
  // The jab again while the prop exists: it goes into item state 0.
  f.clear_calls();
  f.set_u32(kFighter + 0x10, 341);
  f.set_u32(kFighter + 0x21BC, kJabSetup);
  run(kJabSetup);
  EXPECT_EQ(order(), (std::vector<u32>{kJabItemStates[0]}));
  EXPECT_EQ(word(0x21BC), 0u);
  // State 345 is the down tilt, just past the four jab states, so the retarget must make no call
  // there. State 342 gives index 1 and state 344 gives index 3.
  for (u32 state = 342; state <= 345; ++state) {
    f.clear_calls();
    f.set_u32(kFighter + 0x10, state);
    run(kJabRetarget);
    EXPECT_EQ(order().size(), state == 345 ? 0u : 1u);
    if (state != 345) {
      EXPECT_EQ(order()[0], kJabItemStates[state - 341]);
    }
  }
}

TEST_F(LattikGround, JabMembersAndChecks) {
  plant(kJabEnterHitlag, {kJabItemEnter});
  plant(kJabExitHitlag, {kJabItemExit});
  plant_sites(kJabDetach, {kJabExitHitlag});
  plant_sites(kJabDestroy, {kJabRemoval, kJabExitHitlag});
  stand_in(kJabRemoval);
  f.set_u32(kFighter + 0x224C, kProp);
  run(kJabEnterHitlag);
  run(kJabDestroy);
  // The prop word is set again so that detach has a prop to work on, whatever destroy left in it.
  f.set_u32(kFighter + 0x224C, kProp);
  run(kJabDetach);
  // Hitlag entry gives the first call, destroy gives the removal and then an item exit, and detach
  // gives the last item exit without a removal.
  EXPECT_EQ(order(), (std::vector<u32>{kJabItemEnter, kJabRemoval, kJabItemExit, kJabItemExit}));
  EXPECT_EQ(word(0x224C), 0u);
  // The checks answer 0 while the state still belongs to the prop and 1 once it does not. States
  // 340 and 345 lie just outside the range 341 to 344, and 344 also separates the two checks: it
  // passes the first and fails the second.
  for (const u32 state : {340u, 341u, 344u, 345u}) {
    f.set_u32(kFighter + 0x10, state);
    run(kJabCheckAll);
    EXPECT_EQ(f.cpu().regs.gpr[3], state >= 341 && state <= 344 ? 0u : 1u) << state;
    run(kJabCheckJab);
    EXPECT_EQ(f.cpu().regs.gpr[3], state == 341 ? 0u : 1u) << state;
  }
}

TEST_F(LattikGround, JabAndRapidJabStates) {
  plant(kJabEnter, {kPickUp, kChangeMotionState, kFirstFrame});
  // A nonzero pick-up result ends the entry before its state change, so this run must leave no
  // change behind.
  answer(kPickUp, 1);
  run(kJabEnter);
  EXPECT_TRUE(state_changes().empty());
  answer(kPickUp, 0);
  // All bits start set so that the bits the entry clears can be told from those it keeps: 0xFF
  // becomes 0x1F, which removes the top three and leaves the low five.
  f.set_u8(kFighter + 0x2218, 0xFF);
  f.set_f32(kFighter + 0x18C, 2.5f);
  // The nonzero 9s make the later zeros proof of a store, not of memory that was zero from the
  // start.
  f.set_u32(kFighter + 0x1A54, 9);
  f.set_u32(kFighter + 0x2340, 9);
  run(kJabEnter);
  EXPECT_EQ(state_changes().at(0).state, 341u);
  EXPECT_EQ(byte(0x2218), 0x1F);
  EXPECT_EQ(field(0x196C), 2.5f);
  EXPECT_EQ(word(0x1970), 44u);
  EXPECT_EQ(word(0x1A54), 0u);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(word(0x21BC), kJabSetup);

  plant(kStartEnter, {kRapidStart});
  // The loop entry runs for real here, so the animation callback can be followed through to state
  // 343 and the retarget word.
  plant(kStartAnim, {kFramesLeft, kLoopEnter}, {kLoopEnter});
  plant(kLoopEnter, {kChangeMotionState});
  plant(kEndEnter, {kChangeMotionState});
  plant(kLoopAnim, {kRapidLoop});
  // The jab entry already left `kJabSetup` in this word. Zeroing it makes the next expectation
  // depend on the rapid jab's start.
  f.set_u32(kFighter + 0x21BC, 0);
  run(kStartEnter);
  EXPECT_EQ(f.calls_to(kRapidStart).at(0).arg(4), 342u);
  EXPECT_EQ(word(0x21BC), kJabSetup);
  run(kStartAnim);  // the animation has run out: the loop
  EXPECT_EQ(state_changes().back().state, 343u);
  EXPECT_EQ(word(0x21BC), kJabRetarget);
  run(kLoopAnim);
  // The loop callback does not enter the end state itself. It passes the end entry's address to
  // the shared loop routine, so the test has to run that entry by hand.
  EXPECT_EQ(f.calls_to(kRapidLoop).at(0).arg(4), kEndEnter);
  run(kEndEnter);
  EXPECT_EQ(state_changes().back().state, 344u);
  EXPECT_EQ(word(0x21BC), kJabRetarget);

  plant(kJabAnim, {kFramesLeft, kIdle});
  plant(kJabIasa, {kJabInterrupts});
  plant(kLoopIasa, {kRapidLoopIasa});
  plant(kEndAnim, {kRapidEndAnim});
  for (const u32 fn : {kJabPhys, kStartPhys, kLoopPhys, kEndPhys}) plant(fn, {kAttackPhysics});
  for (const u32 fn : {kJabColl, kStartColl, kLoopColl, kEndColl}) plant(fn, {kGroundStep, kOnDamageInAir});
  f.clear_calls();
  // Six callbacks run but five calls are expected: the jab's animation callback makes two, the
  // next three make one each, and the start and end interrupt callbacks make none.
  for (const u32 fn : {kJabAnim, kJabIasa, kLoopIasa, kEndAnim, kStartIasa, kEndIasa}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kIdle, kJabInterrupts, kRapidLoopIasa, kRapidEndAnim}));
  f.clear_calls();
  for (const u32 fn : {kJabPhys, kStartPhys, kLoopPhys, kEndPhys}) run(fn);
  for (const u32 fn : {kJabColl, kStartColl, kLoopColl, kEndColl}) run(fn);
  EXPECT_EQ(f.calls_to(kAttackPhysics).size(), 4u);
  EXPECT_EQ(f.calls_to(kOnDamageInAir).size(), 4u);
}

TEST_F(LattikGround, DownTiltSetsTheHeldItemAsideAndGivesItBack) {
  plant(kTiltSetup, {kJointPosition, kHide, kFreeze, kLetGo, kTiltSpawn});
  plant(kTiltExitHitlag, {kTiltItemExit});
  plant(kTiltEnterHitlag, {kTiltItemEnter});
  plant_sites(kTiltDetach, {kTiltExitHitlag, kShow, kUnfreeze, kTakeBack});
  plant_sites(kTiltDestroy, {kTiltRemoval, kTiltExitHitlag, kShow, kUnfreeze, kTakeBack});
  for (const u32 fn : {kShow, kUnfreeze, kTakeBack, kTiltRemoval}) stand_in(fn);
  answer(kTiltSpawn, kProp);
  f.set_u32(kFighter + 0x1974, kHeld);
  stand_in(kLetGo, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x1974, 0); });
  run(kTiltSetup);
  EXPECT_EQ(word(0x2248), kHeld);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kHeld);
  EXPECT_EQ(f.calls_to(kLetGo).at(0).arg(4), kHeld);
  EXPECT_EQ(f.calls_to(kLetGo).at(0).arg(5), 1u);
  EXPECT_EQ(word(0x2250), kProp);
  EXPECT_EQ(word(0x21D4), kTiltEnterHitlag);
  // A second setup while the prop exists spawns nothing.
  f.clear_calls();
  run(kTiltSetup);
  EXPECT_TRUE(order().empty());
  run(kTiltEnterHitlag);
  run(kTiltDetach);
  // The prop leaves hitlag first, and only then is the held item shown, unfrozen and taken back.
  EXPECT_EQ(order(), (std::vector<u32>{kTiltItemEnter, kTiltItemExit, kShow, kUnfreeze, kTakeBack}));
  EXPECT_EQ(word(0x1974), kHeld);
  EXPECT_EQ(word(0x2248), 0u);
  EXPECT_EQ(word(0x2250), 0u);
  f.clear_calls();
  // Both the prop word and the set-aside word are 0 after detach, and destroy must then do
  // nothing.
  run(kTiltDestroy);
  EXPECT_TRUE(order().empty());
  // A prop with no item set aside: the removal and the item exit still happen, but the three calls
  // that give an item back are skipped.
  f.set_u32(kFighter + 0x2250, kProp);
  run(kTiltDestroy);
  EXPECT_EQ(order(), (std::vector<u32>{kTiltRemoval, kTiltItemExit}));
  for (const u32 state : {344u, 345u, 346u}) {
    f.set_u32(kFighter + 0x10, state);
    run(kTiltCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], state == 345 ? 0u : 1u);
  }
}

TEST_F(LattikGround, DownTiltStateAndInterrupts) {
  plant(kTiltEnter, {kPickUp, kChangeMotionState, kFirstFrame});
  plant(kTiltAnim, {kFramesLeft, kCrouch});
  plant(kTiltIasa, std::vector<u32>(std::begin(kTiltChecks), std::end(kTiltChecks)));
  plant(kTiltPhys, {kGroundPhysics});
  plant(kTiltColl, {kGroundStep, kOnDamageInAir});
  // Only the top bit may go, so 0xC0 becomes 0x40. That value also serves the first interrupt run
  // below, where the clear top bit keeps all the checks from being called.
  f.set_u8(kFighter + 0x2218, 0xC0);
  run(kTiltEnter);
  EXPECT_EQ(state_changes().at(0).state, 345u);
  EXPECT_EQ(byte(0x2218), 0x40);
  EXPECT_EQ(word(0x21BC), kTiltSetup);
  f.clear_calls();
  run(kTiltIasa);
  EXPECT_TRUE(order().empty());
  f.set_u8(kFighter + 0x2218, 0x80);
  run(kTiltIasa);
  EXPECT_EQ(order(), std::vector<u32>(std::begin(kTiltChecks), std::end(kTiltChecks)));
  f.clear_calls();
  // Answering at index 3 means that checks 0 to 3 are called and the remaining eight are not,
  // hence four calls.
  answer(kTiltChecks[3], 1);
  run(kTiltIasa);
  EXPECT_EQ(order().size(), 4u);
  f.clear_calls();
  for (const u32 fn : {kTiltAnim, kTiltPhys, kTiltColl}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kCrouch, kGroundPhysics, kGroundStep, kOnDamageInAir}));
}

}  // namespace
}  // namespace korv::game::ft_lattik_ground_attacks_smoke
