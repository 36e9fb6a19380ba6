// The alternate bracket scene's element procs: slot x and controller rules of
// the panels, the looping and dropping panels, the icon chooser and the
// portrait, the pose phases, the entrant markers and the scene counters.
#include <gtest/gtest.h>

#include <vector>

#include "tournament_alt_fixture.h"

namespace korv::game::tournament_alt_procs_test {
namespace {

using namespace tournament_alt_testing;  // NOLINT: the fixture's names

// The Procs constructor stores this address at kTour + 0x52C, so the pose proc reaches the label
// through that pointer. The pose tests then watch its byte at +0x4D.
constexpr u32 kLabel = 0x807B0000;  // the slot label text
// Stored by the marker tests in the pointer array at kTour + 0x534, which has one 4-byte entry per
// entrant, so entrant 3 reads its pointer at +0x540.
constexpr u32 kNameText = 0x807C0000;
// Singles indexed by the plate's step byte. Steps run from 0 to 40, so the drop test has to fill
// 41 entries.
constexpr u32 kDropHeights = 0x803DA300;

struct Procs : AltScene {
  Procs() {
    plant(at::fn_8019D074, {at::gm_GetTournamentData, at::fn_8018F62C, at::TUL_JObjSetFlagsAll,
                            at::TUL_JObjClearFlagsAll, at::fn_8018FDC4});
    plant(at::fn_8019CC74, {at::gm_GetTournamentData, at::fn_8018F62C, at::TUL_JObjSetFlagsAll,
                            at::TUL_JObjClearFlagsAll, at::fn_8018FDC4});
    plant(at::fn_8019CA38, {at::gm_GetTournamentData, at::fn_8018F62C, at::TUL_JObjSetFlagsAll,
                            at::TUL_JObjClearFlagsAll, at::fn_8018FDC4, at::TUL_JObjSetFlagsAll, at::fn_8019044C});
    plant(at::fn_8019C744, {at::gm_GetTournamentData, at::fn_8018F62C, at::fn_8018FDC4, at::__assert,
                            at::TUL_JObjSetMtxDirtySub, at::TUL_JObjClearFlagsAll, at::fn_8018FDC4});
    // Built as a vector because the asserts and the dirty markings each appear eight times, which
    // gives 17 entries with the leading data call.
    std::vector<u32> chooser{at::gm_GetTournamentData};
    chooser.insert(chooser.end(), 8, at::__assert);
    chooser.insert(chooser.end(), 8, at::TUL_JObjSetMtxDirtySub);
    plant(at::fn_8019BA08, chooser);
    plant(at::fn_8019C3EC, {at::gm_GetTournamentData, at::fn_8018F62C, at::TUL_JObjSetFlagsAll,
                            at::TUL_JObjClearFlagsAll, at::fn_8018FDC4, at::TUL_JObjSetFlagsAll, at::fn_8019BA08});
    plant(at::fn_8019C570, {at::gm_GetTournamentData, at::fn_8018F62C, at::TUL_JObjSetFlagsAll,
                            at::TUL_JObjClearFlagsAll, at::TUL_JObjSetFlagsAll, at::fn_8018F71C, at::fn_8019044C});
    plant(at::fn_8019C048, {at::gm_GetTournamentData, at::fn_8018F62C, at::TUL_JObjSetFlagsAll,
                            at::TUL_SisLib_803A7548, at::TUL_JObjClearFlagsAll, at::TUL_SisLib_803A7548,
                            at::__assert, at::TUL_JObjSetMtxDirtySub, at::fn_8019044C});
    plant(at::fn_8019CDBC, {at::gm_GetTournamentData, at::fn_8018F62C, at::__assert, at::mn_8022F410,
                            at::mn_8022F410, at::fn_8018FDC4, at::TUL_SisLib_803A746C, at::fn_8018F71C,
                            at::fn_8019044C});
    plant(at::fn_8019BF18, {at::fn_8019044C});
    // These three counter procs have the same two callees, so one list serves them all.
    for (const u32 fn : {at::fn_8019BF8C, at::fn_8019C6AC, at::fn_8019CBFC})
      plant(fn, {at::gm_GetTournamentData, at::fn_8019044C});
    plant(at::fn_8019CFA4, {at::gm_GetTournamentData, at::fn_8019044C, at::fn_8019044C});
    f.set_u32(kTour + 0x52C, kLabel);
    // The approach step: toward the target by at most the step, never past it.
    f.stub(at::mn_8022F410, [](rt::Cpu& c) {
      // The current value and the target come as addresses in r3 and r4, and the step comes in f1.
      // Only the current value is written back; the target stays as it is.
      const u32 cur = c.regs.gpr[3], tgt = c.regs.gpr[4];
      const f64 x = ppc::single_to_double(rt::read32(c, cur)), t = ppc::single_to_double(rt::read32(c, tgt));
      const f64 step = c.regs.fpr[1].ps0;
      i32 d = 0;
      if (x < t) {
        // The sum is rounded to single precision before it is compared, so the expected values in
        // the marker test must be rounded after every step too.
        const f64 n = ppc::fadds(x, step);
        rt::write32(c, cur, ppc::stfs_bits(n > t ? t : n));
        d = 1;
      } else if (x > t) {
        const f64 n = ppc::fsubs(x, step);
        rt::write32(c, cur, ppc::stfs_bits(n < t ? t : n));
        d = -1;
      }
      // The result is the direction moved, not whether distance remains. A step that lands on the
      // target still answers 1 or -1, and 0 means the value was already there on entry. The
      // marker's resting byte depends on this difference.
      c.regs.gpr[3] = u32(d);
    });
  }
  // Makes the fixture's element root available under a short name, as the address at which the
  // tests read and seed joint fields.
  u32 root(u32 n) const { return element_root(n); }
};

TEST(TournamentAltProcs, ThePanelsStandAtTheSlotXForEachPlayerCount) {
  // With two players the slots are 26 apart (-13 and 13); with three or four they are 13 apart, so
  // slot 3 of four stands at -19.5 + 3 * 13 = 19.5. The last two rows pin the answers for the
  // counts 5 and 0.
  const struct {
    u32 n, i;
    f64 x;
  } cases[] = {{2, 0, -13.0}, {2, 1, 13.0}, {3, 0, -13.0}, {3, 1, 0.0}, {3, 2, 13.0}, {4, 0, -19.5},
               {4, 3, 19.5},  {5, 1, 13.0}, {0, 2, 39.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "N " << c.n << " slot " << c.i);
    Procs s;
    s.f.set_u8(kTour + 0x30, u8(c.n));
    s.run(at::fn_8019D074, {s.element(0, c.i)});
    EXPECT_EQ(s.fargs(at::fn_8018FDC4, 1), std::vector<f64>{c.x});
    // 666.0 is the joint setter's keep value, so passing it for y and z moves the panel in x
    // alone.
    EXPECT_EQ(s.fargs(at::fn_8018FDC4, 2), std::vector<f64>{666.0});
    EXPECT_EQ(s.fargs(at::fn_8018FDC4, 3), std::vector<f64>{666.0});
    EXPECT_EQ(s.f32_at(testing::kStackTop - 40 + 8), c.x);  // kept in the frame on the way
    EXPECT_EQ(s.args(at::TUL_JObjClearFlagsAll, 4), std::vector<u32>{16});
  }
}

// The two procs are complements: fn_8019D074 shows its panel when the controller is present and
// fn_8019CC74 when it is absent, so exactly one panel is visible for a port.
TEST(TournamentAltProcs, ControllerPresenceShowsOneOfTheTwoPanels) {
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present);
    for (const u32 fn : {at::fn_8019D074, at::fn_8019CC74}) {
      Procs s;
      s.f.set_u8(kTour + 0x30, 2);
      // An error byte of 0 stands for a connected controller and 0xFF for a missing one. Port 1 is
      // set because the index 0x101 used below must be cut down to 1.
      s.f.set_u8(pad_error(1), present ? 0 : 0xFF);
      // The port is the index's low byte.
      s.run(fn, {s.element(0, 0x101)});
      // True for present with fn_8019D074 and for absent with fn_8019CC74; the two mixed pairs
      // must hide.
      const bool shown = present == (fn == at::fn_8019D074);
      EXPECT_EQ(s.calls_count(at::TUL_JObjSetFlagsAll), shown ? 0u : 1u);
      EXPECT_EQ(s.calls_count(at::fn_8018FDC4), shown ? 1u : 0u);
      // A hidden panel leaves the frame slot for x unwritten, which shows that the proc skips the
      // placing altogether and does not merely drop the setter call.
      EXPECT_EQ(s.stores_in(testing::kStackTop - 40 + 8, 4), shown ? 1u : 0u);
      if (fn == at::fn_8019CC74 && shown) {
        EXPECT_EQ(s.fargs(at::fn_8018FDC4, 3), std::vector<f64>{0.009999999776482582});
      }
    }
  }
}

TEST(TournamentAltProcs, TheLoopingPanelCountsToSixHundredAndHidesWhenConfirmed) {
  // The counter goes up by one below 600 and restarts at 0 from 600 on. 0x8001 must restart as
  // well: read as a signed halfword it would be negative and would count on to 0x8002.
  const struct {
    u16 counter;
    u8 phase;
    u16 after;
    bool hidden;
  } cases[] = {{0, 0, 1, false}, {599, 0, 600, false}, {600, 0, 0, false}, {0x8001, 0, 0, false}, {41, 2, 42, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    Procs s;
    s.f.set_u8(kTour + 0x30, 4);
    // Counters are halfwords, one per slot from +0x06, so slot 3 has its own at +0x0C.
    s.f.set_u16(kStatics + 0x06 + 2 * 3, c.counter);
    s.f.set_u8(anim(3) + 3, c.phase);
    s.run(at::fn_8019CA38, {s.element(0, 3)});
    EXPECT_EQ(s.u16_at(kStatics + 0x06 + 2 * 3), c.after);
    EXPECT_EQ(s.fargs(at::fn_8019044C, 1), std::vector<f64>{f64(c.after)});
    EXPECT_EQ(s.calls_count(at::TUL_JObjSetFlagsAll), c.hidden ? 1u : 0u);
    // The flags are cleared in the hidden case too, so hiding comes in addition to the normal
    // path. The counter keeps running meanwhile, from 41 to 42.
    EXPECT_EQ(s.calls_count(at::TUL_JObjClearFlagsAll), 1u);
  }
}

TEST(TournamentAltProcs, ThePlateDropsAlongTheTableInPhaseFourAndResetsOutsideIt) {
  Procs s;
  s.f.set_u8(kTour + 0x30, 2);
  // Multiples of 1.25 are exact in single precision, so the heights can be compared for equality.
  for (u32 k = 0; k <= 40; ++k) s.set_f32(kDropHeights + 4 * k, -1.25 * k);
  s.f.set_u8(anim(1) + 3, 4);
  // One element serves all 45 frames, because the step byte has to carry over from run to run.
  const u32 g = s.element(0, 1);
  for (u32 frame = 1; frame <= 45; ++frame) {
    s.run(at::fn_8019C744, {g});
    // The step goes up before the height is read, so frame 1 already uses entry 1. From frame 40
    // on it stays at 40 and the plate rests at the last height, -50.
    const u32 step = frame < 40 ? frame : 40;
    ASSERT_EQ(s.u8_at(kStatics + 0x10 + 1), step);
    ASSERT_EQ(s.f32_at(s.root(0) + 0x3C), -1.25 * step);
  }
  // A single value after 45 frames means the lists cover the latest run only. The x is the
  // two-player slot x of 13 plus an offset of 0.3, added in single precision.
  EXPECT_EQ(s.fargs(at::fn_8018FDC4, 1), std::vector<f64>{ppc::fadds(0.30000001192092896, 13.0)});
  EXPECT_EQ(s.fargs(at::fn_8018FDC4, 2), std::vector<f64>{10.100000381469727});
  // Leaving phase 4 must rewind the step to 0, so that a later drop starts again from the top of
  // the table.
  s.f.set_u8(anim(1) + 3, 2);
  s.run(at::fn_8019C744, {g});
  EXPECT_EQ(s.u8_at(kStatics + 0x10 + 1), 0);
  EXPECT_EQ(s.calls_count(at::TUL_JObjSetMtxDirtySub), 0u);
}

TEST(TournamentAltProcs, ThePlateIsShownOnlyWithoutAControllerAndNotForACpuSlot) {
  // Both conditions are needed: the error byte must be 0xFF and the slot type must not be 1. Types
  // 0 and 2 both show the plate.
  const struct {
    u8 error, slot_type;
    bool shown;
  } cases[] = {{0, 0, false}, {0, 1, false}, {0xFF, 1, false}, {0xFF, 0, true}, {0xFF, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.error) << " " << int(c.slot_type));
    Procs s;
    s.f.set_u8(kTour + 0x30, 2);
    s.f.set_u8(pad_error(0), c.error);
    s.f.set_u8(player(0), c.slot_type);
    s.run(at::fn_8019C744, {s.element(0, 0)});
    EXPECT_EQ(s.calls_count(at::TUL_JObjClearFlagsAll), c.shown ? 1u : 0u);
    // One placing call is made in every case, and a shown plate gets a second.
    EXPECT_EQ(s.calls_count(at::fn_8018FDC4), c.shown ? 2u : 1u);
    EXPECT_EQ(s.calls_count(at::TUL_JObjSetFlagsAll), 0u);
  }
}

// The character byte goes through a table to an icon number. Icons 0 to 12 are the first 13
// children; the wanted one ends at z 0 and the rest at 10000, out of the way.
TEST(TournamentAltProcs, TheIconChooserBringsForwardTheCharactersIconOnly) {
  const struct {
    const char* what;
    u8 random, table;
    i32 forward;  // -1: none
    // The count tells how the result is reached: 13 stores push every icon back, and a fourteenth
    // brings the chosen one forward. With icon 13 or the random byte set, that last store does not
    // happen.
    u32 stores;   // translation z stores
  } cases[] = {{"icon 0", 0, 0, 0, 14},   {"icon 5", 0, 5, 5, 14},   {"icon 12", 0, 12, 12, 14},
               {"no icon 13", 0, 13, -1, 13}, {"random", 1, 5, -1, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Procs s;
    s.f.set_u8(player(2) + 1, 7);
    s.f.set_u8(player(2) + 2, c.random);
    s.f.set_u8(at::lbl_803DA2E0 + 7, c.table);
    s.element(0, 0);
    // 55 is neither the front nor the back depth, so children 13 to 15 prove untouched if they
    // still hold it.
    for (u32 k = 0; k < 16; ++k) s.set_f32(AltScene::element_child(0, k) + 0x40, 55.0);
    // Only the low byte of 0xFF02 selects the player, here player 2, whose bytes were set above.
    s.run(at::fn_8019BA08, {0xFF02, s.root(0)});
    for (u32 k = 0; k < 16; ++k)
      EXPECT_EQ(s.f32_at(AltScene::element_child(0, k) + 0x40), k >= 13 ? 55.0 : i32(k) == c.forward ? 0.0 : 10000.0)
          << k;
    u32 z_stores = 0;
    for (u32 k = 0; k < 16; ++k) z_stores += s.stores_in(AltScene::element_child(0, k) + 0x40, 4);
    EXPECT_EQ(z_stores, c.stores);
    EXPECT_EQ(s.calls_count(at::TUL_JObjSetMtxDirtySub), c.stores);  // clean matrices: each store marks
  }
}

TEST(TournamentAltProcs, TheHolderIsPlacedAndChoosesEvenWhileHiddenInPhaseFour) {
  Procs s;
  // The chooser is stubbed so that this test sees only the arguments passed to it, not its stores
  // to the icons.
  s.f.stub(at::fn_8019BA08);
  s.f.set_u8(kTour + 0x30, 3);
  s.f.set_u8(anim(2) + 3, 4);
  s.run(at::fn_8019C3EC, {s.element(0, 2)});
  // Slot 2 of three players is at 13, and the holder stands 4.5 further right.
  EXPECT_EQ(s.fargs(at::fn_8018FDC4, 1), std::vector<f64>{17.5});
  EXPECT_EQ(s.fargs(at::fn_8018FDC4, 2), std::vector<f64>{3.0});
  EXPECT_EQ(s.calls_count(at::TUL_JObjSetFlagsAll), 1u);
  EXPECT_EQ(s.args(at::fn_8019BA08, 3), std::vector<u32>{2});
  EXPECT_EQ(s.args(at::fn_8019BA08, 4), std::vector<u32>{s.root(0)});
}

TEST(TournamentAltProcs, ThePortraitShowsCharacterAndCostumeOrTheRandomFrame) {
  // The frame is the character plus 30 times the costume: 5 + 30 * 2 = 65 and 24 + 30 * 5 = 174. A
  // set random byte replaces this with 201. The last row also shows that the frame is still chosen
  // while phase 4 hides the portrait.
  const struct {
    u8 random, character, costume, phase;
    f64 frame;
  } cases[] = {{0, 5, 2, 0, 65.0}, {1, 5, 2, 0, 201.0}, {0, 24, 5, 4, 174.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    Procs s;
    s.f.set_u8(player(1) + 1, c.character);
    s.f.set_u8(player(1) + 2, c.random);
    s.f.set_u8(player(1) + 3, c.costume);
    s.f.set_u8(anim(1) + 3, c.phase);
    s.run(at::fn_8019C570, {s.element(0, 1)});
    EXPECT_EQ(s.args(at::fn_8019044C, 3), std::vector<u32>{AltScene::element_child(0, 1)});
    EXPECT_EQ(s.fargs(at::fn_8019044C, 1), std::vector<f64>{c.frame});
    EXPECT_EQ(s.calls_count(at::fn_8018F71C), c.random ? 0u : 1u);
    EXPECT_EQ(s.calls_count(at::TUL_JObjSetFlagsAll), c.phase == 4 ? 1u : 0u);
  }
}

// ---- The pose figure ----

struct Pose : Procs {
  // Phase entries: {loop_start, end, loops} as u16 with high bytes that are not used.
  void entry(u32 p, u16 loop_start, u16 end, u16 loops) {
    // The high bytes are noise on purpose. A loop start of 10 is stored as 0xAB0A, and the record
    // must still receive 10.
    f.set_u16(at::lbl_803B7D18 + 6 * p + 0, u16(0xAB00 | loop_start));
    f.set_u16(at::lbl_803B7D18 + 6 * p + 2, u16(0xCD00 | end));
    f.set_u16(at::lbl_803B7D18 + 6 * p + 4, u16(0xEF00 | loops));
  }
  // Seeds the running state only. The loop start, end and loop bytes at +0, +2 and +5 are left out
  // because the proc fills them from the phase table.
  void record(u32 i, u8 phase, u8 frame, u8 ended) {
    f.set_u8(anim(i) + 3, phase);
    f.set_u8(anim(i) + 1, frame);
    f.set_u8(anim(i) + 4, ended);
  }
  u8 field(u32 i, u32 k) { return u8_at(anim(i) + k); }
};

TEST(TournamentAltProcs, APosePlaysToItsEndAndHoldsOrLoops) {
  // Thirty runs raise the frame from 1 to 30 without the ended byte being set. Run 31 finds the
  // frame at the end, sets the byte, and either returns to the loop start or holds 30.
  for (const u16 loops : {u16(0), u16(1)}) {
    SCOPED_TRACE(loops);
    Pose s;
    s.entry(0, 0, 30, loops);
    // Slot type 0 blocks the move from phase 0 to 1, so the same phase entry applies in all 31
    // runs.
    s.f.set_u8(player(0), 0);  // stays in phase 0
    const u32 g = s.element(0, 0);
    for (u32 n = 1; n <= 30; ++n) {
      s.run(at::fn_8019C048, {g});
      ASSERT_EQ(s.field(0, 1), n);
      ASSERT_EQ(s.field(0, 4), 0);
    }
    s.run(at::fn_8019C048, {g});
    EXPECT_EQ(s.field(0, 4), 1);
    EXPECT_EQ(s.field(0, 1), loops ? 0 : 30);
    EXPECT_EQ(s.field(0, 3), 0);
    EXPECT_EQ(s.fargs(at::fn_8019044C, 1), std::vector<f64>{loops ? 0.0 : 30.0});
  }
}

TEST(TournamentAltProcs, PhasesMoveOnOnlyAtAnEndWithTheReadyByteAndASlotType) {
  // The ended byte as it stood before the run decides. Phase 0 also needs a ready byte of 6 and a
  // nonzero slot type, phase 1 needs neither, and phase 3 does not move on. Moving on clears the
  // ended byte.
  const struct {
    const char* what;
    u8 phase, ended, ready, slot_type;
    u8 phase_after, ended_after;
  } cases[] = {
      {"0 to 1", 0, 1, 6, 1, 1, 0},          {"0 waits for a slot type", 0, 1, 6, 0, 0, 1},
      {"0 waits for the ready byte", 0, 1, 5, 1, 0, 1}, {"1 to 2", 1, 1, 0, 0, 2, 0},
      {"1 not at its end", 1, 0, 6, 1, 1, 0}, {"3 stays", 3, 1, 6, 1, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pose s;
    // All six entries are alike and frame 20 lies inside 10 to 50, so no new end is reached in
    // this run and the result depends on the move rules alone.
    for (u32 p = 0; p < 6; ++p) s.entry(p, 10, 50, 1);
    s.record(1, c.phase, 20, c.ended);
    s.f.set_u8(kStatics + 0x38 + 1, c.ready);
    s.f.set_u8(player(1), c.slot_type);
    s.run(at::fn_8019C048, {s.element(0, 1)});
    EXPECT_EQ(s.field(1, 3), c.phase_after);
    EXPECT_EQ(s.field(1, 4), c.ended_after);
    EXPECT_EQ(s.field(1, 0), 10);
    EXPECT_EQ(s.field(1, 2), 50);
    EXPECT_EQ(s.field(1, 5), 1);
  }
}

TEST(TournamentAltProcs, ALoopStartAboveTheEndRaisesTheFrameThenEndsAtOnce) {
  // Frame 5 is first raised to the loop start of 40, which is already beyond the end of 30, so the
  // pose ends in the same run. Looping goes back to 40, while holding settles on 30.
  for (const u16 loops : {u16(0), u16(1)}) {
    SCOPED_TRACE(loops);
    Pose s;
    s.entry(2, 40, 30, loops);
    s.record(0, 2, 5, 0);
    s.run(at::fn_8019C048, {s.element(0, 0)});
    EXPECT_EQ(s.field(0, 1), loops ? 40 : 30);
    EXPECT_EQ(s.field(0, 4), 1);
  }
}

TEST(TournamentAltProcs, ThePoseShowsTheLabelScaledByPhaseOrHidesWithoutAController) {
  const struct {
    const char* what;
    u8 error, phase;
    f64 scale;
  } cases[] = {{"present", 0, 0, 1.0}, {"leaving", 0, 4, 0.0}, {"no controller", 0xFF, 0, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pose s;
    s.f.set_u8(kTour + 0x30, 4);
    s.f.set_u8(pad_error(2), c.error);
    s.record(2, c.phase, 7, 0);
    s.f.set_u8(kLabel + 0x4D, 1);
    // The 36 bytes are six entries of six bytes, each with its own value from 0xC0 to 0xE3, so a
    // misplaced or shortened copy would show.
    for (u32 k = 0; k < 36; ++k) s.f.set_u8(at::lbl_803B7D18 + k, u8(0xC0 + k));
    s.run(at::fn_8019C048, {s.element(0, 2)});
    EXPECT_EQ(s.args(at::TUL_SisLib_803A7548, 3), std::vector<u32>{kLabel});
    EXPECT_EQ(s.args(at::TUL_SisLib_803A7548, 4), std::vector<u32>{2});
    EXPECT_EQ(s.fargs(at::TUL_SisLib_803A7548, 1), std::vector<f64>{c.scale});
    EXPECT_EQ(s.fargs(at::TUL_SisLib_803A7548, 2), std::vector<f64>{c.scale});
    // The phase table is copied into the frame in every case.
    for (u32 k = 0; k < 36; ++k) EXPECT_EQ(s.u8_at(testing::kStackTop - 96 + 20 + k), 0xC0 + k);
    // Without a controller the proc stops after scaling the label to 0: the frame stays at 7, the
    // label byte stays set and no animation is requested.
    if (c.error) {
      EXPECT_EQ(s.field(2, 1), 7);
      EXPECT_EQ(s.u8_at(kLabel + 0x4D), 1);
      EXPECT_EQ(s.calls_count(at::fn_8019044C), 0u);
    } else {
      EXPECT_EQ(s.u8_at(kLabel + 0x4D), 0);
      // Slot 2 of four players: -19.5 + 2 * 13 = 6.5.
      EXPECT_EQ(s.f32_at(s.root(0) + 0x38), 6.5);
    }
  }
}

// ---- The entrant markers ----

TEST(TournamentAltProcs, AMarkerSlidesToItsPlaceAndComesToRest) {
  // Two steps, 0.4 and then 0.2, are taken per run. From 2.0 the second step still moves, so the
  // marker is not at rest although it arrives; from 20.8 the first step arrives and the second
  // finds nothing to do, so it rests.
  const struct {
    const char* what;
    f64 from;
    u8 position;
    f64 x, y, z, text_y, text_z;
    bool rests;
  } cases[] = {
      {"at its place", -21.5, 0, -21.5, 17.0, 0.009999999776482582, -172.0, 0.009999999776482582, true},
      {"0.5 to the left", 2.0, 4, 2.499988555908203, 19.5, -6.0, -197.0, -6.0, false},
      {"0.3 to the right", 20.799980926513672, 7, 20.499980926513672, 17.0, 0.009999999776482582, -172.0,
       0.009999999776482582, true},
      {"far to the right", 10.0, 1, ppc::fsubs(ppc::fsubs(10.0, 0.4000000059604645), 0.20000000298023224), 15.0, 6.0,
       -152.0, 6.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Procs s;
    const u32 g = s.element(0, 3);
    s.set_f32(s.root(0) + 0x38, c.from);
    s.f.set_u8(entrant(3) + 14, c.position);
    // 0x77 is no position used here, so finding it afterwards means the resting byte was not
    // written.
    s.f.set_u8(entrant(3) + 15, 0x77);
    s.f.set_u32(kTour + 0x534 + 4 * 3, kNameText);
    s.run(at::fn_8019CDBC, {g});
    EXPECT_EQ(s.fargs(at::mn_8022F410, 1), (std::vector<f64>{0.4000000059604645, 0.20000000298023224}));
    // Both steps work on the same two frame words, so the second continues from where the first
    // stopped.
    EXPECT_EQ(s.args(at::mn_8022F410, 3), std::vector<u32>(2, testing::kStackTop - 80 + 40));
    EXPECT_EQ(s.args(at::mn_8022F410, 4), std::vector<u32>(2, testing::kStackTop - 80 + 36));
    EXPECT_EQ(s.fargs(at::fn_8018FDC4, 1), std::vector<f64>{c.x});
    EXPECT_EQ(s.fargs(at::fn_8018FDC4, 2), std::vector<f64>{c.y});
    EXPECT_EQ(s.fargs(at::fn_8018FDC4, 3), std::vector<f64>{c.z});
    EXPECT_EQ(s.args(at::TUL_SisLib_803A746C, 3), std::vector<u32>{kNameText});
    EXPECT_EQ(s.fargs(at::TUL_SisLib_803A746C, 1), std::vector<f64>{ppc::fmuls(10.0, c.x)});
    // The text's y follows from the marker's y as -10 * y - 2, for example -10 * 17 - 2 = -172.
    EXPECT_EQ(s.fargs(at::TUL_SisLib_803A746C, 2), std::vector<f64>{c.text_y});
    EXPECT_EQ(s.f32_at(kNameText + 8), c.text_z);
    EXPECT_EQ(s.u8_at(entrant(3) + 15), c.rests ? c.position : 0x77);
  }
}

TEST(TournamentAltProcs, AMarkerShowsTheRandomFrameOrCharacterAndCostume) {
  // The frame rule is the portrait's, 6 + 30 * 3 = 96. The value 0x80 checks that any nonzero
  // random byte counts, not just 1.
  for (const u8 random : {u8(0), u8(0x80)}) {
    Procs s;
    s.f.set_u8(entrant(0) + 3, 6);
    s.f.set_u8(entrant(0) + 5, random);
    s.f.set_u8(entrant(0) + 7, 3);
    s.f.set_u32(kTour + 0x534, kNameText);
    s.run(at::fn_8019CDBC, {s.element(0, 0)});
    EXPECT_EQ(s.fargs(at::fn_8019044C, 1), std::vector<f64>{random ? 201.0 : 96.0});
    EXPECT_EQ(s.args(at::fn_8019044C, 3), std::vector<u32>{s.root(0)});
  }
}

TEST(TournamentAltProcs, AMarkerWithoutAJointStops) {
  Procs s;
  const u32 g = s.element(0, 0);
  s.f.set_u32(g + 0x28, 0);
  // The stub throws so that control does not return into the proc, which would otherwise go on
  // with a null joint.
  s.f.stub(at::__assert, [](rt::Cpu&) { throw 1; });
  EXPECT_THROW(s.run(at::fn_8019CDBC, {g}), int);
  EXPECT_EQ(s.args(at::__assert, 3), std::vector<u32>{at::lbl_804D41D0});
  EXPECT_EQ(s.args(at::__assert, 4), std::vector<u32>{993});
  EXPECT_EQ(s.args(at::__assert, 5), std::vector<u32>{at::lbl_804D41D8});
}

// ---- The scene counters ----

TEST(TournamentAltProcs, TheSceneCountersLoopClampAndStop) {
  // The loops show the counter and then advance it, so 800 is shown while 801 is stored, and 801
  // restarts at 0. With words 27 and 30 the second loop goes from 160 back to 130; the other words
  // tested go from 120 back to 90. The settling counter shows its value plus 20 and stops
  // advancing at 10; 0xF0 gives 260, so the sum is not cut to a byte.
  const struct {
    const char* what;
    u32 fn, counter, width;
    u32 before;
    i32 word;  // TournamentData +0 for fn_8019BF8C, +4 at its fixed address for fn_8019C6AC
    f64 shown;
    u32 after;
  } cases[] = {
      {"scene loop at 800", at::fn_8019BF18, 0x04, 2, 800, 0, 800.0, 801},
      {"scene loop past 800", at::fn_8019BF18, 0x04, 2, 801, 0, 0.0, 1},
      {"first loop from 150", at::fn_8019BF8C, 0x0E, 1, 150, 26, 90.0, 91},
      {"second loop keeps 150", at::fn_8019BF8C, 0x0E, 1, 150, 27, 150.0, 151},
      {"second loop wraps at 160", at::fn_8019BF8C, 0x0E, 1, 160, 30, 130.0, 131},
      {"31 is outside", at::fn_8019BF8C, 0x0E, 1, 120, 31, 90.0, 91},
      {"first loop below 120", at::fn_8019BF8C, 0x0E, 1, 119, 5, 119.0, 120},
      {"segment -1", at::fn_8019C6AC, 0x0F, 1, 30, -1, 30.0, 31},
      {"segment clamps", at::fn_8019C6AC, 0x0F, 1, 61, 2, 360.0, 61},
      {"settling", at::fn_8019CBFC, 0x1C, 1, 9, 0, 29.0, 10},
      {"settled", at::fn_8019CBFC, 0x1C, 1, 10, 0, 30.0, 10},
      {"above the end", at::fn_8019CBFC, 0x1C, 1, 0xF0, 0, 260.0, 0xF0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Procs s;
    const u32 addr = kStatics + c.counter;
    // The scene loop's counter goes past 255 and takes a halfword; writing the byte counters that
    // wide would overwrite the neighbouring one.
    if (c.width == 2)
      s.f.set_u16(addr, u16(c.before));
    else
      s.f.set_u8(addr, u8(c.before));
    s.f.set_u32(kTour + 0, u32(c.word));
    s.f.set_u32(at::gm_804771C4 + 4, u32(c.word));
    s.f.set_u32(kTour + 4, 0x55);  // the answered record's +4 is not the one read
    s.run(c.fn, {s.element(0, 0)});
    EXPECT_EQ(s.fargs(at::fn_8019044C, 1), std::vector<f64>{c.shown});
    EXPECT_EQ(s.args(at::fn_8019044C, 3), std::vector<u32>{s.root(0)});
    EXPECT_EQ(c.width == 2 ? s.u16_at(addr) : s.u8_at(addr), c.after);
  }
}

TEST(TournamentAltProcs, TheCountElementShowsEntrantsAndPlayersOnItsThirdAndFourthChild) {
  Procs s;
  // 0x8C is above 127, so the expected 140 fails if the byte is read as signed, which would give
  // -116.
  s.f.set_u8(kTour + 0x2E, 0x8C);
  s.f.set_u8(kTour + 0x30, 3);
  s.run(at::fn_8019CFA4, {s.element(0, 0)});
  EXPECT_EQ(s.args(at::fn_8019044C, 3),
            (std::vector<u32>{AltScene::element_child(0, 2), AltScene::element_child(0, 3)}));
  EXPECT_EQ(s.fargs(at::fn_8019044C, 1), (std::vector<f64>{140.0, 3.0}));
}

}  // namespace
}  // namespace korv::game::tournament_alt_procs_test
