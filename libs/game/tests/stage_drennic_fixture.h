/*
 * Tests derive from DrennicFixture to call the unit's ports by guest address with every outside
 * callee replaced by a stub. The stubs answer from the fixture's public members, so a test fills
 * those before the call and afterwards inspects the recorded calls, the write log or guest memory.
 * Creating a map object through its stub also records it, which is how later lookups find it. Call
 * sites are compared as return offsets from the start of a function, and site_offsets and layout
 * work out the expected ones from the list of planted calls.
 */
#pragma once
// The ship stage unit on the port fixture: every callee a recording stand-in,
// map objects n at fixture addresses (GObj, Ground record, root joint), the
// joints that Ground_801C3FA4 hands out per object, world positions per
// joint, queued TUL_Randi answers, and the call sites the creation function's
// guest code holds.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tests/stores_outside_stack.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/hooks.h"

namespace korv::game::stage_drennic_fixture {

// Map object n: its GObj, Ground record and root joint; joint k of the
// object that GObj o is (o = 0 .. 15).
constexpr u32 gobj(u32 n) { return 0x80600000 + 0x1000 * n; }
// Objects are 0x1000 bytes apart in each of the three areas, so the same n picks matching
// addresses: object 3 has its record at 0x80703000 and its root at 0x80803000.
constexpr u32 ground(u32 n) { return 0x80700000 + 0x1000 * n; }
constexpr u32 root(u32 n) { return 0x80800000 + 0x1000 * n; }
// An object has room for 64 joints before the next one's begin. Joint 5 of object 2 is 0x80908500.
constexpr u32 joint(u32 n, u32 k) { return 0x80900000 + 0x4000 * n + 0x100 * k; }
// Reached in two ways that must agree: through the word at kParamGlobal and as the answer of
// Ground_GetYakumonoParam.
constexpr u32 kParams = 0x80A00000;

inline constexpr u32 kParamGlobal = 0x804D6A30, kCurrentSlot = 0x804D6A34, kCountdown = 0x804D6A38,
                     kBodiesIdle = 0x804D6A3C, kBusy = 0x804D6A40, kSlotShips = 0x803E5368,
                     kSlotKinds = 0x803E5374, kSlotSets = 0x803E5380, kCallbacks = 0x803E538C,
                     kStageInfo = 0x8049E6C8, kStageId = 0x8049E750, kStageFlags = 0x8049E754;
inline constexpr u32 kAnimTable = 0x803E5530, kOffsets = 0x803E5560, kBodyIds = 0x803E55F0,
                     kIdleAnims = 0x803E5644, kPlatformIds = 0x803E566C, kPlatformJoints = 0x803E5680,
                     kCarriers = 0x803E56A0;
inline constexpr u32 kUnitFile = 0x803E5524, kJointFile = 0x804D47C0, kNullJoint = 0x804D47C8,
                     kNullVector = 0x803E5694, kQuaternion = 0x803E561C;

inline constexpr u32 lb_8000B1CC = 0x8000B1CC, lb_8000C2F8 = 0x8000C2F8, lb_80011A50 = 0x80011A50,
                     lb_800115F4 = 0x800115F4, lbAudioAx_800237A8 = 0x800237A8, lbAudioAx_80024D78 = 0x80024D78,
                     Player_GetPlayerSlotType = 0x8003241C, Player_LoadPlayerCoords = 0x800326CC,
                     mpJointFromLine = 0x80056B6C, mpJointListAdd = 0x80057638, mpLib_80057BC0 = 0x80057BC0,
                     Ground_801C0498 = 0x801C0498, Ground_801C10B8 = 0x801C10B8, Ground_GetStageGObj = 0x801C14D0,
                     Ground_GetMapGObj = 0x801C2BA4, Ground_InitMapColl = 0x801C2ED0,
                     Ground_UpdateMapColl = 0x801C2FE0, Ground_801C39C0 = 0x801C39C0, Ground_801C3BB4 = 0x801C3BB4,
                     Ground_801C3FA4 = 0x801C3FA4, Ground_801C498C = 0x801C498C,
                     Ground_GetYakumonoParam = 0x801C49F8, Ground_801C4A08 = 0x801C4A08,
                     Ground_801C4E70 = 0x801C4E70, Ground_801C53EC = 0x801C53EC, Ground_801C5440 = 0x801C5440,
                     grDisplay_801C5DB0 = 0x801C5DB0, grAnime_801C7FF8 = 0x801C7FF8, grAnime_801C8098 = 0x801C8098,
                     grAnime_801C8138 = 0x801C8138, grAnime_801C8318 = 0x801C8318, grAnime_801C83D0 = 0x801C83D0,
                     grAnime_801C84A4 = 0x801C84A4, grMaterial_801C9604 = 0x801C9604,
                     grYelkGenerator_801CAE04 = 0x801CAE04, vorshTaunt_801E2550 = 0x801E2550,
                     grPelvorn_801E2598 = 0x801E2598, grPelvorn_801E25C4 = 0x801E25C4,
                     grPelvorn_801E2738 = 0x801E2738, grPelvorn_801E277C = 0x801E277C,
                     Stage_GetBlastZoneRightOffset = 0x80224B38, Stage_GetBlastZoneLeftOffset = 0x80224B50,
                     Stage_GetBlastZoneTopOffset = 0x80224B68, Stage_GetBlastZoneBottomOffset = 0x80224B80,
                     Stage_80225194 = 0x80225194, it_802E7654 = 0x802E7654, ifStatus_802F6898 = 0x802F6898,
                     ifStatus_802F68F0 = 0x802F68F0, un_802FF570 = 0x802FF570, un_802FF620 = 0x802FF620,
                     OSReport = 0x803456A8, TUL_AObjSetFlags = 0x8036401C, TUL_AObjReqAnim = 0x8036410C,
                     TUL_ForeachAnim = 0x80364C08, TUL_JObjGetFlags = 0x80371CE8, TUL_JObjSetFlagsAll = 0x80371D9C,
                     TUL_JObjClearFlagsAll = 0x80371F9C, TUL_JObjSetMtxDirtySub = 0x803732E8,
                     TUL_Randf = 0x80380528, TUL_Randi = 0x80380580, TUL_GObj_SetupProc = 0x8038FD54,
                     GObj_SetupGXLink = 0x8039069C, kAssert = 0x80388220, TUL_SisLib_803A5F50 = 0x803A5F50;
// Grouped in an array because the constructor gives them all the same plain recording stub.
inline constexpr u32 kSetters[] = {0x801C052C, 0x801C05D4, 0x801C0544, 0x801C058C, 0x801C05EC,
                                   0x801C05A4, 0x801C055C, 0x801C05BC, 0x801C0574};

// The constructor plants branches here, so recorded return addresses can be measured from this
// start.
inline constexpr u32 kCreate = 0x80203EAC;

inline std::string fmt_hex(u32 v) { return fmt::format("{:08X}", v); }
inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline f32 single(u32 b) { return std::bit_cast<f32>(b); }

// The object number of a fixture GObj.
inline u32 object_of(u32 g) { return (g - gobj(0)) / 0x1000; }

// The stubs capture this and read the members at call time, so a change between two calls takes
// effect on the second.
struct DrennicFixture : ::testing::Test {
  testing::PortFixture f;
  // Answers are taken from the front, and an empty queue answers 0, so a test that forgets a draw
  // gets 0 and no failure.
  std::deque<u32> draws;
  f64 randf = 0.5, stage_scale = 2.0;
  u32 selected = 0;
  // Indexed by map id and zero until the object is created. Ids must stay below 16, the number of
  // objects the constructor links up.
  std::vector<u32> map_gobjs = std::vector<u32>(16, 0);
  std::set<u32> uncreatable;  // ids Ground_GetStageGObj refuses
  // Each vector needs three elements, since the stub reads x, y and z without asking for the size.
  std::map<u32, std::vector<f32>> positions;  // world positions by joint
  // Joint 5 of object 2 is entered as 0x205, so k has to stay below 0x100 to keep clear of the
  // object number.
  std::set<u32> missing_joints;               // (object << 8 | k) that Ground_801C3FA4 has not
  std::vector<testing::StubCall> watched;     // calls of the unit's own ports being watched

  // Records the calls of the port at addr as they begin, the port still running.
  void watch(u32 addr) {
    // The hook fires on entry, while the argument registers and the link register still hold what
    // the caller set.
    rt::add_hook(f.cpu(), addr,
                 rt::make_hook([this, addr](rt::Cpu& c) { watched.push_back(testing::StubCall::of(c, addr)); }));
  }
  // The link register holds the address after the branch, so a call made at fn + 0x10 is listed as
  // 0x14, the same convention as site_offsets.
  std::vector<u32> watched_offsets(u32 fn, u32 target) {
    std::vector<u32> out;
    for (const auto& c : watched)
      if (c.target == target) out.push_back(c.lr - fn);
    return out;
  }

  DrennicFixture() {
    f.register_unit("vantor/gr/grdrennic");
    for (const u32 s :
         {lb_8000C2F8, lb_80011A50, lb_800115F4, lbAudioAx_800237A8, lbAudioAx_80024D78, Player_LoadPlayerCoords,
          mpJointListAdd, mpLib_80057BC0, Ground_801C10B8, Ground_InitMapColl, Ground_UpdateMapColl,
          Ground_801C39C0, Ground_801C3BB4, Ground_801C4A08, Ground_801C4E70, Ground_801C53EC, Ground_801C5440,
          grAnime_801C7FF8, grAnime_801C8098, grAnime_801C8138, grMaterial_801C9604, grYelkGenerator_801CAE04,
          vorshTaunt_801E2550, grPelvorn_801E25C4, grPelvorn_801E2738, grPelvorn_801E277C, it_802E7654,
          ifStatus_802F6898, ifStatus_802F68F0, un_802FF570, un_802FF620, OSReport, TUL_AObjSetFlags,
          TUL_AObjReqAnim, TUL_ForeachAnim, TUL_JObjSetFlagsAll, TUL_JObjClearFlagsAll, TUL_JObjSetMtxDirtySub,
          kAssert, TUL_SisLib_803A5F50, GObj_SetupGXLink, TUL_GObj_SetupProc})
      f.stub(s);
    // These get no answer of their own; only the fact and the arguments of the call are of
    // interest.
    for (const u32 s : kSetters) f.stub(s);
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    // A floating-point result is returned in f1, and both halves of the paired register are set so
    // neither keeps an old value.
    f.stub(TUL_Randf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    f.stub(Ground_801C0498, [this](rt::Cpu& c) { c.regs.fpr[1] = {stage_scale, stage_scale}; });
    f.stub(Ground_GetYakumonoParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(Stage_80225194, [this](rt::Cpu& c) { c.regs.gpr[3] = selected; });
    f.stub(Ground_801C3FA4, [this](rt::Cpu& c) {
      const u32 o = object_of(c.regs.gpr[3]), k = c.regs.gpr[4];
      // The key is built just as missing_joints describes, and a missing joint is answered with
      // null.
      c.regs.gpr[3] = missing_joints.count(o << 8 | k) ? 0 : joint(o, k);
    });
    f.stub(Ground_GetStageGObj, [this](rt::Cpu& c) {
      const u32 id = c.regs.gpr[3];
      // The object number is the map id itself. A refused id returns null and leaves map_gobjs as
      // it was.
      const u32 g = uncreatable.count(id) ? 0 : gobj(id);
      if (g != 0) map_gobjs[id] = g;
      c.regs.gpr[3] = g;
    });
    // An id not yet created answers 0, and at() throws for one outside the 16 objects.
    f.stub(Ground_GetMapGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = map_gobjs.at(c.regs.gpr[3]); });
    // These return a value, so they answer 0 outright; otherwise the caller's first argument,
    // still in r3, could pass for the result.
    for (const u32 s : {grAnime_801C8318, grAnime_801C83D0, grAnime_801C84A4, Ground_801C498C, grPelvorn_801E2598,
                        TUL_JObjGetFlags, Player_GetPlayerSlotType, mpJointFromLine})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(lb_8000B1CC, [this](rt::Cpu& c) {
      // A joint without a planted position is put at the origin, written as three zero words
      // through the pointer in r5.
      const auto it = positions.find(c.regs.gpr[3]);
      for (u32 k = 0; k < 3; ++k)
        rt::write32(c, c.regs.gpr[5] + 4 * k, it == positions.end() ? 0 : bits(it->second[k]));
    });
    // Links each GObj to its record at 0x2C and its root joint at 0x28, and numbers the record
    // with its own map id.
    for (u32 n = 0; n < 16; ++n) {
      f.set_u32(gobj(n) + 0x2C, ground(n));
      f.set_u32(gobj(n) + 0x28, root(n));
      f.set_u32(ground(n) + 0x14, n);
    }
    f.set_u32(kParamGlobal, kParams);
    // Position in the list fixes the call site, one instruction each: the first call returns to
    // kCreate + 4 and the last to kCreate + 0x14. The zero holds a place with no callee, so
    // removing it would shift the site after it.
    plant_calls(f, kCreate, {Ground_GetStageGObj, OSReport, GObj_SetupGXLink, 0, TUL_GObj_SetupProc});
  }

  void call(u32 addr, std::initializer_list<u32> args = {}) {
    // Integer arguments go in registers from r3 upwards. Floating-point arguments are not handled
    // here and must be set on the cpu beforehand.
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  // The call with its stores, in order.
  mem::WriteLog call_and_log(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    // The log comes from the same f.call that call() makes and ignores.
    return f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 flt(u32 a) { return single(word(a)); }
  // The second parameter is a register number, not a position: 3 is the first argument, 4 the
  // second.
  std::vector<u32> args_of(u32 target, u32 reg = 3) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
  // The targets of the recorded calls, in order, of those in `only`.
  std::vector<u32> order_of(std::initializer_list<u32> only) {
    // Calls to other targets are dropped, so the result shows relative order only. A target named
    // twice in the list would appear twice for each call.
    std::vector<u32> out;
    for (const auto& c : f.calls())
      for (const u32 t : only)
        if (c.target == t) out.push_back(t);
    return out;
  }
  // Offsets (from `fn`) after the planted sites numbered `sites` of `target`,
  // the code having been planted with `planted`.
  static std::vector<u32> site_offsets(const std::vector<u32>& planted, u32 target, std::vector<u32> sites) {
    std::vector<u32> at;
    // Entry k is the instruction at 4k and returns to 4k + 4. With A, B, A planted, site 1 of A is
    // entry 2 and gives 12.
    for (u32 k = 0; k < planted.size(); ++k)
      if (planted[k] == target) at.push_back(4 * k + 4);
    std::vector<u32> out;
    // Sites count from 0 among the calls of this target, and at() throws if fewer were planted.
    for (const u32 s : sites) out.push_back(at.at(s));
    return out;
  }
  // Gives the offsets actually recorded by the stubs, to set beside those from site_offsets.
  std::vector<u32> return_offsets(u32 fn, u32 target) { return testing::return_offsets(f, fn, target); }
};

// `n` calls of each callee in turn, as plant_call_counts lays them out.
inline std::vector<u32> layout(const std::vector<std::pair<u32, u32>>& callees) {
  // Two calls of A and one of B give A, A, B, so B's site 0 returns at 12. A count of 0 adds
  // nothing.
  std::vector<u32> targets;
  for (const auto& [callee, n] : callees) targets.insert(targets.end(), n, callee);
  return targets;
}

}  // namespace korv::game::stage_drennic_fixture
