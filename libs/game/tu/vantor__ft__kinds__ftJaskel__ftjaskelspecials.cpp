// Jaskel's side special: a wind-up, a hold that counts the charge while the
// special button is held, then a launch whose speeds and damage grow with
// the charge, or a misfire drawn when the move began; the flight that
// follows, and the end states that brake the fighter. Every phase has a
// ground and an air form, and the switches between them keep the frame.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch_port.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftJaskel_ftjaskelspecials {
namespace {

namespace at {
// Some of these are also written into the fighter as callbacks (SetVars, SetGFX and OnGiveDamage),
// so guest memory holds the number and not a host pointer. Such a callback needs its row in kPorts
// as much as a directly called function does.
constexpr u32 ftJk_SpecialS_SetGFX = 0x80142A24;
constexpr u32 ftJk_SpecialS_SetVars = 0x80142A5C;
constexpr u32 ftJk_SpecialS_Enter = 0x80142B14;
constexpr u32 ftJk_SpecialAirS_Enter = 0x80142B88;
constexpr u32 ftJk_SpecialS_OnGiveDamage = 0x80142C00;
constexpr u32 ftJk_SpecialSStart_Anim = 0x80142C40;
constexpr u32 ftJk_SpecialAirSStart_Anim = 0x80142C7C;
constexpr u32 ftJk_SpecialSStart_IASA = 0x80142CB8;
constexpr u32 ftJk_SpecialAirSStart_IASA = 0x80142CBC;
constexpr u32 ftJk_SpecialSStart_Phys = 0x80142CC0;
constexpr u32 ftJk_SpecialAirSStart_Phys = 0x80142D00;
constexpr u32 ftJk_SpecialSStart_Coll = 0x80142D60;
constexpr u32 ftJk_SpecialAirSStart_Coll = 0x80142D9C;
constexpr u32 ftJk_SpecialSStart_GroundToAir = 0x80142DD8;
constexpr u32 ftJk_SpecialAirSStart_AirToGround = 0x80142E38;
constexpr u32 ftJk_SpecialSHold_Anim = 0x80142E98;
constexpr u32 ftJk_SpecialAirSHold_Anim = 0x80142F38;
constexpr u32 ftJk_SpecialSHold_IASA = 0x80142FD8;
constexpr u32 ftJk_SpecialAirSHold_IASA = 0x80143008;
constexpr u32 ftJk_SpecialSHold_Phys = 0x80143038;
constexpr u32 ftJk_SpecialAirSHold_Phys = 0x80143058;
constexpr u32 ftJk_SpecialSHold_Coll = 0x80143078;
constexpr u32 ftJk_SpecialAirSHold_Coll = 0x801430B4;
constexpr u32 ftJk_SpecialSHold_GroundToAir = 0x801430F0;
constexpr u32 ftJk_SpecialAirSHold_AirToGround = 0x80143150;
constexpr u32 ftJk_SpecialSHold_Enter = 0x801431B0;
constexpr u32 ftJk_SpecialAirSHold_Enter = 0x80143204;
constexpr u32 ftJk_SpecialS_Anim = 0x80143258;
constexpr u32 ftJk_SpecialAirS_Anim = 0x80143304;
constexpr u32 ftJk_SpecialS_IASA = 0x801433A8;
constexpr u32 ftJk_SpecialAirS_IASA = 0x801433AC;
constexpr u32 ftJk_SpecialS_Phys = 0x801433B0;
constexpr u32 ftJk_SpecialAirS_Phys = 0x801433D0;
constexpr u32 ftJk_SpecialS_Coll = 0x801433F0;
constexpr u32 ftJk_SpecialAirS_Coll = 0x8014342C;
constexpr u32 ftJk_SpecialSLaunch_GroundToAir = 0x80143468;
constexpr u32 ftJk_SpecialAirSLaunch_AirToGround = 0x801434C8;
constexpr u32 ftJk_SpecialSLaunch_Enter = 0x80143528;
constexpr u32 ftJk_SpecialAirSLaunch_Enter = 0x80143600;
constexpr u32 ftJk_SpecialSMisfire_Anim = 0x801436D8;
constexpr u32 ftJk_SpecialAirSMisfire_Anim = 0x80143784;
constexpr u32 ftJk_SpecialSMisfire_IASA = 0x80143828;
constexpr u32 ftJk_SpecialAirSMisfire_IASA = 0x8014382C;
constexpr u32 ftJk_SpecialSMisfire_Phys = 0x80143830;
constexpr u32 ftJk_SpecialAirSMisfire_Phys = 0x80143850;
constexpr u32 ftJk_SpecialSMisfire_Coll = 0x80143870;
constexpr u32 ftJk_SpecialAirSMisfire_Coll = 0x801438AC;
constexpr u32 ftJk_SpecialSMisfire_GroundToAir = 0x801438E8;
constexpr u32 ftJk_SpecialAirSMisfire_AirToGround = 0x80143948;
constexpr u32 ftJk_SpecialSMisfire_Enter = 0x801439A8;
constexpr u32 ftJk_SpecialAirSMisfire_Enter = 0x80143A60;
constexpr u32 ftJk_SpecialS2_Anim = 0x80143B18;
constexpr u32 ftJk_SpecialAirS2_Anim = 0x80143B1C;
constexpr u32 ftJk_SpecialS2_IASA = 0x80143B58;
constexpr u32 ftJk_SpecialAirS2_IASA = 0x80143B5C;
constexpr u32 ftJk_SpecialS2_Phys = 0x80143B60;
constexpr u32 ftJk_SpecialAirS2_Phys = 0x80143B64;
constexpr u32 ftJk_SpecialS2_Coll = 0x80143BE0;
constexpr u32 ftJk_SpecialAirS2_Coll = 0x80143BE4;
constexpr u32 ftJk_SpecialSFly_Enter = 0x80143C60;
constexpr u32 ftJk_SpecialSEnd_Anim = 0x80143D7C;
constexpr u32 ftJk_SpecialAirSEnd_Anim = 0x80143DB8;
constexpr u32 ftJk_SpecialSEnd_IASA = 0x80143DF4;
constexpr u32 ftJk_SpecialAirSEnd_IASA = 0x80143DF8;
constexpr u32 ftJk_SpecialSEnd_Phys = 0x80143DFC;
constexpr u32 ftJk_SpecialAirSEnd_Phys = 0x80143E3C;
constexpr u32 ftJk_SpecialSEnd_Coll = 0x80143E8C;
constexpr u32 ftJk_SpecialAirSEnd_Coll = 0x80143EC8;
constexpr u32 ftJk_SpecialSEnd_Enter = 0x80143F18;
constexpr u32 ftJk_SpecialAirSEnd_Enter = 0x80143F70;

// These have no row in this unit's table; they are called by address through call_from, with
// integer arguments in the braces and float arguments loaded into f1 and f2 beforehand.
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
constexpr u32 ftCommon_8007F76C = 0x8007F76C;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace kfs = keep_frame_switch_port;
namespace rk = rt::return_kind;

// State variables: the charge in frames, and 1 when this use misfires.
constexpr u32 charge = 0x2340;
// Written once per use, in SetVars, and then read at three later points: the launch entry, the
// launch damage and the take-off speeds. It has to keep its value through the hold for these to
// agree.
constexpr u32 misfire = 0x2344;
// Set when the move starts from a quick sideways push.
constexpr FlagBit quick_push_start{0x2072, 0x08};

// Special attributes.
constexpr u32 quick_push_window = 0x04;
// A head start for the charge counter. With 10 here and a full charge of 60, the hold runs out
// after 51 counted frames instead of 61.
constexpr u32 quick_push_charge = 0x08;
// Both the limit that ends the hold and the divisor of the vertical launch speed, so a change
// alters the timing and the arc together, and it must not be zero.
constexpr u32 full_charge = 0x0C;
constexpr u32 damage_base = 0x10;
// Added to damage_base once for each charge frame.
constexpr u32 damage_per_frame = 0x14;
// A divisor, so a larger value means a slower start; 2 halves the speed the fighter came in with.
constexpr u32 start_speed_divisor = 0x18;
constexpr u32 start_braking = 0x1C;
constexpr u32 start_air_gravity = 0x20;
constexpr u32 launch_x_base = 0x24;
constexpr u32 launch_x_per_frame = 0x28;
// The vertical speed reached when the charge equals full_charge. An uncharged launch gets half of
// it.
constexpr u32 launch_y_full = 0x2C;
constexpr u32 flight_gravity = 0x30;
// Caps the fall in the flight. The air start and the air end use the fighter's own terminal fall
// speed instead.
constexpr u32 flight_fall_limit = 0x34;
constexpr u32 end_speed_divisor = 0x38;
// Shared by the flight after the script's signal, the air end and the ground end, so tuning one of
// them tunes all three.
constexpr u32 late_braking = 0x3C;
constexpr u32 late_gravity = 0x40;
constexpr u32 misfire_odds = 0x44;
constexpr u32 misfire_x = 0x48;
constexpr u32 misfire_y = 0x4C;

// Kind states.
constexpr u32 kStart = 343, kHold = 344, kEnd = 346, kLaunch = 347, kMisfire = 348;
// Start, hold, launch and misfire each have a ground partner for the frame-keeping switches. The
// flight has none: landing from it goes to the ground end through SpecialSEnd_Enter.
constexpr u32 kAirStart = 349, kAirHold = 350, kFlight = 351, kAirEnd = 352, kAirLaunch = 353, kAirMisfire = 354;
// State-change flags.
constexpr u32 kHoldFlags = 0x200;
constexpr u32 kStartSwitch = 0x0C4C5284;
constexpr u32 kHoldSwitch = 0x0C4C5286;
// Used by the misfire's switches as well as the launch's.
constexpr u32 kLaunchSwitch = 0x0C4C5086;
constexpr u32 kFlightFlags = 0x0C4C508A;

constexpr u32 kSpecialButton = 0x200;
constexpr u32 kLaunchEffect = 1290;
constexpr u32 kLaunchEffectPart = 4;
// Part 4 therefore lies 64 bytes into the parts table, and the first word of its entry is the
// joint given to the effect.
constexpr u32 kPartEntrySize = 16;
// Compared with the first word of the first hitbox record; with any other value there, the launch
// damage is left alone.
constexpr u32 kCapsuleActive = 1;

// The block is reached through a pointer in the fighter, so the attribute offsets above count from
// that pointer and not from the fighter itself.
u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
f64 attribute(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, attributes(cpu, fp) + offset); }

// The fighter's effects marked as attached (the byte written only when the
// bit was clear) and paused in hitlag.
void ftJk_SpecialS_SetGFX(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The hold installs this function as its cb_coll_pos callback, so it can run with the bit
  // already set; the test then skips the write, while the pause below is applied either way.
  if (!flag(cpu, fp, f::state_effects_active)) set_flag(cpu, fp, f::state_effects_active, true);
  sm::pause_effects_in_hitlag(cpu, fp);
}

// The move's setup, run by the state change of either entry: the charge a
// quick push gives, and the misfire drawn once for this use.
void ftJk_SpecialS_SetVars(Cpu& cpu) {
  constexpr u32 self = at::ftJk_SpecialS_SetVars;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  // The air start applies gravity once this is nonzero, so a value left by an earlier move would
  // make the fighter drop at once.
  rt::write32(cpu, fp + f::script_var0, 0);
  const u32 pushed = rt::read8(cpu, fp + f::lstick_x_push_frames_b);
  const f64 since_push = ppc::frsp(int_to_float<self>(cpu, 0, pushed, false));
  // The comparison is strict: with a window of 4, a push 3 frames old counts as quick and one 4
  // frames old does not.
  if (fcmp_less(cpu.regs, since_push, f32_at(cpu, sa + quick_push_window))) {
    // The attribute is a float but the counter is an integer, because the hold adds 1 to it as a
    // word.
    rt::write32(cpu, fp + charge, u32(float_to_int<self>(cpu, 0, f32_at(cpu, sa + quick_push_charge))));
    set_flag(cpu, fp, quick_push_start, true);
  } else {
    // The hold adds to whatever it finds here, so without this write the charge of the previous
    // use would carry over.
    rt::write32(cpu, fp + charge, 0);
  }
  // The odds are stored as a float and handed to the random draw as an integer. A draw of 0 is the
  // misfire: if the draws spread evenly over 0 to 7, odds of 8 would give one misfire in eight
  // uses.
  const u32 odds = u32(float_to_int<self>(cpu, 1, f32_at(cpu, sa + misfire_odds)));
  const u32 draw = call_from<self, at::TUL_Randi>(cpu, {odds});
  // Stored as 1 or 0 rather than as the draw itself, since the later tests take any nonzero value
  // for a misfire.
  rt::write32(cpu, fp + misfire, draw == 0 ? 1 : 0);
}

// The entries: the setup left for the state change, the speed divided.
template <u32 Self, bool Air>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // This has to be in place before change_motion_state below, which is what runs it. Written
  // later, the start would go on with the charge and the misfire result of the previous use.
  rt::write32(cpu, fp + f::cb_leave_state, at::ftJk_SpecialS_SetVars);
  // On the ground the speed along the floor is the one to slow; in the air it is the first
  // component of self_vel, the horizontal one.
  const u32 speed = Air ? f::self_vel : f::ground_vel;
  store_f32(cpu, fp + speed, ppc::fdivs(f32_at(cpu, fp + speed), f32_at(cpu, sa + start_speed_divisor)));
  // The vertical component is the float 4 bytes further on. With it at zero and no gravity before
  // the script's signal, the air start hangs at its height.
  if constexpr (Air) store_f32(cpu, fp + f::self_vel + 4, 0.0);
  // The start has no state flags, unlike the hold and the flight, which pass their own.
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAirStart : kStart, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The flight's hit: no more horizontal speed, no more rise, then the end.
void ftJk_SpecialS_OnGiveDamage(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The air end called below divides this speed once more, and zero stays zero, so the fighter
  // enters the end state with no horizontal speed.
  store_f32(cpu, fp + f::self_vel, 0.0);
  // A rise of 1.2 becomes 0 while a fall of -0.8 is kept, so a hit can stop the climb but does not
  // hold up a fighter that is already falling.
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0))
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  // The end state is entered from inside the hit callback, without waiting for the flight's
  // animation to finish.
  call_from<at::ftJk_SpecialS_OnGiveDamage, at::ftJk_SpecialAirSEnd_Enter>(cpu, {gobj});
}

// Ground braking by the attribute, then the ground speed as the fighter's
// own.
template <u32 Self, u32 BrakingAt>
void ground_braking(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // BrakingAt is an offset into the attribute block, not a value: the start passes start_braking
  // and the ground end late_braking. The braking goes to the callee in f1.
  set_fpr(cpu.regs, 1, attribute(cpu, fp, BrakingAt));
  // The ground speed is braked first and carried over to the fighter's movement second; in the
  // other order the movement would follow the speed from before the braking. The first call takes
  // the fighter and the second the object.
  call_from<Self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  call_from<Self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

// The air start: no gravity before the script's signal.
void ftJk_SpecialAirSStart_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftJk_SpecialAirSStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  // SetVars cleared this on entry, so up to the signal the fighter is braked sideways but does not
  // fall.
  if (rt::read32(cpu, fp + f::script_var0) != 0) {
    // The fall takes its gravity in f1 and its speed limit in f2, here the fighter's own limit and
    // not flight_fall_limit.
    set_fpr(cpu.regs, 1, f32_at(cpu, sa + start_air_gravity));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
    call_from<self, at::ftCommon_Fall>(cpu, {fp});
  }
  // This runs on both sides of the signal. It loads f1 anew because that register carried the
  // gravity if the fall ran.
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + start_braking));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

// The hold: the animation started over with the effects removed and the
// effect callback back in place; the charge counted; the launch once it
// exceeds the full charge.
template <u32 Self, u32 Launch>
void hold_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // An animation that ends does not end the hold. Its length and the charge time are independent;
  // the hold ends through the count below or through the button test in hold_iasa.
  if (sc::animation_ended<Self>(cpu, gobj)) {
    // The removal comes before the callback is written, so SetGFX is what remains in cb_coll_pos
    // when the next loop of the animation begins.
    call_from<Self, at::ftCommon_8007DB24>(cpu, {gobj});
    rt::write32(cpu, fp + f::cb_coll_pos, at::ftJk_SpecialS_SetGFX);
  }
  // Counted on each call, whether or not the animation has just restarted, and before the test, so
  // the launch sees the frame that triggered it.
  rt::write32(cpu, fp + charge, rt::read32(cpu, fp + charge) + 1);
  const f64 frames = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, fp + charge), true));
  // Strictly greater: with a full charge of 60 and a start from 0, the 61st call launches, and the
  // launch then works with a charge of 61, slightly more than full.
  if (fcmp_greater(cpu.regs, frames, f32_at(cpu, sa + full_charge))) call_from<Self, Launch>(cpu, {gobj});
}

// The launch once the special button is let go.
template <u32 Self, u32 Launch>
void hold_iasa(Cpu& cpu) {
  // The button may be released in any frame of the hold; the launch then uses the charge counted
  // so far. There is no minimum, so letting go early simply gives a weak launch.
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if ((rt::read32(cpu, gobj_user_data(cpu, gobj) + f::buttons) & kSpecialButton) == 0)
    call_from<Self, Launch>(cpu, {gobj});
}

// The charge is left untouched here, so the head start of a quick push survives from the setup
// into the counting.
template <u32 Self, u32 State>
void hold_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, State, kHoldFlags);
  // Written after the state change, so that it is the new state's callback and not one belonging
  // to the start.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftJk_SpecialS_SetGFX);
}

// The launch and misfire states: the launch damage set on the first capsule
// while it is active (not for a misfire), then the take-off at the
// script's signal, made airborne first on the ground.
template <u32 Self, bool Air>
void launch_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // The test repeats on each call while the state lasts, so the damage is written in the frames
  // where the first capsule is active and not once at entry, when it may not be active yet.
  if (rt::read32(cpu, fp + misfire) == 0 && rt::read32(cpu, fp + f::hitboxes) == kCapsuleActive) {
    const f64 frames = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, fp + charge), true));
    // Damage grows in a straight line: a base of 7 and 0.25 per frame give 17 at a charge of 40.
    // The result goes in f1 to the conversion below, which turns it into the whole number that the
    // hitbox call takes.
    set_fpr(cpu.regs, 1, ppc::fmadds(frames, f32_at(cpu, sa + damage_per_frame), f32_at(cpu, sa + damage_base)));
    const u32 damage = call_from<Self, at::__cvt_fp2unsigned>(cpu);
    call_from<Self, at::ftColl_8007ABD0>(cpu, {fp + f::hitboxes, damage, gobj});
  }
  // The state stays as it is until the action script raises its signal. The state's entry cleared
  // the variable, so a signal left from the start phase cannot cause an immediate take-off.
  if (rt::read32(cpu, fp + f::script_var0) == 0) return;
  // The flight exists only as an air state, so the ground forms leave the ground before entering
  // it. The air forms compile without this call.
  if constexpr (!Air) call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  // Launch and misfire both end up here; the take-off reads the misfire word again to choose its
  // speeds.
  call_from<Self, at::ftJk_SpecialSFly_Enter>(cpu, {gobj});
}

// The launch and misfire entries after the decision: the state, the script's
// signal cleared, the effects removed, the launch effect at part 4, and the
// effects paused in hitlag with no effect callback.
template <u32 Self>
void launch_state(Cpu& cpu, u32 gobj, u32 state) {
  // No flags are passed here, so these entries do not ask for what the switches' flags ask for
  // between ground and air.
  sc::change_motion_state<Self>(cpu, gobj, state, 0);
  u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::script_var0, 0);
  // The effects of the hold go before the launch effect is created; the other way round, the new
  // effect would be removed with them.
  call_from<Self, at::ftCommon_8007DB24>(cpu, {gobj});
  fp = gobj_user_data(cpu, gobj);
  // The bit doubles as a guard: if it is still set after the removal, no launch effect is created,
  // and so no second one is stacked on the first.
  if (!flag(cpu, fp, f::state_effects_active)) {
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + kPartEntrySize * kLaunchEffectPart);
    // On PowerPC a condition-register bit tells a variadic callee whether float arguments were
    // passed. None are here, so it is cleared right before the call.
    clear_float_args_flag(cpu);
    call_from<Self, at::efSync_Spawn>(cpu, {kLaunchEffect, gobj, joint});
    set_flag(cpu, fp, f::state_effects_active, true);
  }
  sm::pause_effects_in_hitlag(cpu, fp);
  // Takes out the SetGFX callback that the hold had installed.
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
}

// The decision: the misfire drawn at the start, else the launch.
template <u32 Self, u32 Frame, u32 Misfire, u32 State>
void launch_enter(Cpu& cpu) {
  // The frame size is a template argument because the ground and air entries reserve different
  // guest stack sizes, 48 and 40 bytes.
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  // The result of the draw shows first at this point; a use that will misfire goes through the
  // same start and hold, and charges in the same way.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + misfire) != 0) {
    call_from<Self, Misfire>(cpu, {gobj});
    // Without this return the launch state would be entered on top of the misfire state just set.
    return;
  }
  launch_state<Self>(cpu, gobj, State);
}

// Reached through the launch entries, not from the hold directly. The preparation is the same as
// the launch's and the state number alone differs, so a change in launch_state affects both.
template <u32 Self, u32 State>
void misfire_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  launch_state<Self>(cpu, cpu.regs.gpr[3], State);
}

// The flight: gravity from the attributes, braking after the signal.
void ftJk_SpecialAirS2_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftJk_SpecialAirS2_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  // Read before the fall call and used for the choice of gravity; the braking further down reads
  // the variable afresh.
  const bool late = rt::read32(cpu, fp + f::script_var0) != 0;
  // The signal changes the pull but not the limit, which is flight_fall_limit in both phases.
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + (late ? late_gravity : flight_gravity)));
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + flight_fall_limit));
  // Both branches make the same call with the same argument. The last template number, 0 or 1,
  // tells the two call sites apart, so the branches are not a leftover to be merged.
  if (late)
    call_from<self, at::ftCommon_Fall, 0>(cpu, {fp});
  else
    call_from<self, at::ftCommon_Fall, 1>(cpu, {fp});
  if (rt::read32(cpu, fp + f::script_var0) == 0) return;
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + late_braking));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

// The flight's landing ends on the ground, a wall contact in the air; a
// frame with both runs both, the air end last.
void ftJk_SpecialAirS2_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftJk_SpecialAirS2_Coll;
  // Any one of the low twelve bits is enough; higher bits in the contact word are ignored.
  constexpr u32 kWallContacts = 0xFFF;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0) {
    // The fighter is put on the ground before the ground end is entered, because that entry works
    // on the ground speed and no longer on the air speed.
    call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
    call_from<self, at::ftJk_SpecialSEnd_Enter>(cpu, {gobj});
  }
  if ((rt::read32(cpu, fp + f::coll_contact_flags) & kWallContacts) != 0)
    call_from<self, at::ftJk_SpecialAirSEnd_Enter>(cpu, {gobj});
}

// The take-off: speeds from the charge, or the misfire's fixed ones, the
// horizontal one turned the way the fighter faces.
void ftJk_SpecialSFly_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftJk_SpecialSFly_Enter;
  constexpr f64 kHalf = 0.5;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // The take-off was triggered by this very variable, so it is still set on arrival. Left so, the
  // flight would begin with the late gravity and braking in its first frame.
  rt::write32(cpu, fp + f::script_var0, 0);
  f64 x = 0.0;
  if (rt::read32(cpu, fp + misfire) != 0) {
    // A misfire ignores the charge altogether, so a long hold gains nothing here.
    x = f32_at(cpu, sa + misfire_x);
  } else {
    const f64 frames = ppc::frsp(int_to_float<self>(cpu, 0, rt::read32(cpu, fp + charge), true));
    // Base plus charge times the step: 1.0 with 0.05 per frame gives 3.0 at a charge of 40.
    x = ppc::fmadds(f32_at(cpu, sa + launch_x_per_frame), frames, f32_at(cpu, sa + launch_x_base));
  }
  store_f32(cpu, fp + f::self_vel, x);
  // The speed is computed without a direction and gets its sign here; a facing of -1 turns 3.0
  // into -3.0.
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::self_vel), f32_at(cpu, fp + f::facing_dir)));
  f64 y = 0.0;
  if (rt::read32(cpu, fp + misfire) != 0) {
    y = f32_at(cpu, sa + misfire_y);
  } else {
    const f64 frames = ppc::frsp(int_to_float<self>(cpu, 1, rt::read32(cpu, fp + charge), true));
    const f64 full = f32_at(cpu, sa + launch_y_full);
    // Half of the charged fraction: 30 frames of a full charge of 60 give 0.25. A hold that ran
    // out with 61 gives a little over 0.5, as nothing clamps it.
    const f64 share = ppc::fdivs(ppc::fmuls(kHalf, frames), f32_at(cpu, sa + full_charge));
    // Half the full speed is guaranteed and the share adds the rest. With a full speed of 2.0, no
    // charge gives 1.0, 30 of 60 frames give 1.5, and 60 give 2.0.
    y = ppc::fmadds(kHalf, full, ppc::fmuls(full, share));
  }
  store_f32(cpu, fp + f::self_vel + 4, y);
  // The current animation frame is passed as the start frame, so the flight carries on from where
  // the launch stood instead of starting over.
  sc::change_motion_state<self>(cpu, gobj, kFlight, kFlightFlags, f32_at(cpu, fp + f::anim_frame));
  rt::write32(cpu, fp + f::x21F8, at::ftCommon_8007F76C);
  // Hooked after the change to the flight state, so a hit ends the flight early through
  // OnGiveDamage. The launch states themselves do not install it.
  rt::write32(cpu, fp + f::cb_attack_hit, at::ftJk_SpecialS_OnGiveDamage);
}

// The air end: the fall with the late gravity and the fighter's own limit,
// braking by the late braking.
void ftJk_SpecialAirSEnd_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftJk_SpecialAirSEnd_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  // Unlike the flight, the air end does not look at the script's signal: late gravity and late
  // braking apply from its first frame.
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + late_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  // The same register that carried the gravity now carries the braking, so this load has to stay
  // between the two calls.
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + late_braking));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

// The air end's landing: put on the ground, then the ground end.
void ftJk_SpecialAirSEnd_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftJk_SpecialAirSEnd_Coll;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // Zero means no landing this frame, and the air end simply continues. Wall contacts, which end
  // the flight, are not looked at here.
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  call_from<self, at::ftCommon_8007D7FC>(cpu, {gobj_user_data(cpu, gobj)});
  call_from<self, at::ftJk_SpecialSEnd_Enter>(cpu, {gobj});
}

// The end entries: one speed divided by the end divisor, the end state from
// its first frame.
template <u32 Self, bool Air>
void end_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // Clears the signal that the flight may have raised, so it does not linger into the end state.
  rt::write32(cpu, fp + f::script_var0, 0);
  const u32 speed = Air ? f::self_vel : f::ground_vel;
  // In the air the vertical component is left as it was, so the arc continues while the drift is
  // cut; a divisor of 4 turns a horizontal 2.0 into 0.5.
  store_f32(cpu, fp + speed, ppc::fdivs(f32_at(cpu, fp + speed), f32_at(cpu, sa + end_speed_divisor)));
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAirEnd : kEnd, 0);
}

using rt::empty_port;

constexpr rt::HostFn kGroundPhys = sc::forward<kBody, c::ft_80084F3C>;

// The switch runs when the ground check returns zero, that is, when the fighter has lost the
// floor.
template <u32 Self, u32 Switch>
constexpr rt::HostFn kGroundColl = sm::when_false<Self, at::ft_80082708, Switch>;
// The opposite sense of the ground form: here a nonzero result, a landing, triggers the switch.
template <u32 Self, u32 Switch>
constexpr rt::HostFn kAirColl = sc::when_true<Self, at::ft_80081D0C, Switch>;

// Self in each row must be the row's own address, since the templates use it as the caller of
// their calls. The empty rows are callbacks with nothing to do, and they are registered like the
// others.
constexpr game::Port kPorts[] = {
    {at::ftJk_SpecialS_SetGFX, ftJk_SpecialS_SetGFX, rk::none},
    {at::ftJk_SpecialS_SetVars, ftJk_SpecialS_SetVars, rk::none},
    {at::ftJk_SpecialS_Enter, enter<at::ftJk_SpecialS_Enter, false>, rk::none},
    {at::ftJk_SpecialAirS_Enter, enter<at::ftJk_SpecialAirS_Enter, true>, rk::none},
    {at::ftJk_SpecialS_OnGiveDamage, ftJk_SpecialS_OnGiveDamage, rk::none},
    {at::ftJk_SpecialSStart_Anim, sc::on_animation_end<at::ftJk_SpecialSStart_Anim, at::ftJk_SpecialSHold_Enter>,
     rk::none},
    {at::ftJk_SpecialAirSStart_Anim,
     sc::on_animation_end<at::ftJk_SpecialAirSStart_Anim, at::ftJk_SpecialAirSHold_Enter>, rk::none},
    {at::ftJk_SpecialSStart_IASA, empty_port, rk::none},
    {at::ftJk_SpecialAirSStart_IASA, empty_port, rk::none},
    {at::ftJk_SpecialSStart_Phys, ground_braking<at::ftJk_SpecialSStart_Phys, start_braking>, rk::none},
    {at::ftJk_SpecialAirSStart_Phys, ftJk_SpecialAirSStart_Phys, rk::none},
    {at::ftJk_SpecialSStart_Coll, kGroundColl<at::ftJk_SpecialSStart_Coll, at::ftJk_SpecialSStart_GroundToAir>,
     rk::none},
    {at::ftJk_SpecialAirSStart_Coll, kAirColl<at::ftJk_SpecialAirSStart_Coll, at::ftJk_SpecialAirSStart_AirToGround>,
     rk::none},
    {at::ftJk_SpecialSStart_GroundToAir,
     kfs::port<at::ftJk_SpecialSStart_GroundToAir, kfs::ftCommon_8007D5D4, kAirStart, kStartSwitch>, rk::none},
    {at::ftJk_SpecialAirSStart_AirToGround,
     kfs::port<at::ftJk_SpecialAirSStart_AirToGround, kfs::ftCommon_8007D7FC, kStart, kStartSwitch>, rk::none},
    {at::ftJk_SpecialSHold_Anim, hold_anim<at::ftJk_SpecialSHold_Anim, at::ftJk_SpecialSLaunch_Enter>, rk::none},
    {at::ftJk_SpecialAirSHold_Anim, hold_anim<at::ftJk_SpecialAirSHold_Anim, at::ftJk_SpecialAirSLaunch_Enter>,
     rk::none},
    {at::ftJk_SpecialSHold_IASA, hold_iasa<at::ftJk_SpecialSHold_IASA, at::ftJk_SpecialSLaunch_Enter>, rk::none},
    {at::ftJk_SpecialAirSHold_IASA, hold_iasa<at::ftJk_SpecialAirSHold_IASA, at::ftJk_SpecialAirSLaunch_Enter>,
     rk::none},
    {at::ftJk_SpecialSHold_Phys, kGroundPhys, rk::none},
    {at::ftJk_SpecialAirSHold_Phys, sc::air_physics, rk::none},
    {at::ftJk_SpecialSHold_Coll, kGroundColl<at::ftJk_SpecialSHold_Coll, at::ftJk_SpecialSHold_GroundToAir>, rk::none},
    {at::ftJk_SpecialAirSHold_Coll, kAirColl<at::ftJk_SpecialAirSHold_Coll, at::ftJk_SpecialAirSHold_AirToGround>,
     rk::none},
    {at::ftJk_SpecialSHold_GroundToAir,
     kfs::port<at::ftJk_SpecialSHold_GroundToAir, kfs::ftCommon_8007D5D4, kAirHold, kHoldSwitch>, rk::none},
    {at::ftJk_SpecialAirSHold_AirToGround,
     kfs::port<at::ftJk_SpecialAirSHold_AirToGround, kfs::ftCommon_8007D7FC, kHold, kHoldSwitch>, rk::none},
    {at::ftJk_SpecialSHold_Enter, hold_enter<at::ftJk_SpecialSHold_Enter, kHold>, rk::none},
    {at::ftJk_SpecialAirSHold_Enter, hold_enter<at::ftJk_SpecialAirSHold_Enter, kAirHold>, rk::none},
    {at::ftJk_SpecialS_Anim, launch_anim<at::ftJk_SpecialS_Anim, false>, rk::none},
    {at::ftJk_SpecialAirS_Anim, launch_anim<at::ftJk_SpecialAirS_Anim, true>, rk::none},
    {at::ftJk_SpecialS_IASA, empty_port, rk::none},
    {at::ftJk_SpecialAirS_IASA, empty_port, rk::none},
    {at::ftJk_SpecialS_Phys, kGroundPhys, rk::none},
    {at::ftJk_SpecialAirS_Phys, sc::air_physics, rk::none},
    {at::ftJk_SpecialS_Coll, kGroundColl<at::ftJk_SpecialS_Coll, at::ftJk_SpecialSLaunch_GroundToAir>, rk::none},
    {at::ftJk_SpecialAirS_Coll, kAirColl<at::ftJk_SpecialAirS_Coll, at::ftJk_SpecialAirSLaunch_AirToGround>, rk::none},
    {at::ftJk_SpecialSLaunch_GroundToAir,
     kfs::port<at::ftJk_SpecialSLaunch_GroundToAir, kfs::ftCommon_8007D5D4, kAirLaunch, kLaunchSwitch>, rk::none},
    {at::ftJk_SpecialAirSLaunch_AirToGround,
     kfs::port<at::ftJk_SpecialAirSLaunch_AirToGround, kfs::ftCommon_8007D7FC, kLaunch, kLaunchSwitch>, rk::none},
    {at::ftJk_SpecialSLaunch_Enter,
     launch_enter<at::ftJk_SpecialSLaunch_Enter, 48, at::ftJk_SpecialSMisfire_Enter, kLaunch>, rk::none},
    {at::ftJk_SpecialAirSLaunch_Enter,
     launch_enter<at::ftJk_SpecialAirSLaunch_Enter, 40, at::ftJk_SpecialAirSMisfire_Enter, kAirLaunch>, rk::none},
    {at::ftJk_SpecialSMisfire_Anim, launch_anim<at::ftJk_SpecialSMisfire_Anim, false>, rk::none},
    {at::ftJk_SpecialAirSMisfire_Anim, launch_anim<at::ftJk_SpecialAirSMisfire_Anim, true>, rk::none},
    {at::ftJk_SpecialSMisfire_IASA, empty_port, rk::none},
    {at::ftJk_SpecialAirSMisfire_IASA, empty_port, rk::none},
    {at::ftJk_SpecialSMisfire_Phys, kGroundPhys, rk::none},
    {at::ftJk_SpecialAirSMisfire_Phys, kGroundPhys, rk::none},
    {at::ftJk_SpecialSMisfire_Coll, kGroundColl<at::ftJk_SpecialSMisfire_Coll, at::ftJk_SpecialSMisfire_GroundToAir>,
     rk::none},
    {at::ftJk_SpecialAirSMisfire_Coll,
     kAirColl<at::ftJk_SpecialAirSMisfire_Coll, at::ftJk_SpecialAirSMisfire_AirToGround>, rk::none},
    {at::ftJk_SpecialSMisfire_GroundToAir,
     kfs::port<at::ftJk_SpecialSMisfire_GroundToAir, kfs::ftCommon_8007D5D4, kAirMisfire, kLaunchSwitch>, rk::none},
    {at::ftJk_SpecialAirSMisfire_AirToGround,
     kfs::port<at::ftJk_SpecialAirSMisfire_AirToGround, kfs::ftCommon_8007D7FC, kMisfire, kLaunchSwitch>, rk::none},
    {at::ftJk_SpecialSMisfire_Enter, misfire_enter<at::ftJk_SpecialSMisfire_Enter, kMisfire>, rk::none},
    {at::ftJk_SpecialAirSMisfire_Enter, misfire_enter<at::ftJk_SpecialAirSMisfire_Enter, kAirMisfire>, rk::none},
    {at::ftJk_SpecialS2_Anim, empty_port, rk::none},
    {at::ftJk_SpecialAirS2_Anim, sc::on_animation_end<at::ftJk_SpecialAirS2_Anim, at::ftJk_SpecialAirSEnd_Enter>,
     rk::none},
    {at::ftJk_SpecialS2_IASA, empty_port, rk::none},
    {at::ftJk_SpecialAirS2_IASA, empty_port, rk::none},
    {at::ftJk_SpecialS2_Phys, empty_port, rk::none},
    {at::ftJk_SpecialAirS2_Phys, ftJk_SpecialAirS2_Phys, rk::none},
    {at::ftJk_SpecialS2_Coll, empty_port, rk::none},
    {at::ftJk_SpecialAirS2_Coll, ftJk_SpecialAirS2_Coll, rk::none},
    {at::ftJk_SpecialSFly_Enter, ftJk_SpecialSFly_Enter, rk::none},
    {at::ftJk_SpecialSEnd_Anim, sc::on_animation_end<kBody, c::ft_8008A2BC>, rk::none},
    {at::ftJk_SpecialAirSEnd_Anim, sc::on_animation_end<kBody, c::ftCo_Fall_Enter>, rk::none},
    {at::ftJk_SpecialSEnd_IASA, empty_port, rk::none},
    {at::ftJk_SpecialAirSEnd_IASA, empty_port, rk::none},
    {at::ftJk_SpecialSEnd_Phys, ground_braking<at::ftJk_SpecialSEnd_Phys, late_braking>, rk::none},
    {at::ftJk_SpecialAirSEnd_Phys, ftJk_SpecialAirSEnd_Phys, rk::none},
    {at::ftJk_SpecialSEnd_Coll, one_call::ground_or_fall, rk::none},
    {at::ftJk_SpecialAirSEnd_Coll, ftJk_SpecialAirSEnd_Coll, rk::none},
    {at::ftJk_SpecialSEnd_Enter, end_enter<at::ftJk_SpecialSEnd_Enter, false>, rk::none},
    {at::ftJk_SpecialAirSEnd_Enter, end_enter<at::ftJk_SpecialAirSEnd_Enter, true>, rk::none},
};
// Checked at compile time, so a row out of address order, such as an air form moved next to its
// ground form, does not build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftJaskel_ftjaskelspecials
