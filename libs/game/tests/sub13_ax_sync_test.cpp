// The per-frame voice synchronisation: the walk over the priority stacks with
// the DSP cycle budget (serviced, dropped and free voices, depops), and the
// copy of one voice's dirty fields to its DSP-side block by sync bit, with
// the read-backs of state, envelope volume and current address; on the port
// fixture.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_audio.h"

namespace korv::game::sub13 {
namespace {

using ax::block;
using ax::voice;
// Runs the voice synchronisation on hand-made priority stacks, then the copy of one voice by
// itself, and compares stores and calls in order. SyncPBs starts from the list's cost and walks
// priorities 31 to 1, adding what running voices cost. Voices that fit go to ServiceVPB, the
// others are silenced, and the free voices of stack 0 come last. The total is held against
// kMaxDspCycles and ends in kRecDspCycles, while kNumVoices counts the serviced voices. A voice's
// sync word tells ServiceVPB which fields to copy and in which direction.
constexpr u32 kMaxDspCycles = 0x804D7580, kRecDspCycles = 0x804D7584, kNumVoices = 0x804D7588;
// A running voice costs the first table's entry for its integer ratio, the second's for its mixer
// control, and a fixed 140.
constexpr u32 kSrcCycles = 0x804031A0, kMixCycles = 0x804031B4;
// From kPb on, a voice holds a copy laid out like its DSP-side block, so block offset plus 312
// gives the voice offset: the state at 14 is at 326, the mixer control at 12 is at 324, the ratio
// at 166 is at 478.
constexpr u32 kSync = 28, kDepop = 32, kUpdateCount = 40, kUpdateWrite = 48, kItdBuffer = 308, kPb = 312;

// Voices live in guest memory, but stack heads are answered from the map, so a test needs no
// allocator to build its stacks. A priority missing from the map reads as 0, an empty stack.
struct Sync : Audio {
  Sync() : Audio({"vessark/ax/AXVPB"}) {
    stub(os::DCInvalidateRange, "DCInvalidateRange", 2);
    stub(os::DCFlushRange, "DCFlushRange", 2);
    stub_r3(ax::GetCommandListCycles, "__AXGetCommandListCycles", 0, 10000);
    stub(ax::GetStackHead, "__AXGetStackHead", 1, [this](rt::Cpu& c) { c.regs.gpr[3] = heads[c.regs.gpr[3]]; });
    stub(ax::DepopVoice, "__AXDepopVoice", 1);
    stub(ax::PushCallbackStack, "__AXPushCallbackStack", 1);
    // Per callee the sites count in this order: DepopVoice 0 serves a raised depop flag, 1 a drop
    // and 2 a free voice; ServiceVPB 0 serves a voice that fits and 1 a stopped one.
    plant({{ax::SyncPBs,
            {os::DCInvalidateRange, os::DCInvalidateRange, ax::GetCommandListCycles, ax::GetStackHead, ax::DepopVoice,
             ax::ServiceVPB, ax::DepopVoice, ax::PushCallbackStack, ax::ServiceVPB, ax::GetStackHead, ax::DepopVoice,
             os::DCFlushRange, os::DCFlushRange, os::DCFlushRange}}});
    for (u32 i = 0; i < 5; ++i) set_u32(kSrcCycles + 4 * i, 1000 * (i + 1));
    for (u32 i = 0; i < 32; ++i) set_u32(kMixCycles + 4 * i, 100 * i);
    set_u32(kMaxDspCycles, 100000);
    for (u32 i = 0; i < 64; ++i) set_u32(voice(i) + 24, i);
  }
  // Stack p holds the voices given, head first.
  void stack(u32 p, std::vector<u32> voices) {
    heads[p] = voices.empty() ? 0 : voices[0];
    // The word at +0 links to the next voice, and 0 ends the stack.
    for (std::size_t k = 0; k < voices.size(); ++k) set_u32(voices[k], k + 1 < voices.size() ? voices[k + 1] : 0);
  }
  void running(u32 v, u16 ratio_integer, u16 mixer_control) {
    set_u16(v + 326, 1);
    set_u16(v + 478, ratio_integer);
    set_u16(v + 324, mixer_control);
  }
  std::map<u32, u32> heads;
};

// The stores that end a drop: pending bits, depop flag and update count go to 0, and the write
// pointer returns to the first staging word at +52, so nothing staged for this frame is left for a
// later one.
Lines reset_of(u32 v) {
  return {w32(v + kSync, 0), w32(v + kDepop, 0), w32(v + 40, 0), w32(v + 36, 0), w32(v + 48, v + 52)};
}

TEST(AXSyncPBs, AFrameWithoutVoicesCostsTheListAndTheFixedPart) {
  Sync s;
  s.set_u32(kNumVoices, 9);
  // 123 from the argument, 10000 from the list and 43536 fixed make 53659. The count is reset from
  // 9 before the walk.
  EXPECT_EQ(s.call(ax::SyncPBs, {123}), (Lines{w32(kNumVoices, 0), w32(kRecDspCycles, 123 + 10000 + 43536)}));
  // The lengths are hexadecimal and cover 64 voices: 0x3000 is 64 blocks of 192 bytes, 0x1000 is
  // 64 ITD buffers of 64, and 0x4000 is 64 update areas of 256.
  Lines trace{"DCInvalidateRange(804B09E0, 3000)", "DCInvalidateRange(804B39E0, 1000)", "__AXGetCommandListCycles()"};
  for (u32 p = 31; p >= 1; --p) trace.push_back(fmt::format("__AXGetStackHead({:X})", p));
  for (const char* t : {"__AXGetStackHead(0)", "DCFlushRange(804B09E0, 3000)", "DCFlushRange(804B39E0, 1000)",
                        "DCFlushRange(804B49E0, 4000)"})
    trace.push_back(t);
  EXPECT_EQ(s.trace(), trace);
  EXPECT_EQ(s.sites(ax::SyncPBs, os::DCInvalidateRange), (std::vector<u32>{0, 1}));
  EXPECT_EQ(s.sites(ax::SyncPBs, os::DCFlushRange), (std::vector<u32>{0, 1, 2}));
  std::vector<u32> heads(31, 0);
  heads.push_back(1);
  EXPECT_EQ(s.sites(ax::SyncPBs, ax::GetStackHead), heads) << "the priority walk's, then the free voices'";
}

// The total starts at 53536. A takes it to 55976 and fits. C takes it to 101116, over the 100000
// allowed, and is dropped, but its cost stays in the total, so cheap E is dropped too at 102256. D
// is stopped, costs nothing and is serviced even after C.
TEST(AXSyncPBs, ServesByPriorityAndDropsWhatNoLongerFits) {
  Sync s;
  const u32 a = voice(3), c = voice(7), d = voice(8), e = voice(9), f = voice(12);
  s.running(a, 1, 3);   // 2000 + 300 + 140
  s.running(c, 4, 31);  // 5000 + 3100 + 140: fits no longer
  s.set_u32(kMixCycles + 4 * 31, 40000);
  s.set_u32(c + kDepop, 1);
  s.set_u16(block(7) + 14, 1);  // the DSP side still plays C
  s.set_u16(d + 326, 0);        // stopped, no update words: free of cost
  s.running(e, 0, 0);           // cheap, but the total only grows
  s.stack(20, {a});
  s.stack(5, {c, d});
  s.stack(1, {e});
  s.stack(0, {f});
  s.set_u32(f + kDepop, 1);
  s.set_u32(f + kSync, 0x1234);
  for (const u32 v : {a, c, d, e}) s.set_u32(v + kSync, 0);
  s.call(ax::SyncPBs, {0});
  EXPECT_EQ(s.word(kRecDspCycles), 53536u + 2440 + 45140 + 1140);
  EXPECT_EQ(s.word(kNumVoices), 2u) << "A and D were serviced";
  EXPECT_EQ(s.trace_of({"__AXDepopVoice", "__AXPushCallbackStack"}),
            (Lines{fmt::format("__AXDepopVoice({:X})", block(7)), fmt::format("__AXDepopVoice({:X})", block(7)),
                   fmt::format("__AXPushCallbackStack({:X})", c), fmt::format("__AXPushCallbackStack({:X})", e),
                   fmt::format("__AXDepopVoice({:X})", block(12))}))
      << "C depopped for its flag and for the drop; E's DSP side was stopped";
  EXPECT_EQ(s.sites(ax::SyncPBs, ax::DepopVoice), (std::vector<u32>{0, 1, 2})) << "the flag's, the drop's, the free voice's";
  EXPECT_EQ(s.half(c + 326), 0u);
  EXPECT_EQ(s.half(block(7) + 14), 0u);
  EXPECT_EQ(s.word(f + kSync), 0x1234u) << "a free voice keeps its pending bits";
}

TEST(AXSyncPBs, SilencesADroppedVoicesBlockThenResetsItsStaging) {
  Sync s;
  const u32 v = voice(7), b = block(7);
  // The list alone costs 53536, so this budget drops even the cheapest voice. Its two staged
  // update words add nothing to the cost, which stays 1000 + 0 + 140.
  s.set_u32(kMaxDspCycles, 1000);
  s.running(v, 0, 0);
  s.set_u32(v + kUpdateCount, 2);
  s.stack(9, {v});
  // The block's five update counts at 68 to 76 are zeroed first, then the state on the DSP side,
  // then the voice's own.
  Lines expected{w32(kNumVoices, 0), w16(b + 76, 0), w16(b + 74, 0), w16(b + 72, 0),
                 w16(b + 70, 0),     w16(b + 68, 0), w16(b + 14, 0), w16(v + 326, 0)};
  for (const std::string& r : reset_of(v)) expected.push_back(r);
  expected.push_back(w32(kRecDspCycles, 53536 + 1000 + 140));
  EXPECT_EQ(s.call(ax::SyncPBs, {0}), expected);
}

TEST(AXSyncPBs, ForcesFreeVoicesSilentAndKeepsTheirBits) {
  Sync s;
  const u32 v = voice(2), b = block(2);
  s.stack(0, {v, voice(4)});
  s.set_u32(v + kDepop, 1);
  s.set_u32(v + kSync, 0x2000);
  const Lines stores = s.call(ax::SyncPBs, {0});
  // Two free voices make seven stores each, and these come after the recorded total. The depop
  // flag is cleared whether or not it was raised, but DepopVoice is called just for the raised
  // one. The voice's own state is not written.
  const Lines tail(stores.end() - 14, stores.end());
  EXPECT_EQ(tail,
            (Lines{w32(v + kDepop, 0), w16(b + 76, 0), w16(b + 74, 0), w16(b + 72, 0), w16(b + 70, 0), w16(b + 68, 0),
                   w16(b + 14, 0), w32(voice(4) + kDepop, 0), w16(block(4) + 76, 0), w16(block(4) + 74, 0),
                   w16(block(4) + 72, 0), w16(block(4) + 70, 0), w16(block(4) + 68, 0), w16(block(4) + 14, 0)}));
  EXPECT_EQ(s.word(v + kSync), 0x2000u);
  EXPECT_EQ(s.trace_of({"__AXDepopVoice"}), (Lines{fmt::format("__AXDepopVoice({:X})", b)}));
  EXPECT_EQ(s.sites(ax::SyncPBs, ax::DepopVoice), std::vector<u32>{2}) << "the free voices' own";
}

TEST(AXSyncPBs, ServicesAFittingVoiceAndAStoppedOneFromTheirOwnSites) {
  Sync s;
  // Servicing counts the voice; nothing else of it is read here.
  s.stub(ax::ServiceVPB, "__AXServiceVPB", 1,
         [&s](rt::Cpu&) { s.set_u32(kNumVoices, s.word(kNumVoices) + 1); });
  const u32 a = voice(3), c = voice(7), d = voice(8);
  s.running(a, 1, 3);  // 2440: fits
  s.running(c, 4, 31);
  s.set_u32(kMixCycles + 4 * 31, 40000);  // 45140: over the budget, dropped
  s.set_u16(d + 326, 0);                  // stopped, no update words
  s.stack(20, {a});
  s.stack(5, {c, d});
  s.call(ax::SyncPBs, {0});
  // A drop does not end the walk: D follows C in the same stack and is still reached.
  EXPECT_EQ(s.trace_of({"__AXServiceVPB", "__AXPushCallbackStack"}),
            (Lines{fmt::format("__AXServiceVPB({:X})", a), fmt::format("__AXPushCallbackStack({:X})", c),
                   fmt::format("__AXServiceVPB({:X})", d)}));
  EXPECT_EQ(s.sites(ax::SyncPBs, ax::ServiceVPB), (std::vector<u32>{0, 1})) << "within the budget, then stopped";
  EXPECT_EQ(s.word(kNumVoices), 2u);
}

// ---- __AXServiceVPB --------------------------------------------------------------------

// A voice whose copy holds 0xC000 + offset in each halfword and whose block
// holds 0xD000 + offset.
struct Service : Sync {
  // With index 6, a wrong stride into the blocks, update areas or ITD buffers gives a wrong
  // address, which index 0 would hide.
  static constexpr u32 kIndex = 6;
  u32 v = voice(kIndex), b = block(kIndex), u = ax::kUpdates + 256 * kIndex, itd = ax::kItd + 64 * kIndex;
  Service() {
    // Each value names its side and offset: 0xC00E found in the block is the voice's halfword 14.
    for (u32 off = 0; off < 192; off += 2) {
      set_u16(v + kPb + off, u16(0xC000 + off));
      set_u16(b + off, u16(0xD000 + off));
    }
    for (u32 i = 0; i < 64; ++i) {
      // Staging and update area get different patterns, so a copied update word shows which way it
      // went.
      set_u32(v + 52 + 4 * i, 0x5A000000 + i);
      set_u32(u + 4 * i, 0xA5000000 + i);
    }
    for (u32 i = 0; i < 16; ++i) set_u32(itd + 4 * i, 0xFFFFFFFF);
    set_u32(v + kItdBuffer, itd);
    set_u32(kNumVoices, 4);
  }
  std::string to_block(u32 off) { return w16(b + off, u16(0xC000 + off)); }
  std::string back(u32 off) { return w16(v + kPb + off, u16(0xD000 + off)); }
  // Two neighbouring halfwords moved by one store, the lower offset in the high half: at 110 the
  // word is 0xC06EC070.
  std::string word_to_block(u32 off) { return w32(b + off, (u32(0xC000 + off) << 16) | (0xC000 + off + 2)); }
};

TEST(AXServiceVPB, CopiesEachDirtyGroupAndReadsTheProgressBack) {
  struct Case {
    const char* what;
    u32 sync, update_count;
    std::function<Lines(Service&)> stores;
  };
  // Bit 4 turns the state round: set, it goes to the block; clear, it is read back. Where two bits
  // cover one group the narrower wins: 0x40 over 0x20, 0x400 over 0x200, 0x2000 over 0x1000,
  // 0x80000 over 0x40000. In these cases the current address is read back when no address bit,
  // 0x1000 to 0x10000, is set.
  const Case cases[] = {
      {"nothing dirty: state, volume and current address back", 0, 0,
       [](Service& s) {
         // The volume at 100 is read back here and in the 0x604 case; the other cases leave the
         // voice's value as it was.
         return Lines{s.back(14), s.back(100), s.back(122), s.back(124)};
       }},
      {"selectors, control, state, type", 0xF, 0,
       [](Service& s) {
         return Lines{s.to_block(8),  s.to_block(10), s.to_block(12), s.to_block(14),
                      s.to_block(16), s.back(122),    s.back(124)};
       }},
      {"the mix", 0x10, 0,
       [](Service& s) {
         Lines out{s.back(14)};
         for (u32 off = 18; off <= 52; off += 2) out.push_back(s.to_block(off));
         out.push_back(s.back(122));
         out.push_back(s.back(124));
         return out;
       }},
      {"ITD on: the whole sub-block and the buffer cleared", 0x24, 0,
       [](Service& s) {
         // 0x20 sends the whole sub-block and zeroes the 64-byte buffer. Adding 0x40, as in the
         // next case, must leave the buffer alone, so new targets do not wipe a delay already
         // running.
         Lines out{s.to_block(14)};
         for (u32 off = 54; off <= 66; off += 2) out.push_back(s.to_block(off));
         for (u32 i = 0; i < 16; ++i) out.push_back(w32(s.itd + 4 * i, 0));
         out.push_back(s.back(122));
         out.push_back(s.back(124));
         return out;
       }},
      {"ITD targets and on: only the targets", 0x64, 0,
       [](Service& s) {
         return Lines{s.to_block(14), s.to_block(64), s.to_block(66), s.back(122), s.back(124)};
       }},
      {"update counts and two update words", 0x84, 2,
       [](Service& s) {
         // The number of words moved comes from the voice's update count and not from the sync
         // word: 2 takes the words at +52 and +56.
         return Lines{s.to_block(14), s.to_block(68),       s.to_block(70),           s.to_block(72), s.to_block(74),
                      s.to_block(76), w32(s.u, 0x5A000000), w32(s.u + 4, 0x5A000001), s.back(122),    s.back(124)};
       }},
      {"depop values", 0x104, 0,
       [](Service& s) {
         Lines out{s.to_block(14)};
         for (u32 off = 82; off <= 98; off += 2) out.push_back(s.to_block(off));
         out.push_back(s.back(122));
         out.push_back(s.back(124));
         return out;
       }},
      {"volume and delta", 0x204, 0,
       [](Service& s) {
         return Lines{s.to_block(14), s.to_block(100), s.to_block(102), s.back(122), s.back(124)};
       }},
      {"delta only: the volume back", 0x604, 0,
       [](Service& s) {
         return Lines{s.to_block(14), s.back(100), s.to_block(102), s.back(122), s.back(124)};
       }},
      {"the three words at 104", 0x804, 0,
       [](Service& s) {
         return Lines{s.to_block(14), s.to_block(104), s.to_block(106), s.to_block(108), s.back(122), s.back(124)};
       }},
      {"the whole address", 0x1004, 0,
       [](Service& s) {
         return Lines{s.to_block(14), s.word_to_block(110), s.word_to_block(114), s.word_to_block(118),
                      s.word_to_block(122)};
       }},
      {"loop flag with the whole address: only the flag", 0x3004, 0,
       [](Service& s) {
         // The current address is not sent here, yet it is not read back either, because an
         // address bit is set.
         return Lines{s.to_block(14), s.to_block(110)};
       }},
      {"loop, end and current addresses", 0x1C004, 0,
       [](Service& s) {
         return Lines{s.to_block(14), s.word_to_block(114), s.word_to_block(118), s.word_to_block(122)};
       }},
      // The address group comes before the decoder, resampler and loop state.
      {"decoder", 0x20004, 0,
       [](Service& s) {
         Lines out{s.to_block(14), s.back(122), s.back(124)};
         for (u32 off = 126; off <= 162; off += 4) out.push_back(s.word_to_block(off));
         return out;
       }},
      {"resampler", 0x40004, 0,
       [](Service& s) {
         Lines out{s.to_block(14), s.back(122), s.back(124)};
         for (u32 off = 166; off <= 178; off += 2) out.push_back(s.to_block(off));
         return out;
       }},
      {"ratio with the resampler: only the ratio", 0xC0004, 0,
       [](Service& s) {
         return Lines{s.to_block(14), s.back(122), s.back(124), s.to_block(166), s.to_block(168)};
       }},
      {"loop decoder state", 0x100004, 0,
       [](Service& s) {
         return Lines{s.to_block(14), s.back(122), s.back(124), s.to_block(180), s.to_block(182), s.to_block(184)};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Service s;
    s.set_u32(s.v + kSync, c.sync);
    s.set_u32(s.v + kUpdateCount, c.update_count);
    // The count goes from 4 to 5 before the first field is copied.
    Lines expected{w32(kNumVoices, 5)};
    for (const std::string& line : c.stores(s)) expected.push_back(line);
    EXPECT_EQ(s.call(ax::ServiceVPB, {s.v}), expected);
    EXPECT_EQ(s.word(s.v + kSync), c.sync) << "the sync word is not cleared here";
  }
}

TEST(AXServiceVPB, AWholeBlockCopyBringsTheStagingBackFromTheUpdateArea) {
  Service s;
  s.set_u32(s.v + kSync, 0x80000000 | 0xFFFF);
  s.set_u32(s.v + kUpdateCount, 3);
  Lines expected{w32(kNumVoices, 5)};
  // The top bit replaces the field-by-field copy: 192 bytes go over as 48 words, and the low bits
  // set beside it cause no read-back and no ITD clear.
  for (u32 off = 0; off < 192; off += 4) expected.push_back(s.word_to_block(off));
  // Here the update words run from the update area to the staging, opposite to the 0x80 case, and
  // the count of 3 limits them.
  for (u32 i = 0; i < 3; ++i) expected.push_back(w32(s.v + 52 + 4 * i, 0xA5000000 + i));
  EXPECT_EQ(s.call(ax::ServiceVPB, {s.v}), expected);
}

}  // namespace
}  // namespace korv::game::sub13
