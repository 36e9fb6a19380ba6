// The dash, the grounded jump, the squat and its release, the special and the
// aerial fall and the kind-dependent entries: their input tests and
// thresholds, the dash's windows and damping, the jump's launch velocities in
// their order, the squat's drop countdown, the special fall's entry words,
// floor filter and landing.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_movement_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Every ordered comparison with a NaN is false, so a NaN case tells a test written as "a < b" from
// one written as "not a >= b", which agree on ordinary numbers. The expected results below fix
// which form a threshold keeps.
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The launch test chains these two: the fighter's word 0x10C points to kKindData, whose word 0x4C
// points to kSoundRecord, whose word 0x10 holds the sound number.
constexpr u32 kKindData = 0x80640000, kSoundRecord = 0x80641000;
constexpr u32 kKneeBend = 0x800CB4E0, kHammer = 0x800C5240, kHammerJump = 0x800C5A50, kGetInput = 0x800CAE80;

// Adds nothing to the shared fixture; it gives these tests their suite name and DashInput a base
// to put its own set-up on.
class DashJump : public ft_state_test::FighterStateFixture {};

// --- Dash ---------------------------------------------------------------

TEST_F(DashJump, DashTestStartsADashOrAStrongTurn) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Dash");
  constexpr u32 kCheck = 0x800CA094, kEnter = 0x800CA120, kStrongTurn = 0x800C9C74;
  // Both targets are stood in so that the choice alone is tested. The next test runs kEnter for
  // real.
  stand_in(kEnter);
  stand_in(kStrongTurn);
  plant(kCheck, {kEnter, kStrongTurn});
  common(0x3C, 0.5f);
  f.set_u32(kCommonData + 0x40, 3);
  // Facing -1 makes a negative stick the forward direction, so the cases fail if the check looks
  // at the stick's sign without multiplying it by the facing.
  set_field(0x2C, -1.0f);
  struct Case {
    f32 stick;
    u8 counter;
    u32 entry;
  };
  // The size of the stick must reach 0.5 and the counter must be below 3; the facing then picks
  // the entry. Stick -0.5 times facing -1 is 0.5, forward, so a dash; stick 0.5 gives -0.5, a
  // strong turn. -0.4999 is too small, and counter 3 is already too late even for a full stick.
  const Case cases[] = {{-0.5f, 2, kEnter}, {0.5f, 2, kStrongTurn}, {-0.4999f, 0, 0}, {-1.0f, 3, 0},
                        {kNaN, 0, kStrongTurn},  // a NaN is not below the threshold, nor forward
                        {-0.9f, 0, kEnter}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stick << " " << int(c.counter));
    set_field(0x620, c.stick);
    f.set_u8(kFighter + 0x670, c.counter);
    // The record of calls grows across the runs, so a case counts from its own starting size.
    const std::size_t before = f.calls().size();
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.entry ? 1u : 0u);
    ASSERT_EQ(f.calls().size(), before + (c.entry ? 1 : 0));
    if (c.entry) {
      EXPECT_EQ(f.calls().back().target, c.entry);
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
      if (c.entry == kEnter) {
        // The dash from this test passes 1, which the entry keeps in word 0x2344; there it opens
        // the early window that DashInput exercises.
        EXPECT_EQ(f.calls().back().arg(4), 1u);
      }
    }
  }
}

TEST_F(DashJump, DashEntryTopsTheSpeedUpToTheDashSpeed) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Dash");
  constexpr u32 kEnter = 0x800CA120, kRefresh = 0x8006EBA4, kAccel = 0x800804A0, kPlaySfx = 0x80088148;
  plant(kEnter, {kChangeMotionState, kRefresh, kAccel, kPlaySfx});
  // The dash speed that the entry aims for, before the facing gives it a sign.
  set_field(0x12C, 2.0f);
  struct Case {
    f32 facing, speed;
    u32 arg, marked;
    f32 impulse;
  };
  // The impulse is what is missing from 2.0 in the facing direction: 2.0 - 0.5 = 1.5, and facing
  // left -2.0 + 0.75 = -1.25. Speed against the facing is not made up for: at -0.5 the impulse
  // stays 2.0, not 2.5.
  const Case cases[] = {{1.0f, 0.5f, 1, 0, 1.5f}, {1.0f, -0.5f, 0, 1, 2.0f}, {-1.0f, -0.75f, 1, 0, -1.25f},
                        {-1.0f, 0.0f, 0, 0, -2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.facing << " " << c.speed);
    set_field(0x2C, c.facing);
    set_field(0xEC, c.speed);
    // Nonzero seeds, so that the checks below can see the entry clear word 0x2200 and overwrite
    // the flick counter.
    f.set_u32(kFighter + 0x2200, 9);
    f.set_u8(kFighter + 0x670, 1);
    f.set_u32(kFighter + 0x197C, c.marked);
    f.cpu().regs.gpr[4] = c.arg;
    const std::size_t before = f.calls().size();
    run(kEnter);
    // The order matters as well as the set: the state change comes first, and the extra sound
    // comes last and depends on word 0x197C being nonzero.
    std::vector<u32> expected = {kChangeMotionState, kRefresh, kAccel};
    if (c.marked) expected.push_back(kPlaySfx);
    EXPECT_EQ(targets_since(before), expected);
    const auto change = state_changes().back();
    EXPECT_EQ(change.state, 20u);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(word(0x2200), 0u);
    // 254 is far above the limit of 3 in the dash test, so the flick that started this dash cannot
    // start another.
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x670), 254);
    // The impulse is both stored and passed on. The dash's physics later finds the stored value
    // nonzero and spends that frame clearing it.
    EXPECT_EQ(field(0x2340), c.impulse);
    EXPECT_EQ(f.calls_to(kAccel).back().arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kAccel).back().farg(1), f64(c.impulse));
    EXPECT_EQ(word(0x2344), c.arg);
    if (c.marked) {
      EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(4), 280u);
      EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(5), 127u);
      EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(6), 64u);
    }
  }
}

// Runs the dash's interrupt function with all its callees stood in. One callee at a time, named by
// acting, answers yes, so the list of calls shows both the order of the checks and where the chain
// stops.
class DashInput : public DashJump {
 protected:
  static constexpr u32 kIasa = 0x800CA230;
  static constexpr u32 SpecialS = 0x80096540, ItemTest = 0x80094E54, ItemThrow = 0x800957F4, Grab = 0x800D8A38;
  static constexpr u32 StrongS = 0x8008C114, Roll = 0x80099264, AttackDash = 0x8008B3E4, SetMv0 = 0x8008B584;
  static constexpr u32 ShieldIn = 0x80091AD8, Guard = 0x80091A4C, GuardEnter = 0x80091B9C, Taunt = 0x800DE9D8;
  static constexpr u32 Jump = 0x800CAF78, RunOn = 0x800CA5F0, Friction = 0x80084A40, Enter = 0x800CA120;
  static constexpr u32 StrongTurn = 0x800C9C74;
  void SetUp() override {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Dash");
    // Listed by call site, not by callee, so SpecialS, Grab, Enter and StrongTurn appear more than
    // once. The position matters: the return offsets checked in the tests are 4 times the place in
    // this list, counted from one.
    const std::vector<u32> sites = {SpecialS, ItemTest, ItemThrow, Grab,   StrongS,    Roll,  SpecialS, Grab,
                                    AttackDash, SetMv0, Enter,     StrongTurn, ShieldIn, Grab, Enter, StrongTurn,
                                    Guard,   GuardEnter, Taunt,    Jump,   RunOn,      Friction};
    // The handler reads acting through this at call time, so one set-up serves all runs. Setting a
    // repeated callee again only replaces it with the same behaviour.
    for (const u32 s : sites)
      stand_in(s, [this, s](rt::Cpu& cpu) {
        // The friction answer goes into a floating-point register and is one factor of the
        // damping, 0.5 here. It is a query, never an action that ends the chain.
        if (s == Friction) cpu.regs.fpr[1].ps0 = 0.5;
        cpu.regs.gpr[3] = s == acting ? 1 : 0;
      });
    plant(kIasa, sites);
    // The windows include their last frame: at frame 5 the early checks still run, at frame 3 the
    // roll is still asked, and at frame 8 the second window is still open. The distinct values
    // show which limit a check uses.
    common(0x44, 5.0f);
    common(0x48, 3.0f);
    common(0x4C, 8.0f);
    // The damping factor: a speed of 2.0 loses 2.0 x 0.25 x 0.5 = 0.25.
    common(0x54, 0.25f);
    common(0x3C, 0.5f);
    f.set_u32(kCommonData + 0x40, 3);
    set_field(0x2C, 1.0f);
    set_field(0xEC, 2.0f);
    f.set_u8(kFighter + 0x670, 200);  // no flick
  }
  // The calls of one run, without the friction query of the damping.
  std::vector<u32> run_dash(u32 early, f32 frame, u32 act) {
    // The word that the dash entry fills from its argument: 1 for a dash begun by a flick, 0 for
    // one out of a turn.
    f.set_u32(kFighter + 0x2344, early);
    set_field(0x894, frame);
    // Reset before each run, since a damped speed left over from the last one would be damped
    // again and would make damped() answer for the wrong run.
    set_field(0xEC, 2.0f);
    acting = act;
    const std::size_t before = f.calls().size();
    run(kIasa);
    std::vector<u32> out;
    for (const u32 t : targets_since(before))
      if (t != Friction) out.push_back(t);
    return out;
  }
  // Exact comparison is enough, because run_dash has just stored 2.0 and the function either
  // leaves the speed alone or lowers it to 1.75.
  bool damped() { return field(0xEC) != 2.0f; }
  // The address of the one callee that answers 1; 0 matches none of them, so the whole chain is
  // walked.
  u32 acting = 0;
};

TEST_F(DashInput, EarlyWindowAfterAFlick) {
  // Any nonzero value stands for a held item; the expected lists below include ItemTest while it
  // is set.
  f.set_u32(kFighter + 0x1974, 0x80AA0000);
  f.set_u32(kFighter + 0x2200, 0);
  EXPECT_EQ(run_dash(1, 5.0f, 0),
            (std::vector<u32>{SpecialS, ItemTest, Grab, StrongS, Taunt, Jump}));  // frame past the roll window
  EXPECT_FALSE(damped());
  EXPECT_EQ(run_dash(1, 3.0f, 0), (std::vector<u32>{SpecialS, ItemTest, Grab, StrongS, Roll, Taunt, Jump}));
  // The first callee to act ends the chain, so nothing after SpecialS may appear. It is also one
  // of the actions that damp the speed.
  EXPECT_EQ(run_dash(1, 3.0f, SpecialS), (std::vector<u32>{SpecialS}));
  EXPECT_TRUE(damped());
  // d = g - g x 0.25 x 0.5 with one rounding.
  EXPECT_EQ(field(0xEC), 1.75f);
  // A yes from ItemTest is not an action in itself: it leads straight to ItemThrow, and the checks
  // after it are skipped.
  EXPECT_EQ(run_dash(1, 3.0f, ItemTest), (std::vector<u32>{SpecialS, ItemTest, ItemThrow}));
  EXPECT_EQ(f.calls_to(ItemTest).back().arg(3), kFighter);
  EXPECT_EQ(f.calls_to(ItemThrow).back().arg(4), 108u);
  EXPECT_TRUE(damped());
  // A grab keeps the full dash speed, unlike the special, the throw and the roll around it.
  EXPECT_EQ(run_dash(1, 3.0f, Grab), (std::vector<u32>{SpecialS, ItemTest, Grab}));
  EXPECT_FALSE(damped());
  EXPECT_EQ(run_dash(1, 0.0f, Roll), (std::vector<u32>{SpecialS, ItemTest, Grab, StrongS, Roll}));
  EXPECT_TRUE(damped());
  // No item held: the item test is not made.
  f.set_u32(kFighter + 0x1974, 0);
  EXPECT_EQ(run_dash(1, 0.0f, StrongS), (std::vector<u32>{SpecialS, Grab, StrongS}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800CA230u, 0x80096540u), (std::vector<u32>{4, 4, 4, 4, 4, 4, 4}));
}

TEST_F(DashInput, TurnAroundWindowAndAfter) {
  f.set_u32(kFighter + 0x2200, 0);
  // A dash from a turn skips the early window whatever the frame.
  EXPECT_EQ(run_dash(0, 0.0f, 0), (std::vector<u32>{SpecialS, Grab, AttackDash, ShieldIn, Taunt, Jump}));
  const auto shield = f.calls_to(ShieldIn).back();
  // The shield input gets the frames left in the window, 8 - 0 = 8.
  EXPECT_EQ(shield.arg(4), 8u);
  // A dash attack is followed by SetMv0 and keeps the speed.
  EXPECT_EQ(run_dash(0, 5.5f, AttackDash), (std::vector<u32>{SpecialS, Grab, AttackDash, SetMv0}));
  EXPECT_FALSE(damped());
  // Still the 8 of the first run: the dash attack ended the chain before the shield input, so no
  // newer call exists.
  EXPECT_EQ(f.calls_to(ShieldIn).back().arg(4), 8u);
  run_dash(0, 5.5f, 0);
  EXPECT_EQ(f.calls_to(ShieldIn).back().arg(4), 2u);  // 8 - 5.5 truncated
  // Frame 8.0 is the last one inside the window; the runs at 8.5 below take the other branch. No
  // frames are left here, yet the shield input is still asked.
  EXPECT_EQ(run_dash(0, 8.0f, ShieldIn), (std::vector<u32>{SpecialS, Grab, AttackDash, ShieldIn}));
  EXPECT_TRUE(damped());
  // A backward flick in the window turns strongly.
  set_field(0x620, -0.9f);
  f.set_u8(kFighter + 0x670, 0);
  // Facing right, stick -0.9 is backward and past the 0.5 threshold, and counter 0 is below 3. The
  // turn comes after the dash attack has declined and replaces the shield input.
  EXPECT_EQ(run_dash(0, 1.0f, 0), (std::vector<u32>{SpecialS, Grab, AttackDash, StrongTurn}));
  EXPECT_TRUE(damped());
  // After the window: the dash test with no look at the direction first.
  set_field(0x620, 0.9f);
  f.set_u8(kFighter + 0x670, 0);
  EXPECT_EQ(run_dash(0, 8.5f, 0), (std::vector<u32>{Grab, Enter}));
  EXPECT_TRUE(damped());
  EXPECT_EQ(f.calls_to(Enter).back().arg(4), 1u);
  // Takes the flick away again, otherwise the new dash would end the chain before the guard is
  // asked.
  f.set_u8(kFighter + 0x670, 200);
  // GuardEnter follows a yes from Guard, a query and action pair like the item test and throw.
  EXPECT_EQ(run_dash(0, 8.5f, Guard), (std::vector<u32>{Grab, Guard, GuardEnter}));
  EXPECT_TRUE(damped());
  // The tail: the run only once the script allows it.
  EXPECT_EQ(run_dash(0, 8.5f, 0), (std::vector<u32>{Grab, Guard, Taunt, Jump}));
  // The dash entry clears this word, so a fresh dash cannot turn into a run until something sets
  // it.
  f.set_u32(kFighter + 0x2200, 1);
  EXPECT_EQ(run_dash(0, 8.5f, 0), (std::vector<u32>{Grab, Guard, Taunt, Jump, RunOn}));
  EXPECT_FALSE(damped());
  EXPECT_EQ(run_dash(0, 8.5f, Taunt), (std::vector<u32>{Grab, Guard, Taunt}));
  EXPECT_TRUE(damped());
  // The jump, like the grab and the dash attack, carries the undamped speed on. Word 0x2200 is 1
  // here, so the run's absence shows that the jump ends the chain.
  EXPECT_EQ(run_dash(0, 8.5f, Jump), (std::vector<u32>{Grab, Guard, Taunt, Jump}));
  EXPECT_FALSE(damped());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800CA230u, 0x800C9C74u), (std::vector<u32>{48}));
  // Enter's second site is fifteenth, 15 x 4 = 60, which shows that the new dash came from the
  // branch after the window.
  EXPECT_EQ(testing::return_offsets(f, 0x800CA230u, 0x800CA120u), (std::vector<u32>{60}));
  // Five runs inside the window grab from the eighth site, 8 x 4 = 32, and six runs after it from
  // the fourteenth, 14 x 4 = 56.
  EXPECT_EQ(testing::return_offsets(f, 0x800CA230u, 0x800D8A38u),
            (std::vector<u32>{32, 32, 32, 32, 32, 56, 56, 56, 56, 56, 56}));
}

TEST_F(DashJump, DashPhysicsHandsTheImpulseOverOnceThenAccelerates) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Dash");
  constexpr u32 kPhys = 0x800CA53C, kDashRun = 0x8007C98C, kSelf = 0x8007CB74;
  plant(kPhys, {kDashRun, kSelf});
  // Powers of two and small multiples keep all the products exact, so the arguments can be
  // compared without a tolerance.
  set_field(0x130, 0.25f);
  set_field(0x134, 0.125f);
  set_field(0x138, 3.0f);
  set_field(0x128, 0.5f);
  common(0x60, 0.75f);
  set_field(0x2340, 1.5f);
  set_field(0x620, 0.5f);
  // A nonzero stored impulse makes this first frame special: it is cleared and no acceleration is
  // asked, although the stick is held. Accelerating as well would push twice in one frame.
  run(kPhys);
  EXPECT_EQ(field(0x2340), 0.0f);
  EXPECT_EQ(order(), (std::vector<u32>{kSelf}));
  struct Case {
    f32 stick;
    f64 a, t;
  };
  // The acceleration is stick x 0.25 plus 0.125 with the stick's sign, and the target is stick x
  // 3.0. Stick 0.5 gives 0.125 + 0.125 = 0.25 and 1.5. A centred stick takes the minus branch, so
  // it gives -0.125 towards a target of 0.
  for (const Case c : {Case{0.5f, 0.25, 1.5}, Case{0.0f, -0.125, 0.0}, Case{-0.5f, -0.25, -1.5}}) {
    SCOPED_TRACE(c.stick);
    set_field(0x620, c.stick);
    // A negative zero must count as no impulse, so the test has to compare numbers, not bits.
    set_field(0x2340, -0.0f);
    run(kPhys);
    const auto accel = f.calls_to(kDashRun).back();
    EXPECT_EQ(accel.arg(3), kFighter);
    EXPECT_EQ(accel.farg(1), c.a);
    EXPECT_EQ(accel.farg(2), c.t);
    // The third argument does not depend on the stick: 0.5 from the fighter times 0.75 from the
    // common data.
    EXPECT_EQ(accel.farg(3), 0.375);
    EXPECT_EQ(f.calls_to(kSelf).back().arg(3), kGObj);
  }
}

// --- Jump ---------------------------------------------------------------

TEST_F(DashJump, JumpInputCodesAndTheirChecks) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Jump");
  constexpr u32 kCheck = 0x800CAED0, kDashCheck = 0x800CAF78, kShieldCheck = 0x800CB024, kCStick = 0x800DF910;
  u32 hammer = 0, hammer_jump = 0, cstick = 0;
  stand_in(kHammer, [&hammer](rt::Cpu& cpu) { cpu.regs.gpr[3] = hammer; });
  stand_in(kHammerJump, [&hammer_jump](rt::Cpu& cpu) { cpu.regs.gpr[3] = hammer_jump; });
  stand_in(kCStick, [&cstick](rt::Cpu& cpu) { cpu.regs.gpr[3] = cstick; });
  stand_in(kKneeBend);
  for (const u32 fn : {kCheck, kDashCheck}) plant_sites(fn, {kHammer, kHammerJump, kGetInput, kKneeBend});
  plant_sites(kShieldCheck, {kHammer, kHammerJump, kGetInput, kCStick, kKneeBend});
  common(0x70, 0.6f);
  // The check from a dash has its own, higher stick threshold, 0.8 against 0.6, which is why the
  // cases carry two codes.
  common(0x80, 0.8f);
  f.set_u32(kCommonData + 0x74, 4);
  struct Case {
    f32 stick;
    u8 counter;
    u32 pressed;
    u32 code, dash_code;
  };
  // Code 1 is a stick jump and 3 a button jump; the stick wins when both hold. Stick 0.7 with a
  // button gives 1 normally, but from a dash it is under 0.8 and the button gives 3. Counter 4 is
  // too late for the stick. 0xF3FF sets all low 16 bits but the two jump buttons, 0x0400 and
  // 0x0800, and must do nothing.
  const Case cases[] = {
      {0.6f, 3, 0, 1, 3 * 0},   {0.8f, 3, 0x0400, 1, 1}, {0.7f, 3, 0x0800, 1, 3},  {1.0f, 4, 0, 0, 0},
      {1.0f, 4, 0x0400, 3, 3},  {0.0f, 0, 0xF3FF, 0, 0}, {kNaN, 0, 0x0800, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stick << " " << int(c.counter) << " " << c.pressed);
    set_field(0x624, c.stick);
    f.set_u8(kFighter + 0x671, c.counter);
    f.set_u32(kFighter + 0x668, c.pressed);
    run(kGetInput);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.code);
    EXPECT_TRUE(log.empty());
    for (const u32 fn : {kCheck, kDashCheck}) {
      const u32 code = fn == kCheck ? c.code : c.dash_code;
      const std::size_t knees = f.calls_to(kKneeBend).size();
      run(fn);
      // The check returns 1 for any jump; the code itself reaches the caller's side only as the
      // argument of kKneeBend.
      EXPECT_EQ(f.cpu().regs.gpr[3], code ? 1u : 0u);
      ASSERT_EQ(f.calls_to(kKneeBend).size(), knees + (code ? 1 : 0));
      if (code) {
        EXPECT_EQ(f.calls_to(kKneeBend).back().arg(4), code);
      }
    }
  }
  // The hammer's own jump takes over; from the shield a failed one still
  // leaves the C-stick.
  hammer = 1;
  // An answer other than 0 or 1 shows that the check returns the hammer's result unchanged instead
  // of turning it into a flag.
  hammer_jump = 5;
  run(kCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 5u);
  hammer_jump = 0;
  // This stick would be a jump by itself, so the result 0 shows that a failed hammer jump does not
  // fall back to the ordinary input.
  set_field(0x624, 1.0f);
  f.set_u8(kFighter + 0x671, 0);
  run(kCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // Any nonzero C-stick answer jumps, with the code 2 and the result 1.
  for (const u32 answer : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(answer);
    cstick = answer;
    const std::size_t knees = f.calls_to(kKneeBend).size();
    run(kShieldCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    ASSERT_EQ(f.calls_to(kKneeBend).size(), knees + 1);
    EXPECT_EQ(f.calls_to(kKneeBend).back().arg(4), 2u);
    EXPECT_EQ(f.calls_to(kCStick).back().arg(3), kFighter);
  }
  // With the hammer, C-stick, buttons and stick all off, the shield check has to decline.
  hammer = 0;
  cstick = 0;
  f.set_u32(kFighter + 0x668, 0);
  set_field(0x624, 0.0f);
  run(kShieldCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

TEST_F(DashJump, LaunchVelocitiesInTheirOrderAndClamp) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Jump");
  constexpr u32 kLaunch = 0x800CB110, kSound = 0x800881D8, kPlaySfx = 0x80088148;
  plant(kLaunch, {kSound, kPlaySfx});
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x4C, kSoundRecord);
  f.set_u32(kSoundRecord + 0x10, 0x00001234);
  set_field(0x154, 0.5f);   // share of the ground speed
  set_field(0x14C, 1.0f);   // push per stick
  set_field(0x150, 3.0f);   // full jump
  set_field(0x15C, 2.0f);   // short hop
  set_field(0x158, 1.5f);   // horizontal maximum
  common(0x438, 0.25f);
  struct Case {
    f32 carried, stick;
    u32 short_hop;
    f32 k;
    f32 x, y;
  };
  // The horizontal speed is carried x 0.5 + stick x 1.0, clamped to 1.5 and then scaled by k. The
  // order shows in the last case: -2.0 - 0.5 = -2.5 clamps to -1.5 and halves to -0.75. Scaling
  // first would give -1.25, inside the limit and so unclamped.
  const Case cases[] = {
      {2.0f, 0.25f, 0, 1.0f, 1.25f, 3.0f},   // 1.0 + 0.25
      {2.0f, 0.5f, 1, 1.0f, 1.5f, 2.0f},     // exactly the maximum stays
      {4.0f, 0.5f, 0, 1.0f, 1.5f, 3.0f},     // clamped
      {-4.0f, -0.5f, 0, 0.5f, -0.75f, 1.5f},  // clamped with its sign, scaled by k
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.carried << " " << c.stick << " " << c.k);
    set_field(0x80, c.carried);
    // The old vertical speed feeds the first store, and the nonzero depth speed shows that the
    // launch clears it.
    set_field(0x84, 8.0f);
    set_field(0x88, 5.0f);
    set_field(0x620, c.stick);
    f.set_u32(kFighter + 0x2340, c.short_hop);
    // The launch must bring this to 0; the jump's interrupts and physics read it to know that the
    // launch frame is not over.
    f.set_u32(kFighter + 0x2344, 7);
    // A zero in this argument asks for a silent launch, so the number of calls must not change.
    f.cpu().regs.gpr[4] = 0;
    f.cpu().regs.fpr[1].ps0 = c.k;
    const std::size_t before = f.calls().size();
    run(kLaunch);
    EXPECT_EQ(f.calls().size(), before);
    EXPECT_EQ(field(0x80), c.x);
    EXPECT_EQ(field(0x84), c.y);
    EXPECT_EQ(field(0x88), 0.0f);
    EXPECT_EQ(field(0x2348), c.k);
    EXPECT_EQ(word(0x2344), 0u);
    // Far past the limit of 4 in the jump input test, so the same stick flick cannot give a second
    // jump.
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x671), 254);
    // The vertical store is made twice, the first from the common factor.
    std::vector<std::string> vertical;
    for (const std::string& s : fighter_stores())
      if (s.rfind("80610084:", 0) == 0) vertical.push_back(s);
    ASSERT_EQ(vertical.size(), 2u);
    // The bits of 2.0, which is the old 8.0 times the common factor 0.25. The second store then
    // replaces it with the jump's own speed.
    EXPECT_EQ(vertical[0], "80610084: 40000000");
  }
  f.cpu().regs.gpr[4] = 1;
  for (const u32 marked : {0u, 1u}) {
    f.set_u32(kFighter + 0x197C, marked);
    const std::size_t before = f.calls().size();
    run(kLaunch);
    std::vector<u32> expected = {kSound};
    // As in the dash entry, a nonzero word 0x197C adds one more sound after the fighter's own.
    if (marked) expected.push_back(kPlaySfx);
    EXPECT_EQ(targets_since(before), expected);
    EXPECT_EQ(f.calls_to(kSound).back().arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kSound).back().arg(4), 0x1234u);
    EXPECT_EQ(f.calls_to(kSound).back().arg(5), 127u);
    EXPECT_EQ(f.calls_to(kSound).back().arg(6), 64u);
  }
  EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(4), 282u);
}

TEST_F(DashJump, JumpEntryPicksTheDirectionAndLaunchesWithTheSound) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Jump");
  constexpr u32 kEnter = 0x800CB250, kAirborne = 0x8007D5D4, kLaunch = 0x800CB110;
  // The launch was tested for real above; here its arguments are what counts.
  stand_in(kLaunch);
  plant(kEnter, {kAirborne, kChangeMotionState, kLaunch});
  common(0x78, 0.5f);
  struct Case {
    f32 facing, stick;
    u32 state;
  };
  // State 25 needs stick x facing strictly above -0.5, so -0.4999 goes forward while exactly -0.5
  // goes to 26. Facing left, stick 0.5 gives the same -0.5. The NaN fails the comparison and also
  // ends in 26.
  for (const Case c : {Case{1.0f, -0.4999f, 25}, Case{1.0f, -0.5f, 26}, Case{-1.0f, 0.5f, 26}, Case{1.0f, kNaN, 26}}) {
    SCOPED_TRACE(c.stick);
    set_field(0x2C, c.facing);
    set_field(0x620, c.stick);
    // A bit already set must survive: the entry adds 0x80 to 0x01, giving 0x81.
    f.set_u8(kFighter + 0x2227, 0x01);
    const std::size_t before = f.calls().size();
    run(kEnter);
    EXPECT_EQ(targets_since(before), (std::vector<u32>{kAirborne, kChangeMotionState, kLaunch}));
    EXPECT_EQ(state_changes().back().state, c.state);
    EXPECT_EQ(f.calls_to(kAirborne).back().arg(3), kFighter);
    // 1 asks the launch for its sounds, and the factor 1.0 below leaves its velocities unscaled.
    EXPECT_EQ(f.calls_to(kLaunch).back().arg(4), 1u);
    EXPECT_EQ(f.calls_to(kLaunch).back().farg(1), 1.0);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2227), 0x81);
  }
}

TEST_F(DashJump, JumpInterruptsAndPhysicsWaitForTheLaunchFrame) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Jump");
  constexpr u32 kIasa = 0x800CB334, kPhys = 0x800CB474, kInner = 0x800CB438, kAir = 0x80084DB0;
  const std::vector<u32> sites = {0x8009665C, 0x80095328, 0x800D7100, 0x800C3B10, 0x80099A58, 0x8008CD68,
                                  0x800D705C, 0x800CEE70, 0x8011BA54, 0x800CB870, 0x8011BAD8};
  plant(kIasa, sites);
  for (const u32 launched : {0u, 1u}) {
    f.set_u32(kFighter + 0x2344, launched);
    const std::size_t before = f.calls().size();
    run(kIasa);
    // Before the launch frame is over, the entries at places 7, 8 and 10, counted from zero, are
    // passed over. The rest are asked in the same order either way.
    std::vector<u32> expected;
    for (std::size_t i = 0; i < sites.size(); ++i)
      if (launched || (i != 7 && i != 8 && i != 10)) expected.push_back(sites[i]);
    EXPECT_EQ(targets_since(before), expected);
  }
  // The first physics run after a launch only sets the word to 1, so the fresh velocities are not
  // changed in that frame. The second run reaches the air physics. Since before is taken ahead of
  // both runs, the single call proves that the first made none.
  for (const u32 fn : {kPhys, kInner}) {
    plant(fn, {kAir});
    f.set_u32(kFighter + 0x2344, 0);
    const std::size_t before = f.calls().size();
    run(fn);
    EXPECT_EQ(word(0x2344), 1u);
    EXPECT_EQ(f.calls().size(), before);
    run(fn);
    EXPECT_EQ(targets_since(before), (std::vector<u32>{kAir}));
  }
}

// --- Squat --------------------------------------------------------------

TEST_F(DashJump, SquatTestsEntryAndRelease) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Squat");
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_SquatRv");
  constexpr u32 kDown = 0x800D5F58, kDown2 = 0x800D5F84, kCheck = 0x800D5FB0, kEnter = 0x800D600C;
  constexpr u32 kRvCheck = 0x800D65D8, kRvEnter = 0x800D6620, kRefresh = 0x8006EBA4, kStore = 0x8007EFC0;
  plant_sites(kCheck, {kDown2, kEnter});
  plant(kEnter, {kChangeMotionState, kRefresh, kStore});
  plant_sites(kRvCheck, {kRvEnter});
  plant(kRvEnter, {kChangeMotionState});
  common(0x90, 0.5f);
  common(0x94, 0.25f);
  // Two different halves show that the word is handed on whole.
  f.set_u32(kCommonData + 0x5F0, 0x00070008);
  struct Case {
    f32 stick;
    u32 down, release;
  };
  // Down needs a stick strictly below -0.5 and release one strictly above -0.25. The band between
  // them, edges included, triggers neither, so a stick resting near one threshold cannot flip the
  // fighter between squatting and rising. A NaN passes neither test.
  for (const Case c : {Case{-0.5f, 0, 0}, Case{-0.5000001f, 1, 0}, Case{-0.25f, 0, 0}, Case{-0.2499f, 0, 1},
                       Case{kNaN, 0, 0}}) {
    SCOPED_TRACE(c.stick);
    set_field(0x624, c.stick);
    for (const u32 fn : {kDown, kDown2}) {
      run(fn);
      EXPECT_EQ(f.cpu().regs.gpr[3], c.down);
      EXPECT_TRUE(log.empty());
    }
    // Set so that the entry can be seen to clear it; while it is 0, the squat's drop countdown
    // does not run.
    f.set_u32(kFighter + 0x2340, 1);
    const std::size_t changes = state_changes().size();
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.down);
    ASSERT_EQ(state_changes().size(), changes + c.down);
    if (c.down) {
      EXPECT_EQ(state_changes().back().state, 39u);
      EXPECT_EQ(word(0x2340), 0u);
      EXPECT_EQ(f.calls_to(kStore).back().arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kStore).back().arg(4), 0x00070008u);
    }
    // Counted after the squat's entry, which does refresh, so that the final check shows the
    // release entering its state without one.
    const std::size_t refreshes = f.calls_to(kRefresh).size();
    run(kRvCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.release);
    EXPECT_EQ(state_changes().size(), changes + c.down + c.release);
    if (c.release) {
      EXPECT_EQ(state_changes().back().state, 41u);
    }
    EXPECT_EQ(f.calls_to(kRefresh).size(), refreshes);
  }
}

TEST_F(DashJump, SquatDropCountdownReachesZeroOnlyExactly) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Squat");
  constexpr u32 kIasa = 0x800D60B8, kOnPlatform = 0x8004CBC0, kDrop = 0x8009A228;
  const std::vector<u32> checks = {0x80096540, 0x800D695C, 0x800D6824, 0x800D68C0, 0x800D8990, 0x8008BFC4,
                                   0x8008C830, 0x8008CB44, 0x8008B658, 0x8008B980, 0x8008BB44, 0x8008A9F8,
                                   0x80091A4C, 0x800DE9D8, 0x800CAED0, 0x80099F9C};
  u32 platform = 1;
  stand_in(kOnPlatform, [&platform](rt::Cpu& cpu) { cpu.regs.gpr[3] = platform; });
  std::vector<u32> sites = checks;
  sites.insert(sites.end(), {kOnPlatform, kDrop});
  plant(kIasa, sites);
  struct Case {
    u32 armed;
    f32 left;
    u32 platform;
    f32 left_after;
    bool drops;
  };
  // Armed and nonzero, the count loses 1 per run, and just an exact 0 afterwards asks about the
  // platform. 2 becomes 1 and 1 becomes 0, which asks. 0.5 becomes -0.5 and steps over zero, so
  // there is no drop. A count already at 0 or -0 is left untouched.
  const Case cases[] = {
      {0, 1.0f, 1, 1.0f, false}, {1, 0.0f, 1, 0.0f, false}, {1, -0.0f, 1, -0.0f, false},
      {1, 2.0f, 1, 1.0f, false}, {1, 1.0f, 1, 0.0f, true},  {1, 1.0f, 0, 0.0f, false},
      {1, 0.5f, 1, -0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.armed << " " << c.left);
    f.set_u32(kFighter + 0x2340, c.armed);
    set_field(0x2344, c.left);
    platform = c.platform;
    const std::size_t drops = f.calls_to(kDrop).size();
    const std::size_t asked = f.calls_to(kOnPlatform).size();
    run(kIasa);
    // Compared as bits, because 0.0 and -0.0 are equal as floats and a needless write would
    // otherwise go unseen.
    EXPECT_EQ(word(0x2344), bits(c.left_after));
    EXPECT_EQ(f.calls_to(kDrop).size(), drops + (c.drops ? 1 : 0));
    // 1.0 is the one starting value in the table that lands on zero. The platform answer matters
    // only after that, so a 0 there still counts down but does not drop.
    const bool asks = c.armed && c.left == 1.0f;
    EXPECT_EQ(f.calls_to(kOnPlatform).size(), asked + (asks ? 1 : 0));
    if (asks) {
      EXPECT_EQ(f.calls_to(kOnPlatform).back().arg(3), kFighter + 0x6F0);
    }
  }
}

// --- Special fall and aerial fall ----------------------------------------

TEST_F(DashJump, SpecialFallEntriesWriteTheirWordsInOrder) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_FallSpecial");
  constexpr u32 kDefault = 0x800968C8, kEntry = 0x80096900, kBlended = 0x800969D8;
  constexpr u32 kDamageFall = 0x80090780, kGroundedAir = 0x8007D60C, kUseJumps = 0x8007D698, kHeight = 0x80322598;
  for (const u32 fn : {kEntry, kBlended}) plant(fn, {kDamageFall, kChangeMotionState, kGroundedAir, kUseJumps, kHeight});
  plant_sites(kDefault, {kEntry});
  set_field(0x17C, 2.0f);
  set_field(0x2EC, 13.0f);
  f.set_u32(kFighter + 8, 3);
  set_field(0xB4, 42.5f);
  struct Case {
    u32 fn, airborne;
    std::vector<u32> calls;
  };
  // On the ground both entries make the fighter airborne through kGroundedAir. In the air they
  // differ: kEntry calls kUseJumps, while kBlended leaves it out.
  const Case cases[] = {
      {kEntry, 0, {kChangeMotionState, kGroundedAir, kHeight}},
      {kEntry, 1, {kChangeMotionState, kUseJumps, kHeight}},
      {kBlended, 1, {kChangeMotionState, kHeight}},
      {kBlended, 0, {kChangeMotionState, kGroundedAir, kHeight}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fn << " " << c.airborne);
    f.set_u8(kFighter + 0x2224, 0);
    f.set_u32(kFighter + 0xE0, c.airborne);
    // Distinct values in the argument registers, so a swapped pair would show in the stored words.
    f.cpu().regs.gpr[4] = 0x44;
    f.cpu().regs.gpr[5] = 0x55;
    f.cpu().regs.gpr[6] = 0x66;
    f.cpu().regs.fpr[1].ps0 = 0.75;
    f.cpu().regs.fpr[2].ps0 = 9.0;
    f.cpu().regs.fpr[3].ps0 = 0.5;
    const std::size_t before = f.calls().size();
    run(c.fn);
    EXPECT_EQ(targets_since(before), c.calls);
    const auto change = state_changes().back();
    EXPECT_EQ(change.state, 35u);
    EXPECT_EQ(change.flags, 1u);
    // Just the blended entry takes its blend from the third floating-point argument; the other
    // passes 0 although the register holds 0.5.
    EXPECT_EQ(change.blend, c.fn == kBlended ? 0.5 : 0.0);
    // The first word is the horizontal limit, 0.75 x 2.0 = 1.5, or 3FC00000, and 41100000 is 9.0.
    // 0000001A is 26, the first motion of the triple that the special fall's animation uses.
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612348: 3FC00000", "8061234C: 00000044",
                                                          "80612350: 00000055", "80612354: 41100000",
                                                          "80612358: 00000066", "80612340: 0000001A",
                                                          "80612344: 00000000"}));
    const auto height = f.calls_to(kHeight).back();
    EXPECT_EQ(height.arg(3), 3u);
    EXPECT_EQ(height.farg(1), 42.5);
  }
  // With bit 0x20 set the entry turns into a damage fall and must leave the fighter's words alone,
  // as the empty store list shows.
  f.set_u8(kFighter + 0x2224, 0x20);
  const std::size_t before = f.calls().size();
  run(kEntry);
  EXPECT_EQ(targets_since(before), (std::vector<u32>{kDamageFall}));
  EXPECT_TRUE(fighter_stores().empty());
  // The default entry: unlimited speed, landing value 1, lag from +0x2EC.
  f.set_u8(kFighter + 0x2224, 0);
  run(kDefault);
  EXPECT_EQ(word(0x234C), 1u);
  EXPECT_EQ(word(0x2350), 0u);
  EXPECT_EQ(word(0x2358), 1u);
  EXPECT_EQ(field(0x2354), 13.0f);
  // A factor of 1.0 times the 2.0 in field 0x17C.
  EXPECT_EQ(field(0x2348), 2.0f);
}

TEST_F(DashJump, SpecialFallFloorFilterAndLanding) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_FallSpecial");
  constexpr u32 kFilter = 0x80096CC8, kFlags = 0x80054CEC, kLand = 0x80096D28, kThreshold = 0x800D0EC8;
  constexpr u32 kWait = 0x8008A2BC, kSpecialLanding = 0x800D5CB0;
  u32 flags = 0;
  stand_in(kFlags, [&flags](rt::Cpu& cpu) { cpu.regs.gpr[3] = flags; });
  stand_in(kThreshold, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = -2.0; });
  plant(kFilter, {kFlags});
  plant(kLand, {kThreshold, kWait, kSpecialLanding});
  // Stored already negative, unlike the squat's thresholds, so the stick is compared with it
  // directly.
  common(0x25C, -0.5f);
  struct Case {
    u32 line, flags;
    f32 stick;
    u32 result;
  };
  const Case cases[] = {{0xFFFFFFFF, 0, 1.0f, 0}, {7, 0x0FF, -1.0f, 1}, {7, 0x100, -0.5f, 0},
                        {7, 0x100, -0.4999f, 1},  {7, 0x100, kNaN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.line << " " << c.flags << " " << c.stick);
    flags = c.flags;
    set_field(0x624, c.stick);
    const std::size_t asked = f.calls_to(kFlags).size();
    f.cpu().regs.gpr[4] = c.line;
    run(kFilter);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(f.calls_to(kFlags).size(), asked + (c.line == 0xFFFFFFFF ? 0 : 1));
  }
  f.set_u32(kFighter + 0x2358, 0x77);
  set_field(0x2354, 6.5f);
  struct Landing {
    u32 always;
    f32 velocity;
    u32 next;
  };
  for (const Landing l : {Landing{1, 0.0f, kSpecialLanding}, Landing{0, -2.5f, kSpecialLanding},
                          Landing{0, -2.0f, kWait}, Landing{0, kNaN, kWait}}) {
    SCOPED_TRACE(l.velocity);
    f.set_u32(kFighter + 0x2350, l.always);
    set_field(0x84, l.velocity);
    run(kLand);
    EXPECT_EQ(order().back(), l.next);
    if (l.next == kSpecialLanding) {
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
      // The landing value and the lag are the words that the special fall's entry stored, passed
      // on unchanged.
      EXPECT_EQ(f.calls().back().arg(4), 0x77u);
      EXPECT_EQ(f.calls().back().farg(1), 6.5);
    }
  }
}

TEST_F(DashJump, SpecialFallPhysicsClampsTheTargetUnlessUnlimited) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_FallSpecial");
  constexpr u32 kPhys = 0x80096B44, kCheckFast = 0x8007D528, kFallFast = 0x8007D4E4, kFall = 0x8007D494;
  constexpr u32 kDrift = 0x8007D140;
  plant(kPhys, {kCheckFast, kFallFast, kFall, kDrift});
  set_field(0x16C, 0.1f);
  set_field(0x170, 2.5f);
  set_field(0x174, 0.5f);
  set_field(0x178, 0.25f);
  set_field(0x17C, 2.0f);
  set_field(0x180, 0.75f);
  // The limit that the entry computes; at 1.0 it is half of the full-stick target of 2.0, so the
  // clamp can be seen.
  set_field(0x2348, 1.0f);
  struct Case {
    u8 fast;
    u32 unlimited;
    f32 stick;
    f64 a, t;
  };
  // The acceleration is stick x 0.5 plus 0.25 with the stick's sign, and the target is stick x 2.0
  // held within 1.0 either way. Stick 0.75 gives 0.375 + 0.25 = 0.625 and 1.5, clamped to 1.0
  // unless unlimited. Stick 0.5 meets the limit exactly.
  const Case cases[] = {
      {0x00, 0, 0.25f, 0.375, 0.5}, {0x08, 0, 0.75f, 0.625, 1.0}, {0x00, 0, -0.75f, -0.625, -1.0},
      {0x00, 1, 0.75f, 0.625, 1.5}, {0x00, 0, 0.0f, -0.25, 0.0},   {0x00, 0, 0.5f, 0.5, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.fast) << " " << c.unlimited << " " << c.stick);
    f.set_u8(kFighter + 0x221A, c.fast);
    f.set_u32(kFighter + 0x234C, c.unlimited);
    set_field(0x620, c.stick);
    const std::size_t before = f.calls().size();
    run(kPhys);
    // Bit 0x08 swaps the normal fall for the fast one; the horizontal drift follows in both cases.
    EXPECT_EQ(targets_since(before), (std::vector<u32>{kCheckFast, c.fast ? kFallFast : kFall, kDrift}));
    if (!c.fast) {
      // 0.1 is not exact in binary, so the expected value is the float widened to double, not the
      // double 0.1.
      EXPECT_EQ(f.calls_to(kFall).back().farg(1), f64(0.1f));
      EXPECT_EQ(f.calls_to(kFall).back().farg(2), 2.5);
    }
    const auto drift = f.calls_to(kDrift).back();
    EXPECT_EQ(drift.arg(3), kFighter);
    EXPECT_EQ(drift.farg(1), c.a);
    EXPECT_EQ(drift.farg(2), c.t);
    EXPECT_EQ(drift.farg(3), 0.75);
  }
}

TEST_F(DashJump, FallAnimationsPassTheirMotionTriples) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_FallSpecial");
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_FallAerial");
  constexpr u32 kInner = 0x800CCBE0, kWeight = 0x800CC988;
  // Writes through the pointer it is given. The 0.625 seen by kWeight therefore shows that the
  // weight is read back from fighter + 0x2344 after this call.
  stand_in(kInner, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], bits(0.625f)); });
  struct Case {
    u32 fn, first;
  };
  // Both functions share one shape and differ in their first motion, 26 or 23; the other two
  // follow on from it.
  for (const Case c : {Case{0x80096AA0, 26}, Case{0x800CCDFC, 23}}) {
    SCOPED_TRACE(c.fn);
    plant(c.fn, {kInner, kWeight});
    run(c.fn);
    const auto inner = f.calls_to(kInner).back();
    EXPECT_EQ(inner.arg(3), kGObj);
    EXPECT_EQ(inner.arg(4), kFighter + 0x2344);
    EXPECT_EQ(inner.arg(5), c.first);
    EXPECT_EQ(inner.arg(6), c.first + 1);
    EXPECT_EQ(inner.arg(7), c.first + 2);
    const auto weight = f.calls_to(kWeight).back();
    EXPECT_EQ(weight.arg(3), kGObj);
    EXPECT_EQ(weight.farg(1), 0.625);
  }
  // The aerial fall's entry.
  constexpr u32 kEnter = 0x800CCDA8;
  plant(kEnter, {kChangeMotionState});
  // A marker in the word after the two that are written; the exact store list below shows that
  // this entry leaves it alone, unlike the special fall's.
  f.set_u32(kFighter + 0x2348, 0x12345678);
  run(kEnter);
  EXPECT_EQ(state_changes().back().state, 32u);
  // 00000017 is 23, the first motion of the aerial fall's triple above, and the weight starts at
  // 0.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612340: 00000017", "80612344: 00000000"}));
}

// --- Kind-dependent entries -----------------------------------------------

TEST_F(DashJump, KindDependentEntriesAndTheirFlags) {
  constexpr u32 kPlain = 0x800C7070;
  struct Case {
    const char* unit;
    u32 fn;
    std::vector<u32> kinds;  // the kinds that take the state
    u32 state;
  };
  const Case cases[] = {
      {"vantor/ft/ftCo_800C7178", 0x800C7178, {0, 17}, 15}, {"vantor/ft/ftCo_800C70D0", 0x800C70D0, {0, 17}, 14},
      {"vantor/ft/ftCo_800C7220", 0x800C7220, {4}, 14},     {"vantor/ft/ftCo_800C7220", 0x800C7294, {4}, 15},
      {"vantor/ft/ftCo_800C7220", 0x800C7308, {4}, 16},     {"vantor/ft/ftCo_800C739C", 0x800C739C, {4}, 17},
      {"vantor/ft/ftCo_800C7434", 0x800C7434, {31}, 14},
  };
  f.register_unit("vantor/ft/ftCo_800C7070");
  // kPlain keeps its real code and has its own state change recorded, so a kind that is turned
  // away can be followed into state 13.
  plant(kPlain, {kChangeMotionState});
  for (const Case& c : cases) {
    f.register_unit(c.unit);
    plant_sites(c.fn, {kChangeMotionState, kPlain});
    // Each function meets kinds of the other groups as well as its own. 0x80000000 is negative
    // when read as signed and has all its low bits clear, so it catches a range test or a
    // truncated comparison.
    for (const u32 kind : {0u, 1u, 4u, 17u, 31u, 0x80000000u}) {
      SCOPED_TRACE(::testing::Message() << c.fn << " kind " << kind);
      f.set_u32(kFighter + 4, kind);
      f.set_u8(kFighter + 0x2219, 0x81);
      run(c.fn);
      bool takes = false;
      for (const u32 k : c.kinds) takes = takes || k == kind;
      EXPECT_EQ(state_changes().back().state, takes ? c.state : 13u);
      EXPECT_EQ(state_changes().back().flags, 0u);
      std::vector<std::string> flag_writes;
      for (const std::string& s : fighter_stores())
        if (s.rfind("80612219:", 0) == 0) flag_writes.push_back(s);
      // The two bits are set by separate stores, 0x81 to 0xA1 to 0xE1, keeping those already
      // there. This holds for the kind's own state and for the plain one alike.
      EXPECT_EQ(flag_writes, (std::vector<std::string>{"80612219: A1", "80612219: E1"}));
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_movement_test
