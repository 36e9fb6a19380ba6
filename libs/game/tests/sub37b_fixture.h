#pragma once
// Shared pieces of the match camera's port-fixture tests: guest addresses of
// the camera's functions and of the callees they reach, the camera record's
// fields as absolute addresses, and stand-ins that answer in f1 or r3 or
// record what memory held when they were called.
#include <bit>
#include <cmath>
#include <functional>
#include <vector>

#include "game/records/camera.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub37b {

using testing::PortFixture;

constexpr u32 kCam = camera::kGameCamera;
constexpr u32 cam(u32 offset) { return kCam + offset; }
constexpr u32 kMain = kCam + camera::transform;
constexpr u32 kAux = kCam + camera::aux_transform;
constexpr u32 kTuning = 0x803BCCA0;  // cm_803BCCA0
constexpr u32 kModeTable = 0x803BCB18;
constexpr u32 kDebugCamera = 0x80453004;
constexpr u32 kSecondCObj = 0x804D6464;

// Stage and engine callees.
constexpr u32 kLeft = 0x80224A54;
constexpr u32 kRight = 0x80224A68;
constexpr u32 kTop = 0x80224A80;
constexpr u32 kBottom = 0x80224A98;
constexpr u32 kStageLevel = 0x801C4368;  // Ground_801C4368
constexpr u32 kGetEntity = 0x80034110;
constexpr u32 kGetCameraSubject = 0x80086B74;
constexpr u32 kVectorAdd = 0x8000D46C;
constexpr u32 kVectorDiff = 0x8000D4F8;
constexpr u32 kVectorNormalize = 0x8000D2EC;
constexpr u32 kRenderLinks = 0x80390ED0;  // TUL_GObj_80390ED0
constexpr u32 kCObjSetCurrent = 0x80368458;
constexpr u32 kCObjEndCurrent = 0x80368608;
constexpr u32 kSetEraseColor = 0x80374A88;
constexpr u32 kCObjEraseScreen = 0x803676F8;
constexpr u32 kStageFog = 0x801C4FAC;  // Ground_801C4FAC
constexpr u32 kLObjDeleteCurrentAll = 0x80366654;
constexpr u32 kFogSet = 0x8037D970;
constexpr u32 kCObjSetFov = 0x80369BEC;
constexpr u32 kCObjSetInterest = 0x80368718;
constexpr u32 kCObjSetEyePosition = 0x803687F0;
constexpr u32 kCObjSetNear = 0x80369FA0;
constexpr u32 kCObjSetFar = 0x80369FC8;
constexpr u32 kCObjGetInterest = 0x803686AC;
constexpr u32 kCObjGetEyePosition = 0x80368784;
constexpr u32 kCObjGetFov = 0x80369BC8;
constexpr u32 kGetPlayerCharacter = 0x80032330;
constexpr u32 kIsDead = 0x8008732C;
constexpr u32 kIsSleeping = 0x8008701C;
constexpr u32 kSqrtf = 0x8000D5BC;  // sqrtf__Ff
constexpr u32 kAtan2f = 0x80022C30;
constexpr u32 kTanf = 0x803261BC;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kCross = 0x80342E58;  // PSVECCrossProduct
constexpr u32 kAngleUp = 0x80224C4C;
constexpr u32 kAngleDown = 0x80224C64;
constexpr u32 kAngleRight = 0x80224C94;
constexpr u32 kAngleLeft = 0x80224C7C;
constexpr u32 kPauseZInit = 0x80224C2C;
constexpr u32 kPauseZMin = 0x80224C1C;
constexpr u32 kPauseZMax = 0x80224C3C;
constexpr u32 kStagePoint = 0x80224BF8;  // Stage_UnkSetVec3TCam_Offset
constexpr u32 kTrackRatio = 0x80224B18;
constexpr u32 kTrackSmooth = 0x80224B28;

// Camera functions reached as callees.
constexpr u32 kSetPassSelect = 0x800310A0;  // Camera_800310A0
constexpr u32 kSetRenderPass = 0x80031074;  // Camera_80031074
constexpr u32 kEnterTransition = 0x8002FE38;
constexpr u32 kStepSlot = 0x8002BA00;
constexpr u32 kZoomStep = 0x8002BAA8;
constexpr u32 kTurnStep = 0x8002BD88;
constexpr u32 kPanStep = 0x8002C010;
constexpr u32 kPadInput = 0x8002B694;
constexpr u32 kSideBits = 0x80029124;
constexpr u32 kCounts = 0x8002928C;

inline u32 word(PortFixture& f, u32 addr) { return rt::read32(f.cpu(), addr); }
inline f32 single(PortFixture& f, u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
inline void put_vec(PortFixture& f, u32 addr, f32 x, f32 y, f32 z) {
  f.set_f32(addr, x);
  f.set_f32(addr + 4, y);
  f.set_f32(addr + 8, z);
}

// A stand-in answering v in f1 (as a single).
inline void returns_f1(PortFixture& f, u32 addr, f32 v) {
  f.stub(addr, [v](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(v); });
}
// A stand-in answering v in r3.
inline void returns_r3(PortFixture& f, u32 addr, u32 v) {
  f.stub(addr, [v](rt::Cpu& cpu) { cpu.regs.gpr[3] = v; });
}
inline void stage_bounds(PortFixture& f, f32 left, f32 right, f32 top, f32 bottom) {
  returns_f1(f, kLeft, left);
  returns_f1(f, kRight, right);
  returns_f1(f, kTop, top);
  returns_f1(f, kBottom, bottom);
}

inline f32 f32_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
inline void f32_to(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

// The vector helpers as stand-ins doing their arithmetic in single
// precision: diff (r5 = r3 - r4), add (r3 += r4), normalize (r3 to unit
// length, f1 = the length).
inline void vector_helpers(PortFixture& f) {
  f.stub(kVectorDiff, [](rt::Cpu& cpu) {
    for (u32 i = 0; i < 12; i += 4)
      f32_to(cpu, cpu.regs.gpr[5] + i, f32_at(cpu, cpu.regs.gpr[3] + i) - f32_at(cpu, cpu.regs.gpr[4] + i));
  });
  f.stub(kVectorAdd, [](rt::Cpu& cpu) {
    for (u32 i = 0; i < 12; i += 4)
      f32_to(cpu, cpu.regs.gpr[3] + i, f32_at(cpu, cpu.regs.gpr[3] + i) + f32_at(cpu, cpu.regs.gpr[4] + i));
  });
  f.stub(kVectorNormalize, [](rt::Cpu& cpu) {
    const u32 p = cpu.regs.gpr[3];
    const f32 x = f32_at(cpu, p), y = f32_at(cpu, p + 4), z = f32_at(cpu, p + 8);
    const f32 len = std::sqrt(x * x + y * y + z * z);
    if (len > 0) {
      f32_to(cpu, p, x / len);
      f32_to(cpu, p + 4, y / len);
      f32_to(cpu, p + 8, z / len);
    }
    cpu.regs.fpr[1].ps0 = len;
  });
}

// One bl per call site at the start of function, in the order given, for
// the ports that find their return addresses after the guest's calls.
inline void plant_calls(PortFixture& f, u32 function, const std::vector<u32>& targets) {
  u32 at = function;
  for (const u32 target : targets) {
    f.set_u32(at, 0x48000001 | ((target - at) & 0x03FFFFFC));
    at += 4;
  }
}

// The targets of the recorded calls, in order.
inline std::vector<u32> call_order(const PortFixture& f) {
  std::vector<u32> out;
  for (const auto& c : f.calls()) out.push_back(c.target);
  return out;
}

}  // namespace korv::game::sub37b
