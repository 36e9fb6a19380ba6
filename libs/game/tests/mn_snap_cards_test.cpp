// The album's card side on the port fixture: the probe's status mapping
// (the count only for a usable card, stored first), the reset to the slot
// choice in its order, and a page of thumbnails: placeholders, hidden
// positions, reads queued, rejected, finished, failed and a card error.
#include <gtest/gtest.h>

#include "mn_snap_fixture.h"

namespace korv::game::mn_snap_cards_test {
namespace {

using namespace mn_snap_fixture;  // NOLINT: the fixture's names are the test's vocabulary

TEST(MnSnapCards, ProbeMapsTheStatusAndCountsOnlyAUsableCard) {
  // Four values have their own mapping and the rest give -3. 0x8000000C shares its low bits with
  // 12, but the whole word decides, so it gives -3 and not -2.
  struct Case {
    u32 status;
    i16 card_status;
  } cases[] = {{0, 1},  {9, -1}, {12, -2}, {15, 0},         {1, -3},
               {8, -3}, {11, -3}, {16, -3}, {0xFFFFFFFF, -3}, {0x8000000C, -3}};
  for (const Case& k : cases) {
    for (const u32 s : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("status {:#x} slot {}", k.status, s));
      Album a({fn::probe_slot});
      // 77 and 5 are not results of the mapping: an unusable card must leave the count at 77 while
      // its status is still replaced.
      a.set_count(s, 77);
      a.set_status(s, 5);
      a.returns(fn::probe, k.status);
      // 0x8003 does not fit a signed halfword. The count must arrive as 32771; sign extension from
      // 16 bits would give -32765.
      a.returns(fn::snap_total, 0x8003);
      a.cpu().regs.gpr[3] = s;
      const mem::WriteLog w = a.run(fn::probe_slot);
      EXPECT_EQ(a.s16_at(rec::card_status + 2 * s), k.card_status);
      std::vector<std::string> want{fmt::format("probe {:#x}", s)};
      if (k.status == 0) want.push_back(fmt::format("total {:#x}", s));
      EXPECT_EQ(a.log, want);
      EXPECT_EQ(a.s32_at(rec::snap_count + 4 * s), k.status == 0 ? 0x8003 : 77);
      std::vector<u32> stores;
      // The range from snap_count up to cursor covers both arrays, so stores made elsewhere drop
      // out and the order of the count and the status remains.
      for (const auto& e : w)
        if (e.addr >= rec::snap_count && e.addr < rec::cursor) stores.push_back(e.addr);
      const std::vector<u32> counted{rec::snap_count + 4 * s, rec::card_status + 2 * s};
      const std::vector<u32> uncounted{rec::card_status + 2 * s};
      EXPECT_EQ(stores, k.status == 0 ? counted : uncounted);
    }
  }
}

// Gives the reset its joints and starts the fields it must change at other values, so a skipped
// store shows in the checks.
struct Reset : Album {
  Reset() : Album({fn::reset}) {
    for (u32 i = 0; i < 4; ++i) set(rec::slot_joints + 4 * i, joint(i));
    set(rec::options_joints + 4, joint(5));
    for (u32 i = 0; i < 5; ++i) set(rec::option_joints + 4 * i, joint(8 + i));
    set(rec::picture_joint, joint(14));
    set(rec::move_cursor_joint, joint(15));
    set(rec::slot, 1);
    set(rec::wait_frames, 3);
    set(rec::screen_state, 16);
    set(rec::thumbs_left, 2);
    set(rec::message_open, 1);
    set(rec::message_timer, 4);
  }
};

// The icons of the two slots come last because their frames depend on what the probes stored: 2
// for status 0, otherwise 1 for slot 0 and 0 for slot 1. Statuses -3 and 0 therefore give frames 1
// and 2.
std::vector<std::string> reset_log(bool text, f32 icon0, f32 icon1) {
  std::vector<std::string> out{"req 0x80600000 0", "anim 0x80600000", "req 0x80600200 0", "anim 0x80600200",
                               "set_all 0x80600e00 0x10"};
  if (text) out.push_back("text_free 0x80640000");
  out.insert(out.end(), {"req_all 0x80600500 0", "anim_all 0x80600500", "clear_all 0x80600800 0x10",
                         "clear_all 0x80600900 0x10", "clear_all 0x80600a00 0x10", "clear_all 0x80600b00 0x10",
                         "clear_all 0x80600c00 0x10", "set_all 0x80600f00 0x10", "labels", "probe_slot 0x0",
                         "probe_slot 0x1", fmt::format("req_all 0x80600100 {}", icon0), "anim_all 0x80600100",
                         fmt::format("req_all 0x80600300 {}", icon1), "anim_all 0x80600300"});
  return out;
}

TEST(MnSnapCards, ResetReturnsToTheSlotChoiceInOrder) {
  struct Case {
    const char* what;
    u32 text;
    i16 status0, status1;
    f32 icon0, icon1;
  } cases[] = {
      {"a message open, both cards", 0x80640000, 1, -1, 1, 0},
      {"no message, no card in slot 0", 0, 0, 1, 2, 0},
      {"no card in slot 1", 0x80640000, -3, 0, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Reset a;
    a.set(rec::message_text, k.text);
    a.set_status(0, k.status0);
    a.set_status(1, k.status1);
    // The probes see the reset's fields already in place.
    a.answer[fn::probe_slot] = [&](rt::Cpu&) {
      EXPECT_EQ(a.u32_at(rec::slot), 0u);
      EXPECT_EQ(a.u32_at(rec::screen_state), 2u);
    };
    a.run(fn::reset);
    EXPECT_EQ(a.log, reset_log(k.text != 0, k.icon0, k.icon1));
    EXPECT_EQ(a.u32_at(rec::wait_frames), 11u);
    EXPECT_EQ(a.u32_at(rec::slot), 0u);
    EXPECT_EQ(a.u32_at(rec::thumbs_left), 0u);
    EXPECT_EQ(a.u32_at(rec::screen_state), 2u);
    EXPECT_EQ(a.u32_at(rec::message_open), 0u);
    EXPECT_EQ(a.u32_at(rec::message_timer), 0u);
    EXPECT_EQ(a.u32_at(rec::message_text), 0u);
  }
}

// Thumbnail position p: joint, three display objects, material, texture and
// image descriptor, at 0x80650000 + 0x1000 * p.
constexpr u32 thumb(u32 p) { return 0x80650000 + 0x1000 * p; }
constexpr u32 picture_dobj(u32 p) { return thumb(p) + 0x300; }
constexpr u32 descriptor(u32 p) { return thumb(p) + 0x600; }
constexpr u32 kPlaceholder = 0x80660000;

// Links each thumbnail the way the code walks it: joint + 0x18, then + 0x04 twice, + 0x08 twice
// and + 0x58 to the image descriptor. A null link on this path ends in an assert. Image buffers
// lie 0x100000 apart, so position 2 has 0x80b00000.
struct Page : Album {
  explicit Page(std::vector<u32> ported) : Album(std::move(ported)) {
    for (u32 p = 0; p < 4; ++p) {
      const u32 j = thumb(p);
      set(rec::thumb_joints + 4 * p, j);
      set(j + 0x18, j + 0x100);
      set(j + 0x104, j + 0x200);
      set(j + 0x204, picture_dobj(p));
      set(picture_dobj(p) + 0x08, j + 0x400);
      set(j + 0x408, j + 0x500);
      set(j + 0x558, descriptor(p));
      set(rec::image_buffers + 4 * p, 0x80900000 + 0x100000 * p);
    }
    set(rec::placeholder_image, kPlaceholder);
    set(rec::slot_label_joint, joint(2));
    set(rec::multi_page_joint, joint(6));
  }
  // The text is the image address, then width by height from the halfwords at 4 and 6. An
  // untouched descriptor reads as "0x0 0x0", where the second part is 0 by 0 and not a hex number.
  std::string picture(u32 p) {
    return fmt::format("{:#x} {}x{}", u32_at(descriptor(p)), rt::read16(cpu(), descriptor(p) + 4),
                       rt::read16(cpu(), descriptor(p) + 6));
  }
};

TEST(MnSnapCards, AShortPageShowsPlaceholdersAndHidesTheRest) {
  Page a({fn::show_page});
  a.set(rec::slot, 1);
  // Page 1 starts at snapshot 4, so a count of 6 leaves snapshots 4 and 5: positions 0 and 1 get
  // the placeholder, 2 and 3 are hidden, and the first read asks for 4. As 6 is more than one page
  // of four, the marker of more pages is shown.
  a.set_count(1, 6);
  // Marks left by an earlier page must be cleared for all four positions, the hidden ones
  // included.
  for (u32 p = 0; p < 4; ++p) a.set(rec::unreadable + 4 * p, 1);
  // 11 leaves the read under way, so one read is issued and thumb_loading stays at position 0.
  a.returns(fn::read, 11);
  a.cpu().regs.gpr[3] = 1;
  a.run(fn::show_page);
  EXPECT_EQ(a.log, (std::vector<std::string>{
                       fmt::format("dobj_clear {:#x} 0x1", picture_dobj(0)), fmt::format("dobj_clear {:#x} 0x1", picture_dobj(1)),
                       fmt::format("dobj_set {:#x} 0x1", picture_dobj(2)), fmt::format("dobj_set {:#x} 0x1", picture_dobj(3)),
                       "read 0x1 0x4", "req_all 0x80600200 50", "anim_all 0x80600200", "clear_all 0x80600600 0x10"}));
  EXPECT_EQ(a.picture(0), "0x80660000 64x48");
  EXPECT_EQ(a.picture(1), "0x80660000 64x48");
  EXPECT_EQ(a.u32_at(descriptor(2)), 0u);
  EXPECT_EQ(a.u32_at(rec::shown_page), 1u);
  EXPECT_EQ(a.u32_at(rec::thumbs_left), 2u);
  EXPECT_EQ(a.u32_at(rec::thumb_loading), 0u);
  EXPECT_EQ(a.u32_at(rec::read_status), 11u);
  for (u32 p = 0; p < 4; ++p) EXPECT_EQ(a.u32_at(rec::unreadable + 4 * p), 0u) << p;
}

TEST(MnSnapCards, ReadsThatCannotBeQueuedMarkEveryPositionWithinThePageStart) {
  Page a({fn::show_page, fn::queue});
  a.set(rec::slot, 0);
  a.set_count(0, 4);
  // 5 rejects the read without being a card error: the position is marked and the next one is
  // tried at once. Four rejections bring thumbs_left to 0 and leave thumb_loading at 4, one past
  // the last position.
  a.returns(fn::read, 5);
  a.cpu().regs.gpr[3] = 0;
  a.run(fn::show_page);
  std::vector<std::string> reads;
  for (const auto& l : a.log)
    if (l.rfind("read", 0) == 0) reads.push_back(l);
  EXPECT_EQ(reads, (std::vector<std::string>{"read 0x0 0x0", "read 0x0 0x1", "read 0x0 0x2", "read 0x0 0x3"}));
  for (u32 p = 0; p < 4; ++p) EXPECT_EQ(a.u32_at(rec::unreadable + 4 * p), 1u) << p;
  EXPECT_EQ(a.u32_at(rec::thumbs_left), 0u);
  EXPECT_EQ(a.u32_at(rec::thumb_loading), 4u);
  // Four snapshots: the marker of more pages stays hidden.
  EXPECT_EQ(a.log.back(), "set_all 0x80600600 0x10");
}

TEST(MnSnapCards, AnUnusableCardWhileQueueingResetsBeforeTheLabelIsPosed) {
  Page a({fn::show_page});
  a.set(rec::slot, 1);
  // The two counts tell which slot is used after the reset. Slot 1 with 9 snapshots would show the
  // marker of more pages and pose the label at 50; slot 0 with 2 hides the marker and gives frame
  // 0.
  a.set_count(0, 2);
  a.set_count(1, 9);
  a.returns(fn::read, 8);
  a.answer[fn::reset] = [&](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3], 8u) << "r3 still holds the status";
    a.set(rec::slot, 0);
    a.set(rec::thumbs_left, 0);
  };
  a.cpu().regs.gpr[3] = 0;
  a.run(fn::show_page);
  const std::vector<std::string> tail(a.log.end() - 5, a.log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"read 0x1 0x0", "reset", "req_all 0x80600200 0", "anim_all 0x80600200",
                                            "set_all 0x80600600 0x10"}));
}

TEST(MnSnapCards, AFinishedReadIsCheckedAndShownOrMarked) {
  // A completion of 0 leads to the check, and a check result of exactly 1 shows the picture; 2 is
  // refused although it is nonzero. In all five cases the position is done and the next read is
  // queued.
  struct Case {
    const char* what;
    u32 completion, check;
    bool shown, marked;
  } cases[] = {
      {"read and sound", 0, 1, true, false},
      {"read but not a picture", 0, 0, false, true},
      {"read, check gives 2", 0, 2, false, true},
      {"read failed", 2, 0, false, true},
      {"read rejected", 3, 0, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Page a({fn::finish_read});
    a.set(rec::slot, 1);
    // Page 2 starts at snapshot 8. After position 2 comes position 3, so the next read asks for 8
    // + 3 = 11, logged as 0xb, and thumbs_left drops from 2 to 1.
    a.set(rec::shown_page, 2);
    a.set(rec::thumb_loading, 2);
    a.set(rec::thumbs_left, 2);
    a.returns(fn::complete_task, k.completion);
    a.returns(fn::check_image, k.check);
    a.returns(fn::read, 11);
    a.run(fn::finish_read);
    std::vector<std::string> want{"task"};
    if (k.completion == 0) want.push_back("check 0x80b00000");
    want.push_back("read 0x1 0xb");
    EXPECT_EQ(a.log, want);
    EXPECT_EQ(a.picture(2), k.shown ? "0x80b00000 640x480" : "0x0 0x0");
    EXPECT_EQ(a.u32_at(rec::unreadable + 8), k.marked ? 1u : 0u);
    EXPECT_EQ(a.u32_at(rec::thumb_loading), 3u);
    EXPECT_EQ(a.u32_at(rec::thumbs_left), 1u);
  }
}

TEST(MnSnapCards, TheLastReadOfAPageQueuesNothingAndACardErrorResets) {
  {
    SCOPED_TRACE("the page's last read");
    Page a({fn::finish_read});
    a.set(rec::thumb_loading, 3);
    a.set(rec::thumbs_left, 1);
    a.returns(fn::complete_task, 2);
    a.run(fn::finish_read);
    EXPECT_EQ(a.log, (std::vector<std::string>{"task"}));
    EXPECT_EQ(a.u32_at(rec::unreadable + 12), 1u);
    EXPECT_EQ(a.u32_at(rec::thumbs_left), 0u);
  }
  for (const u32 r : {11u, 1u, 4u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(r);
    Page a({fn::finish_read});
    a.set(rec::thumb_loading, 1);
    a.set(rec::thumbs_left, 3);
    a.returns(fn::complete_task, r);
    u32 seen = 0;
    a.answer[fn::reset] = [&](rt::Cpu& c) { seen = c.regs.gpr[3]; };
    a.run(fn::finish_read);
    const std::vector<std::string> want =
        r == 11 ? std::vector<std::string>{"task"} : std::vector<std::string>{"task", "reset"};
    EXPECT_EQ(a.log, want);
    if (r != 11) {
      EXPECT_EQ(seen, r) << "r3 still holds the card error";
    }
    EXPECT_EQ(a.u32_at(rec::thumb_loading), 1u);
    EXPECT_EQ(a.u32_at(rec::thumbs_left), 3u);
  }
}

TEST(MnSnapCards, ANullLinkOfThePicturePathAssertsWithItsLine) {
  // The rows follow the walk from joint to descriptor. Each clears a single link while those
  // before it stay valid, so the assert that fires belongs to that link. The line is logged in
  // hex, 194 as 0xc2.
  struct Case {
    u32 link;  // the word cleared
    u32 line, expression;
  } cases[] = {{thumb(0) + 0x18, 194, 0x803F0174}, {thumb(0) + 0x104, 195, 0x803F01D8},
               {thumb(0) + 0x204, 196, 0x803F01EC}, {picture_dobj(0) + 0x08, 197, 0x803F0208},
               {thumb(0) + 0x408, 198, 0x803F0228}, {thumb(0) + 0x558, 199, 0x803F0250}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    Page a({fn::finish_read});
    a.set(k.link, 0);
    a.returns(fn::complete_task, 0);
    a.returns(fn::check_image, 1);
    a.answer[fn::assert_] = [](rt::Cpu&) { throw std::runtime_error("assert"); };
    a.set(rec::thumbs_left, 1);
    EXPECT_THROW(a.run(fn::finish_read), std::runtime_error);
    EXPECT_EQ(a.log.back(), fmt::format("assert 0x803f0168 {:#x} {:#x}", k.line, k.expression));
  }
}

}  // namespace
}  // namespace korv::game::mn_snap_cards_test
