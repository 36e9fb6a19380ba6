// The per-frame procs of the winner mark and the place badges on the port
// fixture: each animates the joint attached to its object, from its own call
// site, and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::results_mark_procs {
namespace {

constexpr u32 kWinnerMarkProc = 0x80176BCC, kBadgeProc = 0x80176D18, TUL_JObjAnimAll = 0x80370928;
constexpr u32 kGObj = 0x80A40000, kJoint = 0x80A41000;

TEST(ResultsMarkProcs, EachAnimatesItsObjectsJoint) {
  for (const u32 proc : {kWinnerMarkProc, kBadgeProc}) {
    SCOPED_TRACE(proc == kBadgeProc ? "badge" : "winner mark");
    testing::PortFixture f;
    f.register_unit("vantor/gm/gmresult");
    stub_and_plant(f, proc, {TUL_JObjAnimAll});
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, 0x80A42000);  // user data, not the joint
    f.cpu().regs.gpr[3] = kGObj;
    const auto stores = testing::store_texts(f.call(proc));
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, TUL_JObjAnimAll);
    EXPECT_EQ(f.calls()[0].arg(3), kJoint);
    EXPECT_EQ(f.calls()[0].lr, proc + 4);
    // Only its own frame is written.
    for (const auto& s : stores) EXPECT_GE(std::stoul(s.substr(0, 8), nullptr, 16), 0x81000000u) << s;
  }
}

}  // namespace
}  // namespace korv::game::results_mark_procs
