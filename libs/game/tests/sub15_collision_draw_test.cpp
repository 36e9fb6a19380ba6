// Capsule drawing of the hit-capsule unit: the GX state of a flat debug
// shape, the capsule in world space and under a matrix (transforms, paths,
// the stores of the frame), the debug rectangle sent through the FIFO; then
// lockstep.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub15_draw_fixture.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// Each test puts its inputs at these guest addresses, sets the argument registers and runs one
// guest function. It then compares up to two records of the call. The fixture's mmio_log holds, in
// order, the callees as text with their arguments, and the writes to the FIFO. The write log holds
// the stores to memory, from which the stack slots in use are read. The first groups of tests
// check fixed inputs against lists spelled out here, while the lockstep group feeds random inputs
// to a bench. A vector takes 12 bytes, so the 16-byte spacing keeps kA and kB apart.
constexpr u32 kA = kScratch;
constexpr u32 kB = kScratch + 0x10;
constexpr u32 kColourA = kScratch + 0x20;
constexpr u32 kColourB = kScratch + 0x24;
constexpr u32 kM = kScratch + 0x40;  // 48 bytes

using V = std::array<f32, 3>;
using Log = std::vector<std::string>;

std::string at_sp(u32 offset) { return fmt::format("sp+{:#x}", offset); }
// Takes the left list by value, so a chain of + extends one growing copy and leaves the named
// lists usable again, as piece() and rotation are.
Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Compares floats by their bits: 2 becomes 40000000, and -0, which equals 0 as a float, still
// shows up as 80000000.
std::string word_text(f32 v) { return fmt::format("{:08X}", bits(v)); }
std::string vec_text(V v) { return word_text(v[0]) + word_text(v[1]) + word_text(v[2]); }

// ---- the GX state of a flat shape ----

constexpr u32 kStateFrame = 0x30;

// Owns the fixture along with the store log, because the tests read mmio_log from it after
// run_state has returned.
struct StateRun {
  std::unique_ptr<testing::PortFixture> f;
  mem::WriteLog log;
};

StateRun run_state(u32 colour_a, u32 colour_b, const std::map<u32, std::function<void(rt::Cpu&)>>& effects = {}) {
  StateRun run{fixture({kCollisionUnit}), {}};
  testing::PortFixture& f = *run.f;
  // The function lowers the stack pointer by its frame size from kStackTop, so its frame base is
  // known before the call. If kStateFrame were off, every "sp+" text would be shifted.
  const u32 sp = testing::kStackTop - kStateFrame;
  stub_draw_callees(f, at::lbColl_80008DA4, sp, effects);
  put_draw_data(f.cpu());
  f.set_u32(kColourA, colour_a);
  f.set_u32(kColourB, colour_b);
  f.cpu().regs.gpr[3] = kColourA;
  f.cpu().regs.gpr[4] = kColourB;
  run.log = f.call(at::lbColl_80008DA4);
  // The function must give back the stack pointer it got, even though it lowers it further for its
  // colour temporaries.
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  return run;
}

// The full call list for one pair of colours. Only blend, depth_writes and lit vary the flags;
// they are separate parameters although all three come from the same alpha byte. colour_a becomes
// the TEV colour and colour_b the ambient colour, while the material colour stays white.
Log state_calls(const std::string& temporary, u32 fog, u32 colour_a, u32 colour_b, bool blend, bool depth_writes,
                bool lit) {
  // A colour passed by value reaches the callee as the address of a copy. All four such calls name
  // the same temporary, since the stack pointer returns to the frame base between them.
  const auto by_value = [&](u32 bytes) { return fmt::format("{}=#{:08X}", temporary, bytes); };
  return {"GXSetColorUpdate(1)",
          "GXSetAlphaUpdate(0)",
          fmt::format("GXSetFog(0, 0, 0, 0, 0, {})", by_value(fog)),
          fmt::format("GXSetBlendMode({}, 4, 5, 5)", blend ? 1 : 0),
          "GXSetAlphaCompare(4, 0, 0, 4, 0)",
          fmt::format("GXSetZMode(1, 3, {})", depth_writes ? 1 : 0),
          "GXSetZCompLoc(0)",
          "GXSetNumTexGens(0)",
          "GXSetTevClampMode(0, 0)",
          "GXSetNumTevStages(1)",
          "GXSetTevOrder(0, 255, 255, 4)",
          fmt::format("GXSetTevColor(1, {})", by_value(colour_a)),
          "GXSetTevColorIn(0, 15, 10, 2, 15)",
          "GXSetTevAlphaIn(0, 7, 6, 1, 7)",
          "GXSetTevColorOp(0, 0, 0, 0, 1, 0)",
          "GXSetTevAlphaOp(0, 0, 0, 0, 1, 0)",
          "GXSetNumChans(1)",
          fmt::format("GXSetChanAmbColor(4, {})", by_value(colour_b)),
          fmt::format("GXSetChanMatColor(4, {})", by_value(0xFFFFFFFF)),
          lit ? "GXSetChanCtrl(4, 1, 0, 0, 1, 2, 2)" : "GXSetChanCtrl(4, 0, 0, 0, 1, 0, 2)"};
}

TEST(Sub15DrawState, OpaqueColoursAreLitUnblendedAndWriteDepthTranslucentOnesNot) {
  const u32 sp = testing::kStackTop - kStateFrame;
  const std::string temporary = stack_text(alloca_below(sp, 4).slot, sp);
  struct Case {
    u32 colour_a;
    bool opaque;
  };
  // Alpha 0xFF alone counts as opaque: 0xFE, one step below, already turns blending on and turns
  // depth writes and lighting off. The third case does the same with alpha 0.
  for (const Case c : {Case{0x102030FF, true}, Case{0x102030FE, false}, Case{0xFFFFFF00, false}}) {
    SCOPED_TRACE(fmt::format("{:08X}", c.colour_a));
    StateRun run = run_state(c.colour_a, 0x44556677);
    EXPECT_EQ(run.f->mmio_log,
              state_calls(temporary, 0x5A6B7C8D, c.colour_a, 0x44556677, !c.opaque, c.opaque, c.opaque));
  }
}

// Each of the three choices reads the alpha byte again.
TEST(Sub15DrawState, ReadsTheAlphaByteBeforeEachOfItsThreeChoices) {
  const u32 sp = testing::kStackTop - kStateFrame;
  const auto set_alpha = [](u8 alpha) { return [alpha](rt::Cpu& cpu) { rt::write8(cpu, kColourA + 3, alpha); }; };
  StateRun run =
      run_state(0x102030FE, 0x44556677, {{at::GXSetBlendMode, set_alpha(255)}, {at::GXSetZMode, set_alpha(7)}});
  const Log log = run.f->mmio_log;
  EXPECT_EQ(log[3], "GXSetBlendMode(1, 4, 5, 5)");
  EXPECT_EQ(log[5], "GXSetZMode(1, 3, 1)");
  EXPECT_EQ(log[11], fmt::format("GXSetTevColor(1, {}=#10203007)", stack_text(alloca_below(sp, 4).slot, sp)));
  EXPECT_EQ(log.back(), "GXSetChanCtrl(4, 0, 0, 0, 1, 0, 2)");
}

// The fog colour and both colours go through the local L and a slot of
// their own before each is copied to a temporary below the frame.
TEST(Sub15DrawState, ColoursByValueGoThroughTheirSlotsAndATemporary) {
  const u32 sp = testing::kStackTop - kStateFrame;
  const Alloca t = alloca_below(sp, 4);
  // Each temporary is made by lowering the stack pointer, which stores the old one, sp, at the new
  // bottom. This back chain therefore comes before each of the four copies.
  const std::string chain = fmt::format("{}: {:08X}", stack_text(t.r1, sp), sp);
  const auto temporary = [&](u32 bytes) { return fmt::format("{}: {:08X}", stack_text(t.slot, sp), bytes); };
  StateRun run = run_state(0x102030FF, 0x44556677);
  // The first entry is the frame's own back chain to kStackTop. Fog, ambient and material colours
  // are each stored at sp+0x24 and then in a slot of their own; the TEV colour goes straight to
  // sp+0xc with no store at sp+0x24.
  EXPECT_EQ(store_spans(run.log, sp),
            (Log{"sp+0x0: 81700000", "sp+0x24: 5A6B7C8D", "sp+0x8: 5A6B7C8D", chain, temporary(0x5A6B7C8D),
                 "sp+0xc: 102030FF", chain, temporary(0x102030FF), "sp+0x24: 44556677", "sp+0x10: 44556677", chain,
                 temporary(0x44556677), "sp+0x24: FFFFFFFF", "sp+0x14: FFFFFFFF", chain, temporary(0xFFFFFFFF)}));
}

// ---- the capsule ----

// Where a capsule function keeps its vectors and matrices.
struct CapsuleLayout {
  u32 fn;
  // Offsets from the frame base. c, p and d are 12-byte vectors: the cross product, the
  // perpendicular and the difference a - b. The rest are 48-byte matrices: r is the work matrix,
  // then come the cylinder, the two caps and the camera's view.
  u32 c, p, d, r, cylinder, end_b, end_a, view;
  // True when the function takes a matrix as its first argument and applies it to all three pieces
  // before drawing.
  bool under_matrix;
};
constexpr CapsuleLayout kWorldCapsule{at::lbColl_80008FC8, 0x20, 0x2C, 0x38, 0x44, 0x74, 0xA4, 0xD4, 0x104, false};
// Every slot lies 4 bytes higher than in the world version, while the frame size is the same, so
// one set of expectations serves both through the layout.
constexpr CapsuleLayout kMatrixCapsule{at::lbColl_800096B4, 0x24, 0x30, 0x3C, 0x48, 0x78, 0xA8, 0xD8, 0x108, true};
constexpr CapsuleLayout kCapsules[] = {kWorldCapsule, kMatrixCapsule};
constexpr u32 kCapsuleFrame = 0x160;

// The calls that draw one piece from its model matrix at offset x. The view is multiplied into
// that same slot, the result is loaded for positions, and then it is inverted and transposed in
// place for the normals. The model matrix is gone afterwards, so a piece's matrix has to be
// finished before this begins.
Log piece(const CapsuleLayout& l, u32 x, bool cylinder) {
  const std::string m = at_sp(x);
  return {"GXClearVtxDesc()",
          cylinder ? "GXSetArray(9, 803B9DA0, 6)" : "GXSetArray(9, 803B9940, 6)",
          cylinder ? "GXSetArray(10, 803B9EC0, 6)" : "GXSetArray(10, 803B9AE0, 6)",
          "GXSetVtxDesc(9, 2)",
          "GXSetVtxAttrFmt(0, 9, 1, 3, 14)",
          "GXSetVtxDesc(10, 2)",
          cylinder ? "GXSetVtxAttrFmt(0, 10, 0, 3, 6)" : "GXSetVtxAttrFmt(0, 10, 0, 3, 14)",
          fmt::format("PSMTXConcat({}, {}, {})", at_sp(l.view), m, m),
          fmt::format("GXLoadPosMtxImm({}, 0)", m),
          fmt::format("TUL_MtxInverse({}, {})", m, m),
          fmt::format("PSMTXTranspose({}, {})", m, m),
          fmt::format("GXLoadNrmMtxImm({}, 0)", m),
          cylinder ? "GXCallDisplayList(803B9F20, 160)" : "GXCallDisplayList(803B9C80, 288)"};
}

// The calls up to the first scale of the capsule of layout l and radius r.
Log capsule_start(const CapsuleLayout& l, const std::string& r) {
  return {"TUL_StateInvalidate(FFFFFFFF)",
          "TUL_StateInitTev()",
          "lbColl_80008DA4(80480020=#11223344, 80480024=#55667788)",
          "TUL_CObjGetCurrent()",
          fmt::format("TUL_CObjGetViewingMtx(80490000, {})", at_sp(l.view)),
          fmt::format("PSMTXScale({}, {}, {}, {})", at_sp(l.end_b), r, r, r)};
}
// The calls from the matrix given (when the layout has one) to the end.
Log capsule_end(const CapsuleLayout& l, bool cylinder) {
  Log out;
  if (l.under_matrix) {
    // The given matrix goes on the left of each model matrix, and piece() later puts the view to
    // the left of that, giving view * given * model. The cylinder's matrix is multiplied even when
    // the cylinder is not drawn.
    for (const u32 x : {l.end_a, l.end_b, l.cylinder})
      out.push_back(fmt::format("PSMTXConcat(80480040, {}, {})", at_sp(x), at_sp(x)));
  }
  out.push_back("GXSetCullMode(2)");
  out = out + piece(l, l.end_a, false) + piece(l, l.end_b, false);
  if (cylinder) out = out + piece(l, l.cylinder, true);
  return out + Log{"TUL_StateInvalidate(FFFFFFFF)", "TUL_StateInitTev()"};
}
// Arguments are left factor, right factor, result: concat(r, end_b, end_a) means end_a = r *
// end_b.
std::string concat(u32 x, u32 y, u32 z) { return fmt::format("PSMTXConcat({}, {}, {})", at_sp(x), at_sp(y), at_sp(z)); }

struct CapsuleRun {
  std::unique_ptr<testing::PortFixture> f;
  mem::WriteLog log;
};

// The capsule function of layout l from a to b with radius r; the cross
// product's slot holds (5, 6, 7) and the cylinder matrix a pattern, as the
// stand-ins write nothing.
CapsuleRun run_capsule(const CapsuleLayout& l, std::array<u32, 3> a, std::array<u32, 3> b, f32 r) {
  // The fixture is created first and moves out with the result, so the reference f stays valid
  // through the return: the unique_ptr moves, the fixture does not.
  CapsuleRun run{fixture({kCollisionUnit}), {}};
  testing::PortFixture& f = *run.f;
  rt::Cpu& cpu = f.cpu();
  const u32 sp = testing::kStackTop - kCapsuleFrame;
  stub_draw_callees(f, l.fn, sp);
  put_draw_data(cpu);
  // Written into the future frame before the call. This works because the function does not clear
  // its frame, so the slot still holds (5, 6, 7) when the rotation's third column is read from it.
  put_vec(cpu, sp + l.c, {5, 6, 7});
  for (u32 i = 0; i < 48; i += 4) rt::write32(cpu, sp + l.cylinder + i, 0xC1C1C1C1);
  put_vec_bits(cpu, kA, a);
  put_vec_bits(cpu, kB, b);
  f.set_u32(kColourA, 0x11223344);
  f.set_u32(kColourB, 0x55667788);
  const u32 args[] = {kM, kA, kB, kColourA, kColourB};
  // The world version has no matrix argument, so the list starts at kA and every pointer moves
  // down one register: kA is in r3 there and in r4 in the matrix version. The radius has a
  // floating-point register of its own and does not shift.
  const u32 first = l.under_matrix ? 0 : 1;
  for (u32 i = first; i < 5; ++i) cpu.regs.gpr[3 + i - first] = args[i];
  set_single_arg(cpu, 1, bits(r));
  run.log = f.call(l.fn);
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  return run;
}

std::array<u32, 3> vbits(V v) { return {bits(v[0]), bits(v[1]), bits(v[2])}; }

// Prints components the way the PSMTXTrans text shows them, so 3.0 must come out as "3".
std::string floats(V v) { return fmt::format("{}, {}, {}", v[0], v[1], v[2]); }

TEST(Sub15DrawCapsule, AnOrientedCapsuleCallsInTheGuestsOrder) {
  // d = a - b = (2, 0, 0), of length 2, which gives the cylinder's scale of (2, 0.5, 0.5). The
  // midpoint of the ends, (2, 1, 2), is its translation.
  const V a{3, 1, 2}, b{1, 1, 2};
  for (const CapsuleLayout& l : kCapsules) {
    SCOPED_TRACE(fmt::format("{:08X}", l.fn));
    CapsuleRun run = run_capsule(l, vbits(a), vbits(b), 0.5f);
    const std::string R = at_sp(l.r);
    // Cap a is built from cap b's scale, so that product must come before end_b is itself rotated.
    // The work matrix serves first as the rotation and then for three translations, at a, at b and
    // at the midpoint. Each translation multiplies from the left, so it is applied after the
    // rotation.
    const Log expected = capsule_start(l, "0.5") +
                         Log{fmt::format("PSMTXScale({}, 2, 0.5, 0.5)", at_sp(l.cylinder)),
                             fmt::format("PSVECNormalize({}, {})", at_sp(l.d), at_sp(l.d)),
                             fmt::format("PSVECNormalize({}, {})", at_sp(l.p), at_sp(l.p)),
                             fmt::format("PSVECCrossProduct({}, {}, {})", at_sp(l.d), at_sp(l.p), at_sp(l.c)),
                             fmt::format("PSMTXIdentity({})", R),
                             concat(l.r, l.end_b, l.end_a),
                             concat(l.r, l.cylinder, l.cylinder),
                             concat(l.r, l.end_b, l.end_b),
                             fmt::format("PSMTXTrans({}, {})", R, floats(a)),
                             concat(l.r, l.end_a, l.end_a),
                             fmt::format("PSMTXTrans({}, {})", R, floats(b)),
                             concat(l.r, l.end_b, l.end_b),
                             fmt::format("PSMTXTrans({}, 2, 1, 2)", R),
                             concat(l.r, l.cylinder, l.cylinder)} +
                         capsule_end(l, true);
    EXPECT_EQ(run.f->mmio_log, expected);
  }
}

// The stores of the oriented path: d, the perpendicular, then the rotation's
// nine words twice, the second time with d and the cross product negated.
TEST(Sub15DrawCapsule, AnOrientedCapsuleStoresItsVectorsAndTheRotationTwice) {
  for (const CapsuleLayout& l : kCapsules) {
    SCOPED_TRACE(fmt::format("{:08X}", l.fn));
    const u32 sp = testing::kStackTop - kCapsuleFrame;
    CapsuleRun run = run_capsule(l, vbits({3, 1, 2}), vbits({1, 1, 2}), 0.5f);
    const auto word = [&](u32 offset, f32 v) { return fmt::format("{}: {}", at_sp(l.r + offset), word_text(v)); };
    const Log rotation{word(0x00, 2), word(0x10, 0), word(0x20, 0), word(0x04, 0), word(0x14, -2),
                       word(0x24, 0), word(0x08, 5), word(0x18, 6), word(0x28, 7)};
    // Negating the first and third columns and keeping the second is a half turn about the
    // perpendicular, so the matrix keeps its handedness. Zeros in d become -0, which only the
    // comparison by bits can tell from 0.
    const Log turned{word(0x00, -2), word(0x10, -0.0f), word(0x20, -0.0f), word(0x04, 0), word(0x14, -2),
                     word(0x24, 0),  word(0x08, -5),    word(0x18, -6),    word(0x28, -7)};
    const Log vectors{"sp+0x0: 81700000", fmt::format("{}: {}", at_sp(l.d), vec_text({2, 0, 0})),
                      fmt::format("{}: {}", at_sp(l.p), vec_text({0, -2, 0}))};
    EXPECT_EQ(store_spans(run.log, sp), vectors + rotation + turned);
  }
}

TEST(Sub15DrawCapsule, ADegenerateCapsuleTurnsTheCapAtAAboutYAndDrawsNoCylinder) {
  const V a{1, 2, 3};
  for (const CapsuleLayout& l : kCapsules) {
    SCOPED_TRACE(fmt::format("{:08X}", l.fn));
    const u32 sp = testing::kStackTop - kCapsuleFrame;
    CapsuleRun run = run_capsule(l, vbits(a), vbits(a), 0.25f);
    const std::string R = at_sp(l.r);
    // No vector is normalized and no cylinder scale is set. Only cap a is multiplied by the turn;
    // cap b keeps its plain scale. All three translations are (1, 2, 3), since the midpoint of
    // equal ends is the point itself.
    const Log expected = capsule_start(l, "0.25") +
                         Log{fmt::format("PSMTXIdentity({})", R),       concat(l.r, l.end_b, l.end_a),
                             fmt::format("PSMTXTrans({}, 1, 2, 3)", R), concat(l.r, l.end_a, l.end_a),
                             fmt::format("PSMTXTrans({}, 1, 2, 3)", R), concat(l.r, l.end_b, l.end_b),
                             fmt::format("PSMTXTrans({}, 1, 2, 3)", R), concat(l.r, l.cylinder, l.cylinder)} +
                         capsule_end(l, false);
    EXPECT_EQ(run.f->mmio_log, expected);
    const auto word = [&](u32 offset, f32 v) { return fmt::format("{}: {}", at_sp(l.r + offset), word_text(v)); };
    // d ends where the work matrix begins: its first word joins d's span.
    EXPECT_EQ(store_spans(run.log, sp),
              (Log{"sp+0x0: 81700000", fmt::format("{}: {}{}", at_sp(l.d), vec_text({0, 0, 0}), word_text(-1)),
                   word(0x10, 0), word(0x20, 0), word(0x04, 0), word(0x14, 1), word(0x24, 0), word(0x08, 0),
                   word(0x18, 0), word(0x28, -1)}));
  }
}

// Which path a difference a - b takes: the perpendicular built (as bits),
// whether the cylinder is scaled and drawn.
TEST(Sub15DrawCapsule, PathsByTheDifferenceOfTheEnds) {
  struct Case {
    const char* name;
    std::array<u32, 3> a, b;
    // Set when the ends count as apart by their components, so a perpendicular and a cylinder
    // scale are made. The cylinder field is separate because drawing goes by the length instead.
    bool oriented;
    std::array<u32, 3> perpendicular;
    bool cylinder;
  };
  // Three components of 8e-6 give a length of about 1.39e-5, so the last case has tiny components
  // but a length that is not. The short capsule's 5e-6 is tiny by both tests.
  const u32 tiny = bits(8e-6f), nan = 0x7FC00000;
  // The perpendicular is (d.y, -d.x, 0), and (d.z, 0, 0) when x and y are both tiny. Along y, d =
  // (0, 2, 0) gives (2, -0, 0). With a NaN in d.x the negation only flips the sign bit, so
  // 7FC00000 becomes FFC00000.
  const Case cases[] = {
      {"along x", vbits({3, 1, 2}), vbits({1, 1, 2}), true, vbits({0, -2, 0}), true},
      {"along z only: (d.z, 0, 0)", vbits({0, 0, 3}), vbits({0, 0, 1}), true, vbits({2, 0, 0}), true},
      {"along y: -d.x is -0", vbits({0, 3, 0}), vbits({0, 1, 0}), true, {bits(2), 0x80000000, 0}, true},
      {"a NaN end: the length is no tiny value", {nan, 0, 0}, {0, 0, 0}, true, {0, 0xFFC00000, 0}, true},
      {"a short capsule", vbits({5e-6f, 0, 0}), vbits({0, 0, 0}), false, {}, false},
      // Every component tiny, the length not: the caps as for a point, the
      // cylinder still drawn from a matrix this call never wrote.
      {"three tiny components", {tiny, tiny, tiny}, {0, 0, 0}, false, {}, true},
  };
  for (const CapsuleLayout& l : kCapsules) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X}: {}", l.fn, c.name));
      const u32 sp = testing::kStackTop - kCapsuleFrame;
      CapsuleRun run = run_capsule(l, c.a, c.b, 0.5f);
      const Log& calls = run.f->mmio_log;
      const std::string cylinder_scale = fmt::format("PSMTXScale({},", at_sp(l.cylinder));
      const bool scaled =
          std::any_of(calls.begin(), calls.end(), [&](const std::string& s) { return s.starts_with(cylinder_scale); });
      EXPECT_EQ(scaled, c.oriented);
      const bool drawn = std::find(calls.begin(), calls.end(), "GXCallDisplayList(803B9F20, 160)") != calls.end();
      EXPECT_EQ(drawn, c.cylinder);
      // Limits the stores to the perpendicular's 12 bytes. The paths without one must leave that
      // slot untouched.
      const Log p = store_spans_in(run.log, sp, sp + l.p, sp + l.p + 12);
      if (c.oriented) {
        EXPECT_EQ(p, Log{fmt::format("{}: {:08X}{:08X}{:08X}", at_sp(l.p), c.perpendicular[0], c.perpendicular[1],
                                     c.perpendicular[2])});
      } else {
        EXPECT_TRUE(p.empty());
      }
      EXPECT_TRUE(store_spans_in(run.log, sp, sp + l.cylinder, sp + l.cylinder + 48).empty());
      if (c.cylinder) {
        const std::string load = fmt::format("GXLoadPosMtxImm({}, 0)", at_sp(l.cylinder));
        EXPECT_NE(std::find(calls.begin(), calls.end(), load), calls.end());
      }
    }
  }
}

// ---- the debug rectangle ----

constexpr u32 kRectFrame = 0x78;

// The corners run (a.x, a.y), (b.x, a.y), (b.x, b.y), (a.x, b.y), all with a.z. Both colour
// arguments of the state call point at the same colour.
TEST(Sub15DrawRectangle, SendsFourVerticesAtTheDepthOfA) {
  struct Case {
    const char* name;
    V a;
    std::array<u32, 3> b;
  };
  const Case cases[] = {
      {"a quad", {1, 2, 3}, {bits(4), bits(-5), 0x7FC00000}},  // B.z is never read
      {"zero area", {1, 2, 3}, {bits(1), bits(6), bits(9)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kCollisionUnit});
    rt::Cpu& cpu = f->cpu();
    const u32 sp = testing::kStackTop - kRectFrame;
    stub_draw_callees(*f, at::lbColl_80009DD4, sp);
    put_vec(cpu, kA, c.a);
    put_vec_bits(cpu, kB, c.b);
    // Four different bytes, so the expected writes A, B, C, D also fix the order in which the
    // colour's bytes go out.
    f->set_u32(kColourA, 0x0A0B0C0D);
    cpu.regs.gpr[3] = kA;
    cpu.regs.gpr[4] = kB;
    cpu.regs.gpr[5] = kColourA;
    const auto log = f->call(at::lbColl_80009DD4);
    const auto vertex = [](f32 x, f32 y, f32 z) {
      return Log{fmt::format("write CC008000 4 {:X}", bits(x)),
                 fmt::format("write CC008000 4 {:X}", bits(y)),
                 fmt::format("write CC008000 4 {:X}", bits(z)),
                 "write CC008000 1 A",
                 "write CC008000 1 B",
                 "write CC008000 1 C",
                 "write CC008000 1 D"};
    };
    const f32 bx = single(c.b[0]), by = single(c.b[1]);
    const Log expected = Log{"TUL_StateInvalidate(FFFFFFFF)",
                             "TUL_StateInitTev()",
                             "lbColl_80008DA4(80480020=#0A0B0C0D, 80480020=#0A0B0C0D)",
                             "TUL_ClearVtxDesc()",
                             "GXSetVtxAttrFmt(0, 9, 1, 4, 0)",
                             "GXSetVtxAttrFmt(0, 11, 1, 5, 0)",
                             "GXSetVtxDesc(9, 1)",
                             "GXSetVtxDesc(11, 1)",
                             "GXSetCurrentMtx(0)",
                             "GXSetCullMode(0)",
                             "TUL_CObjGetCurrent()",
                             "TUL_CObjGetViewingMtx(80490000, sp+0x34)",
                             "GXLoadPosMtxImm(sp+0x34, 0)",
                             "GXBegin(128, 0, 4)"} +
                         vertex(c.a[0], c.a[1], c.a[2]) + vertex(bx, c.a[1], c.a[2]) + vertex(bx, by, c.a[2]) +
                         vertex(c.a[0], by, c.a[2]) + Log{"TUL_StateInvalidate(FFFFFFFF)", "TUL_StateInitTev()"};
    EXPECT_EQ(f->mmio_log, expected);
    // The back chain is the only store the log shows in the frame: vertex data goes straight to
    // the FIFO address and no local copy of a corner is made.
    EXPECT_EQ(store_spans(log, sp), Log{"sp+0x0: 81700000"});
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
}

// ---- lockstep ----

void put_random_vec(rt::Cpu& cpu, u32 addr, std::mt19937_64& random, f64 range) {
  std::uniform_real_distribution<f64> value(-range, range);
  put_vec(cpu, addr, {f32(value(random)), f32(value(random)), f32(value(random))});
}

TEST(Sub15DrawState, MatchesItsGuestCode) {
  // The generator is shared by all rows, so a row's values depend on the draws before it. Adding
  // or removing a draw changes every later row.
  std::mt19937_64 random(0x8DA4);
  auto b = draw_bench();
  expect_rows(
      *b, at::lbColl_80008DA4, 60,
      [&](rt::Cpu& cpu, std::size_t i) {
        const u32 a = u32(random()), c = u32(random());
        // Random alpha is 255 only about once in 256, so every third row forces it to reach the
        // opaque path.
        rt::write32(cpu, kColourA, i % 3 == 0 ? a | 0xFF : a);
        rt::write32(cpu, kColourB, c);
        cpu.regs.gpr[3] = kColourA;
        cpu.regs.gpr[4] = kColourB;
      },
      "colours");
}

// The ends of a capsule: mostly apart, now and then equal, one component
// apart, a few millionths apart, or with a NaN.
void put_ends(rt::Cpu& cpu, std::size_t i, std::mt19937_64& random) {
  put_random_vec(cpu, kA, random, 20);
  put_random_vec(cpu, kB, random, 20);
  // i % 9 also settles i % 3. Case 2 therefore always works on z, setting b.z to a.z + 2 and
  // copying x and y, which leads to the perpendicular made from d.z. Case 3 keeps the random x and
  // copies y and z.
  switch (i % 9) {
    case 1: put_vec_bits(cpu, kB, vec_bits(cpu, kA)); break;
    case 2: rt::write32(cpu, kB + 4 * (i % 3), bits(f32_at(cpu, kA + 4 * (i % 3)) + 2)); [[fallthrough]];
    case 3:
      for (const u32 k : {0u, 4u, 8u})
        if (k != 4 * (i % 3)) rt::write32(cpu, kB + k, rt::read32(cpu, kA + k));
      break;
    // Near 20 adjacent floats lie about 1.9e-6 apart, so adding 4e-6 moves b.x by two steps, about
    // 3.8e-6. The ends stay different but close enough for the short path.
    case 4: put_vec(cpu, kB, {f32_at(cpu, kA) + 4e-6f, f32_at(cpu, kA + 4), f32_at(cpu, kA + 8)}); break;
    // The low bits give this NaN a recognisable payload, so a difference in how it is carried
    // through the arithmetic can show.
    case 5: rt::write32(cpu, kA + 4 * (i % 3), 0x7FC12345); break;
    default: break;
  }
}

TEST(Sub15DrawCapsule, MatchesItsGuestCode) {
  std::mt19937_64 random(0x8FC8);
  auto b = draw_bench();
  expect_rows(
      *b, at::lbColl_80008FC8, 120,
      [&](rt::Cpu& cpu, std::size_t i) {
        put_ends(cpu, i, random);
        rt::write32(cpu, kColourA, u32(random()) | (i % 2 ? 0xFF : 0));
        rt::write32(cpu, kColourB, u32(random()));
        cpu.regs.gpr[3] = kA;
        cpu.regs.gpr[4] = kB;
        cpu.regs.gpr[5] = kColourA;
        cpu.regs.gpr[6] = kColourB;
        // Radii run through 0, 0.75, 1.5 and 2.25. As 4 and 9 share no factor, 120 rows pair every
        // kind of ends from put_ends with every radius at least three times.
        set_single_arg(cpu, 1, bits(f32(i % 4) * 0.75f));
      },
      "ends and radii");
  // The second function continues the same random stream, so its ends differ from those of the
  // first.
  expect_rows(
      *b, at::lbColl_800096B4, 120,
      [&](rt::Cpu& cpu, std::size_t i) {
        put_ends(cpu, i, random);
        std::uniform_real_distribution<f64> value(-2, 2);
        // Twelve unrelated values rather than a rotation, so the inverse and transpose for the
        // normals work on general matrices.
        for (u32 k = 0; k < 12; ++k) rt::write32(cpu, kM + 4 * k, bits(f32(value(random))));
        rt::write32(cpu, kColourA, u32(random()) | (i % 2 ? 0xFF : 0));
        rt::write32(cpu, kColourB, u32(random()));
        cpu.regs.gpr[3] = kM;
        cpu.regs.gpr[4] = kA;
        cpu.regs.gpr[5] = kB;
        cpu.regs.gpr[6] = kColourA;
        cpu.regs.gpr[7] = kColourB;
        set_single_arg(cpu, 1, bits(f32(i % 4) * 0.75f));
      },
      "ends, matrices and radii");
}

TEST(Sub15DrawRectangle, MatchesItsGuestCode) {
  std::mt19937_64 random(0x9DD4);
  auto b = draw_bench();
  expect_rows(
      *b, at::lbColl_80009DD4, 60,
      [&](rt::Cpu& cpu, std::size_t i) {
        put_random_vec(cpu, kA, random, 100);
        put_random_vec(cpu, kB, random, 100);
        // A signalling NaN: its top mantissa bit is clear. a.y is only passed on to two vertices,
        // and a host conversion to double and back could set that bit and change the word sent.
        if (i % 7 == 3) rt::write32(cpu, kA + 4, 0xFF812345);
        rt::write32(cpu, kColourA, u32(random()) | (i % 2 ? 0xFF : 0));
        cpu.regs.gpr[3] = kA;
        cpu.regs.gpr[4] = kB;
        cpu.regs.gpr[5] = kColourA;
      },
      "corners");
}

}  // namespace
}  // namespace korv::game::sub15_tests
