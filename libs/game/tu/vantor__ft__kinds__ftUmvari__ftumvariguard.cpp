// Umvari's own guard: the shield as a hurt capsule on the shield bone while
// the guard is held or hit, the shield's material frame from its strength,
// the push of a hit on the shield, the reflecting guard, and the steps the
// common dodges take back into and out of the shield.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/shield_joint.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvariguard {
namespace {

namespace at {
// Entry points in ascending order, matching kPorts at the end of the unit.
constexpr u32 ftUv_Init_8012BDA0 = 0x8012BDA0;
constexpr u32 ftUv_Init_8012BE3C = 0x8012BE3C;
constexpr u32 ftUv_Init_8012BECC = 0x8012BECC;
constexpr u32 ftUv_GuardOn_0_Anim = 0x8012C030;
constexpr u32 ftUv_GuardOn_0_IASA = 0x8012C114;
constexpr u32 ftUv_GuardOn_0_Phys = 0x8012C194;
constexpr u32 ftUv_GuardOn_0_Coll = 0x8012C1B4;
constexpr u32 ftUv_Shield_8012C1D4 = 0x8012C1D4;
constexpr u32 ftUv_GuardHold_Anim = 0x8012C2F4;
constexpr u32 ftUv_GuardHold_IASA = 0x8012C3EC;
constexpr u32 ftUv_GuardHold_Phys = 0x8012C45C;
constexpr u32 ftUv_GuardHold_Coll = 0x8012C47C;
constexpr u32 ftUv_Shield_8012C49C = 0x8012C49C;
constexpr u32 ftUv_GuardOff_Anim = 0x8012C54C;
constexpr u32 ftUv_GuardOff_IASA = 0x8012C59C;
constexpr u32 ftUv_GuardOff_Phys = 0x8012C5C0;
constexpr u32 ftUv_GuardOff_Coll = 0x8012C5E0;
constexpr u32 ftUv_Shield_8012C600 = 0x8012C600;
constexpr u32 ftUv_GuardDamage_Anim = 0x8012C7A4;
constexpr u32 ftUv_GuardDamage_IASA = 0x8012C80C;
constexpr u32 ftUv_GuardDamage_Phys = 0x8012C810;
constexpr u32 ftUv_GuardDamage_Coll = 0x8012C830;
constexpr u32 ftUv_Shield_8012C850 = 0x8012C850;
constexpr u32 ftUv_Shield_8012C914 = 0x8012C914;
constexpr u32 ftUv_Shield_8012CACC = 0x8012CACC;
constexpr u32 ftUv_GuardOn_1_Anim = 0x8012CAD0;
constexpr u32 ftUv_GuardOn_1_IASA = 0x8012CBBC;
constexpr u32 ftUv_GuardOn_1_Phys = 0x8012CBDC;
constexpr u32 ftUv_GuardOn_1_Coll = 0x8012CBFC;
constexpr u32 ftUv_Shield_8012CC1C = 0x8012CC1C;

constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftAnim_8006FA58 = 0x8006FA58;
constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_HurtboxInit = 0x8007B5AC;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_80091D58 = 0x80091D58;
constexpr u32 ftCo_80092450 = 0x80092450;
constexpr u32 ftCo_800925A4 = 0x800925A4;
constexpr u32 ftCo_800928CC = 0x800928CC;
constexpr u32 ftCo_80092BCC = 0x80092BCC;
constexpr u32 ftCo_80092BE8 = 0x80092BE8;
constexpr u32 ftCo_80093240 = 0x80093240;
constexpr u32 ftCo_800932DC = 0x800932DC;
constexpr u32 ftCo_80093694 = 0x80093694;
constexpr u32 ftCo_8009370C = 0x8009370C;
constexpr u32 ftCo_80093BC0 = 0x80093BC0;
constexpr u32 ftCo_8009515C = 0x8009515C;
constexpr u32 ftCo_8009917C = 0x8009917C;
constexpr u32 ftCo_8009A080 = 0x8009A080;
// The shield frame hook of the kind's main unit. Its body is in an unnamed namespace there, so it
// is called by address.
constexpr u32 ftUv_Init_8012B8A4 = 0x8012B8A4;

// Shared physics, collision and input callbacks that the forwarders in kPorts hand over to. The
// hit state uses the GuardSetOff pair and the GuardOn_1 state the GuardReflect set.
constexpr u32 ftCo_GuardOn_Phys = 0x80092870;
constexpr u32 ftCo_GuardOn_Coll = 0x800928AC;
constexpr u32 ftCo_Guard_Phys = 0x80092B70;
constexpr u32 ftCo_Guard_Coll = 0x80092BAC;
constexpr u32 ftCo_GuardOff_Phys = 0x80092E10;
constexpr u32 ftCo_GuardOff_Coll = 0x80092E30;
constexpr u32 ftCo_GuardSetOff_Phys = 0x80093628;
constexpr u32 ftCo_GuardSetOff_Coll = 0x8009365C;
constexpr u32 ftCo_GuardReflect_IASA = 0x80093EC0;
constexpr u32 ftCo_GuardReflect_Phys = 0x8009403C;
constexpr u32 ftCo_GuardReflect_Coll = 0x80094078;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;

// The unit's copy of the engine's joint header.
constexpr JointHeaderTexts kJointTexts{0x804D3E58, 0x804D3E60, 0};
constexpr u32 kNullVectorText = 0x804D3E64;
// Three floats, 12 bytes in all, which shield_capsule copies word by word.
constexpr u32 kShieldEnd = 0x803B75C0;  // ftUv_Unk1_803B75C0, both ends of the shield capsule

// Motion state numbers, counting up from 341: the held guard is 342, the release 343, the hit 344
// and the reflect 345. Inserting a name in the middle would shift the later ones.
enum : u32 { kGuardOn = 341, kGuardHold, kGuardOff, kGuardDamage, kGuardReflect };

// Per-state words of the guard states.
constexpr u32 shield_frames = 0x2340;       // f32
// Cleared when a shield starts. Once it is non-zero the held guard stops holding, and a finished
// hit goes to ftCo_80092BE8 instead of back to the held guard.
constexpr u32 release_latch = 0x234C;       // u32
constexpr u32 min_hold = 0x2350;            // f32
// This timer and the next are loaded from the common data each time a reflect starts, by
// start_reflect_timers.
constexpr u32 reflect_left = 0x2354;        // f32
constexpr u32 precise_left = 0x2358;        // f32
constexpr u32 item_throw_counter = 0x2360;  // u32
constexpr u32 x2364 = 0x2364;               // u32

// ftCommonData fields.
constexpr u32 min_hold_frames = 0x268, push_scale = 0x28C, push_base = 0x290, push_factor = 0x294;
constexpr u32 reflect_frames = 0x2A4, precise_frames = 0x2B4;

constexpr u32 kEffectBone = 4, kDropEffect = 1231, kRaiseSound = 110;
// States given to ftColl_8007B0C0 for the hurt capsules: off when the shield body goes, normal
// while a shield is being raised, shield once the capsule on the shield bone is built.
constexpr u32 kHurtOff = 0, kHurtNormal = 1, kHurtShield = 2;
constexpr u8 kHitLagByte = 254;
constexpr u32 kAnimRecordWord = 0x108;  // a record whose word +8 the held guard hands on
// Each flag is a byte offset in the fighter with a mask, so hold_bit is the top bit of the byte at
// 0x221B.
constexpr FlagBit shield_active{0x221A, 0x01};
constexpr FlagBit hold_bit{0x221B, 0x80};
constexpr FlagBit reflect_hold_bit{0x2218, 0x10};
constexpr FlagBit x221E_08{0x221E, 0x08};
constexpr u32 reflect_flags = 0x221C;
constexpr u8 kReflectBits[] = {0x10, 0x40, 0x20};
// The same bit as the last entry of kReflectBits. While a reflect has it set, a hit on the shield
// leaves out the ftParts call.
constexpr u8 kNoParts = 0x20;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// The shield body off: bone 0's flag back, every capsule off, the drop
// effect at bone 4 (a variadic call without float arguments).
template <u32 Self>
void shield_body_off(Cpu& cpu, u32 gobj, u32 fp) {
  // The last argument 0 undoes the 1 that the held guard and the hit state pass for the same part.
  call_from<Self, at::ftParts_80074B0C>(cpu, {gobj, 0, 0});
  call_from<Self, at::ftColl_8007B0C0>(cpu, {gobj, kHurtOff});
  const u32 joint = ft_part_joint<Self>(cpu, fp, kEffectBone);
  // A variadic PowerPC callee looks at a condition register bit to learn whether float registers
  // hold arguments. It is cleared after the joint lookup so that nothing comes between it and the
  // call.
  clear_float_args_flag(cpu);
  call_from<Self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, 4, kDropEffect, joint, fp + 0x1CC});
}

// Every capsule in shield state, and capsule 0 rebuilt on the shield bone
// from the description at `desc` in the caller's frame.
template <u32 Self>
void shield_capsule(Cpu& cpu, u32 gobj, u32 fp, u32 desc) {
  // The description takes 40 bytes: the bone at 0, two words of 1, one end at 0x0C, the other at
  // 0x18 and a float at 0x24. Callers must keep that much of their frame free from desc on.
  call_from<Self, at::ftColl_8007B0C0>(cpu, {gobj, kHurtShield});
  rt::write32(cpu, desc, shield_bone_index(cpu, fp));
  rt::write32(cpu, desc + 0x04, 1);
  rt::write32(cpu, desc + 0x08, 1);
  // The end at 0x18 is filled from the game's data and then copied to 0x0C. With both ends at one
  // point the capsule has no length and acts as a ball around the bone. Copying whole words keeps
  // the floats bit for bit.
  for (u32 w = 0; w < 12; w += 4) rt::write32(cpu, desc + 0x18 + w, rt::read32(cpu, kShieldEnd + w));
  for (u32 w = 0; w < 12; w += 4) rt::write32(cpu, desc + 0x0C + w, rt::read32(cpu, desc + 0x18 + w));
  store_f32(cpu, desc + 0x24, 1.0);
  // The hurtbox array is passed without an offset, which selects capsule 0.
  call_from<Self, at::ftColl_HurtboxInit>(cpu, {fp, fp + f::hurtboxes, desc});
}

// Shared by the plain guard start and the reflect that starts from scratch. The reflect entered
// from a running guard does not call it, so there the frame count and the release latch carry on.
template <u32 Self>
void shield_start_values(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::ftColl_8007B0C0>(cpu, {gobj, kHurtNormal});
  rt::write32(cpu, fp + release_latch, 0);
  store_f32(cpu, fp + shield_frames, 0.0);
  store_f32(cpu, fp + min_hold, ft_common_f32(cpu, min_hold_frames));
  rt::write32(cpu, fp + x2364, 0);
  rt::write32(cpu, fp + item_throw_counter, 0);
}

// The shield joint's translation cleared, through the zero vector at v.
template <u32 Self>
void place_shield_joint(Cpu& cpu, u32 fp, u32 v) {
  // The vector is built in guest memory because the joint helper takes an address. The caller must
  // give 12 free bytes of its own frame at v.
  store_f32(cpu, v + 8, 0.0);
  store_f32(cpu, v + 4, 0.0);
  store_f32(cpu, v, 0.0);
  set_joint_vector3<Self, 0, 0>(cpu, kJointTexts, shield_joint(cpu, fp), tul_jobj::translate, v, 916, 917,
                                kNullVectorText);
}

// The first call takes the object and sets the material frame from the shield's strength; the
// second takes the fighter data.
template <u32 Self>
void show_shield(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::ftUv_Init_8012B8A4>(cpu, {gobj});
  call_from<Self, at::ftCo_80091D58>(cpu, {fp});
}

template <u32 Self>
void play_raise_sound(Cpu& cpu, u32 fp) {
  call_from<Self, at::ft_PlaySFX>(cpu, {fp, kRaiseSound, 127, 64});
}

// Adds one per animation callback in the start, reflect, held and release states. The hit state
// does not count, so shield_frames stands still during a hit.
void count_frame(Cpu& cpu, u32 fp) {
  store_f32(cpu, fp + shield_frames, ppc::fadds(f32_at(cpu, fp + shield_frames), 1.0));
}

// Sets the three bits one at a time and keeps the others in the byte: from 0x00 it goes to 0x10,
// 0x50 and then 0x70.
void open_reflect(Cpu& cpu, u32 fp) {
  for (const u8 bit : kReflectBits) rt::write8(cpu, fp + reflect_flags, u8(rt::read8(cpu, fp + reflect_flags) | bit));
}

// Loads both timers, then passes the address of ftUv_Shield_8012CACC, which kPorts binds to an
// empty body, so that callback does nothing when called.
template <u32 Self>
void start_reflect_timers(Cpu& cpu, u32 gobj, u32 fp) {
  store_f32(cpu, fp + reflect_left, ft_common_f32(cpu, reflect_frames));
  store_f32(cpu, fp + precise_left, ft_common_f32(cpu, precise_frames));
  call_from<Self, at::ftCo_8009370C>(cpu, {gobj, at::ftUv_Shield_8012CACC});
}

// --- Steps the dodges call ---

void ftUv_Init_8012BDA0(Cpu& cpu, u32 gobj) {
  // The description lies at 0x20 and ends at 0x48, inside the frame of 88 (0x58) bytes. The motion
  // state is left alone, since the dodge owns it.
  rt::Frame frame = rt::frame_enter(cpu, 88);
  shield_capsule<at::ftUv_Init_8012BDA0>(cpu, gobj, fp_of(cpu, gobj), cpu.regs.gpr[1] + 0x20);
}

// Counterpart of ftUv_Init_8012BDA0: it takes the shield body away and likewise leaves the motion
// state as it is.
void ftUv_Init_8012BE3C(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  shield_body_off<at::ftUv_Init_8012BE3C>(cpu, gobj, fp_of(cpu, gobj));
}

// --- Guard start ---

void ftUv_Init_8012BECC(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftUv_Init_8012BECC;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = fp_of(cpu, gobj);
  // The state changes first, and the shield is set up on top of it. The fighter's capsules stay
  // normal here; they go to shield state only when the held guard builds its capsule.
  sc::change_motion_state<self>(cpu, gobj, kGuardOn, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<self, at::ftCo_80092450>(cpu, {gobj});
  shield_start_values<self>(cpu, gobj, fp);
  // The zero vector takes 0x0C to 0x17 of this frame.
  place_shield_joint<self>(cpu, fp, cpu.regs.gpr[1] + 0x0C);
  show_shield<self>(cpu, gobj, fp);
  play_raise_sound<self>(cpu, fp);
}

// The start and reflect states: the frame counted, the release noted; on a
// break the shield body goes, else the shield's frame follows its strength
// until the animation ends in the held guard.
template <u32 Self, bool Reflect>
void raising_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The reflect version has this extra step before the shared ones, the same call that the hit
  // state makes first.
  if constexpr (Reflect) call_from<Self, at::ftCo_80093BC0>(cpu, {gobj});
  count_frame(cpu, fp);
  call_from<Self, at::ftCo_80092BCC>(cpu, {gobj});
  // A non-zero result is a broken shield. The function leaves at once, so neither the material
  // frame nor the change to the held guard is applied after the break.
  if (call_from<Self, at::ftCo_800925A4>(cpu, {gobj}) != 0) {
    shield_body_off<Self>(cpu, gobj, fp);
    return;
  }
  // While frames remain the state stays and only the shield's picture is updated. The change to
  // the held guard comes on the callback that finds none left.
  if (call_from<Self, c::ftAnim_IsFramesRemaining>(cpu, {gobj}) != 0)
    call_from<Self, at::ftUv_Init_8012B8A4>(cpu, {gobj});
  else
    call_from<Self, at::ftCo_800928CC>(cpu, {gobj});
}

// The checks go to first_of in the order listed in kPorts, so their order there matters. The start
// state has the held guard's list with ftCo_80093694 put in front.
template <u32 Self, u32... Checks>
void guard_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  sc::first_of<Self, Checks...>(cpu, cpu.regs.gpr[3]);
}

// --- Guard held ---

void ftUv_Shield_8012C1D4(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftUv_Shield_8012C1D4;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = fp_of(cpu, gobj);
  // The start values are not reset here, so the frame count and the latch carry over from the
  // raising state, or from before a hit.
  sc::change_motion_state<self>(cpu, gobj, kGuardHold, 0);
  call_from<self, at::ftAnim_8006FA58>(cpu, {fp, 1, rt::read32(cpu, rt::read32(cpu, fp + kAnimRecordWord) + 8)});
  // Passes 1 for the part that shield_body_off later sets back with 0.
  call_from<self, at::ftParts_80074B0C>(cpu, {gobj, 0, 1});
  // Clears 16 bytes of locals at 0x24 to 0x33. The capsule description starts right above them at
  // 0x34 and ends at 0x5C, within the frame of 104 (0x68) bytes.
  for (u32 w = 0; w < 16; w += 4) rt::write32(cpu, sp + 0x24 + w, 0);
  rt::write8(cpu, sp + 0x24, 0);
  shield_capsule<self>(cpu, gobj, fp, sp + 0x34);
  call_from<self, at::ftCo_80092450>(cpu, {gobj});
  set_flag(cpu, fp, x221E_08, false);
  show_shield<self>(cpu, gobj, fp);
}

void ftUv_GuardHold_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftUv_GuardHold_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  count_frame(cpu, fp);
  // Notes a release, so it has to run before the latch is tested below. Moved after the test, a
  // release would take effect one callback later.
  call_from<self, at::ftCo_80092BCC>(cpu, {gobj});
  if (call_from<self, at::ftCo_800925A4>(cpu, {gobj}) != 0) {
    shield_body_off<self>(cpu, gobj, fp);
    return;
  }
  // Holding needs a clear latch and at least one of the two hold bits. A set latch ends the hold
  // even with hold_bit on, and a clear latch ends it too when both bits are off.
  if (rt::read32(cpu, fp + release_latch) == 0 && (flag(cpu, fp, hold_bit) || flag(cpu, fp, reflect_hold_bit)))
    call_from<self, at::ftUv_Init_8012B8A4>(cpu, {gobj});
  else
    call_from<self, at::ftCo_80092BE8>(cpu, {gobj});
}

// --- Guard release ---

void ftUv_Shield_8012C49C(Cpu& cpu, u32 gobj) {
  // Enters the release state first and then drops the shield body. A break in the raising or held
  // state uses the same shield_body_off but does not enter this state from here.
  constexpr u32 self = at::ftUv_Shield_8012C49C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  sc::change_motion_state<self>(cpu, gobj, kGuardOff, 0);
  shield_body_off<self>(cpu, gobj, fp_of(cpu, gobj));
}

// The release keeps counting shield frames and has no break test, as the shield body is already
// gone. When the animation has ended, ft_8008A2BC takes over.
void ftUv_GuardOff_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftUv_GuardOff_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  count_frame(cpu, fp_of(cpu, gobj));
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

// --- Guard hit ---

void ftUv_Shield_8012C600(Cpu& cpu, u32 gobj, u32 no_push) {
  // Takes a hit on the shield. A non-zero no_push keeps the ground velocity as it was, while the
  // rest of the setup runs either way.
  constexpr u32 self = at::ftUv_Shield_8012C600;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = fp_of(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kGuardDamage, 0);
  // Callbacks are stored as guest addresses, so they must name entry points in the game's address
  // space and not C++ functions.
  rt::write32(cpu, fp + f::cb_update_post, at::ftCo_80093240);
  rt::write8(cpu, fp + f::lstick_x_push_frames, kHitLagByte);
  rt::write32(cpu, fp + f::cb_hitlag_end, at::ftCo_800932DC);
  if ((rt::read8(cpu, fp + reflect_flags) & kNoParts) == 0) call_from<self, at::ftParts_80074B0C>(cpu, {gobj, 0, 1});
  // Locals at 0x28 to 0x37, directly below the capsule description at 0x38, which ends at 0x60 in
  // a frame of 120 (0x78) bytes.
  for (u32 w = 0; w < 16; w += 4) rt::write32(cpu, sp + 0x28 + w, 0);
  rt::write8(cpu, sp + 0x28, 0);
  shield_capsule<self>(cpu, gobj, fp, sp + 0x38);
  const f64 damage = ppc::frsp(int_to_float<self>(cpu, 0, rt::read32(cpu, fp + f::shield_hit_lag_damage), true));
  // A higher shield_input weakens the push. For example, damage 10 with input 0.4 gives strength
  // 6; with a scale of 0.5 and a base of 2, s is 5, and a factor of 1.5 makes the speed 7.5.
  const f64 strength = ppc::fmuls(damage, ppc::fsubs(1.0, f32_at(cpu, fp + f::shield_input)));
  // Scale times strength plus base with a single rounding at the end. A separate multiply and add
  // would round twice and could differ in the last bit.
  const f64 s = ppc::fmadds(ft_common_f32(cpu, push_scale), strength, ft_common_f32(cpu, push_base));
  if (no_push == 0) {
    store_f32(cpu, fp + f::ground_vel, ppc::fmuls(s, ft_common_f32(cpu, push_factor)));
    // The speed is read back after the store and then given its sign. A hit side below zero keeps
    // it positive, so 7.5 stays 7.5; zero or above turns it into -7.5.
    const f64 first = f32_at(cpu, fp + f::ground_vel);
    store_f32(cpu, fp + f::ground_vel, f32_at(cpu, fp + f::shield_hit_side) < 0.0 ? first : ppc::fneg(first));
  }
  call_from<self, at::ftCo_80092450>(cpu, {gobj});
  // Only the second half of show_shield is called here. This function does not ask for a new
  // material frame, which the held guard sets again when it is entered.
  call_from<self, at::ftCo_80091D58>(cpu, {fp});
}

// Waits for the hit animation to end and then picks the next state. It makes no break test of its
// own and does not update the shield's material frame.
void ftUv_GuardDamage_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftUv_GuardDamage_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<self, at::ftCo_80093BC0>(cpu, {gobj});
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // A release noted before or during the hit leads to ftCo_80092BE8; otherwise the guard is held
  // again through ftCo_800928CC.
  if (rt::read32(cpu, fp_of(cpu, gobj) + release_latch) != 0)
    call_from<self, at::ftCo_80092BE8>(cpu, {gobj});
  else
    call_from<self, at::ftCo_800928CC>(cpu, {gobj});
}

// --- Reflect ---

void ftUv_Shield_8012C850(Cpu& cpu, u32 gobj) {
  // Reflect entered from a guard that is already up. It resets neither the start values nor the
  // shield joint and plays no raise sound, unlike ftUv_Shield_8012C914.
  constexpr u32 self = at::ftUv_Shield_8012C850;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fp_of(cpu, gobj);
  // The current animation frame is read before the change and passed along, so the reflect state
  // is given the point the old animation had reached.
  sc::change_motion_state<self>(cpu, gobj, kGuardReflect, 0x10, f32_at(cpu, fp + f::anim_frame));
  rt::write8(cpu, fp + f::trigger_push_frames, kHitLagByte);
  // Both guard bits are cleared before the reflect bits are set. The reflect from scratch does not
  // touch these two.
  set_flag(cpu, fp, shield_active, false);
  set_flag(cpu, fp, hold_bit, false);
  open_reflect(cpu, fp);
  start_reflect_timers<self>(cpu, gobj, fp);
}

// Reflect that also raises the shield: the setup of ftUv_Init_8012BECC with the reflect bits and
// timers added, but without its call to ftCo_80092450.
void ftUv_Shield_8012C914(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftUv_Shield_8012C914;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = fp_of(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kGuardReflect, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write8(cpu, fp + f::trigger_push_frames, kHitLagByte);
  open_reflect(cpu, fp);
  start_reflect_timers<self>(cpu, gobj, fp);
  // Runs after the reflect setup and touches other words, so the two timers just loaded are kept.
  shield_start_values<self>(cpu, gobj, fp);
  place_shield_joint<self>(cpu, fp, cpu.regs.gpr[1] + 0x08);
  show_shield<self>(cpu, gobj, fp);
  play_raise_sound<self>(cpu, fp);
}

// Back to the held guard after a dodge while the shield input is held and
// the shield is not spent below zero.
u32 ftUv_Shield_8012CC1C(Cpu& cpu, u32 gobj) {
  // Returns 1 after it has sent the fighter to the held guard, and 0 with nothing changed, so the
  // caller can tell whether its own state is over.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = fp_of(cpu, gobj);
  // Tests the top bit of the button word.
  if ((rt::read32(cpu, fp + f::buttons) & 0x80000000u) == 0) return 0;
  // Exactly zero still passes. The negated form also turns away a value that is not a number,
  // which a plain test for less than zero would let through.
  if (!(f32_at(cpu, fp + f::shield_health) >= 0.0)) return 0;
  call_from<at::ftUv_Shield_8012CC1C, at::ftCo_800928CC>(cpu, {gobj});
  return 1;
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// Port entry for callbacks that do nothing but pass on to a shared one, so they need no body in
// this unit.
template <u32 Self, u32 Target>
constexpr Port forwarder{Self, sc::forward<Self, Target>, rk::none};

// Raising and reflecting share raising_anim under different addresses. The hit state's input
// callback is an empty port, so no input check runs from it. Only the last entry returns a value,
// in r3.
constexpr Port kPorts[] = {
    {at::ftUv_Init_8012BDA0, be::r3<ftUv_Init_8012BDA0>, rk::none},
    {at::ftUv_Init_8012BE3C, be::r3<ftUv_Init_8012BE3C>, rk::none},
    {at::ftUv_Init_8012BECC, be::r3<ftUv_Init_8012BECC>, rk::none},
    {at::ftUv_GuardOn_0_Anim, raising_anim<at::ftUv_GuardOn_0_Anim, false>, rk::none},
    {at::ftUv_GuardOn_0_IASA,
     guard_iasa<at::ftUv_GuardOn_0_IASA, at::ftCo_80093694, at::ftCo_8009515C, c::ftCo_80099794, at::ftCo_8009917C,
                c::ftCo_Catch_CheckInput, at::ftCo_8009A080>,
     rk::none},
    forwarder<at::ftUv_GuardOn_0_Phys, at::ftCo_GuardOn_Phys>,
    forwarder<at::ftUv_GuardOn_0_Coll, at::ftCo_GuardOn_Coll>,
    {at::ftUv_Shield_8012C1D4, be::r3<ftUv_Shield_8012C1D4>, rk::none},
    {at::ftUv_GuardHold_Anim, ftUv_GuardHold_Anim, rk::none},
    {at::ftUv_GuardHold_IASA,
     guard_iasa<at::ftUv_GuardHold_IASA, at::ftCo_8009515C, c::ftCo_80099794, at::ftCo_8009917C,
                c::ftCo_Catch_CheckInput, at::ftCo_8009A080>,
     rk::none},
    forwarder<at::ftUv_GuardHold_Phys, at::ftCo_Guard_Phys>,
    forwarder<at::ftUv_GuardHold_Coll, at::ftCo_Guard_Coll>,
    {at::ftUv_Shield_8012C49C, be::r3<ftUv_Shield_8012C49C>, rk::none},
    {at::ftUv_GuardOff_Anim, ftUv_GuardOff_Anim, rk::none},
    forwarder<at::ftUv_GuardOff_IASA, c::ftCo_80099794>,
    forwarder<at::ftUv_GuardOff_Phys, at::ftCo_GuardOff_Phys>,
    forwarder<at::ftUv_GuardOff_Coll, at::ftCo_GuardOff_Coll>,
    {at::ftUv_Shield_8012C600, be::r3_r4<ftUv_Shield_8012C600>, rk::none},
    {at::ftUv_GuardDamage_Anim, ftUv_GuardDamage_Anim, rk::none},
    {at::ftUv_GuardDamage_IASA, rt::empty_port, rk::none},
    forwarder<at::ftUv_GuardDamage_Phys, at::ftCo_GuardSetOff_Phys>,
    forwarder<at::ftUv_GuardDamage_Coll, at::ftCo_GuardSetOff_Coll>,
    {at::ftUv_Shield_8012C850, be::r3<ftUv_Shield_8012C850>, rk::none},
    {at::ftUv_Shield_8012C914, be::r3<ftUv_Shield_8012C914>, rk::none},
    {at::ftUv_Shield_8012CACC, rt::empty_port, rk::none},
    {at::ftUv_GuardOn_1_Anim, raising_anim<at::ftUv_GuardOn_1_Anim, true>, rk::none},
    forwarder<at::ftUv_GuardOn_1_IASA, at::ftCo_GuardReflect_IASA>,
    forwarder<at::ftUv_GuardOn_1_Phys, at::ftCo_GuardReflect_Phys>,
    forwarder<at::ftUv_GuardOn_1_Coll, at::ftCo_GuardReflect_Coll>,
    {at::ftUv_Shield_8012CC1C, be::r3_to_r3<ftUv_Shield_8012CC1C>, rk::r3},
};
// The order is checked while compiling, so a new entry must be placed by its address and not next
// to related functions.
static_assert(ascending(kPorts));

}  // namespace

// Makes the table known to the running program. Until then the addresses passed between these
// functions do not lead to the bodies here.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvariguard
