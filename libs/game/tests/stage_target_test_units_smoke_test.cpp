// The 26 target-test stage units on the port fixture: each unit's set-up,
// map-object creator, map-object callbacks and trivial stage callbacks at
// its own addresses, from one table of the units' bases and layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_target_test_units_smoke_test {
namespace stage_target_test_units_smoke_test {
namespace {

// Runs the guest functions of one unit at a time on a new fixture and checks registers, guest
// memory and the ordered list of stubbed calls. A row of kUnits is the test parameter; rows_of
// turns its base and layout into function addresses, and the fixture constructor needs those
// addresses to plant call sites before a test body runs. Tests enter guest code through call(),
// which passes r3 in and hands r3 back, and read the outcome with word() and targets(). A test
// that needs another answer from a callee stubs it again, so the constructor's answers are only
// defaults.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kParams = 0x80640000;
constexpr u32 kStageFlags = 0x8049E754;
constexpr u32 kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kParam = 0x801C49F8, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kTargets = 0x801C4210,
              kPlacedItems = 0x801C42AC, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kWind = 0x800115F4,
              kAnim = 0x801C8138, kGenerator = 0x801CAE04, kDisplay = 0x801C5DB0;

// Tells how the functions after the base are spaced. In a parameter unit the set-up is 8 bytes
// longer than in a uniform one, so load stands at base + 0x7C and not at base + 0x74, and the rows
// after it move along.
enum class Layout { uniform, parameter, fennow, bellun, duorask };

// One test parameter: base and layout fix where the functions stand, and the other numbers are
// what those functions are expected to use.
struct Unit {
  const char* name;
  u32 base;
  Layout layout;
  // callbacks is a guest table with 20 bytes for each map-object index; format, file and line are
  // expected in r3, r4 and r5 of the report made when an object is missing.
  u32 line, callbacks, format, file;
  // Where set-up stores the pointer kParam returns; with 0 the tests also require that kParam is
  // not called.
  u32 parameter_global;  // 0: none
};

// A name serves both as the end of the registered unit path and as the gtest parameter name, so it
// must be unique and hold only letters, digits or underscores.
constexpr Unit kUnits[] = {
    {"grthestor", 0x8022192C, Layout::uniform, 195, 0x803E8D30, 0x803E8DC0, 0x803E8DE4, 0},
    {"grtelbrin", 0x80221EF4, Layout::uniform, 195, 0x803E8EB0, 0x803E8F40, 0x803E8F64, 0},
    {"grtbrisko", 0x802225D0, Layout::uniform, 195, 0x803E9030, 0x803E90C0, 0x803E90E4, 0},
    {"grtvimmel", 0x80223864, Layout::uniform, 195, 0x803E94B8, 0x803E9548, 0x803E956C, 0},
    {"grtdovrel", 0x8021FF44, Layout::uniform, 195, 0x803E86D0, 0x803E8760, 0x803E8784, 0},
    {"grtmorvath", 0x802246D8, Layout::parameter, 201, 0x803E9880, 0x803E9910, 0x803E9934, 0x804D6B18},
    {"grtdrazen", 0x80221648, Layout::uniform, 195, 0x803E8C70, 0x803E8D00, 0x803E8D24, 0},
    {"grtzoffi", 0x80222B98, Layout::uniform, 194, 0x803E91B0, 0x803E9240, 0x803E9264, 0},
    {"grtkerrath", 0x80223580, Layout::uniform, 195, 0x803E93F8, 0x803E9488, 0x803E94AC, 0},
    {"grtgubran", 0x80220228, Layout::uniform, 195, 0x803E8790, 0x803E8820, 0x803E8844, 0},
    {"grtferrund", 0x8022050C, Layout::uniform, 204, 0x803E8850, 0x803E88E0, 0x803E8904, 0},
    {"grtlattik", 0x80224110, Layout::uniform, 195, 0x803E96F8, 0x803E9788, 0x803E97AC, 0},
    {"grtquenti", 0x80220B80, Layout::parameter, 203, 0x803E89D8, 0x803E8A68, 0x803E8A8C, 0x804D6B00},
    {"grtpirrow", 0x802207F0, Layout::parameter, 201, 0x803E8918, 0x803E89A8, 0x803E89CC, 0x804D6AF8},
    {"grtpuvel", 0x80221364, Layout::uniform, 195, 0x803E8BB0, 0x803E8C40, 0x803E8C64, 0},
    {"grtjaskel", 0x80221C10, Layout::uniform, 195, 0x803E8DF0, 0x803E8E80, 0x803E8EA4, 0},
    {"grtquessa", 0x802228B4, Layout::uniform, 195, 0x803E90F0, 0x803E9180, 0x803E91A4, 0},
    {"grtfennow", 0x80223160, Layout::fennow, 203, 0x803E9338, 0x803E93C8, 0x803E93EC, 0x804D6B10},
    {"grtumvari", 0x80223B48, Layout::uniform, 195, 0x803E9578, 0x803E9608, 0x803E962C, 0},
    {"grtquiralle", 0x80223E2C, Layout::uniform, 195, 0x803E9638, 0x803E96C8, 0x803E96EC, 0},
    {"grtaurenz", 0x802243F4, Layout::uniform, 195, 0x803E97C0, 0x803E9850, 0x803E9874, 0},
    {"grtsaxil", 0x802221D8, Layout::parameter, 201, 0x803E8F70, 0x803E9000, 0x803E9024, 0x804D6B08},
    {"grtrovard", 0x8021FC60, Layout::uniform, 215, 0x803E8608, 0x803E8698, 0x803E86BC, 0},
    {"grtzorvik", 0x80222E7C, Layout::uniform, 195, 0x803E9270, 0x803E9300, 0x803E9324, 0},
    {"grtbellun", 0x8021F840, Layout::bellun, 205, 0x803E8548, 0x803E85D8, 0x803E85FC, 0},
    {"grtduorask", 0x80220F10, Layout::duorask, 202, 0x803E8A98, 0x803E8B28, 0x803E8B4C, 0},
};

// Where a unit's functions stand: the template's rows by role (0 where the
// unit has a function of its own in that place, tested elsewhere).
struct Rows {
  // rows_of fills these by position, so the order here and in its initializers must change
  // together. Object 2 comes before object 1 because the rows follow rising addresses.
  u32 demo, set_up, load, start, query, creator, object0_init, object0_cb1, object0_process, object0_cb3;
  u32 object2_init, object2_cb1, object2_process, object2_cb3, object1_init, object1_cb1, object1_process, object1_cb3,
      touch_line, shadow;
};

// Gives absolute guest addresses; a 0 must be tested for before use, since calling it would enter
// guest address 0.
Rows rows_of(const Unit& u) {
  const u32 b = u.base;
  switch (u.layout) {
    case Layout::uniform:
      // Neighbouring rows give a function's length: object 2's process runs from 0x220 to 0x254,
      // which is 0x34 bytes.
      return {b,         b + 4,     b + 0x74,  b + 0x78,  b + 0x9C,  b + 0xA4,  b + 0x18C,
              b + 0x1B8, b + 0x1C0, b + 0x1C4, b + 0x1C8, b + 0x218, b + 0x220, b + 0x254,
              b + 0x258, b + 0x2A8, b + 0x2B0, b + 0x2D0, b + 0x2D4, b + 0x2DC};
    case Layout::parameter:
    case Layout::fennow: {
      const bool fennow = u.layout == Layout::fennow;
      // The shadow row is the one place where the plain parameter units differ, so grtmorvath and
      // grtsaxil are picked out by base and the other two take 0x388.
      const u32 shadow = fennow ? 0x418 : u.base == 0x802246D8 ? 0x374 : u.base == 0x802221D8 ? 0x3F0 : 0x388;
      // The difference is 0xBC, so fennow's object2_cb3 is at base + 0x25C + 0xBC = base + 0x318,
      // or 0x80223478.
      const u32 d = fennow ? 0xF0 - 0x34 : 0;  // fennow's own object 2 process is longer
      return {b,
              b + 4,
              b + 0x7C,
              b + 0x80,
              b + 0xA4,
              b + 0xAC,
              b + 0x194,
              b + 0x1C0,
              b + 0x1C8,
              b + 0x1CC,
              b + 0x1D0,
              b + 0x220,
              fennow ? 0 : b + 0x228,
              b + 0x25C + d,
              b + 0x260 + d,
              b + 0x2B0 + d,
              b + 0x2B8 + d,
              b + 0x2D8 + d,
              0,
              b + shadow};
    }
    case Layout::bellun:
      // Equal to the uniform rows up to object0_cb3. From object2_cb1 to object1_cb3 each row is
      // 0x3C later: 0x8021FA94 is base + 0x254 where a uniform unit has base + 0x218.
      return {b,          b + 4,      b + 0x74,   b + 0x78,   b + 0x9C,   b + 0xA4,   b + 0x18C,
              b + 0x1B8,  b + 0x1C0,  b + 0x1C4,  0,          0x8021FA94, 0x8021FA9C, 0x8021FAD0,
              0x8021FAD4, 0x8021FB24, 0x8021FB2C, 0x8021FB4C, 0x8021FC50, 0x8021FC58};
    case Layout::duorask:
      // The same pattern as bellun with a shift of 0x24: 0x8022114C is base + 0x23C against 0x218.
      return {b,          b + 4,      b + 0x74,   b + 0x78,   b + 0x9C,   b + 0xA4,   b + 0x18C,
              b + 0x1B8,  b + 0x1C0,  b + 0x1C4,  0,          0x8022114C, 0x80221154, 0x80221188,
              0x8022118C, 0x802211DC, 0x802211E4, 0x80221204, 0x80221354, 0x8022135C};
  }
  // Every Layout value returns above; this only gives the function a result on the path after the
  // switch.
  return {};
}

struct TargetTestUnit : ::testing::TestWithParam<Unit> {
  testing::PortFixture f;
  // Initialized before the constructor body, which plants calls at these addresses.
  Rows rows = rows_of(GetParam());
  TargetTestUnit() {
    f.register_unit(std::string("vantor/gr/") + GetParam().name);
    for (const u32 s : {kOsReport, kGxLink, kSetupProc, kCamLimits, kBlast, kTargets, kPlacedItems, kInitColl,
                        kUpdateColl, kWind, kAnim, kGenerator})
      f.stub(s);
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // Null by default, so a plain run of set-up takes the missing-object path for all three
    // indices.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Slot n is the word at set_up + 4n, and a call made from it returns to 4n + 4. The creator
    // has slots 1 to 3, hence return offsets 8, 12 and 16. kParam holds slot 0 even for units that
    // never call it, which keeps those offsets equal in every layout.
    plant_calls(f, rows.set_up,
                {kParam, rows.creator, rows.creator, rows.creator, kCamLimits, kBlast, kTargets, kPlacedItems});
    // The 0 keeps the place of the on-init call, whose target comes from the callback table and is
    // not known here.
    plant_calls(f, rows.creator, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    // The guest object holds its root joint at 0x28 and its ground record at 0x2C; the record's
    // word 0x14 is the map index handed to the collision and animation calls.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 0x11);
  }
  u32 call(u32 addr, u32 r3 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Targets of the recorded calls in the order they were made, for checks where the sequence
  // matters.
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
};

TEST_P(TargetTestUnit, SetUpMakesObjectsZeroOneTwoThenLimitsTargetsAndItems) {
  const Unit& u = GetParam();
  f.set_u8(kStageFlags, 0xCB);
  // Units without a parameter global write the marker to a spare address, so one line serves both
  // kinds.
  f.set_u32(u.parameter_global == 0 ? 0x80650000 : u.parameter_global, 0xDEADBEEF);
  // This is condition bit 6, which tells a PowerPC variadic callee that float arguments are in
  // registers. Setting it first means float_args() can be false below only if the guest code
  // clears the bit.
  f.cpu().regs.cr |= 0x02000000;
  call(rows.set_up);
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0xC7);  // 0x08 cleared, 0x04 set, the rest kept
  if (u.parameter_global != 0) {
    EXPECT_EQ(word(u.parameter_global), kParams);
    EXPECT_EQ(targets().front(), kParam);
  } else {
    EXPECT_TRUE(f.calls_to(kParam).empty());
  }
  const auto reports = f.calls_to(kOsReport);
  ASSERT_EQ(reports.size(), 3u);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(reports[k].arg(3), u.format);
    EXPECT_EQ(reports[k].arg(4), u.file);
    EXPECT_EQ(reports[k].arg(5), u.line);
    EXPECT_EQ(reports[k].arg(6), k);
    EXPECT_FALSE(reports[k].float_args());
  }
  // The start of the list varies with the unit, as some call kParam first, so only the last four
  // calls are compared.
  std::vector<u32> tail = targets();
  tail.erase(tail.begin(), tail.end() - 4);
  EXPECT_EQ(tail, (std::vector<u32>{kCamLimits, kBlast, kTargets, kPlacedItems}));
}

TEST_P(TargetTestUnit, SetUpCallsTheCreatorFromItsThreeSites) {
  // Replacing the creator itself leaves only set-up's own behaviour under test; its non-null
  // answer takes the path without a report.
  f.stub(rows.creator, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80660000; });
  call(rows.set_up);
  std::vector<u32> indices;
  for (const auto& c : f.calls_to(rows.creator)) indices.push_back(c.arg(3));
  EXPECT_EQ(indices, (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(testing::return_offsets(f, rows.set_up, rows.creator), (std::vector<u32>{8, 12, 16}));
}

TEST_P(TargetTestUnit, CreatorAppliesTheEntryOfItsTable) {
  const Unit& u = GetParam();
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.stub(0x80700000);
  // Non-zero values make the clearing of both words visible afterwards.
  f.set_u32(kGround + 0x08, 5);
  f.set_u32(kGround + 0x0C, 6);
  // Entry 2 begins at 2 * 20 = 40. The low two bits of the on-init word are set on purpose: a
  // PowerPC branch through a register ignores them, so 0x80700003 must arrive at 0x80700000.
  f.set_u32(u.callbacks + 40 + 0x00, 0x80700003);
  f.set_u32(u.callbacks + 40 + 0x04, 0x80730000);
  f.set_u32(u.callbacks + 40 + 0x08, 0x80710000);
  f.set_u32(u.callbacks + 40 + 0x0C, 0x80720000);
  EXPECT_EQ(call(rows.creator, 2), kGObj);
  EXPECT_EQ(f.calls_to(kStageGObj).at(0).arg(3), 2u);
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  EXPECT_EQ(word(kGround + 0x1C), 0x80720000u);
  const auto link = f.calls_to(kGxLink).at(0);
  EXPECT_EQ(std::vector<u32>({link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
            (std::vector<u32>{kGObj, kDisplay, 3, 0}));
  EXPECT_EQ(f.calls_to(0x80700000).at(0).arg(3), kGObj);
  const auto proc = f.calls_to(kSetupProc).at(0);
  EXPECT_EQ(std::vector<u32>({proc.arg(3), proc.arg(4), proc.arg(5)}), (std::vector<u32>{kGObj, 0x80710000, 4}));
  // The on-init has to run after the link and before the process is set up. The entry's second
  // word, 0x80730000, is not called by the creator.
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink, 0x80700000, kSetupProc}));
}

TEST_P(TargetTestUnit, CreatorOfAnEmptyEntryOnlyLinksTheObject) {
  const Unit& u = GetParam();
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  // A null fourth word must leave the record's 0x1C alone, so an old value is put there to be
  // found again.
  f.set_u32(kGround + 0x1C, 0x1234);
  for (u32 w = 0; w < 5; ++w) f.set_u32(u.callbacks + 20 + 4 * w, 0);
  EXPECT_EQ(call(rows.creator, 1), kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink}));
  EXPECT_EQ(word(kGround + 0x1C), 0x1234u);
}

TEST_P(TargetTestUnit, MapObjectCallbacks) {
  // Ground_InitMapColl changes the map index: the animation gets the new one.
  f.stub(kInitColl, [](rt::Cpu& c) { rt::write32(c, kGround + 0x14, 0x22); });
  // Object 0 makes no collision call, so the index is still 0x11 when the animation gets it; the
  // size check on kInitColl further down counts on this too.
  call(rows.object0_init, kGObj);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 0x11u);
  f.set_u32(kGround + 0x14, 0x11);
  call(rows.object1_init, kGObj);
  ASSERT_EQ(f.calls_to(kInitColl).size(), 1u);
  EXPECT_EQ(f.calls_to(kInitColl)[0].arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kInitColl)[0].arg(4), 0x11u);
  const auto anims = f.calls_to(kAnim);
  ASSERT_EQ(anims.size(), 2u);
  EXPECT_EQ(std::vector<u32>({anims[1].arg(3), anims[1].arg(4), anims[1].arg(5)}), (std::vector<u32>{kGObj, 0x22, 0}));
  if (rows.object2_init != 0) {
    // Object 1's run left 0x22 behind. Without putting 0x11 back, a stale index and a freshly read
    // one would look the same.
    f.set_u32(kGround + 0x14, 0x11);
    f.clear_calls();
    call(rows.object2_init, kGObj);
    EXPECT_EQ(targets(), (std::vector<u32>{kInitColl, kAnim}));
    EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 0x22u);
  }
  f.clear_calls();
  call(rows.object1_process, kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kUpdateColl}));
  EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kGObj);
  if (rows.object2_process != 0) {
    f.clear_calls();
    call(rows.object2_process, kGObj);
    EXPECT_EQ(targets(), (std::vector<u32>{kWind, kUpdateColl}));
    EXPECT_EQ(f.calls().at(0).arg(3), kGObj);  // r3 left as it came
    EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kGObj);
  }
}

TEST_P(TargetTestUnit, TrivialStageCallbacks) {
  // Entered with 7 to show that the generator's 0 is loaded by the callback and not passed
  // through.
  call(rows.start, 7);
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(3), 0u);
  f.clear_calls();
  // An empty callback must leave r3 as it was, so an unlikely value goes in and has to come out.
  for (const u32 empty :
       {rows.demo, rows.load, rows.object0_process, rows.object0_cb3, rows.object2_cb3, rows.object1_cb3}) {
    EXPECT_EQ(call(empty, 0x1357), 0x1357u);
  }
  for (const u32 zero : {rows.query, rows.object0_cb1, rows.object2_cb1, rows.object1_cb1, rows.touch_line}) {
    if (zero != 0) {
      EXPECT_EQ(call(zero, 7), 0u);
    }
  }
  EXPECT_EQ(call(rows.shadow, 7), 1u);
  // Covers everything since clear_calls(): none of these callbacks may reach a stub.
  EXPECT_TRUE(f.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Units, TargetTestUnit, ::testing::ValuesIn(kUnits),
                         [](const ::testing::TestParamInfo<Unit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stage_target_test_units_smoke_test
}  // namespace korv::game::stage_target_test_units_smoke_test
