// The copying kind's copy of the projectile neutral special: a fireball with
// its launch effect for the first kind, a pill of a colour not among the
// last two for the other, on the ground and in the air, with switches
// between the two that keep the animation frame and the shot callback.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/puvel.h"
#include "game/shared/copied_ability.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/pill_colour_draw.h"
#include "game/shared/shot_with_launch_effect.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialbellun {
namespace {

namespace at {
constexpr u32 ftPv_SpecialN_800F9110 = 0x800F9110;
constexpr u32 ftPv_BlSpecialN_Anim = 0x800F9198;
constexpr u32 ftPv_BlSpecialN_IASA = 0x800F91D4;
constexpr u32 ftPv_BlSpecialN_Phys = 0x800F9204;
constexpr u32 ftPv_BlSpecialN_Coll = 0x800F9224;
constexpr u32 fn_800F9260 = 0x800F9260;
constexpr u32 ftPv_SpecialNBl_800F93CC = 0x800F93CC;
constexpr u32 ftPv_BlSpecialAirN_Anim = 0x800F9454;
constexpr u32 ftPv_BlSpecialAirN_IASA = 0x800F9490;
constexpr u32 ftPv_BlSpecialAirN_Phys = 0x800F94C0;
constexpr u32 ftPv_BlSpecialAirN_Coll = 0x800F94E0;
constexpr u32 ftPv_SpecialNJk_800F951C = 0x800F951C;
constexpr u32 ftPv_SpecialNJk_800F9598 = 0x800F9598;

constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftCo_Wait_IASA = 0x8008A4D4;
constexpr u32 ftCo_Fall_IASA_Inner = 0x800CCAAC;
constexpr u32 it_8029B6F8 = 0x8029B6F8;
constexpr u32 itFerrundPill_Spawn = 0x802C0510;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace ca = copied_ability;
namespace rk = rt::return_kind;

// Kind variables of this move: the pill colour shot last and the one before.
constexpr u32 last_colour = 0x2294;
constexpr u32 colour_before = 0x2298;

constexpr u32 kFireballKind = 0;  // the copied kind that shoots fireballs
constexpr u32 kGround = 399, kAir = 400;
constexpr u32 kPillGround = 512, kPillAir = 513;
constexpr u32 kKeepMotion = 0x5000;
constexpr u32 kShotPart = 21;
constexpr u32 kFireball = 130;
constexpr u32 kPill = 131;
constexpr u32 kLaunchEffect = 1183;
constexpr u32 kFrame = 32;
constexpr u32 kShotFrame = 96;

// Frame slots of the shot.
constexpr u32 kColourList = 0x18;
constexpr u32 kShotPosition = 0x44;

template <u32 Self, u32 State, u32 PillState>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::x2210, 0);
  const u32 state = ca::pick(ca::copied_kind_of(cpu, gobj), kFireballKind, State, PillState);
  sc::change_motion_state<Self>(cpu, gobj, state, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_800F9260);
}

// The shot callback of both states: one projectile per request of the
// script, none once the copied ability is gone.
void fn_800F9260(Cpu& cpu) {
  constexpr u32 self = at::fn_800F9260;
  rt::Frame frame = rt::frame_enter(cpu, kShotFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + puvel::copied_kind) == puvel::kKind) return;
  if (!shot::take_request(cpu, fp)) return;
  const u32 position = cpu.regs.gpr[1] + kShotPosition;
  shot::part_position<self>(cpu, fp, kShotPart, position);
  if (rt::read32(cpu, fp + puvel::copied_kind) == kFireballKind) {
    shot::shoot_with_launch_effect<self, at::it_8029B6F8>(cpu, gobj, fp, position, kFireball, kShotPart, kLaunchEffect);
    return;
  }
  const u32 record = gobj_user_data(cpu, gobj);
  const u32 colour = draw_pill_colour<self>(cpu, record, last_colour, colour_before, cpu.regs.gpr[1] + kColourList);
  set_fpr(cpu.regs, 1, f32_at(cpu, record + f::facing_dir));
  call_from<self, at::itFerrundPill_Spawn>(cpu, {gobj, position, colour, kPill});
}

// The other state at the frame reached; the shot callback again, as the
// state change cleared it.
template <u32 Self, bool ToAir>
void switch_state(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const ca::SwitchTarget target =
      ToAir ? ca::SwitchTarget{kFireballKind, kAir, kPillAir} : ca::SwitchTarget{kFireballKind, kGround, kPillGround};
  ca::switch_keep_frame<ToAir>(cpu, gobj, fp, target, kKeepMotion);
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_800F9260);
}

constexpr rt::HostFn kGroundEnd = sc::on_animation_end<kBody, c::ft_8008A2BC>;
constexpr rt::HostFn kAirEnd = sc::on_animation_end<kBody, c::ftCo_Fall_Enter>;
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, c::ft_80084F3C>;
constexpr rt::HostFn kAirPhys = sc::forward<kBody, c::ft_80084DB0>;

constexpr game::Port kPorts[] = {
    {at::ftPv_SpecialN_800F9110, enter<at::ftPv_SpecialN_800F9110, kGround, kPillGround>, rk::none},
    {at::ftPv_BlSpecialN_Anim, kGroundEnd, rk::none},
    {at::ftPv_BlSpecialN_IASA, sm::when_script_signalled<at::ftPv_BlSpecialN_IASA, at::ftCo_Wait_IASA>, rk::none},
    {at::ftPv_BlSpecialN_Phys, kGroundPhys, rk::none},
    {at::ftPv_BlSpecialN_Coll, sm::when_false<at::ftPv_BlSpecialN_Coll, at::ft_80082708, at::ftPv_SpecialNJk_800F951C>,
     rk::none},
    {at::fn_800F9260, fn_800F9260, rk::none},
    {at::ftPv_SpecialNBl_800F93CC, enter<at::ftPv_SpecialNBl_800F93CC, kAir, kPillAir>, rk::none},
    {at::ftPv_BlSpecialAirN_Anim, kAirEnd, rk::none},
    {at::ftPv_BlSpecialAirN_IASA, sm::when_script_signalled<at::ftPv_BlSpecialAirN_IASA, at::ftCo_Fall_IASA_Inner>,
     rk::none},
    {at::ftPv_BlSpecialAirN_Phys, kAirPhys, rk::none},
    {at::ftPv_BlSpecialAirN_Coll,
     sc::when_true<at::ftPv_BlSpecialAirN_Coll, at::ft_80081D0C, at::ftPv_SpecialNJk_800F9598>, rk::none},
    {at::ftPv_SpecialNJk_800F951C, switch_state<at::ftPv_SpecialNJk_800F951C, true>, rk::none},
    {at::ftPv_SpecialNJk_800F9598, switch_state<at::ftPv_SpecialNJk_800F9598, false>, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialbellun
