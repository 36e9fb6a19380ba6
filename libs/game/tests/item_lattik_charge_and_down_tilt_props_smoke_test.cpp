// Lattik's charged forward-attack prop and down-tilt prop on the port
// fixture: the common anatomy, the frame-3 reveal and charge freeze, and the
// marked-frame burst.
#include "held_prop_fixture.h"

namespace korv::game::held_prop_fixture {
namespace item_lattik_charge_and_down_tilt_props_smoke_test {
namespace {

// Checks two held props whose animation callbacks do more than the shared anatomy: one reveals its
// model and freezes while charging, the other fires an effect when a marker word is set. Both are
// hidden on pick-up, so the tests run the picked-up callback before the animation callback. Calls
// pile up in the log between runs, and the tests use this to show that a second run adds nothing.
constexpr Member kZerrow{"vantor/it/kinds/itlattikzerrow",
                         116,
                         0x802C68F8,
                         0x802C69FC,
                         0x802C6A2C,
                         0x802C6A78,
                         0x802C6A98,
                         0x802C6B20,
                         0x802C6C18,
                         0x8014A904,
                         0x8014A9F0};
constexpr Member kDrunnel{"vantor/it/kinds/itlattikdrunnel",
                          115,
                          0x802C65E4,
                          0x802C66E8,
                          0x802C6718,
                          0x802C6764,
                          0x802C6784,
                          0x802C6808,
                          0x802C68D8,
                          0x8014AC40,
                          0x8014AD98};
constexpr u32 kZerrowPickedUp = 0x802C6AB8, kDrunnelPickedUp = 0x802C67A4;

TEST(LattikChargeAndDownTiltProps, CommonAnatomy) {
  for (const Member& m : {kZerrow, kDrunnel}) {
    PropFixture p(m);
    p.check_common_anatomy();
    p.check_keep_check(m.anim);
  }
}

TEST(LattikChargeAndDownTiltProps, ZerrowShowsAtFrameThreeAndFreezesWhileCharging) {
  PropFixture p(kZerrow);
  p.f.set_u32(kItem + item::xDAC, 5);
  p.run(kZerrowPickedUp);
  EXPECT_EQ(p.w(kItem + item::xDAC), 0u);
  EXPECT_EQ(p.f.calls_to(kHide).size(), 1u);
  EXPECT_EQ(p.state_entered(), 0u);
  // Drops the pick-up's calls so that the counts below cover the animation callback alone.
  p.f.clear_calls();
  p.f.set_f32(kItem + item::anim_frame, 3.0f);
  // A nonzero rate is needed here, because the rate call is made only when the value changes, in
  // this case from 1 to 0.
  p.f.set_f32(kItem + item::anim_rate, 1.0f);
  p.charging = 1;
  EXPECT_EQ(p.run(kZerrow.anim), 0u);
  EXPECT_EQ(p.f.calls_to(kShow).size(), 1u);
  EXPECT_EQ(p.single(kItem + item::anim_rate), 0.0f);
  EXPECT_EQ(p.f.calls_to(kRate).at(0).farg(1), 0.0);
  p.run(kZerrow.anim);
  EXPECT_EQ(p.f.calls_to(kRate).size(), 1u);  // unchanged: no call
}

TEST(LattikChargeAndDownTiltProps, DrunnelBurstsOnTheMarkedFrame) {
  PropFixture p(kDrunnel);
  p.run(kDrunnelPickedUp);
  EXPECT_EQ(p.f.calls_to(kHide).size(), 1u);
  // The marker is set by hand; the animation callback consumes it, writing 0 back when it fires
  // the burst.
  p.f.set_u32(kItem + item::xDAC, 1);
  EXPECT_EQ(p.run(kDrunnel.anim), 0u);
  EXPECT_EQ(p.w(kItem + item::xDAC), 0u);
  EXPECT_EQ(p.f.calls_to(kJointPos).at(0).arg(3), kChild);
  const auto burst = p.f.calls_to(kBurst).at(0);
  EXPECT_EQ(burst.arg(4), 120u);
  EXPECT_EQ(burst.farg(1), 3.0);
  p.run(kDrunnel.anim);
  // The count is cumulative, so staying at 1 means the second run found the marker cleared and did
  // not burst again.
  EXPECT_EQ(p.f.calls_to(kBurst).size(), 1u);
}

}  // namespace
}  // namespace item_lattik_charge_and_down_tilt_props_smoke_test
}  // namespace korv::game::held_prop_fixture
