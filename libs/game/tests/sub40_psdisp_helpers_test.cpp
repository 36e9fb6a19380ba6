// The particle drawing's small helpers: the list sort, the vertex
// descriptors, the colour interpolation and the tornado position.
#include <fmt/format.h>

#include <array>
#include <cmath>

#include "ppc/fp.h"
#include "sub40_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub40_tests {
namespace {

namespace at {
constexpr u32 GXSetVtxDesc = 0x8033BF00, GXClearVtxDesc = 0x8033C3C8;
constexpr u32 setVtxDesc = 0x8039F78C, calcTornadoLastPos = 0x8039F89C, getColorPrimEnv = 0x8039FA28;
constexpr u32 getColorMatAmb = 0x8039FB74, particleSort = 0x8039FC70;
// list_heads and second_parts hold one four-byte word per list and stamps one byte per list. List
// 7 therefore has its head at 804D0924 and its second part at 804D1088, the addresses spelled out
// in the expected stores below.
constexpr u32 list_heads = 0x804D0908, second_parts = 0x804D106C, stamps = 0x8040C360;
}  // namespace at

constexpr u32 P = 0x80780000;  // particles, 0x100 apart
constexpr u32 OUT = 0x80790000;
constexpr u32 G = 0x807A0000;

class Sub40Psdisp : public ::testing::Test {
 protected:
  Sub40Psdisp() {
    f.register_unit("tulcore/baselib/psdisp");
    // Each row gives a function's address, its length in bytes and its callees in order: 272 bytes
    // after setVtxDesc comes calcTornadoLastPos. The tornado row has the same order of calls as
    // its test checks.
    plant_sites(f, {
        {at::setVtxDesc, 272, {at::GXClearVtxDesc, at::GXSetVtxDesc, at::GXSetVtxDesc, at::GXSetVtxDesc}},
        {at::calcTornadoLastPos, 396,
         {guest::sinf, guest::sinf, guest::cosf, guest::cosf, guest::tanf, guest::cosf, guest::sinf}},
        {at::particleSort, 1048, {guest::memset}},
    });
    f.stub(guest::memset, fill_memory);
    f.stub(at::GXClearVtxDesc);
    f.stub(at::GXSetVtxDesc);
    // fn is captured by value because each handler outlives the loop variable. The argument is
    // narrowed to f32 first, as tornado_point does, so that both sides get bit-identical results.
    // The result goes to both halves of the register pair.
    for (const u32 fn : {guest::sinf, guest::cosf, guest::tanf})
      f.stub(fn, [fn](rt::Cpu& c) {
        const f32 x = f32(c.regs.fpr[1].ps0);
        const f32 y = fn == guest::sinf ? std::sin(x) : fn == guest::cosf ? std::cos(x) : std::tan(x);
        c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = y;
      });
    // Clears sixteen particles' worth of memory, so a field that a test does not set reads as
    // zero.
    for (u32 i = 0; i < 0x1000; ++i) f.set_u8(P + i, 0);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  u32& r(u32 n) { return cpu().regs.gpr[n]; }
  u8 u8_at(u32 a) { return rt::read8(cpu(), a); }
  u32 u32_at(u32 a) { return rt::read32(cpu(), a); }
  static u32 p(u32 i) { return P + 0x100 * i; }

  // Chains particles p(i) with the given flags as list `list`.
  void particles(u32 list, const std::vector<u32>& flags) {
    for (u32 i = 0; i < flags.size(); ++i) {
      // The first word of a particle links to the next one, and zero ends the list.
      f.set_u32(p(i), i + 1 < flags.size() ? p(i + 1) : 0);
      f.set_u32(p(i) + 4, flags[i]);
    }
    f.set_u32(at::list_heads + 4 * list, flags.empty() ? 0 : p(0));
  }
  // Stops after 32 nodes, so a list wrongly linked into a ring fails the comparison instead of
  // hanging the test.
  std::vector<u32> walk(u32 head) {
    std::vector<u32> out;
    for (u32 q = head; q != 0 && out.size() < 32; q = u32_at(q)) out.push_back(q);
    return out;
  }
  // The guest function takes the list number, the frame number and two pointers, which receive the
  // list's head and its second part's head. It also returns the head in r3, which the tests read
  // after this call.
  mem::WriteLog sort(u32 list, u32 frame) {
    r(3) = list;
    r(4) = frame;
    r(5) = OUT;
    r(6) = OUT + 4;
    return f.call(at::particleSort);
  }

  // Recorded calls pile up within one test. Tests that loop over cases therefore remember the call
  // count beforehand or look at the last matching call.
  testing::PortFixture f;
};

// Places a sort key at bit 25. The top four bits are not part of the key: 0xF0000000 and
// 0x01000000 count as equal in the last sort case.
constexpr u32 kKey(u32 bits25) { return bits25 << 25; }

TEST_F(Sub40Psdisp, SortGroupsByKeyKeepingOrderAndPutsDepthWritersFirst) {
  // second is an index into flags, not a position in order.
  struct Case {
    const char* name;
    std::vector<u32> flags;
    std::vector<u32> order;  // particle indices
    int second;              // index of the second part's head, -1 none
  };
  // Flag bit 8 marks a depth writer, and equal keys keep their relative order. In "runs move
  // whole" particle 4 has bit 8 and goes first, then particle 2 with key 0, then 0, 1 and 3 with
  // key 1. The second part starts at particle 2, the first one without bit 8.
  const std::vector<Case> cases{
      {"all depth writers", {8 | kKey(2), 8, 8 | kKey(2) | 0x10}, {1, 0, 2}, -1},
      {"none", {kKey(3), kKey(1), kKey(3) | 0x400}, {1, 0, 2}, 1},
      {"interleaved", {8, 0, 8, 0}, {0, 2, 1, 3}, 1},
      {"runs move whole", {kKey(1), kKey(1), 0, kKey(1), kKey(7) | 8}, {4, 2, 0, 1, 3}, 2},
      {"one", {kKey(5)}, {0}, 0},
      {"other bits ignored", {0xF1F7FFF7, 0x01000000, 0xF0000000}, {0, 1, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    particles(7, c.flags);
    // The stamp must differ from the frame number's low byte, 0x34, or the list would not be
    // sorted.
    f.set_u8(at::stamps + 7, 0x33);
    // A stale value shows whether the sort really stores zero when every particle is a depth
    // writer.
    f.set_u32(at::second_parts + 4 * 7, 0x81111110);
    const auto log = sort(7, 0x1234);
    std::vector<u32> expected;
    for (const u32 i : c.order) expected.push_back(p(i));
    const u32 second = c.second < 0 ? 0 : p(u32(c.second));
    EXPECT_EQ(r(3), expected[0]);
    EXPECT_EQ(walk(u32_at(at::list_heads + 4 * 7)), expected);
    EXPECT_EQ(u32_at(at::second_parts + 4 * 7), second);
    EXPECT_EQ(u32_at(OUT), expected[0]);
    EXPECT_EQ(u32_at(OUT + 4), second);
    EXPECT_EQ(u8_at(at::stamps + 7), 0x34);
    const auto texts = stores_outside_stack(log);
    ASSERT_GE(texts.size(), 4u);
    // The relinking stores depend on the case, so only the final four are fixed: the two globals,
    // then the caller's two outputs.
    const std::vector<std::string> last(texts.end() - 4, texts.end());
    EXPECT_EQ(last, (std::vector<std::string>{fmt::format("804D0924: {:08X}", expected[0]),
                                              fmt::format("804D1088: {:08X}", second),
                                              fmt::format("80790000: {:08X}", expected[0]),
                                              fmt::format("80790004: {:08X}", second)}));
    const auto clears = f.calls_to(guest::memset);
    ASSERT_FALSE(clears.empty());
    // The cleared table takes 128 bytes from sp+16 inside a frame of 176 bytes. The last check on
    // r1 proves that the frame is released.
    EXPECT_EQ(clears.back().arg(3), clears.back().sp + 16);
    EXPECT_EQ(clears.back().arg(4), 0u);
    EXPECT_EQ(clears.back().arg(5), 128u);
    EXPECT_EQ(clears.back().sp, testing::kStackTop - 176);
    EXPECT_EQ(r(1), testing::kStackTop);
  }
}

TEST_F(Sub40Psdisp, SortRunsOncePerFrameNumberByItsLowByte) {
  // The depth writer is deliberately second: a sort would move it to the front, so p(0) still at
  // the head shows that the list was left alone.
  particles(2, {0, 8});
  f.set_u8(at::stamps + 2, 0x05);
  f.set_u32(at::second_parts + 8, 0x80123450);
  // 0x105 has the low byte 0x05, equal to the stamp, so the call only hands out the current head
  // and the remembered second part, without touching the globals.
  const auto log = sort(2, 0x105);
  EXPECT_EQ(stores_outside_stack(log), (std::vector<std::string>{"80790000: 80780000", "80790004: 80123450"}));
  EXPECT_EQ(r(3), p(0));
  EXPECT_TRUE(f.calls_to(guest::memset).empty());

  // An empty list on a new frame number: stamped, and zeros everywhere.
  particles(3, {});
  f.set_u8(at::stamps + 3, 0x05);
  f.set_u32(at::second_parts + 12, 0x80123450);
  f.set_u32(OUT, 0x81111110);
  const auto empty = sort(3, 0x06);
  EXPECT_EQ(r(3), 0u);
  // The head word at 804D0914 is already zero and is not stored again.
  EXPECT_EQ(stores_outside_stack(empty), (std::vector<std::string>{"8040C363: 06", "804D1078: 00000000",
                                                                   "80790000: 00000000", "80790004: 00000000"}));
}

TEST_F(Sub40Psdisp, VertexDescriptorsByFormat) {
  struct Case {
    u32 format;
    std::vector<std::pair<u32, u32>> attrs;
  };
  // Attribute 9 is set for formats 0 to 5 and attribute 11 is added for 2, 3 and 5. Attribute 13
  // has type 2 in formats 0 and 2, and type 1 in 4 and 5. Larger values, read as unsigned, only
  // clear the descriptors.
  const std::vector<Case> cases{
      {0, {{9, 1}, {13, 2}}}, {1, {{9, 1}}}, {2, {{9, 1}, {11, 1}, {13, 2}}}, {3, {{9, 1}, {11, 1}}},
      {4, {{9, 1}, {13, 1}}}, {5, {{9, 1}, {11, 1}, {13, 1}}}, {6, {}}, {0xFFFFFFFF, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const size_t before = f.calls().size();
    r(3) = c.format;
    f.call(at::setVtxDesc);
    // Guards the index in the next check, which needs at least the clearing call.
    ASSERT_GT(f.calls().size(), before);
    EXPECT_EQ(f.calls()[before].target, at::GXClearVtxDesc);
    std::vector<std::pair<u32, u32>> got;
    for (size_t i = before + 1; i < f.calls().size(); ++i) {
      EXPECT_EQ(f.calls()[i].target, at::GXSetVtxDesc);
      got.emplace_back(f.calls()[i].arg(3), f.calls()[i].arg(4));
    }
    EXPECT_EQ(got, c.attrs);
  }
}

// The interpolated channel as the drawing computes it.
u8 channel(u16 n, u16 m, u8 s, u8 e) {
  // t is m/n in 16.16 fixed point, so m equal to n gives s and m of zero gives e. n must not be
  // zero; callers handle that case first. From 0x8000 up, the shifted m turns negative: with
  // 0x8000 for both, t is -65536, and going from 10 to 50 yields 50 + 40 = 90.
  const i32 t = i32(u32(m) << 16) / i32(n);
  return u8(e + ((t * (i32(s) - i32(e))) >> 16));
}

TEST_F(Sub40Psdisp, PrimitiveAndEnvironmentColoursInterpolate) {
  const u8 start[4] = {101, 0, 255, 10}, target[4] = {200, 255, 0, 50};
  const u8 env_start[4] = {7, 8, 9, 10}, env_target[4] = {70, 80, 90, 100};
  struct Times {
    u16 n, m;
  };
  for (const Times c : {Times{10, 10}, Times{10, 0}, Times{10, 5}, Times{10, 20}, Times{0x8000, 0x8000},
                        Times{0xFFFF, 0x9000}, Times{3, 1}, Times{0, 77}}) {
    SCOPED_TRACE(fmt::format("{} of {}", c.m, c.n));
    f.set_u16(P + 14, c.n);
    f.set_u16(P + 104, c.m);
    // The environment colour gets twice the duration, so its ratio differs from the primitive's.
    // 0x8000 doubles to 0 in 16 bits, so in that case the environment colour keeps its start value
    // while the primitive colour is interpolated.
    f.set_u16(P + 16, c.n == 0 ? 0 : u16(c.n * 2));
    f.set_u16(P + 106, c.m);
    for (u32 k = 0; k < 4; ++k) {
      f.set_u8(P + 18 + k, start[k]);
      f.set_u8(P + 108 + k, target[k]);
      f.set_u8(P + 22 + k, env_start[k]);
      f.set_u8(P + 112 + k, env_target[k]);
    }
    r(3) = P;
    r(4) = OUT;
    r(5) = OUT + 8;
    f.call(at::getColorPrimEnv);
    for (u32 k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      // A duration of zero means no interpolation: the start colour is copied whatever m holds, as
      // with 77 of 0.
      EXPECT_EQ(u8_at(OUT + k), c.n == 0 ? start[k] : channel(c.n, c.m, start[k], target[k]));
      const u16 en = c.n == 0 ? 0 : u16(c.n * 2);
      EXPECT_EQ(u8_at(OUT + 8 + k), en == 0 ? env_start[k] : channel(en, c.m, env_start[k], env_target[k]));
    }
  }
  // Hand-worked points: the shift rounds toward minus infinity, and 8 bits wrap.
  EXPECT_EQ(channel(10, 5, 101, 200), 150);
  EXPECT_EQ(channel(10, 20, 200, 100), 44);
  EXPECT_EQ(channel(0x8000, 0x8000, 10, 50), 90);
}

TEST_F(Sub40Psdisp, ColourChannelsAreStoredInOrder) {
  f.set_u16(P + 14, 4);
  f.set_u16(P + 104, 2);
  // A zero duration here makes the environment colour a plain copy, while the primitive colour is
  // halfway: 0x10 and 0x50 give 0x30.
  f.set_u16(P + 16, 0);
  f.set_u32(P + 18, 0x10203040);
  f.set_u32(P + 108, 0x50607080);
  f.set_u32(P + 22, 0xA1B2C3D4);
  r(3) = P;
  r(4) = OUT;
  r(5) = OUT + 8;
  const auto log = f.call(at::getColorPrimEnv);
  const auto texts = stores_outside_stack(log);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4),
            (std::vector<std::string>{"80790000: 30", "80790001: 40", "80790002: 50", "80790003: 60"}));
  EXPECT_EQ(u32_at(OUT + 8), 0xA1B2C3D4u);

  // Grey colours: intensity to blue, green, red, then the alpha.
  f.set_u16(P + 90, 0);
  // Only the ambient colour is interpolated, at 3 of 6: grey from 200 to 100 gives 0x96, and alpha
  // from 0 to 255 gives 0x7F. The material duration above is zero, so 0x44 and 0x55 pass through.
  f.set_u16(P + 92, 6);
  f.set_u16(P + 118, 3);
  f.set_u8(P + 124, 0x44);
  f.set_u8(P + 125, 0x55);
  f.set_u8(P + 126, 200);
  f.set_u8(P + 127, 0);
  f.set_u8(P + 130, 100);
  f.set_u8(P + 131, 255);
  r(3) = P;
  r(4) = OUT;
  r(5) = OUT + 8;
  const auto grey = f.call(at::getColorMatAmb);
  EXPECT_EQ(stores_outside_stack(grey),
            (std::vector<std::string>{"80790002: 44", "80790001: 44", "80790000: 44", "80790003: 55",
                                      fmt::format("8079000A: {:02X}", channel(6, 3, 200, 100)),
                                      fmt::format("80790009: {:02X}", channel(6, 3, 200, 100)),
                                      fmt::format("80790008: {:02X}", channel(6, 3, 200, 100)),
                                      fmt::format("8079000B: {:02X}", channel(6, 3, 0, 255))}));
}

// The tornado point as the drawing computes it, with the stand-ins' sines.
struct Tornado {
  f32 angle, scale, height, a, b;         // particle +44, +48, +52, +56, +60
  f32 px, py, pz, offset, radius, cone, rise;  // generator
};
// Repeats the guest arithmetic step by step, because the test compares bits: regrouping a sum or
// splitting a fused multiply-add could change the last bit.
std::array<u32, 3> tornado_point(const Tornado& t) {
  using namespace ppc;
  const f64 sa = f32(std::sin(t.a)), sb = f32(std::sin(t.b)), ca = f32(std::cos(t.a)), cb = f32(std::cos(t.b));
  const f64 h = fsubs(t.height, t.rise);
  const f64 ang = fsubs(t.angle, t.offset);
  // The signs of radius and cone are dropped, so a negative value gives the same point as its
  // positive counterpart.
  const f64 r0 = t.radius < 0.0f ? -f64(t.radius) : f64(t.radius);
  const f32 c = t.cone < 0.0f ? -t.cone : t.cone;
  const f64 tc = f32(std::tan(c));
  // The radius grows with the height above the rise by the tangent of the cone angle, and the
  // scale applies to the whole sum.
  f64 rad = fmadds(h, tc, r0);
  rad = fmuls(rad, t.scale);
  const f64 u = fmuls(rad, f32(std::cos(f32(ang))));
  const f64 v = fmuls(rad, f32(std::sin(f32(ang))));
  // Tilts the circle point (u, v) and height h by angles b and a, then adds the generator's
  // position. With both angles zero this is (px + u, py + v, pz + h): the third case gives about
  // (1.54, 2.84, 4).
  const f64 x = fadds(t.px, fmadds(u, cb, fmuls(h, sb)));
  const f64 y = fadds(t.py, fmadds(cb, fmuls(h, sa), fmadds(sb, fmuls(-u, sa), fmuls(v, ca))));
  const f64 z = fadds(t.pz, fmadds(cb, fmuls(h, ca), fmsubs(sb, fmuls(-u, ca), fmuls(v, sa))));
  return {stfs_bits(x), stfs_bits(y), stfs_bits(z)};
}

TEST_F(Sub40Psdisp, TornadoPointFollowsTheConeAroundTheGenerator) {
  // The second case has a negative radius and a negative cone angle, which takes both
  // sign-dropping branches.
  const std::vector<Tornado> cases{
      {0.7f, 1.25f, 3.5f, 0.3f, -1.1f, 10.0f, -4.0f, 2.5f, 0.2f, 2.0f, 0.4f, 0.5f},
      {-2.1f, 0.5f, -1.0f, 2.9f, 0.05f, 0.0f, 0.0f, 0.0f, -0.6f, -3.0f, -0.25f, -2.0f},
      {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f, 0.0f, 1.0f, 0.0f, 0.0f},
  };
  for (const Tornado& t : cases) {
    SCOPED_TRACE(t.angle);
    f.set_f32(P + 44, t.angle);
    f.set_f32(P + 48, t.scale);
    f.set_f32(P + 52, t.height);
    f.set_f32(P + 56, t.a);
    f.set_f32(P + 60, t.b);
    // The particle points to its generator at +136, and the position, radius, cone and rise are
    // read through that pointer.
    f.set_u32(P + 136, G);
    f.set_f32(G + gen::position, t.px);
    f.set_f32(G + gen::position + 4, t.py);
    f.set_f32(G + gen::position + 8, t.pz);
    f.set_f32(G + gen::param1, t.offset);
    f.set_f32(G + gen::radius, t.radius);
    f.set_f32(G + gen::angle, t.cone);
    f.set_f32(G + gen::shape, t.rise);
    const size_t before = f.calls().size();
    r(3) = P;
    r(4) = OUT;
    r(5) = OUT + 4;
    r(6) = OUT + 8;
    f.call(at::calcTornadoLastPos);
    const auto expected = tornado_point(t);
    EXPECT_EQ(u32_at(OUT), expected[0]);
    EXPECT_EQ(u32_at(OUT + 4), expected[1]);
    EXPECT_EQ(u32_at(OUT + 8), expected[2]);
    std::vector<std::pair<u32, f32>> calls;
    for (size_t i = before; i < f.calls().size(); ++i)
      calls.emplace_back(f.calls()[i].target, f32(f.calls()[i].farg(1)));
    const f32 ang = f32(ppc::fsubs(t.angle, t.offset));
    const f32 c = std::fabs(t.cone);
    // The exact call list also pins the arguments: tanf gets the cone angle without its sign, and
    // the last two calls get the particle's angle less the generator's offset.
    EXPECT_EQ(calls, (std::vector<std::pair<u32, f32>>{{guest::sinf, t.a},
                                                        {guest::sinf, t.b},
                                                        {guest::cosf, t.a},
                                                        {guest::cosf, t.b},
                                                        {guest::tanf, c},
                                                        {guest::cosf, ang},
                                                        {guest::sinf, ang}}));
    EXPECT_EQ(r(1), testing::kStackTop);
  }
}

TEST_F(Sub40Psdisp, TornadoPointWithoutAGeneratorIsAnUnmappedRead) {
  // A generator is a precondition of the call: with a null pointer the read ends in a fatal error.
  // Only the presence of a message is checked, not its wording.
  f.set_u32(P + 136, 0);
  r(3) = P;
  r(4) = OUT;
  r(5) = OUT + 4;
  r(6) = OUT + 8;
  const std::string text = korv::testing::fatal_text_of([&] { f.call(at::calcTornadoLastPos); });
  EXPECT_FALSE(text.empty());
}

}  // namespace
}  // namespace korv::game::sub40_tests
