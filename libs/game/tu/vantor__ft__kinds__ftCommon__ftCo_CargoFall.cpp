// The carry fall: a still animation in the air, the throw check, and the
// landing into the carry landing.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/carry_states.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoFall {
namespace {

namespace at {
constexpr u32 ftCo_8009BC58 = 0x8009BC58;
constexpr u32 ftCo_CargoFall_Anim = 0x8009BCDC;
constexpr u32 ftCo_CargoFall_IASA = 0x8009BCE0;
constexpr u32 ftCo_CargoFall_Phys = 0x8009BD04;
constexpr u32 ftCo_CargoFall_Coll = 0x8009BD24;
}  // namespace at

namespace c = ft_callees;
namespace cs = carry_states;
namespace sc = state_callbacks;

// The state number is the carrying kind's base plus a fixed offset, so one entry serves any kind
// that has carry states: a base of 300 and an offset of 4 would give 304.
void ftCo_8009BC58(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009BC58;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  cs::clear_scratch(cpu, frame.locals(), 16);
  sc::change_motion_state<self>(cpu, gobj, cs::carry_base(cpu, fp) + cs::kFall, 1);
  // Set after the state change, so that the zero rate stops the new state's animation and not the
  // old one's.
  cs::set_anim_rate<self>(cpu, gobj, 0.0);
  // The value 0 means the carrier still counts as grounded and has to be made airborne first.
  // Coming from the damaged carry in the air, it skips this step.
  if (rt::read32(cpu, fp + fighter::ground_or_air) == 0) call_from<self, cs::at::ftCommon_8007D5D4>(cpu, {fp});
  cs::carried_follows<self>(cpu, fp, cs::kShoulderedWait);
}

// The collision check is handed ftCo_8009BD4C, the carry landing's entry, to call on touching
// ground. The carry jump forwards to this same Coll port, so a change here alters its landing too.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009BC58, ftCo_8009BC58, rt::return_kind::none},
    {at::ftCo_CargoFall_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CargoFall_IASA, sc::forward<at::ftCo_CargoFall_IASA, cs::at::ftCo_8009BF3C>, rt::return_kind::none},
    {at::ftCo_CargoFall_Phys, sc::forward<at::ftCo_CargoFall_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_CargoFall_Coll, sc::forward_with<at::ftCo_CargoFall_Coll, cs::at::ft_80082C74, cs::at::ftCo_8009BD4C>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoFall
