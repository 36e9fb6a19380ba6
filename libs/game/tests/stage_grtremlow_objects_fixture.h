#pragma once
// The race-track stage's moving objects on the port fixture: stand-ins for
// every callee, the call sites the ports look up planted in their code, the
// stage parameter block and the unit's constants at unusual values, and the
// records of the objects at fixed addresses.
#include <bit>
#include <deque>

#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_grtremlow_objects {

// The ports.
constexpr u32 kRunner = 0x801E93D8, kCrossing = 0x801EA05C, kTrackUpdate = 0x801EBAF8;
// These entry addresses also serve as the base for return addresses in tests that check which
// planted call site was used.
constexpr u32 kNextMode = 0x801EDF44, kSlotControl = 0x801EEF00, kPlatformStep = 0x801EF424, kDrift = 0x801EF7D8;

// Their callees.
constexpr u32 kLocalToWorld = 0x8000B1CC, kMemzero = 0x8000C160, kVecAdd = 0x8000D46C, kVecSub = 0x8000D4C4;
constexpr u32 kVecDiff = 0x8000D4F8, kVecRotate = 0x8000DB00, kEuler = 0x8000E138, kAtan2 = 0x80022C30;
constexpr u32 kJointListAdd = 0x80057638, kJointListRemove = 0x80057BC0, kScale = 0x801C0498, kMapGObj = 0x801C2BA4;
constexpr u32 kUpdateColl = 0x801C2FE0, kModelJoint = 0x801C3FA4, kSoundLevel = 0x801C5630;
constexpr u32 kVehicleBlock = 0x801E8794, kPlatformTop = 0x801E8B84, kCarJointBlock = 0x801EAB50;
constexpr u32 kVehicleQuery = 0x801EACE8, kAdvance = 0x801EB4AC, kFloor = 0x801EC58C, kCommonStep = 0x801ECB50;
constexpr u32 kSlotStep = 0x801ED694;
constexpr u32 kCamLeft = 0x80224A54, kCamRight = 0x80224A68, kCamTop = 0x80224A80, kCamBottom = 0x80224A98;
constexpr u32 kBlastRight = 0x80224B38, kBlastLeft = 0x80224B50, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kReport = 0x803456A8, kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C;
constexpr u32 kMtxDirty = 0x803732E8, kRandi = 0x80380580, kAssert = 0x80388220;

// Records.
constexpr u32 kGObj = 0x80701000, kGround = 0x80702000, kJoint = 0x80703000;
constexpr u32 kCarGObj = 0x80704000, kCarGround = 0x80705000;
// The ports reach the parameter block through a pointer, so the constructor stores this block's
// address in the global. The records lie 0x1000 apart, which lets tests pick out one record's
// stores by the leading digits of the address.
constexpr u32 kParam = 0x80706000, kParamGlobal = 0x804D69C8;
constexpr u32 kCompanionGObj = 0x80707000, kCompanionJoint = 0x80708000;

// The unit's constants, as the fixture sets them.
constexpr u32 kZeroConst = 0x804DB2F4, kNoFloorConst = 0x804DB310;
// The same number is stored in the guest constant, so setting the floor answer to it makes the
// probe report no floor.
constexpr f32 kNoFloor = -7777.0f;

// Goes through the raw bits, so a NaN or a negative zero arrives as it was stored.
inline f32 f32_of(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

struct TremlowObjects : ::testing::Test {
  testing::PortFixture f;
  // Bound from the fixture object declared just above it, so the two must stay in this order.
  rt::Cpu& cpu = f.cpu();
  f32 scale = 2.0f;
  f32 floor_y = 5.0f;       // the floor probe's answer
  // Far below the heights used here, so the platform does not win over the floor unless a test
  // raises it.
  f32 platform_y = -1e30f;  // the platform query's answer
  std::deque<u32> draws;    // TUL_Randi answers in turn (0 once empty)
  u32 vehicle = 0;          // the vehicle query's answer
  // One value serves both tests, so they cannot be given different answers through this member.
  u32 blocked = 0;          // the two blocker tests' answer

  TremlowObjects() {
    f.register_unit("vantor/gr/grtremlow");
    for (const u32 c : {kLocalToWorld, kMemzero, kVecAdd, kVecSub, kVecDiff, kVecRotate, kEuler, kJointListAdd,
                        kJointListRemove, kUpdateColl, kSoundLevel, kAdvance, kCommonStep, kSlotStep, kReport,
                        kSetFlagsAll, kClearFlagsAll, kMtxDirty, kAssert})
      f.stub(c);
    // The value is read through the captured fixture on each call, so changing the member takes
    // effect at once. Both halves of the paired register get it, as with a single-precision
    // result.
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(kFloor, [this](rt::Cpu& c) { c.regs.fpr[1] = {floor_y, floor_y}; });
    f.stub(kPlatformTop, [this](rt::Cpu& c) { c.regs.fpr[1] = {platform_y, platform_y}; });
    // Each call uses up one answer whatever count was asked for, so a test can hand out a value
    // outside the requested range.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    f.stub(kVehicleQuery, [this](rt::Cpu& c) { c.regs.gpr[3] = vehicle; });
    f.stub(kVehicleBlock, [this](rt::Cpu& c) { c.regs.gpr[3] = blocked; });
    f.stub(kCarJointBlock, [this](rt::Cpu& c) { c.regs.gpr[3] = blocked; });
    // Two identifiers are known, 32 for the car object and 2 for the companion; others get a null
    // object.
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 32 ? kCarGObj : c.regs.gpr[3] == 2 ? kCompanionGObj : 0; });
    f.stub(kModelJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80709000; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
    // Sine and cosine are fixed whatever the angle and do not form a matching pair, so an expected
    // value shows which of the two was used.
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
    f.stub(kCamLeft, [](rt::Cpu& c) { c.regs.fpr[1] = {-150.0, -150.0}; });
    f.stub(kCamRight, [](rt::Cpu& c) { c.regs.fpr[1] = {150.0, 150.0}; });
    f.stub(kCamTop, [](rt::Cpu& c) { c.regs.fpr[1] = {120.0, 120.0}; });
    f.stub(kCamBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-60.0, -60.0}; });
    // The left blast line is farther out than the right one, so a port that took the wrong side
    // would give a visibly different limit.
    f.stub(kBlastRight, [](rt::Cpu& c) { c.regs.fpr[1] = {200.0, 200.0}; });
    f.stub(kBlastLeft, [](rt::Cpu& c) { c.regs.fpr[1] = {-210.0, -210.0}; });

    // The call sites the ports find in their code: enough of each callee.
    plant_call_counts(f, kNextMode, {{kBlastRight, 1}, {kScale, 2}, {kBlastLeft, 1}, {kRandi, 2}});
    plant_call_counts(f, kSlotControl, {{kScale, 20}, {kCamRight, 1}, {kCamLeft, 1}, {kSoundLevel, 2}});
    // List order is the order of the planted branches, four bytes each, so the nth call returns to
    // offset 4 x n. Here the common step returns to 4, the slot steps to 8 through 20, and the two
    // scales to 24 and 28. Reordering a list breaks the tests that check these offsets.
    plant_call_counts(f, kPlatformStep, {{kCommonStep, 1}, {kSlotStep, 4}, {kScale, 2}});
    plant_call_counts(f, kDrift, {{kMapGObj, 1}});
    plant_call_counts(f, kCrossing, {{kAssert, 11}, {kMtxDirty, 4}, {kRandi, 7}, {kBlastRight, 4}, {kMapGObj, 2},
                                     {kSetFlagsAll, 1}});

    // Unusual values, so that a folded constant shows.
    const std::pair<u32, f32> constants[] = {
        {0x804DB2F0, 1.5f},  {kZeroConst, 0.0f},  {0x804DB308, 0.75f}, {0x804DB30C, 60.0f}, {kNoFloorConst, kNoFloor},
        {0x804DB314, 3.0f},  {0x804DB318, 1.25f}, {0x804DB31C, 9.0f},  {0x804DB320, 0.5f},  {0x804DB328, 7.0f},
        {0x804DB334, -0.2f}, {0x804DB348, 2.5f},  {0x804DB350, 0.5f},  {0x804DB354, 12.0f}, {0x804DB380, -6.0f},
        {0x804DB384, 4.0f},  {0x804DB388, 3.0f},  {0x804DB38C, 8.0f},  {0x804DB390, 6.0f},  {0x804DB394, 1.0f},
        {0x804DB398, 0.25f}, {0x804DB39C, 1.5f},  {0x804DB3B0, 0.1f},  {0x804DB3B4, -40.0f}, {0x804DB3B8, -0.4f},
        {0x804DB3BC, 5.0f},  {0x804DB3C0, 0.25f}, {0x804DB3C4, 0.05f}, {0x804DB3E0, 0.125f}};
    for (const auto& [addr, v] : constants) f.set_f32(addr, v);
    f.set_f64(0x804DB358, std::bit_cast<f64>(0x4330000080000000ull));
    // The bounds on the tilt are not the usual half turn, so a test can tell that the port reads
    // them from memory. The full turn between them keeps its real value.
    f.set_f64(0x804DB3C8, 3.5);
    f.set_f64(0x804DB3D0, 6.283185307179586);
    f.set_f64(0x804DB3D8, -3.5);

    f.set_u32(kParamGlobal, kParam);
    // A port gets only the object in r3 and follows these two pointers to the joint and the
    // record. The car object has just a record and the companion just a joint.
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kCarGObj + 0x2C, kCarGround);
    f.set_u32(kCompanionGObj + 0x28, kCompanionJoint);
  }

  void param(u32 offset, f32 v) { f.set_f32(kParam + offset, v); }
  // Stored as a two's-complement word, so -10 becomes 0xFFFFFFF6.
  void param_s32(u32 offset, i32 v) { f.set_u32(kParam + offset, u32(v)); }
  f32 ground_f32(u32 offset) { return f32_of(cpu, kGround + offset); }
  f32 joint_f32(u32 offset) { return f32_of(cpu, kJoint + offset); }
  void set_translation(f32 x, f32 y, f32 z) {
    f.set_f32(kJoint + 0x38, x);
    f.set_f32(kJoint + 0x3C, y);
    f.set_f32(kJoint + 0x40, z);
  }

  // One call of the port with r3 (and r4, r5) as given.
  void run(u32 port, u32 r3 = kGObj, u32 r4 = 0, u32 r5 = 0) {
    // Cleared first, so the counts and positions a test checks belong to this run alone.
    f.clear_calls();
    cpu.regs.gpr[3] = r3;
    cpu.regs.gpr[4] = r4;
    cpu.regs.gpr[5] = r5;
    // The write log returned by the call is dropped here. Tests that check stores call the port
    // directly instead.
    f.call(port);
  }
};

}  // namespace korv::game::stage_grtremlow_objects
