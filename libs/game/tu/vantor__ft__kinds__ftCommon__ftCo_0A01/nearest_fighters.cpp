// The nearest fighter of the list that passes a set of tests: the nearest
// opponent (with the CPU player's target hold, from a given point, or
// without the exclusion test) and the nearest other fighter of any side.
// The four guest functions are one walk with other registers, tests and
// blocks; each is run block by block on the guest registers.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/fighter_walk_blocks.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "ppc/fp_convert.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

// Walks the linked list of fighter objects and returns in r3 the record of the one chosen, or 0.
// One class template does the work, and a constant shape tells it which registers, tests and
// return addresses to use. nearest_run repeats nearest_step, which picks up at a block address,
// tests what the last guest call returned and goes on to the next call or to the epilogue. A
// candidate passes the blast-zone sides, the optional side and exclusion tests, the flags,
// ftCo_800A0F00 and ftLib_IsDead before its distance counts. State between steps lives in guest
// registers, apart from the entry link register and best_set_.
constexpr u32 kY = 29;  // the candidate's y
constexpr u32 kX = 30;  // the candidate's x
// Written only after a square root has returned, so it means nothing until the first eligible
// candidate has been measured; best_set_ tracks that.
constexpr u32 kBest = 31;  // the best distance

// Selects the origin of the distance: the fighter's own record, or the point whose address the
// caller passes in r4.
enum class Distance : u8 { from_fighter, from_point };

// What one walk keeps where, which tests it makes, and the guest address of
// the block after each of its calls.
struct WalkShape {
  const char* name;
  u32 self;
  walk::WalkFrame frame;
  // Numbers of general registers, not values, and apart from kY, kX and kBest, which number
  // floating-point registers: 29 can be both a cursor here and the candidate's y there. The values
  // must outlive guest calls, so they sit in registers that the calling convention has callees
  // preserve. point is read only with Distance::from_point and is 0 elsewhere.
  u32 own, block, cursor, best, candidate, gobj, later, point;
  // When false, later must name the same register as candidate, since nothing else would load it
  // before the distance is taken.
  bool reloads_later;  // a later candidate's record read again from the object
  bool ally_test, exclusion_test, target_hold;
  Distance distance;
  // Each must be the exact address behind its call in the guest function, because nearest_step
  // tells the blocks apart by it. An address of 0 marks a call that the shape never makes; its
  // comparison is guarded by the matching test flag.
  u32 after_left, after_right, after_bottom, after_top, after_ally, after_excluder, after_dead;
  u32 after_first_root, after_later_root, after_random;
};

// gobj and later share r26. That works because the object is last needed as the argument of
// ftLib_IsDead, and the record is loaded over it only after that call.
constexpr WalkShape kNearestOpponent{.name = "ftCo_800A4BEC",
                                     .self = at::ftCo_800A4BEC,
                                     .frame = {96, 26, 48, 72},
                                     .own = 27, .block = 28, .cursor = 29, .best = 30, .candidate = 31, .gobj = 26,
                                     .later = 26, .point = 0,
                                     .reloads_later = true, .ally_test = true, .exclusion_test = true,
                                     .target_hold = true, .distance = Distance::from_fighter,
                                     .after_left = 0x800A4C48, .after_right = 0x800A4C5C, .after_bottom = 0x800A4C70,
                                     .after_top = 0x800A4C84, .after_ally = 0x800A4CB4, .after_excluder = 0x800A4D48,
                                     .after_dead = 0x800A4D58, .after_first_root = 0x800A4DC4,
                                     .after_later_root = 0x800A4DF4, .after_random = 0x800A4E40};
// later is r30, the candidate's own register, so a later candidate is measured without reading its
// record again.
constexpr WalkShape kNearestOpponentToPoint{.name = "ftCo_800A4E8C",
                                            .self = at::ftCo_800A4E8C,
                                            .frame = {104, 25, 52, 80},
                                            .own = 26, .block = 31, .cursor = 28, .best = 29, .candidate = 30,
                                            .gobj = 25, .later = 30, .point = 27,
                                            .reloads_later = false, .ally_test = true, .exclusion_test = true,
                                            .target_hold = false, .distance = Distance::from_point,
                                            .after_left = 0x800A4EEC, .after_right = 0x800A4F00,
                                            .after_bottom = 0x800A4F14, .after_top = 0x800A4F28,
                                            .after_ally = 0x800A4F58, .after_excluder = 0x800A4FEC,
                                            .after_dead = 0x800A4FFC, .after_first_root = 0x800A5058,
                                            .after_later_root = 0x800A5094, .after_random = 0};
constexpr WalkShape kNearestAvailableOpponent{.name = "ftCo_800A50D4",
                                              .self = at::ftCo_800A50D4,
                                              .frame = {88, 26, 40, 64},
                                              .own = 26, .block = 31, .cursor = 27, .best = 28, .candidate = 29,
                                              .gobj = 30, .later = 30, .point = 0,
                                              .reloads_later = true, .ally_test = true, .exclusion_test = false,
                                              .target_hold = false, .distance = Distance::from_fighter,
                                              .after_left = 0x800A5130, .after_right = 0x800A5144,
                                              .after_bottom = 0x800A5158, .after_top = 0x800A516C,
                                              .after_ally = 0x800A519C, .after_excluder = 0x800A51C8,
                                              .after_dead = 0x800A51D8, .after_first_root = 0x800A5224,
                                              .after_later_root = 0x800A5254, .after_random = 0};
constexpr WalkShape kNearestOtherFighter{.name = "ftCo_800A4A40",
                                         .self = at::ftCo_800A4A40,
                                         .frame = {88, 26, 40, 64},
                                         .own = 26, .block = 31, .cursor = 27, .best = 28, .candidate = 29,
                                         .gobj = 30, .later = 30, .point = 0,
                                         .reloads_later = true, .ally_test = false, .exclusion_test = false,
                                         .target_hold = false, .distance = Distance::from_fighter,
                                         .after_left = 0x800A4A9C, .after_right = 0x800A4AB0,
                                         .after_bottom = 0x800A4AC4, .after_top = 0x800A4AD8, .after_ally = 0,
                                         .after_excluder = 0x800A4B20, .after_dead = 0x800A4B30,
                                         .after_first_root = 0x800A4B7C, .after_later_root = 0x800A4BAC,
                                         .after_random = 0};

// Doubles as the loop's stop value in nearest_run, so it must differ from the address of every
// block that a shape really uses.
constexpr u32 kDone = 0;  // the walk has left through its epilogue

// The shape is a template argument, so if constexpr drops the steps a walk does not have, such as
// reading r4 as a point.
template <const WalkShape& S>
class NearestWalk {
 public:
  // The link register is copied before the first guest call can replace it; nearest_leave hands
  // this copy to the epilogue.
  explicit NearestWalk(Cpu& cpu) : cpu_(cpu), r_(cpu.regs), entry_lr_(cpu.regs.lr) {}

  void nearest_run() {
    u32 pc = S.self;
    while (pc != kDone) pc = nearest_step(pc);
  }

 private:
  // Runs one block, from the return of one guest call through the next, and gives the address to
  // go on at. The blast-zone sides come in the order left, right, bottom, top, and the first one
  // the candidate lies beyond skips the remaining getters.
  u32 nearest_step(u32 pc) {
    if (pc == S.self) return nearest_enter();
    if (pc == S.after_left) {
      if (walk::beyond_low_side(cpu_, r_.gpr[S.own] + fighter_cpu::blast_margin_x, kX)) return nearest_skip();
      return nearest_call(at::Stage_GetBlastZoneRightOffset, S.after_right);
    }
    if (pc == S.after_right) {
      if (walk::beyond_high_side(cpu_, r_.gpr[S.block] + walk::kBlockMarginX, kX)) return nearest_skip();
      return nearest_call(at::Stage_GetBlastZoneBottomOffset, S.after_bottom);
    }
    if (pc == S.after_bottom) {
      if (walk::beyond_low_side(cpu_, r_.gpr[S.block] + walk::kBlockMarginY, kY)) return nearest_skip();
      return nearest_call(at::Stage_GetBlastZoneTopOffset, S.after_top);
    }
    if (pc == S.after_top) {
      if (walk::beyond_high_side(cpu_, r_.gpr[S.block] + walk::kBlockMarginY, kY)) return nearest_skip();
      walk::verdict(cpu_, 0);
      return nearest_side_test();
    }
    if (S.ally_test && pc == S.after_ally) {
      ppc::cmpw(r_, 0, r_.gpr[3], 0);
      // An ally goes straight to the next object without the r0 = 1 verdict that nearest_skip
      // would leave.
      if (r_.gpr[3] != 0) return nearest_next();
      return exclusion_and_availability();
    }
    if (pc == S.after_excluder) {
      ppc::cmpw(r_, 0, r_.gpr[3], 0);
      if (r_.gpr[3] != 0) return nearest_skip();
      r_.gpr[3] = r_.gpr[S.gobj];
      return nearest_call(at::ftLib_IsDead, S.after_dead);
    }
    if (pc == S.after_dead) {
      ppc::cmpw(r_, 0, r_.gpr[3], 0);
      // The verdict is already 1 for a dead fighter, so this goes to nearest_next; nearest_skip
      // would make the verdict a second time.
      if (walk::verdict(cpu_, r_.gpr[3] != 0 ? 1 : 0)) return nearest_next();
      return nearest_keep();
    }
    if (pc == S.after_first_root) {
      // The first eligible candidate is taken without a compare, as there is no earlier distance
      // to hold it against.
      r_.fpr[kBest].ps0 = r_.fpr[1].ps0;
      best_set_ = true;
      return nearest_next();
    }
    if (pc == S.after_later_root) {
      if (walk::nearer_than_best(cpu_, best_set_)) {
        r_.fpr[kBest].ps0 = r_.fpr[1].ps0;
        best_set_ = true;
        // Record and distance change together; updating one alone would compare later candidates
        // with a distance that belongs to another fighter.
        r_.gpr[S.best] = r_.gpr[S.later];
      }
      return nearest_next();
    }
    if (S.target_hold && pc == S.after_random) return store_hold_count();
    // Reached when the address matches no block of this shape, for instance after a mistyped
    // return address in the table.
    no_block(S.name, pc);
  }

  u32 nearest_call(u32 target, u32 return_address) {
    // The callee has run by the time this returns, so the next step finds its result in r3 or f1.
    rt::call_guest(cpu_, target, return_address);
    return return_address;
  }

  u32 nearest_enter() {
    walk::enter_walk_frame(cpu_, S.frame);
    r_.gpr[S.own] = ppc::record(r_, r_.gpr[3]);
    if constexpr (S.distance == Distance::from_point) r_.gpr[S.point] = r_.gpr[4];
    // A null fighter gives 0 at once, before the list or the CPU block is touched.
    if (r_.gpr[3] == 0) {
      r_.gpr[3] = 0;
      return nearest_leave();
    }
    r_.gpr[S.block] = r_.gpr[S.own] + fighter_cpu::block;
    r_.gpr[S.best] = 0;
    r_.gpr[S.cursor] = walk::first_fighter_object(cpu_);
    return nearest_loop_test();
  }

  // From the loop test to the next candidate's first blast-zone call, past
  // the fighter's own object; the end of the list when there is none.
  u32 nearest_loop_test() {
    // With a list of A, own, B, the step after A finds the cursor equal to the fighter's own
    // object, moves it on and stops at B. The end test comes first in each round, so an own object
    // at the tail leads to end_of_list and not to a read through 0.
    for (;;) {
      ppc::cmplw(r_, 0, r_.gpr[S.cursor], 0);
      if (r_.gpr[S.cursor] == 0) return end_of_list();
      r_.gpr[0] = word(cpu_, r_.gpr[S.own] + fighter::gobj);
      ppc::cmplw(r_, 0, r_.gpr[0], r_.gpr[S.cursor]);
      if (r_.gpr[0] != r_.gpr[S.cursor]) break;
      r_.gpr[S.cursor] = word(cpu_, r_.gpr[S.cursor] + walk::kGObjNext);
    }
    r_.gpr[S.candidate] = word(cpu_, r_.gpr[S.cursor] + walk::kGObjUserData);
    walk::load_candidate_point(cpu_, r_.gpr[S.candidate], kY, kX);
    return nearest_call(at::Stage_GetBlastZoneLeftOffset, S.after_left);
  }

  u32 nearest_next() {
    r_.gpr[S.cursor] = word(cpu_, r_.gpr[S.cursor] + walk::kGObjNext);
    return nearest_loop_test();
  }

  // A test ruled the candidate out: r0 = 1, compared, and on to the next.
  u32 nearest_skip() {
    walk::verdict(cpu_, 1);
    return nearest_next();
  }

  u32 nearest_side_test() {
    if constexpr (S.ally_test) {
      r_.gpr[3] = r_.gpr[S.own];
      r_.gpr[4] = r_.gpr[S.candidate];
      return nearest_call(at::ftCo_IsAlly, S.after_ally);
    } else {
      return exclusion_and_availability();
    }
  }

  u32 exclusion_and_availability() {
    if constexpr (S.exclusion_test)
      if (walk::excluded(cpu_, r_.gpr[S.candidate])) return nearest_next();
    // The helper is given the register's number, not its content. Both calls that follow take
    // their argument from that register, and the class itself never loads it with the object.
    if (walk::unavailable_by_flags(cpu_, r_.gpr[S.candidate], S.gobj)) return nearest_skip();
    r_.gpr[3] = r_.gpr[S.gobj];
    return nearest_call(at::ftCo_800A0F00, S.after_excluder);
  }

  // An eligible candidate: the held target ends the walk while the hold
  // lasts; otherwise its distance decides.
  u32 nearest_keep() {
    if constexpr (S.target_hold) {
      // While bit 7 is set, only the record stored in word_48 is accepted, and it is returned
      // without measuring, leaving the bit and the count as they were. Every other candidate is
      // passed over before best is assigned. If the held fighter is no longer eligible, the list
      // therefore ends with best still 0, the bit is cleared and this call returns 0; the next
      // call can choose afresh.
      if (walk::byte_bit(cpu_, r_.gpr[S.block] + (fighter_cpu::target_held.offset - fighter_cpu::block), 7)) {
        r_.gpr[0] = word(cpu_, r_.gpr[S.block] + (fighter_cpu::word_48 - fighter_cpu::block));
        ppc::cmplw(r_, 0, r_.gpr[S.candidate], r_.gpr[0]);
        if (r_.gpr[S.candidate] != r_.gpr[0]) return nearest_next();
        r_.gpr[3] = r_.gpr[S.candidate];
        return nearest_leave();
      }
    }
    ppc::cmplw(r_, 0, r_.gpr[S.best], 0);
    // best doubles as the sign that nothing has been kept yet. It is set before the square root is
    // called, and the distance follows in the after_first_root block.
    if (r_.gpr[S.best] == 0) {
      r_.gpr[S.best] = r_.gpr[S.candidate];
      nearest_distance_square(r_.gpr[S.candidate]);
      return nearest_call(at::sqrtf__Ff, S.after_first_root);
    }
    if (S.reloads_later) r_.gpr[S.later] = word(cpu_, r_.gpr[S.cursor] + walk::kGObjUserData);
    nearest_distance_square(r_.gpr[S.later]);
    return nearest_call(at::sqrtf__Ff, S.after_later_root);
  }

  void nearest_distance_square(u32 candidate) {
    if constexpr (S.distance == Distance::from_point)
      walk::point_distance_square(cpu_, candidate, r_.gpr[S.point]);
    else
      walk::xy_distance_square(cpu_, r_.gpr[S.own], candidate);
  }

  // The choice made: with the target hold, the hold bit takes whether there
  // is one, and a new target is held for a random count.
  u32 end_of_list() {
    if constexpr (S.target_hold) {
      ppc::cmplw(r_, 0, r_.gpr[S.best], 0);
      const u32 chosen = r_.gpr[S.best] != 0 ? 1 : 0;
      r_.gpr[3] = chosen;
      const u32 flags = r_.gpr[S.block] + (fighter_cpu::target_held.offset - fighter_cpu::block);
      // Only bit 7 changes: 0x05 becomes 0x85 when a target was chosen, and 0x85 becomes 0x05 when
      // none was. The other seven bits belong to other flags and must survive.
      r_.gpr[0] = (rt::read8(cpu_, flags) & ~0x80u) | ((r_.gpr[3] & 1) << 7);
      rt::write8(cpu_, flags, u8(r_.gpr[0]));
      // Without a choice no random number is drawn, and word_30 and word_48 keep their old
      // contents.
      if (chosen) return nearest_call(at::TUL_Randf, S.after_random);
    }
    r_.gpr[3] = r_.gpr[S.best];
    return nearest_leave();
  }

  // The hold count: trunc(C2 * (C1 * (C1 * random))) through the frame's
  // conversion doubleword.
  u32 store_hold_count() {
    constexpr u32 kConversionSlot = 40;
    walk::load_single(cpu_, 2, sda2_address(cpu_, at::lbl_804D8868));
    walk::load_single(cpu_, 3, sda2_address(cpu_, at::lbl_804D8914));
    // Each product is rounded to single precision, so folding the constants together or reordering
    // the factors could change the truncated count.
    walk::set_single(cpu_, 0, ppc::fmuls(r_.fpr[2].ps0, r_.fpr[1].ps0));
    walk::set_single(cpu_, 0, ppc::fmuls(r_.fpr[2].ps0, r_.fpr[0].ps0));
    walk::set_single(cpu_, 0, ppc::fmuls(r_.fpr[3].ps0, r_.fpr[0].ps0));
    r_.fpr[0].ps0 = ppc::fctiwz(r_.fpr[0].ps0);
    store_f64(cpu_, r_.gpr[1] + kConversionSlot, r_.fpr[0].ps0);
    // fctiwz leaves its integer in the low half of the doubleword, which in big-endian memory is
    // the word at offset 4, here sp + 44. A product of 7.9 gives 7.
    r_.gpr[0] = word(cpu_, r_.gpr[1] + kConversionSlot + 4);
    set_word(cpu_, r_.gpr[S.block] + (fighter_cpu::word_30 - fighter_cpu::block), r_.gpr[0]);
    // Completes the hold whose bit end_of_list has already set: nearest_keep compares candidates
    // with this word on the next walk.
    set_word(cpu_, r_.gpr[S.block] + (fighter_cpu::word_48 - fighter_cpu::block), r_.gpr[S.best]);
    r_.gpr[3] = r_.gpr[S.best];
    return nearest_leave();
  }

  u32 nearest_leave() {
    walk::leave_walk_frame(cpu_, S.frame, entry_lr_);
    return kDone;
  }

  Cpu& cpu_;
  rt::Regs& r_;
  u32 entry_lr_;
  bool best_set_ = false;
};

}  // namespace

void ftCo_800A4A40(Cpu& cpu) { NearestWalk<kNearestOtherFighter>(cpu).nearest_run(); }
void ftCo_800A4BEC(Cpu& cpu) { NearestWalk<kNearestOpponent>(cpu).nearest_run(); }
void ftCo_800A4E8C(Cpu& cpu) { NearestWalk<kNearestOpponentToPoint>(cpu).nearest_run(); }
void ftCo_800A50D4(Cpu& cpu) { NearestWalk<kNearestAvailableOpponent>(cpu).nearest_run(); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
