// The rules summary line and the number writer on the port fixture: digits
// of every length and the 9999 limit, and the message pieces of the line by
// screen kind, language, rules mode and counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::css_panel_rules_line {
namespace {

namespace at {
constexpr u32 number = 0x8025BC20, line = 0x8025BD30;
constexpr u32 IsJP = 0x8000AE58, rules = 0x8015CC34, copy = 0x803A6530, append = 0x803A660C;
}  // namespace at

constexpr u32 kTable0 = 0x80701000, kDigits = 0x80702000, kLine = 0x80703000;
constexpr u32 kRules = 0x80482000, kDst = 0x80704000;
constexpr u32 kRecord = 0x80480000;

// Runs the guest code with its callees stubbed but the number writer real, so a test sees both the
// recorded copy and append calls and the digits left in memory.
struct CssRulesLine : ::testing::Test {
  testing::PortFixture f;
  // The answer the language stub gives. The stub reads it at call time, so a case sets it just
  // before the call.
  u32 japanese = 0;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    // The order of this list fixes the site indexes: ten rules calls take 0 to 9, copies 10 to 13,
    // appends 14 to 23, numbers 24 to 27. The return offsets expected below depend on it, so
    // reordering or inserting an entry shifts them.
    plant_calls(f, at::line,
                {at::rules, at::rules, at::rules, at::rules, at::rules, at::rules, at::rules, at::rules, at::rules,
                 at::rules, at::copy, at::copy, at::copy, at::copy, at::append, at::append, at::append, at::append,
                 at::append, at::append, at::append, at::append, at::append, at::append, at::number, at::number,
                 at::number, at::number, at::IsJP});
    f.stub(at::IsJP, [this](rt::Cpu& c) { c.regs.gpr[3] = japanese; });
    f.stub(at::rules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    // These two only record their calls and write nothing, so digits already at the start of the
    // line survive to be read back.
    f.stub(at::copy);
    f.stub(at::append);
    f.set_u32(0x804D1124, kTable0);  // the table of message tables: kind 0's first
    // Entries are four bytes wide: 0x128 is message 74, the line being built, and 0x148 is message
    // 82, the digits.
    f.set_u32(kTable0 + 0x128, kLine);
    f.set_u32(kTable0 + 0x148, kDigits);
    // Each digit takes two bytes, so 7 is stored as 0x82 0x56.
    for (u32 d = 0; d < 10; ++d) {
      f.set_u8(kDigits + 2 * d, 0x82);
      f.set_u8(kDigits + 2 * d + 1, 0x4F + d);
    }
    f.set_u32(0x804D6CB0, kRecord);
  }
};

TEST_F(CssRulesLine, NumberWriterDigits) {
  struct Case {
    u32 value;
    std::string digits;
  };
  // Covers both ends of the digit lengths and the clamp. The last two values have the top bit set,
  // so a signed compare would miss the limit.
  const Case cases[] = {{0, "0"},       {7, "7"},       {10, "10"},     {99, "99"},
                        {100, "100"},   {999, "999"},   {1000, "1000"}, {4096, "4096"},
                        {9999, "9999"}, {10000, "9999"}, {12345, "9999"}, {0xFFFFFFFF, "9999"},
                        {0x80000005, "9999"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Four digits and the terminator fill nine bytes at most, so a filled byte remains after the
    // longest output.
    for (u32 k = 0; k < 12; ++k) f.set_u8(kDst + k, 0xEE);
    f.cpu().regs.gpr[3] = kDst;
    f.cpu().regs.gpr[4] = c.value;
    const auto log = f.call(at::number);
    const u32 n = u32(c.digits.size());
    // The writer returns the address of its terminator: for 100 that is kDst + 6.
    EXPECT_EQ(f.cpu().regs.gpr[3], kDst + 2 * n);
    for (u32 k = 0; k < n; ++k) {
      EXPECT_EQ(rt::read8(f.cpu(), kDst + 2 * k), 0x82) << k;
      EXPECT_EQ(rt::read8(f.cpu(), kDst + 2 * k + 1), 0x4F + (c.digits[k] - '0')) << k;
    }
    EXPECT_EQ(rt::read8(f.cpu(), kDst + 2 * n), 0);
    EXPECT_EQ(rt::read8(f.cpu(), kDst + 2 * n + 1), 0xEE);  // a single terminating zero
    for (const auto& w : log) EXPECT_TRUE(w.addr >= kDst && w.addr <= kDst + 2 * n) << std::hex << w.addr;
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(CssRulesLine, LineByKindLanguageAndRules) {
  struct Case {
    u8 kind;
    u32 japanese;
    u8 mode, count3, count4;
    std::string want;
  };
  // Mode 1 prints count4 and the others count3, where zero gives message 81 instead of a number.
  // Outside Japanese, mode 1 adds message 85 for counts 0 and 1 but 84 for 2. Kinds 1 and 2 copy
  // one fixed message whatever the rules hold.
  const Case cases[] = {
      {1, 0, 0, 5, 3, "copy 79 "},
      {2, 1, 0, 5, 3, "copy 80 "},
      {0, 0, 0, 5, 3, "number 5 append 83 append 75 "},
      {0, 0, 0, 0, 3, "copy 81 append 75 "},
      {3, 0, 2, 12, 3, "number 12 append 83 append 77 "},
      {4, 0, 3, 0, 3, "copy 81 append 78 "},
      {0, 0, 1, 5, 1, "number 1 append 85 append 76 "},
      {0, 0, 1, 5, 0, "number 0 append 85 append 76 "},
      {0, 0, 1, 5, 2, "number 2 append 84 append 76 "},
      {0, 0, 7, 5, 2, ""},
      {0, 1, 1, 5, 3, "number 3 append 76 "},
      {0, 1, 0, 0, 3, "copy 81 append 75 "},
      {0, 1, 3, 4, 3, "number 4 append 83 append 78 "},
      {0, 1, 9, 0, 3, "copy 81 "},
      {0, 1, 9, 6, 3, "number 6 append 83 "},
      {12, 0, 2, 0, 3, "copy 81 append 77 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " jp " << c.japanese << " mode " << int(c.mode)
                                      << " counts " << int(c.count3) << "," << int(c.count4));
    // Without this, got would also collect the pieces of earlier cases.
    f.clear_calls();
    japanese = c.japanese;
    f.set_u8(kRecord + 2, c.kind);
    f.set_u8(kRules + 2, c.mode);
    f.set_u8(kRules + 3, c.count3);
    f.set_u8(kRules + 4, c.count4);
    // Wipes the digits of the previous case, which would otherwise be read as this one's number.
    for (u32 k = 0; k < 16; ++k) f.set_u8(kLine + k, 0xEE);
    f.call(at::line);
    std::string got;
    for (const auto& call : f.calls()) {
      if (call.target == at::copy || call.target == at::append) {
        EXPECT_EQ(call.arg(3), 0u);
        EXPECT_EQ(call.arg(4), 74u);
        got += fmt::format("{} {} ", call.target == at::copy ? "copy" : "append", call.arg(5));
      }
    }
    // the numbers as the writer left them at the start of message 74
    std::string numbers;
    if (got.empty() || got.rfind("copy", 0) != 0) {
      if (rt::read8(f.cpu(), kLine) == 0x82) {
        std::string digits;
        // Stops at the writer's zero byte, which is not 0x82.
        for (u32 k = 0; rt::read8(f.cpu(), kLine + 2 * k) == 0x82; ++k)
          digits += char('0' + rt::read8(f.cpu(), kLine + 2 * k + 1) - 0x4F);
        numbers = "number " + std::to_string(std::stoi(digits)) + " ";
      }
    }
    EXPECT_EQ(numbers + got, c.want);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8025BD30u, 0x8015CC34u), (std::vector<u32>{20, 24}));
  // The log holds only the last case here. Offset 56 is the return from index 13, the fourth copy
  // site.
  EXPECT_EQ(testing::return_offsets(f, 0x8025BD30u, 0x803A6530u), (std::vector<u32>{56}));
  EXPECT_EQ(testing::return_offsets(f, 0x8025BD30u, 0x803A660Cu), (std::vector<u32>{88}));
}

// The number is written from a site of its own in each of the four ways to
// it: Japanese mode 1, Japanese with a count, the count of modes 0, 2 and 3,
// and mode 1 in the other languages.
TEST_F(CssRulesLine, EachWayToTheNumberWritesItFromItsOwnSite) {
  // Replaces the real writer, since this test needs only its argument and return address.
  f.stub(at::number);
  struct Case {
    u32 japanese;
    u8 mode;
    u32 site;
  };
  for (const Case& c : {Case{1, 1, 0}, Case{1, 0, 1}, Case{0, 0, 2}, Case{0, 1, 3}}) {
    SCOPED_TRACE(::testing::Message() << "jp " << c.japanese << " mode " << int(c.mode));
    f.clear_calls();
    japanese = c.japanese;
    f.set_u8(kRecord + 2, 0);
    f.set_u8(kRules + 2, c.mode);
    // The two counts differ so that the argument shows which one was read.
    f.set_u8(kRules + 3, 5);
    f.set_u8(kRules + 4, 3);
    f.call(at::line);
    const auto numbers = f.calls_to(at::number);
    ASSERT_EQ(numbers.size(), 1u);
    // The link register points just past the call: site 2 has index 26 and returns to line + 108.
    EXPECT_EQ(numbers[0].lr, at::line + 4 * (24 + c.site + 1));  // after the rules, copies and appends
    EXPECT_EQ(numbers[0].arg(4), c.mode == 1 ? 3u : 5u);
  }
}

}  // namespace
}  // namespace korv::game::css_panel_rules_line
