// Map object 10's process of the krossik stage in lockstep against guest code
// written from its steps with each block at its guest address, in both
// floating-point modes: the held frame, the touch and the climb boost's latch,
// rise and fall against their bounds, the final approach's braking, and the
// goal and its follow-up.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Supplies the guest side of the comparison. The fixture loads it once per test, and each frame
// under test is entered at kProcess with the map object as its only argument.
const korv::testing::GuestCode& guest_code_stage_krossik_course_lockstep();

namespace korv::game::stage_krossik_course_lockstep_test {
namespace stage_krossik_course_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kProcess = 0x801F7A2C, kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000,
              kObjects = 0x80A30000, kJoints = 0x80A40000, kSpeedAnswer = 0x80A50000, kHeightAnswer = 0x80A50004;
constexpr u32 kParamGlobal = 0x804D69F4;
// Numbers of the answer slots. A port registered with one returns what set_answer last stored
// there, which is how a case steers the process through its calls.
constexpr u32 kRamped = 1, kFighter = 2, kHitstun = 3, kGoalWord = 4;

constexpr u32 object(u32 id) { return kObjects + 0x100 * id; }
constexpr u32 joint(u32 id) { return kJoints + 0x100 * id; }

void speed_ctl(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x801FA364, 4, kRamped>(c);
  rt::write32(c, out, rt::read32(c, kSpeedAnswer));
}
// Only the second word of the position, the height, is written, so a case controls that component
// alone.
void get_pos(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  rt::write32(c, out + 4, rt::read32(c, kHeightAnswer));
}
// Keeps the result among the sixteen objects whose joints are set up, whatever id is asked for.
void map_gobj(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = object(id & 0xF);
}

struct KrossikCourseLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  // Gives the ports and the parameters that stay the same for all cases; the record's own state is
  // written per case.
  KrossikCourseLockstep() {
    bench.load(guest_code_stage_krossik_course_lockstep());
    bench.register_unit("vantor/gr/grkrossik");
    bench.register_port(0x801FA364, speed_ctl, rk::r3);
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, kFighter>, rk::r3);
    bench.register_port(0x80086644, get_pos, rk::none);
    bench.register_port(0x80086EC0, lk::stand_in<0x80086EC0, 1, kHitstun>, rk::r3);
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x801F96E0, lk::stand_in<0x801F96E0, 1, 0, 1>, rk::f1);
    bench.register_port(0x801F9ACC, lk::stand_in<0x801F9ACC, 3>, rk::r3);
    bench.register_port(0x801F9668, lk::stand_in<0x801F9668, 0, 0, 1>, rk::none);
    bench.register_port(0x801C5750, lk::stand_in<0x801C5750, 0>, rk::none);
    bench.register_port(0x801674C4, lk::stand_in<0x801674C4, 5>, rk::none);
    bench.register_port(0x801CAF08, lk::stand_in<0x801CAF08, 0>, rk::none);
    bench.register_port(0x801C5764, lk::stand_in<0x801C5764, 0, kGoalWord>, rk::r3);
    bench.register_port(0x801C1D6C, lk::stand_in<0x801C1D6C, 1>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    // The process finds its parameters through this global pointer, so it must be set before the
    // first frame is run.
    rt::write32(cpu(), kParamGlobal, kParams);
    for (u32 id = 0; id < 16; ++id) rt::write32(cpu(), object(id) + 0x28, joint(id));
    put(kParams + 0x9C, 2.0f);
    put(kParams + 0xA0, 0.3f);
    // The height the touch cases are measured against: 50 lies above it, 40 exactly on it.
    rt::write16(cpu(), kParams + 0x98, 40);
    rt::write16(cpu(), kParams + 0xA4, 3);
    rt::write16(cpu(), kParams + 0xA6, 5);
    rt::write16(cpu(), kParams + 0xA8, 0xFFEC);  // -20
    // This double is 2^52 + 2^31, the bias PowerPC code subtracts when it turns a signed 32-bit
    // integer into floating point. Heights and counts held as halfwords would convert wrongly
    // without it.
    rt::write64(cpu(), 0x804DB580, std::bit_cast<u64>(4503601774854144.0));
    put(0x804DB574, 0.1f);
    put(0x804DB578, 0.5f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

// Each case is a single frame from a prepared record, so a row stands alone and does not depend on
// the one before.
TEST_F(KrossikCourseLockstep, FramesOverFlagsBoostBrakingAndGoal) {
  struct Case {
    std::string what;
    u8 flags;
    u32 ramped, fighter, hitstun, goal_word;
    f32 height, climb, speed, segment_y;
    u16 timer, step, upper;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Rows sit on or beside the parameters set above. A climb of 1.7 is 0.3 short of the bound 2.0
  // and 1.9 is closer than that; step 5 equals the halfword at +0xA6; and the approach rows put
  // the segment 0.05, 5, 0.5 and 420 away from -20.
  std::vector<Case> cases = {
      {"held", 0x88, 1, kGObj, 0, 0, 50.0f, 0.5f, 1.0f, 0.0f, 2, 0, 1},
      {"touch above", 0x08, 1, kGObj, 0, 0, 50.0f, 0.5f, 1.0f, 0.0f, 0, 0, 1},
      {"touch at the height", 0x08, 1, kGObj, 0, 0, 40.0f, 0.5f, 1.0f, 0.0f, 0, 0, 1},
      {"touch, NaN height", 0x08, 1, kGObj, 0, 0, nan, 0.5f, 1.0f, 0.0f, 0, 0, 1},
      {"touch, no fighter", 0x08, 1, 0, 0, 0, 50.0f, 0.5f, 1.0f, 0.0f, 0, 0, 1},
      {"touch in hitstun", 0x08, 1, kGObj, 1, 0, 50.0f, 0.5f, 1.0f, 0.0f, 0, 0, 1},
      {"touch while latched", 0x48, 1, kGObj, 0, 0, 50.0f, 1.9f, 1.0f, 0.0f, 5, 0, 1},
      {"boost at its end", 0x40, 0, kGObj, 0, 0, 50.0f, 1.0f, 1.0f, 0.0f, 1, 0, 1},
      {"boost at the bound", 0x40, 0, kGObj, 0, 0, 50.0f, 1.7f, 1.0f, 0.0f, 4, 0, 1},
      {"falling to the floor", 0x00, 0, kGObj, 0, 0, 50.0f, 0.35f, 1.0f, 0.0f, 0, 0, 1},
      {"last segment gone", 0x00, 0, kGObj, 0, 0, 50.0f, 0.5f, 1.0f, 0.0f, 0, 0, 0xFFFF},
      {"goal step, ramped", 0x00, 0, kGObj, 0, 0, 50.0f, 0.5f, 1.0f, 0.0f, 0, 5, 1},
      {"goal step", 0x05, 1, kGObj, 0, 0, 50.0f, 0.5f, 1.0f, 0.0f, 0, 5, 1},
      {"after the goal, word 1", 0x10, 1, kGObj, 0, 1, 50.0f, 0.5f, 1.0f, 0.0f, 0, 5, 1},
      {"after the goal, word 2", 0x10, 1, kGObj, 0, 2, 50.0f, 0.5f, 1.0f, 0.0f, 0, 5, 1},
      {"after the goal, word -1", 0x10, 1, kGObj, 0, 0xFFFFFFFF, 50.0f, 0.5f, 1.0f, 0.0f, 0, 5, 1},
      {"approach, close", 0x30, 1, kGObj, 0, 1, 50.0f, 0.5f, 4.0f, -19.95f, 0, 0, 0xFFFF},
      {"approach, braking", 0x30, 1, kGObj, 0, 0, 50.0f, 0.5f, 4.0f, -15.0f, 0, 0, 0xFFFF},
      {"approach, braking to the least", 0x30, 1, kGObj, 0, 0, 50.0f, 0.5f, 0.4f, -19.5f, 0, 0, 0xFFFF},
      {"approach, far", 0x30, 1, kGObj, 0, 0, 50.0f, 0.5f, 1.0f, 400.0f, 0, 0, 0xFFFF},
      {"approach before the goal, goal step", 0x20, 1, kGObj, 0, 0, 50.0f, 0.5f, 1.0f, 400.0f, 0, 5, 0xFFFF},
  };
  // Runs each row in both floating-point modes, which matters most for the NaN height and the rows
  // that land on a bound.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The whole flag byte is replaced, because the previous frame may have set or cleared bits in
    // it.
    rt::write8(cpu(), kGround + 0xD8, k.flags);
    lk::set_answer(cpu(), kRamped, k.ramped);
    lk::set_answer(cpu(), kFighter, k.fighter);
    lk::set_answer(cpu(), kHitstun, k.hitstun);
    lk::set_answer(cpu(), kGoalWord, k.goal_word);
    put(kHeightAnswer, k.height);
    put(kSpeedAnswer, 1.25f);
    put(kGround + 0xE4, k.climb);
    put(kGround + 0xD4, k.speed);
    // Joint 2 goes with the lower segment, whose id is fixed at 2 below. The upper one varies, and
    // 0xFFFF there means the last segment has gone.
    put(joint(2) + 0x3C, k.segment_y);
    rt::write16(cpu(), kGround + 0xDA, k.timer);
    rt::write16(cpu(), kGround + 0xDE, k.step);
    rt::write16(cpu(), kGround + 0xC4, k.upper);
    rt::write16(cpu(), kGround + 0xC6, 2);
    // r30 is not an argument but a callee-saved register, so it is given the same value before
    // each frame.
    cpu().regs.gpr[30] = 1;
    // Drops the calls of the previous row so that only this frame's are in the log.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_krossik_course_lockstep_test
}  // namespace korv::game::stage_krossik_course_lockstep_test
