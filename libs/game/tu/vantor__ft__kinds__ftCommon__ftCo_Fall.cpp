// The fall: its entries (with the damage-fall, hammer and boss-kind turns),
// the lean animation shared with the other falls, the aerial input chain,
// and the fall's physics and collision.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/aerial_interrupts.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Fall {
namespace {

namespace at {
// The ten addresses down to ftCo_Fall_Coll are ported here. The lean helpers ftCo_800CC988 and
// ftCo_Fall_Anim_Inner have addresses of their own, so other states can call them too.
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_Fall_Enter_UmvariEgg = 0x800CC830;
constexpr u32 ftCo_Fall_Enter_UmvariEgg_Puvel = 0x800CC8DC;
constexpr u32 ftCo_800CC988 = 0x800CC988;
constexpr u32 ftCo_Fall_Anim = 0x800CCA00;
constexpr u32 ftCo_Fall_IASA_Inner = 0x800CCAAC;
constexpr u32 ftCo_Fall_Anim_Inner = 0x800CCBE0;
constexpr u32 ftCo_Fall_IASA = 0x800CCD34;
constexpr u32 ftCo_Fall_Phys = 0x800CCD58;
constexpr u32 ftCo_Fall_Coll = 0x800CCD78;

constexpr u32 ftAnim_8006EDD0 = 0x8006EDD0;
constexpr u32 ftAnim_8006FE9C = 0x8006FE9C;
constexpr u32 ftAnim_8006FF74 = 0x8006FF74;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftLib_GetKind = 0x800872A4;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C5D34 = 0x800C5D34;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_800CEE70 = 0x800CEE70;
constexpr u32 ftQs_8011BA54 = 0x8011BA54;
constexpr u32 ftQs_8011BAD8 = 0x8011BAD8;
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Constants of the guest's read-only small data.
namespace data {
constexpr u32 kEntryStart = 0x804D8EE0;  // f32: start frame, blend and lean weight of the entry
constexpr u32 kEntryRate = 0x804D8EE4;   // f32
}  // namespace data

// While this bit is set, ftCo_Fall_Anim returns at once and both the lean weight and its animation
// stay frozen.
constexpr FlagBit kLeanLocked{0x2228, 0x20};
// The animation last put on the lean layer. It is compared with the new choice so that the layer
// is reloaded only on a change.
constexpr u32 fall_lean_anim = 0x2340;    // u32
constexpr u32 fall_lean_weight = 0x2344;  // f32

constexpr u32 kFallState = 29;
constexpr u32 kLeanLayer = 1;
constexpr u32 kNeutralLean = 20, kForwardLean = 21, kBackwardLean = 22;
// ftCommonData
constexpr u32 lean_dead_zone = 0x444;
constexpr u32 lean_rate = 0x448;

// The damage fall or the hammer fall in place of the fall; true when one
// was entered.
template <u32 Self>
bool entered_other_fall(Cpu& cpu, u32 gobj, u32 fp) {
  // The order decides when both apply: the controller flag wins and the second check is not even
  // made. On true the other state has already been entered, so the caller must return without
  // touching the fall's variables.
  if (flag(cpu, fp, f::controller_off)) {
    call_from<Self, at::ftCo_80090780>(cpu, {gobj});
    return true;
  }
  if (call_from<Self, at::ftCo_800C5240>(cpu, {gobj}) != 0) {
    call_from<Self, at::ftCo_800C5D34>(cpu, {gobj});
    return true;
  }
  return false;
}

// Kinds 27 and 28 are sent to their own routines before anything else, so neither the damage fall
// nor the hammer fall is considered for them. The others enter state 29 unless one of those two
// takes over.
void ftCo_Fall_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Fall_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, at::ftLib_GetKind, 0>(cpu, {gobj}) == 27) {
    call_from<self, at::ftVt_MS_389_80151018>(cpu, {gobj});
    return;
  }
  if (call_from<self, at::ftLib_GetKind, 1>(cpu, {gobj}) == 28) {
    call_from<self, at::ftSr_GrabUnk1_8015BC88>(cpu, {gobj});
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  if (entered_other_fall<self>(cpu, gobj, fp)) return;
  const f64 start = sda2_f32(cpu, data::kEntryStart);
  // The same constant serves as start frame and as blend; only the rate is read separately.
  sc::change_motion_state<self>(cpu, gobj, kFallState, 1, start, sda2_f32(cpu, data::kEntryRate), start);
  call_from<self, at::ftCommon_ClampAirDrift>(cpu, {fp});
  // The lean starts from neutral at the entry weight, and is set after the state change because
  // this storage held the previous state's variables until then.
  rt::write32(cpu, fp + fall_lean_anim, kNeutralLean);
  store_f32(cpu, fp + fall_lean_weight, sda2_f32(cpu, data::kEntryStart));
  // Called only when the word reads 0, so a fighter that is already in the air skips it.
  if (rt::read32(cpu, fp + f::ground_or_air) == 0) call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
}

template <u32 Self>
void ftCo_Fall_Enter_UmvariEgg(Cpu& cpu) {
  // One body registered at two guest addresses. It differs from ftCo_Fall_Enter in making no kind
  // test and no drift clamp, and in entering with 0x40, rate 1.0 and -1.0 as the last argument.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (entered_other_fall<Self>(cpu, gobj, fp)) return;
  sc::change_motion_state<Self>(cpu, gobj, kFallState, 0x40, 0.0, 1.0, -1.0);
  rt::write32(cpu, fp + fall_lean_anim, kNeutralLean);
  store_f32(cpu, fp + fall_lean_weight, 0.0);
}

// Layer 1 blended in with weight w (alone at 1.0), after the root joint's
// animation step that the caller made.
template <u32 Self>
void blend_lean_layer(Cpu& cpu, u32 fp, f64 w) {
  // At full weight the layer is applied alone through a separate routine. Otherwise f1 carries the
  // layer's share and f2 the rest: a weight of 0.25 is passed with 0.75.
  if (fcmp_equal(cpu.regs, w, 1.0)) {
    call_from<Self, at::ftAnim_8006FF74>(cpu, {fp, kLeanLayer});
    return;
  }
  set_fpr(cpu.regs, 1, ppc::frsp(w));
  set_fpr(cpu.regs, 2, ppc::frsp(ppc::fsubs(1.0, w)));
  call_from<Self, at::ftAnim_8006FE9C>(cpu, {fp, kLeanLayer});
}

template <u32 Self>
void apply_lean_weight(Cpu& cpu, u32 fp, f64 w) {
  // A weight of exactly 0 skips the joint animation step as well as the blend, so a fighter
  // without lean costs nothing here.
  if (fcmp_equal(cpu.regs, w, 0.0)) return;
  call_from<Self, at::TUL_JObjAnimAll>(cpu, {rt::read32(cpu, fp + f::anim_jobj_2)});
  blend_lean_layer<Self>(cpu, fp, w);
}

// Applies a weight given by the caller in f1 instead of the one stored in the fighter. Both
// arguments are read before any call can overwrite their registers.
void ftCo_800CC988(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const f64 w = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  apply_lean_weight<at::ftCo_800CC988>(cpu, gobj_user_data(cpu, gobj), w);
}

// Each frame first moves the stored weight and chooses the lean animation, then blends the layer
// in with the weight just updated.
void ftCo_Fall_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Fall_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, kLeanLocked)) return;
  call_from<self, at::ftCo_Fall_Anim_Inner>(cpu,
                                            {gobj, fp + fall_lean_weight, kNeutralLean, kForwardLean, kBackwardLean});
  // The fighter pointer and the weight are both read again after the call, because the inner
  // routine has written a new weight through the address it was given.
  const u32 again = gobj_user_data(cpu, gobj);
  apply_lean_weight<self>(cpu, again, f32_at(cpu, again + fall_lean_weight));
}

void ftCo_Fall_IASA_Inner(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Fall_IASA_Inner;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // The tests run in the order written and stop at the first that acts, so an earlier action takes
  // priority over a later one. The answer is reduced to 1 or 0 for r3.
  const bool acted =
      aerial_interrupts<self>(cpu, gobj) ||
      sc::first_of<self, at::ftCo_800CEE70, at::ftQs_8011BA54, at::ftCo_800CB870, at::ftQs_8011BAD8>(cpu, gobj);
  cpu.regs.gpr[3] = acted ? 1 : 0;
}

// Eases the lean weight toward a target taken from the horizontal speed. r4 is the address of the
// weight and r5 to r7 are the neutral, forward and backward animations. The animation in use is
// still read from and written to the fixed offset 0x2340, so a caller with its own weight address
// must keep its animation word there.
void ftCo_Fall_Anim_Inner(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Fall_Anim_Inner;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], weight_at = r.gpr[4];
  const u32 neutral = r.gpr[5], forward = r.gpr[6], backward = r.gpr[7];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Horizontal speed as a share of the fighter's maximum air speed, limited to -1 to 1 so that a
  // fighter moving faster than its own maximum leans no further.
  f64 ratio = ppc::fdivs(f32_at(cpu, fp + f::self_vel), f32_at(cpu, fp + f::attr_air_speed_max));
  if (fcmp_greater(r, ratio, 1.0))
    ratio = 1.0;
  else if (fcmp_less(r, ratio, -1.0))
    ratio = -1.0;
  const f64 a = fcmp_less(r, ratio, 0.0) ? ppc::fneg(ratio) : ratio;
  u32 chosen = neutral;
  f64 target = 0.0;
  if (fcmp_greater(r, a, ft_common_f32(cpu, lean_dead_zone))) {
    // Movement along the facing direction leans forward: a ratio of -0.6 with facing -1 gives a
    // positive product.
    chosen = fcmp_greater(r, ppc::fmuls(ratio, f32_at(cpu, fp + f::facing_dir)), 0.0) ? forward : backward;
    // Rescaled so that the lean grows from 0 at the edge of the dead zone to 1 at full speed,
    // without a jump. With a dead zone of 0.2, a ratio of 0.6 gives 0.4 / 0.8 = 0.5.
    const f64 lean = ppc::fsubs(a, ft_common_f32(cpu, lean_dead_zone));
    target = ppc::fdivs(lean, ppc::fsubs(1.0, ft_common_f32(cpu, lean_dead_zone)));
  }
  const f64 weight = f32_at(cpu, weight_at);
  // Covers a fixed share of the remaining distance each frame. At a rate of 0.1 and a target of
  // 0.5, a weight of 0 becomes 0.05 and then 0.095. The fused multiply-add rounds once, where a
  // separate multiply and add could differ in the last bit.
  store_f32(cpu, weight_at, ppc::fmadds(ft_common_f32(cpu, lean_rate), ppc::fsubs(target, weight), weight));
  // With no weight the layer is invisible, so the chosen animation is neither loaded nor recorded;
  // it is picked up on a later frame once the weight has moved.
  if (fcmp_equal(r, f32_at(cpu, weight_at), 0.0)) return;
  if (rt::read32(cpu, fp + fall_lean_anim) == chosen) return;
  // The new lean animation starts at the fighter's current frame, which keeps it in step with the
  // body animation.
  set_fpr(r, 1, ppc::frsp(f32_at(cpu, fp + f::anim_frame)));
  set_fpr(r, 2, 1.0);
  call_from<self, at::ftAnim_8006EDD0>(cpu, {fp, chosen});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {rt::read32(cpu, fp + f::anim_jobj_2)});
  blend_lean_layer<self>(cpu, fp, f32_at(cpu, weight_at));
  // Recorded once the layer holds the new animation, so the next frames with the same choice
  // return early.
  rt::write32(cpu, fp + fall_lean_anim, chosen);
}

// The inner input chain answers in r3, while the IASA callback that forwards to it is registered
// without a result. The fall's collision passes two further routine addresses along to
// ft_800831CC.
constexpr game::Port kPorts[] = {
    {at::ftCo_Fall_Enter, ftCo_Fall_Enter, rt::return_kind::none},
    {at::ftCo_Fall_Enter_UmvariEgg, ftCo_Fall_Enter_UmvariEgg<at::ftCo_Fall_Enter_UmvariEgg>, rt::return_kind::none},
    {at::ftCo_Fall_Enter_UmvariEgg_Puvel, ftCo_Fall_Enter_UmvariEgg<at::ftCo_Fall_Enter_UmvariEgg_Puvel>,
     rt::return_kind::none},
    {at::ftCo_800CC988, ftCo_800CC988, rt::return_kind::none},
    {at::ftCo_Fall_Anim, ftCo_Fall_Anim, rt::return_kind::none},
    {at::ftCo_Fall_IASA_Inner, ftCo_Fall_IASA_Inner, rt::return_kind::r3},
    {at::ftCo_Fall_Anim_Inner, ftCo_Fall_Anim_Inner, rt::return_kind::none},
    {at::ftCo_Fall_IASA, sc::forward<at::ftCo_Fall_IASA, at::ftCo_Fall_IASA_Inner>, rt::return_kind::none},
    {at::ftCo_Fall_Phys, sc::forward<at::ftCo_Fall_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_Fall_Coll, sc::forward_with<at::ftCo_Fall_Coll, c::ft_800831CC, c::ftCo_80096CC8, c::ft_80082B1C>,
     rt::return_kind::none},
};
// Checked when building, so entries must stay in rising address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Fall
