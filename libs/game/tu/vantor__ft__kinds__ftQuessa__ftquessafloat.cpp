// Quessa's float: the two tests by which the jump and fall states start it
// (stick held down with X or Y, or the jump input held once she no longer
// rises), once per stay in the air; its entry with the float's effect; and
// the float state, which hovers while the jump input is held and its time
// lasts, then ends in a float fall.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_quessa.h"
#include "game/shared/body_entries.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessafloat {
namespace {

namespace at {
constexpr u32 ftQs_Float_CheckContinueInput = 0x8011BA20;
constexpr u32 ftQs_8011BA54 = 0x8011BA54;
constexpr u32 ftQs_8011BAD8 = 0x8011BAD8;
constexpr u32 ftQs_8011BB6C = 0x8011BB6C;
constexpr u32 ftQs_Float_Anim = 0x8011BC38;
constexpr u32 ftQs_Float_IASA = 0x8011BC8C;
constexpr u32 ftQs_Float_Phys = 0x8011BD18;
constexpr u32 ftQs_Float_Coll = 0x8011BD3C;

constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftCommon_CalcSelfAccel_Drift = 0x8007D268;
constexpr u32 ftCo_SpecialAir_CheckInput = 0x8009665C;
constexpr u32 ftQs_UpdateFloatDir = 0x8011BD6C;
constexpr u32 ftQs_8011BE80 = 0x8011BE80;
}  // namespace at

namespace f = fighter;
namespace qs = ft_quessa;
namespace sc = state_callbacks;

constexpr u32 kJumpButtons = 0x400 | 0x800;  // X, Y
constexpr u32 kEffectPart = 1;
constexpr u32 kFloatEffect = 1236;

bool jump_buttons_held(Cpu& cpu, u32 fp) { return (rt::read32(cpu, fp + f::buttons) & kJumpButtons) != 0; }

// The stick held up, or else X or Y.
bool jump_input_held(Cpu& cpu, u32 fp) {
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, qs::common::jump_stick_y)))
    return true;
  return jump_buttons_held(cpu, fp);
}

bool is_quessa(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::kind) == qs::kKind; }

template <u32 Self>
u32 start_float(Cpu& cpu, u32 gobj) {
  call_from<Self, at::ftQs_8011BB6C>(cpu, {gobj, 1});
  return 1;
}

u32 ftQs_Float_CheckContinueInput(Cpu& cpu, u32 fp) { return jump_input_held(cpu, fp) ? 1 : 0; }

u32 ftQs_8011BA54(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 down = ppc::fneg(ft_common_f32(cpu, qs::common::down_stick_y));
  const bool held = fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + f::lstick_y), down) && jump_buttons_held(cpu, fp);
  if (!is_quessa(cpu, fp)) return 0;
  if (!held || rt::read32(cpu, fp + qs::float_ready) == 0) return 0;
  return start_float<at::ftQs_8011BA54>(cpu, gobj);
}

u32 ftQs_8011BAD8(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!is_quessa(cpu, fp)) return 0;
  if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0)) return 0;
  if (rt::read32(cpu, fp + qs::float_ready) == 0) return 0;
  if (!jump_input_held(cpu, fp)) return 0;
  return start_float<at::ftQs_8011BAD8>(cpu, gobj);
}

// A new float (restart nonzero) takes the full float time; a return from a
// float attack keeps what is left.
void ftQs_8011BB6C(Cpu& cpu, u32 gobj, u32 restart) {
  constexpr u32 self = at::ftQs_8011BB6C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, qs::kFloat, 0);
  rt::write32(cpu, fp + qs::float_ready, 0);
  if (restart != 0) {
    const u32 sa = rt::read32(cpu, fp + f::special_attrs);
    rt::write32(cpu, fp + qs::float_time_left, rt::read32(cpu, sa + qs::sa::float_duration));
  }
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  set_flag(cpu, fp, f::state_effects_active, true);
  const u32 joint = ft_part_joint<self>(cpu, fp, kEffectPart);
  clear_float_args_flag(cpu);
  call_from<self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, 0, kFloatEffect, joint});
}

void ftQs_Float_Anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 left = fp + qs::float_time_left;
  if (fcmp_greater(cpu.regs, f32_at(cpu, left), 0.0)) store_f32(cpu, left, ppc::fsubs(f32_at(cpu, left), 1.0));
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, left), 0.0))
    call_from<at::ftQs_Float_Anim, at::ftQs_UpdateFloatDir>(cpu, {gobj});
}

// An aerial special or a float attack leaves the float through its own
// state; letting go of the jump input ends it.
void ftQs_Float_IASA(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_Float_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (sc::first_of<self, at::ftCo_SpecialAir_CheckInput, at::ftQs_8011BE80>(cpu, gobj)) return;
  if (jump_input_held(cpu, gobj_user_data(cpu, gobj))) return;
  call_from<self, at::ftQs_UpdateFloatDir>(cpu, {gobj});
}

// The sideways drift only: no gravity while the float lasts.
void ftQs_Float_Phys(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::ftQs_Float_Phys, at::ftCommon_CalcSelfAccel_Drift>(cpu, {gobj_user_data(cpu, gobj)});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftQs_Float_CheckContinueInput, be::r3_to_r3<ftQs_Float_CheckContinueInput>, rk::r3},
    {at::ftQs_8011BA54, be::r3_to_r3<ftQs_8011BA54>, rk::r3},
    {at::ftQs_8011BAD8, be::r3_to_r3<ftQs_8011BAD8>, rk::r3},
    {at::ftQs_8011BB6C, be::r3_r4<ftQs_8011BB6C>, rk::none},
    {at::ftQs_Float_Anim, be::r3<ftQs_Float_Anim>, rk::none},
    {at::ftQs_Float_IASA, be::r3<ftQs_Float_IASA>, rk::none},
    {at::ftQs_Float_Phys, be::r3<ftQs_Float_Phys>, rk::none},
    {at::ftQs_Float_Coll,
     sc::forward_with<at::ftQs_Float_Coll, sc::at::ft_800831CC, sc::at::ftCo_80096CC8, sc::at::ft_80082B1C>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessafloat
