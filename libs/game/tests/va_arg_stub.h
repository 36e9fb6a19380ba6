#pragma once
// A stand-in for the guest runtime's __va_arg for word arguments that came in
// registers: the address in the register-save area of the next one, the
// list's count of used registers raised.
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::testing {

inline constexpr u32 kVaArg = 0x80322620;

inline void stub_register_va_arg(PortFixture& f) {
  f.stub(kVaArg, [](rt::Cpu& c) {
    const u32 list = c.regs.gpr[3];
    const u8 used = rt::read8(c, list);
    rt::write8(c, list, u8(used + 1));
    c.regs.gpr[3] = rt::read32(c, list + 8) + 4 * used;
  });
}

}  // namespace korv::game::testing
