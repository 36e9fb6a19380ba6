// Two of Lattik's neutral-aerial props on the port fixture: the common
// anatomy, the picked-up state and the landing state.
#include "held_prop_fixture.h"

namespace korv::game::held_prop_fixture {
namespace item_lattik_aerial_props_smoke_test {
namespace {

// Checks two held props against the same expectations, using a table of guest addresses for each
// and a fixture that runs the callbacks there. Each prop gets its own fixture, first for the
// shared anatomy and keep checks, then for the picked-up and landing callbacks. Those two run back
// to back on one call log.
constexpr Member kWhorrel{"vantor/it/kinds/itlattikwhorrel",
                          118,
                          0x802C6F40,
                          0x802C7044,
                          0x802C7074,
                          0x802C70C0,
                          0x802C70E0,
                          0x802C7180,
                          0x802C71EC,
                          0x8014B2E4,
                          0x8014B380};
constexpr Member kOmbrel{"vantor/it/kinds/itlattikombrel",
                         119,
                         0x802C720C,
                         0x802C7310,
                         0x802C7340,
                         0x802C738C,
                         0x802C73AC,
                         0x802C744C,
                         0x802C74B8,
                         0x8014B4D8,
                         0x8014B624};

struct Extra {
  Member m;
  u32 picked_up, landing;
};

TEST(LattikAerialProps, AnatomyPickedUpAndLanding) {
  for (const Extra& e : {Extra{kWhorrel, 0x802C7100, 0x802C7158}, Extra{kOmbrel, 0x802C73CC, 0x802C7424}}) {
    PropFixture p(e.m);
    p.check_common_anatomy();
    p.check_keep_check(e.m.anim);
    p.f.clear_calls();
    // Both words start nonzero so that a clear can be seen: picking the prop up must zero xDAC and
    // leave xDB0 alone.
    p.f.set_u32(kItem + item::xDAC, 9);
    p.f.set_u32(kItem + item::xDB0, 9);
    p.run(e.picked_up);
    EXPECT_EQ(p.w(kItem + item::xDAC), 0u);
    EXPECT_EQ(p.w(kItem + item::xDB0), 9u);
    EXPECT_EQ(p.state_entered(0), 0u);
    EXPECT_EQ(p.f.calls_to(kAnimOnce).size(), 1u);
    p.run(e.landing);
    // The log was not cleared after the pick-up, so the landing's state entry is the second one,
    // at index 1.
    EXPECT_EQ(p.state_entered(1), 1u);
  }
}

}  // namespace
}  // namespace item_lattik_aerial_props_smoke_test
}  // namespace korv::game::held_prop_fixture
