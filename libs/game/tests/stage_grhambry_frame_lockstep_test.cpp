// The hambry stage's set-up, map-object creation, backdrop on-init and the
// backdrop's render callback in lockstep against guest code written from
// their steps, in both floating-point modes: the stage bits, the creation
// order and its call through the entry's pointer (low bits set), zero entry
// words and the failure report, the joint look-ups and reference points, a
// missing map object 4, and the layers' turns over eye directions at and
// near the limit, NaN, passes other than 1, the quaternion flag and the dirty
// rule.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grhambry_frame_lockstep();

namespace korv::game::stage_grhambry_frame_lockstep_test {
namespace {

constexpr u32 kSetUp = 0x801F2D10, kCreate = 0x801F2DD0, kBackdropInit = 0x801F2F34, kRender = 0x801F3F74;
constexpr u32 kYakumono = 0x801C49F8, kLimits = 0x801C39C0, kBlast = 0x801C3BB4, kGetStageGObj = 0x801C14D0;
constexpr u32 kReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54, kInitColl = 0x801C2ED0;
constexpr u32 kAnim = 0x801C8138, kJointOf = 0x801C3FA4, kPoints = 0x801C4E70, kMapGObj = 0x801C2BA4;
constexpr u32 kSetCb = 0x800580C8, kAssert = 0x80388220, kDirty = 0x803732E8, kCurrentCam = 0x8036A288;
constexpr u32 kEyeVector = 0x8036885C, kAtan2 = 0x80022C30, kDisplay = 0x801C5DB0;
// Lies outside the stage's own code. Creation reaches it only through the pointer a test writes
// into a table entry.
constexpr u32 kOnInit = 0x80A0F000;  // an on-init stand-in named by a table entry

constexpr u32 kCallbacks = 0x803E3CFC, kStageBits = 0x8049E754;
constexpr u32 kGObj = 0x80A01000, kGround = 0x80A02000, kRoot = 0x80A03000, kObject4 = 0x80A04000;
constexpr u32 kJoints = 0x80A05000;
constexpr u32 kSmallData = 0x804DF9E0 - 0x2400;
// By offset: stage object at +0, map object 4 at +4, the eye's x, y, z at +8, +12 and +16, and the
// angle at +20.
constexpr u32 kAnswers = 0x80A80000;  // stage object, map object 4, eye (3), angle
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Target picks the answer, while Ints and Floats tell the log how many argument registers of each
// kind count for that function. Registers beyond those counts are left out, since a caller may
// leave anything in them.
template <u32 Target, u32 Ints, u32 Floats>
void stand_in(rt::Cpu& c) {
  // Has to run before the switch, which overwrites r3 and f1 and with them the first arguments.
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  switch (Target) {
    case kYakumono: c.regs.gpr[3] = 0x80A00040; break;
    case kGetStageGObj: c.regs.gpr[3] = rt::read32(c, kAnswers); break;
    // The reply depends on the joint number, so asking for joints in another order or mixing two
    // up changes the stored pointers as well as the log.
    case kJointOf: c.regs.gpr[3] = kJoints + 0x100 * c.regs.gpr[4]; break;
    case kMapGObj: c.regs.gpr[3] = rt::read32(c, kAnswers + 4); break;
    case kCurrentCam: c.regs.gpr[3] = 0x80A06000; break;
    case kEyeVector:
      // r4 is the caller's output buffer. Copying whole words keeps a NaN height exactly as the
      // test wrote it.
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, rt::read32(c, kAnswers + 8 + 4 * k));
      break;
    case kAtan2: {
      const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers + 20));
      c.regs.fpr[1] = {v, v};
      break;
    }
    // Functions without a result, and creation in the set-up test, leave the registers as they
    // came.
    default: break;
  }
}

// Shared ground for the tests, built anew for every test and floating-point mode. kCreate has no
// port here because the creation test runs the real function at that address.
struct HambryFrameLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  HambryFrameLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_stage_grhambry_frame_lockstep());
    bench.register_unit("vantor/gr/grhambry");
    bench.register_port(kYakumono, stand_in<kYakumono, 0, 0>, rt::return_kind::r3);
    bench.register_port(kLimits, stand_in<kLimits, 0, 0>, rt::return_kind::none);
    bench.register_port(kBlast, stand_in<kBlast, 0, 0>, rt::return_kind::none);
    bench.register_port(kGetStageGObj, stand_in<kGetStageGObj, 1, 0>, rt::return_kind::r3);
    bench.register_port(kReport, stand_in<kReport, 4, 0>, rt::return_kind::none);
    bench.register_port(kGxLink, stand_in<kGxLink, 4, 0>, rt::return_kind::none);
    bench.register_port(kSetupProc, stand_in<kSetupProc, 3, 0>, rt::return_kind::none);
    bench.register_port(kInitColl, stand_in<kInitColl, 2, 0>, rt::return_kind::none);
    bench.register_port(kAnim, stand_in<kAnim, 3, 0>, rt::return_kind::none);
    bench.register_port(kJointOf, stand_in<kJointOf, 2, 0>, rt::return_kind::r3);
    bench.register_port(kPoints, stand_in<kPoints, 6, 0>, rt::return_kind::none);
    bench.register_port(kMapGObj, stand_in<kMapGObj, 1, 0>, rt::return_kind::r3);
    bench.register_port(kSetCb, stand_in<kSetCb, 3, 0>, rt::return_kind::none);
    bench.register_port(kAssert, stand_in<kAssert, 3, 0>, rt::return_kind::none);
    bench.register_port(kDirty, stand_in<kDirty, 1, 0>, rt::return_kind::none);
    bench.register_port(kCurrentCam, stand_in<kCurrentCam, 0, 0>, rt::return_kind::r3);
    bench.register_port(kEyeVector, stand_in<kEyeVector, 2, 0>, rt::return_kind::none);
    bench.register_port(kAtan2, stand_in<kAtan2, 0, 2>, rt::return_kind::f1);
    bench.register_port(kDisplay, stand_in<kDisplay, 2, 0>, rt::return_kind::none);
    bench.register_port(kOnInit, stand_in<kOnInit, 1, 0>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    // r2 is the base from which kSmallData is worked out, 0x2400 below it, so the limit and the
    // three factors must be planted to match.
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSmallData + 0x00, 0.99f);
    set(kSmallData + 0x04, 0.2f);
    set(kSmallData + 0x08, 0.4f);
    set(kSmallData + 0x0C, 0.7f);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kGround + 0x14, 0x80000001);
    // Map object 4's root pointer, which on-init copies to ground +0xCC. The render test uses the
    // same address as root4.
    rt::write32(c, kObject4 + 0x28, 0x80A04100);
    rt::write32(c, kAnswers, kGObj);
    rt::write32(c, kAnswers + 4, kObject4);
    // Different values in the two halves of each pair, such as f2 = {2.5, -2.0}, make a lost or
    // half-written register stand out.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_P(HambryFrameLockstep, SetUp) {
  // Replaces creation for this test only, so the check covers the order and index of the calls and
  // not what each creation does.
  bench.register_port(kCreate, stand_in<kCreate, 1, 0>, rt::return_kind::r3);
  // 0xFF and 0x08 start with bit 0x08 set, 0x00 and 0xF3 with it clear; 0xF3 also has the high
  // bits that must survive.
  for (const u8 b : {u8(0xFF), u8(0x08), u8(0x00), u8(0xF3)}) {
    rt::write8(cpu(), kStageBits, b);
    check("set-up " + std::to_string(b), kSetUp, {});
  }
}

TEST_P(HambryFrameLockstep, Creation) {
  const struct {
    std::string what;
    u32 gobj, index, on_init, proc, word;
  } cases[] = {
      {"every word", kGObj, 6, kOnInit | 3, 0x801F3078, 0x80ABCDEF},
      {"no words", kGObj, 6, 0, 0, 0},
      {"on-init only", kGObj, 0, kOnInit, 0, 0},
      {"no object", 0, 0x80000002, kOnInit, 0x801F3078, 1},
  };
  for (const auto& k : cases) {
    rt::write32(cpu(), kAnswers, k.gobj);
    // The product wraps in 32 bits: 20 * 0x80000002 leaves 40, so the "no object" case writes to
    // entry 2 and stays inside guest memory.
    const u32 entry = kCallbacks + 20 * k.index;
    rt::write32(cpu(), entry + 0x00, k.on_init);
    rt::write32(cpu(), entry + 0x08, k.proc);
    rt::write32(cpu(), entry + 0x0C, k.word);
    // Written again for every case, because creation clears the first two words and may replace
    // the third.
    rt::write32(cpu(), kGround + 0x08, 0x11111111);
    rt::write32(cpu(), kGround + 0x0C, 0x22222222);
    rt::write32(cpu(), kGround + 0x1C, 0x33333333);
    check("creation: " + k.what, kCreate, {k.index});
  }
}

TEST_P(HambryFrameLockstep, BackdropOnInit) {
  for (const u32 object4 : {kObject4, 0u}) {
    rt::write32(cpu(), kAnswers + 4, object4);
    // Both bytes are set back for each pass, since on-init changes bits in them and the second
    // pass would otherwise start from its results.
    rt::write8(cpu(), kGround + 0x10, 0x80);
    rt::write8(cpu(), kGround + 0x11, 0xDF);
    check("backdrop on-init", kBackdropInit, {kGObj});
  }
}

TEST_P(HambryFrameLockstep, RenderTurns) {
  // The heights 0.98999995 and 0.99 are neighbouring floats on either side of the limit. The NaN
  // angle passes the height test, so the NaN goes through the products into the joints.
  const struct {
    std::string what;
    u32 pass;
    f32 x, y, z, angle;
  } cases[] = {
      {"level", 1, 0.25f, 0.5f, -0.75f, 1.2345678f},
      {"negative eye", 1, 0.25f, -0.5f, -0.75f, -3.1415927f},
      {"just below the limit", 1, 0.1f, 0.98999995f, 0.1f, 0.3f},
      {"at the limit", 1, 0.1f, 0.99f, 0.1f, 0.3f},
      {"at the negative limit", 1, 0.1f, -0.99f, 0.1f, 0.3f},
      {"NaN eye", 1, 0.1f, kNaN, 0.1f, 0.3f},
      {"NaN angle", 1, 0.1f, 0.2f, 0.1f, kNaN},
      {"pass 0", 0, 0.25f, 0.5f, -0.75f, 1.0f},
      {"pass 2", 2, 0.25f, 0.5f, -0.75f, 1.0f},
  };
  const u32 j2 = kJoints + 0x200, j3 = kJoints + 0x300, root4 = 0x80A04100;
  // Two sets of joint flags. They spread the quaternion bit 0x00020000 and the bits 0x40,
  // 0x00800000 and 0x02000000 over the three joints, alone and combined, so the assert and the
  // dirty rule are met in several mixes.
  for (const auto& [a, b, cc] : {std::tuple{0x02000000u, 0u, 0x00020040u}, {0x00800040u, 0x40u, 0x02000000u}}) {
    rt::write32(cpu(), j2 + 0x14, a);
    rt::write32(cpu(), j3 + 0x14, b);
    rt::write32(cpu(), root4 + 0x14, cc);
    // With the second layer joint present and then zero, each flag set runs all nine cases twice,
    // which makes 36 checks in each floating-point mode.
    for (const u32 layer : {j3, 0u}) {
      // The pointers are written straight into the ground, so this test does not depend on on-init
      // having run.
      rt::write32(cpu(), kGround + 0xC4, j2);
      rt::write32(cpu(), kGround + 0xC8, layer);
      rt::write32(cpu(), kGround + 0xCC, root4);
      for (const auto& k : cases) {
        set(kAnswers + 8, k.x);
        set(kAnswers + 12, k.y);
        set(kAnswers + 16, k.z);
        set(kAnswers + 20, k.angle);
        check("render: " + k.what, kRender, {kGObj, k.pass});
      }
    }
  }
}

// The two values go to set_fp_mode in the fixture's constructor, so every test above runs once in
// each mode.
INSTANTIATE_TEST_SUITE_P(FpModes, HambryFrameLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::stage_grhambry_frame_lockstep_test
