// The five grounded situation drivers in lockstep against guest code written
// from their steps, in both floating-point modes, with logging stand-ins for
// their callees: the kept bottom point (also when the bit appears only after
// the load), the loader by source, the hand-over of the contact flags, the
// tiny-box test against the guest's step length, and the pass result.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Runs each driver against its guest code for every case in both floating-point modes, on a new
// bench each time, and requires equal results, a full callee log and a pass result in r3. A second
// test leaves the guest code out and stubs the callees on the port fixture, to pin down the return
// address the driver leaves for each call. Both tests share the record address, the driver list
// and the callee list.
const korv::testing::GuestCode& guest_code_sub21_collision_step();

namespace korv::game::sub22_tests {
namespace {

constexpr u32 kRecord = 0x80400000;
constexpr u32 kLog = 0x80510000;
constexpr u32 kStepLength = 0x804D7FD8;
// Six callees but five calls per run: the second and third are alternatives, chosen by the source
// word at +0x104.
constexpr u32 kCallees[] = {0x80041C8C, 0x80042384, 0x800424DC, 0x8004293C, 0x80043324, 0x80043754};
constexpr u32 kDrivers[] = {0x8004B108, 0x8004B2DC, 0x8004B4B0, 0x8004B5C4, 0x8004C750};

TEST(Sub22GroundedDriverLockstep, MatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    u32 source, control, loader_sets;
    f32 k, top, bottom, right, left;
  };
  // In the rounding case the exact height is 6 + 2^-21 - 2^-26, which needs more bits than a
  // single holds. Rounded to single it goes back to 6 + 2^-21, still above the step length of 6.
  const Case cases[] = {
      {"joints, nothing kept, tiny", 1, 0x00, 0x00, 6.0f, 5.0f, 0.0f, 2.0f, 2.0f},
      {"fixed, bottom kept", 2, 0x10, 0x00, 6.0f, 5.0f, 0.0f, 2.0f, 2.0f},
      {"bit appears after the load", 0, 0x00, 0x10, 6.0f, 5.0f, 0.0f, 2.0f, 2.0f},
      {"height exactly K", 7, 0x31, 0x00, 6.0f, 6.0f, 0.0f, 2.0f, 2.0f},
      {"a step length of 5.5 read from memory", 2, 0x00, 0x00, 5.5f, 5.75f, 0.0f, 2.0f, 2.0f},
      {"sides far apart in y", 1, 0x00, 0x00, 6.0f, 5.0f, 0.0f, 8.0f, 2.0f},
      {"NaN height", 1, 0x00, 0x00, 6.0f, nan, 0.0f, 2.0f, 2.0f},
      {"NaN side", 1, 0x00, 0x00, 6.0f, 5.0f, 0.0f, nan, 2.0f},
      {"rounding of the difference", 1, 0x10, 0x10, 6.0f, 6.0000005f, 0x1p-26f, 2.0f, 2.0f},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const u32 driver : kDrivers) {
      for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("mode {} driver {:#x}: {}", int(mode), driver, c.name));
        game::testing::LockstepBench b;
        b.load(guest_code_sub21_collision_step());
        b.register_unit("vantor/mp/mpcoll");
        rt::Cpu& cpu = b.cpu();
        for (const u32 callee : kCallees) rt::unregister_fn(cpu, callee);
        // The first log word points at the next free entry. Entries start at +0x10 and take 16
        // bytes, so five calls leave the pointer at kLog + 0x60.
        rt::write32(cpu, kLog, kLog + 0x10);
        rt::write32(cpu, kLog + 4, c.loader_sets);
        rt::write32(cpu, kStepLength, std::bit_cast<u32>(c.k));
        // The low mantissa bits are set so that a value changed by rounding on its way through a
        // register would not compare equal.
        rt::write32(cpu, kRecord + 0x8C, 0x3FC00001);  // kept bit for bit
        rt::write32(cpu, kRecord + 0x90, 0xBF800003);
        rt::write32(cpu, kRecord + 0xA8, std::bit_cast<u32>(c.top));
        rt::write32(cpu, kRecord + 0xB0, std::bit_cast<u32>(c.bottom));
        rt::write32(cpu, kRecord + 0xB8, std::bit_cast<u32>(c.right));
        rt::write32(cpu, kRecord + 0xC0, std::bit_cast<u32>(c.left));
        rt::write32(cpu, kRecord + 0x104, c.source);
        rt::write32(cpu, kRecord + 0x130, c.control);
        rt::write32(cpu, kRecord + 0x134, 0x00C0FFEE);
        rt::write32(cpu, kRecord + 0x138, 0x11111111);
        rt::write32(cpu, 0x804D649C, 0x77);
        cpu.regs.gpr[3] = kRecord;
        cpu.regs.gpr[30] = 0x30303030;
        cpu.regs.gpr[31] = 0x31313131;
        cpu.regs.fpr[30].ps0 = 2.75;  // the caller's values, stored when the bit appears late
        cpu.regs.fpr[30].ps1 = 2.75;
        cpu.regs.fpr[31].ps0 = -0.125;
        cpu.regs.fpr[31].ps1 = -0.125;
        const auto r = b.check(driver);
        // Without this, a run that compared nothing would pass with an empty mismatch list.
        EXPECT_GT(r.checks, 0u);
        EXPECT_EQ(r.uninitialized, 0u);
        EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
        // Five callees logged, and the pass result returned.
        EXPECT_EQ(rt::read32(cpu, kLog), kLog + 0x10 + 5 * 16);
        // The low byte is left open; anything from 0x100 to 0x1FF passes.
        EXPECT_EQ(cpu.regs.gpr[3] & 0xFFFFFF00, 0x100u);
      }
    }
  }
  // The mode is set without a Cpu argument and outlives the benches, so it is put back after the
  // loop.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub22GroundedDriverLockstep, ReturnAddressesAreTheNextBlocks) {
  for (const u32 driver : kDrivers) {
    for (const u32 source : {1u, 2u}) {
      SCOPED_TRACE(fmt::format("driver {:#x} source {}", driver, source));
      game::testing::PortFixture f;
      f.register_unit("vantor/mp/mpcoll");
      for (const u32 callee : kCallees) f.stub(callee);
      f.set_u32(kRecord + 0x104, source);
      f.cpu().regs.gpr[3] = kRecord;
      f.call(driver);
      std::vector<u32> lrs;
      for (const auto& call : f.calls()) lrs.push_back(call.lr - driver);
      // Offsets count from the driver's entry and name the instruction after the call: 0x24
      // belongs to a call at 0x20. All five drivers must share this layout, and only the loader's
      // offset depends on the source.
      EXPECT_EQ(lrs, (std::vector<u32>{0x24, source == 1 ? 0x50u : 0x5Cu, 0x78, 0xDC, 0xF0}));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
