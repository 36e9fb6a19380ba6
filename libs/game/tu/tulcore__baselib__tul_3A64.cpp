// The text library's streams: copying and appending command streams, the
// entry search of dynamic texts, the conversion of one-byte strings into
// full-width stream characters, and the dynamic texts whose entries are
// formatted, replaced, moved, recoloured and rescaled at run time.
#include <utility>

#include "game/port.h"
#include "game/records/tul_text.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_tulcore_baselib_tul_3A64 {
namespace {

namespace at {
constexpr u32 TUL_SisLib_803A6478 = 0x803A6478;
constexpr u32 TUL_SisLib_803A6530 = 0x803A6530;
constexpr u32 TUL_SisLib_803A660C = 0x803A660C;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A67EC = 0x803A67EC;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 fn_803A6FEC = 0x803A6FEC;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A746C = 0x803A746C;
constexpr u32 TUL_SisLib_803A74F0 = 0x803A74F0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
constexpr u32 TUL_SisLib_803A75E0 = 0x803A75E0;
constexpr u32 TUL_SisLib_803A7664 = 0x803A7664;

constexpr u32 vsnprintf = 0x80323DC8;
constexpr u32 TUL_SisLib_Alloc = 0x803A5798;
constexpr u32 TUL_SisLib_Free = 0x803A594C;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;

constexpr u32 TUL_SisLib_8040C680 = 0x8040C680;
constexpr u32 lbl_8040C8C0 = 0x8040C8C0;
constexpr u32 TUL_SisLib_804D1124 = 0x804D1124;
}  // namespace at

namespace text = tul_text;
namespace str_buf = tul_text_str_buf;

// The commands this unit writes (their codes are fixed by its writers).
constexpr u8 kOffset = 7;
constexpr u8 kKerning = 10;
constexpr u8 kKerningEnd = 11;
constexpr u8 kColor = 12;
constexpr u8 kColorEnd = 13;
constexpr u8 kScale = 14;
constexpr u8 kScaleEnd = 15;
constexpr u32 kEntryHeader = 14;                   // offset, colour and scale commands
constexpr u32 kEntryOverhead = kEntryHeader + 3;   // with the two end commands and the stream's 0
constexpr u32 kConvertedChars = 287;               // entries of the conversion tables searched
constexpr u32 kSourceLimit = 127;                  // last source index converted
constexpr u32 kFormatted = 104, kConverted = 232;  // the formatting functions' buffers in their frames
constexpr f64 kFraction = 256.0;

// The length of the stream item that starts with c when a stream is copied
// or walked to its end: commands by their code, characters 2 bytes.
u32 copy_length(u32 c) {
  if (c >= 0x20) return 2;
  if (c == 5) return 3;
  if ((c >= 6 && c <= 10) || c == 14) return 5;
  if (c == 12) return 4;
  return 1;
}

// Copies the stream at s to d item by item, every byte read before it is
// stored; the address of the 0 written.
u32 copy_stream(Cpu& cpu, u32 d, u32 s) {
  for (;;) {
    const u32 c = rt::read8(cpu, s);
    if (c == 0) {
      rt::write8(cpu, d, 0);
      return d;
    }
    const u32 n = copy_length(c);
    for (u32 k = 0; k < n; ++k) rt::write8(cpu, d + k, rt::read8(cpu, s + k));
    d += n;
    s += n;
  }
}

// Entry i and entry j of the slot's table, read in that order.
std::pair<u32, u32> slot_entries(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 table = word(cpu, at::TUL_SisLib_804D1124 + 4 * r.gpr[3]);
  const u32 d = word(cpu, table + 4 * r.gpr[4]);
  return {d, word(cpu, table + 4 * r.gpr[5])};
}

void TUL_SisLib_803A6478(Cpu& cpu) { cpu.regs.gpr[3] = copy_stream(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// Entry j's stream over entry i's, in place.
void TUL_SisLib_803A6530(Cpu& cpu) {
  const auto [d, s] = slot_entries(cpu);
  cpu.regs.gpr[3] = copy_stream(cpu, d, s);
}

// Entry j's stream appended to entry i's.
void TUL_SisLib_803A660C(Cpu& cpu) {
  auto [d, s] = slot_entries(cpu);
  for (u32 c = rt::read8(cpu, d); c != 0; c = rt::read8(cpu, d)) d += copy_length(c);
  copy_stream(cpu, d, s);
}

// The appends of a dynamic text's stream: `cur` read twice, advanced, then
// the byte stored where it was.
void append(Cpu& cpu, u32 buffer, u32 byte) {
  const u32 at_cur = word(cpu, buffer + str_buf::cur);
  set_word(cpu, buffer + str_buf::cur, word(cpu, buffer + str_buf::cur) + 1);
  rt::write8(cpu, at_cur, u8(byte));
}

// fctiwz of the value and of 256 times it: the two bytes of a scale.
u32 integer_byte(f64 v) { return u32(ppc::truncate_to_i32(v)) & 0xFF; }
u32 fraction_byte(f64 v) { return u32(ppc::truncate_to_i32(ppc::fmuls(kFraction, v))) & 0xFF; }

// Grows the stream block by whole 128-byte steps to hold `need` bytes, the
// old stream copied byte by byte and freed; the text follows the new block.
template <u32 Caller>
void grow_stream(Cpu& cpu, u32 t, u32 buffer, u32 need) {
  const u32 size = word(cpu, buffer + str_buf::size);
  const u32 s0 = word(cpu, buffer + str_buf::start);
  if (size >= need) return;
  set_word(cpu, buffer + str_buf::size, size + ((need - size) & ~(str_buf::kGrowth - 1)) + str_buf::kGrowth);
  const u32 block = call_from<Caller, at::TUL_SisLib_Alloc>(cpu, {word(cpu, buffer + str_buf::size)});
  for (u32 k = 0; k < word(cpu, buffer + str_buf::cur) - word(cpu, buffer + str_buf::start) + 1; ++k)
    rt::write8(cpu, block + k, rt::read8(cpu, s0 + k));
  set_word(cpu, buffer + str_buf::start, block);
  set_word(cpu, t + text::text_data, block);
  set_word(cpu, buffer + str_buf::cur, block + (word(cpu, buffer + str_buf::cur) - s0));
  call_from<Caller, at::TUL_SisLib_Free>(cpu, {s0});
}

// A dynamic text: a text over the whole screen with an empty 128-byte stream.
void TUL_SisLib_803A6754(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A6754;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr f64 kBox[] = {0.0, 0.0, 0.0, 640.0, 480.0};
  for (u32 i = 0; i < 5; ++i) set_fpr(cpu.regs, 1 + i, kBox[i]);
  const u32 t = call_from<F, at::TUL_SisLib_803A5ACC>(cpu);
  const u32 buffer = call_from<F, at::TUL_SisLib_Alloc, 0>(cpu, {str_buf::kSize});
  set_word(cpu, t + text::str_buf, buffer);
  const u32 stream = call_from<F, at::TUL_SisLib_Alloc, 1>(cpu, {str_buf::kGrowth});
  set_word(cpu, buffer + str_buf::start, stream);
  set_word(cpu, buffer + str_buf::cur, stream);
  set_word(cpu, buffer + str_buf::size, str_buf::kGrowth);
  rt::write8(cpu, word(cpu, buffer + str_buf::cur), 0);
  set_word(cpu, buffer + str_buf::count, 0);
  call_from<F, at::TUL_SisLib_803A6368>(cpu, {t, 0});
  set_word(cpu, t + text::text_data, word(cpu, buffer + str_buf::start));
  cpu.regs.gpr[3] = t;
}

// The full-width code of a source character and whether it stands in a
// kerning run (digits, space, full stop, colon); 0 for a byte that starts a
// two-byte code of its own.
struct FullWidth {
  u32 first;
  u32 second;
  bool open;
};
FullWidth full_width(u32 c) {
  switch (c) {
    case ' ': return {0x81, 0x40, true};
    case '"': return {0x81, 0x68, false};
    case '\'': return {0x81, 0x66, false};
    case ',': return {0x81, 0x43, false};
    case '-': return {0x81, 0x7C, false};
    case '.': return {0x81, 0x44, true};
    case ':': return {0x81, 0x46, true};
    default: break;
  }
  if (c >= '0' && c <= '9') return {0x82, c + 0x1F, true};
  if (c >= 'A' && c <= 'Z') return {0x82, c + 0x1F, false};
  if (c >= 'a' && c <= 'z') return {0x82, c + 0x20, false};
  return {0, 0, false};
}

// The one-byte string at r4 as stream characters at r3, digits and the like
// in kerning runs; r3 = the bytes written. The run flag and the length live
// in the frame (r1+16, r1+8).
void TUL_SisLib_803A67EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  const u32 d = cpu.regs.gpr[3];
  const u32 s = cpu.regs.gpr[4];
  const u32 run = sp + 16, length = sp + 8;
  set_word(cpu, run, 0);
  set_word(cpu, length, 0);
  const auto put = [&](u32 byte) {
    const u32 at_length = word(cpu, length);
    set_word(cpu, length, word(cpu, length) + 1);
    rt::write8(cpu, d + at_length, u8(byte));
  };
  for (u32 i = 0; i <= kSourceLimit; ++i) {
    const u32 c = rt::read8(cpu, s + i);
    if (c == 0) {
      if (word(cpu, run) != 0) put(kKerningEnd);
      break;
    }
    FullWidth code = full_width(c);
    if (code.open) {
      u32 k = word(cpu, run);
      u32 l = word(cpu, length);
      if (k == 0) {
        constexpr u8 kOpen[] = {kKerning, 0xF4, 0x00, 0x00, 0x00};
        for (u32 b = 0; b < 5; ++b) rt::write8(cpu, d + l + b, kOpen[b]);
        k = 1;
        l += 5;
      }
      set_word(cpu, run, k);
      set_word(cpu, length, l);
    } else {
      const u32 l = word(cpu, length);
      rt::write8(cpu, d + l, kKerningEnd);
      set_word(cpu, run, 0);
      set_word(cpu, length, l + 1);
    }
    if (code.first == 0) {
      code.first = c;
      code.second = rt::read8(cpu, s + i + 1);
      ++i;
    }
    for (u32 j = 0; j < kConvertedChars; ++j) {
      if (rt::read8(cpu, at::lbl_8040C8C0 + 2 * j) != code.first ||
          rt::read8(cpu, at::lbl_8040C8C0 + 2 * j + 1) != code.second)
        continue;
      put(rt::read8(cpu, at::TUL_SisLib_8040C680 + 2 * j));
      put(rt::read8(cpu, at::TUL_SisLib_8040C680 + 2 * j + 1));
      break;
    }
  }
  const u32 l = word(cpu, length);
  rt::write8(cpu, d + l, 0);
  cpu.regs.gpr[3] = l;
}

// vsnprintf of the caller's format into the frame's buffer, then its
// conversion; the converted length.
template <u32 Caller>
u32 format_run(Cpu& cpu, const rt::Frame& frame, u32 list, u32 named_gprs, u32 named_fprs, u32 format) {
  const u32 sp = cpu.regs.gpr[1];
  rt::guest_va_start(frame, list, named_gprs, named_fprs);
  call_from<Caller, at::vsnprintf>(cpu, {sp + kFormatted, 0xFFFFFFFF, format, list});
  return call_from<Caller, at::TUL_SisLib_803A67EC>(cpu, {sp + kConverted, sp + kFormatted});
}

// Appends an entry at (f1, f2) in the text's base colour and scale with the
// formatted characters; r3 = its entry number.
void TUL_SisLib_803A6B98(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A6B98;
  rt::Frame frame = rt::frame_enter(cpu, 480);
  rt::va_save_registers(frame);
  const u32 sp = cpu.regs.gpr[1];
  const u32 t = cpu.regs.gpr[3];
  const u32 format = cpu.regs.gpr[4];
  const f64 x = cpu.regs.fpr[1].ps0;
  const f64 y = cpu.regs.fpr[2].ps0;
  const u32 buffer = word(cpu, t + text::str_buf);
  u32 length = 0;
  rt::write8(cpu, sp + kConverted, 0);
  if (format != 0) length = format_run<F>(cpu, frame, sp + 360, 2, 2, format);
  const u32 used = word(cpu, buffer + str_buf::cur) - word(cpu, buffer + str_buf::start);
  grow_stream<F>(cpu, t, buffer, used + length + kEntryOverhead);
  append(cpu, buffer, kOffset);
  const u32 xi = u32(ppc::truncate_to_i32(x));
  append(cpu, buffer, xi >> 8);
  append(cpu, buffer, xi);
  const u32 yi = u32(ppc::truncate_to_i32(y));
  append(cpu, buffer, yi >> 8);
  append(cpu, buffer, yi);
  append(cpu, buffer, kColor);
  for (u32 i = 0; i < 3; ++i) append(cpu, buffer, rt::read8(cpu, t + text::base_color + i));
  append(cpu, buffer, kScale);
  for (const u32 field : {text::base_char_scale_x, text::base_char_scale_y}) {
    append(cpu, buffer, integer_byte(f32_at(cpu, t + field)));
    append(cpu, buffer, fraction_byte(f32_at(cpu, t + field)));
  }
  for (u32 i = 0; i < length; ++i) append(cpu, buffer, rt::read8(cpu, sp + kConverted + i));
  append(cpu, buffer, kScaleEnd);
  append(cpu, buffer, kColorEnd);
  rt::write8(cpu, word(cpu, buffer + str_buf::cur), 0);
  const u32 number = word(cpu, buffer + str_buf::count);
  set_word(cpu, buffer + str_buf::count, word(cpu, buffer + str_buf::count) + 1);
  cpu.regs.gpr[3] = number;
}

// The n-th offset command of the stream (from 0), or 0; with q, the byte
// length of its character run (characters and kerning commands) in the u32
// at q.
void fn_803A6FEC(Cpu& cpu) {
  u32 p = cpu.regs.gpr[3];
  i32 n = i32(cpu.regs.gpr[4]);
  const u32 q = cpu.regs.gpr[5];
  for (;;) {
    const u32 c = rt::read8(cpu, p);
    if (c == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    if (c == kOffset) {
      if (--n < 0) break;
      p += 5;
    } else if (c == kKerning || c == kScale) {
      p += 5;
    } else if (c == kKerningEnd || c == kColorEnd || c == kScaleEnd) {
      p += 1;
    } else if (c == kColor) {
      p += 4;
    } else {
      p += 2;
    }
  }
  cpu.regs.gpr[3] = p;
  if (q == 0) return;
  set_word(cpu, q, 0);
  for (u32 e = p + kEntryHeader;;) {
    const u32 c = rt::read8(cpu, e);
    const u32 m = c >= 0x20 ? 2 : c == kKerning ? 5 : c == kKerningEnd ? 1 : 0;
    set_word(cpu, q, word(cpu, q) + m);
    e += m;
    if (m == 0) return;
  }
}

// Replaces entry n's characters with the formatted ones (none for a format
// of 0), moving the rest of the stream; r3 = 1, or 0 without such an entry.
void TUL_SisLib_803A70A0(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A70A0;
  rt::Frame frame = rt::frame_enter(cpu, 432);
  rt::va_save_registers(frame);
  const u32 sp = cpu.regs.gpr[1];
  const u32 t = cpu.regs.gpr[3];
  const u32 n = cpu.regs.gpr[4];
  const u32 format = cpu.regs.gpr[5];
  const u32 run_length = sp + 360;
  const u32 p = call_from<F, at::fn_803A6FEC>(cpu, {word(cpu, t + text::text_data), n, run_length});
  if (p == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 buffer = word(cpu, t + text::str_buf);
  u32 c = 0;
  if (format != 0) c = format_run<F>(cpu, frame, sp + 364, 3, 0, format);
  const u32 o = word(cpu, run_length);
  u32 d = p + kEntryHeader;
  if (i32(o) < i32(c)) {
    const u32 end = word(cpu, buffer + str_buf::cur);
    const u32 s0 = word(cpu, buffer + str_buf::start);
    const u32 need = c + (word(cpu, buffer + str_buf::cur) - s0) + 1;
    const u32 m = end - d;
    if (word(cpu, buffer + str_buf::size) < need) {
      grow_stream<F>(cpu, t, buffer, need);
      d = word(cpu, buffer + str_buf::cur) - m;
    }
    const u32 shift = c - o;
    for (u32 k = m; k >= 1; --k) rt::write8(cpu, d + k + shift, rt::read8(cpu, d + k));
    set_word(cpu, buffer + str_buf::cur, word(cpu, buffer + str_buf::cur) + shift);
  } else if (i32(c) < i32(o)) {
    const u32 shift = o - c;
    const u32 count = word(cpu, buffer + str_buf::cur) - d;
    for (u32 i = 0; i < count; ++i) rt::write8(cpu, d + i, rt::read8(cpu, d + shift + i));
    set_word(cpu, buffer + str_buf::cur, word(cpu, buffer + str_buf::cur) - shift);
  }
  for (u32 i = 0; i < c; ++i) rt::write8(cpu, d + i, rt::read8(cpu, sp + kConverted + i));
  rt::write8(cpu, d + c, kScaleEnd);
  cpu.regs.gpr[3] = 1;
}

// The entry's offset command, found before its operands are changed.
template <u32 Caller>
u32 entry_at(Cpu& cpu, u32 t, u32 n) {
  return call_from<Caller, at::fn_803A6FEC>(cpu, {word(cpu, t + text::text_data), n, 0});
}

void TUL_SisLib_803A746C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const f64 x = cpu.regs.fpr[1].ps0;
  const f64 y = cpu.regs.fpr[2].ps0;
  const u32 p = entry_at<at::TUL_SisLib_803A746C>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  if (p == 0) return;
  const u32 xi = u32(ppc::truncate_to_i32(x));
  rt::write8(cpu, p + 1, u8(xi >> 8));
  const u32 yi = u32(ppc::truncate_to_i32(y));
  rt::write8(cpu, p + 2, u8(xi));
  rt::write8(cpu, p + 3, u8(yi >> 8));
  rt::write8(cpu, p + 4, u8(yi));
}

void TUL_SisLib_803A74F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 colour = cpu.regs.gpr[5];
  const u32 p = entry_at<at::TUL_SisLib_803A74F0>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  if (p == 0) return;
  for (u32 i = 0; i < 3; ++i) rt::write8(cpu, p + 6 + i, rt::read8(cpu, colour + i));
}

void TUL_SisLib_803A7548(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const f64 sx = cpu.regs.fpr[1].ps0;
  const f64 sy = cpu.regs.fpr[2].ps0;
  const u32 p = entry_at<at::TUL_SisLib_803A7548>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  if (p == 0) return;
  rt::write8(cpu, p + 10, u8(integer_byte(sx)));
  rt::write8(cpu, p + 11, u8(fraction_byte(sx)));
  rt::write8(cpu, p + 12, u8(integer_byte(sy)));
  rt::write8(cpu, p + 13, u8(fraction_byte(sy)));
}

// Empties the entry's characters and gives it the text's base colour.
void TUL_SisLib_803A75E0(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A75E0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  const u32 t = cpu.regs.gpr[3];
  const u32 n = cpu.regs.gpr[4];
  clear_float_args_flag(cpu);
  if (call_from<F, at::TUL_SisLib_803A70A0>(cpu, {t, n, 0}) == 0) return;
  rt::guest_memmove(cpu, sp + 16, t + text::base_color, 4);
  const u32 p = entry_at<F>(cpu, t, n);
  if (p == 0) return;
  for (u32 i = 0; i < 3; ++i) rt::write8(cpu, p + 6 + i, rt::read8(cpu, sp + 16 + i));
}

void TUL_SisLib_803A7664(Cpu& cpu) {
  const u32 buffer = word(cpu, cpu.regs.gpr[3] + text::str_buf);
  set_word(cpu, buffer + str_buf::cur, word(cpu, buffer + str_buf::start));
  rt::write8(cpu, word(cpu, buffer + str_buf::cur), 0);
  set_word(cpu, buffer + str_buf::count, 0);
}

constexpr Port kPorts[] = {
    {at::TUL_SisLib_803A6478, TUL_SisLib_803A6478, rt::return_kind::r3},
    {at::TUL_SisLib_803A6530, TUL_SisLib_803A6530, rt::return_kind::r3},
    {at::TUL_SisLib_803A660C, TUL_SisLib_803A660C, rt::return_kind::none},
    {at::TUL_SisLib_803A6754, TUL_SisLib_803A6754, rt::return_kind::r3},
    {at::TUL_SisLib_803A67EC, TUL_SisLib_803A67EC, rt::return_kind::r3},
    {at::TUL_SisLib_803A6B98, TUL_SisLib_803A6B98, rt::return_kind::r3},
    {at::fn_803A6FEC, fn_803A6FEC, rt::return_kind::r3},
    {at::TUL_SisLib_803A70A0, TUL_SisLib_803A70A0, rt::return_kind::r3},
    {at::TUL_SisLib_803A746C, TUL_SisLib_803A746C, rt::return_kind::none},
    {at::TUL_SisLib_803A74F0, TUL_SisLib_803A74F0, rt::return_kind::none},
    {at::TUL_SisLib_803A7548, TUL_SisLib_803A7548, rt::return_kind::none},
    {at::TUL_SisLib_803A75E0, TUL_SisLib_803A75E0, rt::return_kind::none},
    {at::TUL_SisLib_803A7664, TUL_SisLib_803A7664, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tul_3A64
