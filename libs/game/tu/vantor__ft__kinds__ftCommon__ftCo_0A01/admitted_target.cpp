// The nearest opponent in one of the two states a CPU player may go after
// (marked in the opponent's record), unless the CPU fighter itself is out of
// play; run block by block on the guest registers, its blocks found after
// its calls in the guest code.
#include "game/shared/call_blocks.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/fighter_walk_blocks.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace cb = call_blocks;

// Entry address of the routine, and also the pc value that makes the walk run its entry block
// first.
constexpr u32 kSelf = at::ftCo_800A5CE0;
constexpr walk::WalkFrame kFrame{88, 26, 40, 64};
// Register roles.
constexpr u32 kCursor = 26;
// Stays 0 until a candidate is kept, so an empty or fully rejected list answers 0.
constexpr u32 kBest = 27;
constexpr u32 kCandidate = 28;
constexpr u32 kBlock = 29;
constexpr u32 kGObj = 30;
constexpr u32 kOwn = 31;
constexpr u32 kY = 29;
constexpr u32 kX = 30;
// Indexes the floating-point registers, so it does not clash with kOwn, which is general register
// 31.
constexpr u32 kBestDistance = 31;
// The two sites of sqrtf: the first kept candidate, then the later ones.
constexpr u32 kFirstRoot = 0;
// The same callee needs two site numbers because the pc after the call is what decides how its
// result is used.
constexpr u32 kLaterRoot = 1;
// Ends the run loop; as a pc value it must never equal the start of a block.
constexpr u32 kDone = 0;

// A small state machine over guest addresses: a step runs one block and returns the pc to go on
// from. Values that live across calls stay in the guest registers, apart from best_set_ and the
// saved return address.
class AdmittedTargetWalk {
 public:
  // The return address is copied before the walk makes its calls and is handed back when the frame
  // is left.
  explicit AdmittedTargetWalk(Cpu& cpu) : cpu_(cpu), r_(cpu.regs), entry_lr_(cpu.regs.lr) {}

  void admitted_run() {
    u32 pc = kSelf;
    while (pc != kDone) pc = admitted_step(pc);
  }

 private:
  template <u32 Target, u32 K = rt::kSoleSite>
  u32 admitted_call() {
    return cb::call_then<kSelf, Target, K>(cpu_, {});
  }
  template <u32 Target, u32 K = rt::kSoleSite>
  bool admitted_after(u32 pc) {
    return pc == cb::after<kSelf, Target, K>(cpu_);
  }

  // A candidate passes through the calls in a fixed order: availability, death, ally, the four
  // blast zone sides, then the distance. Any rejection moves straight on to the next object.
  u32 admitted_step(u32 pc) {
    if (pc == kSelf) return admitted_enter();
    if (admitted_after<at::ftCo_800A0F00>(pc)) {
      // The compare keeps the guest's condition field up to date, while the branch below tests the
      // register itself; the two must stay in step.
      ppc::cmpw(r_, 0, r_.gpr[3], 0);
      if (r_.gpr[3] != 0) return admitted_skip();
      r_.gpr[3] = r_.gpr[kGObj];
      return admitted_call<at::ftLib_IsDead>();
    }
    if (admitted_after<at::ftLib_IsDead>(pc)) {
      ppc::cmpw(r_, 0, r_.gpr[3], 0);
      // The verdict is already recorded by this call, so a rejection goes to admitted_next and not
      // to admitted_skip, which would record it again.
      if (walk::verdict(cpu_, r_.gpr[3] != 0 ? 1 : 0)) return admitted_next();
      if (!walk::admitted(cpu_, r_.gpr[kCandidate])) return admitted_next();
      r_.gpr[3] = r_.gpr[kOwn];
      r_.gpr[4] = r_.gpr[kCandidate];
      return admitted_call<at::ftCo_IsAlly>();
    }
    if (admitted_after<at::ftCo_IsAlly>(pc)) {
      ppc::cmpw(r_, 0, r_.gpr[3], 0);
      if (r_.gpr[3] != 0) return admitted_next();
      walk::load_candidate_point(cpu_, r_.gpr[kCandidate], kY, kX);
      return admitted_call<at::Stage_GetBlastZoneLeftOffset>();
    }
    if (admitted_after<at::Stage_GetBlastZoneLeftOffset>(pc)) {
      if (walk::beyond_low_side(cpu_, r_.gpr[kOwn] + fighter_cpu::blast_margin_x, kX)) return admitted_skip();
      return admitted_call<at::Stage_GetBlastZoneRightOffset>();
    }
    if (admitted_after<at::Stage_GetBlastZoneRightOffset>(pc)) {
      if (walk::beyond_high_side(cpu_, r_.gpr[kBlock] + walk::kBlockMarginX, kX)) return admitted_skip();
      return admitted_call<at::Stage_GetBlastZoneBottomOffset>();
    }
    if (admitted_after<at::Stage_GetBlastZoneBottomOffset>(pc)) {
      if (walk::beyond_low_side(cpu_, r_.gpr[kBlock] + walk::kBlockMarginY, kY)) return admitted_skip();
      return admitted_call<at::Stage_GetBlastZoneTopOffset>();
    }
    if (admitted_after<at::Stage_GetBlastZoneTopOffset>(pc)) {
      if (walk::beyond_high_side(cpu_, r_.gpr[kBlock] + walk::kBlockMarginY, kY)) return admitted_skip();
      // Reached after all four sides have passed; records 0 where the rejections above record 1.
      walk::verdict(cpu_, 0);
      return admitted_keep();
    }
    if (admitted_after<at::sqrtf__Ff, kFirstRoot>(pc)) {
      // The first kept candidate sets the distance without a comparison, since there is no earlier
      // one to compare with. Its record was already put in kBest before the call.
      r_.fpr[kBestDistance].ps0 = r_.fpr[1].ps0;
      best_set_ = true;
      return admitted_next();
    }
    if (admitted_after<at::sqrtf__Ff, kLaterRoot>(pc)) {
      // Distance and record change together. With kept candidates at 30, 50 and 20, the first sets
      // 30, the second changes nothing and the third replaces both.
      if (walk::nearer_than_best(cpu_, best_set_)) {
        r_.fpr[kBestDistance].ps0 = r_.fpr[1].ps0;
        r_.gpr[kBest] = r_.gpr[kCandidate];
      }
      return admitted_next();
    }
    // Reached by a pc that starts none of the blocks above; there is no next pc to return from
    // here.
    no_block("ftCo_800A5CE0", pc);
  }

  // A fighter that is itself out of play chooses no one.
  u32 admitted_enter() {
    walk::enter_walk_frame(cpu_, kFrame);
    r_.gpr[kOwn] = ppc::record(r_, r_.gpr[3]);
    // Both early answers come after the frame is entered, so they too must go through
    // admitted_answer, which leaves it.
    if (r_.gpr[3] == 0) return admitted_answer(0);
    if (walk::excluded(cpu_, r_.gpr[kOwn])) return admitted_answer(0);
    r_.gpr[kBlock] = r_.gpr[kOwn] + fighter_cpu::block;
    r_.gpr[kBest] = 0;
    r_.gpr[kCursor] = walk::first_fighter_object(cpu_);
    return admitted_loop_test();
  }

  // Past the fighter's own object to the next candidate's availability
  // calls; the answer at the end of the list.
  u32 admitted_loop_test() {
    for (;;) {
      ppc::cmplw(r_, 0, r_.gpr[kCursor], 0);
      if (r_.gpr[kCursor] == 0) return admitted_answer(r_.gpr[kBest]);
      r_.gpr[0] = word(cpu_, r_.gpr[kOwn] + fighter::gobj);
      ppc::cmplw(r_, 0, r_.gpr[0], r_.gpr[kCursor]);
      // The loop repeats the null test after stepping past the fighter's own object, so a list
      // that ends with that object still gives an answer.
      if (r_.gpr[0] != r_.gpr[kCursor]) break;
      r_.gpr[kCursor] = word(cpu_, r_.gpr[kCursor] + walk::kGObjNext);
    }
    r_.gpr[kCandidate] = word(cpu_, r_.gpr[kCursor] + walk::kGObjUserData);
    // Receives the number of the kGObj register, which this class never writes itself; the two
    // calls that follow pass that register's value as their argument.
    if (walk::unavailable_by_flags(cpu_, r_.gpr[kCandidate], kGObj)) return admitted_skip();
    r_.gpr[3] = r_.gpr[kGObj];
    return admitted_call<at::ftCo_800A0F00>();
  }

  u32 admitted_next() {
    r_.gpr[kCursor] = word(cpu_, r_.gpr[kCursor] + walk::kGObjNext);
    return admitted_loop_test();
  }

  u32 admitted_skip() {
    walk::verdict(cpu_, 1);
    return admitted_next();
  }

  u32 admitted_keep() {
    // An empty kBest selects the first root site, where the distance is stored unconditionally.
    ppc::cmplw(r_, 0, r_.gpr[kBest], 0);
    if (r_.gpr[kBest] == 0) {
      r_.gpr[kBest] = r_.gpr[kCandidate];
      walk::xy_distance_square(cpu_, r_.gpr[kOwn], r_.gpr[kCandidate]);
      return admitted_call<at::sqrtf__Ff, kFirstRoot>();
    }
    walk::xy_distance_square(cpu_, r_.gpr[kOwn], r_.gpr[kCandidate]);
    return admitted_call<at::sqrtf__Ff, kLaterRoot>();
  }

  // The single way out: the result goes into r3, the frame is left with the saved return address,
  // and kDone stops the loop.
  u32 admitted_answer(u32 result) {
    r_.gpr[3] = result;
    walk::leave_walk_frame(cpu_, kFrame, entry_lr_);
    return kDone;
  }

  Cpu& cpu_;
  rt::Regs& r_;
  u32 entry_lr_;
  bool best_set_ = false;
};

}  // namespace

void ftCo_800A5CE0(Cpu& cpu) { AdmittedTargetWalk(cpu).admitted_run(); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
