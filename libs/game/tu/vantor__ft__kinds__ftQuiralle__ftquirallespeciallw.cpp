// Quiralle's down special, the change into the partner kind: the departure,
// whose end hands the player slot to the partner, and the arrival that the
// partner's own change runs on Quiralle when it comes back, each half with
// its effect attached once and its ground and air twins; and the side
// special fire's queries and release.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_quiralle.h"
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

namespace korv::game::tu::u_vantor_ft_kinds_ftQuiralle_ftquirallespeciallw {
namespace {

namespace at {
constexpr u32 ftQr_SpecialLw_8013ADB4 = 0x8013ADB4;
constexpr u32 ftQr_SpecialLw_8013AE30 = 0x8013AE30;
constexpr u32 ftQr_SpecialLw_8013AEAC = 0x8013AEAC;
constexpr u32 ftQr_SpecialLw_Enter = 0x8013AEE0;
constexpr u32 ftQr_SpecialAirLw_Enter = 0x8013AFA4;
constexpr u32 ftQr_SpecialLw_Anim = 0x8013B068;
constexpr u32 ftQr_SpecialAirLw_Anim = 0x8013B0A8;
constexpr u32 ftQr_SpecialLw_IASA = 0x8013B0E8;
constexpr u32 ftQr_SpecialAirLw_IASA = 0x8013B0EC;
constexpr u32 ftQr_SpecialLw_Phys = 0x8013B0F0;
constexpr u32 ftQr_SpecialAirLw_Phys = 0x8013B110;
constexpr u32 ftQr_SpecialLw_Coll = 0x8013B154;
constexpr u32 ftQr_SpecialAirLw_Coll = 0x8013B190;
constexpr u32 ftQr_SpecialLw_8013B1CC = 0x8013B1CC;
constexpr u32 ftQr_SpecialLw_8013B238 = 0x8013B238;
constexpr u32 ftQr_SpecialLw2_Anim = 0x8013B2A4;
constexpr u32 ftQr_SpecialAirLw2_Anim = 0x8013B2E0;
constexpr u32 ftQr_SpecialLw2_IASA = 0x8013B31C;
constexpr u32 ftQr_SpecialAirLw2_IASA = 0x8013B320;
constexpr u32 ftQr_SpecialLw2_Phys = 0x8013B324;
constexpr u32 ftQr_SpecialAirLw2_Phys = 0x8013B344;
constexpr u32 ftQr_SpecialLw2_Coll = 0x8013B388;
constexpr u32 ftQr_SpecialAirLw2_Coll = 0x8013B3C4;
constexpr u32 ftQr_SpecialLw_8013B400 = 0x8013B400;
constexpr u32 ftQr_SpecialLw_8013B46C = 0x8013B46C;
constexpr u32 ftQr_SpecialLw_8013B4D8 = 0x8013B4D8;
constexpr u32 ftQr_SpecialLw_8013B540 = 0x8013B540;
constexpr u32 ftQr_SpecialLw_8013B574 = 0x8013B574;
constexpr u32 ftQr_SpecialLw_8013B5C4 = 0x8013B5C4;
constexpr u32 ftQr_SpecialLw_8013B5EC = 0x8013B5EC;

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
constexpr u32 ftVm_SpecialLw_80114758 = 0x80114758;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 it_802C3D44 = 0x802C3D44;
}  // namespace at

namespace f = fighter;
namespace qr = ft_quiralle;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

// The change's attributes (Quiralle's special attribute block).
constexpr u32 horizontal_divisor = 0x70;  // f32, of the horizontal and ground speeds on entry
constexpr u32 vertical_divisor = 0x74;    // f32, of the vertical speed on entry
constexpr u32 gravity = 0x78;             // f32, of the air states
constexpr u32 fall_speed = 0x7C;          // f32, their terminal speed
constexpr u32 arrival_frame = 0x80;       // f32, the arrival animation's start frame

constexpr u32 kDeparture = 355, kArrival = 356, kAirDeparture = 357, kAirArrival = 358;
constexpr u32 kSwitchFlags = 0x0C4C508E;  // keeps the attached effect
constexpr u32 kDepartureEffect = 1276, kArrivalEffect = 1277;
constexpr u32 kDeparturePart = 104, kArrivalPart = 4;
constexpr u32 kRequestCount = 120;
constexpr u32 kPoint = 0x18;  // the request's position in the frame
constexpr u32 kBurstSignal = 1;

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
void ftQr_SpecialLw_8013AEAC(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write32(cpu, gobj_user_data(cpu, gobj) + f::cb_coll_pos, 0);
  call_from<at::ftQr_SpecialLw_8013AEAC, at::ftCommon_8007EFC8>(cpu, {gobj, at::ftVm_SpecialLw_80114758});
}

// The departure from its first frame with the speeds damped, a pull on the
// dynamic bones at part 0, and the effect at the next frame callback.
template <u32 Self, u32 State>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  rt::write32(cpu, fp + f::script_var0, 0);
  store_f32(cpu, fp + f::self_vel, ppc::fdivs(f32_at(cpu, fp + f::self_vel), f32_at(cpu, sa + horizontal_divisor)));
  store_f32(cpu, fp + f::self_vel + 4,
            ppc::fdivs(f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, sa + vertical_divisor)));
  store_f32(cpu, fp + f::ground_vel, ppc::fdivs(f32_at(cpu, fp + f::ground_vel), f32_at(cpu, sa + horizontal_divisor)));
  const u32 p = cpu.regs.gpr[1] + kPoint;
  call_from<Self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, 0), 0, p});
  set_fpr(cpu.regs, 1, ppc::to_single(0.4));
  set_fpr(cpu.regs, 2, ppc::to_single(0.003));
  set_fpr(cpu.regs, 3, ppc::fmuls(60.0, ppc::to_single(0.017453292)));
  call_from<Self, at::lb_800119DC>(cpu, {p, kRequestCount});
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQr_SpecialLw_8013ADB4);
}

// The departure animation over: the slot changes hands at the next frame
// callback.
void departure_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (sc::animation_ended<kBody>(cpu, gobj)) rt::write32(cpu, fp + f::cb_coll_pos, at::ftQr_SpecialLw_8013AEAC);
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

// The partner's change back hands the slot to Quiralle through this routine.
void ftQr_SpecialLw_8013B4D8(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  const u32 state = rt::read32(cpu, fp + f::ground_or_air) != 0 ? kAirArrival : kArrival;
  sc::change_motion_state<at::ftQr_SpecialLw_8013B4D8>(cpu, gobj, state, 0, f32_at(cpu, sa + arrival_frame));
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQr_SpecialLw_8013AE30);
}

u32 fire_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + qr::fire_item); }
i32 state_of(Cpu& cpu, u32 fp) { return i32(rt::read32(cpu, fp + f::motion_state_id)); }

// The fire steers while its owner is in the side special's loop with the
// fire referenced.
u32 ftQr_SpecialLw_8013B540(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  const i32 s = state_of(cpu, fp);
  if (s != i32(qr::kAirSideLoop) && s != i32(qr::kSideLoop)) return 0;
  return fire_of(cpu, fp) != 0 ? 1 : 0;
}

// The end state's burst cue, consumed by the first query that sees it.
u32 ftQr_SpecialLw_8013B574(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fire_of(cpu, fp) == 0) return 0;
  const i32 s = state_of(cpu, fp);
  if (s != i32(qr::kAirSideEnd) && s != i32(qr::kSideEnd)) return 0;
  if (rt::read32(cpu, fp + f::script_var1) != kBurstSignal) return 0;
  rt::write32(cpu, fp + f::script_var1, 0);
  return 1;
}

void clear_release_slots(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x21E4, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
}

// The fire has burst or gone: forgotten, and its release uninstalled.
void ftQr_SpecialLw_8013B5C4(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fire_of(cpu, fp) != 0) rt::write32(cpu, fp + qr::fire_item, 0);
  clear_release_slots(cpu, fp);
}

// The fire let go by its owner: the item stays, without an owner.
void ftQr_SpecialLw_8013B5EC(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fire_of(cpu, fp) != 0) {
    call_from<at::ftQr_SpecialLw_8013B5EC, at::it_802C3D44>(cpu, {fire_of(cpu, fp)});
    rt::write32(cpu, fp + qr::fire_item, 0);
  }
  clear_release_slots(cpu, fp);
}

namespace be = body_entry;
namespace sm = special_move;

constexpr Port kPorts[] = {
    {at::ftQr_SpecialLw_8013ADB4, be::r3<effect_once<at::ftQr_SpecialLw_8013ADB4, kDeparturePart, kDepartureEffect>>,
     rk::none},
    {at::ftQr_SpecialLw_8013AE30, be::r3<effect_once<at::ftQr_SpecialLw_8013AE30, kArrivalPart, kArrivalEffect>>,
     rk::none},
    {at::ftQr_SpecialLw_8013AEAC, be::r3<ftQr_SpecialLw_8013AEAC>, rk::none},
    {at::ftQr_SpecialLw_Enter, be::r3<enter<at::ftQr_SpecialLw_Enter, kDeparture>>, rk::none},
    {at::ftQr_SpecialAirLw_Enter, be::r3<enter<at::ftQr_SpecialAirLw_Enter, kAirDeparture>>, rk::none},
    {at::ftQr_SpecialLw_Anim, be::r3<departure_anim>, rk::none},
    {at::ftQr_SpecialAirLw_Anim, be::r3<departure_anim>, rk::none},
    {at::ftQr_SpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialLw_Phys, sc::forward<at::ftQr_SpecialLw_Phys, at::ft_80084F3C>, rk::none},
    {at::ftQr_SpecialAirLw_Phys, be::r3<air_phys>, rk::none},
    {at::ftQr_SpecialLw_Coll,
     sm::when_ground_lost<at::ftQr_SpecialLw_Coll, at::ft_80082708, at::ftQr_SpecialLw_8013B1CC>, rk::none},
    {at::ftQr_SpecialAirLw_Coll,
     sc::when_true<at::ftQr_SpecialAirLw_Coll, at::ft_80081D0C, at::ftQr_SpecialLw_8013B238>, rk::none},
    {at::ftQr_SpecialLw_8013B1CC, be::r3<exchange<true, kAirDeparture, at::ftQr_SpecialLw_8013ADB4>>, rk::none},
    {at::ftQr_SpecialLw_8013B238, be::r3<exchange<false, kDeparture, at::ftQr_SpecialLw_8013ADB4>>, rk::none},
    {at::ftQr_SpecialLw2_Anim, sc::on_animation_end<at::ftQr_SpecialLw2_Anim, at::ft_8008A2BC>, rk::none},
    {at::ftQr_SpecialAirLw2_Anim, sc::on_animation_end<at::ftQr_SpecialAirLw2_Anim, at::ftCo_Fall_Enter>, rk::none},
    {at::ftQr_SpecialLw2_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialAirLw2_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialLw2_Phys, sc::forward<at::ftQr_SpecialLw2_Phys, at::ft_80084F3C>, rk::none},
    {at::ftQr_SpecialAirLw2_Phys, be::r3<air_phys>, rk::none},
    {at::ftQr_SpecialLw2_Coll,
     sm::when_ground_lost<at::ftQr_SpecialLw2_Coll, at::ft_80082708, at::ftQr_SpecialLw_8013B400>, rk::none},
    {at::ftQr_SpecialAirLw2_Coll,
     sc::when_true<at::ftQr_SpecialAirLw2_Coll, at::ft_80081D0C, at::ftQr_SpecialLw_8013B46C>, rk::none},
    {at::ftQr_SpecialLw_8013B400, be::r3<exchange<true, kAirArrival, at::ftQr_SpecialLw_8013AE30>>, rk::none},
    {at::ftQr_SpecialLw_8013B46C, be::r3<exchange<false, kArrival, at::ftQr_SpecialLw_8013AE30>>, rk::none},
    {at::ftQr_SpecialLw_8013B4D8, be::r3<ftQr_SpecialLw_8013B4D8>, rk::none},
    {at::ftQr_SpecialLw_8013B540, be::r3_to_r3<ftQr_SpecialLw_8013B540>, rk::r3},
    {at::ftQr_SpecialLw_8013B574, be::r3_to_r3<ftQr_SpecialLw_8013B574>, rk::r3},
    {at::ftQr_SpecialLw_8013B5C4, be::r3<ftQr_SpecialLw_8013B5C4>, rk::none},
    {at::ftQr_SpecialLw_8013B5EC, be::r3<ftQr_SpecialLw_8013B5EC>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuiralle_ftquirallespeciallw
