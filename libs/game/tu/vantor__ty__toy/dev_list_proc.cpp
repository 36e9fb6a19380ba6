// The developer trophy list's per-frame proc, block by block as the guest
// runs it: the stick steps, leaving, committing the chosen numbers (clear
// every trophy, give the numbers per category, open the ordinary scene),
// raising and lowering the selected number, moving the row, and the redraw.
#include "game/records/toy.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/four_port_poll.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

namespace dl = toy::dev_list;

constexpr u32 kFrame = 192;
constexpr u32 kToInteger = 136, kToFloat = 144;
constexpr u32 kPorts = 4;
constexpr u32 kHeld = kPadHeld, kPressed = kPadPressed, kStickX = 32, kStickY = 36;
constexpr u32 kButtonLeft = 0x1, kButtonRight = 0x2, kButtonA = 0x100, kButtonB = 0x200, kButtonX = 0x400,
              kButtonY = 0x800, kButtonStart = 0x1000;
constexpr u32 kRows = 9;
// Frames to wait after a change while the stick stays deflected. A delay of 4 is counted down over
// four frames and the fifth acts again, so numbers repeat every fifth frame and rows every ninth.
constexpr u32 kNumberDelay = 4, kRowDelay = 8;
constexpr u32 kLastRow = 8;
constexpr u32 kCategory2 = 2;
// Zero cannot clash with a block, since the blocks are named by their guest addresses.
constexpr u32 kDone = 0;  // the return, after the last block

// Singles of the unit's data: the stick at rest, its dead zone, the two
// steps and the two thresholds.
constexpr u32 kRest = 0x804DDCD8, kDeadZone = 0x804DDCDC, kStepA = 0x804DDCE0, kStepB = 0x804DDDF4,
              kLow = 0x804DDE04, kHigh = 0x804DDE08;

constexpr u32 kStickReturns[kPorts] = {0x80310C6C, 0x80310CA4, 0x80310CDC, 0x80310D14};

// One four-port poll: the word it reads and where each port's call of
// gm_801677E8 returns.
struct Poll {
  u32 field;
  u32 ret[kPorts];
};
// answer() tells the polls apart by the address of these objects, so pass them by reference and
// never as copies.
constexpr Poll kLeavePoll{kPressed, {0x80310DBC, 0x80310DE0, 0x80310E04, 0x80310E28}};
constexpr Poll kCommitPoll{kPressed, {0x80310E84, 0x80310EA8, 0x80310ECC, 0x80310EF0}};
constexpr Poll kOrderPoll{kPressed, {0x80310F50, 0x80310F74, 0x80310F98, 0x80310FBC}};
constexpr Poll kRaiseHeldPoll{kHeld, {0x803110B0, 0x803110D4, 0x803110F8, 0x8031111C}};
constexpr Poll kRaisePressedPoll{kPressed, {0x8031114C, 0x80311170, 0x80311194, 0x803111B8}};
constexpr Poll kLowerHeldPoll{kHeld, {0x8031126C, 0x80311290, 0x803112B4, 0x803112D8}};
constexpr Poll kLowerPressedPoll{kPressed, {0x80311308, 0x8031132C, 0x80311350, 0x80311374}};

namespace b {
constexpr u32 self = at::_Toy_80310B48;
// Each name is the guest return address of one call. The same value is the link address handed to
// the callee and the case at which the proc's loop resumes.
constexpr u32 after_leave_sound = 0x80310E38, after_leave_free = 0x80310E40, after_commit_sound = 0x80310F00,
              after_erase_all = 0x80310F04, after_unlock = 0x80310F30, after_give_in_order = 0x80310FD4,
              after_give_at_random = 0x80310FE8, after_unlock_2 = 0x80311004, after_lock_0 = 0x80311024,
              after_lock_1 = 0x80311034, after_lock_8 = 0x80311044, after_lock_3 = 0x80311054,
              after_hide_background = 0x8031105C, after_hide_text = 0x80311064, after_set_up = 0x80311068,
              after_commit_free = 0x80311070, after_raise_sound = 0x803111C8, after_total = 0x803111F0,
              after_total_again = 0x80311214, after_lower_sound = 0x80311384, after_row_sound = 0x803113EC,
              after_erase = 0x8031146C, after_cursor = 0x8031147C, after_selected_row = 0x803114A8,
              after_row = 0x803114BC;
}  // namespace b

u32 window(Cpu& cpu) { return rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E98); }
// The numbers are 16-bit, so row 3 lies at give_counts + 6. r31 must already hold the list record.
u32 number_at(Cpu& cpu, u32 row) { return cpu.regs.gpr[31] + dl::give_counts + 2 * row; }
u32 selected_number(Cpu& cpu) { return number_at(cpu, rt::read8(cpu, cpu.regs.gpr[31] + dl::row)); }

// Makes the guest call and hands back its return address as the next pc. A helper that ends in
// this therefore has to return the value at once, so that the loop goes on with the block after
// the call.
u32 call(Cpu& cpu, u32 target, u32 after) {
  rt::call_guest(cpu, target, after);
  return after;
}

// The proc plays 0 on leaving, 1 on committing and 2 on a change of number or row.
u32 sound(Cpu& cpu, u32 which, u32 after) {
  cpu.regs.gpr[3] = which;
  return call(cpu, at::lbAudioAx_80024030, after);
}

// The poll's word in r28: of the first port whose word is nonzero, made
// the controlling port, else port 3's.
void poll(Cpu& cpu, const Poll& p) { button_poll(cpu, FourPortBlocks{{p.ret[0], p.ret[1], p.ret[2], p.ret[3]}, 0}, p.field, 28); }

// r30 is the frame's redraw flag, cleared in the prologue. A second change in the same frame
// overwrites the delay, so a row move after a number change leaves 8 and not 4.
void note_change(Cpu& cpu, u32 delay) {
  rt::write8(cpu, cpu.regs.gpr[31] + dl::input_delay, u8(delay));
  cpu.regs.gpr[30] = 1;
}

f64 rest(Cpu& cpu) { return f32_at(cpu, kRest); }

// Prints one row per call and keeps its index in r26, from which the loop asks for the next. At
// row 9 it ends the frame.
u32 print_rows_from(Cpu& cpu, u32 row) {
  rt::Regs& r = cpu.regs;
  r.gpr[26] = row;
  if (row >= kRows) return kDone;
  const bool selected = row == rt::read8(cpu, r.gpr[31] + dl::row);
  r.gpr[3] = row;
  // Numbers are signed 16-bit and are widened with their sign before they are passed on.
  r.gpr[4] = u32(i32(i16(rt::read16(cpu, number_at(cpu, row)))));
  r.gpr[5] = selected ? 1 : 0;
  return call(cpu, at::_Toy_803109A0, selected ? b::after_selected_row : b::after_row);
}

u32 redraw(Cpu& cpu) {
  // A frame that changed nothing leaves the window's text as it is.
  if (cpu.regs.gpr[30] == 0) return kDone;
  cpu.regs.gpr[3] = window(cpu);
  return call(cpu, at::DevText_Erase, b::after_erase);
}

// A row step with the number step at rest.
u32 row_move(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  if (fcmp_equal(r, r.fpr[30].ps0, rest(cpu)) && !fcmp_equal(r, r.fpr[31].ps0, rest(cpu)))
    return sound(cpu, 2, b::after_row_sound);
  return redraw(cpu);
}

u32 raise(Cpu& cpu) { return sound(cpu, 2, b::after_raise_sound); }
u32 lower(Cpu& cpu) { return sound(cpu, 2, b::after_lower_sound); }

// Gives row r26 its number of trophies. Start in the order poll's word passes 0 as the last
// argument, and its absence passes 1. Only rows with a nonzero number get here.
u32 give(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const bool in_order = (r.gpr[28] & kButtonStart) != 0;
  r.gpr[3] = r.gpr[26];
  r.gpr[4] = u32(i32(i16(rt::read16(cpu, r.gpr[27] + dl::give_counts))));
  r.gpr[5] = in_order ? 0 : 1;
  return call(cpu, at::_Toy_803053C4, in_order ? b::after_give_in_order : b::after_give_at_random);
}

// Declared early because poll_then and answer call each other. The chain is finite: each poll
// leads to a later one, and the last ends in a guest call or in kDone.
u32 answer(Cpu& cpu, const Poll* answered);

// A poll and what the frame does with its word.
u32 poll_then(Cpu& cpu, const Poll& p) {
  poll(cpu, p);
  return answer(cpu, &p);
}

// Also runs after a raise, so one frame can raise and then lower the number, for example with the
// stick raising while X is held.
u32 lower_test(Cpu& cpu) {
  if (fcmp_less(cpu.regs, cpu.regs.fpr[30].ps0, rest(cpu))) return lower(cpu);
  return poll_then(cpu, kLowerHeldPoll);
}

// What the frame does with a poll's word in r28 (none: the first poll).
u32 answer(Cpu& cpu, const Poll* answered) {
  rt::Regs& r = cpu.regs;
  const u32 word = r.gpr[28];
  if (answered == nullptr) return poll_then(cpu, kLeavePoll);
  if (answered == &kLeavePoll) {
    if (word & kButtonB) return sound(cpu, 0, b::after_leave_sound);
    return poll_then(cpu, kCommitPoll);
  }
  if (answered == &kCommitPoll) {
    if (word & (kButtonA | kButtonStart)) return sound(cpu, 1, b::after_commit_sound);
    if (fcmp_greater(r, r.fpr[30].ps0, rest(cpu))) return raise(cpu);
    return poll_then(cpu, kRaiseHeldPoll);
  }
  // Y is read from the held word and repeats, while left is read from the newly pressed word and
  // counts once per press. X and right lower the number by the same split.
  if (answered == &kRaiseHeldPoll) return word & kButtonY ? raise(cpu) : poll_then(cpu, kRaisePressedPoll);
  if (answered == &kRaisePressedPoll) return word & kButtonLeft ? raise(cpu) : lower_test(cpu);
  if (answered == &kLowerHeldPoll) return word & kButtonX ? lower(cpu) : poll_then(cpu, kLowerPressedPoll);
  if (answered == &kLowerPressedPoll) return word & kButtonRight ? lower(cpu) : row_move(cpu);
  // Only the order poll is left at this point, and it is made during a commit.
  return give(cpu);
}

// The commit's rows from r26 on (r27 = the list record + 2 x row), then the
// locks.
u32 commit_rows(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  for (; r.gpr[26] < kRows; r.gpr[26] += 1, r.gpr[27] += 2) {
    const u32 n = u32(i32(i16(rt::read16(cpu, r.gpr[27] + dl::give_counts))));
    // A zero number skips the row, except for category 2, which still gets its Toy_80305918 call
    // but no trophies.
    if (n == 0 && r.gpr[26] != kCategory2) continue;
    r.gpr[3] = n != 0 ? u32(i32(i8(u8(r.gpr[26])))) : kCategory2;
    r.gpr[4] = 0;
    r.gpr[5] = 0;
    // The return address picks the continuation: after_unlock goes on to the order poll and the
    // giving, after_unlock_2 straight to the next row.
    return call(cpu, at::Toy_80305918, n != 0 ? b::after_unlock : b::after_unlock_2);
  }
  // Once the rows are done, categories 0, 1, 8 and 3 are passed with 1 as the second argument,
  // whatever their numbers were. This is the first of the four, and the loop's cases make the
  // others.
  r.gpr[3] = 0;
  r.gpr[4] = 1;
  r.gpr[5] = 0;
  return call(cpu, at::Toy_80305918, b::after_lock_0);
}

u32 lock(Cpu& cpu, u32 category, u32 after) {
  cpu.regs.gpr[3] = category;
  cpu.regs.gpr[4] = 1;
  cpu.regs.gpr[5] = 0;
  return call(cpu, at::Toy_80305918, after);
}

// The two steps from the sticks; then the input delay.
u32 steps(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const f64 x = r.fpr[31].ps0, y = r.fpr[30].ps0;
  const f64 at_rest = rest(cpu);
  // x is tested before y, so a diagonal push changes the number and leaves the row alone. At most
  // one axis supplies a step.
  if (fcmp_less(r, x, f32_at(cpu, kLow))) {
    set_fpr(r, 30, f32_at(cpu, kStepA));
    set_fpr(r, 31, at_rest);
  } else if (fcmp_greater(r, x, f32_at(cpu, kHigh))) {
    set_fpr(r, 30, f32_at(cpu, kStepB));
    set_fpr(r, 31, at_rest);
  } else if (fcmp_less(r, y, f32_at(cpu, kLow))) {
    set_fpr(r, 30, at_rest);
    set_fpr(r, 31, f32_at(cpu, kStepA));
  } else if (fcmp_greater(r, y, f32_at(cpu, kHigh))) {
    set_fpr(r, 30, at_rest);
    set_fpr(r, 31, f32_at(cpu, kStepB));
  } else {
    set_fpr(r, 30, at_rest);
    set_fpr(r, 31, at_rest);
    // A stick between the thresholds cancels the wait, so the delay spaces out only stick repeats.
    // A held Y or X with the stick at rest acts every frame.
    rt::write8(cpu, r.gpr[31] + dl::input_delay, 0);
  }
  r.gpr[0] = rt::read8(cpu, r.gpr[31] + dl::input_delay);
  // While the delay runs, the frame ends before any button is polled, so B and Start are not seen
  // either.
  if (r.gpr[0] != 0) {
    rt::write8(cpu, r.gpr[31] + dl::input_delay, u8(r.gpr[0] - 1));
    return kDone;
  }
  return answer(cpu, nullptr);
}

// The sticks: x from the first port past the dead zone (no controlling
// port), then y, whose port becomes the controlling one.
u32 sticks(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  set_fpr(r, 1, rest(cpu));
  set_fpr(r, 0, f32_at(cpu, kDeadZone));
  // x is placed in f31 and y, by the second poll, in f30, where steps expects them.
  stick_poll(cpu, FourPortBlocks{}, kStickX, 31, false);
  set_fpr(r, 1, rest(cpu));
  set_fpr(r, 0, f32_at(cpu, kDeadZone));
  stick_poll(cpu, FourPortBlocks{{kStickReturns[0], kStickReturns[1], kStickReturns[2], kStickReturns[3]}, 0}, kStickY,
             30, true);
  return steps(cpu);
}

// The row byte moved by the row step in f31, kept within 0..8.
void move_row(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 row = r.gpr[31] + dl::row;
  // Signed integer to double by the bias method: the row with bit 31 flipped becomes the low word
  // of a double, and subtracting the bias leaves the row's value.
  const f64 converted =
      magic_double(cpu, r.gpr[1] + kToFloat, rt::read8(cpu, row) ^ 0x80000000u, WordOrder::high_first);
  const f64 moved = ppc::fadds(ppc::fsubs(converted, f64_at(cpu, at::int_to_float_bias)), r.fpr[31].ps0);
  // fctiwz rounds toward zero and leaves the integer in the low word of its 64-bit image, hence
  // the read at +4 below.
  const f64 image = ppc::fctiwz(moved);
  r.fpr[0].ps0 = image;
  rt::write64(cpu, r.gpr[1] + kToInteger, ppc::bits_of(image));
  rt::write8(cpu, row, u8(rt::read32(cpu, r.gpr[1] + kToInteger + 4)));
  // The byte is judged as signed: a move to -1 is stored as 0xFF, reads back as -1 and becomes 0,
  // while a move to 9 becomes 8. The list does not wrap around.
  if (i8(rt::read8(cpu, row)) < 0) rt::write8(cpu, row, 0);
  if (i8(rt::read8(cpu, row)) > i8(kLastRow)) rt::write8(cpu, row, kLastRow);
}

}  // namespace

// Runs the proc as a loop over blocks. Each case does its work on the guest registers and sets pc
// to the block that follows, usually the return address of the guest call it just made. State that
// must outlive a call sits in r26 to r31, f30 and f31.
void _Toy_80310B48(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      // The epilogue. The save slots are offsets from r1, so the registers are restored before the
      // frame is dropped. The old link register comes back through r0 from kFrame + 4.
      case kDone:
        restore_fpr(cpu, 31, 184);
        restore_fpr(cpu, 30, 176);
        restore_gprs(cpu, 26, 152);
        restore_gpr(cpu, 0, kFrame + 4);
        r.gpr[1] += kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      case b::self:
        enter_frame(cpu, kFrame);
        save_fpr(cpu, 31, 184);
        save_fpr(cpu, 30, 176);
        save_gprs(cpu, 26, 152);
        // r29 keeps the proc's own GObj for the two places that free it, r30 starts with no redraw
        // wanted, and r31 holds the list record.
        r.gpr[29] = r.gpr[3];
        r.gpr[30] = 0;
        r.gpr[31] = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E5C);
        pc = sticks(cpu);
        break;
      case b::after_leave_sound:
        r.gpr[3] = r.gpr[29];
        pc = call(cpu, at::TUL_GObjFree, b::after_leave_free);
        break;
      case b::after_leave_free:
        // The record's pointer is cleared once the GObj is freed, so it does not keep a stale
        // address. Leaving also sets exit_request, which a commit does not.
        rt::write32(cpu, r.gpr[31] + dl::gobj, 0);
        rt::write8(cpu, toy::Toy_804A284C + toy::state::exit_request, 1);
        pc = kDone;
        break;
      case b::after_commit_sound:
        pc = call(cpu, at::Toy_80311960, b::after_erase_all);
        break;
      case b::after_erase_all:
        // r27 starts at the record and grows by 2 per row, so adding give_counts to it addresses
        // the number of row r26.
        r.gpr[26] = 0;
        r.gpr[27] = r.gpr[31];
        pc = commit_rows(cpu);
        break;
      case b::after_unlock:
        // Polled again for each row with a nonzero number, just before that row's trophies are
        // given.
        pc = poll_then(cpu, kOrderPoll);
        break;
      // All three paths finish a row, so they share the step to the next one.
      case b::after_give_in_order:
      case b::after_give_at_random:
      case b::after_unlock_2:
        r.gpr[26] += 1;
        r.gpr[27] += 2;
        pc = commit_rows(cpu);
        break;
      case b::after_lock_0:
        pc = lock(cpu, 1, b::after_lock_1);
        break;
      case b::after_lock_1:
        pc = lock(cpu, 8, b::after_lock_8);
        break;
      case b::after_lock_8:
        pc = lock(cpu, 3, b::after_lock_3);
        break;
      case b::after_lock_3:
        // The window is only hidden before Toy_80310324 runs; the proc's GObj is freed last.
        r.gpr[3] = window(cpu);
        pc = call(cpu, at::DevText_HideBackground, b::after_hide_background);
        break;
      case b::after_hide_background:
        r.gpr[3] = window(cpu);
        pc = call(cpu, at::DevText_HideText, b::after_hide_text);
        break;
      case b::after_hide_text:
        pc = call(cpu, at::Toy_80310324, b::after_set_up);
        break;
      case b::after_set_up:
        r.gpr[3] = r.gpr[29];
        pc = call(cpu, at::TUL_GObjFree, b::after_commit_free);
        break;
      case b::after_commit_free:
        rt::write32(cpu, r.gpr[31] + dl::gobj, 0);
        pc = kDone;
        break;
      // The number is raised first and checked against the category's total afterwards. With a
      // total of 20, a number of 20 becomes 21, 20 < 21 holds, and the total is asked for again
      // and stored, giving 20.
      case b::after_raise_sound: {
        const u32 number = selected_number(cpu);
        rt::write16(cpu, number, u16(rt::read16(cpu, number) + 1));
        r.gpr[3] = rt::read8(cpu, r.gpr[31] + dl::row);
        pc = call(cpu, at::Toy_80304B94, b::after_total);
        break;
      }
      case b::after_total:
        // The comparison is signed, with the number widened from 16 bits. A number equal to the
        // total is allowed and stays.
        if (i32(r.gpr[3]) < i32(i16(rt::read16(cpu, selected_number(cpu))))) {
          r.gpr[3] = rt::read8(cpu, r.gpr[31] + dl::row);
          pc = call(cpu, at::Toy_80304B94, b::after_total_again);
          break;
        }
        note_change(cpu, kNumberDelay);
        pc = lower_test(cpu);
        break;
      case b::after_total_again:
        // r3 holds the second call's total, which replaces the number that went past it.
        rt::write16(cpu, selected_number(cpu), u16(r.gpr[3]));
        note_change(cpu, kNumberDelay);
        pc = lower_test(cpu);
        break;
      case b::after_lower_sound: {
        const u32 number = selected_number(cpu);
        rt::write16(cpu, number, u16(rt::read16(cpu, number) - 1));
        // Lowering 0 gives 0xFFFF, which reads as -1 and is put back to 0. There is no wrap to the
        // total.
        if (i16(rt::read16(cpu, number)) < 0) rt::write16(cpu, number, 0);
        note_change(cpu, kNumberDelay);
        // A row move can still follow in this frame when a button did the lowering and the stick
        // asks for a row.
        pc = row_move(cpu);
        break;
      }
      case b::after_row_sound:
        // The row moves before the redraw, so the highlight is printed on the new row.
        move_row(cpu);
        note_change(cpu, kRowDelay);
        pc = redraw(cpu);
        break;
      case b::after_erase:
        // Erasing comes first, then the cursor goes back to 0, 0, and the nine rows are printed
        // from the top.
        r.gpr[3] = window(cpu);
        r.gpr[4] = 0;
        r.gpr[5] = 0;
        pc = call(cpu, at::DevText_SetCursorXY, b::after_cursor);
        break;
      case b::after_cursor:
        pc = print_rows_from(cpu, 0);
        break;
      // Both addresses continue alike; they differ only because the guest calls the printer from
      // two places. r26 still holds the row just printed.
      case b::after_selected_row:
      case b::after_row:
        pc = print_rows_from(cpu, r.gpr[26] + 1);
        break;
      default:
        no_block("_Toy_80310B48", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy
