// The point probe on the port fixture: the probe record in the frame, the
// start and current positions, the small-ECB test, the calls of the step in
// order and the result taken from the squeezed flag alone.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub22_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
constexpr u32 mpCollPrev = 0x80041C8C;
constexpr u32 mpColl_80041EE4 = 0x80041EE4;
constexpr u32 mpColl_SetECBSource_Fixed = 0x8004220C;
constexpr u32 mpColl_LoadECB = 0x80042D24;
constexpr u32 mpCollEnd = 0x80043324;
constexpr u32 mpColl_80043754 = 0x80043754;
constexpr u32 mpColl_80046904 = 0x80046904;
constexpr u32 mpColl_8004D024 = 0x8004D024;
constexpr u32 mpColl_IsEcbTiny = 0x804D649C;
}  // namespace at

constexpr u32 kPoint = 0x80410000;
// The probe record is a local of the function, 12 bytes into its 432-byte frame. The test still
// reads it after the return, so nothing may write to that stack memory in between.
constexpr u32 kProbe = kStackTop - 432 + 12;
constexpr u32 kBoxSize = 0x804D7FB0;
constexpr u32 kDrop = 0x804D8010;
constexpr u32 kSubStep = 0x804D7FD8;

TEST(Sub22PointProbe, RunsOneStepOnAProbeRecord) {
  struct Case {
    const char* name;
    f32 top_y, bottom_y, right_y, left_y;
    u32 pass_result;
    bool squeezed;
    u32 tiny, result;
  };
  // The boxes are laid out around the 1.5 stored at kSubStep. Height 2.0 is too tall even with
  // level sides, while height 1.0 is short enough and the sides, 5.0 apart, decide. A zeroed box
  // passes both tests. The result column follows squeezed, and pass_result says the opposite in
  // the first two rows.
  const Case cases[] = {
      {"cleared box is tiny, squeezed", 0, 0, 0, 0, 0, true, 1, 1},
      {"tall box, not squeezed though the pass says 1", 2.0f, 0, 1.0f, 1.0f, 1, false, 0, 0},
      {"short but wide box", 1.0f, 0, 5.0f, 0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    f.set_u32(kPoint + 0, 0x3F8CCCCD);  // 1.1
    f.set_f32(kPoint + 4, 2.0f);
    f.set_u32(kPoint + 8, 0x00000003);  // a denormal z keeps its bits both ways
    f.set_f32(kBoxSize, 7.25f);
    f.set_f32(kDrop, 0.1f);
    f.set_f32(kSubStep, 1.5f);
    // Neither 0 nor 1, so both outcomes need a real store.
    f.set_u32(at::mpColl_IsEcbTiny, 0x55);
    std::vector<u32> order;
    // Sampled inside the stubs, because later steps can change these fields before the function
    // returns.
    u8 flag_at_source = 0;
    u32 control_at_load = 0, flags_at_pass = 0, prev_flags_at_pass = 0;
    f.stub(at::mpColl_80041EE4, [&](rt::Cpu& cpu) {
      order.push_back(at::mpColl_80041EE4);
      // With all bits set here, the 0x87 expected at the next stub means that exactly the 0x78
      // bits were cleared between the two calls.
      rt::write8(cpu, cpu.regs.gpr[3] + 0x34, 0xFF);
      rt::write32(cpu, cpu.regs.gpr[3] + 0x134, 0xABCD);
      // Starting from 1, the 0x21 expected at the box load means that bit 0x20 was added and bit
      // 0x01 left alone.
      rt::write32(cpu, cpu.regs.gpr[3] + 0x130, 0x1);
    });
    f.stub(at::mpColl_SetECBSource_Fixed, [&](rt::Cpu& cpu) {
      order.push_back(at::mpColl_SetECBSource_Fixed);
      flag_at_source = rt::read8(cpu, cpu.regs.gpr[3] + 0x34);
    });
    f.stub(at::mpCollPrev, [&](rt::Cpu&) { order.push_back(at::mpCollPrev); });
    f.stub(at::mpColl_LoadECB, [&](rt::Cpu& cpu) {
      order.push_back(at::mpColl_LoadECB);
      const u32 r = cpu.regs.gpr[3];
      control_at_load = rt::read32(cpu, r + 0x130);
      rt::write32(cpu, r + 0xA8, std::bit_cast<u32>(c.top_y));
      rt::write32(cpu, r + 0xB0, std::bit_cast<u32>(c.bottom_y));
      rt::write32(cpu, r + 0xB8, std::bit_cast<u32>(c.right_y));
      rt::write32(cpu, r + 0xC0, std::bit_cast<u32>(c.left_y));
    });
    f.stub(at::mpColl_80043754, [&](rt::Cpu& cpu) {
      order.push_back(at::mpColl_80043754);
      flags_at_pass = rt::read32(cpu, cpu.regs.gpr[4] + 0x134);
      prev_flags_at_pass = rt::read32(cpu, cpu.regs.gpr[4] + 0x138);
      cpu.regs.gpr[3] = c.pass_result;
    });
    f.stub(at::mpCollEnd, [&](rt::Cpu& cpu) {
      order.push_back(at::mpCollEnd);
      const u32 flag = cpu.regs.gpr[3] + 0x34;
      // Bit 0x02 is the squeezed flag. The 0xFF fill leaves it set, so a case without squeezing
      // has to clear it, as in 0x87 to 0x85.
      rt::write8(cpu, flag, u8(c.squeezed ? rt::read8(cpu, flag) | 0x02 : rt::read8(cpu, flag) & ~0x02));
    });
    f.cpu().regs.gpr[3] = kPoint;
    // Marker values in two registers that the calling convention obliges the function to preserve.
    f.cpu().regs.gpr[30] = 0x30303030;
    f.cpu().regs.gpr[31] = 0x31313131;
    f.call(at::mpColl_8004D024);

    EXPECT_EQ(order, (std::vector<u32>{at::mpColl_80041EE4, at::mpColl_SetECBSource_Fixed, at::mpCollPrev,
                                       at::mpColl_LoadECB, at::mpColl_80043754, at::mpCollEnd}));
    for (const auto& call : f.calls()) {
      if (call.target == at::mpColl_80043754) {
        EXPECT_EQ(call.arg(3), at::mpColl_80046904);
        EXPECT_EQ(call.arg(4), kProbe);
        EXPECT_EQ(call.arg(5), 0u);
      } else if (call.target == at::mpCollEnd) {
        EXPECT_EQ(call.arg(3), kProbe);
        EXPECT_EQ(call.arg(4), c.pass_result);
        EXPECT_EQ(call.arg(5), 1u);
      } else {
        EXPECT_EQ(call.arg(3), kProbe);
      }
    }
    const auto source = f.calls_to(at::mpColl_SetECBSource_Fixed);
    ASSERT_EQ(source.size(), 1u);
    EXPECT_EQ(source[0].arg(4), 0u);
    for (u32 n = 1; n <= 4; ++n) EXPECT_EQ(source[0].farg(n), 7.25) << "f" << n;
    EXPECT_EQ(flag_at_source, 0x87);
    EXPECT_EQ(control_at_load, 0x21u);
    EXPECT_EQ(flags_at_pass, 0u);
    // The contact word has moved from 0x134 to 0x138, and 0x134 was cleared, before the step runs.
    EXPECT_EQ(prev_flags_at_pass, 0xABCDu);
    // Positions are compared as bits, so a z flushed to zero is caught. The words from 0x04 hold
    // the point unchanged; those from 0x1C hold the same x and z, with y raised by the 0.1 stored
    // at kDrop.
    EXPECT_EQ(rt::read32(f.cpu(), kProbe + 0x04), 0x3F8CCCCDu);
    EXPECT_EQ(rt::read32(f.cpu(), kProbe + 0x08), 0x40000000u);
    EXPECT_EQ(rt::read32(f.cpu(), kProbe + 0x0C), 0x00000003u);
    EXPECT_EQ(rt::read32(f.cpu(), kProbe + 0x1C), 0x3F8CCCCDu);
    EXPECT_EQ(rt::read32(f.cpu(), kProbe + 0x20), std::bit_cast<u32>(0.1f + 2.0f));
    EXPECT_EQ(rt::read32(f.cpu(), kProbe + 0x24), 0x00000003u);
    EXPECT_EQ(rt::read32(f.cpu(), at::mpColl_IsEcbTiny), c.tiny);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(f.cpu().regs.gpr[30], 0x30303030u);
    EXPECT_EQ(f.cpu().regs.gpr[31], 0x31313131u);
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
