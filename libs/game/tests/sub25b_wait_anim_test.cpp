// The wait animations: the motion switch (its calls, arguments and the
// restart of the action script in order) and the held-item test.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub25b_tests {
namespace {

constexpr u32 ftCo_8008A6D8 = 0x8008A6D8, ftCo_8008A698 = 0x8008A698;
constexpr u32 kLoadMotion = 0x80085CD8, kBlendRecord = 0x8009E7B4, kStartAnim = 0x8006EBE8, kAnimStep = 0x8006EBA4;
constexpr u32 kGObj = 0x80440000, kFighter = 0x80450000, kMotions = 0x80480000, kRecords = 0x80481000;

TEST(Sub25bWaitAnim, MotionSwitch) {
  struct Case {
    const char* what;
    u32 motion;
    u32 tree;  // what the load leaves at F +0x590
  };
  const Case cases[] = {{"with an animation", 3, 0x80490000}, {"without an animation", 5, 0}, {"none", 0xFFFFFFFF, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftwaitanim");
    engine_smoke::plant_calls(f, ftCo_8008A6D8, {kLoadMotion, kBlendRecord, kStartAnim, kAnimStep});
    f.stub(kLoadMotion, [tree = k.tree](rt::Cpu& c) {
      rt::write32(c, kFighter + 0x590, tree);
      rt::write32(c, kFighter + 0x24, 0xDEAD0000);  // read before the call
    });
    f.stub(kBlendRecord);
    f.stub(kStartAnim);
    f.stub(kAnimStep);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x24, kMotions);
    f.set_u32(kFighter + 0x28, kRecords);
    f.set_u32(kFighter + 0x14, 0x77);
    f.set_u32(kFighter + 0x594, 0x5555);
    f.set_u32(kFighter + 0x3E4, 0x40400000);
    for (u32 b = 0; b < 8; ++b) {
      f.set_u32(kMotions + 24 * b + 0xC, 0x80500000 + b);
      f.set_u32(kMotions + 24 * b + 0x10, 0x60000000 + b);
      f.set_u8(kRecords + 2 * b, u8(0xF0 + b));
    }
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = k.motion;
    const auto log = f.call(ftCo_8008A6D8);
    std::vector<std::string> stores;
    for (const auto& t : testing::store_texts(log))
      if (t.rfind("8045", 0) == 0) stores.push_back(t);
    if (k.motion == 0xFFFFFFFF) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_TRUE(stores.empty());
      continue;
    }
    const u32 b = k.motion;
    std::vector<std::string> expected = {"80450590: " + fmt::format("{:08X}", k.tree), "80450024: DEAD0000",
                                         fmt::format("80450014: {:08X}", b), fmt::format("804503EC: {:08X}", 0x80500000 + b),
                                         "804503F0: 00000000"};
    if (k.tree) expected.push_back(fmt::format("80450594: {:08X}", 0x60000000 + b));
    expected.push_back("804503E4: 00000000");
    EXPECT_EQ(stores, expected);
    const auto& calls = f.calls();
    ASSERT_EQ(calls.size(), k.tree ? 4u : 3u);
    EXPECT_EQ(calls[0].target, kLoadMotion);
    EXPECT_EQ(calls[0].arg(3), kFighter);
    EXPECT_EQ(calls[0].arg(4), kFighter);
    EXPECT_EQ(calls[0].arg(5), b);
    EXPECT_EQ(calls[0].lr, ftCo_8008A6D8 + 4);
    EXPECT_EQ(calls[1].target, kBlendRecord);
    EXPECT_EQ(calls[1].arg(3), kFighter);
    EXPECT_EQ(calls[1].arg(4), kRecords + 2 * b);
    EXPECT_EQ(calls[1].lr, ftCo_8008A6D8 + 8);
    if (k.tree) {
      EXPECT_EQ(calls[2].target, kStartAnim);
      EXPECT_EQ(calls[2].arg(3), kGObj);
      EXPECT_EQ(calls[2].farg(1), 0.0);
      EXPECT_EQ(calls[2].farg(2), 1.0);
      EXPECT_EQ(calls[2].farg(3), f64(0xF0 + b));
      EXPECT_EQ(calls[2].lr, ftCo_8008A6D8 + 12);
    }
    EXPECT_EQ(calls.back().target, kAnimStep);
    EXPECT_EQ(calls.back().arg(3), kGObj);
    EXPECT_EQ(calls.back().lr, ftCo_8008A6D8 + 16);
  }
}

TEST(Sub25bWaitAnim, HeldItemTest) {
  constexpr u32 kHoldKind = 0x8026B320;
  struct Case {
    u32 item, hold_kind, expected;
  };
  for (const Case& k : {Case{0, 3, 0}, Case{0x80449000, 2, 0}, Case{0x80449000, 3, 1}, Case{0x80449000, 0, 1}}) {
    SCOPED_TRACE(fmt::format("item {:#x} hold kind {}", k.item, k.hold_kind));
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftwaitanim");
    engine_smoke::plant_calls(f, ftCo_8008A698, {kHoldKind});
    f.stub(kHoldKind, [h = k.hold_kind](rt::Cpu& c) { c.regs.gpr[3] = h; });
    f.set_u32(kFighter + 0x1974, k.item);
    f.cpu().regs.gpr[3] = kFighter;
    f.call(ftCo_8008A698);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.expected);
    const auto calls = f.calls_to(kHoldKind);
    ASSERT_EQ(calls.size(), k.item ? 1u : 0u);
    if (k.item) {
      EXPECT_EQ(calls[0].arg(3), k.item);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub25b_tests
