// Rovard's up special: a rise along the animation with a stick-steered
// drift, one turn per script signal (which also allows the special landing
// and ledges), the catch of an opponent held on the way, its release through
// the common throw, and the drift with gravity after it.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftRovard_ftrovardspecialhi {
namespace {

namespace at {
// The ported functions' own addresses. They also serve as the Self argument of call_from, which
// names the calling function at each call.
constexpr u32 ftRv_SpecialHiThrow1_Coll = 0x800E49DC;
constexpr u32 ftRv_SpecialLw_800E49FC = 0x800E49FC;
constexpr u32 ftRv_SpecialHi_Enter = 0x800E4A78;
constexpr u32 ftRv_SpecialHi_Anim = 0x800E4B00;
constexpr u32 ftRv_SpecialHi_IASA = 0x800E4B60;
constexpr u32 ftRv_SpecialHi_Phys = 0x800E4BF8;
constexpr u32 ftRv_SpecialAirHi_Enter = 0x800E4CF4;
constexpr u32 doAirColl = 0x800E4D7C;
constexpr u32 ftRv_SpecialHi_Coll = 0x800E4E1C;
constexpr u32 ftRv_SpecialAirHi_Anim = 0x800E4EE8;
constexpr u32 ftRv_SpecialAirHi_IASA = 0x800E4F48;
constexpr u32 ftRv_SpecialAirHi_Phys = 0x800E4FDC;
constexpr u32 ftRv_SpecialAirHi_Coll = 0x800E50D8;
constexpr u32 ftRv_SpecialLw_800E5128 = 0x800E5128;
constexpr u32 ftRv_SpecialHiCatch_Anim = 0x800E51F8;
constexpr u32 ftRv_SpecialHiCatch_IASA = 0x800E5234;
constexpr u32 ftRv_SpecialHiCatch_Phys = 0x800E5238;
constexpr u32 ftRv_SpecialHiCatch_Coll = 0x800E523C;
constexpr u32 doCatchAnim = 0x800E526C;
constexpr u32 ftRv_SpecialHiThrow0_Anim = 0x800E5310;
constexpr u32 ftRv_SpecialHiThrow0_IASA = 0x800E5384;
constexpr u32 ftRv_SpecialHiThrow0_Phys = 0x800E5388;
constexpr u32 ftRv_SpecialHiThrow0_Coll = 0x800E54B8;
constexpr u32 ftRv_SpecialLw_800E550C = 0x800E550C;

// Callees outside this move. Their arguments go in the integer registers through the braces and in
// f1 to f3 through set_fpr.
constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuick = 0x8007D050;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple_NoFriction = 0x8007D3A8;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007E2D0 = 0x8007E2D0;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftCo_AirCatchHit_Coll = 0x80082B78;
constexpr u32 ft_80083B68 = 0x80083B68;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ftCo_8009CA0C = 0x8009CA0C;
constexpr u32 ftCo_800DB368 = 0x800DB368;
constexpr u32 ftCo_800DE2A8 = 0x800DE2A8;
constexpr u32 ftCo_800DE7C0 = 0x800DE7C0;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// Command variables: 0 the script's signal, 1 set at the start only.
constexpr u32 signal = 0x2200;
// Stored as an unsigned integer, although the attribute it comes from is a float.
constexpr u32 start_count = 0x2204;
// State variables: a halfword set at the start only, the move's bits, and
// the drift velocity.
constexpr u32 start_half = 0x2340;
// This flag and the next share the byte at 0x2342 under the masks 0x80 and 0x40, so they are
// changed bit by bit with set_flag. Writing the whole byte would disturb the other flag.
constexpr FlagBit kThrowDrift{0x2342, 0x80};
constexpr FlagBit kLandingAllowed{0x2342, 0x40};
constexpr u32 drift_x = 0x2344;
constexpr u32 drift_y = 0x2348;
// Written at the catch and read by the catch's collision step to decide whether the holder needs a
// ground check of its own.
constexpr FlagBit kCaughtStanding{0x221B, 0x01};
constexpr FlagBit kCatchFlag = f::state_flag_o;

// Special attributes.
constexpr u32 drift_accel_factor = 0x40;
// Scales the fighter's maximum air speed. With a factor of 0.5 and a maximum of 1.2 the drift is
// limited to 0.6.
constexpr u32 drift_limit_factor = 0x44;
// Handed with landing_lag to the special fall that follows the rise. Both are given there as
// offsets, not as values.
constexpr u32 fall_drift = 0x48;
constexpr u32 landing_lag = 0x4C;
// Compared with the stick's absolute x value, so one positive threshold serves both directions.
constexpr u32 turn_threshold = 0x58;
constexpr u32 start_count_value = 0x5C;
constexpr u32 throw_gravity = 0x60;
constexpr u32 start_half_value = 0x64;
// ftCommonData: the drift's acceleration base.
constexpr u32 common_drift_base = 0x258;

// Motion state numbers of the move: the rise from the ground, the rise in the air, the catch and
// the throw.
constexpr u32 kGround = 353;
constexpr u32 kAir = 354;
constexpr u32 kCatch = 355;
constexpr u32 kThrow = 356;
constexpr u32 kCatchFlags = 2;
// Contains the catch's flag 2 as well: 0x80002 is 0x80000 | 2.
constexpr u32 kThrowFlags = 0x80002;
constexpr u32 kCatchMask = 2;
// Passed once the opponent is held. The release passes 0 to the same function.
constexpr u32 kHoldingMask = 0x1FF;

// The attribute pointer is read from the fighter at each use, not cached between calls.
u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// Returns the held opponent's gobj, not its fighter data. Callers that need the data pass the
// result through gobj_user_data.
u32 caught(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::grab_holder); }

// Run once by the first state change of the move.
void ftRv_SpecialLw_800E49FC(Cpu& cpu) {
  // The enter functions put this address in cb_leave_state, so the move's variables are set during
  // the state change and not by a direct call.
  constexpr u32 self = at::ftRv_SpecialLw_800E49FC;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  // Only the low byte of the jump count attribute is kept.
  rt::write8(cpu, fp + f::x1968, u8(rt::read32(cpu, fp + f::attr_jump_count)));
  rt::write16(cpu, fp + start_half, u16(rt::read32(cpu, sa + start_half_value)));
  rt::write32(cpu, fp + signal, 0);
  // The conversion takes its float in f1 and returns the integer that is stored in start_count. A
  // fraction is cut off, so 3.7 gives 3.
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + start_count_value));
  rt::write32(cpu, fp + start_count, call_from<self, at::__cvt_fp2unsigned>(cpu));
  // drift_step loads the velocity from these two words, so zeroing them makes the rise start
  // without the speed the fighter had before the move.
  store_f32(cpu, fp + drift_x, 0.0);
  store_f32(cpu, fp + drift_y, 0.0);
  set_flag(cpu, fp, kThrowDrift, false);
  // Until a script signal sets this, the rise can neither enter its special landing nor take a
  // ledge.
  set_flag(cpu, fp, kLandingAllowed, false);
}

// Shared entry of the ground and air rise, which differ only in the state number and in the
// calling function's address.
template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Must be stored before the state change, which is what runs it. Stored later, the signal, drift
  // and flags would keep the values of an earlier use when the rise begins.
  rt::write32(cpu, fp + f::cb_leave_state, at::ftRv_SpecialLw_800E49FC);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  // Hands over the function that puts this fighter into the catch state, along with the mask 2 and
  // ftCo_8009CA0C. Both rise states can therefore lead to the same catch.
  call_from<Self, at::ftCommon_8007E2D0>(cpu, {fp, kCatchMask, at::ftRv_SpecialLw_800E5128, 0, at::ftCo_8009CA0C});
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// Each script signal is consumed: it allows the landing and one turn by the
// stick pushed beyond the threshold.
template <u32 Self, u32 Frame>
void turn_on_signal(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Without a signal nothing changes, so a held stick alone does not turn the fighter.
  if (rt::read32(cpu, fp + signal) == 0) return;
  // Cleared before the stick is tested. A signal that comes while the stick is near the centre is
  // used up, and a turn then needs a new one.
  rt::write32(cpu, fp + signal, 0);
  // Set whether or not the stick is far enough for a turn, and not cleared again during the rise.
  set_flag(cpu, fp, kLandingAllowed, true);
  const f64 stick = ppc::fabs(f32_at(cpu, fp + f::lstick_x));
  // The comparison is strict. With a threshold of 0.25 a stick at -0.5 turns the fighter, while
  // one at exactly 0.25 does not.
  if (!fcmp_greater(cpu.regs, stick, f32_at(cpu, attributes(cpu, fp) + turn_threshold))) return;
  sm::turn_by_stick<Self>(cpu, fp);
}

// The drift velocity, steered by the stick up to the scaled air speed
// limit, carried from frame to frame on top of the animation's motion. K
// numbers its call of the animation's motion among the caller's.
template <u32 Self, u32 K = rt::kSoleSite>
void drift_step(Cpu& cpu, u32 gobj, u32 fp) {
  // Works in three stages: the stored drift is loaded as the velocity and accelerated, the new
  // drift is stored, and the animation's motion is then computed and the drift added to it.
  const u32 sa = attributes(cpu, fp);
  // Last frame's velocity also held the animation's share. Replacing it with the stored drift lets
  // the acceleration functions below work on the drift alone.
  rt::write32(cpu, fp + f::self_vel, rt::read32(cpu, fp + drift_x));
  rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, fp + drift_y));
  store_f32(cpu, fp + f::self_vel + 8, 0.0);
  // The speed limit goes in f1: the maximum air speed times the attribute's factor.
  set_fpr(cpu.regs, 1, ppc::fmuls(f32_at(cpu, sa + drift_limit_factor), f32_at(cpu, fp + f::attr_air_speed_max)));
  // A nonzero result means this call has already set the acceleration for the frame, so the
  // stick's drift is skipped.
  if (call_from<Self, at::ftCommon_CalcSelfAccel_DeaccelQuick>(cpu, {fp}) == 0) {
    // f1 held the limit for the call above and is now loaded with the common base. The limit is
    // computed again for f3.
    set_fpr(cpu.regs, 1, ft_common_f32(cpu, common_drift_base));
    // The stick's acceleration goes in f2, scaled by the move's own factor in the way the limit
    // is.
    set_fpr(cpu.regs, 2,
            ppc::fmuls(f32_at(cpu, fp + f::attr_air_accel_per_stick), f32_at(cpu, sa + drift_accel_factor)));
    set_fpr(cpu.regs, 3, ppc::fmuls(f32_at(cpu, fp + f::attr_air_speed_max), f32_at(cpu, sa + drift_limit_factor)));
    call_from<Self, at::ftCommon_CalcSelfAccel_DriftSimple_NoFriction>(cpu, {fp});
  }
  // The new drift is the loaded velocity plus this frame's acceleration. A drift of 0.30 with a
  // change of 0.05 becomes 0.35.
  const f64 dx = ppc::fadds(f32_at(cpu, fp + f::self_vel_delta), f32_at(cpu, fp + f::self_vel));
  const f64 dy = ppc::fadds(f32_at(cpu, fp + f::self_vel_delta + 4), f32_at(cpu, fp + f::self_vel + 4));
  // Stored before the animation's motion is computed, because that step replaces self_vel and the
  // sum could not be formed afterwards.
  store_f32(cpu, fp + drift_x, dx);
  store_f32(cpu, fp + drift_y, dy);
  call_from<Self, at::ft_80085134, K>(cpu, {gobj});
  // The change is already part of the stored drift. Left in place, it could be added to the
  // velocity a second time.
  store_f32(cpu, fp + f::self_vel_delta + 4, 0.0);
  store_f32(cpu, fp + f::self_vel_delta, 0.0);
  // The final velocity is the animation's motion plus the drift: 1.00 from the animation and 0.35
  // of drift give 1.35. Only the 0.35 is carried into the next frame.
  store_f32(cpu, fp + f::self_vel, ppc::fadds(f32_at(cpu, fp + f::self_vel), f32_at(cpu, fp + drift_x)));
  store_f32(cpu, fp + f::self_vel + 4, ppc::fadds(f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, fp + drift_y)));
}

template <u32 Self, u32 Frame>
void rise_phys(Cpu& cpu) {
  // The ground and air rise run the same step and differ only in the size of the stack frame they
  // enter.
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  drift_step<Self>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The rise in the air: a landing and a ledge only once the script's signal
// has allowed them.
template <u32 Self>
void rise_air_collision(Cpu& cpu, u32 gobj, u32 fp) {
  // Ground contact is tested first, so a ledge is considered only on a frame that reports no
  // ground.
  if (call_from<Self, at::ft_CheckGroundAndLedge>(cpu, {gobj, 0}) != 0) {
    // Before the signal a ground contact goes to ft_80083B68. After it the contact ends the move
    // in the special landing, with the lag read from the attributes.
    if (flag(cpu, fp, kLandingAllowed))
      sm::special_landing<Self>(cpu, gobj, f32_at(cpu, attributes(cpu, fp) + landing_lag));
    else
      call_from<Self, at::ft_80083B68>(cpu, {gobj});
  } else if (flag(cpu, fp, kLandingAllowed)) {
    // The second call runs only when the first reports a ledge.
    if (call_from<Self, at::ftCliffCommon_80081298>(cpu, {gobj}) != 0)
      call_from<Self, at::ftCliffCommon_80081370>(cpu, {gobj});
  }
}

// The same steps as in ftRv_SpecialHi_Coll, kept as a function with its own address because
// ftRv_SpecialAirHi_Coll calls it that way.
void doAirColl(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  rise_air_collision<at::doAirColl>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// On the ground the rise only becomes airborne when the floor is gone.
template <u32 Self>
bool rise_ground_collision(Cpu& cpu, u32 gobj, u32 fp) {
  // False means nothing was done and the caller must run the air collision itself.
  if (sm::airborne(cpu, fp)) return false;
  // Losing the floor still counts as handled, so the same call does not go on to test for a
  // landing or a ledge.
  if (call_from<Self, at::ft_80082708>(cpu, {gobj}) == 0) call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  return true;
}

// Each frame takes exactly one path, chosen by whether the fighter is airborne and not by the
// state number.
void ftRv_SpecialHi_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!rise_ground_collision<self>(cpu, gobj, fp)) rise_air_collision<self>(cpu, gobj, fp);
}

// Makes the same choice as the ground version, but reaches the air steps through doAirColl's
// address.
void ftRv_SpecialAirHi_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialAirHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  if (!rise_ground_collision<self>(cpu, gobj, gobj_user_data(cpu, gobj))) call_from<self, at::doAirColl>(cpu, {gobj});
}

// The catch: the opponent held, all velocities 0.0; one caught standing is
// followed to its position every frame.
void ftRv_SpecialLw_800E5128(Cpu& cpu) {
  // Passed by enter as the catch function. It reads the opponent from the fighter's own data, so
  // grab_holder must already name the opponent's gobj when it runs.
  constexpr u32 self = at::ftRv_SpecialLw_800E5128;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Looked up before the state change and used after it, both for the airborne test and as an
  // argument.
  const u32 opponent = gobj_user_data(cpu, caught(cpu, fp));
  sc::change_motion_state<self>(cpu, gobj, kCatch, kCatchFlags);
  set_flag(cpu, fp, kCatchFlag, true);
  // The wide mask 0x1FF takes the place of the mask 2 used during the rise and holds until the
  // release passes 0.
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, kHoldingMask});
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  // This tests the opponent, not the holder. An airborne opponent needs neither the extra common
  // call nor the position callback.
  if (sm::airborne(cpu, opponent)) {
    // Cleared explicitly, since the flag may still be set from an earlier catch and would then
    // switch off the holder's ground check.
    set_flag(cpu, fp, kCaughtStanding, false);
    return;
  }
  call_from<self, at::ftCo_800DB368>(cpu, {opponent, fp});
  set_flag(cpu, fp, kCaughtStanding, true);
  // From here the holder's position is copied from the opponent by that callback.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftRv_SpecialLw_800E550C);
}

// When the opponent was caught standing, the position comes from the opponent and no ground check
// is made here. Otherwise the holder runs the common check itself.
void ftRv_SpecialHiCatch_Coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!flag(cpu, gobj_user_data(cpu, gobj), kCaughtStanding))
    call_from<at::ftRv_SpecialHiCatch_Coll, at::ft_80083B68>(cpu, {gobj});
}

// The release: the throw state entered, the opponent let go and launched by
// the common throw code.
void doCatchAnim(Cpu& cpu) {
  // Called when the catch animation ends, through the on_animation_end entry in kPorts.
  constexpr u32 self = at::doCatchAnim;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Taken before the state change and the throw calls, so both of those calls get the same gobj
  // whatever they do to the field.
  const u32 opponent = caught(cpu, fp);
  // A signal left over from the rise or the catch would otherwise turn the throw's gravity drift
  // on at its first animation step.
  rt::write32(cpu, fp + signal, 0);
  set_flag(cpu, fp, kThrowDrift, false);
  // The rise may have left a drift here. Without the reset the throw would take it up as soon as
  // its own drift is switched on.
  store_f32(cpu, fp + drift_x, 0.0);
  store_f32(cpu, fp + drift_y, 0.0);
  sc::change_motion_state<self>(cpu, gobj, kThrow, kThrowFlags);
  // Mask 0 ends the holding mask set at the catch.
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, 0});
  // The thrower's state is already the throw when the two common functions receive the opponent:
  // the first with both fighters, the second with the opponent alone.
  call_from<self, at::ftCo_800DE2A8>(cpu, {gobj, opponent});
  call_from<self, at::ftCo_800DE7C0>(cpu, {opponent, 0});
}

// Airborne with no jump left on every frame, the fall entered or not; a
// script signal turns the drift with gravity on.
void ftRv_SpecialHiThrow0_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialHiThrow0_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // There is no return after the fall is entered, so the jump step and the signal test below still
  // run on that frame.
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  // One signal is enough. The flag then stays on, and later signals merely set it again.
  if (rt::read32(cpu, fp + signal) == 0) return;
  rt::write32(cpu, fp + signal, 0);
  set_flag(cpu, fp, kThrowDrift, true);
}

// The drift keeps the fall's change of the vertical speed.
void ftRv_SpecialHiThrow0_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialHiThrow0_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 0x58);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Until the signal comes, the animation alone moves the fighter, and the stored drift stays at
  // the 0.0 set by the release.
  if (!flag(cpu, fp, kThrowDrift)) {
    call_from<self, at::ft_80085134, 0>(cpu, {gobj});
    return;
  }
  // Call number 1 of the animation's motion in this function; the early branch above holds number
  // 0.
  drift_step<self, 1>(cpu, gobj, fp);
  // After drift_step the vertical velocity is animation plus drift, so this difference is the
  // animation's share alone. With 0.5 from the animation and a drift of 1.0 the velocity is 1.5
  // and d is 0.5.
  const f64 d = ppc::fsubs(f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, fp + drift_y));
  // The fall takes gravity in f1 and the terminal speed in f2. Gravity is the move's own
  // attribute, while the terminal speed is the fighter's usual one.
  set_fpr(cpu.regs, 1, f32_at(cpu, attributes(cpu, fp) + throw_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  // Removing the animation's share leaves the drift with gravity applied. If the fall lowers 1.5
  // to 1.4, the stored drift becomes 1.4 - 0.5 = 0.9. Without this store the next drift_step would
  // reload 1.0 and gravity would never build up.
  store_f32(cpu, fp + drift_y, ppc::fsubs(f32_at(cpu, fp + f::self_vel + 4), d));
}

void ftRv_SpecialHiThrow0_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialHiThrow0_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  // The throw needs no script signal to land, unlike the rise. It uses the same landing lag
  // attribute.
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0)
    sm::special_landing<self>(cpu, gobj, f32_at(cpu, attributes(cpu, gobj_user_data(cpu, gobj)) + landing_lag));
}

// The holder stays on an opponent caught standing.
void ftRv_SpecialLw_800E550C(Cpu& cpu) {
  // Stored in cb_coll_pos by the catch for an opponent on the ground. It follows grab_holder at
  // each run, so that field must name a gobj as long as the callback is set.
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Twelve bytes are the three floats x, y and z, copied as words so their bits stay unchanged.
  copy_words(cpu, fp + f::cur_pos, gobj_user_data(cpu, caught(cpu, fp)) + f::cur_pos, 12);
}

// The two rise animations share one template, and the attribute offsets are template arguments.
// The catch has empty input and physics steps, so neither the stick nor a drift moves the holder
// there.
constexpr game::Port kPorts[] = {
    {at::ftRv_SpecialHiThrow1_Coll, sc::forward<at::ftRv_SpecialHiThrow1_Coll, at::ftCo_AirCatchHit_Coll>, rk::none},
    {at::ftRv_SpecialLw_800E49FC, ftRv_SpecialLw_800E49FC, rk::none},
    {at::ftRv_SpecialHi_Enter, enter<at::ftRv_SpecialHi_Enter, kGround>, rk::none},
    {at::ftRv_SpecialHi_Anim, sm::special_fall_at_end<at::ftRv_SpecialHi_Anim, 0x28, 1, 1, 0, fall_drift, landing_lag>,
     rk::none},
    {at::ftRv_SpecialHi_IASA, turn_on_signal<at::ftRv_SpecialHi_IASA, 0x20>, rk::none},
    {at::ftRv_SpecialHi_Phys, rise_phys<at::ftRv_SpecialHi_Phys, 0x28>, rk::none},
    {at::ftRv_SpecialAirHi_Enter, enter<at::ftRv_SpecialAirHi_Enter, kAir>, rk::none},
    {at::doAirColl, doAirColl, rk::none},
    {at::ftRv_SpecialHi_Coll, ftRv_SpecialHi_Coll, rk::none},
    {at::ftRv_SpecialAirHi_Anim,
     sm::special_fall_at_end<at::ftRv_SpecialAirHi_Anim, 0x30, 1, 1, 0, fall_drift, landing_lag>, rk::none},
    {at::ftRv_SpecialAirHi_IASA, turn_on_signal<at::ftRv_SpecialAirHi_IASA, 0x28>, rk::none},
    {at::ftRv_SpecialAirHi_Phys, rise_phys<at::ftRv_SpecialAirHi_Phys, 0x40>, rk::none},
    {at::ftRv_SpecialAirHi_Coll, ftRv_SpecialAirHi_Coll, rk::none},
    {at::ftRv_SpecialLw_800E5128, ftRv_SpecialLw_800E5128, rk::none},
    {at::ftRv_SpecialHiCatch_Anim, sc::on_animation_end<at::ftRv_SpecialHiCatch_Anim, at::doCatchAnim>, rk::none},
    {at::ftRv_SpecialHiCatch_IASA, rt::empty_port, rk::none},
    {at::ftRv_SpecialHiCatch_Phys, rt::empty_port, rk::none},
    {at::ftRv_SpecialHiCatch_Coll, ftRv_SpecialHiCatch_Coll, rk::none},
    {at::doCatchAnim, doCatchAnim, rk::none},
    {at::ftRv_SpecialHiThrow0_Anim, ftRv_SpecialHiThrow0_Anim, rk::none},
    {at::ftRv_SpecialHiThrow0_IASA, rt::empty_port, rk::none},
    {at::ftRv_SpecialHiThrow0_Phys, ftRv_SpecialHiThrow0_Phys, rk::none},
    {at::ftRv_SpecialHiThrow0_Coll, ftRv_SpecialHiThrow0_Coll, rk::none},
    {at::ftRv_SpecialLw_800E550C, ftRv_SpecialLw_800E550C, rk::none},
};
// Checked while building, so the table must stay sorted by address when an entry is added.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftRovard_ftrovardspecialhi
