// The auxiliary effect buses: the reset, the input and output block getters,
// one frame's processing (the DSP block words, the buffer set handed to each
// callback, the cache calls around it, bus B in mode 4) and the rotation of
// the three positions; on the port fixture.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_audio.h"

namespace korv::game::sub13 {
namespace {

// Each bus has three blocks of 1920 bytes (0x780), and bus B follows bus A directly: 0x804A8E80 +
// 3 * 0x780 = 0x804AA500.
constexpr u32 kBufA = 0x804A8E80, kBufB = 0x804AA500;
constexpr u32 kCbA = 0x804D74F8, kCbB = 0x804D74FC, kCtxA = 0x804D7500, kCtxB = 0x804D7504;
constexpr u32 kADspWrite = 0x804D7508, kADspRead = 0x804D750C, kBDspWrite = 0x804D7510, kBDspRead = 0x804D7514;
// Each position is a block index from 0 to 2. Starting from 0, 1, 2 and moving one step a frame, a
// block written by the DSP in one frame is handed to the callback in the next and read by the DSP
// in the one after, so the three uses never meet in one block.
constexpr u32 kWritePos = 0x804D7518, kReadPos = 0x804D751C, kCpuPos = 0x804D7520, kClMode = 0x804D7534;
constexpr u32 kEffectA = 0x80612000, kEffectB = 0x80612100;  // callback stand-ins
constexpr u32 kOut = 0x80630000;                             // a caller's word

struct Aux : Audio {
  Aux() : Audio({"vessark/ax/AXAux"}) {
    stub(os::DCInvalidateRange, "DCInvalidateRange", 2);
    stub(os::DCFlushRangeNoSync, "DCFlushRangeNoSync", 2);
    stub(kEffectA, "EffectA", 2, [this](rt::Cpu& c) { sets.push_back(buffer_set(c)); });
    stub(kEffectB, "EffectB", 2, [this](rt::Cpu& c) { sets.push_back(buffer_set(c)); });
    // The cache calls appear twice because each bus has its own branch to them: site 0 belongs to
    // bus A and site 1 to bus B.
    plant({{ax::ProcessAux,
            {os::DCInvalidateRange, kThroughPointer, os::DCFlushRangeNoSync, os::DCInvalidateRange, kThroughPointer,
             os::DCFlushRangeNoSync}}});
  }
  // The set lies on the guest stack and is reused for the second bus, so its words must be copied
  // while the callback is running.
  static std::vector<u32> buffer_set(rt::Cpu& c) {
    const u32 s = c.regs.gpr[3];
    return {s, rt::read32(c, s), rt::read32(c, s + 4), rt::read32(c, s + 8)};
  }
  // Takes the DSP write, DSP read and CPU positions in that order; the getter tests fill in just
  // the one they need and leave the others 0.
  void positions(u32 w, u32 r, u32 cpu) {
    set_u32(kWritePos, w);
    set_u32(kReadPos, r);
    set_u32(kCpuPos, cpu);
  }
  std::vector<u32> positions() { return {word(kWritePos), word(kReadPos), word(kCpuPos)}; }
  std::vector<std::vector<u32>> sets;  // what the callbacks received: r3 and its three words
};

TEST(AXAuxInit, ResetsTheBusesAndClearsOnlyBlockZero) {
  Aux a;
  // Fills all three blocks of both buses, 1440 words each, so that clearing too much would show.
  // The reset covers 480 words, which is one block.
  for (u32 i = 0; i < 1440; ++i) {
    a.set_u32(kBufA + 4 * i, 0x11111111);
    a.set_u32(kBufB + 4 * i, 0x22222222);
  }
  Lines expected{w32(kCbA, 0),      w32(kCbB, 0),     w32(kCtxA, 0),  w32(kCtxB, 0),
                 w32(kWritePos, 0), w32(kReadPos, 1), w32(kCpuPos, 2)};
  // The two buses are cleared in step, one word of A and then the same word of B, and the
  // comparison depends on that order.
  for (u32 w = 0; w < 480; ++w) {
    expected.push_back(w32(kBufA + 4 * w, 0));
    expected.push_back(w32(kBufB + 4 * w, 0));
  }
  EXPECT_EQ(a.call(ax::AuxInit), expected);
  // 1920 is the first word of block 1 and 5756 the last word of block 2 (5760 - 4).
  EXPECT_EQ(a.word(kBufA + 1920), 0x11111111u) << "blocks 1 and 2 keep their contents";
  EXPECT_EQ(a.word(kBufB + 5756), 0x22222222u);
}

TEST(AXGetAuxInput, NamesTheDSPWriteBlockOnlyWhileItsBusHasACallback) {
  struct Case {
    const char* what;
    u32 fn, cb_a, cb_b, write_pos, stored;
  };
  // The result is the bus's base plus 1920 times the write position: position 2 on bus A gives
  // kBufA + 3840. Without a callback on the same bus, 0 is stored, so the caller's word is written
  // in either case.
  const Case cases[] = {
      {"A with a callback", ax::GetAuxAInput, kEffectA, 0, 2, kBufA + 3840},
      {"A without", ax::GetAuxAInput, 0, kEffectB, 2, 0},
      {"B with a callback", ax::GetAuxBInput, 0, kEffectB, 1, kBufB + 1920},
      {"B without, though A has one", ax::GetAuxBInput, kEffectA, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Aux a;
    a.set_u32(kCbA, c.cb_a);
    a.set_u32(kCbB, c.cb_b);
    a.positions(c.write_pos, 0, 0);
    EXPECT_EQ(a.call(c.fn, {kOut}), (Lines{w32(kOut, c.stored)}));
  }
}

TEST(AXGetAuxOutput, NamesTheDSPReadBlockWhetherOrNotABusHasACallback) {
  struct Case {
    u32 fn, read_pos, stored;
  };
  // Worked from the bases: 0x804A8E80 + 2 * 0x780 = 0x804A9D80 for bus A, and 0x804AA500 + 2 *
  // 0x780 = 0x804AB400 for bus B.
  const Case cases[] = {{ax::GetAuxAOutput, 2, 0x804A9D80},
                        {ax::GetAuxAOutput, 1, 0x804A9600},
                        {ax::GetAuxBOutput, 0, 0x804AA500},
                        {ax::GetAuxBOutput, 2, 0x804AB400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} at read position {}", c.fn, c.read_pos));
    Aux a;
    a.positions(0, c.read_pos, 0);
    EXPECT_EQ(a.call(c.fn, {kOut}), (Lines{w32(kOut, c.stored)}));
    EXPECT_TRUE(a.trace().empty());
  }
  Aux a;
  a.call(ax::AuxInit);
  a.call(ax::GetAuxAInput, {kOut});
  EXPECT_EQ(a.word(kOut), 0u) << "after the reset: no callback";
  // The reset leaves the read position at 1, so the output is block 1 even with no callback. A
  // zero output therefore cannot be used to tell that a bus is idle.
  a.call(ax::GetAuxAOutput, {kOut});
  EXPECT_EQ(a.word(kOut), 0x804A9600u);
}

TEST(AXRegisterAuxCallback, StoresTheCallbackThenTheContext) {
  Aux a;
  EXPECT_EQ(a.call(ax::RegisterAuxACallback, {kEffectA, 0x804C5A40}),
            (Lines{w32(kCbA, kEffectA), w32(kCtxA, 0x804C5A40)}));
  // A callback of 0 is stored like any other value and switches the bus off; the context is still
  // written with it.
  EXPECT_EQ(a.call(ax::RegisterAuxBCallback, {0, 0x1234}), (Lines{w32(kCbB, 0), w32(kCtxB, 0x1234)}));
}

TEST(AXProcessAux, HandsBusAItsBlockAndRotatesThePositions) {
  Aux a;
  a.positions(0, 1, 2);
  // The low bit does not change the branch target, so EffectA must still be reached.
  a.set_u32(kCbA, kEffectA | 1);
  a.set_u32(kCtxA, 0x804C5A40);
  // The DSP block words are recorded from the positions as they stand before the rotation. Each
  // position is then stored twice, once incremented and once wrapped at 3: the CPU position goes
  // from 2 to 3 and then to 0, while the write position is stored as 1 both times.
  EXPECT_EQ(a.call(ax::ProcessAux), (Lines{w32(kADspWrite, kBufA), w32(kADspRead, kBufA + 1920), w32(kBDspWrite, kBufB),
                                           w32(kBDspRead, kBufB + 1920), w32(kWritePos, 1), w32(kWritePos, 1),
                                           w32(kReadPos, 2), w32(kReadPos, 2), w32(kCpuPos, 3), w32(kCpuPos, 0)}));
  // The buffer set is built 8 bytes into a 32-byte stack frame, so a change in the frame layout
  // changes this expected address.
  const u32 set = testing::kStackTop - 32 + 8;
  ASSERT_EQ(a.sets.size(), 1u);
  // CPU position 2 selects 0x804A9D80. The three words name consecutive channel parts of 0x280
  // bytes, which together make up the 0x780 covered by the cache calls.
  EXPECT_EQ(a.sets[0], (std::vector<u32>{set, 0x804A9D80, 0x804AA000, 0x804AA280}));
  // The invalidate has to come before the callback so that the CPU reads what the DSP left in
  // memory, and the flush after it so that the results reach memory for the DSP.
  EXPECT_EQ(a.trace(), (Lines{"DCInvalidateRange(804A9D80, 780)", fmt::format("EffectA({:X}, 804C5A40)", set),
                              "DCFlushRangeNoSync(804A9D80, 780)"}));
  EXPECT_EQ(a.positions(), (std::vector<u32>{1, 2, 0}));
}

TEST(AXProcessAux, RunsBusBAfterBusAExceptInMode4) {
  for (const u32 mode : {0u, 4u}) {
    SCOPED_TRACE(fmt::format("mode {}", mode));
    Aux a;
    a.positions(2, 0, 1);
    a.set_u32(kCbA, kEffectA);
    a.set_u32(kCbB, kEffectB);
    a.set_u32(kCtxA, 0xAAAA);
    a.set_u32(kCtxB, 0xBBBB);
    // Mode 4 skips bus B although its callback is registered; bus A runs in both modes.
    a.set_u32(kClMode, mode);
    a.call(ax::ProcessAux);
    const u32 set = testing::kStackTop - 32 + 8;
    Lines trace{"DCInvalidateRange(804A9600, 780)", fmt::format("EffectA({:X}, AAAA)", set),
                "DCFlushRangeNoSync(804A9600, 780)"};
    if (mode != 4) {
      for (const std::string& s :
           {std::string("DCInvalidateRange(804AAC80, 780)"), fmt::format("EffectB({:X}, BBBB)", set),
            std::string("DCFlushRangeNoSync(804AAC80, 780)")})
        trace.push_back(s);
    }
    EXPECT_EQ(a.trace(), trace);
    if (mode != 4) {
      ASSERT_EQ(a.sets.size(), 2u);
      // Bus B gets the same set address as bus A, now filled from its own block 1: 0x804AA500 +
      // 0x780 = 0x804AAC80.
      EXPECT_EQ(a.sets[1], (std::vector<u32>{set, 0x804AAC80, 0x804AAF00, 0x804AB180}));
    }
    EXPECT_EQ(a.positions(), (std::vector<u32>{0, 1, 2})) << "the positions rotate in mode 4 too";
    const std::vector<u32> sites = mode != 4 ? std::vector<u32>{0, 1} : std::vector<u32>{0};
    EXPECT_EQ(a.sites(ax::ProcessAux, os::DCInvalidateRange), sites) << "bus A's, then bus B's";
    EXPECT_EQ(a.sites(ax::ProcessAux, os::DCFlushRangeNoSync), sites);
  }
}

TEST(AXProcessAux, BusBAloneRunsFromItsOwnSites) {
  Aux a;
  a.positions(0, 1, 2);
  a.set_u32(kCbB, kEffectB);
  a.set_u32(kCtxB, 0xBBBB);
  a.call(ax::ProcessAux);
  const u32 set = testing::kStackTop - 32 + 8;
  EXPECT_EQ(a.trace(), (Lines{"DCInvalidateRange(804AB400, 780)", fmt::format("EffectB({:X}, BBBB)", set),
                              "DCFlushRangeNoSync(804AB400, 780)"}));
  // Expects site 1 although this is the first such call made: a site is counted by its place in
  // the planted code, not by how many calls came before.
  EXPECT_EQ(a.sites(ax::ProcessAux, os::DCInvalidateRange), std::vector<u32>{1});
  EXPECT_EQ(a.sites(ax::ProcessAux, os::DCFlushRangeNoSync), std::vector<u32>{1});
}

TEST(AXProcessAux, FlushesTheBlockTheBufferSetNamesAfterTheCallback) {
  Aux a;
  a.positions(0, 1, 2);
  a.set_u32(kCbA, kEffectA);
  // Replaces the first word of the set. The flush must read its address back from the set after
  // the callback, so it follows the callback's buffer; the length stays 0x780.
  a.stub(kEffectA, "EffectA", 2, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], 0x80700000); });
  a.call(ax::ProcessAux);
  EXPECT_EQ(a.trace_of({"DCFlushRangeNoSync"}), (Lines{"DCFlushRangeNoSync(80700000, 780)"}));
}

TEST(AXProcessAux, WithoutCallbacksOnlyRecordsTheDSPBlocksAndRotates) {
  Aux a;
  a.call(ax::AuxInit);
  std::vector<std::vector<u32>> seen;
  // The rotation repeats after three frames, so a fourth is run to see the first frame's blocks
  // come round again.
  for (u32 frame = 0; frame < 4; ++frame) {
    const Lines stores = a.call(ax::ProcessAux);
    // Four DSP block words and two stores for each of the three positions.
    ASSERT_EQ(stores.size(), 10u);
    seen.push_back({a.word(kADspWrite), a.word(kADspRead), a.word(kBDspWrite), a.word(kBDspRead)});
  }
  EXPECT_TRUE(a.trace().empty());
  EXPECT_EQ(seen, (std::vector<std::vector<u32>>{{kBufA, kBufA + 1920, kBufB, kBufB + 1920},
                                                 {kBufA + 1920, kBufA + 3840, kBufB + 1920, kBufB + 3840},
                                                 {kBufA + 3840, kBufA, kBufB + 3840, kBufB},
                                                 {kBufA, kBufA + 1920, kBufB, kBufB + 1920}}));
  // Four steps modulo 3 leave each position one past its start: 0, 1, 2 becomes 1, 2, 0.
  EXPECT_EQ(a.positions(), (std::vector<u32>{1, 2, 0}));
}

}  // namespace
}  // namespace korv::game::sub13
