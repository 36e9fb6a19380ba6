// Stage Last's map-object update and the stage resource-slot release under
// the playback codes, in lockstep with their guest code: the seed the phase
// timer's draws advance is put back, and a slot's archive stays loaded (an
// all-zero slot untouched), each beside the unpatched behaviour.
#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_stage_last();
const korv::testing::GuestCode& guest_code_patched_stage_anime();

namespace korv::game::patched_stage_guards {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kSeed = 0x804D5F90;
constexpr u32 kLog = 0x80494000;  // calls by stand-in
// The first word is the phase next_phase will answer; the second receives the phase that
// change_phase was given.
constexpr u32 kAnswer = 0x80494100;
constexpr u32 kGObj = 0x80480000, kGround = 0x80481000;
constexpr u32 kSlot = 0x80482000;
constexpr u32 kCode = 0x80700000;

// Numbers 0 to 7 take the words from kLog to kLog + 0x1C, well below kAnswer.
template <u32 N>
void counts(rt::Cpu& c) {
  rt::write32(c, kLog + 4 * N, rt::read32(c, kLog + 4 * N) + 1);
}
// The phase timer draws twice from the shared seed and moves the phase.
void phase_timer(rt::Cpu& c) {
  counts<0>(c);
  // The arithmetic is unsigned and wraps at 32 bits.
  for (int i = 0; i < 2; ++i) rt::write32(c, kSeed, rt::read32(c, kSeed) * 214013 + 2531011);
  // The halfword at 0xC4 covers both bytes, so the 0x0010 the test stores becomes 0x0011 and the
  // change shows in 0xC5.
  rt::write16(c, kGround + 0xC4, u16(rt::read16(c, kGround + 0xC4) + 1));
  c.regs.gpr[3] = 0x7777;
}
void next_phase(rt::Cpu& c) {
  counts<1>(c);
  // The test sets 0 here to say that no phase follows, and then expects no phase change.
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}
void change_phase(rt::Cpu& c) {
  counts<2>(c);
  // Keeps the second argument, so the test can see that the phase found is the one changed to.
  rt::write32(c, kAnswer + 4, c.regs.gpr[4]);
}

struct PatchedStageGuards : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Bound from bench, so it has to stay declared below it.
  rt::Cpu& c = bench.cpu();

  PatchedStageGuards() {
    bench.load(guest_code_patched_stage_last());
    bench.load(guest_code_patched_stage_anime());
    bench.register_port(0x8021B2E8, phase_timer, rt::return_kind::r3);
    bench.register_port(0x8021B5C4, next_phase, rt::return_kind::r3);
    bench.register_port(0x8021B920, change_phase, rt::return_kind::none);
    bench.register_port(0x801C2FE0, counts<3>, rt::return_kind::none);
    bench.register_port(0x800115F4, counts<4>, rt::return_kind::none);
    bench.register_port(0x80016EFC, counts<5>, rt::return_kind::none);
    bench.register_port(0x80015CA8, counts<6>, rt::return_kind::none);
    // Only counts and clears nothing: the slot keeps its words, and a clearing shows as a call
    // alone.
    bench.register_port(0x8000C160, counts<7>, rt::return_kind::none);
    for (const char* name : {"grLast_8021AAB0", "grAnime_801C65B0"}) {
      const patched::PatchedFunction& row = patched_fixture::row(name);
      bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    }
    rt::write32(c, kGObj + 0x2C, kGround);
  }
  void clear_log() {
    // The bound has to cover every number given to counts in the constructor, or counts would
    // carry over between cases.
    for (u32 n = 0; n < 8; ++n) rt::write32(c, kLog + 4 * n, 0);
  }
  u32 calls(u32 n) { return rt::read32(c, kLog + 4 * n); }
};

TEST_F(PatchedStageGuards, ThePhaseTimersDrawsLeaveTheSeed) {
  // In c4 either of the bits 0x40 and 0x80 holds the timer back, and in c6 the bit 0x20 asks for
  // the next phase; 0xDF is every bit but that one. The last three fields are the calls expected,
  // the same with and without the code.
  struct Case {
    const char* what;
    u8 c4, c6;
    u32 next;
    u32 timer, next_asked, changed;
  };
  const Case cases[] = {
      {"a phase change", 0x00, 0x20, 5, 1, 1, 1},       {"no next phase", 0x00, 0x20, 0, 1, 1, 0},
      {"no change looked for", 0x00, 0xDF, 5, 1, 0, 0}, {"held by 0x40", 0x40, 0x20, 5, 0, 0, 0},
      {"held by 0x80", 0x80, 0x20, 5, 0, 0, 0},
  };
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_stage_last(), "seed_guard",
                                                           patched_fixture::row("grLast_8021AAB0"), 0);
  for (const bool patched : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      if (patched)
        patched_fixture::place_code(c, 0x8021AAE4, code, kCode);
      else
        rt::write32(c, 0x8021AAE4, 0x48000805);
      // Set again for each case, since an unpatched run leaves the seed advanced.
      rt::write32(c, kSeed, 0x12345678);
      rt::write8(c, kGround + 0xC4, k.c4);
      rt::write8(c, kGround + 0xC5, 0x10);
      rt::write8(c, kGround + 0xC6, k.c6);
      rt::write32(c, kAnswer, k.next);
      rt::write32(c, kAnswer + 4, 0);
      clear_log();
      // r30 and r31 belong to the caller in the PowerPC calling convention, so these patterns have
      // to survive the call.
      c.regs.gpr[31] = 0x31313131;
      c.regs.gpr[30] = 0x30303030;
      testing::expect_clean_check(bench, checked, k.what, 0x8021AAB0, {kGObj});
      EXPECT_EQ(calls(0), k.timer);
      EXPECT_EQ(calls(1), k.next_asked);
      EXPECT_EQ(calls(2), k.changed);
      EXPECT_EQ(calls(3), 1u);
      EXPECT_EQ(calls(4), 1u);
      EXPECT_EQ(rt::read32(c, kAnswer + 4), k.changed ? k.next : 0u);
      // The timer's own work stays in both versions, 0x10 to 0x11: the code puts back the seed and
      // nothing else the timer did.
      EXPECT_EQ(rt::read8(c, kGround + 0xC5), k.timer ? 0x11u : 0x10u);
      // Two draws cannot lead back to the starting seed, as this generator goes through all 2^32
      // values before it repeats, so a changed seed is a sure sign of draws.
      const bool drew = k.timer != 0 && !patched;
      EXPECT_EQ(rt::read32(c, kSeed) == 0x12345678, !drew);
      EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
      EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
    }
  }
}

TEST_F(PatchedStageGuards, AnArchiveStaysLoadedUnderTheCode) {
  // The three words of the slot come first. Kind 0 releases an archive, 1 a heap block, and 2
  // releases nothing but is still cleared.
  struct Case {
    const char* what;
    u32 handle, second, kind;
    u32 archive, heap, cleared;        // unpatched
    u32 p_archive, p_heap, p_cleared;  // patched
  };
  // A handle of 0xFFFFFFFF skips the release and goes straight to the clearing. Under the code a
  // zero handle alone does not leave the slot untouched: with 3 in the second word it is still
  // cleared, and only the release is dropped.
  const Case cases[] = {
      {"an empty slot", 0xFFFFFFFF, 7, 0, 0, 0, 1, 0, 0, 1}, {"an all-zero slot", 0, 0, 0, 1, 0, 1, 0, 0, 0},
      {"an archive", 0x80600000, 0, 0, 1, 0, 1, 0, 0, 1},    {"only the second word", 0, 3, 0, 1, 0, 1, 0, 0, 1},
      {"a heap block", 0x80610000, 0, 1, 0, 1, 1, 0, 1, 1},  {"another kind", 0x80610000, 0, 2, 0, 0, 1, 0, 0, 1},
  };
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_stage_anime(), "keep_archive",
                                                           patched_fixture::row("grAnime_801C65B0"), 0);
  for (const bool patched : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      if (patched)
        patched_fixture::place_code(c, 0x801C65C8, code, kCode);
      else
        rt::write32(c, 0x801C65C8, 0x809F0000);
      rt::write32(c, kSlot, k.handle);
      rt::write32(c, kSlot + 4, k.second);
      rt::write32(c, kSlot + 8, k.kind);
      clear_log();
      c.regs.gpr[31] = 0x31313131;
      testing::expect_clean_check(bench, checked, k.what, 0x801C65B0, {kSlot});
      EXPECT_EQ(calls(5), patched ? k.p_archive : k.archive);
      EXPECT_EQ(calls(6), patched ? k.p_heap : k.heap);
      EXPECT_EQ(calls(7), patched ? k.p_cleared : k.cleared);
      EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
    }
    clear_log();
    // A null slot is left alone in both versions; the site still holds the word that the last case
    // of this pass placed.
    testing::expect_clean_check(bench, checked, "no slot", 0x801C65B0, {0});
    EXPECT_EQ(calls(7), 0u);
  }
}

TEST_F(PatchedStageGuards, AnyOtherWordAtASiteStops) {
  const struct {
    const char* name;
    u32 site, arg;
  } sites[] = {{"grLast_8021AAB0", 0x8021AAE4, kGObj}, {"grAnime_801C65B0", 0x801C65C8, kSlot}};
  // With neither hold bit set, the update gets as far as the timer call at the site.
  rt::write8(c, kGround + 0xC4, 0);
  for (const auto& s : sites) {
    const patched::PatchedFunction& row = patched_fixture::row(s.name);
    // The second word is the right branch with its lowest bit set, which makes it a call; the
    // variant accepts the plain branch alone.
    for (const u32 word : {0x60000000u, patched_fixture::branch(s.site, kCode) | 1}) {
      rt::write32(c, s.site, word);
      c.regs.gpr[3] = s.arg;
      c.regs.lr = testing::kReturnAddress;
      EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
                fmt::format("{}: unknown word 0x{:08x} at 0x{:08x}", s.name, word, s.site));
    }
  }
}

}  // namespace
}  // namespace korv::game::patched_stage_guards
