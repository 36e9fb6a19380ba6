// The guest stack frame each pobbin and tools function opens, as its callees
// see it: every function that calls out, run once with all its callees
// stood in, hands each callee r1 its frame size below the caller's and puts
// r1 back.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_pobbin_tools_frames_test {
namespace item_pobbin_tools_frames_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kP = 0x80630000;
constexpr u32 kJoint = 0x80650000, kJointTable = 0x80660000, kOut = 0x80690000;

// One function under test and its expected frame in bytes. The PowerPC EABI keeps r1 8-byte
// aligned, so each frame is a multiple of eight and 8 is the smallest.
struct Row {
  u32 function, frame;
  std::vector<u32> callees;  // in code order
  u32 r4 = 0;
};

void run_rows(const char* unit, const std::vector<Row>& rows, const std::vector<u32>& own) {
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.function);
    // A fresh fixture per row, because the function left real differs from row to row and an
    // earlier row's stubs must not reach a later one.
    testing::PortFixture f;
    f.register_unit(unit);
    std::set<u32> stubbed;
    for (const u32 s : own)
      if (s != row.function) stubbed.insert(s);
    for (const Row& r : rows)
      for (const u32 c : r.callees)
        if (c != row.function) stubbed.insert(c);
    for (const u32 s : stubbed) f.stub(s);
    // The pobbin's spawn answers the new item.
    f.stub(0x8027B5B0, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kP);
    f.set_u32(kItem + 0xCC, kKindData);
    // A chain of pointers: the word at 0x80610BBC leads to the table, and the table's word at
    // +0x2C to the joint.
    f.set_u32(kItem + 0xBBC, kJointTable);
    f.set_u32(kJointTable + 0x2C, kJoint);
    // One record serves all rows, so these values have to take each function down a path that
    // makes a call; the non-empty check at the end depends on it.
    f.set_u32(kItem + 0x24, 6);
    f.set_f32(kItem + 0x50, 0.0f);
    f.set_f32(kItem + 0xE30, 10.0f);
    f.set_f32(kItem + 0xE20, 1000.0f);
    f.set_f32(kItem + 0xD44, 3.0f);
    f.set_f32(kItem + 0x44, -2.0f);
    f.set_f32(kP + 0x04, 7.9f);
    f.set_f32(kP + 0x14 + 0x10, 1.0f);
    item_smoke::plant(f, row.function, std::initializer_list<u32>{});
    // Call k is planted at entry + 4k: 0x802EB5C8 has its four at 0x802EB5C8, CC, D0 and D4. A bl
    // holds the distance from its own address, so each word is built for its site, and a callee
    // listed twice gets two different words.
    for (u32 k = 0; k < row.callees.size(); ++k)
      f.set_u32(row.function + 4 * k, bl_word(row.function + 4 * k, row.callees[k]));
    f.clear_calls();
    f.cpu().regs.gpr[3] = row.function == 0x802EEFA8 ? kOut : kGObj;
    f.cpu().regs.gpr[4] = row.r4;
    f.cpu().regs.gpr[5] = kOut + 0x40;
    // An exception fails this row and the loop goes on; uncaught, it would end the test and hide
    // the remaining rows.
    try {
      f.call(row.function);
    } catch (...) {
      ADD_FAILURE() << "stopped";
      continue;
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    // With no call recorded, the loop below would pass without checking anything. A failure here
    // returns from run_rows, so later rows do not run.
    ASSERT_FALSE(f.calls().empty());
    // For a frame of 40, each recorded r1 must be kStackTop - 40. Only calls that were made are
    // checked; a listed callee need not be reached.
    for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - row.frame) << c.target;
  }
}

TEST(PobbinFrames, EveryCallerOpensItsFrame) {
  constexpr u32 kRandi = 0x80380580, kRandf = 0x80380528, kEnter = 0x80268E5C, kBox = 0x802EC9E8, kRun = 0x80272C6C,
                kLand = 0x8026E414, kStep = 0x8026DAA8, kGround = 0x8026D62C;
  const std::vector<Row> rows = {
      {0x802EB5C8, 40, {0x8027B730, 0x8027542C, 0x8000B1CC, 0x802EB6DC}},
      {0x802EB684, 8, {0x802EC18C}},
      {0x802EB6A8, 8, {0x802EC1F4}},
      {0x802EB6DC, 64, {kRandi, 0x802762BC, kRandi, 0x802756D0, 0x80371D9C, kEnter, kBox}},
      {0x802EB810, 8, {0x802EB870}},
      {0x802EB84C, 8, {0x8026DA08}},
      {0x802EB870, 56, {kRandi, 0x80371F9C, kEnter, kBox}},
      {0x802EB99C, 8, {0x802EBA00}},
      {0x802EB9D4, 8, {kLand}},
      {0x802EBA00, 32, {0x802756E0, 0x80371F9C, kEnter, kBox}},
      {0x802EBAF0, 32, {kRun, kEnter}},
      {0x802EBB38, 40, {kRandi, 0x802EC870}},
      {0x802EBCD0, 32, {kStep, 0x802EC870}},
      {0x802EBD14, 40, {kEnter}},
      {0x802EBDD0, 8, {0x802EBE5C}},
      {0x802EBE30, 8, {kLand}},
      {0x802EBE5C, 32, {kEnter}},
      {0x802EBF08, 8, {0x802EC18C}},
      {0x802EBF80, 8, {kLand}},
      {0x802EBFAC, 48, {kEnter, kEnter, kEnter}},
      {0x802EC104, 8, {0x802EBA00}},
      {0x802EC168, 8, {kStep}},
      {0x802EC18C, 32, {0x802756D0, kEnter, kBox}},
      {0x802EC1F4, 32, {0x802756D0, kEnter, kBox}},
      {0x802EC25C, 32, {kEnter, kRun, 0x802EC35C}},
      {0x802EC2E8, 24, {kLand, 0x802EC3F4, 0x8026D6F4}},
      {0x802EC35C, 8, {kEnter}},
      {0x802EC398, 8, {0x80272860}},
      {0x802EC3C8, 8, {kLand}},
      {0x802EC3F4, 24, {kEnter, kBox}},
      {0x802EC460, 32, {kRun, 0x802EC4D0}},
      {0x802EC4A4, 8, {kGround}},
      {0x802EC4D0, 40, {kRandi, kEnter}},
      {0x802EC55C, 32, {kRun, kEnter, 0x802EC604}},
      {0x802EC5D8, 8, {kGround}},
      {0x802EC604, 8, {kEnter}},
      {0x802EC62C, 40, {kRun, 0x802EC69C}},
      {0x802EC670, 8, {kGround}},
      {0x802EC69C, 56, {0x802762BC, 0x802756E0, kEnter, kBox}},
      {0x802EC7A8, 8, {0x802EBA00}},
      {0x802EC80C, 8, {kStep}},
      {0x802EC830, 8, {0x8026A8EC}},
      {0x802EC850, 8, {0x8026B894}},
      {0x802EC870, 48, {kRandi, kRandf}},
      {0x802EC9E8, 32, {0x80275D5C}},
      {0x802ECA70,
       136,
       {0x8027B5B0, 0x801C0498, 0x80388220, 0x803732E8, 0x80388220, 0x803732E8, 0x80388220, 0x803732E8, 0x802EB6DC}},
  };
  run_rows("vantor/it/kinds/itpobbin", rows, {0x802EC870, 0x802EC3F4, 0x802EC35C, 0x802EC604, 0x802EC69C});
}

TEST(ToolsFrames, EveryCallerOpensItsFrame) {
  constexpr u32 kEnter = 0x80268E5C, kOff = 0x8026B3A8, kHitboxesOff = 0x802756D0, kAssert = 0x80388220,
                kDirty = 0x803732E8, kRest = 0x802EF320;
  const std::vector<Row> rows = {
      {0x802EEFA8, 120, {0x80268B18, 0x802EF098}},
      {0x802EF074, 8, {kRest}},
      {0x802EF098, 40, {0x80275158, kOff, kEnter}, 2},
      {0x802EF128, 56, {kAssert, kAssert, kAssert, kDirty, kRest}},
      {0x802EF27C, 8, {0x80272860}},
      {0x802EF2BC, 32, {0x8026DAA8, kRest}},
      {0x802EF320, 56, {kHitboxesOff, kOff, kEnter}},
      {0x802EF3C4, 32, {0x8026BB20, 0x80273670, 0x8026BB44}},
      {0x802EF46C, 64, {0x8026DAA8, kHitboxesOff, kOff, kEnter}},
      {0x802EF548, 72, {0x80086960, 0x800866DC, 0x803228C0, 0x80272460}},
      {0x802EF700, 8, {0x802EF548}},
      {0x802EF724, 64, {kHitboxesOff, kOff, kEnter}},
      {0x802EF7CC, 64, {kHitboxesOff, kOff, kEnter}},
      {0x802EF874, 72, {kHitboxesOff, kOff, kEnter}},
      {0x802EF924, 8, {0x80273078}},
      {0x802EF944, 40, {0x80273030, kAssert, kAssert, kDirty}},
      {0x802EFA24, 8, {0x8026B894}},
  };
  // The extra list is empty because 0x802EF098, 0x802EF320 and 0x802EF548, which the unit calls
  // itself, already enter the stubs as callees of the rows.
  run_rows("vantor/it/kinds/ittools", rows, {});
}

}  // namespace
}  // namespace item_pobbin_tools_frames_test
}  // namespace korv::game::item_pobbin_tools_frames_test
