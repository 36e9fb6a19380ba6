// Rovard's down special: a flying kick on the ground, slowed by each of its
// first hits and rebounding off a wall ahead, and in the air, with the
// action script's effect toggle, its end states on the ground and in the
// air, and the landing.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/effect_toggle.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/saved_registers.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftRovard_ftrovardspeciallw {
namespace {

namespace at {
// Some of these names speak of the up special, but the functions belong to the kick: its effect
// toggle, its hit callback and the rebound's animation and physics.
constexpr u32 ftRv_SpecialHi_800E3EAC = 0x800E3EAC;
constexpr u32 ftRv_SpecialHi_800E400C = 0x800E400C;
constexpr u32 ftRv_SpecialLw_Enter = 0x800E4040;
constexpr u32 ftRv_SpecialAirLw_Enter = 0x800E40D8;
constexpr u32 ftRv_SpecialLw_Anim = 0x800E415C;
constexpr u32 ftRv_SpecialLwEnd_Anim = 0x800E4268;
constexpr u32 ftRv_SpecialLwEndAir_Anim = 0x800E42A4;
constexpr u32 ftRv_SpecialAirLw_Anim = 0x800E42E0;
constexpr u32 ftRv_SpecialAirLwEnd_Anim = 0x800E4354;
constexpr u32 ftRv_SpecialAirLwEndAir_Anim = 0x800E4390;
constexpr u32 ftRv_SpecialHiThrow1_Anim = 0x800E43CC;
constexpr u32 ftRv_SpecialLw_Phys = 0x800E4408;
constexpr u32 ftRv_SpecialLwEnd_Phys = 0x800E449C;
constexpr u32 ftRv_SpecialLwEndAir_Phys = 0x800E455C;
constexpr u32 ftRv_SpecialAirLw_Phys = 0x800E45E4;
constexpr u32 ftRv_SpecialAirLwEnd_Phys = 0x800E4618;
constexpr u32 ftRv_SpecialAirLwEndAir_Phys = 0x800E4678;
constexpr u32 ftRv_SpecialHiThrow1_Phys = 0x800E4698;
constexpr u32 ftRv_SpecialLw_Coll = 0x800E46B8;
constexpr u32 ftRv_SpecialLwEnd_Coll = 0x800E47B0;
constexpr u32 ftRv_SpecialLwEndAir_Coll = 0x800E4838;
constexpr u32 ftRv_SpecialAirLw_Coll = 0x800E48BC;
constexpr u32 ftRv_SpecialAirLwEnd_Coll = 0x800E493C;
constexpr u32 ftRv_SpecialAirLwEndAir_Coll = 0x800E495C;

constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftPartSetRotZ = 0x80075CB4;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftCommon_8007E5AC = 0x8007E5AC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084EEC = 0x80084EEC;
constexpr u32 ft_80085088 = 0x80085088;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ftLib_GetKind = 0x800872A4;
// Unit constants of the read-only small data.
constexpr u32 kick_effect_value = 0x804D9220;
// This address and the one before it are where the floats are stored. The values are read through
// sda2_f32 when needed.
constexpr u32 air_kick_effect_factor = 0x804D9224;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// Command variables: 0 the wall check (and the physics of 362), 1 the
// edge-stopping ground check, 2 the end states' friction.
constexpr u32 wall_check = 0x2200;
// While this is set, the end states use ft_800827A0 for the floor test in place of ft_80082708.
constexpr u32 edge_stop = 0x2204;
// Selects between the move's own friction and the common one in end_friction_step.
constexpr u32 friction_on = 0x2208;
// State variables: the hits counted and the ground kick's speed multiplier.
constexpr u32 hits = 0x2340;
// Starts at 1.0 and shrinks with the counted hits. The ground kick and its ground end state
// multiply their velocity by it.
constexpr u32 speed_multiplier = 0x2344;

// Special attributes.
constexpr u32 air_effect_value = 0x70;
// A factor, not an amount to subtract: every counted hit multiplies the speed multiplier by it.
constexpr u32 hit_slow_down = 0x74;
// Read as a signed integer, unlike the float attributes around it.
constexpr u32 max_slowed_hit = 0x78;
constexpr u32 end_rate = 0x7C;
constexpr u32 landing_rate = 0x80;
constexpr u32 end_friction = 0x84;
constexpr u32 landing_friction = 0x88;

// Motion state numbers. The ground kick leads to 358, 362 or the rebound 363, and the air kick to
// 360 or 361.
constexpr u32 kKick = 357;
constexpr u32 kKickEnd = 358;
constexpr u32 kAirKick = 359;
constexpr u32 kAirKickLanding = 360;
constexpr u32 kAirKickEndAir = 361;
constexpr u32 kKickEndAir = 362;
constexpr u32 kRebound = 363;
constexpr u32 kKickPart = 14;
constexpr u32 kAirKickPart = 9;
// The fighter kinds the effect toggle accepts. Each has its own effect number below.
constexpr u32 kRovard = 2;
constexpr u32 kMorvath = 25;
constexpr u32 kRovardEffect = 0x490;
constexpr u32 kMorvathEffect = 0x50C;
constexpr u32 kJointAndValue = 3;
// Bits of the contact flags. This one is tested while facing is -1.0, the other while it is 1.0.
constexpr u32 kLeftWall = 0x800;
constexpr u32 kRightWall = 0x20;

// The toggle's frame: the effect's value slot and the saved r29-r31.
constexpr u32 kToggleFrame = 0x30;
// Offset of the effect's float within the toggle's stack frame. Its four bytes end at 0x20, below
// the saved registers.
constexpr u32 kEffectValue = 0x1C;
constexpr u32 kSavedFrom = 29;
// Three registers of four bytes starting at 0x24 end at 0x30, exactly the end of the frame.
constexpr u32 kSavedAt = 0x24;

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// Zero means on the ground; every other value counts as airborne.
bool airborne(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::ground_or_air) != 0; }

// The script words, cleared before each state change of the move.
void clear_script_words(Cpu& cpu, u32 fp) {
  // A word left set would act in the next state too: wall_check also selects the physics of state
  // 362, and the other two select its floor test and friction.
  for (const u32 word : {friction_on, edge_stop, wall_check, f::x2210}) rt::write32(cpu, fp + word, 0);
}

// The kick's state change: flags 0, frame 0.0, blend 0.0, the given rate.
template <u32 Self, u32 K = rt::kSoleSite>
void change_state(Cpu& cpu, u32 gobj, u32 state, f64 rate) {
  // K tells apart several state changes made by one function, as in the ground kick's animation
  // step.
  sc::change_motion_state<Self, K>(cpu, gobj, state, 0, 0.0, rate);
}

// The effect toggle of both kicks: the effect's value goes to the frame
// first, then the kind's effect on the state's part.
void ftRv_SpecialHi_800E3EAC(Cpu& cpu) {
  // Called from the physics of both kicks, so the state number decides the part and the value. The
  // callback below holds the work of creating the effect.
  constexpr u32 self = at::ftRv_SpecialHi_800E3EAC;
  rt::Frame frame = rt::frame_enter(cpu, kToggleFrame);
  const KeptGprs kept(cpu, kSavedFrom, kSavedAt);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // An address in the frame just entered, read from r1 after frame_enter. The effect call receives
  // this address and not the float itself.
  const u32 value = cpu.regs.gpr[1] + kEffectValue;
  toggle_effect<self>(cpu, gobj, fp, [&] {
    u32 bone = 0;
    const u32 state = rt::read32(cpu, fp + f::motion_state_id);
    // The ground kick's value is a plain constant, while the air kick's is scaled by an attribute.
    if (state == kKick) {
      store_f32(cpu, value, sda2_f32(cpu, at::kick_effect_value));
      bone = call_from<self, at::ftParts_GetBoneIndex, 0>(cpu, {fp, kKickPart});
    } else if (state == kAirKick) {
      // The float must be in the frame before the effect call, which is given only its address.
      store_f32(
          cpu, value,
          ppc::fmuls(sda2_f32(cpu, at::air_kick_effect_factor), f32_at(cpu, attributes(cpu, fp) + air_effect_value)));
      bone = call_from<self, at::ftParts_GetBoneIndex, 1>(cpu, {fp, kAirKickPart});
    } else {
      // Run only from the two kicks' physics; elsewhere the guest's part
      // register was never set.
      rt::check_unset_register(cpu);
    }
    const u32 kind = call_from<self, at::ftLib_GetKind>(cpu, {gobj});
    // Leaves the callback only. For any other kind no effect is spawned, although the value has
    // already been written to the frame.
    if (kind != kRovard && kind != kMorvath) return;
    // Part entries are 16 bytes apart and the joint is the first word of each. Index 5 therefore
    // reads at offset 80 of the parts array.
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * bone);
    const u32 effect = kind == kRovard ? kRovardEffect : kMorvathEffect;
    // The spawn takes a variable number of arguments. The cleared flag tells it that no floats
    // were passed in registers, which holds here because the value goes by address.
    clear_float_args_flag(cpu);
    call_from<self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, kJointAndValue, effect, joint, value});
  });
}

// Each of the ground kick's first hits (up to the attribute's count) slows it.
void ftRv_SpecialHi_800E400C(Cpu& cpu) {
  // Stored as the attack-hit callback by the ground kick's entry alone, so hits of the air kick
  // are not counted.
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  const u32 n = rt::read16(cpu, fp + hits);
  // The counter is compared before it is raised. With an attribute of 2 the counts 0, 1 and 2
  // pass, so three hits slow the kick and the counter then rests at 3.
  if (i32(rt::read32(cpu, sa + max_slowed_hit)) < i32(n)) return;
  rt::write16(cpu, fp + hits, u16(n + 1));
  // The slowing multiplies up. With a factor of 0.5 the multiplier goes from 1.0 to 0.5, 0.25 and
  // 0.125.
  store_f32(cpu, fp + speed_multiplier,
            ppc::fmuls(f32_at(cpu, fp + speed_multiplier), f32_at(cpu, sa + hit_slow_down)));
}

void ftRv_SpecialLw_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialLw_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  clear_script_words(cpu, fp);
  // Hits and multiplier start afresh with each ground kick. clear_script_words does not touch
  // them, so they last into the end state.
  rt::write16(cpu, fp + hits, 0);
  store_f32(cpu, fp + speed_multiplier, 1.0);
  change_state<self>(cpu, gobj, kKick, 1.0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Stored once the new state has been entered. The end states do not store it again.
  rt::write32(cpu, fp + f::cb_attack_hit, at::ftRv_SpecialHi_800E400C);
  sm::pause_effects_in_hitlag(cpu, fp);
}

// Hits and multiplier are not set here, because none of the air kick's steps reads them.
void ftRv_SpecialAirLw_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialAirLw_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  clear_script_words(cpu, fp);
  // Only the state number differs from the ground entry's change; frame, blend and rate are the
  // same.
  change_state<self>(cpu, gobj, kAirKick, 1.0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  sm::pause_effects_in_hitlag(cpu, fp);
}

// The ground kick's end: into the air end state or the standing one.
void ftRv_SpecialLw_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialLw_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const u32 gobj = cpu.regs.gpr[3];
  // The words the kick's script has set stay in force until the animation has ended.
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // The script words are cleared before the new state is entered, so the end state starts with
  // wall_check, edge_stop and friction_on at 0.
  clear_script_words(cpu, fp);
  // The kick may have left the floor on its way, so the end is chosen by the present ground state
  // and not by how the move began.
  if (airborne(cpu, fp)) {
    call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
    change_state<self, 0>(cpu, gobj, kKickEndAir, 1.0);
  } else {
    call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
    // Only the ground end takes its animation rate from the attributes; the air end runs at 1.0.
    change_state<self, 1>(cpu, gobj, kKickEnd, f32_at(cpu, sa + end_rate));
  }
  sm::pause_effects_in_hitlag(cpu, fp);
}

// There is no ground case here, because a landing during the air kick is caught by land_kick,
// which changes the state itself.
void ftRv_SpecialAirLw_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialAirLw_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  clear_script_words(cpu, fp);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  change_state<self>(cpu, gobj, kAirKickEndAir, 1.0);
}

// The ground kick's multiplier on both self-velocity components, x first.
void scale_by_multiplier(Cpu& cpu, u32 fp) {
  // To be applied after the frame's velocity has been computed. Offsets 0 and 4 are x and y; z is
  // left alone.
  const f64 m = f32_at(cpu, fp + speed_multiplier);
  for (const u32 axis : {0u, 4u})
    store_f32(cpu, fp + f::self_vel + axis, ppc::fmuls(f32_at(cpu, fp + f::self_vel + axis), m));
}

template <u32 Self>
void set_part_rot_z(Cpu& cpu, u32 fp, f64 angle) {
  // The angle travels in f1, and the part turned is number 0.
  set_fpr(cpu.regs, 1, angle);
  call_from<Self, at::ftPartSetRotZ>(cpu, {fp, 0});
}

void ftRv_SpecialLw_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialLw_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The kick keeps its state when it leaves the floor, so one physics step has to serve both
  // cases.
  if (!airborne(cpu, fp)) {
    call_from<self, at::ftCommon_8007E5AC>(cpu, {fp});
    call_from<self, at::ft_80085088>(cpu, {gobj});
  } else {
    // The same stored constant serves as the air rotation here and as the effect's value in the
    // toggle.
    set_part_rot_z<self>(cpu, fp, sda2_f32(cpu, at::kick_effect_value));
    call_from<self, at::ft_80085134>(cpu, {gobj});
  }
  // Comes last among the velocity steps, so it scales the result of either branch. A velocity of
  // 2.0 with a multiplier of 0.25 moves the fighter by 0.5.
  scale_by_multiplier(cpu, fp);
  call_from<self, at::ftRv_SpecialHi_800E3EAC>(cpu, {gobj});
}

// The end states' friction on the ground: the fighter's friction scaled by
// the attribute, or the common ground friction.
template <u32 Self>
void end_friction_step(Cpu& cpu, u32 gobj, u32 fp, u32 factor_at) {
  // factor_at is the attribute's offset, so the ground kick's end and the air kick's landing can
  // share this step with different factors.
  if (rt::read32(cpu, fp + friction_on) != 0) {
    // A factor of 0.5 with a friction of 0.08 passes 0.04 in f1.
    set_fpr(cpu.regs, 1, ppc::fmuls(f32_at(cpu, attributes(cpu, fp) + factor_at), f32_at(cpu, fp + f::attr_friction)));
    call_from<Self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
    // Has to follow the friction step, since it derives the self velocity from the ground movement
    // that step has just worked on.
    call_from<Self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
  } else {
    call_from<Self, c::ft_80084F3C>(cpu, {gobj});
  }
}

void ftRv_SpecialLwEnd_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialLwEnd_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // end_state_switch changes the ground word without changing the state, so this ground end state
  // must also handle the air.
  if (airborne(cpu, fp)) {
    // Turns the part back to 0.0, as the ground kick may have left it rotated while airborne.
    set_part_rot_z<self>(cpu, fp, 0.0);
    call_from<self, at::ft_80084EEC>(cpu, {gobj});
  } else {
    call_from<self, at::ftCommon_8007E5AC>(cpu, {fp});
    end_friction_step<self>(cpu, gobj, fp, end_friction);
  }
  // The multiplier still holds the kick's value, so a kick slowed by hits also ends more slowly.
  scale_by_multiplier(cpu, fp);
}

// Unlike the ground end state, this one does not apply the multiplier.
void ftRv_SpecialLwEndAir_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialLwEndAir_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (airborne(cpu, fp)) {
    set_part_rot_z<self>(cpu, fp, 0.0);
    // The word is 0 on entry, so the state begins with the motion from ft_80085134 and changes to
    // ft_80084EEC once the script sets it.
    if (rt::read32(cpu, fp + wall_check) != 0)
      call_from<self, at::ft_80084EEC>(cpu, {gobj});
    else
      call_from<self, at::ft_80085134>(cpu, {gobj});
  } else {
    call_from<self, at::ftCommon_8007E5AC>(cpu, {fp});
    call_from<self, at::ft_80085088>(cpu, {gobj});
  }
}

void ftRv_SpecialAirLwEnd_Phys(Cpu& cpu) {
  // The landing has no airborne branch: it goes straight to the friction step with its own factor.
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  end_friction_step<at::ftRv_SpecialAirLwEnd_Phys>(cpu, gobj, gobj_user_data(cpu, gobj), landing_friction);
}

// The ground kick goes on in the air off a floor and on the ground after a
// landing, then rebounds off a wall ahead while the script checks for one.
void ftRv_SpecialLw_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialLw_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The floor is dealt with first and the wall second, and the wall test runs on the ground and in
  // the air alike.
  if (airborne(cpu, fp)) {
    if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0) call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  } else if (call_from<self, at::ft_80082708>(cpu, {gobj}) == 0) {
    call_from<self, at::ftCommon_8007D5D4, 0>(cpu, {fp});
  }
  // The script decides during which part of the kick a wall counts.
  if (rt::read32(cpu, fp + wall_check) == 0) return;
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  const u32 contact = rt::read32(cpu, fp + f::coll_contact_flags);
  // Only the wall on the facing side matters. Contact flags of 0x800 cause a rebound at facing
  // -1.0 but not at 1.0, so a wall behind the fighter is ignored.
  const bool wall = (fcmp_equal(cpu.regs, facing, -1.0) && (contact & kLeftWall) != 0) ||
                    (fcmp_equal(cpu.regs, facing, 1.0) && (contact & kRightWall) != 0);
  if (!wall) return;
  // Clears wall_check along with the other words, so the rebound does not begin with the kick's
  // settings.
  clear_script_words(cpu, fp);
  // Numbered apart from the call above, since both can run in one frame when the floor ends at a
  // wall.
  call_from<self, at::ftCommon_8007D5D4, 1>(cpu, {fp});
  change_state<self>(cpu, gobj, kRebound, 1.0);
}

// The end states stay put; only the airborne word follows the floor (the
// edge-stopping check while the script asks for it).
template <u32 Self>
void end_state_switch(Cpu& cpu) {
  // Used by the ground kick's two end states. The animation goes on undisturbed, which is why
  // their physics steps test for airborne themselves.
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (airborne(cpu, fp)) {
    // After a landing only the ground word is changed; the state's own animation end still decides
    // what follows.
    if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) != 0) call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    return;
  }
  // Both floor tests report 0 when the floor is gone, and the fighter then becomes airborne
  // without leaving the state.
  const u32 grounded = rt::read32(cpu, fp + edge_stop) != 0 ? call_from<Self, at::ft_800827A0>(cpu, {gobj})
                                                            : call_from<Self, at::ft_80082708>(cpu, {gobj});
  if (grounded == 0) call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
}

// Landing from the air kick or its air end.
template <u32 Self>
void land_kick(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 gobj = cpu.regs.gpr[3];
  // While there is no landing nothing is changed, and the script words keep their values.
  if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // The landing state reads friction_on, so a word left over from the air kick must not reach it.
  clear_script_words(cpu, fp);
  // The fighter is put on the ground before the landing state is entered, at the rate given by the
  // attributes.
  call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
  change_state<Self>(cpu, gobj, kAirKickLanding, f32_at(cpu, sa + landing_rate));
}

// The ends of the animations differ: both ground kick ends go to ftCommon_8007D92C, the landing to
// ft_8008A2BC, and the air kick's air end and the rebound to the common fall.
constexpr game::Port kPorts[] = {
    {at::ftRv_SpecialHi_800E3EAC, ftRv_SpecialHi_800E3EAC, rk::none},
    {at::ftRv_SpecialHi_800E400C, ftRv_SpecialHi_800E400C, rk::none},
    {at::ftRv_SpecialLw_Enter, ftRv_SpecialLw_Enter, rk::none},
    {at::ftRv_SpecialAirLw_Enter, ftRv_SpecialAirLw_Enter, rk::none},
    {at::ftRv_SpecialLw_Anim, ftRv_SpecialLw_Anim, rk::none},
    {at::ftRv_SpecialLwEnd_Anim, sc::on_animation_end<at::ftRv_SpecialLwEnd_Anim, at::ftCommon_8007D92C>, rk::none},
    {at::ftRv_SpecialLwEndAir_Anim, sc::on_animation_end<at::ftRv_SpecialLwEndAir_Anim, at::ftCommon_8007D92C>,
     rk::none},
    {at::ftRv_SpecialAirLw_Anim, ftRv_SpecialAirLw_Anim, rk::none},
    {at::ftRv_SpecialAirLwEnd_Anim, sc::on_animation_end<at::ftRv_SpecialAirLwEnd_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftRv_SpecialAirLwEndAir_Anim, sc::on_animation_end<at::ftRv_SpecialAirLwEndAir_Anim, c::ftCo_Fall_Enter>,
     rk::none},
    {at::ftRv_SpecialHiThrow1_Anim, sc::on_animation_end<at::ftRv_SpecialHiThrow1_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftRv_SpecialLw_Phys, ftRv_SpecialLw_Phys, rk::none},
    {at::ftRv_SpecialLwEnd_Phys, ftRv_SpecialLwEnd_Phys, rk::none},
    {at::ftRv_SpecialLwEndAir_Phys, ftRv_SpecialLwEndAir_Phys, rk::none},
    {at::ftRv_SpecialAirLw_Phys,
     sc::forward_each<at::ftRv_SpecialAirLw_Phys, at::ft_80085134, at::ftRv_SpecialHi_800E3EAC>, rk::none},
    {at::ftRv_SpecialAirLwEnd_Phys, ftRv_SpecialAirLwEnd_Phys, rk::none},
    {at::ftRv_SpecialAirLwEndAir_Phys, sc::air_physics, rk::none},
    {at::ftRv_SpecialHiThrow1_Phys, one_call::velocity_from_animation, rk::none},
    {at::ftRv_SpecialLw_Coll, ftRv_SpecialLw_Coll, rk::none},
    {at::ftRv_SpecialLwEnd_Coll, end_state_switch<at::ftRv_SpecialLwEnd_Coll>, rk::none},
    {at::ftRv_SpecialLwEndAir_Coll, end_state_switch<at::ftRv_SpecialLwEndAir_Coll>, rk::none},
    {at::ftRv_SpecialAirLw_Coll, land_kick<at::ftRv_SpecialAirLw_Coll>, rk::none},
    {at::ftRv_SpecialAirLwEnd_Coll, sc::forward<at::ftRv_SpecialAirLwEnd_Coll, c::ft_80084104>, rk::none},
    {at::ftRv_SpecialAirLwEndAir_Coll, land_kick<at::ftRv_SpecialAirLwEndAir_Coll>, rk::none},
};
// Keeps the table in address order; a misplaced entry fails to compile.
static_assert(game::ascending(kPorts));

}  // namespace

// The table is local to this unit, so its functions become reachable by address only through this
// call.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftRovard_ftrovardspeciallw
