// The CPU player's choice of an item: the item to pick up (by kind score,
// then distance; any kind or one named kind, or the thrown kinds 8, 9 and
// 18), and the nearest item of the fixed kind set. All three walk the item
// list, keep items inside the blast zones by the fighter's margins, and
// measure distance with the guest's inline square root; they run block by
// block, one layout describing each function's registers, frame and blocks.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/gobj.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/margin_box_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "ppc/fp_estimate.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

// Data of the game: the square root's threshold and Newton constants.
constexpr u32 kRootAbove = 0x804D87D8;  // f32
constexpr u32 kHalf = 0x804D8830;       // f64
constexpr u32 kThree = 0x804D88C0;      // f64
constexpr u32 kScoreTableHigh = 0x803C0000;
// As the wanted kind, 35 admits each kind in kind_admitted. The score step still drops kinds of 35
// and above, because the score table is only read for kinds below kScoredKinds.
constexpr i32 kAnyKind = 35;
constexpr i32 kScoredKinds = 35;
// Byte offset of a list head in an array of words: 0x24 is 4 * 9, the same index as kItemList in
// island_hazard.cpp.
constexpr u32 kItemListHead = 0x24;

enum class Kinds : u8 { wanted_or_any, thrown, fixed_set };

// Registers, frame and blocks of one of the three functions.
struct ScanLayout {
  const char* name;
  u32 self;
  Kinds kinds;
  // When false, the grabbable call, the score table and the minimum score are all skipped, and
  // after_grabbable and table stay 0.
  bool grabbable_and_scored;
  u32 frame;
  // GPRs first_gpr to r31 are saved from gpr_slot and f26 to f31 from f26_slot. In kPickUp, seven
  // GPRs fill 44 to 71 and six doubles fill 72 to 119, exactly up to the frame size of 120.
  u32 first_gpr, gpr_slot, f26_slot;
  u32 root_first, root_later;  // the f32 slot of the root
  // A 0 in table, wanted or item-independent fields means the function has no such register, so
  // set-up skips it. The head register is only needed until the first object is loaded.
  u32 fighter, block, table, wanted, gobj, item, choice, head;  // register numbers
  // Guest addresses used as labels by run(); they must differ within a layout, since the first
  // match decides the block.
  u32 object, after_grabbable, next, loop_test, result, epilogue;  // blocks
  MarginReturns margin;
};

constexpr ScanLayout kPickUp{"ftCo_800A5F4C", at::ftCo_800A5F4C, Kinds::wanted_or_any, true, 120, 25, 44, 72, 32, 28,
                             26, 28, 25, 27, 29, 31, 30, 4,
                             0x800A5FB0, 0x800A5FBC, 0x800A619C, 0x800A61A0, 0x800A61A8, 0x800A61AC,
                             {0x800A5FE4, 0x800A5FF8, 0x800A600C, 0x800A6020}};
constexpr ScanLayout kThrown{"ftCo_800A61D8", at::ftCo_800A61D8, Kinds::thrown, true, 112, 26, 40, 64, 28, 24,
                             27, 28, 26, 0, 29, 31, 30, 4,
                             0x800A6238, 0x800A6244, 0x800A6450, 0x800A6454, 0x800A645C, 0x800A6460,
                             {0x800A6298, 0x800A62AC, 0x800A62C0, 0x800A62D4}};
constexpr ScanLayout kFixedSet{"ftCo_800A648C", at::ftCo_800A648C, Kinds::fixed_set, false, 112, 27, 44, 64, 28, 24,
                               27, 31, 0, 0, 28, 30, 29, 3,
                               0x800A64E4, 0, 0x800A66C4, 0x800A66C8, 0x800A66D0, 0x800A66D4,
                               {0x800A6548, 0x800A655C, 0x800A6570, 0x800A6584}};

// Holds one scan, with its working values in the guest registers that the layout names. Only the
// layout, the entry link register and distance_set live outside guest state, so a change to a
// register's use must be checked against all three layouts.
class ItemScan {
 public:
  ItemScan(Cpu& cpu, const ScanLayout& l) : cpu(cpu), r(cpu.regs), l(l), entry_lr(cpu.regs.lr) {}

  // Each pass runs one block and sets pc to the next; the epilogue is the way out. The ppc
  // compares only set condition field 0, while the C++ branches test the values again, so both
  // must stay in step.
  void run() {
    u32 pc = l.self;
    for (;;) {
      if (pc == l.self) {
        pc = prologue();
      } else if (pc == l.loop_test) {
        ppc::cmplw(r, 0, r.gpr[l.gobj], 0);
        pc = r.gpr[l.gobj] == 0 ? l.result : l.object;
      } else if (pc == l.object) {
        pc = object();
      } else if (l.grabbable_and_scored && pc == l.after_grabbable) {
        ppc::cmpw(r, 0, r.gpr[3], 0);
        if (r.gpr[3] != 0) candidate();
        pc = l.next;
      } else if (pc == l.next) {
        r.gpr[l.gobj] = word(cpu, r.gpr[l.gobj] + tul_gobj::p_next);
        pc = l.loop_test;
      } else if (pc == l.result) {
        // The choice is 0 when no item was kept, so the caller then gets 0.
        r.gpr[3] = r.gpr[l.choice];
        pc = l.epilogue;
      } else if (pc == l.epilogue) {
        return leave();
      } else {
        no_block(l.name, pc);
      }
    }
  }

 private:
  u32 item() const { return r.gpr[l.item]; }
  u32 self_record() const { return r.gpr[l.fighter]; }
  i32 kind_of(u32 item) { return i32(word(cpu, item + item::kind)); }

  u32 prologue() {
    // The link register goes into the caller's frame at offset 4 before r1 moves; leave() finds it
    // at frame + 4.
    r.gpr[0] = r.lr;
    save_gpr(cpu, 0, 4);
    open_frame(cpu, l.frame);
    for (u32 n = 31; n >= 26; --n) save_fpr(cpu, n, l.f26_slot + 8 * (n - 26));
    save_gprs(cpu, l.first_gpr, l.gpr_slot);
    const u32 fighter = r.gpr[3];
    r.gpr[l.fighter] = fighter;
    ppc::cmpw(r, 0, fighter, 0);
    if (l.wanted != 0) r.gpr[l.wanted] = r.gpr[4];
    if (l.kinds != Kinds::fixed_set) r.gpr[l.block] = fighter + fighter_cpu::block;
    // A null fighter goes straight to the epilogue. The result block would copy the choice
    // register, which set_up has not cleared yet.
    if (fighter == 0) {
      r.gpr[3] = 0;
      return l.epilogue;
    }
    set_up();
    return l.loop_test;
  }

  void set_up() {
    // Where r3 is used to build the table address, the head sits in r4; only the fixed set keeps
    // it in r3, and that layout has no table.
    r.gpr[l.head] = word(cpu, sda_address(cpu, at::TUL_GObjPLinkHead));
    if (l.table != 0) r.gpr[3] = kScoreTableHigh;
    if (l.kinds == Kinds::fixed_set) r.gpr[l.block] = self_record() + fighter_cpu::block;
    set_fpr(r, 29, sda2_f32(cpu, kRootAbove));
    if (l.table != 0) r.gpr[l.table] = r.gpr[3] + (at::ftCo_803C5A68 - kScoreTableHigh);
    if (l.kinds == Kinds::fixed_set) r.gpr[l.choice] = 0;
    r.gpr[l.gobj] = word(cpu, r.gpr[l.head] + kItemListHead);
    r.fpr[30].ps0 = sda2_f64(cpu, kHalf);
    if (l.kinds != Kinds::fixed_set) r.gpr[l.choice] = 0;
    r.fpr[31].ps0 = sda2_f64(cpu, kThree);
  }

  u32 object() {
    const u32 data = word(cpu, r.gpr[l.gobj] + tul_gobj::user_data);
    if (l.grabbable_and_scored) {
      r.gpr[l.item] = data;
      r.gpr[3] = r.gpr[l.gobj];
      // The object is passed in r3 and the answer comes back there, where the after_grabbable
      // block tests it.
      rt::call_guest(cpu, at::Item_IsGrabbable, l.after_grabbable);
      return l.after_grabbable;
    }
    r.gpr[3] = data;
    // kind_admitted expects the fixed set's kind in r0 already, unlike the other two cases, which
    // load it themselves.
    r.gpr[0] = u32(kind_of(data));
    r.gpr[l.item] = data;
    candidate();
    return l.next;
  }

  bool kind_admitted() {
    switch (l.kinds) {
      case Kinds::wanted_or_any: {
        const u32 wanted = r.gpr[l.wanted];
        ppc::cmpw(r, 0, wanted, u32(kAnyKind));
        if (i32(wanted) == kAnyKind) return true;
        r.gpr[0] = u32(kind_of(item()));
        ppc::cmpw(r, 0, r.gpr[0], wanted);
        return r.gpr[0] == wanted;
      }
      case Kinds::thrown: {
        r.gpr[0] = u32(kind_of(item()));
        bool admitted = false;
        for (const i32 k : {8, 9, 18}) {
          ppc::cmpw(r, 0, r.gpr[0], u32(k));
          if (i32(r.gpr[0]) == k) {
            admitted = true;
            break;
          }
        }
        r.gpr[0] = admitted ? 1 : 0;
        ppc::cmpw(r, 0, r.gpr[0], 0);
        return admitted;
      }
      case Kinds::fixed_set:
        break;
    }
    // 43 to 46, 211, 212 and 213, 217; r0 holds the kind.
    bool admitted = false;
    ppc::cmpw(r, 0, r.gpr[0], 43);
    if (i32(r.gpr[0]) >= 43) {
      ppc::cmpw(r, 0, r.gpr[0], 47);
      admitted = i32(r.gpr[0]) < 47;
    }
    if (!admitted) {
      r.gpr[3] = u32(kind_of(item()));
      ppc::cmpw(r, 0, r.gpr[3], 211);
      admitted = r.gpr[3] == 211;
      if (!admitted) {
        // One unsigned compare covers 212 and 213: 213 gives 1 and passes, while 210 wraps to
        // 0xFFFFFFFE and fails.
        r.gpr[0] = r.gpr[3] - 212;
        ppc::cmplw(r, 0, r.gpr[0], 1);
        admitted = r.gpr[0] <= 1;
      }
      if (!admitted) {
        ppc::cmpw(r, 0, r.gpr[3], 217);
        admitted = r.gpr[3] == 217;
      }
    }
    r.gpr[0] = admitted ? 1 : 0;
    ppc::cmpw(r, 0, r.gpr[0], 0);
    return admitted;
  }

  // The kind's score at the table (r3 the slot, the score in `into`).
  u32 score_of(i32 kind, u32 index_reg, u32 into) {
    r.gpr[index_reg] = u32(kind) << 2;
    // Only the candidate's own lookup indexes through r3, which leaves r0 free for the minimum
    // score that candidate() compares with. The lookup for the current choice uses r0 as index and
    // result, so r4 keeps the candidate's score.
    if (index_reg == 3) r.gpr[0] = word(cpu, self_record() + fighter_cpu::word_2c);
    r.gpr[3] = r.gpr[l.table] + r.gpr[index_reg];
    r.gpr[into] = word(cpu, r.gpr[3]);
    return r.gpr[into];
  }

  void candidate() {
    if (!kind_admitted()) return;
    set_fpr(r, 26, f32_at(cpu, item() + item::pos + 4));
    set_fpr(r, 27, f32_at(cpu, item() + item::pos));
    if (outside_margin_box(cpu, self_record(), r.fpr[27].ps0, r.fpr[26].ps0, l.margin)) return;
    if (l.grabbable_and_scored) {
      r.gpr[0] = u32(kind_of(item()));
      ppc::cmpw(r, 0, r.gpr[0], u32(kScoredKinds));
      // This bound must come before score_of, which indexes the table without a check.
      if (i32(r.gpr[0]) >= kScoredKinds) return;
      const i32 score = i32(score_of(i32(r.gpr[0]), 3, 4));
      ppc::cmpw(r, 0, r.gpr[4], r.gpr[0]);
      // A score equal to the minimum is still accepted.
      if (score < i32(r.gpr[0])) return;
    }
    ppc::cmplw(r, 0, r.gpr[l.choice], 0);
    // The first item that passes the filters is taken without comparison, and its distance becomes
    // the one to beat in f28.
    if (r.gpr[l.choice] == 0) {
      r.gpr[l.choice] = item();
      distance(l.root_first);
      r.fpr[28].ps0 = r.fpr[2].ps0;
      distance_set = true;
      return;
    }
    if (l.grabbable_and_scored) {
      const i32 chosen = i32(score_of(kind_of(r.gpr[l.choice]), 0, 0));
      ppc::cmpw(r, 0, r.gpr[4], r.gpr[0]);
      // A lower score loses here, but a higher one does not win by itself: a candidate scoring 5
      // at distance 50 does not replace a choice scoring 3 at distance 40.
      if (i32(r.gpr[4]) < chosen) return;
    }
    distance(l.root_later);
    if (!distance_set) rt::check_unset_register(cpu);
    // The comparison is strict, so of two equally distant items the one earlier in the list stays.
    if (fcmp_greater(r, r.fpr[28].ps0, r.fpr[2].ps0)) {
      r.fpr[28].ps0 = r.fpr[2].ps0;
      r.gpr[l.choice] = item();
      distance_set = true;
    }
  }

  // The item's distance from the fighter into f2: its square, whose root is
  // taken above the threshold in f29.
  void distance(u32 slot) {
    const u32 f = self_record();
    set_fpr(r, 1, f32_at(cpu, f + fighter::cur_pos + 4));
    set_fpr(r, 0, f32_at(cpu, item() + item::pos + 4));
    set_fpr(r, 2, f32_at(cpu, f + fighter::cur_pos));
    set_fpr(r, 1, ppc::fsubs(r.fpr[1].ps0, r.fpr[0].ps0));
    set_fpr(r, 0, f32_at(cpu, item() + item::pos));
    set_fpr(r, 2, ppc::fsubs(r.fpr[2].ps0, r.fpr[0].ps0));
    set_fpr(r, 0, ppc::fmuls(r.fpr[1].ps0, r.fpr[1].ps0));
    set_fpr(r, 2, ppc::fmadds(r.fpr[2].ps0, r.fpr[2].ps0, r.fpr[0].ps0));
    if (!fcmp_greater(r, r.fpr[2].ps0, r.fpr[29].ps0)) return;
    f64& f0 = r.fpr[0].ps0;
    f64& f1 = r.fpr[1].ps0;
    const f64 x = r.fpr[2].ps0;
    f1 = ppc::frsqrte_estimate(x);
    for (u32 step = 0; step < 3; ++step) {
      f0 = ppc::fmul(f1, f1);
      f1 = ppc::fmul(r.fpr[30].ps0, f1);
      // Newton step for 1/sqrt(x): y becomes half * y * (three - x * y * y). With x = 4 and y =
      // 0.5 this gives 0.25 * (3 - 1) = 0.5, already settled, and x * y below yields the root 2.
      // The last step leaves its result in f0 instead of f1.
      f0 = ppc::fnmsub(x, f0, r.fpr[31].ps0);
      (step < 2 ? f1 : f0) = ppc::fmul(f1, f0);
    }
    set_fpr(r, 0, ppc::frsp(ppc::fmul(x, f0)));
    // The root passes through the frame as a single; the first item and later ones use different
    // slots.
    store_f32(cpu, r.gpr[1] + slot, r.fpr[0].ps0);
    set_fpr(r, 2, f32_at(cpu, r.gpr[1] + slot));
  }

  void leave() {
    restore_gprs(cpu, l.first_gpr, l.gpr_slot);
    restore_gpr(cpu, 0, l.frame + 4);
    for (u32 n = 31; n >= 26; --n) restore_fpr(cpu, n, l.f26_slot + 8 * (n - 26));
    // The restores above address their slots from the lowered r1, so it may only be raised after
    // them.
    r.gpr[1] += l.frame;
    r.lr = r.gpr[0];
    leave_block_port(cpu, entry_lr);
  }

  Cpu& cpu;
  rt::Regs& r;
  const ScanLayout& l;
  const u32 entry_lr;
  // Tells whether f28 was written in this scan, since set_up gives it no starting value. It is set
  // wherever the choice is set.
  bool distance_set = false;
};

}  // namespace

// A fresh ItemScan for each call makes distance_set start false and captures the link register
// before the prologue runs.
void ftCo_800A5F4C(Cpu& cpu) { ItemScan(cpu, kPickUp).run(); }
void ftCo_800A61D8(Cpu& cpu) { ItemScan(cpu, kThrown).run(); }
void ftCo_800A648C(Cpu& cpu) { ItemScan(cpu, kFixedSet).run(); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
