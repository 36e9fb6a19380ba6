// The opponent ranked first by its match-result byte, then by distance,
// with a first pass over opponents that people play when the fighter's
// target preference asks for one; run block by block on the guest
// registers, its blocks found after its calls in the guest code (the
// second pass is code of its own, with its own calls).
#include "game/shared/call_blocks.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/fighter_walk_blocks.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace cb = call_blocks;

constexpr u32 kSelf = at::ftCo_800A53DC;
constexpr walk::WalkFrame kFrame{120, 25, 68, 96};
// Register roles.
constexpr u32 kGObjOrLater = 25;  // the candidate's gobj, then a later candidate's record
constexpr u32 kOwn = 26;
constexpr u32 kBestByte = 27;
constexpr u32 kBest = 28;
constexpr u32 kCandidate = 29;  // a later candidate's byte once its record is in r25
constexpr u32 kCursor = 30;
constexpr u32 kBlock = 31;
constexpr u32 kBestDistance = 31;
constexpr u32 kDone = 0;

constexpr u32 kPeopleOnly = 0;  // the pass that leaves CPU-played opponents out
constexpr u32 kAnyone = 1;

constexpr u32 kCpuSlot = 1;
constexpr u32 kLeftToPlayer = 5;

class RankedTargetWalk {
 public:
  explicit RankedTargetWalk(Cpu& cpu) : cpu_(cpu), r_(cpu.regs), entry_lr_(cpu.regs.lr) {}

  void ranked_run() {
    u32 pc = kSelf;
    while (pc != kDone) pc = ranked_step(pc);
  }

 private:
  // The first pass holds y in f29 and x in f30, the second the other way.
  template <u32 Pass>
  static constexpr u32 kY = Pass == kPeopleOnly ? 29 : 30;
  template <u32 Pass>
  static constexpr u32 kX = Pass == kPeopleOnly ? 30 : 29;

  template <u32 Target, u32 K = rt::kSoleSite>
  u32 ranked_call() {
    return cb::call_then<kSelf, Target, K>(cpu_, {});
  }
  template <u32 Target, u32 K = rt::kSoleSite>
  bool ranked_after(u32 pc) {
    return pc == cb::after<kSelf, Target, K>(cpu_);
  }

  u32 ranked_step(u32 pc) {
    if (pc == kSelf) return ranked_enter();
    if (ranked_after<at::Player_8003248C>(pc)) return cpu_control_verdict(pc);
    u32 next_pc = kDone;
    if (ranked_step_in_pass<kPeopleOnly>(pc, next_pc) || ranked_step_in_pass<kAnyone>(pc, next_pc)) return next_pc;
    no_block("ftCo_800A53DC", pc);
  }

  // The blocks of one pass after its calls; false when pc is none of them.
  template <u32 Pass>
  bool ranked_step_in_pass(u32 pc, u32& next_pc) {
    constexpr u32 kFirstOfPass = 2 * Pass;  // sites of gm_8016C6C0 and sqrtf: first kept, then later
    if (ranked_after<at::Stage_GetBlastZoneLeftOffset, Pass>(pc)) {
      next_pc = walk::beyond_low_side(cpu_, r_.gpr[kOwn] + fighter_cpu::blast_margin_x, kX<Pass>)
                    ? ranked_skip<Pass>()
                    : ranked_call<at::Stage_GetBlastZoneRightOffset, Pass>();
    } else if (ranked_after<at::Stage_GetBlastZoneRightOffset, Pass>(pc)) {
      next_pc = walk::beyond_high_side(cpu_, r_.gpr[kBlock] + walk::kBlockMarginX, kX<Pass>)
                    ? ranked_skip<Pass>()
                    : ranked_call<at::Stage_GetBlastZoneBottomOffset, Pass>();
    } else if (ranked_after<at::Stage_GetBlastZoneBottomOffset, Pass>(pc)) {
      next_pc = walk::beyond_low_side(cpu_, r_.gpr[kBlock] + walk::kBlockMarginY, kY<Pass>)
                    ? ranked_skip<Pass>()
                    : ranked_call<at::Stage_GetBlastZoneTopOffset, Pass>();
    } else if (ranked_after<at::Stage_GetBlastZoneTopOffset, Pass>(pc)) {
      if (walk::beyond_high_side(cpu_, r_.gpr[kBlock] + walk::kBlockMarginY, kY<Pass>)) {
        next_pc = ranked_skip<Pass>();
      } else {
        walk::verdict(cpu_, 0);
        r_.gpr[3] = r_.gpr[kOwn];
        r_.gpr[4] = r_.gpr[kCandidate];
        next_pc = ranked_call<at::ftCo_IsAlly, Pass>();
      }
    } else if (ranked_after<at::ftCo_IsAlly, Pass>(pc)) {
      ppc::cmpw(r_, 0, r_.gpr[3], 0);
      if (r_.gpr[3] != 0 || walk::excluded(cpu_, r_.gpr[kCandidate])) {
        next_pc = ranked_next<Pass>();
      } else if (walk::unavailable_by_flags(cpu_, r_.gpr[kCandidate], kGObjOrLater)) {
        next_pc = ranked_skip<Pass>();
      } else {
        r_.gpr[3] = r_.gpr[kGObjOrLater];
        next_pc = ranked_call<at::ftCo_800A0F00, Pass>();
      }
    } else if (ranked_after<at::ftCo_800A0F00, Pass>(pc)) {
      ppc::cmpw(r_, 0, r_.gpr[3], 0);
      if (r_.gpr[3] != 0) {
        next_pc = ranked_skip<Pass>();
      } else {
        r_.gpr[3] = r_.gpr[kGObjOrLater];
        next_pc = ranked_call<at::ftLib_IsDead, Pass>();
      }
    } else if (ranked_after<at::ftLib_IsDead, Pass>(pc)) {
      ppc::cmpw(r_, 0, r_.gpr[3], 0);
      if (walk::verdict(cpu_, r_.gpr[3] != 0 ? 1 : 0))
        next_pc = ranked_next<Pass>();
      else if constexpr (Pass == kPeopleOnly)
        next_pc = ask_cpu_control();
      else
        next_pc = ranked_keep<Pass>();
    } else if (ranked_after<at::gm_8016C6C0, kFirstOfPass>(pc)) {
      r_.gpr[kBestByte] = r_.gpr[3];
      best_byte_set_ = true;
      walk::xy_distance_square(cpu_, r_.gpr[kOwn], r_.gpr[kCandidate]);
      next_pc = ranked_call<at::sqrtf__Ff, kFirstOfPass>();
    } else if (ranked_after<at::sqrtf__Ff, kFirstOfPass>(pc)) {
      r_.fpr[kBestDistance].ps0 = r_.fpr[1].ps0;
      best_distance_set_ = true;
      next_pc = ranked_next<Pass>();
    } else if (ranked_after<at::gm_8016C6C0, kFirstOfPass + 1>(pc)) {
      r_.gpr[kCandidate] = r_.gpr[3];
      walk::xy_distance_square(cpu_, r_.gpr[kOwn], r_.gpr[kGObjOrLater]);
      next_pc = ranked_call<at::sqrtf__Ff, kFirstOfPass + 1>();
    } else if (ranked_after<at::sqrtf__Ff, kFirstOfPass + 1>(pc)) {
      rank_later();
      next_pc = ranked_next<Pass>();
    } else {
      return false;
    }
    return true;
  }

  u32 ranked_enter() {
    walk::enter_walk_frame(cpu_, kFrame);
    r_.gpr[kOwn] = ppc::record(r_, r_.gpr[3]);
    r_.gpr[kBlock] = r_.gpr[3] + fighter_cpu::block;
    if (r_.gpr[3] == 0) return ranked_answer(0);
    r_.gpr[0] = rt::read8(cpu_, r_.gpr[kBlock] + (fighter_cpu::flags_fa - fighter_cpu::block));
    r_.gpr[kBest] = 0;
    r_.gpr[0] = ppc::record(r_, (r_.gpr[0] >> 3) & 3);
    if (r_.gpr[0] == 0) return ranked_start_pass<kAnyone>();
    return ranked_start_pass<kPeopleOnly>();
  }

  template <u32 Pass>
  u32 ranked_start_pass() {
    r_.gpr[kCursor] = walk::first_fighter_object(cpu_);
    if constexpr (Pass == kAnyone) r_.gpr[kBlock] = r_.gpr[kOwn] + fighter_cpu::block;
    return ranked_loop_test<Pass>();
  }

  // Past the fighter's own object to the next candidate's first blast-zone
  // call; the end of the pass when there is none.
  template <u32 Pass>
  u32 ranked_loop_test() {
    for (;;) {
      ppc::cmplw(r_, 0, r_.gpr[kCursor], 0);
      if (r_.gpr[kCursor] == 0) return ranked_end_of_pass<Pass>();
      r_.gpr[0] = word(cpu_, r_.gpr[kOwn] + fighter::gobj);
      ppc::cmplw(r_, 0, r_.gpr[0], r_.gpr[kCursor]);
      if (r_.gpr[0] != r_.gpr[kCursor]) break;
      r_.gpr[kCursor] = word(cpu_, r_.gpr[kCursor] + walk::kGObjNext);
    }
    r_.gpr[kCandidate] = word(cpu_, r_.gpr[kCursor] + walk::kGObjUserData);
    walk::load_candidate_point(cpu_, r_.gpr[kCandidate], kY<Pass>, kX<Pass>);
    // same guest site: every way on to the next candidate meets at the pass's loop head
    return ranked_call<at::Stage_GetBlastZoneLeftOffset, Pass>();
  }

  template <u32 Pass>
  u32 ranked_next() {
    r_.gpr[kCursor] = word(cpu_, r_.gpr[kCursor] + walk::kGObjNext);
    return ranked_loop_test<Pass>();
  }

  template <u32 Pass>
  u32 ranked_skip() {
    walk::verdict(cpu_, 1);
    return ranked_next<Pass>();
  }

  // A first pass that found someone answers; otherwise the second pass runs.
  template <u32 Pass>
  u32 ranked_end_of_pass() {
    if constexpr (Pass == kPeopleOnly) {
      ppc::cmplw(r_, 0, r_.gpr[kBest], 0);
      if (r_.gpr[kBest] != 0) return ranked_answer(r_.gpr[kBest]);
      return ranked_start_pass<kAnyone>();
    } else {
      return ranked_answer(r_.gpr[kBest]);
    }
  }

  // The CPU-control test of the first pass (that of ftCo_IsCpuControlled).
  u32 ask_cpu_control() {
    r_.gpr[4] = rt::read8(cpu_, r_.gpr[kCandidate] + 0x221F);
    r_.gpr[3] = rt::read8(cpu_, r_.gpr[kCandidate] + fighter::player_slot);
    r_.gpr[4] = (r_.gpr[4] >> 3) & 1;
    return ranked_call<at::Player_8003248C>();
  }

  u32 cpu_control_verdict(u32) {
    ppc::cmpw(r_, 0, r_.gpr[3], kCpuSlot);
    u32 cpu_played = 0;
    if (r_.gpr[3] == kCpuSlot) {
      r_.gpr[0] = word(cpu_, r_.gpr[kCandidate] + fighter_cpu::cpu_type);
      ppc::cmpw(r_, 0, r_.gpr[0], kLeftToPlayer);
      cpu_played = r_.gpr[0] == kLeftToPlayer ? 0 : 1;
    }
    if (walk::verdict(cpu_, cpu_played)) return ranked_next<kPeopleOnly>();
    return ranked_keep<kPeopleOnly>();
  }

  template <u32 Pass>
  u32 ranked_keep() {
    constexpr u32 kFirstOfPass = 2 * Pass;
    ppc::cmplw(r_, 0, r_.gpr[kBest], 0);
    if (r_.gpr[kBest] == 0) {
      r_.gpr[kBest] = r_.gpr[kCandidate];
      r_.gpr[3] = r_.gpr[kCursor];
      return ranked_call<at::gm_8016C6C0, kFirstOfPass>();
    }
    r_.gpr[kGObjOrLater] = word(cpu_, r_.gpr[kCursor] + walk::kGObjUserData);
    r_.gpr[3] = r_.gpr[kCursor];
    return ranked_call<at::gm_8016C6C0, kFirstOfPass + 1>();
  }

  // The smaller byte wins; an equal byte goes to the strictly nearer.
  void rank_later() {
    if (!best_byte_set_) rt::check_unset_register(cpu_);
    ppc::cmpw(r_, 0, r_.gpr[kBestByte], r_.gpr[kCandidate]);
    const i32 best_byte = i32(r_.gpr[kBestByte]);
    const i32 byte = i32(r_.gpr[kCandidate]);
    if (best_byte > byte) {
      r_.fpr[kBestDistance].ps0 = r_.fpr[1].ps0;
      r_.gpr[kBestByte] = r_.gpr[kCandidate];
      r_.gpr[kBest] = r_.gpr[kGObjOrLater];
    } else if (best_byte == byte && walk::nearer_than_best(cpu_, best_distance_set_)) {
      r_.fpr[kBestDistance].ps0 = r_.fpr[1].ps0;
      r_.gpr[kBest] = r_.gpr[kGObjOrLater];
    }
  }

  u32 ranked_answer(u32 result) {
    r_.gpr[3] = result;
    walk::leave_walk_frame(cpu_, kFrame, entry_lr_);
    return kDone;
  }

  Cpu& cpu_;
  rt::Regs& r_;
  u32 entry_lr_;
  bool best_byte_set_ = false;
  bool best_distance_set_ = false;
};

}  // namespace

void ftCo_800A53DC(Cpu& cpu) { RankedTargetWalk(cpu).ranked_run(); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
