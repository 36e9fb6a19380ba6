// The movement stepper on the port fixture: the number of substeps from the
// largest of the move and the box change, the fractions handed to the box
// interpolation, the calls of each substep in order, and the early stop.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the movement stepper against stubbed callees, with a fresh fixture for each table row. A
// row sets the last position, the wanted position and a box change. The stubs log their addresses
// in one shared list, and the two vector stubs do real arithmetic because the stepper moves the
// record with their results. Afterwards the call order, the interpolation fractions, the arguments
// and the final record are compared. Stubs and memory have to be in place before the single call,
// as the logs fill only while it runs.
const korv::testing::GuestCode& guest_code_sub21_stepper_calls();

namespace korv::game::sub21_tests {
namespace {

using testing::PortFixture;

namespace at {
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 mpCollCheckBounding = 0x80041DD0;
constexpr u32 mpCollInterpolateECB = 0x80042DB0;
constexpr u32 mpColl_80043754 = 0x80043754;
constexpr u32 mpColl_80046904 = 0x80046904;
constexpr u32 mpUncheckBounding = 0x80058AA0;
constexpr u32 mpColl_804D64AC = 0x804D64AC;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
constexpr u32 kFlags = 0x00001234;

f32 f32_of(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
void put(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

TEST(Sub21Stepper, SubstepsFractionsAndStop) {
  struct Case {
    const char* name;
    f32 dx, dy, dz;
    f32 right_x_change;  // ecb_target right x - ecb right x
    u8 state_on_entry;
    u32 stop_after;  // substep after which the callback sets stop_substeps (0: never)
    // Each fraction is one over the substeps still to go, which gives every substep an equal share
    // of the box change. A change of -13 needs three steps of at most 6: a third of the way, half
    // of the remaining two thirds, then all that is left. The quotients are formed in f32 and then
    // widened, because an f64 division would give different bits.
    std::vector<f64> fractions;
  };
  // Step length 6.
  const Case cases[] = {
      {"within one step; z does not count", 3.0f, -2.0f, 100.0f, 0, 0, 0, {1.0}},
      {"exactly one step length", -6.0f, 0, 0, 0, 0, 0, {1.0}},
      {"one and a half steps", 9.0f, 0, 0, 0, 0, 0, {f64(1.0f / 2.0f), 1.0}},
      {"box change drives the count", 1.0f, 0, 0, -13.0f, 0, 0, {f64(1.0f / 3.0f), f64(1.0f / 2.0f), 1.0}},
      {"stop after the first substep", 1.0f, 0, 0, -13.0f, 0, 1, {f64(1.0f / 3.0f)}},
      {"stop bit on entry is cleared first", 3.0f, 0, 0, 0, 0x04 | 0x81, 0, {1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    const auto& code = guest_code_sub21_stepper_calls();
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    f.set_f32(0x804D7FA4, 0.0f);        // Z
    f.set_f32(0x804D7FA8, 1.0f);        // U
    f.set_f32(0x804D7FD8, 6.0f);        // L
    f.set_u32(0x804D7FF0, 0x43300000);  // B
    f.set_u32(0x804D7FF4, 0x80000000);
    f.set_u32(at::mpColl_804D64AC, 0x99);
    f.set_f32(kRecord + 0x1C, 10.0f);  // last_position
    f.set_f32(kRecord + 0x20, 20.0f);
    f.set_f32(kRecord + 0x24, 30.0f);
    // The stepper starts again from last_position and walks towards this point, so a stopped run
    // ends short of it.
    f.set_f32(kRecord + 0x04, 10.0f + c.dx);  // position wanted
    f.set_f32(kRecord + 0x08, 20.0f + c.dy);
    f.set_f32(kRecord + 0x0C, 30.0f + c.dz);
    f.set_bytes(kRecord + 0x34, {c.state_on_entry});
    f.set_f32(kRecord + 0x94, c.right_x_change);  // ecb_target right x; ecb right x is 0
    std::vector<u32> order;
    std::vector<f64> fractions;
    u32 substeps = 0;
    f.stub(at::lbVector_Diff, [&](rt::Cpu& cpu) {
      order.push_back(at::lbVector_Diff);
      for (u32 i = 0; i < 3; ++i) {
        put(cpu, cpu.regs.gpr[5] + 4 * i, f32_of(cpu, cpu.regs.gpr[3] + 4 * i) - f32_of(cpu, cpu.regs.gpr[4] + 4 * i));
      }
    });
    f.stub(at::mpCollInterpolateECB, [&](rt::Cpu& cpu) {
      order.push_back(at::mpCollInterpolateECB);
      fractions.push_back(cpu.regs.fpr[1].ps0);
    });
    f.stub(at::lbVector_Add, [&](rt::Cpu& cpu) {
      order.push_back(at::lbVector_Add);
      for (u32 i = 0; i < 3; ++i) {
        put(cpu, cpu.regs.gpr[3] + 4 * i, f32_of(cpu, cpu.regs.gpr[3] + 4 * i) + f32_of(cpu, cpu.regs.gpr[4] + 4 * i));
      }
    });
    f.stub(at::mpCollCheckBounding, [&](rt::Cpu&) { order.push_back(at::mpCollCheckBounding); });
    // The count is raised before the comparison, so a stop_after of 0 never matches. The result
    // differs per substep, which lets the r3 check prove that the last callback's value is
    // returned.
    f.stub(at::mpColl_80046904, [&](rt::Cpu& cpu) {
      order.push_back(at::mpColl_80046904);
      ++substeps;
      if (substeps == c.stop_after) {
        rt::write8(cpu, kRecord + 0x34, u8(rt::read8(cpu, kRecord + 0x34) | 0x04));
      }
      cpu.regs.gpr[3] = 0x100 + substeps;
    });
    f.stub(at::mpUncheckBounding, [&](rt::Cpu&) { order.push_back(at::mpUncheckBounding); });
    f.cpu().regs.gpr[3] = at::mpColl_80046904 | 3;  // the low bits of the callback are dropped
    f.cpu().regs.gpr[4] = kRecord;
    f.cpu().regs.gpr[5] = kFlags;
    f.call(at::mpColl_80043754);

    EXPECT_EQ(fractions, c.fractions);
    const u32 n = u32(c.fractions.size());
    std::vector<u32> expected{at::lbVector_Diff};
    // The stopping row expects mpUncheckBounding as well: the stop bit ends the loop only after
    // the substep is complete.
    for (u32 i = 0; i < n; ++i) {
      for (u32 a : {at::mpCollInterpolateECB, at::lbVector_Add, at::mpCollCheckBounding, at::mpColl_80046904,
                    at::mpUncheckBounding}) {
        expected.push_back(a);
      }
    }
    EXPECT_EQ(order, expected);
    for (const auto& call : f.calls()) {
      if (call.target == at::mpCollCheckBounding || call.target == at::mpColl_80046904) {
        EXPECT_EQ(call.arg(3), kRecord);
        EXPECT_EQ(call.arg(4), kFlags);
      }
      if (call.target == at::mpCollInterpolateECB) {
        EXPECT_EQ(call.arg(3), kRecord);
      }
    }
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x100 + n);
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x38), 0x99u);
    // Bit 0x04 is masked out on both sides because the stepper and the callback change it. The
    // other bits must survive: 0x85 on entry still has to show 0x81.
    EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x34) & 0xFB, c.state_on_entry & 0xFB);
    if (c.stop_after == 0) {
      // The whole move was carried out in equal single-precision steps.
      const u32 steps = n;
      // The expected value is built by repeated f32 addition, since the comparison is exact and
      // one multiplication could round differently. A move of 9 in two steps gives 10, 14.5, 19.
      f32 x = 10.0f;
      const f32 step = steps == 1 ? c.dx : c.dx / f32(steps);
      for (u32 i = 0; i < steps; ++i) x = x + step;
      EXPECT_EQ(f32_of(f.cpu(), kRecord + 0x04), x);
      EXPECT_EQ(f32_of(f.cpu(), kRecord + 0x0C), 30.0f + c.dz);
    } else {
      EXPECT_EQ(f32_of(f.cpu(), kRecord + 0x04), 10.0f + c.dx / 3.0f);
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
