// The fighter material class on the port fixture: the refraction hand-off,
// the substitute materials, the colours and textures handed on, the custom
// blending record, the tint colour (table, direct, colour animation and the
// blend of both) and the model-wide diffuse colour.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/ft_skeleton_guest_code.h"
#include "rt/access.h"

namespace korv::game::ft_skeleton_material_test {
namespace {

// Runs the ported material functions with stubbed callees and checks which material, colours,
// render mode, registers and stage data they hand on. MatRig links a global to the fighter, fills
// three materials with telling bytes and plants the call sites. kSetup gets just a material and a
// mode, finds the fighter through that global and calls kOverlay and kTint on its way; the tests
// of those two call them directly with the fighter in r3. Data passed by pointer is mostly copied
// inside a stub, while the call is being made. Tests with several cases build a new rig for each,
// so call counts start at zero.
constexpr u32 kSetup = 0x800BF2B8, kOverlay = 0x800BF534, kTint = 0x800BF6BC, kDiffuse = 0x800BFB4C;

constexpr u32 kRefract = 0x80022998, kInitTev = 0x803624D8, kMatColor = 0x80361A20, kShininess = 0x80361A64;
constexpr u32 kTObjSetup = 0x80360950, kTexGen = 0x8035F418, kRenderMode = 0x8036190C, kLightSwitch = 0x8009F75C;
constexpr u32 kFreeReg = 0x8000CC5C, kTExp = 0x80384F28, kAssignTev = 0x803624EC, kRegA = 0x8000CC8C;
constexpr u32 kRegB = 0x8000CCA4, kTevStage = 0x80362548, kRegC = 0x8000CD90, kRegD = 0x8000CDA8;
constexpr u32 kSlotOf = 0x800C0658, kReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kGetDObj = 0x80371BEC, kGetFlags = 0x80371CE8;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kAnim = kFighter + 0x488;
constexpr u32 kClass = 0x80520000, kTevMethod = 0x80521000;
constexpr u32 kMat = 0x80522000, kSub1 = 0x80523000, kSub2 = 0x80524000;
constexpr u32 kCommon = 0x80525000;

// Stubs here capture this, so a rig must not be copied or moved: the register counter and the
// assert switch would be read from the old object.
struct MatRig {
  MatRig() {
    f.register_unit("vantor/ft/ftmaterial");
    // kSetup receives no fighter. This global leads to the object, and the object's word at 0x2C
    // leads to the fighter.
    f.set_u32(0x804D7814, kGObj);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(0x804D6580, kSub1);
    f.set_u32(0x804D6588, kSub2);
    f.set_u32(0x804D6554, kCommon);
    // With 255 the render mode is free of the bits that a lower value adds, as the case with 100
    // in the render mode test shows.
    f.set_u8(kFighter + 0x61D, 255);
    for (u32 m : {kMat, kSub1, kSub2}) {
      f.set_u32(m + 0x0, kClass);
      f.set_u32(m + 0x4, 0x8);
      f.set_u32(m + 0x8, 0);
      f.set_u32(m + 0xC, m + 0x100);
      f.set_u32(m + 0x10, m + 0x200);
      // The first byte names the material: 0x80522000 >> 12 ends in 0x22, so kMat has 0x22, kSub1
      // 0x23 and kSub2 0x24. The others count up, so a colour read from the wrong offset shows.
      f.set_bytes(m + 0x100, {u8(m >> 12), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
      f.set_f32(m + 0x10C, 0.5f);
      f.set_f32(m + 0x110, 12.0f);
    }
    // The low two bits are set on purpose. A PowerPC branch through a register ignores them, so
    // the call must still be logged at kTevMethod.
    f.set_u32(kClass + 0x48, kTevMethod | 3);
    f.stub(kSlotOf, [](rt::Cpu& c) { c.regs.gpr[3] = kAnim; });
    f.stub(kFreeReg, [this](rt::Cpu& c) { c.regs.gpr[3] = next_register++; });
    for (u32 a : {kRefract, kInitTev, kMatColor, kShininess, kTObjSetup, kTexGen, kRenderMode, kLightSwitch, kTExp,
                  kAssignTev, kRegA, kRegB, kTevStage, kRegC, kRegD, kReport, kTevMethod})
      f.stub(a);
    // By default the assertion returns and the port runs on. With assert_stops the exception
    // leaves f.call at that point.
    f.stub(kAssert, [this](rt::Cpu&) {
      if (assert_stops) throw std::runtime_error("assert");
    });
    using skeleton_test::kPointerCall;
    using skeleton_test::plant_calls;
    // The order is that of the call sites. kPointerCall holds the place of the material's own
    // method, whose target is known only when the class is read.
    plant_calls(f, kSetup, {kRefract, kInitTev, kMatColor, kShininess, kTObjSetup, kTexGen, kPointerCall, kOverlay,
                            kTint, kRenderMode, kLightSwitch});
    plant_calls(f, kOverlay, {kSlotOf, kLightSwitch, kFreeReg, kReport, kAssert, kTExp, kAssignTev, kRegA, kRegB,
                              kTevStage});
    // The register look-up, report, assert and expression calls appear twice on purpose. The
    // reports stand at positions 2 and 6 with their assertions right after, and the test of the
    // failing look-ups relies on these positions.
    plant_calls(f, kTint, {kSlotOf, kFreeReg, kReport, kAssert, kTExp, kFreeReg, kReport, kAssert, kTExp, kAssignTev,
                           kRegA, kRegA, kRegB, kRegB, kRegC, kRegD, kTevStage});
    plant_calls(f, kDiffuse, {kGetDObj, kGetFlags});
  }
  void setup(u32 material, u32 mode) {
    f.cpu().regs.gpr[3] = material;
    f.cpu().regs.gpr[4] = mode;
    f.call(kSetup);
  }
  // The first answer is 2 and the next 3. A first answer below 4 is what makes the tint's second
  // look-up pass 4.
  u32 next_register = 2;
  bool assert_stops = false;  // as the guest's, which never returns
  testing::PortFixture f;
};

class FtMaterial : public ::testing::Test, public MatRig {};

TEST_F(FtMaterial, RefractionHandsTheMaterialOverAndStops) {
  // Bit 0x04 of this byte selects the hand-off. The byte at 0x2134 must arrive as third argument,
  // and a log of exactly one call proves that none of the usual set-up follows.
  f.set_u8(kFighter + 0x2226, 0x04);
  f.set_u8(kFighter + 0x2134, 0x9A);
  setup(kMat, 0x1234);
  ASSERT_EQ(f.calls().size(), 1u);
  const auto r = f.calls()[0];
  EXPECT_EQ(r.target, kRefract);
  EXPECT_EQ(r.arg(3), kMat);
  EXPECT_EQ(r.arg(4), 0x1234u);
  EXPECT_EQ(r.arg(5), 0x9Au);
}

TEST_F(FtMaterial, SubstituteMaterialsReplaceTheFightersOwn) {
  struct Case {
    u8 b2223, b2227, b2228, b2224;
    u32 used;
  };
  // Bit 0x10 of 0x2227 brings in a substitute: kSub1 if 0x2223 has bit 0x01, otherwise kSub2. Bit
  // 0x20 of 0x2223 keeps the fighter's own material. In the rows with 0x2227 clear, bit 0x80 of
  // 0x2228 also leads to kSub1, unless 0x2224 has bit 0x80.
  const Case cases[] = {
      {0x00, 0x00, 0x00, 0x00, kMat},  {0x01, 0x10, 0x00, 0x00, kSub1}, {0x00, 0x10, 0x00, 0x00, kSub2},
      {0x21, 0x10, 0x00, 0x00, kMat},  {0x01, 0x00, 0x80, 0x80, kMat},  {0x01, 0x00, 0x80, 0x00, kSub1},
  };
  for (const Case& c : cases) {
    MatRig x;
    x.f.set_u8(kFighter + 0x2223, c.b2223);
    x.f.set_u8(kFighter + 0x2227, c.b2227);
    x.f.set_u8(kFighter + 0x2228, c.b2228);
    x.f.set_u8(kFighter + 0x2224, c.b2224);
    x.setup(kMat, 0);
    const std::string label = fmt::format("{:02X} {:02X} {:02X} {:02X}", c.b2223, c.b2227, c.b2228, c.b2224);
    const auto tev = x.f.calls_to(kTevMethod);
    ASSERT_EQ(tev.size(), 1u) << label;
    EXPECT_EQ(tev[0].arg(3), c.used) << label;
    EXPECT_EQ(tev[0].arg(5), 0x8u);
    // The colours come from the same material, by value, with its alpha.
    const auto col = x.f.calls_to(kMatColor).at(0);
    // The argument points to the colour. Its first byte tells the material, for example 0x23 for
    // kSub1, and the next two arguments must lead to bytes 4 to 7 and 8 to 11 of the same block.
    EXPECT_EQ(rt::read8(x.f.cpu(), col.arg(3)), u8(c.used >> 12)) << label;
    EXPECT_EQ(rt::read32(x.f.cpu(), col.arg(4)), 0x04050607u);
    EXPECT_EQ(rt::read32(x.f.cpu(), col.arg(5)), 0x08090A0Bu);
    EXPECT_EQ(col.farg(1), 0.5);
    EXPECT_EQ(x.f.calls_to(kShininess).at(0).farg(1), 12.0);
  }
}

TEST_F(FtMaterial, RenderModeAndBlendingRecord) {
  struct Case {
    u8 b2223, alpha;
    u32 mode;
    bool custom;
  };
  // The material's own mode is 0x8. Bit 0x10 with alpha 255 leaves it and supplies a custom
  // record, even with 0x20 set too. Alpha 100 adds 0x60000000, bit 0x20 alone adds 0x20000000, and
  // both of these keep the material's record.
  const Case cases[] = {
      {0x10, 255, 0x8, true}, {0x10, 100, 0x60000008, false}, {0x20, 255, 0x20000008, false}, {0x30, 255, 0x8, true},
  };
  for (const Case& c : cases) {
    MatRig x;
    x.f.set_u8(kFighter + 0x2223, c.b2223);
    x.f.set_u8(kFighter + 0x61D, c.alpha);
    std::vector<u8> record;
    // The custom record lies in the port's stack frame, at sp + 0x28, so it is copied during the
    // call, before the frame is given up.
    x.f.stub(kRenderMode, [&record](rt::Cpu& cpu) {
      for (u32 k = 0; k < 12; ++k) record.push_back(rt::read8(cpu, cpu.regs.gpr[4] + k));
    });
    x.setup(kMat, 0);
    const auto rm = x.f.calls_to(kRenderMode).at(0);
    const std::string label = fmt::format("{:02X} {}", c.b2223, c.alpha);
    EXPECT_EQ(rm.arg(3), c.mode) << label;
    if (c.custom) {
      EXPECT_EQ(rm.arg(4), rm.sp + 0x28) << label;
      EXPECT_EQ(record, (std::vector<u8>{0x38, 0, 0, 0, 0, 4, 5, 15, 3, 7, 0, 7})) << label;
    } else {
      EXPECT_EQ(rm.arg(4), kMat + 0x200) << label;
    }
    // No overlay stage: the lights are switched on for the material.
    const auto ls = x.f.calls_to(kLightSwitch);
    // back() takes the last call because the overlay step can call the light switch too, with 0.
    ASSERT_FALSE(ls.empty());
    EXPECT_EQ(ls.back().arg(3), kFighter);
    EXPECT_EQ(ls.back().arg(4), 1u);
  }
}

TEST_F(FtMaterial, TintColourFromTableDirectAnimationOrBlend) {
  struct Case {
    const char* name;
    u8 b2223, index, anim_flags;
    std::vector<u8> base, anim;
    std::vector<u8> tint;  // empty: no tint stage
  };
  // A non-zero index picks a table entry, bit 0x80 adds the animation colour, and bit 0x20 of
  // 0x2223 overrides both. Two blend rows differ only in red, yet alpha drops from 236 to 160
  // while green and blue stay, so red takes part in the resulting alpha. With both alphas zero the
  // animation colour comes out as it is.
  const Case cases[] = {
      {"table", 0x00, 2, 0x00, {200, 50, 0, 128}, {100, 150, 255, 64}, {0x21, 0x22, 0x23, 0x24}},
      {"direct", 0x20, 2, 0x80, {200, 50, 0, 128}, {100, 150, 255, 64}, {0xD1, 0xD2, 0xD3, 0xD4}},
      {"animation", 0x00, 0, 0x80, {200, 50, 0, 128}, {100, 150, 255, 64}, {100, 150, 255, 64}},
      {"none", 0x00, 0, 0x00, {200, 50, 0, 128}, {100, 150, 255, 64}, {}},
      {"blend", 0x00, 2, 0x80, {200, 50, 0, 128}, {100, 150, 255, 64}, {22, 119, 102, 236}},
      {"blend, no alphas", 0x00, 2, 0x80, {200, 50, 0, 0}, {100, 150, 255, 0}, {100, 150, 255, 0}},
      {"blend, red zero", 0x00, 2, 0x80, {0, 50, 0, 128}, {0, 150, 255, 64}, {0, 119, 102, 160}},
  };
  for (const Case& c : cases) {
    MatRig x;
    x.f.set_u8(kFighter + 0x2223, c.b2223);
    x.f.set_u8(kFighter + 0x61A, c.index);
    x.f.set_u8(kAnim + 0x7C, c.anim_flags);
    x.f.set_bytes(kFighter + 0x610, c.base);
    x.f.set_bytes(kFighter + 0x614, {0xD1, 0xD2, 0xD3, 0xD4});
    x.f.set_bytes(kAnim + 0x2C, c.anim);
    // Table entries are four bytes each, so index 2 is at offset 8.
    x.f.set_bytes(kCommon + 0x6D8 + 8, {0x21, 0x22, 0x23, 0x24});
    std::vector<std::vector<u8>> colours;
    // The word at 8 of the expression points to the colour. Reading it here keeps the colour as it
    // was at each of the two calls, tint first and alpha second.
    x.f.stub(kTExp, [&colours](rt::Cpu& cpu) {
      const u32 value = rt::read32(cpu, cpu.regs.gpr[3] + 8);
      std::vector<u8> bytes;
      for (u32 k = 0; k < 4; ++k) bytes.push_back(rt::read8(cpu, value + k));
      colours.push_back(bytes);
    });
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = kMat;
    r.gpr[5] = 0x80530000;
    x.f.call(kTint);
    if (c.tint.empty()) {
      EXPECT_TRUE(colours.empty()) << c.name;
      EXPECT_TRUE(x.f.calls_to(kTevStage).empty()) << c.name;
      continue;
    }
    ASSERT_EQ(colours.size(), 2u) << c.name;
    EXPECT_EQ(colours[0], c.tint) << c.name;
    // The second register carries the tint's alpha in its first three bytes.
    EXPECT_EQ(std::vector<u8>(colours[1].begin(), colours[1].begin() + 3),
              (std::vector<u8>{c.tint[3], c.tint[3], c.tint[3]}))
        << c.name;
    const auto regs = x.f.calls_to(kFreeReg);
    ASSERT_EQ(regs.size(), 2u);
    EXPECT_EQ(regs[0].arg(3), 0u);
    EXPECT_EQ(regs[0].arg(4), kMat);
    EXPECT_EQ(regs[0].arg(5), 0x80530000u);
    EXPECT_EQ(regs[1].arg(3), 4u);  // the first register was below 4
    EXPECT_EQ(x.f.calls_to(kTevStage).size(), 1u);
  }
}

TEST_F(FtMaterial, DiffuseColourGoesToEveryMaterialOfTheModel) {
  // Root j0 { j1 [0x1000] { j2 }, j3 }; DObjs with and without material and
  // colours.
  const u32 j[4] = {0x80540000, 0x80541000, 0x80542000, 0x80543000};
  // These two stubs answer from the joints laid out below, drawing object at 0x18 and flags at
  // 0x14, so the walk depends on the test's data.
  f.stub(kGetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x18); });
  f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
  f.set_u32(kGObj + 0x28, j[0]);
  f.set_u32(j[0] + 0x10, j[1]);
  f.set_u32(j[1] + 0x8, j[3]);
  f.set_u32(j[1] + 0xC, j[0]);
  f.set_u32(j[1] + 0x10, j[2]);
  // With this flag on j1 the walk must not go down to j2, but j1 itself and its sibling j3 are
  // still handled.
  f.set_u32(j[1] + 0x14, 0x1000);
  f.set_u32(j[2] + 0xC, j[1]);
  f.set_u32(j[3] + 0xC, j[0]);
  const u32 d[5] = {0x80550000, 0x80550100, 0x80550200, 0x80550300, 0x80550400};
  f.set_u32(j[0] + 0x18, d[0]);
  f.set_u32(d[0] + 0x4, d[1]);
  f.set_u32(j[1] + 0x18, d[2]);
  f.set_u32(j[2] + 0x18, d[3]);
  f.set_u32(j[3] + 0x18, d[4]);
  for (u32 k = 0; k < 5; ++k) {
    f.set_u32(d[k] + 0x8, k == 1 ? 0 : d[k] + 0x40);          // d1: no material
    // The colour block is written even where the pointer to it is left null, so a write that
    // ignored the missing link would change 0x11111111 and be seen.
    f.set_u32(d[k] + 0x40 + 0xC, k == 0 ? 0 : d[k] + 0x80);   // d0: no colours
    f.set_u32(d[k] + 0x80 + 4, 0x11111111);
  }
  f.set_bytes(0x80560000, {0xAA, 0xBB, 0xCC, 0xDD});
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 0x80560000;
  f.call(kDiffuse);
  // d2 on j1 and d4 on j3 change. d0 has no colours, d1 no material, and d3 hangs on j2, below the
  // flagged joint.
  const u32 expected[5] = {0x11111111, 0x11111111, 0xAABBCCDD, 0x11111111, 0xAABBCCDD};
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(rt::read32(f.cpu(), d[k] + 0x84), expected[k]) << k;
  }
}

TEST_F(FtMaterial, OverlayStageFromTheColourAnimation) {
  constexpr u32 kExpr = 0x80570000;
  struct Case {
    u8 anim_flags, b2223;
    u32 mode;
    bool stage;
    u32 switched;  // ~0u: the light switch is not called
  };
  // Bits 0x40 and 0x20 must both be set for anything to happen. Then mode 0x40000000, or bit 0x20
  // of 0x2223, switches the lights with 0 and adds no stage, while mode 0x20000000 gives a stage
  // and leaves the lights alone.
  const Case cases[] = {
      {0x40, 0x00, 0, false, ~0u},        {0x20, 0x00, 0, false, ~0u},
      {0x60, 0x00, 0x40000000, false, 0}, {0x60, 0x20, 0, false, 0},
      {0x60, 0x00, 0x20000000, true, ~0u},
  };
  for (const Case& c : cases) {
    MatRig x;
    // Two templates lie back to back: 116 stage bytes from 0x803C69D0 end where these 24
    // expression bytes begin. Counting from 0xA0 here and from 0 there shows which template a
    // copied word came from.
    for (u32 k = 0; k < 24; ++k) x.f.set_u8(0x803C6A44 + k, u8(0xA0 + k));
    for (u32 k = 0; k < 116; ++k) x.f.set_u8(0x803C69D0 + k, u8(k));
    x.f.stub(kAssignTev, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x77; });
    // Each converter adds its own base to its argument, so register 2 comes back as 0x102 here and
    // 0x202 from the next stub, and the stage words reveal which one filled them.
    x.f.stub(kRegA, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x100 + cpu.regs.gpr[3]; });
    x.f.stub(kRegB, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x200 + cpu.regs.gpr[3]; });
    std::vector<u32> stage_words;
    // The stage description is in the port's frame, at sp + 0x18, so its 29 words are saved during
    // the call. Word k is the field at offset 4 * k.
    x.f.stub(kTevStage, [&stage_words](rt::Cpu& cpu) {
      for (u32 k = 0; k < 29; ++k) stage_words.push_back(rt::read32(cpu, cpu.regs.gpr[3] + 4 * k));
    });
    x.f.set_u8(kAnim + 0x7C, c.anim_flags);
    x.f.set_u8(kFighter + 0x2223, c.b2223);
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = kMat;
    r.gpr[5] = kExpr;
    r.gpr[6] = c.mode;
    x.f.call(kOverlay);
    const std::string label = fmt::format("{:02X} {:02X} {:X}", c.anim_flags, c.b2223, c.mode);
    // r refers to the live registers, so gpr[3] is now the return value: the expression if a stage
    // was made, otherwise 0.
    EXPECT_EQ(r.gpr[3], c.stage ? kExpr : 0u) << label;
    const auto ls = x.f.calls_to(kLightSwitch);
    ASSERT_EQ(ls.size(), c.switched == ~0u ? 0u : 1u) << label;
    if (!ls.empty()) {
      EXPECT_EQ(ls[0].arg(4), c.switched);
    }
    if (!c.stage) {
      EXPECT_TRUE(x.f.calls_to(kTevStage).empty()) << label;
      continue;
    }
    const auto reg = x.f.calls_to(kFreeReg).at(0);
    EXPECT_EQ(reg.arg(3), 0u);
    EXPECT_EQ(reg.arg(4), kMat);
    EXPECT_EQ(reg.arg(5), 0u);
    EXPECT_EQ(rt::read32(x.f.cpu(), kExpr + 0x0), 0xA0A1A2A3u);
    // The words at 0 and 8 show the two halves of the work: the template is copied first, then
    // single fields are replaced, here by the address of the slot's colour.
    EXPECT_EQ(rt::read32(x.f.cpu(), kExpr + 0x8), kAnim + 0x50);
    EXPECT_EQ(rt::read8(x.f.cpu(), kExpr + 0x14), 2);
    EXPECT_EQ(x.f.calls_to(kTExp).at(0).arg(3), kExpr);
    ASSERT_EQ(stage_words.size(), 29u);
    EXPECT_EQ(x.f.calls_to(kTevStage)[0].arg(3), x.f.calls_to(kTevStage)[0].sp + 0x18);
    EXPECT_EQ(stage_words[0], 0x00010203u);   // the template
    EXPECT_EQ(stage_words[2], 0x77u);         // +0x08
    EXPECT_EQ(stage_words[5], 2u);            // +0x14
    EXPECT_EQ(stage_words[7], 15u);           // +0x1C
    EXPECT_EQ(stage_words[8], 0x102u);        // +0x20
    EXPECT_EQ(stage_words[9], 11u);           // +0x24
    EXPECT_EQ(stage_words[10], 0u);           // +0x28
    EXPECT_EQ(stage_words[27], 0x202u);       // +0x6C
  }
}

TEST_F(FtMaterial, OverlayWithoutAFreeRegisterAsserts) {
  // 0xFFFFFFFF is the answer for no free register. It replaces the rig's counting stub.
  f.stub(kFreeReg, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFFFFFF; });
  f.set_u8(kAnim + 0x7C, 0x60);
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.gpr[4] = kMat;
  r.gpr[5] = 0x80570000;
  r.gpr[6] = 0;
  // Under the PowerPC calling convention, condition bit 6 tells a variadic callee whether
  // floating-point arguments were passed. Starting with all bits set means the port has to clear
  // it before the report.
  r.cr = 0xFFFFFFFF;
  f.call(kOverlay);
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803C6A74u);
  EXPECT_FALSE(f.calls_to(kReport)[0].float_args());
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x803C6A98u);
  EXPECT_EQ(a.arg(4), 240u);
  EXPECT_EQ(a.arg(5), 0x804D3C08u);
}

// The tint's two register look-ups each report and assert from their own
// sites when no register is free, the assertion stopping the call.
TEST_F(FtMaterial, TintWithoutAFreeRegisterStopsAtItsOwnAssert) {
  struct Case {
    const char* what;
    u32 first;  // the first register answered; the second is the next
    u32 report, line;
    u32 site;  // planted position of the report; the assertion is the next
  };
  // The stub counts up from the first value. 0xFFFFFFFF fails the first look-up at once;
  // 0xFFFFFFFE passes as a register, and the second look-up then gets 0xFFFFFFFF. So just that one
  // value means none.
  const Case cases[] = {
      {"no colour register", 0xFFFFFFFF, 0x803C6A74, 352, 2},
      {"no alpha register", 0xFFFFFFFE, 0x803C6AA8, 366, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatRig x;
    x.assert_stops = true;
    x.next_register = c.first;
    x.f.set_u8(kFighter + 0x61A, 2);  // a table tint
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = kMat;
    r.gpr[5] = 0x80530000;
    EXPECT_THROW(x.f.call(kTint), std::runtime_error);
    const auto reports = x.f.calls_to(kReport);
    const auto asserts = x.f.calls_to(kAssert);
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), c.report);
    // Reports at positions 2 and 6 return to kTint + 12 and kTint + 28, and each assertion four
    // bytes later. This tells the two failing sites apart although their callees are the same.
    EXPECT_EQ(reports[0].lr, kTint + 4 * c.site + 4);
    EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
              (std::vector<u32>{0x803C6A98, c.line, 0x804D3C08}));
    EXPECT_EQ(asserts[0].lr, kTint + 4 * c.site + 8);
  }
}

}  // namespace
}  // namespace korv::game::ft_skeleton_material_test
