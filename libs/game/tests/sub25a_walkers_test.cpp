// The three pre-order walk steps of the fighter animation unit: child first,
// then sibling, then the climb through the ancestor table; the depth limit
// that reports and asserts.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25a_stores.h"

namespace korv::game::sub25a_walkers_test {
namespace {

constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kNodes = 0x80640000;
constexpr u32 kNodeWord = 0x80650000;
constexpr u32 kDepthWord = 0x80650004;

struct Walker {
  const char* name;
  u32 addr, child, sibling, table, line;
};
constexpr Walker kWalkers[] = {
    {"anim joints", 0x8006DBF4, 0x0, 0x4, 0x804590D8, 46},
    {"material anim joints", 0x8006DCF4, 0x0, 0x4, 0x80459150, 87},
    {"joint descriptors", 0x8006DE00, 0x8, 0xC, 0x804591C8, 128},
};

struct Walk : ::testing::Test {
  Walk() {
    f.register_unit("vantor/ft/ftanim");
    f.stub(kOSReport);
    f.stub(kAssert);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u32 node(u32 i) const { return kNodes + 0x40 * i; }
  // One step from (n, d); gives the words written back.
  std::pair<u32, u32> step(const Walker& w, u32 n, u32 d) {
    f.set_u32(kNodeWord, n);
    f.set_u32(kDepthWord, d);
    f.cpu().regs.gpr[3] = kNodeWord;
    f.cpu().regs.gpr[4] = kDepthWord;
    last_log = f.call(w.addr);
    return {word(kNodeWord), word(kDepthWord)};
  }
  testing::PortFixture f;
  mem::WriteLog last_log;
};

TEST_F(Walk, StepsInPreOrderAndClimbsThroughTheTable) {
  for (const Walker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    engine_smoke::plant_bl_calls(f, w.addr, {kOSReport, kAssert});
    // R(0) has children A(1) and B(2); A has child C(3); B has child D(4); R has no sibling.
    const u32 r = node(0), a = node(1), b = node(2), c = node(3), d = node(4), lone = node(5), s = node(6);
    f.set_u32(r + w.child, a);
    f.set_u32(a + w.sibling, b);
    f.set_u32(a + w.child, c);
    f.set_u32(b + w.child, d);
    f.set_u32(node(7) + w.sibling, s);

    EXPECT_EQ(step(w, r, 0), (std::pair<u32, u32>{a, 1}));
    EXPECT_EQ(word(w.table), r);
    EXPECT_EQ(step(w, a, 1), (std::pair<u32, u32>{c, 2}));
    EXPECT_EQ(word(w.table + 4), a);
    // C has neither: climb to slot 1 (A), whose sibling B is next, at depth 1.
    EXPECT_EQ(step(w, c, 2), (std::pair<u32, u32>{b, 1}));
    EXPECT_EQ(step(w, b, 1), (std::pair<u32, u32>{d, 2}));
    EXPECT_EQ(word(w.table + 4), b);
    // D: slot 1 (B) has no sibling, slot 0 (R) has none: the walk ends.
    EXPECT_EQ(step(w, d, 2), (std::pair<u32, u32>{0u, 0u}));
    // A lone node at depth 0 ends at once; both words are still written.
    EXPECT_EQ(step(w, lone, 0), (std::pair<u32, u32>{0u, 0u}));
    EXPECT_EQ(sub25a::stores_outside_stack(last_log),
              (std::vector<std::string>{"80650000: 00000000", "80650004: 00000000"}));
    // The root's own sibling is walked into at depth 0: nothing compares with the start.
    EXPECT_EQ(step(w, node(7), 0), (std::pair<u32, u32>{s, 0u}));
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(Walk, TheThirtiethDescentFillsSlotTwentyNineThenReportsAndAsserts) {
  for (const Walker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    testing::PortFixture g;
    g.register_unit("vantor/ft/ftanim");
    g.stub(kOSReport);
    g.stub(kAssert);
    engine_smoke::plant_bl_calls(g, w.addr, {kOSReport, kAssert});
    const u32 parent = node(29), child = node(30);
    g.set_u32(parent + w.child, child);
    g.set_u32(kNodeWord, parent);
    g.set_u32(kDepthWord, 29);
    g.cpu().regs.gpr[3] = kNodeWord;
    g.cpu().regs.gpr[4] = kDepthWord;
    g.call(w.addr);
    EXPECT_EQ(rt::read32(g.cpu(), w.table + 4 * 29), parent);
    ASSERT_EQ(g.calls().size(), 2u);
    const auto& report = g.calls()[0];
    EXPECT_EQ(report.target, kOSReport);
    EXPECT_EQ(report.arg(3), 0x803C0638u);
    EXPECT_FALSE(report.float_args());
    EXPECT_EQ(report.lr, w.addr + 4);
    const auto& assert_call = g.calls()[1];
    EXPECT_EQ(assert_call.target, kAssert);
    EXPECT_EQ(assert_call.arg(3), 0x803C0658u);
    EXPECT_EQ(assert_call.arg(4), w.line);
    EXPECT_EQ(assert_call.arg(5), 0x804D3A18u);
    EXPECT_EQ(assert_call.lr, w.addr + 8);
  }
}

TEST_F(Walk, DepthTwentyEightStillDescendsWithoutReport) {
  for (const Walker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    engine_smoke::plant_bl_calls(f, w.addr, {kOSReport, kAssert});
    f.set_u32(node(28) + w.child, node(29));
    EXPECT_EQ(step(w, node(28), 28), (std::pair<u32, u32>{node(29), 29u}));
    EXPECT_EQ(word(w.table + 4 * 28), node(28));
    EXPECT_TRUE(f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::sub25a_walkers_test
