// Drazen's one-step callbacks on the port fixture: each physics callback's
// one call with the GObj, the grab's collision callbacks handing their
// situation callback's address, the animation ends over the answer's high
// bits, and the bare returns that change nothing.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_drazen_forwarders_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Shared routines the callbacks pass on to. kFall here is the change into the falling state, the
// address the drop's tests call kCommonFall.
constexpr u32 kGroundPhysics = 0x80084F3C, kAirPhysics = 0x80084DB0, kAnimPhysics = 0x800850B4;
constexpr u32 kAirMotionPhysics = 0x80084EEC, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kChangeMotionState = 0x800693AC;

struct Forwarders : ft_state_test::FighterStateFixture {
  // Also built by tables of cases.
  void TestBody() override {}
  // The tables mix functions from four units, so each fixture registers all of them before a
  // function is looked up.
  Forwarders() {
    for (const char* u : {"vantor/ft/kinds/ftDrazen/ftdrazenspecialn", "vantor/ft/kinds/ftDrazen/ftdrazenspecials",
                          "vantor/ft/kinds/ftDrazen/ftdrazenspecialhi", "vantor/ft/kinds/ftDrazen/ftdrazenspeciallw"})
      f.register_unit(u);
  }
};

// Sixteen callbacks share four routines, so a wrong pairing is the likely slip. 0x801342A8 stands
// among ground callbacks but uses the air motion routine, as the situation changes from row to
// row.
TEST(DrazenForwarders, PhysicsCallOnceWithTheGObj) {
  struct Case {
    u32 fn, callee;
  } const cases[] = {
      {0x80135438, kGroundPhysics},    {0x80135458, kGroundPhysics},    {0x80135478, kGroundPhysics},
      {0x80135498, kAirPhysics},       {0x801354B8, kAirPhysics},       {0x801354D8, kAirPhysics},
      {0x80134224, kAnimPhysics},      {0x80134308, kAnimPhysics},      {0x80134328, kAnimPhysics},
      {0x80134288, kGroundPhysics},    {0x801342C8, kGroundPhysics},    {0x801342A8, kAirMotionPhysics},
      {0x801342E8, kAirMotionPhysics}, {0x80134348, kAirMotionPhysics}, {0x80134368, kAirMotionPhysics},
      {0x80134A00, kGroundPhysics},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    Forwarders t;
    t.plant(c.fn, {c.callee});
    t.f.cpu().regs.gpr[4] = 0x80808080;
    t.run(c.fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{c.callee}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    // The return address must be the one that follows the call site, which shows that the call is
    // made from inside the callback and not by jumping on to the routine.
    EXPECT_EQ(t.f.calls()[0].lr, t.site(c.fn, 0));
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

// The callback travels as a guest address in the second argument, so a wrong one would go
// unnoticed until the fighter lands or loses the ground. 0x80134478 and 0x801344A0 share a
// callback; that repeat is intended by the table.
TEST(DrazenForwarders, GrabCollisionHandsItsSituationCallback) {
  struct Case {
    u32 fn, routine, callback;
  } const cases[] = {{0x80134388, 0x8008403C, 0x8013319C}, {0x801343B0, 0x80082C74, 0x8013322C},
                     {0x801343D8, 0x800841B8, 0x801332C4}, {0x80134400, 0x80082C74, 0x80133324},
                     {0x80134428, 0x800841B8, 0x80133398}, {0x80134450, 0x80082C74, 0x801333F8},
                     {0x80134478, 0x800841B8, 0x80133484}, {0x801344A0, 0x800841B8, 0x80133484},
                     {0x801344C8, 0x80082C74, 0x801334E4}, {0x801344F0, 0x80082C74, 0x8013359C}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    Forwarders t;
    t.plant(c.fn, {c.routine});
    t.run(c.fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{c.routine}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[0].arg(4), c.callback);
  }
}

TEST(DrazenForwarders, AnimationEndsOverTheAnswer) {
  struct Case {
    u32 fn, end;
    // Chooses how the row is read. From 0 up, a state change to this state is expected and end is
    // unused; at -1, end is the routine to be called.
    int state;  // a state change instead of an end call, or -1
  } const cases[] = {
      {0x80134F48, 0, 342},    {0x8013507C, 0, 345},    {0x80135040, kIdle, -1}, {0x80135174, kFall, -1},
      {0x80133654, kIdle, -1}, {0x80133690, kFall, -1}, {0x801349C4, kIdle, -1},
  };
  for (const Case& c : cases) {
    // Any nonzero answer means the animation goes on. 0x80000000 catches a test for greater than
    // zero, 1 is the smallest count, and 0 alone ends it.
    for (const u32 answer : {0x80000000u, 1u, 0u}) {
      SCOPED_TRACE(c.fn);
      SCOPED_TRACE(answer);
      Forwarders t;
      const u32 next = c.state < 0 ? c.end : kChangeMotionState;
      t.plant(c.fn, {kFramesLeft, next});
      t.answer(kFramesLeft, answer);
      t.run(c.fn);
      // With frames left, the query must be the only call. At zero exactly one more follows, also
      // given the GObj.
      ASSERT_EQ(t.order(), answer ? (std::vector<u32>{kFramesLeft}) : (std::vector<u32>{kFramesLeft, next}));
      EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
      if (answer) {
        continue;
      }
      EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
      if (c.state >= 0) {
        const auto s = t.state_changes()[0];
        EXPECT_EQ(s.state, u32(c.state));
        EXPECT_EQ(s.flags, 0u);
        EXPECT_EQ(s.partner, 0u);
        EXPECT_EQ(s.frame, 0.0);
        EXPECT_EQ(s.rate, 1.0);
        EXPECT_EQ(s.blend, 0.0);
      }
    }
  }
}

// These slots do nothing, yet must exist so that calling them returns. Besides the absence of
// calls and stores, the stack pointer and the first argument must come back as they went in.
TEST(DrazenForwarders, BareReturnsChangeNothing) {
  for (const u32 fn : {0x801351B0u, 0x801352F0u, 0x801352F4u, 0x80135434u, 0x801339ACu, 0x801339B0u, 0x80135D78u,
                       0x80135D7Cu, 0x80132B38u}) {
    SCOPED_TRACE(fn);
    Forwarders t;
    // 0x80132B38 is the empty function among the base hooks, whose unit is not one of the four the
    // fixture registers.
    t.f.register_unit("vantor/ft/kinds/ftDrazen/ftdrazen");
    t.plant(fn, {});
    t.f.cpu().regs.gpr[3] = kGObj;
    const u32 sp = t.f.cpu().regs.gpr[1];
    t.run(fn);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(t.f.cpu().regs.gpr[1], sp);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], kGObj);
  }
}

}  // namespace
}  // namespace korv::game::ft_drazen_forwarders_test
