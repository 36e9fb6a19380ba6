// Vimmel's down special: the departure, whose end hands the player slot to
// the partner kind, and the arrival that the partner's own transformation
// runs on Vimmel when it comes back; each half with its effect spawned once
// by the frame callback and its ground and air twins.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmelspeciallw {
namespace {

namespace at {
constexpr u32 fn_80114034 = 0x80114034;
constexpr u32 fn_801140B0 = 0x801140B0;
constexpr u32 fn_8011412C = 0x8011412C;
constexpr u32 ftVm_SpecialLw_Enter = 0x80114160;
constexpr u32 ftVm_SpecialAirLw_Enter = 0x80114224;
constexpr u32 ftVm_SpecialLw_Anim = 0x801142E8;
constexpr u32 ftVm_SpecialAirLw_Anim = 0x80114328;
constexpr u32 ftVm_SpecialLw_IASA = 0x80114368;
constexpr u32 ftVm_SpecialAirLw_IASA = 0x8011436C;
constexpr u32 ftVm_SpecialLw_Phys = 0x80114370;
constexpr u32 ftVm_SpecialAirLw_Phys = 0x80114390;
constexpr u32 ftVm_SpecialLw_Coll = 0x801143D4;
constexpr u32 ftVm_SpecialAirLw_Coll = 0x80114410;
constexpr u32 ftVm_SpecialLw_8011444C = 0x8011444C;
constexpr u32 ftVm_SpecialLw_801144B8 = 0x801144B8;
constexpr u32 ftVm_SpecialLw2_Anim = 0x80114524;
constexpr u32 ftVm_SpecialAirLw2_Anim = 0x80114560;
constexpr u32 ftVm_SpecialLw2_IASA = 0x8011459C;
constexpr u32 ftVm_SpecialAirLw2_IASA = 0x801145A0;
constexpr u32 ftVm_SpecialLw2_Phys = 0x801145A4;
constexpr u32 ftVm_SpecialAirLw2_Phys = 0x801145C4;
constexpr u32 ftVm_SpecialLw2_Coll = 0x80114608;
constexpr u32 ftVm_SpecialAirLw2_Coll = 0x80114644;
constexpr u32 ftVm_SpecialLw_80114680 = 0x80114680;
constexpr u32 ftVm_SpecialLw_801146EC = 0x801146EC;
constexpr u32 ftVm_SpecialLw_80114758 = 0x80114758;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800119DC = 0x800119DC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007EFC8 = 0x8007EFC8;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftQr_SpecialLw_8013B4D8 = 0x8013B4D8;
}  // namespace at

namespace f = fighter;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

// The transformation's attributes (Vimmel's special attribute block).
constexpr u32 horizontal_damping = 0x60;  // f32, divides the horizontal and ground speeds on entry
constexpr u32 vertical_damping = 0x64;    // f32, divides the vertical speed on entry
constexpr u32 gravity = 0x68;             // f32, of the air states
constexpr u32 fall_speed = 0x6C;          // f32, their terminal speed
constexpr u32 arrival_frame = 0x70;       // f32, the arrival animation's start frame

constexpr u32 kDeparture = 361, kArrival = 362, kAirDeparture = 363, kAirArrival = 364;
constexpr u32 kSwitchFlags = 0x0C4C508E;  // keeps the attached effects
constexpr u32 kDepartureEffect = 1276, kArrivalEffect = 1277;
constexpr u32 kDeparturePart = 43, kArrivalPart = 4;
constexpr u32 kRequestCount = 120;
constexpr u32 kPoint = 0x20;  // the request's position in the frame
constexpr f64 kPi = 3.141592653589793;

// The frame callback of either half: its effect at its part once, then the
// hitlag hooks, and the callback removes itself.
template <u32 Self, u32 Part, u32 Effect>
void effect_once(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] {
    state_effect::spawn<Self>(cpu, {Effect, gobj, ft_part_entry_joint(cpu, fp, Part)});
  });
}

// The slot goes to the partner kind, which arrives through its own routine.
void fn_8011412C(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write32(cpu, gobj_user_data(cpu, gobj) + f::cb_coll_pos, 0);
  call_from<at::fn_8011412C, at::ftCommon_8007EFC8>(cpu, {gobj, at::ftQr_SpecialLw_8013B4D8});
}

template <u32 Self, u32 State>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  rt::write32(cpu, fp + f::script_var0, 0);
  store_f32(cpu, fp + f::self_vel, ppc::fdivs(f32_at(cpu, fp + f::self_vel), f32_at(cpu, sa + horizontal_damping)));
  store_f32(cpu, fp + f::self_vel + 4,
            ppc::fdivs(f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, sa + vertical_damping)));
  store_f32(cpu, fp + f::ground_vel, ppc::fdivs(f32_at(cpu, fp + f::ground_vel), f32_at(cpu, sa + horizontal_damping)));
  const u32 p = cpu.regs.gpr[1] + kPoint;
  call_from<Self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, 0), 0, p});
  set_fpr(cpu.regs, 1, ppc::to_single(0.4));
  set_fpr(cpu.regs, 2, ppc::to_single(0.003));
  set_fpr(cpu.regs, 3, ppc::frsp(ppc::fdiv(kPi, 3.0)));
  call_from<Self, at::lb_800119DC>(cpu, {p, kRequestCount});
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_80114034);
}

// The departure animation over: the slot changes hands at the next frame
// callback.
template <u32 Self>
void departure_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (sc::animation_ended<Self>(cpu, gobj)) rt::write32(cpu, fp + f::cb_coll_pos, at::fn_8011412C);
}

// One guest code for both halves' air states.
void air_phys(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + fall_speed));
  call_from<kBody, at::ftCommon_Fall>(cpu, {fp});
  call_from<kBody, at::ftCommon_CalcSelfAccel_DeaccelAir>(cpu, {fp});
}

// The twin of the other situation at the frame reached, its effect callback
// armed again.
template <bool ToAir, u32 State, u32 Callback>
void exchange(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, State, kSwitchFlags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, State, kSwitchFlags);
  rt::write32(cpu, fp + f::cb_coll_pos, Callback);
}

// Quiralle's transformation hands the slot back through this routine.
void ftVm_SpecialLw_80114758(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  const u32 state = rt::read32(cpu, fp + f::ground_or_air) != 0 ? kAirArrival : kArrival;
  sc::change_motion_state<at::ftVm_SpecialLw_80114758>(cpu, gobj, state, 0, f32_at(cpu, sa + arrival_frame));
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_801140B0);
}

namespace be = body_entry;
namespace sm = special_move;

constexpr Port kPorts[] = {
    {at::fn_80114034, be::r3<effect_once<at::fn_80114034, kDeparturePart, kDepartureEffect>>, rk::none},
    {at::fn_801140B0, be::r3<effect_once<at::fn_801140B0, kArrivalPart, kArrivalEffect>>, rk::none},
    {at::fn_8011412C, be::r3<fn_8011412C>, rk::none},
    {at::ftVm_SpecialLw_Enter, be::r3<enter<at::ftVm_SpecialLw_Enter, kDeparture>>, rk::none},
    {at::ftVm_SpecialAirLw_Enter, be::r3<enter<at::ftVm_SpecialAirLw_Enter, kAirDeparture>>, rk::none},
    {at::ftVm_SpecialLw_Anim, be::r3<departure_anim<at::ftVm_SpecialLw_Anim>>, rk::none},
    {at::ftVm_SpecialAirLw_Anim, be::r3<departure_anim<at::ftVm_SpecialAirLw_Anim>>, rk::none},
    {at::ftVm_SpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialLw_Phys, sc::forward<at::ftVm_SpecialLw_Phys, at::ft_80084F3C>, rk::none},
    {at::ftVm_SpecialAirLw_Phys, be::r3<air_phys>, rk::none},
    {at::ftVm_SpecialLw_Coll,
     sm::when_ground_lost<at::ftVm_SpecialLw_Coll, at::ft_80082708, at::ftVm_SpecialLw_8011444C>, rk::none},
    {at::ftVm_SpecialAirLw_Coll,
     sc::when_true<at::ftVm_SpecialAirLw_Coll, at::ft_80081D0C, at::ftVm_SpecialLw_801144B8>, rk::none},
    {at::ftVm_SpecialLw_8011444C, be::r3<exchange<true, kAirDeparture, at::fn_80114034>>, rk::none},
    {at::ftVm_SpecialLw_801144B8, be::r3<exchange<false, kDeparture, at::fn_80114034>>, rk::none},
    {at::ftVm_SpecialLw2_Anim, sc::on_animation_end<at::ftVm_SpecialLw2_Anim, at::ft_8008A2BC>, rk::none},
    {at::ftVm_SpecialAirLw2_Anim, sc::on_animation_end<at::ftVm_SpecialAirLw2_Anim, at::ftCo_Fall_Enter>, rk::none},
    {at::ftVm_SpecialLw2_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirLw2_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialLw2_Phys, sc::forward<at::ftVm_SpecialLw2_Phys, at::ft_80084F3C>, rk::none},
    {at::ftVm_SpecialAirLw2_Phys, be::r3<air_phys>, rk::none},
    {at::ftVm_SpecialLw2_Coll,
     sm::when_ground_lost<at::ftVm_SpecialLw2_Coll, at::ft_80082708, at::ftVm_SpecialLw_80114680>, rk::none},
    {at::ftVm_SpecialAirLw2_Coll,
     sc::when_true<at::ftVm_SpecialAirLw2_Coll, at::ft_80081D0C, at::ftVm_SpecialLw_801146EC>, rk::none},
    {at::ftVm_SpecialLw_80114680, be::r3<exchange<true, kAirArrival, at::fn_801140B0>>, rk::none},
    {at::ftVm_SpecialLw_801146EC, be::r3<exchange<false, kArrival, at::fn_801140B0>>, rk::none},
    {at::ftVm_SpecialLw_80114758, be::r3<ftVm_SpecialLw_80114758>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmelspeciallw
