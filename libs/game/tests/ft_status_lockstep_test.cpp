// The hit-lag turn-around, the wall tech and the tech-input tests in lockstep
// against guest code written from their steps, in both floating-point modes:
// the turn timer and hit-lag stretch, the rotation sequence over a whole
// turn with its joint setter and end callback, the knockback of both starts,
// the tech window and gap tests at their boundaries with counters above 127,
// the roll direction, the wall sides and the frozen and free collision.
// Stand-ins log their arguments and LR in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_status_turn_around();
const korv::testing::GuestCode& guest_code_ft_status_wall_tech();
const korv::testing::GuestCode& guest_code_ft_status_tech_input();
const korv::testing::GuestCode& guest_code_ft_status_sleep();
const korv::testing::GuestCode& guest_code_ft_status_bind();
const korv::testing::GuestCode& guest_code_ft_status_burial();
const korv::testing::GuestCode& guest_code_ft_status_bounce();
const korv::testing::GuestCode& guest_code_ft_status_ceiling_tech();
const korv::testing::GuestCode& guest_code_ft_status_screw();
const korv::testing::GuestCode& guest_code_ft_status_dizzy();

namespace korv::game {
namespace {

constexpr u32 kLog = 0x80900000;     // count, then target, r3 to r7, f1, LR per call
// The block is shared by several users at fixed byte offsets: answer words from 0, a bounce offset
// vector at 0x80, spare registers at 0xC0, state-change floats at 0x100, two small pointer records
// at 0x200 and 0x300, and per-line records at 0x400. New data has to stay clear of these.
constexpr u32 kAnswer = 0x80920000;  // r3 and f1 answers of the stand-ins
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommon = 0x80A40000, kParts = 0x80A50000;
constexpr u32 kJoint = 0x80A60000, kCallback = 0x80C00000;
// Constants are written from 0x1000 above this base, so the first one lands at 0x804E09E0.
constexpr u32 kSda2 = 0x804DF9E0;
// Values are word indices, so a slot's byte offset is four times its value: speed_answer is 18 and
// lies at 0x48. The enum is unscoped so that the address arithmetic works without casts. An index
// of 0x20 or more would run into the vector that the bounce test keeps at byte 0x80.
enum Slot : u32 {
  angle_answer,
  bone_answer,
  hammer_answer,
  tech_answer,
  jump_answer,
  player_answer,
  handicap_answer,
  mash_answer,
  frames_answer,
  pop_answer,
  coll_answer,
  ground_answer,
  floor_answer,
  ceiling_tech_answer,
  wall_tech_answer,
  chain_answer,
  hurt_answer,
  line_answer,
  speed_answer,
  spawn_words = 0x30,  // r8, r9 of the last effect spawn
  state_floats = 0x40,  // f2, f3 of the last state change
};

constexpr u32 kTurnStart = 0x800C3598, kShieldTurnStart = 0x800C36DC, kTurnStep = 0x800C37A0;
constexpr u32 kWallTech = 0x800C1D38, kJumpInput = 0x800C1E0C, kWallColl = 0x800C2348;
constexpr u32 kTechInput = 0x800986B0, kTechInPlace = 0x8009872C, kTechRoll = 0x80098928;

// Used in the case tables because ordered comparisons with NaN are false. A port that inverts a
// test, writing "not less" as "greater or equal", then takes another branch than the guest.
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 answer(rt::Cpu& c, Slot s) { return rt::read32(c, kAnswer + 4 * s); }

// The target address is a template argument, so each address gets its own handler and the log
// entry names the function that was called. Args is the number of integer arguments to record from
// r3 on, and F1 adds the float argument.
template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
}
template <u32 Target, u32 Args, Slot S>
void answers(rt::Cpu& c) {
  // The log entry has to be written before r3 changes: r3 is both the first argument and the
  // result register, so the other order would log the answer as an argument.
  testing::log_guest_call(c, kLog, Target, Args);
  c.regs.gpr[3] = answer(c, S);
}
// A single-precision result on this processor fills both halves of the register pair. Setting only
// ps0 would leave an old ps1 behind, a state that a real single-precision return does not produce.
void single_result(rt::Cpu& c, f32 v) {
  c.regs.fpr[1].ps0 = v;
  c.regs.fpr[1].ps1 = v;
}
void calc_angle(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8008D7F0, 1, true);
  // The answer is kept as raw bits, so a NaN angle from a case reaches the caller unchanged.
  single_result(c, std::bit_cast<f32>(answer(c, angle_answer)));
}
template <u32 Target, bool Cos>
void trig(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 0, true);
  // Narrowing to f32 first selects the single-precision overload. The result comes from the host
  // library, so these tests do not measure the accuracy of the guest's own trigonometry.
  const f32 a = f32(c.regs.fpr[1].ps0);
  single_result(c, Cos ? std::cos(a) : std::sin(a));
}
// Keeps both velocity arguments where the comparison sees them.
void calc_vel(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8008DC0C, 1, true);
  // The log has room for f1 only. Writing both floats into the launch velocity at +0x8C and +0x90
  // makes a wrong f2 show up as a memory difference; r3 is the fighter here, not its object.
  rt::write32(c, c.regs.gpr[3] + 0x8C, bits(f32(c.regs.fpr[1].ps0)));
  rt::write32(c, c.regs.gpr[3] + 0x90, bits(f32(c.regs.fpr[2].ps0)));
}
// The wall enter: its float argument kept apart from the logged f1.
void wall_enter(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800C1E64, 4, true);
}

struct StatusLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StatusLockstep() {
    // The mode is set through a free function and not on the bench, so each fixture sets it again
    // and does not depend on what the previous test chose.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_status_turn_around());
    bench.load(guest_code_ft_status_wall_tech());
    bench.load(guest_code_ft_status_tech_input());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0C35");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_PassiveWall");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_DownAttack");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_PassiveStand");
    // Each row gives a guest address, its handler and the register that carries the result. The
    // kind must match the handler: answers fills r3, the angle and trigonometry handlers fill f1,
    // and plain logging returns nothing.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8006D044, logged<0x8006D044, 1>, rt::return_kind::none},
        {0x8007500C, answers<0x8007500C, 2, bone_answer>, rt::return_kind::r3},
        {0x80075AF0, logged<0x80075AF0, 2, true>, rt::return_kind::none},
        {0x800804FC, logged<0x800804FC, 1>, rt::return_kind::none},
        {0x8008D7F0, calc_angle, rt::return_kind::f1},
        {0x8008DC0C, calc_vel, rt::return_kind::none},
        {0x80326240, trig<0x80326240, true>, rt::return_kind::f1},
        {0x803263D4, trig<0x803263D4, false>, rt::return_kind::f1},
        {0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none},
        {0x80388220, logged<0x80388220, 3>, rt::return_kind::none},
        {kCallback, logged<kCallback, 1>, rt::return_kind::none},
        {0x800C5240, answers<0x800C5240, 1, hammer_answer>, rt::return_kind::r3},
        {0x800987D0, logged<0x800987D0, 1>, rt::return_kind::none},
        {0x800989D4, logged<0x800989D4, 2>, rt::return_kind::none},
        {0x800C1E64, wall_enter, rt::return_kind::none},
        {0x80083318, logged<0x80083318, 3>, rt::return_kind::none},
        {0x800831CC, logged<0x800831CC, 3>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // The call count is cleared here only. The log therefore grows over the cases of a test, and a
    // test can compare the count before and after a step to prove that nothing was called.
    rt::write32(c, kLog, 0);
    // Object and fighter point at each other, because tested functions may receive either one:
    // most are given the object, the jump input is given the fighter.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    // The guest reaches the common data through a pointer stored at this fixed address, so the
    // set_cd values have an effect only once it is written.
    rt::write32(c, 0x804D6554, kCommon);
    // Bias for the usual PowerPC conversion of a signed integer to floating point, 2^52 + 2^31.
    // For 12, the low word becomes 0x8000000C under the high word 0x43300000, and subtracting this
    // double leaves 12.0.
    rt::write64(c, kSda2 + 0x1000, 0x4330000080000000ull);
    rt::write64(c, kSda2 + 0x1008, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kSda2 + 0x1010, std::bit_cast<u64>(2.0));
    rt::write32(c, kSda2 + 0x1018, bits(0.0f));
    // The unsigned form of the same conversion uses plain 2^52, since no sign bit is flipped
    // beforehand.
    rt::write64(c, kSda2 + 0x1020, 0x4330000000000000ull);
    rt::write32(c, kSda2 + 0x1028, bits(1.0f));
    rt::write32(c, kSda2 + 0x102C, bits(-1.0f));
    set(0x2C, 1.0f);
    rt::write32(c, kFighter + 0x5E8, kParts);
    // Part entries are 16 bytes long with the joint pointer at +4. Bone 3 is thus read from kParts
    // + 0x34 and gives kJoint + 0x300. Only bones 0 to 7 have a joint, so bone answers must stay
    // in that range.
    for (u32 i = 0; i < 8; ++i) rt::write32(c, kParts + 16 * i + 4, kJoint + 0x100 * i);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The value is stored by its bit pattern, which keeps NaN and negative zero exactly as the case
  // gives them. Integer fields must be written directly instead, since 5 and 5.0f are different
  // words.
  void set(u32 offset, f32 v) { rt::write32(cpu(), kFighter + offset, bits(v)); }
  void set_cd(u32 offset, f32 v) { rt::write32(cpu(), kCommon + offset, bits(v)); }
  void set_answer(Slot s, u32 v) { rt::write32(cpu(), kAnswer + 4 * s, v); }
  // Covers functions with one integer argument. Those that take more, or that need a label to tell
  // checks apart, call the testing function directly with their own register list.
  u32 expect_clean(u32 addr, u32 r3 = kGObj) { return testing::expect_clean_check(bench, checked, "", addr, {r3}); }
  u32 word(u32 offset) { return rt::read32(cpu(), kFighter + offset); }
};

TEST_P(StatusLockstep, TurnStartsStretchTheHitLagAndLaunch) {
  struct Case {
    i32 length;
    f32 hitlag;
    u32 airborne;
    f32 angle, strength, direction, shield_side;
  };
  // The hit-lag values lie below (4), on (12) and above (40) a turn length of 12. The length
  // 0x40000001 has no exact single: neighbours are 128 apart there, so a conversion straight to
  // f32 gives 2^30. A negative length, NaN and negative zero cover the remaining paths.
  const Case cases[] = {
      {12, 4.0f, 1, 0.7853982f, 1.3f, -1.0f, 1.0f},    {12, 12.0f, 0, 2.5f, 0.9f, 1.0f, -1.0f},
      {12, 40.0f, 1, -1.2f, 0.55f, 1.0f, 1.0f},        {30, kNaN, 0, 0.1f, 1.7f, -1.0f, -1.0f},
      {-3, 0.0f, 2, 3.0f, 1.1f, 1.0f, 1.0f},           {0x40000001, 1e9f, 0, 1.0f, 2.0f, -1.0f, 1.0f},
      {7, -0.0f, 1, kNaN, 1.0f, 1.0f, -1.0f},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.length << " " << k.hitlag << " " << k.airborne << " " << k.angle);
    rt::write32(c, kCommon + 0x648, u32(k.length));
    set_cd(0x64C, 0.8125f);
    set_cd(0x650, 1.0625f);
    set_cd(0x654, 0.3333f);
    rt::write32(c, kFighter + 0xE0, k.airborne);
    // No case uses 5 as its length, so finding the length here afterwards proves that the start
    // wrote the timer.
    rt::write32(c, kFighter + 0x18F4, 5);
    set(0x1954, k.hitlag);
    // 0x91 has bit 0x08 clear. The start must set that bit and keep the others, which gives 0x99.
    rt::write8(c, kFighter + 0x2220, 0x91);
    set(0x1850, k.strength);
    set(0x1844, k.direction);
    set(0x19AC, k.shield_side);
    set(0x844, -0.2425356f);
    set(0x848, 0.9701425f);
    set(0xF0, 77.0f);
    set_answer(angle_answer, bits(k.angle));
    expect_clean(kTurnStart);
    EXPECT_EQ(word(0x18F4), u32(k.length));
    EXPECT_EQ(rt::read8(c, kFighter + 0x2220), 0x99);
    set(0xF0, 77.0f);
    // The second start runs on the fighter as the first one left it, apart from the field at 0xF0,
    // which has just been put back to 77. The timer and the flag byte are already set at this
    // point.
    expect_clean(kShieldTurnStart);
  }
}

// Plays a turn of each length from its first step to its last and then one step more. By the end
// the timer is 0, flag bit 0x08 is cleared (0x0F becomes 0x07) and the facing has changed sign
// exactly once in effect, whatever the length.
TEST_P(StatusLockstep, TurnStepsThroughAWholeTurn) {
  struct Case {
    i32 length;
    f32 facing;
    u32 bone, joint_flags, callback;
  };
  const Case cases[] = {
      {7, 1.0f, 3, 0x00000000, kCallback | 3},  // the callback's address with its low bits set
      {3, -1.0f, 0, 0x00800040, 0},
      {5, 1.0f, 2, 0x00000040, kCallback},
      {2, -1.0f, 1, 0x02000000, kCallback},
      {1, 1.0f, 4, 0x00020000, 0},  // a quaternion joint: both setters assert
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.length << " " << k.facing << " " << k.bone << " " << k.joint_flags);
    rt::write32(c, kCommon + 0x648, u32(k.length));
    rt::write32(c, kFighter + 0x18F4, u32(k.length));
    set(0x2C, k.facing);
    rt::write8(c, kFighter + 0x2220, 0x0F);
    set_answer(bone_answer, k.bone);
    // The flags have to go to the joint that the bone answer selects: bone 3 leads to kJoint +
    // 0x300, with its flag word at +0x14. Written to another joint they would have no influence on
    // the turn.
    rt::write32(c, kJoint + 0x100 * k.bone + 0x14, k.joint_flags);
    rt::write32(c, kFighter + 0x21F8, k.callback);
    for (i32 i = 0; i < k.length; ++i) expect_clean(kTurnStep);
    EXPECT_EQ(word(0x18F4), 0u);
    EXPECT_EQ(rt::read8(c, kFighter + 0x2220), 0x07);
    EXPECT_EQ(word(0x2C), bits(-k.facing));
    // The log count is taken after the last real step. If it stays equal, the extra step called
    // neither a joint function nor the callback.
    const u32 calls = rt::read32(c, kLog);
    expect_clean(kTurnStep);  // a finished turn does nothing
    EXPECT_EQ(rt::read32(c, kLog), calls);
  }
}

TEST_P(StatusLockstep, TurnStepFromARestartedOrOddTimer) {
  rt::Cpu& c = cpu();
  rt::write32(c, kCommon + 0x648, 9);
  // With a length of 9 these are a fresh turn, one under way, the last step, a timer longer than
  // the turn and a negative one. The callback word is written again each time, since a turn that
  // ends may have used it up.
  for (const i32 timer : {9, 4, 1, 12, -2}) {
    SCOPED_TRACE(timer);
    rt::write32(c, kFighter + 0x18F4, u32(timer));
    rt::write32(c, kFighter + 0x21F8, kCallback);
    set_answer(bone_answer, 2);
    expect_clean(kTurnStep);
  }
}

TEST_P(StatusLockstep, TechInputWindowGapAndHammer) {
  struct Case {
    u8 since, gap;
    f32 window;
    i32 least_gap;
    u32 hammer;
  };
  const Case cases[] = {
      {20, 5, 20.0f, 5, 0},  {19, 5, 20.0f, 5, 0},   {19, 4, 20.0f, 5, 0},   {200, 9, 250.5f, 9, 0},
      {255, 0, 255.5f, -1, 0}, {0, 255, 0.5f, 200, 0}, {3, 30, kNaN, 2, 0},   {3, 30, 10.0f, 2, 1},
      {128, 128, 128.25f, 128, 0},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.since) << " " << int(k.gap) << " " << k.window << " " << k.least_gap);
    rt::write8(c, kFighter + 0x680, k.since);
    rt::write8(c, kFighter + 0x684, k.gap);
    set_cd(0x250, k.window);
    rt::write32(c, kCommon + 0x1C, u32(k.least_gap));
    // Two rows differ in nothing that matters except this answer, so the hammer check alone
    // decides between them when the timing is good.
    set_answer(hammer_answer, k.hammer);
    expect_clean(kTechInput);
    expect_clean(kTechInPlace);
  }
}

TEST_P(StatusLockstep, TechRollThresholdAndDirection) {
  struct Case {
    f32 stick, facing;
  };
  // 0.6 is the threshold and 0.59999996 is the single just below it, tried with both signs. Facing
  // values of NaN, 0.0 and -0.0 check how the roll direction is chosen when stick and facing do
  // not give an ordinary sign.
  const Case cases[] = {
      {0.6f, 1.0f},  {-0.6f, 1.0f}, {0.59999996f, 1.0f}, {-0.59999996f, -1.0f}, {-0.8f, -1.0f},
      {0.8f, -1.0f}, {kNaN, 1.0f},  {1.0f, kNaN},        {1.0f, -0.0f},         {-1.0f, 0.0f},
  };
  rt::Cpu& c = cpu();
  // A press 2 frames old within a window of 10.0, and a gap of 40 against a least gap of 4, make
  // the timing pass. Only the stick, the facing and the hammer answer are left to decide.
  rt::write8(c, kFighter + 0x680, 2);
  rt::write8(c, kFighter + 0x684, 40);
  set_cd(0x250, 10.0f);
  rt::write32(c, kCommon + 0x1C, 4);
  set_cd(0x254, 0.6f);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.stick << " " << k.facing);
    set(0x620, k.stick);
    set(0x2C, k.facing);
    set_answer(hammer_answer, 0);
    expect_clean(kTechRoll);
    set_answer(hammer_answer, 1);
    expect_clean(kTechRoll);
  }
}

TEST_P(StatusLockstep, WallTechSidesInputsAndJump) {
  struct Case {
    u32 contacts, tech, jump;
  };
  // The two wall sides are bits 0x20 and 0x800, tried alone, together and not at all. 0xFFFFF7DF
  // sets each bit except those two, so a test with too wide a mask reports a wall that is not
  // there.
  const Case cases[] = {
      {0x00000000, 1, 1}, {0x00000020, 1, 0}, {0x00000800, 1, 1}, {0x00000820, 1, 0},
      {0x00000820, 0, 1}, {0xFFFFF7DF, 1, 1}, {0x00000020, 1, 1},
  };
  rt::Cpu& c = cpu();
  rt::write32(c, kCommon + 0x760, 0x12345);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.contacts << " " << k.tech << " " << k.jump);
    rt::write32(c, kFighter + 0x824, k.contacts);
    // Both addresses are functions that other tests here check directly. Covering them lets a case
    // set the tech and jump results without building the stick and counter state that would
    // produce them.
    bench.register_port(0x800986B0, answers<0x800986B0, 1, tech_answer>, rt::return_kind::r3);
    bench.register_port(0x800C1E0C, answers<0x800C1E0C, 1, jump_answer>, rt::return_kind::r3);
    set_answer(tech_answer, k.tech);
    set_answer(jump_answer, k.jump);
    expect_clean(kWallTech);
  }
}

TEST_P(StatusLockstep, JumpInputAtItsBoundaries) {
  struct Case {
    u8 counter;
    f32 window, stick_y, threshold;
  };
  // Counter 10 is on the window of 10.0 and 9 is inside it, and 0.49999997 is the single just
  // below the stick threshold. Counter 130 against 129.0 separates unsigned from signed reading,
  // since as a signed byte it would be -126 and compare below the window.
  const Case cases[] = {
      {10, 10.0f, 0.0f, 0.5f},  {9, 10.0f, 0.0f, 0.5f},  {10, 10.0f, 0.5f, 0.5f}, {10, 10.0f, 0.49999997f, 0.5f},
      {200, 200.5f, -1.0f, 0.5f}, {255, kNaN, kNaN, 0.5f}, {0, 0.0f, 1.0f, kNaN},  {130, 129.0f, 0.7f, -0.0f},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.counter) << " " << k.window << " " << k.stick_y << " " << k.threshold);
    rt::write8(c, kFighter + 0x67E, k.counter);
    set_cd(0x250, k.window);
    set(0x624, k.stick_y);
    set_cd(0x70, k.threshold);
    // This function takes the fighter in r3, so the default object argument must be overridden.
    expect_clean(kJumpInput, kFighter);
  }
}

TEST_P(StatusLockstep, WallCollisionFrozenAndFree) {
  rt::Cpu& c = cpu();
  // The last two values are non-zero but negative when read as signed. They tell a test for zero
  // apart from a test for greater than zero.
  for (const u32 freeze : {0u, 1u, 9u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(freeze);
    rt::write32(c, kFighter + 0x2340, freeze);
    expect_clean(kWallColl);
  }
}

// The state change with its three floats (f2 and f3 kept apart from the log).
void change_state(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800693AC, 4, true);
  // These two words, at kAnswer + 0x100 and + 0x104, are overwritten by the next state change.
  // When a check changes state more than once, only the log keeps the earlier calls, and without
  // f2 and f3.
  rt::write32(c, kAnswer + 4 * state_floats, bits(f32(c.regs.fpr[2].ps0)));
  rt::write32(c, kAnswer + 4 * state_floats + 4, bits(f32(c.regs.fpr[3].ps0)));
}
// Mashing lowers the hold timer by its argument when the test says so.
void grab_mash(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8007DC08, 1, true);
  if (!answer(c, mash_answer)) return;
  // r3 is the fighter here, so the hold timer is reached directly. The amount comes from the
  // caller in f1: a timer of 2.25 with a mash value of 0.55 drops to 1.7.
  const u32 timer = c.regs.gpr[3] + 0x1A4C;
  rt::write32(c, timer, bits(std::bit_cast<f32>(rt::read32(c, timer)) - f32(c.regs.fpr[1].ps0)));
}
// The pop-out as far as Bury's timer sees it: state variable 0 becomes 0.0.
void pop_out(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800C13BC, 1);
  // This callee receives the object, so the fighter has to be fetched through +0x2C first. The
  // write lands in the middle of the caller's work, which lets a test see whether the caller reads
  // the word again afterwards or goes on with an older copy.
  if (answer(c, pop_answer)) rt::write32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x2340, 0);
}
void collision_box(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80084CB0, 2);
  // Writes six different values, 1.5 up to 2.75 in steps of 0.25, through the pointer in r4, so a
  // swapped pair of box fields changes the result.
  for (u32 i = 0; i < 6; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, bits(1.5f + 0.25f * f32(i)));
}
// A joint's world position, different per joint.
void joint_position(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8000B1CC, 3);
  // The height comes from the low half of the joint's address. Joint kJoint + 0x300 gives 768 / 64
  // + 0.3 = 12.3, so using the wrong joint shows up as a wrong position.
  const f32 y = f32(c.regs.gpr[3] & 0xFFFF) / 64.0f + 0.3f;
  rt::write32(c, c.regs.gpr[5], bits(-4.0f));
  rt::write32(c, c.regs.gpr[5] + 4, bits(y));
  rt::write32(c, c.regs.gpr[5] + 8, bits(0.5f));
}
void spawn(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8005FDDC, 4, false, true);
}

// The damage scaled as the fighter's own factor would.
void scaled_damage(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800765F0, 2, true);
  // A damage of 12 comes back as 18.0. The factor differs from 1, so code that goes on with the
  // unscaled damage gives another number.
  single_result(c, f32(c.regs.fpr[1].ps0) * 1.5f);
}
void hurt(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80076764, 5);
  // The log ends at r7, so the sixth argument is kept at kAnswer + 0xC8, just past the two words
  // that belong to the effect spawn.
  rt::write32(c, kAnswer + 4 * spawn_words + 8, c.regs.gpr[8]);
}
void record_copy(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80008D30, 2);
  // Only the first word is written, and with half its bits flipped. The destination then differs
  // from the source, and a caller that reads the source instead of the copy is found out.
  rt::write32(c, c.regs.gpr[3], rt::read32(c, c.regs.gpr[4]) ^ 0x5A5A5A5A);
}
void line_normal(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80054DFC, 2);
  // A slope of one in four as a unit vector, written through r4. Its x and y differ in size and
  // sign, so mixing them up cannot go unnoticed.
  rt::write32(c, c.regs.gpr[4], bits(-0.2425356f));
  rt::write32(c, c.regs.gpr[4] + 4, bits(0.9701425f));
  rt::write32(c, c.regs.gpr[4] + 8, bits(0.0f));
}
void line_speed(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800567C0, 3);
  const f32 v[] = {0.125f, -0.0625f, 0.03125f};
  // The vector is written whatever the answer in r3 is. A caller that adds the speed without
  // testing r3 first therefore moves in the case where the line is said to stand still.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(v[i]));
  c.regs.gpr[3] = answer(c, speed_answer);
}
void vec_add(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80342D54, 3);
  // Each component is read from both inputs before its sum is stored, so the output may be the
  // same vector as either input.
  for (u32 i = 0; i < 12; i += 4) {
    const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + i));
    const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + i));
    rt::write32(c, c.regs.gpr[5] + i, bits(a + b));
  }
}
void joint_angle(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80022C30, 0, true);
  // The second argument is not in the log, but it affects the returned angle and so is checked
  // through the result.
  single_result(c, std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0)));
}

// Adds sleep, bind and burial, three statuses that hold the fighter by a timer. They share the
// timer field at 0x1A4C and the mashing callee but read their terms from separate groups in the
// common data, so the groups are filled alike and the same cases can be used for each.
struct HoldLockstep : StatusLockstep {
  HoldLockstep() {
    bench.load(guest_code_ft_status_sleep());
    bench.load(guest_code_ft_status_bind());
    bench.load(guest_code_ft_status_burial());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageSong");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageBind");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Bury");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8007DB58, logged<0x8007DB58, 1>, rt::return_kind::none},
        {0x8009750C, logged<0x8009750C, 1>, rt::return_kind::none},
        {0x800DD168, logged<0x800DD168, 1>, rt::return_kind::none},
        {0x800693AC, change_state, rt::return_kind::none},
        {0x80033BB8, answers<0x80033BB8, 1, player_answer>, rt::return_kind::r3},
        {0x80033798, answers<0x80033798, 1, handicap_answer>, rt::return_kind::r3},
        {0x8007DBCC, logged<0x8007DBCC, 2, true>, rt::return_kind::none},
        {0x8007DC08, grab_mash, rt::return_kind::r3},
        {0x800C3480, logged<0x800C3480, 1>, rt::return_kind::none},
        {0x800C3390, logged<0x800C3390, 1>, rt::return_kind::none},
        {0x8006F238, answers<0x8006F238, 1, frames_answer>, rt::return_kind::r3},
        {0x80090780, logged<0x80090780, 1>, rt::return_kind::none},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x8008DCE0, logged<0x8008DCE0, 2, true>, rt::return_kind::none},
        {0x8007D7FC, logged<0x8007D7FC, 1>, rt::return_kind::none},
        {0x8007E2FC, logged<0x8007E2FC, 1>, rt::return_kind::none},
        {0x8007E2F4, logged<0x8007E2F4, 2>, rt::return_kind::none},
        {0x80084CB0, collision_box, rt::return_kind::none},
        {0x8000B1CC, joint_position, rt::return_kind::none},
        {0x8005FDDC, spawn, rt::return_kind::none},
        {0x800C13BC, pop_out, rt::return_kind::none},
        {0x800C124C, logged<0x800C124C, 1>, rt::return_kind::none},
        {0x80082888, answers<0x80082888, 2, coll_answer>, rt::return_kind::r3},
        {0x801C5700, answers<0x801C5700, 1, ground_answer>, rt::return_kind::r3},
        {0x8009EB18, logged<0x8009EB18, 1>, rt::return_kind::none},
        {0x800765F0, scaled_damage, rt::return_kind::f1},
        {0x80076640, answers<0x80076640, 2, hurt_answer>, rt::return_kind::r3},
        {0x80076764, hurt, rt::return_kind::none},
        {0x80008D30, record_copy, rt::return_kind::none},
        {0x80078384, logged<0x80078384, 3>, rt::return_kind::none},
        {0x8003EC30, logged<0x8003EC30, 3, true>, rt::return_kind::none},
        {0x80054ED8, answers<0x80054ED8, 1, line_answer>, rt::return_kind::r3},
        {0x80054DFC, line_normal, rt::return_kind::none},
        {0x80022C30, joint_angle, rt::return_kind::f1},
        {0x800567C0, line_speed, rt::return_kind::r3},
        {0x80342D54, vec_add, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // The signed conversion bias, 0.0 and 1.0 are written three times, at three separate
    // addresses. The loaded guest routines do not share one constant pool.
    rt::write64(c, 0x804D8CC0, 0x4330000080000000ull);
    rt::write32(c, 0x804D8CC8, bits(0.0f));
    rt::write32(c, 0x804D8CCC, bits(1.0f));
    rt::write64(c, 0x804D8D38, 0x4330000080000000ull);
    rt::write32(c, 0x804D8D40, bits(0.0f));
    rt::write32(c, 0x804D8D44, bits(1.0f));
    rt::write64(c, 0x804D8C30, 0x4330000080000000ull);
    rt::write32(c, 0x804D8C38, bits(0.0f));
    rt::write32(c, 0x804D8C3C, bits(1.0f));
    rt::write8(c, kFighter + 0xC, 2);
    // Hold terms with bits below the single's rounding, so that a step
    // rounded otherwise, or unfused, shows.
    const f32 terms[] = {10.000001f, 1.3333334f, 4.1f, 0.70000005f, 3.3f, 0.111111f, 0.9f, 1.7f, 0.55f};
    // Each group is six consecutive singles: 0x5F8 to 0x60C, 0x624 to 0x638 and 0x658 to 0x66C.
    // The decrease values that follow lie directly behind their group.
    for (const u32 base : {0x5F8u, 0x624u, 0x658u})
      for (u32 i = 0; i < 6; ++i) set_cd(base + 4 * i, terms[i]);
    set_cd(0x644, terms[6]);
    // The decrease values come in pairs, 1.7 per frame and 0.55 per mash, one pair behind each
    // group. The release cases are worked out from these two numbers, so a change here has to be
    // carried over to them.
    set_cd(0x63C, terms[7]);
    set_cd(0x640, terms[8]);
    set_cd(0x670, terms[7]);
    set_cd(0x674, terms[8]);
    set_cd(0x610, terms[7]);
    set_cd(0x614, terms[8]);
  }
};

TEST_P(HoldLockstep, HoldLengthsOfSleepBindAndBurial) {
  struct Case {
    i32 player, handicap;
    f32 damage;
    u32 airborne;
  };
  // Player and handicap answers include both ends of the 32-bit range, zero and negative numbers.
  // Damage includes NaN and a negative value, so each term of the hold length leaves its usual
  // range at least once.
  const Case cases[] = {
      {0, 9, 37.3f, 0},        {-1, 0, 0.0f, 1}, {3, -5, 999.9f, 0}, {0x7FFFFFFF, 0x7FFFFFFF, 12.5f, 0},
      {-0x7FFFFFFF - 1, 7, kNaN, 0}, {5, 200, -3.25f, 2},
  };
  rt::Cpu& c = cpu();
  rt::write32(c, kCommon + 0x5F4, 45);
  rt::write32(c, kFighter + 0x83C, 0x1234);
  for (u32 i = 0; i < 3; ++i) set(0xB0 + 4 * i, 10.0f * f32(i) - 7.75f);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.player << " " << k.handicap << " " << k.damage << " " << k.airborne);
    set_answer(player_answer, u32(k.player));
    set_answer(handicap_answer, u32(k.handicap));
    set(0x1830, k.damage);
    rt::write32(c, kFighter + 0xE0, k.airborne);
    // 0x100 is non-zero as a word but zero in its lowest byte, which shows how much of the
    // argument the function tests.
    for (const u32 shorten : {0u, 1u, 0x100u}) testing::expect_clean_check(bench, checked, "sleep", 0x800C318C, {kGObj, shorten});
    expect_clean(0x800C4550);
    set_answer(bone_answer, 3);
    // Each byte starts with one unrelated bit set. Entering the burial has to add bit 0x04 to the
    // first (0x40 becomes 0x44) and bit 0x80 to the second (0x01 becomes 0x81) without losing the
    // bits already there.
    rt::write8(c, kFighter + 0x221D, 0x40);
    rt::write8(c, kFighter + 0x2219, 0x01);
    expect_clean(0x800C0D0C);
    // The time limit comes from the common word 0x5F4 as an integer, and the floor line is copied
    // from 0x83C at entry. The buried collision later compares that copy with the line the fighter
    // is on.
    EXPECT_EQ(word(0x2340), 45u);
    EXPECT_EQ(word(0x2360), 0x1234u);
    EXPECT_EQ(rt::read8(c, kFighter + 0x221D), 0x44);
    EXPECT_EQ(rt::read8(c, kFighter + 0x2219), 0x81);
  }
}

// Puts timers on and near the point of release. One mash and one frame take a timer of 2.25 down
// by 0.55 and 1.7 to zero. A NaN timer stays NaN under subtraction and compares false with zero,
// so it does not reach the release.
TEST_P(HoldLockstep, HoldTimersReleaseAtZeroAndNeverOnNaN) {
  struct Case {
    f32 timer;
    u32 mash, frames;
  };
  // The decrease is 1.7 per frame and 0.55 per mash.
  const Case cases[] = {
      {1.7f, 0, 1}, {1.7000001f, 0, 1}, {2.25f, 1, 0}, {2.2500002f, 1, 1}, {kNaN, 1, 0}, {-0.0f, 0, 1}, {50.0f, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.timer << " " << k.mash << " " << k.frames);
    set_answer(mash_answer, k.mash);
    set_answer(frames_answer, k.frames);
    // The timer is written anew for each of the four functions, because each check lowers it and
    // the next one would otherwise start from the remainder.
    for (const u32 addr : {0x800C32ACu, 0x800C33C8u, 0x800C466Cu, 0x800C12D8u}) {
      set(0x1A4C, k.timer);
      expect_clean(addr);
    }
  }
}

TEST_P(HoldLockstep, BuryTimeLimitAfterAPopOut) {
  struct Case {
    f32 counter;
    u32 frames_left, pops;
  };
  const Case cases[] = {
      {1.7f, 5, 1},  // popped out: 0.0 becomes the word 0xFFFFFFFF
      {1.7f, 1, 0},  // popped out elsewhere: the Bury count runs on and reaches 0
      {1.7f, 1, 1}, {9.0f, 1, 0}, {9.0f, 0, 0}, {kNaN, 1, 0}, {9.0f, 0xFFFFFFFF, 0},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.counter << " " << k.frames_left << " " << k.pops);
    set(0x1A4C, k.counter);
    rt::write32(c, kFighter + 0x2340, k.frames_left);
    set_answer(pop_answer, k.pops);
    expect_clean(0x800C0F34);
  }
  set(0x1A4C, 1.7f);
  rt::write32(c, kFighter + 0x2340, 5);
  set_answer(pop_answer, 1);
  // Repeats the first case to pin the result. The pop-out replaces the count 5 with 0, and the
  // count-down then runs on that new word and wraps to 0xFFFFFFFF. Had the old count been kept in
  // a register, the result would be 4.
  expect_clean(0x800C0F34);
  EXPECT_EQ(word(0x2340), 0xFFFFFFFFu);
}

// Moves the raised height by its step against two limits, top and bottom, which are equal in some
// rows and different in others. NaN takes the place of top, bottom and height in turn, so the
// outcome depends on which way round each comparison is written.
TEST_P(HoldLockstep, BuriedBoxRisesAndClamps) {
  struct Case {
    f32 top, bottom, raised, step;
  };
  const Case cases[] = {
      {5.0f, 7.0f, 2.0f, 0.5f},  {5.0f, 5.0f, 3.5f, 0.5f}, {8.0f, 6.0f, 4.25f, 0.75f}, {6.0f, 6.0f, 4.0f, 1.0f},
      {kNaN, 3.0f, 1.0f, 0.5f}, {3.0f, kNaN, 1.0f, 0.5f}, {4.0f, 4.0f, kNaN, 0.5f},   {1e-8f, 2.0f, -1.0f, 0.1f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.top << " " << k.bottom << " " << k.raised << " " << k.step);
    set(0x2358, k.top);
    set(0x2350, k.bottom);
    set(0x2348, k.raised);
    set(0x235C, k.step);
    expect_clean(0x800C1194);
  }
}

TEST_P(HoldLockstep, BuriedCollisionPopsOutOffItsLine) {
  struct Case {
    u32 coll, line_at_burial, line, ground;
  };
  // The first row is the quiet state, and each of the next three changes one thing: no collision
  // answer, another floor line than at burial, or a ground object. The last row has all bits set
  // in both lines and the answer, so equal lines must still count as equal.
  const Case cases[] = {
      {1, 7, 7, 0}, {0, 7, 7, 0}, {1, 7, 8, 0}, {1, 7, 7, 0x80A70000}, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.coll << " " << k.line_at_burial << " " << k.line << " " << k.ground);
    set_answer(coll_answer, k.coll);
    set_answer(ground_answer, k.ground);
    rt::write32(c, kFighter + 0x2360, k.line_at_burial);
    rt::write32(c, kFighter + 0x83C, k.line);
    expect_clean(0x800C11E4);
  }
}

f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
// Within this namespace the name hides the C library's function, so the inner call needs its std::
// prefix.
void atan2(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80022C30, 0, true);
  single_result(c, std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0)));
}
void effect_spawn(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800676F0, 5, false, true);
  // r8 and r9 are beyond the logged registers, so they go to kAnswer + 0xC0 and + 0xC4. They
  // describe the latest spawn only.
  rt::write32(c, kAnswer + 4 * spawn_words, c.regs.gpr[8]);
  rt::write32(c, kAnswer + 4 * spawn_words + 4, c.regs.gpr[9]);
}
void add_xy(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8000D4A0, 2);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  // Adds the second vector to the first in place and leaves z alone, unlike the three-component
  // sum with a separate output.
  for (const u32 i : {0u, 4u}) rt::write32(c, a + i, bits(single_at(c, a + i) + single_at(c, b + i)));
}
// Reflects the vector in r3 about the normal in r4, in x and y only; the normal must have unit
// length. With normal (0, -1) and velocity (1.5, 20) the dot product is -20 and e is 40, so y
// becomes 20 - 40 = -20 and x stays 1.5. The fused steps round once each, and replacing them with
// separate products would change the last bits.
void mirror(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8000DC6C, 2);
  const u32 v = c.regs.gpr[3], n = c.regs.gpr[4];
  const f32 vx = single_at(c, v), vy = single_at(c, v + 4), nx = single_at(c, n), ny = single_at(c, n + 4);
  const f32 e = -2.0f * std::fma(nx, vx, ny * vy);
  rt::write32(c, v, bits(std::fma(nx, e, vx)));
  rt::write32(c, v + 4, bits(std::fma(ny, e, vy)));
}

// Fixture for bouncing off walls and ceilings. It supplies three surface normals, a collision box,
// a position and the speed threshold, and fly() sets up the motion for each check.
struct BounceLockstep : StatusLockstep {
  BounceLockstep() {
    bench.load(guest_code_ft_status_bounce());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_FlyReflect");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800F1F1C, logged<0x800F1F1C, 2>, rt::return_kind::none},
        {0x80022C30, atan2, rt::return_kind::f1},
        {0x800676F0, effect_spawn, rt::return_kind::none},
        {0x80030E44, logged<0x80030E44, 2>, rt::return_kind::none},
        {0x8000D4A0, add_xy, rt::return_kind::none},
        {0x8000DC6C, mirror, rt::return_kind::none},
        {0x800693AC, change_state, rt::return_kind::none},
        {0x80081F2C, answers<0x80081F2C, 1, floor_answer>, rt::return_kind::r3},
        {0x80082084, answers<0x80082084, 1, floor_answer>, rt::return_kind::r3},
        {0x8007EBAC, logged<0x8007EBAC, 3>, rt::return_kind::none},
        {0x8007B760, logged<0x8007B760, 2>, rt::return_kind::none},
        {0x80097630, logged<0x80097630, 2, true>, rt::return_kind::none},
        {0x8008FD98, logged<0x8008FD98, 1>, rt::return_kind::none},
        {0x80090184, logged<0x80090184, 1>, rt::return_kind::none},
        {0x800C23A0, answers<0x800C23A0, 1, ceiling_tech_answer>, rt::return_kind::r3},
        {0x800C1D38, answers<0x800C1D38, 1, wall_tech_answer>, rt::return_kind::r3},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    rt::write64(c, kSda2 + 0x1030, std::bit_cast<u64>(0.5));
    rt::write64(c, kSda2 + 0x1038, std::bit_cast<u64>(3.0));
    // The least speed for a bounce. The threshold cases use 2.5 and the next single above it,
    // 2.5000002, so they have to move along with this value.
    set_cd(0x1B0, 2.5f);
    rt::write32(c, kCommon + 0x1B8, 0x1234);
    set_cd(0x1BC, 0.8f);
    set_cd(0x1C0, 300.0f);
    set(0x198, 0.37f);
    set(0x690, 1.125f);
    set(0x694, 0.875f);
    set(0x798, 9.5f);
    const f32 box[] = {3.25f, 4.5f, -3.5f, 4.75f};
    for (u32 i = 0; i < 4; ++i) set(0x7A4 + 4 * i, box[i]);
    // Three unit normals: a slanted one, a diagonal one and one pointing straight down. They are
    // stored 0x14 bytes apart, from 0x858 on.
    const f32 normals[] = {-0.8f, 0.6f, 0.0f, 0.7071068f, -0.7071068f, 0.0f, 0.0f, -1.0f, 0.0f};
    for (u32 i = 0; i < 3; ++i) {
      set(0x858 + 4 * i, normals[i]);
      set(0x86C + 4 * i, normals[3 + i]);
      set(0x880 + 4 * i, normals[6 + i]);
    }
    for (u32 i = 0; i < 3; ++i) set(0xB0 + 4 * i, 12.5f - 3.0f * f32(i));
  }
  // Resets the whole motion: the fighter's own velocity, the launch velocity, the contact bits and
  // the byte that holds the last surface. It has to run before each check, since a bounce rewrites
  // velocity and may store a new surface.
  void fly(f32 vx, f32 vy, u32 contacts, u8 last_surface) {
    // Not zero, so that code which reads only the launch velocity is noticed. A launch velocity of
    // (-0.3, 0.45) cancels its x and y exactly, a case which the bounce test uses.
    const f32 self[] = {0.3f, -0.45f, 0.05f};
    for (u32 i = 0; i < 3; ++i) set(0x80 + 4 * i, self[i]);
    set(0x8C, vx);
    set(0x90, vy);
    set(0x94, 0.01f);
    rt::write32(cpu(), kFighter + 0x824, contacts);
    rt::write8(cpu(), kFighter + 0x2359, last_surface);
  }
};

TEST_P(BounceLockstep, WallAndCeilingTestsAtTheirThresholds) {
  struct Case {
    f32 vx, vy;
    u32 contacts;
    u8 last;
  };
  // Contact bit 0x4000 is the ceiling, 0x0800 and 0x0020 are the two wall sides. Velocities point
  // into the surface or away from it, at the threshold or just above, and the last-surface byte is
  // varied for the same contact to test the rule against repeated bounces.
  const Case cases[] = {
      {-2.5f, 2.5f, 0x4820, 0},   {2.5f, 0.0f, 0x0820, 0},      {-2.5000002f, 0.0f, 0x0800, 0},
      {2.5000002f, 0.0f, 0x0020, 0}, {-6.0f, 0.0f, 0x0800, 1},  {-6.0f, 0.0f, 0x0820, 2},
      {-6.0f, 0.0f, 0x0020, 0},   {6.0f, 0.0f, 0x0020, 2},      {kNaN, kNaN, 0xFFFFFFFF, 0},
      {0.0f, 2.5000002f, 0x4000, 0}, {0.0f, 8.0f, 0x4000, 3},   {0.0f, 8.0f, 0x4000, 1},
      {-9.0f, 8.0f, 0x4800, 0},   {9.0f, 8.0f, 0x4000, 2},      {0.0f, -8.0f, 0x4000, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.vx << " " << k.vy << " " << std::hex << k.contacts << " " << int(k.last));
    for (const u32 addr : {0x800C15F4u, 0x800C1718u, 0x800C17CCu}) {
      fly(k.vx, k.vy, k.contacts, k.last);
      expect_clean(addr);
    }
  }
}

TEST_P(BounceLockstep, BounceReflectsDampsAndPlaces) {
  struct Case {
    f32 vx, vy, facing, countdown;
    u32 state;
  };
  // The countdown starts as a float and is later read as a byte. 300.0 is beyond a byte, 7.9 has a
  // fraction, -5.5 is negative, and 3e9 and NaN do not fit a signed 32-bit integer, so each step
  // of the conversion matters.
  const Case cases[] = {
      {-12.0f, 3.0f, 1.0f, 300.0f, 247},  {14.0f, -2.0f, -1.0f, 7.9f, 247}, {1.5f, 20.0f, 1.0f, kNaN, 248},
      {-0.3f, 0.45f, 1.0f, 3e9f, 248},     {0.0f, 0.0f, -1.0f, -5.5f, 247},  {kNaN, 4.0f, 1.0f, 255.0f, 247},
      {-0.3f, 0.45f, -1.0f, 1.0f, 247},
  };
  const u32 normals[] = {kFighter + 0x858, kFighter + 0x86C, kFighter + 0x880};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.vx << " " << k.vy << " " << k.facing << " " << k.countdown << " " << k.state);
    for (const u32 n : normals) {
      fly(k.vx, k.vy, 0, 0);
      set(0x2C, k.facing);
      set_cd(0x1C0, k.countdown);
      const f32 offset[] = {-3.5f, 4.75f, 0.0f};
      // The function takes the offset by pointer, so it must lie in guest memory. It is written
      // again before each check because a callee that adds in place could have changed it.
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu(), kAnswer + 0x80 + 4 * i, bits(offset[i]));
      testing::expect_clean_check(bench, checked, "bounce", 0x800C18A8, {kGObj, k.state, n, kAnswer + 0x80});
    }
  }
}

TEST_P(BounceLockstep, BounceStatesCountDownAndBounceAgain) {
  struct Case {
    u32 state, floor, ceiling_tech, wall_tech;
    u8 countdown;
    f32 vx, vy;
    u32 contacts;
  };
  // Rows with the same wall contact differ in the countdown (4 or 0) or in the wall tech answer.
  // This shows which of them takes precedence before a new bounce begins.
  const Case cases[] = {
      {247, 1, 0, 0, 0, 0.0f, 0.0f, 0},          {247, 0, 1, 0, 0, 0.0f, 9.0f, 0x4000},
      {247, 0, 0, 0, 0, 0.0f, 9.0f, 0x4000},     {247, 0, 0, 0, 4, -9.0f, 0.0f, 0x0800},
      {247, 0, 0, 1, 0, -9.0f, 0.0f, 0x0800},    {247, 0, 0, 0, 0, -9.0f, 0.0f, 0x0800},
      {247, 0, 0, 0, 0, 0.0f, 0.0f, 0},          {248, 1, 0, 0, 0, 0.0f, 0.0f, 0},
      {248, 0, 0, 1, 0, -9.0f, 0.0f, 0x0800},    {248, 0, 0, 0, 0, -9.0f, 9.0f, 0x4800},
      {248, 0, 0, 0, 9, 9.0f, 0.0f, 0x0020},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.state << " " << k.floor << k.ceiling_tech << k.wall_tech << " "
                                      << int(k.countdown) << " " << std::hex << k.contacts);
    fly(k.vx, k.vy, k.contacts, 0);
    rt::write32(c, kFighter + 0x10, k.state);
    rt::write8(c, kFighter + 0x2358, k.countdown);
    set_answer(floor_answer, k.floor);
    set_answer(ceiling_tech_answer, k.ceiling_tech);
    set_answer(wall_tech_answer, k.wall_tech);
    expect_clean(0x800C1BA4);
    // The collision check just made may have started a new bounce and with it a new countdown. The
    // byte is put back so that the next step counts down from the case's own value.
    rt::write8(c, kFighter + 0x2358, k.countdown);
    expect_clean(0x800C1B2C);
    // The count stops at 0 and does not wrap to 255: 9 becomes 8, and 0 stays 0.
    EXPECT_EQ(rt::read8(c, kFighter + 0x2358), k.countdown ? k.countdown - 1 : 0);
  }
}

// One check of an action chain: r3 = 1 for the K-th, when the test says so.
template <u32 Target, u32 K>
void chain(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 2);
  // K starts at 1, so an answer of 0 makes each check refuse and the whole chain is walked. With
  // 5, only the check numbered 5 accepts, and the log shows which checks ran before it and that
  // the caller stopped there.
  c.regs.gpr[3] = answer(c, chain_answer) == K;
}
void power(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8000CEE0, 0, true);
  single_result(c, std::pow(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0)));
}

struct WallLockstep : StatusLockstep {
  WallLockstep() {
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_PassiveWall");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8007E2FC, logged<0x8007E2FC, 1>, rt::return_kind::none},
        {0x800F1F1C, logged<0x800F1F1C, 2>, rt::return_kind::none},
        {0x800693AC, change_state, rt::return_kind::none},
        {0x800676F0, effect_spawn, rt::return_kind::none},
        {0x80081F2C, logged<0x80081F2C, 1>, rt::return_kind::r3},
        {0x800881D8, logged<0x800881D8, 4>, rt::return_kind::none},
        {0x8007EBAC, logged<0x8007EBAC, 3>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x800BFFD0, logged<0x800BFFD0, 3>, rt::return_kind::none},
        {0x8007B760, logged<0x8007B760, 2>, rt::return_kind::none},
        {0x8006F190, logged<0x8006F190, 1, true>, rt::return_kind::none},
        {0x8000CEE0, power, rt::return_kind::f1},
        {0x8006F238, answers<0x8006F238, 1, frames_answer>, rt::return_kind::r3},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x8009665C, chain<0x8009665C, 1>, rt::return_kind::r3},
        {0x80095328, chain<0x80095328, 2>, rt::return_kind::r3},
        {0x800D7100, chain<0x800D7100, 3>, rt::return_kind::r3},
        {0x800C3B10, chain<0x800C3B10, 4>, rt::return_kind::r3},
        {0x80099A58, chain<0x80099A58, 5>, rt::return_kind::r3},
        {0x8008CD68, chain<0x8008CD68, 6>, rt::return_kind::r3},
        {0x800D705C, chain<0x800D705C, 7>, rt::return_kind::r3},
        {0x800CB870, chain<0x800CB870, 8>, rt::return_kind::r3},
        {0x800CEE70, logged<0x800CEE70, 1>, rt::return_kind::none},
        {0x8007D528, logged<0x8007D528, 1>, rt::return_kind::none},
        {0x8007D4E4, logged<0x8007D4E4, 1>, rt::return_kind::none},
        {0x8007D494, logged<0x8007D494, 1, true>, rt::return_kind::none},
        {0x8007D140, logged<0x8007D140, 1, true>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // Builds the pointer path the guest follows for one number: fighter + 0x10C, then + 0x4C, then
    // + 0x24. Both small records lie in unused parts of the answer block.
    rt::write32(c, kFighter + 0x10C, kAnswer + 0x200);
    rt::write32(c, kAnswer + 0x200 + 0x4C, kAnswer + 0x300);
    rt::write32(c, kAnswer + 0x300 + 0x24, 0x1E2A);
    rt::write32(c, kCommon + 0x764, 0x3344);
    const f32 box[] = {3.25f, 4.5f, -3.5f, 4.75f};
    for (u32 i = 0; i < 4; ++i) set(0x7A4 + 4 * i, box[i]);
    for (u32 i = 0; i < 3; ++i) set(0xB0 + 4 * i, 12.5f - 3.0f * f32(i));
    set(0x694, 0.8750001f);
    set(0x894, 17.25f);
    set(0x210, 1.3f);
    set(0x214, 1.1f);
    set(0x218, 2.7f);
    set(0x16C, 0.09f);
    set(0x170, 2.2f);
    set(0x180, 0.07f);
    set_cd(0x778, 0.85f);
  }
};

TEST_P(WallLockstep, WallEntryByFreezeAndSide) {
  struct Case {
    u32 state, freeze, exponent, contacts;
    f32 direction;
  };
  const Case cases[] = {
      {202, 6, 0, 0x0800, -1.0f}, {203, 0, 3, 0x0020, 1.0f}, {203, 0xFFFFFFFF, 0x80000000, 0x0820, -1.0f},
      {202, 1, 7, 0, 1.0f},       {203, 0, 0, 0x0800, -0.0f}, {202, 2, 1, 0x0020, kNaN},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.state << " " << k.freeze << " " << k.exponent << " " << std::hex << k.contacts);
    rt::write32(cpu(), kFighter + 0x824, k.contacts);
    // A non-zero leftover in the request field. It shows whether the entry clears, sets or keeps
    // that word.
    rt::write32(cpu(), kFighter + 0x2348, 0x55);
    // The check takes integer arguments only, so the direction is placed in f1 by hand just before
    // it. Nothing that uses f1 may come between the two.
    cpu().regs.fpr[1].ps0 = k.direction;
    testing::expect_clean_check(bench, checked, "enter", 0x800C1E64, {kGObj, k.state, k.freeze, k.exponent});
  }
}

TEST_P(WallLockstep, FreezeCountdownAndPushOff) {
  struct Case {
    u32 state, freeze, request;
    u8 jumps;
    u32 exponent, frames;
  };
  // A freeze of 1 ends within this step, 3 goes on, and 0 was over before. The jump count of 200
  // exceeds a signed byte, and 0xFFFFFFFE is -2 when the exponent is read as signed.
  const Case cases[] = {
      {202, 1, 0, 0, 0, 1}, {202, 1, 1, 2, 3, 0}, {203, 1, 0, 2, 3, 1}, {203, 1, 0, 0, 5, 1},
      {203, 1, 0, 1, 0, 1}, {203, 3, 1, 1, 2, 0}, {202, 0, 1, 1, 2, 0}, {203, 1, 0, 200, 0xFFFFFFFE, 1},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.state << " " << k.freeze << " " << k.request << " " << int(k.jumps) << " "
                                      << k.exponent);
    rt::write32(c, kFighter + 0x10, k.state);
    rt::write32(c, kFighter + 0x2340, k.freeze);
    rt::write32(c, kFighter + 0x2348, k.request);
    rt::write8(c, kFighter + 0x1969, k.jumps);
    rt::write32(c, kFighter + 0x234C, k.exponent);
    set_answer(frames_answer, k.frames);
    set(0x2C, -1.0f);
    expect_clean(0x800C2028);
  }
}

TEST_P(WallLockstep, InputsDuringAndAfterTheFreeze) {
  struct Case {
    u32 freeze;
    u8 counter;
    f32 stick_y;
    u32 chain, script_word;
  };
  // Rows with a freeze of 4 test the jump input at the edge of its window and stick threshold.
  // Rows with a freeze of 0 walk the action chain instead, and with a chain answer of 0 the script
  // word is what separates the last two.
  const Case cases[] = {
      {4, 9, 0.0f, 0, 0}, {4, 10, 0.0f, 0, 0}, {4, 10, 0.5f, 0, 0}, {4, 200, kNaN, 0, 0}, {0, 0, 1.0f, 1, 1},
      {0, 0, 1.0f, 2, 1}, {0, 0, 1.0f, 5, 1}, {0, 0, 1.0f, 8, 1},  {0, 0, 1.0f, 0, 1},  {0, 0, 1.0f, 0, 0},
  };
  rt::Cpu& c = cpu();
  set_cd(0x250, 10.0f);
  set_cd(0x70, 0.5f);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.freeze << " " << int(k.counter) << " " << k.stick_y << " " << k.chain);
    rt::write32(c, kFighter + 0x2340, k.freeze);
    rt::write32(c, kFighter + 0x2348, 0);
    rt::write8(c, kFighter + 0x67E, k.counter);
    set(0x624, k.stick_y);
    set_answer(chain_answer, k.chain);
    rt::write32(c, kFighter + 0x2200, k.script_word);
    expect_clean(0x800C2180);
  }
}

TEST_P(WallLockstep, PhysicsOnlyAfterTheFreeze) {
  rt::Cpu& c = cpu();
  for (const u32 freeze : {3u, 0u}) {
    // The two bytes are complements: the first has only bit 0x08 set, the second has each bit but
    // that one. A test of the wrong bit gives the opposite result for one of them.
    for (const u8 flags : {u8(0x08), u8(0xF7)}) {
      SCOPED_TRACE(::testing::Message() << freeze << " " << int(flags));
      rt::write32(c, kFighter + 0x2340, freeze);
      rt::write8(c, kFighter + 0x221A, flags);
      expect_clean(0x800C22C0);
    }
  }
}

// A derived fixture does not inherit the parameters of its base in GoogleTest, so each suite needs
// its own instantiation. The base suite's tests are not repeated under the derived fixtures
// either.
INSTANTIATE_TEST_SUITE_P(FpModes, WallLockstep, ::testing::Values(u8(0), u8(1)));

INSTANTIATE_TEST_SUITE_P(FpModes, BounceLockstep, ::testing::Values(u8(0), u8(1)));

TEST_P(HoldLockstep, BurialTestOnlyOnTheGround) {
  struct Case {
    u32 element, airborne;
    u8 flags;
  };
  // Element 9 on the ground is the row that the others vary. 0x109 has the same low byte and so
  // exposes a comparison narrower than a word, and 0x02 against 0xFD isolates a single flag bit.
  const Case cases[] = {{9, 0, 0x00}, {9, 0, 0xFD}, {9, 0, 0x02}, {9, 1, 0x00}, {8, 0, 0x00}, {0x109, 0, 0}};
  rt::Cpu& c = cpu();
  set_answer(bone_answer, 3);
  rt::write32(c, kCommon + 0x5F4, 45);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.element << " " << k.airborne << " " << int(k.flags));
    rt::write32(c, kFighter + 0x1860, k.element);
    rt::write32(c, kFighter + 0xE0, k.airborne);
    rt::write8(c, kFighter + 0x2227, k.flags);
    expect_clean(0x800C0CB8);
  }
}

TEST_P(HoldLockstep, DeviceGatesAndCooldowns) {
  struct Case {
    u32 stage, surface_cooldown, device_cooldown, state;
    u16 mask;
    u8 lying;
  };
  const Case cases[] = {
      {4, 3, 2, 0, 0, 0},      {8, 0, 0, 293, 0, 0},    {30, 1, 0, 0, 0x20, 0}, {32, 0, 0, 0, 0xFFDF, 0x20},
      {39, 0, 5, 0, 0, 0xDF},  {40, 2, 7, 0, 0, 0},     {36, 9, 1, 292, 0, 0},  {0xFFFFFFFF, 1, 1, 0, 0, 0},
      {0, 0, 0x80000000, 0, 0, 0},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.stage << " " << k.surface_cooldown << " " << k.device_cooldown);
    rt::write32(c, kFighter + 0x2324, k.stage);
    rt::write32(c, kFighter + 0x2328, k.surface_cooldown);
    rt::write32(c, kFighter + 0x232C, k.device_cooldown);
    rt::write32(c, kFighter + 0x10, k.state);
    rt::write16(c, kFighter + 0x1A6A, k.mask);
    rt::write8(c, kFighter + 0x2224, k.lying);
    // The fighter is not reset between types, so what a success check stores is still there when
    // the next type passes its gate. The type list runs beyond the valid-looking small numbers to
    // 0xFFFFFFFF to cover the default path.
    for (const u32 type : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu}) {
      testing::expect_clean_check(bench, checked, "gate", 0x800C0A28, {kGObj, 0x80A70000, type});
      testing::expect_clean_check(bench, checked, "type", 0x800C0C88, {type});
      testing::expect_clean_check(bench, checked, "success", 0x800C0874, {kGObj, 0x80A70000, type});
    }
    expect_clean(0x800C0A98);
    // The same number that was put in the fighter at 0x2324 also goes to this global word, which
    // the next function depends on.
    rt::write32(c, 0x8049E750, k.stage);
    expect_clean(0x800C09B4);
  }
}

TEST_P(HoldLockstep, DeviceAndSurfaceHits) {
  struct Case {
    u32 type, damage, hurts, contacts, floor, ceiling, left, right, cooldown;
    u8 flags;
  };
  constexpr u32 kFloor = 0x80A80000, kWall = 0x80A80100;
  const Case cases[] = {
      {1, 12, 1, 0x18000, kFloor, 0, 0, 0, 0, 0x08},
      {3, 0xFFFFFFFF, 0, 0x18020, kFloor, 0, 0, 0, 0, 0xF7},  // a wall answering 0 after the floor
      {2, 0x80000000, 1, 0x1E020, kFloor, kWall, 0, kFloor, 0, 0x00},
      {4, 7, 1, 0x00FC0, 0, 0, kWall, 0, 0, 0xFF},
      {1, 7, 1, 0x18000, kFloor, 0, 0, 0, 3, 0x08},  // surfaces wait for the cooldown
      {1, 0, 0, 0x00000, kFloor, 0, 0, 0, 0, 0x00},
  };
  rt::Cpu& c = cpu();
  rt::write32(c, kCommon + 0x5DC, 0x31);
  rt::write32(c, kCommon + 0x5E4, 0x47);
  // The high digit of each line number picks a record: 0x11 is the floor, 0x22 the ceiling, 0x33
  // the left wall and 0x44 the right wall. The low digit repeats it so that each number is easy to
  // recognise in the log.
  rt::write32(c, kFighter + 0x83C, 0x11);
  rt::write32(c, kFighter + 0x878, 0x22);
  rt::write32(c, kFighter + 0x864, 0x33);
  rt::write32(c, kFighter + 0x850, 0x44);
  rt::write64(c, kSda2 + 0x1020, 0x4330000000000000ull);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.type << " " << k.damage << " " << std::hex << k.contacts);
    rt::write32(c, kFloor + 4, k.damage);
    // The offset of 3 gives the two records different damage, so the result tells which one was
    // used. The sum wraps in 32 bits: 0xFFFFFFFF becomes 2.
    rt::write32(c, kWall + 4, k.damage + 3);
    set_answer(hurt_answer, k.hurts);
    rt::write8(c, kFighter + 0x221F, k.flags);
    // Both cooldowns are cleared for the device check, so that the hit is not held back. The
    // surface check further down then gets the cooldown from its case.
    rt::write32(c, kFighter + 0x2328, 0);
    rt::write32(c, kFighter + 0x232C, 0);
    testing::expect_clean_check(bench, checked, "device", 0x800C08A0, {kGObj, 0x80A70000, kFloor, k.type});
    rt::write32(c, kFighter + 0x824, k.contacts);
    rt::write32(c, kFighter + 0x2328, k.cooldown);
    // Each line answers its own record; the last passing test decides.
    const u32 lines[] = {k.floor, k.ceiling, k.left, k.right};
    // Takes the place of the single-answer handler at this address, because one check asks about
    // several lines and needs a separate reply for each.
    bench.register_port(
        0x801C5700,
        [](rt::Cpu& cpu) {
          testing::log_guest_call(cpu, kLog, 0x801C5700, 1);
          cpu.regs.gpr[3] = rt::read32(cpu, kAnswer + 0x400 + 4 * ((cpu.regs.gpr[3] >> 4) - 1));
        },
        rt::return_kind::r3);
    for (u32 i = 0; i < 4; ++i) rt::write32(c, kAnswer + 0x400 + 4 * i, lines[i]);
    expect_clean(0x800C0B20);
  }
}

TEST_P(HoldLockstep, BuryEffectFollowsTheFloor) {
  struct Case {
    u32 line_live, joint_flags, moving;
  };
  const Case cases[] = {
      {0, 0, 1}, {1, 0x00000000, 1}, {1, 0x00800040, 1}, {1, 0x00000040, 0}, {1, 0x02000000, 1}, {1, 0x00020000, 1},
  };
  rt::Cpu& c = cpu();
  constexpr u32 kEffect = 0x80A90000, kEffectJoint = 0x80A90100;
  // The effect holds its joint at +0x28. The flag word of that joint takes the same kinds of
  // values as in the turn test, because moving a joint also has to handle its flags.
  rt::write32(c, kEffect + 0x28, kEffectJoint);
  rt::write32(c, kFighter + 0x2360, 0x51);
  rt::write32(c, kFighter + 0x83C, 0x52);
  // The stored position is set once, before the cases. If a case moves it by the floor's speed,
  // the next case goes on from there.
  for (u32 i = 0; i < 3; ++i) set(0x2364 + 4 * i, 2.5f * f32(i) - 1.0f);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.line_live << " " << std::hex << k.joint_flags << " " << k.moving);
    set_answer(line_answer, k.line_live);
    set_answer(speed_answer, k.moving);
    rt::write32(c, kEffectJoint + 0x14, k.joint_flags);
    testing::expect_clean_check(bench, checked, "effect", 0x800C0FCC, {kEffect, kGObj});
  }
}

// Fixture for entering the ground, ceiling, screw and dizzy statuses and for leaving the burial.
// It builds on the hold fixture because dizziness uses the same timer and mashing callee.
struct EntryLockstep : HoldLockstep {
  EntryLockstep() {
    bench.load(guest_code_ft_status_ceiling_tech());
    bench.load(guest_code_ft_status_screw());
    bench.load(guest_code_ft_status_dizzy());
    // The fixtures below this one covered some entries of these units, such as the tech starts and
    // the pop-out at 0x800C13BC. Registering the units now puts the ported functions back, so that
    // they can run and be checked.
    for (const char* unit :
         {"ftCo_Passive", "ftCo_PassiveStand", "ftCo_PassiveCeil", "ftCo_DamageScrew", "ftCo_Furafura", "ftCo_Bury"})
      bench.register_unit(std::string("vantor/ft/kinds/ftCommon/") + unit);
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800881D8, logged<0x800881D8, 4>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x8007CCE8, logged<0x8007CCE8, 1>, rt::return_kind::none},
        {0x800676F0, effect_spawn, rt::return_kind::none},
        {0x800BFFD0, logged<0x800BFFD0, 3>, rt::return_kind::none},
        {0x8007EBAC, logged<0x8007EBAC, 3>, rt::return_kind::none},
        {0x800F1F1C, logged<0x800F1F1C, 2>, rt::return_kind::none},
        {0x80090574, logged<0x80090574, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x8007D5D4, logged<0x8007D5D4, 1>, rt::return_kind::none},
        {0x80082B78, logged<0x80082B78, 1>, rt::return_kind::none},
        {0x80083B68, logged<0x80083B68, 1>, rt::return_kind::none},
        {0x800885A8, logged<0x800885A8, 4>, rt::return_kind::none},
        {0x8006D044, logged<0x8006D044, 1>, rt::return_kind::none},
        {0x800C5A98, logged<0x800C5A98, 1>, rt::return_kind::none},
        {0x8007B7A4, logged<0x8007B7A4, 2>, rt::return_kind::none},
        {0x8009665C, chain<0x8009665C, 1>, rt::return_kind::r3},
        {0x80095328, chain<0x80095328, 2>, rt::return_kind::r3},
        {0x800D7100, chain<0x800D7100, 3>, rt::return_kind::r3},
        {0x800C3B10, chain<0x800C3B10, 4>, rt::return_kind::r3},
        {0x80099A58, chain<0x80099A58, 5>, rt::return_kind::r3},
        {0x8008CD68, chain<0x8008CD68, 6>, rt::return_kind::r3},
        {0x800D705C, chain<0x800D705C, 7>, rt::return_kind::r3},
        {0x800CB870, chain<0x800CB870, 8>, rt::return_kind::r3},
        {0x8007D494, logged<0x8007D494, 1, true>, rt::return_kind::none},
        {0x8007D268, logged<0x8007D268, 1>, rt::return_kind::none},
        {0x80082D40, logged<0x80082D40, 1, true>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    rt::write32(c, kFighter + 0x10C, kAnswer + 0x200);
    rt::write32(c, kAnswer + 0x200 + 0x4C, kAnswer + 0x300);
    rt::write32(c, kAnswer + 0x300 + 0x24, 0x1E2B);
    rt::write32(c, kParts, kJoint + 0x800);
    set(0x798, 9.5f);
    set(0x690, 1.125f);
    for (u32 i = 0; i < 3; ++i) set(0xB0 + 4 * i, 12.5f - 3.0f * f32(i));
    set(0x21C, 0.6500001f);
    set(0x250, 3.75f);
    set_cd(0x250, 10.0f);
    rt::write32(c, kCommon + 0x1C, 4);
    set_cd(0x254, 0.6f);
    set_cd(0x280, 60.0f);
    set_cd(0x2F8, 100.0f);
    set_cd(0x2FC, 90.000008f);
    set_cd(0x300, 1.7f);
    set_cd(0x304, 0.55f);
  }
  void tech_input(bool given) {
    // With a window of 10.0, a press 2 frames old counts and one exactly 10 frames old is too
    // late. The gap of 40 exceeds the least gap of 4 in both cases, so only the age decides.
    rt::write8(cpu(), kFighter + 0x680, given ? 2 : 10);
    rt::write8(cpu(), kFighter + 0x684, 40);
  }
};

TEST_P(EntryLockstep, TechEntriesOnTheGroundAndInTheAir) {
  struct Case {
    u32 airborne;
    f32 stick, facing;
    bool input;
  };
  const Case cases[] = {
      {1, 0.0f, 1.0f, true}, {0, 0.7f, -1.0f, true}, {2, -0.7f, -1.0f, true}, {1, 0.7f, 1.0f, false},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.airborne << " " << k.stick << " " << k.facing << " " << k.input);
    rt::write32(c, kFighter + 0xE0, k.airborne);
    set(0x620, k.stick);
    set(0x2C, k.facing);
    tech_input(k.input);
    expect_clean(0x80098928);
    expect_clean(0x8009872C);
  }
}

TEST_P(EntryLockstep, CeilingTechAndItsDrift) {
  struct Case {
    u32 contacts;
    bool input;
    u8 script;
    u32 frames;
  };
  // Contact values pair the ceiling bit 0x4000 with 0xBFFF, which is the low half without it. The
  // script bytes 0x10 and 0xEF are complements in the same way.
  const Case cases[] = {
      {0x4000, true, 0x10, 1}, {0x4000, false, 0x10, 0}, {0xBFFF, true, 0xEF, 0}, {0xFFFF, true, 0xFF, 0},
  };
  rt::Cpu& c = cpu();
  set(0x620, -0.8125f);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.contacts << " " << k.input << " " << int(k.script));
    rt::write32(c, kFighter + 0x824, k.contacts);
    // The word is filled with ones so that it shows if the entry clears it. The drift check then
    // replaces its first byte, the most significant one in the guest's byte order, with the value
    // from the case.
    rt::write32(c, kFighter + 0x2210, 0xFFFFFFFF);
    tech_input(k.input);
    expect_clean(0x800C23A0);
    rt::write8(c, kFighter + 0x2210, k.script);
    set_answer(frames_answer, k.frames);
    expect_clean(0x800C252C);
  }
}

TEST_P(EntryLockstep, NibbleGatesOfTurnBindAndScrew) {
  rt::Cpu& c = cpu();
  rt::write32(c, kCommon + 0x648, 6);
  for (u32 nibble = 0; nibble < 16; ++nibble) {
    for (const u32 element : {10u, 12u, 14u}) {
      for (const u8 flags : {u8(0x00), u8(0x20), u8(0xDF)}) {
        SCOPED_TRACE(::testing::Message() << nibble << " " << element << " " << int(flags));
        // The gate value is in the high half of the byte. The low half is fixed at 0x0B, so
        // reading the whole byte or the wrong half gives a different number.
        rt::write8(c, kFighter + 0x2071, u8(nibble << 4 | 0x0B));
        rt::write32(c, kFighter + 0x1860, element);
        rt::write8(c, kFighter + 0x2222, flags);
        rt::write8(c, kFighter + 0x2228, flags);
        // Ties ground and air to the lowest bit of the nibble, so both occur without another loop.
        // The loops already make 16 x 3 x 3 = 144 combinations for each of the three functions.
        rt::write32(c, kFighter + 0xE0, nibble & 1);
        expect_clean(0x800C3538);
        expect_clean(0x800C44CC);
        expect_clean(0x800D2FA4);
      }
    }
  }
}

TEST_P(EntryLockstep, ScrewCollisionBySpinWord) {
  // 1 and 0x80000000 are both non-zero but differ in sign, so a test for "positive" and a test for
  // "not zero" part ways on the last value.
  for (const u32 word : {0u, 1u, 0x80000000u}) {
    rt::write32(cpu(), kFighter + 0x2200, word);
    expect_clean(0x800D3120);
  }
}

TEST_P(EntryLockstep, DizzyTimeAndRelease) {
  struct Case {
    f32 damage, timer;
    u32 mash;
  };
  // Damage values lie on, just below and above the 100.0 stored at 0x2F8. The timers follow the
  // same decrease of 1.7 per frame and 0.55 per mash as the other holds.
  const Case cases[] = {
      {0.0f, 1.7f, 0}, {100.0f, 1.7000001f, 0}, {150.0f, 2.25f, 1}, {99.999992f, kNaN, 0}, {kNaN, -0.0f, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.damage << " " << k.timer << " " << k.mash);
    set(0x1830, k.damage);
    set(0x1998, 3.0f);
    expect_clean(0x80099010);
    set(0x1998, 3.0f);
    set(0x1A4C, k.timer);
    // The dizzy start has written its own timer by now. Setting the timer again above keeps the
    // release check independent of the length that the damage produced.
    set_answer(mash_answer, k.mash);
    expect_clean(0x800990B8);
  }
}

TEST_P(EntryLockstep, PopOutAndBuryJump) {
  rt::Cpu& c = cpu();
  set_cd(0x618, 2.3f);
  rt::write32(c, kCommon + 0x620, 0x2A);
  set_cd(0x61C, 8.0f);
  for (const u32 hammer : {0u, 1u}) {
    SCOPED_TRACE(hammer);
    set_answer(hammer_answer, hammer);
    // The pop-out may overwrite this state word, so it is set again for both hammer answers.
    rt::write32(c, kFighter + 0x2340, 17);
    expect_clean(0x800C13BC);
  }
  struct Case {
    f32 frames, vy;
    u32 chain, remaining;
  };
  // The state word at 0x2340 now holds a float frame count, where the buried state kept an integer
  // in it. The counts lie around the limit of 8.0, and the vertical speeds lie on both sides of
  // zero, with negative zero, NaN and a tiny negative value among them.
  const Case cases[] = {
      {7.0f, 0.0f, 1, 1},  {7.0000005f, -0.0f, 0, 0}, {8.0f, -1.0f, 0, 1}, {8.0f, kNaN, 2, 1},
      {9.5f, 3.0f, 6, 0},  {kNaN, 1.0f, 8, 1},        {100.0f, -1e-30f, 7, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.frames << " " << k.vy << " " << k.chain);
    set(0x2340, k.frames);
    set(0x84, k.vy);
    set_answer(chain_answer, k.chain);
    set_answer(frames_answer, k.remaining);
    expect_clean(0x800C14B0);
    expect_clean(0x800C1460);
    expect_clean(0x800C1574);
    expect_clean(0x800C15B4);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, EntryLockstep, ::testing::Values(u8(0), u8(1)));

INSTANTIATE_TEST_SUITE_P(FpModes, HoldLockstep, ::testing::Values(u8(0), u8(1)));

INSTANTIATE_TEST_SUITE_P(FpModes, StatusLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game
