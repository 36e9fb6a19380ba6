// The snapshot image encoder: a 16-bit picture in 16x16 macroblocks, colour
// converted, transformed, quantised and entropy coded into a JFIF-framed
// stream of the codec's own coefficient coding.
#include <bit>
#include <initializer_list>

#include "game/port.h"
#include "game/records/snapshot_codec_state.h"
#include "game/shared/block_pass.h"
#include "game/shared/snapshot_output.h"
#include "game/shared/unnamed_callee.h"
#include "rt/bytes.h"
#include "rt/jump.h"

namespace korv::game::tu::u_tulcore_baselib_tul_3B34 {
namespace {

namespace at {
constexpr u32 tul_803B3408 = 0x803B3408;
constexpr u32 fn_803B376C = 0x803B376C;
constexpr u32 tul_803B3CD8 = 0x803B3CD8;
constexpr u32 tul_803B46D4 = 0x803B46D4;
constexpr u32 tul_803B4A2C = 0x803B4A2C;
constexpr u32 tul_803B4D64 = 0x803B4D64;
constexpr u32 tul_803B51C8 = 0x803B51C8;
constexpr u32 tul_803B5C2C = 0x803B5C2C;
constexpr u32 tul_803B3344 = 0x803B3344;
constexpr u32 tul_803B3398 = 0x803B3398;
constexpr u32 lbl_803B9670 = 0x803B9670;  // comment text, then the four DHT payloads
constexpr u32 lbl_80430C40 = 0x80430C40;  // luminance quantisation table
constexpr u32 lbl_80430C80 = 0x80430C80;  // chrominance quantisation table, then the AC code tables
constexpr u32 lbl_80431638 = 0x80431638;  // zig-zag order
constexpr u32 lbl_80431678 = 0x80431678;
constexpr u32 lbl_80431690 = 0x80431690;
constexpr u32 lbl_8043169C = 0x8043169C;
constexpr u32 lbl_804316B4 = 0x804316B4;
constexpr u32 tul_804D2648 = 0x804D2648;
constexpr u32 lbl_804D6398 = 0x804D6398;  // quality
constexpr u32 tul_804D79A0 = 0x804D79A0;
constexpr u32 tul_804D79A4 = 0x804D79A4;
constexpr u32 tul_804D79A8 = 0x804D79A8;
constexpr u32 tul_804D79AC = 0x804D79AC;  // bits waiting in the accumulator
constexpr u32 tul_804D79B0 = 0x804D79B0;  // the accumulator byte
}  // namespace at

namespace state = snapshot_codec_state;

// The colour conversion's coefficients (the game's small-data constants).
namespace coefficient {
constexpr u32 cb_blue_cr_red = 0x804DEB10;
constexpr u32 cb_red = 0x804DEB14;
constexpr u32 cb_green = 0x804DEB18;
constexpr u32 cr_green = 0x804DEB1C;
constexpr u32 cr_blue = 0x804DEB20;
constexpr u32 y_blue = 0x804DEB24;
constexpr u32 y_red = 0x804DEB28;
constexpr u32 y_green = 0x804DEB2C;
constexpr u32 bias = 0x804DEB30;  // the double of the integer-to-float idiom
}  // namespace coefficient

// The encoder's own copy of the byte writers, made inline in its functions;
// first_site numbers the first copy's error call among the caller's, the
// others following it.
void put(Cpu& cpu, u32 byte, u32 site = rt::kSoleSite) { snapshot_output::append_byte<true>(cpu, byte, site); }
void put_all(Cpu& cpu, std::initializer_list<u8> bytes, u32 first_site = rt::kSoleSite) {
  u32 site = first_site;
  for (const u8 b : bytes) {
    put(cpu, b, site);
    if (site != rt::kSoleSite) ++site;
  }
}

// --- colour conversion ---------------------------------------------------

// Stack slots of one conversion: the three component doubles and the
// result image.
struct ConversionSlots {
  u32 green, red, blue, result;
};
constexpr ConversionSlots kCbSlots{80, 88, 96, 72};
constexpr ConversionSlots kCrSlots{48, 56, 64, 40};
constexpr ConversionSlots kYSlots{56, 48, 40, 64};

struct Coefficients {
  f64 cb_blue_cr_red, cb_red, cb_green, cr_green, cr_blue, y_blue, y_red, y_green, bias;
};

struct Rgb {
  f64 red, green, blue;
};

// A component as a single through the signed integer-to-float idiom.
f64 component(Cpu& cpu, u32 slot, u32 v, f64 bias) {
  return ppc::fsubs(magic_double(cpu, slot, v ^ 0x80000000, WordOrder::high_first), bias);
}

Rgb components(Cpu& cpu, u32 sp, u32 pixel_address, const ConversionSlots& slots, f64 bias) {
  const u32 p = rt::read16(cpu, pixel_address);
  Rgb c;
  c.green = component(cpu, sp + slots.green, (p >> 3) & 0xFC, bias);
  c.red = component(cpu, sp + slots.red, (p >> 8) & 0xF8, bias);
  c.blue = component(cpu, sp + slots.blue, (p & 0x1F) << 3, bias);
  return c;
}

// fctiwz, its register image stored in the result slot and the low word read back.
u32 truncated_through(Cpu& cpu, u32 slot, f64 x) {
  store_f64(cpu, slot, ppc::fctiwz(x));
  return rt::read32(cpu, slot + 4);
}

u32 luminance(Cpu& cpu, u32 sp, u32 pixel_address, const Coefficients& k) {
  const Rgb c = components(cpu, sp, pixel_address, kYSlots, k.bias);
  const f64 y =
      ppc::fmadds(k.y_blue, c.blue, ppc::fmadds(k.y_red, c.red, ppc::fmuls(k.y_green, c.green)));
  return truncated_through(cpu, sp + kYSlots.result, y);
}

u32 chroma_blue(Cpu& cpu, u32 sp, u32 pixel_address, const Coefficients& k) {
  const Rgb c = components(cpu, sp, pixel_address, kCbSlots, k.bias);
  const f64 cb =
      ppc::fmadds(k.cb_blue_cr_red, c.blue, ppc::fmsubs(k.cb_red, c.red, ppc::fmuls(k.cb_green, c.green)));
  return truncated_through(cpu, sp + kCbSlots.result, cb);
}

u32 chroma_red(Cpu& cpu, u32 sp, u32 pixel_address, const Coefficients& k) {
  const Rgb c = components(cpu, sp, pixel_address, kCrSlots, k.bias);
  const f64 cr =
      ppc::fnmsubs(k.cr_blue, c.blue, ppc::fmsubs(k.cb_blue_cr_red, c.red, ppc::fmuls(k.cr_green, c.green)));
  return truncated_through(cpu, sp + kCrSlots.result, cr);
}

u32 element_address(u32 block, u32 row, u32 col) {
  return at::tul_804D2648 + state::blocks + state::kBlockBytes * block + 4 * (8 * row + col);
}

// The six blocks of the 16x16 macroblock at (x, y) of a 4x4-tiled RGB565
// picture: Y level-shifted in blocks 0-3, Cb and Cr of each 2x2 square's
// top-left pixel in blocks 4 and 5.
void convert_macroblock(Cpu& cpu, u32 source, u32 x, u32 y, u32 width) {
  open_frame(cpu, 152);
  save_gprs(cpu, 21, 108);
  const u32 sp = cpu.regs.gpr[1];
  const u32 tile_row = u32(i32(width + 15) / 16) * 64;  // pixels per row of tiles
  const u32 base = u32(i32(y) / 4) * tile_row + u32(i32(x) / 4) * 16;
  const Coefficients k{f32_at(cpu, sda2_address(cpu, coefficient::cb_blue_cr_red)),
                       f32_at(cpu, sda2_address(cpu, coefficient::cb_red)),
                       f32_at(cpu, sda2_address(cpu, coefficient::cb_green)),
                       f32_at(cpu, sda2_address(cpu, coefficient::cr_green)),
                       f32_at(cpu, sda2_address(cpu, coefficient::cr_blue)),
                       f32_at(cpu, sda2_address(cpu, coefficient::y_blue)),
                       f32_at(cpu, sda2_address(cpu, coefficient::y_red)),
                       f32_at(cpu, sda2_address(cpu, coefficient::y_green)),
                       f64_at(cpu, sda2_address(cpu, coefficient::bias))};
  const u32 quadrant[4] = {0, 32, 2 * tile_row, 2 * tile_row + 32};
  for (u32 ty = 0; ty < 2; ++ty) {
    u32 p = source + 2 * (base + ty * tile_row);
    for (u32 tx = 0; tx < 2; ++tx) {
      for (u32 q = 0; q < 4; ++q) {
        for (u32 s = 0; s < 4; ++s) {
          const u32 pixel = p + 2 * (quadrant[q] + 8 * (s >> 1) + 2 * (s & 1));
          const u32 row = 4 * (q >> 1) + 2 * ty + (s >> 1);
          const u32 col = 4 * (q & 1) + 2 * tx + (s & 1);
          rt::write32(cpu, element_address(4, row, col), chroma_blue(cpu, sp, pixel, k));
          rt::write32(cpu, element_address(5, row, col), chroma_red(cpu, sp, pixel, k));
        }
      }
      for (u32 py = 0; py < 4; ++py) {
        for (u32 px = 0; px < 4; ++px, p += 2) {
          for (u32 q = 0; q < 4; ++q)
            rt::write32(cpu, element_address(q, 4 * ty + py, 4 * tx + px),
                        luminance(cpu, sp, p + 2 * quadrant[q], k) - 128);
        }
      }
    }
  }
  restore_gprs(cpu, 21, 108);
  cpu.regs.gpr[1] += 152;
}

// r3 source, r4 x, r5 y, r6 width (r7 height is not read).
void tul_803B3408(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  convert_macroblock(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6]);
}

// --- forward transform ---------------------------------------------------

constexpr f64 kC4 = 0.707107;
constexpr f64 kC6 = 0.382683;
constexpr f64 kC2 = 0.92388;
constexpr f64 kC1 = 0.980785;
constexpr f64 kC7 = 0.19509;
constexpr f64 kC3 = 0.83147;
constexpr f64 kC5 = 0.55557;

f64 single_of(u32 n) { return ppc::to_single(f64(i32(n))); }

constexpr PassOrder kForwardReads{0, 7, 1, 6, 2, 5, 3, 4};
constexpr PassOrder kForwardWrites{0, 4, 6, 2, 7, 5, 3, 1};

// One 8-point pass over the words at first + stride * n, in place.
void forward_pass(Cpu& cpu, u32 first, u32 stride) {
  const std::array<u32, 8> x = read_pass(cpu, first, stride, kForwardReads);
  const f64 s07 = single_of(x[0] + x[7]), s16 = single_of(x[1] + x[6]);
  const f64 s25 = single_of(x[2] + x[5]), s34 = single_of(x[3] + x[4]);
  const f64 e1 = ppc::fadds(s16, s25);
  const f64 e0 = ppc::fadds(s07, s34);
  const f64 e2 = ppc::fsubs(s07, s34);
  const f64 e3 = ppc::fsubs(s16, s25);
  std::array<u32, 8> out;
  out[0] = truncated(ppc::fmul(kC4, ppc::fadds(e0, e1)));
  out[4] = truncated(ppc::fmul(kC4, ppc::fsubs(e0, e1)));
  out[6] = truncated(ppc::fmadd(-kC2, e3, ppc::fmul(kC6, e2)));
  out[2] = truncated(ppc::fmadd(kC6, e3, ppc::fmul(kC2, e2)));
  const f64 t07 = single_of(x[0] - x[7]), t16 = single_of(x[1] - x[6]);
  const f64 t25 = single_of(x[2] - x[5]), t34 = single_of(x[3] - x[4]);
  const f64 p = ppc::frsp(ppc::fmul(kC4, ppc::fsubs(t25, t16)));
  const f64 q = ppc::frsp(ppc::fmul(kC4, ppc::fadds(t25, t16)));
  const f64 a = ppc::fadds(q, t07);
  const f64 b = ppc::fadds(ppc::fneg(t34), p);
  const f64 c = ppc::fadds(ppc::fneg(q), t07);
  const f64 d = ppc::fadds(t34, p);
  out[7] = truncated(ppc::fmadd(kC1, b, ppc::fmul(kC7, a)));
  out[5] = truncated(ppc::fmadd(kC3, d, ppc::fmul(kC5, c)));
  out[3] = truncated(ppc::fmadd(-kC5, d, ppc::fmul(kC3, c)));
  out[1] = truncated(ppc::fmadd(-kC7, b, ppc::fmul(kC1, a)));
  write_pass(cpu, first, stride, kForwardWrites, out);
}

// The 8x8 block at `block` transformed in place: rows, columns, then every
// coefficient divided by 4 (arithmetic shift).
void forward_dct(Cpu& cpu, u32 block) {
  const rt::Frame frame = rt::frame_enter(cpu, 216);
  for (u32 row = 0; row < 8; ++row) forward_pass(cpu, block + 32 * row, 4);
  for (u32 col = 0; col < 8; ++col) forward_pass(cpu, block + 4 * col, 32);
  for (u32 i = 0; i < 64; ++i) rt::write32(cpu, block + 4 * i, u32(i32(rt::read32(cpu, block + 4 * i)) >> 2));
}

// r3 = the block.
void fn_803B376C(Cpu& cpu) { forward_dct(cpu, cpu.regs.gpr[3]); }

// --- block entropy coder -------------------------------------------------

struct CodeTable {
  u32 codes;    // u16 per symbol
  u32 lengths;  // u8 per symbol
};
constexpr CodeTable kDcLuminance{at::lbl_80431678, at::lbl_80431690};
constexpr CodeTable kDcChrominance{at::lbl_8043169C, at::lbl_804316B4};
constexpr CodeTable kAcLuminance{at::lbl_80430C80 + 64, at::lbl_80430C80 + 388};
constexpr CodeTable kAcChrominance{at::lbl_80430C80 + 552, at::lbl_80430C80 + 876};

// One bit into the accumulator; a completed byte goes out, a 0xFF followed
// by a stuffed 0x00. Each of the block coder's seven places that put bits
// holds its own copy: `place` numbers it, its two error calls being the
// sites 2 * place and 2 * place + 1.
void put_bit(Cpu& cpu, u32 bit, u32 place) {
  rt::write32(cpu, at::tul_804D79AC, rt::read32(cpu, at::tul_804D79AC) + 1);
  rt::write8(cpu, at::tul_804D79B0, u8(rt::read8(cpu, at::tul_804D79B0) << 1));
  if (bit != 0) rt::write8(cpu, at::tul_804D79B0, rt::read8(cpu, at::tul_804D79B0) | 1);
  if (rt::read32(cpu, at::tul_804D79AC) != 8) return;
  snapshot_output::append_byte<false>(cpu, rt::read8(cpu, at::tul_804D79B0), 2 * place);
  if (rt::read8(cpu, at::tul_804D79B0) == 0xFF) snapshot_output::append_byte<false>(cpu, 0, 2 * place + 1);
  rt::write32(cpu, at::tul_804D79AC, 0);
  rt::write8(cpu, at::tul_804D79B0, 0);
}

// The low n bits of v, most significant first.
void emit_bits(Cpu& cpu, u32 v, u32 n, u32 place) {
  for (u32 i = n; i-- > 0;) put_bit(cpu, ppc::srw(v, i) & 1, place);
}

void emit_code(Cpu& cpu, const CodeTable& table, u32 symbol, u32 place) {
  const u32 length = rt::read8(cpu, table.lengths + symbol);
  emit_bits(cpu, rt::read16(cpu, table.codes + 2 * symbol), length, place);
}

// The number of significant bits.
u32 category(u32 m) { return 32 - u32(std::countl_zero(m)); }

// A value of its category's bits: negative values as value - 1.
void emit_value(Cpu& cpu, u32 v, u32 bits, u32 place) { emit_bits(cpu, i32(v) < 0 ? v - 1 : v, bits, place); }

// The places that put bits, in the order of the block coder's code.
enum BitPlace : u32 { kDcCode, kDcBits, kRunCode, kRunBits, kValueCode, kValueBits, kEndOfBlock };

// The quantised block: the DC difference to the component's predictor, then
// every non-zero AC coefficient in zig-zag order as (zeros before it + 1,
// value), both category coded, and an end-of-block code unless coefficient 63
// was the last one sent.
void code_block(Cpu& cpu, u32 component) {
  const bool luminance = component == 0;
  const CodeTable& dc = luminance ? kDcLuminance : kDcChrominance;
  const CodeTable& ac = luminance ? kAcLuminance : kAcChrominance;
  const u32 quantised = at::tul_804D2648 + state::quantised;
  const u32 predictor = at::tul_804D2648 + state::dc_predictors + 4 * component;
  const u32 diff = rt::read32(cpu, quantised) - rt::read32(cpu, predictor);
  const u32 dc_bits = category(i32(diff) < 0 ? 0 - diff : diff);
  rt::write32(cpu, predictor, rt::read32(cpu, quantised));
  emit_code(cpu, dc, dc_bits, kDcCode);
  if (dc_bits != 0) emit_value(cpu, diff, dc_bits, kDcBits);
  u32 run = 0;
  for (u32 k = 1; k < 64; ++k) {
    const u32 v = rt::read32(cpu, quantised + 4 * rt::read8(cpu, at::lbl_80431638 + k));
    if (v == 0) {
      ++run;
      continue;
    }
    const u32 run_bits = category(run + 1);
    emit_code(cpu, ac, run_bits, kRunCode);
    emit_bits(cpu, run + 1, run_bits, kRunBits);
    const u32 value_bits = category(i32(v) < 0 ? 0 - v : v);
    emit_code(cpu, ac, value_bits, kValueCode);
    emit_value(cpu, v, value_bits, kValueBits);
    run = 0;
  }
  if (run != 0) emit_code(cpu, ac, 0, kEndOfBlock);
}

// r3 = component (0 Y, 1 Cb, 2 Cr).
void tul_803B3CD8(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  const u32 component = cpu.regs.gpr[3];
  enter_frame(cpu, 104);
  save_gprs(cpu, 22, 64);
  code_block(cpu, component);
  restore_gprs(cpu, 22, 64);
  leave_frame(cpu, 104);
  leave_block_port(cpu, entry_lr);
}

// --- header segments -----------------------------------------------------

void write_app0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 identifier = frame.locals();
  for (u32 i = 0; i < 5; ++i) rt::write8(cpu, identifier + i, u8("JFIF"[i]));
  put_all(cpu, {0xFF, 0xE0, 0x00, 0x10}, 0);
  snapshot_output::append_bytes<true>(cpu, identifier, 5, 4);
  put_all(cpu, {0x01, 0x02, 0x01, 0x00, 0x48, 0x00, 0x48, 0x00, 0x00}, 5);
}

void tul_803B46D4(Cpu& cpu) { write_app0(cpu); }

// One table in zig-zag order, each entry divided by the quality; its one
// byte write is the caller's error site `site`.
void put_quantisation_table(Cpu& cpu, u32 table, u32 site) {
  for (u32 i = 0; i < 64; ++i) {
    const u32 t = rt::read8(cpu, table + rt::read8(cpu, at::lbl_80431638 + i));
    put(cpu, ppc::divw(t, rt::read32(cpu, at::lbl_804D6398)), site);
  }
}

void write_dqt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  put_all(cpu, {0xFF, 0xDB, 0x00, 0x43, 0x00}, 0);
  put_quantisation_table(cpu, at::lbl_80430C40, 5);
  put_all(cpu, {0xFF, 0xDB, 0x00, 0x43, 0x01}, 6);
  put_quantisation_table(cpu, at::lbl_80430C80, 11);
}

void tul_803B4A2C(Cpu& cpu) { write_dqt(cpu); }

void write_sof0(Cpu& cpu, u32 width, u32 height) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  put_all(cpu, {0xFF, 0xC0, 0x00, 0x11, 0x08, u8(height >> 8), u8(height), u8(width >> 8), u8(width), 0x03, 0x00,
                0x22, 0x00, 0x01, 0x11, 0x01, 0x02, 0x11, 0x01},
          0);
}

// r3 = width, r4 = height.
void tul_803B4D64(Cpu& cpu) { write_sof0(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// --- encoder entry -------------------------------------------------------

// Slots of the entry's frame.
namespace slot {
constexpr u32 state = 8;        // the state record, reloaded for every block address
constexpr u32 state_copy = 12;  // the same, used to clear the DC predictors
constexpr u32 table = 16;       // the luminance quantisation table
constexpr u32 ac_table_1 = 76;
constexpr u32 ac_table_0 = 256;
constexpr u32 dc_table_1 = 436;
constexpr u32 dc_table_0 = 464;
constexpr u32 comment = 492;
}  // namespace slot

// The comment text of the game's data, its length from the C library's
// strlen, which the guest code calls as its only callee without a known name.
constexpr u32 kStrlen = 0;
constexpr u32 kCommentBytes = 21;

struct HuffmanSegment {
  u32 source;  // offset in lbl_803B9670
  u32 slot;
  u32 size;
  u8 length_high, length_low, class_id;
};
constexpr HuffmanSegment kHuffmanSegments[] = {
    {24, slot::dc_table_0, 28, 0x00, 0x1F, 0x00},
    {52, slot::dc_table_1, 28, 0x00, 0x1F, 0x01},
    {80, slot::ac_table_0, 178, 0x00, 0xB5, 0x10},
    {260, slot::ac_table_1, 178, 0x00, 0xB5, 0x11},
};

// The entry's calls of the byte writers, numbered in its code's order: the
// comment segment's first, then those of the Huffman table segments.
void call_put(Cpu& cpu, u32 byte, u32 site) { call_at_site(cpu, at::tul_803B3344, site, {byte}); }
void call_put_run(Cpu& cpu, u32 source, u32 bytes, u32 site) {
  call_at_site(cpu, at::tul_803B3398, site, {source, bytes});
}
constexpr u32 kCommentPuts = 4;
constexpr u32 kSegmentPuts = 5;

void write_comment(Cpu& cpu, u32 sp) {
  rt::guest_memmove(cpu, sp + slot::comment, at::lbl_803B9670, kCommentBytes);
  cpu.regs.gpr[3] = sp + slot::comment;
  call_unnamed(cpu, unnamed_callees<at::tul_803B51C8>(cpu), kStrlen, 0);
  const u32 bytes = cpu.regs.gpr[3] + 1;
  call_put(cpu, 0xFF, 0);
  call_put(cpu, 0xFE, 1);
  const u32 length = bytes + 2;
  call_put(cpu, (length >> 8) & 0xFF, 2);
  call_put(cpu, length & 0xFF, 3);
  call_put_run(cpu, sp + slot::comment, bytes, 0);
}

void write_huffman_tables(Cpu& cpu, u32 sp) {
  u32 segment = 0;
  for (const HuffmanSegment& s : kHuffmanSegments) {
    rt::guest_memmove(cpu, sp + s.slot, at::lbl_803B9670 + s.source, s.size);
    u32 site = kCommentPuts + kSegmentPuts * segment;
    for (const u32 b : {u32(0xFF), u32(0xC4), u32(s.length_high), u32(s.length_low), u32(s.class_id)})
      call_put(cpu, b, site++);
    call_put_run(cpu, sp + s.slot, s.size, 1 + segment);
    ++segment;
  }
}

// out[j] = block[j] / (table[j] / quality), with divw's rules for a zero
// divisor; table() gives the table's address, for every entry anew.
template <class Table>
void quantise(Cpu& cpu, Table table, u32 block, u32 quality, u32 out) {
  for (u32 j = 0; j < 64; ++j) {
    const u32 t = rt::read8(cpu, table() + j);
    const u32 c = rt::read32(cpu, block + 4 * j);
    rt::write32(cpu, out + 4 * j, ppc::divw(c, ppc::divw(t, quality)));
  }
}

// The luminance blocks read the table's address from its slot for every
// coefficient, the chrominance blocks once per block.
void encode_macroblock(Cpu& cpu, u32 sp, u32 source, u32 x, u32 y, u32 width, u32 height) {
  const auto word = [&](u32 offset) { return rt::read32(cpu, sp + offset); };
  call_args<kBody, at::tul_803B3408>(cpu, source, x, y, width, height);
  const u32 first = word(slot::state) + state::blocks;
  for (u32 k = 0; k < 4; ++k) {
    const u32 block = first + state::kBlockBytes * k;
    call_args<kBody, at::fn_803B376C, 0>(cpu, block);
    const u32 quality = rt::read32(cpu, at::lbl_804D6398);
    const u32 out = word(slot::state) + state::quantised;
    quantise(cpu, [&] { return word(slot::table); }, block, quality, out);
    call_args<kBody, at::tul_803B3CD8, 0>(cpu, 0);
  }
  const u32 cb_table = word(slot::table) + 64;
  call_args<kBody, at::fn_803B376C, 1>(cpu, word(slot::state) + state::cb_block);
  const u32 out = word(slot::state) + state::quantised;
  const u32 cb_quality = rt::read32(cpu, at::lbl_804D6398);
  quantise(cpu, [cb_table] { return cb_table; }, word(slot::state) + state::cb_block, cb_quality, out);
  call_args<kBody, at::tul_803B3CD8, 1>(cpu, 1);
  const u32 cr_table = word(slot::table) + 64;
  call_args<kBody, at::fn_803B376C, 2>(cpu, word(slot::state) + state::cr_block);
  const u32 cr_quality = rt::read32(cpu, at::lbl_804D6398);
  quantise(cpu, [cr_table] { return cr_table; }, word(slot::state) + state::cr_block, cr_quality, out);
  call_args<kBody, at::tul_803B3CD8, 2>(cpu, 2);
}

// The entry's inline writes in its code's order, each with its own error
// call: SOI, SOS, the final byte, EOI.
constexpr u32 kStartSite = 0;
constexpr u32 kScanSite = 2;
constexpr u32 kFinalByteSite = 16;
constexpr u32 kEndSite = 17;

// The pending bits padded with 1 bits to a byte, written with no stuffed zero.
void flush_bits(Cpu& cpu) {
  if (rt::read32(cpu, at::tul_804D79AC) == 0) return;
  const u32 n = 8 - rt::read32(cpu, at::tul_804D79AC);
  rt::write8(cpu, at::tul_804D79B0, u8(ppc::slw(rt::read8(cpu, at::tul_804D79B0), n)));
  const u32 m = ppc::slw(1, n);
  rt::write8(cpu, at::tul_804D79B0, u8(((m & 0xFF) - 1) & 0xFF) | rt::read8(cpu, at::tul_804D79B0));
  put(cpu, rt::read8(cpu, at::tul_804D79B0), kFinalByteSite);
  rt::write8(cpu, at::tul_804D79B0, 0);
  rt::write32(cpu, at::tul_804D79AC, 0);
}

// Everything after the setjmp: headers, MCUs, the final byte and EOI.
void write_stream(Cpu& cpu, u32 sp, u32 source, u32 width, u32 height) {
  put_all(cpu, {0xFF, 0xD8}, kStartSite);
  call_args<kBody, at::tul_803B46D4>(cpu);
  write_comment(cpu, sp);
  call_args<kBody, at::tul_803B4A2C>(cpu);
  write_huffman_tables(cpu, sp);
  call_args<kBody, at::tul_803B4D64>(cpu, width, height);
  put_all(cpu, {0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x00, 0x00, 0x01, 0x11, 0x02, 0x11, 0x00, 0x3F, 0x00}, kScanSite);
  for (u32 y = 0; i32(y) < i32(height); y += 16)
    for (u32 x = 0; i32(x) < i32(width); x += 16) encode_macroblock(cpu, sp, source, x, y, width, height);
  flush_bits(cpu);
  put_all(cpu, {0xFF, 0xD9}, kEndSite);
}

// The stream's length, or 0 when it did not fit.
u32 encode(Cpu& cpu, u32 source, u32 width, u32 height, u32 buffer, u32 size) {
  const rt::Frame frame = rt::frame_enter(cpu, 560);
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + slot::state, at::tul_804D2648);
  rt::write32(cpu, sp + slot::state_copy, rt::read32(cpu, sp + slot::state));
  rt::write32(cpu, at::tul_804D79A8, size);
  rt::write32(cpu, at::tul_804D79AC, 0);
  rt::write32(cpu, at::tul_804D79A0, buffer);
  rt::write32(cpu, at::tul_804D79A4, buffer);
  rt::write32(cpu, sp + slot::table, at::lbl_80430C40);
  for (const u32 component : {2u, 1u, 0u})
    rt::write32(cpu, rt::read32(cpu, sp + slot::state_copy) + state::dc_predictors + 4 * component, 0);
  const u32 jumped =
      rt::port_setjmp(cpu, at::tul_804D2648, [&] { write_stream(cpu, sp, source, width, height); });
  if (jumped != 0) return 0;
  return rt::read32(cpu, at::tul_804D79A0) - rt::read32(cpu, at::tul_804D79A4);
}

// r3 source picture, r4 width, r5 height, r6 output buffer, r7 its size.
void tul_803B51C8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = encode(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]);
}

// r3 = quality: outside 1 to 10 it falls back to 3.
void tul_803B5C2C(Cpu& cpu) {
  const u32 quality = cpu.regs.gpr[3];
  rt::write32(cpu, at::lbl_804D6398, quality);
  if (quality - 1 >= 10) rt::write32(cpu, at::lbl_804D6398, 3);
}

constexpr Port kPorts[] = {
    {at::tul_803B3408, tul_803B3408, rt::return_kind::none},
    {at::fn_803B376C, fn_803B376C, rt::return_kind::none},
    {at::tul_803B3CD8, tul_803B3CD8, rt::return_kind::none},
    {at::tul_803B46D4, tul_803B46D4, rt::return_kind::none},
    {at::tul_803B4A2C, tul_803B4A2C, rt::return_kind::none},
    {at::tul_803B4D64, tul_803B4D64, rt::return_kind::none},
    {at::tul_803B51C8, tul_803B51C8, rt::return_kind::r3},
    {at::tul_803B5C2C, tul_803B5C2C, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tul_3B34
