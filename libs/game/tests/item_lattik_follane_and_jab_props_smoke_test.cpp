// Lattik's third neutral-aerial prop and jab prop on the port fixture: the
// common anatomy, the frame-30 end and landing, the jab's state setters,
// its picked-up choice and its end-of-animation state.
#include "held_prop_fixture.h"

namespace korv::game::held_prop_fixture {
namespace item_lattik_follane_and_jab_props_smoke_test {
namespace {

// The addresses run spawn, destroyed, remove, enter hitlag, exit hitlag, animation, EvtUnk,
// release hook and keep check. The picked-up callback is not part of the row and has its own
// constant below.
constexpr Member kFollane{"vantor/it/kinds/itlattikfollane",
                          117,
                          0x802C6C38,
                          0x802C6D3C,
                          0x802C6D6C,
                          0x802C6DB8,
                          0x802C6DD8,
                          0x802C6E8C,
                          0x802C6F20,
                          0x8014B0F0,
                          0x8014B18C};
constexpr Member kPlumwick{"vantor/it/kinds/itlattikplumwick",
                           114,
                           0x802C61F4,
                           0x802C62F8,
                           0x802C6328,
                           0x802C6374,
                           0x802C6394,
                           0x802C64D0,
                           0x802C65C4,
                           0x8014BF48,
                           0x8014C034};
constexpr u32 kFollanePickedUp = 0x802C6DF8, kFollaneLanding = 0x802C6E50;
constexpr u32 kPlumwickPickedUp = 0x802C63B4, kPlumwickAnimEnd = 0x802C653C, kCheckAttack11 = 0x8014C05C;
// The order matters: the setter at index i is expected to enter state i.
constexpr u32 kSetters[] = {0x802C6430, 0x802C6458, 0x802C6480, 0x802C64A8};

TEST(LattikFollaneAndJabProps, CommonAnatomy) {
  for (const Member& m : {kFollane, kPlumwick}) {
    PropFixture p(m);
    p.check_common_anatomy();
    p.check_keep_check(m.anim);
  }
}

TEST(LattikFollaneAndJabProps, FollaneEndsAtFrameThirtyAndHidesOnLanding) {
  PropFixture p(kFollane);
  // Calls pile up across these runs, so state_entered(0) reads the picked-up entry and
  // state_entered(1) the one made by landing.
  p.run(kFollanePickedUp);
  EXPECT_EQ(p.state_entered(0), 0u);
  p.run(kFollaneLanding);
  EXPECT_EQ(p.f.calls_to(kHide).size(), 1u);
  EXPECT_EQ(p.state_entered(1), 1u);
  // At frame 30 the callback returns 1 and calls the release hook without asking the keep check,
  // so the end of the animation does not depend on the owner's answer.
  p.f.set_f32(kItem + item::anim_frame, 30.0f);
  EXPECT_EQ(p.run(kFollane.anim), 1u);
  EXPECT_EQ(p.f.calls_to(kFollane.release_hook).size(), 1u);
  EXPECT_TRUE(p.f.calls_to(kFollane.keep_check).empty());
}

TEST(LattikFollaneAndJabProps, JabStatesFollowTheOwner) {
  PropFixture p(kPlumwick);
  // A non-zero answer makes the picked-up callback enter state 1 instead of state 0.
  p.f.stub(kCheckAttack11, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  p.run(kPlumwickPickedUp);
  EXPECT_EQ(p.state_entered(0), 1u);
  for (u32 i = 0; i < 4; ++i) {
    p.run(kSetters[i]);
    EXPECT_EQ(p.state_entered(1 + i), i);
  }
  // Clearing restarts the index, so state_entered(0) below is the animation-end entry into state
  // 2. The return value 0 means the prop is kept.
  p.f.clear_calls();
  p.anim_running = 0;
  EXPECT_EQ(p.run(kPlumwickAnimEnd), 0u);
  EXPECT_EQ(p.state_entered(0), 2u);
}

}  // namespace
}  // namespace item_lattik_follane_and_jab_props_smoke_test
}  // namespace korv::game::held_prop_fixture
