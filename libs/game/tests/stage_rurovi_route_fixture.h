/*
 * Runs the registered unit against stubs on a simulated CPU, so that a test can see which calls it
 * makes and what it leaves in guest memory. The constructor stubs the addresses in kCallees, then
 * gives some of them answers taken from the fixture's fields or computed on guest vectors. Those
 * answers are looked up when the unit makes the call, so a test sets fields and memory first and
 * then uses call(), which loads r3 upward and runs the function. Results come back through readers
 * such as word() and single(), the recorded calls through targets(), assert_lines() and sites().
 */
#pragma once
// The rurovi route on the port fixture: every callee a recording stand-in,
// answers the tests set per call, the map objects' records and joints at
// fixture addresses, and the vector callees computing their results so that
// the unit's arithmetic shows in what it stores and hands on.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_rurovi_route_fixture {

// The word's bits are reinterpreted, not converted: 0x3F800000 reads as 1.0f. The index counts
// components, so i = 2 reads the word at a + 8.
inline f32 vec_at(rt::Cpu& c, u32 a, u32 i) { return std::bit_cast<f32>(rt::read32(c, a + 4 * i)); }
inline void put_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The names of the unit's fixture: a base of its fixtures, so that test bodies
// and their lambdas see them without a namespace-wide using.
struct RuroviNames {
  static constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
  static constexpr u32 kFighter = 0x80660000, kItems = 0x80670000, kLists = 0x80680000, kVec = 0x80700000;
  static constexpr u32 kParamGlobal = 0x804D6A50, kStageInfo = 0x8049E6C8;
  static constexpr u32 kStageFlags = kStageInfo + 0x8C, kSection = kStageInfo + 0x6DC;
  static constexpr u32 kUnitFile = 0x803E58A4, kJointFile = 0x804D47F8, kJointNull = 0x804D4800;
  static constexpr u32 kVectorNull = 0x803E58B4, kTable = 0x803E57F0;

  // Callees.
  static constexpr u32 lb_8000B1CC = 0x8000B1CC, lbVector_Normalize = 0x8000D2EC, lbVector_Add = 0x8000D46C,
                       lbVector_Sub = 0x8000D4C4, lbVector_Diff = 0x8000D4F8, lb_800115F4 = 0x800115F4,
                       Camera_8002F3AC = 0x8002F3AC, Camera_80030AE0 = 0x80030AE0,
                       Camera_RequestQuake = 0x80030E44, mpJointListAdd = 0x80057638, mpLib_80057BC0 = 0x80057BC0,
                       mpLib_80058560 = 0x80058560, efSync_Spawn = 0x8005FDDC, ftLib_GetPos = 0x80086644,
                       ftLib_GetPrevPos = 0x80086684, ftLib_80086B80 = 0x80086B80, ftLib_IsInHitstun = 0x80086EC0,
                       ftLib_IsDead = 0x8008732C, ftCo_800C07F8 = 0x800C07F8, gm_801674C4 = 0x801674C4,
                       Ground_801C0498 = 0x801C0498, Ground_801C10B8 = 0x801C10B8,
                       Ground_GetStageGObj = 0x801C14D0, Ground_GetMapGObj = 0x801C2BA4,
                       Ground_801C2CF4 = 0x801C2CF4, Ground_801C2D24 = 0x801C2D24, Ground_InitMapColl = 0x801C2ED0,
                       Ground_UpdateMapColl = 0x801C2FE0, Ground_801C3880 = 0x801C3880,
                       Ground_801C3890 = 0x801C3890, Ground_801C38A0 = 0x801C38A0, Ground_801C38AC = 0x801C38AC,
                       Ground_801C38BC = 0x801C38BC, Ground_801C39C0 = 0x801C39C0, Ground_801C3BB4 = 0x801C3BB4,
                       Ground_801C3D44 = 0x801C3D44, Ground_801C3DB4 = 0x801C3DB4, Ground_801C3FA4 = 0x801C3FA4,
                       Ground_GetYakumonoParam = 0x801C49F8, Ground_801C4A08 = 0x801C4A08,
                       Ground_801C53EC = 0x801C53EC, Ground_801C5414 = 0x801C5414, Ground_801C5740 = 0x801C5740,
                       Ground_801C5750 = 0x801C5750, Ground_801C5764 = 0x801C5764,
                       Ground_GetP1Fighter = 0x801C57A4, Ground_801C5840 = 0x801C5840,
                       Ground_801C5940 = 0x801C5940, grAnime_801C8138 = 0x801C8138,
                       grMaterial_801C8CDC = 0x801C8CDC, grMaterial_801C8CFC = 0x801C8CFC,
                       grMaterial_801C8DE0 = 0x801C8DE0, grMaterial_801C8E08 = 0x801C8E08,
                       grMaterial_801C8E28 = 0x801C8E28, grMaterial_801C8E68 = 0x801C8E68,
                       grLib_801C96F8 = 0x801C96F8, grYelkGenerator_801CADE0 = 0x801CADE0,
                       grYelkGenerator_801CAE04 = 0x801CAE04, grYelkGenerator_801CAEB0 = 0x801CAEB0,
                       grYelkGenerator_801CAEF0 = 0x801CAEF0, grYelkGenerator_801CAF08 = 0x801CAF08,
                       Stage_GetCamBoundsLeftOffset = 0x80224A54, Stage_GetCamBoundsRightOffset = 0x80224A68,
                       Stage_GetCamBoundsTopOffset = 0x80224A80, Stage_GetCamBoundsBottomOffset = 0x80224A98,
                       Stage_UnkSetVec3TCam_Offset = 0x80224BF8, itGetKind = 0x8026B300, OSReport = 0x803456A8,
                       TUL_JObjSetFlagsAll = 0x80371D9C, TUL_JObjClearFlagsAll = 0x80371F9C,
                       TUL_JObjSetMtxDirtySub = 0x803732E8, TUL_Randi = 0x80380580, kAssert = 0x80388220,
                       TUL_GObj_SetupProc = 0x8038FD54, GObj_SetupGXLink = 0x8039069C;

  // The unit's functions.
  static constexpr u32 kSetUp = 0x80207420, kCameraStart = 0x80207490, kStart = 0x802074D8, kCreate = 0x8020754C,
                       kFollowerInit = 0x80207634, kFollowers = 0x802078F0, kSceneryInit = 0x80207A98,
                       kAnimPass2 = 0x80207ADC, kQueued = 0x80207B30, kControllerInit = 0x80207B5C,
                       kController = 0x80207C88, kBarrier = 0x8020836C, kEventDone = 0x80208480,
                       kBroken = 0x802084B4, kBlocks = 0x80208564, kSplash = 0x80208660, kScaledEffect = 0x802086EC,
                       kAboveJoint = 0x8020875C, kCameraValue = 0x802087B0;

  // Records lie 0x100 bytes apart, so joint(3) is 0x80620300. Ids below 0x200 stay clear of
  // kParams, since joint(0x200) is already 0x80640000.
  static constexpr u32 joint(u32 n) { return kJoints + 0x100 * (n & 0xFFF); }

  // The constructor walks this list, so a callee of the unit must stand here to be recorded, even
  // when it also gets an answer of its own further down.
  static constexpr u32 kCallees[] = {
      lb_8000B1CC, lbVector_Normalize, lbVector_Add, lbVector_Sub, lbVector_Diff, lb_800115F4, Camera_8002F3AC,
      Camera_80030AE0, Camera_RequestQuake, mpJointListAdd, mpLib_80057BC0, mpLib_80058560, efSync_Spawn,
      ftLib_GetPos, ftLib_GetPrevPos, ftLib_80086B80, ftLib_IsInHitstun, ftLib_IsDead, ftCo_800C07F8, gm_801674C4,
      Ground_801C0498, Ground_801C10B8, Ground_GetStageGObj, Ground_GetMapGObj, Ground_801C2CF4, Ground_801C2D24,
      Ground_InitMapColl, Ground_UpdateMapColl, Ground_801C3880, Ground_801C3890, Ground_801C38A0, Ground_801C38AC,
      Ground_801C38BC, Ground_801C39C0, Ground_801C3BB4, Ground_801C3D44, Ground_801C3DB4, Ground_801C3FA4,
      Ground_GetYakumonoParam, Ground_801C4A08, Ground_801C53EC, Ground_801C5414, Ground_801C5740, Ground_801C5750,
      Ground_801C5764, Ground_GetP1Fighter, Ground_801C5840, Ground_801C5940, grAnime_801C8138, grMaterial_801C8CDC,
      grMaterial_801C8CFC, grMaterial_801C8DE0, grMaterial_801C8E08, grMaterial_801C8E28, grMaterial_801C8E68,
      grLib_801C96F8, grYelkGenerator_801CADE0, grYelkGenerator_801CAE04, grYelkGenerator_801CAEB0,
      grYelkGenerator_801CAEF0, grYelkGenerator_801CAF08, Stage_GetCamBoundsLeftOffset,
      Stage_GetCamBoundsRightOffset, Stage_GetCamBoundsTopOffset, Stage_GetCamBoundsBottomOffset,
      Stage_UnkSetVec3TCam_Offset, itGetKind, OSReport, TUL_JObjSetFlagsAll, TUL_JObjClearFlagsAll,
      TUL_JObjSetMtxDirtySub, TUL_Randi, kAssert, TUL_GObj_SetupProc, GObj_SetupGXLink};
};

struct RuroviFixture : ::testing::Test, RuroviNames {
  testing::PortFixture f;
  // Whatever r3 held on entry is not consulted, so the test must choose answers that fit the
  // caller's range. With {5, 2} queued, four calls get 5, 2, 0 and 0.
  std::deque<u32> randi;             // answers of TUL_Randi in turn (0 once used up)
  f32 scale = 1.0f;                  // Ground_801C0498
  u32 fighter = kFighter;            // Ground_GetP1Fighter
  u32 hitstun = 0, dead = 0;         // ftLib_IsInHitstun, ftLib_IsDead
  // Handed out for whatever fighter r3 names, so a test cannot give two fighters different
  // positions.
  f32 pos[3] = {100.0f, 40.0f, 0.0f};  // ftLib_GetPos
  f32 camera[2] = {0.0f, 0.0f};      // the camera offset Stage_UnkSetVec3TCam_Offset reads
  u32 stage_gobj = 0;                // Ground_GetStageGObj
  // Ids are compared in full, before joint() masks them to 12 bits. The list affects
  // Ground_801C2CF4 alone; Ground_801C3FA4 answers with a joint for every number.
  std::vector<u32> missing_positions;  // stage positions without a joint

  // The general stubs come first and the answering ones after them, because both use the same
  // addresses and the later one has to hold. The lambdas capture this, so they read the fields as
  // they stand at the call, and the fixture must stay at its address while they are in use.
  RuroviFixture() {
    f.register_unit("vantor/gr/grruroviroute");
    for (const u32 s : kCallees) f.stub(s);
    // The queue is tested before front() and again before pop_front(), as either is undefined on
    // an empty deque.
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      if (!randi.empty()) randi.pop_front();
    });
    // Both halves of the f1 pair get the value, as a single-precision result leaves them.
    f.stub(Ground_801C0498, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(Ground_GetYakumonoParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(Ground_GetStageGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = stage_gobj; });
    f.stub(Ground_GetP1Fighter, [this](rt::Cpu& c) { c.regs.gpr[3] = fighter; });
    f.stub(ftLib_IsInHitstun, [this](rt::Cpu& c) { c.regs.gpr[3] = hitstun; });
    f.stub(ftLib_IsDead, [this](rt::Cpu& c) { c.regs.gpr[3] = dead; });
    f.stub(ftLib_GetPos, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) put_f32(c, c.regs.gpr[4] + 4 * i, pos[i]);
    });
    f.stub(Stage_UnkSetVec3TCam_Offset, [this](rt::Cpu& c) {
      put_f32(c, c.regs.gpr[3], camera[0]);
      put_f32(c, c.regs.gpr[3] + 4, camera[1]);
      put_f32(c, c.regs.gpr[3] + 8, 0.0f);
    });
    // r3 carries the id in and the answer out, so the id is saved before the register is
    // overwritten.
    f.stub(Ground_801C2CF4, [this](rt::Cpu& c) {
      const u32 id = c.regs.gpr[3];
      bool missing = false;
      for (const u32 m : missing_positions) missing |= m == id;
      c.regs.gpr[3] = missing ? 0 : joint(id);
    });
    f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    // r3 is both the first operand and the destination, so the old vector is lost. Each component
    // is read just before it is written, which makes adding a vector to itself double it.
    f.stub(lbVector_Add, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i)
        put_f32(c, c.regs.gpr[3] + 4 * i, vec_at(c, c.regs.gpr[3], i) + vec_at(c, c.regs.gpr[4], i));
    });
    f.stub(lbVector_Sub, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i)
        put_f32(c, c.regs.gpr[3] + 4 * i, vec_at(c, c.regs.gpr[3], i) - vec_at(c, c.regs.gpr[4], i));
    });
    // Unlike the two above, this one leaves both operands alone and writes to r5, unless r5 names
    // one of them: (5, 1, 0) less (2, 3, 0) gives (3, -2, 0).
    f.stub(lbVector_Diff, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i)
        put_f32(c, c.regs.gpr[5] + 4 * i, vec_at(c, c.regs.gpr[3], i) - vec_at(c, c.regs.gpr[4], i));
    });
    // The length is taken once, before the loop starts to overwrite the components it depends on,
    // and is also returned in f1. (3, 4, 0) becomes (0.6, 0.8, 0) with 5 in f1; a zero vector
    // divides 0 by 0 and becomes NaN.
    f.stub(lbVector_Normalize, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3];
      const f32 n = std::sqrt(vec_at(c, v, 0) * vec_at(c, v, 0) + vec_at(c, v, 1) * vec_at(c, v, 1) +
                              vec_at(c, v, 2) * vec_at(c, v, 2));
      for (u32 i = 0; i < 3; ++i) put_f32(c, v + 4 * i, vec_at(c, v, i) / n);
      c.regs.fpr[1] = {n, n};
    });
    // The object leads to its ground record at +0x2C and to joint 0 at +0x28, so a test can pass
    // kGObj alone and the unit finds the rest.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kGround + 0x14, 7);
    // The same block that Ground_GetYakumonoParam answers with, so the parameters agree whether
    // they are reached by the call or through the global.
    f.set_u32(kParamGlobal, kParams);
  }

  rt::Cpu& cpu() { return f.cpu(); }
  // Arguments fill r3, r4 and so on in order. Registers not named keep what the previous call left
  // in them, and floating-point arguments have to be put in fpr beforehand.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  // Loads arguments as call() does but hands back the write log, for tests that care which
  // addresses were written.
  mem::WriteLog call_logged(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 r3() { return cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(cpu(), a); }
  u8 byte(u32 a) { return rt::read8(cpu(), a); }
  u16 half(u32 a) { return rt::read16(cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // Reads the line from r4 of each recorded assert. The assert is a stub here, so an expected
  // failure can be checked as data.
  std::vector<u32> assert_lines() {
    std::vector<u32> lines;
    for (const auto& c : f.calls_to(kAssert)) lines.push_back(c.arg(4));
    return lines;
  }
  // Keeps repeated calls and mixes all callees in one list, so the order between different callees
  // can be compared.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Plants `count` bl's to `target` inside `caller` at caller + at, at + 4, ...
  // so that site k returns to caller + at + 4k + 4.
  void plant_sites(u32 caller, u32 at, u32 target, u32 count) {
    // A bl holds a distance relative to its own address, so the word is computed anew for each
    // site. With caller 0x80207420 and at 0x10, site 1 lies at 0x80207434 and returns to
    // 0x80207438.
    for (u32 k = 0; k < count; ++k) f.set_u32(caller + at + 4 * k, bl_word(caller + at + 4 * k, target));
  }
  // The site numbers of the calls of target from caller, planted at `at`
  // (calls of target made from other functions left out).
  std::vector<u32> sites(u32 caller, u32 at, u32 target) {
    std::vector<u32> out;
    // A return offset is one word past its bl, hence the extra 4 on both ends. The window takes 64
    // sites from at onward and drops calls elsewhere in the caller. With at 0x40, a return offset
    // of 0x4C gives (0x4C - 0x40 - 4) / 4 = site 2.
    for (const u32 off : testing::return_offsets(f, caller, target))
      if (off >= at + 4 && off < at + 4 + 4 * 64) out.push_back((off - at - 4) / 4);
    return out;
  }
};

}  // namespace korv::game::stage_rurovi_route_fixture
