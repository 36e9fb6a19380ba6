// The rest area on the port fixture: its set-up, the healing items, the
// trophy and figures of map object 1, the character frames and the exit spot.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_heal_smoke_test {
namespace stage_heal_smoke_test {
namespace {

// The tests call the ports by guest address and check the arguments their callees received and the
// memory they left behind. The fixture stubs the callees outside the unit and lays out one map
// object with its ground record, root joint and parameter block, which the tests then adjust.
// Calls between the unit's own functions are not stubbed, so a map object's on-init runs through
// the placing, figure and frame functions down to the stubs. The word at kGround + 0xC4 links
// three of them: the joint callback sets it, the exit query reads it and object 1's process clears
// it.
constexpr u32 kSetUp = 0x8021EF3C, kCreate = 0x8021EFEC, kObject0OnInit = 0x8021F0D8, kObject1OnInit = 0x8021F180,
              kExitQuery = 0x8021F424, kObject1Proc = 0x8021F474, kJointCallback = 0x8021F4C0, kRowFigure = 0x8021F4E8,
              kObject3OnInit = 0x8021F5DC, kPedestalFigure = 0x8021F628, kFrameOf = 0x8021F70C, kItemAt = 0x8021F79C;
constexpr u32 kParamGlobal = 0x804D6AF0, kSpotJoints = 0x804D49D8, kPedestalJoints = 0x803E83B8, kFrames = 0x803E83EC,
              kMode = 0x80473A18, kTrophyDefault = 0x803B84A8, kStageFlags = 0x8049E754;
constexpr u32 kGetParam = 0x801C49F8, kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kBlastTop = 0x80224B68,
              kSetBlastTop = 0x801C3980, kAnim = 0x801C8138, kFreeze = 0x801C7FF8, kMapGObj = 0x801C2BA4,
              kJointOf = 0x801C3FA4, kWorldPos = 0x8000B1CC, kSpawnItem = 0x8026BE84, kMapPoint = 0x801C2D24,
              kTrophyKind = 0x801C5840, kSpawnTrophy = 0x802F2094, kToy = 0x80304A58, kSetCb1 = 0x800580C8,
              kAssert = 0x80388220, kReparent = 0x803718F4, kClearAll = 0x80371F9C, kDelete = 0x801C4A08,
              kExitCheck = 0x801C3D44, kListStep = 0x800115F4;
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kSubtree = 0x80630000, kParams = 0x80640000,
              kColl = 0x80650000;

struct Heal : ::testing::Test {
  testing::PortFixture f;
  Heal() {
    f.register_unit("vantor/gr/grheal");
    // These stubs give no answer of their own. The assertion's stub returns too, so a failed
    // assertion would not end the call.
    for (const u32 s : {kOsReport, kGxLink,   kSetupProc, kCamLimits, kBlast,       kSetBlastTop, kAnim,
                        kFreeze,   kWorldPos, kSpawnItem, kMapPoint,  kSpawnTrophy, kToy,         kSetCb1,
                        kAssert,   kReparent, kClearAll,  kDelete,    kExitCheck,   kListStep})
      f.stub(s);
    f.stub(kGetParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // The joint's address carries the index it was asked for, so a later call shows which joint it
    // was given: index 58 gives 0x8070003A.
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000 + c.regs.gpr[4]; });
    // The answer -1 means there is no trophy to show, so none is spawned unless a test replaces
    // this stub.
    f.stub(kTrophyKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
    f.stub(kBlastTop, [](rt::Cpu& c) { c.regs.fpr[1] = {96.5, 96.5}; });
    // Targets are listed in the order of the function's calls, and a callee used from several
    // places is listed once for each: the set-up creates three map objects.
    plant_calls(f, kSetUp, {kGetParam, kCreate, kCreate, kCreate, kCamLimits, kBlast, kBlastTop, kSetBlastTop});
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    plant_calls(f, kObject0OnInit, {kAnim, kItemAt});
    plant_calls(f, kItemAt, {kMapGObj, kJointOf, kWorldPos, kSpawnItem});
    plant_calls(f, kObject1OnInit,
                {kAnim, kMapPoint, kTrophyKind, kSpawnTrophy, kToy, kJointOf, kFrameOf, kRowFigure, kJointOf, kFrameOf,
                 kPedestalFigure, kSetCb1});
    plant_calls(f, kRowFigure, {kCreate, kAssert, kAnim, kFreeze, kReparent, kClearAll, kDelete});
    plant_calls(f, kPedestalFigure, {kCreate, kAssert, kAnim, kFreeze, kReparent, kDelete});
    plant_calls(f, kFrameOf, {kOsReport});
    plant_calls(f, kExitQuery, {kMapGObj});
    plant_calls(f, kObject1Proc, {kExitCheck, kListStep});
    plant_calls(f, kObject3OnInit, {kAnim});
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kRoot + 0x10, kSubtree);
    f.set_u32(kGround + 0x14, 0x11);
    f.set_u32(kParamGlobal, kParams);
    // Every pedestal empty unless a test fills it; frames 0..2 show 5, 18, 30.
    for (u32 p = 0; p < 26; ++p) f.set_u8(kMode + 0x76 + p, 33);
    for (u32 p = 0; p < 26; ++p) f.set_u16(kPedestalJoints + 2 * p, u16(100 + p));
    // A character's frame is its index in this table, and 0xFFFFFFFF ends the search.
    const u32 frames[] = {5, 18, 30, 0xFFFFFFFF};
    for (u32 i = 0; i < 4; ++i) f.set_u32(kFrames + 4 * i, frames[i]);
  }
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

TEST_F(Heal, SetUpKeepsTheBlockMarksTheStageMakesObjectsAndDoublesTheTopBlastZone) {
  // The set-up clears bit 0x08 and sets bit 0x04 and leaves the rest alone: 0xF9 is 11111001 and
  // becomes 11110101, 0xF5.
  f.set_u8(kStageFlags, 0xF9);
  // With no object made, the factory reports each request, and the report's last argument shows
  // which map object was asked for. There is no request for object 2.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.call(kSetUp);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0xF5);
  const auto reports = f.calls_to(kOsReport);
  ASSERT_EQ(reports.size(), 3u);
  const u32 objects[] = {0, 1, 3};
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(reports[k].arg(3), 0x803E84F8u);
    EXPECT_EQ(reports[k].arg(4), 0x803E851Cu);
    EXPECT_EQ(reports[k].arg(5), 273u);
    EXPECT_EQ(reports[k].arg(6), objects[k]);
  }
  ASSERT_EQ(f.calls_to(kSetBlastTop).size(), 1u);
  // Twice the 96.5 that the blast zone stub answers.
  EXPECT_EQ(f.calls_to(kSetBlastTop)[0].farg(1), 193.0);
}

TEST_F(Heal, ObjectZeroPlacesTheItemsStillToBeTaken) {
  f.set_u32(kParams + 0, 4);
  // A nonzero byte keeps its spot, 0x80 as well as 1. Spot 1 is skipped, so joint 4 is not asked
  // for, and the remaining requests carry the spot's own index, 0, 2 and 3, not a running count.
  const u8 still[] = {1, 0, 0x80, 1};
  for (u32 i = 0; i < 4; ++i) f.set_u8(kMode + 0x90 + i, still[i]);
  // Joint indexes are signed halfwords: 0xFFFE has to reach the joint lookup as 0xFFFFFFFE.
  const u16 joints[] = {3, 4, 0xFFFE, 9};
  for (u32 i = 0; i < 4; ++i) f.set_u16(kSpotJoints + 2 * i, joints[i]);
  struct Request {
    u32 owner, zero, kind, value;
    u8 flags;
  };
  std::vector<Request> requests;
  // The request's fields are copied while the call runs, since the address alone would not keep
  // what the block held at that moment.
  f.stub(kSpawnItem, [&](rt::Cpu& c) {
    const u32 q = c.regs.gpr[3];
    requests.push_back({rt::read32(c, q), rt::read32(c, q + 4), rt::read32(c, q + 0x14), rt::read32(c, q + 0x18),
                        rt::read8(c, q + 0x1C)});
  });
  r(3) = kGObj;
  f.call(kObject0OnInit);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 0x11u);
  const auto joints_asked = f.calls_to(kJointOf);
  ASSERT_EQ(joints_asked.size(), 3u);
  EXPECT_EQ(joints_asked[0].arg(4), 3u);
  EXPECT_EQ(joints_asked[1].arg(4), 0xFFFFFFFEu);
  EXPECT_EQ(joints_asked[2].arg(4), 9u);
  ASSERT_EQ(requests.size(), 3u);
  const u32 values[] = {0, 2, 3};
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(requests[k].owner, kGObj);
    EXPECT_EQ(requests[k].zero, 0u);
    EXPECT_EQ(requests[k].kind, 8u);
    EXPECT_EQ(requests[k].value, values[k]);
    // Just the top bit of the flag byte is checked; the other bits are left open.
    EXPECT_EQ(requests[k].flags & 0x80, 0x80);
  }
  EXPECT_EQ(f.calls_to(kWorldPos).at(0).arg(3), 0x80700003u);
}

TEST_F(Heal, ObjectOnePlacesTrophyRowAndPedestalsThenArmsTheExitSpot) {
  // An interval of 3 and 6 visits make a multiple, which together with a trophy kind other than -1
  // gets the trophy spawned.
  f.set_u32(kParams + 4, 3);
  f.set_u8(kMode + 0x94, 6);
  f.set_f32(kTrophyDefault, 1.5f);
  f.stub(kTrophyKind, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
  // The byte at 0x95 is the number of row figures and the ids follow it. Id 30 is at frame 2; 19
  // is looked up as 18 and gives frame 1. Pedestal 4 holds id 5, which is frame 0, and the other
  // pedestals keep the 33 that marks them empty.
  f.set_u8(kMode + 0x95, 2);
  f.set_u8(kMode + 0x96, 30);
  f.set_u8(kMode + 0x97, 19);
  f.set_u8(kMode + 0x76 + 4, 5);
  // Starts as if a contact were pending, so that the zero expected at the end proves the on-init
  // cleared it.
  f.set_u32(kGround + 0xC4, 1);
  r(3) = kGObj;
  f.call(kObject1OnInit);
  ASSERT_EQ(f.calls_to(kSpawnTrophy).size(), 1u);
  EXPECT_EQ(f.calls_to(kSpawnTrophy)[0].arg(5), 7u);
  EXPECT_EQ(f.calls_to(kMapPoint).at(0).arg(3), 220u);
  EXPECT_EQ(f.calls_to(kToy).at(0).arg(3), 7u);
  // Two row figures (frames 2 and 1, 19 standing for 18) under joints 58 and
  // 59, one pedestal figure (frame 0) under pedestal 4's joint.
  const auto frozen = f.calls_to(kFreeze);
  ASSERT_EQ(frozen.size(), 3u);
  EXPECT_EQ(frozen[0].farg(1), 2.0);
  EXPECT_EQ(frozen[1].farg(1), 1.0);
  EXPECT_EQ(frozen[2].farg(1), 0.0);
  EXPECT_EQ(frozen[0].arg(5), 7u);
  const auto moved = f.calls_to(kReparent);
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(moved[0].arg(3), kSubtree);
  EXPECT_EQ(moved[0].arg(4), 0x80700000u + 58);
  EXPECT_EQ(moved[1].arg(4), 0x80700000u + 59);
  EXPECT_EQ(moved[2].arg(4), 0x80700000u + 104);
  // Row figures make this call and pedestal figures do not, so it counts two, while the delete
  // comes once for each of the three figures.
  EXPECT_EQ(f.calls_to(kClearAll).size(), 2u);
  EXPECT_EQ(f.calls_to(kDelete).size(), 3u);
  const auto cb = f.calls_to(kSetCb1);
  ASSERT_EQ(cb.size(), 1u);
  EXPECT_EQ(cb[0].arg(3), 0u);
  EXPECT_EQ(cb[0].arg(4), kGround);
  EXPECT_EQ(cb[0].arg(5), kJointCallback);
  EXPECT_EQ(word(kGround + 0xC4), 0u);
}

TEST_F(Heal, TrophyOnlyOnAMultipleOfTheInterval) {
  struct Case {
    u32 interval;
    u8 visits;
    bool trophy;
  };
  // 6 is a multiple of 3 and 7 is not. With interval 0 the remainder has to come out as the visits
  // themselves, so 0 visits count as a multiple and 2 do not.
  const Case cases[] = {{3, 6, true}, {3, 7, false}, {0, 0, true}, {0, 2, false}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kParams + 4, c.interval);
    f.set_u8(kMode + 0x94, c.visits);
    r(3) = kGObj;
    f.call(kObject1OnInit);
    // The map point lookup is the sign that the interval test passed, because the default kind of
    // -1 stops the trophy before it is spawned.
    EXPECT_EQ(f.calls_to(kMapPoint).size(), c.trophy ? 1u : 0u) << c.interval << " " << int(c.visits);
    EXPECT_TRUE(f.calls_to(kSpawnTrophy).empty());  // the kind stub answers -1
  }
}

TEST_F(Heal, CharacterFrames) {
  struct Case {
    u32 id, frame;
    bool reported;
  };
  // Id 7 is not in the table and also gets frame 0, the same as id 5, so the report is what tells
  // a missing character from the first one.
  const Case cases[] = {{5, 0, false}, {18, 1, false}, {19, 1, false}, {30, 2, false}, {7, 0, true}};
  for (const Case& c : cases) {
    f.clear_calls();
    r(3) = c.id;
    f.call(kFrameOf);
    EXPECT_EQ(r(3), c.frame) << c.id;
    const auto reports = f.calls_to(kOsReport);
    ASSERT_EQ(reports.size(), c.reported ? 1u : 0u) << c.id;
    if (c.reported) {
      EXPECT_EQ(reports[0].arg(3), 0x803E8528u);
      EXPECT_EQ(reports[0].arg(4), c.id);
    }
  }
}

TEST_F(Heal, ExitSpotContactsAndTheExitQuery) {
  struct Case {
    u8 coll_byte;
    u32 contact;
    u32 flag;
  };
  // Owner kind 1 is bits 1-4 of the byte: 0x08; 0x8F has the other bits set too.
  const Case cases[] = {{0x08, 1, 1}, {0x8F, 2, 1}, {0x08, 0, 0}, {0x08, 3, 0}, {0x10, 1, 0}, {0x00, 2, 0}};
  for (const Case& c : cases) {
    // Cleared for each case, so a 1 left by the case before cannot pass for this one's result.
    f.set_u32(kGround + 0xC4, 0);
    f.set_u8(kColl + 0x34, c.coll_byte);
    r(3) = kGround;
    r(5) = kColl;
    r(7) = c.contact;
    f.call(kJointCallback);
    EXPECT_EQ(word(kGround + 0xC4), c.flag) << int(c.coll_byte) << " " << c.contact;
    // The query finds the same ground record through the map object, so its answer has to match
    // the flag that the callback just left.
    f.call(kExitQuery);
    EXPECT_EQ(r(3), c.flag);
  }
  // Without a map object there is no ground record to read, and the answer is 0.
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.call(kExitQuery);
  EXPECT_EQ(r(3), 0u);
}

TEST_F(Heal, ObjectOneProcessArmsTheExitCheckThenClearsTheContact) {
  // The exit check is given the query's address, and the query reads this word. Clearing it before
  // the check would hide the contact; clearing it afterwards makes the contact last for one run
  // unless the callback sets it again.
  f.set_u32(kGround + 0xC4, 1);
  r(3) = kGObj;
  f.call(kObject1Proc);
  const auto check = f.calls_to(kExitCheck);
  ASSERT_EQ(check.size(), 1u);
  EXPECT_EQ(check[0].arg(3), kExitQuery);
  EXPECT_EQ(check[0].farg(1), 10.0);
  EXPECT_EQ(check[0].farg(2), 20.0);
  EXPECT_EQ(f.calls_to(kListStep).size(), 1u);
  EXPECT_EQ(word(kGround + 0xC4), 0u);
}

TEST_F(Heal, ObjectThreeClearsItsFlagAndAnimates) {
  f.set_u8(kGround + 0x10, 0xFF);
  r(3) = kGObj;
  f.call(kObject3OnInit);
  // Bit 0x20 is the one cleared: 0xFF without it is 0xDF.
  EXPECT_EQ(rt::read8(f.cpu(), kGround + 0x10), 0xDF);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 0x11u);
}

}  // namespace
}  // namespace stage_heal_smoke_test
}  // namespace korv::game::stage_heal_smoke_test
