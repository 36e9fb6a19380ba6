// The camera's floating-point functions in lockstep with guest code written
// from their steps, in both floating-point modes: the perspective bounds,
// the projection matrix and the per-pass camera set-ups (whole frame, the
// two halves, the shadow pass), the screen erase, the vector check, the eye
// and left vectors, and the conversions between roll and up vector.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "sub12_bench.h"
#include "sub12_cobj.h"

// Runs one camera function per check on a guest memory image and relies on the bench to hold it
// against the guest routine in both modes. make() lays down the shared start: constants, camera C
// with eye object E and interest object I, and the registered callees. Helpers such as projection,
// viewport, scissor and look then overwrite the fields a case varies, and the arguments go into r3
// upwards and f1, as PowerPC calls expect. Where agreement alone says too little, a second
// callback states the expected return value, memory or call log outright.
const korv::testing::GuestCode& guest_code_sub12_cobj();

namespace korv::game::sub12::cobj {
namespace {

// Doubles take 8-byte slots and singles 4-byte ones, so an offset here has to match both the
// address and the width that the guest code loads.
constexpr u32 kTable = 0x804DF820;  // the constants the steps give as values
// Guest word holding the pass number. The TUL_GetCurrentRenderPass callee reads it at call time,
// so a test picks its pass by writing here.
constexpr u32 render_pass = 0x804D76C0;
constexpr u32 O = 0x80600000;  // an output vector
constexpr u32 U = 0x80600100;  // an input vector
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Builds the state each case starts from. Setup callbacks run on top of it, so a field a test does
// not mention has the value given here, and changing one can alter what many cases exercise.
std::unique_ptr<Bench> make() {
  auto b = std::make_unique<Bench>(guest_code_sub12_cobj(), std::vector<std::string_view>{"tulcore/baselib/cobj"});
  Bench& m = *b;
  // The values the steps give.
  m.wd(kTable + 0x00, 0.5);
  m.wd(kTable + 0x08, 3.0);
  m.wd(kTable + 0x10, 1.0);
  m.wd(kTable + 0x18, 0.0001);
  m.w32(kTable + 0x20, 0);
  m.wf(kTable + 0x24, 1);
  m.wf(kTable + 0x28, -1);
  // Given as bit patterns so that the singles are exact. This one is the smallest normal single,
  // about 1.18e-38; the up-vector cases use components on either side of it.
  m.w32(kTable + 0x2C, 0x00800000);
  m.w32(kTable + 0x30, 0x3C8EFA35);
  m.w32(kTable + 0x34, 0x3FC90FDB);
  m.w32(kTable + 0x38, 0xBFC90FDB);
  m.wd(kTable + 0x40, 0.0);
  // The unit's constants of the game's data, at unusual values.
  m.wd(0x804DE468, 0.46875);
  // A function that used a literal of its own in place of the loaded constant would give a
  // different result with these values, which is what makes them useful in a comparison.
  m.wf(0x804DE470, 0.0171f);
  m.wf(0x804DE474, 0.53125f);
  m.wf(0x804DE478, 0.125f);
  m.wf(0x804DE47C, 0.875f);
  m.w64(0x804DE480, 0x4330000000000000);
  m.wd(0x804DE488, 0.0175);
  m.wf(0x804DE490, 1.75f);
  m.wf(0x804DE494, -0.625f);
  m.wf(0x804DE498, 1e-6f);
  // The camera.
  for (u32 i = 0; i < 0x8C; i += 4) m.w32(C + i, 0);
  // In both objects the word at 8 holds flags and the position starts at 0x0C.
  for (u32 i = 0; i < 0x20; i += 4) m.w32(E + i, 0), m.w32(I + i, 0);
  m.w32(C, tulCObj);
  // The camera holds pointers to the two objects, so a test can remove one by writing zero to this
  // field while the object itself stays intact.
  m.w32(C + eye, E);
  m.w32(C + interest, I);
  // Interest minus eye is (0.5, -4, -7), an oblique direction of nonzero length, so tests that
  // never call look still have a usable eye vector.
  m.vec(E + 0x0C, 1, 2, 3);
  m.vec(I + 0x0C, 1.5f, -2, -4);
  m.wf(C + near_z, 0.75f);
  m.wf(C + far_z, 900);
  // Callees.
  m.callee(g::tanf, 0, 1, effects::tanf);
  m.callee(g::atan2f, 0, 2, effects::atan2f);
  m.callee(g::cvt_fp2unsigned, 0, 1, effects::cvt_fp2unsigned);
  m.callee(g::MTXPerspective, 1, 4);
  m.callee(g::MTXFrustum, 1, 6);
  m.callee(g::MTXOrtho, 1, 6);
  m.callee(g::GXSetViewport, 0, 6);
  m.callee(g::GXSetViewportJitter, 1, 6);
  m.callee(g::GXSetScissor, 4, 0);
  m.callee(g::GXSetProjection, 2, 0);
  // A fixed answer keeps the field the same in each run.
  m.callee(g::VIGetNextField, 0, 0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x7001; });
  m.callee(g::TUL_EraseRect, 3, 5);
  m.callee(g::TUL_GetCurrentRenderPass, 0, 0, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, render_pass); });
  m.callee(g::ZListClear, 0, 0);
  m.callee(g::TUL_Vozaz, 3, 0);
  m.callee(WObjGetPosition, 2, 0, effects::wobj_position);
  // The vector and matrix callees write real results to guest memory, because the eye, up and left
  // vector functions feed one call's output into the next.
  m.callee(g::PSVECSubtract, 3, 0, effects::vec_subtract);
  m.callee(g::PSVECNormalize, 2, 0, effects::vec_normalize);
  m.callee(g::PSVECCrossProduct, 3, 0, effects::vec_cross);
  m.callee(g::PSVECDotProduct, 2, 0, effects::vec_dot);
  m.callee(g::PSMTXRotAxisRad, 2, 1, effects::rotation);
  m.callee(g::PSMTXMultVecSR, 3, 0, effects::mult_vec_sr);
  m.callee(g::C_MTXLookAt, 4, 0, effects::look_at);
  m.callee(g::TUL_AObjReqAnim, 1, 1);
  m.callee(WObjReqAnim, 1, 1);
  return b;
}

// Passes make itself, not a finished bench, so setup is applied to freshly built state. The after
// callback is optional; without it the lockstep comparison is the whole test.
void check(u32 addr, const std::function<void(Bench&)>& setup, const std::function<void(Bench&)>& after = nullptr) {
  check_both_modes(make, addr, setup, after);
}

// The projection kind and its four parameters.
void projection(Bench& m, u8 kind, std::array<f32, 4> p) {
  m.w8(C + type, kind);
  for (u32 i = 0; i < 4; ++i) m.wf(C + p0 + 4 * i, p[i]);
}

TEST(TUL_CObjBoundsLockstep, PerspectiveBoundsComeFromTheTangentAndTheOtherKindsFromTheirFields) {
  struct Case {
    u8 kind;
    f32 fov, aspect, near_plane;
  };
  // Besides ordinary angles the cases take a tiny one, one close to 180 degrees, NaN in either
  // input and a negative near plane. Kinds 0 and 4 lie just outside 1 to 3, and 0x83 has the low
  // bits of 3, so masking the byte instead of comparing all of it would show.
  const std::vector<Case> cases{{1, 90, 4.0f / 3, 1},    {1, 57.3f, 1.7f, 0.3f}, {1, 1e-3f, 1, 1e-4f},
                                {1, 179.9f, 0.5f, 1000}, {1, kNaN, 1, 1},        {1, 60, kNaN, -2},
                                {2, 3, -4, 5},           {3, -1, 2, 0.5f},       {0, 60, 1, 1},
                                {4, 60, 1, 1},           {0x83, 60, 1, 1}};
  // Each of the 11 cases goes through all four getters, 44 checks in all, so a bound taken from
  // the wrong field or with the wrong sign is caught.
  for (const u32 fn : {GetTop, GetBottom, GetLeft, GetRight})
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x} kind {} fov {} aspect {} near {}", fn, c.kind, c.fov, c.aspect, c.near_plane));
      check(fn, [&](Bench& m) {
        // The last two parameters differ from the values used for the first two, so reading a
        // neighbouring field changes the result.
        projection(m, c.kind, {c.fov, c.aspect, 7.5f, -9.25f});
        m.wf(C + near_z, c.near_plane);
        m.cpu().regs.gpr[3] = C;
      });
    }
  // A null camera is passed to GetTop alone.
  check(GetTop, [](Bench& m) { m.cpu().regs.gpr[3] = 0; });
}

TEST(makeProjectionMtxLockstep, BuildsTheMatrixOfTheKindAndReturnsItsGXKind) {
  for (const u8 kind : {u8(1), u8(2), u8(3), u8(0), u8(4), u8(5)}) {
    SCOPED_TRACE(fmt::format("kind {}", kind));
    check(
        makeProjectionMtx,
        [&](Bench& m) {
          m.w8(C + type, kind);
          // Gives 1.5, 0.75, 0 and -0.75: four distinct values, including a zero and a negative
          // one.
          for (u32 i = 0; i < 4; ++i) m.wf(C + p0 + 4 * i, 1.5f - f32(i) * 0.75f);
          m.cpu().regs.gpr[3] = C;
          m.cpu().regs.gpr[4] = O;
          // For kinds 0, 4 and 5 nothing assigns the result, and the value r31 had on entry comes
          // back in r3. Seeding it makes that outcome predictable.
          m.cpu().regs.gpr[31] = 0x5A5A;  // the result of a kind without a matrix
        },
        [&](Bench& m) {
          // Kind 3 gives 1, the GX orthographic type, and kinds 1 and 2 give 0, the perspective
          // type.
          EXPECT_EQ(m.cpu().regs.gpr[3], kind == 3 ? 1u : kind == 1 || kind == 2 ? 0u : 0x5A5Au);
          const std::vector<LoggedCall> calls = m.log();
          // Kinds 1 to 3 make a single call, the one that builds the matrix; the others make none.
          EXPECT_EQ(calls.size(), kind >= 1 && kind <= 3 ? 1u : 0u);
        });
  }
}

// The render mode: framebuffer and display sizes and the field flag.
void render_mode(Bench& m, u16 fb_w, u16 fb_h, u16 disp_w, u16 disp_h, u8 fields) {
  m.w16(VIData + 4, fb_w);
  m.w16(VIData + 6, fb_h);
  m.w16(VIData + 14, disp_w);
  m.w16(VIData + 16, disp_h);
  m.w8(VIData + 24, fields);
}

// Edges are stored left, right, top, bottom, as singles. GX takes left, top, width and height
// instead, so the set-ups have to reorder and subtract.
void viewport(Bench& m, f32 l, f32 r, f32 t, f32 b) {
  m.wf(C + 0x0C, l);
  m.wf(C + 0x10, r);
  m.wf(C + 0x14, t);
  m.wf(C + 0x18, b);
}

// Same edge order as the viewport, but in unsigned halfwords, so a right edge below the left one
// gives a negative difference that must be handled explicitly.
void scissor(Bench& m, u16 l, u16 r, u16 t, u16 b) {
  m.w16(C + 0x1C, l);
  m.w16(C + 0x1E, r);
  m.w16(C + 0x20, t);
  m.w16(C + 0x22, b);
}

TEST(setupNormalCameraLockstep, ScalesViewportAndScissorByTheRenderModeAndLoadsTheProjection) {
  struct Case {
    u16 fb_w, fb_h, disp_w, disp_h;
    u8 fields, kind;
    std::array<f32, 4> vp;
    std::array<u16, 4> sc;
  };
  // The cases cover an equal mode, a halved height with the field flag set, a width scaled by 608
  // / 640 = 0.95, and a display height of 0, which divides by zero. Reversed edges, NaN, 1e30 and
  // 65535 test the conversions to integers.
  const std::vector<Case> cases{
      {640, 480, 640, 480, 0, 1, {0, 640, 0, 480}, {0, 640, 0, 480}},
      {640, 240, 640, 480, 1, 2, {16.5f, 600.25f, -3, 470}, {0, 640, 0, 480}},
      {608, 448, 640, 480, 0, 3, {0, 1e30f, 7, 1}, {600, 10, 30, 20}},
      {640, 480, 659, 0, 1, 1, {kNaN, 5, 5, kNaN}, {1, 65535, 0, 65535}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(
        fmt::format("mode {}x{} over {}x{} fields {} kind {}", c.fb_w, c.fb_h, c.disp_w, c.disp_h, c.fields, c.kind));
    // The return value is 1 in all four cases, even with NaN edges or a zero display height.
    check(
        setupNormalCamera,
        [&](Bench& m) {
          render_mode(m, c.fb_w, c.fb_h, c.disp_w, c.disp_h, c.fields);
          viewport(m, c.vp[0], c.vp[1], c.vp[2], c.vp[3]);
          scissor(m, c.sc[0], c.sc[1], c.sc[2], c.sc[3]);
          projection(m, c.kind, {45, 1.25f, -3, 3});
          m.cpu().regs.gpr[3] = C;
        },
        [](Bench& m) { EXPECT_EQ(m.cpu().regs.gpr[3], 1u); });
  }
}

TEST(setupNormalCameraLockstep, TheScissorOfAnEqualModeIsTheCamerasAndANegativeWidthIsZero) {
  check(
      setupNormalCamera,
      [](Bench& m) {
        render_mode(m, 640, 240, 640, 480, 0);
        viewport(m, 0, 640, 0, 480);
        scissor(m, 100, 40, 0, 480);
        m.w8(C + type, 3);
        m.cpu().regs.gpr[3] = C;
      },
      [](Bench& m) {
        // The log also holds the viewport and projection calls, so the scissor is picked out by
        // its target.
        for (const LoggedCall& call : m.log())
          if (call.target == g::GXSetScissor) {
            // Left stays 100 because both widths are 640. The width is 40 - 100 = -60, held at 0,
            // and the bottom edge is 480 * 240 / 480 = 240.
            EXPECT_EQ(call.r, (std::vector<u32>{100, 0, 0, 240}));
          }
      });
}

TEST(setupTopHalfCameraLockstep, ClipsTheViewportAtTheEFBHeightAndMovesTheBottomEdge) {
  struct Case {
    std::array<f32, 4> vp;  // left, right, top, bottom
    u8 kind;
    u32 result;
  };
  // The limit is the framebuffer height, 240. A top edge of 240 or 300 leaves nothing to draw and
  // returns 0, while a bottom edge of exactly 240 still returns 1. A NaN edge also returns 1,
  // since ordered comparisons with NaN are false and it is never seen as outside.
  const std::vector<Case> cases{{{0, 640, 0, 480}, 1, 1},   {{0, 640, 0, 200}, 2, 1},   {{10, 630, 100, 400}, 3, 1},
                                {{0, 640, 240, 480}, 1, 0}, {{0, 640, 300, 480}, 2, 0}, {{0, 640, kNaN, 480}, 3, 1},
                                {{0, 640, 0, kNaN}, 1, 1},  {{-5, 700, -20, 240}, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("viewport {} {} {} {} kind {}", c.vp[0], c.vp[1], c.vp[2], c.vp[3], c.kind));
    check(
        setupTopHalfCamera,
        [&](Bench& m) {
          render_mode(m, 640, 240, 640, 480, 0);
          viewport(m, c.vp[0], c.vp[1], c.vp[2], c.vp[3]);
          projection(m, c.kind, {50, 0.8f, -2, 2.5f});
          m.cpu().regs.gpr[3] = C;
        },
        [&](Bench& m) {
          EXPECT_EQ(m.cpu().regs.gpr[3], c.result);
          // Rejection has to come before any callee is reached, so that a camera outside this half
          // leaves the GX state alone.
          if (c.result == 0) {
            EXPECT_TRUE(m.log().empty()) << "nothing is set";
          }
        });
  }
}

TEST(setupBottomHalfCameraLockstep, ShiftsViewportAndScissorUpAndMovesTheTopEdge) {
  struct Case {
    std::array<f32, 4> vp;
    std::array<u16, 4> sc;
    u8 kind;
    u32 result;
  };
  // The bottom edge decides the result: 232 is accepted and 231.5 rejected. NaN is accepted in
  // either edge, as in the top half. The last viewport is a single line high, 232 to 233, which
  // makes the moved top edge sensitive to rounding.
  const std::vector<Case> cases{
      {{0, 640, 0, 480}, {0, 640, 0, 480}, 1, 1},     {{0, 640, 300, 480}, {0, 640, 300, 480}, 2, 1},
      {{0, 640, 0, 232}, {0, 640, 0, 232}, 3, 1},     {{0, 640, 0, 231.5f}, {0, 640, 0, 480}, 1, 0},
      {{0, 640, kNaN, 470}, {5, 2, 250, 100}, 2, 1},  {{0, 640, 0, kNaN}, {0, 640, 0, 480}, 3, 1},
      {{-8, 650, 232, 233}, {0, 640, 232, 233}, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("viewport {} {} {} {} kind {}", c.vp[0], c.vp[1], c.vp[2], c.vp[3], c.kind));
    check(
        setupBottomHalfCamera,
        [&](Bench& m) {
          render_mode(m, 640, 240, 640, 480, 0);
          viewport(m, c.vp[0], c.vp[1], c.vp[2], c.vp[3]);
          scissor(m, c.sc[0], c.sc[1], c.sc[2], c.sc[3]);
          projection(m, c.kind, {50, 0.8f, -2, 2.5f});
          m.cpu().regs.gpr[3] = C;
        },
        [&](Bench& m) { EXPECT_EQ(m.cpu().regs.gpr[3], c.result); });
  }
}

TEST(TUL_CObjSetCurrentLockstep, SetsUpThePassThenRebuildsAStaleViewingMatrix) {
  struct Case {
    u32 pass, flags, eye_flags;
    u8 kind;
  };
  // Passes 0 to 3 are joined by 7 and -1, which lie outside that range. Camera flags and eye flags
  // vary separately, so the viewing matrix check is tried with one set, both set and neither set.
  const std::vector<Case> cases{{0, 0x40000000, 0, 1}, {1, 0, 2, 2},          {2, 0, 0, 3},
                                {3, 0x40000001, 0, 3}, {3, 0x40000002, 2, 1}, {3, 0, 0, 2},
                                {7, 0x40000000, 0, 1}, {0xFFFFFFFF, 0, 2, 1}, {1, 0x40000000, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("pass {} flags {:#x} eye flags {:#x}", i32(c.pass), c.flags, c.eye_flags));
    // The camera becomes the current one in all nine cases, including those with a pass outside 0
    // to 3.
    check(
        SetCurrent,
        [&](Bench& m) {
          m.w32(render_pass, c.pass);
          render_mode(m, 640, 240, 640, 480, 0);
          // A top edge of 300 lies past the framebuffer height of 240, so the top-half set-up
          // refuses this camera.
          viewport(m, 8, 632.5f, 300, 470);  // wholly in the bottom half
          scissor(m, 20, 10, 300, 470);
          m.w32(C + flags, c.flags);
          m.w32(E + 8, c.eye_flags);
          // Constant over the cases, so that differences come from the camera's and the eye's
          // flags.
          m.w32(I + 8, 0xFFFFFFFF);
          m.w8(C + type, c.kind);
          m.wf(C + p0, 40);
          m.wf(C + p1, 1.1f);
          // This word is also the first component of the up vector. In the case with flags
          // 0x40000001 the camera therefore has the up vector (0.3, 0, 0), the other two
          // components being cleared by make().
          m.wf(C + roll, 0.3f);
          m.cpu().regs.gpr[3] = C;
        },
        [&](Bench& m) { EXPECT_EQ(m.r32(current), C); });
  }
  check(SetCurrent, [](Bench& m) { m.cpu().regs.gpr[3] = 0; });
}

TEST(TUL_CObjEraseScreenLockstep, SizesTheRectangleFromTheProjectionAtItsDepth) {
  struct Case {
    u8 kind;
    u32 colour, alpha, depth;
  };
  // Each switch is tried alone, then none, then all three with values other than 1, since any
  // nonzero word has to count as on.
  for (const Case& c : {Case{1, 1, 0, 0}, Case{2, 0, 1, 0}, Case{3, 0, 0, 1}, Case{1, 0, 0, 0}, Case{2, 5, 6, 7}}) {
    SCOPED_TRACE(fmt::format("kind {} switches {} {} {}", c.kind, c.colour, c.alpha, c.depth));
    check(EraseScreen, [&](Bench& m) {
      projection(m, c.kind, {63, 1.4f, -2.5f, 3.75f});
      m.cpu().regs.gpr[3] = C;
      m.cpu().regs.gpr[4] = c.colour;
      m.cpu().regs.gpr[5] = c.alpha;
      m.cpu().regs.gpr[6] = c.depth;
    });
  }
  // The colour switch is on, so an early exit for having nothing to erase cannot hide how a null
  // camera is handled.
  check(EraseScreen, [](Bench& m) {
    m.cpu().regs.gpr[3] = 0;
    m.cpu().regs.gpr[4] = 1;
  });
}

TEST(vec_normalize_checkLockstep, NormalisesUnlessEveryComponentIsWithinTheThreshold) {
  struct Case {
    u32 src, dst;
    std::array<f32, 3> v;
  };
  // One case has a component of exactly -1e-6, the value make() stores as the threshold, and
  // others have 2e-6 or -2e-6, just past it. U to U normalises in place, and the zero addresses
  // stand for a missing source or destination.
  const std::vector<Case> cases{{U, O, {0, 0, 0}},     {U, O, {1e-7f, -1e-6f, 0}}, {U, O, {kNaN, 0, 0}},
                                {U, O, {0, 0, 2e-6f}}, {U, U, {3, -4, 0}},         {0, O, {1, 1, 1}},
                                {U, 0, {1, 1, 1}},     {U, O, {-0.0f, 0, -2e-6f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} -> {:#x}: {} {} {}", c.src, c.dst, c.v[0], c.v[1], c.v[2]));
    check(vec_normalize_check, [&](Bench& m) {
      m.vec(U, c.v[0], c.v[1], c.v[2]);
      // Leaves a known value in the output, so a result that is not written can be told from one
      // that is.
      m.vec(O, 9, 9, 9);
      m.cpu().regs.gpr[3] = c.src;
      m.cpu().regs.gpr[4] = c.dst;
    });
  }
}

// A camera whose eye looks at interest - eye = d.
void look(Bench& m, std::array<f32, 3> d) {
  m.vec(E + 0x0C, 0.5f, 1, -1);
  m.vec(I + 0x0C, 0.5f + d[0], 1 + d[1], -1 + d[2]);
}

TEST(TUL_CObjGetEyeVectorLockstep, NormalisesTheDifferenceOrFallsBack) {
  struct Case {
    std::array<f32, 3> d;
    // Holds the offset of the pointer field to clear. Zero can mean none because offset 0 is the
    // class pointer, which no case clears.
    u32 camera, out, without;
  };
  // (1, 2, -2) has length 3 and normalises to (1/3, 2/3, -2/3). A zero difference has no
  // direction, which together with a null camera, output, eye or interest makes up the fallback
  // cases.
  const std::vector<Case> cases{{{0, 0, 0}, C, O, 0},   {{0, 0, 2}, C, O, 0},       {{3, 0, 0}, C, O, 0},
                                {{1, 2, -2}, C, O, 0},  {{1, 2, -2}, C, 0, 0},      {{1, 2, 3}, 0, O, 0},
                                {{1, 2, 3}, C, O, eye}, {{1, 2, 3}, C, O, interest}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("d {} {} {} camera {:#x} out {:#x} without {:#x}", c.d[0], c.d[1], c.d[2], c.camera, c.out,
                             c.without));
    check(GetEyeVector, [&](Bench& m) {
      look(m, c.d);
      if (c.without) m.w32(C + c.without, 0);
      m.cpu().regs.gpr[3] = c.camera;
      m.cpu().regs.gpr[4] = c.out;
    });
  }
}

// Eye directions: looking along z, straight down, straight up, near the
// vertical on both sides of the 0.0001 test, and oblique ones.
const std::vector<std::array<f32, 3>> kDirections{
    {0, 0, -1}, {0, -1, 0}, {0, 1, 0}, {0.01f, 0.99995f, 0}, {0.0141f, -0.9999f, 0}, {1, 2, -2}, {-3, 0.5f, 4}};

TEST(roll2upvecLockstep, TurnsTheRollZeroUpVectorByTheRoll) {
  for (const auto& d : kDirections)
    for (const f64 r : {0.0, 0.5, -2.25, 1.0000000001, f64(kNaN)}) {
      SCOPED_TRACE(fmt::format("d {} {} {} roll {}", d[0], d[1], d[2], r));
      check(roll2upvec, [&](Bench& m) {
        look(m, d);
        // Sets f1 as a double, so the roll arrives unrounded.
        m.f(1, r);
        m.cpu().regs.gpr[3] = C;
        m.cpu().regs.gpr[4] = O;
      });
    }
}

TEST(roll2upvecLockstep, FailsWithoutAnEyeDirection) {
  struct Case {
    u32 camera, without;
    std::array<f32, 3> d;
  };
  // Null camera, no eye, no interest, and eye and interest at the same point: the four ways to
  // have no direction.
  for (const Case& c :
       {Case{0, 0, {1, 0, 0}}, Case{C, eye, {1, 0, 0}}, Case{C, interest, {1, 0, 0}}, Case{C, 0, {0, 0, 0}}}) {
    SCOPED_TRACE(fmt::format("camera {:#x} without {:#x}", c.camera, c.without));
    check(
        roll2upvec,
        [&](Bench& m) {
          look(m, c.d);
          if (c.without) m.w32(C + c.without, 0);
          m.vec(O, 7, 7, 7);
          m.f(1, 0.5);
          m.cpu().regs.gpr[3] = c.camera;
          m.cpu().regs.gpr[4] = O;
        },
        [](Bench& m) {
          // Failure is -1 in r3, and the caller's vector keeps its old contents.
          EXPECT_EQ(m.cpu().regs.gpr[3], 0xFFFFFFFFu);
          EXPECT_EQ(m.rf(O), 7.0f) << "the output is not written";
        });
  }
}

TEST(TUL_CObjGetUpVectorLockstep, CopiesTheStoredVectorOrTurnsTheRoll) {
  struct Case {
    u32 camera, out, cam_flags;
    std::array<f32, 3> d;
  };
  for (const Case& c : {Case{C, O, 1, {1, 0, 0}}, Case{C, O, 0, {1, 2, -2}}, Case{C, O, 0, {0, -1, 0}},
                        Case{C, O, 0, {0, 0, 0}}, Case{C, 0, 0, {1, 2, -2}}, Case{0, O, 0, {1, 2, -2}}}) {
    SCOPED_TRACE(fmt::format("camera {:#x} out {:#x} flags {}", c.camera, c.out, c.cam_flags));
    check(GetUpVector, [&](Bench& m) {
      look(m, c.d);
      m.w32(C + flags, c.cam_flags);
      // The roll and the up vector share storage. With bit 0 of the flags set these three singles
      // are the vector to copy; with it clear the first, -0.75, is the roll and the other two are
      // not part of it.
      m.vec(C + roll, -0.75f, 0.25f, 0.5f);
      m.cpu().regs.gpr[3] = c.camera;
      m.cpu().regs.gpr[4] = c.out;
    });
  }
}

TEST(TUL_CObjSetRollLockstep, StoresARollOrTheUpVectorItGives) {
  struct Case {
    u32 cam_flags;
    f32 stored;
    f64 roll;
    std::array<f32, 3> d;
  };
  // In roll mode the pairs sit where equality is delicate: 0.5000000001 equals 0.5 only after
  // rounding to single, NaN never equals itself, and -0 equals 0 despite different bits. The cases
  // with bit 0 set turn the roll into an up vector, the last one from a nearly vertical view.
  const std::vector<Case> cases{{0, 0.5f, 0.5, {1, 0, 0}},
                                {0, 0.5f, 0.5000000001, {1, 0, 0}},
                                {0, kNaN, f64(kNaN), {1, 0, 0}},
                                {0, -0.0f, 0.0, {1, 0, 0}},
                                {1, 0, 1.25, {1, 2, -2}},
                                {1, 0, -0.5, {0, 0, -1}},
                                {0x40000001, 0, 0, {0, 0.99995f, 0.01f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("flags {:#x} stored {} roll {}", c.cam_flags, c.stored, c.roll));
    check(SetRoll, [&](Bench& m) {
      look(m, c.d);
      m.w32(C + flags, c.cam_flags);
      m.wf(C + roll, c.stored);
      // Fills the second and third components of the stored up vector. The final 0 goes to the
      // word after it, at C + roll + 12.
      m.vec(C + roll + 4, 0.25f, 0.5f, 0);
      m.f(1, c.roll);
      m.cpu().regs.gpr[3] = C;
    });
  }
  check(SetRoll, [](Bench& m) {
    m.f(1, 1);
    m.cpu().regs.gpr[3] = 0;
  });
}

TEST(TUL_CObjSetUpVectorLockstep, AnUpVectorCameraStoresTheNormalisedVectorOrTheDefault) {
  struct Case {
    std::array<f32, 3> up;
    std::array<f32, 3> stored;
  };
  // 1e-39 and 1e-38 are subnormal singles, below 0x00800000 in bits, so the last vector is nonzero
  // yet tiny in every component. (0, 3, 0) normalises to (0, 1, 0), which matches one stored
  // vector exactly and misses the other by 1e-9.
  const std::vector<Case> cases{{{0, 0, 0}, {0, 0, 0}},    {{0, 1e-39f, 5}, {0, 0, 1}},
                                {{0, 3, 0}, {0, 1, 0}},    {{0, 3, 0}, {0, 1, 1e-9f}},
                                {{kNaN, 0, 0}, {0, 1, 0}}, {{-1e-39f, 0, -1e-38f}, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(
        fmt::format("up {} {} {} stored {} {} {}", c.up[0], c.up[1], c.up[2], c.stored[0], c.stored[1], c.stored[2]));
    check(SetUpVector, [&](Bench& m) {
      m.w32(C + flags, 1);
      // The default vector is read from guest memory, so it has to be written there before the
      // call.
      m.vec(uy2, 0, 1, 0);
      m.vec(C + roll, c.stored[0], c.stored[1], c.stored[2]);
      m.vec(U, c.up[0], c.up[1], c.up[2]);
      m.cpu().regs.gpr[3] = C;
      m.cpu().regs.gpr[4] = U;
    });
  }
}

TEST(TUL_CObjSetUpVectorLockstep, ARollCameraStoresTheRollTheVectorGives) {
  struct Case {
    std::array<f32, 3> up, d;
    std::array<f32, 3> w;  // what the look-at rotation makes of the up vector (none: computed)
    // Needed as a separate switch because an all-zero w would otherwise be indistinguishable from
    // none.
    bool fixed_w;
  };
  // Computed rotations cover an ordinary view, an up vector along the view, whose cross product is
  // zero, and a missing direction. Fixed ones reach inputs that are hard to produce by rotation: a
  // zero or negative zero second component, NaN in the first or second, and mixed signs.
  const std::vector<Case> cases{{{0, 1, 0}, {1, 2, -2}, {}, false},
                                {{0, 0, -1}, {0, 0, -1}, {}, false},   // parallel
                                {{0.3f, 1, 0}, {0, 0, 0}, {}, false},  // no eye direction
                                {{0, 1, 0}, {1, 0, 0}, {0.5f, 0, 0}, true},
                                {{0, 1, 0}, {1, 0, 0}, {-0.5f, -0.0f, 0}, true},
                                {{0, 1, 0}, {1, 0, 0}, {kNaN, 0, 0}, true},
                                {{0, 1, 0}, {1, 0, 0}, {0.25f, kNaN, 1}, true},
                                {{0, 1, 0}, {1, 0, 0}, {-0.25f, 0.75f, 1}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("up {} {} {} d {} {} {} w {} {} {}", c.up[0], c.up[1], c.up[2], c.d[0], c.d[1], c.d[2],
                             c.w[0], c.w[1], c.w[2]));
    check(SetUpVector, [&](Bench& m) {
      look(m, c.d);
      m.w32(C + flags, 0);
      // An old roll that differs from zero, so a skipped store is distinguishable from storing 0.
      m.wf(C + roll, 0.125f);
      m.vec(orig, 0, 0, 0);
      m.vec(uy, 0, 1, 0);
      m.vec(U, c.up[0], c.up[1], c.up[2]);
      if (c.fixed_w)
        m.callee(g::PSMTXMultVecSR, 3, 0, [w = c.w](rt::Cpu& cpu) {
          // Replaces the callee from make() for this bench. r5 is the destination, and copying
          // bits keeps NaN and the sign of -0.0 as given. w is captured by value because the call
          // comes after setup has returned.
          for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, std::bit_cast<u32>(w[i]));
        });
      m.cpu().regs.gpr[3] = C;
      m.cpu().regs.gpr[4] = U;
    });
  }
}

TEST(TUL_CObjGetLeftVectorLockstep, CrossesTheUpAndEyeVectorsOrFallsBack) {
  struct Case {
    u32 camera, out, cam_flags, without;
    std::array<f32, 3> d, up;
  };
  // (0, 0, 1) against a view along (0, 0, -3) gives a zero cross product. In roll mode the up
  // column is ignored and the up vector comes from the roll instead, once with a view straight
  // down.
  const std::vector<Case> cases{{C, O, 1, 0, {1, 2, -2}, {0, 1, 0}}, {C, O, 0, 0, {1, 2, -2}, {0, 0, 0}},
                                {C, O, 1, 0, {0, 0, -3}, {0, 0, 1}},  // up parallel to the eye
                                {C, O, 0, 0, {0, 0, 0}, {0, 1, 0}},  {C, O, 0, eye, {1, 0, 0}, {0, 1, 0}},
                                {C, 0, 1, 0, {1, 0, 0}, {0, 1, 0}},  {0, O, 1, 0, {1, 0, 0}, {0, 1, 0}},
                                {C, O, 0, 0, {0, -1, 0}, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("camera {:#x} out {:#x} flags {} without {:#x}", c.camera, c.out, c.cam_flags, c.without));
    check(GetLeftVector, [&](Bench& m) {
      look(m, c.d);
      if (c.without) m.w32(C + c.without, 0);
      m.w32(C + flags, c.cam_flags);
      // Writes only the form the flags select, because both share the words at C + roll.
      if (c.cam_flags)
        m.vec(C + roll, c.up[0], c.up[1], c.up[2]);
      else
        m.wf(C + roll, -0.6f);
      m.cpu().regs.gpr[3] = c.camera;
      m.cpu().regs.gpr[4] = c.out;
    });
  }
}

TEST(TUL_CObjReqAnimLockstep, RequestsTheFrameOfAllThree) {
  for (const u32 camera : {C, 0u})
    check(ReqAnim, [&](Bench& m) {
      // A nonzero pointer, so the camera's own animation is requested besides those of its eye and
      // interest.
      m.w32(C + aobj, 0x80580000);
      // Rounds to 12 as a single, so passing the frame on at the wrong precision would change the
      // logged argument.
      m.f(1, 12.000000001);
      // f31 and r31 are callee-saved in the PowerPC convention. Distinct values make it visible
      // whether they are saved and restored around the calls.
      m.f(31, -3);
      m.cpu().regs.gpr[31] = 0x31313131;
      m.cpu().regs.gpr[3] = camera;
    });
}

}  // namespace
}  // namespace korv::game::sub12::cobj
