// The two quicksorts of the arrangements' 8-byte entries (a payload word and
// a key): by single key ascending, by signed integer key descending. Each
// call partitions up to three ranges and calls itself for up to four, the
// swap temporaries in its own frame.
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/entry_partition.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {
namespace {

constexpr u32 kSortFrame = 128;

// Swap temporaries, from the new r1: the outer partition, then the lower
// and the upper inner partitions.
constexpr Temporaries kOuter{0x64, 0x5C, 0x54};
constexpr Temporaries kLower{0x4C, 0x44, 0x38};
constexpr Temporaries kUpper{0x2C, 0x24, 0x18};

template <u32 Self, bool (*Before)(Cpu&, u32, u32)>
void sort_range(Cpu& cpu) {
  const u32 v = cpu.regs.gpr[3];
  const i32 left = i32(cpu.regs.gpr[4]), right = i32(cpu.regs.gpr[5]);
  const rt::Frame frame = rt::frame_enter(cpu, kSortFrame);
  if (left >= right) return;
  const i32 p = partition<Before, exchange_by_blocks>(cpu, v, left, right, kOuter);
  // The sub-ranges are handed on even when empty or of one entry.
  if (left < p - 1) {
    const i32 q = partition<Before, exchange_by_blocks>(cpu, v, left, p - 1, kLower);
    call_at_site(cpu, Self, 0, {v, u32(left), u32(q - 1)});
    call_at_site(cpu, Self, 1, {v, u32(q + 1), u32(p - 1)});
  }
  if (p + 1 < right) {
    const i32 q = partition<Before, exchange_by_blocks>(cpu, v, p + 1, right, kUpper);
    call_at_site(cpu, Self, 2, {v, u32(p + 1), u32(q - 1)});
    call_at_site(cpu, Self, 3, {v, u32(q + 1), u32(right)});
  }
}

}  // namespace

void _tyDisplay_8031830C(Cpu& cpu) { sort_range<at::_tyDisplay_8031830C, single_key_before>(cpu); }
void _tyDisplay_80318714(Cpu& cpu) { sort_range<at::_tyDisplay_80318714, integer_key_before>(cpu); }

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
