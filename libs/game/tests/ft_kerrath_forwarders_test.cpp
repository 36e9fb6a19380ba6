// Kerrath's one-step callbacks on the port fixture: each physics callback's
// one call with the GObj, the missile's animation ends over the answer's
// high bits, and the bare returns that change nothing.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_kerrath_forwarders_test {
namespace {

using ft_state_test::kGObj;

constexpr u32 kGroundPhysics = 0x80084F3C, kAirMotionPhysics = 0x80084EEC, kFramesLeft = 0x8006F238;
constexpr u32 kIdle = 0x8008A2BC, kFall = 0x800CC730;

// The TEST bodies build this directly, once per case, so no call or memory from one case can reach
// the next. gtest leaves TestBody pure virtual, hence the empty override that makes the type
// constructible.
struct Forwarders : ft_state_test::FighterStateFixture {
  // Also built by tables of cases.
  void TestBody() override {}
  Forwarders() {
    for (const char* u : {"vantor/ft/kinds/ftKerrath/ftkerrathspecialn", "vantor/ft/kinds/ftKerrath/ftkerrathspecials",
                          "vantor/ft/kinds/ftKerrath/ftkerrathspeciallw1"})
      f.register_unit(u);
  }
};

TEST(KerrathForwarders, PhysicsCallOnceWithTheGObj) {
  struct Case {
    u32 fn, callee;
  } const cases[] = {{0x80129C88, kGroundPhysics}, {0x80129CA8, kGroundPhysics},    {0x80129CC8, kGroundPhysics},
                     {0x80129CE8, kGroundPhysics}, {0x80129D08, kAirMotionPhysics}, {0x80129D28, kAirMotionPhysics},
                     {0x8012A400, kGroundPhysics}, {0x8012A560, kGroundPhysics}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    Forwarders t;
    t.plant(c.fn, {c.callee});
    t.run(c.fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{c.callee}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    // The link register must hold the return address of the routine's one call site, so a plain
    // jump to the callee would fail here.
    EXPECT_EQ(t.f.calls()[0].lr, t.site(c.fn, 0));
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST(KerrathForwarders, MissileAnimationEndsOverTheAnswer) {
  struct Case {
    u32 fn, end;
  } const cases[] = {{0x8012A380, kIdle}, {0x8012A3BC, kFall}, {0x8012A4E0, kIdle}, {0x8012A51C, kFall}};
  for (const Case& c : cases) {
    // The top bit alone must count as frames left. A test narrowed to the low bits, or made as a
    // signed greater-than-zero, would end the move too early for 0x80000000.
    for (const u32 answer : {0x80000000u, 1u, 0u}) {
      SCOPED_TRACE(c.fn);
      SCOPED_TRACE(answer);
      Forwarders t;
      t.plant(c.fn, {kFramesLeft, c.end});
      t.answer(kFramesLeft, answer);
      t.run(c.fn);
      ASSERT_EQ(t.order(), answer ? (std::vector<u32>{kFramesLeft}) : (std::vector<u32>{kFramesLeft, c.end}));
      for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    }
  }
}

// The whole write log must be empty here, not just the part inside the fighter record. An
// unchanged r1 shows that no stack frame stays behind, and r3 still holding the GObj shows that no
// result is set.
TEST(KerrathForwarders, BareReturnsChangeNothing) {
  for (const u32 fn : {0x80129B18u, 0x80129C78u, 0x80129C7Cu, 0x80129C80u, 0x80129C84u, 0x8012A3F8u, 0x8012A3FCu,
                       0x8012A558u, 0x8012A55Cu, 0x8012B3A4u}) {
    SCOPED_TRACE(fn);
    Forwarders t;
    t.plant(fn, {});
    const u32 sp = t.f.cpu().regs.gpr[1];
    t.run(fn);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(t.f.cpu().regs.gpr[1], sp);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], kGObj);
  }
}

}  // namespace
}  // namespace korv::game::ft_kerrath_forwarders_test
