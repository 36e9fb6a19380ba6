// The state callbacks of the red shell, the party ball and the barrel that
// only return (or return 0), each at its own guest address: no call, no
// store, no frame, and every register but the result as the caller left it.
#include <gtest/gtest.h>

#include <bit>

#include "game/testing/port_fixture.h"

namespace korv::game::item_red_shell_party_ball_barrel_empty_callbacks_test {
namespace item_red_shell_party_ball_barrel_empty_callbacks_test {
namespace {

// Calls each listed callback on a fresh fixture with its registers filled with recognisable
// values, then compares them with a copy taken just before the call. The write log and the call
// log must both be empty. A callback that returns a result must leave zero in r3; for the others
// r3 has to survive like the rest.
struct Callback {
  const char* unit;
  const char* name;
  u32 address;
  bool returns_zero;
};

// In this table the animation and collision callbacks return 0, and the physics callbacks return
// nothing.
constexpr Callback kCallbacks[] = {
    {"vantor/it/kinds/itrshell", "resting animation", 0x8028D6C0, true},
    {"vantor/it/kinds/itrshell", "resting physics", 0x8028D6C8, false},
    {"vantor/it/kinds/itrshell", "falling animation", 0x8028D818, true},
    {"vantor/it/kinds/itrshell", "held animation", 0x8028D8D4, true},
    {"vantor/it/kinds/itrshell", "held physics", 0x8028D8DC, false},
    {"vantor/it/kinds/itrshell", "released animation", 0x8028E408, true},
    {"vantor/it/kinds/itrshell", "released physics", 0x8028E410, false},
    {"vantor/it/kinds/itkusudama", "resting physics", 0x8028A2C0, false},
    {"vantor/it/kinds/itkusudama", "hovering physics", 0x8028A3A4, false},
    {"vantor/it/kinds/itkusudama", "rising physics", 0x8028A7F0, false},
    {"vantor/it/kinds/itkusudama", "vanishing physics", 0x8028AD38, false},
    {"vantor/it/kinds/itkusudama", "vanishing collision", 0x8028AD3C, true},
    {"vantor/it/kinds/itkusudama", "opening physics", 0x8028AE98, false},
    {"vantor/it/kinds/itkusudama", "opening collision", 0x8028AE9C, true},
    {"vantor/it/kinds/ittaru", "held physics", 0x80287EA4, false},
    {"vantor/it/kinds/ittaru", "bursting physics", 0x802886B8, false},
    {"vantor/it/kinds/ittaru", "broken physics", 0x8028880C, false},
};

TEST(RedShellPartyBallBarrelEmptyCallbacks, ChangeNothingButTheResult) {
  for (const Callback& k : kCallbacks) {
    SCOPED_TRACE(k.unit);
    SCOPED_TRACE(k.name);
    testing::PortFixture f;
    f.register_unit(k.unit);
    rt::Regs& regs = f.cpu().regs;
    // r0 to r2 and r13 keep the fixture's values, since r1 is the stack pointer and r2 and r13 are
    // base registers by convention; they are still compared below. r3 starts as 0x8A000333, so a
    // result that is never written cannot pass for zero.
    for (u32 n = 3; n < 32; ++n)
      if (n != 13) regs.gpr[n] = 0x8A000000u + 0x111u * n;
    for (u32 n = 0; n < 32; ++n) regs.fpr[n] = {1.5 + n, -0.25 * n};
    regs.cr = 0x2468ACE1;
    regs.ctr = 0x80123454;
    regs.xer = 0x20000000;
    regs.fpscr = 0x00000082;
    const rt::Regs before = regs;

    const mem::WriteLog log = f.call(k.address);

    EXPECT_TRUE(log.empty()) << "a store";
    EXPECT_TRUE(f.calls().empty()) << "a call";
    for (u32 n = 0; n < 32; ++n) {
      if (n == 3 && k.returns_zero) continue;
      EXPECT_EQ(regs.gpr[n], before.gpr[n]) << "r" << n;
      // Compared as bits, because == would take -0.0 for 0.0. That matters for f0, whose second
      // half starts as -0.25 * 0 = -0.0.
      EXPECT_EQ(std::bit_cast<u64>(regs.fpr[n].ps0), std::bit_cast<u64>(before.fpr[n].ps0)) << "f" << n;
      EXPECT_EQ(std::bit_cast<u64>(regs.fpr[n].ps1), std::bit_cast<u64>(before.fpr[n].ps1)) << "f" << n;
    }
    if (k.returns_zero) {
      EXPECT_EQ(regs.gpr[3], 0u);
    }
    EXPECT_EQ(regs.cr, before.cr);
    EXPECT_EQ(regs.ctr, before.ctr);
    EXPECT_EQ(regs.xer, before.xer);
    EXPECT_EQ(regs.fpscr, before.fpscr);
  }
}

}  // namespace
}  // namespace item_red_shell_party_ball_barrel_empty_callbacks_test
}  // namespace korv::game::item_red_shell_party_ball_barrel_empty_callbacks_test
