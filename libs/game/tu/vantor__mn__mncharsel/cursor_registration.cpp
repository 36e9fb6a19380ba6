// The cursor process's registration, to be folded into the unit's table.
#include "game/tu/vantor__mn__mncharsel/cursor_registration.h"

#include "game/tu/vantor__mn__mncharsel/cursor_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {

void register_cursor(rt::Cpu& cpu) {
  static constexpr Port kPorts[] = {
      {cursor::at::mnCharSel_CursorThink, &cursor::mnCharSel_CursorThink, rt::ReturnKind(1)},
  };
  register_ports(cpu, kPorts);
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
