// The stage switch display's translation accessors stopping on a missing
// model joint: the cursor frame's placement and the labels' layout assert
// with the line and message the guest code sets up before the call, after
// the steps that come first and before any store of the accessor.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::menu_stage_switch_assert {
namespace {

constexpr u32 kFindJoint = 0x80011E24;
constexpr u32 kStageOfSwitch = 0x801641CC;
constexpr u32 kStepRange = 0x8022ED6C;
constexpr u32 kFrameOf = 0x8022F298;
constexpr u32 kReqAnimAll = 0x8036F8BC;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kUnlocked = 0x80164430;
constexpr u32 kSetFlags = 0x80371D9C;
constexpr u32 kClearFlags = 0x80371F9C;
constexpr u32 kMarkDirty = 0x803732E8;
constexpr u32 kTextNew = 0x803A5ACC;
constexpr u32 kTextMessage = 0x803A6368;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kLabels = 0x802359C8;
constexpr u32 kCursorFrame = 0x80236178;
constexpr u32 kIconJoint = 0x802364A0;
constexpr u32 kUpdate = 0x80236548;
constexpr u32 kMenuState = 0x804A04F0;  // its cursor at +2 (u16), the shown value at +4
constexpr u32 kGObj = 0x80500000;
constexpr u32 kRecord = 0x80500100;
constexpr u32 kModel = 0x80600000;  // model joint k at kModel + 0x100 k
constexpr u32 kTexts = 0x80680000;
constexpr u32 kIcons = 0x80700000;  // icon n at kIcons + 0x1000 n, its joint j at + 0x100 j
// The accessors' texts: the header's name and "joint is 0".
constexpr u32 kFile = 0x803F2000, kNullJoint = 0x803F2010;

u32 model(u32 k) { return kModel + 0x100 * k; }
u32 icon(u32 n) { return kIcons + 0x1000 * n; }

struct Stop {
  u32 file = 0, line = 0, message = 0, lr = 0;
};

struct Display {
  testing::PortFixture f;
  std::vector<u32> site_lines;
  u32 first_site = 0;
  Stop stop;
  u32 texts_made = 0;

  Display() {
    f.register_unit("vantor/mn/mnstagesw");
    for (const u32 a : {kSetFlags, kClearFlags, kMarkDirty, kTextMessage, kStageOfSwitch}) f.stub(a);
    f.stub(kUnlocked, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kTextNew, [this](rt::Cpu& c) { c.regs.gpr[3] = kTexts + 0x100 * texts_made++; });
    f.stub(kAssert, [this](rt::Cpu& c) {
      stop = {c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.lr};
      throw std::runtime_error("assert");
    });
    for (u32 k = 0; k < 6; ++k) f.set_u32(kRecord + 0x20 + 4 * k, model(k));
    f.set_f32(model(3) + 0x38, 100.0f);
    f.set_f32(model(3) + 0x3C, 10.0f);
    f.set_f32(model(4) + 0x3C, 14.0f);
    f.set_f32(model(5) + 0x38, 200.0f);
    f.set_f32(model(2) + 0x38, -5.0f);
    f.set_f32(model(2) + 0x3C, -6.0f);
  }

  // The function's calls (each joint search naming the stack word r1 + 8 as
  // its output), then its accessors' assert sites as the guest sets them up
  // (lis/addi r3, li r4, lis/addi r5, bl __assert), then blr.
  void plant(u32 fn, const std::vector<u32>& calls, const std::vector<u32>& lines) {
    u32 at = fn;
    for (const u32 callee : calls) {
      if (callee == kFindJoint) {
        f.set_u32(at, 0x38810008u);  // addi r4, r1, 8
        at += 4;
      }
      f.set_u32(at, bl_word(at, callee));
      at += 4;
    }
    first_site = at;
    site_lines = lines;
    for (u32 s = 0; s < lines.size(); ++s) {
      const u32 at = first_site + 24 * s;
      f.set_u32(at + 0, 0x3C600000u | (kFile >> 16));
      f.set_u32(at + 4, 0x38630000u | (kFile & 0xFFFF));
      f.set_u32(at + 8, 0x38800000u | lines[s]);
      f.set_u32(at + 12, 0x3CA00000u | (kNullJoint >> 16));
      f.set_u32(at + 16, 0x38A50000u | (kNullJoint & 0xFFFF));
      f.set_u32(at + 20, bl_word(at + 20, kAssert));
    }
    f.set_u32(first_site + 24 * u32(lines.size()), 0x4E800020u);
  }
  // The return address of the planted assert site s.
  u32 site_return(u32 s) const { return first_site + 24 * s + 24; }
  // The line planted at the site the assert returned to, or 0.
  u32 line_of_stop_site() const {
    for (u32 s = 0; s < site_lines.size(); ++s)
      if (stop.lr == first_site + 24 * s + 24) return site_lines[s];
    return 0;
  }
  void expect_stop(u32 line) {
    EXPECT_EQ(stop.line, line);
    EXPECT_EQ(stop.file, kFile);
    EXPECT_EQ(stop.message, kNullJoint);
    EXPECT_EQ(line_of_stop_site(), line);
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
};

TEST(StageSwitchAssert, CursorFramePlacementStopsAtItsFirstMissingJoint) {
  struct Case {
    const char* name;
    u32 missing;  // model joint left 0 in the record
    u32 icon;
    u32 line;     // 0: no stop
    u32 site;     // the planted assert site it stops at
  };
  const Case cases[] = {
      {"the row-pitch joint", 4, 3, 1006, 0},
      {"column 1", 3, 3, 1006, 1},
      {"column 1, cursor in column 2", 3, 20, 1006, 1},
      {"column 2", 5, 20, 993, 6},
      {"column 2 with the cursor in column 1", 5, 3, 0, 0},
      {"the cursor frame", 2, 3, 932, 3},
      {"the cursor frame, cursor in column 2", 2, 20, 932, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Display t;
    // Pitch from joints 4 and 3, then the frame's X from the column and its
    // Y from row 0, for either column.
    t.plant(kCursorFrame, {kClearFlags, kMarkDirty, kMarkDirty},
          {1006, 1006, 993, 932, 1006, 947, 993, 932, 1006, 947});
    t.f.set_u32(kRecord + 0x20 + 4 * k.missing, 0);
    t.f.clear_calls();
    t.f.cpu().regs.gpr[3] = kRecord;
    t.f.cpu().regs.gpr[4] = k.icon;
    if (k.line == 0) {
      t.f.call(kCursorFrame);
      EXPECT_EQ(t.single(model(2) + 0x38), 100.0f);
      EXPECT_EQ(t.single(model(2) + 0x3C), 4.0f * 3 + 10.0f);
      EXPECT_TRUE(t.f.calls_to(kAssert).empty());
      continue;
    }
    EXPECT_THROW(t.f.call(kCursorFrame), std::runtime_error);
    t.expect_stop(k.line);
    EXPECT_EQ(t.f.calls_to(kAssert).at(0).lr, t.site_return(k.site));
    // The frame is shown first (the null joint itself when it is missing);
    // nothing is placed.
    const auto& calls = t.f.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].target, kClearFlags);
    EXPECT_EQ(calls[0].arg(3), k.missing == 2 ? 0u : model(2));
    EXPECT_EQ(calls[0].arg(4), 0x10u);
    EXPECT_EQ(calls[1].target, kAssert);
    EXPECT_EQ(t.single(model(2) + 0x38), -5.0f);
    EXPECT_EQ(t.single(model(2) + 0x3C), -6.0f);
  }
}

// The per-frame update places the cursor frame only when the cursor moved,
// after the highlight has moved; the placement's first missing joint stops
// it at that accessor's own assertion, before the indicator and the loop.
TEST(StageSwitchAssert, UpdateStopsAtTheMovedCursorsFirstMissingJoint) {
  struct Case {
    const char* name;
    u32 missing;  // model joint left 0 in the record
    u32 cursor;
    u32 moved;
    int site;  // -1: no stop
  };
  const Case cases[] = {
      {"the row-pitch joint", 4, 5, 1, 0},
      {"column 1", 3, 5, 1, 1},
      {"column 1, cursor in column 2", 3, 20, 1, 1},
      {"the cursor frame", 2, 5, 1, 3},
      {"column 2", 5, 20, 1, 6},
      {"the cursor frame, cursor in column 2", 2, 20, 1, 7},
      {"column 2 with the cursor in column 1", 5, 5, 1, -1},
      {"the row-pitch joint, cursor not moved", 4, 5, 0, -1},
  };
  // Placement at icon c: the pitch from joints 4 and 3, then the frame's X
  // from the column and its Y from row 0, for column 1 and then column 2.
  const std::vector<u32> lines = {1006, 1006, 993, 932, 1006, 947, 993, 932, 1006, 947};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Display t;
    for (const u32 a : {kReqAnimAll, kAnimAll, kStepRange}) t.f.stub(a);
    t.f.stub(kIconJoint, [](rt::Cpu& c) { c.regs.gpr[3] = icon(c.regs.gpr[4] & 0xFF); });
    t.f.stub(kFindJoint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x100 * c.regs.gpr[5]); });
    t.f.stub(kFrameOf, [](rt::Cpu& c) { c.regs.fpr[1] = {2.5, 2.5}; });
    t.plant(kUpdate,
            {kIconJoint, kFindJoint, kSetFlags, kFrameOf, kIconJoint, kFindJoint, kClearFlags, kReqAnimAll, kAnimAll,
             kClearFlags, kMarkDirty, kMarkDirty, kMarkDirty, kMarkDirty, kIconJoint, kFindJoint, kReqAnimAll,
             kAnimAll, kIconJoint, kFindJoint, kStepRange},
            lines);
    t.f.set_u32(kGObj + 0x2C, kRecord);
    t.f.set_u8(kRecord + 0x01, 3);  // the icon shown under the cursor so far
    t.f.set_u16(kMenuState + 2, u16(k.cursor));
    t.f.set_u32(kRecord + 0x20 + 4 * k.missing, 0);
    t.f.clear_calls();
    t.f.cpu().regs.gpr[3] = kGObj;
    t.f.cpu().regs.gpr[4] = k.moved;
    t.f.cpu().regs.gpr[5] = 0;
    if (k.site < 0) {
      t.f.call(kUpdate);
      EXPECT_TRUE(t.f.calls_to(kAssert).empty());
      ASSERT_EQ(t.f.calls_to(kStepRange).size(), 1u);
      continue;
    }
    EXPECT_THROW(t.f.call(kUpdate), std::runtime_error);
    t.expect_stop(lines[u32(k.site)]);
    EXPECT_EQ(t.f.calls_to(kAssert).at(0).lr, t.site_return(u32(k.site)));
    // The highlight moved to the new icon and the frame was shown first.
    EXPECT_EQ(t.f.calls_to(kIconJoint).size(), 2u);
    ASSERT_EQ(t.f.calls_to(kClearFlags).size(), 2u);
    EXPECT_EQ(t.f.calls_to(kClearFlags)[0].arg(3), icon(k.cursor) + 0x300);
    EXPECT_EQ(t.f.calls_to(kClearFlags)[1].arg(3), k.missing == 2 ? 0u : model(2));
    EXPECT_TRUE(t.f.calls_to(kStepRange).empty());
    EXPECT_EQ(t.f.calls().back().target, kAssert);
  }
}

TEST(StageSwitchAssert, LabelsStopAtTheirFirstMissingJoint) {
  struct Case {
    const char* name;
    u32 missing;
    u32 line;
    u32 made;  // labels made before the stop
    u32 site;  // the planted assert site it stops at
  };
  // The base from column 1's Y, the pitch from joint 4's Y and column 1's,
  // then each label's column X (column 1's site, then column 2's).
  const Case cases[] = {
      {"column 1", 3, 1006, 0, 0},
      {"the row-pitch joint", 4, 1006, 0, 1},
      // Column 2's X is read only once its labels begin.
      {"column 2", 5, 993, 15, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Display t;
    t.plant(kLabels, {kTextNew, kTextMessage, kStageOfSwitch, kUnlocked, kTextNew, kTextMessage, kStageOfSwitch, kUnlocked},
          {1006, 1006, 1006, 993, 993});
    t.f.set_u32(kRecord + 0x20 + 4 * k.missing, 0);
    for (u32 i = 0; i < 29; ++i) t.f.set_u32(kRecord + 0x40 + 4 * i, 0xDEAD0000 + i);
    t.f.clear_calls();
    t.f.cpu().regs.gpr[3] = kRecord;
    EXPECT_THROW(t.f.call(kLabels), std::runtime_error);
    t.expect_stop(k.line);
    EXPECT_EQ(t.f.calls_to(kAssert).at(0).lr, t.site_return(k.site));
    EXPECT_EQ(t.f.calls_to(kTextNew).size(), k.made);
    EXPECT_EQ(t.f.calls_to(kTextMessage).size(), k.made);
    EXPECT_EQ(t.f.calls().back().target, kAssert);
    for (u32 i = 0; i < 29; ++i)
      EXPECT_EQ(rt::read32(t.f.cpu(), kRecord + 0x40 + 4 * i), i < k.made ? kTexts + 0x100 * i : 0xDEAD0000 + i) << i;
  }
}

}  // namespace
}  // namespace korv::game::menu_stage_switch_assert
