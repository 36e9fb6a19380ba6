// The sound driver's voices: the aux-effect heap, list removal, the three
// key-offs, the executor's ten request bits with the key-on's arguments and
// its refusal, the per-tick callback (master pitch and its ratio's rounding,
// start times, pauses, releases, the pitch refresh of finished scripts) and
// the synthesizer's kill and pause notifications; on the port fixture.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_driver.h"

namespace korv::game::sub13 {
namespace {

using namespace drv;

// The driver's pitch ratio of a cents value with the powf stand-in.
f32 ratio(i32 cents) { return f32(fake_powf(2.0, f64(f32(f64(cents) / 1200.0)))); }

// The result is the heap base plus the old used count, and the new count must stay strictly below
// the size. From 0x100, 0x280 bytes give 0x380 and 0xC7F more give 0xFFF; one further byte would
// reach 0x1000, the size itself, and stops at the assertion.
TEST(AXDriverAlloc, HandsOutConsecutiveBytesBelowTheHeapSize) {
  Driver d;
  d.set_u32(kHeapBase, 0x81000000);
  d.set_u32(kHeapUsed, 0x100);
  d.set_u32(kHeapSize, 0x1000);
  EXPECT_EQ(d.call(Alloc, {0x280}), (Lines{w32(kHeapUsed, 0x380)}));
  EXPECT_EQ(d.r(3), 0x81000100u);
  EXPECT_EQ(d.call(Alloc, {0xC7F}), (Lines{w32(kHeapUsed, 0xFFF)}));
  EXPECT_EQ(d.r(3), 0x81000380u);
  EXPECT_EQ(d.stop_of(Alloc, {1}), assert_text(kFile, 78, 0x8040814C)) << "the last byte is never handed out";
  d.call(Free, {0x81000100});
}

TEST(AXDriverUnlink, TakesAVoiceOutOfItsList) {
  struct Case {
    const char* what;
    u32 which;
    std::vector<u32> left;
  };
  for (const Case& c : {Case{"the head", 0, {1, 2}}, Case{"the middle", 1, {0, 2}}, Case{"the tail", 2, {0, 1}}}) {
    SCOPED_TRACE(c.what);
    Driver d;
    // Voices join the list at its head, so starting 2, 1, 0 yields the order 0, 1, 2 that the
    // cases rely on.
    for (const u32 i : {2u, 1u, 0u}) d.started(i, 1, 0xFFFFFFFF);
    const u32 v = voice(c.which);
    const Lines stores = d.call(Unlink, {v, kActiveHead});
    // The voice's own links are cleared before any neighbour is patched, so the routine has to
    // have read both links by then. The order of these two stores is part of what is checked.
    EXPECT_EQ(Lines(stores.begin(), stores.begin() + 2), (Lines{w32(v + kNext, 0), w32(v + kPrev, 0)}));
    std::vector<u32> left;
    for (const u32 i : c.left) left.push_back(voice(i));
    EXPECT_EQ(d.list(kActiveHead), left);
    EXPECT_EQ(d.word(left.front() + kPrev), 0u);
    EXPECT_EQ(d.word(left.back() + kNext), 0u);
  }
  Driver d;
  EXPECT_TRUE(d.call(Unlink, {0, kActiveHead}).empty());
  d.set_u32(kActiveHead, voice(5));
  // A voice whose next link is itself is still the head after its removal, which is the condition
  // the assertion catches. The null voice above returns without a store.
  d.set_u32(voice(5) + kNext, voice(5));
  EXPECT_EQ(d.stop_of(Unlink, {voice(5), kActiveHead}), assert_text(kFile, 113, 0x80408168));
}

TEST(TUL_AudioSFXKeyOff, KeysOffALiveVoiceByItsId) {
  struct Case {
    const char* what;
    u32 id;
    u32 handle;
    u32 flags;
    u32 result;
    bool masked;
  };
  const u32 id = (7 << 7) | 3;
  // An id holds the voice index in its low 7 bits and a serial above them: (7 << 7) | 3 is voice
  // 3, serial 7, and adding 128 makes it serial 8, which no longer matches. An index of 96 or a
  // negative id is turned down before interrupts are disabled. The top two flag bits are the
  // state: 0 released, 1 running, 2 script finished, 3 invalid.
  const Case cases[] = {
      {"with a node", id, 0x1047, 0x60000123, 1, true},
      {"without a node yet", id, 0xFFFFFFFF, 0x40000001, 1, true},
      {"a finished script", id, 0x1047, 0x80000000, 1, true},
      {"stale", id + 128, 0x1047, 0x40000000, 0, true},
      {"released already", id, 0x1047, 0x00000000, 0, true},
      {"index 96", (7 << 7) | 96, 0x1047, 0x40000000, 0, false},
      {"negative", 0x80000003, 0x1047, 0x40000000, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Driver d;
    d.started(3, 7, c.handle);
    d.set_u32(voice(3) + kVFlags, c.flags);
    // A count of 5 makes the decrement visible. Only a voice that holds a synthesizer handle is
    // counted, so the case without a node must leave it at 5.
    d.set_u32(kNodeVoices, 5);
    d.call(KeyOff, {c.id});
    EXPECT_EQ(d.r(3), c.result);
    Lines trace;
    if (c.masked) trace.push_back("OSDisableInterrupts()");
    if (c.result && c.handle != 0xFFFFFFFF) trace.push_back(on("TUL_SynthSFXKeyOff", c.handle));
    if (c.masked) trace.push_back("OSRestoreInterrupts(1)");
    EXPECT_EQ(d.trace(), trace);
    if (!c.result) continue;
    // The mask drops the two state bits and the pause bit 0x20000000 but keeps the requests:
    // 0x60000123 becomes 0x123.
    EXPECT_EQ(d.word(voice(3) + kVFlags), c.flags & 0x1FFFFFFF) << "not paused, state 0";
    EXPECT_EQ(d.word(voice(3) + kSynth), 0xFFFFFFFFu);
    EXPECT_EQ(d.word(kNodeVoices), c.handle != 0xFFFFFFFF ? 4u : 5u);
    EXPECT_EQ(d.word(kByNode + 4 * 7), 0u);
  }
}

TEST(TUL_AudioSFXKeyOff, StopsOnAVoiceInTheInvalidState) {
  Driver d;
  d.started(3, 7, 0x1047);
  d.set_u32(voice(3) + kVFlags, 0xC0000000);
  EXPECT_EQ(d.stop_of(KeyOff, {(7 << 7) | 3}), assert_text(kFile, 146, 0x80408174));
}

TEST(TUL_AudioSFXKeyOffAllAndTrack, KeyOffThePlayingVoicesOfTheActiveList) {
  struct Case {
    const char* what;
    u32 fn, track;
    std::vector<u32> keyed;  // voice indices
  };
  // The voices come out newest first, hence 4, 2, 1. Track 256 shows that the argument is compared
  // whole: cut to a byte it would be 0 and would hit voice 2. Voice 0 also has track 3 but is in
  // state 0, so it stays out of both lists it would otherwise join.
  const Case cases[] = {
      {"all", KeyOffAll, 0, {4, 2, 1}},
      {"track 3", KeyOffTrack, 3, {4, 1}},
      {"track 256 matches nothing", KeyOffTrack, 256, {}},
      {"track 0", KeyOffTrack, 0, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Driver d;
    for (const u32 i : {0u, 1u, 2u, 4u}) {
      d.started(i, 1, 0x1000 + i);
      d.set_u8(voice(i) + kTrack, u8(i == 2 ? 0 : 3));
    }
    d.set_u32(voice(0) + kVFlags, 0);  // released: left alone
    d.call(c.fn, {c.track});
    // One disable and restore pair encloses the whole walk, rather than one pair for each voice.
    Lines trace{"OSDisableInterrupts()"};
    for (const u32 i : c.keyed) trace.push_back(on("TUL_SynthSFXKeyOff", 0x1000 + i));
    trace.push_back("OSRestoreInterrupts(1)");
    EXPECT_EQ(d.trace(), trace);
    for (const u32 i : c.keyed) EXPECT_EQ(d.word(voice(i) + kVFlags) >> 30, 0u) << "voice " << i;
  }
}

// ---- AXDriverExec ---------------------------------------------------------------

struct Exec_ : Driver {
  u32 v = voice(3);
  // Each field gets its own value so that swapped arguments show in the trace. The trace prints
  // hexadecimal: volume 200 appears as C8, the second volume 100 as 64, and pan 64 as 40.
  Exec_() {
    started(3, 7, 0xFFFFFFFF);
    set_u16(v + kSfx, 0x1234);
    set_u8(v + kVolume, 200);
    set_u8(v + kVolume2, 100);
    set_u8(v + kPan, 64);
    set_u8(v + kStartPan, 192);
    set_u8(v + kPriority, 7);
    set_u8(v + kMixGroup, 2);
    set_u8(v + kTrack, 9);
    set_u16(v + kPitch, u16(-1200));
    set_u16(v + kPitch2, 600);
    set_u32(kNodeVoices, 5);
  }
  u32 flags() { return word(v + kVFlags); }
};

TEST(AXDriverExec, KeysOnWithTheVoicesFieldsAndServesPanAndSendInTheSameCall) {
  for (const bool start_pan : {true, false}) {
    SCOPED_TRACE(start_pan ? "the pan given by request" : "the script's pan");
    Exec_ e;
    // Bit 0x20000 chooses the key-on's pan: kStartPan, 192, when set, and kPan, 64, when clear.
    // The priority, volume and pitch requests in 0xEF are covered by the key-on's own arguments
    // and cause no calls of their own. Pan and send still get theirs, so a voice started at 192 is
    // moved to 64 within the same call.
    e.set_u32(e.v + kVFlags, 0x400C00EF | (start_pan ? 0x30000 : 0x10000));
    e.call(Exec, {e.v});
    EXPECT_EQ(e.trace(),
              (Lines{"powf()", "powf()",
                     fmt::format("TUL_SynthSFXPlayWithGroup(1234, C8, 64, {:X}, 7, 2, 9)", start_pan ? 192 : 64),
                     "TUL_SynthSFXSetPan(1047, 40)", "TUL_SynthSFXSetMix(1047)"}));
    EXPECT_EQ(e.float_args(syn::PlayWithGroup, 5),
              (std::vector<std::vector<f32>>{{ratio(-1200), ratio(600), 1.0f, 0.0f, 0.0f}}));
    // Cents are divided by 1200 before powf: -1200 gives the exponent -1 and 600 gives 0.5.
    EXPECT_EQ(e.float_args(os::powf, 2), (std::vector<std::vector<f32>>{{2.0f, -1.0f}, {2.0f, 0.5f}}));
    EXPECT_EQ(e.float_args(syn::SetMix, 3), (std::vector<std::vector<f32>>{{1.0f, 0.0f, 0.0f}}));
    // The handle's low bits pick the node entry: 0x1047 belongs to node 7, and 0x99 in later tests
    // to node 0x19.
    EXPECT_EQ(e.word(e.v + kSynth), 0x1047u);
    EXPECT_EQ(e.word(kByNode + 4 * 7), e.v);
    EXPECT_EQ(e.word(kNodeVoices), 6u);
    EXPECT_EQ(e.flags(), 0x40000000u) << "the start bits and every request served";
  }
}

TEST(AXDriverExec, ServesEachRequestBitAndWritesTheFlagsTenTimes) {
  struct Case {
    const char* what;
    u32 flags;
    Lines calls;
    u32 after;
  };
  // A served request bit is cleared, but the end bits 0x100 and 0x200 stay. The script end comes
  // after the other requests and moves the state from 1 to 2; if the key-off bit is set as well,
  // it is left pending and no key-off is sent. A key-off alone goes to state 0 and clears the
  // pause bit too, so 0x60000200 becomes 0x200.
  const Case cases[] = {
      {"nothing requested", 0x40000000, {}, 0x40000000},
      {"priority", 0x40000002, {"TUL_SynthSFXSetPriority(99, 7)"}, 0x40000000},
      {"volume", 0x40000004, {"TUL_SynthSFXSetVolumeFade(99, C8, 0)"}, 0x40000000},
      {"pan", 0x40000008, {"TUL_SynthSFXSetPan(99, 40)"}, 0x40000000},
      {"command 10's bit", 0x40000010, {}, 0x40000000},
      {"pitch", 0x40000020, {"powf()", "TUL_SynthSFXSetPitchRatio(99, 0)"}, 0x40000000},
      {"pitch2", 0x40000040, {"powf()", "TUL_SynthSFXSetPitchRatio(99, 1)"}, 0x40000000},
      {"send", 0x40000080, {"TUL_SynthSFXSetMix(99)"}, 0x40000000},
      {"script end",
       0x40000106,
       {"TUL_SynthSFXSetPriority(99, 7)", "TUL_SynthSFXSetVolumeFade(99, C8, 0)"},
       0x80000100},
      {"script end with a key-off", 0x40000300, {}, 0x80000300},
      {"key-off", 0x60000200, {"TUL_SynthSFXKeyOff(99)"}, 0x00000200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exec_ e;
    e.set_u32(e.v + kSynth, 0x99);
    e.set_u32(kByNode + 4 * 0x19, e.v);
    e.set_u32(e.v + kVFlags, c.flags);
    const Lines stores = e.call(Exec, {e.v});
    EXPECT_EQ(e.trace(), c.calls);
    EXPECT_EQ(e.flags(), c.after);
    if (c.flags == 0x40000000) {
      // With nothing requested the flags are still stored back ten times, unchanged; the store
      // list is compared exactly, so skipping idle bits would fail here.
      EXPECT_EQ(stores, Lines(10, w32(e.v + kVFlags, 0x40000000)));
    }
    if (c.flags & 0x20) {
      EXPECT_EQ(e.float_args(syn::SetPitchRatio, 1), (std::vector<std::vector<f32>>{{ratio(-1200)}}));
    }
    if (c.flags & 0x40) {
      EXPECT_EQ(e.float_args(syn::SetPitchRatio, 1), (std::vector<std::vector<f32>>{{ratio(600)}}));
    }
    if (c.after == 0x200) {
      EXPECT_EQ(e.word(e.v + kSynth), 0xFFFFFFFFu);
      EXPECT_EQ(e.word(kByNode + 4 * 0x19), 0u);
      EXPECT_EQ(e.word(kNodeVoices), 4u);
    }
  }
}

TEST(AXDriverExec, ARefusedKeyOnReleasesTheVoice) {
  Exec_ e;
  e.stub_r3(syn::PlayWithGroup, "TUL_SynthSFXPlayWithGroup", 7, 0xFFFFFFFF);
  // The flags ask for pan (0x8) and send (0x80) besides the key-on. After the refusal neither is
  // served: the executor leaves at once, with the node count still 5 because no node was gained.
  e.set_u32(e.v + kVFlags, 0x400300AD);
  e.call(Exec, {e.v});
  EXPECT_EQ(e.flags(), 0x000300ADu) << "state 0, every request bit left";
  EXPECT_EQ(e.word(e.v + kSynth), 0xFFFFFFFFu);
  EXPECT_EQ(e.word(kNodeVoices), 5u);
  EXPECT_EQ(e.trace_of({"TUL_SynthSFXSetPan", "TUL_SynthSFXSetMix"}), Lines{});
  Exec_ late;
  late.stub_r3(syn::PlayWithGroup, "TUL_SynthSFXPlayWithGroup", 7, 0xFFFFFFFF);
  // The same refusal in state 2 instead of 1 does not release the voice but stops at the state
  // assertion.
  late.set_u32(late.v + kVFlags, 0x80000001);
  EXPECT_EQ(late.stop_of(Exec, {late.v}), assert_text(kFile, 315, 0x804081CC));
}

TEST(AXDriverExec, EachCallReturnsToItsOwnSite) {
  // The key-on's two pitch ratios come first, then the refused key-on's
  // state check; bits 5 and 6 each compute their ratio before setting it;
  // the inline key-off checks the state last.
  Exec_ on;
  on.set_u32(on.v + kVFlags, 0x40000001);
  on.call(Exec, {on.v});
  // The offsets tell where in the executor each call returns, so two calls of the same function
  // can be told apart, which the trace alone cannot do.
  EXPECT_EQ(testing::return_offsets(on.fx, Exec, os::powf), (std::vector<u32>{4, 8}));
  Exec_ pitches;
  pitches.set_u32(pitches.v + kSynth, 0x99);
  pitches.set_u32(pitches.v + kVFlags, 0x40000060);
  pitches.call(Exec, {pitches.v});
  EXPECT_EQ(testing::return_offsets(pitches.fx, Exec, os::powf), (std::vector<u32>{32, 40}));
  EXPECT_EQ(testing::return_offsets(pitches.fx, Exec, syn::SetPitchRatio), (std::vector<u32>{36, 44}));
  Exec_ refused;
  refused.stub_r3(syn::PlayWithGroup, "TUL_SynthSFXPlayWithGroup", 7, 0xFFFFFFFF);
  refused.set_u32(refused.v + kVFlags, 0x80000001);
  refused.stop_of(Exec, {refused.v});
  EXPECT_EQ(testing::return_offsets(refused.fx, Exec, os::assert_), std::vector<u32>{16});
  Exec_ off;
  off.set_u32(off.v + kVFlags, 0xC0000200);
  EXPECT_EQ(off.stop_of(Exec, {off.v}), assert_text(kFile, 146, 0x80408174));
  EXPECT_EQ(testing::return_offsets(off.fx, Exec, os::assert_), std::vector<u32>{52});
}

TEST(AXDriverExec, SendsTheMixLevelsFromTheSquareRoots) {
  struct Case {
    u8 mix_a, scale_a, mix_b, scale_b;
  };
  for (const Case& c : {Case{255, 255, 0, 255}, Case{0, 255, 0, 255}, Case{0, 0, 255, 255}, Case{100, 200, 30, 77}}) {
    SCOPED_TRACE(fmt::format("{}/{} and {}/{}", c.mix_a, c.scale_a, c.mix_b, c.scale_b));
    // The divisor is 65535, not 255 * 255 = 65025, so a full send gives about 0.992 and never
    // quite 1. With A full and B at 0, the main level is about 0.0078 and send A about 0.996. The
    // main level takes A's remainder twice and B's once. The results are compared exactly, so the
    // grouping of the products and the rounding to single must match the driver's.
    const f32 a = f32(f64(c.mix_a * c.scale_a) / 65535.0), b = f32(f64(c.mix_b * c.scale_b) / 65535.0);
    const f32 sa = guest_sqrtf(a), na = guest_sqrtf(1.0f - a), sb = guest_sqrtf(b), nb = guest_sqrtf(1.0f - b);
    const f32 main = na * (na * nb), send_b = sb * na;
    Exec_ e;
    e.set_u32(e.v + kSynth, 0x99);
    e.set_u8(e.v + kMixA, c.mix_a);
    e.set_u8(e.v + kMixAScale, c.scale_a);
    e.set_u8(e.v + kMixB, c.mix_b);
    e.set_u8(e.v + kMixBScale, c.scale_b);
    e.set_u32(e.v + kVFlags, 0x40000080);
    e.call(Exec, {e.v});
    EXPECT_EQ(e.float_args(syn::SetMix, 3), (std::vector<std::vector<f32>>{{main, sa, send_b}}));
  }
}

// ---- AXDriverCallback ------------------------------------------------------------

TEST(AXDriverCallback, AppliesTheMasterPitchToTheStreamClamped) {
  struct Case {
    i32 pitch;
    u32 stream;
    i32 applied;  // 0: no call
  };
  // The master pitch has the limits of the script's pitch commands, -10800 and 2400; 2399 and
  // -10800 show that values within or on them pass unchanged. Without a stream the changed mark is
  // still cleared, but no ratio is computed.
  for (const Case& c : {Case{3000, 0x2055, 2400}, Case{-20000, 0x2055, -10800}, Case{2399, 0x2055, 2399},
                        Case{-10800, 0x2055, -10800}, Case{100, 0xFFFFFFFF, 0}}) {
    SCOPED_TRACE(fmt::format("master pitch {}", c.pitch));
    Driver d;
    d.stub(Interp, "AXDriverInterp", 1);
    d.set_u32(kPitchChanged, 1);
    d.set_u32(kMasterPitch, u32(c.pitch));
    d.set_u32(kStreamHandle, c.stream);
    d.call(Callback);
    EXPECT_EQ(d.word(kPitchChanged), 0u);
    if (c.applied == 0) {
      EXPECT_TRUE(d.trace().empty());
      continue;
    }
    EXPECT_EQ(d.trace(), (Lines{"powf()", "TUL_SynthSFXSetPitchRatio(2055, 1)"}));
    EXPECT_EQ(d.float_args(syn::SetPitchRatio, 1), (std::vector<std::vector<f32>>{{ratio(c.applied)}}));
  }
}

// The ratio is powf's answer rounded to single: a double off the single grid
// rounds to nearest, one past the range overflows, a NaN goes on as it came.
TEST(AXDriverCallback, ThePitchRatioIsPowfsAnswerRoundedToSingle) {
  struct Case {
    u64 answer, ratio;
  };
  // Near 1.0 neighbouring singles lie 0x20000000 apart in the bits of a double. An excess of
  // 0x04000000 is an eighth of a step and rounds down to 1.0; 0x18000000 is three quarters and
  // rounds up to the next single. The last answer is far beyond the single range and becomes
  // infinity, while the NaN has to keep its bits.
  for (const Case& c : {Case{0x3FF0000004000000, 0x3FF0000000000000}, Case{0x3FF0000018000000, 0x3FF0000020000000},
                        Case{0xFFF8000120000000, 0xFFF8000120000000}, Case{0x7E37E43C8800759C, 0x7FF0000000000000}}) {
    SCOPED_TRACE(fmt::format("powf answers {:016X}", c.answer));
    Driver d;
    d.stub(Interp, "AXDriverInterp", 1);
    d.stub(os::powf, "powf", 0, [&c](rt::Cpu& cpu) {
      cpu.regs.fpr[1] = {std::bit_cast<f64>(c.answer), std::bit_cast<f64>(c.answer)};
    });
    d.set_u32(kPitchChanged, 1);
    d.set_u32(kMasterPitch, 100);
    d.set_u32(kStreamHandle, 0x2055);
    d.call(Callback);
    const auto set = d.fx.calls_to(syn::SetPitchRatio);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(std::bit_cast<u64>(set[0].farg(1)), c.ratio);
  }
}

TEST(AXDriverCallback, RunsDueScriptsHoldsPausedOnesAndReleasesFinishedVoices) {
  Driver d;
  d.stub(Interp, "AXDriverInterp", 1);
  d.set_u32(kTick, 41);
  for (const u32 i : {5u, 4u, 3u, 2u, 1u}) d.started(i, 1, 0x1000 + i);
  // The callback first moves the tick from 41 to 42. Voice 1's time 0xFFFFFFFF is replaced by 42,
  // so it runs in this very call; voice 2 is not due until 50. Voice 3's time grows with the tick,
  // 45 to 46. Voice 4's script is over, so it is not interpreted, yet its pending pitch request is
  // still served. Voice 5 would be due at 42 but has state 0 and is moved to the free list.
  d.set_u32(voice(1) + kTime, 0xFFFFFFFF);  // new: starts now
  d.set_u32(voice(2) + kTime, 50);          // later
  d.set_u32(voice(3) + kTime, 45);          // paused
  d.set_u32(voice(3) + kVFlags, 0x60000000);
  d.set_u32(voice(4) + kVFlags, 0x80000040);  // finished, pitch2 changed
  d.set_u16(voice(4) + kPitch2, 1200);
  d.set_u32(voice(5) + kVFlags, 0x00000200);  // released
  d.set_u32(voice(5) + kTime, 42);
  // The free list needs a member beforehand, so that the push onto its head has a back link to
  // set, from voice 9 to voice 5.
  d.set_u32(kFreeHead, voice(9));
  d.set_u32(voice(9) + kPrev, 0);
  d.set_u32(kActive, 5);
  d.call(Callback);
  EXPECT_EQ(d.word(kTick), 42u);
  EXPECT_EQ(d.word(voice(1) + kTime), 42u);
  EXPECT_EQ(d.word(voice(3) + kTime), 46u) << "a paused voice keeps its distance";
  EXPECT_EQ(d.trace(), (Lines{on("AXDriverInterp", voice(1)), "powf()", "TUL_SynthSFXSetPitchRatio(1004, 1)"}))
      << "voice 5 is due but released";
  EXPECT_EQ(d.float_args(syn::SetPitchRatio, 1), (std::vector<std::vector<f32>>{{ratio(1200)}}));
  EXPECT_EQ(d.word(voice(4) + kVFlags), 0x80000000u);
  EXPECT_EQ(d.list(kActiveHead), (std::vector<u32>{voice(1), voice(2), voice(3), voice(4)}));
  EXPECT_EQ(d.list(kFreeHead), (std::vector<u32>{voice(5), voice(9)}));
  EXPECT_EQ(d.word(voice(9) + kPrev), voice(5));
  EXPECT_EQ(d.word(kActive), 4u);
}

TEST(AXDriverCallback, StopsOnAVoiceInTheInvalidState) {
  Driver d;
  d.stub(Interp, "AXDriverInterp", 1);
  d.started(1, 1, 0xFFFFFFFF);
  // State 3 is neither released, running nor finished. The callback has its own assertion for it,
  // apart from the one a key-off raises.
  d.set_u32(voice(1) + kVFlags, 0xC0000000);
  EXPECT_EQ(d.stop_of(Callback), assert_text(kFile, 607, 0x804D6040));
}

TEST(AXDriverCallback, EachCallReturnsToItsOwnSite) {
  // The stream's master pitch first, the finished voice's pitch after.
  Driver master;
  master.stub(Interp, "AXDriverInterp", 1);
  master.set_u32(kPitchChanged, 1);
  master.set_u32(kStreamHandle, 0x2055);
  master.started(4, 1, 0x1004);
  master.set_u32(voice(4) + kVFlags, 0x80000040);
  master.call(Callback);
  // The first offset of each pair belongs to the stream, the second to voice 4, whose bit 0x40 is
  // pending in state 2.
  EXPECT_EQ(testing::return_offsets(master.fx, Callback, os::powf), (std::vector<u32>{4, 24}));
  EXPECT_EQ(testing::return_offsets(master.fx, Callback, syn::SetPitchRatio), (std::vector<u32>{8, 28}));
  // The release's list removal, its push onto the free list, the state check.
  struct Case {
    const char* what;
    bool self_linked, free_head;
    u32 flags, line, text, offset;
  };
  for (const Case& c : {Case{"still the list's head", true, false, 0x00000200, 113, 0x80408168, 12},
                        Case{"already the free head", false, true, 0x00000200, 122, 0x80408168, 16},
                        Case{"the invalid state", false, false, 0xC0000000, 607, 0x804D6040, 32}}) {
    SCOPED_TRACE(c.what);
    Driver d;
    d.stub(Interp, "AXDriverInterp", 1);
    d.started(1, 1, 0xFFFFFFFF);
    d.set_u32(voice(1) + kVFlags, c.flags);
    if (c.self_linked) d.set_u32(voice(1) + kNext, voice(1));
    if (c.free_head) d.set_u32(kFreeHead, voice(1));
    EXPECT_EQ(d.stop_of(Callback), assert_text(kFile, c.line, c.text));
    EXPECT_EQ(testing::return_offsets(d.fx, Callback, os::assert_), std::vector<u32>{c.offset});
  }
}

TEST(AXDriverKillCallback, ReleasesTheVoiceOfTheNode) {
  Driver d;
  d.started(3, 7, 0x1047);
  // State 2 and the pause bit are both set, so the result 0x21 proves that the state and the pause
  // go while pending requests stay.
  d.set_u32(voice(3) + kVFlags, 0xA0000021);
  d.set_u32(kNodeVoices, 5);
  d.call(KillCallback, {0x1047});
  EXPECT_EQ(d.word(voice(3) + kVFlags), 0x00000021u);
  EXPECT_EQ(d.word(kByNode + 4 * 7), 0u);
  EXPECT_EQ(d.word(kNodeVoices), 4u);
  EXPECT_EQ(d.word(voice(3) + kSynth), 0x1047u) << "the handle stays";
  // The first call emptied the node entry, so it is filled again here. Handle 0x1087 leads to the
  // same node 7, but the voice holds 0x1047; the whole handle is compared, and without a match
  // nothing is stored.
  d.set_u32(kByNode + 4 * 7, voice(3));
  EXPECT_TRUE(d.call(KillCallback, {0x1087}).empty()) << "another handle of the node: nothing";
  EXPECT_EQ(d.stop_of(KillCallback, {0}), assert_text(kFile, 621, 0x804D6044));
}

TEST(AXDriverPauseCallback, HoldsTheVoicesScript) {
  Driver d;
  d.started(3, 7, 0x1047);
  d.call(PauseCallback, {0x1047});
  // Only bit 0x20000000 is added and the state remains 1; the tick callback then pushes the
  // voice's time along for as long as the bit is set.
  EXPECT_EQ(d.word(voice(3) + kVFlags), 0x60000000u);
  EXPECT_EQ(d.stop_of(PauseCallback, {0xFFFFFFFF}), assert_text(kFile, 648, 0x804D6044));
  EXPECT_EQ(testing::return_offsets(d.fx, PauseCallback, os::assert_), std::vector<u32>{4});
  Driver other;
  other.started(3, 7, 0x1047);
  EXPECT_EQ(other.stop_of(PauseCallback, {0x1087}), assert_text(kFile, 650, 0x80408300));
  EXPECT_EQ(testing::return_offsets(other.fx, PauseCallback, os::assert_), std::vector<u32>{8});
  EXPECT_EQ(d.stop_of(PauseCallback, {0x1048}), assert_text(kFile, 650, 0x80408300)) << "no voice for the node";
}

}  // namespace
}  // namespace korv::game::sub13
