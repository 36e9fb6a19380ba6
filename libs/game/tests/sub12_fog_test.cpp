// Fog: setting the GX fog from a fog and the current camera, the colour
// passed by value, the range adjustment (its centre in the viewport, the
// matrix rebuilt from the current projection), loading fogs and adjustments,
// their animation tracks, release and the class records.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub12_engine.h"

namespace korv::game::sub12::fog {
namespace {

using testing::kStackTop;

constexpr u32 FogSet = 0x8037D970, LoadDesc = 0x8037DC38, Init = 0x8037DCCC, AdjLoadDesc = 0x8037DD58;
constexpr u32 AdjInit = 0x8037DDD8, SetAnim = 0x8037DE7C, ReqAnim = 0x8037DED0, ReqAnimByFlags = 0x8037DEF4;
constexpr u32 InterpretAnim = 0x8037DF2C, UpdateFunc = 0x8037DF60, Release = 0x8037E04C, InfoInit = 0x8037E120;
constexpr u32 AdjInfoInit = 0x8037E178;
constexpr u32 GetCurrent = 0x8036A288, GetNear = 0x80369F88, GetFar = 0x80369FB0;
constexpr u32 tulFog = 0x80407078, tulFogAdj = 0x804070B4, kOffColour = 0x804DE6F0, kFile = 0x804D5F20;

// TUL_Fog and TUL_FogAdj.
constexpr u32 type = 0x08, adj = 0x0C, start = 0x10, end = 0x14, colour = 0x18, aobj = 0x1C;
// Centre and width are halfwords, so larger values wrap at 65536. The matrix has four rows and
// ends at 0x4C; PSMTXCopy and PSMTXIdentity cover just the first three.
constexpr u32 centre = 0x08, width = 0x0A, mtx = 0x0C;

// The expected store strings in the tests spell these addresses out, such as 80521010 for F +
// start and 80522008 for A + centre, so moving F or A means changing those strings too.
constexpr u32 F = 0x80521000, A = 0x80522000, kCamera = 0x80520000;
constexpr u32 kParent = 0x80550000, kParentFn = 0x80551000, kAdjClass = 0x80553000;

// The PowerPC instruction leaves its integer in the low word of the register, hence the cut to 32
// bits. It truncates toward zero, saturates out of range and turns a NaN into 0x80000000, a
// negative number that the expected values below rely on.
i32 fctiwz(f64 x) { return i32(u32(ppc::bits_of(ppc::fctiwz(x)))); }

// Each test builds its own machine with a ready fog at F and a cleared adjustment at A. The fog's
// adj and aobj stay zero, so a test of the range adjustment or of a running animation has to link
// them itself.
struct Fog {
  Machine m{{"tulcore/baselib/fog"}};
  Fog() {
    m.fill(F, 0x20, 0);
    m.w32(F, tulFog);
    m.w32(F + type, 7);
    m.wf(F + start, 10.5f);
    m.wf(F + end, 400.25f);
    m.bytes(F + colour, {0x11, 0x22, 0x33, 0x44});
    m.fill(A, 0x50, 0);
    m.w32(A, kAdjClass);
    m.bytes(kOffColour, {0xA1, 0xB2, 0xC3, 0xD4});
    m.w32(tulFog + 0x14, kParent);
    // The slot holds the address with a low bit set. A branch through the count register ignores
    // the two low bits, so the call is still expected at kParentFn itself.
    m.w32(kParent + 0x30, kParentFn + 2);
  }
  // The current camera with near and far planes given as doubles.
  void camera(f64 near_plane, f64 far_plane) {
    m.answer(GetCurrent, kCamera);
    m.stub(GetNear, [near_plane](rt::Cpu& c) { c.regs.fpr[1] = {near_plane, near_plane}; });
    m.stub(GetFar, [far_plane](rt::Cpu& c) { c.regs.fpr[1] = {far_plane, far_plane}; });
  }
  // GXSetFog recording the colour its r4 points at.
  std::vector<u8> fog_colour;
  // The colour has to be read while the call runs, since r4 points at a copy on the caller's stack
  // that is gone after the return. The stub keeps a pointer to this fixture, which must therefore
  // stay in place and outlive the calls.
  void set_fog() {
    m.stub(g::GXSetFog, [this](rt::Cpu& c) { fog_colour = m.rbytes(c.regs.gpr[4], 4); });
  }
  // The current viewport x, y, width, height, near, far.
  void viewport(std::vector<f32> v) {
    m.stub(g::GXGetViewportv, [this, v](rt::Cpu& c) {
      for (u32 i = 0; i < 6; ++i) m.wf(c.regs.gpr[3] + 4 * i, v[i]);
    });
  }
};

TEST(TUL_FogSet, WithoutAFogSwitchesFogOffWithTheOffColourAndNoRangeCall) {
  Fog t;
  Machine& m = t.m;
  t.set_fog();
  m.f(1, 9);
  m.f(2, 9);
  m.f(3, 9);
  m.f(4, 9);
  const Strings stores = coalesce(on_stack(m.stores(FogSet, {0})));
  ASSERT_EQ(m.at(g::GXSetFog).size(), 1u);
  const testing::StubCall call = m.at(g::GXSetFog).front();
  EXPECT_EQ(call.arg(3), 0u);
  for (u32 n = 1; n <= 4; ++n) EXPECT_EQ(ppc::bits_of(call.farg(n)), 0u) << "f" << n;
  // The frame takes 200 bytes and the copy passed by value goes below it. With an sp ending in
  // 0x38, sp - 12 ends in 0x2C, the mask gives 0x20 and adding 8 gives 0x28, which is 16 bytes
  // below sp.
  const u32 sp = kStackTop - 200, copy = ((sp - 12) & ~0xFu) + 8;
  EXPECT_EQ(call.arg(4), copy) << "a copy 16-byte aligned below the frame";
  EXPECT_EQ(t.fog_colour, (std::vector<u8>{0xA1, 0xB2, 0xC3, 0xD4}));
  EXPECT_NE(std::find(stores.begin(), stores.end(), fmt::format("{:08X}: A1B2C3D4", sp + 8)), stores.end())
      << "the frame keeps its own copy";
  EXPECT_TRUE(m.at(g::GXSetFogRangeAdj).empty());
  EXPECT_EQ(m.cpu().regs.gpr[1], kStackTop);
}

TEST(TUL_FogSet, SetsTheFogWithTheCamerasPlanesRoundedThenSwitchesRangeAdjustmentOff) {
  Fog t;
  Machine& m = t.m;
  // Neither number fits a single: 0.1 becomes the nearby 0.1f, and 1e39 exceeds the single range
  // of about 3.4e38 and becomes infinity. Both show that the planes are rounded before GXSetFog
  // gets them.
  t.camera(0.1, 1e39);
  t.set_fog();
  m.quiet({g::GXSetFogRangeAdj});
  m.mark();
  const Strings stores = coalesce(on_stack(m.stores(FogSet, {F})));
  EXPECT_EQ(m.order({GetCurrent, GetFar, GetNear, g::GXSetFog, g::GXSetFogRangeAdj}),
            (std::vector<u32>{GetCurrent, GetFar, GetNear, g::GXSetFog, g::GXSetFogRangeAdj}));
  EXPECT_EQ(m.calls_to(GetFar, 1), (Calls{{kCamera}}));
  EXPECT_EQ(m.calls_to(GetNear, 1), (Calls{{kCamera}}));
  const testing::StubCall call = m.at(g::GXSetFog).front();
  EXPECT_EQ(call.arg(3), 7u);
  EXPECT_EQ(call.farg(1), 10.5);
  EXPECT_EQ(call.farg(2), 400.25);
  EXPECT_EQ(call.farg(3), f64(0.1f));
  EXPECT_EQ(call.farg(4), std::numeric_limits<f64>::infinity());
  EXPECT_EQ(t.fog_colour, (std::vector<u8>{0x11, 0x22, 0x33, 0x44}));
  const u32 sp = kStackTop - 200;
  EXPECT_EQ(call.arg(4), ((sp - 12) & ~0xFu) + 8);
  EXPECT_NE(std::find(stores.begin(), stores.end(), fmt::format("{:08X}: 11223344", sp + 0x0C)), stores.end());
  // Without an adjustment the range call still happens, with zero for the switch, the centre and
  // the table; with no fog at all it is left out.
  EXPECT_EQ(m.calls_to(g::GXSetFogRangeAdj, 3), (Calls{{0, 0, 0}}));
}

TEST(TUL_FogSet, NoCurrentCameraIsAVozazThenGoesOnWithCameraZero) {
  Fog t;
  Machine& m = t.m;
  t.camera(1, 2);
  // This replaces the camera that camera() installed. The plane stubs ignore their argument, so
  // they can be handed camera zero without a memory access.
  m.answer(GetCurrent, 0);
  m.quiet({g::TUL_Vozaz, g::GXSetFog, g::GXSetFogRangeAdj});
  m.call(FogSet, {F});
  EXPECT_EQ(m.calls_to(g::TUL_Vozaz, 3), (Calls{{kFile, 77, 0x804070F0}}));
  EXPECT_EQ(m.calls_to(GetFar, 1), (Calls{{0}}));
  EXPECT_EQ(m.at(g::GXSetFog).size(), 1u);
}

// The range adjustment: the centre's place in the viewport and what reaches
// the table builder.
struct Range : Fog {
  std::vector<u8> matrix;  // the 64 bytes the table builder is given
  Range() {
    camera(1, 100);
    m.quiet({g::GXSetFog, g::GXSetFogRangeAdj});
    // Linking A takes FogSet down the range path. The next stub captures the matrix during the
    // call because, with width zero, it lives in FogSet's own frame.
    m.w32(F + adj, A);
    m.stub(g::GXInitFogAdjTable, [this](rt::Cpu& c) { matrix = m.rbytes(c.regs.gpr[5], 64); });
  }
};

TEST(TUL_FogSetRange, TheCentreIsReadFromTheViewportsMiddleAndLimitedToTheScreen) {
  struct Case {
    i16 c;
    f32 vx, vw;
  };
  const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  // The place is x + width * (centre + 320) / 640, truncated and held between 0 and 640. Centre 0
  // in a 640 wide viewport gives 320, -400 gives -80 and so 0, and 1000 gives 1320 and so 640.
  // Centre 17 gives 33.5 + 158.89, so 192, and -1 gives 0.9 + 0.498, so 1. The NaN ends at 0.
  for (const Case& c : {Case{0, 0, 640}, Case{320, 0, 640}, Case{-320, 0, 640}, Case{-400, 0, 640}, Case{1000, 0, 640},
                        Case{17, 33.5f, 301.75f}, Case{-1, 0.9f, 1}, Case{0, kNaN, 640}, Case{-300, -50, 640}}) {
    SCOPED_TRACE(fmt::format("centre {} viewport x {} width {}", c.c, c.vx, c.vw));
    Range t;
    Machine& m = t.m;
    t.viewport({c.vx, 2, c.vw, 480, 0, 1});
    m.w16(A + centre, u16(c.c));
    m.w16(A + width, 123);
    m.call(FogSet, {F});
    // Multiplying comes before dividing and each step rounds to single. Another order could differ
    // in the last bit and shift the truncated result.
    const f64 x = ppc::fadds(lfs(bits(c.vx)), ppc::fdivs(ppc::fmuls(lfs(bits(c.vw)), f64(c.c + 320)), 640.0));
    const i32 n = fctiwz(x);
    const u32 expected = n <= 0 ? 0 : n > 640 ? 640 : u32(n);
    const u32 sp = kStackTop - 200;
    EXPECT_EQ(m.calls_to(g::GXGetViewportv, 1), (Calls{{sp + 0x70}}));
    // The table follows the viewport buffer in the frame: six singles take 0x18 bytes, from sp +
    // 0x70 to sp + 0x88.
    EXPECT_EQ(m.calls_to(g::GXInitFogAdjTable, 3), (Calls{{sp + 0x88, 123, A + mtx}}));
    EXPECT_EQ(m.calls_to(g::GXSetFogRangeAdj, 3), (Calls{{1, expected, sp + 0x88}}));
  }
}

TEST(TUL_FogSetRange, AStoredWidthPassesTheStoredMatrixWithItsFourthRow) {
  Range t;
  Machine& m = t.m;
  t.viewport({0, 0, 640, 480, 0, 1});
  m.w16(A + centre, 320);
  m.w16(A + width, 640);
  for (u32 i = 0; i < 16; ++i) m.wf(A + mtx + 4 * i, f32(i) + 0.5f);
  m.call(FogSet, {F});
  EXPECT_EQ(m.calls_to(g::GXSetFogRangeAdj, 2), (Calls{{1, 640}})) << "the default centre is the right edge";
  EXPECT_EQ(t.matrix, m.rbytes(A + mtx, 64));
  EXPECT_TRUE(m.at(g::GXGetProjectionv).empty());
}

// With width zero the stored matrix is not used: the width comes from the viewport and the matrix
// is built in the frame from seven projection values. The first value, truncated to an integer, is
// the kind; 1 and 0 select the two layouts, while 2 and -1 leave the matrix zero.
TEST(TUL_FogSetRange, WidthZeroRebuildsTheMatrixFromTheCurrentProjection) {
  struct Case {
    f32 kind;
    std::vector<std::pair<u32, u32>> cells;  // (row * 4 + column, p index or a constant)
  };
  constexpr u32 kOne = 100, kMinusOne = 101;
  // Cell 7 is row 1, column 3. Kind 1 puts p[2] and p[4] in column 3 and a one in the last cell,
  // while kind 0 puts them in column 2 and -1 in cell 14, which is row 3, column 2.
  const std::vector<Case> cases{
      {1, {{0, 1}, {3, 2}, {5, 3}, {7, 4}, {10, 5}, {11, 6}, {15, kOne}}},
      {0, {{0, 1}, {2, 2}, {5, 3}, {6, 4}, {10, 5}, {11, 6}, {14, kMinusOne}}},
      {0.9f, {{0, 1}, {2, 2}, {5, 3}, {6, 4}, {10, 5}, {11, 6}, {14, kMinusOne}}},  // truncated to 0
      {2, {}},
      {-1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {}", c.kind));
    Range t;
    Machine& m = t.m;
    t.viewport({0, 0, 70000, 480, 0, 1});
    m.w16(A + centre, 0);
    m.w16(A + width, 0);
    // The words include a signalling NaN and a denormal, so the test also shows that the values
    // reach the matrix bit for bit.
    const std::vector<u32> p{bits(c.kind), 0x3F000001, 0x7FA00001, 0xC0400000, 0x00000001, 0x42F60000, 0xBF7FFFFF};
    m.stub(g::GXGetProjectionv, [&m, p](rt::Cpu& cpu) {
      for (u32 i = 0; i < 7; ++i) m.w32(cpu.regs.gpr[3] + 4 * i, p[i]);
    });
    m.call(FogSet, {F});
    const u32 sp = kStackTop - 200;
    EXPECT_EQ(m.calls_to(g::GXGetProjectionv, 1), (Calls{{sp + 0x54}}));
    EXPECT_EQ(m.calls_to(g::GXInitFogAdjTable, 3), (Calls{{sp + 0x88, 4464, sp + 0x14}}))
        << "70000 keeps its low 16 bits";
    std::vector<u32> expected(16, 0);
    for (const auto& [cell, from] : c.cells)
      expected[cell] = from == kOne ? 0x3F800000 : from == kMinusOne ? 0xBF800000 : p[from];
    std::vector<u32> got;
    for (u32 i = 0; i < 16; ++i)
      got.push_back(u32(t.matrix[4 * i]) << 24 | u32(t.matrix[4 * i + 1]) << 16 | u32(t.matrix[4 * i + 2]) << 8 |
                    t.matrix[4 * i + 3]);
    EXPECT_EQ(got, expected);
  }
}

TEST(TUL_FogInit, CopiesTheDescriptionOrTakesTheCurrentViewportsDepthRange) {
  constexpr u32 D = 0x80570000;
  Fog t;
  Machine& m = t.m;
  m.w32(D, 0x12345678);
  // Init skips this word: it points to the adjustment's description, which LoadDesc follows.
  m.w32(D + 4, 0x80580000);
  m.w32(D + 8, 0x7FA00001);
  m.wf(D + 0xC, -3);
  m.bytes(D + 0x10, {1, 2, 3, 4});
  m.w32(F + adj, 0xAAAA0000);
  m.w32(F + aobj, 0xBBBB0000);
  EXPECT_EQ(coalesce(off_stack(m.stores(Init, {F, D}))),
            (Strings{"80521008: 12345678", "80521010: 7FA00001C040000001020304"}));
  EXPECT_EQ(m.r32(F + adj), 0xAAAA0000u);
  EXPECT_EQ(m.r32(F + aobj), 0xBBBB0000u);
  // With a null description the last two viewport values, 0.25 and 0.75, become start and end,
  // stored as 3E800000 and 3F400000, beside type 2 and a colour of four FF bytes.
  t.viewport({1, 2, 3, 4, 0.25f, 0.75f});
  EXPECT_EQ(off_stack(m.stores(Init, {F, 0})),
            (Strings{"80521008: 00000002", "80521010: 3E800000", "80521014: 3F400000", "80521018: FF", "80521019: FF",
                     "8052101A: FF", "8052101B: FF"}));
  EXPECT_EQ(m.calls_to(g::GXGetViewportv, 1), (Calls{{kStackTop - 48 + 0x10}}));
  EXPECT_TRUE(off_stack(m.stores(Init, {0, D})).empty());
}

TEST(TUL_FogLoadDesc, MakesAFogInitialisesItAndLoadsItsAdjustment) {
  constexpr u32 D = 0x80570000;
  for (const u32 adj_desc : {0x80580000u, 0u}) {
    Fog t;
    Machine& m = t.m;
    m.answer(g::tulNew, F);
    m.quiet({Init});
    m.answer(AdjLoadDesc, A);
    m.w32(D + 4, adj_desc);
    m.w32(F + adj, 0xCCCC0000);
    EXPECT_EQ(m.call(LoadDesc, {D}), F);
    EXPECT_EQ(m.calls_to(g::tulNew, 1), (Calls{{tulFog}}));
    EXPECT_EQ(m.calls_to(Init, 2), (Calls{{F, D}}));
    EXPECT_EQ(m.calls_to(AdjLoadDesc, 1), adj_desc ? Calls{{adj_desc}} : Calls{});
    EXPECT_EQ(m.r32(F + adj), adj_desc ? A : 0xCCCC0000u);
  }
}

TEST(TUL_FogLoadDesc, AFailedAllocationAssertsTwiceANullDescriptionReadsAddress4) {
  Fog t;
  Machine& m = t.m;
  m.answer(g::tulNew, 0);
  EXPECT_EQ(m.stop_of(LoadDesc, {0x80570000}), assert_text(kFile, 140, 0x804D5F28));
  Fog u;
  // With assertions that return, LoadDesc carries on with a null fog and reaches the second one.
  // Init is quiet, so it does nothing with that null.
  u.m.returning_assert();
  u.m.answer(g::tulNew, 0);
  u.m.quiet({Init});
  u.m.call(LoadDesc, {0x80570000});
  EXPECT_EQ(u.m.calls_to(g::assert_, 3), (Calls{{kFile, 140, 0x804D5F28}, {kFile, 153, 0x804D5F28}}));
  Fog v;
  v.m.answer(g::tulNew, F);
  v.viewport({0, 0, 640, 480, 0, 1});
  EXPECT_EQ(v.m.stop_of(LoadDesc, {0}), "unmapped read of 4 bytes at 0x00000004");
}

TEST(TUL_FogAdjLoadDesc, MakesAnAdjustmentAndInitialisesIt) {
  Fog t;
  Machine& m = t.m;
  m.answer(g::tulNew, A);
  m.quiet({AdjInit});
  EXPECT_EQ(m.call(AdjLoadDesc, {0x80580000}), A);
  EXPECT_EQ(m.calls_to(g::tulNew, 1), (Calls{{tulFogAdj}}));
  EXPECT_EQ(m.calls_to(AdjInit, 2), (Calls{{A, 0x80580000}}));
  Fog u;
  u.m.returning_assert();
  u.m.answer(g::tulNew, 0);
  u.m.quiet({AdjInit});
  u.m.call(AdjLoadDesc, {0});
  EXPECT_EQ(u.m.calls_to(g::assert_, 3), (Calls{{kFile, 214, 0x804D5F2C}, {kFile, 230, 0x804D5F2C}}));
  EXPECT_EQ(u.m.sites(AdjLoadDesc, g::assert_), (std::vector<u32>{0, 1}));
}

TEST(TUL_FogAdjInit, CopiesWidthCentreAndThreeRowsFromTheDescription) {
  constexpr u32 D = 0x80580000;
  Fog t;
  Machine& m = t.m;
  m.w16(D, 0x8123);
  m.w16(D + 2, 0x0280);
  m.quiet({g::PSMTXCopy});
  EXPECT_EQ(off_stack(m.stores(AdjInit, {A, D})), (Strings{"8052200A: 0280", "80522008: 8123"}));
  EXPECT_EQ(m.calls_to(g::PSMTXCopy, 2), (Calls{{D + 4, A + mtx}}));
  EXPECT_TRUE(off_stack(m.stores(AdjInit, {0, D})).empty());
}

TEST(TUL_FogAdjInit, WithoutADescriptionTakesTheViewportWidthAndTheIdentity) {
  struct Case {
    f32 vw;
    u16 w;
  };
  // The width is truncated to an integer and its low 16 bits are kept: 641.9 gives 641, 70000
  // gives 4464, -3.5 gives -3 and so FFFD, and 1e10 saturates at 7FFFFFFF and leaves FFFF. The
  // centre is an unsigned shift of that, so FFFD gives 7FFE.
  for (const Case& c :
       {Case{640, 640}, Case{641.9f, 641}, Case{70000, 4464}, Case{-3.5f, 0xFFFD}, Case{1e10f, 0xFFFF}}) {
    SCOPED_TRACE(fmt::format("width {}", c.vw));
    Fog t;
    Machine& m = t.m;
    t.viewport({5, 6, c.vw, 480, 0, 1});
    m.quiet({g::PSMTXIdentity});
    const Strings stores = off_stack(m.stores(AdjInit, {A, 0}));
    // PSMTXIdentity fills three rows, so the function stores the fourth, 0 0 0 1, itself at
    // 8052203C to 80522048.
    EXPECT_EQ(stores,
              (Strings{fmt::format("8052200A: {:04X}", c.w), fmt::format("80522008: {:04X}", c.w >> 1),
                       "8052203C: 00000000", "80522040: 00000000", "80522044: 00000000", "80522048: 3F800000"}));
    EXPECT_EQ(m.calls_to(g::GXGetViewportv, 1), (Calls{{kStackTop - 56 + 0x10}}));
    EXPECT_EQ(m.calls_to(g::PSMTXIdentity, 1), (Calls{{A + mtx}}));
    EXPECT_EQ(m.order({g::GXGetViewportv, g::PSMTXIdentity}), (std::vector<u32>{g::GXGetViewportv, g::PSMTXIdentity}));
  }
}

TEST(TUL_Fog_8037DE7C, ReplacesTheAnimation) {
  for (const u32 old : {0x80590000u, 0u}) {
    Fog t;
    Machine& m = t.m;
    m.w32(F + aobj, old);
    m.quiet({g::TUL_AObjRemove});
    m.answer(g::TUL_AObjLoadDesc, 0x805A0000);
    m.call(SetAnim, {F, 0x805B0000});
    EXPECT_EQ(m.calls_to(g::TUL_AObjRemove, 1), old ? Calls{{old}} : Calls{});
    EXPECT_EQ(m.calls_to(g::TUL_AObjLoadDesc, 1), (Calls{{0x805B0000}}));
    EXPECT_EQ(m.r32(F + aobj), 0x805A0000u);
  }
  Fog t;
  t.m.call(SetAnim, {0, 0x805B0000});
  EXPECT_TRUE(t.m.fixture().calls().empty());
}

TEST(TUL_FogReqAnim, RequestsThroughTheFlagsFunctionWithAllFlagsAndTheFrameRounded) {
  struct Case {
    f64 frame, handed;
  };
  const f64 nan = ppc::double_of(0x7FF8000000000123);
  // 1.0000000001 rounds to 1.0 as a single, -2.5 is exact, and the NaN is expected with its low
  // payload bits unchanged. The check compares bits because a NaN never equals itself.
  for (const Case& c : {Case{1.0000000001, 1.0}, Case{-2.5, -2.5}, Case{nan, nan}}) {
    Fog t;
    t.m.quiet({ReqAnimByFlags});
    t.m.f(1, c.frame);
    t.m.call(ReqAnim, {F});
    EXPECT_EQ(t.m.calls_to(ReqAnimByFlags, 2), (Calls{{F, 0x7FF}}));
    EXPECT_EQ(ppc::bits_of(t.m.at(ReqAnimByFlags).front().farg(1)), ppc::bits_of(c.handed));
  }
}

TEST(TUL_FogReqAnimByFlags, RequestsOnlyWithFlag0x200) {
  // Bit 0x200 alone decides: 0x1FF has the bits below it and 0xFFFFFDFF every bit but that one,
  // and neither makes a call. The frame is rounded to single here too, so 3.0000000001 arrives as
  // 3.0.
  for (const u32 flags_arg : {0x200u, 0x7FFu, 0x1FFu, 0xFFFFFDFFu}) {
    Fog t;
    t.m.w32(F + aobj, 0x80590000);
    t.m.quiet({g::TUL_AObjReqAnim});
    t.m.f(1, 3.0000000001);
    t.m.call(ReqAnimByFlags, {F, flags_arg});
    if (flags_arg & 0x200) {
      EXPECT_EQ(t.m.calls_to(g::TUL_AObjReqAnim, 1), (Calls{{0x80590000}}));
      EXPECT_EQ(t.m.at(g::TUL_AObjReqAnim).front().farg(1), 3.0);
    } else {
      EXPECT_TRUE(t.m.fixture().calls().empty());
    }
  }
  Fog t;
  t.m.call(ReqAnimByFlags, {0, 0x200});
  EXPECT_TRUE(t.m.fixture().calls().empty());
}

TEST(TUL_FogInterpretAnim, StepsTheAnimationThroughTheUpdateFunction) {
  Fog t;
  t.m.w32(F + aobj, 0x80590000);
  t.m.quiet({g::TUL_AObjInterpretAnim});
  t.m.call(InterpretAnim, {F});
  EXPECT_EQ(t.m.calls_to(g::TUL_AObjInterpretAnim, 3), (Calls{{0x80590000, F, UpdateFunc}}));
  Fog u;
  u.m.call(InterpretAnim, {0});
  EXPECT_TRUE(u.m.fixture().calls().empty());
}

TEST(FogUpdateFunc, EachTrackWritesItsField) {
  constexpr u32 V = 0x80590000;
  struct Case {
    u32 type, value;
    Strings stores;
  };
  // Tracks 1 and 2 copy the word unchanged. Tracks 5 to 8 take the value times 255, truncated, and
  // keep the low byte: 2.0 gives 510 = 1FE and so FE, -0.5 gives -127 and so 81, 1.5 gives 382 =
  // 17E and so 7E. A NaN converts to 80000000 and leaves 00, while 1e20 saturates and leaves FF.
  // Track 20 keeps 16 bits for the centre: -5.9 gives FFFB and 70000.5 gives 1170.
  const std::vector<Case> cases{{1, 0x7FA00001, {"80521010: 7FA00001"}},
                                {2, bits(-0.0f), {"80521014: 80000000"}},
                                {5, bits(1.0f), {"80521018: FF"}},
                                {6, bits(2.0f), {"80521019: FE"}},
                                {7, bits(-0.5f), {"8052101A: 81"}},
                                {8, bits(1.5f), {"8052101B: 7E"}},
                                {5, 0x7FC00000, {"80521018: 00"}},
                                {8, bits(1e20f), {"8052101B: FF"}},
                                {20, bits(-5.9f), {"80522008: FFFB"}},
                                {20, bits(70000.5f), {"80522008: 1170"}},
                                {3, bits(1.0f), {}},
                                {4, bits(1.0f), {}},
                                {9, bits(1.0f), {}},
                                {19, bits(1.0f), {}},
                                {21, bits(1.0f), {}},
                                {0, bits(1.0f), {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("type {} value {:#x}", c.type, c.value));
    Fog t;
    t.m.w32(F + adj, A);
    t.m.w32(V, c.value);
    EXPECT_EQ(off_stack(t.m.stores(UpdateFunc, {F, c.type, V})), c.stores);
  }
  Fog t;
  t.m.w32(V, bits(3.0f));
  EXPECT_TRUE(off_stack(t.m.stores(UpdateFunc, {F, 20, V})).empty()) << "no adjustment";
  EXPECT_TRUE(off_stack(t.m.stores(UpdateFunc, {0, 1, V})).empty());
}

TEST(FogRelease, DropsTheAdjustmentsReferenceRemovesTheAnimationThenReleasesAsItsParent) {
  constexpr u32 kRelease = 0x80554000, kDestroy = 0x80554100;
  struct Case {
    u16 count, after;
    bool destroyed;
  };
  // Count 3 drops to 2 and the adjustment lives on; 0 wraps to FFFF, which destroys it; FFFF is
  // not lowered further but destroys it too.
  for (const Case& c : {Case{3, 2, false}, Case{0, 0xFFFF, true}, Case{0xFFFF, 0xFFFF, true}}) {
    SCOPED_TRACE(fmt::format("count {}", c.count));
    Fog t;
    Machine& m = t.m;
    m.w32(F + adj, A);
    m.w16(A + 4, c.count);
    // The release and destroy calls go through slots 0x30 and 0x34 of the adjustment's class
    // record, found through the word at A. The branch again ignores the low bits.
    m.w32(kAdjClass + 0x30, kRelease + 1);
    m.w32(kAdjClass + 0x34, kDestroy + 3);
    m.quiet({kRelease, kDestroy, g::TUL_AObjRemove, kParentFn});
    m.mark();
    m.call(Release, {F});
    EXPECT_EQ(m.r16(A + 4), c.after);
    std::vector<u32> order{g::TUL_AObjRemove, kParentFn};
    if (c.destroyed) order.insert(order.begin(), {kRelease, kDestroy});
    EXPECT_EQ(m.order({kRelease, kDestroy, g::TUL_AObjRemove, kParentFn}), order);
    EXPECT_EQ(m.calls_to(kDestroy, 1), c.destroyed ? Calls{{A}} : Calls{});
    EXPECT_EQ(m.calls_to(g::TUL_AObjRemove, 1), (Calls{{0}})) << "also a null animation";
    EXPECT_EQ(m.calls_to(kParentFn, 1), (Calls{{F}}));
  }
}

TEST(FogInfoInit, InitialisesBothRecordsOnlyTheFogGetsItsReleaseSlot) {
  Fog t;
  Machine& m = t.m;
  m.quiet({g::tulInitClassInfo});
  EXPECT_EQ(off_stack(m.stores(InfoInit)), (Strings{"804070A8: 8037E04C"}));
  EXPECT_TRUE(off_stack(m.stores(AdjInfoInit)).empty());
  // The last numbers, 32 and 80, match the 0x20 and 0x50 bytes that the fixture clears at F and A.
  EXPECT_EQ(m.calls_to(g::tulInitClassInfo, 6), (Calls{{tulFog, g::tulObj, 0x80407164, 0x804D5F30, 60, 32},
                                                       {tulFogAdj, g::tulObj, 0x80407164, 0x8040717C, 60, 80}}));
}

}  // namespace
}  // namespace korv::game::sub12::fog
