#pragma once
// The final stage's surroundings on the port fixture, shared by its
// behaviour tests: every callee a recording stand-in with answers the test
// sets, map objects with their records and root joints at fixed places, the
// part records and the parameter block, and the calls as readable texts.
#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_last_world {

// The unit's functions.
inline constexpr u32 kOnDemoInit = 0x8021A620, kOnInit = 0x8021A740, kOnLoad = 0x8021A7C4, kOnStart = 0x8021A7C8,
                     kQuery = 0x8021A7EC, kCreate = 0x8021A7F4, kObj0Init = 0x8021A8E0, kObj1Init = 0x8021A91C,
                     kObj2Init = 0x8021A970, kRelease = 0x8021A9AC, kPlatformInit = 0x8021A9C4,
                     kPlatformProc = 0x8021AAB0, kSwayInit = 0x8021AC30, kSwayProc = 0x8021ADD0, kDriver = 0x8021B2E8,
                     kNext = 0x8021B5C4, kEnter = 0x8021B920, kFadeStart = 0x8021C40C, kFadeStep = 0x8021C500,
                     kDark = 0x8021C640, kLight = 0x8021C6AC, kTouchLine = 0x8021C740, kShadow = 0x8021C748;
inline constexpr u32 kMaterialInits[] = {0x8021AB34, 0x8021AB88, 0x8021ABDC, 0x8021B240, 0x8021B294};

// Callees, by the guest's names (the unit's own functions for the tests that
// stand one in).
struct Callee {
  u32 addr;
  const char* name;
  u32 ints, floats;
};
inline constexpr Callee kCallees[] = {
    {0x8000B1CC, "lb_8000B1CC", 3, 0},
    {0x8000D2EC, "lbVector_Normalize", 1, 0},
    {0x8000D4C4, "lbVector_Sub", 2, 0},
    {0x8000DFF4, "lbVector_EulerAnglesFromPartialONB", 3, 0},
    {0x800115F4, "lb_800115F4", 0, 0},
    {0x80030740, "Camera_SetBackgroundColor", 3, 0},
    {0x80030E44, "Camera_RequestQuake", 2, 0},
    {0x800311CC, "Camera_800311CC", 0, 1},
    {0x800311DC, "Camera_800311DC", 0, 1},
    {0x8016ECE8, "gm_8016ECE8", 0, 0},
    {0x801C052C, "Ground_801C052C", 1, 0},
    {0x801C0544, "Ground_801C0544", 1, 0},
    {0x801C055C, "Ground_801C055C", 1, 0},
    {0x801C0574, "Ground_801C0574", 1, 0},
    {0x801C058C, "Ground_801C058C", 1, 0},
    {0x801C05A4, "Ground_801C05A4", 1, 0},
    {0x801C05BC, "Ground_801C05BC", 1, 0},
    {0x801C05D4, "Ground_801C05D4", 1, 0},
    {0x801C05EC, "Ground_801C05EC", 1, 0},
    {0x801C10B8, "Ground_801C10B8", 2, 0},
    {0x801C14D0, "Ground_GetStageGObj", 1, 0},
    {0x801C1E00, "Ground_801C1E00", 1, 0},
    {0x801C205C, "Ground_801C205C", 1, 0},
    {0x801C2090, "Ground_801C2090", 1, 0},
    {0x801C2BA4, "Ground_GetMapGObj", 1, 0},
    {0x801C2ED0, "Ground_InitMapColl", 2, 0},
    {0x801C2FE0, "Ground_UpdateMapColl", 1, 0},
    {0x801C39C0, "Ground_801C39C0", 0, 0},
    {0x801C3BB4, "Ground_801C3BB4", 0, 0},
    {0x801C3FA4, "Ground_801C3FA4", 2, 0},
    {0x801C49F8, "Ground_GetYakumonoParam", 0, 0},
    {0x801C4A08, "Ground_801C4A08", 1, 0},
    {0x801C7980, "grAnime_801C7980", 3, 0},
    {0x801C7A94, "grAnime_801C7A94", 3, 1},
    {0x801C7FF8, "grAnime_801C7FF8", 4, 2},
    {0x801C8098, "grAnime_801C8098", 4, 2},
    {0x801C8138, "grAnime_801C8138", 3, 0},
    {0x801C8318, "grAnime_801C8318", 3, 0},
    {0x801C83D0, "grAnime_801C83D0", 3, 0},
    {0x801C84A4, "grAnime_801C84A4", 3, 0},
    {0x801C94D8, "grMaterial_801C94D8", 1, 0},
    {0x801C9604, "grMaterial_801C9604", 3, 0},
    {0x801C9698, "grMaterial_801C9698", 1, 0},
    {0x801C96E8, "grLib_801C96E8", 1, 0},
    {0x801C96F8, "grLib_801C96F8", 3, 0},
    {0x801C9834, "grLib_801C9834", 1, 0},
    {0x801C9854, "grLib_801C9854", 1, 0},
    {0x801CAE04, "grYelkGenerator_801CAE04", 1, 0},
    {0x8021A7F4, "grLast_8021A7F4", 1, 0},
    {0x8021B2E8, "grLast_8021B2E8", 1, 0},
    {0x8021B5C4, "grLast_8021B5C4", 1, 0},
    {0x8021B920, "grLast_8021B920", 2, 0},
    {0x8021C40C, "grLast_8021C40C", 2, 1},
    {0x8021C500, "grLast_8021C500", 1, 0},
    {0x8021C640, "grLast_8021C640", 0, 0},
    {0x8021C6AC, "grLast_8021C6AC", 0, 0},
    {0x80225194, "Stage_80225194", 0, 0},
    {0x803456A8, "OSReport", 4, 0},
    {0x803732E8, "TUL_JObjSetMtxDirtySub", 1, 0},
    {0x80380528, "TUL_Randf", 0, 0},
    {0x80380580, "TUL_Randi", 1, 0},
    {0x80388220, "__assert", 3, 0},
    {0x8038FD54, "TUL_GObj_SetupProc", 3, 0},
    {0x8039069C, "GObj_SetupGXLink", 4, 0},
    {0x803909D8, "TUL_GObjGXLink_803909D8", 2, 0},
};
inline constexpr u32 kWorldPos = 0x8000B1CC, kNormalize = 0x8000D2EC, kSub = 0x8000D4C4, kEuler = 0x8000DFF4,
                     kLibStep = 0x800115F4, kBackground = 0x80030740, kQuake = 0x80030E44, kCamFar = 0x800311CC,
                     kCamNear = 0x800311DC, kHp = 0x8016ECE8, kStartQueue = 0x801C10B8, kStageGObj = 0x801C14D0,
                     kFogFlag = 0x801C1E00, kFogSet = 0x801C205C, kFogGet = 0x801C2090, kMapGObj = 0x801C2BA4,
                     kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4,
                     kJointOf = 0x801C3FA4, kParam = 0x801C49F8, kRemove = 0x801C4A08, kHold = 0x801C7980,
                     kRate = 0x801C7A94, kPlay = 0x801C7FF8, kBlend = 0x801C8098, kFirstAnim = 0x801C8138,
                     kAnimState = 0x801C8318, kAnimEnded = 0x801C83D0, kAnimFlag = 0x801C84A4,
                     kMaterialClass = 0x801C94D8, kMaterialAnim = 0x801C9604, kMaterialStep = 0x801C9698,
                     kMaterialDone = 0x801C96E8, kTrail = 0x801C96F8, kTrailEnd = 0x801C9834, kJointTrails = 0x801C9854,
                     kEnemies = 0x801CAE04, kSelection = 0x80225194, kReport = 0x803456A8, kDirty = 0x803732E8,
                     kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220, kSetupProc = 0x8038FD54,
                     kSetupLink = 0x8039069C, kLinkBeside = 0x803909D8;
inline constexpr u32 kDisplay = 0x801C5DB0;
inline constexpr u32 kThroughCount = 0;  // a call through the count register, in planted code
// The nine map colour setters in slot order (+0xB8 first).
inline constexpr u32 kSetters[] = {0x801C052C, 0x801C05D4, 0x801C0544, 0x801C058C, 0x801C05EC,
                                   0x801C05A4, 0x801C055C, 0x801C05BC, 0x801C0574};

// Guest data.
inline constexpr u32 kParamWord = 0x804D6AD0, kStageFlags = 0x8049E754, kCallbacks = 0x803E7EBC,
                     kPartRecords = 0x803E8010, kFileName = 0x803E7EB0, kReportFormat = 0x803E7FC4;
inline constexpr u32 kFadeColours[] = {0x804DBBD4, 0x804DBBD8, 0x804DBBDC, 0x804DBBE0};
inline constexpr u32 kParams = 0x80640000;

// Map object n, its Ground record and its root joint.
constexpr u32 obj(u32 n) { return 0x80600000 + 0x1000 * n; }
constexpr u32 rec(u32 n) { return obj(n) + 0x400; }
constexpr u32 root(u32 n) { return obj(n) + 0x800; }
inline constexpr u32 kJoint5 = 0x80680000, kGenerator = 0x80690000, kPlacement = 0x80691000;

// bg_flags of the platform object, bit n counted from the top of the word.
constexpr u32 top_bit(u32 n) { return 0x80000000u >> n; }
inline constexpr u32 kWaiting = top_bit(0), kHalted = top_bit(1), kDue = top_bit(18), kIdle = top_bit(19);
constexpr u32 phase_bits(u32 phase) { return (phase & 0xFFFF) << 14; }

// What the __assert stand-in throws: the guest's assert does not return.
struct AssertStop {};

inline f64 single_of(u32 bits) { return f64(std::bit_cast<f32>(bits)); }
inline u32 bits_of(f32 v) { return std::bit_cast<u32>(v); }

class World {
 public:
  testing::PortFixture f;
  // Answers of the stand-ins.
  std::vector<u32> map_gobjs = std::vector<u32>(16, 0);  // Ground_GetMapGObj by index
  std::set<u32> uncreatable;                             // indexes Ground_GetStageGObj answers 0 for
  std::deque<u32> randi;                                 // TUL_Randi answers in turn, then 0
  std::deque<f64> randf;                                 // TUL_Randf answers in turn, then 0.0
  u32 selection = 0x20;
  f64 hp = 1.0;
  std::deque<u32> anim_ended;  // grAnime_801C83D0 answers in turn, then 1
  u32 anim_flag = 0, anim_state = 0, material_done = 1, joint_answer = kJoint5, trail_answer = kGenerator;
  bool fog = true;
  std::vector<u8> fog_colour = {0, 30, 0, 0x99};
  std::vector<std::vector<u8>> slot_colours;  // the colours the slot setters were given, in order

  World() {
    f.register_unit("vantor/gr/grlast");
    for (const Callee& c : kCallees)
      if (c.addr < 0x8021A620 || c.addr > 0x8021C748) f.stub(c.addr);
    for (const u32 s : kSetters)
      f.stub(s, [this](rt::Cpu& c) { slot_colours.push_back(bytes(c.regs.gpr[3], 4)); });
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = pop(randi, 0u); });
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 v = pop(randf, 0.0);
      c.regs.fpr[1] = {v, v};
    });
    f.stub(kHp, [this](rt::Cpu& c) { c.regs.fpr[1] = {hp, hp}; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kStageGObj,
           [this](rt::Cpu& c) { c.regs.gpr[3] = uncreatable.count(c.regs.gpr[3]) ? 0 : obj(c.regs.gpr[3]); });
    f.stub(kMapGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = map_gobjs.at(c.regs.gpr[3]); });
    f.stub(kSelection, [this](rt::Cpu& c) { c.regs.gpr[3] = selection; });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = pop(anim_ended, 1u); });
    f.stub(kAnimFlag, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_flag; });
    f.stub(kAnimState, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_state; });
    f.stub(kMaterialDone, [this](rt::Cpu& c) { c.regs.gpr[3] = material_done; });
    f.stub(kJointOf, [this](rt::Cpu& c) { c.regs.gpr[3] = joint_answer; });
    f.stub(kTrail, [this](rt::Cpu& c) { c.regs.gpr[3] = trail_answer; });
    f.stub(kFogGet, [this](rt::Cpu& c) {
      if (!fog) {
        c.regs.gpr[3] = 0;
        return;
      }
      for (u32 i = 0; i < 4; ++i) rt::write8(c, c.regs.gpr[3] + i, fog_colour[i]);
      c.regs.gpr[3] = 1;
    });
    for (u32 n = 0; n < 10; ++n) {
      f.set_u32(obj(n) + 0x28, root(n));
      f.set_u32(obj(n) + 0x2C, rec(n));
      f.set_u32(rec(n) + 0x04, obj(n));
      f.set_u32(rec(n) + 0x14, n);
      f.set_u32(root(n) + 0x14, 0x40);
    }
    // The creator finds its callees' sites in its guest code.
    plant_calls(kCreate, {kStageGObj, kReport, kSetupLink, kThroughCount, kSetupProc});
    f.set_u32(kParamWord, kParams);
    for (u32 k = 0; k < 4; ++k) f.set_u32(kParams + 4 * k, 0x80710000 + 0x111 * (k + 1));
  }

  // Part records: map index, main joint, side joint (-1: none), side animation.
  void set_part_records(const std::vector<std::array<i16, 4>>& records) {
    for (u32 i = 0; i < records.size(); ++i)
      for (u32 k = 0; k < 4; ++k) f.set_u16(kPartRecords + 8 * i + 2 * k, u16(records[i][k]));
  }

  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f64 single(u32 a) { return single_of(word(a)); }
  std::vector<u8> bytes(u32 a, u32 n) {
    std::vector<u8> out;
    for (u32 i = 0; i < n; ++i) out.push_back(rt::read8(f.cpu(), a + i));
    return out;
  }
  u32 phase() { return (word(rec(3) + 0xC4) >> 14) & 0xFFFF; }

  // The recorded calls as "name(ints in hexadecimal, floats)", in order;
  // `only` keeps the calls of those callees.
  std::vector<std::string> log(std::initializer_list<u32> only = {}) const {
    std::vector<std::string> out;
    for (const testing::StubCall& call : f.calls()) {
      if (only.size() != 0 && std::find(only.begin(), only.end(), call.target) == only.end()) continue;
      out.push_back(text(call));
    }
    return out;
  }
  static std::string text(const testing::StubCall& call) {
    const Callee* callee = nullptr;
    for (const Callee& c : kCallees)
      if (c.addr == call.target) callee = &c;
    std::string args;
    const u32 ints = callee ? callee->ints : 1, floats = callee ? callee->floats : 0;
    for (u32 i = 0; i < ints; ++i) args += fmt::format("{}{:X}", args.empty() ? "" : ", ", call.r[i]);
    for (u32 i = 0; i < floats; ++i) args += fmt::format("{}{}", args.empty() ? "" : ", ", call.f[i]);
    return callee ? fmt::format("{}({})", callee->name, args) : fmt::format("{:08X}({})", call.target, args);
  }
  std::vector<u32> args_of(u32 target, u32 reg) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }

  // Guest code of `function` that is nothing but `bl`s to the targets listed
  // (a bctrl for kThroughCount),
  // from its second word on, so that each call's return address tells which
  // of them the port took; `site_of` gives, per call of `target` made from
  // `function`, the rank of its bl among that target's bls (-1: none).
  void plant_calls(u32 function, const std::vector<u32>& targets) {
    for (u32 k = 0; k < targets.size(); ++k) {
      const u32 pc = function + 4 + 4 * k;
      f.set_u32(pc, targets[k] == kThroughCount ? 0x4E800421 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
    }
    planted_[function] = targets;
  }
  std::vector<int> site_of(u32 function, u32 target) const {
    const std::vector<u32>& targets = planted_.at(function);
    std::vector<int> out;
    for (const auto& c : f.calls_to(target)) {
      int rank = -1, seen = 0;
      for (u32 k = 0; k < targets.size(); ++k) {
        if (targets[k] != target) continue;
        if (c.lr == function + 8 + 4 * k) rank = seen;
        ++seen;
      }
      out.push_back(rank);
    }
    return out;
  }

 private:
  template <typename T>
  static T pop(std::deque<T>& q, T otherwise) {
    if (q.empty()) return otherwise;
    const T v = q.front();
    q.pop_front();
    return v;
  }
  std::map<u32, std::vector<u32>> planted_;
};

}  // namespace korv::game::stage_last_world
