// The CPU units' typed guest-call adapters on the port fixture, called from a
// host function standing at a guest function of the unit: the registers each
// sets (and only those), the one stack word of the floor probe, and the
// results handed back as the guest left them.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/cpu_calls.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/fn_table.h"

namespace korv::game::cpu_call_adapters {
namespace {

namespace unit = tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01;

constexpr u32 kCaller = 0x800A6FC4;  // a function of the unit that calls through adapters
constexpr u32 kCheckFloor = 0x8004F008, kIslandOfLine = 0x8005AB54;

struct Results {
  u32 island = 0, floor = 0;
};
Results g_results;

void call_every_adapter(rt::Cpu& cpu) {
  g_results.island = unit::call_mpIsland_8005AB54(cpu, 0xFFFFFFFF);
  g_results.floor = unit::call_mpCheckFloor(cpu, 1.0 / 3.0, -2.0 / 3.0, 1e40, 7.000000001, 0x80640000, 0x80640010,
                                            0x80640020, 0x80640030);
}

TEST(CpuCallAdapters, RegistersStackWordAndResults) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
  rt::register_fn(f.cpu(), kCaller, call_every_adapter, rt::return_kind::none);
  const std::vector<u32> targets{kIslandOfLine, kCheckFloor};
  u32 pc = kCaller + 4;
  for (const u32 t : targets) {
    f.set_u32(pc, 0x48000001 | ((t - pc) & 0x03FFFFFC));
    pc += 4;
  }
  f.stub(kIslandOfLine, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80620100; });
  u32 stack_word = 1;
  f.stub(kCheckFloor, [&stack_word](rt::Cpu& c) {
    stack_word = rt::read32(c, c.regs.gpr[1] + 8);
    c.regs.gpr[3] = 0x80;
  });
  rt::Cpu& cpu = f.cpu();
  for (const u32 n : {4u, 5u, 6u, 7u, 8u, 9u, 10u}) cpu.regs.gpr[n] = 0x5555;
  cpu.regs.fpr[5] = {9.0, 9.0};
  f.set_u32(cpu.regs.gpr[1] + 8, 0xDEADBEEF);
  f.call(kCaller);

  ASSERT_EQ(f.calls().size(), targets.size());
  for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(f.calls()[i].target, targets[i]) << i;
  EXPECT_EQ(f.calls_to(kIslandOfLine).at(0).arg(3), 0xFFFFFFFFu);

  const testing::StubCall probe = f.calls_to(kCheckFloor).at(0);
  const u32 ints[] = {0x80640000, 0x80640010, 0x80640020, 0x80640030, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0};
  for (u32 n = 0; n < 8; ++n) EXPECT_EQ(probe.arg(n + 3), ints[n]) << "r" << n + 3;
  const f64 floats[] = {f64(f32(1.0 / 3.0)), f64(f32(-2.0 / 3.0)), std::numeric_limits<f64>::infinity(), 7.0, 0.0};
  for (u32 n = 0; n < 5; ++n) EXPECT_EQ(probe.farg(n + 1), floats[n]) << "f" << n + 1;
  EXPECT_EQ(stack_word, 0u);

  EXPECT_EQ(g_results.island, 0x80620100u);
  EXPECT_EQ(g_results.floor, 0x80u);
}

}  // namespace
}  // namespace korv::game::cpu_call_adapters
