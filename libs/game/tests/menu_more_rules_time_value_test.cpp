// The additional-rules menu's numeric row 0: a value's tens and units on
// their joints with the four marked joints shown, and off (0) hiding them
// with the off frame; only the value's low byte counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/guest_branch.h"
#include "game/tests/menu_port_bench.h"
#include "rt/access.h"

namespace korv::game::menu_more_rules_time_value {
namespace {

// kMarked holds four joint indices as bytes. The two frames are planted as 12.5 and -3.25, which
// no digit can produce, so the log shows which of them joint 4 received.
constexpr u32 kFn = 0x802324E4, kClear = 0x80371F9C, kSet = 0x80371D9C, kReq = 0x8036F8BC, kAnim = 0x80370928;
constexpr u32 kRecord = 0x80910000, kJoints = 0x80A00000, kMarked = 0x804DBE40, kOnFrame = 0x804D6BE4,
              kOffFrame = 0x804D4B98;

// The four marked joints are shown before any frame is requested. Joint 4 then takes the on frame,
// 2 the tens, 3 the units, and 5 and 6 frame 0, each request followed by its own animation step.
std::vector<std::string> shown_value(u32 tens, u32 units) {
  std::vector<std::string> out;
  for (const u32 d : {6u, 1u, 0u, 5u}) out.push_back(fmt::format("show j{}", d));
  for (const auto& [j, frame] : {std::pair{4u, 12.5}, {2u, double(tens)}, {3u, double(units)}, {5u, 0.0}, {6u, 0.0}}) {
    out.push_back(fmt::format("req j{} {}", j, frame));
    out.push_back(fmt::format("anim j{}", j));
  }
  return out;
}

TEST(MenuMoreRulesTimeValue, TensUnitsAndOff) {
  struct Case {
    u32 value;
    std::vector<std::string> calls;
  };
  // The tens are not reduced to one digit: 255 gives frame 25 and units 5. 0x300 has a low byte of
  // 0 and therefore counts as off.
  const Case cases[] = {
      {7, shown_value(0, 7)},
      {25, shown_value(2, 5)},
      {255, shown_value(25, 5)},
      {0x107, shown_value(0, 7)},
      {0, {"hide j6", "hide j1", "hide j0", "hide j5", "req j4 -3.25", "anim j4"}},
      {0x300, {"hide j6", "hide j1", "hide j0", "hide j5", "req j4 -3.25", "anim j4"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    menu_port_bench::MenuBench b("vantor/mn/mnruleplus");
    std::vector<std::string> log;
    const auto j = [](u32 a) { return fmt::format("j{}", (a - kJoints) / 0x100); };
    b.f.stub(kClear, [&](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[4], 0x10u);
      log.push_back("show " + j(c.regs.gpr[3]));
    });
    b.f.stub(kSet, [&](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[4], 0x10u);
      log.push_back("hide " + j(c.regs.gpr[3]));
    });
    b.f.stub(kReq, [&](rt::Cpu& c) { log.push_back(fmt::format("req {} {}", j(c.regs.gpr[3]), c.regs.fpr[1].ps0)); });
    b.f.stub(kAnim, [&](rt::Cpu& c) { log.push_back("anim " + j(c.regs.gpr[3])); });
    // Showing and hiding have one call site each, which runs four times in a loop. The six request
    // sites are the five of a shown value plus the one for off.
    plant_call_counts(b.f, kFn, {{kClear, 1}, {kReq, 6}, {kAnim, 6}, {kSet, 1}});
    // Row 0's seven joints start at +52 of the record. They are spaced 0x100 apart so that the
    // lambda above can turn an address back into an index.
    for (u32 i = 0; i < 7; ++i) b.f.set_u32(kRecord + 52 + 4 * i, kJoints + 0x100 * i);
    b.f.set_bytes(kMarked, {6, 1, 0, 5});
    b.f.set_f32(kOnFrame, 12.5f);
    b.f.set_f32(kOffFrame, -3.25f);
    b.run(kFn, {k.value, kRecord});
    EXPECT_EQ(log, k.calls);
  }
}

}  // namespace
}  // namespace korv::game::menu_more_rules_time_value
