// Quessa's aerial attacks from the float: the input check that the float
// calls, the attack chosen by the stick (or the held item's own aerial),
// and the attack states, which keep floating while the float input is held
// and its time lasts, go back into the float at their end, and otherwise
// fall.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_quessa.h"
#include "game/shared/body_entries.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessafloatattack {
namespace {

namespace at {
constexpr u32 ftQs_8011BE80 = 0x8011BE80;
constexpr u32 ftQs_8011BF34 = 0x8011BF34;
constexpr u32 ftQs_FloatAttackAir_Anim = 0x8011BF88;
constexpr u32 ftQs_FloatAttackAir_IASA = 0x8011C044;
constexpr u32 ftQs_FloatAttackAir_Phys = 0x8011C160;
constexpr u32 ftQs_FloatAttackAir_Coll = 0x8011C198;

constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ftCo_AttackAir_GetMsidFromCStick = 0x8008CE68;
constexpr u32 ftCo_AttackAir_EnterFromMsid = 0x8008CFAC;
constexpr u32 ftCo_LandingAir_EnterWithLag = 0x8008D5FC;
constexpr u32 ftCo_80095328 = 0x80095328;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_800CDDA0 = 0x800CDDA0;
constexpr u32 ftCo_800DF478 = 0x800DF478;
constexpr u32 ftQs_8011BB6C = 0x8011BB6C;
constexpr u32 ftQs_Float_CheckContinueInput = 0x8011BA20;
constexpr u32 ftQs_Float_Phys = 0x8011BD18;
constexpr u32 it_8026B30C = 0x8026B30C;
}  // namespace at

namespace f = fighter;
namespace qs = ft_quessa;
namespace sc = state_callbacks;

// The state's word: 0 while the float holds, 1 once its input was let go.
constexpr u32 float_released = 0x2340;
constexpr FlagBit turn_signal{0x2210, 0x10};

constexpr u32 kButtonA = 0x100;
constexpr u32 kNeutralAir = 65;  // and 66, forward: the two the held item may take over
constexpr u32 kFloatAttackOffset = 279;
constexpr u32 kItemAerialCategory = 3;

// The A button this frame, or else the C-stick's attack.
template <u32 Self>
bool attack_input(Cpu& cpu, u32 fp) {
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kButtonA) != 0) return true;
  return call_from<Self, at::ftCo_800DF478>(cpu, {fp}) != 0;
}

bool float_time_left(Cpu& cpu, u32 fp) { return fcmp_greater(cpu.regs, f32_at(cpu, fp + qs::float_time_left), 0.0); }

// A neutral or forward attack with a held item of the aerial category: the
// item's own aerial takes over.
template <u32 Self>
bool item_aerial(Cpu& cpu, u32 fp) {
  const u32 move = call_from<Self, at::ftCo_AttackAir_GetMsidFromCStick, 0>(cpu, {fp});
  if (move - kNeutralAir > 1) return false;
  const u32 item = rt::read32(cpu, fp + f::held_item);
  if (item == 0) return false;
  return call_from<Self, at::it_8026B30C>(cpu, {item}) == kItemAerialCategory;
}

template <u32 Self, u32 K>
void enter_float_attack(Cpu& cpu, u32 gobj, u32 fp) {
  const u32 move = call_from<Self, at::ftCo_AttackAir_GetMsidFromCStick, K>(cpu, {fp});
  rt::write32(cpu, fp + float_released, 0);
  call_from<Self, at::ftCo_AttackAir_EnterFromMsid>(cpu, {gobj, move + kFloatAttackOffset});
}

u32 ftQs_8011BE80(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_8011BE80;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!attack_input<self>(cpu, fp)) return 0;
  if (!float_time_left(cpu, fp)) return 0;
  if (item_aerial<self>(cpu, fp))
    call_from<self, at::ftCo_800CDDA0>(cpu, {gobj});
  else
    call_from<self, at::ftQs_8011BF34>(cpu, {gobj});
  return 1;
}

void ftQs_8011BF34(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  enter_float_attack<at::ftQs_8011BF34, rt::kSoleSite>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The float time runs on (below 0.0 too); the end goes back into the float
// with what is left, or falls once the float input was let go.
void ftQs_FloatAttackAir_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_FloatAttackAir_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (float_time_left(cpu, fp))
    store_f32(cpu, fp + qs::float_time_left, ppc::fsubs(f32_at(cpu, fp + qs::float_time_left), 1.0));
  if (flag(cpu, fp, turn_signal)) {
    set_flag(cpu, fp, turn_signal, false);
    store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, fp + f::facing_dir)));
  }
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  if (rt::read32(cpu, fp + float_released) != 0)
    call_from<self, sc::at::ftCo_Fall_Enter>(cpu, {gobj});
  else
    call_from<self, at::ftQs_8011BB6C>(cpu, {gobj, 0});
}

void ftQs_FloatAttackAir_IASA(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_FloatAttackAir_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ftQs_Float_CheckContinueInput>(cpu, {fp}) == 0) rt::write32(cpu, fp + float_released, 1);
  if (!flag(cpu, fp, f::interrupt_allowed)) return;
  if (call_from<self, at::ftCo_80095328>(cpu, {gobj, 0}) != 0) return;
  if (attack_input<self>(cpu, fp) && float_time_left(cpu, fp)) {
    if (item_aerial<self>(cpu, fp))
      call_from<self, at::ftCo_800CDDA0>(cpu, {gobj});
    else
      enter_float_attack<self, 1>(cpu, gobj, fp);
    return;
  }
  call_from<self, at::ftCo_800CB870>(cpu, {gobj});
}

void ftQs_FloatAttackAir_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_FloatAttackAir_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + float_released) != 0)
    call_from<self, sc::at::ft_80084DB0>(cpu, {gobj});
  else
    call_from<self, at::ftQs_Float_Phys>(cpu, {gobj});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftQs_8011BE80, be::r3_to_r3<ftQs_8011BE80>, rk::r3},
    {at::ftQs_8011BF34, be::r3<ftQs_8011BF34>, rk::none},
    {at::ftQs_FloatAttackAir_Anim, be::r3<ftQs_FloatAttackAir_Anim>, rk::none},
    {at::ftQs_FloatAttackAir_IASA, be::r3<ftQs_FloatAttackAir_IASA>, rk::none},
    {at::ftQs_FloatAttackAir_Phys, be::r3<ftQs_FloatAttackAir_Phys>, rk::none},
    {at::ftQs_FloatAttackAir_Coll,
     sc::forward_with<at::ftQs_FloatAttackAir_Coll, at::ft_80082C74, at::ftCo_LandingAir_EnterWithLag>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessafloatattack
