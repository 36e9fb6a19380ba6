/*
 * Gives tests of the unit a guest memory layout and scripted callees, so that a ported function
 * can be run alone and judged by its stores and calls. TremlowNames fixes the addresses. The
 * TremlowFixture constructor registers the unit, stubs every callee in kCallees, replaces some
 * stubs with answering ones and links object, record, joints and parameters. A test then sets
 * answer fields or guest memory, runs call or call_logged, and reads back memory or the call log.
 * The answering stubs read the fields at call time, so changes between two calls take effect.
 */
#pragma once
// The tremlow route on the port fixture: every callee a recording stand-in,
// answers the tests set per call, the traffic object's record, its car buffer
// and joint chain at fixture addresses, and the vector callees computing
// their results so that the unit's arithmetic shows in what it stores.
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

namespace korv::game::stage_tremlow_route_fixture {

// The names of the unit's fixture: a base of its fixtures, so that test bodies
// and their lambdas see them without a namespace-wide using.
struct TremlowNames {
  // The regions are spaced so that they do not run into each other: kJoints has 0x20000 bytes
  // before kParams, enough for 512 joints of 0x100 bytes, and the stage position tests use ids up
  // to 130.
  static constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
  static constexpr u32 kCars = 0x80650000, kFighter = 0x80660000, kFile = 0x80670000, kVec = 0x80700000;
  // kParamGlobal is the address of a pointer, not of the parameters. The constructor stores
  // kParams there.
  static constexpr u32 kParamGlobal = 0x804D6A68, kStageInfo = 0x8049E6C8;
  // kSection is the halfword in which the controller publishes its section count, separate from
  // the count it keeps in its own record at +0xC8.
  static constexpr u32 kStageFlags = kStageInfo + 0x8C, kSection = kStageInfo + 0x6DC;
  static constexpr u32 kUnitFile = 0x803E61D4, kJointFile = 0x804D4850, kJointNull = 0x804D4858;
  static constexpr u32 kTable = 0x803E5E78;

  // Callees.
  static constexpr u32 lb_8000B1CC = 0x8000B1CC, memzero = 0x8000C160, lbVector_Normalize = 0x8000D2EC,
                       lbVector_Add = 0x8000D46C, lbVector_Sub = 0x8000D4C4, lbVector_Diff = 0x8000D4F8,
                       lbVector_RotateAboutUnitAxis = 0x8000D8F4, lbShadow_8000E9F0 = 0x8000E9F0,
                       lb_800115F4 = 0x800115F4, atan2f = 0x80022C30, Camera_8002F3AC = 0x8002F3AC,
                       Camera_80030AE0 = 0x80030AE0, Camera_RequestQuake = 0x80030E44, ftLib_GetPos = 0x80086644,
                       ftLib_IsInHitstun = 0x80086EC0, gm_8016B3D8 = 0x8016B3D8, Ground_801C0498 = 0x801C0498,
                       Ground_801C10B8 = 0x801C10B8, Ground_GetStageGObj = 0x801C14D0, Ground_801C247C = 0x801C247C,
                       Ground_GetMapGObj = 0x801C2BA4, Ground_801C2CF4 = 0x801C2CF4, Ground_801C2D24 = 0x801C2D24,
                       Ground_801C38BC = 0x801C38BC, Ground_801C39C0 = 0x801C39C0, Ground_801C3BB4 = 0x801C3BB4,
                       Ground_801C3D44 = 0x801C3D44, Ground_801C3FA4 = 0x801C3FA4,
                       Ground_GetYakumonoParam = 0x801C49F8, Ground_801C4A08 = 0x801C4A08,
                       Ground_801C4E70 = 0x801C4E70, Ground_801C53EC = 0x801C53EC, Ground_GetP1Fighter = 0x801C57A4,
                       Ground_801C5840 = 0x801C5840, Ground_801C5940 = 0x801C5940, Ground_801C5AEC = 0x801C5AEC,
                       grDatFiles_801C6330 = 0x801C6330, grAnime_801C77FC = 0x801C77FC,
                       grAnime_801C8138 = 0x801C8138, grMaterial_801C8CFC = 0x801C8CFC,
                       grMaterial_801C8E28 = 0x801C8E28, grYelkGenerator_801CAE04 = 0x801CAE04,
                       grYelkGenerator_801CAEB0 = 0x801CAEB0, grSkelmoCar_801CAFBC = 0x801CAFBC,
                       un_802FD604 = 0x802FD604, un_802FD65C = 0x802FD65C, un_802FD8E8 = 0x802FD8E8,
                       OSReport = 0x803456A8, PSVECCrossProduct = 0x80342E58, TUL_JObjReparent = 0x803718F4,
                       TUL_JObjSetFlagsAll = 0x80371D9C, TUL_JObjClearFlagsAll = 0x80371F9C,
                       TUL_JObjSetMtxDirtySub = 0x803732E8, splGetSplinePoint = 0x80378A94, TUL_Free = 0x8037F1B0,
                       TUL_MemAlloc = 0x8037F1E4, TUL_Randf = 0x80380528, TUL_Randi = 0x80380580,
                       kAssert = 0x80388220, TUL_GObj_SetupProc = 0x8038FD54, GObj_SetupGXLink = 0x8039069C;

  // The unit's functions.
  static constexpr u32 kReplace31 = 0x8020B864, kSetUp = 0x8020B89C, kCameraStart = 0x8020B920, kStart = 0x8020B95C,
                       kCreate = 0x8020B9D4, kAnimPass2 = 0x8020BABC, kSceneryA = 0x8020BB10,
                       kSceneryB = 0x8020BB68, kQueued = 0x8020BC34, kControllerInit = 0x8020BC68,
                       kController = 0x8020BF38, kTrafficInit = 0x8020C140, kTrafficProc = 0x8020C1DC,
                       kTrafficRemove = 0x8020C210, kPaths = 0x8020C238, kPick = 0x8020C530, kSpawner = 0x8020C85C,
                       kMover = 0x8020CD20, kSibling = 0x8020DA9C, kHangCars = 0x8020DAB4, kSnap = 0x8020DD64,
                       kFilePart = 0x8020DE48, kItemSound = 0x8020DEAC, kClamp = 0x8020DED4, kAboveJoint = 0x8020DF80;

  // Joint n has its own 0x100 bytes, and a joint's number can double as a stage position id:
  // joint(130) is 0x80628200.
  static constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
  // Car records are 44 bytes with no gap between them, so car(2) is 88 bytes in, at 0x80650058.
  static constexpr u32 car(u32 n) { return kCars + 44 * n; }

  // The constructor stubs exactly this list. A callee added to the names above needs an entry here
  // too, or it gets no stub from the loop.
  static constexpr u32 kCallees[] = {
      lb_8000B1CC, memzero, lbVector_Normalize, lbVector_Add, lbVector_Sub, lbVector_Diff,
      lbVector_RotateAboutUnitAxis, lbShadow_8000E9F0, lb_800115F4, atan2f, Camera_8002F3AC, Camera_80030AE0,
      Camera_RequestQuake, ftLib_GetPos, ftLib_IsInHitstun, gm_8016B3D8, Ground_801C0498, Ground_801C10B8,
      Ground_GetStageGObj, Ground_801C247C, Ground_GetMapGObj, Ground_801C2CF4, Ground_801C2D24, Ground_801C38BC,
      Ground_801C39C0, Ground_801C3BB4, Ground_801C3D44, Ground_801C3FA4, Ground_GetYakumonoParam, Ground_801C4A08,
      Ground_801C4E70, Ground_801C53EC, Ground_GetP1Fighter, Ground_801C5840, Ground_801C5940, Ground_801C5AEC,
      grDatFiles_801C6330, grAnime_801C77FC, grAnime_801C8138, grMaterial_801C8CFC, grMaterial_801C8E28,
      grYelkGenerator_801CAE04, grYelkGenerator_801CAEB0, grSkelmoCar_801CAFBC, un_802FD604, un_802FD65C,
      un_802FD8E8, OSReport, PSVECCrossProduct, TUL_JObjReparent, TUL_JObjSetFlagsAll, TUL_JObjClearFlagsAll,
      TUL_JObjSetMtxDirtySub, splGetSplinePoint, TUL_Free, TUL_MemAlloc, TUL_Randf, TUL_Randi, kAssert,
      TUL_GObj_SetupProc, GObj_SetupGXLink};
};

// Guest floats are moved as raw words, so bit patterns such as NaNs and denormals arrive
// unchanged. The index counts singles, not bytes.
inline f32 vec_at(rt::Cpu& c, u32 a, u32 i) { return std::bit_cast<f32>(rt::read32(c, a + 4 * i)); }
inline void put_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

struct TremlowFixture : ::testing::Test, TremlowNames {
  testing::PortFixture f;
  // Both queues run on across the calls of a test, so a second call takes up where the first
  // stopped.
  std::deque<u32> randi;          // answers of TUL_Randi in turn (0 once used up)
  std::deque<f32> randf;          // answers of TUL_Randf in turn (0.25 once used up)
  f32 scale = 1.0f;               // Ground_801C0498
  u32 fighter = kFighter;         // Ground_GetP1Fighter
  u32 hitstun = 0;                // ftLib_IsInHitstun
  f32 pos[3] = {100.0f, 40.0f, 0.0f};  // ftLib_GetPos
  u32 stage_gobj = 0;             // Ground_GetStageGObj

  TremlowFixture() {
    f.register_unit("vantor/gr/grtremlowroute");
    // Plain stubs come first. The answering ones below must follow this loop, or it would replace
    // them.
    for (const u32 s : kCallees) f.stub(s);
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      // The queue is tested again because pop_front on an empty deque is undefined.
      if (!randi.empty()) randi.pop_front();
    });
    f.stub(TUL_Randf, [this](rt::Cpu& c) {
      const f64 r = randf.empty() ? 0.25 : randf.front();
      if (!randf.empty()) randf.pop_front();
      // A single-precision result fills both halves of the register pair, so the stub sets both.
      c.regs.fpr[1] = {r, r};
    });
    f.stub(Ground_801C0498, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(Ground_GetYakumonoParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(Ground_GetStageGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = stage_gobj; });
    f.stub(Ground_GetP1Fighter, [this](rt::Cpu& c) { c.regs.gpr[3] = fighter; });
    f.stub(ftLib_IsInHitstun, [this](rt::Cpu& c) { c.regs.gpr[3] = hitstun; });
    f.stub(ftLib_GetPos, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) put_f32(c, c.regs.gpr[4] + 4 * i, pos[i]);
    });
    // The sum goes back into the first vector, as with lbVector_Sub below. Each component is read
    // before it is written, so passing the same vector twice doubles it.
    f.stub(lbVector_Add, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i)
        put_f32(c, c.regs.gpr[3] + 4 * i, vec_at(c, c.regs.gpr[3], i) + vec_at(c, c.regs.gpr[4], i));
    });
    f.stub(lbVector_Sub, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i)
        put_f32(c, c.regs.gpr[3] + 4 * i, vec_at(c, c.regs.gpr[3], i) - vec_at(c, c.regs.gpr[4], i));
    });
    // Unlike the two above, this leaves its operands alone and writes to a third address.
    f.stub(lbVector_Diff, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i)
        put_f32(c, c.regs.gpr[5] + 4 * i, vec_at(c, c.regs.gpr[3], i) - vec_at(c, c.regs.gpr[4], i));
    });
    // The object's links: its record at +0x2C and its root joint at +0x28. A test for an object
    // without a root has to clear the second.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kGround + 0x14, 7);
    f.set_u32(kParamGlobal, kParams);
  }

  rt::Cpu& cpu() { return f.cpu(); }
  // Integer arguments go into r3 and up in order, and nothing limits their number. Float arguments
  // must be put into the registers through cpu() beforehand.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  // As call, but hands back the log of memory writes, for tests where the order or number of
  // stores matters and not just the final values.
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
  // The root joint(0) with n children joint(1) .. joint(n), siblings in turn.
  void chain(u32 n) {
    // +0x10 is the first child and +0x08 the next sibling. chain(3) links 0 to 1, 2, 3 and ends
    // with 0, while chain(0) just clears the root's child. Links of joints beyond n are left as
    // they were.
    f.set_u32(joint(0) + 0x10, n == 0 ? 0 : joint(1));
    for (u32 k = 1; k <= n; ++k) f.set_u32(joint(k) + 0x08, k == n ? 0 : joint(k + 1));
  }
  // The lines of the asserts made, in order.
  std::vector<u32> assert_lines() {
    std::vector<u32> lines;
    // An assert takes file, line and text in r3 to r5, so the line is argument 4.
    for (const auto& c : f.calls_to(kAssert)) lines.push_back(c.arg(4));
    return lines;
  }
  // Plants `count` bl's to `target` inside `caller` at caller + at, at + 4, ...
  // so that site k returns to caller + at + 4k + 4.
  void plant_sites(u32 caller, u32 at, u32 target, u32 count) {
    // A bl holds a distance relative to itself, so every site needs a word made for its own
    // address, even with one target.
    for (u32 k = 0; k < count; ++k) f.set_u32(caller + at + 4 * k, bl_word(caller + at + 4 * k, target));
  }
  // The site numbers of the calls of target from caller, planted at `at`
  // (calls of target made from other functions left out).
  std::vector<u32> sites(u32 caller, u32 at, u32 target) {
    std::vector<u32> out;
    // Inverts the layout of plant_sites for up to 64 sites: with at = 0x100, a return offset of
    // 0x10C gives (0x10C - 0x104) / 4 = site 2. The lower bound also keeps the unsigned
    // subtraction from wrapping.
    for (const u32 off : testing::return_offsets(f, caller, target))
      if (off >= at + 4 && off < at + 4 + 4 * 64) out.push_back((off - at - 4) / 4);
    return out;
  }
};

}  // namespace korv::game::stage_tremlow_route_fixture
