#pragma once
// The krossik stage's functions on the port fixture, as the behaviour tests
// of its scroll objects, segment objects and course use them: every callee a
// recording stand-in, the call sites planted as bl instructions at the
// callers' guest addresses, a parameter block, a segment table and one
// GObj, Ground record and root joint per map object.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_krossik_reader {

// Callees outside the unit.
inline constexpr u32 kQuake = 0x80030E44, kJointAdd = 0x80057638, kJointOff = 0x80057BC0, kSetCb1 = 0x800580C8,
                     kGetCb1 = 0x800580FC, kEffect = 0x8005FDDC, kGetPos = 0x80086644, kHitstun = 0x80086EC0,
                     kMemzero = 0x8000C160, kGoalRequest = 0x801674C4, kScale = 0x801C0498, kAtStart = 0x801C10B8,
                     kMapGObj = 0x801C2BA4, kPoint = 0x801C2D0C, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0,
                     kCollOn = 0x801C3214, kCollStill = 0x801C32AC, kJointAt = 0x801C3FA4, kEnd = 0x801C4A08,
                     kSixJoints = 0x801C4E70, kSound = 0x801C53EC, kSetGoalWord = 0x801C5740, kP1 = 0x801C57A4,
                     kArchive = 0x801C6324, kPause = 0x801C77FC, kResume = 0x801C78FC, kRate = 0x801C7A04,
                     kFromFrame = 0x801C7B24, kAnim = 0x801C8138, kAnimEnded = 0x801C83D0, kItemGone = 0x801C8CDC,
                     kStageItem = 0x801C8CFC, kItemValues = 0x801C8DE0, kItemOn = 0x801C8E08,
                     kItemBroken = 0x801C8E28, kItemWord = 0x801C8E68, kStageGObj = 0x801C14D0,
                     kStageId = 0x80225194, kItemPos = 0x8026B294, kLoadJoint = 0x80370E44, kAddChild = 0x803717A8,
                     kHideAll = 0x80371D9C, kDirty = 0x803732E8, kRandi = 0x80380580, kAssert = 0x80388220,
                     kSetupProc = 0x8038FD54, kGxLink = 0x8039069C, kOsReport = 0x803456A8,
                     kStageBits = 0x801C1D6C, kGoalWordClear = 0x801C5750, kGoalWordRead = 0x801C5764,
                     kGeneratorStop = 0x801CAF08, kParamBlock = 0x801C49F8, kCollOff = 0x801C3260,
                     kCamera = 0x801C39C0, kBlast = 0x801C3BB4, kGenMake = 0x801CAE04, kGenStart = 0x801CADE0,
                     kGenQueue = 0x801CAEB0, kEnemyKind = 0x801C5840, kEnemyPlace = 0x801C5940,
                     kParticles = 0x801C96F8;

// The unit's own functions.
inline constexpr u32 kCreate = 0x801F71E8, kStartCb9 = 0x801F75EC, kOnInit9 = 0x801F75FC, kProc9 = 0x801F7728,
                     kStartCb10 = 0x801F77B0, kOnInit10 = 0x801F785C, kReset10 = 0x801F796C,
                     kOnInit1 = 0x801F7D94, kProc1 = 0x801F7EE8, kRemove1 = 0x801F7F1C, kOnInit2 = 0x801F7F70,
                     kProc2 = 0x801F815C, kRemove2 = 0x801F81B4, kOnInit3 = 0x801F8208, kProc3 = 0x801F8364,
                     kRemove3 = 0x801F8398, kOnInit4 = 0x801F83EC, kProc4 = 0x801F85C4, kRemove4 = 0x801F8608,
                     kOnInit5 = 0x801F865C, kProc5 = 0x801F87C8, kRemove5 = 0x801F87FC, kOnInit6 = 0x801F8850,
                     kProc6 = 0x801F89AC, kRemove6 = 0x801F89E0, kOnInit8 = 0x801F8A34, kProc8 = 0x801F8B10,
                     kBlockBroken = 0x801F8C64, kBlocks = 0x801F8CDC, kRandomTarget = 0x801F8E58,
                     kRandomSegment = 0x801F9038, kScriptedTarget = 0x801F9150, kScriptedSegment = 0x801F91A8,
                     kFloorSetUp = 0x801F91EC, kFloorStep = 0x801F929C, kFloorA = 0x801F9338,
                     kFloorB = 0x801F9448, kFloor4 = 0x801F9558, kPublish = 0x801F9668, kMover = 0x801F96E0,
                     kPoints = 0x801F98A8, kSpacing = 0x801F993C, kAdvance = 0x801F9ACC, kPlace = 0x801FA0BC,
                     kSpeedCtl = 0x801FA364, kGoalCallback = 0x801FA4CC, kJointIndex = 0x801FA500,
                     kOverride = 0x801FA6D8, kVelocity = 0x801FA728, kTouch = 0x801FA7F0,
                     kObject0Points = 0x801FA854;

// Guest data and texts.
inline constexpr u32 kParamGlobal = 0x804D69F4, kField = 0x803E4068, kJointList = 0x803E4544,
                     kTable = 0x803E4718, kFile = 0x803E46F8, kJointFile = 0x804D4720, kNoJoint = 0x804D4718,
                     kNoObject = 0x804D4728, kFloorConst = 0x804DB574;

// Fixture memory.
inline constexpr u32 kParams = 0x80640000, kSequence = 0x80648000, kFighter = 0x80650000, kColl = 0x80660000,
                     kOut = 0x80680000;
inline constexpr u32 joint(u32 n) { return 0x80620000 + 0x100 * n; }
// Map object n: its GObj, Ground record and root joint.
inline constexpr u32 object(u32 n) { return 0x80700000 + 0x1000 * n; }
inline constexpr u32 record(u32 n) { return 0x80780000 + 0x1000 * n; }
inline constexpr u32 root(u32 n) { return 0x807F0000 + 0x100 * n; }

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// A failed guest assertion: the stand-in of `__assert` stops the call with it.
struct AssertStop {
  u32 file, line, text;
};

inline u32 bl_word(u32 pc, u32 target) {
  return target == 0 ? 0x4E800021 : 0x48000001 | ((target - pc) & 0x03FFFFFC);
}

// Runs `body` in the console's floating-point mode, then in the host's.
template <typename Body>
void in_both_fp_modes(Body body) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    SCOPED_TRACE(mode == ppc::kConsoleSemantics ? "console floating point" : "host floating point");
    body();
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

struct KrossikReader : ::testing::Test {
  testing::PortFixture f;
  std::deque<u32> draws;

  KrossikReader() {
    for (const u32 s : {kQuake,     kJointAdd,  kJointOff,   kSetCb1,     kGetCb1,   kEffect,   kGetPos,
                        kHitstun,   kMemzero,   kGoalRequest, kAtStart,   kPoint,    kInitColl, kUpdateColl,
                        kCollOn,    kCollStill, kEnd,        kSixJoints,  kSound,    kSetGoalWord, kP1,
                        kArchive,   kPause,     kResume,     kRate,       kFromFrame, kAnim,    kAnimEnded,
                        kItemGone,  kStageItem, kItemValues, kItemOn,     kItemBroken, kItemWord, kStageGObj,
                        kStageId,   kItemPos,   kLoadJoint,  kAddChild,   kHideAll,  kDirty,    kSetupProc,
                        kGxLink,    kOsReport,  kStageBits,  kGoalWordClear, kGoalWordRead, kGeneratorStop,
                        kParamBlock, kCollOff,  kCamera,     kBlast,      kGenMake,  kGenStart, kGenQueue,
                        kEnemyKind, kEnemyPlace, kParticles})
      f.stub(s);
    f.register_unit("vantor/gr/grkrossik");
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]}; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    f.stub(kJointAt, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 12 ? object(c.regs.gpr[3]) : 0; });
    scale(2.0);
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kParams + 0xAC, kSequence);
    for (u32 n = 0; n < 12; ++n) {
      f.set_u32(object(n) + 0x2C, record(n));
      f.set_u32(object(n) + 0x28, root(n));
      f.set_u32(record(n) + 0x14, n);
    }
    for (u32 i = 0; i < 6; ++i) {
      f.set_u32(kField + 12 * i, i + 1);  // entry i is map object i + 1
      f.set_f32(kField + 12 * i + 4, 100.0f + 8 * i);
      f.set_f32(kField + 12 * i + 8, -10.0f - 3 * i);
    }
    plant_all();
  }

  // The callees of `fn` as bl instructions in order (target 0: a blrl).
  void plant(u32 fn, std::initializer_list<std::pair<u32, u32>> targets) {
    u32 pc = fn;
    for (const auto& [target, count] : targets)
      for (u32 k = 0; k < count; ++k, pc += 4) f.set_u32(pc, bl_word(pc, target));
  }

  void plant_all() {
    plant(kCreate, {{kStageGObj, 1}, {kOsReport, 1}, {kGxLink, 1}, {0, 1}, {kSetupProc, 1}});
    plant(kOnInit9, {{kMemzero, 2}, {kRandi, 2}, {kPlace, 1}, {kAtStart, 1}});
    plant(kOnInit10, {{kPlace, 1}, {kAtStart, 1}});
    plant(kStartCb10, {{kGetCb1, 1}, {kSetCb1, 1}});
    plant(kReset10, {{kMapGObj, 1}, {kAssert, 1}, {kEnd, 1}, {kMapGObj, 1}, {kAssert, 1}, {kEnd, 1}, {kOnInit10, 1}});
    plant(kProc9, {{kSpeedCtl, 1}, {kMover, 1}, {kAdvance, 1}, {kPublish, 1}});
    plant(kSpeedCtl, {{0, 1}, {kScale, 1}});
    plant(kPublish, {{kMapGObj, 1}, {kAssert, 2}});
    for (const u32 fn : {kOnInit1, kOnInit3, kOnInit5, kOnInit6})
      plant(fn, {{kInitColl, 1}, {kAnim, 1}, {kPause, 1}, {kJointAt, 12}, {kBlocks, 1}});
    plant(kOnInit2, {{kInitColl, 1}, {kAnim, 1}, {kPause, 1}, {kJointAt, 14}, {kBlocks, 1}, {kJointIndex, 1},
                     {kFloorSetUp, 1}, {kJointIndex, 1}, {kFloorSetUp, 1}});
    plant(kOnInit4, {{kScale, 1}, {kInitColl, 1}, {kAnim, 1}, {kPause, 1}, {kJointAt, 14}, {kBlocks, 1},
                     {kJointIndex, 2}, {kFloorSetUp, 1}});
    for (const u32 fn : {kProc1, kProc3, kProc5, kProc6}) plant(fn, {{kPoints, 1}, {kUpdateColl, 1}});
    plant(kProc2, {{kFloorStep, 2}, {kPoints, 1}, {kUpdateColl, 1}});
    plant(kProc4, {{kFloorStep, 1}, {kPoints, 1}, {kUpdateColl, 1}});
    plant(kPoints, {{kPoint, 4}});
    plant(kFloorStep, {{kJointOff, 1}, {kJointAdd, 1}, {kAnimEnded, 1}});
    for (const u32 fn : {kRemove1, kRemove2, kRemove3, kRemove4, kRemove5, kRemove6}) plant(fn, {{kItemGone, 5}});
    plant(kBlocks, {{kArchive, 1}, {kAssert, 1}, {kJointAt, 1}, {kAssert, 1}, {kLoadJoint, 1}, {kAssert, 1},
                    {kAddChild, 1}, {kStageItem, 1}, {kItemValues, 1}, {kItemOn, 1}, {kItemWord, 1}});
    plant(kBlockBroken, {{kItemBroken, 1}, {kHideAll, 1}, {kItemPos, 1}, {kEffect, 1}, {kSound, 1}, {kQuake, 1}});
    plant(kFloorSetUp, {{kRate, 2}, {kSetCb1, 1}});
    plant(kJointIndex, {{kAssert, 2}});
    plant(kOnInit8, {{kAnim, 1}, {kPause, 1}, {kJointAt, 6}, {kSixJoints, 1}});
    plant(kProc8, {{kJointAt, 1}, {kAssert, 3}, {kScale, 4}, {kDirty, 1}});
    plant(kRandomTarget, {{kStageId, 1}, {kRandi, 3}, {kAssert, 1}});
    plant(kRandomSegment, {{kRandi, 1}});
    plant(kSpacing, {{kScale, 1}, {kAssert, 2}});
    plant(kObject0Points, {{kMapGObj, 1}, {kJointAt, 4}, {kPoint, 4}});
    plant(kPlace, {{kSpacing, 1}, {kCreate, 2}, {kAssert, 6}, {kScale, 2}, {kCollOn, 2}, {kUpdateColl, 2},
                   {kCollStill, 2}, {kPoint, 4}, {kDirty, 2}, {kObject0Points, 1}});
    plant(kAdvance, {{kSpacing, 3}, {kMapGObj, 11}, {kAssert, 11}, {0, 2}, {kCreate, 2}, {kEnd, 2}, {kCollStill, 2},
                     {kUpdateColl, 2}, {kCollOn, 2}, {kPoint, 8}, {kObject0Points, 1}, {kDirty, 2}});
    for (const u32 fn : {kFloorA, kFloorB, kFloor4})
      plant(fn, {{kMapGObj, 1}, {kRate, 2}, {kFromFrame, 2}, {kResume, 2}, {kTouch, 1}});
    plant(kTouch, {{kP1, 1}, {kMapGObj, 1}});
    plant(kOverride, {{kStageId, 1}, {kMapGObj, 1}});
    plant(kVelocity, {{kStageId, 1}, {kMapGObj, 1}});
    plant(kGoalCallback, {{kSetGoalWord, 1}});
  }

  void scale(f64 s) {
    f.stub(kScale, [s](rt::Cpu& c) { c.regs.fpr[1] = {s, s}; });
  }
  void result(u32 callee, u32 r3) {
    f.stub(callee, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
  }
  // Answers in turn, the last one repeated.
  void results(u32 callee, std::vector<u32> r3s) {
    auto n = std::make_shared<size_t>(0);
    f.stub(callee, [r3s, n](rt::Cpu& c) {
      c.regs.gpr[3] = r3s[std::min(*n, r3s.size() - 1)];
      ++*n;
    });
  }
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  std::vector<u32> args_of(u32 target, u32 reg) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Return offsets of the calls of `target` made from inside `caller` (not from its callees).
  std::vector<u32> sites(u32 caller, u32 target) {
    std::vector<u32> out;
    for (const u32 o : testing::return_offsets(f, caller, target))
      if (o < 0x1000) out.push_back(o);
    return out;
  }
  // The stores of a write log that land in [lo, hi).
  static std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
    std::vector<std::string> out;
    const std::vector<std::string> all = testing::store_texts(log);
    size_t i = 0;
    for (const mem::WriteLogEntry& e : log) {
      if (e.addr >= lo && e.addr < hi) out.push_back(all[i]);
      ++i;
    }
    return out;
  }
  // One store as store_texts gives it.
  static std::string store(u32 addr, const char* bytes) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", addr);
    return std::string(text) + ": " + bytes;
  }
  // The stand-in of `fn` throws AssertStop; the test expects it with these arguments.
  void expect_assert(u32 fn, std::initializer_list<u32> args, u32 file, u32 line, u32 text) {
    try {
      call(fn, args);
      ADD_FAILURE() << "no assert, expected line " << line;
    } catch (const AssertStop& stop) {
      EXPECT_EQ(stop.file, file);
      EXPECT_EQ(stop.line, line);
      EXPECT_EQ(stop.text, text);
    }
  }
};

}  // namespace korv::game::stage_krossik_reader
