// The tremlow route on the port fixture: the main path of each larger
// function once, with the calls and stores that show it.
#include <gtest/gtest.h>

#include <bit>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_route_smoke_test {
namespace stage_tremlow_route_smoke_test {
namespace {

// Each object gets its own stretch of guest memory. The joints need the longest: joint(130), the
// highest one used, starts at 0x80628200, still below kParams.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kCars = 0x80650000, kFighter = 0x80660000, kFile = 0x80670000;
constexpr u32 kParamGlobal = 0x804D6A68, kStageFlags = 0x8049E754, kSection = 0x8049EDA4;

// Callees.
constexpr u32 kLocal = 0x8000B1CC, kZero = 0x8000C160, kNormalize = 0x8000D2EC, kAdd = 0x8000D46C,
              kSub = 0x8000D4C4, kDiff = 0x8000D4F8, kRotate = 0x8000D8F4, kDirection = 0x8000E9F0,
              kListStep = 0x800115F4, kAtan2 = 0x80022C30, kCamera = 0x8002F3AC, kFollow = 0x80030AE0,
              kQuake = 0x80030E44, kGetPos = 0x80086644, kHitstun = 0x80086EC0, kMode = 0x8016B3D8,
              kScale = 0x801C0498, kDefer = 0x801C10B8, kSpline = 0x801C247C, kMapGObj = 0x801C2BA4,
              kPosition = 0x801C2CF4, kPoint = 0x801C2D24, kCamOffset = 0x801C38BC, kCamLimits = 0x801C39C0,
              kBlast = 0x801C3BB4, kZoom = 0x801C3D44, kPart = 0x801C3FA4, kParam = 0x801C49F8,
              kRemove = 0x801C4A08, kSixJoints = 0x801C4E70, kSound = 0x801C53EC, kP1 = 0x801C57A4,
              kGenArg = 0x801C5840, kGenArea = 0x801C5940, kEuler = 0x801C5AEC, kDatFile = 0x801C6330,
              kAnimAll = 0x801C77FC, kAnim = 0x801C8138, kStageItem = 0x801C8CFC, kItemOn = 0x801C8E28,
              kGenerator = 0x801CAE04, kGenStart = 0x801CAEB0, kCarJoints = 0x801CAFBC, kWarn = 0x802FD604,
              kWarnReset = 0x802FD65C, kModel = 0x802FD8E8, kCross = 0x80342E58, kReparent = 0x803718F4,
              kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8, kSplinePoint = 0x80378A94,
              kFree = 0x8037F1B0, kAlloc = 0x8037F1E4, kRandf = 0x80380528, kRandi = 0x80380580,
              kAssert = 0x80388220, kStageGObj = 0x801C14D0, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kOsReport = 0x803456A8;

// The unit's functions.
constexpr u32 kSetUp = 0x8020B89C, kCameraStart = 0x8020B920, kStart = 0x8020B95C, kCreate = 0x8020B9D4;
constexpr u32 kSceneryB = 0x8020BB68, kControllerInit = 0x8020BC68, kController = 0x8020BF38;
constexpr u32 kTrafficInit = 0x8020C140, kPick = 0x8020C530, kSpawner = 0x8020C85C, kMover = 0x8020CD20;
constexpr u32 kSibling = 0x8020DA9C, kHangCars = 0x8020DAB4, kSnap = 0x8020DD64, kClamp = 0x8020DED4;
constexpr u32 kAboveJoint = 0x8020DF80;

// Joints lie 0x100 bytes apart, more than the highest field offset used here, 0x40. The part stubs
// return joint(id), so a joint address in an argument tells which part was asked for.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f, u32 creator) {
  // In the order of the calls, four bytes apart from the start of the function. The 0 marks the
  // call made through a pointer, which has no target address to encode.
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = creator + 4 * k;
    // 0x4E800021 is blrl, a call through the link register. The others are bl with a distance
    // relative to their own address; the mask keeps it right for targets further down. For
    // kStageGObj that is -0x4A504, encoded as 0x4BFB5AFD.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// Stubs the unit's callees with simple results and lays out the object, ground data and parameters
// that its functions expect, so each test sets only the fields it is about.
struct TremlowSmoke : ::testing::Test {
  testing::PortFixture f;
  // Values for the integer draws, handed out from the front. Once the list is empty every further
  // draw gives 0.
  std::vector<u32> draws;
  f32 scale = 1.0f;

  TremlowSmoke() {
    f.register_unit("vantor/gr/grtremlowroute");
    // These callees only record their calls. Tests can count them and read their arguments, but
    // they compute nothing.
    for (const u32 s : {kZero, kNormalize, kRotate, kListStep, kCamera, kFollow, kQuake, kDefer, kCamOffset,
                        kCamLimits, kBlast, kZoom, kRemove, kSixJoints, kSound, kEuler, kAnimAll, kAnim, kItemOn,
                        kGenerator, kGenStart, kCarJoints, kWarn, kWarnReset, kModel, kCross, kReparent, kHide,
                        kShow, kDirty, kFree, kAssert, kGxLink, kSetupProc, kOsReport, kGenArg, kGenArea, kMapGObj})
      f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // With a null object the creation function takes its reporting path, which the set-up test
    // counts. The car model test replaces this stub to get a real object.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kDatFile, [](rt::Cpu& c) { c.regs.gpr[3] = kFile; });
    f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter; });
    f.stub(kHitstun, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kMode, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kPosition, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[3]); });
    // The spline's id ends up in the low byte of its handle, and the point stub adds that byte to
    // x, so a coordinate shows which spline it came from.
    f.stub(kSpline, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80680000 + c.regs.gpr[4]; });
    f.stub(kAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kCars; });
    f.stub(kStageItem, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80690000; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    // Stage points: x = 10 * id, y = 1, z = 2.
    f.stub(kPoint, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[4];
      rt::write32(c, v, std::bit_cast<u32>(f32(10 * c.regs.gpr[3])));
      rt::write32(c, v + 4, std::bit_cast<u32>(1.0f));
      rt::write32(c, v + 8, std::bit_cast<u32>(2.0f));
      c.regs.gpr[3] = 1;
    });
    f.stub(kGetPos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(100.0f));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(40.0f));
      rt::write32(c, c.regs.gpr[4] + 8, std::bit_cast<u32>(0.0f));
    });
    // A spline's point at t: (t * 100 + spline's low byte, 3, 4); its direction (1, 1, 0).
    f.stub(kSplinePoint, [](rt::Cpu& c) {
      const f32 t = f32(c.regs.fpr[1].ps0);
      rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(t * 100.0f + f32(c.regs.gpr[4] & 0xFF)));
      rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(3.0f));
      rt::write32(c, c.regs.gpr[3] + 8, std::bit_cast<u32>(4.0f));
    });
    f.stub(kDirection, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(1.0f));
      rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(1.0f));
      rt::write32(c, c.regs.gpr[3] + 8, 0);
    });
    // Captured by copy in the stubs below, because they run after this constructor has returned
    // and a reference to the local would dangle.
    const auto vec = [](rt::Cpu& c, u32 a, u32 i) { return std::bit_cast<f32>(rt::read32(c, a + 4 * i)); };
    // Adds in place: r3 is both the first operand and the result. The subtraction below works the
    // same way, while the difference writes to a third vector in r5.
    f.stub(kAdd, [vec](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i)
        rt::write32(c, c.regs.gpr[3] + 4 * i, std::bit_cast<u32>(vec(c, c.regs.gpr[3], i) + vec(c, c.regs.gpr[4], i)));
    });
    f.stub(kSub, [vec](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i)
        rt::write32(c, c.regs.gpr[3] + 4 * i, std::bit_cast<u32>(vec(c, c.regs.gpr[3], i) - vec(c, c.regs.gpr[4], i)));
    });
    f.stub(kDiff, [vec](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i)
        rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(vec(c, c.regs.gpr[3], i) - vec(c, c.regs.gpr[4], i)));
    });
    plant_creation_calls(f, kCreate);
    // The object holds its ground data at 0x2C and its root joint at 0x28. The unit's functions
    // get only the object and reach everything else through these two.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    // An arbitrary number that the scenery test finds again as an argument of the animation call.
    f.set_u32(kGround + 0x14, 7);
    f.set_u32(kParamGlobal, kParams);
  }
  // Integer arguments go into r3 upward, as the calling convention has it. A float argument has to
  // be put into its register before this call.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // Joints 0..n-1 under joint(0)'s children chain: child joint(1), siblings joint(2)...
  void chain(u32 n) {
    f.set_u32(joint(0) + 0x10, n == 0 ? 0 : joint(1));
    // The last joint gets a null sibling, which is where a walk along the chain stops.
    for (u32 k = 1; k <= n; ++k) f.set_u32(joint(k) + 0x08, k == n ? 0 : joint(k + 1));
  }
};

TEST_F(TremlowSmoke, SetUpMakesItsObjectsAndTheStageFileModel) {
  // 0x0B becomes 0x07: bit 0x08 is cleared, 0x04 is set, and the two low bits remain.
  f.set_u8(kStageFlags, 0x0B);
  // The model comes from two steps: the word at 4 in the file leads to a table, and the word at 8
  // in that table is the base, to which 104 bytes are added.
  f.set_u32(kFile + 4, kFile + 0x100);
  f.set_u32(kFile + 0x108, 0x806A0000);
  call(kSetUp);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(kStageFlags), 0x07);
  const auto reports = f.calls_to(kOsReport);
  ASSERT_EQ(reports.size(), 3u);
  // Each creation gets a null object and reports it with its own number, so the three reports show
  // the order of creation.
  const u32 order[] = {0, 32, 31};
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(reports[k].arg(6), order[k]);
  EXPECT_EQ(reports[0].arg(5), 279u);
  EXPECT_EQ(f.calls_to(kFollow).at(0).arg(3), 1u);
  EXPECT_EQ(f.calls_to(kModel).at(0).arg(3), 0x806A0000u + 104);
}

TEST_F(TremlowSmoke, CameraClampHoldsTheOffsetInsideTheRoute) {
  struct Case {
    f32 x, y, want_x, want_y;
  };
  // The first case is below both lower limits, -1140 and 20, and the second above the upper y
  // limit of 250. The third lies exactly on the x limit and passes unchanged.
  for (const Case c : {Case{-2000, 10, -1140, 20}, Case{0, 300, 0, 250}, Case{-1140, 100, -1140, 100}}) {
    f.clear_calls();
    f.set_f32(0x80700000, c.x);
    f.set_f32(0x80700004, c.y);
    // The function takes a pointer to the vector and hands the limited values on as float
    // arguments.
    call(kClamp, {0x80700000});
    const auto offset = f.calls_to(kCamOffset).at(0);
    EXPECT_EQ(offset.farg(1), c.want_x);
    EXPECT_EQ(offset.farg(2), c.want_y);
  }
}

TEST_F(TremlowSmoke, CameraStartAndEnemyStart) {
  call(kCameraStart);
  EXPECT_EQ(f.calls_to(kCamOffset).at(0).farg(1), 100.0);
  EXPECT_EQ(f.calls_to(kCamera).size(), 1u);
  // With 0 in the first parameter word the generator is given 0 and no random number is drawn.
  f.set_u32(kParams, 0);
  // Two different results, so the start call shows that they are passed on and in which order.
  f.stub(kGenArg, [](rt::Cpu& c) { c.regs.gpr[3] = 0x51; });
  f.stub(kGenArea, [](rt::Cpu& c) { c.regs.gpr[3] = 0x52; });
  call(kStart);
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(3), 0u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  const auto start = f.calls_to(kGenStart).at(0);
  EXPECT_EQ(start.arg(3), 0x51u);
  EXPECT_EQ(start.arg(4), 0x52u);
}

// The six joints travel in registers r3 to r8, and their addresses give back the part numbers 6,
// 3, 5, 4, 8, 7. An ascending order would hand joints to the wrong parameters.
TEST_F(TremlowSmoke, SceneryHandsSixJointsInItsOwnOrder) {
  call(kSceneryB, {kGObj});
  const auto six = f.calls_to(kSixJoints).at(0);
  const u32 order[] = {6, 3, 5, 4, 8, 7};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(six.arg(3 + k), joint(order[k]));
  EXPECT_EQ(f.calls_to(kAnimAll).at(0).arg(5), 7u);
}

TEST_F(TremlowSmoke, ControllerTakesFollowersAlongAndCountsSections) {
  // Gives the four followers different x positions, so the stored joint and distance can be traced
  // to 127: 1500 + 127 = 1627.
  for (u32 k = 127; k <= 130; ++k) f.set_f32(joint(k) + 0x38, 1500.0f + f32(k));
  f.set_f32(joint(4) + 0x3C, 9.0f);
  call(kControllerInit, {kGObj});
  EXPECT_EQ(word(kGround + 0xE4), joint(127));
  EXPECT_EQ(single(kGround + 0xD8), 1627.0f - 1480.0f);
  EXPECT_EQ(single(kGround + 0xD0), 9.0f);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), 0x8020BC34u);
  EXPECT_EQ(half(kGround + 0xC8), 0u);

  // Has to run after the init call, which stored the follower joints, their distances and the zero
  // section count that this function works on.
  call(kController, {kGObj});
  // The stored distance of 147 is added to the fighter's x of 100, so the follower ends at 247.
  EXPECT_EQ(single(joint(127) + 0x38), 147.0f + 100.0f);
  EXPECT_EQ(single(joint(127) + 0x3C), 40.0f + (0.0f - 1.0f));
  EXPECT_EQ(half(kGround + 0xC8), 1u);  // the fighter at 100 is right of point 5 at 50
  // The section count is written to a global as well as to the ground data, and the two have to
  // agree.
  EXPECT_EQ(half(kSection), 1u);
  const auto zoom = f.calls_to(kZoom).at(0);
  EXPECT_EQ(zoom.arg(3), 0u);
  EXPECT_EQ(zoom.farg(1), 30.0);
  EXPECT_EQ(zoom.farg(2), 4000.0);
}

TEST_F(TremlowSmoke, TrafficSetUpHidesScalesAndFindsThePathEnds) {
  f.set_f32(kParams + 0x04, 0.75f);
  // Only three joints hang under the root, so exactly three are hidden. The last one is checked
  // for the scale, which shows that the walk reached the end.
  chain(3);
  // With all bits set, the result 0x7F shows that only the top bit is cleared.
  f.set_u8(kGround + 0xC4, 0xFF);
  call(kTrafficInit, {kGObj});
  EXPECT_EQ(f.calls_to(kCarJoints).at(0).arg(4), 0x803E6200u);
  EXPECT_EQ(f.calls_to(kHide).size(), 3u);
  EXPECT_EQ(single(joint(3) + 0x34), 0.75f);
  EXPECT_EQ(word(kGround + 0xC8), kCars);
  // 1364 bytes are 31 records of 44 bytes each, so the whole table is cleared.
  EXPECT_EQ(f.calls_to(kZero).at(0).arg(4), 1364u);
  EXPECT_EQ(word(kGround + 0xCC), 0x80680001u);
  // path_b and path_c at 0.0: ((0 + 0) + (0 + 2)) / 2; at 1.0: (100 + 102) / 2.
  EXPECT_EQ(single(kGround + 0xF0), 1.0f);
  EXPECT_EQ(single(kGround + 0xFC), 101.0f);
  EXPECT_EQ(single(kGround + 0xE4), 101.0f);
  EXPECT_EQ(byte(kGround + 0xC4), 0x7F);
}

// The pick counts the free records, draws a number below that count and returns the index of the
// record it stands for. With none free it returns -1 without drawing.
TEST_F(TremlowSmoke, FreeSlotPickTakesTheDrawnFreeRecord) {
  f.set_u32(kGround + 0xC8, kCars);
  for (u32 n = 0; n < 31; ++n) f.set_u8(kCars + 44 * n, 0x80);
  call(kPick, {kGObj});
  EXPECT_EQ(r3(), 0xFFFFFFFFu);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  f.set_u8(kCars + 44 * 4, 0);
  f.set_u8(kCars + 44 * 9, 0);
  // Records 4 and 9 are free, so the range is 2, and a draw of 1 means the second of them, record
  // 9.
  draws = {1};
  call(kPick, {kGObj});
  EXPECT_EQ(r3(), 9u);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 2u);
}

TEST_F(TremlowSmoke, SpawnerStartsTheWarningCarOnItsSecondFrame) {
  // There are 31 records but only 30 joints here: records 0 to 29 have one each, and record 30,
  // which takes the warning car, has none.
  chain(30);
  f.set_u32(kGround + 0xC8, kCars);
  f.set_f32(kParams + 0x40, 2.0f);
  f.set_f32(kParams + 0x4C, 90.7f);
  f.set_f32(kParams + 0x44, 20.0f);
  f.set_f32(kParams + 0x48, 10.0f);
  f.set_f32(kParams + 0x20, 0.01f);
  // The first frame only takes the timer at 0x10A from 0 to -1. Nothing is spawned, and the car
  // count at 0x108 stays 0.
  call(kSpawner, {kGObj});
  EXPECT_EQ(half(kGround + 0x10A), 0xFFFFu);
  EXPECT_EQ(half(kGround + 0x108), 0u);
  call(kSpawner, {kGObj});
  // The warning car's interval is its parameter cut to a whole number, 90.7 to 90.
  EXPECT_EQ(half(kGround + 0x10A), 90u);
  EXPECT_EQ(half(kGround + 0x108), 1u);
  // 0xC4 is a used slot in the course state with the warning bit 0x40. No item is made for this
  // car.
  EXPECT_EQ(byte(kCars + 44 * 30), 0xC4);
  EXPECT_EQ(single(kCars + 44 * 30 + 0x08), 0.01f);
  EXPECT_TRUE(f.calls_to(kStageItem).empty());
  // A visible car: record 0 (the one free record drawn), interval 10 + 3.
  f.set_u16(kGround + 0x10A, 0xFFFF);
  // The first draw chooses the free record. The second is added to the lower interval limit: 10 +
  // 3 = 13.
  draws = {0, 3};
  call(kSpawner, {kGObj});
  EXPECT_EQ(byte(kCars), 0x84);
  EXPECT_EQ(half(kGround + 0x10A), 13u);
  // The range of the second draw is the difference of the two interval parameters, 20 - 10.
  EXPECT_EQ(f.calls_to(kRandi).at(1).arg(3), 10u);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), joint(1));
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(4), 0x10u);
  const auto item = f.calls_to(kStageItem).at(0);
  EXPECT_EQ(item.arg(6), joint(1));
  EXPECT_EQ(item.arg(7), 0x8020DEACu);
  // The record keeps the item made for its car, at 0x28, just behind the floats that the mover
  // works on.
  EXPECT_EQ(word(kCars + 0x28), 0x80690000u);
  EXPECT_EQ(half(kGround + 0x108), 2u);
}

// A road car moves from 0.5 to 0.75, below the leave point of 0.9, so it stays in its state and is
// placed from the two edges alone.
TEST_F(TremlowSmoke, MoverPlacesARoadCarBetweenTheEdges) {
  chain(31);
  f.set_u32(kGround + 0xC8, kCars);
  f.set_u32(kGround + 0xCC, 0x80680001);
  // The edges differ only in their low byte, 0 and 0x10. The point stub turns that into a distance
  // of 16 along x, which the lane then divides.
  f.set_u32(kGround + 0xD0, 0x80680000);
  f.set_u32(kGround + 0xD4, 0x80680010);
  f.set_f32(0x804DB954, 1.0f);   // end
  f.set_f32(0x804DB970, 0.25f);  // rotation y on the road
  f.set_f32(0x804DB950, 0.0f);
  f.set_f32(0x804DB97C, 0.9f);
  f.set_f32(0x804DB978, 0.125f);
  f.set_f32(0x804DB988, 5.0f);
  f.set_f32(0x804DB98C, 1.0f);
  f.set_u8(kCars + 44 * 2, 0x80);  // car 2 on the road
  f.set_f32(kCars + 44 * 2 + 0x04, 0.5f);
  f.set_f32(kCars + 44 * 2 + 0x08, 0.25f);
  f.set_f32(kCars + 44 * 2 + 0x0C, 0.25f);
  f.set_f32(kCars + 44 * 2 + 0x10, 1.0f);
  call(kMover, {kGObj});
  EXPECT_EQ(single(kCars + 44 * 2 + 0x04), 0.75f);
  EXPECT_EQ(single(kCars + 44 * 2 + 0x0C), 0.375f);
  // Edge 0 at 75, edge 1 at 91: 75 + 16 * 0.375.
  EXPECT_EQ(single(joint(3) + 0x38), 81.0f);
  // The angle from the stub, 0.5, with its sign turned.
  EXPECT_EQ(single(joint(3) + 0x1C), -0.5f);
  EXPECT_EQ(single(joint(3) + 0x20), 0.25f);
  // The fighter's x of 100 is 19 away from the car at 81, outside the pass range of 5 set above.
  EXPECT_EQ(f.calls_to(kSound).size(), 0u);
}

TEST_F(TremlowSmoke, SnapAndSiblingAndAboveJoint) {
  // 0x3F800001 is the next float above 1. It checks that a component within rounding of 1 makes
  // the vector snap to that axis exactly, with the other two set to 0.
  f.stub(kNormalize, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3], 0x3F800001);
    c.regs.fpr[1] = {7.0, 7.0};
  });
  f.set_f32(0x80700004, 0.5f);
  f.set_f32(0x80700008, 0.5f);
  f.cpu().regs.gpr[3] = 0x80700000;
  f.call(kSnap);
  // The length returned by the normaliser has to come through the snap unchanged.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 7.0);
  EXPECT_EQ(single(0x80700000), 1.0f);
  EXPECT_EQ(word(0x80700004), 0u);
  EXPECT_EQ(word(0x80700008), 0u);

  // A null joint gives null instead of being read, so a walk may call this at the end of a chain.
  call(kSibling, {0});
  EXPECT_EQ(r3(), 0u);
  f.set_u32(joint(5) + 8, joint(6));
  call(kSibling, {joint(5)});
  EXPECT_EQ(r3(), joint(6));

  // Puts the joint at y = 10. The test points at 7.0 and 7.5 give 0 and 1, so the limit lies a
  // little below the joint, not at its height.
  f.stub(kLocal, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(10.0f)); });
  for (const auto& [y, want] : {std::pair{7.0f, 0u}, std::pair{7.5f, 1u}}) {
    f.set_f32(0x80700004, y);
    call(kAboveJoint, {0x80700000, 0, joint(1)});
    EXPECT_EQ(r3(), want) << y;
  }
}

TEST_F(TremlowSmoke, CarModelsGoOntoTheListedJoints) {
  // Creation succeeds in this test, so the joints are reached through this object's root and the
  // object can be removed at the end.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  chain(30);
  // The model list ends with a null entry, so two models are hung.
  f.set_u32(0x80700000, 0x80710000);
  f.set_u32(0x80700004, 0x80720000);
  f.set_u32(0x80700008, 0);
  // Draws count from 0, so 29 is the last of the 30 joints, joint(30). That joint is then taken
  // and the second draw is over 29, where 0 means joint(1).
  draws = {29, 0};
  // The scale is a float argument and has to be in f1 before the call. It is found again in the x
  // scale of the first joint used.
  f.cpu().regs.fpr[1] = {0.5, 0.5};
  call(kHangCars, {0x80700000, 23});
  const auto reparent = f.calls_to(kReparent);
  ASSERT_EQ(reparent.size(), 2u);
  EXPECT_EQ(reparent[0].arg(3), joint(30));
  EXPECT_EQ(reparent[0].arg(4), 0x80710000u);
  EXPECT_EQ(reparent[1].arg(3), joint(1));
  EXPECT_EQ(single(joint(30) + 0x2C), 0.5f);
  EXPECT_EQ(f.calls_to(kRandi).at(1).arg(3), 29u);
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kGObj);
}

}  // namespace
}  // namespace stage_tremlow_route_smoke_test
}  // namespace korv::game::stage_tremlow_route_smoke_test
