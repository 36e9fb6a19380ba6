// The album's page loading with its own ported queue step, reset and slot
// probe (no stand-in between): a card lost while a page starts re-probes
// both slots, and the label and the more-pages marker then follow slot 0
// and its new count; a card error in the finisher ends the pass with no
// read queued after it.
#include <gtest/gtest.h>

#include "mn_snap_fixture.h"

namespace korv::game::mn_snap_pages_meet_test {
namespace {

using namespace mn_snap_fixture;  // NOLINT: the fixture's names are the test's vocabulary

// Thumbnail position p's picture path at 0x80650000 + 0x1000 p.
void picture_path(Album& a, u32 p) {
  const u32 j = 0x80650000 + 0x1000 * p;
  a.set(rec::thumb_joints + 4 * p, j);
  a.set(j + 0x18, j + 0x100);
  a.set(j + 0x104, j + 0x200);
  a.set(j + 0x204, j + 0x300);
  a.set(j + 0x308, j + 0x400);
  a.set(j + 0x408, j + 0x500);
  a.set(j + 0x558, j + 0x600);
}

struct SnapPagesMeet : ::testing::Test {
  Album a{{fn::show_page, fn::queue, fn::reset, fn::probe_slot, fn::finish_read}};
  SnapPagesMeet() {
    for (u32 p = 0; p < 4; ++p) picture_path(a, p);
    for (u32 i = 0; i < 4; ++i) a.set(rec::slot_joints + 4 * i, joint(i));
    a.set(rec::slot_label_joint, joint(2));
    a.set(rec::multi_page_joint, joint(6));
    a.set(rec::picture_joint, joint(14));
    a.set(rec::move_cursor_joint, joint(15));
  }
};

TEST_F(SnapPagesMeet, ACardLostWhileAPageStartsPosesTheLabelAndMarkerForSlotZero) {
  struct Case {
    const char* what;
    std::vector<u32> reads;
    u32 count0, count1;  // what the probes find
    const char* marker;
  } cases[] = {
      {"lost at the first read; slot 0 now holds seven", {8}, 7, 2, "clear_all 0x80600600 0x10"},
      {"lost in the queue's second pass; slot 0 holds four", {3, 8}, 4, 9, "set_all 0x80600600 0x10"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    a.f.clear_calls();
    a.set(rec::slot, 1);
    a.set_count(0, 1);
    a.set_count(1, 3);  // the page's own count: at most four, the marker would hide
    a.set(rec::screen_state, 4);
    a.returns_in_turn(fn::read, k.reads);
    a.returns(fn::probe, 0);
    a.returns_in_turn(fn::snap_total, {k.count0, k.count1});
    a.cpu().regs.gpr[3] = 0;
    a.run(fn::show_page);
    EXPECT_EQ(a.u32_at(rec::slot), 0u);
    EXPECT_EQ(a.u32_at(rec::thumbs_left), 0u);
    EXPECT_EQ(a.u32_at(rec::screen_state), 2u);
    EXPECT_EQ(a.s32_at(rec::snap_count), i32(k.count0));
    EXPECT_EQ(a.s32_at(rec::snap_count + 4), i32(k.count1));
    const std::vector<std::string> tail(a.log.end() - 3, a.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"req_all 0x80600200 0", "anim_all 0x80600200", k.marker}));
    // The reads stop at the lost card.
    EXPECT_EQ(a.f.calls_to(fn::read).size(), k.reads.size());
  }
}

TEST_F(SnapPagesMeet, ACardErrorInTheFinisherEndsThePassWithoutAnotherRead) {
  a.set(rec::slot, 1);
  a.set(rec::shown_page, 1);
  a.set(rec::thumb_loading, 1);
  a.set(rec::thumbs_left, 3);
  a.returns(fn::complete_task, 0xFFFFFFFD);
  a.returns(fn::probe, 0);
  a.returns(fn::snap_total, 2);
  a.run(fn::finish_read);
  EXPECT_EQ(a.u32_at(rec::thumbs_left), 0u);
  EXPECT_EQ(a.u32_at(rec::thumb_loading), 1u);
  EXPECT_EQ(a.u32_at(rec::slot), 0u);
  EXPECT_TRUE(a.f.calls_to(fn::read).empty());
  for (u32 p = 0; p < 4; ++p) EXPECT_EQ(a.u32_at(rec::unreadable + 4 * p), 0u) << p;
}

}  // namespace
}  // namespace korv::game::mn_snap_pages_meet_test
