// The grid arrangement of display mode 2: rows of the grid's column count,
// the short row first, odd rows shifted when asked; then the trophies'
// choice, their order by key and one model per slot at its position.
#include <algorithm>

#include "game/tu/vantor__ty__tydisplay/arrangement_steps.h"
#include "game/tu/vantor__ty__tydisplay/entry_partition.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {
namespace {

namespace td = trophy_display;

// Lays the trophies out as a grid and creates their models. Positions are computed first, by slot
// number alone; the slots are then filled and partly sorted, and each model is put at the position
// with its slot's number. Sorting moves only the slot entries, so a larger key means an earlier
// position. The layout and state records are shared by the steps, which depend on running in this
// order.
constexpr u32 self = at::_tyDisplay_80319540;
constexpr u32 kFrame = 120;
constexpr u32 kF31 = 112;
constexpr u32 kSaves = 92;
constexpr u32 kConversion = 80;
// Three 8-byte temporaries at 44, 36 and 24 from r1, clear of one another and of the conversion
// space at 80.
constexpr Temporaries kSlotOrder{44, 36, 24};

i32 count(Cpu& cpu, u32 state) { return i32(rt::read32(cpu, state + td::state::trophy_count)); }
// The byte is read as signed. It must not be 0 when there are two or more trophies, since
// place_slots divides by it.
i32 columns(Cpu& cpu, u32 state) { return i32(i8(rt::read8(cpu, state + td::state::grid_columns))); }

// The slot positions row by row and their bounds.
void place_slots(Cpu& cpu, u32 layout, u32 state, bool shift_odd_rows) {
  const u32 slot_0 = rt::read32(cpu, at::_tyDisplay_804DDF74);
  const i32 n = count(cpu, state);
  // The remainder goes into the first row. With 14 trophies and 4 columns it is 14 - 4 * 3 = 2, so
  // row 0 holds two and rows 1 to 3 hold four each. With 12 it is 0 and row 0 is a full row.
  i32 short_row = n <= 1 ? 0 : n - columns(cpu, state) * i32(ppc::divw(u32(n), u32(columns(cpu, state))));
  i32 column = 0, row = 0;
  // The layout holds 301 positions.
  for (i32 k = 0; k < count(cpu, state) && k < i32(td::layout::slot_capacity); ++k) {
    const u32 p = layout + td::layout::slot_positions + td::slot_pos::size * u32(k);
    if (k == 0) {
      // Slot 0 gets the constant's word copied as it is, without the multiplications used for the
      // others.
      rt::write32(cpu, p + td::slot_pos::x, slot_0);
      rt::write32(cpu, p + td::slot_pos::z, slot_0);
    } else {
      const u32 conversion = cpu.regs.gpr[1] + kConversion;
      const f64 x = ppc::fmuls(f32_at(cpu, at::_tyDisplay_804DDF98), layout_steps::single_of(cpu, conversion, column));
      store_f32(cpu, p + td::slot_pos::x, x);
      // Only x shifts, by a fixed amount on top of the column's spacing, which staggers
      // neighbouring rows.
      if (shift_odd_rows && row % 2 != 0)
        store_f32(cpu, p + td::slot_pos::x,
                  ppc::fadds(f32_at(cpu, p + td::slot_pos::x), f32_at(cpu, at::_tyDisplay_804DDF94)));
      const f64 z = ppc::fmuls(f32_at(cpu, at::_tyDisplay_804DDF98), layout_steps::single_of(cpu, conversion, row));
      store_f32(cpu, p + td::slot_pos::z, z);
    }
    ++column;
    // In the example above short_row falls from 2 to 0 after slots 0 and 1, so slot 2 opens row 1;
    // from then on the column count ends each row.
    if (short_row != 0) {
      if (--short_row == 0) {
        column = 0;
        ++row;
      }
    } else if (column >= columns(cpu, state)) {
      column = 0;
      ++row;
    }
    // Must follow the writes of x and z, including the odd row shift, or the bounds would miss the
    // final position.
    layout_steps::widen_bounds(cpu, layout, p);
  }
}

// Slots 0 to 2(n/3) by key, largest first: the first partition here, the
// rest by the sort function.
void order_slots(Cpu& cpu, u32 layout, i32 n) {
  // For 14 trophies h is 2 * 4 = 8, so slots 0 to 8 are sorted and 9 to 13 stay as they were
  // filled. Two trophies give 0 and no sorting. The cap of 300 is the last slot's index.
  const i32 h = std::min(2 * i32(ppc::divw(u32(n), 3)), i32(td::layout::slot_capacity) - 1);
  if (n <= 1 || h <= 0) return;
  const u32 slots = layout + td::layout::slots;
  const i32 last = partition<integer_key_before, exchange_by_words>(cpu, slots, 0, h, kSlotOrder);
  // The pivot is already in place, so each side is sorted without it. If it lands at an end, that
  // side's range is empty, for example 0 to -1.
  call_from<self, at::_tyDisplay_80318714, 0>(cpu, {slots, 0, u32(last - 1)});
  call_from<self, at::_tyDisplay_80318714, 1>(cpu, {slots, u32(last + 1), u32(h)});
}

// Slot k's model at position k; a slot without a model leaves its joint word.
void place_models(Cpu& cpu, u32 layout, u32 state) {
  // The joint table holds 300 words.
  for (i32 k = 0; k < count(cpu, state) && k < i32(td::joint_table::capacity); ++k) {
    const u32 slot = layout + td::layout::slots + td::slot::size * u32(k);
    const u32 p = layout + td::layout::slot_positions + td::slot_pos::size * u32(k);
    // The state keeps the latest result, even 0, so after the loop it describes the last slot
    // tried.
    rt::write32(cpu, state + td::state::last_model_gobj,
                call_from<self, at::_tyDisplay_8031BC54>(cpu, {rt::read32(cpu, slot + td::slot::trophy)}));
    const u32 gobj = rt::read32(cpu, state + td::state::last_model_gobj);
    if (gobj == 0) continue;
    const auto joint_word = [&]() { return rt::read32(cpu, td::_tyDisplay_804D6F10) + 4 * u32(k); };
    rt::write32(cpu, joint_word(), rt::read32(cpu, gobj + 0x28));
    // The joint is read back from the table for each coordinate, and K keeps the calls for x and z
    // apart. The y translation is not touched.
    const auto set = [&]<u32 K>(u32 field, u32 coordinate, u32 line) {
      const u32 joint = rt::read32(cpu, joint_word());
      layout_steps::set_translation(
          cpu, joint, field, f32_at(cpu, p + coordinate),
          [&] { call_from<self, at::__assert, K>(cpu, {at::_tyDisplay_804D5AAC, line, at::_tyDisplay_804D5AB4}); },
          [&] { call_from<self, at::TUL_JObjSetMtxDirtySub, K>(cpu, {joint}); });
    };
    set.template operator()<0>(tul_jobj::translate, td::slot_pos::x, layout_steps::kTranslateXLine);
    set.template operator()<1>(tul_jobj::translate + 8, td::slot_pos::z, layout_steps::kTranslateZLine);
  }
}

}  // namespace

void _tyDisplay_80319540(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Read at once, because r3 is reused by the calls below.
  const bool shift_odd_rows = r.gpr[3] != 0;
  const SavedFrame saved{r.lr, kFrame, 27, kSaves};
  enter_frame(cpu, kFrame);
  save_fpr(cpu, 31, kF31);
  // Five registers from 92 end at 112, exactly where f31 is saved.
  save_gprs(cpu, 27, kSaves);
  const u32 layout = rt::read32(cpu, td::_tyDisplay_804D6F14);
  const u32 state = rt::read32(cpu, td::_tyDisplay_804D6F18);
  // Clearing comes first, since it would wipe out the starting bounds set next; those in turn must
  // exist before place_slots widens them.
  call_from<self, at::memzero>(cpu, {layout, layout_steps::kLayoutBytes});
  layout_steps::start_bounds(cpu, layout);
  place_slots(cpu, layout, state, shift_odd_rows);
  call_from<self, at::_tyDisplay_80318B1C>(cpu, {u32(count(cpu, state))});
  order_slots(cpu, layout, count(cpu, state));
  place_models(cpu, layout, state);
  restore_fpr(cpu, 31, kF31);
  leave_saved_frame(cpu, saved);
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
