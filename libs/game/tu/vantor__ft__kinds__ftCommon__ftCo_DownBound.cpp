// The knockdown: the bounce on reaching the floor out of a tumble (impact
// sound, landing effects, quake, rumble), its matrix-based form for kinds
// whose landing posture comes from a joint, and the lying wait with its
// timer and get-up checks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/square_root.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownBound {
namespace {

namespace at {
constexpr u32 ftCo_80097570 = 0x80097570;
constexpr u32 ftCo_80097630 = 0x80097630;
constexpr u32 ftCo_800976A4 = 0x800976A4;
constexpr u32 ftCo_800978D4 = 0x800978D4;
constexpr u32 ftCo_8009794C = 0x8009794C;
constexpr u32 ftCo_80097AF4 = 0x80097AF4;
constexpr u32 ftCo_80097D40 = 0x80097D40;
constexpr u32 ftCo_80097D88 = 0x80097D88;
constexpr u32 ftCo_DownBound_Anim = 0x80097DC0;
constexpr u32 ftCo_DownBound_IASA = 0x80097E1C;
constexpr u32 ftCo_DownBound_Phys = 0x80097E20;
constexpr u32 ftCo_DownBound_Coll = 0x80097E40;
constexpr u32 ftCo_80097E8C = 0x80097E8C;
constexpr u32 ftCo_80097F38 = 0x80097F38;
constexpr u32 ftCo_DownWait_Anim = 0x80097FC0;
constexpr u32 ftCo_DownWait_IASA = 0x8009802C;
constexpr u32 ftCo_DownWait_Phys = 0x8009807C;
constexpr u32 ftCo_DownWait_Coll = 0x8009809C;

constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftCommon_SetGroundedKnockbackIfLanded = 0x8007CCE8;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084C74 = 0x80084C74;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_Down_CheckInput = 0x80098214;
constexpr u32 ftCo_80098160 = 0x80098160;
constexpr u32 ftCo_800980BC = 0x800980BC;
constexpr u32 ftCo_80098400 = 0x80098400;
constexpr u32 ftCo_800984D4 = 0x800984D4;
constexpr u32 ftCo_8009F834 = 0x8009F834;
constexpr u32 ftCo_800C7CA0 = 0x800C7CA0;
constexpr u32 ftPd_Init_8014FBA4 = 0x8014FBA4;

constexpr u32 ftCo_DownBound_SfxIds = 0x803C5700;  // four s32 sound ids
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Loaded on entering the lying wait and counted down there. The lying damage state uses the same
// offset, so the time left carries over when a hit interrupts the wait.
constexpr u32 lying_timer = 0x2340;     // f32, state variable 0
constexpr u32 last_wall_side = 0x2344;  // u8, state variable 1
constexpr FlagBit orientation_column = f::load_flag_m;
constexpr FlagBit orientation_invert = f::load_flag_n;
constexpr FlagBit matrix_bounce = f::padrow_kb_decel;
constexpr FlagBit timer_hold = f::controller_off;
constexpr u32 impact_speed_factor = f::attr_push_mass;

constexpr u32 cd_impact_threshold_0 = 0x1F0;
constexpr u32 cd_impact_threshold_1 = 0x1F4;
constexpr u32 cd_lying_frames = 0x424;

// Bone-4 joint matrix elements (row-major 3x4 at +0x44).
constexpr u32 mtx_row0_col1 = 0x48;
// With rows of 16 bytes from 0x44, row 0 column 2 is 0x44 + 8 = 0x4C, and row 1 column 2 is 0x44 +
// 16 + 8 = 0x5C.
constexpr u32 mtx_row0_col2 = 0x4C;
constexpr u32 mtx_row1_col1 = 0x58;
constexpr u32 mtx_row1_col2 = 0x5C;

// States come in pairs, one for each lying posture, with the second number eight above the first.
// The pairs must be kept together, because later states are chosen by comparing the current one
// with a first-set number.
constexpr u32 kBounce = 183, kBounceOther = 191;
constexpr u32 kLying = 184, kLyingOther = 192;
constexpr u32 kStand = 186, kStandOther = 194;
// Two more states that the lying entries recognise as belonging to the first posture.
constexpr u32 kLyingDamage = 185, kLyingSpot = 190;
constexpr u32 kBounceFlags = 0x18000;
constexpr u32 kLyingFlags = 0x18090;
// Used when the floor lookup fails or names no effect of its own.
constexpr u32 kDefaultEffect = 1031;
constexpr u32 kFloorEffect = 0x406;
// Marks an absent sound list or effect in the floor lookup's results.
constexpr u32 kNoEntry = 0xFFFFFFFF;

// The bone-4 joint, its matrix brought up to date.
template <u32 Self>
u32 bone4_joint(Cpu& cpu, u32 fp) {
  // The matrix has to be refreshed before its elements are read, or the posture would be judged
  // from an older pose.
  const u32 joint = ft_part_joint<Self>(cpu, fp, 4);
  jobj_setup_matrix_if_dirty<Self>(cpu, joint);
  return joint;
}

// True when the chosen column of the joint's second row points up.
template <u32 Self>
bool lies_face_up(Cpu& cpu, u32 fp) {
  // The flag picks column 2 or column 1, since the joint's axes differ between kinds. An element
  // of exactly zero does not count as up.
  const u32 joint = bone4_joint<Self>(cpu, fp);
  const f64 v = f32_at(cpu, joint + (flag(cpu, fp, orientation_column) ? mtx_row1_col2 : mtx_row1_col1));
  return fcmp_greater(cpu.regs, v, 0.0);
}

// The invert flag swaps the two results. Up without the flag gives 183, up with it gives 191, and
// not up with it gives 183 again.
u32 bounce_state(Cpu& cpu, u32 fp, bool up) { return flag(cpu, fp, orientation_invert) != up ? kBounce : kBounceOther; }

// The impact sound from a table of four ids by the speed; the third entry
// sits behind the same threshold as the second, so it never plays.
template <u32 Self, u32 K = rt::kSoleSite>
void play_impact_sfx(Cpu& cpu, u32 who, u32 table, f64 speed) {
  // Entry 3 is the fallback for speeds below the thresholds. Threshold 0 is tested first, so a
  // speed that passes both takes entry 0, and a speed equal to a threshold passes it. Ids are four
  // bytes apart, which puts entry 3 at table + 12.
  rt::Regs& r = cpu.regs;
  u32 entry = 3;
  if (fcmp_greater_or_equal(r, speed, ft_common_f32(cpu, cd_impact_threshold_0)))
    entry = 0;
  else if (fcmp_greater_or_equal(r, speed, ft_common_f32(cpu, cd_impact_threshold_1)))
    entry = 1;
  else if (fcmp_greater_or_equal(r, speed, ft_common_f32(cpu, cd_impact_threshold_1)))
    entry = 2;
  call_from<Self, at::ft_PlaySFX, K>(cpu, {who, rt::read32(cpu, table + 4 * entry), 0x7F, 0x40});
}

// The posture test as a callable entry, with 1 in r3 for face up. The matrix-based bounce below
// asks through this address.
void ftCo_80097570(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = lies_face_up<at::ftCo_80097570>(cpu, fp) ? 1 : 0;
}

// Takes the sound's owner in r3, the table of four ids in r4 and the speed in f1.
void ftCo_80097630(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  play_impact_sfx<at::ftCo_80097630>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0);
}

// Plays everything that marks the impact: it works out the speed, asks what the floor under the
// fighter calls for, then starts sounds, effect, quake and rumble. The motion state is not changed
// here.
void ftCo_800976A4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800976A4;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  // These slots lie in the guest stack frame because the called routines receive their addresses.
  // The floor's table takes four words from 0x38 to 0x47, inside the 96-byte frame.
  const u32 speed = sp + 0x8, effect_out = sp + 0x30, default_sound = sp + 0x34, floor_sounds = sp + 0x38;
  // Own movement and knockback are added for each axis before the length is taken, so opposite
  // motions cancel. Sums of 3 and 4 give a speed of 5, which is then scaled by the fighter's own
  // factor.
  const f64 vx = ppc::fadds(f32_at(cpu, fp + f::self_vel), f32_at(cpu, fp + f::kb_vel));
  const f64 vy = ppc::fadds(f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, fp + f::kb_vel + 4));
  const f64 q = ppc::fmadds(vx, vx, ppc::fmuls(vy, vy));
  store_f32(cpu, speed, guest_sqrtf(q));
  store_f32(cpu, speed, ppc::fmuls(f32_at(cpu, speed), f32_at(cpu, fp + impact_speed_factor)));
  // Set before the lookup so that the ordinary landing sound plays unless the lookup clears it.
  rt::write32(cpu, default_sound, 1);
  u32 effect = kDefaultEffect;
  // The lookup returns its results through the three addresses. The floor sounds and the effect
  // are read only after a nonzero answer, because nothing here fills those slots beforehand.
  if (call_from<self, at::ft_80084C74>(cpu, {gobj, floor_sounds, default_sound, effect_out}) != 0) {
    if (rt::read32(cpu, floor_sounds) != kNoEntry) play_impact_sfx<self, 0>(cpu, fp, floor_sounds, f32_at(cpu, speed));
    if (rt::read32(cpu, effect_out) != kNoEntry) effect = rt::read32(cpu, effect_out);
  }
  // Clears six floats, which form the two three-float vectors at 0x18 and 0x24 that the effect
  // call receives by address.
  for (u32 offset = 0x18; offset <= 0x2C; offset += 4) store_f32(cpu, sp + offset, 0.0);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::ftCo_8009F834>(cpu, {gobj, effect, 0, 0, 0, sp + 0x24, sp + 0x18});
  // Tested apart from the floor's own sounds, so one landing can play both. The numbers 0 and 1
  // tell the two call sites apart.
  if (rt::read32(cpu, default_sound) != 0)
    play_impact_sfx<self, 1>(cpu, fp, at::ftCo_DownBound_SfxIds, f32_at(cpu, speed));
  call_from<self, at::Camera_RequestQuake>(cpu, {4, fp + f::cur_pos});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, 9, 0});
}

// The landing effect turned to the floor's slope (its angle through the
// slot at `angle`), then the impact effects.
template <u32 Self, u32 K = rt::kSoleSite>
void floor_effect(Cpu& cpu, u32 gobj, u32 angle) {
  // The angle is atan2(-nx, ny) of the floor normal. A level floor with normal (0, 1) gives zero,
  // and a normal of (0.6, 0.8) gives about -0.64 radians.
  u32 fp = gobj_user_data(cpu, gobj);
  set_fpr(cpu.regs, 1, ppc::fneg(f32_at(cpu, fp + f::coll_floor_normal)));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::coll_floor_normal + 4));
  call_from<Self, at::atan2f, K>(cpu);
  store_f32(cpu, angle, cpu.regs.fpr[1].ps0);
  fp = gobj_user_data(cpu, gobj);
  // Two reads: the fighter holds the address of its parts table, and the first word of that table
  // is the joint the effect is attached to.
  const u32 root_joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
  // A variadic PowerPC call uses a condition bit to say whether float registers carry arguments.
  // The angle goes by address, so the bit is cleared.
  clear_float_args_flag(cpu);
  call_from<Self, at::efAsync_Spawn, K>(cpu, {gobj, fp + f::effect_queue, 4, kFloorEffect, root_joint, angle});
  call_from<Self, at::ftCo_800976A4, K>(cpu, {gobj});
}

// Runs the floor effect and the impact effects without changing state, with the angle kept at 0x18
// in this routine's own frame.
void ftCo_800978D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  floor_effect<at::ftCo_800978D4>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1] + 0x18);
}

// What both bounce entries do once the state is chosen: the input ages
// restarted, the state's timer reset.
template <u32 Self>
void restart_press_ages(Cpu& cpu, u32 fp) {
  // The largest age a byte can hold makes earlier presses look old, so the attack test at the end
  // of the bounce does not take a press from before the landing, as long as its window is at most
  // 255.
  rt::write8(cpu, fp + f::a_press_age, 0xFF);
  rt::write8(cpu, fp + f::b_press_age, 0xFF);
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, 0x1FF});
}

// Lets the entries be used from the air or the ground: the landing call is made only while the air
// flag is 1.
template <u32 Self>
void land_if_airborne(Cpu& cpu, u32 fp) {
  if (rt::read32(cpu, fp + f::ground_or_air) == 1) call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
}

// The bounce for kinds that need no sideways case. The posture is read before the motion state
// changes, because it has to describe the pose in which the fighter hit the floor and not the pose
// of the bounce.
void ftCo_8009794C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009794C;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  land_if_airborne<self>(cpu, fp);
  const bool up = lies_face_up<self>(cpu, fp);
  sc::change_motion_state<self>(cpu, gobj, bounce_state(cpu, fp, up), kBounceFlags);
  floor_effect<self>(cpu, gobj, cpu.regs.gpr[1] + 0x28);
  restart_press_ages<self>(cpu, fp);
  call_from<self, at::ftCommon_SetGroundedKnockbackIfLanded>(cpu, {fp});
}

void ftCo_80097AF4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80097AF4;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = bone4_joint<self>(cpu, fp);
  const bool column = flag(cpu, fp, orientation_column);
  // a and b are the first-row and second-row elements of one column, so together they show how
  // that joint axis lies in the plane.
  const f64 a = f32_at(cpu, joint + (column ? mtx_row0_col2 : mtx_row0_col1));
  const f64 b = f32_at(cpu, joint + (column ? mtx_row1_col2 : mtx_row1_col1));
  // The axis must be more vertical than sideways for a normal bounce. With a = 0.6 and b = -0.8
  // the fighter bounces; with the values exchanged, or equal in size, it counts as lying on its
  // side.
  if (fcmp_greater(r, ppc::fabs(b), ppc::fabs(a))) {
    land_if_airborne<self>(cpu, fp);
    const bool up = call_from<self, at::ftCo_80097570>(cpu, {gobj}) != 0;
    sc::change_motion_state<self>(cpu, gobj, bounce_state(cpu, fp, up), kBounceFlags);
    floor_effect<self, 0>(cpu, gobj, r.gpr[1] + 0x44);
    restart_press_ages<self>(cpu, fp);
  } else {
    // On its side: the kind gets up at once or takes its own state.
    floor_effect<self, 1>(cpu, gobj, r.gpr[1] + 0x48);
    call_from<self, at::Camera_RequestQuake>(cpu, {4, fp + f::cur_pos});
    // The sign tells whether the axis points the way the fighter faces: a facing of -1 with a =
    // -0.9 gives 0.9 and takes the first call. A product of zero takes the second.
    if (fcmp_greater(r, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), a), 0.0))
      call_from<self, c::ft_8008A2BC>(cpu, {gobj});
    else
      call_from<self, at::ftPd_Init_8014FBA4>(cpu, {gobj});
  }
  // Reached from both branches, after whichever state was entered.
  call_from<self, at::ftCommon_SetGroundedKnockbackIfLanded>(cpu, {fp});
}

// The flag belongs to the fighter and decides between the two bounce entries. Both are called
// through their guest addresses with the object in r3.
template <u32 Self>
void enter_bounce(Cpu& cpu, u32 gobj) {
  if (flag(cpu, gobj_user_data(cpu, gobj), matrix_bounce))
    call_from<Self, at::ftCo_80097AF4>(cpu, {gobj});
  else
    call_from<Self, at::ftCo_8009794C>(cpu, {gobj});
}

// Enters the bounce as a new knockdown, clearing the wall side after the state entry. The entry
// below performs the same bounce but does not clear that byte itself.
void ftCo_80097D40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  enter_bounce<at::ftCo_80097D40>(cpu, gobj);
  rt::write8(cpu, fp + last_wall_side, 0);
}

void ftCo_80097D88(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  enter_bounce<at::ftCo_80097D88>(cpu, cpu.regs.gpr[3]);
}

// Nothing happens until the bounce animation ends. Then the attack is tried first, the sideways
// moves second, and the lying wait is the fallback, so its place at the end of the list matters.
void ftCo_DownBound_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DownBound_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (sc::animation_ended<self>(cpu, gobj))
    sc::first_of<self, at::ftCo_80098400, at::ftCo_Down_CheckInput, at::ftCo_80097E8C>(cpu, gobj);
}

// A nonzero floor test hands over to one follow-up routine; zero makes the fighter fall, which
// ends the bounce.
void ftCo_DownBound_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DownBound_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0)
    call_from<self, at::ftCo_800C7CA0>(cpu, {gobj});
  else
    call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

// The common part of both lying entries. It leaves the timer alone, so each caller decides whether
// the wait starts afresh.
template <u32 Self>
void enter_lying(Cpu& cpu, u32 gobj, u32 fp, u32 state) {
  sc::change_motion_state<Self>(cpu, gobj, state, kLyingFlags);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, 1});
}

void ftCo_80097E8C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80097E8C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  land_if_airborne<self>(cpu, fp);
  const u32 s = rt::read32(cpu, fp + f::motion_state_id);
  // The bounce 183 and state 190 lead to the first posture, 184. Every other state leads to 192,
  // so a new way into lying needs its state listed here if it belongs to the first posture.
  const u32 state = s == kBounce || s == kLyingSpot ? kLying : kLyingOther;
  // A fresh wait gets the full time from the shared fighter data.
  store_f32(cpu, fp + lying_timer, ft_common_f32(cpu, cd_lying_frames));
  enter_lying<self>(cpu, gobj, fp, state);
}

// Goes back to lying after the lying damage. Unlike the entry above it does not reload the timer,
// so being hit does not give the fighter a new full wait.
void ftCo_80097F38(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 state = rt::read32(cpu, fp + f::motion_state_id) == kLyingDamage ? kLying : kLyingOther;
  enter_lying<at::ftCo_80097F38>(cpu, gobj, fp, state);
}

void ftCo_DownWait_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The hold flag stops the countdown but not the test that follows, so a timer already at zero
  // still lets the fighter stand. Starting from 2.0, the second unheld run reaches 0.0 and gets
  // up.
  if (!flag(cpu, fp, timer_hold)) store_f32(cpu, fp + lying_timer, ppc::fsubs(f32_at(cpu, fp + lying_timer), 1.0));
  if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + lying_timer), 0.0)) return;
  // The posture is kept on standing up: 184 leads to 186, anything else to 194.
  const u32 state = rt::read32(cpu, fp + f::motion_state_id) == kLying ? kStand : kStandOther;
  call_from<at::ftCo_DownWait_Anim, at::ftCo_80098160>(cpu, {gobj, state});
}

// In the lying wait's input row the order sets the priority: the attack comes first, then the
// sideways moves, then the last check. Rows with fixed behaviour use shared templates in place of
// a function above.
constexpr game::Port kPorts[] = {
    {at::ftCo_80097570, ftCo_80097570, rt::return_kind::r3},
    {at::ftCo_80097630, ftCo_80097630, rt::return_kind::none},
    {at::ftCo_800976A4, ftCo_800976A4, rt::return_kind::none},
    {at::ftCo_800978D4, ftCo_800978D4, rt::return_kind::none},
    {at::ftCo_8009794C, ftCo_8009794C, rt::return_kind::none},
    {at::ftCo_80097AF4, ftCo_80097AF4, rt::return_kind::none},
    {at::ftCo_80097D40, ftCo_80097D40, rt::return_kind::none},
    {at::ftCo_80097D88, ftCo_80097D88, rt::return_kind::none},
    {at::ftCo_DownBound_Anim, ftCo_DownBound_Anim, rt::return_kind::none},
    {at::ftCo_DownBound_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DownBound_Phys, sc::forward<at::ftCo_DownBound_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_DownBound_Coll, ftCo_DownBound_Coll, rt::return_kind::none},
    {at::ftCo_80097E8C, ftCo_80097E8C, rt::return_kind::none},
    {at::ftCo_80097F38, ftCo_80097F38, rt::return_kind::none},
    {at::ftCo_DownWait_Anim, ftCo_DownWait_Anim, rt::return_kind::none},
    {at::ftCo_DownWait_IASA,
     sc::check_chain<at::ftCo_DownWait_IASA, at::ftCo_800984D4, at::ftCo_Down_CheckInput, at::ftCo_800980BC>,
     rt::return_kind::none},
    {at::ftCo_DownWait_Phys, sc::forward<at::ftCo_DownWait_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_DownWait_Coll, sc::forward<at::ftCo_DownWait_Coll, c::ft_80083F88>, rt::return_kind::none},
};
// Keeps the table in rising address order when ports are added or moved.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownBound
