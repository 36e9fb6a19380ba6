// Vertex and line positions (read, set, set from the base plus offsets) and
// the surface material accessors over the stage's material tables.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

// The position routines find a vertex by number, or through a line's two vertices, and move
// coordinates between float registers and 24-byte records. The material routines go from the stage
// number to a table, then to a material block, and return one of its words or addresses. Most
// checks compare exact stored bits, since rounding, NaN handling and the sign of zero are part of
// the behaviour.
constexpr u32 mpVtxGetPos = 0x800566D8, mpVtxSetPos = 0x800566F8, mpLineSetPos = 0x80056710,
              mpLib_80056758 = 0x80056758;
constexpr u32 kOut = 0x80680000;

// Fills both halves of the paired register with the same value.
void set_f(rt::Cpu& c, u32 n, f64 v) { c.regs.fpr[n] = {v, v}; }

TEST(VertexPositions, SetAndGetRoundToSingleAndKeepBits) {
  StageFixture f;
  // Narrowing keeps the sign and the top fraction bits without making the NaN quiet: the result is
  // 0xFFA00000, where a conversion that quiets it would give 0xFFE00000.
  const f64 nan = std::bit_cast<f64>(0xFFF4000000000001ull);  // a signalling NaN with a sign
  struct Case {
    const char* name;
    f64 x, y;
    u32 bx, by;
  };
  const Case cases[] = {{"0.1 as a double", 0.1, -2.5, std::bit_cast<u32>(0.1f), 0xC0200000},
                        {"a NaN and -0.0", nan, -0.0, 0xFFA00000, 0x80000000},
                        {"a denormal single", f64(std::bit_cast<f32>(0x00000005u)), 1, 0x00000005, 0x3F800000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.cpu().regs.gpr[3] = 3;
    set_f(f.cpu(), 1, c.x);
    set_f(f.cpu(), 2, c.y);
    // Vertex 3 starts at 0x48 in the array, so its current x and y are at 0x50 and 0x54. Nothing
    // else in the record may be written.
    EXPECT_EQ(testing::store_texts(f.call(mpVtxSetPos)),
              (std::vector<std::string>{fmt::format("80610050: {:08X}", c.bx), fmt::format("80610054: {:08X}", c.by)}));
    f.cpu().regs.gpr[3] = 3;
    f.cpu().regs.gpr[4] = kOut + 4;
    f.cpu().regs.gpr[5] = kOut;
    EXPECT_EQ(testing::store_texts(f.call(mpVtxGetPos)),
              (std::vector<std::string>{fmt::format("80680004: {:08X}", c.bx), fmt::format("80680000: {:08X}", c.by)}));
  }
}

TEST(LinePositions, BothVerticesSetOrPlacedFromTheirBase) {
  StageFixture f;
  f.vertex(2, 7, 8);
  f.vertex(5, -3, 4);
  f.set_u32(addr::kVtx + 24 * 5, 0x80000000);  // base x -0.0
  // The line runs from vertex 5 to vertex 2, so the first pair of values goes to the higher
  // address.
  f.line(1, {5, 2, -1, -1, -1, -1, 1, 0, 0x10001});
  f.cpu().regs.gpr[3] = 1;
  for (u32 k = 0; k < 4; ++k) set_f(f.cpu(), 1 + k, f64(k) + 0.5);
  EXPECT_EQ(testing::store_texts(f.call(mpLineSetPos)),
            (std::vector<std::string>{"80610080: 3F000000", "80610084: 3FC00000", "80610038: 40200000",
                                      "8061003C: 40600000"}));
  // base + offset; -0.0 + +0.0 gives +0.0.
  f.cpu().regs.gpr[3] = 1;
  // The offsets add to the base and not to the positions just set: y of vertex 5 becomes 4 + 0.25
  // = 4.25, although its current y is 1.5.
  set_f(f.cpu(), 1, 0.0);
  set_f(f.cpu(), 2, 0.25);
  set_f(f.cpu(), 3, -1.0);
  set_f(f.cpu(), 4, 0.0);
  EXPECT_EQ(testing::store_texts(f.call(mpLib_80056758)),
            (std::vector<std::string>{"80610080: 00000000", "80610084: 40880000", "80610038: 40C00000",
                                      "8061003C: 41000000"}));
  // The same vertex twice: the second pair wins.
  f.line(2, {2, 2, -1, -1, -1, -1, 1, 0, 0x10001});
  f.cpu().regs.gpr[3] = 2;
  for (u32 k = 0; k < 4; ++k) set_f(f.cpu(), 1 + k, f64(k) + 10);
  f.call(mpLineSetPos);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), addr::kVtx + 24 * 2 + 8)), 12.0f);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), addr::kVtx + 24 * 2 + 12)), 13.0f);
}

TEST(SurfaceMaterials, LookedUpByStageAndLowByte) {
  constexpr u32 kStage = 0x8049E750, kTable = 0x806A0000, kOtherTable = 0x806A0100, kMaterial = 0x806B0000,
                kOtherMaterial = 0x806B0100;
  StageFixture f;
  f.set_u32(kStage, 7);
  // The stage number picks an 8-byte entry whose second word points to the table; that table holds
  // one material pointer per index.
  f.set_u32(0x803BF248 + 8 * 7 + 4, kTable);
  f.set_u32(0x803BF248 + 8 * 9 + 4, kOtherTable);
  f.set_u32(kTable + 4 * 5, kMaterial);
  f.set_u32(kOtherTable + 4 * 5, kOtherMaterial);
  // Each word encodes its own offset, so a result names the field it was read from, and the
  // leading A or B names the material.
  for (u32 k = 0; k < 88; k += 4) {
    f.set_u32(kMaterial + k, 0xA0000000 + k);
    f.set_u32(kOtherMaterial + k, 0xB0000000 + k);
  }
  f.set_u32(kMaterial, 0x00000007);  // a denormal scalar
  struct Case {
    const char* name;
    u32 addr, stored, result;
  };
  // The three groups are 0x1C bytes apart from +0x04. An address getter returns the group's start
  // and stores the word 0x10 into it; a value getter returns the word at 0x14 and stores the one
  // at 0x18.
  const Case cases[] = {{"group 0 address", 0x80056A1C, 0xA0000014, kMaterial + 0x04},
                        {"group 0 value", 0x80056A54, 0xA000001C, 0xA0000018},
                        {"group 1 address", 0x80056A8C, 0xA0000030, kMaterial + 0x20},
                        {"group 1 value", 0x80056AC4, 0xA0000038, 0xA0000034},
                        {"group 2 address", 0x80056AFC, 0xA000004C, kMaterial + 0x3C},
                        {"group 2 value", 0x80056B34, 0xA0000054, 0xA0000050}};
  // Only the low byte counts, so all three indices select material 5.
  for (const Case& c : cases)
    for (const u32 index : {0x05u, 0x105u, 0xFFFFFF05u}) {
      SCOPED_TRACE(fmt::format("{} index {:#x}", c.name, index));
      f.set_u32(kOut, 0);
      f.cpu().regs.gpr[3] = index;
      f.cpu().regs.gpr[4] = kOut;
      const auto log = f.call(c.addr);
      EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{fmt::format("80680000: {:08X}", c.stored)}));
      EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    }
  f.cpu().regs.gpr[3] = 0x305;
  f.call(0x800569EC);
  // The denormal must widen to a double exactly, not become zero.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(std::bit_cast<f32>(0x00000007u)));
  // Another stage switches the table at once.
  f.set_u32(kStage, 9);
  f.cpu().regs.gpr[3] = 5;
  f.cpu().regs.gpr[4] = kOut;
  f.call(0x80056A54);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xB0000018u);
  EXPECT_EQ(rt::read32(f.cpu(), kOut), 0xB000001Cu);
}

}  // namespace
}  // namespace korv::game::sub19_tests
