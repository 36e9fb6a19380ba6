// The carried fighter: its states follow the carrier's, its escape timer is
// worked down by mashing (a mash in the wait speeds up the struggle for a
// while), and when the timer runs out both fighters take the other's release
// hit and fly apart.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/hit_capsule.h"
#include "game/shared/carry_states.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Shouldered {
namespace {

namespace at {
constexpr u32 ftCo_8009C5A4 = 0x8009C5A4;
constexpr u32 ftCo_8009C640 = 0x8009C640;
constexpr u32 ftCo_8009C744 = 0x8009C744;
constexpr u32 ftCo_Shouldered_Anim = 0x8009C830;
constexpr u32 ftCo_Shouldered_IASA = 0x8009CA00;
constexpr u32 ftCo_Shouldered_Phys = 0x8009CA04;
constexpr u32 ftCo_Shouldered_Coll = 0x8009CA08;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Fighter_UnkTakeDamage_8006CC30 = 0x8006CC30;
constexpr u32 ftColl_80078710 = 0x80078710;
constexpr u32 ftColl_80079C70 = 0x80079C70;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCo_Damage_CalcKnockback = 0x8008D930;
constexpr u32 ftCo_8008E908 = 0x8008E908;
constexpr u32 ftCo_800DB464 = 0x800DB464;
constexpr u32 ftCo_800DC920 = 0x800DC920;
}  // namespace at

namespace c = ft_callees;
namespace cs = carry_states;
namespace f = fighter;
namespace hc = hit_capsule;

constexpr u32 struggle_frames = 0x2340;  // f32, frames left of the fast struggle
constexpr u32 mashed = 0x2344;           // u32, this frame's mash
constexpr u32 hit_flag = f::hit_state_column;
constexpr u32 kCarriedPart = 2;
constexpr u32 kCarrierPart = 52;
constexpr u32 kFollowsPartner = 0x200000;
// ftCommonData.
constexpr u32 cd_struggle_frames = 0x3B0;
constexpr u32 cd_struggle_rate = 0x3B4;
constexpr u32 cd_escape_per_percent = 0x4A0;
constexpr u32 cd_escape_base = 0x4A4;
constexpr u32 cd_mash_amount = 0x4A8;
constexpr u32 cd_airborne_mash_factor = 0x4AC;

// The carried state `state`, unless that is the wait and the fighter is in
// it already (its struggle and rate carry on).
template <u32 Self>
void enter_carried_state(Cpu& cpu, u32 gobj, u32 state) {
  const u32 fp = gobj_user_data(cpu, gobj);
  if (state == cs::kShoulderedWait && rt::read32(cpu, fp + f::motion_state_id) == cs::kShoulderedWait) return;
  const u32 flags = flag(cpu, fp, f::pending_delta_active) ? kFollowsPartner : 0;
  const u32 partner = rt::read32(cpu, fp + f::grab_holder);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 1.0);
  set_fpr(cpu.regs, 3, 0.0);
  call_from<Self, c::Fighter_ChangeMotionState>(cpu, {gobj, state, flags, partner});
  call_from<Self, at::ftCommon_8007E2FC>(cpu, {gobj});
  call_from<Self, cs::at::ftCommon_8007E2F4>(cpu, {fp, cs::kGrabImmunity});
  rt::write32(cpu, fp + f::cb_accessory, at::ftCo_800DB464);
}

void ftCo_8009C5A4(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  enter_carried_state<at::ftCo_8009C5A4>(cpu, gobj, state);
}

void ftCo_8009C640(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009C640;
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 timer = ppc::fmadds(f32_at(cpu, fp + f::percent), ft_common_f32(cpu, cd_escape_per_percent),
                                ft_common_f32(cpu, cd_escape_base));
  const i32 frames = float_to_int<self>(cpu, 0, timer);
  set_fpr(cpu.regs, 1, ppc::to_single(int_to_float<self>(cpu, 0, u32(frames), true)));
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 0});
  store_f32(cpu, fp + struggle_frames, 0.0);
  rt::write32(cpu, fp + mashed, 0);
  enter_carried_state<self>(cpu, gobj, state);
}

// The victim (its gobj and record) takes the release hit of the fighter at
// source: the hit's values into the victim's pending-hit record in the
// guest's order, then the damage and the knockback. `direction` is read
// once the knockback is known; ftColl_80078710 gets r3 = `first` and r4 =
// what `second` reads then (the two callers hand them in opposite roles).
template <u32 Self, class Direction, class Second>
void take_release_hit(Cpu& cpu, u32 victim, u32 vfp, u32 source, u32 first, u32 part, u32 position,
                      Direction direction, Second second) {
  const u32 hit = source + f::release_hit;
  call_from<Self, at::lb_8000B1CC>(cpu, {ft_part_joint<Self>(cpu, vfp, part), 0, position});
  call_from<Self, at::ftColl_80079C70>(cpu, {vfp, source, hit, rt::read32(cpu, hit + hc::damage_int)});
  store_f32(cpu, vfp + f::hit_knockback, cpu.regs.fpr[1].ps0);
  rt::write32(cpu, vfp + f::hit_angle, rt::read32(cpu, hit + hc::hit_param_a));
  store_f32(cpu, vfp + f::damage_direction, direction());
  rt::write32(cpu, vfp + hit_flag, 1);
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, vfp + f::damage_pos + i, rt::read32(cpu, position + i));
  rt::write32(cpu, vfp + f::hit_attribute, rt::read32(cpu, hit + hc::hit_param_b));
  call_from<Self, at::ftColl_80078710>(cpu, {first, second(), vfp + f::damage_direction});
  set_fpr(cpu.regs, 1, f32_at(cpu, hit + hc::damage));
  call_from<Self, at::Fighter_UnkTakeDamage_8006CC30>(cpu, {vfp});
  call_from<Self, at::ftCo_Damage_CalcKnockback>(cpu, {vfp});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftCo_8008E908>(cpu, {victim});
}

// Released with a hit from the carrier, facing away from it.
void ftCo_8009C744(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009C744;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 carrier = rt::read32(cpu, fp + f::grab_holder);
  const u32 cfp = gobj_user_data(cpu, carrier);
  call_from<self, at::ftCo_800DC920>(cpu, {rt::read32(cpu, fp + f::grab_holder), gobj});
  take_release_hit<self>(
      cpu, gobj, fp, cfp, carrier, kCarriedPart, cpu.regs.gpr[1] + 0x14,
      [&] { return ppc::fneg(f32_at(cpu, cfp + f::facing_dir)); }, [&] { return gobj; });
}

void ftCo_Shouldered_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Shouldered_Anim;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 carrier_fp = gobj_user_data(cpu, rt::read32(cpu, fp + f::grab_holder));
  f64 amount = ft_common_f32(cpu, cd_mash_amount);
  if (rt::read32(cpu, carrier_fp + f::ground_or_air) != 0)
    amount = ppc::fmuls(amount, ft_common_f32(cpu, cd_airborne_mash_factor));
  set_fpr(r, 1, amount);
  rt::write32(cpu, fp + mashed, call_from<self, at::ftCommon_GrabMash>(cpu, {fp}));

  if (fcmp_less_or_equal(r, f32_at(cpu, fp + f::grab_mash_timer), 0.0)) {
    // Broken free: the carrier first takes this fighter's release hit, facing
    // as it does, then this one is released with the carrier's.
    const u32 cg = rt::read32(cpu, fp + f::grab_holder);
    const u32 cfp = gobj_user_data(cpu, cg);
    const u32 vfp = gobj_user_data(cpu, rt::read32(cpu, cfp + f::grab_holder));
    take_release_hit<self>(
        cpu, cg, cfp, vfp, cg, kCarrierPart, r.gpr[1] + 0x28,
        [&] { return f32_at(cpu, cfp + f::facing_dir); }, [&] { return rt::read32(cpu, cfp + f::grab_holder); });
    call_from<self, at::ftCo_8009C744>(cpu, {gobj});
    return;
  }

  const f64 left = f32_at(cpu, fp + struggle_frames);
  if (!fcmp_equal(r, left, 0.0)) {
    const f64 now = ppc::fsubs(left, 1.0);
    store_f32(cpu, fp + struggle_frames, now);
    if (fcmp_less_or_equal(r, now, 0.0) && rt::read32(cpu, fp + mashed) == 0) {
      cs::set_anim_rate<self, 0>(cpu, gobj, 1.0);
      store_f32(cpu, fp + struggle_frames, 0.0);
    }
  }
  if (!fcmp_less_or_equal(r, f32_at(cpu, fp + struggle_frames), 0.0)) return;
  if (rt::read32(cpu, fp + mashed) == 0) return;
  if (rt::read32(cpu, fp + f::motion_state_id) != cs::kShoulderedWait) return;
  store_f32(cpu, fp + struggle_frames, ft_common_f32(cpu, cd_struggle_frames));
  cs::set_anim_rate<self, 1>(cpu, gobj, ft_common_f32(cpu, cd_struggle_rate));
}

constexpr game::Port kPorts[] = {
    {at::ftCo_8009C5A4, ftCo_8009C5A4, rt::return_kind::none},
    {at::ftCo_8009C640, ftCo_8009C640, rt::return_kind::none},
    {at::ftCo_8009C744, ftCo_8009C744, rt::return_kind::none},
    {at::ftCo_Shouldered_Anim, ftCo_Shouldered_Anim, rt::return_kind::none},
    {at::ftCo_Shouldered_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_Shouldered_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_Shouldered_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Shouldered
