// The records grid's redraw and screen build in lockstep against guest code
// written from their steps: the block-dispatched ports' call sites and
// return addresses, their saved registers, the record's stores, the mode
// forced with no names, the arrows at the counts' edges and the view bytes.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_diagram_screen_lockstep();

namespace korv::game::mn_diagram_screen_lockstep_test {
namespace {

constexpr u32 kRefresh = 0x80241730, kCreateScreen = 0x80243434;
constexpr u32 kOnFrame = 0x80241BF8;
constexpr u32 kAnswers = 0x80A00000;  // +0 GObjs made, +4 name count, +8 unlocked count
constexpr u32 kGObj = 0x80580000, kData = 0x80580100, kRules = 0x80581000, kProc = 0x80581100;
constexpr u32 kJoints = 0x80590000;

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
// Hands out objects 0x400 apart and keeps the running count in guest memory, so the third one is
// 0x80580800. A build case has to start with the count at 0 for its objects to begin at kGObj.
void create(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAnswers);
  rt::write32(c, kAnswers, n + 1);
  c.regs.gpr[3] = kGObj + 0x400 * n;
}
// Derives the joint from the argument still in r3: 0x80720010 comes back as 0x80820010, so a load
// from another table word gives another joint.
void load_joint(rt::Cpu& c) { c.regs.gpr[3] += 0x100000; }
void alloc(rt::Cpu& c) { c.regs.gpr[3] = kData; }
void rules(rt::Cpu& c) { c.regs.gpr[3] = kRules; }
void name_count(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void unlocked_count(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
// Does the one store a later step relies on: the record pointer from r6 lands at +0x2C of the
// object in r3.
void user_data(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); }
// Answers through the pointer in r4, not in r3; joint index 3 becomes 0x80590180.
void find_joint(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kJoints + 0x80 * c.regs.gpr[5]); }
// Picks one of two proc records by the callback in r4, so the flags at +13 of each can be checked
// apart.
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == kOnFrame ? kProc : kProc + 0x20; }

struct ScreenLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ScreenLockstep() {
    bench.load(guest_code_mn_diagram_screen_lockstep());
    bench.register_unit("vantor/mn/mndiagram");
    bench.register_port(0x803901F0, create, rk::r3);
    bench.register_port(0x80370E44, load_joint, rk::r3);
    bench.register_port(0x8037F1E4, alloc, rk::r3);
    bench.register_port(0x8015CC34, rules, rk::r3);
    bench.register_port(0x80237594, name_count, rk::r3);
    bench.register_port(0x8023FDD8, unlocked_count, rk::r3);
    bench.register_port(0x80390B68, user_data, rk::none);
    bench.register_port(0x80011E24, find_joint, rk::none);
    bench.register_port(0x8038FD54, setup_proc, rk::r3);
    // These callees leave registers and memory as they are. What counts for them is the call
    // itself.
    for (const u32 a : {0x80241668u, 0x8024227Cu, 0x802427B4u, 0x80242C0Cu, 0x80390A70u, 0x8039069Cu, 0x8036FB5Cu,
                        0x8036F8BCu, 0x80370928u, 0x803456A8u, 0x80388220u, 0x80371F9Cu, 0x80371D9Cu})
      bench.register_port(a, nothing, rk::none);
    rt::write8(cpu(), 0x804A04F0, 30);
    rt::write16(cpu(), 0x804A04F2, 0x8281);
    rt::write32(cpu(), 0x804D783C, 0x12345676);
    rt::write8(cpu(), 0x804D7849, 0x9C);
    rt::write32(cpu(), 0x803EE76C, 0x426E0000);  // 59.5
    rt::write32(cpu(), 0x804DBF84, 0x3EBD70A4);  // 0.37
    // Four different words, 0x80720000 to 0x80720030, so that mixing up two of them changes the
    // joints that come back.
    for (u32 w = 0; w < 4; ++w) rt::write32(cpu(), 0x804A0824 + 4 * w, 0x80720000 + 0x10 * w);
    rt::write32(cpu(), 0x804A0814, 0x80730000);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Gives each nonvolatile register its own value, r14 being 0x0E0E0E0E and r31 0x0E0E1F1F. A
  // register restored from another one's stack slot then shows.
  void saved_registers() {
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x0E0E0000 + 0x101 * r;
  }
};

TEST_F(ScreenLockstep, BuildByIntroModeAndCount) {
  struct Case {
    const char* what;
    u32 intro;
    u32 names, fighters;
    u8 rules_mode;
  } cases[] = {
      {"intro plays", 1, 3, 9, 1},
      {"intro flag's low byte 0", 0x100, 3, 9, 1},
      {"no names: fighters forced", 0, 0, 8, 1},
      {"fighters at 7", 0, 5, 7, 0},
      {"fighters at 10", 0, 5, 10, 0},
      {"fighters at 11", 0, 5, 11, 0},
      {"names at 8", 0, 8, 25, 1},
      {"names at 11", 0, 11, 2, 1},
      {"saved mode 2", 0, 11, 2, 2},
  };
  for (const Case& c : cases) {
    rt::write32(cpu(), kAnswers, 0);
    rt::write32(cpu(), kAnswers + 4, c.names);
    rt::write32(cpu(), kAnswers + 8, c.fighters);
    rt::write8(cpu(), kRules + 13, c.rules_mode);
    // Fills the record with 80 distinct bytes, 0x50 to 0x9F, so a byte the build does not store
    // keeps a value that can be recognised.
    for (u32 i = 0; i < 80; ++i) rt::write8(cpu(), kData + i, u8(0x50 + i));
    rt::write8(cpu(), kProc + 13, 0xFF);
    rt::write8(cpu(), kProc + 0x20 + 13, 0x0F);
    saved_registers();
    testing::expect_clean_check(bench, checked, c.what, kCreateScreen, {c.intro});
  }
}

TEST_F(ScreenLockstep, RedrawByMode) {
  // No build runs in this test, so the record is tied to the object by hand.
  rt::write32(cpu(), kGObj + 0x2C, kData);
  // Mode 0x80 has its sign bit set and tells a signed byte load from an unsigned one.
  for (const u8 mode : {0, 1, 2, 0x80}) {
    rt::write8(cpu(), kData + 0x44, mode);
    saved_registers();
    // Both view arguments carry bits above the low byte; cut to bytes they are 3 and 5.
    testing::expect_clean_check(bench, checked, "redraw", kRefresh, {kGObj, 0x0203, 0x8005});
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram_screen_lockstep_test
