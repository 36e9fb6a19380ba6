// The part-animation slots' per-frame blend in lockstep against guest code
// written from its steps, in both floating-point modes: the weights from the
// step and the progress still missing, the clamp at the length, NaNs and
// signed zeros in the slot words.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Builds a fighter with five slots in guest memory, of which 0 and 3 run, and blends it at
// kSlotBlend for each pair of slot values in both floating-point modes. A case goes from the table
// into the slot words, then the bench runs the routine on the object in r3 and reports the
// mismatches. Every case gets a fresh bench, so no memory carries over. The floating-point mode
// does outlive the bench: it is set before each round of cases and put back to console semantics
// at the end.
const korv::testing::GuestCode& guest_code_sub25a_slot_blend();
const korv::testing::GuestCode& guest_code_sub25a_joint_blend_callees();

namespace korv::game::sub25a_slot_blend_lockstep_test {
namespace {

constexpr u32 kSlotBlend = 0x800707B0;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kDescs = 0x80631000;

// The three values go into words +4, +8 and +12 of a 20-byte slot record.
struct Slot {
  f32 length, progress, step;
};
struct Case {
  const char* name;
  Slot s0, s3;
};

TEST(Sub25aSlotBlendLockstep, WeightsClampAndCopies) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  constexpr f32 kInf = std::numeric_limits<f32>::infinity();
  // In the first row slot 0 has 10 - 2 = 8 missing for a step of 1, one in eight, while slot 3
  // would go from 9.5 to 10.5 and meets the clamp at 10. The tiny row sets values below the
  // smallest normal single against 1e38 + 3e38, which is too large for one.
  const std::vector<Case> cases = {
      {"one in eight, reached", {10.0f, 2.0f, 1.0f}, {10.0f, 9.5f, 1.0f}},
      {"tenths", {1.0f, 0.3f, 0.1f}, {0.7f, 0.1f, 0.2f}},
      {"zero length and step", {0.0f, 0.0f, 0.0f}, {-0.0f, -0.0f, 0.0f}},
      {"NaN length", {kNaN, 1.0f, 1.0f}, {1.0f, kNaN, 1.0f}},
      {"NaN step", {5.0f, 1.0f, kNaN}, {kInf, 1.0f, 1.0f}},
      {"negative step", {5.0f, 3.0f, -1.0f}, {5.0f, 4.0f, -9.0f}},
      {"tiny", {1e-38f, 1e-39f, 1e-40f}, {3e38f, 1e38f, 3e38f}},
  };
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.name));
      testing::LockstepBench b;
      b.load(guest_code_sub25a_slot_blend());
      b.load(guest_code_sub25a_joint_blend_callees());
      b.register_unit("vantor/ft/ftanim");
      rt::Cpu& cpu = b.cpu();
      rt::write32(cpu, kGObj + 0x2C, kFighter);
      rt::write32(cpu, kFighter + 0x5E8, kParts);
      rt::write32(cpu, kFighter + 0x10C, kKindData);
      rt::write32(cpu, kKindData + 0x1C, kDescs + 0x200);
      for (u32 s = 0; s < 5; ++s) {
        rt::write32(cpu, kDescs + 0x200 + 4 * s, kDescs + 0x40 * s);
        // Three listed parts per descriptor, counted up from its own number: slot 0 lists parts 0
        // to 2, slot 3 lists parts 3 to 5.
        rt::write16(cpu, kDescs + 0x40 * s + 2, 3);
        rt::write32(cpu, kDescs + 0x40 * s + 4, kDescs + 0x400 + 8 * s);
        for (u32 k = 0; k < 3; ++k) rt::write8(cpu, kDescs + 0x400 + 8 * s + k, u8(k + s));
        rt::write8(cpu, kFighter + 0x8B0 + 20 * s + 0x11, s == 0 || s == 3 ? u8(s) : 0xFF);
      }
      for (u32 p = 0; p < 8; ++p) {
        rt::write32(cpu, kParts + 16 * p, 0x80650000 + 0x100 * p);
        rt::write32(cpu, kParts + 16 * p + 4, 0x80660000 + 0x100 * p);
        // Bit 0x04 is off for parts 1, 4 and 7, so each running slot lists two parts with it and
        // one without.
        rt::write8(cpu, kParts + 16 * p + 8, p % 3 == 1 ? 0x40 : 0x44);
      }
      for (const auto& [s, v] : {std::pair{0u, c.s0}, std::pair{3u, c.s3}}) {
        const u32 at = kFighter + 0x8B0 + 20 * s;
        // Written as bit patterns so that NaNs and -0.0 reach guest memory unchanged.
        rt::write32(cpu, at + 4, std::bit_cast<u32>(v.length));
        rt::write32(cpu, at + 8, std::bit_cast<u32>(v.progress));
        rt::write32(cpu, at + 12, std::bit_cast<u32>(v.step));
      }
      rt::write32(cpu, 0x80700000, 0);
      cpu.regs.gpr[3] = kGObj;
      const auto r = b.check(kSlotBlend);
      // A run that compared nothing would have no mismatches either, and must not pass.
      EXPECT_GT(r.checks, 0u);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub25a_slot_blend_lockstep_test
