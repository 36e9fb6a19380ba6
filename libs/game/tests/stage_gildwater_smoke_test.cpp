// The gildwater stage on the port fixture: the set-up, the path object's
// step, the main object's pivot load, tilt, sinking blocks and wind, the
// touch platforms, the subtree walk and the two stage queries.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_gildwater_smoke_test {
namespace stage_gildwater_smoke_test {
namespace {

// Guest addresses picked by the test for its own data. kHeap is what the kAlloc stub hands out, so
// the sinking block entries are found there.
constexpr u32 kObjects = 0x80600000, kJoints = 0x80680000, kParams = 0x80640000, kHeap = 0x80660000;
constexpr u32 kColl = 0x80670000, kWind = 0x80671000;
// Fixed addresses the unit itself reads or writes, unlike the ones above, so they can't be moved.
constexpr u32 kParamGlobal = 0x804D6A10, kStageFlags = 0x8049E754, kStageId = 0x8049E750;

// Callees.
constexpr u32 kWorld = 0x8000B1CC, kVecAdd = 0x8000D46C, kVecSub = 0x8000D4C4, kVecDiff = 0x8000D4F8,
              kListStep = 0x800115F4, kWindNew = 0x80011A50, kAtan2 = 0x80022C30, kInView = 0x8003118C,
              kRefresh = 0x80055E9C, kFromLine = 0x80056B6C, kKeep = 0x80057424, kJointOn = 0x80057638,
              kJointOff = 0x80057BC0, kSetCb = 0x800580C8, kPairs = 0x80058560, kScale = 0x801C0498,
              kDefer = 0x801C10B8, kStageGObj = 0x801C14D0, kMapGObj = 0x801C2BA4, kSlot = 0x801C2D0C,
              kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kCollKeep = 0x801C32AC, kCollOf = 0x801C32D4,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4, kParam = 0x801C49F8,
              kArchive = 0x801C6324, kAnimWalk = 0x801C752C, kAnimRate = 0x801C7A94, kAnimRewind = 0x801C7BA0,
              kAnimFrom = 0x801C7FF8, kAnimAttach = 0x801C8098, kAnim = 0x801C8138, kAnimEnded = 0x801C83D0,
              kChainSet = 0x801C9B20, kChainStep = 0x801C9B8C, kGenerator = 0x801CAE04, kBottom = 0x80224A98,
              kCamOffset = 0x80224BF8, kCos = 0x80326240, kSin = 0x803263D4, kOsReport = 0x803456A8,
              kDObjSet = 0x8035DDB8, kDObjClear = 0x8035DDD0, kGetDObj = 0x80371BEC, kHide = 0x80371D9C,
              kShow = 0x80371F9C, kDirty = 0x803732E8, kAlloc = 0x8037F1E4, kPublic = 0x80380358, kRandf = 0x80380528,
              kRandi = 0x80380580, kAssert = 0x80388220, kSetupProc = 0x8038FD54, kGxLink = 0x8039069C;

// The unit's own functions.
constexpr u32 kSetUp = 0x801FF168, kPathStep = 0x801FFADC, kTouchInit = 0x80200074, kTouchStep = 0x80200154,
              kTouchContact = 0x80200460, kPivotContact = 0x80200578, kTilt = 0x8020071C, kSinkInit = 0x80200B48,
              kSinkStep = 0x80200C04, kSinkContact = 0x802010A4, kWindStep = 0x80201110, kWalk = 0x80201288,
              kDisplacement = 0x80201918, kBlockLine = 0x80201988;

constexpr u32 gobj(u32 n) { return kObjects + 0x1000 * n; }
// The ground data lies inside the object's 0x1000 bytes; the constructor stores this address at
// +0x2C of the object, where the unit picks it up.
constexpr u32 ground(u32 n) { return gobj(n) + 0x100; }
constexpr u32 root(u32 n) { return kJoints + 0x1000 * n; }
// Takes a joint number alone, so two objects asking for the same number get the same joint. Joint
// 8, the pivot, is at 0x80690800.
constexpr u32 part(u32 joint) { return kJoints + 0x10000 + 0x100 * joint; }

void set_vec(testing::PortFixture& f, u32 at, f32 x, f32 y, f32 z) {
  f.set_f32(at, x);
  f.set_f32(at + 4, y);
  f.set_f32(at + 8, z);
}
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void store_single(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f, u32 creator) {
  // The zero stands for a call through a register, which has no fixed target and so gets its own
  // instruction word below. The set-up needs the order of these five.
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = creator + 4 * k;
    // A branch-and-link holds the distance from its own address, so the word depends on pc. The
    // mask keeps the displacement field, which also makes backward distances fit.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// The path step's calls in guest code, in their order there, for the
// addresses its blocks begin at.
void plant_path_step_calls(testing::PortFixture& f) {
  const u32 targets[] = {kCamOffset, kAssert, kCamOffset, kWorld, kWorld,   kVecDiff, kVecSub,  kVecDiff,
                         kVecAdd,    kDirty,  kScale,     kDirty, kMapGObj, kDirty,   kMapGObj, kDirty,
                         kMapGObj,   kDirty,  kMapGObj,   kDirty, kMapGObj, kDirty};
  u32 pc = kPathStep;
  for (const u32 t : targets) {
    // For the first entry the distance is 0x80224BF8 - 0x801FFADC = 0x2511C, giving the word
    // 0x4802511D.
    f.set_u32(pc, 0x48000001 | ((t - pc) & 0x03FFFFFC));
    pc += 4;
  }
  // A plain return closes the row of 22 calls, at kPathStep + 0x58.
  f.set_u32(pc, 0x4E800020);
}

struct GildwaterSmoke : ::testing::Test {
  testing::PortFixture f;
  // A joint that was not entered reads as (0, 0, 0), because the lookup in the kWorld stub creates
  // a zeroed entry. The pivot test relies on this: its pivot is at the origin.
  std::map<u32, std::array<f32, 3>> world;  // joint -> world position
  // Counts creations so the set-up's objects start at gobj(10), clear of the map object numbers 0
  // to 6 it asks for.
  u32 created = 0;
  u32 line_joint = 0;
  bool no_map_objects = false;

  GildwaterSmoke() {
    f.register_unit("vantor/gr/grgildwater");
    // These callees need no answer of their own here; the tests look at most at how they were
    // called. kAssert is among them, so it is only logged and does not stop the run.
    for (const u32 s :
         {kListStep,   kRefresh,    kKeep,     kJointOn,   kJointOff,  kSetCb,    kPairs,    kDefer,      kSlot,
          kInitColl,   kUpdateColl, kCollKeep, kCamLimits, kBlast,     kAnimWalk, kAnimRate, kAnimRewind, kAnimFrom,
          kAnimAttach, kAnim,       kChainSet, kChainStep, kGenerator, kOsReport, kDObjSet,  kDObjClear,  kHide,
          kShow,       kDirty,      kAssert,   kSetupProc, kGxLink,    kCos,      kSin})
      f.stub(s);
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // Each creation a new object, numbered in creation order.
    f.stub(kStageGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = gobj(10 + created++); });
    // r3 carries the object number in and the object's address out, so the answer has to be formed
    // from the old value before it is replaced.
    f.stub(kMapGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = no_map_objects ? 0 : gobj(c.regs.gpr[3]); });
    f.stub(kFromLine, [this](rt::Cpu& c) { c.regs.gpr[3] = line_joint; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = part(c.regs.gpr[4]); });
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {1.25, 1.25}; });
    f.stub(kAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kHeap; });
    // Makes collision numbers easy to tell from joint numbers: joint 23 answers 123, the number
    // the contact callbacks are later given.
    f.stub(kCollOf, [](rt::Cpu& c) { c.regs.gpr[3] = 100 + c.regs.gpr[4]; });
    f.stub(kWorld, [this](rt::Cpu& c) {
      const auto p = world[c.regs.gpr[3]];
      for (u32 k = 0; k < 3; ++k) store_single(c, c.regs.gpr[5] + 4 * k, p[k]);
    });
    f.stub(kCamOffset, [](rt::Cpu& c) {
      store_single(c, c.regs.gpr[3], 10.0f);
      store_single(c, c.regs.gpr[3] + 4, 20.0f);
      store_single(c, c.regs.gpr[3] + 8, 0.0f);
    });
    // One body for three callees. Only kVecDiff has a separate output in r5; the other two write
    // over their first input.
    const auto vector_op = [this](u32 at, auto op) {
      f.stub(at, [at, op](rt::Cpu& c) {
        const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = at == kVecDiff ? c.regs.gpr[5] : a;
        for (u32 k = 0; k < 3; ++k) store_single(c, out + 4 * k, op(single_at(c, a + 4 * k), single_at(c, b + 4 * k)));
      });
    };
    vector_op(kVecDiff, [](f32 a, f32 b) { return a - b; });
    vector_op(kVecSub, [](f32 a, f32 b) { return a - b; });
    vector_op(kVecAdd, [](f32 a, f32 b) { return a + b; });
    // Twenty objects cover both the map numbers and the created ones from 10 up. Each gets its
    // joint at +0x28 and its ground data at +0x2C, and its own number in the ground data at +0x14.
    for (u32 n = 0; n < 20; ++n) {
      f.set_u32(gobj(n) + 0x28, root(n));
      f.set_u32(gobj(n) + 0x2C, ground(n));
      f.set_u32(ground(n) + 0x14, n);
    }
    f.set_u32(kParamGlobal, kParams);
    // The planted calls must be in guest memory before the first call of the unit, since the
    // set-up also runs the follower's path step.
    plant_creation_calls(f, 0x801FF2C8);
    plant_path_step_calls(f);
  }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    // Arguments go into r3, r4 and on in order, as the guest calling convention has them for
    // integers and pointers. Registers past the last argument keep what an earlier call left.
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return single_at(f.cpu(), a); }
};

TEST_F(GildwaterSmoke, SetUpCreatesGuideAndFollowerFirstAndKeepsCollisionJoint11Off) {
  f.set_u8(kStageFlags, 0x07);
  call(kSetUp);
  EXPECT_EQ(word(kParamGlobal), kParams);
  // From 0x07 to 0x0B: bit 0x04 is cleared, 0x08 is set and the low two bits stay as they were.
  EXPECT_EQ(byte(kStageFlags), 0x0B);
  std::vector<u32> order;
  for (const auto& c : f.calls_to(kStageGObj)) order.push_back(c.arg(3));
  // Number 3 is created twice, first as guide and then as follower. With the numbering from 10,
  // the guide is gobj(10), the follower gobj(11), and numbers 1, 6 and 4 become gobj(15) to
  // gobj(17).
  EXPECT_EQ(order, (std::vector<u32>{3, 3, 0, 2, 5, 1, 6, 4}));
  EXPECT_EQ(byte(ground(10) + 0xC4) & 0x80, 0x80);
  EXPECT_EQ(byte(ground(11) + 0xC4) & 0x80, 0);
  EXPECT_EQ(word(ground(11) + 0xEC), gobj(10));
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), root(10));
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
  // The follower's step ran once, before the collision updates.
  EXPECT_EQ(f.calls_to(kCamOffset).size(), 2u);
  std::vector<u32> updated, kept;
  for (const auto& c : f.calls_to(kUpdateColl)) updated.push_back(c.arg(3));
  for (const auto& c : f.calls_to(kCollKeep)) kept.push_back(c.arg(3));
  // The same three objects as in the next check, seen once by address and once by number.
  EXPECT_EQ(updated, (std::vector<u32>{gobj(15), gobj(16), gobj(17)}));
  EXPECT_EQ(kept, (std::vector<u32>{1, 6, 4}));
  EXPECT_EQ(f.calls_to(kJointOff).at(0).arg(3), 11u);
}

TEST_F(GildwaterSmoke, PathStepMovesTheFollowerAndTheOtherObjectsToThePathPoint) {
  constexpr u32 kGuide = gobj(10), kFollower = gobj(3);
  f.set_u32(ground(10) + 0xF0, part(3));
  f.set_u32(ground(10) + 0xF4, part(2));
  f.set_u32(ground(3) + 0xEC, kGuide);
  // The difference is (2, 4, 2), so t is the first joint's depth over the depth difference, 2 / 2
  // = 1. The crossing is where the line through both joints meets depth 0, at (-1, -2).
  world[part(2)] = {1.0f, 2.0f, 2.0f};
  world[part(3)] = {3.0f, 6.0f, 4.0f};
  f.set_f32(0x804DB644, 0.5f);  // the plane's z
  f.set_f32(0x804DB658, 5.0f);  // the lift
  f.set_f32(0x804DB65C, 2.0f);  // the scale
  f.set_f32(0x804DB660, 3.0f);  // the z rate
  f.set_u32(root(3) + 0x14, 0x40);
  // A different flag from the follower's 0x40, so both reasons for leaving a joint unmarked are
  // met in one run.
  f.set_u32(root(6) + 0x14, 0x02000000);
  const u32 r28 = f.cpu().regs.gpr[28], sp = f.cpu().regs.gpr[1];
  call(kPathStep, {kFollower});
  // t = 1: (1 - 2, 2 - 4) less the camera offset (10, 20), lifted by 5.
  EXPECT_EQ(single(ground(3) + 0xD4), -11.0f);
  EXPECT_EQ(single(ground(3) + 0xD8), -17.0f);
  // The kept delta is old minus new. The old offset was not set and reads 0, so the delta is the
  // new offset with its sign turned.
  EXPECT_EQ(single(ground(3) + 0xE0), 11.0f);
  EXPECT_EQ(single(ground(3) + 0xE4), 17.0f);
  EXPECT_EQ(single(ground(3) + 0xE8), -0.5f);
  // Scaled by 2 and the camera offset added back; the follower's z gets 3 x 1.25.
  EXPECT_EQ(single(root(3) + 0x38), -12.0f);
  EXPECT_EQ(single(root(3) + 0x3C), -14.0f);
  EXPECT_EQ(single(root(3) + 0x40), 4.75f);
  // 0.5 x 2 plus the camera's z of 0. The z rate is added to the follower alone, which is why its
  // 4.75 differs.
  for (const u32 n : {2u, 1u, 5u, 6u, 4u}) EXPECT_EQ(single(root(n) + 0x40), 1.0f) << n;
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(kMapGObj)) asked.push_back(c.arg(3));
  EXPECT_EQ(asked, (std::vector<u32>{2, 1, 5, 6, 4}));
  // The follower's joint is already dirty and object 6's keeps its matrix: neither is marked.
  std::vector<u32> marked;
  for (const auto& c : f.calls_to(kDirty)) marked.push_back(c.arg(3));
  EXPECT_EQ(marked, (std::vector<u32>{root(2), root(1), root(5), root(4)}));
  EXPECT_EQ(f.cpu().regs.gpr[28], r28);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
}

TEST_F(GildwaterSmoke, GuideStepDoesNothing) {
  // Bit 0x80 makes an object the guide, whatever its number: object 3 is the follower in the test
  // above.
  f.set_u8(ground(3) + 0xC4, 0x80);
  call(kPathStep, {gobj(3)});
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(GildwaterSmoke, PivotContactLoadsTheSideByDistanceAndWeight) {
  struct Case {
    u8 class_byte;
    u32 weight;
    f32 x, y;
    f32 left, right;
    u32 count;
  };
  // The load is the distance times the weight over 1000, with the weight capped there. Both (-3,
  // -4) and (3, 4) are 5 away from the pivot at the origin, so half weight gives 2.5. The class is
  // the byte shifted right by three, so 0x18 is class 3.
  const Case cases[] = {
      {0x08, 2000, -3.0f, -4.0f, 5.0f, 0.0f, 1},  // class 1, weight capped at 1000, distance 5
      {0x10, 500, 3.0f, 4.0f, 0.0f, 2.5f, 1},     // class 2 on the right, half weight
      {0x18, 1000, 0.0f, 2.0f, 0.0f, 0.0f, 1},    // within 4: counted only
      {0x20, 1000, -3.0f, -4.0f, 0.0f, 0.0f, 0},  // class 4: ignored
      {0x00, 1000, -3.0f, -4.0f, 0.0f, 0.0f, 0},  // class 0: ignored
  };
  for (const Case& c : cases) {
    // Without this the lookup check at the end of the loop would see the first case's call again.
    f.clear_calls();
    // Clears the right load at 0xE8 and the left one at 0xEC, so no case starts with another's
    // load.
    set_vec(f, ground(1) + 0xE8, 0.0f, 0.0f, 0.0f);
    f.set_u32(ground(1) + 0xF8, 0);
    f.set_u8(kColl + 0x34, c.class_byte);
    f.set_f32(kColl + 4, c.x);
    f.set_f32(kColl + 8, c.y);
    call(kPivotContact, {gobj(1), 5, kColl, c.weight});
    EXPECT_FLOAT_EQ(single(ground(1) + 0xEC), c.left) << c.x;
    EXPECT_FLOAT_EQ(single(ground(1) + 0xE8), c.right) << c.x;
    EXPECT_EQ(word(ground(1) + 0xF8), c.count);
    // Holds for the ignored classes too: the pivot joint is looked up even when the contact then
    // counts for nothing.
    EXPECT_EQ(f.calls_to(kPart).at(0).arg(4), 8u);
  }
}

TEST_F(GildwaterSmoke, TiltTurnsTowardTheHeavierSideAndClearsTheLoads) {
  f.set_f32(kParams + 0x00, 2.0f);
  f.set_f32(kParams + 0x04, 10.0f);
  f.set_u32(ground(1) + 0xF8, 2);
  f.set_f32(ground(1) + 0xEC, 3.0f);
  f.set_f32(ground(1) + 0xE8, 1.0f);
  call(kTilt, {gobj(1)});
  EXPECT_EQ(single(ground(1) + 0xE0), 1.0f);
  EXPECT_EQ(single(ground(1) + 0xE4), 4.0f);
  EXPECT_EQ(single(ground(1) + 0xDC), 4.0f);
  // The angle is kept in degrees at 0xDC and handed to the joint in radians, so 4 degrees arrive
  // as about 0.0698.
  EXPECT_FLOAT_EQ(single(part(8) + 0x24), 4.0f * 0.017453292f);
  // The contact count moves to 0xF4 before it is cleared, which leaves the next frame's contacts
  // to start from zero.
  EXPECT_EQ(word(ground(1) + 0xF4), 2u);
  EXPECT_EQ(word(ground(1) + 0xF8), 0u);
  EXPECT_EQ(single(ground(1) + 0xEC), 0.0f);
  EXPECT_EQ(f.calls_to(kMapGObj).at(0).arg(3), 5u);
}

TEST_F(GildwaterSmoke, TiltLevelsBackWithoutContacts) {
  f.set_f32(kParams + 0x08, 0.5f);
  // The angle is judged by its distance from a full turn, 0.1, and it is left at 360.1 rather than
  // set to 360.
  f.set_f32(ground(1) + 0xDC, 360.1f);  // w = 0.1: near, it stops there
  call(kTilt, {gobj(1)});
  EXPECT_EQ(single(ground(1) + 0xE0), -1.0f);
  EXPECT_EQ(single(ground(1) + 0xE4), 0.0f);
  EXPECT_EQ(single(ground(1) + 0xDC), 360.1f);
  // Far enough from level to move: one step of the 0.5 rate toward zero gives -9.5.
  f.set_f32(ground(1) + 0xDC, -10.0f);
  call(kTilt, {gobj(1)});
  EXPECT_EQ(single(ground(1) + 0xE4), 0.5f);
  EXPECT_EQ(single(ground(1) + 0xDC), -9.5f);
}

TEST_F(GildwaterSmoke, SinkingBlockIsPressedByAFighterAndCounts) {
  f.set_u32(ground(1) + 0x130, kHeap);
  // The table of joint numbers the init reads. Joints 20 to 36 go to the 17 entries, and each
  // joint's height equals its index, so a mixed-up entry shows.
  for (u32 i = 0; i < 17; ++i) f.set_u16(0x803E4FF0 + 2 * i, u16(20 + i));
  for (u32 i = 0; i < 17; ++i) f.set_f32(part(20 + i) + 0x3C, float(i));
  call(kSinkInit, {gobj(1)});
  // Entries are 24 bytes long. Entry 3 holds joint 23, so its collision number at +2 is 123, its
  // joint is at +0x14 and its starting height at +0x0C is 3.
  EXPECT_EQ(rt::read16(f.cpu(), kHeap + 24 * 3 + 2), 123u);
  EXPECT_EQ(word(kHeap + 24 * 3 + 0x14), part(23));
  EXPECT_EQ(single(kHeap + 24 * 3 + 0x0C), 3.0f);
  f.set_u8(kColl + 0x34, 0x08);
  call(kSinkContact, {gobj(1), 123, kColl});
  EXPECT_EQ(byte(kHeap + 24 * 3), 1u);
  EXPECT_EQ(word(kHeap + 24 * 3 + 8), 1u);
  // Class 2, which counts on the pivot, does not press a block: entry 4 stays in state 0.
  f.set_u8(kColl + 0x34, 0x10);
  call(kSinkContact, {gobj(1), 124, kColl});
  EXPECT_EQ(byte(kHeap + 24 * 4), 0u);
  f.set_u32(kParams + 0x20, 2);
  call(kSinkStep, {gobj(1)});
  EXPECT_EQ(word(kHeap + 24 * 3 + 4), 1u);
  // The step uses up the contacts it has seen. With no new contact before the next run, that run
  // finds none and lets the block go back to state 0.
  EXPECT_EQ(word(kHeap + 24 * 3 + 8), 0u);
  call(kSinkStep, {gobj(1)});
  EXPECT_EQ(byte(kHeap + 24 * 3), 0u);  // no contact between the runs
}

TEST_F(GildwaterSmoke, FallingBlockGoesOnceBelowTheCameraBottom) {
  constexpr u32 e = kHeap;
  f.set_u32(ground(1) + 0x130, kHeap);
  // Entry 0 is written by hand in its falling state, so the init and the press are not needed
  // here.
  f.set_u8(e, 3);
  f.set_u16(e + 2, 130);
  f.set_u32(e + 0x14, part(20));
  f.set_f32(part(20) + 0x3C, -5.0f);
  f.set_f32(kParams + 0x34, 1.0f);
  f.set_f32(kParams + 0x38, 3.0f);
  f.set_f32(e + 0x10, -2.5f);
  f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-7.0, -7.0}; });
  f.stub(kGetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(kSinkStep, {gobj(1)});
  // The speed goes from -2.5 to -3.5 and is capped at -3, so the height goes from -5 to -8. That
  // is below the bottom of -7, so the block moves to state 4 and its collision, 130, is turned
  // off.
  EXPECT_EQ(single(part(20) + 0x3C), -8.0f);  // the speed capped at -3
  EXPECT_EQ(byte(e), 4u);
  EXPECT_EQ(f.calls_to(kJointOff).at(0).arg(3), 130u);
}

TEST_F(GildwaterSmoke, TouchPlatformsComeOnAndAreTouchedByFighters) {
  for (u32 i = 0; i < 3; ++i) f.set_u16(0x804D4790 + 2 * i, u16(40 + i));
  // Gives each platform's joint a child at +0x10 before the init runs.
  for (u32 i = 0; i < 3; ++i) f.set_u32(part(40 + i) + 0x10, part(60 + i));
  f.stub(kGetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(kTouchInit, {gobj(6)});
  // The entries start at 0x100 in the ground data and are 0x10 bytes long, so 0x110 is the second
  // one, with joint 41 and collision number 141.
  EXPECT_EQ(rt::read16(f.cpu(), ground(6) + 0x110 + 2), 141u);
  EXPECT_EQ(f.calls_to(kSetCb).at(1).arg(3), 141u);
  EXPECT_EQ(f.calls_to(kSetCb).at(1).arg(4), gobj(6));
  EXPECT_EQ(f.calls_to(kSetCb).at(1).arg(5), kTouchContact);
  call(kTouchStep, {gobj(6)});
  EXPECT_EQ(byte(ground(6) + 0x100), 1u);
  EXPECT_EQ(f.calls_to(kJointOn).size(), 3u);
  f.set_u8(kColl + 0x34, 0x08);
  // The callback finds its entry by collision number: 141 takes the second platform from state 1
  // to 2 and raises its count at +8.
  call(kTouchContact, {gobj(6), 141, kColl});
  EXPECT_EQ(byte(ground(6) + 0x110), 2u);
  EXPECT_EQ(word(ground(6) + 0x118), 1u);
  EXPECT_EQ(f.calls_to(kAnimRate).at(0).farg(1), 1.0);
}

TEST_F(GildwaterSmoke, WindSwingIsClampedAndStrengthDrawn) {
  f.set_u32(ground(1) + 0xC8, kWind);
  f.set_f32(ground(1) + 0xCC, 0.5f);
  f.set_u32(ground(1) + 0xD0, 1);
  f.set_u32(kWind + 0x30, 7);
  // Both answers are fixed so the swing and the strength come out the same each time.
  f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
  call(kWindStep, {gobj(1)});
  // A third of pi rounded to single precision and then widened, hence the digits that differ from
  // the double value. The comparison is exact.
  EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), 1.0471975803375244);
  EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
  EXPECT_EQ(single(kWind + 0x20), 0.35f);
}

TEST_F(GildwaterSmoke, WalkVisitsTheJointItsSubtreeAndItsFollowingSiblings) {
  // J with child C (whose child is D) and next sibling N.
  const u32 j = part(1), c = part(2), d = part(3), n = part(4);
  f.set_u32(j + 0x10, c);
  f.set_u32(c + 0x10, d);
  f.set_u32(j + 0x08, n);
  // The answer is the joint's address plus 0x80, so the callback's first argument tells which
  // joint it was called for. Joints are 0x100 apart, so no two answers coincide.
  f.stub(kGetDObj, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] + 0x80; });
  f.stub(0x80700000);
  call(kWalk, {j, 0x80700000, 7});
  std::vector<u32> visited;
  for (const auto& call : f.calls_to(0x80700000)) {
    visited.push_back(call.arg(3) - 0x80);
    EXPECT_EQ(call.arg(4), 7u);
  }
  // A child and everything below it come before the next sibling, so d is visited ahead of n.
  EXPECT_EQ(visited, (std::vector<u32>{j, c, d, n}));
}

TEST_F(GildwaterSmoke, QueriesAnswerForTheBlocksAndTheDisplacement) {
  struct Case {
    u32 line, stage, joint, answer;
  };
  // Joints 27 to 43 belong to the blocks, both ends included, with 26 and 44 just outside. The
  // line must also be valid and the stage must be 3.
  for (const Case& c : {Case{5, 3, 27, 1}, Case{5, 3, 43, 1}, Case{5, 3, 26, 0}, Case{5, 3, 44, 0},
                        Case{5, 3, 0xFFFFFFFF, 0}, Case{5, 2, 30, 0}, Case{0xFFFFFFFF, 3, 30, 0}}) {
    f.clear_calls();
    f.set_u32(kStageId, c.stage);
    line_joint = c.joint;
    call(kBlockLine, {c.line});
    EXPECT_EQ(r3(), c.answer) << c.line << " " << c.stage << " " << c.joint;
    // The line is looked up only when both earlier conditions hold; otherwise the answer is 0
    // without a call.
    EXPECT_EQ(f.calls_to(kFromLine).size(), c.line == 0xFFFFFFFF || c.stage != 3 ? 0u : 1u);
  }
  // 0xE0 is where the path step keeps its old-minus-new delta, and the query copies that vector
  // out.
  set_vec(f, ground(3) + 0xE0, 1.5f, -2.0f, 0.25f);
  call(kDisplacement, {0x80690000});
  EXPECT_EQ(single(0x80690000), 1.5f);
  EXPECT_EQ(single(0x80690008), 0.25f);
  // The output still holds 1.5 from the call before, so reading 0 shows that a missing object gets
  // a written zero and not an untouched vector.
  no_map_objects = true;
  call(kDisplacement, {0x80690000});
  EXPECT_EQ(single(0x80690000), 0.0f);
}

}  // namespace
}  // namespace stage_gildwater_smoke_test
}  // namespace korv::game::stage_gildwater_smoke_test
