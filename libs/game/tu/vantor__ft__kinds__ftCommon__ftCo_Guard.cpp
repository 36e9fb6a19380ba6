// The common shield: the guard input tests and entries, the shield's health,
// size, tilt and look, the raise, hold, drop and stun states, the stick nudge
// in shield stun, and the reflecting guard with its precise-guard window.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/player_colour_table.h"
#include "game/shared/shield_joint.h"
#include "game/shared/square_root.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Guard {
namespace {

namespace at {
constexpr u32 ftCo_80091A2C = 0x80091A2C;
constexpr u32 ftCo_80091A4C = 0x80091A4C;
constexpr u32 ftCo_80091AD8 = 0x80091AD8;
constexpr u32 ftCo_80091B90 = 0x80091B90;
constexpr u32 ftCo_80091B9C = 0x80091B9C;
constexpr u32 ftCo_80091BC4 = 0x80091BC4;
constexpr u32 ftCo_80091D58 = 0x80091D58;
constexpr u32 ftCo_80091E78 = 0x80091E78;
constexpr u32 ftCo_80092158 = 0x80092158;
constexpr u32 ftCo_800921DC = 0x800921DC;
constexpr u32 ftCo_800923B4 = 0x800923B4;
constexpr u32 ftCo_80092450 = 0x80092450;
constexpr u32 ftCo_800924C0 = 0x800924C0;
constexpr u32 ftCo_800925A4 = 0x800925A4;
constexpr u32 ftCo_GuardOn_Anim = 0x800926DC;
constexpr u32 ftCo_GuardOn_IASA = 0x80092758;
constexpr u32 ftCo_GuardOn_Phys = 0x80092870;
constexpr u32 ftCo_GuardOn_Coll = 0x800928AC;
constexpr u32 ftCo_800928CC = 0x800928CC;
constexpr u32 ftCo_80092908 = 0x80092908;
constexpr u32 ftCo_Guard_Anim = 0x80092A24;
constexpr u32 ftCo_Guard_IASA = 0x80092A78;
constexpr u32 ftCo_Guard_Phys = 0x80092B70;
constexpr u32 ftCo_Guard_Coll = 0x80092BAC;
constexpr u32 ftCo_80092BCC = 0x80092BCC;
constexpr u32 ftCo_80092BE8 = 0x80092BE8;
constexpr u32 ftCo_80092C54 = 0x80092C54;
constexpr u32 ftCo_GuardOff_Anim = 0x80092CAC;
constexpr u32 ftCo_GuardOff_IASA = 0x80092CFC;
constexpr u32 ftCo_GuardOff_Phys = 0x80092E10;
constexpr u32 ftCo_GuardOff_Coll = 0x80092E30;
constexpr u32 ftCo_80092E50 = 0x80092E50;
constexpr u32 ftCo_80092ED8 = 0x80092ED8;
constexpr u32 ftCo_80092F2C = 0x80092F2C;
constexpr u32 ftCo_80093240 = 0x80093240;
constexpr u32 ftCo_800932DC = 0x800932DC;
constexpr u32 ftCo_GuardSetOff_Anim = 0x80093354;
constexpr u32 ftCo_GuardSetOff_IASA = 0x80093624;
constexpr u32 ftCo_GuardSetOff_Phys = 0x80093628;
constexpr u32 ftCo_GuardSetOff_Coll = 0x8009365C;
constexpr u32 ftCo_80093694 = 0x80093694;
constexpr u32 ftCo_8009370C = 0x8009370C;
constexpr u32 ftCo_80093790 = 0x80093790;
constexpr u32 ftCo_80093850 = 0x80093850;
constexpr u32 ftCo_8009388C = 0x8009388C;
constexpr u32 ftCo_800939B4 = 0x800939B4;
constexpr u32 ftCo_80093A50 = 0x80093A50;
constexpr u32 ftCo_80093BC0 = 0x80093BC0;
constexpr u32 ftCo_GuardReflect_Anim = 0x80093CD0;
constexpr u32 ftCo_GuardReflect_IASA = 0x80093EC0;
constexpr u32 ftCo_GuardReflect_Phys = 0x8009403C;
constexpr u32 ftCo_GuardReflect_Coll = 0x80094078;
constexpr u32 ftCo_80094098 = 0x80094098;
constexpr u32 ftCo_80094138 = 0x80094138;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbGetJObjEndFrame = 0x8000BE40;
constexpr u32 lb_8000D008 = 0x8000D008;
constexpr u32 Player_GetUnk45 = 0x80036538;
constexpr u32 pl_8003E0E8 = 0x8003E0E8;
constexpr u32 pl_8003E114 = 0x8003E114;
constexpr u32 efLib_SetParamAlpha = 0x8005F864;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftAnim_8006F4C8 = 0x8006F4C8;
constexpr u32 ftAnim_8006FA58 = 0x8006FA58;
constexpr u32 ftAnim_8006FB88 = 0x8006FB88;
constexpr u32 ftAnim_8006FE9C = 0x8006FE9C;
constexpr u32 ftAnim_8006FF74 = 0x8006FF74;
constexpr u32 ftAnim_80070010 = 0x80070010;
constexpr u32 ftAnim_80070108 = 0x80070108;
constexpr u32 ftAnim_80070710 = 0x80070710;
constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 ftColl_8007AEF8 = 0x8007AEF8;
constexpr u32 ftColl_8007B1B8 = 0x8007B1B8;
constexpr u32 ftColl_CreateReflectHit = 0x8007B23C;
constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
constexpr u32 ft_800845B4 = 0x800845B4;
constexpr u32 ftData_80085E50 = 0x80085E50;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_8009515C = 0x8009515C;
constexpr u32 ftCo_80098B20 = 0x80098B20;
constexpr u32 ftCo_8009917C = 0x8009917C;
constexpr u32 ftCo_8009980C = 0x8009980C;
constexpr u32 ftCo_8009A080 = 0x8009A080;
constexpr u32 ftCo_800C36DC = 0x800C36DC;
constexpr u32 ftCo_800CB024 = 0x800CB024;
constexpr u32 ftCo_800D8B9C = 0x800D8B9C;
constexpr u32 ftUv_Init_8012BECC = 0x8012BECC;
constexpr u32 ftUv_Shield_8012C1D4 = 0x8012C1D4;
constexpr u32 ftUv_Shield_8012C49C = 0x8012C49C;
constexpr u32 ftUv_Shield_8012C600 = 0x8012C600;
constexpr u32 ftUv_Shield_8012C850 = 0x8012C850;
constexpr u32 ftUv_Shield_8012C914 = 0x8012C914;
constexpr u32 TUL_JObjAnimAll = 0x80370928;

constexpr u32 Fighter_804D650C = 0x804D650C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// The guard words, shared by every shield state.
constexpr u32 shield_frames = 0x2340;         // f32
// How far the tilt pose shows, eased toward the stick's magnitude. At exactly zero the display
// skips the tilt animation altogether.
constexpr u32 tilt_weight = 0x2344;           // f32
// Stored with k_tilt_offset already added, so ftCo_80091BC4 takes the offset off before it
// compares frames.
constexpr u32 tilt_frame = 0x2348;            // f32
// Set once the guard button is seen up and cleared by the start-up. Pressing again does not clear
// it, so a release made during the minimum hold still drops the shield later.
constexpr u32 release_latch = 0x234C;         // u32
// Counts down to exactly zero, where it stops. A release has to wait until it gets there.
constexpr u32 min_hold = 0x2350;              // f32 countdown
// The window closes when the count falls below zero, not at zero. A start value of 4 survives four
// updates and closes on the fifth. precise_left works the same way.
constexpr u32 reflect_left = 0x2354;          // f32 countdown
constexpr u32 precise_left = 0x2358;          // f32 countdown
// Set by ftCo_80094138, counted down by the release tests, and read by the drop to decide whether
// attacks are offered.
constexpr u32 attack_window = 0x235C;         // u32, after a precise guard
constexpr u32 item_throw_counter = 0x2360;    // u32
constexpr u32 raise_grab_window = 0x2364;     // s32
// Last frame's depth, used again when the trigger reading falls inside the dead zone.
constexpr u32 previous_press_depth = 0x236C;  // f32

// Fighter flags by what they mean to the shield.
constexpr FlagBit reflect_bubble_on = f::state_flag_c;
constexpr FlagBit effect_attached = f::state_effects_active;
// create_shield_bubble sets this one itself. shield_bubble_on below is the one that the display,
// the drain and the release tests look at.
constexpr FlagBit shield_in_use = f::shield_active;
constexpr FlagBit shield_bubble_on = f::state_flag_h;
constexpr FlagBit reflect_window_on = f::life_flag_h;
constexpr FlagBit precise_window_on = f::life_flag_i;
constexpr FlagBit reflect_start_mark = f::state_flag_i;
constexpr FlagBit in_hitlag = f::hitlag_hold;

constexpr u32 kGuardHeld = 0x80000000;
// Tested against the buttons pressed this frame, whereas kGuardHeld is tested against the buttons
// held down.
constexpr u32 kGuardButtons = 0x60;
constexpr u32 kind_pose_record = 0x20;  // FighterKindData word: record -> record whose +8 is the pose joint data

// ftCommonData
constexpr u32 raise_grab_frames = 0x68;
constexpr u32 fixed_size_share = 0x264;
constexpr u32 min_hold_frames = 0x268;
constexpr u32 drain_per_frame = 0x278;
constexpr u32 stun_per_damage = 0x28C;
constexpr u32 stun_base = 0x290;
constexpr u32 pushback_per_frame = 0x294;
constexpr u32 pushback_cap = 0x298;
// Compared as a signed integer with a byte counter. ftCo_80093694 converts it to a float as well,
// to compare it with the shield frame counter.
constexpr u32 reflect_input_window = 0x2A0;  // s32
constexpr u32 reflect_frames = 0x2A4;
constexpr u32 reflect_size = 0x2A8;
constexpr u32 reflect_factor_a = 0x2AC;
constexpr u32 reflect_factor_b = 0x2B0;
constexpr u32 precise_frames = 0x2B4;
constexpr u32 precise_attack_frames = 0x2B8;  // u32
constexpr u32 pushback_factor = 0x2BC;
// The light and full values here and below are the two ends of a straight line over the press
// depth: depth 0 gives the light value, depth 1 the full one.
constexpr u32 size_factor_light = 0x2D4;
constexpr u32 size_factor_full = 0x2D8;
constexpr u32 stun_share_light = 0x2E4;
constexpr u32 stun_share_full = 0x2E8;
constexpr u32 drain_factor_light = 0x2EC;
constexpr u32 drain_factor_full = 0x2F0;
constexpr u32 alpha_light = 0x2F4;
constexpr u32 tilt_easing = 0x44C;
constexpr u32 nudge_threshold = 0x4B0;
constexpr u32 nudge_flick_window = 0x4B4;  // s32
constexpr u32 nudge_in_hitlag = 0x4B8;
constexpr u32 nudge_at_hitlag_end = 0x4BC;
constexpr u32 nudge_scale = 0x4C0;

// The tilt easing's constants in the unit's small read-only data.
constexpr u32 k_tilt_low = 0x804D8538;
constexpr u32 k_angle_wrap = 0x804D853C;
constexpr u32 k_frames_per_angle = 0x804D8540;
constexpr u32 k_tilt_high = 0x804D8544;
constexpr u32 k_tilt_offset = 0x804D8548;
constexpr u32 k_diff_high = 0x804D854C;
constexpr u32 k_tilt_period = 0x804D8550;
constexpr u32 k_diff_low = 0x804D8554;
constexpr u32 k_root_half = 0x804D8558;   // f64
constexpr u32 k_root_three = 0x804D8560;  // f64
constexpr u32 k_magnitude_cap = 0x804D8568;

// The unit's copy of the engine's joint header.
constexpr JointHeaderTexts kJointTexts{0x804D3AF8, 0x804D3B00, 0};
constexpr u32 kNullVectorText = 0x804D3B04;

constexpr u32 kGuardOn = 178;
constexpr u32 kGuard = 179;
constexpr u32 kGuardOff = 180;
constexpr u32 kGuardSetOff = 181;
constexpr u32 kGuardReflect = 182;
constexpr u32 kKeepGuardFlags = 0x20000000;
// Goes with the start frame passed to the state change when a raise turns into the reflecting
// guard. kKeepGuardFlags lacks the lowest set bit of this value.
constexpr u32 kKeepFrameFlags = 0x20000002;
constexpr u32 kUmvari = 14;
constexpr u32 kPartSwitchKind = 18;
constexpr u32 kRaiseEffect = 1047;
constexpr u32 kHoldEffect = 1048;
constexpr u32 kStunEffect = 1049;
constexpr u32 kReflectEffect = 1050;
constexpr u32 kRaiseSound = 110;
constexpr u32 kDropSound = 127;
constexpr u32 kReflectSound = 128;
constexpr u32 kBreakSound = 129;
constexpr u32 kPartSwitchSound = 190115;
constexpr u32 kShieldTiltAnimation = 38;
constexpr u32 kPushbackFreeHit = 10;
// Written into an input timing counter to spend the input. 254 is not below any window of up to
// 254 frames, so the same press or flick cannot pass the test again.
constexpr u8 kInputUsed = 254;
// Kept as the bits of the single-precision value, because a double literal 0.1 would be a slightly
// different number.
constexpr u32 kTenthBits = 0x3DCCCCCD;  // 0.1 as a single

u32 kind_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::kind); }
f64 field(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, fp + offset); }
void copy_common_f32(Cpu& cpu, u32 to, u32 offset) { store_f32(cpu, to, ft_common_f32(cpu, offset)); }
bool guard_held(Cpu& cpu, u32 fp) { return (rt::read32(cpu, fp + f::buttons) & kGuardHeld) != 0; }

// The input timing counter still inside the reflecting guard's window.
bool inside_reflect_window(Cpu& cpu, u32 fp) {
  // The byte widens to 0 to 255, so the signed comparison is exact. A counter equal to the window
  // is already too late.
  return i32(rt::read8(cpu, fp + f::trigger_push_frames)) < i32(ft_common_word(cpu, reflect_input_window));
}

template <u32 Self, u32 K = rt::kSoleSite>
void play_sfx(Cpu& cpu, u32 fp, u32 sound) {
  // K numbers the call site for functions that play more than one sound. The default stands for a
  // single site.
  call_from<Self, at::ft_PlaySFX, K>(cpu, {fp, sound, 127, 64});
}

// --- the shield's size, bubbles and effects, as the unit's functions carry them

// The shield's size: the kind's attribute, shrunk with the health and grown
// with the press depth (Umvari's never changes).
f64 shield_scale(Cpu& cpu, u32 fp) {
  // For example, health 30 of 60 gives q = 0.5. Light and full factors of 0.8 and 1.0 at depth 0.5
  // give 0.9, and a fixed share of 0.2 makes h = 0.8 * 0.45 + 0.2 = 0.56. An attribute of 10 then
  // gives a size of 5.6.
  if (kind_of(cpu, fp) == kUmvari) return field(cpu, fp, f::attr_shield_size);
  const f64 q = ppc::fdivs(field(cpu, fp, f::shield_health), ft_common_f32(cpu, ft_common_data::shield_health_init));
  const f64 light = ft_common_f32(cpu, size_factor_light);
  const f64 factor =
      ppc::fmadds(field(cpu, fp, f::shield_input), ppc::fsubs(ft_common_f32(cpu, size_factor_full), light), light);
  const f64 fixed = ft_common_f32(cpu, fixed_size_share);
  // The fixed share does not depend on health, so an empty shield still has that part of its full
  // size.
  const f64 h = ppc::fmadds(ppc::fsubs(1.0, fixed), ppc::fmuls(q, factor), fixed);
  return ppc::fmuls(h, field(cpu, fp, f::attr_shield_size));
}

// The engine's joint-scale setter, inline: the vector (s, s, s) stored from
// its last word down at `v`, then copied to the shield joint.
template <u32 Self>
void scale_shield_joint(Cpu& cpu, u32 fp, u32 v) {
  // The caller lends 12 bytes of its stack frame at v. The size is rounded to single once, so the
  // three components are identical.
  const f64 s = ppc::frsp(shield_scale(cpu, fp));
  store_f32(cpu, v + 8, s);
  store_f32(cpu, v + 4, s);
  store_f32(cpu, v, s);
  set_joint_vector3<Self, 0, 0>(cpu, kJointTexts, shield_joint(cpu, fp), tul_jobj::scale, v, 760, 761, kNullVectorText);
}

// An effect on a joint in the player's colour (r3 effect, r4 gobj, then the
// joint and the colour as variadic words).
template <u32 Self>
void spawn_in_player_colour(Cpu& cpu, u32 gobj, u32 fp, u32 effect, u32 joint) {
  // The player slot leads to a colour index and the index to a packed colour word. The colour has
  // to be ready before the spawn, which takes it as its last word.
  const u32 index = call_from<Self, at::Player_GetUnk45>(cpu, {rt::read8(cpu, fp + f::player_slot)});
  const u32 colour = packed_colour(cpu, at::Fighter_804D650C, index);
  // The spawn function is variadic, and on PowerPC a condition bit tells such a function whether
  // float registers carry arguments. None do here, so the bit is cleared right before the call.
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn>(cpu, {effect, gobj, joint, colour});
}

// The shield bubble on the shield bone, its descriptor at `desc`, with the
// shield-hit callback.
template <u32 Self>
void create_shield_bubble(Cpu& cpu, u32 gobj, u32 fp, u32 desc) {
  // The descriptor takes 0x14 bytes of the caller's frame: the bone index, a zero offset from the
  // bone, and 1.0 in the last word. The bubble's changing size comes from the joint's scale, not
  // from here.
  rt::write32(cpu, desc, shield_bone_index(cpu, fp));
  store_f32(cpu, desc + 0x10, 1.0);
  store_f32(cpu, desc + 0x0C, 0.0);
  store_f32(cpu, desc + 0x08, 0.0);
  store_f32(cpu, desc + 0x04, 0.0);
  // ftCo_80092E50 is passed as a guest address and gets control when the shield is hit.
  call_from<Self, at::ftColl_8007B1B8>(cpu, {gobj, desc, at::ftCo_80092E50});
  set_flag(cpu, fp, shield_in_use, true);
}

// The reflect bubble, its descriptor at `desc`: the health as its damage
// limit, the common size and factors.
template <u32 Self>
void create_reflect_bubble(Cpu& cpu, u32 gobj, u32 fp, u32 desc, u32 callback) {
  // This descriptor is longer than the shield bubble's: it runs to the byte at +0x20, so the
  // caller must leave at least 0x21 bytes at desc.
  rt::write32(cpu, desc, shield_bone_index(cpu, fp));
  // The damage limit is an integer taken from the health at this moment. Later health changes do
  // not reach it.
  rt::write32(cpu, desc + 0x04, u32(float_to_int<Self>(cpu, 0, field(cpu, fp, f::shield_health))));
  store_f32(cpu, desc + 0x10, 0.0);
  store_f32(cpu, desc + 0x0C, 0.0);
  store_f32(cpu, desc + 0x08, 0.0);
  copy_common_f32(cpu, desc + 0x14, reflect_size);
  copy_common_f32(cpu, desc + 0x18, reflect_factor_a);
  copy_common_f32(cpu, desc + 0x1C, reflect_factor_b);
  rt::write8(cpu, desc + 0x20, 1);
  call_from<Self, at::ftColl_CreateReflectHit>(cpu, {gobj, desc, callback});
}

// The trigger's press depth; below the dead zone, the previous frame's.
// Requoted: the stored value is divided out once more, as the per-frame
// update does.
f64 trigger_quotient(Cpu& cpu, u32 fp) {
  // Stretches the range from the dead zone to 1 over 0 to 1. With a dead zone of 0.3, a trigger of
  // 0.65 gives 0.35 / 0.7 = 0.5, full press gives 1, and a trigger below 0.3 gives a negative
  // number.
  const f64 z = ft_common_f32(cpu, ft_common_data::trigger_dead_zone);
  return ppc::fdivs(ppc::fsubs(field(cpu, fp, f::trigger), z), ppc::fsubs(1.0, z));
}
void store_press_depth(Cpu& cpu, u32 fp, bool requoted) {
  f64 p = trigger_quotient(cpu, fp);
  // Negative means inside the dead zone, and the previous depth stands in so that the shield does
  // not change size. A quotient of exactly zero is a real reading and is stored.
  if (fcmp_less(cpu.regs, p, 0.0))
    p = field(cpu, fp, previous_press_depth);
  else if (requoted)
    p = trigger_quotient(cpu, fp);
  store_f32(cpu, fp + f::shield_input, p);
}

// Both windows of the reflecting guard open from the start mark on.
void open_reflect_windows(Cpu& cpu, u32 fp) {
  // The mark lasts until the next window update. The attack window is emptied here because it is
  // earned anew by a precise guard during this one.
  set_flag(cpu, fp, reflect_start_mark, true);
  set_flag(cpu, fp, reflect_window_on, true);
  set_flag(cpu, fp, precise_window_on, true);
  rt::write32(cpu, fp + attack_window, 0);
  copy_common_f32(cpu, fp + reflect_left, reflect_frames);
  copy_common_f32(cpu, fp + precise_left, precise_frames);
}

// One frame of the reflect and precise-guard windows; the reflect window's
// end trades the reflect bubble for a shield bubble (descriptor at `desc`).
template <u32 Self>
void update_reflect_windows(Cpu& cpu, u32 gobj, u32 fp, u32 desc) {
  rt::Regs& r = cpu.regs;
  // Clears the mark on the first update after the windows opened, so it stands for the start of
  // the guard alone.
  if (flag(cpu, fp, reflect_start_mark)) set_flag(cpu, fp, reflect_start_mark, false);
  if (flag(cpu, fp, reflect_window_on)) {
    store_f32(cpu, fp + reflect_left, ppc::fsubs(field(cpu, fp, reflect_left), 1.0));
    // The reflect bubble's flag goes down and the shield bubble is made in the same step, so the
    // guard passes from one to the other without a frame between.
    if (fcmp_less(r, field(cpu, fp, reflect_left), 0.0)) {
      set_flag(cpu, fp, reflect_window_on, false);
      set_flag(cpu, fp, reflect_bubble_on, false);
      create_shield_bubble<Self>(cpu, gobj, fp, desc);
    }
  }
  // Runs on its own count beside the reflect window, so either may close first. Closing it changes
  // no bubble.
  if (flag(cpu, fp, precise_window_on)) {
    store_f32(cpu, fp + precise_left, ppc::fsubs(field(cpu, fp, precise_left), 1.0));
    if (fcmp_less(r, field(cpu, fp, precise_left), 0.0)) set_flag(cpu, fp, precise_window_on, false);
  }
}

// The shield display with pose weight x.
template <u32 Self, u32 K = rt::kSoleSite>
void show_shield(Cpu& cpu, u32 gobj, f64 x) {
  // The weight travels in f1: 0 is the start of the raise and 1 the fully raised shield.
  set_fpr(cpu.regs, 1, x);
  call_from<Self, at::ftCo_80091E78, K>(cpu, {gobj});
}

// The shield-state frame counter, one frame on.
void count_shield_frame(Cpu& cpu, u32 fp) {
  store_f32(cpu, fp + shield_frames, ppc::fadds(field(cpu, fp, shield_frames), 1.0));
}

// The held shield's entry for the common kinds, its bubble descriptor at `desc`.
template <u32 Self, u32 K = rt::kSoleSite>
void enter_held_shield(Cpu& cpu, u32 gobj, u32 fp, u32 desc) {
  // The state changes first, then the hold effect, the new bubble and the display at full weight
  // follow. The guard words are left alone, so the frame count, latch and minimum hold carry on
  // from the raise or the stun.
  sc::change_motion_state<Self, K>(cpu, gobj, kGuard, kKeepGuardFlags);
  spawn_in_player_colour<Self>(cpu, gobj, fp, kHoldEffect, shield_joint(cpu, fp));
  set_flag(cpu, fp, effect_attached, true);
  create_shield_bubble<Self>(cpu, gobj, fp, desc);
  show_shield<Self>(cpu, gobj, 1.0);
}

// The drop's state change and sound.
template <u32 Self, u32 K = rt::kSoleSite>
void enter_drop(Cpu& cpu, u32 gobj, u32 fp) {
  // Both the ported drop function and the inlined drops end up here, so a change to the drop's
  // state or sound belongs in this place.
  sc::change_motion_state<Self, K>(cpu, gobj, kGuardOff, 0);
  play_sfx<Self>(cpu, fp, kDropSound);
}

// The statistics of a shield let go: the slot, the sub-fighter bit and the
// health left.
template <u32 Self>
void record_release(Cpu& cpu, u32 fp) {
  // The health goes in f1, and the slot and sub-fighter bit in r3 and r4.
  set_fpr(cpu.regs, 1, field(cpu, fp, f::shield_health));
  call_from<Self, at::pl_8003E114>(cpu,
                                   {rt::read8(cpu, fp + f::player_slot), flag(cpu, fp, f::is_sub_fighter) ? 1u : 0u});
}

// The drop as the stun and the reflecting guard carry it inline.
template <u32 Self, u32 K = rt::kSoleSite>
void drop_shield(Cpu& cpu, u32 gobj, u32 fp) {
  // The release is recorded before the state changes, while the health is still that of the shield
  // being let go.
  record_release<Self>(cpu, fp);
  if (kind_of(cpu, fp) == kUmvari)
    call_from<Self, at::ftUv_Shield_8012C49C>(cpu, {gobj});
  else
    enter_drop<Self, K>(cpu, gobj, fp);
}

// The release test's two questions: let go by input (the latch set and the
// minimum hold run out exactly), and some bubble still up.
bool released_by_input(Cpu& cpu, u32 fp) {
  // The exact comparison with zero works because ftCo_800925A4 clamps the count there. A start of
  // 2.5 goes 1.5, 0.5, then -0.5, which is stored as 0.
  return rt::read32(cpu, fp + release_latch) != 0 && fcmp_equal(cpu.regs, field(cpu, fp, min_hold), 0.0);
}
bool any_bubble_up(Cpu& cpu, u32 fp) { return flag(cpu, fp, shield_bubble_on) || flag(cpu, fp, reflect_bubble_on); }
// The test for zero keeps the unsigned word from wrapping round to a huge window.
void count_attack_window_down(Cpu& cpu, u32 fp) {
  if (rt::read32(cpu, fp + attack_window) != 0)
    rt::write32(cpu, fp + attack_window, rt::read32(cpu, fp + attack_window) - 1);
}

// The raise's and the hold's release test: true when it dropped the shield.
template <u32 Self>
bool release_test(Cpu& cpu, u32 gobj) {
  // Updates the latch first, so a button let go on this very frame already counts. After a true
  // result the fighter is in another state and the caller must stop.
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, at::ftCo_80092BCC>(cpu, {gobj});
  if (released_by_input(cpu, fp)) {
    call_from<Self, at::ftCo_80092BE8, 0>(cpu, {gobj});
    return true;
  }
  // With neither bubble left the shield is dropped even while the button is held. Otherwise the
  // guard goes on and the attack window loses a frame.
  if (any_bubble_up(cpu, fp)) {
    count_attack_window_down(cpu, fp);
    return false;
  }
  call_from<Self, at::ftCo_80092BE8, 1>(cpu, {gobj});
  return true;
}

// --- the guard input tests and small setters --------------------------------

void ftCo_80091A2C(Cpu& cpu) { cpu.regs.gpr[3] = guard_held(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])) ? 1 : 0; }

// The reflecting guard for a fresh press inside its window, else the guard
// for a held button and some health left; true when one was entered.
template <u32 Self>
bool enter_guard(Cpu& cpu, u32 gobj) {
  // The fresh press is tried first, so a quick press gives the reflecting guard although the
  // button is also held. That way in asks nothing about the shield's health.
  const u32 fp = gobj_user_data(cpu, gobj);
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kGuardButtons) != 0 && inside_reflect_window(cpu, fp)) {
    call_from<Self, at::ftCo_800939B4>(cpu, {gobj});
    return true;
  }
  // The comparison with exactly zero fits the break, which stores 0.0 instead of leaving a
  // negative health.
  if (guard_held(cpu, fp) && !fcmp_equal(cpu.regs, field(cpu, fp, f::shield_health), 0.0)) {
    call_from<Self, at::ftCo_800923B4>(cpu, {gobj});
    return true;
  }
  return false;
}

void ftCo_80091A4C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = enter_guard<at::ftCo_80091A4C>(cpu, cpu.regs.gpr[3]) ? 1 : 0;
}

// Enters a guard like ftCo_80091A4C and keeps the value from r4 with it. The store has to follow
// the entry, because the start-up sets this counter to zero.
void ftCo_80091AD8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], value = cpu.regs.gpr[4];
  if (!enter_guard<at::ftCo_80091AD8>(cpu, gobj)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  rt::write32(cpu, gobj_user_data(cpu, gobj) + item_throw_counter, value);
  cpu.regs.gpr[3] = 1;
}

// The same store without an entry, for a fighter already in a shield state.
void ftCo_80091B90(Cpu& cpu) {
  rt::write32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + item_throw_counter, cpu.regs.gpr[4]);
}

// Opens the grab window of the raise. It has to run after the start-up, which sets the window to
// zero.
void ftCo_80091B9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const i32 frames = float_to_int<at::ftCo_80091B9C>(cpu, 0, ft_common_f32(cpu, raise_grab_frames));
  rt::write32(cpu, fp + raise_grab_window, u32(frames));
}

// --- the shield's tilt, pose, scale and transparency --------------------------

// Eases the tilt frame toward the stick's angle (the shorter way round the
// period) and the tilt weight toward its magnitude, in the guest's frame.
void ftCo_80091BC4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80091BC4;
  rt::Regs& r = cpu.regs;
  // The link register goes into the caller's frame and r31 into this one, as guest code lays them
  // out. Both are put back before returning.
  rt::write32(cpu, r.gpr[1] + 4, r.lr);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sp = r.gpr[1];
  rt::write32(cpu, sp + 20, r.gpr[31]);
  const u32 fp = r.gpr[3];
  r.gpr[31] = fp;
  auto k = [&cpu](u32 addr) { return sda2_f32(cpu, addr); };

  set_fpr(r, 1, field(cpu, fp, f::lstick_y));
  // Multiplying by the facing makes the angle relative to the fighter: a stick at -0.7 with facing
  // -1 counts as 0.7 forward.
  set_fpr(r, 2, ppc::fmuls(field(cpu, fp, f::lstick_x), field(cpu, fp, f::facing_dir)));
  call_from<self, at::lb_8000D008>(cpu);
  f64 a = r.fpr[1].ps0;
  // Angles below the low bound are moved up by the wrap, so that the conversion to frames gets one
  // rising range.
  if (fcmp_less(r, a, k(k_tilt_low))) a = ppc::fadds(a, k(k_angle_wrap));

  // The target frame is clamped at both ends, so rounding in the product cannot leave the
  // animation's range.
  f64 t = ppc::fmuls(k(k_frames_per_angle), a);
  if (fcmp_less(r, t, k(k_tilt_low))) t = k(k_tilt_low);
  if (fcmp_greater(r, t, k(k_tilt_high))) t = k(k_tilt_high);

  // The stored frame includes the offset. Taking it off puts the current frame on the same scale
  // as the target.
  const f64 current = ppc::fsubs(field(cpu, fp, tilt_frame), k(k_tilt_offset));
  f64 d = ppc::fsubs(t, current);
  // Picks the shorter way round. With a period of 360 and a high bound of 180, a target of 330
  // from a current 10 differs by 320, which becomes -40, so the tilt turns back through zero
  // instead of sweeping forward.
  if (fcmp_greater(r, d, k(k_diff_high)))
    d = ppc::fsubs(d, k(k_tilt_period));
  else if (fcmp_less(r, d, k(k_diff_low)))
    d = ppc::fadds(d, k(k_tilt_period));

  // Goes the easing's share of the way and wraps again. In that example an easing of 0.5 gives 10
  // - 20 = -10, which is stored as 350 plus the offset.
  f64 n = ppc::fmadds(d, ft_common_f32(cpu, tilt_easing), current);
  if (fcmp_greater(r, n, k(k_tilt_period)))
    n = ppc::fsubs(n, k(k_tilt_period));
  else if (fcmp_less(r, n, k(k_tilt_low)))
    n = ppc::fadds(n, k(k_tilt_period));
  store_f32(cpu, fp + tilt_frame, ppc::fadds(k(k_tilt_offset), n));

  const f64 x = field(cpu, fp, f::lstick_x), y = field(cpu, fp, f::lstick_y);
  f64 m = ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y));
  // The root is taken for values above the low bound, so a centred stick skips it. Going through
  // the stack slot rounds the result to single.
  if (fcmp_greater(r, m, k(k_tilt_low))) {
    store_f32(cpu, sp + 12, refine_sqrtf(m, 3, sda2_f64(cpu, k_root_half), sda2_f64(cpu, k_root_three)));
    m = f32_at(cpu, sp + 12);
  }
  // The cap keeps a diagonal stick, whose two components can add up to more, from weighing more
  // than the permitted maximum.
  if (fcmp_greater(r, m, k(k_magnitude_cap))) m = k(k_magnitude_cap);

  const u32 cd = ft_common_data_address(cpu);
  const f64 w = field(cpu, fp, tilt_weight);
  // Same easing as the frame. With 0.5 and a stick held at full, the weight goes 0, 0.5, 0.75 and
  // so closes in on 1 without a jump.
  store_f32(cpu, fp + tilt_weight, ppc::fmadds(f32_at(cpu, cd + tilt_easing), ppc::fsubs(m, w), w));
  // The registers leave as the guest function leaves them: r3 holds the ftCommonData address, and
  // lr and r31 have their old values back.
  r.gpr[3] = cd;
  r.lr = rt::read32(cpu, frame.caller_sp() + 4);
  r.gpr[31] = rt::read32(cpu, sp + 20);
}

// r3 is the fighter record here, not the gobj that most neighbouring functions take.
void ftCo_80091D58(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  scale_shield_joint<at::ftCo_80091D58>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1] + 0x18);
}

// The tilt pose blended in by the tilt weight, the part joints by x, the
// shield joint sized, and the effect's transparency from the press depth.
void ftCo_80091E78(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80091E78;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const f64 x = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = r.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  // With no bubble up nothing is done: no easing, no pose and no scale. Callers therefore have to
  // create a bubble before the first display.
  if (!flag(cpu, fp, reflect_bubble_on) && !flag(cpu, fp, shield_bubble_on)) return;
  call_from<self, at::ftCo_80091BC4>(cpu, {fp});
  // Follows the kind data to the pose record and through it to the joint data. It is a lambda so
  // that the chain is walked in the branches that need it.
  const auto pose_data = [&cpu, fp] {
    return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kind_pose_record)) + 8);
  };
  // With some tilt, the tilt animation is set to the eased frame and played onto its own joint
  // tree first. The later steps then mix that tree with the plain pose and apply it to the parts.
  if (!fcmp_equal(r, field(cpu, fp, tilt_weight), 0.0)) {
    const u32 tree = rt::read32(cpu, fp + f::anim_jobj_2);
    const u32 anim = call_from<self, at::ftData_80085E50>(cpu, {fp, kShieldTiltAnimation});
    call_from<self, at::ftAnim_8006F4C8>(cpu, {fp, 1, anim});
    set_fpr(r, 1, field(cpu, fp, tilt_frame));
    call_from<self, at::ftAnim_80070710>(cpu, {tree});
    call_from<self, at::ftAnim_8006FB88>(cpu, {fp, 1, rt::read32(cpu, rt::read32(cpu, fp + f::model_desc) + 8)});
    call_from<self, at::TUL_JObjAnimAll>(cpu, {tree});
    // Plain pose by 1 - w and tilt by w: a weight of 0.25 keeps three quarters of the plain pose.
    // At full weight there is nothing to mix, and the step is left out.
    if (fcmp_less(r, field(cpu, fp, tilt_weight), 1.0)) {
      const f64 w = field(cpu, fp, tilt_weight);
      set_fpr(r, 1, ppc::fsubs(1.0, w));
      set_fpr(r, 2, w);
      call_from<self, at::ftAnim_80070108>(cpu, {fp, 1, pose_data()});
    }
    // During the raise the parts move from the animation toward the shield pose by x. From 1 on,
    // the pose is applied outright.
    if (fcmp_less(r, x, 1.0)) {
      set_fpr(r, 1, x);
      set_fpr(r, 2, ppc::fsubs(1.0, x));
      call_from<self, at::ftAnim_8006FE9C>(cpu, {fp, 1});
    } else {
      call_from<self, at::ftAnim_8006FF74>(cpu, {fp, 1});
    }
  } else if (fcmp_less(r, x, 1.0)) {
    // Without tilt the plain pose is used directly, with the same split by x.
    set_fpr(r, 1, x);
    set_fpr(r, 2, ppc::fsubs(1.0, x));
    call_from<self, at::ftAnim_80070010>(cpu, {fp, 1, pose_data()});
  } else {
    call_from<self, at::ftAnim_8006FA58>(cpu, {fp, 1, pose_data()});
  }
  // The scale follows the pose steps, so nothing that they write to the joints can replace it.
  scale_shield_joint<self>(cpu, fp, sp + 0x24);
  // This kind keeps no adjustable transparency here, just as its size does not follow the health.
  if (kind_of(cpu, fp) == kUmvari) return;
  const f64 b = ft_common_f32(cpu, alpha_light);
  // The light value is the floor and the press depth fills the rest up to 255. With a floor of 155
  // and depth 0.5, 50 is added and the result is 205, so a light shield is fainter than a full
  // one.
  const i32 i = float_to_int<self>(cpu, 0, ppc::fmuls(field(cpu, fp, f::shield_input), ppc::fsubs(255.0, b)));
  const f64 v = ppc::fadds(b, int_to_float<self>(cpu, 0, u32(i), true));
  // Converted back to an integer and cut to a byte, which is the range that the effect's
  // transparency takes.
  const u32 alpha = u32(float_to_int<self>(cpu, 1, v)) & 0xFF;
  call_from<self, at::efLib_SetParamAlpha>(cpu, {gobj, alpha});
}

// --- the shield effect, start-up, entries and the per-frame update -----------

void ftCo_80092158(Cpu& cpu) {
  // Takes the effect in r4 and the joint in r5. They are read before the frame and the calls,
  // which reuse those registers.
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], effect = r.gpr[4], joint = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  spawn_in_player_colour<at::ftCo_80092158>(cpu, gobj, gobj_user_data(cpu, gobj), effect, joint);
}

// The shield's start-up: its effect, the guard words, the first press depth,
// the joint back at the bone, the first display and the raise sound.
void ftCo_800921DC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800921DC;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = shield_joint(cpu, fp);
  call_from<self, at::ftCo_80092158>(cpu, {gobj, kRaiseEffect, joint});
  set_flag(cpu, fp, effect_attached, true);
  // The latch starts clear and the minimum hold full, so a shield raised by a short tap still
  // stays up for the minimum time.
  rt::write32(cpu, fp + release_latch, 0);
  store_f32(cpu, fp + shield_frames, 0.0);
  copy_common_f32(cpu, fp + min_hold, min_hold_frames);
  store_f32(cpu, fp + tilt_frame, 10.0);
  store_f32(cpu, fp + tilt_weight, 0.0);
  // Has to be zero before the next line: if the trigger is inside its dead zone there, this value
  // becomes the first depth.
  store_f32(cpu, fp + previous_press_depth, 0.0);
  store_press_depth(cpu, fp, false);
  // Both counters start at zero. Whoever wants them running must store them after this function.
  rt::write32(cpu, fp + raise_grab_window, 0);
  rt::write32(cpu, fp + item_throw_counter, 0);
  // A zero translation puts the joint right on its parent bone, undoing any shift left on it.
  const u32 v = sp + 0x18;
  store_f32(cpu, v + 8, 0.0);
  store_f32(cpu, v + 4, 0.0);
  store_f32(cpu, v, 0.0);
  set_joint_vector3<self, 0, 0>(cpu, kJointTexts, joint, tul_jobj::translate, v, 916, 917, kNullVectorText);
  // Weight zero shows the first frame of the raise. The animation callback then brings the weight
  // up frame by frame.
  show_shield<self>(cpu, gobj, 0.0);
  play_sfx<self>(cpu, fp, kRaiseSound);
}

// A guard entry by kind: the common one (with the part switch and sound for
// kind 18) or Umvari's own.
template <u32 Self, u32 Common, u32 Umvari>
void guard_entry_by_kind(Cpu& cpu) {
  // The two common calls carry different site numbers because they are separate places in the
  // guest function. Kind 18 switches its part after the entry, so the switch is made in the new
  // state.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind = kind_of(cpu, fp);
  if (kind == kPartSwitchKind) {
    call_from<Self, Common, 0>(cpu, {gobj});
    call_from<Self, at::ftParts_80074B0C>(cpu, {gobj, 1, 1});
    play_sfx<Self>(cpu, fp, kPartSwitchSound);
  } else if (kind == kUmvari) {
    call_from<Self, Umvari>(cpu, {gobj});
  } else {
    call_from<Self, Common, 1>(cpu, {gobj});
  }
}

// The shield bubble on its own, for use after the state has already changed.
void ftCo_80092450(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  create_shield_bubble<at::ftCo_80092450>(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.gpr[1] + 0x10);
}

// Enters the ordinary raise. It closes both reflect windows, because flags left from an earlier
// reflecting guard would otherwise still count for this one.
void ftCo_800924C0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800924C0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kGuardOn, kKeepGuardFlags);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  set_flag(cpu, fp, reflect_start_mark, false);
  set_flag(cpu, fp, reflect_window_on, false);
  set_flag(cpu, fp, precise_window_on, false);
  rt::write32(cpu, fp + attack_window, 0);
  store_f32(cpu, fp + reflect_left, 0.0);
  store_f32(cpu, fp + precise_left, 0.0);
  // The bubble comes before the start-up, whose first display does nothing while no bubble flag is
  // set.
  create_shield_bubble<self>(cpu, gobj, fp, cpu.regs.gpr[1] + 0x14);
  call_from<self, at::ftCo_800921DC>(cpu, {gobj});
}

// Press depth, health drain and the break; r3 = 1 when the shield broke.
void ftCo_800925A4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800925A4;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Without a shield bubble nothing drains and the minimum hold does not count down.
  if (!flag(cpu, fp, shield_bubble_on)) {
    r.gpr[3] = 0;
    return;
  }
  // The old depth is saved as a raw word before the new one overwrites it, so it can stand in when
  // the trigger is in its dead zone.
  rt::write32(cpu, fp + previous_press_depth, rt::read32(cpu, fp + f::shield_input));
  store_press_depth(cpu, fp, true);
  // The drain also follows the press depth. With factors of 0.5 light and 1.5 full, depth 0.5
  // gives 1.0, so a drain of 0.3 takes a health of 50 to 49.7.
  const f64 light = ft_common_f32(cpu, drain_factor_light);
  const f64 factor =
      ppc::fmadds(field(cpu, fp, f::shield_input), ppc::fsubs(ft_common_f32(cpu, drain_factor_full), light), light);
  store_f32(cpu, fp + f::shield_health,
            ppc::fsubs(field(cpu, fp, f::shield_health), ppc::fmuls(ft_common_f32(cpu, drain_per_frame), factor)));
  // The shield breaks below zero, not at it: a health of exactly 0 lasts one more frame. The
  // health and flags are put in order before the break function takes the fighter over.
  if (fcmp_less(r, field(cpu, fp, f::shield_health), 0.0)) {
    store_f32(cpu, fp + f::shield_health, 0.0);
    set_flag(cpu, fp, shield_in_use, false);
    set_flag(cpu, fp, shield_bubble_on, false);
    call_from<self, at::pl_8003E0E8>(cpu,
                                     {rt::read8(cpu, fp + f::player_slot), flag(cpu, fp, f::is_sub_fighter) ? 1u : 0u});
    call_from<self, at::ftCo_80098B20>(cpu, {gobj});
    play_sfx<self>(cpu, fp, kBreakSound);
    // Tells the caller that the fighter has left the shield state, so it must not touch the shield
    // any more.
    r.gpr[3] = 1;
    return;
  }
  // Counted in whole frames and clamped to zero, which the release test's exact comparison depends
  // on.
  if (fcmp_greater(r, field(cpu, fp, min_hold), 0.0)) {
    store_f32(cpu, fp + min_hold, ppc::fsubs(field(cpu, fp, min_hold), 1.0));
    if (fcmp_less(r, field(cpu, fp, min_hold), 0.0)) store_f32(cpu, fp + min_hold, 0.0);
  }
  r.gpr[3] = 0;
}

// --- raise, hold and drop -----------------------------------------------------

void ftCo_GuardOn_Anim(Cpu& cpu) {
  // Raises the shield over anim_frames_37 frames. For a length of 8, frame 4 shows weight 0.5, and
  // reaching 8 goes over to the held shield.
  constexpr u32 self = at::ftCo_GuardOn_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  count_shield_frame(cpu, fp);
  // A break has already moved the fighter to another state, so neither the hold nor the display
  // may follow.
  if (call_from<self, at::ftCo_800925A4>(cpu, {gobj}) != 0) return;
  if (fcmp_greater_or_equal(cpu.regs, field(cpu, fp, shield_frames), field(cpu, fp, f::anim_frames_37))) {
    call_from<self, at::ftCo_800928CC>(cpu, {gobj});
    return;
  }
  show_shield<self>(cpu, gobj, ppc::fdivs(field(cpu, fp, shield_frames), field(cpu, fp, f::anim_frames_37)));
}

void ftCo_GuardOn_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_GuardOn_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // Release comes before the actions, so a shield being dropped on this frame does not start one.
  if (release_test<self>(cpu, gobj)) return;
  // The checks run in this order until one accepts. The turn into the reflecting guard stands
  // first, ahead of the dodges, the grab and the jump.
  sc::first_of<self, at::ftCo_80093694, at::ftCo_8009515C, at::ftCo_8009980C, at::ftCo_8009917C, at::ftCo_800D8B9C,
               c::ftCo_Catch_CheckInput, at::ftCo_800CB024, at::ftCo_8009A080>(cpu, gobj);
}

// Kind 14's own function, or the common one.
template <u32 Self, u32 Umvari, u32 Common>
void umvari_or_common(Cpu& cpu) {
  // Both targets get the gobj alone. This serves the step from raise to hold and the turn from
  // raise to reflecting guard.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (kind_of(cpu, gobj_user_data(cpu, gobj)) == kUmvari)
    call_from<Self, Umvari>(cpu, {gobj});
  else
    call_from<Self, Common>(cpu, {gobj});
}

// The common held shield as a function of its own. The raise reaches it through ftCo_800928CC once
// its frames are up.
void ftCo_80092908(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  enter_held_shield<at::ftCo_80092908>(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.gpr[1] + 0x18);
}

void ftCo_Guard_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Guard_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  count_shield_frame(cpu, gobj_user_data(cpu, gobj));
  // Nothing is shown after a break. Otherwise the display stays at full weight and just follows
  // tilt, size and press depth.
  if (call_from<self, at::ftCo_800925A4>(cpu, {gobj}) == 0) show_shield<self>(cpu, gobj, 1.0);
}

void ftCo_Guard_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Guard_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (release_test<self>(cpu, gobj)) return;
  // The same kind of list as in the raise, without the reflecting guard, which has to be started
  // while the shield is still going up.
  sc::first_of<self, at::ftCo_8009515C, at::ftCo_8009980C, at::ftCo_8009917C, c::ftCo_Catch_CheckInput,
               at::ftCo_800CB024, at::ftCo_8009A080>(cpu, gobj);
}

// Can set the latch but does not clear it: one frame with the button up is remembered for the rest
// of the guard.
void ftCo_80092BCC(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (!guard_held(cpu, fp)) rt::write32(cpu, fp + release_latch, 1);
}

// Records the release first and then drops by kind. The stun and the reflecting guard do the same
// through drop_shield, without these calls.
void ftCo_80092BE8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80092BE8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  record_release<self>(cpu, fp);
  if (kind_of(cpu, fp) == kUmvari)
    call_from<self, at::ftUv_Shield_8012C49C>(cpu, {gobj});
  else
    call_from<self, at::ftCo_80092C54>(cpu, {gobj});
}

void ftCo_80092C54(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  enter_drop<at::ftCo_80092C54>(cpu, gobj, gobj_user_data(cpu, gobj));
}

void ftCo_GuardOff_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_GuardOff_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  count_shield_frame(cpu, gobj_user_data(cpu, gobj));
  // When the drop's animation is over the fighter goes to ft_8008A2BC.
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

// The drop offers attacks only in the window a precise guard opened; the
// dodge in place and the jump always.
void ftCo_GuardOff_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_GuardOff_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The window is read here and not counted down, so what was left of it at the release serves for
  // the drop. The order of the checks is their priority: specials first, then the grab, strong
  // attacks, tilts and the jab.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + attack_window) != 0 &&
      sc::first_of<self, c::ftCo_SpecialS_CheckInput, c::ftCo_Attack100_CheckInput, c::ftCo_800D6824, c::ftCo_800D68C0,
                   c::ftCo_Catch_CheckInput, c::ftCo_AttackS4_CheckInput, c::ftCo_AttackHi4_CheckInput,
                   c::ftCo_AttackLw4_CheckInput, c::ftCo_AttackS3_CheckInput, c::ftCo_AttackHi3_CheckInput,
                   c::ftCo_AttackLw3_CheckInput, c::ftCo_Attack1_CheckInput>(cpu, gobj))
    return;
  sc::first_of<self, at::ftCo_8009980C, at::ftCo_800CB024>(cpu, gobj);
}

// --- shield stun ---------------------------------------------------------------

void ftCo_80092E50(Cpu& cpu) {
  // Shield-hit callback. It reads the element of the hit, enters the stun by kind, and tells it
  // whether to leave out the pushback.
  constexpr u32 self = at::ftCo_80092E50;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const bool no_pushback = rt::read32(cpu, fp + f::shield_hit_element) == kPushbackFreeHit;
  if (kind_of(cpu, fp) == kUmvari)
    call_from<self, at::ftUv_Shield_8012C600>(cpu, {gobj, no_pushback ? 1u : 0u});
  else
    call_from<self, at::ftCo_80092F2C>(cpu, {gobj, no_pushback ? 1u : 0u});
  // Runs after the stun has been entered, so it acts on a fighter already in its new state.
  if (no_pushback) call_from<self, at::ftCo_800C36DC>(cpu, {gobj});
}

// Stun frames for a hit of n damage at press depth x.
template <u32 Self>
f64 stun_length(Cpu& cpu, i32 n, f64 x) {
  // A deeper press moves the share taken off the damage from its light to its full value. With
  // shares of 0.2 and 0.6, depth 0.5 gives 0.4, so 10 damage counts as 6. At 0.5 frames per damage
  // and a base of 2 that is 5 frames.
  const f64 light = ft_common_f32(cpu, stun_share_light);
  const f64 share = ppc::fmadds(x, ppc::fsubs(ft_common_f32(cpu, stun_share_full), light), light);
  const f64 damage = ppc::frsp(int_to_float<Self>(cpu, 0, u32(n), true));
  const f64 t = ppc::fmuls(damage, ppc::fsubs(1.0, share));
  return ppc::fmadds(ft_common_f32(cpu, stun_per_damage), t, ft_common_f32(cpu, stun_base));
}

// Damage in r3 and depth in f1; the result replaces the depth in f1.
void ftCo_80092ED8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const i32 n = i32(r.gpr[3]);
  const f64 x = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  set_fpr(r, 1, stun_length<at::ftCo_80092ED8>(cpu, n, x));
}

// Into the stun: the hitlag callbacks, the stun effect unless the guard was
// precise, the animation retimed to the stun length, the pushback, a new
// bubble and the joint sized.
void ftCo_80092F2C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80092F2C;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], no_pushback = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 sp = r.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kGuardSetOff, 0);
  // The callbacks are set after the state change, so that it cannot drop them. The first allows
  // nudges during hitlag, the second a last one when hitlag ends.
  rt::write32(cpu, fp + f::cb_update_post, at::ftCo_80093240);
  // Spends a flick made before the hit, so the first nudge in hitlag needs a new one.
  rt::write8(cpu, fp + f::lstick_x_push_frames, kInputUsed);
  rt::write32(cpu, fp + f::cb_hitlag_end, at::ftCo_800932DC);
  // During the precise window the stun effect is left out, while the stun itself goes on as usual.
  if (!flag(cpu, fp, precise_window_on)) {
    spawn_in_player_colour<self>(cpu, gobj, fp, kStunEffect, shield_joint(cpu, fp));
    set_flag(cpu, fp, effect_attached, true);
  }
  const f64 stun =
      stun_length<self>(cpu, i32(rt::read32(cpu, fp + f::shield_hit_lag_damage)), field(cpu, fp, f::shield_input));
  call_from<self, at::lbGetJObjEndFrame>(cpu, {gobj_object(cpu, gobj)});
  const f64 end = r.fpr[1].ps0;
  // The rate makes the animation last as long as the stun. An end frame of 19.9 and a stun of 10
  // give 20 / 10 = 2.0 per frame, and the added tenth carries it just past its last frame.
  set_fpr(r, 1, ppc::fdivs(ppc::fadds(ppc::single_to_double(kTenthBits), end), stun));
  call_from<self, at::ftAnim_SetAnimRate>(cpu, {gobj});
  if (no_pushback == 0) {
    // Longer stun pushes further. With 0.1 per frame, a stun of 10 gives 1.0, which a factor of
    // 0.6 turns into 0.6. A precise guard skips that factor, and the cap then applies to both.
    f64 v = ppc::fmuls(stun, ft_common_f32(cpu, pushback_per_frame));
    if (!flag(cpu, fp, precise_window_on)) v = ppc::fmuls(v, ft_common_f32(cpu, pushback_factor));
    if (fcmp_less(r, ft_common_f32(cpu, pushback_cap), v)) v = ft_common_f32(cpu, pushback_cap);
    // A negative hit side pushes toward +x. Zero and positive sides push toward -x.
    store_f32(cpu, fp + f::ground_vel, fcmp_less(r, field(cpu, fp, f::shield_hit_side), 0.0) ? v : ppc::fneg(v));
  }
  // The state change is followed by a new bubble, so the fighter stays shielded through the stun.
  // The joint is sized at once instead of waiting for the next animation step.
  create_shield_bubble<self>(cpu, gobj, fp, sp + 0x38);
  scale_shield_joint<self>(cpu, fp, sp + 0x2C);
}

// The stick nudge along the floor: during hitlag it needs a fresh flick and
// uses it up; at the end of hitlag a held stick is enough.
template <bool DuringHitlag>
void nudge_along_floor(Cpu& cpu) {
  // Shifts a grounded fighter directly by changing its position; the velocity is not touched.
  // Every test that fails leaves without a change.
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  if (DuringHitlag && !flag(cpu, fp, in_hitlag)) return;
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) return;
  const f64 x = field(cpu, fp, f::lstick_x);
  const f64 magnitude = fcmp_less(r, x, 0.0) ? ppc::fneg(x) : x;
  // The threshold itself is enough, in either direction.
  if (!fcmp_less_or_equal(r, ft_common_f32(cpu, nudge_threshold), magnitude)) return;
  if (DuringHitlag &&
      !(i32(rt::read8(cpu, fp + f::lstick_x_push_frames)) < i32(ft_common_word(cpu, nudge_flick_window))))
    return;
  const f64 per_stick = ft_common_f32(cpu, DuringHitlag ? nudge_in_hitlag : nudge_at_hitlag_end);
  // The distance keeps the stick's sign, so a larger push moves further and a push to the left
  // gives a negative distance.
  const f64 d = ppc::fmuls(ft_common_f32(cpu, nudge_scale), ppc::fmuls(field(cpu, fp, f::lstick_x), per_stick));
  const u32 normal = fp + f::coll_floor_normal;
  // Moves along the floor's tangent (ny, -nx). On a flat floor with normal (0, 1) that is purely
  // sideways. For a normal of (-0.6, 0.8) and a distance of 1 the fighter moves by (0.8, 0.6), up
  // the slope.
  store_f32(cpu, fp + f::cur_pos, ppc::fmadds(f32_at(cpu, normal + 4), d, field(cpu, fp, f::cur_pos)));
  store_f32(cpu, fp + f::cur_pos + 4, ppc::fmadds(ppc::fneg(f32_at(cpu, normal)), d, field(cpu, fp, f::cur_pos + 4)));
  // Each flick gives one nudge during hitlag. Without this the same flick would move the fighter
  // again on every frame inside the window.
  if (DuringHitlag) rt::write8(cpu, fp + f::lstick_x_push_frames, kInputUsed);
}

// The stun's end leads back to the held shield, or to the drop when the
// input was let go at any time since the shield went up.
void ftCo_GuardSetOff_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_GuardSetOff_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The reflect and precise windows keep running down during the stun, because a guard that was
  // hit may still have them open.
  call_from<self, at::ftCo_80093BC0>(cpu, {gobj});
  if (!sc::animation_ended<self>(cpu, gobj)) {
    // Until the animation ends the joint is just sized. Health is not drained and the tilt is not
    // eased here.
    scale_shield_joint<self>(cpu, fp, sp + 0x48);
    return;
  }
  // The latch alone decides here and the minimum hold is not asked. The site numbers 0 and 1 keep
  // the two state changes of this function apart.
  if (rt::read32(cpu, fp + release_latch) != 0)
    drop_shield<self, 0>(cpu, gobj, fp);
  else if (kind_of(cpu, fp) == kUmvari)
    call_from<self, at::ftUv_Shield_8012C1D4>(cpu, {gobj});
  else
    enter_held_shield<self, 1>(cpu, gobj, fp, sp + 0x30);
}

// During hitlag, while the nudges move the fighter by hand, a different floor collision is used
// than in the rest of the stun.
void ftCo_GuardSetOff_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_GuardSetOff_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (flag(cpu, gobj_user_data(cpu, gobj), in_hitlag))
    call_from<self, c::ft_80084104>(cpu, {gobj});
  else
    call_from<self, at::ft_800845B4>(cpu, {gobj});
}

// --- the reflecting guard and the precise guard ------------------------------

void ftCo_80093694(Cpu& cpu) {
  // Turns a raise into the reflecting guard. The raise must be young enough and the guard button
  // freshly pressed with its timing counter inside the window. r3 = 1 means that the state has
  // changed.
  constexpr u32 self = at::ftCo_80093694;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The window is an integer and the frame counter a float, so the window is converted before the
  // two are compared.
  const f64 window = ppc::frsp(int_to_float<self>(cpu, 0, ft_common_word(cpu, reflect_input_window), true));
  if (!fcmp_less(r, field(cpu, fp, shield_frames), window) ||
      (rt::read32(cpu, fp + f::buttons_pressed) & kGuardButtons) == 0 || !inside_reflect_window(cpu, fp)) {
    r.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_80093850>(cpu, {gobj});
  r.gpr[3] = 1;
}

// Makes a reflect bubble with a callback chosen by the caller in r4, whereas the entries below
// pass ftCo_80093790.
void ftCo_8009370C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  create_reflect_bubble<at::ftCo_8009370C>(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.gpr[1] + 0x14,
                                           cpu.regs.gpr[4]);
}

// Something was sent back: the attached effects make way for the
// reflection's effect and sound.
void ftCo_80093790(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80093790;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The attached effects are removed before the new one is spawned. The other way round, the
  // reflection's own effect would go with them.
  call_from<self, at::ftCommon_8007DB24>(cpu, {gobj});
  spawn_in_player_colour<self>(cpu, gobj, fp, kReflectEffect, shield_joint(cpu, fp));
  set_flag(cpu, fp, effect_attached, true);
  play_sfx<self>(cpu, fp, kReflectSound);
}

// From a raise: the animation goes on at its frame, the shield bubble is
// given up for the reflect bubble.
void ftCo_8009388C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009388C;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The current animation frame is passed on, so the raise does not start over. The shield frame
  // count is kept as well, since the start-up is not called here.
  sc::change_motion_state<self>(cpu, gobj, kGuardReflect, kKeepFrameFlags, field(cpu, fp, f::anim_frame));
  // Spends the press, so the same one cannot open the windows a second time.
  rt::write8(cpu, fp + f::trigger_push_frames, kInputUsed);
  set_flag(cpu, fp, shield_in_use, false);
  // With this flag down ftCo_800925A4 returns at once, so no health drains until the shield bubble
  // is back.
  set_flag(cpu, fp, shield_bubble_on, false);
  open_reflect_windows(cpu, fp);
  create_reflect_bubble<self>(cpu, gobj, fp, cpu.regs.gpr[1] + 0x14, at::ftCo_80093790);
}

// From outside the shield: both bubbles, both windows, then the start-up.
void ftCo_80093A50(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80093A50;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kGuardReflect, kKeepGuardFlags);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write8(cpu, fp + f::trigger_push_frames, kInputUsed);
  open_reflect_windows(cpu, fp);
  // The two descriptors lie apart in the frame: the first ends at 0x1C and the second starts at
  // 0x20. The bubbles and windows are set up before the start-up, whose first display needs a
  // bubble.
  create_shield_bubble<self>(cpu, gobj, fp, sp + 0x08);
  create_reflect_bubble<self>(cpu, gobj, fp, sp + 0x20, at::ftCo_80093790);
  call_from<self, at::ftCo_800921DC>(cpu, {gobj});
}

// One frame of the windows as a function of its own, which the stun calls to keep them running.
void ftCo_80093BC0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  update_reflect_windows<at::ftCo_80093BC0>(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.gpr[1] + 0x14);
}

void ftCo_GuardReflect_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_GuardReflect_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The windows go first, so when the reflect window ends on this frame the shield bubble is back
  // before the drain below looks for it.
  update_reflect_windows<self>(cpu, gobj, fp, cpu.regs.gpr[1] + 0x24);
  count_shield_frame(cpu, fp);
  if (call_from<self, at::ftCo_800925A4>(cpu, {gobj}) != 0) return;
  if (!fcmp_greater_or_equal(cpu.regs, field(cpu, fp, shield_frames), field(cpu, fp, f::anim_frames_37))) {
    // Same rise of the weight as in the ordinary raise. The frame count may already stand above
    // zero when this state was entered from one.
    show_shield<self, 1>(cpu, gobj, ppc::fdivs(field(cpu, fp, shield_frames), field(cpu, fp, f::anim_frames_37)));
    return;
  }
  if (kind_of(cpu, fp) == kUmvari) {
    call_from<self, at::ftUv_Shield_8012C1D4>(cpu, {gobj});
    return;
  }
  // Goes over to the held shield: state, hold effect, new bubble, then full display. The bubble
  // has to stand before the display, which would otherwise do nothing.
  sc::change_motion_state<self>(cpu, gobj, kGuard, kKeepGuardFlags);
  call_from<self, at::ftCo_80092158>(cpu, {gobj, kHoldEffect, shield_joint(cpu, fp)});
  set_flag(cpu, fp, effect_attached, true);
  call_from<self, at::ftCo_80092450>(cpu, {gobj});
  show_shield<self, 0>(cpu, gobj, 1.0);
}

// The release test with the drop inline, then the actions out of the shield
// (no precise-guard test here).
void ftCo_GuardReflect_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_GuardReflect_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The latch is set inline here and read again just below, so letting go on this frame counts at
  // once.
  if (!guard_held(cpu, fp)) rt::write32(cpu, fp + release_latch, 1);
  bool drop = released_by_input(cpu, fp);
  // The attack window loses a frame when the guard goes on. A release by input leaves it as it
  // was, ready for the drop.
  if (!drop) {
    if (any_bubble_up(cpu, fp))
      count_attack_window_down(cpu, fp);
    else
      drop = true;
  }
  if (drop) {
    // The release is recorded inside drop_shield, which then picks the drop by kind. No action may
    // be tried after it.
    drop_shield<self>(cpu, gobj, fp);
    return;
  }
  sc::first_of<self, at::ftCo_8009515C, at::ftCo_8009980C, at::ftCo_8009917C, at::ftCo_800D8B9C,
               c::ftCo_Catch_CheckInput, at::ftCo_800CB024, at::ftCo_8009A080>(cpu, gobj);
}

// The shield's world position into the caller's vector; f1 its size.
void ftCo_80094098(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], vector = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftCo_80094098, at::lb_8000B1CC>(cpu, {shield_joint(cpu, fp), 0, vector});
  // The size goes into f1 after the position call, because that call is free to use the float
  // registers.
  set_fpr(r, 1, shield_scale(cpu, fp));
}

// A precise guard: the minimum hold is over and the drop may attack.
void ftCo_80094138(Cpu& cpu) {
  // r3 is the fighter record itself, not the gobj. With the minimum hold at zero, a latch already
  // set lets the next release test drop the shield at once.
  const u32 fp = cpu.regs.gpr[3];
  rt::write32(cpu, fp + attack_window, ft_common_word(cpu, precise_attack_frames));
  store_f32(cpu, fp + min_hold, 0.0);
}

// The return kind names the register that carries the result: r3 for the tests, f1 for the stun
// length and the shield size. The callbacks passed by address, such as the shield hit and the
// nudges, need rows here too.
constexpr game::Port kPorts[] = {
    {at::ftCo_80091A2C, ftCo_80091A2C, rt::return_kind::r3},
    {at::ftCo_80091A4C, ftCo_80091A4C, rt::return_kind::r3},
    {at::ftCo_80091AD8, ftCo_80091AD8, rt::return_kind::r3},
    {at::ftCo_80091B90, ftCo_80091B90, rt::return_kind::none},
    {at::ftCo_80091B9C, ftCo_80091B9C, rt::return_kind::none},
    {at::ftCo_80091BC4, ftCo_80091BC4, rt::return_kind::none},
    {at::ftCo_80091D58, ftCo_80091D58, rt::return_kind::none},
    {at::ftCo_80091E78, ftCo_80091E78, rt::return_kind::none},
    {at::ftCo_80092158, ftCo_80092158, rt::return_kind::none},
    {at::ftCo_800921DC, ftCo_800921DC, rt::return_kind::none},
    {at::ftCo_800923B4, guard_entry_by_kind<at::ftCo_800923B4, at::ftCo_800924C0, at::ftUv_Init_8012BECC>,
     rt::return_kind::none},
    {at::ftCo_80092450, ftCo_80092450, rt::return_kind::none},
    {at::ftCo_800924C0, ftCo_800924C0, rt::return_kind::none},
    {at::ftCo_800925A4, ftCo_800925A4, rt::return_kind::r3},
    {at::ftCo_GuardOn_Anim, ftCo_GuardOn_Anim, rt::return_kind::none},
    {at::ftCo_GuardOn_IASA, ftCo_GuardOn_IASA, rt::return_kind::none},
    {at::ftCo_GuardOn_Phys,
     sc::forward_each<at::ftCo_GuardOn_Phys, c::ft_80084F3C, c::ftColl_8007AEE0, at::ftColl_8007AEF8>,
     rt::return_kind::none},
    {at::ftCo_GuardOn_Coll, sc::forward<at::ftCo_GuardOn_Coll, at::ft_800845B4>, rt::return_kind::none},
    {at::ftCo_800928CC, umvari_or_common<at::ftCo_800928CC, at::ftUv_Shield_8012C1D4, at::ftCo_80092908>,
     rt::return_kind::none},
    {at::ftCo_80092908, ftCo_80092908, rt::return_kind::none},
    {at::ftCo_Guard_Anim, ftCo_Guard_Anim, rt::return_kind::none},
    {at::ftCo_Guard_IASA, ftCo_Guard_IASA, rt::return_kind::none},
    {at::ftCo_Guard_Phys,
     sc::forward_each<at::ftCo_Guard_Phys, c::ft_80084F3C, c::ftColl_8007AEE0, at::ftColl_8007AEF8>,
     rt::return_kind::none},
    {at::ftCo_Guard_Coll, sc::forward<at::ftCo_Guard_Coll, at::ft_800845B4>, rt::return_kind::none},
    {at::ftCo_80092BCC, ftCo_80092BCC, rt::return_kind::none},
    {at::ftCo_80092BE8, ftCo_80092BE8, rt::return_kind::none},
    {at::ftCo_80092C54, ftCo_80092C54, rt::return_kind::none},
    {at::ftCo_GuardOff_Anim, ftCo_GuardOff_Anim, rt::return_kind::none},
    {at::ftCo_GuardOff_IASA, ftCo_GuardOff_IASA, rt::return_kind::none},
    {at::ftCo_GuardOff_Phys, sc::forward<at::ftCo_GuardOff_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_GuardOff_Coll, sc::forward<at::ftCo_GuardOff_Coll, at::ft_800845B4>, rt::return_kind::none},
    {at::ftCo_80092E50, ftCo_80092E50, rt::return_kind::none},
    {at::ftCo_80092ED8, ftCo_80092ED8, rt::return_kind::f1},
    {at::ftCo_80092F2C, ftCo_80092F2C, rt::return_kind::none},
    {at::ftCo_80093240, nudge_along_floor<true>, rt::return_kind::none},
    {at::ftCo_800932DC, nudge_along_floor<false>, rt::return_kind::none},
    {at::ftCo_GuardSetOff_Anim, ftCo_GuardSetOff_Anim, rt::return_kind::none},
    {at::ftCo_GuardSetOff_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_GuardSetOff_Phys, sc::forward_each<at::ftCo_GuardSetOff_Phys, c::ft_80084F3C, c::ftColl_8007AEE0>,
     rt::return_kind::none},
    {at::ftCo_GuardSetOff_Coll, ftCo_GuardSetOff_Coll, rt::return_kind::none},
    {at::ftCo_80093694, ftCo_80093694, rt::return_kind::r3},
    {at::ftCo_8009370C, ftCo_8009370C, rt::return_kind::none},
    {at::ftCo_80093790, ftCo_80093790, rt::return_kind::none},
    {at::ftCo_80093850, umvari_or_common<at::ftCo_80093850, at::ftUv_Shield_8012C850, at::ftCo_8009388C>,
     rt::return_kind::none},
    {at::ftCo_8009388C, ftCo_8009388C, rt::return_kind::none},
    {at::ftCo_800939B4, guard_entry_by_kind<at::ftCo_800939B4, at::ftCo_80093A50, at::ftUv_Shield_8012C914>,
     rt::return_kind::none},
    {at::ftCo_80093A50, ftCo_80093A50, rt::return_kind::none},
    {at::ftCo_80093BC0, ftCo_80093BC0, rt::return_kind::none},
    {at::ftCo_GuardReflect_Anim, ftCo_GuardReflect_Anim, rt::return_kind::none},
    {at::ftCo_GuardReflect_IASA, ftCo_GuardReflect_IASA, rt::return_kind::none},
    {at::ftCo_GuardReflect_Phys,
     sc::forward_each<at::ftCo_GuardReflect_Phys, c::ft_80084F3C, c::ftColl_8007AEE0, at::ftColl_8007AEF8>,
     rt::return_kind::none},
    {at::ftCo_GuardReflect_Coll, sc::forward<at::ftCo_GuardReflect_Coll, at::ft_800845B4>, rt::return_kind::none},
    {at::ftCo_80094098, ftCo_80094098, rt::return_kind::f1},
    {at::ftCo_80094138, ftCo_80094138, rt::return_kind::none},
};
// Checks at build time that the addresses ascend, so a row put in the wrong place is caught before
// anything runs.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Guard
