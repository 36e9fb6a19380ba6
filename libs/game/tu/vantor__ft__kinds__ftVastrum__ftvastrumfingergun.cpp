// The first boss kind's finger gun: the finger beam's closing callbacks,
// the aiming glide toward the nearest opponent, the firing cycles with a
// bullet from each finger joint the animation asks for, and the entry of
// the closing state.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_chase.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_convert.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumfingergun {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ftLib_GetPercent = 0x80087120;
constexpr u32 ftVt_FingerBeamEnd_Anim = 0x80153000;
constexpr u32 ftVt_FingerBeamEnd_IASA = 0x8015303C;
constexpr u32 ftVt_FingerBeamEnd_Phys = 0x80153080;
constexpr u32 ftVt_FingerBeamEnd_Coll = 0x801530A0;
constexpr u32 ftVt_MS_363_801530A4 = 0x801530A4;
constexpr u32 ftVt_FingerGun1_Anim = 0x80153160;
constexpr u32 ftVt_FingerGun1_IASA = 0x80153210;
constexpr u32 ftVt_FingerGun1_Phys = 0x80153254;
constexpr u32 ftVt_FingerGun1_Coll = 0x801533C8;
constexpr u32 ftVt_MS_364_801533CC = 0x801533CC;
constexpr u32 ftVt_FingerGun2_Anim = 0x8015346C;
constexpr u32 ftVt_FingerGun2_IASA = 0x80153548;
constexpr u32 ftVt_FingerGun2_Phys = 0x8015358C;
constexpr u32 ftVt_FingerGun2_Coll = 0x801535AC;
constexpr u32 ftVt_MS_365_801535B0 = 0x801535B0;
constexpr u32 ftVt_MS_365_8015364C = 0x8015364C;
constexpr u32 ftVt_MS_365_80153730 = 0x80153730;
constexpr u32 it_802F0AE0 = 0x802F0AE0;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace va = vastrum_attributes;

// The attack runs through these states in order: aim, fire (re-entered once for each further
// cycle), close.
constexpr u32 kAimState = 364;
constexpr u32 kFireState = 365;
constexpr u32 kCloseState = 366;
constexpr u32 kBulletItemKind = 126;
// The part-table entries of the two finger joints that fire.
constexpr u32 kFirstFinger = 0x80;
// Both values are byte offsets added to the parts pointer, not part numbers. The word found there
// is the joint.
constexpr u32 kSecondFinger = 0xD0;

// The boss has taken more damage than its threshold (a signed comparison).
bool above_threshold(Cpu& cpu, u32 gobj, u32 attributes) {
  const i32 percent = i32(call_from<kBody, at::ftLib_GetPercent>(cpu, {gobj}));
  // Equal does not count: with a threshold of 100, 100 gives false and 101 gives true. The damage
  // is read anew on each call, so the cycle count, the animation rate and the bullet variant can
  // differ within one attack if the boss is hit meanwhile.
  return percent > i32(rt::read32(cpu, attributes + va::finger_gun_threshold));
}

// Enters the aiming state and draws how long the boss will follow its target.
void ftVt_MS_363_801530A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_states::enter_and_prime(cpu, gobj, kAimState);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  // The span between the two times is cut to a whole number before the draw, so 60.0 and 90.5 give
  // 30. The drawn integer is then added to the minimum in single precision.
  const f64 span = ppc::fsubs(f32_at(cpu, attributes + va::aim_time_max), f32_at(cpu, attributes + va::aim_time_min));
  const i32 extra = i32(call_from<kBody, at::TUL_Randi>(cpu, {u32(ppc::truncate_to_i32(span))}));
  store_f32(cpu, fp + boss_fighter::state_var_0x2390,
            ppc::fadds(f32_at(cpu, attributes + va::aim_time_min), ppc::frsp(f64(extra))));
  // Both shot requests start cleared, since the firing callback treats a nonzero word as a bullet
  // to send.
  rt::write32(cpu, fp + fighter::script_var0, 0);
  rt::write32(cpu, fp + fighter::script_var1, 0);
  // With homing at 0 the physics callback does not steer; the animation callback turns it on.
  rt::write32(cpu, fp + boss_fighter::homing, 0);
}

// The countdown runs only once the aiming animation is over; homing starts
// on the same frame.
void ftVt_FingerGun1_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  rt::write32(cpu, fp + boss_fighter::homing, 1);
  // The test is for below zero, not zero, so a count of 2.0 goes to 1.0, 0.0 and then -1.0, and
  // firing starts on the third call after the animation ended.
  const f64 left = ppc::fsubs(f32_at(cpu, fp + boss_fighter::state_var_0x2390), 1.0);
  store_f32(cpu, fp + boss_fighter::state_var_0x2390, left);
  if (!fcmp_less(cpu.regs, left, 0.0)) return;
  // The firing state is entered before the cycle count is stored, so nothing done during that
  // entry can overwrite the count. At or below the threshold the count is 1, a single cycle.
  call_from<kBody, at::ftVt_MS_364_801533CC>(cpu, {gobj});
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  rt::write32(cpu, fp + boss_fighter::state_var_0x2394,
              above_threshold(cpu, gobj, attributes) ? rt::read32(cpu, attributes + va::finger_gun_cycles) : 1);
  rt::write32(cpu, fp + boss_fighter::homing, 0);
}

// The glide toward a point beside the nearest opponent: onto it when it is
// within the snap radius, else a share of the distance per frame.
void ftVt_FingerGun1_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Scratch space for two 12-byte vectors in the guest stack frame: 0x1C plus 12 is 0x28, so they
  // touch but do not overlap.
  const u32 sp = frame.locals() - 8;
  // This call runs on each frame of the state, before the homing test, so it also covers the
  // frames without steering.
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  if (rt::read32(cpu, fp + boss_fighter::homing) == 0) return;
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  // The offset, snap radius and approach factor are passed as guest addresses of the attributes,
  // not as loaded values.
  boss_chase::steer_beside_nearest_opponent(cpu, gobj, fp, sp + 0x28, sp + 0x1C, attributes + va::finger_gun_aim_offset,
                                            attributes + va::snap_radius, attributes + va::approach_factor);
}

// One firing cycle: the faster rate above the threshold, the boss held
// still, the shot callback in place (after the state change, which clears
// it). `Rate` numbers the caller's rate call.
template <u32 RateSite>
void start_cycle(Cpu& cpu, u32 gobj, u32 fp) {
  boss_states::enter_and_prime(cpu, gobj, kFireState);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  if (above_threshold(cpu, gobj, attributes))
    call_with_floats(cpu, at::ftAnim_SetAnimRate, {gobj}, {f32_at(cpu, attributes + va::finger_gun_rate)}, RateSite);
  // Only x and y are zeroed; the third component is left as it was.
  store_f32(cpu, fp + fighter::self_vel, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  rt::write32(cpu, fp + fighter::cb_coll_pos, at::ftVt_MS_365_801535B0);
}

// Starts the first cycle, called by guest address from the aiming callback. Later cycles use the
// same helper directly from the firing callback, with a different call-site number.
void ftVt_MS_364_801533CC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  start_cycle<rt::kSoleSite>(cpu, gobj, gobj_user_data(cpu, gobj));
}

void ftVt_FingerGun2_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  // The count includes the cycle that just ended: 3 becomes 2 and 1, each starting another cycle,
  // then 0, which closes. It has to be at least 1 on arrival, because the test is for exactly zero
  // after the subtraction.
  rt::write32(cpu, fp + boss_fighter::state_var_0x2394, rt::read32(cpu, fp + boss_fighter::state_var_0x2394) - 1);
  if (rt::read32(cpu, fp + boss_fighter::state_var_0x2394) != 0) {
    start_cycle<0>(cpu, gobj, fp);
    return;
  }
  // Puts the rate back to 1.0, as a cycle above the threshold may have raised it. The last
  // argument is 1 because the restart path above already uses site 0 for the same function.
  call_with_floats(cpu, at::ftAnim_SetAnimRate, {gobj}, {1.0}, 1);
  call_from<kBody, at::ftVt_MS_365_80153730>(cpu, {gobj});
}

// Both requests may fire on one frame, the first finger first.
void ftVt_MS_365_801535B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  // The request word is cleared after its shot, so one request sends one bullet even though this
  // callback runs again on later frames.
  if (rt::read32(cpu, fp + fighter::script_var0) != 0) {
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + fighter::parts) + kFirstFinger);
    call_with_floats(cpu, at::ftVt_MS_365_8015364C, {gobj, joint},
                     {f32_at(cpu, attributes + va::muzzle_offsets), f32_at(cpu, attributes + va::muzzle_offsets + 4)},
                     0);
    rt::write32(cpu, fp + fighter::script_var0, 0);
  }
  if (rt::read32(cpu, fp + fighter::script_var1) != 0) {
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + fighter::parts) + kSecondFinger);
    // The offsets are x and y pairs stored back to back: the first finger reads +0 and +4, the
    // second +8 and +12.
    call_with_floats(
        cpu, at::ftVt_MS_365_8015364C, {gobj, joint},
        {f32_at(cpu, attributes + (va::muzzle_offsets + 8)), f32_at(cpu, attributes + (va::muzzle_offsets + 8) + 4)},
        1);
    rt::write32(cpu, fp + fighter::script_var1, 0);
  }
}

// One bullet: from the joint's own position, its second point the muzzle
// beside it; the fast variant above the threshold.
void ftVt_MS_365_8015364C(Cpu& cpu) {
  // The arguments arrive in r3, r4, f1 and f2. They are copied out first because the calls below
  // reuse those registers.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 joint = cpu.regs.gpr[4];
  const f64 offset_x = cpu.regs.fpr[1].ps0;
  const f64 offset_y = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sp = frame.locals() - 8;
  const u32 muzzle = sp + 0x28;
  const u32 origin = sp + 0x1C;
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, muzzle});
  // The joint position is saved before the offset is added. A joint at (10, 20, 0) with offset (3,
  // -1) leaves the origin at (10, 20, 0) and moves the muzzle to (13, 19, 0); z is never offset.
  rt::guest_memmove(cpu, origin, muzzle, 12);
  store_f32(cpu, muzzle, ppc::fadds(f32_at(cpu, muzzle), offset_x));
  store_f32(cpu, muzzle + 4, ppc::fadds(f32_at(cpu, muzzle + 4), offset_y));
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  const u32 variant = above_threshold(cpu, gobj, attributes) ? 1 : 0;
  // Both floats at bullet_speed are passed whichever variant is chosen, so the variant number
  // alone tells the called function which kind of shot this is.
  call_with_floats(cpu, at::it_802F0AE0, {gobj, muzzle, origin, kBulletItemKind, variant},
                   {f32_at(cpu, fp + fighter::facing_dir), f32_at(cpu, attributes + va::bullet_speed),
                    f32_at(cpu, attributes + (va::bullet_speed + 4))});
}

// Entering the closing state also clears the shot callback, so it sends no further bullets.
void ftVt_MS_365_80153730(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  boss_states::enter_and_prime(cpu, cpu.regs.gpr[3], kCloseState);
}

// The first four rows serve the finger beam's closing state, not the gun. They stand here because
// their addresses come just before the gun's entry.
constexpr game::Port kPorts[] = {
    {at::ftVt_FingerBeamEnd_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_FingerBeamEnd_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_FingerBeamEnd_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_FingerBeamEnd_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_363_801530A4, ftVt_MS_363_801530A4, rt::return_kind::none},
    {at::ftVt_FingerGun1_Anim, ftVt_FingerGun1_Anim, rt::return_kind::none},
    {at::ftVt_FingerGun1_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_FingerGun1_Phys, ftVt_FingerGun1_Phys, rt::return_kind::none},
    {at::ftVt_FingerGun1_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_364_801533CC, ftVt_MS_364_801533CC, rt::return_kind::none},
    {at::ftVt_FingerGun2_Anim, ftVt_FingerGun2_Anim, rt::return_kind::none},
    {at::ftVt_FingerGun2_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_FingerGun2_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_FingerGun2_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_365_801535B0, ftVt_MS_365_801535B0, rt::return_kind::none},
    {at::ftVt_MS_365_8015364C, ftVt_MS_365_8015364C, rt::return_kind::none},
    {at::ftVt_MS_365_80153730, ftVt_MS_365_80153730, rt::return_kind::none},
};
// Holds the table to rising guest addresses at compile time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumfingergun
