// The star ride: mounting the riding star, rising along its flight path,
// falling back from the blast-zone height under stick control, landing, and
// dropping the star when the rider is hit or KO'd.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/held_item_release.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Zephlet {
namespace {

namespace at {
// Guest addresses of the ride's routines. Three of them are also stored or passed as data:
// ftCo_800C4858 and ftCo_800C48AC go into the fighter as callbacks, and ftCo_800C4C60 is given to
// the floor check.
constexpr u32 ftCo_800C4724 = 0x800C4724;
constexpr u32 ftCo_800C4858 = 0x800C4858;
constexpr u32 ftCo_800C48AC = 0x800C48AC;
constexpr u32 ftCo_ZephletJump_Anim = 0x800C4900;
constexpr u32 ftCo_ZephletJump_IASA = 0x800C4964;
constexpr u32 ftCo_ZephletJump_Phys = 0x800C4968;
constexpr u32 ftCo_ZephletJump_Coll = 0x800C4A14;
constexpr u32 ftCo_ZephletJump_Cam = 0x800C4A18;
constexpr u32 ftCo_800C4A38 = 0x800C4A38;
constexpr u32 ftCo_ZephletFall_Anim = 0x800C4BA4;
constexpr u32 ftCo_ZephletFall_IASA = 0x800C4BA8;
constexpr u32 ftCo_ZephletFall_Phys = 0x800C4BAC;
constexpr u32 ftCo_ZephletFall_Coll = 0x800C4C30;
constexpr u32 ftCo_800C4C60 = 0x800C4C60;
constexpr u32 ftCo_ZephletFall_Cam = 0x800C4E2C;

constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpColl_80043680 = 0x80043680;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftAnim_80070734 = 0x80070734;
constexpr u32 ftCamera_800762F4 = 0x800762F4;
constexpr u32 ftColl_8007B6A0 = 0x8007B6A0;
constexpr u32 ftColl_8007B6EC = 0x8007B6EC;
constexpr u32 ftCommon_CalcSelfAccel_AccelToVelClampedFrom = 0x8007D174;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80083E64 = 0x80083E64;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 it_80294364 = 0x80294364;
constexpr u32 it_80294430 = 0x80294430;
constexpr u32 it_802944AC = 0x802944AC;
constexpr u32 it_802946B0 = 0x802946B0;
constexpr u32 it_802947CC = 0x802947CC;
constexpr u32 TUL_JObjAddAnim = 0x8036FA10;
constexpr u32 TUL_JObjAnim = 0x80370780;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

// State variables of the ride.
constexpr u32 ride_start = 0x2340;  // Vec3; after the landing the new state's words
// This word and landing_factor lie inside the ride_start vector (0x2340 to 0x234B). The landing
// overwrites them, so the saved start position is no longer usable from then on.
constexpr u32 landing_word_b = 0x2344;
constexpr u32 landing_factor = 0x2348;    // f32
// Root joint translation seen by the last rise step; ftCo_ZephletJump_Phys subtracts it to get the
// movement of one frame.
constexpr u32 last_translation = 0x234C;  // Vec3
// Holds the real facing while facing_dir is 0 during the ride. Both ways out, the landing and
// drop_star, copy it back.
constexpr u32 saved_facing = 0x2358;      // f32
// Set to kRiseFrames at the mount and lowered by one in each call of ftCo_ZephletJump_Anim.
constexpr u32 rise_frames_left = 0x235C;  // u32
// Occupies 0x2360 to 0x2377. Its address goes to the star's routine when the fall begins, and to
// the floor check on each collision step of the fall.
constexpr u32 star_box = 0x2360;          // six f32

constexpr u32 coll_effect_height = 0x7A0;  // f32 of the collision record

// ftCommonData
constexpr u32 cd_landing_push = 0x78;
constexpr u32 cd_landing_fall = 0x438;
constexpr u32 cd_fall_gravity = 0x694;
constexpr u32 cd_fall_terminal = 0x698;
// The fall's sideways control uses this and the next three values: acceleration per unit of stick,
// a fixed part added with the stick's sign, target speed per unit of stick, and a fourth argument
// passed on as it is.
constexpr u32 cd_drift_per_stick = 0x69C;
constexpr u32 cd_drift_base = 0x6A0;
constexpr u32 cd_drift_target = 0x6A4;
constexpr u32 cd_drift_fourth = 0x6A8;

constexpr u32 kRise = 305;
constexpr u32 kFall = 306;
constexpr u32 kLanding = 26;
// Upper bound of the rise: the countdown reaches 0 on the 120th animation step, unless the
// blast-zone height is passed sooner.
constexpr u32 kRiseFrames = 120;
constexpr u32 kLandingEffect = 1030;
constexpr u32 kEffectKind = 5;
constexpr u32 kQuakeKind = 4;
constexpr u32 kLandingFeedback = 14;

// Set at the mount alone, while the other two riding flags are set again after the change to the
// fall state.
constexpr FlagBit riding_flag_a = f::state_flag_f;          // +0x2219 0x20
constexpr FlagBit riding_flag_b = f::pending_delta_bypass;  // +0x2222 0x01
constexpr FlagBit riding_flag_c = f::no_magnifier;          // +0x221E 0x20

constexpr JointHeaderTexts kJointTexts{0x804D3C58, 0x804D3C60, 0};
constexpr u32 kVectorExpression = 0x804D3C64;

// Reads the held-item slot anew at each use. The star must already be in that slot when the ride
// begins.
u32 star(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::held_item); }

// Stores guest addresses, not host pointers. Both the rise and the fall call this after their
// state change, so the star is dropped the same way in either state.
void install_drop_callbacks(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x21DC, at::ftCo_800C4858);
  rt::write32(cpu, fp + f::x21E4, at::ftCo_800C48AC);
}

// Mounts the star that is already in the held-item slot. It saves what the ride will disturb
// (facing and position), enters the rise state, and then attaches the star's flight path to the
// root joint.
void ftCo_800C4724(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C4724;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 jobj = gobj_object(cpu, gobj);
  const f64 size = f32_at(cpu, fp + f::attr_star_ride_size);
  // The star's routine takes the rider's half width in f1 and the ride size in f2.
  set_fpr(r, 1, f32_at(cpu, fp + f::body_half_width));
  set_fpr(r, 2, size);
  call_from<self, at::it_80294430>(cpu, {star(cpu, fp)});
  // The save must come before the next line clears facing_dir; in the other order 0 would be saved
  // and later restored as the facing.
  store_f32(cpu, fp + saved_facing, f32_at(cpu, fp + f::facing_dir));
  store_f32(cpu, fp + f::facing_dir, 0.0);
  rt::write32(cpu, fp + rise_frames_left, kRiseFrames);
  // Copies the 12 bytes of the position. The fall uses the x of this copy to bring the rider back
  // over the spot where the ride began.
  rt::guest_memmove(cpu, fp + ride_start, fp + f::cur_pos, 12);
  // Zeroing the last translation makes the first physics step count the path's whole first
  // translation as movement.
  store_f32(cpu, fp + last_translation + 8, 0.0);
  store_f32(cpu, fp + last_translation + 4, 0.0);
  store_f32(cpu, fp + last_translation, 0.0);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kRise, 0);
  call_from<self, at::ftColl_8007B6A0>(cpu, {gobj});
  install_drop_callbacks(cpu, fp);
  // The three flags and the callbacks above are written after the state change, as ftCo_800C4A38
  // does for its own set.
  set_flag(cpu, fp, riding_flag_a, true);
  set_flag(cpu, fp, riding_flag_b, true);
  set_flag(cpu, fp, riding_flag_c, true);
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  // The star lends the root joint one of its flight paths.
  const u32 path = call_from<self, at::it_80294364>(cpu, {star(cpu, fp)});
  // The path has to be on the joint before the two calls below act on it: ftAnim_80070734 with 0.0
  // in f1, then TUL_JObjAnim.
  call_from<self, at::TUL_JObjAddAnim>(cpu, {jobj, path, 0, 0});
  set_fpr(r, 1, 0.0);
  call_from<self, at::ftAnim_80070734>(cpu, {jobj});
  call_from<self, at::TUL_JObjAnim>(cpu, {jobj});
}

// Hit or KO during the ride: the facing back and the star let go.
template <u32 Self>
void drop_star(Cpu& cpu) {
  // Both drop ports are instances of this body; they differ only in the caller address their calls
  // carry.
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, at::ftColl_8007B6EC>(cpu, {gobj});
  // Undoes the zero facing of the ride, which would otherwise stay with the fighter in its next
  // state.
  store_f32(cpu, fp + f::facing_dir, f32_at(cpu, fp + saved_facing));
  // The third argument points into the 40-byte stack frame entered above, so scratch space is
  // available without touching fighter data.
  release_item_still<Self>(cpu, star(cpu, fp), cpu.regs.gpr[1] + 0x10, 1.0);
}

// The callee returns its float in f1, which is read at once because a later call may overwrite it.
template <u32 Self>
f64 blast_zone_top(Cpu& cpu) {
  call_from<Self, at::Stage_GetBlastZoneTopOffset>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// Counts the rise down and starts the fall through ftCo_800C4A38 as soon as one of two limits is
// met: the frames run out, or the rider is above the blast-zone top.
void ftCo_ZephletJump_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_ZephletJump_Anim;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The decrement comes before the test, so a count of 1 becomes 0 and ends the rise in this same
  // call.
  rt::write32(cpu, fp + rise_frames_left, rt::read32(cpu, fp + rise_frames_left) - 1);
  const f64 top = blast_zone_top<self>(cpu);
  // Being exactly at the top does not end the rise. With the top at 200, a height of 200 goes on
  // and 201 starts the fall, even if frames remain.
  if (!fcmp_less(cpu.regs, top, f32_at(cpu, fp + f::cur_pos + 4)) && rt::read32(cpu, fp + rise_frames_left) != 0)
    return;
  call_from<self, at::ftCo_800C4A38>(cpu, {gobj});
}

// The rider follows the path: its velocity is the root joint's movement.
void ftCo_ZephletJump_Phys(Cpu& cpu) {
  // The joint's translation is read into a stack vector, so the old value in the fighter is still
  // there for the subtraction.
  constexpr u32 self = at::ftCo_ZephletJump_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 jobj = gobj_object(cpu, gobj);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 t = cpu.regs.gpr[1] + 0x14;
  get_joint_vector3<self, 0>(cpu, kJointTexts, jobj, tul_jobj::translate, t, 979, 980, kVectorExpression);
  // Velocity is the new translation minus the last, per axis. If the path's y reads 3 and then 5
  // on the first two steps, the velocities are 3 and 2.
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, fp + f::self_vel + i, ppc::fsubs(f32_at(cpu, t + i), f32_at(cpu, fp + last_translation + i)));
  // Must follow the loop: stored earlier, it would make each difference 0 and the rider would
  // stop.
  copy_words(cpu, fp + last_translation, t, 12);
}

// Turns the rise into the fall: the state changes, the rider is moved to the top of the stage
// above the starting x, and the root joint is turned.
void ftCo_800C4A38(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C4A38;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Passes the address of star_box in the fighter, the same six floats that ftCo_ZephletFall_Coll
  // later gives to the floor check.
  call_from<self, at::it_802944AC>(cpu, {star(cpu, fp), fp + star_box});
  sc::change_motion_state<self>(cpu, gobj, kFall, 0);
  set_flag(cpu, fp, riding_flag_b, true);
  install_drop_callbacks(cpu, fp);
  set_flag(cpu, fp, riding_flag_c, true);
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  // Back over the start of the ride, at the blast-zone height.
  store_f32(cpu, fp + f::cur_pos, f32_at(cpu, fp + ride_start));
  // Of the saved start, x alone is used: y becomes the blast-zone top and z becomes 0, wherever
  // the flight path had taken the rider.
  store_f32(cpu, fp + f::cur_pos + 4, blast_zone_top<self>(cpu));
  store_f32(cpu, fp + f::cur_pos + 8, 0.0);
  const u32 rotation = cpu.regs.gpr[1] + 0x14;
  // A quarter turn, pi / 2 or about 1.5708, rounded to single precision, in the first component;
  // the other three components are 0.
  store_f32(cpu, rotation, ppc::frsp(ppc::fdiv(3.141592653589793, 2.0)));
  store_f32(cpu, rotation + 12, 0.0);
  store_f32(cpu, rotation + 8, 0.0);
  store_f32(cpu, rotation + 4, 0.0);
  set_joint_rotation<self, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj), rotation, 618, 619, kVectorExpression);
  call_from<self, at::it_802946B0>(cpu, {star(cpu, fp)});
  // Comes after the position has been rewritten, because it is given cur_pos together with the
  // collision data and should see the new place.
  call_from<self, at::mpColl_80043680>(cpu, {fp + f::coll_data, fp + f::cur_pos});
}

// Vertical speed comes from the common fall with the ride's own gravity and terminal speed.
// Sideways speed comes from the stick, as an acceleration towards a target speed.
void ftCo_ZephletFall_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_ZephletFall_Phys;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const auto cd = [&](u32 offset) { return ft_common_f32(cpu, offset); };
  set_fpr(r, 1, cd(cd_fall_gravity));
  set_fpr(r, 2, cd(cd_fall_terminal));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  const auto stick = [&] { return f32_at(cpu, fp + f::lstick_x); };
  f64 accel = ppc::fmuls(stick(), cd(cd_drift_per_stick));
  // The fixed part takes the stick's sign, so it adds to the push in both directions. With 0.04
  // per unit and a base of 0.02, stick 0.5 gives 0.04 and stick -0.5 gives -0.04. A stick of 0
  // takes the negative branch, with a target of 0.
  const f64 base = fcmp_greater(r, stick(), 0.0) ? cd(cd_drift_base) : ppc::fneg(cd(cd_drift_base));
  accel = ppc::fadds(accel, base);
  const f64 target = ppc::fmuls(stick(), cd(cd_drift_target));
  set_fpr(r, 1, f32_at(cpu, fp + f::self_vel));
  set_fpr(r, 2, accel);
  set_fpr(r, 3, target);
  set_fpr(r, 4, cd(cd_drift_fourth));
  call_from<self, at::ftCommon_CalcSelfAccel_AccelToVelClampedFrom>(cpu, {fp});
}

// Gives the floor check the star's box and the guest address of ftCo_800C4C60, which is how the
// landing code is reached.
void ftCo_ZephletFall_Coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftCo_ZephletFall_Coll, at::ft_80083E64>(cpu, {gobj, fp + star_box, at::ftCo_800C4C60});
}

// Ends the ride on the ground: it restores the facing, enters the landing state, pushes the rider
// up and away from the facing side, lets the star go, and plays the effect, quake and feedback at
// the landing point.
void ftCo_800C4C60(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C4C60;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const auto field = [&](u32 offset) { return f32_at(cpu, fp + offset); };
  // Has to come before the sideways push, which is computed from the negated facing; with the
  // ride's 0 the push would vanish.
  store_f32(cpu, fp + f::facing_dir, field(saved_facing));
  sc::change_motion_state<self>(cpu, gobj, kLanding, 0);
  call_from<self, at::ftColl_8007B6EC>(cpu, {gobj});
  // From here the words of ride_start belong to the landing state: two are zeroed and the third
  // becomes the factor below.
  rt::write32(cpu, fp + landing_word_b, 0);
  rt::write32(cpu, fp + ride_start, 0);
  // At 1.0 the factor leaves the products below unchanged, but it must be stored before them
  // because each reads it back from the fighter.
  store_f32(cpu, fp + landing_factor, 1.0);
  store_f32(cpu, fp + f::self_vel,
            ppc::fmuls(field(f::self_vel), ppc::fmuls(field(f::attr_jump_ground_carry), field(landing_factor))));
  store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(field(f::self_vel + 4), ft_common_f32(cpu, cd_landing_fall)));
  store_f32(cpu, fp + f::self_vel + 8, 0.0);
  // The push points away from the facing. Facing 1, a push of 0.5 and 1.2 per stick give -0.6,
  // which is added to the carried sideways speed below.
  f64 h = ppc::fmuls(field(landing_factor),
                     ppc::fmuls(field(f::attr_jump_h_per_stick),
                                ppc::fmuls(ppc::fneg(field(f::facing_dir)), ft_common_f32(cpu, cd_landing_push))));
  // Whatever vertical speed the rider had, it leaves the landing with the full jump speed.
  store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(field(f::attr_jump_v_full), field(landing_factor)));
  h = ppc::fadds(field(f::self_vel), h);
  const f64 limit = ppc::fmuls(field(f::attr_jump_h_max), field(landing_factor));
  // Limits the speed but keeps its direction: with a limit of 1.5, -2.0 becomes -1.5, and a speed
  // of exactly 1.5 is left alone.
  if (fcmp_less(r, limit, ppc::fabs(h))) h = fcmp_less(r, h, 0.0) ? ppc::fneg(limit) : limit;
  store_f32(cpu, fp + f::self_vel, h);
  call_from<self, at::it_802947CC>(cpu, {star(cpu, fp), fp + f::cur_pos});
  // Both are stack addresses in this frame: one float at 0x18, directly followed by the
  // three-float point at 0x1C.
  const u32 angle = r.gpr[1] + 0x18, point = r.gpr[1] + 0x1C;
  store_f32(cpu, point, 0.0);
  store_f32(cpu, point + 4, field(coll_effect_height));
  store_f32(cpu, point + 8, 0.0);
  // Turns the local offset (0, height, 0) into a world position by adding the rider's position per
  // axis.
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, point + i, ppc::fadds(f32_at(cpu, point + i), field(f::cur_pos + i)));
  // Passing -x and y of the floor normal to atan2f yields the slope angle. A flat floor (0, 1)
  // gives 0, and a normal of (-0.6, 0.8) gives about 0.64 radians.
  set_fpr(r, 1, ppc::fneg(field(f::coll_floor_normal)));
  set_fpr(r, 2, field(f::coll_floor_normal + 4));
  call_from<self, at::atan2f>(cpu);
  store_f32(cpu, angle, r.fpr[1].ps0);
  // The spawn call gets its point and angle by address, so no float argument travels in a
  // register.
  clear_float_args_flag(cpu);
  call_from<self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, kEffectKind, kLandingEffect, 0, point, angle});
  call_from<self, at::Camera_RequestQuake>(cpu, {kQuakeKind, point});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kLandingFeedback, 0});
}

// Both camera callbacks forward to one routine; the template gives each its own caller address.
template <u32 Self>
constexpr rt::HostFn kCamera = sc::forward<Self, at::ftCamera_800762F4>;

constexpr rt::ReturnKind kNone = rt::return_kind::none;
// Callbacks with nothing to do still need an entry, so they use rt::empty_port: input during rise
// and fall, collision in the rise, animation in the fall.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C4724, ftCo_800C4724, kNone},
    {at::ftCo_800C4858, drop_star<at::ftCo_800C4858>, kNone},
    {at::ftCo_800C48AC, drop_star<at::ftCo_800C48AC>, kNone},
    {at::ftCo_ZephletJump_Anim, ftCo_ZephletJump_Anim, kNone},
    {at::ftCo_ZephletJump_IASA, rt::empty_port, kNone},
    {at::ftCo_ZephletJump_Phys, ftCo_ZephletJump_Phys, kNone},
    {at::ftCo_ZephletJump_Coll, rt::empty_port, kNone},
    {at::ftCo_ZephletJump_Cam, kCamera<at::ftCo_ZephletJump_Cam>, kNone},
    {at::ftCo_800C4A38, ftCo_800C4A38, kNone},
    {at::ftCo_ZephletFall_Anim, rt::empty_port, kNone},
    {at::ftCo_ZephletFall_IASA, rt::empty_port, kNone},
    {at::ftCo_ZephletFall_Phys, ftCo_ZephletFall_Phys, kNone},
    {at::ftCo_ZephletFall_Coll, ftCo_ZephletFall_Coll, kNone},
    {at::ftCo_800C4C60, ftCo_800C4C60, kNone},
    {at::ftCo_ZephletFall_Cam, kCamera<at::ftCo_ZephletFall_Cam>, kNone},
};
// The landing routine sits between the fall's collision and camera entries because the order is by
// address, not by role.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Zephlet
