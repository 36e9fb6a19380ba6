// The results score line's three fillers on the port fixture: the signed
// score with its prefixes and clamps, the placeholder of empty slots (and of
// a match quit from the pause screen on the result-kind-3 line), the time in
// minutes and seconds with its unsigned clamp, and the fixed string in
// place of a time for the shown winner, for teammates without a standing
// and after a quit; each with its format, arguments, scales and colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::results_score_fillers_test {
namespace {

constexpr u32 fn_8017556C = 0x8017556C, fn_801756E0 = 0x801756E0, fn_80175880 = 0x80175880;
constexpr u32 fn_8017507C = 0x8017507C, fn_8017AD28 = 0x8017AD28, fn_8017AD48 = 0x8017AD48,
              print = 0x803A6B98, scale = 0x803A7548, colour = 0x803A74F0;
constexpr u32 kState = 0x8046DBE8, kMatch = 0x80A00000, kText = 0x80B00000;
// kMinus has two uses: the sign in front of a negative score and, through kFmtString, the
// placeholder itself.
constexpr u32 kFmtString = 0x804D3F88, kFmtInt = 0x804D3F94, kFmtSigned = 0x804D3F98, kMinus = 0x804D3FA0,
              kPlus = 0x804D3FA4, kNoTime = 0x804D3FA8, kFmtTime = 0x803D68CC;
constexpr u32 kPanelColour = 0xC8281E80, kGrey = 0xA0A0A080;

u32 player(u32 s) { return kMatch + 0x58 + 168 * s; }

// What one filler call should print. An empty args list means that no variable arguments are
// compared, as for the fixed string.
struct Line {
  u32 format;
  std::vector<u32> args;
  u32 colour;
};

class ResultsScoreFillers : public ::testing::Test {
 protected:
  ResultsScoreFillers() {
    f.register_unit("vantor/gm/gmresult");
    f.stub(fn_8017507C, [](rt::Cpu& c) { c.regs.gpr[3] = kPanelColour; });
    // The clamps sit in separate callees, so the stubs do the limiting themselves and the expected
    // output shows which one was used: 123456 becomes 9999 here but passes unchanged through the
    // wider one below.
    f.stub(fn_8017AD28, [](rt::Cpu& c) { c.regs.gpr[3] = u32(std::clamp(i32(c.regs.gpr[3]), -9999, 9999)); });
    f.stub(fn_8017AD48,
           [](rt::Cpu& c) { c.regs.gpr[3] = u32(std::clamp(i32(c.regs.gpr[3]), -9999999, 9999999)); });
    // The value returned here must reach the scale and colour calls as their second argument,
    // which expect_line checks as 6.
    f.stub(print, [](rt::Cpu& c) { c.regs.gpr[3] = 6; });
    f.stub(scale);
    // The colour is passed by address in the filler's stack frame, so it is read during the call,
    // while the frame is still live.
    f.stub(colour, [this](rt::Cpu& c) { colours.push_back(rt::read32(c, c.regs.gpr[5])); });
    f.set_u32(kState + 0x94, kMatch);
    // Each slot has a text address of its own, 0x100 apart, so output sent to another slot's text
    // is caught.
    for (u32 s = 0; s < 4; ++s) f.set_u32(kState + 0x98 + 216 * s + 0x8C, kText + 0x100 * s);
  }
  // Fills slot s's line and checks its calls: the format and arguments, the
  // sizes, the colour handed over from the filler's colour slot.
  void expect_line(u32 fn, u32 s, const Line& line, f64 sx) {
    // A failed ASSERT in this helper leaves only the helper; the calling loop goes on with its
    // next case.
    f.clear_calls();
    colours.clear();
    f.cpu().regs.gpr[3] = s;
    f.call(fn);
    const auto printed = f.calls_to(print);
    ASSERT_EQ(printed.size(), 1u);
    const auto& p = printed[0];
    EXPECT_EQ(p.arg(3), kText + 0x100 * s);
    EXPECT_EQ(p.farg(1), 0.0);
    EXPECT_EQ(p.farg(2), -30.0);
    EXPECT_EQ(p.arg(4), line.format);
    for (u32 n = 0; n < line.args.size(); ++n) EXPECT_EQ(p.arg(5 + n), line.args[n]) << "argument " << n;
    const auto sized = f.calls_to(scale);
    ASSERT_EQ(sized.size(), 1u);
    EXPECT_EQ(sized[0].arg(3), kText + 0x100 * s);
    EXPECT_EQ(sized[0].arg(4), 6u);
    // The expected scale is rounded to single precision first, since the double 0.11 is not equal
    // to the float 0.11 widened again.
    EXPECT_EQ(sized[0].farg(1), f64(f32(sx)));
    EXPECT_EQ(sized[0].farg(2), f64(0.08f));
    const auto coloured = f.calls_to(colour);
    ASSERT_EQ(coloured.size(), 1u);
    EXPECT_EQ(coloured[0].arg(3), kText + 0x100 * s);
    EXPECT_EQ(coloured[0].arg(4), 6u);
    // Pins the frame layout shared by the three fillers: a 40-byte frame below the stack top with
    // the colour at offset 12.
    EXPECT_EQ(coloured[0].arg(5), testing::kStackTop - 40 + 12);
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0], line.colour);
  }
  testing::PortFixture f;
  std::vector<u32> colours;
};

TEST_F(ResultsScoreFillers, SignedScores) {
  struct Case {
    u32 fn;
    u8 slot_type, end_reason;
    i32 score;
    Line line;
    // The clamp callee expected to receive the score, or 0 when the placeholder is printed and
    // neither clamp may be called.
    u32 clamp;
  };
  // Zero is printed without a sign, and a negative score as kMinus plus its magnitude, so -42
  // gives kMinus and 42. Slot type 3 gives the grey placeholder in both fillers, but end reasons 7
  // and 8 do so only in fn_801756E0; fn_8017556C still prints the score after a 7.
  const Case cases[] = {
      {fn_8017556C, 0, 0, -42, {kFmtSigned, {kMinus, 42}, kPanelColour}, fn_8017AD28},
      {fn_8017556C, 1, 0, 42, {kFmtSigned, {kPlus, 42}, kPanelColour}, fn_8017AD28},
      {fn_8017556C, 0, 0, 0, {kFmtInt, {0}, kPanelColour}, fn_8017AD28},
      {fn_8017556C, 0, 0, 123456, {kFmtSigned, {kPlus, 9999}, kPanelColour}, fn_8017AD28},
      {fn_8017556C, 0, 0, -123456, {kFmtSigned, {kMinus, 9999}, kPanelColour}, fn_8017AD28},
      {fn_8017556C, 0, 7, 5, {kFmtSigned, {kPlus, 5}, kPanelColour}, fn_8017AD28},
      {fn_8017556C, 3, 0, 5, {kFmtString, {kMinus}, kGrey}, 0},
      {fn_801756E0, 0, 0, 123456, {kFmtSigned, {kPlus, 123456}, kPanelColour}, fn_8017AD48},
      {fn_801756E0, 0, 0, -12345678, {kFmtSigned, {kMinus, 9999999}, kPanelColour}, fn_8017AD48},
      {fn_801756E0, 0, 0, 0, {kFmtInt, {0}, kPanelColour}, fn_8017AD48},
      {fn_801756E0, 0, 7, 5, {kFmtString, {kMinus}, kGrey}, 0},
      {fn_801756E0, 1, 8, 5, {kFmtString, {kMinus}, kGrey}, 0},
      {fn_801756E0, 3, 0, 5, {kFmtString, {kMinus}, kGrey}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.fn << std::dec << " score " << k.score << " type "
                                      << int(k.slot_type) << " end " << int(k.end_reason));
    const u32 s = 2;
    f.set_u8(kMatch + 0x04, k.end_reason);
    f.set_u8(player(s), k.slot_type);
    f.set_u32(player(s) + 0x2C, u32(k.score));
    expect_line(k.fn, s, k.line, k.fn == fn_801756E0 ? 0.08 : 0.11);
    const auto clamped = f.calls_to(k.clamp ? k.clamp : fn_8017AD28);
    if (k.clamp) {
      ASSERT_EQ(clamped.size(), 1u);
      // The clamp receives the raw signed score, so limiting comes before the sign is split off.
      EXPECT_EQ(clamped[0].arg(3), u32(k.score));
    } else {
      EXPECT_TRUE(clamped.empty());
      EXPECT_TRUE(f.calls_to(fn_8017AD48).empty());
    }
  }
}

TEST_F(ResultsScoreFillers, Times) {
  struct Case {
    const char* what;
    u32 s;
    u8 slot_type, end_reason, team_mode, shown_winner;
    u8 team_standing;  // of every team
    i8 hidden, winner_hidden;
    u32 frames, match_frames;
    i32 score, winner_score;
    Line line;
  };
  // Frames are divided by 60 and the remainder dropped: 3 * 3600 + 7 * 60 + 59 = 11279 frames are
  // 187 whole seconds, or 3:07. An empty slot takes precedence over being the shown winner. After
  // a quit, a positive hidden flag or a score equal to the winner's replaces the time; with end
  // reason 6 the equal score does not.
  const Case cases[] = {
      {"a time", 1, 0, 0, 0, 0, 1, 0, 0, 3 * 3600 + 7 * 60 + 59, 99, 1, 1, {kFmtTime, {3, 7}, kPanelColour}},
      {"99:59 at 359,940 frames", 1, 1, 0, 0, 0, 1, 0, 0, 359940, 99, 1, 1, {kFmtTime, {99, 59}, kPanelColour}},
      {"clamped above", 1, 0, 0, 0, 0, 1, 0, 0, 500000, 99, 1, 1, {kFmtTime, {99, 59}, kPanelColour}},
      {"the top bit set: unsigned, clamped", 1, 0, 0, 0, 0, 1, 0, 0, 0x80000010, 99, 1, 1,
       {kFmtTime, {99, 59}, kPanelColour}},
      {"the shown winner", 2, 0, 0, 0, 2, 1, 0, 0, 600, 99, 1, 1, {kNoTime, {}, kPanelColour}},
      {"an empty slot", 2, 3, 0, 0, 2, 1, 0, 0, 600, 99, 1, 1, {kFmtString, {kMinus}, kGrey}},
      {"team without standing, hidden time", 1, 0, 0, 1, 0, 0, 1, 0, 600, 99, 1, 1, {kNoTime, {}, kPanelColour}},
      {"team without standing, the match's time, winner shown", 1, 0, 0, 1, 0, 0, 0, 0, 600, 600, 1, 1,
       {kNoTime, {}, kPanelColour}},
      {"team without standing, the match's time, winner hidden", 1, 0, 0, 1, 0, 0, 0, 1, 600, 600, 1, 1,
       {kFmtTime, {0, 10}, kPanelColour}},
      {"team with a standing, hidden time", 1, 0, 0, 1, 0, 2, 1, 0, 600, 600, 1, 1, {kFmtTime, {0, 10}, kPanelColour}},
      {"no team match, hidden time", 1, 0, 0, 0, 0, 0, 1, 0, 600, 600, 1, 1, {kFmtTime, {0, 10}, kPanelColour}},
      {"a quit, hidden time", 3, 0, 7, 0, 0, 1, 1, 0, 600, 9, 1, 2, {kNoTime, {}, kPanelColour}},
      {"a quit, negative hidden flag: a time", 3, 0, 8, 0, 0, 1, -1, 0, 600, 9, 1, 2,
       {kFmtTime, {0, 10}, kPanelColour}},
      {"a quit, the winner's score", 3, 0, 8, 0, 0, 1, 0, 0, 600, 9, 77, 77, {kNoTime, {}, kPanelColour}},
      {"no quit, the winner's score", 3, 0, 6, 0, 0, 1, 0, 0, 600, 9, 77, 77, {kFmtTime, {0, 10}, kPanelColour}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u8(kMatch + 0x04, k.end_reason);
    f.set_u8(kMatch + 0x06, k.team_mode);
    f.set_u32(kMatch + 0x08, k.match_frames);
    f.set_u8(kState + 0x06, k.shown_winner);
    // All teams get the same standing, so the result does not depend on which team the slot
    // belongs to.
    for (u32 t = 0; t < 4; ++t) f.set_u8(kMatch + 0x24 + 12 * t, k.team_standing);
    // All four slots first get the winner's values, and the tested slot is overwritten afterwards.
    // Reversing the two steps would erase the case's own frames, score and hidden flag.
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(player(i), 0);
      f.set_u8(player(i) + 0x07, u8(i));
      f.set_u8(player(i) + 0x08, u8(k.winner_hidden));
      f.set_u32(player(i) + 0x28, 1);
      f.set_u32(player(i) + 0x2C, u32(k.winner_score));
    }
    f.set_u8(player(k.s), k.slot_type);
    f.set_u8(player(k.s) + 0x08, u8(k.hidden));
    f.set_u32(player(k.s) + 0x28, k.frames);
    f.set_u32(player(k.s) + 0x2C, u32(k.score));
    expect_line(fn_80175880, k.s, k.line, 0.11);
  }
}

}  // namespace
}  // namespace korv::game::results_score_fillers_test
