// Switching an item's hit capsules on and off on the port fixture: the
// capsules each function hands the state setters, the four refreshes and
// their sites, the two flag bits (alone, and when against the calls), and
// the first positioning of a capsule switched on by index from each state.
#include <gtest/gtest.h>

#include <vector>

#include "game/tests/item_core35.h"

namespace korv::game::item_core35::capsule_switch {
namespace {

using item_smoke::plant;

constexpr u32 kOffOne = 0x80272560, kOffAll = 0x802725D4, kOnOne = 0x80272674, kOnAll = 0x80272784;
constexpr u32 kStateOff = 0x80008428, kStateOn = 0x80008434;  // lbColl_80008428 / lbColl_80008434
constexpr u32 kWorldPos = 0x8000B1CC;                          // lb_8000B1CC
constexpr u32 kRefresh = 0x8027129C;                           // it_8027129C
constexpr u32 kFlagsDAA = kItem + 0xDAA, kFlagsDCA = kItem + 0xDCA;

struct Flags {
  u8 daa, dca;
};

struct Rig {
  testing::PortFixture f;
  std::vector<Flags> flags_at_refresh;
  Rig() {
    f.register_unit("vantor/it/it_2725");
    item_core35::link_item(f);
    f.stub(kStateOff, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], 0); });
    f.stub(kStateOn, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], 1); });
    f.stub(kRefresh, [this](rt::Cpu& c) {
      flags_at_refresh.push_back({rt::read8(c, kFlagsDAA), rt::read8(c, kFlagsDCA)});
    });
    // The world position of the offset: a mark of the joint and offset.
    f.stub(kWorldPos, [](rt::Cpu& c) {
      const u32 out = c.regs.gpr[5];
      rt::write32(c, out, c.regs.gpr[3]);
      rt::write32(c, out + 4, c.regs.gpr[4]);
      rt::write32(c, out + 8, 0x3F8CCCCD);
    });
    // A loop over the four capsules is one call site in the guest code.
    plant(f, kOffOne, {kStateOff, kRefresh});
    plant(f, kOffAll, {kStateOff, kRefresh});
    plant(f, kOnOne, {kStateOn, kWorldPos, kWorldPos});
    plant(f, kOnAll, {kStateOn, kRefresh});
    for (u32 i = 0; i < 4; ++i) f.set_u32(capsule(i), 3);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  mem::WriteLog run(u32 fn, u32 index = 0) {
    cpu().regs.gpr[3] = kGObj;
    cpu().regs.gpr[4] = index;
    return f.call(fn);
  }
  // The refreshes: GObj and index 0..3 in order, from the site of the loop.
  void expect_four_refreshes(u32 fn) {
    const auto refreshes = f.calls_to(kRefresh);
    ASSERT_EQ(refreshes.size(), 4u);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(refreshes[i].arg(3), kGObj);
      EXPECT_EQ(refreshes[i].arg(4), i);
      EXPECT_EQ(refreshes[i].lr, site(fn, 1));
    }
  }
};

TEST(CapsuleSwitch, OneOffClearsTheStartedBitAloneAndRefreshesAllFour) {
  for (const u32 index : {0u, 2u, 3u}) {
    SCOPED_TRACE(index);
    Rig r;
    r.f.set_u8(kFlagsDAA, 0xFF);
    r.f.set_u8(kFlagsDCA, 0x5A);
    r.run(kOffOne, index);
    const auto offs = r.f.calls_to(kStateOff);
    ASSERT_EQ(offs.size(), 1u);
    EXPECT_EQ(offs[0].arg(3), capsule(index));
    EXPECT_EQ(offs[0].lr, site(kOffOne, 0));
    EXPECT_EQ(rt::read32(r.cpu(), capsule(index)), 0u);
    EXPECT_EQ(rt::read32(r.cpu(), capsule(index == 0 ? 1 : 0)), 3u);
    r.expect_four_refreshes(kOffOne);
    EXPECT_EQ(rt::read8(r.cpu(), kFlagsDAA), 0xDF);
    EXPECT_EQ(rt::read8(r.cpu(), kFlagsDCA), 0x5A);  // the capsules-on bit stays
    // The bit is already clear when the refreshes run.
    for (const Flags& fl : r.flags_at_refresh) EXPECT_EQ(fl.daa, 0xDF);
    EXPECT_EQ(r.f.calls().size(), 5u);
  }
}

TEST(CapsuleSwitch, AllOffSetsEveryStateAndClearsBothBitsAfterTheRefreshes) {
  struct Case {
    u32 state;
    u8 daa, dca;
  };
  // All off already, and running: the refreshes and both bits either way.
  for (const Case& k : {Case{0, 0x20, 0x02}, Case{3, 0xA7, 0xFF}, Case{2, 0x00, 0x00}}) {
    SCOPED_TRACE(k.state);
    Rig r;
    for (u32 i = 0; i < 4; ++i) r.f.set_u32(capsule(i), k.state);
    r.f.set_u8(kFlagsDAA, k.daa);
    r.f.set_u8(kFlagsDCA, k.dca);
    r.run(kOffAll);
    const auto offs = r.f.calls_to(kStateOff);
    ASSERT_EQ(offs.size(), 4u);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(offs[i].arg(3), capsule(i));
      EXPECT_EQ(offs[i].lr, site(kOffAll, 0));
      EXPECT_EQ(rt::read32(r.cpu(), capsule(i)), 0u);
    }
    r.expect_four_refreshes(kOffAll);
    // The bits change after the refreshes, and only they change.
    for (const Flags& fl : r.flags_at_refresh) {
      EXPECT_EQ(fl.daa, k.daa);
      EXPECT_EQ(fl.dca, k.dca);
    }
    EXPECT_EQ(rt::read8(r.cpu(), kFlagsDAA), k.daa & ~0x20);
    EXPECT_EQ(rt::read8(r.cpu(), kFlagsDCA), k.dca & ~0x02);
    EXPECT_EQ(r.f.calls().size(), 8u);
  }
}

TEST(CapsuleSwitch, AllOnSetsTheOnBitBeforeTheRefreshes) {
  Rig r;
  r.f.set_u8(kFlagsDAA, 0x11);
  r.f.set_u8(kFlagsDCA, 0x40);
  for (u32 i = 0; i < 4; ++i) r.f.set_u32(capsule(i), 0);
  r.run(kOnAll);
  const auto ons = r.f.calls_to(kStateOn);
  ASSERT_EQ(ons.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(ons[i].arg(3), capsule(i));
    EXPECT_EQ(ons[i].lr, site(kOnAll, 0));
    EXPECT_EQ(rt::read32(r.cpu(), capsule(i)), 1u);
  }
  r.expect_four_refreshes(kOnAll);
  for (const Flags& fl : r.flags_at_refresh) EXPECT_EQ(fl.dca, 0x42);
  EXPECT_EQ(rt::read8(r.cpu(), kFlagsDCA), 0x42);
  EXPECT_EQ(rt::read8(r.cpu(), kFlagsDAA), 0x11);  // the refresh sets the started bit, not this function
  EXPECT_EQ(r.f.calls().size(), 8u);
}

// One capsule on by index, from the state the state word holds after the
// state setter: 1 in play (the setter stores 1), 2 and 3 when it does not.
struct OnOneCase {
  u32 state_after_setter;
  u32 final_state;
  bool positioned;   // lb_8000B1CC called
  bool first_site;   // from the call of the running states (else the state-1 call)
  bool started_bit;  // +0xDAA mask 0x20 set
};

TEST(CapsuleSwitch, OneOnPositionsTheCapsuleByItsState) {
  const OnOneCase cases[] = {
      {1, 2, true, false, true},
      {2, 3, true, true, false},
      {3, 3, true, true, false},
      {0, 0, false, false, false},
      {7, 7, false, false, false},
  };
  for (const OnOneCase& k : cases) {
    SCOPED_TRACE(k.state_after_setter);
    testing::PortFixture g;
    g.register_unit("vantor/it/it_2725");
    item_core35::link_item(g);
    const u32 cap = capsule(2);
    g.stub(kStateOn, [k](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], k.state_after_setter); });
    g.stub(kWorldPos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], 0x41200000);
      rt::write32(c, c.regs.gpr[5] + 4, 0xC1200000);
      rt::write32(c, c.regs.gpr[5] + 8, 0x3F000000);
    });
    plant(g, kOnOne, {kStateOn, kWorldPos, kWorldPos});
    g.set_u32(cap + 0x48, 0x80A45000);
    for (u32 n = 0; n < 3; ++n) {
      g.set_u32(cap + 0x4C + 4 * n, 0x40000000 + n);  // last current position
      g.set_u32(cap + 0x58 + 4 * n, 0x50000000 + n);  // the one before
    }
    g.set_u8(kFlagsDAA, 0x81);
    g.set_u8(kFlagsDCA, 0x80);
    g.cpu().regs.gpr[3] = kGObj;
    g.cpu().regs.gpr[4] = 2;
    g.call(kOnOne);
    rt::Cpu& c = g.cpu();
    const auto on = g.calls_to(kStateOn);
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(on[0].arg(3), cap);
    EXPECT_EQ(on[0].lr, site(kOnOne, 0));
    EXPECT_EQ(rt::read8(c, kFlagsDCA), 0x82);
    EXPECT_EQ(rt::read8(c, kFlagsDAA), k.started_bit ? 0xA1 : 0x81);
    EXPECT_EQ(rt::read32(c, cap), k.final_state);
    const auto pos = g.calls_to(kWorldPos);
    ASSERT_EQ(pos.size(), k.positioned ? 1u : 0u);
    if (!k.positioned) {
      for (u32 n = 0; n < 3; ++n) EXPECT_EQ(rt::read32(c, cap + 0x58 + 4 * n), 0x50000000 + n);
      continue;
    }
    EXPECT_EQ(pos[0].arg(3), 0x80A45000u);
    EXPECT_EQ(pos[0].arg(4), cap + 0x10);
    EXPECT_EQ(pos[0].arg(5), cap + 0x4C);
    EXPECT_EQ(pos[0].lr, site(kOnOne, k.first_site ? 1 : 2));
    // The current position is the new one; the previous is the last current
    // (running) or the new one as well (first positioning).
    EXPECT_EQ(rt::read32(c, cap + 0x4C), 0x41200000u);
    EXPECT_EQ(rt::read32(c, cap + 0x50), 0xC1200000u);
    EXPECT_EQ(rt::read32(c, cap + 0x54), 0x3F000000u);
    if (k.first_site) {
      for (u32 n = 0; n < 3; ++n) EXPECT_EQ(rt::read32(c, cap + 0x58 + 4 * n), 0x40000000 + n);
    } else {
      EXPECT_EQ(rt::read32(c, cap + 0x58), 0x41200000u);
      EXPECT_EQ(rt::read32(c, cap + 0x5C), 0xC1200000u);
      EXPECT_EQ(rt::read32(c, cap + 0x60), 0x3F000000u);
    }
    EXPECT_TRUE(g.calls_to(kRefresh).empty());
  }
}

TEST(CapsuleSwitch, OneOnRestartsARunningCapsuleFromItsNewPosition) {
  // In play the setter stores 1: a running capsule's previous position
  // becomes the new current position, not the position it had before.
  Rig r;
  const u32 cap = capsule(1);
  r.f.set_u32(cap + 0x48, 0x80A46000);
  r.f.set_u32(cap + 0x58, 0x11111111);
  r.f.set_u32(cap + 0x4C, 0x22222222);
  r.run(kOnOne, 1);
  rt::Cpu& c = r.cpu();
  EXPECT_EQ(rt::read32(c, cap), 2u);
  EXPECT_EQ(rt::read32(c, cap + 0x4C), 0x80A46000u);  // the stand-in's mark
  EXPECT_EQ(rt::read32(c, cap + 0x58), 0x80A46000u);
  EXPECT_EQ(rt::read32(c, cap + 0x5C), cap + 0x10);
  EXPECT_EQ(rt::read32(c, cap + 0x60), 0x3F8CCCCDu);
  EXPECT_EQ(rt::read8(c, kFlagsDAA), 0x20);
  EXPECT_EQ(rt::read8(c, kFlagsDCA), 0x02);
}

}  // namespace
}  // namespace korv::game::item_core35::capsule_switch
