// Camera limits and blast zones from the stage points and their fall-back
// rows, and the single-store setters of the camera fields, on the port
// fixture: values, store order, the calls made and the reports.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub8_call_sites.h"

namespace korv::game::sub36_tests {
namespace {

using testing::PortFixture;

constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 kStageInfo = 0x8049E6C8;
using Vec = std::array<f32, 3>;

// Runs the two limit routines against a table of stage points. The point lookup and the report are
// stubs, so a test decides which points exist and can check what was asked for.
struct Bench {
  PortFixture f;
  // Point id to position. An id that is absent makes the lookup fail.
  std::map<u32, Vec> points;
  Bench() {
    f.register_unit("vantor/gr/ground");
    sub8::plant_calls(f.cpu(), {Ground_801C39C0, {Ground_801C2D24, OSReport}});
    sub8::plant_calls(f.cpu(), {Ground_801C3BB4, {Ground_801C2D24, OSReport}});
    // Takes the id in r3 and the output address in r4, and returns 1 or 0. On failure the output
    // buffer is left untouched, so a routine that ignored the result would compute from stale
    // stack contents.
    f.stub(Ground_801C2D24, [this](rt::Cpu& c) {
      const auto it = points.find(c.regs.gpr[3]);
      if (it != points.end())
        for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, std::bit_cast<u32>(it->second[k]));
      c.regs.gpr[3] = it != points.end() ? 1 : 0;
    });
    f.stub(OSReport);
    f.cpu().regs.cr = 0x02000000;  // CR bit 6 set before: the report must clear it
  }
  void stage_id(i32 id) { f.set_u32(kStageInfo + 0x88, u32(id)); }
  // The stage-state stores as "+offset=value".
  std::vector<std::string> run(u32 addr) {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : f.call(addr)) {
      // Drops writes outside the stage state, such as those the routine and the lookup stub make
      // on the stack.
      if (e.addr < kStageInfo || e.addr >= kStageInfo + 0x748) continue;
      EXPECT_EQ(e.data.size(), 4u);
      // Guest memory is big-endian, so the first logged byte is the highest.
      const u32 bits = u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3];
      out.push_back(fmt::format("+{:X}={}", e.addr - kStageInfo, std::bit_cast<f32>(bits)));
    }
    // The routine must give back its whole stack frame.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return out;
  }
  // Ids in call order, which shows where a routine stopped looking.
  std::vector<u32> asked() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(Ground_801C2D24)) out.push_back(c.arg(3));
    return out;
  }
};

// The expected stores in the order they are made: top and bottom come before left and right,
// although their fields lie higher. The parameters are in reading order, so do not match them to
// the lines by position.
std::vector<std::string> camera(f32 left, f32 right, f32 top, f32 bottom, f32 x, f32 y) {
  return {fmt::format("+8={}", top),   fmt::format("+C={}", bottom), fmt::format("+0={}", left),
          fmt::format("+4={}", right), fmt::format("+10={}", x),     fmt::format("+14={}", y)};
}
// Same store order as camera(): top, bottom, left, right.
std::vector<std::string> blast(f32 left, f32 right, f32 top, f32 bottom) {
  return {fmt::format("+7C={}", top), fmt::format("+80={}", bottom), fmt::format("+74={}", left),
          fmt::format("+78={}", right)};
}

TEST(StageCameraLimits, FromThePointsInEitherCornerOrder) {
  // The camera offset point. Its x and y are subtracted from the corners and stored as well; the z
  // of 99 must show up nowhere.
  const Vec a = {10.25f, -3.5f, 99.0f};
  struct Case {
    const char* name;
    Vec c149, b150;
    std::vector<std::string> want;
  };
  // Left is -100.5 - 10.25 = -110.75 and top is 200.75 + 3.5 = 204.25, whichever corner each point
  // marks, because x and y are ordered separately. In the last row 16777216 - 10.25 = 16777205.75
  // is stored as 16777206, since singles of that size are 1 apart.
  const std::vector<Case> cases = {
      {"149 lower left", {-100.5f, -40.0f, 0}, {120.0f, 200.75f, 0}, camera(-110.75f, 109.75f, 204.25f, -36.5f, a[0], a[1])},
      {"149 upper right", {120.0f, 200.75f, 0}, {-100.5f, -40.0f, 0}, camera(-110.75f, 109.75f, 204.25f, -36.5f, a[0], a[1])},
      {"149 upper left", {-100.5f, 200.75f, 0}, {120.0f, -40.0f, 0}, camera(-110.75f, 109.75f, 204.25f, -36.5f, a[0], a[1])},
      {"equal corners", {30.0f, 5.0f, 0}, {30.0f, 5.0f, 0}, camera(19.75f, 19.75f, 8.5f, 8.5f, a[0], a[1])},
      // 1 - 2^-24 does not exist in single precision: the difference rounds once.
      {"single rounding", {16777216.0f, 1.0f, 0}, {-1.0f, 0.0f, 0}, camera(-11.25f, 16777206.0f, 4.5f, 3.5f, a[0], a[1])},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    // A stage whose own fall-back row differs from every result here, so a wrong use of the row
    // would be seen.
    b.stage_id(14);
    b.points = {{148, a}, {149, c.c149}, {150, c.b150}};
    EXPECT_EQ(b.run(Ground_801C39C0), c.want);
    EXPECT_EQ(b.asked(), (std::vector<u32>{149, 150, 148}));
    EXPECT_TRUE(b.f.calls_to(OSReport).empty());
    const auto calls = b.f.calls_to(Ground_801C2D24);
    // The three output vectors sit 12 bytes apart in a 56-byte frame, the first one asked for at
    // the highest address.
    EXPECT_EQ(calls[0].arg(4), testing::kStackTop - 56 + 0x20);
    EXPECT_EQ(calls[1].arg(4), testing::kStackTop - 56 + 0x14);
    EXPECT_EQ(calls[2].arg(4), testing::kStackTop - 56 + 0x08);
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(b.f, 0x801C39C0u, 0x801C2D24u), (std::vector<u32>{4, 12, 20}));
  }
}

TEST(StageCameraLimits, ANaNCornerTakesTheSecondBranch) {
  Bench b;
  const f32 nan = std::bit_cast<f32>(0x7FC00000u);
  // Every ordered comparison with a NaN is false, so x takes the branch that puts point 150 on the
  // left: 5 - 1 = 4. The y values are compared on their own and still sort normally: 20 - 2 = 18
  // on top and 10 - 2 = 8 at the bottom.
  b.points = {{148, {1.0f, 2.0f, 0}}, {149, {nan, 10.0f, 0}}, {150, {5.0f, 20.0f, 0}}};
  const auto got = b.run(Ground_801C39C0);
  ASSERT_EQ(got.size(), 6u);
  // Index 2 is left because the list follows store order, with top and bottom first.
  EXPECT_EQ(got[2], "+0=4");    // left = B.x - A.x
  EXPECT_EQ(got[3], "+4=nan");  // right = C.x - A.x
  EXPECT_EQ(got[0], "+8=18");
  EXPECT_EQ(got[1], "+C=8");
}

TEST(StageCameraLimits, MissingPointsTakeTheRowOfTheStage) {
  struct Row {
    i32 id;
    std::vector<std::string> want;
  };
  // Ids -1 and 27 stand for stages without a row of their own and get the same limits as stage 0.
  // The last two numbers of a row are the camera offset, which the fall-back path stores too.
  const std::vector<Row> rows = {
      {0, camera(-170, 170, 120, -60, 0, 0)},     {2, camera(-170, 170, 120, -100, 0, 180)},
      {3, camera(-200, 200, 150, -160, 0, 0)},    {7, camera(-170, 170, 120, -60, 0, 0)},
      {11, camera(-170, 170, 180, -60, 0, 0)},    {14, camera(-470, 470, 120, -60, 0, 300)},
      {18, camera(-170, 170, 180, 10, 0, 0)},     {25, camera(-200, 200, 200, -60, 0, 130)},
      {26, camera(-470, 470, 180, -60, 0, 130)},  {-1, camera(-170, 170, 120, -60, 0, 0)},
      {27, camera(-170, 170, 120, -60, 0, 0)},
  };
  // The first list holds the points that exist, the second the ids asked for. The lookups stop at
  // the first missing point, so without 149 neither 150 nor 148 is requested.
  const std::vector<std::pair<std::vector<u32>, std::vector<u32>>> missing = {
      {{148, 150}, {149}}, {{148, 149}, {149, 150}}, {{149, 150}, {149, 150, 148}}};
  for (const auto& [present, asked] : missing) {
    for (const Row& r : rows) {
      SCOPED_TRACE(fmt::format("stage {} points {}", r.id, fmt::join(present, ",")));
      Bench b;
      b.stage_id(r.id);
      // Far from any row value, so a result that mixed a found point into the row would differ.
      for (const u32 p : present) b.points[p] = {1000.0f, 1000.0f, 0};
      EXPECT_EQ(b.run(Ground_801C39C0), r.want);
      EXPECT_EQ(b.asked(), asked);
      const auto reports = b.f.calls_to(OSReport);
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(3), 0x803E054Cu);
      EXPECT_FALSE(reports[0].float_args());
    }
  }
}

TEST(StageBlastZones, FromThePointsRelativeToTheCameraOffset) {
  struct Case {
    const char* name;
    Vec p151, q152;
    std::vector<std::string> want;
  };
  // The offset (1.5, 4.25) is subtracted from both points: left is -300 - 1.5 = -301.5, top is 260
  // - 4.25 = 255.75 and bottom is -150.5 - 4.25 = -154.75.
  const std::vector<Case> cases = {
      {"151 lower left", {-300.0f, -150.5f, 0}, {310.0f, 260.0f, 0}, blast(-301.5f, 308.5f, 255.75f, -154.75f)},
      {"151 upper right", {310.0f, 260.0f, 0}, {-300.0f, -150.5f, 0}, blast(-301.5f, 308.5f, 255.75f, -154.75f)},
      {"equal x", {7.0f, 1.0f, 0}, {7.0f, 2.0f, 0}, blast(5.5f, 5.5f, -2.25f, -3.25f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.stage_id(7);
    // The same two fields that the camera-limit routine stores last. The blast zones therefore
    // depend on that routine having run first for the stage.
    b.f.set_f32(kStageInfo + 0x10, 1.5f);
    b.f.set_f32(kStageInfo + 0x14, 4.25f);
    b.points = {{151, c.p151}, {152, c.q152}};
    EXPECT_EQ(b.run(Ground_801C3BB4), c.want);
    EXPECT_EQ(b.asked(), (std::vector<u32>{151, 152}));
    const auto calls = b.f.calls_to(Ground_801C2D24);
    // Two vectors in a 48-byte frame, again with the first one higher.
    EXPECT_EQ(calls[0].arg(4), testing::kStackTop - 48 + 0x1C);
    EXPECT_EQ(calls[1].arg(4), testing::kStackTop - 48 + 0x10);
    EXPECT_TRUE(b.f.calls_to(OSReport).empty());
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(b.f, 0x801C3BB4u, 0x801C2D24u), (std::vector<u32>{4, 12}));
  }
}

TEST(StageBlastZones, MissingPointsTakeTheRowOfTheStageWithoutTheOffset) {
  const std::vector<std::pair<i32, std::vector<std::string>>> rows = {
      {0, blast(-250, 250, 200, -100)}, {2, blast(-250, 250, 180, -150)}, {3, blast(-300, 300, 270, -240)},
      {7, blast(-550, 550, 200, -150)}, {11, blast(-300, 300, 210, -240)}, {14, blast(-550, 550, 200, -100)},
      {18, blast(-250, 250, 200, -100)}, {25, blast(-300, 300, 300, -160)}, {26, blast(-600, 600, 200, -100)},
      {-7, blast(-250, 250, 200, -100)}};
  // As in the camera test, present points first and requested ids second: a missing 151 ends the
  // search before 152.
  for (const auto& [present, asked] :
       std::vector<std::pair<std::vector<u32>, std::vector<u32>>>{{{152}, {151}}, {{151}, {151, 152}}}) {
    for (const auto& [id, want] : rows) {
      SCOPED_TRACE(fmt::format("stage {} points {}", id, fmt::join(present, ",")));
      Bench b;
      b.stage_id(id);
      // A nonzero offset that would shift every row if it were subtracted; the rows must be stored
      // as they stand.
      b.f.set_f32(kStageInfo + 0x10, 33.0f);
      b.f.set_f32(kStageInfo + 0x14, -44.0f);
      for (const u32 p : present) b.points[p] = {1000.0f, 1000.0f, 0};
      EXPECT_EQ(b.run(Ground_801C3BB4), want);
      EXPECT_EQ(b.asked(), asked);
      const auto reports = b.f.calls_to(OSReport);
      ASSERT_EQ(reports.size(), 1u);
      // A different message from the one the camera limits report.
      EXPECT_EQ(reports[0].arg(3), 0x803E05D4u);
      EXPECT_FALSE(reports[0].float_args());
    }
  }
}

TEST(StageCameraSetters, StoreEachArgumentAsASingleInTheRowsOrder) {
  struct Setter {
    u32 addr;
    // Field offsets in both argument and store order: entry k receives the k-th float argument.
    // The order is not always ascending; the setter at 0x801C38EC puts its first argument at +0x38
    // and its second at +0x34.
    std::vector<u32> fields;
  };
  const std::vector<Setter> setters = {
      {0x801C38A0, {0x00}},
      {0x801C38AC, {0x04}},
      {0x801C3880, {0x08}},
      {0x801C3890, {0x0C}},
      {0x801C38BC, {0x10, 0x14}},
      {0x801C38D0, {0x18, 0x1C, 0x20, 0x24}},
      {0x801C3960, {0x28}},
      {0x801C3950, {0x2C}},
      {0x801C3970, {0x30}},
      {0x801C38EC, {0x38, 0x34}},
      {0x801C3900, {0x3C, 0x40, 0x44, 0x48, 0x4C, 0x50, 0x54, 0x58}},
      {0x801C392C, {0x5C, 0x60, 0x64, 0x68, 0x6C, 0x70}},
      {0x801C39A0, {0x74}},
      {0x801C39B0, {0x78}},
      {0x801C3980, {0x7C}},
      {0x801C3990, {0x80}},
  };
  // Mostly not representable in single precision: each is stored as the single store converts it
  // (0.1 as 0x3DCCCCCC, not the rounded 0x3DCCCCCD).
  const f64 args[8] = {1.0 + 0x1p-30, -2.5, 0.1, 1e300, -1e-50, 3.0 + 0x1p-23, 16777217.0, -0.0};
  u32 want[8];
  for (u32 k = 0; k < 8; ++k) want[k] = ppc::stfs_bits(args[k]);
  // Checks the helper itself, so that the expected values below cannot come from ordinary
  // rounding.
  EXPECT_EQ(want[2], 0x3DCCCCCCu);
  for (const Setter& s : setters) {
    SCOPED_TRACE(fmt::format("{:#x}", s.addr));
    PortFixture f;
    f.register_unit("vantor/gr/ground");
    // Loads f1 to f8 for every setter, even those that take one argument. The exact store list
    // then also proves that surplus registers are not written.
    for (u32 k = 0; k < 8; ++k) f.cpu().regs.fpr[1 + k].ps0 = args[k];
    std::vector<std::string> expect;
    for (u32 k = 0; k < s.fields.size(); ++k) expect.push_back(fmt::format("{:08X}: {:08X}", kStageInfo + s.fields[k], want[k]));
    EXPECT_EQ(testing::store_texts(f.call(s.addr)), expect);
  }
}

TEST(StageLevel, KeepsThePreviousValueBitForBit) {
  PortFixture f;
  f.register_unit("vantor/gr/ground");
  f.set_u32(kStageInfo + 0x724, 0x7FA00001);  // a signalling NaN goes over unchanged
  f.cpu().regs.fpr[1].ps0 = 5.0;
  // The old level moves from +0x724 to +0x728 before the new one replaces it; in the other order
  // both fields would hold the new value. The old value must travel as a plain word, since float
  // arithmetic could quiet the NaN.
  EXPECT_EQ(testing::store_texts(f.call(0x801C438C)),
            (std::vector<std::string>{"8049EDF0: 7FA00001", "8049EDEC: 40A00000"}));
  // A second call shows the chain: the 5.0 just stored becomes the previous value and 7.0 the
  // current one.
  f.cpu().regs.fpr[1].ps0 = 7.0;
  EXPECT_EQ(testing::store_texts(f.call(0x801C438C)),
            (std::vector<std::string>{"8049EDF0: 40A00000", "8049EDEC: 40E00000"}));
}

}  // namespace
}  // namespace korv::game::sub36_tests
