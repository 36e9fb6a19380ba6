// Polygon display: the vertex formats and arrays handed to GX with their
// one-entry caches, the shape-animation set-ups, the display method by cull
// mode and kind, the shape element readers and the display-list replay that
// writes each vertex to the GX FIFO.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"
#include "sub11_pobj.h"
#include "testing/fatal_text.h"

namespace korv::game::sub11_tests {
namespace {

using namespace pobj;
// Stack pointers recorded at stub calls are compared with this minus a byte count, such as kTop -
// 8 for TUL_ClearVtxDesc and kTop - 24 for setupArrayDesc. A changed frame size therefore fails a
// test even when the arguments are right.
constexpr u32 kTop = testing::kStackTop;

// Arguments are read from register 3 up, and n has to be the callee's real argument count, because
// a larger n would print whatever the next register happens to hold. The text must keep the same
// form as the strings built by clear, desc, array and fmt_of.
std::string gx(const testing::StubCall& c, u32 n) {
  std::string out = fmt::format("{:08X}(", c.target);
  for (u32 i = 0; i < n; ++i) out += fmt::format("{}{:X}", i ? ", " : "", c.arg(3 + i));
  return out + ")";
}

// The GX vertex calls a fixture saw, with their arguments.
std::vector<std::string> vertex_calls(const PobjFixture& f) {
  // The list covers the fixture's calls since it was built, in call order. Tests that call twice
  // therefore compare its size or cut off the earlier entries first.
  std::vector<std::string> out;
  for (const testing::StubCall& c : f.calls()) {
    if (c.target == a::GXClearVtxDesc) out.push_back(gx(c, 0));
    if (c.target == a::GXSetVtxDesc) out.push_back(gx(c, 2));
    if (c.target == a::GXSetArray) out.push_back(gx(c, 3));
    if (c.target == a::GXSetVtxAttrFmt) out.push_back(gx(c, 5));
  }
  return out;
}

std::string clear() { return fmt::format("{:08X}()", a::GXClearVtxDesc); }
std::string desc(u32 attr, u32 type) { return fmt::format("{:08X}({:X}, {:X})", a::GXSetVtxDesc, attr, type); }
std::string array(u32 attr, u32 base, u32 stride) {
  return fmt::format("{:08X}({:X}, {:X}, {:X})", a::GXSetArray, attr, base, stride);
}
// The leading 0 is the vertex format index, the first of the five arguments of GXSetVtxAttrFmt. A
// format set in another slot than 0 would not match.
std::string fmt_of(u32 attr, u32 count, u32 type, u32 frac) {
  return fmt::format("{:08X}(0, {:X}, {:X}, {:X}, {:X})", a::GXSetVtxAttrFmt, attr, count, type, frac);
}

struct VtxFixture : PobjFixture {
  // The stubs record the four GX calls, so what the unit asks of GX can be read back from the call
  // list.
  VtxFixture() { stub_all({a::GXClearVtxDesc, a::GXSetVtxDesc, a::GXSetVtxAttrFmt, a::GXSetArray}); }
};

// ---- vertex formats and arrays -----------------------------------------------------

TEST(PObjClearVtxDesc, ClearsTheDescriptorThenForgetsBothCachedLists) {
  VtxFixture f;
  // Both caches start non-zero, so the two stored zeros below are a real change of state and not
  // the value already there.
  f.set_u32(prev_vtxdesclist_array, 0x806A0000);
  f.set_u32(prev_vtxdesc, 0x806B0000);
  const auto log = f.call(TUL_ClearVtxDesc);
  EXPECT_EQ(vertex_calls(f), (std::vector<std::string>{clear()}));
  EXPECT_EQ(stores_off_stack(log),
            (std::vector<std::string>{store(prev_vtxdesclist_array, 0), store(prev_vtxdesc, 0)}));
  EXPECT_EQ(f.calls()[0].sp, kTop - 8);
}

TEST(PObjSetupArrayDesc, GivesGXTheArrayOfEveryIndexedAttributeOncePerList) {
  VtxFixture f;
  // Input type 1 is direct data and gets no array, which drops attributes 10 and 0. Type 0 on
  // attribute 11 still gets one. The stride is the low byte of its field: 0x0104 gives 4 and
  // 0xFF08 gives 8.
  const u32 list = f.vtxdescs({{9, 3, 1, 4, 0, 0x0104, 0x806C0000},
                               {10, 1, 0, 3, 14, 0x0006, 0x806C1000},
                               {0, 1, 0, 0, 0, 0, 0},
                               {13, 2, 1, 3, 8, 0xFF08, 0x806C2000},
                               {11, 0, 1, 5, 0, 0x0004, 0x806C3000}});
  const auto log = f.call_with(setupArrayDesc, {list});
  const std::vector<std::string> arrays = {array(9, 0x806C0000, 4), array(13, 0x806C2000, 8),
                                           array(11, 0x806C3000, 4)};
  EXPECT_EQ(vertex_calls(f), arrays);
  // The single store off the stack is the list's address. The cache is keyed by that address, not
  // by the list's contents.
  EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{store(prev_vtxdesclist_array, list)}));
  EXPECT_EQ(f.calls()[0].sp, kTop - 24);
  // The same list again: nothing; after the caches are cleared: all again.
  f.call_with(setupArrayDesc, {list});
  // The count is still the three calls of the first pass, so the second pass made none.
  EXPECT_EQ(vertex_calls(f).size(), 3u);
  f.call(TUL_ClearVtxDesc);
  f.call_with(setupArrayDesc, {list});
  auto again = vertex_calls(f);
  // The first four entries are the three arrays of the first pass and the one clear, which leaves
  // the arrays that were sent again.
  again.erase(again.begin(), again.begin() + 4);
  EXPECT_EQ(again, arrays);
  // An empty list makes no call and is cached.
  const u32 empty = f.vtxdescs({});
  const std::size_t before = f.calls().size();
  EXPECT_EQ(stores_off_stack(f.call_with(setupArrayDesc, {empty})),
            (std::vector<std::string>{store(prev_vtxdesclist_array, empty)}));
  EXPECT_EQ(f.calls().size(), before);
}

TEST(PObjSetupVtxDesc, ClearsAndDescribesEveryAttributeWithAFormatAbove8OncePerList) {
  VtxFixture f;
  // Attributes 0 and 8 get a descriptor but no format, and 9 is the first that gets both. The
  // fraction 0xC8 of attribute 13 shows that the byte is handed on whole, without being masked to
  // a shorter field.
  const u32 list = f.vtxdescs({{0, 1, 0, 0, 0, 0, 0},
                               {8, 1, 0, 0, 0, 0, 0},
                               {9, 3, 1, 4, 0, 0x000C, 0x806C0000},
                               {10, 2, 0, 3, 14, 0x0006, 0x806C1000},
                               {13, 1, 1, 3, 0xC8, 0x0004, 0}});
  // Two polygons share one descriptor list, which tells a cache keyed by the list from one keyed
  // by the polygon.
  const u32 p1 = f.polygon(tulPObj, 0, 0, list), p2 = f.polygon(tulPObj, 0, 0, list);
  const auto log = f.call_with(setupVtxDesc, {p1});
  const std::vector<std::string> expected = {clear(),          desc(0, 1),           desc(8, 1),
                                             desc(9, 3),       fmt_of(9, 1, 4, 0),   desc(10, 2),
                                             fmt_of(10, 0, 3, 14), desc(13, 1),      fmt_of(13, 1, 3, 0xC8)};
  EXPECT_EQ(vertex_calls(f), expected);
  EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{store(prev_vtxdesc, list)}));
  EXPECT_EQ(f.calls()[0].sp, kTop - 24);
  f.call_with(setupVtxDesc, {p2});
  EXPECT_EQ(vertex_calls(f).size(), expected.size()) << "a second polygon of the same list";
  const u32 empty = f.vtxdescs({});
  const u32 p3 = f.polygon(tulPObj, 0, 0, empty);
  f.call_with(setupVtxDesc, {p3});
  f.call_with(setupVtxDesc, {p3});
  // The first call with the empty list differs from the cached one and so clears once. The second
  // finds the list cached and does nothing, which adds one call in total.
  EXPECT_EQ(vertex_calls(f).size(), expected.size() + 1) << "one clear for a list of only the end";
  EXPECT_EQ(f.word(prev_vtxdesc), empty);
}

TEST(PObjShapeAnimSetUps, PositionsNormalsAndTriplesBecomeDirectSinglesWithoutTheCaches) {
  VtxFixture f;
  f.set_u32(prev_vtxdesclist_array, 0x806A0000);
  f.set_u32(prev_vtxdesc, 0x806B0000);
  // Attributes 9, 10 and 25 are the blended ones and lose their arrays, since their data will be
  // written directly. Attribute 13 is direct already. That leaves 11 and 41 as the two that still
  // need an array.
  const u32 list = f.vtxdescs({{0, 1, 0, 0, 0, 0, 0},
                               {9, 3, 1, 3, 8, 0x0006, 0x806C0000},
                               {10, 2, 0, 1, 6, 0x0003, 0x806C1000},
                               {25, 3, 1, 3, 14, 0x0012, 0x806C2000},
                               {11, 2, 1, 5, 0, 0x0104, 0x806C3000},
                               {13, 1, 1, 3, 7, 0x0004, 0x806C4000},
                               {41, 3, 1, 2, 3, 0x0008, 0x806C5000}});
  auto log = f.call_with(setupShapeAnimArrayDesc, {list});
  const std::vector<std::string> arrays = {array(11, 0x806C3000, 4), array(41, 0x806C5000, 8)};
  EXPECT_EQ(vertex_calls(f), arrays);
  // Zero is stored in place of the list's address. The next setupArrayDesc then cannot take this
  // partial set of arrays for a complete one and skip its work.
  EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{store(prev_vtxdesclist_array, 0)}));
  f.call_with(setupShapeAnimArrayDesc, {list});
  EXPECT_EQ(vertex_calls(f).size(), 4u) << "no cache test";
  const u32 p = f.polygon(tulPObj, 0x1000, 0, list);
  // Four array calls are already recorded by now, and they are cut off below so that the
  // comparison sees the vertex descriptor set-up alone.
  const std::size_t before = vertex_calls(f).size();
  log = f.call_with(setupShapeAnimVtxDesc, {p});
  auto calls = vertex_calls(f);
  calls.erase(calls.begin(), calls.begin() + long(before));
  // A blended attribute keeps its component count but becomes direct, single precision and without
  // fraction. Row {9, 3, 1, 3, 8} turns into desc(9, 1) and fmt_of(9, 1, 4, 0), while attribute 13
  // keeps its type 3 and fraction 7.
  EXPECT_EQ(calls, (std::vector<std::string>{clear(), desc(0, 1), desc(9, 1), fmt_of(9, 1, 4, 0), desc(10, 1),
                                             fmt_of(10, 0, 4, 0), desc(25, 1), fmt_of(25, 1, 4, 0), desc(11, 2),
                                             fmt_of(11, 1, 5, 0), desc(13, 1), fmt_of(13, 1, 3, 7), desc(41, 3),
                                             fmt_of(41, 1, 2, 3)}));
  // A return offset is the link register at the call less the function's start, so it names the
  // call site. Three sites describe attributes here, and the order of offsets shows which branch
  // each row of the list took.
  EXPECT_EQ(testing::return_offsets(f, setupShapeAnimVtxDesc, a::GXSetVtxDesc),
            (std::vector<u32>{16, 20, 20, 20, 28, 28, 28}))
      << "an attribute up to 8, the direct ones, then the others";
  EXPECT_EQ(testing::return_offsets(f, setupShapeAnimVtxDesc, a::GXSetVtxAttrFmt),
            (std::vector<u32>{24, 24, 24, 32, 32, 32}));
  EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{store(prev_vtxdesc, 0)}));
}

// ---- the display method --------------------------------------------------------------

TEST(PObjDisp, SetsTheCullModeHasTheClassSetUpItsMatricesAndDrawsByKind) {
  struct Case {
    const char* name;
    u16 flags;
    // The cull mode follows the top two flag bits: 0x4000 gives 1, 0x8000 gives 2 and neither
    // gives 0. With both set the polygon is not drawn.
    int cull;  // -1: nothing at all
    bool shape;
  };
  // The kind is flags & 0x3000, and only 0x1000 takes the shape path. For 0x9003 the top bits give
  // cull 2 and the kind bits give a shape set. In 0x8ABC the lower bits are noise that must change
  // nothing.
  const Case cases[] = {
      {"no culling", 0x0000, 0, false},      {"cull 1", 0x4000, 1, false},
      {"cull 2", 0x8ABC, 2, false},          {"not drawn", 0xC000, -1, false},
      {"not drawn, shape set", 0xD000, -1, false}, {"shape set", 0x1000, 0, true},
      {"shape set, cull 2", 0x9003, 2, true}, {"envelope", 0x6000, 1, false},
      {"no binding", 0x3000, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PobjFixture f;
    constexpr u32 kSetupSlot = 0x80510700;
    // The class's slot at 0x40 holds an address of its own, so the expected target list proves
    // that the matrix set-up is reached through the class and not by a direct call of
    // PObjSetupMtx.
    const u32 cls = f.make_class({{0x40, kSetupSlot}}, 0x48);
    f.stub_all({a::TUL_StateSetCullMode, setupArrayDesc, setupVtxDesc, a::GXCallDisplayList, setupShapeAnimArrayDesc,
                setupShapeAnimVtxDesc, drawShapeAnim});
    // The block count 0x8003 has its top bit set on purpose. Read as a signed halfword it would
    // give a negative length, while the expected one is 0x8003 * 32 = 0x100060 bytes.
    const u32 p = f.polygon(cls, c.flags, 0x806A0000, 0x806B0000, 0x806C0000, 0x8003);
    f.call_with(TUL_PObjDisp, {p, 0x806E0000, 0x806E1000, 0x04000000});
    if (c.cull < 0) {
      // The hidden polygon returns before the cull mode is set, so neither GX state nor the
      // matrices are touched, whatever its kind.
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    const std::vector<u32> expected =
        c.shape ? std::vector<u32>{a::TUL_StateSetCullMode, kSetupSlot, setupShapeAnimArrayDesc, setupShapeAnimVtxDesc,
                                   drawShapeAnim}
                : std::vector<u32>{a::TUL_StateSetCullMode, kSetupSlot, setupArrayDesc, setupVtxDesc,
                                   a::GXCallDisplayList};
    ASSERT_EQ(f.targets(), expected);
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), u32(c.cull));
    // The class's method gets the same four arguments that the display method was called with,
    // including the mode bits in the last one.
    EXPECT_EQ((std::vector<u32>{calls[1].arg(3), calls[1].arg(4), calls[1].arg(5), calls[1].arg(6)}),
              (std::vector<u32>{p, 0x806E0000, 0x806E1000, 0x04000000}));
    // The array set-up takes the descriptor list itself while the vertex set-up takes the polygon,
    // so the two arguments differ although both calls work from the same list.
    EXPECT_EQ(calls[2].arg(3), 0x806B0000u);
    EXPECT_EQ(calls[3].arg(3), p);
    if (c.shape) {
      EXPECT_EQ(calls[4].arg(3), p);
    } else {
      EXPECT_EQ(calls[4].arg(3), 0x806C0000u);
      EXPECT_EQ(calls[4].arg(4), 0x8003u * 32);
    }
    for (const testing::StubCall& call : calls) EXPECT_EQ(call.sp, kTop - 40);
  }
}

TEST(PObjDisp, AShapeSetPolygonWithoutSetAsserts) {
  PobjFixture f;
  const u32 cls = f.make_class({{0x40, 0x80510700}}, 0x48);
  f.stub_all({a::TUL_StateSetCullMode, setupShapeAnimArrayDesc, setupShapeAnimVtxDesc, drawShapeAnim});
  // The payload is null here. The stop comes before drawShapeAnim, which the empty call list at
  // the end confirms.
  const u32 p = f.polygon(cls, 0x1000, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_PObjDisp, {p, 0, 0, 0}); }),
            assert_text(kFile, 1969, 0x804066D0));
  EXPECT_TRUE(f.calls_to(drawShapeAnim).empty());
}

// ---- the shape element readers -------------------------------------------------------

struct Reader {
  const char* name;
  u32 fn;
  // The table holds one index list per shape, and desc locates the vertex descriptor that tells
  // how to read the elements.
  u32 table, desc;  // offsets in the shape set
  u32 components;
  u32 count_ok;     // the component count the reader accepts
  // The line numbers and the message address are what the two stops report. The frame is the
  // reader's stack use in bytes, checked at its memcpy call.
  u32 count_line, type_line, type_message, frame;
};

// The normal and the triple readers use the same table and descriptor fields, 0x18 and 0x14, and
// both accept component count 0. They differ in the attribute and in writing 3 or 9 components.
const Reader kReaders[] = {
    {"vertex", get_shape_vertex_xyz, 0x0C, 0x08, 3, 1, 1102, 1145, 0x804064EC, 104},
    {"normal", get_shape_normal_xyz, 0x18, 0x14, 3, 0, 1165, 1208, 0x80406538, 104},
    {"normal, binormal, tangent", get_shape_nbt_xyz, 0x18, 0x14, 9, 0, 1230, 1261, 0x80406538, 192},
};

// These are indexed in step with kReaders, so a reader added or moved there needs the same change
// here.
constexpr u32 kCountMessage[] = {0x804064BC, 0x80406508, 0x80406508};

// A shape set with one descriptor for the reader: shape `s` has its own
// index list at the table entry s.
struct ShapeData {
  u32 set, descriptor, array;
};

ShapeData shape_data(PobjFixture& f, const Reader& r, u32 input_type, u32 count, u32 type, u8 frac, u16 stride,
                     const std::vector<u8>& indices, const std::vector<u8>& elements, u32 shape = 1) {
  // Two chains are built from the set: one through the table and the shape's index list to an
  // element number, the other through the descriptor to the element array. A reader needs both to
  // find its bytes.
  ShapeData d;
  d.set = f.alloc(36);
  d.descriptor = f.vtxdescs({{r.fn == get_shape_nbt_xyz ? 25u : r.fn == get_shape_normal_xyz ? 10u : 9u,
                              input_type, count, type, frac, stride, 0}});
  d.array = f.alloc(u32(elements.size()) + 64);
  f.set_bytes(d.array, elements);
  // The array address is the last word of the 24-byte descriptor, at 0x14. It is filled in
  // afterwards because the row above was written with 0.
  f.set_u32(d.descriptor + 0x14, d.array);
  const u32 list = f.alloc(u32(indices.size()) + 8);
  f.set_bytes(list, indices);
  const u32 table = f.alloc(16);
  // Shape numbers select a word of the table, so shape 1 is at table + 4. The other entries get no
  // list, and a reader that took the wrong shape would not find these indices.
  f.set_u32(table + 4 * shape, list);
  f.set_u32(d.set + r.table, table);
  f.set_u32(d.set + r.desc, d.descriptor);
  return d;
}

// The words are returned as raw bits and not as floats, because a NaN would never compare equal
// and -0.0 would pass for 0.0.
std::vector<u32> singles_at(PobjFixture& f, u32 addr, u32 n) {
  std::vector<u32> out;
  for (u32 i = 0; i < n; ++i) out.push_back(f.word(addr + 4 * i));
  return out;
}

TEST(ShapeElementReaders, ConvertFixedPointComponentsExactlyAndDivideByTwoToTheFraction) {
  struct Case {
    const char* name;
    u32 input_type, type;
    u8 frac;
    std::vector<u8> indices;  // position 2 names element 1
    std::vector<u8> element;  // the bytes of element 1 (9 components at most)
    std::vector<f32> expected;
  };
  // The divisor is 1 shifted left by the fraction, as a signed word. A shift of 31 gives -2^31, so
  // 1 becomes -2^-31 and 0 becomes -0.0. A PowerPC shift by 0x21 gives 0, so 1 becomes infinity,
  // -1 becomes minus infinity and 0 becomes a NaN.
  const f32 inf = INFINITY;
  // Input type 3 reads two-byte indices, and the rows of types 1 and 2 read one-byte ones. In the
  // first row 0x0100 is 256, and 256 / 2^8 gives 1.0, while 0xFF00 is -256 and gives -1.0.
  const Case cases[] = {
      {"s16, 8 fraction bits", 2, 3, 8, {0, 0, 1}, {0x01, 0x00, 0xFF, 0x00, 0x00, 0x80, 0x7F, 0xFF, 0x80, 0x00, 0x00, 0x01,
                                                  0x12, 0x34, 0xFE, 0xDC, 0x00, 0x02},
       {1.0f, -1.0f, 0.5f, 32767.0f / 256, -128.0f, 1.0f / 256, f32(0x1234) / 256, -f32(0x0124) / 256, 2.0f / 256}},
      {"u16, 16-bit indices", 3, 2, 15, {0, 0, 0, 0, 0, 1}, {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x01, 0, 1, 0, 2, 0, 3, 0, 4,
                                                          0, 5, 0, 6},
       {65535.0f / 32768, 1.0f, 1.0f / 32768, 1.0f / 32768, 2.0f / 32768, 3.0f / 32768, 4.0f / 32768, 5.0f / 32768,
        6.0f / 32768}},
      {"u8, no fraction", 2, 0, 0, {0, 0, 1}, {0xFF, 0x00, 0x80, 1, 2, 3, 4, 5, 6}, {255, 0, 128, 1, 2, 3, 4, 5, 6}},
      {"s8, 6 fraction bits", 1, 1, 6, {0, 0, 1}, {0x80, 0x7F, 0xFF, 0x40, 0xC0, 1, 2, 3, 4},
       {-2.0f, 127.0f / 64, -1.0f / 64, 1.0f, -1.0f, 1.0f / 64, 2.0f / 64, 3.0f / 64, 4.0f / 64}},
      {"fraction 31: a negative scale", 2, 0, 31, {0, 0, 1}, {1, 2, 0, 4, 5, 6, 7, 8, 9},
       {-0x1p-31f, -0x1p-30f, -0.0f, -0x1p-29f, -5 * 0x1p-31f, -6 * 0x1p-31f, -7 * 0x1p-31f, -0x1p-28f, -9 * 0x1p-31f}},
      {"fraction with bit 0x20: a zero scale", 2, 3, 0x21, {0, 0, 1}, {0x00, 0x01, 0xFF, 0xFF, 0x00, 0x00, 0, 1, 0, 1,
                                                                   0, 1, 0, 1, 0, 1, 0, 1},
       {inf, -inf, std::bit_cast<f32>(u32(0x7FC00000)), inf, inf, inf, inf, inf, inf}},
  };
  for (const Reader& r : kReaders) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{}: {}", r.name, c.name));
      PobjFixture f;
      // Component types 0 and 1 take one byte and types 2 and 3 take two, so a three-component s16
      // element has a stride of 6 and a triple one of 18.
      const u32 size = c.type >= 2 ? 2 : 1;
      // Element 0 is filled with 0xAA, so a reader that ignored the index or the stride would
      // produce visibly different numbers.
      std::vector<u8> elements(size * r.components, 0xAA);  // element 0: not read
      elements.insert(elements.end(), c.element.begin(), c.element.begin() + size * r.components);
      const ShapeData d = shape_data(f, r, c.input_type, r.count_ok, c.type, c.frac, u16(size * r.components),
                                     c.indices, elements);
      const u32 out = f.alloc(40);
      // The arguments are the set, the shape, the position in its index list and the output
      // address. Position 2 leads to element 1 through the list.
      f.call_with(r.fn, {d.set, 1, 2, out});
      std::vector<u32> expected;
      for (u32 i = 0; i < r.components; ++i) expected.push_back(std::bit_cast<u32>(c.expected[i]));
      EXPECT_EQ(singles_at(f, out, r.components), expected);
      EXPECT_EQ(f.word(out + 4 * r.components), 0u) << "no more components";
    }
  }
}

TEST(ShapeElementReaders, SingleComponentsAreCopiedWithMemcpy) {
  for (const Reader& r : kReaders) {
    SCOPED_TRACE(r.name);
    PobjFixture f;
    f.stub(a::memcpy);
    // A fraction of 9 is given and must have no effect on singles. The stride 0x40 is larger than
    // any element, so the source address proves that the stride is used: element 3 lies at array +
    // 0xC0.
    const ShapeData d = shape_data(f, r, 2, r.count_ok, 4, 9, 0x40, {0, 0, 0, 3}, std::vector<u8>(0x100, 0));
    const u32 out = f.alloc(40);
    f.call_with(r.fn, {d.set, 1, 3, out});
    const auto copies = f.calls_to(a::memcpy);
    ASSERT_EQ(copies.size(), 1u);
    // The length is 12 bytes for a vertex or a normal and 36 for a triple, copied in one call.
    EXPECT_EQ((std::vector<u32>{copies[0].arg(3), copies[0].arg(4), copies[0].arg(5)}),
              (std::vector<u32>{out, d.array + 3 * 0x40, 4 * r.components}));
    EXPECT_EQ(copies[0].sp, kTop - r.frame);
  }
}

TEST(ShapeElementReaders, AWrongComponentCountAssertsAndAnUnknownTypeStops) {
  for (u32 i = 0; i < 3; ++i) {
    const Reader& r = kReaders[i];
    SCOPED_TRACE(r.name);
    {
      PobjFixture f;
      // Flipping the lowest bit turns the accepted count into the other one of 0 and 1, which
      // gives each reader the count it must refuse.
      const ShapeData d = shape_data(f, r, 2, r.count_ok ^ 1, 0, 0, 9, {0, 0}, std::vector<u8>(32, 0));
      EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(r.fn, {d.set, 1, 1, f.alloc(40)}); }),
                assert_text(kFile, r.count_line, kCountMessage[i]));
    }
    PobjFixture f;
    // Type 5 is the first past single precision, which is type 4. The count is valid here, so the
    // reader gets as far as its choice by type.
    const ShapeData d = shape_data(f, r, 2, r.count_ok, 5, 0, 9, {0, 0}, std::vector<u8>(32, 0));
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(r.fn, {d.set, 1, 1, f.alloc(40)}); }),
              vozaz_text(kFile, r.type_line, r.type_message));
  }
  // The triple reader wants attribute 25 and asks before reading the index.
  PobjFixture f;
  const ShapeData d = shape_data(f, kReaders[2], 2, 0, 0, 0, 9, {0, 0}, std::vector<u8>(32, 0));
  // The descriptor was built with 25 for this reader. Changing it to 10 leaves everything else
  // valid, so the attribute is the sole reason to stop.
  f.set_u32(d.descriptor, 10);
  f.set_u32(f.word(d.set + 0x18) + 4, 0);  // an index read would fail on the null list
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(get_shape_nbt_xyz, {d.set, 1, 1, f.alloc(40)}); }),
            assert_text(kFile, 1221, 0x80406550));
}

// ---- the display-list replay -------------------------------------------------------------

std::string fifo8(u32 v) { return fmt::format("write {:08X} 1 {:X}", kFifo, v & 0xFF); }
// A log line holds the port address, the width in bytes and the value. The value is cut to that
// width, so the width is checked as well as the bits.
std::string fifo16(u32 v) { return fmt::format("write {:08X} 2 {:X}", kFifo, v & 0xFFFF); }
std::string fifo32(u32 v) { return fmt::format("write {:08X} 4 {:X}", kFifo, v); }

struct Replay : PobjFixture {
  u32 vbuf = 0, nbuf = 0;
  Replay() {
    stub(a::GXBegin);
    stub(a::OSReport);
    vbuf = alloc(12 * 300);
    nbuf = alloc(12 * 300);
    // Each word of both buffers is different, with 0x3F in the top byte for positions and 0xBF for
    // normals. A FIFO write therefore identifies its buffer, vector and component.
    for (u32 i = 0; i < 3 * 300; ++i) {
      set_u32(vbuf + 4 * i, 0x3F000000 + i);
      set_u32(nbuf + 4 * i, 0xBF000000 + i);
    }
  }
  u32 polygon_of(u32 vtxdesc, const std::vector<u8>& list, u16 blocks) {
    // The extra 64 bytes keep the walk inside the allocation when the list is shorter than its
    // size in 32-byte blocks.
    const u32 dl = alloc(u32(list.size()) + 64);
    set_bytes(dl, list);
    return polygon(tulPObj, 0x1000, 0x806A0000, vtxdesc, dl, blocks);
  }
  // A vector is three singles, so index 5 starts at byte 60 of its buffer.
  std::vector<std::string> triple(u32 buf, u32 index) {
    return {fifo32(word(buf + 12 * index)), fifo32(word(buf + 12 * index + 4)), fifo32(word(buf + 12 * index + 8))};
  }
};

std::vector<std::string> operator+(std::vector<std::string> x, const std::vector<std::string>& y) {
  x.insert(x.end(), y.begin(), y.end());
  return x;
}

TEST(InterpretShapeAnimDisplayList, SendsEachVertexWithBlendedPositionsAndNormalsAndCopiedBytes) {
  Replay f;
  const u32 vd = f.vtxdescs({{0, 1, 0, 0, 0, 0, 0}, {9, 2, 1, 4, 0, 0, 0}, {10, 3, 0, 4, 0, 0, 0},
                             {13, 2, 1, 3, 0, 0, 0}});
  // Two quads' worth of a triangle list: command 0x90 (format 0), 2 vertices,
  // then a 0x98 command of 1 vertex, then the zero padding.
  const std::vector<u8> list = {0x90, 0x00, 0x02,
                                0x07, 0x05, 0x01, 0x02, 0x33,
                                0x08, 0x06, 0x00, 0x07, 0x44,
                                0x9B, 0x00, 0x01,
                                0x09, 0xFF, 0x00, 0xFF, 0x55};
  // A vertex takes 1 + 1 + 2 + 1 = 5 bytes, so the two commands with their vertices fill 21 of the
  // 32 bytes in the one block. The next byte is zero and ends the walk.
  const u32 p = f.polygon_of(vd, list, 1);
  f.call_with(interpretShapeAnimDisplayList, {p, f.vbuf, f.nbuf});
  const auto begins = f.calls_to(a::GXBegin);
  ASSERT_EQ(begins.size(), 2u);
  EXPECT_EQ((std::vector<u32>{begins[0].arg(3), begins[0].arg(4), begins[0].arg(5)}), (std::vector<u32>{0x90, 0, 2}));
  // The command byte splits into the primitive in its upper five bits and the vertex format in its
  // lower three: 0x9B gives 0x98 and 3.
  EXPECT_EQ((std::vector<u32>{begins[1].arg(3), begins[1].arg(4), begins[1].arg(5)}), (std::vector<u32>{0x98, 3, 1}));
  EXPECT_EQ(begins[0].sp, kTop - 96);
  // Indices never reach the FIFO for blended attributes; the vectors they select do. The bytes
  // 0x01, 0x02 form the 16-bit normal index 0x102, while the first and the last byte of a vertex
  // pass through unchanged.
  const auto expected = std::vector<std::string>{fifo8(0x07)} + f.triple(f.vbuf, 5) + f.triple(f.nbuf, 0x102) +
                        std::vector<std::string>{fifo8(0x33), fifo8(0x08)} + f.triple(f.vbuf, 6) +
                        f.triple(f.nbuf, 0x07) + std::vector<std::string>{fifo8(0x44), fifo8(0x09)} +
                        f.triple(f.vbuf, 0xFF) + f.triple(f.nbuf, 0xFF) + std::vector<std::string>{fifo8(0x55)};
  EXPECT_EQ(f.mmio_log, expected);
  EXPECT_TRUE(f.calls_to(a::OSReport).empty());
}

TEST(InterpretShapeAnimDisplayList, ColoursTexCoordsAndTriplesByInputAndComponentType) {
  struct Case {
    const char* name;
    std::array<u32, 7> attr;
    std::vector<u8> bytes;  // of one vertex
    // The expected writes come from a function of the fixture because triples are read from its
    // normal buffer, which exists only once the case runs.
    std::vector<std::string> (*fifo)(Replay&);
  };
  const Case cases[] = {
      {"colour, 16-bit index", {11, 3, 1, 5, 0, 0, 0}, {0x12, 0x34}, [](Replay&) {
         return std::vector<std::string>{fifo16(0x1234)};
       }},
      {"colour, 8-bit index", {12, 2, 1, 5, 0, 0, 0}, {0x12}, [](Replay&) { return std::vector<std::string>{fifo8(0x12)}; }},
      {"direct colour, 16 bits (type 0)", {11, 1, 1, 0, 0, 0, 0}, {0xAB, 0xCD}, [](Replay&) {
         return std::vector<std::string>{fifo16(0xABCD)};
       }},
      {"direct colour, 16 bits (type 3)", {11, 1, 1, 3, 0, 0, 0}, {0xAB, 0xCD}, [](Replay&) {
         // Types 0 and 3 send their two bytes as one 16-bit write, while the three-byte and
         // four-byte colours go out byte by byte.
         return std::vector<std::string>{fifo16(0xABCD)};
       }},
      {"direct colour, 3 bytes (type 1)", {11, 1, 1, 1, 0, 0, 0}, {1, 2, 3}, [](Replay&) {
         return std::vector<std::string>{fifo8(1), fifo8(2), fifo8(3)};
       }},
      {"direct colour, 3 bytes (type 4)", {12, 0, 1, 4, 0, 0, 0}, {1, 2, 3}, [](Replay&) {
         return std::vector<std::string>{fifo8(1), fifo8(2), fifo8(3)};
       }},
      {"direct colour, 4 bytes (type 5)", {11, 1, 1, 5, 0, 0, 0}, {1, 2, 3, 4}, [](Replay&) {
         return std::vector<std::string>{fifo8(1), fifo8(2), fifo8(3), fifo8(4)};
       }},
      {"direct colour of type 6: nothing", {11, 1, 1, 6, 0, 0, 0}, {7}, [](Replay&) {
         // Nothing is written for this type, yet one byte of the list is still passed over, as the
         // neighbouring attribute after it must come out right.
         return std::vector<std::string>{};
       }},
      {"texture coordinate, 16-bit index", {20, 3, 1, 3, 0, 0, 0}, {0xBE, 0xEF}, [](Replay&) {
         return std::vector<std::string>{fifo16(0xBEEF)};
       }},
      {"texture coordinate, other", {13, 1, 1, 3, 0, 0, 0}, {0x42}, [](Replay&) {
         return std::vector<std::string>{fifo8(0x42)};
       }},
      {"triples at index 21846 wrap", {25, 3, 1, 4, 0, 0, 0}, {0x55, 0x56}, [](Replay& f) {
         // The vector index is three times the triple index kept to 16 bits: 3 * 21846 = 65538,
         // which wraps to 2. The triple is then the vectors 2, 3 and 4.
         return f.triple(f.nbuf, 2) + f.triple(f.nbuf, 3) + f.triple(f.nbuf, 4);
       }},
      {"triples, 8-bit index", {25, 2, 1, 4, 0, 0, 0}, {0x03}, [](Replay& f) {
         return f.triple(f.nbuf, 9) + f.triple(f.nbuf, 10) + f.triple(f.nbuf, 11);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replay f;
    // The attribute under test stands between two one-byte attributes. If it used too few or too
    // many bytes, the closing 0xB0 and the start of the second vertex would come out shifted.
    const u32 vd = f.vtxdescs({{0, 1, 0, 0, 0, 0, 0}, c.attr, {0, 1, 0, 0, 0, 0, 0}});
    std::vector<u8> list = {0x80, 0x00, 0x02};
    for (u32 v = 0; v < 2; ++v) {
      list.push_back(u8(0xA0 + v));
      list.insert(list.end(), c.bytes.begin(), c.bytes.end());
      list.push_back(u8(0xB0 + v));
    }
    f.call_with(interpretShapeAnimDisplayList, {f.polygon_of(vd, list, 1), f.vbuf, f.nbuf});
    std::vector<std::string> expected;
    for (u32 v = 0; v < 2; ++v)
      expected = expected + std::vector<std::string>{fifo8(0xA0 + v)} + c.fifo(f) +
                 std::vector<std::string>{fifo8(0xB0 + v)};
    EXPECT_EQ(f.mmio_log, expected);
  }
}

TEST(InterpretShapeAnimDisplayList, AnUnknownAttributeIsReportedAndSkippedWithItsSecondByte) {
  for (const u32 type : {2u, 3u}) {
    SCOPED_TRACE(fmt::format("input type {}", type));
    Replay f;
    const u32 vd = f.vtxdescs({{30, type, 1, 4, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}});
    std::vector<u8> list = {0x80, 0x00, 0x01, 0x11};
    // A 16-bit input type carries a second byte, and both must be passed over for the 0x33 of the
    // next attribute to be found.
    if (type == 3) list.push_back(0x22);
    list.push_back(0x33);
    // A PowerPC variadic call tells in a condition register bit whether it passes floating-point
    // arguments. With the whole register set beforehand, the last check holds only if the unit
    // clears that bit before calling OSReport.
    f.cpu().regs.cr = 0xFFFFFFFF;
    f.call_with(interpretShapeAnimDisplayList, {f.polygon_of(vd, list, 1), f.vbuf, f.nbuf});
    EXPECT_EQ(f.mmio_log, (std::vector<std::string>{fifo8(0x33)}));
    const auto reports = f.calls_to(a::OSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), 0x8040657Cu);
    EXPECT_EQ(reports[0].arg(4), 30u);
    EXPECT_FALSE(reports[0].float_args());
  }
}

TEST(InterpretShapeAnimDisplayList, TheWalkEndsAtACommandBelow8OrWhenTheNextCommandWouldPassTheSize) {
  struct Case {
    const char* name;
    std::vector<u8> list;
    u16 blocks;
    u32 begins;
  };
  // The byte that ends the walk is followed by more data in the first two rows, so a walk that
  // went on would show a second GXBegin. With 0 blocks the size is 0, and not even the first
  // command is read.
  const Case cases[] = {
      {"a zero byte after the last command", {0x80, 0, 1, 0x01, 0x00, 0x80, 0, 1, 0x02}, 1, 1},
      {"command 7 ends it", {0x80, 0, 1, 0x01, 0x07, 0, 1, 0x02}, 1, 1},
      {"command 8 does not", {0x80, 0, 1, 0x01, 0x08, 0, 1, 0x02}, 1, 2},
      {"no room for a command: done + 3 reaches the size", std::vector<u8>(0), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replay f;
    const u32 vd = f.vtxdescs({{0, 1, 0, 0, 0, 0, 0}});
    f.call_with(interpretShapeAnimDisplayList, {f.polygon_of(vd, c.list, c.blocks), f.vbuf, f.nbuf});
    EXPECT_EQ(f.calls_to(a::GXBegin).size(), c.begins);
  }
  // A command whose three bytes end at the size is still read; one past it is not.
  for (const u32 start : {28u, 29u}) {
    // The walk goes on while the command's offset plus 3 is below the size of 32. At 28 the sum is
    // 31 and the second command is read; at 29 it is 32 and the walk ends.
    SCOPED_TRACE(fmt::format("second command at {}", start));
    Replay f;
    const u32 vd = f.vtxdescs({{0, 1, 0, 0, 0, 0, 0}});
    std::vector<u8> list(64, 0);
    list[0] = 0x80;
    list[1] = 0;
    list[2] = u8(start - 3);  // start - 3 vertices of one byte each
    for (u32 i = 3; i < start; ++i) list[i] = u8(i);
    // The bytes after this command are zero, so it has no vertices, but GXBegin is still called
    // for it and can be counted.
    list[start] = 0x88;
    f.call_with(interpretShapeAnimDisplayList, {f.polygon_of(vd, list, 1), f.vbuf, f.nbuf});
    EXPECT_EQ(f.calls_to(a::GXBegin).size(), start + 3 < 32 ? 2u : 1u);
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests
