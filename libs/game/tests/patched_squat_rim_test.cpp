// The crouch's stand-up input check under the replay's rim-threshold insert,
// in lockstep with its guest code in both floating-point modes: with the
// site's own word the squat threshold, and under the insert the threshold
// of its code on the frame the stick's X passes its bound, when the stick's
// integer coordinates lie outside the circle of radius 80. The variant is
// the one the table lookup picks for the assembled insert.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/patched/table.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/fn_lookup.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_squat_rim();
const korv::testing::GuestCode& guest_code_patched_squat_rim_code();

namespace korv::game::patched_squat_rim {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x800D65D8, kSite = 0x800D65EC, kOwnWord = 0xC0040094;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000, kCommon = 0x80490000;
constexpr u32 kLog = 0x80494000;  // stand-ups, and the GObj handed on
constexpr u32 kCode = 0x80700000, kWords = 0x20;
constexpr u32 kScratch = kCode + 0x10;
constexpr u32 kUntouched = 0x5A5A5A5A;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }
void stand_up(rt::Cpu& c) {
  rt::write32(c, kLog, rt::read32(c, kLog) + 1);
  rt::write32(c, kLog + 4, c.regs.gpr[3]);
}

std::vector<u32> insert_words() {
  return patched_fixture::code_words(guest_code_patched_squat_rim_code(), "squat_rv_rim_threshold", kWords);
}

struct PatchedSquatRim : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  const std::vector<u32> words = insert_words();
  const patched::PatchedFunction* row = nullptr;
  rt::HostFn unit_port = nullptr;

  void SetUp() override {
    const patched::PatchCode codes[] = {patched_fixture::insert_code(kSite, words)};
    row = patched::find_patched_version(kEntry, codes);
    ASSERT_NE(row, nullptr) << "no variant fits the assembled insert";
    bench.load(guest_code_patched_squat_rim());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_SquatRv");
    unit_port = rt::lookup_fn(c, kEntry)->host;
    bench.register_port(0x800D6620, stand_up, rt::return_kind::none);
    bench.register_port(kEntry, row->host, rt::return_kind::r3);
    bench.add_inline_code(kCode, kCode + 4 * kWords);
    rt::write32(c, 0x804D6554, kCommon);
    rt::write32(c, kGObj + 0x2C, kFighter);
  }
  void place(bool patched) {
    if (patched)
      patched_fixture::place_code(c, kSite, words, kCode);
    else
      rt::write32(c, kSite, kOwnWord);
  }
  void set_constants(f32 scale, f32 offset, f32 replacement) {
    set_f32(c, kCode + 0x04, replacement);
    set_f32(c, kCode + 0x08, scale);
    set_f32(c, kCode + 0x0C, offset);
  }
};

// The function as the unit's port, as the variant with the site's own word,
// and as the variant under the insert.
enum class Version { plain_port, own_word, code };
const char* version_name(Version version) {
  return version == Version::plain_port ? "the plain port"
         : version == Version::own_word ? "the own word"
                                        : "the insert";
}

struct Case {
  const char* what;
  f32 threshold, x, y;
  u8 counter;
  f32 scale, offset, replacement;  // A, B, C
  bool stands, p_stands;
  std::optional<i32> converted_y;  // the scratch's integer once the code converted the stick
};

TEST_F(PatchedSquatRim, TheThresholdOfTheSquatOrOfTheCode) {
  // A = 64, B = 2: a coordinate is trunc(|v| x 64 - 2) + 2, so |v| = 1.25
  // gives 80, 1/128 gives 1 and 0 gives 0.
  const Case cases[] = {
      {"the stick up", 0.3f, 0.0f, 0.5f, 0, 64.0f, 2.0f, 0.0f, true, true, 30},
      {"the stick down past the threshold", 0.3f, 0.0f, -0.5f, 0, 64.0f, 2.0f, 0.0f, false, false, 30},
      {"the stick on the threshold", 0.3f, 0.0f, -0.3f, 0, 64.0f, 2.0f, 0.0f, false, false, 17},
      {"a NaN stick Y", 0.3f, 0.0f, kNaN, 0, 64.0f, 2.0f, 0.0f, false, false, i32(0x80000000)},
      {"a NaN threshold", kNaN, 0.0f, 0.5f, 0, 64.0f, 2.0f, 0.0f, false, false, 30},
      {"6401 outside the circle: the code's threshold", 0.3f, 1.25f, -1.0f / 128, 0, 64.0f, 2.0f, 0.0f, true, false,
       -1},
      {"6401, the stick the other way", 0.3f, -1.25f, -1.0f / 128, 0, 64.0f, 2.0f, 0.0f, true, false, -1},
      {"exactly 6400 keeps the threshold", 0.3f, 1.25f, 0.0f, 0, 64.0f, 2.0f, 0.0f, true, true, -2},
      {"a code threshold that stands up", 0.3f, 1.25f, -0.2f, 0, 64.0f, 2.0f, 0.25f, true, true, 10},
      {"a code threshold that keeps the fighter down", 0.3f, 1.25f, -0.2f, 0, 64.0f, 2.0f, 0.1f, true, false, 10},
      {"the X counter at 1 keeps the threshold outside", 0.3f, 1.25f, -1.0f / 128, 1, 64.0f, 2.0f, 0.0f, true, true,
       std::nullopt},
      {"the X counter held at 254", 0.3f, 1.25f, -1.0f / 128, 254, 64.0f, 2.0f, 0.0f, true, true, std::nullopt},
      // The conversion saturates at 0x7FFFFFFF; + 2 and squared in 32 bits
      // that is 1, well inside the circle.
      {"a stick too far to convert", 0.3f, 1e10f, 0.0f, 0, 64.0f, 2.0f, 0.0f, true, true, -2},
      // 80/3 x 3 rounds to 80 in single precision but not when fused with
      // the subtraction of 79: the scratch holds 0, not 1.
      {"the conversion's fused multiply-subtract", 0.3f, 0.0f, 80.0f / 3.0f, 0, 3.0f, 79.0f, 0.0f, true, true, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const Version version : {Version::plain_port, Version::own_word, Version::code}) {
      SCOPED_TRACE(version_name(version));
      const bool patched = version == Version::code;
      bench.register_port(kEntry, version == Version::plain_port ? unit_port : row->host, rt::return_kind::r3);
      place(patched);
      set_constants(k.scale, k.offset, k.replacement);
      rt::write32(c, kScratch, kUntouched);
      rt::write32(c, kScratch + 4, kUntouched);
      set_f32(c, kCommon + 0x94, k.threshold);
      set_f32(c, kFighter + 0x620, k.x);
      set_f32(c, kFighter + 0x624, k.y);
      rt::write8(c, kFighter + 0x670, k.counter);
      rt::write32(c, kLog, 0);
      rt::write32(c, kLog + 4, 0);
      const bool stands = patched ? k.p_stands : k.stands;
      EXPECT_EQ(testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj}), stands ? 1u : 0u);
      EXPECT_EQ(rt::read32(c, kLog), stands ? 1u : 0u);
      EXPECT_EQ(rt::read32(c, kLog + 4), stands ? kGObj : 0u);
      const u32 scratch = patched && k.converted_y ? u32(*k.converted_y) : kUntouched;
      EXPECT_EQ(rt::read32(c, kScratch + 4), scratch);
    }
  });
}

TEST_F(PatchedSquatRim, AnyOtherWordAtTheSiteStops) {
  set_f32(c, kCommon + 0x94, 0.3f);
  for (const u32 word :
       {0u, 0xC0040098u, patched_fixture::branch(kSite, kCode) | 1, patched_fixture::branch(kSite, kCode) | 2}) {
    rt::write32(c, kSite, word);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    c.regs.gpr[1] = testing::kStackTop;
    EXPECT_EQ(fatal_text_of([&] { row->host(c); }),
              fmt::format("ftCo_SquatRv_CheckInput: unknown word 0x{:08x} at 0x800d65ec", word));
  }
}

// The row fits the insert as assembled with any constants and scratch, and
// not one with another instruction or another length.
TEST_F(PatchedSquatRim, TheRowFitsOnlyItsCode) {
  using patched_fixture::insert_code;
  const auto fits = [&](const std::vector<patched::PatchCode>& codes) {
    return patched::find_patched_version(kEntry, codes) == row;
  };
  std::vector<u32> other = words;
  for (const u32 offset : {0x04u, 0x08u, 0x0Cu, 0x10u, 0x14u, 0x7Cu}) other[offset / 4] = 0x12345678;
  EXPECT_TRUE(fits({insert_code(kSite, other)}));
  for (const u32 offset : {0x00u, 0x18u, 0x24u, 0x3Cu, 0x6Cu, 0x78u}) {
    SCOPED_TRACE(offset);
    std::vector<u32> changed = words;
    changed[offset / 4] ^= 0x00000004;
    EXPECT_FALSE(fits({insert_code(kSite, changed)}));
  }
  std::vector<u32> longer = words;
  longer.insert(longer.end(), {0x60000000, 0x60000000});
  EXPECT_FALSE(fits({insert_code(kSite, longer)}));
  EXPECT_FALSE(fits({insert_code(kSite, words), insert_code(kSite, words)}));
  EXPECT_FALSE(fits({insert_code(kSite + 4, words)}));
  EXPECT_FALSE(fits({patched_fixture::write_code(kSite, 0xC0040094)}));
  EXPECT_TRUE(patched::loaded_injected_blocks(std::vector{insert_code(kSite, words)}).empty());
}

}  // namespace
}  // namespace korv::game::patched_squat_rim
