// The race-track car's frame in lockstep against guest code written from its
// blocks, in both floating-point modes: the state change and the early stop,
// the formation of running and travelling cars, the speed bounds, the
// suspension bounds, the bob's amplitude targets and phase wrap, the car on
// the surface, leaving it, flying, landing, and the joint's dirty marking.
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

const korv::testing::GuestCode& guest_code_stage_tremlow_car_lockstep();

namespace korv::game::stage_tremlow_car_lockstep_test {
namespace stage_tremlow_car_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kCarFrame = 0x801ED694;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kPool = 0x80A30000,
              kJoints = 0x80A40000, kObject34 = 0x80A50000, kGround34 = 0x80A60000;
constexpr u32 kParamGlobal = 0x804D69C8;
// Answer slots of the stand-ins, and the guest words their floats come from.
constexpr u32 kNextState = 1, kWork = 2, kMap34 = 3;
constexpr u32 kScaleWord = 0x80B50000, kSurfaceWord = 0x80B50004, kNormal = 0x80B50010;

// The lowest finite single. As a surface answer it means nothing was found, and the constructor
// stores the same bits at 0x804DB310.
constexpr f32 kNone = -3.4028234663852886e38f;

// Car records are 64 bytes each and start at +0xD4 of the ground data; the tests use k from 0 to
// 3.
u32 car(u32 k) { return kGround + 0xD4 + 64 * k; }
u32 joint(u32 n) { return kJoints + 0x100 * n; }

f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// The answer goes into f1 after stand_in has run, so nothing stand_in leaves in the registers can
// replace it.
void scale_answer(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const f64 s = single_at(c, kScaleWord);
  c.regs.fpr[1] = {s, s};
}
void probe_answer(rt::Cpu& c) {
  // The output pointer is saved before stand_in runs, since the three normal words are written
  // through it afterwards.
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x801EC58C, 2, 0, 1>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, out + k, rt::read32(c, kNormal + k));
  const f64 y = single_at(c, kSurfaceWord);
  c.regs.fpr[1] = {y, y};
}
// Not a sine: a linear formula rounded to single, so 2.0 gives 0.875. The check only needs an
// answer that depends on the argument and is the same for both sides.
void sinf_answer(rt::Cpu& c) {
  const f64 x = c.regs.fpr[1].ps0;
  lk::stand_in<0x803263D4, 0, 0, 1>(c);
  const f64 y = f64(f32(x * 0.5 - 0.125));
  c.regs.fpr[1] = {y, y};
}
// The two arguments have different weights, so swapping them shows: y = 1, x = 2 gives 0.375,
// while y = 2, x = 1 gives 0.5625.
void atan2f_answer(rt::Cpu& c) {
  const f64 y = c.regs.fpr[1].ps0, x = c.regs.fpr[2].ps0;
  lk::stand_in<0x80022C30, 0, 0, 2>(c);
  const f64 a = f64(f32(y * 0.25 + x * 0.0625));
  c.regs.fpr[1] = {a, a};
}

// The values place() packs into a guest record. The first three share one halfword; the floats
// become singles at fixed offsets.
struct Car {
  u32 state, slot;
  bool airborne;
  f32 base_x, travel_x, x, y;
  f32 suspension_speed, suspension, speed, accel, phase, amplitude, vertical_speed;
};

struct Case {
  std::string what;
  u32 next_state = 0, keeps_running = 1;
  // The default car stands on the surface in state 4 with joint slot 3, and its x of 12 is base 10
  // plus travel 2.
  Car own{4, 3, false, 10.0f, 2.0f, 12.0f, 40.0f, 0.5f, -1.0f, 3.0f, 0.25f, 1.0f, 2.0f, -1.5f};
  // States and x positions of the three records other than the driven one, handed out in record
  // order. By default the second has the same x as the driven car.
  u32 others[3] = {4, 8, 1};
  f32 other_x[3] = {-50.0f, 12.0f, 80.0f};
  f32 surface = 30.0f;
  u32 joint_flags = 0;
  f32 scale = 1.25f;
};

struct TremlowCarLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TremlowCarLockstep() {
    bench.load(guest_code_stage_tremlow_car_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(0x801EDF44, lk::stand_in<0x801EDF44, 2, kNextState>, rk::r3);
    bench.register_port(0x801EE398, lk::stand_in<0x801EE398, 3>, rk::r3);
    bench.register_port(0x801EEF00, lk::stand_in<0x801EEF00, 3, kWork>, rk::r3);
    bench.register_port(0x801C0498, scale_answer, rk::f1);
    bench.register_port(0x801EC58C, probe_answer, rk::f1);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMap34>, rk::r3);
    bench.register_port(0x803263D4, sinf_answer, rk::f1);
    bench.register_port(0x80022C30, atan2f_answer, rk::f1);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kGround + 0xC8, kPool);
    // Car slots index this table of 30 joint pointers, so a slot has to stay below 30.
    for (u32 n = 0; n < 30; ++n) rt::write32(c, kPool + 4 * n, joint(n));
    rt::write32(c, kObject34 + 0x2C, kGround34);
    put(kGround34 + 0xCC, 7.5f);
    // This ground data is reached through the answer of slot kMap34, which run() points at
    // kObject34.
    put(kGround34 + 0xD8, 2.25f);
    const std::pair<u32, f32> params[] = {{0x24, 4.0f},  {0x2C, 3.0f},  {0x30, 0.5f},  {0x34, 1.5f},
                                          {0x38, 2.5f},  {0x3C, 0.2f},  {0x40, 0.3f},  {0x48, -0.4f},
                                          {0x4C, 2.0f},  {0x50, 0.35f}, {0x54, 0.15f}, {0x58, 0.7f},
                                          {0x80, 0.9f},  {0x84, 6.0f}};
    for (const auto& [off, v] : params) put(kParams + off, v);
    rt::write32(c, kParams + 0x1C, 300);
    put(0x804DB2F4, 0.0f);
    put(0x804DB30C, 250.0f);
    put(0x804DB310, kNone);
    put(0x804DB320, 1.75f);
    put(0x804DB348, 60.0f);
    put(0x804DB350, 0.5f);
    // Equals 2^52 + 2^31, the usual bias on PowerPC for turning a signed 32-bit integer into a
    // double.
    rt::write64(c, 0x804DB358, std::bit_cast<u64>(4503601774854144.0));
    put(0x804DB3C0, 0.625f);
    rt::write64(c, 0x804DB3D0, std::bit_cast<u64>(6.283185307179586));
    put(0x804DB3E4, -0.5f);
    put(kNormal, 0.2f);
    put(kNormal + 4, 0.9f);
    put(kNormal + 8, 0.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }

  void place(u32 k, const Car& v) {
    const u32 r = car(k);
    // State sits from bit 10 up, the airborne flag in bit 9, the slot in bits 4 to 8, and the low
    // nibble is a fixed 5. State 4 with slot 3 gives 0x1035 on the surface and 0x1235 in the air.
    rt::write16(cpu(), r, u16((v.state << 10) | (v.airborne ? 0x200 : 0) | (v.slot << 4) | 0x5));
    const f32 fields[] = {v.base_x,    v.travel_x, v.x,     v.y,         0.0f,  1.0f,        0.0f,
                          v.suspension_speed, v.suspension, v.speed, v.accel, v.phase, v.amplitude,
                          v.vertical_speed};
    // Paired by position with the fields above, so both lists must change together. The halfword
    // at +0x02 and the word at +0x3C are not written.
    const u32 offsets[] = {0x04, 0x08, 0x0C, 0x10, 0x14, 0x18, 0x1C, 0x20, 0x24, 0x28, 0x2C, 0x30, 0x34, 0x38};
    for (u32 n = 0; n < 14; ++n) put(r + offsets[n], fields[n]);
  }
  // Index selects which of the four records is the driven car, so the same case can be checked
  // with the others before it, after it or on both sides.
  void run(const Case& k, u32 index = 1) {
    lk::set_answer(cpu(), kNextState, k.next_state);
    lk::set_answer(cpu(), kWork, k.keeps_running);
    lk::set_answer(cpu(), kMap34, kObject34);
    put(kScaleWord, k.scale);
    put(kSurfaceWord, k.surface);
    u32 other = 0;
    for (u32 c = 0; c < 4; ++c) {
      if (c == index) {
        place(c, k.own);
        continue;
      }
      // The others copy the driven car and differ only in state, slot and x. Slots 10 to 13 keep
      // them off the driven car's joint.
      Car v = k.own;
      v.state = k.others[other];
      v.slot = 10 + c;
      v.x = k.other_x[other];
      ++other;
      place(c, v);
    }
    const u32 j = joint(k.own.slot);
    // Reset before each run; a dirty mark left by the previous run would otherwise hide whether
    // this one sets it.
    rt::write32(cpu(), j + 0x14, k.joint_flags);
    put(j + 0x24, 0.3f);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kCarFrame, {kGObj, index});
  }
};

TEST_F(TremlowCarLockstep, StateChangesFormationAndMotion) {
  std::vector<Case> cases;
  cases.push_back({"running on the surface"});
  Case c;
  // Assigning a fresh Case restores every default, so a case differs from the running car only in
  // the lines that follow its name.
  c = {"a new state first"};
  c.next_state = 7;
  cases.push_back(c);
  c = {"the state work stops the car"};
  c.keeps_running = 0;
  cases.push_back(c);
  c = {"travelling in state 7"};
  c.own.state = 7;
  cases.push_back(c);
  c = {"travelling in state 8, far from its place"};
  c.own.state = 8;
  c.own.base_x = -400.0f;
  cases.push_back(c);
  c = {"every other car counted"};
  c.others[0] = 4;
  c.others[1] = 5;
  c.others[2] = 10;
  c.other_x[2] = 12.0f;
  cases.push_back(c);
  c = {"a NaN position among the others"};
  // Comparisons with NaN are false, so the outcome depends on how each position test is phrased.
  c.other_x[0] = std::numeric_limits<f32>::quiet_NaN();
  c.others[1] = 4;
  cases.push_back(c);
  c = {"speed above the bound"};
  c.own.speed = 5.5f;
  cases.push_back(c);
  c = {"speed below the bound"};
  c.own.speed = -5.5f;
  c.own.accel = -0.25f;
  cases.push_back(c);
  c = {"speed exactly on the bound"};
  // The 4.0 at parameter +0x24 times the scale 1.25 is exactly 5.0 in single precision, and the
  // zero acceleration adds nothing to it.
  c.own.speed = 5.0f;
  c.own.accel = 0.0f;
  cases.push_back(c);
  c = {"zero speed"};
  c.own.speed = 0.0f;
  c.own.accel = 0.0f;
  cases.push_back(c);
  c = {"suspension above the zero"};
  c.own.suspension = 0.75f;
  c.own.suspension_speed = 0.5f;
  cases.push_back(c);
  c = {"suspension below its bound"};
  c.own.suspension = -2.2f;
  c.own.suspension_speed = -0.5f;
  cases.push_back(c);
  c = {"phase past the wrap"};
  // The wrap is at 2 pi, about 6.2832, so a phase step of more than about 0.083 crosses it.
  c.own.phase = 6.2f;
  cases.push_back(c);
  c = {"leaving the surface"};
  c.surface = kNone;
  cases.push_back(c);
  c = {"flying with nothing below"};
  c.own.airborne = true;
  c.surface = kNone;
  cases.push_back(c);
  c = {"flying over a surface below"};
  c.own.airborne = true;
  c.surface = -500.0f;
  cases.push_back(c);
  c = {"landing"};
  c.own.airborne = true;
  c.surface = 45.0f;
  // The surface at 45 is above the car's y of 40 both here and in the rising case; only the sign
  // of the vertical speed differs.
  c.own.vertical_speed = -2.0f;
  cases.push_back(c);
  c = {"rising past a surface"};
  c.own.airborne = true;
  c.surface = 45.0f;
  c.own.vertical_speed = 2.0f;
  cases.push_back(c);
  c = {"joint that keeps its matrix"};
  c.joint_flags = 0x02000000;
  cases.push_back(c);
  c = {"joint already marked"};
  c.joint_flags = 0x40;
  cases.push_back(c);
  c = {"joint with a fixed matrix"};
  c.joint_flags = 0x00800040;
  cases.push_back(c);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    run(k);
    run(k, 0);
    run(k, 3);
  });
}

// The stage scale flips a byte of one parameter at each call: a parameter
// loaded before its call instead of after it shows.
constexpr u32 kFlipSlot = 5;
void scale_flipping(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0, kFlipSlot>(c);
  const f64 s = single_at(c, kScaleWord);
  c.regs.fpr[1] = {s, s};
}

TEST_F(TremlowCarLockstep, ParametersLoadedAfterTheirScaleCalls) {
  // Takes the place of the plain scale answer that the constructor registered for this address.
  bench.register_port(0x801C0498, scale_flipping, rk::f1);
  std::vector<Case> cases;
  Case c;
  cases.push_back({"running on the surface"});
  c = {"speed above the bound"};
  c.own.speed = 5.5f;
  cases.push_back(c);
  c = {"speed below the bound"};
  c.own.speed = -5.5f;
  c.own.accel = -0.25f;
  cases.push_back(c);
  c = {"suspension below its bound"};
  c.own.suspension = -2.2f;
  c.own.suspension_speed = -0.5f;
  cases.push_back(c);
  c = {"leaving the surface"};
  c.surface = kNone;
  cases.push_back(c);
  c = {"flying over a surface below"};
  c.own.airborne = true;
  c.surface = -500.0f;
  cases.push_back(c);
  c = {"flying with nothing below"};
  c.own.airborne = true;
  c.surface = kNone;
  cases.push_back(c);
  // Each offset is one byte inside a parameter word. With mask 0x40, the byte at 0x26 turns 4.0
  // (0x40800000) into 0x40804000, or 4.0078125: enough to show in a result, yet small enough to
  // keep the case on its path. The byte at 0x1F turns the integer 300 into 364.
  const u32 flips[] = {0x1F, 0x26, 0x2E, 0x32, 0x36, 0x3A, 0x4A, 0x4E, 0x82, 0x86};
  for (const u32 at : flips) {
    SCOPED_TRACE(at);
    lk::set_flip(cpu(), kFlipSlot, kParams + at, 0x40);
    both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
      run(k);
      run(k, 2);
    });
  }
  // A zero mask changes no bits, which ends the flipping.
  lk::set_flip(cpu(), kFlipSlot, 0, 0);
}

}  // namespace
}  // namespace stage_tremlow_car_lockstep_test
}  // namespace korv::game::stage_tremlow_car_lockstep_test
