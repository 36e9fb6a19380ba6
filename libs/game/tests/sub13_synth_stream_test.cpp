// The synthesizer's streamed music: the header's voices, rate and start slot,
// the first block's data and its voices' volume, ratio and addresses, the
// master clock following the playing slot, moving the loop addresses along
// the chain and requesting blocks, the block completions, and the stream
// volume with its queue of nodes; on the port fixture.
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_synth.h"

namespace korv::game::sub13 {
namespace {

using namespace synth;
constexpr u32 kHeader = 0x80870000;  // the 128-byte stream header in a transfer buffer
constexpr u32 kB = 0x00200000;       // the stream ring in ARAM
constexpr u32 kMagic = 0x804DE808;   // r2 - 4568
constexpr u32 hako(u32 k) { return kHakoHeaders + 32 * k; }

// A stream on node 7 (handle 0x3007) with its first voice.
struct Stream : Synth {
  Stream(u8 channels = 1) {
    set_u32(kRing, kB);
    set_u32(kStreamEntry, 0x55);
    set_u32(kStreamHandle, 0x3007);
    live(7, 0x3000, {voice(7)}, 0x08);
    set_u8(node(7) + kVoiceCount, channels);
    if (channels == 2) set_u32(node(7) + kVoices + 4, voice(39));
    set_u8(node(7) + kKind, 2);
    set_u8(kStreamBusy, 1);
    set_f32(kMaster, 1.0f);
    for (u32 g = 0; g < 16; ++g) set_f32(kGroupFaders + 12 * g, 1.0f);
    set_u32(kEndArea, 0x00300A00);
    stub(UpdateMix, "TUL_SynthSFXUpdateMix", 2);
  }
  // Slot k holds a block of `size` data bytes ending at `end` nibbles, with
  // the next block at file offset `next`.
  void slot(u32 k, u32 size, u32 end, u32 next) {
    set_u32(hako(k), size);
    set_u32(hako(k) + 4, end);
    set_u32(hako(k) + 8, next);
  }
  void slots(u32 loading, u32 loaded, u32 next, u32 playing) {
    set_u32(kSlotLoading, loading);
    set_u32(kSlotLoaded, loaded);
    set_u32(kSlotNext, next);
    set_u32(kSlotPlaying, playing);
  }
  std::vector<u32> slots() { return {word(kSlotLoading), word(kSlotLoaded), word(kSlotNext), word(kSlotPlaying)}; }
  // The first voice playing at nibble `at`.
  void playing_at(u32 at) {
    set_u16(ax::voice(7) + 434, u16(at >> 16));
    set_u16(ax::voice(7) + 436, u16(at));
  }
};

TEST(TUL_SynthResetStreamCounters, MarksTheSlotLoadedAndClearsTheBusyByte) {
  Stream s;
  s.slots(2, 1, 1, 1);
  EXPECT_EQ(s.call(ResetStreamCounters, {0x100, 0, 0, 0}), (Lines{w32(kSlotLoaded, 2), w8(kStreamBusy, 0)}));
}

TEST(TUL_SynthPStreamHakoHeaderCallbacks, RequestABlocksDataIntoItsSlot) {
  Stream s;
  s.slots(1, 0, 0, 0);
  s.slot(1, 0x8000, 0xFFFE, 0x9020);
  s.set_u32(kStreamHandle, 0);  // neither tests the stream
  s.call(HakoHeaderCallback, {0x104, 0x9040, 0, 0});
  s.call(FirstHakoHeader, {0x108, 0, 0, 0});
  EXPECT_EQ(s.trace(), (Lines{"TUL_DevComRequest(55, 9040, 210000, 8000, 23, 0, 8038AD60, 0)",
                              "TUL_DevComRequest(55, A0, 210000, 8000, 23, 0, 8038B120, 0)"}));
}

TEST(TUL_SynthPStreamHeaderCallback, SetsUpTheVoicesAndRequestsTheFirstBlockHeader) {
  struct Case {
    const char* what;
    u32 channels, previous_slot, start;
  };
  for (const Case& c : {Case{"mono, after slot 0", 1, 0, 2}, Case{"stereo, after slot 1", 2, 1, 0},
                        Case{"after slot 2", 0x101, 2, 1}}) {
    SCOPED_TRACE(c.what);
    Stream s;
    const u32 second = s.voice(39);
    s.stub_r3(ax::AcquireVoice, "AXAcquireVoice", 3, second);
    s.set_u32(kHeader + 8, 44100);
    s.set_u32(kHeader + 12, c.channels);
    s.set_u32(kSlotPlaying, c.previous_slot);
    std::vector<u32> ratios;
    s.stub(ax_set::Addr, "AXSetVoiceAddr", 2, [&](rt::Cpu& cpu) { ratios.push_back(rt::read32(cpu, kSrcRecord)); });
    s.call(HeaderCallback, {0x100, 0, kHeader, 0});
    const u32 count = c.channels & 0xFF;
    EXPECT_EQ(s.byte(node(7) + kVoiceCount), count);
    const f32 rate = f32(3.125000148e-5f * 44100.0f);
    EXPECT_EQ(s.f32_at(node(7) + kPitchBase), rate);
    EXPECT_EQ(s.slots(), (std::vector<u32>{c.start, c.start, c.start, c.start}));
    Lines expected;
    if (count == 2) expected.push_back("AXAcquireVoice(1D, 803891D0, 0)");
    for (u32 i = 0; i < count; ++i) {
      const u32 v = i ? second : ax::voice(7);
      expected.push_back("__cvt_fp2unsigned()");
      expected.push_back(on("AXSetVoiceAddr", v, kHeader + 16 + 56 * i));
      expected.push_back(on("AXSetVoiceAdpcm", v, kHeader + 32 + 56 * i));
    }
    expected.push_back(fmt::format("TUL_DevComRequest(55, 80, {:X}, 20, 21, 0, 8038B380, 0)", hako(c.start)));
    EXPECT_EQ(s.trace(), expected);
    EXPECT_EQ(ratios, std::vector<u32>(count, u32(f32(65536.0f * rate))));
    EXPECT_EQ(s.word(node(7) + kVoices + 4), count == 2 ? second : 0u);
    EXPECT_EQ(s.byte(kStreamBusy), 1u) << "the start is not over yet";
  }
}

TEST(TUL_SynthPStreamHeaderCallback, EndsTheStartOfAStreamNoLongerCurrent) {
  for (const u32 handle : {0u, 0x3047u}) {
    SCOPED_TRACE(fmt::format("stream handle {:#x}", handle));
    Stream s;
    s.set_u32(kStreamHandle, handle);
    EXPECT_EQ(s.call(HeaderCallback, {0x100, 0, kHeader, 0}), (Lines{w8(kStreamBusy, 0)}));
    EXPECT_TRUE(s.trace().empty());
  }
}

TEST(TUL_SynthPStreamHeaderCallback, StopsWhenNoVoiceIsLeftForTheSecondChannel) {
  Stream s;
  s.set_u32(kHeader + 12, 2);
  EXPECT_EQ(s.stop_of(HeaderCallback, {0x100, 0, kHeader, 0}), assert_text(kFile, 1487, 0x804080EC));
}

TEST(TUL_SynthPStreamFirstHakoDataCallback, StartsTheVoicesInTheStartSlot) {
  struct Case {
    const char* what;
    u8 flags;
    u16 volume;
    bool ratio;
  };
  for (const Case& c : {Case{"playing", 0x08, 0x3FFF, true}, Case{"paused before its first data", 0x0E, 0, false}}) {
    SCOPED_TRACE(c.what);
    Stream s(2);
    s.set_u8(node(7) + kFlags, c.flags);
    s.set_f32(node(7) + kFader0, 0.5f);
    s.set_f32(node(7) + kFader1, 1.0f);
    s.set_f32(node(7) + kPitchBase, 1.378125f);
    s.set_f32(node(7) + kPitch, 1.0f);
    s.set_f32(node(7) + kPitch + 4, 2.0f);
    s.slots(2, 2, 2, 2);
    s.slot(2, 0x8000, 0x7FF0, 0x80A0);
    s.set_u32(kEnvHead, node(30));
    std::vector<u32> ve, src;
    s.stub(ax_set::Ve, "AXSetVoiceVe", 2, [&](rt::Cpu& cpu) { ve.push_back(rt::read32(cpu, cpu.regs.gpr[4])); });
    s.stub(ax_set::Src, "AXSetVoiceSrc", 2, [&](rt::Cpu& cpu) { src.push_back(rt::read32(cpu, cpu.regs.gpr[4])); });
    s.call(FirstHakoData, {0x104, 0, 0, 0});
    const u32 a0 = 2 * kB + (2 << 17), a1 = a0 + 0x8000;
    Lines expected;
    for (const auto& [v, a] : {std::pair{ax::voice(7), a0}, {ax::voice(39), a1}}) {
      for (const std::string& t :
           {on("AXSetVoiceVe", v, testing::kStackTop - 72 + 24), on("AXSetVoiceSrc", v, kSrcRecord),
            on("AXSetVoiceCurrentAddr", v, a + 2), on("AXSetVoiceEndAddr", v, a + 0x7FF0),
            on("AXSetVoiceLoopAddr", v, a + 2), on("AXSetVoiceState", v, 1)})
        expected.push_back(t);
    }
    EXPECT_EQ(s.ax_calls(), expected);
    EXPECT_EQ(ve, std::vector<u32>(2, u32(c.volume) << 16));
    EXPECT_EQ(s.half(node(7) + kAxVolume), c.volume);
    const u32 ratio = c.ratio ? u32(f32(65536.0f * f32(2.0f * f32(1.378125f * 1.0f)))) : 0;
    EXPECT_EQ(src, std::vector<u32>(2, ratio));
    EXPECT_EQ(s.byte(node(7) + kFlags), c.flags & ~0x08);
    EXPECT_EQ(s.word(kEnvHead), node(7)) << "queued for the envelope";
    EXPECT_EQ(s.word(node(7) + kEnvNext), node(30));
    EXPECT_EQ(s.trace_of({"TUL_SynthSFXUpdateMix"}), (Lines{on("TUL_SynthSFXUpdateMix", node(7), 0)}));
    EXPECT_EQ(s.byte(kStreamBusy), 0u);
  }
}

TEST(TUL_SynthPStreamMasterClockCallback, PlaysAOneBlockStreamOnceAndStops) {
  Stream s;
  s.set_u8(node(7) + kFlags, 0);
  s.slots(2, 2, 2, 2);
  s.slot(2, 0x8000, 0x7FF0, 0xFFFFFFFF);
  s.set_u8(kStreamBusy, 0);
  s.playing_at(2 * kB + (2 << 17) + 0x100);
  s.call(MasterClock);
  EXPECT_EQ(s.slots(), (std::vector<u32>{2, 0, 2, 2})) << "the chain's end: no load, the loaded word moves on";
  EXPECT_TRUE(s.trace_of({"TUL_DevComRequest", "AXSetVoiceLoop"}).empty());
  s.clear_trace();
  s.call(MasterClock);
  EXPECT_EQ(s.slots(), (std::vector<u32>{2, 0, 0, 2}));
  EXPECT_EQ(s.ax_calls(),
            (Lines{on("AXSetVoiceLoop", ax::voice(7), 0), on("AXSetVoiceLoopAddr", ax::voice(7), 0x00300A00)}))
      << "looping off, the loop address at the end area";
  EXPECT_EQ(s.sites(MasterClock, ax::SetVoiceLoopAddr), std::vector<u32>{0}) << "the last block's";
  EXPECT_EQ(s.trace_of({"OSDisableInterrupts", "TUL_DevComRequest"}), (Lines{"OSDisableInterrupts()"}))
      << "the load words differ for good";
  s.clear_trace();
  s.call(MasterClock);
  EXPECT_TRUE(s.ax_calls().empty());
}

TEST(TUL_SynthPStreamMasterClockCallback, LoadsTheNextBlockAndMovesTheLoopAlongTheChain) {
  Stream s(2);
  s.set_u8(node(7) + kFlags, 0);
  s.slots(0, 0, 0, 0);
  s.slot(0, 0x4000, 0x3FF0, 0x40A0);
  s.set_u8(kStreamBusy, 0);
  s.playing_at(2 * kB + 0x10);
  s.call(MasterClock);
  EXPECT_EQ(s.trace_of({"TUL_DevComRequest"}),
            (Lines{fmt::format("TUL_DevComRequest(55, 40A0, {:X}, 20, 21, 0, 8038AD74, 40C0)", hako(1))}));
  EXPECT_EQ(s.slots(), (std::vector<u32>{1, 0, 0, 0}));
  EXPECT_EQ(s.byte(kStreamBusy), 1u);
  // The block of slot 1 arrives: its header, then its data.
  s.slot(1, 0x2000, 0x1FF0, 0x80A0);
  s.call(ResetStreamCounters);
  s.clear_trace();
  s.call(MasterClock);
  const u32 loop1 = 2 * kB + (1 << 17) + 2;
  EXPECT_EQ(s.ax_calls(),
            (Lines{on("AXSetVoiceLoopAddr", ax::voice(7), loop1), on("AXSetVoiceAdpcmLoop", ax::voice(7), hako(1) + 12),
                   on("AXSetVoiceLoopAddr", ax::voice(39), loop1 + 0x2000),
                   on("AXSetVoiceAdpcmLoop", ax::voice(39), hako(1) + 20)}));
  EXPECT_EQ(s.sites(MasterClock, ax::SetVoiceLoopAddr), (std::vector<u32>{1, 1})) << "the next block's, for each voice";
  EXPECT_EQ(s.trace_of({"TUL_DevComRequest"}),
            (Lines{fmt::format("TUL_DevComRequest(55, 80A0, {:X}, 20, 21, 0, 8038AD74, 80C0)", hako(2))}))
      << "slot 2 is free: the block after the next one";
  EXPECT_EQ(s.slots(), (std::vector<u32>{2, 1, 1, 0}));
  // The voices enter slot 1.
  s.clear_trace();
  s.playing_at(2 * kB + (1 << 17) + 0x40);
  s.call(MasterClock);
  EXPECT_EQ(s.ax_calls(), (Lines{on("AXSetVoiceEndAddr", ax::voice(7), 2 * kB + (1 << 17) + 0x1FF0),
                                 on("AXSetVoiceEndAddr", ax::voice(39), 2 * kB + (1 << 17) + 0x2000 + 0x1FF0)}));
  EXPECT_EQ(s.word(kSlotPlaying), 1u);
}

TEST(TUL_SynthPStreamMasterClockCallback, LeavesAStartingOrStaleStreamAlone) {
  for (const bool stale : {false, true}) {
    Stream s;
    if (stale) {
      s.set_u8(node(7) + kFlags, 0);
      s.set_u32(kStreamHandle, 0x3047);
    }
    s.slots(0, 0, 0, 1);
    s.call(MasterClock);
    EXPECT_TRUE(s.trace().empty());
    EXPECT_EQ(s.slots(), (std::vector<u32>{0, 0, 0, 1}));
  }
}

TEST(TUL_SynthStreamSetVolume, SetsTheScaleBothStreamVolumesAndQueuesTheNodes) {
  Synth s;
  s.set_u32(kMagic, 0x43300000);
  s.set_u32(kMagic + 4, 0x80000001);  // not the usual subtrahend: the volume counts one less
  s.set_u32(kStreamVolume, 255);
  s.set_u32(kEnvHead, 0);
  s.set_u32(kFaderMask, 0x10000);
  for (const auto& [i, group] : {std::pair{2u, 0u}, {5u, 15u}, {8u, 16u}, {11u, 70u}, {14u, 3u}, {17u, 4u}}) {
    s.live(i, 0x100, {s.voice(i)});
    s.set_u8(node(i) + kGroup, u8(group));
  }
  s.set_u8(node(14) + kFlags, 0x08);
  s.set_u8(node(17) + kInEnvList, 1);
  s.call_f(StreamSetVolume, {}, {2.0});
  EXPECT_EQ(s.f32_at(kMaster), 2.0f);
  EXPECT_EQ(s.trace_of({"AISetStreamVolLeft", "AISetStreamVolRight"}),
            (Lines{"AISetStreamVolLeft(1FC)", "AISetStreamVolRight(1FC)"}))
      << "the whole truncated word: 2 x 254";
  EXPECT_EQ(s.word(kFaderMask), 0x1FFFFu);
  std::vector<u32> queued;
  for (u32 n = s.word(kEnvHead); n; n = s.word(n + kEnvNext)) queued.push_back((n - kNodes) / 80);
  EXPECT_EQ(queued, (std::vector<u32>{11, 5, 2})) << "groups 0-15 (70 acts as 6), not a starting stream or one queued";
  EXPECT_EQ(s.trace_of({"OSDisableInterrupts"}).size(), 5u) << "masked once per node of a group 0-15";
  s.clear_trace();
  s.call_f(StreamSetVolume, {}, {0.0});
  EXPECT_EQ(s.trace_of({"AISetStreamVolLeft", "AISetStreamVolRight"}),
            (Lines{"AISetStreamVolLeft(0)", "AISetStreamVolRight(0)"}));
  const Lines& all = s.all_stores();
  EXPECT_NE(std::find(all.begin(), all.end(), w32(testing::kStackTop + 4, testing::kReturnAddress)), all.end());
}

}  // namespace
}  // namespace korv::game::sub13
