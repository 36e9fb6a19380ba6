// The shrine route on the port fixture: the stage callbacks, the route
// controller's set-up, gate placement, floors, gate sequence and camera, and
// the gate routines.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_shrine_route_smoke_test {
namespace stage_shrine_route_smoke_test {
namespace {

// Drives the shrine route's routines through whole situations, from stage start to a complete gate
// sequence, on a fake machine with stubbed engine functions. Tests plant fields in the
// controller's record, call a routine or its per-frame process, and read the same record back, so
// the state at +0xC4 shows how far the sequence has come. Stub answers come from fixture fields
// that may be changed between two calls, to move from waiting to done. Unlike constant answers,
// the vector and position stubs compute real numbers, so the results of placement, followers and
// camera can be checked.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kJoints = 0x80630000;
constexpr u32 kParams = 0x80640000, kColl = 0x80650000, kFighter = 0x80660000, kObjects = 0x80680000;
constexpr u32 kParamGlobal = 0x804D6A58, kStageFlags = 0x8049E754, kStageEvents = 0x8049E74C,
              kProgress = 0x8049EDA4, kLines = 0x803E58E0;
constexpr u32 kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kParam = 0x801C49F8, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kLineOn = 0x800575B0,
              kGenerator = 0x801CAE04, kTrophy = 0x801CAEB0, kTrophyB = 0x801C5940, kTrophyT = 0x801C5840,
              kRandi = 0x80380580, kCollReset = 0x80058560, kAnim = 0x801C8138, kPart = 0x801C3FA4,
              kMatStart = 0x801C94D8, kDevice = 0x800C07F8, kSetCb = 0x800580C8, kPosOf = 0x801C2D24,
              kJointOf = 0x801C2CF4, kVecSub = 0x8000D4C4, kVecAdd = 0x8000D46C, kDefer = 0x801C10B8,
              kLocal = 0x8000B1CC, kDirty = 0x803732E8, kAssert = 0x80388220, kPlayerIndex = 0x80086BE0,
              kEntity = 0x80034110, kEntityAt = 0x8003418C, kSleeping = 0x8008731C, kMapGObj = 0x801C2BA4,
              kP1 = 0x801C57A4, kGetPos = 0x80086644, kScale = 0x801C0498, kTrigger = 0x801C3DB4,
              kLock = 0x80031790, kUnlock = 0x80031900, kJointOff = 0x80057BC0, kJointOn = 0x80057638,
              kHide = 0x80371D9C, kShow = 0x80371F9C, kGetFlags = 0x80371CE8, kMaterial = 0x801C9604,
              kMatEnded = 0x801C96E8, kMatStop = 0x801C9908, kAnimAt = 0x801C7A04, kEventOff = 0x801C5750,
              kEventDone = 0x801C5764, kEvent = 0x801674C4, kSpawn = 0x8005FDDC, kRemove = 0x801C4A08,
              kRumble = 0x80086C18, kEnemiesOn = 0x801CAEF0, kEnemiesOff = 0x801CAF08, kHitstun = 0x80086EC0,
              kDead = 0x8008732C, kCamNow = 0x80224BF8, kFollow = 0x80030AE0, kCamSet = 0x801C38BC,
              kListStep = 0x800115F4;
constexpr u32 kOnInit = 0x802087BC, kOnStart = 0x80208850, kControllerOnInit = 0x80208D14, kPlace = 0x80208A38,
              kFloor = 0x8020AD58, kArea = 0x80208F14, kProcess = 0x80208F70, kDeviceTest = 0x8020AE08,
              kRemoveGate = 0x8020AF38, kOtherGates = 0x8020B020, kLinesOn = 0x8020B0AC;

// The spacing of 0x100 lets the position stub below turn an address back into its joint number by
// dividing by 256.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 object(u32 n) { return kObjects + 0x1000 * n; }  // its record at +0x100, root at +0x200
u32 bits(f32 x) { return std::bit_cast<u32>(x); }
f32 single(u32 b) { return std::bit_cast<f32>(b); }

// Holds the answers the stubs give and builds the controller, its record and eleven objects. The
// default answers describe a quiet frame: no gate triggered, no event done, the fighter alive and
// the material animation over.
struct ShrineRoute : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  // trigger is the joint id reported as entered, with all ones as the default for none. made is
  // the number of the next object to hand out, and 0 makes every creation fail.
  u32 p1 = kFighter, trigger = 0xFFFFFFFF, made = 0, partner = 0;
  bool hitstun = false, dead = false, sleeping = false, material_ended = true;
  u32 event_done = 0;

  ShrineRoute() {
    f.register_unit("vantor/gr/grshrineroute");
    for (const u32 s : {kOsReport, kGxLink, kSetupProc, kCamLimits, kBlast, kLineOn, kGenerator, kTrophy, kCollReset,
                        kAnim, kMatStart, kDevice, kSetCb, kDefer, kDirty, kAssert, kLock, kUnlock,
                        kJointOff, kJointOn, kHide, kShow, kMaterial, kMatStop, kAnimAt, kEventOff, kEvent, kSpawn,
                        kRemove, kRumble, kEnemiesOn, kEnemiesOff, kFollow, kCamSet, kListStep})
      f.stub(s);
    plant_calls(f, 0x802088C0, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // The vector library: a -= b and a += b over three singles.
    for (const auto& [target, sign] : {std::pair{kVecSub, -1.0f}, std::pair{kVecAdd, 1.0f}}) {
      f.stub(target, [sign](rt::Cpu& c) {
        for (u32 k = 0; k < 3; ++k) {
          const u32 a = c.regs.gpr[3] + 4 * k, b = c.regs.gpr[4] + 4 * k;
          const f32 v = std::bit_cast<f32>(rt::read32(c, a)) + sign * std::bit_cast<f32>(rt::read32(c, b));
          rt::write32(c, a, std::bit_cast<u32>(v));
        }
      });
    }
    // Once made is nonzero, it advances on every creation, so consecutive requests get consecutive
    // objects.
    f.stub(kStageGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = made == 0 ? 0 : object(made++); });
    f.stub(kTrophyB, [](rt::Cpu& c) { c.regs.gpr[3] = 0xB; });
    f.stub(kTrophyT, [](rt::Cpu& c) { c.regs.gpr[3] = 0x7; });
    // Draws are used up in order, and an empty queue answers 0.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[3]); });
    // The x written is the id asked for, so the anchor 148 gives x = 148 and y = 2. The third
    // single is left as it was.
    f.stub(kPosOf, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(f32(c.regs.gpr[3])));
      rt::write32(c, c.regs.gpr[4] + 4, bits(2.0f));
      c.regs.gpr[3] = 1;
    });
    // Only x is written, and it equals the joint number: joint 189 is 0xBD00 past kJoints, which
    // is 189 * 256.
    f.stub(kLocal, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5], bits(f32(c.regs.gpr[3] - kJoints) / 256.0f)); });
    // Flags are read from guest memory at +0x14, so a test sets a joint's flags by planting that
    // word.
    f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
    // The upper byte is deliberately nonzero: the floor test expects 2 to be passed on, not 0x102.
    f.stub(kPlayerIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0x102; });
    f.stub(kEntity, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter; });
    f.stub(kEntityAt, [this](rt::Cpu& c) { c.regs.gpr[3] = partner; });
    f.stub(kSleeping, [this](rt::Cpu& c) { c.regs.gpr[3] = sleeping ? 1 : 0; });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 4 ? kGObj : object(2); });
    f.stub(kP1, [this](rt::Cpu& c) { c.regs.gpr[3] = p1; });
    f.stub(kGetPos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(100.0f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(40.0f));
    });
    // Both halves of the paired register hold 2, the factor by which distances in the tests below
    // are doubled.
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
    f.stub(kTrigger, [this](rt::Cpu& c) { c.regs.gpr[3] = trigger; });
    f.stub(kMatEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = material_ended ? 1 : 0; });
    f.stub(kEventDone, [this](rt::Cpu& c) { c.regs.gpr[3] = event_done; });
    f.stub(kHitstun, [this](rt::Cpu& c) { c.regs.gpr[3] = hitstun ? 1 : 0; });
    f.stub(kDead, [this](rt::Cpu& c) { c.regs.gpr[3] = dead ? 1 : 0; });
    f.stub(kCamNow, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], bits(10.0f));
      rt::write32(c, c.regs.gpr[3] + 4, bits(20.0f));
      rt::write32(c, c.regs.gpr[3] + 8, 0);
    });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 4);
    f.set_u32(kParamGlobal, kParams);
    for (u32 n = 1; n < 12; ++n) {
      f.set_u32(object(n) + 0x28, object(n) + 0x200);
      f.set_u32(object(n) + 0x2C, object(n) + 0x100);
    }
  }
  // Arguments fill the registers from r3 upward, and the rest keep their contents. A test can
  // therefore set a later register by hand before the call.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  std::vector<u32> args_of(u32 target, u32 reg) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
  // Gates k at object(1 + k), plain unless `special`.
  void place_gates(u32 special = 99) {
    // Fills all six gate slots at +0x108 and writes each object's kind: 3 for the special one, 1
    // otherwise. The default 99 matches no gate, so all are plain.
    for (u32 k = 0; k < 6; ++k) {
      f.set_u32(kGround + 0x108 + 4 * k, object(1 + k));
      f.set_u32(object(1 + k) + 0x100 + 0x14, k == special ? 3 : 1);
    }
  }
};

TEST_F(ShrineRoute, OnInitClearsTwoMarksAndMakesObjectsZeroFourTwo) {
  f.set_u8(kStageFlags, 0xFF);
  // The 0xFFFF entry checks sign extension: the halfword must reach the line function as
  // 0xFFFFFFFF.
  const u16 lines[] = {1, 2, 0xFFFF, 4, 5, 6, 7};
  for (u32 n = 0; n < 7; ++n) f.set_u16(kLines + 2 * n, lines[n]);
  call(kOnInit);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(kStageFlags), 0xF3);
  // No objects are on offer here, so each creation fails and reports, and the reports reveal the
  // ids in order.
  EXPECT_EQ(args_of(kOsReport, 6), (std::vector<u32>{0, 4, 2}));
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(5), 271u);
  EXPECT_EQ(args_of(kLineOn, 3), (std::vector<u32>{1, 2, 0xFFFFFFFF, 4, 5, 6, 7}));
}

TEST_F(ShrineRoute, OnStartStartsEnemiesByChance) {
  struct Case {
    u32 chance, draw;
    bool starts;
  };
  for (const Case& c : {Case{0, 3, true}, Case{1, 0, true}, Case{4, 2, false}}) {
    f.clear_calls();
    f.set_u32(kParams + 0x24, c.chance);
    // Assigning replaces what an earlier case left behind, since with chance 0 the draw is not
    // taken from the queue.
    draws = {c.draw};
    call(kOnStart);
    EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(3), kParams + 0x28);
    EXPECT_EQ(f.calls_to(kRandi).size(), c.chance == 0 ? 0u : 1u);
    ASSERT_EQ(f.calls_to(kTrophy).size(), c.starts ? 1u : 0u);
    if (c.starts) {
      EXPECT_EQ(f.calls_to(kTrophy)[0].arg(4), 0xBu);
    }
  }
}

TEST_F(ShrineRoute, ControllerOnInitClearsItsFieldsAndKeepsFollowerOffsets) {
  // Starting from all ones means a field that reads 0 afterwards must have been cleared by the
  // routine.
  for (u32 off = 0xC4; off < 0x120; off += 4) f.set_u32(kGround + off, 0xFFFFFFFF);
  f.set_u8(kGround + 0x11, 0xFF);
  f.set_u16(kProgress, 1);
  for (u32 k = 0; k < 3; ++k) {
    f.set_f32(joint(127 + k) + 0x38, 5.0f + f32(k));
    f.set_f32(joint(127 + k) + 0x3C, 7.0f);
  }
  call(kControllerOnInit, {kGObj});
  for (const u32 field : {0xC4u, 0xC6u, 0xC8u, 0xCAu, 0xCCu, 0xCEu}) EXPECT_EQ(half(kGround + field), 0u) << field;
  EXPECT_EQ(word(kGround + 0xD4), 0u);
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(word(kGround + 0x108 + 4 * k), 0u);
  // Three top bits change to 010 while the low five stay, so 0xFF becomes 0x5F.
  EXPECT_EQ(byte(kGround + 0x11), 0x5F);
  EXPECT_EQ(half(kProgress), 0u);
  EXPECT_EQ(args_of(kMatStart, 3), (std::vector<u32>{joint(1), joint(1)}));
  EXPECT_EQ(f.calls_to(kDevice).at(0).arg(5), kDeviceTest);
  EXPECT_EQ(args_of(kSetCb, 3), (std::vector<u32>{8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(f.calls_to(kSetCb).at(0).arg(5), kFloor);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(word(kGround + 0xD8 + 16 * k + 12), joint(127 + k));
    // The subtraction stub computes here, so the first follower has x = 5 - 148 = -143. Followers
    // are 16 bytes apart, with the joint in the last word.
    EXPECT_EQ(word(kGround + 0xD8 + 16 * k), bits(5.0f + f32(k) - 148.0f));  // minus the anchor
    EXPECT_EQ(f.calls_to(kVecSub).at(k).arg(3), kGround + 0xD8 + 16 * k);
  }
  EXPECT_EQ(f.calls_to(kPosOf).at(0).arg(3), 148u);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), kPlace);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(ShrineRoute, PlacementMakesOneSpecialGateAndScalesEveryGate) {
  // Starting at 1 hands objects 1 to 6 to gates 0 to 5. A start of 0 would make every creation
  // fail.
  made = 1;
  draws = {2};
  f.set_f32(kParams + 0x14, 1.5f);
  call(kPlace, {kGObj});
  const std::vector<u32> ids = args_of(kOsReport, 6);
  EXPECT_TRUE(ids.empty());
  for (u32 k = 0; k < 6; ++k) {
    const u32 g = word(kGround + 0x108 + 4 * k);
    EXPECT_EQ(g, object(1 + k));
    const u32 root = g + 0x200;
    EXPECT_EQ(word(root + 0x2C), bits(1.5f));
    EXPECT_EQ(word(root + 0x34), bits(1.5f));
    // Gate k takes its place from stage joint 189 + k, and the position stub answers that number
    // as x.
    EXPECT_EQ(word(root + 0x38), bits(f32(189 + k)));  // the stage joint's world position
  }
  // The kinds asked of the constructor: only the drawn gate is 3.
  EXPECT_EQ(f.calls_to(kStageGObj).size(), 6u);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{1, 1, 3, 1, 1, 1}));
}

TEST_F(ShrineRoute, FloorCallbackRaisesTheTouchFlags) {
  struct Case {
    u32 contact;
    u8 owner_class;
    u32 owner, partner;
    bool sleeping;
    u16 main, rest;
  };
  // Two flags are raised apart: main when the owner is the main fighter, rest when the partner
  // does not need waiting for. An awake partner holds back rest, while a sleeping or absent one
  // does not.
  const Case cases[] = {
      {2, 0x08, kFighter, 0, false, 1, 1},           // main fighter, no partner
      {2, 0x08, kFighter, 0x80670000, false, 1, 0},  // awake partner
      {2, 0x08, kFighter, 0x80670000, true, 1, 1},   // sleeping partner
      {2, 0x08, 0x80670000, 0, false, 0, 1},         // not the main fighter
      {1, 0x08, kFighter, 0, false, 0, 0},           // other contact kind
      {2, 0x10, kFighter, 0, false, 0, 0},           // not a fighter
  };
  for (const Case& c : cases) {
    // The callback only raises flags, so both must be cleared before each case or an earlier
    // contact would show through.
    f.set_u16(kGround + 0xCA, 0);
    f.set_u16(kGround + 0xCC, 0);
    f.set_u8(kColl + 0x34, c.owner_class);
    f.set_u32(kColl, c.owner);
    partner = c.partner;
    sleeping = c.sleeping;
    // The contact kind is the fifth argument. It is set directly because the call below fills only
    // r3 to r5.
    f.cpu().regs.gpr[7] = c.contact;
    // The first argument is the controller's record itself, not its object, matching what the
    // on-init registers with the floors.
    call(kFloor, {kGround, 0, kColl});
    EXPECT_EQ(half(kGround + 0xCA), c.main);
    EXPECT_EQ(half(kGround + 0xCC), c.rest);
  }
  EXPECT_EQ(f.calls_to(kEntity).at(0).arg(3), 2u);  // the low byte of the player index
}

TEST_F(ShrineRoute, AreaCheckNeedsBothFlags) {
  for (const auto& [main, rest, expected] : {std::tuple{1, 1, 1u}, std::tuple{1, 0, 0u}, std::tuple{0, 1, 0u}}) {
    f.set_u16(kGround + 0xCA, u16(main));
    f.set_u16(kGround + 0xCC, u16(rest));
    call(kArea);
    EXPECT_EQ(f.cpu().regs.gpr[3], expected);
  }
}

TEST_F(ShrineRoute, PlainGateEntryStartsItsSequence) {
  place_gates();
  made = 10;
  // Joint 191 is gate 2, since gates count from 189.
  trigger = 191;
  f.set_f32(kParams + 0x1C, 30.0f);
  f.set_f32(kParams + 0x20, 50.0f);
  f.set_u32(kParams + 0x00, 0xA0);
  f.set_u16(kGround + 0xCA, 1);
  call(kProcess, {kGObj});
  EXPECT_EQ(half(kGround + 0xC4), 1u);
  EXPECT_EQ(half(kGround + 0xC8), 191u);
  EXPECT_EQ(half(kGround + 0xCE), 59u);  // 60, then this frame's easing step
  EXPECT_EQ(f.calls_to(kTrigger).at(0).arg(3), kArea);
  // The two distances 30 and 50 reach the trigger test multiplied by the scale of 2, as 60 and
  // 100.
  EXPECT_EQ(f.calls_to(kTrigger).at(0).farg(1), 60.0);
  EXPECT_EQ(f.calls_to(kTrigger).at(0).farg(2), 100.0);
  EXPECT_EQ(f.calls_to(kLock).at(0).arg(3), 2u);
  EXPECT_EQ(word(kGround + 0xD4), object(10));
  EXPECT_EQ(word(object(10) + 0x200 + 0x38), bits(191.0f));
  // Line joint 10 is left out of those switched off, so thirteen calls are expected for the
  // numbers 0 to 13.
  EXPECT_EQ(args_of(kJointOff, 3), (std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}));
  EXPECT_EQ(args_of(kMaterial, 4), (std::vector<u32>{0xA0, 0xA0}));
  EXPECT_EQ(half(kProgress), 1u);
  EXPECT_EQ(f.calls_to(kEnemiesOff).size(), 1u);
  // The other gates hidden: five roots.
  EXPECT_EQ(f.calls_to(kHide).size(), 1u + 5u + 5u);
  // The touch flag was 1 before the call, so this shows that the frame consumes it.
  EXPECT_EQ(half(kGround + 0xCA), 0u);
  EXPECT_EQ(f.calls_to(kFollow).at(0).arg(3), 1u);
}

TEST_F(ShrineRoute, SpecialGateLocksThePlayerAndStays) {
  place_gates(4);
  // Joint 193 is gate 4, the one planted as special. It leads to state 6 instead of state 1 and
  // starts no camera easing.
  trigger = 193;
  call(kProcess, {kGObj});
  EXPECT_EQ(half(kGround + 0xC4), 6u);
  EXPECT_EQ(half(kGround + 0xD0), 60u);
  EXPECT_EQ(half(kGround + 0xCE), 0u);
  EXPECT_TRUE(f.calls_to(kJointOff).empty());
  EXPECT_EQ(f.calls_to(kLock).size(), 1u);
  f.set_u32(kStageEvents, 0x1);
  call(kProcess, {kGObj});
  // The new bit is joined to the word, so bit 0, set by others, must survive. The state stays at 6
  // after this frame.
  EXPECT_EQ(word(kStageEvents), 0x10000001u);
  EXPECT_EQ(half(kGround + 0xC4), 6u);
}

TEST_F(ShrineRoute, UsedGateIsNotEnteredAgain) {
  place_gates();
  trigger = 190;
  // Bit k marks gate k as used. Gate 190 is number 1, hence 0x2.
  f.set_u16(kGround + 0xC6, 0x2);
  call(kProcess, {kGObj});
  EXPECT_EQ(half(kGround + 0xC4), 0u);
  EXPECT_TRUE(f.calls_to(kLock).empty());
}

TEST_F(ShrineRoute, SequenceRunsThroughItsStatesBackToWaiting) {
  place_gates();
  // The test enters in the middle, with the gate id and the event object planted by hand, as a
  // gate entry would have left them. Each process call then advances at most one state.
  f.set_u16(kGround + 0xC8, 189);
  f.set_u32(kGround + 0xD4, object(10));
  f.set_u32(object(10) + 0x100 + 0x14, 5);
  f.set_u32(object(10) + 0x200 + 0x14, 0x10);
  f.set_u16(kGround + 0xC4, 1);
  call(kProcess, {kGObj});  // 1 -> 2
  EXPECT_EQ(half(kGround + 0xC4), 2u);
  EXPECT_EQ(f.calls_to(kAnimAt).at(0).arg(5), 7u);
  call(kProcess, {kGObj});  // 2 -> 3: the event starts, the gate goes
  EXPECT_EQ(half(kGround + 0xC4), 3u);
  const auto event = f.calls_to(kEvent).at(0);
  // As a signed word this is -77.
  EXPECT_EQ(event.arg(6), 0xFFFFFFB3u);
  EXPECT_EQ(event.arg(7), 0x8020AD24u);
  EXPECT_EQ(f.calls_to(kSpawn).at(0).arg(3), 1064u);
  EXPECT_EQ(word(kGround + 0x108), 0u);
  EXPECT_EQ(f.calls_to(kUnlock).size(), 1u);
  call(kProcess, {kGObj});  // 3 waits: the event is not done
  EXPECT_EQ(half(kGround + 0xC4), 3u);
  // The wait in state 3 ends once the event reports done and both touch flags are set. All are
  // given together before the next frame.
  event_done = 1;
  f.set_u16(kGround + 0xCA, 1);
  f.set_u16(kGround + 0xCC, 1);
  call(kProcess, {kGObj});  // 3 -> 4
  EXPECT_EQ(half(kGround + 0xC4), 4u);
  // Leaving state 3 records the gate as used: 189 is gate 0, so bit 0 is set.
  EXPECT_EQ(half(kGround + 0xC6), 1u);
  EXPECT_EQ(args_of(kJointOn, 3), (std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7}));
  call(kProcess, {kGObj});  // 4 -> 5: the event object goes
  EXPECT_EQ(half(kGround + 0xC4), 5u);
  EXPECT_EQ(f.calls_to(kRemove).back().arg(3), object(10));
  EXPECT_EQ(word(kGround + 0xD4), 0u);
  f.set_u32(joint(1) + 0x14, 0x10);
  // Clearing the log here limits the checks below to the last step. Otherwise the lines switched
  // on earlier would appear in the same list.
  f.clear_calls();
  call(kProcess, {kGObj});  // 5 -> 0: doors and floors back
  EXPECT_EQ(half(kGround + 0xC4), 0u);
  EXPECT_EQ(args_of(kJointOn, 3), (std::vector<u32>{9, 10, 11, 12, 13}));
  EXPECT_EQ(f.calls_to(kCollReset).size(), 1u);
}

TEST_F(ShrineRoute, CameraEasesAndLandsAndHoldsForADeadFighter) {
  f.set_u16(kGround + 0xC4, 7);  // follow path
  // One step of easing is left, so this frame must land exactly on the fighter's position, 100 and
  // 40.
  f.set_u16(kGround + 0xCE, 1);
  call(kProcess, {kGObj});
  EXPECT_EQ(f.calls_to(kCamSet).at(0).farg(1), 100.0);
  EXPECT_EQ(f.calls_to(kCamSet).at(0).farg(2), 40.0);
  EXPECT_EQ(half(kGround + 0xCE), 0u);
  dead = true;
  call(kProcess, {kGObj});
  // The log is not cleared in this test, so index 1 is the second frame. A dead fighter leaves the
  // camera at its current x of 10.
  EXPECT_EQ(f.calls_to(kCamSet).at(1).farg(1), 10.0);
  EXPECT_EQ(half(kGround + 0xCE), 0u);
  dead = false;
  hitstun = true;
  call(kProcess, {kGObj});
  // Hitstun starts the easing again at 60, and the same frame already takes one step, leaving 59.
  // The camera still holds at 10.
  EXPECT_EQ(half(kGround + 0xCE), 59u);
  EXPECT_EQ(f.calls_to(kCamSet).at(2).farg(1), 10.0);
}

TEST_F(ShrineRoute, FollowersMoveWithTheCameraOffset) {
  f.set_u16(kGround + 0xC4, 0);
  for (u32 k = 0; k < 3; ++k) {
    f.set_f32(kGround + 0xD8 + 16 * k, 1.0f);
    f.set_f32(kGround + 0xD8 + 16 * k + 4, 2.0f);
    // The middle follower gets no joint, and the frame must pass over it without an assert.
    f.set_u32(kGround + 0xD8 + 16 * k + 12, k == 1 ? 0 : joint(40 + k));
  }
  call(kProcess, {kGObj});
  // Camera position plus offset: 10 + 1 = 11 and 20 + 2 = 22.
  EXPECT_EQ(word(joint(40) + 0x38), bits(11.0f));
  EXPECT_EQ(word(joint(40) + 0x3C), bits(22.0f));
  EXPECT_EQ(word(joint(42) + 0x38), bits(11.0f));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(ShrineRoute, DeviceTestIsAStrictBandBelowTheFirstCorner) {
  f.set_f32(0x803B8384, 40.0f);   // corner A: x 40 .. , height 30 (scaled by 2)
  f.set_f32(0x803B8388, 30.0f);
  f.set_f32(0x803B8390, 60.0f);  // corner B: x 60 (scaled: 120)
  f.set_u32(kParams + 0x10, 0xD1);
  const u32 result = 0x80690000;
  struct Case {
    u16 state;
    u32 expected;
  };
  // The fighter stands at (100, 40). Scaled by 2, the corners give x from 80 to 120 and a height
  // of 60, so the position fits in every case, and only the state decides between yes and no.
  for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{3, 0}, Case{4, 1}}) {
    f.set_u32(result, 0);
    f.set_u16(kGround + 0xC4, c.state);
    call(kDeviceTest, {kGObj, kFighter, result});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.expected) << c.state;
    // The result word is filled from the parameters only on a yes. On a no, the 0 written before
    // the call must remain.
    EXPECT_EQ(word(result), c.expected ? 0xD1u : 0u);
  }
}

TEST_F(ShrineRoute, RemovingAGateSpawnsItsEffectAndRumbles) {
  place_gates(1);
  f.set_f32(kParams + 0x14, 2.0f);
  f.set_f32(kParams + 0x18, 3.0f);
  std::vector<u32> scales;
  // The scale is passed by address, so it is read while the call is running. The log keeps
  // registers, not the memory they point to.
  f.stub(kSpawn, [&](rt::Cpu& c) { scales.push_back(rt::read32(c, c.regs.gpr[6])); });
  call(kRemoveGate, {kGObj, 189});
  call(kRemoveGate, {kGObj, 190});
  p1 = 0;
  // Without a fighter the gate is still removed and its effect spawned, but there is no rumble.
  // The repeated call finds the slot empty and does nothing.
  call(kRemoveGate, {kGObj, 191});
  call(kRemoveGate, {kGObj, 191});
  // 0x3F333333 is 0.7 as a single. Plain gates take the factor at +0x14, giving 1.4, and the
  // special one takes the factor at +0x18, giving 2.1.
  EXPECT_EQ(scales, (std::vector<u32>{bits(single(0x3F333333) * 2.0f), bits(single(0x3F333333) * 3.0f),
                                      bits(single(0x3F333333) * 2.0f)}));
  EXPECT_EQ(args_of(kRemove, 3), (std::vector<u32>{object(1), object(2), object(3)}));
  EXPECT_EQ(f.calls_to(kRumble).size(), 2u);
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(4), 11u);
  EXPECT_FALSE(f.calls_to(kSpawn).at(0).float_args());
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(word(kGround + 0x108 + 4 * k), 0u);
}

TEST_F(ShrineRoute, OtherGatesHiddenOrShown) {
  place_gates();
  // An empty slot must be passed over, so object 6 appears in neither list.
  f.set_u32(kGround + 0x108 + 4 * 5, 0);
  call(kOtherGates, {kGObj, 191, 1});
  // Id 191 is gate 2, held by object 3, which is the one spared.
  EXPECT_EQ(args_of(kHide, 3), (std::vector<u32>{object(1) + 0x200, object(2) + 0x200, object(4) + 0x200,
                                                 object(5) + 0x200}));
  // All ones match no gate, so nothing is spared and the five filled slots are all shown.
  call(kOtherGates, {kGObj, 0xFFFFFFFF, 0});
  EXPECT_EQ(f.calls_to(kShow).size(), 5u);
}

}  // namespace
}  // namespace stage_shrine_route_smoke_test
}  // namespace korv::game::stage_shrine_route_smoke_test
