// The Turn state's interrupt check under the playback code, in lockstep
// with its guest code in both floating-point modes: the checks, the facing
// put back, the dash and the remembered buttons with the site's own word,
// and under the code a fast raw stick flick committing the turn on its
// second frame, with and without a second fighter in the slot.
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

const korv::testing::GuestCode& guest_code_patched_turn();

namespace korv::game::patched_turn {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x800C99F8, kSite = 0x800C9A44;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000;
constexpr u32 kPartnerGObj = 0x80484000, kPartner = 0x80485000, kCopyEntry = 0x80486000;
constexpr u32 kCommon = 0x80490000;
constexpr u32 kAnswers = 0x80494000;  // the check index that takes over (1-based), the partner, the dash arm
constexpr u32 kLog = 0x80494100;
// The stick history starts 4 bytes into the block that the branch at kInputSite leads to. With
// port 1 and 12 bytes for each port, the entry used here is at 0x80720010.
constexpr u32 kInputSite = 0x8006B460, kHistoryCode = 0x80720000, kHistory = kHistoryCode + 4;
constexpr u32 kPort = 1;
constexpr u32 kCode = 0x80700000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

template <u32 N>
void check(rt::Cpu& c) {
  rt::write32(c, kLog + 4 * N, rt::read32(c, kLog + 4 * N) + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers) == N ? 1 : 0;
}
// The run clears +0x2348 first, so the case's armed word gets there only if the function makes
// this call.
void arm_dash(rt::Cpu& c) { rt::write32(c, kFighter + 0x2348, rt::read32(c, kAnswers + 8)); }
// Adds 1 plus r4, so a call with a nonzero second argument shows up as a wrong count: with r4 at
// 1, a single dash would log 2.
void dash(rt::Cpu& c) { rt::write32(c, kLog + 60, rt::read32(c, kLog + 60) + 1 + c.regs.gpr[4]); }
// Answers the partner only for r4 = 1 and r3 = 4, the byte the fixture puts at +0x0C. Other
// arguments get 0xBAD, so that they do not look like an empty slot.
void second_fighter(rt::Cpu& c) {
  c.regs.gpr[3] = c.regs.gpr[4] == 1 && c.regs.gpr[3] == 4 ? rt::read32(c, kAnswers + 4) : 0xBAD;
}

struct PatchedTurn : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();

  PatchedTurn() {
    bench.load(guest_code_patched_turn());
    // The order here gives the checks their numbers: checks[i] is answered by check<i + 1>, and
    // Case::taker uses that number. Taker 5 is thus 0x8008BFC4 and taker 14 is 0x800CAED0. Moving
    // an address changes what the cases mean.
    const u32 checks[] = {0x80096540, 0x800D68C0, 0x800D695C, 0x800D8990, 0x8008BFC4, 0x8008C830, 0x8008CB44,
                          0x8008B658, 0x8008B980, 0x8008BB44, 0x8008A9F8, 0x80091A4C, 0x800DE9D8, 0x800CAED0};
    const rt::HostFn fns[] = {check<1>, check<2>, check<3>,  check<4>,  check<5>,  check<6>,  check<7>,
                              check<8>, check<9>, check<10>, check<11>, check<12>, check<13>, check<14>};
    for (u32 i = 0; i < 14; ++i) bench.register_port(checks[i], fns[i], rt::return_kind::r3);
    bench.register_port(0x800C9C2C, arm_dash, rt::return_kind::none);
    bench.register_port(0x800CA120, dash, rt::return_kind::none);
    bench.register_port(0x8003418C, second_fighter, rt::return_kind::r3);
    const patched::PatchedFunction& row = patched_fixture::row("ftCo_Turn_IASA");
    bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    rt::write32(c, 0x804D6554, kCommon);
    // The cases with the stick at -0.8 and -0.7 stand on and below this threshold. The first still
    // dashes, so reaching it exactly is enough.
    set_f32(c, kCommon + 0x3C, 0.8f);
    set_f32(c, 0x804D8E84, 0.0f);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kPartnerGObj + 0x2C, kPartner);
    rt::write32(c, kPartner + 0x1ECC, kCopyEntry);
    rt::write8(c, kFighter + 0x0C, 4);
    rt::write8(c, kFighter + 0x618, kPort);
    rt::write32(c, kInputSite, patched_fixture::branch(kInputSite, kHistoryCode));
  }
};

struct Case {
  const char* what;
  u32 taker;  // the check (1-14) that takes over, 0 none
  u32 committed, dash_allowed;
  u32 armed;  // the word fn_800C9C2C leaves at +0x2348
  f32 stick;
  u8 second, counter;  // +0x221F bit 0x08; +0x670
  u32 frame;           // +0x894
  i8 newest, older;    // raw stick x samples
  u8 newest_index;
  u32 partner;
  // Expected: the facing left, whether the turn got committed, the dash calls.
  f32 facing;
  u32 committed_after, dashes;
};

TEST_F(PatchedTurn, TheTurnAndItsDashFromAFlick) {
  constexpr u32 k2 = 0x40000000;  // frame 2.0
  // The facing starts at 1.0 with -1.0 waiting at +0x2344. Taker 5 leaves -1.0 behind and taker 14
  // leaves 1.0, so check 5 runs before the facing is put back and check 14 after it. The NaN
  // counts as armed because a NaN compares unequal to zero.
  const Case unpatched[] = {
      {"nothing cuts the turn", 0, 0, 0, 0, -0.9f, 0, 0, k2, 100, 0, 1, 0, 1.0f, 0, 0},
      {"committed before", 0, 1, 0, 0, -0.9f, 0, 0, k2, 100, 0, 1, 0, 1.0f, 1, 0},
      {"an attack check takes over", 5, 0, 0, 0, -0.9f, 0, 0, k2, 100, 0, 1, 0, -1.0f, 0, 0},
      {"the jump check takes over", 14, 0, 0, 0, -0.9f, 0, 0, k2, 100, 0, 1, 0, 1.0f, 0, 0},
      {"a dash", 0, 1, 1, bits(-1.0f), -0.9f, 0, 0, k2, 100, 0, 1, 0, 1.0f, 1, 1},
      {"a dash at the threshold", 0, 1, 1, bits(-1.0f), -0.8f, 0, 0, k2, 100, 0, 1, 0, 1.0f, 1, 1},
      {"no dash armed", 0, 1, 1, 0, -0.9f, 0, 0, k2, 100, 0, 1, 0, 1.0f, 1, 0},
      {"a NaN armed", 0, 1, 1, 0x7FC00000, -0.9f, 0, 0, k2, 100, 0, 1, 0, 1.0f, 1, 1},
      {"the stick short of the threshold", 0, 1, 1, bits(-1.0f), -0.7f, 0, 0, k2, 100, 0, 1, 0, 1.0f, 1, 0},
  };
  // The limit lies between 75 and 76 units away from the older sample, which is 0 in those rows.
  // Across the ring the stick goes from 100 to -100, a change of -200 that does not fit in 8 bits,
  // so the difference needs a wider type. Frame 0x40000001 is the next float after 2.0 and shows
  // that the frame is compared exactly.
  const Case patched[] = {
      {"a flick of 76 commits", 0, 0, 0, bits(-1.0f), -0.9f, 0, 1, k2, 76, 0, 2, kPartnerGObj, -1.0f, 1, 1},
      {"a flick of 75 does not", 0, 0, 0, bits(-1.0f), -0.9f, 0, 1, k2, 75, 0, 2, kPartnerGObj, 1.0f, 0, 0},
      {"a flick across the ring", 0, 0, 0, bits(-1.0f), -0.9f, 0, 0, k2, -100, 100, 0, 0, -1.0f, 1, 1},
      {"the second fighter", 0, 0, 0, bits(-1.0f), -0.9f, 8, 0, k2, 100, 0, 1, kPartnerGObj, 1.0f, 0, 0},
      {"another frame", 0, 0, 0, bits(-1.0f), -0.9f, 0, 0, 0x40000001, 100, 0, 1, 0, 1.0f, 0, 0},
      {"the stick short of the threshold", 0, 0, 0, bits(-1.0f), -0.7f, 0, 0, k2, 100, 0, 1, 0, 1.0f, 0, 0},
      {"the counter past 1", 0, 0, 0, bits(-1.0f), -0.9f, 0, 2, k2, 100, 0, 1, 0, 1.0f, 0, 0},
      {"committed, then an attack", 3, 0, 0, bits(-1.0f), -0.9f, 0, 0, k2, 100, 0, 3, kPartnerGObj, -1.0f, 1, 0},
  };
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_turn(), "dash_from_turn",
                                                           patched_fixture::row("ftCo_Turn_IASA"), 0);
  for (const bool is_patched : {false, true}) {
    SCOPED_TRACE(is_patched ? "patched" : "unpatched");
    if (is_patched)
      patched_fixture::place_code(c, kSite, code, kCode);
    else
      rt::write32(c, kSite, 0xD01F002C);
    // Sets the inputs anew on each run, because a call changes the facing, the commit word, the
    // armed word and the buttons, and each case runs once in each floating-point mode.
    const auto run = [&](const Case& k) {
      rt::write32(c, kAnswers, k.taker);
      rt::write32(c, kAnswers + 4, k.partner);
      rt::write32(c, kAnswers + 8, k.armed);
      for (u32 i = 0; i < 16; ++i) rt::write32(c, kLog + 4 * i, 0);
      set_f32(c, kFighter + 0x2C, 1.0f);
      set_f32(c, kFighter + 0x620, k.stick);
      set_f32(c, kFighter + 0x2344, -1.0f);
      rt::write32(c, kFighter + 0x2340, k.committed);
      rt::write32(c, kFighter + 0x2358, k.dash_allowed);
      rt::write32(c, kFighter + 0x235C, 0x100);
      rt::write32(c, kFighter + 0x668, 0x200);
      rt::write32(c, kFighter + 0x2348, 0);
      // Bit 0x01 is set in all cases, so testing the whole byte instead of bit 0x08 would give a
      // wrong answer.
      rt::write8(c, kFighter + 0x221F, k.second | 0x01);
      rt::write8(c, kFighter + 0x670, k.counter);
      rt::write32(c, kFighter + 0x894, k.frame);
      // An entry has four samples of two bytes, stick x first, and the newest sample's index at
      // +8. The older sample is two places back in the ring: index 0 goes with sample 2, and index
      // 1 with sample 3. The filler 0x33 is 51, so reading a wrong sample changes the difference.
      const u32 entry = kHistory + 12 * kPort;
      for (u32 i = 0; i < 8; ++i) rt::write8(c, entry + i, 0x33);
      rt::write8(c, entry + 2 * k.newest_index, u8(k.newest));
      rt::write8(c, entry + 2 * ((k.newest_index - 2) & 3), u8(k.older));
      rt::write8(c, entry + 8, k.newest_index);
      rt::write32(c, kCopyEntry + 0x18, 0);
      rt::write8(c, kCopyEntry + 6, 0);
      c.regs.gpr[30] = 0x30303030;
      c.regs.gpr[31] = 0x31313131;
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj});
      EXPECT_EQ(rt::read32(c, kFighter + 0x2C), bits(k.facing));
      EXPECT_EQ(rt::read32(c, kFighter + 0x2340), k.committed_after);
      EXPECT_EQ(rt::read32(c, kLog + 60), k.dashes);
      EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
      // A turn committed beforehand is no flick. Only a commit made during this call is copied to
      // the partner's entry, and only when the slot has a partner.
      const bool flicked = is_patched && k.committed_after && !k.committed;
      EXPECT_EQ(rt::read32(c, kCopyEntry + 0x18), flicked && k.partner ? bits(-1.0f) : 0u);
      EXPECT_EQ(rt::read8(c, kCopyEntry + 6), flicked && k.partner ? 0x80u : 0u);
      // These hold when no check cuts the function short: the dash permission is cleared, dash or
      // not, and the buttons at +0x668 join the remembered ones, 0x100 and 0x200 giving 0x300.
      if (k.taker == 0) {
        EXPECT_EQ(rt::read32(c, kFighter + 0x2358), 0u);
        EXPECT_EQ(rt::read32(c, kFighter + 0x235C), 0x300u);
      }
    };
    if (is_patched)
      both_fp_modes::for_cases_in_both_fp_modes(patched, run);
    else
      both_fp_modes::for_cases_in_both_fp_modes(unpatched, run);
  }
}

TEST_F(PatchedTurn, AnyOtherWordAtTheSiteStops) {
  const patched::PatchedFunction& row = patched_fixture::row("ftCo_Turn_IASA");
  rt::write32(c, kFighter + 0x2340, 0);
  rt::write32(c, kFighter + 0x2358, 0);
  // The first word is the site's own with its lowest bit set, and the second a branch to kCode
  // with its link bit set. Being one bit away from a known word is not enough, so both must stop.
  for (const u32 word : {0xD01F002Du, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("ftCo_Turn_IASA: unknown word 0x{:08x} at 0x800c9a44", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_turn
