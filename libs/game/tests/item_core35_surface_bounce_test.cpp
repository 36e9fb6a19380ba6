// The map library's bounce off the stage: the velocity mirrored off every
// surface the item moves into and summed, the old x/y speed (through the
// library's four-step square root) times the bounce factor, the surface
// speeds collected; the wall-only bounce with its three-component test; the
// contact effect at the ECB point of the contact side; and the whole bounce
// response with its sound, effect and hitbox rescale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/tests/item_core35.h"
#include "item_fp_oracles.h"
#include "ppc/fp.h"

namespace korv::game::item_core35::bounce {
namespace {

using item_smoke::plant;

// The first constant in each row is entered through run(), while kMirror, kAddXY, the speed
// queries and the rest are callees answered by stubs. kBounce and kContactEffect play both parts:
// each has its own tests, and both are stubbed when the whole response runs.
constexpr u32 kBounce = 0x8027781C, kWallBounce = 0x8027770C, kResponse = 0x80276FC4, kContactEffect = 0x80277C40;
constexpr u32 kMirror = 0x8000DC6C, kAddXY = 0x8000D4A0, kNormalizeXY = 0x8000D3B0;
constexpr u32 kSpeedLeft = 0x8004CAE8, kSpeedRight = 0x8004CB30, kSpeedCeiling = 0x8004CAA0, kSpeedFloor = 0x8004CB78;
constexpr u32 kNudge = 0x80276D9C, kImpactSound = 0x8027321C, kEffect = 0x80278800, kRescale = 0x80275640;
constexpr u32 kSumStart = 0x803B8570, kDirStart = 0x803B857C;
// Two attribute blocks with different bounce factors at +0x58, so that a test can switch the
// item's pointer midway and see which block a factor came from.
constexpr u32 kAttrs = 0x80A81000, kOtherAttrs = 0x80A81800;
// The four masks do not overlap, and one bit of a group is enough to count as contact: the cases
// below also use single bits such as 0x01, 0x2000 and 0x10000.
constexpr u32 kLeftBits = 0x3F, kRightBits = 0xFC0, kCeilingBits = 0x6000, kFloorBits = 0x18000;

using item_fp::expect_vec;
using item_fp::sqrtf4;
using item_fp::V;

// The products and the sum go through the single-precision ppc helpers, so the rounding before the
// root follows the guest's. A sum that is zero or NaN fails the s > 0 test and is returned without
// a root.
f32 length_xy(f32 x, f32 y) {
  const f64 s = ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y));
  return f32(s > 0 ? sqrtf4(s) : s);
}

// The bounce's calls group by group (left wall, right wall, ceiling, floor).
void plant_bounce(testing::PortFixture& f) {
  // Each group makes four calls: mirror the velocity, add it to the direction, query the surface
  // speed, add that to the speed sum. Group g therefore starts at list position 4 * g, which the
  // site() checks rely on; changing the order here shifts the expected return addresses.
  plant(f, kBounce,
        {kMirror, kAddXY, kSpeedLeft, kAddXY, kMirror, kAddXY, kSpeedRight, kAddXY, kMirror, kAddXY, kSpeedCeiling,
         kAddXY, kMirror, kAddXY, kSpeedFloor, kAddXY, kNormalizeXY});
}

// Holds the guest state and the stubbed callees shared by the tests. The constructor leaves out
// the call list, so a test that expects calls with known return sites plants its own, while the
// tests that expect no call go without.
struct Rig {
  testing::PortFixture f;
  std::vector<V> mirrored_in;  // W as the mirror received it

  Rig() {
    f.register_unit("vantor/it/itmaplib");
    link_item(f);
    f.set_u32(kItem + 0xCC, kAttrs);
    f.set_f32(kAttrs + 0x58, 0.75f);
    f.set_f32(kOtherAttrs + 0x58, 9.0f);
    // Neither starting vector is zero, so a result shows whether the sums really began from the
    // table. The z of the direction start, 3.5, is untouched by the x/y helpers and ends up as the
    // z of the new velocity.
    set_vec(kSumStart, {0.5f, 0.25f, -1.0f});
    set_vec(kDirStart, {0.001953125f, -0.00390625f, 3.5f});
    // Normals of the four contact records: left wall, right wall, ceiling, floor.
    set_vec(kItem + 0x4E0, {1.0f, 0.0f, 0.0f});
    set_vec(kItem + 0x4F4, {-1.0f, 0.0f, 0.0f});
    set_vec(kItem + 0x508, {0.0f, -1.0f, 0.0f});
    set_vec(kItem + 0x4CC, {0.0f, 1.0f, 0.0f});
    // Mirror x and y about the normal.
    f.stub(kMirror, [this](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3], n = c.regs.gpr[4];
      const f32 x = single_at(c, v), y = single_at(c, v + 4);
      mirrored_in.push_back({x, y, single_at(c, v + 8)});
      const f32 nx = single_at(c, n), ny = single_at(c, n + 4);
      // For (3, -4) against the floor normal (0, 1), d is -4, so x stays 3 and y becomes -4 + 8 =
      // 4. The vector is changed in place and z is left alone.
      const f32 d = x * nx + y * ny;
      rt::write32(c, v, bits(x - 2 * d * nx));
      rt::write32(c, v + 4, bits(y - 2 * d * ny));
    });
    f.stub(kAddXY, [](rt::Cpu& c) {
      const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
      rt::write32(c, a, bits(single_at(c, a) + single_at(c, b)));
      rt::write32(c, a + 4, bits(single_at(c, a + 4) + single_at(c, b + 4)));
    });
    f.stub(kNormalizeXY, [](rt::Cpu& c) {
      const u32 a = c.regs.gpr[3];
      const f32 x = single_at(c, a), y = single_at(c, a + 4), len = std::sqrt(x * x + y * y);
      rt::write32(c, a, bits(x / len));
      rt::write32(c, a + 4, bits(y / len));
    });
    const u32 queries[] = {kSpeedLeft, kSpeedRight, kSpeedCeiling, kSpeedFloor};
    // Each group gets its own speed, from (0.125, -0.25) for the left wall to (0.5, -1) for the
    // floor, so the sum tells which groups contributed. The z of 100 must never show up, because
    // only x and y are added.
    for (u32 g = 0; g < 4; ++g) set_speed(queries[g], {0.125f * f32(g + 1), -0.25f * f32(g + 1), 100.0f}, 1);
  }
  // The speed is written to the vector in r4 even when the result is 0, so a caller that ignores
  // the result would add a visible wrong value. Calling this again for the same query replaces the
  // earlier answer.
  void set_speed(u32 query, V speed, u32 result) {
    f.stub(query, [speed, result](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(speed.x));
      rt::write32(c, c.regs.gpr[4] + 4, bits(speed.y));
      rt::write32(c, c.regs.gpr[4] + 8, bits(speed.z));
      c.regs.gpr[3] = result;
    });
  }
  rt::Cpu& cpu() { return f.cpu(); }
  void set_vec(u32 at, V v) {
    f.set_f32(at, v.x);
    f.set_f32(at + 4, v.y);
    f.set_f32(at + 8, v.z);
  }
  V vec(u32 at) { return {single_at(cpu(), at), single_at(cpu(), at + 4), single_at(cpu(), at + 8)}; }
  mem::WriteLog run(u32 fn, u32 r4 = 0) {
    cpu().regs.gpr[3] = kGObj;
    cpu().regs.gpr[4] = r4;
    return f.call(fn);
  }
};

// The stores of a write log that land in the item record.
u32 item_stores(const mem::WriteLog& log) {
  u32 n = 0;
  for (const std::string& s : testing::store_texts(log)) {
    const u32 at = u32(std::stoul(s.substr(0, s.find(':')), nullptr, 16));
    n += at >= kItem && at < kItem + 0x1000;
  }
  return n;
}

// A group bounces when one of its bits is set and the velocity points against its normal. In three
// of the cases two reflections cancel: (5, -12) gives (-5, -12) off the right wall and (5, 12) off
// the floor, leaving just the small starting direction and forcing the fallback.
TEST(ItemBounce, EveryGroupMovedIntoIsMirroredAndSummed) {
  struct Case {
    const char* what;
    u32 flags;
    V v;
    std::vector<u32> groups;  // bounced, in order: 0 left, 1 right, 2 ceiling, 3 floor
    // Written as the same chain of additions the bounce performs, start value first, so that
    // single-precision rounding falls in the same places.
    V dir;                    // the direction sum before normalising
  };
  const f32 dx = 0.001953125f, dy = -0.00390625f;
  const Case cases[] = {
      {"the floor", kFloorBits, {3.0f, -4.0f, 0.7f}, {3}, {dx + 3.0f, dy + 4.0f, 3.5f}},
      {"a wall and the floor", kRightBits | 0x10000, {5.0f, -12.0f, 0.0f}, {1, 3}, {dx - 5.0f + 5.0f, dy - 12.0f + 12.0f, 3.5f}},
      {"left wall and ceiling", 0x01 | 0x2000, {-6.0f, 8.0f, 2.0f}, {0, 2}, {dx + 6.0f - 6.0f, dy + 8.0f - 8.0f, 3.5f}},
      {"the ceiling only, the floor bits moving away", kCeilingBits | kFloorBits, {0.0f, 2.0f, 1.0f}, {2},
       {dx, dy - 2.0f, 3.5f}},
      {"all four, moving into the left wall and floor", 0x1FFFF, {-3.0f, -4.0f, 0.0f}, {0, 3}, {dx, dy, 3.5f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    plant_bounce(r.f);
    r.f.set_u32(kItem + 0x4AC, k.flags);
    r.set_vec(kItem + 0x40, k.v);
    r.run(kBounce);
    EXPECT_EQ(r.cpu().regs.gpr[3], 1u);
    const u32 queries[] = {kSpeedLeft, kSpeedRight, kSpeedCeiling, kSpeedFloor};
    const u32 normals[] = {0x4E0, 0x4F4, 0x508, 0x4CC};
    const auto mirror = r.f.calls_to(kMirror);
    ASSERT_EQ(mirror.size(), k.groups.size());
    V sum{0.5f, 0.25f, -1.0f};
    for (u32 i = 0; i < k.groups.size(); ++i) {
      const u32 g = k.groups[i];
      // One scratch vector serves both halves of a group: it holds the mirrored velocity until
      // that is added to the direction, then the speed query overwrites it. The velocity must
      // therefore be copied in again for the next group.
      const u32 w = mirror[i].sp + 0x48;
      EXPECT_EQ(mirror[i].arg(3), w);
      EXPECT_EQ(mirror[i].arg(4), kItem + normals[g]);
      EXPECT_EQ(mirror[i].lr, site(kBounce, 4 * g));
      expect_vec(r.mirrored_in[i], k.v);  // a fresh copy of the velocity each time
      const auto q = r.f.calls_to(queries[g]);
      ASSERT_EQ(q.size(), 1u);
      EXPECT_EQ(q[0].arg(3), kItem + 0x378);
      EXPECT_EQ(q[0].arg(4), w);
      sum.x += 0.125f * f32(g + 1);
      sum.y += -0.25f * f32(g + 1);
    }
    for (u32 g = 0; g < 4; ++g)
      if (std::find(k.groups.begin(), k.groups.end(), g) == k.groups.end()) {
        EXPECT_TRUE(r.f.calls_to(queries[g]).empty()) << g;
      }
    const auto add = r.f.calls_to(kAddXY);
    // Two additions per group hold only because every speed query in this test answers 1; a query
    // answering 0 drops the second one.
    ASSERT_EQ(add.size(), 2 * k.groups.size());
    for (u32 i = 0; i < k.groups.size(); ++i) {
      const u32 fr = add[2 * i].sp;
      EXPECT_EQ(add[2 * i].arg(3), fr + 0x30);
      EXPECT_EQ(add[2 * i + 1].arg(3), fr + 0x3C);
      EXPECT_EQ(add[2 * i].arg(4), fr + 0x48);
      EXPECT_EQ(add[2 * i + 1].arg(4), fr + 0x48);
      EXPECT_EQ(add[2 * i].lr, site(kBounce, 4 * k.groups[i] + 1));
      EXPECT_EQ(add[2 * i + 1].lr, site(kBounce, 4 * k.groups[i] + 3));
    }
    // The sum below 0.01 turns into (v.x, -v.y).
    V dir = k.dir;
    // The bare starting direction has a length of about 0.0044, which is below the limit. For (5,
    // -12) the direction then becomes (5, 12), and with the old speed 13 * 0.75 = 9.75 the new
    // velocity is (3.75, 9).
    if (f64(length_xy(dir.x, dir.y)) < f64(0.01f)) dir = {k.v.x, -k.v.y, dir.z};
    const f32 len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    const f32 speed = length_xy(k.v.x, k.v.y) * 0.75f;
    expect_vec(r.vec(kItem + 0x40), {dir.x / len * speed, dir.y / len * speed, 3.5f});
    expect_vec(r.vec(kItem + 0x64), sum);
    ASSERT_EQ(r.f.calls_to(kNormalizeXY).size(), 1u);
    EXPECT_EQ(r.f.calls_to(kNormalizeXY)[0].arg(3), r.f.calls_to(kNormalizeXY)[0].sp + 0x30);
  }
}

// The test for moving into a surface is strict: a zero product along the wall does not count, and
// a NaN fails the comparison. The sevens at +0x64 must survive too, since the collected speed is
// written only after a bounce.
TEST(ItemBounce, NoBounceLeavesTheItemAlone) {
  struct Case {
    const char* what;
    u32 flags;
    V v;
  };
  const Case cases[] = {
      {"no contact", 0, {3.0f, -4.0f, 0.0f}},
      {"moving away from the floor", kFloorBits, {3.0f, 4.0f, 0.0f}},
      {"along the wall", kLeftBits, {0.0f, 4.0f, 0.0f}},
      {"a NaN velocity", kFloorBits | kRightBits, {kNaN, kNaN, 0.0f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    r.f.set_u32(kItem + 0x4AC, k.flags);
    r.set_vec(kItem + 0x40, k.v);
    r.set_vec(kItem + 0x64, {7.0f, 7.0f, 7.0f});
    const mem::WriteLog log = r.run(kBounce);
    EXPECT_EQ(r.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(item_stores(log), 0u);
    EXPECT_TRUE(r.f.calls().empty());
  }
}

// The query's result decides whether the surface speed is added, not whether the item bounces. The
// single addition left is the one for the direction, and the speed sum keeps its starting value.
TEST(ItemBounce, ASurfaceWithoutSpeedStillBounces) {
  Rig r;
  plant_bounce(r.f);
  r.set_speed(kSpeedFloor, {40.0f, 50.0f, 60.0f}, 0);
  r.f.set_u32(kItem + 0x4AC, kFloorBits);
  r.set_vec(kItem + 0x40, {0.0f, -2.0f, 0.0f});
  r.run(kBounce);
  EXPECT_EQ(r.cpu().regs.gpr[3], 1u);
  expect_vec(r.vec(kItem + 0x64), {0.5f, 0.25f, -1.0f});
  EXPECT_EQ(r.f.calls_to(kAddXY).size(), 1u);
  const f32 dy = -0.00390625f + 2.0f, dx = 0.001953125f, len = std::sqrt(dx * dx + dy * dy);
  expect_vec(r.vec(kItem + 0x40), {dx / len * 1.5f, dy / len * 1.5f, 3.5f});
}

TEST(ItemBounce, TheSquareRootTakesFourSteps) {
  // x/y speeds whose root is not a single: the factor 1.0 leaves the root
  // itself in the velocity's length.
  for (const V v : {V{1.0f, -1.0f, 0.0f}, V{0.3f, -0.7f, 0.0f}, V{1e-3f, -7.0f, 0.0f}, V{123.456f, -0.001f, 0.0f}}) {
    SCOPED_TRACE(::testing::Message() << v.x << " " << v.y);
    Rig r;
    plant_bounce(r.f);
    r.f.set_f32(kAttrs + 0x58, 1.0f);
    // With a direction of (1, 1) in place of the normalised one, both velocity components become
    // the bare root, which can then be compared bit for bit.
    r.f.stub(kNormalizeXY, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], bits(1.0f));
      rt::write32(c, c.regs.gpr[3] + 4, bits(1.0f));
    });
    r.f.set_u32(kItem + 0x4AC, kFloorBits);
    r.set_vec(kItem + 0x40, v);
    r.run(kBounce);
    const f32 want = length_xy(v.x, v.y);
    EXPECT_EQ(bits(single_at(r.cpu(), kItem + 0x40)), bits(want));
    EXPECT_EQ(bits(single_at(r.cpu(), kItem + 0x44)), bits(want));
  }
}

// Any wall contact returns 1, records the wall's line and scales all three components; mirroring
// happens only when moving into the wall. With both walls touched, the right one supplies the line
// and the normal.
TEST(ItemWallBounce, TheWallsIdNormalAndScale) {
  struct Case {
    const char* what;
    u32 flags;
    V v;
    u32 line;       // +0xC30 afterwards
    bool mirrored;  // with the normal of the wall that won
    u32 normal;
  };
  const Case cases[] = {
      {"into the left wall", 0x20, {-2.0f, 1.0f, 4.0f}, 0x111, true, 0x4E0},
      {"the right wall wins", 0x01 | 0x40, {2.0f, 1.0f, 0.0f}, 0x222, true, 0x4F4},
      {"away from the right wall: scaled only", 0x800, {-2.0f, 1.0f, 0.0f}, 0x222, false, 0x4F4},
      // x/y alone would mirror; the depth part of the normal turns the test.
      {"the depth counts", 0x800, {1.0f, 2.0f, 4.0f}, 0x222, false, 0x4F4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    // The tilted normal makes the depth matter: for (1, 2, 4) the x/y product is -0.5, but 4 *
    // 0.25 raises it to 0.5, so the item counts as moving away.
    r.set_vec(kItem + 0x4F4, {-0.5f, 0.0f, 0.25f});
    r.f.set_u32(kItem + 0x4D8, 0x111);
    r.f.set_u32(kItem + 0x4EC, 0x222);
    r.f.set_u32(kItem + 0xC30, 0x999);
    r.f.set_u32(kItem + 0x4AC, k.flags);
    r.set_vec(kItem + 0x40, k.v);
    r.run(kWallBounce);
    EXPECT_EQ(r.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC30), k.line);
    const auto mirror = r.f.calls_to(kMirror);
    ASSERT_EQ(mirror.size(), k.mirrored ? 1u : 0u);
    V v = k.v;
    if (k.mirrored) {
      // Unlike the full bounce, this one mirrors the item's velocity in place and passes a copy of
      // the normal from its own frame.
      EXPECT_EQ(mirror[0].arg(3), kItem + 0x40);
      EXPECT_EQ(mirror[0].arg(4), mirror[0].sp + 0x38);
      const V n = r.vec(mirror[0].sp + 0x38);
      expect_vec(n, r.vec(kItem + k.normal));
      const f32 d = v.x * n.x + v.y * n.y;
      v = {v.x - 2 * d * n.x, v.y - 2 * d * n.y, v.z};
    }
    expect_vec(r.vec(kItem + 0x40), {v.x * 0.75f, v.y * 0.75f, v.z * 0.75f});
  }
}

TEST(ItemWallBounce, NoWallNoChange) {
  for (const u32 flags : {0u, kFloorBits, kCeilingBits}) {
    Rig r;
    r.f.set_u32(kItem + 0x4AC, flags);
    r.set_vec(kItem + 0x40, {-2.0f, 1.0f, 4.0f});
    const mem::WriteLog log = r.run(kWallBounce);
    EXPECT_EQ(r.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(item_stores(log), 0u);
    EXPECT_TRUE(r.f.calls().empty());
  }
}

// The combined masks fix the precedence: bottom wins over everything in 0xF, and left and top each
// win over right. An empty mask still spawns the effect, at the origin.
TEST(ItemContactEffect, ThePointOfTheContactSide) {
  struct Case {
    u32 mask;
    V point;
  };
  const V right{1.0f, 2.0f, 0.0f}, left{3.0f, 4.0f, 0.0f}, top{5.0f, 6.0f, 0.0f}, bottom{7.0f, 8.0f, 0.0f};
  const Case cases[] = {{0, {0, 0, 0}}, {8, right}, {4, left}, {2, top}, {1, bottom},
                        {9, bottom},    {0xC, left}, {0xA, top}, {0xF, bottom}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mask);
    Rig r;
    plant(r.f, kContactEffect, {kEffect});
    // The four ECB points lie next to each other: x and y each.
    for (const auto& [at, p] : {std::pair{0x42Cu, right}, std::pair{0x434u, left}, std::pair{0x41Cu, top},
                                std::pair{0x424u, bottom}}) {
      r.f.set_f32(kItem + at, p.x);
      r.f.set_f32(kItem + at + 4, p.y);
    }
    r.f.set_u8(kItem + 0xDCF, 0x7F);
    // The callee's 48-byte frame is filled with a pattern beforehand, so both vectors passed to
    // the effect must be written in full, the zero z of the point included.
    const u32 frame = r.cpu().regs.gpr[1] - 48;
    for (u32 o = 0x14; o < 0x2C; o += 4) r.f.set_u32(frame + o, 0x5A5A5A5A);
    V seen_p{}, seen_z{};
    // The vectors live in the callee's frame, so they are read while the effect call is running.
    r.f.stub(kEffect, [&](rt::Cpu& c) {
      seen_p = r.vec(c.regs.gpr[6]);
      seen_z = r.vec(c.regs.gpr[7]);
    });
    r.run(kContactEffect, k.mask);
    const auto fx = r.f.calls_to(kEffect);
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0].arg(3), kGObj);
    EXPECT_EQ(fx[0].arg(4), 0x405u);
    EXPECT_EQ(fx[0].arg(5), 0u);
    EXPECT_EQ(fx[0].arg(6), frame + 0x20);
    EXPECT_EQ(fx[0].arg(7), frame + 0x14);
    EXPECT_EQ(fx[0].arg(8), 0u);
    EXPECT_EQ(bits(f32(fx[0].farg(1))), 0u);
    EXPECT_EQ(fx[0].lr, site(kContactEffect, 0));
    expect_vec(seen_p, k.point);
    expect_vec(seen_z, {0, 0, 0});
  }
  Rig quiet;
  quiet.f.stub(kEffect);
  // Bit 0x80 of this byte suppresses the effect; the 0x7F above shows that the other seven bits do
  // not.
  quiet.f.set_u8(kItem + 0xDCF, 0x80);
  quiet.run(kContactEffect, 1);
  EXPECT_TRUE(quiet.f.calls().empty());
}

// The nudge decides how far the response goes: a result of 0 ends it after two calls, with no
// sound, effect or rescale.
TEST(ItemBounceResponse, TheCallsAndTheFactorOfTheFirstAttributes) {
  for (const u32 stays : {1u, 0u}) {
    SCOPED_TRACE(stays);
    Rig r;
    plant(r.f, kResponse, {kBounce, kNudge, kImpactSound, kContactEffect, kRescale});
    // The bounce hands the item other attributes; the rescale still takes
    // the factor of the ones read first.
    r.f.stub(kBounce, [](rt::Cpu& c) {
      rt::write32(c, kItem + 0xCC, kOtherAttrs);
      // The bounce reports 0 here, yet the response still goes on to the nudge and, when that
      // answers 1, through the remaining calls.
      c.regs.gpr[3] = 0;
    });
    r.f.stub(kNudge, [stays](rt::Cpu& c) { c.regs.gpr[3] = stays; });
    r.f.stub(kImpactSound);
    r.f.stub(kContactEffect);
    r.f.stub(kRescale);
    r.run(kResponse, 0x6);
    std::vector<u32> got;
    for (const testing::StubCall& c : r.f.calls()) {
      got.push_back(c.target);
      EXPECT_EQ(c.arg(3), kGObj);
      const u32 position = u32(got.size()) - 1;
      EXPECT_EQ(c.lr, site(kResponse, position));
    }
    EXPECT_EQ(got, stays ? (std::vector<u32>{kBounce, kNudge, kImpactSound, kContactEffect, kRescale})
                         : (std::vector<u32>{kBounce, kNudge}));
    EXPECT_EQ(r.f.calls_to(kNudge).at(0).arg(4), 0x6u);
    if (stays) {
      EXPECT_EQ(r.f.calls_to(kContactEffect).at(0).arg(4), 0x6u);
      // 0.75 belongs to the block the item pointed to on entry; a factor read again after the
      // bounce would be 9.
      EXPECT_EQ(r.f.calls_to(kRescale).at(0).farg(1), 0.75);
    }
  }
}

}  // namespace
}  // namespace korv::game::item_core35::bounce
