// The copying kind's copied blaster on the port fixture: the register-level
// entries and air end, the blaster's hold points and queries, the shot with
// its angle and sound per copied kind, the start, loop and end states, the
// shared callbacks, and the three routines of the copied psychic projectile.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_copied_blaster_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kParts;

// Guest addresses of the routines under test. They are run by address through run(), so each value
// must match the entry point of its routine exactly; kShot also appears among the callees planted
// for the two loop routines.
constexpr u32 kMuzzle = 0x800FDC00, kGrip = 0x800FDC70, kChangeAction = 0x800FDCE0, kNoBlaster = 0x800FDD14;
constexpr u32 kStateIndex = 0x800FDD4C, kFlagQuery = 0x800FDDF4, kForget = 0x800FDEB4, kRemove = 0x800FDEE0;
constexpr u32 kShot = 0x800FDF30, kShotHook = 0x800FE0E0, kEnter = 0x800FE100, kAirEnter = 0x800FE240;
constexpr u32 kStartAnim = 0x800FE360, kLoopAnim = 0x800FE450, kEndAnim = 0x800FE5C8;
constexpr u32 kAirStartAnim = 0x800FE688, kAirLoopAnim = 0x800FE778, kAirEndAnim = 0x800FE928;
constexpr u32 kRepeatIasa[] = {0x800FEA50, 0x800FEA78, 0x800FEAA4, 0x800FEACC};
constexpr u32 kNoOps[] = {0x800FEAA0, 0x800FEAF4};
constexpr u32 kGroundPhys[] = {0x800FEAF8, 0x800FEB18, 0x800FEB38};
constexpr u32 kAirPhys[] = {0x800FEB58, 0x800FEB78, 0x800FEB98};
constexpr u32 kGroundColl[] = {0x800FEBB8, 0x800FEBD8, 0x800FEBF8};
constexpr u32 kAirColl[] = {0x800FEC18, 0x800FEC38, 0x800FEC58};
constexpr u32 kHeldQuery = 0x800FEC78, kForgetProjectile = 0x800FECBC, kRemoveProjectile = 0x800FECE8;

constexpr u32 kJointPosition = 0x8000B1CC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kToGround = 0x8007D7FC, kAirCatch = 0x80082B78, kLostGround = 0x80083F88;
constexpr u32 kAirPhysics = 0x80084DB0, kGroundPhysics = 0x80084F3C, kPlaySfx = 0x80088148;
constexpr u32 kAttackReset = 0x800892A0, kNewAttack = 0x80089824, kIdle = 0x8008A2BC;
constexpr u32 kPickUp = 0x80094818, kSpecialFall = 0x80096900, kFall = 0x800CC730;
constexpr u32 kMakeLaser = 0x8029C6A4, kRemoveBrisko = 0x802AAA50, kBlasterMode = 0x802ADDD0;
constexpr u32 kBlasterFired = 0x802AE1D0, kBlasterDraw = 0x802AE538, kBlasterPutAway = 0x802AE608;
constexpr u32 kMakeBlaster = 0x802AE8A8, kRemoveBlaster = 0x802AEAB4, kReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;
// The two floats the code compares with and passes on. They lie in guest memory, so the fixture
// has to write them before any entry runs.
constexpr u32 kZeroConstant = 0x804D9450, kOneConstant = 0x804D9460;
constexpr u32 kQuentiSounds = 0x804D3DB8, kPirrowSounds = 0x804D3DC0;

constexpr u32 kBlaster = 0x80680000, kHoldJoint = 0x80681000, kProjectile = 0x80682000;

// Puts a fighter with copied kind 1 in guest memory, facing right. Tests switch to the second kind
// by writing 22 to word 0x2238, and they share one call record, so indices such as calls_to(x)[1]
// count over all runs within a test.
struct CopiedBlaster : puvel_special_test::PuvelSpecialFixture {
  CopiedBlaster() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialquenti") {
    // Entry 44 of a table with 16-byte entries. The hold points must look up this joint, and the
    // entries must pass the same number 44 when they create the blaster.
    f.set_u32(kParts + 16 * 44, kHoldJoint);
    f.set_f32(kZeroConstant, 0.0f);
    f.set_f32(kOneConstant, 1.0f);
    f.set_u32(kFighter + 0x2238, 1);
    // Kind 1 reads its block from 0x230, kind 22 the same layout 0x24 bytes further on: angle
    // 0x230 and 0x254, speed 0x234 and 0x258, fall value 0x238 and 0x25C, then two id words. The
    // values differ between the blocks, so a read from the wrong kind's block shows.
    attr(0x230, 0.5f);
    attr(0x234, 2.0f);
    attr(0x238, 0.0f);
    f.set_u32(kAttrs + 0x23C, 0x41);
    f.set_u32(kAttrs + 0x240, 0x42);
    attr(0x254, 0.25f);
    attr(0x258, 3.0f);
    attr(0x25C, 9.0f);
    f.set_u32(kAttrs + 0x260, 0x51);
    f.set_u32(kAttrs + 0x264, 0x52);
    // Each kind has a table of two sound words. All four values differ, so the sound a shot plays
    // tells both the table and the slot it came from.
    f.set_u32(kQuentiSounds, 0x1000);
    f.set_u32(kQuentiSounds + 4, 0x1001);
    f.set_u32(kPirrowSounds, 0x2000);
    f.set_u32(kPirrowSounds + 4, 0x2001);
    set_field(0x2C, 1.0f);
  }
  // Stores the held blaster straight into the fighter, so a test of a later state need not run an
  // entry first.
  void hold_blaster() { f.set_u32(kFighter + 0x22DC, kBlaster); }
  // Plants what the shot itself calls. A test that reaches kShot through a loop routine or the
  // hook needs this as well, because the shot's own code runs there.
  void plant_shot() { plant(kShot, {kJointPosition, kMakeLaser, kBlasterFired, kPlaySfx}); }
};

TEST_F(CopiedBlaster, EntriesStartTheStateAtTheGameConstantsAndDrawTheBlaster) {
  plant(kEnter, {kToGround, kChangeMotionState, kFirstFrame, kMakeBlaster, kReport, kAssert});
  answer(kMakeBlaster, kBlaster);
  // Word 0x2208 is the shot request. It starts nonzero here, as does the speed at 0x80, so that
  // the clears expected below can be told from memory that was zero anyway.
  f.set_u32(kFighter + 0x2208, 5);
  set_field(0x80, 3.0f);
  run(kEnter);
  EXPECT_EQ(state_changes()[0].state, 423u);
  EXPECT_EQ(state_changes()[0].rate, 1.0);
  EXPECT_EQ(word(0x2208), 0u);
  EXPECT_EQ(field(0x80), 0.0f);
  // The creation gets the address of the fighter's position, joint number 44 and the id from
  // attribute 0x240, which is the second id word of kind 1's block.
  const auto make = f.calls_to(kMakeBlaster)[0];
  EXPECT_EQ(make.arg(4), kFighter + 0xB0);
  EXPECT_EQ(make.arg(5), 44u);
  EXPECT_EQ(make.arg(6), 0x42u);
  EXPECT_EQ(word(0x22DC), kBlaster);
  // The entry must also install these two callbacks.
  EXPECT_EQ(word(0x21E4), kKoHook);
  EXPECT_EQ(word(0x21DC), kInterruptHook);
  EXPECT_TRUE(f.calls_to(kAssert).empty());

  plant(kAirEnter, {kChangeMotionState, kFirstFrame, kMakeBlaster, kReport, kAssert});
  // A creation that answers 0 takes the failure path. Word 0x22DC still holds the blaster of the
  // ground entry at this point, so the zero expected later proves that the old pointer does not
  // survive a failed creation.
  answer(kMakeBlaster, 0);
  f.set_u32(kFighter + 0x2238, 22);
  run(kAirEnter);
  // Kind 22's states lie 97 above those of kind 1: the air start is 426 for kind 1, and 426 + 97 =
  // 523.
  EXPECT_EQ(state_changes()[1].state, 523u);
  EXPECT_EQ(f.calls_to(kMakeBlaster)[1].arg(6), 0x52u);
  EXPECT_EQ(word(0x22DC), 0u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803CB6D8u);
  const auto report = f.calls_to(kAssert)[0];
  EXPECT_EQ(report.arg(3), 0x803CB6F8u);
  EXPECT_EQ(report.arg(4), 465u);
}

TEST_F(CopiedBlaster, ShotTakesTheKindsAngleSpeedAndSound) {
  plant_shot();
  hold_blaster();
  f.set_u32(kFighter + 0x2208, 1);
  run(kShot);
  const auto laser = f.calls_to(kMakeLaser)[0];
  // The laser must start from the very buffer that the joint lookup was told to fill, so the two
  // addresses are compared and not the coordinates.
  EXPECT_EQ(laser.arg(4), f.calls_to(kJointPosition)[0].arg(5));
  EXPECT_EQ(laser.arg(5), 0x41u);
  EXPECT_EQ(laser.farg(1), 0.5);
  EXPECT_EQ(laser.farg(2), 2.0);
  EXPECT_EQ(f.calls_to(kBlasterFired)[0].arg(3), kBlaster);
  EXPECT_EQ(f.calls_to(kPlaySfx)[0].arg(4), 0x1000u);
  // The shot consumes its request. Without this clear the next frame would fire again.
  EXPECT_EQ(word(0x2208), 0u);

  f.set_u32(kFighter + 0x2238, 22);
  f.set_u32(kFighter + 0x2208, 1);
  set_field(0x2C, -1.0f);
  run(kShot);
  // Facing left mirrors the angle about the vertical: pi - 0.25 is about 2.8916. The subtraction
  // is done in double precision and rounded once to single, which is why the expected value is
  // narrowed and then widened again.
  EXPECT_EQ(f.calls_to(kMakeLaser)[1].farg(1), f64(f32(3.141592653589793 - 0.25)));
  EXPECT_EQ(f.calls_to(kPlaySfx)[1].arg(4), 0x2001u);

  // The shot before this one cleared word 0x2208, so this run finds nothing to do and the laser
  // count stays at 2.
  run(kShot);  // no request
  EXPECT_EQ(f.calls_to(kMakeLaser).size(), 2u);
}

TEST_F(CopiedBlaster, StartAndLoopDrawRepeatOrEndAndFireEachFrame) {
  plant(kStartAnim, {kBlasterMode, kBlasterDraw, kFramesLeft, kChangeMotionState, kBlasterMode});
  hold_blaster();
  // Value 1 in word 0x220C asks for the draw; the end states use value 2 in the same word to put
  // the blaster away.
  f.set_u32(kFighter + 0x220C, 1);
  run(kStartAnim);
  EXPECT_EQ(f.calls_to(kBlasterDraw)[0].arg(3), kBlaster);
  // The planted frames-left call answers 0 unless told otherwise, which counts as a finished
  // animation, so the start state moves straight on to the loop, 423 + 1 = 424.
  EXPECT_EQ(state_changes()[0].state, 424u);
  EXPECT_EQ(state_changes()[0].flags, 18u);
  EXPECT_EQ(word(0x21BC), kShotHook);

  // Here kShot is listed as a call site of the loop, yet its own code still runs; the laser count
  // at the end of the test depends on that.
  plant_sites(kLoopAnim,
              {kBlasterMode, kBlasterDraw, kFramesLeft, kChangeMotionState, kChangeMotionState, kBlasterMode, kShot});
  plant_shot();
  // Word 0x2340 is the repeat request that the interrupt callbacks set. With it the loop re-enters
  // its own state, and the request must be used up so that one press gives one repeat.
  f.set_u32(kFighter + 0x2340, 1);
  run(kLoopAnim);
  EXPECT_EQ(state_changes()[1].state, 424u);
  // The repeat passes the flags of the first loop entry, 18 or 0x12, with bit 0x02000000 added.
  EXPECT_EQ(state_changes()[1].flags, 0x02000012u);
  EXPECT_EQ(word(0x21EC), kChangeAction);
  EXPECT_EQ(word(0x2340), 0u);

  plant_sites(kAirLoopAnim,
              {kBlasterMode, kBlasterDraw, kFramesLeft, kChangeMotionState, kChangeMotionState, kBlasterMode, kShot});
  // The ground loop cleared the repeat request, so the air loop goes on to the end state 428. The
  // shot request set here gives the test's single laser, which shows that the loop shoots even in
  // the frame in which it ends.
  f.set_u32(kFighter + 0x2208, 1);
  run(kAirLoopAnim);
  EXPECT_EQ(state_changes()[2].state, 428u);
  EXPECT_EQ(word(0x2204), 1u);
  EXPECT_EQ(f.calls_to(kMakeLaser).size(), 1u);

  plant(kAirStartAnim, {kBlasterMode, kBlasterDraw, kFramesLeft, kChangeMotionState, kBlasterMode});
  // For kind 22 the air loop state is 427 + 97 = 524.
  f.set_u32(kFighter + 0x2238, 22);
  run(kAirStartAnim);
  EXPECT_EQ(state_changes()[3].state, 524u);
}

TEST_F(CopiedBlaster, EndStatesPutTheBlasterAwayAndForgetItAtTheEnd) {
  plant(kEndAnim, {kBlasterMode, kPickUp, kBlasterPutAway, kFramesLeft, kIdle});
  hold_blaster();
  f.set_u32(kFighter + 0x2204, 2);
  // Value 2 triggers the put-away. The held pointer must be cleared with it, or later states would
  // go on using an item that is already being put away.
  f.set_u32(kFighter + 0x220C, 2);
  run(kEndAnim);
  EXPECT_EQ(f.calls_to(kBlasterMode)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(kPickUp)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kBlasterPutAway)[0].arg(3), kBlaster);
  EXPECT_EQ(word(0x22DC), 0u);
  // The change to idle has to come last, after all work on the blaster.
  EXPECT_EQ(order().back(), kIdle);

  plant(kAirEndAnim, {kBlasterMode, kPickUp, kBlasterPutAway, kFramesLeft, kFall, kSpecialFall});
  // The ground end cleared the pointer, so the blaster is handed back before the air end is tried.
  // Kind 1's fall value is 0.0, equal to the game's zero, which selects the plain fall.
  hold_blaster();
  run(kAirEndAnim);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(word(0x22DC), 0u);
  // Kind 22's fall value is 9.0, not zero, so the special fall is taken and receives 9.0 as its
  // second float argument.
  f.set_u32(kFighter + 0x2238, 22);
  const u32 sp = f.cpu().regs.gpr[1];
  // A marker in a register that a callee must preserve. It and the stack pointer have to come back
  // unchanged from the routine.
  f.cpu().regs.gpr[31] = 0x31;
  run(kAirEndAnim);
  const auto fall = f.calls_to(kSpecialFall)[0];
  EXPECT_EQ(fall.farg(2), 9.0);
  EXPECT_EQ(fall.farg(1), 1.0);
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(6), 1u);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  EXPECT_EQ(f.cpu().regs.gpr[31], 0x31u);
}

TEST_F(CopiedBlaster, HoldPointsQueriesAndClearing) {
  plant(kMuzzle, {kJointPosition});
  plant(kGrip, {kJointPosition});
  // The output pointer goes in r4. A call may change that register, so it is loaded again before
  // each run.
  f.cpu().regs.gpr[4] = 0x80690000;
  run(kMuzzle);
  const auto muzzle = f.calls_to(kJointPosition)[0];
  EXPECT_EQ(muzzle.arg(3), kHoldJoint);
  EXPECT_EQ(muzzle.arg(5), 0x80690000u);
  f.cpu().regs.gpr[4] = 0x80690000;
  run(kGrip);
  // The grip passes an offset vector, and its third component, 8 bytes in, must be 0.016 rounded
  // to single.
  EXPECT_EQ(single(f.calls_to(kJointPosition)[1].arg(4) + 8), f32(0.016));
  // A nonzero value shows that the muzzle query without a GObj writes zero to the output instead
  // of leaving it alone.
  f.set_f32(0x80690000, 5.0f);
  f.cpu().regs.gpr[4] = 0x80690000;
  run(kMuzzle, 0);
  EXPECT_EQ(single(0x80690000), 0.0f);

  run(kNoBlaster);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  struct Case {
    u32 kind, state, index;
  };
  // A kind's own six states give 0 to 5, for example 525 - 520 = 5. States from 220 on give 6 and
  // up, so 221 gives 7. A state of the other kind, or a kind that is neither 1 nor 22, gives 9.
  for (const Case c : {Case{1, 425, 2}, Case{22, 525, 5}, Case{22, 221, 7}, Case{1, 520, 9}, Case{4, 423, 9}}) {
    f.set_u32(kFighter + 0x2238, c.kind);
    f.set_u32(kFighter + 0x10, c.state);
    run(kStateIndex);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.index) << c.kind << " " << c.state;
  }
  f.set_u32(kFighter + 0x2238, 1);
  f.set_u32(kFighter + 0x10, 424);
  f.set_u8(kFighter + 0x2071, 0);
  run(kFlagQuery);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);

  plant(kRemove, {kRemoveBlaster});
  hold_blaster();
  // Forgetting clears the pointer without a removal call, while kRemove must pass the blaster on
  // for removal and then clear the pointer too.
  run(kForget);
  EXPECT_EQ(word(0x22DC), 0u);
  hold_blaster();
  run(kRemove);
  EXPECT_EQ(f.calls_to(kRemoveBlaster)[0].arg(3), kBlaster);
  EXPECT_EQ(word(0x22DC), 0u);

  f.set_u32(kFighter + 0x22A8, kProjectile);
  f.set_u32(kFighter + 0x10, 440);
  run(kHeldQuery);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  plant(kRemoveProjectile, {kRemoveBrisko});
  run(kRemoveProjectile);
  EXPECT_EQ(f.calls_to(kRemoveBrisko)[0].arg(3), kProjectile);
  // Written again so that the forget routine has something to clear, whatever the removal left in
  // the word.
  f.set_u32(kFighter + 0x22A8, kProjectile);
  run(kForgetProjectile);
  EXPECT_EQ(word(0x22A8), 0u);
  run(kHeldQuery);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

TEST_F(CopiedBlaster, SharedCallbacks) {
  plant(kChangeAction, {kAttackReset, kNewAttack});
  run(kChangeAction);
  EXPECT_EQ(order(), (std::vector<u32>{kAttackReset, kNewAttack}));

  plant_sites(kShotHook, {kShot});
  plant_shot();
  f.set_u32(kFighter + 0x2208, 1);
  run(kShotHook);
  EXPECT_EQ(f.calls_to(kMakeLaser).size(), 1u);

  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x668, 0x200);
  // The request word is zeroed before each routine, so every one of the four must set it by
  // itself. Both the script word 0x2200 and bit 0x200 of word 0x668 are set beforehand.
  for (const u32 fn : kRepeatIasa) {
    f.set_u32(kFighter + 0x2340, 0);
    run(fn);
    EXPECT_EQ(word(0x2340), 1u);
  }
  for (const u32 fn : kNoOps) run(fn);
  for (const u32 fn : kGroundPhys) plant(fn, {kGroundPhysics});
  for (const u32 fn : kAirPhys) plant(fn, {kAirPhysics});
  for (const u32 fn : kGroundColl) plant(fn, {kLostGround});
  for (const u32 fn : kAirColl) plant(fn, {kAirCatch});
  // The arrays decay to pointers here and lose their length, so the inner loop relies on each
  // having three entries; a fourth would be skipped without notice.
  for (const auto* fns : {kGroundPhys, kAirPhys, kGroundColl, kAirColl})
    for (u32 i = 0; i < 3; ++i) run(fns[i]);
  // Twelve runs in all, and three per callee shows that each callback makes its one call.
  for (const u32 callee : {kGroundPhysics, kAirPhysics, kLostGround, kAirCatch})
    EXPECT_EQ(f.calls_to(callee).size(), 3u);
}

}  // namespace
}  // namespace korv::game::ft_puvel_copied_blaster_smoke
