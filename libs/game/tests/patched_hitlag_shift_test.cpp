// The hit-lag stick shift under the replay's travel-check insert, in
// lockstep with its guest code in both floating-point modes: with the site's
// own word the shift on a stick at the radius with a fresh input, and under
// the insert also on a stick that passed its bound this frame or the one
// before, lay inside the radius the frame before and travelled more than 62
// units over the raw stick history. The variant is the one the table lookup
// picks for the assembled insert.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/patched/table.h"
#include "game/testing/callee_saved.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "mem/journal.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/fn_lookup.h"
#include "testing/fatal_text.h"

// Checks one ported function against its guest code by filling a made-up fighter, common data and
// stick history in guest memory, running the function and reading back what it left. The fixture
// registers the host function for the entry, one helper decides which word stands at the patched
// site and another writes the starting state. A stub in place of the function's callee records its
// arguments in a log, and the tests read that log to tell whether a shift happened. The remaining
// tests cover the order of the stores, the stop on an unknown word and which assembled code the
// table row accepts.
const korv::testing::GuestCode& guest_code_patched_hitlag_shift();
const korv::testing::GuestCode& guest_code_patched_hitlag_shift_code();

namespace korv::game::patched_hitlag_shift {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x8008E4F0, kSite = 0x8008E54C, kOwnWord = 0x7C002800;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000, kCommon = 0x80490000;
constexpr u32 kLog = 0x80494000;  // shifts, then the last one's slot, bit, dx and dy
// The history is tried on both sides of kInputSite, so the branch that leads to it has a positive
// displacement once (0x8006B460 + 0x6B4BA0) and a negative one once (0x8006B460 - 0x67460).
constexpr u32 kInputSite = 0x8006B460, kHighHistory = 0x80720000, kLowHistory = 0x80004000;
// 0x3A words take 0xE8 bytes, so the last word of the insert is at offset 0xE4.
constexpr u32 kCode = 0x80700000, kWords = 0x3A;
constexpr u8 kSlot = 2;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// 0.5 and its square 0.25 are exact in binary, so a stick at x = 0.5 lies exactly on the bound,
// with no rounding to push it to either side.
constexpr f32 kRadius = 0.5f, kMultiplier = 0.5f, kPositionX = 10.0f, kPositionY = -4.0f;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }
// Stands in for the callee at 0x800401F0. The first word counts the calls while the others are
// overwritten, so a second call would show as a count of 2 with only its own arguments kept.
void shift_report(rt::Cpu& c) {
  rt::write32(c, kLog, rt::read32(c, kLog) + 1);
  rt::write32(c, kLog + 4, c.regs.gpr[3]);
  rt::write32(c, kLog + 8, c.regs.gpr[4]);
  rt::write32(c, kLog + 12, bits(f32(c.regs.fpr[1].ps0)));
  rt::write32(c, kLog + 16, bits(f32(c.regs.fpr[2].ps0)));
}

// The function as the unit's port, as the variant with the site's own word,
// and as the variant under the insert.
enum class Version { plain_port, own_word, code };
const char* version_name(Version version) {
  return version == Version::plain_port ? "the plain port"
         : version == Version::own_word ? "the own word"
                                        : "the insert";
}

using Samples = std::array<std::array<i8, 2>, 4>;  // (X, Y) by ring index

// The defaults describe a stick that only the insert shifts: 0.6 is outside the radius, both first
// counters are at the limit of 3 and so not fresh, the previous stick is at rest and the travel is
// one above the bound. Most rows change just the condition they are about.
struct Case {
  const char* what;
  u8 hold = 0x20;    // +0x221A
  u8 report = 0x00;  // +0x221F
  f32 x = 0.6f, y = 0.0f, prev_x = 0.0f, prev_y = 0.0f;
  u8 x_count = 3, y_count = 3, x_count2 = 0, y_count2 = 0;
  u8 port = 3;
  // The newest sample is compared with the one two places away in the ring of four: 2 against 0, 3
  // against 1. The {5, 5} entries are there to give another result if a neighbour is taken
  // instead.
  u8 newest = 2;
  Samples samples = {{{0, 0}, {5, 5}, {62, 1}, {5, 5}}};  // travel 62² + 1² = 3845
  bool busy_others = false;                               // the other ports' entries with the widest travel
  u32 history = kHighHistory;
  // The first is the expectation for the plain port and for the own word, the second for the
  // insert. Both default to no shift, so a row has to ask for one.
  bool shifts = false, p_shifts = false;
};

struct PatchedHitlagShift : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Bound to the bench's CPU, so it must stay declared after the bench, because members are
  // initialised in the order of their declaration.
  rt::Cpu& c = bench.cpu();
  const std::vector<u32> words =
      patched_fixture::code_words(guest_code_patched_hitlag_shift_code(), "hitlag_shift_travel_check", kWords);
  const patched::PatchedFunction* row = nullptr;
  rt::HostFn unit_port = nullptr;

  void SetUp() override {
    const patched::PatchCode codes[] = {patched_fixture::insert_code(kSite, words)};
    // The tests use whatever row the lookup returns, so a variant that no longer matches the
    // assembled insert fails here, before any case runs.
    row = patched::find_patched_version(kEntry, codes);
    ASSERT_NE(row, nullptr) << "no variant fits the assembled insert";
    bench.load(guest_code_patched_hitlag_shift());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    // Taken before the variant is registered at the same entry below. Looked up after that, it
    // could no longer be relied on to give the unit's own port, and the plain-port runs would test
    // the variant.
    unit_port = rt::lookup_fn(c, kEntry)->host;
    bench.register_port(0x800401F0, shift_report, rt::return_kind::none);
    bench.register_port(kEntry, row->host, rt::return_kind::none);
    bench.add_inline_code(kCode, kCode + 4 * kWords);
    rt::write32(c, 0x804D6554, kCommon);
    set_f32(c, kCommon + 0x4B0, kRadius);
    // The limit for the first pair of counters: a count of 2 is fresh and a count of 3 is not.
    rt::write32(c, kCommon + 0x4B4, 3);
    set_f32(c, kCommon + 0x4B8, kMultiplier);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write8(c, kFighter + 0xC, kSlot);
  }
  // The word at the site is what tells the variant which behaviour to follow, so this has to run
  // before each call whose version differs from the last.
  void place(bool patched) {
    if (patched)
      patched_fixture::place_code(c, kSite, words, kCode);
    else
      rt::write32(c, kSite, kOwnWord);
  }
  // Writes each input again, including the fields a shift changes. Without that, the position and
  // the counters left at 254 by one version would leak into the next version's run.
  void set_up(const Case& k) {
    rt::write8(c, kFighter + 0x221A, k.hold);
    rt::write8(c, kFighter + 0x221F, k.report);
    set_f32(c, kFighter + 0x620, k.x);
    set_f32(c, kFighter + 0x624, k.y);
    set_f32(c, kFighter + 0x628, k.prev_x);
    set_f32(c, kFighter + 0x62C, k.prev_y);
    rt::write8(c, kFighter + 0x670, k.x_count);
    rt::write8(c, kFighter + 0x671, k.y_count);
    rt::write8(c, kFighter + 0x673, k.x_count2);
    rt::write8(c, kFighter + 0x674, k.y_count2);
    rt::write8(c, kFighter + 0x618, k.port);
    set_f32(c, kFighter + 0xB0, kPositionX);
    set_f32(c, kFighter + 0xB4, kPositionY);
    // The stick-history code's first word is its branch over the table.
    rt::write32(c, kInputSite, patched_fixture::branch(kInputSite, k.history));
    for (u32 port = 0; port < 4; ++port) {
      // Each port's entry is 12 bytes after the leading word: four X and Y pairs, the index of the
      // newest at +8 and a filler byte at +9. Port 3 therefore starts at history + 0x28.
      const u32 e = k.history + 4 + 12 * port;
      const bool own = port == k.port;
      for (u32 i = 0; i < 4; ++i) {
        // The other ports normally hold equal samples and so no travel, which makes reading the
        // wrong entry lose an expected shift. With busy_others they go from 127 to -128 on both
        // axes, so the same mistake would cause an unwanted one.
        const std::array<i8, 2> s = own                       ? k.samples[i]
                                    : k.busy_others && i == 2 ? std::array<i8, 2>{-128, -128}
                                                              : std::array<i8, 2>{127, 127};
        rt::write8(c, e + 2 * i, u8(s[0]));
        rt::write8(c, e + 2 * i + 1, u8(s[1]));
      }
      rt::write8(c, e + 8, own ? k.newest : 2);
      rt::write8(c, e + 9, 0x77);
    }
    for (u32 n = 0; n < 5; ++n) rt::write32(c, kLog + 4 * n, 0);
  }
};

TEST_F(PatchedHitlagShift, TheShiftByTheFreshInputOrByTheTravel) {
  const Samples still = {{{5, 5}, {5, 5}, {5, 5}, {5, 5}}};
  // The rows pair values on either side of each bound. A travel of 62² + 1² = 3845 shifts and 62²
  // = 3844 does not, and the signed row reaches the same 3844 from 31 to -31. A previous stick at
  // (0.4, -0.4) has 0.32 against 0.25 and is outside, while -0.49 gives 0.2401 and is inside. Of
  // the second counters, one below 2 is enough: 2 and 1 shift, 2 and 2 do not. A NaN in either
  // stick means no shift.
  const Case cases[] = {
      {.what = "no hit-lag hold", .hold = 0xDF},
      {.what = "the stick inside the radius", .x = 0.3f, .y = 0.3f},
      {.what = "a NaN stick", .x = kNaN},
      {.what = "on the radius with a fresh X", .x = 0.5f, .x_count = 0, .shifts = true, .p_shifts = true},
      {.what = "a fresh X: the site not reached",
       .y = -0.4f,
       .x_count = 2,
       .y_count2 = 2,
       .samples = still,
       .shifts = true,
       .p_shifts = true},
      {.what = "a fresh Y at the site",
       .report = 0x08,
       .y = 0.5f,
       .y_count = 2,
       .x_count2 = 2,
       .y_count2 = 2,
       .samples = still,
       .shifts = true,
       .p_shifts = true},
      {.what = "both counters at the limit, travel 3845", .p_shifts = true},
      {.what = "travel 3844", .samples = {{{0, 0}, {5, 5}, {62, 0}, {5, 5}}}},
      {.what = "the second X counter at 2 and Y at 1", .x_count2 = 2, .y_count2 = 1, .p_shifts = true},
      {.what = "both second counters at 2", .x_count2 = 2, .y_count2 = 2},
      {.what = "the second X counter at 1", .x_count2 = 1, .y_count2 = 200, .p_shifts = true},
      {.what = "the second X counter held, Y fresh", .x_count2 = 254, .y_count2 = 0, .p_shifts = true},
      {.what = "the second Y counter held, X fresh", .x_count2 = 0, .y_count2 = 254, .p_shifts = true},
      {.what = "the previous stick on the radius", .prev_x = 0.5f},
      {.what = "the previous stick beyond it", .prev_x = 0.4f, .prev_y = -0.4f},
      {.what = "a NaN previous stick", .prev_y = kNaN},
      {.what = "the previous stick just inside", .prev_x = -0.49f, .p_shifts = true},
      {.what = "the newest sample 1 against sample 3",
       .newest = 1,
       .samples = {{{-100, 20}, {-100, 20}, {-100, 20}, {20, -20}}},
       .p_shifts = true},
      {.what = "the newest sample 0 against sample 2",
       .newest = 0,
       .samples = {{{50, 50}, {50, 50}, {0, 0}, {50, 50}}},
       .p_shifts = true},
      {.what = "the newest sample 3 against sample 1",
       .newest = 3,
       .samples = {{{-60, -20}, {0, 0}, {-60, -20}, {-60, -20}}},
       .p_shifts = true},
      {.what = "signed samples, travel 3844", .samples = {{{31, 0}, {0, 0}, {-31, 0}, {0, 0}}}},
      {.what = "the widest travel", .samples = {{{127, 127}, {0, 0}, {-128, -128}, {0, 0}}}, .p_shifts = true},
      {.what = "port 0 still, the others travelling", .port = 0, .samples = still, .busy_others = true},
      {.what = "port 1 travelling", .port = 1, .p_shifts = true},
      {.what = "the history below its site", .history = kLowHistory, .p_shifts = true},
      {.what = "the history below its site, still", .samples = still, .history = kLowHistory},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const Version version : {Version::plain_port, Version::own_word, Version::code}) {
      SCOPED_TRACE(version_name(version));
      const bool patched = version == Version::code;
      // The own word and the insert run the same host function and differ only in the word at the
      // site, so the entry is registered anew just to switch to and from the plain port.
      bench.register_port(kEntry, version == Version::plain_port ? unit_port : row->host, rt::return_kind::none);
      place(patched);
      set_up(k);
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj});
      const bool shifts = patched ? k.p_shifts : k.shifts;
      EXPECT_EQ(rt::read32(c, kLog), shifts ? 1u : 0u);
      // Computed in single precision and compared by bits, so a result rounded differently fails.
      // For x = 0.6 the offset is about 0.3 and position X goes from 10 to about 10.3.
      const f32 dx = shifts ? k.x * kMultiplier : 0.0f, dy = shifts ? k.y * kMultiplier : 0.0f;
      EXPECT_EQ(rt::read32(c, kFighter + 0xB0), bits(shifts ? kPositionX + dx : kPositionX));
      EXPECT_EQ(rt::read32(c, kFighter + 0xB4), bits(shifts ? kPositionY + dy : kPositionY));
      // A shift sets both first counters to 254, whichever of them was fresh, so that neither is
      // below the limit afterwards. The second pair is only read and must keep its values.
      EXPECT_EQ(rt::read8(c, kFighter + 0x670), shifts ? 254 : k.x_count);
      EXPECT_EQ(rt::read8(c, kFighter + 0x671), shifts ? 254 : k.y_count);
      EXPECT_EQ(rt::read8(c, kFighter + 0x673), k.x_count2);
      EXPECT_EQ(rt::read8(c, kFighter + 0x674), k.y_count2);
      if (shifts) {
        EXPECT_EQ(rt::read32(c, kLog + 4), kSlot);
        // The callee gets a 0 or 1, not the masked byte: 0x08 at +0x221F has to arrive as 1.
        EXPECT_EQ(rt::read32(c, kLog + 8), k.report ? 1u : 0u);
        EXPECT_EQ(rt::read32(c, kLog + 12), bits(dx));
        EXPECT_EQ(rt::read32(c, kLog + 16), bits(dy));
      }
    }
  });
}

// The shift's stores to the fighter, in the order of its steps: position X
// and Y, then the two counters.
TEST_F(PatchedHitlagShift, TheShiftStoresInOrder) {
  place(true);
  set_up({.what = "the travel"});
  c.regs.gpr[3] = kGObj;
  // The log starts after the set-up, so the set-up's own writes to the same fields are not in it.
  // Final memory alone could not show a swapped order.
  mem::begin_write_log(c.memory);
  testing::call_keeping_callee_saved(c, kEntry, testing::kReturnAddress);
  const mem::WriteLog log = mem::end_write_log(c.memory);
  std::vector<u32> stores;
  // Only stores inside the fighter count. The stub's writes to kLog go through the same memory and
  // are left out by the range.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= kFighter && e.addr < kFighter + 0x2400) stores.push_back(e.addr - kFighter);
  EXPECT_EQ(stores, (std::vector<u32>{0xB0, 0xB4, 0x670, 0x671}));
  EXPECT_EQ(rt::read32(c, kLog), 1u);
}

TEST_F(PatchedHitlagShift, AnyOtherWordAtTheSiteStops) {
  // Both first counters are at the limit, so the function gets as far as the site. A fresh X would
  // shift without reading the word there, and nothing would stop.
  set_up({.what = "both counters at the limit"});
  // The last two are the insert's own branch with the link bit and the absolute bit set, so a
  // branch to the right place still has to be of the plain relative form.
  for (const u32 word :
       {0u, 0x7C002801u, patched_fixture::branch(kSite, kCode) | 1, patched_fixture::branch(kSite, kCode) | 2}) {
    rt::write32(c, kSite, word);
    // The host function is called directly, not through the bench's check, so the argument, return
    // address and stack pointer have to be set by hand for each word.
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    c.regs.gpr[1] = testing::kStackTop;
    EXPECT_EQ(fatal_text_of([&] { row->host(c); }),
              fmt::format("ftCo_Damage_OnEveryHitlag: unknown word 0x{:08x} at 0x8008e54c", word));
  }
}

// The row fits the insert as assembled with any branch back, and not one
// with another instruction or another length.
TEST_F(PatchedHitlagShift, TheRowFitsOnlyItsCode) {
  using patched_fixture::insert_code;
  // Compares row pointers, so finding no row and finding a different row both count as not
  // fitting.
  const auto fits = [&](const std::vector<patched::PatchCode>& codes) {
    return patched::find_patched_version(kEntry, codes) == row;
  };
  std::vector<u32> other = words;
  // The word of a relative branch depends on where the insert is loaded, so the match has to
  // ignore the last word.
  other.back() = 0x4BFFFFFC;
  EXPECT_TRUE(fits({insert_code(kSite, other)}));
  // These offsets all lie before the final word at 0xE4, and 0xE0 is the word just ahead of it.
  // One flipped bit in any of them must be enough to lose the match.
  for (const u32 offset : {0x00u, 0x0Cu, 0x40u, 0x48u, 0xC4u, 0xD8u, 0xDCu, 0xE0u}) {
    SCOPED_TRACE(offset);
    std::vector<u32> changed = words;
    changed[offset / 4] ^= 0x00000001;
    EXPECT_FALSE(fits({insert_code(kSite, changed)}));
  }
  std::vector<u32> shorter(words.begin(), words.end() - 2);
  EXPECT_FALSE(fits({insert_code(kSite, shorter)}));
  // The same insert given twice is refused too: the set of codes has to match, not just one of its
  // members.
  EXPECT_FALSE(fits({insert_code(kSite, words), insert_code(kSite, words)}));
  EXPECT_FALSE(fits({patched_fixture::write_code(kSite, kOwnWord)}));
  EXPECT_TRUE(patched::loaded_injected_blocks(std::vector{insert_code(kSite, words)}).empty());
}

}  // namespace
}  // namespace korv::game::patched_hitlag_shift
