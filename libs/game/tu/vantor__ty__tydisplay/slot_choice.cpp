// The choice of the trophy of each display slot: the held trophies from a
// random slot on, wrapping at the slot count, or, for more slots than
// trophies, every trophy with a display entry and then random ones.
#include <algorithm>

#include "game/records/trophy_display.h"
#include "game/shared/stack_conversions.h"
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {
namespace {

namespace td = trophy_display;

constexpr u32 self = at::_tyDisplay_80318B1C;
constexpr u32 kFrame = 56;
constexpr u32 kKeyImage = 16;
constexpr u32 kSortKeyAttribute = 7;
constexpr u32 kRandomTrophies = 292;  // 0..291: the last trophy is never drawn
constexpr u32 kEndKey = 0xFFFFFFFF;

// The trophy on slot s with its sort key, then the next slot, wrapping at n.
template <u32 K>
void place(Cpu& cpu, u32 layout, i32& s, i32 n, u32 trophy) {
  const u32 e = layout + td::slot::size * u32(s);
  rt::write32(cpu, e + td::layout::slots + td::slot::trophy, trophy);
  call_from<self, at::Toy_803060BC, K>(cpu, {trophy, kSortKeyAttribute});
  const i32 key = truncate_through(cpu, cpu.regs.gpr[1] + kKeyImage, cpu.regs.fpr[1].ps0);
  rt::write32(cpu, e + td::layout::slots + td::slot::sort_key, u32(key));
  if (++s >= n) s = 0;
}

template <u32 K>
bool has_entry(Cpu& cpu, u32 trophy) {
  return rt::read32(cpu, call_from<self, at::tyDisplay_8031B9DC, K>(cpu, {trophy})) != kEndKey;
}

}  // namespace

void _tyDisplay_80318B1C(Cpu& cpu) {
  // The layout holds 301 slots; a larger count is held to them so that no
  // slot is written past the record.
  const i32 n = std::min(i32(cpu.regs.gpr[3]), i32(td::layout::slot_capacity));
  const SavedFrame saved = enter_saved_frame(cpu, kFrame, 25, 28);
  const u32 layout = rt::read32(cpu, td::_tyDisplay_804D6F14);
  i32 s = n > 1 ? i32(call_from<self, at::TUL_Randi, 0>(cpu, {u32(n - 1)})) : 0;
  if (n <= i32(td::trophy_count)) {
    for (u32 t = 0; t < td::trophy_count; ++t) {
      if (call_from<self, at::Toy_803048C0>(cpu, {t}) == 0) continue;
      call_from<self, at::tyDisplay_8031B9DC, 0>(cpu, {t});
      place<0>(cpu, layout, s, n, t);
    }
  } else {
    for (i32 placed = 0, t = 0; placed < n; ++t) {
      if (t < i32(td::trophy_count)) {
        if (has_entry<1>(cpu, u32(t))) {
          place<1>(cpu, layout, s, n, u32(t));
          ++placed;
        }
      } else {
        u32 r = 0;
        do r = call_from<self, at::TUL_Randi, 1>(cpu, {kRandomTrophies});
        while (!has_entry<2>(cpu, r));
        place<2>(cpu, layout, s, n, r);
        ++placed;
      }
    }
  }
  leave_saved_frame(cpu, saved);
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
