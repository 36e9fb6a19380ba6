// Tarsk's neutral special: an ice shot formed at the body when the action
// script says and let go when it says again, a lift at the first air use of
// an airtime (later ones throw lower), and the held shot removed when the
// fighter leaves or reaches the ground.
#include "game/port.h"
#include "game/records/climbing_pair.h"
#include "game/records/fighter.h"
#include "game/shared/climbing_pair.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftTarsk_fttarskspecialn {
namespace {

namespace at {
constexpr u32 ftTk_SpecialN_Enter = 0x8011F1F8;
constexpr u32 ftTk_SpecialAirN_Enter = 0x8011F26C;
constexpr u32 ftTk_SpecialN_Anim = 0x8011F318;
constexpr u32 ftTk_SpecialAirN_Anim = 0x8011F354;
constexpr u32 ftTk_SpecialN_IASA = 0x8011F390;
constexpr u32 ftTk_SpecialAirN_IASA = 0x8011F394;
constexpr u32 ftTk_SpecialN_Phys = 0x8011F398;
constexpr u32 ftTk_SpecialAirN_Phys = 0x8011F3B8;
constexpr u32 ftTk_SpecialN_Coll = 0x8011F3D8;
constexpr u32 ftTk_SpecialAirN_Coll = 0x8011F454;
constexpr u32 ftTk_SpecialN_8011F500 = 0x8011F500;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 it_802C1590 = 0x802C1590;
constexpr u32 it_802C16F8 = 0x802C16F8;
constexpr u32 it_802C17DC = 0x802C17DC;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace cp = climbing_pair;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

constexpr u32 kGround = 341, kAir = 342;
// Passed to it_802C1590 as the third argument when the shot is formed.
constexpr u32 kShotItem = 106;
constexpr u32 kFormSound = 130021, kLetGoSound = 130024;
constexpr u32 kLeaderVoice = 130141, kPartnerVoice = 130090;
constexpr u32 kVolume = 127, kPan = 64;
// Added to the shot's height offset through cp::shot_drop: an offset of 6.0 becomes -4.0.
constexpr f64 kLaterLiftDrop = -10.0;
constexpr u32 kForm = 1, kLetGo = 2;  // the script's command variable 0
constexpr u32 kPositionSlot = 0x1C;   // the shot's position, in the hook's frame

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// Zeroing held_shot forgets a shot without removing its item; drop_held_shot is the step that does
// both. A command left at 1 would form a shot on the first pass of the hook.
void clear_move_words(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x2210, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + cp::held_shot, 0);
}

// The last step of both entries. The script hook is written after the state change, and from then
// on it forms the shot and lets it go.
template <u32 Self, u32 State>
void enter_state(Cpu& cpu, u32 gobj, u32 fp) {
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftTk_SpecialN_8011F500);
}

void ftTk_SpecialN_Enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The ground entry leaves lift_used and shot_drop as they stand; the air entry and the landing
  // are what write them in this move.
  clear_move_words(cpu, fp);
  enter_state<at::ftTk_SpecialN_Enter, kGround>(cpu, gobj, fp);
}

// The first air use of an airtime lifts; later ones form the shot lower.
void ftTk_SpecialAirN_Enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  clear_move_words(cpu, fp);
  // On a later use in the same airtime the vertical speed is left alone, so the move cannot be
  // repeated to stay aloft, and the shot's height is lowered instead.
  if (rt::read32(cpu, fp + cp::lift_used) != 0) {
    store_f32(cpu, fp + cp::shot_drop, kLaterLiftDrop);
  } else {
    // The lift replaces the vertical speed instead of adding to it: with a lift of 1.5, a fighter
    // falling at -2.0 leaves at 1.5, not -0.5.
    store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, sa + cp::attr_shot_lift));
    // Stays set until ftTk_SpecialAirN_Coll sees a landing, which is what makes it count per
    // airtime and not per move.
    rt::write32(cpu, fp + cp::lift_used, 1);
    store_f32(cpu, fp + cp::shot_drop, 0.0);
  }
  enter_state<at::ftTk_SpecialAirN_Enter, kAir>(cpu, gobj, fp);
}

// Removes the item through it_802C17DC, where the script's release uses it_802C16F8. Both paths
// end in forget_held_shot, so a shot already let go is no longer there to be removed on landing.
template <u32 Self>
void drop_held_shot(Cpu& cpu, u32 fp) {
  const u32 shot = rt::read32(cpu, fp + cp::held_shot);
  if (shot == 0) return;
  call_from<Self, at::it_802C17DC>(cpu, {shot});
  cp::forget_held_shot(cpu, fp);
}

void ftTk_SpecialN_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialN_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Nonzero means the fighter is still on the floor. Running off an edge ends this move in a plain
  // fall; there is no crossing into the air state, so the held shot has to go first.
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  drop_held_shot<self>(cpu, fp_of(cpu, gobj));
  call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

void ftTk_SpecialAirN_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialAirN_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  // Zero means still airborne. The steps below belong to a landing.
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  drop_held_shot<self>(cpu, fp);
  // A landing gives back the lift and the normal shot height for the next airtime.
  rt::write32(cpu, fp + cp::lift_used, 0);
  store_f32(cpu, fp + cp::shot_drop, 0.0);
  // The landing value comes from the fighter's special attributes, so it can be tuned without
  // touching this code.
  special_move::special_landing<self>(cpu, gobj, f32_at(cpu, sa + cp::attr_shot_landing));
}

// Follows the script: 1 forms the shot at body part 0, 2 lets the held one go.
void ftTk_SpecialN_8011F500(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialN_8011F500;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 command = rt::read32(cpu, fp + f::script_var0);
  if (command == kForm) {
    const u32 position = cpu.regs.gpr[1] + kPositionSlot;
    const u32 sa = ft_special_attrs(cpu, fp);
    // Two reads reach the joint: the first fetches the address of the parts array, the second the
    // first word of entry 0. The callee fills in the position that the next lines adjust.
    call_from<self, at::lb_8000B1CC>(cpu, {rt::read32(cpu, rt::read32(cpu, fp + f::parts)), 0, position});
    const f64 facing = f32_at(cpu, fp + f::facing_dir);
    store_f32(cpu, position, ppc::fmadds(f32_at(cpu, sa + cp::attr_shot_x), facing, f32_at(cpu, position)));
    // Offset and drop are summed and rounded to single precision before the joint's height is
    // added. With an offset of 6.0 the shot forms at +6.0 after a lift and at -4.0 on a later air
    // use.
    const f64 rise = ppc::fadds(f32_at(cpu, sa + cp::attr_shot_y), f32_at(cpu, fp + cp::shot_drop));
    store_f32(cpu, position + 4, ppc::fadds(f32_at(cpu, position + 4), rise));
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
    // The result may be 0, which counts as no shot held: the sound still plays and the command is
    // still used up, but the release hooks below stay out.
    rt::write32(cpu, fp + cp::held_shot, call_from<self, at::it_802C1590>(cpu, {gobj, position, kShotItem}));
    call_from<self, at::ft_PlaySFX, 0>(cpu, {fp, kFormSound, kVolume, kPan});
    if (rt::read32(cpu, fp + cp::held_shot) != 0) cp::install_leader_release(cpu, fp);
    rt::write32(cpu, fp + f::script_var0, 0);
    return;
  }
  // With no shot held the request stays.
  if (command != kLetGo) return;
  const u32 shot = rt::read32(cpu, fp + cp::held_shot);
  if (shot == 0) return;
  // The shot is let go before it is forgotten at the end. Until then held_shot still names it.
  call_from<self, at::it_802C16F8>(cpu, {shot});
  rt::write32(cpu, fp + f::script_var0, 0);
  // The voice depends on the kind of fighter, while the release sound below is common to both.
  const u32 voice = rt::read32(cpu, fp + f::kind) == cp::kLeaderKind ? kLeaderVoice : kPartnerVoice;
  call_from<self, at::ft_800881D8>(cpu, {fp, voice, kVolume, kPan});
  call_from<self, at::ft_PlaySFX, 1>(cpu, {fp, kLetGoSound, kVolume, kPan});
  cp::forget_held_shot(cpu, fp);
}

// The animation ports go straight to the next state without touching a held shot, and the empty
// IASA ports mean input is ignored while the move runs.
constexpr Port kPorts[] = {
    {at::ftTk_SpecialN_Enter, ftTk_SpecialN_Enter, rk::none},
    {at::ftTk_SpecialAirN_Enter, ftTk_SpecialAirN_Enter, rk::none},
    {at::ftTk_SpecialN_Anim, sc::on_animation_end<at::ftTk_SpecialN_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftTk_SpecialAirN_Anim, sc::on_animation_end<at::ftTk_SpecialAirN_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftTk_SpecialN_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialAirN_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialN_Phys, sc::forward<at::ftTk_SpecialN_Phys, c::ft_80084F3C>, rk::none},
    {at::ftTk_SpecialAirN_Phys, sc::air_physics, rk::none},
    {at::ftTk_SpecialN_Coll, ftTk_SpecialN_Coll, rk::none},
    {at::ftTk_SpecialAirN_Coll, ftTk_SpecialAirN_Coll, rk::none},
    {at::ftTk_SpecialN_8011F500, ftTk_SpecialN_8011F500, rk::none},
};
// Fails the build when an entry breaks the rising address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftTarsk_fttarskspecialn
