// The reaction to a hit on the guest registers: no knockback (a colour flash
// and the capture states moved on), a status of the hit's element through
// its check, the knockback reaction, or for a fighter in a grab the decision
// for both fighters with the partner's hit-resolution code. r31 the GObj,
// r29 the fighter, r30 "the element-10 status follows", f31 the facing
// handed to the damage entry.
#include "game/shared/float_saved_frame.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_Damage/damage_unit.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage {
namespace {

constexpr u32 F = at::ftCo_8008EC90;

constexpr u32 kFrameSize = 0xB0;
constexpr u32 kSavedF31 = 0xA8;
constexpr u32 kSavedGprs = 0x94;
constexpr u32 kConversionSlot = 0x88;

// Hit-resolution codes left for the partner's own resolution.
constexpr u32 kBothReact = 1;
constexpr u32 kHolderAbsorbed = 2;
constexpr u32 kPartnerAbsorbed = 3;

u32 gobj_reg(Cpu& cpu) { return cpu.regs.gpr[31]; }
u32 fighter_reg(Cpu& cpu) { return cpu.regs.gpr[29]; }

bool no_knockback(Cpu& cpu, u32 record) {
  return fcmp_equal(cpu.regs, field_f32(cpu, record, f::hit_knockback), zero(cpu));
}

void set_code(Cpu& cpu, u32 partner, u32 code) { rt::write32(cpu, partner + f::hit_reaction_kind, code); }

// The grab holds: the hold-keep flag, or the hit's damage below the bound.
bool grab_holds(Cpu& cpu, u32 held) {
  if (flag(cpu, held, f::life_flag_d)) return true;
  const u32 slot = cpu.regs.gpr[1] + kConversionSlot;
  const u32 bound = ft_common_word(cpu, cd::grab_hold_damage) ^ 0x80000000u;
  const f64 limit = ppc::fsubs(magic_double(cpu, slot, bound, WordOrder::low_first), sda2_f64(cpu, data::kIntBias));
  return fcmp_less(cpu.regs, field_f32(cpu, held, f::hit_damage), limit);
}

// The hit's lag damage and multiplier copied from one fighter to the other.
void copy_hitlag(Cpu& cpu, u32 from, u32 to) {
  rt::write32(cpu, to + f::hit_lag_damage, field_word(cpu, from, f::hit_lag_damage));
  store_f32(cpu, to + f::hitlag_mult, field_f32(cpu, from, f::hitlag_mult));
}

// The knockback reaction: the sleep state for the sleep elements, else the
// damage entry with the facing kept in f31. SongK and EntryK number its copy.
template <u32 SongK, u32 EntryK>
void knockback_reaction(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::state_flag_m)) rt::write32(cpu, fp + f::timer_2064, ft_common_word(cpu, cd::hit_timer_2064));
  const u32 element = field_word(cpu, fp, f::hit_attribute);
  if ((element == 6 || element == 7) && !flag(cpu, fp, f::padrow_kb_decel)) {
    call_from<F, at::ftCo_800C318C, SongK>(cpu, {gobj, element == 7 ? 1u : 0u});
    return;
  }
  cpu.regs.fpr[1].ps0 = cpu.regs.fpr[31].ps0;
  call_from<F, at::ftCo_8008DCE0, EntryK>(cpu, {gobj, u32(-1)});
}

// The held fighter is not hit through: its holder gets the hit's lag.
void share_hitlag(Cpu& cpu, u32 gobj, u32 fp, u32 pp) {
  rt::Regs& r = cpu.regs;
  const u32 d = field_word(cpu, fp, f::hit_lag_damage);
  if (d != 0) {
    set_fpr(r, 1, field_f32(cpu, pp, f::hitlag_mult));
    call_from<F, at::ftCommon_CalcHitlag>(cpu, {d, field_word(cpu, pp, f::motion_state_id)});
    store_f32(cpu, pp + f::hitlag_hold_frames, r.fpr[1].ps0);
    set_flag(cpu, pp, f::hitlag_hold, true);
    if (!flag(cpu, pp, f::hitlag_active)) {
      const u32 callback = field_word(cpu, pp, f::cb_enter_hitlag);
      if (callback != 0) {
        r.gpr[3] = gobj;
        call_pointer_from<F>(cpu, callback);
      }
      set_flag(cpu, pp, f::hitlag_active, true);
    }
  }
  rt::write32(cpu, fp + f::buttons_released, 0);
  rt::write32(cpu, fp + f::buttons_pressed, 0);
  no_knockback_reaction<F, 1>(cpu, gobj, fp);
}

// This fighter is held by P.
void held(Cpu& cpu, u32 gobj, u32 fp, u32 partner) {
  const u32 pp = gobj_user_data(cpu, partner);
  if (cpu.regs.gpr[30] == 0 && grab_holds(cpu, fp)) {
    if (no_knockback(cpu, pp)) {
      share_hitlag(cpu, gobj, fp, pp);
    } else if (absorbs(cpu, pp, zero(cpu))) {
      no_knockback_reaction<F, 2>(cpu, gobj, fp);
      copy_hitlag(cpu, pp, fp);
      set_code(cpu, pp, kPartnerAbsorbed);
    } else {
      call_from<F, at::ftCo_800DE854, 0>(cpu, {gobj});
      call_from<F, at::ftCo_800DCE34, 0>(cpu, {partner, gobj});
      call_from<F, at::ftCommon_8007DB58, 0>(cpu, {gobj});
      knockback_reaction<0, 0>(cpu, gobj);
      set_code(cpu, pp, kBothReact);
    }
    return;
  }
  call_from<F, at::ftCo_800DCE34, 1>(cpu, {partner, gobj});
  call_from<F, at::ftCommon_8007DB58, 1>(cpu, {gobj});
  knockback_reaction<1, 1>(cpu, gobj);
  if (!no_knockback(cpu, pp)) {
    set_code(cpu, pp, kBothReact);
    return;
  }
  call_from<F, at::ftCommon_8007DB58, 2>(cpu, {partner});
  call_from<F, at::ftCo_800DE2F0>(cpu, {partner});
}

// This fighter holds P.
void holding(Cpu& cpu, u32 gobj, u32 fp, u32 partner) {
  const u32 pp = gobj_user_data(cpu, partner);
  if (absorbs(cpu, fp, zero(cpu))) {
    if (no_knockback(cpu, pp)) {
      absorbs(cpu, fp, zero(cpu));
      call_from<F, at::ftCo_8008E9D0, 0>(cpu, {gobj});
    } else if (grab_holds(cpu, pp)) {
      copy_hitlag(cpu, fp, pp);
      absorbs(cpu, fp, zero(cpu));
      call_from<F, at::ftCo_8008E9D0, 1>(cpu, {gobj});
      set_code(cpu, pp, kHolderAbsorbed);
    } else {
      call_from<F, at::ftCo_800DCE34, 2>(cpu, {gobj, partner});
      call_from<F, at::ftCommon_8007DB58, 3>(cpu, {gobj});
      knockback_reaction<2, 2>(cpu, gobj);
      set_code(cpu, pp, kBothReact);
    }
    return;
  }
  if (no_knockback(cpu, pp)) {
    call_from<F, at::ftCommon_8007DB58, 4>(cpu, {partner});
    call_from<F, at::ftCo_800DCFD4>(cpu, {field_word(cpu, fp, f::grab_holder)});
    call_from<F, at::ftCo_800DCE34, 3>(cpu, {gobj, field_word(cpu, fp, f::grab_holder)});
    call_from<F, at::ftCommon_8007DB58, 5>(cpu, {gobj});
    knockback_reaction<3, 3>(cpu, gobj);
    return;
  }
  if (grab_holds(cpu, pp)) call_from<F, at::ftCo_800DE854, 1>(cpu, {partner});
  call_from<F, at::ftCo_800DCE34, 4>(cpu, {gobj, field_word(cpu, fp, f::grab_holder)});
  call_from<F, at::ftCommon_8007DB58, 6>(cpu, {gobj});
  knockback_reaction<4, 4>(cpu, gobj);
  set_code(cpu, pp, kBothReact);
}

void not_in_grab(Cpu& cpu, u32 gobj, u32 fp) {
  rt::Regs& r = cpu.regs;
  const u32 item = field_word(cpu, fp, f::held_item);
  if (item != 0 && call_from<F, at::it_8026B2D8>(cpu, {item}) != 0 && flag(cpu, fp, f::load_flag_g)) {
    call_from<F, at::ftGu_MS_349_800E06D8>(cpu, {gobj});
    return;
  }
  if (call_from<F, at::ftCo_8009F0F0>(cpu, {gobj}) != 0) return;
  if (call_from<F, at::ftCo_800C0CB8>(cpu, {gobj}) != 0) return;
  if (field_word(cpu, fp, f::motion_state_id) == kFrozenState) {
    set_fpr(r, 1, field_f32(cpu, fp, f::facing_dir));
    call_from<F, at::ftCo_8008DCE0, 5>(cpu, {gobj, kFrozenState});
    call_from<F, at::ftCo_DamageIce_HitWhileFrozen>(cpu, {gobj});
    return;
  }
  if (call_from<F, at::ftCo_800C74F4>(cpu, {gobj}) != 0) return;
  call_from<F, at::ftCommon_8007DB58, 7>(cpu, {gobj});
  knockback_reaction<5, 6>(cpu, gobj);
}

// Everything after the no-knockback test, up to the common exit.
void react(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = gobj_reg(cpu), fp = fighter_reg(cpu);
  if (field_word(cpu, fp, f::hit_attribute) == 10) {
    if (call_from<F, at::ftCo_800C3538>(cpu, {gobj}) != 0) return;
    set_fpr(r, 31, field_f32(cpu, fp, f::facing_dir));
    r.gpr[30] = 1;
  }
  if (call_from<F, at::ftCo_800C44CC>(cpu, {gobj}) != 0) return;
  if (call_from<F, at::ftCo_800D2FA4>(cpu, {gobj}) != 0) return;
  const u32 partner = field_word(cpu, fp, f::grab_holder);
  if (partner == 0)
    not_in_grab(cpu, gobj, fp);
  else if (flag(cpu, fp, f::life_flag_a))
    holding(cpu, gobj, fp, partner);
  else
    held(cpu, gobj, fp, partner);
}

}  // namespace

void ftCo_8008EC90(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, kFrameSize, 31, kSavedF31, 27, kSavedGprs);
  r.gpr[31] = gobj;
  r.gpr[30] = 0;
  set_fpr(r, 31, zero(cpu));
  const u32 fp = r.gpr[29] = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::item_drop_guard_a) || flag(cpu, fp, f::item_drop_guard_b) || no_knockback(cpu, fp))
    no_knockback_reaction<F, 0>(cpu, gobj, fp);
  else
    react(cpu);
  if (r.gpr[30] != 0) call_from<F, at::ftCo_800C3598>(cpu, {gobj_reg(cpu)});
  leave_float_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage
