// The Selvune main object's process, the side platform's spawn, the main
// object's render callback and the shadow check in lockstep against guest
// code written from their steps, in both floating-point modes: anchors above,
// at, below the surface and NaN with the mirror in either state and each
// dirty-rule flag; spawns with positive, zero, negative and NaN heights, with
// and without a stem joint and with a stem length that rounds; equal,
// signed-zero and NaN heights in the shadow check.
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

// Defined in another translation unit. The fixture hands the result to bench.load before it
// registers a port.
const korv::testing::GuestCode& guest_code_stage_grselvune_objects_lockstep();

namespace korv::game::stage_grselvune_objects_lockstep_test {
namespace {

// Guest entry points the tests hand to check; the addresses below them belong to callees that
// stand_in answers.
constexpr u32 kMainProc = 0x801CC0D4, kSpawn = 0x801CCBDC, kMainDraw = 0x801CD220, kShadow = 0x801CD280;
constexpr u32 kDirty = 0x803732E8, kAssert = 0x80388220, kGetFlags = 0x80371CE8, kHide = 0x80371D9C;
constexpr u32 kShow = 0x80371F9C, kEffects = 0x800115F4, kCreate = 0x801CBCE8, kReport = 0x803456A8;
constexpr u32 kAnimReq = 0x801C7FF8, kJointOf = 0x801C3FA4, kJointPosition = 0x8000B1CC, kScale = 0x801C0498;
constexpr u32 kProcess = 0x801CC358, kMtxCopy = 0x803421D0, kDisplay = 0x801C5DB0;

// Object blocks sit 0x1000 apart and the joints 0x100 apart. The highest offsets written here are
// 0xD4 in a record and 0x40 in a joint, so the fields of one block stay clear of the next.
constexpr u32 kGObj = 0x80A01000, kGround = 0x80A02000, kLayer = 0x80A03000, kLayerGround = 0x80A04000;
constexpr u32 kAnchor0 = 0x80A05000, kAnchor1 = 0x80A05100, kMirror0 = 0x80A05200, kMirror1 = 0x80A05300;
constexpr u32 kPlatform = 0x80A06000, kPlatformGround = 0x80A07000, kRoot = 0x80A08000, kPos = 0x80A09000;
// Small-data floats are addressed from r2, so the first term must equal the r2 value set in the
// fixture; otherwise the code would read its constants from memory the fixture did not fill.
constexpr u32 kSmallData = 0x804DF9E0 - 0x2400;
constexpr u32 kAnswers = 0x80A80000;  // stem joint, its world position (3), stage scale
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Keeps the exact bit pattern, so the sign of -0.0 and a NaN payload reach guest memory unchanged.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Replaces a callee: it logs the call, then gives the answer the guest code goes on with. The
// parameters are template arguments, so each instantiation is a plain function without captured
// state and can be registered as a port.
template <u32 Target, u32 Ints, u32 Floats>
void stand_in(rt::Cpu& c) {
  // Logged before the switch, because several cases overwrite r3 and the record would then hold
  // the answer instead of the argument.
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  switch (Target) {
    // Reads the flag word from the joint itself, so the bits a test plants at +0x14 decide which
    // branch runs.
    case kGetFlags: c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); break;
    case kCreate: c.regs.gpr[3] = kPlatform; break;
    case kJointOf: c.regs.gpr[3] = rt::read32(c, kAnswers); break;
    // Copies raw words to the address in r5. No float conversion takes place, so a NaN height
    // arrives bit for bit.
    case kJointPosition:
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, rt::read32(c, kAnswers + 4 + 4 * k));
      break;
    case kScale: {
      // The single is widened and put in both halves of f1.
      const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers + 16));
      c.regs.fpr[1] = {v, v};
      break;
    }
    default: break;
  }
}

struct SelvuneObjectsLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SelvuneObjectsLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_stage_grselvune_objects_lockstep());
    bench.register_unit("vantor/gr/grselvune");
    // The return kind has to agree with what stand_in sets: r3 for the flag, creation and joint
    // lookups, f1 for the scale, none for the others. kJointPosition is none because its result
    // goes to memory.
    bench.register_port(kDirty, stand_in<kDirty, 1, 0>, rt::return_kind::none);
    bench.register_port(kAssert, stand_in<kAssert, 3, 0>, rt::return_kind::none);
    bench.register_port(kGetFlags, stand_in<kGetFlags, 1, 0>, rt::return_kind::r3);
    bench.register_port(kHide, stand_in<kHide, 2, 0>, rt::return_kind::none);
    bench.register_port(kShow, stand_in<kShow, 2, 0>, rt::return_kind::none);
    bench.register_port(kEffects, stand_in<kEffects, 0, 0>, rt::return_kind::none);
    bench.register_port(kCreate, stand_in<kCreate, 1, 0>, rt::return_kind::r3);
    bench.register_port(kReport, stand_in<kReport, 3, 0>, rt::return_kind::none);
    bench.register_port(kAnimReq, stand_in<kAnimReq, 4, 2>, rt::return_kind::none);
    bench.register_port(kJointOf, stand_in<kJointOf, 2, 0>, rt::return_kind::r3);
    bench.register_port(kJointPosition, stand_in<kJointPosition, 3, 0>, rt::return_kind::none);
    bench.register_port(kScale, stand_in<kScale, 0, 0>, rt::return_kind::f1);
    bench.register_port(kProcess, stand_in<kProcess, 1, 0>, rt::return_kind::none);
    bench.register_port(kMtxCopy, stand_in<kMtxCopy, 2, 0>, rt::return_kind::none);
    bench.register_port(kDisplay, stand_in<kDisplay, 2, 0>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSmallData + 0x00, 0.0f);
    set(kSmallData + 0x04, 1.0f);
    set(kSmallData + 0x08, 45.0f);
    // The guest code reaches these records by pointer: +0x2C leads from an object to its record,
    // and +0xD0/+0xD4 and +0xC4/+0xC8 there lead to the anchors and mirrors.
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kLayer + 0x2C, kLayerGround);
    rt::write32(c, kGround + 0xD0, kAnchor0);
    rt::write32(c, kGround + 0xD4, kAnchor1);
    rt::write32(c, kLayerGround + 0xC4, kMirror0);
    rt::write32(c, kLayerGround + 0xC8, kMirror1);
    rt::write32(c, kPlatform + 0x28, kRoot);
    rt::write32(c, kPlatform + 0x2C, kPlatformGround);
    // Gives the 32 registers distinct values with different halves, for example f3 = {3.5, -3.0},
    // so a wrongly read or overwritten register can be told from its neighbours.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    // Clears the first word of the log so that each comparison starts from the same log state.
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_P(SelvuneObjectsLockstep, MainProcessMirrors) {
  const f32 heights[] = {-0.5f, 0.0f, -0.0f, 2.0f, kNaN};
  // The second pass stores a null layer, which takes the mirrors away from the process altogether.
  for (const u32 layer : {kLayer, 0u}) {
    rt::write32(cpu(), kGround + 0xCC, layer);
    // The values cover 0x02000000, no flag, 0x40 alone and 0x40 together with 0x00800000. With
    // five heights and two mirror states that makes 40 checks per layer.
    for (const u32 dirty : {0x02000000u, 0u, 0x40u, 0x00800040u})
      for (const f32 y0 : heights)
        for (const u32 shown : {0u, 0x10u}) {
          set(kAnchor0 + 0x38, 1.25f);
          set(kAnchor0 + 0x3C, y0);
          set(kAnchor0 + 0x40, -8.5f);
          set(kAnchor1 + 0x3C, -y0);
          rt::write32(cpu(), kMirror0 + 0x14, dirty | shown);
          // The XOR gives the second mirror the opposite 0x10 bit, and its anchor has the negated
          // height. For y0 = 2.0 and shown = 0, the pair is 2.0 with the bit clear and -2.0 with
          // it set.
          rt::write32(cpu(), kMirror1 + 0x14, dirty | (shown ^ 0x10));
          check("mirrors " + std::to_string(y0), kMainProc, {kGObj});
        }
    rt::write32(cpu(), kGround + 0xD0, 0);
    check("no first anchor", kMainProc, {kGObj});
    // Restored because the next layer pass needs the first anchor again.
    rt::write32(cpu(), kGround + 0xD0, kAnchor0);
  }
}

TEST_P(SelvuneObjectsLockstep, Spawn) {
  // The stem length is (stem_y - pos_y) / scale, so 30, 10 and 2 give 10. Singles near 1.0e7 are 1
  // apart, so subtracting 0.3 must round, and a scale of 0 divides 20 by zero. Sides 0x8001 and
  // 0xFFFF have bit 15 set, which would expose a wrong sign extension.
  const struct {
    std::string what;
    f32 h;
    u32 stem, side;
    f32 stem_y, pos_y, scale;
  } cases[] = {
      {"rising", 5.0f, 0x80A0A000, 1, 30.0f, 10.0f, 2.0f},
      {"zero height", 0.0f, 0x80A0A000, 0, 30.0f, 10.0f, 2.0f},
      {"negative zero height", -0.0f, 0x80A0A000, 0, 30.0f, 10.0f, 2.0f},
      {"sunk", -1.5f, 0x80A0A000, 1, 30.0f, 10.0f, 2.0f},
      {"NaN height", kNaN, 0x80A0A000, 1, 30.0f, 10.0f, 2.0f},
      {"no stem", 5.0f, 0, 0x8001, 30.0f, 10.0f, 2.0f},
      {"rounded stem length", 5.0f, 0x80A0A000, 0xFFFF, 1.0e7f, 0.3f, 3.0f},
      {"zero scale", 5.0f, 0x80A0A000, 0, 30.0f, 10.0f, 0.0f},
  };
  for (const u32 dirty : {0x02000000u, 0u, 0x40u, 0x00800040u}) {
    rt::write32(cpu(), kRoot + 0x14, dirty);
    for (const auto& k : cases) {
      rt::write32(cpu(), kAnswers, k.stem);
      set(kAnswers + 4, 7.0f);
      set(kAnswers + 8, k.stem_y);
      set(kAnswers + 12, -3.0f);
      set(kAnswers + 16, k.scale);
      set(kPos + 0, -2.0f);
      set(kPos + 4, k.pos_y);
      set(kPos + 8, 4.5f);
      // check takes integer arguments only, so the height is placed in f1 by hand, and again for
      // each case.
      cpu().regs.fpr[1] = {f64(k.h), f64(k.h)};
      check("spawn: " + k.what, kSpawn, {kPos, k.side, 0x80A0B000});
    }
  }
}

TEST_P(SelvuneObjectsLockstep, RenderCallbackAndShadow) {
  // Builds the chain the callback follows: +0xC8 to the camera object and its +0x2C record as the
  // matrix source, +0xC4 to the object that receives the copy.
  rt::write32(cpu(), kGround + 0xC8, 0x80A0C000);
  rt::write32(cpu(), 0x80A0C000 + 0x2C, 0x80A0D000);
  rt::write32(cpu(), kGround + 0xC4, 0x80A0E000);
  check("render", kMainDraw, {kGObj, 0x80000001});
  const struct {
    f32 pos_y, joint_y;
  } cases[] = {{3.0f, 2.0f}, {2.0f, 2.0f}, {1.0f, 2.0f}, {0.0f, -0.0f}, {-0.0f, 0.0f}, {kNaN, 1.0f}, {1.0f, kNaN}};
  // The pairs straddle a strict greater-than: 3 against 2 passes, 2 against 2 does not. Zeros of
  // opposite sign compare equal, and a comparison with NaN on either side is false.
  for (const auto& k : cases) {
    set(0x80A0F004, k.pos_y);
    set(kAnswers + 8, k.joint_y);
    check("shadow", kShadow, {0x80A0F000, 0xFFFFFFFF, 0x80A0A000});
  }
}

// Runs each test once per floating-point mode; the constructor passes the value to set_fp_mode.
INSTANTIATE_TEST_SUITE_P(FpModes, SelvuneObjectsLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::stage_grselvune_objects_lockstep_test
