// A number written into a message buffer in the text library's two-byte
// character codes.
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

constexpr u32 kDigitsMessage = 82;
constexpr u32 kLargest = 9999;

}  // namespace

// r3 holds the destination and r4 the number. r3 comes back pointing at the closing zero byte, so
// a further write there continues the same text.
void mnCharSel_8025BC20(Cpu& cpu) {
  u32 dst = cpu.regs.gpr[3];
  const u32 value = cpu.regs.gpr[4];
  const u32 table = rt::read32(cpu, at::TUL_SisLib_804D1124);
  const u32 digits = rt::read32(cpu, table + 4 * kDigitsMessage);
  u32 t = value > kLargest ? kLargest : value;
  // Starting at the highest place in use drops leading zeros: 407 starts at 100 and writes 4, 0,
  // 7, while 0 starts at 1 and still writes one digit.
  u32 place = value > 999 ? 1000 : value > 99 ? 100 : value > 9 ? 10 : 1;
  for (; place != 0; place /= 10) {
    const u32 q = t / place;
    rt::write8(cpu, dst, rt::read8(cpu, digits + 2 * q));
    rt::write8(cpu, dst + 1, rt::read8(cpu, digits + 2 * q + 1));
    dst += 2;
    t -= q * place;
  }
  rt::write8(cpu, dst, 0);
  cpu.regs.gpr[3] = dst;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
