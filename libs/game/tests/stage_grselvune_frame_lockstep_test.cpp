// The Selvune stage's set-up, load callback, main object's on-init and the
// reflection camera's render callback in lockstep against guest code written
// from their steps, in both floating-point modes: the stage bits; the load
// walk over lists with and without a stage object and joint chains of one
// and two; the on-init with and without the texture, scale factors that
// round and NaN; the render with and without the image, the match camera and
// the current camera, settings given as doubles and NaN eye heights.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grselvune_frame_lockstep();

namespace korv::game::stage_grselvune_frame_lockstep_test {
namespace {

constexpr u32 kSetUp = 0x801CBB88, kOnLoad = 0x801CBC0C, kMainInit = 0x801CBE64, kCameraDraw = 0x801CCEA0;

constexpr u32 kYakumono = 0x801C49F8, kCreate = 0x801CBCE8, kAnimFrame = 0x801C8780, kLimits = 0x801C39C0;
constexpr u32 kBlast = 0x801C3BB4, kForeachAnim = 0x80364C08, kJointOf = 0x801C3FA4, kJointPosition = 0x8000B1CC;
constexpr u32 kSpawn = 0x801CCBDC, kScale = 0x801C0498, kInitColl = 0x801C2ED0, kAnim = 0x801C8138;
constexpr u32 kCamera = 0x801CCD98, kFindTexture = 0x801CD090, kReport = 0x803456A8, kPoints = 0x801CCB18;
constexpr u32 kEffect = 0x801C96F8, kRenderLinks = 0x80390ED0, kDrawReflect = 0x80081140, kMatchCamera = 0x80030A50;
constexpr u32 kCamSwitch = 0x8002A4AC, kGetNear = 0x80369F88, kSetNear = 0x80369FA0, kGetFar = 0x80369FB0;
constexpr u32 kSetFar = 0x80369FC8, kGetFov = 0x80369BC8, kSetFov = 0x80369BEC, kGetAspect = 0x80369C0C;
constexpr u32 kSetAspect = 0x80369C30, kGetEye = 0x80368784, kSetEye = 0x803687F0, kGetInterest = 0x803686AC;
constexpr u32 kSetInterest = 0x80368718, kSetCurrent = 0x80368458, kEraseColor = 0x80374A88, kErase = 0x803676F8;
constexpr u32 kLightsOff = 0x80366654, kCamLights = 0x800310A0, kCamMode = 0x80031074, kFog = 0x8037D970;
constexpr u32 kEndCurrent = 0x80368608, kImageCopy = 0x800122C8, kPerspective = 0x80342954, kViewMtx = 0x80369688;
constexpr u32 kMtxConcat = 0x80342204, kDrawBack = 0x80081118;

// These objects are joined by pointers in the fixture's constructor: +0x28 leads to a joint or
// camera object and +0x2C to the record.
constexpr u32 kStageBits = 0x8049E754, kParams = 0x80A00000, kGObj = 0x80A01000, kGround = 0x80A02000;
constexpr u32 kJoints = 0x80A03000, kCam = 0x80A04000, kCamRecord = 0x80A04100, kTex = 0x80A04200;
constexpr u32 kLayer = 0x80A05000, kLayerGround = 0x80A05100, kPlatform = 0x80A06000, kPlatformGround = 0x80A06100;
constexpr u32 kCObj = 0x80A07000, kMatch = 0x80A07100, kMatchCObj = 0x80A07200;
// Has to agree with the r2 set in the constructor: 0x804DF9E0 - 0x2400 = 0x804DD5E0, where the
// functions find their float constants.
constexpr u32 kSmallData = 0x804DF9E0 - 0x2400;
// Answers: creation, texture, scale count, three scales, match camera,
// current camera, the four settings (doubles), eye height, interest height.
constexpr u32 kAnswers = 0x80A80000;
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f64 double_at(rt::Cpu& c, u32 addr) { return std::bit_cast<f64>(rt::read64(c, addr)); }

// One function per callee, built from template arguments, because a port is registered without any
// captured state. A target with no case below is logged and gives no answer.
template <u32 Target, u32 Ints, u32 Floats>
void stand_in(rt::Cpu& c) {
  // Logging comes before the answer: the cases below overwrite r3 and f1, which still hold the
  // caller's arguments here.
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  auto answer_f1 = [&c](f64 v) { c.regs.fpr[1] = {v, v}; };
  switch (Target) {
    case kYakumono: c.regs.gpr[3] = kParams; break;
    case kCreate: c.regs.gpr[3] = rt::read32(c, kAnswers); break;
    case kFindTexture: c.regs.gpr[3] = rt::read32(c, kAnswers + 4); break;
    case kScale: {
      // The call count lives in guest memory, so a test can reset it with a plain write. Calls one
      // to three read +12, +16 and +20, and any later call gets the third value again.
      const u32 n = rt::read32(c, kAnswers + 8);
      rt::write32(c, kAnswers + 8, n + 1);
      answer_f1(std::bit_cast<f32>(rt::read32(c, kAnswers + 12 + 4 * std::min(n, 2u))));
      break;
    }
    // Gives each joint number its own address, 0x100 apart: number 3 gives 0x80A03300. A wrong
    // number therefore shows up in whatever is done with the joint.
    case kJointOf: c.regs.gpr[3] = kJoints + 0x100 * c.regs.gpr[4]; break;
    case kJointPosition:
      // Writes 1.5, 3.0 and 4.5, three different values, so swapped coordinates would be noticed.
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, bits(1.5f * f32(k + 1)));
      break;
    case kCamera: c.regs.gpr[3] = kCam; break;
    case kSpawn: c.regs.gpr[3] = kPlatform; break;
    case kMatchCamera: c.regs.gpr[3] = rt::read32(c, kAnswers + 0x18); break;
    // A result of 0 here is the case without a current camera.
    case kSetCurrent: c.regs.gpr[3] = rt::read32(c, kAnswers + 0x1C); break;
    case kGetNear: answer_f1(double_at(c, kAnswers + 0x20)); break;
    case kGetFar: answer_f1(double_at(c, kAnswers + 0x28)); break;
    case kGetFov: answer_f1(double_at(c, kAnswers + 0x30)); break;
    case kGetAspect: answer_f1(double_at(c, kAnswers + 0x38)); break;
    // Fills only the height at +4; the other two floats stay as the caller's buffer had them.
    case kGetEye: rt::write32(c, c.regs.gpr[4] + 4, rt::read32(c, kAnswers + 0x40)); break;
    case kGetInterest: rt::write32(c, c.regs.gpr[4] + 4, rt::read32(c, kAnswers + 0x44)); break;
    case kViewMtx: c.regs.gpr[3] = 0x80A08000; break;
    default: break;
  }
}

// The parameter is the floating-point mode, so one set of cases serves both modes.
struct SelvuneFrameLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  template <u32 Target, u32 Ints, u32 Floats, rt::ReturnKind Kind>
  void stub() {
    // Ints and Floats say how many argument registers go into the log. Too small a count would
    // hide a wrong argument, so they follow the callee's signature. Kind names the register that
    // carries the result, if there is one.
    bench.register_port(Target, stand_in<Target, Ints, Floats>, Kind);
  }
  SelvuneFrameLockstep() {
    // Chosen before any guest code is loaded or run, so a test never mixes the two modes.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_stage_grselvune_frame_lockstep());
    bench.register_unit("vantor/gr/grselvune");
    constexpr auto none = rt::return_kind::none;
    constexpr auto r3 = rt::return_kind::r3;
    constexpr auto f1 = rt::return_kind::f1;
    stub<kYakumono, 0, 0, r3>();
    stub<kCreate, 1, 0, r3>();
    stub<kAnimFrame, 3, 2, none>();
    stub<kLimits, 0, 0, none>();
    stub<kBlast, 0, 0, none>();
    stub<kForeachAnim, 6, 0, none>();
    stub<kJointOf, 2, 0, r3>();
    stub<kJointPosition, 3, 0, none>();
    stub<kSpawn, 3, 1, r3>();
    stub<kScale, 0, 0, f1>();
    stub<kInitColl, 2, 0, none>();
    stub<kAnim, 3, 0, none>();
    stub<kCamera, 0, 0, r3>();
    stub<kFindTexture, 2, 0, r3>();
    stub<kReport, 3, 0, none>();
    stub<kPoints, 1, 0, none>();
    stub<kEffect, 3, 0, none>();
    stub<kRenderLinks, 2, 0, none>();
    stub<kDrawReflect, 0, 0, none>();
    stub<kMatchCamera, 0, 0, r3>();
    stub<kCamSwitch, 1, 0, none>();
    stub<kGetNear, 1, 0, f1>();
    stub<kSetNear, 1, 1, none>();
    stub<kGetFar, 1, 0, f1>();
    stub<kSetFar, 1, 1, none>();
    stub<kGetFov, 1, 0, f1>();
    stub<kSetFov, 1, 1, none>();
    stub<kGetAspect, 1, 0, f1>();
    stub<kSetAspect, 1, 1, none>();
    stub<kGetEye, 2, 0, none>();
    stub<kSetEye, 2, 0, none>();
    stub<kGetInterest, 2, 0, none>();
    stub<kSetInterest, 2, 0, none>();
    stub<kSetCurrent, 1, 0, r3>();
    stub<kEraseColor, 4, 0, none>();
    stub<kErase, 4, 0, none>();
    stub<kLightsOff, 1, 0, none>();
    stub<kCamLights, 1, 0, none>();
    stub<kCamMode, 1, 0, none>();
    stub<kFog, 1, 0, none>();
    stub<kEndCurrent, 0, 0, none>();
    stub<kImageCopy, 4, 0, none>();
    stub<kPerspective, 1, 4, none>();
    stub<kViewMtx, 1, 0, r3>();
    stub<kMtxConcat, 3, 0, none>();
    stub<kDrawBack, 0, 0, none>();
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    // The offsets are relative to kSmallData. 0.49, -0.49 and 0.5 lie close together in size, so
    // reading the wrong constant still changes the outcome slightly but visibly.
    for (const auto& [at, v] :
         {std::pair{0u, 0.0f}, {4u, 1.0f}, {8u, -27.0f}, {12u, 0.49f}, {16u, -0.49f}, {20u, 0.5f}})
      set(kSmallData + at, v);
    rt::write32(c, 0x804D6968, kParams);
    rt::write32(c, kGObj + 0x28, kJoints);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kGround + 0x14, 0x80000003);
    rt::write32(c, kCam + 0x28, kCObj);
    rt::write32(c, kCam + 0x2C, kCamRecord);
    rt::write32(c, kCamRecord + 0x30, 0x80A09000);
    rt::write32(c, kLayer + 0x2C, kLayerGround);
    rt::write32(c, kPlatform + 0x2C, kPlatformGround);
    rt::write32(c, kMatch + 0x28, kMatchCObj);
    set(kParams + 0x00, 3.5f);
    set(kParams + 0x08, -1.5f);
    set(kParams + 0x0C, 7.25f);
    set(kCObj + 0x40, 30.0f);
    set(kCObj + 0x44, 1.25f);
    // The two halves of each register get different values, and no two registers match: f3 holds
    // 3.5 and -3. A register that is mixed up, or a half that is lost, can then be told apart.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  // Clears the first word of the log before each run so that entries of earlier cases do not pile
  // up.
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_P(SelvuneFrameLockstep, SetUp) {
  rt::write32(cpu(), kAnswers, 0x80A0A000);
  // The starting bytes cover all bits set, bit 3 alone, none, and 0xF3, where just bits 2 and 3
  // are clear. Together they show which bits are changed and which are kept. The label prints the
  // byte in decimal, so 0xF3 appears as 243.
  for (const u8 b : {u8(0xFF), u8(0x08), u8(0x00), u8(0xF3)}) {
    rt::write8(cpu(), kStageBits, b);
    check("set-up " + std::to_string(b), kSetUp, {});
  }
}

TEST_P(SelvuneFrameLockstep, OnLoad) {
  constexpr u32 kHeads = 0x80A0B000, kFirst = 0x80A0B100, kStage = 0x80A0B200, kLater = 0x80A0B300;
  constexpr u32 kJ1 = 0x80A0B400, kJ2 = 0x80A0B500;
  rt::Cpu& c = cpu();
  rt::write32(c, 0x804D782C, kHeads);
  // Offset 12 is entry 3 of the table of list heads.
  rt::write32(c, kHeads + 12, kFirst);
  // 0x800C has the same low bits as the wanted 12, so only a comparison of the whole halfword
  // passes over it. The third object also carries 12 and has a different joint, so a walk that
  // fails to stop at the first match gives another result.
  rt::write16(c, kFirst, 0x800C);
  rt::write32(c, kFirst + 8, kStage);
  rt::write16(c, kStage, 12);
  rt::write32(c, kStage + 8, kLater);
  rt::write16(c, kLater, 12);
  rt::write32(c, kLater + 0x28, kJ2);
  // The links at +0x08 form a ring, on which a walk would never end. The length of the chain is
  // set through +0x0C instead, which the loop below rewrites for each case.
  rt::write32(c, kJ1 + 0x08, kJ2);
  rt::write32(c, kJ2 + 0x08, kJ1);
  for (const auto& [joint, next] : {std::pair{kJ1, kJ2}, {kJ1, 0u}, {0u, 0u}}) {
    rt::write32(c, kStage + 0x28, joint);
    rt::write32(c, kJ1 + 0x0C, next);
    // Starts with every condition bit set, so no case begins from a condition register that merely
    // happens to be clear.
    c.regs.cr = 0xFFFFFFFF;
    check("load", kOnLoad, {});
  }
  // With the head at 0 the objects still in memory cannot be reached, and the walk must cope with
  // finding nothing.
  rt::write32(c, kHeads + 12, 0);
  check("empty list", kOnLoad, {});
}

TEST_P(SelvuneFrameLockstep, MainOnInit) {
  // The three scales are the answers to successive calls of kScale. Values such as 0.1f have no
  // exact binary form, so their products depend on the order and rounding of the operations.
  const struct {
    std::string what;
    u32 texture;
    f32 s0, s1, s2;
  } cases[] = {
      {"plain", kTex, 2.0f, 3.0f, 4.0f},
      {"no texture", 0, 2.0f, 3.0f, 4.0f},
      {"rounding scales", kTex, 0.1f, 1.0e-3f, 1.3333334f},
      {"NaN and infinite scales", kTex, kNaN, std::numeric_limits<f32>::infinity(), -0.0f},
  };
  for (const auto& k : cases) {
    rt::write32(cpu(), kAnswers, kLayer);
    rt::write32(cpu(), kAnswers + 4, k.texture);
    // Without this reset, a second case would find the count at its end and receive the third
    // scale for every call.
    rt::write32(cpu(), kAnswers + 8, 0);
    set(kAnswers + 12, k.s0);
    set(kAnswers + 16, k.s1);
    set(kAnswers + 20, k.s2);
    rt::write32(cpu(), kTex + 0x4C, 0xABCDEE55);
    // The flag bytes start as all clear, all set and 0x81, which shows both bits that are set and
    // neighbours that must survive. They are written again here since an earlier case may have
    // changed them.
    rt::write8(cpu(), kGround + 0x10, 0x00);
    rt::write8(cpu(), kGround + 0x11, 0xFF);
    rt::write8(cpu(), kPlatformGround + 0x10, 0x81);
    check("main on-init: " + k.what, kMainInit, {kGObj});
  }
}

TEST_P(SelvuneFrameLockstep, CameraRender) {
  const struct {
    std::string what;
    u32 image, match, current;
    f64 near_plane, far_plane, fov, aspect;
    u32 eye_y, interest_y;
  } cases[] = {
      {"plain", 0x80A09000, kMatch, 1, 0.1, 1000.0, 0.7, 1.3, bits(5.0f), bits(-3.0f)},
      {"zero heights", 0x80A09000, kMatch, 1, 1.0, 2.0, 3.0, 4.0, bits(0.0f), bits(-0.0f)},
      {"NaN heights", 0x80A09000, kMatch, 1, 1.0, 2.0, 3.0, 4.0, 0x7FC00001, 0xFFC00002},
      {"settings that overflow", 0x80A09000, kMatch, 1, 1.0e300, -1.0e300, 1.0e-300, 3.4028235677973366e38, 0, 0},
      {"no current camera", 0x80A09000, kMatch, 0, 0.1, 1000.0, 0.7, 1.3, bits(5.0f), bits(-3.0f)},
      {"no match camera", 0x80A09000, 0, 1, 0.1, 1000.0, 0.7, 1.3, bits(5.0f), bits(-3.0f)},
      {"no image", 0, kMatch, 1, 0.1, 1000.0, 0.7, 1.3, bits(5.0f), bits(-3.0f)},
  };
  // Runs the whole list twice, the second time with a match camera object whose camera pointer at
  // +0x28 is 0. That differs from having no match camera object at all, which is one of the cases
  // above.
  for (const u32 match_cobj : {kMatchCObj, 0u}) {
    rt::write32(cpu(), kMatch + 0x28, match_cobj);
    for (const auto& k : cases) {
      rt::write32(cpu(), kCamRecord + 0x30, k.image);
      rt::write32(cpu(), kAnswers + 0x18, k.match);
      rt::write32(cpu(), kAnswers + 0x1C, k.current);
      rt::write64(cpu(), kAnswers + 0x20, std::bit_cast<u64>(k.near_plane));
      rt::write64(cpu(), kAnswers + 0x28, std::bit_cast<u64>(k.far_plane));
      rt::write64(cpu(), kAnswers + 0x30, std::bit_cast<u64>(k.fov));
      rt::write64(cpu(), kAnswers + 0x38, std::bit_cast<u64>(k.aspect));
      rt::write32(cpu(), kAnswers + 0x40, k.eye_y);
      rt::write32(cpu(), kAnswers + 0x44, k.interest_y);
      // A pattern with eight different bytes makes a partial or shifted store recognisable. It is
      // put back for each case.
      rt::write64(cpu(), kCam + 0x20, 0x1122334455667788ull);
      check("camera render: " + k.what, kCameraDraw, {kCam, 0x55});
    }
  }
}

// The values 0 and 1 go straight to set_fp_mode, so each test above runs twice.
INSTANTIATE_TEST_SUITE_P(FpModes, SelvuneFrameLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::stage_grselvune_frame_lockstep_test
