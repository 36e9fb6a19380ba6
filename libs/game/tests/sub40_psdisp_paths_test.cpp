// The particle drawing's point, line and quad paths: lines without a transform,
// world-space quads (plain, trail and shape list) and the view-space quad of
// a particle with a transform record, and points and lines through one.
#include "sub40_psdisp_paths.h"

namespace korv::game::sub40_tests {
namespace {

TEST_F(Sub40Paths, PlainQuadAroundThePosition) {
  for (const f32 angle : {0.0f, 0.5f}) {
    SCOPED_TRACE(angle);
    // The logs grow with each draw, so they are emptied for the second angle; otherwise its
    // comparison would include the first quad.
    f.mmio_log.clear();
    angles.clear();
    axes.clear();
    f.set_u32(P + 4, 0);
    f.set_f32(P + 80, angle);
    draw(1, 2);
    ASSERT_FALSE(stopped);
    std::array<f64, 3> a, b;
    half_diagonals(a, b);
    if (angle != 0.0f) {
      ASSERT_EQ(angles.size(), 1u);
      EXPECT_EQ(angles[0], 0.5);
      // The rotation axis is the cross product of the two half-diagonals, the normal of the quad's
      // plane, so turning them about it keeps the quad in that plane.
      EXPECT_EQ(axes, normal(a, b));
      const auto a2 = turned(a), b2 = turned(b);
      a = a2;
      b = b2;
    } else {
      // An angle of zero makes no rotation matrix at all, and the half-diagonals go into the
      // corners as they are.
      EXPECT_TRUE(angles.empty());
    }
    const f32 p[3] = {1.5f, -2.25f, 4.0f};
    std::vector<std::string> expected;
    // The corners go round the quad as P - A, P - B, P + A, P + B, so A and B each join opposite
    // corners. Twelve floats and no colour bytes are expected.
    for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fsubs(p[i], a[i])));
    for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fsubs(p[i], b[i])));
    for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fadds(p[i], a[i])));
    for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fadds(p[i], b[i])));
    EXPECT_EQ(fifo(), expected);
    auto calls = named_calls(true);
    // The address after the arrow differs between the drawing paths, so this match also pins down
    // which path drew the quad.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Begin(0x80, 0x1, 0x4) -> 0x803a36e4"), calls.end());
  }
}

TEST_F(Sub40Paths, TrailQuadReachesBackToTheLastPositionWithFadedAlpha) {
  f.set_u32(P + 4, 0x00100000);
  f.set_f32(P + 80, 2.0f);  // not used: the trail takes the motion angle alone
  draw(1, 2);
  ASSERT_FALSE(stopped);
  // The screen motion of the displacement through the first two rows of pvmtx.
  f32 pv[8];
  for (u32 k = 0; k < 8; ++k) pv[k] = single(u32_at(at::pvmtx + 4 * k));
  const f32 d[3] = {0.125f, -0.5f, 0.3f};
  // A displacement is a difference of two points, so the translation column of the matrix plays no
  // part. The nesting follows the guest's order of multiply-adds, because another order could
  // round differently and fail the exact comparison.
  const f64 dx = ppc::fmadds(pv[2], d[2], ppc::fmadds(pv[0], d[0], ppc::fmuls(pv[1], d[1])));
  const f64 dy = ppc::fmadds(pv[6], d[2], ppc::fmadds(pv[4], d[0], ppc::fmuls(pv[5], d[1])));
  ASSERT_EQ(atan_args.size(), 1u);
  EXPECT_EQ(atan_args[0].first, dx);
  EXPECT_EQ(atan_args[0].second, dy);
  ASSERT_EQ(angles.size(), 1u);
  EXPECT_EQ(angles[0], 0.375);
  std::array<f64, 3> a, b;
  half_diagonals(a, b);
  a = turned(a);
  b = turned(b);
  const f32 p[3] = {1.5f, -2.25f, 4.0f};
  f64 l[3];
  // The last position is the position minus the displacement: 1.5 - 0.125 = 1.375 in x and -2.25 +
  // 0.5 = -1.75 in y.
  for (u32 i = 0; i < 3; ++i) l[i] = ppc::fsubs(p[i], d[i]);
  // The alpha is scaled by the factor at P + 132 and truncated: 0x44 is 68, and half of it is 34,
  // or 0x22.
  const u32 faded = u32(ppc::fmuls(f64(0x44), 0.5f));
  std::vector<std::string> expected;
  auto colour = [&](u32 alpha) {
    for (const u32 byte : {0x11u, 0x22u, 0x33u, alpha}) expected.push_back(out_b(byte));
  };
  // Two neighbouring corners, L - A and L + B, sit at the last position with the faded alpha; P -
  // B and P + A sit at the current one with the full alpha. The colour follows each position, so
  // the order of these pushes is the order of the vertex data.
  for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fsubs(l[i], a[i])));
  colour(faded);
  for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fsubs(p[i], b[i])));
  colour(0x44);
  for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fadds(p[i], a[i])));
  colour(0x44);
  for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fadds(l[i], b[i])));
  colour(faded);
  EXPECT_EQ(fifo(), expected);
  auto calls = named_calls(true);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Begin(0x80, 0x3, 0x4) -> 0x803a32c4"), calls.end());
  // The path also leaves the last position in its stack frame; x and z are checked there.
  EXPECT_EQ(u32_at(kSp + 692), ppc::stfs_bits(l[0]));
  EXPECT_EQ(u32_at(kSp + 700), ppc::stfs_bits(l[2]));
}

TEST_F(Sub40Paths, PerspectiveTrailQuadTakesItsAngleFromBothProjectedEnds) {
  // The fixture sets 1.0 here for an orthographic view. The comparison with the other projection
  // value decides whether the trail angle needs the divide by depth.
  projection[0] = 3.0f;          // equal to Z: perspective
  f.set_f32(0x804DEA40, 2.5f);   // the numerator of the divide by depth
  f.set_u32(P + 4, 0x00100000);
  draw(1, 2);
  ASSERT_FALSE(stopped);
  f32 v[12], p[12];
  for (u32 k = 0; k < 12; ++k) {
    v[k] = single(u32_at(at::vmtx + 4 * k));
    p[k] = single(u32_at(at::pvmtx + 4 * k));
  }
  const f64 kp = 2.5f;
  const f64 px = 1.5f, py = -2.25f, pz = 4.0f;
  const f64 lx = ppc::fsubs(px, 0.125f), ly = ppc::fsubs(py, -0.5f), lz = ppc::fsubs(pz, 0.3f);
  // Depth is the third row of the view matrix applied to the point, this time with its
  // translation, since it is a point and not a displacement.
  const f64 z_pos = ppc::fadds(v[11], ppc::fmadds(v[10], pz, ppc::fmadds(v[8], px, ppc::fmuls(v[9], py))));
  const f64 z_last = ppc::fadds(v[11], ppc::fmadds(v[10], lz, ppc::fmadds(v[8], lx, ppc::fmuls(v[9], ly))));
  // Each end has its own depth and so its own factor. That is why the displacement alone, enough
  // in the orthographic case, cannot give the angle here.
  const f64 near_pos = ppc::fdivs(kp, z_pos), near_last = ppc::fdivs(kp, z_last);
  auto screen = [&](u32 row, f64 x, f64 y, f64 zz) {
    const u32 r = 4 * row;
    return ppc::fadds(p[r + 3], ppc::fmadds(p[r + 2], zz, ppc::fmadds(p[r], x, ppc::fmuls(p[r + 1], y))));
  };
  // The screen motion is near_pos * X(pos) - near_last * X(last). The second product is rounded by
  // itself, while the first is fused into the subtraction, as in the guest's instructions.
  const f64 dx = ppc::fmsubs(near_pos, screen(0, px, py, pz), ppc::fmuls(near_last, screen(0, lx, ly, lz)));
  const f64 dy = ppc::fmsubs(near_pos, screen(1, px, py, pz), ppc::fmuls(near_last, screen(1, lx, ly, lz)));
  ASSERT_EQ(atan_args.size(), 1u);
  EXPECT_EQ(atan_args[0].first, dx);
  EXPECT_EQ(atan_args[0].second, dy);
  // These stack slots are not the ones the orthographic path uses, though both end in the same
  // Begin call.
  EXPECT_EQ(u32_at(kSp + 580), ppc::stfs_bits(lx));
  EXPECT_EQ(u32_at(kSp + 588), ppc::stfs_bits(lz));
  auto calls = named_calls(true);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Begin(0x80, 0x3, 0x4) -> 0x803a32c4"), calls.end());
}

TEST_F(Sub40Paths, LineFromTheLastPositionToThePosition) {
  struct Case {
    const char* name;
    u32 flags;
    f32 factor;
    u32 colour, tail_alpha;
  };
  // The tail alpha is the colour's alpha times the factor, truncated and cut to a byte: 68 * 0.5 =
  // 34 = 0x22, 255 * 0.5 = 127.5 gives 127, and 68 * 5 = 340 = 0x154 leaves 0x54. Flag 0x80
  // replaces the primitive colour by white.
  for (const Case c : {Case{"primitive colour", 0x40100000, 0.5f, 0x11223344, 0x22},
                       Case{"white", 0x40100080, 0.5f, 0xFFFFFFFF, 127},
                       Case{"alpha past a byte", 0x40100000, 5.0f, 0x11223344, 0x54}}) {
    SCOPED_TRACE(c.name);
    f.mmio_log.clear();
    f.set_u32(P + 4, c.flags);
    f.set_f32(P + 132, c.factor);
    // Each round draws under a new frame number, beginning with 10 because the fixture starts at
    // 9.
    f.set_u8(at::psFrameNum, u8(rt::read8(f.cpu(), at::psFrameNum) + 1));
    draw(1, 2);
    ASSERT_FALSE(stopped);
    const f32 p[3] = {1.5f, -2.25f, 4.0f}, d[3] = {0.125f, -0.5f, 0.3f};
    std::vector<std::string> expected;
    // The tail vertex comes first. It shares red, green and blue with the head and differs in
    // alpha, which is therefore pushed separately.
    for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fsubs(p[i], d[i])));
    for (u32 k = 0; k < 3; ++k) expected.push_back(out_b(c.colour >> (24 - 8 * k)));
    expected.push_back(out_b(c.tail_alpha));
    for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(p[i]));
    for (u32 k = 0; k < 4; ++k) expected.push_back(out_b(c.colour >> (24 - 8 * k)));
    EXPECT_EQ(fifo(), expected);
    auto calls = named_calls(true);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Begin(0xa8, 0x3, 0x2) -> 0x803a1bf0"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "LineWidth(0xa, 0x5) -> 0x803a17e0"), calls.end());
    EXPECT_EQ(u32_at(0x804D7910), 10u);  // 1.75 scaled by 6, truncated
  }
}

TEST_F(Sub40Paths, ShapeListPrimitivesSpanTheCameraAxes) {
  plant_shape_list();
  f.set_u32(P + 4, 0);
  f.set_f32(P + 80, 0.0f);
  draw(1, 2);
  ASSERT_FALSE(stopped);
  const f32 size = 1.75f;
  f64 a[3], b[3];
  for (u32 i = 0; i < 3; ++i) {
    // The half-axes come from the first two columns of the inverse matrix, scaled by the size. The
    // second is negated, so a growing t runs against that column.
    a[i] = ppc::fmuls(inverse[4 * i], size);
    b[i] = ppc::fmuls(-inverse[4 * i + 1], size);
  }
  const f32 p[3] = {1.5f, -2.25f, 4.0f};
  std::vector<std::string> expected;
  for (const auto& [s0, t0] : kShapeVertices) {
    // Shape coordinates from 0 to 1 are mapped to -1 to 1 around the centre: the vertex (0, 1)
    // becomes (-1, 1), and (0.75, 0.5) becomes (0.5, 0).
    const f64 u = ppc::fmuls(2.0f, ppc::fsubs(s0, 0.5f)), v = ppc::fmuls(2.0f, ppc::fsubs(t0, 0.5f));
    for (u32 k = 0; k < 3; ++k) expected.push_back(out_f(ppc::fmadds(b[k], v, ppc::fmadds(a[k], u, p[k]))));
  }
  EXPECT_EQ(fifo(), expected);
  std::vector<std::string> begins;
  for (const std::string& c : named_calls(true))
    if (c.starts_with("Begin")) begins.push_back(c);
  // The primitive without vertices still issues its Begin with a count of 0 but adds nothing to
  // the FIFO, so the positions above belong to the triangle alone.
  EXPECT_EQ(begins, (std::vector<std::string>{"Begin(0x90, 0x1, 0x3) -> 0x803a37fc", "Begin(0x98, 0x1, 0x0) -> 0x803a37fc"}));
}

TEST_F(Sub40Paths, TransformRecordIsBroughtUpToDateOncePerFrame) {
  constexpr u32 S = 0x807C0000;
  for (u32 i = 0; i < 0xA4; ++i) f.set_u8(S + i, 0);
  f.set_u8(S + 48, 1);     // rebuilt once, then kept
  f.set_u8(S + 49, 0x42);  // stamped for another frame
  // Two quad particles sharing the record, neither moving along its motion.
  const u32 Q = P + 0x100;
  // The copy also takes P's link word, so the links are written after it: P leads to Q, and Q ends
  // the list.
  for (u32 b = 0; b < 0x98; ++b) f.set_u8(Q + b, rt::read8(f.cpu(), P + b));
  f.set_u32(P, Q);
  f.set_u32(Q, 0);
  for (const u32 q : {P, Q}) {
    f.set_u32(q + 4, 0);
    f.set_u32(q + 140, S);
    f.set_f32(q + 80, 0.5f);  // its own angle
  }
  draw(1, 2);
  ASSERT_FALSE(stopped);
  const auto calls = named_calls(true);
  auto count = [&](std::string_view prefix) {
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(prefix); });
  };
  // Both particles point to the same record. The first brings it up to date and stamps it, and the
  // second finds the current frame number and leaves the matrices alone.
  EXPECT_EQ(count("MtxSRT("), 1);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "MtxSRT(0x807c0034, 0x807c0024, 0x807c0014, 0x807c0008, 0x0) -> 0x803a1fc4"),
            calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Concat(0x804d0fc0, 0x807c0034, 0x807c0064) -> 0x803a1ff0"),
            calls.end());
  EXPECT_EQ(count("Copy(0x807c0064, sp+704) -> 0x803a2198"), 2);
  // The byte at +48 moves from 1 to 2 with the rebuild, and the stamp at +49 becomes the frame
  // number 9 from the fixture.
  EXPECT_EQ(rt::read8(f.cpu(), S + 48), 2);
  EXPECT_EQ(rt::read8(f.cpu(), S + 49), 9);
  // The view scales: the lengths of the view matrix's first two columns.
  for (u32 c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    // The matrix at +100 is stored by rows of 16 bytes, so a column is read at +100, +116 and +132
    // plus 4 * c.
    const f32 a = single(u32_at(S + 100 + 4 * c)), b = single(u32_at(S + 116 + 4 * c)), d = single(u32_at(S + 132 + 4 * c));
    const f64 sum = ppc::fadds(ppc::fmuls(d, d), ppc::fadds(ppc::fmuls(a, a), ppc::fmuls(b, b)));
    // The expected root comes from the guest's own Newton iteration with its constants 0.5 and
    // 3.0, because a host square root could differ in the last bit.
    EXPECT_EQ(u32_at(S + 148 + 4 * c), ppc::stfs_bits(guest_sqrtf(sum, 0.5, 3.0)));
  }
  // The quad around the view-space position, turned by the particle's angle.
  f32 m[12];
  for (u32 i = 0; i < 12; ++i) m[i] = single(u32_at(S + 100 + 4 * i));
  const f32 pos[3] = {1.5f, -2.25f, 4.0f};
  f64 view[3];
  for (u32 r = 0; r < 3; ++r) {
    const f64 t = ppc::fmadds(m[4 * r + 2], pos[2], ppc::fmadds(m[4 * r], pos[0], ppc::fmuls(m[4 * r + 1], pos[1])));
    view[r] = ppc::fadds(m[4 * r + 3], t);
  }
  const f64 sx = ppc::fmuls(single(u32_at(S + 148)), 1.75f), sy = ppc::fmuls(single(u32_at(S + 152)), 1.75f);
  const f64 co = f32(std::cos(0.5f)), si = f32(std::sin(0.5f));
  // The half-diagonals are (sx, sy) and (sx, -sy), both turned by the particle's angle in the view
  // plane. No axis or rotation matrix is needed, and the depth is the same at all four corners.
  const f64 ax = ppc::fmsubs(co, sx, ppc::fmuls(si, sy)), ay = ppc::fmadds(si, sx, ppc::fmuls(co, sy));
  const f64 bx = ppc::fmsubs(co, sx, ppc::fmuls(si, -sy)), by = ppc::fmadds(si, sx, ppc::fmuls(co, -sy));
  std::vector<std::string> corners;
  for (const auto& [x, y] : std::vector<std::pair<f64, f64>>{{-ax, -ay}, {-bx, -by}, {ax, ay}, {bx, by}}) {
    corners.push_back(out_f(ppc::fadds(x, view[0])));
    corners.push_back(out_f(ppc::fadds(y, view[1])));
    corners.push_back(out_f(view[2]));
  }
  std::vector<std::string> expected = corners;
  // Q is a copy of P with the same record and angle, so the same four corners are expected twice.
  expected.insert(expected.end(), corners.begin(), corners.end());
  EXPECT_EQ(fifo(), expected);
  EXPECT_EQ(count("CurrentMtx(0x3) -> 0x803a27a0"), 1);
  EXPECT_EQ(count("Begin(0x80, 0x1, 0x4) -> 0x803a2c5c"), 2);
}

TEST_F(Sub40Paths, PointAndLineThroughATransformRecord) {
  constexpr u32 S = 0x807C0000;
  for (u32 i = 0; i < 0xA4; ++i) f.set_u8(S + i, 0);
  // The byte at +48 stays 0 here, and the stale stamp alone has to cause the update. P is drawn as
  // a point and Q as a line through the same record, so one matrix set-up serves two kinds of
  // primitive.
  f.set_u8(S + 49, 0x42);
  const u32 Q = P + 0x100;
  for (u32 b = 0; b < 0x98; ++b) f.set_u8(Q + b, rt::read8(f.cpu(), P + b));
  f.set_u32(P, Q);
  f.set_u32(Q, 0);
  f.set_u32(P + 4, 0x40000000);  // a point
  f.set_u32(Q + 4, 0x40100000);  // a line
  f.set_u32(P + 140, S);
  f.set_u32(Q + 140, S);
  draw(1, 2);
  ASSERT_FALSE(stopped);
  const auto calls = named_calls(true);
  auto count = [&](std::string_view text) { return std::count(calls.begin(), calls.end(), std::string(text)); };
  EXPECT_EQ(count("CurrentMtx(0x3) -> 0x803a11fc"), 1);
  EXPECT_EQ(count("MtxSRT(0x807c0034, 0x807c0024, 0x807c0014, 0x807c0008, 0x0) -> 0x803a123c"), 1);
  EXPECT_EQ(count("Concat(0x804d0fc0, 0x807c0034, 0x807c0064) -> 0x803a1268"), 1);
  EXPECT_EQ(count("PointSize(0xa, 0x5) -> 0x803a1704"), 1);
  EXPECT_EQ(count("Begin(0xb8, 0x1, 0x1) -> 0x803a1744"), 1);
  EXPECT_EQ(count("LineWidth(0xa, 0x5) -> 0x803a15a0"), 1);
  EXPECT_EQ(count("Begin(0xa8, 0x3, 0x2) -> 0x803a163c"), 1);
  // The stamp is stored for both particles, the second time unchanged.
  size_t stamps = 0;
  for (const auto& e : log)
    if (e.addr == S + 49 && e.data == std::vector<u8>{9}) ++stamps;
  EXPECT_EQ(stamps, 2u);
  f32 m[12];
  for (u32 i = 0; i < 12; ++i) m[i] = single(u32_at(S + 100 + 4 * i));
  // Takes a world position to view space with the matrix the draw left in the record, so it can be
  // built only after draw() has filled it.
  auto view = [&](const f64 (&v)[3]) {
    std::array<f64, 3> out;
    for (u32 r = 0; r < 3; ++r)
      out[r] = ppc::fadds(m[4 * r + 3], ppc::fmadds(m[4 * r + 2], v[2], ppc::fmadds(m[4 * r], v[0], ppc::fmuls(m[4 * r + 1], v[1]))));
    return out;
  };
  const f64 pos[3] = {1.5f, -2.25f, 4.0f};
  const f64 last[3] = {ppc::fsubs(1.5f, 0.125f), ppc::fsubs(-2.25f, -0.5f), ppc::fsubs(4.0f, 0.3f)};
  const auto head = view(pos), tail = view(last);
  std::vector<std::string> expected;
  // The point sends a position without colour bytes. The line follows with its tail and the faded
  // alpha 0x22, then its head, at the same place as the point, with the full alpha 0x44.
  for (const f64 c : head) expected.push_back(out_f(c));  // the point
  for (const f64 c : tail) expected.push_back(out_f(c));
  for (const u32 b : {0x11u, 0x22u, 0x33u, u32(ppc::fmuls(f64(0x44), 0.5f))}) expected.push_back(out_b(b));
  for (const f64 c : head) expected.push_back(out_f(c));
  for (const u32 b : {0x11u, 0x22u, 0x33u, 0x44u}) expected.push_back(out_b(b));
  EXPECT_EQ(fifo(), expected);
}

TEST_F(Sub40Paths, ViewSpaceShapeListSpansTheRecordsScales) {
  constexpr u32 S = 0x807C0000;
  for (u32 i = 0; i < 0xA4; ++i) f.set_u8(S + i, 0);
  f.set_u8(S + 49, 0x42);
  plant_shape_list();
  f.set_u32(P + 4, 0);
  f.set_u32(P + 140, S);
  f.set_f32(P + 80, 0.0f);
  draw(1, 2);
  ASSERT_FALSE(stopped);
  f32 m[12];
  for (u32 i = 0; i < 12; ++i) m[i] = single(u32_at(S + 100 + 4 * i));
  const f32 pos[3] = {1.5f, -2.25f, 4.0f};
  f64 view[3];
  for (u32 r = 0; r < 3; ++r)
    view[r] = ppc::fadds(m[4 * r + 3], ppc::fmadds(m[4 * r + 2], pos[2], ppc::fmadds(m[4 * r], pos[0], ppc::fmuls(m[4 * r + 1], pos[1]))));
  // The record's scales at +148 and +152 are lengths of matrix columns, so they carry the
  // transform's scaling into the view-space size.
  const f64 sx = ppc::fmuls(single(u32_at(S + 148)), 1.75f), sy = ppc::fmuls(single(u32_at(S + 152)), 1.75f);
  const f64 z = 3.0;  // the constant the shape's half-axes take as their other component
  const f64 ax = sx, ay = z, bx = z, by = -sy;
  std::vector<std::string> expected;
  for (const auto& [s0, t0] : kShapeVertices) {
    // For the vertex (0, 1), a is -1 and b is 1, so x becomes view[0] - sx + 3 and y becomes
    // view[1] - 3 - sy. The depth stays that of the particle.
    const f64 a = ppc::fmuls(2.0f, ppc::fsubs(s0, 0.5f)), b = ppc::fmuls(2.0f, ppc::fsubs(t0, 0.5f));
    expected.push_back(out_f(ppc::fmadds(bx, b, ppc::fmadds(ax, a, view[0]))));
    expected.push_back(out_f(ppc::fmadds(by, b, ppc::fmadds(ay, a, view[1]))));
    expected.push_back(out_f(view[2]));
  }
  EXPECT_EQ(fifo(), expected);
  std::vector<std::string> begins;
  for (const std::string& c : named_calls(true))
    if (c.starts_with("Begin")) begins.push_back(c);
  // The primitives match the world-space test, but the address after the arrow is another one,
  // which shows that the view-space path drew them.
  EXPECT_EQ(begins, (std::vector<std::string>{"Begin(0x90, 0x1, 0x3) -> 0x803a2d74", "Begin(0x98, 0x1, 0x0) -> 0x803a2d74"}));
}

}  // namespace
}  // namespace korv::game::sub40_tests
