// Uploading the constants to their homes: component bytes from each value
// type, colours gathered per register, the konst and TEV colour calls
// between the two syncs, and what a register's unwritten components carry.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "msl_math_fixture.h"
#include "sub10_tev.h"

namespace korv::game::sub10 {
namespace {

// Builds lists of constants in guest memory, runs the routine at TUL_TExpSetReg on them and
// compares the graphics calls it logs with the expected ones. Tests describe their constants as
// Constant records; put_list lays these out as linked nodes with their values alongside, and
// upload fills the routine's stack frame with a known pattern, makes the call and returns the log.
// The pattern has to be in place before the call, because a component that no constant writes
// shows it in the uploaded colour. The last test goes through TevLockstep instead and writes its
// registers in full.
constexpr u32 kConsts = 0x80640000;  // constant k at kConsts + 0x20 k
constexpr u32 kValues = 0x80660000;  // its value at kValues + 0x20 k
// The routine's frame is taken to be the 128 bytes just below the stack top, and upload fills
// exactly this range.
constexpr u32 kFrame = testing::kStackTop - 128;

// A register's four bytes as the stand-in logs them.
u32 rgba(u8 r, u8 g, u8 b, u8 a) { return u32(r) << 24 | u32(g) << 16 | u32(b) << 8 | a; }
// The byte the stack held in the port's frame.
u8 stack_byte(u32 offset) { return u8(0xC0 + offset); }
// The colours are expected from frame offset 0x18 on, four bytes per register with alpha last. For
// register 5 the offset is 0x18 + 20 + 3 = 0x2F, so its alpha reads 0xC0 + 0x2F = 0xEF.
u8 stack_a(u32 reg) { return stack_byte(0x18 + 4 * reg + 3); }

Logged kcolor(u32 id, u32 colour) { return {at::GXSetTevKColor, id, colour, 0, 0}; }
// Registers 4, 5 and 6 are expected under the ids 0x21, 0x22 and 0x23, while konst registers 0 to
// 3 go out through kcolor as 0x10 to 0x13.
Logged tev_color(u32 id, u32 colour) { return {at::GXSetTevColor, id, colour, 0, 0}; }
const Logged kSync{at::GXPixModeSync, 0, 0, 0, 0};
const Logged kInvalidate{at::TUL_StateInvalidate, 16, 0, 0, 0};

// One entry of a test list. A comp of 1 is a colour that fills red, green and blue, and 6 is a
// scalar that goes to the component reg_comp. The value holds bytes in guest order.
struct Constant {
  u32 comp, ctype;
  u8 reg, reg_comp;
  std::vector<u8> value;
};

// Guest memory is big-endian, so the highest byte comes first: 1.0f is 0x3F800000 and gives 3F 80
// 00 00.
std::vector<u8> f32s(std::initializer_list<f32> v) {
  std::vector<u8> out;
  for (const f32 x : v)
    for (u32 i = 0; i < 4; ++i) out.push_back(u8(std::bit_cast<u32>(x) >> (24 - 8 * i)));
  return out;
}
std::vector<u8> f64s(std::initializer_list<f64> v) {
  std::vector<u8> out;
  for (const f64 x : v)
    for (u32 i = 0; i < 8; ++i) out.push_back(u8(std::bit_cast<u64>(x) >> (56 - 8 * i)));
  return out;
}
std::vector<u8> words(std::initializer_list<u32> v) {
  std::vector<u8> out;
  for (const u32 x : v)
    for (u32 i = 0; i < 4; ++i) out.push_back(u8(x >> (24 - 8 * i)));
  return out;
}
std::vector<u8> halves(std::initializer_list<u16> v) {
  std::vector<u8> out;
  for (const u16 x : v) {
    out.push_back(u8(x >> 8));
    out.push_back(u8(x));
  }
  return out;
}

// Writes the constants as a list in the given order; gives its head.
u32 put_list(Nodes& n, const std::vector<Constant>& list) {
  u32 head = 0;
  // Built from the last constant to the first, so the address of the following node is known when
  // next is written. The last node gets 0, and an empty list gives head 0.
  for (u32 k = u32(list.size()); k-- > 0;) {
    const Constant& c = list[k];
    const u32 node = n.constant(kConsts + 0x20 * k, kValues + 0x20 * k, c.comp, c.ctype);
    n.w8(node + cnst::reg, c.reg);
    n.w8(node + cnst::reg_comp, c.reg_comp);
    n.w32(node + tev::next, head);
    // Values lie 0x20 bytes apart, so one may take at most 32 bytes; the longest here, three f64,
    // take 24.
    for (u32 i = 0; i < c.value.size(); ++i) n.w8(kValues + 0x20 * k + i, c.value[i]);
    head = node;
  }
  return head;
}

std::vector<Logged> upload(const std::vector<Constant>& list) {
  TevMachine m;
  for (u32 i = 0; i < 128; ++i) m.nodes().w8(kFrame + i, stack_byte(i));
  m.call(at::TUL_TExpSetReg, {put_list(m.nodes(), list)});
  return m.log();
}

TEST(TUL_TExpSetReg, NothingToUploadMakesNoCall) {
  TevMachine m;
  EXPECT_TRUE(m.stores(at::TUL_TExpSetReg, {0}).empty());
  EXPECT_TRUE(m.log().empty());
  // Constants without a home: their values (at unmapped addresses) are not read.
  const u32 a = m.nodes().constant(kConsts, 0x10, 6, 3), b = m.nodes().constant(kConsts + 0x20, 0x20, 1, 3);
  // Register 8 counts as no home, unlike register 7, which still brings out the calls around an
  // upload.
  m.nodes().w8(b + cnst::reg, 8);
  m.nodes().w32(a + tev::next, b);
  EXPECT_TRUE(m.stores(at::TUL_TExpSetReg, {a}).empty()) << "only its own frame is written";
  EXPECT_TRUE(m.log().empty());
}

TEST(TUL_TExpSetReg, AScalarInATevSlotFillsItsColour) {
  // Component 0 of a TEV slot spreads over red, green and blue. The alpha that no constant wrote
  // is the stack byte 0xEF.
  EXPECT_EQ(upload({{6, 0, 5, 0, {0x5A}}}),
            (std::vector<Logged>{kSync, tev_color(0x22, rgba(0x5A, 0x5A, 0x5A, stack_a(5))), kInvalidate, kSync}));
}

TEST(TUL_TExpSetReg, ColourAndAlphaOfOneSlotWhateverTheOrder) {
  // The colour carries a fourth byte, 0x44, which must not reach the alpha: 0x99 stands there in
  // both list orders.
  const Constant colour{1, 0, 4, 0, {0x11, 0x22, 0x33, 0x44}}, alpha{6, 0, 4, 3, {0x99}};
  const std::vector<Logged> want{kSync, tev_color(0x21, rgba(0x11, 0x22, 0x33, 0x99)), kInvalidate, kSync};
  EXPECT_EQ(upload({colour, alpha}), want);
  EXPECT_EQ(upload({alpha, colour}), want);
}

TEST(TUL_TExpSetReg, KonstRegistersThenTevSlotsInRegisterOrder) {
  // The list starts with register 6 and holds the components of register 0 backwards, yet the
  // calls come out as 0x10, 0x11, 0x23.
  const std::vector<Logged> got = upload({{6, 0, 6, 0, {0x66}},
                                          {6, 0, 1, 3, {0x04}},
                                          {6, 0, 0, 2, {0x03}},
                                          {6, 0, 0, 1, {0x02}},
                                          {6, 0, 0, 0, {0x01}},
                                          {6, 0, 7, 0, {0x77}}});
  // Register 1 has just its alpha written, so red, green and blue are the stack bytes at 0x1C to
  // 0x1E: 0xDC, 0xDD and 0xDE.
  const u32 k1 = rgba(stack_byte(0x18 + 4), stack_byte(0x18 + 5), stack_byte(0x18 + 6), 0x04);
  EXPECT_EQ(got, (std::vector<Logged>{kSync, kcolor(0x10, rgba(1, 2, 3, stack_a(0))), kcolor(0x11, k1),
                                      tev_color(0x23, rgba(0x66, 0x66, 0x66, stack_a(6))), kInvalidate, kSync}))
      << "register 7 is never uploaded";
  EXPECT_EQ(upload({{6, 0, 7, 0, {0x77}}}), (std::vector<Logged>{kSync, kInvalidate, kSync}))
      << "but it counts for the calls around";
}

TEST(TUL_TExpSetReg, ComponentBytesOfEachValueType) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u32 ctype;
    std::vector<u8> r, g, b, a;
    u32 want;
  };
  // Floats are scaled by 255, cut and clamped: 0.5 gives 127.5 and so 127, 0.999 gives 254, and
  // NaN gives 0. Integers are clamped without scaling, so 300 gives 255.
  for (const Case& c : std::vector<Case>{
           {"f32: truncated, clamped", 3, f32s({1.0f}), f32s({0.5f}), f32s({-0.25f}), f32s({1.5f}),
            rgba(255, 127, 0, 255)},
           {"f32: NaN, huge, just below one", 3, f32s({nan}), f32s({1e10f}), f32s({0.999f}), f32s({-1e10f}),
            rgba(0, 255, 254, 0)},
           {"f64", 4, f64s({0.5}), f64s({2.0}), f64s({-1.0}), f64s({0.25}), rgba(127, 255, 0, 63)},
           {"u16: at most 255", 1, halves({300}), halves({200}), halves({255}), halves({256}),
            rgba(255, 200, 255, 255)},
           {"a word, signed", 2, words({0xFFFFFFFF}), words({0x100}), words({77}), words({0x80000000}),
            rgba(0, 255, 77, 0)},
           {"a byte", 0, {0x12}, {0x34}, {0x56}, {0x78}, rgba(0x12, 0x34, 0x56, 0x78)},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(upload({{6, c.ctype, 2, 0, c.r}, {6, c.ctype, 2, 1, c.g}, {6, c.ctype, 2, 2, c.b},
                      {6, c.ctype, 2, 3, c.a}}),
              (std::vector<Logged>{kSync, kcolor(0x12, c.want), kInvalidate, kSync}));
  }
  // A component number above 3 writes the alpha of a konst register.
  EXPECT_EQ(upload({{6, 0, 1, 0, {1}}, {6, 0, 1, 1, {2}}, {6, 0, 1, 2, {3}}, {6, 0, 1, 9, {4}}})[1],
            kcolor(0x11, rgba(1, 2, 3, 4)));
}

TEST(TUL_TExpSetReg, ThreeComponentsOfAColourConstant) {
  struct Case {
    const char* what;
    u32 ctype;
    std::vector<u8> value;
    u32 rgb;
  };
  // Words in a colour are read unsigned, so 0xFFFFFFFF gives 255 here where the scalar of the test
  // above gives 0. An f64 colour has ctype 5, an f64 scalar 4.
  for (const Case& c : std::vector<Case>{
           {"f32", 3, f32s({1.0f, 0.5f, 0.0f}), rgba(255, 127, 0, 0)},
           {"f64", 5, f64s({1.0, 0.25, -3.0}), rgba(255, 63, 0, 0)},
           {"u16", 1, halves({300, 5, 255}), rgba(255, 5, 255, 0)},
           {"words, unsigned", 2, words({0xFFFFFFFF, 200, 0x100}), rgba(255, 200, 255, 0)},
           {"bytes: the alpha kept", 0, {0x21, 0x43, 0x65, 0x87}, rgba(0x21, 0x43, 0x65, 0)},
       }) {
    SCOPED_TRACE(c.what);
    // Index 1 is the colour call, right after the first sync. The rgb values of the table end in a
    // zero byte, so the or puts the alpha 0xEE in place.
    EXPECT_EQ(upload({{1, c.ctype, 3, 0, c.value}, {6, 0, 3, 3, {0xEE}}})[1], kcolor(0x13, c.rgb | 0xEE));
    EXPECT_EQ(upload({{6, 0, 3, 3, {0xEE}}, {1, c.ctype, 3, 0, c.value}})[1], kcolor(0x13, c.rgb | 0xEE));
  }
}

TEST(TUL_TExpSetReg, StopsOnANodeThatIsNoConstant) {
  TevMachine m;
  m.nodes().tev(0x80600000);
  EXPECT_EQ(m.stop_of(at::TUL_TExpSetReg, {0x80600000}), texp_assert(1425, 0x80407A84));
}

TEST(TExpSetRegLockstep, FullyWrittenRegistersInBothModes) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  for (const u8 mode : msl_tests::kBothModes) {
    SCOPED_TRACE(mode);
    // The scope has to be open before the lockstep run. The denormal 1e-40f and the NaN are
    // expected to give 0 in either mode.
    msl_tests::FpModeScope scope(mode);
    TevLockstep l;
    // Registers 0, 1, 5 and 6 get all four components, so the result cannot depend on what the
    // stack held. One scalar gives register 5 its red, green and blue: 0.3 * 255 = 76.5, cut to
    // 76.
    const u32 head = put_list(l.nodes(), {{1, 3, 0, 0, f32s({0.75f, 1.25f, -0.5f})},
                                          {6, 3, 0, 3, f32s({nan})},
                                          {6, 4, 5, 0, f64s({0.3})},
                                          {6, 3, 5, 3, f32s({1e-40f})},
                                          {1, 5, 6, 0, f64s({0.1, 0.9, 1e300})},
                                          {6, 2, 6, 3, words({0x7FFFFFFF})},
                                          {6, 3, 1, 3, f32s({std::numeric_limits<f32>::infinity()})},
                                          {6, 3, 1, 0, f32s({-0.0f})},
                                          {6, 1, 1, 1, halves({100})},
                                          {6, 0, 1, 2, {9}}});
    l.check("upload", at::TUL_TExpSetReg, {head});
    EXPECT_EQ(l.log(), (std::vector<Logged>{kSync, kcolor(0x10, rgba(191, 255, 0, 0)), kcolor(0x11, rgba(0, 100, 9, 255)),
                                            tev_color(0x22, rgba(76, 76, 76, 0)),
                                            tev_color(0x23, rgba(25, 229, 255, 255)), kInvalidate, kSync}));
  }
}

}  // namespace
}  // namespace korv::game::sub10
