// The sound balance levels in both floating-point modes and the keyed
// look-ups of the records unit on the port fixture: end markers, sign
// extension of keys, the first of two equal keys, the trophy tables by mode,
// and the HUD colour index and colour.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_records_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

namespace korv::game::gm_records_sound_lookup_test {
namespace {

// Guest addresses of the functions under test.
constexpr u32 gm_801601C4 = 0x801601C4, gm_80160244 = 0x80160244, gm_801602C0 = 0x801602C0,
              gm_801603B0 = 0x801603B0, fn_80160400 = 0x80160400, gm_80160438 = 0x80160438,
              gm_801647F8 = 0x801647F8, gm_80160474 = 0x80160474, gm_801604DC = 0x801604DC,
              gm_80160564 = 0x80160564, fn_80160840 = 0x80160840, gm_80160854 = 0x80160854,
              gm_80160968 = 0x80160968;
constexpr u32 gmMainLib_8015ED74 = 0x8015ED74, lbAudioAx_80024614 = 0x80024614, lbAudioAx_800245F4 = 0x800245F4,
              Toy_8030813C = 0x8030813C;
// Guest addresses of the tables searched. The tests write their own entries there, so the expected
// results do not depend on game data.
constexpr u32 kThemes = 0x803D5480, kKeyed = 0x803D53A8, kPairs = 0x803D5168, kTrophies3 = 0x803B7978,
              kTrophies4 = 0x803B79BC, kTrophiesOther = 0x803B7A00, kColours = 0x803B7864;

// Every test here runs once in each floating-point mode, given as the parameter, and must give the
// same results in both. As elsewhere, stubs record the calls; saved_balance is read when its stub
// runs, so it has to be set before the function is called.
class SoundAndLookups : public ::testing::TestWithParam<u8> {
 protected:
  SoundAndLookups() {
    // The mode is not part of the fixture object but outlives it, so the destructor sets it back
    // to console semantics for whatever runs next.
    ppc::set_fp_mode(GetParam());
    f.register_unit("vantor/gm/gm_1601");
    f.stub(lbAudioAx_80024614);
    f.stub(lbAudioAx_800245F4);
    f.stub(gmMainLib_8015ED74, [this](rt::Cpu& c) { c.regs.gpr[3] = saved_balance; });
    // Gives each id its own record, 0x40 bytes apart, from the low 16 bits alone, since an id can
    // arrive sign-extended.
    f.stub(Toy_8030813C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80900000 + (c.regs.gpr[3] & 0xFFFF) * 0x40; });
    plant_calls(f, gm_801602C0, {lbAudioAx_80024614, lbAudioAx_800245F4});
    plant_calls(f, gm_801603B0, {gmMainLib_8015ED74, gm_80160244, gm_801601C4, lbAudioAx_80024614, lbAudioAx_800245F4});
    plant_calls(f, gm_801604DC, {Toy_8030813C});
    plant_calls(f, gm_80160564, {Toy_8030813C});
  }
  ~SoundAndLookups() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  u32 run(u32 addr, u32 r3, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
    return gm_records::call_with(f, addr, {r3, r4, r5, r6});
  }
  testing::PortFixture f;
  u32 saved_balance = 0;
};

INSTANTIATE_TEST_SUITE_P(BothModes, SoundAndLookups, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

struct Levels {
  u32 balance, falls_right, falls_left;
};
const Levels kLevels[] = {
    {static_cast<u32>(-100), 127, 0}, {static_cast<u32>(-50), 127, 63}, {static_cast<u32>(-1), 127, 125},
    {0, 127, 127},                    {1, 125, 127},                    {50, 63, 127},
    {99, 1, 127},                     {100, 0, 127},                    {0x100, 127, 127},
    {0xFF, 127, 125},                 {0xFFFFFF32, 63, 127},
};

TEST_P(SoundAndLookups, BalanceLevels) {
  for (const Levels& l : kLevels) {
    SCOPED_TRACE(fmt::format("balance {:#x}", l.balance));
    EXPECT_EQ(run(gm_801601C4, l.balance), l.falls_right);
    EXPECT_EQ(run(gm_80160244, l.balance), l.falls_left);

    run(gm_801602C0, l.balance);
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, lbAudioAx_80024614);
    EXPECT_EQ(f.calls()[0].arg(3), l.falls_right);
    EXPECT_EQ(f.calls()[1].target, lbAudioAx_800245F4);
    EXPECT_EQ(f.calls()[1].arg(3), l.falls_left);

    // The upper half is filled with other bits to show that only the low byte of the saved word
    // matters.
    saved_balance = 0xABCD0000 | (l.balance & 0xFF);
    run(gm_801603B0, 0);
    std::vector<u32> order;
    // The two level functions run in between but do not appear, as only stubbed callees are
    // recorded.
    for (const auto& c : f.calls()) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{gmMainLib_8015ED74, lbAudioAx_80024614, lbAudioAx_800245F4}));
    ASSERT_EQ(f.calls().size(), 3u);
    EXPECT_EQ(f.calls()[1].arg(3), l.falls_right);
    EXPECT_EQ(f.calls()[2].arg(3), l.falls_left);
  }
}

TEST_P(SoundAndLookups, KeyedTables) {
  // Victory themes: keys 5, -1, 9, then the end marker.
  f.set_bytes(kThemes, {5, 0, 0, 0, 0, 0, 0x10, 0x05, 0xFF, 0, 0, 0, 0, 0, 0x10, 0xFF, 9, 0, 0, 0, 0, 0, 0x10, 0x09,
                        0x21, 0, 0, 0, 0, 0, 0x10, 0x21});
  // The key byte is sign-extended and compared with the whole argument, so the entry 0xFF is found
  // by 0xFFFFFFFF but not by 0xFF, and 0x105 does not find 5. A miss gives 0xFFFFFFFF, and so does
  // a search for the end marker 0x21 itself.
  struct Case {
    u32 fn, key, result;
  } const themes[] = {
      {fn_80160400, 5, 0x1005}, {fn_80160400, 0xFFFFFFFF, 0x10FF}, {fn_80160400, 0xFF, 0xFFFFFFFF},
      {fn_80160400, 9, 0x1009}, {fn_80160400, 7, 0xFFFFFFFF},       {fn_80160400, 0x21, 0xFFFFFFFF},
      {fn_80160400, 0x105, 0xFFFFFFFF},
  };
  for (const Case& c : themes) EXPECT_EQ(run(c.fn, c.key), c.result) << fmt::format("theme of {:#x}", c.key);
  f.set_bytes(kThemes, {3, 0, 0, 0, 0, 0, 0x30, 0x03, 0x21, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(run(fn_80160400, 3), 0x3003u);  // taken before the end test

  // Writes entries of two words each, key first and value second. Older entries beyond the new
  // ones stay in memory.
  auto keyed = [this](std::vector<std::pair<u32, u32>> entries) {
    for (u32 k = 0; k < entries.size(); ++k) {
      f.set_u32(kKeyed + 8 * k, entries[k].first);
      f.set_u32(kKeyed + 8 * k + 4, entries[k].second);
    }
  };
  // Key 8 appears twice and the first value, 0x80, must win. A miss gives 0 here, not -1 as in the
  // theme table.
  keyed({{7, 0x70}, {8, 0x80}, {8, 0x88}, {0x21, 0x99}});
  EXPECT_EQ(run(gm_80160438, 8), 0x80u);
  EXPECT_EQ(run(gm_80160438, 7), 0x70u);
  EXPECT_EQ(run(gm_80160438, 5), 0u);
  EXPECT_EQ(run(gm_80160438, 0x21), 0u);
  keyed({{0x21, 0x55}, {4, 0x44}});
  EXPECT_EQ(run(gm_80160438, 4), 0x55u);  // entry 0 is taken for its end marker

  // Value and key pairs, 28 of them, no end marker.
  std::vector<u8> pairs;
  // The value comes first in each pair and the key second: entry 2 holds 0xA2 under key 3.
  for (u32 k = 0; k < 28; ++k) pairs.insert(pairs.end(), {static_cast<u8>(0xA0 + k), static_cast<u8>(k + 1)});
  pairs[2 * 20 + 1] = 0x0E;  // entry 20 repeats key 14 of entry 13
  f.set_bytes(kPairs, pairs);
  // This pair would match key 0x40 if the search went one entry too far.
  f.set_bytes(kPairs + 56, {0x77, 0x40});  // past the table
  EXPECT_EQ(run(gm_801647F8, 3), 0xA2u);
  EXPECT_EQ(run(gm_801647F8, 0x0E), 0xADu);
  EXPECT_EQ(run(gm_801647F8, 0x120), 0xADu);  // 0x20 looks up key 14
  EXPECT_EQ(run(gm_801647F8, 0x21), 0u);       // entry 20's key 21 was replaced
  EXPECT_EQ(run(gm_801647F8, 0x40), 0u);       // stops at the table's end
}

TEST_P(SoundAndLookups, TrophiesByMode) {
  // The three tables get separate id ranges, so the id tells which one was read. The last range
  // has its top bit set to show the sign extension: 0xFF07 is returned as 0xFFFFFF07.
  for (u32 k = 0; k < 34; ++k) {
    f.set_u16(kTrophies3 + 2 * k, static_cast<u16>(300 + k));
    f.set_u16(kTrophies4 + 2 * k, static_cast<u16>(400 + k));
    f.set_u16(kTrophiesOther + 2 * k, static_cast<u16>(0xFF00 + k));
  }
  // Modes 3 and 21 share one table, 4 and 22 another, and the rest use the third. The mode is
  // compared as a whole word, so 0x103 does not count as 3.
  struct Case {
    u32 ckind, mode, id;
  } const cases[] = {
      {2, 3, 302}, {2, 21, 302}, {5, 4, 405}, {5, 22, 405}, {7, 5, 0xFFFFFF07}, {7, 0, 0xFFFFFF07},
      {7, 0x103, 0xFFFFFF07}, {34, 3, 400},  // no range check: the next table's first id
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {} mode {:#x}", c.ckind, c.mode));
    EXPECT_EQ(run(gm_80160474, c.ckind, c.mode), c.id);
    // Both callers look the id up in the same way and differ only in the field whose address they
    // return, at 4 or at 0x24 in the record.
    const u32 record = 0x80900000 + (c.id & 0xFFFF) * 0x40;
    EXPECT_EQ(run(gm_801604DC, c.ckind, c.mode), record + 4);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(3), c.id);
    EXPECT_EQ(run(gm_80160564, c.ckind, c.mode), record + 0x24);
    EXPECT_EQ(f.calls()[0].arg(3), c.id);
  }
}

TEST_P(SoundAndLookups, HudColours) {
  // The low byte is kept up to 3, and larger values become 4.
  EXPECT_EQ(run(fn_80160840, 0x103), 3u);
  EXPECT_EQ(run(fn_80160840, 9), 4u);
  EXPECT_EQ(run(fn_80160840, 4), 4u);
  EXPECT_EQ(run(fn_80160840, 0x83), 4u) << "the byte compares unsigned";
  EXPECT_EQ(run(fn_80160840, 0xFFFFFFFF), 4u);
  // Without teams the colour is the port, or 4 for slot type 1. With teams the port is ignored:
  // teams 0 to 3 give 0, 1, 3 and 2, and slot type 1 adds 5, so team 2 gives 8. Team 4 gives 4 for
  // both types, while port 5 and team 7 fall back to 0. Low bytes decide, so teams 0x100 is off
  // and slot type 0x200 is 0.
  struct Case {
    u32 port, team, teams, slot_type, colour;
  } const cases[] = {
      {2, 0, 0, 0, 2},     {5, 0, 0, 0, 0},     {0x103, 0, 0, 0, 3}, {1, 0, 0x100, 0, 1}, {0, 0, 0, 1, 4},
      {2, 0, 0, 0x200, 2}, {0, 0, 1, 0, 0},     {0, 1, 1, 0, 1},     {0, 2, 1, 0, 3},     {0, 3, 1, 0, 2},
      {0, 0, 1, 1, 5},     {0, 1, 1, 1, 6},     {0, 2, 1, 1, 8},     {0, 3, 1, 1, 7},     {0, 4, 1, 0, 4},
      {0, 4, 1, 1, 4},     {0, 7, 1, 1, 0},     {0, 0x101, 1, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run(gm_80160854, c.port, c.team, c.teams, c.slot_type), c.colour)
        << fmt::format("port {:#x} team {:#x} teams {:#x} type {:#x}", c.port, c.team, c.teams, c.slot_type);

  // One entry for each index from 0 to 8, the highest colour index in the cases above.
  for (u32 i = 0; i < 9; ++i) f.set_u32(kColours + 4 * i, 0x11223300 + i);
  const u32 sp = f.cpu().regs.gpr[1];
  EXPECT_EQ(run(gm_80160968, 0x107), 0x11223307u);
  // The function must leave the stack pointer as it found it.
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
}

}  // namespace
}  // namespace korv::game::gm_records_sound_lookup_test
