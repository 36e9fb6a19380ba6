// The target test's controller on the port fixture: its saved selection,
// select screen, match set-up and the records and unlock checks after a match.
#include <gtest/gtest.h>

#include "gm_multiman_fixture.h"

namespace korv::game::gm_multiman_target_test_smoke {
namespace {

namespace at = gm_multiman_fixture::at;
using gm_multiman_fixture::kCache;
using gm_multiman_fixture::kEnter;
using gm_multiman_fixture::kExit;
using gm_multiman_fixture::kRecords;
using gm_multiman_fixture::kSaveBlock;
using gm_multiman_fixture::kState;
using gm_multiman_fixture::MultiManFixture;

// Three saved bytes: the kind, a second choice byte and the name tag.
constexpr u32 kSel = kSaveBlock + 0x584;

// A test sets guest memory through f and the answers of called functions through r3, runs one
// controller function by address, then reads memory and the recorded calls. Calls pile up until
// clear_calls, so a test that runs twice must clear them between the runs or its indexes and
// counts go wrong.
struct TargetTest : ::testing::Test, MultiManFixture {};

TEST_F(TargetTest, InitLoadAndTheSelectionAccessor) {
  f.set_bytes(kSel, {0x11, 0x22, 0x33});
  run(at::gm_Mode_TargetTest_OnInit);
  EXPECT_EQ(read8(kSel), 33);
  EXPECT_EQ(read8(kSel + 1), 0);
  EXPECT_EQ(read8(kSel + 2), 120);
  EXPECT_TRUE(f.calls().empty());

  // A nonzero start value makes the reset to 0 visible; the selection steps below use this byte as
  // their entry count.
  f.set_u8(at::gm_804D68E9, 7);
  // Only the low byte of the answer is kept: 0x1202 is stored as 2.
  r3[at::gm_801677F0] = 0x1202;
  run(at::gm_Mode_TargetTest_OnLoad);
  EXPECT_EQ(read8(at::gm_804D68E8), 2);
  EXPECT_EQ(read8(at::gm_804D68E9), 0);

  run(at::gm_801B6320);
  EXPECT_EQ(f.cpu().regs.gpr[3], kSel);
}

TEST_F(TargetTest, SelectEnterSavesFromTheSecondEntryOn) {
  f.set_bytes(kSel, {0x90, 0x85, 0x81});
  f.set_u8(at::gm_804D68E8, 3);
  // The old count decides about the save: with 0 nothing is saved, with 4 the changes are.
  for (const u8 entries : {u8(0), u8(4)}) {
    f.clear_calls();
    f.set_u8(at::gm_804D68E9, entries);
    // The answer is fixed whatever the arguments, so the count ends as 5, the low byte of 0x105,
    // in both rounds. That shows the stored count comes from this call and not from an addition in
    // the controller.
    r3[at::lbTime_8000AF74] = 0x105;
    run(at::gm_801B632C);
    EXPECT_EQ(calls(at::lbCardGame_SaveChanges).size(), entries == 0 ? 0u : 1u);
    ASSERT_EQ(calls(at::gm_801B06B0).size(), 1u);
    const auto s = calls(at::gm_801B06B0)[0];
    EXPECT_EQ(s.arg(3), kEnter);
    EXPECT_EQ(s.arg(4), 15u);
    // The first two selection bytes are passed as signed and the name tag as unsigned, so 0x90 and
    // 0x85 gain high bits while 0x81 stays as it is.
    EXPECT_EQ(s.arg(5), 0xFFFFFF90u);  // kind, sign-extended
    EXPECT_EQ(s.arg(6), 1u);
    EXPECT_EQ(s.arg(7), 0xFFFFFF85u);
    EXPECT_EQ(s.arg(8), 0x81u);  // name tag, zero-extended
    EXPECT_EQ(s.arg(9), 0u);
    EXPECT_EQ(s.arg(10), 3u);
    EXPECT_EQ(calls(at::gm_SetupRulesDefaults)[0].arg(3), kEnter + 16);
    EXPECT_EQ(calls(at::lbTime_8000AF74)[0].arg(3), entries);
    EXPECT_EQ(calls(at::lbTime_8000AF74)[0].arg(4), 1u);
    EXPECT_EQ(read8(at::gm_804D68E9), 5);
  }
}

TEST_F(TargetTest, SelectExitLeavesOrKeepsTheChoice) {
  // 2 in this byte means the player left the screen: the mode changes to 1 and the choice is not
  // read back. With 0 the choice is written straight into the saved bytes through the pointers
  // checked below.
  f.set_u8(kExit + 3, 2);
  run(at::gm_801B63C4);
  ASSERT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene).size(), 1u);
  EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 1u);
  EXPECT_TRUE(calls(at::gm_801B0730).empty());

  f.clear_calls();
  f.set_u8(kExit + 3, 0);
  run(at::gm_801B63C4);
  ASSERT_EQ(calls(at::gm_801B0730).size(), 1u);
  const auto c = calls(at::gm_801B0730)[0];
  EXPECT_EQ(c.arg(3), kExit);
  EXPECT_EQ(c.arg(4), kSel);
  EXPECT_EQ(c.arg(5), 0u);
  EXPECT_EQ(c.arg(6), kSel + 1);
  EXPECT_EQ(c.arg(7), kSel + 2);
  EXPECT_EQ(c.arg(8), 0u);
  EXPECT_EQ(calls(at::gm_80168F88).size(), 1u);
}

TEST_F(TargetTest, MatchEnterBuildsTheOnePlayerMatch) {
  // The template differs from byte to byte, so a byte copied from the wrong offset shows, and so
  // does a bit that the set-up should have left alone.
  std::vector<u8> tmpl(96);
  for (u32 i = 0; i < 96; ++i) tmpl[i] = u8(0x5A ^ i);
  f.set_bytes(at::lbl_80490970, tmpl);
  // Kind 14 is the special case: the player is set up as 32, but the saved byte must still read 14
  // afterwards, so the replacement is made on the way to the call only.
  f.set_bytes(kSel, {14, 2, 0x77});
  f.set_u8(at::gm_804D68E8, 1);
  f.set_u8(kEnter + 96, 0x0E);
  // All bits are set beforehand, so the 0xBF expected below proves that bit 0x40 alone is cleared.
  f.set_u8(kEnter + 108, 0xFF);
  // The high half is junk that must be dropped: the halfword at +14 and the cached word both hold
  // 0x0123.
  r3[at::gm_801647F8] = 0xABCD0123;
  run(at::gm_801B6428);
  const auto h = calls(at::gm_SetupHumanPlayer);
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0].arg(3), kEnter + 96);
  EXPECT_EQ(h[0].arg(4), 32u);  // kind 14 plays as 32
  EXPECT_EQ(h[0].arg(5), 2u);
  EXPECT_EQ(h[0].arg(6), 1u);
  EXPECT_EQ(h[0].arg(7), 1u);
  EXPECT_EQ(read8(kSel), 14);
  EXPECT_EQ(read8(kEnter + 106), 0x77);
  EXPECT_EQ(read8(kEnter + 108), 0xBF);
  EXPECT_EQ(calls(at::gm_801647F8)[0].arg(3), 0x0Eu);
  EXPECT_EQ(read16(kEnter + 14), 0x0123);
  EXPECT_EQ(read32(kCache + 12), 0x0123u);
  EXPECT_EQ(read32(kEnter + 60), 0x80165290u);
  // Bits outside the written fields come from the template. Byte 0 is 0x5A, keeps 0x18 and becomes
  // 0x3B; byte 3 goes from 0x59 to 0x39 and byte 4 from 0x5E to 0x76.
  EXPECT_EQ(read8(kEnter + 0), u8((tmpl[0] & 0x1C) | 0x20 | 0x03));
  EXPECT_EQ(read8(kEnter + 3), u8((tmpl[3] & ~0x70) | 0x31));
  EXPECT_EQ(read8(kEnter + 4), u8((tmpl[4] & ~0x38) | 0x30));
  EXPECT_EQ(read8(kEnter + 8), 0);
  EXPECT_EQ(read8(kEnter + 9), 1);
  EXPECT_EQ(read8(kEnter + 11), 255);
  EXPECT_EQ(read8(kEnter + 12), 255);
  EXPECT_EQ(read32(kEnter + 16), 0u);
  EXPECT_EQ(read32(kEnter + 32), 0u);
  EXPECT_EQ(read32(kEnter + 36), 0u);
  // A byte the set-up does not write, here 0x72, must arrive as it was in the template.
  EXPECT_EQ(read8(kEnter + 40), tmpl[40]);
  EXPECT_EQ(calls(at::gm_LoadRumbleEnabled)[0].arg(3), kEnter);
}

// The records after a match, by case: flag cleared before, targets left,
// the stored best and the time.
struct ExitCase {
  bool cleared_before;
  i32 left, start;
  // stored_a holds a count of targets hit until the first clear and a time in frames after it,
  // which is why a higher value wins before and a lower one after. stored_b is a best time.
  u32 stored_a, stored_b, frames;
  // Says whether the selection's bit is already in the mask word. Without it stored_b does not
  // count as a time, so in the first clear 600 replaces 99 although 99 is shorter.
  bool m1_has_bit;
  u32 want_a, want_b;
  // The unlock checks follow any match that ends with no targets left, whether or not it was
  // cleared before.
  bool checks_run;
};

TEST_F(TargetTest, MatchExitRecordsAndUnlockChecks) {
  const ExitCase cases[] = {
      {false, 2, 10, 5, 0, 600, false, 8, 0, false},       // a better count
      {false, 2, 10, 9, 0, 600, false, 9, 0, false},       // a worse count
      {true, 3, 10, 1234, 77, 600, true, 1234, 77, false},  // cleared before, not now
      {false, 0, 10, 5, 99, 600, false, 600, 600, true},   // first clear
      {true, 0, 10, 700, 700, 700, true, 700, 700, true},  // equal time keeps
      {true, 0, 10, 700, 650, 640, true, 640, 640, true},  // better time
  };
  const u32 a = kRecords, b = kRecords + 0x10, m1 = kRecords + 0x100, m2 = kRecords + 0x200, m3 = kRecords + 0x300;
  for (const ExitCase& c : cases) {
    f.clear_calls();
    f.set_u8(kSel, 9);
    f.set_u8(kExit + 16, 0);
    f.set_u32(kExit + 20, c.frames);
    f.set_u16(kExit + 114, 0x8123);
    f.set_u32(a, c.stored_a);
    f.set_u32(b, c.stored_b);
    f.set_u32(m1 + 8, c.m1_has_bit ? 0x40 : 0);
    f.set_u32(m2 + 28, 0);
    f.set_u32(m3 + 4, 0);
    targets_left = c.left;
    targets_start = c.start;
    // The low byte, 6, is the selection index, so the mask bit expected below is 1 << 6 = 0x40.
    r3[at::gm_CKindToSelKind] = 0x106;
    r3[at::gmMainLib_8015D438] = a;
    r3[at::gmMainLib_8015D450] = b;
    r3[at::gmMainLib_8015EDBC] = m1;
    r3[at::gmMainLib_8015ED98] = m2;
    r3[at::gmMainLib_8015EDB0] = m3;
    r3[at::gmMainLib_8015D48C] = c.cleared_before ? 1 : 0;
    // 33 and 328 are the answers for no challenger and no trophy, so the exit runs on to its
    // normal end and sets state 0.
    r3[at::gm_801733D8] = 33;
    r3[at::gm_8017341C] = 328;
    r3[at::gm_80173754] = 0;
    run(at::gm_801B65D4);
    // The time is passed on in whole seconds at 60 frames each, rounded down: 700 frames give 11.
    EXPECT_EQ(calls(at::gm_80162968)[0].arg(3), c.frames / 60);
    EXPECT_EQ(calls(at::gm_8016247C)[0].arg(3), 0x8123u);
    EXPECT_EQ(calls(at::gmMainLib_8015D438)[0].arg(3), 6u);
    EXPECT_EQ(read32(a), c.want_a) << c.left << " " << c.stored_a;
    EXPECT_EQ(read32(b), c.want_b) << c.left << " " << c.stored_b;
    // The second and third masks start at 0 in each case, so they must gain the bit on every
    // clear, even when the first mask has it already.
    if (c.left == 0) {
      EXPECT_EQ(read32(m1 + 8), 0x40u);
      EXPECT_EQ(read32(m2 + 28), 0x40u);
      EXPECT_EQ(read32(m3 + 4), 0x40u);
    }
    // This call marks the first clear, so it must not come again when a cleared selection is
    // cleared once more.
    EXPECT_EQ(calls(at::gmMainLib_8015D4E8).size(), (!c.cleared_before && c.left == 0) ? 1u : 0u);
    EXPECT_EQ(calls(at::gm_80173EEC).size(), c.checks_run ? 1u : 0u);
    EXPECT_TRUE(calls(at::gm_80164504).empty());
    ASSERT_EQ(calls(at::gm_SetNextGameModeStateId).size(), 1u);
    EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 0u);
  }
}

TEST_F(TargetTest, MatchExitReplayAndChallenger) {
  // An end value of 8 asks for a replay: the play time is still counted, but the exit stops before
  // it looks up the selection, so no record changes, and state 1 is set instead of 0.
  f.set_u8(kExit + 16, 8);
  run(at::gm_801B65D4);
  EXPECT_EQ(calls(at::gm_80162968).size(), 1u);  // still counted
  ASSERT_EQ(calls(at::gm_SetNextGameModeStateId).size(), 1u);
  EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 1u);
  EXPECT_TRUE(calls(at::gm_CKindToSelKind).empty());

  f.clear_calls();
  f.set_u8(kExit + 16, 0);
  // Bit 7 is set in the first and third bytes to show that the challenger set-up gets them
  // zero-extended, unlike the select screen, which gets the first one signed.
  f.set_bytes(kSel, {0x85, 3, 0x90});
  f.set_u8(at::gm_804D68E8, 2);
  targets_left = 0;
  // The guest shift gives 0 for 40, so the mask word must stay 0x11; a shift that wrapped at 32
  // would set bit 8 and give 0x111.
  r3[at::gm_CKindToSelKind] = 40;  // past 31: no mask bit
  r3[at::gmMainLib_8015D438] = kRecords;
  r3[at::gmMainLib_8015D450] = kRecords + 4;
  r3[at::gmMainLib_8015EDBC] = kRecords + 0x100;
  r3[at::gmMainLib_8015ED98] = kRecords + 0x200;
  r3[at::gmMainLib_8015EDB0] = kRecords + 0x300;
  f.set_u32(kRecords + 0x108, 0x11);
  // The challenger is taken from the low byte, 5, and the trophy from the low half, 0x12.
  r3[at::gm_801733D8] = 0x105;
  r3[at::gm_8017341C] = 0x10012;
  run(at::gm_801B65D4);
  EXPECT_EQ(read32(kRecords + 0x108), 0x11u);
  EXPECT_EQ(calls(at::gm_80164504)[0].arg(3), 0x12u);
  EXPECT_EQ(calls(at::gm_80172898)[0].arg(3), 128u);
  ASSERT_EQ(calls(at::gm_InitChallengerData).size(), 1u);
  const auto c = calls(at::gm_InitChallengerData)[0];
  EXPECT_EQ(c.arg(3), 0x85u);
  EXPECT_EQ(c.arg(4), 3u);
  EXPECT_EQ(c.arg(5), 2u);
  EXPECT_EQ(c.arg(6), 0x90u);
  EXPECT_EQ(c.arg(7), 5u);
  EXPECT_EQ(c.arg(8), 15u);
  EXPECT_EQ(calls(at::gm_SetPendingGameMode)[0].arg(3), 20u);
  EXPECT_EQ(calls(at::gm_SetNewGameModePending).size(), 1u);
  // A challenger takes over the flow: game mode 20 is made pending, so the usual flow question is
  // not asked and no next state is set, which would compete with the mode change.
  EXPECT_TRUE(calls(at::gm_80173754).empty());
  EXPECT_TRUE(calls(at::gm_SetNextGameModeStateId).empty());
}

}  // namespace
}  // namespace korv::game::gm_multiman_target_test_smoke
