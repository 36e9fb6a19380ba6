// The numbers the album prints (each thumbnail's snapshot number, each
// card's snapshot count, the page and the page count) and the snapshot
// cursor's moves over the grid of two columns of pairs.
#include "game/records/interface_sound.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__mn__mnsnap/ports.h"
#include "game/tu/vantor__mn__mnsnap/joint_steps.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {

namespace {

// TUL_SisLib_803A6B98 (text, f1 = f2 = 0.0, format, number): no float among
// the variable arguments.
template <u32 K>
void print_number(Cpu& cpu, u32 text, u32 format, u32 number) {
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 0.0);
  clear_float_args_flag(cpu);
  call_from<kBody, at::TUL_SisLib_803A6B98, K>(cpu, {text, format, number});
}

template <u32 K>
void empty_text(Cpu& cpu, u32 text) {
  call_from<kBody, at::TUL_SisLib_803A7664, K>(cpu, {text});
}

// The cursor after one frame's input: the first of the bits in this order
// decides.
i32 moved_cursor(u32 input, i32 f, i32 n) {
  if (input & 0x1) return f & ~1;
  if (input & 0x2) {
    if (f & 1) return f;
    return f + 1 < n ? f + 1 : f;
  }
  if (input & 0x4) return f >= 2 ? f - 2 : f;
  if (input & 0x8) {
    if ((f & ~1) + 2 < n) return f + 2 == n ? f + 1 : f + 2;
    return f;
  }
  if (input & 0x40) {
    if (f > 3) return f - 4;
    const i32 h = ((n - 1) & ~3) + f % 4;
    return h < n ? h : h & ~3;
  }
  if (input & 0x80) {
    const i32 c = (f & ~3) + 4;
    if (c < n) return f + 4 < n ? f + 4 : c;
    return f & 3;
  }
  return f;
}

}  // namespace

void mnSnap_80253964(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const i32 page = signed_field(cpu, album::shown_page);
  i32 j = 4 * page;
  for (u32 i = 0; i < 4; ++i, ++j) {
    empty_text<0>(cpu, joint_of(cpu, album::number_texts, i));
    if (signed_field(cpu, album::screen_state) > 3 && j < snap_count_of(cpu, field(cpu, album::slot)))
      print_number<0>(cpu, joint_of(cpu, album::number_texts, i), at::mnSnap_804D5080, u32(j + 1));
  }
  for (u32 k = 0; k < 2; ++k) {
    empty_text<1>(cpu, joint_of(cpu, album::count_texts, k));
    if (signed_field(cpu, album::screen_state) > 3 && card_status_of(cpu, k) == 1)
      print_number<1>(cpu, joint_of(cpu, album::count_texts, k), at::mnSnap_804D5088, u32(snap_count_of(cpu, k)));
  }
  empty_text<2>(cpu, field(cpu, album::page_text));
  if (signed_field(cpu, album::screen_state) > 3)
    print_number<2>(cpu, field(cpu, album::page_text), at::mnSnap_804D5088, u32(page + 1));
  empty_text<3>(cpu, field(cpu, album::page_count_text));
  if (signed_field(cpu, album::screen_state) > 3)
    print_number<3>(cpu, field(cpu, album::page_count_text), at::mnSnap_804D5088,
                    u32((snap_count_of(cpu, field(cpu, album::slot)) + 3) / 4));
}

void mnSnap_80253BE0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Only the low word of the 64-bit input holds bits tested here.
  const u32 input = cpu.regs.gpr[4];
  const u32 at_cursor = cpu.regs.gpr[5];
  const i32 n = i32(cpu.regs.gpr[6]);
  const i32 f = i32(rt::read32(cpu, at_cursor));
  const i32 g = moved_cursor(input, f, n);
  rt::write32(cpu, at_cursor, u32(g));
  if (g == f) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<kBody, at::lbAudioAx_80024030>(cpu, {interface_sound::kStep});
  cpu.regs.gpr[3] = g / 4 == f / 4 ? 1 : 2;
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap
