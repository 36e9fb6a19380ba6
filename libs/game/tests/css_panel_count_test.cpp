// The per-port count display and the costume conflict test on the port
// fixture: icons for counts 1 to 5 (which children are hidden, the row's
// offset), an icon and a number from 6 on (the shift from 100, the text's
// colour by level, the message built in the label's buffer), hidden at level
// 0 or a count of 0, and nothing outside the kinds that show counts.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::css_panel_count {
namespace {

namespace at {
constexpr u32 count = 0x8025D1C4, conflict = 0x8025DAA0;
constexpr u32 find_joint = 0x80011E24, clear_all = 0x80371F9C, set_all = 0x80371D9C, set_flags = 0x80371D00,
              dirty = 0x803732E8, assert_ = 0x80388220, copy_message = 0x803A6478, number = 0x8025BC20,
              set_message = 0x803A6368;
}  // namespace at

constexpr u32 kRecord = 0x80480000, kCounts = 0x80481000;
constexpr u32 kLabels = 0x803F0F0C;
constexpr u32 kText = 0x80700000, kJoint = 0x80710000;
constexpr u32 kTable0 = 0x80720000, kMessage86 = 0x80730000;
constexpr u32 kPortState = 0x803F0DFC;

u32 child(u32 k) { return kJoint + 0x100 * k; }  // children 1..5 of the count joint

// Guest memory is laid out for four ports with kind 0, and the callees are replaced by stubs. A
// test sets a count byte, calls run, then checks the recorded calls and the bytes written.
struct CssCountDisplay : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    // The list order is part of the test: entry i stands for the call at offset 4 * i, which
    // returns to 4 * i + 4. A callee with several call sites is repeated, so entries 7 to 10 are
    // the number branch's set_flags sites and 13 to 16 the icons'. Moving an entry shifts the
    // expected offsets below.
    plant_calls(f, at::count,
                {at::find_joint, at::clear_all, at::assert_, at::dirty, at::copy_message, at::number,
                 at::set_message, at::set_flags, at::set_flags, at::set_flags, at::set_flags, at::assert_, at::dirty,
                 at::set_flags, at::set_flags, at::set_flags, at::set_flags, at::set_all});
    for (u32 c : {at::clear_all, at::set_all, at::set_flags, at::dirty, at::assert_, at::number, at::set_message})
      f.stub(c);
    // The joint comes back through the pointer in r4, not in r3, so the stub has to store it in
    // guest memory.
    f.stub(at::find_joint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kJoint); });
    // Returns the destination moved on by 6, as if six bytes had been copied; the number must then
    // be written at that address.
    f.stub(at::copy_message, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 6; });
    f.set_u32(0x804D6CB0, kRecord);
    f.set_u32(kRecord + 4, kCounts);
    f.set_u32(0x804D6CC0, 0x80740000);
    f.set_u32(0x804D1124, kTable0);
    f.set_u32(kTable0 + 4 * 86, kMessage86);
    for (u32 p = 0; p < 4; ++p) {
      // A port's label record is 32 bytes: the text pointer at 0, the base x at 4, the joint index
      // at 8 and the message buffer from 9 on. The values differ by port, so reading another
      // port's record shows up.
      f.set_u32(kLabels + 32 * p, kText + 0x100 * p);
      f.set_f32(kLabels + 32 * p + 4, 10.0f + p);
      f.set_u8(kLabels + 32 * p + 8, 90 + p);
    }
    // the count joint's children: first child, then each one's next sibling
    f.set_u32(kJoint + 0x10, child(1));
    for (u32 k = 1; k < 5; ++k) f.set_u32(child(k) + 0x08, child(k + 1));
    f.set_u8(kRecord + 2, 0);
  }
  // Clears the call record first, so the checks after it see this run alone, and confirms that the
  // stack pointer is restored.
  void run(u32 port, u32 level) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = port;
    f.cpu().regs.gpr[4] = level;
    f.call(at::count);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  // Maps the set_flags calls back to child numbers in call order, so comparing the result checks
  // the order as well as the set.
  std::vector<u32> hidden_children() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(at::set_flags)) {
      EXPECT_EQ(c.arg(4), 0x10u);
      for (u32 k = 1; k <= 5; ++k)
        if (c.arg(3) == child(k)) out.push_back(k);
    }
    return out;
  }
  // Reads the guest word and reinterprets its bits as a float, with no numeric conversion.
  f32 rdf(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
};

TEST_F(CssCountDisplay, IconsForCountsOneToFive) {
  // A count of v leaves v children visible by hiding 1 to 5 - v: count 3 hides 1 and 2.
  const std::pair<u8, std::vector<u32>> cases[] = {
      {5, {}}, {4, {1}}, {3, {1, 2}}, {2, {1, 2, 3}}, {1, {1, 2, 3, 4}}};
  for (const auto& [v, hidden] : cases) {
    SCOPED_TRACE(int(v));
    f.set_u8(kCounts + 2, v);
    // Starts at the opposite value, so the 1 expected below must have been written by this run.
    f.set_u8(kText + 0x200 + 0x4D, 0);
    run(2, 2);
    EXPECT_EQ(rt::read8(f.cpu(), kText + 0x200 + 0x4D), 1);
    EXPECT_EQ(hidden_children(), hidden);
    ASSERT_EQ(f.calls_to(at::clear_all).size(), 1u);
    EXPECT_EQ(f.calls_to(at::clear_all)[0].arg(3), kJoint);
    EXPECT_EQ(f.calls_to(at::clear_all)[0].arg(4), 0x10u) << "the hidden flag";
    // The base x for port 2 is 12, so count 5 gives 12 and count 1 gives about 8.4. The comparison
    // is exact, and fma rounds once where a separate multiply and add could differ in the last
    // bit.
    EXPECT_EQ(rdf(kJoint + 0x38), std::fma(0.9f, f32(v), 12.0f) - 4.5f);
    const auto look = f.calls_to(at::find_joint);
    ASSERT_EQ(look.size(), 1u);
    EXPECT_EQ(look[0].arg(3), 0x80740000u);
    // This lies 48 bytes below the stack pointer at the call, so the result slot is in the
    // function's own frame.
    EXPECT_EQ(look[0].arg(4), testing::kStackTop - 64 + 16);
    // 90 + port 2, the index byte from the label record.
    EXPECT_EQ(look[0].arg(5), 92u);
    EXPECT_EQ(look[0].arg(6), 0xFFFFFFFFu);
    EXPECT_FALSE(look[0].float_args());
    EXPECT_TRUE(f.calls_to(at::number).empty());
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8025D1C4u, 0x80371D00u), (std::vector<u32>{56, 60, 64, 68}));
  // The record holds the last case, count 1, which hides four children and so reaches all four
  // icon sites. The dirty call here is entry 12: 4 * 12 + 4 = 52.
  EXPECT_EQ(testing::return_offsets(f, 0x8025D1C4u, 0x803732E8u), (std::vector<u32>{52}));
}

TEST_F(CssCountDisplay, AnIconAndANumberFromSix) {
  struct Case {
    u8 v;
    u32 level;
    f32 x;
    u8 alpha;
  };
  // Port 1 has base x 11. Count 99 stays there, while 100 and 255 move left by 1.5 to 9.5. Level 1
  // gives 80 in the text's byte at 0x33; levels 2 and 7 both give 160.
  const Case cases[] = {{6, 1, 11.0f, 80}, {99, 2, 11.0f, 160}, {100, 7, 11.0f - 1.5f, 160}, {255, 1, 9.5f, 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.v));
    f.set_u8(kCounts + 1, c.v);
    f.set_u8(kText + 0x100 + 0x4D, 1);
    run(1, c.level);
    const u32 t = kText + 0x100;
    EXPECT_EQ(rt::read8(f.cpu(), t + 0x4D), 0);
    EXPECT_EQ(rdf(kJoint + 0x38), c.x);
    // The text's x follows the joint's already shifted x, so both move together at 100.
    EXPECT_EQ(rdf(t + 0x00), 0.6f + c.x);
    EXPECT_EQ(rt::read8(f.cpu(), t + 0x33), c.alpha);
    const auto copy = f.calls_to(at::copy_message);
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].arg(3), kLabels + 32 + 9);
    EXPECT_EQ(copy[0].arg(4), kMessage86);
    const auto num = f.calls_to(at::number);
    ASSERT_EQ(num.size(), 1u);
    // The number goes where the copy ended: buffer start plus the 6 returned by the stub.
    EXPECT_EQ(num[0].arg(3), kLabels + 32 + 9 + 6);
    EXPECT_EQ(num[0].arg(4), c.v);
    const auto msg = f.calls_to(at::set_message);
    ASSERT_EQ(msg.size(), 1u);
    EXPECT_EQ(msg[0].arg(3), t);
    EXPECT_EQ(msg[0].arg(4), 86u);
    // The text must point at the label's own buffer, where the message was built, after
    // set_message has been called with index 86.
    EXPECT_EQ(rt::read32(f.cpu(), t + 0x5C), kLabels + 32 + 9);
    // Child 3 is the one icon left beside the number.
    EXPECT_EQ(hidden_children(), (std::vector<u32>{1, 2, 4, 5}));
  }
}

TEST_F(CssCountDisplay, HiddenAtLevelZeroOrNoCountAndOffInOtherKinds) {
  // Pairs of count and level: either one being 0 is enough to hide the display.
  const std::pair<u8, u32> hidden[] = {{0, 2}, {0, 1}, {7, 0}, {3, 0}};
  for (const auto& [v, level] : hidden) {
    SCOPED_TRACE(::testing::Message() << int(v) << " level " << level);
    f.set_u8(kCounts + 0, v);
    f.set_u8(kText + 0x4D, 0);
    run(0, level);
    EXPECT_EQ(rt::read8(f.cpu(), kText + 0x4D), 1);
    ASSERT_EQ(f.calls_to(at::set_all).size(), 1u);
    EXPECT_EQ(f.calls_to(at::set_all)[0].arg(3), kJoint);
    EXPECT_EQ(f.calls_to(at::set_all)[0].arg(4), 0x10u);
    EXPECT_TRUE(f.calls_to(at::clear_all).empty());
  }
  // Count 3 at level 2 would show icons in kind 0, so the kind alone stops the function here,
  // before its first call.
  for (const u8 kind : {1, 2, 11, 23, 255}) {
    SCOPED_TRACE(int(kind));
    f.set_u8(kRecord + 2, kind);
    f.set_u8(kCounts + 0, 3);
    run(0, 2);
    EXPECT_TRUE(f.calls().empty());
  }
  // Kinds 3 and 10 still show counts where 2 and 11 do not, which pins both edges of the range.
  // The count of 3 is left over from the loop above.
  for (const u8 kind : {3, 10}) {
    f.set_u8(kRecord + 2, kind);
    run(0, 2);
    EXPECT_EQ(f.calls_to(at::clear_all).size(), 1u) << int(kind);
  }
}

// No calls are planted, because the conflict test is expected to work from memory alone.
struct CssCostumeConflict : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    f.set_u32(0x804D6CB0, kRecord);
  }
};

// A missing count joint stops at the translation setter of its branch: the
// icon-and-number branch's from the first assertion site, the icons' from the
// second (planted at 8 and 44).
TEST_F(CssCountDisplay, AMissingJointStopsAtItsBranchsSetter) {
  struct AssertStop {};
  struct Case {
    u8 v;
    u32 ret;
  };
  // Throwing leaves the guest call at the assertion; a stub that returned would let the function
  // run on with a null joint.
  f.stub(at::assert_, [](rt::Cpu&) { throw AssertStop{}; });
  f.stub(at::find_joint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0); });
  // Count 6 takes the number branch and 3 the icons. The expected offset is the site plus 4: 8
  // gives 12 and 44 gives 48.
  for (const Case& c : {Case{6, 12}, Case{3, 48}}) {
    SCOPED_TRACE(int(c.v));
    f.set_u8(kCounts + 1, c.v);
    f.clear_calls();
    f.cpu().regs.gpr[3] = 1;
    f.cpu().regs.gpr[4] = 1;
    EXPECT_THROW(f.call(at::count), AssertStop);
    const auto stops = f.calls_to(at::assert_);
    ASSERT_EQ(stops.size(), 1u);
    // Both branches pass the same value here, so the return offset is what tells them apart.
    EXPECT_EQ(stops[0].arg(4), 932u);
    EXPECT_EQ(testing::return_offsets(f, at::count, at::assert_), (std::vector<u32>{c.ret}));
  }
}

TEST_F(CssCostumeConflict, ReportsAnotherPanelWithTheSameCharacterAndCostume) {
  struct Case {
    u8 kind, panels;
    std::array<std::array<u8, 3>, 4> ports;  // slot type, icon, costume
    u32 port, want;
  };
  // A conflict needs an equal icon and costume on another open panel within range. Kind 23 ignores
  // the panel count: with 1 it still compares port 1, and with 4 it skips the matching ports 2 and
  // 3.
  const Case cases[] = {
      {0, 4, {{{0, 5, 1}, {0, 5, 1}, {3, 9, 9}, {3, 9, 9}}}, 0, 1},
      {0, 4, {{{0, 5, 1}, {0, 5, 2}, {0, 6, 1}, {0, 5, 1}}}, 0, 1},   // port 3
      {0, 3, {{{0, 5, 1}, {0, 5, 2}, {0, 6, 1}, {0, 5, 1}}}, 0, 0},   // port 3 is past the panels
      {0, 4, {{{0, 5, 1}, {3, 5, 1}, {0, 5, 2}, {1, 7, 1}}}, 0, 0},   // closed
      {0, 4, {{{0, 30, 1}, {0, 30, 1}, {0, 5, 2}, {1, 7, 1}}}, 0, 0}, // no character
      {0, 4, {{{0, 5, 1}, {0, 5, 1}, {0, 5, 1}, {0, 5, 1}}}, 2, 1},
      {23, 1, {{{0, 5, 1}, {0, 5, 1}, {0, 5, 1}, {0, 5, 1}}}, 0, 1},  // kind 23: panels 0 and 1
      {23, 4, {{{0, 5, 1}, {0, 6, 1}, {0, 5, 1}, {0, 5, 1}}}, 0, 0},
      {5, 0, {{{0, 5, 1}, {0, 5, 1}, {0, 5, 1}, {0, 5, 1}}}, 0, 0},   // no panels
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " panels " << int(c.panels) << " port " << c.port);
    f.set_u8(kRecord + 2, c.kind);
    f.set_u8(0x804D6CF5, c.panels);
    for (u32 p = 0; p < 4; ++p) {
      // Port records are 36 bytes apart. The costume at 0x0D comes before the icon at 0x0E, the
      // reverse of the order in the case table.
      f.set_u8(kPortState + 36 * p + 0x0B, c.ports[p][0]);
      f.set_u8(kPortState + 36 * p + 0x0E, c.ports[p][1]);
      f.set_u8(kPortState + 36 * p + 0x0D, c.ports[p][2]);
    }
    f.cpu().regs.gpr[3] = c.port;
    const auto log = f.call(at::conflict);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.want);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
}  // namespace korv::game::css_panel_count
