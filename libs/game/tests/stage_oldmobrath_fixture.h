/*
 * Lets a test call a port of the launcher unit by guest address and inspect what it called and
 * stored. The constructor stubs the callees and lays out eight map objects, linked the way the
 * stubs' answers expect. A test sets draws, randf and positions, calls run, then reads the
 * recorded calls through args_of, order_of or offsets and memory through word, half, byte and flt.
 * The stubs capture the fixture itself, so changes to those members take effect at the next call.
 */
#pragma once
// The launcher stage unit on the port fixture: every callee a recording
// stand-in, the map objects' GObjs, records and root joints at fixture
// addresses, the stage parameter block, queued TUL_Randi answers, and the
// call sites of the creation function's guest code.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tests/stores_outside_stack.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/hooks.h"

namespace korv::game::stage_oldmobrath_fixture {

constexpr u32 gobj(u32 n) { return 0x80600000 + 0x1000 * n; }
constexpr u32 ground(u32 n) { return 0x80700000 + 0x1000 * n; }
constexpr u32 root(u32 n) { return 0x80800000 + 0x1000 * n; }
// Objects lie 0x4000 apart and joints 0x100 apart, so k must stay below 64 or it runs into the
// next object's joints. joint(2, 3) is 0x80908300.
constexpr u32 joint(u32 n, u32 k) { return 0x80900000 + 0x4000 * n + 0x100 * k; }
inline constexpr u32 kParams = 0x80A00000, kFighter = 0x80A10000;

inline constexpr u32 kParamGlobal = 0x804D6A90, kCallbacks = 0x803E658C, kStageFlags = 0x8049E754;
inline constexpr u32 kUnitFile = 0x803E6640, kCondition = 0x804D4888, kJointFile = 0x804D488C,
                     kNullJoint = 0x804D4894, kQuaternion = 0x803E6650, kNoOccupant = 0x803E6678;

inline constexpr u32 lb_8000B1CC = 0x8000B1CC, lb_800115F4 = 0x800115F4, efSync_Spawn = 0x8005FDDC,
                     ftLib_GetPos = 0x80086644, ftLib_StartRumble = 0x80086C18, ftCo_8009EC70 = 0x8009EC70,
                     ftCo_800C0764 = 0x800C0764, Camera_800307D0 = 0x800307D0, Ground_GetStageGObj = 0x801C14D0,
                     Ground_GetMapGObj = 0x801C2BA4, Ground_InitMapColl = 0x801C2ED0,
                     Ground_UpdateMapColl = 0x801C2FE0, Ground_801C39C0 = 0x801C39C0, Ground_801C3BB4 = 0x801C3BB4,
                     Ground_801C3FA4 = 0x801C3FA4, Ground_GetYakumonoParam = 0x801C49F8,
                     Ground_801C4D70 = 0x801C4D70, Ground_801C4DA0 = 0x801C4DA0, Ground_801C5440 = 0x801C5440,
                     grDisplay_801C5DB0 = 0x801C5DB0, grAnime_801C7A04 = 0x801C7A04, grAnime_801C7FF8 = 0x801C7FF8,
                     grAnime_801C8138 = 0x801C8138, grAnime_801C83D0 = 0x801C83D0, grMaterial_801C94D8 = 0x801C94D8,
                     grMaterial_801C95C4 = 0x801C95C4, grMaterial_801C9604 = 0x801C9604,
                     grYelkGenerator_801CAE04 = 0x801CAE04, OSReport = 0x803456A8,
                     TUL_JObjSetFlagsAll = 0x80371D9C, TUL_JObjClearFlagsAll = 0x80371F9C,
                     TUL_JObjSetMtxDirtySub = 0x803732E8, TUL_Randf = 0x80380528, TUL_Randi = 0x80380580,
                     kAssert = 0x80388220, TUL_GObj_SetupProc = 0x8038FD54, GObj_SetupGXLink = 0x8039069C;
inline constexpr u32 kCreate = 0x8020F52C, kHeadingDraw = 0x80210650;

// Launcher fields.
inline constexpr u32 kTurnState = 0xC4, kLaunchState = 0xC6, kSpinState = 0xC8, kHoldTimer = 0xCA,
                     kTurnTimer = 0xCC, kSpinTimer = 0xCE, kFireCount = 0xD0, kOccupant = 0xD4, kTarget = 0xD8,
                     kHeading = 0xDC, kAccel = 0xE0, kSpeed = 0xE4, kUnread = 0xE8, kSpinRate = 0xEC;

inline std::string fmt_hex(u32 v) { return fmt::format("{:08X}", v); }
inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline f32 single(u32 b) { return std::bit_cast<f32>(b); }
// Inverse of gobj(): 0x80603000 gives 3. It takes only addresses from gobj(0) up, since a lower
// one wraps around in the unsigned subtraction.
inline u32 object_of(u32 g) { return (g - gobj(0)) / 0x1000; }

struct OldMobrathFixture : ::testing::Test {
  testing::PortFixture f;
  // Answers for TUL_Randi, taken from the front; once the queue is empty the answer is 0.
  std::deque<u32> draws;
  f64 randf = 0.5;
  // Indexed by map object number, 0 until Ground_GetStageGObj has been called for that number.
  // Numbers from 8 up make at() throw.
  std::vector<u32> map_gobjs = std::vector<u32>(8, 0);
  // A vector needs at least three floats, as the stub reads elements 0 to 2 unchecked. A joint
  // with no entry is at the origin.
  std::map<u32, std::vector<f32>> positions;  // world positions by joint
  std::vector<testing::StubCall> watched;     // calls of the unit's own ports being watched

  OldMobrathFixture() {
    f.register_unit("vantor/gr/groldmobrath");
    for (const u32 s : {lb_800115F4, efSync_Spawn, ftLib_StartRumble, ftCo_8009EC70, ftCo_800C0764,
                        Ground_InitMapColl, Ground_UpdateMapColl, Ground_801C39C0, Ground_801C3BB4, Ground_801C4D70,
                        Ground_801C5440, grAnime_801C7A04, grAnime_801C7FF8, grAnime_801C8138, grMaterial_801C94D8,
                        grMaterial_801C95C4, grMaterial_801C9604, grYelkGenerator_801CAE04, OSReport,
                        TUL_JObjSetFlagsAll, TUL_JObjClearFlagsAll, TUL_JObjSetMtxDirtySub, kAssert,
                        TUL_GObj_SetupProc, GObj_SetupGXLink, Camera_800307D0, ftLib_GetPos, Ground_801C4DA0})
      f.stub(s);
    // The limit passed in r3 is not applied to the queued answer, so a test has to queue values
    // within the range it means to exercise.
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    f.stub(TUL_Randf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    f.stub(Ground_GetYakumonoParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(object_of(c.regs.gpr[3]), c.regs.gpr[4]); });
    // The object is entered in map_gobjs here, which is what lets Ground_GetMapGObj find it later.
    // Asked before that, the lookup below answers 0.
    f.stub(Ground_GetStageGObj, [this](rt::Cpu& c) {
      const u32 id = c.regs.gpr[3];
      map_gobjs.at(id) = gobj(id);
      c.regs.gpr[3] = gobj(id);
    });
    f.stub(Ground_GetMapGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = map_gobjs.at(c.regs.gpr[3]); });
    f.stub(grAnime_801C83D0, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(lb_8000B1CC, [this](rt::Cpu& c) {
      const auto it = positions.find(c.regs.gpr[3]);
      for (u32 k = 0; k < 3; ++k)
        rt::write32(c, c.regs.gpr[5] + 4 * k, it == positions.end() ? 0 : bits(it->second[k]));
    });
    // The word at +0x2C leads from an object to its record and the one at +0x28 to its root joint.
    // The record's +0x14 holds the object's own number.
    for (u32 n = 0; n < 8; ++n) {
      f.set_u32(gobj(n) + 0x2C, ground(n));
      f.set_u32(gobj(n) + 0x28, root(n));
      f.set_u32(ground(n) + 0x14, n);
    }
    f.set_u32(kParamGlobal, kParams);
    // Position matters in this list: by the arithmetic of site_offsets, entry k returns to offset
    // 4k + 4. The 0 takes up a place, which puts the return of TUL_GObj_SetupProc at 20.
    plant_calls(f, kCreate, {Ground_GetStageGObj, OSReport, GObj_SetupGXLink, 0, TUL_GObj_SetupProc});
  }

  // Hooked calls go to `watched`, apart from the stub calls that args_of and order_of read.
  void watch(u32 addr) {
    rt::add_hook(f.cpu(), addr,
                 rt::make_hook([this, addr](rt::Cpu& c) { watched.push_back(testing::StubCall::of(c, addr)); }));
  }
  // Arguments go into r3 and up. Earlier recorded calls are kept, so a sequence of calls can be
  // examined as one; run clears them first.
  mem::WriteLog call_and_log(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  // Only the call records are cleared. Queued draws, positions and the entries in map_gobjs carry
  // over from one run to the next.
  void run(u32 addr, std::initializer_list<u32> args = {}) {
    f.clear_calls();
    watched.clear();
    call_and_log(addr, args);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 flt(u32 a) { return single(word(a)); }
  std::vector<u32> args_of(u32 target, u32 reg = 3) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
  // Keeps the calls to the listed targets in the order they were made, repeats included: calls A,
  // B, C, A filtered by A and C give A, C, A. List a target once, or its calls are counted twice.
  std::vector<u32> order_of(std::initializer_list<u32> only) {
    std::vector<u32> out;
    for (const auto& c : f.calls())
      for (const u32 t : only)
        if (c.target == t) out.push_back(t);
    return out;
  }
  // Turns site numbers, counted from 0 among the calls to one target, into return offsets. With A,
  // B, A planted, A returns to 4 and 12, so sites 1, 0, 1 give 12, 4, 12. A site that was not
  // planted makes at() throw.
  static std::vector<u32> site_offsets(const std::vector<u32>& planted, u32 target, std::vector<u32> sites) {
    std::vector<u32> at;
    for (u32 k = 0; k < planted.size(); ++k)
      if (planted[k] == target) at.push_back(4 * k + 4);
    std::vector<u32> out;
    for (const u32 s : sites) out.push_back(at.at(s));
    return out;
  }
  std::vector<u32> offsets(u32 fn, u32 target) { return testing::return_offsets(f, fn, target); }
};

// Expands callee and count pairs into one entry per call site: A twice, 0 once, B once becomes A,
// A, 0, B.
inline std::vector<u32> layout(const std::vector<std::pair<u32, u32>>& callees) {
  std::vector<u32> targets;
  for (const auto& [callee, n] : callees) targets.insert(targets.end(), n, callee);
  return targets;
}

}  // namespace korv::game::stage_oldmobrath_fixture
