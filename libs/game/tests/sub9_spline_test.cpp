// The spline unit: the Hermite value, points on polyline, Bezier, B-spline
// and cardinal curves, and the arc-length parameter, in lockstep with guest
// code written from their steps over edge values (range ends, knots, NaNs,
// infinities, subnormals, odd knot counts and constants) in both
// floating-point modes; and what the ports leave on the stack and call.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "msl_math_fixture.h"
#include "game/guest_data.h"
#include "ppc/fp_convert.h"
#include "rt/access.h"
#include "sub6_fixture.h"
#include "sub9_lockstep.h"

// Places spline records, points and arc-length tables at fixed guest addresses, sets argument
// registers, calls the unit by guest address and checks registers and stores. The lockstep tests
// go through SplineBench with the guest code loaded; the others use a PortFixture and state
// expected values, frame bytes and callee order outright. Constants and the spline record must be
// in guest memory before a call, since the code under test reads them there. PointFixture and
// ArcFixture keep the last call's write log, and their frame helpers read that log.
const korv::testing::GuestCode& guest_code_sub9_spline();

namespace korv::game::sub9 {
namespace {

using msl_tests::FpModeScope;
using msl_tests::kBothModes;

constexpr u32 Helmite = 0x80378A34, Point = 0x80378A94, ArcParameter = 0x80378F38, ArcPoint = 0x803792C8;
constexpr u32 sqrtf__Ff = 0x8000D5BC;

// The unit's constants.
constexpr u32 K2 = 0x804DE620, K3 = 0x804DE624, K1 = 0x804DE628, K16 = 0x804DE62C, K4 = 0x804DE630;
constexpr u32 K6 = 0x804DE634, K0 = 0x804DE638, C52 = 0x804DE640, KN = 0x804DE648, KH = 0x804DE64C;
constexpr u32 KM = 0x804DE650, KE = 0x804DE654;

constexpr u32 S = 0x80700000;       // the spline record
constexpr u32 Pts = 0x80702000;     // its points (with room before them)
constexpr u32 Knots = 0x80710000;   // knot_lengths
constexpr u32 Rows = 0x80710100;    // length_polys
constexpr u32 Out = 0x80720000;     // the destination point
// High word of the double 2^52. With an integer, its sign bit flipped, as the low word,
// subtracting 2^52 + 2^31 gives the integer as a double: low word 0x80000003 stands for 3.
constexpr u32 kBias = 0x43300000;

f32 fl(u32 bits) { return std::bit_cast<f32>(bits); }
u32 bits(f32 x) { return std::bit_cast<u32>(x); }
f32 next_up(f32 x) { return std::nextafter(x, std::numeric_limits<f32>::infinity()); }
f32 next_down(f32 x) { return std::nextafter(x, -std::numeric_limits<f32>::infinity()); }
// The quiet NaN carries a payload, so a result that is merely some other NaN can be told apart by
// its bits.
const f32 kNaN = fl(0x7FC12345), kInf = std::numeric_limits<f32>::infinity();

// standard: the values the formulas assume; unusual: each a few units in the
// last place off (K0 a negative zero), so that a port with a value built in
// shows.
enum class Consts { standard, unusual };

// The order of the list is the order of the addresses, so inserting a value shifts every later
// constant. The conversion bias C52 stays the same in both sets: it is 2^52 + 2^31, and another
// value would break the integer conversion itself.
void write_consts(rt::Cpu& cpu, Consts c) {
  const bool s = c == Consts::standard;
  put_floats(cpu, K2, {s ? 2.0f : 2.0000002f, s ? 3.0f : 2.9999998f, s ? 1.0f : 1.0000001f,
                       s ? 1.0f / 6.0f : next_up(1.0f / 6.0f), s ? 4.0f : 4.0000005f, s ? 6.0f : 5.9999995f,
                       s ? 0.0f : -0.0f});
  rt::write64(cpu, C52, std::bit_cast<u64>(4503601774854144.0));
  put_floats(cpu, KN, {s ? -1e-5f : -3e-4f, s ? 0.125f : 0.12500001f, s ? 0.5f : 0.49999997f, s ? 1e-4f : 2e-3f});
}

struct Spline {
  u8 kind;
  i16 knots;
  f32 tension = 0.5f;
};

// Lays out the record: kind in byte 0, the signed knot count at 2, tension at 4, the pointer to
// the points at 8. Byte 1 holds a filler that shows up if the kind is read wider than one byte.
// The arc-length fields from offset 12 on are left to write_arc.
void write_spline(rt::Cpu& cpu, const Spline& s, u32 seed) {
  rt::write8(cpu, S, s.kind);
  rt::write8(cpu, S + 1, 0xEE);
  rt::write16(cpu, S + 2, u16(s.knots));
  rt::write32(cpu, S + 4, bits(s.tension));
  rt::write32(cpu, S + 8, Pts);
  // Points -8 .. 40, each component different; seed 1 plants a NaN, an
  // infinity and a subnormal in the first points.
  for (i32 p = -8; p < 40; ++p)
    for (u32 c = 0; c < 3; ++c)
      rt::write32(cpu, Pts + u32(12 * p + 4 * i32(c)), bits(f32(p) * 1.75f + f32(c) * 0.3125f - 2.0f + f32(seed)));
  // The three words are x, y and z of point 0: a signalling NaN, minus infinity and a subnormal.
  // They go in as bits, after the loop, which would otherwise overwrite them.
  if (seed == 1) put_words(cpu, Pts, {0x7FA00001, 0xFF800000, 0x00000003});
}

// The range ends follow the constant set in use. With the unusual K1 of 1.0000001, next_down(k1)
// is exactly 1.0, so plain 1.0 then lies inside the range and must not take the end-point path.
std::vector<f32> parameters(Consts c) {
  const f32 k0 = c == Consts::standard ? 0.0f : -0.0f, k1 = c == Consts::standard ? 1.0f : 1.0000001f;
  return {k0,         -k0,          next_up(k0),  next_down(k0), fl(0x00000001), 0.25f,  1.0f / 3.0f,
          0.5f,       2.0f / 3.0f,  0.75f,        next_down(k1), k1,             next_up(k1),
          1.5f,       -0.5f,        kNaN,         kInf,          -kInf,          fl(0x7F800001), 0.99999994f};
}

class SplineBench : public LoggedBench {
 public:
  // Loads the guest code and registers the unit's ports for the same addresses, then writes the
  // constants. The square root is registered under its own guest address with host_sqrtf as its
  // body and its result in f1.
  explicit SplineBench(Consts c) {
    bench_.load(guest_code_sub9_spline());
    bench_.register_unit("tulcore/baselib/spline");
    bench_.register_port(sqrtf__Ff, logged_callee<sqrtf__Ff, 0, true, host_sqrtf>, rt::return_kind::f1);
    write_consts(cpu(), c);
    put_floats(cpu(), kSda2Base + 0x520, {2.0f, 3.0f, 1.0f});  // the Hermite guest code's immediates
  }
};

TEST(SplineLockstep, HermiteOverEdgeValues) {
  const std::vector<u32> specials = sub6_tests::special_singles();
  // Arguments are f1 = 1/T, f2 = time, then p0, p1 and the two slopes. The products f1 × f2
  // include 1e40, beyond the range of a single, and 1e-40, which is subnormal as one; 0.1 is not
  // exactly a single, so a missing rounding can show.
  const std::vector<std::array<f64, 6>> ordinary{
      {0.1, 0.0, 1, 2, 3, 4},      {0.1, 10.0, 1, 2, 3, 4},  {1, 1, -5, 7.25, 0.5, -0.5},
      {0.125, 3.5, 2, -2, 1e-3, 1e3}, {0.0, 0.0, 1, 2, 3, 4}, {-0.25, -2, 1, 1, 1, 1},
      {1e20, 1e20, 1, 2, 3, 4},    {1e-20, 1e-20, 1, 2, 3, 4}, {0.1, 0.1, 1e38, -1e38, 1e38, 1e38}};
  for (const u8 mode : kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const FpModeScope scope(mode);
    SplineBench b(Consts::standard);
    for (const auto& a : ordinary) {
      for (u32 i = 0; i < 6; ++i) set_f(b.cpu(), i + 1, a[i]);
      expect_clean(b.bench(), Helmite, fmt::format("({}, {}, {}, {}, {}, {})", a[0], a[1], a[2], a[3], a[4], a[5]));
    }
    // Each argument in turn through the specials, the others ordinary: the
    // NaN that survives names the operand order.
    for (u32 arg = 1; arg <= 6; ++arg)
      for (const u32 w : specials) {
        const std::array<f64, 6> base{0.2, 1.5, 1.25, -3.5, 0.75, 2.0};
        for (u32 i = 0; i < 6; ++i) set_f(b.cpu(), i + 1, base[i]);
        // Converted from the bit pattern, because a host cast from f32 to f64 may quiet a
        // signalling NaN before the call sees it.
        set_f(b.cpu(), arg, ppc::single_to_double(w));
        expect_clean(b.bench(), Helmite, fmt::format("f{} = {:08X}", arg, w));
      }
    // Two NaNs at once, with different payloads.
    for (u32 x = 1; x <= 6; ++x)
      for (u32 y = x + 1; y <= 6; ++y) {
        for (u32 i = 1; i <= 6; ++i) set_f(b.cpu(), i, 0.5);
        // Sign and payload both name the register: f1 holds 0x7FC00101 while f2 holds 0xFFC00202.
        // A result built from the wrong operand therefore differs in its bits.
        set_f(b.cpu(), x, ppc::single_to_double(0x7FC00100 + x));
        set_f(b.cpu(), y, ppc::single_to_double(0xFFC00200 + y));
        expect_clean(b.bench(), Helmite, fmt::format("NaNs in f{} and f{}", x, y));
      }
  }
}

TEST(SplineHermite, EndsAndRegistersLeft) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/spline");
  rt::Cpu& c = f.cpu();
  // Gives each register a recognisable value, calls the port and returns f1. Everything else must
  // come back as it went in: f0, the arguments in f2 to f6, the fillers in f7 to f31 and the
  // second half of f1.
  const auto run = [&](std::array<f64, 6> a) {
    for (u32 i = 0; i < 6; ++i) set_f(c, i + 1, a[i]);
    for (u32 i = 7; i < 32; ++i) c.regs.fpr[i] = {f64(i) + 0.5, -f64(i)};
    c.regs.fpr[0] = {123.0, 456.0};
    c.regs.fpr[1].ps1 = 77.0;
    // An empty write log proves both that no result goes to memory and that no stack frame is
    // opened, as a frame would store a back chain.
    const mem::WriteLog log = f.call(Helmite);
    EXPECT_TRUE(log.empty()) << "no guest memory, no frame";
    EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(c.regs.fpr[1].ps1, 77.0) << "ps1 of f1 stays";
    EXPECT_EQ(c.regs.fpr[0].ps0, 123.0);
    for (u32 i = 2; i < 32; ++i) {
      const f64 want = i <= 6 ? a[i - 1] : f64(i) + 0.5;
      EXPECT_EQ(c.regs.fpr[i].ps0, want) << "f" << i;
    }
    return c.regs.fpr[1].ps0;
  };
  EXPECT_EQ(run({0.1, 0.0, 1.25, 2, 3, 4}), 1.25) << "b = 0: p0";
  EXPECT_EQ(run({1, 1, 1.25, -7.5, 3, 4}), -7.5) << "a = b = 1: p1";
  // With T = 4 frames and 1 frame in, s = 0.25.
  const f64 s = 0.25, T = 4;
  // The four terms are 0.84375 × 1, 0.15625 × 2, 0.5625 × 0.5 and -0.1875 × -1, which add up to
  // 1.625. The slope terms carry the factor T because the slopes are per frame while s runs from 0
  // to 1.
  const f64 want = (2 * s * s * s - 3 * s * s + 1) * 1 + (3 * s * s - 2 * s * s * s) * 2 +
                   T * (s * s * s - 2 * s * s + s) * 0.5 + T * (s * s * s - s * s) * -1;
  EXPECT_NEAR(run({0.25, 1, 1, 2, 0.5, -1}), want, 1e-6);
}

TEST(SplineLockstep, PointsOfEveryKindOverTheParameterRange) {
  // Kinds 0 to 3 are polyline, Bezier, B-spline and cardinal; the others give no point. Counts of
  // 1 and 0 make n - 1 zero or negative, and those near the ends of the signed halfword show a
  // count read unsigned or an n - 1 wrapped to 16 bits.
  const std::vector<Spline> splines{
      {0, 4},   {0, 2},   {0, 1},   {0, 0},   {1, 4},   {1, 2},          {1, 1},          {2, 4},
      {2, 2},   {2, 0},   {3, 4},   {3, 2},   {3, 4, -1.25f},           {3, 3, kNaN},    {3, 2, 0.0f},
      {4, 4},   {0xFF, 3}, {7, 2},  {0, -32768}, {1, -32768}, {2, 32767}, {3, -32767}};
  for (const u8 mode : kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const FpModeScope scope(mode);
    for (const Consts consts : {Consts::standard, Consts::unusual}) {
      SplineBench b(consts);
      for (const Spline& s : splines)
        for (const u32 seed : {0u, 1u}) {
          write_spline(b.cpu(), s, seed);
          for (const f32 t : parameters(consts)) {
            // Refilled before each parameter, so a point left by the previous call cannot pass for
            // one written by this call.
            put_words(b.cpu(), Out, {0xDEAD0001, 0xDEAD0002, 0xDEAD0003});
            b.cpu().regs.gpr[3] = Out;
            b.cpu().regs.gpr[4] = S;
            set_f(b.cpu(), 1, f64(t));
            expect_clean(b.bench(), Point,
                         fmt::format("consts {} kind {} knots {} tension {} seed {} t {:08X}", int(consts), s.kind,
                                     s.knots, s.tension, seed, bits(t)));
          }
          // A parameter that is no single.
          b.cpu().regs.gpr[3] = Out;
          b.cpu().regs.gpr[4] = S;
          set_f(b.cpu(), 1, 0.1);
          expect_clean(b.bench(), Point, fmt::format("kind {} knots {} at the double 0.1", s.kind, s.knots));
        }
    }
  }
}

struct PointFixture {
  testing::PortFixture f;
  PointFixture() {
    f.register_unit("tulcore/baselib/spline");
    write_consts(f.cpu(), Consts::standard);
  }
  // Rewrites the whole record and its points on each call, so tests need no cleanup between kinds.
  // The result is read back from Out, which means a call that stores nothing returns the 0xDEAD
  // words as floats.
  std::vector<f32> point(const Spline& s, f32 t, u32 seed = 0) {
    write_spline(f.cpu(), s, seed);
    put_words(f.cpu(), Out, {0xDEAD0001, 0xDEAD0002, 0xDEAD0003});
    f.cpu().regs.gpr[3] = Out;
    f.cpu().regs.gpr[4] = S;
    set_f(f.cpu(), 1, f64(t));
    log = f.call(Point);
    const std::vector<u32> w = get_words(f.cpu(), Out, 3);
    return {fl(w[0]), fl(w[1]), fl(w[2])};
  }
  // Reads the point from guest memory rather than recomputing it, so it gives whatever the last
  // write_spline placed there, including the values planted by seed 1.
  std::vector<f32> pt(i32 p) {
    std::vector<f32> out;
    for (u32 c = 0; c < 3; ++c) out.push_back(fl(rt::read32(f.cpu(), Pts + u32(12 * p + 4 * i32(c)))));
    return out;
  }
  // The bytes the call left in its frame, by offset, from the stack stores.
  std::map<u32, u8> frame_bytes() const {
    std::map<u32, u8> out;
    for (const mem::WriteLogEntry& e : log)
      for (u32 i = 0; i < e.data.size(); ++i)
        if (e.addr + i >= testing::kStackTop - 88 && e.addr + i < testing::kStackTop)
          out[e.addr + i - (testing::kStackTop - 88)] = e.data[i];
    return out;
  }
  // Joins four bytes with the highest first, as the guest stores them. A byte the call never wrote
  // reads as 0xAA, so an untouched word appears as 0xAAAAAAAA instead of passing for zero.
  u32 frame_word(u32 off) const {
    const std::map<u32, u8> b = frame_bytes();
    u32 w = 0;
    for (u32 i = 0; i < 4; ++i) w = (w << 8) | (b.count(off + i) ? b.at(off + i) : 0xAA);
    return w;
  }
  std::vector<std::string> out_stores() const {
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      if (s.starts_with("8072")) out.push_back(s);
    return out;
  }
  mem::WriteLog log;
};

// Splits the words into bytes in guest order to match frame_bytes. Comparing whole maps also fails
// on any extra byte in the frame, not just on a wrong one.
std::map<u32, u8> words_at(std::initializer_list<std::pair<u32, u32>> words) {
  std::map<u32, u8> out;
  for (const auto& [off, w] : words)
    for (u32 i = 0; i < 4; ++i) out[off + i] = u8(w >> (24 - 8 * i));
  return out;
}

TEST(SplineGetSplinePoint, KnownPointsOfEachKind) {
  PointFixture p;
  // C++ leaves open which argument of EXPECT_EQ is evaluated first. Without this write, pt() could
  // read memory before point() has filled it.
  write_spline(p.f.cpu(), {0, 4}, 0);  // the points pt() reads
  EXPECT_EQ(p.point({0, 4}, 0.0f), p.pt(0)) << "t = K0: point 0 exactly";
  EXPECT_EQ(p.point({0, 4}, 1.0f), p.pt(3)) << "t = K1: the last point";
  EXPECT_EQ(p.point({1, 3}, 1.0f), p.pt(6)) << "Bezier end: point 3(n-1)";
  // A cardinal curve has a control point before its first knot, so knot i is point i + 1. With
  // four knots the last is point 4.
  EXPECT_EQ(p.point({3, 4}, 1.0f), p.pt(4)) << "cardinal end: point n";
  EXPECT_EQ(p.point({1, 3}, 0.0f), p.pt(0)) << "Bezier start";
  // In single precision 1/3 × 3 rounds to exactly 1, so the local parameter is 0 in segment 1 and
  // the point comes out exact.
  EXPECT_EQ(p.point({3, 4}, 1.0f / 3.0f), p.pt(2)) << "a cardinal curve passes through its knots";
  // The middle of a polyline segment.
  const std::vector<f32> mid = p.point({0, 3}, 0.75f);
  for (u32 c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(mid[c], (p.pt(1)[c] + p.pt(2)[c]) / 2);
  // A uniform B-spline at a knot: (q0 + 4 q1 + q2) / 6.
  const std::vector<f32> b = p.point({2, 3}, 0.5f);
  for (u32 c = 0; c < 3; ++c) EXPECT_NEAR(b[c], (p.pt(1)[c] + 4 * p.pt(2)[c] + p.pt(3)[c]) / 6, 1e-5);
  // The end words are copied: a signalling NaN keeps its bits.
  p.point({0, 1}, 1.0f, 1);
  EXPECT_EQ(get_words(p.f.cpu(), Out, 3), (std::vector<u32>{0x7FA00001, 0xFF800000, 0x00000003}));
  // The B-spline end point weighs its first point by K0: an infinity there
  // gives a NaN.
  p.point({2, 2}, 1.0f, 1);
  EXPECT_TRUE(std::isnan(fl(rt::read32(p.f.cpu(), Out + 4)))) << "inf times K0";
}

TEST(SplineGetSplinePoint, FrameWordsOnEachPath) {
  for (const u8 mode : kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const FpModeScope scope(mode);
    PointFixture p;
    const u32 back = testing::kStackTop;
    // Main path: t = 0.6 on 4 knots: v = 1.8, seg 1.
    p.point({0, 4}, 0.6f);
    const f64 v = f64(f32(0.6f * 3.0f));
    const u64 image = ppc::fctiw_bits(v, 1);
    // Offsets 56 and 80 begin the biased doubles for the segment number 1 and for n - 1 = 3.
    // Offsets 64 and 72 both hold the truncated 1.8, stored twice. These nine words are the 36
    // bytes expected again below for kind 4.
    EXPECT_EQ(p.frame_bytes(), words_at({{0, back}, {56, kBias}, {60, 0x80000001}, {64, u32(image >> 32)},
                                         {68, u32(image)}, {72, u32(image >> 32)}, {76, u32(image)},
                                         {80, kBias}, {84, 0x80000003}}));
    EXPECT_EQ(p.out_stores().size(), 3u);
    EXPECT_TRUE(p.out_stores()[0].starts_with("80720000") && p.out_stores()[2].starts_with("80720008"));
    EXPECT_EQ(p.f.cpu().regs.gpr[1], back);
    // A negative zero is in range; its product truncates to 0 from a negative
    // source, which the console marks in the image's high word.
    EXPECT_EQ(p.point({0, 4}, -0.0f), p.pt(0));
    const u64 zero = ppc::fctiw_bits(-0.0, 0);
    EXPECT_EQ(p.frame_word(64), u32(zero >> 32));
    EXPECT_EQ(p.frame_word(72), u32(zero >> 32));
    EXPECT_EQ(p.frame_word(68), 0u);
    // Kind 4: the frame words, no point.
    p.point({4, 4}, 0.6f);
    EXPECT_EQ(p.frame_bytes().size(), 36u);
    EXPECT_TRUE(p.out_stores().empty());
    // Out of range, and the end path: the back chain alone in the frame.
    for (const f32 t : {-0.5f, 1.5f, 1.0f, kNaN}) {
      SCOPED_TRACE(t);
      p.point({0, 4}, t);
      EXPECT_EQ(p.frame_bytes(), words_at({{0, back}}));
      // A NaN fails every ordered comparison, so it is neither rejected as out of range nor
      // accepted as below the end, and three words are stored as for 1.0.
      EXPECT_EQ(p.out_stores().size(), t == 1.0f || std::isnan(t) ? 3u : 0u);
      EXPECT_EQ(p.f.cpu().regs.gpr[1], back);
    }
    EXPECT_EQ(p.point({0, 4}, kNaN), p.pt(3)) << "a NaN parameter takes the end-point path";
    p.point({5, 4}, 1.0f);
    EXPECT_TRUE(p.out_stores().empty()) << "kind 5 at the end";
  }
}

// Arc length.

struct Arc {
  u8 kind;
  std::vector<f32> knots;
  std::vector<std::array<f32, 5>> rows;
  f32 total = 10.0f;
};

// Uses write_spline for the first 12 bytes, then adds the total length and the two table pointers.
// The knot count comes from the size of the knot list, and rows are 20 bytes apart, five floats
// each.
void write_arc(rt::Cpu& cpu, const Arc& a) {
  write_spline(cpu, {a.kind, i16(a.knots.size())}, 0);
  rt::write32(cpu, S + 12, bits(a.total));
  rt::write32(cpu, S + 16, Knots);
  rt::write32(cpu, S + 20, Rows);
  put_floats(cpu, Knots, a.knots);
  for (u32 i = 0; i < a.rows.size(); ++i)
    put_floats(cpu, Rows + 20 * i, {a.rows[i][0], a.rows[i][1], a.rows[i][2], a.rows[i][3], a.rows[i][4]});
}

// Besides ordinary curves the list has a last knot above 1, squared speeds that are negative, NaN
// or infinite, speeds of 1e-6 and 1e6, and a kind that has no local parameter.
const std::vector<Arc>& arcs() {
  static const std::vector<Arc> a{
      {0, {0, 0.25f, 0.6f, 1}, {}},
      {0, {0, 0.5f, 1.25f}, {}},
      {1, {0, 0.25f, 0.6f, 1}, {{0, 0, 0, 0, 4}, {0, 0, 0, 0, 2.25f}, {0, 0, 0, 0, 9}}, 6.0f},
      {2, {0, 0.5f, 1}, {{1, -2, 3, 0.5f, 1}, {0.25f, 0, -1, 2, 0.75f}}, 3.5f},
      {3, {0, 0.3f, 0.7f, 1}, {{0, 0, -4, 4, 0}, {0, 0, 0, -1, 0.5f}, {0, 0, 0, 0, -0.5f}}, 2.0f},
      {3, {0, 0.5f, 1}, {{kNaN, 0, 0, 0, 1}, {0, 0, 0, 0, kInf}}, 1.0f},
      {1, {0, 0.5f, 1}, {{0, 0, 0, 0, 1e-12f}, {0, 0, 0, 0, 1e12f}}, 100.0f},
      {5, {0, 0.5f, 1}, {{0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}}},
  };
  return a;
}

TEST(SplineLockstep, ArcLengthParameterAndPoint) {
  const std::vector<f32> fractions{0.0f,  -0.0f, -1.0f, 0.1f,   0.25f, 0.3f,  0.5f,          0.6f,  0.7f,
                                   0.95f, 0.99999994f, 1.0f,   1.25f, kNaN,  fl(0x00000001), kInf, -kInf};
  for (const u8 mode : kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const FpModeScope scope(mode);
    for (const Consts consts : {Consts::standard, Consts::unusual}) {
      SplineBench b(consts);
      for (u32 n = 0; n < arcs().size(); ++n) {
        write_arc(b.cpu(), arcs()[n]);
        for (const f32 s : fractions) {
          const std::string what = fmt::format("consts {} arc {} s {:08X}", int(consts), n, bits(s));
          // Zeroes the first word of the call log before each run, so that calls logged by the
          // previous run are not counted with this one's.
          put_words(b.cpu(), kCallLog, {0});
          b.cpu().regs.gpr[3] = S;
          set_f(b.cpu(), 1, f64(s));
          set_f(b.cpu(), 29, 0.375);  // the local parameter of a kind without one
          expect_clean(b.bench(), ArcParameter, what);
          put_words(b.cpu(), kCallLog, {0});
          b.cpu().regs.gpr[3] = Out;
          b.cpu().regs.gpr[4] = S;
          set_f(b.cpu(), 1, f64(s));
          expect_clean(b.bench(), ArcPoint, what + " point");
        }
      }
    }
  }
}

struct ArcFixture {
  testing::PortFixture f;
  std::vector<f64> roots;
  ArcFixture() {
    f.register_unit("tulcore/baselib/spline");
    write_consts(f.cpu(), Consts::standard);
    // Notes the argument before host_sqrtf replaces f1 with the root. The list grows over
    // successive calls of t(), so a test that looks at one call's roots clears it first.
    f.stub(sqrtf__Ff, [this](rt::Cpu& c) {
      roots.push_back(c.regs.fpr[1].ps0);
      host_sqrtf(c);
    });
  }
  f64 t(const Arc& a, f32 s) {
    write_arc(f.cpu(), a);
    f.cpu().regs.gpr[3] = S;
    set_f(f.cpu(), 1, f64(s));
    log = f.call(ArcParameter);
    return f.cpu().regs.fpr[1].ps0;
  }
  // Offsets in the 224-byte frame that the call wrote.
  std::set<u32> frame_offsets() const {
    std::set<u32> out;
    for (const mem::WriteLogEntry& e : log)
      for (u32 i = 0; i < e.data.size(); ++i)
        if (e.addr + i >= testing::kStackTop - 224 && e.addr + i < testing::kStackTop + 8)
          out.insert(e.addr + i - (testing::kStackTop - 224));
    return out;
  }
  mem::WriteLog log;
};

TEST(SplineArcLengthGetParameter, RangeEndsReadNoTable) {
  ArcFixture a;
  Arc unmapped{1, {}, {}};
  write_arc(a.f.cpu(), unmapped);
  // Must follow write_arc, which sets both pointers. With null tables and no knots, the result can
  // only come from the range checks.
  rt::write32(a.f.cpu(), S + 16, 0);  // no knot table
  rt::write32(a.f.cpu(), S + 20, 0);
  for (const f32 s : {0.0f, -0.0f, -2.0f, -kInf}) {
    a.f.cpu().regs.gpr[3] = S;
    set_f(a.f.cpu(), 1, s);
    a.log = a.f.call(ArcParameter);
    // Compared as bits because -0.0 == 0.0 holds for floats: an input of negative zero has to give
    // a positive zero.
    EXPECT_EQ(bits(f32(a.f.cpu().regs.fpr[1].ps0)), bits(0.0f)) << s;
  }
  for (const f32 s : {1.0f, 1.5f, kInf}) {
    a.f.cpu().regs.gpr[3] = S;
    set_f(a.f.cpu(), 1, s);
    a.log = a.f.call(ArcParameter);
    EXPECT_EQ(a.f.cpu().regs.fpr[1].ps0, 1.0) << s;
    const std::set<u32> offs = a.frame_offsets();
    for (const u32 o : {48u, 52u, 56u, 60u}) EXPECT_EQ(offs.count(o), 0u) << "no conversion words";
    for (const u32 o : {0u, 68u, 84u, 88u, 208u, 216u, 228u}) EXPECT_EQ(offs.count(o), 1u) << o;
    EXPECT_EQ(a.f.cpu().regs.gpr[1], testing::kStackTop);
  }
  EXPECT_TRUE(a.roots.empty());
}

TEST(SplineArcLengthGetParameter, PolylineKnotsAndNaN) {
  ArcFixture a;
  const Arc poly{0, {0, 0.25f, 0.6f, 1}, {}};
  // A fraction equal to a knot belongs to the segment that ends there, so the sum is (1 + 0) ÷ 3
  // and not (0 + 1) ÷ 3 from the next segment; the value is the same either way.
  EXPECT_EQ(a.t(poly, 0.25f), f64(f32(1.0f / 3.0f))) << "s = L1: u = 1 in segment 0";
  EXPECT_EQ(a.t(poly, 0.6f), f64(f32(2.0f / 3.0f)));
  // 0.425 lies halfway between the knots 0.25 and 0.6, so u = 0.5 in segment 1 and the result is
  // (0.5 + 1) ÷ 3.
  EXPECT_NEAR(a.t(poly, 0.425f), 0.5, 1e-6);
  EXPECT_TRUE(std::isnan(a.t(poly, kNaN)));
  const std::set<u32> offs = a.frame_offsets();
  for (const u32 o : {48u, 52u, 56u, 60u}) EXPECT_EQ(offs.count(o), 1u) << "conversion word " << o;
  EXPECT_TRUE(a.roots.empty()) << "a polyline needs no roots";
}

TEST(SplineArcLengthGetParameter, BisectionCallsTheRootNineTimesAStep) {
  ArcFixture a;
  // A rising squared speed, so the order of the points shows in the roots.
  const Arc rising{2, {0, 0.5f, 1}, {{0, 0, 0, 1, 1}, {0, 0, 0, 1, 1}}, 4.0f};
  a.t(rising, 0.3f);
  ASSERT_FALSE(a.roots.empty());
  EXPECT_EQ(a.roots.size() % 9, 0u);
  // One step samples the speed at nine points: seven inside the interval, then its two ends. As
  // the squared speed rises strictly, comparing the recorded arguments is enough to recover the
  // order of the sample points.
  for (std::size_t g = 0; g < a.roots.size(); g += 9) {
    for (u32 i = 1; i < 7; ++i) EXPECT_LT(a.roots[g + i - 1], a.roots[g + i]) << "x1 .. x7 in order";
    EXPECT_LT(a.roots[g + 7], a.roots[g]) << "then a";
    EXPECT_GT(a.roots[g + 8], a.roots[g + 6]) << "then mid";
  }
  // The interior points alternate between the even and the odd counter's
  // call, starting with the even one (counter 2); a and mid have their own.
  const std::vector<testing::StubCall> calls = a.f.calls_to(sqrtf__Ff);
  ASSERT_EQ(calls.size(), a.roots.size());
  // Return addresses tell the four call sites apart: two alternate for the seven inner points, and
  // the last two belong to a and mid.
  const u32 step_returns[9] = {0x803790E0, 0x80379134, 0x803790E0, 0x80379134, 0x803790E0,
                               0x80379134, 0x803790E0, 0x80379194, 0x803791E4};
  for (std::size_t k = 0; k < calls.size(); ++k) EXPECT_EQ(calls[k].lr, step_returns[k % 9]) << "root call " << k;
  // Constant speed k = 2 over 10 units: the local parameter approaches
  // (10 × (s − L0)) ÷ 2 within the tolerance.
  const Arc constant{1, {0, 0.5f, 1}, {{0, 0, 0, 0, 4}, {0, 0, 0, 0, 4}}, 0.4f};
  // The target distance is 0.4 × 0.25 = 0.1; at speed 2 that gives a local parameter of 0.05, and
  // dividing by the two segments gives 0.025.
  EXPECT_NEAR(a.t(constant, 0.25f), (0.4 * 0.25 / 2) / 2, 2e-4);
  // A squared speed a little below zero counts as zero; one at or below KN
  // reaches the root unchanged.
  a.roots.clear();
  // -5e-6 lies between KN, here -1e-5, and zero, so every root is asked for 0. The later -1e-3
  // lies below KN and is passed on as it is.
  const Arc negative{3, {0, 1}, {{0, 0, 0, 0, -5e-6f}}, 1.0f};
  a.t(negative, 0.5f);
  for (const f64 r : a.roots) EXPECT_EQ(r, 0.0);
  a.roots.clear();
  const Arc below{3, {0, 1}, {{0, 0, 0, 0, -1e-3f}}, 1.0f};
  a.t(below, 0.5f);
  ASSERT_FALSE(a.roots.empty());
  for (const f64 r : a.roots) EXPECT_EQ(r, f64(-1e-3f));
}

TEST(SplineArcLengthGetParameter, KindWithoutLocalParameterUsesF29AsItCame) {
  ArcFixture a;
  set_f(a.f.cpu(), 29, 0.25);
  // 0.6 falls between the knots 0.5 and 0.75, which is segment 1 of three, so the expected value
  // is (0.25 + 1) ÷ 3, rounded to single after each operation.
  const f64 t = a.t({6, {0, 0.5f, 0.75f, 1}, {}}, 0.6f);
  EXPECT_EQ(t, f64(f32(f32(0.25f + 1.0f) / 3.0f))) << "(f29 + i) / (n - 1)";
  EXPECT_EQ(a.f.cpu().regs.fpr[29].ps0, 0.25) << "restored";
}

TEST(SplineArcLengthPoint, ChainsTheParameterIntoThePoint) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/spline");
  // The stub returns a value unlike the input 0.8, so finding 0.375 in the second call's f1 shows
  // that the result was handed on rather than the original argument.
  f.stub(ArcParameter, [](rt::Cpu& c) { set_f(c, 1, 0.375); });
  f.stub(Point);
  f.cpu().regs.gpr[3] = Out;
  f.cpu().regs.gpr[4] = S;
  // r30 and r31 must survive the call. Their marks are looked for twice: in the words saved at the
  // top of the frame, and r31's again in the register after the return.
  f.cpu().regs.gpr[30] = 0x30303030;
  f.cpu().regs.gpr[31] = 0x31313131;
  set_f(f.cpu(), 1, 0.8);
  const std::vector<std::string> stores = testing::store_texts(f.call(ArcPoint));
  const std::vector<testing::StubCall>& calls = f.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].target, ArcParameter);
  EXPECT_EQ(calls[0].arg(3), S);
  EXPECT_EQ(calls[0].farg(1), 0.8);
  EXPECT_EQ(calls[0].lr, 0x803792ECu);
  // The stack pointer seen by the callee shows a 32-byte frame already open at the first call.
  EXPECT_EQ(calls[0].sp, testing::kStackTop - 32);
  EXPECT_EQ(calls[1].target, Point);
  EXPECT_EQ(calls[1].arg(3), Out);
  EXPECT_EQ(calls[1].arg(4), S);
  EXPECT_EQ(calls[1].farg(1), 0.375);
  EXPECT_EQ(calls[1].lr, 0x803792F8u);
  const auto has = [&](u32 addr, const std::string& bytes) {
    return std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {}", addr, bytes)) != stores.end();
  };
  EXPECT_TRUE(has(testing::kStackTop + 4, fmt::format("{:08X}", testing::kReturnAddress))) << "LR saved";
  EXPECT_TRUE(has(testing::kStackTop - 32, fmt::format("{:08X}", testing::kStackTop))) << "back chain";
  EXPECT_TRUE(has(testing::kStackTop - 4, "31313131"));
  EXPECT_TRUE(has(testing::kStackTop - 8, "30303030"));
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  EXPECT_EQ(f.cpu().regs.gpr[31], 0x31313131u);
  EXPECT_EQ(f.cpu().regs.lr, testing::kReturnAddress);
}

}  // namespace
}  // namespace korv::game::sub9
