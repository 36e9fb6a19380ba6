// Quenti's up special, a charged dash: the hold on the ground or in the air
// (gravity after a delay), the launch aimed with the stick along the ground
// or through the air with the model tilted to it, the slides along surfaces
// met at a shallow angle, the bounce off the ground, the end in a landing
// or a short fall into the special fall, and the charge and launch effects.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/delayed_gravity.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuenti_ftquentispecialhi {
namespace {

namespace at {
// The first block holds the addresses this unit registers ports for, and doubles as the Self
// argument that marks which routine a call is made from. The second block holds routines that are
// called by address.
constexpr u32 ftQn_SpecialHi_CreateLaunchGFX = 0x800E7100;
constexpr u32 ftQn_SpecialHi_CreateChargeGFX = 0x800E719C;
constexpr u32 ftQn_SpecialHi_Enter = 0x800E7238;
constexpr u32 ftQn_SpecialAirHiStart_Enter = 0x800E72C4;
constexpr u32 ftQn_SpecialHiHold_Anim = 0x800E7354;
constexpr u32 ftQn_SpecialHiHoldAir_Anim = 0x800E73B4;
constexpr u32 ftQn_SpecialHiHold_IASA = 0x800E7414;
constexpr u32 ftQn_SpecialHiHoldAir_IASA = 0x800E7418;
constexpr u32 ftQn_SpecialHiHold_Phys = 0x800E741C;
constexpr u32 ftQn_SpecialHiHoldAir_Phys = 0x800E743C;
constexpr u32 ftQn_SpecialHiHold_Coll = 0x800E74A8;
constexpr u32 ftQn_SpecialHiHoldAir_Coll = 0x800E74E4;
constexpr u32 ftQn_SpecialHiHold_GroundToAir = 0x800E7554;
constexpr u32 ftQn_SpecialHiHoldAir_AirToGround = 0x800E75C0;
constexpr u32 ftQn_SpecialHi_Anim = 0x800E7634;
constexpr u32 ftQn_SpecialAirHi_Anim = 0x800E7684;
constexpr u32 ftQn_SpecialHi_IASA = 0x800E76D4;
constexpr u32 ftQn_SpecialAirHi_IASA = 0x800E76D8;
constexpr u32 ftQn_SpecialHi_Phys = 0x800E76DC;
constexpr u32 ftQn_SpecialAirHi_Phys = 0x800E7758;
constexpr u32 ftQn_SpecialHi_Coll = 0x800E7800;
constexpr u32 ftQn_SpecialAirHi_Coll = 0x800E78B4;
constexpr u32 ftQn_SpecialHi_GroundToAir = 0x800E7A78;
constexpr u32 ftQn_SpecialAirHi_AirToGround = 0x800E7AF4;
constexpr u32 ftQn_SpecialAirHi_Enter = 0x800E7C98;
constexpr u32 ftQn_SpecialHiLanding_Anim = 0x800E7E3C;
constexpr u32 ftQn_SpecialHiFall_Anim = 0x800E7E78;
constexpr u32 ftQn_SpecialHiLanding_IASA = 0x800E7ED8;
constexpr u32 ftQn_SpecialHiFall_IASA = 0x800E7EDC;
constexpr u32 ftQn_SpecialHiLanding_Phys = 0x800E7EE0;
constexpr u32 ftQn_SpecialHiFall_Phys = 0x800E7F20;
constexpr u32 ftQn_SpecialHiLanding_Coll = 0x800E7F40;
constexpr u32 ftQn_SpecialHiFall_Coll = 0x800E7FA0;
constexpr u32 ftQn_SpecialHiFall_Enter = 0x800E7FF0;
constexpr u32 ftQn_SpecialHiFall_AirToGround = 0x800E8048;
constexpr u32 ftQn_SpecialHiLanding_GroundToAir = 0x800E80C0;
constexpr u32 ftQn_SpecialHiBound_Anim = 0x800E8124;
constexpr u32 ftQn_SpecialHiBound_IASA = 0x800E81FC;
constexpr u32 ftQn_SpecialHiBound_Phys = 0x800E8200;
constexpr u32 ftQn_SpecialHiBound_Coll = 0x800E824C;
constexpr u32 ftQn_SpecialHiBound_Enter = 0x800E82E4;

constexpr u32 lbVector_AngleXY = 0x8000D790;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuickAir = 0x8007CF58;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_UpdateFacing = 0x8007D9FC;
constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
constexpr u32 ftCommon_8007F76C = 0x8007F76C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800851C0 = 0x800851C0;
constexpr u32 ftCo_8009A134 = 0x8009A134;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// State variables of the move.
constexpr u32 gravity_delay = 0x2340;  // s32
// Measured in the facing frame: 0 is straight ahead, pi/2 is straight up, and a value above pi/2
// leans backward. Turning the fighter without recomputing the angle therefore mirrors the
// direction it stands for.
constexpr u32 launch_angle = 0x2344;   // f32 radians in the facing frame
// Filled by start_launch and counted down by launch_anim. The ground to air switch leaves it
// alone, so a launch that runs off an edge keeps its remaining time and does not get a fresh one.
constexpr u32 launch_timer = 0x2348;   // s32
// Counted up by decelerating in the ground and the air launch alike, so the deceleration delay
// spans both states of one launch.
constexpr u32 phys_frames = 0x234C;    // s32
// Raised by the ground launch's collision step and not by the air launch's. A launch begun in the
// air therefore keeps it at 0, while one that left the ground carries over its count of ground
// frames.
constexpr u32 coll_frames = 0x2350;    // s32
constexpr u32 bounce_signal = f::script_var0;
constexpr FlagBit launched = f::edge_item_catch_off_b;  // the air landing test stands aside
// Written after the state change in the places that set it, so a new entry should keep that order.
constexpr u32 turn_callback = f::x21F8;

// Special attributes.
constexpr u32 hold_delay = 0x54;
constexpr u32 hold_divisor = 0x58;
// Divides the entry speed, so a larger value keeps less of it: with 2.0 a speed of 1.8 becomes
// 0.9. It must not be 0.
constexpr u32 hold_air_decel = 0x5C;
constexpr u32 hold_gravity = 0x60;
constexpr u32 aim_threshold = 0x64;
constexpr u32 launch_duration = 0x68;
// Read as an integer directly, unlike the frame counts at hold_delay and launch_duration, which
// are stored as floats and converted on entry.
constexpr u32 pass_frames = 0x6C;  // s32
constexpr u32 decel_delay = 0x70;
constexpr u32 launch_speed = 0x74;
constexpr u32 launch_decel = 0x78;
constexpr u32 landing_decel = 0x7C;
constexpr u32 bounce_factor = 0x84;
// Compared with |x| alone, after the aim threshold has already been met.
constexpr u32 turn_threshold = 0x88;
constexpr u32 fall_drift = 0x8C;
constexpr u32 fall_landing_lag = 0x90;
// In degrees, added to 90 before the conversion to radians in shallow. Raising it lets steeper
// impacts turn into slides.
constexpr u32 slide_margin = 0x94;

// The contacts of the last collision step and their normals.
constexpr u32 kFloorBits = 0x18000, kCeilingBits = 0x6000, kLeftWallBits = 0x3F, kRightWallBits = 0xFC0;
// Each of these offsets is the start of a vector, x at +0 and y at +4. They are passed on as
// addresses, so they must stay offsets of whole vectors.
constexpr u32 floor_normal = f::coll_floor_normal;
constexpr u32 left_wall_normal = 0x0858;
constexpr u32 right_wall_normal = 0x086C;
constexpr u32 ceiling_normal = 0x0880;

constexpr u32 kHold = 353, kAirHold = 354, kLaunch = 355, kAirLaunch = 356, kLanding = 357, kFall = 358, kBound = 359;
constexpr u32 kChargeEffect = 1163, kLaunchEffect = 1164, kBounceEffect = 1030;
constexpr u32 kChargePart = 1, kLaunchPart = 4, kTiltPart = 2;
constexpr u32 kHoldSwitch = 0x0C4C5082, kLaunchSwitch = 0x0C4C508A, kLateLanding = 0x5000;
constexpr f64 kLateLandingFrame = 13.0;
// Kept as bit patterns so that the exact single is used in the arithmetic. A decimal constant in
// double precision could change the last bit of an angle.
constexpr u32 kPi = 0x40490FDB;  // pi as a single
constexpr u32 kHalfPi = 0x3FC90FDB;
// pi / 180 as a single, about 0.0174533.
constexpr u32 kDegToRad = 0x3C8EFA35;
constexpr f64 kRightAngle = 90.0;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
f64 attr(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, attrs(cpu, fp) + offset); }
f64 facing(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + f::facing_dir); }
// Just the value 1 counts as airborne; whatever else the field holds is treated as ground.
bool in_air(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::ground_or_air) == 1; }
// The sign of the facing as an integer for the ledge test. A facing of 0.0 or a NaN is not less
// than 0.0 and so gives 1.
i32 ledge_side(Cpu& cpu, u32 fp) { return fcmp_less(cpu.regs, facing(cpu, fp), 0.0) ? -1 : 1; }

// A stick value's size: -v below 0.0, else v (-0.0 and a NaN as they are).
f64 magnitude(Cpu& cpu, f64 v) { return fcmp_less(cpu.regs, v, 0.0) ? ppc::fneg(v) : v; }

// cosf or sinf of the launch angle as it stands in the record.
template <u32 Self, u32 Target>
f64 of_launch_angle(Cpu& cpu, u32 fp) {
  // The angle is read from the record on each call, so callers must store a new launch angle
  // before asking for its sine or cosine.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + launch_angle));
  call_from<Self, Target>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The vertical part comes first. The result lies between -pi and pi and handles x = 0: y = 1, x =
// 0 gives pi/2, a launch straight up.
template <u32 Self>
f64 call_atan2f(Cpu& cpu, f64 y, f64 x) {
  set_fpr(cpu.regs, 1, y);
  set_fpr(cpu.regs, 2, x);
  call_from<Self, at::atan2f>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The model tilted with the launch: part 2 turned to 2 pi minus the angle.
template <u32 Self>
void tilt_to_launch(Cpu& cpu, u32 fp) {
  const u32 bone = call_from<Self, at::ftParts_GetBoneIndex>(cpu, {fp, kTiltPart});
  // The model's rotation runs opposite to the launch angle, hence the subtraction from a full
  // turn: an angle of pi/2 sets 3 pi/2, and an angle of 0 sets 2 pi, which is the upright pose
  // again.
  set_fpr(cpu.regs, 1, ppc::fsubs(ppc::fmuls(2.0, single(kPi)), f32_at(cpu, fp + launch_angle)));
  call_from<Self, at::ftPartSetRotX>(cpu, {fp, bone});
}

// The launch angle along the floor, in the facing frame.
template <u32 Self>
void follow_floor(Cpu& cpu, u32 fp) {
  // The floor's direction is its normal turned by 90 degrees, so -x of the normal serves as the
  // rise and y as the run. A floor rising to the right with normal (-0.6, 0.8) gives atan2(0.6,
  // 0.8), about 0.64, when facing right and about -0.64 when facing left: uphill one way, downhill
  // the other. A flat floor gives 0.
  const f64 y = ppc::fmuls(ppc::fneg(f32_at(cpu, fp + floor_normal)), facing(cpu, fp));
  store_f32(cpu, fp + launch_angle, call_atan2f<Self>(cpu, y, f32_at(cpu, fp + floor_normal + 4)));
  tilt_to_launch<Self>(cpu, fp);
}

// What every launch entry starts with: the flag, the timer, both counts.
template <u32 Self>
void start_launch(Cpu& cpu, u32 fp) {
  // Both callers run this after their state change. The counts have to restart here because the
  // record still holds those of an earlier launch.
  set_flag(cpu, fp, launched, true);
  rt::write32(cpu, fp + launch_timer, u32(float_to_int<Self>(cpu, 0, attr(cpu, fp, launch_duration))));
  rt::write32(cpu, fp + phys_frames, 0);
  rt::write32(cpu, fp + coll_frames, 0);
}

// Stores the low byte of the fighter's jump count attribute as the jumps already spent. It is
// called when the air launch is entered and when the bounce ends in the air.
void use_all_jumps(Cpu& cpu, u32 fp) { rt::write8(cpu, fp + f::x1968, u8(rt::read32(cpu, fp + f::attr_jump_count))); }

// The common special fall with the move's drift and landing lag.
template <u32 Self, u32 K = rt::kSoleSite>
void special_fall(Cpu& cpu, u32 gobj, u32 fp) {
  // K tells apart several calls made from one routine. The bounce uses 0 and 1 for its two exits,
  // while the routines with a single exit keep the default.
  sm::special_fall<Self, K>(cpu, gobj, 1, 0, 1, attr(cpu, fp, fall_drift), attr(cpu, fp, fall_landing_lag));
}

// One body for both effects; the part and the effect number are the only differences. It runs as
// the callback stored at cb_coll_pos, not directly from the state entries.
template <u32 Self, u32 Part, u32 Effect>
void create_gfx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] {
    const u32 parts = rt::read32(cpu, fp + f::parts);
    const u32 bone = call_from<Self, at::ftParts_GetBoneIndex>(cpu, {fp, Part});
    // The part table has entries of 16 bytes whose first word is handed to the effect as its
    // attachment: bone 3 is read from parts + 48.
    state_effect::spawn<Self>(cpu, {Effect, gobj, rt::read32(cpu, parts + 16 * bone)});
  });
}

// The hold entries: gravity delay, the horizontal speed divided, the hold
// state with its charge effect.
template <u32 Self, bool Air>
void hold_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The delay is set on the ground as well, because a hold that begins on the ground can lose its
  // footing and go on in the air state, which then counts with this value.
  rt::write32(cpu, fp + gravity_delay, u32(float_to_int<Self>(cpu, 0, attr(cpu, fp, hold_delay))));
  if constexpr (Air) {
    // In the air the horizontal speed is divided and the vertical speed is dropped, so a rising or
    // falling fighter stops before the delayed gravity sets in.
    store_f32(cpu, fp + f::self_vel, ppc::fdivs(f32_at(cpu, fp + f::self_vel), attr(cpu, fp, hold_divisor)));
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  } else {
    // On the ground the speed to change is the one along the floor, from which grounded movement
    // is derived.
    store_f32(cpu, fp + f::ground_vel, ppc::fdivs(f32_at(cpu, fp + f::ground_vel), attr(cpu, fp, hold_divisor)));
  }
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAirHold : kHold, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // The effect is requested through the callback and not spawned here. The hold's ground and air
  // switches store the same callback after their own state changes.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialHi_CreateChargeGFX);
}

// The end of the hold: the launch that the airborne flag of this moment
// calls for, whichever hold state runs.
template <u32 Self>
void hold_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // Nothing else ends the hold from here: until the animation is over, the state is left as it is
  // and the stick is not read. The aim is thus taken at the moment of launch.
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  // The airborne flag is read afresh here. On the ground the call goes to the routine that weighs
  // the stick against the floor, and that one may still choose the air launch.
  if (in_air(cpu, gobj_user_data(cpu, gobj)))
    call_from<Self, at::ftQn_SpecialAirHi_Enter>(cpu, {gobj});
  else
    call_from<Self, at::ftQn_SpecialAirHi_AirToGround>(cpu, {gobj});
}

void ftQn_SpecialHiHoldAir_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiHoldAir_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The counter is passed as an offset into the fighter record and the gravity as a value, so the
  // remaining delay lives in the record and survives a change between the hold states.
  delayed_gravity::fall_after_delay<self>(cpu, fp, gravity_delay, attr(cpu, fp, hold_gravity));
  set_fpr(cpu.regs, 1, attr(cpu, fp, hold_air_decel));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

void ftQn_SpecialHiHoldAir_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiHoldAir_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Landing is handed over as a callback, so the switch to the ground hold runs only if the helper
  // finds ground. The ledge side follows the fighter's facing.
  sm::land_or_catch_ledge<self>(cpu, gobj, ledge_side(cpu, gobj_user_data(cpu, gobj)),
                                [&] { call_from<self, at::ftQn_SpecialHiHoldAir_AirToGround>(cpu, {gobj}); });
}

// The hold's switches keep the frame and the gravity delay; the charge
// effect's callback goes back in.
void ftQn_SpecialHiHold_GroundToAir(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiHold_GroundToAir;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The fighter is made airborne before the state changes. The current animation frame is then
  // passed on, so the hold's length is not extended by walking off an edge.
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kAirHold, kHoldSwitch, f32_at(cpu, fp + f::anim_frame));
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialHi_CreateChargeGFX);
}

void ftQn_SpecialHiHoldAir_AirToGround(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiHoldAir_AirToGround;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The mirror of the ground to air switch: the fighter is grounded first, then the state changes
  // at the same frame, and the drift clamp comes last.
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kHold, kHoldSwitch, f32_at(cpu, fp + f::anim_frame));
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialHi_CreateChargeGFX);
  call_from<self, at::ftCommon_ClampAirDrift>(cpu, {fp});
}

// Both launches end when the timer reaches 0: the fall state in the air,
// the landing state on the ground.
template <u32 Self>
void launch_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The timer is lowered and stored before the test, and compared as a signed number. A duration
  // of 3 leaves 2, 1, 0 and ends on the third call; a duration of 0 gives -1 and ends on the
  // first.
  const i32 left = i32(rt::read32(cpu, fp + launch_timer)) - 1;
  rt::write32(cpu, fp + launch_timer, u32(left));
  if (left > 0) return;
  // The two targets are entered by what the fighter is doing now and not by which launch state is
  // running. The first leads to the fall state, the second to the landing state.
  if (in_air(cpu, fp))
    call_from<Self, at::ftQn_SpecialHiLanding_GroundToAir>(cpu, {gobj});
  else
    call_from<Self, at::ftQn_SpecialHiFall_AirToGround>(cpu, {gobj});
}

// The launch's frame count; true once it has reached the deceleration
// delay (a NaN delay never).
template <u32 Self>
bool decelerating(Cpu& cpu, u32 fp) {
  // The count is raised before the comparison, so the first frame counts as 1: with a delay of
  // 3.0, two frames keep full speed and the third already slows down. Since the count only rises
  // during a launch, the result stays true once reached.
  const u32 count = rt::read32(cpu, fp + phys_frames) + 1;
  rt::write32(cpu, fp + phys_frames, count);
  const f64 frames = ppc::frsp(int_to_float<Self>(cpu, 0, count, true));
  return fcmp_greater_or_equal(cpu.regs, frames, attr(cpu, fp, decel_delay));
}

void ftQn_SpecialHi_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The count must advance each frame, so this test is made even when no deceleration follows.
  if (decelerating<self>(cpu, fp)) {
    set_fpr(cpu.regs, 1, attr(cpu, fp, launch_decel));
    call_from<self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  }
  // Runs in every frame, slowed or not: it turns the speed along the floor into the fighter's
  // actual movement, after any deceleration has been applied to it.
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

// The air launch slows along its angle with no floor at zero speed.
void ftQn_SpecialAirHi_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Before the delay is over the velocity is left untouched, and no gravity is applied here, so
  // the launch flies in a straight line.
  if (!decelerating<self>(cpu, fp)) return;
  const f64 side = facing(cpu, fp);
  const f64 cosine = of_launch_angle<self, at::cosf>(cpu, fp);
  // The deceleration is split along the launch angle. The horizontal share needs the facing,
  // because the angle is relative to it: facing left at angle 0 with velocity -3.0 and a
  // deceleration of 0.1 gives -3.0 - (-1 * 0.1) = -2.9.
  const f64 p = ppc::fmuls(attr(cpu, fp, launch_decel), cosine);
  store_f32(cpu, fp + f::self_vel, ppc::fnmsubs(side, p, f32_at(cpu, fp + f::self_vel)));
  const f64 sine = of_launch_angle<self, at::sinf>(cpu, fp);
  // The vertical share has no facing factor, since up is the same in both frames. The fused form
  // rounds once, so splitting it into a multiply and a subtract could change the result.
  store_f32(cpu, fp + f::self_vel + 4,
            ppc::fnmsubs(attr(cpu, fp, launch_decel), sine, f32_at(cpu, fp + f::self_vel + 4)));
}

// The ground launch follows the floor's slope; without ground it flies on.
void ftQn_SpecialHi_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Counted before the ground test, so the frame in which the ground is lost is included: losing
  // it on the fifth call leaves 5 for the platform test in the air.
  rt::write32(cpu, fp + coll_frames, rt::read32(cpu, fp + coll_frames) + 1);
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) == 0) {
    call_from<self, at::ftQn_SpecialHi_GroundToAir>(cpu, {gobj});
    return;
  }
  // Without a floor contact the normal is not used, and the previous angle and tilt stay.
  if ((rt::read32(cpu, fp + f::coll_contact_flags) & kFloorBits) != 0) follow_floor<self>(cpu, fp);
}

// A surface met at a shallow angle: the angle between its normal and the
// velocity below 90 degrees plus the margin (an equal or unordered compare
// is not shallow).
template <u32 Self, u32 K>
bool shallow(Cpu& cpu, u32 fp, u32 normal) {
  // Both vectors are passed by address. A surface hit head on has its normal opposite to the
  // velocity, 180 degrees apart, while motion parallel to it is at 90 degrees.
  call_from<Self, at::lbVector_AngleXY, K>(cpu, {normal, fp + f::self_vel});
  const f64 angle = cpu.regs.fpr[1].ps0;
  // With a margin of 20 the limit is 110 degrees, about 1.92 radians. A descent 10 degrees below a
  // flat floor's horizon meets its normal at 100 degrees and slides; a dive at 60 degrees meets it
  // at 150 and does not.
  const f64 limit = ppc::fmuls(single(kDegToRad), ppc::fadds(kRightAngle, attr(cpu, fp, slide_margin)));
  return fcmp_greater(cpu.regs, limit, angle);
}

// A slide keeps the launch going: the fighter turned toward its horizontal
// motion, the angle and tilt taken from the velocity.
template <u32 Self>
void slide(Cpu& cpu, u32 fp) {
  // A horizontal speed of exactly zero turns the fighter to the right.
  const bool right = fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel), 0.0);
  store_f32(cpu, fp + f::facing_dir, right ? 1.0 : -1.0);
  // The facing has to be stored first, since this product uses the new one. It makes x
  // non-negative, which keeps the angle between -pi/2 and pi/2: a velocity of (-2, 1) turns the
  // fighter left and gives atan2(1, 2), about 0.46. The air launch's deceleration then works along
  // this new angle.
  const f64 x = ppc::fmuls(f32_at(cpu, fp + f::self_vel), facing(cpu, fp));
  store_f32(cpu, fp + launch_angle, call_atan2f<Self>(cpu, f32_at(cpu, fp + f::self_vel + 4), x));
  tilt_to_launch<Self>(cpu, fp);
}

// The first contact set among the ceiling and the walls, by priority.
u32 touched_surface(Cpu& cpu, u32 fp) {
  // Returns the address of the matching normal, or 0 for no contact. In a corner where ceiling and
  // wall are both touched, only the ceiling decides whether the launch slides.
  const u32 contacts = rt::read32(cpu, fp + f::coll_contact_flags);
  if ((contacts & kCeilingBits) != 0) return fp + ceiling_normal;
  if ((contacts & kLeftWallBits) != 0) return fp + left_wall_normal;
  if ((contacts & kRightWallBits) != 0) return fp + right_wall_normal;
  return 0;
}

void ftQn_SpecialAirHi_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Set when the floor itself allows a slide. In that case the ledge catch and the other surfaces
  // are skipped.
  bool slides = false;
  if (call_from<self, sm::ft_CheckGroundAndLedge>(cpu, {gobj, 0}) != 0) {
    // Early in a launch that ran along the ground, a platform is passed.
    const bool may_pass = i32(rt::read32(cpu, fp + coll_frames)) < i32(rt::read32(cpu, attrs(cpu, fp) + pass_frames));
    // The platform check is called only while passing is allowed. When it succeeds, the floor is
    // ignored for this frame and control goes on to the ledge and the other surfaces; otherwise
    // the floor ends in a slide or a bounce.
    if (!may_pass || call_from<self, at::ftCo_8009A134>(cpu, {gobj}) == 0) {
      // The contact bits are tested before the normal is used. Ground reported without a floor
      // bit, or met too steeply, leads to the bounce.
      slides = (rt::read32(cpu, fp + f::coll_contact_flags) & kFloorBits) != 0 &&
               shallow<self, 0>(cpu, fp, fp + floor_normal);
      if (!slides) {
        call_from<self, at::ftQn_SpecialHiBound_Enter>(cpu, {gobj});
        return;
      }
    }
  }
  if (!slides) {
    // A caught ledge ends the launch, so nothing after it may touch the fighter's angle or facing.
    if (call_from<self, sm::ftCliffCommon_80081298>(cpu, {gobj}) != 0) return;
    const u32 surface = touched_surface(cpu, fp);
    // With no surface touched, or one met too steeply, the launch simply continues with its angle
    // and velocity unchanged.
    if (surface == 0 || !shallow<self, 1>(cpu, fp, surface)) return;
  }
  slide<self>(cpu, fp);
}

void ftQn_SpecialHi_GroundToAir(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHi_GroundToAir;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  // start_launch is not called here: the timer, both counts and the angle carry over, and the
  // animation goes on from its current frame. The launched flag and the effect callback are set
  // again after the change.
  sc::change_motion_state<self>(cpu, gobj, kAirLaunch, kLaunchSwitch, f32_at(cpu, fp + f::anim_frame));
  set_flag(cpu, fp, launched, true);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialHi_CreateLaunchGFX);
}

// The launch on the ground, unless the stick is too near its centre, points
// away from the floor, or into a platform the fighter drops through: then
// the air launch from the ground.
void ftQn_SpecialAirHi_AirToGround(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirHi_AirToGround;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Scratch space in this routine's own 72-byte stack frame. The vector takes the 12 bytes from
  // 0x20 to 0x2B, and it needs to be in emulated memory because the angle routine takes addresses.
  const u32 stick = cpu.regs.gpr[1] + 0x20;
  const f64 sy = f32_at(cpu, fp + f::lstick_y);
  const f64 sx = f32_at(cpu, fp + f::lstick_x);
  const f64 sum = ppc::fadds(magnitude(cpu, sx), magnitude(cpu, sy));
  // Written as not less, so a sum equal to the threshold counts as aimed, and so does an unordered
  // compare.
  const bool aimed = !fcmp_less(cpu.regs, sum, attr(cpu, fp, aim_threshold));
  bool grounded = false;
  if (aimed) {
    store_f32(cpu, stick, sx);
    store_f32(cpu, stick + 4, f32_at(cpu, fp + f::lstick_y));
    store_f32(cpu, stick + 8, 0.0);
    call_from<self, at::lbVector_AngleXY>(cpu, {fp + floor_normal, stick});
    // At 90 degrees or more from the floor's normal the stick points along the floor or into it.
    // On flat ground a stick at (1, 0) is at exactly 90 and stays grounded, while (1, 0.1) is at
    // about 84 and takes off. The platform check runs only after the angle has passed.
    grounded = !fcmp_less(cpu.regs, cpu.regs.fpr[1].ps0, single(kHalfPi)) &&
               call_from<self, at::ftCo_8009A134>(cpu, {gobj}) == 0;
  }
  if (!grounded) {
    // The air launch entry does not change the ground or air status itself, so the fighter has to
    // leave the ground before it is called.
    call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
    call_from<self, at::ftQn_SpecialAirHi_Enter>(cpu, {gobj});
    return;
  }
  // The facing comes first: both the sign of the ground speed and the launch angle below are
  // computed from it.
  call_from<self, at::ftCommon_UpdateFacing>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kLaunch, 0);
  start_launch<self>(cpu, fp);
  // Signed by the facing: a launch speed of 4.0 becomes -4.0 for a fighter facing left.
  store_f32(cpu, fp + f::ground_vel, ppc::fmuls(attr(cpu, fp, launch_speed), facing(cpu, fp)));
  follow_floor<self>(cpu, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialHi_CreateLaunchGFX);
  rt::write32(cpu, fp + turn_callback, at::ftCommon_8007F76C);
}

// The air launch: aimed with the stick (turning the fighter to a stick
// pushed far enough to the side), else straight up.
void ftQn_SpecialAirHi_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirHi_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 sy = f32_at(cpu, fp + f::lstick_y);
  const f64 sx = f32_at(cpu, fp + f::lstick_x);
  const f64 sum = ppc::fadds(magnitude(cpu, sx), magnitude(cpu, sy));
  // The fallback for a stick below the threshold. In the facing frame pi/2 is straight up
  // whichever way the fighter looks.
  f64 angle = single(kHalfPi);
  if (fcmp_greater_or_equal(cpu.regs, sum, attr(cpu, fp, aim_threshold))) {
    // A stick only slightly to the side does not turn the fighter. Facing right with the stick at
    // (-0.1, 0.9) and a turn threshold of 0.2, the facing stays and the angle becomes atan2(0.9,
    // -0.1), about 1.68: a launch leaning a little backward.
    if (fcmp_greater(cpu.regs, magnitude(cpu, sx), attr(cpu, fp, turn_threshold)))
      call_from<self, at::ftCommon_UpdateFacing>(cpu, {fp});
    // Uses the facing after a possible turn, so a stick pushed far to the side gives a positive x
    // here.
    const f64 x = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), facing(cpu, fp));
    angle = call_atan2f<self>(cpu, f32_at(cpu, fp + f::lstick_y), x);
  }
  // Must be stored before the velocity is worked out, because the sine and cosine helpers read the
  // angle from the record.
  store_f32(cpu, fp + launch_angle, angle);
  sc::change_motion_state<self>(cpu, gobj, kAirLaunch, 0);
  start_launch<self>(cpu, fp);
  const f64 cosine = of_launch_angle<self, at::cosf>(cpu, fp);
  const f64 speed_x = ppc::fmuls(attr(cpu, fp, launch_speed), cosine);
  // The angle gives the direction and the facing its side: speed 4.0 at pi/6 facing left gives
  // about -3.46 across and 2.0 up. The old velocity is replaced, not added to.
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(facing(cpu, fp), speed_x));
  const f64 sine = of_launch_angle<self, at::sinf>(cpu, fp);
  store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(attr(cpu, fp, launch_speed), sine));
  tilt_to_launch<self>(cpu, fp);
  rt::write32(cpu, fp + turn_callback, at::ftCommon_8007F76C);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialHi_CreateLaunchGFX);
  use_all_jumps(cpu, fp);
}

void ftQn_SpecialHiFall_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiFall_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (sc::animation_ended<self>(cpu, gobj)) special_fall<self>(cpu, gobj, fp);
}

void ftQn_SpecialHiLanding_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiLanding_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The same two steps as in the ground launch, but with the landing's own deceleration and
  // without a delay.
  set_fpr(cpu.regs, 1, attr(cpu, fp, landing_decel));
  call_from<self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

void ftQn_SpecialHiLanding_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiLanding_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Losing the ground during the landing goes straight to the special fall, without passing
  // through the move's fall state.
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) == 0) special_fall<self>(cpu, gobj, fp);
}

void ftQn_SpecialHiFall_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiFall_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Passes 0 as the ledge side where the hold and the bounce pass the sign of the facing. Landing
  // leads to the late start of the landing state.
  sm::land_or_catch_ledge<self>(cpu, gobj, 0, [&] { call_from<self, at::ftQn_SpecialHiFall_Enter>(cpu, {gobj}); });
}

// A landing from the fall state starts the landing 13 frames in.
void ftQn_SpecialHiFall_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiFall_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // Grounding comes before the state change, as in the hold's air to ground switch.
  call_from<self, at::ftCommon_8007D7FC>(cpu, {gobj_user_data(cpu, gobj)});
  sc::change_motion_state<self>(cpu, gobj, kLanding, kLateLanding, kLateLandingFrame);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The launch's end on the ground: its effects removed, the landing from
// frame 0.
void ftQn_SpecialHiFall_AirToGround(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiFall_AirToGround;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007DB24>(cpu, {gobj});
  // launch_anim calls this with the airborne flag clear, so the grounding call is skipped on that
  // path. The test covers an entry with the flag set.
  if (in_air(cpu, fp)) call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kLanding, 0);
  rt::write32(cpu, fp + turn_callback, at::ftCommon_8007F76C);
}

// The launch's end in the air: its effects removed, the fall state.
void ftQn_SpecialHiLanding_GroundToAir(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiLanding_GroundToAir;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // No call to leave the ground is made, because launch_anim chooses this routine only when the
  // airborne flag is already set.
  call_from<self, at::ftCommon_8007DB24>(cpu, {gobj});
  sc::change_motion_state<self>(cpu, gobj, kFall, 0);
  rt::write32(cpu, fp + turn_callback, at::ftCommon_8007F76C);
}

// The bounce ends in the special fall (air jumps used) on the script's
// signal or at the animation's end in the air, in idle on the ground.
void ftQn_SpecialHiBound_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiBound_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The signal alone is not enough: on the ground it is passed over, and the bounce lasts until
  // its animation ends.
  if (rt::read32(cpu, fp + bounce_signal) != 0 && in_air(cpu, fp)) {
    special_fall<self, 0>(cpu, gobj, fp);
    use_all_jumps(cpu, fp);
    return;
  }
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  if (in_air(cpu, fp)) {
    special_fall<self, 1>(cpu, gobj, fp);
    use_all_jumps(cpu, fp);
  } else {
    call_from<self, c::ft_8008A2BC>(cpu, {gobj});
  }
}

void ftQn_SpecialHiBound_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiBound_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The flag is read each frame, since a bounce can land without leaving its state. Movement then
  // changes from air to ground handling from the next physics step on.
  if (in_air(cpu, fp)) {
    call_from<self, at::ft_800851C0>(cpu, {gobj});
    call_from<self, at::ftCommon_CalcSelfAccel_DeaccelQuickAir>(cpu, {fp});
  } else {
    call_from<self, c::ft_80084F3C>(cpu, {gobj});
  }
}

// A bounce begun in the air lands in place: the state stays.
void ftQn_SpecialHiBound_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiBound_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!in_air(cpu, fp)) {
    call_from<self, c::ft_80084104>(cpu, {gobj});
    return;
  }
  // The landing callback merely grounds the fighter and makes no state change, so the animation
  // runs on and ftQn_SpecialHiBound_Anim later ends it in idle.
  sm::land_or_catch_ledge<self>(cpu, gobj, ledge_side(cpu, fp),
                                [&] { call_from<self, at::ftCommon_8007D7FC>(cpu, {fp}); });
}

// The bounce: the horizontal speed scaled down, the bounce effect at the
// fighter's feet turned to the floor's slope.
void ftQn_SpecialHiBound_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialHiBound_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Scratch space for the effect's angle in this routine's stack frame; the effect call below
  // takes its address.
  const u32 slope = cpu.regs.gpr[1] + 0x1C;
  sc::change_motion_state<self>(cpu, gobj, kBound, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + turn_callback, at::ftCommon_8007F76C);
  // Only the horizontal speed is scaled: 3.0 with a factor of 0.5 leaves 1.5. The vertical speed
  // is not written here.
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::self_vel), attr(cpu, fp, bounce_factor)));
  // ftQn_SpecialHiBound_Anim takes any nonzero value as the signal, so a value left from before
  // would end the bounce at once in the air.
  rt::write32(cpu, fp + bounce_signal, 0);
  // Stays 0.0 without a floor contact, which leaves the effect level. With a normal of (-0.6, 0.8)
  // the result is about 0.64; unlike the launch angle, it is not multiplied by the facing.
  f64 angle = 0.0;
  if ((rt::read32(cpu, fp + f::coll_contact_flags) & kFloorBits) != 0)
    angle = ppc::fneg(call_atan2f<self>(cpu, f32_at(cpu, fp + floor_normal), f32_at(cpu, fp + floor_normal + 4)));
  store_f32(cpu, slope, angle);
  // The position and the angle are passed as addresses, so the angle has to be stored before this
  // call.
  state_effect::spawn<self>(cpu, {kBounceEffect, gobj, fp + f::cur_pos, slope});
  state_effect::mark_attached(cpu, fp);
  state_effect::pause_in_hitlag(cpu, fp);
}

// Ties each address to the code that stands in for it. The ground and air versions of the hold
// entry, hold end and launch end share a template and differ by their arguments, while the states
// without input handling get the empty port.
constexpr Port kPorts[] = {
    {at::ftQn_SpecialHi_CreateLaunchGFX, create_gfx<at::ftQn_SpecialHi_CreateLaunchGFX, kLaunchPart, kLaunchEffect>,
     rk::none},
    {at::ftQn_SpecialHi_CreateChargeGFX, create_gfx<at::ftQn_SpecialHi_CreateChargeGFX, kChargePart, kChargeEffect>,
     rk::none},
    {at::ftQn_SpecialHi_Enter, hold_enter<at::ftQn_SpecialHi_Enter, false>, rk::none},
    {at::ftQn_SpecialAirHiStart_Enter, hold_enter<at::ftQn_SpecialAirHiStart_Enter, true>, rk::none},
    {at::ftQn_SpecialHiHold_Anim, hold_anim<at::ftQn_SpecialHiHold_Anim>, rk::none},
    {at::ftQn_SpecialHiHoldAir_Anim, hold_anim<at::ftQn_SpecialHiHoldAir_Anim>, rk::none},
    {at::ftQn_SpecialHiHold_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialHiHoldAir_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialHiHold_Phys, sc::forward<at::ftQn_SpecialHiHold_Phys, c::ft_80084F3C>, rk::none},
    {at::ftQn_SpecialHiHoldAir_Phys, ftQn_SpecialHiHoldAir_Phys, rk::none},
    {at::ftQn_SpecialHiHold_Coll,
     sm::when_ground_lost<at::ftQn_SpecialHiHold_Coll, at::ft_80082708, at::ftQn_SpecialHiHold_GroundToAir>, rk::none},
    {at::ftQn_SpecialHiHoldAir_Coll, ftQn_SpecialHiHoldAir_Coll, rk::none},
    {at::ftQn_SpecialHiHold_GroundToAir, ftQn_SpecialHiHold_GroundToAir, rk::none},
    {at::ftQn_SpecialHiHoldAir_AirToGround, ftQn_SpecialHiHoldAir_AirToGround, rk::none},
    {at::ftQn_SpecialHi_Anim, launch_anim<at::ftQn_SpecialHi_Anim>, rk::none},
    {at::ftQn_SpecialAirHi_Anim, launch_anim<at::ftQn_SpecialAirHi_Anim>, rk::none},
    {at::ftQn_SpecialHi_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialAirHi_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialHi_Phys, ftQn_SpecialHi_Phys, rk::none},
    {at::ftQn_SpecialAirHi_Phys, ftQn_SpecialAirHi_Phys, rk::none},
    {at::ftQn_SpecialHi_Coll, ftQn_SpecialHi_Coll, rk::none},
    {at::ftQn_SpecialAirHi_Coll, ftQn_SpecialAirHi_Coll, rk::none},
    {at::ftQn_SpecialHi_GroundToAir, ftQn_SpecialHi_GroundToAir, rk::none},
    {at::ftQn_SpecialAirHi_AirToGround, ftQn_SpecialAirHi_AirToGround, rk::none},
    {at::ftQn_SpecialAirHi_Enter, ftQn_SpecialAirHi_Enter, rk::none},
    {at::ftQn_SpecialHiLanding_Anim, sc::on_animation_end_framed<at::ftQn_SpecialHiLanding_Anim, c::ft_8008A2BC, 32>,
     rk::none},
    {at::ftQn_SpecialHiFall_Anim, ftQn_SpecialHiFall_Anim, rk::none},
    {at::ftQn_SpecialHiLanding_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialHiFall_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialHiLanding_Phys, ftQn_SpecialHiLanding_Phys, rk::none},
    {at::ftQn_SpecialHiFall_Phys, sc::forward<at::ftQn_SpecialHiFall_Phys, c::ft_80084DB0>, rk::none},
    {at::ftQn_SpecialHiLanding_Coll, ftQn_SpecialHiLanding_Coll, rk::none},
    {at::ftQn_SpecialHiFall_Coll, ftQn_SpecialHiFall_Coll, rk::none},
    {at::ftQn_SpecialHiFall_Enter, ftQn_SpecialHiFall_Enter, rk::none},
    {at::ftQn_SpecialHiFall_AirToGround, ftQn_SpecialHiFall_AirToGround, rk::none},
    {at::ftQn_SpecialHiLanding_GroundToAir, ftQn_SpecialHiLanding_GroundToAir, rk::none},
    {at::ftQn_SpecialHiBound_Anim, ftQn_SpecialHiBound_Anim, rk::none},
    {at::ftQn_SpecialHiBound_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialHiBound_Phys, ftQn_SpecialHiBound_Phys, rk::none},
    {at::ftQn_SpecialHiBound_Coll, ftQn_SpecialHiBound_Coll, rk::none},
    {at::ftQn_SpecialHiBound_Enter, ftQn_SpecialHiBound_Enter, rk::none},
};
// Stops the build if an entry is out of address order, so a new port has to be inserted at its
// place and not appended.
static_assert(ascending(kPorts));

}  // namespace

// The entry point of this unit: until it has run, the addresses in the table are not connected to
// these ports.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuenti_ftquentispecialhi
