// __EXIProbe under Bootloader/EXISpoof, in lockstep with its guest code: with
// the game's settling test at 0x80346314 a newly seen device waits three
// tenths of a second, with the code's branch it counts at once; every other
// path is the same either way.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/cpu_host.h"
#include "testing/fatal_text.h"

// Probes a device channel with a simulated clock and status register, once with the game's
// conditional branch at the site and once with the unconditional one. Each case seeds the
// channel's state, its start time and the status, runs the probe in lockstep, and checks the
// answer, the stored start time, the cached word and any register write. The registers and the
// clock read globals, which have to be set before each run.
const korv::testing::GuestCode& guest_code_patched_exi_probe();

namespace korv::game::patched_exi_probe {
namespace {

constexpr u32 kProbe = 0x80346218, kSite = 0x80346314;
// Both words branch to the same target, 0x58 bytes on: the first only on greater or equal, the
// second unconditionally.
constexpr u32 kOwn = 0x40800058, kCode = 0x48000058;
constexpr u32 kEcb = 0x804A7C80, kProbeTimes = 0x800030C0;
constexpr u64 kTenth = 4050000;  // time-base ticks in a tenth of a second at 162 MHz

// The CPU takes ownership of the register handler, so the test passes values in and collects
// writes through these globals instead.
u32 g_status = 0;
u64 g_time = 0;
std::vector<std::pair<u32, u32>> g_writes;

struct StatusRegisters : rt::Mmio {
  u32 read(rt::Cpu&, u32, u32) override { return g_status; }
  void write(rt::Cpu&, u32 addr, u32, u32 value) override { g_writes.emplace_back(addr, value); }
};
void disable(rt::Cpu& c) { c.regs.gpr[3] = 1; }
void restore(rt::Cpu&) {}
void now(rt::Cpu& c) {
  c.regs.gpr[3] = u32(g_time >> 32);
  c.regs.gpr[4] = u32(g_time);
}
// Signed 64-bit division of r3:r4 by r5:r6, high word first, with the quotient returned in r3:r4.
void divide(rt::Cpu& c) {
  const i64 a = i64(u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]);
  const i64 b = i64(u64(c.regs.gpr[5]) << 32 | c.regs.gpr[6]);
  const u64 q = u64(a / b);
  c.regs.gpr[3] = u32(q >> 32);
  c.regs.gpr[4] = u32(q);
}

struct PatchedExiProbe : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  PatchedExiProbe() {
    bench.load(guest_code_patched_exi_probe());
    rt::set_mmio(cpu(), std::make_unique<StatusRegisters>());
    bench.register_port(0x80347364, disable, rt::return_kind::r3);
    bench.register_port(0x8034738C, restore, rt::return_kind::none);
    bench.register_port(0x8034C3F0, now, rt::return_kind::r3_r4);
    bench.register_port(0x80322A08, divide, rt::return_kind::r3_r4);
    const patched::PatchedFunction& row = patched_fixture::row("__EXIProbe");
    bench.register_port(row.guest_address, row.host, rt::return_kind::r3);
    rt::write32(cpu(), 0x800000F8, 162000000);
  }
};

TEST_F(PatchedExiProbe, ANewDeviceCountsAtOnceUnderTheCode) {
  const u64 t0 = 123 * kTenth + 5;
  // The start time in the form the probe stores it: 498150005 ticks / 40500 is 12300 ms, / 100 is
  // 123, and 1 more gives 124. The added 1 keeps a real time apart from 0, which stands for not
  // seen yet.
  const u32 tenths = u32(t0 / 40500 / 100) + 1;
  struct Case {
    const char* what;
    u32 channel, state, status, start;
    u64 time;
    u32 unpatched, patched, start_after;
  };
  // The game's test wants a difference of at least 3: 124 - 122 = 2 still waits and 124 - 121 = 3
  // passes. The difference is signed, so a start of 128 gives -4 and waits. Status bit 0x1000
  // means present, and 0x800 drops the old start time: a device not yet attached gets 124, an
  // attached one 0. Channel 2 answers 1 without touching its entry.
  const Case cases[] = {
      {"first seen on channel 1", 1, 0, 0x1000, 0, t0, 0, 1, tenths},
      {"seen 0.2 s ago", 0, 0, 0x1000, tenths - 2, t0, 0, 1, tenths - 2},
      {"seen 0.3 s ago", 0, 0, 0x1000, tenths - 3, t0, 1, 1, tenths - 3},
      {"a start in the future", 1, 0, 0x1000, tenths + 4, t0, 0, 1, tenths + 4},
      {"an insertion flag restarts the wait", 0, 0, 0x1800, tenths - 9, t0, 0, 1, tenths},
      {"no device", 1, 0, 0x0000, tenths - 9, t0, 0, 0, 0},
      {"attached and present", 0, 0x08, 0x1000, 77, t0, 1, 1, 77},
      {"attached, an insertion pending", 0, 0x08, 0x1800, 77, t0, 0, 0, 0},
      {"channel 2", 2, 0, 0, 55, t0, 1, 1, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const u32 word : {kOwn, kCode}) {
      SCOPED_TRACE(word == kOwn ? "the game's test" : "the code's branch");
      rt::write32(cpu(), kSite, word);
      rt::write32(cpu(), kEcb + 64 * c.channel + 12, c.state);
      rt::write32(cpu(), kEcb + 64 * c.channel + 32, 0x1234);
      rt::write32(cpu(), kProbeTimes + 4 * c.channel, c.start);
      g_status = c.status;
      g_time = c.time;
      g_writes.clear();
      EXPECT_EQ(testing::expect_clean_check(bench, checked, c.what, kProbe, {c.channel}),
                word == kOwn ? c.unpatched : c.patched);
      EXPECT_EQ(rt::read32(cpu(), kProbeTimes + 4 * c.channel), c.start_after);
      // The cached ID's time goes with a forgotten device.
      const bool forgotten = c.channel != 2 && ((c.status & 0x800) || !(c.status & 0x1000));
      EXPECT_EQ(rt::read32(cpu(), kEcb + 64 * c.channel + 32), forgotten ? 0u : 0x1234u);
      if (c.status & 0x800 && !c.state) {
        // Stops the test here when nothing was written, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(g_writes.empty());
        // The first write must set 0x800 and keep only the status bits in 0x7F5; a status of
        // 0x1800 therefore gives exactly 0x800.
        EXPECT_EQ(g_writes.front(), (std::pair<u32, u32>{0xCC006800 + 20 * c.channel, 0x800 | (c.status & 0x7F5)}));
      }
    }
  }
}

TEST_F(PatchedExiProbe, AnyOtherWordStops) {
  rt::write32(cpu(), kSite, 0x41800058);
  // Not attached, no start time and a present device: this is the path that runs into the site.
  rt::write32(cpu(), kEcb + 12, 0);
  rt::write32(cpu(), kProbeTimes, 0);
  g_status = 0x1000;
  cpu().regs.gpr[3] = 0;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { rt::call_guest(cpu(), kProbe, testing::kReturnAddress); }),
            "__EXIProbe: unknown word 0x41800058 at 0x80346314");
}

}  // namespace
}  // namespace korv::game::patched_exi_probe
