// Textures per draw: maps, coordinates and matrices handed out, coordinate
// generation, the volatile TEV stages, the texture matrix from scale,
// rotation and translation, the matrix each coordinate kind loads, and the
// GX texture, palette and level-of-detail objects.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "ppc/fp_single.h"
#include "sub10_textures.h"

namespace korv::game::sub10 {
namespace {

using namespace tx;
using Calls = std::vector<std::vector<u32>>;

// Records are 0x100 apart, which leaves room for the 0xAC bytes that texture() clears. An address
// is known before its record is written, so chain can link a texture to the next one in advance.
u32 tex(u32 i) { return 0x80680000 + 0x100 * i; }

// A chain of textures of the given flags (kinds and bits), map ids 0.
std::vector<u32> chain(TextureMachine& t, const std::vector<u32>& flags) {
  std::vector<u32> out;
  for (u32 i = 0; i < flags.size(); ++i)
    out.push_back(t.texture(tex(i), flags[i], 0, i + 1 < flags.size() ? tex(i + 1) : 0));
  return out;
}

// What the resource pass hands out, read back from the record: the map at 0x0C, the matrix at 0x14
// and the coordinate at 0xA4.
struct Res {
  u32 map, mtx, coord;
  bool operator==(const Res&) const = default;
};
Res res(TextureMachine& t, u32 x) { return {t.m.r32(x + 0x0C), t.m.r32(x + 0x14), t.m.r32(x + 0xA4)}; }
std::ostream& operator<<(std::ostream& os, const Res& r) { return os << fmt::format("{{{}, {}, {}}}", r.map, r.mtx, r.coord); }

TEST(TUL_TObjAssignResources, EightMapsForOrdinaryTextures) {
  TextureMachine t;
  const std::vector<u32> x = chain(t, std::vector<u32>(10, 0));
  // A marker in the coordinate field, so that an untouched field can be told from coordinate 0.
  // The ninth and tenth textures must still show it.
  for (const u32 y : x) t.m.w32(y + 0xA4, 0xEE);
  EXPECT_EQ(t.m.call(TUL_TObjAssignResources, {x[0]}), 8u);
  // Matrix ids go up in steps of three from 64, so the eighth texture gets 64 + 3 * 7 = 85. The
  // two left over get map 255, the mark for no map, and matrix 0.
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(res(t, x[i]), (Res{i, 64 + 3 * i, i})) << i;
  for (u32 i = 8; i < 10; ++i) EXPECT_EQ(res(t, x[i]), (Res{255, 0, 0xEE})) << i;
  EXPECT_EQ(t.m.call(TUL_TObjAssignResources, {0}), 0u);
}

TEST(TUL_TObjAssignResources, GeneratedCoordinatesBeforeTheOwnOnes) {
  TextureMachine t;
  // Kind 1 is served in an earlier coordinate pass than kind 0, so the second texture gets
  // coordinate 0 and the first one 1. Matrices follow the map index instead, which runs in chain
  // order. The answer 3 counts coordinates, not the four maps.
  const std::vector<u32> x = chain(t, {0, 1, 0, 7});
  EXPECT_EQ(t.m.call(TUL_TObjAssignResources, {x[0]}), 3u);
  EXPECT_EQ(res(t, x[0]), (Res{0, 64, 1}));
  EXPECT_EQ(res(t, x[1]), (Res{1, 67, 0}));
  EXPECT_EQ(res(t, x[2]), (Res{2, 70, 2}));
  EXPECT_EQ(res(t, x[3]), (Res{3, 73, 0})) << "kinds above 4 get a map but no coordinate";
}

TEST(TUL_TObjAssignResources, BumpAndToonTexturesLast) {
  TextureMachine t;
  const std::vector<u32> x = chain(t, {0, 0x01000000, 0, 4, 0});
  // The three ordinary textures take coordinates 0 to 2, the bump texture 3 and 4 and the toon
  // texture 5, which makes six coordinates for five maps.
  EXPECT_EQ(t.m.call(TUL_TObjAssignResources, {x[0]}), 6u);
  EXPECT_EQ(res(t, x[0]), (Res{0, 64, 0}));
  EXPECT_EQ(res(t, x[2]), (Res{1, 67, 1}));
  EXPECT_EQ(res(t, x[4]), (Res{2, 70, 2}));
  EXPECT_EQ(res(t, x[1]), (Res{3, 57, 3})) << "two coordinates for the bump texture";
  EXPECT_EQ(res(t, x[3]), (Res{4, 0, 5})) << "the toon texture's matrix is left";
  TextureMachine u;
  const std::vector<u32> y = chain(u, {4, 0, 4, 0x01000000, 0x01000000});
  u.m.call(TUL_TObjAssignResources, {y[0]});
  EXPECT_EQ(u.m.r32(y[0] + 0x0C), 255u) << "only the last toon texture";
  EXPECT_EQ(u.m.r32(y[2] + 0x0C), 2u);
  EXPECT_EQ(u.m.r32(y[3] + 0x0C), 255u) << "only the last bump texture";
  EXPECT_EQ(u.m.r32(y[4] + 0x0C), 1u);
  TextureMachine w;
  const std::vector<u32> z = chain(w, {0, 0, 0, 0, 0, 0, 0x01000000, 4});
  w.m.call(TUL_TObjAssignResources, {z[0]});
  EXPECT_EQ(w.m.r32(z[4] + 0x0C), 4u);
  // Five agrees with eight coordinates less two for the bump texture and one for the toon texture.
  // Counting maps alone would leave six.
  EXPECT_EQ(w.m.r32(z[5] + 0x0C), 255u) << "five maps are left for ordinary textures";
  // Each pass hands out its maps and coordinates from sites of its own: the
  // ordinary textures', the kind-0 coordinates', the bump texture's, the toon
  // texture's (the conversions as stand-ins answering the index they get).
  TextureMachine v;
  v.m.engine().stub(TUL_Index2TexMap);
  v.m.engine().stub(TUL_Index2TexCoord);
  const std::vector<u32> b = chain(v, {1, 0x01000000, 0, 4, 0});
  // One generated coordinate, two for the kind-0 textures, two for the bump texture and one for
  // the toon texture: 1 + 2 + 2 + 1 = 6.
  EXPECT_EQ(v.m.call(TUL_TObjAssignResources, {b[0]}), 6u);
  EXPECT_EQ(v.m.sites(TUL_TObjAssignResources, TUL_Index2TexMap), (std::vector<u32>{0, 0, 0, 1, 2}));
  EXPECT_EQ(v.m.sites(TUL_TObjAssignResources, TUL_Index2TexCoord), (std::vector<u32>{0, 1, 1, 2, 3}));
}

TEST(TUL_TObjSetupTextureCoordGen, OneGeneratorPerDrawnTexture) {
  TextureMachine t;
  const std::vector<u32> x = chain(t, {1, 3, 0, 4, 0x01000002, 0});
  const u32 want_src[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
  for (u32 i = 0; i < x.size(); ++i) {
    // Distinct sources make it visible which generators use the texture's own one: kind 0 passes
    // 0x33 and the toon texture 0x44, while kinds 1 to 3 pass a fixed source.
    t.m.w32(x[i] + 0x10, want_src[i]);
    t.m.w32(x[i] + 0x14, 64 + 3 * i);
    t.m.w32(x[i] + 0xA4, i);
  }
  t.m.w32(x[5] + 0x0C, 255);
  // 0x28 has bits 3 and 5 set. The lowest, 3, picks word 3 of the table filled below, 0x103, which
  // is then the function of the bump texture's second coordinate.
  t.m.engine().stub(0x803653E4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x28; });
  for (u32 i = 0; i < 8; ++i) t.m.w32(0x804056B8 + 4 * i, 0x100 + i);
  t.m.call(TUL_TObjSetupTextureCoordGen, {x[0]});
  // The second coordinate of the bump texture is generated from its first: source 0x10 is 12 + 4
  // for coordinate 4, as 0x12 is 12 + 6 in the next test. The texture with map 255 gets no
  // generator.
  EXPECT_EQ(t.m.gx_calls(), (std::vector<std::string>{
                                "GXSetTexCoordGen2(0x0, 0x0, 0x1, 0x1e, 0x1, 0x40)",
                                "GXSetTexCoordGen2(0x1, 0x0, 0x0, 0x0, 0x0, 0x43)",
                                "GXSetTexCoordGen2(0x2, 0x1, 0x33, 0x3c, 0x0, 0x46)",
                                "GXSetTexCoordGen2(0x3, 0xa, 0x44, 0x3c, 0x0, 0x7d)",
                                "GXSetTexCoordGen2(0x4, 0x0, 0x1, 0x1e, 0x1, 0x4c)",
                                "GXSetTexCoordGen2(0x5, 0x103, 0x10, 0x3c, 0x0, 0x7d)",
                            }))
      << "a bump texture of kind 2: its own coordinate from normals, the next one for the lowest diffuse light";
  EXPECT_EQ(t.m.sites(TUL_TObjSetupTextureCoordGen, gx::GXSetTexCoordGen2), (std::vector<u32>{3, 3, 3, 2, 0, 1}))
      << "the ordinary generation, the toon's, the bump texture's own and its second";
}

TEST(TUL_TObjSetupTextureCoordGen, ABumpTextureOfItsOwnKind) {
  TextureMachine t;
  const std::vector<u32> x = chain(t, {0x01000000});
  t.m.w32(x[0] + 0x10, 0x66);
  t.m.w32(x[0] + 0x14, 57);
  t.m.w32(x[0] + 0xA4, 6);
  // 0x100 is bit 8, beyond the eight lights the table covers, so the search finds nothing and the
  // first word is used.
  t.m.engine().stub(0x803653E4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100; });
  t.m.w32(0x804056B8, 0x200);
  t.m.engine().stub(eng::assert_);
  t.m.call(TUL_TObjSetupTextureCoordGen, {x[0]});
  EXPECT_EQ(t.m.gx_calls(), (std::vector<std::string>{"GXSetTexCoordGen2(0x6, 0x1, 0x66, 0x39, 0x0, 0x7d)",
                                                      "GXSetTexCoordGen2(0x7, 0x200, 0x12, 0x3c, 0x0, 0x7d)"}))
      << "no diffuse light among 0-7: the first table word";
}

TEST(TUL_TObjSetupVolatileTev, BumpStagesThenProjectedTextures) {
  TextureMachine t;
  const std::vector<u32> x = chain(t, {0, 0x01000000, 0x103, 3, 3, 0});
  for (u32 i = 0; i < x.size(); ++i) {
    t.m.w32(x[i] + 0x0C, i);
    t.m.w32(x[i] + 0xA4, 0x10 + i);
  }
  t.m.w32(x[4] + 0x0C, 255);
  u32 stage = 0;
  std::vector<std::string> seen;
  t.m.engine().stub(st::TUL_StateAssignTev, [&](rt::Cpu& c) { c.regs.gpr[3] = 0x20 + stage++; });
  // The fields are copied while the call runs, because the same descriptor in guest memory is
  // filled again for the next stage. Reading it after the call would show the last contents for
  // each of them.
  t.m.engine().stub(st::TUL_SetupTevStage, [&](rt::Cpu& c) {
    const u32 d = c.regs.gpr[3];
    seen.push_back(fmt::format("{:#x}: stage {:#x} coord {:#x} map {} ops {} {} clamp {}", d, rt::read32(c, d + 8),
                               rt::read32(c, d + 0x0C), rt::read32(c, d + 0x10), rt::read32(c, d + 0x18),
                               rt::read32(c, d + 0x3C), rt::read8(c, d + 0x34)));
  });
  // Marker values in the projected descriptor's ops and clamp. They come back as 170, 204 and 187,
  // which shows that the loop fills in stage, coordinate and map and leaves the rest of the
  // prepared descriptor alone.
  t.m.w32(0x804056D8 + 0x18, 0xAA);
  t.m.w8(0x804056D8 + 0x34, 0xBB);
  t.m.w32(0x804056D8 + 0x3C, 0xCC);
  t.m.call(TUL_TObjSetupVolatileTev, {x[0], 99});
  // The bump texture is sampled twice, with its coordinate 0x11 and the one after it, 0x12, on the
  // same map. The ops are 0 in the first stage and 1 in the second, and the stage number comes
  // from a fresh assignment each time.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "0x8040574c: stage 0x20 coord 0x11 map 1 ops 0 0 clamp 0",
                      "0x8040574c: stage 0x21 coord 0x12 map 1 ops 1 1 clamp 1",
                      "0x804056d8: stage 0x22 coord 0x12 map 2 ops 170 204 clamp 187",
                      "0x804056d8: stage 0x23 coord 0x13 map 3 ops 170 204 clamp 187",
                      "0x804056d8: stage 0x24 coord 0x14 map 255 ops 170 204 clamp 187",
                  }))
      << "the loop of projected textures starts at the texture with 0x100 and takes no 255 test";
  // The bump texture's two stages from sites of their own, every projected texture's from the loop's.
  EXPECT_EQ(t.m.sites(TUL_TObjSetupVolatileTev, st::TUL_StateAssignTev), (std::vector<u32>{0, 1, 2, 2, 2}));
  EXPECT_EQ(t.m.sites(TUL_TObjSetupVolatileTev, st::TUL_SetupTevStage), (std::vector<u32>{0, 1, 2, 2, 2}));
  TextureMachine u;
  const std::vector<u32> y = chain(u, {0x100, 0x01000000});
  // The first texture has 0x100 but kind 0, and it ends the function before the bump texture
  // behind it is reached.
  u.m.call(TUL_TObjSetupVolatileTev, {y[0]});
  EXPECT_TRUE(u.m.calls_to(st::TUL_SetupTevStage, 1).empty()) << "0x100 on a kind that is not 3 ends it";
}

TEST(_TUL_TObjGetCurrentByType, SearchesAfterTheTextureOrTheChainSetUp) {
  TextureMachine t;
  const std::vector<u32> x = chain(t, {1, 2, 1, 0});
  t.m.w32(kHead, x[0]);
  // With 0 as the start the search includes the head of the chain. With a texture it begins at the
  // next one, so passing the last result back walks through the matches until 0.
  EXPECT_EQ(t.m.call(_TUL_TObjGetCurrentByType, {0, 1}), x[0]);
  EXPECT_EQ(t.m.call(_TUL_TObjGetCurrentByType, {x[0], 1}), x[2]) << "never the texture itself";
  EXPECT_EQ(t.m.call(_TUL_TObjGetCurrentByType, {x[2], 1}), 0u);
  EXPECT_EQ(t.m.call(_TUL_TObjGetCurrentByType, {0, 3}), 0u);
  t.m.w32(kHead, 0);
  EXPECT_EQ(t.m.call(_TUL_TObjGetCurrentByType, {0, 1}), 0u);
}

// The texture matrix's parts as the matrix stand-ins see them.
struct Matrix {
  TextureMachine t;
  std::vector<std::string> seen;
  u32 x = t.texture(tex(0), 0);
  Matrix() {
    for (const auto& [fn, name] : std::vector<std::pair<u32, const char*>>{{gx::PSMTXTrans, "trans"}, {gx::PSMTXScale, "scale"}})
      t.m.engine().stub(fn, [this, name](rt::Cpu& c) {
        // Floats are logged as their single-precision bits, so that -0 and 0 differ and rounding
        // has to match exactly.
        seen.push_back(fmt::format("{} {:#x} {:08x} {:08x} {:08x}", name, c.regs.gpr[3], ppc::stfs_bits(c.regs.fpr[1].ps0),
                                   ppc::stfs_bits(c.regs.fpr[2].ps0), ppc::stfs_bits(c.regs.fpr[3].ps0)));
      });
    t.m.engine().stub(eng::TUL_MkRotationMtx, [this](rt::Cpu& c) {
      // The angles arrive as a pointer in r4 to three floats, so they are read from memory during
      // the call instead of from float registers.
      seen.push_back(fmt::format("rotation {:08x} {:08x} {:08x}", rt::read32(c, c.regs.gpr[4]),
                                 rt::read32(c, c.regs.gpr[4] + 4), rt::read32(c, c.regs.gpr[4] + 8)));
    });
    t.m.engine().stub(gx::PSMTXConcat, [this](rt::Cpu& c) {
      seen.push_back(fmt::format("concat {:#x} {:#x} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    });
  }
  // Writes the rotation at 0x18, the scale at 0x28 and the translation at 0x34, three floats each,
  // then the repeat counts as bytes at 0x48 and 0x49 and the vertical wrap mode at 0x44.
  void set(std::initializer_list<f32> scale, std::initializer_list<f32> rotate, std::initializer_list<f32> translate,
           u8 rs, u8 rt, u32 wrap_t) {
    u32 i = 0;
    for (const f32 v : scale) t.m.wf(x + 0x28 + 4 * i++, v);
    i = 0;
    for (const f32 v : rotate) t.m.wf(x + 0x18 + 4 * i++, v);
    i = 0;
    for (const f32 v : translate) t.m.wf(x + 0x34 + 4 * i++, v);
    t.m.w8(x + 0x48, rs);
    t.m.w8(x + 0x49, rt);
    t.m.w32(x + 0x44, wrap_t);
  }
  std::vector<std::string> run() {
    // seen is not cleared, so a second run on the same Matrix would return the steps of both.
    t.m.call(MakeTextureMtx, {x});
    return seen;
  }
};

std::string bits(f32 a, f32 b, f32 c) {
  return fmt::format("{:08x} {:08x} {:08x}", std::bit_cast<u32>(a), std::bit_cast<u32>(b), std::bit_cast<u32>(c));
}

TEST(MakeTextureMtx, ScaleRotationTranslation) {
  Matrix m;
  m.set({0.0f, 2.0f, 1.0f}, {0.5f, 0.25f, 0.125f}, {0.75f, -0.0f, 3.0f}, 1, 2, 0);
  const u32 mtx = m.x + 0x74, work = testing::kStackTop - 152 + 48;
  // PSMTXConcat multiplies its first operand by its second, so the matrix ends as scale * rotation
  // * translation and the translation is applied first. The work matrix serves twice: the rotation
  // must be concatenated before the scale overwrites it.
  EXPECT_EQ(m.run(), (std::vector<std::string>{
                         fmt::format("trans {:#x} {}", mtx, bits(-0.75f, -0.0f, 3.0f)),
                         fmt::format("rotation {}", bits(0.5f, 0.25f, -0.125f)),
                         fmt::format("concat {:#x} {:#x} {:#x}", work, mtx, mtx),
                         fmt::format("scale {:#x} {}", work, bits(0.0f, 1.0f, 1.0f)),
                         fmt::format("concat {:#x} {:#x} {:#x}", work, mtx, mtx)}))
      << "a scale below the threshold gives 0; -(ty + 0) of -0 is -0";
  EXPECT_EQ(m.t.m.sites(MakeTextureMtx, gx::PSMTXConcat), (std::vector<u32>{0, 1})) << "the rotation's, then the scale's";
}

TEST(MakeTextureMtx, MirrorRepeatsAndRounding) {
  Matrix m;
  // Wrap mode 2 is mirror and shifts by a further 1 / (rt / sy): rt 2 and sy 1 give 1 / 2, so ty
  // 0.25 becomes -(0.25 + 0.5) = -0.75. 3 / 7 has no exact value and so tests the rounding.
  m.set({7.0f, 1.0f, 5.0f}, {0, 0, 0}, {0.0f, 0.25f, 0.0f}, 3, 2, 2);
  const std::vector<std::string> got = m.run();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], fmt::format("trans {:#x} {}", m.x + 0x74, bits(-0.0f, -0.75f, 0.0f))) << "mirror: -(ty + 1/(rt/sy))";
  EXPECT_EQ(got[3], fmt::format("scale {:#x} {}", testing::kStackTop - 152 + 48, bits(3.0f / 7.0f, 2.0f, 5.0f)));
  Matrix n;
  // The threshold works on the magnitude, so a tiny negative scale gives 0 just as a tiny positive
  // one does. Without it 4 / 1e-11 would reach the matrix.
  n.set({1e-11f, -1e-11f, 1.0f}, {0, 0, 0}, {0, 0, 0}, 4, 4, 0);
  EXPECT_EQ(n.run()[3], fmt::format("scale {:#x} {}", testing::kStackTop - 152 + 48, bits(0.0f, 0.0f, 1.0f)));
  Matrix z;
  // A horizontal repeat count of 0 is refused by an assertion before a matrix is built.
  z.set({1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 0, 1, 0);
  EXPECT_EQ(z.t.m.stop_of(MakeTextureMtx, {z.x}), z.t.assert_of(589, 0x80405664));
}

// The matrix each kind loads.
struct Load {
  TextureMachine t;
  u32 x = t.texture(tex(0), 0);
  Load(u32 flags) {
    t.m.w32(x + 0x4C, flags);
    // An arbitrary matrix id that returns as the second argument of GXLoadTexMtxImm, which ties
    // the load to this texture.
    t.m.w32(x + 0x14, 0x21);
  }
  std::vector<std::string> run() {
    t.m.call(TObjSetupMtx, {x});
    return t.m.gx_calls();
  }
};

TEST(TObjSetupMtx, RebuildsADirtyMatrixThenLoadsIt) {
  struct Case {
    u32 flags;
    bool rebuilt;
    std::string load;
  };
  const u32 x = tex(0);
  // The top bit marks the matrix as out of date; it is rebuilt through the class's make_mtx slot
  // and the bit cleared, so 0x8000000F ends as 0xF. The bump flag changes the load type from 0 to
  // 1. Kind 4 returns before both steps and keeps its bit.
  for (const Case& c : std::vector<Case>{
           {0x80000000, true, fmt::format("GXLoadTexMtxImm({:#x}, 0x21, 0x0)", x + 0x74)},
           {0x01000005, false, fmt::format("GXLoadTexMtxImm({:#x}, 0x21, 0x1)", x + 0x74)},
           {0x8000000F, true, fmt::format("GXLoadTexMtxImm({:#x}, 0x21, 0x0)", x + 0x74)},
           {0x80000004, false, ""},
       }) {
    SCOPED_TRACE(c.flags);
    Load l(c.flags);
    const std::vector<std::string> gx = l.run();
    EXPECT_EQ(l.t.slots, c.rebuilt ? std::vector<std::string>{fmt::format("make_mtx {:#x}", x)} : std::vector<std::string>{});
    EXPECT_EQ(gx, c.load.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.load});
    EXPECT_EQ(l.t.m.r32(x + 0x4C), c.flags == 0x80000004 ? c.flags : c.flags & 0x7FFFFFFF);
  }
}

TEST(TObjSetupMtx, ProjectionAndHighlightWithoutALight) {
  {
    Load l(3);
    l.t.m.engine().stub(eng::TUL_CObjGetCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80640000; });
    l.t.m.engine().stub(eng::TUL_CObjGetInvViewingMtxPtrDirect, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80640100; });
    const std::vector<std::string> gx = l.run();
    // The product goes to the stack and is loaded from there, so the texture's own matrix at 0x74
    // is not overwritten by the camera's part and can be used again in the next draw.
    const u32 product = testing::kStackTop - 200 + 16;
    EXPECT_EQ(gx, (std::vector<std::string>{fmt::format("PSMTXConcat({:#x}, 0x80640100, {:#x})", l.x + 0x74, product),
                                            fmt::format("GXLoadTexMtxImm({:#x}, 0x21, 0x0)", product)}));
    EXPECT_EQ(l.t.m.calls_to(eng::TUL_CObjGetInvViewingMtxPtrDirect, 1), (Calls{{0x80640000}}));
    EXPECT_EQ(l.t.m.engine().sites(TObjSetupMtx, eng::TUL_CObjGetCurrent), std::vector<u32>{1}) << "the projection's";
  }
  {
    Load l(2);
    // Without a light of the requested type there is no highlight to compute, so a constant matrix
    // is loaded and the camera is not asked for.
    l.t.m.engine().stub(TUL_LObjGetCurrentByType, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    EXPECT_EQ(l.run(), (std::vector<std::string>{"GXLoadTexMtxImm(0x80405688, 0x21, 0x0)"}));
    EXPECT_EQ(l.t.m.calls_to(TUL_LObjGetCurrentByType, 1), (Calls{{1}}));
  }
  {
    Load l(2);
    // With a light present the highlight needs the camera, and a missing one stops at the
    // assertion. The call site tells this request for the camera from the projection's.
    l.t.m.engine().stub(TUL_LObjGetCurrentByType, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80660000; });
    l.t.m.engine().stub(eng::TUL_CObjGetCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    EXPECT_EQ(l.t.m.stop_of(TObjSetupMtx, {l.x}), l.t.assert_of(680, 0x804D5CA0));
    EXPECT_EQ(l.t.m.engine().sites(TObjSetupMtx, eng::TUL_CObjGetCurrent), std::vector<u32>{0}) << "the highlight's";
  }
}

TEST(TObjSetupMtx, TheReflectionMatrix) {
  Load l(1);
  // Constants and a matrix whose products are exact.
  l.t.m.wf(0x804DE400, 0.5f);
  l.t.m.wf(0x804DE404, -0.5f);
  l.t.m.wf(0x804DE3EC, 0.0f);
  // Elements 1 to 12 make each product name its source. Row 0 with 1, 2, 3, 4 gives 0.5, -1, 0 and
  // 4 + (3 + (0.5 + 1)) = 8.5.
  for (u32 i = 0; i < 12; ++i) l.t.m.wf(l.x + 0x74 + 4 * i, f32(i + 1));
  const u32 r = testing::kStackTop - 200 + 136;
  EXPECT_EQ(l.run(), (std::vector<std::string>{fmt::format("GXLoadTexMtxImm({:#x}, 0x21, 0x0)", r)}));
  for (u32 row = 0; row < 3; ++row) {
    const f32 m0 = f32(4 * row + 1), m1 = f32(4 * row + 2), m2 = f32(4 * row + 3), m3 = f32(4 * row + 4);
    EXPECT_EQ(l.t.m.rf(r + 16 * row), 0.5f * m0) << row;
    EXPECT_EQ(l.t.m.rf(r + 16 * row + 4), -0.5f * m1);
    EXPECT_EQ(l.t.m.rf(r + 16 * row + 8), 0.0f);
    // The matrix product folded by hand: x and y are halved and shifted by a half, which brings
    // -1..1 to 0..1, y is turned over, and z is replaced by 1. The grouping of the sum follows the
    // order of the guest's additions.
    EXPECT_EQ(l.t.m.rf(r + 16 * row + 12), m3 + (m2 + (0.5f * m0 + 0.5f * m1)));
  }
}

TEST(TObjSetupMtx, TheHighlightMatrix) {
  Load l(2);
  sub8::Engine& e = l.t.m.engine();
  l.t.m.wf(0x804DE400, 0.5f);
  l.t.m.wf(0x804DE3EC, 0.0f);
  l.t.m.wf(0x804DE3F0, 1.0f);
  l.t.m.wf(0x804DE408, 1.0f);
  // This constant is a double: the two words together are 0.5, the high word first.
  l.t.m.w32(0x804DE410, 0x3FE00000);  // D = 0.5
  l.t.m.w32(0x804DE414, 0);
  for (u32 i = 0; i < 12; ++i) l.t.m.wf(l.x + 0x74 + 4 * i, f32(i + 1));
  e.stub(TUL_LObjGetCurrentByType, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80660000; });
  e.stub(eng::TUL_CObjGetCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80640000; });
  const u32 sp = testing::kStackTop - 200;
  // The light vector is set to 1, 2, 3 in the buffer passed in r4. The transformation by the
  // camera matrix is merely logged and the normalisation below copies, so these values can be
  // followed through to the result.
  e.stub(TUL_LObjGetLightVector, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], 0x3F800000);
    rt::write32(c, c.regs.gpr[4] + 4, 0x40000000);
    rt::write32(c, c.regs.gpr[4] + 8, 0x40400000);
  });
  e.stub(gx::PSVECNormalize, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, c.regs.gpr[3] + 4 * i));
  });
  const std::vector<std::string> gx = l.run();
  EXPECT_EQ(gx, (std::vector<std::string>{fmt::format("PSMTXMultVecSR(0x80640054, {:#x}, {:#x})", sp + 124, sp + 124),
                                          fmt::format("GXLoadTexMtxImm({:#x}, 0x21, 0x0)", sp + 64)}));
  // z is 3 from the light vector plus the constant 1. The copying normalisation keeps (1, 2, 4),
  // and times D that gives 0.5, 1 and 2.
  EXPECT_EQ(l.t.m.rf(sp + 132), 4.0f) << "v.z + H";
  const f32 n[3] = {0.5f, 1.0f, 2.0f};  // the normalised vector times D
  // The first row uses elements 1 and 4 of the texture's matrix, the second 6 and 8: the scale
  // times the vector, then half the scale plus the translation. For the second row that is 3, 6,
  // 12 and 0.5 * 6 + 8 = 11.
  const f32 g[8] = {1 * n[0], 1 * n[1], 1 * n[2], 0.5f * 1 + 4, 6 * n[0], 6 * n[1], 6 * n[2], 0.5f * 6 + 8};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(l.t.m.rf(sp + 64 + 4 * i), g[i]) << i;
  EXPECT_EQ(l.t.m.rf(sp + 96), 0.0f);
  EXPECT_EQ(l.t.m.rf(sp + 100), 0.0f);
  EXPECT_EQ(l.t.m.rf(sp + 104), 0.0f);
  EXPECT_EQ(l.t.m.rf(sp + 108), 1.0f);
}

// Textures for the GX set-up: an image of a format, a level of detail.
struct Draw {
  TextureMachine t;
  Draw() {
    t.m.engine().stub(TUL_TObjAssignResources, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
    t.m.engine().stub(TObjSetupMtx);
    for (u32 i = 0; i < 16; i += 4) t.m.w32(kDefaultLod + i, 0);
    t.m.w32(kDefaultLod, 5);
    t.m.wf(kDefaultLod + 4, 0.25f);
    // The two leading bytes differ, 1 and 2, so that their places among the arguments of
    // GXInitTexObjLOD can be told apart.
    t.m.w32(kDefaultLod + 8, 0x01020000);
    t.m.w32(kDefaultLod + 12, 2);
  }
  // Builds a record with map i and an image descriptor of its own, 0x20 apart, whose texels lie
  // 0x1000 apart. Addresses in the expected calls therefore name the texture: 0x80702000 belongs
  // to i = 2.
  u32 textured(u32 i, u32 format, u32 mipmap, u32 next, u32 tlut = 0) {
    const u32 x = t.texture(tex(i), 0, i, next);
    const u32 image = 0x80640000 + 0x20 * i;
    t.m.w32(x + 0x58, image);
    t.m.w32(image, 0x80700000 + 0x1000 * i);
    t.m.w16(image + 4, 64);
    t.m.w16(image + 6, 32);
    t.m.w32(image + 8, format);
    t.m.w32(image + 12, mipmap);
    t.m.wf(image + 16, 0.0f);
    t.m.wf(image + 20, 3.0f);
    t.m.w32(x + 0x40, 1);
    t.m.w32(x + 0x44, 2);
    t.m.w32(x + 0x54, 1);
    t.m.w32(x + 0x5C, tlut);
    return x;
  }
  void palette(u32 at, u32 data, u16 entries) {
    t.m.w32(at, data);
    t.m.w32(at + 4, 2);
    // The palette's name starts as a marker, so a name given by the set-up can be told from one
    // left alone.
    t.m.w32(at + 8, 0xEE);
    t.m.w16(at + 12, entries);
  }
};

TEST(TUL_TObjSetup, DirectAndColourIndexImagesWithSharedPalettes) {
  Draw d;
  d.palette(0x80690000, 0x80710000, 16);
  d.palette(0x80690010, 0x80720000, 16);  // another palette of the same size
  d.palette(0x80690020, 0x80730000, 256);
  const u32 a = d.textured(0, 1, 1, tex(1));
  const u32 b = d.textured(1, 9, 0, tex(2), 0x80690000);
  const u32 c = d.textured(2, 8, 1, tex(3), 0x80690010);
  const u32 e = d.textured(3, 10, 0, tex(4), 0x80690020);
  const u32 f = d.textured(4, 14, 0, 0);
  d.t.m.w32(f + 0x0C, 255);
  d.t.m.call(TUL_TObjSetup, {a});
  EXPECT_EQ(d.t.m.r32(kHead), a);
  EXPECT_EQ(d.t.m.calls_to(st::TUL_StateRegisterTexGen, 1), (Calls{{1}}));
  EXPECT_EQ(d.t.m.calls_to(TObjSetupMtx, 1), (Calls{{a}, {b}, {c}, {e}})) << "map 255 skipped";
  const u32 obj = testing::kStackTop - 144 + 56, tlut_obj = testing::kStackTop - 144 + 88;
  // The 16-entry palette gets name 0 and the one with 256 entries name 0x10. The third texture's
  // palette has 16 entries as well, so it takes over name 0 without a load, although its data lie
  // elsewhere.
  EXPECT_EQ(d.t.m.gx_calls(), (std::vector<std::string>{
                                  fmt::format("GXInitTexObj({:#x}, 0x80700000, 0x40, 0x20, 0x1, 0x1, 0x2, 0x1)", obj),
                                  fmt::format("GXInitTexObjLOD({:#x}, 0x5, 0x1, 0x1, 0x2, 0x2, 0, 3, 0.25)", obj),
                                  fmt::format("GXLoadTexObj({:#x}, 0x0)", obj),
                                  fmt::format("GXInitTlutObj({:#x}, 0x80710000, 0x2, 0x10)", tlut_obj),
                                  fmt::format("GXLoadTlut({:#x}, 0x0)", tlut_obj),
                                  fmt::format("GXInitTexObjCI({:#x}, 0x80701000, 0x40, 0x20, 0x9, 0x1, 0x2, 0x0, 0x0)", obj),
                                  fmt::format("GXInitTexObjLOD({:#x}, 0x1, 0x1, 0x1, 0x2, 0x2, 0, 3, 0.25)", obj),
                                  fmt::format("GXLoadTexObj({:#x}, 0x1)", obj),
                                  fmt::format("GXInitTexObjCI({:#x}, 0x80702000, 0x40, 0x20, 0x8, 0x1, 0x2, 0x1, 0x0)", obj),
                                  fmt::format("GXInitTexObjLOD({:#x}, 0x3, 0x1, 0x1, 0x2, 0x2, 0, 3, 0.25)", obj),
                                  fmt::format("GXLoadTexObj({:#x}, 0x2)", obj),
                                  fmt::format("GXInitTlutObj({:#x}, 0x80730000, 0x2, 0x100)", tlut_obj),
                                  fmt::format("GXLoadTlut({:#x}, 0x10)", tlut_obj),
                                  fmt::format("GXInitTexObjCI({:#x}, 0x80703000, 0x40, 0x20, 0xa, 0x1, 0x2, 0x0, 0x10)", obj),
                                  fmt::format("GXInitTexObjLOD({:#x}, 0x1, 0x1, 0x1, 0x2, 0x2, 0, 3, 0.25)", obj),
                                  fmt::format("GXLoadTexObj({:#x}, 0x3)", obj),
                              }))
      << "a palette of the same size shares the name; filter 5 becomes 3, or its bit 0 without mipmaps";
  EXPECT_EQ(d.t.m.r32(0x80690010 + 8), 0u);
  EXPECT_EQ(d.t.m.r32(0x80690020 + 8), 16u);
}

TEST(TUL_TObjSetup, NineDistinctPalettesAndTheChecks) {
  Draw d;
  std::vector<u32> x;
  for (u32 i = 0; i < 9; ++i) {
    // The sizes differ, 16 to 24 entries, because palettes of equal size share a name and would
    // not use up the eight that are handed out.
    d.palette(0x80690000 + 0x10 * i, 0x80710000 + 0x1000 * i, u16(16 + i));
    x.push_back(d.textured(i, 8, 0, i < 8 ? tex(i + 1) : 0, 0x80690000 + 0x10 * i));
  }
  d.t.m.call(TUL_TObjSetup, {x[0]});
  EXPECT_EQ(d.t.m.r32(0x80690000 + 0x10 * 7 + 8), 7u);
  EXPECT_EQ(d.t.m.r32(0x80690000 + 0x10 * 8 + 8), 0u) << "a ninth palette shares name 0, unloaded";
  u32 loads = 0;
  for (const std::string& g : d.t.m.gx_calls()) loads += g.starts_with("GXLoadTlut") ? 1 : 0;
  EXPECT_EQ(loads, 8u);
  struct Case {
    const char* what;
    u32 image, data, format, tlut;
    u8 index;
    std::string stop;
    u32 site;  // among the function's assertions
  };
  Draw s;
  // The rows follow the order of the checks, so each sets up what the earlier ones ask for. Both
  // palette rows stop at the same assertion: an index other than 255 takes the palette from the
  // table, and an empty entry there is not made up for by the texture's own palette.
  for (const Case& c : std::vector<Case>{
           {"no image", 0, 1, 1, 0, 255, s.t.assert_of(1578, 0x80405814), 0},
           {"no texels", 1, 0, 1, 0, 255, s.t.assert_of(1579, 0x80405820), 1},
           {"no palette", 1, 1, 8, 0, 255, s.t.assert_of(1595, 0x804D5CAC), 2},
           {"no palette in the table", 1, 1, 8, 0x80690000, 1, s.t.assert_of(1595, 0x804D5CAC), 2},
           {"format 7", 1, 1, 7, 0, 255, s.t.assert_of(1655, 0x804D5CA8), 3},
       }) {
    SCOPED_TRACE(c.what);
    Draw t;
    t.palette(0x80690000, 0x80710000, 16);
    const u32 y = t.textured(0, c.format, 0, 0, c.tlut);
    t.t.m.w32(y + 0x6C, 0x80691000);
    // Entry 1 of the palette table, the one that index 1 selects, is empty.
    t.t.m.w32(0x80691004, 0);
    t.t.m.w8(y + 0x70, c.index);
    if (c.data == 0) t.t.m.w32(0x80640000, 0);
    if (c.image == 0) t.t.m.w32(y + 0x58, 0);
    EXPECT_EQ(t.t.m.stop_of(TUL_TObjSetup, {y}), c.stop);
    EXPECT_EQ(t.t.m.sites(TUL_TObjSetup, eng::assert_), std::vector<u32>{c.site});
  }
  Draw z;
  // A null chain still replaces the current head, so a search by type after it finds nothing, and
  // the function returns before resources are handed out.
  z.t.m.call(TUL_TObjSetup, {0});
  EXPECT_EQ(z.t.m.r32(kHead), 0u);
  EXPECT_TRUE(z.t.m.calls_to(TUL_TObjAssignResources, 1).empty());
}

}  // namespace
}  // namespace korv::game::sub10
