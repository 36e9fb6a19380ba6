// The records grid's entry in lockstep against guest code written from its
// steps: the menu state, the archive list in registers and frame with the
// four parked words, the no-load path joining at the sorts, the screen's
// intro byte, the input process and its pass bits, the saved registers.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_diagram_entry_lockstep();

namespace korv::game::mn_diagram_entry_lockstep_test {
namespace {

constexpr u32 kInit = 0x802437E8;
constexpr u32 kGObj = 0x80580000, kProc = 0x80581100;

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
void create(rt::Cpu& c) { c.regs.gpr[3] = kGObj; }
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = kProc; }

struct EntryLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  EntryLockstep() {
    bench.load(guest_code_mn_diagram_entry_lockstep());
    bench.register_unit("vantor/mn/mndiagram");
    bench.register_port(0x803901F0, create, rk::r3);
    bench.register_port(0x8038FD54, setup_proc, rk::r3);
    for (const u32 a : {0x80016AF0u, 0x8023FA6Cu, 0x8023FC28u, 0x80243434u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(cpu(), 0x804D6BB8, 0x80900000);
    rt::write32(cpu(), 0x804D783C, 0x12345675);
    rt::write8(cpu(), 0x804A04F0, 0x9B);
    rt::write8(cpu(), 0x804A04F1, 0x11);
    rt::write16(cpu(), 0x804A04F2, 0x8281);
    rt::write8(cpu(), 0x804A0500, 9);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(EntryLockstep, LoadOrNotWithEitherIntro) {
  struct Case {
    const char* what;
    u32 load, intro;
  } cases[] = {
      {"from the main menu", 1, 1},
      {"back from another records screen", 0, 0},
      {"only the low bytes count", 0x300, 0x201},
      {"load without intro", 0xFF, 0x100},
  };
  for (const Case& c : cases) {
    rt::write8(cpu(), kProc + 13, 0xC3);
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x0E0E0000 + 0x101 * r;
    testing::expect_clean_check(bench, checked, c.what, kInit, {c.load, c.intro});
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram_entry_lockstep_test
