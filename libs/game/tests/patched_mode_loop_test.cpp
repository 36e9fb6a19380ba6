// The mode loop under Playback/Core/Scene/Boot to Playback Scene, in
// lockstep with its guest code: with the game's li r0, 40 the first mode is
// 40, with the code it is 14 and the playback mode's entry gets its OnLoad
// hook; the progressive-scan start passes the site by. The hook itself, an
// injected-code block, sets the minor scene to 3.
#include <gtest/gtest.h>

#include <map>

#include "game/patched/table.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_mode_loop();

namespace korv::game::patched_mode_loop {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kLoop = 0x801A4510, kSite = 0x801A45A0;
constexpr u32 kState = 0x80479D30, kModes = 0x803DACA4, kEntryOnLoad = 0x803DADAC, kReset = 0x8046B0F4;
constexpr u32 kCounters = 0x80780000;  // guest words the stand-ins count in, so that each side counts alike
constexpr u32 kOnInit = 0x80790000;
u32 g_dtv = 0, g_progressive = 0;

void all_modes(rt::Cpu& c) { c.regs.gpr[3] = kModes; }
void zero_bytes(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
void dtv(rt::Cpu& c) { c.regs.gpr[3] = g_dtv; }
void progressive(rt::Cpu& c) { c.regs.gpr[3] = g_progressive; }
void on_init(rt::Cpu& c) { rt::write32(c, kCounters + 4, rt::read32(c, kCounters + 4) + 1); }
// The first mode returns 5 with a reset pending; the second ends the test.
void run_mode(rt::Cpu& c) {
  const u32 n = rt::read32(c, kCounters);
  rt::write32(c, kCounters, n + 1);
  rt::write32(c, kCounters + 8 + 4 * n, c.regs.gpr[3]);
  if (n == 1) vozaz("the second mode");
  rt::write32(c, kReset, 1);
  c.regs.gpr[3] = 0x1205;
}

struct PatchedModeLoop : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 code() { return guest_code_patched_mode_loop().symbol("boot_to_playback_scene"); }
  PatchedModeLoop() {
    bench.load(guest_code_patched_mode_loop());
    const std::pair<u32, rt::HostFn> stand_ins[] = {{0x801A50AC, all_modes}, {0x8000C160, zero_bytes},
                                                    {0x803503A8, dtv},       {0x80349278, progressive},
                                                    {kOnInit, on_init},      {0x801A43A0, run_mode}};
    for (const auto& [addr, fn] : stand_ins) bench.register_port(addr, fn, rt::return_kind::r3);
    const patched::PatchedFunction& row = patched_fixture::row("gm_801A4510");
    bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    bench.add_inline_code(code(), code() + 56);
    // Three modes, the second without an OnInit, then the end of the table
    // (whose OnInit is not called).
    for (u32 m = 0; m < 4; ++m) {
      rt::write8(cpu(), kModes + 20 * m + 1, u8(m == 3 ? 45 : 10 + m));
      rt::write32(cpu(), kModes + 20 * m + 12, m == 1 ? 0 : kOnInit);
    }
  }
  // Runs the loop in lockstep up to its second mode.
  void run() {
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu(), kCounters + 4 * i, 0);
    rt::write32(cpu(), kEntryOnLoad, 0x11111111);
    EXPECT_EQ(fatal_text_of([&] { testing::expect_clean_check(bench, checked, "mode loop", kLoop, {}); }),
              "the second mode");
  }
};

TEST_F(PatchedModeLoop, TheFirstModeFollowsTheSite) {
  struct Case {
    const char* what;
    u32 dtv, buttons, progressive;
    bool patched;
    u32 first;
    bool hooked;
  };
  const Case cases[] = {
      {"the game's word", 0, 0, 0, false, 40, false},
      {"the code", 0, 0, 0, true, 14, true},
      {"the code, a digital output without progressive scan", 1, 0, 0, true, 14, true},
      {"the code, progressive scan asked by the buttons", 1, 0x200, 0, true, 39, false},
      {"the code, progressive scan set", 1, 0, 1, true, 39, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_dtv = c.dtv, g_progressive = c.progressive;
    rt::write16(cpu(), 0x804D6B30, u16(c.buttons));
    if (c.patched)
      patched_fixture::place_insert(cpu(), kSite, code(), 14);
    else
      rt::write32(cpu(), kSite, 0x38000028);
    run();
    EXPECT_EQ(rt::read32(cpu(), kCounters + 8), c.first);
    EXPECT_EQ(rt::read32(cpu(), kCounters + 4), 2u) << "two OnInits";
    EXPECT_EQ(rt::read32(cpu(), kEntryOnLoad), c.hooked ? code() + 0x1C : 0x11111111u);
    EXPECT_EQ(rt::read8(cpu(), kState), 5);
    EXPECT_EQ(rt::read8(cpu(), kState + 2), c.first);
    EXPECT_EQ(rt::read32(cpu(), kReset), 0u);
  }
}

TEST_F(PatchedModeLoop, TheHookSetsMinorScene3) {
  patched_fixture::place_insert(cpu(), kSite, code(), 14);
  const std::vector<u32> words =
      patched_fixture::code_words(guest_code_patched_mode_loop(), "boot_to_playback_scene", 14);
  EXPECT_EQ(patched::find_patched_version(kLoop, std::vector{patched_fixture::insert_code(kSite, words)}),
            &patched_fixture::row("gm_801A4510"));
  const std::vector<const patched::InjectedBlock*> blocks =
      patched::loaded_injected_blocks(std::vector{patched_fixture::insert_code(kSite, words)});
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_TRUE(patched::load_injected_block(cpu(), blocks, code() + 0x1C, false));
  rt::write32(cpu(), kState, 0x0E0102FF);
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "hook", code() + 0x1C, {}), 3u);
  EXPECT_EQ(rt::read32(cpu(), kState), 0x0E010203u) << "the minor scene alone";
  EXPECT_EQ(cpu().regs.gpr[4], kState);
  rt::write32(cpu(), kSite, 0x38000028);
  EXPECT_EQ(fatal_text_of([&] { rt::call_guest(cpu(), code() + 0x1C, testing::kReturnAddress); }),
            "code_801A45A0_1C__294b817c: unknown word 0x38000028 at 0x801a45a0");
}

}  // namespace
}  // namespace korv::game::patched_mode_loop
