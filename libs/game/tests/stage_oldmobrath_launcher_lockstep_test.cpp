// The rotating launcher's per-frame process in lockstep against guest code
// written from its steps at its guest address, in both floating-point modes:
// the heading states (the braking distance's single divide and products,
// the remaining angle wrapped by the double 2pi, braking overshoot, the
// zero-speed report, the speed limit), the heading's wrap against the double
// +-2pi and joint 1's dirty rule, the rate cycle's clamps and draws, and the
// launch sequence's hold, firing count, record and throw direction, with the
// five TUL_Randi sites in their order.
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

const korv::testing::GuestCode& guest_code_stage_oldmobrath_launcher_lockstep();

namespace korv::game::stage_oldmobrath_launcher_lockstep_test {
namespace stage_oldmobrath_launcher_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kProcess = 0x8020F888;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kJoint = 0x80A20000, kParams = 0x80A30000,
              kFighter = 0x80A40000, kAnswers = 0x80B50000, kRecordCopy = 0x80B51000;
constexpr u32 kParamGlobal = 0x804D6A90;
constexpr u32 kDraw = 1, kPart = 2;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void heading_answer(rt::Cpu& c) {
  lk::stand_in<0x80210650, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kAnswers)));
  c.regs.fpr[1] = {x, x};
}
void joint_position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, out + k, rt::read32(c, kAnswers + 0x10 + k));
}
// The throw: the record it is handed, kept where both runs' stores compare.
void throw_fighter(rt::Cpu& c) {
  // Nine words of the record and three of the position are copied before the call is logged. The
  // record ends at 0x24, so the position at 0x40 does not overlap it.
  const u32 record = c.regs.gpr[5], pos = c.regs.gpr[4];
  for (u32 k = 0; k < 36; k += 4) rt::write32(c, kRecordCopy + k, rt::read32(c, record + k));
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, kRecordCopy + 0x40 + k, rt::read32(c, pos + k));
  lk::stand_in<0x8009EC70, 3, 0, 1>(c);
}

struct OldMobrathLauncherLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  OldMobrathLauncherLockstep() {
    bench.load(guest_code_stage_oldmobrath_launcher_lockstep());
    bench.register_unit("vantor/gr/groldmobrath");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x801C3FA4, lk::stand_in<0x801C3FA4, 2, kPart>, rk::r3);
    bench.register_port(0x80210650, heading_answer, rk::f1);
    bench.register_port(0x8000B1CC, joint_position, rk::none);
    bench.register_port(0x801C4D70, lk::stand_in<0x801C4D70, 2, 0, 1>, rk::r3);
    bench.register_port(0x801C7A04, lk::stand_in<0x801C7A04, 3, 0, 1>, rk::none);
    bench.register_port(0x801C7FF8, lk::stand_in<0x801C7FF8, 4, 0, 2>, rk::none);
    bench.register_port(0x801C95C4, lk::stand_in<0x801C95C4, 1>, rk::none);
    bench.register_port(0x8009EC70, throw_fighter, rk::none);
    bench.register_port(0x801C5440, lk::stand_in<0x801C5440, 3>, rk::none);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    // Whatever part is asked for, the answer is kJoint, so flags written there are seen by any
    // code that looks a joint up this way.
    lk::set_answer(cpu(), kPart, kJoint);
    put(kAnswers, 0.7853982f);
    put(kAnswers + 0x10, 1.5f);
    put(kAnswers + 0x14, -2.25f);
    put(kAnswers + 0x18, 1e-3f);
    put(kParams + 20, 40.9f);
    put(kParams + 24, 10.2f);
    put(kParams + 28, 2.0f);
    put(kParams + 32, 10.0f);
    put(kParams + 36, 9.7f);
    put(kParams + 40, 13.1f);
    put(kParams + 68, 0.1f);
    put(kParams + 72, 1.5f);
    // These four parameters are stored as integers; put() would store the bits of a float.
    for (const auto& [o, v] : {std::pair{60u, 100u}, {64u, 250u}, {76u, 400u}, {80u, 200u}})
      rt::write32(cpu(), kParams + o, v);
    // Six different words, so that one copied to the wrong place shows up.
    for (u32 w = 0; w < 6; ++w) rt::write32(cpu(), kParams + 84 + 4 * w, 0x1000 + w);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void check(const std::string& what) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, kProcess, {kGObj});
  }
  // The launcher's fields before a check.
  void fields(u16 turn, u16 spin, u16 launch, u32 heading, u32 speed, u32 target, u16 turn_timer) {
    // The arguments are not in memory order: spin is second but goes to 0xC8, and launch is third
    // but goes to 0xC6. Heading, speed and target come as raw bits so that NaN patterns arrive
    // unchanged. The hold timer at 0xCA, spin timer at 0xCE, count at 0xD0, occupant at 0xD4,
    // acceleration at 0xE0 and rate at 0xEC are left to the tests that need them.
    rt::write16(cpu(), kGround + 0xC4, turn);
    rt::write16(cpu(), kGround + 0xC8, spin);
    rt::write16(cpu(), kGround + 0xC6, launch);
    rt::write32(cpu(), kGround + 0xDC, heading);
    rt::write32(cpu(), kGround + 0xE4, speed);
    rt::write32(cpu(), kGround + 0xD8, target);
    rt::write16(cpu(), kGround + 0xCC, turn_timer);
  }
};

TEST_F(OldMobrathLauncherLockstep, HeadingStates) {
  struct Case {
    std::string what;
    u16 state;
    f32 heading, speed, target, accel;
    u16 timer;
    u32 draw;
  };
  std::vector<Case> cases;
  // 0.034906585 is also the acceleration these cases get, so speeds equal to it in size, and
  // smaller and larger ones, are tried with both signs, along with both zeros and a NaN.
  const f32 speeds[] = {0.1f, -0.1f, 0.01f, -0.01f, 0.034906585f, -0.034906585f, 0.0f, -0.0f, kNaN, 0.17f, -0.2f};
  // The distances left set off the braking. At speed 0.1, speed squared over twice the
  // acceleration is about 0.143: more than the 0.05 from 1.95 to 2.0, less than the 2.0 from 0.0.
  // The later pairs have the target behind the heading, the third by only 0.01.
  const std::pair<f32, f32> places[] = {{0.0f, 2.0f}, {1.95f, 2.0f}, {1.0f, 0.99f}, {2.0f, 0.0f}, {0.05f, 0.0f}};
  for (const u16 state : {u16(0), u16(1), u16(2), u16(3), u16(4), u16(0xFFFF)})
    for (const f32 speed : speeds)
      for (const auto& [heading, target] : places)
        cases.push_back({"state " + std::to_string(state) + " speed " + std::to_string(speed) + " at " +
                             std::to_string(heading) + " to " + std::to_string(target),
                         state, heading, speed, target, 0.034906585f, 3, 1});
  // The timers sit at the edges of 16 bits: 0xFFFF and 0x8000 are negative if read as signed, and
  // 0x7FFF is the largest positive value. The acceleration is negative here, unlike in the cases
  // above.
  for (const u16 timer : {u16(0), u16(1), u16(0xFFFF), u16(0x8000), u16(0x7FFF)})
    for (const u16 state : {u16(0), u16(1)})
      for (const u32 draw : {0u, 1u})
        cases.push_back({"timer " + std::to_string(timer) + " state " + std::to_string(state) + " draw " +
                             std::to_string(draw),
                         state, 0.5f, 0.0f, 1.0f, -0.034906585f, timer, draw});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The fields are written anew for each case, so a value stored by the previous check does not
    // carry into them.
    fields(k.state, 0xFF, 0, bits(k.heading), bits(k.speed), bits(k.target), k.timer);
    put(kGround + 0xE0, k.accel);
    lk::set_answer(cpu(), kDraw, k.draw);
    check(k.what);
  });
}

TEST_F(OldMobrathLauncherLockstep, HeadingWrapAndJoint) {
  struct Case {
    std::string what;
    u32 heading, speed, flags;
  };
  std::vector<Case> cases;
  // The single 2pi, about 6.28318548, is slightly above the double 2pi, about 6.28318531, so
  // comparing in single would give another result at that heading. 6.0 passes the limit only with
  // the 0.5 speed added, and 20.0 is more than three turns, so taking off one turn still leaves
  // about 13.72.
  const std::pair<std::string, u32> headings[] = {
      {"single 2pi", 0x40C90FDB}, {"single -2pi", 0xC0C90FDB}, {"6.0", bits(6.0f)},     {"-6.0", bits(-6.0f)},
      {"20.0", bits(20.0f)},      {"NaN", 0x7FC00000},         {"signalling", 0x7F800001}, {"denormal", 1}};
  for (const auto& [name, h] : headings)
    for (const u32 speed : {0u, bits(0.5f), bits(-0.5f)})
      cases.push_back({name + " speed " + std::to_string(speed), h, speed, 0});
  // Bits 0x40 and 0x00800000 are tried alone and together, and 0x02000000 alone. The heading of
  // 1.0 with no speed keeps the wrap out of these cases.
  for (const u32 flags : {0x40u, 0x00800040u, 0x02000000u, 0x00800000u})
    cases.push_back({"flags " + std::to_string(flags), bits(1.0f), 0, flags});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    fields(0xFF, 0xFF, 0, k.heading, k.speed, 0, 5);
    rt::write32(cpu(), kJoint + 0x14, k.flags);
    check(k.what);
  });
}

TEST_F(OldMobrathLauncherLockstep, RateCycle) {
  struct Case {
    std::string what;
    u16 state, timer;
    f32 rate;
  };
  std::vector<Case> cases;
  // The rates close in on the 1.5 at parameter +72 in relation to the 0.1 at +68: 1.4 is one such
  // step below it, 1.45 half a step, and 1.55 is already past it.
  const f32 rates[] = {0.0f, 0.05f, 1.0f, 1.4f, 1.45f, 1.5f, 1.55f, kNaN, -0.0f, 0.1f};
  for (const u16 state : {u16(0), u16(1), u16(2), u16(3), u16(4)})
    for (const u16 timer : {u16(0), u16(5), u16(0xFFFF), u16(0x8000)})
      for (const f32 rate : rates)
        cases.push_back({"state " + std::to_string(state) + " timer " + std::to_string(timer) + " rate " +
                             std::to_string(rate),
                         state, timer, rate});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    fields(0xFF, k.state, 0, bits(1.0f), 0, 0, 5);
    rt::write16(cpu(), kGround + 0xCE, k.timer);
    put(kGround + 0xEC, k.rate);
    // The draw is fixed, so the cases differ only in state, timer and rate.
    lk::set_answer(cpu(), kDraw, 7);
    check(k.what);
  });
}

TEST_F(OldMobrathLauncherLockstep, LaunchSequence) {
  struct Case {
    std::string what;
    u16 state, hold, count;
    u32 occupant;
    u8 list;
    f32 heading;
  };
  std::vector<Case> cases;
  // Six states, three hold timers and five counts make 90 cases, with an occupant in each. The
  // counts 0x7FFF and 0x8000 lie on either side of the signed 16-bit limit.
  for (const u16 state : {u16(0), u16(1), u16(2), u16(3), u16(4), u16(5)})
    for (const u16 hold : {u16(0), u16(3), u16(0xFFFF)})
      for (const u16 count : {u16(0), u16(10), u16(11), u16(0x7FFF), u16(0x8000)})
        cases.push_back({"state " + std::to_string(state) + " hold " + std::to_string(hold) + " count " +
                             std::to_string(count),
                         state, hold, count, kFighter, 8, 0.0f});
  cases.push_back({"holding nobody", 1, 3, 0, 0, 8, 0.0f});
  // Only state 3 with hold 0 and count 11 is used here, to vary the heading over both signs and up
  // to just short of a full turn. Each heading is paired with both values of the fighter's byte.
  for (const f32 heading : {0.0f, -1.5707964f, 3.0f, 5.0f, -2.0f, -6.2f, 6.2f, kNaN})
    for (const u8 list : {u8(8), u8(9)})
      cases.push_back({"throw at " + std::to_string(heading) + " list " + std::to_string(list), 3, 0, 11, kFighter,
                       list, heading});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    fields(0xFF, 0xFF, k.state, bits(k.heading), 0, 0, 5);
    rt::write16(cpu(), kGround + 0xCA, k.hold);
    rt::write16(cpu(), kGround + 0xD0, k.count);
    rt::write32(cpu(), kGround + 0xD4, k.occupant);
    // Written at kFighter rather than through the occupant, so the case with occupant 0 does not
    // store to a null address.
    rt::write8(cpu(), kFighter + 2, k.list);
    check(k.what);
  });
}

}  // namespace
}  // namespace stage_oldmobrath_launcher_lockstep_test
}  // namespace korv::game::stage_oldmobrath_launcher_lockstep_test
