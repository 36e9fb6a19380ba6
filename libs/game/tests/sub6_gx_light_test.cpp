// Light objects and colour channels: the object's fields (rounded singles,
// negated directions), the spot and distance attenuation coefficients by
// function, the hardware light load, the channel colours by channel id, the
// channel count and the control word with its unmasked fields; lockstep
// against the guest code in both floating-point modes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub6_fixture.h"

// Two kinds of check run here on the same light and channel functions. The table tests build a
// fresh fixture for each case, put arguments in the guest registers, call a function by its guest
// address, then compare the stores, the hardware log and the shadow state with words written out
// by hand. The lockstep test at the end has no such words: it feeds fixed and seeded random inputs
// to a bench and checks each function against its guest code. The table tests share the light()
// set-up, whose marker values make an unexpected or absent write visible.
const korv::testing::GuestCode& guest_code_sub6_gx();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 GXInitLightAttn = 0x8033DE84;
constexpr u32 GXInitLightSpot = 0x8033DEA0;
constexpr u32 GXInitLightDistAttn = 0x8033E020;
constexpr u32 GXInitLightPos = 0x8033E0F0;
constexpr u32 GXInitLightDir = 0x8033E100;
constexpr u32 GXInitLightColor = 0x8033E11C;
constexpr u32 GXLoadLightObjImm = 0x8033E144;
constexpr u32 GXSetChanAmbColor = 0x8033E28C;
constexpr u32 GXSetChanMatColor = 0x8033E3F4;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
// Not one of the light functions: the spot set-up calls it, so the tests replace it at this
// address, with a stub in one test and a registered port in the other.
constexpr u32 cosf = 0x80326240;
}  // namespace at

// Offsets into the state block at kGx. This one is a halfword; the ones below are words.
constexpr u32 kNoBp = 0x002;
// Two consecutive words, channel 0 and then channel 1; kMat has the same layout.
constexpr u32 kAmb = 0x0A8;
constexpr u32 kMat = 0x0B0;
constexpr u32 kGenMode = 0x204;
// A word of flag bits that a setter ORs into: the channel count adds 4, so 0x10 becomes 0x14.
constexpr u32 kDirty = 0x4F0;

// The light object takes sixteen words, 0x40 bytes, so it ends well below the colour at
// 0x80450100.
constexpr u32 kLight = 0x80450000;
constexpr u32 kColour = 0x80450100;

std::unique_ptr<GxFixture> light() {
  auto f = std::make_unique<GxFixture>(std::initializer_list<const char*>{"vessark/gx/GXLight"});
  f->load(guest_code_sub6_gx());
  // Neither 0 nor 1, so a test can tell a function that sets the flag to 1 from one that leaves it
  // alone.
  f->set_gx16(kNoBp, 0x5A5A);
  // Each word gets its own value, so a field that was skipped or written at the wrong offset does
  // not match by chance.
  for (u32 i = 0; i < 16; ++i) f->set_u32(kLight + 4 * i, 0xA0A0A000 + i);
  return f;
}

u32 word(GxFixture& f, u32 offset) { return f.read32(kLight + offset); }

// Builds a double from its exact bits, which is how the cases get NaNs with a chosen payload.
f64 double_of(u64 b) { return std::bit_cast<f64>(b); }

// Compares the whole list of stores, so a missing, extra or reordered store fails even when the
// final memory would be right. The rounding cases sit at the edges: 1 + 2^-24 + 2^-30 lies just
// above the midpoint between two singles and goes up to 3F800001, 1e39 exceeds the largest single
// and becomes infinity, and 1e-40 becomes the denormal 000116C2. Negation must flip the sign bit,
// since 0.0 has to come out as 80000000.
TEST(GxInitLightFields, StoreEachValueRoundedToSingleInOrder) {
  struct Case {
    const char* name;
    u32 function;
    std::vector<f64> f;
    u32 first;                // offset of the first field
    std::vector<u32> stored;  // the words, in order
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const Case cases[] = {
      {"attenuation",
       at::GXInitLightAttn,
       {1.0, -2.0, 0.5, 4.0, 0.25, -0.0},
       0x10,
       {0x3F800000, 0xC0000000, 0x3F000000, 0x40800000, 0x3E800000, 0x80000000}},
      {"attenuation, doubles rounded",
       at::GXInitLightAttn,
       {0.1, 1.0 + 0x1p-24 + 0x1p-30, 1e39, 1e-40, -1e39, 3.0},
       0x10,
       {0x3DCCCCCD, 0x3F800001, 0x7F800000, 0x000116C2, 0xFF800000, 0x40400000}},
      {"position", at::GXInitLightPos, {10.0, -20.0, 0.1}, 0x28, {0x41200000, 0xC1A00000, 0x3DCCCCCD}},
      // A NaN is not rounded: sign, exponent and the upper fraction bits as the store takes them.
      {"position, a NaN",
       at::GXInitLightPos,
       {double_of(0x7FF4000000000001), nan, 1.0},
       0x28,
       {0x7FA00000, 0x7FC00000, 0x3F800000}},
      {"direction negated", at::GXInitLightDir, {0.0, 0.0, 1.0}, 0x34, {0x80000000, 0x80000000, 0xBF800000}},
      {"direction of a NaN and a double",
       at::GXInitLightDir,
       {double_of(0x7FF8000020000000), -0.1, -0.0},
       0x34,
       {0xFFC00001, 0x3DCCCCCD, 0x00000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = light();
    // Floating-point arguments go in f1 upwards, counted apart from the integer ones, so the
    // object's address in r3 does not shift them.
    for (std::size_t i = 0; i < c.f.size(); ++i) f->cpu().regs.fpr[1 + i].ps0 = c.f[i];
    const auto log = f->call_with(c.function, {kLight});
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < c.stored.size(); ++i)
      expected.push_back(fmt::format("{:08X}: {:08X}", kLight + c.first + 4 * u32(i), c.stored[i]));
    EXPECT_EQ(stores_off_stack(log), expected);
    // Filling in the object is memory work only; nothing may reach the hardware before the load.
    EXPECT_TRUE(f->mmio_log.empty());
  }
}

TEST(GxInitLightColor, PacksTheFourBytesInOneStore) {
  auto f = light();
  f->set_bytes(kColour, {0x12, 0x34, 0x56, 0x78});
  const auto log = f->call_with(at::GXInitLightColor, {kLight, kColour});
  EXPECT_EQ(stores_off_stack(log), std::vector<std::string>{fmt::format("{:08X}: 12345678", kLight + 0x0C)});
}

// cosf as a stand-in: a fixed cosine, and the angle it was asked for.
struct Cosine {
  // The value handed back for any angle. With it fixed, the expected coefficients do not depend on
  // a real cosine.
  f32 value;
  std::vector<f64> angles;
};

// With c = 0.5 the table can be worked by hand: function 1 gives -1000c = -500, function 2 gives
// -c/(1-c) = -1 and 1/(1-c) = 2, and function 4 gives c(c-2)/d = -3, 2/d = 8 and -1/d = -4. The
// coefficients 1, 0, 0 are the default, for a function outside 1 to 6 or a cut-off that is not
// above 0 and at most 90. A NaN cut-off fails neither comparison and so keeps its function.
TEST(GxInitLightSpot, CoefficientsByFunctionAndCutOff) {
  struct Case {
    const char* name;
    f64 cutoff;
    u32 function;
    std::array<f32, 3> a;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // With the cosine 0.5: 1 - c = 0.5 and d = 0.25.
  const Case cases[] = {
      {"function 1", 60, 1, {-500, 1000, 0}},     {"function 2", 60, 2, {-1, 2, 0}},
      {"function 3", 60, 3, {0, -1, 2}},          {"function 4", 60, 4, {-3, 8, -4}},
      {"function 5", 60, 5, {-8, 24, -16}},       {"function 6", 60, 6, {-1, 8, -8}},
      {"function 0", 60, 0, {1, 0, 0}},           {"function 7", 60, 7, {1, 0, 0}},
      {"function -1", 60, 0xFFFFFFFF, {1, 0, 0}}, {"cut-off 0", 0, 2, {1, 0, 0}},
      {"cut-off 90.5", 90.5, 2, {1, 0, 0}},       {"cut-off 90 keeps the function", 90, 2, {-1, 2, 0}},
      {"negative cut-off", -10, 3, {1, 0, 0}},    {"a NaN cut-off keeps the function", nan, 3, {0, -1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = light();
    Cosine cosine{0.5f, {}};
    f->stub(at::cosf, [&](rt::Cpu& cpu) {
      cosine.angles.push_back(cpu.regs.fpr[1].ps0);
      // Both halves of f1 are set to the result, not just ps0.
      cpu.regs.fpr[1] = {f64(cosine.value), f64(cosine.value)};
    });
    f->cpu().regs.fpr[1].ps0 = c.cutoff;
    const auto log = f->call_with(at::GXInitLightSpot, {kLight, c.function});
    EXPECT_EQ(word(*f, 0x10), bits(c.a[0]));
    EXPECT_EQ(word(*f, 0x14), bits(c.a[1]));
    EXPECT_EQ(word(*f, 0x18), bits(c.a[2]));
    // The stubbed call may use the stack, which is filtered out; in the object just the three
    // coefficients may be written.
    EXPECT_EQ(stores_off_stack(log).size(), 3u);
    // The cosine is asked for every time, of the cut-off in radians.
    ASSERT_EQ(cosine.angles.size(), 1u);
    // The order of rounding matters: the product is rounded to single before the division, so
    // multiplying by a ready-made pi/180 could differ in the last bit. For 60 the result is about
    // 1.0472.
    const f32 radians = f32(3.1415927410125732f * f32(c.cutoff)) / 180.0f;
    // A NaN cut-off is left out because the comparison is on exact bits, and a NaN's payload is
    // not pinned here.
    if (!std::isnan(c.cutoff)) {
      EXPECT_EQ(ppc::bits_of(cosine.angles[0]), ppc::bits_of(f64(radians)));
    }
    ASSERT_EQ(f->calls().size(), 1u);
    // The callee must see the same stack pointer and return address as in the guest code: a frame
    // of 32 bytes, and the address after the bl to cosf.
    EXPECT_EQ(f->calls()[0].sp, testing::kStackTop - 32);
    EXPECT_EQ(f->calls()[0].lr, after_bl(guest_code_sub6_gx(), at::GXInitLightSpot, at::cosf));
  }
}

// With distance d = 2 and brightness b = 0.5, function 1 gives (1-b)/(b*d) = 0.5, function 3 gives
// (1-b)/(b*d*d) = 0.25, and function 2 gives half of each, 0.25 and 0.125. A negative distance or
// a brightness outside the open range 0 to 1 falls back to zeros, but distance 0 is let through
// and divides to infinity.
TEST(GxInitLightDistAttn, CoefficientsByFunctionAndReferenceValues) {
  struct Case {
    const char* name;
    f64 distance, brightness;
    u32 function;
    std::array<f32, 2> k;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const Case cases[] = {
      {"function 1", 2, 0.5, 1, {0.5f, 0}},
      {"function 2", 2, 0.5, 2, {0.25f, 0.125f}},
      {"function 3", 2, 0.5, 3, {0, 0.25f}},
      {"function 9", 2, 0.5, 9, {0, 0}},
      {"brightness 1", 2, 1.0, 1, {0, 0}},
      {"brightness 0", 2, 0.0, 1, {0, 0}},
      {"distance -1", -1, 0.5, 1, {0, 0}},
      {"distance 0 keeps the function", 0, 0.5, 3, {0, std::numeric_limits<f32>::infinity()}},
      {"a NaN brightness keeps the function", 2, nan, 9, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = light();
    f->cpu().regs.fpr[1].ps0 = c.distance;
    f->cpu().regs.fpr[2].ps0 = c.brightness;
    const auto log = f->call_with(at::GXInitLightDistAttn, {kLight, c.function});
    // The constant coefficient at 0x1C is 1.0 in each case, and it is stored first.
    EXPECT_EQ(stores_off_stack(log),
              (std::vector<std::string>{fmt::format("{:08X}: 3F800000", kLight + 0x1C),
                                        fmt::format("{:08X}: {:08X}", kLight + 0x20, bits(c.k[0])),
                                        fmt::format("{:08X}: {:08X}", kLight + 0x24, bits(c.k[1]))}));
  }
  // A NaN brightness with function 1 gives NaN coefficients rather than the defaults.
  auto f = light();
  f->cpu().regs.fpr[1].ps0 = 2;
  f->cpu().regs.fpr[2].ps0 = nan;
  f->call_with(at::GXInitLightDistAttn, {kLight, 1});
  // Tests for NaN rather than for exact bits, so the payload stays open. The table's NaN case uses
  // function 9, whose zeros would look the same as the defaults.
  EXPECT_TRUE(std::isnan(single(word(*f, 0x20))));
}

TEST(GxLoadLightObjImm, SendsTheSixteenWordsToTheLightOfTheId) {
  // A single bit from 0 to 7 picks the light, 0x10 words apart: 0x80 is bit 7 and gives 0x670.
  // Zero, two bits at once, or a bit above 7 all fall back to light 0 at 0x600.
  const std::pair<u32, u32> ids[] = {{0x80, 0x670}, {0x01, 0x600},  {0x10, 0x640},      {0x00, 0x600},
                                     {0x03, 0x600}, {0x100, 0x600}, {0x80000000, 0x600}};
  // Words that an lfs and stfs pass might change, were they not loaded as singles.
  const u32 fields[12] = {0x7FA00001, 0xFF800000, 0x00000001, 0x807FFFFF, 0x3F800000, 0x80000000,
                          0x7FFFFFFF, 0x00400000, 0x41200000, 0xC1A00000, 0x3DCCCCCD, 0x12345678};
  for (const auto& [id, addr] : ids) {
    SCOPED_TRACE(fmt::format("id {:X}", id));
    auto f = light();
    f->set_u32(kLight + 0x0C, 0xAABBCCDD);
    for (u32 i = 0; i < 12; ++i) f->set_u32(kLight + 0x10 + 4 * i, fields[i]);
    for (const u8 mode : kBothModes) {
      const FpModeScope scope(mode);
      // The fixture is reused for the second mode, so the log and the flag are cleared; otherwise
      // the first pass would satisfy or spoil the second.
      f->mmio_log.clear();
      f->set_gx16(kNoBp, 0);
      f->call_with(at::GXLoadLightObjImm, {kLight, id});
      // The upper half of the header is the word count less one, 0x000F for sixteen words. The
      // first three words go out as zeros, not as the markers that light() left in the object;
      // then come the colour and the twelve fields.
      Log expected = fifo8(0x10) + fifo32(0x000F0000 | addr) + fifo32(0) + fifo32(0) + fifo32(0) + fifo32(0xAABBCCDD);
      for (const u32 w : fields) expected = expected + fifo32(w);
      EXPECT_EQ(f->mmio_log, expected) << "mode " << int(mode);
      EXPECT_EQ(f->gx16(kNoBp), 1u);
    }
  }
}

// Ids 0 and 1 replace the upper three bytes and keep the stored alpha, 2 and 3 replace the low
// alpha byte alone, and 4 and 5 replace the whole word. For id 2, 11223344 with the given D4
// becomes 112233D4. The low bit of the id selects the channel.
TEST(GxSetChanColor, MixesTheStoredAndTheGivenColourByChannelId) {
  struct Case {
    u32 id;
    u32 index;  // 2: nothing done
    u32 word;
  };
  // Stored: 0x11223344 (channel 0), 0x55667788 (channel 1); given: 0xA1B2C3D4.
  const Case cases[] = {{0, 0, 0xA1B2C344}, {1, 1, 0xA1B2C388}, {2, 0, 0x112233D4}, {3, 1, 0x556677D4},
                        {4, 0, 0xA1B2C3D4}, {5, 1, 0xA1B2C3D4}, {6, 2, 0},          {0xFFFFFFFF, 2, 0}};
  for (const auto& [function, shadow, reg] :
       {std::tuple{at::GXSetChanAmbColor, kAmb, 0x100Au}, {at::GXSetChanMatColor, kMat, 0x100Cu}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} id {:X}", function, c.id));
      auto f = light();
      f->set_gx32(shadow, 0x11223344);
      f->set_gx32(shadow + 4, 0x55667788);
      f->set_bytes(kColour, {0xA1, 0xB2, 0xC3, 0xD4});
      const auto log = f->call_with(function, {c.id, kColour});
      if (c.index == 2) {
        EXPECT_TRUE(f->mmio_log.empty());
        // The unfiltered log is checked, so an unknown id may not even write to the stack.
        EXPECT_TRUE(log.empty());
        continue;
      }
      EXPECT_EQ(f->mmio_log, xf(reg + c.index, {c.word}));
      EXPECT_EQ(f->gx32(shadow + 4 * c.index), c.word);
      // The other channel's word must keep its starting value.
      EXPECT_EQ(f->gx32(shadow + 4 * (1 - c.index)), c.index ? 0x11223344u : 0x55667788u);
      // The flag is set before the colour is kept.
      EXPECT_EQ(stores_off_stack(log),
                (std::vector<std::string>{fmt::format("{:08X}: 0001", kGx + kNoBp),
                                          fmt::format("{:08X}: {:08X}", kGx + shadow + 4 * c.index, c.word)}));
    }
  }
}

TEST(GxSetNumChans, KeepsTheCountUnmaskedSendsItAndMarksGenMode) {
  // The count is cut to a byte, then shifted to bit 4 without a limit to its three-bit field:
  // 0x109 becomes 9 and gives 0x90, which spills into bit 7. The first two cases show that the old
  // field is cleared and the bits around it are kept.
  const std::tuple<u32, u32, u32> cases[] = {{2, 0xFFFFFF8F, 0xFFFFFFAF}, {0, 0x70, 0}, {0x109, 0, 0x90}};
  for (const auto& [n, before, after] : cases) {
    SCOPED_TRACE(n);
    auto f = light();
    f->set_gx32(kGenMode, before);
    f->set_gx32(kDirty, 0x10);
    f->call_with(at::GXSetNumChans, {n});
    EXPECT_EQ(f->gx32(kGenMode), after);
    EXPECT_EQ(f->mmio_log, xf(0x1009, {n & 0xFF}));
    EXPECT_EQ(f->gx32(kDirty), 0x14u);
    // Still the marker: unlike the colour and control setters, this one does not write the flag.
    EXPECT_EQ(f->gx16(kNoBp), 0x5A5Au);
  }
}

// Bit 0 is the material source, bit 1 the enable, bits 2-5 lights 0-3, bit 6 the ambient source,
// bits 7-8 the diffuse function, and bits 11-14 lights 4-7. Bit 9 is set unless the attenuation is
// 2, bit 10 unless it is 0, and attenuation 0 also forces the diffuse function to 0. For mask
// 0xA5, the 5 gives 0x14 and the A gives 0x5000. The enable is cut to a byte, so 0x100 counts as
// off.
TEST(GxSetChanCtrl, BuildsTheControlWordFieldByFieldAndSendsItOnceOrTwice) {
  struct Case {
    const char* name;
    std::array<u32, 7> args;  // id, enable, ambient source, material source, light mask, diffuse, attenuation
    std::vector<u32> regs;
    u32 word;
  };
  const Case cases[] = {
      {"colour 0, spot", {0, 1, 1, 1, 0xFF, 2, 1}, {0x100E}, 0x7F7F},
      {"alpha 1, no attenuation: no diffuse, bit 9 set", {3, 1, 0, 0, 0x0F, 2, 0}, {0x1011}, 0x023E},
      {"attenuation 2: bit 10 only", {1, 0, 0, 1, 0x10, 1, 2}, {0x100F}, 0x0C81},
      {"colour and alpha 0 twice", {4, 0, 0, 1, 0, 0, 2}, {0x100E, 0x1010}, 0x0401},
      {"colour and alpha 1 twice", {5, 0x100, 1, 0, 0xA5, 3, 1}, {0x100F, 0x1011}, 0x57D4},
      // Unmasked: the material source's high bits survive, the ambient's above bit 14 too;
      // the diffuse function's bits 4 and up land on the lights 4-7.
      {"wide sources", {2, 0, 0xFFFF, 0x8003, 0, 0x12, 1}, {0x1010}, 0x3F8F43},
      {"wide diffuse", {0, 1, 0, 0, 0, 0xF3, 1}, {0x100E}, 0x7F82},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = light();
    f->call_with(at::GXSetChanCtrl, {c.args[0], c.args[1], c.args[2], c.args[3], c.args[4], c.args[5], c.args[6]});
    Log expected;
    // Ids 4 and 5 send the same word to the colour register and then to the alpha register two
    // above it.
    for (const u32 reg : c.regs) expected = expected + xf(reg, {c.word});
    EXPECT_EQ(f->mmio_log, expected);
    EXPECT_EQ(f->gx16(kNoBp), 1u);
  }
}

// Against the guest code: every function over special values in both modes.
TEST(GxLightLockstep, EveryFunctionMatchesItsGuestCode) {
  Hardware hardware;
  auto bench = bench_with_hardware(hardware);
  load_code(*bench, guest_code_sub6_gx());
  bench->register_unit("vessark/gx/GXLight");
  // A cosine stand-in whose result depends on every bit of its argument.
  bench->register_port(
      at::cosf,
      [](rt::Cpu& cpu) {
        const u64 b = ppc::bits_of(cpu.regs.fpr[1].ps0);
        // Bits 29 to 36 of the double are the lowest eight fraction bits of a single, so angles
        // one step apart change the result by 2^-20, which a plain cosine could round away.
        const f32 c = f32(std::cos(cpu.regs.fpr[1].ps0)) + f32(b >> 29 & 0xFF) * 0x1p-20f;
        cpu.regs.fpr[1] = {f64(c), f64(c)};
      },
      rt::return_kind::f1);
  rt::Cpu& cpu = bench->cpu();
  rt::write32(cpu, kGxPointer, kGx);
  const std::vector<u32> specials = special_singles();
  // The fixed seed repeats the same inputs on each run, so a failing case number can be
  // reproduced.
  std::mt19937 random(0x119);
  const auto any_single = [&](int n) {
    const f32 ordinary = std::uniform_real_distribution<f32>(-100.0f, 100.0f)(random);
    // Called with six consecutive numbers per round, so two of the six registers hold a special
    // value each time.
    return n % 3 == 0 ? ppc::single_to_double(specials[random() % specials.size()]) : f64(ordinary);
  };
  for (const u8 mode : kBothModes) {
    const FpModeScope scope(mode);
    for (int n = 0; n < 200; ++n) {
      // The specials move along by one word each round, so a value meets different fields of the
      // object.
      for (u32 i = 0; i < 16; ++i) rt::write32(cpu, kLight + 4 * i, specials[(n + i) % specials.size()]);
      rt::write32(cpu, kColour, 0x10203040 + u32(n));
      for (u32 off : {kAmb, kAmb + 4, kMat, kMat + 4, kGenMode, kDirty}) rt::write32(cpu, kGx + off, 0x5A5A0000 + off);
      for (u32 i = 1; i <= 6; ++i) cpu.regs.fpr[i] = {any_single(n + int(i)), -1.0};
      // Singles only: the stores of the three field setters are plain single stores in the guest code, which
      // a double not representable as a single would show apart from the rounding the setters are specified with.
      const f64 cutoffs[] = {0, 90, 90.5, 60, 45, f64(1e-30f), -0.0, f64(89.9999f)};
      // Odd rounds step through the eight limits with a period of 16, and the function number has
      // a period of 9. These share no factor, so within 144 rounds each limit meets each function.
      if (n % 2) cpu.regs.fpr[1].ps0 = cutoffs[n / 2 % 8];
      const f64 brightness[] = {0.5, 1.0, 0.0, f64(0.999f), f64(1e-30f)};
      if (n % 4 == 1) cpu.regs.fpr[2].ps0 = brightness[n / 4 % 5];
      // Exception bits in the status register are sticky; clearing them keeps one round's results
      // out of the next.
      cpu.regs.fpscr = 0;
      const rt::Regs start = cpu.regs;
      // Runs from 0 to 8, so the spot set-up also gets 0, 7 and 8, which lie outside its six
      // functions.
      const u32 function = u32(n % 9);
      struct Call {
        u32 addr;
        std::array<u32, 7> r;
      };
      const Call calls[] = {
          {at::GXInitLightAttn, {kLight}},
          {at::GXInitLightSpot, {kLight, function}},
          {at::GXInitLightDistAttn, {kLight, function % 5}},
          {at::GXInitLightPos, {kLight}},
          {at::GXInitLightDir, {kLight}},
          {at::GXInitLightColor, {kLight, kColour}},
          {at::GXLoadLightObjImm, {kLight, n % 4 == 0 ? 1u << (n % 9) : u32(n)}},
          {at::GXSetChanAmbColor, {u32(n % 8), kColour}},
          {at::GXSetChanMatColor, {u32((n + 3) % 8), kColour}},
          {at::GXSetNumChans, {u32(n) * 0x11}},
          {at::GXSetChanCtrl,
           {u32(n % 7), u32(n) & 0x101, u32(n) >> 2, u32(n) * 3, u32(n) * 0x25, u32(n) % 5, u32(n % 3)}},
      };
      for (const Call& c : calls) {
        SCOPED_TRACE(fmt::format("mode {}, case {}, {:08X}", mode, n, c.addr));
        // Each call starts from the same registers, since the one before may have changed the
        // argument registers. Memory is not refilled here between the calls.
        cpu.regs = start;
        // All seven integer argument registers, r3 to r9, are written; those a call does not list
        // are zero.
        for (u32 i = 0; i < 7; ++i) cpu.regs.gpr[3 + i] = c.r[i];
        expect_clean_check(*bench, c.addr);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
