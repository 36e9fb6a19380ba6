// Gubran's side special: the ground and air states, their entries arming the
// move's one-shot effect callback, the air state's gravity once the script
// switches it on, and the switches between the two at the frame reached.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_gubran.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranspecials {
namespace {

namespace at {
// Runs motion states 379 on the ground and 380 in the air, from entry through the per-frame
// callbacks to the exit. Both entries go through enter_and_arm, which leaves script_var0 at zero;
// air physics and ground collision later read that variable to choose their behaviour. A ground
// check that returns zero leads to doAirTransition, and a true result from ft_80081D0C in the air
// leads to doGroundTransition, so the two states can hand over to each other. The handlers are
// bound to their guest addresses in kPorts.
constexpr u32 ftGu_SpecialLw_8010E0CC = 0x8010E0CC;
constexpr u32 ftGu_SpecialLw_8010E148 = 0x8010E148;
constexpr u32 ftGu_SpecialS_Enter = 0x8010E1C4;
constexpr u32 ftGu_SpecialAirS_Enter = 0x8010E234;
constexpr u32 ftGu_SpecialS_Anim = 0x8010E2BC;
constexpr u32 ftGu_SpecialAirS_Anim = 0x8010E2F8;
constexpr u32 ftGu_SpecialS_IASA = 0x8010E334;
constexpr u32 ftGu_SpecialAirS_IASA = 0x8010E338;
constexpr u32 ftGu_SpecialS_Phys = 0x8010E33C;
constexpr u32 ftGu_SpecialAirS_Phys = 0x8010E35C;
constexpr u32 ftGu_SpecialS_Coll = 0x8010E3BC;
constexpr u32 ftGu_SpecialAirS_Coll = 0x8010E428;
constexpr u32 doAirTransition = 0x8010E464;
constexpr u32 doGroundTransition = 0x8010E4EC;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
}  // namespace at

namespace f = fighter;
namespace sa = ft_gubran::sa;
namespace sc = state_callbacks;

constexpr u32 kGround = 379;
constexpr u32 kAir = 380;
// Both directions of the switch pass this same mask, so a changed bit affects landing as well as
// leaving the ground.
constexpr u32 kSwitchFlags = 0x0C4C508A;

u32 special_attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

template <u32 Self, u32 State, u32 EffectCallback>
void enter_and_arm(Cpu& cpu, u32 gobj) {
  // The state change must come first: it installs the new state's own callbacks, so an effect
  // callback stored before it would be lost.
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  // Cleared after both calls, so a value left by the previous move or written during them does not
  // survive. Zero holds gravity back in the air and selects ft_80082708 as the ground check.
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::cb_coll_pos, EffectCallback);
}

void ftGu_SpecialS_Enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  enter_and_arm<at::ftGu_SpecialS_Enter, kGround, at::ftGu_SpecialLw_8010E0CC>(cpu, gobj);
}

// The horizontal speed cut by the attribute, no vertical speed.
void ftGu_SpecialAirS_Enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  // The divisor shrinks the speed as it grows: a speed of 3.0 with a divisor of 2.0 leaves 1.5.
  // The word at self_vel is the horizontal part and the one 4 bytes on is the vertical part.
  store_f32(cpu, fp + f::self_vel,
            ppc::fdivs(f32_at(cpu, fp + f::self_vel), f32_at(cpu, attrs + sa::side_air_speed_divisor)));
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  enter_and_arm<at::ftGu_SpecialAirS_Enter, kAir, at::ftGu_SpecialLw_8010E148>(cpu, gobj);
}

// Gravity only once the script has set its first variable; the deceleration always.
void ftGu_SpecialAirS_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialAirS_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  if (rt::read32(cpu, fp + f::script_var0) != 0) {
    // Float arguments travel in FPR 1 and 2, so both must be loaded before the call: the kind's
    // own gravity, then the fighter's ordinary terminal fall speed.
    set_fpr(cpu.regs, 1, f32_at(cpu, attrs + sa::side_gravity));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
    call_from<self, at::ftCommon_Fall>(cpu, {fp});
  }
  // FPR 1 is loaded afresh because the gravity branch uses the same register for its own argument.
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + sa::side_air_decel));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

void ftGu_SpecialS_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialS_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The script variable picks the ground check: ft_80082708 while it is zero, ft_800827A0 once it
  // is set. Either one returning zero means the ground is gone and the air state takes over.
  const u32 on_ground = rt::read32(cpu, fp + f::script_var0) != 0 ? call_from<self, at::ft_800827A0>(cpu, {gobj})
                                                                  : call_from<self, at::ft_80082708>(cpu, {gobj});
  if (on_ground == 0) call_from<self, at::doAirTransition>(cpu, {gobj});
}

// The switch keeps the frame; the effect callbacks come back only when the
// effect is out.
template <bool ToAir>
void transition(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, kAir, kSwitchFlags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, kGround, kSwitchFlags);
  // Comes after the switch, which replaces the callbacks; done earlier, the change would undo it.
  // With no effect attached, nothing is added here.
  if (state_effect::attached(cpu, fp)) state_effect::pause_in_hitlag(cpu, fp);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// The two animation ends differ: the ground state leaves through ft_8008A2BC and the air state
// through ftCo_Fall_Enter. Both IASA ports are empty, so neither state offers an interrupt there.
constexpr Port kPorts[] = {
    {at::ftGu_SpecialS_Enter, be::r3<ftGu_SpecialS_Enter>, rk::none},
    {at::ftGu_SpecialAirS_Enter, be::r3<ftGu_SpecialAirS_Enter>, rk::none},
    {at::ftGu_SpecialS_Anim, sc::on_animation_end<kBody, at::ft_8008A2BC>, rk::none},
    {at::ftGu_SpecialAirS_Anim, sc::on_animation_end<kBody, at::ftCo_Fall_Enter>, rk::none},
    {at::ftGu_SpecialS_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialAirS_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialS_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftGu_SpecialAirS_Phys, be::r3<ftGu_SpecialAirS_Phys>, rk::none},
    {at::ftGu_SpecialS_Coll, be::r3<ftGu_SpecialS_Coll>, rk::none},
    {at::ftGu_SpecialAirS_Coll, sc::when_true<at::ftGu_SpecialAirS_Coll, at::ft_80081D0C, at::doGroundTransition>,
     rk::none},
    {at::doAirTransition, be::r3<transition<true>>, rk::none},
    {at::doGroundTransition, be::r3<transition<false>>, rk::none},
};
// A new port has to go in at its address position, not beside related entries, or the build stops
// here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranspecials
