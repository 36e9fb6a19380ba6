// The two guest functions that are whole in their registered entries: the
// text index of a trophy's name and the marker record's hidden flag.
#include "game/records/toy.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

constexpr u32 kTextKind = 2;
constexpr u32 kTextBase = 296;
constexpr u32 kMarkerHidden = 4;

}  // namespace

// r3 = Toy_803063D4(the low halfword of r3, sign-extended, 2, 296).
void Toy_80308328(Cpu& cpu) {
  const u32 index = u32(i32(i16(u16(cpu.regs.gpr[3]))));
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::Toy_803063D4>(cpu, {index, kTextKind, kTextBase});
}

// The marker record's flag byte takes the low byte of r3.
void _Toy_803102C4(Cpu& cpu) {
  const u32 marker = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E6C);
  rt::write8(cpu, marker + kMarkerHidden, u8(cpu.regs.gpr[3]));
}

}  // namespace korv::game::tu::u_vantor_ty_toy
