// The particle drawing's render state in lockstep with guest code written
// from its steps, in both floating-point modes: blend selectors (additive,
// unsupported), interpolated alpha-compare references, the lit colour
// channel and its colours, TEV colour 3, and the texture steps (images,
// wrap modes, palettes of the colour-indexed formats, the format check and
// filter changes). The particles are world-space points and lines.
#include <functional>

#include "sub40_psdisp_lock_bench.h"

namespace korv::game::sub40_tests {
namespace {

// Bits of a particle's flag word. kPoint alone draws a point and, together with kVertex, a line
// whose two vertices carry their own colour bytes.
constexpr u32 kPoint = 0x40000000, kLit = 0x80000000, kVertex = 0x00100000, kEnv = 0x80, kTex = 0x400;
constexpr u32 kTexGroupRecords = 0x807B4000, kImages = 0x80600000, kPalettes = 0x80680000, kLight = 0x807B3000;
constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220, kBlend = 0x80340C3C, kAlphaCompare = 0x8034051C;
constexpr u32 kChanCtrl = 0x8033E5A8, kChanMat = 0x8033E3F4, kChanAmb = 0x8033E28C, kTevColor = 0x803401EC;
constexpr u32 kMulColor = 0x8037A780, kTexObj = 0x8033E9B0, kTexObjCI = 0x8033EC24, kLod = 0x8033EC6C;
constexpr u32 kLoadTexObj = 0x8033EFD0, kTlut = 0x8033F024, kTexMtx = 0x8034154C;

// Particle n lies 0x100 bytes after particle n - 1, so the field offsets below must stay under
// 0x100 or they would spill into the next particle.
u32 particle(u32 n) { return P + 0x100 * n; }

// A draw of world-space points and lines, the fields the case sets on top of
// the scene, and how often each named callee must have been called.
struct StateCase {
  const char* name;
  std::vector<Particle> particles;
  std::function<void(rt::Cpu&)> fields;
  std::vector<std::pair<u32, u32>> calls;
};

// The alpha-compare fields of particle n: control, end and start references,
// interpolation length and position.
void alpha(rt::Cpu& c, u32 n, u8 control, u8 a0, u8 a1, u8 b0, u8 b1, u16 length, u16 position) {
  // The references are bytes but length and position are halfwords, so a length such as 0x7FFF
  // keeps its full value. A length of 0 means no interpolation, and the end references apply as
  // they stand.
  const u32 a = particle(n);
  rt::write8(c, a + 86, control);
  rt::write8(c, a + 87, a0);
  rt::write8(c, a + 88, a1);
  rt::write8(c, a + 122, b0);
  rt::write8(c, a + 123, b1);
  rt::write16(c, a + 84, length);
  rt::write16(c, a + 120, position);
}
// The colours the colour stand-ins hand out for particle n: primitive
// 0x11223344 + prim, environment 0x55667788, material and ambient as given.
void colours(rt::Cpu& c, u32 n, u32 prim, u32 material, u32 ambient) {
  // The primitive value is added to 0x11223344 as one 32-bit number: 0x000000BB gives 0x112233FF,
  // which raises the alpha from 0x44 to 0xFF and leaves the other bytes alone.
  rt::write32(c, particle(n) + 18, prim);
  rt::write32(c, particle(n) + 124, material);
  rt::write32(c, particle(n) + 128, ambient);
}
// Words go in from list + 4 on, and the word at list + 0 keeps the zero that run() stored there.
// With the 16 words run() clears, a list has room for 15 answers; a zero light answer stands for
// no light.
void answers(rt::Cpu& c, u32 list, std::initializer_list<u32> words) {
  u32 i = 0;
  for (const u32 w : words) rt::write32(c, list + 4 + 4 * i++, w);
}
// Bank, texture group, texture index and palette index of particle n.
void texture(rt::Cpu& c, u32 n, u8 group, u8 index, u8 palette = 255) {
  // The default palette of 255 names none: the palette is then the shared one or the one at the
  // texture's own index, depending on the particle's flags. Other values pick a palette directly.
  rt::write8(c, particle(n) + 8, 0);
  rt::write8(c, particle(n) + 9, group);
  rt::write8(c, particle(n) + 10, index);
  rt::write8(c, particle(n) + 11, palette);
}

// Runs a table of cases in the floating-point mode of the test parameter. Each case is rebuilt
// from the scene up, so the particles, textures and answers of one case do not reach the next.
class Sub40PsdispLockState : public Sub40PsdispLockBench {
 protected:
  // Texture groups of bank 0: 0 none, then one record per format below, each
  // with three images and three palettes; group 8 names its image table so
  // that the palette table starts at address 0, group 9 has no first image.
  void texture_groups() {
    // Indexed by group number. The entry for group 0 is a placeholder, because the loop starts at
    // 1 and that group gets no record.
    const u32 formats[] = {0, 4, 8, 9, 10, 14, 7, 0xFFFFFFFF, 8, 4};
    for (u32 g = 1; g < 10; ++g) {
      const u32 d = kTexGroupRecords + 0x100 * g;
      rt::write32(c(), kTexGroups + 4 * g, d);
      // The image count also places the palette table, at d + 24 + 4 * count. Three images put it
      // at d + 36, where the loop below writes it. For group 8, d + 24 is 0x807B4818 and the count
      // 0x1FE12DFA, so four times the count wraps the sum to exactly 0.
      rt::write32(c(), d, g == 8 ? (0u - (d + 24)) / 4 : 3);
      rt::write32(c(), d + 4, formats[g]);
      // These three words differ from group to group, so a value taken from the wrong record shows
      // up as a mismatch.
      rt::write32(c(), d + 8, 0x123456A0 + g);
      rt::write32(c(), d + 12, 0x12340040 + g);
      rt::write32(c(), d + 16, 0xABCD0020 + g);
      for (u32 i = 0; i < 3; ++i) {
        rt::write32(c(), d + 24 + 4 * i, g == 9 && i == 0 ? 0 : kImages + 0x1000 * g + 0x100 * i);
        rt::write32(c(), d + 36 + 4 * i, kPalettes + 0x1000 * g + 0x100 * i);
      }
    }
    // The light of id 256: its colour at +16.
    rt::write32(c(), kLight + 16, 0xC0804020);
  }
  // The order matters: the scene and texture records come first, then the cleared answers and
  // default textures, and the case's own fields last so that nothing overwrites them. The lockstep
  // check compares the behaviour, and the call counts then prove that the intended branches were
  // taken.
  void run(const StateCase& k) {
    SCOPED_TRACE(k.name);
    Case drawing{k.name, k.particles};
    scene(drawing);
    texture_groups();
    for (u32 i = 0; i < 16; ++i) {
      rt::write32(c(), kAttnAnswers + 4 * i, 0);
      rt::write32(c(), kLightAnswers + 4 * i, 0);
    }
    for (u32 n = 0; n < k.particles.size(); ++n) texture(c(), n, 0, 0);
    // A case whose flags say everything passes nullptr, and calling an empty std::function would
    // throw.
    if (k.fields) k.fields(c());
    sub6_tests::expect_clean_check(*bench, psDispParticles);
    for (const auto& [target, count] : k.calls) EXPECT_EQ(calls_to(target), count) << std::hex << target;
  }
};

TEST_P(Sub40PsdispLockState, BlendAndAlphaCompareMatchTheGuestCode) {
  // The blend selector is bits 22 and 23 of the flags. Selector 2 appears on two particles in a
  // row but is reported once, since the second repeats the current selector; with selector 3 that
  // makes two reports.
  const StateCase cases[] = {
      {"alpha, unsupported twice, alpha, additive, the other unsupported",
       {{kPoint}, {kPoint | 2 << 22}, {kPoint | 2 << 22}, {kPoint}, {kPoint | 1 << 22}, {kPoint | 3 << 22}},
       nullptr,
       {{kBlend, 3}, {kReport, 2}}},
      {"alpha references interpolated, repeated, wrapped, at the ends",
       {{kPoint}, {kPoint}, {kPoint}, {kPoint}, {kPoint}, {kPoint}},
       [](rt::Cpu& c) {
         // Position 0x20 of length 0x40 is halfway, so the first reference, going from 10 to 200,
         // comes to 105. The next particle has the same fields and sends nothing, which is why six
         // particles make five calls.
         alpha(c, 0, 0x5A, 200, 5, 10, 250, 0x40, 0x20);
         alpha(c, 1, 0x5A, 200, 5, 10, 250, 0x40, 0x20);
         // The position lies far beyond the length, so the interpolation leaves the range between
         // the two references and the result has to wrap to a byte.
         alpha(c, 2, 0x5A, 200, 5, 10, 250, 3, 0x9000);
         // Position equal to length gives the end references 17 and 240, position 0 on the next
         // particle the start references 90 and 3, and length 0 on the last one 17 and 240 again.
         // Each differs from the one before, so three calls follow.
         alpha(c, 3, 0xC7, 17, 240, 90, 3, 0x100, 0x100);
         alpha(c, 4, 0xC7, 17, 240, 90, 3, 0x7FFF, 0);
         alpha(c, 5, 0xC7, 17, 240, 90, 3, 0, 0x1234);
       },
       {{kAlphaCompare, 5}}},
      {"the prologue's references and control: nothing sent",
       {{kPoint}, {kPoint | kVertex}},
       [](rt::Cpu& c) {
         // Both particles arrive at control 0 with references 0 and 255, the first through length
         // 0 and the second through position 0. These match the state already set, so no call is
         // made.
         alpha(c, 0, 0, 0, 255, 9, 9, 0, 0);
         alpha(c, 1, 0, 7, 200, 0, 255, 0x10, 0);
       },
       {{kAlphaCompare, 0}}},
  };
  for (const StateCase& k : cases) run(k);
}

TEST_P(Sub40PsdispLockState, LitChannelAndColoursMatchTheGuestCode) {
  const StateCase cases[] = {
      {"lit: register alpha, then the environment colour, then vertex alpha",
       {{kPoint | kLit}, {kPoint | kLit | kEnv}, {kPoint | kLit | kVertex | kEnv}, {kPoint | kLit | kVertex}},
       [](rt::Cpu& c) {
         answers(c, kAttnAnswers, {5, 0, 0x10});
         // The second particle finds no light, so four lit particles make three colour
         // multiplications.
         answers(c, kLightAnswers, {kLight, 0, kLight, kLight});
         colours(c, 0, 0x000000BB, 0x406080FF, 0x90A0B0C0);
         colours(c, 1, 0x01010101, 0x406080FF, 0x90A0B0C0);
         colours(c, 2, 0x01010101, 0x11111111, 0x22222222);
         colours(c, 3, 0x7, 0x33333333, 0x22222222);
       },
       {{kMulColor, 3}, {kChanCtrl, 4}}},
      {"two alike lit particles send their state once",
       {{kPoint | kLit}, {kPoint | kLit}},
       [](rt::Cpu& c) {
         answers(c, kLightAnswers, {kLight, kLight});
         // The two particles must agree in every field written here. A difference in one colour or
         // reference would send state for the second particle and raise the counts.
         for (u32 n = 0; n < 2; ++n) {
           colours(c, n, 0x000000BB, 0xFF808080, 0x10203040);
           alpha(c, n, 0x21, 3, 4, 0, 0, 0, 0);
         }
       },
       {{kChanMat, 2}, {kChanAmb, 2}, {kTevColor, 4}, {kChanCtrl, 2}}},
      {"the environment colour dropped by the TEV set-up",
       {{kPoint | kLit}, {kPoint | kLit | kEnv | kDropsEnvironment}, {kPoint | kEnv | kDropsEnvironment}},
       [](rt::Cpu& c) {
         answers(c, kLightAnswers, {kLight, kLight});
         colours(c, 0, 0x000000BB, 0x406080FF, 0x90A0B0C0);
         colours(c, 1, 0x01010101, 0x406080FF, 0x90A0B0C0);
       },
       {{kMulColor, 2}}},
      {"lit, no light of id 256: black ambient",
       {{kPoint | kLit}, {kPoint | kLit}},
       [](rt::Cpu& c) {
         // The ambient colours differ, yet the ambient call count equals that of the two alike
         // particles above: without a light the ambient is black for both.
         colours(c, 0, 0x20, 0x01020304, 0xFFFFFFFF);
         colours(c, 1, 0x20, 0x01020304, 0x00000077);
       },
       {{kMulColor, 0}, {kChanAmb, 2}}},
      {"unlit after lit: register and vertex channels, black environment once",
       {{kPoint | kLit}, {kPoint | kLit | kEnv}, {kPoint}, {kPoint}, {kPoint | kVertex}, {kPoint | kLit}},
       [](rt::Cpu& c) {
         // Three answers serve the three lit particles 0, 1 and 5. Particle 5 repeats the colours
         // of particle 0 and shows that the lit state is set up again after the unlit ones.
         answers(c, kLightAnswers, {kLight, kLight, kLight});
         colours(c, 0, 0x5, 0x01020304, 0x05060708);
         colours(c, 5, 0x5, 0x01020304, 0x05060708);
       },
       {{kChanCtrl, 6}}},
  };
  for (const StateCase& k : cases) run(k);
}

TEST_P(Sub40PsdispLockState, TextureStepsMatchTheGuestCode) {
  constexpr u32 kMirrorS = 0x20, kMirrorT = 0x40, kShared = 0x10, kPointSampled = 0x200;
  constexpr u32 kTP = kPoint | kTex;
  const StateCase cases[] = {
      {"direct images: a new one, then the same",
       {{kTP}, {kTP}, {kTP}},
       [](rt::Cpu& c) {
         texture(c, 0, 1, 0);
         texture(c, 1, 1, 1);
         texture(c, 2, 1, 1);
       },
       {{kTexObj, 2}, {kLod, 2}, {kLoadTexObj, 2}, {kTexMtx, 1}}},
      {"mirror bits toggled: matrix and object rebuilt",
       {{kTP}, {kTP | kMirrorT}, {kTP | kMirrorS}, {kTP}},
       [](rt::Cpu& c) {
         for (u32 n = 0; n < 4; ++n) texture(c, n, 5, 2);
       },
       {{kTexObj, 4}, {kTexMtx, 4}}},
      {"only the filter changes",
       {{kTP}, {kTP | kPointSampled}, {kTP | kPointSampled}, {kTP}},
       [](rt::Cpu& c) {
         for (u32 n = 0; n < 4; ++n) texture(c, n, 1, 2);
       },
       {{kTexObj, 1}, {kLod, 3}, {kLoadTexObj, 3}}},
      {"palettes: shared, by texture index, named; 16 and 256 entries",
       {{kTP | kShared}, {kTP}, {kTP}, {kTP}},
       [](rt::Cpu& c) {
         // The first two use format 8 and the last two format 9. Particles 2 and 3 are alike, yet
         // four palette loads and four objects are expected, one per particle.
         texture(c, 0, 2, 2);
         texture(c, 1, 2, 1);
         texture(c, 2, 3, 2, 1);
         texture(c, 3, 3, 2, 1);
       },
       {{kTlut, 4}, {kTexObjCI, 4}}},
      {"formats 14, -1, 7 and 10 after a built object",
       {{kTP}, {kTP}, {kTP}, {kTP}, {kTP}},
       [](rt::Cpu& c) {
         // Formats 4 and 14 build objects. The next three fail the format check with one assertion
         // each and build nothing, but the object still in place is loaded for them, hence five
         // loads.
         texture(c, 0, 1, 0);
         texture(c, 1, 5, 0);
         texture(c, 2, 7, 1);
         texture(c, 3, 6, 1);
         texture(c, 4, 4, 2);
       },
       {{kTexObj, 2}, {kAssert, 3}, {kLoadTexObj, 5}}},
      {"no record and no image: the earlier object's filter changes",
       {{kTP | kPointSampled}, {kTP}, {kTP | kPointSampled}},
       [](rt::Cpu& c) {
         // Group 0 has no record and image 0 of group 9 is null, so neither builds an object. The
         // filter flag alternates from particle to particle, which makes three filter settings on
         // the single object.
         texture(c, 0, 1, 0);
         texture(c, 1, 0, 0);
         texture(c, 2, 9, 0);
       },
       {{kTexObj, 1}, {kLod, 3}}},
      {"palette table at address 0: no palette, the object built",
       {{kTP}, {kTP}},
       [](rt::Cpu& c) {
         texture(c, 0, 1, 0);
         texture(c, 1, 8, 1);
       },
       {{kTlut, 0}, {kTexObjCI, 1}}},
      {"an untextured particle between two alike textured ones",
       {{kTP}, {kPoint}, {kTP}},
       [](rt::Cpu& c) {
         texture(c, 0, 1, 0);
         // This particle lacks kTex, so its texture fields are not followed. The cached texture
         // survives it, and the third particle needs neither a new object nor another load.
         texture(c, 1, 2, 1);
         texture(c, 2, 1, 0);
       },
       {{kTexObj, 1}, {kLoadTexObj, 1}}},
  };
  for (const StateCase& k : cases) run(k);
}

INSTANTIATE_TEST_SUITE_P(BothModes, Sub40PsdispLockState, ::testing::ValuesIn(sub6_tests::kBothModes));

}  // namespace
}  // namespace korv::game::sub40_tests
