// The item switch menu's redraw, one row per kind of frame: a move between
// item rows (the highlight handed on at the frame it had reached, both
// pictures reset, the cursor frame placed by row pitch in either column),
// moves onto and off the frequency rows (the frequency display's frames by
// the record's or the shared value, the caller's f30 handed on), value
// changes on an item row and on a frequency row, and the frames without a
// move or change; only the low bytes of the two flags count.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/guest_branch.h"
#include "game/tests/menu_port_bench.h"
#include "rt/access.h"

namespace korv::game::menu_item_switch_redraw {
namespace {

constexpr u32 kFn = 0x8023453C;
constexpr u32 kRowModel = 0x8023405C, kPictureFrame = 0x80233A98, kFindJoint = 0x80011E24,
              kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kFrame = 0x8022F298, kReqAll = 0x8036F8BC,
              kAnimAll = 0x80370928, kStopTracks = 0x8022F3D8, kPlayRange = 0x8022ED6C, kDirty = 0x803732E8,
              kAssert = 0x80388220;
constexpr u32 kGObj = 0x80900000, kRecord = 0x80910000, kPanel = 0x80A00000, kModels = 0x80C00000;
constexpr u32 kState = 0x804A04F0, kAnimTable = 0x803ED370, kRowItems = 0x803ED438, kSwitchFrames = 0x804D4BA0;

u32 panel(u32 i) { return kPanel + 0x100 * i; }
u32 model(u32 r) { return kModels + 0x1000 * r; }
f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

struct Redraw {
  menu_port_bench::MenuBench b{"vantor/mn/mnitemsw"};
  std::vector<std::string> log;
  Redraw() {
    auto& f = b.f;
    const auto name = [](u32 a) {
      for (const auto& [addr, n] : {std::pair{kSetFlags, "hide"}, {kClearFlags, "show"}, {kReqAll, "req"},
                                    {kAnimAll, "anim"}, {kStopTracks, "stop"}, {kPlayRange, "play"}})
        if (addr == a) return std::string(n);
      return std::string("?");
    };
    const auto at = [](u32 j) {
      if (j >= kPanel && j < kPanel + 0x1000) return fmt::format("P{}", (j - kPanel) / 0x100);
      if (j >= kModels) return fmt::format("r{}j{}", (j - kModels) / 0x1000, (j - kModels) % 0x1000 / 0x100 - 1);
      return fmt::format("{:#x}", j);
    };
    for (const u32 a : {kSetFlags, kClearFlags, kAnimAll, kStopTracks, kPlayRange}) {
      f.stub(a, [this, a, name, at](rt::Cpu& c) {
        std::string s = name(a) + " " + at(c.regs.gpr[3]);
        if (a == kSetFlags || a == kClearFlags || a == kPlayRange) s += fmt::format(" {:#x}", c.regs.gpr[4]);
        if (a == kStopTracks) s += fmt::format(" {} {:#x}", c.regs.gpr[4], c.regs.gpr[5]);
        log.push_back(s);
      });
    }
    f.stub(kReqAll, [this, at](rt::Cpu& c) {
      log.push_back(fmt::format("req {} {}", at(c.regs.gpr[3]), f32(c.regs.fpr[1].ps0)));
    });
    f.stub(kFrame, [this, at](rt::Cpu& c) {
      log.push_back("frame " + at(c.regs.gpr[3]));
      c.regs.fpr[1].ps0 = 12.5;
    });
    f.stub(kRowModel, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], kRecord);
      log.push_back(fmt::format("model {}", c.regs.gpr[4]));
      c.regs.gpr[3] = model(c.regs.gpr[4] & 0xFF);
    });
    f.stub(kFindJoint, [](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[6], 0xFFFFFFFFu);
      rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x100 * (c.regs.gpr[5] + 1));
    });
    // Item picture frames: the item id plus 1000, or negative for odd ids.
    f.stub(kPictureFrame, [this](rt::Cpu& c) {
      const u32 id = c.regs.gpr[3];
      log.push_back(fmt::format("picture {}", id));
      c.regs.gpr[3] = id % 2 ? u32(-i32(id)) : id + 1000;
    });
    f.stub(kDirty);
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    plant_call_counts(f, kFn, {{kRowModel, 8}, {kFindJoint, 8}, {kSetFlags, 4}, {kClearFlags, 4}, {kFrame, 2},
                               {kReqAll, 8}, {kAnimAll, 8}, {kPictureFrame, 4}, {kStopTracks, 4},
                               {kPlayRange, 4}, {kDirty, 8}, {kAssert, 8}});
    f.set_u32(kGObj + 44, kRecord);
    for (u32 i = 0; i < 7; ++i) f.set_u32(kRecord + 36 + 4 * i, panel(i));
    // The unit's integer-to-float biases (unsigned, signed).
    f.set_f64(0x804DBE90, 4503599627370496.0);
    f.set_f64(0x804DBE98, 4503601774854144.0);
    f.set_f32(panel(4) + 0x38, 10.0f);
    f.set_f32(panel(4) + 0x3C, 100.0f);
    f.set_f32(panel(5) + 0x3C, 92.5f);
    f.set_f32(panel(6) + 0x38, 50.0f);
    f.set_f32(panel(2) + 0x38, -1.0f);
    f.set_f32(panel(2) + 0x3C, -1.0f);
    for (u32 v = 0; v < 6; ++v) {
      f.set_f32(kAnimTable + 24 + 8 * v, 200.0f + 10 * v);
      f.set_f32(kAnimTable + 28 + 8 * v, 205.0f + 10 * v);
    }
    f.set_f32(kAnimTable, 400.0f);
    f.set_f32(kSwitchFrames, 300.0f);
    f.set_f32(kSwitchFrames + 4, 301.0f);
    for (u32 r = 0; r < 32; ++r) f.set_u8(kRowItems + r, u8(r * 7 % 32));
  }
};

// The calls of the row picture reset of row r.
std::vector<std::string> reset(u32 r) {
  const u32 id = r * 7 % 32;
  const f32 frame = id % 2 ? -f32(id) : f32(id + 1000);
  const std::string j3 = fmt::format("r{}j3", r);
  return {fmt::format("picture {}", id), fmt::format("req {} {}", j3, frame), "anim " + j3,
          "req " + j3 + " 400", "stop " + j3 + " 1 0x400", "anim " + j3};
}
std::vector<std::string> step(u32 r) {
  return {fmt::format("model {}", r), fmt::format("play r{}j8 0x803ed37c", r),
          fmt::format("play r{}j3 0x803ed370", r)};
}
std::vector<std::string> cat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(MenuItemSwitchRedraw, FramesByMoveAndValueChange) {
  const f32 pitch = 92.5f - 100.0f;
  struct Case {
    const char* name;
    u32 moved, changed;
    u8 old_row, frequency;
    u16 cur;
    u8 val;
    std::vector<std::string> calls;
    f32 x, y;  // the cursor frame after
  };
  const Case cases[] = {
      {"row 3 to row 4", 1, 0, 3, 2, 4, 1,
       cat({{"model 3", "hide r3j8 0x10", "frame r3j8"}, reset(3),
            {"model 4", "show r4j8 0x10", "req r4j8 12.5", "anim r4j8"}, reset(4), {"show P2 0x10"}, step(4)}),
       10.0f, pitch * 4.0f + 100.0f},
      {"row 15 to row 16", 1, 0, 15, 2, 16, 0,
       cat({{"model 15", "hide r15j8 0x10", "frame r15j8"}, reset(15),
            {"model 16", "show r16j8 0x10", "req r16j8 12.5", "anim r16j8"}, reset(16), {"show P2 0x10"},
            step(16)}),
       50.0f, 100.0f},
      {"row 30", 1, 0, 29, 2, 30, 0,
       cat({{"model 29", "hide r29j8 0x10", "frame r29j8"}, reset(29),
            {"model 30", "show r30j8 0x10", "req r30j8 12.5", "anim r30j8"}, reset(30), {"show P2 0x10"},
            step(30)}),
       50.0f, pitch * 14.0f + 100.0f},
      {"onto row 31", 1, 0, 5, 2, 31, 4,
       cat({{"model 5", "hide r5j8 0x10", "frame r5j8"}, reset(5), {"req P3 245", "anim P3", "hide P2 0x10"}}), -1,
       -1},
      // The old frequency row's display takes the record's value; the new
      // row's highlight starts at the caller's f30.
      {"row 32 onto row 2", 1, 0, 32, 3, 2, 1,
       cat({{"req P3 230", "anim P3", "model 2", "show r2j8 0x10", "req r2j8 77.25", "anim r2j8"}, reset(2),
            {"show P2 0x10"}, step(2)}),
       10.0f, pitch * 2.0f + 100.0f},
      {"row 31 onto row 32", 1, 0, 31, 3, 32, 5, {"req P3 235", "anim P3", "req P3 255", "anim P3", "hide P2 0x10"},
       -1, -1},
      {"value change on row 6", 0, 1, 6, 2, 6, 1, cat({{"model 6", "req r6j2 301", "anim r6j2"}, step(6)}), -1, -1},
      {"value change off", 0, 1, 6, 2, 6, 0, cat({{"model 6", "req r6j2 300", "anim r6j2"}, step(6)}), -1, -1},
      {"value change on row 32", 0, 1, 32, 2, 32, 3, {"req P3 235", "anim P3"}, -1, -1},
      {"nothing on an item row", 0, 0, 7, 2, 9, 1, step(7), -1, -1},
      {"nothing on row 31", 0, 0, 31, 2, 31, 1, {}, -1, -1},
      {"flags in their high bytes only", 0x100, 0x200, 7, 2, 9, 1, step(7), -1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Redraw t;
    t.b.f.set_u8(kRecord + 1, k.old_row);
    t.b.f.set_u8(kRecord + 33, k.frequency);
    t.b.f.set_u16(kState + 2, k.cur);
    t.b.f.set_u8(kState + 4, k.val);
    t.b.f.cpu().regs.fpr[30].ps0 = 77.25;
    t.b.f.cpu().regs.fpr[31].ps0 = -3.5;
    t.b.run(kFn, {kGObj, k.moved, k.changed});
    EXPECT_EQ(t.log, k.calls);
    EXPECT_EQ(f32_at(t.b.f.cpu(), panel(2) + 0x38), k.x);
    EXPECT_EQ(f32_at(t.b.f.cpu(), panel(2) + 0x3C), k.y);
    // The record and the shared state are only read.
    EXPECT_TRUE(t.b.stores_in(kRecord, kRecord + 72).empty());
    EXPECT_TRUE(t.b.stores_in(kState, kState + 24).empty());
    EXPECT_EQ(t.b.f.cpu().regs.fpr[30].ps0, 77.25);  // both restored on return
    EXPECT_EQ(t.b.f.cpu().regs.fpr[31].ps0, -3.5);
  }
}

// The row lookups in step order: the row left (site 0), the row entered (1),
// the changed switch's row (2), the stepped row (3); the picture frames of the
// row left (0) and of the row entered (1).
TEST(MenuItemSwitchRedraw, EachRowLookupAndPictureFrameFromItsSite) {
  struct Case {
    const char* name;
    u32 moved, changed;
    u8 old_row;
    u16 cur;
    std::vector<u32> model_sites, picture_sites;
  };
  const Case cases[] = {
      {"row 3 to row 4", 1, 0, 3, 4, {0, 1, 3}, {0, 1}},
      {"moved and changed", 1, 1, 3, 4, {0, 1, 2, 3}, {0, 1}},
      {"onto row 31", 1, 0, 5, 31, {0}, {0}},
      {"row 32 onto row 2", 1, 0, 32, 2, {1, 3}, {1}},
      {"value change on row 6", 0, 1, 6, 6, {2, 3}, {}},
      {"nothing on an item row", 0, 0, 7, 9, {3}, {}},
  };
  // Sites as planted: eight row lookups at the start, the picture frames
  // after the 42 calls planted before them.
  const auto sites = [](const std::vector<testing::StubCall>& calls, u32 first) {
    std::vector<u32> out;
    for (const auto& c : calls) out.push_back((c.lr - kFn) / 4 - 1 - first);
    return out;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Redraw t;
    t.b.f.set_u8(kRecord + 1, k.old_row);
    t.b.f.set_u8(kRecord + 33, 2);
    t.b.f.set_u16(kState + 2, k.cur);
    t.b.f.set_u8(kState + 4, 1);
    t.b.run(kFn, {kGObj, k.moved, k.changed});
    EXPECT_EQ(sites(t.b.f.calls_to(kRowModel), 0), k.model_sites);
    EXPECT_EQ(sites(t.b.f.calls_to(kPictureFrame), 42), k.picture_sites);
  }
}

// A null joint in the cursor frame's placement stops at its own site, in
// step order: the pitch's reads of joint 4 (0) and joint 5 (1), then the
// first column's x read and write (2, 3) and y read and write (4, 5), then
// the second column's (6 to 9). Sites 2, 4, 5, 8 and 9 read or write joints
// an earlier site has passed.
TEST(MenuItemSwitchRedraw, NullJointsStopThePlacementFromTheirOwnSites) {
  struct Case {
    const char* what;
    u16 row;
    u32 null_panel, line, site;
  } const cases[] = {
      {"no first column anchor", 4, 4, 1006, 0},         {"no pitch joint", 4, 5, 1006, 1},
      {"no cursor frame, first column", 4, 2, 932, 3},   {"no second column anchor", 20, 6, 993, 6},
      {"no cursor frame, second column", 20, 2, 932, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Redraw t;
    auto& f = t.b.f;
    f.set_u8(kRecord + 1, 3);
    f.set_u16(kState + 2, k.row);
    f.set_u32(kRecord + 36 + 4 * k.null_panel, 0);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 1;
    f.cpu().regs.gpr[5] = 0;
    EXPECT_THROW(f.call(kFn), std::runtime_error);
    const std::vector<testing::StubCall> stops = f.calls_to(kAssert);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].arg(3), 0x804D4BA8u);
    EXPECT_EQ(stops[0].arg(4), k.line);
    EXPECT_EQ(stops[0].arg(5), 0x804D4BB0u);
    // 62 calls of the other callees are planted before the assertion sites.
    EXPECT_EQ(stops[0].lr, kFn + 4 * (62 + k.site) + 4);
    EXPECT_TRUE(f.calls_to(kPlayRange).empty());
  }
}

}  // namespace
}  // namespace korv::game::menu_item_switch_redraw
