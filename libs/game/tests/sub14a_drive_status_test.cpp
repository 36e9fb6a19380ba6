// The disc-drive status screen: screen codes of the drive statuses, and the
// message screen that draws frames until the drive's condition clears.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub14a_fixture.h"

namespace korv::game::sub14a {
namespace {

// A screen code picks one row of three line texts. Each language has a table of 12-byte rows at
// kJp or kUs, holding the addresses of that row's lines.
constexpr u32 kCode = 0x80019230, kScreen = 0x800192A8;
constexpr u32 kSilence = 0x80024F08, kUnsilence = 0x80024F6C;
constexpr u32 kText = 0x80580000, kTextWord = 0x804D63D0, kSceneFlag = 0x8046B0FC;
constexpr u32 kJp = 0x803BA890, kUs = 0x803BAA60, kFormat = 0x804D3804;
constexpr u32 kPerFrame = 0x80570000;

u32 line_text(bool jp, u32 row, u32 line) { return (jp ? 0x805A0000 : 0x80590000) + row * 0x100 + line * 0x10; }

// Scripts one run of the status screen. The drive statuses are handed out in order, one for each
// query, so the list also decides how many frames the screen lasts. It must end with a status that
// clears the screen.
struct Screen {
  explicit Screen(std::vector<u32> statuses, bool jp = false) : s({"vantor/lb/lb_0192"}) {
    s.answers(fn::DVDGetDriveStatus, std::move(statuses));
    s.answer(fn::IsSavedJP, jp ? 1 : 0);
    s.answer(fn::SisCreate, kText);
    for (const u32 f : {kSilence, kUnsilence, fn::Rumble, fn::SisAddLine, fn::SisSetLine, fn::GXInvalidateVtxCache,
                        fn::GXInvalidateTexAll, fn::StartRender, fn::SisDraw, fn::InitFrame, fn::VICopyXFBAsync,
                        fn::SisRemove, kPerFrame})
      s.stub(f);
    // The row is the screen code, 0 to 5, and the address steps by 12 for a row and 4 for a line.
    for (u32 row = 0; row < 6; ++row)
      for (u32 line = 0; line < 3; ++line) {
        s.fixture.set_u32(kJp + 12 * row + 4 * line, line_text(true, row, line));
        s.fixture.set_u32(kUs + 12 * row + 4 * line, line_text(false, row, line));
      }
    // The unit's float constants are replaced by values that differ from one another, so a
    // constant loaded from the wrong slot shows in the scale or the coordinates.
    const float values[] = {0.75f, 1.25f, 0.5f, 0.875f, -123.5f, 40.25f, 60.125f};
    for (u32 i = 0; i < 7; ++i) s.fixture.set_f32(0x804D7C80 + 4 * i, values[i]);
  }
  Services s;
};

// Only statuses -1, 1, 4, 5, 6 and 11 have a screen code. The others tried, including the values
// next to these and the largest integer, must give -1, meaning no message.
TEST(DriveStatus, ScreenCodes) {
  const std::pair<i32, i32> table[] = {{-2, -1}, {-1, 4}, {0, -1}, {1, 5},   {2, -1}, {3, -1},  {4, 1},
                                       {5, 0},   {6, 2},  {7, -1}, {10, -1}, {11, 3}, {12, -1}, {0x7FFFFFFF, -1}};
  for (const auto& [status, code] : table) {
    SCOPED_TRACE(status);
    Screen t({u32(status)});
    t.s.call(kCode);
    EXPECT_EQ(i32(t.s.r3()), code);
  }
}

// Statuses 0 and 3 have no code. Status 1 does have one, 5, but that code must not open the
// screen. The call has to return after its single query, with no store outside the stack.
TEST(DriveStatus, NothingToShow) {
  for (const u32 status : {0u, 1u, 3u}) {
    SCOPED_TRACE(status);
    Screen t({status});
    const auto log = t.s.call(kScreen, {kPerFrame});
    EXPECT_EQ(t.s.targets(), (std::vector<u32>{fn::DVDGetDriveStatus}));
    for (const auto& st : log) {
      EXPECT_GE(st.addr, testing::kStackTop - 48 - 8) << std::hex << st.addr;  // its frame and the query's
      EXPECT_LT(st.addr, testing::kStackTop + 8) << std::hex << st.addr;
    }
  }
}

// Status 5 gives code 0 and opens the screen on row 0, then status 0 gives -1 and ends it. The
// query that finds the drive ready is still followed by a last frame, so two statuses make two
// frames.
TEST(DriveStatus, OneMessageUntilTheDriveIsReady) {
  for (const bool jp : {false, true}) {
    SCOPED_TRACE(jp ? "Japanese" : "other language");
    Screen t({5, 0}, jp);
    t.s.call(kScreen, {kPerFrame});
    EXPECT_EQ(t.s.word(kTextWord), kText);
    EXPECT_EQ(t.s.word(kText + 0x24), std::bit_cast<u32>(jp ? 0.75f : 0.5f));
    EXPECT_EQ(t.s.word(kText + 0x28), std::bit_cast<u32>(jp ? 1.25f : 0.875f));
    EXPECT_EQ(t.s.byte(kText + 0x49), 1u);
    EXPECT_EQ(t.s.byte(kText + 0x4A), 1u);
    EXPECT_EQ(t.s.calls_to(fn::SisCreate).at(0).arg(3), 0u);
    EXPECT_EQ(t.s.calls_to(fn::SisCreate).at(0).arg(4), 0xFFFFFFFFu);
    const auto adds = t.s.calls_to(fn::SisAddLine);
    ASSERT_EQ(adds.size(), 3u);
    // The third line's height comes from the same constant as the horizontal position, hence
    // -123.5 in both places.
    const f64 x = -123.5, ys[3] = {40.25, 60.125, -123.5};
    for (u32 l = 0; l < 3; ++l) {
      EXPECT_EQ(adds[l].arg(3), kText);
      EXPECT_EQ(adds[l].arg(4), kFormat);
      EXPECT_EQ(adds[l].arg(5), line_text(jp, 0, l));
      EXPECT_EQ(adds[l].farg(1), x);
      EXPECT_EQ(adds[l].farg(2), ys[l]);
      EXPECT_TRUE(adds[l].float_args());
    }
    // Three calls over two frames show that the texts are set once for a message and not again on
    // each frame. They carry no float arguments, because the positions were fixed when the lines
    // were added.
    const auto sets = t.s.calls_to(fn::SisSetLine);
    ASSERT_EQ(sets.size(), 3u);
    for (u32 l = 0; l < 3; ++l) {
      EXPECT_EQ(sets[l].arg(4), l);
      EXPECT_EQ(sets[l].arg(5), kFormat);
      EXPECT_EQ(sets[l].arg(6), line_text(jp, 0, l));
      EXPECT_FALSE(sets[l].float_args());
    }
    EXPECT_EQ(t.s.calls_to(fn::VICopyXFBAsync).size(), 2u);
    EXPECT_EQ(t.s.calls_to(kPerFrame).size(), 2u);
    EXPECT_EQ(t.s.calls_to(fn::SisDraw).at(0).arg(4), kText);
    EXPECT_EQ(t.s.calls_to(fn::Rumble).at(0).arg(3), 1u);
    EXPECT_EQ(t.s.calls_to(fn::Rumble).at(1).arg(3), 0u);
    EXPECT_EQ(t.s.calls_to(fn::SisRemove).at(0).arg(3), kText);
    EXPECT_EQ(t.s.word(kSceneFlag), 1u);
    // Rumble on and off, the scale's
    // language before the first lines', then the language of each new message,
    // the three lines added in order.
    EXPECT_EQ(testing::return_offsets(t.s.fixture, kScreen, fn::Rumble), (std::vector<u32>{12, 92}));
    EXPECT_EQ(testing::return_offsets(t.s.fixture, kScreen, fn::IsSavedJP), (std::vector<u32>{20, 24, 40}));
    EXPECT_EQ(testing::return_offsets(t.s.fixture, kScreen, fn::SisAddLine), (std::vector<u32>{28, 32, 36}));
    const auto all = t.s.targets();
    // The closing order matters: the last frame is finished, per-frame function included, before
    // sound and rumble are restored, and the text is removed only after its last draw.
    EXPECT_EQ(std::vector<u32>(all.end() - 5, all.end()),
              (std::vector<u32>{fn::VICopyXFBAsync, kPerFrame, kUnsilence, fn::Rumble, fn::SisRemove}));
    // A frame: the draw calls in their order.
    std::vector<u32> frame;
    for (const u32 f : all)
      if (f == fn::GXInvalidateVtxCache || f == fn::GXInvalidateTexAll || f == fn::StartRender || f == fn::SisDraw ||
          f == fn::InitFrame || f == fn::VICopyXFBAsync || f == kPerFrame)
        frame.push_back(f);
    const std::vector<u32> one{fn::GXInvalidateVtxCache,
                               fn::GXInvalidateTexAll,
                               fn::StartRender,
                               fn::SisDraw,
                               fn::InitFrame,
                               fn::VICopyXFBAsync,
                               kPerFrame};
    // Everything but the frame calls was filtered out above, so two runs of the same seven must
    // remain, with none missing, doubled or swapped.
    std::vector<u32> two = one;
    two.insert(two.end(), one.begin(), one.end());
    EXPECT_EQ(frame, two);
  }
}

// The code function itself is answered here, 0 and then -1, so the list of drive statuses can stay
// empty. The return offsets then show that the opening query and the query in the loop are
// separate calls.
TEST(DriveStatus, TheOpeningQueryAndTheFramesQueryHaveSitesOfTheirOwn) {
  Screen t({});
  t.s.answers(kCode, {0, 0xFFFFFFFF});
  t.s.call(kScreen, {kPerFrame});
  EXPECT_EQ(testing::return_offsets(t.s.fixture, kScreen, kCode), (std::vector<u32>{4, 84}));
}

// Statuses 5, 4 and 0 give codes 0, 1 and -1. Row 1 must overwrite the three existing lines
// through SisSetLine, and the three queries again make three frames.
TEST(DriveStatus, AChangedConditionReplacesTheLinesInPlace) {
  Screen t({5, 4, 0});
  t.s.call(kScreen, {0});
  std::vector<u32> texts;
  for (const auto& c : t.s.calls_to(fn::SisSetLine)) texts.push_back(c.arg(6));
  EXPECT_EQ(texts, (std::vector<u32>{line_text(false, 0, 0), line_text(false, 0, 1), line_text(false, 0, 2),
                                     line_text(false, 1, 0), line_text(false, 1, 1), line_text(false, 1, 2)}));
  EXPECT_EQ(t.s.calls_to(fn::VICopyXFBAsync).size(), 3u);
  EXPECT_EQ(t.s.calls_to(fn::DVDGetDriveStatus).size(), 3u);
  // No per-frame function: nothing is called after the copy of a frame.
  const auto all = t.s.targets();
  // With a null per-frame function, a copy may be followed only by the next drive query or, after
  // the last frame, by the restoring of sound.
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    if (all[i] != fn::VICopyXFBAsync) continue;
    EXPECT_TRUE(all[i + 1] == fn::DVDGetDriveStatus || all[i + 1] == kUnsilence) << std::hex << all[i + 1];
  }
  EXPECT_EQ(t.s.word(kSceneFlag), 1u);
}

TEST(DriveStatus, CodeFiveIsShownOnceTheScreenIsOpen) {
  Screen t({4, 1, 0});
  t.s.call(kScreen, {0});
  std::vector<u32> texts;
  for (const auto& c : t.s.calls_to(fn::SisSetLine)) texts.push_back(c.arg(6));
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[3], line_text(false, 5, 0));
  EXPECT_EQ(t.s.calls_to(fn::VICopyXFBAsync).size(), 3u);
}

}  // namespace
}  // namespace korv::game::sub14a
