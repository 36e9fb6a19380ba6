#pragma once
// The castle stage's behaviour tests share this fixture: the unit's ports on
// the port fixture, every callee a recording stand-in, the stage parameter
// block and one map object (its GObj, Ground record and root joint) at fixed
// addresses, and guest code planted so that each port finds its call sites.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::castle_test {

// Callees.
inline constexpr u32 kWorldPos = 0x8000B1CC, kNormalize = 0x8000D2EC, kSqrtf = 0x8000D5BC, kAngle = 0x8000D620;
inline constexpr u32 kWindSum = 0x800103B8, kForcesAge = 0x800115F4, kChainDraw = 0x800117F4;
inline constexpr u32 kBurst = 0x800119DC, kForceNew = 0x80011A50, kAtan2f = 0x80022C30;
inline constexpr u32 kCameraNew = 0x80029044, kCameraFree = 0x800290D4, kQuake = 0x80030E44;
inline constexpr u32 kCollBind = 0x80057424, kCollOn = 0x80057638, kCollOff = 0x80057BC0, kSetCb1 = 0x800580C8;
inline constexpr u32 kGetPos = 0x80086644, kGetPrevPos = 0x80086684, kIsFighter = 0x80086960;
inline constexpr u32 kFtSetValue = 0x80086A4C, kFtValue = 0x80086B80, kGetPosDelta = 0x80086BEC;
inline constexpr u32 kStageDevice = 0x800C06E8, kMtxDirty = 0x800C6AFC;
inline constexpr u32 kRuleA = 0x8016AE80, kRuleB = 0x8016B238;
inline constexpr u32 kScale = 0x801C0498, kQueueStart = 0x801C10B8, kGetStageGObj = 0x801C14D0;
inline constexpr u32 kGetMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0;
inline constexpr u32 kCameraBounds = 0x801C39C0, kBlastZones = 0x801C3BB4, kJointOf = 0x801C3FA4;
inline constexpr u32 kGetParam = 0x801C49F8, kRemove = 0x801C4A08, kSound = 0x801C53EC, kSlotSound = 0x801C5440;
inline constexpr u32 kSlotStop = 0x801C5544, kSlotPan = 0x801C5694, kDisplay = 0x801C5DB0, kArchive = 0x801C6324;
inline constexpr u32 kAnime = 0x801C8138, kAnimeEnded = 0x801C83D0, kAnimeReq = 0x801C86D4;
inline constexpr u32 kItemFree = 0x801C8CDC, kItemNew = 0x801C8CFC, kItemBox = 0x801C8DE0, kItemOn = 0x801C8E08;
inline constexpr u32 kMat94D8 = 0x801C94D8, kMat9604 = 0x801C9604, kParticles = 0x801C96F8;
inline constexpr u32 kChainNew = 0x801C9B20, kChainFree = 0x801C9B6C, kChainStep = 0x801C9B8C;
inline constexpr u32 kYelk = 0x801CAE04, kItemKind = 0x8026B300, kItemDrop = 0x8026F7C8, kItemHit = 0x80275414;
inline constexpr u32 kCosf = 0x80326240, kSinf = 0x803263D4, kCross = 0x80342E58, kOSReport = 0x803456A8;
inline constexpr u32 kGetFlags = 0x80371CE8, kSetFlags = 0x80371D00, kSetFlagsAll = 0x80371D9C;
inline constexpr u32 kClearFlags = 0x80371F00, kClearFlagsAll = 0x80371F9C, kSetupMtxSub = 0x80373078;
inline constexpr u32 kMtxDirtySub = 0x803732E8, kPublic = 0x80380358, kRandf = 0x80380528, kRandi = 0x80380580;
inline constexpr u32 kAssert = 0x80388220, kSetupProc = 0x8038FD54, kGXLink = 0x8039069C;

// The unit's functions.
inline constexpr u32 kHide6 = 0x801CD338, kInit = 0x801CD37C, kStart = 0x801CD4A4, kCreate = 0x801CD4D0;
inline constexpr u32 kSceneryInit = 0x801CD5BC, kCtlStart = 0x801CD610, kCtlInit = 0x801CD658;
inline constexpr u32 kCtlProc = 0x801CD8A8, kCtlRemove = 0x801CD960, kWeighStart = 0x801CD9B4;
inline constexpr u32 kWeighInit = 0x801CDA0C, kWeighProc = 0x801CDC44, kHazardQuery = 0x801CDF54;
inline constexpr u32 kArm = 0x801CDFD8, kChooser = 0x801CE054, kSpawner = 0x801CE19C, kHazInit = 0x801CE260;
inline constexpr u32 kHazItemCb = 0x801CE3A0, kPlace = 0x801CE3AC, kHazProc = 0x801CE578;
inline constexpr u32 kQuakeInit = 0x801CE7E8, kQuakeProc = 0x801CE860, kShotInit = 0x801CE8E8;
inline constexpr u32 kShotItemCb = 0x801CE9DC, kShotProc = 0x801CE9E8, kGroupInit = 0x801CEACC;
inline constexpr u32 kGroupProc = 0x801CEF04, kBlockInit = 0x801CF0F4, kBlockProc = 0x801CF308;
inline constexpr u32 kContact = 0x801CF750, kSelSetup = 0x801CF7B0, kSelect = 0x801CF868;
inline constexpr u32 kStruckA = 0x801CFAFC, kStruckB = 0x801CFB68, kGrowShrink = 0x801CFBD4;
inline constexpr u32 kGrowFwd = 0x801D0298, kBounce = 0x801D02B8, kRowDraw = 0x801D0520, kRender = 0x801D0924;
inline constexpr u32 kArea = 0x801D09B8, kEffect = 0x801D0A9C, kPosTest = 0x801D0B0C;
inline constexpr u32 kWindDir = 0x801D0BBC, kWindDraw = 0x801D0D24, kTurn = 0x801D0D84, kCamValue = 0x801D0FF0;

// Unit data and globals.
inline constexpr u32 kStageCallbacks = 0x803E0FF4, kReportFormat = 0x803E11D8, kFileName = 0x803E11FC;
inline constexpr u32 kJointFile = 0x804D45D0, kNullJoint = 0x804D45D8, kNullVector = 0x803B7E94;
inline constexpr u32 kYakumono = 0x804D6970, kWindSource = 0x804D6974, kTurnRate = 0x804D45E0, kStrong = 0x804D45E4;
inline constexpr u32 kStageInfo = 0x8049E6C8;

// Fixture records.
inline constexpr u32 kParams = 0x80700000;
// The records lie 0x10000 bytes apart, so the small field offsets used by the tests cannot run
// from one into the next.
inline constexpr u32 kG = 0x80710000, kR = 0x80720000, kJ = 0x80730000;

inline f32 f32_at(rt::Cpu& cpu, u32 a) { return std::bit_cast<f32>(rt::read32(cpu, a)); }
// Floats go into guest memory and into expectations as bit patterns, for example 1.0f as
// 0x3F800000. Comparing patterns is stricter than comparing values, because 0.0 and -0.0 have
// different bits.
inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct Castle {
  testing::PortFixture f;
  // This reference is bound to the processor inside f, so f must stay declared above it: members
  // are initialised in declaration order. A copy of a Castle would still refer to the processor of
  // the original.
  rt::Cpu& cpu = f.cpu();
  Castle() {
    f.register_unit("vantor/gr/grcastle");
    // This list repeats every constant of the callee group above, so a callee added there belongs
    // here too. The unit's own functions are left out on purpose of the set: calls between them
    // run the real port unless a test stubs one, as some do with kCreate.
    for (const u32 c :
         {kWorldPos,    kNormalize,    kSqrtf,       kAngle,      kWindSum,     kForcesAge,    kChainDraw,
          kBurst,       kForceNew,     kAtan2f,      kCameraNew,  kCameraFree,  kQuake,        kCollBind,
          kCollOn,      kCollOff,      kSetCb1,      kGetPos,     kGetPrevPos,  kIsFighter,    kFtSetValue,
          kFtValue,     kGetPosDelta,  kStageDevice, kMtxDirty,   kRuleA,       kRuleB,        kScale,
          kQueueStart,  kGetStageGObj, kGetMapGObj,  kInitColl,   kUpdateColl,  kCameraBounds, kBlastZones,
          kJointOf,     kGetParam,     kRemove,      kSound,      kSlotSound,   kSlotStop,     kSlotPan,
          kDisplay,     kArchive,      kAnime,       kAnimeEnded, kAnimeReq,    kItemFree,     kItemNew,
          kItemBox,     kItemOn,       kMat94D8,     kMat9604,    kParticles,   kChainNew,     kChainFree,
          kChainStep,   kYelk,         kItemKind,    kItemDrop,   kItemHit,     kCosf,         kSinf,
          kCross,       kOSReport,     kGetFlags,    kSetFlags,   kSetFlagsAll, kClearFlags,   kClearFlagsAll,
          kSetupMtxSub, kMtxDirtySub,  kPublic,      kRandf,      kRandi,       kAssert,       kSetupProc,
          kGXLink})
      f.stub(c);
    // The global holds the address of the parameter block, not the block itself, so tests set
    // parameters by writing at kParams plus an offset.
    f.set_u32(kYakumono, kParams);
    object(kG, kR, kJ);
  }
  // A map object: its GObj's root joint and Ground record.
  void object(u32 gobj, u32 record, u32 joint) {
    f.set_u32(gobj + 0x28, joint);
    f.set_u32(gobj + 0x2C, record);
  }
  // Plants the guest code of `function`: its calls, in the order given.
  void plant(u32 function, const std::vector<u32>& targets) { plant_calls(f, function, targets); }
  void answer(u32 target, u32 value) {
    f.stub(target, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
  }
  // Answers r3 from the list in turn, then 0.
  void answers(u32 target, std::vector<u32> values) {
    // The position lives on the heap because it must outlast this function and be shared by any
    // copies of the lambda. With the list {6, 2}, three calls answer 6, 2 and 0.
    auto n = std::make_shared<size_t>(0);
    f.stub(target, [values, n](rt::Cpu& c) { c.regs.gpr[3] = *n < values.size() ? values[(*n)++] : 0; });
  }
  // Floating-point results come back in f1; both halves of the register pair get the same value.
  void answer_float(u32 target, f64 value) {
    f.stub(target, [value](rt::Cpu& c) { c.regs.fpr[1] = {value, value}; });
  }
  std::vector<testing::StubCall> calls(u32 target) const { return f.calls_to(target); }
  // The targets of the recorded calls, in order.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // One argument register of every call of `target`, in order.
  std::vector<u32> args(u32 target, u32 reg) const {
    // The result is empty when the target was not called, so comparing it with a one-element list
    // checks the number of calls and the argument together.
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
  // Yields where the calls return to, as byte offsets from the start of the caller. A call planted
  // as the first word gives 4, and this tells apart several calls of one target.
  std::vector<u32> sites(u32 caller, u32 target) const { return testing::return_offsets(f, caller, target); }
  // Arguments fill the registers from r3 upwards, and registers beyond the list keep what they
  // held, so a test may preset r3 and pass no list. PowerPC passes the first eight integer
  // arguments in r3 to r10, which bounds the useful length.
  mem::WriteLog run(u32 function, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) cpu.regs.gpr[n++] = a;
    return f.call(function);
  }
  // The stores of a log that fall in [lo, hi), as "ADDR: BYTES".
  static std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
    std::vector<std::string> out;
    for (const auto& s : testing::store_texts(log)) {
      // A store's text begins with its address in eight hex digits. The filter goes by that
      // starting address alone, and hi is exclusive, so lo and lo + 1 select the stores that start
      // at one byte.
      const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
      if (a >= lo && a < hi) out.push_back(s);
    }
    return out;
  }
};

}  // namespace korv::game::castle_test
