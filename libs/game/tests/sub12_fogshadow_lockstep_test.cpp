// Fog and shadow functions in lockstep with guest code written from their
// steps, in both floating-point modes: setting the fog with its range
// adjustment, the default adjustment and the animation tracks; a new
// shadow, the background quad, the light projection, fitting the light
// camera and the viewing rectangle.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <fmt/format.h>

#include "sub12_bench.h"
#include "sub12_engine.h"

const korv::testing::GuestCode& guest_code_sub12_fogshadow();

namespace korv::game::sub12 {
namespace {

constexpr u32 kTable = 0x804DF820;
constexpr u32 kBlob = 0x80708000;  // what stand-ins copy out of their arguments
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

namespace fn {
constexpr u32 FogSet = 0x8037D970, FogAdjInit = 0x8037DDD8, FogUpdateFunc = 0x8037DF60;
constexpr u32 ShadowAlloc = 0x8037F280, drawBackgroundRect = 0x8037F65C, makeMatrix = 0x8037FB9C;
constexpr u32 SetViewingRect = 0x8037FCAC, RectInit = 0x8037FEDC, RectCheck = 0x8037FFB4, AddRect = 0x8038001C;
constexpr u32 GetCurrent = 0x8036A288, GetNear = 0x80369F88, GetFar = 0x80369FB0, GetTop = 0x80369C50;
constexpr u32 GetBottom = 0x80369D18, GetLeft = 0x80369DE4, GetRight = 0x80369EB8, GetProjectionType = 0x8036A12C;
constexpr u32 GetEyeDistance = 0x80368A08, SetOrtho = 0x8036A194, SetFrustum = 0x8036A170;
constexpr u32 SetAspect = 0x80369C30, SetFov = 0x80369BEC, CObjAlloc = 0x8036A290;
constexpr u32 SetViewportfx4 = 0x8036A110, SetScissorx4 = 0x8036A010;
}  // namespace fn

// A camera whose fields the camera stand-ins read: near, far, the bounds,
// the projection kind, the eye distance.
constexpr u32 kCamera = 0x80520000, kCamNear = kCamera + 0x38, kCamFar = kCamera + 0x3C;
constexpr u32 kCamBounds = kCamera + 0x40, kCamType = kCamera + 0x50, kCamDistance = kCamera + 0x60;

void reads_f32(Bench& b, u32 addr, u32 field) {
  b.callee(addr, 1, 0, [field](rt::Cpu& c) {
    const f64 v = std::bit_cast<f32>(rt::read32(c, field));
    c.regs.fpr[1] = {v, v};
  });
}

std::unique_ptr<Bench> make() {
  auto b = std::make_unique<Bench>(guest_code_sub12_fogshadow(),
                                   std::vector<std::string_view>{"tulcore/baselib/fog", "tulcore/baselib/shadow"});
  Bench& m = *b;
  m.w32(kTable + 0x20, 0);
  m.wf(kTable + 0x24, 1);
  m.wf(kTable + 0x28, -1);
  m.w64(kTable + 0x48, 0x4330000080000000);
  m.wf(kTable + 0x50, 640);
  m.wf(kTable + 0x54, 255);
  m.w32(kTable + 0x58, 0x3F99999A);
  m.w32(kTable + 0x5C, 0xBF8CCCCD);
  m.w32(kTable + 0x60, 0x7F7FFFFF);
  m.w32(kTable + 0x64, 0xFF7FFFFF);
  // The shadow unit's k0..k3.
  m.wf(0x804DE768, 0.375f);
  m.wf(0x804DE76C, -0.4375f);
  m.wf(0x804DE770, 1.5f);
  m.wf(0x804DE774, 255.5f);
  // Camera stand-ins.
  m.callee(fn::GetCurrent, 0, 0, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kBlob + 0x100); });
  reads_f32(m, fn::GetNear, kCamNear);
  reads_f32(m, fn::GetFar, kCamFar);
  for (u32 i = 0; i < 4; ++i)
    reads_f32(m, std::array{fn::GetTop, fn::GetBottom, fn::GetLeft, fn::GetRight}[i], kCamBounds + 4 * i);
  reads_f32(m, fn::GetEyeDistance, kCamDistance);
  m.callee(fn::GetProjectionType, 1, 0, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kCamType); });
  m.callee(fn::SetOrtho, 1, 4);
  m.callee(fn::SetFrustum, 1, 4);
  m.callee(fn::SetAspect, 1, 1);
  m.callee(fn::SetFov, 1, 1);
  m.callee(fn::SetViewportfx4, 1, 4);
  m.callee(fn::SetScissorx4, 5, 0);
  m.callee(fn::CObjAlloc, 0, 0, [](rt::Cpu& c) { c.regs.gpr[3] = kCamera; });
  // GX.
  m.callee(g::GXSetFog, 2, 4, [](rt::Cpu& c) { rt::write32(c, kBlob, rt::read32(c, c.regs.gpr[4])); });
  m.callee(g::GXSetFogRangeAdj, 3, 0);
  m.callee(g::GXGetViewportv, 1, 0, [](rt::Cpu& c) {
    for (u32 i = 0; i < 24; i += 4) rt::write32(c, c.regs.gpr[3] + i, rt::read32(c, kBlob + 0x200 + i));
  });
  m.callee(g::GXGetProjectionv, 1, 0, [](rt::Cpu& c) {
    for (u32 i = 0; i < 28; i += 4) rt::write32(c, c.regs.gpr[3] + i, rt::read32(c, kBlob + 0x220 + i));
  });
  m.callee(g::GXInitFogAdjTable, 3, 0, [](rt::Cpu& c) {
    for (u32 i = 0; i < 64; i += 4) rt::write32(c, kBlob + 0x10 + i, rt::read32(c, c.regs.gpr[5] + i));
  });
  m.callee(g::GXLoadPosMtxImm, 2, 0);
  m.callee(g::GXSetCurrentMtx, 1, 0);
  m.callee(g::TUL_ClearVtxDesc, 0, 0);
  m.callee(g::GXSetVtxDesc, 2, 0);
  m.callee(g::GXSetVtxAttrFmt, 5, 0);
  m.callee(g::TUL_StateSetCullMode, 1, 0);
  m.callee(g::GXBegin, 3, 0);
  m.callee(g::MTXLightOrtho, 1, 8);
  // Eight floating-point arguments fit in f1 to f8. The ninth is passed on the stack, 8 bytes
  // above the stack pointer at the call, and so has to be fetched from memory.
  m.callee(g::MTXLightFrustum, 1, 8, [](rt::Cpu& c) {
    rt::write32(c, kBlob + 0x60, rt::read32(c, c.regs.gpr[1] + 8));  // the ninth argument
  });
  m.callee(g::MTXLightPerspective, 1, 6);
  m.callee(g::PSMTXConcat, 3, 0);
  m.callee(g::PSMTXCopy, 2, 0);
  m.callee(g::PSMTXIdentity, 1, 0);
  // Vectors, pools, assertions.
  m.callee(g::PSVECSubtract, 3, 0, effects::vec_subtract);
  m.callee(g::PSVECNormalize, 2, 0, effects::vec_normalize);
  m.callee(g::PSVECCrossProduct, 3, 0, effects::vec_cross);
  m.callee(g::PSVECDotProduct, 2, 0, effects::vec_dot);
  m.callee(g::PSVECMag, 1, 0, effects::vec_mag);
  m.callee(g::PSVECScale, 2, 1, effects::vec_scale);
  m.callee(g::atan2f, 0, 2, effects::atan2f);
  m.callee(g::TUL_Vozaz, 3, 0);
  m.callee(g::assert_, 3, 0);
  return b;
}

// The setup has to load the argument registers itself. The optional after step adds checks on a
// bench once the function has run.
void check(u32 addr, const std::function<void(Bench&)>& setup, const std::function<void(Bench&)>& after = nullptr) {
  check_both_modes(make, addr, setup, after);
}

constexpr u32 F = 0x80521000, A = 0x80522000;

// with_adj only chooses whether the fog links to A; the adjustment's contents are left to the
// caller. The current camera is set here, so a case without one must clear it afterwards.
void fog(Bench& m, u32 with_adj) {
  for (u32 i = 0; i < 0x20; i += 4) m.w32(F + i, 0);
  m.w32(F + 8, 5);
  m.wf(F + 0x10, 12.5f);
  m.wf(F + 0x14, 340.75f);
  m.w32(F + 0x18, 0x11223344);
  m.w32(F + 0x0C, with_adj ? A : 0);
  m.w32(kBlob + 0x100, kCamera);
  m.wf(kCamNear, 0.3f);
  m.wf(kCamFar, 2000);
  m.w32(0x804DE6F0, 0xA1B2C3D4);
}

void viewport(Bench& m, std::array<f32, 6> v) {
  for (u32 i = 0; i < 6; ++i) m.wf(kBlob + 0x200 + 4 * i, v[i]);
}

TEST(TUL_FogSetLockstep, SetsTheFogAndItsRangeAdjustment) {
  struct Case {
    bool fog, camera, adj;
    i16 centre;
    u16 width;
    std::array<f32, 6> vp;
    f32 kind;
  };
  // By the rule x + width * (centre + 320) / 640, held between 0 and 640, centre -400 gives -80
  // and so 0, 1000 gives 10.5 + 1238.02 and so 640, and the last case gives 3 - 6.35 and so 0. A
  // stored width of 0 selects the projection path, where kind 0.99 truncates to 0, while 2 and NaN
  // match neither layout.
  const std::vector<Case> cases{{false, true, false, 0, 0, {}, 0},
                                {true, true, false, 0, 0, {}, 0},
                                {true, false, false, 0, 0, {}, 0},
                                {true, true, true, 320, 640, {0, 0, 640, 480, 0, 1}, 0},
                                {true, true, true, -400, 640, {0, 0, 640, 480, 0, 1}, 0},
                                {true, true, true, 1000, 0, {10.5f, 0, 600.25f, 480, 0, 1}, 1},
                                {true, true, true, -1, 0, {0.9f, 0, 1, 480, 0, 1}, 0},
                                {true, true, true, 17, 0, {kNaN, 0, 70000, 480, 0, 1}, 2},
                                {true, true, true, 5, 0, {3, 0, 640, 480, 0, 1}, kNaN},
                                {true, true, true, 5, 0, {3, 0, -12.5f, 480, 0, 1}, 0.99f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("fog {} camera {} adj {} centre {} width {} kind {}", c.fog, c.camera, c.adj, c.centre,
                             c.width, c.kind));
    check(fn::FogSet, [&](Bench& m) {
      fog(m, c.adj);
      if (!c.camera) m.w32(kBlob + 0x100, 0);
      m.w16(A + 8, u16(c.centre));
      m.w16(A + 0x0A, c.width);
      for (u32 i = 0; i < 16; ++i) m.wf(A + 0x0C + 4 * i, f32(i) - 7.5f);
      viewport(m, c.vp);
      const std::array<u32, 7> p{bits(c.kind), 0x3F000001, 0x7FA00001, 0xC0400000, 1, 0x42F60000, 0xBF7FFFFF};
      for (u32 i = 0; i < 7; ++i) m.w32(kBlob + 0x220 + 4 * i, p[i]);
      m.cpu().regs.gpr[3] = c.fog ? F : 0;
    });
  }
}

TEST(TUL_FogAdjInitLockstep, CopiesTheDescriptionOrTakesTheViewportWidth) {
  constexpr u32 D = 0x80580000;
  // The truncated width keeps 16 bits: 70000 leaves 4464, -3.5 leaves FFFD, and 1e10 saturates and
  // leaves FFFF. A NaN converts to 80000000, whose low half makes both width and centre 0.
  for (const f32 vw : {640.0f, 70000.0f, -3.5f, 1e10f, kNaN})
    check(fn::FogAdjInit, [&](Bench& m) {
      viewport(m, {5, 6, vw, 480, 0, 1});
      m.cpu().regs.gpr[3] = A;
      m.cpu().regs.gpr[4] = 0;
    });
  check(fn::FogAdjInit, [&](Bench& m) {
    m.w16(D, 0x8123);
    m.w16(D + 2, 0x0280);
    m.cpu().regs.gpr[3] = A;
    m.cpu().regs.gpr[4] = D;
  });
}

TEST(FogUpdateFuncLockstep, EachTrackWritesItsField) {
  constexpr u32 V = 0x80590000;
  const std::vector<u32> values{bits(1.0f), bits(2.0f),  bits(-0.5f),     bits(1.5f), 0x7FC00000,
                                0x7FA00001, bits(1e20f), bits(-70000.5f), bits(-0.0f)};
  // Types next to the handled ones, such as 3, 9 and 21, must write nothing, and 0xFFFFFFFF covers
  // a type that is -1 when read as signed. Twelve types, nine values and two adjustment states
  // give 216 checks.
  for (const u32 type : {0u, 1u, 2u, 3u, 5u, 6u, 7u, 8u, 9u, 20u, 21u, 0xFFFFFFFFu})
    for (const u32 v : values)
      for (const u32 with_adj : {0u, 1u})
        check(fn::FogUpdateFunc, [&](Bench& m) {
          fog(m, with_adj);
          m.w32(V, v);
          m.cpu().regs.gpr[3] = F;
          m.cpu().regs.gpr[4] = type;
          m.cpu().regs.gpr[5] = V;
        });
}

constexpr u32 S = 0x80530000, kTex = 0x80531000, kDesc = 0x80532000;

TEST(TUL_ShadowAllocLockstep, MakesAShadowWithItsCameraTextureAndDescriptor) {
  check(
      fn::ShadowAlloc,
      [](Bench& m) {
        m.callee(g::TUL_ObjAlloc, 1, 0, [](rt::Cpu& c) { c.regs.gpr[3] = S; });
        m.callee(g::memset, 3, 0, [](rt::Cpu& c) {
          for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
        });
        m.callee(g::TUL_TObjAlloc, 0, 0, [](rt::Cpu& c) { c.regs.gpr[3] = kTex; });
        m.callee(g::TUL_ImageDescAlloc, 0, 0, [](rt::Cpu& c) { c.regs.gpr[3] = kDesc; });
        // Filling both blocks with marks makes a field that is never written differ from one that
        // is set to zero.
        for (u32 i = 0; i < 0x80; i += 4) m.w32(S + i, 0xEEEEEEEE), m.w32(kTex + i, 0xDDDDDDDD);
        // r29 to r31 belong to the caller under the PowerPC calling convention, so the function
        // must give them back as it found them; r31 is checked by name below.
        m.cpu().regs.gpr[29] = 0x29292929;
        m.cpu().regs.gpr[30] = 0x30303030;
        m.cpu().regs.gpr[31] = 0x31313131;
      },
      [](Bench& m) {
        EXPECT_EQ(m.cpu().regs.gpr[3], S);
        EXPECT_EQ(m.cpu().regs.gpr[31], 0x31313131u);
      });
}

// The light camera of a shadow at S: its projection kind and bounds.
void light_camera(Bench& m, u8 kind, std::array<f32, 4> bounds, f32 near_plane) {
  m.w32(S + 4, kCamera);
  m.w32(S + 8, kTex);
  m.wf(S + 12, 0.5f);
  m.wf(S + 16, -0.5f);
  m.wf(S + 20, 0.25f);
  // This is the next single above 0.75, a bit pattern that the makeMatrix test can recognise in
  // the ninth argument.
  m.w32(S + 24, 0x3F400001);
  m.w8(kCamType, kind);
  for (u32 i = 0; i < 4; ++i) m.wf(kCamBounds + 4 * i, bounds[i]);
  m.wf(kCamNear, near_plane);
}

TEST(drawBackgroundRectLockstep, SendsTheEnlargedViewAsOneQuad) {
  for (const auto& [bounds, near_plane] :
       {std::pair{std::array{1.0f, -1.0f, -2.0f, 2.0f}, 10.0f}, {std::array{0.3f, -7.1f, 1e38f, kNaN}, -0.0f}})
    check(
        fn::drawBackgroundRect,
        [&](Bench& m) {
          light_camera(m, 3, bounds, near_plane);
          m.w32(0x80407224, 41);
          m.cpu().regs.gpr[3] = S;
        },
        [](Bench& m) {
          EXPECT_EQ(m.fifo().size(), 12u);
          EXPECT_EQ(m.r32(0x80407224), 42u);
        });
}

TEST(makeMatrixLockstep, BuildsTheLightProjectionOfTheKindTimesTheViewingMatrix) {
  for (const u8 kind : {u8(1), u8(2), u8(3), u8(0), u8(7)})
    check(
        fn::makeMatrix,
        [&](Bench& m) {
          light_camera(m, kind, {1.25f, -3, 4.5f, 6}, 0.125f);
          m.cpu().regs.gpr[3] = S;
        },
        [&](Bench& m) {
          if (kind == 2) {
            EXPECT_EQ(m.r32(kBlob + 0x60), 0x3F400001u) << "trans_t in the parameter area";
          }
        });
}

TEST(TUL_ShadowSetViewingRectLockstep, FitsTheLightCameraToTheBounds) {
  struct Case {
    u8 kind;
    f64 top, bottom, left, right;
    f32 distance, near_plane;
  };
  // Rounded to single, 1.0000000001 loses its tail, 1e40 becomes infinity, and -1e-46 lies below
  // the smallest denormal and becomes -0. The other cases cover a zero distance, a negative near
  // plane, a NaN as bound or distance, and kind 0, which is outside 1 to 3.
  const std::vector<Case> cases{{3, 1.0000000001, -3, -2, 2, 10, 1},
                                {2, 1, -3, -2, 2, 10, 2.5f},
                                {1, 1, -3, -2, 2, 10, 1},
                                {1, -3, 3, 2, -2, 10, 1},  // ties
                                {1, f64(kNaN), 2, -1, 1, 10, 1},
                                {1, 4, 2, -1, f64(kNaN), 10, 1},
                                {2, 1, -1, -1, 1, 0, 2},
                                {2, 1, -1, -1, 1, 10, -2},
                                {0, 1, -1, -1, 1, 10, 1},
                                {3, 1e40, -1e-46, 0, -0.0, kNaN, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {} bounds {} {} {} {} distance {} near {}", c.kind, c.top, c.bottom, c.left, c.right,
                             c.distance, c.near_plane));
    check(fn::SetViewingRect, [&](Bench& m) {
      light_camera(m, c.kind, {0, 0, 0, 0}, c.near_plane);
      m.wf(kCamDistance, c.distance);
      m.f(1, c.top);
      m.f(2, c.bottom);
      m.f(3, c.left);
      m.f(4, c.right);
      m.cpu().regs.gpr[3] = S;
    });
  }
}

constexpr u32 R = 0x80540000, P = 0x80541000, kEye = 0x80541100, kInterest = 0x80541200, kUp = 0x80541300;

void rect(Bench& m, u32 perspective) {
  m.vec(kEye, 0, 10, 0);
  m.vec(kInterest, 1, 0, 0.5f);
  m.vec(kUp, 0, 0, 2);
  m.cpu().regs.gpr[3] = R;
  m.cpu().regs.gpr[4] = kEye;
  m.cpu().regs.gpr[5] = kInterest;
  m.cpu().regs.gpr[6] = kUp;
  m.cpu().regs.gpr[7] = perspective;
}

TEST(TUL_ViewingRectLockstep, InitMakesTheEyeFrameAndAnEmptyRectangle) {
  for (const u32 perspective : {0u, 7u}) check(fn::RectInit, [&](Bench& m) { rect(m, perspective); });
}

TEST(TUL_ViewingRectLockstep, AddRectGrowsTheBoundsByTheProjectedPointAndCheckSeesThem) {
  struct Case {
    u32 perspective;
    std::array<f32, 3> point;
    std::array<f64, 4> extents;
  };
  // From the eye at (0, 10, 0) the point (1, 2, 3) is offset by (1, -8, 3). Its product with the
  // stored unit direction is 0.0995 + 7.96 + 0.149, a depth of about 8.21. The point (0, 30, 0)
  // lies behind the eye at about -19.9. In the last case the extents 0.1 and -0.3 are inexact as
  // singles and 1e40 is out of range.
  const std::vector<Case> cases{{0, {1, 2, 3}, {1, -1, -1, 1}},
                                {7, {1, 2, 3}, {1, -1, -1, 1}},
                                {7, {0, 30, 0}, {2, -2, -2, 2}},
                                {7, {0, 10, 0}, {1, -1, -1, 1}},  // depth 0
                                {0, {kNaN, 0, 0}, {1, -1, -1, 1}},
                                {7, {kNaN, 0, 0}, {1, -1, -1, 1}},
                                {0, {5, -5, 5}, {0.1, 1e40, f64(kNaN), -0.3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("perspective {} point {} {} {}", c.perspective, c.point[0], c.point[1], c.point[2]));
    // A rectangle as Init leaves it, grown once already.
    const auto prepared = [&](Bench& m) {
      rect(m, c.perspective);
      m.vec(R, 0, 10, 0);
      m.vec(R + 12, 0, 0, 1);
      m.vec(R + 24, 1, 0, 0);
      m.vec(R + 36, 1, -10, 0.5f);
      m.vec(R + 48, 0.0995f, -0.995f, 0.0497f);
      m.wf(R + 60, 10.06f);
      m.wf(R + 64, 0.5f);
      m.wf(R + 68, -0.25f);
      m.wf(R + 72, 0.125f);
      m.wf(R + 76, 0.75f);
      m.w32(R + 80, c.perspective);
      m.vec(P, c.point[0], c.point[1], c.point[2]);
    };
    check(fn::AddRect, [&](Bench& m) {
      prepared(m);
      // prepared() leaves the eye in r4, so the point has to be set after it.
      m.cpu().regs.gpr[4] = P;
      for (u32 i = 0; i < 4; ++i) m.f(i + 1, c.extents[i]);
    });
    // This check prepares a rectangle of its own; it does not see the one that AddRect has just
    // grown.
    check(fn::RectCheck, [&](Bench& m) { prepared(m); });
  }
  // The order is top, bottom, left, right. The first set is an empty rectangle, with each maximum
  // far below its minimum so that the first extent can replace it. The second is 1 by 1, and the
  // third has left equal to right and so no width. The last two put a NaN in top or right, where
  // an ordered comparison is false.
  for (const auto& bounds :
       {std::array{-3.4e38f, 3.4e38f, 3.4e38f, -3.4e38f}, std::array{1.0f, 0.0f, 0.0f, 1.0f},
        std::array{1.0f, 0.0f, 1.0f, 1.0f}, std::array{kNaN, 0.0f, 0.0f, 1.0f}, std::array{1.0f, 0.0f, 0.0f, kNaN}})
    check(fn::RectCheck, [&](Bench& m) {
      for (u32 i = 0; i < 4; ++i) m.wf(R + 64 + 4 * i, bounds[i]);
      m.cpu().regs.gpr[3] = R;
    });
}

}  // namespace
}  // namespace korv::game::sub12
