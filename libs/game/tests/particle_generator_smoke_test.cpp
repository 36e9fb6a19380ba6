// A generator made from a bank descriptor, run by one frame's pass: it is
// allocated and listed, its line shape emits the particles its accumulator
// holds, and it dies when its life runs out.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::particle_generator_smoke_test {
namespace {

constexpr u32 kRecord = 0x80600000;
constexpr u32 kDescriptor = 0x80610000;
constexpr u32 kDescriptorTable = 0x80611000;
constexpr u32 kTexGroups = 0x80612000;
constexpr u32 kSetupTable = 0x8040C2D8;
constexpr u32 kShapeTable = 0x8040C280;
constexpr u32 kBank = 3;

constexpr u32 kObjAlloc = 0x8037ABC8, kObjFree = 0x8037AD20, kMemset = 0x80003100, kRandf = 0x80380528;
constexpr u32 kIdentity = 0x803421A4, kMultVec = 0x80342AA8, kParticle = 0x80398F0C, kParticleRelease = 0x8039D0A0;

struct GeneratorSmoke : ::testing::Test {
  testing::PortFixture f;

  void SetUp() override {
    f.register_unit("tulcore/baselib/generator");
    f.set_f32(0x804DE9A8, 0.0f);
    f.set_f32(0x804DE9AC, 1.0f);
    f.set_f32(0x804DE9C0, 1000.0f);
    f.set_f32(0x804DEA08, 1.0f);
    f.set_f64(0x804DE9B0, 0.5);
    f.set_f64(0x804DE9B8, 3.0);
    // The record made next is expected to get id 256, so numbering after 0xFFFF resumes at 0x100
    // instead of wrapping to 0.
    f.set_u16(0x804D6368, 0xFFFF);
    // There is one record address, so a test can have only one generator alive at a time; a second
    // creation would overwrite the first.
    f.stub(kObjAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRecord; });
    f.stub(kMemset, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < cpu.regs.gpr[5]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, u8(cpu.regs.gpr[4]));
    });
    // Half of the range makes the emission point predictable: 0.5 of a line along x = 2.0 is x =
    // 1.0.
    f.stub(kRandf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kIdentity, [](rt::Cpu& cpu) {
      // In a row-major matrix of three rows by four columns, the diagonal words are 0, 5 and 10,
      // the multiples of 5; 0x3F800000 is 1.0f.
      for (u32 i = 0; i < 12; ++i) rt::write32(cpu, cpu.regs.gpr[3] + 4 * i, i % 5 == 0 ? 0x3F800000 : 0);
    });
    f.stub(kMultVec, [](rt::Cpu& cpu) {  // the identity frame
      for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, cpu.regs.gpr[5] + i, rt::read32(cpu, cpu.regs.gpr[4] + i));
    });
    f.stub(kParticle);
    f.stub(kObjFree);
    f.stub(kParticleRelease);
    // Bank 3, entry 0: a line along (2, 0, 0), rate 0 (so the accumulator starts at 0), life 1.
    f.set_u32(0x804D0D58 + 4 * kBank, 1);
    f.set_u32(0x804D0E5C + 4 * kBank, kDescriptorTable);
    f.set_u32(kDescriptorTable, kDescriptor);
    f.set_u32(0x804D0B50 + 4 * kBank, kTexGroups);
    f.set_u16(kDescriptor + 0x00, 1);
    f.set_u16(kDescriptor + 0x04, 1);
    f.set_u32(kDescriptor + 0x08, 0x100);
    f.set_f32(kDescriptor + 0x14, 0.25f);
    f.set_f32(kDescriptor + 0x28, 0.0f);
    f.set_f32(kDescriptor + 0x30, 2.0f);
    // Both tables hold one function address per kind. Only slot 1 is filled, so another kind in
    // the descriptor would find no function set up here.
    f.set_u32(kSetupTable + 4, 0x8039F314);
    f.set_u32(kShapeTable + 4, 0x8039E58C);
  }
};

TEST_F(GeneratorSmoke, CreationListsTheRecordWithTheNextIdAndItsShape) {
  f.cpu().regs.gpr[3] = 2;
  f.cpu().regs.gpr[4] = kBank;
  f.cpu().regs.gpr[5] = 0;
  f.call(0x8039F05C);
  EXPECT_EQ(f.cpu().regs.gpr[3], kRecord);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D78FC), kRecord);
  EXPECT_EQ(rt::read16(f.cpu(), kRecord + 0x1C), 256u);
  EXPECT_EQ(rt::read16(f.cpu(), 0x804D78E0), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x19), 2u);
  // The record points into the descriptor itself, just past its 0x3C-byte head, so the descriptor
  // has to stay in place while the generator lives.
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x20), kDescriptor + 0x3C);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x60), 0x40000000u);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x0C), 0x3F800000u);  // rule of kind flag 0x100, rate not below 0
}

TEST_F(GeneratorSmoke, OnePassEmitsWhatTheAccumulatorHoldsAndKillsTheGenerator) {
  f.cpu().regs.gpr[3] = 0;
  f.cpu().regs.gpr[4] = kBank;
  f.cpu().regs.gpr[5] = 0;
  f.call(0x8039F05C);
  // 2.5 replaces the value creation left: the pass emits the whole part, 2 particles, and keeps
  // 0.5, which is the 0x3F000000 checked below.
  f.set_f32(kRecord + 0x0C, 2.5f);
  // The creation call returned the record's address in r3, so the pass's argument has to be set
  // again.
  f.cpu().regs.gpr[3] = 0;
  f.call(0x8039EE24);
  const auto particles = f.calls_to(kParticle);
  ASSERT_EQ(particles.size(), 2u);
  EXPECT_EQ(particles[0].arg(10), kRecord);
  EXPECT_EQ(particles[0].farg(1), 1.0);   // half the line
  EXPECT_EQ(particles[0].farg(4), 0.25);  // the velocity vector
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x0C), 0x3F000000u);
  EXPECT_EQ(f.calls_to(kObjFree).size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D78FC), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), 0x804D78E0), 0u);
}

}  // namespace
}  // namespace korv::game::particle_generator_smoke_test
