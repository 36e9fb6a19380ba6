// The text library's state stack, the measurement of a line of a command
// stream, the renderer that draws a text glyph by glyph with its typewriter
// reveal, and the two data-file wrappers of the text slots.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/tul_text.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/gx_fifo.h"

namespace korv::game::tu::u_tulcore_baselib_tul_3A76 {
namespace {

namespace at {
// Guest entry addresses of the functions ported below. They key the port table at the end, and the
// distance between two neighbours gives the size of the code a jump table entry may point into.
constexpr u32 TUL_SisLib_803A7684 = 0x803A7684;
constexpr u32 TUL_SisLib_803A7F0C = 0x803A7F0C;
constexpr u32 TUL_SisLib_803A8134 = 0x803A8134;
constexpr u32 TUL_SisLib_803A84BC = 0x803A84BC;
constexpr u32 TUL_SisLib_803A945C = 0x803A945C;
constexpr u32 TUL_SisLib_803A947C = 0x803A947C;

constexpr u32 lbArchive_LoadArchive = 0x80016BE0;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXInitTexObj = 0x8033E9B0;
constexpr u32 GXLoadTexObj = 0x8033EFD0;
constexpr u32 GXSetTevColorIn = 0x8033FF68;
constexpr u32 GXSetTevAlphaIn = 0x8033FFE8;
constexpr u32 GXSetTevColorOp = 0x8034006C;
constexpr u32 GXSetTevAlphaOp = 0x8034012C;
constexpr u32 GXSetTevColor = 0x803401EC;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetProjection = 0x803412BC;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 GXSetViewport = 0x803416EC;
constexpr u32 GXSetScissor = 0x8034175C;
constexpr u32 MTXOrtho = 0x80342CBC;
constexpr u32 TUL_StateSetZMode = 0x80361BB8;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_StateSetNumChans = 0x803623D0;
constexpr u32 TUL_CObjGetViewingMtx = 0x803695F0;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_SisLib_Alloc = 0x803A5798;
constexpr u32 TUL_SisLib_Free = 0x803A594C;

constexpr u32 sis_measure_table = 0x8040C5A8;
constexpr u32 sis_render_table = 0x8040C614;
// Width table of the built-in characters, two bytes for each: blank columns on the left, then on
// the right. TUL_SisLib_FontAtlas holds the images in the same order.
constexpr u32 TUL_SisLib_8040CB00 = 0x8040CB00;
constexpr u32 TUL_SisLib_FontAtlas = 0x8040CD40;
// Table of font pointers indexed by a text's sis_id. A zero entry means no font is set for that
// slot; otherwise the record's first word is the glyph images and its second the width table.
constexpr u32 TUL_SisLib_804D1124 = 0x804D1124;
constexpr u32 sis_fixed_unit = 0x804DEACC;
constexpr u32 sis_int_bias_signed = 0x804DEAD0;
constexpr u32 sis_int_bias_unsigned = 0x804DEAD8;
constexpr u32 sis_origin = 0x804DEAE0;
constexpr u32 sis_cell_size = 0x804DEAE4;
constexpr u32 sis_space_width = 0x804DEAE8;
constexpr u32 sis_unit = 0x804DEAEC;
constexpr u32 sis_center_factor = 0x804DEAF0;
constexpr u32 sis_screen_width = 0x804DEAF4;
constexpr u32 sis_screen_height = 0x804DEAF8;
constexpr u32 sis_ortho_bottom = 0x804DEAFC;
constexpr u32 sis_ortho_far = 0x804DEB00;
constexpr u32 sis_view_z = 0x804DEB04;
// Read as a double, unlike sis_space_width, because the renderer's space command computes in
// double precision and rounds once at the end.
constexpr u32 sis_space_advance = 0x804DEB08;
}  // namespace at

namespace text = tul_text;

// The state stack's entry kinds and their sizes (operands and tag).
constexpr u32 kKerning = 1, kColor = 2, kScale = 3, kAlign = 4, kReturn = 5;
// Tag bit of entries pushed while measuring. It lets the measurement work on the stack the
// renderer is using without removing the renderer's entries.
constexpr u32 kMeasuring = 0x80;
// The largest entry is 5 bytes, so one growth step makes room for whatever is being pushed.
constexpr u32 kStackGrowth = 16;
// Counts the tag byte: colour is 3 + 1, alignment 1 + 1, and the rest 4 + 1. A value that is no
// kind at all would also give 5, so callers test is_kind first.
constexpr u32 entry_size(u32 kind) { return kind == kColor ? 4 : kind == kAlign ? 2 : 5; }
constexpr bool is_kind(u32 kind) { return kind >= kKerning && kind <= kReturn; }

// Scale of the 8.8 format: 1.5 is stored as 384, which is 0x0180.
constexpr f64 kFixedOne = 256.0;
constexpr u32 kHighWord = 0x43300000;
// 32 by 32 texels in 512 bytes, which is half a byte per texel. Glyph n of a font therefore starts
// 512 * n bytes into its images.
constexpr u32 kGlyphBytes = 512;
constexpr u32 kGlyphTexels = 32;
// Character codes from here up to kSlotBase index the built-in font, and codes from kSlotBase on
// index the font of the text's slot. Code 0x2005 is built-in glyph 5, and 0x4003 is slot glyph 3.
constexpr u32 kBuiltinBase = 0x2000;
constexpr u32 kSlotBase = 0x4000;
// A byte of this value or more is the high byte of a two-byte character; smaller bytes are
// commands. This works because the lowest character code, 0x2000, already has 0x20 as its high
// byte.
constexpr u32 kFirstCharacter = 0x20;
// Last index used with the dispatch tables. Bytes 27 to 31 have no handler, and both walks step
// over them as single bytes.
constexpr u32 kLastCommand = 26;

f64 field(Cpu& cpu, u32 t, u32 offset) { return f32_at(cpu, t + offset); }
void set_field(Cpu& cpu, u32 t, u32 offset, f64 value) { store_f32(cpu, t + offset, value); }

// The 8.8 and integer conversions of the guest: the words 0x43300000 and n
// (its sign bit flipped when signed) at slot, the double loaded back, the
// bias double subtracted in single precision.
f64 signed_single(Cpu& cpu, u32 slot, u32 n, f64 bias, WordOrder order) {
  // Flipping the sign bit adds 2^31, so negative numbers become valid low words. For n = -2 the
  // low word is 0x7FFFFFFE, and a bias of 2^52 + 2^31 brings the result back to -2.
  return ppc::fsubs(magic_double(cpu, slot, n ^ 0x80000000, order), bias);
}
f64 unsigned_single(Cpu& cpu, u32 slot, u32 n, f64 bias, WordOrder order) {
  return ppc::fsubs(magic_double(cpu, slot, n, order), bias);
}
// Widens a signed halfword operand to 32 bits, so 0xFF80 becomes 0xFFFFFF80, or -128, before it
// goes through signed_single.
u32 sign_extended16(Cpu& cpu, u32 addr) { return u32(i32(i16(rt::read16(cpu, addr)))); }

// 256 times the single, truncated: the 8.8 image the stack keeps.
u32 fixed_image(f64 v) { return u32(ppc::truncate_to_i32(ppc::fmuls(kFixedOne, v))); }

// Pushes an entry of the kind in r5's low seven bits (the tag keeps r5's low
// byte) on the text's stack: the saved kerning, colour, scale, alignment, or
// r4 as a return address; the stack grows by 16 bytes when full.
void TUL_SisLib_803A7684(Cpu& cpu) {
  constexpr u32 F = at::TUL_SisLib_803A7684;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 t = cpu.regs.gpr[3];
  const u32 value = cpu.regs.gpr[4];
  const u32 tag = cpu.regs.gpr[5] & 0xFF;
  const u32 kind = tag & 0x7F;
  // An unknown kind leaves the stack as it is. Without this test it would be stored as a return
  // address under a tag that the search can't recognise.
  if (!is_kind(kind)) return;
  const u32 old_size = rt::read16(cpu, t + text::stack_size);
  // An exact fit does not grow the stack: with 16 bytes allocated and 11 used, a scale entry fills
  // it to 16. With 12 used the entry would need 17, so the block is replaced by one of 32.
  if (i32(old_size) < i32(rt::read16(cpu, t + text::stack_used) + entry_size(kind))) {
    const u32 old = word(cpu, t + text::stack);
    const u32 block = call_from<F, at::TUL_SisLib_Alloc>(cpu, {old_size + kStackGrowth});
    // The new block goes into the text before the copy, because the loops below reach the stack
    // through that field. The old address stays in a local until the copy is done, and only then
    // is the old block freed.
    set_word(cpu, t + text::stack, block);
    rt::write16(cpu, t + text::stack_size, u16(old_size + kStackGrowth));
    for (u32 i = 0; i < old_size; ++i) rt::write8(cpu, word(cpu, t + text::stack) + i, rt::read8(cpu, old + i));
    // The new tail is cleared because the pop starts its search above the newest tag and passes
    // over zero bytes. Leftover bytes there could look like a tag.
    for (u32 i = old_size; i < rt::read16(cpu, t + text::stack_size); ++i)
      rt::write8(cpu, word(cpu, t + text::stack) + i, 0);
    call_from<F, at::TUL_SisLib_Free>(cpu, {old});
  }
  // Appends one byte and counts it. The stack address and the count are read from the text each
  // time, so this works the same after a growth.
  const auto put = [&](u32 byte) {
    const u32 p = word(cpu, t + text::stack);
    const u32 n = rt::read16(cpu, t + text::stack_used);
    rt::write16(cpu, t + text::stack_used, u16(n + 1));
    rt::write8(cpu, p + n, u8(byte));
  };
  // Stores the low 16 bits of the 8.8 image, high byte first, so that the pop can read them back
  // as one halfword. A kerning of -0.5 gives -128 and is stored as FF 80. Fractions finer than
  // 1/256 are lost here.
  const auto put_fixed = [&](u32 offset) {
    put(fixed_image(field(cpu, t, offset)) >> 8);
    put(fixed_image(field(cpu, t, offset)));
  };
  switch (kind) {
    case kKerning:
      put_fixed(text::kerning_x);
      put_fixed(text::kerning_y);
      break;
    case kColor:
      // The alpha byte is not saved, and the pop does not touch it either.
      for (u32 i = 0; i < 3; ++i) put(rt::read8(cpu, t + text::color + i));
      break;
    case kScale:
      put_fixed(text::char_scale_x);
      put_fixed(text::char_scale_y);
      break;
    case kAlign: put(rt::read8(cpu, t + text::align)); break;
    default:
      // Only kReturn gets here, since other values were rejected above. The shifts 24, 16, 8 and 0
      // lay the address down high byte first, so the pop can read it as a word.
      for (u32 shift = 32; shift > 0; shift -= 8) put(value >> (shift - 8));
      break;
  }
  // The tag is written after its operands, so a search from the top down meets it first and learns
  // from it how many bytes to step over.
  put(tag);
}

// Pops the newest entry of the kind in r4's low seven bits, restoring what
// it saved (the search starts one byte above the newest tag); the entry stays
// when its measuring flag differs from r4's. r3 = a return entry's address,
// else 0.
void TUL_SisLib_803A7F0C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  open_frame(cpu, 32);
  const u32 sp = r.gpr[1];
  const u32 t = r.gpr[3];
  const u32 want = r.gpr[4] & 0x7F;
  const u32 flag = r.gpr[4] & kMeasuring;
  u32 result = 0;
  // Example: a scale entry fills bytes 0 to 4 and a colour entry bytes 5 to 8, so 9 bytes are
  // used. A search for the scale reads the zero at 9, meets the colour tag at 8 and steps to 5,
  // then meets the scale tag at 4 and stops with i = 0.
  i32 i = i32(rt::read16(cpu, t + text::stack_used));
  u32 tag = 0;
  bool found = false;
  while (i >= 0) {
    tag = rt::read8(cpu, word(cpu, t + text::stack) + u32(i));
    const u32 kind = tag & 0x7F;
    if (!is_kind(kind)) {
      --i;
      continue;
    }
    // Moves from the tag to the first operand byte of its entry. If the kind is not the wanted
    // one, one more step reaches the tag of the entry below.
    i -= i32(entry_size(kind) - 1);
    if (kind != want) {
      --i;
      continue;
    }
    found = true;
    break;
  }
  // When no entry of the kind exists, nothing in the text changes and the result is 0. Both walks
  // take that result for a return entry as the end of the whole stream.
  if (found) {
    const u32 at_entry = u32(i);
    const auto stack_at = [&](u32 k) { return word(cpu, t + text::stack) + at_entry + k; };
    const f64 unit = sda2_f32(cpu, at::sis_fixed_unit);
    switch (want) {
      case kKerning: {
        const f64 bias = sda2_f64(cpu, at::sis_int_bias_signed);
        // Kerning is read as signed, since it may pull characters together. Scales below are read
        // as unsigned, so their range is 0 to just under 256.
        const f64 x = signed_single(cpu, sp + 24, sign_extended16(cpu, stack_at(0)), bias, WordOrder::high_first);
        set_field(cpu, t, text::kerning_x, ppc::fmuls(x, unit));
        const f64 y = signed_single(cpu, sp + 16, sign_extended16(cpu, stack_at(2)), bias, WordOrder::high_first);
        set_field(cpu, t, text::kerning_y, ppc::fmuls(y, unit));
        break;
      }
      case kColor:
        for (u32 k = 0; k < 3; ++k) rt::write8(cpu, t + text::color + k, rt::read8(cpu, stack_at(k)));
        break;
      case kScale: {
        const f64 bias = sda2_f64(cpu, at::sis_int_bias_unsigned);
        const f64 x = unsigned_single(cpu, sp + 16, rt::read16(cpu, stack_at(0)), bias, WordOrder::high_first);
        set_field(cpu, t, text::char_scale_x, ppc::fmuls(x, unit));
        const f64 y = unsigned_single(cpu, sp + 24, rt::read16(cpu, stack_at(2)), bias, WordOrder::high_first);
        set_field(cpu, t, text::char_scale_y, ppc::fmuls(y, unit));
        break;
      }
      case kAlign: rt::write8(cpu, t + text::align, rt::read8(cpu, stack_at(0))); break;
      // The only kind that restores no field: the address goes back to the caller, which decides
      // where its cursor continues.
      default: result = word(cpu, stack_at(0)); break;
    }
    // The values are restored whichever side pushed the entry, but only the side that pushed it
    // removes it. A measurement that meets the end of a scale opened by the renderer sees the
    // older scale, and the entry stays for the renderer's own pop.
    if ((tag & kMeasuring) == flag) {
      const u32 size = entry_size(want);
      const u32 p = word(cpu, t + text::stack);
      // The entry need not be the newest, so what lies above it slides down and the freed tail is
      // cleared. In the example of the search, the colour entry moves to bytes 0 to 3, bytes 4 to
      // 8 become zero and 4 bytes stay in use.
      u32 j = at_entry;
      for (; j + size < rt::read16(cpu, t + text::stack_used); ++j)
        rt::write8(cpu, p + j, rt::read8(cpu, p + j + size));
      for (; j < rt::read16(cpu, t + text::stack_used); ++j) rt::write8(cpu, p + j, 0);
      rt::write16(cpu, t + text::stack_used, u16(rt::read16(cpu, t + text::stack_used) - size));
    }
  }
  r.gpr[0] = result;
  r.gpr[3] = result;
  r.gpr[1] = sp + 32;
}

// The measurement's handler blocks, where its dispatch table points.
namespace measure_block {
constexpr u32 end = 0x803A8204;
constexpr u32 call = 0x803A8220;
constexpr u32 scale = 0x803A823C;
constexpr u32 scale_end = 0x803A828C;
// The number is the length of the whole command including its first byte. The handler steps over
// the operands, and the common step at the end of the loop covers the command byte.
constexpr u32 skip5 = 0x803A829C;
constexpr u32 kerning = 0x803A82A4;
constexpr u32 kerning_end = 0x803A82F0;
constexpr u32 skip4 = 0x803A8314;
constexpr u32 skip3 = 0x803A831C;
constexpr u32 proportional_on = 0x803A8324;
constexpr u32 proportional_off = 0x803A832C;
constexpr u32 space = 0x803A8334;
constexpr u32 no_effect = 0x803A843C;
}  // namespace measure_block
// Span from this function to the next one. A handler address outside it is not one of the blocks
// handled here.
constexpr u32 kMeasureSize = at::TUL_SisLib_803A84BC - at::TUL_SisLib_803A8134;

// The measurement's calls of the stack, with its flag; the K-th of each in
// its guest code.
template <u32 K>
u32 measure_pop(Cpu& cpu, u32 t, u32 kind) {
  // The flag makes the pop remove an entry only when the measurement itself pushed it.
  set_args(cpu, {t, kind | kMeasuring});
  rt::call_guest(cpu, at::TUL_SisLib_803A7F0C,
                 return_after_bl<at::TUL_SisLib_803A8134, at::TUL_SisLib_803A7F0C, K>(cpu));
  return cpu.regs.gpr[3];
}
template <u32 K>
void measure_push(Cpu& cpu, u32 t, u32 kind) {
  // Passes the cursor, which still points at the command byte, as the value to store. Only a
  // return entry uses it; the other kinds save fields of the text. So the push has to come before
  // the cursor moves.
  set_args(cpu, {t, cpu.regs.gpr[23], kind | kMeasuring});
  rt::call_guest(cpu, at::TUL_SisLib_803A7684,
                 return_after_bl<at::TUL_SisLib_803A8134, at::TUL_SisLib_803A7684, K>(cpu));
}

// Measures the stream from r3 for the text r4: the width the pen advances
// into [r5] and the tallest character cell into [r6], in unscaled units,
// executing only what changes widths; the text's values and stack are put
// back at the end. The cursor is r23, the text r24, the result addresses
// r25 and r26.
void TUL_SisLib_803A8134(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 152, 24, 144, 22, 48);
  const u32 sp = r.gpr[1];
  r.gpr[23] = r.gpr[3];
  r.gpr[24] = r.gpr[4];
  r.gpr[25] = r.gpr[5];
  r.gpr[26] = r.gpr[6];
  const u32 t = r.gpr[24];
  const u32 width = r.gpr[25];
  const u32 height = r.gpr[26];
  r.gpr[30] = at::TUL_SisLib_8040CB00;
  r.gpr[31] = at::sis_measure_table;
  set_fpr(r, 27, sda2_f32(cpu, at::sis_cell_size));
  set_fpr(r, 28, sda2_f64(cpu, at::sis_int_bias_unsigned));
  set_fpr(r, 29, sda2_f32(cpu, at::sis_fixed_unit));
  set_fpr(r, 30, sda2_f32(cpu, at::sis_space_width));
  set_fpr(r, 31, sda2_f64(cpu, at::sis_int_bias_signed));
  // The values at entry are kept as full singles. Putting them back from the stack's 8.8 images at
  // the end could lose their finer fractions.
  set_fpr(r, 26, field(cpu, t, text::char_scale_x));
  set_fpr(r, 25, field(cpu, t, text::char_scale_y));
  set_fpr(r, 24, field(cpu, t, text::kerning_x));
  // Everything the measurement pushes lies above this count. The flag protects the entries below
  // it, so cutting back to this count restores the stack.
  r.gpr[27] = rt::read16(cpu, t + text::stack_used);
  // The proportional setting is followed in r28 alone. The on and off commands met while measuring
  // therefore never reach the text's own field.
  r.gpr[28] = rt::read8(cpu, t + text::proportional);
  const u32 font = word(cpu, at::TUL_SisLib_804D1124 + 4 * rt::read8(cpu, t + text::sis_id));
  bool font_set = font != 0;
  if (font_set) r.gpr[29] = word(cpu, font + 4);
  const f64 cell = r.fpr[27].ps0;
  // The height starts at one cell in the current scale, so a line with nothing in it still has a
  // height.
  store_f32(cpu, width, sda2_f32(cpu, at::sis_origin));
  store_f32(cpu, height, ppc::fmuls(cell, field(cpu, t, text::char_scale_y)));

  // Adds one pen step to the width: the step plus the horizontal kerning, times the horizontal
  // scale in force at this point of the stream.
  const auto widen = [&](f64 step) {
    store_f32(cpu, width,
              ppc::fmadds(field(cpu, t, text::char_scale_x), ppc::fadds(step, field(cpu, t, text::kerning_x)),
                          f32_at(cpu, width)));
  };
  // Raises the height when the current scale gives a taller cell and never lowers it, so the
  // result is the tallest scale that a character or space was set in.
  const auto heighten = [&] {
    const f64 h = ppc::fmuls(cell, field(cpu, t, text::char_scale_y));
    ppc::fcmp(r, 0, h, f32_at(cpu, height));
    if (h > f32_at(cpu, height)) store_f32(cpu, height, h);
  };
  // A text with str_buf set ignores kerning commands while proportional spacing is on. The opening
  // and the closing command use the same test, so that an ignored opening is matched by an ignored
  // closing.
  const auto kerning_skipped = [&] { return word(cpu, t + text::str_buf) != 0 && r.gpr[28] != 0; };

  for (;;) {
    u32& p = r.gpr[23];
    const u32 c = rt::read8(cpu, p);
    if (c >= kFirstCharacter) {
      widen(cell);
      // The full cell was added above; proportional spacing now takes the blank columns off again.
      if (r.gpr[28] != 0) {
        const u32 k = rt::read16(cpu, p);
        // r29 is loaded only when the slot has a font, so a slot character without one would use a
        // register that this function never set.
        if (k >= kSlotBase && !font_set) rt::check_unset_register(cpu);
        const u32 table = k < kSlotBase ? r.gpr[30] : r.gpr[29];
        const u32 entry = table + 2 * ((k - (k < kSlotBase ? kBuiltinBase : kSlotBase)) & 0xFFFF);
        // Two units of the blanks are left as spacing. Blanks of 5 and 7 narrow the cell by 10.
        // With no blanks at all the count is -2 and the cell grows by 2, which is why the signed
        // conversion is used.
        const u32 n = rt::read8(cpu, entry) + rt::read8(cpu, entry + 1) - 2;
        const f64 blank = signed_single(cpu, sp + 32, n, r.fpr[31].ps0, WordOrder::high_first);
        store_f32(cpu, width, ppc::fnmsubs(field(cpu, t, text::char_scale_x), blank, f32_at(cpu, width)));
      }
      heighten();
      p += 2;
      continue;
    }
    if (c > kLastCommand) {
      p += 1;
      continue;
    }
    // The low two bits are dropped because instruction addresses are multiples of four.
    const u32 block = word(cpu, r.gpr[31] + 4 * c) & ~3u;
    // The subtraction is unsigned, so an address below the function wraps to a huge number and is
    // caught by the same test as one above it. Control then passes on for good, and nothing is
    // restored or closed here.
    if (block - at::TUL_SisLib_803A8134 >= kMeasureSize) {
      rt::tail_call_guest(cpu, block);
      return;
    }
    switch (block) {
      case measure_block::end: {
        // An end command returns from the innermost call if there is one; only with no return
        // entry left does it end the measurement.
        const u32 back = measure_pop<0>(cpu, t, kReturn);
        if (back == 0) {
          // Each step added the kerning behind its character, so one is taken off for the last.
          // This comes before the saved kerning is put back, because it must be the value in force
          // at the end of the line.
          store_f32(cpu, width, ppc::fsubs(f32_at(cpu, width), field(cpu, t, text::kerning_x)));
          set_field(cpu, t, text::char_scale_x, r.fpr[26].ps0);
          set_field(cpu, t, text::char_scale_y, r.fpr[25].ps0);
          set_field(cpu, t, text::kerning_x, r.fpr[24].ps0);
          rt::write16(cpu, t + text::stack_used, u16(r.gpr[27]));
          // Clears what the measurement left above the old count, so that later searches do not
          // take it for entries.
          for (u32 i = rt::read16(cpu, t + text::stack_used); i < rt::read16(cpu, t + text::stack_size); ++i)
            rt::write8(cpu, word(cpu, t + text::stack) + i, 0);
          leave_float_saved_frame(cpu, frame);
          return;
        }
        // The entry holds the address of the call's command byte. With the common step this lands
        // 5 bytes on, behind the command and its address word: a call at 0x1000 resumes at 0x1005.
        p = back + 4;
        break;
      }
      case measure_block::call:
        measure_push<0>(cpu, t, kReturn);
        // The target less one, since the common step below adds one. The return entry was pushed
        // first, while the cursor still stood on the call.
        p = word(cpu, p + 1) - 1;
        break;
      case measure_block::scale: {
        // The old scale is pushed before either field is overwritten. The operands are two
        // unsigned 8.8 halfwords, so 0x0180 converts to 384 before the unit is applied.
        measure_push<1>(cpu, t, kScale);
        const f64 unit = r.fpr[29].ps0;
        const f64 x = unsigned_single(cpu, sp + 40, rt::read16(cpu, p + 1), r.fpr[28].ps0, WordOrder::high_first);
        set_field(cpu, t, text::char_scale_x, ppc::fmuls(x, unit));
        const f64 y = unsigned_single(cpu, sp + 32, rt::read16(cpu, p + 3), r.fpr[28].ps0, WordOrder::high_first);
        set_field(cpu, t, text::char_scale_y, ppc::fmuls(y, unit));
        p += 4;
        break;
      }
      case measure_block::scale_end: measure_pop<1>(cpu, t, kScale); break;
      case measure_block::skip5: p += 4; break;
      case measure_block::kerning:
        if (!kerning_skipped()) {
          measure_push<2>(cpu, t, kKerning);
          const f64 x = signed_single(cpu, sp + 32, sign_extended16(cpu, p + 1), r.fpr[31].ps0, WordOrder::high_first);
          set_field(cpu, t, text::kerning_x, ppc::fmuls(x, r.fpr[29].ps0));
        }
        // The operands are skipped even when the command is ignored; otherwise they would be read
        // as commands or characters. Only the horizontal kerning is taken, because the vertical
        // one does not change a width.
        p += 4;
        break;
      case measure_block::kerning_end:
        if (!kerning_skipped()) measure_pop<2>(cpu, t, kKerning);
        break;
      case measure_block::skip4: p += 3; break;
      case measure_block::skip3: p += 2; break;
      case measure_block::proportional_on: r.gpr[28] = 1; break;
      case measure_block::proportional_off: r.gpr[28] = 0; break;
      case measure_block::space:
        // A space is a one-byte command with its own step width, and no blank columns are taken
        // off it.
        widen(r.fpr[30].ps0);
        heighten();
        break;
      case measure_block::no_effect: break;
      // Reached when the table points inside the function but at none of its known blocks.
      default: no_block("TUL_SisLib_803A8134", block);
    }
    // Every command that falls through to here has moved the cursor over its operands only; this
    // step covers the command byte itself.
    p += 1;
  }
}

// The renderer's blocks: where its jump table points, and the loop's head,
// continuation and exit.
namespace render_block {
// The loop's head, continuation and exit are accepted as table entries too; command() turns each
// of them into the matching Next value.
constexpr u32 loop_head = 0x803A8A04;
constexpr u32 end = 0x803A8A58;
constexpr u32 reset = 0x803A8A74;
constexpr u32 new_line = 0x803A8B10;
constexpr u32 stop = 0x803A8B78;
constexpr u32 pause = 0x803A8BA8;
constexpr u32 speed = 0x803A8BDC;
constexpr u32 offset = 0x803A8BEC;
constexpr u32 call = 0x803A8CC0;
constexpr u32 kerning = 0x803A8CDC;
constexpr u32 kerning_end = 0x803A8D48;
constexpr u32 color = 0x803A8D6C;
constexpr u32 color_end = 0x803A8D98;
constexpr u32 scale = 0x803A8DA8;
constexpr u32 scale_end = 0x803A8E00;
constexpr u32 align_center = 0x803A8E10;
constexpr u32 align_left = 0x803A8E2C;
constexpr u32 align_right = 0x803A8E48;
constexpr u32 align_end = 0x803A8E64;
constexpr u32 proportional_on = 0x803A8E74;
constexpr u32 proportional_off = 0x803A8E80;
constexpr u32 fit_on = 0x803A8E8C;
constexpr u32 fit_off = 0x803A8E98;
constexpr u32 space = 0x803A8EA4;
constexpr u32 next = 0x803A937C;
constexpr u32 exit = 0x803A9384;
}  // namespace render_block
constexpr u32 kRenderSize = at::TUL_SisLib_803A945C - at::TUL_SisLib_803A84BC;
// Return address handed to the text's draw callback when fixed_state calls it.
constexpr u32 kAfterDrawCallback = 0x803A87A4;
constexpr u32 kRenderPass = 2;

// The frame of the renderer (offsets from its r1).
namespace render_frame {
// The offsets leave room for what the calls write: the 12 floats of the position matrix fill 104
// to 151, where tex_obj begins, and the 16 of the projection fill 28 to 91.
constexpr u32 glyph_colour = 20;
constexpr u32 bg_colour = 24;
constexpr u32 projection = 28;
constexpr u32 line_height = 96;
constexpr u32 line_width = 100;
constexpr u32 position_mtx = 104;
constexpr u32 tex_obj = 152;
constexpr u32 saved_align = 184, saved_fit = 185, saved_blue = 186, saved_green = 187, saved_red = 188;
constexpr u32 saved_kerning_y = 192, saved_kerning_x = 196, saved_char_scale_y = 200, saved_char_scale_x = 204;
constexpr u32 unsigned_bias = 208;
constexpr u32 space_advance = 216;
constexpr u32 convert_a = 224;
constexpr u32 convert_b = 232;
constexpr u32 saved_gprs = 240;
constexpr u32 kSize = 456;
}  // namespace render_frame

// One pass of TUL_SisLib_803A84BC on its guest registers and frame.
class TextRenderer {
 public:
  explicit TextRenderer(Cpu& cpu) : cpu_(cpu), r_(cpu.regs) {}

  // The pass is put back only if the walk began, because the saved values are written by
  // start_pass. When the walk left for a block outside the function, the frame is still in use
  // there and must not be closed here.
  void run() {
    const FloatSavedFrame frame =
        enter_float_saved_frame(cpu_, render_frame::kSize, 14, 448, 14, render_frame::saved_gprs);
    sp_ = r_.gpr[1];
    if (set_up()) {
      walk();
      if (left_) return;
      exit_pass();
    }
    leave_float_saved_frame(cpu_, frame);
  }

 private:
  static constexpr u32 F = at::TUL_SisLib_803A84BC;

  u32 t() const { return r_.gpr[31]; }
  u32& cursor() { return r_.gpr[30]; }
  f64 text_f32(u32 offset) { return field(cpu_, t(), offset); }
  void set_text_f32(u32 offset, f64 value) { set_field(cpu_, t(), offset, value); }
  u32 text_u8(u32 offset) { return rt::read8(cpu_, t() + offset); }
  void set_text_u8(u32 offset, u32 value) { rt::write8(cpu_, t() + offset, u8(value)); }
  f64 frame_f32(u32 offset) { return f32_at(cpu_, sp_ + offset); }
  f64 fr(u32 n) const { return r_.fpr[n].ps0; }
  void set_fr(u32 n, f64 value) { set_fpr(r_, n, value); }
  // Puts the values into f1, f2 and so on, where the next call expects its float arguments. It has
  // to come directly before that call.
  void set_frs(std::initializer_list<f64> values) {
    u32 n = 1;
    for (const f64 v : values) set_fr(n++, v);
  }

  template <u32 Target, u32 K = 0>
  u32 call(std::initializer_list<u32> args = {}) {
    return call_from<F, Target, K>(cpu_, args);
  }
  template <u32 K>
  u32 pop(u32 kind) {
    return call<at::TUL_SisLib_803A7F0C, K>({t(), kind});
  }
  // The cursor goes along as the value to store and matters only for kReturn. As in the
  // measurement, the push must precede any move of the cursor.
  template <u32 K>
  void push(u32 kind) {
    call<at::TUL_SisLib_803A7684, K>({t(), cursor(), kind});
  }

  // Signed and unsigned conversions through the frame's two slots.
  f64 signed_at(u32 slot, u32 n) { return signed_single(cpu_, sp_ + slot, n, fr(30), WordOrder::low_first); }
  // Takes its bias from the frame, where signed_at takes it from f30. Both are filled by
  // walk_registers, so neither may be used before it has run.
  f64 unsigned_at(u32 slot, u32 n) {
    return unsigned_single(cpu_, sp_ + slot, n, f64_at(cpu_, sp_ + render_frame::unsigned_bias), WordOrder::low_first);
  }

  // The entry's tests, the camera and the GX state; false when nothing is
  // drawn.
  bool set_up() {
    // r15 holds the GObj only until walk_registers reuses it for the dispatch table. The draw
    // callback needs it, so fixed_state has to run first.
    r_.gpr[15] = r_.gpr[3];
    r_.gpr[5] = 0x80410000;
    r_.gpr[3] = 0x80410000;
    r_.gpr[16] = at::TUL_SisLib_FontAtlas;
    r_.gpr[20] = at::TUL_SisLib_8040CB00;
    // Width table (r21) and images (r18) of the slot's font. They stay zero unless the GObj path
    // finds a font for the text's sis_id.
    r_.gpr[21] = 0;
    r_.gpr[18] = 0;
    gobj_path_ = r_.gpr[15] != 0;
    if (!gobj_path_) {
      r_.gpr[31] = r_.gpr[4];
    } else {
      // A GObj is offered to several passes; outside this one the renderer draws nothing and
      // leaves the reveal where it is.
      if (r_.gpr[4] != kRenderPass) return false;
      r_.gpr[31] = word(cpu_, r_.gpr[15] + tul_gobj::user_data);
    }
    if (text_u8(text::hidden) != 0) return false;
    r_.gpr[0] = word(cpu_, t() + text::text_data);
    if (r_.gpr[0] == 0) return false;
    cursor() = r_.gpr[0];
    if (gobj_path_) {
      r_.gpr[4] = text_u8(text::sis_id);
      r_.gpr[0] = at::TUL_SisLib_804D1124;
      r_.gpr[3] = word(cpu_, at::TUL_SisLib_804D1124 + 4 * r_.gpr[4]);
      if (r_.gpr[3] != 0) {
        r_.gpr[18] = word(cpu_, r_.gpr[3]);
        r_.gpr[21] = word(cpu_, r_.gpr[3] + 4);
      }
      if (text_u8(text::depth_test) != 0)
        call<at::TUL_StateSetZMode, 0>({1, 3, 0});
      else
        call<at::TUL_StateSetZMode, 1>({0, 0, 0});
      const u32 camera = call<at::TUL_CObjGetCurrent>();
      // Both paths fill position_mtx before fixed_state loads it: here from the current camera, in
      // set_up_screen with a fixed matrix.
      call<at::TUL_CObjGetViewingMtx>({camera, sp_ + render_frame::position_mtx});
    } else {
      set_up_screen();
    }
    fixed_state();
    // A background with zero alpha would not show, so its quad is left out.
    if (rt::read8(cpu_, t() + text::bg_color + 3) != 0) background();
    // Glyph alpha is the texture's alpha times the text colour's. It is set after the background,
    // which uses its colour's alpha alone.
    call<at::GXSetTevAlphaIn, 1>({0, 7, 4, 1, 7});
    // This comes after background(), because both use f15, f16, f17 and f19 and the walk needs the
    // clip edges.
    if (text_u8(text::clip) != 0) clip_box();
    // A text with str_buf starts each pass from its base kerning, alignment, proportional and fit
    // settings. That happens before start_pass saves them, so the base values are also what the
    // end of the pass puts back.
    if (word(cpu_, t() + text::str_buf) != 0) {
      set_word(cpu_, t() + text::kerning_x, word(cpu_, t() + text::base_kerning_x));
      set_word(cpu_, t() + text::kerning_y, word(cpu_, t() + text::base_kerning_y));
      set_text_u8(text::align, text_u8(text::base_align));
      set_text_u8(text::proportional, text_u8(text::base_proportional));
      set_text_u8(text::fit, text_u8(text::base_fit));
    }
    walk_registers();
    return true;
  }

  // A direct call: a full-screen orthographic view with its own position
  // matrix.
  void set_up_screen() {
    const f64 origin = sda2_f32(cpu_, at::sis_origin);
    const f64 unit = sda2_f32(cpu_, at::sis_unit);
    call<at::GXSetZMode>({0, 0, 0});
    set_frs(
        {origin, origin, sda2_f32(cpu_, at::sis_screen_width), sda2_f32(cpu_, at::sis_screen_height), origin, unit});
    call<at::GXSetViewport>();
    call<at::GXSetScissor>({0, 0, 640, 480});
    set_frs({origin, sda2_f32(cpu_, at::sis_ortho_bottom), origin, sda2_f32(cpu_, at::sis_screen_width), origin,
             sda2_f32(cpu_, at::sis_ortho_far)});
    call<at::MTXOrtho>({sp_ + render_frame::projection});
    call<at::GXSetProjection>({sp_ + render_frame::projection, 0});
    const u32 m = sp_ + render_frame::position_mtx;
    const f64 view_z = sda2_f32(cpu_, at::sis_view_z);
    // A 3 by 4 matrix in row order: elements 0, 5 and 10 are the diagonal and element 11 is the
    // depth offset. It scales nothing and only moves the text along z.
    for (u32 i = 0; i < 12; ++i)
      store_f32(cpu_, m + 4 * i, i == 0 || i == 5 || i == 10 ? unit : i == 11 ? view_z : origin);
  }

  void fixed_state() {
    call<at::GXSetCurrentMtx>({0});
    call<at::GXLoadPosMtxImm>({sp_ + render_frame::position_mtx, 0});
    call<at::GXSetTexCoordGen2>({0, 1, 4, 60, 0, 125});
    if (gobj_path_)
      call<at::TUL_StateSetNumChans>({0});
    else
      call<at::GXSetNumChans>({0});
    call<at::GXClearVtxDesc>();
    call<at::GXSetCullMode>({0});
    call<at::GXSetNumTexGens>({1});
    call<at::GXSetNumTevStages>({1});
    // Positions are three floats and texture coordinates two, both written directly. This must
    // agree with the five values that vertex() sends.
    call<at::GXSetVtxAttrFmt, 0>({0, 9, 1, 4, 0});
    call<at::GXSetVtxDesc, 0>({9, 1});
    call<at::GXSetVtxAttrFmt, 1>({0, 13, 1, 4, 0});
    call<at::GXSetVtxDesc, 1>({13, 1});
    call<at::GXSetTevOrder>({0, 0, 0, 255});
    // Ordinary alpha blending. The alpha compare below also drops pixels whose alpha is zero.
    call<at::GXSetBlendMode>({1, 4, 5, 0});
    call<at::GXSetAlphaCompare>({4, 0, 1, 4, 0});
    call<at::GXSetColorUpdate>({1});
    call<at::GXSetAlphaUpdate>({0});
    if (gobj_path_) {
      // The callback runs before the colour and alpha operations below are set, so what it does to
      // those does not last. It gets the GObj in r3.
      r_.gpr[12] = word(cpu_, t() + text::draw_callback);
      if (r_.gpr[12] != 0) {
        r_.gpr[3] = r_.gpr[15];
        rt::call_guest(cpu_, r_.gpr[12] & ~3u, kAfterDrawCallback);
      }
    }
    call<at::GXSetTevColorIn>({0, 15, 15, 15, 2});
    call<at::GXSetTevColorOp>({0, 0, 0, 0, 0, 0});
    call<at::GXSetTevAlphaOp>({0, 0, 0, 0, 0, 0});
  }

  // Sends one vertex as five raw singles. A quad is four such calls, matching the count of 4 given
  // to GXBegin; one more or fewer would leave the graphics stream out of step.
  void vertex(f64 x, f64 y, f64 z, f64 s, f64 tt) {
    for (const f64 v : {x, y, z, s, tt}) gx_fifo_u32(cpu_, ppc::stfs_bits(v));
  }

  // The box's background quad in bg_color; its corners stay in f15, f16,
  // f17 and f19.
  void background() {
    const f64 x = text_f32(text::pos_x);
    const f64 y = text_f32(text::pos_y);
    set_fr(17, x);
    set_fr(15, y);
    // The box is scaled about the text's position: with x = 10, a width of 100 and a scale of 0.5,
    // the right edge is 60.
    set_fr(19, ppc::fmadds(text_f32(text::box_width), text_f32(text::scale_x), x));
    set_fr(16, ppc::fmadds(text_f32(text::box_height), text_f32(text::scale_y), y));
    call<at::GXSetTevAlphaIn, 0>({0, 7, 7, 7, 1});
    set_word(cpu_, sp_ + render_frame::bg_colour, word(cpu_, t() + text::bg_color));
    call<at::GXSetTevColor, 0>({1, sp_ + render_frame::bg_colour});
    call<at::GXBegin, 0>({0x80, 0, 4});
    const f64 z = text_f32(text::pos_z);
    // Text coordinates grow downwards and the view's grow upwards, so every y is negated on its
    // way out.
    const f64 top = ppc::fneg(fr(15)), bottom = ppc::fneg(fr(16));
    const f64 s0 = sda2_f32(cpu_, at::sis_origin), s1 = sda2_f32(cpu_, at::sis_unit);
    vertex(fr(17), top, z, s0, s0);
    vertex(fr(19), top, z, s1, s0);
    vertex(fr(19), bottom, z, s1, s1);
    vertex(fr(17), bottom, z, s0, s1);
  }

  // The clip box into f17 (left), f19 (right), f15 (top), f16 (bottom).
  void clip_box() {
    // The right and bottom clip values are insets from the far edges. With a box 200 wide,
    // clip_right 20, scale 0.5 and x = 10, the right edge is 10 + 0.5 * 180 = 100.
    const f64 w = ppc::fsubs(text_f32(text::box_width), text_f32(text::clip_right));
    const f64 h = ppc::fsubs(text_f32(text::box_height), text_f32(text::clip_bottom));
    set_fr(17, ppc::fmadds(text_f32(text::clip_left), text_f32(text::scale_x), text_f32(text::pos_x)));
    set_fr(19, ppc::fmadds(text_f32(text::scale_x), w, text_f32(text::pos_x)));
    set_fr(15, ppc::fmadds(text_f32(text::clip_top), text_f32(text::scale_y), text_f32(text::pos_y)));
    set_fr(16, ppc::fmadds(text_f32(text::scale_y), h, text_f32(text::pos_y)));
  }

  // Loads the constants that the walk keeps in registers: f25 origin, f26 one, f23 cell size, f24
  // the 8.8 unit, f14 the centring factor and f30 the signed bias. The handlers rely on them and
  // must not reuse these registers.
  void walk_registers() {
    const f64 space = sda2_f64(cpu_, at::sis_space_advance);
    r_.gpr[3] = 0x80410000;
    set_fr(26, sda2_f32(cpu_, at::sis_unit));
    r_.gpr[17] = sp_ + render_frame::glyph_colour;
    store_f64(cpu_, sp_ + render_frame::space_advance, space);
    const f64 bias = sda2_f64(cpu_, at::sis_int_bias_unsigned);
    r_.gpr[15] = at::sis_render_table;
    set_fr(25, sda2_f32(cpu_, at::sis_origin));
    r_.gpr[27] = kHighWord;
    set_fr(14, sda2_f32(cpu_, at::sis_center_factor));
    r_.fpr[30].ps0 = sda2_f64(cpu_, at::sis_int_bias_signed);
    r_.gpr[29] = 0xCC010000;
    set_fr(23, sda2_f32(cpu_, at::sis_cell_size));
    set_fr(24, sda2_f32(cpu_, at::sis_fixed_unit));
    store_f64(cpu_, sp_ + render_frame::unsigned_bias, bias);
  }

  // The drawing state saved at the start of a pass (not the colour's alpha).
  void start_pass() {
    namespace fr_ = render_frame;
    set_text_f32(text::cursor_y, fr(25));
    // r26 is zero while the current line has not been placed. The first character or space then
    // measures and places it.
    r_.gpr[26] = 0;
    const auto save_byte = [&](u32 from, u32 to) { rt::write8(cpu_, sp_ + to, u8(text_u8(from))); };
    const auto save_word = [&](u32 from, u32 to) { set_word(cpu_, sp_ + to, word(cpu_, t() + from)); };
    save_byte(text::color, fr_::saved_red);
    save_word(text::char_scale_x, fr_::saved_char_scale_x);
    save_byte(text::color + 1, fr_::saved_green);
    save_word(text::char_scale_y, fr_::saved_char_scale_y);
    save_byte(text::color + 2, fr_::saved_blue);
    save_word(text::kerning_x, fr_::saved_kerning_x);
    save_byte(text::align, fr_::saved_align);
    save_word(text::kerning_y, fr_::saved_kerning_y);
    save_byte(text::fit, fr_::saved_fit);
    r_.gpr[22] = text_u8(text::proportional);
    // The delays are copied, so a speed command changes them for this pass only. Each pass walks
    // the stream again and meets the command again.
    r_.gpr[23] = rt::read16(cpu_, t() + text::char_delay);
    r_.gpr[19] = rt::read16(cpu_, t() + text::line_delay);
    // Number of elements revealed in earlier passes. The walk counts this copy down while it
    // redraws them; at zero, the next element is a new one.
    r_.gpr[28] = word(cpu_, t() + text::reveal_count);
    r_.gpr[14] = rt::read16(cpu_, t() + text::stack_used);
  }

  // An element of the reveal: counted down when revealed in an earlier pass,
  // else revealed now with its delay (or the stop).
  void reveal(u32 length, u32 delay, bool stop = false) {
    // Example: with a count of 3, the first three elements only lower r28. The fourth finds zero,
    // raises the count to 4 and puts the reveal point right behind itself, where the walk then
    // waits out its delay.
    if (r_.gpr[28] != 0) {
      --r_.gpr[28];
      return;
    }
    set_word(cpu_, t() + text::reveal_count, word(cpu_, t() + text::reveal_count) + 1);
    if (stop)
      set_text_u8(text::reveal_stop, 1);
    else
      set_word(cpu_, t() + text::reveal_wait, delay);
    // Must be called before the cursor moves: the length counts from the element's first byte, so
    // the point equals the cursor at the next turn of the loop.
    set_word(cpu_, t() + text::reveal_pos, cursor() + length);
  }

  // The line from here measured and placed: squeezed into the box or aligned.
  template <u32 K>
  void place_line() {
    ++r_.gpr[26];
    // Measures from the cursor with the settings in force now, and leaves the width and the height
    // in the frame. character() reads that height to set glyphs of different scales on one bottom
    // edge.
    call<at::TUL_SisLib_803A8134, K>({cursor(), t(), sp_ + render_frame::line_width, sp_ + render_frame::line_height});
    const u32 fit = text_u8(text::fit);
    const f64 line = frame_f32(render_frame::line_width);
    const f64 box = text_f32(text::box_width);
    if (fit == 1) ppc::fcmp(r_, 0, box, line);
    // A line of exactly the box's width is not squeezed. A line of 200 in a box of 100 gets a fit
    // scale of 0.5 and starts at the left, whatever its alignment, because it fills the box.
    if (fit == 1 && box < line) {
      set_text_f32(text::cursor_x, fr(25));
      set_text_f32(text::fit_scale, ppc::fdivs(text_f32(text::box_width), line));
      return;
    }
    set_text_f32(text::fit_scale, fr(26));
    const u32 align = text_u8(text::align);
    // Alignment shares out the free width. With a box of 200 and a line of 120, right alignment
    // starts at 80, and centring at 80 times the factor in f14.
    if (align == 1)
      set_text_f32(text::cursor_x, ppc::fmuls(fr(14), ppc::fsubs(text_f32(text::box_width), line)));
    else if (align == 2)
      set_text_f32(text::cursor_x, ppc::fsubs(text_f32(text::box_width), line));
    else
      set_text_f32(text::cursor_x, fr(25));
  }

  // The glyph widths of the character's font (r20 built in, r21 the slot's).
  u32 width_entry() { return 2 * (r_.gpr[25] & 0xFFFF) + (r_.gpr[24] < kSlotBase ? r_.gpr[20] : r_.gpr[21]); }

  void character() {
    if (r_.gpr[26] == 0) place_line<2>();
    r_.gpr[24] = rt::read16(cpu_, cursor());
    r_.gpr[25] = r_.gpr[24] - (r_.gpr[24] < kSlotBase ? kBuiltinBase : kSlotBase);
    const u32 proportional = text_u8(text::proportional);
    const f64 scale_x = text_f32(text::scale_x);
    // cursor_x is kept unscaled and gets scale_x here. cursor_y already contains scale_y, so it is
    // only added to the position further down.
    set_fr(31, ppc::fmadds(text_f32(text::cursor_x), scale_x, text_f32(text::pos_x)));
    if (proportional != 0) {
      // Moves the glyph left by its blank columns less one, so that its visible part begins one
      // unit behind the pen. A left blank of 6 gives a shift of 5, scaled like the glyph.
      const u32 left_blank = rt::read8(cpu_, width_entry());
      const f64 blank = ppc::fmuls(text_f32(text::char_scale_x), signed_at(render_frame::convert_a, left_blank - 1));
      set_fr(31, ppc::fnmsubs(scale_x, blank, fr(31)));
    }
    const f64 cell = fr(23);
    const f64 glyph_h = ppc::fmuls(cell, text_f32(text::char_scale_y));
    const f64 glyph_w = ppc::fmuls(ppc::fmuls(cell, text_f32(text::char_scale_x)), scale_x);
    const f64 drop = ppc::fsubs(frame_f32(render_frame::line_height), glyph_h);
    const f64 line_top = ppc::fadds(text_f32(text::pos_y), text_f32(text::cursor_y));
    set_fr(21, fr(25));
    const f64 top = ppc::fmadds(text_f32(text::scale_y), drop, line_top);
    f64 screen_h = ppc::fmuls(glyph_h, text_f32(text::scale_y));
    set_fr(22, fr(26));
    set_fr(18, fr(21));
    set_fr(27, top);
    set_fr(20, fr(22));
    set_fr(29, ppc::fmadds(text_f32(text::fit_scale), glyph_w, fr(31)));
    set_fr(28, ppc::fadds(top, screen_h));
    // A glyph outside the clip box is not drawn, but the pen still advances and the reveal still
    // counts it. Clipping therefore changes neither the layout nor the timing.
    if (text_u8(text::clip) == 0 || cut_to_clip_box(glyph_w, screen_h)) draw_glyph();
    const f64 advance = ppc::fmuls(text_f32(text::char_scale_x), ppc::fadds(cell, text_f32(text::kerning_x)));
    set_text_f32(text::cursor_x, ppc::fmadds(text_f32(text::fit_scale), advance, text_f32(text::cursor_x)));
    if (text_u8(text::proportional) != 0) {
      const u32 entry = width_entry();
      // The same two blanks less 2 that the measurement takes off. Both must stay alike, or a
      // drawn line would no longer match the width it was aligned and squeezed by.
      const u32 blanks = rt::read8(cpu_, entry) + (rt::read8(cpu_, entry + 1) - 2);
      const f64 narrower = ppc::fmuls(text_f32(text::char_scale_x), signed_at(render_frame::convert_a, blanks));
      set_text_f32(text::cursor_x, ppc::fnmsubs(text_f32(text::fit_scale), narrower, text_f32(text::cursor_x)));
    }
    reveal(2, r_.gpr[23]);
    // The second byte of the character; walk() adds the step over the first one.
    cursor() += 1;
  }

  // Culls a glyph outside the clip box and cuts one across it, moving the
  // texture coordinates in f18, f20 (s) and f21, f22 (t) with the cut.
  bool cut_to_clip_box(f64 glyph_w, f64 glyph_h) {
    const auto greater = [&](f64 a, f64 b) {
      ppc::fcmp(r_, 0, a, b);
      return a > b;
    };
    const auto less = [&](f64 a, f64 b) {
      ppc::fcmp(r_, 0, a, b);
      return a < b;
    };
    // The comparisons are strict, so a glyph that only touches an edge of the clip box is kept.
    if (greater(fr(17), fr(29)) || less(fr(19), fr(31)) || greater(fr(15), fr(28)) || less(fr(16), fr(27)))
      return false;
    if (greater(fr(17), fr(31))) {
      // The cut is taken before the edge moves. For an unsqueezed glyph 40 wide at x = 90 and a
      // clip edge at 100, the cut is 10, s starts at 0.25 and the left edge becomes 100.
      const f64 cut = ppc::fsubs(fr(17), fr(31));
      set_fr(18, ppc::fdivs(cut, glyph_w));
      set_fr(31, ppc::fadds(fr(31), cut));
    }
    if (less(fr(19), fr(29))) {
      const f64 cut = ppc::fsubs(fr(29), fr(19));
      // On the far side the coordinate shrinks from one: a cut of 10 from a width of 40 ends s at
      // 0.75.
      set_fr(20, ppc::fsubs(fr(26), ppc::fdivs(cut, glyph_w)));
      set_fr(29, ppc::fsubs(fr(29), cut));
    }
    if (greater(fr(15), fr(27))) {
      const f64 cut = ppc::fsubs(fr(15), fr(27));
      set_fr(21, ppc::fdivs(cut, glyph_h));
      set_fr(27, ppc::fadds(fr(27), cut));
    }
    if (less(fr(16), fr(28))) {
      const f64 cut = ppc::fsubs(fr(28), fr(16));
      set_fr(22, ppc::fsubs(fr(26), ppc::fdivs(cut, glyph_h)));
      set_fr(28, ppc::fsubs(fr(28), cut));
    }
    return true;
  }

  void draw_glyph() {
    const u32 images = r_.gpr[24] < kSlotBase ? r_.gpr[16] : r_.gpr[18];
    // The image is taken from the built-in or the slot's atlas by the index in r25; glyph 3 lies
    // 1536 bytes into it.
    call<at::GXInitTexObj>({sp_ + render_frame::tex_obj, kGlyphBytes * (r_.gpr[25] & 0xFFFF) + images, kGlyphTexels,
                            kGlyphTexels, 0, 0, 0, 0});
    call<at::GXLoadTexObj>({sp_ + render_frame::tex_obj, 0});
    // Copies the whole colour word with its alpha into the frame, where r17 points. It is read for
    // every glyph, so a colour command takes effect from the next character on.
    set_word(cpu_, sp_ + render_frame::glyph_colour, word(cpu_, t() + text::color));
    call<at::GXSetTevColor, 1>({1, r_.gpr[17]});
    call<at::GXBegin, 1>({0x80, 0, 4});
    const f64 z = text_f32(text::pos_z);
    const f64 top = ppc::fneg(fr(27)), bottom = ppc::fneg(fr(28));
    vertex(fr(31), top, z, fr(18), fr(21));
    vertex(fr(29), top, z, fr(20), fr(21));
    vertex(fr(29), bottom, z, fr(20), fr(22));
    vertex(fr(31), bottom, z, fr(18), fr(22));
  }

  // The typewriter walk over the stream: each command's handler, each
  // character's quad, until the end or the reveal point.
  void walk() {
    // Every pass starts again at text_data and redraws all that is revealed. A pass may therefore
    // stop in the middle of a call or a scale: exit_pass undoes the open commands and the next
    // pass executes them again.
    start_pass();
    for (;;) {
      const u32 limit = word(cpu_, t() + text::reveal_pos);
      r_.gpr[3] = limit;
      // Holds the walk behind a stop command, pass after pass, for as long as the flag stays set.
      // In this class reset() clears it.
      if (limit == cursor() && text_u8(text::reveal_stop) != 0) return;
      if (cursor() == limit) {
        r_.gpr[3] = word(cpu_, t() + text::reveal_wait);
        if (r_.gpr[3] != 0) {
          // Counts one pass of the wait. With a delay of 3, the pass that reveals an element and
          // the two after it end here, taking the wait to 2, 1 and 0, and the following pass goes
          // on. A delay of 0 goes on in the same pass.
          set_word(cpu_, t() + text::reveal_wait, r_.gpr[3] - 1);
          return;
        }
      }
      r_.gpr[0] = rt::read8(cpu_, cursor());
      if (r_.gpr[0] >= kFirstCharacter) {
        character();
        cursor() += 1;
        continue;
      }
      if (r_.gpr[0] > kLastCommand) {
        cursor() += 1;
        continue;
      }
      r_.gpr[3] = word(cpu_, r_.gpr[15] + 4 * r_.gpr[0]);
      r_.ctr = r_.gpr[3];
      const u32 block = r_.gpr[3] & ~3u;
      // The same unsigned range test as in the measurement. left_ tells run() to skip both the
      // restoring and the closing of the frame.
      if (block - at::TUL_SisLib_803A84BC >= kRenderSize) {
        rt::tail_call_guest(cpu_, block);
        left_ = true;
        return;
      }
      switch (command(block)) {
        case Next::advance: cursor() += 1; break;
        case Next::loop: break;
        case Next::restart: start_pass(); break;
        case Next::exit: return;
      }
    }
  }

  // advance steps over the command byte, loop leaves the cursor alone, restart saves the starting
  // values afresh after a reset, and exit ends the pass.
  enum class Next : u8 { advance, loop, restart, exit };

  // One handler block; what follows it.
  Next command(u32 block) {
    namespace rb = render_block;
    u32& p = cursor();
    switch (block) {
      case rb::loop_head: return Next::loop;
      case rb::next: return Next::advance;
      case rb::exit: return Next::exit;
      case rb::end: {
        const u32 back = pop<0>(kReturn);
        if (back == 0) return Next::exit;
        // The return entry points at the call command, so 4 plus the common step skips its 5
        // bytes.
        p = back + 4;
        return Next::advance;
      }
      case rb::reset: reset(); return Next::restart;
      case rb::new_line: {
        // An empty line was never measured, so its height is one cell in the current vertical
        // scale rather than the value left by the line before.
        if (r_.gpr[26] == 0)
          store_f32(cpu_, sp_ + render_frame::line_height, ppc::fmuls(fr(23), text_f32(text::char_scale_y)));
        const f64 step =
            ppc::fmadds(text_f32(text::char_scale_y), text_f32(text::kerning_y), frame_f32(render_frame::line_height));
        // Makes the next character or space measure and place the new line. cursor_x is set then,
        // not here.
        r_.gpr[26] = 0;
        set_text_f32(text::cursor_y, ppc::fmadds(text_f32(text::scale_y), step, text_f32(text::cursor_y)));
        reveal(1, r_.gpr[19]);
        return Next::advance;
      }
      case rb::stop: reveal(1, 0, true); return Next::advance;
      case rb::pause:
        // Does what reveal() does, but with the wait taken from the operand: the command is 3
        // bytes long, so the reveal point lies at p + 3.
        if (r_.gpr[28] != 0) {
          --r_.gpr[28];
        } else {
          set_word(cpu_, t() + text::reveal_count, word(cpu_, t() + text::reveal_count) + 1);
          set_word(cpu_, t() + text::reveal_wait, rt::read16(cpu_, p + 1));
          set_word(cpu_, t() + text::reveal_pos, p + 3);
        }
        p += 2;
        return Next::advance;
      case rb::speed:
        r_.gpr[23] = rt::read16(cpu_, p + 1);
        r_.gpr[19] = rt::read16(cpu_, p + 3);
        p += 4;
        return Next::advance;
      case rb::offset: offset(); return Next::advance;
      case rb::call:
        push<0>(kReturn);
        p = word(cpu_, p + 1) - 1;
        return Next::advance;
      case rb::kerning:
        if (!kerning_skipped()) {
          push<1>(kKerning);
          set_text_f32(text::kerning_x,
                       ppc::fmuls(signed_at(render_frame::convert_b, sign_extended16(cpu_, p + 1)), fr(24)));
          set_text_f32(text::kerning_y,
                       ppc::fmuls(signed_at(render_frame::convert_a, sign_extended16(cpu_, p + 3)), fr(24)));
        }
        p += 4;
        return Next::advance;
      case rb::kerning_end:
        if (!kerning_skipped()) pop<1>(kKerning);
        return Next::advance;
      case rb::color:
        // The old colour is pushed before the new one overwrites it. The alpha keeps its value,
        // since the command carries three components only.
        push<2>(kColor);
        set_text_u8(text::color, rt::read8(cpu_, p + 1));
        set_text_u8(text::color + 1, rt::read8(cpu_, p + 2));
        // The cursor moves onto the last operand, which is read there; the common step then leaves
        // the command.
        p += 3;
        set_text_u8(text::color + 2, rt::read8(cpu_, p));
        return Next::advance;
      case rb::color_end: pop<2>(kColor); return Next::advance;
      case rb::scale: {
        push<3>(kScale);
        set_text_f32(text::char_scale_x,
                     ppc::fmuls(unsigned_at(render_frame::convert_a, rt::read16(cpu_, p + 1)), fr(24)));
        const u32 y = rt::read16(cpu_, p + 3);
        p += 4;
        set_text_f32(text::char_scale_y, ppc::fmuls(unsigned_at(render_frame::convert_b, y), fr(24)));
        return Next::advance;
      }
      case rb::scale_end: pop<3>(kScale); return Next::advance;
      case rb::align_center:
        push<4>(kAlign);
        set_text_u8(text::align, 1);
        return Next::advance;
      case rb::align_left:
        push<5>(kAlign);
        set_text_u8(text::align, 0);
        return Next::advance;
      case rb::align_right:
        push<6>(kAlign);
        set_text_u8(text::align, 2);
        return Next::advance;
      case rb::align_end: pop<4>(kAlign); return Next::advance;
      // The proportional and fit switches use no stack entry. The end of the pass puts both back,
      // from r22 and from the frame.
      case rb::proportional_on: set_text_u8(text::proportional, 1); return Next::advance;
      case rb::proportional_off: set_text_u8(text::proportional, 0); return Next::advance;
      case rb::fit_on: set_text_u8(text::fit, 1); return Next::advance;
      case rb::fit_off: set_text_u8(text::fit, 0); return Next::advance;
      case rb::space: {
        // A space can be the first element of a line, so it places the line just as a character
        // does.
        if (r_.gpr[26] == 0) place_line<1>();
        const f64 step = ppc::fadd(f64_at(cpu_, sp_ + render_frame::space_advance), text_f32(text::kerning_x));
        const f64 scaled = ppc::fmul(text_f32(text::char_scale_x), step);
        set_text_f32(text::cursor_x,
                     ppc::frsp(ppc::fmadd(text_f32(text::fit_scale), scaled, text_f32(text::cursor_x))));
        reveal(1, r_.gpr[23]);
        return Next::advance;
      }
      default: no_block("TUL_SisLib_803A84BC", block);
    }
  }

  // Uses the proportional setting from the start of the pass, not the current one, so an on or off
  // command in the stream does not change the answer for the renderer.
  bool kerning_skipped() { return word(cpu_, t() + text::str_buf) != 0 && r_.gpr[22] != 0; }

  // Every current value back to its base, the stack emptied, and the text
  // restarted after this byte for good.
  void reset() {
    r_.gpr[0] = 0;
    set_word(cpu_, t() + text::reveal_pos, 0);
    r_.gpr[3] = 0;
    // Copies the full word, so here the alpha returns to its base value too.
    set_word(cpu_, t() + text::color, word(cpu_, t() + text::base_color));
    for (const auto& [from, to] : {std::pair{text::base_char_scale_x, text::char_scale_x},
                                   {text::base_char_scale_y, text::char_scale_y},
                                   {text::base_kerning_x, text::kerning_x},
                                   {text::base_kerning_y, text::kerning_y}})
      set_word(cpu_, t() + to, word(cpu_, t() + from));
    rt::write16(cpu_, t() + text::char_delay, rt::read16(cpu_, t() + text::base_char_delay));
    rt::write16(cpu_, t() + text::line_delay, rt::read16(cpu_, t() + text::base_line_delay));
    set_text_u8(text::align, text_u8(text::base_align));
    set_text_u8(text::proportional, text_u8(text::base_proportional));
    set_text_u8(text::fit, text_u8(text::base_fit));
    set_word(cpu_, t() + text::reveal_wait, 0);
    set_text_u8(text::reveal_stop, 0);
    // Clears the whole stack rather than only the used part; return entries go with it, so a reset
    // inside a called stream cannot return to its caller.
    for (; r_.gpr[3] < rt::read16(cpu_, t() + text::stack_size); ++r_.gpr[3])
      rt::write8(cpu_, word(cpu_, t() + text::stack) + r_.gpr[3], 0);
    rt::write16(cpu_, t() + text::stack_used, 0);
    set_word(cpu_, t() + text::reveal_count, 0);
    // The cursor moves first, so text_data points behind the reset byte and later passes do not
    // meet it again. The caller then runs start_pass, which saves the base values as this pass's
    // starting state.
    cursor() += 1;
    set_word(cpu_, t() + text::text_data, cursor());
  }

  // The following line measured, the pen placed at the operands (x aligned
  // and squeezed as the line needs, y scaled).
  void offset() {
    u32& p = cursor();
    // Marks the line as placed; otherwise its first character would measure again and overwrite
    // the position set here.
    r_.gpr[26] = 1;
    // The command is 5 bytes long, so the measured line starts at p + 5. The operands are whole
    // signed units, not 8.8 values.
    call<at::TUL_SisLib_803A8134, 0>({p + 5, t(), sp_ + render_frame::line_width, sp_ + render_frame::line_height});
    const u32 fit = text_u8(text::fit);
    const f64 x = signed_at(render_frame::convert_b, sign_extended16(cpu_, p + 1));
    if (fit == 1) {
      const f64 line = frame_f32(render_frame::line_width);
      ppc::fcmp(r_, 0, text_f32(text::box_width), line);
      if (text_f32(text::box_width) < line)
        set_text_f32(text::fit_scale, ppc::fdivs(text_f32(text::box_width), line));
      else
        set_text_f32(text::fit_scale, fr(26));
    } else {
      set_text_f32(text::fit_scale, fr(26));
    }
    const u32 align = text_u8(text::align);
    if (align == 1) {
      const f64 squeezed = ppc::fmuls(frame_f32(render_frame::line_width), text_f32(text::fit_scale));
      set_text_f32(text::cursor_x, ppc::fnmsubs(fr(14), squeezed, x));
    } else if (align == 2) {
      set_text_f32(text::cursor_x, ppc::fnmsubs(frame_f32(render_frame::line_width), text_f32(text::fit_scale), x));
    } else {
      set_text_f32(text::cursor_x, x);
    }
    const u32 y = sign_extended16(cpu_, p + 3);
    p += 4;
    const f64 scale_y = text_f32(text::scale_y);
    // Replaces cursor_y instead of adding to it, and includes scale_y, as the new-line command
    // does. The command is not counted in the reveal.
    set_text_f32(text::cursor_y, ppc::fmuls(signed_at(render_frame::convert_b, y), scale_y));
  }

  // The render state invalidated and the values of the pass start back, the
  // stack cut back to its size then.
  void exit_pass() {
    namespace fr_ = render_frame;
    call<at::TUL_StateInvalidate>({0xFFFFFFFF});
    // Three components only: the colour command leaves the alpha alone, so there is none to put
    // back.
    set_text_u8(text::color, rt::read8(cpu_, sp_ + fr_::saved_red));
    set_text_u8(text::color + 1, rt::read8(cpu_, sp_ + fr_::saved_green));
    set_text_u8(text::color + 2, rt::read8(cpu_, sp_ + fr_::saved_blue));
    set_word(cpu_, t() + text::char_scale_x, word(cpu_, sp_ + fr_::saved_char_scale_x));
    set_word(cpu_, t() + text::char_scale_y, word(cpu_, sp_ + fr_::saved_char_scale_y));
    set_word(cpu_, t() + text::kerning_x, word(cpu_, sp_ + fr_::saved_kerning_x));
    set_word(cpu_, t() + text::kerning_y, word(cpu_, sp_ + fr_::saved_kerning_y));
    set_text_u8(text::align, rt::read8(cpu_, sp_ + fr_::saved_align));
    set_text_u8(text::proportional, r_.gpr[22]);
    set_text_u8(text::fit, rt::read8(cpu_, sp_ + fr_::saved_fit));
    // Drops entries that were pushed in this pass and never closed, which is normal when the
    // reveal ends the walk early. Without this, the stack would grow with every pass.
    rt::write16(cpu_, t() + text::stack_used, u16(r_.gpr[14]));
    r_.gpr[4] = 0;
    for (r_.gpr[5] = rt::read16(cpu_, t() + text::stack_used); r_.gpr[5] < rt::read16(cpu_, t() + text::stack_size);
         ++r_.gpr[5])
      rt::write8(cpu_, word(cpu_, t() + text::stack) + r_.gpr[5], 0);
  }

  Cpu& cpu_;
  rt::Regs& r_;
  // The frame's address, valid only once run() has opened it; all render_frame offsets count from
  // here.
  u32 sp_ = 0;
  // Chosen in set_up: a GObj's text uses the current camera and its own draw callback, a direct
  // call the fixed full-screen view.
  bool gobj_path_ = false;
  bool left_ = false;  // the walk went on outside the function
};

// Draws one text: the GObj's user data in render pass 2 (r3 the GObj, r4
// the pass), or with r3 = 0 the text in r4 over a full-screen projection.
void TUL_SisLib_803A84BC(Cpu& cpu) { TextRenderer(cpu).run(); }

// Passes the caller's registers on as they came and hands back what the archive loader returns in
// r3.
void TUL_SisLib_803A945C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::TUL_SisLib_803A945C, at::lbArchive_LoadArchive>(cpu);
}

// Forwards in the same way to the other archive function, and is registered as returning nothing.
void TUL_SisLib_803A947C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::TUL_SisLib_803A947C, at::lbArchive_80016EFC>(cpu);
}

// Pairs each guest address with its port and states whether callers get a result in r3.
constexpr Port kPorts[] = {
    {at::TUL_SisLib_803A7684, TUL_SisLib_803A7684, rt::return_kind::none},
    {at::TUL_SisLib_803A7F0C, TUL_SisLib_803A7F0C, rt::return_kind::r3},
    {at::TUL_SisLib_803A8134, TUL_SisLib_803A8134, rt::return_kind::none},
    {at::TUL_SisLib_803A84BC, TUL_SisLib_803A84BC, rt::return_kind::none},
    {at::TUL_SisLib_803A945C, TUL_SisLib_803A945C, rt::return_kind::r3},
    {at::TUL_SisLib_803A947C, TUL_SisLib_803A947C, rt::return_kind::none},
};
// Entries must stay in ascending address order; a new port in the wrong place stops the build
// here.
static_assert(ascending(kPorts));

}  // namespace

// The only name visible outside, since everything above is in an unnamed namespace. The ports can
// be reached through their guest addresses once this has run.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tul_3A76
