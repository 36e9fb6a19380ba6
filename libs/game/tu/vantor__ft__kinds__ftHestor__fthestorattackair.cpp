// Hestor's part of the aerial attacks: the down aerial's bounce when it
// connects, with its hit capsules off for a while, the bubble that stops hits
// while the fighter rests, and the reset of the model part the bomb uses.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_hestor.h"
#include "game/records/hit_capsule.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftHestor_fthestorattackair {
namespace {

namespace at {
constexpr u32 ftHt_AttackAir_800EB3BC = 0x800EB3BC;
constexpr u32 ftHt_AttackAir_Enter = 0x800EB42C;
constexpr u32 lwOnHit = 0x800EB484;
constexpr u32 lwOnAnim = 0x800EB528;
constexpr u32 ftHt_AttackAir_SetupParts = 0x800EB618;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftColl_8007B064 = 0x8007B064;
constexpr u32 ftColl_8007B1B8 = 0x8007B1B8;
constexpr u32 ftCo_AttackAir_EnterFromCStick = 0x8008CF70;
constexpr u32 ftCo_AttackAir_Anim = 0x8008D010;
constexpr u32 ftHt_800EB334 = 0x800EB334;
}  // namespace at

namespace f = fighter;
namespace sa = ft_hestor::sa;
namespace sc = state_callbacks;

constexpr u32 kDownAerial = 69;
constexpr u32 kBombGroup = 2;
// The pose byte of model-part group 2.
constexpr u32 kBombGroupState = f::variant_default + 2 * kBombGroup;
// Down aerial: the animation frames left before its hit capsules come back.
constexpr u32 capsule_timer = 0x2340;  // f32
constexpr FlagBit kFastFall = f::state_flag_g;
constexpr FlagBit kBubbleFlagA{0x221B, 0x10}, kBubbleFlagB{0x221B, 0x08}, kBubbleFlagC{0x221B, 0x20};

u32 attrs(Cpu& cpu, u32 fp) { return word(cpu, fp + f::special_attrs); }

// Only while the bomb's hand is in its plain pose.
void ftHt_AttackAir_800EB3BC(Cpu& cpu) {
  constexpr u32 self = at::ftHt_AttackAir_800EB3BC;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read8(cpu, fp + kBombGroupState) != 0) return;
  call_from<self, at::ftColl_8007B1B8>(cpu, {gobj, attrs(cpu, fp) + sa::bubble, at::ftHt_800EB334});
  set_flag(cpu, fp, kBubbleFlagA, true);
  set_flag(cpu, fp, kBubbleFlagB, true);
  set_flag(cpu, fp, kBubbleFlagC, true);
  cpu.regs.gpr[3] = 1;
}

void ftHt_AttackAir_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftHt_AttackAir_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<self, at::ftCo_AttackAir_EnterFromCStick>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  if (word(cpu, fp + f::motion_state_id) != kDownAerial) return;
  set_word(cpu, fp + f::cb_attack_hit, at::lwOnHit);
  set_word(cpu, fp + f::cb_anim, at::lwOnAnim);
  store_f32(cpu, fp + capsule_timer, 0.0);
}

// The bounce: a new rise, no fast fall, the capsules off for a while, and an
// animation past the set-back frame taken back to it (a state change that
// installs the state's own callbacks in place of these two).
void lwOnHit(Cpu& cpu) {
  constexpr u32 self = at::lwOnHit;
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 set_back = ppc::fsubs(f32_at(cpu, attrs(cpu, fp) + sa::down_aerial_end_frame),
                                  f32_at(cpu, attrs(cpu, fp) + sa::down_aerial_capsule_delay));
  call_from<self, at::ftColl_8007AFF8>(cpu, {gobj});
  store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, attrs(cpu, fp) + sa::down_aerial_hit_vel_y));
  set_flag(cpu, fp, kFastFall, false);
  store_f32(cpu, fp + capsule_timer, f32_at(cpu, attrs(cpu, fp) + sa::down_aerial_capsule_delay));
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + f::anim_frame), set_back))
    sc::change_motion_state<self>(cpu, gobj, kDownAerial, 0, set_back);
}

// Hit capsule K on again, with its damage from the block.
template <u32 K>
void capsule_back(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<at::lwOnAnim, at::ftColl_8007B064, K>(cpu, {gobj, K});
  const u32 damage = word(cpu, attrs(cpu, fp) + sa::down_aerial_damage + 4 * K);
  call_from<at::lwOnAnim, at::ftColl_8007ABD0, K>(cpu,
                                                  {fp + f::hitboxes + hit_capsule::kFighterSize * K, damage, gobj});
}

void lwOnAnim(Cpu& cpu) {
  constexpr u32 self = at::lwOnAnim;
  rt::Frame frame = rt::frame_enter(cpu, 0x58);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 left = f32_at(cpu, fp + capsule_timer);
  if (fcmp_greater(cpu.regs, left, 0.0)) {
    const f64 now = ppc::fsubs(left, f32_at(cpu, fp + f::pulse_value));
    store_f32(cpu, fp + capsule_timer, now);
    if (fcmp_less_or_equal(cpu.regs, now, 0.0) &&
        fcmp_less(cpu.regs, f32_at(cpu, fp + f::anim_frame), f32_at(cpu, attrs(cpu, fp) + sa::down_aerial_end_frame))) {
      capsule_back<0>(cpu, gobj, fp);
      capsule_back<1>(cpu, gobj, fp);
      capsule_back<2>(cpu, gobj, fp);
    }
  }
  call_from<self, at::ftCo_AttackAir_Anim>(cpu, {gobj});
}

void ftHt_AttackAir_SetupParts(Cpu& cpu) {
  constexpr u32 self = at::ftHt_AttackAir_SetupParts;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<self, at::ftParts_80074A4C>(cpu, {gobj, kBombGroup, 0});
  call_from<self, at::ftParts_80074B0C>(cpu, {gobj, kBombGroup, 0});
}

constexpr Port kPorts[] = {
    {at::ftHt_AttackAir_800EB3BC, ftHt_AttackAir_800EB3BC, rt::return_kind::none},
    {at::ftHt_AttackAir_Enter, ftHt_AttackAir_Enter, rt::return_kind::none},
    {at::lwOnHit, lwOnHit, rt::return_kind::none},
    {at::lwOnAnim, lwOnAnim, rt::return_kind::none},
    {at::ftHt_AttackAir_SetupParts, ftHt_AttackAir_SetupParts, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftHestor_fthestorattackair
