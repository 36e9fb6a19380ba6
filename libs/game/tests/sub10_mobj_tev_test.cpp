// A material's TEV program: the expression its render mode and textures
// build (through the expression unit's ports), compiling it with the
// borrowed shadow and toon textures, loading the stages, and the per-draw
// set-up.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "guest_branch.h"
#include "rt/hooks.h"
#include "rt/symbols.h"
#include "sub10_materials.h"

namespace korv::game::sub10 {
namespace {

using namespace mo;
using Calls = std::vector<std::vector<u32>>;

// Guest addresses for the test objects: M holds the material's words, kMat the colours, alpha and
// shininess it points to, kList the head word of the expression list. kTexClass is the class all
// the textures of Build share.
constexpr u32 M = 0x80660000, kMat = 0x80660100, kList = 0x80650000, kClassX = 0x80670000, kTexClass = 0x80670100;
constexpr u32 kMakeTexp = 0x80671000, kSlot = 0x80671040;
constexpr u32 T1 = 0x80680000, T2 = 0x80680100, T3 = 0x80680200, T4 = 0x80680300;
// The expected slot addresses assume that MObjMakeTExp runs in a 96-byte frame directly below
// kStackTop. They appear as pointer arguments in the light map test, so another frame size or
// layout changes the expected calls.
constexpr u32 kFrame = testing::kStackTop - 96;
constexpr u32 kAlphaSlot = kFrame + 0x30, kFinalSlot = kFrame + 0x34, kSpecSlot = kFrame + 0x38, kColourSlot = kFrame + 0x3C;

// Address of the nth expression object allocated, counted from zero. Tests identify objects by
// allocation order: a constant base gives piece(0) for the diffuse, piece(1) for the alpha and
// piece(2) for the stage, and an extra allocation before them would shift these numbers.
u32 piece(u32 n) { return kFirstPiece + n * kPieceStep; }

// Lays out one material in guest memory and runs the expression builder on it. Member order
// matters: m refers into t and n is made from m's processor, so t has to be declared first.
struct Build {
  MaterialMachine t;
  RenderMachine& m = t.m;
  Nodes n{m.cpu()};
  std::vector<std::vector<u32>> texp_calls;  // r3..r8 of each texture's make_texp
  Build(u32 render_mode) {
    for (u32 i = 0; i < 32; i += 4) m.w32(M + i, 0);
    m.w32(M, kClassX);
    m.w32(M + 4, render_mode);
    m.w32(M + 0x0C, kMat);
    m.w32(kTexClass + 0x44, kMakeTexp);
    m.engine().stub(kMakeTexp, [this](rt::Cpu& c) {
      texp_calls.emplace_back(c.regs.gpr.begin() + 3, c.regs.gpr.begin() + 9);
    });
  }
  // Clears the 0xAC-byte object before setting the few words in use, which fits the 0x100 between
  // T1 and T2. A next of 0 ends the list.
  void texture(u32 at, u32 flags, u32 map_id = 0, u32 next = 0) {
    for (u32 i = 0; i < 0xAC; i += 4) m.w32(at + i, 0);
    m.w32(at, kTexClass);
    m.w32(at + 8, next);
    m.w32(at + 0x0C, map_id);
    m.w32(at + 0x4C, flags);
  }
  u32 make(u32 tobj = 0) { return m.call(MObjMakeTExp, {M, tobj, kList}); }
  // Follows the links at +4 from the head word, newest object first. The cap of 20 ends the walk
  // if a wrong link makes a cycle.
  std::vector<u32> list() {
    std::vector<u32> out;
    for (u32 x = m.r32(kList); x != 0 && out.size() < 20; x = m.r32(x + 4)) out.push_back(x);
    return out;
  }
};

TEST(MObjMakeTExp, TheBaseStageAlone) {
  Build b(0);
  // The head starts as garbage to show that the builder resets it. Had it been kept as the tail,
  // the walk would run on from cd to 0x12345678 and the list would not match.
  b.m.w32(kList, 0x12345678);
  const u32 root = b.make();
  const u32 cd = piece(0), ca = piece(1), base = piece(2);
  EXPECT_EQ(root, base) << "its colour and alpha slots hold the same stage";
  EXPECT_EQ(b.list(), (std::vector<u32>{base, ca, cd}));
  EXPECT_EQ(b.m.r32(cd + cnst::val), kMat + 4);
  EXPECT_EQ(b.m.r32(cd + cnst::comp), 1u);
  EXPECT_EQ(b.m.r32(ca + cnst::val), kMat + 0x0C);
  EXPECT_EQ(b.m.r32(ca + cnst::comp), 6u);
  EXPECT_EQ(b.m.r32(ca + cnst::ctype), 3u);
  // In these tests the first number of an Input goes with its source: 4 with a constant, 1 with
  // another stage, 3 with kRaster, 2 with kTexture, 0 with none. The base passes its constants
  // through input 3.
  EXPECT_EQ(b.n.colour_in(base, 3), (Input{4, 1, 0xFF, cd}));
  EXPECT_EQ(b.n.alpha_in(base, 3), (Input{4, 6, 0xFF, ca}));
  EXPECT_EQ(b.n.colour_in(base, 0), (Input{0, 7, 15, 0}));
  EXPECT_EQ(b.m.r8(base + tev::colour_op), 0);
  EXPECT_EQ(b.m.r8(base + tev::colour_clamp), 1);
  EXPECT_EQ(b.m.r8(base + tev::alpha_op), 0);
}

TEST(MObjMakeTExp, TheRasterisedBase) {
  Build b(0x2);
  const u32 root = b.make();
  // With bit 0x2 colour and alpha come from the rasteriser, so no constants are allocated and the
  // stage is the only list entry.
  EXPECT_EQ(b.list(), (std::vector<u32>{root}));
  EXPECT_EQ(b.n.colour_in(root, 3), (Input{3, 1, 10, kRaster}));
  EXPECT_EQ(b.n.alpha_in(root, 3), (Input{3, 5, 5, kRaster}));
  EXPECT_EQ(b.m.r8(root + tev::chan), 4);
}

TEST(MObjMakeTExp, ALitStage) {
  Build b(0x4);
  const u32 root = b.make();
  const u32 base = piece(2), lit = piece(3);
  EXPECT_EQ(root, lit);
  EXPECT_EQ(b.list(), (std::vector<u32>{lit, base, piece(1), piece(0)}));
  // A TEV stage computes d + (1 - c) * a + c * b, with inputs 0 to 3 as a to d. When a and d are
  // empty, base in b and raster in c multiply the base by the lighting.
  EXPECT_EQ(b.n.colour_in(lit, 1), (Input{1, 1, 0xFF, base}));
  EXPECT_EQ(b.n.colour_in(lit, 2), (Input{3, 1, 10, kRaster}));
  EXPECT_EQ(b.n.alpha_in(lit, 1), (Input{1, 5, 0xFF, base}));
  EXPECT_EQ(b.n.alpha_in(lit, 2), (Input{3, 5, 5, kRaster}));
  EXPECT_EQ(b.m.r8(lit + tev::chan), 4);
  EXPECT_EQ(b.m.r32(lit + tev::tex), 0u);
}

TEST(MObjMakeTExp, LitWithSpecularEndsInAJoiningStage) {
  Build b(0xC);
  const u32 root = b.make();
  std::vector<u32> want;
  // The index is tested before it is decreased, so the body sees 8 down to 0 without the unsigned
  // counter wrapping inside it.
  for (u32 i = 9; i-- > 0;) want.push_back(piece(i));
  EXPECT_EQ(b.list(), want) << "join, s3, s2, s1, specular, lit, base, alpha, diffuse";
  const u32 lit = piece(3), spec = piece(4), s1 = piece(5), s2 = piece(6), s3 = piece(7), join = piece(8);
  EXPECT_EQ(root, join);
  EXPECT_EQ(b.m.r32(spec + cnst::val), kMat + 8);
  EXPECT_EQ(b.n.colour_in(s1, 3), (Input{4, 1, 0xFF, spec}));
  EXPECT_EQ(b.m.r8(s1 + tev::alpha_op), 0xFF) << "no alpha half";
  EXPECT_EQ(b.n.colour_in(s2, 1), (Input{1, 1, 0xFF, s1}));
  EXPECT_EQ(b.n.colour_in(s2, 2), (Input{3, 1, 10, kRaster}));
  EXPECT_EQ(b.m.r8(s2 + tev::chan), 5);
  EXPECT_EQ(b.n.colour_in(s3, 0), (Input{1, 1, 0xFF, s2}));
  EXPECT_EQ(b.n.colour_in(s3, 3), (Input{1, 1, 0xFF, lit}));
  // The colour now ends in s3 but the alpha still in lit, as the specular stages add to the colour
  // only. The builder returns a single root, so join passes the two through its input 3.
  EXPECT_EQ(b.n.colour_in(join, 3), (Input{1, 1, 0xFF, s3}));
  EXPECT_EQ(b.n.alpha_in(join, 3), (Input{1, 5, 0xFF, lit}));
}

TEST(MObjMakeTExp, TheLightMapPassesAskTheTextures) {
  for (const u32 mode : {0x0u, 0x8u}) {
    SCOPED_TRACE(mode);
    Build b(mode);
    b.texture(T1, 0x10, 0, T2);
    b.texture(T2, 0xF0, 255, T3);  // never drawn: never asked
    b.texture(T3, 0x80 | 0x20, 1, T4);
    b.texture(T4, 0x40, 2);
    b.make(T1);
    // Each entry is texture, wanted pass bits, bits of earlier passes, colour slot, alpha slot,
    // list. The first pass wants 0x10 | 0x40 = 0x50, which T1 (0x10) and T4 (0x40) match and T3
    // (0xA0) does not.
    std::vector<std::vector<u32>> want{{T1, 0x50, 0, kColourSlot, kAlphaSlot, kList},
                                       {T4, 0x50, 0, kColourSlot, kAlphaSlot, kList}};
    if (mode & 8) want.push_back({T3, 0x20, 0x50, kSpecSlot, kAlphaSlot, kList});
    // T3 carries 0x80 as well as 0x20, so with specular it is asked twice. The earlier bits are
    // then 0x50 | 0x20 = 0x70; without the specular pass they stay 0x50.
    want.push_back({T3, 0x80, mode & 8 ? 0x70u : 0x50u, kFinalSlot, kAlphaSlot, kList});
    EXPECT_EQ(b.texp_calls, want);
  }
}

TEST(MObjMakeTExp, ALastPassThatSetsBothHalvesIsTheRoot) {
  Build b(0x8);
  b.texture(T1, 0x80, 0);
  const u32 x = b.n.tev(0x80690000);
  b.m.engine().stub(kMakeTexp, [x](rt::Cpu& c) {
    if (c.regs.gpr[4] != 0x80) return;
    rt::write32(c, c.regs.gpr[6], x);
    rt::write32(c, c.regs.gpr[7], x);
  });
  EXPECT_EQ(b.make(T1), x);
  Build j(0x8);
  const u32 root = j.make();
  // Unlit, the objects are 0 and 1 the constants, 2 the base, 3 the specular constant, 4 to 6 the
  // specular stages and 7 the join. The alpha therefore comes straight from the base.
  EXPECT_EQ(root, piece(7)) << "without one a joining stage after the constants, base, s1, s2, s3";
  EXPECT_EQ(j.n.colour_in(root, 3), (Input{1, 1, 0xFF, piece(6)}));
  EXPECT_EQ(j.n.alpha_in(root, 3), (Input{1, 5, 0xFF, piece(2)}));
}

TEST(MObjMakeTExp, TheToonTextureIsTheLastToonOfTheList) {
  Build b(0x4);
  b.texture(T1, 0x4, 255, T2);
  b.texture(T2, 0x1, 0, T3);
  // 0x14 & 0xF is 4, the same low bits as in T1, while T2 has 1. T1 and T3 both qualify despite
  // their map id of 255, and the later one wins.
  b.texture(T3, 0x14 & 0xF, 255);
  const u32 lit = b.make(T1);
  EXPECT_EQ(b.m.r32(lit + tev::tex), T3);
  EXPECT_EQ(b.n.colour_in(lit, 2), (Input{2, 1, 8, kTexture}));
  EXPECT_EQ(b.m.r8(lit + tev::chan), 4);
  EXPECT_EQ(b.m.r8(lit + tev::tex_swap), 0);
}

// Where each call of `callee` from the material's expression builder returns,
// as its site number (the bl words to `callee` before it); the expression
// unit runs as its ports, so a hook sees the calls.
void record_sites(u32 callee, RenderMachine& m, std::vector<u32>& out) {
  rt::add_hook(m.cpu(), callee, rt::make_hook([callee, &out](rt::Cpu& cpu) {
    const auto range = rt::function_code_range(MObjMakeTExp);
    // lr is the address after the bl, so the start of the range is excluded and its end included.
    // Calls to the callee from other functions are dropped here.
    if (!range || cpu.regs.lr <= range->first || cpu.regs.lr > range->second) return;
    u32 k = 0;
    // Stops before the calling bl itself, which sits at lr - 4. A call from first + 8, with one
    // earlier bl to the same callee at first, gets number 1. The branch is relative, so its word
    // has to be worked out for each pc.
    for (u32 pc = range->first; pc + 4 < cpu.regs.lr; pc += 4)
      k += rt::read32(cpu, pc) == bl_word(pc, callee);
    out.push_back(k);
  }));
}

// Each step's calls come from its own sites, numbered in the order of the
// steps: the rasterised or the constant base, the lit stage with or without
// a toon texture, the specular stages, the joining stage.
TEST(MObjMakeTExp, EachStepsCallsReturnToTheirOwnSites) {
  struct Case {
    const char* what;
    u32 render_mode;
    bool toon;
    std::vector<std::vector<u32>> sites;  // per callee below
  };
  // The position in this list is the index into each case's sites and into seen, so a callee added
  // or moved here needs the same change in the cases.
  const std::vector<u32> callees{at::TUL_TExpTev,     at::TUL_TExpOrder,   at::TUL_TExpColorOp, at::TUL_TExpColorIn,
                                 at::TUL_TExpAlphaOp, at::TUL_TExpAlphaIn, at::TUL_TExpCnst,    at::TUL_TExpGetType};
  // Read a row against the steps: in the first, the stage allocations come from sites 0 and 2 to
  // 6, leaving out 1, which belongs to the constant base of the other two rows.
  const Case cases[] = {
      {"rasterised base, lit, specular",
       0xE,
       false,
       {{0, 2, 3, 4, 5, 6}, {0, 2, 3}, {0, 3, 4, 5, 6, 7}, {0, 3, 4, 5, 6, 7}, {0, 2, 3}, {0, 2, 3}, {2}, {}}},
      {"constant base, lit by the toon texture",
       0x4,
       true,
       {{1, 2}, {1}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {0, 1}, {0, 1}}},
      {"constant base alone", 0x0, false, {{1}, {}, {1}, {1}, {1}, {1}, {0, 1}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build b(c.render_mode);
    if (c.toon) b.texture(T1, 0x4, 255);
    // Sized before the hooks are added, because each hook keeps a reference to its element and
    // growing the vector would leave them dangling.
    std::vector<std::vector<u32>> seen(callees.size());
    for (std::size_t i = 0; i < callees.size(); ++i) record_sites(callees[i], b.m, seen[i]);
    b.make(c.toon ? T1 : 0);
    for (std::size_t i = 0; i < callees.size(); ++i) EXPECT_EQ(seen[i], c.sites[i]) << fmt::format("{:#x}", callees[i]);
  }
}

TEST(MObjMakeTExp, StopsWithoutAList) {
  Build b(0);
  // The list address is a precondition: passing zero ends in the builder's assertion.
  EXPECT_EQ(b.m.stop_of(MObjMakeTExp, {M, 0, 0}), b.t.assert_of(416, 0x804D5CF0));
}

// Compile and set-up with stand-ins for what they call.
struct Program {
  MaterialMachine t;
  RenderMachine& m = t.m;
  std::vector<u32> seen_lists;  // the working list at each stand-in, walked
  Program(u32 render_mode) {
    for (u32 i = 0; i < 32; i += 4) m.w32(M + i, 0);
    m.w32(M, kClassX);
    m.w32(M + 4, render_mode);
    m.w32(M + 0x0C, kMat);
    // Clears each texture's next (+8) and image (+0x58), so walks end and a toon texture counts as
    // having no image until a test gives it one.
    for (const u32 x : {T1, T2, T3, T4}) {
      m.w32(x + 8, 0);
      m.w32(x + 0x58, 0);
    }
    m.w32(kToon, 0);
    m.w32(kShadows, 0);
  }
  // Textures link at +8, unlike expression objects at +4. Each address is followed by a space,
  // hence the trailing space in the expected strings.
  std::string walk(u32 head) {
    std::string out;
    for (u32 x = head, n = 0; x != 0 && n < 8; x = m.r32(x + 8), ++n) out += fmt::format("{:#x} ", x);
    return out;
  }
};

TEST(TUL_MObjCompileTev, RebuildsWithTheBorrowedTextures) {
  Program p(0x04001000);
  sub8::Engine& e = p.m.engine();
  p.m.w32(M + 8, T1);
  p.m.w32(M + 0x18, 0x80667100);
  p.m.w32(M + 0x1C, 0x80667200);
  p.m.w32(kShadows, T2);
  p.m.w32(T2 + 8, T3);
  p.m.w32(kToon, T4);
  p.m.w32(T4 + 0x58, 0x80640000);
  std::string assigned;
  // The chain is walked during the call, because the borrowed textures are partly unlinked again
  // before the function returns.
  e.stub(to::TUL_TObjAssignResources, [&](rt::Cpu& c) { assigned = p.walk(c.regs.gpr[3]); });
  p.m.w32(kClassX + 0x44, kSlot);
  e.stub(kSlot, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80690000; });
  for (const u32 f : {at::TUL_TExpFreeTevDesc, at::TUL_TExpFreeList, at::TUL_TExpCompile}) e.stub(f);
  e.mark();
  p.m.call(TUL_MObjCompileTev, {M});
  EXPECT_EQ(e.order({at::TUL_TExpFreeTevDesc, at::TUL_TExpFreeList, to::TUL_TObjAssignResources, kSlot, at::TUL_TExpCompile}),
            (std::vector<u32>{at::TUL_TExpFreeTevDesc, at::TUL_TExpFreeList, to::TUL_TObjAssignResources, kSlot,
                              at::TUL_TExpCompile}));
  EXPECT_EQ(p.m.calls_to(at::TUL_TExpFreeTevDesc, 1), (Calls{{0x80667100}}));
  EXPECT_EQ(p.m.calls_to(at::TUL_TExpFreeList, 3), (Calls{{0x80667200, 7, 1}}));
  EXPECT_EQ(assigned, fmt::format("{:#x} {:#x} {:#x} {:#x} ", T4, T1, T2, T3)) << "the toon first, the shadows last";
  EXPECT_EQ(p.m.calls_to(kSlot, 3), (Calls{{M, T4, M + 0x1C}}));
  EXPECT_EQ(p.m.calls_to(at::TUL_TExpCompile, 3), (Calls{{0x80690000, M + 0x18, M + 0x1C}}));
  EXPECT_EQ(p.m.r32(M + 0x18), 0u);
  EXPECT_EQ(p.m.r32(M + 0x1C), 0u);
  EXPECT_EQ(p.m.r32(T1 + 8), 0u) << "the shadow list detached again";
  EXPECT_EQ(p.m.r32(T4 + 8), T1) << "the toon texture keeps its next";
  EXPECT_EQ(p.m.r32(M + 8), T1);
  // A null material is accepted and returns without a call.
  Program z(0);
  z.m.engine().mark();
  z.m.call(TUL_MObjCompileTev, {0});
  EXPECT_TRUE(z.m.engine().fixture().calls().empty());
}

TEST(TUL_MObjCompileTev, NoToonWithoutAnImageAndNothingToFree) {
  // Bit 0x1000 asks for the toon texture, but T4's image word is still zero from the constructor,
  // so only the material's own T1 is assigned. The zero words at +0x18 and +0x1C mean nothing is
  // freed.
  Program p(0x1000);
  sub8::Engine& e = p.m.engine();
  p.m.w32(M + 8, T1);
  p.m.w32(kToon, T4);
  p.m.w32(kShadows, T2);  // the render mode asks for no shadows
  std::string assigned;
  e.stub(to::TUL_TObjAssignResources, [&](rt::Cpu& c) { assigned = p.walk(c.regs.gpr[3]); });
  p.m.w32(kClassX + 0x44, kSlot);
  e.stub(kSlot);
  for (const u32 f : {at::TUL_TExpFreeTevDesc, at::TUL_TExpFreeList, at::TUL_TExpCompile}) e.stub(f);
  p.m.call(TUL_MObjCompileTev, {M});
  EXPECT_EQ(assigned, fmt::format("{:#x} ", T1));
  EXPECT_TRUE(p.m.calls_to(at::TUL_TExpFreeTevDesc, 1).empty());
  EXPECT_TRUE(p.m.calls_to(at::TUL_TExpFreeList, 1).empty());
}

TEST(MObjSetupTev, LoadsTheStagesAndTheVolatileTev) {
  Program p(0);
  p.m.engine().stub(at::TUL_TExpSetupTev);
  // Both compiled pointers are still zero here, which stops in the assertion; the same call goes
  // through once they are set.
  EXPECT_EQ(p.m.stop_of(MObjSetupTev, {M, T1, 5}), p.t.assert_of(624, 0x80405ED4));
  p.m.w32(M + 0x18, 0x80667100);
  p.m.w32(M + 0x1C, 0x80667200);
  p.m.call(MObjSetupTev, {M, T1, 5});
  EXPECT_EQ(p.m.calls_to(at::TUL_TExpSetupTev, 2), (Calls{{0x80667100, 0x80667200}}));
  EXPECT_EQ(p.m.calls_to(to::TUL_TObjSetupVolatileTev, 2), (Calls{{T1, 5}}));
}

TEST(TUL_MObjSetup, ThePerDrawSetUp) {
  for (const u32 mode : {0x4u, 0xCu}) {
    SCOPED_TRACE(mode);
    Program p(mode);
    sub8::Engine& e = p.m.engine();
    p.m.w32(M + 8, T1);
    p.m.w32(M + 0x10, 0x80660200);
    // Bytes 0x30 to 0x3B make three distinct colours, so a swapped pointer would show: the first
    // word reads 30313233, the second 34353637.
    for (u32 i = 0; i < 12; ++i) p.m.w8(kMat + i, u8(0x30 + i));
    p.m.wf(kMat + 0x0C, 0.75f);
    p.m.wf(kMat + 0x10, 12.5f);
    std::vector<std::string> seen;
    e.stub(st::TUL_SetMaterialColor, [&](rt::Cpu& c) {
      seen.push_back(fmt::format("colours {:08x} {:08x} {:08x} alpha {}", rt::read32(c, c.regs.gpr[3]),
                                 rt::read32(c, c.regs.gpr[4]), rt::read32(c, c.regs.gpr[5]), c.regs.fpr[1].ps0));
    });
    e.stub(st::TUL_SetMaterialShininess, [&](rt::Cpu& c) { seen.push_back(fmt::format("shininess {}", c.regs.fpr[1].ps0)); });
    p.m.w32(kClassX + 0x48, kSlot);
    for (const u32 f : {st::TUL_StateInitTev, kSlot, st::TUL_SetupRenderModeWithCustomPE}) e.stub(f);
    e.mark();
    p.m.call(TUL_MObjSetup, {M, 0x9999});
    std::vector<u32> want{st::TUL_StateInitTev, st::TUL_SetMaterialColor};
    // Shininess is set only with the specular bit: 0xC & 8 is non-zero, 0x4 & 8 is zero.
    if (mode & 8) want.push_back(st::TUL_SetMaterialShininess);
    for (const u32 f : {to::TUL_TObjSetup, to::TUL_TObjSetupTextureCoordGen, kSlot, st::TUL_SetupRenderModeWithCustomPE})
      want.push_back(f);
    EXPECT_EQ(e.order({st::TUL_StateInitTev, st::TUL_SetMaterialColor, st::TUL_SetMaterialShininess, to::TUL_TObjSetup,
                       to::TUL_TObjSetupTextureCoordGen, kSlot, st::TUL_SetupRenderModeWithCustomPE}),
              want);
    std::vector<std::string> want_seen{"colours 30313233 34353637 38393a3b alpha 0.75"};
    if (mode & 8) want_seen.push_back("shininess 12.5");
    EXPECT_EQ(seen, want_seen);
    EXPECT_EQ(p.m.calls_to(to::TUL_TObjSetup, 1), (Calls{{T1}}));
    EXPECT_EQ(p.m.calls_to(kSlot, 3), (Calls{{M, T1, mode}}));
    EXPECT_EQ(p.m.calls_to(st::TUL_SetupRenderModeWithCustomPE, 2), (Calls{{mode, 0x80660200}}));
  }
}

TEST(TUL_MObjSetup, TheShadowListAloneWhenTheMaterialHasNoTextures) {
  Program p(0x04000000);
  sub8::Engine& e = p.m.engine();
  p.m.w32(kShadows, T2);
  p.m.w32(kClassX + 0x48, kSlot);
  for (const u32 f : {st::TUL_StateInitTev, kSlot, st::TUL_SetupRenderModeWithCustomPE, st::TUL_SetMaterialColor}) e.stub(f);
  p.m.call(TUL_MObjSetup, {M});
  EXPECT_EQ(p.m.calls_to(to::TUL_TObjSetup, 1), (Calls{{T2}}));
  EXPECT_EQ(p.m.calls_to(kSlot, 3), (Calls{{M, T2, 0x04000000}}));
  // The shadow list hangs from a temporary word at 0x1C of a 48-byte frame instead of the
  // material's own head, so the material's texture word stays zero throughout.
  EXPECT_EQ(p.m.r32(testing::kStackTop - 48 + 0x1C), 0u) << "the frame word cleared afterwards";
  EXPECT_EQ(p.m.r32(M + 8), 0u);
}

}  // namespace
}  // namespace korv::game::sub10
