// The fall after a shield-break flight: entered when the flight's animation
// ends, without air control until it lands.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ShieldBreakFall {
namespace {

namespace at {
// Keeps a fighter falling until the ground ends the state. The entry changes the motion state,
// clamps the air drift and starts a rumble. The animation and input ports are empty, so neither
// can end the fall; only the collision port leads on, to the down state.
constexpr u32 ftCo_80098D90 = 0x80098D90;
constexpr u32 ftCo_ShieldBreakFall_Anim = 0x80098DEC;
constexpr u32 ftCo_ShieldBreakFall_IASA = 0x80098DF0;
constexpr u32 ftCo_ShieldBreakFall_Phys = 0x80098DF4;
constexpr u32 ftCo_ShieldBreakFall_Coll = 0x80098E14;

constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80082C74 = 0x80082C74;
// The entry of the shield-break down state, used here as the landing callback.
constexpr u32 ftCo_80098E3C = 0x80098E3C;
}  // namespace at

namespace sc = state_callbacks;

constexpr u32 kFall = 206;
constexpr u32 kFallFlags = 0x10D4;
// Weaker or shorter settings are not implied by the name; the flight passes 24 in the same
// argument.
constexpr u32 kRumble = 8;

void ftCo_80098D90(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80098D90;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kFall, kFallFlags);
  // Drift is clamped once, on entry, after the state change; later frames use the shared air
  // physics.
  call_from<self, at::ftCommon_ClampAirDrift>(cpu, {fp});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kRumble, 0});
}

// The collision port hands ft_80082C74 the down state's entry as a second address, so landing
// behaves as it does in the flight state, which passes the same pair.
constexpr game::Port kPorts[] = {
    {at::ftCo_80098D90, ftCo_80098D90, rt::return_kind::none},
    {at::ftCo_ShieldBreakFall_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ShieldBreakFall_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ShieldBreakFall_Phys, sc::air_physics, rt::return_kind::none},
    {at::ftCo_ShieldBreakFall_Coll, sc::forward_with<at::ftCo_ShieldBreakFall_Coll, at::ft_80082C74, at::ftCo_80098E3C>,
     rt::return_kind::none},
};
// Enforces ascending guest addresses at build time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ShieldBreakFall
