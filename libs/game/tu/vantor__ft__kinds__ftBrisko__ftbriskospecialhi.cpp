// Brisko's up special: the start that summons the thunder ball, the hold
// while the ball flies, the launch away from the point where the ball strikes
// him (along the ground or through the air, turned along walls, rebounding
// off steep ones), and the end; every phase with its ground and air twin.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/call_blocks.h"
#include "game/shared/delay_then_ground_physics.h"
#include "game/shared/delayed_gravity_air_phys.h"
#include "game/shared/fall_or_blended_special_fall.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/leaves_ground_using_jumps.h"
#include "game/shared/square_root.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/switch_keep_frame_coll.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskospecialhi {
namespace {

namespace at {
// Runs the move as a state machine over the fighter record: states 358 to 361 on the ground, 362
// to 366 in the air, with timers, contact points and launch data from offset 0x2340 on. Start
// resets that data and makes the ball; hold polls the ball and launches when it enters a box round
// the fighter. Launch physics rebuilds the velocity from launch_angle, and launch collision
// slides, turns, rebounds or crashes. Several functions run as blocks chosen by the guest return
// address of the last call, with their working values in guest registers.
constexpr u32 ftBk_SpecialHiStopGFX = 0x80117B70;
constexpr u32 ftBk_SpecialHi_ItemZuThunder_CheckBriskoCollide = 0x80117BBC;
constexpr u32 ftBk_SpecialHi_CheckSpecialHiHold = 0x80117D9C;
constexpr u32 ftBk_SpecialHi_ItemZuThunderRemove = 0x80117DD4;
constexpr u32 ftBk_SpecialHi_TakeDamage = 0x80117E60;
constexpr u32 ftBk_SpecialHi_ItemZuThunderCheckOwn = 0x80117F00;
constexpr u32 ftBk_SpecialAirHi_CollisionModVel = 0x80117F24;
constexpr u32 ftBk_SpecialHiStart_Enter = 0x80118120;
constexpr u32 ftBk_SpecialAirHiStart_Enter = 0x80118250;
constexpr u32 ftBk_SpecialHi_Enter = 0x80118384;
constexpr u32 ftBk_SpecialAirHi_Enter = 0x80118570;
constexpr u32 ftBk_SpecialHiStart_Anim = 0x801186B0;
constexpr u32 ftBk_SpecialHiHold_Anim = 0x801187A4;
constexpr u32 ftBk_SpecialHiEnd_Anim = 0x80118900;
constexpr u32 ftBk_SpecialHi_Anim = 0x8011893C;
constexpr u32 ftBk_SpecialAirHiStart_Anim = 0x80118A10;
constexpr u32 ftBk_SpecialAirHiHold_Anim = 0x80118B04;
constexpr u32 ftBk_SpecialAirHiEnd_Anim = 0x80118D60;
constexpr u32 ftBk_SpecialAirHi_Anim = 0x80118DF8;
constexpr u32 ftBk_SpecialAirHiRebound_Anim = 0x80118EF0;
constexpr u32 ftBk_SpecialHiStart_IASA = 0x80118F80;
constexpr u32 ftBk_SpecialHiHold_IASA = 0x80118F84;
constexpr u32 ftBk_SpecialHiEnd_IASA = 0x80118F88;
constexpr u32 ftBk_SpecialHi_IASA = 0x80118F8C;
constexpr u32 ftBk_SpecialAirHiStart_IASA = 0x80118F90;
constexpr u32 ftBk_SpecialAirHiHold_IASA = 0x80118F94;
constexpr u32 ftBk_SpecialAirHiEnd_IASA = 0x80118F98;
constexpr u32 ftBk_SpecialAirHi_IASA = 0x80118F9C;
constexpr u32 ftBk_SpecialAirHiRebound_IASA = 0x80118FA0;
constexpr u32 ftBk_SpecialHiStart_Phys = 0x80118FA4;
constexpr u32 ftBk_SpecialHiHold_Phys = 0x80118FDC;
constexpr u32 ftBk_SpecialHiEnd_Phys = 0x80118FFC;
constexpr u32 ftBk_SpecialHi_Phys = 0x8011901C;
constexpr u32 ftBk_SpecialAirHiStart_Phys = 0x80119134;
constexpr u32 ftBk_SpecialAirHiHold_Phys = 0x80119194;
constexpr u32 ftBk_SpecialAirHiEnd_Phys = 0x801191F4;
constexpr u32 ftBk_SpecialAirHi_Phys = 0x80119254;
constexpr u32 ftBk_SpecialAirHiRebound_Phys = 0x80119410;
constexpr u32 ftBk_SpecialHiStart_Coll = 0x80119460;
constexpr u32 ftBk_SpecialHiHold_Coll = 0x801194CC;
constexpr u32 ftBk_SpecialHiEnd_Coll = 0x80119538;
constexpr u32 ftBk_SpecialHi_Coll = 0x801195A4;
constexpr u32 ftBk_SpecialAirHiStart_Coll = 0x80119798;
constexpr u32 ftBk_SpecialAirHiHold_Coll = 0x80119804;
constexpr u32 ftBk_SpecialAirHiEnd_Coll = 0x80119870;
constexpr u32 ftBk_SpecialAirHi_Coll = 0x801198DC;
constexpr u32 ftBk_SpecialAirHiRebound_Coll = 0x80119D58;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 lbVector_RotateAboutUnitAxis = 0x8000D8F4;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 lbVector_sqrtf_accurate = 0x8000E19C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_80097D40 = 0x80097D40;
constexpr u32 ftBk_Init_OnDamage = 0x801148F8;
constexpr u32 it_802AB3F0 = 0x802AB3F0;
constexpr u32 it_802AB568 = 0x802AB568;
constexpr u32 it_802AB58C = 0x802AB58C;
constexpr u32 it_802AB9C0 = 0x802AB9C0;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;

// The unit's read-only constants, which the block-dispatched functions load.
constexpr u32 kZero = 0x804D9734;            // f32
// The type noted beside each address decides the loader: sda2_f32 takes four bytes and sda2_f64
// eight, so the wrong one would give a meaningless number.
constexpr u32 kRightAngle = 0x804D9740;      // f32
constexpr u32 kFullTurn = 0x804D9748;        // f64
constexpr u32 kHalfTurn = 0x804D9750;        // f64
constexpr u32 kQuarterTurn = 0x804D9758;     // f64
constexpr u32 kOne = 0x804D9760;             // f32
constexpr u32 kDegToRad = 0x804D9770;        // f32
constexpr u32 kDegRightAngle = 0x804D9774;   // f32
constexpr u32 kMinusOne = 0x804D9778;        // f32
constexpr u32 kReboundDamp = 0x804D977C;     // f32
constexpr u32 kSqrtHalf = 0x804D9780;        // f64
constexpr u32 kSqrtThree = 0x804D9788;       // f64
constexpr u32 kSpeedTolerance = 0x804D9790;  // f32
}  // namespace at

namespace cb = call_blocks;
namespace f = fighter;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace sw = switch_keep_frame_coll;
namespace be = body_entry;

// Brisko's kind variables.
constexpr u32 zu_thunder = 0x2244;     // ptr GObj, the ball; 0 for none
constexpr u32 effect_active = 0x224C;  // u32

// The move's state variables.
constexpr u32 contact_state = 0x2340;  // s32: 0 ready, 1 waiting, 2 contact made
// Counts down at every hold call. Its neighbour ball_gone counts only while there is no ball. Both
// must reach 0 before a hold without a ball may end.
constexpr u32 min_hold = 0x2344;       // s32
constexpr u32 ball_gone = 0x2348;      // s32
constexpr u32 fall_delay = 0x234C;     // s32
// Written straight from the ball's records on contact: record 0 goes here and record 1 into
// contact_prev. The launch direction runs from this point to the body centre.
constexpr u32 contact_pos = 0x2350;    // Vec3
constexpr u32 contact_prev = 0x235C;   // Vec3
// In the air this angle rules the direction: the physics keeps only the size of self_vel and
// points it along launch_angle again. Code that turns the flight must therefore change the angle
// too, or the turn is lost on the next physics call.
constexpr u32 launch_angle = 0x2368;   // f32, radians
constexpr u32 x236C = 0x236C;          // f32
constexpr u32 launch_sign_y = 0x2370;  // f32
// The copy of self_vel that launch physics leaves for the air collision, which puts it back before
// testing any angle.
constexpr u32 launch_vel = 0x2374;     // Vec3
constexpr u32 launch_frame = 0x2380;   // s32
// Holds the extra drop of the air launch and not the speed along the launch angle. It starts at 0,
// falls by attribute 0x50 per physics call once the script asks, and goes no lower than minus
// attribute 0x54.
constexpr u32 launch_speed = 0x2384;   // f32
constexpr u32 x2388 = 0x2388;          // f32
constexpr u32 x238C = 0x238C;          // f32

// Special attributes.
constexpr u32 attr_min_hold = 0x40;          // s32
constexpr u32 attr_ball_gone = 0x44;         // s32
constexpr u32 attr_fall_delay = 0x48;        // s32
constexpr u32 attr_hold_gravity = 0x50;      // f32
constexpr u32 attr_launch_speed = 0x54;      // f32
constexpr u32 attr_58 = 0x58;                // f32
constexpr u32 attr_launch_decel = 0x5C;      // f32
constexpr u32 attr_ground_tolerance = 0x60;  // f32, degrees
constexpr u32 attr_air_tolerance = 0x64;     // f32, degrees
constexpr u32 attr_fall_blend = 0x6C;        // f32
constexpr u32 attr_fall_landing = 0x70;      // f32

// Fighter fields of the collision record.
constexpr u32 floor_flags = 0x840;  // u32, 0x100: a pass-through platform
constexpr u32 floor_normal = 0x844;
constexpr u32 left_wall_normal = 0x858;
constexpr u32 right_wall_normal = 0x86C;
constexpr u32 ceiling_normal = 0x880;
constexpr u32 attr_gravity = 0x16C;
constexpr u32 jump_count_byte = 0x1968;  // u8
constexpr u32 script_var2 = 0x2208;
constexpr u32 script_var3 = 0x220C;

constexpr u32 kStart = 358, kHold = 359, kEnd = 360, kLaunch = 361;
constexpr u32 kAirStart = 362, kAirHold = 363, kAirEnd = 364, kAirLaunch = 365, kRebound = 366;
constexpr u32 kKeepFrame = 0x0C4C5080, kKeepFrameLaunch = 0x0C4C508A, kReboundFlags = 2;
constexpr u32 kHoldEffect = 1262, kLaunchEffect = 1263, kReboundEffect = 1030;
constexpr u32 kEffectPart = 4, kBallPart = 24;
constexpr u32 kPassThrough = 0x100;
constexpr u32 kCeiling = 0x6000, kLeftWall = 0x3F, kRightWall = 0xFC0;
// The wall masks are neighbouring groups of six bits, so kWalls is 0xFFF and kWallsOrCeiling is
// 0x6FFF. Bit 0x1000 belongs to neither and does not count as a contact.
constexpr u32 kWalls = kLeftWall | kRightWall, kWallsOrCeiling = kWalls | kCeiling;
// Doubles that hold the exact values of singles, whose bits are given beside them. A more precise
// pi would change the last bits of the results wherever these enter the arithmetic.
constexpr f64 kPi = 3.14159274101257324;           // 0x40490FDB
constexpr f64 kRightAngleF = 1.57079637050628662;  // 0x3FC90FDB
constexpr f64 kCentreHeight = 5.0;
constexpr f64 kBoxHalfWidth = 8.33333301544189453;   // 0x41055555
constexpr f64 kBoxHalfHeight = 12.3333330154418945;  // 0x41455555
constexpr f64 kDegToRadF = 0.0174532923847436905;    // 0x3C8EFA35
constexpr f64 kTolerance = 9.99999974737875164e-05;  // 0x38D1B717

u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
i32 s32_at(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
f64 facing(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + f::facing_dir); }
// The parts field points to a table of 16-byte entries whose first word is the joint, so part 24
// is read at the table's start plus 384.
u32 part_joint(Cpu& cpu, u32 fp, u32 part) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * part); }

// A float function of f1 (and f2): its result from f1.
template <u32 Self, u32 Fn, u32 K = rt::kSoleSite>
f64 float_call(Cpu& cpu, f64 a, f64 b = 0.0) {
  // Float arguments travel in f1 and f2, outside the integer list, and the result is read before
  // another call can replace f1. K tells apart several calls of Fn within one Self.
  set_fpr(cpu.regs, 1, a);
  set_fpr(cpu.regs, 2, b);
  call_from<Self, Fn, K>(cpu, {});
  return cpu.regs.fpr[1].ps0;
}
template <u32 Self, u32 Fn, u32 K = rt::kSoleSite>
f64 float_call1(Cpu& cpu, f64 a) {
  // Leaves f2 as it was, where float_call would put 0.0 there for a missing second argument.
  set_fpr(cpu.regs, 1, a);
  call_from<Self, Fn, K>(cpu, {});
  return cpu.regs.fpr[1].ps0;
}

template <u32 Self, u32 K = rt::kSoleSite>
void tilt(Cpu& cpu, u32 fp, f64 angle) {
  set_fpr(cpu.regs, 1, angle);
  call_from<Self, at::ftPartSetRotX, K>(cpu, {fp, 0});
}

// The steps of ftBk_SpecialHiStopGFX in place: while the fighter is in the
// move, every effect of its GObj goes and the flag with them.
template <u32 Self>
void stop_effects(Cpu& cpu, u32 gobj, u32 fp) {
  // One unsigned comparison tests both ends of the range. State 358 gives 0 and 366 gives 8, which
  // pass; 367 gives 9 and 357 wraps round to 0xFFFFFFFF, so both return with effects and flag
  // untouched.
  if (rt::read32(cpu, fp + f::motion_state_id) - kStart > kRebound - kStart) return;
  call_from<Self, at::efLib_DestroyAll>(cpu, {gobj});
  rt::write32(cpu, fp + effect_active, 0);
}

// The move's effect on body part 4, after the old one went.
template <u32 Self>
void start_effect(Cpu& cpu, u32 gobj, u32 fp, u32 effect) {
  // The old effect must go first, because the removal takes every effect of the GObj and would
  // take the new one as well.
  call_from<Self, at::ftBk_SpecialHiStopGFX>(cpu, {gobj});
  const u32 joint = part_joint(cpu, fp, kEffectPart);
  // Under the PowerPC convention for variable arguments this tells the callee that no float
  // arguments wait in registers; the spawn gets integers alone.
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn>(cpu, {effect, gobj, joint});
  rt::write32(cpu, fp + effect_active, 1);
}

// The steps of ftCommon_UseAllJumps: no air jump left.
void use_all_jumps(Cpu& cpu, u32 fp) {
  // Makes the used count equal to the fighter's own jump count. The attribute is read as a word
  // and its low byte is stored, since the field is one byte wide.
  rt::write8(cpu, fp + jump_count_byte, u8(rt::read32(cpu, fp + f::attr_jump_count)));
}

void clear_damage_hooks(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x21E4, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
}

// The body leaned along the self velocity: facing x atan2f (vx, vy) minus a
// right angle, one rounding.
// KA numbers the atan2f call in Self.
template <u32 Self, u32 KA = rt::kSoleSite>
void tilt_along_velocity(Cpu& cpu, u32 fp, f64 right_angle) {
  // The x velocity comes first, so the angle is measured from straight up. Flying right with
  // facing 1 gives a quarter turn minus a quarter turn, no lean; flying left with facing -1 gives
  // the same through the sign. Flying straight up gives 0 minus a quarter turn.
  const f64 a = float_call<Self, at::atan2f, KA>(cpu, f32_at(cpu, fp + f::self_vel), f32_at(cpu, fp + f::self_vel + 4));
  tilt<Self>(cpu, fp, ppc::fmsubs(facing(cpu, fp), a, right_angle));
}

void ftBk_SpecialHiStopGFX(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  stop_effects<at::ftBk_SpecialHiStopGFX>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// Both bounds exclusive, a NaN difference fails.
bool within(Cpu& cpu, f64 d, f64 half) {
  // Splitting on the sign avoids an absolute value: -8.0 against 8.333 becomes 8.0 and passes,
  // while exactly 8.333 fails on either side.
  if (fcmp_less(cpu.regs, d, 0.0)) return fcmp_less(cpu.regs, ppc::fneg(d), half);
  return fcmp_less(cpu.regs, d, half);
}

// The ball's newest recorded position inside Brisko's contact box (a
// rectangle in x and y about his position raised by 5.0 x scale).
template <u32 K>
bool ball_in_box(Cpu& cpu, u32 fp, u32 ball_slot) {
  constexpr u32 self = at::ftBk_SpecialHi_ItemZuThunder_CheckBriskoCollide;
  const f64 cx = f32_at(cpu, fp + f::cur_pos);
  // Only the raise grows with the scale, while the box keeps its size. At scale 1 it reaches from
  // about 7.33 below the position to 17.33 above it, and 8.33 to each side.
  const f64 cy = ppc::fmadds(kCentreHeight, f32_at(cpu, fp + f::scale), f32_at(cpu, fp + f::cur_pos + 4));
  call_from<self, at::it_802AB3F0, K>(cpu, {rt::read32(cpu, fp + zu_thunder), ball_slot, 0});
  if (!within(cpu, ppc::fsubs(cx, f32_at(cpu, ball_slot)), kBoxHalfWidth)) return false;
  return within(cpu, ppc::fsubs(cy, f32_at(cpu, ball_slot + 4)), kBoxHalfHeight);
}

u32 ftBk_SpecialHi_ItemZuThunder_CheckBriskoCollide(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialHi_ItemZuThunder_CheckBriskoCollide;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Scratch room for one position inside this function's guest stack frame; the item code writes
  // there through the address.
  const u32 ball_slot = cpu.regs.gpr[1] + 0x40;
  if (rt::read32(cpu, fp + zu_thunder) == 0) return 0;
  const i32 state = s32_at(cpu, fp + contact_state);
  // The move starts in state 1, and the ball is made at the fighter's own body part, where it may
  // already lie in the box. It must first be seen outside, which sets state 0, before a later
  // entry counts. The call that sees it leave still answers 0.
  if (state == 1) {
    if (!ball_in_box<0>(cpu, fp, ball_slot)) rt::write32(cpu, fp + contact_state, 0);
    return 0;
  }
  // State 2 also stops here, so one contact is reported once and the stored points are not
  // overwritten by later calls.
  if (state != 0 || !ball_in_box<1>(cpu, fp, ball_slot)) return 0;
  rt::write32(cpu, fp + contact_state, 2);
  // Both points must be in the record before 1 is returned, because the caller launches at once
  // and takes its direction from contact_pos.
  call_from<self, at::it_802AB3F0, 2>(cpu, {rt::read32(cpu, fp + zu_thunder), fp + contact_pos, 0});
  call_from<self, at::it_802AB3F0, 3>(cpu, {rt::read32(cpu, fp + zu_thunder), fp + contact_prev, 1});
  return 1;
}

// Takes its argument from r3 and puts the answer back there itself, so kPorts lists it without a
// body_entry wrapper.
void ftBk_SpecialHi_CheckSpecialHiHold(Cpu& cpu) {
  const u32 state = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + f::motion_state_id);
  cpu.regs.gpr[3] = (state == kHold || state == kAirHold) ? 1 : 0;
}

// The ball forgotten (let go first when Release), the effects removed, the
// damage hooks cleared and the body upright.
template <u32 Self, u32 Frame, bool Release>
void drop_ball(Cpu& cpu, u32 gobj) {
  // The effects go only while the fighter is still in states 358 to 366, but the ball handle, the
  // hooks and the lean are reset in whatever state this is called.
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (const u32 ball = rt::read32(cpu, fp + zu_thunder); ball != 0) {
    // Needs the handle, so it comes before the store of 0. Only TakeDamage asks for this call;
    // ItemZuThunderRemove just forgets the ball.
    if constexpr (Release) call_from<Self, at::it_802AB9C0>(cpu, {ball});
    rt::write32(cpu, fp + zu_thunder, 0);
  }
  stop_effects<Self>(cpu, gobj, fp);
  clear_damage_hooks(cpu, fp);
  tilt<Self>(cpu, fp, 0.0);
}

void ftBk_SpecialHi_ItemZuThunderCheckOwn(Cpu& cpu, u32 gobj, u32 ball) {
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 held = rt::read32(cpu, fp + zu_thunder);
  // Only the ball now held is forgotten. A call about another ball leaves the handle alone, so an
  // older ball cannot cut the link to a newer one.
  if (held != 0 && held == ball) rt::write32(cpu, fp + zu_thunder, 0);
}

// ---- The turn along a wall (block-dispatched) ----

// Brought into range [0, a full turn]: each pass in double precision
// rounded to single; unordered ends the loops.
f64 in_range(Cpu& cpu, f64 x) {
  while (fcmp_less(cpu.regs, x, sda2_f32(cpu, at::kZero))) x = ppc::frsp(ppc::fadd(x, sda2_f64(cpu, at::kFullTurn)));
  // Negative values were raised first: with a full turn of about 6.283, -0.5 has become 5.783.
  // Here 7.0 comes down to 0.717, while exactly a full turn stays as it is.
  while (fcmp_greater(cpu.regs, x, sda2_f64(cpu, at::kFullTurn)))
    x = ppc::frsp(ppc::fsub(x, sda2_f64(cpu, at::kFullTurn)));
  return x;
}

// The same on the word in memory, stored after every pass.
void angle_in_range(Cpu& cpu, u32 addr) {
  // Works on the stored field, so launch_angle itself is in range from here on and not just a copy
  // used for the comparison.
  while (fcmp_less(cpu.regs, f32_at(cpu, addr), sda2_f32(cpu, at::kZero)))
    store_f32(cpu, addr, ppc::frsp(ppc::fadd(f32_at(cpu, addr), sda2_f64(cpu, at::kFullTurn))));
  while (fcmp_greater(cpu.regs, f32_at(cpu, addr), sda2_f64(cpu, at::kFullTurn)))
    store_f32(cpu, addr, ppc::frsp(ppc::fsub(f32_at(cpu, addr), sda2_f64(cpu, at::kFullTurn))));
}

// w plus a quarter turn when d is below zero, else minus one.
f64 along_wall(Cpu& cpu, f64 w, f64 d) {
  const f64 q = sda2_f64(cpu, at::kQuarterTurn);
  // Here w is the angle of the wall's normal, so both results run along the wall, in opposite
  // directions, and the sign of d picks the one nearer to the flight.
  return fcmp_less(cpu.regs, d, sda2_f32(cpu, at::kZero)) ? ppc::frsp(ppc::fadd(w, q)) : ppc::frsp(ppc::fsub(w, q));
}

namespace mod_vel_blocks {
constexpr u32 kFrame = 40, kAxis = 20;
}  // namespace mod_vel_blocks

// atan2f (y, x) from Self's K-th call of it; answers the block after it.
template <u32 Self, u32 K>
u32 atan2_then(Cpu& cpu, f64 y, f64 x) {
  set_fpr(cpu.regs, 1, y);
  set_fpr(cpu.regs, 2, x);
  // Returns the address of the next block and not the angle. That block finds the angle in f1 and
  // must read it before making another call.
  return call_blocks::call_then<Self, at::atan2f, K>(cpu, {});
}

// Block by block after its calls; the wall tests lie inside the blocks.
void ftBk_SpecialAirHi_CollisionModVel(Cpu& cpu) {
  namespace b = mod_vel_blocks;
  constexpr u32 self = at::ftBk_SpecialAirHi_CollisionModVel;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, b::kFrame, 30);
  // What the blocks need after a call sits in guest registers 30 and 31: the collision record and
  // the fighter record. The frame entered above saves the caller's values of them.
  r.gpr[30] = r.gpr[4];
  r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
  angle_in_range(cpu, r.gpr[31] + launch_angle);
  f64 t = r.fpr[1].ps0;
  const auto turn = [&] {
    const u32 fp = r.gpr[31];
    const u32 axis = r.gpr[1] + b::kAxis;
    // Sets the axis to (0, 0, 1), so the rotation stays in the x and y plane and changes the
    // direction of self_vel without its size.
    store_f32(cpu, axis + 4, sda2_f32(cpu, at::kZero));
    store_f32(cpu, axis, sda2_f32(cpu, at::kZero));
    store_f32(cpu, axis + 8, sda2_f32(cpu, at::kOne));
    // The turn is the difference between the wanted and the present angle: a flight at an eighth
    // of a turn that should go straight up is rotated by another eighth.
    set_fpr(r, 1, ppc::fsubs(t, f32_at(cpu, fp + launch_angle)));
    return cb::call_then<self, at::lbVector_RotateAboutUnitAxis>(cpu, {fp + f::self_vel, axis});
  };
  const auto right_wall = [&] {
    const u32 coll = r.gpr[30];
    // This test comes after the left wall's block as well, so with both walls touched the right
    // wall has the last word on the target angle.
    if ((rt::read32(cpu, coll + 0x134) & kRightWall) == 0) return turn();
    return atan2_then<self, 1>(cpu, f32_at(cpu, coll + 0x180), f32_at(cpu, coll + 0x17C));
  };
  u32 pc = 0;
  if ((rt::read32(cpu, r.gpr[30] + 0x134) & kLeftWall) != 0)
    pc = atan2_then<self, 0>(cpu, f32_at(cpu, r.gpr[30] + 0x16C), f32_at(cpu, r.gpr[30] + 0x168));
  else
    pc = right_wall();
  // The address pc stands for the place where the last call returned. The matching arm takes up
  // the work there and starts the next call; 0 ends the loop, and an address without an arm goes
  // to no_block.
  while (pc != 0) {
    if (pc == cb::after<self, at::atan2f, 0>(cpu)) {
      // The flight is reversed by half a turn and compared with the normal. For a normal pointing
      // left (half a turn) and a flight up and to the right (an eighth), the reversed angle is
      // five eighths, the difference is positive, and the target is a quarter turn, straight up.
      const f64 w = in_range(cpu, r.fpr[1].ps0);
      const f64 u =
          in_range(cpu, ppc::frsp(ppc::fadd(sda2_f64(cpu, at::kHalfTurn), f32_at(cpu, r.gpr[31] + launch_angle))));
      t = along_wall(cpu, w, ppc::fsubs(u, w));
      pc = right_wall();
    } else if (pc == cb::after<self, at::atan2f, 1>(cpu)) {
      // Here the normal is reversed instead of the flight. For a normal pointing right (0) and a
      // flight up and to the left (three eighths of a turn), the difference from one half is
      // negative, so the target is again a quarter turn, straight up.
      const f64 w = r.fpr[1].ps0;
      const f64 u = in_range(cpu, ppc::frsp(ppc::fadd(sda2_f64(cpu, at::kHalfTurn), w)));
      t = along_wall(cpu, w, ppc::fsubs(f32_at(cpu, r.gpr[31] + launch_angle), u));
      pc = turn();
    } else if (pc == cb::after<self, at::lbVector_RotateAboutUnitAxis>(cpu)) {
      const u32 fp = r.gpr[31];
      // The angle is measured from the rotated velocity and not taken from the target, so the
      // stored angle and the vector agree. It may be negative again, since atan2f answers between
      // minus and plus half a turn.
      pc = atan2_then<self, 2>(cpu, f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, fp + f::self_vel));
    } else if (pc == cb::after<self, at::atan2f, 2>(cpu)) {
      store_f32(cpu, r.gpr[31] + launch_angle, r.fpr[1].ps0);
      pc = 0;
    } else {
      no_block("ftBk_SpecialAirHi_CollisionModVel", pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

// ---- Start ----

template <u32 Self, u32 State, bool Air>
void start_enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  // A leftover 1 in script_var0 would start the extra drop as soon as the air launch's physics
  // ran, so the script variables start the move at 0.
  rt::write32(cpu, fp + script_var3, 0);
  rt::write32(cpu, fp + script_var2, 0);
  rt::write32(cpu, fp + f::script_var1, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  u32 sa = attrs_of(cpu, fp);
  // The times are copied into the fighter's own record because the hold counts them down there,
  // which leaves the attributes whole for the next use.
  rt::write32(cpu, fp + min_hold, rt::read32(cpu, sa + attr_min_hold));
  rt::write32(cpu, fp + ball_gone, rt::read32(cpu, sa + attr_ball_gone));
  rt::write32(cpu, fp + fall_delay, rt::read32(cpu, sa + attr_fall_delay));
  store_f32(cpu, fp + launch_speed, 0.0);
  store_f32(cpu, fp + launch_vel + 8, 0.0);
  store_f32(cpu, fp + launch_vel + 4, 0.0);
  store_f32(cpu, fp + launch_vel, 0.0);
  store_f32(cpu, fp + x238C, 0.0);
  store_f32(cpu, fp + x2388, 0.0);
  clear_damage_hooks(cpu, fp);
  tilt<Self>(cpu, fp, 0.0);
  // Waiting and not ready: the ball has to be seen outside the contact box before it can launch
  // the fighter.
  rt::write32(cpu, fp + contact_state, 1);
  sa = attrs_of(cpu, fp);
  rt::write32(cpu, fp + fall_delay, rt::read32(cpu, sa + attr_fall_delay));
  rt::write32(cpu, fp + launch_frame, 0);
  for (int i = 0; i < 3; ++i) store_f32(cpu, fp + contact_pos, 0.0);
  for (int i = 0; i < 3; ++i) store_f32(cpu, fp + contact_prev, 0.0);
  // Until a contact gives a real direction the angle is level, along the facing: 0 for exactly 1.0
  // and half a turn for any other value.
  store_f32(cpu, fp + launch_angle, fcmp_equal(cpu.regs, facing(cpu, fp), 1.0) ? 0.0 : kPi);
  store_f32(cpu, fp + launch_sign_y, 1.0);
  store_f32(cpu, fp + x236C, 0.0);
  // The air start stops a rise or fall and leaves the horizontal velocity as it is.
  if constexpr (Air) store_f32(cpu, fp + f::self_vel + 4, 0.0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// At the start animation's end: the hold, the ball summoned at body part 24
// unless there is one (and the damage hooks with it), no air jump left, the
// move's effect.
template <u32 Self, u32 Hold>
void start_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  sc::change_motion_state<Self>(cpu, gobj, Hold, 0);
  // A ball that is still held is kept, so one fighter never gets a second ball from here and the
  // first is not lost from the record.
  if (rt::read32(cpu, fp + zu_thunder) == 0) {
    const u32 point = cpu.regs.gpr[1] + 0x2C;
    call_from<Self, at::lb_8000B1CC>(cpu, {part_joint(cpu, fp, kBallPart), 0, point});
    // The body part's depth is dropped, so the ball starts in the plane where the contact box and
    // the launch are worked out.
    store_f32(cpu, point + 8, 0.0);
    set_fpr(cpu.regs, 1, facing(cpu, fp));
    const u32 ball = call_from<Self, at::it_802AB58C>(cpu, {gobj, point});
    rt::write32(cpu, fp + zu_thunder, ball);
    // Without a ball the hooks stay cleared, yet the hold goes on with zu_thunder at 0, and
    // hold_anim then lets both timers run out and ends it.
    if (ball != 0) {
      rt::write32(cpu, fp + f::x21E4, at::ftBk_Init_OnDamage);
      rt::write32(cpu, fp + f::x21DC, at::ftBk_Init_OnDamage);
    }
  }
  use_all_jumps(cpu, fp);
  start_effect<Self>(cpu, gobj, fp, kHoldEffect);
}

// ---- Launch entries ----

struct LaunchVector {
  f64 dx, dy;
};

// From the point of contact to the body centre (5.0 x scale above the position).
LaunchVector launch_vector(Cpu& cpu, u32 fp) {
  // The vector points away from the ball. A fighter at (10, 0) with scale 1, struck at (10, -3),
  // gets (0, 8), a launch straight up.
  const f64 dx = ppc::fsubs(f32_at(cpu, fp + f::cur_pos), f32_at(cpu, fp + contact_pos));
  const f64 cy = ppc::fmadds(kCentreHeight, f32_at(cpu, fp + f::scale), f32_at(cpu, fp + f::cur_pos + 4));
  return {dx, ppc::fsubs(cy, f32_at(cpu, fp + contact_pos + 4))};
}

// Zero counts as positive, so a launch straight up or down faces right. A NaN fails the comparison
// and gives -1.
f64 sign_of(Cpu& cpu, f64 v) { return fcmp_greater_or_equal(cpu.regs, v, 0.0) ? 1.0 : -1.0; }

template <u32 Self, u32 K = rt::kSoleSite>
void set_direction(Cpu& cpu, u32 fp, LaunchVector v) {
  // The facing may turn round here, which is why this step comes before the lean and the ground
  // speed, as both multiply by it.
  store_f32(cpu, fp + f::facing_dir, sign_of(cpu, v.dx));
  store_f32(cpu, fp + launch_sign_y, sign_of(cpu, v.dy));
  store_f32(cpu, fp + launch_angle, float_call<Self, at::atan2f, K>(cpu, v.dy, v.dx));
}

// The air launch: the velocity along the direction at the launch speed,
// state 365, the lean, the hooks cleared, no air jump left. ChangeSite
// numbers the state change in Self; its atan2f calls are the direction's
// and the lean's.
template <u32 Self, u32 ChangeSite = rt::kSoleSite>
void air_launch(Cpu& cpu, u32 gobj, u32 fp) {
  // Comes first because the cosine and sine below read the angle it stores and the lean reads the
  // new facing.
  set_direction<Self, 0>(cpu, fp, launch_vector(cpu, fp));
  const u32 sa = attrs_of(cpu, fp);
  const f64 c = float_call1<Self, at::cosf>(cpu, f32_at(cpu, fp + launch_angle));
  // The speed from the attributes is split along the angle: a level angle puts it all in x, a
  // quarter turn all in y.
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, sa + attr_launch_speed), c));
  const f64 s = float_call1<Self, at::sinf>(cpu, f32_at(cpu, fp + launch_angle));
  store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(f32_at(cpu, sa + attr_launch_speed), s));
  sc::change_motion_state<Self, ChangeSite>(cpu, gobj, kAirLaunch, 0);
  rt::write32(cpu, fp + x236C, rt::read32(cpu, attrs_of(cpu, fp) + attr_58));
  tilt_along_velocity<Self, 1>(cpu, fp, kRightAngleF);
  clear_damage_hooks(cpu, fp);
  use_all_jumps(cpu, fp);
}

void ftBk_SpecialAirHi_Enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  air_launch<at::ftBk_SpecialAirHi_Enter>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// On the ground: through the air when the direction leaves the floor (or the
// floor can be passed through), a crash when it points too far into it, else
// along the ground.
void ftBk_SpecialHi_Enter(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialHi_Enter;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs_of(cpu, fp);
  // A platform that can be passed through skips the angle tests, so even a launch straight down
  // goes through the air entry.
  bool air = (rt::read32(cpu, fp + floor_flags) & kPassThrough) != 0;
  const u32 v = r.gpr[1] + 0x38;
  if (!air) {
    const LaunchVector lv = launch_vector(cpu, fp);
    store_f32(cpu, v, lv.dx);
    store_f32(cpu, v + 4, lv.dy);
    store_f32(cpu, v + 8, 0.0);
    call_from<self, at::lbVector_Angle>(cpu, {fp + floor_normal, v});
    const f64 a = r.fpr[1].ps0;
    // The floor's normal and the direction are less than a quarter turn apart when the launch
    // leaves the floor: with a flat floor, up and to the right gives an eighth of a turn and goes
    // to the air.
    air = fcmp_less(r, a, ppc::frsp(sm::kQuarterTurn));
    if (!air) {
      // With a tolerance of 20 degrees the limit is 110 degrees, about 1.92 radians. Angles from
      // 90 to 110 slide along the floor, and larger ones crash into it.
      const f64 t = ppc::fmuls(kDegToRadF, ppc::fadds(90.0, f32_at(cpu, sa + attr_ground_tolerance)));
      if (fcmp_greater(r, a, t)) {
        // The effects are removed while the state still belongs to the move, because stop_effects
        // does nothing outside states 358 to 366.
        stop_effects<self>(cpu, gobj, fp);
        tilt<self, 0>(cpu, fp, 0.0);
        call_from<self, at::ftCo_80097D40>(cpu, {gobj});
        return;
      }
      set_direction<self, 0>(cpu, fp, {f32_at(cpu, v), f32_at(cpu, v + 4)});
      sc::change_motion_state<self>(cpu, gobj, kLaunch, 0);
      const u32 sa2 = attrs_of(cpu, fp);
      // On the ground only the side of the launch counts: the full speed goes along the floor with
      // the sign of the new facing, however steep the direction was.
      store_f32(cpu, fp + f::ground_vel, ppc::fmuls(f32_at(cpu, sa2 + attr_launch_speed), facing(cpu, fp)));
      rt::write32(cpu, fp + x236C, rt::read32(cpu, sa2 + attr_58));
      const f64 lean =
          float_call<self, at::atan2f, 1>(cpu, f32_at(cpu, fp + f::self_vel), f32_at(cpu, fp + f::self_vel + 4));
      tilt<self, 1>(cpu, fp, ppc::fmsubs(facing(cpu, fp), lean, kRightAngleF));
      clear_damage_hooks(cpu, fp);
      use_all_jumps(cpu, fp);
      return;
    }
  }
  use_all_jumps(cpu, fp);
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  // No direction is handed over: the air entry works it out again from contact_pos and the current
  // position.
  call_from<self, at::ftBk_SpecialAirHi_Enter>(cpu, {gobj});
}

// ---- Hold and end ----

// The timers, the ball's contact and its owner: the launch on a contact,
// the end when the ball is someone else's or both timers have run out
// without one.
template <u32 Self, u32 Frame, u32 End, bool Air>
void hold_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Counting comes before the test further down, so a time of 1 is already over on this call. With
  // no ball from the start, a min_hold of 20 and a ball_gone of 40, the hold ends on the 40th
  // call.
  if (s32_at(cpu, fp + min_hold) > 0) rt::write32(cpu, fp + min_hold, rt::read32(cpu, fp + min_hold) - 1);
  if (rt::read32(cpu, fp + zu_thunder) == 0 && s32_at(cpu, fp + ball_gone) > 0)
    rt::write32(cpu, fp + ball_gone, rt::read32(cpu, fp + ball_gone) - 1);
  if (const u32 ball = rt::read32(cpu, fp + zu_thunder); ball != 0) {
    // Ownership is tested before contact, so a ball that now belongs to another fighter cannot
    // launch this one.
    if (call_from<Self, at::it_802AB568>(cpu, {ball}) == gobj) {
      if (call_from<Self, at::ftBk_SpecialHi_ItemZuThunder_CheckBriskoCollide>(cpu, {gobj}) == 1) {
        if constexpr (Air)
          air_launch<Self, 0>(cpu, gobj, fp);
        else
          call_from<Self, at::ftBk_SpecialHi_Enter>(cpu, {gobj});
      }
      // While the ball is the fighter's own the hold does not end by time: it either launched
      // above or waits for the next call.
      return;
    }
    // This path goes straight to the end state without looking at the timers, unlike the case
    // where there was no ball to begin with.
    rt::write32(cpu, fp + zu_thunder, 0);
  } else if (s32_at(cpu, fp + min_hold) >= 1 || s32_at(cpu, fp + ball_gone) >= 1) {
    return;
  }
  sc::change_motion_state<Self, Air ? 1 : rt::kSoleSite>(cpu, gobj, End, 0);
  // The end state is still one of the move's own, so the effects can be removed after the change.
  stop_effects<Self>(cpu, gobj, fp);
}

void ftBk_SpecialAirHiEnd_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialAirHiEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  use_all_jumps(cpu, fp);
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  // The attributes give the landing value and the blend for the fall that follows; the launch and
  // the rebound end their air phases with the same pair.
  const u32 sa = attrs_of(cpu, fp);
  fall_or_blended_special_fall<self>(cpu, gobj, f32_at(cpu, sa + attr_fall_landing), f32_at(cpu, sa + attr_fall_blend));
}

// ---- Launch motion ----

// The frame count, and the launch effect on the first launch frame of a use.
template <u32 Self>
void count_launch_frame(Cpu& cpu, u32 gobj, u32 fp) {
  rt::write32(cpu, fp + launch_frame, rt::read32(cpu, fp + launch_frame) + 1);
  // Start_enter sets the count to 0 and the entries to either launch state leave it alone, so
  // passing between ground and air in mid-launch does not start the effect again.
  if (rt::read32(cpu, fp + launch_frame) == 1) start_effect<Self>(cpu, gobj, fp, kLaunchEffect);
}

void ftBk_SpecialHi_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialHi_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  count_launch_frame<self>(cpu, gobj, fp);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // Reached only on the ground; the air twin has no end state after its launch and goes straight
  // into a fall.
  sc::change_motion_state<self>(cpu, gobj, kEnd, 0);
  stop_effects<self>(cpu, gobj, fp);
}

void ftBk_SpecialAirHi_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialAirHi_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  count_launch_frame<self>(cpu, gobj, fp);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // The drop gathered during the flight was added to the position and not to the velocity. Here it
  // becomes the vertical velocity, made negative whatever its sign, so the fall carries on at that
  // rate.
  store_f32(cpu, fp + f::self_vel + 4, ppc::fnabs(f32_at(cpu, fp + launch_speed)));
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  const u32 sa = attrs_of(cpu, fp);
  fall_or_blended_special_fall<self>(cpu, gobj, f32_at(cpu, sa + attr_fall_landing), f32_at(cpu, sa + attr_fall_blend));
}

// Beyond the tolerance on the side the sign gives: facing 1.0 exactly keeps
// the positive side, any other value the negative one.
bool spent(Cpu& cpu, f64 sign, f64 v) {
  // True when the motion has run down or turned back. With sign 1.0, 0.5 is still moving, while
  // 0.00005 and -0.2 are spent; with any other sign the test is mirrored.
  if (fcmp_equal(cpu.regs, sign, 1.0)) return fcmp_less_or_equal(cpu.regs, v, kTolerance);
  return fcmp_greater_or_equal(cpu.regs, v, -kTolerance);
}

void ftBk_SpecialHi_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs_of(cpu, fp);
  const f64 old_ground = f32_at(cpu, fp + f::ground_vel);
  const f64 old_vy = f32_at(cpu, fp + f::self_vel + 4);
  // The slowing is multiplied by the facing, so it works against the motion on either side: with a
  // slowing of 0.5, 3.0 becomes 2.5 and -3.0 becomes -2.5.
  store_f32(cpu, fp + f::ground_vel, ppc::fnmsubs(f32_at(cpu, sa + attr_launch_decel), facing(cpu, fp), old_ground));
  // A step that would reach zero or reverse the slide is taken back whole. At 0.3 with a slowing
  // of 0.5 the result -0.2 is spent, so 0.3 stays and the slide lasts until the animation ends.
  if (spent(cpu, facing(cpu, fp), f32_at(cpu, fp + f::ground_vel))) store_f32(cpu, fp + f::ground_vel, old_ground);
  if (spent(cpu, f32_at(cpu, fp + launch_sign_y), f32_at(cpu, fp + f::self_vel + 4)))
    store_f32(cpu, fp + f::self_vel + 4, old_vy);
  copy_words(cpu, fp + launch_vel, fp + f::self_vel, 12);
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
  tilt_along_velocity<self>(cpu, fp, kRightAngleF);
}

namespace air_phys_blocks {
constexpr u32 kFrame = 72, kRootSlot = 24;
}  // namespace air_phys_blocks

f64 speed_squared(Cpu& cpu, u32 fp) {
  const f64 vx = f32_at(cpu, fp + f::self_vel), vy = f32_at(cpu, fp + f::self_vel + 4);
  return ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy));
}

// Block by block after its calls: the speed (its sign from the inline root,
// its size from the square root call), slowed, along the launch angle, the
// tilt, and the drop once the script says so.
void ftBk_SpecialAirHi_Phys(Cpu& cpu) {
  namespace b = air_phys_blocks;
  constexpr u32 self = at::ftBk_SpecialAirHi_Phys;
  rt::Regs& r = cpu.regs;
  // Kept apart from the guest's own saved copy because leave_block_port needs the address this
  // function was entered with.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, b::kFrame);
  save_fpr(cpu, 31, 64);
  save_gpr(cpu, 31, 60);
  save_gpr(cpu, 30, 56);
  save_gpr(cpu, 29, 52);
  r.gpr[29] = r.gpr[3];
  r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
  r.gpr[30] = attrs_of(cpu, r.gpr[31]);
  const f64 q = speed_squared(cpu, r.gpr[31]);
  f64 root = q;
  // A standing fighter has a squared speed of 0, and the refinement is kept for values above that;
  // otherwise the root is just the square itself.
  if (fcmp_greater(r, q, sda2_f32(cpu, at::kZero))) {
    const u32 slot = r.gpr[1] + b::kRootSlot;
    // Storing and loading through the guest stack rounds the root to single precision before its
    // sign is tested.
    store_f32(cpu, slot, refine_sqrtf(q, 3, sda2_f64(cpu, at::kSqrtHalf), sda2_f64(cpu, at::kSqrtThree)));
    root = f32_at(cpu, slot);
  }
  const bool negative = fcmp_less(r, root, sda2_f32(cpu, at::kZero));
  set_fpr(r, 1, speed_squared(cpu, r.gpr[31]));
  // The same function is called from two sites, so the return address carries the sign: the block
  // for site 0 negates the result and that for site 1 keeps it. A NaN root compares false and
  // takes site 1.
  u32 pc = negative ? cb::call_then<self, at::sqrtf__Ff, 0>(cpu, {}) : cb::call_then<self, at::sqrtf__Ff, 1>(cpu, {});
  const auto slow_then_cos = [&] {
    const u32 fp = r.gpr[31], sa = r.gpr[30];
    const f64 speed = r.fpr[31].ps0;
    f64 n = ppc::fsubs(speed, f32_at(cpu, sa + attr_launch_decel));
    // As on the ground, a slowing that would bring the speed to the tolerance or below is dropped,
    // so the flight never stops by itself before the animation ends.
    if (fcmp_less_or_equal(r, n, sda2_f32(cpu, at::kSpeedTolerance))) n = speed;
    // The speed waits in f31, which callees must preserve, because both the cosine and the sine
    // are multiplied by it after their calls.
    set_fpr(r, 31, n);
    set_fpr(r, 1, f32_at(cpu, fp + launch_angle));
    return cb::call_then<self, at::cosf>(cpu, {});
  };
  while (pc != 0) {
    const u32 fp = r.gpr[31], sa = r.gpr[30];
    if (pc == cb::after<self, at::sqrtf__Ff, 0>(cpu)) {
      set_fpr(r, 31, ppc::fneg(r.fpr[1].ps0));
      pc = slow_then_cos();
    } else if (pc == cb::after<self, at::sqrtf__Ff, 1>(cpu)) {
      set_fpr(r, 31, r.fpr[1].ps0);
      pc = slow_then_cos();
    } else if (pc == cb::after<self, at::cosf>(cpu)) {
      // Direction comes from the stored angle and size from the slowed speed, so whatever else
      // bent self_vel since the last call affects only its length.
      store_f32(cpu, fp + f::self_vel, ppc::fmuls(r.fpr[31].ps0, r.fpr[1].ps0));
      set_fpr(r, 1, f32_at(cpu, fp + launch_angle));
      pc = cb::call_then<self, at::sinf>(cpu, {});
    } else if (pc == cb::after<self, at::sinf>(cpu)) {
      store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(r.fpr[31].ps0, r.fpr[1].ps0));
      set_fpr(r, 1, f32_at(cpu, fp + f::self_vel));
      set_fpr(r, 2, f32_at(cpu, fp + f::self_vel + 4));
      pc = cb::call_then<self, at::atan2f>(cpu, {});
    } else if (pc == cb::after<self, at::atan2f>(cpu)) {
      set_fpr(r, 1, ppc::fmsubs(facing(cpu, fp), r.fpr[1].ps0, sda2_f32(cpu, at::kRightAngle)));
      pc = cb::call_then<self, at::ftPartSetRotX>(cpu, {fp, 0});
    } else if (pc == cb::after<self, at::ftPartSetRotX>(cpu)) {
      // Taken after the lean, when both components are final, and copied as words so that the
      // collision gets back the exact bits.
      rt::write32(cpu, fp + launch_vel, rt::read32(cpu, fp + f::self_vel));
      rt::write32(cpu, fp + launch_vel + 4, rt::read32(cpu, fp + f::self_vel + 4));
      rt::write32(cpu, fp + launch_vel + 8, rt::read32(cpu, fp + f::self_vel + 8));
      // The drop builds up call by call: with 0.5 per call and a launch speed of 3.0 it goes -0.5,
      // -1.0 and so on, then stays at -3.0.
      if (rt::read32(cpu, fp + f::script_var0) == 1) {
        store_f32(cpu, fp + launch_speed,
                  ppc::fsubs(f32_at(cpu, fp + launch_speed), f32_at(cpu, sa + attr_hold_gravity)));
        const f64 floor = ppc::fneg(f32_at(cpu, sa + attr_launch_speed));
        if (fcmp_less(r, f32_at(cpu, fp + launch_speed), floor)) store_f32(cpu, fp + launch_speed, floor);
        // Goes into the position directly. Added to self_vel instead, it would enter the speed
        // measured on the next call and be turned along the launch angle.
        store_f32(cpu, fp + f::cur_pos + 4,
                  ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4), f32_at(cpu, fp + launch_speed)));
      }
      pc = 0;
    } else {
      no_block("ftBk_SpecialAirHi_Phys", pc);
    }
  }
  // The link register was saved in the word just above this frame, as the PowerPC convention has
  // it, so it is read before r1 moves back up. The other registers return from the offsets where
  // the entry stored them.
  restore_gpr(cpu, 0, b::kFrame + 4);
  restore_fpr(cpu, 31, 64);
  restore_gpr(cpu, 31, 60);
  restore_gpr(cpu, 30, 56);
  restore_gpr(cpu, 29, 52);
  r.gpr[1] += b::kFrame;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// ---- Ground launch collision ----

// On the ground: a wall or the ceiling crashes, else the direction follows
// the floor's slope; off it: the air end at a wall (its timers restarted),
// else the air launch.
void ftBk_SpecialHi_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialHi_Coll;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 grounded = call_from<self, at::ft_80082708>(cpu, {gobj});
  const u32 contacts = rt::read32(cpu, fp + f::coll_contact_flags);
  if (grounded != 0) {
    // Touching a wall or ceiling while still on the floor is a crash at any angle, unlike in the
    // air, where shallow contacts go on.
    if ((contacts & kWallsOrCeiling) != 0) {
      store_f32(cpu, fp + f::ground_vel, 0.0);
      stop_effects<self>(cpu, gobj, fp);
      tilt<self, 0>(cpu, fp, 0.0);
      call_from<self, at::ftCo_80097D40>(cpu, {gobj});
      return;
    }
    const f64 ny = f32_at(cpu, fp + floor_normal + 4);
    const bool up = fcmp_greater(r, ny, 0.0);
    const bool right = fcmp_equal(r, facing(cpu, fp), 1.0);
    // A quarter turn from the normal gives the slope's direction, on the side the fighter faces.
    // On a flat floor the normal is at a quarter turn: facing right subtracts one and gives 0, any
    // other facing adds one and gives half a turn. With a normal not pointing up the two signs
    // swap.
    const f64 q = up == right ? -sm::kQuarterTurn : sm::kQuarterTurn;
    const f64 a = float_call<self, at::atan2f>(cpu, ny, f32_at(cpu, fp + floor_normal));
    // The ground slide itself does not steer by this angle, but if the fighter leaves the floor,
    // the air physics carries on along the last slope.
    store_f32(cpu, fp + launch_angle, ppc::frsp(ppc::fadd(q, a)));
    return;
  }
  if ((contacts & kWalls) != 0) {
    call_from<self, at::ftCommon_8007D60C, 0>(cpu, {fp});
    const u32 sa = attrs_of(cpu, fp);
    // The air end's physics waits out fall_delay before its gravity, so the delay must be full
    // again or the fall would begin early.
    rt::write32(cpu, fp + min_hold, rt::read32(cpu, sa + attr_min_hold));
    rt::write32(cpu, fp + ball_gone, rt::read32(cpu, sa + attr_ball_gone));
    rt::write32(cpu, fp + fall_delay, rt::read32(cpu, sa + attr_fall_delay));
    store_f32(cpu, fp + launch_speed, 0.0);
    store_f32(cpu, fp + launch_vel + 8, 0.0);
    store_f32(cpu, fp + launch_vel + 4, 0.0);
    store_f32(cpu, fp + launch_vel, 0.0);
    store_f32(cpu, fp + x238C, 0.0);
    store_f32(cpu, fp + x2388, 0.0);
    clear_damage_hooks(cpu, fp);
    tilt<self, 1>(cpu, fp, 0.0);
    // Passing the present animation frame lets the end state go on from there instead of starting
    // over.
    sc::change_motion_state<self, 0>(cpu, gobj, kAirEnd, kKeepFrame, f32_at(cpu, fp + f::anim_frame));
    return;
  }
  call_from<self, at::ftCommon_8007D60C, 1>(cpu, {fp});
  // The launch goes on in its air state at the same frame, with the angle left by the last
  // grounded call.
  sc::change_motion_state<self, 1>(cpu, gobj, kAirLaunch, kKeepFrameLaunch, f32_at(cpu, fp + f::anim_frame));
}

// ---- Air launch collision (block-dispatched) ----

namespace air_coll_blocks {
constexpr u32 kFrame = 232;
constexpr u32 kCeilingSlot = 196, kLeftSlot = 184, kRightSlot = 172;
}  // namespace air_coll_blocks

// The steep-contact threshold: degrees to radians x (90 + the tolerance).
f64 steep_threshold(Cpu& cpu, u32 sa) {
  const f64 sum = ppc::fadds(sda2_f32(cpu, at::kDegRightAngle), f32_at(cpu, sa + attr_air_tolerance));
  return ppc::fmuls(sda2_f32(cpu, at::kDegToRad), sum);
}

// The K-th angle test of the air launch's collision: the angle between a
// contact normal and the self velocity; answers the block after it.
template <u32 K>
u32 angle_then(Cpu& cpu, u32 fp, u32 normal) {
  return cb::call_then<at::ftBk_SpecialAirHi_Coll, at::lbVector_Angle, K>(cpu, {fp + normal, fp + f::self_vel});
}
// Its result (f1) beyond the threshold.
bool steep(Cpu& cpu, u32 sa) { return fcmp_greater(cpu.regs, cpu.regs.fpr[1].ps0, steep_threshold(cpu, sa)); }

// Off a steep ceiling or wall: the velocity mirrored and damped, the facing
// along it, the effects gone, the rebound state and its effect turned to the
// surface. K numbers the rebound's calls (ceiling 0, left 1, right 2); the
// first call, then one block after each call: the next block, 0 at the end,
// or kNotRebound for an address that is none of the rebound's blocks.
constexpr u32 kNotRebound = ~0u;
template <u32 K>
u32 rebound_start(Cpu& cpu, u32 fp, u32 normal) {
  // Mirrors self_vel in place, so the blocks that follow work on the reflected velocity.
  return cb::call_then<at::ftBk_SpecialAirHi_Coll, at::lbVector_Mirror, K>(cpu, {fp + f::self_vel, fp + normal});
}
template <u32 K>
u32 rebound_block(Cpu& cpu, u32 pc, u32 gobj, u32 fp, u32 normal, u32 slot) {
  namespace cb = call_blocks;
  constexpr u32 self = at::ftBk_SpecialAirHi_Coll;
  rt::Regs& r = cpu.regs;
  if (pc == cb::after<self, at::lbVector_Mirror, K>(cpu)) {
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::self_vel), sda2_f32(cpu, at::kReboundDamp)));
    store_f32(cpu, fp + f::self_vel + 4,
              ppc::fmuls(f32_at(cpu, fp + f::self_vel + 4), sda2_f32(cpu, at::kReboundDamp)));
    set_fpr(r, 1, speed_squared(cpu, fp));
    return cb::call_then<self, at::lbVector_sqrtf_accurate, K>(cpu, {});
  }
  if (pc == cb::after<self, at::lbVector_sqrtf_accurate, K>(cpu)) {
    // The limit comes after the damping and covers x alone, so a rebound from a fast launch cannot
    // exceed the fighter's air speed sideways but keeps its damped vertical part.
    set_fpr(r, 1, f32_at(cpu, fp + f::attr_air_speed_max));
    return cb::call_then<self, at::ftCommon_ClampSelfVelX, K>(cpu, {fp});
  }
  if (pc == cb::after<self, at::ftCommon_ClampSelfVelX, K>(cpu)) {
    // Read after the clamp, from the final velocity; a rebound straight up or down faces right.
    const bool ahead = fcmp_greater_or_equal(r, f32_at(cpu, fp + f::self_vel), sda2_f32(cpu, at::kZero));
    store_f32(cpu, fp + f::facing_dir, ahead ? sda2_f32(cpu, at::kOne) : sda2_f32(cpu, at::kMinusOne));
    return cb::call_then<self, at::ftBk_SpecialHiStopGFX, K>(cpu, {gobj});
  }
  if (pc == cb::after<self, at::ftBk_SpecialHiStopGFX, K>(cpu)) {
    set_fpr(r, 1, sda2_f32(cpu, at::kZero));
    set_fpr(r, 2, sda2_f32(cpu, at::kOne));
    set_fpr(r, 3, sda2_f32(cpu, at::kZero));
    // Site 0 of this call belongs to the landing, so the three rebounds use sites 1 to 3. The
    // start frame in f1 is 0, where the landing passes the current frame.
    return cb::call_then<self, at::Fighter_ChangeMotionState, K + 1>(cpu, {gobj, kRebound, kReboundFlags, 0});
  }
  if (pc == cb::after<self, at::Fighter_ChangeMotionState, K + 1>(cpu))
    return cb::call_then<self, at::ftAnim_8006EBA4, K>(cpu, {gobj});
  if (pc == cb::after<self, at::ftAnim_8006EBA4, K>(cpu)) {
    // Measures the normal from straight up: a normal of (0, 1) gives no turn, and (1, 0) gives
    // minus a quarter turn.
    set_fpr(r, 1, ppc::fneg(f32_at(cpu, fp + normal)));
    set_fpr(r, 2, f32_at(cpu, fp + normal + 4));
    return cb::call_then<self, at::atan2f, K>(cpu, {});
  }
  if (pc == cb::after<self, at::atan2f, K>(cpu)) {
    // The effect takes the address of its angle, so the value has to lie in guest memory; each
    // surface has a slot of its own in the frame.
    store_f32(cpu, r.gpr[1] + slot, r.fpr[1].ps0);
    clear_float_args_flag(cpu);
    return cb::call_then<self, at::efSync_Spawn, K>(cpu, {kReboundEffect, gobj, fp + f::cur_pos, r.gpr[1] + slot});
  }
  if (pc == cb::after<self, at::efSync_Spawn, K>(cpu)) return 0;
  return kNotRebound;
}

// Block by block after its calls: the landing (a crash when steep), the
// ledge, then the first contact of ceiling, left and right wall, each a
// rebound when steep, the walls otherwise a turn along them.
void ftBk_SpecialAirHi_Coll(Cpu& cpu) {
  namespace b = air_coll_blocks;
  constexpr u32 self = at::ftBk_SpecialAirHi_Coll;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, b::kFrame, 29);
  r.gpr[29] = r.gpr[3];
  r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
  r.gpr[30] = attrs_of(cpu, r.gpr[31]);
  const u32 gobj = r.gpr[29], fp = r.gpr[31], sa = r.gpr[30];
  // The collision judges the flight as the physics left it, so self_vel is restored from the copy
  // before the ground check and the angle tests.
  const u32 vx = rt::read32(cpu, fp + launch_vel), vy = rt::read32(cpu, fp + launch_vel + 4);
  rt::write32(cpu, fp + f::self_vel, vx);
  rt::write32(cpu, fp + f::self_vel + 4, vy);
  rt::write32(cpu, fp + f::self_vel + 8, rt::read32(cpu, fp + launch_vel + 8));
  const i32 dir = fcmp_equal(r, facing(cpu, fp), sda2_f32(cpu, at::kOne)) ? 1 : -1;
  u32 pc = cb::call_then<self, at::ft_CheckGroundAndLedge>(cpu, {gobj, u32(dir)});
  const auto tilt_then_crash = [&] {
    set_fpr(r, 1, sda2_f32(cpu, at::kZero));
    return cb::call_then<self, at::ftPartSetRotX>(cpu, {fp, 0});
  };
  while (pc != 0) {
    if (pc == cb::after<self, at::ft_CheckGroundAndLedge>(cpu)) {
      // Ground comes first. Only when there is none is the ledge tried, and only without a ledge
      // do the ceiling and walls count.
      pc = r.gpr[3] != 0 ? angle_then<0>(cpu, fp, floor_normal)
                         : cb::call_then<self, at::ftCliffCommon_80081298>(cpu, {gobj});
    } else if (pc == cb::after<self, at::lbVector_Angle, 0>(cpu)) {
      if (steep(cpu, sa)) {
        store_f32(cpu, fp + f::self_vel + 8, sda2_f32(cpu, at::kZero));
        store_f32(cpu, fp + f::self_vel + 4, sda2_f32(cpu, at::kZero));
        store_f32(cpu, fp + f::self_vel, sda2_f32(cpu, at::kZero));
        // The effects may be removed only in the move's own states. Both ways then meet at the
        // upright tilt, which must come before the crash.
        if (const i32 id = s32_at(cpu, fp + f::motion_state_id); id >= i32(kStart) && id < i32(kRebound + 1))
          pc = cb::call_then<self, at::efLib_DestroyAll>(cpu, {gobj});
        else
          pc = tilt_then_crash();
      } else {
        // A shallow landing does not end the launch: the fighter goes on sliding in ground state
        // 361 at the same animation frame.
        pc = cb::call_then<self, at::ftCommon_8007D7FC>(cpu, {fp});
      }
    } else if (pc == cb::after<self, at::efLib_DestroyAll>(cpu)) {
      rt::write32(cpu, fp + effect_active, 0);
      pc = tilt_then_crash();
    } else if (pc == cb::after<self, at::ftPartSetRotX>(cpu)) {
      pc = cb::call_then<self, at::ftCo_80097D40>(cpu, {gobj});
    } else if (pc == cb::after<self, at::ftCommon_8007D7FC>(cpu)) {
      set_fpr(r, 1, f32_at(cpu, fp + f::anim_frame));
      set_fpr(r, 2, sda2_f32(cpu, at::kOne));
      set_fpr(r, 3, sda2_f32(cpu, at::kZero));
      pc = cb::call_then<self, at::Fighter_ChangeMotionState, 0>(cpu, {gobj, kLaunch, kKeepFrameLaunch, 0});
    } else if (pc == cb::after<self, at::ftCliffCommon_80081298>(cpu)) {
      if (r.gpr[3] != 0) {
        pc = cb::call_then<self, at::ftCliffCommon_80081370>(cpu, {gobj});
      } else {
        const u32 contacts = rt::read32(cpu, fp + f::coll_contact_flags);
        // One surface is handled per call. A fighter in a corner between ceiling and wall is
        // tested against the ceiling, and the wall is not looked at.
        pc = (contacts & kCeiling) != 0     ? angle_then<1>(cpu, fp, ceiling_normal)
             : (contacts & kLeftWall) != 0  ? angle_then<2>(cpu, fp, left_wall_normal)
             : (contacts & kRightWall) != 0 ? angle_then<3>(cpu, fp, right_wall_normal)
                                            : 0;
      }
    } else if (pc == cb::after<self, at::lbVector_Angle, 1>(cpu)) {
      // A shallow ceiling contact changes nothing here, since only the walls have a turn along
      // them.
      pc = steep(cpu, sa) ? rebound_start<0>(cpu, fp, ceiling_normal) : 0;
    } else if (pc == cb::after<self, at::lbVector_Angle, 2>(cpu)) {
      // Head on the wall throws him back; at a grazing angle the flight is turned along it and
      // state 365 continues.
      pc = steep(cpu, sa)
               ? rebound_start<1>(cpu, fp, left_wall_normal)
               : cb::call_then<self, at::ftBk_SpecialAirHi_CollisionModVel, 0>(cpu, {gobj, fp + f::coll_data});
    } else if (pc == cb::after<self, at::lbVector_Angle, 3>(cpu)) {
      pc = steep(cpu, sa)
               ? rebound_start<2>(cpu, fp, right_wall_normal)
               : cb::call_then<self, at::ftBk_SpecialAirHi_CollisionModVel, 1>(cpu, {gobj, fp + f::coll_data});
    } else if (pc == cb::after<self, at::ftCo_80097D40>(cpu) ||
               pc == cb::after<self, at::Fighter_ChangeMotionState, 0>(cpu) ||
               pc == cb::after<self, at::ftCliffCommon_80081370>(cpu) ||
               pc == cb::after<self, at::ftBk_SpecialAirHi_CollisionModVel, 0>(cpu) ||
               pc == cb::after<self, at::ftBk_SpecialAirHi_CollisionModVel, 1>(cpu)) {
      // These were last calls of their paths, with no work left after them.
      pc = 0;
    } else if (const u32 next = rebound_block<0>(cpu, pc, gobj, fp, ceiling_normal, b::kCeilingSlot);
               next != kNotRebound) {
      // The three helpers are asked in turn. One that does not know the address returns
      // kNotRebound without touching anything, so the next can be tried.
      pc = next;
    } else if (const u32 next = rebound_block<1>(cpu, pc, gobj, fp, left_wall_normal, b::kLeftSlot);
               next != kNotRebound) {
      pc = next;
    } else if (const u32 next = rebound_block<2>(cpu, pc, gobj, fp, right_wall_normal, b::kRightSlot);
               next != kNotRebound) {
      pc = next;
    } else {
      no_block("ftBk_SpecialAirHi_Coll", pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

// ---- Rebound ----

void ftBk_SpecialAirHiRebound_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialAirHiRebound_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs_of(cpu, fp);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  fall_or_blended_special_fall<self>(cpu, gobj, f32_at(cpu, sa + attr_fall_landing), f32_at(cpu, sa + attr_fall_blend));
}

void ftBk_SpecialAirHiRebound_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialAirHiRebound_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Gravity goes in f1 and the terminal speed in f2 for the fall; the slowing of the sideways
  // motion is a separate call, which needs its own f1.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + attr_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::attr_air_slowing));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

// A landing in the rebound is always a crash; else the ledge catch.
void ftBk_SpecialAirHiRebound_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialAirHiRebound_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  // No angle is tested, unlike in the launch, and the direction passed is 0. The velocity is
  // cleared before the crash takes over, so none of the rebound's speed carries into it.
  if (call_from<self, at::ft_CheckGroundAndLedge>(cpu, {gobj, 0}) == 1) {
    store_f32(cpu, fp + f::self_vel + 8, 0.0);
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
    store_f32(cpu, fp + f::self_vel, 0.0);
    stop_effects<self>(cpu, gobj, fp);
    tilt<self>(cpu, fp, 0.0);
    call_from<self, at::ftCo_80097D40>(cpu, {gobj});
    return;
  }
  if (call_from<self, at::ftCliffCommon_80081298>(cpu, {gobj}) != 0)
    call_from<self, at::ftCliffCommon_80081370>(cpu, {gobj});
}

namespace lgj = leaves_ground_using_jumps;

// The states take no input, but their addresses stay registered so that a guest call to them finds
// a port.
constexpr rt::HostFn kNoOp = rt::empty_port;
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;
// Serves all three air states before and after the launch; fall_delay is shared by them, so time
// spent in the start counts for the hold.
constexpr rt::HostFn kAirPhys = delayed_gravity::air_phys<kBody, fall_delay, attr_hold_gravity>;

// The collision rows join the twins: leaving the ground turns 358, 359 and 360 into 362, 363 and
// 364, and landing turns them back. Functions that read the guest registers themselves stand
// without a body_entry wrapper.
constexpr Port kPorts[] = {
    {at::ftBk_SpecialHiStopGFX, be::r3<ftBk_SpecialHiStopGFX>, rk::none},
    {at::ftBk_SpecialHi_ItemZuThunder_CheckBriskoCollide, be::r3_to_r3<ftBk_SpecialHi_ItemZuThunder_CheckBriskoCollide>,
     rk::r3},
    {at::ftBk_SpecialHi_CheckSpecialHiHold, ftBk_SpecialHi_CheckSpecialHiHold, rk::r3},
    {at::ftBk_SpecialHi_ItemZuThunderRemove, be::r3<drop_ball<at::ftBk_SpecialHi_ItemZuThunderRemove, 32, false>>,
     rk::none},
    {at::ftBk_SpecialHi_TakeDamage, be::r3<drop_ball<at::ftBk_SpecialHi_TakeDamage, 40, true>>, rk::none},
    {at::ftBk_SpecialHi_ItemZuThunderCheckOwn, be::r3_r4<ftBk_SpecialHi_ItemZuThunderCheckOwn>, rk::none},
    {at::ftBk_SpecialAirHi_CollisionModVel, ftBk_SpecialAirHi_CollisionModVel, rk::none},
    {at::ftBk_SpecialHiStart_Enter, be::r3<start_enter<at::ftBk_SpecialHiStart_Enter, kStart, false>>, rk::none},
    {at::ftBk_SpecialAirHiStart_Enter, be::r3<start_enter<at::ftBk_SpecialAirHiStart_Enter, kAirStart, true>>,
     rk::none},
    {at::ftBk_SpecialHi_Enter, be::r3<ftBk_SpecialHi_Enter>, rk::none},
    {at::ftBk_SpecialAirHi_Enter, be::r3<ftBk_SpecialAirHi_Enter>, rk::none},
    {at::ftBk_SpecialHiStart_Anim, be::r3<start_anim<at::ftBk_SpecialHiStart_Anim, kHold>>, rk::none},
    {at::ftBk_SpecialHiHold_Anim, be::r3<hold_anim<at::ftBk_SpecialHiHold_Anim, 40, kEnd, false>>, rk::none},
    {at::ftBk_SpecialHiEnd_Anim, sc::on_animation_end_framed<kBody, at::ft_8008A2BC, 32>, rk::none},
    {at::ftBk_SpecialHi_Anim, be::r3<ftBk_SpecialHi_Anim>, rk::none},
    {at::ftBk_SpecialAirHiStart_Anim, be::r3<start_anim<at::ftBk_SpecialAirHiStart_Anim, kAirHold>>, rk::none},
    {at::ftBk_SpecialAirHiHold_Anim, be::r3<hold_anim<at::ftBk_SpecialAirHiHold_Anim, 104, kAirEnd, true>>, rk::none},
    {at::ftBk_SpecialAirHiEnd_Anim, be::r3<ftBk_SpecialAirHiEnd_Anim>, rk::none},
    {at::ftBk_SpecialAirHi_Anim, be::r3<ftBk_SpecialAirHi_Anim>, rk::none},
    {at::ftBk_SpecialAirHiRebound_Anim, be::r3<ftBk_SpecialAirHiRebound_Anim>, rk::none},
    {at::ftBk_SpecialHiStart_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialHiHold_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialHiEnd_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialHi_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialAirHiStart_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialAirHiHold_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialAirHiEnd_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialAirHi_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialAirHiRebound_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialHiStart_Phys, delayed_gravity::count_down_then_ground_physics<kBody, fall_delay>, rk::none},
    {at::ftBk_SpecialHiHold_Phys, kGroundPhys, rk::none},
    {at::ftBk_SpecialHiEnd_Phys, kGroundPhys, rk::none},
    {at::ftBk_SpecialHi_Phys, be::r3<ftBk_SpecialHi_Phys>, rk::none},
    {at::ftBk_SpecialAirHiStart_Phys, kAirPhys, rk::none},
    {at::ftBk_SpecialAirHiHold_Phys, kAirPhys, rk::none},
    {at::ftBk_SpecialAirHiEnd_Phys, kAirPhys, rk::none},
    {at::ftBk_SpecialAirHi_Phys, ftBk_SpecialAirHi_Phys, rk::none},
    {at::ftBk_SpecialAirHiRebound_Phys, be::r3<ftBk_SpecialAirHiRebound_Phys>, rk::none},
    {at::ftBk_SpecialHiStart_Coll, lgj::port<at::ftBk_SpecialHiStart_Coll, 24, kAirStart>, rk::none},
    {at::ftBk_SpecialHiHold_Coll, lgj::port<at::ftBk_SpecialHiHold_Coll, 24, kAirHold>, rk::none},
    {at::ftBk_SpecialHiEnd_Coll, lgj::port<at::ftBk_SpecialHiEnd_Coll, 24, kAirEnd>, rk::none},
    {at::ftBk_SpecialHi_Coll, be::r3<ftBk_SpecialHi_Coll>, rk::none},
    {at::ftBk_SpecialAirHiStart_Coll, sw::lands<at::ftBk_SpecialAirHiStart_Coll, 24, kStart, sw::Landing::nonzero>,
     rk::none},
    {at::ftBk_SpecialAirHiHold_Coll, sw::lands<at::ftBk_SpecialAirHiHold_Coll, 24, kHold, sw::Landing::nonzero>,
     rk::none},
    {at::ftBk_SpecialAirHiEnd_Coll, sw::lands<at::ftBk_SpecialAirHiEnd_Coll, 24, kEnd, sw::Landing::nonzero>, rk::none},
    {at::ftBk_SpecialAirHi_Coll, ftBk_SpecialAirHi_Coll, rk::none},
    {at::ftBk_SpecialAirHiRebound_Coll, be::r3<ftBk_SpecialAirHiRebound_Coll>, rk::none},
};
// A row placed out of address order fails here at compile time and not when the ports are
// registered.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskospecialhi
