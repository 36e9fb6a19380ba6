// The synthesizer's volume envelopes and mix: group and node fader steps, the
// ramps and their settling, completed stops and pauses, the list walk; the
// pan gains, mix records by voice count and mode, the time-delay shifts, and
// the setters and the volume queue; on the port fixture, and the envelope and
// the mix in lockstep with guest code over sequences of frames (NaN and
// saturated targets included), in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "sub13_effect.h"
#include "sub13_synth.h"

const korv::testing::GuestCode& guest_code_sub13_synth_mix();

namespace korv::game::sub13 {
namespace {

using namespace synth;

struct Env : Synth {
  Env() {
    set_f32(kMaster, 1.0f);
    for (u32 g = 0; g < 16; ++g) {
      set_f32(kGroupFaders + 12 * g, 1.0f);
      set_f32(kGroupFaders + 12 * g + 4, 1.0f);
    }
    stub(UpdatePitch, "TUL_SynthSFXUpdatePitch", 1);
  }
  // Node i on the envelope list's head with its faders at rest at `volume`.
  void listed(u32 i, u32 serial, std::vector<u32> voices, u8 flags, f32 volume, u16 ax_volume) {
    live(i, serial, voices, flags);
    for (const u32 f : {kFader0, kFader1}) {
      set_f32(node(i) + f, volume);
      set_f32(node(i) + f + 4, volume);
    }
    set_u16(node(i) + kAxVolume, ax_volume);
    set_u8(node(i) + kInEnvList, 1);
    set_u32(node(i) + kEnvNext, word(kEnvHead));
    set_u32(kEnvHead, node(i));
  }
  std::vector<i32> deltas() const {
    std::vector<i32> out;
    for (const testing::StubCall& c : fx.calls_to(ax_set::VeDelta)) out.push_back(i32(c.r[1]));
    return out;
  }
};

TEST(TUL_SynthSFXVolumeEnvelope, RampsAStopToSilenceAndFreesTheVoices) {
  Env e;
  const u32 v = e.voice(11);
  e.set_u32(v + kVoiceSync, 0x600);
  e.listed(11, 0x800, {v}, 0x01, 1.0f, 32767);
  std::vector<u32> ve;
  e.stub(ax_set::Ve, "AXSetVoiceVe", 2, [&](rt::Cpu& c) { ve.push_back(rt::read32(c, c.regs.gpr[4])); });
  for (u32 frame = 0; frame < 12; ++frame) e.call(VolumeEnvelope);
  std::vector<i32> expected(10, -20);
  expected.push_back(-4);
  expected.push_back(0);
  EXPECT_EQ(e.deltas(), expected);
  EXPECT_EQ(ve, (std::vector<u32>{0})) << "the twelfth frame settles at 0 with delta 0";
  EXPECT_EQ(e.fx.calls_to(ax_set::Ve)[0].r[1], testing::kStackTop - 136 + 20);
  EXPECT_EQ(e.word(v + kVoiceSync), 0x200u) << "the pending delta update cleared";
  EXPECT_EQ(e.trace_of({"AXFreeVoice"}), (Lines{on("AXFreeVoice", v)}));
  EXPECT_EQ(e.word(node(11) + kHandle), 0u);
  EXPECT_EQ(e.word(kEnvHead), 0u);
  EXPECT_EQ(e.byte(node(11) + kInEnvList), 0u);
}

TEST(TUL_SynthSFXVolumeEnvelope, RampsUpAndSettlesOnTheExactVolume) {
  Env e;
  const u32 v0 = e.voice(2), v1 = e.voice(3);
  e.listed(2, 0x800, {v0, v1}, 0, 1.0f, 0);
  std::vector<u32> ve;
  e.stub(ax_set::Ve, "AXSetVoiceVe", 2, [&](rt::Cpu& c) { ve.push_back(rt::read32(c, c.regs.gpr[4])); });
  for (u32 frame = 0; frame < 12; ++frame) e.call(VolumeEnvelope);
  std::vector<i32> expected;
  for (u32 f = 0; f < 10; ++f) expected.insert(expected.end(), {20, 20});
  expected.insert(expected.end(), {4, 4, 0, 0});
  EXPECT_EQ(e.deltas(), expected) << "each frame's delta to both voices";
  EXPECT_EQ(ve, (std::vector<u32>{0x7FFF0000, 0x7FFF0000}));
  EXPECT_EQ(e.half(node(2) + kAxVolume), 32767u);
  EXPECT_EQ(e.word(kEnvHead), 0u);
  EXPECT_NE(e.word(node(2) + kHandle), 0u) << "nothing to complete";
}

TEST(TUL_SynthSFXVolumeEnvelope, CompletesAStopAtSilenceInTheSameStep) {
  Env e;
  const u32 v = e.voice(4);
  e.listed(4, 0x800, {v}, 0x01, 1.0f, 0);
  e.call(VolumeEnvelope);
  EXPECT_EQ(e.deltas(), (std::vector<i32>{0}));
  EXPECT_EQ(e.trace_of({"AXSetVoiceVe", "AXFreeVoice"}),
            (Lines{on("AXSetVoiceVe", v, testing::kStackTop - 116), on("AXFreeVoice", v)}));
  EXPECT_EQ(e.word(node(4) + kHandle), 0u);
}

TEST(TUL_SynthSFXVolumeEnvelope, CompletesAPauseOnceAndTellsTheDriver) {
  struct Case {
    const char* what;
    u8 flags, kind;
    u8 after;
    u32 pitch_calls;
    bool told;
  };
  const Case cases[] = {
      {"a sound effect", 0x02, 1, 0x06, 2, true},
      {"streamed music", 0x02, 2, 0x06, 2, false},
      {"already paused", 0x06, 1, 0x06, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env e;
    e.set_u32(kPauseCb, kPauseFn | 2);
    e.listed(6, 0x900, {e.voice(6), e.voice(7)}, c.flags, 1.0f, 0);
    e.set_u8(node(6) + kKind, c.kind);
    e.call(VolumeEnvelope);
    EXPECT_EQ(e.byte(node(6) + kFlags), c.after);
    EXPECT_EQ(e.fx.calls_to(UpdatePitch).size(), c.pitch_calls) << "once per voice";
    EXPECT_EQ(e.trace_of({"Paused"}), c.told ? Lines{on("Paused", 0x906)} : Lines{});
    EXPECT_EQ(e.word(kEnvHead), 0u);
    EXPECT_NE(e.word(node(6) + kHandle), 0u);
  }
}

TEST(TUL_SynthSFXVolumeEnvelope, KeepsANodeWhileAFaderMovesUnlessItIsAudible) {
  struct Case {
    const char* what;
    u32 frames0;
    f32 current0, target0;
    u32 group_frames;
    u16 ax_volume;
    bool stays, settles;
  };
  const Case cases[] = {
      {"its group fader moving at full volume", 0, 1.0f, 1.0f, 4, 32767, true, false},
      {"a node fader moving at silence", 3, 0.0f, 0.0f, 0, 0, true, true},
      {"nothing moving", 0, 1.0f, 1.0f, 0, 32767, false, true},
      {"a fader landing this frame", 1, 0.3f, 1.0f, 0, 32767, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env e;
    e.listed(9, 0xA00, {e.voice(9)}, 0, 1.0f, c.ax_volume);
    e.set_f32(node(9) + kFader0, c.current0);
    e.set_f32(node(9) + kFader0 + 4, c.target0);
    e.set_u32(node(9) + kFader0 + 8, c.frames0);
    e.set_u8(node(9) + kGroup, 5);
    e.set_u32(kGroupFaders + 60 + 8, c.group_frames);
    e.set_u32(kFaderMask, c.group_frames ? 0x20 : 0);
    e.call(VolumeEnvelope);
    EXPECT_EQ(e.deltas(), (std::vector<i32>{0}));
    EXPECT_EQ(e.word(kEnvHead) != 0, c.stays);
    EXPECT_EQ(e.byte(node(9) + kInEnvList), c.stays ? 1u : 0u);
    EXPECT_EQ(e.fx.calls_to(ax_set::Ve).size(), c.settles ? 1u : 0u);
    EXPECT_EQ(e.f32_at(node(9) + kFader0), c.target0) << "frames 1 lands on the target";
  }
}

// The target volume's conversion saturates and turns a NaN into 0x80000000,
// which is far below any AX volume: the ramp goes down, not to a settle.
TEST(TUL_SynthSFXVolumeEnvelope, ASaturatedOrNaNTargetRampsAtFullStep) {
  struct Case {
    const char* what;
    u32 fader;  // bits of fader 0's current (fader 1's is 1.0)
    i32 delta;
    u16 ax_after;
  };
  const Case cases[] = {
      {"a NaN fader", 0x7FC00000, -20, u16(-3200)},
      {"a negative NaN fader", 0xFFC00001, -20, u16(-3200)},
      {"an infinite fader", 0x7F800000, 20, 3200},
      {"a far negative fader", 0xE0000000, -20, u16(-3200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env e;
    const u32 v = e.voice(8);
    e.listed(8, 0x800, {v}, 0, 1.0f, 0);
    e.set_u32(node(8) + kFader0, c.fader);
    e.call(VolumeEnvelope);
    EXPECT_EQ(e.deltas(), (std::vector<i32>{c.delta}));
    EXPECT_EQ(e.half(node(8) + kAxVolume), c.ax_after);
    EXPECT_EQ(e.word(kEnvHead), node(8)) << "still ramping";
    EXPECT_TRUE(e.fx.calls_to(ax_set::Ve).empty());
  }
}

TEST(TUL_SynthSFXVolumeEnvelope, DropsDeadNodesAndMovesTheGroupFaders) {
  Env e;
  e.listed(1, 0x800, {e.voice(1)}, 0, 1.0f, 32767);
  e.listed(2, 0x800, {e.voice(2)}, 0, 1.0f, 32767);
  e.set_u32(node(2) + kHandle, 0);
  e.listed(3, 0x800, {e.voice(3)}, 0, 1.0f, 32767);
  e.set_u32(node(3) + kHandle, 0xFFFFFFFF);
  e.set_u32(kFaderMask, 0x8004);
  e.set_f32(kGroupFaders + 24 + 4, 0.25f);  // group 2: frames 0, jumps
  e.set_u32(kGroupFaders + 180 + 8, 4);     // group 15: four steps from 1.0 to 0.0
  e.set_f32(kGroupFaders + 180 + 4, 0.0f);
  e.call(VolumeEnvelope);
  EXPECT_EQ(e.word(kEnvHead), 0u) << "the dead nodes leave; node 1 settled";
  EXPECT_EQ(e.byte(node(2) + kInEnvList), 0u);
  EXPECT_EQ(e.byte(node(3) + kInEnvList), 0u);
  EXPECT_EQ(e.fx.calls_to(ax_set::VeDelta).size(), 1u) << "no call on the dead nodes' voices";
  EXPECT_EQ(e.f32_at(kGroupFaders + 24), 0.25f);
  EXPECT_EQ(e.f32_at(kGroupFaders + 180), 0.75f) << "(3 x 1) / 4 + 0 / 4";
  EXPECT_EQ(e.word(kGroupFaders + 180 + 8), 3u);
  EXPECT_EQ(e.word(kFaderMask), 0x8000u);
  EXPECT_EQ(e.r(3), 1u) << "as OSRestoreInterrupts left it";
}

// ---- Mix ------------------------------------------------------------------------------

struct Mix : Synth {
  Mix() {
    for (u32 i = 0; i < 128; ++i) set_u8(kItdTable + i, u8(1 + i / 4));
    stub(ax_set::Mix, "AXSetVoiceMix", 2, [this](rt::Cpu& c) {
      std::vector<u16> words;
      for (u32 i = 0; i < 6; ++i) words.push_back(rt::read16(c, c.regs.gpr[4] + 4 * i));
      records.push_back(words);
    });
  }
  void node_(u32 i, std::vector<u32> voices, u8 pan, f32 m0, f32 m1, f32 m2) {
    live(i, 0x100, voices);
    set_u8(node(i) + kPan, pan);
    set_f32(node(i) + kMix, m0);
    set_f32(node(i) + kMix + 4, m1);
    set_f32(node(i) + kMix + 8, m2);
  }
  std::vector<std::vector<u16>> records;  // main L, main R, A L, A R, B L, B R at each AXSetVoiceMix
};

TEST(TUL_SynthSFXUpdateMix, DerivesTheGainsFromThePan) {
  struct Case {
    const char* what;
    u32 mode;
    u8 pan;
    u16 left, right;
  };
  const Case cases[] = {
      {"stereo, pan 0", 1, 0, 32767, 0},
      {"stereo, pan 255", 1, 255, 0, 32767},
      {"mono, pan 0", 0, 0, 23169, 23169},
      {"mono, pan 200", 0, 200, 23169, 23169},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mix m;
    m.set_u32(kSoundMode, c.mode);
    m.node_(3, {m.voice(3)}, c.pan, 1.0f, 0.5f, 0.0f);
    m.call(UpdateMix, {node(3), 1});
    ASSERT_EQ(m.records.size(), 1u);
    EXPECT_EQ(m.records[0],
              (std::vector<u16>{c.left, c.right, u16(i32(c.left * 0.5f)), u16(i32(c.right * 0.5f)), 0, 0}));
    for (u32 i = 0; i < 9; ++i) EXPECT_EQ(m.word(kMixRecord + 4 * i), 0u) << "the record is left zero";
  }
}

TEST(TUL_SynthSFXUpdateMix, KeepsOnlyTheLow16BitsOfLargeAndNegativeLevels) {
  Mix m;
  m.set_u32(kSoundMode, 1);
  m.node_(3, {m.voice(3)}, 0, 3.0f, -0.5f, 2.0f);
  m.call(UpdateMix, {node(3), 1});
  EXPECT_EQ(m.records, (std::vector<std::vector<u16>>{{u16(98301), 0, u16(-16383), 0, u16(65534), 0}}));
  // Past the word's range the conversion saturates; a NaN (also 0 x infinity on
  // the silent side) gives 0x80000000, whose low half is 0.
  m.records.clear();
  m.node_(3, {m.voice(3)}, 0, std::bit_cast<f32>(0x7FC00000u), std::numeric_limits<f32>::infinity(), 1.0e10f);
  m.call(UpdateMix, {node(3), 1});
  EXPECT_EQ(m.records, (std::vector<std::vector<u16>>{{0, 0, 0xFFFF, 0, 0xFFFF, 0}}));
  m.records.clear();
  m.node_(3, {m.voice(3)}, 0, -1.0e10f, -std::numeric_limits<f32>::infinity(), -0.0f);
  m.call(UpdateMix, {node(3), 1});
  EXPECT_EQ(m.records, (std::vector<std::vector<u16>>{{0, 0, 0, 0, 0, 0}}));
}

TEST(TUL_SynthSFXUpdateMix, SplitsTwoVoicesLeftAndRightOrHalvesThemInMono) {
  {
    Mix m;
    m.set_u32(kSoundMode, 1);
    m.node_(3, {m.voice(3), m.voice(4)}, 0, 1.0f, 0.5f, 0.25f);
    m.call(UpdateMix, {node(3), 1});
    EXPECT_EQ(m.records, (std::vector<std::vector<u16>>{{32767, 0, 16383, 0, 8191, 0}, {0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(m.trace_of({"AXSetVoiceMix"}),
              (Lines{on("AXSetVoiceMix", ax::voice(3), kMixRecord), on("AXSetVoiceMix", ax::voice(4), kMixRecord)}));
  }
  {
    Mix m;
    m.set_u32(kSoundMode, 0);
    m.node_(3, {m.voice(3), m.voice(4)}, 77, 1.0f, 0.5f, 0.25f);
    m.call(UpdateMix, {node(3), 1});
    const u16 g = 11584;  // 23169.767578125 / 2
    EXPECT_EQ(m.records,
              (std::vector<std::vector<u16>>{{g, g, 5792, 5792, 2896, 2896}, {g, g, 5792, 5792, 2896, 2896}}));
  }
}

TEST(TUL_SynthSFXUpdateMix, SteersTheTimeDelayShiftsOfEachVoice) {
  struct Case {
    const char* what;
    u32 mode;
    u8 pan;
    u16 itd;   // the first voice's ITD switch
    u32 sync;  // its sync flags
    u32 setup;
    Lines calls;
    u16 current_first, current_second, target_first, target_second;
  };
  const u32 v = ax::voice(3);
  const Case cases[] = {
      {"pan 127: the first shift from entry 0", 1, 127, 0, 0, 0, {on("AXSetVoiceItdOn", v)}, 1, 0, 1, 0},
      {"pan 128: the second shift from entry 0", 1, 128, 0, 0, 0, {on("AXSetVoiceItdOn", v)}, 0, 1, 0, 1},
      {"pan 0 while setting up", 1, 0, 0, 0, 0, {on("AXSetVoiceItdOn", v)}, 32, 0, 32, 0},
      {"an update leaves the current shifts", 1, 0, 0, 0, 1, {on("AXSetVoiceItdOn", v)}, 0, 0, 32, 0},
      {"ITD on already: only the targets",
       1,
       255,
       1,
       0,
       1,
       {fmt::format("AXSetVoiceItdTarget({:X}, 0, 20)", v)},
       0,
       0,
       0,
       0},
      {"ITD on with a full update pending", 1, 255, 1, 0x20, 1, {on("AXSetVoiceItdOn", v)}, 0, 0, 0, 32},
      {"mono with ITD on: targets 0", 0, 255, 1, 0, 1, {fmt::format("AXSetVoiceItdTarget({:X}, 0, 0)", v)}, 0, 0, 0, 0},
      {"mono without ITD: nothing", 0, 255, 0, 0, 1, {}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mix m;
    m.set_u32(kSoundMode, c.mode);
    m.node_(3, {m.voice(3)}, c.pan, 1.0f, 0.0f, 0.0f);
    m.set_u16(v + 0x16E, c.itd);
    m.set_u32(v + kVoiceSync, c.sync);
    m.stub(ax_set::ItdOn, "AXSetVoiceItdOn", 1, [](rt::Cpu& cpu) {
      const u32 voice = cpu.regs.gpr[3];
      rt::write16(cpu, voice + 0x16E, 1);
      for (const u32 off : {0x174u, 0x176u, 0x178u, 0x17Au}) rt::write16(cpu, voice + off, 0);
    });
    m.call(UpdateMix, {node(3), c.setup});
    EXPECT_EQ(m.trace_of({"AXSetVoiceItdOn", "AXSetVoiceItdTarget"}), c.calls);
    EXPECT_EQ((std::vector<u16>{m.half(v + 0x174), m.half(v + 0x176), m.half(v + 0x178), m.half(v + 0x17A)}),
              (std::vector<u16>{c.current_first, c.current_second, c.target_first, c.target_second}));
  }
}

TEST(TUL_SynthSFXUpdateMix, TheSecondVoiceFollowsTheFirstVoicesSwitch) {
  Mix m;
  m.set_u32(kSoundMode, 0);
  m.node_(3, {m.voice(3), m.voice(4)}, 0, 1.0f, 0.0f, 0.0f);
  m.set_u16(ax::voice(3) + 0x16E, 1);
  m.set_u16(ax::voice(4) + 0x16E, 0);
  m.call(UpdateMix, {node(3), 1});
  EXPECT_EQ(m.trace_of({"AXSetVoiceItdOn", "AXSetVoiceItdTarget"}),
            (Lines{fmt::format("AXSetVoiceItdTarget({:X}, 0, 0)", ax::voice(3)), on("AXSetVoiceItdOn", ax::voice(4))}));
}

TEST(TUL_SynthSFXSetMixAndPan, ChangeALiveNodeAndRemixIt) {
  Synth s;
  s.stub(UpdateMix, "TUL_SynthSFXUpdateMix", 2);
  s.live(5, 0x200, {s.voice(5)}, 0x07);
  s.call_f(SetMix, {0x205}, {0.5, 0.25 + std::ldexp(1.0, -40), 2.0});
  EXPECT_EQ((std::vector<f32>{s.f32_at(node(5) + kMix), s.f32_at(node(5) + kMix + 4), s.f32_at(node(5) + kMix + 8)}),
            (std::vector<f32>{0.5f, 0.25f, 2.0f}));
  s.call(SetPan, {0x205, 0x1AB});
  EXPECT_EQ(s.byte(node(5) + kPan), 0xABu);
  EXPECT_EQ(s.trace(), (Lines{on("TUL_SynthSFXUpdateMix", node(5), 1), on("TUL_SynthSFXUpdateMix", node(5), 1)}))
      << "also for a node that stops or pauses";
  s.clear_trace();
  EXPECT_TRUE(s.call(SetPan, {0x245, 1}).empty());
  EXPECT_TRUE(s.call_f(SetMix, {0}, {1, 1, 1}).empty());
  EXPECT_TRUE(s.trace().empty());
}

TEST(TUL_SynthSFXUpdateVolume, QueuesANodeOnceAndNeverAStream) {
  Synth s;
  s.set_u32(kEnvHead, node(9));
  s.live(4, 0x200, {s.voice(4)});
  EXPECT_EQ(s.call(UpdateVolume, {node(4)}),
            (Lines{w8(node(4) + kInEnvList, 1), w32(node(4) + kEnvNext, node(9)), w32(kEnvHead, node(4))}));
  EXPECT_EQ(s.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
  EXPECT_TRUE(s.call(UpdateVolume, {node(4)}).empty()) << "already listed";
  s.live(6, 0x200, {s.voice(6)}, 0x08);
  EXPECT_TRUE(s.call(UpdateVolume, {node(6)}).empty()) << "a stream node";
}

// ---- Lockstep -------------------------------------------------------------------------

void host_disable(rt::Cpu& c) { c.regs.gpr[3] = 1; }
void host_nothing(rt::Cpu&) {}
// AXSetVoiceMix and AXSetVoiceVe copy their records into the voice, as the
// voice library does, so that what the records held at the call shows.
void host_set_mix(rt::Cpu& c) {
  for (u32 i = 0; i < 18; ++i) rt::write16(c, c.regs.gpr[3] + 0x14A + 2 * i, rt::read16(c, c.regs.gpr[4] + 2 * i));
}
void host_set_ve(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x19C, rt::read32(c, c.regs.gpr[4])); }
// AXSetVoiceItdOn as the voice library does it: the switch on, the shifts 0.
void host_itd_on(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3];
  rt::write16(c, v + 0x16E, 1);
  for (const u32 off : {0x174u, 0x176u, 0x178u, 0x17Au}) rt::write16(c, v + off, 0);
  rt::write32(c, v + kVoiceSync, (rt::read32(c, v + kVoiceSync) & ~0x40u) | 0x20);
}

class MixBench {
 public:
  MixBench() {
    bench_.load(guest_code_sub13_synth_mix());
    bench_.register_unit("tulcore/baselib/synth");
    bench_.register_port(os::OSDisableInterrupts, host_disable, rt::return_kind::r3);
    bench_.register_port(os::OSRestoreInterrupts, host_nothing, rt::return_kind::r3);
    for (const u32 f : {ax_set::VeDelta, ax::FreeVoice, ax_set::ItdTarget, UpdatePitch, kPauseFn})
      bench_.register_port(f, host_nothing, rt::return_kind::none);
    bench_.register_port(ax_set::Mix, host_set_mix, rt::return_kind::none);
    bench_.register_port(ax_set::Ve, host_set_ve, rt::return_kind::none);
    bench_.register_port(ax_set::ItdOn, host_itd_on, rt::return_kind::none);
    for (u32 i = 0; i < 64; ++i) w32(ax::voice(i) + kVoiceIndex, i);
    for (u32 i = 0; i < 128; ++i) rt::write8(cpu(), kItdTable + i, u8(3 + i / 3));
    f32w(kMaster, 0.9f);
    for (u32 g = 0; g < 16; ++g) {
      f32w(kGroupFaders + 12 * g, 1.0f - 0.03f * g);
      f32w(kGroupFaders + 12 * g + 4, 1.0f - 0.03f * g);
    }
    w32(kPauseCb, kPauseFn);
  }
  rt::Cpu& cpu() { return bench_.cpu(); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    SCOPED_TRACE(what);
    u32 i = 3;
    for (const u32 a : args) cpu().regs.gpr[i++] = a;
    const testing::CheckResult r = bench_.check(addr);
    EXPECT_EQ(r.checks, ++checks_[addr]);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
  void w32(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  void w16(u32 at, u16 v) { rt::write16(cpu(), at, v); }
  void w8(u32 at, u8 v) { rt::write8(cpu(), at, v); }
  void f32w(u32 at, f32 v) { rt::write32(cpu(), at, std::bit_cast<u32>(v)); }
  u32 r32(u32 at) { return rt::read32(cpu(), at); }
  // Node i with one or two voices, faders moving from `from` to `to` over
  // `frames` steps, on the envelope list's head.
  void node_(u32 i, u32 voices, u8 flags, u8 group, f32 from, f32 to, u32 frames, u16 ax_volume) {
    const u32 n = node(i);
    w32(n + kHandle, 0x1000 + i);
    w8(n + kFlags, flags);
    w8(n + kVoiceCount, u8(voices));
    w8(n + kGroup, group);
    w32(n + kVoices, ax::voice(i));
    w32(n + kVoices + 4, voices == 2 ? ax::voice(i + 32) : 0);
    w8(n + kKind, 1);
    f32w(n + kFader0, from);
    f32w(n + kFader0 + 4, to);
    w32(n + kFader0 + 8, frames);
    f32w(n + kFader1, to);
    f32w(n + kFader1 + 4, from);
    w32(n + kFader1 + 8, frames / 2);
    w16(n + kAxVolume, ax_volume);
    w8(n + kInEnvList, 1);
    w32(n + kEnvNext, r32(kEnvHead));
    w32(kEnvHead, n);
  }

 private:
  testing::LockstepBench bench_;
  std::map<u32, u64> checks_;
};

TEST(SynthEnvelopeLockstep, FadesRampsStopsAndPausesOverManyFrames) {
  for (const u8 mode : kFpModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    FpModeScope scope(mode);
    MixBench b;
    b.node_(1, 1, 0, 0, 0.0f, 1.0f, 37, 0);
    b.node_(2, 2, 0x01, 3, 1.0f, 1.0f, 0, 32767);
    b.node_(3, 1, 0x02, 5, 0.8f, 0.3f, 9, 20000);
    b.node_(4, 2, 0, 15, 0.123f, 0.987f, 1000, 5);
    b.node_(5, 1, 0, 2, 0.7f, 0.0f, 13, 30000);
    b.w32(node(6) + kHandle, 0);
    b.node_(7, 1, 0, 7, 1.0f, 0.5f, 3, 100);
    b.w32(node(7) + kHandle, 0);  // dead: dropped
    b.w32(kFaderMask, 0x8024);
    b.f32w(kGroupFaders + 24 + 4, 0.2f);
    b.w32(kGroupFaders + 24 + 8, 17);
    b.f32w(kGroupFaders + 60 + 4, 0.6f);
    b.w32(kGroupFaders + 60 + 8, 0);
    b.f32w(kGroupFaders + 180 + 4, 0.05f);
    b.w32(kGroupFaders + 180 + 8, 40);
    for (u32 frame = 0; frame < 45; ++frame) b.check(fmt::format("frame {}", frame), VolumeEnvelope, {});
  }
}

TEST(SynthEnvelopeLockstep, NaNAndSaturatedTargetsOverSeveralFrames) {
  for (const u8 mode : kFpModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    FpModeScope scope(mode);
    MixBench b;
    b.node_(1, 1, 0, 0, std::bit_cast<f32>(0x7FC00000u), 1.0f, 0, 0);
    b.node_(2, 2, 0, 4, std::bit_cast<f32>(0xFFC00001u), 0.5f, 5, 30000);
    b.node_(3, 1, 0, 6, std::numeric_limits<f32>::infinity(), 1.0f, 0, 65000);
    b.node_(4, 1, 0, 8, -1.0e30f, 1.0f, 0, 100);
    for (u32 frame = 0; frame < 8; ++frame) b.check(fmt::format("frame {}", frame), VolumeEnvelope, {});
  }
}

TEST(SynthMixLockstep, GainsRecordsAndShiftsForEveryPanInBothModes) {
  for (const u8 mode : kFpModes) {
    FpModeScope scope(mode);
    for (const u32 sound_mode : {0u, 1u}) {
      for (const u32 voices : {1u, 2u}) {
        SCOPED_TRACE(fmt::format("fp mode {}, sound mode {}, {} voices", mode, sound_mode, voices));
        MixBench b;
        b.w32(kSoundMode, sound_mode);
        b.node_(3, voices, 0, 0, 1, 1, 0, 0);
        for (u32 pan = 0; pan < 256; ++pan) {
          b.w8(node(3) + kPan, u8(pan));
          b.f32w(node(3) + kMix, 1.0f - pan / 300.0f);
          b.f32w(node(3) + kMix + 4, pan / 255.0f * 1.5f);
          b.f32w(node(3) + kMix + 8, -0.25f + pan / 1000.0f);
          b.w16(ax::voice(3) + 0x16E, u16(pan % 3 == 0));
          b.w32(ax::voice(3) + kVoiceSync, pan % 7 == 0 ? 0x20 : 0);
          b.check(fmt::format("pan {}", pan), UpdateMix, {node(3), pan % 2});
        }
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub13
