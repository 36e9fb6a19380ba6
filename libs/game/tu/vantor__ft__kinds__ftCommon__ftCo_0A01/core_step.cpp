// The step every behaviour mode ends with: the goal point checked against
// the floor under it and the shrunk blast zones, its distance stored, the
// reaction countdown and the periodic random bit, then the situation mode
// chosen from the fighter's state in a fixed order of priority.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;
namespace bh = behaviour;
constexpr u32 self = at::ftCo_800ADE48;

constexpr u32 kFrame = 0x90;
constexpr u32 kRootSlot = 0x20, kLevelSlot = 0x60;
constexpr ProbeSlots kProbe{0x3C, 0x54, 0x58, 0x48};
constexpr u32 kReactionFrames = 300;

struct CoreStep {
  Cpu& cpu;
  u32 fp;

  i32 s(u32 offset) const { return bh::sfield(cpu, fp, offset); }
  f64 f(u32 offset) const { return f32_at(cpu, fp + offset); }
  void copy(u32 to, u32 from) const { store_f32(cpu, fp + to, f32_at(cpu, from)); }

  // Enter: the controller released first; take: the mode alone.
  template <u32 K>
  u32 enter(i32 mode) const {
    call_from<self, at::ftCo_800B4A78, K>(cpu, {fp});
    return take(mode);
  }
  u32 take(i32 mode) const {
    rt::write32(cpu, fp + fc::mode, u32(mode));
    return 1;
  }

  bool goal_usable() const {
    const f64 half = sda2_f64(cpu, bh::k::probe_half);
    const f64 gy = f(fc::target_y);
    const f64 gx = f(fc::target_x);
    if (!bh::probe_floor<self, 0>(cpu, kProbe, gx, ppc::frsp(ppc::fadd(half, gy)), ppc::frsp(ppc::fsub(gy, half))))
      return false;
    rt::Regs& r = cpu.regs;
    const f64 y = f(fc::target_y);
    const f64 x = f(fc::target_x);
    const f64 left = bh::call_for_f1<self, at::Stage_GetBlastZoneLeftOffset>(cpu);
    if (fcmp_greater(r, ppc::fadds(f(fc::blast_margin_x), left), x)) return false;
    const f64 right = bh::call_for_f1<self, at::Stage_GetBlastZoneRightOffset>(cpu);
    if (fcmp_less(r, ppc::fsubs(right, f(fc::blast_margin_x)), x)) return false;
    const f64 bottom = bh::call_for_f1<self, at::Stage_GetBlastZoneBottomOffset>(cpu);
    if (fcmp_greater(r, ppc::fadds(f(fc::blast_margin_y), bottom), y)) return false;
    const f64 top = bh::call_for_f1<self, at::Stage_GetBlastZoneTopOffset>(cpu);
    return !fcmp_less(r, ppc::fsubs(top, f(fc::blast_margin_y)), y);
  }

  // No usable floor under the goal: the floor under an airborne fighter, or
  // the fighter itself.
  void replace_goal() const {
    set_flag(cpu, fp, fc::edge_search_done, false);
    if (s(fighter::ground_or_air) == 1) {
      const f64 x = f(fighter::cur_pos);
      const f64 y = f(fighter::cur_pos + 4);
      const f64 depth = sda2_f32(cpu, bh::k::probe_depth);
      if (bh::probe_floor<self, 1>(cpu, kProbe, x, y, ppc::fsubs(y, depth))) {
        const u32 sp = cpu.regs.gpr[1];
        copy(fc::target_x, sp + kProbe.hit);
        copy(fc::target_y, sp + kProbe.hit + 4);
        return;
      }
    }
    copy(fc::target_x, fp + fighter::cur_pos);
    copy(fc::target_y, fp + fighter::cur_pos + 4);
  }

  void store_goal_distance() const {
    const f64 py = f(fighter::cur_pos + 4);
    const f64 gy = f(fc::target_y);
    const f64 px = f(fighter::cur_pos);
    const f64 gx = f(fc::target_x);
    const f64 dy = ppc::fsubs(py, gy);
    const f64 dx = ppc::fsubs(px, gx);
    const f64 q = ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
    store_f32(cpu, fp + fc::target_distance, data_sqrtf_to_slot(cpu, q, cpu.regs.gpr[1] + kRootSlot));
  }

  void count_down_and_watch() const {
    const i32 countdown = s(bh::reaction_countdown);
    if (countdown > 0) rt::write32(cpu, fp + bh::reaction_countdown, u32(countdown - 1));
    const u32 gobj = bh::field(cpu, fp, fighter::gobj);
    const u32 seen = call_from<self, at::gm_8016C75C, 0>(cpu, {gobj});
    if (seen != bh::field(cpu, fp, bh::watched_word)) {
      rt::write32(cpu, fp + bh::reaction_countdown, kReactionFrames);
      const u32 now = call_from<self, at::gm_8016C75C, 1>(cpu, {bh::field(cpu, fp, fighter::gobj)});
      rt::write32(cpu, fp + bh::watched_word, now);
    }
  }

  void reroll_random_bit() const {
    const i32 period = s(fc::cpu_type) == 14 ? 120 : 400;
    if (s(fc::frame_count) % period != 0) return;
    call_from<self, at::TUL_Randf, 0>(cpu);
    const f64 r = cpu.regs.fpr[1].ps0;
    set_flag(cpu, fp, fc::canned_script_due, fcmp_greater(cpu.regs, r, sda2_f64(cpu, bh::k::half)));
  }

  // The level chance: bit 0x40 of +0x1B82 drawn with a chance that grows
  // with the level. The guest then tests r31 as its caller left it.
  bool level_chance_path(u32 incoming_r31) const {
    if (s(fighter::kind) == 31) return false;
    const i32 type = s(fc::cpu_type);
    if (type == 15 || type == 0) return false;
    if (!flag(cpu, fp, fighter::hitlag_hold_callback)) return false;
    set_flag(cpu, fp, fc::target_held, false);
    call_from<self, at::TUL_Randf, 1>(cpu);
    const f64 r = cpu.regs.fpr[1].ps0;
    const u32 level = bh::field(cpu, fp, fc::level);
    const f64 bias = sda2_f64(cpu, bh::k::int_bias);
    const f64 chance = sda2_f32(cpu, bh::k::level_chance);
    const f64 l = ppc::fsubs(magic_double(cpu, cpu.regs.gpr[1] + kLevelSlot, level ^ 0x80000000u, WordOrder::low_first),
                             bias);
    set_flag(cpu, fp, fc::level_chance, fcmp_greater(cpu.regs, ppc::fmuls(chance, l), r));
    rt::check_unset_register(cpu);
    return incoming_r31 != 0;
  }

  // Kinds 0 to 6, 34 and 42 count as held items of their own; CPU type 29
  // counts every item.
  bool holds_item_to_use() const {
    const u32 held = bh::field(cpu, fp, fighter::held_item);
    if (held == 0) return false;
    const i32 type = s(fc::cpu_type);
    const u32 item = rt::read32(cpu, held + 0x2C);
    if (type == 29) return true;
    const i32 kind = i32(rt::read32(cpu, item + 0x10));
    if ((kind >= 0 && kind <= 6) || kind == 34 || kind == 42) return true;
    return call_from<self, at::ftCo_800A5980>(cpu, {item}) != 0;
  }

  u32 choose_mode(u32 incoming_r31) const {
    if (s(fc::mode) == 18) return 1;
    if (level_chance_path(incoming_r31)) return enter<0>(18);
    const i32 mode1 = s(fc::mode);
    const i32 s1 = s(fighter::motion_state_id);
    if (mode1 == 17) return 1;
    if (s1 == 293 || s1 == 340) return enter<1>(17);
    if (mode1 == 19) return 1;
    if (s1 == 305 || s1 == 306) return enter<2>(19);
    if (mode1 == 5) return 1;
    if (s1 == 183 || s1 == 184 || s1 == 191 || s1 == 192) return enter<3>(5);
    if (mode1 == 6) return 1;
    if (s1 == 252 || s1 == 253) return enter<4>(6);
    if (mode1 == 9) return 1;
    if (call_from<self, at::ftCo_IsGrabbing>(cpu, {fp}) != 0) return enter<5>(9);
    if (s(fc::mode) == 4) return 1;
    if (call_from<self, at::ftCo_800A2C80>(cpu, {fp}) != 0) return enter<6>(4);
    const i32 mode3 = s(fc::mode);
    if (mode3 == 15) return 1;
    if (s(fc::level) >= 5 && s(fighter::motion_state_id) == 38) return enter<7>(15);
    if (mode3 == 16) return 1;
    const i32 state = s(fighter::motion_state_id);
    if (state == 224 || state == 227 || (state >= 266 && state <= 270)) return enter<8>(16);
    if (mode3 == 7) {
      call_from<self, at::ftCo_800BB9B4, 0>(cpu, {fp});
      return 1;
    }
    if (call_from<self, at::ftCo_800A5ACC>(cpu, {fp}) != 0) {
      call_from<self, at::ftCo_800BB9B4, 1>(cpu, {fp});
      if ((rt::read8(cpu, fp + fc::flags_f8) & 0x60) != 0) return enter<9>(7);
    }
    if (s(fc::mode) == 3) return 1;
    if (call_from<self, at::ftCo_800B9CBC>(cpu, {fp}) != 0) return enter<10>(3);
    if (s(fc::mode) == 2) return 1;
    if (call_from<self, at::ftCo_800B8A9C>(cpu, {fp}) != 0) return enter<11>(2);
    if (s(fc::mode) == 8) return 1;
    // The two-bit field takes the result whatever it is.
    const u32 approach = call_from<self, at::ftCo_800B732C>(cpu, {fp});
    write_byte_bits(cpu, fp + fc::flags_f8, 0x18, approach);
    if (approach != 0) return take(8);
    if (s(fc::mode) == 13) return 1;
    if (call_from<self, at::ftCo_800A3710>(cpu, {fp}) != 0) return take(13);
    if (s(fc::mode) == 14) return 1;
    if (holds_item_to_use()) return take(14);
    if (s(fc::mode) == 10) return 1;
    if (s(fc::alt_mode) == 0) return 0;
    set_fpr(cpu.regs, 1, bh::zero_of(cpu));
    if (call_from<self, at::ftCo_800A3554>(cpu, {fp}) == 0) return 0;
    return take(s(fc::alt_mode));
  }
};

}  // namespace

void ftCo_800ADE48(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const u32 incoming_r31 = r.gpr[31];
  enter_frame(cpu, kFrame);
  save_fpr(cpu, 31, 0x88);
  save_fpr(cpu, 30, 0x80);
  save_gprs(cpu, 27, 0x6C);
  const u32 fp = r.gpr[3];
  r.gpr[29] = fp;
  r.gpr[30] = fp + fc::block;
  const CoreStep step{cpu, fp};
  if (!step.goal_usable()) step.replace_goal();
  step.store_goal_distance();
  step.count_down_and_watch();
  step.reroll_random_bit();
  if (!flag(cpu, fp, fighter::life_flag_a)) rt::write32(cpu, fp + fc::word_94, 0);
  r.gpr[3] = step.choose_mode(incoming_r31);
  restore_gprs(cpu, 27, 0x6C);
  restore_fpr(cpu, 31, 0x88);
  restore_fpr(cpu, 30, 0x80);
  leave_frame(cpu, kFrame);
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
