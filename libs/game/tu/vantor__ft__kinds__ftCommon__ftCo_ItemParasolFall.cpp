// The fall under the open parasol: its entry and its inputs, which may
// close the parasol into the ordinary fall.
#include "game/port.h"
#include "game/shared/aerial_interrupts.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/parasol_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemParasolFall {
namespace {

namespace at {
// Guest addresses of the entry and the four callbacks of the fall.
constexpr u32 ftCo_800CF280 = 0x800CF280;
constexpr u32 ftCo_ItemParasolFall_Anim = 0x800CF2B8;
constexpr u32 ftCo_ItemParasolFall_IASA = 0x800CF2BC;
constexpr u32 ftCo_ItemParasolFall_Phys = 0x800CF380;
constexpr u32 ftCo_ItemParasolFall_Coll = 0x800CF3A0;

// The physics comes from the opening state, so the slowed fall and drift go on unchanged when the
// opening animation ends.
constexpr u32 ft_8008370C = 0x8008370C;
constexpr u32 ftCo_ItemParasolOpen_Phys = 0x800CF1A0;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
}  // namespace at

namespace a = aerial_interrupt_calls;
namespace c = ft_callees;
namespace sc = state_callbacks;

constexpr u32 kFallState = 145;
// Flag word for the state change, the same one the special parasol fall uses.
constexpr u32 kKeepAnimation = 0x408;

// Two stages: the shared aerial checks first, then the parasol's own input.
void ftCo_ItemParasolFall_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_ItemParasolFall_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A true result means one of the checks has already moved the fighter to another state; going on
  // to close the parasol would act on a state that is no longer this one.
  if (aerial_interrupts_then<self, a::ftCo_800C3B10, a::ftCo_80099A58, a::ftCo_AttackAir_CheckItemThrowInput>(cpu,
                                                                                                              gobj))
    return;
  // The template argument is where a closed parasol leads, here the ordinary fall. The special
  // parasol fall calls the same helper with a different target.
  parasol_states::close_or_jump<self, c::ftCo_Fall_Enter>(cpu, gobj, fp);
}

constexpr u32 kNone = rt::return_kind::none;
// The animation callback is empty, so the end of the animation changes nothing and the fall lasts
// until an input or a landing ends it. The collision row has the same pair of routines as the
// opening state.
constexpr game::Port kPorts[] = {
    {at::ftCo_800CF280, sc::enter_state<at::ftCo_800CF280, kFallState, kKeepAnimation>, kNone},
    {at::ftCo_ItemParasolFall_Anim, rt::empty_port, kNone},
    {at::ftCo_ItemParasolFall_IASA, ftCo_ItemParasolFall_IASA, kNone},
    {at::ftCo_ItemParasolFall_Phys, sc::forward<at::ftCo_ItemParasolFall_Phys, at::ftCo_ItemParasolOpen_Phys>, kNone},
    {at::ftCo_ItemParasolFall_Coll,
     sc::forward_with<at::ftCo_ItemParasolFall_Coll, at::ft_8008370C, at::ftCo_Landing_Enter_Basic>, kNone},
};
// Rejects a table that is out of address order at build time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemParasolFall
