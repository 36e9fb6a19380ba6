// The costume change in lockstep against guest code written from its steps:
// both directions and both sites of the costume count, the wrap, the clash
// loop running round to the port's own costume, and a count of 0.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_css_costume_change_lockstep();

namespace korv::game::css_costume_change_lockstep {
namespace {

constexpr u32 kCostumeChange = 0x80260094;
constexpr u32 kRecord = 0x80480000;
constexpr u32 kPortState = 0x803F0DFC, kIcons = 0x803F0B24;

u32 g_costumes = 5;
// The count comes back with 0x200 set above the low byte, 0x205 for 5, so a caller that does not
// cut the result to a byte gets a wrong count.
void costume_count(rt::Cpu& c) { c.regs.gpr[3] = 0x200 | g_costumes; }
void nothing(rt::Cpu&) {}

struct CssCostumeChangeLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CssCostumeChangeLockstep() {
    bench.load(guest_code_css_costume_change_lockstep());
    bench.register_unit("vantor/mn/mncharsel");
    bench.register_port(0x80169238, costume_count, rt::return_kind::r3);
    bench.register_port(0x8025DB34, nothing, rt::return_kind::none);
    bench.register_port(0x80024030, nothing, rt::return_kind::none);
    rt::write32(cpu(), 0x804D6CB0, kRecord);
    for (u32 k = 0; k < 26; ++k) rt::write8(cpu(), kIcons + 28 * k + 1, 40 + k);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(CssCostumeChangeLockstep, StepsBothWays) {
  struct Case {
    u8 mode, slots, costumes;
    std::array<std::array<u8, 3>, 4> ports;  // slot type, icon, costume
    u32 port, buttons;
  };
  // The first two cases start at the ends of the range, costume 4 of 5 with 0x400 and costume 0
  // with 0x800, where the step has to wrap. In the third, costumes 1 and 2 are taken by ports on
  // the same icon.
  const Case cases[] = {
      {0, 4, 5, {{{0, 9, 4}, {0, 8, 0}, {3, 9, 0}, {0, 7, 0}}}, 0, 0x400},
      {0, 4, 5, {{{0, 9, 0}, {0, 8, 0}, {3, 9, 0}, {0, 7, 0}}}, 0, 0x800},
      {0, 4, 5, {{{0, 9, 0}, {0, 9, 1}, {0, 9, 2}, {0, 7, 0}}}, 0, 0x400},
      {0, 4, 5, {{{0, 9, 3}, {0, 9, 2}, {0, 9, 1}, {0, 9, 0}}}, 0, 0x800},
      {0, 4, 3, {{{0, 9, 0}, {0, 9, 1}, {0, 9, 2}, {0, 7, 0}}}, 0, 0xC00},  // round to its own
      {0, 4, 0, {{{0, 9, 3}, {0, 8, 0}, {0, 7, 0}, {0, 6, 0}}}, 0, 0x400},
      {0, 4, 0, {{{0, 9, 0}, {0, 8, 0}, {0, 7, 0}, {0, 6, 0}}}, 0, 0x800},
      {23, 1, 5, {{{0, 9, 0}, {0, 9, 1}, {0, 9, 2}, {0, 9, 3}}}, 0, 0x400},
      {5, 0, 5, {{{0, 9, 0}, {0, 9, 1}, {0, 9, 2}, {0, 9, 3}}}, 2, 0x800},
      {0, 4, 5, {{{0, 9, 0}, {0, 25, 1}, {0, 9, 2}, {0, 9, 3}}}, 1, 0x400},   // no character
      {0, 4, 5, {{{0, 9, 0}, {0, 9, 1}, {0, 9, 2}, {0, 9, 3}}}, 3, 0x100},   // no costume bit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases) << " mode " << int(c.mode) << " port " << c.port << " buttons " << c.buttons);
    g_costumes = c.costumes;
    rt::write8(cpu(), kRecord + 2, c.mode);
    rt::write8(cpu(), 0x804D6CF5, c.slots);
    for (u32 p = 0; p < 4; ++p) {
      rt::write8(cpu(), kPortState + 36 * p + 11, c.ports[p][0]);
      // The icon lies at 14 and the costume at 13, so the offsets do not follow the order in the
      // table.
      rt::write8(cpu(), kPortState + 36 * p + 14, c.ports[p][1]);
      rt::write8(cpu(), kPortState + 36 * p + 13, c.ports[p][2]);
      rt::write8(cpu(), kPortState + 36 * p + 15, 3);
    }
    testing::expect_clean_check(bench, checked, "costume change", kCostumeChange, {c.port, c.buttons});
  }
}

}  // namespace
}  // namespace korv::game::css_costume_change_lockstep
