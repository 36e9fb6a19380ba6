// The bramwick1 stage on the port fixture: the init, the block row's set-up,
// picks, strike and return, the balance platforms' states and the music
// switch, each on its main path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_bramwick1_smoke_test {
namespace stage_bramwick1_smoke_test {
namespace {

// Calls the unit's functions at their guest addresses and compares guest memory and the recorded
// calls with expected values. The fixture replaces the callees with stubs, some of which answer
// from fixture members: draws are used up from a list, markers are numbered by a counter, and
// occupied and blast_bottom are handed back as they stand. A test prepares memory, sets those
// members or stubs an address anew for a different answer, then calls the function. Where a later
// step has to be seen alone, the recorded calls are cleared first.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kBlocks = 0x80650000, kMarkers = 0x80660000, kItems = 0x80680000, kDObjs = 0x80690000;
constexpr u32 kParamGlobal = 0x804D69F8, kStageFlags = 0x8049E754, kStageId = 0x8049E750;
constexpr u32 kBlockTable = 0x803E49B8;

// Callees.
constexpr u32 kWorldPos = 0x8000B1CC, kWindStep = 0x800115F4, kMusic = 0x80023F28, kQuake = 0x80030E44,
              kCamFar = 0x800311CC, kCamNear = 0x800311DC, kRefresh = 0x80055E9C, kFromLine = 0x80056B6C,
              kVertices = 0x80057424, kCb1 = 0x800580C8, kCb2 = 0x800581A4, kEffect = 0x8005FDDC,
              kItemsOn = 0x8016AE80, kMatchTimer = 0x8016AF88, kItemsOff = 0x8016B238, kMapGObj = 0x801C2BA4,
              kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4,
              kPart = 0x801C3FA4, kRemove = 0x801C4A08, kParam = 0x801C49F8, kStageGObj = 0x801C14D0,
              kSound = 0x801C5414, kStageMusic = 0x801C5A94, kAnim = 0x801C8138, kLamp = 0x801C8858,
              kHitItem = 0x801C8CFC, kHitShape = 0x801C8DE0, kHitOn = 0x801C8E08, kHitOff = 0x801C8E28,
              kHitFlag = 0x801C8E68, kOccupied = 0x801C9EE8, kBlastBottom = 0x80224B80, kItemPos = 0x8026B294,
              kItemKind = 0x8026D324, kSpawn = 0x8026F7C8, kOsReport = 0x803456A8, kDObjSet = 0x8035DDB8,
              kDObjClear = 0x8035DDD0, kGetDObj = 0x80371BEC, kJointFlags = 0x80371CE8, kHideAll = 0x80371D9C,
              kShowAll = 0x80371F9C, kDirty = 0x803732E8, kAlloc = 0x8037F1E4, kRandi = 0x80380580,
              kAssert = 0x80388220, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54;

// Functions of the unit.
constexpr u32 kInit = 0x801FA90C, kMainInit = 0x801FAADC, kMainProc = 0x801FAB68, kMarkerProc = 0x801FAC58,
              kRowSetup = 0x801FAD84, kRelease = 0x801FB0AC, kRowFrame = 0x801FB3F0, kStrike = 0x801FBEB8,
              kHit = 0x801FBF6C, kBreak = 0x801FBCEC, kPlatforms = 0x801FC018, kBalance = 0x801FC664,
              kLoad = 0x801FC9AC, kCpuQuery = 0x801FCAAC, kMusicSwitch = 0x801FCB10;

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 block(u32 i) { return kBlocks + 36 * i; }
// Markers are 0x1000 apart and their ground data sits 0x800 in, so marker(1) has its ground at
// 0x80661800. There is room for 32 before kItems begins.
constexpr u32 marker(u32 n) { return kMarkers + 0x1000 * n; }
constexpr u32 marker_ground(u32 n) { return marker(n) + 0x800; }

constexpr u32 kCreate = 0x801FA9B4;

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f) {
  // The order matches the order of the call sites from kCreate on, one word each. A 0 stands for a
  // call through the link register, which has no fixed target.
  const u32 targets[] = {0x801C14D0, 0x803456A8, 0x8039069C, 0, 0x8038FD54};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = kCreate + 4 * k;
    // Builds a PowerPC bl: the distance from pc, cut to 26 bits, goes into 0x48000001, whose low
    // bit makes it a call. The first target lies 0x394E4 behind its site, which gives 0x4BFC6B1D.
    // The indirect call is blrl, 0x4E800021.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

f32 f32_of(u32 bits) {
  f32 v;
  // Copies the bits, since reading the integer through a float pointer would break the aliasing
  // rules.
  __builtin_memcpy(&v, &bits, 4);
  return v;
}

struct Bramwick1Smoke : ::testing::Test {
  testing::PortFixture f;
  // Answers for kRandi, taken from the front; once the list is empty the stub answers 0.
  std::vector<u32> draws;
  u32 markers_made = 0;
  u32 occupied = 0;
  f64 blast_bottom = -200.0;

  Bramwick1Smoke() {
    f.register_unit("vantor/gr/grbramwick1");
    for (const u32 s : {kWorldPos, kWindStep, kMusic, kQuake, kCamFar, kCamNear, kRefresh, kVertices, kCb1, kCb2,
                        kEffect, kInitColl, kUpdateColl, kCamLimits, kBlast, kRemove, kSound, kAnim, kLamp,
                        kHitShape, kHitOn, kHitOff, kHitFlag, kItemPos, kSpawn, kOsReport, kDObjSet, kDObjClear,
                        kHideAll, kShowAll, kDirty, kAssert, kGxLink, kSetupProc})
      f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // The part number asked for in r4 comes back as joint(n), so expected joints can be written by
    // number.
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    // Gives the same address whatever size is asked for, so a second allocation in one test would
    // overlap the first.
    f.stub(kAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kBlocks; });
    // Turns the joint address in r6 back into its number: joint(6) gives kItems + 0x600, so a
    // block's item shows which joint it was made for.
    f.stub(kHitItem, [](rt::Cpu& c) { c.regs.gpr[3] = kItems + 0x100 * ((c.regs.gpr[6] - kJoints) / 0x100); });
    // 0 lets the row set-up make its picks; tests that want none answer 0xFFFFFFFF instead.
    f.stub(kItemsOn, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kItemsOff, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // r3 is both argument and result here: 4 answers 1, other values 0.
    f.stub(kItemKind, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 4 ? 1 : 0; });
    f.stub(kGetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kJointFlags, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kOccupied, [this](rt::Cpu& c) { c.regs.gpr[3] = occupied; });
    f.stub(kBlastBottom, [this](rt::Cpu& c) { c.regs.fpr[1] = {blast_bottom, blast_bottom}; });
    // Each new map object is a marker of its own.
    f.stub(kStageGObj, [this](rt::Cpu& c) {
      const u32 m = marker(markers_made++);
      // The counter has already moved on, hence the - 1 here and not on the next line: the first
      // marker is marker(0) with marker_ground(0) and joint(61).
      rt::write32(c, m + 0x2C, marker_ground(markers_made - 1));
      rt::write32(c, m + 0x28, joint(60 + markers_made));
      c.regs.gpr[3] = m;
    });
    plant_creation_calls(f);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kParamGlobal, kParams);
    for (u32 i = 0; i < 19; ++i) {
      f.set_u16(kBlockTable + 4 * i, u16(100 + i));
      f.set_u16(kBlockTable + 4 * i + 2, u16(i + 1));
    }
    for (u32 n = 0; n < 100; ++n) f.set_u32(joint(n) + 0x14, 0x40);  // already dirty: no marking
  }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    // Arguments go into r3 upwards. Registers past the last one given keep their earlier contents,
    // and a float argument has to be put in fpr[1] before the call.
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Signed, so that a stored 0xFFFF compares equal to -1.
  i16 half(u32 a) { return i16(rt::read16(f.cpu(), a)); }
  f32 single(u32 a) { return f32_of(word(a)); }
  // n is the register number, so 3 means the first argument; the result is in call order.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  // Writes the row as standing blocks without running the set-up. Items are numbered as the
  // kHitItem stub would number them. Kinds, markers and timers are left for the test to set.
  void set_up_row() {
    f.set_u32(kGround + 0xDC, kBlocks);
    for (u32 i = 0; i < 19; ++i) {
      f.set_u16(block(i) + 2, 2);
      f.set_u32(block(i) + 0x14, joint(i + 1));
      f.set_u32(block(i) + 0x1C, kItems + 0x100 * (i + 1));
    }
  }
};

TEST_F(Bramwick1Smoke, StageInitKeepsTheBlockMarksTheStageAndMakesObjectsZeroAndThree) {
  f.set_u8(kStageFlags, 0xF9);
  // No object can be made, so each attempt ends in a report, and the reports show which objects
  // were asked for.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(kInit);
  EXPECT_EQ(word(kParamGlobal), kParams);
  // From 0xF9 to 0xF5, bit 0x08 is cleared and 0x04 is set, with the rest kept.
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0xF5);
  EXPECT_EQ(args_of(kOsReport, 6), (std::vector<u32>{0, 3}));
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(3), 0x803E4984u);
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(4), 0x803E49A8u);
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(5), 231u);
  EXPECT_EQ(f.calls_to(kCamNear).at(0).farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kCamFar).at(0).farg(1), 4000.0);
}

TEST_F(Bramwick1Smoke, RowSetupStandsEveryBlockAndMarksTwoDifferentPicks) {
  // The first pick takes 5. The second draws 5 again, refuses it as taken and goes on to 7, which
  // is why three draws are expected for two picks.
  draws = {5, 5, 7};
  // joint(6) belongs to block 5, whose word at offset 8 must take over this value.
  f.set_f32(joint(6) + 0x3C, 12.5f);
  call(kRowSetup, {kGObj});
  EXPECT_EQ(word(kGround + 0xDC), kBlocks);
  // 19 blocks of 36 bytes.
  EXPECT_EQ(f.calls_to(kAlloc).at(0).arg(3), 684u);
  for (u32 i = 0; i < 19; ++i) {
    EXPECT_EQ(half(block(i) + 2), 2) << i;
    EXPECT_EQ(word(block(i) + 0x14), joint(i + 1)) << i;
    EXPECT_EQ(word(block(i) + 0x1C), kItems + 0x100 * (i + 1)) << i;
    EXPECT_EQ(half(block(i)), i == 5 ? 1 : i == 7 ? 2 : 0) << i;
  }
  EXPECT_EQ(single(block(5) + 8), 12.5f);
  EXPECT_EQ(f.calls_to(kRandi).size(), 3u);
  EXPECT_EQ(word(block(5) + 0x18), marker(0));
  EXPECT_EQ(word(block(7) + 0x18), marker(1));
  EXPECT_EQ(word(marker_ground(0) + 0xC4), joint(6));
  EXPECT_EQ(word(marker_ground(0) + 0xCC), 1u);
  EXPECT_EQ(word(marker_ground(1) + 0xCC), 1u);
  // Block 18's callback is registered under its key from the table, 100 + 18.
  EXPECT_EQ(args_of(kCb2, 3).at(18), 118u);
  EXPECT_EQ(args_of(kCb2, 5).at(0), kStrike);
  const auto shape = f.calls_to(kHitShape).at(0);
  EXPECT_EQ(shape.arg(3), kItems + 0x100);
  EXPECT_EQ(std::vector<f64>(shape.f.begin(), shape.f.begin() + 7),
            (std::vector<f64>{0.0, -1.0, 0.0, 0.0, 1.0, 0.0, 6.0}));
  // The last pick of either kind starts at -1, which is no block index, so the first timed draw is
  // not refused as a repeat.
  EXPECT_EQ(half(kGround + 0xCA), -1);
  EXPECT_EQ(half(kGround + 0xCC), -1);
}

TEST_F(Bramwick1Smoke, RowSetupWithItemsOffPicksNothing) {
  f.stub(kItemsOn, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
  call(kRowSetup, {kGObj});
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  for (u32 i = 0; i < 19; ++i) EXPECT_EQ(word(block(i) + 0x18), 0u) << i;
}

TEST_F(Bramwick1Smoke, RowSetupWithoutRoomForMarkersLeavesThePicksUnmarked) {
  draws = {2, 9};
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.cpu().regs.gpr[3] = kGObj;
  // Goes through f.call directly, because call() drops the write log that is needed below.
  const mem::WriteLog log = f.call(kRowSetup);
  EXPECT_EQ(half(block(2)), 1);
  EXPECT_EQ(half(block(9)), 2);
  EXPECT_EQ(word(block(2) + 0x18), 0u);
  // A store to offset 0xCC of a null ground would appear in the log at address 000000CC. rfind
  // with position 0 returns 0 exactly when the text starts with that prefix.
  for (const std::string& store : testing::store_texts(log)) EXPECT_NE(store.rfind("000000CC:", 0), 0u) << store;
}

TEST_F(Bramwick1Smoke, StrikeFromBelowReleasesThePickedBlockAndBreaksIt) {
  set_up_row();
  f.set_u16(block(3), 1);
  f.set_u32(block(3) + 0x18, marker(9));
  f.set_f32(kParams + 0x00, 100.0f);
  f.set_f32(kParams + 0x04, 160.0f);
  f.set_u16(kParams + 0x1A, 60);
  f.set_u16(kParams + 0x1C, 30);
  // Release comes first and uses 11: the range is 160 - 100 = 60 and the new kind 1 timer 100 + 11
  // = 111. The break then uses 7: its bounds are reversed, so the range is 60 - 30 = 30 and the
  // respawn time 30 + 7 = 37.
  draws = {11, 7};
  f.cpu().regs.fpr[1] = {-0.8, -0.8};
  // Key 103 is the table entry of block 3.
  call(kStrike, {0, 103});
  EXPECT_EQ(f.calls_to(kSpawn).size(), 1u);
  EXPECT_EQ(args_of(kRemove, 3), (std::vector<u32>{marker(9)}));
  EXPECT_EQ(half(block(3)), 0);
  EXPECT_EQ(word(block(3) + 0x18), 0u);
  EXPECT_EQ(half(kGround + 0xC6), 111);
  EXPECT_EQ(half(block(3) + 2), 0);
  EXPECT_EQ(half(block(3) + 0x20), 37);
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{60, 30}));
  EXPECT_EQ(args_of(kEffect, 3), (std::vector<u32>{1090}));
  EXPECT_EQ(args_of(kSound, 4), (std::vector<u32>{186}));
}

TEST_F(Bramwick1Smoke, StrikeAtTheThresholdDoesNothing) {
  set_up_row();
  for (const f64 v : {0.7, -0.7, 0.0}) {
    f.cpu().regs.fpr[1] = {v, v};
    call(kStrike, {0, 110});
    // The callback fetches the map object once it has something to do, so no such call means it
    // returned early.
    EXPECT_TRUE(f.calls_to(kMapGObj).empty()) << v;
  }
}

TEST_F(Bramwick1Smoke, HitItemCallbackFindsTheBlockByItsJoint) {
  set_up_row();
  f.set_u32(0x80700000 + 0x2C, 0x80710000);
  // joint(9) is held by block 8, as block i has joint(i + 1).
  f.set_u32(0x80710000 + 0xDD8, joint(9));
  call(kHit, {0x80700000, kGround});
  EXPECT_EQ(half(block(8) + 2), 0);
  f.set_u32(0x80710000 + 0xDD8, joint(70));
  // Drops the first hit's calls, so the check that no map object was fetched covers only the
  // unmatched joint.
  f.clear_calls();
  call(kHit, {0x80700000, kGround});
  EXPECT_TRUE(f.calls_to(kMapGObj).empty());
}

TEST_F(Bramwick1Smoke, TimedPickSkipsTheLastPickAndBrokenBlockReappears) {
  set_up_row();
  // A timer at 1 runs out in this frame, while one at 0 is stopped, so a single pick of kind 1
  // falls due.
  f.set_u16(kGround + 0xC6, 1);
  f.set_u16(kGround + 0xC8, 0);
  f.set_u16(kGround + 0xCA, 4);
  f.set_u16(kGround + 0xCC, 0xFFFF);
  f.set_u16(block(6), 2);
  f.set_u16(block(10) + 2, 0);
  f.set_u16(block(10) + 0x20, 0);
  f.set_u16(kParams + 0x18, 9);
  // 4 is kind 1's last pick and block 6 already holds kind 2, so both are refused and 12 is taken.
  // It then becomes the new last pick.
  draws = {4, 6, 12};
  call(kRowFrame, {kGObj});
  EXPECT_EQ(half(block(12)), 1);
  EXPECT_EQ(half(kGround + 0xCA), 12);
  EXPECT_EQ(word(block(12) + 0x18), marker(0));
  EXPECT_EQ(half(block(10) + 2), 1);
  EXPECT_EQ(half(block(10) + 0x22), 9);
  // joint(11) is block 10's, the broken block whose respawn time has reached 0.
  EXPECT_EQ(args_of(kShowAll, 3), (std::vector<u32>{joint(11)}));
  EXPECT_EQ(f.calls_to(kOccupied).at(0).farg(1), 15.0);
  // The position being tested is a local of the caller, passed by its address 64 bytes above the
  // stack pointer.
  EXPECT_EQ(f.calls_to(kOccupied).at(0).arg(3), f.calls_to(kOccupied).at(0).sp + 64);
}

TEST_F(Bramwick1Smoke, AllBlocksPickWhenBothTimersAreClose) {
  set_up_row();
  f.set_u16(kGround + 0xC6, 1);
  f.set_u16(kGround + 0xC8, 3);
  // The other timer, 3, is inside this window when the first runs out, so the whole row turns to
  // kind 3. Both timers stop and nothing is drawn.
  f.set_u16(kParams + 0x14, 5);
  call(kRowFrame, {kGObj});
  for (u32 i = 0; i < 19; ++i) EXPECT_EQ(half(block(i)), 3) << i;
  EXPECT_EQ(half(kGround + 0xC6), 0);
  EXPECT_EQ(half(kGround + 0xC8), 0);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
}

TEST_F(Bramwick1Smoke, LoadsTiltTheBalanceAndMoveTheSides) {
  f.set_u32(kGround + 0x108, joint(26));
  f.set_u32(kGround + 0x10C, joint(28));
  f.set_f32(kGround + 0xFC, 10.0f);
  f.set_f32(kParams + 0x20, 50.0f);   // tilt limit
  f.set_f32(kParams + 0x24, 0.5f);    // gain
  f.set_f32(kParams + 0x28, 100.0f);  // max speed
  f.set_f32(kParams + 0x30, 1.0f);    // damping
  f.set_f32(kParams + 0x34, 0.25f);   // friction
  f.set_f32(kParams + 0x3C, 1.0f);    // threshold
  f.set_f32(kParams + 0x40, 2.0f);    // scale
  // Joint 21 adds to the load at 0xE4 and counts at 0xEA, joint 20 to 0xE0 and 0xE8. The last
  // argument 1 applies the scale, 5 * 2 = 10, while 3 leaves -3 as it is. Joint 19 belongs to
  // neither side and changes nothing.
  call(kLoad, {kGround, 21, 0, 5, 1});
  call(kLoad, {kGround, 20, 0, u32(-3), 3});
  call(kLoad, {kGround, 19, 0, 3, 3});
  EXPECT_EQ(single(kGround + 0xE4), 10.0f);
  EXPECT_EQ(single(kGround + 0xE0), -3.0f);
  EXPECT_EQ(half(kGround + 0xEA), 1);
  EXPECT_EQ(half(kGround + 0xE8), 1);
  call(kBalance, {kGObj});
  // side B alone: (10 - 1) * 0.5 = 4.5, less friction 4.25
  EXPECT_EQ(single(kGround + 0xF4), 4.25f);
  EXPECT_EQ(single(kGround + 0xF0), 4.25f);
  // The sides move in opposite directions from the level height at 0xFC: 10 + 4.25 and 10 - 4.25.
  EXPECT_EQ(single(joint(26) + 0x3C), 14.25f);
  EXPECT_EQ(single(joint(28) + 0x3C), 5.75f);
  // Loads and counts are cleared once used, so they have to be reported anew before every frame.
  EXPECT_EQ(single(kGround + 0xE0), 0.0f);
  EXPECT_EQ(half(kGround + 0xEA), 0);
}

TEST_F(Bramwick1Smoke, BalanceFallsStaysGoneAndReturnsToLevel) {
  f.set_u32(kGround + 0x100, joint(27));
  f.set_u32(kGround + 0x104, joint(29));
  f.set_u32(kGround + 0x108, joint(26));
  f.set_u32(kGround + 0x10C, joint(28));
  f.set_u16(kGround + 0xEE, 1);
  f.set_f32(kGround + 0xF0, -50.0f);
  f.set_f32(kParams + 0x44, 2.0f);
  f.set_f32(kParams + 0x48, 3.0f);
  f.set_f32(kParams + 0x4C, 1.5f);
  f.set_f32(kParams + 0x50, 30.0f);
  // -240 is below the blast bottom of -200 that the fixture answers, so the fall ends with its
  // first step.
  f.stub(kWorldPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, 0xC3700000); });  // -240
  call(kBalance, {kGObj});
  EXPECT_EQ(single(joint(27) + 0x3C), -2.0f);
  EXPECT_EQ(half(kGround + 0xEE), 2);
  EXPECT_EQ(half(kGround + 0xEC), 1);
  call(kBalance, {kGObj});
  EXPECT_EQ(half(kGround + 0xEE), 3);
  EXPECT_EQ(args_of(kRefresh, 3), (std::vector<u32>{20, 21}));
  EXPECT_EQ(args_of(kVertices, 3), (std::vector<u32>{20, 21}));
  // The tilt returns by 30 a call, the value at 0x50: -50 becomes -20, and the next step would
  // overshoot to 10, so it stops at level 0 and the state goes back to 0.
  call(kBalance, {kGObj});
  EXPECT_EQ(single(kGround + 0xF0), -20.0f);
  call(kBalance, {kGObj});
  EXPECT_EQ(single(kGround + 0xF0), 0.0f);
  EXPECT_EQ(half(kGround + 0xEE), 0);
}

TEST_F(Bramwick1Smoke, MusicSwitchTable) {
  struct Case {
    u32 has_timer, timer, music, played;
    bool switched;
  };
  // 0xDEAD marks a case where nothing may be played. With a timer the switch waits until it reads
  // below 20: 20 does nothing, 19 does. Tracks 41 and 43 then give 42 and 44, and 7 gives
  // 0xFFFFFFFF. Without a timer the switch is marked as done in silence.
  const Case cases[] = {
      {0, 0, 41, 0xDEAD, true}, {1, 20, 41, 0xDEAD, false}, {1, 19, 41, 42, true},
      {1, 5, 43, 44, true},     {1, 0, 7, 0xFFFFFFFF, true},
  };
  for (const Case& c : cases) {
    // Written anew per case, because a switch sets bit 0x80, turning 0x11 into 0x91.
    f.set_u8(kGround + 0xC4, 0x11);
    f.clear_calls();
    f.stub(kMatchTimer, [c](rt::Cpu& cpu) {
      // r3 holds the address for the timer value, so it must be written through before the answer
      // replaces it.
      rt::write32(cpu, cpu.regs.gpr[3], c.timer);
      cpu.regs.gpr[3] = c.has_timer;
    });
    f.stub(kStageMusic, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.music; });
    call(kMusicSwitch, {kGObj});
    EXPECT_EQ(rt::read8(f.cpu(), kGround + 0xC4), c.switched ? 0x91 : 0x11) << c.timer;
    EXPECT_EQ(args_of(kMusic, 3), c.played == 0xDEAD ? std::vector<u32>{} : std::vector<u32>{c.played}) << c.timer;
  }
}

TEST_F(Bramwick1Smoke, CpuQueryTable) {
  struct Case {
    u32 stage, line, joint, answer;
  };
  // The answer is 1 only on stage 24, with a line other than -1, when that line belongs to joint
  // 20 or 21. 19 and 22 test either side of that pair.
  const Case cases[] = {{24, 7, 20, 1}, {24, 7, 21, 1}, {24, 7, 19, 0}, {24, 7, 22, 0},
                        {24, 0xFFFFFFFF, 20, 0}, {25, 7, 20, 0}};
  for (const Case& c : cases) {
    f.set_u32(kStageId, c.stage);
    f.stub(kFromLine, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.joint; });
    call(kCpuQuery, {c.line});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.answer) << c.stage << " " << c.line << " " << c.joint;
  }
}

TEST_F(Bramwick1Smoke, MainObjectSetsUpAndRunsItsFrameInOrder) {
  // This height becomes the level height at 0xFC, and the link at 0x10 is what the set-up stores
  // at 0x100.
  f.set_f32(joint(26) + 0x3C, 4.0f);
  f.set_u32(joint(26) + 0x10, joint(27));
  // All bits set, so that 0x7F shows the set-up clears just 0x80, the bit the music switch uses as
  // its mark.
  f.set_u8(kGround + 0xC4, 0xFF);
  f.stub(kItemsOn, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
  f.stub(kMatchTimer, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  call(kMainInit, {kGObj});
  EXPECT_EQ(rt::read8(f.cpu(), kGround + 0xC4), 0x7F);
  EXPECT_EQ(word(kGround + 0x100), joint(27));
  EXPECT_EQ(single(kGround + 0xFC), 4.0f);
  EXPECT_EQ(args_of(kCb1, 3), (std::vector<u32>{21, 20}));
  EXPECT_EQ(args_of(kLamp, 3), (std::vector<u32>{joint(45)}));
  // Without this the set-up's own calls would be counted with those of the frame.
  f.clear_calls();
  call(kMainProc, {kGObj});
  EXPECT_EQ(f.calls_to(kWindStep).size(), 1u);
  EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{kGObj}));
}

TEST_F(Bramwick1Smoke, MarkerFlickersAndFollowsItsJoint) {
  const u32 m = marker(0), mg = marker_ground(0);
  f.set_u32(m + 0x2C, mg);
  f.set_u32(m + 0x28, joint(61));
  f.set_u32(mg + 0xC4, joint(3));
  // The flicker count goes from 3 to 2 to 1 over the two calls, and its parity alternates showing
  // and hiding, hence one call of each.
  f.set_u32(mg + 0xC8, 3);
  f.stub(kWorldPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, 0x41200000); });
  call(kMarkerProc, {m});
  call(kMarkerProc, {m});
  EXPECT_EQ(f.calls_to(kShowAll).size(), 1u);
  EXPECT_EQ(f.calls_to(kHideAll).size(), 1u);
  EXPECT_EQ(word(mg + 0xC8), 1u);
  // The marker's own joint takes on 0x41200000, which is 10.0, from the world position of the
  // joint it follows.
  EXPECT_EQ(single(joint(61) + 0x3C), 10.0f);
}

}  // namespace
}  // namespace stage_bramwick1_smoke_test
}  // namespace korv::game::stage_bramwick1_smoke_test
