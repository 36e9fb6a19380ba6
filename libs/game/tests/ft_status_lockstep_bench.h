#pragma once
// The lockstep benches of the status-state tests: guest code written from
// the functions' steps at their guest addresses, the units' ports, and
// stand-ins at the callees that log their arguments and LR in guest memory
// and do to the records they are given what the tests need.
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

// Ten blocks of guest code, each loaded by the fixture whose functions need it: three by
// StatusLockstep, three by HoldLockstep, one by BounceLockstep and three by EntryLockstep.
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

namespace korv::game::status_lockstep {

constexpr u32 kLog = 0x80900000;     // count, then target, r3 to r7, f1, LR per call
constexpr u32 kAnswer = 0x80920000;  // r3 and f1 answers of the stand-ins
// The records lie at least 0x10000 apart, so offsets such as +0x2360 into the fighter stay clear
// of the next one. The constructor links them: object to fighter and back, and fighter to parts.
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommon = 0x80A40000, kParts = 0x80A50000;
constexpr u32 kJoint = 0x80A60000, kCallback = 0x80C00000;
// Base address of the constants that the constructors write from +0x1000 on.
constexpr u32 kSda2 = 0x804DF9E0;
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

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Floats go to guest memory as bit patterns, so the sign of -0.0 and a NaN arrive unchanged.
inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline u32 answer(rt::Cpu& c, Slot s) { return rt::read32(c, kAnswer + 4 * s); }

template <u32 Target, u32 Args, bool F1 = false>
inline void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
}
template <u32 Target, u32 Args, Slot S>
inline void answers(rt::Cpu& c) {
  // Logs first, since the answer overwrites r3, which still holds the first argument here.
  testing::log_guest_call(c, kLog, Target, Args);
  c.regs.gpr[3] = answer(c, S);
}
// A single-precision result fills both halves of a paired-single register on this CPU, so ps1 has
// to follow ps0; otherwise the registers of the two runs could differ.
inline void single_result(rt::Cpu& c, f32 v) {
  c.regs.fpr[1].ps0 = v;
  c.regs.fpr[1].ps1 = v;
}
inline void atan2(rt::Cpu& c) {
  // Only f1 goes into the log. A wrong f2 still shows, through the result computed from it.
  testing::log_guest_call(c, kLog, 0x80022C30, 0, true);
  single_result(c, std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0)));
}
inline void calc_angle(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8008D7F0, 1, true);
  // The slot holds the bits of a float, so a test passes bits(angle) to set_answer.
  single_result(c, std::bit_cast<f32>(answer(c, angle_answer)));
}
template <u32 Target, bool Cos>
inline void trig(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 0, true);
  // Read before single_result overwrites f1, which is both operand and result.
  const f32 a = f32(c.regs.fpr[1].ps0);
  single_result(c, Cos ? std::cos(a) : std::sin(a));
}
// Keeps both velocity arguments where the comparison sees them.
inline void calc_vel(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8008DC0C, 1, true);
  // Here r3 is the fighter itself, not its object, and +0x8C and +0x90 are the velocity pair that
  // fly fills. The log holds no f2, so without the second store a wrong vertical speed would pass
  // unseen.
  rt::write32(c, c.regs.gpr[3] + 0x8C, bits(f32(c.regs.fpr[1].ps0)));
  rt::write32(c, c.regs.gpr[3] + 0x90, bits(f32(c.regs.fpr[2].ps0)));
}
// The wall enter: its float argument kept apart from the logged f1.
inline void wall_enter(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800C1E64, 4, true);
}

// Common base of the status benches. The test parameter is the floating-point mode, and gtest
// builds a fresh fixture, with fresh memory, for each test and mode.
struct StatusLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StatusLockstep() {
    // The mode is chosen before anything else, so that the whole test runs in it.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_status_turn_around());
    bench.load(guest_code_ft_status_wall_tech());
    bench.load(guest_code_ft_status_tech_input());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0C35");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_PassiveWall");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_DownAttack");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_PassiveStand");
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
    rt::write32(c, kLog, 0);
    // The functions get the object in r3 and find the fighter through +0x2C; the fighter's first
    // word leads back to the object.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    // Global pointer through which the functions reach the common data that set_cd writes.
    rt::write32(c, 0x804D6554, kCommon);
    // 2^52 + 2^31, the usual constant for converting a signed word to double. For 3 the code joins
    // 0x43300000 with 3 ^ 0x80000000 = 0x80000003 and subtracts this constant, which leaves 3.0.
    rt::write64(c, kSda2 + 0x1000, 0x4330000080000000ull);
    rt::write64(c, kSda2 + 0x1008, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kSda2 + 0x1010, std::bit_cast<u64>(2.0));
    rt::write32(c, kSda2 + 0x1018, bits(0.0f));
    // The unsigned counterpart, 2^52, where the word goes in without the flipped sign bit.
    rt::write64(c, kSda2 + 0x1020, 0x4330000000000000ull);
    rt::write32(c, kSda2 + 0x1028, bits(1.0f));
    rt::write32(c, kSda2 + 0x102C, bits(-1.0f));
    set(0x2C, 1.0f);
    rt::write32(c, kFighter + 0x5E8, kParts);
    // Eight parts of 16 bytes with the joint pointer at +4. Joints lie 0x100 apart, so part 3, the
    // bone the tests answer, leads to kJoint + 0x300. A bone answer of 8 or more would find no
    // joint.
    for (u32 i = 0; i < 8; ++i) rt::write32(c, kParts + 16 * i + 4, kJoint + 0x100 * i);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 offset, f32 v) { rt::write32(cpu(), kFighter + offset, bits(v)); }
  // Writes to the common data shared by fighters, where set writes to the fighter; mixing them up
  // compiles, as both take a bare offset.
  void set_cd(u32 offset, f32 v) { rt::write32(cpu(), kCommon + offset, bits(v)); }
  void set_answer(Slot s, u32 v) { rt::write32(cpu(), kAnswer + 4 * s, v); }
  // The entry sound of the fighter's kind, behind its kind data.
  void kind_sound(u32 id) {
    // Builds the chain fighter +0x10C, then +0x4C, then +0x24, with the sound's id at its end. The
    // two helper records borrow kAnswer + 0x200 and + 0x300, beyond the slots and the saved words.
    rt::write32(cpu(), kFighter + 0x10C, kAnswer + 0x200);
    rt::write32(cpu(), kAnswer + 0x200 + 0x4C, kAnswer + 0x300);
    rt::write32(cpu(), kAnswer + 0x300 + 0x24, id);
  }
  // For functions that take one argument, by default the fighter's object. Functions with more
  // arguments go through testing::expect_clean_check with the full register list, using the same
  // bench and map.
  u32 expect_clean(u32 addr, u32 r3 = kGObj) { return testing::expect_clean_check(bench, checked, "", addr, {r3}); }
  u32 word(u32 offset) { return rt::read32(cpu(), kFighter + offset); }
};

// The state change with its three floats (f2 and f3 kept apart from the log).
inline void change_state(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800693AC, 4, true);
  // f1 is in the log already; f2 goes to kAnswer + 0x100 and f3 to + 0x104.
  rt::write32(c, kAnswer + 4 * state_floats, bits(f32(c.regs.fpr[2].ps0)));
  rt::write32(c, kAnswer + 4 * state_floats + 4, bits(f32(c.regs.fpr[3].ps0)));
}
// Mashing lowers the hold timer by its argument when the test says so.
inline void grab_mash(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8007DC08, 1, true);
  if (!answer(c, mash_answer)) return;
  // r3 is the fighter here, and the amount comes in f1. With a timer of 2.25 and 0.55 per mash it
  // leaves 1.7, just one frame's decrease.
  const u32 timer = c.regs.gpr[3] + 0x1A4C;
  rt::write32(c, timer, bits(std::bit_cast<f32>(rt::read32(c, timer)) - f32(c.regs.fpr[1].ps0)));
}
// The pop-out as far as Bury's timer sees it: state variable 0 becomes 0.0.
inline void pop_out(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800C13BC, 1);
  // Unlike grab_mash this one is given the object, so the fighter is loaded from +0x2C first. The
  // word 0 has the same bits as 0.0f, which is why the caller can meet it as a frame count.
  if (answer(c, pop_answer)) rt::write32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x2340, 0);
}
inline void collision_box(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80084CB0, 2);
  // Six different values, 1.5 to 2.75 in steps of 0.25, so a box field taken from the wrong place
  // shows.
  for (u32 i = 0; i < 6; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, bits(1.5f + 0.25f * f32(i)));
}
// A joint's world position, different per joint.
inline void joint_position(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8000B1CC, 3);
  // The height comes from the low half of the joint's address: kJoint gives 0.3, kJoint + 0x100
  // gives 4.3 and kJoint + 0x300 gives 12.3. A function that asks for the wrong joint therefore
  // ends with another position.
  const f32 y = f32(c.regs.gpr[3] & 0xFFFF) / 64.0f + 0.3f;
  rt::write32(c, c.regs.gpr[5], bits(-4.0f));
  rt::write32(c, c.regs.gpr[5] + 4, bits(y));
  rt::write32(c, c.regs.gpr[5] + 8, bits(0.5f));
}
inline void spawn(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8005FDDC, 4, false, true);
}

// The damage scaled as the fighter's own factor would.
inline void scaled_damage(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800765F0, 2, true);
  // A factor of 1.5 turns 12 into 18, so damage passed on unscaled differs from the guest code's.
  single_result(c, f32(c.regs.fpr[1].ps0) * 1.5f);
}
inline void hurt(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80076764, 5);
  // The log ends at r7, so the sixth argument is kept at kAnswer + 0xC8, behind the two words
  // effect_spawn uses.
  rt::write32(c, kAnswer + 4 * spawn_words + 8, c.regs.gpr[8]);
}
inline void record_copy(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80008D30, 2);
  // Copies one word, changed by the XOR. The target depends on the source yet differs from it, so
  // it shows both which record was copied and whether the copy or the original is read later.
  rt::write32(c, c.regs.gpr[3], rt::read32(c, c.regs.gpr[4]) ^ 0x5A5A5A5A);
}
inline void line_normal(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80054DFC, 2);
  // A normal of length one, tilted to the left with a rise of 1 in 4, so that an angle computed
  // from it is neither zero nor a right angle.
  rt::write32(c, c.regs.gpr[4], bits(-0.2425356f));
  rt::write32(c, c.regs.gpr[4] + 4, bits(0.9701425f));
  rt::write32(c, c.regs.gpr[4] + 8, bits(0.0f));
}
inline void line_speed(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800567C0, 3);
  const f32 v[] = {0.125f, -0.0625f, 0.03125f};
  // The speed is written even when the answer in r3 is 0, so a caller that adds it without looking
  // at r3 is caught.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(v[i]));
  c.regs.gpr[3] = answer(c, speed_answer);
}
inline void vec_add(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80342D54, 3);
  // Reads both operands of a component before storing the sum, so the result may be the same
  // vector as either operand.
  for (u32 i = 0; i < 12; i += 4) {
    const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + i));
    const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + i));
    rt::write32(c, c.regs.gpr[5] + i, bits(a + b));
  }
}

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
        {0x80022C30, atan2, rt::return_kind::f1},
        {0x800567C0, line_speed, rt::return_kind::r3},
        {0x80342D54, vec_add, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // Three groups of constants at separate addresses, each with the signed conversion constant,
    // 0.0 and 1.0. A group left out would read as whatever memory holds, for guest code and port
    // alike.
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
    // The same six terms go to three blocks of the common data, at +0x5F8, +0x624 and +0x658, so
    // the three hold lengths are computed from equal numbers.
    for (const u32 base : {0x5F8u, 0x624u, 0x658u})
      for (u32 i = 0; i < 6; ++i) set_cd(base + 4 * i, terms[i]);
    set_cd(0x644, terms[6]);
    // The timers' decreases, 1.7 per frame and 0.55 per mash, repeated for the three holds. The
    // edge cases of the timer tests are worked out from these two values.
    set_cd(0x63C, terms[7]);
    set_cd(0x640, terms[8]);
    set_cd(0x670, terms[7]);
    set_cd(0x674, terms[8]);
    set_cd(0x610, terms[7]);
    set_cd(0x614, terms[8]);
  }
};

inline f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
inline void effect_spawn(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x800676F0, 5, false, true);
  // The log covers r3 to r7; the two arguments after them are kept at kAnswer + 0xC0 and + 0xC4.
  rt::write32(c, kAnswer + 4 * spawn_words, c.regs.gpr[8]);
  rt::write32(c, kAnswer + 4 * spawn_words + 4, c.regs.gpr[9]);
}
inline void add_xy(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8000D4A0, 2);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  // Adds the second vector to the first in place, x and y only. The third component stays as it
  // is, unlike in vec_add.
  for (const u32 i : {0u, 4u}) rt::write32(c, a + i, bits(single_at(c, a + i) + single_at(c, b + i)));
}
inline void mirror(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8000DC6C, 2);
  const u32 v = c.regs.gpr[3], n = c.regs.gpr[4];
  // The velocity is read in full before the first store, since the y result needs the old x.
  const f32 vx = single_at(c, v), vy = single_at(c, v + 4), nx = single_at(c, n), ny = single_at(c, n + 4);
  // Reflects v at n as v - 2(n.v)n. For n = (0, -1) and v = (3, 5) the dot product is -5 and e is
  // 10, so the result is (3, 5 - 10) = (3, -5). The products are fused into the sums, so splitting
  // them up can change the last bit.
  const f32 e = -2.0f * std::fma(nx, vx, ny * vy);
  rt::write32(c, v, bits(std::fma(nx, e, vx)));
  rt::write32(c, v + 4, bits(std::fma(ny, e, vy)));
}

// Bounces off walls and ceiling. The two floor checks share floor_answer, so one setting covers
// both, and the wall and ceiling techs are answers as well, which lets a case choose the branch
// after a collision.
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
    // 0.5 and 3.0 are the pair of the usual Newton step for a reciprocal square root, y = 0.5 * y
    // * (3 - x * y * y).
    rt::write64(c, kSda2 + 0x1030, std::bit_cast<u64>(0.5));
    rt::write64(c, kSda2 + 0x1038, std::bit_cast<u64>(3.0));
    // The speed threshold; the cases of the threshold test sit on 2.5 and one step beyond it.
    set_cd(0x1B0, 2.5f);
    rt::write32(c, kCommon + 0x1B8, 0x1234);
    set_cd(0x1BC, 0.8f);
    // Default only: the bounce test writes its own countdown here for each case.
    set_cd(0x1C0, 300.0f);
    set(0x198, 0.37f);
    set(0x690, 1.125f);
    set(0x694, 0.875f);
    set(0x798, 9.5f);
    const f32 box[] = {3.25f, 4.5f, -3.5f, 4.75f};
    for (u32 i = 0; i < 4; ++i) set(0x7A4 + 4 * i, box[i]);
    // Three unit normals of three floats, written to the records at +0x858, +0x86C and +0x880.
    // Inputs of another length would make the mirrored speed grow or shrink.
    const f32 normals[] = {-0.8f, 0.6f, 0.0f, 0.7071068f, -0.7071068f, 0.0f, 0.0f, -1.0f, 0.0f};
    for (u32 i = 0; i < 3; ++i) {
      set(0x858 + 4 * i, normals[i]);
      set(0x86C + 4 * i, normals[3 + i]);
      set(0x880 + 4 * i, normals[6 + i]);
    }
    for (u32 i = 0; i < 3; ++i) set(0xB0 + 4 * i, 12.5f - 3.0f * f32(i));
  }
  // Puts the fighter in flight with the given speed at +0x8C and +0x90, beside a small fixed
  // velocity at +0x80 that shows when the two are mixed up. The countdown byte at +0x2358 is not
  // touched, so a test that needs it writes it after this call.
  void fly(f32 vx, f32 vy, u32 contacts, u8 last_surface) {
    const f32 self[] = {0.3f, -0.45f, 0.05f};
    for (u32 i = 0; i < 3; ++i) set(0x80 + 4 * i, self[i]);
    set(0x8C, vx);
    set(0x90, vy);
    set(0x94, 0.01f);
    rt::write32(cpu(), kFighter + 0x824, contacts);
    rt::write8(cpu(), kFighter + 0x2359, last_surface);
  }
};

// One check of an action chain: r3 = 1 for the K-th, when the test says so.
template <u32 Target, u32 K>
inline void chain(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 2);
  // With chain_answer 6 the first five checks answer 0 and 0x8008CD68 answers 1; the log then
  // shows whether a later check was still called. With 0 no check succeeds.
  c.regs.gpr[3] = answer(c, chain_answer) == K;
}
// The air actions' checks, in their order.
inline void register_air_actions(testing::LockstepBench& bench) {
  // The second template argument is a check's place in the chain and the number a test gives as
  // chain_answer, so inserting a check means renumbering those behind it and the cases that name
  // them.
  bench.register_port(0x8009665C, chain<0x8009665C, 1>, rt::return_kind::r3);
  bench.register_port(0x80095328, chain<0x80095328, 2>, rt::return_kind::r3);
  bench.register_port(0x800D7100, chain<0x800D7100, 3>, rt::return_kind::r3);
  bench.register_port(0x800C3B10, chain<0x800C3B10, 4>, rt::return_kind::r3);
  bench.register_port(0x80099A58, chain<0x80099A58, 5>, rt::return_kind::r3);
  bench.register_port(0x8008CD68, chain<0x8008CD68, 6>, rt::return_kind::r3);
  bench.register_port(0x800D705C, chain<0x800D705C, 7>, rt::return_kind::r3);
  bench.register_port(0x800CB870, chain<0x800CB870, 8>, rt::return_kind::r3);
}
inline void power(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8000CEE0, 0, true);
  // The exponent in f2 is not logged, but a wrong one shows in the result.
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
        {0x800CEE70, logged<0x800CEE70, 1>, rt::return_kind::none},
        {0x8007D528, logged<0x8007D528, 1>, rt::return_kind::none},
        {0x8007D4E4, logged<0x8007D4E4, 1>, rt::return_kind::none},
        {0x8007D494, logged<0x8007D494, 1, true>, rt::return_kind::none},
        {0x8007D140, logged<0x8007D140, 1, true>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    register_air_actions(bench);
    rt::Cpu& c = cpu();
    // Arbitrary but distinct from the id EntryLockstep uses, and seen again as an argument of the
    // sound call's log entry.
    kind_sound(0x1E2A);
    rt::write32(c, kCommon + 0x764, 0x3344);
    const f32 box[] = {3.25f, 4.5f, -3.5f, 4.75f};
    for (u32 i = 0; i < 4; ++i) set(0x7A4 + 4 * i, box[i]);
    // Position 12.5, 9.5, 6.5, so that the three coordinates cannot be confused.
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

struct EntryLockstep : HoldLockstep {
  EntryLockstep() {
    bench.load(guest_code_ft_status_ceiling_tech());
    bench.load(guest_code_ft_status_screw());
    bench.load(guest_code_ft_status_dizzy());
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
        {0x8007D494, logged<0x8007D494, 1, true>, rt::return_kind::none},
        {0x8007D268, logged<0x8007D268, 1>, rt::return_kind::none},
        {0x80082D40, logged<0x80082D40, 1, true>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    // Lets one answer, chain_answer, decide the outcome of the whole row of air action checks.
    register_air_actions(bench);
    rt::Cpu& c = cpu();
    kind_sound(0x1E2B);
    // The first word of part 0 points past the eight joints used at +4, which end at kJoint +
    // 0x700, so reading the wrong pointer of the part gives another address.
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
    // The damage around which the dizzy cases lie, 99.999992 and 100 among them.
    set_cd(0x2F8, 100.0f);
    set_cd(0x2FC, 90.000008f);
    // The same decreases as for the other holds, so the dizzy timers share their edge values.
    set_cd(0x300, 1.7f);
    set_cd(0x304, 0.55f);
  }
  // Only the byte at +0x680 depends on the argument, 2 with an input and 10 without; +0x684 is 40
  // either way, so a different outcome comes from that one byte.
  void tech_input(bool given) {
    rt::write8(cpu(), kFighter + 0x680, given ? 2 : 10);
    rt::write8(cpu(), kFighter + 0x684, 40);
  }
};

}  // namespace korv::game::status_lockstep
