// The snapshot image decoder: finds the quantisation tables and the picture
// size of a snapshot stream by a byte scan for their markers, decodes its
// entropy-coded MCUs with fixed code tables, inverse-transforms them and
// writes a 4x4-tiled RGB565 picture.
#include "game/port.h"
#include "game/records/snapshot_codec_state.h"
#include "game/shared/block_pass.h"
#include "game/shared/guest_calls.h"
#include "rt/jump.h"

namespace korv::game::tu::u_tulcore_baselib_tul_3B5C {
namespace {

namespace at {
constexpr u32 tul_803B5C4C = 0x803B5C4C;
constexpr u32 tul_803B5D70 = 0x803B5D70;
constexpr u32 tul_803B5EA0 = 0x803B5EA0;
constexpr u32 fn_803B61B4 = 0x803B61B4;
constexpr u32 fn_803B6820 = 0x803B6820;
constexpr u32 tul_803B6BE4 = 0x803B6BE4;
constexpr u32 __longjmp = 0x80322840;
constexpr u32 lbl_80431090 = 0x80431090;  // the two quantisation tables, then the code tables
constexpr u32 lbl_80431638 = 0x80431638;  // zig-zag order
constexpr u32 lbl_80431678 = 0x80431678;
constexpr u32 lbl_80431690 = 0x80431690;
constexpr u32 lbl_8043169C = 0x8043169C;
constexpr u32 lbl_804316B4 = 0x804316B4;
constexpr u32 tul_804D2E70 = 0x804D2E70;
constexpr u32 tul_804D79B8 = 0x804D79B8;  // read pointer
constexpr u32 tul_804D79BC = 0x804D79BC;  // stream start
constexpr u32 tul_804D79C0 = 0x804D79C0;  // stream size
constexpr u32 tul_804D79C4 = 0x804D79C4;  // bits left in the current byte
constexpr u32 tul_804D79C8 = 0x804D79C8;  // the current byte
}  // namespace at

namespace state = snapshot_codec_state;

constexpr u32 kCoefficients = at::tul_804D2E70 + state::quantised;
constexpr u32 kPredictors = at::tul_804D2E70 + state::dc_predictors;
constexpr u32 kLuminance = at::tul_804D2E70 + state::blocks;
constexpr u32 kCb = at::tul_804D2E70 + state::cb_block;
constexpr u32 kCr = at::tul_804D2E70 + state::cr_block;

// A marker inside the data or the end of the stream: the decode is abandoned
// (site numbers the caller's calls where it holds several).
void leave_decoder(Cpu& cpu, u32 jump_buffer, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::__longjmp, site, {jump_buffer, 1});
}

u32 stream_end(Cpu& cpu) { return rt::read32(cpu, at::tul_804D79BC) + rt::read32(cpu, at::tul_804D79C0); }

// --- bit reader ----------------------------------------------------------

// The next byte into the current byte; the stuffed zero after a 0xFF is
// skipped, any other byte after it ends the decode.
void fetch_byte(Cpu& cpu) {
  rt::write32(cpu, at::tul_804D79C4, 8);
  const u32 p = rt::read32(cpu, at::tul_804D79B8);
  if (p >= stream_end(cpu)) leave_decoder(cpu, at::tul_804D2E70, 0);
  rt::write32(cpu, at::tul_804D79B8, p + 1);
  const u8 b = rt::read8(cpu, p);
  rt::write8(cpu, at::tul_804D79C8, b);
  if (b != 0xFF) return;
  if (rt::read8(cpu, p + 1) != 0) leave_decoder(cpu, at::tul_804D2E70, 1);
  const u32 q = rt::read32(cpu, at::tul_804D79B8);
  if (q >= stream_end(cpu)) leave_decoder(cpu, at::tul_804D2E70, 2);
  rt::write32(cpu, at::tul_804D79B8, q + 1);
}

// n bits, most significant first (n = 0 counts through 2^32 bits).
u32 read_bits(Cpu& cpu, u32 n) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 result = 0;
  do {
    if (rt::read32(cpu, at::tul_804D79C4) == 0) fetch_byte(cpu);
    const u32 byte = rt::read8(cpu, at::tul_804D79C8);
    const u32 left = rt::read32(cpu, at::tul_804D79C4) - 1;
    rt::write32(cpu, at::tul_804D79C4, left);
    result = result * 2 + (ppc::srw(byte, left) & 1);
  } while (--n != 0);
  return result;
}

// r3 = n.
void tul_803B5C4C(Cpu& cpu) { cpu.regs.gpr[3] = read_bits(cpu, cpu.regs.gpr[3]); }

// `site` numbers the call among the caller's calls of the bit reader.
u32 call_read_bits(Cpu& cpu, u32 n, u32 site = rt::kSoleSite) { return call_at_site(cpu, at::tul_803B5C4C, site, {n}); }

// --- symbol decoder ------------------------------------------------------

// Parallel arrays of one class in canonical order.
struct CodeTable {
  u32 codes;    // u16
  u32 lengths;  // u8
  u32 symbols;  // u8
};
constexpr CodeTable kDcLuminance{at::lbl_80431678, at::lbl_80431690, 0x80431110};
constexpr CodeTable kDcChrominance{at::lbl_8043169C, at::lbl_804316B4, 0x80431110};
constexpr CodeTable kAcLuminance{0x8043111C, 0x80431260, 0x80431304};
constexpr CodeTable kAcChrominance{0x8043144C, 0x804313A8, 0x80431590};

// The symbol of the next code, or 0 when none matches within 16 bits.
u32 decode_symbol(Cpu& cpu, u32 ac, u32 chroma) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const CodeTable& t = ac == 0 ? (chroma == 0 ? kDcLuminance : kDcChrominance)
                               : (chroma == 0 ? kAcLuminance : kAcChrominance);
  u32 code = 0;
  u32 k = 0;
  for (u32 length = 1; length < 17; ++length) {
    code = code * 2 + call_read_bits(cpu, 1);
    for (; rt::read8(cpu, t.lengths + k) == length; ++k)
      if (rt::read16(cpu, t.codes + 2 * k) == code) return rt::read8(cpu, t.symbols + k);
  }
  return 0;
}

// r3 = 0 for DC, r4 = 0 for luminance.
void tul_803B5D70(Cpu& cpu) { cpu.regs.gpr[3] = decode_symbol(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

u32 call_decode_symbol(Cpu& cpu, u32 ac, u32 component, u32 site) {
  return call_at_site(cpu, at::tul_803B5D70, site, {ac, component});
}

// --- block decoder -------------------------------------------------------

// s bits read as v: a value whose top bit is 0 is negative (v - 2^s + 1),
// with the guest's shift rules for s of 32 or more.
u32 extend(u32 v, u32 s) {
  if ((ppc::srw(v, (s - 1) & 63) & 1) == 0) return v + ppc::slw(0xFFFFFFFF, s & 63) + 1;
  return v;
}

u32 element(Cpu& cpu, u32 k) { return kCoefficients + 4 * rt::read8(cpu, at::lbl_80431638 + k); }

// The next block of component c into the coefficient block: the DC
// difference added to the component's predictor, then (zeros + 1, value)
// pairs in zig-zag order up to an end of block or coefficient 63. A run that
// would carry the block past coefficient 63 ends it there (the data never
// holds one).
void decode_block(Cpu& cpu, u32 c) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 s = call_decode_symbol(cpu, 0, c, 0);
  u32 diff = 0;
  if (i32(s) >= 1) diff = extend(call_read_bits(cpu, s, 0), s);
  const u32 predictor = kPredictors + 4 * c;
  rt::write32(cpu, predictor, rt::read32(cpu, predictor) + diff);
  rt::write32(cpu, kCoefficients, rt::read32(cpu, predictor));
  for (u32 k = 1; k <= 63;) {
    const u32 t = call_decode_symbol(cpu, 1, c, 1);
    if (t == 0) {
      for (; k <= 63; ++k) rt::write32(cpu, element(cpu, k), 0);
      return;
    }
    for (u32 run = call_read_bits(cpu, t, 1); --run != 0; ++k) {
      if (k > 63) return;
      rt::write32(cpu, element(cpu, k), 0);
    }
    if (k > 63) return;
    const u32 bits = call_decode_symbol(cpu, 1, c, 2);
    const u32 v = extend(call_read_bits(cpu, bits, 2), bits);
    const u32 z = element(cpu, k++);
    rt::write32(cpu, z, v);
  }
}

// r3 = component (0 Y, 1 Cb, 2 Cr).
void tul_803B5EA0(Cpu& cpu) { decode_block(cpu, cpu.regs.gpr[3]); }

// --- inverse transform ---------------------------------------------------

f64 single(f64 x) { return ppc::frsp(x); }
f64 exact(u32 n) { return f64(i32(n)); }

constexpr PassOrder kInverseReads{1, 3, 7, 5, 0, 4, 2, 6};
constexpr PassOrder kInverseWrites{0, 1, 2, 3, 4, 5, 6, 7};

// One 8-point pass over the words at first + stride * n, in place.
void inverse_pass(Cpu& cpu, u32 first, u32 stride) {
  const std::array<u32, 8> x = read_pass(cpu, first, stride, kInverseReads);
  const f64 a = single(ppc::fmsub(0.980785, exact(x[7]), ppc::fmul(0.19509, exact(x[1]))));
  const f64 b = single(ppc::fmsub(0.83147, exact(x[5]), ppc::fmul(0.55557, exact(x[3]))));
  const f64 c = single(ppc::fmadd(0.55557, exact(x[5]), ppc::fmul(0.83147, exact(x[3]))));
  const f64 d = single(ppc::fmadd(0.19509, exact(x[7]), ppc::fmul(0.980785, exact(x[1]))));
  const f64 e = single(ppc::fmul(0.707107, exact(x[0] + x[4])));
  const f64 f = single(ppc::fmul(0.707107, exact(x[0] - x[4])));
  const f64 g = ppc::fadds(a, b);
  const f64 h = ppc::fadds(ppc::fneg(c), d);
  const f64 i = ppc::fadds(c, d);
  const f64 j = single(ppc::fmadd(-0.92388, exact(x[6]), ppc::fmul(0.382683, exact(x[2]))));
  const f64 k = single(ppc::fmadd(0.382683, exact(x[6]), ppc::fmul(0.92388, exact(x[2]))));
  const f64 l = single(ppc::fmul(0.707107, ppc::fadds(ppc::fneg(g), h)));
  const f64 m = ppc::fadds(e, k);
  const f64 n = ppc::fadds(ppc::fneg(a), b);
  const f64 o = single(ppc::fmul(0.707107, ppc::fadds(g, h)));
  const f64 p = ppc::fadds(f, j);
  const f64 q = ppc::fsubs(f, j);
  const f64 r = ppc::fsubs(e, k);
  const std::array<u32, 8> y{truncated(ppc::fadds(m, i)), truncated(ppc::fadds(p, l)), truncated(ppc::fadds(q, o)),
                             truncated(ppc::fadds(r, n)), truncated(ppc::fsubs(r, n)), truncated(ppc::fsubs(q, o)),
                             truncated(ppc::fsubs(p, l)), truncated(ppc::fsubs(m, i))};
  write_pass(cpu, first, stride, kInverseWrites, y);
}

void inverse_dct(Cpu& cpu, u32 block) {
  const rt::Frame frame = rt::frame_enter(cpu, 280);
  for (u32 row = 0; row < 8; ++row) inverse_pass(cpu, block + 32 * row, 4);
  for (u32 col = 0; col < 8; ++col) inverse_pass(cpu, block + 4 * col, 32);
}

// r3 = the block.
void fn_803B61B4(Cpu& cpu) { inverse_dct(cpu, cpu.regs.gpr[3]); }

// --- colour output -------------------------------------------------------

// 0 below 0, 255 above 255, else truncated.
u32 clamp(f64 v) {
  if (v < 0.0) return 0;
  if (v > 255.0) return 255;
  return truncated(v);
}

// The MCU at (x, y) from the six blocks into the 4x4-tiled RGB565 picture
// at out: Y level-shifted by 128, each 2x2 square on one chroma sample.
void write_macroblock(Cpu& cpu, u32 out, u32 x, u32 y, u32 width) {
  const rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 sp = cpu.regs.gpr[1];
  for (u32 i = 0; i < 256; ++i) rt::write32(cpu, kLuminance + 4 * i, rt::read32(cpu, kLuminance + 4 * i) + 128);
  const u32 padded = 16 * u32(i32(width + 15) / 16);
  const u32 tile_row = 8 * padded;
  const u32 base = out + 32 * u32(i32(x) / 4);
  const u32 t0 = u32(i32(y) / 4);
  for (u32 a = 0; a < 2; ++a) {
    u32 p = base + (t0 + a) * tile_row;
    for (u32 e = 0; e < 2; ++e) {
      for (u32 r = 0; r < 4; ++r) {
        for (u32 q = 0; q < 4; ++q, p += 2) {
          for (u32 k = 0; k < 4; ++k) {
            const u32 luma = rt::read32(cpu, kLuminance + state::kBlockBytes * k + 4 * (8 * (4 * a + r) + 4 * e + q));
            const u32 m = 8 * (4 * (k >> 1) + 2 * a + (r >> 1)) + 4 * (k & 1) + 2 * e + (q >> 1);
            const u32 cr = rt::read32(cpu, kCr + 4 * m);
            const u32 cb = rt::read32(cpu, kCb + 4 * m);
            rt::write32(cpu, sp + 8, p);
            const f64 y_single = ppc::to_single(exact(luma));
            rt::write8(cpu, sp + 16, u8(clamp(single(ppc::fmadd(1.402, exact(cr), exact(luma))))));
            rt::write8(cpu, sp + 17,
                       u8(clamp(ppc::fnmsubs(f64(0.7139f), ppc::to_single(exact(cr)),
                                             ppc::fnmsubs(f64(0.3441f), ppc::to_single(exact(cb)), y_single)))));
            rt::write8(cpu, sp + 18,
                       u8(clamp(single(ppc::fnmsub(0.0012, exact(cr),
                                                   ppc::fmadds(f64(1.7718f), ppc::to_single(exact(cb)), y_single))))));
            const u32 at_p = rt::read32(cpu, sp + 8);
            const u32 red = rt::read8(cpu, sp + 16);
            const u32 green = rt::read8(cpu, sp + 17);
            const u32 blue = rt::read8(cpu, sp + 18);
            rt::write16(cpu, at_p + 64 * (k & 1) + 16 * padded * (k >> 1),
                        u16(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | (blue >> 3)));
          }
        }
      }
    }
  }
}

// r3 picture, r4 x, r5 y, r6 width (r7 height is not read).
void fn_803B6820(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  write_macroblock(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6]);
}

// --- decoder entry -------------------------------------------------------

// Slots of the entry's frame.
namespace slot {
constexpr u32 state = 8;
constexpr u32 jump_buffer = 12;  // the state record again: the jump buffer and the base of the blocks
constexpr u32 tables = 16;       // lbl_80431090
constexpr u32 width = 20;
constexpr u32 height = 24;
}  // namespace slot

// Moves the read pointer to the next marker m (its first byte), comparing
// before the end test; the end of the stream abandons the decode. The entry
// holds one copy per search, each with its own error call (site).
void find_marker(Cpu& cpu, u32 sp, u16 m, u32 site) {
  const u32 end = stream_end(cpu);
  for (;;) {
    const u32 p = rt::read32(cpu, at::tul_804D79B8);
    if (rt::read16(cpu, p) == m) return;
    rt::write32(cpu, at::tul_804D79B8, p + 1);
    if (!(p + 1 < end)) leave_decoder(cpu, rt::read32(cpu, sp + slot::jump_buffer), site);
  }
}

u32 advance(Cpu& cpu, u32 n) {
  const u32 p = rt::read32(cpu, at::tul_804D79B8) + n;
  rt::write32(cpu, at::tul_804D79B8, p);
  return p;
}

// The 64 bytes after the next DQT marker, in zig-zag order, into the table
// at offset `table` of the table area.
void read_quantisation_table(Cpu& cpu, u32 sp, u32 table, u32 site) {
  find_marker(cpu, sp, 0xFFDB, site);
  advance(cpu, 5);
  for (u32 k = 0; k < 64; ++k) {
    const u32 q = rt::read32(cpu, at::tul_804D79B8);
    rt::write32(cpu, at::tul_804D79B8, q + 1);
    const u32 z = rt::read8(cpu, at::lbl_80431638 + k);
    rt::write8(cpu, rt::read32(cpu, sp + slot::tables) + table + z, rt::read8(cpu, q));
  }
}

void read_headers(Cpu& cpu, u32 sp) {
  read_quantisation_table(cpu, sp, 0, 0);
  read_quantisation_table(cpu, sp, 64, 1);
  find_marker(cpu, sp, 0xFFC0, 2);
  const u32 lines = advance(cpu, 5);
  rt::write32(cpu, sp + slot::height, rt::read16(cpu, lines));
  const u32 samples = advance(cpu, 2);
  rt::write32(cpu, sp + slot::width, rt::read16(cpu, samples));
  advance(cpu, 12);
  find_marker(cpu, sp, 0xFFDA, 3);
  advance(cpu, 2);
  advance(cpu, 12);
}

// destination[k] = source[k] x table[k] (the table's address re-read from
// its slot for every eight coefficients when `slot_reads` is set).
void dequantise(Cpu& cpu, u32 sp, u32 source, u32 table_offset, u32 destination, bool slot_reads) {
  u32 table = rt::read32(cpu, sp + slot::tables) + table_offset;
  for (u32 k = 0; k < 64; ++k) {
    if (slot_reads && k % 8 == 0) table = rt::read32(cpu, sp + slot::tables) + table_offset;
    const u32 c = rt::read32(cpu, source + 4 * k);
    rt::write32(cpu, destination + 4 * k, c * rt::read8(cpu, table + k));
  }
}

void decode_macroblock(Cpu& cpu, u32 sp, u32 picture, u32 x, u32 y) {
  const auto word = [&](u32 offset) { return rt::read32(cpu, sp + offset); };
  u32 block = word(slot::jump_buffer) + state::blocks;
  for (u32 k = 0; k < 4; ++k, block += state::kBlockBytes) {
    call_args<kBody, at::tul_803B5EA0, 0>(cpu, 0);
    dequantise(cpu, sp, word(slot::jump_buffer) + state::quantised, 0, block, true);
    call_args<kBody, at::fn_803B61B4, 0>(cpu, block);
  }
  call_args<kBody, at::tul_803B5EA0, 1>(cpu, 1);
  const u32 source = word(slot::jump_buffer) + state::quantised;
  dequantise(cpu, sp, source, 64, word(slot::jump_buffer) + state::cb_block, false);
  call_args<kBody, at::fn_803B61B4, 1>(cpu, word(slot::jump_buffer) + state::cb_block);
  call_args<kBody, at::tul_803B5EA0, 2>(cpu, 2);
  dequantise(cpu, sp, source, 64, word(slot::jump_buffer) + state::cr_block, false);
  call_args<kBody, at::fn_803B61B4, 2>(cpu, word(slot::jump_buffer) + state::cr_block);
  call_args<kBody, at::fn_803B6820>(cpu, picture, x, y, word(slot::width), word(slot::height));
}

void decode_picture(Cpu& cpu, u32 sp, u32 picture) {
  read_headers(cpu, sp);
  for (u32 y = 0; i32(y) < i32(rt::read32(cpu, sp + slot::height)); y += 16)
    for (u32 x = 0; i32(x) < i32(rt::read32(cpu, sp + slot::width)); x += 16) decode_macroblock(cpu, sp, picture, x, y);
}

// width x height x 2 after a complete decode, 0 after a failed one.
u32 decode(Cpu& cpu, u32 stream, u32 size, u32 picture) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + slot::state, at::tul_804D2E70);
  rt::write32(cpu, sp + slot::jump_buffer, rt::read32(cpu, sp + slot::state));
  rt::write32(cpu, at::tul_804D79C0, size);
  rt::write32(cpu, sp + slot::tables, at::lbl_80431090);
  rt::write32(cpu, at::tul_804D79B8, stream);
  rt::write32(cpu, at::tul_804D79BC, stream);
  for (const u32 component : {2u, 1u, 0u})
    rt::write32(cpu, rt::read32(cpu, sp + slot::jump_buffer) + state::dc_predictors + 4 * component, 0);
  rt::write32(cpu, at::tul_804D79C4, 0);
  const u32 jumped = rt::port_setjmp(cpu, rt::read32(cpu, sp + slot::jump_buffer),
                                     [&] { decode_picture(cpu, sp, picture); });
  if (jumped != 0) return 0;
  return rt::read32(cpu, sp + slot::width) * rt::read32(cpu, sp + slot::height) * 2;
}

// r3 stream, r4 its size, r5 destination picture.
void tul_803B6BE4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = decode(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
}

constexpr Port kPorts[] = {
    {at::tul_803B5C4C, tul_803B5C4C, rt::return_kind::r3},
    {at::tul_803B5D70, tul_803B5D70, rt::return_kind::r3},
    {at::tul_803B5EA0, tul_803B5EA0, rt::return_kind::none},
    {at::fn_803B61B4, fn_803B61B4, rt::return_kind::none},
    {at::fn_803B6820, fn_803B6820, rt::return_kind::none},
    {at::tul_803B6BE4, tul_803B6BE4, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tul_3B5C
