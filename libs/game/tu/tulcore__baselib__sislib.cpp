// The text library's arena with its best-fit allocator, its canvases with
// their orthographic cameras, the creation, reset and removal of texts, and
// the five data slots their ready-made streams come from.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/tul_text.h"
#include "game/shared/float_argument.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_tulcore_baselib_sislib {
namespace {

namespace at {
constexpr u32 TUL_SisLib_Alloc = 0x803A5798;
constexpr u32 TUL_SisLib_Free = 0x803A594C;
constexpr u32 TUL_SisLib_803A5A2C = 0x803A5A2C;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A5D30 = 0x803A5D30;
constexpr u32 TUL_SisLib_803A5DA0 = 0x803A5DA0;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_SisLib_803A5F50 = 0x803A5F50;
constexpr u32 TUL_SisLib_803A5FBC = 0x803A5FBC;
constexpr u32 TUL_SisLib_803A6048 = 0x803A6048;
constexpr u32 fn_803A60EC = 0x803A60EC;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;

constexpr u32 __shl2i = 0x80322D30;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 TUL_CObjSetOrtho = 0x8036A194;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_SisLib_803A84BC = 0x803A84BC;
constexpr u32 TUL_SisLib_803A945C = 0x803A945C;
constexpr u32 TUL_SisLib_803A947C = 0x803A947C;

constexpr u32 TUL_SisLib_8040C490 = 0x8040C490;
constexpr u32 TUL_SisLib_8040C4B8 = 0x8040C4B8;
constexpr u32 sis_zero_request_report = 0x8040C4F0;
constexpr u32 sis_file = 0x8040C504;
constexpr u32 sis_no_block_report = 0x8040C510;
constexpr u32 sis_no_canvas_report = 0x8040C520;
constexpr u32 sis_no_file_report = 0x8040C530;
constexpr u32 sis_no_symbol_report = 0x8040C54C;
constexpr u32 TUL_SisLib_804D1110 = 0x804D1110;
constexpr u32 TUL_SisLib_804D1124 = 0x804D1124;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 TUL_SisLib_804D7968 = 0x804D7968;
constexpr u32 TUL_SisLib_804D796C = 0x804D796C;
constexpr u32 free_head = 0x804D7970;
constexpr u32 used_head = 0x804D7974;
constexpr u32 TUL_SisLib_804D7978 = 0x804D7978;
constexpr u32 TUL_SisLib_804D797C = 0x804D797C;
}  // namespace at

namespace text = tul_text;
namespace str_buf = tul_text_str_buf;
namespace canvas = tul_text_canvas;

// TUL_SisLibBlock, the header in front of every arena block.
namespace sis_block {
constexpr u32 next = 0x0;
constexpr u32 data = 0x4;
constexpr u32 size = 0x8;
constexpr u32 kHeader = 12;
}  // namespace sis_block

constexpr u32 kSlots = 5;
constexpr u32 kStackBytes = 16;
constexpr f64 kCanvasHeight = -480.0;
constexpr f64 kCanvasWidth = 640.0;
constexpr f64 kBoxWidth = 640.0;

// OSReport of the format (one word after it at most), then OSVozaz at the
// line; the k-th pair of the caller's calls.
template <u32 Caller, u32 K>
void report_and_stop(Cpu& cpu, std::initializer_list<u32> report, u32 line) {
  print_from<Caller, at::OSReport, K>(cpu, report);
  print_from<Caller, at::OSVozaz, K>(cpu, {at::sis_file, line, at::TUL_SisLib_8040C490});
}

// Best fit from the free list for r3 bytes (rounded up to 4), carved from the
// front of the head block or taken whole from elsewhere in the list, and
// appended to the used list; r3 = its usable bytes.
void TUL_SisLib_Alloc(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_Alloc;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  i32 n = i32(cpu.regs.gpr[3]);
  const u32 head = word(cpu, at::free_head);
  const u32 used = word(cpu, at::used_head);
  if (n == 0) report_and_stop<F, 0>(cpu, {at::sis_zero_request_report}, 60);
  if (n % 4 != 0) n = n / 4 * 4 + 4;
  const u32 need = u32(n);
  u32 last_used = 0;
  for (u32 b = used; b != 0; b = word(cpu, b + sis_block::next)) last_used = b;
  u32 chosen = 0;
  for (u32 b = head; b != 0; b = word(cpu, b + sis_block::next)) {
    const u32 size = word(cpu, b + sis_block::size);
    if (size == need) {
      chosen = b;
      break;
    }
    if (size > need && (chosen == 0 || size < word(cpu, chosen + sis_block::size))) chosen = b;
  }
  if (chosen == 0) report_and_stop<F, 1>(cpu, {at::sis_no_block_report}, 86);
  if (chosen == head) {
    const u32 d = word(cpu, chosen + sis_block::data);
    const u32 nx = word(cpu, chosen + sis_block::next);
    const i32 rest = i32(word(cpu, chosen + sis_block::size) - need - sis_block::kHeader);
    if (rest < 0) report_and_stop<F, 2>(cpu, {at::sis_no_block_report}, 95);
    const u32 new_head = d + need;
    set_word(cpu, at::free_head, new_head);
    set_word(cpu, new_head + sis_block::next, nx);
    set_word(cpu, new_head + sis_block::data, new_head + sis_block::kHeader);
    set_word(cpu, new_head + sis_block::size, u32(rest));
    set_word(cpu, chosen + sis_block::size, need);
  } else {
    u32 p = word(cpu, at::free_head);
    while (word(cpu, p + sis_block::next) != chosen) p = word(cpu, p + sis_block::next);
    set_word(cpu, p + sis_block::next, word(cpu, chosen + sis_block::next));
  }
  set_word(cpu, chosen + sis_block::next, 0);
  if (last_used != 0) set_word(cpu, last_used + sis_block::next, chosen);
  if (word(cpu, at::used_head) == 0) set_word(cpu, at::used_head, chosen);
  cpu.regs.gpr[3] = word(cpu, chosen + sis_block::data);
}

// The used block handing out r3 back to the free list: merged into the head
// block when it lies just before it, else appended at the list's end.
// Nothing for an address no used block hands out.
void TUL_SisLib_Free(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3];
  u32 prev = 0;
  u32 b = word(cpu, at::used_head);
  while (b != 0 && word(cpu, b + sis_block::data) != p) {
    prev = b;
    b = word(cpu, b + sis_block::next);
  }
  if (b == 0) return;
  const auto unlink = [&] {
    const u32 next = word(cpu, b + sis_block::next);
    if (prev != 0)
      set_word(cpu, prev + sis_block::next, next);
    else
      set_word(cpu, at::used_head, next);
  };
  const u32 head = word(cpu, at::free_head);
  if (word(cpu, b + sis_block::data) + word(cpu, b + sis_block::size) == head) {
    const u32 head_size = word(cpu, head + sis_block::size);
    const u32 head_next = word(cpu, head + sis_block::next);
    unlink();
    set_word(cpu, at::free_head, b);
    set_word(cpu, b + sis_block::next, head_next);
    set_word(cpu, b + sis_block::data, b + sis_block::kHeader);
    set_word(cpu, b + sis_block::size, word(cpu, b + sis_block::size) + sis_block::kHeader + head_size);
    return;
  }
  u32 tail = 0;
  for (u32 t = word(cpu, at::free_head); t != 0; t = word(cpu, t + sis_block::next)) tail = t;
  if (tail != 0) set_word(cpu, tail + sis_block::next, b);
  unlink();
  set_word(cpu, b + sis_block::next, 0);
}

template <u32 Caller, u32 K = 0>
void free_block(Cpu& cpu, u32 p) {
  call_from<Caller, at::TUL_SisLib_Free, K>(cpu, {p});
}

// Unlinks the text r3 from the text list and frees its stream, state stack
// and record. The text stays in r31 across the frees.
void TUL_SisLib_803A5A2C(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A5A2C;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 24, 31, 20);
  r.gpr[31] = r.gpr[3];
  const u32 x = r.gpr[31];
  u32 prev = 0;
  for (u32 t = word(cpu, at::TUL_SisLib_804D7978); t != 0;) {
    const u32 next = word(cpu, t + text::next);
    if (t != x) {
      prev = t;
      t = next;
      continue;
    }
    if (prev != 0)
      set_word(cpu, prev + text::next, next);
    else
      set_word(cpu, at::TUL_SisLib_804D7978, next);
    const u32 buffer = word(cpu, x + text::str_buf);
    if (buffer != 0) {
      if (word(cpu, buffer + str_buf::start) != 0) free_block<F, 0>(cpu, word(cpu, buffer + str_buf::start));
      free_block<F, 1>(cpu, word(cpu, x + text::str_buf));
    }
    if (word(cpu, x + text::stack) != 0) free_block<F, 2>(cpu, word(cpu, x + text::stack));
    free_block<F, 3>(cpu, x);
    break;
  }
  leave_saved_frame(cpu, frame);
}

// A text of the canvas (id r3, index r4 among those of the id; no canvas and
// no GObj for a negative index) with the box f1-f5 and every value at its
// default; r3 = the text.
void TUL_SisLib_803A5ACC(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A5ACC;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 id = cpu.regs.gpr[3];
  i32 n = i32(cpu.regs.gpr[4]);
  f64 box[5];
  for (u32 i = 0; i < 5; ++i) box[i] = cpu.regs.fpr[1 + i].ps0;
  const u32 h0 = word(cpu, at::TUL_SisLib_804D7978);
  u32 c = 0;
  u32 gobj = 0;
  if (n >= 0) {
    // The id is read before the end test, as the guest does.
    for (c = word(cpu, at::TUL_SisLib_804D797C);; c = word(cpu, c + canvas::next)) {
      if (rt::read16(cpu, c + canvas::canvas_id) == id) {
        if (n <= 0) break;
        --n;
      }
      if (c == 0) {
        print_from<F, at::OSReport>(cpu, {at::sis_no_canvas_report});
        cpu.regs.gpr[3] = 0;
        return;
      }
    }
    gobj =
        call_from<F, at::GObj_Create>(cpu, {rt::read16(cpu, c + canvas::gobj_class), rt::read8(cpu, c + canvas::p_link),
                                            rt::read8(cpu, c + canvas::gobj_priority)});
    call_from<F, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_SisLib_803A84BC, rt::read8(cpu, c + canvas::gx_link),
                                             rt::read8(cpu, c + canvas::gx_priority)});
  }
  u32 last = 0;
  for (u32 t = h0; t != 0; t = word(cpu, t + text::next)) last = t;
  const u32 x = call_from<F, at::TUL_SisLib_Alloc>(cpu, {text::kSize});
  if (word(cpu, at::TUL_SisLib_804D7978) == 0) set_word(cpu, at::TUL_SisLib_804D7978, x);
  if (last != 0) set_word(cpu, last + text::next, x);
  if (gobj != 0)
    call_from<F, at::GObj_InitUserData>(
        cpu, {gobj, u32(rt::read16(cpu, c + canvas::gobj_class) & 0xFF), at::TUL_SisLib_803A5A2C, x});
  constexpr u32 kOne = 0x3F800000;
  set_word(cpu, x + text::next, 0);
  set_word(cpu, x + text::gobj, gobj);
  constexpr u32 kBox[] = {text::pos_x, text::pos_y, text::pos_z, text::box_width, text::box_height};
  for (u32 i = 0; i < 5; ++i) store_f32(cpu, x + kBox[i], float_argument(box[i]));
  for (const u32 f : {text::clip_right, text::clip_left, text::clip_bottom, text::clip_top}) set_word(cpu, x + f, 0);
  set_word(cpu, x + text::scale_y, kOne);
  set_word(cpu, x + text::scale_x, kOne);
  for (const u32 f : {text::str_buf, text::stack, text::text_data}) set_word(cpu, x + f, 0);
  for (u32 i = 4; i-- > 0;) rt::write8(cpu, x + text::bg_color + i, 0);
  for (u32 i = 4; i-- > 0;) rt::write8(cpu, x + text::base_color + i, 255);
  set_word(cpu, x + text::base_char_scale_y, kOne);
  set_word(cpu, x + text::base_char_scale_x, kOne);
  set_word(cpu, x + text::base_kerning_y, 0);
  set_word(cpu, x + text::base_kerning_x, 0);
  rt::write16(cpu, x + text::base_line_delay, 0);
  rt::write16(cpu, x + text::base_char_delay, 0);
  for (const u32 f : {text::base_align, text::base_fit, text::base_proportional}) rt::write8(cpu, x + f, 0);
  rt::write16(cpu, x + text::stack_size, 0);
  rt::write16(cpu, x + text::stack_used, 0);
  for (const u32 f : {text::clip, text::hidden, text::depth_test}) rt::write8(cpu, x + f, 0);
  set_word(cpu, x + text::draw_callback, 0);
  rt::write8(cpu, x + text::sis_id, u8(id));
  cpu.regs.gpr[3] = x;
}

// A text with a GObj is removed by freeing the GObj, whose remover frees the
// text; the GObj word of the freed block is cleared after that.
template <u32 Caller>
void remove_text(Cpu& cpu, u32 x) {
  const u32 gobj = word(cpu, x + text::gobj);
  if (gobj != 0) {
    call_from<Caller, at::TUL_GObjFree, 0>(cpu, {gobj});
    set_word(cpu, x + text::gobj, 0);
  } else {
    call_from<Caller, at::TUL_SisLib_803A5A2C>(cpu, {x});
  }
}

// Removes the text r3 if it is on the text list. The text stays in r31.
void TUL_SisLib_803A5CC4(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A5CC4;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 24, 31, 20);
  r.gpr[31] = r.gpr[3];
  for (u32 t = word(cpu, at::TUL_SisLib_804D7978); t != 0; t = word(cpu, t + text::next)) {
    if (t != r.gpr[31]) continue;
    remove_text<F>(cpu, t);
    break;
  }
  leave_saved_frame(cpu, frame);
}

// Removes every text, or those of one canvas id; each text's next is read
// before it goes.
template <u32 Caller>
void remove_texts(Cpu& cpu, bool all, u32 id) {
  for (u32 t = word(cpu, at::TUL_SisLib_804D7978); t != 0;) {
    const u32 next = word(cpu, t + text::next);
    if (all || rt::read8(cpu, t + text::sis_id) == id) remove_text<Caller>(cpu, t);
    t = next;
  }
}

void TUL_SisLib_803A5D30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  remove_texts<at::TUL_SisLib_803A5D30>(cpu, true, 0);
}

// The texts of the canvas id, then its canvases. A removed canvas still
// serves as the previous one of the next canvas.
void TUL_SisLib_803A5DA0(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A5DA0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 id = cpu.regs.gpr[3];
  remove_texts<F>(cpu, false, id);
  u32 prev = 0;
  for (u32 c = word(cpu, at::TUL_SisLib_804D797C); c != 0;) {
    const u32 next = word(cpu, c + canvas::next);
    if (rt::read16(cpu, c + canvas::canvas_id) == id) {
      if (word(cpu, c + canvas::gobj) != 0) {
        call_from<F, at::TUL_GObjFree, 1>(cpu, {word(cpu, c + canvas::gobj)});
        set_word(cpu, c + canvas::gobj, 0);
      }
      if (prev != 0)
        set_word(cpu, prev + canvas::next, next);
      else
        set_word(cpu, at::TUL_SisLib_804D797C, next);
      free_block<F>(cpu, c);
    }
    prev = c;
    c = next;
  }
}

// Every text and canvas removed and the arena emptied; the slots are kept.
void TUL_SisLib_803A5E70(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A5E70;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  remove_texts<F>(cpu, true, 0);
  for (u32 c = word(cpu, at::TUL_SisLib_804D797C); c != 0;) {
    const u32 next = word(cpu, c + canvas::next);
    if (word(cpu, c + canvas::gobj) != 0) {
      call_from<F, at::TUL_GObjFree, 1>(cpu, {word(cpu, c + canvas::gobj)});
      set_word(cpu, c + canvas::gobj, 0);
    }
    free_block<F>(cpu, c);
    c = next;
  }
  set_word(cpu, at::TUL_SisLib_804D797C, 0);
  set_word(cpu, at::free_head, word(cpu, at::TUL_SisLib_804D796C));
  set_word(cpu, at::used_head, 0);
  const u32 head = word(cpu, at::free_head);
  set_word(cpu, head + sis_block::next, 0);
  set_word(cpu, head + sis_block::data, word(cpu, at::free_head) + sis_block::kHeader);
  set_word(cpu, head + sis_block::size, word(cpu, at::TUL_SisLib_804D7968) - sis_block::kHeader);
}

// The slot's file released and both of its words cleared.
template <u32 Caller>
void release_slot(Cpu& cpu, u32 slot) {
  const u32 file = word(cpu, at::TUL_SisLib_804D1110 + 4 * slot);
  if (file == 0) return;
  call_from<Caller, at::TUL_SisLib_803A947C>(cpu, {file});
  set_word(cpu, at::TUL_SisLib_804D1110 + 4 * slot, 0);
  set_word(cpu, at::TUL_SisLib_804D1124 + 4 * slot, 0);
}

void TUL_SisLib_803A5F50(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A5F50;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 slot = cpu.regs.gpr[3];
  call_from<F, at::TUL_SisLib_803A5DA0>(cpu, {slot});
  release_slot<F>(cpu, slot);
}

void TUL_SisLib_803A5FBC(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A5FBC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<F, at::TUL_SisLib_803A5E70>(cpu);
  for (u32 i = 0; i < kSlots; ++i) release_slot<F>(cpu, i);
  call_from<F, at::TUL_Free>(cpu, {word(cpu, at::TUL_SisLib_804D796C)});
}

// The arena of r3 bytes from the engine heap as one free block; no texts,
// canvases or slots.
void TUL_SisLib_803A6048(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  set_word(cpu, at::TUL_SisLib_804D7968, cpu.regs.gpr[3]);
  set_word(cpu, at::used_head, 0);
  const u32 arena = call_from<at::TUL_SisLib_803A6048, at::TUL_MemAlloc>(cpu, {word(cpu, at::TUL_SisLib_804D7968)});
  set_word(cpu, at::free_head, arena);
  set_word(cpu, at::TUL_SisLib_804D796C, arena);
  const u32 head = word(cpu, at::free_head);
  set_word(cpu, head + sis_block::next, 0);
  set_word(cpu, head + sis_block::data, word(cpu, at::free_head) + sis_block::kHeader);
  set_word(cpu, head + sis_block::size, word(cpu, at::TUL_SisLib_804D7968) - sis_block::kHeader);
  set_word(cpu, at::TUL_SisLib_804D7978, 0);
  set_word(cpu, at::TUL_SisLib_804D797C, 0);
  for (u32 i = 0; i < kSlots; ++i) {
    set_word(cpu, at::TUL_SisLib_804D1110 + 4 * i, 0);
    set_word(cpu, at::TUL_SisLib_804D1124 + 4 * i, 0);
  }
}

// The remover of a canvas camera GObj: its canvas is left without a camera.
void fn_803A60EC(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  for (u32 c = word(cpu, at::TUL_SisLib_804D797C); c != 0; c = word(cpu, c + canvas::next)) {
    if (word(cpu, c + canvas::gobj) != gobj) continue;
    set_word(cpu, c + canvas::gobj, 0);
    return;
  }
}

// A canvas of the id with its texts' GObj class, links and priorities and,
// unless r4 asks for none, a 640 x 480 orthographic camera GObj drawing its
// GX link; r3 = its index among the canvases of the id.
void TUL_SisLib_803A611C(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A611C;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const rt::Regs& r = cpu.regs;
  const u32 id = r.gpr[3];
  const u32 no_camera = r.gpr[4];
  const u32 gobj_class = r.gpr[5] & 0xFFFF;
  const u32 p_link = r.gpr[6] & 0xFF, gobj_priority = r.gpr[7] & 0xFF;
  const u32 gx_link = r.gpr[8] & 0xFF, gx_priority = r.gpr[9] & 0xFF;
  const u32 camera_priority = r.gpr[10];
  u32 count = 0;
  u32 last = 0;
  for (u32 c = word(cpu, at::TUL_SisLib_804D797C); c != 0; c = word(cpu, c + canvas::next)) {
    if (rt::read16(cpu, c + canvas::canvas_id) == id) ++count;
    last = c;
  }
  const u32 t = call_from<F, at::TUL_SisLib_Alloc>(cpu, {canvas::kSize});
  if (word(cpu, at::TUL_SisLib_804D797C) == 0) set_word(cpu, at::TUL_SisLib_804D797C, t);
  if (last != 0) set_word(cpu, last + canvas::next, t);
  rt::write16(cpu, t + canvas::gobj_class, u16(gobj_class));
  rt::write8(cpu, t + canvas::p_link, u8(p_link));
  rt::write8(cpu, t + canvas::gobj_priority, u8(gobj_priority));
  rt::write8(cpu, t + canvas::gx_link, u8(gx_link));
  rt::write8(cpu, t + canvas::gx_priority, u8(gx_priority));
  rt::write16(cpu, t + canvas::canvas_id, u16(id));
  set_word(cpu, t + canvas::next, 0);
  if (no_camera != 0) {
    set_word(cpu, t + canvas::gobj, 0);
    cpu.regs.gpr[3] = count;
    return;
  }
  set_word(cpu, t + canvas::gobj, call_from<F, at::GObj_Create>(cpu, {gobj_class, p_link, gobj_priority}));
  if (word(cpu, t + canvas::gobj) != 0) {
    const u32 camera = call_from<F, at::TUL_CObjLoadDesc>(cpu, {at::TUL_SisLib_8040C4B8});
    if (camera != 0) {
      set_fpr(cpu.regs, 1, 0.0);
      set_fpr(cpu.regs, 2, kCanvasHeight);
      set_fpr(cpu.regs, 3, 0.0);
      set_fpr(cpu.regs, 4, kCanvasWidth);
      call_from<F, at::TUL_CObjSetOrtho>(cpu, {camera});
      call_from<F, at::TUL_GObjObject_80390A70>(
          cpu, {word(cpu, t + canvas::gobj), rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
      call_from<F, at::GObj_SetupGXLinkMax>(cpu, {word(cpu, t + canvas::gobj), at::TUL_GObj_803910D8, camera_priority});
      call_from<F, at::__shl2i>(cpu, {0, 1, gx_link});
      const u32 g = word(cpu, t + canvas::gobj);
      set_word(cpu, g + tul_gobj::gx_link_mask, cpu.regs.gpr[3]);
      set_word(cpu, g + tul_gobj::gx_link_mask_low, cpu.regs.gpr[4]);
      call_from<F, at::GObj_InitUserData>(
          cpu, {word(cpu, t + canvas::gobj), gobj_class & 0xFF, at::fn_803A60EC, word(cpu, t + canvas::gobj)});
    } else {
      call_from<F, at::TUL_GObjFree>(cpu, {word(cpu, t + canvas::gobj)});
      set_word(cpu, t + canvas::gobj, 0);
    }
  }
  cpu.regs.gpr[3] = count;
}

// Loads the data file into the slot and finds the named public table in it.
void TUL_SisLib_803A62A0(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A62A0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 slot = cpu.regs.gpr[3];
  const u32 file_name = cpu.regs.gpr[4];
  const u32 symbol = cpu.regs.gpr[5];
  const u32 file = call_from<F, at::TUL_SisLib_803A945C>(cpu, {file_name});
  set_word(cpu, at::TUL_SisLib_804D1110 + 4 * slot, file);
  if (file == 0) report_and_stop<F, 0>(cpu, {at::sis_no_file_report, file_name}, 586);
  const u32 table =
      call_from<F, at::TUL_ArchiveGetPublicAddress>(cpu, {word(cpu, at::TUL_SisLib_804D1110 + 4 * slot), symbol});
  set_word(cpu, at::TUL_SisLib_804D1124 + 4 * slot, table);
  if (table == 0) report_and_stop<F, 1>(cpu, {at::sis_no_symbol_report, symbol}, 591);
}

// Points the text at entry r4 of its slot's table and resets every current
// value to its base value, with a fresh zeroed state stack.
void TUL_SisLib_803A6368(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A6368;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 x = cpu.regs.gpr[3];
  const u32 entry = cpu.regs.gpr[4];
  const u32 table = word(cpu, at::TUL_SisLib_804D1124 + 4 * rt::read8(cpu, x + text::sis_id));
  if (table != 0) set_word(cpu, x + text::text_data, word(cpu, table + 4 * entry));
  set_word(cpu, x + text::reveal_pos, 0);
  set_word(cpu, x + text::cursor_y, 0);
  set_word(cpu, x + text::cursor_x, 0);
  rt::guest_memmove(cpu, x + text::color, x + text::base_color, 4);
  set_word(cpu, x + text::char_scale_x, word(cpu, x + text::base_char_scale_x));
  set_word(cpu, x + text::char_scale_y, word(cpu, x + text::base_char_scale_y));
  set_word(cpu, x + text::kerning_x, word(cpu, x + text::base_kerning_x));
  set_word(cpu, x + text::kerning_y, word(cpu, x + text::base_kerning_y));
  rt::write16(cpu, x + text::char_delay, rt::read16(cpu, x + text::base_char_delay));
  rt::write16(cpu, x + text::line_delay, rt::read16(cpu, x + text::base_line_delay));
  rt::write8(cpu, x + text::align, rt::read8(cpu, x + text::base_align));
  rt::write8(cpu, x + text::proportional, rt::read8(cpu, x + text::base_proportional));
  rt::write8(cpu, x + text::fit, rt::read8(cpu, x + text::base_fit));
  rt::write16(cpu, x + text::stack_used, 0);
  set_word(cpu, x + text::reveal_count, 0);
  set_word(cpu, x + text::reveal_wait, 0);
  rt::write8(cpu, x + text::reveal_stop, 0);
  if (word(cpu, x + text::stack) != 0) free_block<F>(cpu, word(cpu, x + text::stack));
  set_word(cpu, x + text::stack, call_from<F, at::TUL_SisLib_Alloc>(cpu, {kStackBytes}));
  rt::write16(cpu, x + text::stack_size, kStackBytes);
  for (u32 i = 0; i < rt::read16(cpu, x + text::stack_size); ++i) rt::write8(cpu, word(cpu, x + text::stack) + i, 0);
}

constexpr Port kPorts[] = {
    {at::TUL_SisLib_Alloc, TUL_SisLib_Alloc, rt::return_kind::r3},
    {at::TUL_SisLib_Free, TUL_SisLib_Free, rt::return_kind::none},
    {at::TUL_SisLib_803A5A2C, TUL_SisLib_803A5A2C, rt::return_kind::none},
    {at::TUL_SisLib_803A5ACC, TUL_SisLib_803A5ACC, rt::return_kind::r3},
    {at::TUL_SisLib_803A5CC4, TUL_SisLib_803A5CC4, rt::return_kind::none},
    {at::TUL_SisLib_803A5D30, TUL_SisLib_803A5D30, rt::return_kind::none},
    {at::TUL_SisLib_803A5DA0, TUL_SisLib_803A5DA0, rt::return_kind::none},
    {at::TUL_SisLib_803A5E70, TUL_SisLib_803A5E70, rt::return_kind::none},
    {at::TUL_SisLib_803A5F50, TUL_SisLib_803A5F50, rt::return_kind::none},
    {at::TUL_SisLib_803A5FBC, TUL_SisLib_803A5FBC, rt::return_kind::none},
    {at::TUL_SisLib_803A6048, TUL_SisLib_803A6048, rt::return_kind::none},
    {at::fn_803A60EC, fn_803A60EC, rt::return_kind::none},
    {at::TUL_SisLib_803A611C, TUL_SisLib_803A611C, rt::return_kind::r3},
    {at::TUL_SisLib_803A62A0, TUL_SisLib_803A62A0, rt::return_kind::none},
    {at::TUL_SisLib_803A6368, TUL_SisLib_803A6368, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_sislib
