/*
 * Lets a test run one guest camera function against a prepared record and then read back what it
 * did. register_camera registers the unit and plants the call instructions that the ports search
 * for their return addresses; the test then fills the record through cam, kMain and kAux, replaces
 * callees with stubs and makes the call. Stubs and tests share the guest memory and registers held
 * by the fixture, so what a stub writes is what the port reads next. The order of targets in the
 * planted tables fixes the return offsets that tests compare.
 */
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
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::sub37b {

using testing::PortFixture;

constexpr u32 kCam = camera::kGameCamera;
// Turns an offset within the record into a guest address, for the named offsets of the camera
// header as well as the plain ones the tests use.
constexpr u32 cam(u32 offset) { return kCam + offset; }
// The transform is fourteen singles: interest at 0x00, target interest at 0x0C, eye at 0x18,
// target eye at 0x24, fov at 0x30 and target fov at 0x34. The aux transform has the same layout.
constexpr u32 kMain = kCam + camera::transform;
constexpr u32 kAux = kCam + camera::aux_transform;
constexpr u32 kTuning = 0x803BCCA0;  // cm_803BCCA0
constexpr u32 kModeTable = 0x803BCB18;
constexpr u32 kDebugCamera = 0x80453004;
// This is a location that holds the address of the second camera object, not the object itself, so
// a test has to store a pointer here.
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
// The setters take the camera object in r3. Fov, near and far come in f1, while interest and eye
// position come as a pointer to three singles in r4.
constexpr u32 kCObjSetFov = 0x80369BEC;
constexpr u32 kCObjSetInterest = 0x80368718;
constexpr u32 kCObjSetEyePosition = 0x803687F0;
constexpr u32 kCObjSetNear = 0x80369FA0;
constexpr u32 kCObjSetFar = 0x80369FC8;
// The vector getters write three singles through r4; the fov getter answers in f1.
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
// Reached from the transition set-ups when the mode is not yet 6. A test that stubs it replaces
// the entry, so nothing is captured in that run.
constexpr u32 kEnterTransition = 0x8002FE38;
constexpr u32 kStepSlot = 0x8002BA00;
constexpr u32 kZoomStep = 0x8002BAA8;
constexpr u32 kTurnStep = 0x8002BD88;
constexpr u32 kPanStep = 0x8002C010;
constexpr u32 kPadInput = 0x8002B694;
// Some of these functions are callers as well as callees, so their addresses occur again in
// camera_sites under another name; this one is Camera_80029124 there. Both entries have to stay
// equal.
constexpr u32 kSideBits = 0x80029124;
constexpr u32 kCounts = 0x8002928C;

inline u32 word(PortFixture& f, u32 addr) { return rt::read32(f.cpu(), addr); }
// Reinterprets the bits instead of converting the number, so a NaN pattern or a negative zero in
// memory is read as it stands.
inline f32 single(PortFixture& f, u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
inline void put_vec(PortFixture& f, u32 addr, f32 x, f32 y, f32 z) {
  f.set_f32(addr, x);
  f.set_f32(addr + 4, y);
  f.set_f32(addr + 8, z);
}

// A stand-in answering v in f1 (as a single).
inline void returns_f1(PortFixture& f, u32 addr, f32 v) {
  // The register model keeps ps0 as a double. Widening a single is exact, so narrowing it again in
  // the port gives the same number.
  f.stub(addr, [v](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(v); });
}
// A stand-in answering v in r3.
inline void returns_r3(PortFixture& f, u32 addr, u32 v) {
  // The stub captures v by value, so it stays valid after this function has returned; registers
  // other than r3 keep what they held.
  f.stub(addr, [v](rt::Cpu& cpu) { cpu.regs.gpr[3] = v; });
}
// The arguments follow the order left, right, top, bottom; all four are plain f32, so a swapped
// pair would compile.
inline void stage_bounds(PortFixture& f, f32 left, f32 right, f32 top, f32 bottom) {
  returns_f1(f, kLeft, left);
  returns_f1(f, kRight, right);
  returns_f1(f, kTop, top);
  returns_f1(f, kBottom, bottom);
}

// For use inside a stub, which is handed only the Cpu; word and single do the same kind of read
// from a test that has the fixture.
inline f32 f32_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
inline void f32_to(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

// The vector helpers as stand-ins doing their arithmetic in single
// precision: diff (r5 = r3 - r4), add (r3 += r4), normalize (r3 to unit
// length, f1 = the length).
inline void vector_helpers(PortFixture& f) {
  // Each component is read before the same component is written, so the output may be one of the
  // two inputs.
  f.stub(kVectorDiff, [](rt::Cpu& cpu) {
    for (u32 i = 0; i < 12; i += 4)
      f32_to(cpu, cpu.regs.gpr[5] + i, f32_at(cpu, cpu.regs.gpr[3] + i) - f32_at(cpu, cpu.regs.gpr[4] + i));
  });
  // The sum replaces the vector at r3, and the one at r4 is only read.
  f.stub(kVectorAdd, [](rt::Cpu& cpu) {
    for (u32 i = 0; i < 12; i += 4)
      f32_to(cpu, cpu.regs.gpr[3] + i, f32_at(cpu, cpu.regs.gpr[3] + i) + f32_at(cpu, cpu.regs.gpr[4] + i));
  });
  f.stub(kVectorNormalize, [](rt::Cpu& cpu) {
    const u32 p = cpu.regs.gpr[3];
    // All three components are loaded before any is stored, because the division writes over the
    // same vector.
    const f32 x = f32_at(cpu, p), y = f32_at(cpu, p + 4), z = f32_at(cpu, p + 8);
    const f32 len = std::sqrt(x * x + y * y + z * z);
    // A zero vector is left unchanged and answers 0, which avoids dividing by zero; a NaN length
    // fails the test too and is returned as it is. For (3, 0, 4) the length is 5 and the vector
    // becomes (0.6, 0, 0.8).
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
    // A bl holds the distance to its target, so the word depends on where it stands and must be
    // built anew for each address, even for a repeated target.
    f.set_u32(at, bl_word(at, target));
    at += 4;
  }
}

// The camera functions whose call sites are planted, and callees not named above.
namespace camera_sites {
// These are the starting addresses of the functions in the tables below, and the planted sites are
// counted from them.
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Camera_80029124 = 0x80029124;
constexpr u32 Camera_80029BC4 = 0x80029BC4;
constexpr u32 Camera_80029CF8 = 0x80029CF8;
constexpr u32 Camera_ApplyQuake = 0x8002A0C0;
constexpr u32 Camera_8002A4AC = 0x8002A4AC;
constexpr u32 Camera_8002B1F8 = 0x8002B1F8;
constexpr u32 Camera_8002BA00 = 0x8002BA00;
constexpr u32 Camera_8002BC78 = 0x8002BC78;
constexpr u32 Camera_8002BD88 = 0x8002BD88;
constexpr u32 Camera_8002C010 = 0x8002C010;
constexpr u32 Camera_8002C1A8 = 0x8002C1A8;
constexpr u32 Camera_8002CB0C = 0x8002CB0C;
constexpr u32 Camera_SetUpPauseCamera = 0x8002F4D4;
constexpr u32 Camera_8002F9E4 = 0x8002F9E4;
constexpr u32 Camera_8002FC7C = 0x8002FC7C;
constexpr u32 Camera_8002F7AC = 0x8002F7AC;
constexpr u32 Camera_8002FEEC = 0x8002FEEC;
constexpr u32 fn_800301D0 = 0x800301D0;
constexpr u32 Camera_800304E0 = 0x800304E0;
constexpr u32 Camera_8002F0E4 = 0x8002F0E4;
constexpr u32 Camera_800307D0 = 0x800307D0;
constexpr u32 Camera_8002C5B4 = 0x8002C5B4;
constexpr u32 Camera_8002F3AC = 0x8002F3AC;
constexpr u32 fn_8002F360 = 0x8002F360;
constexpr u32 Camera_8002E818 = 0x8002E818;
constexpr u32 Camera_8002E948 = 0x8002E948;
constexpr u32 Camera_8002EA64 = 0x8002EA64;
constexpr u32 Camera_8002F274 = 0x8002F274;
constexpr u32 Camera_8002E6FC = 0x8002E6FC;
constexpr u32 Camera_8002E490 = 0x8002E490;
constexpr u32 Camera_8002EF14 = 0x8002EF14;
constexpr u32 Camera_8002EB5C = 0x8002EB5C;
constexpr u32 Camera_8002EC7C = 0x8002EC7C;
constexpr u32 Camera_8002ED9C = 0x8002ED9C;
}  // namespace camera_sites
constexpr u32 kAssert = 0x80388220;                 // __assert
// The same address as the hand-over function in the camera objects test. That test does not stub
// it, so the port's own code runs there.
constexpr u32 kCamera8002AF68 = 0x8002AF68;         // Camera_8002AF68
constexpr u32 kCosf = 0x80326240;                   // cosf
constexpr u32 kGrCastle801D0FF0 = 0x801D0FF0;       // grCastle_801D0FF0
constexpr u32 kGrGarden80203624 = 0x80203624;       // grGarden_80203624
constexpr u32 kGrHomeRun8021EF10 = 0x8021EF10;      // grHomeRun_8021EF10
constexpr u32 kGrPelvorn801E2FCC = 0x801E2FCC;      // grPelvorn_801E2FCC
constexpr u32 kGrQuarnth801DCCC8 = 0x801DCCC8;      // grQuarnth_801DCCC8
constexpr u32 kGrRuroviRoute802087B0 = 0x802087B0;  // grRuroviRoute_802087B0
constexpr u32 kMemzero = 0x8000C160;                // memzero
constexpr u32 kSinf = 0x803263D4;                   // sinf
constexpr u32 kStageGetCamMaxDepth = 0x80224AC8;    // Stage_GetCamMaxDepth
constexpr u32 kStageGetCamZoomRate = 0x80224AD8;    // Stage_GetCamZoomRate

// The call sites of the camera functions that call one callee from several
// places or call through a pointer, 64 bytes into each function (clear of
// the sites a test plants at its start), each callee's sites in the guest's
// order: a bl per call, a blrl per call through a pointer.
inline void plant_camera_call_sites(PortFixture& f) {
  struct Calls {
    u32 function;
    std::vector<u32> targets;
  };
  // Sites are grouped by callee and not by the order in which they run: Camera_800307D0 lists both
  // sines before both cosines although it calls them in turn. Within a group the order matters, as
  // the first entry serves the first call site. Inserting a target moves the return offsets of all
  // entries after it, and tests hold some of those as fixed numbers.
  const Calls calls[] = {
      {camera_sites::Camera_Init, {kMemzero, kMemzero, kMemzero}},
      {camera_sites::Camera_80029124, {kBottom, kBottom}},
      {camera_sites::Camera_80029BC4,
       {kTanf, kTanf, kStageGetCamZoomRate, kStageGetCamZoomRate, kStageGetCamMaxDepth, kStageGetCamMaxDepth}},
      {camera_sites::Camera_80029CF8,
       {kStagePoint, kStagePoint, kAssert, kAssert, kAssert, kAssert, kTanf, kTanf, kTanf, kTanf, kTanf, kTanf,
        kStageGetCamZoomRate, kStageGetCamZoomRate, kStageGetCamMaxDepth, kStageGetCamMaxDepth}},
      {camera_sites::Camera_ApplyQuake, {kStageGetCamZoomRate, kStageGetCamZoomRate}},
      {camera_sites::Camera_8002A4AC,
       {kCamera8002AF68,
        kCamera8002AF68,
        kCamera8002AF68,
        kGrCastle801D0FF0,
        kGrCastle801D0FF0,
        kGrGarden80203624,
        kGrGarden80203624,
        kGrQuarnth801DCCC8,
        kGrQuarnth801DCCC8,
        kGrPelvorn801E2FCC,
        kGrPelvorn801E2FCC,
        kGrRuroviRoute802087B0,
        kGrRuroviRoute802087B0,
        kGrHomeRun8021EF10,
        kGrHomeRun8021EF10,
        kCObjSetFov,
        kCObjSetFov,
        kCObjSetFov,
        kCObjSetInterest,
        kCObjSetInterest,
        kCObjSetInterest,
        kCObjSetEyePosition,
        kCObjSetEyePosition,
        kCObjSetEyePosition,
        kCObjSetNear,
        kCObjSetNear,
        kCObjSetNear,
        kCObjSetFar,
        kCObjSetFar,
        kCObjSetFar}},
      {camera_sites::Camera_8002B1F8,
       {kGetEntity, kGetEntity, kGetCameraSubject, kGetCameraSubject, kCounts, kCounts, kSideBits, kSideBits,
        kVectorDiff, kVectorDiff, kVectorAdd, kVectorAdd}},
      {camera_sites::Camera_8002BA00, {kGetEntity, kGetEntity}},
      {camera_sites::Camera_8002BC78, {kCross, kCross, kVectorNormalize, kVectorNormalize}},
      {camera_sites::Camera_8002BD88,
       {kVectorNormalize, kVectorNormalize, kVectorNormalize, kVectorNormalize, kCross, kCross, kVectorAdd,
        kVectorAdd}},
      {camera_sites::Camera_8002C010, {kVectorAdd, kVectorAdd}},
      {camera_sites::Camera_8002C1A8, {kZoomStep, kZoomStep}},
      {camera_sites::Camera_8002CB0C, {kGetEntity, kGetEntity, kGetEntity, kZoomStep, kZoomStep}},
      {camera_sites::Camera_SetUpPauseCamera, {kVectorAdd, kVectorAdd}},
      {camera_sites::Camera_8002F9E4, {kVectorAdd, kVectorAdd}},
      {camera_sites::Camera_8002FC7C, {kVectorAdd, kVectorAdd}},
      {camera_sites::Camera_8002F7AC, {kRandf, kRandf, kRandf, kRandf, kRandf}},
      {camera_sites::Camera_8002FEEC, {kGetEntity, kGetEntity}},
      {camera_sites::fn_800301D0,
       {kSetEraseColor, kSetEraseColor, kRenderLinks, kRenderLinks, kRenderLinks, kRenderLinks, kRenderLinks,
        kRenderLinks, kSetPassSelect, kSetPassSelect, kSetPassSelect, kSetPassSelect}},
      {camera_sites::Camera_800304E0,
       {kSetPassSelect, kSetPassSelect, kSetPassSelect, kRenderLinks, kRenderLinks, kRenderLinks, kRenderLinks,
        kRenderLinks}},
      {camera_sites::Camera_8002F0E4, {kSqrtf, kSqrtf, kAtan2f, kAtan2f}},
      {camera_sites::Camera_800307D0, {kSinf, kSinf, kCosf, kCosf}},
  };
  // The site with index k lies at function + 0x40 + 4 * k and returns 4 bytes further on. The
  // longest list, with 30 entries, has its last return offset at 64 + 4 * 29 + 4 = 184.
  for (const Calls& c : calls) plant_calls(f, c.function + 0x40, c.targets);
  struct PointerCalls {
    u32 function, count;
  };
  // These sites start at 0x40 as well, so a function belongs in one table or the other: listed in
  // both, its first bl words would be overwritten here.
  const PointerCalls pointer_calls[] = {
      {camera_sites::Camera_8002C5B4, 1}, {camera_sites::Camera_8002F3AC, 1}, {camera_sites::fn_8002F360, 1},
      {camera_sites::Camera_8002E818, 1}, {camera_sites::Camera_8002E948, 1}, {camera_sites::Camera_8002EA64, 1},
      {camera_sites::Camera_8002F274, 1}, {camera_sites::Camera_8002E6FC, 1}, {camera_sites::Camera_8002E490, 2},
      {camera_sites::Camera_8002EF14, 2}, {camera_sites::Camera_8002EB5C, 1}, {camera_sites::Camera_8002EC7C, 1},
      {camera_sites::Camera_8002ED9C, 1},
  };
  // A call through a pointer takes its target from the link register, so unlike a bl the word is
  // the same at every address and for every callee.
  for (const PointerCalls& c : pointer_calls)
    for (u32 k = 0; k < c.count; ++k) f.set_u32(c.function + 0x40 + 4 * k, 0x4E800021);
}

// The camera unit registered, its guest call sites in place.
inline void register_camera(PortFixture& f) {
  // A test that uses this needs no planting of its own for the functions in the tables; callees it
  // wants to answer or record still have to be stubbed.
  f.register_unit("vantor/cm/camera");
  plant_camera_call_sites(f);
}

// The targets of the recorded calls, in order.
inline std::vector<u32> call_order(const PortFixture& f) {
  std::vector<u32> out;
  for (const auto& c : f.calls()) out.push_back(c.target);
  return out;
}

}  // namespace korv::game::sub37b
