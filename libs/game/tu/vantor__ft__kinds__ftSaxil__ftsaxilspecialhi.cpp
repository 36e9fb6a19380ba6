// Saxil's up special, a teleport: a wind-up on the ground or in the air,
// then the fighter hidden and travelling in a straight line chosen with the
// stick for a fixed number of frames (along the floor or through the air),
// then reappearing with part of the travel velocity, into the idle state or
// the special fall; with the start effect and the effect bookkeeping of the
// end states.
#include <cmath>

#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_saxil.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch_port.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/square_root.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSaxil_ftsaxilspecialhi {
namespace {

namespace at {
constexpr u32 ftSx_SpecialHi_CreateGFX = 0x801450A0;
constexpr u32 ftSx_SpecialHi_SetStartGFX = 0x801450D4;
constexpr u32 ftSx_SpecialHi_SetEndGFX = 0x80145164;
constexpr u32 ftSx_SpecialHiStart_Enter = 0x801451DC;
constexpr u32 ftSx_SpecialAirHiStart_Enter = 0x80145258;
constexpr u32 ftSx_SpecialHiStart_Anim = 0x801452EC;
constexpr u32 ftSx_SpecialAirHiStart_Anim = 0x80145328;
constexpr u32 ftSx_SpecialHiStart_IASA = 0x80145364;
constexpr u32 ftSx_SpecialAirHiStart_IASA = 0x80145368;
constexpr u32 ftSx_SpecialHiStart_Phys = 0x8014536C;
constexpr u32 ftSx_SpecialAirHiStart_Phys = 0x8014538C;
constexpr u32 ftSx_SpecialHiStart_Coll = 0x801453D0;
constexpr u32 ftSx_SpecialAirHiStart_Coll = 0x8014540C;
constexpr u32 ftSx_SpecialHiStart_GroundToAir = 0x8014547C;
constexpr u32 ftSx_SpecialAirHiStart_AirToGround = 0x801454E8;
constexpr u32 ftSx_SpecialHiLost_Anim = 0x80145554;
constexpr u32 ftSx_SpecialAirHiLost_Anim = 0x80145590;
constexpr u32 ftSx_SpecialHiLost_IASA = 0x801455CC;
constexpr u32 ftSx_SpecialAirHiLost_IASA = 0x801455D0;
constexpr u32 ftSx_SpecialHiLost_Phys = 0x801455D4;
constexpr u32 ftSx_SpecialAirHiLost_Phys = 0x801455F4;
constexpr u32 ftSx_SpecialHiLost_Coll = 0x801455F8;
constexpr u32 ftSx_SpecialAirHiLost_Coll = 0x80145698;
// From here to ftSx_SpecialAirHi_Enter the functions lead into the travel states (354 and 357),
// though their names lack the Lost that the travel callbacks carry.
constexpr u32 ftSx_SpecialHi_GroundToAir = 0x801458A4;
constexpr u32 ftSx_SpecialAirHi_AirToGround = 0x80145920;
constexpr u32 ftSx_SpecialHi_Enter = 0x80145990;
constexpr u32 ftSx_SpecialAirHi_Enter = 0x80145B94;
// The callbacks from here to ftSx_SpecialAirHi_Coll belong to the end states (355 and 358), not to
// the travel.
constexpr u32 ftSx_SpecialHi_Anim = 0x80145DB0;
constexpr u32 ftSx_SpecialAirHi_Anim = 0x80145DEC;
constexpr u32 ftSx_SpecialHi_IASA = 0x80145E4C;
constexpr u32 ftSx_SpecialAirHi_IASA = 0x80145E50;
constexpr u32 ftSx_SpecialHi_Phys = 0x80145E54;
constexpr u32 ftSx_SpecialAirHi_Phys = 0x80145E74;
constexpr u32 ftSx_SpecialHi_Coll = 0x80145EF0;
constexpr u32 ftSx_SpecialAirHi_Coll = 0x80145F2C;
// Despite the Lost in their names these three lead into the end states: the first switches a
// running grounded end to kAirEnd, the two entries set kEnd and kAirEnd.
constexpr u32 ftSx_SpecialHiLost_GroundToAir = 0x80145FB0;
constexpr u32 ftSx_SpecialHiLost_Enter = 0x80146010;
constexpr u32 ftSx_SpecialAirHiLost_Enter = 0x801460CC;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_AngleXY = 0x8000D790;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ftCommon_UpdateFacing = 0x8007D9FC;
constexpr u32 ftCommon_8007DA24 = 0x8007DA24;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_8009A134 = 0x8009A134;
constexpr u32 ftCo_LandingFallSpecial_Enter = 0x800D5CB0;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 atan2f = 0x80022C30;
}  // namespace at

namespace f = fighter;
namespace kfs = keep_frame_switch_port;
namespace sc = state_callbacks;
namespace sa = ft_saxil::sa;

// The aerial states follow the grounded ones in the same order, three higher: kTravel is 354 and
// kAirTravel 357.
constexpr u32 kStart = 353, kTravel = 354, kEnd = 355, kAirStart = 356, kAirTravel = 357, kAirEnd = 358;
// Passed to the state change when a running state switches between floor and air. The real entries
// into a state pass 0 instead.
constexpr u32 kStartSwitch = 0x0C4C508E, kTravelSwitch = 0x0C4C508E, kEndSwitch = 0x0C4C508A;

// The move's variables.
constexpr u32 travel_timer = 0x2340;       // s32
constexpr u32 launch_stick_x = 0x2344;     // f32
constexpr u32 launch_stick_y = 0x2348;     // f32
// Zeroed when the move starts and counted up by the aerial travel's collision callback only. The
// switches between floor and air leave it alone, so several stretches in the air add up.
constexpr u32 air_travel_frames = 0x234C;  // s32
// The three saved velocities are the travel's velocity at its end, copied before the fighter is
// stopped, so that end_enter can give a fraction of it back.
constexpr u32 saved_vel_x = 0x2350;        // f32
constexpr u32 saved_vel_y = 0x2354;        // f32
constexpr u32 saved_ground_vel = 0x2358;   // f32

constexpr u32 kStartEffect = 1256;
// The down special steps through the same table in entries of 16 bytes, which makes this the entry
// with index 5.
constexpr u32 kEffectJoint = 80;  // byte offset in the body-part table
constexpr u32 kTravelSound = 0x30DA1;
constexpr u32 kVolume = 127, kBalance = 64;
constexpr u32 kCapsuleMode = 2;
constexpr f64 kTravelFrame = 35.0;
constexpr f64 kQuarterTurn = 1.57079637050628662109375;              // pi/2 as a single
// The digits are those of the single-precision value, which is slightly larger than the double
// 0.001. A stick x holding exactly that single is not greater than this constant, but would be
// greater than a plain 0.001.
constexpr f64 kTurnThreshold = 0.001000000047497451305389404296875;  // 0.001 as a single
constexpr f64 kDegree = 0.01745329238474369049072265625;             // pi/180 as a single
constexpr f64 kRightAngle = 90.0;
constexpr f64 kDecay = 10.0;
// kWalls is the two wall masks together (0x3F | 0xFC0 = 0xFFF). The ceiling bits lie outside it,
// so a ceiling contact does not end the travel along the floor.
constexpr u32 kWalls = 0xFFF, kFirstWall = 0x3F, kSecondWall = 0xFC0, kCeiling = 0x6000;
// Offsets in the fighter record of the contact normals, one for each mask above. Each must be
// paired with its own mask in end_at_surface, since the normal is read only when its contact bits
// are set.
constexpr u32 kFirstWallNormal = 0x858, kSecondWallNormal = 0x86C, kCeilingNormal = 0x880;
constexpr FlagBit kNoItemContact{0x2223, 0x08};

u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
f64 fpr1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }
void copy_word(Cpu& cpu, u32 to, u32 from) { rt::write32(cpu, to, rt::read32(cpu, from)); }

// K tells apart several calls to the same target from one function; the default is for a function
// that makes the call once.
template <u32 Self, u32 K = rt::kSoleSite>
f64 angle_between(Cpu& cpu, u32 a, u32 b) {
  call_from<Self, at::lbVector_AngleXY, K>(cpu, {a, b});
  return fpr1(cpu);
}
// The arguments go in as y then x, in the first and second float registers. The result comes back
// in the first, so y is gone after the call.
template <u32 Self>
f64 call_atan2f(Cpu& cpu, f64 y, f64 x) {
  set_fpr(cpu.regs, 1, y);
  set_fpr(cpu.regs, 2, x);
  call_from<Self, at::atan2f>(cpu);
  return fpr1(cpu);
}
// The argument is rounded to single precision before it goes into the register, as the guest
// function takes a single.
template <u32 Self, u32 Fn>
f64 call_trig(Cpu& cpu, f64 x) {
  set_fpr(cpu.regs, 1, ppc::frsp(x));
  call_from<Self, Fn>(cpu);
  return fpr1(cpu);
}

// The joint the effect follows, its world position into the frame.
template <u32 Self>
u32 effect_position(Cpu& cpu, u32 fp) {
  // The address lies in the caller's guest frame, because this helper enters none of its own. A
  // caller must already have a frame with room for the position from offset 0x10, as the two
  // 40-byte frames below have.
  const u32 at_point = cpu.regs.gpr[1] + 0x10;
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + kEffectJoint);
  call_from<Self, at::lb_8000B1CC>(cpu, {joint, 0, at_point});
  return at_point;
}

// Runs from the cb_coll_pos slot and then empties it, so that one installation starts the effect
// once. It is registered without the r3 wrapper and therefore takes the object from the register
// itself.
void ftSx_SpecialHi_CreateGFX(Cpu& cpu) {
  constexpr u32 self = at::ftSx_SpecialHi_CreateGFX;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftSx_SpecialHi_SetStartGFX>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
}

// The attached mark prevents a second effect when the callback is installed again after a switch
// between floor and air. The hitlag handling is set up on each run, also when the spawn is
// skipped.
void ftSx_SpecialHi_SetStartGFX(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialHi_SetStartGFX;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!state_effect::attached(cpu, fp)) {
    const u32 at_point = effect_position<self>(cpu, fp);
    state_effect::spawn<self>(cpu, {kStartEffect, gobj, at_point});
    state_effect::mark_attached(cpu, fp);
  }
  state_effect::pause_in_hitlag(cpu, fp);
}

// The end states only keep the bookkeeping: the position is worked out and
// left in the frame.
void ftSx_SpecialHi_SetEndGFX(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialHi_SetEndGFX;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] { effect_position<self>(cpu, fp); });
}

// Self is the guest address of the entry being run, used for its calls; Air chooses the frame
// size, the treatment of the old velocity and the state.
template <u32 Self, bool Air>
void start_enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Air ? 40 : 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (Air) {
    const u32 block = attrs(cpu, fp);
    // The aerial start keeps part of its momentum: with a divisor of 2 a horizontal velocity of
    // 1.5 becomes 0.75. The two divisors are separate attributes and must not be zero.
    store_f32(cpu, fp + f::self_vel, ppc::fdivs(f32_at(cpu, fp + f::self_vel), f32_at(cpu, block + sa::hi_air_div_x)));
    store_f32(cpu, fp + f::self_vel + 4,
              ppc::fdivs(f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, block + sa::hi_air_div_y)));
  } else {
    // On the ground nothing is kept: the velocity along the floor and both components of the
    // fighter's own velocity are cleared.
    store_f32(cpu, fp + f::ground_vel, 0.0);
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
    store_f32(cpu, fp + f::self_vel, 0.0);
  }
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAirStart : kStart, 0);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  // The aerial end's physics tests this word. The travel and end entries in this move do not write
  // it themselves, so it is cleared here, before any script of the move can set it.
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + air_travel_frames, 0);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftSx_SpecialHi_CreateGFX);
}

void ftSx_SpecialAirHiStart_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialAirHiStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  // Gravity goes in the first float register and the fall speed limit in the second, so both must
  // be loaded immediately before the call that uses them.
  set_fpr(cpu.regs, 1, f32_at(cpu, block + sa::hi_start_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, block + sa::hi_start_fall_max));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  call_from<self, at::ftCommon_CalcSelfAccel_DeaccelAir>(cpu, {fp});
}

// Test (gobj) returning 0 (the floor has ended): Then (gobj).
template <u32 Self, u32 Test, u32 Then>
void when_off_ground(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // A nonzero result means the floor still holds and the state goes on. The start and the end
  // state share this shape but use different ground tests.
  if (call_from<Self, Test>(cpu, {gobj}) == 0) call_from<Self, Then>(cpu, {gobj});
}

void ftSx_SpecialAirHiStart_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialAirHiStart_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The facing sign travels as a register word, so -1 is passed as 0xFFFFFFFF. The ledge is tried
  // only when no landing was found; a landing therefore wins over a ledge in the same frame.
  if (call_from<self, at::ft_CheckGroundAndLedge>(cpu, {gobj, u32(ft_facing_sign(cpu, fp))}) != 0)
    call_from<self, at::ftSx_SpecialAirHiStart_AirToGround>(cpu, {gobj});
  else
    call_from<self, at::ftCliffCommon_80081298>(cpu, {gobj});
}

// Handed to both start-state switches as their last step. It puts back the callback that
// start_enter installed, and the attached test in ftSx_SpecialHi_SetStartGFX keeps a running
// effect from being doubled.
void reinstall_start_effect(Cpu& cpu, u32, u32 fp) {
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftSx_SpecialHi_CreateGFX);
}

// The travel's timer: the end state on the frame it runs out.
template <u32 Self, u32 End>
void travel_animation(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Counted down first and tested afterwards: a timer of 3 goes 2, 1, 0 and ends the travel on the
  // third call. The signed comparison matters for a timer of 0, which wraps to 0xFFFFFFFF and must
  // read as -1 to end at once.
  rt::write32(cpu, fp + travel_timer, rt::read32(cpu, fp + travel_timer) - 1);
  if (i32(rt::read32(cpu, fp + travel_timer)) < 1) call_from<Self, End>(cpu, {gobj});
}

// Along the floor: a wall ends the travel; where the floor ends the travel
// goes on in the air (or ends there at a wall).
void ftSx_SpecialHiLost_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialHiLost_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 on_ground = call_from<self, at::ft_80082708>(cpu, {gobj});
  // Read after the ground test, so that these are the contacts as that call leaves them.
  const u32 walls = rt::read32(cpu, fp + f::coll_contact_flags) & kWalls;
  // With floor and no wall there is nothing to do and the travel goes on. The other three cases
  // each change the state exactly once.
  if (on_ground != 0) {
    if (walls != 0) call_from<self, at::ftSx_SpecialHiLost_Enter>(cpu, {gobj});
  } else if (walls != 0) {
    // The aerial end entry does not take the fighter off the ground itself, so this has to come
    // first. ftSx_SpecialHi_GroundToAir makes the same call on its own, which is why the last
    // branch does not.
    call_from<self, kfs::ftCommon_8007D60C>(cpu, {fp});
    call_from<self, at::ftSx_SpecialAirHiLost_Enter>(cpu, {gobj});
  } else {
    call_from<self, at::ftSx_SpecialHi_GroundToAir>(cpu, {gobj});
  }
}

// 90 degrees and the attribute's whole degrees, in radians, through the
// K-th conversion.
template <u32 K>
f64 slide_limit(Cpu& cpu, u32 block) {
  constexpr u32 self = at::ftSx_SpecialAirHiLost_Coll;
  // The attribute is an integer, converted as signed and rounded to single before it is added to
  // the right angle.
  const f64 degrees = ppc::frsp(int_to_float<self>(cpu, K, rt::read32(cpu, block + sa::hi_slide_tolerance), true));
  // A tolerance of 20 gives 110 degrees, about 1.92 radians. The sum is formed in degrees first
  // and each step is rounded to single precision; another order could change the last bit of the
  // limit.
  return ppc::fmuls(kDegree, ppc::fadds(kRightAngle, degrees));
}

// A surface met more steeply than the limit ends the travel (the K-th test).
template <u32 K>
void end_at_surface(Cpu& cpu, u32 gobj, u32 fp, u32 bits, u32 normal) {
  constexpr u32 self = at::ftSx_SpecialAirHiLost_Coll;
  if ((rt::read32(cpu, fp + f::coll_contact_flags) & bits) == 0) return;
  // The angle is taken between the surface's normal and the velocity: 90 degrees is sliding along
  // the surface and 180 is straight into it. With a tolerance of 20 the fighter may run up to 20
  // degrees into the surface before the travel ends.
  const f64 angle = angle_between<self, K>(cpu, fp + normal, fp + f::self_vel);
  // Conversion 0 of this function is the frame count in ftSx_SpecialAirHiLost_Coll, so the three
  // surface tests take numbers 1 to 3.
  const f64 limit = slide_limit<K + 1>(cpu, attrs(cpu, fp));
  if (fcmp_greater(cpu.regs, angle, limit)) call_from<self, at::ftSx_SpecialAirHiLost_Enter, K>(cpu, {gobj});
}

// Through the air: a landing continues along the floor (but for an early
// one on a platform, which drops through); else the ledge; else each steep
// ceiling or wall contact ends the travel, one after the other.
void ftSx_SpecialAirHiLost_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialAirHiLost_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  // Counted before the landing test, so the first frame in the air already compares as 1.
  rt::write32(cpu, fp + air_travel_frames, rt::read32(cpu, fp + air_travel_frames) + 1);
  if (call_from<self, at::ft_CheckGroundAndLedge>(cpu, {gobj, u32(ft_facing_sign(cpu, fp))}) != 0) {
    const f64 frames = ppc::frsp(int_to_float<self>(cpu, 0, rt::read32(cpu, fp + air_travel_frames), true));
    // From this frame on a landing is accepted without a further question. With an attribute of 5,
    // landings on frames 1 to 4 go through the platform test below and one on frame 5 does not.
    if (fcmp_greater_or_equal(cpu.regs, frames, f32_at(cpu, block + sa::hi_air_land_frames))) {
      call_from<self, at::ftSx_SpecialAirHi_AirToGround, 0>(cpu, {gobj});
      return;
    }
    // Zero means the fighter did not drop through, and the landing counts after all. Any other
    // result falls out of the block, so the ledge, ceiling and walls are still tested in this
    // frame.
    if (call_from<self, at::ftCo_8009A134>(cpu, {gobj}) == 0) {
      call_from<self, at::ftSx_SpecialAirHi_AirToGround, 1>(cpu, {gobj});
      return;
    }
  }
  // A caught ledge has already taken the fighter out of the travel, so the surface tests must not
  // run and put the end state over it.
  if (call_from<self, at::ftCliffCommon_80081298>(cpu, {gobj}) != 0) return;
  // Each of the three tests reads the contact bits and the velocity afresh, so a later one works
  // with whatever the earlier one has left.
  end_at_surface<0>(cpu, gobj, fp, kCeiling, kCeilingNormal);
  end_at_surface<1>(cpu, gobj, fp, kFirstWall, kFirstWallNormal);
  end_at_surface<2>(cpu, gobj, fp, kSecondWall, kSecondWallNormal);
}

// The travel goes on rather than starting anew: the animation frame is carried over and the timer
// is not touched, so frames spent on the floor count against the same total.
void ftSx_SpecialHi_GroundToAir(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialHi_GroundToAir;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, kfs::ftCommon_8007D60C>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kAirTravel, kTravelSwitch, f32_at(cpu, fp + f::anim_frame), 0.0, 0.0);
  // Both flags are set again after the state change, as saxil_travel_setup sets them after its
  // own. The fighter has to stay hidden across the switch.
  set_flag(cpu, fp, kNoItemContact, true);
  set_flag(cpu, fp, f::is_hidden, true);
}

// The counterpart of ftSx_SpecialHi_GroundToAir: again the frame is carried over, and neither the
// timer nor the count of air frames starts again.
void ftSx_SpecialAirHi_AirToGround(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialAirHi_AirToGround;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, kfs::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kTravel, kTravelSwitch, f32_at(cpu, fp + f::anim_frame), 0.0, 0.0);
  set_flag(cpu, fp, f::is_hidden, true);
}

// The stick's length (the guest's inline root), at most 1.0.
f64 stick_magnitude(Cpu& cpu, u32 fp) {
  const f64 x = f32_at(cpu, fp + f::lstick_x), y = f32_at(cpu, fp + f::lstick_y);
  // A stick of (0.6, 0.8) gives 1.0, while (0.8, 0.8) gives about 1.13 and is cut to 1.0, so a
  // diagonal push is no faster than a straight one.
  const f64 m = guest_sqrtf(ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y)));
  return fcmp_greater(cpu.regs, m, 1.0) ? 1.0 : m;
}

// The travel pose (frame 35, held), then what both launches share: the
// timer, no air jump left, no item contact, the capsules' travel mode, the
// fighter hidden, the sound.
template <u32 Self>
void saxil_travel_setup(Cpu& cpu, u32 gobj, u32 fp, u32 state) {
  sc::change_motion_state<Self>(cpu, gobj, state, 0, kTravelFrame);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  // With a rate of 0 the pose stays on its frame and the animation cannot reach its end. The
  // length of the travel therefore comes from the timer alone.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftAnim_SetAnimRate>(cpu, {gobj});
  // Copied as a plain word because the attribute is an integer; travel_animation counts it down
  // from the next animation callback on.
  copy_word(cpu, fp + travel_timer, attrs(cpu, fp) + sa::hi_travel_frames);
  // The count of jumps used is set to the fighter's whole allowance. This holds for the launch
  // along the floor too, since that travel can run off an edge. Only the low byte of the attribute
  // is stored.
  rt::write8(cpu, fp + f::x1968, u8(rt::read32(cpu, fp + f::attr_jump_count)));
  set_flag(cpu, fp, kNoItemContact, true);
  call_from<Self, at::ftColl_8007B62C>(cpu, {gobj, kCapsuleMode});
  // Stays set for the whole travel, through switches between floor and air, until saxil_end_setup
  // clears it.
  set_flag(cpu, fp, f::is_hidden, true);
  call_from<Self, at::ft_PlaySFX>(cpu, {fp, kTravelSound, kVolume, kBalance});
}

// Along the floor when the stick is firm and points into it (and the floor
// is not a platform now dropped through); otherwise the air launch.
void ftSx_SpecialHi_Enter(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialHi_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  const f64 m = stick_magnitude(cpu, fp);
  // A stick exactly at the threshold passes here, whereas the aerial entry asks for more than the
  // threshold and sends the same stick straight up.
  if (!fcmp_less(cpu.regs, m, f32_at(cpu, block + sa::hi_stick_threshold))) {
    // The angle routine takes guest addresses, so the stick is laid out in this function's frame
    // as a vector with z set to 0.
    const u32 stick = cpu.regs.gpr[1] + 0x3C;
    copy_word(cpu, stick, fp + f::lstick_x);
    copy_word(cpu, stick + 4, fp + f::lstick_y);
    store_f32(cpu, stick + 8, 0.0);
    const f64 angle = angle_between<self>(cpu, fp + f::coll_floor_normal, stick);
    // On a level floor with its normal straight up, a stick of (1, 0) is at 90 degrees and goes
    // along the floor, while (0.7, 0.7) is at 45 and goes to the air launch. The platform call
    // comes second because it can itself drop the fighter and must run only for a stick that
    // passed the angle test.
    if (!fcmp_less(cpu.regs, angle, kQuarterTurn) && call_from<self, at::ftCo_8009A134>(cpu, {gobj}) == 0) {
      // The facing must be brought up to date first, as both the angle and the velocity below are
      // built from it.
      call_from<self, at::ftCommon_UpdateFacing>(cpu, {fp});
      // Multiplying x by the facing measures the angle from straight ahead: facing -1 with a stick
      // x of -0.8 gives 0.8, just as facing 1 does with 0.8.
      const f64 theta = call_atan2f<self>(cpu, f32_at(cpu, fp + f::lstick_y),
                                          ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir)));
      copy_word(cpu, fp + launch_stick_x, stick);
      copy_word(cpu, fp + launch_stick_y, stick + 4);
      const f64 c = call_trig<self, at::cosf>(cpu, theta);
      const f64 s = ppc::fmadds(f32_at(cpu, block + sa::hi_speed_per_stick), m, f32_at(cpu, block + sa::hi_base_speed));
      // The facing restores the sign that the angle left out. The cosine means that only the part
      // of the push along the horizontal counts: a speed of 3 with the stick 45 degrees down gives
      // about 2.12.
      store_f32(cpu, fp + f::ground_vel, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), ppc::fmuls(s, c)));
      saxil_travel_setup<self>(cpu, gobj, fp, kTravel);
      return;
    }
  }
  // A soft stick, one pointing off the floor and a platform being dropped through all end up here.
  // The fighter must be airborne before the aerial entry, which reads the stick again for itself.
  call_from<self, kfs::ftCommon_8007D60C>(cpu, {fp});
  call_from<self, at::ftSx_SpecialAirHi_Enter>(cpu, {gobj});
}

// In the stick's direction when it is firm (turning first unless it is
// nearly upright), else straight up at full distance.
void ftSx_SpecialAirHi_Enter(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialAirHi_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  const f64 x = f32_at(cpu, fp + f::lstick_x), y = f32_at(cpu, fp + f::lstick_y);
  f64 m = stick_magnitude(cpu, fp);
  f64 theta;
  if (fcmp_greater(cpu.regs, m, f32_at(cpu, block + sa::hi_stick_threshold))) {
    // For a nearly upright stick the tiny x is ignored, so that noise in it does not turn the
    // fighter round.
    if (fcmp_greater(cpu.regs, std::fabs(x), kTurnThreshold)) call_from<self, at::ftCommon_UpdateFacing>(cpu, {fp});
    theta = call_atan2f<self>(cpu, y, ppc::fmuls(x, f32_at(cpu, fp + f::facing_dir)));
    copy_word(cpu, fp + launch_stick_x, fp + f::lstick_x);
    copy_word(cpu, fp + launch_stick_y, fp + f::lstick_y);
  } else {
    call_from<self, at::ftCommon_8007DA24>(cpu, {fp});
    // Straight up with a full push: with m at 1.0 the speed is the base plus the whole stick
    // share, and the cosine of this angle leaves almost nothing sideways.
    theta = kQuarterTurn;
    store_f32(cpu, fp + launch_stick_x, 0.0);
    store_f32(cpu, fp + launch_stick_y, 1.0);
    m = 1.0;
  }
  const f64 c = call_trig<self, at::cosf>(cpu, theta);
  const f64 s = ppc::fmadds(f32_at(cpu, block + sa::hi_speed_per_stick), m, f32_at(cpu, block + sa::hi_base_speed));
  // Example with a speed of 3, facing -1 and a stick of (-0.6, 0.8): the angle comes from (0.6,
  // 0.8), so x is -1 * 3 * 0.6 = -1.8.
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), ppc::fmuls(s, c)));
  const f64 sn = call_trig<self, at::sinf>(cpu, theta);
  // The vertical part takes no facing, since the angle is measured from straight ahead and its
  // sine is already up or down. In the same example it is 3 * 0.8 = 2.4.
  store_f32(
      cpu, fp + f::self_vel + 4,
      ppc::fmuls(ppc::fmadds(f32_at(cpu, block + sa::hi_speed_per_stick), m, f32_at(cpu, block + sa::hi_base_speed)),
                 sn));
  saxil_travel_setup<self>(cpu, gobj, fp, kAirTravel);
}

void ftSx_SpecialAirHi_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialAirHi_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // The landing lag passed here is the attribute that ftSx_SpecialAirHi_Coll uses for a landing
  // during the end state itself.
  special_move::special_fall<self>(cpu, gobj, 1, 0, 1, f32_at(cpu, block + sa::hi_fall_drift),
                                   f32_at(cpu, block + sa::hi_landing_lag));
}

// Until the end state's script sets its word the vertical velocity loses a
// tenth a frame and the drift slows; then the normal fall.
void ftSx_SpecialAirHi_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialAirHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  if (rt::read32(cpu, fp + f::script_var0) != 0) {
    call_from<self, at::ftCommon_FallBasic>(cpu, {fp});
    // The sideways limit is a fraction of the fighter's normal air speed: 0.5 of a maximum of 1.2
    // allows 0.6. It is applied after the fall has been worked out.
    set_fpr(cpu.regs, 1, ppc::fmuls(f32_at(cpu, block + sa::hi_end_drift), f32_at(cpu, fp + f::attr_air_speed_max)));
    call_from<self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
    return;
  }
  const f64 v = f32_at(cpu, fp + f::self_vel + 4);
  // 2.0 becomes 1.8 and then 1.62. The velocity shrinks towards zero without changing sign, rising
  // or falling alike, and no gravity is added in this phase.
  store_f32(cpu, fp + f::self_vel + 4, ppc::fsubs(v, ppc::fdivs(v, kDecay)));
  call_from<self, at::ftCommon_CalcSelfAccel_DeaccelAir>(cpu, {fp});
}

void ftSx_SpecialAirHi_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialAirHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  // Unlike the start and the travel, a landing here does not switch to the grounded form; it
  // leaves the move for the special landing, with the lag in the first float register.
  if (call_from<self, at::ft_CheckGroundAndLedge>(cpu, {gobj, u32(ft_facing_sign(cpu, fp))}) != 0) {
    set_fpr(cpu.regs, 1, f32_at(cpu, block + sa::hi_landing_lag));
    call_from<self, at::ftCo_LandingFallSpecial_Enter>(cpu, {gobj, 0});
  } else {
    call_from<self, at::ftCliffCommon_80081298>(cpu, {gobj});
  }
}

// What both end entries share: the travel velocity kept, the fighter
// stopped and shown again, the effect bookkeeping installed.
void saxil_end_setup(Cpu& cpu, u32 fp) {
  // The copies must be made before the zeroes below, or end_enter would have nothing left to
  // scale.
  copy_word(cpu, fp + saved_vel_x, fp + f::self_vel);
  copy_word(cpu, fp + saved_vel_y, fp + f::self_vel + 4);
  copy_word(cpu, fp + saved_ground_vel, fp + f::ground_vel);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  store_f32(cpu, fp + f::self_vel, 0.0);
  store_f32(cpu, fp + f::ground_vel, 0.0);
  set_flag(cpu, fp, f::is_hidden, false);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftSx_SpecialHi_SetEndGFX);
}

template <u32 Self, bool Air>
void end_enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAirEnd : kEnd, 0);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  saxil_end_setup(cpu, fp);
  const u32 block = attrs(cpu, fp);
  // With a kept share of 0.25 a travel velocity of 4.0 leaves 1.0. The aerial form restores both
  // components; the grounded one restores only the velocity along the floor and leaves the other
  // two at zero.
  const f64 kept = f32_at(cpu, block + sa::hi_kept_velocity);
  if constexpr (Air) {
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + saved_vel_x), kept));
    store_f32(cpu, fp + f::self_vel + 4,
              ppc::fmuls(f32_at(cpu, fp + saved_vel_y), f32_at(cpu, block + sa::hi_kept_velocity)));
  } else {
    store_f32(cpu, fp + f::ground_vel, ppc::fmuls(f32_at(cpu, fp + saved_ground_vel), kept));
  }
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// Each guest address with the function that runs for it; the wrapped entries receive the object
// from r3 as an argument. The empty physics entry for the aerial travel leaves the launch velocity
// unchanged from frame to frame, which keeps the path straight.
constexpr Port kPorts[] = {
    {at::ftSx_SpecialHi_CreateGFX, ftSx_SpecialHi_CreateGFX, rk::none},
    {at::ftSx_SpecialHi_SetStartGFX, be::r3<ftSx_SpecialHi_SetStartGFX>, rk::none},
    {at::ftSx_SpecialHi_SetEndGFX, be::r3<ftSx_SpecialHi_SetEndGFX>, rk::none},
    {at::ftSx_SpecialHiStart_Enter, be::r3<start_enter<at::ftSx_SpecialHiStart_Enter, false>>, rk::none},
    {at::ftSx_SpecialAirHiStart_Enter, be::r3<start_enter<at::ftSx_SpecialAirHiStart_Enter, true>>, rk::none},
    {at::ftSx_SpecialHiStart_Anim, sc::on_animation_end<at::ftSx_SpecialHiStart_Anim, at::ftSx_SpecialHi_Enter>,
     rk::none},
    {at::ftSx_SpecialAirHiStart_Anim,
     sc::on_animation_end<at::ftSx_SpecialAirHiStart_Anim, at::ftSx_SpecialAirHi_Enter>, rk::none},
    {at::ftSx_SpecialHiStart_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialAirHiStart_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialHiStart_Phys, sc::forward<kBody, sc::at::ft_80084F3C>, rk::none},
    {at::ftSx_SpecialAirHiStart_Phys, be::r3<ftSx_SpecialAirHiStart_Phys>, rk::none},
    {at::ftSx_SpecialHiStart_Coll,
     when_off_ground<at::ftSx_SpecialHiStart_Coll, at::ft_80082708, at::ftSx_SpecialHiStart_GroundToAir>, rk::none},
    {at::ftSx_SpecialAirHiStart_Coll, be::r3<ftSx_SpecialAirHiStart_Coll>, rk::none},
    {at::ftSx_SpecialHiStart_GroundToAir,
     kfs::port<at::ftSx_SpecialHiStart_GroundToAir, kfs::ftCommon_8007D60C, kAirStart, kStartSwitch,
               reinstall_start_effect>,
     rk::none},
    {at::ftSx_SpecialAirHiStart_AirToGround,
     kfs::port<at::ftSx_SpecialAirHiStart_AirToGround, kfs::ftCommon_8007D7FC, kStart, kStartSwitch,
               reinstall_start_effect>,
     rk::none},
    {at::ftSx_SpecialHiLost_Anim, travel_animation<at::ftSx_SpecialHiLost_Anim, at::ftSx_SpecialHiLost_Enter>,
     rk::none},
    {at::ftSx_SpecialAirHiLost_Anim, travel_animation<at::ftSx_SpecialAirHiLost_Anim, at::ftSx_SpecialAirHiLost_Enter>,
     rk::none},
    {at::ftSx_SpecialHiLost_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialAirHiLost_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialHiLost_Phys, sc::forward<kBody, at::ftCommon_SetSelfMovementFromGroundedMovement>, rk::none},
    {at::ftSx_SpecialAirHiLost_Phys, rt::empty_port, rk::none},
    {at::ftSx_SpecialHiLost_Coll, be::r3<ftSx_SpecialHiLost_Coll>, rk::none},
    {at::ftSx_SpecialAirHiLost_Coll, be::r3<ftSx_SpecialAirHiLost_Coll>, rk::none},
    {at::ftSx_SpecialHi_GroundToAir, be::r3<ftSx_SpecialHi_GroundToAir>, rk::none},
    {at::ftSx_SpecialAirHi_AirToGround, be::r3<ftSx_SpecialAirHi_AirToGround>, rk::none},
    {at::ftSx_SpecialHi_Enter, be::r3<ftSx_SpecialHi_Enter>, rk::none},
    {at::ftSx_SpecialAirHi_Enter, be::r3<ftSx_SpecialAirHi_Enter>, rk::none},
    {at::ftSx_SpecialHi_Anim, sc::on_animation_end_framed<kBody, sc::at::ft_8008A2BC, 32>, rk::none},
    {at::ftSx_SpecialAirHi_Anim, be::r3<ftSx_SpecialAirHi_Anim>, rk::none},
    {at::ftSx_SpecialHi_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialAirHi_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialHi_Phys, sc::forward<kBody, sc::at::ft_80084F3C>, rk::none},
    {at::ftSx_SpecialAirHi_Phys, be::r3<ftSx_SpecialAirHi_Phys>, rk::none},
    {at::ftSx_SpecialHi_Coll,
     when_off_ground<at::ftSx_SpecialHi_Coll, at::ft_800827A0, at::ftSx_SpecialHiLost_GroundToAir>, rk::none},
    {at::ftSx_SpecialAirHi_Coll, be::r3<ftSx_SpecialAirHi_Coll>, rk::none},
    {at::ftSx_SpecialHiLost_GroundToAir, kfs::port<kBody, kfs::ftCommon_8007D60C, kAirEnd, kEndSwitch>, rk::none},
    {at::ftSx_SpecialHiLost_Enter, be::r3<end_enter<at::ftSx_SpecialHiLost_Enter, false>>, rk::none},
    {at::ftSx_SpecialAirHiLost_Enter, be::r3<end_enter<at::ftSx_SpecialAirHiLost_Enter, true>>, rk::none},
};
// The entries must stay in ascending address order. A new one put in the wrong place stops the
// build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSaxil_ftsaxilspecialhi
