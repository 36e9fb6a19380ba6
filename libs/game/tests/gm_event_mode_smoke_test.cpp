// The event mode's callbacks, its entry set-up from the event table, the
// select scene's callbacks and preload, and the player routines, on the port
// fixture.
#include <gtest/gtest.h>

#include "gm_event_fixture.h"

namespace korv::game::gm_event_mode_smoke {
namespace {

namespace at = gm_event_fixture::at;
using gm_event_fixture::EventFixture;
using gm_event_fixture::kData;
using gm_event_fixture::kTable;

// Exercises the mode from its defaults through loading, the select scene and preloading, down to
// the routines that fill a player slot or draw an opponent. The tests share a data block at kData:
// the entry set-up writes the entry mode, preload kinds and costumes there, and the scene
// callbacks and the preload later read them. Each test seeds that block and the event record
// before it calls the guest routine. Kind 0x21 means no fighter throughout, and kinds above 0x7F
// are used to show where a byte is sign-extended.
struct EventMode : ::testing::Test, EventFixture {};

TEST_F(EventMode, InitGivesTheDefaultsAndKeepsTheFlagsLowestBit) {
  // A fill that is none of the defaults, so a field the routine forgets to write stands out.
  f.set_bytes(kData, std::vector<u8>(0x54, 0x5A));
  f.set_u8(kData + 0x0B, 0xFF);
  run(at::gm_Mode_Event_OnInit);
  // The last of these is the flags byte at + 0x0B: 0xFF goes in and bit 0x01 alone survives.
  const u8 head[] = {0, 0, 0x21, 0, 120, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x01};
  for (u32 i = 0; i < std::size(head); ++i) EXPECT_EQ(data8(i), head[i]) << i;
  EXPECT_EQ(data32(0x1C), 0x3F800000u);
  for (u32 off : {0x0Cu, 0x10u, 0x20u, 0x34u, 0x3Cu, 0x40u, 0x48u}) EXPECT_EQ(data32(off), 0u) << off;
  EXPECT_EQ(data8(0x38), 0x21);
  EXPECT_EQ(data8(0x44), 0xFF);
  EXPECT_EQ(data8(0x45), 0);
  // Four preload slots, with kinds from + 0x4C and costumes from + 0x50, all start out empty.
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(data8(0x4C + i), 0x21);
    EXPECT_EQ(data8(0x50 + i), 0);
  }
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(EventMode, LoadStartsInTheMatchWhenSlotZeroIsFixed) {
  // Kind 0x21 leaves slot 0 to the player, so the mode opens on the select screen. Kind 5 fixes
  // the fighter, and the mode goes straight to state 1, the match.
  for (const u8 kind : {u8(0x21), u8(0x05)}) {
    f.clear_calls();
    make_event(7, 0, 2, {{kind, 2}, {9, 1}});
    f.set_u16(rules(7) + 0x06, 0x1234);
    set_event_id(7);
    f.set_u8(kData + 0x02, 0x33);
    f.set_u8(kData + 0x0B, 0xFF);
    // Just the low byte is kept, so 0x1203 is stored as 0x03.
    r3[at::gm_801677F0] = 0x1203;
    run(at::gm_Mode_Event_OnLoad);
    ASSERT_EQ(calls(at::lbArchive_LoadSymbols).size(), 1u);
    EXPECT_EQ(calls(at::lbArchive_LoadSymbols)[0].arg(4), at::gm_804D6900);
    EXPECT_FALSE(calls(at::lbArchive_LoadSymbols)[0].float_args());
    EXPECT_EQ(data8(0x06), 0x03);
    EXPECT_EQ(data8(0x0B), 0x01);
    EXPECT_EQ(data8(0x02), 0x33);  // the select-screen choice is kept
    EXPECT_EQ(data8(0x44), kind == 0x21 ? 1 : 0);
    EXPECT_EQ(data32(0x48), 0x1234u);
    EXPECT_EQ(data8(0x4D), 9);
    // The event has two players, so preload slot 2 stays empty.
    EXPECT_EQ(data8(0x4E), 0x21);
    const auto start = calls(at::gm_SetGameModeStateId);
    ASSERT_EQ(start.size(), kind == 0x21 ? 0u : 1u);
    if (!start.empty()) {
      EXPECT_EQ(start[0].arg(3), 1u);
    }
  }
}

TEST_F(EventMode, EntrySetUpOfSeriesAndSpecialEvents) {
  // A series event takes slot 1 from the series record of its current match.
  make_event(9, 2, 2, {{0x21, 0}, {3, 0}});
  f.set_u32(event(9) + 0x10, extra(9));
  // Index 1 picks the second series entry. Its kind 0x11 and costume 2 take the place of the 3 and
  // 0 in the event's own player list.
  f.set_u32(extra(9) + 0x10 + 4 * 1, player(9, 3));
  f.set_u8(player(9, 3) + 0x00, 0x11);
  f.set_u8(player(9, 3) + 0x03, 2);
  set_event_id(9);
  f.set_u32(kData + 0x20, 1);
  run(at::gm_801BBB64);
  EXPECT_EQ(data8(0x44), 4);
  EXPECT_EQ(data8(0x4D), 0x11);
  EXPECT_EQ(data8(0x51), 2);

  // Event 35 with a series index past 1 keeps what the general steps wrote.
  make_event(35, 2, 1, {{4, 1}});
  f.set_u32(event(35) + 0x10, extra(35));
  set_event_id(35);
  f.set_u32(kData + 0x20, 2);
  run(at::gm_801BBB64);
  // Here the general steps wrote entry mode 0, for a fixed player, and an empty slot 1, since the
  // event lists one player.
  EXPECT_EQ(data8(0x44), 0);
  EXPECT_EQ(data8(0x4D), 0x21);

  // A slot-1 record without a costume gives costume 0xFF.
  make_event(12, 1, 1, {{4, 1}});
  f.set_u32(event(12) + 0x0C, extra(12));
  f.set_u8(extra(12) + 0x00, 0x0E);
  // This byte says whether the record has a costume; with 0 the costume byte after it is not used.
  f.set_u8(extra(12) + 0x05, 0);
  f.set_u8(extra(12) + 0x17, 1);
  set_event_id(12);
  run(at::gm_801BBB64);
  EXPECT_EQ(data8(0x4D), 0x0E);
  EXPECT_EQ(data8(0x51), 0xFF);
  EXPECT_EQ(data8(0x45), 1);
}

TEST_F(EventMode, SelectSceneCallbacks) {
  const u32 state = 0x80560000;
  r3[at::gm_GetGameModeStateEnterData] = 0x80561000;
  r3[at::gm_GetGameModeStateExitData] = 0x80562000;
  // The bytes widen differently in the call: kind and + 0x04's neighbours are not all alike. 0x85
  // and 0x81 are sign-extended, while 0x90 and 0x82 are passed as they are.
  f.set_u8(kData + 0x02, 0x85);
  f.set_u8(kData + 0x03, 0x81);
  f.set_u8(kData + 0x04, 0x90);
  f.set_u8(kData + 0x06, 0x82);
  // Entry mode 0 must not touch the preload cache.
  f.set_u8(kData + 0x44, 0);
  run(at::onEnterCss, {state});
  const auto select = calls(at::gm_801B06B0);
  ASSERT_EQ(select.size(), 1u);
  EXPECT_EQ(select[0].arg(3), 0x80561000u);
  EXPECT_EQ(select[0].arg(4), 14u);
  EXPECT_EQ(select[0].arg(5), 0xFFFFFF85u);
  EXPECT_EQ(select[0].arg(7), 0xFFFFFF81u);
  EXPECT_EQ(select[0].arg(8), 0x90u);
  EXPECT_EQ(select[0].arg(10), 0x82u);
  EXPECT_TRUE(calls(at::lbDvd_GetPreloadCacheScene).empty());

  f.set_bytes(kData + 0x08, {1, 2, 3});
  // 2 backs out of the mode and keeps the drawn kinds. 0 accepts the choice, which is stored at
  // kData + 0x02, and resets the drawn kinds to 0xFF so that the next match draws afresh.
  f.set_u8(0x80562003, 2);
  run(at::onExitCss, {state});
  EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene).size(), 1u);
  EXPECT_EQ(data8(0x08), 1);
  f.set_u8(0x80562003, 0);
  run(at::onExitCss, {state});
  ASSERT_EQ(calls(at::gm_801B0730).size(), 1u);
  EXPECT_EQ(calls(at::gm_801B0730)[0].arg(4), kData + 0x02);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(data8(0x08 + i), 0xFF);
}

TEST_F(EventMode, PreloadFillsTheCacheAndTheSoundBanks) {
  const u32 cache = 0x80570000;
  r3[at::lbDvd_GetPreloadCacheScene] = cache;
  // Slot 1 is empty and must be skipped, which leaves three kinds to ask sound banks for.
  f.set_bytes(kData + 0x4C, {0x05, 0x21, 0x04, 0x84});
  f.set_bytes(kData + 0x50, {1, 2, 3, 0});
  f.set_u8(kData + 0x45, 1);
  f.set_u32(kData + 0x48, 0x20);
  // Cache entries are 8 bytes apart, so + 16 is slot 2. The 7 is there to show that 0 really gets
  // written, in place of costume 3.
  f.set_u8(cache + 0x15 + 16, 7);
  // Each bank mask is 64 bits wide, with the high word in r3 and the low word in r4. All are
  // combined with OR: 0x1, 0x10, 0x100 and 0x8000 give 0x8111, and 0x2 with 0x40 gives 0x42.
  r3_seq[at::lbAudioAx_80026E84] = {0x1, 0x10, 0x100};
  r4[at::lbAudioAx_80026E84] = 0x2;
  r3[at::lbAudioAx_80026EBC] = 0x8000;
  r4[at::lbAudioAx_80026EBC] = 0x40;
  run(at::gm_801BA938, {kData, 0, 4, 1});
  EXPECT_EQ(rt::read32(f.cpu(), cache + 0x10), 5u);
  EXPECT_EQ(rt::read32(f.cpu(), cache + 0x28), 0xFFFFFF84u);
  EXPECT_EQ(rt::read8(f.cpu(), cache + 0x15 + 16), 0);  // slot 2 of kind 4
  EXPECT_EQ(rt::read32(f.cpu(), cache + 0x0C), 0x20u);
  const auto kinds = calls(at::lbAudioAx_80026E84);
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[2].arg(3), 0xFFFFFF84u);
  const auto banks = calls(at::lbAudioAx_8002702C);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0].arg(3), 12u);
  EXPECT_EQ(banks[0].arg(5), 0x8111u);
  EXPECT_EQ(banks[0].arg(6), 0x42u);
  EXPECT_EQ(calls(at::lbAudioAx_80026F2C)[0].arg(3), 28u);
  EXPECT_EQ(calls(at::lbAudioAx_80027168).size(), 1u);
}

TEST_F(EventMode, PlayerEntryFromAnEventRecord) {
  const u32 dst = 0x80580000;
  const u32 src = 0x80581000;
  // The defaults fill the whole 0x24-byte slot with 0xEE, so a byte that still reads 0xEE was left
  // alone by the copy, as at + 0x06.
  f.stub(at::gm_SetupPlayerDefaults, [](rt::Cpu& c) {
    for (u32 i = 0; i < 36; ++i) rt::write8(c, c.regs.gpr[3] + i, 0xEE);
  });
  f.set_bytes(src, {0x07, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08, 0xFC, 0x09, 0x0A});
  f.set_u16(src + 0x0C, 0x1234);
  f.set_u16(src + 0x0E, 0x5678);
  f.set_f32(src + 0x10, 1.5f);
  run(at::gm_801BAB40, {dst, src});
  // The fields change places on the way: source byte 4 goes to + 0x05, byte 9 to + 0x08 and byte 7
  // to + 0x0B, while 120 at + 0x0A is not from the record.
  const u8 expected[] = {0x07, 0x01, 0x02, 0x03, 0x00, 0x04, 0xEE, 0x05, 0x09, 0x06, 120, 0x08};
  for (u32 i = 0; i < std::size(expected); ++i) EXPECT_EQ(rt::read8(f.cpu(), dst + i), expected[i]) << i;
  // Bits are counted from the top of the slot, so bit 101 is bit 5 of byte 12, mask 0x04, which is
  // set in 0xEE.
  EXPECT_EQ(rt::read8(f.cpu(), dst + 0x0C), 0x7F);  // bit 101 keeps its default
  EXPECT_EQ(rt::read8(f.cpu(), dst + 0x0D), 0x86);
  EXPECT_EQ(rt::read16(f.cpu(), dst + 0x10), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), dst + 0x12), 0x1234u);
  EXPECT_EQ(rt::read32(f.cpu(), dst + 0x18), 0x3FC00000u);
}

TEST_F(EventMode, RandomOpponentLeavesOutKindsInUse) {
  const u32 state = 0x80560000;
  const u32 start = 0x80590000;
  r3[at::gm_GetGameModeStateEnterData] = start;
  make_event(3, 0, 2, {{1, 0}});
  f.set_u32(event(3) + 0x04, extra(3));
  // 0x21 ends the list. Slot 0 of the start data holds 0x05, so 2 and 6 remain: the draw is made
  // over 2, and a result of 1 picks 6.
  f.set_bytes(extra(3), {0x02, 0x05, 0x06, 0x21});
  f.set_u8(start + 0x60, 0x05);
  set_event_id(3);
  r3[at::TUL_Randi] = 1;
  run(at::gm_801BAC9C, {state, 1});
  EXPECT_EQ(calls(at::TUL_Randi)[0].arg(3), 2u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x06u);
}

}  // namespace
}  // namespace korv::game::gm_event_mode_smoke
