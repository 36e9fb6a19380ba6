// A hit on a lying fighter: whether it stays down and takes the lying
// damage, the entry through the damage entry, and the state's timer, exits
// and collision.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownDamage {
namespace {

namespace at {
constexpr u32 ftCo_8009F0F0 = 0x8009F0F0;
constexpr u32 ftCo_8009F184 = 0x8009F184;
constexpr u32 ftCo_DownDamage_Anim = 0x8009F1E0;
constexpr u32 ftCo_DownDamage_IASA = 0x8009F2B0;
constexpr u32 ftCo_DownDamage_Phys = 0x8009F2B4;
constexpr u32 ftCo_DownDamage_Coll = 0x8009F2D4;

constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ft_80081DD4 = 0x80081DD4;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftCo_8008DCE0 = 0x8008DCE0;
constexpr u32 ftCo_Damage_Phys = 0x8008FB18;
constexpr u32 ftCo_8008FC94 = 0x8008FC94;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_80097F38 = 0x80097F38;
constexpr u32 ftCo_80098160 = 0x80098160;
constexpr u32 ftCo_800C17CC = 0x800C17CC;
constexpr u32 ftCo_800C1D38 = 0x800C1D38;
constexpr u32 ftCo_800C7CA0 = 0x800C7CA0;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// The same field that the lying wait loads and counts down, so this state goes on with the time
// that was left.
constexpr u32 lying_timer = 0x2340;  // f32, state variable 0
// One flag with three uses here: it lifts the damage limit, stops the timer and picks a different
// exit in the air.
constexpr FlagBit keep_lying = f::controller_off;
constexpr u32 contact_flags = f::coll_data + coll_data::env_flags;
constexpr u32 kWallMinusX = 0x800, kWallPlusX = 0x20;
constexpr u32 cd_lying_damage_limit = 0x428;  // s32

constexpr u32 kLying = 184, kLyingDamage = 185, kLyingDamageOther = 193;
constexpr u32 kStand = 186, kStandOther = 194;

// Accepts the bounce, the lying wait and the lying damage of both postures, which are the ranges
// 183 to 185 and 191 to 193. The get-up states lie outside them.
bool is_lying(u32 s) { return (s >= 183 && s <= 185) || (s >= 191 && s <= 193); }

// Decides whether a hit leaves the fighter down, and enters the lying damage if so. r3 is 1 when
// the hit was handled here, and 0 when the caller still has to deal with it.
void ftCo_8009F0F0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009F0F0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Set early so that both early returns below report 0. The object was copied out of r3
  // beforehand.
  r.gpr[3] = 0;
  if (!is_lying(rt::read32(cpu, fp + f::motion_state_id))) return;
  if (!flag(cpu, fp, keep_lying)) {
    const f64 damage = f32_at(cpu, fp + f::hit_damage);
    // The limit is a signed whole number and the damage a float, so the limit is converted before
    // they are compared. The test is strict: with a limit of 7, damage of 6 keeps the fighter down
    // and damage of 7 does not.
    const f64 limit = ppc::to_single(int_to_float<self>(cpu, 0, ft_common_word(cpu, cd_lying_damage_limit), true));
    if (!fcmp_greater(r, limit, damage)) return;
  }
  call_from<self, at::ftCo_8009F184>(cpu, {gobj});
  r.gpr[3] = 1;
}

void ftCo_8009F184(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009F184;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 state = rt::read32(cpu, fp + f::motion_state_id) == kLying ? kLyingDamage : kLyingDamageOther;
  // The shared damage entry receives the facing in f1, beside the object and state in r3 and r4.
  // Passing the current facing means the hit's direction is not what is handed over.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  call_from<self, at::ftCo_8008DCE0>(cpu, {gobj, state});
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, 1});
}

void ftCo_DownDamage_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DownDamage_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Counts on while the damage animation plays, although the result is not looked at until the
  // animation ends. A timer of 5 followed by 20 unheld runs stands at -15, which is why the test
  // below accepts negative values.
  if (!flag(cpu, fp, keep_lying)) store_f32(cpu, fp + lying_timer, ppc::fsubs(f32_at(cpu, fp + lying_timer), 1.0));
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // On the ground the timer decides: used up means standing up in the same posture, and time left
  // means going back to the lying wait, which keeps the remainder.
  if (rt::read32(cpu, fp + f::ground_or_air) != 1) {
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + lying_timer), 0.0)) {
      const u32 state = rt::read32(cpu, fp + f::motion_state_id) == kLyingDamage ? kStand : kStandOther;
      call_from<self, at::ftCo_80098160>(cpu, {gobj, state});
    } else {
      call_from<self, at::ftCo_80097F38>(cpu, {gobj});
    }
  } else if (flag(cpu, fp, keep_lying)) {
    call_from<self, at::ftCo_80090780>(cpu, {gobj});
  } else {
    call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
  }
}

void ftCo_DownDamage_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DownDamage_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) {
    // In the air the floor is tested before the walls. On a landing the fighter is grounded and
    // stays in this state, and the wall handling is skipped for that run.
    if (call_from<self, at::ft_80081DD4>(cpu, {gobj}) != 0) {
      call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
      return;
    }
    // Without contact on either side there is nothing more to do, and the state continues.
    if ((rt::read32(cpu, fp + contact_flags) & kWallMinusX) == 0 &&
        (rt::read32(cpu, fp + contact_flags) & kWallPlusX) == 0)
      return;
    // This routine has the first chance to handle the wall contact. The second runs only when it
    // answers zero, so one contact is not handled twice.
    if (call_from<self, at::ftCo_800C1D38>(cpu, {gobj}) != 0) return;
    call_from<self, at::ftCo_800C17CC>(cpu, {gobj});
  } else if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0) {
    call_from<self, at::ftCo_800C7CA0>(cpu, {gobj});
  } else {
    call_from<self, at::ftCo_8008FC94>(cpu, {gobj});
  }
}

// The input row is empty, so a fighter cannot act out of this state. Movement goes straight to the
// ordinary damage physics.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009F0F0, ftCo_8009F0F0, rt::return_kind::r3},
    {at::ftCo_8009F184, ftCo_8009F184, rt::return_kind::none},
    {at::ftCo_DownDamage_Anim, ftCo_DownDamage_Anim, rt::return_kind::none},
    {at::ftCo_DownDamage_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DownDamage_Phys, sc::forward<at::ftCo_DownDamage_Phys, at::ftCo_Damage_Phys>, rt::return_kind::none},
    {at::ftCo_DownDamage_Coll, ftCo_DownDamage_Coll, rt::return_kind::none},
};
// Fails the build if the rows are not in rising address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownDamage
