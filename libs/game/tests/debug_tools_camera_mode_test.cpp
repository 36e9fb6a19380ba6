// The camera mode's functions on the port fixture: the three snapshot
// buffers (the first size rounded, nine argument words each), the preload
// cache's scene 10 set between its two calls, the select screens' copies and
// Decides (back out, bank masks, stage choice or back to character select),
// the match start record's bits, hooks and players with the saved rules'
// bit cleared only after the copy, and the match Decide on the versus exit
// record. The copies are checked in memory, however they are made.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "debug_tools_bench.h"

namespace korv::game::debug_tools_bench::camera_mode {
namespace {

// Calls the mode's functions one at a time with their callees replaced by named entries, and
// compares the resulting trace of calls. The fixture answers the getters with fixed records,
// plants the order of call sites for each function, and lets memcpy really copy so that the
// records can be read afterwards. In a trace entry the number after the slash is the call site,
// not a running count. Values pass between the screens through the save block, so a test prepares
// it before a call and inspects it after.
constexpr u32 kBuffers = 0x801B23F0, kPrepare = 0x801B24B4, kBeforeSelect = 0x801B2510, kSelectPrep = 0x801B254C,
              kSelectDecide = 0x801B25D4, kStagePrep = 0x801B26AC, kStageDecide = 0x801B2704,
              kMatchPrep = 0x801B2790, kMatchDecide = 0x801B2AF8, kOnInit = 0x801B2B7C;
constexpr u32 kTexSize = 0x8033E78C, kEntry = 0x80017740, kSnapA = 0x8001E204, kSnapB = 0x8001E210,
              kCacheScene = 0x8001822C, kVsCache = 0x800174BC, kCacheApply = 0x80018254, kWorkArea = 0x8001C550,
              kArchive = 0x80017EBC, kSnapBuffers = 0x8001E218, kExitData = 0x801A4284, kEnterData = 0x801A427C,
              kChangeMode = 0x801A42F8, kNext = 0x801A42A0, kKOCounts = 0x801A5250, kMemcpy = 0x800031F4,
              kFighterBank = 0x80026E84, kBanks = 0x80026F2C, kBankMask = 0x8002702C, kBank168 = 0x80027168,
              kStagePrepCall = 0x80167FC4, kStageBank = 0x80026EBC, kApplyRules = 0x80167BC8, kSubColors = 0x801B0348,
              kRumble = 0x8016F088, kAnnouncer = 0x80168FC4, kResult1 = 0x80168638, kResult2 = 0x80168710,
              kResult3 = 0x801688AC, kResult4 = 0x8016247C, kUpdateKO = 0x801A5258, kInitVs = 0x80167B50;
// The selection is 320 bytes: 8 of header, 96 of rules from kRules on, and six players of 36
// bytes. That puts the players at kS + 2392 + 96 = kS + 2488.
constexpr u32 kSaveBlockPtr = 0x804D3EE0, kS = 0x80C00000, kSel = kS + 2384, kRules = kS + 2392;
constexpr u32 kX = 0x80B00000, kE = 0x80B10000, kCache = 0x80B20000, kKO = 0x80B30000, kEntryRec = 0x80B40000;

struct DebugToolsCameraMode : ::testing::Test {
  // The number after a name is how many integer arguments the trace prints; without one the entry
  // shows empty brackets.
  Bench b{{"vantor/gm/gmcameramode"},
          {{kTexSize, "tex_size", 5},      {kEntry, "entry", 8},          {kSnapA, "snap_a"},
           {kSnapB, "snap_b"},             {kCacheScene, "cache_scene"},  {kVsCache, "vs_cache"},
           {kCacheApply, "cache_apply"},   {kWorkArea, "work_area"},      {kArchive, "archive", 1},
           {kSnapBuffers, "snap_buffers", 2}, {kExitData, "exit", 1},     {kEnterData, "enter", 1},
           {kChangeMode, "change_mode", 1}, {kNext, "next", 1},           {kKOCounts, "ko_counts"},
           {kMemcpy, "memcpy", 3},         {kFighterBank, "fighter_bank", 1}, {kBanks, "banks", 1},
           {kBankMask, "bank_mask", 1},    {kBank168, "bank168"},         {kStagePrepCall, "stage_prep", 1},
           {kStageBank, "stage_bank", 1},  {kApplyRules, "apply_rules", 1}, {kSubColors, "sub_colours", 1},
           {kRumble, "rumble", 1},         {kAnnouncer, "announcer"},     {kResult1, "result1", 1},
           {kResult2, "result2", 2},       {kResult3, "result3", 1},      {kResult4, "result4"},
           {kUpdateKO, "update_ko", 2},    {kInitVs, "init_vs", 1}}};
  // Copies of the cache's byte at +8 taken while the two cache calls run. Reading it after the
  // function returns could not tell on which side of a call it was written.
  u8 cache_byte_at_setup = 0, cache_byte_at_apply = 0;
  DebugToolsCameraMode() {
    b.f.set_u32(kSaveBlockPtr, kS);
    b.answer(kExitData, kX);
    b.answer(kEnterData, kE);
    b.answer(kCacheScene, kCache);
    b.answer(kKOCounts, kKO);
    // Performs the copy for r3, r4 and r5 as destination, source and length; without it the memory
    // comparisons would fail wherever the unit calls memcpy.
    b.effect(kMemcpy, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
    });
    // Turns the archive number into a distinct pointer: 2008 is 0x7D8, giving 0x80D007D8. The
    // trace then shows which archive went into which argument.
    b.effect(kArchive, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80D00000 + c.regs.gpr[3]; });
    b.effect(kVsCache, [this](rt::Cpu& c) { cache_byte_at_setup = rt::read8(c, kCache + 8); });
    b.effect(kCacheApply, [this](rt::Cpu& c) { cache_byte_at_apply = rt::read8(c, kCache + 8); });
    const std::vector<u32> cache{kCacheScene, kVsCache, kCacheApply};
    // Lists the call sites in code order. A callee named more than once gets rising site numbers,
    // so the three kEntry sites appear as /0, /1 and /2.
    b.plant(kBuffers, {kTexSize, kEntry, kSnapA, kEntry, kSnapB, kEntry});
    b.plant(kPrepare, {kCacheScene, kVsCache, kCacheApply, kWorkArea, kArchive, kArchive, kSnapBuffers});
    b.plant(kBeforeSelect, {kExitData, kChangeMode});
    b.plant(kSelectPrep, {kEnterData, kKOCounts, kMemcpy, kCacheScene, kVsCache, kCacheApply});
    b.plant(kSelectDecide, {kExitData, kChangeMode, kMemcpy, kFighterBank, kBanks, kBankMask, kBank168});
    b.plant(kStagePrep, {kEnterData, kMemcpy, kStagePrepCall});
    b.plant(kStageDecide, {kExitData, kMemcpy, kBanks, kStageBank, kBankMask, kBank168, kNext});
    b.plant(kMatchPrep, {kEnterData, kApplyRules, kMemcpy, kMemcpy, kSubColors, kRumble, kAnnouncer, kWorkArea,
                         kArchive, kArchive, kSnapBuffers});
    b.plant(kMatchDecide, {kKOCounts, kResult1, kResult2, kResult3, kResult4, kUpdateKO, kNext});
    b.plant(kOnInit, {kInitVs});
    // Since 7 is odd, 256 neighbouring bytes all differ, so a copy that is shifted by a few bytes
    // shows up. The first byte is 3, which the character select test relies on.
    for (u32 i = 0; i < 320; ++i) b.f.set_u8(kSel + i, u8(i * 7 + 3));
  }
  Trace run(u32 fn, std::initializer_list<u32> args = {}) {
    Trace t = b.run(fn, args);
    // Copies may be made by a call or by inline loads and stores, so they are left out of the
    // trace and checked with expect_copy instead.
    std::erase_if(t, [](const std::string& s) { return s.starts_with("memcpy"); });
    return t;
  }
  // Stops at the first wrong byte, so a missed copy reports one failure and not hundreds.
  void expect_copy(u32 to, u32 from, u32 n) {
    for (u32 i = 0; i < n; ++i)
      if (b.u8_at(to + i) != b.u8_at(from + i)) {
        ADD_FAILURE() << fmt::format("byte {} of the copy to {:#x}", i, to);
        return;
      }
  }
};

TEST_F(DebugToolsCameraMode, SnapshotBuffers) {
  for (const u32 size : {0x12345u, 0x12340u, 0u}) {
    SCOPED_TRACE(size);
    b.answer(kTexSize, size);
    b.answer(kSnapA, 0x1111);
    b.answer(kSnapB, 0x2223);
    std::vector<u32> stack_words;
    // The first eight integer arguments travel in registers; the ninth is on the stack at r1 + 8
    // and has to be read during the call.
    b.effect(kEntry, [&](rt::Cpu& c) {
      stack_words.push_back(rt::read32(c, c.regs.gpr[1] + 8));
      // Spoils the stack word after reading it. The caller has to store 0 again for its next call,
      // or the list would show 0xDEADBEEF.
      rt::write32(c, c.regs.gpr[1] + 8, 0xDEADBEEF);
    });
    // Rounds up to a multiple of 32: 0x12345 becomes 0x12360, while 0x12340 and 0 stay as they
    // are. The later sizes 0x1111 (4369) and 0x2223 (8739) are not multiples of 32 and must arrive
    // unrounded.
    const u32 rounded = (size + 31) & ~31u;
    // The trace prints values below 0x10000 in decimal and larger ones in hexadecimal, which the
    // expected text has to follow.
    EXPECT_EQ(run(kBuffers),
              (Trace{"tex_size(640,480,4,0,0)/0",
                     fmt::format("entry(0,2006,4,4,{},0,1,32)/0",
                                 rounded < 0x10000 ? fmt::format("{}", rounded) : fmt::format("{:#x}", rounded)),
                     "snap_a()/0", "entry(0,2007,4,4,4369,0,1,32)/1", "snap_b()/0",
                     "entry(0,2008,4,4,8739,0,1,32)/2"}));
    EXPECT_EQ(stack_words, (std::vector<u32>{0, 0, 0}));
  }
}

TEST_F(DebugToolsCameraMode, PreparesCacheAndSnapshotBuffers) {
  b.f.set_u8(kCache + 8, 3);
  // The archives are fetched as 2008, then 2007, but handed over the other way round, 2007's
  // pointer first.
  EXPECT_EQ(run(kPrepare), (Trace{"cache_scene()/0", "vs_cache()/0", "cache_apply()/0", "work_area()/0",
                                  "archive(2008)/0", "archive(2007)/1", "snap_buffers(0x80d007d7,0x80d007d8)/0"}));
  // Still 3 in the first cache call and 10 in the second, so the write lies between them.
  EXPECT_EQ(cache_byte_at_setup, 3);
  EXPECT_EQ(cache_byte_at_apply, 10);
}

TEST_F(DebugToolsCameraMode, DecideBeforeCharacterSelect) {
  // Of these values 1 and 2 end the mode; their neighbours 0 and 3 and the all-ones word do not.
  for (const u32 v : {0u, 1u, 2u, 3u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(v);
    b.f.set_u32(kX, v);
    EXPECT_EQ(run(kBeforeSelect, {kEntryRec}),
              (v == 1 || v == 2 ? Trace{"exit(0x80b40000)/0", "change_mode(1)/0"} : Trace{"exit(0x80b40000)/0"}));
  }
}

TEST_F(DebugToolsCameraMode, CharacterSelect) {
  // Both fields start with values the function would not produce, so finding 1 and the KO pointer
  // later proves they were written.
  b.f.set_u32(kE + 4, 0x5555);
  b.f.set_u8(kE + 2, 0x77);
  b.f.set_u8(kCache + 8, 0);
  EXPECT_EQ(run(kSelectPrep, {kEntryRec}), (Trace{"enter(0x80b40000)/0", "ko_counts()/0", "cache_scene()/0",
                                                  "vs_cache()/0", "cache_apply()/0"}));
  EXPECT_EQ(b.u8_at(kE + 2), 1);
  EXPECT_EQ(b.u32_at(kE + 4), kKO);
  expect_copy(kE + 8, kSel, 320);
  EXPECT_EQ(cache_byte_at_apply, 10);
  // Backed out: the mode ends, nothing copied.
  for (u32 i = 0; i < 320; ++i) b.f.set_u8(kX + 8 + i, u8(i ^ 0x5A));
  b.f.set_u8(kX + 3, 2);
  EXPECT_EQ(run(kSelectDecide, {kEntryRec}), (Trace{"exit(0x80b40000)/0", "change_mode(1)/0"}));
  // Still the 3 from the fixture's pattern; a copy would have brought 0 ^ 0x5A = 0x5A.
  EXPECT_EQ(b.u8_at(kSel), 3);
  // Chosen: the selection saved, the six fighters' banks OR-ed.
  b.f.set_u8(kX + 3, 1);
  // Player i's first byte in the exit record: 8 bytes before the selection, then 104 up to the
  // players, makes 112.
  for (u32 i = 0; i < 6; ++i) b.f.set_u8(kX + 112 + 36 * i, u8(20 + i));
  // Answers a 64-bit mask in r3 (high) and r4 (low), with a different low bit per fighter: 1,
  // 0x10, up to 0x100000. Fighter 5 alone adds a high bit, so dropping any fighter or the high
  // word changes the result.
  b.effect(kFighterBank, [](rt::Cpu& c) {
    const u32 i = c.regs.gpr[3] - 20;
    c.regs.gpr[3] = i == 5 ? 0x100 : 0;
    c.regs.gpr[4] = 1u << (4 * i);
  });
  Trace want{"exit(0x80b40000)/0"};
  // All six calls carry /0 because they come from one call site inside a loop.
  for (u32 i = 0; i < 6; ++i) want.push_back(fmt::format("fighter_bank({})/0", 20 + i));
  want.insert(want.end(), {"banks(20)/0", "bank_mask(4)/0", "bank168()/0"});
  EXPECT_EQ(run(kSelectDecide, {kEntryRec}), want);
  expect_copy(kSel, kX + 8, 320);
  const auto m = b.f.calls_to(kBankMask);
  ASSERT_EQ(m.size(), 1u);
  // The 64-bit mask sits in the pair r5 and r6, high word first; r4 is skipped to align the pair.
  EXPECT_EQ(m[0].arg(5), 0x100u);
  EXPECT_EQ(m[0].arg(6), 0x00111111u);
}

TEST_F(DebugToolsCameraMode, StageSelect) {
  EXPECT_EQ(run(kStagePrep, {kEntryRec}), (Trace{"enter(0x80b40000)/0", "stage_prep(0x80b10000)/0"}));
  expect_copy(kE + 8, kSel, 320);
  // Backed out: character select again.
  b.f.set_u8(kX + 4, 0);
  EXPECT_EQ(run(kStageDecide, {kEntryRec}), (Trace{"exit(0x80b40000)/0", "next(1)/0"}));
  // Chosen: the stage number read from the saved copy.
  for (u32 i = 0; i < 320; ++i) b.f.set_u8(kX + 8 + i, u8(i + 1));
  b.f.set_u8(kX + 4, 1);
  b.effect(kStageBank, [](rt::Cpu& c) {
    c.regs.gpr[3] = 0xAB;
    c.regs.gpr[4] = 0xCD;
  });
  const u16 stage = u16((23 << 8) | 24);  // bytes 22 and 23 of the copy
  EXPECT_EQ(run(kStageDecide, {kEntryRec}), (Trace{"exit(0x80b40000)/0", "banks(24)/0",
                                                   fmt::format("stage_bank({})/0", stage), "bank_mask(8)/0",
                                                   "bank168()/0"}));
  expect_copy(kSel, kX + 8, 320);
  const auto m = b.f.calls_to(kBankMask);
  EXPECT_EQ(m[0].arg(5), 0xABu);
  EXPECT_EQ(m[0].arg(6), 0xCDu);
}

TEST_F(DebugToolsCameraMode, MatchStartRecord) {
  // Both fills are needed: a bit being set is visible against 0x00, a bit being cleared against
  // 0xFF.
  for (const u8 fill : {u8(0x00), u8(0xFF)}) {
    SCOPED_TRACE(fill);
    for (u32 i = 0; i < 96; ++i) b.f.set_u8(kRules + i, fill);
    for (u32 i = 0; i < 6 * 36; ++i) b.f.set_u8(kS + 2488 + i, u8(fill ^ (i % 251)));
    u8 saved_bit_at_apply = 0;
    b.effect(kApplyRules, [&](rt::Cpu& c) { saved_bit_at_apply = rt::read8(c, kRules + 4); });
    EXPECT_EQ(run(kMatchPrep, {kEntryRec}),
              (Trace{"enter(0x80b40000)/0", "apply_rules(0x80c00950)/0", "sub_colours(0x80b10000)/0",
                     "rumble(0x80b10000)/0", "announcer()/0", "work_area()/0", "archive(2008)/0", "archive(2007)/1",
                     "snap_buffers(0x80d007d7,0x80d007d8)/0"}));
    // The saved byte is still untouched when the rules are applied; the clearing checked further
    // down comes later.
    EXPECT_EQ(saved_bit_at_apply, fill);
    const u32 a = kE;
    // Bits of the record, byte by byte.
    EXPECT_EQ(b.u8_at(a + 0), u8(fill & ~0xE2));
    EXPECT_EQ(b.u8_at(a + 1), u8(fill | 0x30));
    EXPECT_EQ(b.u8_at(a + 2), u8(fill & ~0x0E));
    EXPECT_EQ(b.u8_at(a + 3), u8(fill & ~0x40));
    // Bits count from the top of byte 0, so bit 36 is 0x08 of byte 4. It must reach the record
    // unchanged while 0x80 of the same byte is cleared.
    EXPECT_EQ(b.u8_at(a + 4), u8(fill & ~0x80));  // bit 36 as saved
    EXPECT_EQ(b.u8_at(a + 5), u8(fill | 0x80));
    EXPECT_EQ(b.u8_at(a + 13), 1);
    for (u32 i = 6; i < 96; ++i) {
      // Leaves out byte 13 and the six hook words at 56 to 79, which have their own checks.
      if (i == 13 || (i >= 56 && i < 80)) continue;
      EXPECT_EQ(b.u8_at(a + i), fill) << i;
    }
    const u32 hooks[6] = {0x80165268, 0x80165268, 0x8016BE80, 0x801A31FC, 0x801A3098, 0x801A30E4};
    for (u32 h = 0; h < 6; ++h) EXPECT_EQ(b.u32_at(a + 56 + 4 * h), hooks[h]);
    // The saved rules lose bit 36 only.
    EXPECT_EQ(b.u8_at(kRules + 4), u8(fill & ~0x08));
    EXPECT_EQ(b.u8_at(kRules + 0), fill);
    // Players: copied, bit 107 set.
    for (u32 p = 0; p < 6; ++p)
      for (u32 i = 0; i < 36; ++i) {
        const u8 src = u8(fill ^ ((36 * p + i) % 251));
        // Bit 107 is 0x10 of byte 13, as 13 * 8 + 3 = 107. It is OR-ed in, so the other bits of
        // that byte keep their copied value.
        EXPECT_EQ(b.u8_at(a + 96 + 36 * p + i), i == 13 ? u8(src | 0x10) : src) << p << " " << i;
      }
  }
}

TEST_F(DebugToolsCameraMode, MatchDecideAndInit) {
  // Both 0x80479da4, the exit record, and the KO pointer from ko_counts have to reach update_ko,
  // in that reversed order: counts first.
  EXPECT_EQ(run(kMatchDecide), (Trace{"ko_counts()/0", "result1(0x80479da4)/0", "result2(0x80479da4,0x80c00950)/0",
                                      "result3(0x80479da4)/0", "result4()/0", "update_ko(0x80b30000,0x80479da4)/0",
                                      "next(1)/0"}));
  EXPECT_EQ(run(kOnInit), (Trace{"init_vs(0x80c00950)/0"}));
}

}  // namespace
}  // namespace korv::game::debug_tools_bench::camera_mode
