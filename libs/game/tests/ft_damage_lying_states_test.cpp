// The lying states on the port fixture: the sideways moves, stand-up and
// get-up attack checks with their thresholds and state sets, the entries'
// arguments, the chains of the bounce and lying-wait callbacks, the lying
// damage's hit test and collision exits, the lying recovery's frame stores,
// the fighter-positions record, and the forwarding callbacks.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <string>
#include <vector>

#include "ft_damage_fixture.h"
#include "guest_branch.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_damage_lying_damage();

namespace korv::game::ft_state_test::damage_lying_states {
namespace {

constexpr u32 ftCo_80097D40 = 0x80097D40;
constexpr u32 ftCo_80097D88 = 0x80097D88;
constexpr u32 ftCo_DownBound_Anim = 0x80097DC0;
constexpr u32 ftCo_DownBound_Coll = 0x80097E40;
constexpr u32 ftCo_80097E8C = 0x80097E8C;
constexpr u32 ftCo_80097F38 = 0x80097F38;
constexpr u32 ftCo_DownWait_IASA = 0x8009802C;
constexpr u32 ftCo_800980BC = 0x800980BC;
constexpr u32 ftCo_80098160 = 0x80098160;
constexpr u32 ftCo_Down_CheckInput = 0x80098214;
constexpr u32 ftCo_80098324 = 0x80098324;
constexpr u32 ftCo_80098400 = 0x80098400;
constexpr u32 ftCo_800984D4 = 0x800984D4;
constexpr u32 ftCo_8009856C = 0x8009856C;
constexpr u32 ftCo_80098634 = 0x80098634;
constexpr u32 ftCo_8009F0F0 = 0x8009F0F0;
constexpr u32 ftCo_8009F184 = 0x8009F184;
constexpr u32 ftCo_DownDamage_Coll = 0x8009F2D4;
constexpr u32 ftCo_DownSpot_Enter = 0x800C8B74;

constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftCommon_SetGroundedKnockbackIfLanded = 0x8007CCE8;
constexpr u32 ftCo_GetLStickAngle = 0x8007D964;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ft_80081DD4 = 0x80081DD4;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftData_80085FD4 = 0x80085FD4;
constexpr u32 ftCo_8008DCE0 = 0x8008DCE0;
constexpr u32 ftCo_8008FC94 = 0x8008FC94;
constexpr u32 ftCo_80097AF4 = 0x80097AF4;
constexpr u32 ftCo_8009794C = 0x8009794C;
constexpr u32 ftCo_800C17CC = 0x800C17CC;
constexpr u32 ftCo_800C1D38 = 0x800C1D38;
constexpr u32 ftCo_800C7CA0 = 0x800C7CA0;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_800DF644 = 0x800DF644;
constexpr u32 ftCo_800DF678 = 0x800DF678;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Lying : DamageFixture {
  Lying() {
    for (const char* unit : {"vantor/ft/kinds/ftCommon/ftCo_Down", "vantor/ft/kinds/ftCommon/ftCo_DownStand",
                             "vantor/ft/kinds/ftCommon/ftCo_DownSpot", "vantor/ft/kinds/ftCommon/ftCo_DownDamage",
                             "vantor/ft/kinds/ftCommon/ftCo_DownAttack", "vantor/ft/kinds/ftCommon/ftCo_DownBound",
                             "vantor/ft/ftCo_800C7CA0", "vantor/ft/kinds/ftCommon/ftCo_DamageIce"})
      f.register_unit(unit);
  }
  void state(u32 id) { f.set_u32(kFighter + 0x10, id); }
  // A check that may ask one predicate (with the Fighter) and then enters a
  // state (gobj, id) when id is not 0, answering whether it did.
  void expect_check(u32 predicate, bool asked, u32 entry, u32 id) {
    EXPECT_EQ(f.cpu().regs.gpr[3], id ? 1u : 0u);
    std::vector<u32> want;
    if (asked) want.push_back(predicate);
    if (id) want.push_back(entry);
    // This also guards the indexing below: with a wrong number of calls the helper ends here,
    // before the first or last call is read.
    ASSERT_EQ(order(), want);
    if (asked) {
      EXPECT_EQ(f.calls()[0].arg(3), kFighter);
    }
    if (id) {
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
      EXPECT_EQ(f.calls().back().arg(4), id);
    }
  }
};

// The state change of the lying states: flags, frame 0.0, rate 1.0, blend
// 0.0, last word 0.
void expect_change(const testing::StubCall& c, u32 id, u32 flags) {
  EXPECT_EQ(c.target, Fighter_ChangeMotionState);
  EXPECT_EQ(c.arg(3), kGObj);
  EXPECT_EQ(c.arg(4), id);
  EXPECT_EQ(c.arg(5), flags);
  EXPECT_EQ(c.arg(6), 0u);
  EXPECT_EQ(c.farg(1), 0.0);
  EXPECT_EQ(c.farg(2), 1.0);
  EXPECT_EQ(c.farg(3), 0.0);
}

TEST_F(Lying, ASidewaysMoveIsChosenFromTheSticksAndTheState) {
  // The stick's x times the facing picks the direction: at least 0.0 is toward, otherwise away. So
  // 0.7 with facing -1.0 gives -0.7 and goes away, a product of -0.0 goes toward, and NaN fails
  // the comparison and goes away. State 184 leads to 188 or 189, the other states listed to 196 or
  // 197.
  struct Case {
    const char* what;
    u32 cstick;  // ftCo_800DF678's answer
    f32 cx, lx, facing, angle;
    u32 state;
    u32 id;  // 0: no move
    bool angle_asked;
  } const cases[] = {
      {"C-stick toward the facing side", 1, 0.5f, 0.0f, 1.0f, 0.0f, 184, 188, false},
      {"C-stick away", 1, -0.5f, 0.9f, 1.0f, 0.0f, 184, 189, false},
      {"first-set ids only from 184", 1, 0.5f, 0.0f, 1.0f, 0.0f, 183, 196, false},
      {"second set away", 1, 0.5f, 0.0f, -1.0f, 0.0f, 192, 197, false},
      {"control stick, facing left", 0, 0.0f, 0.7f, -1.0f, 0.1f, 184, 189, true},
      {"control stick at the threshold", 0, 0.0f, -0.6f, -1.0f, 0.1f, 192, 196, true},
      {"control stick below the threshold", 0, 0.0f, 0.59f, 1.0f, 0.1f, 184, 0, false},
      {"angle at the limit is not sideways", 0, 0.0f, 0.8f, 1.0f, 0.5f, 184, 0, true},
      {"zero C-stick x goes toward", 1, 0.0f, 0.0f, -1.0f, 0.0f, 184, 188, false},
      {"negative zero goes toward", 1, -0.0f, 0.0f, 1.0f, 0.0f, 191, 196, false},
      {"NaN goes away", 1, kNaN, 0.0f, 1.0f, 0.0f, 184, 189, false},
      {"C-stick answered 2", 2, 0.5f, 0.0f, 1.0f, 0.0f, 184, 188, false},
      {"C-stick answered the sign bit", 0x80000000, -0.5f, 0.9f, 1.0f, 0.0f, 184, 189, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lying t;
    t.plant(ftCo_Down_CheckInput, {ftCo_800DF678, ftCo_GetLStickAngle, ftCo_80098324});
    t.answer(ftCo_800DF678, c.cstick);
    t.answer_f1(ftCo_GetLStickAngle, c.angle);
    // 0.6 bounds the size of the control stick's x and counts itself: -0.6 passes and 0.59 does
    // not. The C-stick has no such bound, as an x of 0.0 still moves.
    t.common(0x248, 0.6f);
    // The angle has to be under this limit for a sideways move, so an angle of exactly 0.5 gives
    // none.
    t.common(0x20, 0.5f);
    t.set_field(0x638, c.cx);
    t.set_field(0x620, c.lx);
    t.set_field(0x2C, c.facing);
    t.state(c.state);
    t.run(ftCo_Down_CheckInput);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.id ? 1u : 0u);
    // The C-stick is asked first, and the angle only when it answers 0 and the control stick has
    // passed its threshold. Asking for the angle earlier would change this order.
    std::vector<u32> want{ftCo_800DF678};
    if (c.angle_asked) want.push_back(ftCo_GetLStickAngle);
    if (c.id) want.push_back(ftCo_80098324);
    ASSERT_EQ(t.order(), want);
    EXPECT_EQ(t.f.calls()[0].arg(3), kFighter);
    if (c.angle_asked) {
      EXPECT_EQ(t.f.calls()[1].arg(3), kFighter);
    }
    if (c.id) {
      EXPECT_EQ(t.f.calls().back().arg(3), kGObj);
      EXPECT_EQ(t.f.calls().back().arg(4), c.id);
    }
  }
}

TEST_F(Lying, TheEntriesOfTheMovesStandUpAndGetUpAttack) {
  // These entries take the new state's id from their caller and differ only in what they call
  // after the state change.
  struct Case {
    u32 function;
    std::vector<u32> after;  // callees after the state change, each with r3 as below
    bool fighter_last;       // the last callee takes the Fighter
  } const cases[] = {
      {ftCo_80098324, {ftAnim_8006EBA4, ftCommon_SetGroundedKnockbackIfLanded}, true},
      {ftCo_80098160, {}, false},
      {ftCo_8009856C, {ftAnim_8006EBA4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.function));
    Lying t;
    std::vector<u32> callees{Fighter_ChangeMotionState};
    callees.insert(callees.end(), c.after.begin(), c.after.end());
    t.plant(c.function, callees);
    // The id goes in through r4 and has to come out unchanged in the state change, which shows
    // that the entry does not choose a state itself.
    t.f.cpu().regs.gpr[4] = 0x1BD;
    t.run(c.function);
    ASSERT_EQ(t.order(), callees);
    expect_change(t.f.calls()[0], 0x1BD, 0);
    // The other calls take the gobj. Only the sideways entry ends with one that takes the Fighter,
    // and i + 1 == callees.size() picks that last call.
    for (u32 i = 1; i < callees.size(); ++i)
      EXPECT_EQ(t.f.calls()[i].arg(3), c.fighter_last && i + 1 == callees.size() ? kFighter : kGObj);
  }
}

TEST_F(Lying, TheGetUpAttackAtTheEndOfTheBounce) {
  // A counter below the window of 5.0 counts as a press: 4 does and 5 does not, and 255 is far
  // outside. Either button is enough, and the C-stick is asked only when neither counts. Here
  // state 183 belongs to the first set and gives 187, while 184 and 191 give 195; the test used
  // from the lying wait sorts 184 the other way.
  struct Case {
    const char* what;
    u8 a, b;
    u32 cstick;  // ftCo_800DF644's answer
    u32 state;
    u32 id;  // 0: none
    bool cstick_asked;
  } const cases[] = {
      {"A inside the window", 4, 255, 0, 183, 187, false},
      {"B inside the window", 255, 4, 0, 191, 195, false},
      {"A at the window does not count", 5, 255, 0, 183, 0, true},
      {"C-stick up decides", 255, 255, 1, 183, 187, true},
      {"from 184 the second set", 0, 0, 0, 184, 195, false},
      {"C-stick answered 2", 255, 255, 2, 183, 187, true},
      {"C-stick answered the sign bit", 255, 255, 0x80000000, 191, 195, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lying t;
    t.plant(ftCo_80098400, {ftCo_800DF644, ftCo_8009856C});
    t.answer(ftCo_800DF644, c.cstick);
    // The window is a single while the counters are bytes, so a counter of 4 is compared as 4.0.
    t.common(0x24C, 5.0f);
    t.f.set_u8(kFighter + 0x67C, c.a);
    t.f.set_u8(kFighter + 0x67D, c.b);
    t.state(c.state);
    t.run(ftCo_80098400);
    t.expect_check(ftCo_800DF644, c.cstick_asked, ftCo_8009856C, c.id);
  }
}

TEST_F(Lying, TheGetUpAttackTestOfTheLyingWait) {
  // Bits 0x100 and 0x200 of the pressed word decide without the C-stick. 0x80000C00 has neither of
  // them, so the C-stick is asked. State 184 leads to 187 here and 192 to 195.
  struct Case {
    const char* what;
    u32 pressed;
    u32 cstick;
    u32 state;
    u32 id;
    bool cstick_asked;
  } const cases[] = {
      {"A pressed", 0x100, 0, 184, 187, false},
      {"B pressed, second set", 0x200, 0, 192, 195, false},
      {"other buttons ask the C-stick", 0x80000C00u, 1, 184, 187, true},
      {"nothing", 0, 0, 184, 0, true},
      {"the C-stick answered 2", 0, 2, 192, 195, true},
      {"the C-stick answered the sign bit", 0x80000C00u, 0x80000000, 184, 187, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lying t;
    t.plant(ftCo_800984D4, {ftCo_800DF644, ftCo_8009856C});
    t.answer(ftCo_800DF644, c.cstick);
    t.f.set_u32(kFighter + 0x668, c.pressed);
    t.state(c.state);
    t.run(ftCo_800984D4);
    t.expect_check(ftCo_800DF644, c.cstick_asked, ftCo_8009856C, c.id);
  }
}

TEST_F(Lying, TheStandUpCheck) {
  // Standing up needs y at or above 0.8 and the angle at or above 0.5, or else the guard bit
  // 0x80000000. A low y skips the angle call, but the guard bit still counts after either failure.
  // 0x7FFFFFFF has each bit except the guard's, so it must not pass. State 184 leads to 186, and
  // 183 and 192 to 194.
  struct Case {
    const char* what;
    f32 y, angle;
    u32 pressed;
    u32 state;
    u32 id;
    bool angle_asked;
  } const cases[] = {
      {"stick up", 0.9f, 0.7f, 0, 184, 186, true},
      {"y at the threshold passes", 0.8f, 0.5f, 0, 192, 194, true},
      {"angle below the limit, no press", 0.9f, 0.49f, 0, 184, 0, true},
      {"angle below the limit, guard pressed", 0.9f, 0.49f, 0x80000000u, 183, 194, true},
      {"y low: no angle asked", 0.79f, 0.9f, 0x7FFFFFFF, 184, 0, false},
      {"y low, guard pressed", 0.0f, 0.0f, 0x80000000u, 184, 186, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lying t;
    t.plant(ftCo_800980BC, {ftCo_GetLStickAngle, ftCo_80098160});
    t.answer_f1(ftCo_GetLStickAngle, c.angle);
    t.common(0x244, 0.8f);
    // The sideways check reads the same limit at +0x20 and needs an angle below it, so one stick
    // angle cannot satisfy both checks.
    t.common(0x20, 0.5f);
    t.set_field(0x624, c.y);
    t.f.set_u32(kFighter + 0x668, c.pressed);
    t.state(c.state);
    t.run(ftCo_800980BC);
    t.expect_check(ftCo_GetLStickAngle, c.angle_asked, ftCo_80098160, c.id);
  }
}

// A chain of checks stops at the first that acts; the last is the fallback.
TEST_F(Lying, TheBounceEndAndTheLyingWaitTryTheirChecksInOrder) {
  struct Case {
    u32 function;
    std::vector<u32> chain;
  } const cases[] = {
      {ftCo_DownBound_Anim, {ftAnim_IsFramesRemaining, ftCo_80098400, ftCo_Down_CheckInput, ftCo_80097E8C}},
      {ftCo_DownWait_IASA, {ftCo_800984D4, ftCo_Down_CheckInput, ftCo_800980BC}},
  };
  for (const Case& c : cases) {
    const bool anim = c.function == ftCo_DownBound_Anim;
    // acting counts from 1: with 2 the second function of the chain answers 1, and two calls are
    // expected. For the end of the bounce an answer of 1 from the first function means that frames
    // are left, so that nothing further is tried.
    for (u32 acting = anim ? 0 : 1; acting <= c.chain.size(); ++acting) {
      SCOPED_TRACE(fmt::format("{:#x}: the check {} acts", c.function, acting));
      Lying t;
      t.plant(c.function, c.chain);
      // The animation test acts by answering 1 (frames left); the checks by 1.
      for (u32 i = 0; i < c.chain.size(); ++i) t.answer(c.chain[i], (i + 1 == acting) ? 1 : 0);
      if (anim && acting == 0) t.answer(c.chain[0], 1);
      t.run(c.function);
      // The expected calls run up to and including the one that acts. The last function is the
      // fallback, so the whole chain is called when the earlier ones answer 0.
      const u32 made = anim && acting == 0 ? 1 : std::min<u32>(acting ? acting : u32(c.chain.size()),
                                                                 u32(c.chain.size()));
      std::vector<u32> want(c.chain.begin(), c.chain.begin() + made);
      EXPECT_EQ(t.order(), want);
      for (u32 i = 0; i < t.f.calls().size(); ++i) {
        EXPECT_EQ(t.f.calls()[i].arg(3), kGObj);
        // The planted function holds one call word for each callee in order, so call i returns to
        // its start plus 4 * i + 4; the third call, i = 2, returns to +12. A call made from the
        // wrong place in the function would show here.
        EXPECT_EQ(t.f.calls()[i].lr, c.function + 4 * i + 4);
      }
    }
  }
}

TEST_F(Lying, TheBounceCollisionAndTheLyingDamageCollision) {
  // The air word picks the test: 0 asks ft_80082708 whether the ground is kept, and other values,
  // 7 among them, ask ft_80081DD4 whether the fighter lands. Walls matter only in the air and only
  // without a landing, so the landing rows with both wall bits set stop at ftCommon_8007D7FC. A
  // wall contact first tries the tech and bounces only when that answers 0.
  struct Case {
    const char* what;
    u32 function;
    u32 air;
    u32 landed, ground, wall_tech;  // ft_80081DD4, ft_80082708, ftCo_800C1D38
    u32 contacts;
    std::vector<u32> want;
  } const cases[] = {
      {"bounce on the ground", ftCo_DownBound_Coll, 0, 0, 1, 0, 0, {ft_80082708, ftCo_800C7CA0}},
      {"bounce loses the ground", ftCo_DownBound_Coll, 0, 0, 0, 0, 0, {ft_80082708, ftCo_Fall_Enter}},
      {"lying damage on the ground", ftCo_DownDamage_Coll, 0, 0, 1, 0, 0, {ft_80082708, ftCo_800C7CA0}},
      {"lying damage loses the ground", ftCo_DownDamage_Coll, 0, 0, 0, 0, 0, {ft_80082708, ftCo_8008FC94}},
      {"in the air lands", ftCo_DownDamage_Coll, 1, 1, 0, 0, 0x820, {ft_80081DD4, ftCommon_8007D7FC}},
      {"in the air, no wall", ftCo_DownDamage_Coll, 1, 0, 0, 0, 0x4000, {ft_80081DD4}},
      {"-x wall, wall tech", ftCo_DownDamage_Coll, 1, 0, 0, 1, 0x800, {ft_80081DD4, ftCo_800C1D38}},
      {"+x wall bounces", ftCo_DownDamage_Coll, 7, 0, 0, 0, 0x20, {ft_80081DD4, ftCo_800C1D38, ftCo_800C17CC}},
      // Any nonzero answer counts: the ground kept, a landing, a wall tech.
      {"bounce on the ground, answer 2", ftCo_DownBound_Coll, 0, 0, 2, 0, 0, {ft_80082708, ftCo_800C7CA0}},
      {"on the ground, sign bit", ftCo_DownDamage_Coll, 0, 0, 0x80000000, 0, 0, {ft_80082708, ftCo_800C7CA0}},
      {"lands, sign bit", ftCo_DownDamage_Coll, 1, 0x80000000, 0, 0, 0x820, {ft_80081DD4, ftCommon_8007D7FC}},
      {"-x wall, wall tech answer 2", ftCo_DownDamage_Coll, 1, 0, 0, 2, 0x800, {ft_80081DD4, ftCo_800C1D38}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lying t;
    // The callees of each path are planted for both functions, so a call on the wrong path is
    // recorded and fails the comparison of the order.
    t.plant(c.function, {ft_80081DD4, ftCommon_8007D7FC, ftCo_800C1D38, ftCo_800C17CC, ft_80082708, ftCo_800C7CA0,
                         ftCo_8008FC94, ftCo_Fall_Enter});
    t.answer(ft_80081DD4, c.landed);
    t.answer(ft_80082708, c.ground);
    t.answer(ftCo_800C1D38, c.wall_tech);
    t.f.set_u32(kFighter + 0xE0, c.air);
    t.f.set_u32(kFighter + 0x824, c.contacts);
    t.run(c.function);
    ASSERT_EQ(t.order(), c.want);
    // The landing routine takes the Fighter itself, and the other callees here take the gobj.
    for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), call.target == ftCommon_8007D7FC ? kFighter : kGObj);
  }
}

TEST_F(Lying, TheLyingWaitEntries) {
  // ftCo_80097E8C leads from 183 and 190 to 184 and from 184 and 191 to 192. ftCo_80097F38 leads
  // from 185 to 184 and from 183 and 193 to 192, and keeps the timer as it stands.
  struct Case {
    u32 function;
    u32 from, to;
    u32 air;
    bool reloads_timer, lands;
  } const cases[] = {
      {ftCo_80097E8C, 183, 184, 0, true, false}, {ftCo_80097E8C, 190, 184, 1, true, true},
      {ftCo_80097E8C, 184, 192, 0, true, false}, {ftCo_80097E8C, 191, 192, 0, true, false},
      {ftCo_80097F38, 185, 184, 1, false, false}, {ftCo_80097F38, 183, 192, 0, false, false},
      {ftCo_80097F38, 193, 192, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} from {}", c.function, c.from));
    Lying t;
    t.plant(c.function, {ftCommon_8007D7FC, Fighter_ChangeMotionState, ftAnim_8006EBA4, ftCommon_8007E2F4});
    f32 timer_at_change = 0;
    t.stand_in(Fighter_ChangeMotionState, [&](rt::Cpu&) { timer_at_change = t.field(0x2340); });
    t.state(c.from);
    t.f.set_u32(kFighter + 0xE0, c.air);
    // 3.25 is the old timer and 77.5 the common data's start value, so the value seen at the
    // change tells which of the two the entry used.
    t.set_field(0x2340, 3.25f);
    t.common(0x424, 77.5f);
    t.run(c.function);
    std::vector<u32> want{Fighter_ChangeMotionState, ftAnim_8006EBA4, ftCommon_8007E2F4};
    // A fighter whose air word is 1 is landed before the state changes.
    if (c.lands) want.insert(want.begin(), ftCommon_8007D7FC);
    ASSERT_EQ(t.order(), want);
    const auto& calls = t.f.calls();
    if (c.lands) {
      EXPECT_EQ(calls[0].arg(3), kFighter);
    }
    expect_change(calls[c.lands ? 1 : 0], c.to, 0x18090);
    // Counting from the end finds this call both with the landing call in front and without it.
    EXPECT_EQ(calls[want.size() - 2].arg(3), kGObj);
    EXPECT_EQ(calls.back().arg(3), kFighter);
    EXPECT_EQ(calls.back().arg(4), 1u);
    EXPECT_EQ(timer_at_change, c.reloads_timer ? 77.5f : 3.25f);
  }
}

TEST_F(Lying, TheBounceDispatchersChooseByTheMatrixFlag) {
  for (const u32 function : {ftCo_80097D40, ftCo_80097D88})
    for (const u8 flags : {u8(0x20), u8(0xDF)}) {
      SCOPED_TRACE(fmt::format("{:#x} flags {:#x}", function, flags));
      Lying t;
      t.plant(function, {ftCo_80097AF4, ftCo_8009794C});
      u8 state_byte_at_call = 0;
      for (const u32 entry : {ftCo_80097AF4, ftCo_8009794C})
        t.stand_in(entry, [&](rt::Cpu& cpu) { state_byte_at_call = rt::read8(cpu, kFighter + 0x2344); });
      t.f.set_u8(kFighter + 0x2228, flags);
      t.f.set_u8(kFighter + 0x2344, 0x5A);
      t.run(function);
      ASSERT_EQ(t.order(), std::vector<u32>{flags & 0x20 ? ftCo_80097AF4 : ftCo_8009794C});
      EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(state_byte_at_call, 0x5A);
      // The wall bounce of the down-reflect unit uses the same byte for the side it last hit.
      // ftCo_80097D40 clears it, while ftCo_80097D88, which the down-reflect state calls on
      // landing, leaves it as it was.
      EXPECT_EQ(rt::read8(t.f.cpu(), kFighter + 0x2344), function == ftCo_80097D40 ? 0 : 0x5A);
    }
}

TEST_F(Lying, AHitOnALyingFighterGivesLyingDamageBelowTheLimit) {
  // Damage has to be strictly below the limit: 11.5 under 12 enters and 12.0 does not. Flag 0x20
  // skips the comparison, so 50.0 and even NaN enter with it, while NaN without the flag fails.
  // State 184 leads to 185, and 183, 185 and 191 to 193 to state 193. States 186, 190 and 194 are
  // refused whatever the damage.
  struct Case {
    u32 state;
    u8 flags;
    u32 limit;
    f32 damage;
    u32 entered;  // 0: none, else the forced state
  } const cases[] = {
      {184, 0, 12, 11.5f, 185},  {184, 0, 12, 12.0f, 0},   {183, 0, 12, 3.0f, 193}, {185, 0, 12, 3.0f, 193},
      {191, 0, 12, 3.0f, 193},   {193, 0, 12, 3.0f, 193},  {186, 0, 12, 3.0f, 0},   {190, 0, 12, 3.0f, 0},
      {194, 0, 12, 3.0f, 0},     {184, 0x20, 12, 50.0f, 185}, {192, 0x20, 0, kNaN, 193}, {184, 0, 12, kNaN, 0},
      {184, 0, u32(-3), -3.5f, 185},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("state {} flags {:#x} damage {}", c.state, c.flags, c.damage));
    Lying t;
    // The entry runs as its port, its callees as stand-ins.
    t.f.set_u32(ftCo_8009F0F0, bl_word(ftCo_8009F0F0, ftCo_8009F184));
    // 0x4E800020 is blr, so the hit test has one call in guest memory, the one to its entry, and
    // then returns.
    t.f.set_u32(ftCo_8009F0F0 + 4, 0x4E800020);
    // The entry's own address gets planted calls too, so its port runs and the two functions below
    // it are recorded.
    t.plant(ftCo_8009F184, {ftCo_8008DCE0, ftCommon_8007E2F4});
    t.state(c.state);
    t.f.set_u8(kFighter + 0x2224, c.flags);
    t.f.set_u32(kCommonData + 0x428, c.limit);
    t.set_field(0x1838, c.damage);
    t.set_field(0x2C, -1.0f);
    t.run(ftCo_8009F0F0);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.entered ? 1u : 0u);
    // A refused hit must make no call at all, and r3 is 0.
    if (!c.entered) {
      EXPECT_TRUE(t.f.calls().empty());
      continue;
    }
    ASSERT_EQ(t.order(), (std::vector<u32>{ftCo_8008DCE0, ftCommon_8007E2F4}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[0].arg(4), c.entered);
    // The facing at +0x2C is handed on as the first floating-point argument.
    EXPECT_EQ(t.f.calls()[0].farg(1), -1.0);
    EXPECT_EQ(t.f.calls()[1].arg(3), kFighter);
    EXPECT_EQ(t.f.calls()[1].arg(4), 1u);
  }
}

// With the guest's own code in memory, the limit goes through the stack slot
// its conversion uses: the low word first, then the high word.
TEST_F(Lying, TheDamageLimitIsConvertedThroughTheGuestsStackSlot) {
  const auto& code = guest_code_ft_damage_lying_damage();
  // The guest's own bytes replace the usual row of planted calls, so the port runs over the real
  // code, and only the two callees outside it are stubbed.
  f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
  f.stub(0x8008DCE0);
  f.stub(ftCommon_8007E2F4);
  state(184);
  f.set_u32(kCommonData + 0x428, 0x1234);
  set_field(0x1838, 1.0f);
  run(ftCo_8009F0F0);
  // The function's frame is 24 bytes, and the conversion builds its double at +8 and +12 in it.
  const u32 frame = testing::kStackTop - 24;
  std::vector<std::string> conversion;
  // rfind with position 0 is a test for a prefix: it keeps the stores whose text begins with one
  // of the two addresses, in the order in which they were made.
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind(fmt::format("{:08X}", frame + 8), 0) == 0 || s.rfind(fmt::format("{:08X}", frame + 12), 0) == 0)
      conversion.push_back(s);
  // The usual conversion of a signed word to a double: the low word is the value with its sign bit
  // flipped, 0x1234 becoming 0x80001234, and the high word is 0x43300000. Subtracting the double
  // 0x4330000080000000 then leaves 0x1234 as a number.
  EXPECT_EQ(conversion, (std::vector<std::string>{fmt::format("{:08X}: 80001234", frame + 12),
                                                  fmt::format("{:08X}: 43300000", frame + 8)}));
}

TEST_F(Lying, TheLyingRecoveryEntry) {
  // 0x100 is nonzero although its low byte is 0, so a test of that byte alone would take the wrong
  // branch.
  for (const u32 word : {0u, 0x100u}) {
    SCOPED_TRACE(word);
    Lying t;
    t.plant(ftCo_DownSpot_Enter, {ftData_80085FD4, Fighter_ChangeMotionState, ftAnim_8006EBA4, ftCommon_8007E2F4});
    t.answer(ftData_80085FD4, 0x80640000);
    // The word at +20 of the record that ftData_80085FD4 answers chooses between the two recovery
    // states.
    t.f.set_u32(0x80640000 + 20, word);
    t.f.set_f32(0x804DF9E0 - 0x6B88, 0.375f);
    t.f.set_f32(0x804DF9E0 - 0x6B84, 1.625f);
    t.f.set_u8(kFighter + 0x2344, 0xA5);
    t.state(192);
    // r30 and r31 belong to the caller, so the function has to save them and bring them back. The
    // patterns make both the saved words and the restored registers easy to check.
    t.f.cpu().regs.gpr[30] = 0x30303030;
    t.f.cpu().regs.gpr[31] = 0x31313131;
    t.run(ftCo_DownSpot_Enter);
    ASSERT_EQ(t.order(),
              (std::vector<u32>{ftData_80085FD4, Fighter_ChangeMotionState, ftAnim_8006EBA4, ftCommon_8007E2F4}));
    const auto& calls = t.f.calls();
    EXPECT_EQ(calls[0].arg(3), kFighter);
    // The record asked for is that of 190 even though the fighter is in state 192.
    EXPECT_EQ(calls[0].arg(4), 190u);
    // From state 192 a nonzero word enters 190 and a zero word enters 198.
    EXPECT_EQ(calls[1].arg(4), word ? 190u : 198u);
    EXPECT_EQ(calls[1].arg(5), 0u);
    EXPECT_EQ(calls[1].arg(6), 0u);
    EXPECT_EQ(calls[1].farg(1), 0.375);
    EXPECT_EQ(calls[1].farg(2), 1.625);
    // The first planted constant serves twice, as the start frame and as the blend, and the second
    // is the rate.
    EXPECT_EQ(calls[1].farg(3), 0.375);
    EXPECT_EQ(calls[2].arg(3), kGObj);
    EXPECT_EQ(calls[3].arg(3), kFighter);
    EXPECT_EQ(calls[3].arg(4), 511u);
    EXPECT_EQ(rt::read8(t.f.cpu(), kFighter + 0x2344), 0);
    EXPECT_EQ(t.f.cpu().regs.gpr[30], 0x30303030u);
    EXPECT_EQ(t.f.cpu().regs.gpr[31], 0x31313131u);
    // The frame: LR at the caller's r1+4, the back chain, r31 at +20, then r30 at +16.
    const u32 r1 = testing::kStackTop - 24;
    const auto stores = testing::store_texts(t.log);
    ASSERT_GE(stores.size(), 4u);
    // The frame is 24 bytes, so r1 + 28 is the caller's stack pointer plus 4, where the link
    // register is saved. The order of the four stores is part of what is compared.
    EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + 4),
              (std::vector<std::string>{fmt::format("{:08X}: {:08X}", r1 + 28, testing::kReturnAddress),
                                        fmt::format("{:08X}: {:08X}", r1, testing::kStackTop),
                                        fmt::format("{:08X}: 31313131", r1 + 20),
                                        fmt::format("{:08X}: 30303030", r1 + 16)}));
  }
}

TEST_F(Lying, TheFighterPositionsRecord) {
  constexpr u32 kRecord = 0x80650000;
  constexpr u32 kList = 0x80660000;
  f.set_u32(0x804D782C, kList);
  // These four singles are copied into each fighter's 16-byte entry at the start of the record.
  for (u32 k = 0; k < 4; ++k) f.set_f32(0x803C5710 + 4 * k, 1.5f + f32(k));
  // The pattern fills the whole record up to and including the count at +0x150, so a word that was
  // not written can be recognised afterwards.
  for (u32 i = 0; i < 0x154; i += 4) f.set_u32(kRecord + i, 0xEEEEEEEE);
  // No fighters: only the count.
  f.set_u32(kList + 0x20, 0);
  run(ftCo_80098634, kRecord);
  // With an empty list the record's entries stay as they were and the count alone is stored, as 0.
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{fmt::format("{:08X}: 00000000", kRecord + 0x150)});
  // Two fighters in list order.
  constexpr u32 kSecond = 0x80670000, kSecondFighter = 0x80680000;
  // The list's head is at +0x20, each object's next at +0x8 and its Fighter at +0x2C.
  f.set_u32(kList + 0x20, kGObj);
  f.set_u32(kGObj + 0x8, kSecond);
  f.set_u32(kSecond + 0x8, 0);
  f.set_u32(kSecond + 0x2C, kSecondFighter);
  for (u32 k = 0; k < 3; ++k) {
    f.set_f32(kFighter + 0xB0 + 4 * k, 10.0f + f32(k));
    f.set_f32(kSecondFighter + 0xB0 + 4 * k, -20.0f - f32(k));
  }
  run(ftCo_80098634, kRecord);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x150), 2u);
  for (u32 i = 0; i < 2; ++i)
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(single(kRecord + 16 * i + 4 * k), 1.5f + f32(k));
  // Positions begin at +0xC0 and lie 12 bytes apart. The 16-byte entries before them have room for
  // twelve, and twelve positions of 12 bytes end at +0x150, where the count stands.
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(single(kRecord + 0xC0 + 4 * k), 10.0f + f32(k));
    EXPECT_EQ(single(kRecord + 0xCC + 4 * k), -20.0f - f32(k));
  }
  // +0x20 is the third entry and +0xD8 the third position; with two fighters both still hold the
  // pattern.
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x20), 0xEEEEEEEEu);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0xD8), 0xEEEEEEEEu);
}

TEST_F(Lying, TheBounceEntryPicksTheFamilyFromTheBoneAndFlags) {
  constexpr u32 kParts = 0x80690000, kRoot = 0x806A0000, kBone = 0x806B0000;
  constexpr u32 ftParts_GetBoneIndex = 0x8007500C, TUL_JObjSetupMatrixSub = 0x80373078, atan2f = 0x80022C30,
                efAsync_Spawn = 0x800676F0, ftCo_800976A4 = 0x800976A4;
  // The matrix element at +0x58, or the one at +0x5C when flag 0x80 is set, counts as up if it is
  // above 0.0. Up gives 183 and not up 191, and flag 0x40 swaps the two. With both flags, +0x5C is
  // 0.5, which is up, and the swap gives 191.
  struct Case {
    const char* what;
    u8 flags2226;
    f32 m58, m5C;
    u32 joint_flags;
    u32 air;
    u32 state;
  } const cases[] = {
      {"up, not inverted", 0x00, 0.5f, -0.5f, 0, 0, 183},
      {"zero is not up", 0x00, 0.0f, 0.5f, 0, 0, 191},
      {"NaN is not up", 0x00, kNaN, 0.5f, 0, 0, 191},
      {"inverted swaps the families", 0x40, 0.5f, -0.5f, 0, 0, 191},
      {"inverted, not up", 0x40, -0.5f, 0.5f, 0, 0, 183},
      {"the column flag reads the other element", 0x80, -0.5f, 0.5f, 0x40, 1, 183},
      {"both flags", 0xC0, 0.5f, 0.5f, 0x00800040, 0, 191},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lying t;
    t.plant(ftCo_8009794C, {ftCommon_8007D7FC, ftParts_GetBoneIndex, TUL_JObjSetupMatrixSub, Fighter_ChangeMotionState,
                            atan2f, efAsync_Spawn, ftCo_800976A4, ftCommon_8007E2F4,
                            ftCommon_SetGroundedKnockbackIfLanded});
    t.answer(ftParts_GetBoneIndex, 3);
    t.answer_f1(atan2f, 0.625f);
    t.f.set_u32(kFighter + 0x5E8, kParts);
    t.f.set_u32(kParts, kRoot);
    // The bone index is answered as 3 and parts are 16 bytes long, so the bone's joint is read at
    // +48.
    t.f.set_u32(kParts + 48, kBone);
    t.f.set_u32(kBone + 0x14, c.joint_flags);
    t.f.set_f32(kBone + 0x58, c.m58);
    t.f.set_f32(kBone + 0x5C, c.m5C);
    t.f.set_u8(kFighter + 0x2226, c.flags2226);
    t.f.set_u32(kFighter + 0xE0, c.air);
    t.set_field(0x844, 0.25f);
    t.set_field(0x848, 0.75f);
    t.f.set_u8(kFighter + 0x67C, 3);
    t.f.set_u8(kFighter + 0x67D, 4);
    f32 angle_at_spawn = 0;
    // The angle is read while the call is running, since r8 points into the caller's stack frame,
    // which is given up once the function returns.
    t.stand_in(efAsync_Spawn, [&](rt::Cpu& cpu) { angle_at_spawn = t.single(cpu.regs.gpr[8]); });
    t.run(ftCo_8009794C);
    std::vector<u32> want{ftParts_GetBoneIndex};
    // An air word of 1 puts the landing call in front of the bone look-up.
    if (c.air == 1) want.insert(want.begin(), ftCommon_8007D7FC);
    // The joint's matrix is set up only if 0x40 is set and 0x00800000 is clear: flags of 0x40 give
    // the call, 0x00800040 and 0 do not. The element has to be read after it, or it could be out
    // of date.
    if ((c.joint_flags & 0x00800040) == 0x40) want.push_back(TUL_JObjSetupMatrixSub);
    for (const u32 callee : {Fighter_ChangeMotionState, atan2f, efAsync_Spawn, ftCo_800976A4, ftCommon_8007E2F4,
                             ftCommon_SetGroundedKnockbackIfLanded})
      want.push_back(callee);
    ASSERT_EQ(t.order(), want);
    for (const auto& call : t.f.calls()) {
      switch (call.target) {
        case ftCommon_8007D7FC:
        case ftCommon_SetGroundedKnockbackIfLanded:
          EXPECT_EQ(call.arg(3), kFighter);
          break;
        case ftParts_GetBoneIndex:
          EXPECT_EQ(call.arg(3), kFighter);
          EXPECT_EQ(call.arg(4), 4u);
          break;
        case TUL_JObjSetupMatrixSub:
          EXPECT_EQ(call.arg(3), kBone);
          break;
        case Fighter_ChangeMotionState:
          expect_change(call, c.state, 0x18000);
          break;
        case atan2f:
          // The x of the pair at +0x844 goes in negated, so 0.25 arrives as -0.25, and y comes
          // second as it is.
          EXPECT_EQ(call.farg(1), -0.25);
          EXPECT_EQ(call.farg(2), 0.75);
          break;
        case efAsync_Spawn:
          EXPECT_EQ(call.arg(3), kGObj);
          EXPECT_EQ(call.arg(4), kFighter + 0x60C);
          EXPECT_EQ(call.arg(5), 4u);
          EXPECT_EQ(call.arg(6), 0x406u);
          EXPECT_EQ(call.arg(7), kRoot);
          EXPECT_EQ(call.arg(8), testing::kStackTop - 64 + 0x28);
          // The angle is passed by its address, so this call announces no floating-point
          // arguments.
          EXPECT_FALSE(call.float_args());
          break;
        case ftCo_800976A4:
          EXPECT_EQ(call.arg(3), kGObj);
          break;
        case ftCommon_8007E2F4:
          EXPECT_EQ(call.arg(3), kFighter);
          EXPECT_EQ(call.arg(4), 0x1FFu);
          break;
        default:
          break;
      }
    }
    EXPECT_EQ(angle_at_spawn, 0.625f);
    // Both press counters are set to 0xFF, far outside the window of the get-up attack check,
    // which reads the same two bytes. Presses made before the landing, here 3 and 4, thus no
    // longer count.
    EXPECT_EQ(rt::read8(t.f.cpu(), kFighter + 0x67C), 0xFF);
    EXPECT_EQ(rt::read8(t.f.cpu(), kFighter + 0x67D), 0xFF);
  }
}

TEST_F(Lying, TheOrientationTestAndTheMatrixBounce) {
  constexpr u32 kParts = 0x80690000, kRoot = 0x806A0000, kBone = 0x806B0000;
  constexpr u32 ftParts_GetBoneIndex = 0x8007500C, atan2f = 0x80022C30, efAsync_Spawn = 0x800676F0,
                ftCo_800976A4 = 0x800976A4, Camera_RequestQuake = 0x80030E44, ft_8008A2BC = 0x8008A2BC,
                ftPd_Init_8014FBA4 = 0x8014FBA4, ftCo_80097570 = 0x80097570;
  // The fighter is flat when the row 0 element is smaller in size than the row 1 element: 0.25
  // against -0.5 is, while 0.5 against -0.5 is not and counts as lying on its side. NaN fails the
  // comparison and also ends in the side case. There the sign of the first element against the
  // facing picks the exit: 0.5 with 1.0 goes to ft_8008A2BC, 0.75 with -1.0 to ftPd_Init_8014FBA4.
  struct Case {
    const char* what;
    u8 flags2226;
    f32 m48, m4C, m58, m5C;  // a and b from row 0/1, column 1 or 2
    f32 facing;
    u32 air;
    u32 up;   // ftCo_80097570's answer in the flat case
    u32 next;  // the state entered, or the exit called
  } const cases[] = {
      {"flat, up", 0x00, 0.25f, 9.0f, -0.5f, 9.0f, 1.0f, 1, 1, 183},
      {"flat, inverted", 0x40, 0.25f, 9.0f, -0.5f, 9.0f, 1.0f, 0, 1, 191},
      {"flat, up answered 2", 0x00, 0.25f, 9.0f, -0.5f, 9.0f, 1.0f, 1, 2, 183},
      {"flat, up answered the sign bit", 0x00, 0.25f, 9.0f, -0.5f, 9.0f, 1.0f, 1, 0x80000000, 183},
      {"flat, the air word 2 is not 1: no landing", 0x00, 0.25f, 9.0f, -0.5f, 9.0f, 1.0f, 2, 1, 183},
      {"the column flag reads column 2", 0x80, 9.0f, 0.25f, 9.0f, 0.5f, -1.0f, 0, 0, 191},
      {"equal magnitudes: on its side, facing the same way", 0x00, 0.5f, 0.0f, -0.5f, 0.0f, 1.0f, 1, 1,
       ft_8008A2BC},
      {"on its side, facing away", 0x00, 0.75f, 0.0f, 0.25f, 0.0f, -1.0f, 1, 1, ftPd_Init_8014FBA4},
      {"NaN goes to the side case", 0x00, kNaN, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1, ftPd_Init_8014FBA4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lying t;
    // The floor effect's calls stand twice: in the flat case (from position
    // 4) and in the side case (from position 8).
    t.plant(ftCo_80097AF4, {ftParts_GetBoneIndex, ftCommon_8007D7FC, ftCo_80097570, Fighter_ChangeMotionState, atan2f,
                            efAsync_Spawn, ftCo_800976A4, ftCommon_8007E2F4, atan2f, efAsync_Spawn, ftCo_800976A4,
                            Camera_RequestQuake, ft_8008A2BC, ftPd_Init_8014FBA4,
                            ftCommon_SetGroundedKnockbackIfLanded});
    t.answer(ftParts_GetBoneIndex, 3);
    t.answer(ftCo_80097570, c.up);
    t.f.set_u32(kFighter + 0x5E8, kParts);
    t.f.set_u32(kParts, kRoot);
    t.f.set_u32(kParts + 48, kBone);
    // With these joint flags no matrix set-up is due, so that callee does not appear in the
    // planted list.
    t.f.set_u32(kBone + 0x14, 0x00800000);
    t.f.set_f32(kBone + 0x48, c.m48);
    t.f.set_f32(kBone + 0x4C, c.m4C);
    t.f.set_f32(kBone + 0x58, c.m58);
    t.f.set_f32(kBone + 0x5C, c.m5C);
    t.f.set_u8(kFighter + 0x2226, c.flags2226);
    t.set_field(0x2C, c.facing);
    t.f.set_u32(kFighter + 0xE0, c.air);
    t.f.set_u8(kFighter + 0x67C, 3);
    t.run(ftCo_80097AF4);
    // next holds either a state number or a guest address; 183 and 191 are the two states of the
    // flat case.
    const bool flat = c.next == 183 || c.next == 191;
    std::vector<u32> want{ftParts_GetBoneIndex};
    if (flat) {
      // The landing comes after the bone look-up here, and only for an air word of exactly 1. In
      // the side case the air word makes no difference.
      if (c.air == 1) want.push_back(ftCommon_8007D7FC);
      for (const u32 x : {ftCo_80097570, Fighter_ChangeMotionState, atan2f, efAsync_Spawn, ftCo_800976A4,
                          ftCommon_8007E2F4})
        want.push_back(x);
    } else {
      for (const u32 x : {atan2f, efAsync_Spawn, ftCo_800976A4, Camera_RequestQuake, c.next}) want.push_back(x);
    }
    want.push_back(ftCommon_SetGroundedKnockbackIfLanded);
    ASSERT_EQ(t.order(), want);
    EXPECT_EQ(t.call_to(ftParts_GetBoneIndex).arg(4), 4u);
    // Each case keeps the angle in its own slot of the 104-byte frame, at +0x44 when flat and at
    // +0x48 on the side.
    EXPECT_EQ(t.call_to(efAsync_Spawn).arg(8), testing::kStackTop - 104 + (flat ? 0x44 : 0x48));
    // The position of atan2f in the planted list tells the two copies of the effect calls apart:
    // its return address is the start plus 20 in the flat case and plus 36 in the side case.
    const u32 effect_from = flat ? 4 : 8;
    for (const u32 n : {0u, 1u, 2u}) {
      const u32 callee = std::vector<u32>{atan2f, efAsync_Spawn, ftCo_800976A4}[n];
      EXPECT_EQ(t.call_to(callee).lr, ftCo_80097AF4 + 4 * (effect_from + n) + 4) << n;
    }
    EXPECT_EQ(t.call_to(ftCommon_SetGroundedKnockbackIfLanded).arg(3), kFighter);
    if (flat) {
      expect_change(t.call_to(Fighter_ChangeMotionState), c.next, 0x18000);
      EXPECT_EQ(t.call_to(ftCo_80097570).arg(3), kGObj);
      EXPECT_EQ(t.call_to(ftCommon_8007E2F4).arg(4), 0x1FFu);
      // The flat case sets the press counter to 0xFF as the other bounce entry does. The side case
      // does not enter the bounce state and leaves the planted 3.
      EXPECT_EQ(rt::read8(t.f.cpu(), kFighter + 0x67C), 0xFF);
    } else {
      EXPECT_EQ(t.call_to(Camera_RequestQuake).arg(3), 4u);
      EXPECT_EQ(t.call_to(Camera_RequestQuake).arg(4), kFighter + 0xB0);
      EXPECT_EQ(t.call_to(c.next).arg(3), kGObj);
      EXPECT_EQ(rt::read8(t.f.cpu(), kFighter + 0x67C), 3);
    }
  }
  // The orientation test on its own: row 1 column 1 or 2 above 0.0.
  for (const u8 flags : {u8(0x00), u8(0x80)})
    for (const f32 v : {0.5f, 0.0f, -0.0f, kNaN}) {
      SCOPED_TRACE(fmt::format("flags {:#x} element {}", flags, v));
      Lying t;
      t.plant(ftCo_80097570, {ftParts_GetBoneIndex});
      t.answer(ftParts_GetBoneIndex, 3);
      t.f.set_u32(kFighter + 0x5E8, kParts);
      t.f.set_u32(kParts + 48, kBone);
      t.f.set_u32(kBone + 0x14, 0x00800040);
      t.f.set_f32(kBone + (flags ? 0x5C : 0x58), v);
      // The element that should be ignored holds 1.0, so reading the wrong column would answer 1
      // where 0 is expected.
      t.f.set_f32(kBone + (flags ? 0x58 : 0x5C), 1.0f);
      t.f.set_u8(kFighter + 0x2226, flags);
      t.run(ftCo_80097570);
      // The comparison is strict, so both zeros answer 0, and NaN does as well.
      EXPECT_EQ(t.f.cpu().regs.gpr[3], v > 0.0f ? 1u : 0u);
      EXPECT_EQ(t.order(), std::vector<u32>{ftParts_GetBoneIndex});
    }
}

// The callbacks of few shapes: forward the gobj to one callee from an
// 8-byte frame; at the animation's end call one exit from a 24-byte frame;
// do nothing.
TEST_F(Lying, TheForwardingCallbacks) {
  struct Case {
    u32 function, callee;
  } const cases[] = {
      {0x800983C0, 0x80084FA8},  // ftCo_Down_Phys: ft_80084FA8
      {0x800983E0, 0x80084104},  // ftCo_Down_Coll: ft_80084104
      {0x800981D4, 0x80084F3C},  // ftCo_DownStand_Phys: ft_80084F3C
      {0x800981F4, 0x80083F88},  // ftCo_DownStand_Coll: ft_80083F88
      {0x800C8C44, 0x80084F3C},  // ftCo_DownSpot_Phys
      {0x800C8C64, 0x80083F88},  // ftCo_DownSpot_Coll
      {0x8009F2B4, 0x8008FB18},  // ftCo_DownDamage_Phys: ftCo_Damage_Phys
      {0x800985F4, 0x80084F3C},  // ftCo_DownAttack_Phys
      {0x80098614, 0x80084104},  // ftCo_DownAttack_Coll
      {0x80097E20, 0x80084F3C},  // ftCo_DownBound_Phys
      {0x8009807C, 0x80084F3C},  // ftCo_DownWait_Phys
      {0x8009809C, 0x80083F88},  // ftCo_DownWait_Coll
      {0x800C8008, 0x80084DB0},  // ftCo_DownReflect_Phys: ft_80084DB0
      {0x800919DC, 0x80084EEC},  // ftCo_DamageIceJump_Phys: ft_80084EEC
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.function));
    Lying t;
    t.plant(c.function, {c.callee});
    t.run(c.function);
    ASSERT_EQ(t.order(), std::vector<u32>{c.callee});
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    // With the stack pointer below, this shows a real call from the function's own frame. A jump
    // straight to the callee would leave the caller's return address and stack pointer in place.
    EXPECT_EQ(t.f.calls()[0].lr, c.function + 4);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
  }
}

TEST_F(Lying, TheAnimationEndCallbacks) {
  struct Case {
    u32 function, exit;
  } const cases[] = {
      {0x80098380, 0x8008A2BC},     // ftCo_Down_Anim: ft_8008A2BC
      {0x80098194, 0x8008A2BC},     // ftCo_DownStand_Anim
      {0x800C8C04, ftCo_80097E8C},  // ftCo_DownSpot_Anim: back to the lying wait
      {0x800985B4, 0x8008A2BC},     // ftCo_DownAttack_Anim
      {0x800C7FC8, 0x80090780},     // ftCo_DownReflect_Anim: ftCo_80090780
  };
  for (const Case& c : cases)
    for (const u32 remaining : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(fmt::format("{:#x} remaining {}", c.function, remaining));
      Lying t;
      t.plant(c.function, {ftAnim_IsFramesRemaining, c.exit});
      t.answer(ftAnim_IsFramesRemaining, remaining);
      t.run(c.function);
      std::vector<u32> want{ftAnim_IsFramesRemaining};
      if (!remaining) want.push_back(c.exit);
      ASSERT_EQ(t.order(), want);
      for (const auto& call : t.f.calls()) {
        EXPECT_EQ(call.arg(3), kGObj);
        EXPECT_EQ(call.sp, testing::kStackTop - 24);
      }
    }
}

TEST_F(Lying, TheEmptyCallbacksDoNothing) {
  for (const u32 function : {0x800983BCu, 0x800981D0u, 0x800C8C40u, 0x8009F2B0u, 0x800985F0u, 0x80097E1Cu,
                             0x800C8004u, 0x800913DCu, 0x800919D8u}) {
    SCOPED_TRACE(fmt::format("{:#x}", function));
    Lying t;
    // Guest memory holds a lone blr, so the function consists of its return and must leave neither
    // a call nor a store in the log.
    t.f.set_u32(function, 0x4E800020);
    t.run(function);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(testing::store_texts(t.log).empty());
  }
}

TEST_F(Lying, TheDownReflectLandsIntoTheBounce) {
  // 0x100 has a low byte of 0 and still counts as landed, so the whole word has to be tested.
  for (const u32 landed : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(landed);
    Lying t;
    t.plant(0x800C8028, {ft_80081DD4, ftCo_80097D88});
    t.answer(ft_80081DD4, landed);
    t.run(0x800C8028);
    std::vector<u32> want{ft_80081DD4};
    // Landing goes through ftCo_80097D88, the dispatcher that keeps the byte at +0x2344, so the
    // side of the last wall bounce survives the landing.
    if (landed) want.push_back(ftCo_80097D88);
    ASSERT_EQ(t.order(), want);
    for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  }
}

}  // namespace
}  // namespace korv::game::ft_state_test::damage_lying_states
