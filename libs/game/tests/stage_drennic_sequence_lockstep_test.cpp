// The ship stage's background sequence in lockstep against guest code
// written from its steps at its guest addresses, in both floating-point
// modes: the on-init's joints and flag clears, the joints' visibility by
// their world depth against two doubles, the light restart's variadic
// calls, the frame crossings of every threshold group, and the parameter
// switch's 2-bit state across two bytes with the values it hands on.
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

const korv::testing::GuestCode& guest_code_stage_drennic_sequence_lockstep();

namespace korv::game::stage_drennic_sequence_lockstep_test {
namespace stage_drennic_sequence_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kInit = 0x80204428, kProcess = 0x8020454C, kSwitch = 0x80204B88;
// The regions must stay apart: 32 joints of 0x100 bytes fill 0x2000 from kJoints, and the setter
// log starts 0x2000 above the answers.
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kJoints = 0x80A20000, kAnimState = 0x80A30000,
              kLights = 0x80A40000, kAnswers = 0x80B50000, kSetterLog = 0x80B52000;
constexpr u32 kPast = 1, kLightGObj = 2, kState = 3;
// The position in this array is the number that setter writes to its log, so the order here and
// the registrations below belong together.
constexpr u32 kSetters[] = {0x801C052C, 0x801C05D4, 0x801C0544, 0x801C058C, 0x801C05EC,
                            0x801C05A4, 0x801C055C, 0x801C05BC, 0x801C0574};

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void joint_by_number(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = kJoints + 0x100 * (n & 0x1F);
}
// A joint's world position: its depth from the answers by joint number.
void world(rt::Cpu& c) {
  // Turns the joint's address back into its number: kJoints + 0x1100 gives 17, whose depth is the
  // word at kAnswers + 0x144. Only the third coordinate varies; the first two are fixed at 1 and
  // 2.
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  rt::write32(c, out, bits(1.0f));
  rt::write32(c, out + 4, bits(2.0f));
  rt::write32(c, out + 8, rt::read32(c, kAnswers + 0x100 + 4 * (((j - kJoints) / 0x100) & 0x1F)));
}
// Answers with the flag word at +0x14 of the joint itself, so a case controls it by writing the
// joint.
void joint_flags(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x80371CE8, 1>(c);
  c.regs.gpr[3] = rt::read32(c, j + 0x14);
}
// Each setter's value, where both runs' stores compare.
template <u32 K>
void setter(rt::Cpu& c) {
  // The first word counts the calls and each entry after it holds K and the word that r3 points
  // to. With a count of 2, setter 5 writes its entry at +24 and +28 and leaves the count at 3. A
  // 17th call would overwrite the first entry, but the count would still show it.
  const u32 n = rt::read32(c, kSetterLog);
  rt::write32(c, kSetterLog, n + 1);
  rt::write32(c, kSetterLog + 8 + 8 * (n & 15), K);
  rt::write32(c, kSetterLog + 12 + 8 * (n & 15), rt::read32(c, c.regs.gpr[3]));
  lk::stand_in<kSetters[K], 1>(c);
}

// GoogleTest builds a new fixture for each test, while the cases inside one test share it. Each
// case therefore writes its varying inputs again before it calls check.
struct DrennicSequenceLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  DrennicSequenceLockstep() {
    bench.load(guest_code_stage_drennic_sequence_lockstep());
    bench.register_unit("vantor/gr/grdrennic");
    bench.register_port(0x801C3FA4, joint_by_number, rk::r3);
    bench.register_port(0x801C5440, lk::stand_in<0x801C5440, 3>, rk::none);
    bench.register_port(0x80057BC0, lk::stand_in<0x80057BC0, 1>, rk::none);
    bench.register_port(0x80057638, lk::stand_in<0x80057638, 1>, rk::none);
    bench.register_port(0x8000B1CC, world, rk::none);
    bench.register_port(0x80371CE8, joint_flags, rk::r3);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x801C84A4, lk::stand_in<0x801C84A4, 3, kPast>, rk::r3);
    bench.register_port(0x801C498C, lk::stand_in<0x801C498C, 0, kLightGObj>, rk::r3);
    bench.register_port(0x8036410C, lk::stand_in<0x8036410C, 1, 0, 1>, rk::none);
    bench.register_port(0x80364C08, lk::stand_in<0x80364C08, 5, 0, 1>, rk::none);
    bench.register_port(0x801C8318, lk::stand_in<0x801C8318, 3, kState>, rk::r3);
    bench.register_port(0x801C53EC, lk::stand_in<0x801C53EC, 1>, rk::none);
    bench.register_port(0x80024D78, lk::stand_in<0x80024D78, 1>, rk::none);
    bench.register_port(kSetters[0], setter<0>, rk::none);
    bench.register_port(kSetters[1], setter<1>, rk::none);
    bench.register_port(kSetters[2], setter<2>, rk::none);
    bench.register_port(kSetters[3], setter<3>, rk::none);
    bench.register_port(kSetters[4], setter<4>, rk::none);
    bench.register_port(kSetters[5], setter<5>, rk::none);
    bench.register_port(kSetters[6], setter<6>, rk::none);
    bench.register_port(kSetters[7], setter<7>, rk::none);
    bench.register_port(kSetters[8], setter<8>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    // Four different patterns, so a value taken from the wrong word can be told from the right
    // one.
    rt::write32(cpu(), 0x804DB7D8, 0x11111111);
    rt::write32(cpu(), 0x804DB7DC, 0x22222222);
    rt::write32(cpu(), 0x804DB7E0, 0x00000AAA);
    rt::write32(cpu(), 0x804DB7E4, 0x00000BBB);
    // Seven joint pointers fill +0xC4 to +0xDC, right up to the flag byte at +0xE0. Joint 14 is at
    // +0xC8, joint 17 at +0xD0 and joint 18 at +0xD4.
    const u32 numbers[] = {4, 14, 16, 17, 18, 19, 21};
    for (u32 m = 0; m < 7; ++m) rt::write32(cpu(), kGround + 0xC4 + 4 * m, kJoints + 0x100 * numbers[m]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  // The count has to be zero before the run so that the first setter call is logged in entry 0.
  void check(const std::string& what, u32 addr) {
    lk::clear_log(cpu());
    rt::write32(cpu(), kSetterLog, 0);
    testing::expect_clean_check(bench, checked, what, addr, {kGObj});
  }
};

TEST_F(DrennicSequenceLockstep, OnInit) {
  struct Case {
    std::string what;
    u8 flags;
  };
  const std::vector<Case> cases = {{"clear", 0x00}, {"all set", 0xFF}, {"ends", 0x81}, {"middle", 0x7E}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kGround + 0xE0, k.flags);
    // The second byte is the complement of the first, 0x7E beside 0x81 for example, so the two
    // never start out alike.
    rt::write8(cpu(), kGround + 0xE1, u8(~k.flags));
    check(k.what, kInit);
  });
}

TEST_F(DrennicSequenceLockstep, JointVisibilityAndLights) {
  struct Case {
    std::string what;
    f32 z;
    u32 flags, past, light_gobj;
  };
  std::vector<Case> cases;
  // Each depth meets bit 0x10 set and clear, with other bits on and off around it. NaN comes with
  // both signs because every comparison with it is false.
  for (const f32 z : {0.0f, 999.9f, 1000.0f, 5000.0f, -60000.0f, -70000.0f, kNaN, -kNaN})
    for (const u32 flags : {0u, 0x10u, 0xFFFFFFEFu, 0x1010u})
      cases.push_back({"z " + std::to_string(z) + " flags " + std::to_string(flags), z, flags, 0, 0});
  // Both cases answer the past query with a non-zero value, but only the first has a light object
  // to go with it.
  cases.push_back({"lights restart", 10.0f, 0, 0x40, kLights});
  cases.push_back({"no light object", 10.0f, 0, 1, 0});
  // Two chained lights, the link being at +0x0C. The first has words at +0x48 and +0x1C but none
  // at +0x18; the second has only +0x18.
  rt::write32(cpu(), kLights + 40, kLights + 0x100);
  rt::write32(cpu(), kLights + 0x100 + 0x48, 0x80A50000);
  rt::write32(cpu(), kLights + 0x100 + 0x1C, 0x80A51000);
  rt::write32(cpu(), kLights + 0x100 + 0x0C, kLights + 0x200);
  rt::write32(cpu(), kLights + 0x200 + 0x18, 0x80A52000);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 n = 0; n < 32; ++n) {
      // Joint 17 gets the opposite depth and joint 18 the opposite 0x10 bit, so one run has joints
      // that disagree. For a depth of 1000, joint 17 sits at -1000.
      put(kAnswers + 0x100 + 4 * n, n == 17 ? -k.z : k.z);
      rt::write32(cpu(), kJoints + 0x100 * n + 0x14, n == 18 ? k.flags ^ 0x10 : k.flags);
    }
    // The zero-depth cases also take away the joint at +0xC8. It has to be put back for the
    // others, as the constructor sets it only once.
    rt::write32(cpu(), kGround + 0xC8, k.z == 0.0f ? 0 : kJoints + 0x100 * 14);
    lk::set_answer(cpu(), kPast, k.past);
    lk::set_answer(cpu(), kLightGObj, k.light_gobj);
    lk::set_answer(cpu(), kState, 0);
    check(k.what, kProcess);
  });
}

TEST_F(DrennicSequenceLockstep, FrameCrossings) {
  struct Case {
    std::string what;
    f32 prev, cur;
    u8 flags;
  };
  std::vector<Case> cases;
  // Pairs of previous and current frame: short steps, wide ones that span several thousand frames,
  // a jump back from 9900 to 10 as when an animation loops, and NaN on either side.
  const f32 steps[][2] = {{1030, 1040}, {1040, 1050}, {1030, 1070}, {1080, 1190}, {1032.9f, 1033}, {1033, 1034},
                          {2450, 2470}, {4060, 4080}, {3790, 4450}, {6090, 6110}, {6800, 7500}, {9190, 9340},
                          {9900, 10},   {0, 10000},   {1000, kNaN}, {kNaN, 1050}, {-kNaN, 9999}};
  for (const auto& s : steps)
    for (const u8 flags : {u8(0x00), u8(0xE0), u8(0x1C), u8(0x02), u8(0xFF)})
      cases.push_back({std::to_string(s[0]) + " to " + std::to_string(s[1]) + " flags " + std::to_string(flags),
                       s[0], s[1], flags});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Equal depths and a zero past answer keep the joint and light inputs constant, leaving the
    // two frames and the flags to vary.
    for (u32 n = 0; n < 32; ++n) put(kAnswers + 0x100 + 4 * n, 5.0f);
    lk::set_answer(cpu(), kPast, 0);
    lk::set_answer(cpu(), kState, kAnimState);
    put(kAnimState + 4, k.cur);
    put(kGround + 0xE4, k.prev);
    rt::write8(cpu(), kGround + 0xE0, k.flags);
    // Alternating bits, so setting or clearing the whole byte would change it.
    rt::write8(cpu(), kGround + 0xE1, 0x55);
    check(k.what, kProcess);
  });
}

TEST_F(DrennicSequenceLockstep, ParameterSwitch) {
  struct Case {
    std::string what;
    u8 e0, e1;
  };
  std::vector<Case> cases;
  // The state's high bit goes to bit 0 of the first byte and its low bit to the top bit of the
  // second. State 3 with flags 0x20 and other 0x7F gives 0x21 and 0xFF. The flag and other values
  // leave those two bits clear, so the OR stores exactly the state. Bits 0x20 and 0x02 are tried
  // in all four combinations.
  for (const u8 flags : {u8(0x00), u8(0x20), u8(0x02), u8(0x22), u8(0xDC), u8(0xFE)})
    for (const u32 state : {0u, 1u, 2u, 3u})
      for (const u8 other : {u8(0x00), u8(0x7F)})
        cases.push_back({"flags " + std::to_string(flags) + " state " + std::to_string(state) + " other " +
                             std::to_string(other),
                         u8(flags | (state >> 1)), u8(other | ((state & 1) << 7))});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kGround + 0xE0, k.e0);
    rt::write8(cpu(), kGround + 0xE1, k.e1);
    check(k.what, kSwitch);
  });
}

}  // namespace
}  // namespace stage_drennic_sequence_lockstep_test
}  // namespace korv::game::stage_drennic_sequence_lockstep_test
