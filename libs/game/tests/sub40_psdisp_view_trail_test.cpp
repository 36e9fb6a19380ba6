// The view-space quad of a particle with a transform record that follows its
// motion: the screen displacement through either projection, the motion angle
// and the trail quad with its colour, faded alpha and texture indices.
#include "ppc/fp_bits.h"
#include "sub40_psdisp_paths.h"

namespace korv::game::sub40_tests {
namespace {

// The transform record that the particle points to at offset 140. After a draw the tests read its
// matrix from offset 100 and its two view scales from offsets 148 and 152.
constexpr u32 S = 0x807C0000;

// In both floating-point modes: the expected values follow the mode as the port must.
class Sub40ViewTrail : public Sub40Paths, public ::testing::WithParamInterface<u8> {
 protected:
  Sub40ViewTrail() {
    // Set before any expected value is computed, because the ppc:: helpers below round by the
    // current mode, just as the port does.
    ppc::set_fp_mode(GetParam());
    for (u32 i = 0; i < 0xA4; ++i) f.set_u8(S + i, 0);
    f.set_u8(S + 49, 0x42);  // stamped for another frame: rebuilt now
    f.set_u32(P + 140, S);
    f.set_f32(P + 80, 0.0625f);     // own angle, added with bit 0x200000
    f.set_f32(0x804DEA40, 2.5f);    // the perspective numerator
    // One direct-colour image in bank 0's texture group 0, for the textured cases.
    constexpr u32 kGroups = 0x807E0000, kGroup = 0x807E0100;
    // Two levels of pointers: this word leads to the bank's table, and the table's first entry
    // leads to the group.
    f.set_u32(0x804D0B50, kGroups);
    f.set_u32(kGroups, kGroup);
    f.set_u32(kGroup + 0, 1);
    f.set_u32(kGroup + 4, 4);
    f.set_u32(kGroup + 12, 64);
    f.set_u32(kGroup + 16, 32);
    f.set_u32(kGroup + 24, 0x80500000);
  }
  // The mode outlives the fixture, so without this the host setting would carry over into the next
  // test.
  ~Sub40ViewTrail() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  // Valid only after a draw, which fills the record. The expected values start from the matrix the
  // port built, so these tests check what is made of it and not the matrix itself.
  std::array<f32, 12> record_matrix() {
    std::array<f32, 12> m;
    for (u32 i = 0; i < 12; ++i) m[i] = single(u32_at(S + 100 + 4 * i));
    return m;
  }
  // Has to equal the position held in the particle, since both projections and to_view start from
  // it.
  static constexpr std::array<f64, 3> kPosition{1.5f, -2.25f, 4.0f};
  // The world last position: the position minus the displacement.
  static std::array<f64, 3> last_position() {
    // Subtracted in single precision as the guest does: 1.5 - 0.125 = 1.375 and -2.25 + 0.5 =
    // -1.75 are exact, but 4.0 - 0.3 has to be rounded.
    return {ppc::fsubs(1.5f, 0.125f), ppc::fsubs(-2.25f, -0.5f), ppc::fsubs(4.0f, 0.3f)};
  }
  // The record's view scales times the particle's size.
  std::pair<f64, f64> record_sizes() {
    return {ppc::fmuls(single(u32_at(S + 148)), 1.75f), ppc::fmuls(single(u32_at(S + 152)), 1.75f)};
  }
  // The order of operations is part of the result. The y product is rounded first, x and z join by
  // fused multiply-adds, and the translation comes last as an add of its own; another order could
  // change the last bit, and the FIFO is compared exactly.
  static std::array<f64, 3> to_view(const std::array<f32, 12>& m, const std::array<f64, 3>& v) {
    std::array<f64, 3> out;
    for (u32 r = 0; r < 3; ++r)
      out[r] = ppc::fadds(m[4 * r + 3],
                          ppc::fmadds(m[4 * r + 2], v[2], ppc::fmadds(m[4 * r], v[0], ppc::fmuls(m[4 * r + 1], v[1]))));
    return out;
  }
  // (dx, dy) on the orthographic path: the displacement through X' and Y'.
  std::pair<f64, f64> orthographic(const std::array<f32, 12>& m) {
    const f32 p1 = projection[1], p2 = projection[2], p3 = projection[3], p4 = projection[4];
    f64 x[3], y[3];
    for (u32 k = 0; k < 3; ++k) {
      // On this path the projection's offset is added to each matrix element. With p1 = 1.25 and
      // p2 = -0.5, x[k] is 1.25 * m[k] - 0.5.
      x[k] = ppc::fmadds(p1, m[k], p2);
      y[k] = ppc::fmadds(p3, m[4 + k], p4);
    }
    const f32 vx = 0.125f, vy = -0.5f, vz = 0.3f;
    // Without a depth divide the two positions need not be projected apart; the displacement goes
    // through the combined rows directly and the translation column drops out.
    const f64 dx = ppc::fmadds(x[2], vz, ppc::fmadds(x[0], vx, ppc::fmuls(x[1], vy)));
    const f64 dy = ppc::fmadds(y[2], vz, ppc::fmadds(y[0], vx, ppc::fmuls(y[1], vy)));
    return {dx, dy};
  }
  // (dx, dy) on the perspective path: both positions projected and divided by their depths.
  std::pair<f64, f64> perspective(const std::array<f32, 12>& m) {
    // kp has to match the numerator that the constructor writes to guest memory.
    const f64 p1 = projection[1], p2 = projection[2], p3 = projection[3], p4 = projection[4], kp = 2.5f;
    const auto [x, y, z] = kPosition;
    const auto [lx, ly, lz] = last_position();
    const f64 m00 = m[0], m01 = m[1], m02 = m[2], m03 = m[3], m10 = m[4], m11 = m[5], m12 = m[6], m13 = m[7];
    const f64 m20 = m[8], m21 = m[9], m22 = m[10], m23 = m[11];
    const f64 zc = ppc::fadds(m23, ppc::fmadds(m22, z, ppc::fmadds(m20, x, ppc::fmuls(m21, y))));
    // Here the offsets p2 and p4 scale the depth row instead of being added alone: with p1 = 1.25
    // and p2 = -0.5, x0 is 1.25 * m00 - 0.5 * m20.
    const f64 x0 = ppc::fmadds(p1, m00, ppc::fmuls(p2, m20)), x1 = ppc::fmadds(p1, m01, ppc::fmuls(p2, m21));
    const f64 x2 = ppc::fmadds(p1, m02, ppc::fmuls(p2, m22)), x3 = ppc::fmadds(p1, m03, ppc::fmuls(p2, m23));
    const f64 y0 = ppc::fmadds(p3, m10, ppc::fmuls(p4, m20)), y1 = ppc::fmadds(p3, m11, ppc::fmuls(p4, m21));
    const f64 y2 = ppc::fmadds(p3, m12, ppc::fmuls(p4, m22)), y3 = ppc::fmadds(p3, m13, ppc::fmuls(p4, m23));
    // Each position is divided by its own depth: zc belongs to the current one, zp to the last
    // one. Sharing one depth would lose the motion that comes from moving toward or away from the
    // camera.
    const f64 near_c = ppc::fdivs(kp, zc);
    const f64 zp = ppc::fadds(m23, ppc::fmadds(m22, lz, ppc::fmadds(m20, lx, ppc::fmuls(m21, ly))));
    const f64 near_p = ppc::fdivs(kp, zp);
    const f64 x_last = ppc::fadds(x3, ppc::fmadds(x2, lz, ppc::fmadds(x0, lx, ppc::fmuls(x1, ly))));
    const f64 y_last = ppc::fadds(y3, ppc::fmadds(y2, lz, ppc::fmadds(y0, lx, ppc::fmuls(y1, ly))));
    const f64 x_pos = ppc::fadds(x3, ppc::fmadds(x2, z, ppc::fmadds(x0, x, ppc::fmuls(x1, y))));
    const f64 y_pos = ppc::fadds(y3, ppc::fmadds(y2, z, ppc::fmadds(y0, x, ppc::fmuls(y1, y))));
    // Only the last position's product is rounded before the subtraction; the current one stays
    // exact inside the fused operation. Swapping the roles could change the final bit.
    return {ppc::fmsubs(near_c, x_pos, ppc::fmuls(near_p, x_last)), ppc::fmsubs(near_c, y_pos, ppc::fmuls(near_p, y_last))};
  }
  // The FIFO of the trail quad for the particle's record, angle and colour.
  std::vector<std::string> trail_quad(f64 angle, u32 rgb, u32 alpha, u32 tail_alpha, bool indices) {
    const auto m = record_matrix();
    const auto pos = to_view(m, kPosition);
    const auto last = to_view(m, last_position());
    const auto [sx, sy] = record_sizes();
    const f64 co = f32(std::cos(f32(angle))), si = f32(std::sin(f32(angle)));
    // a is (sx, sy) and b is (sx, -sy), both turned by the angle. At angle 0 the corners are last
    // + (-sx, -sy), pos + (-sx, sy), pos + (sx, sy) and last + (sx, -sy).
    const f64 ax = ppc::fmsubs(co, sx, ppc::fmuls(si, sy)), ay = ppc::fmadds(si, sx, ppc::fmuls(co, sy));
    const f64 bx = ppc::fmsubs(co, sx, ppc::fmuls(si, -sy)), by = ppc::fmadds(si, sx, ppc::fmuls(co, -sy));
    std::vector<std::string> out;
    // Appends one vertex in FIFO order: x, y, the base's unchanged z, three colour bytes from the
    // highest down, alpha and perhaps an index. out_b has to keep the low byte alone, as 0x112233
    // shifted by 8 is still 0x1122.
    auto corner = [&](const std::array<f64, 3>& base, f64 x, f64 y, u32 a, u32 index) {
      out.push_back(out_f(ppc::fadds(x, base[0])));
      out.push_back(out_f(ppc::fadds(y, base[1])));
      out.push_back(out_f(base[2]));
      for (u32 k = 0; k < 3; ++k) out.push_back(out_b(rgb >> (16 - 8 * k)));
      out.push_back(out_b(a));
      if (indices) out.push_back(out_b(index));
    };
    corner(last, -ax, -ay, tail_alpha, 12);
    corner(pos, -bx, -by, alpha, 13);
    corner(pos, ax, ay, alpha, 14);
    corner(last, bx, by, tail_alpha, 15);
    return out;
  }
  // The alpha byte at the last position: truncated toward zero, a NaN giving 0x80000000, no clamp.
  static u32 faded(u32 alpha, f32 factor) {
    // Worked values: 0x44 * 0.5 = 34 gives 0x22; 0xFF * 1.1765 is just over 300 and wraps to 44;
    // 0x44 * -0.02 = -1.36 truncates to -1 and gives 0xFF.
    const f64 product = ppc::fmuls(f64(alpha), factor);
    // Converting a NaN to an integer is undefined in C++, so the low byte of 0x80000000, which is
    // 0, is returned directly.
    if (std::isnan(product)) return 0;
    return u32(i32(std::trunc(product))) & 0xFF;
  }
};

TEST_P(Sub40ViewTrail, TrailQuadAlongTheScreenMotionOfEitherProjection) {
  struct Case {
    const char* name;
    bool perspective;
    u32 flags;
    f32 factor;
    u32 rgb, alpha;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Bit 0x200000 adds the particle's own angle and bit 0x400 adds texture indices; 0x003C0480
  // holds both. The factors cover a plain fade, a product above 255, a NaN and a product below
  // zero.
  for (const Case c : {Case{"orthographic, primitive colour", false, 0x00100000, 0.5f, 0x112233, 0x44},
                       Case{"orthographic, white, own angle, indices", false, 0x003C0480, 1.1765f, 0xFFFFFF, 0xFF},
                       Case{"orthographic, NaN factor", false, 0x00100000, nan, 0x112233, 0x44},
                       Case{"orthographic, negative product", false, 0x00100000, -0.02f, 0x112233, 0x44},
                       Case{"perspective, primitive colour", true, 0x00100000, 0.5f, 0x112233, 0x44},
                       Case{"perspective, white, own angle, indices", true, 0x003C0480, 0.75f, 0xFFFFFF, 0xFF}}) {
    SCOPED_TRACE(c.name);
    f.mmio_log.clear();
    atan_args.clear();
    projection[0] = c.perspective ? 3.0f : 1.0f;  // equal to Z: perspective
    f.set_u32(P + 4, c.flags);
    f.set_f32(P + 132, c.factor);
    // Moves the frame number on so that the record's stamp does not match and the drawing rebuilds
    // it for this case. The cast lets the byte wrap from 255 to 0.
    f.set_u8(at::psFrameNum, u8(rt::read8(f.cpu(), at::psFrameNum) + 1));
    draw(1, 2);
    ASSERT_FALSE(stopped);
    const auto m = record_matrix();
    const auto [dx, dy] = c.perspective ? perspective(m) : orthographic(m);
    ASSERT_EQ(atan_args.size(), 1u);
    // The arguments are (-dx, dy), so the angle is measured from the +Y direction: motion straight
    // up would give 0 and leave the quad upright.
    EXPECT_EQ(atan_args[0].first, -dx);
    EXPECT_EQ(atan_args[0].second, dy);
    const bool own = (c.flags & 0x200000) != 0;
    const f64 angle = own ? ppc::fadds(0.375, 0.0625f) : 0.375;
    const bool indices = (c.flags & 0x400) != 0;
    EXPECT_EQ(fifo(), trail_quad(angle, c.rgb, c.alpha, faded(c.alpha, c.factor), indices));
    const auto calls = named_calls(true);
    // 0x80 is the GX code for quads. Vertex format 2 carries the index byte and format 3 does not,
    // and the return address shows which branch made the call.
    const std::string begin = indices ? "Begin(0x80, 0x2, 0x4) -> 0x803a2830" : "Begin(0x80, 0x3, 0x4) -> 0x803a284c";
    EXPECT_NE(std::find(calls.begin(), calls.end(), begin), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "CurrentMtx(0x3) -> 0x803a27a0"), calls.end());
  }
}

TEST_P(Sub40ViewTrail, NegligibleScreenMotionTakesAFixedAngle) {
  // A displacement along the view axis only: no screen motion on the orthographic path.
  projection = {1.0f, 1.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.0f};
  // With all three displacement words at 0, dx and dy come out as 0 whatever the record's matrix
  // holds, and the last position coincides with the current one.
  f.set_f32(P + 44, 0.0f);
  f.set_f32(P + 48, 0.0f);
  f.set_f32(P + 52, 0.0f);
  f.set_u32(P + 4, 0x00100000);
  draw(1, 2);
  ASSERT_FALSE(stopped);
  EXPECT_TRUE(atan_args.empty());
  // -dx = 0 is below Z (3), so the angle is Ab.
  const auto m = record_matrix();
  const auto pos = to_view(m, kPosition);
  const auto [sx, sy] = record_sizes();
  const f64 co = f32(std::cos(-0.25f)), si = f32(std::sin(-0.25f));
  const f64 bx = ppc::fmsubs(co, sx, ppc::fmuls(si, -sy)), by = ppc::fmadds(si, sx, ppc::fmuls(co, -sy));
  const auto out = fifo();
  // An untextured corner takes seven entries, three coordinates and four colour bytes, so entries
  // 7 and 8 are x and y of the second corner, the one at pos - b.
  ASSERT_GE(out.size(), 10u);
  EXPECT_EQ(out[7], out_f(ppc::fadds(-bx, pos[0])));
  EXPECT_EQ(out[8], out_f(ppc::fadds(-by, pos[1])));
}

TEST_P(Sub40ViewTrail, TrailShapeStretchesAlongTheTrailWithAlphaFallingOffAlongT) {
  struct Case {
    const char* name;
    u32 flags;
    f32 factor;
    u32 rgb;
  };
  plant_shape_list();
  // Has to follow plant_shape_list, which would otherwise put the ordinary value back; the
  // expected t0 of vertex 1 repeats this number.
  f.set_f32(0x807B0200 + 20, -2.0f);  // the second vertex's t: an alpha past 255 once the slope is steep
  f.set_f32(0x804DEA1C, 1.0f);
  for (const Case c : {Case{"primitive colour", 0x00100000, 0.5f, 0x112233},
                       Case{"white, own angle, mirrored coordinates", 0x003C0480, -2.0f, 0xFFFFFF}}) {
    SCOPED_TRACE(c.name);
    f.mmio_log.clear();
    atan_args.clear();
    f.set_u32(P + 4, c.flags);
    f.set_f32(P + 132, c.factor);
    f.set_u8(at::psFrameNum, u8(rt::read8(f.cpu(), at::psFrameNum) + 1));
    draw(1, 2);
    ASSERT_FALSE(stopped);
    ASSERT_EQ(atan_args.size(), 1u);
    const f64 angle = (c.flags & 0x200000) ? ppc::fadds(0.375, 0.0625f) : 0.375;
    const auto m = record_matrix();
    const auto pos = to_view(m, kPosition);
    const auto last = to_view(m, last_position());
    // These repeat the guest's constants. z is 3.0 and not 0, so the terms multiplied by it in the
    // rotations below count and cannot be dropped.
    const f64 z = 3.0, one = 1.0f, f19 = 99.75f, f29 = 0.5f, f30 = 2.0f;
    const auto [sx, sy] = record_sizes();
    const f64 co = f32(std::cos(f32(angle))), si = f32(std::sin(f32(angle)));
    const f64 ax = ppc::fmsubs(co, sx, ppc::fmuls(si, z)), ay = ppc::fmadds(si, sx, ppc::fmuls(co, z));
    f64 bx = ppc::fmsubs(co, z, ppc::fmuls(si, -sy)), by = ppc::fmadds(si, z, ppc::fmuls(co, -sy));
    // Alpha is 99.75 - t * slope. A factor of 0.5 gives slope 49.875, so t = -2 yields 199.5 and
    // the byte 199; a factor of -2 gives slope 299.25, so t = -2 yields 698.25, held at 255.
    const f64 slope = ppc::fmuls(f19, ppc::fsubs(one, c.factor));
    f64 length = ppc::fmadds(bx, bx, ppc::fmuls(by, by));
    // A squared length not above z is used as it stands, without the root; a NaN fails the
    // comparison too. The distance below follows the same rule.
    if (length > z) length = guest_sqrtf(length, 0.5, 3.0);
    const f64 ddx = ppc::fsubs(pos[0], last[0]), ddy = ppc::fsubs(pos[1], last[1]), ddz = ppc::fsubs(pos[2], last[2]);
    f64 distance = ppc::fadds(ppc::fmuls(ddz, ddz), ppc::fadds(ppc::fmuls(ddx, ddx), ppc::fmuls(ddy, ddy)));
    if (distance > z) distance = guest_sqrtf(distance, 0.5, 3.0);
    // Stretches b to the distance between the two view positions, depth included: a length of 2
    // and a distance of 5 give a ratio of 2.5. The a vector across the trail keeps its size.
    const f64 ratio = ppc::fdivs(distance, length);
    bx = ppc::fmuls(bx, ratio);
    by = ppc::fmuls(by, ratio);
    const bool textured = (c.flags & 0x400) != 0;
    std::vector<std::string> expected;
    for (u32 v = 0; v < kShapeVertices.size(); ++v) {
      const f32 s0 = kShapeVertices[v].first, t0 = v == 1 ? -2.0f : kShapeVertices[v].second;
      // Maps 0..1 to -1..1 around the centre 0.5, so s = 0 gives -1 and s = 1 gives 1; the altered
      // t of -2 gives -5.
      const f64 a = ppc::fmuls(f30, ppc::fsubs(s0, f29)), b = ppc::fmuls(f30, ppc::fsubs(t0, f29));
      const f64 alpha = ppc::fnmsubs(t0, slope, f19);
      // Unlike the quad's alpha, this one is clamped: a NaN becomes the smallest integer and ends
      // as 0.
      const i32 n = std::isnan(alpha) ? std::numeric_limits<i32>::min() : i32(std::trunc(alpha));
      expected.push_back(out_f(ppc::fmadds(bx, b, ppc::fmadds(ax, a, pos[0]))));
      expected.push_back(out_f(ppc::fmadds(by, b, ppc::fmadds(ay, a, pos[1]))));
      expected.push_back(out_f(pos[2]));
      for (u32 k = 0; k < 3; ++k) expected.push_back(out_b(c.rgb >> (16 - 8 * k)));
      expected.push_back(out_b(u32(std::clamp(n, 0, 255))));
      if (textured) {
        // Bit 0x40000 mirrors s and bit 0x80000 mirrors t, each as 1 minus the value, so the t of
        // -2 is sent as 3.
        expected.push_back(out_f((c.flags & 0x40000) ? ppc::fsubs(one, s0) : f64(s0)));
        expected.push_back(out_f((c.flags & 0x80000) ? ppc::fsubs(one, t0) : f64(t0)));
      }
    }
    EXPECT_EQ(fifo(), expected);
    std::vector<std::string> begins;  // this draw's: the calls accumulate over the cases
    for (const std::string& call : named_calls(true))
      if (call.starts_with("Begin")) begins.push_back(call);
    // Keeps the last two entries. The minimum stops the iterator from moving before the start when
    // fewer were recorded.
    begins.erase(begins.begin(), begins.end() - std::min<std::ptrdiff_t>(begins.size(), 2));
    // 0x90 is triangles and 0x98 is a triangle strip in GX. The strip has a count of 0, so it adds
    // no vertex to the FIFO.
    const std::vector<std::string> expected_begins =
        textured ? std::vector<std::string>{"Begin(0x90, 0x5, 0x3) -> 0x803a2b28", "Begin(0x98, 0x5, 0x0) -> 0x803a2b28"}
                 : std::vector<std::string>{"Begin(0x90, 0x3, 0x3) -> 0x803a2b44", "Begin(0x98, 0x3, 0x0) -> 0x803a2b44"};
    EXPECT_EQ(begins, expected_begins);
  }
}

TEST_P(Sub40ViewTrail, AnAngleNotAboveTheThresholdLeavesTheQuadUnturned) {
  f.set_f64(0x804DEA50, f64(1e-4f));  // Er, so that a single can equal it
  // The turn needs an angle strictly above the threshold: the equal value, the negative one and
  // the NaN all fail that comparison.
  for (const f32 angle : {1e-4f, -1e-4f, std::numeric_limits<f32>::quiet_NaN()}) {
    SCOPED_TRACE(angle);
    f.mmio_log.clear();
    // The call log grows over the cases, so only calls from this index on belong to the current
    // draw.
    const size_t before = f.calls().size();
    f.set_u32(P + 4, 0x000C0400);  // textured, fourth set of texture indices
    f.set_f32(P + 80, angle);
    f.set_u8(at::psFrameNum, u8(rt::read8(f.cpu(), at::psFrameNum) + 1));
    draw(1, 2);
    ASSERT_FALSE(stopped);
    for (size_t i = before; i < f.calls().size(); ++i) {
      EXPECT_NE(f.calls()[i].target, guest::sinf);
      EXPECT_NE(f.calls()[i].target, guest::cosf);
      EXPECT_NE(f.calls()[i].target, guest::atan2f);
    }
    const auto m = record_matrix();
    const auto pos = to_view(m, kPosition);
    const auto [sx, sy] = record_sizes();
    std::vector<std::string> expected;
    // The two bits 0xC0000 select set 3, and with four indices to a set it starts at 3 * 4 = 12.
    u32 index = 12;
    // All four corners lie around the current position, since flag 0x00100000 is clear and no
    // trail is drawn. The vertices also carry no colour bytes, just three coordinates and the
    // index.
    for (const auto& [x, y] : std::vector<std::pair<f64, f64>>{{-sx, -sy}, {-sx, sy}, {sx, sy}, {sx, -sy}}) {
      expected.push_back(out_f(ppc::fadds(x, pos[0])));
      expected.push_back(out_f(ppc::fadds(y, pos[1])));
      expected.push_back(out_f(pos[2]));
      expected.push_back(out_b(index++));
    }
    EXPECT_EQ(fifo(), expected);
  }
}

// Each test runs once in either mode; the parameter reaches set_fp_mode in the fixture's
// constructor.
INSTANTIATE_TEST_SUITE_P(BothModes, Sub40ViewTrail, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub40_tests
