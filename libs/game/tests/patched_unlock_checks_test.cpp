// The saved-progress checks that the general codes change, in lockstep with
// their guest code: each with its sites as the game has them, under each
// code alone and under all of its codes, over save data that tells the
// answers apart.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Compares seven saved-progress functions with their guest code, with the game's word or a code's
// word at the sites in each. The fixture loads the guest code, stands in for the clock and the
// 64-bit shift, and points the guest's save pointer at kSaveBlock. A test fills the save fields,
// uses patch to choose the word at each site and compares the answer, and for trophies also the
// records left in the save block. The words stay in guest memory until they are written again, so
// a call sees whatever was put there last.
const korv::testing::GuestCode& guest_code_patched_unlock_messages();
const korv::testing::GuestCode& guest_code_patched_unlock_options();
const korv::testing::GuestCode& guest_code_patched_unlock_kinds();

namespace korv::game::patched_unlock_checks {
namespace {

constexpr u32 kSaveBlock = 0x80480000;
constexpr u32 kTime = 0x5A5A1234;
constexpr u32 kBlr = 0x4E800020, kLi1 = 0x38600001;

// A fixed answer makes the recorded time predictable: a trophy that gets recorded must hold
// exactly kTime.
void time_in_seconds(rt::Cpu& c) { c.regs.gpr[3] = kTime; }
// The value comes in r3 (high half) and r4 (low half) with the count in r5. Shifting one u64 lets
// bits cross between the halves: 1 shifted by 33 gives r3 = 2 and r4 = 0. The mask of 63 keeps the
// C++ shift defined for any count.
void shift_left_64(rt::Cpu& c) {
  const u64 v = u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4];
  const u32 n = c.regs.gpr[5] & 63;
  const u64 r = v << n;
  c.regs.gpr[3] = u32(r >> 32);
  c.regs.gpr[4] = u32(r);
}

struct PatchedUnlockChecks : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  PatchedUnlockChecks() {
    bench.load(guest_code_patched_unlock_messages());
    bench.load(guest_code_patched_unlock_options());
    bench.load(guest_code_patched_unlock_kinds());
    bench.register_unit("vantor/gm/gmmain_lib");
    bench.register_port(0x8000AFBC, time_in_seconds, rt::return_kind::r3);
    bench.register_port(0x80322D30, shift_left_64, rt::return_kind::r3_r4);
    for (const char* name : {"gmMainLib_8015D94C", "gmMainLib_8015D984", "gmMainLib_8015EDD4", "gmMainLib_8015EE0C",
                             "gmMainLib_8015EE44", "gmMainLib_8015EE90", "gm_IsCKindUnlocked"}) {
      const patched::PatchedFunction& row = patched_fixture::row(name);
      bench.register_port(row.guest_address, row.host, rt::return_kind::r3);
    }
    rt::write32(cpu(), 0x804D3EE0, kSaveBlock);
  }
  // The code's word at each site that `codes` selects (bit k: site k), the
  // game's word at the others.
  void patch(const char* name, u32 codes, std::initializer_list<u32> own) {
    const patched::PatchedFunction& row = patched_fixture::row(name);
    u32 k = 0;
    // `own` follows the order of row.sites and must not be longer than it. With codes 2 and two
    // words, site 0 gets the first word of `own` and site 1 the code's value. Sites beyond the end
    // of `own` stay as they are.
    for (const u32 word : own) {
      const patched::PatchSite& site = row.sites[k];
      rt::write32(cpu(), site.address, (codes >> k & 1) ? site.value : word);
      ++k;
    }
  }
};

TEST_F(PatchedUnlockChecks, SpecialMessagesUnderEitherCode) {
  rt::write32(cpu(), kSaveBlock + 0x1B4C, 0x80000021);
  rt::write32(cpu(), kSaveBlock + 0x1B50, 0x00000002);
  struct Case {
    u32 n, codes, result;
  };
  // The unpatched answer is the mask bit itself, not 0 or 1. Number 5 gives 32, and 33 is bit 1 of
  // the second word and gives 2. With both codes on, the return at the first site comes before the
  // second site is reached, so 7 gives 7 and not 1.
  const Case cases[] = {
      {0, 0, 1},  {5, 0, 1 << 5}, {1, 0, 0}, {31, 0, 0x80000000}, {33, 0, 2},
      {65, 0, 0}, {1, 1, 1},      {0, 1, 0}, {33, 1, 33},  // blr: the argument
      {1, 2, 1},  {65, 2, 1},                              // li r3, 1
      {1, 3, 1},  {7, 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "n " << c.n << " codes " << c.codes);
    patch("gmMainLib_8015D94C", c.codes, {0x808D8840, 0x7C830038});
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "special", 0x8015D94C, {c.n}), c.result);
  }
}

TEST_F(PatchedUnlockChecks, TrophyMessagesRecordOnceOrReturnAtOnce) {
  struct Case {
    u32 n, codes, awarded_word, result;
    bool records;
  };
  // Trophy 40 is bit 8 of the second word, so it shows that the word index is worked out too. Code
  // 2 changes only the answer for a trophy already recorded, which becomes 1 with no new time
  // written; a new trophy is still recorded as usual.
  const Case cases[] = {
      {3, 0, 0, 1, true},       {3, 0, 1 << 3, 0, false}, {40, 0, 0, 1, true},
      {3, 2, 1 << 3, 1, false}, {3, 2, 0, 1, true},   // li r3, 1 where it was recorded
      {3, 1, 0, 3, false},      {0, 1, 0, 0, false},  // blr: the argument, nothing written
      {3, 3, 1 << 3, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "n " << c.n << " codes " << c.codes);
    // Earlier cases leave bits behind, so both ten-word arrays are cleared before the case's own
    // word goes in. The other order would wipe that word.
    for (u32 w = 0; w < 10; ++w) rt::write32(cpu(), kSaveBlock + 0x1B58 + 4 * w, 0);
    for (u32 w = 0; w < 10; ++w) rt::write32(cpu(), kSaveBlock + 0x44 + 4 * w, 0);
    rt::write32(cpu(), kSaveBlock + 0x1B58 + 4 * (c.n >> 5), c.awarded_word);
    // A marker that differs from kTime: if it is still there after the call, no time was written.
    // The times take one word for each trophy and start right after the ten words at +0x44.
    rt::write32(cpu(), kSaveBlock + 0x6C + 4 * c.n, 0x11111111);
    patch("gmMainLib_8015D984", c.codes, {0x7C0802A6, 0x38600000});
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "trophy", 0x8015D984, {c.n}), c.result);
    EXPECT_EQ(rt::read32(cpu(), kSaveBlock + 0x6C + 4 * c.n), c.records ? kTime : 0x11111111u);
    EXPECT_EQ(rt::read32(cpu(), kSaveBlock + 0x44 + 4 * (c.n >> 5)), c.records ? 1u << (c.n & 31) : 0u);
  }
}

TEST_F(PatchedUnlockChecks, OptionFlagsReadAsSetUnderTheCode) {
  struct Case {
    const char* name;
    u32 address, own, mask;
  };
  // Unpatched, the functions answer with the masked bit in place, so a set flag under mask 0x08
  // gives 8. Under the code the answer is 1 whatever the flag.
  const Case cases[] = {
      {"gmMainLib_8015EDD4", 0x8015EDD4, 0x5403077A, 0x04},
      {"gmMainLib_8015EE0C", 0x8015EE0C, 0x540307FE, 0x01},
      {"gmMainLib_8015EE44", 0x8015EE44, 0x540307BC, 0x02},
      {"gmMainLib_8015EE90", 0x8015EE90, 0x54030738, 0x08},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The third value sets the upper four bits and, of the lower four, just the tested one: 0xF4
    // for mask 0x04. A function that read one of the other low bits would answer 0 there.
    for (const u32 flags : {0x00u, 0xFFu, 0xF0u | c.mask}) {
      rt::write8(cpu(), kSaveBlock + 0x186C, u8(flags));
      patch(c.name, 0, {c.own});
      EXPECT_EQ(testing::expect_clean_check(bench, checked, c.name, c.address, {}), flags & c.mask);
      patch(c.name, 1, {c.own});
      EXPECT_EQ(testing::expect_clean_check(bench, checked, c.name, c.address, {}), 1u);
    }
  }
}

TEST_F(PatchedUnlockChecks, EveryKindUnlockedUnderTheCode) {
  constexpr u32 kMask = kSaveBlock + 0x1868;
  // Two lookups lead to the bit. This table turns a kind into a selection, here k + 2. Eleven
  // entries of 6 bytes then give the bit number in their first byte and the selection in their
  // second. Kind 19 becomes selection 21, which is entry 1 and so bit 1.
  for (u32 k = 0; k < 33; ++k) rt::write8(cpu(), 0x803B78A4 + k, u8(k + 2));
  for (u32 e = 0; e < 11; ++e) {
    rt::write8(cpu(), 0x803B78C8 + 6 * e, u8(e == 10 ? 11 : e));  // the last entry has no bit
    rt::write8(cpu(), 0x803B78C9 + 6 * e, u8(20 + e));
  }
  rt::write16(cpu(), kMask, 0x0005);  // bits 0 and 2
  struct Case {
    u32 kind, unpatched;
  };
  // A kind is locked only when an entry names a bit for it and that bit is clear. An entry with
  // the number 11, or a selection without an entry, counts as unlocked.
  const Case cases[] = {
      {18, 1},     // selection 20: bit 0, set
      {19, 0},     // selection 21: bit 1, clear
      {20, 1},     // bit 2
      {0x113, 0},  // the low byte only: kind 19
      {28, 1},     // selection 30: the entry without a bit
      {3, 1},      // selection 5: no entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
    // This also undoes the previous case, which ended with the code's word in place.
    patch("gm_IsCKindUnlocked", 0, {0x38600000});
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "kind", 0x80164840, {c.kind}), c.unpatched);
    patch("gm_IsCKindUnlocked", 1, {0x38600000});
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "kind", 0x80164840, {c.kind}), 1u);
  }
}

TEST_F(PatchedUnlockChecks, AThirdWordAtASiteStops) {
  rt::write8(cpu(), kSaveBlock + 0x186C, 0);
  struct Case {
    u32 site, address, arg;
    const char* text;
  };
  // These values steer the calls to their sites. Trophy 4 must be awarded already for 0x8015D9D8
  // to be reached. Kind 18, which is selection 20 and entry 0, must find its bit clear to come to
  // the locked answer at 0x801648F4.
  rt::write32(cpu(), kSaveBlock + 0x1B58, 1 << 4);
  rt::write16(cpu(), kSaveBlock + 0x1868, 0);
  for (u32 e = 0; e < 11; ++e) rt::write8(cpu(), 0x803B78C9 + 6 * e, u8(20 + e));
  rt::write8(cpu(), 0x803B78A4 + 18, 20);
  patch("gmMainLib_8015D94C", 0, {0x808D8840, 0x7C830038});
  patch("gmMainLib_8015D984", 0, {0x7C0802A6, 0x38600000});
  patch("gm_IsCKindUnlocked", 0, {0x38600000});
  const Case cases[] = {
      {0x8015D94C, 0x8015D94C, 4, "gmMainLib_8015D94C: unknown word 0x60000000 at 0x8015d94c"},
      {0x8015D968, 0x8015D94C, 4, "gmMainLib_8015D94C: unknown word 0x60000000 at 0x8015d968"},
      {0x8015D984, 0x8015D984, 4, "gmMainLib_8015D984: unknown word 0x60000000 at 0x8015d984"},
      {0x8015D9D8, 0x8015D984, 4, "gmMainLib_8015D984: unknown word 0x60000000 at 0x8015d9d8"},
      {0x8015EDDC, 0x8015EDD4, 0, "gmMainLib_8015EDD4: unknown word 0x60000000 at 0x8015eddc"},
      {0x8015EE98, 0x8015EE90, 0, "gmMainLib_8015EE90: unknown word 0x60000000 at 0x8015ee98"},
      {0x801648F4, 0x80164840, 18, "gm_IsCKindUnlocked: unknown word 0x60000000 at 0x801648f4"},
  };
  patch("gmMainLib_8015EDD4", 0, {0x5403077A});
  patch("gmMainLib_8015EE90", 0, {0x54030738});
  for (const Case& c : cases) {
    // Only one site at a time holds the unknown word. If it were not put back, the case for
    // 0x8015D968 would stop at 0x8015D94C, the first site of the same function, and report the
    // wrong address.
    const u32 kept = rt::read32(cpu(), c.site);
    rt::write32(cpu(), c.site, 0x60000000);
    // An address without a row leaves this null, and the assertion below ends the test before the
    // call goes through it.
    const patched::PatchedFunction* row = nullptr;
    for (const patched::PatchedFunction* r : patched::patched_function_table())
      if (r->guest_address == c.address) row = r;
    ASSERT_NE(row, nullptr);
    // The host function is called without the bench here, so the argument and the return address
    // are set by hand.
    cpu().regs.gpr[3] = c.arg;
    EXPECT_EQ(korv::testing::fatal_text_of([&] {
                cpu().regs.lr = testing::kReturnAddress;
                row->host(cpu());
              }),
              c.text);
    rt::write32(cpu(), c.site, kept);
  }
}

}  // namespace
}  // namespace korv::game::patched_unlock_checks
