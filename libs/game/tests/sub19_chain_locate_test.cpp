// Locating a point along a chain: the floor walk in x over plain neighbours,
// clamping within the 0.1 tolerance and -1 beyond it, a wall ending the
// chain; the distance, attribute and normal outputs of the floor, ceiling
// and left-wall members.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub19_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub19_tests {
namespace {

// Finds which line of a chain a point belongs to, and checks the distance, attribute and normal
// written for it. The fixture lays a chain of three floors that ends in a wall, plus a lone
// ceiling and a lone left wall, and fills the outputs with a marker. locate stores the point,
// passes the three output addresses and returns the line id. Most tests go through it; those for
// zero addresses and bad ids load the registers themselves.
constexpr u32 mpLineGetNext = 0x8004DB78, mpLineGetPrev = 0x8004DC04, floor_fn = 0x8004DD90, ceiling_fn = 0x8004E090,
              left_wall_fn = 0x8004E398;
constexpr u32 kPos = 0x80680000, kDist = 0x80680010, kFlags = 0x80680014, kNormal = 0x80680020;
constexpr u32 kUntouched = 0x5A5A5A5A;

// Floors 0, 1, 2 over x 0..4..8..12, then a wall (line 3); line 4 a ceiling
// drawn right to left, line 5 a left wall drawn upwards.
class LocateFixture : public StageFixture {
 public:
  LocateFixture() {
    set_line_count(6);
    const f32 vs[][2] = {{0, 0}, {4, 1}, {8, 1}, {12, 3}, {12, 10}, {8, 5}, {4, 5}, {2, 0}, {2, 6}};
    for (u32 v = 0; v < std::size(vs); ++v) vertex(v, vs[v][0], vs[v][1]);
    line(0, {0, 1, -1, 1, -1, -1, 1, 0x0100, 0x10001});
    line(1, {1, 2, 0, 2, -1, -1, 1, 0x0101, 0x10001});
    line(2, {2, 3, 1, 3, -1, -1, 1, 0x0102, 0x10001});
    line(3, {3, 4, 2, -1, -1, -1, 8, 0x0103, 0x10008});
    line(4, {5, 6, -1, -1, -1, -1, 2, 0x0104, 0x10002});
    line(5, {7, 8, -1, -1, -1, -1, 8, 0x0105, 0x10008});
    for (const u32 fn : {floor_fn, ceiling_fn, left_wall_fn})
      plant(fn, {addr::OSReport, addr::assert_, addr::PSVECNormalize, mpLineGetPrev, mpLineGetNext});
    stub(addr::PSVECNormalize);
    // The marker shows afterwards whether an output was written at all.
    for (const u32 a : {kDist, kFlags, kNormal, kNormal + 4, kNormal + 8}) set_u32(a, kUntouched);
  }
  u32 locate(u32 fn, u32 id, f32 x, f32 y) {
    set_f32(kPos, x);
    set_f32(kPos + 4, y);
    auto& r = cpu().regs;
    r.gpr[3] = id;
    r.gpr[4] = kPos;
    r.gpr[5] = kDist;
    r.gpr[6] = kFlags;
    r.gpr[7] = kNormal;
    call(fn);
    EXPECT_EQ(r.gpr[1], testing::kStackTop);
    return r.gpr[3];
  }
  f32 f(u32 a) { return std::bit_cast<f32>(rt::read32(cpu(), a)); }
};

TEST(ChainLocate, FloorWalkFindsTheLineUnderThePoint) {
  struct Case {
    const char* name;
    u32 start;
    f32 x, y;
    u32 line;
    f32 surface_y;  // the line's y at the clamped x
  };
  const Case cases[] = {
      {"within the start line", 1, 6, 0.25f, 1, 1},
      {"back one line", 1, 2, 0.25f, 0, 0.5f},
      {"forward two lines", 0, 10, 0.25f, 2, 2},
      {"on a shared end", 1, 4, 0.25f, 1, 1},
      {"past the chain by less than 0.1", 2, 12.0625f, 0.25f, 2, 3},
      {"before the chain by less than 0.1", 1, -0.0625f, 0.25f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocateFixture f;
    EXPECT_EQ(f.locate(floor_fn, c.start, c.x, c.y), c.line);
    EXPECT_EQ(rt::read32(f.cpu(), kFlags), 0x0100 + c.line);
    // The sum is done in double precision and rounded once at the end. For the first case it is
    // 0.0001 + (1 - 0.25) = 0.7501.
    EXPECT_EQ(f.f(kDist), f32(0.0001 + f64(c.surface_y - c.y)));
    const auto norms = f.calls_to(addr::PSVECNormalize);
    ASSERT_EQ(norms.size(), 1u);
    EXPECT_EQ(norms[0].arg(3), kNormal);
    // Source and destination are the same address: the normal is scaled in place.
    EXPECT_EQ(norms[0].arg(4), kNormal);
    EXPECT_EQ(norms[0].sp, testing::kStackTop - 64);
    EXPECT_EQ(rt::read32(f.cpu(), kNormal + 8), 0u);
  }
}

TEST(ChainLocate, BeyondTheToleranceGivesNoneAndWritesNothing) {
  struct Case {
    const char* name;
    u32 start;
    f32 x;
  };
  // The single nearest 12.1 is slightly above it, so its distance from the end at x 12 is just
  // over 0.1 and falls outside the tolerance.
  const Case cases[] = {
      {"past a wall", 2, 12.5f}, {"before the chain", 1, -0.5f}, {"the single nearest 0.1 past", 2, 12.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocateFixture f;
    EXPECT_EQ(f.locate(floor_fn, c.start, c.x, 0), 0xFFFFFFFFu);
    for (const u32 a : {kDist, kFlags, kNormal}) EXPECT_EQ(rt::read32(f.cpu(), a), kUntouched);
    EXPECT_TRUE(f.calls_to(addr::PSVECNormalize).empty());
  }
}

TEST(ChainLocate, OutputsOfTheThreeMembers) {
  struct Case {
    const char* name;
    u32 fn, line;
    f32 x, y;
    f32 dist;
    f32 nx, ny;
  };
  const Case cases[] = {
      {"floor, slanted", floor_fn, 0, 1, 0.125f, f32(0.0001 + f64(0.25f - 0.125f)), -1, 4},
      {"ceiling", ceiling_fn, 4, 6, 3, f32(f64(5.0f - 3.0f) - 0.0001), -0.0f, -4},
      {"left wall", left_wall_fn, 5, 1, 3, 1, -6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocateFixture f;
    std::vector<u32> seen;
    // Records the vector as it arrives, before any scaling. Bits are kept rather than floats
    // because -0 and 0 compare equal as floats.
    f.stub(addr::PSVECNormalize, [&](rt::Cpu& cpu) {
      for (u32 k = 0; k < 3; ++k) seen.push_back(rt::read32(cpu, kNormal + 4 * k));
    });
    EXPECT_EQ(f.locate(c.fn, c.line, c.x, c.y), c.line);
    EXPECT_EQ(f.f(kDist), c.dist);
    EXPECT_EQ(rt::read32(f.cpu(), kFlags), 0x0100 + c.line);
    EXPECT_EQ(seen, (std::vector<u32>{std::bit_cast<u32>(c.nx), std::bit_cast<u32>(c.ny), 0}));
  }
}

TEST(ChainLocate, ZeroAddressesSkipTheirOutputs) {
  LocateFixture f;
  f.set_f32(kPos, 6);
  f.set_f32(kPos + 4, 0);
  auto& r = f.cpu().regs;
  r.gpr[3] = 1;
  r.gpr[4] = kPos;
  // locate passes real addresses, so this call is set up by hand.
  r.gpr[5] = r.gpr[6] = r.gpr[7] = 0;
  const auto log = f.call(floor_fn);
  EXPECT_EQ(r.gpr[3], 1u);
  // Each text begins with the stored address, so no store may fall in the 0x8068 block that holds
  // the outputs.
  for (const std::string& s : testing::store_texts(log)) EXPECT_NE(s.rfind("8068", 0), 0u) << s;
  EXPECT_TRUE(f.calls_to(addr::PSVECNormalize).empty());
}

TEST(ChainLocate, FailedIdChecks) {
  const std::pair<u32, u32> fns[] = {{floor_fn, 774}, {ceiling_fn, 893}, {left_wall_fn, 1014}};
  for (const auto& [fn, line] : fns)
    for (const u32 id : {0xFFFFFFFFu, 6u}) {
      SCOPED_TRACE(fmt::format("{:08X} id {}", fn, i32(id)));
      LocateFixture f;
      f.cpu().regs.gpr[3] = id;
      f.cpu().regs.gpr[4] = kPos;
      // The line number in the assertion differs for each function, which shows that each one
      // makes its own check.
      EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(fn); }), assert_text(addr::kFile, line, addr::kExpression));
      const auto reports = f.calls_to(addr::OSReport);
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(5), line);
      EXPECT_EQ(reports[0].arg(6), id);
    }
}

}  // namespace
}  // namespace korv::game::sub19_tests
