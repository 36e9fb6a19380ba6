// The hambry stage's small checks in lockstep against guest code written
// from their steps, in both floating-point modes: the touch counter over
// contact bytes with high bits and a wrapping count, the camera-subject step
// at, below and above the bound and with NaN, the drop-in test either side of
// its timer limit, and the shadow check with equal, signed-zero and NaN
// heights.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grhambry_checks_lockstep();

namespace korv::game::stage_grhambry_checks_lockstep_test {
namespace {

constexpr u32 kTouch = 0x801F30A0, kCameraStep = 0x801F3B70, kDropInTest = 0x801F3F10, kShadow = 0x801F41E8;
constexpr u32 kMapGObj = 0x801C2BA4, kJointOf = 0x801C3FA4, kJointPosition = 0x8000B1CC, kCamTop = 0x80224A80;

constexpr u32 kParamGlobal = 0x804D69D8, kParams = 0x80A00000, kGObj = 0x80A01000, kGround = 0x80A02000;
constexpr u32 kMapObject = 0x80A03000, kMapGround = 0x80A04000, kColl = 0x80A05000, kBox = 0x80A06000;
// The base 0x804DF9E0 is also what the fixture puts in r2. The two must move together, or code
// that reads at r2 - 0x2400 misses the floats planted here.
constexpr u32 kConsts = 0x804DF9E0 - 0x2400;  // the small-data constants
// By offset: joint at +0, position x, y, z at +4, +8 and +12, camera bound at +16. The height
// cases therefore write +8.
constexpr u32 kAnswers = 0x80A80000;          // joint, world position (3 words), camera bound
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

template <u32 Target, u32 Ints>
void stand_in(rt::Cpu& c) {
  // Logged before any answer is written, because r3 carries both the first argument and the
  // result.
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
  if (Target == kMapGObj) c.regs.gpr[3] = kMapObject;
  if (Target == kJointOf) c.regs.gpr[3] = rt::read32(c, kAnswers);
  // r5 is the output pointer. The words are copied raw, so a NaN or a negative zero arrives with
  // its bits unchanged.
  if (Target == kJointPosition)
    for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, rt::read32(c, kAnswers + 4 + 4 * k));
  if (Target == kCamTop) {
    const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers + 16));
    // Both halves of the register pair get the value, so neither keeps what the caller left in f1.
    c.regs.fpr[1] = {v, v};
  }
}

struct HambryChecksLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  HambryChecksLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_stage_grhambry_checks_lockstep());
    bench.register_unit("vantor/gr/grhambry");
    bench.register_port(kMapGObj, stand_in<kMapGObj, 1>, rt::return_kind::r3);
    bench.register_port(kJointOf, stand_in<kJointOf, 2>, rt::return_kind::r3);
    bench.register_port(kJointPosition, stand_in<kJointPosition, 3>, rt::return_kind::none);
    bench.register_port(kCamTop, stand_in<kCamTop, 0>, rt::return_kind::f1);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    for (const auto& [at, v] : {std::pair{0u, -50.0f}, {4u, 50.0f}, {8u, 15.0f}, {12u, -15.0f}}) set(kConsts + at, v);
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kMapObject + 0x2C, kMapGround);
    rt::write32(c, kAnswers, 0x80A07000);
    // Gives the two halves of every float register different values, for example f3 = {3.5, -3.0},
    // so a register that is wrongly changed or half written can be told apart.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_P(HambryChecksLockstep, TouchCounter) {
  // The cases fit a four-bit kind under mask 0x78 that counts when it is 1: 0x8F & 0x78 = 0x08
  // gives 1, while 0xF8 gives 15 and 0x80 gives 0.
  const struct {
    u8 kind_byte;
    u32 count;
  } cases[] = {{0x08, 4}, {0x8F, 4}, {0x0F, 0}, {0x10, 4}, {0x00, 4}, {0x80, 4}, {0xF8, 4}, {0x08, 0xFFFFFFFFu}};
  for (const auto& k : cases) {
    rt::write8(cpu(), kColl + 0x34, k.kind_byte);
    rt::write32(cpu(), kMapGround + 0xCC, k.count);
    check("touch " + std::to_string(k.kind_byte), kTouch, {0x11111111, 0x22222222, kColl, 7, 1});
  }
}

TEST_P(HambryChecksLockstep, CameraSubjectStep) {
  // The bound is top plus margin, so 20 + 5 puts y = 25 exactly on it. Near 1.0e8 floats are 8
  // apart: 1.0e8 + 3 rounds back to 1.0e8, and y is the next float up.
  const struct {
    std::string what;
    u32 box;
    f32 y, margin, top;
    u8 stage;
  } cases[] = {
      {"below", kBox, 10.0f, 5.0f, 20.0f, 0},
      {"at the bound", kBox, 25.0f, 5.0f, 20.0f, 0},
      {"a rounded bound", kBox, 1.0e8f + 8.0f, 3.0f, 1.0e8f, 0},
      {"above", kBox, 25.5f, 5.0f, 20.0f, 0},
      {"NaN height", kBox, kNaN, 5.0f, 20.0f, 0},
      {"NaN bound", kBox, 1.0f, kNaN, 20.0f, 0},
      {"sound played", kBox, 1.0f, 5.0f, 20.0f, 2},
      {"stage byte high", kBox, 1.0f, 5.0f, 20.0f, 0x81},
      {"no subject", 0, 1.0f, 5.0f, 20.0f, 0},
  };
  for (const auto& k : cases) {
    rt::write32(cpu(), kGround + 0xD0, k.box);
    rt::write8(cpu(), kGround + 0xC7, k.stage);
    set(kParams + 0x38, k.margin);
    set(kAnswers + 4, -1.25f);
    set(kAnswers + 8, k.y);
    set(kAnswers + 12, 3.75f);
    set(kAnswers + 16, k.top);
    // Each box word gets a pattern that names its own offset, so a word the step leaves alone is
    // easy to recognise.
    for (u32 o = 0x10; o < 0x50; o += 4) rt::write32(cpu(), kBox + o, 0xDEAD0000 + o);
    check("camera step: " + k.what, kCameraStep, {kGObj});
  }
}

TEST_P(HambryChecksLockstep, DropInTest) {
  // The timers 700 and 701 are the neighbours at the limit. 0x80000000 and 0xFFFFFFFF are huge as
  // unsigned numbers but negative as signed ones, so they tell the two kinds of compare apart.
  const struct {
    u8 state, in_view;
    u32 timer;
  } cases[] = {{1, 0, 9999},        {1, 1, 0},           {1, 0x80, 0}, {3, 1, 700}, {3, 0, 701},
               {3, 0, 0x80000000u}, {3, 0, 0xFFFFFFFFu}, {2, 0, 0},    {0, 0, 0},   {0x81, 0, 0}};
  for (const auto& k : cases) {
    rt::write8(cpu(), kMapGround + 0xC4, k.state);
    rt::write8(cpu(), kMapGround + 0xC5, k.in_view);
    rt::write32(cpu(), kMapGround + 0xC8, k.timer);
    check("drop-in test " + std::to_string(k.state) + "/" + std::to_string(k.timer), kDropInTest, {0x1234});
  }
}

TEST_P(HambryChecksLockstep, ShadowCheck) {
  const struct {
    f32 pos_y, joint_y;
  } cases[] = {{3.0f, 2.0f}, {2.0f, 2.0f}, {1.0f, 2.0f}, {0.0f, -0.0f}, {-0.0f, 0.0f}, {kNaN, 1.0f}, {1.0f, kNaN}};
  for (const auto& k : cases) {
    set(0x80A08004, k.pos_y);
    set(kAnswers + 8, k.joint_y);
    check("shadow", kShadow, {0x80A08000, 0xFFFFFFFF, 0x80A07000});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, HambryChecksLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::stage_grhambry_checks_lockstep_test
