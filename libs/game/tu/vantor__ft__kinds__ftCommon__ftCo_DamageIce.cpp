// The fighter frozen in a block of ice: freezing and re-freezing around a
// new launch, the block's spin, melting and mashing, its slide, bounces and
// shattering against the stage, and the burst out of the ice.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/square_root.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/wall_impact.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DamageIce {
namespace {

namespace at {
// A hit freezes the fighter through `ftCo_DamageIce_Init`, which stores an amount of ice, turns
// the launch into the block's own velocity and rebuilds its collision shape and hurtbox. From then
// on Anim melts the ice, Phys moves the block and Coll tests the stage. The ice ends in one of two
// ways: `ftCo_80091854` bursts it when the amount reaches zero, or `ftCo_DamageIce_Collide`
// shatters it on a fast impact. Hits in between only lower the amount, and the next Anim step
// notices. The state variables are valid only after the state change that owns them.
constexpr u32 ftCo_80090984 = 0x80090984;
constexpr u32 ftCo_800909D0 = 0x800909D0;
constexpr u32 ftCo_80090AC0 = 0x80090AC0;
constexpr u32 ftCo_DamageIce_OnHit = 0x80090B48;
constexpr u32 ftCo_DamageIce_Init = 0x80090B60;
constexpr u32 ftCo_DamageIce_HitWhileFrozen = 0x80091030;
constexpr u32 ftCo_DamageIce_OnHit2 = 0x80091274;
constexpr u32 ftCo_DamageIce_Anim = 0x800912A8;
constexpr u32 ftCo_DamageIce_IASA = 0x800913DC;
constexpr u32 ftCo_DamageIce_Phys = 0x800913E0;
constexpr u32 ftCo_DamageIce_Coll = 0x8009144C;
constexpr u32 ftCo_DamageIce_InAirUpdate = 0x800914A4;
constexpr u32 ftCo_DamageIce_Collide = 0x80091620;
constexpr u32 ftCo_80091854 = 0x80091854;
constexpr u32 ftCo_DamageIceJump_Anim = 0x80091988;
constexpr u32 ftCo_DamageIceJump_IASA = 0x800919D8;
constexpr u32 ftCo_DamageIceJump_Phys = 0x800919DC;
constexpr u32 ftCo_DamageIceJump_Coll = 0x800919FC;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_HurtboxInit = 0x8007B5AC;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_UnlockECB = 0x8007D5BC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007F824 = 0x8007F824;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800824A0 = 0x800824A0;
constexpr u32 ft_80082638 = 0x80082638;
constexpr u32 ft_80082888 = 0x80082888;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_800886D8 = 0x800886D8;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_8009750C = 0x8009750C;
constexpr u32 ftCo_80097D40 = 0x80097D40;
constexpr u32 ftCo_8009872C = 0x8009872C;
constexpr u32 ftCo_80098928 = 0x80098928;
constexpr u32 ftCo_8009E140 = 0x8009E140;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C5A98 = 0x800C5A98;
constexpr u32 ftCo_800DD168 = 0x800DD168;
constexpr u32 ftPv_SpecialN_800F1F1C = 0x800F1F1C;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXTranspose = 0x803422D0;
constexpr u32 PSMTXTrans = 0x80342634;
constexpr u32 TUL_MtxGetTranslate = 0x80379F6C;
constexpr u32 TUL_MkRotationMtx = 0x8037A120;
constexpr u32 TUL_MtxQuat = 0x8037A230;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 __assert = 0x80388220;

constexpr u32 ftCo_DamageIce_HurtboxOffset = 0x803B74B0;  // Vec3
constexpr u32 ftCo_803B74BC = 0x803B74BC;                 // Vec3, offset of the burst effect
constexpr u32 joint_header_file = 0x804D3AE8;
constexpr u32 joint_header_expression = 0x804D3AF0;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// State variables of the frozen state (325) and of the burst (326).
constexpr u32 last_contact = 0x2340;  // u8: 0 none, 1 -x wall, 2 +x wall, 3 ceiling
// The same address as `last_contact`: the frozen state keeps a byte here and the burst a float, so
// neither may be read in the other state.
constexpr u32 burst_timer = 0x2340;   // f32
constexpr u32 spin = 0x2344;          // f32, radians per frame
// Six floats, 0x18 bytes in all, with the sides starting at +8 and +0x10. `ftCo_800909D0` fills
// them and the stage collision calls take their address.
constexpr u32 ice_ecb = 0x2348;       // top y, bottom y, -x side (x, y), +x side (x, y)

// The ice is kept in the grab timer, which is why the shared grab routines can start it and let
// mashing lower it.
constexpr u32 remaining_ice = f::grab_mash_timer;
constexpr FlagBit frozen = f::life_flag_v;
constexpr FlagBit no_melting = f::controller_off;
constexpr u32 contact_flags = f::coll_data + coll_data::env_flags;
constexpr u32 ecb_top_y = f::coll_data + coll_data::ecb + coll_data::ecb_point::top + coll_data::ecb_point::y;
constexpr u32 ecb_plus_x = f::coll_data + coll_data::ecb + coll_data::ecb_point::right;
constexpr u32 ecb_minus_x = f::coll_data + coll_data::ecb + coll_data::ecb_point::left;
// The contact records at CollData +0x160 and +0x174 are the +x and -x walls.
constexpr u32 plus_x_wall_normal = f::coll_data + coll_data::left_wall + coll_data::contact::normal;
// The names are crossed on purpose: the record called right wall is the one met on the fighter's
// -x side, and the left wall record belongs to +x.
constexpr u32 minus_x_wall_normal = f::coll_data + coll_data::right_wall + coll_data::contact::normal;
constexpr u32 ceiling_normal = f::coll_data + coll_data::ceiling + coll_data::contact::normal;
// Separate bits, so one frame can report several contacts at once; `ftCo_DamageIce_InAirUpdate`
// picks one of them.
constexpr u32 kWallMinusX = 0x800, kWallPlusX = 0x20, kCeiling = 0x4000;

// FighterAttributes of the ice, from the fighter's own block.
constexpr u32 ice_radius = 0x25C;
constexpr u32 ice_joint_z = 0x260;
constexpr u32 ice_joint_y = 0x264;
constexpr u32 burst_speed_y = 0x268;
constexpr u32 burst_speed_per_stick = 0x26C;

constexpr u32 cd_gravity_factor = 0x77C;
constexpr u32 cd_shatter_speed = 0x780;
constexpr u32 cd_bounce_factor = 0x784;
constexpr u32 cd_spin_low = 0x788;
constexpr u32 cd_spin_high = 0x78C;
// Damage counts in two opposite ways: this factor sets the ice from the freezing hit, while
// `cd_ice_per_hit_damage` takes ice off for later hits.
constexpr u32 cd_ice_per_damage = 0x790;
constexpr u32 cd_melt = 0x794;
constexpr u32 cd_mash = 0x798;
constexpr u32 cd_ice_per_hit_damage = 0x79C;
constexpr u32 cd_effect_scale_divisor = 0x7A0;
constexpr u32 cd_burst_frames = 0x7A4;

constexpr u32 kFrozen = 325, kBurst = 326;
// The burst state is entered with `kFreezeFlags` too, so a change to it affects both states.
constexpr u32 kFreezeFlags = 0x40, kRefreezeFlags = 0x42;
constexpr u32 kIceBlockEffect = 1045, kBurstEffect = 1091;
constexpr u32 kFreezeSound = 290, kIceSound = 291;
constexpr u32 kIceHurtboxState = 2;
constexpr u32 kBlockPart = 2, kFacePart = 3;
constexpr u32 kElementOfRelease = 1;

// The engine header's joint checks, with the unit's texts.
template <u32 Self, u32 K>
void assert_joint(Cpu& cpu, u32 joint, u32 line) {
  // The line number is only handed to the guest's assertion routine. `K` keeps the call sites
  // within one function apart.
  if (joint == 0) call_from<Self, at::__assert, K>(cpu, {at::joint_header_file, line, at::joint_header_expression});
}

// The ice block effect's scale into `slot`: the scaled block radius over
// the common divisor.
void store_effect_scale(Cpu& cpu, u32 fp, u32 slot) {
  // With a scale of 1.2, a radius of 5 and a divisor of 3 the stored scale is 2.
  const f64 w = ppc::fmuls(f32_at(cpu, fp + f::scale), f32_at(cpu, fp + ice_radius));
  store_f32(cpu, slot, ppc::fdivs(w, ft_common_f32(cpu, cd_effect_scale_divisor)));
}

// The scale goes through guest memory because the spawn takes its address, so `scale_slot` has to
// lie in the caller's open stack frame.
template <u32 Self, u32 BoneK = rt::kSoleSite>
void spawn_ice_block(Cpu& cpu, u32 gobj, u32 fp, u32 scale_slot) {
  const u32 joint = ft_part_joint<Self, BoneK>(cpu, fp, kBlockPart);
  store_effect_scale(cpu, fp, scale_slot);
  // The spawn has a variable argument list; the cleared flag says that no float registers carry
  // arguments.
  clear_float_args_flag(cpu);
  call_from<Self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, 3, kIceBlockEffect, joint, scale_slot});
  set_flag(cpu, fp, f::state_effects_active, true);
}

// The freezing launch becomes the block's own motion.
void transfer_momentum(Cpu& cpu, u32 fp) {
  if (rt::read32(cpu, fp + f::ground_or_air) == 1) {
    // The launch replaces the fighter's own velocity instead of being added to it. The copy has to
    // come before the knockback is cleared, and the clearing keeps the same speed from acting
    // twice.
    copy_words(cpu, fp + f::self_vel, fp + f::kb_vel, 12);
    store_f32(cpu, fp + f::kb_vel + 8, 0.0);
    store_f32(cpu, fp + f::kb_vel + 4, 0.0);
    store_f32(cpu, fp + f::kb_vel, 0.0);
  } else {
    // On the ground both speeds are single values along the floor, so one float moves across.
    store_f32(cpu, fp + f::ground_vel, f32_at(cpu, fp + f::ground_kb_vel));
    store_f32(cpu, fp + f::ground_kb_vel, 0.0);
  }
}

// Picks a spin between the two limits by linear interpolation: with limits of 0.1 and 0.3, a
// random value of 0.5 gives 0.2. Only an airborne block turns by it, in `ftCo_DamageIce_Anim`.
template <u32 Self>
void start_spin(Cpu& cpu, u32 fp) {
  call_from<Self, at::TUL_Randf>(cpu);
  const f64 r = cpu.regs.fpr[1].ps0;
  const f64 range = ppc::fsubs(ft_common_f32(cpu, cd_spin_high), ft_common_f32(cpu, cd_spin_low));
  store_f32(cpu, fp + spin, ppc::fmadds(range, r, ft_common_f32(cpu, cd_spin_low)));
}

// The body becomes one sphere around the block's bone: the offset copied to
// `offset_copy`, the descriptor built at `desc`.
template <u32 Self, u32 BoneK>
void make_ice_hurtbox(Cpu& cpu, u32 gobj, u32 fp, u32 offset_copy, u32 desc) {
  call_from<Self, at::ftColl_8007B0C0>(cpu, {gobj, kIceHurtboxState});
  copy_words(cpu, offset_copy, at::ftCo_DamageIce_HurtboxOffset, 12);
  // The descriptor takes 0x28 bytes: the bone, two words, two offsets and the radius. The callers'
  // stack slots are laid out for exactly this size.
  rt::write32(cpu, desc, call_from<Self, part_joint_calls::ftParts_GetBoneIndex, BoneK>(cpu, {fp, kBlockPart}));
  rt::write32(cpu, desc + 4, 1);
  rt::write32(cpu, desc + 8, 0);
  copy_words(cpu, desc + 0x18, offset_copy, 12);
  // Both end points get the same offset, which shrinks the capsule between them to a sphere.
  copy_words(cpu, desc + 0xC, desc + 0x18, 12);
  store_f32(cpu, desc + 0x24, f32_at(cpu, fp + ice_radius));
  call_from<Self, at::ftColl_HurtboxInit>(cpu, {fp, fp + f::hurtboxes, desc});
}

// What freezing and re-freezing share after the state change, up to the
// block's ECB.
template <u32 Self>
void encase(Cpu& cpu, u32 gobj, u32 fp) {
  // Both callers have already changed the motion state at this point, so the state variables
  // written below belong to the frozen state.
  call_from<Self, at::ftCo_8009E140>(cpu, {fp, 0});
  call_from<Self, at::ftCommon_8007F824>(cpu, {gobj});
  set_flag(cpu, fp, f::state_flag_p, true);
  transfer_momentum(cpu, fp);
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, 511});
  // Cleared so that the first surface the block meets after freezing counts as new.
  rt::write8(cpu, fp + last_contact, 0);
  start_spin<Self>(cpu, fp);
  // Placed last because it measures where the block's bone is and runs a stage collision with the
  // result.
  call_from<Self, at::ftCo_800909D0>(cpu, {fp});
}

// The callbacks are stored as guest addresses, which `kPorts` maps to the functions here. Both
// freezing paths install them after their state change.
template <u32 Self>
void install_hit_callbacks(Cpu& cpu, u32 fp) {
  call_from<Self, at::ftCommon_8007EBAC>(cpu, {fp, 1, 0});
  rt::write32(cpu, fp + f::cb_take_damage, at::ftCo_DamageIce_OnHit2);
  rt::write32(cpu, fp + f::x21DC, at::ftCo_DamageIce_OnHit);
}

// Builds the block's collision shape relative to the fighter's root joint. The square's half width
// `w` is the scaled radius, and its centre is the block bone's position minus the root's.
void ftCo_800909D0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800909D0;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 a = r.gpr[1] + 0x10, b = r.gpr[1] + 0x1C;
  const f64 w = ppc::fmuls(f32_at(cpu, fp + f::scale), f32_at(cpu, fp + ice_radius));
  call_from<self, at::lb_8000B1CC, 0>(cpu, {rt::read32(cpu, rt::read32(cpu, fp + f::parts)), 0, a});
  call_from<self, at::lb_8000B1CC, 1>(cpu, {ft_part_joint<self>(cpu, fp, kBlockPart), 0, b});
  // The difference is left in `b`, which the lines below read as the centre. A centre of (1, 6)
  // with `w` 5 gives a top of 11, a bottom of 1 and sides at x = 6 and x = -4.
  call_from<self, at::lbVector_Sub>(cpu, {b, a});
  const f64 minus_w = ppc::fneg(w);
  store_f32(cpu, fp + ice_ecb, ppc::fadds(w, f32_at(cpu, b + 4)));
  store_f32(cpu, fp + ice_ecb + 4, ppc::fadds(minus_w, f32_at(cpu, b + 4)));
  store_f32(cpu, fp + ice_ecb + 0x10, ppc::fadds(w, f32_at(cpu, b)));
  // The side points are stored with y 0, whatever the height of the centre.
  store_f32(cpu, fp + ice_ecb + 0x14, 0.0);
  store_f32(cpu, fp + ice_ecb + 8, ppc::fadds(minus_w, f32_at(cpu, b)));
  store_f32(cpu, fp + ice_ecb + 0xC, 0.0);
  call_from<self, at::ftCommon_UnlockECB>(cpu, {fp});
  const u32 gobj = rt::read32(cpu, fp + f::gobj);
  // The new shape is tested against the stage at once, with the routine for the air or the ground.
  // The answer is not used here; the Coll callback acts on it in later frames.
  if (rt::read32(cpu, fp + f::ground_or_air) == 1)
    call_from<self, at::ft_80082638>(cpu, {gobj, fp + ice_ecb});
  else
    call_from<self, at::ft_80082888>(cpu, {gobj, fp + ice_ecb});
}

// Spawns the ice block effect from the fighter record alone, taking the object from the record
// since only register 3 is an input.
void ftCo_80090AC0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80090AC0;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  spawn_ice_block<self>(cpu, rt::read32(cpu, fp + f::gobj), fp, cpu.regs.gpr[1] + 0x18);
}

// Only the flag is cleared; the state and the remaining ice stay. Freezing again through
// `ftCo_DamageIce_HitWhileFrozen` sets it back.
void ftCo_DamageIce_OnHit(Cpu& cpu) { set_flag(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]), frozen, false); }

// The rotation of `joint` as a matrix at `mtx` (from its copy at `rotation`),
// transposed into `transposed`.
template <u32 Self, u32 K>
void joint_rotation_transposed(Cpu& cpu, u32 joint, u32 rotation, u32 mtx, u32 transposed) {
  assert_joint<Self, K>(cpu, joint, 699);
  // The 16 bytes cover a quaternion's four floats; a joint with plain angles uses the first three.
  // The flag tested next decides how the guest reads them.
  copy_words(cpu, rotation, joint + tul_jobj::rotate, 16);
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    call_from<Self, at::TUL_MtxQuat, K>(cpu, {mtx, rotation});
  else
    call_from<Self, at::TUL_MkRotationMtx, K>(cpu, {mtx, rotation});
  // For a pure rotation the transpose is the inverse, so the result undoes the joint's turn.
  call_from<Self, at::PSMTXTranspose, K>(cpu, {mtx, transposed});
}

// Adds to the joint's present translation, so calling it twice moves the joint twice. Axis 1 is y
// and axis 2 is z.
template <u32 Self, u32 K>
void add_to_joint_translation(Cpu& cpu, u32 joint, u32 axis, f64 amount, u32 line) {
  // Sites 0 and 1 belong to the checks in `joint_rotation_transposed`; the 2 keeps these apart
  // from them within the same caller.
  assert_joint<Self, 2 + K>(cpu, joint, line);
  const u32 field = joint + tul_jobj::translate + 4 * axis;
  store_f32(cpu, field, ppc::fadds(f32_at(cpu, field), amount));
  // The joint's matrix is cached, so it must be marked stale or the new translation would not
  // show.
  jobj_mark_mtx_dirty_if_clean<Self, K>(cpu, joint);
}

void ftCo_DamageIce_Init(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageIce_Init;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 464);
  // Read after the frame is opened, as all scratch addresses below are offsets into this 464-byte
  // frame.
  const u32 sp = r.gpr[1];
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCo_8009750C>(cpu, {gobj});
  call_from<self, at::ftCo_800DD168>(cpu, {gobj});
  set_flag(cpu, fp, frozen, true);
  sc::change_motion_state<self>(cpu, gobj, kFrozen, kFreezeFlags);
  // The starting ice is the hit's damage times a factor: 10 damage at a factor of 8 gives 80. It
  // is passed in float register 1 to the grab routine, which holds it as the mash timer.
  set_fpr(r, 1, ppc::fmuls(f32_at(cpu, fp + f::hit_damage), ft_common_f32(cpu, cd_ice_per_damage)));
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 0});

  // The face part's joint moves by the attribute offset seen through both
  // joints' rotations, so the face sits inside the block.
  const u32 block = ft_part_joint<self, 0>(cpu, fp, kBlockPart);
  const u32 face = ft_part_joint<self, 1>(cpu, fp, kFacePart);
  // The scratch space is packed tightly: four matrices of 0x30 bytes lie at 0xEC, 0x11C, 0x14C and
  // 0x17C, and this vector begins where the last one ends, at 0x1AC. Growing one of them
  // overwrites its neighbour.
  const u32 v = sp + 0x1AC;
  store_f32(cpu, v, 0.0);
  store_f32(cpu, v + 4, f32_at(cpu, fp + ice_joint_y));
  store_f32(cpu, v + 8, f32_at(cpu, fp + ice_joint_z));
  set_fpr(r, 1, f32_at(cpu, v));
  set_fpr(r, 2, f32_at(cpu, v + 4));
  set_fpr(r, 3, f32_at(cpu, v + 8));
  call_from<self, at::PSMTXTrans>(cpu, {sp + 0xEC});
  joint_rotation_transposed<self, 0>(cpu, face, sp + 0xDC, sp + 0xAC, sp + 0x11C);
  joint_rotation_transposed<self, 1>(cpu, block, sp + 0x98, sp + 0x68, sp + 0x14C);
  call_from<self, at::PSMTXConcat, 0>(cpu, {sp + 0xEC, sp + 0x11C, sp + 0x17C});
  call_from<self, at::PSMTXConcat, 1>(cpu, {sp + 0x17C, sp + 0x14C, sp + 0x17C});
  call_from<self, at::TUL_MtxGetTranslate>(cpu, {sp + 0x17C, v});
  // Only y and z are added to the face joint; its x stays as it was.
  add_to_joint_translation<self, 0>(cpu, face, 1, f32_at(cpu, v + 4), 1114);
  add_to_joint_translation<self, 1>(cpu, face, 2, f32_at(cpu, v + 8), 1126);

  // The face has been placed by now. `encase` must come before the hurtbox and callbacks, since it
  // completes the change to an ice block.
  encase<self>(cpu, gobj, fp);
  // The bone lookups above used sites 0 and 1, so this call and the next continue with 2 and 3.
  spawn_ice_block<self, 2>(cpu, gobj, fp, sp + 0x5C);
  // The offset copy fills 0x28 to 0x34 and the descriptor 0x34 to 0x5C, right up to the effect's
  // scale slot.
  make_ice_hurtbox<self, 3>(cpu, gobj, fp, sp + 0x28, sp + 0x34);
  install_hit_callbacks<self>(cpu, fp);
  call_from<self, at::ftCo_800886D8>(cpu, {fp, kFreezeSound, 127, 64});
}

// The remaining ice carries over: the hit's damage is already off it.
void ftCo_DamageIce_HitWhileFrozen(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageIce_HitWhileFrozen;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // These three calls run before the flag is set and the state is entered again.
  sc::call_each<self, at::ftCommon_8007DB58, at::ftCo_8009750C, at::ftCo_800DD168>(cpu, gobj);
  set_flag(cpu, fp, frozen, true);
  // Compared with the first freeze, this path does not start the ice amount anew, does not move
  // the face joint and plays no freeze sound. The joint offset is additive, so it must not simply
  // be copied here.
  sc::change_motion_state<self>(cpu, gobj, kFrozen, kRefreezeFlags);
  encase<self>(cpu, gobj, fp);
  spawn_ice_block<self, 0>(cpu, gobj, fp, sp + 0x54);
  make_ice_hurtbox<self, 1>(cpu, gobj, fp, sp + 0x20, sp + 0x2C);
  install_hit_callbacks<self>(cpu, fp);
}

void ftCo_DamageIce_OnHit2(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The operation computes ice - damage * factor with one rounding: 50 ice, 10 damage and a factor
  // of 2 leave 30. The result may fall below zero, which the Anim test accepts.
  store_f32(cpu, fp + remaining_ice,
            ppc::fnmsubs(f32_at(cpu, fp + f::hit_damage), ft_common_f32(cpu, cd_ice_per_hit_damage),
                         f32_at(cpu, fp + remaining_ice)));
  // This element empties the ice whatever is left. The burst does not start here but at the next
  // Anim step.
  if (rt::read32(cpu, fp + f::hit_attribute) == kElementOfRelease) store_f32(cpu, fp + remaining_ice, 0.0);
}

void ftCo_DamageIce_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageIce_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // 1 means airborne. A grounded block slides without turning, though its spin value is kept for
  // when it leaves the floor.
  if (rt::read32(cpu, fp + f::ground_or_air) == 1) {
    const f64 turn = f32_at(cpu, fp + spin);
    const u32 block = ft_part_joint<self>(cpu, fp, kBlockPart);
    assert_joint<self, rt::kSoleSite>(cpu, block, 1029);
    // The angle is added to the first rotation value, and the joint is then marked so that its
    // matrix follows.
    store_f32(cpu, block + tul_jobj::rotate, ppc::fadds(f32_at(cpu, block + tul_jobj::rotate), turn));
    jobj_mark_mtx_dirty_if_clean<self>(cpu, block);
  }
  // The flag stops only the steady melting; mashing below still takes ice off.
  if (!flag(cpu, fp, no_melting))
    store_f32(cpu, fp + remaining_ice, ppc::fsubs(f32_at(cpu, fp + remaining_ice), ft_common_f32(cpu, cd_melt)));
  set_fpr(cpu.regs, 1, ft_common_f32(cpu, cd_mash));
  call_from<self, at::ftCommon_GrabMash>(cpu, {fp});
  // A single test after all reductions covers melting, mashing and hits taken since the last step.
  // Exactly zero already counts as empty.
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + remaining_ice), 0.0))
    call_from<self, at::ftCo_80091854>(cpu, {gobj});
}

void ftCo_DamageIce_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageIce_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A grounded block uses the shared ground physics and skips the gravity below.
  if (rt::read32(cpu, fp + f::ground_or_air) != 1) {
    call_from<self, c::ft_80084F3C>(cpu, {gobj});
    return;
  }
  call_from<self, at::ftCommon_CalcSelfAccel_DeaccelAir>(cpu, {fp});
  // The factor changes only how quickly the block gains falling speed; the terminal speed passed
  // next is the fighter's ordinary one.
  set_fpr(cpu.regs, 1, ppc::fmuls(f32_at(cpu, fp + f::attr_gravity), ft_common_f32(cpu, cd_gravity_factor)));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
}

void ftCo_DamageIce_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageIce_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The air branch does its own stage test. On the ground, an answer of 0 means the floor was lost
  // and the block becomes airborne.
  if (rt::read32(cpu, fp + f::ground_or_air) == 1)
    call_from<self, at::ftCo_DamageIce_InAirUpdate>(cpu, {gobj});
  else if (call_from<self, at::ft_80082888>(cpu, {gobj, fp + ice_ecb}) == 0)
    call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
}

// A contact kind passes only when it differs from the last one handled, so
// the block reacts once to a surface it stays against.
void ftCo_DamageIce_InAirUpdate(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageIce_InAirUpdate;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Up to animation frame 3.0 the same stage test is used as when the shape was built; later
  // frames use the other one.
  const u32 landed = fcmp_less_or_equal(r, f32_at(cpu, fp + f::anim_frame), 3.0)
                         ? call_from<self, at::ft_80082638>(cpu, {gobj, fp + ice_ecb})
                         : call_from<self, at::ft_800824A0>(cpu, {gobj, fp + ice_ecb});
  // Read after the stage test, which refreshes the contact bits for this frame.
  const u32 contacts = rt::read32(cpu, fp + contact_flags);
  const u8 last = rt::read8(cpu, fp + last_contact);
  f64 x, y;
  u32 normal;
  u8 kind;
  // The order gives the -x wall priority over the +x wall and both over the ceiling, but a surface
  // already handled is passed over. Contacts of 0x4800 with `last` 1 skip the wall and react to
  // the ceiling. Only one kind is remembered, so after the ceiling the same wall counts as new
  // again.
  if ((contacts & kWallMinusX) != 0 && last != 1) {
    x = f32_at(cpu, fp + ecb_minus_x + coll_data::ecb_point::x);
    y = f32_at(cpu, fp + ecb_minus_x + coll_data::ecb_point::y);
    normal = minus_x_wall_normal;
    kind = 1;
  } else if ((contacts & kWallPlusX) != 0 && last != 2) {
    x = f32_at(cpu, fp + ecb_plus_x + coll_data::ecb_point::x);
    y = f32_at(cpu, fp + ecb_plus_x + coll_data::ecb_point::y);
    normal = plus_x_wall_normal;
    kind = 2;
  } else if ((contacts & kCeiling) != 0 && last != 3) {
    // The top point has only its height read, with x taken as 0.
    x = 0.0;
    y = f32_at(cpu, fp + ecb_top_y);
    normal = ceiling_normal;
    kind = 3;
  } else {
    // Landing is settled here only when there is no new wall or ceiling contact; otherwise
    // `ftCo_DamageIce_Collide` tests the floor after its bounce.
    if (landed != 0) call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
    return;
  }
  // The contact point goes to the callees by address, so it needs three floats in this guest
  // frame.
  const u32 offset = r.gpr[1] + 0x1C;
  store_f32(cpu, offset, x);
  store_f32(cpu, offset + 4, y);
  store_f32(cpu, offset + 8, 0.0);
  call_from<self, at::ftPv_SpecialN_800F1F1C>(cpu, {gobj, offset});
  call_from<self, at::ftCo_DamageIce_Collide>(cpu, {gobj, fp + normal, offset});
  // Stored once the reaction is done, so the next frame sees this surface as handled.
  rt::write8(cpu, fp + last_contact, kind);
}

void ftCo_DamageIce_Collide(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageIce_Collide;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], normal = r.gpr[4], offset = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 point = r.gpr[1] + 0x2C;
  const u32 fp = gobj_user_data(cpu, gobj);
  wall_impact_effect<self>(cpu, gobj, fp, normal, offset, point, r.gpr[1] + 0x24);
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, 7, 0});
  call_from<self, at::ft_PlaySFX, 0>(cpu, {fp, kIceSound, 127, 64});
  const f64 vx = f32_at(cpu, fp + f::self_vel), vy = f32_at(cpu, fp + f::self_vel + 4);
  const f64 vz = f32_at(cpu, fp + f::self_vel + 8);
  // The squared speed includes z and is taken before the bounce, so the shatter test sees the
  // impact speed and not the damped one.
  const f64 s = ppc::fadds(ppc::fmuls(vz, vz), ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy)));
  // Only a speed above the limit shatters the ice; one equal to it still bounces.
  if (fcmp_greater(r, guest_sqrtf(s), ft_common_f32(cpu, cd_shatter_speed))) {
    call_from<self, at::ft_PlaySFX, 1>(cpu, {fp, kIceSound, 127, 64});
    // The fighter is moved to the impact point before the damage fall starts, and the frozen flag
    // is dropped first so that the fall begins unfrozen.
    copy_words(cpu, fp + f::cur_pos, point, 12);
    set_flag(cpu, fp, frozen, false);
    call_from<self, at::ftCo_80090780>(cpu, {gobj});
    return;
  }
  // The velocity is mirrored in place about the surface normal. Moving at (-4, 2) into a wall with
  // normal (1, 0) gives (4, 2), and a bounce factor of 0.5 then leaves (2, 1).
  call_from<self, at::lbVector_Mirror>(cpu, {fp + f::self_vel, normal});
  // The byte offsets 0 and 4 are x and y; z is not damped.
  for (u32 i = 0; i < 8; i += 4)
    store_f32(cpu, fp + f::self_vel + i,
              ppc::fmuls(f32_at(cpu, fp + f::self_vel + i), ft_common_f32(cpu, cd_bounce_factor)));
  place_after_wall_bounce(cpu, fp, offset);
  // The floor is tested after the block has been moved off the surface, so a bounce that ends on
  // the ground lands on the same frame.
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0) call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
}

// An item of its own kind takes the burst over (and keeps the fighter frozen).
void ftCo_80091854(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80091854;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // This branch returns before the flag is cleared and before the burst state is entered.
  if (call_from<self, at::ftCo_800C5240>(cpu, {gobj}) != 0) {
    call_from<self, at::ftCo_800C5A98>(cpu, {gobj});
    return;
  }
  // Called without testing for the ground first, since the burst is an airborne state in either
  // case.
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  set_flag(cpu, fp, frozen, false);
  sc::change_motion_state<self>(cpu, gobj, kBurst, kFreezeFlags, 0.0, 0.0, 0.0);
  call_from<self, at::ft_PlaySFX>(cpu, {fp, kIceSound, 127, 64});
  const u32 joint = ft_part_joint<self>(cpu, fp, kBlockPart);
  const u32 offset = r.gpr[1] + 0x28, scale = r.gpr[1] + 0x24;
  copy_words(cpu, offset, at::ftCo_803B74BC, 12);
  store_effect_scale(cpu, fp, scale);
  clear_float_args_flag(cpu);
  // Compared with the block effect, this spawn passes the offset as well as the scale, both by
  // address, and a different argument count.
  call_from<self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, 5, kBurstEffect, joint, offset, scale});
  // The burst replaces the block's x and y velocity. The stick sets the sideways part: -0.5 at 2
  // per unit gives -1, and a centred stick bursts straight up or down.
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + burst_speed_per_stick)));
  store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, fp + burst_speed_y));
  // Written after the state change, because the frozen state used this address for its contact
  // byte.
  store_f32(cpu, fp + burst_timer, ft_common_f32(cpu, cd_burst_frames));
}

// A timer that is already spent (or a NaN) never ends the state.
void ftCo_DamageIceJump_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!fcmp_greater(cpu.regs, f32_at(cpu, fp + burst_timer), 0.0)) return;
  // A timer of 3 goes to 2, 1 and 0, and the plain fall starts on the third frame. The value is
  // read again for the test, so the frame that reaches zero is also the one that leaves.
  store_f32(cpu, fp + burst_timer, ppc::fsubs(f32_at(cpu, fp + burst_timer), 1.0));
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + burst_timer), 0.0))
    call_from<at::ftCo_DamageIceJump_Anim, c::ftCo_Fall_Enter>(cpu, {gobj});
}

// The frozen and burst states read no input, so their IASA entries are empty ports. The first
// entry tries the same three landing reactions, in the same order, as the rolling tumble does.
constexpr game::Port kPorts[] = {
    {at::ftCo_80090984, sc::check_chain<at::ftCo_80090984, at::ftCo_80098928, at::ftCo_8009872C, at::ftCo_80097D40>,
     rt::return_kind::none},
    {at::ftCo_800909D0, ftCo_800909D0, rt::return_kind::none},
    {at::ftCo_80090AC0, ftCo_80090AC0, rt::return_kind::none},
    {at::ftCo_DamageIce_OnHit, ftCo_DamageIce_OnHit, rt::return_kind::none},
    {at::ftCo_DamageIce_Init, ftCo_DamageIce_Init, rt::return_kind::none},
    {at::ftCo_DamageIce_HitWhileFrozen, ftCo_DamageIce_HitWhileFrozen, rt::return_kind::none},
    {at::ftCo_DamageIce_OnHit2, ftCo_DamageIce_OnHit2, rt::return_kind::none},
    {at::ftCo_DamageIce_Anim, ftCo_DamageIce_Anim, rt::return_kind::none},
    {at::ftCo_DamageIce_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DamageIce_Phys, ftCo_DamageIce_Phys, rt::return_kind::none},
    {at::ftCo_DamageIce_Coll, ftCo_DamageIce_Coll, rt::return_kind::none},
    {at::ftCo_DamageIce_InAirUpdate, ftCo_DamageIce_InAirUpdate, rt::return_kind::none},
    {at::ftCo_DamageIce_Collide, ftCo_DamageIce_Collide, rt::return_kind::none},
    {at::ftCo_80091854, ftCo_80091854, rt::return_kind::none},
    {at::ftCo_DamageIceJump_Anim, ftCo_DamageIceJump_Anim, rt::return_kind::none},
    {at::ftCo_DamageIceJump_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DamageIceJump_Phys, sc::air_physics, rt::return_kind::none},
    {at::ftCo_DamageIceJump_Coll,
     sc::forward_with<at::ftCo_DamageIceJump_Coll, c::ft_800831CC, c::ftCo_80096CC8, c::ft_80082B1C>,
     rt::return_kind::none},
};
// A new port has to be inserted by address, or this check fails at compile time.
static_assert(game::ascending(kPorts));

}  // namespace

// The one function visible outside the unnamed namespace; the ports take effect only once it has
// been called.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DamageIce
