// Records screen 3's ranking display in lockstep against guest code written
// from its steps, in both floating-point modes: every kind for names and
// fighters with empty rows, locked fighters, aggregated rows, values across
// the caps and distance units, icons with each dirty-flag state, and line,
// icon and unit positions over awkward row markers, scales and positions.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_diagram3_rankings_lockstep();

namespace korv::game::mn_diagram3_rankings_lockstep_test {
namespace {

constexpr u32 kPopulateRankings = 0x80245BA4;
constexpr u32 kUnitIds = 0x803EEC7C, kColour = 0x804D4B64, kSignedBias = 0x804DC000, kScale = 0x804DC008;
constexpr u32 kLineX = 0x804DC00C, kUnitShift = 0x804DC010, kUnitBox = 0x804DC014;
constexpr u32 kScreen = 0x80A00000, kRecord = 0x80A00100, kJoints = 0x80A10000, kIcons = 0x80A20000;
constexpr u32 kNames = 0x80A40000;
// Stand-in answers: +0 the position (three f32), +0x10 the next text,
// +0x20 ranked names by rank, +0x28 ranked fighters by rank, +0x40 the
// aggregated entries (16 bytes by rank), +0x100 stat values by subject.
constexpr u32 kAnswers = 0x80A50000;

// The subtraction wraps for kinds below 21, so one comparison checks both ends: 20 gives 255 and
// fails, 21 to 23 give 0 to 2 and pass.
bool icon_only(u32 k) { return u8(k - 21) < 3; }
void is_time(rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[3] & 0xFF) == 11; }
// Kinds 14 to 17 pass, by the same wrap: 13 - 14 becomes 255.
void is_distance(rt::Cpu& c) { c.regs.gpr[3] = u8((c.regs.gpr[3] & 0xFF) - 14) < 4; }
void is_percentage(rt::Cpu& c) {
  const u32 k = c.regs.gpr[3] & 0xFF;
  // 0x3008 has bits 3, 12 and 13 set, one for each percentage kind. The bound comes first because
  // a shift by 32 or more is undefined.
  c.regs.gpr[3] = k < 14 && ((0x3008u >> k) & 1);
}
void is_icon_only(rt::Cpu& c) { c.regs.gpr[3] = icon_only(c.regs.gpr[3] & 0xFF); }
// The rank is masked to 0 to 7, so the read stays within the eight bytes before the ranked
// fighters at + 0x28.
void ranked_name(rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kAnswers + 0x20 + (c.regs.gpr[4] & 7)); }
void ranked_fighter(rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kAnswers + 0x28 + (c.regs.gpr[4] & 7)); }
// The caller passes the buffer in r3 and the rank in r5, and all 16 bytes of the entry are copied.
// The mask keeps the last entry's end at 0x40 + 16 * 8 = 0xC0, short of the stat values at +
// 0x100.
void aggregated(rt::Cpu& c) {
  const u32 from = kAnswers + 0x40 + 16 * (c.regs.gpr[5] & 7);
  for (u32 k = 0; k < 16; k += 4) rt::write32(c, c.regs.gpr[3] + k, rt::read32(c, from + k));
}
// Owner and kind are ignored and only the subject picks the value, so a test can show one value
// under several kinds.
void stat_value(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x100 + 4 * (c.regs.gpr[5] & 0x7F)); }
void name_text(rt::Cpu& c) { c.regs.gpr[3] = kNames + 0x10 * c.regs.gpr[3]; }
// An icon belongs to a fighter id, not to a row. Two rows with fighter 25 therefore get the same
// icon, and the second row works on what the first one left there.
void fighter_icon(rt::Cpu& c) { c.regs.gpr[3] = kIcons + 0x100 * (c.regs.gpr[3] & 0x1F); }
void convert(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] >> 4; }
void overflow(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] > 99'999; }
void position(rt::Cpu& c) {
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, rt::read32(c, kAnswers + k));
}
// Hands out a new text address on each call, 0x80 bytes after the last. The next address is kept
// in guest memory, so it is part of the machine state and not hidden in a host variable. Text
// boxes and unit texts draw from the same sequence, which ties their addresses to the order of the
// calls.
void new_text(rt::Cpu& c) {
  const u32 t = rt::read32(c, kAnswers + 0x10);
  rt::write32(c, kAnswers + 0x10, t + 0x80);
  c.regs.gpr[3] = t;
}
void nothing(rt::Cpu&) {}

// The constructor sets an ordinary view: three names, three unlocked fighters, two aggregated
// fighters and a row spacing of -4. Each test overrides what it is about through the helpers, and
// populate then sets the view bytes and runs the comparison. Settings last from one populate call
// to the next, so a test that needs the ordinary values back must write them again.
struct Diagram3RankingsLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  Diagram3RankingsLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_mn_diagram3_rankings_lockstep());
    bench.register_unit("vantor/mn/mndiagram3");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80243A3C, is_time, rt::return_kind::r3},        {0x80243A5C, is_distance, rt::return_kind::r3},
        {0x80243A84, is_percentage, rt::return_kind::r3},  {0x80243AB4, is_icon_only, rt::return_kind::r3},
        {0x80245684, ranked_name, rt::return_kind::r3},    {0x8024541C, ranked_fighter, rt::return_kind::r3},
        {0x8024589C, aggregated, rt::return_kind::none},   {0x80244330, stat_value, rt::return_kind::r3},
        {0x8023754C, name_text, rt::return_kind::r3},      {0x80242B38, fighter_icon, rt::return_kind::r3},
        {0x8023EAC4, convert, rt::return_kind::r3},        {0x8023EA54, overflow, rt::return_kind::r3},
        {0x8000B1CC, position, rt::return_kind::none},     {0x803A6754, new_text, rt::return_kind::r3},
        {0x803A5ACC, new_text, rt::return_kind::r3},       {0x803A6B98, nothing, rt::return_kind::none},
        {0x803A6368, nothing, rt::return_kind::none},      {0x803717A8, nothing, rt::return_kind::none},
        {0x803732E8, nothing, rt::return_kind::none},      {0x8023F14C, nothing, rt::return_kind::none},
        {0x8023F238, nothing, rt::return_kind::none},      {0x8023F334, nothing, rt::return_kind::none},
        {0x80388220, nothing, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::write32(cpu(), kScreen + 0x2C, kRecord);
    for (u32 i = 0; i < 10; ++i) rt::write32(cpu(), kRecord + 8 + 4 * i, kJoints + 0x100 * i);
    // Kinds 1, 5, 9, 13, 17 and 21 have no unit text. The other ids have their top bit set, so a
    // load that extended the sign would pass on a different id.
    for (u32 k = 0; k < 24; ++k) rt::write16(cpu(), kUnitIds + 2 * k, u16(k % 4 == 1 ? 0xFFFF : 0x8300 + k));
    rt::write32(cpu(), kColour, 0xA1B2C3D4);
    rt::write64(cpu(), kSignedBias, std::bit_cast<u64>(4503601774854144.0));
    rt::write32(cpu(), kAnswers + 0x10, 0x80B00000);
    markers(20.0f, 16.0f);
    at(1.0f, 2.0f, 3.0f);
    constants(0.0625f, 0.25f, 1.5f, 0.125f);
    // Names run from 0 to 119, so 120 marks a row without a name.
    names({7, 3, 5, 120, 120});
    // Id 25 stands in the rows of locked fighters.
    fighters({4, 9, 2, 25, 25});
    // Each subject has its own value, such as 7007 for name 7, so reading the wrong subject shows
    // in the formatted number.
    for (u32 s = 0; s < 0x80; ++s) rt::write32(cpu(), kAnswers + 0x100 + 4 * s, 1000 * s + 7);
    entries({{{6, 0, 3}, {8, 0, 2}, {25, 0, 0}, {25, 0, 0}, {25, 0, 0}}});
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Writing the bits carries NaN, -0 and denormals into guest memory unchanged.
  void single(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
  // Only the difference y7 - y6 counts as row spacing, while joint 6 is also the parent of the
  // icons.
  void markers(f32 y6, f32 y7) {
    single(kJoints + 0x600 + 0x3C, y6);
    single(kJoints + 0x700 + 0x3C, y7);
  }
  void at(f32 x, f32 y, f32 z) {
    single(kAnswers, x);
    single(kAnswers + 4, y);
    single(kAnswers + 8, z);
  }
  void constants(f32 scale, f32 line_x, f32 unit_shift, f32 unit_box) {
    single(kScale, scale);
    single(kLineX, line_x);
    single(kUnitShift, unit_shift);
    single(kUnitBox, unit_box);
  }
  void names(std::array<u8, 5> n) {
    for (u32 i = 0; i < 5; ++i) rt::write8(cpu(), kAnswers + 0x20 + i, n[i]);
  }
  void fighters(std::array<u8, 5> n) {
    for (u32 i = 0; i < 5; ++i) rt::write8(cpu(), kAnswers + 0x28 + i, n[i]);
  }
  // The count is a 64-bit number kept as two words.
  struct Entry {
    u8 fighter;
    u32 high, low;
  };
  // In an entry the fighter is the byte at + 0, and the count's high and low words are at + 8 and
  // + 12. Bytes 1 to 7 are not written.
  void entries(std::array<Entry, 5> e) {
    for (u32 i = 0; i < 5; ++i) {
      rt::write8(cpu(), kAnswers + 0x40 + 16 * i, e[i].fighter);
      rt::write32(cpu(), kAnswers + 0x48 + 16 * i, e[i].high);
      rt::write32(cpu(), kAnswers + 0x4C + 16 * i, e[i].low);
    }
  }
  // The kind shown is cursor plus first, taken back into the list when it runs past the owner's
  // count.
  void populate(const std::string& what, u8 owner, u8 cursor, u8 first) {
    rt::write8(cpu(), kRecord + 6, owner);
    rt::write8(cpu(), kRecord + 1, cursor);
    rt::write8(cpu(), kRecord + 4, first);
    testing::expect_clean_check(bench, checked, what, kPopulateRankings, {kScreen});
  }
};

TEST_P(Diagram3RankingsLockstep, EveryKindForNamesAndFighters) {
  // Kind 23 is split into cursor 3 and first 20, so neither byte holds the kind by itself except
  // below 10.
  for (u32 kind = 0; kind < 24; ++kind) populate(fmt::format("names kind {}", kind), 1, u8(kind % 10), u8(kind - kind % 10));
  for (u32 kind = 0; kind < 21; ++kind) populate(fmt::format("fighters kind {}", kind), 0, u8(kind % 10), u8(kind - kind % 10));
  // Wrapped kinds.
  populate("names 3 + 20", 0x80, 3, 20);
  // 3 + 20 = 23 passes the 21 fighter kinds and wraps to 2, while the same sum for names is their
  // last kind.
  populate("fighters 3 + 20", 0, 3, 20);
  populate("names 9 + 14", 0xFF, 9, 14);
}

TEST_P(Diagram3RankingsLockstep, EmptyAndLockedRowsAndAggregatedEntries) {
  names({120, 120, 120, 120, 120});
  populate("no names", 1, 4, 0);
  // The 120 in the middle checks that rows after an empty one are still filled. 0x7F is above 120,
  // so a test for exactly 120 and a test for 120 or more would part ways here.
  names({0x7F, 0, 120, 0x40, 120});
  populate("names with a gap", 1, 2, 10);
  fighters({25, 25, 25, 25, 25});
  populate("locked fighters", 0, 6, 10);
  entries({{{25, 0, 0}, {25, 0, 0}, {25, 0, 0}, {25, 0, 0}, {25, 0, 0}}});
  populate("no aggregated fighter", 1, 1, 20);
  // Whether a row is filled depends on the fighter and not on the count: {25, 0, 5} has a count
  // but no fighter, and fighter 0 is a real one. The high word 0xFFFFFFFF and the low word
  // 0x80000002 check that only the low word is shown, and as unsigned.
  entries({{{24, 0xFFFFFFFF, 123'456'789}, {25, 0, 5}, {0, 1, 0x80000002}, {13, 0, 1}, {25, 0, 0}}});
  populate("aggregated rows", 1, 2, 20);
  populate("aggregated last kind", 1, 3, 20);
}

TEST_P(Diagram3RankingsLockstep, ValuesAcrossTheCapsAndUnits) {
  // The values sit around the caps of 5,999,999 for times, 9,999,999 for percentages and
  // 99,999,999 for the rest. The last two come out of the shift by 4 as 99,999 and 100,000.
  const u32 values[] = {0, 599'999, 5'999'999, 6'000'000, 9'999'999, 10'000'000, 99'999'999, 100'000'000,
                        0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 1'599'984, 1'600'000};
  names({7, 3, 5, 9, 11});
  fighters({4, 9, 2, 25, 24});
  for (const u32 v : values) {
    // Adding the subject gives each row a different value near the boundary. The sum wraps at 32
    // bits, so 0xFFFFFFFF for name 7 becomes 6.
    for (const u32 s : {7u, 3u, 5u, 9u, 11u, 4u, 2u, 25u, 24u}) rt::write32(cpu(), kAnswers + 0x100 + 4 * s, v + s);
    // One time kind, distance kinds with and without a unit text, the three percentage kinds and
    // three plain ones. Kind 20 is run for fighters, as the last of their list.
    for (const u32 kind : {11u, 14u, 17u, 3u, 12u, 13u, 0u, 8u, 20u})
      populate(fmt::format("value {} kind {}", v, kind), kind == 20 ? 0 : 1, u8(kind % 10), u8(kind - kind % 10));
  }
}

TEST_P(Diagram3RankingsLockstep, IconsByTheirDirtyFlags) {
  // The last value has every bit set but 0x02000000 and 0x40, so no other bit may keep an icon
  // from being marked.
  for (const u32 flags : {0u, 0x02000000u, 0x40u, 0x00800040u, 0x00800000u, 0xFDFFFFBFu}) {
    // All ids from 0 to 25 get the flags again in each round, because marking an icon may change
    // them.
    for (u32 f = 0; f < 26; ++f) rt::write32(cpu(), kIcons + 0x100 * f + 0x14, flags);
    populate(fmt::format("fighters flags {:#x}", flags), 0, 2, 0);
    populate(fmt::format("aggregated flags {:#x}", flags), 1, 2, 20);
  }
}

TEST_P(Diagram3RankingsLockstep, PositionsOverAwkwardMarkersAndConstants) {
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  constexpr f32 inf = std::numeric_limits<f32>::infinity();
  // Row 1 puts rounding to the test, row 2 divides zero by zero, and row 3 divides by -0. The next
  // two bring in NaN and infinities. The denormal row has a spacing of 0x1p-127, which a mode that
  // flushes denormals may turn into zero, and in the one after it the spacing overflows single
  // precision.
  const struct {
    f32 y6, y7, scale, x, y, z, line_x, shift;
  } cases[] = {
      {0x1.24p+1f, 0x1.206f68p-1f, 0x1.709e9ap-3f, 1.0f, 0x1.b92492p+5f, 3.0f, 0.25f, 1.5f},
      {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0f, -0.0f, 0.0f},
      {1.0f, 0.0f, -0.0f, -1.0f, 0.0f, 1.0f, 0.5f, -1.0f},
      {nan, 1.0f, 1.0f, nan, nan, nan, nan, nan},
      {inf, -inf, inf, inf, -inf, 0.0f, 1.0f, -inf},
      {0x1p-126f, 0x1.8p-126f, 0x1p100f, 0x1p-149f, -0x1p-149f, 1.0f, 0x1p127f, 0x1p127f},
      {0x1.fffffep127f, -0x1.fffffep127f, 0x1p-20f, 3.0f, 3.0f, 3.0f, 2.0f, 0.1f},
      {0.1f, 0.7f, 0.3f, 0.2f, 1e-7f, -1e7f, 0.6f, 0.9f},
  };
  // Five real names fill every row, so the positions are computed for all indices from 0 to 4.
  names({7, 3, 5, 9, 11});
  for (const auto& c : cases) {
    markers(c.y6, c.y7);
    at(c.x, c.y, c.z);
    constants(c.scale, c.line_x, c.shift, 0.125f);
    const std::string what = fmt::format("markers {} {} scale {} at {} {} {}", c.y6, c.y7, c.scale, c.x, c.y, c.z);
    populate(what + " names", 1, 2, 0);
    populate(what + " fighters", 0, 2, 0);
    populate(what + " aggregated", 1, 2, 20);
  }
  // A bias that makes row i into i - 2, negative rows included.
  markers(20.0f, 16.0f);
  at(1.0f, 2.0f, 3.0f);
  constants(0.0625f, 0.25f, 1.5f, 0.125f);
  rt::write64(cpu(), kSignedBias, std::bit_cast<u64>(4503601774854146.0));
  populate("bias names", 1, 2, 0);
  populate("bias fighters", 0, 2, 0);
}

INSTANTIATE_TEST_SUITE_P(FpModes, Diagram3RankingsLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::mn_diagram3_rankings_lockstep_test
