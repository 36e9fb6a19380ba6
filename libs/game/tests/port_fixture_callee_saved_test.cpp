// The fixture's call stops a port that returns with a register its caller
// keeps (r14-r31, f14-f31) changed, naming the register; a port that puts
// each back, and a function whose guest code hands them on changed, pass. A
// stand-in may spoil the volatile registers only.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "game/testing/callee_saved.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/fn_table.h"
#include "rt/frame.h"
#include "testing/fatal_text.h"

namespace korv::game::testing {
namespace {

constexpr u32 kOSSetAlarm = 0x803439C8;
constexpr u32 kRun = 0x803480F8;
constexpr u32 kCallee = 0x80343AAC;  // OSCancelAlarm

// r3 kept in r31 and f1 in f31 across a call, saved in the frame.
void keeps(rt::Cpu& cpu, bool puts_r31_back, bool puts_f31_back) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  rt::write64(cpu, r.gpr[1] + 8, std::bit_cast<u64>(r.fpr[31].ps0));
  rt::write32(cpu, r.gpr[1] + 20, r.gpr[31]);
  r.gpr[31] = r.gpr[3];
  r.fpr[31].ps0 = r.fpr[1].ps0;
  rt::call_guest(cpu, kCallee, kOSSetAlarm + 32);
  if (puts_f31_back) r.fpr[31].ps0 = std::bit_cast<f64>(rt::read64(cpu, r.gpr[1] + 8));
  if (puts_r31_back) r.gpr[31] = rt::read32(cpu, r.gpr[1] + 20);
}
void puts_both_back(rt::Cpu& cpu) { keeps(cpu, true, true); }
void leaves_r31(rt::Cpu& cpu) { keeps(cpu, false, true); }
void leaves_both(rt::Cpu& cpu) { keeps(cpu, false, false); }

// A stand-in that spoils every volatile register, as any callee may.
void spoils_volatile(rt::Cpu& cpu) {
  for (const u32 n : {0u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) cpu.regs.gpr[n] = 0xDEAD0000 | n;
  for (u32 n = 0; n < 14; ++n) cpu.regs.fpr[n].ps0 = -1.0 - n;
}
// One that spoils r14 as well, which no guest callee does.
void spoils_r14(rt::Cpu& cpu) {
  spoils_volatile(cpu);
  cpu.regs.gpr[14] = 0xDEAD000E;
}

struct Case {
  const char* what;
  u32 addr;
  rt::HostFn port;
  const char* stop;  // null when the call returns
  void (*stand_in)(rt::Cpu&) = spoils_volatile;
};

TEST(PortFixtureCall, StopsAPortOrStandInThatReturnsWithARegisterItsCallerKeepsChanged) {
  const Case cases[] = {
      {"both put back", kOSSetAlarm, puts_both_back, nullptr},
      {"r31 left changed", kOSSetAlarm, leaves_r31,
       "OSSetAlarm returned with callee-saved registers changed: r31 at return: port leaves 0x80700000, entry "
       "0x8054a000"},
      {"r31 and f31 left changed", kOSSetAlarm, leaves_both,
       "OSSetAlarm returned with callee-saved registers changed: r31 at return: port leaves 0x80700000, entry "
       "0x8054a000; f31 at return: port leaves 0x3ff8000000000000, entry 0x4004000000000000"},
      // Its guest code comes back to its caller with r31 holding the address.
      {"a function that sets r31 for its caller", kRun, leaves_r31, nullptr},
      {"a stand-in that spoils r14", kOSSetAlarm, puts_both_back,
       "the stand-in of OSCancelAlarm changed callee-saved registers: r14 at return: stand-in leaves 0xdead000e, "
       "entry 0x5eed000e",
       spoils_r14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    f.stub(kCallee, c.stand_in);
    rt::register_fn(f.cpu(), c.addr, c.port, rt::return_kind::none);
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = 0x80700000;
    r.gpr[31] = 0x8054A000;
    r.fpr[1].ps0 = 1.5;
    r.fpr[31].ps0 = 2.5;
    if (c.stop) {
      EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(c.addr); }), c.stop);
    } else {
      f.call(c.addr);
      EXPECT_EQ(f.calls_to(kCallee).size(), 1u);
    }
  }
}

}  // namespace
}  // namespace korv::game::testing
