// The holder's pull once its grab has caught a fighter: the pull's start
// (at the tether item's joint for the tether kinds, at a table frame for
// Umvari), its end into the hold, and the hold-distance check that the
// holder's states run each frame to let go of a fighter drifted too far.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/grab_holder_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CatchPull {
namespace {

namespace at {
constexpr u32 fn_800D9CE8 = 0x800D9CE8;
constexpr u32 ftCo_CatchPull_Anim = 0x800D9E80;
constexpr u32 ftCo_CatchPull_IASA = 0x800D9F90;
constexpr u32 ftCo_CatchPull_Phys = 0x800D9F94;
constexpr u32 ftCo_CatchPull_Coll = 0x800D9FDC;
constexpr u32 fn_800DA004 = 0x800DA004;
constexpr u32 fn_800DA054 = 0x800DA054;
constexpr u32 fn_800DA190 = 0x800DA190;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 fn_800DA1D8 = 0x800DA1D8;
constexpr u32 ftCo_800DA698 = 0x800DA698;
constexpr u32 it_802A7840 = 0x802A7840;
constexpr u32 it_802BAA94 = 0x802BAA94;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 hold_joint = 0x2358;  // the joint at which the grabbed fighter is held

// The tether items' words: the joint that holds the fighter, the end of the pull.
constexpr u32 item_hold_joint = 0xDE0;
constexpr u32 item_pull_over = 0xDE8;               // u8
constexpr u32 tether_item = f::kind_state_variant;  // +0x2238, kinds 6 and 20
constexpr u32 grapple_item = 0x223C;                // kind 13's

// Umvari's window of pull start frames in its special attributes.
constexpr u32 window_first = 0x124;
constexpr u32 window_end = 0x128;
constexpr u32 window_start_frames = 0x12C;  // u8 per whole frame into the window

// ftCommonData: the distances a held fighter may drift from the holding bone.
constexpr u32 hold_reach_x = 0x34C;
constexpr u32 hold_reach_y = 0x350;

constexpr u32 kCatch = 212;
constexpr u32 kPullAfterCatch = 213;
constexpr u32 kPullAfterDash = 215;
constexpr u32 kPullFlags = 0x4000;
constexpr u32 kUmvari = 14;
constexpr u32 kTetherKindA = 6;
constexpr u32 kGrappleKind = 13;
constexpr u32 kTetherKindB = 20;
constexpr u32 kTetherKinds = 0x102040;  // bits 6, 13 and 20
constexpr u32 kHeldBone = 2;

constexpr FlagBit capture_ground = f::life_flag_c;              // +0x221B 0x01
constexpr FlagBit held_fighter_bound = f::no_item_knock_loose;  // +0x2226 0x20

bool tether_kind(u32 kind) { return kind == kTetherKindA || kind == kTetherKindB; }

u32 item_record(Cpu& cpu, u32 item) { return gobj_user_data(cpu, item); }

void fn_800D9CE8(Cpu& cpu) {
  constexpr u32 self = at::fn_800D9CE8;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + f::ground_vel, 0.0);
  f64 start = f32_at(cpu, fp + f::anim_frame);
  u32 state = kPullAfterDash;
  const u32 kind = rt::read32(cpu, fp + f::kind);
  if (rt::read32(cpu, fp + f::motion_state_id) == kCatch) {
    state = kPullAfterCatch;
    if (kind == kUmvari) {
      const u32 a = rt::read32(cpu, fp + f::special_attrs);
      if (fcmp_greater_or_equal(r, start, f32_at(cpu, a + window_first)) &&
          fcmp_less(r, start, f32_at(cpu, a + window_end))) {
        const f64 into = ppc::fsubs(start, f32_at(cpu, a + window_first));
        set_fpr(r, 1, into);
        call_from<self, at::ftAnim_SetAnimRate>(cpu, {gobj});
        call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
        const i32 i = float_to_int<self>(cpu, 0, into);
        const u32 frame_byte = rt::read8(cpu, a + window_start_frames + u32(i));
        start = ppc::frsp(int_to_float<self>(cpu, 0, frame_byte, false));
      }
    }
  }
  u32 joint = 0;
  if (tether_kind(kind)) {
    const u32 item = rt::read32(cpu, fp + tether_item);
    call_from<self, at::it_802A7840>(cpu, {item});
    joint = rt::read32(cpu, item_record(cpu, item) + item_hold_joint);
  } else if (kind == kGrappleKind) {
    const u32 item = rt::read32(cpu, fp + grapple_item);
    call_from<self, at::it_802BAA94>(cpu, {item});
    joint = rt::read32(cpu, item_record(cpu, item) + item_hold_joint);
  } else {
    joint = grab_holder::holding_bone_joint(cpu, fp);
  }
  rt::write32(cpu, fp + hold_joint, joint);
  rt::write32(cpu, fp + f::x2210, 0);
  sc::change_motion_state<self>(cpu, gobj, state, kPullFlags, start);
  rt::write32(cpu, fp + f::cb_accessory, at::fn_800DA190);
  set_flag(cpu, fp, capture_ground, false);
}

// The tether kinds pull until their item says the pull is over (or the
// item is gone); the others until the animation ends or the script says so.
void ftCo_CatchPull_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CatchPull_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind = rt::read32(cpu, fp + f::kind);
  const auto pull_over = [&](u32 item) {
    return item == 0 || rt::read8(cpu, item_record(cpu, item) + item_pull_over) != 0;
  };
  if (tether_kind(kind)) {
    if (pull_over(rt::read32(cpu, fp + tether_item))) call_from<self, at::fn_800DA1D8, 0>(cpu, {gobj});
    return;
  }
  if (kind == kGrappleKind) {
    if (pull_over(rt::read32(cpu, fp + grapple_item))) call_from<self, at::fn_800DA1D8, 1>(cpu, {gobj});
    return;
  }
  if (sc::animation_ended<self>(cpu, gobj)) {
    call_from<self, at::fn_800DA1D8, 2>(cpu, {gobj});
    return;
  }
  if (flag(cpu, fp, f::script_request)) {
    set_flag(cpu, fp, f::script_request, false);
    call_from<self, at::fn_800DA1D8, 3>(cpu, {gobj});
  }
}

// The held fighter too far from the holding bone (beyond a strict limit
// either way) breaks the grab; one that ended up behind the holder draws
// the holder back towards it, no faster than the pull speed limit.
void fn_800DA054(Cpu& cpu) {
  constexpr u32 self = at::fn_800DA054;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 held = gobj_user_data(cpu, rt::read32(cpu, fp + f::grab_holder));
  if (flag(cpu, held, held_fighter_bound)) return;
  const u32 sp = r.gpr[1];
  const u32 holder_at = sp + 0x38, held_at = sp + 0x44;
  call_from<self, at::lb_8000B1CC, 0>(cpu, {rt::read32(cpu, fp + hold_joint), 0, holder_at});
  const u32 held_joint = ft_part_joint<self>(cpu, held, kHeldBone);
  call_from<self, at::lb_8000B1CC, 1>(cpu, {held_joint, 0, held_at});
  const f64 dy = ppc::fsubs(f32_at(cpu, held_at + 4), f32_at(cpu, holder_at + 4));
  const f64 dx = ppc::fsubs(f32_at(cpu, held_at), f32_at(cpu, holder_at));
  const f64 h = ppc::fadds(dy, f32_at(cpu, fp + f::x2170));
  const f64 p = ppc::fmuls(dx, f32_at(cpu, fp + f::facing_dir));
  if (fcmp_greater(r, p, ft_common_f32(cpu, hold_reach_x))) {
    call_from<self, at::ftCo_800DA698, 0>(cpu, {gobj, 1});
    return;
  }
  if (fcmp_greater(r, ppc::fabs(h), ft_common_f32(cpu, hold_reach_y))) {
    call_from<self, at::ftCo_800DA698, 1>(cpu, {gobj, 1});
    return;
  }
  if (!fcmp_less(r, p, 0.0)) return;
  f64 v = ppc::fabs(dx);
  const f64 limit = f32_at(cpu, fp + f::attr_walk_speed_max);
  if (fcmp_less(r, limit, v)) v = limit;
  store_f32(cpu, fp + f::ground_vel, fcmp_greater(r, dx, 0.0) ? v : -v);
}

// The tether kinds' pull has no distance check.
void fn_800DA190(Cpu& cpu) {
  constexpr u32 self = at::fn_800DA190;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 kind = rt::read32(cpu, gobj_user_data(cpu, gobj) + f::kind);
  if (kind <= kTetherKindB && (kTetherKinds >> kind & 1) != 0) return;
  call_from<self, at::fn_800DA054>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::fn_800D9CE8, fn_800D9CE8, rt::return_kind::none},
    {at::ftCo_CatchPull_Anim, ftCo_CatchPull_Anim, rt::return_kind::none},
    {at::ftCo_CatchPull_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CatchPull_Phys, grab_holder::hold_physics<at::ftCo_CatchPull_Phys>, rt::return_kind::none},
    {at::ftCo_CatchPull_Coll, sc::forward_with<at::ftCo_CatchPull_Coll, at::ft_800841B8, at::fn_800DA004>,
     rt::return_kind::none},
    {at::fn_800DA004, grab_holder::release_and_fall_both<at::fn_800DA004>, rt::return_kind::none},
    {at::fn_800DA054, fn_800DA054, rt::return_kind::none},
    {at::fn_800DA190, fn_800DA190, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CatchPull
