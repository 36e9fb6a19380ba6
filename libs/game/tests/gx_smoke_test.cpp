// The GX and video ports run together through their guest calls on the port
// fixture: the viewport through its jitter setter, the scissor words, a
// texture-coordinate generation through the game's jump tables into the
// matrix-index send, and the timing table of the video driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gx_smoke_test {
namespace {

constexpr u32 kGxPointer = 0x804D5BA8;
constexpr u32 kGxData = 0x804A76C8;

// A bl at `site` to `target`, where the resolver of return addresses finds it.
void plant_bl(testing::PortFixture& fixture, u32 site, u32 target) {
  fixture.set_u32(site, bl_word(site, target));
}

// The FIFO stores of the MMIO log, "SIZE VALUE" each.
std::vector<std::string> fifo_stores(const testing::PortFixture& fixture) {
  std::vector<std::string> out;
  const std::string prefix = "write CC008000 ";
  for (const std::string& line : fixture.mmio_log)
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  return out;
}

class GxSmoke : public ::testing::Test {
 protected:
  GxSmoke() {
    for (const char* unit : {"vessark/gx/GXTransform", "vessark/gx/GXAttr", "vessark/gx/GXStubs"})
      fixture.register_unit(unit);
    fixture.set_u32(kGxPointer, kGxData);
  }
  rt::Regs& regs() { return fixture.cpu().regs; }
  testing::PortFixture fixture;
};

TEST_F(GxSmoke, TheViewportOfAFullScreenSendsItsScaleAndOrigin) {
  plant_bl(fixture, 0x803416EC + 0x14, 0x803415D0);
  const f64 args[] = {0, 0, 640, 480, 0, 1};
  for (u32 i = 0; i < 6; ++i) regs().fpr[i + 1].ps0 = args[i];
  fixture.call(0x803416EC);
  EXPECT_EQ(fifo_stores(fixture), (std::vector<std::string>{"1 10", "4 5101A", "4 43A00000", "4 C3700000",
                                                             "4 4B7FFFFF", "4 44258000", "4 44118000",
                                                             "4 4B7FFFFF"}));
  EXPECT_EQ(rt::read16(fixture.cpu(), kGxData + 2), 1);
  EXPECT_EQ(regs().gpr[1], testing::kStackTop);
}

TEST_F(GxSmoke, TheScissorKeepsTheRegisterNumbers) {
  fixture.set_u32(kGxData + 0x0F8, 0x20000000);
  fixture.set_u32(kGxData + 0x0FC, 0x21000000);
  regs().gpr[3] = 0;
  regs().gpr[4] = 0;
  regs().gpr[5] = 640;
  regs().gpr[6] = 480;
  fixture.call(0x8034175C);
  EXPECT_EQ(fifo_stores(fixture), (std::vector<std::string>{"1 61", "4 20156156", "1 61", "4 213D5335"}));
  EXPECT_EQ(rt::read16(fixture.cpu(), kGxData + 2), 0);
}

// Source 0 through its table block (row 0, form 1), function 0, coordinate
// 1 through its block of matrix-index word A.
TEST_F(GxSmoke, TexCoordGenFollowsTheJumpTablesIntoTheMatrixIndex) {
  fixture.set_u32(0x80401110, 0x8033C8E0);
  fixture.set_u32(0x804010F4 + 4, 0x8033CA8C);
  fixture.set_u32(kGxData + 0x080, 0xFFFFFFFF);
  regs().gpr[3] = 1;
  regs().gpr[4] = 0;
  regs().gpr[5] = 0;
  regs().gpr[6] = 30;
  regs().gpr[7] = 1;
  regs().gpr[8] = 125;
  fixture.call(0x8033C8A8);
  EXPECT_EQ(rt::read32(fixture.cpu(), kGxData + 0x080), 0xFFFDEFFF);  // bits 12-17 = 30
  const std::vector<std::string> expected = {
      "1 10", "4 1041", "4 6", "1 10", "4 1051", "4 13D",  // generation and post-transform words
      "1 8",  "1 30",   "4 FFFDEFFF", "1 10", "4 1018", "4 FFFDEFFF"};
  EXPECT_EQ(fifo_stores(fixture), expected);
  EXPECT_EQ(regs().gpr[1], testing::kStackTop);
}

TEST(ViSmoke, VideoModesWithoutATimingEntryGiveZero) {
  testing::PortFixture fixture;
  fixture.register_unit("vessark/vi/vi");
  const u32 timing = 0x80402D28;
  const struct {
    u32 mode;
    u32 entry;
  } cases[] = {{0, timing}, {1, timing + 38}, {2, timing + 6 * 38}, {5, timing + 3 * 38}, {9, timing + 5 * 38},
               {16, timing + 2 * 38}, {21, timing + 38}, {6, 0}, {12, 0}, {19, 0}, {22, 0}, {0xFFFFFFFF, 0}};
  for (const auto& c : cases) {
    fixture.cpu().regs.gpr[3] = c.mode;
    fixture.call(0x8034EC14);
    EXPECT_EQ(fixture.cpu().regs.gpr[3], c.entry) << "mode " << c.mode;
  }
}

}  // namespace
}  // namespace korv::game::gx_smoke_test
