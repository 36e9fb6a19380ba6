// Lattik's down-special bucket and the pan of Puvel's copied cooking move on
// the port fixture: the common anatomy and the picked-up states.
#include "held_prop_fixture.h"

namespace korv::game::held_prop_fixture {
namespace item_lattik_bucket_and_pan_props_smoke_test {
namespace {

// Checks two held props that share the common anatomy but differ in what happens when they are
// picked up. The first test runs the shared checks on both address tables. The second gives each
// prop its own fixture, so the memory and calls of one cannot affect the other.
constexpr Member kSkeffo{"vantor/it/kinds/itlattikskeffo",
                         121,
                         0x802C7D60,
                         0x802C7E64,
                         0x802C7E94,
                         0x802C7EE0,
                         0x802C7F00,
                         0x802C7FAC,
                         0x802C8018,
                         0x8014CC9C,
                         0x8014CD98};
constexpr Member kPan{"vantor/it/kinds/itpuvellattiktrovanpan",
                      156,
                      0x802C74D8,
                      0x802C75DC,
                      0x802C760C,
                      0x802C7658,
                      0x802C7678,
                      0x802C76E8,
                      0x802C7754,
                      0x8010D074,
                      0x8010D160};
constexpr u32 kSkeffoPickedUp = 0x802C7F20, kPanPickedUp = 0x802C7698;

TEST(LattikBucketAndPanProps, CommonAnatomy) {
  for (const Member& m : {kSkeffo, kPan}) {
    PropFixture p(m);
    p.check_common_anatomy();
    p.check_keep_check(m.anim);
  }
}

TEST(LattikBucketAndPanProps, PickedUpStates) {
  PropFixture s(kSkeffo);
  // Has to be set before the callback runs, as it is the condition under which collision mode 1
  // and state 1 are expected.
  s.airborne = 1;
  s.run(kSkeffoPickedUp);
  EXPECT_EQ(s.w(kItem + item::coll_mode), 1u);
  EXPECT_EQ(s.state_entered(), 1u);
  PropFixture p(kPan);
  // Unlike props whose pick-up clears this word, the pan must keep it; starting from 4 tells a
  // kept value from a cleared one.
  p.f.set_u32(kItem + item::xDAC, 4);
  p.run(kPanPickedUp);
  EXPECT_EQ(p.w(kItem + item::xDAC), 4u);
  EXPECT_EQ(p.state_entered(), 0u);
  EXPECT_EQ(p.f.calls_to(kAnimOnce).size(), 1u);
}

}  // namespace
}  // namespace item_lattik_bucket_and_pan_props_smoke_test
}  // namespace korv::game::held_prop_fixture
