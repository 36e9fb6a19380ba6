// Missed footing: an airborne stumble that cannot act and ends in the damage
// fall.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_MissFoot {
namespace {

namespace at {
constexpr u32 ftCo_8009F39C = 0x8009F39C;
constexpr u32 ftCo_MissFoot_Anim = 0x8009F400;
constexpr u32 ftCo_MissFoot_IASA = 0x8009F43C;
constexpr u32 ftCo_MissFoot_Phys = 0x8009F440;
constexpr u32 ftCo_MissFoot_Coll = 0x8009F460;

constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCo_80090780 = 0x80090780;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kMissFootState = 251;

// Enters the stumble for the object in r3, from the ground or from the air.
void ftCo_8009F39C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009F39C;
  // The frame size is looked up by the function's own address instead of being written here as a
  // number.
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Clears the vertical part of the knockback velocity; the component at +0 is left as it is.
  store_f32(cpu, fp + f::kb_vel + 4, 0.0);
  sc::change_motion_state<self>(cpu, gobj, kMissFootState, 0);
  call_from<self, at::ftCommon_ClampAirDrift>(cpu, {fp});
  // Zero means grounded. The switch to airborne is made for a grounded fighter and skipped for one
  // already in the air.
  if (rt::read32(cpu, fp + f::ground_or_air) == 0) call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
}

// The empty IASA entry is what keeps the stumble from being interrupted by input. When the
// animation ends, ftCo_80090780 takes over, the same function that the lift states call after
// losing the ground with an item.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009F39C, ftCo_8009F39C, rt::return_kind::none},
    {at::ftCo_MissFoot_Anim, sc::on_animation_end<at::ftCo_MissFoot_Anim, at::ftCo_80090780>, rt::return_kind::none},
    {at::ftCo_MissFoot_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_MissFoot_Phys, sc::forward<at::ftCo_MissFoot_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_MissFoot_Coll, sc::forward<at::ftCo_MissFoot_Coll, c::ft_80082F28>, rt::return_kind::none},
};
// Keeps the table sorted by guest address at build time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_MissFoot
