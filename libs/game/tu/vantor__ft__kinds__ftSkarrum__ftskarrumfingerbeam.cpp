// The second boss kind's chase and grab (states 362 and 363 with the grab's
// catch callback), its back punch home (370) and finger gun 1 (364), which
// holds a caught fighter for a while on the way home and then lets it go.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_chase.h"
#include "game/shared/boss_motion.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumfingerbeam {
namespace {

namespace at {
// Chains the chase, the grab and the two ways home. The chase counts down in state_var2 and enters
// the grab, which either runs out and glides home or is cut short by fn_80159288 when it catches
// someone. Both paths pass through the glide states, whose animation end reads the holding word to
// choose between the back punch and carrying the fighter off. Finger gun 1 is entered when a
// squeezed fighter mashes free; it keeps a release timer of its own and uses script_var0 to
// release once.
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftCommon_8007E2D0 = 0x8007E2D0;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ftSr_Init_80158B3C = 0x80158B3C;
constexpr u32 ftSr_FingerBeamLoop_Anim = 0x80158BBC;
constexpr u32 ftSr_FingerBeamLoop_IASA = 0x80158C44;
constexpr u32 ftSr_FingerBeamLoop_Phys = 0x80158C88;
constexpr u32 ftSr_FingerBeamLoop_Coll = 0x80158DF8;
constexpr u32 ftSr_Init_80158DFC = 0x80158DFC;
constexpr u32 ftSr_FingerBeamEnd_Anim = 0x80158E7C;
constexpr u32 ftSr_FingerBeamEnd_IASA = 0x80158ECC;
constexpr u32 ftSr_FingerBeamEnd_Phys = 0x80158F10;
constexpr u32 ftSr_FingerBeamEnd_Coll = 0x80158F30;
constexpr u32 ftSr_Init_80158F34 = 0x80158F34;
constexpr u32 ftSr_BackPunch_Anim = 0x80158FB4;
constexpr u32 ftSr_BackPunch_IASA = 0x80158FF0;
constexpr u32 ftSr_BackPunch_Phys = 0x80159034;
constexpr u32 ftSr_BackPunch_Coll = 0x80159094;
constexpr u32 ftSr_Init_80159098 = 0x80159098;
constexpr u32 ftSr_FingerGun1_Anim = 0x80159134;
constexpr u32 ftSr_FingerGun1_IASA = 0x801591C0;
constexpr u32 ftSr_FingerGun1_Phys = 0x80159204;
constexpr u32 ftSr_FingerGun1_Coll = 0x80159264;
constexpr u32 fn_80159288 = 0x80159288;
constexpr u32 ftSr_GrabUnk1_8015ABD0 = 0x8015ABD0;
constexpr u32 ftSr_GrabUnk1_8015AC50 = 0x8015AC50;
constexpr u32 fn_8015B548 = 0x8015B548;
constexpr u32 ftSr_GrabUnk1_8015B800 = 0x8015B800;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
}  // namespace at

namespace bf = boss_fighter;
namespace sa = skarrum_attributes;

constexpr u32 kChaseState = 362;
constexpr u32 kGrabState = 363;
constexpr u32 kFingerGun1State = 364;
constexpr u32 kBackPunchState = 370;
constexpr u32 kGrabType = 0x100;
// In the chase callback's frame: the chase point and the difference to it.
constexpr u32 kChasePointSlot = 0x28;
// The two slots are 12 bytes apart (0x1C + 12 = 0x28), room for one vector of three floats before
// the chase point begins.
constexpr u32 kDiffSlot = 0x1C;

// The chase goes on from the frame the previous animation had reached; its
// first animation frame is not applied here.
void ftSr_Init_80158B3C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kChaseState, 0, f32_at(cpu, fp + fighter::anim_frame));
  call_with_floats(cpu, at::ftAnim_SetAnimRate, {gobj}, {f32_at(cpu, attrs + sa::finger_beam_loop_rate)});
  // The length is a float cut toward zero, so 90.7 gives 90 frames. It must come to at least 1,
  // because the countdown subtracts before it tests and a start of 0 would wrap around to
  // 0xFFFFFFFF.
  set_word(cpu, fp + bf::state_var2, u32(ppc::bits_of(ppc::fctiwz(f32_at(cpu, attrs + sa::finger_beam_loop_length)))));
}

// Loops the chase animation until the countdown ends. When the animation runs out first, the state
// is re-entered directly rather than through ftSr_Init_80158B3C, which would reload state_var2 and
// start the whole chase over.
void ftSr_FingerBeamLoop_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The subtraction comes before the test, so a length of 90 enters the grab on the 90th call.
  const u32 left = word(cpu, fp + bf::state_var2) - 1;
  set_word(cpu, fp + bf::state_var2, left);
  if (left == 0) {
    // The chase plays at finger_beam_loop_rate; the rate goes back to normal before the grab is
    // entered.
    call_with_floats(cpu, at::ftAnim_SetAnimRate, {gobj}, {1.0});
    call_from<kBody, at::ftSr_Init_80158DFC>(cpu, {gobj});
  }
  // Asked of the grab's fresh animation once the chase is over.
  if (call_from<kBody, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) == 0)
    boss_states::enter_and_prime(cpu, gobj, kChaseState);
}

void ftSr_FingerBeamLoop_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  // The stack pointer is read after the frame is entered, since both slots are offsets into this
  // callback's own frame.
  const u32 sp = cpu.regs.gpr[1];
  const u32 point = sp + kChasePointSlot;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  // The offset, radius and factor are passed as guest addresses of attributes, not as values. The
  // point and the difference are scratch space in this frame, so neither outlives the call.
  boss_chase::steer_beside_nearest_opponent(cpu, gobj, fp, point, sp + kDiffSlot, attrs + sa::finger_beam_chase_offset,
                                            attrs + sa::snap_radius, attrs + sa::approach_factor);
}

void ftSr_Init_80158DFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_states::enter_and_prime(cpu, gobj, kGrabState);
  // Two guest addresses are handed over: fn_80159288 acts on the boss and fn_8015B548 on the
  // caught fighter, so both must stay registered as ports.
  call_from<kBody, at::ftCommon_8007E2D0>(cpu, {fp, kGrabType, at::fn_80159288, 0, at::fn_8015B548});
  // A miss leaves this at 0, and the glide's end then picks the back punch. Without the reset, a 1
  // left from an earlier catch would send an empty hand down the carrying path.
  set_word(cpu, fp + bf::holding, 0);
}

// The grab has caught nobody by the end of its animation.
void ftSr_FingerBeamEnd_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) != 0) return;
  boss_motion::stop_z_first(cpu, gobj_user_data(cpu, gobj));
  call_from<kBody, at::ftSr_GrabUnk1_8015AC50>(cpu, {gobj});
}

// The glide's animation end comes here when holding is anything but 1. The home point is set as
// the target for the approach physics this state uses.
void ftSr_Init_80158F34(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kBackPunchState);
  boss_motion::target_attribute_point(cpu, fp, attrs + sa::home_point);
}

// The captive's mash-out callback is given this address, so the boss enters here while its hand
// may still hold the fighter. The velocity is cleared so that no earlier motion carries over into
// the trip home.
void ftSr_Init_80159098(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kFingerGun1State);
  store_f32(cpu, fp + bf::release_timer, f32_at(cpu, attrs + sa::finger_gun1_hold));
  // Arms the one release of this state. The timer goes on counting below zero afterwards, so the
  // timer alone could not tell that the release has been made.
  set_word(cpu, fp + fighter::script_var0, 1);
  store_f32(cpu, fp + fighter::self_vel, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 8, 0.0);
  boss_motion::target_attribute_point(cpu, fp, attrs + sa::home_point);
}

// +0x2200 is the holding flag here: the release happens once per entry.
void ftSr_FingerGun1_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 timer = fp + bf::release_timer;
  // The timer drops by 1.0 per call and the test includes zero: a hold of 3.0 goes 2.0, 1.0, 0.0
  // and releases on the third call.
  store_f32(cpu, timer, ppc::fsubs(f32_at(cpu, timer), 1.0));
  if (fcmp_greater_or_equal(cpu.regs, 0.0, f32_at(cpu, timer)) && word(cpu, fp + fighter::script_var0) != 0) {
    // No release call for a hold that has already lost its fighter.
    const u32 held = word(cpu, fp + fighter::grab_holder);
    if (held != 0) call_from<kBody, at::ftSr_GrabUnk1_8015B800>(cpu, {held});
    // Both words are cleared even when nobody was held, so the release is not tried again on the
    // next frame.
    set_word(cpu, fp + bf::holding, 0);
    set_word(cpu, fp + fighter::script_var0, 0);
  }
  // This test does not wait for the timer. The hold has to run out no later than the animation's
  // last frame for the release above to happen, and on that frame the release still comes first.
  if (call_from<kBody, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) == 0)
    call_from<kBody, at::ftSr_GrabUnk1_8015BC88>(cpu, {gobj});
}

// Catch path of the grab: it leaves state 363 at once for the glide to the catch point, without
// waiting for the animation to end.
void fn_80159288(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_motion::stop_z_first(cpu, fp);
  // The glide's animation end compares this word with exactly 1, so another nonzero value would
  // count as a miss.
  set_word(cpu, fp + bf::holding, 1);
  set_flag(cpu, fp, fighter::state_flag_n, false);
  call_from<kBody, at::ftSr_GrabUnk1_8015ABD0>(cpu, {gobj});
}

// Of the collision callbacks here only finger gun 1's does any work, through stop_at_target; the
// other three states have empty ones.
constexpr game::Port kPorts[] = {
    {at::ftSr_Init_80158B3C, ftSr_Init_80158B3C, rt::return_kind::none},
    {at::ftSr_FingerBeamLoop_Anim, ftSr_FingerBeamLoop_Anim, rt::return_kind::none},
    {at::ftSr_FingerBeamLoop_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_FingerBeamLoop_Phys, ftSr_FingerBeamLoop_Phys, rt::return_kind::none},
    {at::ftSr_FingerBeamLoop_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_80158DFC, ftSr_Init_80158DFC, rt::return_kind::none},
    {at::ftSr_FingerBeamEnd_Anim, ftSr_FingerBeamEnd_Anim, rt::return_kind::none},
    {at::ftSr_FingerBeamEnd_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_FingerBeamEnd_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_FingerBeamEnd_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_80158F34, ftSr_Init_80158F34, rt::return_kind::none},
    {at::ftSr_BackPunch_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_BackPunch_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_BackPunch_Phys, boss_states::skarrum_approach_physics, rt::return_kind::none},
    {at::ftSr_BackPunch_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_80159098, ftSr_Init_80159098, rt::return_kind::none},
    {at::ftSr_FingerGun1_Anim, ftSr_FingerGun1_Anim, rt::return_kind::none},
    {at::ftSr_FingerGun1_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_FingerGun1_Phys, boss_states::skarrum_approach_physics, rt::return_kind::none},
    {at::ftSr_FingerGun1_Coll, boss_states::stop_at_target, rt::return_kind::none},
    {at::fn_80159288, fn_80159288, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumfingerbeam
