// The race-track stage's map-object on-inits and queries on the port
// fixture: the placed object, the platform and car objects' on-inits, the
// seated object, the platform tests and item drop, the car models' contact
// callback and the highest-car query, each on its main path.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_objects_smoke_test {
namespace stage_tremlow_objects_smoke_test {
namespace {

// Calls the stage's object set-up routines and queries by guest address and checks the fields they
// write and the calls they make. One fake object with one ground block plays the placed, platform,
// car and seated object in turn, because the look-up stub returns it for any id. What one object
// writes into another therefore lands in the same block. Joints are numbered slots in one memory
// area, so a joint's address tells which part or model it stands for.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kColl = 0x80650000, kModels = 0x80670000, kModelsGround = 0x80680000, kTables = 0x80690000;
constexpr u32 kPoint = 0x806A0000;
constexpr u32 kParamGlobal = 0x804D69C8;

constexpr u32 kSetCb = 0x800580C8, kScale = 0x801C0498, kMapObject = 0x801C2BA4, kStageJoint = 0x801C2CF4,
              kInitColl = 0x801C2ED0, kPart = 0x801C3FA4, kRemove = 0x801C4A08, kAnim = 0x801C8138,
              kSkeleton = 0x801CAFBC, kCreate = 0x801E59F8, kCarSetUp = 0x801EC6C0,
              kProbe = 0x801EC58C, kItemAllowed = 0x8026D324, kSpawn = 0x8026BE84, kReparent = 0x803718F4,
              kDirty = 0x803732E8, kAlloc = 0x8037F1E4, kFree = 0x8037F1B0, kRandi = 0x80380580,
              kAssert = 0x80388220, kVectorAdd = 0x8000D46C;

// Numbers up to 511 stay below kParams; the highest one used here is 329.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 car(u32 k) { return kGround + 0xD4 + 64 * k; }

struct TremlowObjectsSmoke : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  // Read by the stub at call time, so a test can change it before its call.
  f64 scale = 2.0;

  TremlowObjectsSmoke() {
    f.register_unit("vantor/gr/grtremlow");
    for (const u32 s : {kSetCb, kInitColl, kRemove, kAnim, kSkeleton, kCarSetUp, kReparent, kDirty, kFree, kAssert,
                        kVectorAdd})
      f.stub(s);
    // Serves queued draws from the front and answers 0 when none are left, whatever bound is asked
    // for.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    // Answers with the joint whose number equals the requested part, so an expected joint(6) means
    // that part 6 was asked for.
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kMapObject, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kGround + 0x14, 7);
    f.set_u32(kParamGlobal, kParams);
  }
  // Places the arguments in r3 upwards. Floating-point arguments go in separately through
  // floats(), which must run before this.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  void floats(f64 a, f64 b, f64 c = 0.0, f64 d = 0.0) {
    f.cpu().regs.fpr[1] = {a, a};
    f.cpu().regs.fpr[2] = {b, b};
    f.cpu().regs.fpr[3] = {c, c};
    f.cpu().regs.fpr[4] = {d, d};
  }
};

TEST_F(TremlowObjectsSmoke, PlacedObjectTakesItsPlaceAndScaleAndZeroesTwoChildren) {
  f.set_f32(kParams + 0x134, 1.5f);
  f.set_f32(kParams + 0x138, -2.5f);
  f.set_f32(kParams + 0x13C, 3.5f);
  f.set_f32(kParams + 0x140, 0.25f);
  f.set_u32(joint(0) + 0x10, joint(1));
  f.set_u32(joint(1) + 0x10, joint(2));
  // Starts from 9 so that the zeros checked below must have been written by the call.
  for (const u32 c : {0x38u, 0x3Cu, 0x40u}) {
    f.set_f32(joint(1) + c, 9.0f);
    f.set_f32(joint(2) + c, 9.0f);
  }
  call(0x801E5B20, {kGObj});
  EXPECT_EQ(word(kGObj + 0x1C), 0x801EFB9Cu);
  EXPECT_EQ(single(joint(0) + 0x38), 1.5f);
  EXPECT_EQ(single(joint(0) + 0x3C), -2.5f);
  EXPECT_EQ(single(joint(0) + 0x40), 3.5f);
  for (const u32 c : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(single(joint(0) + c), 0.25f);
  for (const u32 c : {0x38u, 0x3Cu, 0x40u}) {
    EXPECT_EQ(single(joint(1) + c), 0.0f);
    EXPECT_EQ(single(joint(2) + c), 0.0f);
  }
  // Twelve is three position and three scale values on the root plus three position values on each
  // of the two children.
  EXPECT_EQ(f.calls_to(kDirty).size(), 12u);
}

// The platforms take parts 1, 6 and 11, and each gets the load callback registered under its own
// index with the ground block as its data.
TEST_F(TremlowObjectsSmoke, PlatformOnInitSetsUpThreePlatformsAndTheirCallbacks) {
  // A nonzero filler, so the final check for 0 shows that the request word was really written.
  f.set_u32(kGround + 0xC8, 0xAAAA);
  call(0x801E6904, {kGObj});
  EXPECT_EQ(word(kGround + 0xD4), joint(1));
  EXPECT_EQ(word(kGround + 0xD8), joint(6));
  EXPECT_EQ(word(kGround + 0xDC), joint(11));
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(byte(kGround + 0xE4 + 84 * k), k);
  EXPECT_EQ(single(joint(6) + 0x30), 2.0f);
  EXPECT_EQ(single(joint(0) + 0x2C), 1.0f);
  const auto cbs = f.calls_to(kSetCb);
  ASSERT_EQ(cbs.size(), 3u);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(cbs[k].arg(3), k);
    EXPECT_EQ(cbs[k].arg(4), kGround);
    EXPECT_EQ(cbs[k].arg(5), 0x801E8560u);
  }
  EXPECT_EQ(word(kGround + 0xC8), 0u);  // request word 0, through the platform object
}

// Platform 1 is in state 3 at (10, 5) and the point at (12, 6), so the distances are 2 and 1:
// inside half sizes 3 and 2, but outside once the half width is 2, since the comparison is strict.
TEST_F(TremlowObjectsSmoke, PlatformNearAPointAndTheBoxTest) {
  for (u32 k = 0; k < 3; ++k) f.set_u32(kGround + 0xD4 + 4 * k, joint(1 + k));
  f.set_u8(kGround + 0xE4 + 84 * 1 + 1, 3);
  f.set_f32(joint(2) + 0x38, 10.0f);
  f.set_f32(joint(2) + 0x3C, 5.0f);
  f.set_f32(kPoint, 12.0f);
  f.set_f32(kPoint + 4, 6.0f);
  floats(3.0, 2.0);
  call(0x801E8794, {0, kPoint, 0});
  EXPECT_EQ(r3(), 1u);
  floats(2.0, 2.0);  // exactly at the half width: outside
  call(0x801E8794, {0, kPoint, 0});
  EXPECT_EQ(r3(), 0u);
  floats(3.0, 2.0);
  call(0x801E8794, {joint(2), kPoint, 0});  // the platform skipped
  EXPECT_EQ(r3(), 0u);

  // The second query tests the object's own root joint. In state 2 the point is 2 and 0.5 away,
  // within 3 and 1.
  f.set_u8(kGround + 0xC4, 2);
  f.set_f32(joint(0) + 0x38, -1.0f);
  f.set_f32(joint(0) + 0x3C, 1.0f);
  f.set_f32(kPoint, 1.0f);
  f.set_f32(kPoint + 4, 1.5f);
  floats(3.0, 1.0);
  call(0x801EAB50, {kPoint, 0});
  EXPECT_EQ(r3(), 1u);
  // The half sizes of 0.5 now exclude the point, so the answer 1 comes from the marker, which the
  // last argument asks for. In state 1 the marker no longer helps.
  f.set_u8(kGround + 0xC5, 0xFF);
  floats(0.5, 0.5);
  call(0x801EAB50, {kPoint, 1});
  EXPECT_EQ(r3(), 1u);
  f.set_u8(kGround + 0xC4, 1);
  call(0x801EAB50, {kPoint, 1});
  EXPECT_EQ(r3(), 0u);
}

// Request 1 stores its second and third arguments in two different words, 0xCC and 0xE0, while
// request 2 goes to 0xD0 and is read back by the next call.
TEST_F(TremlowObjectsSmoke, RequestWordsAndTheItemDrop) {
  call(0x801E8978, {2, 0x1234, 0});
  call(0x801E8978, {1, 0x55, 0x99});
  EXPECT_EQ(word(kGround + 0xD0), 0x1234u);
  EXPECT_EQ(word(kGround + 0xCC), 0x55u);
  EXPECT_EQ(word(kGround + 0xE0), 0x99u);
  call(0x801E89DC, {2});
  EXPECT_EQ(r3(), 0x1234u);

  for (u32 n = 0; n < 5; ++n) f.set_u32(0x803B8120 + 4 * n, 1 + 3 * n);  // kinds 1, 4, 7, 10, 13
  // Allows even kinds only, which leaves 4 and 10 of the five listed. The draw is therefore
  // bounded by 2, and draw 0 picks kind 4.
  f.stub(kItemAllowed, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] % 2 == 0 ? 1 : 0; });
  u32 drop = 0;
  // The request is examined inside the stub, while the caller's data is still in place. The
  // returned address must end up in the record of platform 1.
  f.stub(kSpawn, [&drop, this](rt::Cpu& c) {
    drop = c.regs.gpr[3];
    EXPECT_EQ(word(drop + 0x14), 4u);
    EXPECT_EQ(single(drop + 0x0C), 11.0f);
    EXPECT_EQ(byte(drop + 0x1C) & 0x80, 0x80);
    c.regs.gpr[3] = 0x806B0000;
  });
  f.set_u32(kGround + 0xD8, joint(6));
  f.set_f32(joint(6) + 0x3C, 3.0f);
  draws = {0};
  call(0x801E8A1C, {1});
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 2u);  // kinds 4 and 10
  EXPECT_EQ(word(kGround + 0xE4 + 84 + 0x50), 0x806B0000u);
}

// Thirty models hang from joints of a temporary object and are moved under the holders, the parts
// listed in a table. Table entry i names part i + 10, so the last car joint, 229, goes under joint
// 39.
TEST_F(TremlowObjectsSmoke, CarObjectMovesTheModelsUnderTheHolders) {
  u32 next = kTables;
  // Hands out blocks 0x100 apart, room enough for thirty words, so the first and second allocation
  // can be recognised by address.
  f.stub(kAlloc, [&next](rt::Cpu& c) {
    c.regs.gpr[3] = next;
    next += 0x100;
  });
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kModels; });
  f.set_u32(kModels + 0x28, joint(100));
  // The car joints 200.. in a sibling chain below the models' root, each
  // with a model below it.
  f.set_u32(joint(100) + 0x10, joint(200));
  for (u32 i = 0; i < 30; ++i) {
    // The last car joint gets no sibling, which ends the chain after thirty.
    if (i < 29) f.set_u32(joint(200 + i) + 0x08, joint(201 + i));
    f.set_u32(joint(200 + i) + 0x10, joint(300 + i));
    for (const u32 c : {0x2Cu, 0x30u, 0x34u}) f.set_f32(joint(300 + i) + c, 4.0f);
    f.set_u16(0x803E2DC0 + 2 * i, u16(i + 10));
  }
  f.set_f32(kParams + 0x0C, 1.5f);
  f.set_u32(kParams + 0x10, 30);
  f.set_u32(kParams + 0x14, 30);
  call(0x801E6364, {kGObj});
  EXPECT_EQ(word(kGround + 0xC8), kTables);
  EXPECT_EQ(word(kGround + 0xCC), kTables + 0x100);
  EXPECT_EQ(word(kTables + 4 * 29), joint(39));
  const auto moved = f.calls_to(kReparent);
  ASSERT_EQ(moved.size(), 30u);
  EXPECT_EQ(moved[29].arg(3), joint(229));
  EXPECT_EQ(moved[29].arg(4), joint(39));
  // The single nearest to a quarter turn, pi / 2.
  EXPECT_EQ(single(joint(205) + 0x20), 1.5707963705062866f);
  EXPECT_EQ(single(joint(15) + 0x2C), 3.0f);   // 1.5 x the scale 2
  EXPECT_EQ(single(joint(305) + 0x30), 2.0f);  // 4 / 2
  EXPECT_EQ(single(joint(309) + 0x38), 10.0f);
  EXPECT_EQ(single(joint(308) + 0x38), 0.0f);
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kModels);
  // Both countdown bounds are 30, so the starting value is set without a draw.
  EXPECT_EQ(f.calls_to(kRandi).size(), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xD0), 30u);
  // The counterpart of the set-up: it frees the blocks, the second table being the second call,
  // and clears the pointer.
  call(0x801E68B8, {kGObj});
  EXPECT_EQ(word(kGround + 0xC8), 0u);
  EXPECT_EQ(f.calls_to(kFree).at(1).arg(3), kTables + 0x100);
}

// The contact callback finds joint 47 at entry 7 of the table and changes the cars that carry
// number 7, including car 2 in state 1. The stored value is the contact's 6.0 times the parameter
// 0.5, negated.
TEST_F(TremlowObjectsSmoke, CarContactsAndTheHighestCarInABox) {
  for (u32 i = 0; i < 30; ++i) f.set_u16(0x803E2DFC + 2 * i, u16(40 + i));
  // The same record start seen as a halfword: state 4 with number 7 is 0x1070, whose first byte
  // 0x10 is again the state shifted by two.
  f.set_u16(car(0), u16((4 << 10) | (7 << 4)));
  f.set_u16(car(1), u16((4 << 10) | (5 << 4)));
  f.set_u16(car(2), u16((1 << 10) | (7 << 4)));
  f.set_u16(car(3), u16((4 << 10) | (9 << 4)));
  f.set_f32(kParams + 0x44, 0.5f);
  f.set_f32(kColl + 0x50, 6.0f);
  f.set_u8(kColl + 0x34, 1 << 3);
  call(0x801EF60C, {kGround, 47, kColl, 0, 1});
  EXPECT_EQ(single(car(0) + 0x20), -3.0f);
  EXPECT_EQ(single(car(2) + 0x20), -3.0f);
  EXPECT_EQ(word(car(1) + 0x20), 0u);
  call(0x801EF60C, {kGround, 47, kColl, 0, 2});  // other contact codes leave the cars
  EXPECT_EQ(single(car(0) + 0x20), -3.0f);

  const f32 xs[] = {0.0f, 5.0f, 1.0f, -5.0f}, ys[] = {10.0f, 30.0f, 50.0f, 20.0f};
  for (u32 k = 0; k < 4; ++k) {
    f.set_f32(car(k) + 0x0C, xs[k]);
    f.set_f32(car(k) + 0x10, ys[k]);
  }
  f.cpu().regs.fpr[1].ps1 = 77.0;
  floats(100.0, 0.0, -10.0, 10.0);
  // Set after floats(), which fills both halves. The value 77 must survive the call, showing that
  // the query replaces just the first half of the result register.
  f.cpu().regs.fpr[1].ps1 = 77.0;
  call(0x801E8B84);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 30.0);  // car 2 is in state 1
  EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 77.0);
  // With the bottom at 30, car 1 lies on the edge and cars 0 and 3 below it, while car 2 is in
  // state 1. Nobody counts, and the answer is the lowest finite single.
  floats(100.0, 30.0, -10.0, 10.0);  // a car on the edge does not count
  call(0x801E8B84);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -3.4028234663852886e38);
}

TEST_F(TremlowObjectsSmoke, SeatedObjectSitsOnTheSurfaceAndMovesTheStageJoints) {
  // The probe reports no surface, so the height comes from the parameter at 0xCC, 12.5.
  f.stub(kProbe, [](rt::Cpu& c) { c.regs.fpr[1] = {-3.4028234663852886e38, -3.4028234663852886e38}; });
  // Stage joints are numbered from 50 up, which keeps them apart from the object's own root joint.
  f.stub(kStageJoint, [](rt::Cpu& c) { c.regs.gpr[3] = joint(50 + c.regs.gpr[3]); });
  f.set_f32(kParams + 0xCC, 12.5f);
  f.set_f32(kParams + 0xD8, -2.9f);
  scale = 1.0;
  call(0x801E8D64, {kGObj});
  EXPECT_EQ(single(joint(0) + 0x3C), 12.5f);
  // The parameter -2.9 becomes -2, as the conversion to an integer drops the fraction instead of
  // rounding down.
  EXPECT_EQ(word(kGround + 0xC8), 0xFFFFFFFEu);
  EXPECT_EQ(byte(kGround + 0xC4), 2);
  EXPECT_EQ(word(kGround + 0xCC), 1u);  // the platform object's request word 1
  const auto adds = f.calls_to(kVectorAdd);
  ASSERT_EQ(adds.size(), 4u);
  EXPECT_EQ(single(adds[0].arg(4) + 4), 12.5f);
  EXPECT_EQ(f.calls_to(kProbe).at(0).farg(1), 500.0);
  // Runs on the state left by the set-up, where the byte at 0xC4 is 2, so the 0 below is a real
  // change.
  call(0x801E9F3C, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  EXPECT_EQ(word(kGround + 0xD0), 0u);
}

}  // namespace
}  // namespace stage_tremlow_objects_smoke_test
}  // namespace korv::game::stage_tremlow_objects_smoke_test
