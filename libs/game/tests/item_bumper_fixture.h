#pragma once
// The spinning bumper on the port fixture, shared by its tests: the item
// with its model joints, kind and common attributes of unusual values,
// every callee a stand-in that answers garbage in r3, and helpers to run a
// port and read what it left.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_bumper {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80631000, kCommon = 0x80632000;
constexpr u32 kRoot = 0x80640000, kChild = 0x80641000, kSpinJoint = 0x80642000, kStageJoint = 0x80643000;
constexpr u32 kFighter = 0x80650000, kOther = 0x80651000, kNewGObj = 0x80660000, kNewItem = 0x80670000;

// The unit's functions.
constexpr u32 kSpawn = 0x80290938, kSpawned = 0x80290A20, kUpdateSpin = 0x80290A7C, kAddImpulse = 0x80290C38;
constexpr u32 kSpinFromFighter = 0x80290CE8, kRepel = 0x80290DD4, kEnterResting = 0x80290E78;
constexpr u32 kRestingAnim = 0x80290EC8, kRestingPhys = 0x80290ED0, kRestingColl = 0x80290ED4;
constexpr u32 kEnterFalling = 0x80290F00, kFallingAnim = 0x80290F28, kFallingPhys = 0x80290F30;
constexpr u32 kFallingColl = 0x80290F60, kPickedUp = 0x80290F8C, kHeldAnim = 0x80290FB4, kHeldPhys = 0x80290FBC;
constexpr u32 kDropped = 0x80290FC0, kThrown = 0x80290FE0, kInflightAnim = 0x80291068;
constexpr u32 kInflightPhys = 0x802910A8, kInflightColl = 0x80291188, kSettle = 0x80291254;
constexpr u32 kEnterActive = 0x8029131C, kUpdateActive = 0x80291344, kActiveAnim = 0x802914C8;
constexpr u32 kSpinningAnim = 0x8029151C, kSpinningPhys = 0x80291570, kSpinningColl = 0x802915B4;
constexpr u32 kDmgDealt = 0x802915E8, kClanked = 0x802917C8, kHitShield = 0x802918A0, kReflected = 0x80291978;
constexpr u32 kShieldBounced = 0x80291998, kDmgReceived = 0x802919B8, kEnteredAir = 0x80291B58;
constexpr u32 kAirborneAnim = 0x80291B80, kAirbornePhys = 0x80291B88, kAirborneColl = 0x80291B8C;
constexpr u32 kEvtUnk = 0x80291BC0;

// Their callees.
constexpr u32 kForgetHits = 0x80008440, kJointPos = 0x8000B1CC, kNormalizeXY = 0x8000D3B0, kSqrt = 0x8000D5BC;
constexpr u32 kCameraBone = 0x800866DC, kIsFighter = 0x80086960, kPosDelta = 0x80086BEC, kHighAction = 0x80087284;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kHoldFlag = 0x8026B390, kClearHoldFlag = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kGroundStep = 0x8026D62C, kContacts = 0x8026DAA8, kFallStep = 0x8026E0F4;
constexpr u32 kBounceStep = 0x8026E15C, kSlideStep = 0x8026E8C4, kHitboxOff = 0x80272560, kAllHitboxesOff = 0x802725D4;
constexpr u32 kHitboxOn = 0x80272674, kGravity = 0x80272860, kFlicker = 0x802728C8, kBounceOffVictim = 0x80272DB0;
constexpr u32 kReflect = 0x80273030, kBounceOffShield = 0x80273078, kSpinRate = 0x80274658, kUnfix = 0x8027542C;
constexpr u32 kFix = 0x80275444, kNoHurt = 0x802756D0, kHurt = 0x802756E0, kDirtySub = 0x803732E8;
constexpr u32 kAssert = 0x80388220;

// The kind variables.
constexpr u32 kFlight = kItem + 0xDD4, kPlaced = kItem + 0xDD8, kCooldown = kItem + 0xDDC;
constexpr u32 kAngle = kItem + 0xDE0, kSpeed = kItem + 0xDE4, kFixed = kItem + 0xDE8, kAnchor = kItem + 0xDEC;
constexpr u32 kVx = kItem + 0x40, kVy = kItem + 0x44, kVz = kItem + 0x48, kPx = kItem + 0x4C, kPy = kItem + 0x50;
constexpr u32 kLife = kItem + 0xD44;

constexpr u32 kNaNA = 0x7FC0A001, kNaNB = 0x7FC0B002;  // two quiet NaNs told apart by payload

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline f64 wide(u32 single) { return f64(std::bit_cast<f32>(single)); }
inline u32 narrow(f64 v) { return ppc::stfs_bits(v); }

// Kind attributes: flight frames 41 and 57, lifetime 613, bounce factors,
// cooldown 13, spin factors and the largest spin.
struct Attrs {
  u32 flight = 41, high_flight = 57, lifetime = 613;
  f32 wall = 0.625f, floor = 0.375f;
  u32 cooldown = 13;
  f32 degrees_per_move = 1.75f, impulse = 0.0625f, slow = 0.03125f, largest = 0.875f;
};

struct BumperFixture : ::testing::Test {
  BumperFixture() {
    f.register_unit("vantor/it/kinds/itflipper");
    for (const auto& [gobj, item] : {std::pair{kGObj, kItem}, std::pair{kNewGObj, kNewItem}}) {
      f.set_u32(gobj + 0x28, kRoot);
      f.set_u32(gobj + 0x2C, item);
      f.set_u32(item + 0xC4, kKindData);
      f.set_u32(item + 0xCC, kCommonAttrs);
    }
    f.set_u32(kKindData + 4, kAttrs);
    set_attrs(Attrs{});
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x10, kSpinJoint);
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(kCommonAttrs + 0x10, 0.0875f);
    f.set_f32(kCommonAttrs + 0x14, -2.5f);
    f.set_u32(kCommon + 0x34, 37);
    f.set_f32(kCommon + 0x60, 1.25f);
    f.set_f32(kCommon + 0x68, 0.3f);
    f.set_f32(kPx, 4.5f);
    f.set_f32(kPy, -1.5f);
    f.set_f32(kItem + 0x54, 0.75f);
    for (const u32 s : {kForgetHits,      kJointPos, kNormalizeXY, kSqrt,       kCameraBone,      kIsFighter,
                        kPosDelta,        kCreate,   kEnterState,  kHoldFlag,   kClearHoldFlag,   kForget,
                        kGroundStep,      kContacts, kFallStep,    kBounceStep, kSlideStep,       kHitboxOff,
                        kAllHitboxesOff,  kHitboxOn, kGravity,     kFlicker,    kBounceOffVictim, kReflect,
                        kBounceOffShield, kSpinRate, kUnfix,       kFix,        kNoHurt,          kHurt,
                        kDirtySub})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
    f.stub(kHighAction);                         // answers its argument, a non-zero word
    f.stub(kAssert, [](rt::Cpu&) { throw 1; });  // the assert does not return
  }
  void set_attrs(const Attrs& a) {
    f.set_u32(kAttrs + 0x00, a.flight);
    f.set_u32(kAttrs + 0x04, a.high_flight);
    f.set_u32(kAttrs + 0x08, a.lifetime);
    f.set_f32(kAttrs + 0x0C, a.wall);
    f.set_f32(kAttrs + 0x10, a.floor);
    f.set_u32(kAttrs + 0x14, a.cooldown);
    f.set_f32(kAttrs + 0x18, a.degrees_per_move);
    f.set_f32(kAttrs + 0x1C, a.impulse);
    f.set_f32(kAttrs + 0x20, a.slow);
    f.set_f32(kAttrs + 0x24, a.largest);
  }
  // Runs the port at `function` with r3 = gobj (and r4, r5 as set before);
  // checks that r1 is back and answers r3.
  u32 run(u32 function, u32 gobj = kGObj) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = gobj;
    log = f.call(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // The stores of the last run outside the stack (the frames below r1 and
  // the saved LR above it), by address, in order.
  std::vector<u32> stores_outside_stack() const {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& w : log)
      if (w.addr < testing::kStackTop - 0x10000 || w.addr >= testing::kStackTop + 0x10) out.push_back(w.addr);
    return out;
  }
  testing::PortFixture f;
  mem::WriteLog log;
};

}  // namespace korv::game::item_bumper
