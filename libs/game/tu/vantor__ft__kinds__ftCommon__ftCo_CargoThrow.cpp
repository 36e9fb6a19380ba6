// The carry throws: the input check that picks forward, back, up or down
// from the stick, the entry that sends the load into its thrown state, the
// throw states' ground and air forms switching at the same animation frame,
// and the carrier's damaged carry state.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/carry_states.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoThrow {
namespace {

namespace at {
constexpr u32 ftCo_CargoWait2_Anim = 0x8009BE54;
constexpr u32 ftCo_CargoWait2_Phys = 0x8009BEB8;
constexpr u32 ftCo_CargoWait2_Coll = 0x8009BED8;
constexpr u32 ftCo_8009BF3C = 0x8009BF3C;
constexpr u32 ftCo_8009C02C = 0x8009C02C;
constexpr u32 ftCo_CargoThrowF_Anim = 0x8009C0EC;
constexpr u32 ftCo_CargoThrowF_IASA = 0x8009C130;
constexpr u32 ftCo_CargoThrowF_Phys = 0x8009C150;
constexpr u32 ftCo_8009C170 = 0x8009C170;
constexpr u32 ftCo_CargoThrowF_Coll = 0x8009C20C;
constexpr u32 ftCo_CargoThrowB_Anim = 0x8009C234;
constexpr u32 ftCo_CargoThrowB_IASA = 0x8009C254;
constexpr u32 ftCo_CargoThrowB_Phys = 0x8009C274;
constexpr u32 ftCo_CargoThrowB_Coll = 0x8009C294;
constexpr u32 ftCo_CargoThrowHi_Anim = 0x8009C2BC;
constexpr u32 ftCo_CargoThrowHi_IASA = 0x8009C2DC;
constexpr u32 ftCo_CargoThrowHi_Phys = 0x8009C2FC;
constexpr u32 ftCo_CargoThrowHi_Coll = 0x8009C31C;
constexpr u32 ftCo_CargoThrowLw_Anim = 0x8009C344;
constexpr u32 ftCo_CargoThrowLw_IASA = 0x8009C364;
constexpr u32 ftCo_CargoThrowLw_Phys = 0x8009C384;
constexpr u32 ftCo_CargoThrowLw_Coll = 0x8009C3A4;
constexpr u32 ftCo_CargoThrowAir_Anim = 0x8009C3CC;
constexpr u32 ftCo_CargoThrowAir_IASA = 0x8009C410;
constexpr u32 ftCo_CargoThrowAir_Phys = 0x8009C414;
constexpr u32 ftCo_CargoThrowAir_Coll = 0x8009C434;
constexpr u32 ftCo_8009C45C = 0x8009C45C;

constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftCo_8008F744 = 0x8008F744;
constexpr u32 ftCo_Damage_Phys = 0x8008FB18;
constexpr u32 ftCo_800DD724 = 0x800DD724;
constexpr u32 ftCo_ThrowF_IASA = 0x800DD92C;
constexpr u32 ftCo_ThrowF_Phys = 0x800DD930;
constexpr u32 ftCo_ThrowB_Anim = 0x800DDA10;
constexpr u32 ftCo_ThrowB_IASA = 0x800DDA5C;
constexpr u32 ftCo_ThrowB_Phys = 0x800DDA60;
constexpr u32 ftCo_ThrowHi_Anim = 0x800DDB40;
constexpr u32 ftCo_ThrowHi_IASA = 0x800DDB8C;
constexpr u32 ftCo_ThrowHi_Phys = 0x800DDB90;
constexpr u32 ftCo_ThrowLw_Anim = 0x800DDCB4;
constexpr u32 ftCo_ThrowLw_IASA = 0x800DDD00;
constexpr u32 ftCo_ThrowLw_Phys = 0x800DDD04;
constexpr u32 ftCo_800DE3FC = 0x800DE3FC;
}  // namespace at

namespace c = ft_callees;
namespace cs = carry_states;
namespace f = fighter;
namespace sc = state_callbacks;

// Two button bits; a press of either one is enough for the check.
constexpr u32 kThrowButtons = 0x300;
// A throw whose offset from the carry base is 3 sends the load into state 264.
constexpr u32 kThrownStateBase = 261;  // the load's thrown state, less the throw's offset
// Passed to the state change when a throw swaps between its ground and air forms, where the
// throw's entry passes just 0 or 1.
constexpr u32 kKeepAcrossSwitch = 0x0C4C5080;
// ftCommonData: the stick's reach for each throw direction.
constexpr u32 throw_stick_x = 0x98;
constexpr u32 throw_stick_up = 0xAC;
// Compared with the signed stick, so it has to be negative to mean down.
constexpr u32 throw_stick_down = 0xB0;

// Only the value 1 counts as air; 0 is the ground.
bool in_air(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::ground_or_air) == 1; }

// Runs the damage step each frame and, once hitstun is over, returns the carrier to the carry fall
// in the air or the carry wait on the ground.
void ftCo_CargoWait2_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CargoWait2_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCo_8008F744>(cpu, {gobj});
  // Read after the step above, so hitstun that ends within that step lets the carrier go on the
  // same frame.
  if (flag(cpu, fp, f::in_hitstun)) return;
  if (in_air(cpu, fp))
    call_from<self, cs::at::ftCo_8009BC58>(cpu, {gobj});
  else
    call_from<self, cs::at::ftCo_8009B518>(cpu, {gobj});
}

// The damaged carrier follows the ground under it without leaving the state.
void ftCo_CargoWait2_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CargoWait2_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The two checks answer in opposite senses: in the air a nonzero result means ground was met and
  // the carrier is grounded, while on the ground a zero means it was lost and the carrier becomes
  // airborne.
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) {
    if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0) call_from<self, cs::at::ftCommon_8007D7FC>(cpu, {fp});
  } else if (call_from<self, at::ft_80082708>(cpu, {gobj}) == 0) {
    call_from<self, cs::at::ftCommon_8007D5D4>(cpu, {fp});
  }
}

// Starts from the current state number and lets a chosen throw overwrite it; a number left
// unchanged means no throw. The carry jump, fall and squat use this as their input check, and r3
// tells them whether a throw began.
void ftCo_8009BF3C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009BF3C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  u32 state = rt::read32(cpu, fp + f::motion_state_id);
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kThrowButtons) != 0) {
    const f64 x = f32_at(cpu, fp + f::lstick_x);
    const f64 y = f32_at(cpu, fp + f::lstick_y);
    // Sideways is tested before up and down, so a diagonal stick that reaches both thresholds
    // gives a forward or back throw.
    if (fcmp_greater_or_equal(r, ppc::fabs(x), ft_common_f32(cpu, throw_stick_x))) {
      // The product is positive when stick and facing agree: a stick at -0.8 with facing -1 gives
      // 0.8, a forward throw, while the same stick with facing 1 gives -0.8, a back throw.
      const bool forward = fcmp_greater(r, ppc::fmuls(x, f32_at(cpu, fp + f::facing_dir)), 0.0);
      state = cs::carry_base(cpu, fp) + (forward ? cs::kThrowF : cs::kThrowB);
    } else if (fcmp_greater_or_equal(r, y, ft_common_f32(cpu, throw_stick_up))) {
      state = cs::carry_base(cpu, fp) + cs::kThrowHi;
    } else if (fcmp_less_or_equal(r, y, ft_common_f32(cpu, throw_stick_down))) {
      state = cs::carry_base(cpu, fp) + cs::kThrowLw;
    }
  }
  // Also catches a button pressed with the stick short of every threshold: nothing was picked, so
  // the answer is 0 and no throw starts.
  if (state == rt::read32(cpu, fp + f::motion_state_id)) {
    r.gpr[3] = 0;
    return;
  }
  // The number passed on is the ground form's; ftCo_8009C02C adds the air offset itself, so adding
  // it here would count it twice.
  call_from<self, at::ftCo_8009C02C>(cpu, {gobj, state});
  r.gpr[3] = 1;
}

// Takes the object in r3 and the ground form's state number in r4, starts the carrier's throw in
// the form that fits, and then sends the load into the matching thrown state.
void ftCo_8009C02C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009C02C;
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  cs::clear_scratch(cpu, frame.locals(), 16);
  // Read once before the state change, so the state number and the flags are chosen from the same
  // answer.
  const bool air = in_air(cpu, fp);
  sc::change_motion_state<self>(cpu, gobj, air ? state + cs::kAirThrowOffset : state, air ? 1 : 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Given again after each swap between ground and air, so a throw that changes form keeps it.
  call_from<self, cs::at::ftCommon_8007E2F4>(cpu, {fp, cs::kGrabImmunity});
  // The float argument of ftCo_800DE3FC, placed in f1 after the calls above so that none of them
  // can overwrite it.
  set_fpr(cpu.regs, 1, 1.0);
  // Worked out from the ground form's number even in the air, so the load gets the same thrown
  // state in both cases. Using the number with the air offset would send it to a wrong state.
  const u32 thrown = state - cs::carry_base(cpu, fp) + kThrownStateBase;
  call_from<self, at::ftCo_800DE3FC>(cpu, {rt::read32(cpu, fp + f::grab_holder), thrown});
}

// The forward throw and every air form: the throw step, then the fall or the
// wait at the animation's end.
template <u32 Self>
void throw_anim(Cpu& cpu) {
  // The throw step comes before the end test, so the animation's last frame still gets its step
  // before ftCommon_8007D92C moves the carrier on.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<Self, at::ftCo_800DD724>(cpu, {gobj});
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, at::ftCommon_8007D92C>(cpu, {gobj});
}

// The throw's other form (ground or air) at the same animation frame, entered
// with the facing the current throw began with; the facing of the moment is
// put back right after.
template <u32 Self>
void cargo_throw_swap_state(Cpu& cpu, u32 gobj, u32 fp, u32 state) {
  // Kept because the field is overwritten for the length of the state change. A throw begun with
  // facing 1 that now has -1 is entered with 1 and gets its -1 back afterwards.
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  const f64 entry_facing = f32_at(cpu, fp + f::spawn_facing_dir);
  if (!fcmp_equal(cpu.regs, facing, entry_facing)) store_f32(cpu, fp + f::facing_dir, entry_facing);
  // Passing the current frame makes the other form carry on where this one stood: a swap at frame
  // 12 continues from 12 and does not restart the throw.
  sc::change_motion_state<Self>(cpu, gobj, state, kKeepAcrossSwitch, f32_at(cpu, fp + f::anim_frame));
  // Stored without a test; if the facings were equal it writes back the same value.
  store_f32(cpu, fp + f::facing_dir, facing);
  call_from<Self, cs::at::ftCommon_8007E2F4>(cpu, {fp, cs::kGrabImmunity});
}

// Ground to air (Air true, after ftCommon_8007D5D4) or air to ground (after
// ftCommon_8007D7FC).
template <u32 Self, u32 AirState, bool ToAir>
void switch_throw_form(Cpu& cpu) {
  // One body for both directions: AirState names the routine that changes the ground or air
  // status, and ToAir decides whether the offset is added or taken away. The two must agree, or
  // the state number and the status would part.
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  cs::clear_scratch(cpu, frame.locals(), 8);
  // The status is switched before the state changes, so the new form is entered with the carrier
  // already grounded or airborne.
  call_from<Self, AirState>(cpu, {fp});
  const u32 current = rt::read32(cpu, fp + f::motion_state_id);
  // Adding and subtracting the same offset keeps the throw's direction: with an offset of 4, state
  // 310 becomes 314 in the air and 310 again on landing.
  cargo_throw_swap_state<Self>(cpu, gobj, fp, ToAir ? current + cs::kAirThrowOffset : current - cs::kAirThrowOffset);
}

// The four ground throws share one collision step. ftCo_8009C170 works from the current state
// number, so it needs no word of which throw is running.
template <u32 Self>
constexpr auto ground_coll = sc::forward_with<Self, cs::at::ft_8008403C, at::ftCo_8009C170>;

// The back, up and down throws forward their animation step to the ordinary throws, while the
// forward and air ones use throw_anim. The air throws make the carry fall's ground check but hand
// it ftCo_8009C45C, so touching ground continues the throw in its ground form instead of entering
// the carry landing.
constexpr game::Port kPorts[] = {
    {at::ftCo_CargoWait2_Anim, ftCo_CargoWait2_Anim, rt::return_kind::none},
    {at::ftCo_CargoWait2_Phys, sc::forward<at::ftCo_CargoWait2_Phys, at::ftCo_Damage_Phys>, rt::return_kind::none},
    {at::ftCo_CargoWait2_Coll, ftCo_CargoWait2_Coll, rt::return_kind::none},
    {at::ftCo_8009BF3C, ftCo_8009BF3C, rt::return_kind::r3},
    {at::ftCo_8009C02C, ftCo_8009C02C, rt::return_kind::none},
    {at::ftCo_CargoThrowF_Anim, throw_anim<at::ftCo_CargoThrowF_Anim>, rt::return_kind::none},
    {at::ftCo_CargoThrowF_IASA, sc::forward<at::ftCo_CargoThrowF_IASA, at::ftCo_ThrowF_IASA>, rt::return_kind::none},
    {at::ftCo_CargoThrowF_Phys, sc::forward<at::ftCo_CargoThrowF_Phys, at::ftCo_ThrowF_Phys>, rt::return_kind::none},
    {at::ftCo_8009C170, switch_throw_form<at::ftCo_8009C170, cs::at::ftCommon_8007D5D4, true>,
     rt::return_kind::none},
    {at::ftCo_CargoThrowF_Coll, ground_coll<at::ftCo_CargoThrowF_Coll>, rt::return_kind::none},
    {at::ftCo_CargoThrowB_Anim, sc::forward<at::ftCo_CargoThrowB_Anim, at::ftCo_ThrowB_Anim>, rt::return_kind::none},
    {at::ftCo_CargoThrowB_IASA, sc::forward<at::ftCo_CargoThrowB_IASA, at::ftCo_ThrowB_IASA>, rt::return_kind::none},
    {at::ftCo_CargoThrowB_Phys, sc::forward<at::ftCo_CargoThrowB_Phys, at::ftCo_ThrowB_Phys>, rt::return_kind::none},
    {at::ftCo_CargoThrowB_Coll, ground_coll<at::ftCo_CargoThrowB_Coll>, rt::return_kind::none},
    {at::ftCo_CargoThrowHi_Anim, sc::forward<at::ftCo_CargoThrowHi_Anim, at::ftCo_ThrowHi_Anim>,
     rt::return_kind::none},
    {at::ftCo_CargoThrowHi_IASA, sc::forward<at::ftCo_CargoThrowHi_IASA, at::ftCo_ThrowHi_IASA>,
     rt::return_kind::none},
    {at::ftCo_CargoThrowHi_Phys, sc::forward<at::ftCo_CargoThrowHi_Phys, at::ftCo_ThrowHi_Phys>,
     rt::return_kind::none},
    {at::ftCo_CargoThrowHi_Coll, ground_coll<at::ftCo_CargoThrowHi_Coll>, rt::return_kind::none},
    {at::ftCo_CargoThrowLw_Anim, sc::forward<at::ftCo_CargoThrowLw_Anim, at::ftCo_ThrowLw_Anim>,
     rt::return_kind::none},
    {at::ftCo_CargoThrowLw_IASA, sc::forward<at::ftCo_CargoThrowLw_IASA, at::ftCo_ThrowLw_IASA>,
     rt::return_kind::none},
    {at::ftCo_CargoThrowLw_Phys, sc::forward<at::ftCo_CargoThrowLw_Phys, at::ftCo_ThrowLw_Phys>,
     rt::return_kind::none},
    {at::ftCo_CargoThrowLw_Coll, ground_coll<at::ftCo_CargoThrowLw_Coll>, rt::return_kind::none},
    {at::ftCo_CargoThrowAir_Anim, throw_anim<at::ftCo_CargoThrowAir_Anim>, rt::return_kind::none},
    {at::ftCo_CargoThrowAir_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CargoThrowAir_Phys, sc::forward<at::ftCo_CargoThrowAir_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_CargoThrowAir_Coll,
     sc::forward_with<at::ftCo_CargoThrowAir_Coll, cs::at::ft_80082C74, at::ftCo_8009C45C>, rt::return_kind::none},
    {at::ftCo_8009C45C, switch_throw_form<at::ftCo_8009C45C, cs::at::ftCommon_8007D7FC, false>,
     rt::return_kind::none},
};
// Ports stand in address order, not grouped by use, which is why the two form switches sit among
// the callbacks; a misplaced entry fails the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoThrow
