// The album's smaller functions on the port fixture: the answer reader's
// own frame and saved registers, the grid cursor over every direction at
// page edges and with negative cursors, the labels' signed arithmetic, the
// slot probe's status mapping and store widths, the icons, the options'
// resting pose, the reset's inline steps, the nesting of the thumbnail
// queue's frames, and the second proc's frees.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "mn_snap_fixture.h"

namespace korv::game::mn_snap_album_helpers_test {
namespace {

using namespace mn_snap_fixture;  // NOLINT: the fixture's names are the test's vocabulary

using Lines = std::vector<std::string>;
// Stack pointer at the call and again after the return. Frame checks below are written as kTop
// minus a frame size, so a changed frame layout fails by address.
constexpr u32 kTop = testing::kStackTop;

// Joint address in the same 0x-prefixed form that the logged calls use, so expected lines can be
// built by plain concatenation.
std::string j(u32 n) { return fmt::format("{:#x}", joint(n)); }

// Thumbnail joint i of the view model with its chain of three display
// objects, the picture's material, texture and image descriptor.
void thumbnail(Album& a, u32 i) {
  // Blocks lie 0x1000 apart, so the chains of the four thumbnails never overlap. Thumbnail 2
  // starts at 0x80682000, which puts its third display object at 0x80682200.
  const u32 base = 0x80680000 + 0x1000 * i;
  a.set(rec::thumb_joints + 4 * i, joint(0x50 + i));
  // The joint points at the first display object through +0x18, and the next two follow through
  // +0x04. The third leads through +0x08 to the material, again through +0x08 to the texture, and
  // through +0x58 to the image descriptor. A missing link here would leave a null in the path that
  // the page code walks.
  a.set(joint(0x50 + i) + 0x18, base);
  a.set(base + 0x04, base + 0x100);
  a.set(base + 0x104, base + 0x200);
  a.set(base + 0x208, base + 0x300);
  a.set(base + 0x308, base + 0x400);
  a.set(base + 0x458, base + 0x500);
}

TEST(MnSnapAlbumAnswerFrame, TheReaderSavesAndRestoresItsRegistersInItsOwnFrame) {
  Album a({fn::read_answer});
  a.set(rec::prompt_mode, 1);
  a.set(rec::prompt_cursor, 0);
  a.set(rec::prompt_joints, joint(1));
  a.set(rec::prompt_joints + 4, joint(2));
  a.f.set_u32(0x804DC2C0, 0x3FA00000);  // 1.25
  rt::Cpu& c = a.cpu();
  // A different pattern per register, so a restore from the wrong slot shows up as well as a
  // missing one.
  for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0xC0DE0000 + r;
  // The input is a 64-bit value in r3:r4. The high word has all bits set while the low word has
  // just 0x8; the expected log shows one cursor step and no answer, so the high word must have no
  // effect.
  c.regs.gpr[3] = 0xFFFFFFFF;
  c.regs.gpr[4] = 0x8;
  a.run(fn::read_answer);
  for (u32 r = 28; r < 32; ++r) {
    EXPECT_EQ(c.regs.gpr[r], 0xC0DE0000 + r) << "r" << r;
    // The frame is 32 bytes and the saved registers fill its last 16: r28 lies at kTop - 16 and
    // r31 at kTop - 4.
    EXPECT_EQ(a.u32_at(kTop - 32 + 16 + 4 * (r - 28)), 0xC0DE0000 + r) << "saved r" << r;
  }
  EXPECT_EQ(a.u32_at(kTop - 32), kTop) << "back chain";
  EXPECT_EQ(a.u32_at(kTop + 4), testing::kReturnAddress) << "LR in the caller's frame";
  EXPECT_EQ(c.regs.gpr[1], kTop);
  const auto sounds = a.f.calls_to(fn::sound);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].sp, kTop - 32);
  const auto poses = a.f.calls_to(fn::req_all);
  ASSERT_EQ(poses.size(), 1u);
  EXPECT_EQ(poses[0].arg(3), joint(1));
  // The frame number comes from guest memory at 0x804DC2C0, where the setup put 1.25, so a value
  // built into the host code would fail here.
  EXPECT_EQ(poses[0].farg(1), 1.25);
  // One step gives one sound. The joint under the old cursor gets the requested frame, and then
  // both joints are animated, left before right.
  EXPECT_EQ(a.log, (Lines{"sound 0x2", "req_all " + j(1) + " 1.25", "anim_all " + j(1), "anim_all " + j(2)}));
  EXPECT_EQ(a.u32_at(rec::prompt_cursor), 1u);
  EXPECT_EQ(a.u32_at(rec::message_answer), 0u);
}

TEST(MnSnapAlbumAnswerFrame, TheAnswerClearsFirstAndTheDecliningJointIsTheSelectedOne) {
  // The answer depends on which joint is selected, not on its side. With input 0x200, joint(0x35)
  // under the cursor gives 2 from either side, and joint(0x34) gives 1. Input 0x220 gives 2
  // although joint(0x34) is selected, so bit 0x20 outranks 0x200. Input 0x10 leaves no answer.
  struct Case {
    u32 mode, cursor, left, right, input, answer;
  } cases[] = {
      {1, 1, joint(0x34), joint(0x35), 0x200, 2},  // right selected, and it is joint 7
      {2, 0, joint(0x35), joint(0x34), 0x200, 2},  // left selected, and it is joint 7
      {2, 1, joint(0x35), joint(0x34), 0x200, 1},
      {0, 1, joint(0x34), joint(0x35), 0x200, 2},
      {1, 0, joint(0x34), joint(0x35), 0x220, 2},
      {1, 0, joint(0x34), joint(0x35), 0x010, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("mode {} cursor {} input {:#x}", k.mode, k.cursor, k.input));
    Album a({fn::read_answer});
    // Entry 5 becomes joint(0x35), the same address that the cases place left or right. The reader
    // can recognise the declining joint only if both tables hold equal addresses.
    for (u32 i = 0; i < 10; ++i) a.set(rec::message_joints + 4 * i, joint(0x30 + i));
    a.set(rec::prompt_mode, k.mode);
    a.set(rec::prompt_cursor, k.cursor);
    a.set(rec::prompt_joints, k.left);
    a.set(rec::prompt_joints + 4, k.right);
    // A stale answer that no case expects, so a skipped clear cannot pass unnoticed.
    a.set(rec::message_answer, 7);
    a.cpu().regs.gpr[3] = 0;
    a.cpu().regs.gpr[4] = k.input;
    const auto w = a.run(fn::read_answer);
    EXPECT_EQ(a.u32_at(rec::message_answer), k.answer);
    // Answering makes no sound and poses nothing here; those steps are left to the caller.
    EXPECT_TRUE(a.log.empty());
    std::vector<std::string> stores;
    for (const auto& s : testing::store_texts(w))
      if (s.rfind("804A0B68", 0) == 0) stores.push_back(s);
    // The answer word is zeroed before it is decided. An answer of 2 therefore gives two stores,
    // 00000000 and then 00000002, while no answer gives the zero alone.
    Lines expected = {"804A0B68: 00000000"};
    if (k.answer != 0) expected.push_back(fmt::format("804A0B68: {:08X}", k.answer));
    EXPECT_EQ(stores, expected);
  }
}

TEST(MnSnapAlbumGrid, EveryDirectionAtThePageEdges) {
  // The cursor f moves in a list of n entries and ends at g. Result 0 means it stayed, 1 that it
  // moved within its page, 2 that the page changed. A page holds four entries in columns of two:
  // 0x1 and 0x2 step by one inside a column, 0x4 and 0x8 step by two across columns and pages,
  // 0x40 and 0x80 go a page back or forward. From 3 with n = 5, 0x8 would reach 5, so it is held
  // at 4, which lies on the next page.
  struct Case {
    u32 input;
    i32 f, n, g;
    u32 result;
  } cases[] = {
      {0x1, 3, 8, 2, 1},    {0x1, 2, 8, 2, 0},    {0x1, -3, 8, -4, 2},
      {0x2, 3, 8, 3, 0},    {0x2, 2, 4, 3, 1},    {0x2, 2, 3, 2, 0},
      {0x4, 5, 8, 3, 2},    {0x4, 1, 8, 1, 0},    {0x4, 2, 8, 0, 1},
      {0x8, 1, 3, 2, 1},    {0x8, 1, 2, 1, 0},    {0x8, 0, 5, 2, 1},
      {0x8, 3, 5, 4, 2},    {0x8, 3, 7, 5, 2},
      {0x40, 5, 8, 1, 2},   {0x40, 3, 6, 4, 2},   {0x40, 1, 6, 5, 2},
      {0x40, 2, 3, 2, 0},   {0x40, -1, 6, 3, 1},  // the remainder keeps the sign of f
      {0x80, 2, 5, 4, 2},   {0x80, 1, 9, 5, 2},   {0x80, 6, 8, 2, 2},
      {0x80, -3, 8, 1, 1},  {0x80, -3, 0, 1, 1},  // the mask drops the sign
      {0x3, 3, 8, 2, 1},    {0xC, 2, 8, 0, 1},    {0xC0, 5, 8, 1, 2},
      {0x10, 3, 8, 3, 0},   {0x0, 3, 8, 3, 0},
  };
  constexpr u32 kCursor = 0x80690000;
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("input {:#x} f {} n {}", k.input, k.f, k.n));
    Album a({fn::grid});
    // The function gets the cursor by address and not by value, which lets the album use it for
    // both the browsing cursor and the move destination.
    a.set(kCursor, u32(k.f));
    rt::Cpu& c = a.cpu();
    c.regs.gpr[3] = 0xFFFFFFFF;  // the high word never decides
    c.regs.gpr[4] = k.input;
    c.regs.gpr[5] = kCursor;
    c.regs.gpr[6] = u32(k.n);
    const auto w = a.run(fn::grid);
    EXPECT_EQ(a.s32_at(kCursor), k.g);
    EXPECT_EQ(c.regs.gpr[3], k.result);
    // One sound for a move, whether or not it changed the page, and none when the cursor stayed
    // where it was.
    EXPECT_EQ(a.log.size(), k.result ? 1u : 0u);
    if (k.result) {
      EXPECT_EQ(a.log[0], "sound 0x2");
    }
    std::vector<std::string> stores;
    for (const auto& s : testing::store_texts(w))
      if (s.rfind("80690000", 0) == 0) stores.push_back(s);
    EXPECT_EQ(stores, (Lines{fmt::format("80690000: {:08X}", u32(k.g))})) << "stored once, also unchanged";
  }
}

TEST(MnSnapAlbumLabels, NumbersCountsAndPagesWithSignedArithmetic) {
  // Number texts count from page * 4 + 1 up to the card's count, so page 1 of six prints 5 and 6.
  // The page total is (count + 3) / 4 truncated towards zero: 6 gives 2, 0 gives 0, and -9 gives
  // -6 / 4 = -1, printed as 0xffffffff. A card's count is printed only with status 1. States 3 and
  // -4 print nothing, so the state is compared as a signed number.
  struct Case {
    i32 state, page, count0;
    i16 status0, status1;
    Lines prints;  // number and format of each print in order
  } cases[] = {
      {4, 1, 6, 1, -1, {"0x80600000 0x804d5080 0x5", "0x80600100 0x804d5080 0x6", "0x80620000 0x804d5088 0x6",
                        "0x80630000 0x804d5088 0x2", "0x80640000 0x804d5088 0x2"}},
      {5, 0, 4, 1, 1, {"0x80600000 0x804d5080 0x1", "0x80600100 0x804d5080 0x2", "0x80600200 0x804d5080 0x3",
                       "0x80600300 0x804d5080 0x4", "0x80620000 0x804d5088 0x4", "0x80620100 0x804d5088 0x7",
                       "0x80630000 0x804d5088 0x1", "0x80640000 0x804d5088 0x1"}},
      {4, 0, 0, 1, 0, {"0x80620000 0x804d5088 0x0", "0x80630000 0x804d5088 0x1", "0x80640000 0x804d5088 0x0"}},
      {4, 0, -9, 0, 0, {"0x80630000 0x804d5088 0x1", "0x80640000 0x804d5088 0xffffffff"}},
      {3, 1, 6, 1, 1, {}},
      {-4, 1, 6, 1, 1, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("state {} page {} count {}", k.state, k.page, k.count0));
    Album a({fn::labels});
    for (u32 i = 0; i < 4; ++i) a.set(rec::number_texts + 4 * i, 0x80600000 + 0x100 * i);
    a.set(rec::count_texts, 0x80620000);
    a.set(rec::count_texts + 4, 0x80620100);
    a.set(rec::page_text, 0x80630000);
    a.set(rec::page_count_text, 0x80640000);
    a.set(rec::screen_state, u32(k.state));
    a.set(rec::shown_page, u32(k.page));
    a.set(rec::slot, 0);
    a.set_count(0, k.count0);
    a.set_count(1, 7);
    a.set_status(0, k.status0);
    a.set_status(1, k.status1);
    // In the PowerPC calling convention a condition register bit tells a variadic callee whether
    // floating-point arguments were passed. Setting every bit beforehand means float_args() is
    // false only if the bit is cleared before each print.
    a.cpu().regs.cr = 0xFFFFFFFF;
    a.run(fn::labels);
    Lines prints;
    for (const auto& c : a.f.calls_to(fn::text_print)) {
      prints.push_back(fmt::format("{:#x} {:#x} {:#x}", c.arg(3), c.arg(4), c.arg(5)));
      EXPECT_FALSE(c.float_args()) << "no floating-point variable argument";
      EXPECT_EQ(c.farg(1), 0.0);
      EXPECT_EQ(c.farg(2), 0.0);
    }
    EXPECT_EQ(prints, k.prints);
    // Four numbers, two counts, the page and the page total are emptied in every case, also in the
    // states that print nothing, so no old text remains.
    EXPECT_EQ(a.f.calls_to(fn::text_empty).size(), 8u);
    // Each text is emptied before it is printed.
    EXPECT_EQ(a.log.front(), "empty 0x80600000");
  }
}

TEST(MnSnapAlbumProbe, EveryStatusMapsAndOnlyAUsableCardCounts) {
  for (u32 status = 0; status <= 17; ++status) {
    for (const u32 k : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("status {} slot {}", status, k));
      Album a({fn::probe_slot});
      a.set_count(k, 0x55);
      // Two halfword statuses in one word, 0x7777 for slot 0 and 0xAAAA for slot 1. A store wider
      // than 16 bits would destroy the neighbour, which is checked below.
      a.set(rec::card_status, 0x7777AAAA);
      a.returns(fn::probe, status);
      // 0x8001 would turn negative if it were cut to 16 bits and sign-extended, so the check
      // proves that the count is handled as a full word.
      a.returns(fn::snap_total, 0x8001);
      a.cpu().regs.gpr[3] = k;
      const auto w = a.run(fn::probe_slot);
      // Status 0 is a usable card (1) and 15 is no card (0). Statuses 9 and 12 keep codes of their
      // own, -1 and -2, and the remaining ones share -3.
      const i16 expected = status == 0 ? 1 : status == 9 ? -1 : status == 12 ? -2 : status == 15 ? 0 : -3;
      EXPECT_EQ(a.s16_at(rec::card_status + 2 * k), expected);
      EXPECT_EQ(a.s16_at(rec::card_status + 2 * (k ^ 1)), k ? i16(0x7777) : i16(0xAAAA - 0x10000));
      EXPECT_EQ(a.s32_at(rec::snap_count + 4 * k), status == 0 ? 0x8001 : 0x55);
      Lines stores;
      for (const auto& t : testing::store_texts(w))
        if (t.rfind("804A", 0) == 0) stores.push_back(t);
      // The count is stored before the status, and only for a usable card; otherwise the old 0x55
      // stays in place.
      Lines expected_stores;
      if (status == 0) expected_stores.push_back(fmt::format("{:08X}: 00008001", rec::snap_count + 4 * k));
      expected_stores.push_back(fmt::format("{:08X}: {:04X}", rec::card_status + 2 * k, u16(expected)));
      EXPECT_EQ(stores, expected_stores);
      Lines calls = {fmt::format("probe {:#x}", k)};
      if (status == 0) calls.push_back(fmt::format("total {:#x}", k));
      EXPECT_EQ(a.log, calls);
    }
  }
  Album a({fn::probe_slot});
  a.returns(fn::probe, 0xFFFFFFFF);
  a.cpu().regs.gpr[3] = 1;
  a.run(fn::probe_slot);
  EXPECT_EQ(a.s16_at(rec::card_status + 2), -3) << "compared unsigned";
}

TEST(MnSnapAlbumIcons, IconFramesByStatusAndSlot) {
  // Frame 2.0 stands for status 0 and wins even over the slot in use, as the last case shows.
  // Otherwise the slot in use gets 1.0 and the other 0.0, whatever its nonzero status is. Slot -1
  // matches neither icon.
  struct Case {
    i16 s0, s1;
    i32 slot;
    f64 f0, f1;
  } cases[] = {{1, 1, 0, 1.0, 0.0}, {1, 1, 1, 0.0, 1.0}, {0, -2, 1, 2.0, 1.0},
               {-1, 0, 0, 1.0, 2.0}, {1, 1, -1, 0.0, 0.0}, {0, 0, 0, 2.0, 2.0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("{} {} slot {}", k.s0, k.s1, k.slot));
    Album a({fn::slot_icons});
    for (u32 i = 0; i < 4; ++i) a.set(rec::slot_joints + 4 * i, joint(0x20 + i));
    a.set_status(0, k.s0);
    a.set_status(1, k.s1);
    a.set(rec::slot, u32(k.slot));
    a.run(fn::slot_icons);
    const auto poses = a.f.calls_to(fn::req_all);
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0].arg(3), joint(0x21));
    EXPECT_EQ(poses[0].farg(1), k.f0);
    EXPECT_EQ(poses[1].arg(3), joint(0x23));
    EXPECT_EQ(poses[1].farg(1), k.f1);
    EXPECT_EQ(a.log[1], "anim_all " + j(0x21));
    EXPECT_EQ(a.log[3], "anim_all " + j(0x23));
  }
}

TEST(MnSnapAlbumReset, RestingOptionsAndTheResetsInlineSteps) {
  Album r({fn::rest_options});
  for (u32 i = 0; i < 5; ++i) r.set(rec::option_joints + 4 * i, joint(0x40 + i));
  r.set(rec::options_joints + 4, joint(0x61));
  r.set(rec::move_cursor_joint, joint(0x71));
  r.run(fn::rest_options);
  // Kept for the second half of the test: the reset has to make exactly these calls in the middle
  // of its own sequence.
  Lines rest = {"req_all " + j(0x61) + " 0", "anim_all " + j(0x61)};
  for (u32 i = 0; i < 5; ++i) rest.push_back("clear_all " + j(0x40 + i) + " 0x10");
  rest.push_back("set_all " + j(0x71) + " 0x10");
  EXPECT_EQ(r.log, rest);

  for (const u32 text : {0u, 0x80670000u}) {
    SCOPED_TRACE(text);
    Album a({fn::reset});
    for (u32 i = 0; i < 4; ++i) a.set(rec::slot_joints + 4 * i, joint(0x20 + i));
    for (u32 i = 0; i < 5; ++i) a.set(rec::option_joints + 4 * i, joint(0x40 + i));
    a.set(rec::options_joints + 4, joint(0x61));
    a.set(rec::move_cursor_joint, joint(0x71));
    a.set(rec::picture_joint, joint(0x72));
    a.set(rec::message_text, text);
    a.set(rec::message_open, 1);
    a.set(rec::message_timer, 4);
    a.set(rec::slot, 1);
    a.set(rec::thumbs_left, 3);
    a.set(rec::screen_state, 16);
    // The probe of slot 1 finds no card; the icons are posed after it.
    a.answer[fn::probe_slot] = [&](rt::Cpu& c) {
      // Slot 1 turns from usable to empty during its probe. The icon frame 2 expected for
      // joint(0x21 + 2) is possible only if the icons are posed after both probes. The probe also
      // leaves 9 in thumbs_left, so the final 0 shows that the reset clears it after probing.
      if (c.regs.gpr[3] == 1) a.set_status(1, 0);
      a.set(rec::thumbs_left, 9);
    };
    a.set_status(0, 1);
    a.set_status(1, 1);
    a.run(fn::reset);
    Lines expected = {"req " + j(0x20) + " 0", "anim " + j(0x20), "req " + j(0x22) + " 0", "anim " + j(0x22),
                      "set_all " + j(0x72) + " 0x10"};
    if (text) expected.push_back("text_free 0x80670000");
    expected.insert(expected.end(), rest.begin(), rest.end());
    expected.insert(expected.end(), {"labels", "probe_slot 0x0", "probe_slot 0x1", "req_all " + j(0x21) + " 1",
                                     "anim_all " + j(0x21), "req_all " + j(0x23) + " 2", "anim_all " + j(0x23)});
    EXPECT_EQ(a.log, expected);
    EXPECT_EQ(a.u32_at(rec::wait_frames), 11u);
    EXPECT_EQ(a.u32_at(rec::slot), 0u);
    EXPECT_EQ(a.u32_at(rec::screen_state), 2u);
    EXPECT_EQ(a.u32_at(rec::thumbs_left), 0u);
    EXPECT_EQ(a.u32_at(rec::message_open), 0u);
    EXPECT_EQ(a.u32_at(rec::message_timer), 0u);
    EXPECT_EQ(a.u32_at(rec::message_text), 0u);
  }
}

TEST(MnSnapAlbumPages, TheQueueNestsItsFramesAsTheGuestDoes) {
  // Six reads that cannot be queued from the queue itself: four passes in
  // its frame, then it calls itself.
  Album q({fn::queue});
  q.set(rec::slot, 1);
  q.set(rec::shown_page, 2);
  q.set(rec::thumbs_left, 6);
  // Result 3 means that the read was not queued, so the queue goes straight on to the next
  // thumbnail. Page 2 starts at snapshot 2 * 4 = 8, and six thumbnails left give reads 8 to 13.
  q.returns(fn::read, 3);
  q.run(fn::queue);
  const auto reads = q.f.calls_to(fn::read);
  ASSERT_EQ(reads.size(), 6u);
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(reads[i].arg(3), 1u);
    EXPECT_EQ(reads[i].arg(4), 8 + i);
    // Each queue frame is 40 bytes. The first four reads come from the outer frame at kTop - 40,
    // the last two from the nested call at kTop - 80.
    EXPECT_EQ(reads[i].sp, i < 4 ? kTop - 40 : kTop - 80) << "read " << i;
  }
  EXPECT_EQ(q.u32_at(rec::thumbs_left), 0u);
  EXPECT_EQ(q.u32_at(rec::thumb_loading), 6u);
  // The unreduced index marks past the four positions.
  EXPECT_EQ(q.u32_at(rec::unreadable + 4 * 5), 1u);
  EXPECT_EQ(q.u32_at(rec::prompt_joints), 1u) << "unreadable[4] lies on the first answer joint";

  // A page start queues once inline, then through the queue.
  Album p({fn::show_page, fn::queue});
  for (u32 i = 0; i < 4; ++i) thumbnail(p, i);
  p.set(rec::slot, 0);
  p.set_count(0, 4);
  p.returns(fn::read, 5);
  p.cpu().regs.gpr[3] = 0;
  p.run(fn::show_page);
  const auto page_reads = p.f.calls_to(fn::read);
  ASSERT_EQ(page_reads.size(), 4u);
  // The page start has a 96-byte frame and issues its first read from there. The other three come
  // from the queue's own frame, 40 bytes further down.
  EXPECT_EQ(page_reads[0].sp, kTop - 96);
  for (u32 i = 1; i < 4; ++i) EXPECT_EQ(page_reads[i].sp, kTop - 96 - 40) << "read " << i;
  EXPECT_EQ(p.u32_at(rec::thumbs_left), 0u);
}

TEST(MnSnapAlbumPages, APageWithoutSnapshotsStillQueuesOnce) {
  Album a({fn::show_page});
  for (u32 i = 0; i < 4; ++i) thumbnail(a, i);
  a.set(rec::slot, 1);
  a.set_count(1, 5);
  a.returns(fn::read, 11);
  a.cpu().regs.gpr[3] = 2;  // page 2 of a card of five
  a.run(fn::show_page);
  // Five snapshots minus the eight before page 2 leave -3. The value is stored unclamped, and the
  // read of index 8 is still made once.
  EXPECT_EQ(a.s32_at(rec::thumbs_left), -3);
  EXPECT_EQ(a.f.calls_to(fn::dobj_clear).size(), 0u);
  const auto hidden = a.f.calls_to(fn::dobj_set);
  ASSERT_EQ(hidden.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(hidden[i].arg(3), 0x80680200 + 0x1000 * i) << "the third display object";
    EXPECT_EQ(hidden[i].arg(4), 1u);
  }
  const auto reads = a.f.calls_to(fn::read);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].arg(4), 8u);
  const auto label = a.f.calls_to(fn::req_all);
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].farg(1), 50.0);
  EXPECT_TRUE(std::count(a.log.begin(), a.log.end(), fmt::format("clear_all {:#x} 0x10", 0u)) == 1)
      << "the marker follows the card of five\n"
      << fmt::format("{}", fmt::join(a.log, "\n"));
}

TEST(MnSnapAlbumLeave, LeavingFreesWhatIsSetInOrderAndCountsNoFrame) {
  Album a({fn::leave_proc});
  a.set(rec::screen_state, 4);
  a.set(rec::base, 41);
  a.set(rec::view_gobj, 0x80700000);
  // Null entries are scattered through the record: this object, the third number text and the
  // message text. The log must skip exactly these without changing the order of the rest.
  a.set(rec::slot_gobj, 0);
  a.set(rec::options_gobj, 0x80700200);
  a.set(rec::message_gobj, 0x80700300);
  for (u32 i = 0; i < 4; ++i) a.set(rec::number_texts + 4 * i, i == 2 ? 0 : 0x80710000 + 0x100 * i);
  a.set(rec::count_texts, 0x80711000);
  a.set(rec::count_texts + 4, 0x80711100);
  a.set(rec::page_text, 0x80712000);
  a.set(rec::page_count_text, 0x80713000);
  a.set(rec::message_text, 0);
  a.f.set_u8(0x804A0501, 1);
  a.returns(fn::menu_input, 0x20);
  a.run(fn::leave_proc);
  EXPECT_EQ(a.log, (Lines{"input 0x4", "sound 0x0", "go_to_menu 0x5 0x0 0x3", "gobj_free 0x80700000",
                          "gobj_free 0x80700200", "gobj_free 0x80700300", "text_free 0x80710000",
                          "text_free 0x80710100", "text_free 0x80710300", "text_free 0x80711000",
                          "text_free 0x80711100", "text_free 0x80712000", "text_free 0x80713000"}));
  EXPECT_EQ(rt::read8(a.cpu(), 0x804A0501), 0u);
  EXPECT_EQ(a.u32_at(rec::base), 41u);
  EXPECT_EQ(a.u32_at(rec::view_gobj), 0x80700000u) << "fields keep the freed addresses";
  EXPECT_EQ(a.u32_at(0x804A04FC), 0x20u);

  // The lock counts down without reading the input.
  Album b({fn::leave_proc});
  // 0x8001 would be negative as a signed halfword, yet it still counts down by one to 0x8000, so
  // the lock is tested as unsigned. The fields at 0x804D6BCA and 0x804D6BCC are cleared on the
  // same path.
  b.f.set_u16(0x804D6BC8, 0x8001);
  b.f.set_u16(0x804D6BCA, 0x1234);
  b.f.set_u32(0x804D6BCC, 0x56789ABC);
  b.set(rec::base, 41);
  b.run(fn::leave_proc);
  EXPECT_TRUE(b.log.empty());
  EXPECT_EQ(rt::read16(b.cpu(), 0x804D6BC8), 0x8000u);
  EXPECT_EQ(rt::read16(b.cpu(), 0x804D6BCA), 0u);
  EXPECT_EQ(b.u32_at(0x804D6BCC), 0u);
  EXPECT_EQ(b.u32_at(rec::base), 41u);
}

}  // namespace
}  // namespace korv::game::mn_snap_album_helpers_test
