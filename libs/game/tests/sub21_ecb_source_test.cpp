// The ECB source setters, the ledge-snap values and the facing setter on the
// port fixture: the source block, the default box while no ECB is loaded,
// and single rounding of the float arguments.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::PortFixture;

constexpr const char* kUnit = "vantor/mp/mpcoll";

namespace at {
constexpr u32 mpColl_SetECBSource_JObj = 0x80042078;
constexpr u32 mpColl_SetECBSource_Fixed = 0x8004220C;
constexpr u32 mpColl_SetLedgeSnap = 0x80042374;
constexpr u32 mpCollSetFacingDir = 0x800436D8;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
constexpr u32 kSize = 0x19C;
// Five boxes of 0x20 bytes lie back to back from 0x64 and end at 0x104, where the source word
// starts.
constexpr u32 kEcbBlocks[5] = {0x64, 0x84, 0xA4, 0xC4, 0xE4};
// As singles: top (0, 8), bottom (0, 0), right (4, 4) and left (-4, 4).
constexpr u32 kDefaultEcb[8] = {0x00000000, 0x41000000, 0x00000000, 0x00000000,
                                0x40800000, 0x40800000, 0xC0800000, 0x40800000};

// A record filled with 0x5A, apart from the state byte at 0x34. That byte has to be planted after
// the fill, which covers it too. Bit 0x80 of it decides whether a setter writes the default boxes.
struct Bench {
  PortFixture f;
  Bench(u8 state_bits) {
    f.register_unit(kUnit);
    f.set_bytes(kRecord, std::vector<u8>(kSize, 0x5A));
    f.set_u8(kRecord + 0x34, state_bits);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  u32 u32_at(u32 offset) { return rt::read32(cpu(), kRecord + offset); }
  // Bytes of the record that differ from the fill.
  std::vector<u32> changed() {
    // A store that happens to write 0x5A is not seen here.
    std::vector<u32> out;
    for (u32 i = 0; i < kSize; ++i)
      if (rt::read8(cpu(), kRecord + i) != 0x5A) out.push_back(i);
    return out;
  }
};

// Rounding to single comes before taking the bits. For kUnround this gives 0x3F800001; dropping
// the extra bits instead would give 0x3F800000.
u32 single_bits(f64 x) { return ppc::stfs_bits(ppc::frsp(x)); }

const f64 kUnround = 1.0 + 0.75 * 0x1p-23;  // rounds up to the next single

TEST(Sub21EcbSource, JointSourceFillsTheBlockAndTheDefaultBox) {
  // 0x7F sets every bit except 0x80, so the second run shows that the other bits do not bring in
  // the default boxes.
  for (u8 state : {u8(0x80), u8(0x7F)}) {
    SCOPED_TRACE(int(state));
    const bool unset = state & 0x80;
    Bench b(state);
    rt::Cpu& cpu = b.cpu();
    // Every argument register gets a value that names it, r4 holding 0x80500040 and r10 holding
    // 0x805000A0, so a swapped register shows in the stored word. r3 is then replaced by the
    // record.
    for (u32 r = 3; r <= 10; ++r) cpu.regs.gpr[r] = 0x80500000 + 0x10 * r;
    cpu.regs.gpr[3] = kRecord;
    // r3 to r10 carry the first eight integer arguments; by the PowerPC calling convention the
    // next one lies on the caller's stack at sp + 8.
    b.f.set_u32(testing::kStackTop + 8, 0x805000B0);  // the ninth argument
    // A back chain whose frame holds another word: the argument is not there.
    b.f.set_u32(testing::kStackTop, testing::kStackTop + 0x40);
    b.f.set_u32(testing::kStackTop + 0x48, 0xBAD0BAD0);
    cpu.regs.fpr[1].ps0 = kUnround;
    b.f.call(at::mpColl_SetECBSource_JObj);
    EXPECT_EQ(b.u32_at(0x00), 0x80500040u);
    EXPECT_EQ(b.u32_at(0x104), 1u);
    // r5 to r10 land in order at 0x108 to 0x11C, and the stack argument follows at 0x120.
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(b.u32_at(0x108 + 4 * i), 0x80500050u + 0x10 * i) << i;
    EXPECT_EQ(b.u32_at(0x120), 0x805000B0u);
    EXPECT_EQ(b.u32_at(0x124), 0x3F800001u);
    // Both minimum sizes start at 10.0.
    EXPECT_EQ(b.u32_at(0x128), 0x41200000u);
    EXPECT_EQ(b.u32_at(0x12C), 0x41200000u);
    EXPECT_EQ(rt::read16(cpu, kRecord + 0x36), 0xFFFF);
    EXPECT_EQ(b.u32_at(0x50), 0u);
    for (u32 block : kEcbBlocks)
      for (u32 i = 0; i < 8; ++i)
        EXPECT_EQ(b.u32_at(block + 4 * i), unset ? kDefaultEcb[i] : 0x5A5A5A5Au) << block << " " << i;
    if (!unset) {
      // After a load only the source, owner, facing and notify value change;
      // the state byte keeps what the bench planted.
      EXPECT_EQ(rt::read8(cpu, kRecord + 0x34), state);
      for (u32 o : b.changed())
        EXPECT_TRUE(o < 4 || o == 0x34 || (o >= 0x104 && o < 0x130) || o == 0x36 || o == 0x37 ||
                    (o >= 0x50 && o < 0x54))
            << o;
    }
  }
}

// This setter shares the words from 0x108 with the joint setter: four sizes and a zero at 0x118
// replace what was there, and the words from 0x11C up to 0x130 keep their old contents.
TEST(Sub21EcbSource, FixedSourceKeepsTheJointWordsBeyondItsSizes) {
  for (u8 state : {u8(0xFF), u8(0x00)}) {
    SCOPED_TRACE(int(state));
    const bool unset = state & 0x80;
    Bench b(state);
    rt::Cpu& cpu = b.cpu();
    cpu.regs.gpr[3] = kRecord;
    cpu.regs.gpr[4] = 0x80600000;
    // The values cover rounding up, an exact number, a magnitude too small for a single, which
    // becomes zero, and a NaN.
    const f64 args[4] = {kUnround, -2.5, 1e-50, std::numeric_limits<f64>::quiet_NaN()};
    for (u32 i = 0; i < 4; ++i) cpu.regs.fpr[1 + i].ps0 = args[i];
    b.f.call(at::mpColl_SetECBSource_Fixed);
    EXPECT_EQ(b.u32_at(0x00), 0x80600000u);
    EXPECT_EQ(b.u32_at(0x104), 2u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(b.u32_at(0x108 + 4 * i), single_bits(args[i])) << i;
    // A literal beside the computed expectation, so an error shared by the setter and single_bits
    // does not pass.
    EXPECT_EQ(b.u32_at(0x108), 0x3F800001u);
    EXPECT_EQ(b.u32_at(0x118), 0u);
    for (u32 o = 0x11C; o < 0x130; o += 4) EXPECT_EQ(b.u32_at(o), 0x5A5A5A5Au) << o;
    EXPECT_EQ(rt::read16(cpu, kRecord + 0x36), 0xFFFF);
    // The joint setter clears this word; the fixed one must leave it.
    EXPECT_EQ(b.u32_at(0x50), 0x5A5A5A5Au);
    for (u32 block : kEcbBlocks)
      for (u32 i = 0; i < 8; ++i)
        EXPECT_EQ(b.u32_at(block + 4 * i), unset ? kDefaultEcb[i] : 0x5A5A5A5Au) << block << " " << i;
  }
}

TEST(Sub21EcbSource, LedgeSnapAndFacingStores) {
  Bench b(0);
  rt::Cpu& cpu = b.cpu();
  cpu.regs.gpr[3] = kRecord;
  // Negative zero must keep its sign, and 3.0e39 is beyond the largest single, about 3.4e38.
  const f64 args[3] = {kUnround, -0.0, 3.0e39};
  for (u32 i = 0; i < 3; ++i) cpu.regs.fpr[1 + i].ps0 = args[i];
  const mem::WriteLog log = b.f.call(at::mpColl_SetLedgeSnap);
  // Comparing the full list also fixes the number of stores and their order, not just the final
  // values.
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{"80400054: 3F800001", "80400058: 80000000",
                                      fmt::format("8040005C: {:08X}", single_bits(3.0e39))}));
  struct Case {
    u32 r4;
    u16 stored;
  };
  // Only the low half of r4 is stored: 0x1234FFFF leaves 0xFFFF. The single logged store shows
  // that nothing else in the record is touched.
  for (const Case c : {Case{0xFFFFFFFF, 0xFFFF}, Case{0x00010001, 0x0001}, Case{0x1234FFFF, 0xFFFF}}) {
    cpu.regs.gpr[3] = kRecord;
    cpu.regs.gpr[4] = c.r4;
    const mem::WriteLog facing = b.f.call(at::mpCollSetFacingDir);
    EXPECT_EQ(facing.size(), 1u);
    EXPECT_EQ(rt::read16(cpu, kRecord + 0x36), c.stored) << std::hex << c.r4;
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
