// The voice records and setters: the initialisation of all 64 voices and
// blocks store by store, the default reset, each setter's writes and sync
// bits (the mixer control word in both modes, the address format rule, the
// clears that later setters undo), and the resampling ratio's conversion and
// clamp; on the port fixture.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_audio.h"

namespace korv::game::sub13 {
namespace {

using ax::block;
using ax::voice;
// Runs the ported voice functions on simulated memory and compares the stores they make, in order,
// with lists worked out by hand. The fixture stubs the functions they call and plants the call
// sites; a test then seeds memory or registers, makes the call and reads back the stores, the
// trace of stubbed calls and the registers. The setters share one sync word per voice, so many
// tests start it with bits already set, to tell a bit that is added from one that is cleared.
constexpr u32 kMaxDspCycles = 0x804D7580, kRecDspCycles = 0x804D7584, kNumVoices = 0x804D7588;
constexpr u32 kClMode = 0x804D7534;
constexpr u32 kRecord = 0x80630000;  // a caller's argument record
constexpr u32 kScale = 0x804DE358;   // the ratio's scale, r2 - 5768
constexpr u32 kSync = 28, kDepop = 32;

// Plants the callees of each function in call order. SetVoiceSrcRatio lists the conversion twice
// because it converts at two sites, both between the interrupt disable and the restore; the other
// setters have only that pair.
struct Vpb : Audio {
  Vpb() : Audio({"vessark/ax/AXVPB"}) {
    stub(os::DCFlushRange, "DCFlushRange", 2);
    stub(ax::PushFreeStack, "__AXPushFreeStack", 1);
    // Truncates and saturates: zero or below gives 0, and 2^32 or more gives 0xFFFFFFFF. The ratio
    // test's 1e30 relies on the upper limit to arrive as a large integer that the port then
    // clamps.
    stub(os::cvt_fp2unsigned, "__cvt_fp2unsigned", 0, [](rt::Cpu& c) {
      const f64 x = c.regs.fpr[1].ps0;
      c.regs.gpr[3] = x <= 0 ? 0 : x >= 4294967296.0 ? 0xFFFFFFFF : u32(x);
    });
    const u32 disable = os::OSDisableInterrupts, restore = os::OSRestoreInterrupts;
    std::vector<sub8::CallSites> sites{
        {ax::VPBInit, {ax::PushFreeStack, os::DCFlushRange}},
        {ax::SetVoiceSrcRatio, {disable, os::cvt_fp2unsigned, os::cvt_fp2unsigned, restore}}};
    for (const u32 setter :
         {ax::SetVoiceState, ax::SetVoiceMix, ax::SetVoiceItdOn, ax::SetVoiceItdTarget, ax::SetVoiceVe,
          ax::SetVoiceVeDelta, ax::SetVoiceAddr, ax::SetVoiceLoop, ax::SetVoiceLoopAddr, ax::SetVoiceEndAddr,
          ax::SetVoiceCurrentAddr, ax::SetVoiceAdpcm, ax::SetVoiceSrc, ax::SetVoiceAdpcmLoop})
      sites.push_back({setter, {disable, restore}});
    plant(sites);
    set_f32(kScale, 65536.0f);
  }
  void record(const std::vector<u16>& halves) {
    for (u32 i = 0; i < halves.size(); ++i) set_u16(kRecord + 2 * i, halves[i]);
  }
};

constexpr u32 V = voice(5);
std::string sync(u32 value) { return w32(V + kSync, value); }

TEST(AXGetNumVoicesAndPBs, GiveTheCountAndTheBlocks) {
  Vpb v;
  v.set_u32(kNumVoices, 17);
  v.call(ax::GetNumVoices);
  EXPECT_EQ(v.r(3), 17u);
  v.call(ax::GetPBs);
  EXPECT_EQ(v.r(3), 0x804B09E0u);
}

// 0xA4 holds 0x4 and 0x20, the bits that SetVoiceState and SetVoiceItdOn raise, plus 0x80. The
// word at 48 points at offset 52 of the same record. The empty trace shows that the reset does not
// mask interrupts itself.
TEST(AXSetPBDefault, ResetsStateITDSyncAndUpdateStaging) {
  Vpb v;
  EXPECT_EQ(v.call(ax::SetPBDefault, {V}),
            (Lines{w16(V + 326, 0), w16(V + 366, 0), sync(0xA4), w32(V + 40, 0), w32(V + 36, 0), w32(V + 48, V + 52),
                   w16(V + 388, 0), w16(V + 386, 0), w16(V + 384, 0), w16(V + 382, 0), w16(V + 380, 0)}));
  EXPECT_TRUE(v.trace().empty());
}

TEST(AXVPBInit, SetsUpEveryVoiceAndChainsTheBlocks) {
  Vpb v;
  v.set_u32(0x800000F8, 162000000);
  Lines expected{w32(kMaxDspCycles, 405000), w32(kRecDspCycles, 0)};
  // Each clear covers 64 entries: 3072 words are 64 blocks of 192 bytes, 1024 words are 64 areas
  // of 64 bytes, and 8064 words are 64 voice records of 504 bytes. They must come before the
  // per-voice stores, or they would wipe the links.
  for (u32 i = 0; i < 3072; ++i) expected.push_back(w32(ax::kBlocks + 4 * i, 0));
  for (u32 i = 0; i < 1024; ++i) expected.push_back(w32(ax::kItd + 4 * i, 0));
  for (u32 i = 0; i < 8064; ++i) expected.push_back(w32(ax::kVoices + 4 * i, 0));
  for (u32 i = 0; i < 64; ++i) {
    const u32 r = voice(i), b = block(i), t = ax::kItd + 64 * i, u = ax::kUpdates + 256 * i;
    for (const std::string& s : {w32(r + 24, i), w32(r + 48, r + 52), w32(r + 308, t), w16(r + 326, 0), w16(r + 366, 0),
                                 w32(r + kSync, 0xA4), w32(r + 40, 0), w32(r + 36, 0), w32(r + 48, r + 52),
                                 w16(r + 388, 0), w16(r + 386, 0), w16(r + 384, 0), w16(r + 382, 0), w16(r + 380, 0)})
      expected.push_back(s);
    // Voice 63 has no successor, so its next address is zero. Those four stores run in the reverse
    // order of the other voices': block before record, low half before high.
    if (i < 63) {
      // The record keeps a copy of its block from offset 312, so what goes to record offset 312 +
      // n also goes to block offset n; 312 + 192 gives the record's 504 bytes. Addresses are
      // stored as two halfwords, upper half first.
      for (const std::string& s :
           {w16(r + 312, 0x804B), w16(r + 314, u16(b + 192)), w16(b + 0, 0x804B), w16(b + 2, u16(b + 192))})
        expected.push_back(s);
    } else {
      for (const std::string& s : {w16(b + 2, 0), w16(b + 0, 0), w16(r + 314, 0), w16(r + 312, 0)})
        expected.push_back(s);
    }
    for (const std::string& s :
         {w16(r + 316, 0x804B), w16(r + 318, u16(b)), w16(b + 4, 0x804B), w16(b + 6, u16(b)), w16(r + 368, 0x804B),
          w16(r + 370, u16(t)), w16(b + 56, 0x804B), w16(b + 58, u16(t)), w16(r + 390, 0x804B), w16(r + 392, u16(u)),
          w16(b + 78, 0x804B), w16(b + 80, u16(u)), w32(r + 12, 1)})
      expected.push_back(s);
  }
  const Lines stores = v.call(ax::VPBInit);
  ASSERT_EQ(stores.size(), expected.size());
  // Stops at the first mismatch, since one missing or extra store would shift those after it. The
  // size assertion above keeps the index inside both lists.
  for (std::size_t i = 0; i < stores.size(); ++i) {
    if (stores[i] != expected[i]) {
      ADD_FAILURE() << "store " << i << ": " << stores[i] << " instead of " << expected[i];
      break;
    }
  }
  Lines trace;
  for (u32 i = 0; i < 64; ++i) trace.push_back(fmt::format("__AXPushFreeStack({:X})", voice(i)));
  trace.push_back("DCFlushRange(804B09E0, 3000)");
  EXPECT_EQ(v.trace(), trace);
  EXPECT_EQ(v.word(ax::kBlocks + 192 * 62), 0x804B0AA0u + 192 * 62) << "block 62 points at block 63";
}

// A signed division would take 0xFFFFFFFF as -1 and give 0; the unsigned one gives 10737418.
TEST(AXVPBInit, DividesTheBusClockUnsigned) {
  Vpb v;
  v.set_u32(0x800000F8, 0xFFFFFFFF);
  v.call(ax::VPBInit);
  EXPECT_EQ(v.word(kMaxDspCycles), 0xFFFFFFFFu / 400);
}

TEST(AXSetVoiceState, StoresTheStateAndAsksForADepopWhenStopping) {
  struct Case {
    u32 state;
    Lines stores;
  };
  // The state is cut to 16 bits before the test for zero, so 0x10000 stores 0 and sets the depop
  // word just as 0 does. The sync word starts at 0x10000, which must survive beside the new 0x4.
  const Case cases[] = {
      {1, {w16(V + 326, 1), sync(0x10004)}},
      {0, {w16(V + 326, 0), sync(0x10004), w32(V + kDepop, 1)}},
      {0x10000, {w16(V + 326, 0), sync(0x10004), w32(V + kDepop, 1)}},
      {2, {w16(V + 326, 2), sync(0x10004)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("state {:#x}", c.state));
    Vpb v;
    v.set_u32(V + kSync, 0x10000);
    EXPECT_EQ(v.call(ax::SetVoiceState, {V, c.state}), c.stores);
    EXPECT_EQ(v.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
  }
}

TEST(AXSetVoiceMix, CopiesTheEighteenHalfwordsAndDerivesTheMixerControl) {
  struct Case {
    const char* what;
    std::vector<u32> nonzero;  // byte offsets in the caller's record
    u16 control_mode0, control_mode4;
  };
  // The record is nine pairs of a volume and its ramp, four bytes per pair. In mode 0, aux A
  // raises 0x1, aux B 0x2, surround 0x4 and a ramp 0x8, so everything gives 0xF. In mode 4, aux B
  // raises 0x10 instead, the volumes at 24, 28 and 32 raise nothing, and the ramps at 26 and 30
  // are ignored while the one at 34 still counts, so everything gives 0x1 + 0x8 + 0x10 = 0x19.
  const Case cases[] = {
      {"all zero", {}, 0, 0},
      {"main volumes only", {0, 4}, 0, 0},
      {"aux A left", {8}, 0x1, 0x1},
      {"aux A right", {12}, 0x1, 0x1},
      {"aux B", {16}, 0x2, 0x10},
      {"aux B right", {20}, 0x2, 0x10},
      {"surround", {24, 28, 32}, 0x4, 0},
      {"main left ramp", {2}, 0x8, 0x8},
      {"pair 6's ramp", {26}, 0x8, 0},
      {"pair 7's ramp", {30}, 0x8, 0},
      {"pair 8's ramp", {34}, 0x8, 0x8},
      {"everything", {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34}, 0xF, 0x19},
  };
  for (const Case& c : cases) {
    for (const u32 mode : {0u, 4u}) {
      SCOPED_TRACE(fmt::format("{}, mode {}", c.what, mode));
      Vpb v;
      v.set_u32(kClMode, mode);
      std::vector<u16> rec(18, 0);
      for (const u32 off : c.nonzero) rec[off / 2] = u16(0x1000 + off);
      v.record(rec);
      Lines expected;
      for (u32 i = 0; i < 18; ++i) expected.push_back(w16(V + 330 + 2 * i, rec[i]));
      expected.push_back(w16(V + 324, mode == 4 ? c.control_mode4 : c.control_mode0));
      expected.push_back(sync(0x12));
      EXPECT_EQ(v.call(ax::SetVoiceMix, {V, kRecord}), expected);
    }
  }
}

TEST(AXSetVoiceSetters, WriteTheirFieldsThenTheirSyncBits) {
  struct Case {
    const char* what;
    u32 fn, r4, r5;
    std::vector<u16> record;
    Lines stores;
  };
  const u32 s0 = 0x80000001;  // sync bits already set
  const Case cases[] = {
      {"ItdOn",
       ax::SetVoiceItdOn,
       0,
       0,
       {},
       {w16(V + 366, 1), w16(V + 378, 0), w16(V + 376, 0), w16(V + 374, 0), w16(V + 372, 0), sync(s0),
        sync(s0 | 0x20)}},
      {"ItdTarget",
       ax::SetVoiceItdTarget,
       0x12345,
       0xFFFF0007,
       {},
       {w16(V + 376, 0x2345), w16(V + 378, 7), sync(s0 | 0x40)}},
      {"Ve",
       ax::SetVoiceVe,
       kRecord,
       0,
       {0x7FFF, 0xFFEC},
       {w16(V + 412, 0x7FFF), w16(V + 414, 0xFFEC), sync(s0 | 0x200)}},
      {"VeDelta", ax::SetVoiceVeDelta, 0xFFFFFFEC, 0, {}, {w16(V + 414, 0xFFEC), sync(s0 | 0x400)}},
      {"Loop", ax::SetVoiceLoop, 1, 0, {}, {w16(V + 422, 1), sync(s0 | 0x2000)}},
      {"LoopAddr",
       ax::SetVoiceLoopAddr,
       0x0012ABCD,
       0,
       {},
       {w16(V + 426, 0x0012), w16(V + 428, 0xABCD), sync(s0 | 0x4000)}},
      {"EndAddr",
       ax::SetVoiceEndAddr,
       0xFEDC3210,
       0,
       {},
       {w16(V + 430, 0xFEDC), w16(V + 432, 0x3210), sync(s0 | 0x8000)}},
      {"CurrentAddr",
       ax::SetVoiceCurrentAddr,
       0x00020040,
       0,
       {},
       {w16(V + 434, 0x0002), w16(V + 436, 0x0040), sync(s0 | 0x10000)}},
      {"AdpcmLoop",
       ax::SetVoiceAdpcmLoop,
       kRecord,
       0,
       {0x0017, 0xFFFE, 0x0003},
       {w16(V + 492, 0x0017), w16(V + 494, 0xFFFE), w16(V + 496, 0x0003), sync(s0 | 0x100000)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vpb v;
    // ItdOn starts with ItdTarget's 0x40 pending, so its first sync store shows that bit cleared
    // and its second shows 0x20 added.
    v.set_u32(V + kSync, c.fn == ax::SetVoiceItdOn ? s0 | 0x40 : s0);
    v.record(c.record);
    EXPECT_EQ(v.call(c.fn, {V, c.r4, c.r5}), c.stores);
    EXPECT_EQ(v.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
  }
}

TEST(AXSetVoiceAdpcmAndSrc, CopyTheirRecords) {
  {
    Vpb v;
    std::vector<u16> rec;
    for (u16 i = 0; i < 20; ++i) rec.push_back(u16(0xA000 + i));
    v.record(rec);
    Lines expected;
    for (u32 i = 0; i < 10; ++i)
      expected.push_back(w32(V + 438 + 4 * i, (u32(0xA000 + 2 * i) << 16) | (0xA001 + 2 * i)));
    expected.push_back(sync(0x20000));
    EXPECT_EQ(v.call(ax::SetVoiceAdpcm, {V, kRecord}), expected);
  }
  {
    Vpb v;
    // SetVoiceSrc also writes the ratio at 478 and 480, so it drops SetVoiceSrcRatio's pending
    // 0x80000 before raising its own 0x40000. The unrelated 0x1 stays.
    v.set_u32(V + kSync, 0x80001);
    v.record({1, 0x8000, 3, 4, 5, 6, 7});
    EXPECT_EQ(v.call(ax::SetVoiceSrc, {V, kRecord}),
              (Lines{w16(V + 478, 1), w16(V + 480, 0x8000), w16(V + 482, 3), w16(V + 484, 4), w16(V + 486, 5),
                     w16(V + 488, 6), w16(V + 490, 7), sync(0x1), sync(0x40001)}));
  }
}

TEST(AXSetVoiceAddr, CopiesTheAddressesAndResetsTheDecoderForFormats10And25) {
  struct Case {
    u16 format;
    u32 gain_word;  // 0: the decoder copy is left alone
  };
  for (const Case& c : {Case{0, 0}, Case{10, 0x08000000}, Case{25, 0x01000000}, Case{9, 0}}) {
    SCOPED_TRACE(fmt::format("format {}", c.format));
    Vpb v;
    // 0x1E000 joins the bits of Loop, LoopAddr, EndAddr and CurrentAddr. SetVoiceAddr rewrites the
    // fields of all four, so it clears their bits, while 0x100 must remain.
    v.set_u32(V + kSync, 0x1E000 | 0x100);
    v.record({1, c.format, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006});
    Lines expected{w32(V + 422, 0x00010000u | c.format), w32(V + 426, 0x00010002), w32(V + 430, 0x00030004),
                   w32(V + 434, 0x00050006)};
    // These ten words cover the same 40 bytes from 438 that SetVoiceAdpcm fills. The gain is the
    // upper halfword: 0x0800 for format 10, 0x0100 for 25.
    if (c.gain_word) {
      for (u32 i = 0; i < 8; ++i) expected.push_back(w32(V + 438 + 4 * i, 0));
      expected.push_back(w32(V + 470, c.gain_word));
      expected.push_back(w32(V + 474, 0));
    }
    expected.push_back(sync(0x100));
    // Adds this setter's 0x1000 and SetVoiceAdpcm's 0x20000, for formats 0 and 9 too, where the
    // decoder copy is left alone.
    expected.push_back(sync(0x21100));
    EXPECT_EQ(v.call(ax::SetVoiceAddr, {V, kRecord}), expected);
  }
}

TEST(AXSetVoiceSetters, LaterSettersUndoEarlierBitsOfTheSameFrame) {
  struct Case {
    const char* what;
    std::vector<std::pair<u32, std::vector<u32>>> calls;
    u32 sync;
  };
  // The order matters where one setter covers another's fields. Addr raises 0x21000 and a later
  // Loop adds 0x2000, giving 0x23000; the other way round, Addr clears Loop's bit and 0x21000 is
  // left.
  const Case cases[] = {
      {"ItdTarget then ItdOn", {{ax::SetVoiceItdTarget, {V, 3, 4}}, {ax::SetVoiceItdOn, {V}}}, 0x20},
      {"ItdOn then ItdTarget", {{ax::SetVoiceItdOn, {V}}, {ax::SetVoiceItdTarget, {V, 3, 4}}}, 0x60},
      {"Addr then Loop", {{ax::SetVoiceAddr, {V, kRecord}}, {ax::SetVoiceLoop, {V, 1}}}, 0x23000},
      {"Loop then Addr", {{ax::SetVoiceLoop, {V, 1}}, {ax::SetVoiceAddr, {V, kRecord}}}, 0x21000},
      {"SrcRatio then Src", {{ax::SetVoiceSrcRatio, {V}}, {ax::SetVoiceSrc, {V, kRecord}}}, 0x40000},
      {"Src then SrcRatio", {{ax::SetVoiceSrc, {V, kRecord}}, {ax::SetVoiceSrcRatio, {V}}}, 0xC0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vpb v;
    v.set_u16(V + 376, 0x1111);
    for (const auto& [fn, args] : c.calls) {
      for (u32 i = 0; i < args.size(); ++i) v.cpu().regs.gpr[3 + i] = args[i];
      v.cpu().regs.fpr[1] = {1.0, 1.0};
      v.call(fn);
    }
    EXPECT_EQ(v.word(V + kSync), c.sync);
    if (c.calls.back().first == ax::SetVoiceItdOn) {
      EXPECT_EQ(v.half(V + 376), 0u) << "the targets written by the first call are zeroed";
    }
  }
}

TEST(AXSetVoiceSrcRatio, ConvertsTheScaledRatioAndClampsItAt4) {
  struct Case {
    f64 ratio;
    u16 integer, fraction;
  };
  // Ratios that are singles already, so the product is exact before its rounding.
  const Case cases[] = {{1.5, 1, 0x8000},
                        {4.0, 4, 0},
                        {5.0, 4, 0},
                        {0x3FFFF / 65536.0, 3, 0xFFFF},
                        {f64(f32(0.000015)), 0, 0},
                        {0.0, 0, 0},
                        {f64(f32(1.0 / 3.0)), 0, 0x5555},
                        {f64(f32(1e30)), 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("ratio {}", c.ratio));
    Vpb v;
    v.set_u32(V + kSync, 0x40000);
    v.cpu().regs.fpr[1] = {c.ratio, 0.75};
    v.cpu().regs.fpr[31] = {-2.5, -3.5};
    EXPECT_EQ(v.call(ax::SetVoiceSrcRatio, {V}),
              (Lines{w16(V + 478, c.integer), w16(V + 480, c.fraction), sync(0xC0000)}));
    const f64 product = f64(f32(65536.0 * c.ratio));
    const std::vector<testing::StubCall> cvt = v.fx.calls_to(os::cvt_fp2unsigned);
    ASSERT_EQ(cvt.size(), 2u);
    EXPECT_EQ(cvt[0].f[0], product);
    EXPECT_EQ(cvt[1].f[0], product);
    EXPECT_EQ(v.sites(ax::SetVoiceSrcRatio, os::cvt_fp2unsigned), (std::vector<u32>{0, 1}))
        << "the kept result's, then the compared one's";
    EXPECT_EQ(v.trace_of({"OSDisableInterrupts", "OSRestoreInterrupts"}),
              (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
    EXPECT_EQ(v.cpu().regs.fpr[31].ps0, -2.5) << "f31 restored from its save slot";
    // A single-precision result fills both halves of f31, but the 64-bit save and reload carry
    // only the first, so the product stays behind in the second.
    EXPECT_EQ(v.cpu().regs.fpr[31].ps1, product) << "only the first half is reloaded";
  }
}

TEST(AXSetVoiceSrcRatio, SavesTheRegistersItUsesAsItsPrologueDoes) {
  Vpb v;
  v.cpu().regs.gpr[29] = 0x29292929;
  v.cpu().regs.gpr[30] = 0x30303030;
  v.cpu().regs.gpr[31] = 0x31313131;
  v.cpu().regs.fpr[31] = {-2.5, -3.5};
  v.cpu().regs.fpr[1] = {1.0, 1.0};
  v.call(ax::SetVoiceSrcRatio, {V});
  // The frame is 40 bytes, with the old stack pointer at its bottom and the return address above
  // it, in the caller's frame. The search below looks for each save by address and value and does
  // not check their order.
  const u32 f = testing::kStackTop - 40;
  const Lines& all = v.all_stores();
  for (const std::string& s : {w32(testing::kStackTop + 4, testing::kReturnAddress), w32(f, testing::kStackTop),
                               w64(f + 32, std::bit_cast<u64>(-2.5)), w32(f + 28, 0x31313131), w32(f + 24, 0x30303030),
                               w32(f + 20, 0x29292929)})
    EXPECT_NE(std::find(all.begin(), all.end(), s), all.end()) << s;
  EXPECT_EQ(v.r(29), 0x29292929u);
  EXPECT_EQ(v.r(30), 0x30303030u);
  EXPECT_EQ(v.r(31), 0x31313131u);
  EXPECT_EQ(v.r(1), testing::kStackTop);
}

}  // namespace
}  // namespace korv::game::sub13
