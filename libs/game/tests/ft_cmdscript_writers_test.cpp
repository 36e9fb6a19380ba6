// The CPU command buffer writers on the port fixture: the order of their
// stores, the low bytes of their arguments, the full buffer's stop at each
// writer (nothing written past the buffer), the stored-script copy with its
// grouping rule and index arithmetic, and the reset.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ft_cmdscript_writers {
namespace {

using testing::PortFixture;

constexpr u32 kInterpreter = 0x800B3E04, kEmpty = 0x800B462C, kAppend1 = 0x800B463C, kAppend2 = 0x800B46B8,
              kAppend3 = 0x800B4778, kAppendStored = 0x800B4880, kStart = 0x800B49F4, kReset = 0x800B4A78;
constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kCpuData = 0x804D64FC, kRecord = 0x80510800, kTable = 0x80510000, kScripts = 0x80510100;

constexpr u32 kFp = 0x80500000;
constexpr u32 kWait = kFp + 0x1ED4, kCursor = kFp + 0x1ED8, kBuffer = kFp + 0x1EDC, kWrite = kFp + 0x1FDC;

struct Stop {};

struct CmdScriptWriters : ::testing::Test {
  PortFixture f;
  CmdScriptWriters() {
    f.register_unit("vantor/ft/ftcmdscript");
    f.stub(kReport);
    f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
    for (const u32 w : {kAppend1, kAppend2, kAppend3, kAppendStored, kStart})
      plant_call_counts(f, w, {{kReport, 6}, {kAssert, 6}});
    plant_call_counts(f, kInterpreter, {{kReport, 4}, {kAssert, 4}});
    f.set_u32(kWrite, kBuffer);
    f.set_u32(kCpuData, kRecord);
    f.set_u32(kRecord, kTable);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  mem::WriteLog call(u32 fn, std::vector<u32> args) {
    for (u32 k = 0; k < args.size(); ++k) cpu().regs.gpr[3 + k] = args[k];
    return f.call(fn);
  }
  u32 u32_at(u32 a) { return rt::read32(cpu(), a); }
  u8 u8_at(u32 a) { return rt::read8(cpu(), a); }
  std::vector<u8> appended() {
    std::vector<u8> out;
    for (u32 a = kBuffer; a < u32_at(kWrite); ++a) out.push_back(u8_at(a));
    return out;
  }
  static std::vector<std::string> record_stores(const mem::WriteLog& log) {
    mem::WriteLog kept;
    for (const auto& e : log)
      if (e.addr < testing::kStackTop - 0x10000 || e.addr >= testing::kStackTop) kept.push_back(e);
    return testing::store_texts(kept);
  }
  // Expects the overflow report and the line-501 assertion, once each.
  void expect_overflow_stop() {
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, kReport);
    EXPECT_EQ(f.calls()[0].arg(3), 0x803C60E0u);
    EXPECT_EQ(f.calls()[1].target, kAssert);
    EXPECT_EQ(f.calls()[1].arg(3), 0x803C5DC4u);
    EXPECT_EQ(f.calls()[1].arg(4), 501u);
    EXPECT_EQ(f.calls()[1].arg(5), 0x804D3B68u);
  }
};

TEST_F(CmdScriptWriters, AppendsStoreTheByteThenThePosition) {
  f.set_u32(kWrite, kBuffer + 0x10);
  EXPECT_EQ(record_stores(call(kAppend1, {kFp, 0x17F})),
            (std::vector<std::string>{"80501EEC: 7F", "80501FDC: 80501EED"}));
  EXPECT_EQ(record_stores(call(kAppend2, {kFp, 0xFFFFFF81, 0x1234})),
            (std::vector<std::string>{"80501EED: 81", "80501FDC: 80501EEE", "80501EEE: 34", "80501FDC: 80501EEF"}));
  EXPECT_EQ(record_stores(call(kAppend3, {kFp, 0xC2, 0x80000005, 0xFF})),
            (std::vector<std::string>{"80501EEF: C2", "80501FDC: 80501EF0", "80501EF0: 05", "80501FDC: 80501EF1",
                                      "80501EF1: FF", "80501FDC: 80501EF2"}));
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(CmdScriptWriters, EmptyingMovesOnlyTheWritePosition) {
  f.set_u32(kWrite, kBuffer + 0x20);
  f.set_u32(kCursor, kBuffer + 4);
  f.set_u32(kWait, 3);
  f.set_u8(kBuffer, 0x55);
  EXPECT_EQ(record_stores(call(kEmpty, {kFp})), (std::vector<std::string>{"80501FDC: 80501EDC"}));
  EXPECT_EQ(u32_at(kCursor), kBuffer + 4);
  EXPECT_EQ(u32_at(kWait), 3u);
  // The next appends overwrite the running script's bytes.
  call(kAppend1, {kFp, 0x01});
  EXPECT_EQ(u8_at(kBuffer), 0x01u);
}

TEST_F(CmdScriptWriters, StartingAppendsTheEndThenSetsCursorAndWait) {
  call(kEmpty, {kFp});
  EXPECT_EQ(record_stores(call(kStart, {kFp})), (std::vector<std::string>{"80501EDC: 7F", "80501FDC: 80501EDD",
                                                                          "80501ED8: 80501EDC", "80501ED4: 00000001"}));
  // The interpreter ends the lone 0x7F at once, in the same frame.
  cpu().regs.gpr[3] = kFp;
  f.call(kInterpreter);
  EXPECT_EQ(u32_at(kCursor), 0u);
  EXPECT_EQ(u32_at(kWait), 0u);
}

TEST_F(CmdScriptWriters, StartingFillsTheLastByte) {
  f.set_u32(kWrite, kBuffer + 0xFF);
  call(kStart, {kFp});
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(u8_at(kBuffer + 0xFF), 0x7Fu);
  EXPECT_EQ(u32_at(kWrite), kBuffer + 0x100);
  EXPECT_EQ(u32_at(kCursor), kBuffer);
  EXPECT_EQ(u32_at(kWait), 1u);
}

TEST_F(CmdScriptWriters, ResetClearsThePadInItsOrder) {
  f.set_u32(kWrite, kBuffer + 9);
  f.set_bytes(kBuffer, {1, 2, 3});
  const auto stores = record_stores(call(kReset, {kFp}));
  EXPECT_EQ(stores, (std::vector<std::string>{"80501A88: 00000000", "80501A8C: 00", "80501A8D: 00", "80501A8E: 00",
                                              "80501A8F: 00", "80501A91: 00", "80501A90: 00", "80501ED8: 00000000",
                                              "80501ED4: 00000000", "80501FDC: 80501EDC"}));
  EXPECT_EQ(u8_at(kBuffer + 2), 3u);
}

TEST_F(CmdScriptWriters, TheFullBufferStopsEveryWriter) {
  // 256 bytes fit; the 257th stops the game with nothing written past.
  call(kEmpty, {kFp});
  for (u32 k = 0; k < 256; ++k) call(kAppend1, {kFp, 0x20 + k});
  EXPECT_EQ(u32_at(kWrite), kBuffer + 0x100);
  EXPECT_EQ(u8_at(kBuffer + 0xFF), 0x1Fu);
  EXPECT_TRUE(f.calls().empty());
  struct Case {
    u32 writer;
    u32 write_position;
    std::vector<u8> stored;  // the bytes that fit before the stop
  };
  const Case cases[] = {
      {kAppend1, kBuffer + 0x100, {}},    {kAppend2, kBuffer + 0xFF, {0xA1}}, {kAppend3, kBuffer + 0xFE, {0xA1, 0xA2}},
      {kAppend3, kBuffer + 0xFF, {0xA1}}, {kStart, kBuffer + 0x100, {}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kWrite, c.write_position);
    f.set_u32(kCursor, 0);
    f.set_u32(kWait, 0);
    f.set_u32(kWrite + 4, 0x5A5A5A5A);
    mem::WriteLog log;
    try {
      cpu().regs.gpr[3] = kFp;
      cpu().regs.gpr[4] = 0xA1;
      cpu().regs.gpr[5] = 0xA2;
      cpu().regs.gpr[6] = 0xA3;
      f.call(c.writer);
      ADD_FAILURE() << "no stop";
    } catch (const Stop&) {
    }
    expect_overflow_stop();
    for (u32 k = 0; k < c.stored.size(); ++k) EXPECT_EQ(u8_at(c.write_position + k), c.stored[k]);
    EXPECT_EQ(u32_at(kWrite), kBuffer + 0x100);
    EXPECT_EQ(u32_at(kWrite + 4), 0x5A5A5A5Au);
    EXPECT_EQ(u32_at(kCursor), 0u);  // the start never got that far
    EXPECT_EQ(u32_at(kWait), 0u);
  }
}

TEST_F(CmdScriptWriters, StoredScriptsCopyByTheGroupingRule) {
  struct Case {
    std::vector<u8> stored;
    std::vector<u8> appended;
  };
  const Case cases[] = {
      {{0x7F}, {0x7F}},
      {{0x80, 0x7F, 0x7F}, {0x80, 0x7F, 0x7F}},
      {{0x85, 0x01, 0x7F}, {0x85, 0x01, 0x7F}},
      {{0xC1, 0x05, 0x7F, 0x7F}, {0xC1, 0x05, 0x7F}},
      {{0xC1, 0x85, 0x7F, 0x7F}, {0xC1, 0x85, 0x7F, 0x7F}},
      // A first operand below 0x80: the second is tested as a command, and
      // one at 0x80 or above takes the byte after it along.
      {{0xC0, 0x05, 0x90, 0x7F, 0x01, 0x7F}, {0xC0, 0x05, 0x90, 0x7F, 0x01, 0x7F}},
      {{0xC2, 0x90, 0x7F, 0x7F}, {0xC2, 0x90, 0x7F, 0x7F}},
      {{0xFF, 0x10, 0x20, 0x7F}, {0xFF, 0x10, 0x20, 0x7F}},
      {{0x01, 0x19, 0x8E, 0x7F, 0x7E, 0x7F, 0x55}, {0x01, 0x19, 0x8E, 0x7F, 0x7E, 0x7F}},
  };
  for (u32 i = 0; i < std::size(cases); ++i) {
    const u32 script = kScripts + 0x20 * i;
    f.set_u32(kTable + 4 * (i + 2), script);
    f.set_bytes(script, cases[i].stored);
    call(kEmpty, {kFp});
    call(kAppend1, {kFp, 0x33});
    call(kAppendStored, {kFp, i + 2});
    std::vector<u8> expected{0x33};
    expected.insert(expected.end(), cases[i].appended.begin(), cases[i].appended.end());
    EXPECT_EQ(appended(), expected) << "case " << i;
    EXPECT_EQ(u32_at(kCursor), 0u);  // not started
  }
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(CmdScriptWriters, StoredScriptIndexIsWordArithmetic) {
  f.set_u32(kTable + 4, kScripts);
  f.set_bytes(kScripts, {0x03, 0x7F});
  call(kEmpty, {kFp});
  call(kAppendStored, {kFp, 0x40000001});  // 4 * i wraps to 4
  EXPECT_EQ(appended(), (std::vector<u8>{0x03, 0x7F}));
  // The data record's address is read at each call.
  f.set_u32(kCpuData, 0x80512000);
  f.set_u32(0x80512000, 0x80512100);
  f.set_u32(0x80512100, 0x80512200);
  f.set_bytes(0x80512200, {0x0D, 0x7F});
  call(kEmpty, {kFp});
  call(kAppendStored, {kFp, 0});
  EXPECT_EQ(appended(), (std::vector<u8>{0x0D, 0x7F}));
}

TEST_F(CmdScriptWriters, StoredScriptStopsAtTheFullBuffer) {
  f.set_u32(kTable, kScripts);
  f.set_bytes(kScripts, {0x80, 0x10, 0x81, 0x20, 0x7F});
  f.set_u32(kWrite, kBuffer + 0xFE);
  try {
    cpu().regs.gpr[3] = kFp;
    cpu().regs.gpr[4] = 0;
    f.call(kAppendStored);
    ADD_FAILURE() << "no stop";
  } catch (const Stop&) {
  }
  expect_overflow_stop();
  EXPECT_EQ(u8_at(kBuffer + 0xFE), 0x80u);
  EXPECT_EQ(u8_at(kBuffer + 0xFF), 0x10u);
  EXPECT_EQ(u32_at(kWrite), kBuffer + 0x100);
}

// Each append of the stored-script copy is an inline copy of the append step
// with its own report and assertion: the command byte (site 0), the first
// operand of a command of 0xC0 or above (1), an operand behind a byte with
// bit 7 set (2) and the closing 0x7F (3). The stop names the append that
// found the buffer full.
TEST_F(CmdScriptWriters, StoredScriptStopsFromTheSiteOfTheAppendThatOverflows) {
  struct Case {
    const char* what;
    std::vector<u8> script;
    u32 room;  // bytes left in the buffer
    u32 site;
  };
  const Case cases[] = {
      {"the command byte", {0x05, 0x7F}, 0, 0},
      {"the operand of a command of 0xC0 or above", {0xC1, 0x05, 0x7F}, 1, 1},
      {"the second operand", {0xC1, 0x85, 0x7F, 0x7F}, 2, 2},
      {"the operand of a command with bit 7 set", {0x85, 0x01, 0x7F}, 1, 2},
      {"the next command after a full group", {0x80, 0x10, 0x81, 0x20, 0x7F}, 2, 0},
      {"the closing byte", {0x05, 0x7F}, 1, 3},
  };
  f.set_u32(kTable, kScripts);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_bytes(kScripts, c.script);
    f.set_u32(kWrite, kBuffer + 0x100 - c.room);
    f.clear_calls();
    cpu().regs.gpr[3] = kFp;
    cpu().regs.gpr[4] = 0;
    EXPECT_THROW(f.call(kAppendStored), Stop);
    expect_overflow_stop();
    // Six report sites planted first, then six assertion sites.
    EXPECT_EQ(f.calls()[0].lr, kAppendStored + 4 * c.site + 4);
    EXPECT_EQ(f.calls()[1].lr, kAppendStored + 24 + 4 * c.site + 4);
    for (u32 k = 0; k < c.room; ++k) EXPECT_EQ(u8_at(kBuffer + 0x100 - c.room + k), c.script[k]);
    EXPECT_EQ(u32_at(kWrite), kBuffer + 0x100);
  }
}

}  // namespace
}  // namespace korv::game::ft_cmdscript_writers
