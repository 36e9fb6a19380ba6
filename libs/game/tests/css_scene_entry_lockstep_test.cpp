// The character select scene entry in lockstep against guest code written
// from its steps at its guest blocks: the block-dispatched name count loop
// (none, some and all 120 names), both language variants and the human port
// byte of unusual record values.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_css_scene_entry_lockstep();

namespace korv::game::css_scene_entry_lockstep {
namespace {

constexpr u32 kOnEnter = 0x8026688C;
constexpr u32 kRecord = 0x80480000;

// what the stand-ins answer
u32 g_names = 0;
u32 g_japanese = 0;

void name_text(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < g_names ? 0x81000000 + 0x40 * c.regs.gpr[3] : 0; }
void is_japanese(rt::Cpu& c) { c.regs.gpr[3] = g_japanese; }
void load_archive(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x00600000; }  // a handle per file name
void public_address(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x24; }
void nothing(rt::Cpu&) {}

struct CssSceneEntryLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CssSceneEntryLockstep() {
    bench.load(guest_code_css_scene_entry_lockstep());
    bench.register_unit("vantor/mn/mncharsel");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(0x8023754C, name_text, r3);
    bench.register_port(0x8000AE58, is_japanese, r3);
    bench.register_port(0x80016BE0, load_archive, r3);
    bench.register_port(0x80380358, public_address, r3);
    for (u32 a : {0x8001C550u, 0x8001D164u, 0x80026F2Cu, 0x8002702Cu, 0x80027168u, 0x80027648u, 0x803A62A0u})
      bench.register_port(a, nothing, none);
    bench.register_port(0x802640A0, nothing, r3);  // the construction has lockstep tests of its own
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(CssSceneEntryLockstep, NameCountLanguagesAndHumanPort) {
  struct Case {
    u32 names, japanese;
    u16 port_plus_one;
  };
  const Case cases[] = {{0, 0, 1},    {1, 1, 4},      {57, 0, 0},     {119, 1, 0xFFFF},
                        {120, 0, 2},  {400, 1, 0x0103}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.names << " names, language " << c.japanese);
    g_names = c.names;
    g_japanese = c.japanese;
    rt::write16(cpu(), kRecord, c.port_plus_one);
    rt::write8(cpu(), 0x804D6CF4, 1);
    for (u32 i = 0; i < 4; ++i) rt::write8(cpu(), 0x803F0DFC + 36 * i + 9, 0x5A);
    testing::expect_clean_check(bench, checked, "scene entry", kOnEnter, {kRecord});
    EXPECT_EQ(rt::read8(cpu(), 0x804D6CF8), u8(std::min<u32>(c.names, 120) + 1));
    EXPECT_EQ(rt::read8(cpu(), 0x804D6CF0), u8(c.port_plus_one - 1));
  }
}

}  // namespace
}  // namespace korv::game::css_scene_entry_lockstep
