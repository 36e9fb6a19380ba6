// The per-camera light set-up: which current lights become active in which
// slot, the four light masks, the diffuse and specular GX light objects by
// kind, loading what changed, the specular directions for one matrix, and a
// light's direction.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "sub10_lights.h"

namespace korv::game::sub10 {
namespace {

using namespace lo;
using Calls = std::vector<std::vector<u32>>;

// The view matrix lies inside the camera at 0x54. Functions that take a camera get kCamera, those
// that take a matrix get kMtx.
constexpr u32 kCamera = 0x80640000, kMtx = kCamera + 0x54, kLights = 0x80660000, W = 0x80668000;

u32 nth(u32 i) { return kLights + 0x100 * i; }
// Each light object follows its id word: the diffuse id is at 0x4C and the specular id at 0x90. A
// GX light object takes 64 bytes, so the diffuse one ends at 0x90 and the specular one at 0xD4,
// the end of the record.
u32 diffuse_obj(u32 light) { return light + 0x50; }
u32 spec_obj(u32 light) { return light + 0x94; }

// Lights in the current list in the order given, each with a position world
// position whose stand-in writes (1, 2, 3).
struct Lit {
  LightMachine l;
  Lit() {
    // r4 is the address to fill; the three words are 1.0, 2.0 and 3.0 as single floats.
    l.m.engine().stub(eng::TUL_WObjGetPosition, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], 0x3F800000);
      rt::write32(c, c.regs.gpr[4] + 4, 0x40000000);
      rt::write32(c, c.regs.gpr[4] + 8, 0x40400000);
    });
  }
  // Both ids start as 0xEEEE, a value no slot has, so a test can tell an id that was never written
  // from one set to 0. The shininess starts at 7 for the same reason: the set-up writes 50.
  u32 add(u32 i, u16 flags, u32 colour = 0x11223344) {
    const u32 x = l.light(nth(i), flags, 0, 1);
    l.m.w32(x + 0x10, colour);
    l.m.w32(x + 0x18, W);
    l.m.w32(x + 0x4C, 0xEEEE);
    l.m.w32(x + 0x90, 0xEEEE);
    l.m.wf(x + 0x38, 7.0f);
    // Appended at the end of the current list.
    const u32 cell = l.cells;
    // The cell is linked by hand and not through TUL_LObjAddCurrent, so neither priority nor the
    // list's reference plays a part and slots follow the order of the calls.
    l.cells += 8;
    l.m.w32(cell, 0);
    l.m.w32(cell + 4, x);
    // The walk starts at the head variable itself, whose word is a link like a cell's first word.
    // An empty list therefore needs no case of its own.
    u32 slot = kCurrentLights;
    while (l.m.r32(slot) != 0) slot = l.m.r32(slot);
    l.m.w32(slot, cell);
    return x;
  }
  void run() { l.m.call(TUL_LObjSetupInit, {kCamera}); }
  // The light's position as its world position gives it (1, 2, 3), so that
  // the calls for it show.
  void position_stand_in() {
    l.m.engine().stub(TUL_LObjGetPosition, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], 0x3F800000);
      rt::write32(c, c.regs.gpr[4] + 4, 0x40000000);
      rt::write32(c, c.regs.gpr[4] + 8, 0x40400000);
    });
  }
  u32 id(u32 x) { return l.m.r32(x + 0x4C); }
  u32 spec_id(u32 x) { return l.m.r32(x + 0x90); }
  // Nine entries: slots 0 to 7 for lights with a position in the count, and slot 8 for the ambient
  // light.
  std::vector<u32> active() {
    std::vector<u32> out;
    for (u32 i = 0; i < 9; ++i) out.push_back(l.m.r32(kActiveLights + 4 * i));
    return out;
  }
  // Diffuse, specular, attenuation, alpha, then the active count; the expected vectors below rely
  // on this order.
  std::vector<u32> masks() {
    return {l.m.r32(kMaskDiffuse), l.m.r32(kMaskSpecular), l.m.r32(kMaskAttn), l.m.r32(kMaskAlpha),
            l.m.r32(kNbActive)};
  }
};

TEST(TUL_LObjSetupInit, NoCurrentLights) {
  Lit s;
  // The four masks are neighbouring words, so one loop can dirty them. The comparison then fixes
  // the order of the clearing: masks, slots, count.
  for (u32 a = kMaskDiffuse; a <= kMaskAlpha; a += 4) s.l.m.w32(a, 0x77);
  std::vector<std::string> want{store(kMaskDiffuse, 0, 4), store(kMaskSpecular, 0, 4), store(kMaskAttn, 0, 4),
                                store(kMaskAlpha, 0, 4)};
  for (u32 i = 0; i < 9; ++i) want.push_back(store(kActiveLights + 4 * i, 0, 4));
  want.push_back(store(kNbActive, 0, 4));
  EXPECT_EQ(s.l.m.stores(TUL_LObjSetupInit, {kCamera}), want);
  EXPECT_TRUE(s.l.m.gx_calls().empty());
}

TEST(TUL_LObjSetupInit, EightSlotsThenTheAmbientLightFurtherOn) {
  Lit s;
  std::vector<u32> lights;
  // 0x0006 is kind 2 (point) with the diffuse bit 0x04. Light 1 also has 0x10, which puts its id,
  // 0x02, into the alpha mask.
  for (u32 i = 0; i < 9; ++i) lights.push_back(s.add(i, u16(0x0006 | (i == 1 ? 0x10 : 0))));
  // The ambient light stands behind a ninth light that finds no room, so the scan has to go on
  // after the eight slots are full.
  const u32 ambient = s.add(9, 0x0000);
  s.run();
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(s.id(lights[i]), 1u << i) << i;
  EXPECT_EQ(s.id(lights[8]), 0xEEEEu) << "the ninth is not set up";
  EXPECT_EQ(s.active(), (std::vector<u32>{nth(0), nth(1), nth(2), nth(3), nth(4), nth(5), nth(6), nth(7), ambient}));
  EXPECT_EQ(s.id(ambient), 0x100u);
  // The ambient light is left out of the masks and of the count: its id of 0x100 appears nowhere
  // and the count is 8, not 9.
  EXPECT_EQ(s.masks(), (std::vector<u32>{0xFF, 0, 0xFF, 0x02, 8}));
  // The last pass sets up slots 0 to 7 (not the ambient slot).
  u32 loads = 0;
  for (const std::string& c : s.l.m.gx_calls()) loads += c.starts_with("GXLoadLightObjImm") ? 1 : 0;
  EXPECT_EQ(loads, 8u);
  EXPECT_EQ(s.l.m.r16(nth(0) + 8) & 0x80, 0) << "loaded: no longer dirty";
}

TEST(TUL_LObjSetupInit, LightsThatGetNoSlot) {
  Lit s;
  // Four reasons for no slot or no count: no diffuse or specular bit, the hidden bit 0x20, the
  // ambient kind, and a second ambient light.
  const u32 none = s.add(0, 0x0002);
  const u32 hidden = s.add(1, 0x0026);
  const u32 a1 = s.add(2, 0x0000);
  const u32 a2 = s.add(3, 0x0008);
  s.run();
  EXPECT_EQ(s.id(none), 0xEEEEu) << "neither diffuse nor specular";
  EXPECT_EQ(s.spec_id(none), 0xEEEEu);
  EXPECT_EQ(s.id(hidden), 0xEEEEu);
  EXPECT_EQ(s.id(a1), 0x100u);
  EXPECT_EQ(s.id(a2), 0xEEEEu) << "a second ambient light is not made active";
  EXPECT_EQ(s.spec_id(a2), 0u) << "but loses its specular id";
  EXPECT_EQ(s.masks(), (std::vector<u32>{0, 0, 0, 0, 0}));
}

TEST(TUL_LObjSetupInit, SpecularLightObjectsAfterTheDiffuseSlots) {
  Lit s;
  // The flags combine a kind with 0x04 for diffuse and 0x08 for specular: a point light with both,
  // a diffuse point light, a diffuse infinite light and a point light with specular alone.
  const u32 both = s.add(0, 0x000E);
  const u32 d1 = s.add(1, 0x0006);
  const u32 d2 = s.add(2, 0x0005);
  const u32 spec = s.add(3, 0x000A);
  s.run();
  EXPECT_EQ(s.id(both), 1u);
  EXPECT_EQ(s.id(d1), 2u);
  EXPECT_EQ(s.id(d2), 4u);
  EXPECT_EQ(s.id(spec), 8u);
  EXPECT_EQ(s.spec_id(spec), 8u) << "a specular-only light uses its own slot id";
  EXPECT_EQ(s.spec_id(both), 0x10u) << "the third pass gives the next id after the first pass's";
  EXPECT_EQ(s.spec_id(d1), 0u);
  // Diffuse is 1 + 2 + 4. Specular is 8 for the specular-only light plus 0x10 for the extra object
  // of the first one. Attenuation is 1 + 2, since the infinite light has none and the last is not
  // diffuse. The extra object does not raise the count of 4.
  EXPECT_EQ(s.masks(), (std::vector<u32>{0x07, 0x18, 0x03, 0, 4}));
  EXPECT_EQ(s.l.m.rf(both + 0x38), 50.0f) << "the specular shininess set";
}

TEST(TUL_LObjSetupInit, AnInfiniteLightFarAway) {
  Lit s;
  const u32 x = s.add(0, 0x000D);
  s.run();
  const std::vector<std::string> gx = s.l.m.gx_calls();
  // Guards the indexing below, which would otherwise run past a short list.
  ASSERT_GE(gx.size(), 5u);
  // The position is transformed in place, in a local vector 8 bytes into a 112-byte stack frame,
  // so source and target are the same address.
  EXPECT_EQ(gx[0], fmt::format("PSMTXMultVec({:#x}, {:#x}, {:#x})", kMtx, testing::kStackTop - 112 + 8,
                               testing::kStackTop - 112 + 8));
  // An infinite light is given as a point very far off: (1, 2, 3) times 1048576, which is 2 to the
  // 20th, gives 2097152 and 3145728 for the last two.
  EXPECT_EQ(gx[1], fmt::format("GXInitLightPos({:#x}, 1048576, 2097152, 3145728)", diffuse_obj(x)));
  EXPECT_EQ(gx[2], fmt::format("GXInitLightAttn({:#x}, 1, 0, 0, 1, 0, 0)", diffuse_obj(x)));
  EXPECT_EQ(gx[3], fmt::format("GXInitLightPos({:#x}, 1048576, 2097152, 3145728)", spec_obj(x)));
  EXPECT_EQ(gx[4], fmt::format("GXInitLightColor({:#x}, #11223344)", diffuse_obj(x)));
  // 0x14 keeps the colour last given to GX, which TUL_LObjSetup compares with the new one.
  EXPECT_EQ(s.l.m.r32(x + 0x14), 0x11223344u) << "the colour given";
}

TEST(TUL_LObjSetup, LoadsOnlyWhatChanged) {
  Lit s;
  const u32 x = s.add(0, 0x000E);
  s.l.m.w32(x + 0x4C, 1);
  s.l.m.w32(x + 0x90, 2);
  // The remembered colour differs from the new one in the last byte alone, which is enough to
  // count as a change.
  s.l.m.w32(x + 0x14, 0x11223344);
  s.l.m.w32(0x80650000, 0x11223345);
  const auto setup = [&](f64 shininess) {
    // The log is emptied first, so each result holds the calls of that one run.
    s.l.m.clear_gx();
    s.l.m.cpu().regs.fpr[1].ps0 = shininess;
    s.l.m.call(TUL_LObjSetup, {x, 0x80650000});
    return s.l.m.gx_calls();
  };
  // The shininess of 8 turns into the attenuation terms 4, 0 and -3: half of it, zero, and one
  // minus the half.
  EXPECT_EQ(setup(8.0), (std::vector<std::string>{
                            fmt::format("GXInitLightColor({:#x}, #11223345)", diffuse_obj(x)),
                            fmt::format("GXLoadLightObjImm({:#x}, 0x1)", diffuse_obj(x)),
                            fmt::format("GXInitLightAttn({:#x}, 0, 0, 1, 4, 0, -3)", spec_obj(x)),
                            fmt::format("GXLoadLightObjImm({:#x}, 0x2)", spec_obj(x))}));
  EXPECT_EQ(s.l.m.sites(TUL_LObjSetup, gx::GXLoadLightObjImm), (std::vector<u32>{0, 1})) << "diffuse, then specular";
  EXPECT_EQ(s.l.m.r32(x + 0x14), 0x11223345u);
  EXPECT_EQ(s.l.m.rf(x + 0x38), 8.0f);
  // 0x80 marks the diffuse object as changed and 0x100 the specular one; loading clears both.
  EXPECT_EQ(s.l.m.r16(x + 8) & 0x180, 0);
  EXPECT_TRUE(setup(8.0).empty()) << "nothing dirty the second time";
  // With a specular id of 0 there is nothing to load into, so even a new shininess causes no call.
  s.l.m.w32(x + 0x90, 0);
  EXPECT_TRUE(setup(9.0).empty()) << "no specular light object";
  // 0x20 hides the light. The colour is changed as well, so the silence comes from the flag and
  // not from equal values.
  s.l.m.w16(x + 8, 0x002E);
  s.l.m.w32(0x80650000, 0x99999999);
  EXPECT_TRUE(setup(8.0).empty()) << "hidden";
  // Kind 0 with both light bits still set: the kind alone decides.
  s.l.m.w16(x + 8, 0x000C);
  EXPECT_TRUE(setup(8.0).empty()) << "ambient";
}

TEST(TUL_LObjSetup, ANaNShininessIsAlwaysNew) {
  Lit s;
  const u32 x = s.add(0, 0x000A);
  s.l.m.w32(x + 0x90, 2);
  // The stored shininess and the new one are both NaN. NaN never equals itself, so the comparison
  // reports a change even here.
  s.l.m.w32(x + 0x38, 0x7FC00000);
  s.l.m.cpu().regs.fpr[1].ps0 = std::bit_cast<f64>(0x7FF8000000000000ull);
  s.l.m.call(TUL_LObjSetup, {x, 0x80650000});
  EXPECT_EQ(s.l.m.gx_calls().size(), 2u) << "attenuation and load";
}

TEST(setup_spec_lightobj, FillsTheSpecularObjectByKind) {
  {
    Lit s;
    const u32 x = s.add(0, 0x000A);
    // The third argument is the id to use. It goes into the light at 0x90 and into the specular
    // mask.
    s.l.m.call(setup_spec_lightobj, {x, kMtx, 0x20});
    EXPECT_EQ(s.spec_id(x), 0x20u);
    const std::vector<std::string> gx = s.l.m.gx_calls();
    ASSERT_GE(gx.size(), 3u);
    EXPECT_EQ(gx[0], fmt::format("GXInitLightColor({:#x}, #11223344)", spec_obj(x)));
    // The terms come from the shininess of 50, not from the 7 that add() stored: half is 25, and
    // one minus 25 is -24.
    EXPECT_EQ(gx[1], fmt::format("GXInitLightAttn({:#x}, 0, 0, 1, 25, 0, -24)", spec_obj(x)));
    // The position is written straight into the light at 0x3C and transformed there in place.
    EXPECT_EQ(gx[2], fmt::format("PSMTXMultVec({:#x}, {:#x}, {:#x})", kMtx, x + 0x3C, x + 0x3C));
    EXPECT_EQ(s.l.m.r32(x + 0x3C + 8), 0x40400000u) << "the position into lvec";
    EXPECT_EQ(s.l.m.r16(x + 8) & 0x100, 0x100);
    EXPECT_EQ(s.l.m.r32(kMaskSpecular), 0x20u);
  }
  {
    Lit s;
    const u32 x = s.add(0, 0x000A);
    // Clearing the id is the single store: no mask, no dirty bit, no GX call.
    EXPECT_TRUE(s.l.m.stores(setup_spec_lightobj, {x, kMtx, 0}) ==
                (std::vector<std::string>{store(x + 0x90, 0, 4)}))
        << "id 0 stops at once";
    // An ambient light has neither a position nor a direction to use, so a valid id leads to the
    // assertion.
    const u32 a = s.add(1, 0x0008);
    EXPECT_EQ(s.l.m.stop_of(setup_spec_lightobj, {a, kMtx, 4}), sub8::assert_text(kLightFile, 680, 0x804D5D20));
  }
}

TEST(setup_spec_lightobj, APositionOrAVectorFromItsOwnSteps) {
  struct Case {
    const char* what;
    u16 flags;
    std::vector<u32> positions, normalizes;
  };
  // The numbers are occurrences in the function's entry in light_call_sites. An infinite light
  // skips position 0 and uses the one inside the vector steps; it normalizes once for the vector
  // and once more after the matrix.
  const Case cases[] = {{"point: the position", 0x000A, {0}, {}},
                        {"spot: the position", 0x000B, {0}, {}},
                        {"infinite: the light vector", 0x0009, {1}, {0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lit s;
    const u32 x = s.add(0, c.flags);
    s.position_stand_in();
    s.l.m.call(setup_spec_lightobj, {x, kMtx, 0x40});
    EXPECT_EQ(s.l.m.sites(setup_spec_lightobj, TUL_LObjGetPosition), c.positions);
    EXPECT_EQ(s.l.m.sites(setup_spec_lightobj, gx::PSVECNormalize), c.normalizes);
    EXPECT_EQ(s.l.m.r32(kMaskSpecular), 0x40u);
  }
}

TEST(TUL_LObjGetLightVector, FromTheDefaultsWithoutWorldPositions) {
  Lit s;
  const u32 x = s.add(0, 0x0003);
  // The interest is already 0 because light() clears the record, so removing the position makes
  // both ends fall back to the defaults.
  s.l.m.w32(x + 0x18, 0);
  // The two default vectors lie side by side, position first: 10, 11, 12 and then 13, 14, 15.
  for (u32 i = 0; i < 6; ++i) s.l.m.wf(0x803B94A0 + 4 * i, 10.0f + i);
  std::vector<f32> seen;
  // The stub reads the operands at the moment of the call. It writes no result, which does not
  // matter here, as the test looks at the operands and the target address.
  s.l.m.engine().stub(gx::PSVECSubtract, [&](rt::Cpu& c) {
    for (const u32 v : {c.regs.gpr[3], c.regs.gpr[4]})
      for (u32 i = 0; i < 3; ++i) seen.push_back(std::bit_cast<f32>(rt::read32(c, v + 4 * i)));
    EXPECT_EQ(c.regs.gpr[5], 0x80650000u);
  });
  s.l.m.call(TUL_LObjGetLightVector, {x, 0x80650000});
  EXPECT_EQ(seen, (std::vector<f32>{13, 14, 15, 10, 11, 12})) << "interest minus position";
  EXPECT_EQ(s.l.m.gx_calls(), (std::vector<std::string>{"PSVECNormalize(0x80650000, 0x80650000)"}));
  s.l.m.clear_gx();
  EXPECT_TRUE(s.l.m.stores(TUL_LObjGetLightVector, {0, 0x80650000}).empty());
  EXPECT_TRUE(s.l.m.gx_calls().empty());
}

TEST(TUL_LObjSetupSpecularInit, HalfVectorsOfTheActiveSpecularLights) {
  Lit s;
  const u32 point = s.add(0, 0x000A), infinite = s.add(1, 0x0009), plain = s.add(2, 0x0005);
  // The specular id decides who takes part: the two lights with a non-zero one are handled, and
  // plain is passed over with its flags untouched.
  s.l.m.w32(point + 0x90, 1);
  s.l.m.w32(infinite + 0x90, 2);
  s.l.m.w32(plain + 0x90, 0);
  for (u32 i = 0; i < 3; ++i) s.l.m.w32(kActiveLights + 4 * i, nth(i));
  s.l.m.w32(kNbActive, 3);
  for (u32 i = 0; i < 12; ++i) s.l.m.wf(kMtx + 4 * i, f32(i));
  s.l.m.call(TUL_LObjSetupSpecularInit, {kMtx});
  std::vector<std::string> dirs;
  // Names without arguments are kept, and normalizations are left out.
  for (const std::string& c : s.l.m.gx_calls())
    if (c.starts_with("GXInitLightDir") || c.starts_with("PSVECSubtract") || c.starts_with("PSVECAdd"))
      dirs.push_back(c.substr(0, c.find('(')));
  // The point light needs a subtraction to find its direction before the half vector is added up;
  // the infinite light goes straight to the addition.
  EXPECT_EQ(dirs, (std::vector<std::string>{"PSVECSubtract", "PSVECAdd", "GXInitLightDir", "PSVECAdd",
                                            "GXInitLightDir"}));
  EXPECT_EQ(s.l.m.r16(point + 8) & 0x100, 0x100);
  EXPECT_EQ(s.l.m.r16(plain + 8) & 0x100, 0);
  const u32 amb = s.add(3, 0x0008);
  s.l.m.w32(amb + 0x90, 4);
  // The ambient light takes slot 0 and has a specular id, so it is the first one looked at and
  // stops the walk.
  s.l.m.w32(kActiveLights, amb);
  EXPECT_EQ(s.l.m.stop_of(TUL_LObjSetupSpecularInit, {kMtx}), sub8::assert_text(kLightFile, 617, 0x804D5D20));
}

TEST(setup_point_and_spot_lightobj, TheAttenuationsByParameterForm) {
  struct Case {
    u16 flags;
    u32 fn;
    std::vector<std::string> starts;
  };
  // Flag 0x40 chooses the form of the parameters. With it the six words are raw coefficients and
  // one GXInitLightAttn takes them; without it they describe distance and spot functions, which go
  // to their own GX calls.
  for (const Case& c : std::vector<Case>{
           {0x0006, setup_point_lightobj,
            {"GXInitLightColor", "PSMTXMultVec", "GXInitLightPos", "GXInitLightPos", "GXInitLightDistAttn",
             "GXInitLightSpot", "GXInitLightDistAttn"}},
           {0x0046, setup_point_lightobj,
            {"GXInitLightColor", "PSMTXMultVec", "GXInitLightPos", "GXInitLightPos", "GXInitLightAttn"}},
           {0x0007, setup_spot_lightobj,
            {"PSMTXMultVec", "PSVECSubtract", "PSVECNormalize", "PSMTXMultVecSR", "PSVECNormalize", "GXInitLightPos",
             "GXInitLightPos", "GXInitLightDir", "GXInitLightDistAttn", "GXInitLightDistAttn", "GXInitLightSpot"}},
           {0x0047, setup_spot_lightobj,
            {"PSMTXMultVec", "PSVECSubtract", "PSVECNormalize", "PSMTXMultVecSR", "PSVECNormalize", "GXInitLightPos",
             "GXInitLightPos", "GXInitLightDir", "GXInitLightAttn"}},
       }) {
    SCOPED_TRACE(c.flags);
    Lit s;
    const u32 x = s.add(0, c.flags);
    // The words from 0x20 to 0x34 become 0.5, 1.5, 2.5, 3.5, 4.5 and 5.5, so a value in a call
    // tells which word it came from.
    for (u32 i = 0; i < 6; ++i) s.l.m.wf(x + 0x20 + 4 * i, 0.5f + i);
    const bool raw = (c.flags & 0x40) != 0;
    // In the descriptive form the second and fifth words are function numbers and not floats. The
    // cutoff 0.5, the brightness 2.5 and the distance 3.5 stay in place.
    if (!raw) {
      s.l.m.w32(x + 0x24, 2);  // spot function
      s.l.m.w32(x + 0x30, 3);  // distance function
    }
    s.position_stand_in();
    s.l.m.call(c.fn, {x, kMtx});
    std::vector<std::string> got;
    for (const std::string& g : s.l.m.gx_calls()) got.push_back(g.substr(0, g.find('(')));
    EXPECT_EQ(got, c.starts);
    EXPECT_EQ(s.l.m.sites(c.fn, gx::GXInitLightPos), (std::vector<u32>{0, 1})) << "diffuse, then specular";
    std::vector<u32> objects;
    // Collected function by function and not in order of time: both positions first, then both
    // distance attenuations.
    for (const u32 g : {gx::GXInitLightPos, gx::GXInitLightDistAttn})
      for (const testing::StubCall& call : s.l.m.engine().fixture().calls_to(g)) objects.push_back(call.r[0]);
    EXPECT_EQ(objects, raw ? (std::vector<u32>{diffuse_obj(x), spec_obj(x)})
                           : (std::vector<u32>{diffuse_obj(x), spec_obj(x), diffuse_obj(x), spec_obj(x)}));
    EXPECT_EQ(s.l.m.sites(c.fn, gx::GXInitLightDistAttn), raw ? std::vector<u32>{} : (std::vector<u32>{0, 1}));
    if (c.fn == setup_spot_lightobj) {
      EXPECT_EQ(s.l.m.sites(c.fn, TUL_LObjGetPosition), (std::vector<u32>{0, 1})) << "the position, then the vector's";
      EXPECT_EQ(s.l.m.sites(c.fn, gx::PSVECNormalize), (std::vector<u32>{0, 1})) << "the vector's, then in the matrix";
    }
    for (const std::string& g : s.l.m.gx_calls()) {
      if (g.starts_with("GXInitLightAttn")) {
        // A point light has no cone, so its angle terms are 1, 0, 0 and the words at 0x20 to 0x28
        // are ignored. A spot light passes all six.
        EXPECT_EQ(g, c.fn == setup_point_lightobj
                         ? fmt::format("GXInitLightAttn({:#x}, 1, 0, 0, 3.5, 4.5, 5.5)", diffuse_obj(x))
                         : fmt::format("GXInitLightAttn({:#x}, 0.5, 1.5, 2.5, 3.5, 4.5, 5.5)", diffuse_obj(x)));
      }
      if (g.starts_with("GXInitLightDistAttn")) {
        // The log prints the function number ahead of the floats: function 3, distance 3.5,
        // brightness 2.5.
        EXPECT_TRUE(g.ends_with(", 0x3, 3.5, 2.5)")) << g;
      }
      if (g.starts_with("GXInitLightSpot")) {
        // For a point light the spot part is switched off with function 0 and cutoff 0, whatever
        // the record holds.
        EXPECT_EQ(g, c.fn == setup_spot_lightobj ? fmt::format("GXInitLightSpot({:#x}, 0x2, 0.5)", diffuse_obj(x))
                                                 : fmt::format("GXInitLightSpot({:#x}, 0x0, 0)", diffuse_obj(x)));
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub10
