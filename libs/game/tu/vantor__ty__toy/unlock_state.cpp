// Giving trophies: copies of one trophy with the unlocks that a first copy,
// the 250th trophy or a complete category sets off, trophies of a category
// in order or at random, and every trophy at once for the developer. Each
// runs block by block, a block after each of its guest calls.
#include "game/tu/vantor__ty__toy/ports.h"
#include "game/tu/vantor__ty__toy/state_blocks.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

// Gives trophies and sets off what follows, in four bodies written as state machines over guest
// block addresses: a loop switches on pc, runs one block on the guest registers and names the
// next. Toy_SetUnlockState is the centre: it updates one trophy's state halfword and the owned
// count, then runs _Toy_80304D30 to open categories. _Toy_803053C4 picks trophies of a category
// and calls it for each gift, while Toy_80311680 writes the saved store directly and sets off none
// of those unlocks. Apart from that last body, the store is chosen afresh at each step that uses
// it.
constexpr u32 kBaseHigh = 0x804A0000;
constexpr u8 kUnlockMark = 2;
// Categories run from 0 to 8, so there are kLastCategory + 1 = 9 counters. Category 8, like 1,
// stays out of the number of owned trophies that _Toy_80304D30 subtracts.
constexpr u32 kLastCategory = 8;
// The kind passed to Toy_803060BC. Its kind 6 reads a byte of the trophy's table entry and returns
// it in f1 as a float, which is why the callers turn f1 back into an integer before they compare
// it.
constexpr u32 kCategoryField = 6;

// A category unlock through Toy_80305918 (category, lock = 0, working flags
// = 0), preceded by the mark at Toy_804A284C +0.
void unlock_category(Cpu& cpu, u32 base, u32 category, u32 next) {
  // The mark is in memory before the call, so Toy_80305918 runs with it already set; r3 to r5 are
  // its three arguments. The call returns to block next, and the caller must set pc to the same
  // block itself.
  rt::Regs& r = cpu.regs;
  r.gpr[0] = kUnlockMark;
  rt::write8(cpu, base + kInitMark, kUnlockMark);
  r.gpr[3] = category;
  r.gpr[4] = 0;
  r.gpr[5] = 0;
  rt::call_guest(cpu, at::Toy_80305918, next);
}

// Bit n of the category flags at r3 into r4 (1 set, 0 clear), r0 = the
// masked bits, cr0 from them.
void test_category_bit(rt::Regs& r, Cpu& cpu, u32 n) {
  // r3 comes in as an address and goes out as the flags halfword, so a second test needs the
  // address fetched again. Flags of 0xF4 with n = 4 leave r0 = 0x10 and r4 = 1; with n = 3 both
  // end as 0.
  r.gpr[4] = 1;
  r.gpr[3] = rt::read16(cpu, r.gpr[3]);
  r.gpr[0] = ppc::record(r, ppc::slw(1, n) & r.gpr[3]);
  if (r.gpr[0] == 0) r.gpr[4] = 0;
}

// _Toy_80304D30: its frame, blocks and store choices.
namespace completion {
constexpr u32 self = at::_Toy_80304D30;
constexpr u32 kFrame = 96;
// Nine counters of 4 bytes fill 20 to 55, which puts counter 6 at 20 + 4 * 6 = 44. The conversion
// slot follows at 56 and ends where the saved registers begin, at 64.
constexpr u32 kCounters = 20, kCounter6 = 44, kConversion = 56;
constexpr u32 kFlags3Slot = 8, kFlags2Slot = 10, kFlags1Slot = 12;
// Guest addresses of the blocks. They serve both as switch labels and as the return addresses
// handed to call_guest, so the label given to a call must be the block that goes on after it.
constexpr u32 after_all_owned = 0x80304D4C, all_owned = 0x80304D54, clear_counters = 0x80304D5C,
              start_count = 0x80304D68, ask_flags = 0x80304DBC, working_flags = 0x80304DD8, owned_test = 0x80304DE4,
              ask_category = 0x80304DF0, after_category = 0x80304DFC, not_category_1 = 0x80304E20,
              count_other = 0x80304E28, next_id = 0x80304E2C, start_completion = 0x80304E3C,
              completion_head = 0x80304E44, counter_test = 0x80304E4C, ask_total = 0x80304E58,
              after_total = 0x80304E60, below_start = 0x80304E6C, below_skip_low = 0x80304E74,
              below_skip_3 = 0x80304E7C, below_ask = 0x80304E84, below_working = 0x80304EA0,
              below_test = 0x80304EBC, below_unlock = 0x80304EE0, below_next = 0x80304EF8,
              below_head = 0x80304EFC, above_start = 0x80304F04, above_step = 0x80304F0C, above_ask = 0x80304F10,
              after_above_total = 0x80304F18, above_low = 0x80304F20, above_high = 0x80304F28,
              above_ask_flags = 0x80304F30, above_working = 0x80304F4C, above_test = 0x80304F68,
              above_unlock = 0x80304F8C, after_above_unlock = 0x80304FA4, completion_next = 0x80304FA8,
              sum_start = 0x80304FB4, sum_test_8 = 0x80304FBC, sum_test_1 = 0x80304FC4, sum_ask = 0x80304FCC,
              sum_working = 0x80304FE8, sum_test = 0x80305004, sum_add_total = 0x80305028,
              after_sum_total = 0x80305030, sum_next = 0x80305034, result = 0x80305040, epilogue = 0x80305044;
// The third value is the register that holds the loop's id, r30 here, and the last is the block an
// excluded id goes to. That is why next_id has to step the id and its offset without help from the
// blocks between.
constexpr ExclusionTest kExclusion{0x80304D7C, 26, 30, 0x80304D90, 0x80304D98, 0x80304DA0,
                                   0x80304DA4, 0x80304DB0, 0x80304DB4, next_id};
// In order: the block after the first mode question, the working copy's block, the block after the
// getter, the block where both sides join, and the getter. Whichever side is taken, the join
// expects the store's address in r3.
constexpr StoreChoice kFlags{0x80304DC0, working_flags, 0x80304DE0, owned_test, at::gmMainLib_GetTrophyFlags};
constexpr StoreChoice kBelowFlags{0x80304E88, below_working, 0x80304EB8, below_test,
                                  at::gmMainLib_GetTrophyCategoryFlags};
constexpr StoreChoice kAboveFlags{0x80304F34, above_working, 0x80304F64, above_test,
                                  at::gmMainLib_GetTrophyCategoryFlags};
constexpr StoreChoice kSumFlags{0x80304FD0, sum_working, 0x80305000, sum_test, at::gmMainLib_GetTrophyCategoryFlags};
}  // namespace completion

}  // namespace

// Unlocks the categories below (and the next one above) the highest complete
// one of 6 to 3, and returns how many trophies of the unlocked categories
// are still missing; 0 at once when every trophy of 0 to 7 is owned.
void _Toy_80304D30(Cpu& cpu) {
  namespace b = completion;
  rt::Regs& r = cpu.regs;
  // Guest calls overwrite lr, so the return address is noted before the first block runs and
  // handed to leave_block_port at the end.
  const u32 entry_lr = r.lr;
  // r29 still holds the caller's value until a trophy is counted. When no allowed trophy is owned,
  // the sum loop reads that leftover, and this flag sends the read through the unset-register
  // check.
  bool r29_set = false;
  // The category of the last trophy counted, which the sum loop reads.
  const auto last_category = [&]() {
    if (!r29_set) rt::check_unset_register(cpu);
    return r.gpr[29];
  };
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      case b::self:
        r.gpr[0] = r.lr;
        r.gpr[3] = kBaseHigh;
        // lr goes to offset 4 before the frame opens, so it lands in the caller's frame. Offsets
        // after open_frame count from the lowered r1: r24 to r31 take 32 bytes from 64 up to the
        // frame's end at 96.
        save_gpr(cpu, 0, 4);
        open_frame(cpu, b::kFrame);
        save_gprs(cpu, 24, 64);
        r.gpr[31] = r.gpr[3] + 0x26B8;
        rt::call_guest(cpu, at::un_80304470, b::after_all_owned);
        pc = b::after_all_owned;
        break;
      case b::after_all_owned:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? b::all_owned : b::clear_counters;
        break;
      case b::all_owned:
        r.gpr[3] = 0;
        pc = b::epilogue;
        break;
      case b::clear_counters:
        // after_category adds to the counters in place, so they must start from zero and not from
        // stack leftovers. The length is 4 * 9 = 36 bytes.
        r.gpr[3] = r.gpr[1] + b::kCounters;
        r.gpr[4] = 4 * (kLastCategory + 1);
        rt::call_guest(cpu, at::memzero, b::start_count);
        pc = b::start_count;
        break;
      case b::start_count:
        // r30 is the id and r25 its byte offset into the state halfwords, so id 3 goes with offset
        // 6. r24 keeps the working copy's halfwords, r27 the counters, and r28 gathers the owned
        // trophies outside categories 1 and 8.
        r.gpr[24] = r.gpr[31] + kStates;
        r.gpr[27] = r.gpr[1] + b::kCounters;
        r.gpr[28] = 0;
        r.gpr[30] = 0;
        r.gpr[25] = 0;
        pc = b::kExclusion.e;
        break;
      case b::ask_flags:
        pc = ask_one_player_mode(cpu, b::kFlags);
        break;
      case b::working_flags:
        r.gpr[3] = r.gpr[24];
        pc = b::owned_test;
        break;
      case b::owned_test:
        r.gpr[0] = copies_at(cpu, r.gpr[25] + r.gpr[3]);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] == 0 ? b::next_id : b::ask_category;
        break;
      case b::ask_category:
        r.gpr[3] = r.gpr[30];
        r.gpr[4] = kCategoryField;
        rt::call_guest(cpu, at::Toy_803060BC, b::after_category);
        pc = b::after_category;
        break;
      case b::after_category: {
        // f1 is the field query's result: set on the one path into this
        // block, so no unset-register check (strict mode would stop every
        // count of an owned trophy).
        r.gpr[29] = category_from_f1(cpu, b::kConversion);
        r29_set = true;
        // The counter is raised before the tests for 8 and 1, so those categories are still
        // counted on their own although they add nothing to r28. An owned trophy of category 5
        // raises the word at r27 + 20 and then r28.
        r.gpr[4] = r.gpr[29] << 2;
        r.gpr[3] = rt::read32(cpu, r.gpr[27] + r.gpr[4]);
        ppc::cmpw(r, 0, r.gpr[29], kLastCategory);
        r.gpr[0] = r.gpr[3] + 1;
        rt::write32(cpu, r.gpr[27] + r.gpr[4], r.gpr[0]);
        pc = r.gpr[29] == kLastCategory ? b::next_id : b::not_category_1;
        break;
      }
      case b::not_category_1:
        ppc::cmpw(r, 0, last_category(), 1);
        pc = r.gpr[29] == 1 ? b::next_id : b::count_other;
        break;
      case b::count_other:
        r.gpr[28] += 1;
        pc = b::next_id;
        break;
      case b::next_id:
        // Excluded, unowned and counted ids all meet here, which keeps the offset in r25 at twice
        // the id.
        r.gpr[30] += 1;
        ppc::cmpw(r, 0, r.gpr[30], toy::trophy_count);
        r.gpr[25] += 2;
        pc = i32(r.gpr[30]) < i32(toy::trophy_count) ? b::kExclusion.e : b::start_completion;
        break;
      case b::start_completion:
        // Walks the categories down from 6 with r24 on the matching counter, 44 for category 6, 40
        // for 5. The first complete category is the only one acted on, because its path leads on
        // to the sum and not back to this loop.
        r.gpr[30] = 6;
        r.gpr[24] = r.gpr[1] + b::kCounter6;
        pc = b::completion_head;
        break;
      case b::completion_head:
        ppc::cmplw(r, 0, r.gpr[30], 2);
        pc = r.gpr[30] > 2 ? b::counter_test : b::completion_next;
        break;
      case b::counter_test:
        r.gpr[0] = rt::read32(cpu, r.gpr[24]);
        // A count of 0 is turned away before the total is asked. Otherwise a category without
        // trophies would pass as complete with 0 of 0.
        ppc::cmpw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] == 0 ? b::completion_next : b::ask_total;
        break;
      case b::ask_total:
        r.gpr[3] = r.gpr[30];
        rt::call_guest(cpu, at::Toy_80304B94, b::after_total);
        pc = b::after_total;
        break;
      case b::after_total:
        // The counter is loaded again because r0 is not kept across a guest call. With 12 owned of
        // 12 the category is complete; with 11 the walk goes on to the next lower one.
        r.gpr[0] = rt::read32(cpu, r.gpr[24]);
        ppc::cmpw(r, 0, r.gpr[0], r.gpr[3]);
        pc = r.gpr[0] != r.gpr[3] ? b::completion_next : b::below_start;
        break;
      // Category r30 is complete: the locked ones of 2, 4 and 5 below it.
      case b::below_start:
        // r24 turns from counter pointer into category number. That works because no path from
        // here returns to completion_next, which would step it as a pointer. With r30 = 5 the loop
        // tries 0 to 4 and lets 2 and 4 through to the flag test.
        r.gpr[24] = 0;
        pc = b::below_head;
        break;
      case b::below_skip_low:
        ppc::cmplw(r, 0, r.gpr[24], 1);
        pc = r.gpr[24] > 1 ? b::below_skip_3 : b::below_next;
        break;
      case b::below_skip_3:
        ppc::cmpw(r, 0, r.gpr[24], 3);
        pc = r.gpr[24] == 3 ? b::below_next : b::below_ask;
        break;
      case b::below_ask:
        pc = ask_one_player_mode(cpu, b::kBelowFlags);
        break;
      case b::below_working:
        working_category_flags(cpu, r.gpr[31], b::kFlags1Slot);
        pc = b::below_test;
        break;
      case b::below_test:
        test_category_bit(r, cpu, r.gpr[24]);
        ppc::cmpw(r, 0, r.gpr[4], 0);
        // A set bit skips the unlock, so a category that is already open gets neither the mark nor
        // the call again.
        pc = r.gpr[4] != 0 ? b::below_next : b::below_unlock;
        break;
      case b::below_unlock:
        unlock_category(cpu, r.gpr[31], u32(i32(i8(u8(r.gpr[24])))), b::below_next);
        pc = b::below_next;
        break;
      case b::below_next:
        r.gpr[24] += 1;
        pc = b::below_head;
        break;
      case b::below_head:
        ppc::cmpw(r, 0, r.gpr[24], r.gpr[30]);
        pc = i32(r.gpr[24]) < i32(r.gpr[30]) ? b::below_skip_low : b::above_start;
        break;
      // Then the next category above it with trophies, when that is 4 to 6.
      case b::above_start:
        // Looks upward from r30 + 1 and passes over categories whose total is 0. With 4 complete
        // and no trophies in 5, the search settles on 6 if that has some. With 6 complete it
        // starts at 7, which above_high turns away.
        r.gpr[24] = r.gpr[30] + 1;
        pc = b::above_ask;
        break;
      case b::above_step:
        r.gpr[24] += 1;
        pc = b::above_ask;
        break;
      case b::above_ask:
        r.gpr[3] = r.gpr[24];
        rt::call_guest(cpu, at::Toy_80304B94, b::after_above_total);
        pc = b::after_above_total;
        break;
      case b::after_above_total:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::above_step : b::above_low;
        break;
      case b::above_low:
        ppc::cmpw(r, 0, r.gpr[24], 4);
        pc = i32(r.gpr[24]) < 4 ? b::sum_start : b::above_high;
        break;
      case b::above_high:
        // Category 7 is not opened from here; Toy_SetUnlockState opens it by the number of
        // trophies owned.
        ppc::cmpw(r, 0, r.gpr[24], 6);
        pc = i32(r.gpr[24]) > 6 ? b::sum_start : b::above_ask_flags;
        break;
      case b::above_ask_flags:
        pc = ask_one_player_mode(cpu, b::kAboveFlags);
        break;
      case b::above_working:
        working_category_flags(cpu, r.gpr[31], b::kFlags2Slot);
        pc = b::above_test;
        break;
      case b::above_test:
        test_category_bit(r, cpu, r.gpr[24]);
        ppc::cmpw(r, 0, r.gpr[4], 0);
        pc = r.gpr[4] != 0 ? b::sum_start : b::above_unlock;
        break;
      case b::above_unlock:
        unlock_category(cpu, r.gpr[31], u32(i32(i8(u8(r.gpr[24])))), b::after_above_unlock);
        pc = b::after_above_unlock;
        break;
      case b::after_above_unlock:
        pc = b::sum_start;
        break;
      case b::completion_next:
        // Adding 0xFFFFFFFF takes one off; addc keeps the carry and record sets cr0 from the
        // result. The counter pointer steps back with it, and the walk ends when r30 reaches 0,
        // after categories 2 and 1 pass through without work.
        r.gpr[30] = ppc::record(r, ppc::addc(r, r.gpr[30], 0xFFFFFFFF));
        r.gpr[24] -= 4;
        pc = r.gpr[30] != 0 ? b::completion_head : b::sum_start;
        break;
      // The totals of the unlocked categories 0 to 7, less the owned ones
      // counted. The guest tests the last counted trophy's category here
      // where the loop's own category was meant; kept, since callers see
      // the guest's answer.
      case b::sum_start:
        // r24 becomes the category number 0 to 7, and r25, the id's offset until now, becomes the
        // running total. The flags are fetched anew for each category, after the unlocks above, so
        // what those changed in the flags is seen here.
        r.gpr[24] = 0;
        r.gpr[25] = 0;
        pc = b::sum_test_8;
        break;
      case b::sum_test_8:
        ppc::cmpw(r, 0, last_category(), kLastCategory);
        pc = r.gpr[29] == kLastCategory ? b::sum_next : b::sum_test_1;
        break;
      case b::sum_test_1:
        ppc::cmpw(r, 0, last_category(), 1);
        pc = r.gpr[29] == 1 ? b::sum_next : b::sum_ask;
        break;
      case b::sum_ask:
        pc = ask_one_player_mode(cpu, b::kSumFlags);
        break;
      case b::sum_working:
        working_category_flags(cpu, r.gpr[31], b::kFlags3Slot);
        pc = b::sum_test;
        break;
      case b::sum_test:
        test_category_bit(r, cpu, r.gpr[24]);
        ppc::cmpw(r, 0, r.gpr[4], 0);
        pc = r.gpr[4] == 0 ? b::sum_next : b::sum_add_total;
        break;
      case b::sum_add_total:
        r.gpr[3] = r.gpr[24];
        rt::call_guest(cpu, at::Toy_80304B94, b::after_sum_total);
        pc = b::after_sum_total;
        break;
      case b::after_sum_total:
        r.gpr[25] += r.gpr[3];
        pc = b::sum_next;
        break;
      case b::sum_next:
        r.gpr[24] += 1;
        ppc::cmpw(r, 0, r.gpr[24], 8);
        pc = i32(r.gpr[24]) < 8 ? b::sum_test_8 : b::result;
        break;
      case b::result:
        // r28 counts owned trophies whether or not their category is unlocked, except for 1 and 8.
        // A total of 200 with 150 such trophies owned returns 50.
        r.gpr[3] = r.gpr[25] - r.gpr[28];
        pc = b::epilogue;
        break;
      case b::epilogue:
        // The registers are reloaded while r1 still points at the frame, since their offset of 64
        // counts from there.
        restore_gprs(cpu, 24, 64);
        leave_frame(cpu, b::kFrame);
        leave_block_port(cpu, entry_lr);
        return;
      default:
        // Blocks without a case here belong to the shared shapes. Each helper compares pc with its
        // own addresses and, on a match, runs the block and moves pc on; a pc that none of them
        // knows ends in no_block.
        if (exclusion_block(cpu, b::kExclusion, pc) || store_choice_block(cpu, b::kFlags, pc) ||
            store_choice_block(cpu, b::kBelowFlags, pc) || store_choice_block(cpu, b::kAboveFlags, pc) ||
            store_choice_block(cpu, b::kSumFlags, pc))
          break;
        no_block("_Toy_80304D30", pc);
    }
  }
}

namespace {

// _Toy_803053C4: its frame, blocks and store choices.
namespace give {
constexpr u32 self = at::_Toy_803053C4;
constexpr u32 kFrame = 72;
constexpr u32 kConversion = 24;
// The range handed to TUL_Randi. One is added to its result, so 0 still gives one copy, and 253
// gives 254, just below the 255 at which Toy_SetUnlockState caps the count.
constexpr u32 kCopiesRange = 254;
constexpr u32 random_start = 0x803053E4, pass_start = 0x80305400, random_category = 0x80305448,
              random_compare = 0x80305454, coin = 0x8030546C, after_coin = 0x80305474, random_ask = 0x8030547C,
              random_working = 0x80305498, random_owned = 0x803054A4, random_copies = 0x803054B0,
              random_give = 0x803054B8, random_ask_again = 0x803054C8, random_working_again = 0x803054E4,
              random_flip = 0x803054F0, random_left = 0x80305504, random_next = 0x8030550C, pass_head = 0x8030551C,
              random_done = 0x80305524, order_start = 0x80305528, order_category = 0x80305588,
              order_compare = 0x80305594, order_copies = 0x803055AC, order_give = 0x803055B4,
              order_ask = 0x803055C4, order_working = 0x803055E0, order_flip = 0x803055EC,
              order_next = 0x80305604, epilogue = 0x80305614;
// The two modes keep the id in different registers, r27 here and r31 in id order, and the third
// value has to follow that.
constexpr ExclusionTest kRandomExclusion{0x80305408, 25, 27, 0x8030541C, 0x80305424, 0x8030542C,
                                         0x80305430, 0x8030543C, 0x80305440, random_next};
constexpr ExclusionTest kOrderExclusion{0x80305548, 25, 31, 0x8030555C, 0x80305564, 0x8030556C,
                                        0x80305570, 0x8030557C, 0x80305580, order_next};
// Random mode chooses the store twice for a gift: once to test ownership, and once after
// Toy_SetUnlockState, because the address in r3 does not outlive that call. Id order makes no
// ownership test and needs the second choice only.
constexpr StoreChoice kRandomFlags{0x80305480, random_working, 0x803054A0, random_owned,
                                   at::gmMainLib_GetTrophyFlags};
constexpr StoreChoice kRandomFlagsAgain{0x803054CC, random_working_again, 0x803054EC, random_flip,
                                        at::gmMainLib_GetTrophyFlags};
constexpr StoreChoice kOrderFlags{0x803055C8, order_working, 0x803055E8, order_flip, at::gmMainLib_GetTrophyFlags};
}  // namespace give

// After each gift the guest flips the trophy's first-unlock mark back: r3 =
// the state halfword of the trophy at r29 in the store at r3, r0 = it with
// the mark flipped, stored by the caller.
void flip_mark(Cpu& cpu) {
  // The XOR toggles bit 15 and leaves the copy count alone: 0x8005 becomes 0x0005, undoing the
  // mark that a first copy sets inside Toy_SetUnlockState. r29 must hold twice the trophy's id, as
  // it does in both modes.
  rt::Regs& r = cpu.regs;
  r.gpr[3] = r.gpr[29] + r.gpr[3];
  const u32 h = rt::read16(cpu, r.gpr[3]);
  r.gpr[0] = h ^ 0x8000;
}

}  // namespace

// Gives r4 trophies of category r3: with r5 = 0 every allowed trophy of the
// category in id order (r4 at most, all when r4 <= 0), else unowned ones at
// random, pass after pass over all ids.
void _Toy_803053C4(Cpu& cpu) {
  namespace b = give;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // A pass over all ids in random mode, and whether every trophy of the
  // category it looked at was owned already: then no later pass can give
  // one, and the guest would go round for ever; the port stops there.
  bool pass_done = false;
  u32 pass_matches = 0, pass_owned = 0;
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      case b::self:
        r.gpr[0] = r.lr;
        ppc::cmpw(r, 0, r.gpr[5], 0);
        save_gpr(cpu, 0, 4);
        open_frame(cpu, b::kFrame);
        // f31 is saved at 64 to 71 and r25 to r31 at 36 to 63, which together reach the end of the
        // 72-byte frame.
        save_fpr(cpu, 31, 64);
        save_gprs(cpu, 25, 36);
        // Both modes soon load an address into r4, so the number of gifts moves to r26, which also
        // survives the guest calls.
        r.gpr[26] = r.gpr[4];
        pc = r.gpr[5] == 0 ? b::order_start : b::random_start;
        break;
      case b::random_start:
        r.gpr[4] = kBaseHigh;
        // Prepares the wanted category once for the comparison in floating point. The word
        // 0x43300000 above the category with its sign bit flipped reads as the double 2^52 + 2^31
        // + category. Category 5 has the low word 0x80000005, and taking off 2^52 + 2^31 leaves
        // 5.0.
        r.fpr[31].ps0 = f64_at(cpu, at::int_to_float_bias);
        r.gpr[4] = toy::Toy_804A284C;
        r.gpr[28] = kWorkingStates;
        r.gpr[30] = r.gpr[3] ^ 0x80000000;
        r.gpr[31] = 0x43300000;
        pc = b::pass_head;
        break;
      case b::pass_head:
        ppc::cmpw(r, 0, r.gpr[26], 0);
        // Ends the search after a full pass in which each match got past the coin and was found
        // owned. With 3 matches, one dropped by the coin and two owned, the tallies are 3 and 2
        // and another pass follows, as it does after a gift. A category with no allowed trophy
        // gives 0 and 0 and stops after one pass.
        if (r.gpr[26] != 0 && pass_done && pass_owned == pass_matches) {
          pc = b::random_done;
        } else {
          pc = r.gpr[26] == 0 ? b::random_done : b::pass_start;
        }
        break;
      case b::random_done:
        pc = b::epilogue;
        break;
      case b::pass_start:
        r.gpr[27] = 0;
        r.gpr[29] = 0;
        // The tallies describe a single pass, so they start over with it; pass_done turns true
        // only when the last id has been handled.
        pass_done = false;
        pass_matches = pass_owned = 0;
        pc = b::kRandomExclusion.e;
        break;
      case b::random_category:
        r.gpr[3] = r.gpr[27];
        r.gpr[4] = kCategoryField;
        rt::call_guest(cpu, at::Toy_803060BC, b::random_compare);
        pc = b::random_compare;
        break;
      case b::random_compare:
        pc = category_matches(cpu, b::kConversion, r.gpr[30]) ? b::coin : b::random_left;
        break;
      case b::coin:
        // Counted before the coin is thrown, so a trophy the coin drops is a match that is not
        // known to be owned.
        ++pass_matches;
        r.gpr[3] = 2;
        rt::call_guest(cpu, at::TUL_Randi, b::after_coin);
        pc = b::after_coin;
        break;
      case b::after_coin:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // A non-zero answer passes the trophy over for this pass only; it can come up again in the
        // next one. This is what keeps the gifts from simply going to the lowest ids.
        pc = r.gpr[3] != 0 ? b::random_left : b::random_ask;
        break;
      case b::random_ask:
        pc = ask_one_player_mode(cpu, b::kRandomFlags);
        break;
      case b::random_working:
        r.gpr[3] = r.gpr[28];
        pc = b::random_owned;
        break;
      case b::random_owned:
        r.gpr[0] = copies_at(cpu, r.gpr[29] + r.gpr[3]);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        if (r.gpr[0] != 0) ++pass_owned;
        pc = r.gpr[0] != 0 ? b::random_left : b::random_copies;
        break;
      case b::random_copies:
        r.gpr[3] = b::kCopiesRange;
        rt::call_guest(cpu, at::TUL_Randi, b::random_give);
        pc = b::random_give;
        break;
      case b::random_give:
        r.gpr[4] = r.gpr[3] + 1;
        r.gpr[3] = u32(i32(i16(u16(r.gpr[27]))));
        rt::call_guest(cpu, at::Toy_SetUnlockState, b::random_ask_again);
        pc = b::random_ask_again;
        break;
      case b::random_ask_again:
        pc = ask_one_player_mode(cpu, b::kRandomFlagsAgain);
        break;
      case b::random_working_again:
        r.gpr[3] = r.gpr[28];
        pc = b::random_flip;
        break;
      case b::random_flip:
        // From a state of 0x0000, a gift of 7 copies leaves 0x8007, and the flip makes it 0x0007.
        // r26 drops by one for the trophy, however many copies it got. flip_mark leaves the
        // address in r3 and the new value in r0 for the write.
        flip_mark(cpu);
        r.gpr[26] -= 1;
        rt::write16(cpu, r.gpr[3], u16(r.gpr[0]));
        pc = b::random_left;
        break;
      case b::random_left:
        // Trophies that were passed over come through here as well. Once a gift brings r26 to 0,
        // the pass breaks off with pass_done still false, and pass_head finishes on the count.
        ppc::cmpw(r, 0, r.gpr[26], 0);
        pc = r.gpr[26] == 0 ? b::pass_head : b::random_next;
        break;
      case b::random_next:
        r.gpr[27] += 1;
        ppc::cmpw(r, 0, r.gpr[27], toy::trophy_count);
        r.gpr[29] += 2;
        if (i32(r.gpr[27]) < i32(toy::trophy_count)) {
          pc = b::kRandomExclusion.e;
        } else {
          pass_done = true;
          pc = b::pass_head;
        }
        break;
      case b::order_start:
        r.gpr[4] = kBaseHigh;
        r.fpr[31].ps0 = f64_at(cpu, at::int_to_float_bias);
        r.gpr[4] = toy::Toy_804A284C;
        // The same preparation as in random mode with other registers: r31 is the id, r30 the
        // working copy's halfwords and r28 the category word. r29 is the id's offset in both
        // modes, which flip_mark relies on.
        r.gpr[31] = 0;
        r.gpr[29] = 0;
        r.gpr[30] = kWorkingStates;
        r.gpr[28] = r.gpr[3] ^ 0x80000000;
        r.gpr[27] = 0x43300000;
        pc = b::kOrderExclusion.e;
        break;
      case b::order_category:
        r.gpr[3] = r.gpr[31];
        r.gpr[4] = kCategoryField;
        rt::call_guest(cpu, at::Toy_803060BC, b::order_compare);
        pc = b::order_compare;
        break;
      case b::order_compare:
        // Ownership is not looked at in this mode, so a trophy already owned gets further copies
        // and uses up one of the r4 gifts.
        pc = category_matches(cpu, b::kConversion, r.gpr[28]) ? b::order_copies : b::order_next;
        break;
      case b::order_copies:
        r.gpr[3] = b::kCopiesRange;
        rt::call_guest(cpu, at::TUL_Randi, b::order_give);
        pc = b::order_give;
        break;
      case b::order_give:
        r.gpr[4] = r.gpr[3] + 1;
        r.gpr[3] = u32(i32(i16(u16(r.gpr[31]))));
        rt::call_guest(cpu, at::Toy_SetUnlockState, b::order_ask);
        pc = b::order_ask;
        break;
      case b::order_ask:
        pc = ask_one_player_mode(cpu, b::kOrderFlags);
        break;
      case b::order_working:
        r.gpr[3] = r.gpr[30];
        pc = b::order_flip;
        break;
      case b::order_flip:
        flip_mark(cpu);
        // The count is tested after it is lowered. With r4 = 3 it goes 2, 1, 0 and stops at the
        // third gift; with r4 = 0 the first gift makes it -1, and the loop runs on to the last id.
        r.gpr[26] = ppc::record(r, ppc::addc(r, r.gpr[26], 0xFFFFFFFF));
        rt::write16(cpu, r.gpr[3], u16(r.gpr[0]));
        pc = r.gpr[26] == 0 ? b::epilogue : b::order_next;
        break;
      case b::order_next:
        r.gpr[31] += 1;
        ppc::cmpw(r, 0, r.gpr[31], toy::trophy_count);
        r.gpr[29] += 2;
        pc = i32(r.gpr[31]) < i32(toy::trophy_count) ? b::kOrderExclusion.e : b::epilogue;
        break;
      case b::epilogue:
        restore_gprs(cpu, 25, 36);
        // lr was stored at offset 4 before the frame opened, so from here it sits at 72 + 4. It
        // has to be read before r1 moves back up.
        restore_gpr(cpu, 0, b::kFrame + 4);
        restore_fpr(cpu, 31, 64);
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default:
        if (exclusion_block(cpu, b::kRandomExclusion, pc) || exclusion_block(cpu, b::kOrderExclusion, pc) ||
            store_choice_block(cpu, b::kRandomFlags, pc) || store_choice_block(cpu, b::kRandomFlagsAgain, pc) ||
            store_choice_block(cpu, b::kOrderFlags, pc))
          break;
        no_block("_Toy_803053C4", pc);
    }
  }
}

namespace {

// Toy_SetUnlockState: its frame, blocks and store choices.
namespace unlock {
constexpr u32 self = at::Toy_SetUnlockState;
constexpr u32 kFrame = 64;
constexpr u32 kFlagsSlot = 20, kConversion = 32;
// The copy count is the low byte of the state halfword. 255 is the most it can hold, and a larger
// sum would carry into the flag bits above it.
constexpr u32 kMaxCopies = 255;
constexpr u32 kFullCategoryCount = 250;
constexpr u32 kCategory7 = 7;
// Trophy 165 goes with entry 20: gm_80164430 is asked about the entry first, and only an answer of
// 0 leads to gm_80164504.
constexpr u32 kTrophyWithUnlock = 165;
constexpr u32 kUnlockEntry = 20;
constexpr u32 kCategoryWithCall = 1;
constexpr u32 working_1 = 0x80305668, owned_test = 0x80305674, first_copy = 0x80305688, working_2 = 0x803056A4,
              flip = 0x803056B0, working_count = 0x803056DC, saved_count = 0x803056E4,
              after_saved_count = 0x803056E8, count_up = 0x803056EC, working_count_write = 0x8030570C,
              saved_count_write = 0x80305718, after_saved_count_write = 0x80305720, add_copies = 0x80305724,
              working_3 = 0x80305740, sum_test = 0x8030574C, adding = 0x80305760, working_4 = 0x8030577C,
              sum = 0x80305788, working_5 = 0x803057B0, store_sum = 0x803057BC, saturating = 0x803057D4,
              working_6 = 0x803057F0, store_full = 0x803057FC, category_7 = 0x80305810,
              working_category = 0x8030582C, category_7_test = 0x80305848, category_7_set = 0x80305854,
              category_7_clear = 0x8030585C, category_7_join = 0x80305860, ask_count = 0x80305868,
              working_count_2 = 0x80305884, saved_count_2 = 0x8030588C, after_saved_count_2 = 0x80305890,
              count_test = 0x80305894, unlock_7 = 0x8030589C, completion = 0x803058B4,
              trophy_test = 0x803058B8, ask_entry = 0x803058C4, after_entry = 0x803058CC, set_entry = 0x803058D4,
              ask_category = 0x803058DC, category_test = 0x803058E8, category_call = 0x803058FC,
              epilogue = 0x80305904;
constexpr StoreChoice kFlags1{0x80305650, working_1, 0x80305670, owned_test, at::gmMainLib_GetTrophyFlags};
constexpr StoreChoice kFlags2{0x8030568C, working_2, 0x803056AC, flip, at::gmMainLib_GetTrophyFlags};
// The three choices on the count pass 0 as getter. Their saved side is a block of this body's own
// switch, which calls gmMainLib_GetTrophyCount and then reads or writes the halfword itself.
constexpr StoreChoice kCountRead{0x803056C4, working_count, saved_count, count_up, 0};
constexpr StoreChoice kCountWrite{0x803056F4, working_count_write, saved_count_write, add_copies, 0};
constexpr StoreChoice kFlags3{0x80305728, working_3, 0x80305748, sum_test, at::gmMainLib_GetTrophyFlags};
constexpr StoreChoice kFlags4{0x80305764, working_4, 0x80305784, sum, at::gmMainLib_GetTrophyFlags};
constexpr StoreChoice kFlags5{0x80305798, working_5, 0x803057B8, store_sum, at::gmMainLib_GetTrophyFlags};
constexpr StoreChoice kFlags6{0x803057D8, working_6, 0x803057F8, store_full, at::gmMainLib_GetTrophyFlags};
constexpr StoreChoice kCategoryFlagsChoice{0x80305814, working_category, 0x80305844, category_7_test,
                                           at::gmMainLib_GetTrophyCategoryFlags};
constexpr StoreChoice kCountRead2{0x8030586C, working_count_2, saved_count_2, count_test, 0};
}  // namespace unlock

}  // namespace

// Gives r4 copies of trophy r3 (the copy count saturating at 255); a first
// copy flips the first-unlock mark and counts the trophy; then category 7
// at 250 trophies, the completion unlocks, trophy 165's unlock entry and
// the call for a trophy of category 1.
void Toy_SetUnlockState(Cpu& cpu) {
  namespace b = unlock;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      case b::self:
        r.gpr[0] = r.lr;
        r.gpr[5] = kBaseHigh;
        save_gpr(cpu, 0, 4);
        open_frame(cpu, b::kFrame);
        save_gprs(cpu, 26, 40);
        // The id and the number of copies move to r31 and r27, because r3 and r4 are lost at the
        // first guest call; r30 is the base of the working copy's fields.
        r.gpr[31] = r.gpr[3];
        r.gpr[27] = r.gpr[4];
        r.gpr[30] = r.gpr[5] + 0x26B8;
        pc = ask_one_player_mode(cpu, b::kFlags1);
        break;
      // These six blocks load the same address and differ only in where they join the saved side.
      // pc still names the block entered, so it selects the join and is changed last.
      case b::working_1:
      case b::working_2:
      case b::working_3:
      case b::working_4:
      case b::working_5:
      case b::working_6:
        r.gpr[3] = r.gpr[30] + kStates;
        pc = pc == b::working_1   ? b::owned_test
             : pc == b::working_2 ? b::flip
             : pc == b::working_3 ? b::sum_test
             : pc == b::working_4 ? b::sum
             : pc == b::working_5 ? b::store_sum
                                  : b::store_full;
        break;
      case b::owned_test:
        // The id is cut to a signed halfword and doubled for the offset: trophy 165 lies at 330.
        // Both r28 and r29 are used again further down, so this block must run before the others.
        r.gpr[28] = u32(i32(i16(u16(r.gpr[31]))));
        r.gpr[29] = 2 * r.gpr[28];
        r.gpr[0] = ppc::record(r, copies_at(cpu, r.gpr[3] + r.gpr[29]));
        // A trophy with copies goes straight to add_copies. Only a count of 0 reaches the mark and
        // the owned count, so further copies do not count the trophy twice.
        pc = r.gpr[0] != 0 ? b::add_copies : b::first_copy;
        break;
      case b::first_copy:
        pc = ask_one_player_mode(cpu, b::kFlags2);
        break;
      case b::flip:
        r.gpr[3] = r.gpr[29] + r.gpr[3];
        r.gpr[0] = rt::read16(cpu, r.gpr[3]) ^ 0x8000;
        rt::write16(cpu, r.gpr[3], u16(r.gpr[0]));
        pc = ask_one_player_mode(cpu, b::kCountRead);
        break;
      case b::working_count:
        r.gpr[3] = u32(i32(i16(rt::read16(cpu, r.gpr[30] + kOwnedCount))));
        pc = b::count_up;
        break;
      case b::saved_count:
        rt::call_guest(cpu, at::gmMainLib_GetTrophyCount, b::after_saved_count);
        pc = b::after_saved_count;
        break;
      case b::after_saved_count:
        r.gpr[3] = u32(i32(i16(rt::read16(cpu, r.gpr[3]))));
        pc = b::count_up;
        break;
      case b::count_up:
        // The new count waits in r26, since the store is asked about again before the write and
        // those calls may change r0 and r3.
        r.gpr[26] = r.gpr[3] + 1;
        pc = ask_one_player_mode(cpu, b::kCountWrite);
        break;
      case b::working_count_write:
        r.gpr[0] = u32(i32(i16(u16(r.gpr[26]))));
        rt::write16(cpu, r.gpr[30] + kOwnedCount, u16(r.gpr[0]));
        pc = b::add_copies;
        break;
      case b::saved_count_write:
        // Made ready before the call, because r3 comes back as the address to write to.
        r.gpr[26] = u32(i32(i16(u16(r.gpr[26]))));
        rt::call_guest(cpu, at::gmMainLib_GetTrophyCount, b::after_saved_count_write);
        pc = b::after_saved_count_write;
        break;
      case b::after_saved_count_write:
        rt::write16(cpu, r.gpr[3], u16(r.gpr[26]));
        pc = b::add_copies;
        break;
      case b::add_copies:
        pc = ask_one_player_mode(cpu, b::kFlags3);
        break;
      case b::sum_test:
        // A trial sum that only selects the path. 200 + 55 = 255 is not above the limit and is
        // stored as it is; 250 + 10 = 260 goes to saturating.
        r.gpr[0] = copies_at(cpu, r.gpr[29] + r.gpr[3]) + r.gpr[27];
        ppc::cmpw(r, 0, r.gpr[0], b::kMaxCopies);
        pc = i32(r.gpr[0]) > i32(b::kMaxCopies) ? b::saturating : b::adding;
        break;
      case b::adding:
        pc = ask_one_player_mode(cpu, b::kFlags4);
        break;
      case b::sum:
        r.gpr[0] = copies_at(cpu, r.gpr[29] + r.gpr[3]);
        // The sum is formed a second time, now in r26, because the trial in r0 is gone after the
        // store questions.
        r.gpr[26] = r.gpr[0] + r.gpr[27];
        pc = ask_one_player_mode(cpu, b::kFlags5);
        break;
      case b::store_sum:
        r.gpr[3] = r.gpr[29] + r.gpr[3];
        // The old count is already part of r26, so the low byte is masked off before the addition.
        // A first gift of 5 copies finds 0x8000 and stores 0x8005.
        r.gpr[0] = (rt::read16(cpu, r.gpr[3]) & 0xFF00) + r.gpr[26];
        rt::write16(cpu, r.gpr[3], u16(r.gpr[0]));
        pc = b::category_7;
        break;
      case b::saturating:
        pc = ask_one_player_mode(cpu, b::kFlags6);
        break;
      case b::store_full: {
        r.gpr[4] = r.gpr[29] + r.gpr[3];
        const u32 h = rt::read16(cpu, r.gpr[4]);
        r.gpr[3] = h & 0xFF00;
        // Filling the low byte with ones sets the count to 255 and keeps the flag bits: 0x8003
        // becomes 0x80FF.
        r.gpr[0] = h | 0xFF;
        rt::write16(cpu, r.gpr[4], u16(r.gpr[0]));
        pc = b::category_7;
        break;
      }
      case b::category_7:
        pc = ask_one_player_mode(cpu, b::kCategoryFlagsChoice);
        break;
      case b::working_category:
        working_category_flags(cpu, r.gpr[30], b::kFlagsSlot);
        pc = b::category_7_test;
        break;
      case b::category_7_test:
        // 0x80 is bit 7, the one for category 7. When it is set, the count is not looked at and
        // the body goes on to the completion unlocks.
        r.gpr[0] = ppc::record(r, rt::read16(cpu, r.gpr[3]) & 0x80);
        pc = r.gpr[0] != 0 ? b::category_7_set : b::category_7_clear;
        break;
      case b::category_7_set:
        r.gpr[0] = 1;
        pc = b::category_7_join;
        break;
      case b::category_7_clear:
        r.gpr[0] = 0;
        pc = b::category_7_join;
        break;
      case b::category_7_join:
        ppc::cmpw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? b::completion : b::ask_count;
        break;
      case b::ask_count:
        pc = ask_one_player_mode(cpu, b::kCountRead2);
        break;
      case b::working_count_2:
        r.gpr[0] = u32(i32(i16(rt::read16(cpu, r.gpr[30] + kOwnedCount))));
        pc = b::count_test;
        break;
      case b::saved_count_2:
        rt::call_guest(cpu, at::gmMainLib_GetTrophyCount, b::after_saved_count_2);
        pc = b::after_saved_count_2;
        break;
      case b::after_saved_count_2:
        r.gpr[0] = u32(i32(i16(rt::read16(cpu, r.gpr[3]))));
        pc = b::count_test;
        break;
      case b::count_test:
        // The count is read after first_copy's path has written it, so the trophy that raises it
        // from 249 to 250 unlocks the category itself. A count already above 250 with the bit
        // still clear does so too.
        ppc::cmpw(r, 0, r.gpr[0], b::kFullCategoryCount);
        pc = i32(r.gpr[0]) < i32(b::kFullCategoryCount) ? b::completion : b::unlock_7;
        break;
      case b::unlock_7:
        unlock_category(cpu, r.gpr[30], b::kCategory7, b::completion);
        pc = b::completion;
        break;
      case b::completion:
        // Runs after each gift, further copies included. The number of missing trophies it returns
        // in r3 is not used here; the next blocks overwrite it.
        rt::call_guest(cpu, at::_Toy_80304D30, b::trophy_test);
        pc = b::trophy_test;
        break;
      case b::trophy_test:
        r.gpr[0] = u32(i32(i16(u16(r.gpr[31]))));
        ppc::cmpw(r, 0, r.gpr[0], b::kTrophyWithUnlock);
        pc = r.gpr[0] != b::kTrophyWithUnlock ? b::ask_category : b::ask_entry;
        break;
      case b::ask_entry:
        r.gpr[3] = b::kUnlockEntry;
        rt::call_guest(cpu, at::gm_80164430, b::after_entry);
        pc = b::after_entry;
        break;
      case b::after_entry:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? b::ask_category : b::set_entry;
        break;
      case b::set_entry:
        r.gpr[3] = b::kUnlockEntry;
        rt::call_guest(cpu, at::gm_80164504, b::ask_category);
        pc = b::ask_category;
        break;
      case b::ask_category:
        r.gpr[3] = r.gpr[28];
        r.gpr[4] = kCategoryField;
        rt::call_guest(cpu, at::Toy_803060BC, b::category_test);
        pc = b::category_test;
        break;
      case b::category_test:
        r.gpr[0] = category_from_f1(cpu, b::kConversion);
        // The call is made for each gift of a category 1 trophy, not just for a first copy, with
        // the id from r28 as its argument.
        ppc::cmpw(r, 0, r.gpr[0], b::kCategoryWithCall);
        pc = r.gpr[0] == b::kCategoryWithCall ? b::category_call : b::epilogue;
        break;
      case b::category_call:
        r.gpr[3] = r.gpr[28];
        rt::call_guest(cpu, at::gm_80172C44, b::epilogue);
        pc = b::epilogue;
        break;
      case b::epilogue:
        restore_gprs(cpu, 26, 40);
        leave_frame(cpu, b::kFrame);
        leave_block_port(cpu, entry_lr);
        return;
      default:
        if (store_choice_block(cpu, b::kFlags1, pc) || store_choice_block(cpu, b::kFlags2, pc) ||
            store_choice_block(cpu, b::kCountRead, pc) || store_choice_block(cpu, b::kCountWrite, pc) ||
            store_choice_block(cpu, b::kFlags3, pc) || store_choice_block(cpu, b::kFlags4, pc) ||
            store_choice_block(cpu, b::kFlags5, pc) || store_choice_block(cpu, b::kFlags6, pc) ||
            store_choice_block(cpu, b::kCategoryFlagsChoice, pc) || store_choice_block(cpu, b::kCountRead2, pc))
          break;
        no_block("Toy_SetUnlockState", pc);
    }
  }
}

namespace {

// Toy_80311680: its frame and blocks.
namespace all {
constexpr u32 self = at::Toy_80311680;
constexpr u32 kFrame = 32;
constexpr u32 kConversion = 8;
constexpr u16 kUnlockedCategories = 0xF4;  // 2, 4, 5, 6 and 7
constexpr u32 after_flags = 0x803116A0, after_category_flags = 0x803116A8, after_erase = 0x803116B0,
              count = 0x803116F4, give = 0x803116F8, after_category = 0x80311718, not_8 = 0x8031172C,
              not_3 = 0x80311734, mark = 0x8031173C, next_id = 0x80311748, finish = 0x80311758;
// The id is in r28 here. Allowed ids go on to count, excluded ones to next_id, so they get neither
// a copy nor a place in the count.
constexpr ExclusionTest kExclusion{0x803116B4, 30, 28, 0x803116C8, 0x803116D0, 0x803116D8,
                                   0x803116DC, 0x803116E8, 0x803116EC, next_id};
}  // namespace all

}  // namespace

// Erases the trophy state and gives one copy of every allowed trophy in the
// saved store, with categories 2, 4, 5, 6 and 7 unlocked.
void Toy_80311680(Cpu& cpu) {
  namespace b = all;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      case b::self:
        frame = enter_frame_saving_each(cpu, b::kFrame, 28);
        rt::call_guest(cpu, at::gmMainLib_GetTrophyFlags, b::after_flags);
        pc = b::after_flags;
        break;
      case b::after_flags:
        // The two addresses are fetched before the erase and held in r29 and r31 across it. r29
        // then walks the state halfwords, while r31 stays put for the write at the end.
        r.gpr[29] = r.gpr[3];
        rt::call_guest(cpu, at::gmMainLib_GetTrophyCategoryFlags, b::after_category_flags);
        pc = b::after_category_flags;
        break;
      case b::after_category_flags:
        r.gpr[31] = r.gpr[3];
        rt::call_guest(cpu, at::Toy_80311960, b::after_erase);
        pc = b::after_erase;
        break;
      case b::after_erase:
        r.gpr[28] = 0;
        pc = b::kExclusion.e;
        break;
      case b::count:
        rt::call_guest(cpu, at::gmMainLib_GetTrophyCount, b::give);
        pc = b::give;
        break;
      case b::give: {
        // r3 is the address of the saved count, asked for again at each allowed id. The count goes
        // up by one from what the erase left, in step with the copies given.
        const u32 h = rt::read16(cpu, r.gpr[3]);
        r.gpr[0] = 1;
        r.gpr[4] = kCategoryField;
        r.gpr[5] = u32(i32(i16(h))) + 1;
        rt::write16(cpu, r.gpr[3], u16(r.gpr[5]));
        r.gpr[3] = r.gpr[28];
        // Replaces the whole halfword: one copy, and the 0x8000 mark clear. Toy_SetUnlockState is
        // not involved, so its category unlocks and extra calls do not run.
        rt::write16(cpu, r.gpr[29], u16(r.gpr[0]));
        rt::call_guest(cpu, at::Toy_803060BC, b::after_category);
        pc = b::after_category;
        break;
      }
      case b::after_category:
        r.gpr[0] = category_from_f1(cpu, b::kConversion);
        // The comparison is unsigned, and values 0 and 1 both leave here. With 8 and 3 removed by
        // the next two blocks, 2, 4, 5, 6 and 7 remain, the same categories that
        // kUnlockedCategories opens.
        ppc::cmplw(r, 0, r.gpr[0], 1);
        pc = r.gpr[0] > 1 ? b::not_8 : b::next_id;
        break;
      case b::not_8:
        ppc::cmpw(r, 0, r.gpr[0], kLastCategory);
        pc = r.gpr[0] == kLastCategory ? b::next_id : b::not_3;
        break;
      case b::not_3:
        ppc::cmpw(r, 0, r.gpr[0], 3);
        pc = r.gpr[0] == 3 ? b::next_id : b::mark;
        break;
      case b::mark:
        // Read back after the 1 was written, so the state ends as 0x4001: the copy count stays and
        // bit 14 joins it.
        r.gpr[0] = rt::read16(cpu, r.gpr[29]) | 0x4000;
        rt::write16(cpu, r.gpr[29], u16(r.gpr[0]));
        pc = b::next_id;
        break;
      case b::next_id:
        r.gpr[28] += 1;
        ppc::cmpw(r, 0, r.gpr[28], toy::trophy_count);
        // Stepped for excluded ids too, so r29 always points at the halfword of the id in r28.
        r.gpr[29] += 2;
        pc = i32(r.gpr[28]) < i32(toy::trophy_count) ? b::kExclusion.e : b::finish;
        break;
      case b::finish:
        r.gpr[0] = b::kUnlockedCategories;
        // Written whole and not merged, so the bits of categories 0, 1, 3 and 8 end up clear. 0xF4
        // is 0x80 + 0x40 + 0x20 + 0x10 + 0x04, bits 7, 6, 5, 4 and 2.
        rt::write16(cpu, r.gpr[31], b::kUnlockedCategories);
        r.gpr[0] = 1;
        rt::write8(cpu, toy::sbss::_Toy_sbss_804D6EA1, 1);
        leave_saved_frame(cpu, frame);
        return;
      default:
        if (exclusion_block(cpu, b::kExclusion, pc)) break;
        no_block("Toy_80311680", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy
