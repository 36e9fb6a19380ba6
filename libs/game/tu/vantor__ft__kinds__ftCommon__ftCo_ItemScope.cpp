// The scope's end states: lowering the scope on the ground or in the air
// after a rapid fire, in the variant the fighter is in, ended by the
// charged-shot state's animation callback.
#include "game/port.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_rate_switch.h"
#include "game/shared/scope_variant.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemScope {
namespace {

namespace at {
// The first two are the entries, and the next two change between ground and air while the scope is
// being lowered.
constexpr u32 fn_800D86E0 = 0x800D86E0;
constexpr u32 fn_800D874C = 0x800D874C;
constexpr u32 fn_800D87C0 = 0x800D87C0;
constexpr u32 fn_800D8838 = 0x800D8838;
constexpr u32 ftCo_ItemScopeEnd_Anim = 0x800D88B8;
constexpr u32 ftCo_ItemScopeAirEnd_Anim = 0x800D88D8;
constexpr u32 ftCo_ItemScopeEnd_IASA = 0x800D88F8;
constexpr u32 ftCo_ItemScopeAirEnd_IASA = 0x800D88FC;
constexpr u32 ftCo_ItemScopeEnd_Phys = 0x800D8900;
constexpr u32 ftCo_ItemScopeAirEnd_Phys = 0x800D8920;
constexpr u32 ftCo_ItemScopeEnd_Coll = 0x800D8940;
constexpr u32 ftCo_ItemScopeAirEnd_Coll = 0x800D8968;

// The group ends with two routines of the scope's other states: a hook that the end states
// install, and the animation callback that ends them.
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ftCo_800CDE54 = 0x800CDE54;
constexpr u32 ftCo_800CDE74 = 0x800CDE74;
constexpr u32 fn_800D8378 = 0x800D8378;
constexpr u32 ftCo_ItemScopeFire_Anim = 0x800D83AC;
}  // namespace at

namespace sc = state_callbacks;
namespace ks = keep_frame_rate_switch;
namespace sv = scope_variant;

// This id and the next are base states. The helpers in scope_variant turn them into the state for
// the variant the fighter is in, so they are not used as they stand.
constexpr u32 kGroundEnd = 161;
constexpr u32 kAirEnd = 165;
// Flag word for the changes between ground and air, which carry on the motion in progress where
// enter_end begins it afresh.
constexpr u32 kKeepAnimation = 0x0C4C5080;
// No per-frame hook in the end states.
constexpr ks::Hooks kHooks{0, at::fn_800D8378};

// State and Air have to agree, as they do in the two rows below: 161 with false for the ground,
// 165 with true for the air.
template <u32 Self, u32 State, bool Air>
void enter_end(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The final 0 is the flag word, so nothing of the previous motion is asked to be kept.
  sv::enter<Self, State, Air, 0>(cpu, gobj, fp);
  // Follows the entry so that the hooks belong to the new state; installed earlier, they could be
  // lost in the change.
  ks::install_hooks<kHooks>(cpu, fp);
}

// The collision rows cross over: the ground state names fn_800D8838, which leads to the air end,
// and the air state names fn_800D87C0, which leads back. Swapping them would send a fighter to the
// state it is already in. The input rows are empty, so no button cuts the lowering short, and both
// animation rows share one callback.
constexpr game::Port kPorts[] = {
    {at::fn_800D86E0, enter_end<at::fn_800D86E0, kGroundEnd, false>, rt::return_kind::none},
    {at::fn_800D874C, enter_end<at::fn_800D874C, kAirEnd, true>, rt::return_kind::none},
    {at::fn_800D87C0, ks::port<at::fn_800D87C0, false, kKeepAnimation, kHooks, sv::Of<kGroundEnd>>,
     rt::return_kind::none},
    {at::fn_800D8838, ks::port<at::fn_800D8838, true, kKeepAnimation, kHooks, sv::Of<kAirEnd>>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeEnd_Anim, sc::forward<at::ftCo_ItemScopeEnd_Anim, at::ftCo_ItemScopeFire_Anim>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeAirEnd_Anim, sc::forward<at::ftCo_ItemScopeAirEnd_Anim, at::ftCo_ItemScopeFire_Anim>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeEnd_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ItemScopeAirEnd_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ItemScopeEnd_Phys, sc::forward<at::ftCo_ItemScopeEnd_Phys, at::ftCo_800CDE54>, rt::return_kind::none},
    {at::ftCo_ItemScopeAirEnd_Phys, sc::forward<at::ftCo_ItemScopeAirEnd_Phys, at::ftCo_800CDE74>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeEnd_Coll, sc::forward_with<at::ftCo_ItemScopeEnd_Coll, at::ft_800841B8, at::fn_800D8838>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeAirEnd_Coll, sc::forward_with<at::ftCo_ItemScopeAirEnd_Coll, at::ft_80082C74, at::fn_800D87C0>,
     rt::return_kind::none},
};
// The build fails if a row breaks the ascending order of addresses.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemScope
