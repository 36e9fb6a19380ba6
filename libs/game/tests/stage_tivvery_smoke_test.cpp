// The tivvery stage on the port fixture: the set-up and creator, the point
// restore, the tree's on-init, wind callback and first idle frame, the zone
// test, and the block grid's set-up, placement, driver, step, break, joins
// and touch callback on their main paths.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tivvery_smoke_test {
namespace stage_tivvery_smoke_test {
namespace {

// Runs the stage's guest code through its main paths over stubbed callees. The fixture lays out a
// stage object, its parameter block, a five by six grid of home positions and blocks, and id
// tables for thirty slots; stubs turn ids into joints at predictable addresses. A test seeds the
// words of one state, calls an entry by address and checks memory and the calls' arguments. Tree
// and block tests share kGround's words from +0xC8 on but give them different meanings, so a test
// must set them for its own object.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kParams = 0x80640000, kJoints = 0x80680000;
constexpr u32 kHomes = 0x80700000, kBlocks = 0x80710000, kModels = 0x80720000, kItem = 0x80730000;
constexpr u32 kCompanion = 0x80740000, kCompanionGround = 0x80741000;
constexpr u32 kParamGlobal = 0x804D6AA8, kKeep = 0x804D6AAC, kNotStarted = 0x804D6AAD, kStageFlags = 0x8049E754;
constexpr u32 kLayout = 0x8049F9E0, kJointIds = 0x803E7840, kCollisionIds = 0x803E787C, kCallbacks = 0x803E7638;

// Callees.
constexpr u32 kWorldPos = 0x8000B1CC, kMemzero = 0x8000C160, kWindStep = 0x800115F4, kWindArea = 0x80011A50,
              kSound = 0x800237A8, kQuake = 0x80030E44, kCollMove = 0x80055E9C, kCollRest = 0x80057424,
              kSetCb2 = 0x800581A4, kJoin = 0x800581DC, kEffect = 0x8005FDDC, kOpponents = 0x800864A8,
              kGetPos = 0x80086644, kPushSource = 0x800C06E8, kFactor = 0x801C0498, kStartList = 0x801C10B8,
              kStageGObj = 0x801C14D0, kMapGObj = 0x801C2BA4, kPoint = 0x801C2CF4, kInitColl = 0x801C2ED0,
              kUpdateColl = 0x801C2FE0, kCollIndex = 0x801C32D4, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4,
              kPart = 0x801C3FA4, kParam = 0x801C49F8, kRemove = 0x801C4A08, kGroundSound = 0x801C5414,
              kAnim = 0x801C8138, kEnded = 0x801C83D0, kLooped = 0x801C84A4, kItemFree = 0x801C8CDC,
              kItemMake = 0x801C8CFC, kItemGo = 0x801C8D98, kItemSize = 0x801C8DE0, kItemOn = 0x801C8E08,
              kItemHit = 0x801C8E28, kItemDone = 0x801C8E48, kItemMode = 0x801C8E68, kSavePoints = 0x801C9A10,
              kSavedPoint = 0x801C9A70, kBlastTop = 0x80224B68, kDetonate = 0x80275414, kApple = 0x802EE200,
              kReport = 0x803456A8, kSetFlags = 0x80371D00, kSetFlagsAll = 0x80371D9C, kClearFlags = 0x80371F00,
              kDirty = 0x803732E8, kFree = 0x8037F1B0, kAlloc = 0x8037F1E4, kRandf = 0x80380528, kRandi = 0x80380580,
              kAssert = 0x80388220, kSetupProc = 0x8038FD54, kGxLink = 0x8039069C;

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 model(u32 n) { return kModels + 0x100 * n; }
// Five rows of six 32-byte blocks, so block(2, 3) is at 2 * 192 + 3 * 32 = 480. As the tests read
// a block, byte 0 holds the state in its high nibble and the slot's upper four bits in the low
// one; the slot's last bit is the top bit of byte 1, with flags below it.
constexpr u32 block(u32 row, u32 col) { return kBlocks + row * 192 + col * 32; }
constexpr u32 home(u32 row, u32 col) { return kHomes + row * 72 + col * 12; }

f64 as_float(u32 bits) {
  f32 v;
  std::memcpy(&v, &bits, 4);
  return v;
}

// The creator's calls in its guest code, for its call sites.
void plant_creator_calls(testing::PortFixture& f) {
  constexpr u32 kCreator = 0x80213524;
  const u32 targets[] = {kStageGObj, kReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = kCreator + 4 * k;
    // bl keeps a signed 26-bit byte displacement, so the mask wraps a backward call. For the first
    // one 0x801C14D0 - 0x80213524 is -0x52054, which gives 0x4BFADFAD. The zero target stands for
    // the on-init call, whose address comes from the table, and becomes blrl.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

struct TivverySmoke : ::testing::Test {
  testing::PortFixture f;
  // Results for kRandi in the order it is called; once they run out it answers zero. The bound
  // passed by the guest is recorded but not applied, so a test has to give values within it.
  std::vector<u32> draws;
  f64 factor = 2.0, blast_top = 180.0, opponents = 1.0;
  u32 ended = 0, looped = 0, models_made = 0;

  TivverySmoke() {
    f.register_unit("vantor/gr/grtivvery");
    for (const u32 s : {kWorldPos, kMemzero, kWindStep, kWindArea, kSound, kQuake, kCollMove, kCollRest, kSetCb2,
                        kJoin, kEffect, kGetPos, kPushSource, kStartList, kInitColl, kUpdateColl, kCamLimits,
                        kBlast, kRemove, kGroundSound, kAnim, kItemFree, kItemGo, kItemSize, kItemOn, kItemHit,
                        kItemMode, kSavePoints, kSavedPoint, kDetonate, kApple, kReport, kSetFlags, kSetFlagsAll,
                        kClearFlags, kDirty, kFree, kAssert, kSetupProc, kGxLink})
      f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kFactor, [this](rt::Cpu& c) { c.regs.fpr[1] = {factor, factor}; });
    f.stub(kBlastTop, [this](rt::Cpu& c) { c.regs.fpr[1] = {blast_top, blast_top}; });
    f.stub(kOpponents, [this](rt::Cpu& c) { c.regs.fpr[1] = {opponents, opponents}; });
    f.stub(kEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kLooped, [this](rt::Cpu& c) { c.regs.gpr[3] = looped; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    // Points answer from joint(40) on, which keeps them apart from the slots' joints, whose ids
    // start at 100.
    f.stub(kPoint, [](rt::Cpu& c) { c.regs.gpr[3] = joint(40 + c.regs.gpr[3]); });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kCompanion; });
    // The item lies as far from kItem as the joint in r6 does from kJoints, so different joints
    // give different items: joint 102 gives kItem + 0x6600.
    f.stub(kItemMake, [](rt::Cpu& c) { c.regs.gpr[3] = kItem + 0x100 * (c.regs.gpr[6] - kJoints) / 0x100; });
    f.stub(kCollIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 500 + c.regs.gpr[4]; });
    f.stub(kItemDone, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Told apart by size alone: 30 homes of 12 bytes are 360, and another size is taken to be the
    // blocks.
    f.stub(kAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 360 ? kHomes : kBlocks; });
    // Every stage object the creator asks for is a model of its own.
    f.stub(kStageGObj, [this](rt::Cpu& c) {
      const u32 m = model(models_made++);
      rt::write32(c, m + 0x2C, m + 0x80);
      rt::write32(c, m + 0x28, m + 0x40);
      c.regs.gpr[3] = m;
    });
    plant_creator_calls(f);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(60));
    f.set_u32(kCompanion + 0x2C, kCompanionGround);
    f.set_u32(kCompanionGround + 0x14, 4);
    f.set_u32(kGround + 0x14, 7);
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGround + 0xC8, kHomes);
    f.set_u32(kGround + 0xCC, kBlocks);
    // Slot s maps to joint id 100 + s and collision id 200 + s, so a number in a check tells which
    // table and slot it came from.
    for (u32 s = 0; s < 30; ++s) {
      f.set_u16(kJointIds + 2 * s, u16(100 + s));
      f.set_u16(kCollisionIds + 2 * s, u16(200 + s));
    }
    for (u32 row = 0; row < 5; ++row)
      for (u32 col = 0; col < 6; ++col) {
        // Homes are 10 apart across and 8 apart upwards, with row 0 lowest: home(1, 2) is (20, 8).
        f.set_f32(home(row, col), f32(10.0 * col));
        f.set_f32(home(row, col) + 4, f32(8.0 * row));
      }
  }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f64 single(u32 a) { return as_float(word(a)); }
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  u32 state(u32 row, u32 col) { return byte(block(row, col)) >> 4; }
  // Rewrites all of byte 0, so the slot's upper bits become zero; byte 1, with the last slot bit
  // and the flags, is left alone.
  void set_state(u32 row, u32 col, u32 s) { f.set_u8(block(row, col), u8(s << 4)); }
};

TEST_F(TivverySmoke, SetUpKeepsTheBlockMarksTheStageAndCreatesItsObjects) {
  f.set_u8(kStageFlags, 0x08);
  f.set_u8(kKeep, 1);
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(0x80213464);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(kStageFlags), 0x04);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{0, 2, 6, 5, 4}));
  EXPECT_EQ(args_of(kReport, 6), (std::vector<u32>{0, 2, 6, 5, 4}));
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 0x803E7704u);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(4), 0x803E7728u);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(5), 281u);
  EXPECT_EQ(f.calls_to(kSavePoints).size(), 1u);
  EXPECT_EQ(byte(kKeep), 0);
}

TEST_F(TivverySmoke, CreatorInstallsTheEntryOfItsIndex) {
  const u32 entry = kCallbacks + 20 * 3;
  // The on-init is the unit's own code and runs during the creation, seen at the end by the
  // animation it starts on the new model. The process is passed on and callback 3 stored.
  f.set_u32(entry + 0x00, 0x80213988);
  f.set_u32(entry + 0x08, 0x802139BC);
  f.set_u32(entry + 0x0C, 0x802139C0);
  call(0x80213524, {3});
  const u32 m = model(0);
  EXPECT_EQ(r3(), m);
  EXPECT_EQ(word(m + 0x80 + 0x1C), 0x802139C0u);
  EXPECT_EQ(f.calls_to(kGxLink).at(0).arg(4), 0x801C5DB0u);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), 0x802139BCu);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(5), 4u);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(3), m);
}

TEST_F(TivverySmoke, PointRestoreMovesTheFourPointJointsOnlyWhenKept) {
  call(0x8021360C, {kGObj});
  EXPECT_TRUE(f.calls_to(kSavedPoint).empty());
  f.set_u8(kKeep, 1);
  f.stub(kSavedPoint, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], 0x3F800000 + c.regs.gpr[3]);
    rt::write32(c, c.regs.gpr[4] + 4, 0x40000000);
    rt::write32(c, c.regs.gpr[4] + 8, 0x40400000);
  });
  call(0x8021360C, {kGObj});
  EXPECT_EQ(args_of(kSavedPoint, 3), (std::vector<u32>{0, 1, 2, 3}));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(joint(40 + i) + 0x38), 0x3F800000 + i);
  EXPECT_EQ(args_of(kDirty, 3), (std::vector<u32>{joint(40), joint(41), joint(42), joint(43)}));
}

TEST_F(TivverySmoke, ZoneTestIsStrictInEitherOrderOfBounds) {
  struct Case {
    // A point on a bound is outside: in a zone from 0 to 10, x = 0 and y = 10 both give 0.
    // Swapping the bounds changes nothing.
    f32 x, y, x1, x2, y1, y2;
    u32 inside;
  } cases[] = {
      {5, 5, 0, 10, 0, 10, 1},  {5, 5, 10, 0, 10, 0, 1}, {0, 5, 0, 10, 0, 10, 0},
      {5, 10, 0, 10, 0, 10, 0}, {11, 5, 0, 10, 0, 10, 0}, {5, -1, 10, 0, 0, 10, 0},
  };
  for (const Case& c : cases) {
    f.set_f32(0x80650000, c.x);
    f.set_f32(0x80650004, c.y);
    auto& r = f.cpu().regs;
    r.fpr[1] = {c.x1, c.x1};
    r.fpr[2] = {c.x2, c.x2};
    r.fpr[3] = {c.y1, c.y1};
    r.fpr[4] = {c.y2, c.y2};
    call(0x80213AB4, {0x80650000});
    EXPECT_EQ(r3(), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(TivverySmoke, WindCallbackPushesAFighterInsideTheSideOfTheWind) {
  // The zone is 20 to 60 to the side and -10 to 50 in height, mirrored for wind to the left, so x
  // = -30 at height 10 lies in the left zone and x = 30 in the right.
  f.set_f32(kParams + 0x3C, 3.5f);
  f.set_f32(kParams + 0x40, 20.0f);
  f.set_f32(kParams + 0x44, 60.0f);
  f.set_f32(kParams + 0x48, -10.0f);
  f.set_f32(kParams + 0x4C, 50.0f);
  f32 fighter_x = -30.0f;
  f.stub(kGetPos, [&](rt::Cpu& c) {
    u32 bits;
    std::memcpy(&bits, &fighter_x, 4);
    rt::write32(c, c.regs.gpr[4], bits);
    rt::write32(c, c.regs.gpr[4] + 4, 0x41200000);  // 10.0
  });
  const u32 out = 0x80660000;
  f.set_u32(kGround + 0xDC, 1);
  call(0x80213B1C, {kGObj, 0x80670000, out});
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(single(out), -3.5);
  f.set_u32(kGround + 0xDC, 2);
  call(0x80213B1C, {kGObj, 0x80670000, out});
  EXPECT_EQ(r3(), 0u);
  // The first call left -3.5 here, so zero shows that a refused push also clears the word.
  EXPECT_EQ(single(out), 0.0);
  fighter_x = 30.0f;
  call(0x80213B1C, {kGObj, 0x80670000, out});
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(single(out), 3.5);
}

TEST_F(TivverySmoke, TreeOnInitRegistersThePushSourceAndFirstIdleFrameDrawsAPose) {
  f.set_u32(kParams + 0x34, 30);
  f.set_u32(kParams + 0x38, 10);
  // The wait is the base 10 plus the first draw, 5, which makes 15; the second draw, 1, is kept at
  // +0xD8.
  draws = {5, 1};
  call(0x802139C4, {kGObj});
  EXPECT_EQ(f.calls_to(kPushSource).at(0).arg(4), 9u);
  EXPECT_EQ(f.calls_to(kPushSource).at(0).arg(5), 0x80213B1Cu);
  EXPECT_EQ(word(kGround + 0xD0), 15u);
  EXPECT_EQ(word(kGround + 0xD8), 1u);
  EXPECT_EQ(word(kGround + 0xD4), 1u);
  // Two tables share the pose index. Pose 3 reads 21 for the tree itself and 31 for its companion,
  // and the next draw, 2, sets the new wait to 10 + 2 = 12.
  f.set_u32(0x803E775C + 4 * 3, 21);
  f.set_u32(0x803E77B4 + 4 * 3, 31);
  draws = {3, 2};
  f.clear_calls();
  call(0x80213C10, {kGObj});
  EXPECT_EQ(word(kGround + 0xE0), 1u);
  EXPECT_EQ(word(kGround + 0xCC), 3u);
  EXPECT_EQ(word(kGround + 0xD0), 12u);
  EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{21, 31}));
  EXPECT_EQ(args_of(kAnim, 3), (std::vector<u32>{kGObj, kCompanion}));
}

TEST_F(TivverySmoke, TreeDoesNothingButStopTheWindBeforeTheBlocksStart) {
  f.set_u32(kGround + 0xDC, 2);
  // With this set the frame ends early: the wind word is zeroed but +0xE0 stays 0, where the first
  // idle frame above sets it to 1.
  f.set_u8(kNotStarted, 1);
  call(0x80213C10, {kGObj});
  EXPECT_EQ(word(kGround + 0xDC), 0u);
  EXPECT_EQ(word(kGround + 0xE0), 0u);
}

TEST_F(TivverySmoke, BlockSystemSetUpBuildsTheStaircasesAndIdles) {
  f.set_u32(kParams + 0x20, 0);
  // Both limits are 40, so the spawn timer starts at 40 with the empty draw list's zero added.
  f.set_u32(kParams + 0x00, 40);
  f.set_u32(kParams + 0x04, 40);
  call(0x80214674, {kGObj});
  EXPECT_EQ(word(kGround + 0xC8), kHomes);
  EXPECT_EQ(word(kGround + 0xCC), kBlocks);
  EXPECT_EQ(word(kGround + 0xD0), 40u);
  // This bit and kNotStarted stay set until the start callback runs. kStartList is a stub here, so
  // the test calls that callback itself below.
  EXPECT_EQ(byte(kGround + 0xC4) & 0x80, 0x80);
  EXPECT_EQ(byte(kNotStarted), 1);
  EXPECT_EQ(f.calls_to(kStartList).at(0).arg(4), 0x80214658u);
  EXPECT_EQ(f.calls_to(kSetCb2).size(), 30u);
  // Eighteen resting blocks of variety 2, placed row by row.
  u32 placed = 0;
  for (u32 row = 0; row < 5; ++row)
    for (u32 col = 0; col < 6; ++col)
      if (byte(kLayout + row * 6 + col) == 2) {
        EXPECT_EQ(state(row, col), 3u);
        ++placed;
      }
  EXPECT_EQ(placed, 18u);
  // Slot 1 is binary 00001: the upper four bits give the low nibble 0, and the last bit lands at
  // the top of byte 1.
  EXPECT_EQ(byte(block(0, 1)) & 0x0F, 0);
  EXPECT_EQ(byte(block(0, 1) + 1) & 0x80, 0x80);  // slot 1
  call(0x80214658, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC4) & 0x80, 0);
  EXPECT_EQ(byte(kNotStarted), 0);
}

TEST_F(TivverySmoke, PlacementTakesTheLowestFreeSlotAndMovesBothJoints) {
  set_state(0, 0, 3);
  f.set_u8(block(0, 0) + 1, 0x00);  // slot 0
  set_state(0, 1, 3);
  f.set_u8(block(0, 1) + 1, 0x80);  // slot 1
  f.set_u32(kParams + 0x24, 6);
  // Arguments after the object are column, then row. Slots 0 and 1 are taken, so slot 2 gives
  // joint id 102 and, through the index stub, 500 + 102 = 602.
  call(0x80215358, {kGObj, 2, 1, 1, 1});
  const u32 b = block(1, 2);
  EXPECT_EQ(state(1, 2), 1u);
  EXPECT_EQ(byte(b) & 0x0F, 1);  // slot 2: 0b00010
  EXPECT_EQ(byte(b + 1), 0x00);
  EXPECT_EQ(single(b + 8), 180.0);
  EXPECT_EQ(word(b + 0x14), joint(102));
  EXPECT_EQ(word(b + 0x18), 602u);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{1}));
  EXPECT_EQ(f.calls_to(kItemSize).at(0).farg(7), 12.0);
  EXPECT_EQ(f.calls_to(kItemSize).at(0).farg(2), 10.0);
  EXPECT_EQ(single(model(0) + 0x40 + 0x38), 20.0);
  // The model gets the home x as it is, 20, while the slot's joint gets it divided by the factor
  // 2; likewise the height 180 becomes 90.
  EXPECT_EQ(single(joint(102) + 0x38), 10.0);
  EXPECT_EQ(single(joint(102) + 0x3C), 90.0);
  EXPECT_EQ(args_of(kCollMove, 3), (std::vector<u32>{602}));
}

TEST_F(TivverySmoke, DriverSpawnsWhenTheTimerHasRunOutThenRemovesABrokenBlock) {
  f.set_u32(kGround + 0xD0, u32(-1));
  for (u32 off = 0x08; off <= 0x1C; off += 4) f.set_u32(kParams + off, 1);
  f.set_u32(kParams + 0x20, 3);
  f.set_u32(kParams + 0x00, 50);
  f.set_u32(kParams + 0x04, 20);
  draws = {4, 1, 7};  // column 4, variety 1, timer 20 + 7
  call(0x802166C4, {kGObj});
  EXPECT_EQ(state(0, 4), 1u);
  EXPECT_EQ(word(kGround + 0xD0), 27u);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 6u);
  // The last draw is bounded by 50 - 20 = 30 and added to 20, so the 7 gives a new timer of 27.
  EXPECT_EQ(f.calls_to(kRandi).at(2).arg(3), 30u);
  // A broken block is removed at the end of the driver's frame.
  f.set_u8(block(0, 4) + 1, u8(byte(block(0, 4) + 1) | 0x10));
  f.clear_calls();
  call(0x802166C4, {kGObj});
  EXPECT_EQ(state(0, 4), 0u);
  EXPECT_EQ(byte(block(0, 4) + 1), 0x02);  // removed, its flags cleared but that one
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
}

TEST_F(TivverySmoke, FallingBlockFallsThenLandsAtItsHomeHeight) {
  f.set_f32(kParams + 0x2C, 5.0f);
  // One step adds 2 to the speed, from 0 to 2, and takes the speed from the height, 20 to 18.
  f.set_f32(kParams + 0x30, 2.0f);
  set_state(1, 0, 1);
  f.set_f32(block(1, 0) + 8, 20.0f);
  f.set_u32(block(1, 0) + 0x0C, model(5));
  f.set_u32(model(5) + 0x28, joint(70));
  f.set_u32(block(1, 0) + 0x14, joint(71));
  call(0x80215ED8, {kGObj, 0, 1});
  EXPECT_EQ(single(block(1, 0) + 4), 2.0);
  EXPECT_EQ(single(block(1, 0) + 8), 18.0);
  EXPECT_EQ(state(1, 0), 1u);
  EXPECT_EQ(single(joint(70) + 0x3C), 18.0);
  EXPECT_EQ(single(joint(71) + 0x3C), 9.0);
  // One unit above the home height of 8 is less than a step, so the block would pass its home. It
  // is set to exactly 8, comes to rest in state 3 and gets the landed bit 0x04 for the join pass.
  f.set_f32(block(1, 0) + 8, 9.0f);
  call(0x80215ED8, {kGObj, 0, 1});
  EXPECT_EQ(single(block(1, 0) + 8), 8.0);
  EXPECT_EQ(state(1, 0), 3u);
  EXPECT_EQ(byte(block(1, 0) + 1) & 0x04, 0x04);
}

TEST_F(TivverySmoke, BreakingAnOrdinaryBlockAsksForRemovalOnce) {
  set_state(2, 3, 3);
  f.set_u32(block(2, 3) + 0x10, kItem);
  f.set_u32(kItem + 0x28, joint(80));
  f.set_f32(joint(80) + 0x3C, 4.0f);
  f.set_u32(kGObj + 0x100, 0);
  call(0x80215B84, {kItem, kGround, 0, 9});
  // The second break of the same block must find it already marked: one effect, one quake and one
  // sound in all.
  call(0x80215B84, {kItem, kGround, 0, 9});
  EXPECT_EQ(byte(block(2, 3) + 1), 0x11);
  EXPECT_EQ(word(block(2, 3) + 0x1C), 9u);
  EXPECT_EQ(f.calls_to(kEffect).size(), 1u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1032u);
  EXPECT_EQ(args_of(kQuake, 3), (std::vector<u32>{2}));
  EXPECT_EQ(args_of(kGroundSound, 3), (std::vector<u32>{430007}));
  EXPECT_EQ(single(f.calls_to(kEffect).at(0).arg(5) + 4), 14.0);
}

TEST_F(TivverySmoke, JoinPassJoinsALandedBlockToItsRestingNeighbours) {
  set_state(1, 1, 3);
  // Bit 0x04 marks a block that has just landed. The pass joins it to the resting blocks below and
  // to its right, skips the left one, which is still falling, and clears the bit so that the next
  // pass does not join it again.
  f.set_u8(block(1, 1) + 1, 0x04);
  f.set_u32(block(1, 1) + 0x18, 11);
  set_state(0, 1, 3);
  f.set_u32(block(0, 1) + 0x18, 1);
  set_state(1, 0, 1);
  f.set_u32(block(1, 0) + 0x18, 10);
  set_state(1, 2, 3);
  f.set_u32(block(1, 2) + 0x18, 12);
  call(0x80216C20, {kGObj});
  EXPECT_EQ(args_of(kJoin, 3), (std::vector<u32>{11, 11}));
  EXPECT_EQ(args_of(kJoin, 4), (std::vector<u32>{1, 12}));
  EXPECT_EQ(byte(block(1, 1) + 1), 0x00);
}

TEST_F(TivverySmoke, TouchCallbackMarksTheFirstOccupiedBlockOfTheJoint) {
  f.set_u32(block(0, 2) + 0x18, 77);  // empty: not marked
  set_state(3, 1, 2);
  f.set_u32(block(3, 1) + 0x18, 77);
  // Also occupied and with the same joint, but later in row order. A search that took the columns
  // first would reach column 0 and mark this one instead.
  set_state(4, 0, 1);
  f.set_u32(block(4, 0) + 0x18, 77);
  call(0x80216DE4, {kGround, 77});
  EXPECT_EQ(byte(block(0, 2) + 1), 0x00);
  EXPECT_EQ(byte(block(3, 1) + 1), 0x08);
  EXPECT_EQ(byte(block(4, 0) + 1), 0x00);
}

TEST_F(TivverySmoke, HomePositionsSpreadEachGroupOverItsJoints) {
  constexpr u32 r2 = 0x804DF9E0;
  f.set_f32(0x804DBA80, 0.5f);
  f.set_f32(0x804DBA84, 0.0f);
  f.set_f32(0x804DBA88, 1.0f);
  // With the next word this forms the bias double that PowerPC code subtracts when it turns a
  // signed integer into a float.
  f.set_u32(0x804DBA98, 0x43300000);
  f.set_u32(0x804DBA9C, 0x80000000);
  f.set_f32(0x804DBAA0, -1000.0f);
  f.set_f32(0x804DBAA4, 1000.0f);
  f.set_f32(0x804DBAA8, 0.25f);
  f.set_f32(0x804DBAAC, 1.0f);
  // The constants above lie at fixed negative offsets from r2, so another r2 would have the code
  // read elsewhere.
  ASSERT_EQ(f.cpu().regs.gpr[2], r2);
  // Slots 0 to 14 lie left of the threshold at x = -(s + 1), the others right
  // at x = s; every joint at y = s.
  f.stub(kWorldPos, [](rt::Cpu& c) {
    const u32 s = (c.regs.gpr[3] - kJoints) / 0x100 - 100;
    const f32 x = s < 15 ? -f32(s + 1) : f32(s), y = f32(s);
    u32 bits;
    std::memcpy(&bits, &x, 4);
    rt::write32(c, c.regs.gpr[5], bits);
    std::memcpy(&bits, &y, 4);
    rt::write32(c, c.regs.gpr[5] + 4, bits);
  });
  call(0x8021483C, {kGObj});
  EXPECT_EQ(args_of(kPart, 4).size(), 30u);
  // Each side spreads its joints' extent over three columns and five rows. On the right x runs
  // from 15 to 29, so the middle column is 22, and y runs from 15 to 29 in steps of 3.5, so row 1
  // is 18.5.
  struct Case {
    u32 row, col;
    f64 x, y;
  } cases[] = {{0, 0, -15, 0}, {2, 1, -8, 7}, {4, 2, -1, 14}, {0, 3, 15, 15}, {1, 4, 22, 18.5}, {4, 5, 29, 29}};
  for (const Case& c : cases) {
    EXPECT_EQ(single(home(c.row, c.col)), c.x) << c.row << "," << c.col;
    EXPECT_EQ(single(home(c.row, c.col) + 4), c.y) << c.row << "," << c.col;
    EXPECT_EQ(single(home(c.row, c.col) + 8), 0.0);
  }
}

TEST_F(TivverySmoke, CompactionMovesTheMovingBlocksDownIntoTheEmptiedRow) {
  set_state(1, 2, 2);
  f.set_f32(block(1, 2) + 8, 30.0f);
  set_state(2, 2, 2);
  f.set_f32(block(2, 2) + 8, 40.0f);
  set_state(0, 3, 3);
  call(0x80215D54, {kGObj, 2, 99});
  EXPECT_EQ(r3(), kGObj);
  // A block keeps its height when its row changes, so the one moved to row 0 starts at 30 and
  // falls to its new home. It takes state 1, while the block moved into row 1 stays in state 2.
  EXPECT_EQ(state(0, 2), 1u);
  EXPECT_EQ(single(block(0, 2) + 8), 30.0);
  EXPECT_EQ(state(1, 2), 2u);
  EXPECT_EQ(single(block(1, 2) + 8), 40.0);
  EXPECT_EQ(state(2, 2), 0u);
  EXPECT_EQ(state(0, 3), 3u);
}

TEST_F(TivverySmoke, BlowingStepQuakesSetsTheWindAndRegistersTheWindArea) {
  f.set_u32(kGround + 0xC8, 1);
  f.set_u32(kGround + 0xCC, 4);
  f.set_u32(kGround + 0xD8, 0);
  f.set_f32(kParams + 0x40, 20.0f);
  f.set_f32(kParams + 0x44, 60.0f);
  f.set_f32(kParams + 0x48, -10.0f);
  f.set_f32(kParams + 0x4C, 50.0f);
  f.set_f32(kParams + 0x54, 5.0f);
  f.set_f32(kParams + 0x58, 5.0f);
  looped = 1;
  call(0x80213C10, {kGObj});
  EXPECT_EQ(word(kGround + 0xDC), 1u);
  EXPECT_EQ(word(kGround + 0xD0), 1u);
  EXPECT_EQ(args_of(kQuake, 3), (std::vector<u32>{1}));
  const auto area = f.calls_to(kWindArea).at(0);
  EXPECT_EQ(area.arg(3), 0x803E780Cu);
  EXPECT_EQ(area.arg(4), 15u);
  EXPECT_EQ(area.farg(1), 0.5);
  // Wind to the left mirrors the zone: the far limit 60 and the near limit 20 become -60 and -20,
  // with the smaller x first, and the heights are passed as they are.
  EXPECT_EQ(area.farg(4), -60.0);
  EXPECT_EQ(area.farg(5), -10.0);
  EXPECT_EQ(area.farg(6), -20.0);
  EXPECT_EQ(area.farg(7), 50.0);
}

TEST_F(TivverySmoke, AppleFrameDropsAnAppleOnTheAppleSide) {
  f.set_u32(kGround + 0xC8, 2);
  f.set_u32(kGround + 0xD0, 5);
  f.set_u32(kGround + 0xE4, 0);
  // The last drop of the run: this frame takes +0xE8 from 1 to 0 and +0xE4 from 0 to -1.
  f.set_u32(kGround + 0xE8, 1);
  f.set_u32(kParams + 0x64, 5);
  f.set_u32(kParams + 0x68, 3);
  f.set_f32(kParams + 0x6C, 10.0f);
  f.set_f32(kParams + 0x70, 30.0f);
  f.set_f32(kParams + 0x74, 1.25f);
  f.set_f32(kParams + 0x78, 2.5f);
  call(0x80213C10, {kGObj});
  const auto apple = f.calls_to(kApple).at(0);
  EXPECT_EQ(apple.arg(3), kGObj);
  EXPECT_EQ(single(apple.arg(4)), 20.0);
  EXPECT_EQ(single(apple.arg(4) + 4), 20.0);
  EXPECT_EQ(single(apple.arg(4) + 8), -40.0);
  EXPECT_EQ(apple.farg(1), 1.25);
  EXPECT_EQ(apple.farg(2), 2.5);
  EXPECT_EQ(args_of(kSound, 3), (std::vector<u32>{0x68FB3}));
  EXPECT_EQ(word(kGround + 0xE4), 0xFFFFFFFFu);
  EXPECT_EQ(word(kGround + 0xE8), 0u);
  EXPECT_EQ(word(kGround + 0xD0), 6u);
}

}  // namespace
}  // namespace stage_tivvery_smoke_test
}  // namespace korv::game::stage_tivvery_smoke_test
