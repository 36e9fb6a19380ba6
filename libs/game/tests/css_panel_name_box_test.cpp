// The name-list box of a port panel on the port fixture: its states (open and
// close requests, the eleven-frame animations), the scroll clamp and rest on
// row boundaries, and the A press on each kind of row: the own name, a saved
// name free or taken, the new-name row, past the list and above it.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::css_panel_name_box {
namespace {

namespace at {
constexpr u32 box = 0x802633B0;
constexpr u32 find_joint = 0x80011E24, world_pos = 0x8000B1CC, foreach_anim = 0x80364C08, anim_all = 0x80370928,
              set_flags = 0x80371D00, clear_flags = 0x80371F00, text_line = 0x803A70A0, text_pos = 0x803A746C,
              text_colour = 0x803A74F0, GetNameText = 0x8023754C, IsNameListFull = 0x802375EC,
              own_name = 0x80160980, is_us = 0x8000AE90, sound = 0x80024030, rules = 0x8015CC34,
              saved_handicap = 0x801685D4, count_display = 0x8025D1C4, token_test = 0x8025FDEC,
              pick = 0x8025DB34, dirty = 0x803732E8, assert_ = 0x80388220;
}  // namespace at

constexpr u32 kGObj = 0x80600000, kBox = 0x80601000, kLabel = 0x80602000, kList = 0x80603000;
constexpr u32 kRecord = 0x80480000, kCounts = 0x80481000, kRules = 0x80482000;
constexpr u32 kCursors = 0x80484000;
constexpr u32 kPads = 0x804C20BC;
constexpr u32 kPortState = 0x803F0DFC, kSlots = 0x803F0E8C, kIcons = 0x803F0B24;
constexpr u32 kJointBase = 0x80700000;          // joint of index i at kJointBase + 0x100 i

namespace g {
constexpr u32 record = 0x804D6CB0, root = 0x804D6CC0, human = 0x804D6CF0, partner = 0x804D6CF1, slots = 0x804D6CF5,
              leave = 0x804D6CF6, name_port = 0x804D6CF9;
}

u32 entry(u32 p) { return kRecord + 0x70 + 36 * p; }

// the callees, each planted often enough for every site the box may use
const std::vector<u32> kCallees = {at::find_joint,   at::world_pos,  at::foreach_anim,   at::anim_all,
                                   at::set_flags,    at::clear_flags, at::text_line,     at::text_pos,
                                   at::text_colour,  at::GetNameText, at::IsNameListFull, at::own_name,
                                   at::is_us,        at::sound,      at::rules,          at::saved_handicap,
                                   at::count_display, at::token_test, at::pick,          at::dirty,
                                   at::assert_};
constexpr u32 kCopies = 12;

struct CssNameBox : ::testing::Test {
  testing::PortFixture f;
  f32 anchor_y = 100.0f;
  u32 names = 5;        // saved names 0..names-1
  u32 list_full = 0;
  u32 token_answer = 0;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    stub_and_plant_copies(f, at::box, kCallees, kCopies);
    f.stub(at::find_joint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kJointBase + 0x100 * c.regs.gpr[5]); });
    f.stub(at::world_pos, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(7.0f));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(anchor_y));
      rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(0.0f));
    });
    f.stub(at::GetNameText, [this](rt::Cpu& c) {
      const u32 i = c.regs.gpr[3];
      c.regs.gpr[3] = i < names ? 0x81000000 + 0x20 * i : 0;
    });
    f.stub(at::IsNameListFull, [this](rt::Cpu& c) { c.regs.gpr[3] = list_full; });
    f.stub(at::own_name, [](rt::Cpu& c) { c.regs.gpr[3] = 0x81100000 + c.regs.gpr[3]; });
    f.stub(at::is_us, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(at::rules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(at::saved_handicap, [](rt::Cpu& c) { c.regs.gpr[3] = 4; });
    f.stub(at::token_test, [this](rt::Cpu& c) { c.regs.gpr[3] = token_answer; });

    f.set_u32(kGObj + 0x2C, kBox);
    f.set_u32(kBox + 0x00, kLabel);
    f.set_u32(kBox + 0x04, kList);
    f.set_u32(g::record, kRecord);
    f.set_u32(kRecord + 4, kCounts);
    f.set_u8(kRecord + 2, 0);
    f.set_u32(g::root, 0x80800000);
    f.set_u8(g::slots, 4);
    f.set_u8(g::human, 0);
    f.set_u8(g::leave, 0);
    f.set_u8(g::name_port, 0xFF);
    f.set_u32(0x804DC560, 0x11223344);
    f.set_u32(0x804DC564, 0x55667788);
    for (u32 p = 0; p < 4; ++p) {
      f.set_u8(kSlots + 12 * p + 4, 10 + p);
      f.set_u8(kSlots + 12 * p + 5, 20 + p);
      f.set_u8(kSlots + 12 * p + 7, 30 + p);
      f.set_u8(kSlots + 12 * p + 8, 40 + p);
      f.set_u8(kPortState + 36 * p + 0x0E, 4 + p);
      f.set_u8(kPortState + 36 * p + 0x07, 50 + p);
      f.set_u8(entry(p) + 0x0A, 120);
      f.set_u8(kCounts + p, 9);
      f.set_u32(0x804A0BC0 + 4 * p, kCursors + 0x20 * p);
      f.set_u8(kCursors + 0x20 * p + 5, 2);
      f.set_f32(kCursors + 0x20 * p + 0x10, 0.0f);
      f.set_u32(kPads + 68 * p + 8, 0);
    }
    for (u32 k = 0; k < 26; ++k) f.set_u8(kIcons + 28 * k + 1, 0x40 + k);
    set_box(2, 5 + 1, 3);
  }
  void set_box(u8 port, u8 last_row, u8 state) {
    f.set_u8(kBox + 0x19, port);
    f.set_u8(kBox + 0x18, last_row);
    f.set_u8(kBox + 0x1A, state);
    f.set_u8(kBox + 0x1B, 7);
    f.set_u32(kBox + 0x14, 0);
    f.set_f32(kBox + 0x08, 0.0f);
    f.set_f32(kBox + 0x0C, 0.0f);
    f.set_f32(kBox + 0x10, 0.0f);
  }
  void run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::box);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  // an A press of port p with the cursor at the height that makes `row`: d = 2 row + 0.5
  void press_a_on(u32 p, f32 row_pos, u32 buttons = 0x0100) {
    const f32 d = 2.0f * row_pos + 0.5f;
    f.set_f32(kCursors + 0x20 * p + 0x10, anchor_y + 0.8f - d);
    f.set_u32(kPads + 68 * p + 8, buttons);
  }
  f32 f32_at(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  u8 state() { return rt::read8(f.cpu(), kBox + 0x1A); }
  u8 rd8(u32 a) { return rt::read8(f.cpu(), a); }
  u32 site(u32 callee, u32 k) const {
    u32 i = 0;
    while (kCallees[i] != callee) ++i;
    return at::box + 4 * (i * kCopies + k + 1);
  }
  std::vector<testing::StubCall> label_lines() const {
    std::vector<testing::StubCall> out;
    for (const auto& c : f.calls_to(at::text_line))
      if (c.arg(3) == kLabel) out.push_back(c);
    return out;
  }
};

TEST_F(CssNameBox, StatesStepThroughOpeningAndClosing) {
  // idle values do nothing beyond the box joint look-up
  for (u8 s : {0, 6, 0xFF}) {
    set_box(2, 6, s);
    run();
    EXPECT_EQ(state(), s);
    EXPECT_TRUE(f.calls_to(at::sound).empty());
    EXPECT_TRUE(f.calls_to(at::foreach_anim).empty());
  }
  // open requested: count dimmed, own name in line 0 of the list, label colour B, frame 0
  set_box(2, 6, 1);
  f.set_u32(kBox + 0x14, 99);
  run();
  EXPECT_EQ(state(), 2);
  EXPECT_EQ(rt::read32(f.cpu(), kBox + 0x14), 0u);
  auto dim = f.calls_to(at::count_display);
  ASSERT_EQ(dim.size(), 1u);
  EXPECT_EQ(dim[0].arg(3), 2u);
  EXPECT_EQ(dim[0].arg(4), 1u);
  auto lines = f.calls_to(at::text_line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].arg(3), kList);
  EXPECT_EQ(lines[0].arg(4), 0u);
  EXPECT_EQ(lines[0].arg(5), 0x81100000u + 0x40 + 6);  // own name of icon 6's kind
  auto colour = f.calls_to(at::text_colour);
  ASSERT_EQ(colour.size(), 1u);
  EXPECT_EQ(colour[0].arg(3), kLabel);
  EXPECT_EQ(colour[0].arg(4), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), colour[0].arg(5)), 0x55667788u);
  auto req = f.calls_to(at::foreach_anim);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].arg(3), kJointBase + 0x100 * 12);
  EXPECT_EQ(req[0].arg(5), 0xFFFFu);
  EXPECT_EQ(req[0].farg(1), 0.0);
  auto snd = f.calls_to(at::sound);
  ASSERT_EQ(snd.size(), 1u);
  EXPECT_EQ(snd[0].arg(3), 2u);
  EXPECT_EQ(snd[0].lr, site(at::sound, 0));
  // The own name's language test and look-up, from the opening's sites.
  const auto us = f.calls_to(at::is_us);
  ASSERT_EQ(us.size(), 1u);
  EXPECT_EQ(us[0].lr, site(at::is_us, 0));
  const auto own = f.calls_to(at::own_name);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].lr, site(at::own_name, 0));

  // opening lasts until the counter reaches 11
  for (u32 k = 1; k <= 10; ++k) {
    run();
    ASSERT_EQ(state(), 2) << k;
  }
  f.set_u8(kList + 0x4D, 1);
  run();
  EXPECT_EQ(state(), 3);
  EXPECT_EQ(rd8(kList + 0x4D), 0);
  ASSERT_EQ(f.calls_to(at::foreach_anim).size(), 1u);
  EXPECT_EQ(f.calls_to(at::foreach_anim)[0].arg(7), 6u);  // the stop form

  // close requested, rules mode 0: frame 20, list hidden, no handicap joint
  f.set_u8(kRules + 5, 0);
  set_box(2, 6, 4);
  f.set_u32(kBox + 0x14, 5);
  run();
  EXPECT_EQ(state(), 5);
  EXPECT_EQ(rt::read32(f.cpu(), kBox + 0x14), 0u);
  EXPECT_EQ(rd8(kList + 0x4D), 1);
  ASSERT_EQ(f.calls_to(at::foreach_anim).size(), 1u);
  EXPECT_EQ(f.calls_to(at::foreach_anim)[0].farg(1), 20.0);
  for (u32 k = 1; k <= 10; ++k) run();
  EXPECT_EQ(state(), 5);
  run();
  EXPECT_EQ(state(), 0);
  dim = f.calls_to(at::count_display);
  ASSERT_EQ(dim.size(), 1u);
  EXPECT_EQ(dim[0].arg(4), 2u);
  colour = f.calls_to(at::text_colour);
  ASSERT_EQ(colour.size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), colour[0].arg(5)), 0x11223344u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802633B0u, 0x8025D1C4u), (std::vector<u32>{776}));
}

TEST_F(CssNameBox, ClosingPosesTheHandicapOnFourPanelsWithHandicapsOn) {
  f.set_u8(kRules + 5, 2);
  f.set_u8(entry(2) + 8, 5);  // handicap of the panel port
  set_box(2, 6, 4);
  run();
  const auto req = f.calls_to(at::foreach_anim);
  ASSERT_EQ(req.size(), 3u);  // box frame 20, handicap frame, handicap stop
  EXPECT_EQ(req[1].arg(3), kJointBase + 0x100 * 52);
  EXPECT_EQ(req[1].arg(5), 0x400u);
  EXPECT_EQ(req[1].farg(1), 5.0);
  EXPECT_EQ(req[2].arg(5), 0x400u);
  EXPECT_EQ(f32_at(kJointBase + 0x100 * 52 + 0x38), 5.0f);  // 1.25 (5 - 1)

  // one panel: no handicap joint
  f.set_u8(g::slots, 1);
  set_box(0, 6, 4);
  run();
  EXPECT_EQ(f.calls_to(at::foreach_anim).size(), 1u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802633B0u, 0x80011E24u), (std::vector<u32>{4}));
  EXPECT_EQ(testing::return_offsets(f, 0x802633B0u, 0x8015CC34u), (std::vector<u32>{676}));
  EXPECT_EQ(testing::return_offsets(f, 0x802633B0u, 0x80364C08u), (std::vector<u32>{104}));

  // The name-based handicap: each of the two handicap reads asks from its own site.
  f.set_u8(g::slots, 4);
  f.set_u8(kRules + 5, 1);
  set_box(2, 6, 4);
  run();
  const auto asks = f.calls_to(at::saved_handicap);
  ASSERT_EQ(asks.size(), 2u);
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(asks[k].lr, site(at::saved_handicap, k));
    EXPECT_EQ(asks[k].arg(3), 2u);
    EXPECT_EQ(asks[k].arg(4), 120u);
  }
}

TEST_F(CssNameBox, ScrollClampsAndRestsOnRowBoundaries) {
  struct Case {
    u8 last_row;
    f32 scroll, step, input;
    f32 want;
  };
  const Case cases[] = {
      {6, 0.0f, -11.0f, -1.0f, 0.0f},          // fewer than 8 rows: never scrolls
      {20, -10.0f, 11.0f, 1.0f, 0.0f},         // above the top
      {20, -400.0f, -21.0f, -2.0f, -416.0f},   // the lowest: 32 (20 - 7)
      {121, -3610.0f, -11.0f, -1.0f, -3616.0f},  // 120 names: one row less, 32 (121 - 8)
      {20, -22.0f, -11.0f, 0.0f, -32.0f},      // input 0: the last step goes on, put on the boundary crossed
      {20, -39.0f, 11.0f, 0.0f, -32.0f},
      {20, -64.0f, 11.0f, 0.0f, -64.0f},
      {20, -40.0f, -1.0f, 0.0f, -41.0f},       // no boundary crossed
      {20, -50.0f, 0.0f, 0.0f, -50.0f},        // no step: no scroll
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.last_row) << " " << c.scroll << " " << c.step << " " << c.input);
    set_box(2, c.last_row, 3);
    f.set_f32(kBox + 0x08, c.scroll);
    f.set_f32(kBox + 0x10, c.step);
    f.set_f32(kBox + 0x0C, c.input);
    run();
    EXPECT_EQ(f32_at(kBox + 0x08), c.want);
    const f32 step = c.input != 0.0f ? c.input * 10.0f + (c.input < 0 ? -1.0f : 1.0f) : c.step;
    EXPECT_EQ(f32_at(kBox + 0x10), step);
    // marks: upper shown away from the top, lower hidden at the bottom or with a short list
    const u32 upper = kJointBase + 0x100 * 32, lower = kJointBase + 0x100 * 42;
    const u32 k = c.last_row < 121 ? c.last_row - 7u : c.last_row - 8u;
    const bool upper_hidden = c.want == 0.0f;
    const bool lower_hidden = c.last_row < 8 || c.want == -32.0f * f32(k);
    for (const auto& [joint, hidden] : {std::pair{upper, upper_hidden}, std::pair{lower, lower_hidden}}) {
      const auto set = f.calls_to(at::set_flags), clear = f.calls_to(at::clear_flags);
      u32 n_set = 0, n_clear = 0;
      for (const auto& s : set) n_set += s.arg(3) == joint && s.arg(4) == 0x10;
      for (const auto& s : clear) n_clear += s.arg(3) == joint && s.arg(4) == 0x10;
      EXPECT_EQ(n_set, hidden ? 1u : 0u) << std::hex << joint;
      EXPECT_EQ(n_clear, hidden ? 0u : 1u) << std::hex << joint;
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802633B0u, 0x80371F00u), (std::vector<u32>{244, 248}));
  EXPECT_EQ(testing::return_offsets(f, 0x802633B0u, 0x803A746Cu),
            (std::vector<u32>{340, 344, 348, 348, 348, 348, 348, 348, 348, 348, 348}));
}

TEST_F(CssNameBox, LaysOutTheVisibleRowsWithTakenNamesInColourB) {
  names = 30;
  set_box(2, 31, 3);
  f.set_f32(kBox + 0x08, -70.0f);  // rows from 2 on, 6 below a boundary
  f.set_u8(entry(0) + 0x0A, 4);     // another panel plays under name 4
  f.set_u8(entry(2) + 0x0A, 5);     // the panel's own port: not coloured B
  run();
  std::vector<std::pair<u32, u32>> lines;  // line, format
  for (const auto& c : f.calls_to(at::text_line))
    if (c.arg(3) == kList) lines.push_back({c.arg(4), c.arg(5)});
  ASSERT_EQ(lines.size(), 9u);
  // first = -70 / 32 + 1 = -1: row i shows name i + 1
  for (u32 i = 0; i < 9; ++i) {
    EXPECT_EQ(lines[i].first, i + 2);
    EXPECT_EQ(lines[i].second, 0x81000000u + 0x20 * (i + 1));
  }
  u32 colour_b = 0;
  for (const auto& c : f.calls_to(at::text_colour)) {
    if (c.arg(3) != kList) continue;
    if (rt::read32(f.cpu(), c.arg(5)) == 0x55667788u) {
      ++colour_b;
      EXPECT_EQ(c.arg(4), 5u);  // name 4 on line 5
    }
  }
  EXPECT_EQ(colour_b, 1u);
  const auto pos = f.calls_to(at::text_pos);
  ASSERT_EQ(pos.size(), 11u);
  EXPECT_EQ(pos[0].arg(4), 0u);
  EXPECT_EQ(pos[0].farg(2), -70.0);
  EXPECT_EQ(pos[1].arg(4), 1u);
  EXPECT_EQ(pos[1].farg(2), 32.0 * 31 - 70.0);
  for (u32 i = 0; i < 9; ++i) {
    EXPECT_EQ(pos[2 + i].farg(1), 10.0);
    EXPECT_EQ(pos[2 + i].farg(2), 32.0 * (i + 1) + (-6.0 - 32.0)) << i;
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802633B0u, 0x803A74F0u),
            (std::vector<u32>{396, 396, 396, 396, 400, 396, 396, 396, 396, 396}));
}

TEST_F(CssNameBox, PicksTheRowUnderTheCursor) {
  struct Case {
    f32 row_pos;
    u8 own_index;  // name index of the edited port before
    u8 kind;
    u8 index_after, kind_flag, count_after;
    u32 label;  // format of the label's line 0; 0 for no pick
  };
  const Case cases[] = {
      {0.0f, 3, 0, 120, 0, 0, 0x81100046},   // own name: the count zeroed
      {0.3f, 120, 0, 120, 0, 9, 0x81100046}, // own name already: the count kept
      {2.0f, 120, 4, 1, 1, 0, 0x81000020},   // saved name 1
      {2.0f, 0, 4, 1, 1, 0, 0x81000020},
      {2.0f, 1, 4, 1, 1, 9, 0x81000020},     // the name it had: the count kept
      {2.0f, 120, 12, 1, 1, 9, 0x81000020},  // kind 12 shows no counts
      // no pick (B, pressed too, closes with its own sound):
      {4.0f, 120, 0, 120, 7, 9, 0},   // name 3 is port 0's
      {7.0f, 120, 0, 120, 7, 9, 0},   // past the new-name row
      {-1.5f, 120, 0, 120, 7, 9, 0},  // above the list
      {-3.0f, 120, 0, 120, 7, 9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row_pos << " own " << int(c.own_index));
    set_box(2, 6, 3);
    f.set_u8(kRecord + 2, c.kind);
    f.set_u8(entry(0) + 0x0A, 3);
    f.set_u8(entry(2) + 0x0A, c.own_index);
    f.set_u8(kCounts + 2, 9);
    f.set_u8(kLabel + 0x49, 0x77);
    f.set_u8(kLabel + 0x4D, 0x77);
    press_a_on(2, c.row_pos, c.label ? 0x0100 : 0x0300);
    run();
    const bool picked = c.label != 0;
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(rd8(entry(2) + 0x0A), picked ? c.index_after : c.own_index);
    EXPECT_EQ(rd8(kCounts + 2), c.count_after);
    const auto label = label_lines();
    if (picked) {
      ASSERT_EQ(label.size(), 1u);
      EXPECT_EQ(label[0].arg(4), 0u);
      EXPECT_EQ(label[0].arg(5), c.label);
      EXPECT_EQ(rd8(kLabel + 0x49), 1 - c.kind_flag);  // 1 for the character's own name
      EXPECT_EQ(rd8(kLabel + 0x4D), 0);
      EXPECT_EQ(rd8(kBox + 0x1B), c.kind_flag);
      const auto snd = f.calls_to(at::sound);
      ASSERT_EQ(snd.size(), 1u);
      EXPECT_EQ(snd[0].arg(3), 2u);
      EXPECT_EQ(snd[0].lr, site(at::sound, c.index_after == 120 ? 1 : 2));
      if (c.index_after == 120) {
        // The own name's language test and look-up of the pick, from their second sites.
        const auto us = f.calls_to(at::is_us);
        ASSERT_EQ(us.size(), 1u);
        EXPECT_EQ(us[0].lr, site(at::is_us, 1));
        const auto own = f.calls_to(at::own_name);
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0].lr, site(at::own_name, 1));
      }
    } else {
      EXPECT_TRUE(label.empty());
      EXPECT_EQ(rd8(kBox + 0x1B), 7);
      EXPECT_EQ(rd8(kLabel + 0x49), 0x77);
      // B alone closes: sound 0 from its own site
      const auto snd = f.calls_to(at::sound);
      ASSERT_EQ(snd.size(), 1u);
      EXPECT_EQ(snd[0].arg(3), 0u);
      EXPECT_EQ(snd[0].lr, site(at::sound, 3));
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802633B0u, 0x80371D00u), (std::vector<u32>{196, 200}));
}

TEST_F(CssNameBox, APickFollowedByBInTheSameFrame) {
  set_box(2, 6, 3);
  press_a_on(2, 2.0f, 0x0300);
  run();
  EXPECT_EQ(state(), 4);
  const auto snd = f.calls_to(at::sound);
  ASSERT_EQ(snd.size(), 2u);
  EXPECT_EQ(snd[0].arg(3), 2u);
  EXPECT_EQ(snd[1].arg(3), 0u);
  EXPECT_EQ(rd8(entry(2) + 0x0A), 1);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802633B0u, 0x8023754Cu),
            (std::vector<u32>{436, 436, 436, 436, 436, 436, 436, 436, 440}));
  EXPECT_EQ(testing::return_offsets(f, 0x802633B0u, 0x803A70A0u),
            (std::vector<u32>{296, 300, 300, 300, 300, 300, 300, 300, 300, 308}));
}

TEST_F(CssNameBox, NewNameRowAsksForNameEntry) {
  // the other panels' held tokens are dropped on a pick first
  for (u32 p = 0; p < 4; ++p) f.set_u8(kCursors + 0x20 * p + 5, p == 1 || p == 3 ? 1 : 2);
  token_answer = 0;
  set_box(2, 6, 3);
  press_a_on(2, 12.0f / 2.0f, 0x0300);  // row 6 = n
  run();
  EXPECT_EQ(rd8(g::name_port), 2);
  EXPECT_EQ(rd8(g::leave), 4);
  EXPECT_EQ(state(), 3);  // unchanged; B not looked at
  EXPECT_TRUE(f.calls_to(at::sound).empty());
  const auto tests = f.calls_to(at::token_test), picks = f.calls_to(at::pick);
  ASSERT_EQ(tests.size(), 2u);
  EXPECT_EQ(tests[0].arg(3), 1u);
  EXPECT_EQ(tests[1].arg(3), 3u);
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[0].arg(3), 1u);
  EXPECT_EQ(rd8(kCursors + 0x20 * 1 + 5), 2);
  EXPECT_EQ(rd8(kCursors + 0x20 * 3 + 5), 2);

  // a token test that refuses leaves the cursor holding
  f.set_u8(kCursors + 0x20 * 1 + 5, 1);
  f.set_u8(kCursors + 0x20 * 3 + 5, 2);
  token_answer = 1;
  f.set_u8(g::leave, 0);
  run();
  EXPECT_TRUE(f.calls_to(at::pick).empty());
  EXPECT_EQ(rd8(kCursors + 0x20 * 1 + 5), 1);

  // a full name list refuses (any nonzero answer)
  list_full = 0x80000000;
  f.set_u8(g::leave, 0);
  f.set_u8(g::name_port, 0xFF);
  run();
  EXPECT_EQ(rd8(g::leave), 0);
  EXPECT_EQ(rd8(g::name_port), 0xFF);
  EXPECT_EQ(state(), 4);  // B closes then
}

TEST_F(CssNameBox, OnePanelEditsTheHumanAndThePartner) {
  f.set_u8(g::slots, 1);
  f.set_u8(g::human, 3);
  f.set_u8(g::partner, 0);
  // the one-panel slot record stands in for every panel's
  constexpr u32 kSolo = 0x803F0EBC;
  f.set_u8(kSolo + 4, 60);
  f.set_u8(kSolo + 5, 61);
  // the box of panel 0 edits the human's entry, with the human's pad and cursor... the panel port's cursor
  set_box(0, 6, 3);
  f.set_u8(entry(3) + 0x0A, 120);
  press_a_on(0, 2.0f);
  f.set_u32(kPads + 68 * 0 + 8, 0);
  f.set_u32(kPads + 68 * 3 + 8, 0x0100);
  run();
  EXPECT_EQ(rd8(entry(3) + 0x0A), 1);
  EXPECT_EQ(f.calls_to(at::world_pos)[0].arg(3), kJointBase + 0x100 * 61);
  EXPECT_EQ(f.calls_to(at::world_pos)[0].arg(4), 0u) << "no offset";
  EXPECT_GT(f.calls_to(at::world_pos)[0].arg(5), f.calls_to(at::world_pos)[0].sp) << "a place in the caller's frame";

  // the box of another panel edits the partner's entry
  set_box(1, 6, 3);
  f.set_u8(entry(0) + 0x0A, 120);
  press_a_on(1, 3.0f);
  f.set_u32(kPads + 68 * 1 + 8, 0);
  run();
  EXPECT_EQ(rd8(entry(0) + 0x0A), 2);

  // new-name row on one panel hands over the human port
  set_box(1, 6, 3);
  press_a_on(1, 6.0f);
  f.set_u32(kPads + 68 * 1 + 8, 0);
  run();
  EXPECT_EQ(rd8(g::name_port), 3);
}

}  // namespace
}  // namespace korv::game::css_panel_name_box
