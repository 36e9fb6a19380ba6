// The open-parasol fall of a fighter that opened it in its helpless fall:
// its entry, and its one input, closing the parasol back into that fall.
#include "game/port.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/parasol_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemParasolFallSpecial {
namespace {

namespace at {
// Guest addresses of the entry and the callbacks, ascending as kPorts requires.
constexpr u32 ftCo_800CF3C8 = 0x800CF3C8;
constexpr u32 ftCo_ItemParasolFallSpecial_Anim = 0x800CF424;
constexpr u32 ftCo_ItemParasolFallSpecial_IASA = 0x800CF428;
constexpr u32 ftCo_ItemParasolFallSpecial_Phys = 0x800CF494;
constexpr u32 ftCo_ItemParasolFallSpecial_Coll = 0x800CF4B4;

constexpr u32 ft_8008370C = 0x8008370C;
// Entered when the parasol is closed, which puts the fighter back in the helpless fall instead of
// the ordinary one.
constexpr u32 ftCo_800968C8 = 0x800968C8;
constexpr u32 ftCo_ItemParasolOpen_Phys = 0x800CF1A0;
// Landing from here uses a routine of its own, not the basic landing that ends the ordinary
// parasol fall.
constexpr u32 ftCo_LandingFallSpecial_Enter_Basic = 0x800D5C54;
}  // namespace at

namespace sc = state_callbacks;

constexpr u32 kSpecialFallState = 146;
// Alternative to state 146; parasol_states::state_for chooses between the two from the fighter's
// record.
constexpr u32 kSpecialFallVariant = 370;
constexpr u32 kKeepAnimation = 0x408;

// The state is chosen before the change, from the record as it stands. ftCo_ItemParasolOpen_Anim
// comes here when the parasol was opened in state 35.
void ftCo_800CF3C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 state = parasol_states::state_for(cpu, gobj_user_data(cpu, gobj), kSpecialFallState, kSpecialFallVariant);
  sc::change_motion_state<at::ftCo_800CF3C8>(cpu, gobj, state, kKeepAnimation);
}

// The shared aerial checks of the ordinary parasol fall are left out on purpose of the state: a
// helpless fighter must not get attacks or other air actions back by opening a parasol.
void ftCo_ItemParasolFallSpecial_IASA(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  parasol_states::close_or_jump<at::ftCo_ItemParasolFallSpecial_IASA, at::ftCo_800968C8>(cpu, gobj,
                                                                                         gobj_user_data(cpu, gobj));
}

constexpr u32 kNone = rt::return_kind::none;
// Physics is shared with the opening state and the animation callback is empty, so the state ends
// by input or landing and not by the clock of its animation.
constexpr game::Port kPorts[] = {
    {at::ftCo_800CF3C8, ftCo_800CF3C8, kNone},
    {at::ftCo_ItemParasolFallSpecial_Anim, rt::empty_port, kNone},
    {at::ftCo_ItemParasolFallSpecial_IASA, ftCo_ItemParasolFallSpecial_IASA, kNone},
    {at::ftCo_ItemParasolFallSpecial_Phys,
     sc::forward<at::ftCo_ItemParasolFallSpecial_Phys, at::ftCo_ItemParasolOpen_Phys>, kNone},
    {at::ftCo_ItemParasolFallSpecial_Coll,
     sc::forward_with<at::ftCo_ItemParasolFallSpecial_Coll, at::ft_8008370C, at::ftCo_LandingFallSpecial_Enter_Basic>,
     kNone},
};
// Build-time check on the order of the addresses above.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemParasolFallSpecial
