// Quessa's up special: she rises with a parasol (made on the move's first
// frame unless she holds one, the item she held set aside meanwhile and
// given back when the parasol goes), tilted and turned by the stick, opens
// it into the common parasol states, and in the end states falls along the
// animation into the special fall.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_quessa.h"
#include "game/shared/body_entries.h"
#include "game/shared/code_address.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_item_pass.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/tilted_rise_states.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessaspecialhi {
namespace {

namespace at {
constexpr u32 ftQs_SpecialHi_8011D424 = 0x8011D424;
constexpr u32 ftQs_8011D518 = 0x8011D518;
constexpr u32 ftQs_8011D598 = 0x8011D598;
constexpr u32 ftQs_SpecialHi_8011D620 = 0x8011D620;
constexpr u32 ftQs_SpecialHi_8011D650 = 0x8011D650;
constexpr u32 ftQs_SpecialHi_NotActive = 0x8011D680;
constexpr u32 ftQs_SpecialHi_Enter = 0x8011D72C;
constexpr u32 ftQs_SpecialAirHi_Enter = 0x8011D7F0;
constexpr u32 ftQs_SpecialHiStart_Anim = 0x8011D8D0;
constexpr u32 ftQs_SpecialAirHiStart_Anim = 0x8011D980;
constexpr u32 ftQs_SpecialHiStart_IASA = 0x8011DA30;
constexpr u32 ftQs_SpecialAirHiStart_IASA = 0x8011DB78;
constexpr u32 ftQs_SpecialHiStart_Phys = 0x8011DCC0;
constexpr u32 ftQs_SpecialAirHiStart_Phys = 0x8011DCF8;
constexpr u32 ftQs_SpecialHi_8011DD8C = 0x8011DD8C;
constexpr u32 ftQs_SpecialHiStart_Coll = 0x8011DDBC;
constexpr u32 ftQs_SpecialAirHiStart_Coll = 0x8011DE2C;
constexpr u32 ftQs_SpecialHiEnd_Anim = 0x8011DE9C;
constexpr u32 ftQs_SpecialAirHiEnd_Anim = 0x8011DEFC;
constexpr u32 ftQs_SpecialHiEnd_IASA = 0x8011DF5C;
constexpr u32 ftQs_SpecialAirHiEnd_IASA = 0x8011DF60;
constexpr u32 ftQs_SpecialHiEnd_Phys = 0x8011DF64;
constexpr u32 ftQs_SpecialAirHiEnd_Phys = 0x8011DFD0;
constexpr u32 ftQs_SpecialHi_8011E064 = 0x8011E064;
constexpr u32 ftQs_SpecialHiEnd_Coll = 0x8011E094;
constexpr u32 ftQs_SpecialAirHiEnd_Coll = 0x8011E104;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007E6DC = 0x8007E6DC;
constexpr u32 ft_80083B68 = 0x80083B68;
constexpr u32 ft_80084FA8 = 0x80084FA8;
constexpr u32 ft_80085154 = 0x80085154;
constexpr u32 ftpickupitem_80094818 = 0x80094818;
constexpr u32 ftCo_800CEFE0 = 0x800CEFE0;
constexpr u32 ftQs_Init_OnDeath2 = 0x8011B704;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_8026B724 = 0x8026B724;
constexpr u32 it_8026B73C = 0x8026B73C;
constexpr u32 it_8026BB20 = 0x8026BB20;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_802BDA64 = 0x802BDA64;
constexpr u32 it_802BDB94 = 0x802BDB94;
constexpr u32 it_802BDBF8 = 0x802BDBF8;
constexpr u32 it_802BDC18 = 0x802BDC18;
constexpr u32 it_802BDC38 = 0x802BDC38;
}  // namespace at

namespace f = fighter;
namespace qs = ft_quessa;
namespace sa = ft_quessa::sa;
namespace sc = state_callbacks;
namespace sm = special_move;

// The state's word: the kind of the parasol in her hand (0 until made).
constexpr u32 held_parasol_kind = 0x2340;
constexpr u32 script_var2 = 0x2208;

constexpr u32 kStart = 361, kAirStart = 363;
constexpr u32 kCommonParasolKind = 13, kParasolKind = 103;
constexpr u32 kParasolPart = 109;
// The special fall's id, written as the state left so that the parasol
// states after it end in the special fall.
constexpr u32 kSpecialFallState = 35;
constexpr u32 kSpecialLanding = 43;

u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// The first frame: the parasol made at its part and put in her hand, an
// item she held hidden, frozen and set aside; the hitlag hooks every time.
void ftQs_SpecialHi_8011D424(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialHi_8011D424;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + held_parasol_kind) == 0) {
    rt::write32(cpu, fp + held_parasol_kind, kParasolKind);
    if (rt::read32(cpu, fp + qs::parasol_item) == 0) {
      // The position's slot in the frame is the one the guest code names.
      const u32 ret = return_after_bl_or_last<self, at::lb_8000B1CC>(cpu);
      const u32 pos = gpr_before_call(cpu, self, ret, 5);
      set_args(cpu, {ft_part_entry_joint(cpu, fp, kParasolPart), 0, pos});
      rt::call_guest(cpu, at::lb_8000B1CC, ret);
      if (rt::read32(cpu, fp + f::held_item) != 0) {
        rt::write32(cpu, fp + qs::stashed_item, rt::read32(cpu, fp + f::held_item));
        call_from<self, at::it_8026BB44>(cpu, {rt::read32(cpu, fp + f::held_item)});
        call_from<self, at::it_8026B724>(cpu, {rt::read32(cpu, fp + f::held_item)});
        call_from<self, at::ftCommon_8007E6DC>(cpu, {gobj, rt::read32(cpu, fp + f::held_item), 1});
      }
      set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
      rt::write32(cpu, fp + qs::parasol_item, call_from<self, at::it_802BDA64>(cpu, {gobj, pos, kParasolPart}));
      rt::write32(cpu, fp + f::held_item, rt::read32(cpu, fp + qs::parasol_item));
      if (rt::read32(cpu, fp + qs::parasol_item) != 0) {
        rt::write32(cpu, fp + f::x21E8, at::ftQs_Init_OnDeath2);
        rt::write32(cpu, fp + f::x21DC, at::ftQs_Init_OnDeath2);
      }
    }
  }
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
  rt::write32(cpu, fp + f::cb_enter_hitlag, at::ftQs_SpecialHi_8011D620);
  rt::write32(cpu, fp + f::cb_hitlag_end, at::ftQs_SpecialHi_8011D650);
}

// The parasol forgotten with its clean-up hooks; the item set aside back
// in her hand, shown and moving again (true then).
template <u32 Self>
bool forget_parasol(Cpu& cpu, u32 gobj, u32 fp) {
  rt::write32(cpu, fp + qs::parasol_item, 0);
  rt::write32(cpu, fp + f::x21E8, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
  if (rt::read32(cpu, fp + qs::stashed_item) == 0) return false;
  rt::write32(cpu, fp + f::held_item, rt::read32(cpu, fp + qs::stashed_item));
  rt::write32(cpu, fp + qs::stashed_item, 0);
  call_from<Self, at::it_8026BB20>(cpu, {rt::read32(cpu, fp + f::held_item)});
  call_from<Self, at::it_8026B73C>(cpu, {rt::read32(cpu, fp + f::held_item)});
  call_from<Self, at::ftpickupitem_80094818>(cpu, {gobj, 1});
  return true;
}

u32 ftQs_8011D518(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  return forget_parasol<at::ftQs_8011D518>(cpu, gobj, gobj_user_data(cpu, gobj)) ? 1 : 0;
}

void ftQs_8011D598(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_8011D598;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 parasol = rt::read32(cpu, fp + qs::parasol_item);
  if (parasol == 0) return;
  call_from<self, at::it_802BDB94>(cpu, {parasol});
  forget_parasol<self>(cpu, gobj, fp);
}

// 0 while she still uses the parasol: in the up special, the special fall
// and the parasol states, and in the special landing until the item says
// it is done.
u32 ftQs_SpecialHi_NotActive(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  const i32 s = i32(rt::read32(cpu, fp + f::motion_state_id));
  if (s >= 361 && s <= 364) return 0;
  if ((s >= 35 && s <= 37) || (s >= 144 && s <= 146) || (s >= 369 && s <= 370)) return 0;
  if (s == i32(kSpecialLanding))
    return call_from<at::ftQs_SpecialHi_NotActive, at::it_802BDC38>(cpu, {rt::read32(cpu, fp + f::held_item)});
  return 1;
}

// Both entries end so: the script's words cleared; a parasol already in
// her hand is kept (no new one, no frame callback).
template <u32 Self>
void enter_steps(Cpu& cpu, u32 fp) {
  for (const u32 word : {script_var2, f::script_var1, f::script_var0, f::x2210}) rt::write32(cpu, fp + word, 0);
  rt::write32(cpu, fp + held_parasol_kind, 0);
  set_flag(cpu, fp, f::state_flag_o, true);
  const u32 held = rt::read32(cpu, fp + f::held_item);
  if (held != 0) {
    if (call_from<Self, at::itGetKind, 0>(cpu, {held}) == kCommonParasolKind) {
      rt::write32(cpu, fp + held_parasol_kind, kCommonParasolKind);
      return;
    }
    if (call_from<Self, at::itGetKind, 1>(cpu, {rt::read32(cpu, fp + f::held_item)}) == kParasolKind) {
      rt::write32(cpu, fp + held_parasol_kind, kParasolKind);
      return;
    }
  }
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQs_SpecialHi_8011D424);
}

template <u32 Self, bool Air>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (Air) {
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
    store_f32(cpu, fp + f::self_vel,
              ppc::fmuls(f32_at(cpu, fp + f::self_vel), f32_at(cpu, attrs(cpu, fp) + sa::parasol_air_start_speed)));
  }
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAirStart : kStart, 0);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  enter_steps<Self>(cpu, fp);
}

// At the end the parasol opens, in the common entry that takes the state
// left from the word written first.
template <u32 Self>
void start_animation(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + script_var2) != 0) rt::write32(cpu, fp + script_var2, 0);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  rt::write32(cpu, fp + f::motion_state_id, kSpecialFallState);
  call_from<Self, at::ftCo_800CEFE0>(cpu, {gobj});
}

// Both states: the ground step on the ground; in the air a landing only
// while falling after the script's signal (a NaN speed counts as falling).
template <u32 Self, u32 Landing>
void collide(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!sm::airborne(cpu, fp)) {
    call_from<Self, sc::at::ft_80084104>(cpu, {gobj});
  } else if (tilted_rise::signalled(cpu, fp) != 0 &&
             !fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0)) {
    call_from<Self, sc::at::ft_800831CC>(cpu, {gobj, sc::at::ftCo_80096CC8, Landing});
  } else {
    call_from<Self, at::ft_80083B68>(cpu, {gobj});
  }
}

// The fall with the fighter's own gravity and limit.
template <u32 Self>
void own_fall(Cpu& cpu, u32 fp) {
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::attr_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
  call_from<Self, at::ftCommon_Fall>(cpu, {fp});
}

// In the air the animation moves her only sideways and in depth (unscaled),
// under her own gravity.
void ftQs_SpecialHiEnd_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialHiEnd_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!sm::airborne(cpu, fp)) {
    call_from<self, at::ft_80084FA8>(cpu, {gobj});
    return;
  }
  const u32 vy = rt::read32(cpu, fp + f::self_vel + 4);
  call_from<self, at::ft_80085154>(cpu, {gobj});
  rt::write32(cpu, fp + f::self_vel + 4, vy);
  own_fall<self>(cpu, fp);
}

// The animation's motion scaled, its height dropped for her own gravity.
void ftQs_SpecialAirHiEnd_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialAirHiEnd_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 vy = rt::read32(cpu, fp + f::self_vel + 4);
  tilted_rise::scaled_motion<self, sa::parasol_turn_threshold>(cpu, gobj, fp);
  rt::write32(cpu, fp + f::self_vel + 4, vy);
  own_fall<self>(cpu, fp);
}

namespace be = body_entry;
namespace rk = rt::return_kind;
namespace tr = tilted_rise;

constexpr u32 kRise = sa::parasol_turn_threshold;

constexpr Port kPorts[] = {
    {at::ftQs_SpecialHi_8011D424, be::r3<ftQs_SpecialHi_8011D424>, rk::none},
    {at::ftQs_8011D518, be::r3_to_r3<ftQs_8011D518>, rk::r3},
    {at::ftQs_8011D598, be::r3<ftQs_8011D598>, rk::none},
    {at::ftQs_SpecialHi_8011D620, pass_to_kind_item<at::ftQs_SpecialHi_8011D620, at::it_802BDBF8, qs::parasol_item>,
     rk::none},
    {at::ftQs_SpecialHi_8011D650, pass_to_kind_item<at::ftQs_SpecialHi_8011D650, at::it_802BDC18, qs::parasol_item>,
     rk::none},
    {at::ftQs_SpecialHi_NotActive, be::r3_to_r3<ftQs_SpecialHi_NotActive>, rk::r3},
    {at::ftQs_SpecialHi_Enter, be::r3<enter<at::ftQs_SpecialHi_Enter, false>>, rk::none},
    {at::ftQs_SpecialAirHi_Enter, be::r3<enter<at::ftQs_SpecialAirHi_Enter, true>>, rk::none},
    {at::ftQs_SpecialHiStart_Anim, start_animation<at::ftQs_SpecialHiStart_Anim>, rk::none},
    {at::ftQs_SpecialAirHiStart_Anim, start_animation<at::ftQs_SpecialAirHiStart_Anim>, rk::none},
    {at::ftQs_SpecialHiStart_IASA, tr::steer<at::ftQs_SpecialHiStart_IASA, 32, kRise>, rk::none},
    {at::ftQs_SpecialAirHiStart_IASA, tr::steer<at::ftQs_SpecialAirHiStart_IASA, 48, kRise>, rk::none},
    {at::ftQs_SpecialHiStart_Phys, sm::by_airborne<at::ftQs_SpecialHiStart_Phys, at::ft_80085154, at::ft_80084FA8>,
     rk::none},
    {at::ftQs_SpecialAirHiStart_Phys, tr::air_rise_phys<at::ftQs_SpecialAirHiStart_Phys, kRise>, rk::none},
    {at::ftQs_SpecialHi_8011DD8C, tr::special_landing<at::ftQs_SpecialHi_8011DD8C, sa::parasol_landing_lag>, rk::none},
    {at::ftQs_SpecialHiStart_Coll, collide<at::ftQs_SpecialHiStart_Coll, at::ftQs_SpecialHi_8011DD8C>, rk::none},
    {at::ftQs_SpecialAirHiStart_Coll, collide<at::ftQs_SpecialAirHiStart_Coll, at::ftQs_SpecialHi_8011DD8C>, rk::none},
    {at::ftQs_SpecialHiEnd_Anim,
     sm::special_fall_at_end<at::ftQs_SpecialHiEnd_Anim, 32, 0, 1, 0, sa::parasol_fall_drift, sa::parasol_landing_lag>,
     rk::none},
    {at::ftQs_SpecialAirHiEnd_Anim,
     sm::special_fall_at_end<at::ftQs_SpecialAirHiEnd_Anim, 40, 0, 1, 0, sa::parasol_fall_drift,
                             sa::parasol_landing_lag>,
     rk::none},
    {at::ftQs_SpecialHiEnd_IASA, rt::empty_port, rk::none},
    {at::ftQs_SpecialAirHiEnd_IASA, rt::empty_port, rk::none},
    {at::ftQs_SpecialHiEnd_Phys, be::r3<ftQs_SpecialHiEnd_Phys>, rk::none},
    {at::ftQs_SpecialAirHiEnd_Phys, be::r3<ftQs_SpecialAirHiEnd_Phys>, rk::none},
    {at::ftQs_SpecialHi_8011E064, tr::special_landing<at::ftQs_SpecialHi_8011E064, sa::parasol_landing_lag>, rk::none},
    {at::ftQs_SpecialHiEnd_Coll, collide<at::ftQs_SpecialHiEnd_Coll, at::ftQs_SpecialHi_8011E064>, rk::none},
    {at::ftQs_SpecialAirHiEnd_Coll, collide<at::ftQs_SpecialAirHiEnd_Coll, at::ftQs_SpecialHi_8011E064>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessaspecialhi
