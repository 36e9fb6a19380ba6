// The forwarding callbacks of the versus-like modes as one table, one row per
// guest function: the callees it calls in order, the argument registers it
// hands each (the save block re-read through its pointer, the mode's own
// selection, variants, scene numbers and hooks), the registers it leaves as
// they were, its frame and the return address of each call.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "gm_vs_modes_fixture.h"

namespace korv::game::gm_vs_modes_forwarding_test {
namespace {

namespace at = gm_vs_modes_testing::at;
using gm_vs_modes_testing::kBlock;
using gm_vs_modes_testing::kEnter;
using gm_vs_modes_testing::kEntry;
using gm_vs_modes_testing::kVsData;
using gm_vs_modes_testing::ModeFixture;
using gm_vs_modes_testing::sentinel;

// Marks a slot in an expected call that check_row passes over without comparing. It only ever
// stands on the expected side, and the other values in the tables must differ from it or they
// would silently go unchecked.
constexpr u32 kAny = 0xA11A11A1;  // a register the row does not pin
// The value expected in a register that the guest function hands on untouched. Each register has a
// sentinel of its own, so a K4 in the r4 slot fails both when r4 was overwritten and when another
// register was moved into it.
constexpr u32 K3 = sentinel(3), K4 = sentinel(4), K5 = sentinel(5), K6 = sentinel(6), K7 = sentinel(7);

// Slot 0 of `r` is r3, so check_row compares r[r] with guest argument register 3 + r.
struct Call {
  u32 target;
  std::array<u32, 5> r;  // r3 .. r7 as the callee receives them
};

// The expectations for one guest function. The order of `calls` counts, because the targets are
// compared as a whole list: an extra, absent or swapped call fails the row. `frame` is the
// distance in bytes from the stack top to the stack pointer at each call.
struct Row {
  std::string what;
  u32 fn;
  u32 frame;
  bool entry_in_r3;  // called with r3 = the GameModeState entry
  std::vector<Call> calls;
};

// One pass of the table runs functions from eleven units in a single fixture, so a row added for
// another unit needs that unit listed here as well.
const char* const kUnits[] = {"vantor/gm/gmvsmode",     "vantor/gm/gmtoumode",     "vantor/gm/gmstamina",
                              "vantor/gm/gmsupersudden", "vantor/gm/gmtiny",        "vantor/gm/gmgiant",
                              "vantor/gm/gmfixedcamera", "vantor/gm/gmsinglebutton", "vantor/gm/gminvisible",
                              "vantor/gm/gmslomo",       "vantor/gm/gmlightning"};

// One special mode's constants, from which special_rows builds its rows. A hook of 0 is an
// expectation too: the Prep must hand on a zero in that register, not leave it alone.
struct SpecialMode {
  const char* name;
  u32 offset;  // of its selection in the save block
  u8 variant;
  u32 rules_hook, player_hook;        // handed to the match Prep
  u32 sd_rules_hook, sd_player_hook;  // handed to the sudden-death Prep
  // The index is the role, so the order must match the `k` that special_rows passes. Entry 4
  // repeats the address given as rules_hook or player_hook and gets no row, since the hook
  // forwards nothing; that is why thirteen addresses give twelve rows.
  std::array<u32, 13> fn;             // in role order, the hook at [4]
};

// Seven modes hand the same pair of hooks to the match and the sudden-death Prep. Super sudden
// death differs: its player hook goes to the match Prep, while its sudden-death Prep must pass two
// zeros.
const SpecialMode kModes[] = {
    {"super sudden death", 1744, 3, 0, 0x801B8C5C, 0, 0,
     {0x801B8BB4, 0x801B8BE0, 0x801B8C08, 0x801B8C30, 0x801B8C5C, 0x801B8C68, 0x801B8C9C, 0x801B8CC4, 0x801B8CF4,
      0x801B8D14, 0x801B8D34, 0x801B8D60, 0x801B8D88}},
    {"tiny", 3664, 5, 0, 0x801B8E50, 0, 0x801B8E50,
     {0x801B8DA8, 0x801B8DD4, 0x801B8DFC, 0x801B8E24, 0x801B8E50, 0x801B8E74, 0x801B8EA8, 0x801B8ED0, 0x801B8F04,
      0x801B8F24, 0x801B8F44, 0x801B8F70, 0x801B8F98}},
    {"giant", 3984, 4, 0, 0x801B9060, 0, 0x801B9060,
     {0x801B8FB8, 0x801B8FE4, 0x801B900C, 0x801B9034, 0x801B9060, 0x801B9084, 0x801B90B8, 0x801B90E0, 0x801B9114,
      0x801B9134, 0x801B9154, 0x801B9180, 0x801B91A8}},
    {"fixed camera", 2704, 7, 0x801B9FB8, 0, 0x801B9FB8, 0,
     {0x801B9F10, 0x801B9F3C, 0x801B9F64, 0x801B9F8C, 0x801B9FB8, 0x801B9FC8, 0x801B9FFC, 0x801BA024, 0x801BA058,
      0x801BA078, 0x801BA098, 0x801BA0C4, 0x801BA0EC}},
    {"single button", 3024, 8, 0x801BA1B4, 0, 0x801BA1B4, 0,
     {0x801BA10C, 0x801BA138, 0x801BA160, 0x801BA188, 0x801BA1B4, 0x801BA1C8, 0x801BA1FC, 0x801BA224, 0x801BA258,
      0x801BA278, 0x801BA298, 0x801BA2C4, 0x801BA2EC}},
    {"invisible", 2064, 6, 0, 0x801BA3B4, 0, 0x801BA3B4,
     {0x801BA30C, 0x801BA338, 0x801BA360, 0x801BA388, 0x801BA3B4, 0x801BA3C8, 0x801BA3FC, 0x801BA424, 0x801BA458,
      0x801BA478, 0x801BA498, 0x801BA4C4, 0x801BA4EC}},
    {"slow motion", 4624, 10, 0x801BA5B4, 0, 0x801BA5B4, 0,
     {0x801BA50C, 0x801BA538, 0x801BA560, 0x801BA588, 0x801BA5B4, 0x801BA5C0, 0x801BA5F4, 0x801BA61C, 0x801BA650,
      0x801BA670, 0x801BA690, 0x801BA6BC, 0x801BA6E4}},
    {"lightning", 4944, 9, 0x801BA7AC, 0, 0x801BA7AC, 0,
     {0x801BA704, 0x801BA730, 0x801BA758, 0x801BA780, 0x801BA7AC, 0x801BA7B8, 0x801BA7EC, 0x801BA814, 0x801BA848,
      0x801BA868, 0x801BA888, 0x801BA8B4, 0x801BA8DC}},
};

// The twelve forwarding rows of a special mode, its selection at block + offset.
std::vector<Row> special_rows(const SpecialMode& m, u32 block) {
  // The selection's address follows the block of the current pass. For super sudden death it is
  // block + 1744, so it moves by 0x20000 in the second pass, and a forwarder with a fixed address
  // would fail there.
  const u32 R = block + m.offset;
  // Fills in what the twelve rows share: a frame of 8 bytes and exactly one call. `k` picks the
  // function out of m.fn.
  const auto row = [&](const char* role, u32 k, bool entry, Call call) {
    return Row{fmt::format("{} {}", m.name, role), m.fn[k], 8, entry, {call}};
  };
  // Two things break the pattern here. Match decide passes the scene numbers 4 and 3 in r4 and r5
  // and no selection at all. On init and on load run without an entry, so on init must put the
  // selection in r3 itself and on load must leave even r3 alone.
  return {
      row("css prep", 0, true, {at::gmVsVantor_EnterCss, {kEntry, R, m.variant, K6, K7}}),
      row("css decide", 1, true, {at::gmVsVantor_ExitCss, {kEntry, R, K5, K6, K7}}),
      row("sss prep", 2, true, {at::gmVsVantor_EnterSss, {kEntry, R, K5, K6, K7}}),
      row("sss decide", 3, true, {at::gmVsVantor_ExitSss, {kEntry, R, 0, K6, K7}}),
      row("match prep", 5, true, {at::gmVsVantor_EnterVs, {kEntry, R, m.rules_hook, m.player_hook, K7}}),
      row("match decide", 6, true, {at::gmVsVantor_ExitVs, {kEntry, 4, 3, K6, K7}}),
      row("sudden death prep", 7, true,
          {at::gmVsVantor_EnterSuddenDeath, {kEntry, R, m.sd_rules_hook, m.sd_player_hook, K7}}),
      row("sudden death decide", 8, true, {at::gmVsVantor_ExitSuddenDeath, {kEntry, K4, K5, K6, K7}}),
      row("results prep", 9, true, {at::gmVsVantor_EnterResults, {kEntry, K4, K5, K6, K7}}),
      row("results decide", 10, true, {at::gmVsVantor_ExitResults, {kEntry, R, 0, K6, K7}}),
      row("on init", 11, false, {at::gm_InitVsMode, {R, K4, K5, K6, K7}}),
      row("on load", 12, false, {at::gmVsVantor_ResetKOCounts, {K3, K4, K5, K6, K7}}),
  };
}

// The versus mode's, the stamina mode's and the tournament's plain forwarders.
std::vector<Row> other_rows(u32 block) {
  // The stamina rows are written out by hand because two of them make two calls, which the
  // one-call helper in special_rows cannot express.
  const u32 S = block + 4304;  // the stamina mode's selection
  // First call of the versus rows that look up their selection. Its own arguments are not pinned;
  // what counts is the second call, which must have the getter's answer kVsData in r4 and the
  // entry back in r3, so the entry has to survive the getter.
  const Call vs_data{at::gmVsVantor_GetVsData, {kAny, kAny, kAny, kAny, kAny}};
  // Registers after a first call are pinned only where the forwarder sets them itself, because a
  // callee may change the volatile ones. So stamina on load pins everything for its first call and
  // nothing for its second, and tournament match prep pins just r3, which must be the kEnter its
  // getter answered.
  return {
      {"versus css prep", 0x801B14A0, 24, true, {vs_data, {at::gmVsVantor_EnterCss, {kEntry, kVsData, 0, kAny, kAny}}}},
      {"versus css decide", 0x801B14DC, 24, true, {vs_data, {at::gmVsVantor_ExitCss, {kEntry, kVsData, kAny, kAny, kAny}}}},
      {"versus sss prep", 0x801B1514, 24, true, {vs_data, {at::gmVsVantor_EnterSss, {kEntry, kVsData, kAny, kAny, kAny}}}},
      {"versus sss decide", 0x801B154C, 24, true, {vs_data, {at::gmVsVantor_ExitSss, {kEntry, kVsData, 0, kAny, kAny}}}},
      {"versus match prep", 0x801B1588, 24, true, {vs_data, {at::gmVsVantor_EnterVs, {kEntry, kVsData, 0, 0, kAny}}}},
      {"versus sudden death prep",
       0x801B1648,
       24,
       true,
       {vs_data, {at::gmVsVantor_EnterSuddenDeath, {kEntry, kVsData, 0, 0, kAny}}}},
      {"versus sudden death decide", 0x801B1688, 8, true, {{at::gmVsVantor_ExitSuddenDeath, {kEntry, K4, K5, K6, K7}}}},
      {"versus results prep", 0x801B16A8, 8, true, {{at::gmVsVantor_EnterResults, {kEntry, K4, K5, K6, K7}}}},
      {"stamina css decide", 0x801B922C, 8, true, {{at::gmVsVantor_ExitCss, {kEntry, S, K5, K6, K7}}}},
      {"stamina sss prep", 0x801B9254, 8, true, {{at::gmVsVantor_EnterSss, {kEntry, S, K5, K6, K7}}}},
      {"stamina on init", 0x801B95B0, 8, false, {{at::gm_InitVsMode, {S, K4, K5, K6, K7}}}},
      {"stamina match decide",
       0x801B9560,
       24,
       true,
       {{at::gm_80168710, {0x80479DA4, S, kAny, kAny, kAny}}, {at::gmVsVantor_ExitVs, {kEntry, 0, 0, kAny, kAny}}}},
      {"stamina on load",
       0x801B95D8,
       8,
       false,
       {{at::gm_SetGameSpeed, {K3, K4, K5, K6, K7}}, {at::gmVsVantor_ResetKOCounts, {kAny, kAny, kAny, kAny, kAny}}}},
      {"tournament card saving", 0x801B1724, 8, true,
       {{at::lbCardNew_AllocWorkArea, {kAny, kAny, kAny, kAny, kAny}},
        {at::lbCardGame_LoadArchive, {0, kAny, kAny, kAny, kAny}}}},
      {"tournament match prep", 0x801B1810, 8, true,
       {{at::gm_GetGameModeStateEnterData, {kEntry, kAny, kAny, kAny, kAny}},
        {at::gm_801905F0, {kEnter, kAny, kAny, kAny, kAny}}}},
  };
}

// Runs one row and checks its calls. A failure ends this row alone and the test goes on with the
// next; the trace names the guest function at fault.
void check_row(ModeFixture& s, const Row& row) {
  SCOPED_TRACE(fmt::format("{} ({:#010x})", row.what, row.fn));
  std::vector<u32> targets;
  for (const Call& c : row.calls) targets.push_back(c.target);
  s.plant(row.fn, targets);
  // Without an entry no argument is given, which is what lets the on load rows expect K3 in r3.
  if (row.entry_in_r3)
    s.run(row.fn, {kEntry});
  else
    s.run(row.fn);
  // Must be an ASSERT: the loop below indexes the recorded calls by the row's count and would read
  // past their end if fewer had been made.
  ASSERT_EQ(s.targets(), targets);
  for (u32 k = 0; k < row.calls.size(); ++k) {
    const testing::StubCall& got = s.f.calls()[k];
    // The return address tells apart two call sites with the same target, which the list of
    // targets cannot do.
    EXPECT_EQ(got.lr, ModeFixture::site(row.fn, k)) << "call " << k;
    // A frame of 24 means the stack pointer stands 24 bytes below the top during each call, not
    // just during the first.
    EXPECT_EQ(got.sp, testing::kStackTop - row.frame) << "call " << k;
    for (u32 r = 0; r < 5; ++r) {
      if (row.calls[k].r[r] != kAny) {
        EXPECT_EQ(got.arg(3 + r), row.calls[k].r[r]) << "call " << k << " r" << 3 + r;
      }
    }
  }
  // The frame must be gone again once the function has returned.
  EXPECT_EQ(s.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(GmVsModesForwarding, EveryForwarderHandsOnItsArgumentsFromItsSite) {
  // The block moves between the passes: the pointer is read on every call.
  for (const u32 block : {kBlock, kBlock + 0x20000}) {
    // The fixture starts with no units and is built anew for each block, so nothing from the first
    // pass can supply the second with a stale address.
    ModeFixture s({});
    for (const char* u : kUnits) s.f.register_unit(u);
    // Has to hold the same `block` that special_rows and other_rows get below, since they compute
    // every expected selection address from it.
    s.f.set_u32(at::gmMainLib_804D3EE0, block);
    for (const SpecialMode& m : kModes)
      for (const Row& row : special_rows(m, block)) check_row(s, row);
    for (const Row& row : other_rows(block)) check_row(s, row);
  }
}

// The row table compares only r3 to r7, so it cannot see the speed, which travels in f1. This test
// covers that one argument.
TEST(GmVsModesForwarding, StaminaLoadRestoresFullSpeedBeforeTheCounters) {
  ModeFixture s({"vantor/gm/gmstamina"});
  s.plant(0x801B95D8, {at::gm_SetGameSpeed, at::gmVsVantor_ResetKOCounts});
  // A value the function would not produce: if it forgot to load f1, the callee would see -7.25
  // instead of 1.0.
  s.cpu().regs.fpr[1].ps0 = -7.25;
  s.run(0x801B95D8);
  const auto speed = s.f.calls_to(at::gm_SetGameSpeed);
  // Guards the index below, and also catches a speed that is set twice.
  ASSERT_EQ(speed.size(), 1u);
  EXPECT_EQ(speed[0].farg(1), 1.0);
}

}  // namespace
}  // namespace korv::game::gm_vs_modes_forwarding_test
