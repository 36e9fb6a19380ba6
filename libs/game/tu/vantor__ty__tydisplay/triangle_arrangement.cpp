// Display mode 3: the trophies in rows of growing length on the floor
// plane, the bounds of their positions, the trophy choice and the models
// moved to their slots.
#include "game/records/trophy_display.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {

namespace {

namespace td = trophy_display;

// Lays out as many trophies as the stored count says in a triangle and moves their models there.
// The port is a loop over guest addresses: a block ends by setting pc to the return address of the
// guest call it made, or to the block that follows. The layout record holds two parallel arrays,
// positions and slots, which are ordered separately. Slot k then takes position k, so the two
// orders together decide which trophy stands where. What a later block needs is kept in r27 to
// r31, f31 or guest memory.
constexpr u32 self = at::_tyDisplay_80319994;
// The saved r27 to r31 fill 0x84 to 0x97 and f31 fills 0x98 to 0x9F, which ends the frame at 0xA0.
// The conversion image and the swap temporaries lie below 0x84 and must stay there.
constexpr u32 kFrame = 0xA0;
constexpr u32 kAfterClear = self + 0x30;            // 0x803199C4
constexpr u32 kAfterFirstPositionSort = self + 0x298;   // 0x80319C2C
constexpr u32 kAfterSecondPositionSort = self + 0x2A8;  // 0x80319C3C
constexpr u32 kAfterChoice = self + 0x2B0;          // 0x80319C44
constexpr u32 kAfterFirstSlotSort = self + 0x3EC;   // 0x80319D80
constexpr u32 kAfterSecondSlotSort = self + 0x3FC;  // 0x80319D90
constexpr u32 kAfterModel = self + 0x418;           // 0x80319DAC
constexpr u32 kAfterXAssert = self + 0x458;         // 0x80319DEC
constexpr u32 kAfterXMark = self + 0x4B0;           // 0x80319E44
constexpr u32 kAfterZAssert = self + 0x4D4;         // 0x80319E68
constexpr u32 kAfterZMark = self + 0x52C;           // 0x80319EC0
constexpr u32 kXLine = 932, kZLine = 962;

// Conversion image at frame +0x78: the low word first, then the high one.
f64 to_single(Cpu& cpu, i32 v) {
  // Flipping the top bit turns the signed v into v + 2^31 as an unsigned word, so 3 becomes
  // 0x80000003 and negative values work too. The subtraction takes that offset out again.
  return ppc::fsubs(magic_double(cpu, cpu.regs.gpr[1] + 0x78, u32(v) ^ 0x80000000u, WordOrder::low_first),
                    f64_at(cpu, at::tyDisplay_804DDFB8));
}

// Swaps two 8-byte entries as raw words. The copy goes through guest memory, so the eight bytes at
// temp are overwritten by each swap.
void exchange(Cpu& cpu, u32 base, u32 a, u32 b, u32 temp) {
  const u32 ea = base + td::slot::size * a, eb = base + td::slot::size * b;
  rt::write32(cpu, temp, rt::read32(cpu, ea));
  rt::write32(cpu, temp + 4, rt::read32(cpu, ea + 4));
  rt::write32(cpu, ea, rt::read32(cpu, eb));
  rt::write32(cpu, ea + 4, rt::read32(cpu, eb + 4));
  rt::write32(cpu, eb, rt::read32(cpu, temp));
  rt::write32(cpu, eb + 4, rt::read32(cpu, temp + 4));
}

// One partition pass over entries 0..right about the middle entry, moved to
// the front first; `before` says whether entry e goes before entry 0. The
// temporaries are frame offsets (pivot, loop, final). Gives the pivot's
// final index.
template <class Before>
i32 partition(Cpu& cpu, u32 base, i32 right, Before before, u32 pivot_temp, u32 loop_temp, u32 final_temp) {
  const u32 sp = cpu.regs.gpr[1];
  const i32 mid = right / 2;
  // The middle entry is the pivot. With right = 1 the middle is index 0 already and nothing moves.
  if (mid != 0) exchange(cpu, base, 0, u32(mid), sp + pivot_temp);
  i32 last = 0;
  for (i32 e = 1; e <= right; ++e) {
    // Entry 0 stays the pivot throughout, because the swaps in this loop touch index 1 and up.
    // Entries 1..last are those found so far to go before it.
    if (!before(base + td::slot::size * u32(e), base)) continue;
    ++last;
    if (last != e) exchange(cpu, base, u32(last), u32(e), sp + loop_temp);
  }
  // Keys 5 1 4 2 3 under a less-than test: the pivot 4 goes to the front (4 1 5 2 3), the loop
  // leaves 4 1 2 3 5 with last = 3, and this swap gives 3 1 2 4 5. Index 3 is final, while the
  // parts beside it are still unordered.
  if (last != 0) exchange(cpu, base, 0, u32(last), sp + final_temp);
  return last;
}

// Needs the state record in r28, which the entry block loads.
i32 count(Cpu& cpu) { return i32(rt::read32(cpu, cpu.regs.gpr[28] + td::state::trophy_count)); }

// Clearing, bounds and the positions of every slot; gives the last n read.
i32 lay_out_positions(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 layout = r.gpr[27];
  const bool deep_rows = r.gpr[29] != 0;
  // With a count of zero the loop below does not run and these starting values remain as the
  // bounds.
  store_f32(cpu, layout + td::layout::min_z, f32_at(cpu, at::tyDisplay_804DDF90));
  store_f32(cpu, layout + td::layout::min_x, f32_at(cpu, at::tyDisplay_804DDF90));
  store_f32(cpu, layout + td::layout::max_z, f32_at(cpu, at::tyDisplay_804DDF94));
  store_f32(cpu, layout + td::layout::max_x, f32_at(cpu, at::tyDisplay_804DDF94));
  // Row r holds r + 1 slots: k = 0 is row 0, k = 1 and 2 are row 1, k = 3 to 5 are row 2.
  i32 col = 0, row = 0, len = 1, k = 0;
  i32 n = count(cpu);
  for (; k < n; ++k, n = count(cpu)) {
    const u32 p = layout + td::layout::slot_positions + td::slot::size * u32(k);
    if (k == 0) {
      store_f32(cpu, p, f32_at(cpu, at::tyDisplay_804DDF74));
      store_f32(cpu, p + 4, f32_at(cpu, at::tyDisplay_804DDF74));
    } else {
      const f64 fc = to_single(cpu, col);
      // f31 is the x at which the current row starts, and col steps are added to it in one fused
      // operation with a single rounding.
      store_f32(cpu, p, ppc::fmadds(f32_at(cpu, at::tyDisplay_804DDF98), fc, r.fpr[31].ps0));
      const f64 fr = to_single(cpu, row);
      // A nonzero argument picks a separate spacing for the rows; otherwise rows are as far apart
      // as columns.
      const f64 c = f32_at(cpu, deep_rows ? at::tyDisplay_804DDFC0 : at::tyDisplay_804DDF98);
      store_f32(cpu, p + 4, ppc::fmuls(c, fr));
    }
    if (++col >= len) {
      // The row start is a running value, shifted once per finished row, so the slots have to be
      // visited in order.
      set_fpr(r, 31, ppc::fsubs(r.fpr[31].ps0, f32_at(cpu, at::tyDisplay_804DDFC4)));
      col = 0;
      ++row;
      ++len;
    }
    const f64 x = f32_at(cpu, p), z = f32_at(cpu, p + 4);
    if (fcmp_less(r, x, f32_at(cpu, layout + td::layout::min_x))) store_f32(cpu, layout + td::layout::min_x, x);
    if (fcmp_greater(r, x, f32_at(cpu, layout + td::layout::max_x))) store_f32(cpu, layout + td::layout::max_x, x);
    if (fcmp_less(r, z, f32_at(cpu, layout + td::layout::min_z))) store_f32(cpu, layout + td::layout::min_z, z);
    if (fcmp_greater(r, z, f32_at(cpu, layout + td::layout::max_z))) store_f32(cpu, layout + td::layout::max_z, z);
  }
  return n;
}

// The guest's epilogue, a place of the host loop only (no guest address
// is odd).
constexpr u32 kLeave = 1;

u32 table_word(Cpu& cpu, u32 k) { return rt::read32(cpu, rt::read32(cpu, at::_tyDisplay_804D6F10) + 4 * k); }

// The loop test of the placement (r29 = k, r30 = 4k, r31 = L + 8k): the
// model of slot k, or the end.
u32 next_slot(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // The comparison is signed and comes before the first slot too, so a count of zero leaves
  // without a model call.
  if (i32(r.gpr[29]) >= count(cpu)) return kLeave;
  r.gpr[3] = rt::read32(cpu, r.gpr[31] + td::layout::slots);
  rt::call_guest(cpu, at::_tyDisplay_8031BC54, kAfterModel);
  return kAfterModel;
}

// The null-joint check of a translation store at `line`.
u32 check_joint(Cpu& cpu, u32 line, u32 after) {
  // Both paths go on at the same address, so the store follows whether or not the assert was
  // called.
  if (cpu.regs.gpr[27] == 0) {
    set_args(cpu, {at::tyDisplay_JointFile, line, at::tyDisplay_JointExpression});
    rt::call_guest(cpu, at::__assert, after);
  }
  return after;
}

// f31 into the joint in r27 at `field`, then its dirty marking.
u32 store_translation(Cpu& cpu, u32 field, u32 after) {
  const u32 j = cpu.regs.gpr[27];
  store_f32(cpu, j + field, cpu.regs.fpr[31].ps0);
  if (jobj_marking_calls(cpu, j)) {
    cpu.regs.gpr[3] = j;
    rt::call_guest(cpu, at::TUL_JObjSetMtxDirtySub, after);
  }
  return after;
}

// One block of the placement of slot k, from `pc`; gives the next.
u32 place_slot(Cpu& cpu, u32 pc) {
  rt::Regs& r = cpu.regs;
  const u32 state = r.gpr[28];
  const u32 k = r.gpr[29];
  const u32 entry = r.gpr[31];
  if (pc == kAfterModel) {
    rt::write32(cpu, state + td::state::last_model_gobj, r.gpr[3]);
    const u32 g = rt::read32(cpu, state + td::state::last_model_gobj);
    // Without a model the slot is passed over and its word in the joint table keeps its old value.
    if (g == 0) return kAfterZMark;
    const u32 root = rt::read32(cpu, g + 0x28);
    rt::write32(cpu, rt::read32(cpu, at::_tyDisplay_804D6F10) + 4 * k, root);
    set_fpr(r, 31, f32_at(cpu, entry + td::layout::slot_positions));
    // From here r27 carries the joint and no longer the layout record, which is reached through
    // r31 instead.
    r.gpr[27] = table_word(cpu, k);
    return check_joint(cpu, kXLine, kAfterXAssert);
  }
  if (pc == kAfterXAssert) return store_translation(cpu, tul_jobj::translate, kAfterXMark);
  if (pc == kAfterXMark) {
    set_fpr(r, 31, f32_at(cpu, entry + td::layout::slot_positions + 4));
    r.gpr[27] = table_word(cpu, k);
    return check_joint(cpu, kZLine, kAfterZAssert);
  }
  // Only x and z are set, at offsets 0 and 8 of the translation; the y between them is left alone.
  return store_translation(cpu, tul_jobj::translate + 8, kAfterZMark);
}

}  // namespace

void _tyDisplay_80319994(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      enter_frame(cpu, kFrame);
      save_fpr(cpu, 31, 0x98);
      save_gprs(cpu, 27, 0x84);
      // The argument sets the row spacing and turns on the position ordering. r29 holds it until
      // the placement reuses the register as the slot index.
      r.gpr[29] = r.gpr[3];
      r.gpr[27] = rt::read32(cpu, at::_tyDisplay_804D6F14);
      r.gpr[28] = rt::read32(cpu, at::_tyDisplay_804D6F18);
      set_fpr(r, 31, f32_at(cpu, at::tyDisplay_804DDF74));
      set_args(cpu, {r.gpr[27], td::layout::size});
      rt::call_guest(cpu, at::memzero, kAfterClear);
      pc = kAfterClear;
    } else if (pc == kAfterClear) {
      const i32 n = lay_out_positions(cpu);
      // Without the argument, or with fewer than two slots, the positions stay in row order.
      if (r.gpr[29] == 0 || n < 2) {
        pc = kAfterSecondPositionSort;
        continue;
      }
      const u32 base = r.gpr[27] + td::layout::slot_positions;
      r.gpr[30] = u32(n - 1);
      const auto z_less = [&](u32 e, u32 pivot) { return fcmp_less(r, f32_at(cpu, e + 4), f32_at(cpu, pivot + 4)); };
      const i32 last = partition(cpu, base, n - 1, z_less, 0x4C, 0x44, 0x38);
      r.gpr[31] = u32(last);
      // The pivot is in place, so it is left out of both ranges: 0..last-1 here and last+1..n-1 in
      // the next block. When last is 0 the upper bound passed is -1.
      set_args(cpu, {base, 0, u32(last - 1)});
      rt::call_guest(cpu, at::_tyDisplay_8031830C, kAfterFirstPositionSort);
      pc = kAfterFirstPositionSort;
    } else if (pc == kAfterFirstPositionSort) {
      set_args(cpu, {r.gpr[27] + td::layout::slot_positions, r.gpr[31] + 1, r.gpr[30]});
      rt::call_guest(cpu, at::_tyDisplay_8031830C, kAfterSecondPositionSort);
      pc = kAfterSecondPositionSort;
    } else if (pc == kAfterSecondPositionSort) {
      // This function fills no slots itself after the clearing; it only reorders them once this
      // call has returned.
      set_args(cpu, {u32(count(cpu))});
      rt::call_guest(cpu, at::_tyDisplay_80318B1C, kAfterChoice);
      pc = kAfterChoice;
    } else if (pc == kAfterChoice) {
      const i32 n = count(cpu);
      i32 right = 0;
      if (n >= 2) {
        // An inclusive last index, not a length: n = 10 gives 6, so seven slots take part, and n =
        // 3 gives 2. For n = 2 it is 0 and the ordering is skipped.
        right = 2 * (n / 3);
        r.gpr[30] = u32(right);
      }
      if (right <= 0) {
        pc = kAfterSecondSlotSort;
        continue;
      }
      const u32 base = r.gpr[27] + td::layout::slots;
      const auto key_greater = [&](u32 e, u32 pivot) {
        // The second word of a slot is a signed key, and larger keys go to the front.
        return i32(rt::read32(cpu, e + 4)) > i32(rt::read32(cpu, pivot + 4));
      };
      const i32 last = partition(cpu, base, right, key_greater, 0x2C, 0x24, 0x18);
      r.gpr[31] = u32(last);
      set_args(cpu, {base, 0, u32(last - 1)});
      rt::call_guest(cpu, at::_tyDisplay_80318714, kAfterFirstSlotSort);
      pc = kAfterFirstSlotSort;
    } else if (pc == kAfterFirstSlotSort) {
      set_args(cpu, {r.gpr[27] + td::layout::slots, r.gpr[31] + 1, r.gpr[30]});
      rt::call_guest(cpu, at::_tyDisplay_80318714, kAfterSecondSlotSort);
      pc = kAfterSecondSlotSort;
    } else if (pc == kAfterSecondSlotSort) {
      r.gpr[29] = 0;
      r.gpr[30] = 0;
      // r31 starts at the layout record itself and advances 8 bytes per slot, so one register
      // reaches both arrays by their offsets.
      r.gpr[31] = r.gpr[27];
      pc = next_slot(cpu);
    } else if (pc == kAfterModel || pc == kAfterXAssert || pc == kAfterXMark || pc == kAfterZAssert) {
      pc = place_slot(cpu, pc);
    } else if (pc == kAfterZMark) {
      r.gpr[29] += 1;
      r.gpr[30] += 4;
      r.gpr[31] += td::slot::size;
      pc = next_slot(cpu);
    } else if (pc == kLeave) {
      restore_gprs(cpu, 27, 0x84);
      restore_fpr(cpu, 31, 0x98);
      leave_frame(cpu, kFrame);
      leave_block_port(cpu, entry_lr);
      return;
    } else {
      no_block("_tyDisplay_80319994", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
