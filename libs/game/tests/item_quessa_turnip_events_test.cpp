// The turnip's removal and departure callbacks on the port fixture: the
// shared remove-at-once routine, the destruction that tells the puller, and
// the departure event that forgets the puller before the item core's own
// references. Each checks its callees' arguments, its frame and its stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_quessa_turnip_events_test {
namespace item_quessa_turnip_events_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kPuller = 0x80650000;

constexpr u32 kUnsetVeg = 0x8011CF84, kRemove = 0x8026A8EC, kForget = 0x8026B894;
constexpr u32 kRemoveNow = 0x802BD45C, kDestroyed = 0x802BD47C, kEvtUnk = 0x802BDA08;

struct QuessaTurnipEvents : ::testing::Test {
  QuessaTurnipEvents() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + 0x518, 0x80659990);
    f.stub(kUnsetVeg, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
    f.stub(kRemove, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
    f.stub(kForget, [this](rt::Cpu& c) { puller_seen_by_forget = rt::read32(c, kItem + 0xDE4); });
    f.register_unit("vantor/it/kinds/itquessaturnip");
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Runs `function` with r3 = the turnip; the stores it made off the stack.
  std::vector<std::string> run(u32 function) {
    sp_before = f.cpu().regs.gpr[1];
    f.cpu().regs.gpr[3] = kGObj;
    const auto log = f.call(function);
    mem::WriteLog outside;
    for (const auto& e : log)
      if (e.addr < sp_before - 0x1000 || e.addr >= testing::kStackTop) outside.push_back(e);
    return testing::store_texts(outside);
  }
  u32 sp_before = 0, puller_seen_by_forget = 0;
  testing::PortFixture f;
};

TEST_F(QuessaTurnipEvents, RemoveNowRemovesTheItemAndWritesNothing) {
  const auto stores = run(kRemoveNow);
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kRemove}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].sp, sp_before - 8);
  EXPECT_TRUE(stores.empty());
  EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
}

TEST_F(QuessaTurnipEvents, DestroyedTellsThePullerOnlyWhileThereIsOne) {
  struct Case {
    u32 puller;
    bool told;
  };
  for (const Case c : {Case{kPuller, true}, Case{0x00000004, true}, Case{0x80000000, true}, Case{0, false}}) {
    SCOPED_TRACE(c.puller);
    f.clear_calls();
    f.set_u32(kItem + 0xDE4, c.puller);
    const auto stores = run(kDestroyed);
    if (c.told) {
      ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kUnsetVeg}));
      EXPECT_EQ(f.calls()[0].arg(3), c.puller);
      EXPECT_EQ(f.calls()[0].sp, sp_before - 8);
    } else {
      EXPECT_TRUE(f.calls().empty());
    }
    // The slot is the fighter's to clear; the item's word stays.
    EXPECT_TRUE(stores.empty());
    EXPECT_EQ(w(kItem + 0xDE4), c.puller);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(QuessaTurnipEvents, DepartureClearsThePullerWhenNamedThenForgetsTheGObj) {
  struct Case {
    u32 departing;
    bool clears;
  };
  for (const Case c : {Case{kPuller, true}, Case{kPuller + 4, false}, Case{kPuller & 0x7FFFFFFF, false}, Case{0, false},
                       Case{kGObj, false}}) {
    SCOPED_TRACE(c.departing);
    f.clear_calls();
    f.set_u32(kItem + 0xDE4, kPuller);
    puller_seen_by_forget = 0xFFFFFFFF;
    f.cpu().regs.gpr[4] = c.departing;
    const auto stores = run(kEvtUnk);
    ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kForget}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), c.departing);
    EXPECT_EQ(f.calls()[0].sp, sp_before - 8);
    // The puller is cleared before the item core forgets the GObj.
    EXPECT_EQ(puller_seen_by_forget, c.clears ? 0u : kPuller);
    EXPECT_EQ(w(kItem + 0xDE4), c.clears ? 0u : kPuller);
    EXPECT_EQ(stores.size(), c.clears ? 1u : 0u);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

}  // namespace
}  // namespace item_quessa_turnip_events_test
}  // namespace korv::game::item_quessa_turnip_events_test
