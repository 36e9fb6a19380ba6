// The shrine route's gate routines, floor callback, area check and the
// route controller's gate sequence, checked against what they must hand
// their callees and leave in the controller's record.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/hooks.h"

namespace korv::game::stage_shrine_route_gates_test {
namespace stage_shrine_route_gates_test {
namespace {

constexpr u32 kCtrl = 0x80600000, kGp = 0x80610000, kCtrlRoot = 0x80620000, kJoints = 0x80630000,
              kParams = 0x80640000, kFighter = 0x80660000, kGates = 0x80680000, kColl = 0x80650000,
              kResult = 0x80670000;
constexpr u32 kParamWord = 0x804D6A58, kStageInfo = 0x8049E6C8, kLineIds = 0x803E58E0, kLo = 0x803B8384,
              kHi = 0x803B8390;
// Callees.
constexpr u32 kGetP1 = 0x801C57A4, kGetPos = 0x80086644, kScale = 0x801C0498, kJointOf = 0x801C2CF4,
              kSpawn = 0x8005FDDC, kRemove = 0x801C4A08, kRumble = 0x80086C18, kSetAll = 0x80371D9C,
              kClearAll = 0x80371F9C, kLineOn = 0x800575B0, kPlayerIndex = 0x80086BE0, kEntity = 0x80034110,
              kEntityAt = 0x8003418C, kSleeping = 0x8008731C, kMapGObj = 0x801C2BA4, kTrigger = 0x801C3DB4,
              kLock = 0x80031790, kUnlock = 0x80031900, kJointOff = 0x80057BC0, kJointOn = 0x80057638,
              kMakeObject = 0x801C14D0, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54, kOsReport = 0x803456A8,
              kMaterial = 0x801C9604, kPosOf = 0x801C2D24, kPart = 0x801C3FA4, kDirty = 0x803732E8,
              kAssert = 0x80388220, kEnemiesOff = 0x801CAF08, kEnemiesOn = 0x801CAEF0, kMatEnded = 0x801C96E8,
              kMatStop = 0x801C9908, kAnimAt = 0x801C7A04, kAnim = 0x801C8138, kGetFlags = 0x80371CE8,
              kEventOff = 0x801C5750, kEventDone = 0x801C5764, kEvent = 0x801674C4, kCollReset = 0x80058560,
              kHitstun = 0x80086EC0, kDead = 0x8008732C, kCamNow = 0x80224BF8, kFollow = 0x80030AE0,
              kCamSet = 0x801C38BC, kVecSub = 0x8000D4C4, kVecAdd = 0x8000D46C, kListStep = 0x800115F4;
// The unit's functions.
constexpr u32 kDeviceTest = 0x8020AE08, kRemoveGate = 0x8020AF38, kOtherGates = 0x8020B020, kLinesOn = 0x8020B0AC,
              kFloor = 0x8020AD58, kArea = 0x80208F14, kProcess = 0x80208F70, kAnswerOne = 0x8020AD24;

constexpr u32 gate(u32 k) { return kGates + 0x1000 * k; }  // record at +0x100, root at +0x200
// Turns an index or id into an address of its own, so a logged argument shows what was looked up:
// joint(189) is 0x8063BD00.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
// Floats are mostly compared through their bit patterns, which makes a difference in rounding or
// in the sign of zero show up.
u32 bits(f32 x) { return std::bit_cast<u32>(x); }
f32 single(u32 b) { return std::bit_cast<f32>(b); }

// The base for the gate tests: one controller, six gates and an event object in guest memory, with
// the callees replaced by stubs. The stubs read the members below through the captured this, so a
// test changes an answer by assigning a member, without registering the stub again.
struct ShrineGates : ::testing::Test {
  testing::PortFixture f;
  // 0 stands for no player-1 fighter.
  u32 p1 = kFighter;
  f32 fighter_x = 0.0f, fighter_y = 0.0f;
  // The stage scale answered to the code; 1 leaves its distances as they are.
  f32 scale = 1.0f;
  // The gate id the trigger check answers; 0xFFFFFFFF stands for no gate touched.
  u32 trigger = 0xFFFFFFFF;
  u32 made = 0x80700000;  // the event object the constructor answers, 0 for none
  std::vector<u32> ended;  // answers of the material-end test, then 1
  std::vector<u32> joint_flags;  // answers of TUL_JObjGetFlags, then 0

  ShrineGates() {
    f.register_unit("vantor/gr/grshrineroute");
    // These stubs only log their calls. That includes kVecSub and kVecAdd, which leave the vectors
    // as they were, so a test that needs the camera's arithmetic must put in its own.
    for (const u32 s : {kSpawn, kRemove, kRumble, kSetAll, kClearAll, kLineOn, kLock, kUnlock, kJointOff, kJointOn,
                        kGxLink, kSetupProc, kOsReport, kMaterial, kDirty, kAssert, kEnemiesOff, kEnemiesOn,
                        kMatStop, kAnimAt, kAnim, kEventOff, kEvent, kCollReset, kFollow, kCamSet, kListStep,
                        kVecSub, kVecAdd})
      f.stub(s);
    f.stub(kGetP1, [this](rt::Cpu& c) { c.regs.gpr[3] = p1; });
    // The position goes out through the pointer in r4, so the caller's frame holds it after the
    // call.
    f.stub(kGetPos, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(fighter_x));
      rt::write32(c, c.regs.gpr[4] + 4, bits(fighter_y));
      rt::write32(c, c.regs.gpr[4] + 8, bits(-3.0f));
    });
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(scale), f64(scale)}; });
    // This look-up is keyed by r3 and the next one by r4, but both answer joint(n), so stage joint
    // 5 and part 5 are the same address here.
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[3]); });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    // Reports success without writing a position, so a test that needs one replaces this stub.
    f.stub(kPosOf, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kTrigger, [this](rt::Cpu& c) { c.regs.gpr[3] = trigger; });
    // Map object 4 is the controller; asking for another number finds nothing.
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 4 ? kCtrl : 0; });
    f.stub(kMakeObject, [this](rt::Cpu& c) { c.regs.gpr[3] = made; });
    // An empty list answers 1, animation over, so a sequence moves on unless a test queues a 0.
    f.stub(kMatEnded, [this](rt::Cpu& c) {
      c.regs.gpr[3] = ended.empty() ? 1 : ended.front();
      if (!ended.empty()) ended.erase(ended.begin());
    });
    f.stub(kGetFlags, [this](rt::Cpu& c) {
      c.regs.gpr[3] = joint_flags.empty() ? 0 : joint_flags.front();
      if (!joint_flags.empty()) joint_flags.erase(joint_flags.begin());
    });
    f.stub(kEventDone, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    for (const u32 s : {kPlayerIndex, kEntity, kEntityAt, kSleeping})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kHitstun, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kDead, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The camera offset must be written out, or the process would go on with what its frame held
    // before.
    f.stub(kCamNow, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[3] + 4 * k, 0);
    });
    plant_calls(f, 0x802088C0, {kMakeObject, kOsReport, kGxLink, 0, kSetupProc});
    f.set_u32(kCtrl + 0x28, kCtrlRoot);
    f.set_u32(kCtrl + 0x2C, kGp);
    f.set_u32(kGp + 0x14, 4);
    f.set_u32(kParamWord, kParams);
    for (u32 k = 0; k < 6; ++k) {
      // Objects keep their root joint at +0x28 and their record at +0x2C. The record's word at
      // +0x14 is the gate kind, 1 for a plain gate, and the controller lists the gates from
      // +0x108.
      f.set_u32(gate(k) + 0x28, gate(k) + 0x200);
      f.set_u32(gate(k) + 0x2C, gate(k) + 0x100);
      f.set_u32(gate(k) + 0x100 + 0x14, 1);
      f.set_u32(kGp + 0x108 + 4 * k, gate(k));
    }
    f.set_u32(made + 0x28, made + 0x200);
    f.set_u32(made + 0x2C, made + 0x100);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  // Arguments go into r3 upwards. Registers not named keep their old contents, so a test that
  // needs r7 without the ones before it sets the registers by hand.
  void call(u32 addr, std::vector<u32> args = {}) {
    for (u32 n = 0; n < args.size(); ++n) f.cpu().regs.gpr[3 + n] = args[n];
    f.call(addr);
  }
  // Collects one register from each call in order, so a comparison with a list checks the number
  // and order of the calls as well as their values.
  std::vector<u32> args_of(u32 target, u32 reg) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

// ---- the stage-device callback ----

TEST_F(ShrineGates, DeviceTestIsAStrictBandScaledByTheStage) {
  // Corner A (-10, 50, 7), corner B (20, 99, 3); with a stage scale of 2 the
  // band is -20 < x < 40 below y = 100.
  for (const auto& [addr, v] : {std::pair{kLo, -10.0f}, {kLo + 4, 50.0f}, {kLo + 8, 7.0f}, {kHi, 20.0f},
                                {kHi + 4, 99.0f}, {kHi + 8, 3.0f}})
    f.set_f32(addr, v);
  // A marker, so that the result word shows it was copied from this parameter.
  f.set_u32(kParams + 0x10, 0x8badf00d);
  scale = 2.0f;
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u16 state;
    f32 x, y;
    u32 answer;
  };
  // Values on an edge fail (-20, 40 and 100), as does a NaN in either coordinate. There is no
  // lower limit, so y = -500 passes. States 1 and 3 answer 0 wherever the fighter stands.
  for (const Case& c : {Case{0, 0.0f, 0.0f, 1}, Case{2, 39.5f, 99.5f, 1}, Case{0, -20.0f, 0.0f, 0},
                        Case{0, 40.0f, 0.0f, 0}, Case{0, 0.0f, 100.0f, 0}, Case{0, nan, 0.0f, 0},
                        Case{0, 0.0f, nan, 0}, Case{1, 0.0f, 0.0f, 0}, Case{3, 0.0f, 0.0f, 0},
                        Case{6, 0.0f, -500.0f, 1}}) {
    f.clear_calls();
    f.set_u16(kGp + 0xC4, c.state);
    // Filled beforehand, so a refusal can be seen to leave the caller's word untouched.
    f.set_u32(kResult, 0x11111111);
    fighter_x = c.x;
    fighter_y = c.y;
    call(kDeviceTest, {kCtrl, kFighter, kResult});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.answer) << c.state << " " << c.x << " " << c.y;
    EXPECT_EQ(word(kResult), c.answer ? 0x8badf00du : 0x11111111u);
    // These two states are turned away before the position or the scale is asked for.
    const bool off = c.state == 1 || c.state == 3;
    ASSERT_EQ(f.calls_to(kGetPos).size(), off ? 0u : 1u);
    EXPECT_EQ(f.calls_to(kScale).size(), off ? 0u : 1u);
    if (off) continue;
    // The routine's frame is 80 bytes below the stack top and its contents can still be read after
    // the return: the position at +0x18, corner B at +0x30 and corner A at +0x3C.
    const u32 frame = testing::kStackTop - 80;
    EXPECT_EQ(f.calls_to(kGetPos)[0].arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kGetPos)[0].arg(4), frame + 0x18);
    // All six corner values are scaled, also those never compared.
    EXPECT_EQ(word(frame + 0x3C), bits(-20.0f));
    EXPECT_EQ(word(frame + 0x40), bits(100.0f));
    EXPECT_EQ(word(frame + 0x44), bits(14.0f));
    EXPECT_EQ(word(frame + 0x30), bits(40.0f));
    // 99 * 2 is stored but takes no part in the test, since the upper limit comes from corner A's
    // 50.
    EXPECT_EQ(word(frame + 0x34), bits(198.0f));
    EXPECT_EQ(word(frame + 0x38), bits(6.0f));
  }
}

// ---- removing a gate ----

TEST_F(ShrineGates, RemovingAGateScalesItsEffectByTheGateKind) {
  f.set_f32(kParams + 0x14, 2.0f);
  f.set_f32(kParams + 0x18, 3.0f);
  std::vector<u32> effect_scale;
  // r6 points into the caller's frame, so the scale is read while the call is being made.
  f.stub(kSpawn, [&](rt::Cpu& c) { effect_scale.push_back(rt::read32(c, c.regs.gpr[6])); });
  struct Case {
    u32 id, kind;
    f32 factor;
    u32 fighter;
  };
  // Only kind 1 takes the factor 2 from +0x14; kinds 0, 3 and 7 take the 3 from +0x18. The id
  // plays no part in that choice.
  for (const Case& c : {Case{189, 1, 2.0f, kFighter}, Case{194, 3, 3.0f, kFighter}, Case{191, 7, 3.0f, 0},
                        Case{190, 0, 3.0f, kFighter}}) {
    f.clear_calls();
    effect_scale.clear();
    const u32 k = c.id - 189;
    // The case before has cleared one entry, so the table is filled again.
    for (u32 n = 0; n < 6; ++n) f.set_u32(kGp + 0x108 + 4 * n, gate(n));
    f.set_u32(gate(k) + 0x100 + 0x14, c.kind);
    p1 = c.fighter;
    call(kRemoveGate, {kCtrl, c.id});
    ASSERT_EQ(f.calls_to(kSpawn).size(), 1u) << c.id;
    const auto spawn = f.calls_to(kSpawn)[0];
    EXPECT_EQ(spawn.arg(3), 1064u);
    EXPECT_EQ(spawn.arg(4), kCtrl);
    EXPECT_EQ(spawn.arg(5), joint(c.id));
    EXPECT_EQ(spawn.arg(6), testing::kStackTop - 56 + 0x18);
    EXPECT_FALSE(spawn.float_args());
    // 0x3F333333 is the single nearest 0.7, so the effect scale is about 1.4 for a plain gate and
    // 2.1 for the others.
    EXPECT_EQ(effect_scale.at(0), bits(single(0x3F333333) * c.factor)) << c.id;
    EXPECT_EQ(args_of(kRemove, 3), std::vector<u32>{gate(k)});
    // The entry is cleared with the removal, so a later pass over the table skips this gate.
    EXPECT_EQ(word(kGp + 0x108 + 4 * k), 0u);
    EXPECT_EQ(f.calls_to(kGetP1).size(), 1u);
    // A missing fighter drops only the rumble; the effect and the removal still take place.
    if (c.fighter != 0) {
      ASSERT_EQ(f.calls_to(kRumble).size(), 1u);
      EXPECT_EQ(f.calls_to(kRumble)[0].arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kRumble)[0].arg(4), 11u);
      EXPECT_EQ(f.calls_to(kRumble)[0].arg(5), 30u);
    } else {
      EXPECT_TRUE(f.calls_to(kRumble).empty());
    }
    // The other gates are untouched.
    for (u32 other = 0; other < 6; ++other)
      if (other != k) {
        EXPECT_EQ(word(kGp + 0x108 + 4 * other), gate(other));
      }
  }
}

// The fighter is fetched before the entry is looked at, so that call is made even when there is
// nothing to remove. Id 192 is entry 192 - 189 = 3.
TEST_F(ShrineGates, RemovingAnEmptyGateOnlyFetchesTheFighter) {
  f.set_u32(kGp + 0x108 + 4 * 3, 0);
  call(kRemoveGate, {kCtrl, 192});
  EXPECT_EQ(f.calls_to(kGetP1).size(), 1u);
  EXPECT_TRUE(f.calls_to(kSpawn).empty());
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  EXPECT_TRUE(f.calls_to(kRumble).empty());
  EXPECT_TRUE(f.calls_to(kJointOf).empty());
}

// ---- hiding and showing the other gates ----

TEST_F(ShrineGates, OtherGatesAreHiddenOrShownButNotTheOneNamed) {
  // Gate 4 has no root joint, gate 5 no object at all.
  f.set_u32(gate(4) + 0x28, 0);
  f.set_u32(kGp + 0x108 + 4 * 5, 0);
  struct Case {
    u32 keep, show_or_hide;
    std::vector<u32> roots;
  };
  const auto root = [](u32 k) { return gate(k) + 0x200; };
  // Id 191 leaves out gate 2, while 0xFFFFFFFF matches no gate. 0x80000000 shows that any nonzero
  // word hides, not just 1. Id 193 names gate 4, which has no root to begin with, so the other
  // four are still handled.
  for (const Case& c : {Case{191, 1, {root(0), root(1), root(3)}}, Case{0xFFFFFFFF, 0, {root(0), root(1), root(2), root(3)}},
                        Case{189, 0x80000000, {root(1), root(2), root(3)}},
                        Case{193, 0, {root(0), root(1), root(2), root(3)}}}) {
    f.clear_calls();
    call(kOtherGates, {kCtrl, c.keep, c.show_or_hide});
    const u32 used = c.show_or_hide != 0 ? kSetAll : kClearAll, unused = c.show_or_hide != 0 ? kClearAll : kSetAll;
    EXPECT_EQ(args_of(used, 3), c.roots) << c.keep;
    // 0x10 is the same joint flag that state 5 reads to find out whether a joint is hidden.
    for (const auto& call : f.calls_to(used)) EXPECT_EQ(call.arg(4), 0x10u);
    EXPECT_TRUE(f.calls_to(unused).empty());
  }
}

TEST_F(ShrineGates, CollisionLinesAreSwitchedOnSignExtended) {
  // Eight ids are planted but only seven are read: the 0xDEAD behind them must not turn up. Ids
  // with the top bit set arrive extended, 0x8000 as 0xFFFF8000.
  const std::vector<u16> ids = {0, 0x7FFF, 0xFFFF, 0x8000, 12, 0x00FF, 0x0080, 0xDEAD};
  for (u32 n = 0; n < ids.size(); ++n) f.set_u16(kLineIds + 2 * n, ids[n]);
  call(kLinesOn);
  EXPECT_EQ(args_of(kLineOn, 3),
            (std::vector<u32>{0, 0x7FFF, 0xFFFFFFFF, 0xFFFF8000, 12, 0x00FF, 0x0080}));
}

// ---- the gate floors and the area check ----

TEST_F(ShrineGates, FloorCallbackRaisesTheFlagsOfWhoTouched) {
  constexpr u32 kMain = 0x80690000, kOther = 0x806A0000, kPartner = 0x806B0000;
  u32 partner = 0;
  bool sleeping = false;
  // The upper bytes are set on purpose: just the low byte, 0x83, may go on as the slot.
  f.stub(kPlayerIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFF83; });
  f.stub(kEntity, [](rt::Cpu& c) { c.regs.gpr[3] = kMain; });
  f.stub(kEntityAt, [&](rt::Cpu& c) { c.regs.gpr[3] = partner; });
  f.stub(kSleeping, [&](rt::Cpu& c) { c.regs.gpr[3] = sleeping ? 1 : 0; });
  struct Case {
    const char* name;
    // The owner kind is in bits 3 to 6, so 0x8F counts as kind 1: 0x8F >> 3 is 0x11, and the mask
    // leaves 1. The bits on either side must not matter.
    u8 kind_byte;
    u32 contact, owner, partner;
    bool sleeping;
    u16 main, rest;
  };
  // The main fighter raises the first flag, and the second too when the partner is absent or
  // asleep. With the partner awake, the second flag has to come from a fighter other than the main
  // one.
  for (const Case& c : {
           Case{"main alone", 0x08, 2, kMain, 0, false, 1, 1},
           Case{"main, top bit set", 0x8F, 2, kMain, 0, false, 1, 1},
           Case{"main, sleeping partner", 0x0C, 2, kMain, kPartner, true, 1, 1},
           Case{"main, awake partner", 0x08, 2, kMain, kPartner, false, 1, 0},
           Case{"not the main fighter", 0x08, 2, kOther, kPartner, false, 0, 1},
           Case{"contact kind 1", 0x08, 1, kMain, 0, false, 0, 0},
           Case{"contact kind 3", 0x08, 3, kMain, 0, false, 0, 0},
           Case{"owner kind 0", 0x87, 2, kMain, 0, false, 0, 0},
           Case{"owner kind 2", 0x10, 2, kMain, 0, false, 0, 0},
           Case{"owner kind 9", 0x48, 2, kMain, 0, false, 0, 0},
       }) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    // The callback only raises the flags, so what the last case left would hide a miss.
    f.set_u16(kGp + 0xCA, 0);
    f.set_u16(kGp + 0xCC, 0);
    f.set_u8(kColl + 0x34, c.kind_byte);
    f.set_u32(kColl, c.owner);
    partner = c.partner;
    sleeping = c.sleeping;
    // The callback reads r3, r5 and r7. r4 gets a filler value to show that it has no effect.
    f.cpu().regs.gpr[3] = kGp;
    f.cpu().regs.gpr[4] = 0x12345678;
    f.cpu().regs.gpr[5] = kColl;
    f.cpu().regs.gpr[7] = c.contact;
    f.call(kFloor);
    EXPECT_EQ(half(kGp + 0xCA), c.main);
    EXPECT_EQ(half(kGp + 0xCC), c.rest);
    // Both must hold: contact kind 2 and owner kind 1. Otherwise the callback returns without
    // calling anything.
    const bool fighter = c.contact == 2 && ((c.kind_byte >> 3) & 0xF) == 1;
    if (!fighter) {
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    // The slot is the low byte of the player index.
    EXPECT_EQ(args_of(kPlayerIndex, 3), std::vector<u32>{c.owner});
    EXPECT_EQ(args_of(kEntity, 3), std::vector<u32>{0x83});
    // The partner matters only when the main fighter is the one touching, and its sleep is asked
    // about only if it exists.
    if (c.owner == kMain) {
      ASSERT_EQ(f.calls_to(kEntityAt).size(), 1u);
      EXPECT_EQ(f.calls_to(kEntityAt)[0].arg(3), 0x83u);
      EXPECT_EQ(f.calls_to(kEntityAt)[0].arg(4), 1u);
      EXPECT_EQ(args_of(kSleeping, 3), c.partner ? std::vector<u32>{c.partner} : std::vector<u32>{});
    } else {
      EXPECT_TRUE(f.calls_to(kEntityAt).empty());
    }
  }
}

TEST_F(ShrineGates, AreaCheckNeedsTheControllerAndBothFlags) {
  struct Case {
    u32 object, record;
    u16 main, rest;
    u32 answer;
  };
  // Any nonzero halfword counts as raised, such as 0x8000 or 0x0100. A controller without a record
  // answers 0, just like no controller at all.
  for (const Case& c : {Case{kCtrl, kGp, 1, 1, 1}, Case{kCtrl, kGp, 0x8000, 0x0100, 1}, Case{kCtrl, kGp, 1, 0, 0},
                        Case{kCtrl, kGp, 0, 1, 0}, Case{kCtrl, 0, 1, 1, 0}, Case{0, kGp, 1, 1, 0}}) {
    f.clear_calls();
    // The stub holds a reference to this round's case, so it is registered anew in each round.
    f.stub(kMapGObj, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.object; });
    f.set_u32(kCtrl + 0x2C, c.record);
    f.set_u16(kGp + 0xCA, c.main);
    f.set_u16(kGp + 0xCC, c.rest);
    // Filler in r3, so that an answer of 0 has to be written and cannot be left over.
    f.cpu().regs.gpr[3] = 0xABCDEF01;
    f.call(kArea);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.answer) << c.object << " " << c.record << " " << c.main << " " << c.rest;
    EXPECT_EQ(args_of(kMapGObj, 3), std::vector<u32>{4});
  }
}

TEST_F(ShrineGates, EventCompletionAnswersOnlyCodeOne) {
  // 0x101 has a low byte of 1, which shows that the whole word is compared.
  for (const u32 code : {0u, 1u, 2u, 0xFFFFFFFFu, 0x101u}) {
    f.clear_calls();
    f.set_u32(kStageInfo + 0x6D8, 0x55);
    // Stores its argument, so the word reads 1 if the callee was called with 1 and keeps 0x55 if
    // it was not called.
    f.stub(0x801C5740, [](rt::Cpu& c) { rt::write32(c, kStageInfo + 0x6D8, c.regs.gpr[3]); });
    call(kAnswerOne, {code});
    EXPECT_EQ(f.cpu().regs.gpr[3], code == 1 ? 1u : 0u) << code;
    EXPECT_EQ(word(kStageInfo + 0x6D8), code == 1 ? 1u : 0x55u) << code;
  }
}

// ---- the gate sequence ----

struct ShrineSequence : ShrineGates {
  void run() { call(kProcess, {kCtrl}); }
  void px_py(f32 x, f32 y) {
    fighter_x = x;
    fighter_y = y;
  }
  // The id defaults to 0, so a test of a state that works on an entered gate has to pass one.
  void set_state(u16 state, u16 id = 0) {
    f.set_u16(kGp + 0xC4, state);
    f.set_u16(kGp + 0xC8, id);
  }
};

TEST_F(ShrineSequence, EnteringAPlainGateSkipsItsOwnDoorAndFloor) {
  struct Case {
    u32 id;
    std::vector<u32> doors, floors;
  };
  // Gates 189 to 194 own doors 19, 20, 18, 17, 16, 15 and floors 8 to 13. The doors are not in
  // plain order: 191 leaves out door 18 and floor 10.
  for (const Case& c : {Case{189, {20, 18, 17, 16, 15}, {9, 10, 11, 12, 13}},
                        Case{194, {19, 20, 18, 17, 16}, {8, 9, 10, 11, 12}},
                        Case{191, {19, 20, 17, 16, 15}, {8, 9, 11, 12, 13}}}) {
    SCOPED_TRACE(c.id);
    f.clear_calls();
    set_state(0);
    // A set bit would make the gate count as used and keep it from being entered.
    f.set_u16(kGp + 0xC6, 0);
    f.set_u16(kGp + 0xCE, 0);
    f.set_u16(kStageInfo + 0x6DC, 0);
    trigger = c.id;
    run();
    EXPECT_EQ(half(kGp + 0xC4), 1u);
    EXPECT_EQ(half(kGp + 0xC8), c.id);
    // Raised while a gate is being played and lowered again once its event is done.
    EXPECT_EQ(half(kStageInfo + 0x6DC), 1u);
    EXPECT_EQ(word(kGp + 0xD4), made);
    // Collision joints 0 to 7 first, then the floors of the other gates.
    std::vector<u32> off = {0, 1, 2, 3, 4, 5, 6, 7};
    off.insert(off.end(), c.floors.begin(), c.floors.end());
    EXPECT_EQ(args_of(kJointOff, 3), off);
    EXPECT_EQ(args_of(kPart, 4), c.doors);
    // The event object hidden, then the doors.
    std::vector<u32> hidden = {made + 0x200};
    for (const u32 d : c.doors) hidden.push_back(joint(d));
    const auto set_all = args_of(kSetAll, 3);
    // Only the front of the list is compared, because more joints and the other gates are hidden
    // after these.
    ASSERT_GE(set_all.size(), hidden.size());
    EXPECT_EQ(std::vector<u32>(set_all.begin(), set_all.begin() + hidden.size()), hidden);
    EXPECT_EQ(args_of(kMaterial, 3).at(0), kCtrl);
    // The other gates are hidden with the entered gate's id left alone.
    ASSERT_EQ(f.calls_to(kLock).size(), 1u);
    EXPECT_EQ(args_of(kEnemiesOff, 3).size(), 1u);
    // Stage joint 5 and stage joint id - 10 are looked up.
    EXPECT_EQ(args_of(kJointOf, 3), (std::vector<u32>{5, c.id - 10}));
    EXPECT_EQ(f.calls_to(kPosOf).at(0).arg(3), c.id);
  }
}

TEST_F(ShrineSequence, TheSpecialGateOnlyLocksThePlayer) {
  // Kind 3 makes gate 191 special; its id is the same as that of a plain gate in the test above.
  f.set_u32(gate(2) + 0x100 + 0x14, 3);
  f.set_u16(kGp + 0xCE, 7);
  f.set_u16(kGp + 0xD0, 0);
  // The lock takes the low byte of the player index, so 0x1F5 arrives as 0xF5.
  f.stub(kPlayerIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1F5; });
  set_state(0);
  trigger = 191;
  run();
  EXPECT_EQ(half(kGp + 0xC4), 6u);
  EXPECT_EQ(half(kGp + 0xC8), 191u);
  EXPECT_EQ(half(kGp + 0xD0), 60u);
  EXPECT_EQ(args_of(kLock, 3), std::vector<u32>{0xF5});
  EXPECT_TRUE(f.calls_to(kJointOff).empty());
  EXPECT_TRUE(f.calls_to(kMakeObject).empty());
  EXPECT_EQ(half(kStageInfo + 0x6DC), 0u);
  // The follow path ran: the camera keeps following, eased one frame more.
  EXPECT_EQ(args_of(kFollow, 3), std::vector<u32>{1});
  EXPECT_EQ(half(kGp + 0xCE), 6u);
  // State 6 then sets the route's exit bit every frame and stays.
  f.set_u32(kStageInfo + 0x84, 0x00000401);
  f.clear_calls();
  run();
  EXPECT_EQ(word(kStageInfo + 0x84), 0x10000401u);
  EXPECT_EQ(half(kGp + 0xC4), 6u);
  EXPECT_TRUE(f.calls_to(kTrigger).empty());
}

TEST_F(ShrineSequence, UsedOrNoGateChangesNothing) {
  // A gate's used bit is its id less 189: 190 is bit 1, mask 0x02, and 194 is bit 5, the highest
  // of 0x3F.
  for (const auto& [id, used] : {std::pair{0xFFFFFFFFu, u16(0)}, std::pair{190u, u16(0x02)},
                                 std::pair{194u, u16(0x3F)}}) {
    f.clear_calls();
    // 0x1234 is a marker that would be overwritten if a gate were entered.
    set_state(0, 0x1234);
    f.set_u16(kGp + 0xC6, used);
    trigger = id;
    run();
    EXPECT_EQ(half(kGp + 0xC4), 0u) << id;
    EXPECT_EQ(half(kGp + 0xC8), 0x1234u) << id;
    EXPECT_TRUE(f.calls_to(kLock).empty());
    EXPECT_TRUE(f.calls_to(kJointOff).empty());
  }
}

TEST_F(ShrineSequence, TriggerAreaIsScaledByTheStage) {
  // Both lengths are multiplied by the stage scale before the area is armed: 30 * 3 = 90 and 12.5
  // * 3 = 37.5.
  f.set_f32(kParams + 0x1C, 30.0f);
  f.set_f32(kParams + 0x20, 12.5f);
  scale = 3.0f;
  set_state(0);
  run();
  ASSERT_EQ(f.calls_to(kTrigger).size(), 1u);
  const auto arm = f.calls_to(kTrigger)[0];
  EXPECT_EQ(arm.arg(3), kArea);
  EXPECT_EQ(arm.farg(1), 90.0);
  EXPECT_EQ(arm.farg(2), 37.5);
  EXPECT_EQ(f.calls_to(kScale).size(), 2u);
}

TEST_F(ShrineSequence, EventStartsWithTheGateIdAsASignedByte) {
  struct Case {
    u32 id;
    u32 r6;
  };
  // The argument is the id less 10, cut to a byte and sign-extended: 189 gives 179, which is 0xB3
  // and so 0xFFFFFFB3.
  for (const Case& c : {Case{189, 0xFFFFFFB3}, Case{194, 0xFFFFFFB8}}) {
    f.clear_calls();
    set_state(2, u16(c.id));
    f.set_u32(kGp + 0xD4, 0);  // no event object: state 2 passes at once
    run();
    EXPECT_EQ(half(kGp + 0xC4), 3u);
    ASSERT_EQ(f.calls_to(kEvent).size(), 1u);
    const auto ev = f.calls_to(kEvent)[0];
    EXPECT_EQ(ev.arg(3), 6u);
    EXPECT_EQ(ev.arg(4), 1u);
    EXPECT_EQ(ev.arg(5), 1u);
    EXPECT_EQ(ev.arg(6), c.r6) << c.id;
    // The completion callback handed over with the event is the routine that answers only code 1.
    EXPECT_EQ(ev.arg(7), kAnswerOne);
    EXPECT_EQ(f.calls_to(kEventOff).size(), 1u);
    EXPECT_EQ(f.calls_to(kUnlock).size(), 1u);
    // The entered gate is removed.
    EXPECT_EQ(args_of(kSpawn, 5), std::vector<u32>{joint(c.id)});
    EXPECT_EQ(word(kGp + 0x108 + 4 * (c.id - 189)), 0u);
    // Gate focus: the camera looks at the gate.
    EXPECT_EQ(args_of(kFollow, 3), std::vector<u32>{0});
    // The last look-up is compared, since earlier steps of the same frame may ask for positions
    // too.
    EXPECT_EQ(args_of(kPosOf, 3).back(), c.id);
  }
}

TEST_F(ShrineSequence, EventDoneNeedsBothTouchesInTheSameFrame) {
  u32 done = 1;
  f.stub(kEventDone, [&](rt::Cpu& c) { c.regs.gpr[3] = done; });
  struct Case {
    u32 done;
    u16 main, rest;
    bool over;
  };
  // One touch flag is not enough, and a done answer of 0 or 2 does not count even with both
  // raised.
  for (const Case& c : {Case{1, 1, 0, false}, Case{1, 0, 1, false}, Case{0, 1, 1, false}, Case{2, 1, 1, false},
                        Case{1, 1, 1, true}}) {
    f.clear_calls();
    set_state(3, 192);
    // Gate 192 is bit 3, so finishing it turns 0x21 into 0x29 and keeps the bits of the gates used
    // before.
    f.set_u16(kGp + 0xC6, 0x21);
    f.set_u16(kGp + 0xCA, c.main);
    f.set_u16(kGp + 0xCC, c.rest);
    f.set_u16(kStageInfo + 0x6DC, 1);
    f.set_u16(kGp + 0xCE, 0);
    f.set_u32(kGp + 0xD4, made);
    // A marker for the parameter that must reach the event object's material animation in r4.
    f.set_u32(kParams + 0x08, 0x0D0E);
    done = c.done;
    run();
    EXPECT_EQ(half(kGp + 0xC4), c.over ? 4u : 3u);
    EXPECT_EQ(half(kGp + 0xC6), c.over ? 0x29u : 0x21u);
    // The touch flags are lowered at the end of every run.
    EXPECT_EQ(half(kGp + 0xCA), 0u);
    EXPECT_EQ(half(kGp + 0xCC), 0u);
    // Until the event is over, the collision joints must stay off.
    if (!c.over) {
      EXPECT_TRUE(f.calls_to(kJointOn).empty());
      continue;
    }
    EXPECT_EQ(half(kStageInfo + 0x6DC), 0u);
    EXPECT_EQ(args_of(kJointOn, 3), (std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(args_of(kEnemiesOn, 3), std::vector<u32>{1});
    EXPECT_EQ(f.calls_to(kLineOn).size(), 7u);
    ASSERT_EQ(f.calls_to(kMaterial).size(), 1u);
    EXPECT_EQ(f.calls_to(kMaterial)[0].arg(3), made);
    EXPECT_EQ(f.calls_to(kMaterial)[0].arg(4), 0x0D0Eu);
    // All gates shown again; the camera eases back (60, counted down once).
    EXPECT_EQ(args_of(kClearAll, 3).size(), 6u);
    // The count is set to 60 and the camera step of the same frame already takes one off.
    EXPECT_EQ(half(kGp + 0xCE), 59u);
  }
}

TEST_F(ShrineSequence, StatesAboveSixFollowTheFighter) {
  // 0x8000 and 0xFFFF would be negative as signed halfwords, so these cases need the state
  // compared as unsigned.
  for (const u16 state : {u16(7), u16(0x8000), u16(0xFFFF)}) {
    f.clear_calls();
    set_state(state, 190);
    run();
    EXPECT_EQ(half(kGp + 0xC4), state);
    EXPECT_EQ(args_of(kFollow, 3), std::vector<u32>{1});
    EXPECT_TRUE(f.calls_to(kTrigger).empty());
    EXPECT_TRUE(f.calls_to(kPosOf).empty());
  }
}

TEST_F(ShrineSequence, NoFighterMeansAZeroPositionAndAStillCamera) {
  p1 = 0;
  const u32 frame = testing::kStackTop - 192;
  // Fills the frame's position slots with ones, so the zeros read afterwards must have been
  // written by the process.
  for (const u32 off : {124u, 128u, 132u}) f.set_u32(frame + off, 0xFFFFFFFF);
  // State 7 runs none of the gate steps, which leaves only the camera and the follower joints at
  // work.
  set_state(7);
  f.set_u16(kGp + 0xCE, 0);
  run();
  EXPECT_TRUE(f.calls_to(kGetPos).empty());
  EXPECT_TRUE(f.calls_to(kHitstun).empty());
  // The target is the current camera offset (zeros from the stand-in).
  ASSERT_EQ(f.calls_to(kCamSet).size(), 1u);
  EXPECT_EQ(f.calls_to(kCamSet)[0].farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kCamSet)[0].farg(2), 0.0);
  EXPECT_EQ(word(frame + 124), 0u);
  EXPECT_EQ(word(frame + 128), 0u);
  EXPECT_EQ(word(frame + 132), 0u);
  EXPECT_EQ(half(kGp + 0xCE), 0u);
}

TEST_F(ShrineSequence, DoorsComeBackWhenTheControllerJointIsHidden) {
  // Only bit 0x10 counts: 0x0F and 0x1000 leave the doors hidden, while the bits around it in
  // 0xFFFFFF10 make no difference.
  for (const u32 hidden_flags : {0x10u, 0xFFFFFF10u, 0x0Fu, 0x1000u}) {
    f.clear_calls();
    set_state(5, 193);
    joint_flags = {hidden_flags};
    // The animation is still running, so the state must stay 5 whether or not the doors come back.
    ended = {0};
    run();
    const bool back = (hidden_flags & 0x10) != 0;
    EXPECT_EQ(half(kGp + 0xC4), 5u);
    if (!back) {
      EXPECT_TRUE(f.calls_to(kClearAll).empty()) << hidden_flags;
      EXPECT_TRUE(f.calls_to(kJointOn).empty());
      continue;
    }
    // Joint 1 is cleared twice, then come the five doors. Gate 193 is entry 4, so its own door 16
    // and floor 12 are left out.
    std::vector<u32> cleared = {joint(1), joint(1), joint(19), joint(20), joint(18), joint(17), joint(15)};
    EXPECT_EQ(args_of(kClearAll, 3), cleared);
    EXPECT_EQ(args_of(kJointOn, 3), (std::vector<u32>{8, 9, 10, 11, 13}));
    EXPECT_EQ(f.calls_to(kCollReset).size(), 1u);
    ASSERT_EQ(f.calls_to(kAnim).size(), 1u);
    EXPECT_EQ(f.calls_to(kAnim)[0].arg(4), 4u);
  }
  // The material animation over: back to waiting.
  f.clear_calls();
  set_state(5, 193);
  joint_flags = {0};
  ended = {1};
  run();
  EXPECT_EQ(half(kGp + 0xC4), 0u);
}

TEST_F(ShrineSequence, CameraEasesTowardsItsTarget) {
  f.stub(kCamNow, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3], bits(10.0f));
    rt::write32(c, c.regs.gpr[3] + 4, bits(20.0f));
    rt::write32(c, c.regs.gpr[3] + 8, 0);
  });
  // The plain stubs do no arithmetic, so real ones stand in here. Both work in place: the vector
  // at r3 is changed by the one at r4.
  for (const auto& [target, sign] : {std::pair{kVecSub, -1.0f}, std::pair{kVecAdd, 1.0f}}) {
    f.stub(target, [sign = sign](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) {
        const u32 a = c.regs.gpr[3] + 4 * k, b = c.regs.gpr[4] + 4 * k;
        rt::write32(c, a, bits(single(rt::read32(c, a)) + sign * single(rt::read32(c, b))));
      }
    });
  }
  bool in_hitstun = false, is_dead = false;
  f.stub(kHitstun, [&](rt::Cpu& c) { c.regs.gpr[3] = in_hitstun; });
  f.stub(kDead, [&](rt::Cpu& c) { c.regs.gpr[3] = is_dead; });
  f.stub(kPosOf, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], bits(-7.0f));
    rt::write32(c, c.regs.gpr[4] + 4, bits(12.5f));
    rt::write32(c, c.regs.gpr[4] + 8, bits(99.0f));
    // The zero answer must not keep the process from using the position just written.
    c.regs.gpr[3] = 0;  // not looked at
  });
  struct Case {
    const char* name;
    u16 state, ease;
    bool hitstun, dead;
    u32 fighter;
    f32 x, y;
    u16 ease_after;
  };
  px_py(100.0f, 40.0f);
  // The camera starts at (10, 20) and the fighter is at (100, 40). An easing count of 4 moves it a
  // quarter of the way, to (32.5, 25), and leaves 3; a count of 1 or 0 lands on the target.
  // Hit-stun holds the camera and starts the easing again at 60, while death or a missing fighter
  // holds it and clears the count.
  for (const Case& c : {
           Case{"lands with one frame left", 7, 1, false, false, kFighter, 100.0f, 40.0f, 0},
           Case{"a quarter of the way", 7, 4, false, false, kFighter, 10.0f + 90.0f * 0.25f, 20.0f + 20.0f * 0.25f, 3},
           Case{"jumps without easing", 7, 0, false, false, kFighter, 100.0f, 40.0f, 0},
           Case{"holds in hit-stun", 7, 5, true, false, kFighter, 10.0f, 20.0f, 59},
           Case{"holds when dead", 7, 30, false, true, kFighter, 10.0f, 20.0f, 0},
           Case{"holds without a fighter", 7, 0, false, false, 0, 10.0f, 20.0f, 0},
           Case{"looks 30 above the gate", 1, 0, false, false, kFighter, -7.0f, 42.5f, 0},
       }) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    set_state(c.state, 190);
    // One animation-still-running answer for the state that asks; without it the default would say
    // it was over.
    ended = {0};
    f.set_u16(kGp + 0xCE, c.ease);
    in_hitstun = c.hitstun;
    is_dead = c.dead;
    p1 = c.fighter;
    run();
    ASSERT_EQ(f.calls_to(kCamSet).size(), 1u);
    EXPECT_EQ(f.calls_to(kCamSet)[0].farg(1), f64(c.x));
    EXPECT_EQ(f.calls_to(kCamSet)[0].farg(2), f64(c.y));
    EXPECT_EQ(half(kGp + 0xCE), c.ease_after);
    // State 1 has the camera fixed on the gate and hands over 0; the others follow the fighter and
    // hand over 1.
    EXPECT_EQ(args_of(kFollow, 3), std::vector<u32>{c.state == 1 ? 0u : 1u});
  }
}

TEST_F(ShrineSequence, FollowersMoveWithTheCameraOffsetButNotInDepth) {
  f.stub(kCamNow, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3], bits(10.0f));
    rt::write32(c, c.regs.gpr[3] + 4, bits(20.0f));
    rt::write32(c, c.regs.gpr[3] + 8, 0);
  });
  const u32 joints[3] = {joint(50), 0, joint(52)};
  // Three follower records of 16 bytes each: an offset in three singles, then the joint. The
  // middle one has no joint and must be passed over.
  for (u32 k = 0; k < 3; ++k) {
    f.set_f32(kGp + 0xD8 + 16 * k, 1.5f + f32(k));
    f.set_f32(kGp + 0xDC + 16 * k, -2.0f);
    f.set_f32(kGp + 0xE0 + 16 * k, 1000.0f);
    f.set_u32(kGp + 0xE4 + 16 * k, joints[k]);
    // A marker in the joint's depth, which must outlive the move although the record holds 1000
    // for it.
    if (joints[k]) f.set_u32(joints[k] + 0x40, 0xCAFEF00D);
  }
  f.set_u32(joint(50) + 0x14, 0);     // marked dirty on each write
  f.set_u32(joint(52) + 0x14, 0x40);  // already dirty
  set_state(7);
  f.set_u16(kGp + 0xCE, 0);
  run();
  // The record's offset plus the camera's: 1.5 + 10 = 11.5 across and -2 + 20 = 18 up.
  EXPECT_EQ(word(joint(50) + 0x38), bits(1.5f + 10.0f));
  EXPECT_EQ(word(joint(50) + 0x3C), bits(-2.0f + 20.0f));
  EXPECT_EQ(word(joint(52) + 0x38), bits(3.5f + 10.0f));
  EXPECT_EQ(word(joint(52) + 0x3C), bits(-2.0f + 20.0f));
  EXPECT_EQ(word(joint(50) + 0x40), 0xCAFEF00Du);
  EXPECT_EQ(word(joint(52) + 0x40), 0xCAFEF00Du);
  // The stub does not set the dirty flag, so joint 50 is still clean at its second write and is
  // marked twice, once for x and once for y.
  EXPECT_EQ(args_of(kDirty, 3), (std::vector<u32>{joint(50), joint(50)}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  EXPECT_EQ(f.calls_to(kCamNow).back().arg(3), testing::kStackTop - 192 + 68);
  EXPECT_EQ(f.calls().back().target, kListStep);
}

TEST_F(ShrineSequence, CallsReturnToTheirOwnSitesThroughAWholeGate) {
  // One bl per call site of each callee, in the order of the process's
  // steps, each callee in a stretch of the process's code of its own.
  struct Planted {
    u32 target, sites;
  };
  // The counts are the numbers of call sites, not of calls: a loop returns to the same site each
  // time round. Adding or dropping a call in the process means changing its count here.
  const Planted planted[] = {{kMaterial, 6}, {kMatEnded, 4}, {kMapGObj, 4}, {kPosOf, 2},      {kAnim, 2},
                             {kJointOf, 2},  {kCamNow, 5},   {kScale, 2},   {kAssert, 7},     {kJointOff, 2},
                             {kSetAll, 5},   {kDirty, 4},    {kPart, 8},    {kOtherGates, 2}, {kMatStop, 2},
                             {kGetFlags, 2}, {kClearAll, 5}, {kJointOn, 2}, {kCamSet, 2}};
  std::map<u32, u32> base;
  for (u32 n = 0; n < std::size(planted); ++n) {
    // A stretch is 0x40 bytes, room for 16 instructions, and the longest list here has 8. The
    // first stretch starts at 0x100 and the second at 0x140.
    base[planted[n].target] = 0x100 + 0x40 * n;
    plant_calls(f, kProcess + 0x100 + 0x40 * n, std::vector<u32>(planted[n].sites, planted[n].target));
  }
  const auto site = [&](u32 target, std::vector<u32> ks) {
    // The return address is the instruction after the bl, hence the extra 4: site 0 of the first
    // stretch returns to 0x104.
    for (u32& k : ks) k = base[target] + 4 * k + 4;
    return ks;
  };
  constexpr u32 kM2 = 0x80720000;
  f.set_u32(kM2 + 0x28, kM2 + 0x200);
  f.set_u32(kM2 + 0x2C, kM2 + 0x100);
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 4 ? kCtrl : c.regs.gpr[3] == 2 ? kM2 : 0; });
  bool in_hitstun = false, is_dead = false;
  f.stub(kHitstun, [&](rt::Cpu& c) { c.regs.gpr[3] = in_hitstun; });
  f.stub(kDead, [&](rt::Cpu& c) { c.regs.gpr[3] = is_dead; });
  // The event counts as done the first time it is asked about, so state 3 takes one frame.
  f.stub(kEventDone, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  joint_flags = {0x10, 0x10};  // the event object hidden (state 2), the doors hidden (state 5)
  // The other gates' show and hide is a port of the unit: watched as it begins.
  std::vector<testing::StubCall> others;
  // The hook only watches and the port still runs; a stub in its place would also drop the joint
  // calls it makes.
  rt::add_hook(f.cpu(), kOtherGates,
               rt::make_hook([&others](rt::Cpu& c) { others.push_back(testing::StubCall::of(c, kOtherGates)); }));
  // The process's own calls of a callee that the unit's other ports call
  // too: those that return into the callee's stretch.
  const auto own = [&](u32 target) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) {
      const u32 off = c.lr - kProcess;
      // The offset is unsigned, so a return address below the process wraps to a large number and
      // is left out as well.
      if (off > base[target] && off <= base[target] + 0x40) out.push_back(off);
    }
    return out;
  };

  set_state(0);
  trigger = 191;
  run();  // 0: the gate is entered
  trigger = 0xFFFFFFFF;
  // Each run is expected to move on by exactly one state, so checking at the top of the loop
  // catches a skipped or a stuck step.
  for (const u16 expected : {u16(1), u16(2), u16(3), u16(4), u16(5)}) {
    ASSERT_EQ(half(kGp + 0xC4), expected);
    // A run lowers the touch flags at its end, so they are raised afresh before each frame; state
    // 3 is the one that needs them.
    f.set_u16(kGp + 0xCA, 1);
    f.set_u16(kGp + 0xCC, 1);
    run();
  }
  ASSERT_EQ(half(kGp + 0xC4), 0u);
  // Three more waiting frames, one each for hit-stun, death and no fighter, to reach the camera
  // branches that the gate's own frames do not take.
  in_hitstun = true;
  run();
  in_hitstun = false;
  is_dead = true;
  run();
  is_dead = false;
  p1 = 0;
  run();

  EXPECT_EQ(testing::return_offsets(f, kProcess, kMaterial), site(kMaterial, {0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(testing::return_offsets(f, kProcess, kMatEnded), site(kMatEnded, {0, 1, 2, 3}));
  EXPECT_EQ(testing::return_offsets(f, kProcess, kMapGObj), site(kMapGObj, {0, 1, 2, 3}));
  // Site 0 belongs to the entering step. Site 1 is the camera's look at the gate, in the three
  // frames that end in states 1, 2 and 3.
  EXPECT_EQ(testing::return_offsets(f, kProcess, kPosOf), site(kPosOf, {0, 1, 1, 1}));
  EXPECT_EQ(testing::return_offsets(f, kProcess, kAnim), site(kAnim, {0, 1}));
  // The gate removal's own look-up follows; it is not the process's.
  const auto joint_sites = testing::return_offsets(f, kProcess, kJointOf);
  ASSERT_GE(joint_sites.size(), 2u);
  EXPECT_EQ(std::vector<u32>(joint_sites.begin(), joint_sites.begin() + 2), site(kJointOf, {0, 1}));
  // Nine frames: site 4 ends each of them and site 3 comes before it in the seven eased ones.
  // Sites 0, 1 and 2 are the holds for hit-stun, death and no fighter.
  EXPECT_EQ(testing::return_offsets(f, kProcess, kCamNow),
            site(kCamNow, {3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 0, 3, 4, 1, 4, 2, 4}));
  // The scale twice in each waiting frame (the gate's, then three more).
  EXPECT_EQ(testing::return_offsets(f, kProcess, kScale), site(kScale, {0, 1, 0, 1, 0, 1, 0, 1}));
  // Collision joints 0..7 off, then the floors of the five other gates.
  EXPECT_EQ(testing::return_offsets(f, kProcess, kJointOff), site(kJointOff, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
  // Hidden: the event object, the five doors; then the controller's joint 1 twice and object 2's joint.
  EXPECT_EQ(own(kSetAll), site(kSetAll, {0, 1, 1, 1, 1, 1, 2, 3, 4}));
  // The event object's and stage joint 5's translations; the followers have no joints here.
  EXPECT_EQ(testing::return_offsets(f, kProcess, kDirty), site(kDirty, {0, 1}));
  // The doors hidden; joint 1 twice and object 2's joint; joint 1 read, again, object 2's, the doors shown.
  EXPECT_EQ(testing::return_offsets(f, kProcess, kPart), site(kPart, {0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7}));
  std::vector<u32> other_sites;
  for (const auto& c : others) other_sites.push_back(c.lr - kProcess);
  EXPECT_EQ(other_sites, site(kOtherGates, {0, 1}));  // hidden on entering, shown when the event is done
  EXPECT_EQ(testing::return_offsets(f, kProcess, kMatStop), site(kMatStop, {0, 1}));
  EXPECT_EQ(own(kGetFlags), site(kGetFlags, {0, 1}));
  EXPECT_EQ(own(kClearAll), site(kClearAll, {0, 1, 2, 3, 4, 4, 4, 4, 4}));
  // Collision joints 0..7 on when the event is done, the five floors when the doors come back.
  EXPECT_EQ(testing::return_offsets(f, kProcess, kJointOn), site(kJointOn, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
  // Eased for seven frames; the dead fighter's frame and the one without a fighter place the camera at once.
  EXPECT_EQ(testing::return_offsets(f, kProcess, kCamSet), site(kCamSet, {0, 0, 0, 0, 0, 0, 0, 1, 1}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(ShrineSequence, AssertsReturnToTheirOwnSites) {
  // One stretch of bl for the asserts, in the order of the process's steps.
  plant_calls(f, kProcess + 0x100, std::vector<u32>(7, kAssert));
  // Thrown from the stub so that the run ends at the first assert; otherwise the process would go
  // on with the pointer the assert had just rejected.
  struct Stop {};
  f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
  struct Case {
    const char* what;
    u32 gate_entry;  // the entered gate's entry in the controller
    u32 line, site;
  };
  // The missing entry is met first, so it is reported although the event object has no root in
  // that case either.
  const Case cases[] = {
      {"no gate entry", 0, 531, 0},
      {"an event object without a root", gate(2), 916, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // 0x110 is 0x108 + 4 * 2, the entry of gate 191.
    f.set_u32(kGp + 0x110, k.gate_entry);  // gate 191
    f.set_u32(made + 0x28, 0);
    set_state(0);
    trigger = 191;
    EXPECT_THROW(run(), Stop);
    const auto a = f.calls_to(kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(4), k.line);
    // Site 1 is the second bl of the stretch, so its call returns to 0x100 + 4 + 4 = 0x108.
    EXPECT_EQ(a[0].lr - kProcess, 0x100 + 4 * k.site + 4);
  }
}

}  // namespace
}  // namespace stage_shrine_route_gates_test
}  // namespace korv::game::stage_shrine_route_gates_test
