// The step every behaviour mode ends with: the goal point checked against
// the floor under it and the shrunk blast zones, its distance stored, the
// reaction countdown and the periodic random bit, then the situation mode
// chosen from the fighter's state in a fixed order of priority. The step
// runs block by block, a block after each of its calls.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;
namespace bh = behaviour;
namespace mb = mode_blocks;
constexpr u32 self = at::ftCo_800ADE48;

constexpr u32 kFrame = 0x90;
constexpr u32 kRootSlot = 0x20, kLevelSlot = 0x60;
constexpr ProbeSlots kProbe{0x3C, 0x54, 0x58, 0x48};
constexpr u32 kReactionFrames = 300;

// The step's blocks, by what they follow.
enum CoreBlock : u32 {
  kEntry,
  kGoalProbed,     // the floor probe through the goal
  kGoalFiltered,   // its special lines' test
  kLeft,           // the blast zones' left,
  kRight,          // right,
  kBottom,         // bottom
  kTop,            // and top
  kFloorProbed,    // the floor probe under the fighter
  kFloorFiltered,  // its special lines' test
  kWatched,        // the per-player word
  kRewatched,      // the same word read again
  kDrawn,          // the random bit's draw
  kChanceDrawn,    // the level chance's draw
  kGrabbing,       // the situation tests in their rows
  kCliff,
  kAttackKept,  // the attack choice of a kept mode 7
  kAttackWindow,
  kAttackChosen,  // the attack choice of the attack window
  kRecovery,
  kThreat,
  kApproach,
  kLedge,
  kItemKind,
  kRequested,  // the requested mode's test
  kClose,      // the result in r3: the frame closes
  kEntered,    // the controller released from the K-th entry: kEntered + K
};
// The mode each entry stores once the controller is released, by its site.
constexpr i32 kEnteredModes[] = {18, 17, 19, 5, 6, 9, 4, 15, 16, 7, 3, 2};

constexpr mb::Block kBlocks[] = {
    mb::entry<self>(kEntry),
    mb::after<self, at::mpCheckFloor, 0>(kGoalProbed),
    mb::after<self, at::ftCo_800A1B38, 0>(kGoalFiltered),
    mb::after<self, at::Stage_GetBlastZoneLeftOffset>(kLeft),
    mb::after<self, at::Stage_GetBlastZoneRightOffset>(kRight),
    mb::after<self, at::Stage_GetBlastZoneBottomOffset>(kBottom),
    mb::after<self, at::Stage_GetBlastZoneTopOffset>(kTop),
    mb::after<self, at::mpCheckFloor, 1>(kFloorProbed),
    mb::after<self, at::ftCo_800A1B38, 1>(kFloorFiltered),
    mb::after<self, at::gm_8016C75C, 0>(kWatched),
    mb::after<self, at::gm_8016C75C, 1>(kRewatched),
    mb::after<self, at::TUL_Randf, 0>(kDrawn),
    mb::after<self, at::TUL_Randf, 1>(kChanceDrawn),
    mb::after<self, at::ftCo_800B4A78, 0>(kEntered + 0),
    mb::after<self, at::ftCo_800B4A78, 1>(kEntered + 1),
    mb::after<self, at::ftCo_800B4A78, 2>(kEntered + 2),
    mb::after<self, at::ftCo_800B4A78, 3>(kEntered + 3),
    mb::after<self, at::ftCo_800B4A78, 4>(kEntered + 4),
    mb::after<self, at::ftCo_IsGrabbing>(kGrabbing),
    mb::after<self, at::ftCo_800B4A78, 5>(kEntered + 5),
    mb::after<self, at::ftCo_800A2C80>(kCliff),
    mb::after<self, at::ftCo_800B4A78, 6>(kEntered + 6),
    mb::after<self, at::ftCo_800B4A78, 7>(kEntered + 7),
    mb::after<self, at::ftCo_800B4A78, 8>(kEntered + 8),
    mb::after<self, at::ftCo_800BB9B4, 0>(kAttackKept),
    mb::after<self, at::ftCo_800A5ACC>(kAttackWindow),
    mb::after<self, at::ftCo_800BB9B4, 1>(kAttackChosen),
    mb::after<self, at::ftCo_800B4A78, 9>(kEntered + 9),
    mb::after<self, at::ftCo_800B9CBC>(kRecovery),
    mb::after<self, at::ftCo_800B4A78, 10>(kEntered + 10),
    mb::after<self, at::ftCo_800B8A9C>(kThreat),
    mb::after<self, at::ftCo_800B4A78, 11>(kEntered + 11),
    mb::after<self, at::ftCo_800B732C>(kApproach),
    mb::after<self, at::ftCo_800A3710>(kLedge),
    mb::after<self, at::ftCo_800A5980>(kItemKind),
    mb::after<self, at::ftCo_800A3554>(kRequested),
};

// The goal check's y and x, kept over the blast-zone calls.
constexpr u32 fGoalY = 31, fGoalX = 30;

struct CoreStep {
  Cpu& cpu;
  rt::Regs& r;
  mb::Run<self> run;

  u32 fp() const { return r.gpr[29]; }
  i32 s(u32 offset) const { return bh::sfield(cpu, fp(), offset); }
  f64 f(u32 offset) const { return f32_at(cpu, fp() + offset); }
  void copy(u32 to, u32 from) const { store_f32(cpu, fp() + to, f32_at(cpu, from)); }
  u32 line() const { return rt::read32(cpu, r.gpr[1] + kProbe.line); }

  // The result, then the frame closes.
  u32 answer(u32 value) const {
    r.gpr[3] = value;
    return kClose;
  }
  u32 keep() const { return answer(1); }
  // Enter: the controller released first (the K-th entry); take: the mode alone.
  template <u32 K>
  u32 enter() const {
    return run.template call<at::ftCo_800B4A78, K>(kEntered + K, {fp()});
  }
  u32 take(i32 mode) const {
    rt::write32(cpu, fp() + fc::mode, u32(mode));
    return keep();
  }

  // The prologue, then the floor probe through the goal.
  u32 start() const {
    enter_frame(cpu, kFrame);
    save_fpr(cpu, 31, 0x88);
    save_fpr(cpu, 30, 0x80);
    save_gprs(cpu, 27, 0x6C);
    r.gpr[29] = r.gpr[3];
    r.gpr[30] = r.gpr[3] + fc::block;
    const f64 half = sda2_f64(cpu, bh::k::probe_half);
    const f64 gy = f(fc::target_y);
    const f64 gx = f(fc::target_x);
    load_floor_probe(cpu, kProbe, gx, ppc::frsp(ppc::fadd(half, gy)), ppc::frsp(ppc::fsub(gy, half)), bh::zero_of(cpu));
    return run.template call<at::mpCheckFloor, 0>(kGoalProbed);
  }
  // Floor under the goal: the goal must lie within the blast zones shrunk by
  // the margins, each zone's getter called before its compare.
  u32 check_blast_zones() const {
    set_fpr(r, fGoalY, f(fc::target_y));
    set_fpr(r, fGoalX, f(fc::target_x));
    return run.template call<at::Stage_GetBlastZoneLeftOffset>(kLeft);
  }
  bool beyond(u32 margin, bool low_side, u32 limit) const {
    const f64 zone = r.fpr[1].ps0;
    const f64 v = r.fpr[limit].ps0;
    if (low_side) return fcmp_greater(r, ppc::fadds(f(margin), zone), v);
    return fcmp_less(r, ppc::fsubs(zone, f(margin)), v);
  }

  // No usable floor under the goal: the floor under an airborne fighter, or
  // the fighter itself.
  u32 replace_goal() const {
    set_flag(cpu, fp(), fc::edge_search_done, false);
    if (s(fighter::ground_or_air) != 1) return goal_at_fighter();
    const f64 x = f(fighter::cur_pos);
    const f64 y = f(fighter::cur_pos + 4);
    const f64 depth = sda2_f32(cpu, bh::k::probe_depth);
    load_floor_probe(cpu, kProbe, x, y, ppc::fsubs(y, depth), bh::zero_of(cpu));
    return run.template call<at::mpCheckFloor, 1>(kFloorProbed);
  }
  u32 goal_at_fighter() const {
    copy(fc::target_x, fp() + fighter::cur_pos);
    copy(fc::target_y, fp() + fighter::cur_pos + 4);
    return goal_checked();
  }
  u32 goal_at_floor() const {
    const u32 sp = r.gpr[1];
    copy(fc::target_x, sp + kProbe.hit);
    copy(fc::target_y, sp + kProbe.hit + 4);
    return goal_checked();
  }

  // The goal's distance and the reaction countdown, then the watched word.
  u32 goal_checked() const {
    const f64 py = f(fighter::cur_pos + 4);
    const f64 gy = f(fc::target_y);
    const f64 px = f(fighter::cur_pos);
    const f64 gx = f(fc::target_x);
    const f64 dy = ppc::fsubs(py, gy);
    const f64 dx = ppc::fsubs(px, gx);
    const f64 q = ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
    store_f32(cpu, fp() + fc::target_distance, data_sqrtf_to_slot(cpu, q, r.gpr[1] + kRootSlot));
    const i32 countdown = s(bh::reaction_countdown);
    if (countdown > 0) rt::write32(cpu, fp() + bh::reaction_countdown, u32(countdown - 1));
    return run.template call<at::gm_8016C75C, 0>(kWatched, {bh::field(cpu, fp(), fighter::gobj)});
  }
  u32 watched() const {
    if (r.gpr[3] == bh::field(cpu, fp(), bh::watched_word)) return reroll_random_bit();
    rt::write32(cpu, fp() + bh::reaction_countdown, kReactionFrames);
    return run.template call<at::gm_8016C75C, 1>(kRewatched, {bh::field(cpu, fp(), fighter::gobj)});
  }

  u32 reroll_random_bit() const {
    const i32 period = s(fc::cpu_type) == 14 ? 120 : 400;
    if (s(fc::frame_count) % period != 0) return rerolled();
    return run.template call<at::TUL_Randf, 0>(kDrawn);
  }
  u32 rerolled() const {
    if (!flag(cpu, fp(), fighter::life_flag_a)) rt::write32(cpu, fp() + fc::word_94, 0);
    if (s(fc::mode) == 18) return keep();
    return level_chance_path();
  }

  // The level chance: bit 0x40 of +0x1B82 drawn with a chance that grows
  // with the level. The guest then tests r31 as its caller left it.
  u32 level_chance_path() const {
    if (s(fighter::kind) == 31) return rows();
    const i32 type = s(fc::cpu_type);
    if (type == 15 || type == 0) return rows();
    if (!flag(cpu, fp(), fighter::hitlag_hold_callback)) return rows();
    set_flag(cpu, fp(), fc::target_held, false);
    return run.template call<at::TUL_Randf, 1>(kChanceDrawn);
  }
  u32 chance_drawn() const {
    const f64 drawn = r.fpr[1].ps0;
    const u32 level = bh::field(cpu, fp(), fc::level);
    const f64 bias = sda2_f64(cpu, bh::k::int_bias);
    const f64 chance = sda2_f32(cpu, bh::k::level_chance);
    const f64 l = ppc::fsubs(magic_double(cpu, r.gpr[1] + kLevelSlot, level ^ 0x80000000u, WordOrder::low_first), bias);
    set_flag(cpu, fp(), fc::level_chance, fcmp_greater(r, ppc::fmuls(chance, l), drawn));
    rt::check_unset_register(cpu);
    return r.gpr[31] != 0 ? enter<0>() : rows();
  }

  // The rows of the situation modes, each keeping its mode or entering it
  // when its situation applies.
  u32 rows() const {
    const i32 mode1 = s(fc::mode);
    const i32 s1 = s(fighter::motion_state_id);
    if (mode1 == 17) return keep();
    if (s1 == 293 || s1 == 340) return enter<1>();
    if (mode1 == 19) return keep();
    if (s1 == 305 || s1 == 306) return enter<2>();
    if (mode1 == 5) return keep();
    if (s1 == 183 || s1 == 184 || s1 == 191 || s1 == 192) return enter<3>();
    if (mode1 == 6) return keep();
    if (s1 == 252 || s1 == 253) return enter<4>();
    if (mode1 == 9) return keep();
    return run.template call<at::ftCo_IsGrabbing>(kGrabbing, {fp()});
  }
  u32 grabbing() const {
    if (r.gpr[3] != 0) return enter<5>();
    if (s(fc::mode) == 4) return keep();
    return run.template call<at::ftCo_800A2C80>(kCliff, {fp()});
  }
  u32 cliff() const {
    if (r.gpr[3] != 0) return enter<6>();
    const i32 mode3 = s(fc::mode);
    if (mode3 == 15) return keep();
    if (s(fc::level) >= 5 && s(fighter::motion_state_id) == 38) return enter<7>();
    if (mode3 == 16) return keep();
    const i32 state = s(fighter::motion_state_id);
    if (state == 224 || state == 227 || (state >= 266 && state <= 270)) return enter<8>();
    if (mode3 == 7) return run.template call<at::ftCo_800BB9B4, 0>(kAttackKept, {fp()});
    return run.template call<at::ftCo_800A5ACC>(kAttackWindow, {fp()});
  }
  u32 attack_window() const {
    if (r.gpr[3] != 0) return run.template call<at::ftCo_800BB9B4, 1>(kAttackChosen, {fp()});
    return recovery_row();
  }
  u32 attack_chosen() const {
    if ((rt::read8(cpu, fp() + fc::flags_f8) & 0x60) != 0) return enter<9>();
    return recovery_row();
  }
  u32 recovery_row() const {
    if (s(fc::mode) == 3) return keep();
    return run.template call<at::ftCo_800B9CBC>(kRecovery, {fp()});
  }
  u32 recovery() const {
    if (r.gpr[3] != 0) return enter<10>();
    if (s(fc::mode) == 2) return keep();
    return run.template call<at::ftCo_800B8A9C>(kThreat, {fp()});
  }
  u32 threat() const {
    if (r.gpr[3] != 0) return enter<11>();
    if (s(fc::mode) == 8) return keep();
    return run.template call<at::ftCo_800B732C>(kApproach, {fp()});
  }
  u32 approach() const {
    // The two-bit field takes the result whatever it is.
    const u32 result = r.gpr[3];
    write_byte_bits(cpu, fp() + fc::flags_f8, 0x18, result);
    if (result != 0) return take(8);
    if (s(fc::mode) == 13) return keep();
    return run.template call<at::ftCo_800A3710>(kLedge, {fp()});
  }
  u32 ledge() const {
    if (r.gpr[3] != 0) return take(13);
    if (s(fc::mode) == 14) return keep();
    return item_row();
  }
  // Kinds 0 to 6, 34 and 42 count as held items of their own; CPU type 29
  // counts every item.
  u32 item_row() const {
    const u32 held = bh::field(cpu, fp(), fighter::held_item);
    if (held == 0) return requested_row();
    const i32 type = s(fc::cpu_type);
    const u32 item = rt::read32(cpu, held + 0x2C);
    if (type == 29) return take(14);
    const i32 kind = i32(rt::read32(cpu, item + 0x10));
    if ((kind >= 0 && kind <= 6) || kind == 34 || kind == 42) return take(14);
    return run.template call<at::ftCo_800A5980>(kItemKind, {item});
  }
  u32 requested_row() const {
    if (s(fc::mode) == 10) return keep();
    if (s(fc::alt_mode) == 0) return answer(0);
    set_fpr(r, 1, bh::zero_of(cpu));
    return run.template call<at::ftCo_800A3554>(kRequested, {fp()});
  }

  u32 step(u32 block) const {
    switch (block) {
      case kGoalProbed:
        return r.gpr[3] == 0 ? replace_goal() : run.template call<at::ftCo_800A1B38, 0>(kGoalFiltered, {line()});
      case kGoalFiltered: return r.gpr[3] != 0 ? replace_goal() : check_blast_zones();
      case kLeft:
        return beyond(fc::blast_margin_x, true, fGoalX) ? replace_goal()
                                                        : run.template call<at::Stage_GetBlastZoneRightOffset>(kRight);
      case kRight:
        return beyond(fc::blast_margin_x, false, fGoalX)
                   ? replace_goal()
                   : run.template call<at::Stage_GetBlastZoneBottomOffset>(kBottom);
      case kBottom:
        return beyond(fc::blast_margin_y, true, fGoalY) ? replace_goal()
                                                        : run.template call<at::Stage_GetBlastZoneTopOffset>(kTop);
      case kTop: return beyond(fc::blast_margin_y, false, fGoalY) ? replace_goal() : goal_checked();
      case kFloorProbed:
        return r.gpr[3] == 0 ? goal_at_fighter() : run.template call<at::ftCo_800A1B38, 1>(kFloorFiltered, {line()});
      case kFloorFiltered: return r.gpr[3] != 0 ? goal_at_fighter() : goal_at_floor();
      case kWatched: return watched();
      case kRewatched: rt::write32(cpu, fp() + bh::watched_word, r.gpr[3]); return reroll_random_bit();
      case kDrawn:
        set_flag(cpu, fp(), fc::canned_script_due, fcmp_greater(r, r.fpr[1].ps0, sda2_f64(cpu, bh::k::half)));
        return rerolled();
      case kChanceDrawn: return chance_drawn();
      case kGrabbing: return grabbing();
      case kCliff: return cliff();
      case kAttackKept: return keep();
      case kAttackWindow: return attack_window();
      case kAttackChosen: return attack_chosen();
      case kRecovery: return recovery();
      case kThreat: return threat();
      case kApproach: return approach();
      case kLedge: return ledge();
      case kItemKind: return r.gpr[3] != 0 ? take(14) : requested_row();
      case kRequested: return r.gpr[3] == 0 ? answer(0) : take(s(fc::alt_mode));
      default: return take(kEnteredModes[block - kEntered]);
    }
  }
};

}  // namespace

void ftCo_800ADE48(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const CoreStep step{cpu, r, {cpu, kBlocks}};
  for (u32 block = kEntry; block != kClose;) block = block == kEntry ? step.start() : step.step(block);
  restore_gprs(cpu, 27, 0x6C);
  restore_fpr(cpu, 31, 0x88);
  restore_fpr(cpu, 30, 0x80);
  leave_frame(cpu, kFrame);
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
