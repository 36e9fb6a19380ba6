// The copying kind's copy of the fireball neutral special of the kind with
// the one fireball: one shot with its launch effect per request of the
// script, on the ground and in the air, with switches between the two that
// keep the animation frame and the shot callback.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/copied_ability.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/shot_with_launch_effect.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialjaskel {
namespace {

namespace at {
constexpr u32 ftPv_SpecialNJk_800F9614 = 0x800F9614;
constexpr u32 ftPv_SpecialNJk_800F9684 = 0x800F9684;
constexpr u32 ftPv_JkSpecialN_Anim = 0x800F96F4;
constexpr u32 ftPv_JkSpecialAirN_Anim = 0x800F9730;
constexpr u32 ftPv_JkSpecialN_IASA = 0x800F976C;
constexpr u32 ftPv_JkSpecialAirN_IASA = 0x800F979C;
constexpr u32 ftPv_JkSpecialN_Phys = 0x800F97CC;
constexpr u32 ftPv_JkSpecialAirN_Phys = 0x800F97EC;
constexpr u32 ftPv_JkSpecialN_Coll = 0x800F980C;
constexpr u32 ftPv_JkSpecialAirN_Coll = 0x800F9880;
constexpr u32 fn_800F98F4 = 0x800F98F4;

constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftCo_Wait_IASA = 0x8008A4D4;
constexpr u32 ftCo_Fall_IASA_Inner = 0x800CCAAC;
constexpr u32 it_802C01AC = 0x802C01AC;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace ca = copied_ability;
namespace rk = rt::return_kind;

constexpr u32 kGround = 431, kAir = 432;
constexpr u32 kKeepMotion = 0x5000;
constexpr u32 kShotPart = 21;
constexpr u32 kFireball = 132;
constexpr u32 kLaunchEffect = 1201;
constexpr u32 kFrame = 24;
constexpr u32 kShotFrame = 40;
constexpr u32 kShotPosition = 0x10;

template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::x2210, 0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_800F98F4);
}

// The other state at the frame reached once the ground is lost (ToAir) or
// reached; the shot callback again, as the state change cleared it.
template <u32 Self, bool ToAir>
void switch_on_collision(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 step = call_from < Self, ToAir ? at::ft_80082708 : at::ft_80081D0C > (cpu, {gobj});
  if ((step == 0) != ToAir) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  ca::switch_keep_frame<ToAir>(cpu, gobj, fp, ToAir ? kAir : kGround, kKeepMotion);
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_800F98F4);
}

// The shot callback of both states: one fireball per request of the script.
void fn_800F98F4(Cpu& cpu) {
  constexpr u32 self = at::fn_800F98F4;
  rt::Frame frame = rt::frame_enter(cpu, kShotFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!shot::take_request(cpu, fp)) return;
  const u32 position = cpu.regs.gpr[1] + kShotPosition;
  shot::part_position<self>(cpu, fp, kShotPart, position);
  shot::shoot_with_launch_effect<self, at::it_802C01AC>(cpu, gobj, fp, position, kFireball, kShotPart, kLaunchEffect);
}

constexpr rt::HostFn kGroundEnd = sc::on_animation_end<kBody, c::ft_8008A2BC>;
constexpr rt::HostFn kAirEnd = sc::on_animation_end<kBody, c::ftCo_Fall_Enter>;
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, c::ft_80084F3C>;
constexpr rt::HostFn kAirPhys = sc::forward<kBody, c::ft_80084DB0>;

constexpr game::Port kPorts[] = {
    {at::ftPv_SpecialNJk_800F9614, enter<at::ftPv_SpecialNJk_800F9614, kGround>, rk::none},
    {at::ftPv_SpecialNJk_800F9684, enter<at::ftPv_SpecialNJk_800F9684, kAir>, rk::none},
    {at::ftPv_JkSpecialN_Anim, kGroundEnd, rk::none},
    {at::ftPv_JkSpecialAirN_Anim, kAirEnd, rk::none},
    {at::ftPv_JkSpecialN_IASA, sm::when_script_signalled<at::ftPv_JkSpecialN_IASA, at::ftCo_Wait_IASA>, rk::none},
    {at::ftPv_JkSpecialAirN_IASA, sm::when_script_signalled<at::ftPv_JkSpecialAirN_IASA, at::ftCo_Fall_IASA_Inner>,
     rk::none},
    {at::ftPv_JkSpecialN_Phys, kGroundPhys, rk::none},
    {at::ftPv_JkSpecialAirN_Phys, kAirPhys, rk::none},
    {at::ftPv_JkSpecialN_Coll, switch_on_collision<at::ftPv_JkSpecialN_Coll, true>, rk::none},
    {at::ftPv_JkSpecialAirN_Coll, switch_on_collision<at::ftPv_JkSpecialAirN_Coll, false>, rk::none},
    {at::fn_800F98F4, fn_800F98F4, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialjaskel
