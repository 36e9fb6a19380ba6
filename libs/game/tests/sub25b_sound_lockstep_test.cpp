// The block-dispatched sound commands in lockstep against guest code written
// from their steps (jump tables in guest data, logging stand-ins for their
// callees), and their "no block at" stop for a table entry inside the
// function that starts no block.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/lockstep_bench.h"
#include "sub25b_lockstep.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub25b_random_sound();
const korv::testing::GuestCode& guest_code_sub25b_positioned_sound();
const korv::testing::GuestCode& guest_code_sub25b_sound_standins();
const korv::testing::GuestCode& guest_code_sub25b_randi();
const korv::testing::GuestCode& guest_code_sub25b_audio();

namespace korv::game::sub25b_tests {
namespace {

constexpr u32 ftAction_80071FC8 = 0x80071FC8, ftAction_80072320 = 0x80072320;
constexpr u32 kGObj = 0x80440000, kFighter = 0x80450000, kScript = 0x80460000;
// The script state lies inside the fighter record; its word at +8, address 0x804503EC, is the
// script pointer that the commands read and step.
constexpr u32 kState = kFighter + 0x3E4;
// The word at kLog is a cursor that common_scene points at kLog + 0x100. kAnswers holds prepared
// results by slot: 2 is the random draw, while 1, 3 and 4 carry the kind of values that the port
// test's kMap, kStart and kHandle stubs return.
constexpr u32 kLog = 0x80510000, kAnswers = 0x80512000;
constexpr u32 kRandomBlocks[] = {0x80072210, 0x80072228, 0x80072240, 0x80072258, 0x80072270, 0x80072288, 0x800722A0};
// Sorted by address, not by channel. The port test picks its block by index into this array, so a
// reordering would pair its expected stack words and handle slots with other blocks.
constexpr u32 kPositionedBlocks[] = {0x80072408, 0x8007243C, 0x80072480, 0x80072530,
                                     0x80072574, 0x800725B8, 0x800725FC};

// Call this before a test writes a table entry of its own, since it fills both tables completely
// and would overwrite that entry.
void common_scene(rt::Cpu& cpu) {
  rt::write32(cpu, kGObj + 0x2C, kFighter);
  rt::write32(cpu, kState + 8, kScript);
  rt::write32(cpu, kLog, kLog + 0x100);
  // The tables touch: seven words from 0x803C08C0 end at 0x803C08DC, where the second table
  // starts, so an eighth entry in the first would land in the second. Entry 0 becomes 0x800722A0
  // in the first table and 0x80072530 in the second.
  for (u32 i = 0; i < 7; ++i) {
    rt::write32(cpu, 0x803C08C0 + 4 * i, kRandomBlocks[6 - i]);  // reversed: the table decides
    rt::write32(cpu, 0x803C08DC + 4 * i, kPositionedBlocks[(i + 3) % 7]);
  }
  // These are the seven handle slots, one for each positioned block. The pattern tells a slot that
  // was left alone from one that was written, even if it was written with zero.
  for (const u32 handle : {0x2144u, 0x2148u, 0x214Cu, 0x2150u, 0x2154u, 0x2158u, 0x2160u})
    rt::write32(cpu, kFighter + handle, 0xA0A0A0A0);
}

void load_sound_code(testing::LockstepBench& bench) {
  bench.load(guest_code_sub25b_random_sound());
  bench.load(guest_code_sub25b_positioned_sound());
  bench.load(guest_code_sub25b_sound_standins());
  bench.load(guest_code_sub25b_randi());
  bench.load(guest_code_sub25b_audio());
  bench.register_unit("vantor/ft/ftaction");
}

TEST(Sub25bRandomSoundLockstep, DrawsChannelsAndTheLargeDraw) {
  struct Case {
    u32 n, channel, draw;
  };
  // Wherever n is above 0 the draw lies in 0 to n - 1, the range a draw bounded by n can give.
  // Channels 7 and 15 lie outside the seven table entries.
  const Case cases[] = {{1, 0, 0}, {0, 1, 0}, {6, 2, 5}, {6, 3, 3}, {7, 4, 6}, {63, 5, 62},
                        {6, 6, 1}, {6, 7, 2}, {2, 15, 1}, {9, 6, 8}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("n {} channel {} draw {}", k.n, k.channel, k.draw));
    testing::LockstepBench bench;
    load_sound_code(bench);
    rt::Cpu& cpu = bench.cpu();
    common_scene(cpu);
    // From the top: 6 bits of opcode, two 8-bit fields, 4 bits of channel and 6 bits of n. Channel
    // 2 with n 6 gives 0xC16B0C86. Channel 15 and n 63 fill their fields, so a larger value would
    // spill into the next one.
    rt::write32(cpu, kScript, (0x30u << 26) | (0x5Au << 18) | (0xC3u << 10) | (k.channel << 6) | k.n);
    // The six words after the command are all different, 0x2001 to 0x2006, so picking a wrong one
    // shows.
    for (u32 i = 1; i <= 6; ++i) rt::write32(cpu, kScript + 4 * i, 0x2000 + i);
    rt::write32(cpu, kAnswers + 4 * 2, k.draw);
    cpu.regs.gpr[3] = kGObj;
    cpu.regs.gpr[4] = kState;
    // r27 is callee-saved in the PowerPC convention. A recognisable value makes it visible if the
    // caller's leftover contents are used.
    cpu.regs.gpr[27] = 0x0BADF00D;
    expect_clean(bench, ftAction_80071FC8);
  }
}

TEST(Sub25bPositionedSoundLockstep, ChannelsSelectorsAndKindGates) {
  struct Case {
    u32 channel, selector, kind, gate, group_bit, handle;
  };
  // The table maps channel k to block (k + 3) % 7: channels 4 and 6 reach the
  // two gated blocks.
  const Case cases[] = {
      {0, 0, 5, 0, 0, 0x12345678}, {1, 1, 5, 0, 0x08, 7},  {2, 2, 5, 0x02, 0x08, 9}, {3, 3, 5, 0, 0, 0xFFFFFFFF},
      {4, 0, 5, 0, 0x08, 11},      {4, 1, 5, 0x02, 0, 12}, {4, 1, 13, 0x02, 0, 13},  {4, 2, 24, 0x02, 0x08, 14},
      {6, 3, 30, 0x02, 0, 15},     {6, 3, 12, 0x02, 0, 16}, {6, 0, 24, 0xFF, 0xFF, 17}, {5, 1, 2, 0, 0, 18},
      {7, 0, 5, 0, 0, 19},         {255, 3, 5, 0, 0, 20},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("mode {} channel {} selector {} kind {} gate {:#x} group {:#x}", int(mode), k.channel,
                               k.selector, k.kind, k.gate, k.group_bit));
      testing::LockstepBench bench;
      load_sound_code(bench);
      rt::Cpu& cpu = bench.cpu();
      common_scene(cpu);
      // Selector 0 takes the first of these, as the 1.25 expected in the port test shows. The
      // third is a quiet NaN, and the fighter's own float below is subnormal, so special values
      // are covered in both modes.
      rt::write32(cpu, 0x804D82B8, std::bit_cast<u32>(1.25f));
      rt::write32(cpu, 0x804D82BC, std::bit_cast<u32>(-3.5f));
      rt::write32(cpu, 0x804D82C0, 0x7FC00000);
      rt::write32(cpu, kFighter + 0x2C, std::bit_cast<u32>(1.0e-40f));
      rt::write32(cpu, kFighter + 0x4, k.kind);
      rt::write8(cpu, kFighter + 0xC, 3);
      rt::write8(cpu, kFighter + 0x221F, u8(k.group_bit));
      rt::write8(cpu, kFighter + 0x2225, u8(k.gate));
      // The channel has 8 bits here, so 255 is the largest that fits. Channel 6 with selector 3
      // gives 0xC7FF0603.
      rt::write32(cpu, kScript, (0x31u << 26) | (0x3FFu << 16) | (k.channel << 8) | k.selector);
      rt::write32(cpu, kScript + 4, 0x00012345);
      rt::write32(cpu, kScript + 8, 0xFFFFBEEF);
      rt::write32(cpu, kScript + 12, 0xFFFF8142);
      rt::write32(cpu, kAnswers + 4 * 1, 0x00C0FFEE);
      rt::write32(cpu, kAnswers + 4 * 3, 0x80449000);
      rt::write32(cpu, kAnswers + 4 * 4, k.handle);
      cpu.regs.gpr[3] = kGObj;
      cpu.regs.gpr[4] = kState;
      // 6.5 matches none of the floats planted above, so a leftover f31 cannot pass for a selected
      // value.
      cpu.regs.fpr[31].ps0 = 6.5;
      cpu.regs.fpr[31].ps1 = 6.5;
      expect_clean(bench, ftAction_80072320);
    }
  }
  // The mode outlives the loop, so it is put back for whatever runs next in the process.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// A selector of 4 or more passes the caller's f31 on.
TEST(Sub25bPositionedSoundLockstep, SelectorAboveThreeKeepsTheCallersF31) {
  for (const u32 selector : {4u, 200u}) {
    SCOPED_TRACE(fmt::format("selector {}", selector));
    testing::LockstepBench bench;
    load_sound_code(bench);
    rt::Cpu& cpu = bench.cpu();
    common_scene(cpu);
    rt::write32(cpu, kFighter + 0x4, 5);
    rt::write32(cpu, kScript, (0x31u << 26) | (0x155u << 16) | (0u << 8) | selector);
    rt::write32(cpu, kAnswers + 4 * 4, 21);
    cpu.regs.gpr[3] = kGObj;
    cpu.regs.gpr[4] = kState;
    // 0.1 has no exact single-precision form, so rounding the caller's f31 to single on the way
    // would change it.
    cpu.regs.fpr[31].ps0 = 0.1;
    cpu.regs.fpr[31].ps1 = 0.1;
    expect_clean(bench, ftAction_80072320);
  }
}

// The port's own view of the positioned command: the call order, stack words,
// arguments and handle stores for a played and a gated channel.
TEST(Sub25bPositionedSound, CallsStackWordsAndHandle) {
  constexpr u32 kMap = 0x80087D0C, kStart = 0x800263E8, kHandle = 0x800264E4;
  struct Case {
    u32 block, kind, gate, group_bit, handle_offset;
    u32 stack_word;  // 0 for no call
  };
  const Case cases[] = {
      {0, 5, 0, 0x08, 0x2160, 0},       {1, 5, 0, 0x08, 0x214C, 3 + 54 + 1}, {2, 5, 0, 0, 0x2144, 3 + 30},
      {3, 5, 0, 0, 0x2150, 3 + 66},     {4, 5, 0, 0x08, 0x2154, 3 + 78 + 1}, {5, 5, 0, 0, 0x2158, 3 + 90},
      {6, 13, 0x02, 0, 0x2148, 3 + 42}, {6, 12, 0x02, 0, 0x2148, ~0u},       {2, 25, 0x02, 0, 0x2144, ~0u},
      {2, 24, 0x02, 0x08, 0x2144, 3 + 30 + 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("block {} kind {} gate {:#x} group {:#x}", k.block, k.kind, k.gate, k.group_bit));
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftaction");
    engine_smoke::plant_bl_calls(f, ftAction_80072320, {kMap});
    // Each block gets its own pair of call sites, in consecutive words from 0x20 into the block:
    // for block 0, 0x80072428 calls kStart and 0x8007242C calls kHandle.
    for (const u32 b : kPositionedBlocks) engine_smoke::plant_bl_calls(f, b + 0x20, {kStart, kHandle});
    f.stub(kMap, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00C0FFEE; });
    std::vector<u32> stack_words;
    // The words are read inside the stub because r1 still points at the caller's frame there.
    // Integer arguments beyond r10 start at r1 + 8, and the frame is gone once the command
    // returns.
    f.stub(kStart, [&](rt::Cpu& c) {
      stack_words = {rt::read32(c, c.regs.gpr[1] + 8), rt::read32(c, c.regs.gpr[1] + 12)};
      c.regs.gpr[3] = 0x80449000;
    });
    f.stub(kHandle, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00000077; });
    rt::Cpu& cpu = f.cpu();
    common_scene(cpu);
    // The script word below selects channel 0, so replacing entry 0 is enough to send the command
    // to the wanted block. It has to follow common_scene, which sets that entry to block 3.
    rt::write32(cpu, 0x803C08DC, kPositionedBlocks[k.block]);
    rt::write32(cpu, 0x804D82B8, std::bit_cast<u32>(1.25f));
    rt::write32(cpu, kFighter + 0x4, k.kind);
    rt::write8(cpu, kFighter + 0xC, 3);
    rt::write8(cpu, kFighter + 0x221F, u8(k.group_bit));
    rt::write8(cpu, kFighter + 0x2225, u8(k.gate));
    rt::write32(cpu, kScript, (0x31u << 26) | (0x2A5u << 16) | (0u << 8) | 0u);
    rt::write32(cpu, kScript + 4, 0x00012345);
    rt::write32(cpu, kScript + 8, 0xFFFFBEEF);
    rt::write32(cpu, kScript + 12, 0xFFFF8142);
    cpu.regs.gpr[3] = kGObj;
    cpu.regs.gpr[4] = kState;
    const auto log = f.call(ftAction_80072320);
    std::vector<u32> pointer;
    for (const auto& e : log)
      if (e.addr == kState + 8) pointer.push_back(rt::read32(cpu, kState + 8));  // count of stores
    // One store is expected for each of the command's four words, rather than a single step of 16
    // bytes.
    EXPECT_EQ(pointer.size(), 4u);
    EXPECT_EQ(rt::read32(cpu, kState + 8), kScript + 16);
    const auto maps = f.calls_to(kMap);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].arg(3), kFighter);
    EXPECT_EQ(maps[0].arg(4), 0x00012345u);
    // ~0u marks a case without a start call. A stack word of 0 is a real expectation: block 0
    // plays and passes 0 although its group bit is set.
    const bool plays = k.stack_word != ~0u;
    ASSERT_EQ(f.calls_to(kStart).size(), plays ? 1u : 0u);
    ASSERT_EQ(f.calls_to(kHandle).size(), plays ? 1u : 0u);
    // A gated command has still made the map call and stepped over its four words; only the sound
    // calls and the handle store are left out.
    if (!plays) {
      EXPECT_EQ(rt::read32(cpu, kFighter + k.handle_offset), 0xA0A0A0A0u);
      continue;
    }
    const auto s = f.calls_to(kStart)[0];
    EXPECT_EQ(s.arg(3), kGObj);
    EXPECT_EQ(s.arg(4), 0x2A5u & 0x3FF);
    EXPECT_EQ(s.arg(5), 0x00C0FFEEu);
    EXPECT_EQ(s.arg(6), 127u);
    EXPECT_EQ(s.arg(7), 127u);
    // Word 3 is 0xFFFF8142: its low half splits into 0x81 and 0x42, and its upper half must not
    // leak into either. In the same way only 0xBEEF of word 2 reaches r10.
    EXPECT_EQ(s.arg(8), 0x81u);
    EXPECT_EQ(s.arg(9), 0x42u);
    EXPECT_EQ(s.arg(10), 0xBEEFu);
    EXPECT_EQ(s.farg(1), 1.25);
    // The first word is the byte at fighter + 0xC, plus a base for the block, plus 1 if group bit
    // 0x08 is set: block 1 gives 3 + 54 + 1 = 58.
    EXPECT_EQ(stack_words, (std::vector<u32>{k.stack_word, 0xFFFFFFFF}));
    EXPECT_EQ(f.calls_to(kHandle)[0].arg(3), 0x80449000u);
    EXPECT_EQ(rt::read32(cpu, kFighter + k.handle_offset), 0x77u);
  }
}

TEST(Sub25bSoundCommands, TableEntryInsideTheFunctionWithNoBlockStops) {
  struct Case {
    u32 function, table, entry, script;
  };
  // Each entry lies just past a real block start, 4 bytes after 0x80072210 and 8 bytes after
  // 0x80072408, so a check against the function's address range alone would accept it.
  const Case cases[] = {
      {ftAction_80071FC8, 0x803C08C0, 0x80072214, (0x30u << 26) | 1},
      {ftAction_80072320, 0x803C08DC, 0x80072410, (0x31u << 26)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", k.function));
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftaction");
    engine_smoke::plant_bl_calls(f, ftAction_80071FC8, {0x80380580});
    engine_smoke::plant_bl_calls(f, ftAction_80072320, {0x80087D0C});
    f.stub(0x80380580, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(0x80087D0C);
    rt::Cpu& cpu = f.cpu();
    common_scene(cpu);
    rt::write32(cpu, k.table, k.entry);
    rt::write32(cpu, kScript, k.script);
    cpu.regs.gpr[3] = kGObj;
    cpu.regs.gpr[4] = kState;
    const std::string name = fmt::format("ftAction_{:08X}", k.function);
    // The function name carries eight upper-case hex digits, while the entry is printed in lower
    // case with 0x; the comparison covers the whole text.
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(k.function); }),
              fmt::format("internal error: entered unreachable code: {}: no block at {:#x}", name, k.entry));
  }
}

}  // namespace
}  // namespace korv::game::sub25b_tests
