// The three figure scenes on the port fixture: one design at three sets of
// addresses, each unit's set-up, constructor and model callbacks.
#include <gtest/gtest.h>

#include <string>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_figure_scenes_smoke_test {
namespace stage_figure_scenes_smoke_test {
namespace {

// Calls guest functions by address on a port fixture and checks the results in guest registers,
// guest memory and the recorded calls to stubbed callees. A row of kScenes supplies the addresses
// and expected report arguments, so one test body serves the three units. The FigureScene
// constructor registers the row's unit, installs the stubs and lays out one object with its ground
// record before a test body runs. A test then seeds what it needs, enters through call(), and
// reads back with word() and calls_to().
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kParams = 0x80640000;
constexpr u32 kStageFlags = 0x8049E754;
constexpr u32 kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kParam = 0x801C49F8, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kInitColl = 0x801C2ED0,
              kUpdateColl = 0x801C2FE0, kListStep = 0x800115F4, kAnim = 0x801C8138, kGenerator = 0x801CAE04;

// One unit's addresses.
struct Scene {
  const char* unit;
  // format, file and line are the values expected in r4's neighbours r3, r4 and r5 of a report;
  // line is a plain number, the others guest addresses.
  u32 param_global, init, constructor, table, format, file, line;
  u32 object0_on_init, object1_on_init, object1_process, object2_on_init, start, query, shadow;
};

constexpr Scene kScenes[] = {
    {"vantor/gr/grfigure1", 0x804D6A70, 0x8020DFE0, 0x8020E080, 0x803E6278, 0x803E62F4, 0x803E6318, 194,
     0x8020E168, 0x8020E1A4, 0x8020E1D8, 0x8020E200, 0x8020E054, 0x8020E078, 0x8020E268},
    {"vantor/gr/grfigure2", 0x804D6A78, 0x8020E274, 0x8020E314, 0x803E6328, 0x803E63A4, 0x803E63C8, 196,
     0x8020E3FC, 0x8020E438, 0x8020E46C, 0x8020E494, 0x8020E2E8, 0x8020E30C, 0x8020E4FC},
    {"vantor/gr/grfigure3", 0x804D6A80, 0x8020E508, 0x8020E5A8, 0x803E63D8, 0x803E6454, 0x803E6478, 195,
     0x8020E690, 0x8020E6CC, 0x8020E700, 0x8020E728, 0x8020E57C, 0x8020E5A0, 0x8020E790},
};

// Google Test builds a new fixture for each test and row, so stubs replaced or memory seeded in
// one test do not reach another.
struct FigureScene : ::testing::TestWithParam<Scene> {
  testing::PortFixture f;
  FigureScene() {
    f.register_unit(GetParam().unit);
    for (const u32 s : {kOsReport, kGxLink, kSetupProc, kCamLimits, kBlast, kInitColl, kUpdateColl, kListStep, kAnim,
                        kGenerator})
      f.stub(s);
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // A null object is the default answer, which sends the constructor down its reporting path.
    // Tests that need a real object must stub this address again.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    plant_calls(f, GetParam().constructor, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    // The callbacks find their data through the object: the root at +0x28, the ground record at
    // +0x2C. The 0x11 at ground +0x14 is the value later expected as the second argument of the
    // animation and collision calls.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 0x11);
  }
  // r3 is written on each call, as 0 when no argument is given, so a result left by an earlier
  // call is not passed on.
  void call(u32 addr, u32 r3 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

TEST_P(FigureScene, InitMakesObjectsZeroTwoOneAndMarksTheStage) {
  const Scene& s = GetParam();
  f.set_u8(kStageFlags, 0xCB);
  call(s.init);
  EXPECT_EQ(word(s.param_global), kParams);
  // 0xCB is 1100 1011 and 0xC7 is 1100 0111: bit 0x08 is cleared, bit 0x04 is set and the other
  // six stay as they were.
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0xC7);
  const auto reports = f.calls_to(kOsReport);
  ASSERT_EQ(reports.size(), 3u);
  // The creation order is read from the index in the failure reports, since no object is made
  // here.
  const u32 order[] = {0, 2, 1};
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(reports[k].arg(3), s.format);
    EXPECT_EQ(reports[k].arg(4), s.file);
    EXPECT_EQ(reports[k].arg(5), s.line);
    EXPECT_EQ(reports[k].arg(6), order[k]);
    EXPECT_FALSE(reports[k].float_args());
  }
  EXPECT_EQ(f.calls_to(kCamLimits).size(), 1u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

TEST_P(FigureScene, ConstructorAppliesTheEntryOfItsTable) {
  const Scene& s = GetParam();
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.stub(0x80700000);
  // Nonzero seeds make the later zero checks prove that the constructor wrote these words.
  f.set_u32(kGround + 0x08, 5);
  f.set_u32(kGround + 0x0C, 6);
  // Entries are 20 bytes apart, so index 2 starts at 2 * 20 = 40. The callback is planted with its
  // low two bits set, and the call is expected at 0x80700000: a PowerPC branch through a register
  // ignores those bits.
  f.set_u32(s.table + 40 + 0x00, 0x80700003);
  f.set_u32(s.table + 40 + 0x08, 0x80710000);
  f.set_u32(s.table + 40 + 0x0C, 0x80720000);
  call(s.constructor, 2);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  EXPECT_EQ(word(kGround + 0x1C), 0x80720000u);
  EXPECT_EQ(f.calls_to(kGxLink).at(0).arg(4), 0x801C5DB0u);
  EXPECT_EQ(f.calls_to(0x80700000).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), 0x80710000u);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(5), 4u);
}

TEST_P(FigureScene, ModelCallbacks) {
  const Scene& s = GetParam();
  call(s.object0_on_init, kGObj);
  call(s.object1_on_init, kGObj);
  call(s.object2_on_init, kGObj);
  call(s.object1_process, kGObj);
  // Taken after all four callbacks have run, so the two calls are their combined total.
  const auto anims = f.calls_to(kAnim);
  ASSERT_EQ(anims.size(), 2u);
  for (const auto& a : anims) {
    EXPECT_EQ(a.arg(3), kGObj);
    EXPECT_EQ(a.arg(4), 0x11u);
    EXPECT_EQ(a.arg(5), 0u);
  }
  const auto colls = f.calls_to(kInitColl);
  ASSERT_EQ(colls.size(), 2u);
  EXPECT_EQ(colls[1].arg(3), kRoot);
  EXPECT_EQ(colls[1].arg(4), 0x11u);
  EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kListStep).size(), 1u);
  call(s.start);
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(3), 0u);
  // 7 differs from both expected answers, 0 here and 1 below, so a callback that left r3 alone
  // would fail.
  call(s.query, 7);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  call(s.shadow, 7);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

INSTANTIATE_TEST_SUITE_P(Units, FigureScene, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                           // The index counts from 0, so row 0 is named figure1, in step with its
                           // unit's name.
                           return std::string("figure") + std::to_string(info.index + 1);
                         });

}  // namespace
}  // namespace stage_figure_scenes_smoke_test
}  // namespace korv::game::stage_figure_scenes_smoke_test
