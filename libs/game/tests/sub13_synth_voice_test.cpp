// The synthesizer's voices: the frame callback (queued frees, reaping, the
// driver's clock), the status test, the streamed-music start, the voice start
// with its node, volume (saturated, in 16 bits), pitch and voice set-up, the
// group slots with their floats rounded to single, the voice drop, the
// controls by handle and the pitch and group-volume updates; on the port
// fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_synth.h"

namespace korv::game::sub13 {
namespace {

using namespace synth;
// Address of the single that replaces the pitch product in nodes with flag 0x04; the pitch update
// test writes 0.375 there and expects it at each voice.
constexpr u32 kFixedRatio = 0x804DE820;
constexpr u32 kData = 0x80840000;  // a TUL_SynthSFXData record

// ---- TUL_SynthCallback -------------------------------------------------------------

TEST(TUL_SynthCallback, FreesQueuedVoicesReapsOneEighthAndClocksTheDriver) {
  Synth s;
  s.stub(VolumeEnvelope, "TUL_SynthSFXVolumeEnvelope", 0);
  s.stub(MasterClock, "TUL_SynthPStreamMasterClockCallback", 0);
  // The frame number picks the eight nodes looked at in this call: frame 5 gives 5 * 8 = 40 up to
  // 47. Node 8, also stopped, belongs to frame 1 and has to survive.
  s.set_u32(kFrame, 5);
  // The callback's address carries a set low bit on purpose: the PowerPC branch drops the two low
  // bits of its target, so the call must still land on kInactivated.
  s.set_u32(kInactivatedCb, kInactivated | 1);
  s.set_u32(kMasterClockCb, kMasterClockFn);
  // Three entries are queued but the middle word stays 0, as dropcallback leaves it when it clears
  // an entry. The loop has to step over it without a free.
  s.set_u32(kVoicelistCount, 3);
  s.set_u32(kVoicelist, s.voice(10));
  s.set_u32(kVoicelist + 8, s.voice(12));
  // Group 5: nodes 40 to 47.
  s.live(40, 0x1000, {s.voice(40)});
  s.live(41, 0x1000, {s.voice(41)}, 0x08);  // streamed music
  s.live(42, 0x1000, {s.voice(42), s.voice(52)});
  s.set_u16(s.voice(52) + kVoiceState, 1);  // its second voice still runs
  s.live(43, 0x1000, {s.voice(43), s.voice(53)}, 0x01);
  s.set_u32(node(53) + kHandle, 0xFFFFFFFF);  // its secondary slot
  s.set_u32(node(44) + kHandle, 0xFFFFFFFF);
  s.live(45, 0x1000, {s.voice(45)});
  s.set_u16(s.voice(45) + kVoiceState, 1);
  s.live(46, 0x1000, {s.voice(46)});
  s.set_u8(node(46) + kKind, 2);
  s.live(8, 0x1000, {s.voice(8)});  // stopped, but in group 1
  const Lines stores = s.call(Callback);
  // Queued voices go first and from the end of the list, 12 before 10. Of the reaped nodes, 40
  // alone is reported: 43 has the stop flag 0x01 and 46 is of kind 2. The clock receives 5, the
  // frame number from before the increment, and the whole pass runs with interrupts masked.
  EXPECT_EQ(s.trace(),
            (Lines{"OSDisableInterrupts()", on("AXFreeVoice", ax::voice(12)), on("AXFreeVoice", ax::voice(10)),
                   on("Inactivated", 0x1028), on("AXFreeVoice", ax::voice(40)), on("AXFreeVoice", ax::voice(43)),
                   on("AXFreeVoice", ax::voice(53)), on("AXFreeVoice", ax::voice(46)), "TUL_SynthSFXVolumeEnvelope()",
                   "MasterClock(5)", "TUL_SynthPStreamMasterClockCallback()", "OSRestoreInterrupts(1)"}));
  // The count is stored after each decrement, so the loop's exit test leaves 0xFFFFFFFF in memory,
  // and a last store sets it back to 0. Interrupts are masked meanwhile.
  EXPECT_EQ(Lines(stores.begin(), stores.begin() + 5),
            (Lines{w32(kVoicelistCount, 2), w32(kVoicelistCount, 1), w32(kVoicelistCount, 0),
                   w32(kVoicelistCount, 0xFFFFFFFF), w32(kVoicelistCount, 0)}));
  // A cleared handle marks a node as free. Node 53 is cleared along with node 43, whose second
  // voice it stands for.
  for (const u32 i : {40u, 43u, 53u, 46u}) EXPECT_EQ(s.word(node(i) + kHandle), 0u) << "node " << i;
  // Each survivor has its own reason: 41 has the stream flag 0x08, 42 has one voice still running,
  // 45 is running itself, and 8 is outside this frame's group.
  for (const u32 i : {41u, 42u, 45u, 8u}) EXPECT_NE(s.word(node(i) + kHandle), 0u) << "node " << i;
  EXPECT_EQ(s.word(node(44) + kHandle), 0xFFFFFFFFu) << "a secondary slot is not reaped on its own";
  EXPECT_EQ(s.word(kFrame), 6u);
  EXPECT_EQ(s.sites(Callback, ax::FreeVoice), (std::vector<u32>{0, 0, 1, 1, 1, 1})) << "the queued voices', then the reaped";
}

// With the clock word at 0 the indirect call has to be skipped, while the envelope step, the
// stream clock and the frame count go on as usual.
TEST(TUL_SynthCallback, CallsNoDriverClockWhenNoneIsSet) {
  Synth s;
  s.stub(VolumeEnvelope, "TUL_SynthSFXVolumeEnvelope", 0);
  s.stub(MasterClock, "TUL_SynthPStreamMasterClockCallback", 0);
  s.call(Callback);
  EXPECT_EQ(s.trace(), (Lines{"OSDisableInterrupts()", "TUL_SynthSFXVolumeEnvelope()",
                              "TUL_SynthPStreamMasterClockCallback()", "OSRestoreInterrupts(1)"}));
  EXPECT_EQ(s.word(kFrame), 1u);
}

// ---- TUL_SynthSFXCheck -----------------------------------------------------------------

TEST(TUL_SynthSFXCheck, AnswersTheHandleOnlyWhileEveryVoicePlays) {
  struct Case {
    const char* what;
    u32 handle;
    u8 flags;
    u16 state0, state1;
    u32 result;
  };
  // A handle is a multiple of 64 plus the node index: 0x1009 has 9 in its low six bits. Adding 64
  // keeps the index but changes the serial part, which is how the reused-node case gets a stale
  // handle for the same node.
  const u32 h = 0x1000 + 9;
  const Case cases[] = {
      {"playing", h, 0, 1, 1, h},
      {"handle 0", 0, 0, 1, 1, 0xFFFFFFFF},
      {"negative", 0x80000009, 0, 1, 1, 0xFFFFFFFF},
      {"the node reused", h + 64, 0, 1, 1, 0xFFFFFFFF},
      {"keyed off, still fading", h, 0x01, 1, 1, 0xFFFFFFFF},
      {"the second voice stopped", h, 0, 1, 0, 0xFFFFFFFF},
      {"paused", h, 0x06, 1, 1, h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Synth s;
    // Both voices belong to node 9, so the check must look at voice 20 as well: in the case with
    // states 1 and 0 the sound no longer counts as playing.
    s.live(9, 0x1000, {s.voice(9), s.voice(20)}, c.flags);
    s.set_u16(s.voice(9) + kVoiceState, c.state0);
    s.set_u16(s.voice(20) + kVoiceState, c.state1);
    // The check is a pure query; an empty store list shows it writes nothing, whatever the handle.
    EXPECT_TRUE(s.call(Check, {c.handle}).empty());
    EXPECT_EQ(s.r(3), c.result);
  }
}

// ---- TUL_SynthPStreamStart --------------------------------------------------------------

TEST(TUL_SynthPStreamStart, MakesTheStreamNodeAndRequestsTheHeader) {
  Synth s;
  const u32 v = s.voice(7);
  s.stub_r3(ax::AcquireVoice, "AXAcquireVoice", 3, v);
  // One more step of 64 would give 0x80000000, a negative number, and negative handles are
  // refused. The serial restarts at 64 and not at 0, so with voice 7 the handle is 64 + 7 = 71,
  // and node 0 could not receive the invalid handle 0.
  s.set_u32(kSerial, 0x7FFFFFC0);
  // The volume 0x180 and the group 0x103 are wider than a byte on purpose: the node must end up
  // with 0x80 = 128 for the volume and 3 for the group.
  const Lines stores = s.call(PStreamStart, {123, 0x180, 0xFF, 0x103});
  EXPECT_EQ(s.r(3), 71u) << "the serial wraps to 64";
  const u32 n = node(7);
  // The reciprocal is rounded to single before the product, so the expected bits must be built the
  // same way. For 128 this gives 0.501960813999176, and for 255 exactly 1.0.
  const f32 a = f32(1.0f / 255.0f) * 128.0f, b = f32(1.0f / 255.0f) * 255.0f;
  // Each fader is three words: current value, target and frames left. Current and target are equal
  // and the frames are 0, so the stream begins at its volume with no fade pending.
  const Lines node_stores{w32(n + kHandle, 71),
                          w32(n + kSoundId, 0),
                          w8(n + kFlags, 0x08),
                          w8(n + kVoiceCount, 1),
                          w8(n + kGroup, 3),
                          w32(n + kVoices, v),
                          w32(n + kPitch, 0x3F800000),
                          w32(n + kPitch + 4, 0x3F800000),
                          w32(n + kFader0, bits(a)),
                          w32(n + kFader0 + 4, bits(a)),
                          w32(n + kFader0 + 8, 0),
                          w32(n + kFader1, bits(b)),
                          w32(n + kFader1 + 4, bits(b)),
                          w32(n + kFader1 + 8, 0),
                          w8(n + kPan, 128),
                          w32(n + kMix, 0x3F800000),
                          w32(n + kMix + 4, 0),
                          w32(n + kMix + 8, 0)};
  ASSERT_GE(stores.size(), node_stores.size() + 4);
  // The busy mark has to come first and the entry number second, before any field of the node is
  // written.
  EXPECT_EQ(stores.front(), w8(kStreamBusy, 1));
  EXPECT_EQ(stores[1], w32(kStreamEntry, 123));
  EXPECT_EQ(Lines(stores.end() - node_stores.size(), stores.end()), node_stores) << "the node's fields in order";
  EXPECT_EQ(s.byte(n + kKind), 2u);
  EXPECT_EQ(s.word(kStreamHandle), 71u);
  EXPECT_EQ(s.word(kSerial), 64u);
  // The entry 123 shows up as 7B in the request. The request is issued while interrupts are still
  // masked, after the node has been filled.
  EXPECT_EQ(s.trace(), (Lines{"OSDisableInterrupts()", "AXAcquireVoice(1D, 803891D0, 0)",
                              "TUL_DevComRequest(7B, 0, 0, 80, 22, 1, 8038B3E0, 0)", "OSRestoreInterrupts(1)"}))
      << "no previous stream";
}

// Starting a stream must first deal with the one named by the stored handle. What happens depends
// on that node's flags: 0x08 stops it at once, no flags begins a release, and 0x01 means the
// release is already under way.
TEST(TUL_SynthPStreamStart, RetiresThePreviousStream) {
  struct Case {
    const char* what;
    u8 flags;
    bool same_handle;
    Lines calls;
    u8 flags_after;
    bool listed;
  };
  // The outer mask first; the envelope push's nested one second.
  const Case cases[] = {
      {"still starting: stopped at once", 0x08, true, {on("TUL_SynthSFXStopNode", node(5))}, 0x08, false},
      {"playing: released through the envelope",
       0x00,
       true,
       {"OSDisableInterrupts()", "OSRestoreInterrupts(1)", on("AXSetVoicePriority", ax::voice(5), 1),
        on("AXSetVoicePriority", ax::voice(6), 1)},
       0x01,
       true},
      {"already keyed off", 0x03, true, {}, 0x03, false},
      {"the node reused", 0x00, false, {}, 0x00, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Synth s;
    s.stub(StopNode, "TUL_SynthSFXStopNode", 1);
    s.stub_r3(ax::AcquireVoice, "AXAcquireVoice", 3, s.voice(9));
    // Nodes 5 and 9 are kept apart: the old stream sits on 5 with two voices, while the new one
    // gets voice 9, so the old node's flags can be checked after the start.
    s.live(5, 0x2000, {s.voice(5), s.voice(6)}, c.flags);
    // 0x1FC5 is 0x2005 - 64: it leads to the same node 5 but with an older serial, so the node now
    // belongs to another sound and must not be touched.
    s.set_u32(kStreamHandle, c.same_handle ? 0x2005 : 0x1FC5);
    // A node already at the head of the envelope list lets the push be checked: node 5 has to
    // become the head and link to node 30.
    s.set_u32(kEnvHead, node(30));
    s.set_u32(kSerial, 0x3000);
    s.call(PStreamStart, {1, 0, 0, 0});
    Lines calls = s.trace();
    calls.erase(calls.begin());  // the outer OSDisableInterrupts
    // The voice acquisition and the header request that follow are cut off, so the comparison
    // covers the calls made for the previous stream.
    calls.erase(calls.begin() + u32(c.calls.size()), calls.end());
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(s.byte(node(5) + kFlags), c.flags_after);
    EXPECT_EQ(s.word(kEnvHead), c.listed ? node(5) : node(30));
    if (c.listed) {
      EXPECT_EQ(s.word(node(5) + kEnvNext), node(30));
      EXPECT_EQ(s.byte(node(5) + kInEnvList), 1u);
    }
    // The new handle is the same however the old stream was retired: 0x3000 + 64 + 9 = 0x3049.
    EXPECT_EQ(s.word(kStreamHandle), 0x3049u);
    // Site numbers count the calls in code order. The outer mask is site 0 and the envelope push's
    // nested one is site 1; for the restores the nested one comes first, so without a push just
    // site 1 is reached.
    EXPECT_EQ(s.sites(PStreamStart, os::OSDisableInterrupts), c.listed ? (std::vector<u32>{0, 1}) : std::vector<u32>{0});
    EXPECT_EQ(s.sites(PStreamStart, os::OSRestoreInterrupts), c.listed ? (std::vector<u32>{0, 1}) : std::vector<u32>{1});
  }
}

// ---- Voice start ------------------------------------------------------------------------

// A sound-effect data record of id 0x2A in bucket 10, one or two channels.
struct Start_ : Synth {
  // Builds a hash chain with two records: the one at 0x80840100 has the id 0x0A and links to kData
  // with 0x2A. Both ids have 10 in their low five bits, so the lookup must compare ids and follow
  // the link in word 0. In the record, +4 is the id, +8 the channel count and +12 the sample rate.
  explicit Start_(u32 channels) {
    set_u32(kDataHash + 4 * 10, 0x80840100);
    set_u32(0x80840100 + 4, 0x0A);  // another id of the bucket first
    set_u32(0x80840100, kData);
    set_u32(kData + 4, 0x2A);
    set_u32(kData + 8, channels);
    set_u32(kData + 12, 22050);
    // Master and group levels of 1.0 leave the sound's own volume as the one factor that matters;
    // tests that need another level overwrite these after construction.
    set_f32(kMaster, 1.0f);
    for (u32 g = 0; g < 16; ++g) set_f32(kGroupFaders + 12 * g, 1.0f);
    set_u32(kSerial, 0x100);
    // The volume and mix updates are stubbed, so the volume and voice parameters the tests see
    // come from the start function itself.
    stub(UpdateVolume, "TUL_SynthSFXUpdateVolume", 1);
    stub(UpdateMix, "TUL_SynthSFXUpdateMix", 2);
  }
  // Hands out the given voices in order and then 0, which the start takes as no voice available.
  // The position lives in a shared pointer because the stub runs long after this method has
  // returned.
  void voices(std::vector<u32> vs) {
    auto next = std::make_shared<std::size_t>(0);
    stub(ax::AcquireVoice, "AXAcquireVoice", 3, [vs, next](rt::Cpu& c) {
      c.regs.gpr[3] = *next < vs.size() ? vs[*next] : 0;
      ++*next;
    });
  }
  // Integer arguments go in r3 to r8 and floats in f1 to f5, as the PowerPC calling convention has
  // it. The floats are two pitch factors and three mix values, and f must hold at least five
  // entries because the loop reads that many.
  u32 start(u32 id, u32 vol0, u32 vol1, u32 pan, u32 prio, u32 group, std::vector<f64> f = {1, 1, 1, 0, 0}) {
    cpu().regs.gpr[3] = id;
    cpu().regs.gpr[4] = vol0;
    cpu().regs.gpr[5] = vol1;
    cpu().regs.gpr[6] = pan;
    cpu().regs.gpr[7] = prio;
    cpu().regs.gpr[8] = group;
    for (u32 i = 0; i < 5; ++i) cpu().regs.fpr[1 + i] = {f[i], f[i]};
    call(Start);
    return r(3);
  }
};

// Covers the whole path for one channel. Pan 0x140 and group 0x10B check the cut to a byte, giving
// 0x40 and 0x0B, and the five distinct floats show which field each argument reaches.
TEST(TUL_Synth_80389334, StartsAOneVoiceSoundAndProgramsTheVoice) {
  Start_ s(1);
  const u32 v = s.voice(12);
  s.voices({v});
  // The volume record passed to AXSetVoiceVe, as it was at the call.
  std::vector<u32> ve;
  s.stub(ax_set::Ve, "AXSetVoiceVe", 2, [&](rt::Cpu& c) { ve.push_back(rt::read32(c, c.regs.gpr[4])); });
  // The record at kSrcRecord is read inside the stub, at the moment of the call, because it is a
  // fixed address that is filled again for each voice.
  std::vector<u32> src;
  s.stub(ax_set::Src, "AXSetVoiceSrc", 2, [&](rt::Cpu& c) { src.push_back(rt::read32(c, c.regs.gpr[4])); });
  const u32 handle = s.start(0x2A, 255, 255, 0x140, 6, 0x10B, {1.5, 2.0, 0.75, 0.25, 0.125});
  EXPECT_EQ(handle, 0x140u + 12);
  const u32 n = node(12);
  EXPECT_EQ(s.word(n + kHandle), handle);
  EXPECT_EQ(s.word(n + kSoundId), 0x2Au);
  EXPECT_EQ(s.byte(n + kFlags), 0u);
  EXPECT_EQ(s.byte(n + kVoiceCount), 1u);
  EXPECT_EQ(s.byte(n + kGroup), 0x0Bu);
  EXPECT_EQ(s.word(n + kVoices), v);
  EXPECT_EQ(s.word(n + kVoices + 4), 0u);
  // The factor is 1/32000 in single precision, so the base is the record's rate relative to 32000
  // Hz: 22050 / 32000 is about 0.689. Each step is rounded to single, which the exact comparison
  // depends on.
  const f32 base = f32(f32(3.1250001484e-05f) * 22050.0f);
  EXPECT_EQ(s.f32_at(n + kPitchBase), base);
  EXPECT_EQ(s.f32_at(n + kPitch), 1.5f);
  EXPECT_EQ(s.f32_at(n + kPitch + 4), 2.0f);
  EXPECT_EQ(s.f32_at(n + kFader0), 1.0f);
  EXPECT_EQ(s.f32_at(n + kFader1 + 4), 1.0f);
  EXPECT_EQ(s.byte(n + kPan), 0x40u);
  EXPECT_EQ(s.f32_at(n + kMix), 0.75f);
  EXPECT_EQ(s.f32_at(n + kMix + 8), 0.125f);
  // Full scale is 32767; with every fader, the group and the master at 1.0 nothing reduces it.
  EXPECT_EQ(s.half(n + kAxVolume), 32767u);
  EXPECT_EQ(s.byte(n + kKind), 1u);
  EXPECT_EQ(ve, (std::vector<u32>{0x7FFF0000})) << "the volume with delta 0";
  // The ratio is 16.16 fixed point. Here 0.6890625 * 1.5 * 2.0 = 2.0671875, times 65536 is about
  // 135475.2, and the conversion cuts that to 135475. The order of the products matters because
  // each one is rounded to single.
  const u32 ratio = u32(f32(65536.0f * f32(2.0f * f32(base * 1.5f))));
  EXPECT_EQ(src, (std::vector<u32>{ratio}));
  // The voice is acquired at priority 7, one above the requested 6, and then set to 6. State 1,
  // which lets it run, comes last, after volume, rate, address and ADPCM data are in place, and
  // interrupts stay masked throughout.
  EXPECT_EQ(s.trace(),
            (Lines{"OSDisableInterrupts()", "AXAcquireVoice(7, 803891D0, 0)", on("TUL_SynthSFXUpdateVolume", n),
                   on("TUL_SynthSFXUpdateMix", n, 0), on("AXSetVoicePriority", v, 6),
                   on("AXSetVoiceVe", v, testing::kStackTop - 208 + 64), "__cvt_fp2unsigned()",
                   on("AXSetVoiceSrc", v, kSrcRecord), on("AXSetVoiceAddr", v, kData + 0x10),
                   on("AXSetVoiceAdpcm", v, kData + 0x20), on("AXSetVoiceAdpcmLoop", v, kData + 0x48),
                   on("AXSetVoiceState", v, 1), "OSRestoreInterrupts(1)"}));
  EXPECT_EQ(s.word(kSerial), 0x140u);
}

// The first voice's node owns the sound and its handle. The second voice's node gets the handle
// 0xFFFFFFFF, which no lookup accepts, and its first voice word points back at the owner's voice,
// so the owner can be found from either voice.
TEST(TUL_Synth_80389334, ATwoVoiceSoundMarksTheSecondNodeAsItsSlot) {
  Start_ s(2);
  const u32 v0 = s.voice(3), v1 = s.voice(33);
  s.voices({v0, v1});
  s.set_f32(kGroupFaders + 12 * 2, 0.5f);
  const u32 handle = s.start(0x2A, 128, 255, 128, 20, 2);
  EXPECT_EQ(handle, 0x140u + 3);
  EXPECT_EQ(s.word(node(33) + kHandle), 0xFFFFFFFFu);
  EXPECT_EQ(s.word(node(33) + kVoices), v0);
  EXPECT_EQ(s.word(node(3) + kVoices + 4), v1);
  EXPECT_EQ(s.f32_at(node(3) + kFader0), 0.501960813999176f);
  // Worked out: 32767 * 0.50196 is about 16447.75, halved by the group fader to 8223.87, and cut
  // to 8223.
  EXPECT_EQ(s.half(node(3) + kAxVolume), u32(f32(32767.0f * f32(f32(1.0f / 255.0f) * 128.0f) * 0.5f)) & 0xFFFF);
  // The second channel's blocks lie 0x40 further on in the record: address at 0x50, ADPCM at 0x60,
  // loop at 0x88. The first voice is fully set up and running before the second is programmed.
  EXPECT_EQ(s.ax_calls(),
            (Lines{"AXAcquireVoice(15, 803891D0, 0)", "AXAcquireVoice(15, 803891D0, 0)",
                   on("AXSetVoicePriority", v0, 0x14), on("AXSetVoiceVe", v0, testing::kStackTop - 208 + 64),
                   on("AXSetVoiceSrc", v0, kSrcRecord), on("AXSetVoiceAddr", v0, kData + 0x10),
                   on("AXSetVoiceAdpcm", v0, kData + 0x20), on("AXSetVoiceAdpcmLoop", v0, kData + 0x48),
                   on("AXSetVoiceState", v0, 1), on("AXSetVoicePriority", v1, 0x14),
                   on("AXSetVoiceVe", v1, testing::kStackTop - 208 + 64), on("AXSetVoiceSrc", v1, kSrcRecord),
                   on("AXSetVoiceAddr", v1, kData + 0x50), on("AXSetVoiceAdpcm", v1, kData + 0x60),
                   on("AXSetVoiceAdpcmLoop", v1, kData + 0x88), on("AXSetVoiceState", v1, 1)}));
}

// A failed start has to undo what it did: voices acquired so far are freed, node handles stay 0,
// the serial is not used up and interrupts are restored.
TEST(TUL_Synth_80389334, FailsWithoutDataOrVoicesAndKeepsNothing) {
  struct Case {
    const char* what;
    u32 id, channels;
    std::vector<u32> voices;
    Lines ax;
    std::vector<u32> free_sites;  // the same voice's release, then the failed acquisition's
  };
  const u32 v0 = ax::voice(3), v1 = ax::voice(4);
  const Case cases[] = {
      {"no data record", 0x4A, 1, {v0}, {}, {}},
      {"no voice", 0x2A, 1, {}, {"AXAcquireVoice(7, 803891D0, 0)"}, {}},
      {"no second voice",
       0x2A,
       2,
       {v0},
       {"AXAcquireVoice(7, 803891D0, 0)", "AXAcquireVoice(7, 803891D0, 0)", on("AXFreeVoice", v0)},
       {1}},
      {"the same voice twice",
       0x2A,
       2,
       {v1, v1},
       {"AXAcquireVoice(7, 803891D0, 0)", "AXAcquireVoice(7, 803891D0, 0)", on("AXFreeVoice", v1)},
       {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start_ s(c.channels);
    // The case table holds bare voice addresses, so each new Synth has to set up voices 3 and 4
    // itself before they are handed out.
    s.voice(3);
    s.voice(4);
    s.voices(c.voices);
    EXPECT_EQ(s.start(c.id, 255, 255, 0, 6, 0), 0xFFFFFFFFu);
    EXPECT_EQ(s.ax_calls(), c.ax);
    EXPECT_EQ(s.sites(Start, ax::FreeVoice), c.free_sites);
    const Lines trace = s.trace();
    EXPECT_EQ(trace.back(), "OSRestoreInterrupts(1)");
    for (const u32 i : {3u, 4u}) EXPECT_EQ(s.word(node(i) + kHandle), 0u);
    EXPECT_EQ(s.word(kSerial), 0x100u);
  }
}

// The volume argument counts by its low byte: 0x1FF gives 255 and so 1.0. With the serial at its
// last step the handle is 64 + 2 = 66.
TEST(TUL_Synth_80389334, ScalesTheVolumeBytesAndWrapsTheSerial) {
  struct Case {
    u32 vol;
    f32 fader;
  };
  for (const Case& c : {Case{0, 0.0f}, Case{128, 0.501960813999176f}, Case{255, 1.0f}, Case{0x1FF, 1.0f}}) {
    SCOPED_TRACE(fmt::format("volume {:#x}", c.vol));
    Start_ s(1);
    s.voices({s.voice(2)});
    s.set_u32(kSerial, 0x7FFFFFC0);
    EXPECT_EQ(s.start(0x2A, c.vol, 255, 0, 6, 0), 66u);
    EXPECT_EQ(s.f32_at(node(2) + kFader0), c.fader);
    EXPECT_EQ(s.f32_at(node(2) + kFader0 + 4), c.fader);
    // Zero frames left together with equal current and target values means the new sound does not
    // fade in.
    EXPECT_EQ(s.word(node(2) + kFader0 + 8), 0u);
  }
}

// The initial volume's conversion saturates (a NaN gives 0x80000000) and
// keeps only the low 16 bits.
TEST(TUL_Synth_80389334, TheInitialVolumeKeepsTheLowHalfOfTheSaturatedWord) {
  struct Case {
    const char* what;
    u32 master;  // the master level's bits
    u16 volume;
  };
  // With the faders and the group at 1.0 the word is 32767 times the master. At 2.0 that is 65534
  // = 0xFFFE, and at -1.0 it is 0xFFFF8001, cut to 0x8001. Far too loud saturates to 0x7FFFFFFF,
  // whose low half is 0xFFFF; far below gives 0x80000000, whose low half is 0.
  const Case cases[] = {
      {"a NaN master", 0x7FC00000, 0x0000},         {"a negative NaN master", 0xFFC00001, 0x0000},
      {"far too loud", 0x7149F2CA, 0xFFFF},         {"far below", 0xF149F2CA, 0x0000},
      {"twice: 65534 in 16 bits", 0x40000000, 0xFFFE}, {"-1: -32767 in 16 bits", 0xBF800000, 0x8001},
      {"-0.0", 0x80000000, 0x0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start_ s(1);
    const u32 v = s.voice(12);
    s.voices({v});
    // The master is written as raw bits so that a NaN's sign and payload reach memory unchanged.
    s.set_u32(kMaster, c.master);
    std::vector<u32> ve;
    s.stub(ax_set::Ve, "AXSetVoiceVe", 2, [&](rt::Cpu& cpu) { ve.push_back(rt::read32(cpu, cpu.regs.gpr[4])); });
    s.start(0x2A, 255, 255, 0, 6, 0);
    EXPECT_EQ(s.half(node(12) + kAxVolume), c.volume);
    EXPECT_EQ(ve, (std::vector<u32>{u32(c.volume) << 16})) << "the volume with delta 0";
  }
}

// A slot above 0 holds one sound at a time: its last handle is looked up and keyed off before the
// new start. Handles that are stale or 0xFFFFFFFF lead to no call.
TEST(TUL_SynthSFXPlayWithGroup, KeysOffTheGroupSlotsLastSoundThenStarts) {
  struct Case {
    const char* what;
    u32 slot;
    u32 previous;  // node 9's handle as the slot's last
    u8 flags, kind;
    Lines calls;
  };
  const u32 p = 0x1009;
  const Case cases[] = {
      {"slot 0 keys nothing off", 0, p, 0, 1, {}},
      {"a playing sound effect", 7, p, 0, 1, {on("Inactivated", p), on("TUL_SynthSFXKeyOff", p)}},
      {"streamed music", 7, p, 0, 2, {on("TUL_SynthSFXKeyOff", p)}},
      {"stop requested only", 7, p, 0x01, 1, {}},
      {"stop requested and paused", 7, p, 0x03, 1, {on("Inactivated", p), on("TUL_SynthSFXKeyOff", p)}},
      {"the node reused", 7, p + 64, 0, 1, {}},
      {"never started", 7, 0xFFFFFFFF, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Synth s;
    s.stub(KeyOff, "TUL_SynthSFXKeyOff", 1);
    s.stub_r3(Start, "TUL_Synth_80389334", 6, 0x2345);
    s.set_u32(kInactivatedCb, kInactivated);
    s.live(9, 0x1000, {s.voice(9)}, c.flags);
    s.set_u8(node(9) + kKind, c.kind);
    s.set_u32(kLastHandle + 4 * c.slot, c.previous);
    // Each register from r3 to r10 gets a different value, so a swapped argument shows up in the
    // trace. r6 is then widened to 0x1FF and must be passed on as FF, and r9 selects the slot.
    for (u32 i = 0; i < 8; ++i) s.cpu().regs.gpr[3 + i] = 0x10 * (i + 1);
    s.cpu().regs.gpr[6] = 0x1FF;
    s.cpu().regs.gpr[9] = c.slot;
    // A single keeps 23 fraction bits, so adding 2 to the power of -30 is lost when rounding: the
    // five values must arrive as exactly 1 to 5.
    const f64 odd = 1.0 + std::ldexp(1.0, -30);  // not a single
    for (u32 i = 1; i <= 5; ++i) s.cpu().regs.fpr[i] = {odd * i, 0};
    EXPECT_EQ(s.call(PlayWithGroup), (Lines{w32(kLastHandle + 4 * c.slot, 0x2345)}));
    EXPECT_EQ(s.r(3), 0x2345u);
    Lines calls = c.calls;
    calls.push_back("TUL_Synth_80389334(10, 20, 30, FF, 50, 60)");
    EXPECT_EQ(s.trace(), calls);
    EXPECT_EQ(s.float_args(Start, 5), (std::vector<std::vector<f32>>{{1, 2, 3, 4, 5}}))
        << "the floats rounded to single";
    // The list above is already narrowed to single and would hide an unrounded argument; this
    // looks at the register's full double.
    EXPECT_EQ(s.fx.calls_to(Start)[0].f[0], 1.0);
  }
}

// The floats go over rounded to single, a NaN unchanged (its low payload bits
// and a signalling one's quiet bit included); out-of-range values overflow or
// underflow, -0.0 stays.
TEST(TUL_SynthSFXPlayWithGroup, RoundsNaNsAndOutOfRangeFloatsToSingle) {
  Synth s;
  s.stub_r3(Start, "TUL_Synth_80389334", 6, 0x2345);
  s.cpu().regs.gpr[9] = 0;
  // The first two are a quiet NaN with low payload bits and a signalling NaN, followed by -0.0.
  // The last two have binary exponents of 996 and -997, far outside the range of a single, so they
  // become infinity and 0.
  const u64 in[] = {0x7FF8000123456789, 0xFFF0000000000001, 0x8000000000000000, 0x7E37E43C8800759C,
                    0x01A56E1FC2F8F359};
  const u64 out[] = {in[0], in[1], 0x8000000000000000, 0x7FF0000000000000, 0};
  for (u32 i = 0; i < 5; ++i) s.cpu().regs.fpr[1 + i] = {std::bit_cast<f64>(in[i]), 0};
  s.call(PlayWithGroup);
  const auto starts = s.fx.calls_to(Start);
  ASSERT_EQ(starts.size(), 1u);
  // Bits are compared because a NaN is unequal to itself and -0.0 equals 0.0.
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(std::bit_cast<u64>(starts[0].f[i]), out[i]) << "f" << i + 1;
}

// 255 is the last valid slot, so 256 is the first to trip the check. The bad slot number is
// reported before the assertion stops the program.
TEST(TUL_SynthSFXPlayWithGroup, StopsOnASlotAbove255) {
  Synth s;
  s.cpu().regs.gpr[9] = 256;
  EXPECT_EQ(s.stop_of(PlayWithGroup), assert_text(kFile, 779, 0x80408008));
  EXPECT_EQ(s.int_args(os::OSReport, 2), (std::vector<std::vector<u32>>{{0x80407FE8, 256}}));
}

// ---- dropcallback --------------------------------------------------------------------------

TEST(dropcallback, RetiresTheWholeSoundAndQueuesItsOtherVoice) {
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "the second voice dropped" : "the first voice dropped");
    Synth s;
    const u32 v0 = s.voice(4), v1 = s.voice(40);
    // Node 40 is the sound's secondary slot. When its voice is dropped, the callback must go
    // through the slot's first voice word to node 4 to find the handle to report.
    s.live(4, 0x2000, {v0, v1});
    s.set_u32(node(40) + kHandle, 0xFFFFFFFF);
    s.set_u32(node(40) + kVoices, v0);
    s.set_u32(kInactivatedCb, kInactivated);
    s.set_u32(kVoicelistCount, 2);
    s.set_u32(kVoicelist, ax::voice(60));
    // An entry for the dropped voice must be emptied, or the next frame callback would free a
    // voice the driver has already taken back. The count is left alone, since that callback skips
    // zero entries.
    s.set_u32(kVoicelist + 4, second ? v1 : v0);  // already queued: the entry is cleared
    s.call(dropcallback, {second ? v1 : v0});
    EXPECT_EQ(s.word(kVoicelist + 4), 0u);
    EXPECT_EQ(s.word(kVoicelist + 8), second ? v0 : v1) << "the other voice queued for freeing";
    EXPECT_EQ(s.word(kVoicelistCount), 3u);
    EXPECT_EQ(s.word(node(4) + kHandle), 0u);
    EXPECT_EQ(s.word(node(40) + kHandle), 0u);
    // No AXFreeVoice appears here: the other voice is just queued, and the frame callback frees it
    // later. The driver is told once, with the owner's handle, whichever voice was dropped.
    EXPECT_EQ(s.trace(), (Lines{"OSDisableInterrupts()", on("Inactivated", 0x2004), "OSRestoreInterrupts(1)"}));
    EXPECT_EQ(testing::return_offsets(s.fx, dropcallback, os::OSRestoreInterrupts), std::vector<u32>{16})
        << "the restore after the retirement, not the free node's";
  }
}

// The node's handle is 0, so there is no sound to retire, but the queue is still searched and the
// voice's entry cleared.
TEST(dropcallback, DoesNothingMoreForAFreeNode) {
  Synth s;
  const u32 v = s.voice(5);
  s.set_u32(kVoicelistCount, 1);
  s.set_u32(kVoicelist, v);
  EXPECT_EQ(s.call(dropcallback, {v}), (Lines{w32(kVoicelist, 0)}));
  EXPECT_EQ(s.word(kVoicelistCount), 1u) << "the count stays";
  EXPECT_EQ(s.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
  EXPECT_EQ(testing::return_offsets(s.fx, dropcallback, os::OSRestoreInterrupts), std::vector<u32>{8});
}

// ---- Control by handle ----------------------------------------------------------------------

TEST(TUL_SynthSFXStopNode, ToldTheDriverOfANaturalEndThenFreesTheVoices) {
  struct Case {
    const char* what;
    u8 flags, kind;
    u32 callback;
    bool told;
  };
  // The report is made for an effect that ended by itself: kind 1, flag 0x01 clear and a callback
  // set. Each of the other three cases breaks one of these conditions.
  const Case cases[] = {{"a sound effect", 0, 1, kInactivated, true},
                        {"keyed off", 0x01, 1, kInactivated, false},
                        {"streamed music", 0x08, 2, kInactivated, false},
                        {"no callback", 0, 1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Synth s;
    const u32 v0 = s.voice(6), v1 = s.voice(16);
    s.live(6, 0x3000, {v0, v1}, c.flags);
    s.set_u8(node(6) + kKind, c.kind);
    s.set_u32(node(16) + kHandle, 0xFFFFFFFF);
    s.set_u32(kInactivatedCb, c.callback);
    // The voice index is read after AXFreeVoice: a stand-in that renumbers it.
    s.stub(ax::FreeVoice, "AXFreeVoice", 1, [](rt::Cpu& cpu) {
      const u32 v = cpu.regs.gpr[3];
      if (v == ax::voice(16)) rt::write32(cpu, v + kVoiceIndex, 17);
    });
    // A marker handle in node 17 shows which node gets cleared: it must become 0 while node 16,
    // the voice's index before the free, keeps its 0xFFFFFFFF.
    s.set_u32(node(17) + kHandle, 0x17);
    s.cpu().regs.gpr[27] = 0x27272727;
    s.call(StopNode, {node(6)});
    Lines trace;
    if (c.told) trace.push_back(on("Inactivated", 0x3006));
    trace.push_back(on("AXFreeVoice", v0));
    trace.push_back(on("AXFreeVoice", v1));
    EXPECT_EQ(s.trace(), trace);
    EXPECT_EQ(s.word(node(6) + kHandle), 0u);
    EXPECT_EQ(s.word(node(17) + kHandle), 0u) << "the node the voice indexes after the free";
    EXPECT_EQ(s.word(node(16) + kHandle), 0xFFFFFFFFu);
    const Lines& all = s.all_stores();
    // The return address belongs in the word at +4 of the caller's frame, where the PowerPC
    // calling convention puts the saved link register.
    EXPECT_NE(std::find(all.begin(), all.end(), w32(testing::kStackTop + 4, testing::kReturnAddress)), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), w32(testing::kStackTop - 56 + 36, 0x27272727)), all.end())
        << "r27 saved at frame offset 36";
  }
}

// An effect gets flag 0x01, a volume update and priority 1 for both voices, and its node stays in
// use while it fades. A node with flag 0x08 is freed immediately.
TEST(TUL_SynthSFXKeyOff, ReleasesASoundEffectOnceAndEndsAStreamAtOnce) {
  {
    Synth s;
    s.stub(UpdateVolume, "TUL_SynthSFXUpdateVolume", 1);
    s.live(8, 0x4000, {s.voice(8), s.voice(9)});
    s.call(KeyOff, {0x4008});
    EXPECT_EQ(s.byte(node(8) + kFlags), 0x01u);
    EXPECT_EQ(s.trace(), (Lines{on("TUL_SynthSFXUpdateVolume", node(8)), on("AXSetVoicePriority", ax::voice(8), 1),
                                on("AXSetVoicePriority", ax::voice(9), 1)}));
    s.clear_trace();
    s.call(KeyOff, {0x4008});
    EXPECT_TRUE(s.trace().empty()) << "a second key-off changes nothing";
    // 0x4048 is 0x4008 + 64: the same node 8 with another serial, so it must not act on the sound
    // now living there.
    s.call(KeyOff, {0x4048});
    s.call(KeyOff, {0});
    EXPECT_TRUE(s.trace().empty()) << "stale and invalid handles";
  }
  {
    Synth s;
    s.set_u32(kInactivatedCb, kInactivated);
    s.live(8, 0x4000, {s.voice(8)}, 0x08);
    s.set_u8(node(8) + kKind, 2);
    s.call(KeyOff, {0x4008});
    EXPECT_EQ(s.trace(), (Lines{on("AXFreeVoice", ax::voice(8))})) << "a stream is never reported";
    EXPECT_EQ(s.word(node(8) + kHandle), 0u);
  }
}

TEST(TUL_SynthSFXStopRange, StopsTheNodesPlayingFromTheBank) {
  Synth s;
  s.stub(StopNode, "TUL_SynthSFXStopNode", 1);
  // The table has one word per bank and a bank ends where the next begins, so bank 2 spans 0x20000
  // to 0x28000. Voice positions count 4-bit units, two per byte, hence the doubled limits 0x40000
  // and 0x50000.
  s.set_u32(kBankHead + 8, 0x20000);
  s.set_u32(kBankHead + 12, 0x28000);
  const u32 positions[] = {0x40000, 0x4FFFF, 0x50000, 0x3FFFF};
  for (u32 i = 0; i < 4; ++i) {
    s.live(10 + i, 0x100, {s.voice(10 + i)});
    // The position is stored as two 16-bit halves, high half first.
    s.set_u16(ax::voice(10 + i) + kVoicePosition, u16(positions[i] >> 16));
    s.set_u16(ax::voice(10 + i) + kVoicePosition + 2, u16(positions[i]));
  }
  // This secondary slot points at a voice inside the range. It must be skipped, because its owner,
  // node 10, is stopped already and takes its voices with it.
  s.set_u32(node(20) + kHandle, 0xFFFFFFFF);
  s.set_u32(node(20) + kVoices, ax::voice(10));
  s.call(StopRange, {2});
  EXPECT_EQ(s.trace(), (Lines{on("TUL_SynthSFXStopNode", node(10)), on("TUL_SynthSFXStopNode", node(11))}))
      << "from twice the bank start up to, not including, twice its end";
}

TEST(TUL_SynthSFXPauseAndResume, PauseFadesOutAndResumeRestores) {
  struct Case {
    const char* what;
    u32 fn;
    u8 flags, after;
    Lines calls;
  };
  const Case cases[] = {
      {"pause a sound effect", Pause, 0x00, 0x02, {on("TUL_SynthSFXUpdateVolume", node(3))}},
      {"pause a stream", Pause, 0x08, 0x0E, {on("TUL_SynthSFXUpdateVolume", node(3))}},
      {"resume before the fade completed",
       Resume,
       0x02,
       0x00,
       {on("TUL_SynthSFXUpdatePitch", node(3)), on("TUL_SynthSFXUpdateVolume", node(3))}},
      {"resume a paused one",
       Resume,
       0x0F,
       0x09,
       {on("TUL_SynthSFXUpdatePitch", node(3)), on("TUL_SynthSFXUpdateVolume", node(3))}},
      {"resume without a pause", Resume, 0x05, 0x05, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Synth s;
    s.stub(UpdateVolume, "TUL_SynthSFXUpdateVolume", 1);
    s.stub(UpdatePitch, "TUL_SynthSFXUpdatePitch", 1);
    s.live(3, 0x500, {s.voice(3)}, c.flags);
    s.call(c.fn, {0x503});
    EXPECT_EQ(s.byte(node(3) + kFlags), c.after);
    EXPECT_EQ(s.trace(), c.calls);
  }
}

// Sets a fader's target and a length of one frame, leaving its current value alone. The volume
// counts by its low byte, so 0x180 is 128.
TEST(TUL_SynthSFXSetVolumeFade, SetsTheTargetForTheNextFrame) {
  struct Case {
    u32 volume, fader;
    f32 target;
  };
  for (const Case& c : {Case{255, 0, 1.0f}, Case{0, 1, 0.0f}, Case{0x180, 0, f32(128.0 * (1.0 / 255.0))},
                        Case{0x37, 1, f32(55.0 * (1.0 / 255.0))}}) {
    SCOPED_TRACE(fmt::format("volume {:#x} on fader {}", c.volume, c.fader));
    Synth s;
    s.stub(UpdateVolume, "TUL_SynthSFXUpdateVolume", 1);
    s.live(3, 0x500, {s.voice(3)}, 0x01);
    s.set_f32(node(3) + kFader0 + 12 * c.fader, 0.25f);
    s.call(SetVolumeFade, {0x503, c.volume, c.fader});
    EXPECT_EQ(s.f32_at(node(3) + kFader0 + 12 * c.fader + 4), c.target);
    EXPECT_EQ(s.word(node(3) + kFader0 + 12 * c.fader + 8), 1u);
    EXPECT_EQ(s.f32_at(node(3) + kFader0 + 12 * c.fader), 0.25f) << "the current value moves in the envelope step";
    EXPECT_EQ(s.trace(), (Lines{on("TUL_SynthSFXUpdateVolume", node(3))})) << "also when stopping";
  }
  // A sound has two faders, 0 and 1; fader 2 is the first to trip the assertion.
  Synth s;
  s.live(3, 0x500, {s.voice(3)});
  EXPECT_EQ(s.stop_of(SetVolumeFade, {0x503, 10, 2}), assert_text(kFile, 886, 0x80408034));
}

TEST(TUL_SynthSFXSetPitchRatio, StoresTheFactorAndAppliesThePitchInline) {
  struct Case {
    const char* what;
    u8 flags;
    u32 k;
    Lines calls;
    f32 ratio;
  };
  // The ratio is base times both factors after the new one is stored: 0.75 * 1.5 * 1.0 = 1.125 for
  // factor 0, and 0.75 * 2.0 * 1.5 = 2.25 for factor 1. Flag 0x02 does not change this, while 0x04
  // does.
  const Case cases[] = {
      {"factor 0", 0x00, 0, {on("AXSetVoiceSrcRatio", ax::voice(3)), on("AXSetVoiceSrcRatio", ax::voice(4))}, 1.125f},
      {"factor 1", 0x02, 1, {on("AXSetVoiceSrcRatio", ax::voice(3)), on("AXSetVoiceSrcRatio", ax::voice(4))}, 2.25f},
      {"paused: ratio 0",
       0x04,
       1,
       {on("AXSetVoiceSrcRatio", ax::voice(3)), on("AXSetVoiceSrcRatio", ax::voice(4))},
       0.0f},
      {"stream not started: the voices are left", 0x08, 0, {}, 0},
      {"stopping: nothing", 0x01, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Synth s;
    s.live(3, 0x500, {s.voice(3), s.voice(4)}, c.flags);
    s.set_f32(node(3) + kPitchBase, 0.75f);
    s.set_f32(node(3) + kPitch, 2.0f);
    s.set_f32(node(3) + kPitch + 4, 1.0f);
    // The extra 2 to the power of -40 is below single precision, so the stored factor must be
    // exactly 1.5.
    s.call_f(SetPitchRatio, {0x503, c.k}, {1.5 + std::ldexp(1.0, -40)});
    EXPECT_EQ(s.trace(), c.calls);
    // A stopping sound keeps its old factor. A stream with 0x08 is different: its factor is
    // stored, though no voice is called.
    if (c.flags & 0x01) {
      EXPECT_EQ(s.f32_at(node(3) + kPitch), 2.0f);
      continue;
    }
    EXPECT_EQ(s.f32_at(node(3) + kPitch + 4 * c.k), 1.5f) << "rounded to single";
    for (const std::vector<f32>& f : s.float_args(ax_set::SrcRatio, 1)) EXPECT_EQ(f[0], c.ratio);
  }
  Synth s;
  s.live(3, 0x500, {s.voice(3)});
  EXPECT_EQ(s.stop_of(SetPitchRatio, {0x503, 2}), assert_text(kFile, 935, 0x80408054));
}

// The priority reaches both voices of a live sound. A set stop flag blocks it, as it would undo
// the low priority given at key-off, and so does 0x543, the same node 3 with another serial.
TEST(TUL_SynthSFXSetPriority, MovesEachVoiceUnlessStopping) {
  Synth s;
  s.live(3, 0x500, {s.voice(3), s.voice(4)});
  s.call(SetPriority, {0x503, 12});
  EXPECT_EQ(s.trace(), (Lines{on("AXSetVoicePriority", ax::voice(3), 12), on("AXSetVoicePriority", ax::voice(4), 12)}));
  s.clear_trace();
  s.set_u8(node(3) + kFlags, 0x01);
  s.call(SetPriority, {0x503, 12});
  s.call(SetPriority, {0x543, 12});
  EXPECT_TRUE(s.trace().empty());
}

// ---- Pitch and group volume updates ---------------------------------------------------------

TEST(TUL_SynthSFXUpdatePitch, HandsTheProductOrTheFixedRatioToEachVoice) {
  struct Case {
    u8 flags;
    u32 calls;
    f32 ratio;
  };
  // Without flags the ratio is 1.0 * 1.5 * 2.0 = 3.0, and with 0x04 it is the fixed one. Flag 0x08
  // takes precedence over 0x04: at 0x0C no voice is called.
  for (const Case& c : {Case{0x00, 2, 3.0f}, Case{0x04, 2, 0.375f}, Case{0x08, 0, 0}, Case{0x0C, 0, 0}}) {
    SCOPED_TRACE(fmt::format("flags {:#x}", c.flags));
    Synth s;
    s.set_f32(kFixedRatio, 0.375f);
    s.live(3, 0x500, {s.voice(3), s.voice(4)}, c.flags);
    s.set_f32(node(3) + kPitchBase, 1.0f);
    s.set_f32(node(3) + kPitch, 1.5f);
    s.set_f32(node(3) + kPitch + 4, 2.0f);
    // f31 must be preserved across calls by the PowerPC convention, so a function that uses it has
    // to save and restore it.
    s.cpu().regs.fpr[31] = {-7.5, -8.5};
    EXPECT_TRUE(s.call(UpdatePitch, {node(3)}).empty());
    EXPECT_EQ(s.fx.calls_to(ax_set::SrcRatio).size(), c.calls);
    for (const std::vector<f32>& f : s.float_args(ax_set::SrcRatio, 1)) EXPECT_EQ(f[0], c.ratio);
    EXPECT_EQ(s.cpu().regs.fpr[31].ps0, -7.5) << "f31 restored";
  }
}

TEST(TUL_SynthSFXUpdateAllVolume, SetsTheGroupTargetAndQueuesItsNodes) {
  struct Case {
    const char* what;
    u32 volume, group;
    f32 current;
    bool moves;
    u32 mask;
    std::vector<u32> queued;  // node indices, newest first
  };
  // Group 3 sets bit 3 of the mask, 0x8. Volume 255 equals the current 1.0, so the frame count is
  // left as it was and nothing is queued. For group 32 the fader still gets its target, but a
  // shift by 32 leaves no bit in the mask.
  const Case cases[] = {
      {"group 3", 128, 3, 1.0f, true, 0x8, {12, 5}},
      {"the current volume already", 255, 3, 1.0f, false, 0, {}},
      {"group 32: nothing queued", 0, 32, 1.0f, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Synth s;
    // Nodes 5, 12, 20 and 30 are in group 3 and node 9 is in group 4. Of the four, 20 is passed
    // over as a stream and 30 because it is already listed, which leaves 5 and 12.
    for (const u32 i : {5u, 9u, 12u, 20u, 30u}) {
      s.live(i, 0x700, {s.voice(i)});
      s.set_u8(node(i) + kGroup, u8(i == 9 ? 4 : 3));
    }
    s.set_u8(node(20) + kFlags, 0x08);   // a stream
    s.set_u8(node(30) + kInEnvList, 1);  // already queued
    s.set_u32(node(30) + kEnvNext, 0);
    s.set_u32(kEnvHead, node(30));
    s.set_u8(node(20) + kGroup, 3);
    s.set_f32(kGroupFaders + 12 * c.group, c.current);
    s.set_u32(kGroupFaders + 12 * c.group + 8, 0x77);
    // The frame count is cut to 16 bits, so 0x12345 is stored as 0x2345.
    s.call(UpdateAllVolume, {c.volume, 0x12345, c.group});
    EXPECT_EQ(s.f32_at(kGroupFaders + 12 * c.group + 4), f32(f32(1.0f / 255.0f) * f32(c.volume)));
    EXPECT_EQ(s.word(kGroupFaders + 12 * c.group + 8), c.moves ? 0x2345u : 0x77u);
    EXPECT_EQ(s.word(kFaderMask), c.mask);
    std::vector<u32> queued;
    // Walks from the new head to node 30, the old one. Nodes are 80 bytes apart, which turns an
    // address back into an index; as each node is pushed at the front, 12 comes before 5.
    for (u32 n = s.word(kEnvHead); n && n != node(30); n = s.word(n + kEnvNext)) queued.push_back((n - kNodes) / 80);
    EXPECT_EQ(queued, c.queued);
  }
}

// Each setter must make exactly one store and no other. A value of 0 is stored as it is; the frame
// callback and the stop function treat such a word as no callback.
TEST(TUL_SynthSFXDriverCallbacks, EachSetterStoresItsWord) {
  Synth s;
  EXPECT_EQ(s.call(SetInactivatedCallback, {0x8038CEA4}), (Lines{w32(kInactivatedCb, 0x8038CEA4)}));
  EXPECT_EQ(s.call(SetMasterClockCallback, {0x8038CC1C}), (Lines{w32(kMasterClockCb, 0x8038CC1C)}));
  EXPECT_EQ(s.call(SetPauseCallback, {0}), (Lines{w32(kPauseCb, 0)}));
}

}  // namespace
}  // namespace korv::game::sub13
