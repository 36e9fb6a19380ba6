// The results panels' row texts on the port fixture: a statistic row's
// label, value and caption with their formats, scales and call order, the
// fixed string of a negative value, rows without a value or a label, a
// caption line that failed; and the bonus page's rows from the earned
// bonuses (names, points, negative points, a bonus past the last earned).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::results_row_texts_test {
namespace {

// Drives fn_80174468 for one row at a time and turns the logged calls into short strings, so one
// vector comparison covers arguments and order together. The first byte of the list record picks
// the page: 1 for statistic rows, whose value and caption come from function pointers in the row,
// and 2 for bonus rows, built from the slot's earned bonuses in the match record. Several stubs
// derive their result from their argument, so a printed number also shows which slot or bonus was
// passed on.
constexpr u32 fn_80174468 = 0x80174468;
constexpr u32 label = 0x803A6368, print = 0x803A6B98, scale = 0x803A7548, fn_8016F1F0 = 0x8016F1F0,
              fn_8016F280 = 0x8016F280;
constexpr u32 kMatch = 0x80A00000, kList = 0x80A40000, kRows = 0x80A41000, kValueFn = 0x80A50000,
              kCaptionFn = 0x80A50100;
constexpr u32 kT1 = 0x80B00000, kT2 = 0x80B00100, kT3 = 0x80B00200;

class ResultsRowTexts : public ::testing::Test {
 protected:
  ResultsRowTexts() {
    f.register_unit("vantor/gm/gmresult");
    f.set_u32(0x8046DC7C, kMatch);
    f.stub(label);
    f.stub(scale);
    // The returned line number is what the later scale call receives: 4 for the value text,
    // caption_line for the caption.
    f.stub(print, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kT2 ? caption_line : 4; });
    // Slot 2 gets exactly value, and another slot would shift it, so the printed number also
    // checks the slot handed over.
    f.stub(kValueFn, [this](rt::Cpu& c) { c.regs.gpr[3] = value + c.regs.gpr[3] - 2; });
    f.stub(kCaptionFn, [](rt::Cpu& c) { c.regs.gpr[3] = 0xCA00 + c.regs.gpr[3]; });
    f.stub(fn_8016F1F0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1000 + c.regs.gpr[3]; });
    // The high half must not reach the label: bonus 4 gives 0xABCD000C, of which the low 16 bits
    // plus 60 make message 72.
    f.stub(fn_8016F280, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCD0000 + (c.regs.gpr[3] & 0xFFF) * 3; });
  }
  std::vector<std::string> run(u32 p, u32 n) {
    f.clear_calls();
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = p;
    c.regs.gpr[4] = kT1;
    c.regs.gpr[5] = kT2;
    c.regs.gpr[6] = kT3;
    c.regs.gpr[7] = kList;
    c.regs.gpr[8] = n;
    f.call(fn_80174468);
    std::vector<std::string> out;
    for (const auto& k : f.calls()) {
      const char* text = k.arg(3) == kT1 ? "label" : k.arg(3) == kT2 ? "caption" : k.arg(3) == kT3 ? "value" : "?";
      switch (k.target) {
        case label: out.push_back(fmt::format("{} message {}", text, k.arg(4))); break;
        case print:
          // Checked inside run(), so the position arguments are verified for the prints of all
          // tested rows without appearing in the expected strings.
          EXPECT_EQ(k.farg(1), 0.0);
          EXPECT_EQ(k.farg(2), -30.0);
          // The second word argument only with the two-argument format.
          out.push_back(k.arg(4) == 0x804D3F98 ? fmt::format("{} print {:x} {:x} {:x}", text, k.arg(4), k.arg(5), k.arg(6))
                                               : fmt::format("{} print {:x} {:x}", text, k.arg(4), k.arg(5)));
          break;
        // Narrowed to f32 so that fmt writes the shortest form, 0.059, instead of the longer
        // digits of the widened double.
        case scale: out.push_back(fmt::format("{} scale {} {} {}", text, k.arg(4), f32(k.farg(1)), f32(k.farg(2)))); break;
        case kValueFn: out.push_back(fmt::format("value of {}", k.arg(3))); break;
        case kCaptionFn: out.push_back(fmt::format("caption of {}", k.arg(3))); break;
        case fn_8016F1F0: out.push_back(fmt::format("bonus {}", k.arg(3))); break;
        case fn_8016F280: out.push_back(fmt::format("name {:x}", k.arg(3))); break;
        default: break;
      }
    }
    return out;
  }
  void row(u32 n, u16 msg, bool value_fn, bool caption_fn) {
    f.set_u16(kRows + 16 * n, msg);
    // The pointer is stored 2 bytes off, and the caption's 1 byte off, while the stubs sit at the
    // aligned addresses: a PowerPC branch through a register ignores the low two bits. Zero means
    // the row has no such function.
    f.set_u32(kRows + 16 * n + 4, value_fn ? kValueFn + 2 : 0);
    f.set_u32(kRows + 16 * n + 8, caption_fn ? kCaptionFn + 1 : 0);
  }
  testing::PortFixture f;
  u32 value = 0;
  u32 caption_line = 5;
};

TEST_F(ResultsRowTexts, StatisticRows) {
  f.set_u8(kList, 1);
  f.set_u8(kList + 1, 9);
  f.set_u32(kList + 4, kRows);
  struct Case {
    const char* what;
    u16 msg;
    bool value_fn, caption_fn;
    i32 value;
    u32 caption_line;
    std::vector<std::string> calls;
  };
  // The value is printed before the caption but scaled after it. The top bit of the message word
  // drops the label: 0x7FFF still shows message 32767, 0x8004 shows none. The value counts as
  // signed, so -5 switches to the fixed string while 0 stays a number.
  const Case cases[] = {
      {"a row with all three",
       0x0123,
       true,
       true,
       42,
       5,
       {"label message 291", "value of 2", "value print 804d3f94 2a", "caption of 2",
        "caption print 804d3f88 ca02", "caption scale 5 0.05 0.0546875", "value scale 4 0.059 0.0546875"}},
      {"a negative value prints the fixed string",
       0x0010,
       true,
       false,
       -5,
       5,
       {"label message 16", "value of 2", "value print 804d3f88 804d3f8c", "value scale 4 0.059 0.0546875"}},
      {"a zero value is a number", 0x0010, true, false, 0, 5,
       {"label message 16", "value of 2", "value print 804d3f94 0", "value scale 4 0.059 0.0546875"}},
      {"no value function", 0x7FFF, false, true, 0, 5,
       {"label message 32767", "caption of 2", "caption print 804d3f88 ca02", "caption scale 5 0.05 0.0546875"}},
      {"a conditional row has no label", 0x8004, true, true, 7, 5,
       {"value of 2", "value print 804d3f94 7", "caption of 2", "caption print 804d3f88 ca02",
        "caption scale 5 0.05 0.0546875", "value scale 4 0.059 0.0546875"}},
      {"a caption line that failed is not sized", 0x0001, false, true, 0, u32(-1),
       {"label message 1", "caption of 2", "caption print 804d3f88 ca02"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Row 3 lies at kRows + 48, so the row index has to be scaled by the 16-byte row size.
    row(3, k.msg, k.value_fn, k.caption_fn);
    value = u32(k.value);
    caption_line = k.caption_line;
    EXPECT_EQ(run(2, 3), k.calls);
  }
}

TEST_F(ResultsRowTexts, BonusPage) {
  // Slot 1 earned bonuses 4 and 9: 120 points and -35 points.
  const u32 block = kMatch + 0x44C + 1288 * 1;
  for (u32 j = 0; j < 256; ++j) f.set_u8(block + j, 0);
  // A nonzero byte marks the bonus as earned whatever its size: the 1 here and the 7 below each
  // give one name row and one points row.
  f.set_u8(block + 4, 1);
  f.set_u8(block + 9, 7);
  f.set_u32(block + 0x104 + 4 * 4, 120);
  f.set_u32(block + 0x104 + 4 * 9, u32(-35));
  f.set_u32(block + 0x104 + 4 * 256, 0x5EED);  // past the table
  f.set_u8(kList, 2);
  // Row 7 equals this byte and expects no calls at all.
  f.set_u8(kList + 1, 7);
  f.set_u32(kList + 4, kRows);
  row(0, 0x0001, true, true);  // never read on this page
  struct Case {
    u32 n;
    std::vector<std::string> calls;
  };
  // After row 0, odd rows name a bonus and the even row that follows shows its points: rows 1 and
  // 2 belong to bonus 4, rows 3 and 4 to bonus 9. The -35 is passed as a string plus the magnitude
  // 0x23. Row 5 asks for a third bonus where two were earned, so the index ends at 256 and still
  // yields a label, 768 + 60 = 828.
  const Case cases[] = {
      {0, {"value print 804d3f88 804d3fa0", "value scale 4 0.059 0.0546875"}},
      {1, {"bonus 4", "name 1004", fmt::format("label message {}", ((0xABCD0000u + 4 * 3) & 0xFFFF) + 60)}},
      {2, {"value print 804d3f94 78", "value scale 4 0.059 0.0546875"}},
      {3, {"bonus 9", "name 1009", fmt::format("label message {}", ((0xABCD0000u + 9 * 3) & 0xFFFF) + 60)}},
      {4, {"value print 804d3f98 804d3fa0 23", "value scale 4 0.059 0.0546875"}},
      {5, {"bonus 256", "name 1100", fmt::format("label message {}", ((0xABCD0000u + 0x100 * 3) & 0xFFFF) + 60)}},
      {7, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << k.n);
    EXPECT_EQ(run(1, k.n), k.calls);
  }
}

}  // namespace
}  // namespace korv::game::results_row_texts_test
