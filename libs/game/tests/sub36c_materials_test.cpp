// The stage material class, the colour animation, the joint-tree material
// walkers and the stage item wrappers on the port fixture: class set-up,
// the material set-up with its texture lists and tint stage, the model
// conversion, the command list start and step, command 21, the walkers'
// orders, and the wrappers' argument shuffles.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "guest_branch.h"
#include "ppc/fp_single.h"
#include "sub36c_fixture.h"

namespace korv::game::sub36c_tests {
namespace {

constexpr const char* kUnit = "vantor/gr/grmaterial";

TEST(Sub36cMaterialClass, InitialisationFillsTheClassRecord) {
  Stage s(kUnit);
  s.sites(0x801C8E74, {0x80381C18});
  s.f.stub(0x80381C18);
  s.widths = {{0x80381C18, 6}};
  // The eight words from +0x30 to +0x4C of the parent's record get different values, so each store
  // below tells which parent word it came from.
  for (u32 k = 0x30; k <= 0x4C; k += 4) s.f.set_u32(0x80405E28 + k, 0x80390000 + k);
  std::vector<std::string> stores;
  for (const auto& t : testing::store_texts(s.f.call(0x801C8E74)))
    if (t.rfind("803E0A", 0) == 0) stores.push_back(t);
  EXPECT_EQ(s.calls(6), (std::vector<std::string>{
                            call_text(0x80381C18, {0x803E0A20, 0x80405E28, 0x803E0AFC, 0x804D4560, 80, 32}, 0x801C8E78)}));
  // Of the parent's words, those at +0x30, +0x38, +0x40 and +0x44 are copied to the same offsets
  // of the class record at 0x803E0A20. The word at +0x3C gets the class's own material set-up,
  // 0x801C8EF8, instead.
  EXPECT_EQ(stores, (std::vector<std::string>{"803E0A50: 80390030", "803E0A58: 80390038", "803E0A5C: 801C8EF8",
                                              "803E0A60: 80390040", "803E0A64: 80390044"}));
}

// The material set-up.
constexpr u32 kSetup = 0x801C8EF8;
constexpr u32 InitTev = 0x803624D8, SetColor = 0x80361A20, SetShininess = 0x80361A64, TObjSetup = 0x80360950;
constexpr u32 CoordGen = 0x8035F418, TExpSetupTev = 0x80385448, VolatileTev = 0x8035F6B4, AssignTev = 0x803624EC;
constexpr u32 FreeColor = 0x8000CC5C, SetReg = 0x80384F28, ColorSel = 0x8000CC8C, ColorArg = 0x8000CCA4;
constexpr u32 FreeAlpha = 0x8000CD60, AlphaSel = 0x8000CD90, SetupStage = 0x80362548, RenderMode = 0x8036190C;
constexpr u32 OSReport = 0x803456A8, Assert = 0x80388220;
constexpr u32 M = 0x80C00000, T1 = 0x80C01000, CR = 0x80C02000, PE = 0x80C03000, TEXP = 0x80C04000, TEV = 0x80C05000;
constexpr u32 SHADOW = 0x80C06000, TOON = 0x80C07000, GOBJ = 0x80C08000, GROUND = 0x80C09000;
// Expected addresses of the set-up's locals are counted from this point, 8 bytes above the bottom
// of its 336-byte frame.
constexpr u32 L = testing::kStackTop - 336 + 8;

// Runs the material set-up with its callees stubbed. A test chooses the render mode and first
// texture in the constructor, then queues registers in colors and alphas and sets the tint flags
// before the call. The vectors below keep what the callees were shown through pointers, since
// those descriptions are locals of the set-up.
struct MaterialSetup : Stage {
  std::vector<u32> colors, alphas;
  std::vector<std::vector<u32>> regs;   // the register description (6 words) at each TExpSetReg
  std::vector<u32> stage;               // the TEV stage description (29 words) at TUL_SetupTevStage
  std::vector<u32> material_colors;     // the three colours passed by value
  MaterialSetup(u32 rm, u32 texture) : Stage(kUnit) {
    // The call sites in code order, failure branches included. Two sites of ColorArg follow the
    // two of ColorSel; a colour tint takes only one of the ColorArg pair.
    sites(kSetup, {InitTev, SetColor, SetShininess, TObjSetup, CoordGen, Assert, TExpSetupTev, VolatileTev, AssignTev,
                   FreeColor, OSReport, Assert, SetReg, FreeColor, OSReport, Assert, SetReg, ColorSel, ColorSel,
                   ColorArg, ColorArg, FreeAlpha, OSReport, Assert, SetReg, AlphaSel, SetupStage, RenderMode});
    // These stubs only take the call. That includes Assert, which returns here, so the set-up
    // carries on after a failed assertion and one run can show several.
    for (const u32 a : {InitTev, SetShininess, TObjSetup, CoordGen, TExpSetupTev, VolatileTev, OSReport, Assert,
                        RenderMode})
      f.stub(a);
    // Colours passed by value arrive as the addresses of copies in r3 to r5, so the words behind
    // them are read during the call.
    f.stub(SetColor, [this](rt::Cpu& c) {
      for (u32 r = 3; r <= 5; ++r) material_colors.push_back(rt::read32(c, c.regs.gpr[r]));
    });
    // This answer must turn up at +0x08 of the stage description.
    answer(AssignTev, 0x0000000E);
    f.stub(FreeColor, [this](rt::Cpu& c) { c.regs.gpr[3] = take(colors); });
    f.stub(FreeAlpha, [this](rt::Cpu& c) { c.regs.gpr[3] = take(alphas); });
    // Copies the 24 bytes of the description at the moment of the call, with the register already
    // filled in.
    f.stub(SetReg, [this](rt::Cpu& c) {
      std::vector<u32> w;
      for (u32 k = 0; k < 24; k += 4) w.push_back(rt::read32(c, c.regs.gpr[3] + k));
      regs.push_back(w);
    });
    // The three selector stubs add a different base to the register number, so a word of the stage
    // names both its source and its register: 0x105 is ColorSel of 5, 0x202 is ColorArg of 2,
    // 0x303 is AlphaSel of 3.
    f.stub(ColorSel, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100 + c.regs.gpr[3]; });
    f.stub(ColorArg, [](rt::Cpu& c) { c.regs.gpr[3] = 0x200 + c.regs.gpr[3]; });
    f.stub(AlphaSel, [](rt::Cpu& c) { c.regs.gpr[3] = 0x300 + c.regs.gpr[3]; });
    f.stub(SetupStage, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 116; k += 4) stage.push_back(rt::read32(c, c.regs.gpr[3] + k));
    });
    widths = {{InitTev, 0}, {SetColor, 0}, {SetShininess, 0}, {TObjSetup, 1}, {CoordGen, 1}, {TExpSetupTev, 2},
              {VolatileTev, 2}, {AssignTev, 0}, {FreeColor, 3}, {SetReg, 1}, {ColorSel, 1}, {ColorArg, 1},
              {FreeAlpha, 3}, {AlphaSel, 1}, {SetupStage, 1}, {RenderMode, 2}, {OSReport, 1}, {Assert, 3}};
    f.set_u32(M + 0x04, rm);
    f.set_u32(M + 0x08, texture);
    f.set_u32(M + 0x0C, CR);
    f.set_u32(M + 0x10, PE);
    f.set_u32(M + 0x18, TEXP);
    f.set_u32(M + 0x1C, TEV);
    f.set_u32(CR + 0x00, 0x11223344);
    f.set_u32(CR + 0x04, 0x55667788);
    f.set_u32(CR + 0x08, 0x99AABBCC);
    f.set_f32(CR + 0x0C, 0.75f);
    f.set_f32(CR + 0x10, 12.5f);
    // Ends the texture list after one entry, so shadows appended to the list are linked from this
    // word.
    f.set_u32(T1 + 0x08, 0);
    f.set_u32(0x804D7624, SHADOW);
    f.set_u32(0x804D7620, TOON);
    f.set_u32(TOON + 0x58, 0x80C0A000);
    // A stale link that the set-up must overwrite when it puts the toon texture in front of the
    // list.
    f.set_u32(TOON + 0x08, 0x5A5A5A5A);
    // The set-up reaches the tint state through this global object and its pointer at +0x2C. Both
    // tint switches, 0x80 at +0xBC and 0x02 at +0x10, start out off.
    f.set_u32(0x804D7814, GOBJ);
    f.set_u32(GOBJ + 0x2C, GROUND);
    f.set_u8(GROUND + 0x10, 0);
    f.set_u8(GROUND + 0xBC, 0);
    f.set_u32(GROUND + 0x6C, 0x10203040);
    // Templates of the stage description (116 bytes) and the register description (24 bytes).
    // Their words are all different, so a field the set-up does not fill in can be recognised in
    // the copies.
    for (u32 k = 0; k < 116; k += 4) f.set_u32(0x803E0A70 + k, 0xC0DE0000 + k);
    for (u32 k = 0; k < 24; k += 4) f.set_u32(0x803E0AE4 + k, 0xAB000000 + k);
    f.cpu().regs.gpr[3] = M;
    f.cpu().regs.gpr[4] = 0xBADBAD;  // the render mode of the call is not read
  }
  // An empty queue answers 0xFFFFFFFF, the same value that the failure test queues for having no
  // free register.
  static u32 take(std::vector<u32>& from) {
    const u32 v = from.empty() ? 0xFFFFFFFF : from.front();
    if (!from.empty()) from.erase(from.begin());
    return v;
  }
};

TEST(Sub36cMaterialSetup, TexturesShadowsAndToonWithoutTint) {
  // 0x8 brings in the shininess call, 0x04000000 the shadows and 0x1000 the toon texture.
  MaterialSetup s(0x8 | 0x04000000 | 0x1000, T1);
  std::vector<std::string> t1_stores;
  for (const auto& t : testing::store_texts(s.f.call(kSetup)))
    if (t.rfind("80C01008", 0) == 0 || t.rfind("80C07008", 0) == 0) t1_stores.push_back(t);
  // With both tint switches off, no register is requested and no extra stage is set up.
  EXPECT_EQ(s.targets(), hex({InitTev, SetColor, SetShininess, TObjSetup, CoordGen, TExpSetupTev, VolatileTev,
                              RenderMode}));
  EXPECT_EQ(s.material_colors, (std::vector<u32>{0x11223344, 0x55667788, 0x99AABBCC}));
  EXPECT_EQ(s.f.calls_to(SetColor)[0].farg(1), 0.75);
  EXPECT_EQ(s.f.calls_to(SetShininess)[0].farg(1), 12.5);
  // The toon texture heads the list given to both texture calls, with the material's own texture
  // linked behind it.
  EXPECT_EQ(s.f.calls_to(TObjSetup)[0].arg(3), TOON);
  EXPECT_EQ(s.f.calls_to(CoordGen)[0].arg(3), TOON);
  EXPECT_EQ(s.f.calls_to(TExpSetupTev)[0].arg(3), TEXP);
  EXPECT_EQ(s.f.calls_to(TExpSetupTev)[0].arg(4), TEV);
  // The full render mode from the material reaches both calls, not the 0xBADBAD passed in r4.
  EXPECT_EQ(s.f.calls_to(VolatileTev)[0].arg(4), 0x04001008u);
  EXPECT_EQ(s.f.calls_to(RenderMode)[0].arg(3), 0x04001008u);
  EXPECT_EQ(s.f.calls_to(RenderMode)[0].arg(4), PE);
  // Shadows appended behind the material's texture, then detached; the toon
  // texture in front keeps its link.
  EXPECT_EQ(t1_stores, (std::vector<std::string>{"80C01008: 80C06000", "80C07008: 80C01000", "80C01008: 00000000"}));
  EXPECT_EQ(rt::read32(s.f.cpu(), TOON + 0x08), T1);
}

TEST(Sub36cMaterialSetup, ShadowsAsTheWholeListOfAMaterialWithoutTextures) {
  MaterialSetup s(0x04000000, 0);
  const auto log = s.f.call(kSetup);
  EXPECT_EQ(s.f.calls_to(TObjSetup)[0].arg(3), SHADOW);
  EXPECT_TRUE(s.f.calls_to(SetShininess).empty());
  // Follows a local at +292 in the set-up's frame and keeps the value stored last. With no texture
  // to hang the shadows on, the list starts in this local, and it must end as 0 so that the
  // shadows are detached again. The starting value makes the check fail if the local is not
  // written at all.
  u32 last = 0xFFFFFFFF;
  for (const auto& e : log)
    if (e.addr == testing::kStackTop - 336 + 292) last = u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3];
  EXPECT_EQ(last, 0u);
}

TEST(Sub36cMaterialSetup, ColourTintWithAHighFirstRegister) {
  MaterialSetup s(0, T1);
  s.f.set_u8(GROUND + 0xBC, 0x80);
  // The first colour register is 5, the second 2. The tests pair this with a first register of 1,
  // which changes the second request and the choice of ColorArg.
  s.colors = {5, 2};
  s.f.call(kSetup);
  EXPECT_EQ(s.targets(), hex({InitTev, SetColor, TObjSetup, CoordGen, TExpSetupTev, VolatileTev, AssignTev, FreeColor,
                              SetReg, FreeColor, SetReg, ColorSel, ColorSel, ColorArg, SetupStage, RenderMode}));
  const auto free = s.f.calls_to(FreeColor);
  EXPECT_EQ(std::vector<u32>({free[0].arg(3), free[0].arg(4), free[0].arg(5)}), (std::vector<u32>{0, M, 0}));
  // After a first answer of 5 the second request again passes 0 in r3. Its third argument is now
  // an address in the frame, where the first request passed 0.
  EXPECT_EQ(std::vector<u32>({free[1].arg(3), free[1].arg(4), free[1].arg(5)}), (std::vector<u32>{0, M, L + 36}));
  ASSERT_EQ(s.regs.size(), 2u);
  // +0x08 the colour's address, +0x0C 1, +0x10 0, +0x14 the register in its top byte.
  EXPECT_EQ(s.regs[0][2], GROUND + 0x6C);
  EXPECT_EQ(s.regs[0][3], 1u);
  EXPECT_EQ(s.regs[0][4], 0u);
  EXPECT_EQ(s.regs[0][5] >> 24, 5u);
  // The second register is fed from a local colour instead of the tint colour itself.
  EXPECT_EQ(s.regs[1][2], L + 260);
  EXPECT_EQ(s.regs[1][5] >> 24, 2u);
  EXPECT_EQ(s.regs[0][0], 0xAB000000u);  // the template under the fields
  // The shift drops the fourth byte. The three that remain are each 0x40, equal to the last byte
  // of the tint colour 0x10203040.
  EXPECT_EQ(rt::read32(s.f.cpu(), L + 260) >> 8, 0x404040u);
  ASSERT_EQ(s.stage.size(), 29u);
  // Only four of the 29 words may differ from the template: the assigned stage, the two colour
  // selectors in the order of their requests, and ColorArg of the second register, 2.
  for (u32 k = 0; k < 29; ++k) {
    const u32 at = 4 * k;
    u32 want = 0xC0DE0000 + at;
    if (at == 0x08) want = 0x0E;
    if (at == 0x20) want = 0x105;
    if (at == 0x24) want = 0x102;
    if (at == 0x6C) want = 0x202;
    EXPECT_EQ(s.stage[k], want) << at;
  }
}

TEST(Sub36cMaterialSetup, ColourTintFirstRegisterLowAndAlphaTint) {
  MaterialSetup s(0, T1);
  s.f.set_u8(GROUND + 0xBC, 0x80);
  // Bit 0x02 at +0x10 turns on the alpha tint, the bit that command 21 sets in the colour
  // animation.
  s.f.set_u8(GROUND + 0x10, 0x02);
  s.colors = {1, 6};
  s.alphas = {3};
  s.f.call(kSetup);
  // A first register of 1 makes the second request pass 4 in r3 instead of 0, and ColorArg is then
  // taken from the first register rather than the second.
  EXPECT_EQ(s.f.calls_to(FreeColor)[1].arg(3), 4u);
  EXPECT_EQ(s.f.calls_to(ColorArg).size(), 1u);
  EXPECT_EQ(s.f.calls_to(ColorArg)[0].arg(3), 1u);
  const auto alpha = s.f.calls_to(FreeAlpha);
  ASSERT_EQ(alpha.size(), 1u);
  EXPECT_EQ(std::vector<u32>({alpha[0].arg(3), alpha[0].arg(4), alpha[0].arg(5)}), (std::vector<u32>{0, M, 0}));
  ASSERT_EQ(s.regs.size(), 3u);
  // The alpha register reads its value from +0xC0, where command 21 stores the tint alpha.
  EXPECT_EQ(s.regs[2][2], GROUND + 0xC0);
  EXPECT_EQ(s.regs[2][3], 5u);
  EXPECT_EQ(s.regs[2][4], 3u);
  EXPECT_EQ(s.regs[2][5] >> 24, 3u);
  ASSERT_EQ(s.stage.size(), 29u);
  EXPECT_EQ(s.stage[0x20 / 4], 0x101u);
  EXPECT_EQ(s.stage[0x24 / 4], 0x106u);
  // The alpha tint fills in three more words of the same stage description, among them AlphaSel of
  // register 3.
  EXPECT_EQ(s.stage[0x44 / 4], 0u);
  EXPECT_EQ(s.stage[0x48 / 4], 0x303u);
  EXPECT_EQ(s.stage[0x4C / 4], 7u);
  EXPECT_EQ(s.stage[0x6C / 4], 0x201u);
}

TEST(Sub36cMaterialSetup, ReportsWithoutRegistersOrTevExpression) {
  {
    MaterialSetup s(0, T1);
    s.f.set_u8(GROUND + 0xBC, 0x80);
    s.f.set_u8(GROUND + 0x10, 0x02);
    // Both colour requests and the alpha request fail. Each failure gives a report followed by an
    // assertion, and because the Assert stub returns, all three pairs are seen in one run.
    s.colors = {0xFFFFFFFF, 0xFFFFFFFF};
    s.alphas = {0xFFFFFFFF};
    s.f.call(kSetup);
    std::vector<std::string> reports;
    for (const auto& c : s.f.calls())
      if (c.target == OSReport || c.target == Assert)
        reports.push_back(c.target == OSReport ? fmt::format("report {:X}", c.arg(3))
                                               : fmt::format("assert {:X} {} {:X}", c.arg(3), c.arg(4), c.arg(5)));
    EXPECT_EQ(reports, (std::vector<std::string>{"report 803E0B34", "assert 803E0B14 122 804D4568", "report 803E0B34",
                                                 "assert 803E0B14 136 804D4568", "report 803E0B58",
                                                 "assert 803E0B14 167 804D4568"}));
  }
  {
    MaterialSetup s(0, T1);
    // A null at +0x18 of the material fails a different assertion, which has no report in front of
    // it.
    s.f.set_u32(M + 0x18, 0);
    s.f.call(kSetup);
    const auto asserts = s.f.calls_to(Assert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(std::vector<u32>({asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
              (std::vector<u32>{0x803E0B14, 243, 0x803E0B24}));
  }
}

// Joint trees for the walkers: J0 with children C1 and C2; C1 with G1; G1
// with H1; H1 with K1; K1 with Q1 (six levels). Display objects per joint
// at +0x18, each with a material.
constexpr u32 J0 = 0x80D00000, C1 = 0x80D00100, C2 = 0x80D00200, G1 = 0x80D00300, H1 = 0x80D00400;
constexpr u32 K1 = 0x80D00500, Q1 = 0x80D00600;
constexpr u32 GetDObj = 0x80371BEC, ChangeClass = 0x80382400, MObjSet = 0x80362D38, MObjClear = 0x80362D50;
constexpr u32 IdInsert = 0x8037CDEC;
constexpr u32 kConvertModel = 0x801C94D8, kConvertSubtree = 0x801C92C0, kEnterFlagged = 0x801C8B68;
constexpr u32 kSetJoint = 0x801C87D0, kSetSubtree = 0x801C8858, kClearJoint = 0x801C897C, kClearSubtree = 0x801C8A04;

// Plants the call sites of the five walkers and builds the tree above. Siblings are linked at
// +0x08, parents at +0x0C and first children at +0x10, so the full pre-order is J0, C1, G1, H1,
// K1, Q1, C2.
struct Walk : Stage {
  Walk() : Stage(kUnit) {
    // The subtree walkers visit four levels inline, each level with call
    // sites of its own, then call themselves for the level below.
    sites(kConvertModel, {GetDObj, ChangeClass, kConvertSubtree});
    sites(kConvertSubtree,
          {GetDObj, ChangeClass, GetDObj, ChangeClass, GetDObj, ChangeClass, GetDObj, ChangeClass, kConvertSubtree});
    sites(kEnterFlagged, {IdInsert, IdInsert, IdInsert, IdInsert, kEnterFlagged});
    // The subtree flag walkers: the joint step for the joint, for each child, then themselves.
    sites(kSetSubtree, {kSetJoint, kSetJoint, kSetSubtree});
    sites(kClearSubtree, {kClearJoint, kClearJoint, kClearSubtree});
    joint(J0, 0, 0, C1);
    joint(C1, C2, J0, G1);
    joint(C2, 0, J0, 0);
    joint(G1, 0, C1, H1);
    joint(H1, 0, G1, K1);
    joint(K1, 0, H1, Q1);
    joint(Q1, 0, K1, 0);
    // Answers the first display object from +0x18 of the joint, or 0 for a null joint.
    f.stub(GetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ? rt::read32(c, c.regs.gpr[3] + 0x18) : 0; });
    for (const u32 a : {ChangeClass, MObjSet, MObjClear, IdInsert}) f.stub(a);
  }
  void joint(u32 j, u32 next, u32 parent, u32 child) {
    f.set_u32(j + 0x08, next);
    f.set_u32(j + 0x0C, parent);
    f.set_u32(j + 0x10, child);
    f.set_u32(j + 0x14, 0);
    // Two display objects: one with a material (j + 0x80), one without.
    f.set_u32(j + 0x18, j + 0x40);
    f.set_u32(j + 0x40 + 0x04, j + 0x60);
    f.set_u32(j + 0x40 + 0x08, j + 0x80);
    f.set_u32(j + 0x60 + 0x04, 0);
    f.set_u32(j + 0x60 + 0x08, 0);
  }
  // Lists the joints a callee was called for, in call order. The argument may be the joint itself
  // or its material at +0x80, since the low byte is masked off.
  std::vector<u32> joints_of(u32 callee, u32 arg = 3) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(callee)) out.push_back(c.r[arg - 3] & ~0xFFu);
    return out;
  }
  // Runs one walker and checks that the stack pointer is back where it started, which matters for
  // functions that call themselves.
  void run(u32 addr, u32 r3, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(addr);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
};

TEST(Sub36cMaterialWalkers, ConversionToTheStageClassInPreOrder) {
  Walk w;
  w.f.set_u32(C1 + 0x14, 0x0020);  // keeps its class, its children are converted
  // H1 is passed over in the same way, yet K1 and Q1 below it are still converted.
  w.f.set_u32(H1 + 0x14, 0x4000);
  w.run(kConvertModel, J0);
  EXPECT_EQ(w.joints_of(ChangeClass), (std::vector<u32>{J0, G1, K1, Q1, C2}));
  // The model's own joint from the model's call site, the others from the
  // site of their level in the subtree call that reaches them: C1 is level 0
  // of one (G1 level 1, K1 level 3), Q1 level 0 of the call below K1, C2
  // level 0 of its own.
  const std::vector<u32>& level = w.returns[ChangeClass][kConvertSubtree];
  std::vector<u32> lrs;
  for (const auto& c : w.f.calls_to(ChangeClass)) {
    // The call receives the material at +0x80 of the joint's block, together with the class record
    // at 0x803E0A20. The second display object has a null material and causes no call.
    EXPECT_EQ(c.arg(3) & 0xFF, 0x80u);
    EXPECT_EQ(c.arg(4), 0x803E0A20u);
    lrs.push_back(c.lr);
  }
  EXPECT_EQ(lrs, (std::vector<u32>{w.returns[ChangeClass][kConvertModel][0], level[1], level[3], level[0], level[0]}));
  // Both entry points accept a null joint and call nothing.
  Walk none;
  none.run(kConvertModel, 0);
  none.run(kConvertSubtree, 0);
  EXPECT_TRUE(none.f.calls().empty());
}

TEST(Sub36cMaterialWalkers, FlagsOnAJointAndOnASubtree) {
  struct Case {
    u32 addr, callee;
    u32 root;
    std::vector<u32> joints;
  };
  // A walk covers the given joint and what lies below it, not its siblings: started at C1 it does
  // not reach C2. A null root gives no calls.
  const std::vector<Case> cases = {
      {kSetJoint, MObjSet, C1, {C1}},
      {kClearJoint, MObjClear, C1, {C1}},
      {kSetSubtree, MObjSet, J0, {J0, C1, G1, H1, K1, Q1, C2}},
      {kClearSubtree, MObjClear, C1, {C1, G1, H1, K1, Q1}},
      {kSetSubtree, MObjSet, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} from {:#x}", c.addr, c.root));
    Walk w;
    w.f.set_u32(G1 + 0x14, 0x1000);  // no effect on these walkers
    w.run(c.addr, c.root, 0x00C00001);
    EXPECT_EQ(w.joints_of(c.callee), c.joints);
    for (const auto& call : w.f.calls_to(c.callee)) EXPECT_EQ(call.arg(4), 0x00C00001u);
  }
  // Each joint step from its own call site: the walker's joint from the
  // first, its children from the second, its grandchildren by the walker's
  // own calls (J0 and G1 first, C1, H1 and C2 as children; K1 is G1's
  // grandchild, Q1 its child).
  for (const auto& [walker, step] : {std::pair{kSetSubtree, kSetJoint}, std::pair{kClearSubtree, kClearJoint}}) {
    SCOPED_TRACE(fmt::format("{:#x}", walker));
    Walk w;
    // With the joint step stubbed, its own calls are recorded here, which shows the sites inside
    // the walker instead of the material calls further down.
    w.f.stub(step);
    w.run(walker, J0, 0x00C00001);
    EXPECT_EQ(w.joints_of(step), (std::vector<u32>{J0, C1, G1, H1, K1, Q1, C2}));
    const std::vector<u32>& at = w.returns[step][walker];
    std::vector<u32> lrs;
    for (const auto& call : w.f.calls_to(step)) lrs.push_back(call.lr);
    EXPECT_EQ(lrs, (std::vector<u32>{at[0], at[1], at[0], at[1], at[0], at[1], at[1]}));
  }
}

TEST(Sub36cMaterialWalkers, RootAndFlaggedJointsIntoTheIdTable) {
  Walk w;
  // The function climbs the parent links: Q1 goes through K1, H1, G1 and C1 to J0. A root answers
  // itself, and null answers null.
  for (const auto& [from, want] : std::vector<std::pair<u32, u32>>{{Q1, J0}, {J0, J0}, {0, 0}}) {
    w.f.cpu().regs.gpr[3] = from;
    w.f.call(0x801C8B28);
    EXPECT_EQ(w.f.cpu().regs.gpr[3], want);
  }
  // The joint flags, the skip argument in r4 and the entries expected from them. Joints without an
  // entry in flags keep the 0 they were built with.
  struct Case {
    const char* name;
    std::map<u32, u32> flags;
    u32 skip;
    std::vector<u32> entered;
    std::vector<u32> levels;  // the inline level of each entry's call site
  };
  // Q1 is level 1 of the call that the walk makes for K1 below level 3.
  const std::vector<Case> cases = {
      {"flagged joints in pre-order", {{J0, 0x4000}, {Q1, 0x4000}, {C2, 0x4000}}, 0, {J0, Q1, C2}, {0, 1, 1}},
      {"0x1000 stops the descent below an entered joint",
       {{C1, 0x5000}, {Q1, 0x4000}, {C2, 0x4000}},
       0,
       {C1, C2},
       {1, 1}},
      {"skip set: nothing", {{J0, 0x4000}, {Q1, 0x4000}}, 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walk t;
    for (const auto& [j, fl] : c.flags) t.f.set_u32(j + 0x14, fl);
    t.run(kEnterFlagged, J0, c.skip);
    std::vector<u32> entered, lrs, want_lrs;
    for (const auto& call : t.f.calls_to(IdInsert)) {
      EXPECT_EQ(call.arg(3), 0u);
      // The joint is passed both in r4 and in r5, with 0 in r3.
      EXPECT_EQ(call.arg(4), call.arg(5));
      entered.push_back(call.arg(4));
      lrs.push_back(call.lr);
    }
    EXPECT_EQ(entered, c.entered);
    // Turns the expected levels into return addresses. The four insert sites were planted in level
    // order, so the level is the index.
    for (const u32 l : c.levels) want_lrs.push_back(t.returns[IdInsert][kEnterFlagged][l]);
    EXPECT_EQ(lrs, want_lrs);
  }
}

// Colour animation.
constexpr u32 kInit = 0x801C95C4, kStart = 0x801C9604, kStep = 0x801C9698, kHandler = 0x801C9664;
constexpr u32 kCommand21 = 0x801C9470, kTintAlpha = 0x801C9490, ServiceInit = 0x80014498, ServiceStep = 0x80014258;
constexpr u32 MAP = 0x80D10000, GR = 0x80D11000;

TEST(Sub36cColourAnimation, InitStartAndStep) {
  // Any nonzero answer of the service step counts as the end of the animation, also one with only
  // the top bit set.
  for (const u32 ended : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(ended);
    Stage s(kUnit);
    s.sites(kInit, {ServiceInit});
    s.sites(kStep, {ServiceStep});
    // The step is not stubbed, so starting an animation also runs its first step, down to the
    // stubbed service.
    s.sites(kStart, {kStep});
    s.f.stub(ServiceInit);
    s.answer(ServiceStep, ended);
    s.widths = {{ServiceInit, 1}, {ServiceStep, 3}};
    s.f.set_u32(MAP + 0x2C, GR);
    // Bit 0x08 is clear here and is the one that changes: initialisation sets it (72 to 7A), the
    // start clears it, and a step that reports the end sets it again.
    s.f.set_u8(GR + 0x10, 0x72);
    s.f.set_u8(GR + 0xBC, 0xFF);
    s.f.set_u32(GR + 0x6C, 0x01020304);
    s.f.cpu().regs.gpr[3] = MAP;
    std::vector<std::string> init;
    for (const auto& t : testing::store_texts(s.f.call(kInit)))
      if (t.rfind("80D1", 0) == 0) init.push_back(t);
    EXPECT_EQ(init, (std::vector<std::string>{"80D11010: 7A"}));
    s.f.cpu().regs.gpr[3] = MAP;
    s.f.cpu().regs.gpr[4] = 0x80D12000;
    s.f.cpu().regs.gpr[5] = 90;
    std::vector<std::string> stores;
    for (const auto& t : testing::store_texts(s.f.call(kStart)))
      if (t.rfind("80D1", 0) == 0) stores.push_back(t);
    // The count of 90 (0x5A) and the list address are stored first, then two words are zeroed. The
    // byte at +0xBC loses 0x40 and then 0x80, the colour tint switch of the material set-up, so an
    // old tint does not carry over into the new animation.
    std::vector<std::string> want = {"80D11044: 0000005A", "80D11048: 80D12000", "80D11040: 00000000",
                                     "80D1104C: 00000000", "80D110BC: BF",       "80D110BC: 3F",
                                     "80D11010: 72"};
    if (ended) want.push_back("80D11010: 7A");
    EXPECT_EQ(stores, want);
    // The tint colour itself is left alone; only its switch is turned off.
    EXPECT_EQ(rt::read32(s.f.cpu(), GR + 0x6C), 0x01020304u);
    EXPECT_EQ(s.calls(), (std::vector<std::string>{call_text(ServiceInit, {GR + 0x40}, kInit + 4),
                                                   call_text(ServiceStep, {MAP, GR + 0x40, kHandler}, kStep + 4)}));
  }
}

TEST(Sub36cColourAnimation, CommandTwentyOneSetsTheTintAlpha) {
  // The command number is in the top six bits and the alpha in the next eight: 0x5603 >> 10 is 21,
  // and (0x5603 >> 2) & 0xFF is 0x80, or 128. The lowest two bits are set in this value and must
  // not matter.
  for (const auto& [halfword, alpha] : std::vector<std::pair<u16, f32>>{{0x57FC, 255.0f}, {0x5400, 0.0f}, {0x5603, 128.0f}}) {
    SCOPED_TRACE(halfword);
    Stage s(kUnit);
    s.sites(kHandler, {kPointerCall});
    s.f.set_u32(0x804D456C, kCommand21 | 1);  // the low bits are cleared for the call
    s.f.set_u32(MAP + 0x2C, GR);
    s.f.set_u8(GR + 0x10, 0x08);
    // The second argument holds the address of the current command at +8.
    s.f.set_u32(0x80D13000 + 8, 0x80D14000);
    s.f.set_u16(0x80D14000, halfword);
    s.f.cpu().regs.gpr[3] = MAP;
    s.f.cpu().regs.gpr[4] = 0x80D13000;
    s.f.cpu().regs.gpr[5] = 21;
    std::vector<std::string> stores;
    for (const auto& t : testing::store_texts(s.f.call(kHandler)))
      if (t.rfind("80D1", 0) == 0) stores.push_back(t);
    // Bit 0x02 is added to the flags while 0x08 is kept. The filter would also show a store to the
    // command pointer at 0x80D13008, and none is expected.
    EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("80D110C0: {:08X}", std::bit_cast<u32>(alpha)),
                                                "80D11010: 0A"}));
  }
}

// Item wrappers.
TEST(Sub36cItemWrappers, SpawnsReorderTheirArguments) {
  constexpr u32 Spawn = 0x802E6AEC;
  for (const bool at_joint : {true, false}) {
    SCOPED_TRACE(at_joint);
    Stage s(kUnit);
    const u32 addr = at_joint ? 0x801C8CFC : 0x801C8D44;
    s.sites(addr, {Spawn});
    u32 stacked = 0;
    // The ninth argument travels on the stack at r1 + 8, so it is read inside the stub while the
    // wrapper's frame is still there.
    s.f.stub(Spawn, [&stacked](rt::Cpu& c) {
      stacked = rt::read32(c, c.regs.gpr[1] + 8);
      c.regs.gpr[3] = 0x80D20000;
    });
    rt::Cpu& cpu = s.f.cpu();
    for (u32 r = 3; r <= 10; ++r) cpu.regs.gpr[r] = 0x10101010 * (r - 2);
    s.f.call(addr);
    const auto call = s.f.calls_to(Spawn).at(0);
    // Indexed by register number, so in[5] is what the wrapper received in r5. The first three
    // places are unused padding.
    const u32 in[11] = {0, 0, 0, 0x10101010, 0x20202020, 0x30303030, 0x40404040, 0x50505050, 0x60606060, 0x70707070,
                        0x80808080};
    // Both variants rotate r3 to r5 so that the incoming r5 comes first. The joint variant keeps
    // r6 and passes zeros in r7 and r8; the other passes zero in r6 and moves the rest up by one.
    // That is why the stacked argument is the incoming r9 in one case and r10 in the other.
    const std::vector<u32> want =
        at_joint ? std::vector<u32>{in[5], in[3], in[4], in[6], 0, 0, in[7], in[8]}
                 : std::vector<u32>{in[5], in[3], in[4], 0, in[6], in[7], in[8], in[9]};
    EXPECT_EQ(std::vector<u32>(call.r.begin(), call.r.end()), want);
    EXPECT_EQ(stacked, at_joint ? in[9] : in[10]);
    EXPECT_EQ(call.lr, addr + 4);
    EXPECT_EQ(cpu.regs.gpr[3], 0x80D20000u);
  }
}

TEST(Sub36cItemWrappers, SingleCallsAndRecordPlaces) {
  struct Case {
    u32 addr;
    std::vector<u32> callees;
  };
  for (const Case& c : std::vector<Case>{{0x801C8CDC, {0x8026A8EC}}, {0x801C8E08, {0x802756E0}},
                                         {0x801C8E28, {0x802756D0}}, {0x801C8D98, {0x802725D4, 0x80268E5C}}}) {
    SCOPED_TRACE(fmt::format("{:#x}", c.addr));
    Stage s(kUnit);
    engine_smoke::plant_bl_calls(s.f, c.addr, {});
    u32 at = c.addr;
    for (const u32 callee : c.callees) {
      // The branch word depends on its own address as well as on the target, so it is built for
      // the place where it is written.
      s.f.set_u32(at, bl_word(at, callee));
      at += 4;
      s.f.stub(callee);
    }
    s.f.cpu().regs.gpr[3] = 0x80D30000;
    s.f.cpu().regs.gpr[4] = 17;
    s.f.call(c.addr);
    std::vector<std::string> want = {call_text(c.callees[0], {0x80D30000, 17, 0}, c.addr + 4)};
    // The wrapper with two callees must put the original r3 and r4 back for the second call and
    // add 2 as third argument.
    if (c.callees.size() > 1) want.push_back(call_text(c.callees[1], {0x80D30000, 17, 2}, c.addr + 8));
    auto got = s.calls(3);
    if (c.callees.size() == 1) {
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(s.f.calls()[0].arg(3), 0x80D30000u);
      EXPECT_EQ(s.f.calls()[0].lr, c.addr + 4);
    } else {
      EXPECT_EQ(s.f.calls()[0].arg(3), 0x80D30000u);
      EXPECT_EQ(s.f.calls()[0].lr, c.addr + 4);
      EXPECT_EQ(got[1], want[1]);
    }
  }
  Stage s(kUnit);
  constexpr u32 kItem = 0x80D40000;
  // The remaining wrappers reach their record through the pointer at +0x2C of the object in r3.
  s.f.set_u32(0x80D30000 + 0x2C, kItem);
  rt::Cpu& cpu = s.f.cpu();
  // The values include one that needs rounding to single (1/3), one beyond the single range (1e40)
  // and both zeros. The expected words come from stfs_bits, so they follow the store instruction
  // and not a cast on the host.
  const f64 values[7] = {1.0 / 3.0, -2.5, 1e40, 0.0, -0.0, 7.0, 1e-3};
  // The second half of each register pair is set to 99.0, which must not appear in the stores.
  for (u32 k = 0; k < 7; ++k) cpu.regs.fpr[1 + k] = {values[k], 99.0};
  cpu.regs.gpr[3] = 0x80D30000;
  std::vector<std::string> want;
  for (u32 k = 0; k < 7; ++k) want.push_back(fmt::format("{:08X}: {:08X}", kItem + 0xAD0 + 4 * k, ppc::stfs_bits(values[k])));
  EXPECT_EQ(testing::store_texts(s.f.call(0x801C8DE0)), want);
  // The result is 1 only for a word of zero. The case 0x80000000 shows that the top bit counts as
  // nonzero too.
  for (const auto& [word, result] : std::vector<std::pair<u32, u32>>{{0, 1}, {5, 0}, {0x80000000, 0}}) {
    s.f.set_u32(kItem + 0x52C, word);
    cpu.regs.gpr[3] = 0x80D30000;
    s.f.call(0x801C8E48);
    EXPECT_EQ(cpu.regs.gpr[3], result);
  }
  cpu.regs.gpr[3] = 0x80D30000;
  cpu.regs.gpr[4] = 0xFEEDFACE;
  EXPECT_EQ(testing::store_texts(s.f.call(0x801C8E68)), (std::vector<std::string>{"80D400C0: FEEDFACE"}));
}

}  // namespace
}  // namespace korv::game::sub36c_tests
