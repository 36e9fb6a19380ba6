// The stage's call of the laser item's creation: the five words and the
// double reach the guest function unchanged, from the caller's numbered
// site, with no frame and no store of the adapter's own.
#include <gtest/gtest.h>

#include "game/shared/call_thunks.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp_bits.h"
#include "rt/fn_table.h"

namespace korv::game::laser_call_adapter_test {
namespace laser_call_adapter_test {
namespace {

constexpr u32 kCaller = 0x80205F30, kLaser = 0x802E7654;
constexpr u64 kNanWithPayload = 0x7FF0000000012345ull;

// Both guest sites of the stage routine, the second with its other joint,
// a mode of 1 and a negative zero.
void stage_caller(rt::Cpu& cpu) {
  call_it_802E7654(cpu, 0x80601000, 0x80602000, 0x80603000, 3, 0, ppc::double_of(kNanWithPayload), 0);
  call_it_802E7654(cpu, 0x80601000, 0x80604000, 0x80603000, 1, 0, -0.0, 1);
}

TEST(LaserCallAdapter, LoadsTheArgumentRegistersAndCallsFromTheNumberedSite) {
  testing::PortFixture f;
  f.stub(kLaser, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80605000; });
  rt::register_fn(f.cpu(), kCaller, stage_caller, rt::return_kind::none);
  item_smoke::plant(f, kCaller, {kLaser, 0x80000000, kLaser});
  f.cpu().regs.gpr[8] = 0x88888888;
  f.cpu().regs.fpr[2] = {2.5, -2.5};
  const mem::WriteLog writes = f.call(kCaller);

  const auto calls = f.calls_to(kLaser);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].arg(3), 0x80601000u);
  EXPECT_EQ(calls[0].arg(4), 0x80602000u);
  EXPECT_EQ(calls[0].arg(5), 0x80603000u);
  EXPECT_EQ(calls[0].arg(6), 3u);
  EXPECT_EQ(calls[0].arg(7), 0u);
  EXPECT_EQ(calls[0].arg(8), 0x88888888u) << "r8 is no argument";
  EXPECT_EQ(ppc::bits_of(calls[0].farg(1)), kNanWithPayload);
  EXPECT_EQ(ppc::bits_of(calls[0].f_ps1[0]), kNanWithPayload);
  EXPECT_EQ(calls[0].farg(2), 2.5) << "f2 is no argument";
  EXPECT_EQ(calls[0].f_ps1[1], -2.5);
  EXPECT_EQ(calls[1].arg(3), 0x80601000u);
  EXPECT_EQ(calls[1].arg(4), 0x80604000u);
  EXPECT_EQ(calls[1].arg(5), 0x80603000u);
  EXPECT_EQ(calls[1].arg(7), 0u);
  EXPECT_EQ(calls[1].arg(6), 1u);
  EXPECT_EQ(ppc::bits_of(calls[1].farg(1)), 0x8000000000000000ull);
  EXPECT_EQ(testing::return_offsets(f, kCaller, kLaser), (std::vector<u32>{4, 12}));
  for (const auto& c : calls) EXPECT_EQ(c.sp, testing::kStackTop) << "no frame of its own";
  EXPECT_TRUE(writes.empty()) << "no store of its own";
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80605000u) << "the results stay in the registers";
}

}  // namespace
}  // namespace laser_call_adapter_test
}  // namespace korv::game::laser_call_adapter_test
