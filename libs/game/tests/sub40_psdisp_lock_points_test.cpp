// The particle drawing's point and line paths in lockstep with guest code
// written from their steps, in both floating-point modes: world-space points
// and lines (sizes at and around the limit, NaN, the low-byte caches, white
// and primitive colours, tornado tails, tail alpha factors that wrap, the run
// tests that end at each successor), and points and lines through a
// transform record's view matrix (brought up to date, stamped, facing the
// camera, with short or NaN columns).
#include <functional>

#include "sub40_psdisp_lock_bench.h"

namespace korv::game::sub40_tests {
namespace {

// A line is the point bit plus 0x00100000, so kLine differs from kPoint in that one bit; the other
// flags are or-ed on top of either.
constexpr u32 kPoint = 0x40000000, kLine = 0x40100000, kLit = 0x80000000, kEnv = 0x80, kTex = 0x400;
constexpr u32 kTornadoBit = 4;
constexpr u32 kPointSize = 0x8033D298, kLineWidth = 0x8033D240, kBegin = 0x8033D0DC, kCurrentMtx = 0x80341510;
constexpr u32 kMtxSRT = 0x8037A250, kIdentity = 0x803421A4, kTornadoPos = 0x8039F89C;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The transform record of the particles that carry one.
enum class Srt { none, stale, stamped, facing, small, nan_column };
struct PathCase {
  const char* name;
  std::vector<Particle> particles;
  Srt srt = Srt::none;
  // Read only when srt is not none; unless empty it needs an entry for each particle, as run()
  // indexes it without a bounds check.
  std::vector<bool> with_record{};  // per particle; empty: all carry the record when srt is not none
  std::vector<std::pair<u32, u32>> calls{};
  u32 pass = 2;
  f32 max_size = 300.0f;  // the size value above the limit
};

class Sub40PsdispLockPoints : public Sub40PsdispLockBench {
 protected:
  void transform_record(Srt srt) {
    // The pattern goes in first, so that bytes not set below hold varied values and not zeros.
    for (u32 i = 0; i < 0xA4; ++i) rt::write8(c(), kRecord + i, u8(i * 13 + 5));
    const f32 srt_values[9] = {0.5f, -1.0f, 2.0f, 0.1f, 0.2f, 0.3f, 1.5f, 1.5f, 0.75f};
    write_singles(c(), kRecord + 8, srt_values, 9);
    // Overlaps the nine values just written at +36 and +40, so it has to follow them: the words
    // from +32 end as 1.5, 1.5, 1.5, 0.75.
    write_singles(c(), kRecord + 36, srt_values + 6, 3);
    std::array<f32, 12> local = kLocal;
    // The columns of kLocal have squared lengths of about 4.02, 2.81 and 9.06; a factor of 1/16
    // divides these by 256, which puts each far below Z (3.0).
    if (srt == Srt::small)
      for (f32& x : local) x *= 0.0625f;
    // Element 4 is row 1, column 0. The NaN reaches the drawing because state 2 keeps the local
    // matrix, which the case confirms by expecting no kMtxSRT call.
    if (srt == Srt::nan_column) local[4] = std::numeric_limits<f32>::quiet_NaN();
    write_singles(c(), kRecord + 52, local.data(), 12);
    const f32 view[12] = {0.75f, -1.5f, 0.5f, 2.0f, 1.25f, 0.25f, -0.75f, -3.0f, 0.5f, 0.3f, -1.25f, 7.0f};
    write_singles(c(), kRecord + 100, view, 12);
    f32_at(kRecord + 148, 1.375f);
    f32_at(kRecord + 152, 0.625f);
    rt::write8(c(), kRecord + 48, srt == Srt::stale ? 1 : srt == Srt::facing ? 0 : 2);
    // A stamp of 9 equals the byte scene() stores at 0x804D6380 and marks the record as current;
    // 0x42 differs from it.
    rt::write8(c(), kRecord + 49, srt == Srt::stamped ? 9 : 0x42);
    rt::write8(c(), kRecord + 162, srt == Srt::facing ? 1 : 0);
  }
  void run(const PathCase& k) {
    SCOPED_TRACE(k.name);
    Case drawing{k.name, k.particles};
    drawing.pass = k.pass;
    // Goes before the writes below: scene() resets the size maximum to 300.0 and clears the record
    // word at +140 of each particle.
    scene(drawing);
    f32_at(0x804DEA38, k.max_size);
    if (k.srt != Srt::none) {
      transform_record(k.srt);
      for (u32 n = 0; n < k.particles.size(); ++n)
        if (k.with_record.empty() || k.with_record[n]) rt::write32(c(), P + 0x100 * n + 140, kRecord);
    }
    // The cases of a test share one bench, so vertices left from an earlier case would satisfy the
    // check below.
    hardware.log.clear();
    sub6_tests::expect_clean_check(*bench, psDispParticles);
    EXPECT_FALSE(hardware.log.empty()) << "vertices sent";
    // Only the listed targets are counted; a case leaves out those it makes no claim about.
    for (const auto& [target, count] : k.calls) EXPECT_EQ(calls_to(target), count) << std::hex << target;
  }
};

TEST_P(Sub40PsdispLockPoints, WorldSpacePointsMatchTheGuestCode) {
  // The kPointSize counts show when a repeated size is not sent again. In the low-byte case 7.4
  // times the scene's 6.0 truncates to 44 (0x2C), and the maximum 300 is 0x12C with the same low
  // byte, so one call is expected for two sizes. The maximum 200 is 0xC8, which has bit 7 set; the
  // repeated size must still match, giving one call for the points and one for the lines.
  const PathCase cases[] = {
      {"untextured, then textured of the same size",
       {{kPoint}, {kPoint | kTex}},
       Srt::none,
       {},
       {{kPointSize, 1}, {kBegin, 2}, {kCurrentMtx, 1}}},
      {"above the limit, at it, NaN",
       {{kPoint, 50.0f}, {kPoint | kTex, 10.0f}, {kPoint, kNaN}},
       Srt::none,
       {},
       {{kPointSize, 3}}},
      {"sizes differing above the low byte only",
       {{kPoint, 7.4f}, {kPoint, 50.0f}},
       Srt::none,
       {},
       {{kPointSize, 1}}},
      {"the maximum with bit 7 set, twice, for points and lines",
       {{kPoint, 50.0f}, {kPoint | kTex, 50.0f}, {kLine, 50.0f}, {kLine, 50.0f}},
       Srt::none,
       {},
       {{kPointSize, 1}, {kLineWidth, 1}},
       2,
       200.0f},
      {"lit and fogged points",
       {{kPoint | kLit | kEnv, 2.0f}, {kPoint | 0x01000000, 2.0f}},
       Srt::none,
       {},
       {{kPointSize, 1}}},
  };
  for (const PathCase& k : cases) run(k);
}

TEST_P(Sub40PsdispLockPoints, WorldSpaceLinesMatchTheGuestCode) {
  // Equal widths save the kLineWidth call but not the primitive: two alike lines still expect two
  // kBegin calls. In the second case three lines of 1.75 and one of 2.0 give two widths, while the
  // tails 3.0, NaN and -0.75 take the alpha factor out of its normal range. In pass 1 only the
  // first line carries bit 8, hence the single kBegin.
  const PathCase cases[] = {
      {"two alike lines: two primitives",
       {{kLine}, {kLine}},
       Srt::none,
       {},
       {{kLineWidth, 1}, {kBegin, 2}}},
      {"textured, white, tornado, primitive colour with bit 31",
       {{kLine | kTex, 1.75f, 0.5f, {0.125f, -0.5f, 0.3f}, 1.0f},
        {kLine | kEnv, 1.75f, 0.5f, {0.125f, -0.5f, 0.3f}, 3.0f},
        {kLine | kTornadoBit | kTex, 1.75f, 0.5f, {0.125f, -0.5f, 0.3f}, kNaN},
        {kLine | kLit, 2.0f, 0.5f, {0.125f, -0.5f, 0.3f}, -0.75f}},
       Srt::none,
       {},
       {{kTornadoPos, 1}, {kLineWidth, 2}}},
      {"runs ended by a different size, a point, the end of the list",
       {{kLine, 2.0f}, {kLine, 60.0f}, {kPoint, 60.0f}, {kLine, kNaN}},
       Srt::none,
       {},
       {{kLineWidth, 3}, {kPointSize, 1}}},
      {"pass 1: a line, then a line of another size that ends the list",
       {{kLine | 8, 2.0f}, {kLine, 3.0f}},
       Srt::none,
       {},
       {{kBegin, 1}},
       1},
      {"a successor with a record ends the run",
       {{kLine}, {kLine}},
       Srt::stamped,
       {false, true},
       {{kCurrentMtx, 2}}},
  };
  for (const PathCase& k : cases) run(k);
}

TEST_P(Sub40PsdispLockPoints, RecordPointsAndLinesMatchTheGuestCode) {
  // Stale records expect one kMtxSRT call, and the pair sharing a record still expects one, so the
  // second particle reuses the update. The world-space particle after them raises kCurrentMtx from
  // 2 to 3.
  const PathCase cases[] = {
      {"point, record brought up to date", {{kPoint}}, Srt::stale, {}, {{kMtxSRT, 1}, {kCurrentMtx, 2}}},
      {"line, record of this frame", {{kLine | kTex}}, Srt::stamped, {}, {{kMtxSRT, 0}}},
      {"tornado line, record facing the camera",
       {{kLine | kTornadoBit | kEnv, 1.75f, 0.5f, {0.125f, -0.5f, 0.3f}, 0.25f}},
       Srt::facing,
       {},
       {{kIdentity, 1}, {kTornadoPos, 1}}},
      {"tornado point, short columns", {{kPoint | kTornadoBit | kTex, 60.0f}}, Srt::small, {}, {{kTornadoPos, 1}}},
      {"line, a NaN in the first column", {{kLine}}, Srt::nan_column, {}, {{kMtxSRT, 0}}},
      {"two particles sharing the record, then one in world space",
       {{kLine | kLit, 2.0f}, {kPoint, kNaN}, {kLine}},
       Srt::stale,
       {true, true, false},
       {{kMtxSRT, 1}, {kCurrentMtx, 3}}},
  };
  for (const PathCase& k : cases) run(k);
}

INSTANTIATE_TEST_SUITE_P(BothModes, Sub40PsdispLockPoints, ::testing::ValuesIn(sub6_tests::kBothModes));

}  // namespace
}  // namespace korv::game::sub40_tests
