#pragma once
// The gildwater stage on the port fixture: map objects with GObjs, Ground
// records and root joints, model parts per object, the parameter block, and
// every callee a stand-in whose answers the tests set through members (a
// second stand-in at one address would record each call twice).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "stage_call_sites.h"
#include "stage_stores.h"

namespace korv::game::stage_gildwater_fixture {

inline constexpr u32 kObjects = 0x80600000, kJoints = 0x80680000, kParams = 0x80640000, kHeap = 0x80660000;
inline constexpr u32 kColl = 0x80670000, kWind = 0x80671000, kOut = 0x80672000;
inline constexpr u32 kParamGlobal = 0x804D6A10, kStageFlags = 0x8049E754, kStageId = 0x8049E750;
inline constexpr u32 kCallbacks = 0x803E4E34, kBlockJoints = 0x803E4FF0, kViewTable = 0x803E5014,
                     kTouchJoints = 0x804D4790, kChainName = 0x803E4F44;
// The assert tests compare kUnitFile, kJointFile, kNullJoint and kQuatJoint with the pointers
// passed in r3 and r5, so the addresses must match even if the text behind them would read the
// same.
inline constexpr u32 kCreateReport = 0x803E4F00, kUnitFile = 0x803E4F24, kJointFile = 0x804D4780,
                     kNullJoint = 0x803E50DC, kQuatJoint = 0x803E4FC8;

// Callees.
inline constexpr u32 kWorld = 0x8000B1CC, kVecAdd = 0x8000D46C, kVecSub = 0x8000D4C4, kVecDiff = 0x8000D4F8,
                     kListStep = 0x800115F4, kWindNew = 0x80011A50, kAtan2 = 0x80022C30, kCamMode = 0x8003010C,
                     kInView = 0x8003118C, kRefresh = 0x80055E9C, kFromLine = 0x80056B6C, kKeep = 0x80057424,
                     kJointOn = 0x80057638, kJointOff = 0x80057BC0, kSetCb = 0x800580C8, kPairs = 0x80058560,
                     kPause = 0x801A45E8, kScale = 0x801C0498, kDefer = 0x801C10B8, kStageGObj = 0x801C14D0,
                     kMapGObj = 0x801C2BA4, kSlot = 0x801C2D0C, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0,
                     kCollKeep = 0x801C32AC, kCollOf = 0x801C32D4, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4,
                     kPart = 0x801C3FA4, kParam = 0x801C49F8, kDisplay = 0x801C5DB0, kArchive = 0x801C6324,
                     kAnimWalk = 0x801C752C, kAnimRate = 0x801C7A94, kAnimRewind = 0x801C7BA0, kAnimFrom = 0x801C7FF8,
                     kAnimAttach = 0x801C8098, kAnim = 0x801C8138, kAnimEnded = 0x801C83D0, kChainSet = 0x801C9B20,
                     kChainStep = 0x801C9B8C, kGenerator = 0x801CAE04, kBottom = 0x80224A98, kCamOffset = 0x80224BF8,
                     kCos = 0x80326240, kSin = 0x803263D4, kOsReport = 0x803456A8, kDObjSet = 0x8035DDB8,
                     kDObjClear = 0x8035DDD0, kAObjSetFlags = 0x8036401C, kGetDObj = 0x80371BEC, kHide = 0x80371D9C,
                     kShow = 0x80371F9C, kDirty = 0x803732E8, kAlloc = 0x8037F1E4, kPublic = 0x80380358,
                     kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220, kSetupProc = 0x8038FD54,
                     kGxLink = 0x8039069C;

// The unit's own functions.
inline constexpr u32 kSetUp = 0x801FF168, kStart = 0x801FF29C, kCreate = 0x801FF2C8, kPlainInit = 0x801FF3B4,
                     kLayerInit = 0x801FF3F0, kMainStart = 0x801FF444, kMainInit = 0x801FF5B4,
                     kMainStep = 0x801FF6D4, kCopyInit = 0x801FF73C, kChainInit = 0x801FF7A4,
                     kChainFrame = 0x801FF8E4, kPathInit = 0x801FF924, kPathStep = 0x801FFADC,
                     kTouchInit = 0x80200074, kTouchStep = 0x80200154, kTouchContact = 0x80200460,
                     kReset = 0x80200540, kPivotContact = 0x80200578, kTilt = 0x8020071C, kSinkInit = 0x80200B48,
                     kSinkStep = 0x80200C04, kSinkContact = 0x802010A4, kWindStep = 0x80201110, kWalk = 0x80201288,
                     kViewInit = 0x80201410, kViewStep = 0x80201588, kDisplacement = 0x80201918,
                     kBlockLine = 0x80201988, kShowDObjs = 0x80201B60, kRender = 0x80201BE0;

// An object and its Ground share one 0x1000 block, with the Ground at +0x100: gobj(1) is
// 0x80601000, ground(1) 0x80601100. Object numbers must stay below 64, because gobj(64) would land
// on kParams.
constexpr u32 gobj(u32 n) { return kObjects + 0x1000 * n; }
constexpr u32 ground(u32 n) { return gobj(n) + 0x100; }
constexpr u32 root(u32 n) { return kJoints + 0x1000 * n; }
// Model part j of map object n, as Ground_801C3FA4 finds it.
constexpr u32 part(u32 n, u32 j) { return 0x80700000 + 0x8000 * n + 0x100 * j; }
// The constructor stores this at +0x14 of the Ground, where the guest code reads the index it
// passes on to kInitColl and kAnim.
constexpr u32 map_index(u32 n) { return n; }

// Comparing bit patterns tells -0.0 from 0.0, which a float comparison treats as equal.
inline u32 bits(f32 x) { return std::bit_cast<u32>(x); }
inline f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
inline void store_single(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The assert does not return.
struct AssertStop {
  // Taken from r4 of the assert call.
  u32 line;
};

struct GildwaterStage : ::testing::Test {
  testing::PortFixture f;
  u32 created = 0;                             // creations so far: object 10 + n
  bool creation_fails = false;
  u32 present = ~0u;                           // bit n: map object n exists
  std::set<std::pair<u32, u32>> missing_parts;  // (object, part) without a joint
  u32 line_joint = 0;
  u32 anim_ended = 0;
  // Holds full joint addresses, which the kInView handler rebuilds from the x coordinate it is
  // given.
  std::set<u32> in_view;                       // joints whose world position is in view
  u32 pauses[3] = {0, 0, 0};                   // gm_GetDbPauseFlag(1), (2), Camera_8003010C
  u32 archive = 0x80673000, chain_data = 0x80674000;
  u32 heap = kHeap;
  // The two queues answer kRandi and kRandf in the order a test filled them; once a queue is empty
  // the answer is 0.
  std::deque<u32> draws;
  std::deque<f32> randfs;
  f32 atan2_answer = 0.0f;
  f64 bottom = -100.0;
  std::map<u32, std::vector<u32>> dobjs;  // joint -> its display objects
  std::map<u32, std::array<f32, 3>> world_at;  // joint -> its world position, where a test sets one
  bool asserts_stop = true;  // every __assert throws AssertStop
  u32 stop_line = 0;         // otherwise only the one at this line

  GildwaterStage() {
    f.register_unit("vantor/gr/grgildwater");
    // These callees get no handler, so a test learns about them from the call record and not from
    // an answer.
    for (const u32 s : {kListStep, kRefresh, kKeep, kJointOn, kJointOff, kSetCb, kPairs, kDefer, kSlot, kInitColl,
                        kUpdateColl, kCollKeep, kCamLimits, kBlast, kAnimWalk, kAnimRate, kAnimRewind, kAnimFrom,
                        kAnimAttach, kAnim, kChainSet, kChainStep, kGenerator, kOsReport, kDObjSet, kDObjClear,
                        kHide, kShow, kDirty, kSetupProc, kGxLink, kDisplay})
      f.stub(s);
    // With asserts_stop false, an assert at a line other than stop_line returns, and the guest
    // code runs on past its failed check.
    f.stub(kAssert, [this](rt::Cpu& c) {
      if (asserts_stop || c.regs.gpr[4] == stop_line) throw AssertStop{c.regs.gpr[4]};
    });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // The first creation gives gobj(10). A failed one returns null and leaves the counter alone.
    // The loop at the end of the constructor links objects up to 19, so an eleventh creation would
    // return one without a Ground or root joint.
    f.stub(kStageGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = creation_fails ? 0 : gobj(10 + created++); });
    // The range test comes before the shift, since shifting a 32-bit value by 32 or more is
    // undefined. An index of 32 or above, which includes a negative one read as unsigned, gives
    // null.
    f.stub(kMapGObj, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      c.regs.gpr[3] = n < 32 && ((present >> n) & 1) ? gobj(n) : 0;
    });
    f.stub(kFromLine, [this](rt::Cpu& c) { c.regs.gpr[3] = line_joint; });
    // Recovers the object number from the GObj address, so 0x80605000 gives 5. The pointer has to
    // come from gobj(): a null one would wrap to a huge number and still yield an address.
    f.stub(kPart, [this](rt::Cpu& c) {
      const u32 n = (c.regs.gpr[3] - kObjects) / 0x1000, j = c.regs.gpr[4];
      c.regs.gpr[3] = missing_parts.count({n, j}) ? 0 : part(n, j);
    });
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {1.25, 1.25}; });
    f.stub(kAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = heap; });
    // Gives a different nonzero answer for each r4, for example 0x10067 for 3, so a result stored
    // in the wrong place can be noticed.
    f.stub(kCollOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00010000 + 100 + c.regs.gpr[4]; });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_ended; });
    f.stub(kArchive, [this](rt::Cpu& c) { c.regs.gpr[3] = archive; });
    f.stub(kPublic, [this](rt::Cpu& c) { c.regs.gpr[3] = chain_data; });
    f.stub(kWindNew, [](rt::Cpu& c) { c.regs.gpr[3] = kWind; });
    f.stub(kPause, [this](rt::Cpu& c) { c.regs.gpr[3] = pauses[c.regs.gpr[3] == 2 ? 1 : 0]; });
    f.stub(kCamMode, [this](rt::Cpu& c) { c.regs.gpr[3] = pauses[2]; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f32 r = randfs.empty() ? 0.0f : randfs.front();
      if (!randfs.empty()) randfs.pop_front();
      c.regs.fpr[1] = {r, r};
    });
    f.stub(kAtan2, [this](rt::Cpu& c) { c.regs.fpr[1] = {atan2_answer, atan2_answer}; });
    // Cosine and sine ignore their angle and are not a matching pair. Both values are exact in
    // binary, and their different size and sign make a swapped use visible in the result.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {-0.25, -0.25}; });
    f.stub(kBottom, [this](rt::Cpu& c) { c.regs.fpr[1] = {bottom, bottom}; });
    // Returns the head of the joint's list; the rest is reached through the links that set_dobjs()
    // writes.
    f.stub(kGetDObj, [this](rt::Cpu& c) {
      const auto it = dobjs.find(c.regs.gpr[3]);
      c.regs.gpr[3] = it == dobjs.end() || it->second.empty() ? 0 : it->second.front();
    });
    // A joint's world position: as the test set it, else x its address' low
    // 24 bits (exact in a single), y and z fixed.
    f.stub(kWorld, [this](rt::Cpu& c) {
      if (const auto it = world_at.find(c.regs.gpr[3]); it != world_at.end()) {
        for (u32 k = 0; k < 3; ++k) store_single(c, c.regs.gpr[5] + 4 * k, it->second[k]);
        return;
      }
      store_single(c, c.regs.gpr[5], f32(c.regs.gpr[3] & 0xFFFFFF));
      store_single(c, c.regs.gpr[5] + 4, 2.0f);
      store_single(c, c.regs.gpr[5] + 8, -3.0f);
    });
    // Undoes the kWorld encoding: part(1, 8) is 0x80708800, its x becomes 7374848 (0x708800), and
    // the OR puts the top byte back. A position set through world_at needs an x that encodes its
    // joint in the same way to count as in view, and a negative x must not get here, as its
    // conversion to u32 is undefined.
    f.stub(kInView, [this](rt::Cpu& c) {
      const u32 joint = 0x80000000 | u32(single_at(c, c.regs.gpr[3]));
      c.regs.gpr[3] = in_view.count(joint) ? 1 : 0;
    });
    f.stub(kCamOffset, [](rt::Cpu& c) {
      store_single(c, c.regs.gpr[3], 10.0f);
      store_single(c, c.regs.gpr[3] + 4, 20.0f);
      store_single(c, c.regs.gpr[3] + 8, 0.0f);
    });
    // Covers the fixed map objects and the ten that kStageGObj can hand out first.
    for (u32 n = 0; n < 20; ++n) {
      f.set_u32(gobj(n) + 0x28, root(n));
      f.set_u32(gobj(n) + 0x2C, ground(n));
      f.set_u32(ground(n) + 0x14, map_index(n));
    }
    f.set_u32(kParamGlobal, kParams);
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
  }
  // The display objects of a joint chained through their +4 words.
  void set_dobjs(u32 joint, const std::vector<u32>& list) {
    dobjs[joint] = list;
    // The last object gets a zero link, which ends the chain: for {a, b}, a+4 holds b and b+4
    // holds 0.
    for (u32 i = 0; i < list.size(); ++i) f.set_u32(list[i] + 4, i + 1 < list.size() ? list[i + 1] : 0);
  }
  // Arguments go into r3 upward. Registers beyond the list keep what an earlier call left in them,
  // so a test must pass each argument the function reads.
  std::vector<std::string> run(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return testing::store_texts(f.call(addr));
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return single_at(f.cpu(), a); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  std::vector<u32> args_of(u32 target, u32 reg) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
  // Return addresses relative to the caller's start, which tell apart several call sites of the
  // same target.
  std::vector<u32> offsets(u32 caller, u32 target) { return testing::return_offsets(f, caller, target); }
};

using stage_call_sites::site;

}  // namespace korv::game::stage_gildwater_fixture
