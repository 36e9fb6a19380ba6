// Two kind initialisers under the playback codes, in lockstep with their
// guest code: the follower warp (its range test in both floating-point
// modes) with the clearing store written over by a nop, and the costume
// accessory set-up with the costume-count bound jumping to its "no
// accessory" block.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Runs two initialisers on hand-built fighters, each with the original word at its patched site
// and again with the patched one, and compares the fields they leave with a table of expected
// results. The fixture loads the guest code, registers the variants and replaces their callees
// with stubs that return recognisable values or count calls in a log. Both tests reset the log and
// the changed fields before each run, since the runs share one guest memory. The last test checks
// that an unknown word at either site stops with a message naming it.
const korv::testing::GuestCode& guest_code_patched_kind_inits();
const korv::testing::GuestCode& guest_code_patched_accessory();

namespace korv::game::patched_kind_inits {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kFollowerGObj = 0x80480000, kFollower = 0x80481000;
constexpr u32 kLeaderGObj = 0x80484000, kLeader = 0x80485000;
constexpr u32 kAttributes = 0x80488000;
constexpr u32 kLog = 0x80494000;
constexpr u32 kCode = 0x80700000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

// Each callee gets its own word of the log, N words in, so a test can tell which of them ran and
// how often.
template <u32 N>
void counts(rt::Cpu& c) {
  rt::write32(c, kLog + 4 * N, rt::read32(c, kLog + 4 * N) + 1);
}
// Gives the leader only for slot 2, the follower's slot written in the constructor, with a second
// argument of 0. Other arguments give 0xBAD, which shows up as a wrong GObj word.
void leader_of(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0 && c.regs.gpr[3] == 2 ? kLeaderGObj : 0xBAD; }
// Reproduces the one effect of the callee that is modelled here, the airborne word at +0xE0 of the
// fighter passed in.
void takes_off(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0xE0, 1); }

struct PatchedKindInits : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();

  PatchedKindInits() {
    bench.load(guest_code_patched_kind_inits());
    bench.load(guest_code_patched_accessory());
    bench.register_port(0x8003418C, leader_of, rt::return_kind::r3);
    bench.register_port(0x8007D5D4, takes_off, rt::return_kind::none);
    bench.register_port(0x80123BF0, counts<0>, rt::return_kind::none);
    bench.register_port(0x800849EC, counts<1>, rt::return_kind::none);
    bench.register_port(0x8007D7FC, counts<2>, rt::return_kind::none);
    bench.register_port(0x80123B3C, counts<3>, rt::return_kind::none);
    bench.register_port(0x80075AF0, counts<4>, rt::return_kind::none);
    for (const char* name : {"ftWv_Init_80123954", "ftFw_Init_8013C360"}) {
      const patched::PatchedFunction& row = patched_fixture::row(name);
      bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    }
    rt::write64(c, 0x804D98C8, std::bit_cast<u64>(1.5707963267948966));
    rt::write64(c, 0x804D98D0, 0x4330000080000000ull);
    rt::write32(c, kFollowerGObj + 0x2C, kFollower);
    rt::write32(c, kLeaderGObj + 0x2C, kLeader);
    rt::write8(c, kFollower + 0x0C, 2);
    rt::write32(c, kFollower + 0x2D4, kAttributes);
  }
};

// A row states its result once for both words at the site, because the patch changes only the kept
// GObj word, which the test derives from the nibble.
struct WarpCase {
  const char* what;
  u8 nibble;
  f32 range, scale, dx;
  u32 situation, airborne;
  u32 result;
  bool warped;
};

TEST_F(PatchedKindInits, TheFollowerWarpAndItsKeptGObjWord) {
  // The range is squared and cut to a whole number before the comparison. 3.99² is about 15.9 and
  // below 16, while 4.0² equals 16 and is refused. 3.3015148² is about 10.9 and becomes 10, so a
  // distance of 3.2403703, about 10.5 squared, is refused although it is inside the uncut range.
  const WarpCase cases[] = {
      {"the state forbids it", 5, 4.0f, 1.0f, 1.0f, 0, 0, 1, false},
      {"a whole range: just inside", 0, 4.0f, 1.0f, 3.99f, 0, 0, 0, true},
      {"a whole range: exactly at it", 0, 4.0f, 1.0f, 4.0f, 0, 0, 1, false},
      {"a range of 10.9 truncated", 15, 3.3015148f, 1.0f, 3.2403703f, 0, 0, 1, false},
      {"in the air, already airborne", 14, 4.0f, 1.0f, 1.0f, 1, 1, 0, true},
      {"in the air, grounded before", 0, 4.0f, 1.0f, 1.0f, 1, 0, 0, true},
      {"on the ground, airborne before", 0, 4.0f, 2.0f, 2.5f, 0, 1, 0, true},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const WarpCase& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      // The first word is the nop, the second the store to +0x1A5C that it replaces.
      rt::write32(c, 0x801239A8, patched ? 0x60000000 : 0x901F1A5C);
      for (u32 n = 0; n < 8; ++n) rt::write32(c, kLog + 4 * n, 0);
      // The high four bits hold the state and the low ones are a fixed 3, so a test of the whole
      // byte in place of the nibble would go wrong.
      rt::write8(c, kFollower + 0x2071, u8(k.nibble << 4 | 0x3));
      set_f32(c, kAttributes + 0xD0, k.range);
      set_f32(c, kLeader + 0x38, k.scale);
      set_f32(c, kLeader + 0xB0, 10.0f);
      set_f32(c, kLeader + 0xB4, 2.0f);
      set_f32(c, kFollower + 0xB0, 10.0f + k.dx);
      set_f32(c, kFollower + 0xB4, 2.0f);
      rt::write32(c, kFollower + 0xE0, k.airborne);
      // A marker that is neither zero nor the leader's GObj, so a kept word can be told from a
      // cleared one and from a written one.
      rt::write32(c, kFollower + 0x1A5C, 0x1A5C1A5C);
      rt::write32(c, kFollower + 0x2340, 7);
      set_f32(c, kLeader + 0x2C, -1.0f);
      c.regs.gpr[27] = 0x27272727;
      const u32 r3 = testing::expect_clean_check(bench, checked, k.what, 0x80123954, {kFollowerGObj, k.situation});
      EXPECT_EQ(r3, k.result);
      // States 1 to 13 forbid the warp, and only on that path does the nop keep the old word. A
      // follower refused for its range still ends with 0, patched or not: state 0 at exactly the
      // range gives 0 in both runs.
      const u32 gobj_word = k.warped ? kLeaderGObj : (k.nibble >= 1 && k.nibble <= 13 && patched) ? 0x1A5C1A5C : 0;
      EXPECT_EQ(rt::read32(c, kFollower + 0x1A5C), gobj_word);
      EXPECT_EQ(rt::read32(c, kFollower + 0x2340), k.warped ? 0u : 7u);
      EXPECT_EQ(rt::read32(c, kLog + 16), k.warped ? 1u : 0u);
      // A warp calls exactly one of these two callees, and the sum leaves open which one.
      EXPECT_EQ(rt::read32(c, kLog + 0) + rt::read32(c, kLog + 12), k.warped ? 1u : 0u);
      EXPECT_EQ(c.regs.gpr[27], 0x27272727u);
    }
  });
  // A null GObj returns 1, the same result as a refused warp.
  testing::expect_clean_check(bench, checked, "no follower", 0x80123954, {0, 0});
  EXPECT_EQ(c.regs.gpr[3], 1u);
}

TEST_F(PatchedKindInits, TheAccessoryPastTheCostumeCountIsSkipped) {
  constexpr u32 kGObj = 0x80490000, kFennow = 0x80491000;
  constexpr u32 kKindData = 0x80492000, kBlock = 0x80492100, kCostumes = 0x80493000;
  rt::write32(c, kGObj + 0x2C, kFennow);
  rt::write8(c, kFennow + 0x0C, 1);
  rt::write32(c, kFennow + 4, 7);
  rt::write32(c, kFennow + 0x10C, kKindData);
  rt::write32(c, kKindData + 0x48, kBlock);
  rt::write32(c, kBlock + 4, 0x80493800);
  // Kind 7 selects this entry, which leads to costume records of 24 bytes with a pointer at +20.
  // Costume 2's pointer is therefore at kCostumes + 68.
  rt::write32(c, 0x803C0EC0 + 8 * 7, kCostumes);
  for (u32 i = 0; i < 5; ++i) {
    rt::write32(c, kCostumes + 24 * i + 20, 0x80495000 + 0x100 * i);
    // Costume 3 has a zero here, which is what makes it the costume without an accessory, apart
    // from the count.
    rt::write32(c, 0x803D05B4 + 4 * i, i == 3 ? 0 : 0x80496000 + 0x10 * i);
  }
  bench.register_port(
      0x80032330, [](rt::Cpu& k) { k.regs.gpr[3] = 0x10 + k.regs.gpr[3]; }, rt::return_kind::r3);
  // The count is returned only for 0x11, that is slot 1 passed through the stub above. With
  // another argument the count is 0, and even costume 1 would be skipped under the patch.
  bench.register_port(
      0x80169238, [](rt::Cpu& k) { k.regs.gpr[3] = k.regs.gpr[3] == 0x11 ? rt::read32(k, kLog + 0x40) : 0; },
      rt::return_kind::r3);
  // The result depends on both arguments, and the call is counted in log word 5 to show whether
  // the accessory was loaded or taken from the cache.
  bench.register_port(
      0x80380358,
      [](rt::Cpu& k) {
        k.regs.gpr[3] = k.regs.gpr[3] + k.regs.gpr[4];
        counts<5>(k);
      },
      rt::return_kind::r3);
  bench.register_port(
      0x8037ABC8, [](rt::Cpu& k) { k.regs.gpr[3] = 0x8049A000; }, rt::return_kind::r3);
  bench.register_port(
      0x80370E44, [](rt::Cpu& k) { k.regs.gpr[3] = k.regs.gpr[3] ^ 0x1; }, rt::return_kind::r3);
  for (const u32 addr : {0x80074148u, 0x80074170u, 0x80075650u, 0x8007487Cu, 0x8009DC54u})
    bench.register_port(addr, counts<6>, rt::return_kind::none);
  struct Case {
    const char* what;
    u8 costume;
    u32 count;
    bool cached;
    bool built, p_built;
  };
  // The bound matters only under the patch: costume 2 with a count of 2 is already past the end,
  // since costumes are numbered from 0, and is built only without it. Costume 3 is below its count
  // of 4 and is still not built in either run.
  const Case cases[] = {
      {"a costume with an accessory", 1, 4, false, true, true},
      {"cached", 1, 4, true, true, true},
      {"a costume without one", 3, 4, false, false, false},
      {"the costume at the count", 2, 2, false, true, false},
      {"past the count", 4, 2, false, true, false},
  };
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_accessory(), "costume_bound",
                                                           patched_fixture::row("ftFw_Init_8013C360"), 0);
  for (const bool patched : {false, true}) {
    SCOPED_TRACE(patched ? "patched" : "unpatched");
    if (patched)
      patched_fixture::place_code(c, 0x8013C388, code, kCode);
    else
      rt::write32(c, 0x8013C388, 0x8083002C);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      for (u32 n = 0; n < 8; ++n) rt::write32(c, kLog + 4 * n, 0);
      // The count is outside the eight words just cleared, so it survives until the stub reads it.
      rt::write32(c, kLog + 0x40, k.count);
      rt::write8(c, kFennow + 0x619, k.costume);
      for (u32 i = 0; i < 5; ++i) rt::write32(c, 0x8045A1E0 + 4 * i, k.cached ? 0x80497000 + i : 0);
      // These markers tell the two outcomes apart: the skipped path has to clear +0x223C and leave
      // +0x2244 as it was.
      rt::write32(c, kFennow + 0x223C, 0xDEAD);
      rt::write32(c, kFennow + 0x2244, 0x2244);
      rt::write8(c, kFennow + 0x2225, 0);
      c.regs.gpr[28] = 0x28282828;
      c.regs.gpr[30] = 0x30303030;
      testing::expect_clean_check(bench, checked, k.what, 0x8013C360, {kGObj});
      const bool built = patched ? k.p_built : k.built;
      EXPECT_EQ(rt::read32(c, kFennow + 0x2244), built ? 0x8049A000u : 0x2244u);
      EXPECT_EQ(rt::read8(c, kFennow + 0x2225), built ? 0x20u : 0u);
      // A cached accessory is still attached, but without another call to the loading stub.
      EXPECT_EQ(rt::read32(c, kLog + 20), built && !k.cached ? 1u : 0u);
      if (!built) {
        EXPECT_EQ(rt::read32(c, kFennow + 0x223C), 0u);
      }
      // r28 and r30 belong to the caller under the PowerPC calling convention, so the variant has
      // to give them back unchanged on the built and the skipped path alike.
      EXPECT_EQ(c.regs.gpr[28], 0x28282828u);
      EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
    }
  }
}

TEST_F(PatchedKindInits, AnyOtherWordAtASiteStops) {
  // State 5 forbids the warp and so leads to the store that is patched. With a state that allows
  // it the run would not depend on that word in the same way.
  rt::write8(c, kFollower + 0x2071, 0x53);
  const struct {
    const char* name;
    // Each word is one bit away from an accepted one: the nop with its lowest bit set, and the
    // branch to the insert with its link bit set.
    u32 site, word, arg;
  } cases[] = {
      {"ftWv_Init_80123954", 0x801239A8, 0x60000001, kFollowerGObj},
      {"ftFw_Init_8013C360", 0x8013C388, patched_fixture::branch(0x8013C388, kCode) | 1, 0x80490000},
  };
  for (const auto& k : cases) {
    rt::write32(c, k.site, k.word);
    c.regs.gpr[3] = k.arg;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { patched_fixture::row(k.name).host(c); }),
              fmt::format("{}: unknown word 0x{:08x} at 0x{:08x}", k.name, k.word, k.site));
  }
}

}  // namespace
}  // namespace korv::game::patched_kind_inits
