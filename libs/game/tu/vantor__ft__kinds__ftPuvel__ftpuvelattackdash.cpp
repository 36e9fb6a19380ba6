// The copying kind's own dash attack: a ground state and an air state that
// hand over to each other at the frame and rate reached when the fighter
// runs off an edge or lands; and the tilt of its model root, which the up
// special's wave reads.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_rate_switch.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelattackdash {
namespace {

namespace at {
// Guest addresses of the routines this unit supplies. Each one keys a row of kPorts, and several
// are also passed as the caller's own address when a routine calls out.
constexpr u32 ftPv_SpecialN_800F1F68 = 0x800F1F68;
constexpr u32 fn_800F1FDC = 0x800F1FDC;
constexpr u32 ftPv_AttackDash_Anim = 0x800F203C;
constexpr u32 ftPv_AttackDash_IASA = 0x800F205C;
constexpr u32 ftPv_AttackDash_Phys = 0x800F207C;
constexpr u32 ftPv_AttackDash_Coll = 0x800F209C;
constexpr u32 fn_800F20C4 = 0x800F20C4;
constexpr u32 ftPv_AttackDashAir_Anim = 0x800F2124;
constexpr u32 ftPv_AttackDashAir_IASA = 0x800F2160;
constexpr u32 ftPv_AttackDashAir_Phys = 0x800F2164;
constexpr u32 ftPv_AttackDashAir_Coll = 0x800F2198;
constexpr u32 ftPv_AttackDashAir_800F21C0 = 0x800F21C0;

// Addresses that are only called or forwarded to from here; none of them gets a row in kPorts.
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftPartGetRotX = 0x80075E78;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ft_80084FA8 = 0x80084FA8;
constexpr u32 ft_80085204 = 0x80085204;
constexpr u32 ftCo_AttackDash_Anim = 0x8008B548;
constexpr u32 ftCo_AttackDash_IASA = 0x8008B5AC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kGroundState = 351;
constexpr u32 kAirState = 352;
// Both hand-over switches pass this same word, while a fresh start of the attack passes 0 instead.
constexpr u32 kSwitchFlags = 0x0C4C5082;

// Starts the attack on the ground. The object arrives in r3 and is copied to a local first,
// because the calls below may overwrite that register.
void ftPv_SpecialN_800F1F68(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialN_800F1F68;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Cleared before the state change, so a value left by an earlier action is gone by the time the
  // change runs.
  set_flag(cpu, fp, f::interrupt_allowed, false);
  sc::change_motion_state<self>(cpu, gobj, kGroundState, 0);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // Written after both calls, so the zero stands even if one of them touched the field.
  rt::write32(cpu, fp + f::held_ledge_line, 0);
}

// Air physics in two steps: the first callee takes the object, the second the fighter data behind
// it.
void ftPv_AttackDashAir_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftPv_AttackDashAir_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<self, at::ft_80085204>(cpu, {gobj});
  call_from<self, at::ftCommon_FallBasic>(cpu, {gobj_user_data(cpu, gobj)});
}

// f1: the model root's X rotation, as the callee leaves it.
void ftPv_AttackDashAir_800F21C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The result stays in guest register f1, not in a C++ return value, so this routine's row is
  // marked rk::f1 and nothing after the call may disturb f1.
  call_from<at::ftPv_AttackDashAir_800F21C0, at::ftPartGetRotX>(cpu, {gobj_user_data(cpu, cpu.regs.gpr[3]), 0});
}

namespace rk = rt::return_kind;

// The collision rows tie the two states together. In state 351, ft_8008403C is handed 0x800F20C4,
// whose row switches to 352; in 352, ft_80082C74 is handed 0x800F1FDC, which leads back to 351.
constexpr Port kPorts[] = {
    {at::ftPv_SpecialN_800F1F68, ftPv_SpecialN_800F1F68, rk::none},
    {at::fn_800F1FDC, keep_frame_rate_switch::bare<at::fn_800F1FDC, false, kGroundState, kSwitchFlags>, rk::none},
    {at::ftPv_AttackDash_Anim, sc::forward<at::ftPv_AttackDash_Anim, at::ftCo_AttackDash_Anim>, rk::none},
    {at::ftPv_AttackDash_IASA, sc::forward<at::ftPv_AttackDash_IASA, at::ftCo_AttackDash_IASA>, rk::none},
    {at::ftPv_AttackDash_Phys, sc::forward<kBody, at::ft_80084FA8>, rk::none},
    {at::ftPv_AttackDash_Coll, sc::forward_with<at::ftPv_AttackDash_Coll, at::ft_8008403C, at::fn_800F20C4>, rk::none},
    {at::fn_800F20C4, keep_frame_rate_switch::bare<at::fn_800F20C4, true, kAirState, kSwitchFlags>, rk::none},
    {at::ftPv_AttackDashAir_Anim, sc::on_animation_end<kBody, at::ftCo_Fall_Enter>, rk::none},
    {at::ftPv_AttackDashAir_IASA, rt::empty_port, rk::none},
    {at::ftPv_AttackDashAir_Phys, ftPv_AttackDashAir_Phys, rk::none},
    {at::ftPv_AttackDashAir_Coll, sc::forward_with<at::ftPv_AttackDashAir_Coll, at::ft_80082C74, at::fn_800F1FDC>,
     rk::none},
    {at::ftPv_AttackDashAir_800F21C0, ftPv_AttackDashAir_800F21C0, rk::f1},
};
// A row added out of address order stops the build.
static_assert(ascending(kPorts));

}  // namespace

// The only function here visible outside the unit; the routines above are reached through the
// table it registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelattackdash
