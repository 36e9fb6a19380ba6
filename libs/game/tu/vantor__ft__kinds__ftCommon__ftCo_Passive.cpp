// The tech in place on the floor: the fighter lands out of a hit on its feet
// and stands once the animation ends.
#include "game/port.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/tech_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Passive {
namespace {

namespace at {
constexpr u32 ftCo_800987D0 = 0x800987D0;
constexpr u32 ftCo_Passive_Anim = 0x800988A8;
constexpr u32 ftCo_Passive_IASA = 0x800988E4;
constexpr u32 ftCo_Passive_Phys = 0x800988E8;
constexpr u32 ftCo_Passive_Coll = 0x80098908;

// The two callees below belong to other units, so they are reached by guest address through
// call_from and have no entry in this table.
constexpr u32 ftCommon_SetGroundedKnockbackIfLanded = 0x8007CCE8;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
}  // namespace at

namespace c = ft_callees;
namespace sc = state_callbacks;

constexpr u32 kTechInPlace = 199;
constexpr u32 kTechColourAnim = 120;

void ftCo_800987D0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800987D0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The shared entry hands the Fighter address to this hook. The rolls in PassiveStand use the
  // same entry with an empty hook, so this landing call is made for the tech in place alone.
  enter_floor_tech<self>(cpu, gobj, kTechInPlace, [&cpu](u32 fp) {
    call_from<self, at::ftCommon_SetGroundedKnockbackIfLanded>(cpu, {fp});
  });
  call_from<self, at::ftCo_800BFFD0>(cpu, {gobj_user_data(cpu, gobj), kTechColourAnim, 0});
}

// IASA is an empty port, so no input cuts the tech short from here; the way out in this table is
// the animation end, or whatever the collision callee does.
constexpr game::Port kPorts[] = {
    {at::ftCo_800987D0, ftCo_800987D0, rt::return_kind::none},
    {at::ftCo_Passive_Anim, sc::on_animation_end<at::ftCo_Passive_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_Passive_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_Passive_Phys, sc::forward<at::ftCo_Passive_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_Passive_Coll, sc::forward<at::ftCo_Passive_Coll, c::ft_80083F88>, rt::return_kind::none},
};
// Entries must stay in rising address order, 0x800987D0 up to 0x80098908; one added out of place
// stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Passive
