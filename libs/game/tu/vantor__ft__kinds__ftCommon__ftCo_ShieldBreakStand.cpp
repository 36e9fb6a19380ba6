// The stand-up after a shield-break landing, in the landing's variant, and
// the daze that follows it.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ShieldBreakStand {
namespace {

namespace at {
// Guest addresses of the functions ported here. Each is used twice, as the key of its kPorts row
// and as the Self argument that tells the shared helpers which guest function is calling, so the
// two uses must agree.
constexpr u32 ftCo_80098F3C = 0x80098F3C;
constexpr u32 ftCo_ShieldBreakStand_Anim = 0x80098F90;
constexpr u32 ftCo_ShieldBreakStand_IASA = 0x80098FCC;
constexpr u32 ftCo_ShieldBreakStand_Phys = 0x80098FD0;
constexpr u32 ftCo_ShieldBreakStand_Coll = 0x80098FF0;

// Has no row in kPorts: it is handed to on_animation_end as the follow-up of the stand-up.
constexpr u32 ftCo_80099010 = 0x80099010;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kDownA = 207;
constexpr u32 kStandA = 209;
constexpr u32 kStandB = 210;
constexpr u32 kStandFlags = 0x1094;

// Takes the GObj in r3 and returns nothing. State 207 leads to 209, and every other state leads to
// 210, so the caller must make sure the fighter is in one of the two landings.
void ftCo_80098F3C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Read before change_motion_state, because the choice depends on the state being left.
  const u32 state = rt::read32(cpu, gobj_user_data(cpu, gobj) + f::motion_state_id) == kDownA ? kStandA : kStandB;
  sc::change_motion_state<at::ftCo_80098F3C>(cpu, gobj, state, kStandFlags);
}

constexpr game::Port kPorts[] = {
    {at::ftCo_80098F3C, ftCo_80098F3C, rt::return_kind::none},
    {at::ftCo_ShieldBreakStand_Anim, sc::on_animation_end<at::ftCo_ShieldBreakStand_Anim, at::ftCo_80099010>,
     rt::return_kind::none},
    {at::ftCo_ShieldBreakStand_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ShieldBreakStand_Phys, sc::forward<at::ftCo_ShieldBreakStand_Phys, c::ft_80084F3C>,
     rt::return_kind::none},
    {at::ftCo_ShieldBreakStand_Coll, sc::forward<at::ftCo_ShieldBreakStand_Coll, c::ft_80083F88>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ShieldBreakStand
