// Rovard's side special: a dash on the ground or in the air that switches
// into its follow-through on the first touch of a fighter or of an item of
// a few kinds, stops at a wall ahead, falls helpless off the floor, and
// shows a start effect and a hit effect that a hit or a KO takes away.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftRovard_ftrovardspecials {
namespace {

namespace at {
// Besides keying the port table and naming the caller, the address of ftRv_SpecialS_OnDetect is
// also written into the fighter as its detection callback.
constexpr u32 ftRv_SpecialS_RemoveGFX = 0x800E3278;
constexpr u32 ftRv_SpecialS_Enter = 0x800E32B0;
constexpr u32 ftRv_SpecialAirS_Enter = 0x800E33E0;
constexpr u32 ftRv_SpecialS_OnDetect = 0x800E350C;
constexpr u32 ftRv_SpecialSStart_Anim = 0x800E384C;
constexpr u32 ftRv_SpecialS_Anim = 0x800E3888;
constexpr u32 ftRv_SpecialAirSStart_Anim = 0x800E3964;
constexpr u32 ftRv_SpecialAirS_Anim = 0x800E39F0;
constexpr u32 ftRv_SpecialSStart_IASA = 0x800E3B0C;
constexpr u32 ftRv_SpecialS_IASA = 0x800E3B10;
constexpr u32 ftRv_SpecialAirSStart_IASA = 0x800E3B14;
constexpr u32 ftRv_SpecialAirS_IASA = 0x800E3B18;
constexpr u32 ftRv_SpecialSStart_Phys = 0x800E3B1C;
constexpr u32 ftRv_SpecialS_Phys = 0x800E3B3C;
constexpr u32 ftRv_SpecialAirSStart_Phys = 0x800E3B5C;
constexpr u32 ftRv_SpecialAirS_Phys = 0x800E3BD0;
constexpr u32 ftRv_SpecialSStart_Coll = 0x800E3C38;
constexpr u32 ftRv_SpecialS_Coll = 0x800E3D44;
constexpr u32 ftRv_SpecialAirSStart_Coll = 0x800E3DE4;
constexpr u32 ftRv_SpecialAirS_Coll = 0x800E3E40;

constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ftLib_GetKind = 0x800872A4;
// Not called from here; install_clean_up stores this address in two of the fighter's callback
// slots.
constexpr u32 ftRv_Init_800E28C8 = 0x800E28C8;
constexpr u32 itGetKind = 0x8026B300;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// Kind variables: the start and hit effects shown.
constexpr u32 start_effect_shown = 0x222C;
constexpr u32 hit_effect_shown = 0x2230;
// Command variables: 0 the detection window, 1 the air dash's gravity,
// 2 the ground dash's run off the floor, 3 cleared only.
constexpr u32 detect_window = 0x2200;
// Takes effect only when it is exactly 1, and only during the dash; the follow-through applies the
// gravity regardless.
constexpr u32 dash_gravity_on = 0x2204;
// While it is 0 the ground dash uses a different floor check and skips both the fall and the wall
// stop.
constexpr u32 leave_floor = 0x2208;
constexpr u32 command_var3 = 0x220C;
// State variable: the air dash's vertical speed.
constexpr u32 dash_fall_speed = 0x2340;

// Special attributes.
constexpr u32 hit_ground_speed_factor = 0x14;
constexpr u32 dash_gravity = 0x18;
// Stored as a positive magnitude; dash_gravity_step negates it before comparing.
constexpr u32 dash_fall_limit = 0x1C;
// The two lags belong to the dash and to the follow-through. Each serves both the landing and the
// special fall, and in the falls a value of exactly 0.0 selects the plain fall.
constexpr u32 dash_landing_lag = 0x38;
constexpr u32 hit_landing_lag = 0x3C;

constexpr u32 kGroundDash = 349;
// The two hit states have no entry function of their own; ftRv_SpecialS_OnDetect switches into
// them from the matching dash.
constexpr u32 kGroundHit = 350;
constexpr u32 kAirDash = 351;
constexpr u32 kAirHit = 352;
constexpr u32 kKeepMotion = 0x0C4C5082;
constexpr u32 kRovard = 2;
constexpr u32 kMorvath = 25;
constexpr u32 kFighterClass = 4;
constexpr u32 kItemClass = 6;
// The two masks do not overlap, and one set bit within a mask is enough to count as contact on
// that side.
constexpr u32 kRightWall = 0x3F;
constexpr u32 kLeftWall = 0xFC0;

// Effect ids for one fighter kind. start_entry is an index into the parts table for the start
// effect's joint, while the hit effects use kHitEntry for both kinds.
struct KindEffects {
  u32 start;
  u32 start_entry;
  u32 ground_hit;
  u32 air_hit;
};
constexpr KindEffects kRovardEffects{1169, 34, 1170, 1171};
constexpr KindEffects kMorvathEffects{1293, 25, 1294, 1295};
constexpr u32 kHitEntry = 1;

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// Parts entries are 16 bytes long and begin with the joint pointer, so entry 34 is read at offset
// 544 and entry 25 at 400.
u32 part_joint(Cpu& cpu, u32 fp, u32 entry) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * entry); }

// Called right after each state change in this move, both on entry and on the switch to the
// follow-through. Keep that order when adding another change.
void install_clean_up(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x21DC, at::ftRv_Init_800E28C8);
  rt::write32(cpu, fp + f::x21E4, at::ftRv_Init_800E28C8);
}

// The flags are cleared together with the effects so that they keep matching what is on screen. A
// hit_effect_shown of 0 also lets hit_effect_step spawn its effect again.
void ftRv_SpecialS_RemoveGFX(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftRv_SpecialS_RemoveGFX, at::efLib_DestroyAll>(cpu, {gobj});
  rt::write32(cpu, fp + hit_effect_shown, 0);
  rt::write32(cpu, fp + start_effect_shown, 0);
}

// K numbers the call site, since enter holds one spawn for each kind.
template <u32 Self, u32 K>
void spawn_start_effect(Cpu& cpu, u32 gobj, u32 fp, const KindEffects& e) {
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn, K>(cpu, {e.start, gobj, part_joint(cpu, fp, e.start_entry)});
  rt::write32(cpu, fp + start_effect_shown, 1);
}

// Common entry for both dashes. Command variables are cleared before the state change, while the
// clean-ups, the detection callback and the velocities are set after it. The order matters for the
// callback, as the state change empties its slot.
template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  for (const u32 word : {command_var3, leave_floor, dash_gravity_on, detect_window}) rt::write32(cpu, fp + word, 0);
  // Only for the ground dash, and before the state change, as in the ground branch of
  // ftRv_SpecialS_OnDetect.
  if constexpr (State == kGroundDash) call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  install_clean_up(cpu, fp);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 kind = call_from<Self, at::ftLib_GetKind>(cpu, {gobj});
  if (kind == kMorvath)
    spawn_start_effect<Self, 0>(cpu, gobj, fp, kMorvathEffects);
  else if (kind == kRovard)
    spawn_start_effect<Self, 1>(cpu, gobj, fp, kRovardEffects);
  // Arms the one hit effect that the follow-through may show.
  rt::write32(cpu, fp + hit_effect_shown, 0);
  sm::pause_effects_in_hitlag(cpu, fp);
  rt::write32(cpu, fp + f::cb_detect, at::ftRv_SpecialS_OnDetect);
  // The dash starts from rest on all three axes, so no earlier momentum is carried into it.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, fp + f::self_vel + axis, 0.0);
  if constexpr (State == kGroundDash) {
    store_f32(cpu, fp + f::ground_vel, 0.0);
  } else {
    // dash_gravity_step accumulates into this value, so it has to start at zero for the fall to
    // build up from rest.
    store_f32(cpu, fp + dash_fall_speed, 0.0);
    call_from<Self, at::ftCommon_8007D60C>(cpu, {fp});
  }
}

// Whether a touched item stops the dash: its kind below 6, 43 to 46, 208 to
// 233, or 160, asked afresh for each comparison.
template <u32 Self>
bool item_counts(Cpu& cpu, u32 item) {
  // The number K keeps the six call sites apart and cannot be deduced, hence the explicit
  // operator() calls. The result is made signed, so a negative kind would pass the first test.
  const auto kind = [&]<u32 K>() { return i32(call_from<Self, at::itGetKind, K>(cpu, {item})); };
  if (kind.template operator()<0>() < 6) return true;
  // Short-circuiting decides how many calls are made. Kind 44 fails call 0, passes 1 and 2, and
  // returns after three calls; kind 100 fails 0, 2 and 3, skips 4, and is turned down by 5.
  if (kind.template operator()<1>() >= 43 && kind.template operator()<2>() < 47) return true;
  if (kind.template operator()<3>() >= 208 && kind.template operator()<4>() < 234) return true;
  return kind.template operator()<5>() == 160;
}

// The first touch in the detection window switches the dash into its
// follow-through; the state change empties this slot.
void ftRv_SpecialS_OnDetect(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialS_OnDetect;
  rt::Frame frame = rt::frame_enter(cpu, 0x78);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Any nonzero value opens the window here, whereas the wall check in ftRv_SpecialSStart_Coll
  // wants exactly 1.
  if (rt::read32(cpu, fp + detect_window) == 0) return;
  const u32 touched = rt::read32(cpu, fp + f::detect_hit);
  // The class is the first halfword of the touched object. A fighter counts without further tests,
  // an item goes through item_counts, and anything else is ignored.
  const u32 classifier = rt::read16(cpu, touched);
  if (classifier == kItemClass) {
    if (!item_counts<self>(cpu, touched)) return;
  } else if (classifier != kFighterClass) {
    return;
  }
  // Only the two dash states react. The detection callback is not installed again after the
  // switch, so a later touch does not restart the follow-through.
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  if (state == kGroundDash) {
    call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
    sc::change_motion_state<self, 0>(cpu, gobj, kGroundHit, kKeepMotion);
    install_clean_up(cpu, fp);
    store_f32(cpu, fp + f::self_vel + 8, 0.0);
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
    // Scales the speed the dash has reached instead of setting a new one: with a factor of 0.5, a
    // ground speed of 3.0 continues as 1.5.
    store_f32(cpu, fp + f::ground_vel,
              ppc::fmuls(f32_at(cpu, fp + f::ground_vel), f32_at(cpu, attributes(cpu, fp) + hit_ground_speed_factor)));
  } else if (state == kAirDash) {
    // Unlike the ground branch, this one leaves the horizontal and vertical velocity alone and
    // does not reset dash_fall_speed, which the follow-through's gravity goes on using.
    sc::change_motion_state<self, 1>(cpu, gobj, kAirHit, kKeepMotion);
    install_clean_up(cpu, fp);
    store_f32(cpu, fp + f::self_vel + 8, 0.0);
  }
}

// The hit effect once per follow-through (kinds 2 and 25), and the hitlag
// pause of the fighter's effects until it has been shown.
template <u32 Self, bool Air>
void hit_effect_step(Cpu& cpu, u32 gobj, u32 fp) {
  // Once the effect has been shown the whole step is skipped, including the hitlag pause at the
  // end. For a kind other than 2 and 25 the flag stays 0, so the pause is set on every call.
  if (rt::read32(cpu, fp + hit_effect_shown) != 0) return;
  const u32 kind = call_from<Self, at::ftLib_GetKind>(cpu, {gobj});
  const auto spawn = [&]<u32 K>(const KindEffects& e) {
    clear_float_args_flag(cpu);
    // The last argument is the address of the facing field, not its value.
    call_from<Self, at::efSync_Spawn, K>(
        cpu, {Air ? e.air_hit : e.ground_hit, gobj, part_joint(cpu, fp, kHitEntry), fp + f::facing_dir});
    rt::write32(cpu, fp + hit_effect_shown, 1);
  };
  if (kind == kMorvath)
    spawn.template operator()<0>(kMorvathEffects);
  else if (kind == kRovard)
    spawn.template operator()<1>(kRovardEffects);
  sm::pause_effects_in_hitlag(cpu, fp);
}

void ftRv_SpecialS_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialS_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  // Runs before the end check, so the effect can still appear on the animation's final step.
  hit_effect_step<self, false>(cpu, gobj, gobj_user_data(cpu, gobj));
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

// The air states' end: airborne with no jump left, then the special fall
// with the state's landing lag, or the plain fall when that lag is 0.0.
template <u32 Self>
void fall_with_lag(Cpu& cpu, u32 gobj, u32 fp, u32 lag_at) {
  // Comes before the lag is looked at, so both kinds of fall start from the same airborne state.
  call_from<Self, at::ftCommon_8007D60C>(cpu, {fp});
  const f64 lag = f32_at(cpu, attributes(cpu, fp) + lag_at);
  if (fcmp_equal(cpu.regs, lag, 0.0))
    call_from<Self, c::ftCo_Fall_Enter>(cpu, {gobj});
  else
    sm::special_fall<Self>(cpu, gobj, 1, 1, 0, 1.0, lag);
}

void ftRv_SpecialAirSStart_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialAirSStart_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  // Same ending as the air follow-through, but with the dash's own lag.
  if (sc::animation_ended<self>(cpu, gobj)) fall_with_lag<self>(cpu, gobj, gobj_user_data(cpu, gobj), dash_landing_lag);
}

void ftRv_SpecialAirS_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialAirS_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  hit_effect_step<self, true>(cpu, gobj, fp);
  if (sc::animation_ended<self>(cpu, gobj)) fall_with_lag<self>(cpu, gobj, fp, hit_landing_lag);
}

// The air dash's own gravity and fall-speed limit on its vertical speed.
void dash_gravity_step(Cpu& cpu, u32 fp) {
  const u32 sa = attributes(cpu, fp);
  store_f32(cpu, fp + dash_fall_speed, ppc::fsubs(f32_at(cpu, fp + dash_fall_speed), f32_at(cpu, sa + dash_gravity)));
  const f64 limit = ppc::fneg(f32_at(cpu, sa + dash_fall_limit));
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + dash_fall_speed), limit)) store_f32(cpu, fp + dash_fall_speed, limit);
  // Copied as a raw word, with no float conversion or rounding on the way.
  rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, fp + dash_fall_speed));
}

// Always is false for the dash, which waits until the script sets dash_gravity_on to 1, and true
// for the follow-through.
template <u32 Self, bool Always>
void air_dash_phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Must run before the gravity step, whose vertical speed then replaces whatever this call left
  // on that axis.
  call_from<Self, at::ft_80085134>(cpu, {gobj});
  if (Always || rt::read32(cpu, fp + dash_gravity_on) == 1) dash_gravity_step(cpu, fp);
}

// Off the floor: the effects gone, airborne with no jump left, and the
// special fall with the lag (the plain fall for a lag of 0.0).
template <u32 Self>
void leave_floor_with_lag(Cpu& cpu, u32 gobj, u32 fp, u32 lag_at) {
  call_from<Self, at::efLib_DestroyAll, 0>(cpu, {gobj});
  call_from<Self, at::ftCommon_8007D60C>(cpu, {fp});
  const f64 lag = f32_at(cpu, attributes(cpu, fp) + lag_at);
  if (fcmp_equal(cpu.regs, lag, 0.0)) {
    call_from<Self, c::ftCo_Fall_Enter>(cpu, {gobj});
    return;
  }
  // Only on the way to the special fall; the plain fall above returns without it.
  call_from<Self, at::ftCommon_ClampAirDrift>(cpu, {fp});
  sm::special_fall<Self>(cpu, gobj, 1, 1, 0, 1.0, lag);
}

// Contact counts only on the side the fighter faces. Facing 1.0 with contact 0x40 gives false,
// since that bit belongs to the left wall behind. A facing other than exactly 1.0 or -1.0 gives
// false as well.
bool wall_ahead(Cpu& cpu, u32 fp) {
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  const u32 contact = rt::read32(cpu, fp + f::coll_contact_flags);
  if (fcmp_equal(cpu.regs, facing, 1.0) && (contact & kRightWall) != 0) return true;
  return fcmp_equal(cpu.regs, facing, -1.0) && (contact & kLeftWall) != 0;
}

void ftRv_SpecialSStart_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialSStart_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Until the script sets the variable, the dash takes this check alone and never reaches the fall
  // or the wall stop below.
  if (rt::read32(cpu, fp + leave_floor) == 0) {
    call_from<self, c::ft_80084104>(cpu, {gobj});
    return;
  }
  // Zero means the floor is gone; the dash then ends in a fall that uses the dash's lag.
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) == 0) {
    leave_floor_with_lag<self>(cpu, gobj, fp, dash_landing_lag);
    return;
  }
  // The wall stops the dash only while the detection window is open. Contact outside it is ignored
  // and the dash runs on.
  if (rt::read32(cpu, fp + detect_window) != 1 || !wall_ahead(cpu, fp)) return;
  // The effects go first, then the dash ends through the same function that its animation's end
  // uses.
  call_from<self, at::efLib_DestroyAll, 1>(cpu, {gobj});
  call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

// The follow-through has no script gate and no wall stop: losing the floor ends it at once, with
// its own lag.
void ftRv_SpecialS_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialS_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) == 0)
    leave_floor_with_lag<self>(cpu, gobj, gobj_user_data(cpu, gobj), hit_landing_lag);
}

// Landing from the air states: the effects gone, the special landing with
// the state's lag; the follow-through carries its speed into the landing.
template <u32 Self, u32 Frame, u32 LagAt, bool CarrySpeed>
void land_with_lag(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  // Only a result of exactly 1 counts as a landing; others leave the air state running.
  if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) != 1) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  // In the air the horizontal speed is in self_vel, so it is copied into ground_vel before the
  // landing starts. The dash's version skips this and leaves ground_vel as it was.
  if constexpr (CarrySpeed) rt::write32(cpu, fp + f::ground_vel, rt::read32(cpu, fp + f::self_vel));
  call_from<Self, at::efLib_DestroyAll>(cpu, {gobj});
  sm::special_landing<Self>(cpu, gobj, f32_at(cpu, attributes(cpu, fp) + LagAt));
}

// The air dash and its follow-through share air_dash_phys and land_with_lag, and their template
// arguments carry the differences. All four interrupt steps are empty.
constexpr game::Port kPorts[] = {
    {at::ftRv_SpecialS_RemoveGFX, ftRv_SpecialS_RemoveGFX, rk::none},
    {at::ftRv_SpecialS_Enter, enter<at::ftRv_SpecialS_Enter, kGroundDash>, rk::none},
    {at::ftRv_SpecialAirS_Enter, enter<at::ftRv_SpecialAirS_Enter, kAirDash>, rk::none},
    {at::ftRv_SpecialS_OnDetect, ftRv_SpecialS_OnDetect, rk::none},
    {at::ftRv_SpecialSStart_Anim, sc::on_animation_end<at::ftRv_SpecialSStart_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftRv_SpecialS_Anim, ftRv_SpecialS_Anim, rk::none},
    {at::ftRv_SpecialAirSStart_Anim, ftRv_SpecialAirSStart_Anim, rk::none},
    {at::ftRv_SpecialAirS_Anim, ftRv_SpecialAirS_Anim, rk::none},
    {at::ftRv_SpecialSStart_IASA, rt::empty_port, rk::none},
    {at::ftRv_SpecialS_IASA, rt::empty_port, rk::none},
    {at::ftRv_SpecialAirSStart_IASA, rt::empty_port, rk::none},
    {at::ftRv_SpecialAirS_IASA, rt::empty_port, rk::none},
    {at::ftRv_SpecialSStart_Phys, sc::forward<at::ftRv_SpecialSStart_Phys, c::ft_80084FA8>, rk::none},
    {at::ftRv_SpecialS_Phys, sc::forward<at::ftRv_SpecialS_Phys, c::ft_80084FA8>, rk::none},
    {at::ftRv_SpecialAirSStart_Phys, air_dash_phys<at::ftRv_SpecialAirSStart_Phys, false>, rk::none},
    {at::ftRv_SpecialAirS_Phys, air_dash_phys<at::ftRv_SpecialAirS_Phys, true>, rk::none},
    {at::ftRv_SpecialSStart_Coll, ftRv_SpecialSStart_Coll, rk::none},
    {at::ftRv_SpecialS_Coll, ftRv_SpecialS_Coll, rk::none},
    {at::ftRv_SpecialAirSStart_Coll, land_with_lag<at::ftRv_SpecialAirSStart_Coll, 0x20, dash_landing_lag, false>,
     rk::none},
    {at::ftRv_SpecialAirS_Coll, land_with_lag<at::ftRv_SpecialAirS_Coll, 0x28, hit_landing_lag, true>, rk::none},
};
// Keeps the table in address order at compile time, so a new port has to be inserted at its sorted
// place.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftRovard_ftrovardspecials
