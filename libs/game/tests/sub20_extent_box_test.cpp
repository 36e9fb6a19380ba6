// The stage extent box object: the object and process it asks for, the
// default and live boxes and the order of their stores, and the stop when
// the object cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub19_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpLib_80058820 = 0x80058820, GObj_Create = 0x803901F0, TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 kGObj = 0x80670000, kBoxes = 0x80458868;

class ExtentBoxFixture : public StageFixture {
 public:
  u32 made = kGObj;
  ExtentBoxFixture() {
    plant(mpLib_80058820, {GObj_Create, addr::assert_, TUL_GObj_SetupProc});
    stub(GObj_Create, [this](rt::Cpu& c) { c.regs.gpr[3] = made; });
    stub(TUL_GObj_SetupProc);
    for (u32 k = 0; k < 8; ++k) set_u32(kBoxes + 4 * k, 0x12345678);
  }
};

TEST(ExtentBox, MakesTheObjectAndBothBoxes) {
  ExtentBoxFixture f;
  const mem::WriteLog log = f.call(mpLib_80058820);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  const auto create = f.calls_to(GObj_Create);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].arg(3), 1u);
  EXPECT_EQ(create[0].arg(4), 6u);
  EXPECT_EQ(create[0].arg(5), 0u);
  EXPECT_EQ(create[0].sp, testing::kStackTop - 16);
  const auto proc = f.calls_to(TUL_GObj_SetupProc);
  ASSERT_EQ(proc.size(), 1u);
  EXPECT_EQ(proc[0].arg(3), kGObj);
  EXPECT_EQ(proc[0].arg(4), 0x800587FCu);
  EXPECT_EQ(proc[0].arg(5), 4u);
  const u32 want[] = {0x461C4000, 0xC61C4000, 0xC61C4000, 0x461C4000};
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(rt::read32(f.cpu(), kBoxes + 4 * k), want[k % 4]) << k;
  // Right, top, left, bottom, then the live box (in whatever pieces).
  std::vector<std::string> stores;
  u32 live_bytes = 0;
  for (const auto& e : log) {
    if (e.addr >= kBoxes && e.addr < kBoxes + 0x10) stores.push_back(fmt::format("{:08X}", e.addr));
    if (e.addr >= kBoxes + 0x10 && e.addr < kBoxes + 0x20) {
      EXPECT_EQ(stores.size(), 4u) << "the copy before the default box is complete";
      live_bytes += u32(e.data.size());
    }
  }
  EXPECT_EQ(stores, (std::vector<std::string>{"80458874", "80458868", "80458870", "8045886C"}));
  EXPECT_EQ(live_bytes, 16u);
}

TEST(ExtentBox, FailedCreationStops) {
  ExtentBoxFixture f;
  f.made = 0;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(mpLib_80058820); }), assert_text(0x804D3958, 6314, 0x804D3974));
  EXPECT_TRUE(f.calls_to(TUL_GObj_SetupProc).empty());
}

}  // namespace
}  // namespace korv::game::sub19_tests
