// The game's main under Bootloader/AddHeap, in lockstep with its guest code:
// with the game's li r4, 4 at 0x8015FF60 and with the code's li r4, 6 the
// engine is told 4 or 6 OS heaps and nothing else changes; any other word
// stops the run.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_shell_main_bench.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/call.h"
#include "testing/fatal_text.h"

namespace korv::game::patched_boot_main {
namespace {

using gm_shell_main_bench::MainLockstep;

std::vector<std::pair<u32, u32>> g_parameters;
void set_init_parameter(rt::Cpu& c) { g_parameters.emplace_back(c.regs.gpr[3], c.regs.gpr[4]); }

struct PatchedBootMain : MainLockstep {
  PatchedBootMain() {
    const patched::PatchedFunction& row = patched_fixture::row("main");
    bench.register_port(row.guest_address, row.host, rt::return_kind::r3);
    bench.register_port(0x803756F8, set_init_parameter, rt::return_kind::none);
    g_parameters.clear();
  }
};

TEST_F(PatchedBootMain, TheHeapCountFollowsTheSite) {
  struct Case {
    const char* what;
    u32 word, heaps, mem_size;
  };
  const Case cases[] = {
      {"the game's word", 0x38800004, 4, 0x01800000},
      {"AddHeap", 0x38800006, 6, 0x01800000},
      {"AddHeap on a 48 MiB console", 0x38800006, 6, 0x03000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set(gm_shell_main_bench::kMemSize, c.mem_size);
    rt::write32(bench.cpu(), 0x8015FF60, c.word);
    g_parameters.clear();
    EXPECT_EQ(testing::expect_clean_check(bench, counts, c.what, gm_shell_main_bench::kMain, {}), 0x55u);
    // Both sides of the check set the same four parameters.
    const std::vector<std::pair<u32, u32>> once = {{1, 2}, {4, 0x80401168}, {0, 0x40000}, {2, c.heaps}};
    std::vector<std::pair<u32, u32>> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(g_parameters, twice);
  }
}

TEST_F(PatchedBootMain, AnyOtherWordStops) {
  rt::write32(bench.cpu(), 0x8015FF60, 0x38800005);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { rt::call_guest(bench.cpu(), 0x8015FEB4, testing::kReturnAddress); }),
            "main: unknown word 0x38800005 at 0x8015ff60");
}

}  // namespace
}  // namespace korv::game::patched_boot_main
