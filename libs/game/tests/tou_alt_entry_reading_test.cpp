// The alternate bracket scene's entry, exit, preload hand-offs and the
// rotation of the line after a match, read from their steps: call order and
// arguments with the sites of repeated callees, the locals of empty slots
// left unwritten, 64-bit bank masks in r5:r6, the stable sort of the
// placings, both rotation variants and the moving up, the refill's store
// order and the automatic handicap looked up by the sorted placings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tou_alt_reading.h"

namespace korv::game::tou_alt_entry_reading_test {
namespace {

using namespace tou_alt_reading;  // NOLINT: the shared names of these tests

constexpr u32 GTD = at::gm_GetTournamentData;

// A stand-in with a 64-bit result in r3:r4 taken from `masks` by r3.
void answer_u64(AltScene& s, u32 callee, std::vector<std::pair<u32, u64>> masks) {
  // The stub keeps its own copy of the pairs because it is called long after this helper has
  // returned. An argument with no pair gets 0, so an unexpected kind adds no bits to a mask.
  s.f.stub(callee, [masks](rt::Cpu& c) {
    u64 v = 0;
    for (const auto& [key, m] : masks)
      if (key == c.regs.gpr[3]) v = m;
    // The high word goes to r3 and the low word to r4, the register pair of a 64-bit result:
    // 0x0000000100000000 comes back as r3 = 1, r4 = 0. r3 also carried the key, so it may be
    // overwritten only after the search.
    c.regs.gpr[3] = u32(v >> 32);
    c.regs.gpr[4] = u32(v);
  });
}
// A 64-bit argument that follows a single word in r3 starts at an odd register under the PowerPC
// convention, so r4 is skipped and the mask lies in r5 (high) and r6 (low).
u64 r5r6(const testing::StubCall& c) { return (u64(c.arg(5)) << 32) | c.arg(6); }

// ---- OnEnter and OnExit ----

struct Enter : Reading {
  // OnEnter's frame is 80 bytes, so its locals can still be read at fixed offsets from here after
  // the run.
  static constexpr u32 kSp = testing::kStackTop - 80;
  Enter() {
    // The list follows the call instructions in code order, and the n-th entry of a callee is its
    // site n. fn_8018F6FC is listed once although two players reach it, because both calls come
    // from one loop; the two archive loads are separate sites.
    sites_of(at::gm_Scene_TouAlt_OnEnter,
             {GTD, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168, at::lbAudioAx_80027648,
              GTD, at::lbArchive_80016DBC, at::lbArchive_80016DBC, at::fn_8018F5F0, at::TUL_SisLib_803A62A0,
              at::fn_8019DD60, at::lbAudioAx_80027648, at::gmMainLib_8015ECB0, at::lbAudioAx_80023F28,
              at::fn_8018F6FC, at::fn_80196510, at::fn_80196564, at::fn_8019655C, at::fn_80196594,
              at::lbDvd_SetupVsPreloadCache, at::lbAudioAx_80026E84, at::lbAudioAx_80026EBC, at::lbAudioAx_80026F2C,
              at::lbAudioAx_8002702C, at::lbAudioAx_80027168, at::gmMainLib_8015ECB0, at::lbAudioAx_80023F28});
    f.stub(at::fn_8019DD60);
    // Different handles for the two loads make a swapped or repeated store into the two globals
    // visible.
    answer_each(at::lbArchive_80016DBC, {0x80A10000, 0x80A20000});
    answer(at::fn_8018F5F0, 0x803D9F74);
    answer_each(at::gmMainLib_8015ECB0, {0x85, 0x86});
    answer(at::fn_8019655C, 0x1F);
    // The keys are converted kinds: menu character 19 becomes kind 20, and 2 stays 2. Kind 5
    // belongs to neither player, so its bit 0x10 must be absent from the final mask.
    answer_u64(*this, at::lbAudioAx_80026E84,
               {{20, 0x8000000000000000ull}, {2, 0x0000000100000000ull}, {5, 0x0000000000000010ull}});
    answer_u64(*this, at::lbAudioAx_80026EBC, {{0x1F, 0x0000000000040000ull}, {0x0C, 0x0000800000000000ull}});
    // This is the stored stage, used when fn_80196564 answers 0. The other source, fn_8019655C,
    // answers 0x1F, so the two rounds can be told apart.
    f.set_u32(kTour + 0x28, 0x0C);
  }
};

TEST(TouAltEntryReading, OnEnterLoadsTheSceneAndAsksForTheBanksOfTheMatch) {
  for (const u32 random_stage : {0u, 1u}) {
    SCOPED_TRACE(random_stage);
    Enter s;
    s.answer(at::fn_80196564, random_stage);
    // Slot type 3 marks an empty slot, so slots 1 and 3 must add no kind, costume or mask. Slot 2,
    // with type 1, counts as a player just as type 0 does.
    const u8 types[] = {0, 3, 1, 3};
    const u8 chars[] = {19, 0x80, 2, 0x81};
    for (u32 i = 0; i < 4; ++i) {
      s.f.set_u8(ply(i) + pf::slot_type, types[i]);
      s.f.set_u8(ply(i) + pf::character, chars[i]);
      s.f.set_u8(ply(i) + pf::costume, u8(0x90 + i));
    }
    // The six words from offset 16 start as junk, so a value found there after the run must have
    // been written by OnEnter.
    for (u32 w = 0; w < 6; ++w) s.f.set_u32(Enter::kSp + 16 + 4 * w, 0xDEAD0000 + w);
    // A variadic PowerPC call tells its callee through CR bit 6 whether float arguments were
    // passed. With the bit set beforehand, OnEnter has to clear it itself for the archive loads to
    // show none.
    s.cpu().regs.cr |= 0x02000000;  // a stale float-argument bit
    s.run(at::gm_Scene_TouAlt_OnEnter);
    const std::vector<u32> order = {GTD,
                                    at::lbAudioAx_80026F2C,
                                    at::lbAudioAx_8002702C,
                                    at::lbAudioAx_80027168,
                                    at::lbAudioAx_80027648,
                                    GTD,
                                    at::lbArchive_80016DBC,
                                    at::lbArchive_80016DBC,
                                    at::fn_8018F5F0,
                                    at::TUL_SisLib_803A62A0,
                                    at::fn_8019DD60,
                                    at::lbAudioAx_80027648,
                                    at::gmMainLib_8015ECB0,
                                    at::lbAudioAx_80023F28,
                                    at::fn_8018F6FC,
                                    at::fn_8018F6FC,
                                    at::fn_80196510,
                                    at::fn_80196564};
    std::vector<u32> expected = order;
    // A random stage costs one extra call, placed between the question to fn_80196564 and the call
    // of fn_80196594. With a fixed stage that call must not happen.
    if (random_stage) expected.push_back(at::fn_8019655C);
    // fn 26E84 appears twice, once per occupied slot, and 26EBC once for the stage. Their masks
    // must be complete before the bank request that follows.
    for (const u32 t : {at::fn_80196594, at::lbDvd_SetupVsPreloadCache, at::lbAudioAx_80026E84,
                        at::lbAudioAx_80026E84, at::lbAudioAx_80026EBC, at::lbAudioAx_80026F2C,
                        at::lbAudioAx_8002702C, at::lbAudioAx_80027168, at::gmMainLib_8015ECB0,
                        at::lbAudioAx_80023F28})
      expected.push_back(t);
    EXPECT_EQ(s.targets(), expected);
    EXPECT_EQ(s.args(at::lbAudioAx_80026F2C, 3), (std::vector<u32>{18, 28}));
    EXPECT_EQ(s.sites(at::lbAudioAx_80026F2C), (std::vector<u32>{0, 1}));
    const std::vector<testing::StubCall> banks = s.f.calls_to(at::lbAudioAx_8002702C);
    ASSERT_EQ(banks.size(), 2u);
    EXPECT_EQ(banks[0].arg(3), 2u);
    // The first request, made before the players are looked at, carries the constant mask 8 alone.
    EXPECT_EQ(r5r6(banks[0]), 8u);
    EXPECT_EQ(banks[1].arg(3), 12u);
    const u64 stage_mask = random_stage ? 0x0000000000040000ull : 0x0000800000000000ull;
    // The second mask is the OR of the stage's bits and both kinds' bits, without the 8 of the
    // first request: 0x8000800100000000 with the fixed stage, 0x8000000100040000 with the random
    // one.
    EXPECT_EQ(r5r6(banks[1]), stage_mask | 0x8000000000000000ull | 0x0000000100000000ull);
    EXPECT_EQ(s.sites(at::lbAudioAx_8002702C), (std::vector<u32>{0, 1}));
    EXPECT_EQ(s.sites(at::lbAudioAx_80027168), (std::vector<u32>{0, 1}));
    EXPECT_EQ(s.sites(at::lbAudioAx_80027648), (std::vector<u32>{0, 1}));
    EXPECT_EQ(s.sites(GTD), (std::vector<u32>{0, 1}));
    // Both archives searched for one symbol, CR bit 6 clear; handles kept.
    const std::vector<testing::StubCall> loads = s.f.calls_to(at::lbArchive_80016DBC);
    ASSERT_EQ(loads.size(), 2u);
    for (u32 k = 0; k < 2; ++k) {
      EXPECT_EQ(loads[k].arg(3), k ? 0x804D41E8u : 0x804D41E0u);
      EXPECT_EQ(loads[k].arg(4), k ? 0x804D6694u : 0x804D6690u);
      EXPECT_EQ(loads[k].arg(5), 0x803DA3A4u);
      EXPECT_EQ(loads[k].arg(6), 0u);
      EXPECT_FALSE(loads[k].float_args());
    }
    EXPECT_EQ(s.sites(at::lbArchive_80016DBC), (std::vector<u32>{0, 1}));
    // Each returned handle is stored in its own global. OnExit later reads the same two words to
    // release the archives, so the addresses and their order must agree between the two steps.
    EXPECT_EQ(s.u32_at(at::lbl_804D6688), 0x80A10000u);
    EXPECT_EQ(s.u32_at(at::lbl_804D668C), 0x80A20000u);
    const testing::StubCall text = s.f.calls_to(at::TUL_SisLib_803A62A0).at(0);
    EXPECT_EQ(text.arg(3), 0u);
    EXPECT_EQ(text.arg(4), 0x803D9F74u);
    EXPECT_EQ(text.arg(5), 0x803DA3BCu);
    // The value comes from a fresh call of gmMainLib_8015ECB0 each time: 0x85 the first time, 0x86
    // the second. Reusing the first answer would show as a repeated 0x85.
    EXPECT_EQ(s.args(at::lbAudioAx_80023F28, 3), (std::vector<u32>{0x85, 0x86}));
    EXPECT_EQ(s.sites(at::lbAudioAx_80023F28), (std::vector<u32>{0, 1}));
    EXPECT_EQ(s.sites(at::gmMainLib_8015ECB0), (std::vector<u32>{0, 1}));
    EXPECT_EQ(s.args(at::fn_80196564, 3), std::vector<u32>{kTour});
    EXPECT_EQ(s.args(at::fn_80196594, 3), std::vector<u32>{kTour});
    // Kinds of the two players only, as converted.
    EXPECT_EQ(s.args(at::fn_8018F6FC, 3), (std::vector<u32>{19, 2}));
    EXPECT_EQ(s.args(at::lbAudioAx_80026E84, 3), (std::vector<u32>{20, 2}));
    EXPECT_EQ(s.args(at::lbAudioAx_80026EBC, 3), std::vector<u32>{random_stage ? 0x1Fu : 0x0Cu});
    // The locals: stage, kinds and costumes of the players; empty slots'
    // words never stored.
    EXPECT_EQ(s.u32_at(Enter::kSp + 16), random_stage ? 0x1Fu : 0x0Cu);
    // The kinds start at offset 20 and the costumes at 36, one word per slot. Slot 2 therefore has
    // its kind at 20 + 8 = 28 and its costume at 36 + 8 = 44.
    EXPECT_EQ(s.u32_at(Enter::kSp + 20), 20u);
    EXPECT_EQ(s.u32_at(Enter::kSp + 28), 2u);
    EXPECT_EQ(s.u32_at(Enter::kSp + 36), 0x90u);
    EXPECT_EQ(s.u32_at(Enter::kSp + 44), 0x92u);
    // These four words are the kinds and costumes of slots 1 and 3. Counting stores, rather than
    // comparing values, also catches a store that writes back what was already there.
    for (const u32 w : {24u, 32u, 40u, 48u}) {
      EXPECT_EQ(s.stores_in(Enter::kSp + w, 4), 0u) << w;
    }
  }
}

TEST(TouAltEntryReading, OnExitReleasesTheTwoArchivesByTheirHandles) {
  Reading s;
  s.sites_of(at::gm_Scene_TouAlt_OnExit, {at::lbArchive_80016EFC, at::lbArchive_80016EFC});
  s.f.set_u32(at::lbl_804D6688, 0x80A10080);
  s.f.set_u32(at::lbl_804D668C, 0x80A20080);
  s.run(at::gm_Scene_TouAlt_OnExit);
  EXPECT_EQ(s.targets(), (std::vector<u32>{at::lbArchive_80016EFC, at::lbArchive_80016EFC}));
  EXPECT_EQ(s.args(at::lbArchive_80016EFC, 3), (std::vector<u32>{0x80A10080, 0x80A20080}));
  EXPECT_EQ(s.sites(at::lbArchive_80016EFC), (std::vector<u32>{0, 1}));
  // OnExit writes nothing outside its stack frame, so both globals still hold their handles after
  // the release. Code that runs later must not take a nonzero word there for a loaded archive.
  EXPECT_EQ(s.stores_off_stack(), std::vector<u32>{});
  EXPECT_EQ(s.u32_at(at::lbl_804D6688), 0x80A10080u);
}

// ---- The preload hand-offs ----

constexpr u32 kSetup = 0x80730000;

// Lays out a built match as thirteen words: the stage, then four slot types, four kinds from
// offset 20 and four costumes from 36. OnFrame builds the same layout on its stack for
// fn_8019EE80. The costumes carry high bytes so that a copy of the low byte alone, 0x80 + i, can
// be recognised.
void fill_setup(AltScene& s) {
  s.f.set_u32(kSetup, 0x8000000E);
  // 0x103 has the low byte 3 but is not the word 3, which separates a whole-word test for an empty
  // slot from a byte test.
  const u32 types[] = {3, 0x103, 0, 3};
  for (u32 i = 0; i < 4; ++i) {
    s.f.set_u32(kSetup + 4 + 4 * i, types[i]);
    s.f.set_u32(kSetup + 20 + 4 * i, 0xA0 + i);
    s.f.set_u32(kSetup + 36 + 4 * i, 0x12345680 + i);
  }
  // The whole destination gets 0xEE, so any entry the hand-off skips keeps a value that none of
  // the sources contains.
  for (u32 k = 0; k < 84; ++k) s.f.set_u8(kPreload + k, 0xEE);
}

// The bound here is the player count at offset 0x30 of the tournament record. Slot 0 has type 3
// and is still copied when n is 2, which is how this hand-off differs from fn_8019EF08. The stage
// answer 0x100 checks that any nonzero word counts as fixed, even one with a zero low byte.
TEST(TouAltEntryReading, TheFramesHandOffCopiesTheFirstNEntriesWhateverTheirSlotType) {
  const struct {
    const char* what;
    u8 n;
    u32 fixed_stage;
  } cases[] = {{"two, random stage", 2, 0}, {"three, fixed stage", 3, 1}, {"none", 0, 0}, {"four", 4, 0x100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reading s;
    fill_setup(s);
    s.f.set_u8(kTour + 0x30, c.n);
    s.answer(at::fn_80196594, c.fixed_stage);
    s.run(at::fn_8019EE80, {kSetup});
    for (u32 i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      // Cache entries are 8 bytes apart: the kind is a word at 16 + 8i and the costume a single
      // byte at 20 + 8i. The byte after the costume must keep its mark, which rules out a wider
      // store.
      EXPECT_EQ(s.u32_at(kPreload + 16 + 8 * i), i < c.n ? 0xA0 + i : 0xEEEEEEEEu);
      EXPECT_EQ(s.u8_at(kPreload + 20 + 8 * i), i < c.n ? 0x80 + i : 0xEE);
      EXPECT_EQ(s.u8_at(kPreload + 21 + 8 * i), 0xEE);
    }
    // The stage is handed over only when fn_80196594 answers 0; otherwise the cache keeps the
    // stage it had.
    EXPECT_EQ(s.u32_at(kPreload + 12), c.fixed_stage ? 0xEEEEEEEEu : 0x8000000Eu);
    // One look at the record per test of the bound, one for the stage rule.
    EXPECT_EQ(s.calls_count(GTD), c.n + 2u);
    EXPECT_EQ(s.args(at::fn_80196594, 3), std::vector<u32>{kTour});
    // The scene pointer has to be fetched before anything is written, and lbDvd_80018254 comes
    // last, once the entries are complete.
    EXPECT_EQ(s.targets().front(), at::lbDvd_GetPreloadCacheScene);
    EXPECT_EQ(s.targets().back(), at::lbDvd_80018254);
  }
}

TEST(TouAltEntryReading, TheLibrarysHandOffSkipsOnlySlotTypeThreeAndNeverTheStage) {
  Reading s;
  fill_setup(s);
  // A player count of 1 would stop after slot 0 if it were used as a bound. Slots 1 and 2 are
  // copied all the same, and the tournament record is never fetched.
  s.f.set_u8(kTour + 0x30, 1);
  s.run(at::fn_8019EF08, {kSetup});
  EXPECT_EQ(s.targets(), (std::vector<u32>{at::lbDvd_GetPreloadCacheScene, at::lbDvd_80018254}));
  const bool copied[] = {false, true, true, false};  // 0x103 is not 3
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.u32_at(kPreload + 16 + 8 * i), copied[i] ? 0xA0 + i : 0xEEEEEEEEu);
    EXPECT_EQ(s.u8_at(kPreload + 20 + 8 * i), copied[i] ? 0x80 + i : 0xEE);
  }
  EXPECT_EQ(s.u32_at(kPreload + 12), 0xEEEEEEEEu);
  // Two stores for slot 1 and two for slot 2, the kind before the costume each time. Neither the
  // stage word nor the entries of slots 0 and 3 appear.
  EXPECT_EQ(s.stores_off_stack(),
            (std::vector<u32>{kPreload + 24, kPreload + 28, kPreload + 32, kPreload + 36}));
}

// ---- The rotation ----

constexpr u32 kRules = 0x80720000;
constexpr u32 kOrderTable = at::lbl_803B7D3C;

// Sets up a tournament of c entrants and n players for gm_8019E634. `replaced` is how many players
// make room for waiting entrants, `variant` picks the end of the sorted placings they leave from,
// and `placings` holds the result that fn_80166CBC reports for each slot.
struct Rotation : Reading {
  static constexpr u32 kSp = testing::kStackTop - 80;
  // Indexed by the slot in r4. It needs one entry per player, since a slot beyond the end throws
  // instead of returning a made-up placing.
  std::vector<u32> placing;
  std::vector<u8> adjusted;  // what fn_80169000 adds to each handicap byte

  Rotation(u32 c, u32 n, i32 replaced, u32 variant, std::vector<u32> placings)
      : placing(std::move(placings)), adjusted(4, 0) {
    sites_of(at::gm_8019E634, {GTD, at::fn_80166CBC, at::gmMainLib_GetGameRules, GTD, at::fn_80169000, GTD,
                               GTD, GTD, GTD, GTD, GTD, GTD, GTD, GTD, GTD, at::lbAudioAx_80026E84, at::OSReport,
                               at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168});
    f.set_u8(kTour + 0x2E, u8(c));
    f.set_u8(kTour + 0x30, u8(n));
    f.set_u32(kTour + 0x10, u32(replaced));
    f.set_u32(kTour + 0x04, variant);
    // The order table: place k of the match is slot k.
    for (u32 k = 0; k < 4; ++k) f.set_u32(kOrderTable + 4 * k, k);
    // A mark directly behind the four table words; it would turn up among the order values if the
    // copy ran too far.
    f.set_u32(kOrderTable + 16, 0x77777777);
    answer(at::gmMainLib_GetGameRules, kRules);
    // The automatic handicap is off unless a test writes 1 here.
    f.set_u8(kRules + 5, 0);
    f.stub(at::fn_80166CBC, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = placing.at(cpu.regs.gpr[4]); });
    // Changes the handicap bytes in place through the pointer in r4, with 8-bit wrap. The default
    // adjustments of 0 leave them as they are.
    f.stub(at::fn_80169000, [this](rt::Cpu& cpu) {
      for (u32 k = 0; k < 4; ++k) {
        const u32 a = cpu.regs.gpr[4] + k;
        rt::write8(cpu, a, u8(rt::read8(cpu, a) + adjusted[k]));
      }
    });
    // Entrant e stood at place 7 - e before the match ... and is there now.
    for (u32 e = 0; e < c; ++e) {
      // Entrants stand in reverse, at c - 1 - e, so an entrant's number cannot be mistaken for its
      // place: with six entrants, entrant 5 is at place 0 and entrant 0 at place 5.
      f.set_u8(ent(e) + ef::prev_position, u8(c - 1 - e));
      f.set_u8(ent(e) + ef::position, u8(c - 1 - e));
      f.set_u8(ent(e) + ef::slot_type, u8(e % 2));
      f.set_u8(ent(e) + ef::handicap, u8(0x10 + e));
      f.set_u8(ent(e) + ef::character, u8(0x80 + e));
      f.set_u8(ent(e) + ef::random, u8(0x40 + e));
      f.set_u8(ent(e) + ef::costume, u8(0x20 + e));
      f.set_u16(ent(e) + ef::tag, u16(0x8100 + e));
    }
    // All ten bytes of each player record are marked, so fields the refill passes over can be told
    // from fields it copies.
    for (u32 i = 0; i < 4; ++i)
      for (u32 b = 0; b < 10; ++b) f.set_u8(ply(i) + b, 0xEE);
  }
  // The entrant that stood at place k before the match.
  u32 before(u32 k) const { return rt::read8(const_cast<Rotation*>(this)->cpu(), kTour + 0x2E) - 1 - k; }
  u8 position_of(u32 e) { return u8_at(ent(e) + ef::position); }
};

// Each placing is sorted together with its order value. In the tie case slots 1 and 3 both have
// placing 0, so their values 0xA1 and 0xA3 come first in slot order, then 0xA0 and 0xA2. The
// placing 0x80 must sort after 1, which a signed byte compare would reverse.
TEST(TouAltEntryReading, ThePlacingsSortAscendingAndStableCarryingTheOrderValues) {
  const struct {
    const char* what;
    std::vector<u32> placings, order;
    std::vector<u32> sorted, orders;
  } cases[] = {
      {"three players", {2, 0, 1}, {0, 1, 2, 3}, {0, 1, 2}, {1, 2, 0}},
      {"ties keep slot order", {1, 0, 1, 0}, {0xA0, 0xA1, 0xA2, 0xA3}, {0, 0, 1, 1}, {0xA1, 0xA3, 0xA0, 0xA2}},
      {"reversed", {3, 2, 1, 0}, {0, 1, 2, 3}, {0, 1, 2, 3}, {3, 2, 1, 0}},
      {"two players", {0x80, 1}, {7, 0x80000000u, 0, 0}, {1, 0x80}, {0x80000000u, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With nobody replaced the rotation moves no one, and the sorted locals can be checked by
    // themselves.
    Rotation s(8, u32(c.placings.size()), 0, 1, c.placings);
    for (u32 k = 0; k < 4; ++k) s.f.set_u32(kOrderTable + 4 * k, c.order[k]);
    s.run(at::gm_8019E634);
    std::vector<u32> sorted, orders;
    // The sorted placings lie at offset 16 and their order values at 32. Only the first n are
    // compared, because the words behind them belong to no player.
    for (u32 j = 0; j < c.sorted.size(); ++j) {
      sorted.push_back(s.u32_at(Rotation::kSp + 16 + 4 * j));
      orders.push_back(s.u32_at(Rotation::kSp + 32 + 4 * j));
    }
    EXPECT_EQ(sorted, c.sorted);
    EXPECT_EQ(orders, c.orders);
    EXPECT_EQ(s.args(at::fn_80166CBC, 3), std::vector<u32>(c.placings.size(), 0x80477738u));
    std::vector<u32> slots;
    for (u32 j = 0; j < c.placings.size(); ++j) slots.push_back(j);
    EXPECT_EQ(s.args(at::fn_80166CBC, 4), slots);
  }
}

TEST(TouAltEntryReading, TheOrderTableIsCopiedByteByByteAfterReadingItAll) {
  Rotation s(4, 2, 0, 1, {0, 1});
  s.run(at::gm_8019E634);
  std::vector<u32> copy;
  for (const mem::WriteLogEntry& e : s.log)
    if (e.addr >= Rotation::kSp + 32 && e.addr < Rotation::kSp + 48 && copy.size() < 16) {
      EXPECT_EQ(e.data.size(), 1u);
      copy.push_back(e.addr - Rotation::kSp - 32);
    }
  std::vector<u32> ascending;
  for (u32 k = 0; k < 16; ++k) ascending.push_back(k);
  EXPECT_EQ(copy, ascending);
}

TEST(TouAltEntryReading, BothVariantsSendTwoPlayersToTheEndAndBringTheFirstTwoWaitingIn) {
  // Six entrants, four players, two replaced. Sorted orders: 2, 1, 3, 0.
  const struct {
    const char* what;
    u32 variant;
    // In variant 1 the sorted slots are 2, 1, 3, 0. Slot 2 goes to last place 5 and place 4 comes
    // in at 2; then slot 1 goes to 4 and place 5 comes in at 1. The other variants start from the
    // back, so slots 0 and 3 leave instead.
    std::vector<std::pair<u32, u32>> moves;  // (place before, place after)
  } cases[] = {
      {"variant 1: the front of the placings leaves", 1, {{2, 5}, {4, 2}, {1, 4}, {5, 1}, {0, 0}, {3, 3}}},
      {"variant 2: the back leaves", 2, {{0, 5}, {4, 0}, {3, 4}, {5, 3}, {1, 1}, {2, 2}}},
      {"variant 0: the back leaves", 0, {{0, 5}, {4, 0}, {3, 4}, {5, 3}, {1, 1}, {2, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rotation s(6, 4, 2, c.variant, {3, 1, 0, 2});
    s.run(at::gm_8019E634);
    for (const auto& [from, to] : c.moves) {
      EXPECT_EQ(s.position_of(s.before(from)), to) << "from place " << from;
      // The rotation looks entrants up by prev_position while it changes position, so the old
      // places must stay valid until it ends. OnFrame commits the new places later, when its
      // countdown runs out.
      EXPECT_EQ(s.u8_at(ent(s.before(from)) + ef::prev_position), from);  // untouched
    }
  }
}

TEST(TouAltEntryReading, TheWaitingLineMovesUpByNWithEightBitPositions) {
  // Eight entrants, two players, one replaced: places 3..7 move up by one,
  // each from its own position byte.
  Rotation s(8, 2, 1, 1, {1, 0});
  // Entrant 1 stood at place 6. Only its current position is changed, so it is still found as
  // place 6, but the subtraction starts from 0 and gives 0xFF rather than 5.
  const u32 odd = s.before(6);
  s.f.set_u8(ent(odd) + ef::position, 0);  // 0 - 1 wraps
  s.run(at::gm_8019E634);
  // Sorted orders: 1, 0. Slot 1 leaves to place 7, place 2 comes in at 1.
  EXPECT_EQ(s.position_of(s.before(1)), 7);
  EXPECT_EQ(s.position_of(s.before(2)), 1);
  EXPECT_EQ(s.position_of(s.before(0)), 0);
  for (const u32 k : {3u, 4u, 5u, 7u}) EXPECT_EQ(s.position_of(s.before(k)), k - 1) << k;
  EXPECT_EQ(s.position_of(odd), 0xFF);
}

TEST(TouAltEntryReading, TheLookupsCompareWholeWordsWithZeroExtendedPlaces) {
  // Entrant 4 stood at place 0x80; the leaving slot's order value is 0x80 or
  // 0x180, which no entrant holds, so entrant 0 answers.
  for (const u32 order : {0x80u, 0x180u}) {
    SCOPED_TRACE(order);
    Rotation s(6, 2, 1, 1, {0, 1});
    s.f.set_u8(ent(4) + ef::prev_position, 0x80);
    s.f.set_u32(kOrderTable, order);
    s.run(at::gm_8019E634);
    // With 0x80 entrant 4 is found and sent to place 5. As a whole word 0x180 matches nobody, so
    // entrant 4 stays at 1, and entrant 0, already at 5, receives the write and moves up to 4.
    // Either way entrant 3 comes in with the low byte, 0x80.
    const u8 expected[] = {4, 3, 2, 0x80, u8(order == 0x80 ? 5 : 1), 0};
    for (u32 e = 0; e < 6; ++e) EXPECT_EQ(s.position_of(e), expected[e]) << e;
  }
}

TEST(TouAltEntryReading, NoReplacementsMoveNobodyButThePlayersAreStillRefilled) {
  {
    Rotation s(6, 3, 0, 1, {2, 1, 0});
    s.run(at::gm_8019E634);
    for (u32 e = 0; e < 6; ++e) EXPECT_EQ(s.position_of(e), 5 - e);
    EXPECT_EQ(s.u8_at(ply(0) + pf::character), 0x85);  // entrant 5 stands at place 0
    // Bank masks are requested once per player even though the line did not change.
    EXPECT_EQ(s.calls_count(at::lbAudioAx_80026E84), 3u);
  }
}

TEST(TouAltEntryReading, TheRefillCopiesSixFieldsInItsOrderAndLeavesTheRestAlone) {
  Rotation s(5, 3, 0, 1, {0, 1, 2});
  s.run(at::gm_8019E634);
  // Each store is noted as slot, offset and size: "1+6/2" is a two-byte store at offset 6 of
  // player 1. Comparing the list fixes both the order and the width of the stores.
  std::vector<std::string> player_stores;
  for (const mem::WriteLogEntry& e : s.log)
    if (e.addr >= ply(0) && e.addr < ply(4))
      player_stores.push_back(std::to_string((e.addr - ply(0)) / 10) + "+" + std::to_string((e.addr - ply(0)) % 10) +
                              "/" + std::to_string(e.data.size()));
  std::vector<std::string> expected;
  for (u32 k = 0; k < 3; ++k)
    for (const char* field : {"+6/2", "+5/1", "+1/1", "+0/1", "+3/1", "+2/1"})
      expected.push_back(std::to_string(k) + field);
  EXPECT_EQ(player_stores, expected);
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const u32 e = 4 - k;  // at place k
    EXPECT_EQ(s.u16_at(ply(k) + pf::tag), 0x8100 + e);
    EXPECT_EQ(s.u8_at(ply(k) + pf::handicap), 0x10 + e);
    EXPECT_EQ(s.u8_at(ply(k) + pf::character), 0x80 + e);
    EXPECT_EQ(s.u8_at(ply(k) + pf::slot_type), e % 2);
    EXPECT_EQ(s.u8_at(ply(k) + pf::costume), 0x20 + e);
    EXPECT_EQ(s.u8_at(ply(k) + pf::random), 0x40 + e);
    EXPECT_EQ(s.u8_at(ply(k) + pf::spare), 0xEE);
  }
  // Only n records are refilled; with three players the fourth keeps all of its marks.
  for (u32 b = 0; b < 10; ++b) EXPECT_EQ(s.u8_at(ply(3) + b), 0xEE) << b;
}

TEST(TouAltEntryReading, TheAutomaticHandicapGoesByTheSortedPlacingsNotTheOrderValues) {
  // Placings 1, 2, 0 sort to 0, 1, 2 with orders 2, 0, 1: byte j belongs to
  // the entrant that stood at place j.
  Rotation s(6, 3, 0, 1, {1, 2, 0});
  s.f.set_u8(kRules + 5, 1);
  s.adjusted = {1, 2, 3, 4};
  std::vector<u8> seen;
  // Replaces the fixture's stub so that the bytes are recorded before the adjustment is added to
  // them.
  s.f.stub(at::fn_80169000, [&s, &seen](rt::Cpu& c) {
    for (u32 k = 0; k < 4; ++k) seen.push_back(rt::read8(c, c.regs.gpr[4] + k));
    for (u32 k = 0; k < 4; ++k) rt::write8(c, c.regs.gpr[4] + k, u8(rt::read8(c, c.regs.gpr[4] + k) + s.adjusted[k]));
  });
  // Only three bytes are filled for three players. Junk in the local proves that the fourth is
  // cleared to 0 before fn_80169000 sees it.
  s.f.set_u32(Rotation::kSp + 8, 0x99999999);
  s.run(at::gm_8019E634);
  EXPECT_EQ(s.args(at::fn_80169000, 3), std::vector<u32>{0x80477738});
  EXPECT_EQ(s.args(at::fn_80169000, 4), std::vector<u32>{Rotation::kSp + 8});
  const std::vector<u8> before = {u8(0x10 + s.before(0)), u8(0x10 + s.before(1)), u8(0x10 + s.before(2)), 0};
  EXPECT_EQ(seen, before);
  // Places 0, 1 and 2 hold handicaps 0x15, 0x14 and 0x13; adding 1, 2 and 3 makes each 0x16.
  // Indexing by the order values 2, 0, 1 would hand the adjustments to the wrong entrants.
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(s.u8_at(ent(s.before(k)) + ef::handicap), before[k] + k + 1) << k;
  EXPECT_EQ(s.u8_at(ent(0) + ef::handicap), 0x10);  // entrant 0 stood at place 5
  // The clearing: four byte stores, then byte 0 once more, then the bytes.
  std::vector<u32> local;
  for (const mem::WriteLogEntry& e : s.log)
    if (e.addr >= Rotation::kSp + 8 && e.addr < Rotation::kSp + 12) local.push_back(e.addr - Rotation::kSp - 8);
  // The last four stores come from the stub, which writes its adjusted bytes back into the same
  // local.
  EXPECT_EQ(local, (std::vector<u32>{0, 1, 2, 3, 0, 0, 1, 2, 0, 1, 2, 3}));
  // One look at the record, three per handicap pass, one per waiting entrant
  // moved up (by 0), six per refilled player.
  EXPECT_EQ(s.calls_count(GTD), 1u + 3 + 3 + 3 + 18);
}

TEST(TouAltEntryReading, WithoutTheAutomaticSettingTheHandicapsStayAndTheLocalIsUntouched) {
  // Only the exact byte 1 turns the automatic handicap on. 0x81 has the low bit set and must still
  // count as off, so this is no bit test.
  for (const u8 setting : {u8(0), u8(2), u8(0x81)}) {
    SCOPED_TRACE(int(setting));
    Rotation s(6, 3, 0, 1, {1, 2, 0});
    s.f.set_u8(kRules + 5, setting);
    s.run(at::gm_8019E634);
    EXPECT_EQ(s.calls_count(at::fn_80169000), 0u);
    EXPECT_EQ(s.stores_in(Rotation::kSp + 8, 4), 0u);
    for (u32 e = 0; e < 6; ++e) EXPECT_EQ(s.u8_at(ent(e) + ef::handicap), 0x10 + e);
  }
}

TEST(TouAltEntryReading, TheNextMatchsBanksStartFromBitThreeAndEachIsReportedAfterItsRequest) {
  Rotation s(6, 3, 0, 1, {0, 1, 2});
  answer_u64(s, at::lbAudioAx_80026E84,
             {{0x85, 0x8000000000000001ull}, {0x84, 0x0000000200000000ull}, {0x83, 0x0000000000000100ull}});
  s.run(at::gm_8019E634);
  const std::vector<u32> all = s.targets();
  // The last nine calls are three pairs of mask request and report, then the three bank calls.
  // Taking them from the end makes the check independent of the earlier calls.
  const std::vector<u32> tail(all.end() - 9, all.end());
  EXPECT_EQ(tail, (std::vector<u32>{at::lbAudioAx_80026E84, at::OSReport, at::lbAudioAx_80026E84, at::OSReport,
                                    at::lbAudioAx_80026E84, at::OSReport, at::lbAudioAx_80026F2C,
                                    at::lbAudioAx_8002702C, at::lbAudioAx_80027168}));
  // The menu-order byte as it stands, no conversion to a kind.
  EXPECT_EQ(s.args(at::lbAudioAx_80026E84, 3), (std::vector<u32>{0x85, 0x84, 0x83}));
  EXPECT_EQ(s.args(at::OSReport, 3), std::vector<u32>(3, 0x803DA3D0u));
  EXPECT_EQ(s.args(at::OSReport, 4), (std::vector<u32>{0x85, 0x84, 0x83}));
  EXPECT_EQ(s.args(at::lbAudioAx_80026F2C, 3), std::vector<u32>{22});
  const testing::StubCall bank = s.f.calls_to(at::lbAudioAx_8002702C).at(0);
  EXPECT_EQ(bank.arg(3), 6u);
  // The three masks ORed with the starting value 8: the low word is 1 + 0x100 + 8 = 0x109 and the
  // high word 0x80000002.
  EXPECT_EQ(r5r6(bank), 0x8000000200000109ull);

  // With no players no placing is asked for and no character mask is requested, yet the bank calls
  // are still made with the starting 8 alone.
  Rotation none(6, 0, 0, 1, {});
  none.run(at::gm_8019E634);
  EXPECT_EQ(none.calls_count(at::lbAudioAx_80026E84), 0u);
  EXPECT_EQ(r5r6(none.f.calls_to(at::lbAudioAx_8002702C).at(0)), 8u);
}

}  // namespace
}  // namespace korv::game::tou_alt_entry_reading_test
