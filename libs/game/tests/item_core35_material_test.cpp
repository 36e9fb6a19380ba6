// The item material class on the port fixture: the class record from its
// parent with the item set-up method, the set-up's engine calls in order
// with the colours, shininess, shadow and toon textures hung on and off the
// texture list, the render mode and pixel-engine settings from the item's
// flags, the colour written into every material of a model; and the
// colour-overlay stages: the blended overlay colour, the register chain,
// the stage inputs and the report when no register is free.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "game/tests/item_core35.h"
#include "testing/fatal_text.h"

namespace korv::game::item_core35::material {
namespace {

using item_smoke::kCallback;
using item_smoke::plant;

// The tests run single guest routines on an emulated CPU: they write objects into guest memory,
// replace callees with stubs, pass arguments in registers from r3 up, then read back memory and
// the recorded calls. SetupRig does all of this in its constructor, so a test that builds one has
// only results to inspect. OverlayRig prepares stubs and templates, and the test must fill in the
// item's bytes and the queue of free registers before calling run. Data that lives in the
// routine's stack frame, or is changed again before it returns, is copied inside the stubs at the
// moment of the call.
constexpr char kUnit[] = "vantor/it/itmaterial";
constexpr u32 kInitClass = 0x80277D08, kSetup = 0x80277D8C, kTint = 0x80278574;
constexpr u32 kClassInfo = 0x80381C18, kInitTev = 0x803624D8, kColor = 0x80361A20, kShininess = 0x80361A64;
constexpr u32 kTObjSetup = 0x80360950, kTexGen = 0x8035F418, kRenderMode = 0x8036190C, kGetDObj = 0x80371BEC;
constexpr u32 kOverlay = 0x80277F90, kOverlayRegs = 0x80278108;
constexpr u32 kItMObj = 0x803F1F90, kTulMObj = 0x80405E28;
// These are addresses of pointer variables, unlike the objects below them: the rig stores
// kShadowTex at kShadows and kToonTex at kToon, or null to switch that texture off.
constexpr u32 kDrawing = 0x804D7814, kShadows = 0x804D7624, kToon = 0x804D7620;
// Objects the tests lay out themselves. The gaps must exceed the largest offset used in each, and
// 0x80A96000 (copied colours) and 0x80A97000 (toon image) are taken as well.
constexpr u32 kMObj = 0x80A90000, kColors = 0x80A90100, kTex1 = 0x80A91000, kTex2 = 0x80A91100;
constexpr u32 kShadowTex = 0x80A92000, kToonTex = 0x80A93000, kPE = 0x80A94000, kMClass = 0x80A95000;
constexpr u32 kTevSetup = 0x80C00000;

TEST(ItemMaterial, TheClassRecordTakesTheItemSetUp) {
  testing::PortFixture f;
  f.register_unit(kUnit);
  f.stub(kClassInfo);
  plant(f, kInitClass, {kClassInfo});
  // Parent and item slots get different patterns, so a copied slot, a replaced one and an
  // untouched one can be told apart afterwards. The class-info stub copies nothing, so every
  // change seen comes from the routine itself.
  for (u32 o = 0x28; o < 0x50; o += 4) {
    f.set_u32(kTulMObj + o, 0x80E00000 + o);
    f.set_u32(kItMObj + o, 0x11111111);
  }
  f.call(kInitClass);
  const auto init = f.calls_to(kClassInfo);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].arg(3), kItMObj);
  EXPECT_EQ(init[0].arg(4), kTulMObj);
  EXPECT_EQ(init[0].arg(5), 0x803F206Cu);
  EXPECT_EQ(init[0].arg(6), 0x804D51B0u);
  EXPECT_EQ(init[0].arg(7), 0x50u);
  EXPECT_EQ(init[0].arg(8), 0x20u);
  for (u32 o = 0x28; o < 0x50; o += 4) {
    // Four slots come from the parent, for example 0x30 ends as 0x80E00030, while 0x3C gets the
    // address of the set-up routine (kSetup). The others must keep 0x11111111.
    const bool copied = o == 0x30 || o == 0x38 || o == 0x40 || o == 0x44;
    EXPECT_EQ(rt::read32(f.cpu(), kItMObj + o), o == 0x3C ? 0x80277D8Cu : copied ? 0x80E00000 + o : 0x11111111u) << o;
  }
}

// Input of one set-up run. The rows fill it by position, so a new field belongs at the end or
// every row has to change.
struct SetupCase {
  u32 mode;
  u32 textures;  // 0, 1 or 2 textures in the list
  bool shadows, toon, toon_image;
  u8 extra;      // +0x5C9
  u8 dcf;        // +0xDCF
};

// Runs the set-up once during construction. The stubs capture this, so a rig must stay where it
// was built: a copy's stubs would still write to the first object.
struct SetupRig {
  testing::PortFixture f;
  std::vector<u32> tex_heads;       // the list head passed to the texture set-up
  std::vector<u32> shadow_links;    // +0x08 of the list's last texture at the texture set-up
  std::array<u8, 12> pe_bytes{};    // the descriptor the render mode got
  explicit SetupRig(const SetupCase& k) {
    f.register_unit(kUnit);
    link_item(f);
    // The routine gets just the material in r3. It reaches the item through this global, which is
    // why the overlay calls can be expected to receive kItem.
    f.set_u32(kDrawing, kGObj);
    for (const u32 a : {kInitTev, kShininess, kTexGen, kOverlayRegs, kTevSetup}) f.stub(a);
    // r3 to r5 point at the caller's stack slots, so the words are copied to fixed memory now;
    // after the return the slots may hold something else.
    f.stub(kColor, [](rt::Cpu& c) {
      // The three colours arrive by value in stack slots.
      for (u32 i = 0; i < 3; ++i) rt::write32(c, 0x80A96000 + 4 * i, rt::read32(c, c.regs.gpr[3 + i]));
    });
    // The link of the second texture is sampled during the call because the shadow texture hangs
    // there for the texture set-up and is gone by the end.
    f.stub(kTObjSetup, [this](rt::Cpu& c) {
      tex_heads.push_back(c.regs.gpr[3]);
      shadow_links.push_back(rt::read32(c, kTex2 + 0x08));
    });
    // A recognisable return value, looked for later as the third argument of the second overlay
    // routine.
    f.stub(kOverlay, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5EED; });
    // The twelve bytes are taken now since the descriptor may be a local of the set-up, whose
    // frame is gone once it returns.
    f.stub(kRenderMode, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 12; ++i) pe_bytes[i] = rt::read8(c, c.regs.gpr[4] + i);
    });
    // kCallback stands in the list at the place of the indirect call through the material's class,
    // between texture generation and the first overlay routine.
    plant(f, kSetup, {kInitTev, kColor, kShininess, kTObjSetup, kTexGen, kCallback, kOverlay, kOverlayRegs,
                      kRenderMode});
    f.set_u32(kMObj + 0x00, kMClass);
    // The method pointer carries an extra low bit, yet the call is expected at kTevSetup itself:
    // the indirect branch has to drop the low two bits of the address.
    f.set_u32(kMClass + 0x48, kTevSetup | 2);
    f.set_u32(kMObj + 0x04, k.mode);
    f.set_u32(kMObj + 0x0C, kColors);
    f.set_u32(kMObj + 0x10, kPE);
    // The bytes 0xC0 to 0xCB share no value with the descriptor the set-up builds itself, so the
    // copy shows which of the two was passed.
    for (u32 i = 0; i < 12; ++i) f.set_u8(kPE + i, u8(0xC0 + i));
    for (u32 i = 0; i < 3; ++i) f.set_u32(kColors + 4 * i, 0xA0B0C0D0 + i);
    f.set_f32(kColors + 0x0C, 0.75f);
    f.set_f32(kColors + 0x10, 50.0f);
    // Zero textures gives a null head, one gives kTex1 alone, two gives kTex1 followed by kTex2.
    // The link of kTex2 is cleared in each case.
    f.set_u32(kMObj + 0x08, k.textures == 0 ? 0 : kTex1);
    f.set_u32(kTex1 + 0x08, k.textures == 2 ? kTex2 : 0);
    f.set_u32(kTex2 + 0x08, 0);
    f.set_u32(kShadows, k.shadows ? kShadowTex : 0);
    f.set_u32(kToon, k.toon ? kToonTex : 0);
    // The image pointer decides as well: a toon texture with null here is not hung on the list.
    f.set_u32(kToonTex + 0x58, k.toon_image ? 0x80A97000 : 0);
    // A marker for the toon texture's link: it survives when the texture is not used and is
    // overwritten when it is put in front.
    f.set_u32(kToonTex + 0x08, 0x12345678);
    f.set_u8(kItem + 0x5C9, k.extra);
    f.set_u8(kItem + 0xDCF, k.dcf);
    f.cpu().regs.gpr[3] = kMObj;
    f.call(kSetup);
  }
};

TEST(ItemMaterial, TheSetUpMakesTheEngineCallsInOrder) {
  // The mode is 0x4000000 for shadows, 0x1000 for toon and 0x8, the bit whose absence in the next
  // test goes with no shininess call. An extra of 255 and a zero flag byte leave the mode
  // unchanged.
  const SetupCase k{0x4001008, 2, true, true, true, 255, 0x00};
  SetupRig r(k);
  std::vector<u32> got;
  for (const testing::StubCall& c : r.f.calls()) got.push_back(c.target);
  // Comparing the whole recorded list pins the order and also fails on any additional call.
  EXPECT_EQ(got, (std::vector<u32>{kInitTev, kColor, kShininess, kTObjSetup, kTexGen, kTevSetup, kOverlay,
                                   kOverlayRegs, kRenderMode}));
  rt::Cpu& c = r.f.cpu();
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(c, 0x80A96000 + 4 * i), 0xA0B0C0D0 + i);
  EXPECT_EQ(r.f.calls_to(kColor).at(0).farg(1), 0.75);
  EXPECT_EQ(r.f.calls_to(kShininess).at(0).farg(1), 50.0);
  // Toon in front, shadows behind the last texture while the textures are set up.
  EXPECT_EQ(r.tex_heads, std::vector<u32>{kToonTex});
  // The toon texture keeps its link to the old head after the set-up, unlike the shadow link,
  // which is removed.
  EXPECT_EQ(rt::read32(c, kToonTex + 0x08), kTex1);
  EXPECT_EQ(r.shadow_links, std::vector<u32>{kShadowTex});
  EXPECT_EQ(rt::read32(c, kTex2 + 0x08), 0u);  // cut off again
  EXPECT_EQ(r.f.calls_to(kTexGen).at(0).arg(3), kToonTex);
  const auto tev = r.f.calls_to(kTevSetup);
  ASSERT_EQ(tev.size(), 1u);
  EXPECT_EQ(tev[0].arg(3), kMObj);
  EXPECT_EQ(tev[0].arg(4), kToonTex);
  EXPECT_EQ(tev[0].arg(5), k.mode);
  const auto overlay = r.f.calls_to(kOverlay).at(0);
  EXPECT_EQ(overlay.arg(3), kItem);
  EXPECT_EQ(overlay.arg(4), kMObj);
  // The first overlay routine is handed a descriptor slot in the set-up's own frame, so the slot
  // has to stay untouched until the render mode is done with the chain.
  EXPECT_EQ(overlay.arg(5), overlay.sp + 8 + 0x30);
  const auto regs = r.f.calls_to(kOverlayRegs).at(0);
  EXPECT_EQ(regs.arg(3), kItem);
  EXPECT_EQ(regs.arg(4), kMObj);
  EXPECT_EQ(regs.arg(5), 0x5EEDu);
  EXPECT_EQ(r.f.calls_to(kRenderMode).at(0).arg(3), k.mode);
}

TEST(ItemMaterial, ShadowsAndToonByModeAndState) {
  struct Want {
    std::vector<u32> heads;
    // The toon texture's link afterwards: 0x12345678 if it was never hung, otherwise the former
    // head, which is 0 for an empty list.
    u32 toon_next;
  };
  struct Case {
    SetupCase setup;
    Want want;
  };
  const Case cases[] = {
      {{0x4000000, 0, true, false, false, 255, 0}, {{kShadowTex}, 0x12345678}},   // empty list: the head itself
      {{0x0000000, 1, true, true, true, 255, 0}, {{kTex1}, 0x12345678}},          // neither bit
      {{0x0001000, 1, false, true, false, 255, 0}, {{kTex1}, 0x12345678}},        // toon without an image
      {{0x0001000, 0, false, true, true, 255, 0}, {{kToonTex}, 0}},               // toon before an empty list
      {{0x4000000, 1, false, false, false, 255, 0}, {{kTex1}, 0x12345678}},       // no shadows now
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.setup.mode << " " << k.setup.textures);
    SetupRig r(k.setup);
    EXPECT_EQ(r.tex_heads, k.want.heads);
    EXPECT_EQ(rt::read32(r.f.cpu(), kToonTex + 0x08), k.want.toon_next);
    // Holds for every row: the shadow texture is off again where it was hung behind kTex1, and the
    // link stays null where nothing was hung.
    EXPECT_EQ(rt::read32(r.f.cpu(), kTex1 + 0x08), 0u);
    EXPECT_TRUE(r.f.calls_to(kShininess).empty());
  }
}

TEST(ItemMaterial, TheRenderModeAndPixelEngineFromTheItem) {
  // The descriptor the set-up builds on its stack in place of the material's own.
  const std::array<u8, 12> local = {0x38, 0, 0, 0, 0, 4, 5, 15, 3, 7, 0, 7};
  std::array<u8, 12> given{};
  for (u32 i = 0; i < 12; ++i) given[i] = u8(0xC0 + i);
  struct Case {
    u8 extra, dcf;
    u32 mode_bits;
    bool local_pe;
  };
  // Any extra value other than 255 gives 0x60000000 and the material's descriptor, whatever the
  // flags say. With 255, bit 0x04 selects the local descriptor and adds no mode bits, and 0x08
  // without 0x04 adds 0x20000000. 0xF3 has both clear and 0xF7 has just 0x08 clear, which shows
  // that the other bits have no influence.
  const Case cases[] = {
      {255, 0x00, 0, false},          {254, 0x00, 0x60000000, false}, {255, 0x08, 0x20000000, false},
      {255, 0x0C, 0, true},           {254, 0x04, 0x60000000, false}, {0, 0x08, 0x60000000, false},
      {255, 0xF3, 0, false},          {255, 0xF7, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.extra) << " " << int(k.dcf));
    // The mode starts as 0x101, so the expectation also proves that the new bits are added to the
    // old ones and do not replace them.
    SetupRig r({0x00000101, 1, false, false, false, k.extra, k.dcf});
    const auto mode = r.f.calls_to(kRenderMode);
    ASSERT_EQ(mode.size(), 1u);
    EXPECT_EQ(mode[0].arg(3), 0x00000101u | k.mode_bits);
    if (k.local_pe) {
      // Twelve bytes from +0x24 end exactly at +0x30, where the overlay descriptor starts in the
      // same frame.
      EXPECT_EQ(mode[0].arg(4), mode[0].sp + 8 + 0x24);
      EXPECT_EQ(r.pe_bytes, local);
    } else {
      EXPECT_EQ(mode[0].arg(4), kPE);
      EXPECT_EQ(r.pe_bytes, given);
    }
  }
}

TEST(ItemMaterial, TheColourGoesIntoEveryMaterialOfTheModel) {
  testing::PortFixture f;
  f.register_unit(kUnit);
  link_item(f);
  // root -> a (child), a -> b (sibling), b -> c (child); c has no links. The
  // climb from c finds the root's sibling, where the walk goes on.
  constexpr u32 kRoot = kRootJoint, kA = 0x80AA0000, kB = 0x80AA0100, kC = 0x80AA0200;
  // Link offsets in a joint: 0x08 is the next sibling, 0x0C the parent and 0x10 the first child.
  // All are cleared first so that no stray value extends the walk.
  for (const u32 j : {kRoot, kA, kB, kC})
    for (const u32 o : {0x08u, 0x0Cu, 0x10u}) f.set_u32(j + o, 0);
  f.set_u32(kRoot + 0x10, kA);
  f.set_u32(kRoot + 0x08, 0x80AA0F00);
  // The root's sibling has no links, which ends the walk, and no display object at 0x18, so it is
  // visited without anything to colour.
  for (const u32 o : {0x08u, 0x0Cu, 0x10u, 0x18u}) f.set_u32(0x80AA0F00 + o, 0);
  f.set_u32(kA + 0x0C, kRoot);
  f.set_u32(kA + 0x08, kB);
  f.set_u32(kB + 0x0C, kRoot);
  f.set_u32(kB + 0x10, kC);
  f.set_u32(kC + 0x0C, kB);
  // One display object per joint (two for b), the second of b without a
  // material and c's with a material without colours.
  constexpr u32 kD = 0x80AB0000, kM = 0x80AC0000, kColorsBase = 0x80AD0000;
  const u32 joints[] = {kRoot, kA, kB, kC};
  for (u32 n = 0; n < 4; ++n) {
    const u32 d = kD + 0x100 * n, m = kM + 0x100 * n, c = kColorsBase + 0x100 * n;
    f.set_u32(joints[n] + 0x18, d);
    // Joint b's second display object sits at d + 0x80, which is kD + 0x280, and is finished after
    // the loop.
    f.set_u32(d + 0x04, n == 2 ? d + 0x80 : 0);
    f.set_u32(d + 0x08, m);
    f.set_u32(m + 0x0C, n == 3 ? 0 : c);
    // The word is planted for c too, although its material does not point to it. It must still be
    // 0x01010101 at the end.
    f.set_u32(c + 0x04, 0x01010101);
  }
  f.set_u32(kD + 0x280 + 0x04, 0);
  f.set_u32(kD + 0x280 + 0x08, 0);
  f.stub(kGetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x18); });
  plant(f, kTint, {kGetDObj});
  // The new colour is passed by address in r4, not by value.
  f.set_u32(0x80AE0000, 0xFF8000C0);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 0x80AE0000;
  f.call(kTint);
  std::vector<u32> visited;
  for (const testing::StubCall& c : f.calls_to(kGetDObj)) visited.push_back(c.arg(3));
  // Order is child before sibling, and joints are asked for their display object even if they have
  // none.
  EXPECT_EQ(visited, (std::vector<u32>{kRoot, kA, kB, kC, 0x80AA0F00}));
  for (u32 n = 0; n < 3; ++n) EXPECT_EQ(rt::read32(f.cpu(), kColorsBase + 0x100 * n + 0x04), 0xFF8000C0u) << n;
  EXPECT_EQ(rt::read32(f.cpu(), kColorsBase + 0x300 + 0x04), 0x01010101u);
}

// Colour-overlay TEV stages.

constexpr u32 kFreeReg = 0x8000CC5C, kColorSel = 0x8000CC8C, kKonstColor = 0x8000CCA4, kAlphaSel = 0x8000CD90;
constexpr u32 kKonstAlpha = 0x8000CDA8, kSetReg = 0x80384F28, kAssignTev = 0x803624EC, kSetupStage = 0x80362548;
constexpr u32 kOwnerState = 0x800C0674, kReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kStageTemplate = 0x803F1FE0, kRegTemplate = 0x803F2054, kOwnerG = 0x80AF0000, kOwnerStateAddr = 0x80AF1000;

// Snapshot of a register descriptor when it is handed over. It cannot be read later, because the
// second overlay routine fills the same descriptor again for its second register.
struct SetReg {
  u32 at, next, value_addr, word;
  u8 reg, byte15;
  std::array<u8, 4> value;
};
// The stage fields the tests look at, likewise copied during the call that sets up the stage.
struct Stage {
  u32 id, order, in_a, in_b, in_c, in_d, alpha_d, konst, konst_alpha;
};

// Holds the stubs for both overlay routines. Each register request takes the front of free_regs,
// so a test must queue at least as many values as the routine asks for; popping an empty deque is
// undefined. As the stubs capture this, the rig must not be copied or moved.
struct OverlayRig {
  testing::PortFixture f;
  std::deque<i32> free_regs;
  std::vector<SetReg> regs;
  std::vector<Stage> stages;
  OverlayRig() {
    f.register_unit(kUnit);
    // Each template word encodes its own offset, so a field the routine leaves alone is
    // recognisable: 0xE0000004 is the register template's link, 0xD000006C the stage template's
    // word at 0x6C.
    for (u32 o = 0; o < 24; o += 4) f.set_u32(kRegTemplate + o, 0xE0000000 + o);
    for (u32 o = 0; o < 116; o += 4) f.set_u32(kStageTemplate + o, 0xD0000000 + o);
    f.stub(kFreeReg, [this](rt::Cpu& c) {
      c.regs.gpr[3] = u32(free_regs.front());
      free_regs.pop_front();
    });
    // The four converters add different bases, so a result names both the converter and its
    // register: 0x102 is register 2 through this one, 0x202 through the next.
    f.stub(kColorSel, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100 + c.regs.gpr[3]; });
    f.stub(kKonstColor, [](rt::Cpu& c) { c.regs.gpr[3] = 0x200 + c.regs.gpr[3]; });
    f.stub(kAlphaSel, [](rt::Cpu& c) { c.regs.gpr[3] = 0x300 + c.regs.gpr[3]; });
    f.stub(kKonstAlpha, [](rt::Cpu& c) { c.regs.gpr[3] = 0x400 + c.regs.gpr[3]; });
    // This number has to turn up as the id of the finished stage.
    f.stub(kAssignTev, [](rt::Cpu& c) { c.regs.gpr[3] = 9; });
    f.stub(kOwnerState, [](rt::Cpu& c) { c.regs.gpr[3] = kOwnerStateAddr; });
    f.stub(kReport);
    f.stub(kAssert, assertion);
    f.stub(kSetReg, [this](rt::Cpu& c) {
      const u32 e = c.regs.gpr[3], v = rt::read32(c, e + 0x08);
      SetReg r{e, rt::read32(c, e + 0x04), v, rt::read32(c, e + 0x0C), rt::read8(c, e + 0x14),
               rt::read8(c, e + 0x15), {}};
      for (u32 i = 0; i < 4; ++i) r.value[i] = rt::read8(c, v + i);
      regs.push_back(r);
    });
    f.stub(kSetupStage, [this](rt::Cpu& c) {
      const u32 s = c.regs.gpr[3];
      stages.push_back({rt::read32(c, s + 0x08), rt::read32(c, s + 0x14), rt::read32(c, s + 0x1C),
                        rt::read32(c, s + 0x20), rt::read32(c, s + 0x24), rt::read32(c, s + 0x28),
                        rt::read32(c, s + 0x4C), rt::read32(c, s + 0x6C), rt::read32(c, s + 0x70)});
    });
    plant(f, kOverlay, {kFreeReg, kReport, kAssert, kSetReg, kAssignTev, kColorSel, kKonstColor, kSetupStage});
    // One entry per call site, in code order, so callees used twice appear twice. The expected
    // return offsets follow from the position: entry n returns at 4 * n, which puts the two
    // register requests, entries 2 and 6, at 8 and 24.
    plant(f, kOverlayRegs, {kOwnerState, kFreeReg, kReport, kAssert, kSetReg, kFreeReg, kReport, kAssert, kSetReg,
                            kAssignTev, kColorSel, kColorSel, kKonstColor, kKonstColor, kAlphaSel, kKonstAlpha,
                            kSetupStage});
    // 255 is the neutral extra value, for which no alpha part is added. Tests that want one
    // overwrite it.
    f.set_u8(kItem + 0x5C9, 255);
  }
  // The third argument differs by routine: for the first it is the descriptor to fill, for the
  // second the descriptor that came before.
  void run(u32 fn, u32 r5 = 0) {
    f.cpu().regs.gpr[3] = kItem;
    f.cpu().regs.gpr[4] = kMObj;
    f.cpu().regs.gpr[5] = r5;
    f.call(fn);
  }
};

TEST(ItemOverlay, TheFirstStageForTheSecondColour) {
  struct Case {
    u8 dcf, flags;
    i32 reg;
    bool adds;
  };
  // Both 0x40 and 0x20 must be set in the flags, and bit 0x08 of the other byte suppresses the
  // stage. The last row sets everything except that bit and still gets one.
  for (const Case& k : {Case{0x00, 0x60, 2, true}, Case{0x00, 0x60, 5, true}, Case{0x08, 0x60, 2, false},
                        Case{0x00, 0x40, 2, false}, Case{0x00, 0x20, 2, false}, Case{0xF7, 0xFF, 3, true}}) {
    SCOPED_TRACE(::testing::Message() << int(k.dcf) << " " << int(k.flags) << " " << k.reg);
    OverlayRig r;
    r.free_regs = {k.reg};
    r.f.set_u8(kItem + 0xDCF, k.dcf);
    r.f.set_u8(kItem + 0x5C4, k.flags);
    constexpr u32 kOut = 0x80AF2000;
    r.run(kOverlay, kOut);
    // The routine returns the descriptor it was given when it adds a stage and 0 when it does not.
    EXPECT_EQ(r.f.cpu().regs.gpr[3], k.adds ? kOut : 0u);
    if (!k.adds) {
      // The flags are checked before a register is requested, so a refused stage leaves no trace
      // at all.
      EXPECT_TRUE(r.f.calls().empty());
      continue;
    }
    EXPECT_EQ(r.f.calls_to(kFreeReg).at(0).arg(3), 0u);
    EXPECT_EQ(r.f.calls_to(kFreeReg).at(0).arg(4), kMObj);
    EXPECT_EQ(r.f.calls_to(kFreeReg).at(0).arg(5), 0u);
    ASSERT_EQ(r.regs.size(), 1u);
    EXPECT_EQ(r.regs[0].at, kOut);
    EXPECT_EQ(r.regs[0].reg, u8(k.reg));
    // The descriptor points straight into the item, so no copy of the colour is made.
    EXPECT_EQ(r.regs[0].value_addr, kItem + 0x598);
    EXPECT_EQ(r.regs[0].next, 0xE0000004u);  // the template's word
    ASSERT_EQ(r.stages.size(), 1u);
    const Stage& s = r.stages[0];
    EXPECT_EQ(s.id, 9u);
    EXPECT_EQ(s.order, 2u);
    EXPECT_EQ(s.in_a, 15u);
    EXPECT_EQ(s.in_b, 0x100u + k.reg);
    EXPECT_EQ(s.in_c, 11u);
    EXPECT_EQ(s.in_d, 0u);
    // Only registers up to 3 get a constant-colour selector: 2 gives 0x202, while 5 leaves the
    // template's word in place.
    EXPECT_EQ(s.konst, k.reg <= 3 ? 0x200u + k.reg : 0xD000006Cu);
  }
}

struct Rgba {
  u8 r, g, b, a;
};

TEST(ItemOverlay, TheOverlayColourBlend) {
  struct Case {
    Rgba item, state, want;
  };
  // The rows fit p = item + (state - item) * state alpha / 255, then p * 255 / combined alpha. In
  // the third row p = 10 + 10 * 50 / 255 = 11, the combined alpha is about 131, and 11 * 255 / 131
  // = 21. The result's alpha is worked back from red, 11 * 255 / 21 = 133, not taken from the
  // combined alpha.
  const Case cases[] = {
      {{0, 0, 0, 0}, {255, 255, 255, 128}, {255, 255, 255, 128}},
      {{0, 0, 0, 0}, {0, 0, 0, 128}, {0, 0, 0, 128}},
      {{10, 10, 10, 100}, {20, 20, 20, 50}, {21, 21, 21, 133}},
      {{200, 100, 50, 255}, {0, 0, 0, 0}, {200, 100, 50, 255}},
      {{200, 100, 50, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      // A2 = 2; p = 254, 1, 128 (the blue difference truncates to 0); only
      // the low 8 bits of each quotient are kept.
      {{255, 0, 128, 1}, {0, 255, 64, 1}, {u8(254 * 255 / 2), u8(1 * 255 / 2), u8(128 * 255 / 2), u8(254 * 255 / 129)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.item.r) << "," << int(k.item.a) << " " << int(k.state.r) << ","
                                      << int(k.state.a));
    OverlayRig r;
    r.free_regs = {1, 4};
    r.f.set_u8(kItem + 0xDCF, 0x00);
    // Both sources have to be on for a blend; with one of them its colour is used as it is.
    r.f.set_u8(kItem + 0x5C8, 1);
    r.f.set_u8(kItem + 0x5C4, 0x80);
    r.f.set_bytes(kItem + 0xBC4, {k.item.r, k.item.g, k.item.b, k.item.a});
    r.f.set_bytes(kItem + 0x574, {k.state.r, k.state.g, k.state.b, k.state.a});
    r.run(kOverlayRegs);
    ASSERT_EQ(r.regs.size(), 2u);
    // In the last row red is 254 * 255 / 2 = 32385, whose low byte is 129. That shortened value is
    // the divisor for alpha: 254 * 255 / 129 = 502, stored as 246.
    const std::array<u8, 4> want = {k.want.r, k.want.g, k.want.b, k.want.a};
    // Two rows cover zero divisors: with both alphas 0 the whole result is 0, and with black,
    // where red cannot be divided by, alpha is the combined value 128.
    EXPECT_EQ(r.regs[0].value, want);
    EXPECT_EQ(r.regs[0].reg, 1);
    // Then the same descriptor for the second register with the grey alpha.
    EXPECT_EQ(r.regs[1].at, r.regs[0].at);
    EXPECT_EQ(r.regs[1].reg, 4);
    // The second register carries the blended alpha in red, green and blue. Its fourth byte is
    // left open here.
    EXPECT_EQ(r.regs[1].value[0], k.want.a);
    EXPECT_EQ(r.regs[1].value[1], k.want.a);
    EXPECT_EQ(r.regs[1].value[2], k.want.a);
  }
}

TEST(ItemOverlay, TheColourSourceAndTheRegisterChain) {
  struct Case {
    u8 dcf, own, flags, dca, extra;
    u32 owner;
    i32 reg1, reg2;
    bool adds, from_owner;
    std::array<u8, 4> colour;
  };
  // Bit 0x08 of dcf picks the fixed colour without any other flag, and 0x04 turns the overlay off
  // even with both sources on. The two owner rows differ in dca: without its bit 0x10 the item's
  // own state colour is used although dcf has 0x10 and an owner is set.
  const Case cases[] = {
      {0x08, 0, 0x00, 0, 255, 0, 2, 5, true, false, {1, 2, 3, 4}},           // fixed colour
      {0x00, 1, 0x00, 0, 255, 0, 2, 5, true, false, {5, 6, 7, 8}},           // the item's colour
      {0x00, 0, 0x80, 0, 255, 0, 5, 1, true, false, {9, 10, 11, 12}},        // the state's colour
      {0x00, 0, 0x00, 0, 255, 0, 2, 5, false, false, {}},                    // no overlay
      {0x10, 0, 0x80, 0x10, 7, kOwnerG, 3, 6, true, true, {13, 14, 15, 16}},  // the owner's state
      {0x10, 0, 0x80, 0x00, 7, kOwnerG, 4, 0, true, false, {9, 10, 11, 12}},
      {0x04, 1, 0x80, 0, 255, 0, 2, 5, false, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.dcf) << " " << int(k.own) << " " << int(k.flags) << " " << k.reg1);
    OverlayRig r;
    r.free_regs = {k.reg1, k.reg2};
    r.f.set_u8(kItem + 0xDCF, k.dcf);
    r.f.set_u8(kItem + 0x5C8, k.own);
    r.f.set_u8(kItem + 0x5C4, k.flags);
    r.f.set_u8(kItem + 0xDCA, k.dca);
    r.f.set_u8(kItem + 0x5C9, k.extra);
    r.f.set_u32(kItem + 0x518, k.owner);
    r.f.set_bytes(kItem + 0xBC8, {1, 2, 3, 4});
    r.f.set_bytes(kItem + 0xBC4, {5, 6, 7, 8});
    r.f.set_bytes(kItem + 0x574, {9, 10, 11, 12});
    r.f.set_u8(kOwnerStateAddr + 0x7C, 0x80);
    r.f.set_bytes(kOwnerStateAddr + 0x2C, {13, 14, 15, 16});
    constexpr u32 kPrev = 0x80AF3000;
    r.run(kOverlayRegs, kPrev);
    EXPECT_EQ(r.f.calls_to(kOwnerState).size(), k.from_owner ? 1u : 0u);
    if (!k.adds) {
      EXPECT_TRUE(r.regs.empty());
      EXPECT_TRUE(r.stages.empty());
      continue;
    }
    const auto free = r.f.calls_to(kFreeReg);
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0].arg(3), 0u);
    EXPECT_EQ(free[0].arg(5), kPrev);
    // The stage has a single constant-colour selector, so once the first register is below 4 the
    // second request starts at 4. If the first is 4 or above, the second may start at 0 again.
    EXPECT_EQ(free[1].arg(3), k.reg1 < 4 ? 4u : 0u);
    EXPECT_EQ(free[1].arg(5), r.regs[0].at);
    ASSERT_EQ(r.regs.size(), 2u);
    EXPECT_EQ(r.regs[0].value, k.colour);
    // With the neutral 255 the second descriptor ends the chain; otherwise one more hangs behind
    // it and is read below.
    EXPECT_EQ(r.regs[1].next, k.extra == 255 ? 0u : r.regs[1].next);
    ASSERT_EQ(r.stages.size(), 1u);
    const Stage& s = r.stages[0];
    EXPECT_EQ(s.in_b, 0x100u + k.reg1);
    EXPECT_EQ(s.in_c, 0x100u + k.reg2);
    // Whichever register is below 4 supplies the selector, the first one taking precedence:
    // registers 5 and 1 give 0x201.
    EXPECT_EQ(s.konst, k.reg1 < 4 ? 0x200u + k.reg1 : k.reg2 < 4 ? 0x200u + k.reg2 : 0xD000006Cu);
    // The alpha input uses the second register, so registers 3 and 6 with extra 7 give 0x306.
    EXPECT_EQ(s.alpha_d, k.extra == 255 ? 0xD000004Cu : 0x300u + k.reg2);
    // The constant alpha needs both an extra value and a second register up to 3: registers 4 and
    // 0 give 0x400, while 3 and 6 leave the template's word.
    EXPECT_EQ(s.konst_alpha, k.extra != 255 && k.reg2 <= 3 ? 0x400u + k.reg2 : 0xD0000070u);
    if (k.extra != 255) {
      // The second descriptor behind the first: the item's extra value.
      const u32 e2 = r.regs[1].next;
      // It names the same register as the grey colour before it. Since the register stub still
      // sees two calls, this descriptor is reached through the link alone.
      EXPECT_EQ(rt::read8(r.f.cpu(), e2 + 0x14), u8(k.reg2));
      EXPECT_EQ(rt::read32(r.f.cpu(), e2 + 0x0C), 5u);
      EXPECT_EQ(rt::read8(r.f.cpu(), e2 + 0x15), 3);
      EXPECT_EQ(rt::read32(r.f.cpu(), e2 + 0x08), kItem + 0x5C9);
    }
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(r.f, 0x80278108u, 0x8000CC5Cu), (std::vector<u32>{8, 24}));
    EXPECT_EQ(testing::return_offsets(r.f, 0x80278108u, 0x8000CC8Cu), (std::vector<u32>{44, 48}));
    EXPECT_EQ(testing::return_offsets(r.f, 0x80278108u, 0x80384F28u), (std::vector<u32>{20, 36}));
  }
}

TEST(ItemOverlay, NoFreeRegisterIsReported) {
  struct Case {
    u32 fn;
    std::deque<i32> regs;
    u32 format, line;
    u32 report_at;  // the report's return offset; the assertion's is 4 more
  };
  // A register of -1 means none is free. The second routine reports its two requests with
  // different formats and line numbers, and the queue {2, -1} lets the first succeed so that the
  // second fails.
  const Case cases[] = {{kOverlay, {-1}, 0x803F2084, 221, 8},
                        {kOverlayRegs, {-1}, 0x803F2084, 324, 12},
                        {kOverlayRegs, {2, -1}, 0x803F20B8, 338, 28}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    OverlayRig r;
    r.free_regs = k.regs;
    // 0xE0 is 0x80 | 0x60, which satisfies the conditions of both routines, so one setting serves
    // all rows.
    r.f.set_u8(kItem + 0x5C4, 0xE0);
    r.f.set_u8(kItem + 0xDCF, 0x00);
    r.f.set_bytes(kItem + 0x574, {1, 1, 1, 1});
    // The assertion ends the run, and its text is caught here so that the recorded calls can still
    // be examined.
    EXPECT_EQ(korv::testing::fatal_text_of([&] { r.run(k.fn, 0x80AF2000); }),
              fmt::format("assert 0x803f20a8 {} 0x804d51b8", k.line));
    const auto report = r.f.calls_to(kReport);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].arg(3), k.format);
    EXPECT_FALSE(report[0].float_args());
    // The first register's exhaustion from the first report and assertion
    // sites, the second register's from the second.
    EXPECT_EQ(report[0].lr, k.fn + k.report_at);
    ASSERT_EQ(r.f.calls_to(kAssert).size(), 1u);
    EXPECT_EQ(r.f.calls_to(kAssert)[0].lr, k.fn + k.report_at + 4);
  }
}

}  // namespace
}  // namespace korv::game::item_core35::material
