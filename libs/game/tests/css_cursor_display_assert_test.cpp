// The character select cursor's display with its root joint missing: the
// hand and colour poses still run on the null joint, then the placement's
// first translate step asserts and nothing of the placement follows.
#include <gtest/gtest.h>

#include <stdexcept>

#include "css_cursor_fixture.h"

namespace korv::game::css_cursor_display_assert {
namespace {

using namespace css_cursor_fixture;
using CssCursorDisplayAssert = CssCursor;

TEST_F(CssCursorDisplayAssert, ANullRootJointAssertsAtTheXStepAfterThePoses) {
  struct Case {
    const char* what;
    u8 leave;  // a leave request skips the input phases
    u16 hover;
  } cases[] = {{"input skipped", 4, 0}, {"input skipped, hovering", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u8(cs::at::mnCharSel_804D6CF6, c.leave);
    f.set_u16(cursor_of(0) + cs::cursor::hover, c.hover);
    f.set_u32(cursor_gobj(0) + 0x28, 0);
    f.set_u8(cursor_of(0) + cs::cursor::hand_state, cs::cursor::kFreeInside);
    place_cursor(0, 2.5f, -12.0f);  // below the icon area: the hand settles to 0
    f.stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    f.clear_calls();
    f.cpu().regs.gpr[3] = cursor_gobj(0);
    EXPECT_THROW(f.call(at::mnCharSel_CursorThink), std::runtime_error);

    const std::vector<u32> want = {at::lb_80011E24, at::TUL_ForeachAnim, at::TUL_JObjAnimAll, at::TUL_ForeachAnim,
                                   at::lb_80011E24, at::TUL_ForeachAnim, at::TUL_JObjAnimAll, at::TUL_ForeachAnim,
                                   at::__assert};
    ASSERT_EQ(targets(), want);
    // The poses search the null joint itself.
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), 0u);
    EXPECT_EQ(calls[0].arg(5), 2u);
    EXPECT_EQ(calls[4].arg(3), 0u);
    EXPECT_EQ(calls[4].arg(5), 3u);
    const testing::StubCall& stop = calls.back();
    EXPECT_EQ((std::vector<u32>{stop.arg(3), stop.arg(4), stop.arg(5)}),
              (std::vector<u32>{0x804D511C, 932, 0x804D5124}));
    // The first of the placement's three assert sites.
    EXPECT_EQ(stop.lr, site_from_end(at::__assert, 2));
    EXPECT_EQ(hand(), cs::cursor::kFreeOutside);
    EXPECT_EQ(cursor_x(), 2.5f);
    EXPECT_EQ(cursor_y(), -12.0f);
  }
}

}  // namespace
}  // namespace korv::game::css_cursor_display_assert
