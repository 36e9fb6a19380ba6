// The camera's plain accessors: projection parameters by projection kind
// (the perspective bounds through tanf), near and far, viewport and scissor,
// the current camera, the eye and interest accessors with their inline
// assertions, the eye distance and the eye vector's normalisation check.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub12_cobj.h"

namespace korv::game::sub12::cobj {
namespace {

using testing::kStackTop;

// The four parameters hold 10, 11, 12 and 13, so a getter's result tells which field it read.
struct Camera {
  Machine m{{"tulcore/baselib/cobj"}};
  Camera() {
    lay_out_camera(m);
    for (u32 i = 0; i < 4; ++i) m.wf(C + p0 + 4 * i, 10.0f + f32(i));
    m.wf(C + near_z, 0.5f);
    m.wf(C + far_z, 700);
  }
  // WObjGetPosition copying the position of the world position.
  void positions() {
    m.stub(WObjGetPosition, [this](rt::Cpu& c) {
      // Copied byte by byte, so that NaNs and denormals reach the code under test with their bits
      // intact.
      for (u32 i = 0; i < 12; ++i) m.w8(c.regs.gpr[4] + i, m.r8(c.regs.gpr[3] + 0x0C + i));
    });
  }
};

// Compares as bits because == would take -0 for +0 and would never match a NaN.
u64 f1_bits(Machine& m) { return ppc::bits_of(m.f1()); }

// Fov and aspect belong to kind 1 alone. The four bounds are read straight from their fields for
// kinds 2 and 3, and near and far for any kind, even 9.
TEST(TUL_CObjProjectionGetters, ReadTheParameterOfTheirKindOrGivePositiveZero) {
  struct Case {
    u32 fn;
    u8 kind;
    f64 expected;
  };
  const std::vector<Case> cases{{GetFov, 1, 10},   {GetFov, 2, 0},    {GetFov, 3, 0},    {GetAspect, 1, 11},
                                {GetAspect, 0, 0}, {GetNear, 2, 0.5}, {GetNear, 9, 0.5}, {GetFar, 1, 700},
                                {GetTop, 2, 10},   {GetTop, 3, 10},   {GetTop, 0, 0},    {GetBottom, 2, 11},
                                {GetLeft, 3, 12},  {GetRight, 2, 13}, {GetRight, 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} kind {}", c.fn, c.kind));
    Camera t;
    t.m.w8(C + type, c.kind);
    // A value no getter should return, so one that left f1 alone instead of loading zero would be
    // caught.
    t.m.f(1, -123.0);
    t.m.call(c.fn, {C});
    EXPECT_EQ(f1_bits(t.m), ppc::bits_of(c.expected));
  }
  for (const u32 fn : {GetFov, GetAspect, GetNear, GetFar, GetTop, GetBottom, GetLeft, GetRight}) {
    SCOPED_TRACE(fmt::format("{:#x} of a null camera", fn));
    Camera t;
    t.m.f(1, -123.0);
    t.m.call(fn, {0});
    EXPECT_EQ(f1_bits(t.m), ppc::bits_of(0.0));
    EXPECT_TRUE(t.m.fixture().calls().empty());
  }
}

// The perspective bounds: tanf of the half angle, then near (read after the
// call) and aspect in single products, the sign flipped on near.
TEST(TUL_CObjPerspectiveBounds, TakeTheTangentOfTheHalfAngleTimesNearReadAfterTheCall) {
  // With near 0.3, tangent 2/3 and aspect 1.75 the top is about 0.2 and the right edge about 0.35,
  // with bottom and left their negatives. The exact singles are built with the same helpers and in
  // the same order as the results they are compared with.
  const f64 kDeg2Rad = lfs(0x3C8EFA35), tangent = lfs(0x3F2AAAAB), n = lfs(bits(0.3f)), a = lfs(bits(1.75f));
  const f64 nt = ppc::fmuls(n, tangent), mnt = ppc::fmuls(ppc::fneg(n), tangent);
  struct Case {
    u32 fn;
    f64 expected;
  };
  for (const Case& c :
       {Case{GetTop, nt}, Case{GetBottom, mnt}, Case{GetRight, ppc::fmuls(a, nt)}, Case{GetLeft, ppc::fmuls(a, mnt)}}) {
    SCOPED_TRACE(fmt::format("{:#x}", c.fn));
    Camera t;
    Machine& m = t.m;
    m.w8(C + type, 1);
    m.wf(C + p0, 57.5f);
    m.wf(C + p1, 1.75f);
    m.stub(g::tanf, [&m, tangent](rt::Cpu& cpu) {
      // Near starts as 0.5 in the fixture and changes during the call. A value loaded beforehand
      // would give a top of about 0.333.
      m.wf(C + near_z, 0.3f);  // near is read after the call
      cpu.regs.fpr[1] = {tangent, tangent};
    });
    m.call(c.fn, {C});
    ASSERT_EQ(m.at(g::tanf).size(), 1u);
    // The angle goes to radians first and is halved after that: 57.5 degrees is about 1.0036, so
    // tanf receives about 0.5018.
    EXPECT_EQ(ppc::bits_of(m.at(g::tanf).front().farg(1)),
              ppc::bits_of(ppc::frsp(ppc::fmuls(0.5, ppc::fmuls(kDeg2Rad, lfs(bits(57.5f)))))));
    EXPECT_EQ(f1_bits(m), ppc::bits_of(c.expected));
  }
}

// A setter whose kind does not match stores nothing and does not change the kind either. Near and
// far are stored whatever the kind, here 7.
TEST(TUL_CObjProjectionSetters, StoreTheRoundedValueOnlyForTheirKinds) {
  struct Case {
    u32 fn;
    u8 kind;
    u32 offset;  // 0: no store
  };
  const std::vector<Case> cases{{SetFov, 1, p0},    {SetFov, 2, 0},    {SetAspect, 1, p1},   {SetAspect, 3, 0},
                                {SetTop, 2, p0},    {SetTop, 3, p0},   {SetTop, 1, 0},       {SetTop, 0x82, 0},
                                {SetBottom, 3, p1}, {SetBottom, 1, 0}, {SetLeft, 2, p2},     {SetLeft, 4, 0},
                                {SetRight, 3, p3},  {SetRight, 0, 0},  {SetNear, 7, near_z}, {SetFar, 7, far_z}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} kind {:#x}", c.fn, c.kind));
    Camera t;
    t.m.w8(C + type, c.kind);
    // Slightly above 1 as a double, it must be stored as exactly 3F800000.
    t.m.f(1, 1.0000000001);
    const Strings stores = off_stack(t.m.stores(c.fn, {C}));
    EXPECT_EQ(stores, c.offset ? Strings{fmt::format("{:08X}: 3F800000", C + c.offset)} : Strings{});
    EXPECT_TRUE(t.m.stores(c.fn, {0}).empty());
  }
}

// Unlike the single setters, these two impose their kind whatever it was before. The log fixes the
// order, the kind at 0x50 first and then top, bottom, left and right from 0x40 up.
TEST(TUL_CObjSetFrustumOrOrtho, WriteTheKindThenTheFourBoundsInOrder) {
  for (const auto& [fn, kind] : {std::pair{SetFrustum, 2}, {SetOrtho, 3}}) {
    Camera t;
    t.m.f(1, 1);
    t.m.f(2, -1);
    t.m.f(3, 2.5);
    t.m.f(4, 1e40);  // beyond the singles: infinity
    EXPECT_EQ(off_stack(t.m.stores(fn, {C})),
              (Strings{fmt::format("80520050: {:02X}", kind), "80520040: 3F800000", "80520044: BF800000",
                       "80520048: 40200000", "8052004C: 7F800000"}));
    EXPECT_TRUE(t.m.stores(fn, {0}).empty());
  }
}

// Each output pointer is checked by itself: with the second one null, the top, left and right are
// still written as 10, 12 and 13.
TEST(TUL_CObjGetOrtho, CopiesTheBoxOfAnOrthographicCameraToEachGivenPointer) {
  constexpr u32 O = 0x80600000;
  Camera t;
  t.m.w8(C + type, 3);
  EXPECT_EQ(off_stack(t.m.stores(GetOrtho, {C, O, 0, O + 8, O + 12})),
            (Strings{"80600000: 41200000", "80600008: 41400000", "8060000C: 41500000"}));
  EXPECT_EQ(off_stack(t.m.stores(GetOrtho, {C, O, O + 4, O + 8, O + 12})),
            (Strings{"80600000: 41200000", "80600004: 41300000", "80600008: 41400000", "8060000C: 41500000"}));
  t.m.w8(C + type, 2);
  EXPECT_TRUE(t.m.stores(GetOrtho, {C, O, O + 4, O + 8, O + 12}).empty()) << "a frustum camera gives nothing";
  EXPECT_TRUE(t.m.stores(GetOrtho, {0, O, O + 4, O + 8, O + 12}).empty());
}

// 0xFFFF must become -1 and 0x8000 -32768, where an unsigned conversion would give 65535 and
// 32768. 0x7FFF is the largest positive value, 32767.
TEST(TUL_CObjSetViewport, ConvertsFourHalfwordsWithTheirSign) {
  constexpr u32 H = 0x80600000;
  Camera t;
  t.m.w16(H, 0xFFFF);
  t.m.w16(H + 2, 0x8000);
  t.m.w16(H + 4, 0x7FFF);
  t.m.w16(H + 6, 640);
  EXPECT_EQ(off_stack(t.m.stores(SetViewport, {C, H})),
            (Strings{"8052000C: BF800000", "80520010: C7000000", "80520014: 46FFFE00", "80520018: 44200000"}));
  EXPECT_TRUE(off_stack(t.m.stores(SetViewport, {0, H})).empty());
}

// The steps build on each other: each getter reads back what the setter before it has stored. The
// viewport's 16 bytes at 0x0C end where the scissor's 8 at 0x1C begin, so the exact runs also show
// that neither copy spills into the other.
TEST(TUL_CObjViewportAndScissor, CopyAndStoreTheRectangles) {
  constexpr u32 B = 0x80600000;
  Camera t;
  Machine& m = t.m;
  m.bytes(B, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xF0, 0x01});
  EXPECT_EQ(coalesce(off_stack(m.stores(SetScissor, {C, B}))), (Strings{"8052001C: 1122334455667788"}));
  EXPECT_EQ(coalesce(off_stack(m.stores(GetScissor, {C, B + 0x20}))), (Strings{"80600020: 1122334455667788"}));
  EXPECT_EQ(coalesce(off_stack(m.stores(SetViewportf, {C, B}))),
            (Strings{"8052000C: 112233445566778899AABBCCDDEEF001"}));
  EXPECT_EQ(coalesce(off_stack(m.stores(GetViewportf, {C, B + 0x40}))),
            (Strings{"80600040: 112233445566778899AABBCCDDEEF001"}));
  // The arguments arrive as full words and only the low halfword is stored: 0x12345678 leaves
  // 5678.
  EXPECT_EQ(off_stack(m.stores(SetScissorx4, {C, 0x12345678, 0xFFFF0001, 2, 0x8000})),
            (Strings{"8052001C: 5678", "8052001E: 0001", "80520020: 0002", "80520022: 8000"}));
  m.f(1, 0.5);
  // Rounds to 640 when stored as a single, while the -0.0 after it keeps its sign bit.
  m.f(2, 640.0000001);
  m.f(3, -0.0);
  m.f(4, 480);
  EXPECT_EQ(off_stack(m.stores(SetViewportfx4, {C})),
            (Strings{"8052000C: 3F000000", "80520010: 44200000", "80520014: 80000000", "80520018: 43F00000"}));
  for (const u32 fn : {SetScissor, GetScissor, SetViewportf, GetViewportf, SetScissorx4, SetViewportfx4})
    EXPECT_TRUE(off_stack(m.stores(fn, {0, B, 1, 2, 3})).empty()) << fmt::format("{:#x}", fn);
}

// A null camera reads as kind 1, the perspective one. 0x83 comes back zero-extended and unchecked,
// and the setter likewise keeps any low byte, so 0x1202 is stored as 02.
TEST(TUL_CObjProjectionType, GetGivesOneForANullCameraSetStoresTheLowByte) {
  Camera t;
  Machine& m = t.m;
  EXPECT_EQ(m.call(GetProjectionType, {0}), 1u);
  m.w8(C + type, 0x83);
  EXPECT_EQ(m.call(GetProjectionType, {C}), 0x83u);
  EXPECT_EQ(off_stack(m.stores(SetProjectionType, {C, 0x1202})), (Strings{"80520050: 02"}));
  EXPECT_TRUE(m.stores(SetProjectionType, {0, 3}).empty());
}

// The camera starts as orthographic, and setting fov and aspect turns it into kind 1. The getter
// then accepts it, but gives nothing for kinds 2 and 3, whose first two parameters mean top and
// bottom.
TEST(TUL_CObjPerspective, SetMakesThePerspectiveKindAndGetCopiesOnlyFromOne) {
  constexpr u32 O = 0x80600000;
  Camera t;
  Machine& m = t.m;
  m.w8(C + type, 3);
  m.f(1, 60);
  m.f(2, 4.0 / 3.0);
  EXPECT_EQ(off_stack(m.stores(SetPerspective, {C})),
            (Strings{"80520050: 01", "80520040: 42700000", fmt::format("80520044: {:08X}", bits(f32(4.0 / 3.0)))}));
  EXPECT_EQ(m.rf(C + p2), 12.0f) << "left and right are kept";
  EXPECT_EQ(m.rf(C + p3), 13.0f);
  // Either output may be null by itself; the other is still written.
  EXPECT_EQ(off_stack(m.stores(GetPerspective, {C, O, 0})), (Strings{"80600000: 42700000"}));
  EXPECT_EQ(off_stack(m.stores(GetPerspective, {C, 0, O + 4})),
            (Strings{fmt::format("80600004: {:08X}", bits(f32(4.0 / 3.0)))}));
  for (const u8 kind : {u8(2), u8(3)}) {
    m.w8(C + type, kind);
    EXPECT_TRUE(m.stores(GetPerspective, {C, O, O + 4}).empty());
  }
  EXPECT_TRUE(m.stores(SetPerspective, {0}).empty());
  EXPECT_TRUE(m.stores(GetPerspective, {0, O, O + 4}).empty());
}

TEST(TUL_CObjGetCurrent, ReturnsTheCurrentCamera) {
  Camera t;
  t.m.w32(current, 0x80530000);
  EXPECT_EQ(t.m.call(GetCurrent), 0x80530000u);
}

// The accessors do no copying of their own: they swap the camera for the right world position and
// pass the caller's vector pointer on unchanged.
TEST(TUL_CObjPositionAccessors, HandTheRightWorldPositionOn) {
  constexpr u32 V = 0x80600000;
  struct Case {
    u32 fn, callee, wobj;
  };
  for (const Case& c : {Case{GetEyePosition, WObjGetPosition, E}, Case{SetEyePosition, WObjSetPosition, E},
                        Case{GetInterest, WObjGetPosition, I}, Case{SetInterest, WObjSetPosition, I}}) {
    SCOPED_TRACE(fmt::format("{:#x}", c.fn));
    Camera t;
    t.m.quiet({c.callee});
    t.m.call(c.fn, {C, V});
    EXPECT_EQ(t.m.calls_to(c.callee, 2), (Calls{{c.wobj, V}}));
  }
  Camera t;
  EXPECT_EQ(t.m.call(GetEyePositionWObj, {C}), E);
  EXPECT_EQ(t.m.call(GetInterestWObj, {C}), I);
}

// A null camera: each function's own assertion, then that of the inlined
// world-position getter, then the read through the null camera.
TEST(TUL_CObjPositionAccessors, ANullCameraAssertsTwiceBeforeTheReadThroughIt) {
  // The last two cases are the world-position getters themselves and assert once; the other four
  // assert under their own line and again under the line of the getter inlined in them.
  struct Case {
    u32 fn;
    std::vector<u32> lines;
    u32 read;
  };
  for (const Case& c : {Case{GetEyePosition, {733, 685}, eye}, Case{SetEyePosition, {745, 685}, eye},
                        Case{GetInterest, {709, 661}, interest}, Case{SetInterest, {721, 661}, interest},
                        Case{GetEyePositionWObj, {685}, eye}, Case{GetInterestWObj, {661}, interest}}) {
    SCOPED_TRACE(fmt::format("{:#x}", c.fn));
    Camera t;
    // Lets the assertion return, so that the run goes on to the second one and to the load, which
    // faults at the field's offset because the camera is 0.
    t.m.returning_assert();
    EXPECT_EQ(t.m.stop_of(c.fn, {0, 0x80600000}), fmt::format("unmapped read of 4 bytes at {:#010x}", c.read));
    Calls asserts;
    for (const u32 line : c.lines) asserts.push_back({kFile, line, kExpr});
    EXPECT_EQ(t.m.calls_to(g::assert_, 3), asserts);
  }
  Camera t;
  // With the assertion left as it is, the run ends at the function's own line, 709, before the
  // getter's 661 is reached.
  EXPECT_EQ(t.m.stop_of(GetInterest, {0, 0x80600000}), assert_text(kFile, 709, kExpr));
}

// The eye at (1, 2, 3) and the interest at (1, 2, 6) differ by (0, 0, 3), a length of 3. The
// operand order cannot show in a length, so it is checked by the addresses: interest at sp + 0x20,
// eye at sp + 0x2C, difference at sp + 0x14.
TEST(TUL_CObjGetEyeDistance, MeasuresInterestMinusEyeInItsFrame) {
  Camera t;
  Machine& m = t.m;
  t.positions();
  m.vec(E + 0x0C, 1, 2, 3);
  m.vec(I + 0x0C, 1, 2, 6);
  m.stub(g::PSVECSubtract, [&m](rt::Cpu& c) {
    const std::vector<f32> a = m.rvec(c.regs.gpr[3]), b = m.rvec(c.regs.gpr[4]);
    m.vec(c.regs.gpr[5], a[0] - b[0], a[1] - b[1], a[2] - b[2]);
  });
  m.stub(g::PSVECMag, [](rt::Cpu& c) { c.regs.fpr[1] = {3.0, 3.0}; });
  m.call(GetEyeDistance, {C});
  const u32 sp = kStackTop - 64;
  EXPECT_EQ(m.calls_to(WObjGetPosition, 2), (Calls{{E, sp + 0x2C}, {I, sp + 0x20}}));
  EXPECT_EQ(m.calls_to(g::PSVECSubtract, 3), (Calls{{sp + 0x20, sp + 0x2C, sp + 0x14}}));
  EXPECT_EQ(m.calls_to(g::PSVECMag, 1), (Calls{{sp + 0x14}}));
  EXPECT_EQ(m.f1(), 3.0);
}

TEST(TUL_CObjGetEyeDistance, ANullCameraIsZeroAMissingPositionAsserts) {
  Camera t;
  t.m.f(1, 9);
  t.m.call(GetEyeDistance, {0});
  EXPECT_EQ(f1_bits(t.m), ppc::bits_of(0.0));
  EXPECT_TRUE(t.m.fixture().calls().empty());
  Camera u;
  u.m.w32(C + eye, 0);
  EXPECT_EQ(u.m.stop_of(GetEyeDistance, {C}), assert_text(kFile, 807, kNoEye));
  Camera v;
  v.m.w32(C + interest, 0);
  EXPECT_EQ(v.m.stop_of(GetEyeDistance, {C}), assert_text(kFile, 808, kNoInterest));
}

// The eye vector's check: each component through its scratch slot (the
// single, then its word without the sign bit) until one is above FLT_MIN.
TEST(TUL_CObjGetEyeVector, TestsTheComponentsThroughScratchSlotsUntilOneIsLarge) {
  constexpr u32 O = 0x80600000;
  const u32 sp = kStackTop - 96;
  struct Case {
    std::vector<f32> interest;  // the eye is at the origin
    u32 slots;                  // scratch slots written
    u32 result;
  };
  // 0x00800001 is the single just above FLT_MIN and passes at the second slot, while -1e-39 is
  // below it and does not. The NaN 0xFFC00000 counts as large, so it stops at the first slot and
  // the vector is still normalised.
  for (const Case& c : {Case{{0, 0, 0}, 3, 0xFFFFFFFF}, Case{{0, 0, 2}, 3, 0}, Case{{-3, 0, 0}, 1, 0},
                        Case{{0, -1e-39f, 0}, 3, 0xFFFFFFFF}, Case{{0, single(0x00800001), 0}, 2, 0},
                        Case{{single(0xFFC00000), 0, 0}, 1, 0}}) {
    SCOPED_TRACE(fmt::format("interest {}, {}, {}", c.interest[0], c.interest[1], c.interest[2]));
    Camera t;
    Machine& m = t.m;
    t.positions();
    m.vec(E + 0x0C, 0, 0, 0);
    m.vec(I + 0x0C, c.interest[0], c.interest[1], c.interest[2]);
    // With the eye at the origin the difference is the interest itself. Copying words instead of
    // subtracting keeps the NaN's bits and the denormal as the case gives them.
    m.stub(g::PSVECSubtract, [&m](rt::Cpu& cpu) {
      for (u32 i = 0; i < 12; i += 4) m.w32(cpu.regs.gpr[5] + i, m.r32(cpu.regs.gpr[3] + i));
    });
    m.quiet({g::PSVECNormalize});
    const Strings stores = m.stores(GetEyeVector, {C, O});
    EXPECT_EQ(m.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(m.calls_to(WObjGetPosition, 2), (Calls{{E, sp + 0x48}, {I, sp + 0x3C}}));
    EXPECT_EQ(m.calls_to(g::PSVECSubtract, 3), (Calls{{sp + 0x3C, sp + 0x48, O}}));
    Strings slots;
    for (u32 i = 0; i < c.slots; ++i) {
      const u32 w = bits(c.interest[i]);
      slots.push_back(fmt::format("{:08X}: {:08X}", sp + 8 + 8 * i, w));
      slots.push_back(fmt::format("{:08X}: {:08X}", sp + 8 + 8 * i, w & 0x7FFFFFFF));
    }
    Strings scratch;
    // Only the three scratch slots are of interest, at sp + 8, 16 and 24; other stores in the
    // frame are left out.
    for (const std::string& s : on_stack(stores))
      if (s.starts_with(fmt::format("{:08X}", sp + 8)) || s.starts_with(fmt::format("{:08X}", sp + 16)) ||
          s.starts_with(fmt::format("{:08X}", sp + 24)))
        scratch.push_back(s);
    EXPECT_EQ(scratch, slots);
    if (c.result == 0) {
      // The difference is normalised in place in the caller's vector. When it is too short, the
      // same vector is overwritten with (0, 0, -1) and the result is -1.
      EXPECT_EQ(m.calls_to(g::PSVECNormalize, 2), (Calls{{O, O}}));
    } else {
      EXPECT_TRUE(m.at(g::PSVECNormalize).empty());
      EXPECT_EQ(m.rvec(O), (std::vector<f32>{0, 0, -1}));
    }
  }
}

// Here a missing position is no assertion, unlike in GetEyeDistance: the output becomes (0, 0, -1)
// and the result -1. A null output gives the same result with nothing written.
TEST(TUL_CObjGetEyeVector, FallsBackWithoutACameraOrAPositionAndWritesNothingWithoutAnOutput) {
  constexpr u32 O = 0x80600000;
  struct Case {
    u32 camera;
    u32 clear;  // position pointer cleared
  };
  for (const Case& c : {Case{0, 0}, Case{C, eye}, Case{C, interest}}) {
    SCOPED_TRACE(fmt::format("camera {:#x} without {:#x}", c.camera, c.clear));
    Camera t;
    if (c.clear) t.m.w32(C + c.clear, 0);
    EXPECT_EQ(coalesce(off_stack(t.m.stores(GetEyeVector, {c.camera, O}))),
              (Strings{"80600000: 0000000000000000BF800000"}));
    EXPECT_EQ(t.m.cpu().regs.gpr[3], 0xFFFFFFFFu);
    EXPECT_TRUE(t.m.fixture().calls().empty());
    EXPECT_TRUE(off_stack(t.m.stores(GetEyeVector, {c.camera, 0})).empty());
    EXPECT_EQ(t.m.cpu().regs.gpr[3], 0xFFFFFFFFu);
  }
  // The camera is complete this time, so the -1 comes from the missing output alone.
  Camera t;
  EXPECT_TRUE(off_stack(t.m.stores(GetEyeVector, {C, 0})).empty());
  EXPECT_EQ(t.m.cpu().regs.gpr[3], 0xFFFFFFFFu);
  EXPECT_TRUE(t.m.fixture().calls().empty()) << "no output: nothing is read";
}

}  // namespace
}  // namespace korv::game::sub12::cobj
