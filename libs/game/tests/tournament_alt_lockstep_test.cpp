// The alternate bracket scene's entrant marker and handicap panel procs in
// lockstep with guest code written from their steps, in both floating-point
// modes: the place rule and both approach steps with their lanes, and the
// three slot x formulas with the frame's copy of the value.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_tournament_alt_lockstep();
const korv::testing::GuestCode& guest_code_tournament_alt_icons_lockstep();

namespace korv::game::tournament_alt_lockstep_test {
namespace {

constexpr u32 kConsts = 0x80490000;
constexpr u32 kTour = 0x80750000;
constexpr u32 kGObj = 0x80760000, kJoint = 0x80770000, kText = 0x80780000;
constexpr u32 kMarker = 0x8019CDBC, kPanel = 0x8019D074, kChooser = 0x8019BA08;
constexpr u32 kIconConsts = 0x80491000;
constexpr u32 kIcons = 0x803DA2E0;

void tournament(rt::Cpu& c) { c.regs.gpr[3] = kTour; }
void user_data(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x2C); }
void nothing(rt::Cpu&) {}
// Computes 30 * r4 + r3, so r3 = 5 and r4 = 4 give 125, and puts the rounded single in both halves
// of f1.
void icon_frame(rt::Cpu& c) {
  const f64 v = ppc::frsp(f64(i32(c.regs.gpr[4] * 30 + c.regs.gpr[3])));
  c.regs.fpr[1] = {v, v};
}
// Moves the float at r3 towards the one at r4 by at most f1, never past it, and returns the
// direction: 1, -1 or 0. From 20.8 towards 21.5 with a step of 1, 21.8 is cut to 21.5 and the
// result is still 1. Equal values or a NaN store nothing and return 0, since both comparisons
// fail.
void approach(rt::Cpu& c) {
  const u32 cur = c.regs.gpr[3], tgt = c.regs.gpr[4];
  const f64 x = ppc::single_to_double(rt::read32(c, cur)), t = ppc::single_to_double(rt::read32(c, tgt));
  i32 d = 0;
  if (x < t) {
    const f64 n = ppc::fadds(x, c.regs.fpr[1].ps0);
    rt::write32(c, cur, ppc::stfs_bits(n > t ? t : n));
    d = 1;
  } else if (x > t) {
    const f64 n = ppc::fsubs(x, c.regs.fpr[1].ps0);
    rt::write32(c, cur, ppc::stfs_bits(n < t ? t : n));
    d = -1;
  }
  c.regs.gpr[3] = u32(d);
}

struct TournamentAltLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Must stay below bench: members are initialised in order of declaration, and this reference
  // comes from it.
  rt::Cpu& c = bench.cpu();
  TournamentAltLockstep() {
    bench.load(guest_code_tournament_alt_lockstep());
    bench.load(guest_code_tournament_alt_icons_lockstep());
    bench.register_unit("vantor/gm/gmtou_2");
    namespace rk = rt::return_kind;
    bench.register_port(0x8018F634, tournament, rk::r3);
    bench.register_port(0x8018F62C, user_data, rk::r3);
    bench.register_port(0x8022F410, approach, rk::r3);
    bench.register_port(0x8018F71C, icon_frame, rk::f1);
    for (const u32 a : {0x8018FDC4u, 0x803A746Cu, 0x8019044Cu, 0x80371D9Cu, 0x80371F9Cu, 0x80388220u, 0x803732E8u})
      bench.register_port(a, nothing, rk::none);
    // As doubles these are 2^52 + 2^31 and 2^52, the usual PowerPC biases for turning signed and
    // unsigned integers into floating point.
    rt::write64(c, kConsts + 0, 0x4330000080000000ull);
    rt::write64(c, kConsts + 32, 0x4330000000000000ull);
    // Pairs of byte offset and value. The offsets matter, since a value is found by its distance
    // from the table's start.
    const std::pair<u32, f32> singles[] = {
        {8, 13.0f},   {12, 19.5f},  {16, 6.5f},   {20, -19.5f}, {24, 2.0f},    {28, 666.0f},  {40, 5.999997f},
        {44, 21.5f},  {48, 0.4f},   {52, 0.2f},   {56, 10.0f},  {60, 201.0f},  {64, 15.0f},   {68, 6.0f},
        {72, -152.0f}, {76, 6.0f},  {80, 19.5f},  {84, -6.0f},  {88, -197.0f}, {92, -6.0f},   {96, 17.0f},
        {100, 0.01f}, {104, -172.0f}, {108, 0.01f}};
    for (const auto& [offset, v] : singles) rt::write32(c, kConsts + offset, std::bit_cast<u32>(v));
    rt::write32(c, kGObj + 0x28, kJoint);
    // One text pointer for each of 16 entrants, enough for the highest index used below, 15.
    for (u32 e = 0; e < 16; ++e) rt::write32(c, kTour + 0x534 + 4 * e, kText + 0x100 * e);
    rt::write32(c, kIconConsts + 0, std::bit_cast<u32>(10000.0f));
    rt::write32(c, kIconConsts + 4, std::bit_cast<u32>(0.0f));
  }
};

TEST_F(TournamentAltLockstep, TheMarkerMatchesItsGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const struct {
    const char* what;
    f32 x;
    u8 position, random;
    u32 e;
  } cases[] = {
      {"at rest", -21.5f, 0, 0, 0},         {"moving right", 2.0f, 4, 0, 3},    {"moving left", 10.0f, 1, 0, 15},
      {"reaches on the first step", 20.8f, 7, 1, 2}, {"far place", -30.0f, 255, 0, 5}, {"tiny gap", 2.4999f, 4, 0, 1},
      {"a NaN x", nan, 3, 0, 4},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const auto& k) {
    // The marker's approach steps change this x, so each run has to put it back.
    rt::write32(c, kJoint + 0x38, std::bit_cast<u32>(k.x));
    rt::write32(c, kGObj + 0x2C, k.e);
    const u32 q = kTour + 0x37 + 18 * k.e;
    rt::write8(c, q + 14, k.position);
    // No case uses 0x99 as a position, so mistaking this byte for the one before it changes the
    // input.
    rt::write8(c, q + 15, 0x99);
    // This byte and the one at offset 7 have the top bit set, which exposes a difference between
    // signed and unsigned loads.
    rt::write8(c, q + 3, 0x83);
    rt::write8(c, q + 5, k.random);
    rt::write8(c, q + 7, 0x84);
    testing::expect_clean_check(bench, checked, k.what, kMarker, {kGObj});
  });
}

// The counts 0 and 5 lie outside the two-, three- and four-player layouts. The wide indexes test
// narrowing to a byte: 0x103 acts as slot 3 and 0xFFFFFFFF as 255.
TEST_F(TournamentAltLockstep, TheHandicapPanelMatchesItsGuestCode) {
  const struct {
    const char* what;
    u8 n;
    u32 i;
    u8 error;
  } cases[] = {{"two, slot 1", 2, 1, 0},   {"three, slot 0", 3, 0, 0}, {"three, slot 2", 3, 2, 0},
               {"four, slot 3", 4, 3, 0},  {"five", 5, 2, 0},          {"none", 0, 1, 0},
               {"a wide index", 4, 0x103, 0}, {"a negative index", 3, 0xFFFFFFFF, 0}, {"unplugged", 4, 1, 0xFF}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const auto& k) {
    rt::write8(c, kTour + 0x30, k.n);
    rt::write32(c, kGObj + 0x2C, k.i);
    rt::write8(c, 0x804C1FAC + 68 * (k.i & 0xFF) + 0x41, k.error);
    testing::expect_clean_check(bench, checked, k.what, kPanel, {kGObj});
    // Puts the controller state back, so an unplugged port does not linger into later cases.
    rt::write8(c, 0x804C1FAC + 68 * (k.i & 0xFF) + 0x41, 0);
  });
}

// A holder with `children` icons in a chain, their flags cycling through the
// dirty rule's cases (clean, dirty, kept, fixed).
void holder(rt::Cpu& c, u32 children) {
  constexpr u32 kFlags[] = {0, 0x40, 0x02000000, 0x00800040};
  const u32 h = kJoint + 0x1000;
  // A holder without icons gets a null first child; otherwise the children are linked by the
  // pointer at offset 8, and the last one ends the chain with null.
  rt::write32(c, h + 0x10, children ? h + 0x100 : 0);
  for (u32 k = 0; k < children; ++k) {
    const u32 j = h + 0x100 * (k + 1);
    rt::write32(c, j + 0x08, k + 1 < children ? j + 0x100 : 0);
    rt::write32(c, j + 0x14, kFlags[k % 4]);
    // A recognisable filler, so a store to this field on one side only cannot pass unnoticed.
    rt::write32(c, j + 0x40, 0x12345678);
  }
}

// Thirteen icons make 12 the last valid number, so 13 and 0xFF match no child. With the flags
// repeating every four, icons 0 and 12 are clean, 1 is dirty, and 3 and 7 have the fixed pattern.
TEST_F(TournamentAltLockstep, TheIconChooserMatchesItsGuestCode) {
  const struct {
    const char* what;
    u32 r3;
    u8 random, character, icon;
  } cases[] = {
      {"icon 0", 0x00000102, 0, 4, 0}, {"icon 1", 1, 0, 9, 1},     {"icon 7", 3, 0, 0x80, 7},
      {"icon 12", 2, 0, 31, 12},       {"no icon 13", 0, 0, 4, 13}, {"no icon 0xFF", 0, 0, 4, 0xFF},
      {"random", 1, 0x80, 4, 3},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const auto& k) {
    holder(c, 13);
    // Only the low byte selects the slot: 0x102 means slot 2, whose record starts 20 bytes in.
    const u32 s = k.r3 & 0xFF;
    rt::write8(c, kTour + 0x4B8 + 10 * s + 1, k.character);
    rt::write8(c, kTour + 0x4B8 + 10 * s + 2, k.random);
    // Several cases share character 4 with different icons, so its table entry is rewritten each
    // time. Character 0x80 must index forwards by 128, not backwards.
    rt::write8(c, kIcons + k.character, k.icon);
    testing::expect_clean_check(bench, checked, k.what, kChooser, {k.r3, kJoint + 0x1000});
  });
}

}  // namespace
}  // namespace korv::game::tournament_alt_lockstep_test
