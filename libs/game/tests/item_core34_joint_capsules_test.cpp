// The item's joint-capsule process and its ground event on the port
// fixture: the count taken before the item-collision step, the arguments of
// each capsule's update re-read per entry, no update for a zero or negative
// count, and the kind's event callback marking that it ran.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::item_core34_tests {
namespace {

using item_smoke::kCallback;
using sub26_tests::store8;

constexpr u32 Item_8026A788 = 0x8026A788;
constexpr u32 Item_8026ADC0 = 0x8026ADC0;
constexpr u32 it_80272304 = 0x80272304;
constexpr u32 lb_8001044C = 0x8001044C;

constexpr u32 kGObj = 0x80640000, kItem = 0x80540000, kLogic = 0x80550000;
constexpr u32 kEvent = 0x80C00000;

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/item");
    item_smoke::plant(f, Item_8026A788, {it_80272304, lb_8001044C});
    item_smoke::plant(f, Item_8026ADC0, {kCallback});
    // The collision step changes the count and the sphere byte; only the
    // byte's change counts.
    f.stub(it_80272304, [](rt::Cpu& c) {
      rt::write32(c, kItem + 0x374, 9);
      rt::write8(c, kItem + 0xB68, 0x44);
    });
    f.stub(lb_8001044C);
    f.stub(kEvent);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xB8, kLogic);
    for (u32 i = 0; i < 10; ++i) f.set_u32(kItem + 0xD4 + 28 * i, 0x100 + i);
  }
  testing::PortFixture f;
};

TEST(ItemCore34JointCapsules, EachCapsuleOfTheFramesCountIsUpdated) {
  for (const u32 count : {3u, 1u, 0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(count);
    Scene s;
    s.f.set_u32(kItem + 0x374, count);
    s.f.cpu().regs.gpr[3] = kGObj;
    s.f.call(Item_8026A788);
    const auto& calls = s.f.calls();
    const u32 updates = i32(count) > 0 ? count : 0;
    ASSERT_EQ(calls.size(), 1 + updates);
    EXPECT_EQ(calls[0].target, it_80272304);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].lr, Item_8026A788 + 4);
    for (u32 i = 0; i < updates; ++i) {
      const testing::StubCall& u = calls[1 + i];
      EXPECT_EQ(u.target, lb_8001044C);
      EXPECT_EQ(u.arg(3), kItem + 0xDC + 28 * i);
      EXPECT_EQ(u.arg(4), kItem + 0xB6C);
      EXPECT_EQ(u.arg(5), 0x44u);
      EXPECT_EQ(u.arg(6), 0u);
      EXPECT_EQ(u.arg(7), 0x100 + i);
      EXPECT_EQ(u.arg(8), 0u);
      EXPECT_EQ(u.arg(9), 1u);
      EXPECT_EQ(u.farg(1), 0.0);
      EXPECT_EQ(u.lr, Item_8026A788 + 8);
    }
  }
}

TEST(ItemCore34JointCapsules, TheGroundEventRunsTheKindsCallbackAndMarksIt) {
  for (const u32 slot : {kEvent | 2, 0u}) {
    SCOPED_TRACE(slot);
    Scene s;
    s.f.set_u32(kLogic + 0x20, slot);
    s.f.set_u8(kItem + 0xDCB, 0x5A);
    s.f.cpu().regs.gpr[3] = kGObj;
    const auto stores = sub26_tests::fighter_stores(s.f.call(Item_8026ADC0));
    if (slot == 0) {
      EXPECT_TRUE(stores.empty());
      EXPECT_TRUE(s.f.calls().empty());
      continue;
    }
    EXPECT_EQ(stores, (std::vector<std::string>{store8(kItem + 0xDCB, 0x5B)}));
    ASSERT_EQ(s.f.calls().size(), 1u);
    EXPECT_EQ(s.f.calls()[0].target, kEvent);
    EXPECT_EQ(s.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(s.f.calls()[0].lr, Item_8026ADC0 + 4);
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
