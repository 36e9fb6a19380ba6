#pragma once
// The viewer procs' controller reads: a button word or a stick axis of the
// first of the four ports in use (port 0 first), and the dead zone taken out
// of each stick axis. A scan hands the port it stops at to `record`, which
// makes the guest call that records the active port, or does nothing for a
// scan that records none.
#include "game/port.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__ty__toy/addresses.h"

namespace korv::game::tu::u_vantor_ty_toy {

inline constexpr u32 kPadStride = 68;
inline constexpr u32 kPadPorts = 4;
inline constexpr u32 kHeldButtons = 0x00, kNewButtons = 0x08;
inline constexpr u32 kStickX = 0x20, kStickY = 0x24, kCStickX = 0x28, kCStickY = 0x2C;

inline u32 pad_field(u32 port, u32 offset) { return at::TUL_PadCopyStatus + kPadStride * port + offset; }

// The word at `offset` of the first port whose word is not 0; 0 when no
// port has one, and then no port is recorded. cr0 from the last word tested.
template <class Record>
u32 scan_buttons(Cpu& cpu, u32 offset, Record&& record) {
  for (u32 p = 0; p < kPadPorts; ++p) {
    const u32 w = rt::read32(cpu, pad_field(p, offset));
    ppc::cmpw(cpu.regs, 0, w, 0);
    if (w != 0) {
      record(p);
      return w;
    }
  }
  return 0;
}

// The axis at `offset` of the first port whose magnitude compares above the
// threshold; port 3's value when none does (a NaN never does).
template <class Record>
f64 scan_axis(Cpu& cpu, u32 offset, u32 zero, u32 threshold, Record&& record) {
  rt::Regs& r = cpu.regs;
  f64 v = 0;
  for (u32 p = 0; p < kPadPorts; ++p) {
    v = f32_at(cpu, pad_field(p, offset));
    const f64 magnitude = fcmp_less(r, v, sda2_f32(cpu, zero)) ? ppc::fneg(v) : v;
    if (fcmp_greater(r, magnitude, sda2_f32(cpu, threshold))) {
      record(p);
      break;
    }
  }
  return v;
}

// The constants of a dead zone, by their guest addresses: the band (low,
// high), its zero, the divisor of the rest, and the conversion bias.
struct DeadZone {
  u32 zero, low, high, scale, bias;
};

// The stick value at `field` with the dead zone taken out: zero inside the
// band; outside it, `high` moved towards the centre and the rest divided by
// `scale`. The sign (+1 above zero, else -1) goes through the guest's
// integer-to-float conversion at `slot`, low word first.
inline void apply_dead_zone(Cpu& cpu, u32 field, u32 slot, const DeadZone& d) {
  rt::Regs& r = cpu.regs;
  const f64 x = f32_at(cpu, field);
  if (fcmp_greater(r, x, sda2_f32(cpu, d.low)) && fcmp_less(r, x, sda2_f32(cpu, d.high))) {
    store_f32(cpu, field, sda2_f32(cpu, d.zero));
    return;
  }
  const i32 s = fcmp_greater(r, x, sda2_f32(cpu, d.zero)) ? 1 : -1;
  const f64 sign = ppc::fsubs(magic_double(cpu, slot, u32(s) ^ 0x80000000u, WordOrder::low_first), sda2_f64(cpu, d.bias));
  const f64 shifted = ppc::fnmsubs(sda2_f32(cpu, d.high), sign, x);
  store_f32(cpu, field, ppc::fdivs(shifted, sda2_f32(cpu, d.scale)));
}

}  // namespace korv::game::tu::u_vantor_ty_toy
