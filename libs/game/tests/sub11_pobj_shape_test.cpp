// The shape blend of shape-set polygons: its work buffers and capacity
// checks, the calls of its two modes, and its floating-point passes in
// lockstep with its guest code in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub11_pobj.h"
#include "testing/fatal_text.h"

// Builds small shape sets in guest memory and runs drawShapeAnim on them in two ways. The
// DrawShapeAnim tests go through DrawFixture, whose stubs replace the allocator, the element
// fetchers and the final draw, so they see which shape is read to which address and in what order,
// but not the blended values. The lockstep test fills in the element arrays and index lists that
// shape_set leaves out, then checks the result against the guest code for each constant pair,
// floating-point mode and scene. Where no allocation is wanted, the buffer addresses and sizes are
// written to guest memory before the call.
const korv::testing::GuestCode& guest_code_sub11_pobj();

namespace korv::game::sub11_tests {
namespace {

using namespace pobj;
constexpr u32 kTop = testing::kStackTop;
// The stack pointer while drawShapeAnim runs, 272 bytes below the top. The tests name its scratch
// vectors as offsets from here, and the allocation test confirms the value through the sp of the
// draw call.
constexpr u32 kFrame = kTop - 272;

// A shape set of n shapes, `positions` positions and `normals` normals whose
// normal attribute is 10, 25 or 0 (no descriptor); its blend word as given.
struct ShapeSet {
  u32 set = 0, polygon = 0;
};

// F is either DrawFixture or Sub11Bench, as only alloc and set_u32 are needed. The index tables at
// +0x0C and +0x18 and the descriptors' strides and arrays are not filled here, so a caller that
// runs the real fetchers must add them first.
template <class F>
ShapeSet shape_set(F& f, u16 flags, u16 n, u32 positions, u32 normals, u32 normal_attr, u32 blend) {
  ShapeSet s;
  s.set = f.alloc(36);
  // Flags take the upper half of the word and the shape count the lower: flags 1 with 3 shapes
  // gives 0x00010003.
  f.set_u32(s.set + 0x00, u32(flags) << 16 | n);
  f.set_u32(s.set + 0x04, positions);
  f.set_u32(s.set + 0x10, normals);
  f.set_u32(s.set + 0x1C, blend);
  const u32 vd = f.alloc(24), nd = f.alloc(24);
  f.set_u32(vd + 0x00, 9);
  f.set_u32(vd + 0x04, 2);
  f.set_u32(vd + 0x08, 1);
  f.set_u32(vd + 0x0C, 4);
  f.set_u32(nd + 0x00, normal_attr);
  f.set_u32(nd + 0x04, 2);
  f.set_u32(nd + 0x08, 0);
  f.set_u32(nd + 0x0C, 4);
  f.set_u32(s.set + 0x08, vd);
  // Attribute 0 stores a null descriptor pointer. The block at nd is allocated all the same, so
  // later allocations do not move with the attribute.
  f.set_u32(s.set + 0x14, normal_attr != 0 ? nd : 0);
  s.polygon = f.alloc(0x18);
  f.set_u32(s.polygon + 0x0C, 0x10000000);
  f.set_u32(s.polygon + 0x14, s.set);
  return s;
}

// ---- buffers and calls, by the port fixture ---------------------------------------

struct DrawFixture : PobjFixture {
  DrawFixture() {
    stub_all({get_shape_vertex_xyz, get_shape_normal_xyz, get_shape_nbt_xyz, interpretShapeAnimDisplayList});
    // Each allocation 0x10000 past the one before, from 0x80700000.
    stub(a::TUL_MemAlloc,
         [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000 + 0x10000 * (u32(calls_to(a::TUL_MemAlloc).size()) - 1); });
  }
  // Lists the element fetches in call order as "kind(shape, element, destination)", dropping the
  // other stubbed calls. The shape is printed signed so that shape -1 reads as -1, and the
  // destination is in hex.
  std::vector<std::string> fetches() {
    std::vector<std::string> out;
    for (const testing::StubCall& c : calls()) {
      const char* name = c.target == get_shape_vertex_xyz ? "v" : c.target == get_shape_normal_xyz ? "n"
                         : c.target == get_shape_nbt_xyz   ? "t"
                                                           : nullptr;
      if (name) out.push_back(fmt::format("{}({}, {}, {:X})", name, i32(c.arg(4)), c.arg(5), c.arg(6)));
    }
    return out;
  }
};

// A buffer entry is one vector of 12 bytes, so 2000 entries take 24000 bytes. A triple uses three
// entries: 666 triples need 1998 and fit, while 667 need 2001 and must assert.
TEST(DrawShapeAnim, AllocatesEachWorkBufferOnceAt2000EntriesAndChecksTheCounts) {
  struct Case {
    const char* name;
    u32 normal_attr, positions, normals;
    u32 line;  // 0: no assert
  };
  const Case cases[] = {
      {"no normals", 0, 2000, 0, 0},
      {"plain normals", 10, 1, 2000, 0},
      {"triples", 25, 0, 666, 0},
      {"too many positions", 0, 2001, 0, 1407},
      {"too many plain normals", 10, 1, 2001, 1416},
      {"too many triples", 25, 1, 667, 1419},
      {"any attribute but 10 counts as triples", 9, 1, 667, 1419},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawFixture f;
    const ShapeSet s = shape_set(f, 0x0001, 1, c.positions, c.normals, c.normal_attr, 0);
    if (c.line) {
      const u32 message = c.line == 1407 ? 0x80406610 : c.line == 1416 ? 0x80406644 : 0x80406678;
      // The assert ends the draw, so these cases check only its text and call site and then move
      // on to the next case.
      EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(drawShapeAnim, {s.polygon}); }),
                assert_text(kFile, c.line, message));
      EXPECT_EQ(testing::return_offsets(f, drawShapeAnim, a::__assert),
                std::vector<u32>{c.line == 1407 ? 16u : c.line == 1416 ? 24u : 28u})
          << "the positions', the plain normals', the triples' check";
      continue;
    }
    f.call_with(drawShapeAnim, {s.polygon});
    const auto allocs = f.calls_to(a::TUL_MemAlloc);
    // The vertex buffer is allocated even for 0 positions. The normal buffer depends on there
    // being a normal descriptor, so the case without one expects a single allocation.
    ASSERT_EQ(allocs.size(), c.normal_attr ? 2u : 1u);
    for (const testing::StubCall& call : allocs) EXPECT_EQ(call.arg(3), 24000u);
    EXPECT_EQ(testing::return_offsets(f, drawShapeAnim, a::TUL_MemAlloc),
              c.normal_attr ? (std::vector<u32>{12, 20}) : std::vector<u32>{12})
        << "the vertex buffer's, then the normal buffer's";
    EXPECT_EQ(f.word(vertex_buffer_size), 2000u);
    EXPECT_EQ(f.word(vertex_buffer), 0x80700000u);
    EXPECT_EQ(f.word(normal_buffer_size), c.normal_attr ? 2000u : 0u);
    EXPECT_EQ(f.word(normal_buffer), c.normal_attr ? 0x80710000u : 0u);
    // A second draw allocates nothing.
    f.call_with(drawShapeAnim, {s.polygon});
    EXPECT_EQ(f.calls_to(a::TUL_MemAlloc).size(), allocs.size());
    const auto draws = f.calls_to(interpretShapeAnimDisplayList);
    ASSERT_EQ(draws.size(), 2u);
    // The second draw must pass on the buffers that the first one left in guest memory, with 0 for
    // the normals when there is no normal buffer.
    EXPECT_EQ((std::vector<u32>{draws[1].arg(3), draws[1].arg(4), draws[1].arg(5)}),
              (std::vector<u32>{s.polygon, 0x80700000, c.normal_attr ? 0x80710000u : 0u}));
    EXPECT_EQ(draws[1].sp, kFrame);
  }
}

TEST(DrawShapeAnim, TheInterpolatingModeReadsTheLowerAndUpperShapeOfEachPositionAndNormal) {
  struct Case {
    const char* name;
    u16 n;
    f32 w;
    i32 lower, upper;
  };
  const f32 nan = std::bit_cast<f32>(u32(0x7FC00000));
  // With n shapes the last index is n - 1. For n = 3, a weight of 1.75 reads shapes 1 and 2, while
  // 2.0 and 9.0 both read shape 2 twice. Weights below 0 and NaN fall back to shapes 0 and 1. With
  // n = 0 the last index is -1, and that shape really is asked for.
  const Case cases[] = {
      {"between shapes 1 and 2", 3, 1.75f, 1, 2},
      {"below 0", 3, -0.5f, 0, 1},
      {"at the last shape", 3, 2.0f, 2, 2},
      {"past the last shape", 3, 9.0f, 2, 2},
      {"a NaN", 3, nan, 0, 1},
      {"one shape", 1, 0.5f, 0, 0},
      {"no shape", 0, 0.5f, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawFixture f;
    // Sizes that are already set keep the draw from allocating, which the empty allocation log
    // below confirms. The buffers lie away from the addresses the allocation stub hands out.
    f.set_u32(vertex_buffer_size, 2000);
    f.set_u32(normal_buffer_size, 2000);
    f.set_u32(vertex_buffer, 0x80720000);
    f.set_u32(normal_buffer, 0x80730000);
    const ShapeSet s = shape_set(f, 0x0001, c.n, 2, 1, 10, std::bit_cast<u32>(c.w));
    f.call_with(drawShapeAnim, {s.polygon});
    const auto v = [&](char k, i32 shape, u32 p, u32 off) {
      return fmt::format("{}({}, {}, {:X})", k, shape, p, kFrame + off);
    };
    // The lower shape goes to one scratch vector and the upper to the one 12 bytes below it. Both
    // slots are reused for each element, so an element's pair is fetched before the next element
    // starts.
    EXPECT_EQ(f.fetches(), (std::vector<std::string>{v('v', c.lower, 0, 192), v('v', c.upper, 0, 180),
                                                     v('v', c.lower, 1, 192), v('v', c.upper, 1, 180),
                                                     v('n', c.lower, 0, 92), v('n', c.upper, 0, 80)}));
    EXPECT_TRUE(f.calls_to(a::TUL_MemAlloc).empty());
    // The lower shape's fetch, then the upper one's, from the interpolating steps.
    EXPECT_EQ(testing::return_offsets(f, drawShapeAnim, get_shape_vertex_xyz), (std::vector<u32>{32, 36, 32, 36}));
    EXPECT_EQ(testing::return_offsets(f, drawShapeAnim, get_shape_normal_xyz), (std::vector<u32>{48, 52}));
  }
}

TEST(DrawShapeAnim, TheInterpolatingModeReadsTriplesFromTheirOwnSites) {
  DrawFixture f;
  f.set_u32(vertex_buffer_size, 2000);
  f.set_u32(normal_buffer_size, 2000);
  f.set_u32(vertex_buffer, 0x80720000);
  f.set_u32(normal_buffer, 0x80730000);
  const ShapeSet s = shape_set(f, 0x0001, 3, 1, 1, 25, std::bit_cast<u32>(1.5f));
  f.call_with(drawShapeAnim, {s.polygon});
  const auto e = [](char k, i32 shape, u32 at) { return fmt::format("{}({}, 0, {:X})", k, shape, at); };
  // A triple is three vectors, or 36 bytes, which is why its two scratch slots are 144 - 108 = 36
  // bytes apart where single vectors need 12.
  EXPECT_EQ(f.fetches(), (std::vector<std::string>{e('v', 1, kFrame + 192), e('v', 2, kFrame + 180),
                                                   e('t', 1, kFrame + 144), e('t', 2, kFrame + 108)}));
  EXPECT_EQ(testing::return_offsets(f, drawShapeAnim, get_shape_vertex_xyz), (std::vector<u32>{32, 36}));
  EXPECT_EQ(testing::return_offsets(f, drawShapeAnim, get_shape_nbt_xyz), (std::vector<u32>{40, 44}));
}

// Here n counts the shapes added to shape 0, not the shapes in total: n = 2 reads shapes 0, 1 and
// 2. In the interpolating mode n = 2 would stop at shape 1.
TEST(DrawShapeAnim, TheWeightedModeWritesShape0IntoTheBufferAndAddsShapes1ToN) {
  for (const u32 attr : {10u, 25u}) {
    SCOPED_TRACE(attr == 10 ? "plain normals" : "triples");
    DrawFixture f;
    f.set_u32(vertex_buffer_size, 2000);
    f.set_u32(normal_buffer_size, 2000);
    f.set_u32(vertex_buffer, 0x80720000);
    f.set_u32(normal_buffer, 0x80730000);
    // Room for two f32 weights, one for each added shape. In this mode the blend word is the
    // address of the weights rather than a weight.
    const u32 weights = f.alloc(8);
    const ShapeSet s = shape_set(f, 0x0002, 2, 2, 1, attr, weights);
    f.call_with(drawShapeAnim, {s.polygon});
    const char k = attr == 10 ? 'n' : 't';
    const u32 scratch = attr == 10 ? kFrame + 20 : kFrame + 32;
    const auto e = [](char k, i32 shape, u32 p, u32 at) { return fmt::format("{}({}, {}, {:X})", k, shape, p, at); };
    EXPECT_EQ(f.fetches(),
              (std::vector<std::string>{e('v', 0, 0, 0x80720000), e('v', 1, 0, kFrame + 68), e('v', 2, 0, kFrame + 68),
                                        e('v', 0, 1, 0x8072000C), e('v', 1, 1, kFrame + 68), e('v', 2, 1, kFrame + 68),
                                        e(k, 0, 0, 0x80730000), e(k, 1, 0, scratch), e(k, 2, 0, scratch)}));
    // Shape 0 straight into the buffer, then each added shape, from the weighted steps.
    EXPECT_EQ(testing::return_offsets(f, drawShapeAnim, get_shape_vertex_xyz),
              (std::vector<u32>{56, 60, 60, 56, 60, 60}));
    EXPECT_EQ(testing::return_offsets(f, drawShapeAnim, attr == 10 ? get_shape_normal_xyz : get_shape_nbt_xyz),
              attr == 10 ? (std::vector<u32>{72, 76, 76}) : (std::vector<u32>{64, 68, 68}));
  }
}

// The descriptor decides whether the normal buffer is allocated, and the count decides whether
// normals are fetched. The two vertex fetches are the lower and upper shape of the single
// position.
TEST(DrawShapeAnim, ANormalCountOf0SkipsTheNormalPassButNotTheBuffer) {
  DrawFixture f;
  const ShapeSet s = shape_set(f, 0x0001, 2, 1, 0, 25, 0);
  f.call_with(drawShapeAnim, {s.polygon});
  EXPECT_EQ(f.calls_to(a::TUL_MemAlloc).size(), 2u);
  EXPECT_TRUE(f.calls_to(get_shape_nbt_xyz).empty());
  EXPECT_EQ(f.calls_to(get_shape_vertex_xyz).size(), 2u);
}

// ---- the blend in lockstep ------------------------------------------------------

constexpr u32 kVertexBuffer = 0x80740000;
constexpr u32 kNormalBuffer = 0x80750000;

// Stands in for the guest's memcpy: destination in r3, source in r4, byte count in r5. It leaves
// r3 alone because memcpy returns its destination. A count of 0 copies nothing.
void copy_bytes(rt::Cpu& cpu) {
  for (u32 i = 0; i < cpu.regs.gpr[5]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, rt::read8(cpu, cpu.regs.gpr[4] + i));
}

// Bit patterns of the two doubles written at 0x804DE510 and 0x804DE518 before each run. With only
// 0 and 1, rounding them to single too early would go unnoticed.
struct Constants {
  const char* name;
  u64 lo, hi;
};
const Constants kConstants[] = {
    {"0 and 1", 0x0000000000000000, 0x3FF0000000000000},
    {"doubles that round", 0x37E43C8800000001, 0x3FEFFFFFFFC00000},  // ~1e-39 (a single denormal) and 1 - 2^-34
    {"-0.25 and 0.75", 0xBFD0000000000000, 0x3FE8000000000000},
};

// Element values: awkward singles, cycled.
const u32 kValues[] = {0x3F800000, 0xBF800000, 0x7FC12345, 0xFFD54321, 0x7F800000, 0x00000001, 0x807FFFFF,
                       0x7F7FFFFF, 0x3EAAAAAB, 0x40490FDB, 0xC2F6E979, 0x80000000, 0x00000000, 0x1E3CE508,
                       0x5F000000, 0x7F800001, 0x3DCCCCCD, 0xFF800000, 0x33800000, 0x4B800001};

// Bit 0 of flags alone picks the mode: set means interpolating, with one blend word, and clear
// means weighted. A weighted scene must list exactly n weights, one for each of shapes 1 to n.
struct BlendScene {
  const char* name;
  u16 flags, n;
  u32 positions, normals, normal_attr;
  std::vector<u32> blend;  // the blend word, or the weights
};

std::vector<BlendScene> blend_scenes() {
  const u32 nan = 0x7FC00000;
  std::vector<BlendScene> out;
  // For three shapes these cover -0.5, whole numbers, fractions, the last index 2.0, values beyond
  // it, NaN and both infinities. 0x501502F9 is about 1e10, too large for a 32-bit integer, and the
  // last two lie just under 1 and 2, where rounding could pick the wrong shape.
  for (const u32 w : {0xBF000000u, 0x00000000u, 0x3E800000u, 0x3F800000u, 0x3FE00000u, 0x40000000u, 0x40200000u,
                      0x42C80000u, nan, 0xFF800000u, 0x7F800000u, 0x501502F9u, 0x3F7FFFFFu, 0x3FFFFFFFu}) {
    out.push_back({"interpolating, plain normals", 0x0001, 3, 3, 2, 10, {w}});
    out.push_back({"interpolating, triples", 0x0003, 3, 1, 2, 25, {w}});
  }
  out.push_back({"interpolating, one shape", 0x0001, 1, 2, 1, 10, {0x3F400000}});
  out.push_back({"interpolating, no normals", 0x0001, 2, 4, 0, 0, {0x3F400000}});
  out.push_back({"interpolating, normals counted 0", 0x0001, 2, 2, 0, 25, {0x3F400000}});
  const std::vector<u32> weights = {0x3F000000, 0xBE800000, nan, 0x00000001, 0x80000000, 0xFF800000, 0x7F7FFFFF};
  out.push_back({"weighted, plain normals", 0x0002, 4, 3, 2, 10, {weights.begin(), weights.begin() + 4}});
  out.push_back({"weighted, triples", 0x0000, 4, 1, 2, 25, {weights.begin() + 2, weights.begin() + 6}});
  out.push_back({"weighted, no shape after 0", 0x0002, 0, 2, 2, 10, {}});
  out.push_back({"weighted, awkward weights", 0x0002, 7, 2, 1, 25, weights});
  return out;
}

TEST(DrawShapeAnimLockstep, BothModesMatchTheGuestCodeOnAwkwardShapesAndBlends) {
  for (const Constants& k : kConstants) {
    for (const u8 mode : sub6_tests::kBothModes) {
      const sub6_tests::FpModeScope scope(mode);
      for (const BlendScene& scene : blend_scenes()) {
        {
          SCOPED_TRACE(fmt::format("{}, mode {}, {}, blend {:08X}", k.name, mode, scene.name,
                                   scene.blend.empty() ? 0 : scene.blend[0]));
          // A fresh bench for each scene, so no buffer contents, allocations or log entries carry
          // over from the one before.
          Sub11Bench bench;
          bench.load(guest_code_sub11_pobj());
          bench.register_unit(kPobjUnit);
          bench.register_port(a::memcpy, copy_bytes, rt::return_kind::r3);
          bench.logged(3, false, {interpretShapeAnimDisplayList});
          rt::Cpu& cpu = bench.cpu();
          // This double is the same in every run, while the two after it change with the constant
          // pair.
          rt::write64(cpu, 0x804DE508, 0x4330000080000000);
          rt::write64(cpu, 0x804DE510, k.lo);
          rt::write64(cpu, 0x804DE518, k.hi);
          bench.set_u32(vertex_buffer, kVertexBuffer);
          bench.set_u32(normal_buffer, kNormalBuffer);
          bench.set_u32(vertex_buffer_size, 2000);
          bench.set_u32(normal_buffer_size, 2000);
          u32 blend = scene.blend.empty() ? 0 : scene.blend[0];
          if (!(scene.flags & 1)) {
            // The extra 4 bytes keep the block from being empty in the scene that has no weights.
            blend = bench.alloc(4 * u32(scene.blend.size()) + 4);
            for (std::size_t i = 0; i < scene.blend.size(); ++i) bench.set_u32(blend + 4 * u32(i), scene.blend[i]);
          }
          const ShapeSet s = shape_set(bench, scene.flags, scene.n, scene.positions, scene.normals, scene.normal_attr, blend);
          // Each shape's elements: one array of f32 elements per descriptor,
          // index lists that reverse the positions for odd shapes.
          const u32 shapes = scene.n + 2;
          const u32 vstride = 12, nstride = scene.normal_attr == 25 ? 36 : 12;
          const u32 varray = bench.alloc(vstride * 16 * shapes), narray = bench.alloc(nstride * 16 * shapes);
          u32 v = 0;
          for (u32 i = 0; i < 4 * 16 * shapes; ++i) bench.set_u32(varray + 4 * i, kValues[v++ % 20]);
          // Steps through the values three at a time. As 3 and 20 share no factor, all twenty
          // still turn up, but next to different neighbours than in the vertex array. The 20 must
          // match the length of kValues.
          for (u32 i = 0; i < nstride / 4 * 16 * shapes; ++i) bench.set_u32(narray + 4 * i, kValues[(v += 3) % 20]);
          const u32 vd = bench.word(s.set + 0x08), nd = bench.word(s.set + 0x14);
          rt::write16(cpu, vd + 0x12, u16(vstride));
          bench.set_u32(vd + 0x14, varray);
          // Without a normal descriptor nd is 0, and these writes would land at guest addresses
          // 0x12 and 0x14.
          if (nd) {
            rt::write16(cpu, nd + 0x12, u16(nstride));
            bench.set_u32(nd + 0x14, narray);
          }
          // Index tables from shape -1 (read when there is no shape) on.
          const u32 vtable = bench.alloc(4 * (shapes + 1)) + 4, ntable = bench.alloc(4 * (shapes + 1)) + 4;
          for (i32 shape = -1; shape <= i32(scene.n); ++shape) {
            const u32 vl = bench.alloc(16), nl = bench.alloc(16);
            for (u32 p = 0; p < 16; ++p) {
              // Each shape owns 16 elements, starting at 16 * (shape + 1). Indices are single
              // bytes, so they must stay below 256; the largest scene, n = 7, reaches 143.
              // Position 0 of shape 1 maps to 32 + 15 = 47, as odd shapes run backwards. Normals
              // run backwards for the even shapes instead, so a mix-up of the two lists shows.
              const u32 base = 16 * u32(shape + 1);
              rt::write8(cpu, vl + p, u8(base + ((shape & 1) ? 15 - p : p)));
              rt::write8(cpu, nl + p, u8(base + ((shape & 1) ? p : 15 - p)));
            }
            bench.set_u32(vtable + 4 * shape, vl);
            bench.set_u32(ntable + 4 * shape, nl);
          }
          bench.set_u32(s.set + 0x0C, vtable);
          bench.set_u32(s.set + 0x18, ntable);
          cpu.regs.gpr[3] = s.polygon;
          const testing::CheckResult result = sub6_tests::check_once(bench, drawShapeAnim);
          // Requiring exactly one check means that an empty mismatch list cannot come from a run
          // that compared nothing.
          EXPECT_EQ(result.checks, 1u);
          EXPECT_EQ(result.uninitialized, 0u);
          EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
          EXPECT_EQ(bench.log().size(), 1u) << "the replay is called once";
        }
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests
