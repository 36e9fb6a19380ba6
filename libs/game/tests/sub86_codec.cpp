#include "sub86_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "rt/access.h"
#include "rt/cpu.h"
#include "zigzag_order.h"

korv::testing::GuestCode const& guest_code_sub86_zmv();
korv::testing::GuestCode const& guest_code_sub86_snapshot();

namespace korv::game::codec_testing {

namespace {

HuffSpec spec_of(const std::array<u8, 16>& bits, std::vector<u8> vals) {
  HuffSpec spec;
  spec.bits = bits;
  spec.vals = std::move(vals);
  return spec;
}

std::vector<u8> symbols_0_to_11() {
  std::vector<u8> vals;
  for (u8 v = 0; v < 12; ++v) vals.push_back(v);
  return vals;
}

// The baseline AC symbols: end of block, 16 zeros, and every run 0-15 with
// size 1-10.
std::vector<u8> ac_symbols() {
  // Two special symbols plus 16 * 10 run/size pairs make 162, which is also the sum of the counts
  // in both AC specs. Sizes stop at 10, so a larger coefficient category has no code.
  std::vector<u8> vals = {0x00, 0xF0};
  for (u32 r = 0; r < 16; ++r)
    for (u32 s = 1; s <= 10; ++s) vals.push_back(u8(r << 4 | s));
  return vals;
}

}  // namespace

std::vector<u8> HuffSpec::payload() const {
  std::vector<u8> out;
  out.reserve(16 + vals.size());
  for (const u8 b : bits) out.push_back(b);
  for (const u8 v : vals) out.push_back(v);
  return out;
}

HuffSpec dc_luminance() { return spec_of({0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, symbols_0_to_11()); }

HuffSpec dc_chrominance() { return spec_of({0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, symbols_0_to_11()); }

HuffSpec ac_luminance() {
  // Short runs of small values first, the end of block early.
  std::vector<u8> vals = ac_symbols();
  // End of block and 0x01 (run 0, size 1) both get key 2. The sort is stable and end of block
  // starts in front, so it takes code 00 and 0x01 takes 01.
  std::stable_sort(vals.begin(), vals.end(), [](u8 a, u8 b) {
    auto key = [](u8 v) { return v == 0 ? 2 : (v >> 4) + (v & 15) * 2; };
    return key(a) < key(b);
  });
  return spec_of({0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 125}, vals);
}

HuffSpec ac_chrominance() {
  std::vector<u8> vals = ac_symbols();
  std::stable_sort(vals.begin(), vals.end(), [](u8 a, u8 b) { return (a & 15) + (a >> 4) < (b & 15) + (b >> 4); });
  return spec_of({0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 119}, vals);
}

// Linear search by symbol. A symbol outside the table throws, so a value too large for a table
// stops the test instead of producing a wrong stream.
std::pair<u32, u32> HuffCodes::of(u8 sym) const {
  for (std::size_t k = 0; k < symbol.size(); ++k)
    if (symbol[k] == sym) return {code[k], length[k]};
  throw std::runtime_error("no code for a symbol");
}

// Codes of one length count upwards, and the next code is doubled on moving to the next length.
// With dc_luminance, symbol 0 gets 00, symbols 1-5 get 010 to 110 (2-6), then 7 doubles to 14 and
// symbol 6 gets 1110.
HuffCodes canonical_codes(const HuffSpec& spec) {
  HuffCodes out;
  u32 code = 0;
  std::size_t k = 0;
  for (u32 l = 1; l <= 16; ++l) {
    for (u32 n = 0; n < spec.bits[l - 1]; ++n, ++k) {
      out.code.push_back(code++);
      out.length.push_back(l);
      // k runs on across the lengths, so the counts must not add up to more than the symbols
      // given; at() throws if they do.
      out.symbol.push_back(spec.vals.at(k));
    }
    code <<= 1;
  }
  return out;
}

// Writes the low `length` bits of value, highest first, and ignores the bits above them. Length 0
// writes nothing.
void BitWriter::put(u32 value, u32 length) {
  for (u32 i = length; i-- > 0;) {
    // A new byte starts as zero, so only the 1 bits have to be set afterwards.
    if (bits_ % 8 == 0) bytes_.push_back(0);
    if ((value >> i) & 1) bytes_.back() |= u8(0x80 >> (bits_ % 8));
    ++bits_;
  }
}

void BitWriter::put_code(const HuffCodes& codes, u8 symbol) {
  const auto [code, length] = codes.of(symbol);
  put(code, length);
}

void BitWriter::put_value(const HuffCodes& codes, i32 value) {
  const u32 s = category(value);
  put_code(codes, u8(s));
  // Taking value - 1 makes the top bit of a negative value's field 0, which tells the signs apart.
  // In category 2, 3 is written as 11 and -3 as 00 (the low two bits of -4). Zero has category 0
  // and no bits.
  put(u32(value < 0 ? value - 1 : value), s);
}

void BitWriter::pad_to_byte(u32 bit) {
  while (bits_ % 8 != 0) put(bit, 1);
}

u32 category(i32 v) {
  // Negating in 64 bits keeps the lowest i32 from overflowing. Both 5 and -5 give 3.
  const u32 m = v < 0 ? u32(-i64(v)) : u32(v);
  return m == 0 ? 0 : 32 - u32(std::countl_zero(m));
}

namespace {

// Calls coefficient(run, v) for each non-zero AC coefficient in zig-zag
// order, run the zeros before it; gives the zeros after the last.
template <class B, class F>
u32 for_each_coefficient(const B& block, F&& coefficient) {
  u32 run = 0;
  // Starts at 1 because the callers code the DC value at index 0 themselves, as a difference.
  for (u32 k = 1; k < 64; ++k) {
    const i32 v = block[testing::kZigZag[k]];
    if (v == 0) {
      ++run;
      continue;
    }
    coefficient(run, v);
    run = 0;
  }
  return run;
}

}  // namespace

// Coefficients must fit the tables: a DC difference up to 2047 in size (category 11) and AC values
// up to 1023 (category 10). Beyond that the symbol lookup fails.
void encode_block(BitWriter& out, const Block& block, i32& predictor, const HuffCodes& dc, const HuffCodes& ac) {
  out.put_value(dc, block[0] - predictor);
  predictor = block[0];
  const u32 trailing = for_each_coefficient(block, [&](u32 run, i32 v) {
    // The run has only four bits in the symbol, so each 0xF0 takes 16 zeros off first. A run of 20
    // becomes one 0xF0 and a run of 4; a run of 16 becomes one 0xF0 and a run of 0.
    for (; run > 15; run -= 16) out.put_code(ac, 0xF0);
    const u32 size = category(v);
    out.put_code(ac, u8(run << 4 | size));
    out.put(u32(v < 0 ? v - 1 : v), size);
  });
  // When the last zig-zag coefficient is non-zero the block is already full, and no end of block
  // is written.
  if (trailing != 0) out.put_code(ac, 0x00);
}

// ---- The movie decoder ----

ZmvMachine::ZmvMachine(bool lockstep) : DriverMachine(lockstep) {
  load(guest_code_sub86_zmv());
  register_unit("vessark/zmv/ZMVDec");
  // The 64 real entries are followed by 16 that hold 63, so an index of 64 to 79 still maps to a
  // position inside the block.
  std::vector<u8> order(80, 63);
  std::copy(testing::kZigZag, testing::kZigZag + 64, order.begin());
  set_bytes(zmv::kNaturalOrder, order);
  // Entry 0 is 1 and entry k is sqrt(2) * cos(k * pi / 16), the scale factors of the AAN
  // transform. They are stored as the bit patterns of doubles.
  const f64 aan[8] = {1.0, 1.387039845, 1.306562965, 1.175875602, 1.0, 0.785694958, 0.541196100, 0.275899379};
  for (u32 i = 0; i < 8; ++i) rt::write64(cpu(), zmv::kAanScale + 8 * i, std::bit_cast<u64>(aan[i]));
  const f32 constants[5] = {1.414213562f, 1.847759065f, 1.082392200f, -2.613125930f, 1024.0f};
  for (u32 i = 0; i < 5; ++i) set_u32(zmv::kConstants + 4 * i, std::bit_cast<u32>(constants[i]));
  // Both tables hold pairs of words. Five pairs take 40 bytes, so table A ends exactly where table
  // B begins.
  for (u32 j = 0; j < 5; ++j) {
    set_u32(zmv::kSizeTableA + 8 * j, 0xA0 + j);
    set_u32(zmv::kSizeTableA + 8 * j + 4, 0x400 + 0x20 * j);
  }
  for (u32 j = 0; j < 9; ++j) {
    set_u32(zmv::kSizeTableB + 8 * j, 0xB0 + j);
    set_u32(zmv::kSizeTableB + 8 * j + 4, 0x100 + 0x40 * j);
  }
  stub(callee::memset, driver_testing::memset_effect);
  stub(callee::OSReport);
  stub(callee::DCInvalidateRange);
  stub(callee::LCEnable);
  stub(callee::LCQueueWait);
  // The lambda reads hid2 at call time, so a test may change it after construction. It holds
  // `this`, so the machine must stay at its address while the stub is in use.
  stub(callee::PPCMfhid2, [this](rt::Cpu& c) { c.regs.gpr[3] = hid2; });
  stub(callee::DCZeroRange, [](rt::Cpu& c) {
    const u32 addr = c.regs.gpr[3], n = c.regs.gpr[4];
    // Without this, a zero length at an unaligned address would still clear the line holding that
    // address.
    if (n == 0) return;
    // Clears whole 32-byte lines, including bytes outside the range asked for. A start 16 bytes
    // into a line with a length of 32 clears two lines, 64 bytes.
    for (u32 a = addr & ~31u; a < addr + n; a += 32)
      for (u32 i = 0; i < 32; ++i) rt::write8(c, a + i, 0);
  });
  stub(callee::LCStoreData, [](rt::Cpu& c) {
    const u32 dst = c.regs.gpr[3], src = c.regs.gpr[4], n = c.regs.gpr[5];
    for (u32 i = 0; i < n; ++i) rt::write8(c, dst + i, rt::read8(c, src + i));
    // Returns the number of transfers: 32-byte blocks rounded up, at most 128 blocks each. 4096
    // bytes give 1, 4100 bytes give 129 blocks and so 2.
    c.regs.gpr[3] = ((n + 31) / 32 + 127) / 128;
  });
}

// The table holds look-ahead symbols at 0, their code lengths at 32, the symbols' address at 64,
// maximum codes at 72 and value offsets at 144. Guest memory at `symbols` must have room for all
// the spec's symbols.
void place_huff_table(DriverMachine& m, u32 table, const HuffSpec& spec, u32 symbols) {
  const HuffCodes codes = canonical_codes(spec);
  m.set_bytes(symbols, spec.vals);
  m.set_u32(table + 64, symbols);
  std::size_t p = 0;
  for (u32 i = 0; i < 16; ++i) {
    if (spec.bits[i] == 0) {
      m.set_u32(table + 72 + 4 * i, 0xFFFFFFFF);
      m.set_u32(table + 144 + 4 * i, 0xFFFFFFFF);
      continue;
    }
    // Code plus offset gives the symbol's index, wrapping in 32 bits. For length 4 of
    // dc_luminance, p is 6 and the first code 14, so the offset is -8 and code 14 finds symbol 6.
    // This needs p before it moves on; the maximum code below needs it after.
    m.set_u32(table + 144 + 4 * i, u32(p) - codes.code[p]);
    p += spec.bits[i];
    m.set_u32(table + 72 + 4 * i, codes.code[p - 1]);
  }
  // Sits in the slot after the 16 maximum codes and exceeds any 17-bit code, so a search by
  // growing length stops there.
  m.set_u32(table + 136, 0xFFFFF);
  for (u32 index = 0; index < 32; ++index) {
    // 255 marks five bits that begin no code of five bits or fewer; the length byte is left
    // unwritten then.
    m.set_u8(table + index, 255);
    // Lengths never decrease along k, so the loop can stop at the first code over five bits. The
    // two-bit code 00 matches indices 0-7, since each of them shifted right by 3 is 0.
    for (std::size_t k = 0; k < codes.code.size() && codes.length[k] <= 5; ++k)
      if (index >> (5 - codes.length[k]) == codes.code[k]) {
        m.set_u8(table + index, codes.symbol[k]);
        m.set_u8(table + 32 + index, u8(codes.length[k]));
        break;
      }
  }
}

namespace {

void append(std::vector<u8>& out, const std::vector<u8>& more) {
  out.reserve(out.size() + more.size());
  for (const u8 b : more) out.push_back(b);
}

std::vector<u8> segment(u8 marker, const std::vector<u8>& body) {
  std::vector<u8> out;
  // The big-endian length counts its own two bytes but not the marker: a two-byte body gives a
  // length of 4.
  append(out, {0xFF, marker, u8((body.size() + 2) >> 8), u8(body.size() + 2)});
  append(out, body);
  return out;
}

}  // namespace

std::vector<u8> app0_segment() { return segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 2, 1, 0, 0x48, 0, 0x48, 0, 0}); }

std::vector<u8> dqt_segment(u8 id, const std::array<u8, 64>& zigzag_values) {
  std::vector<u8> body;
  body.push_back(id);
  append(body, std::vector<u8>(zigzag_values.begin(), zigzag_values.end()));
  return segment(0xDB, body);
}

std::vector<u8> dht_segment(const std::vector<std::pair<u8, HuffSpec>>& tables) {
  std::vector<u8> body;
  for (const auto& [id, spec] : tables) {
    body.push_back(id);
    append(body, spec.payload());
  }
  return segment(0xC4, body);
}

std::vector<u8> sof0_segment(u16 width, u16 height, const std::vector<std::array<u8, 3>>& components) {
  std::vector<u8> body;
  // Eight bits per sample, then height before width, both big-endian.
  append(body, {8, u8(height >> 8), u8(height), u8(width >> 8), u8(width), u8(components.size())});
  for (const auto& c : components) append(body, std::vector<u8>(c.begin(), c.end()));
  return segment(0xC0, body);
}

std::vector<u8> sos_segment(const std::vector<std::array<u8, 2>>& components) {
  std::vector<u8> body;
  body.push_back(u8(components.size()));
  for (const auto& c : components) append(body, std::vector<u8>(c.begin(), c.end()));
  // Coefficients 0 to 63 in one scan with no successive approximation, as baseline coding
  // requires.
  append(body, {0, 63, 0});
  return segment(0xDA, body);
}

std::vector<u8> dri_segment(u16 interval) { return segment(0xDD, {u8(interval >> 8), u8(interval)}); }

std::vector<u8> zmv_frame(const ZmvPicture& picture) {
  std::array<u8, 64> luma{}, chroma{};
  for (u32 k = 0; k < 64; ++k) {
    // These stay within 2-24 and the chroma values within 3-21, so no divisor is zero.
    luma[k] = u8(2 + (k * 7) % 23);
    chroma[k] = u8(3 + (k * 5) % 19);
  }
  std::vector<u8> out = {0xFF, 0xD8};
  append(out, app0_segment());
  append(out, dqt_segment(0, luma));
  append(out, dqt_segment(1, chroma));
  // The high half of each id is the class (0 for DC, 1 for AC) and the low half the table number
  // the scan header refers to.
  append(out, dht_segment({{0x00, dc_luminance()}, {0x10, ac_luminance()}, {0x01, dc_chrominance()},
                           {0x11, ac_chrominance()}}));
  append(out, sof0_segment(picture.width, picture.height, {{1, 0x22, 0}, {2, 0x11, 1}, {3, 0x11, 1}}));
  if (picture.restart != 0) append(out, dri_segment(picture.restart));
  append(out, sos_segment({{1, 0x00}, {2, 0x11}, {3, 0x11}}));
  const HuffCodes dc[2] = {canonical_codes(dc_luminance()), canonical_codes(dc_chrominance())};
  const HuffCodes ac[2] = {canonical_codes(ac_luminance()), canonical_codes(ac_chrominance())};
  BitWriter bits;
  i32 predictors[3] = {0, 0, 0};
  for (std::size_t b = 0; b < picture.blocks.size(); ++b) {
    // Blocks 0-3 of an MCU are luminance and share predictor 0; blocks 4 and 5 use predictors 1
    // and 2 but the same chrominance codes.
    const u32 k = u32(b % 6), c = k < 4 ? 0 : k - 3;
    encode_block(bits, picture.blocks[b], predictors[c], dc[c != 0], ac[c != 0]);
    const std::size_t mcu = b / 6 + 1;
    // An interval ends after the sixth block of its last MCU. Each one starts on a byte boundary
    // with zero predictors, and no marker is written between them.
    if (k == 5 && picture.restart != 0 && mcu % picture.restart == 0) {
      bits.pad_to_byte(1);
      predictors[0] = predictors[1] = predictors[2] = 0;
    }
  }
  bits.pad_to_byte(1);
  // The bytes go in as they are, with no zero after 0xFF, unlike the snapshot streams that
  // stuffed() makes.
  append(out, bits.bytes());
  out.resize(out.size() + 16, 0);
  return out;
}

// ---- The snapshot codec ----

namespace {

std::array<u8, 64> quant_table(u32 seed, u32 low_at) {
  std::array<u8, 64> t{};
  // Values run from 3 to 63 before one entry is lowered. With seed 7, entry 0 is 6, and entry 9
  // would be 8 but becomes 2.
  for (u32 k = 0; k < 64; ++k) t[k] = u8(3 + (k * seed + seed / 2) % 61);
  t[low_at] = 2;  // below the quality 3 the game sets: a zero divisor
  return t;
}

// Symbols of the decoder's AC tables: the categories first (in two orders),
// then filler symbols that no stream uses.
HuffSpec snapshot_ac_spec(bool chroma) {
  std::vector<u8> vals = chroma ? std::vector<u8>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}
                                : std::vector<u8>{1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // Brings the list to 162 symbols, each of 0-161 once, to match the counts and let the encoder
  // tables be filled by symbol.
  for (u32 v = 12; v < 162; ++v) vals.push_back(u8(v));
  return chroma ? spec_of({0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 119}, vals)
                : spec_of({0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 125}, vals);
}

}  // namespace

const std::array<u8, 64>& luminance_quant() {
  static const std::array<u8, 64> t = quant_table(7, 9);
  return t;
}

const std::array<u8, 64>& chrominance_quant() {
  static const std::array<u8, 64> t = quant_table(11, 20);
  return t;
}

void snapshot_block_bits(BitWriter& out, const SnapshotBlock& block, i32& predictor, bool chroma) {
  const HuffCodes dc = snapshot_dc_codes(chroma), ac = snapshot_ac_codes(chroma);
  out.put_value(dc, block[0] - predictor);
  predictor = block[0];
  const u32 trailing = for_each_coefficient(block, [&](u32 run, i32 v) {
    // Adding 1 keeps a run of 0 out of category 0, whose code is the end of block. The longest
    // run, 62, becomes 63 and category 6, so no symbol for long runs is needed.
    out.put_value(ac, i32(run + 1));
    out.put_value(ac, v);
  });
  if (trailing != 0) out.put_code(ac, 0);
}

std::vector<u8> stuffed(const BitWriter& bits) {
  std::vector<u8> out;
  // A last partial byte is dropped, so pad the writer first if its bits matter.
  for (u32 i = 0; i < bits.bit_count() / 8; ++i) {
    out.push_back(bits.bytes()[i]);
    if (bits.bytes()[i] == 0xFF) out.push_back(0);
  }
  return out;
}

HuffCodes snapshot_dc_codes(bool chroma) { return canonical_codes(chroma ? dc_chrominance() : dc_luminance()); }
HuffCodes snapshot_ac_codes(bool chroma) { return canonical_codes(snapshot_ac_spec(chroma)); }

SnapshotMachine::SnapshotMachine(bool lockstep) : DriverMachine(lockstep) {
  load(guest_code_sub86_snapshot());
  register_unit("Runtime/setjmp");
  register_unit("tulcore/baselib/tul_3B33");
  register_unit("tulcore/baselib/tul_3B34");
  register_unit("tulcore/baselib/tul_3B5C");
  stub(callee::memcpy, driver_testing::memcpy_effect);
  stub(callee::strlen, driver_testing::strlen_effect);
  using namespace snapshot;
  set_bytes(kZigZag, std::vector<u8>(testing::kZigZag, testing::kZigZag + 64));
  set_bytes(kLumQuant, std::vector<u8>(luminance_quant().begin(), luminance_quant().end()));
  // The chrominance quantisation table fills the first 64 bytes here, and the encoder's AC codes
  // follow it: luminance codes at 64 and lengths at 388, chrominance at 552 and 876.
  set_bytes(kAcTables, std::vector<u8>(chrominance_quant().begin(), chrominance_quant().end()));
  // The encoder's code tables, indexed by category.
  for (const bool chroma : {false, true}) {
    const HuffCodes dc = snapshot_dc_codes(chroma), ac = snapshot_ac_codes(chroma);
    const u32 dc_codes = chroma ? 0x8043169C : 0x80431678, dc_lengths = chroma ? 0x804316B4 : 0x80431690;
    for (u32 s = 0; s < 12; ++s) {
      const auto [code, length] = dc.of(u8(s));
      set_u16(dc_codes + 2 * s, u16(code));
      set_u8(dc_lengths + s, u8(length));
    }
    const u32 ac_codes = kAcTables + (chroma ? 552 : 64), ac_lengths = kAcTables + (chroma ? 876 : 388);
    // The encoder looks codes up by symbol, hence of(); the decoder's arrays below go by position
    // in code order instead.
    for (u32 s = 0; s < 162; ++s) {
      const auto [code, length] = ac.of(u8(s));
      set_u16(ac_codes + 2 * s, u16(code));
      set_u8(ac_lengths + s, u8(length));
    }
    // The decoder's: codes, lengths and symbols in canonical order.
    const u32 codes = chroma ? 0x8043144C : 0x8043111C, lengths = chroma ? 0x804313A8 : 0x80431260;
    // The two sets are laid out differently: luminance has codes, lengths, symbols, while
    // chrominance has lengths, codes, symbols. Each range ends before the next begins.
    const u32 symbols = chroma ? 0x80431590 : 0x80431304;
    for (u32 k = 0; k < 162; ++k) {
      set_u16(codes + 2 * k, u16(ac.code[k]));
      set_u8(lengths + k, u8(ac.length[k]));
      set_u8(symbols + k, ac.symbol[k]);
    }
  }
  // Both DC tables list symbols 0-11 in order, so this one array is the same for either.
  for (u32 k = 0; k < 12; ++k) set_u8(0x80431110 + k, u8(k));
  // Y from 0.2991 R + 0.5871 G + 0.1141 B; Cb and Cr with 0.5001 on their own colour.
  const f32 colour[8] = {0.5001f, -0.16874f, 0.33126f, 0.41869f, 0.08131f, 0.1141f, 0.2991f, 0.5871f};
  for (u32 i = 0; i < 8; ++i) set_u32(kColour + 4 * i, std::bit_cast<u32>(colour[i]));
  // This is 2^52 + 2^31, the bias PowerPC code subtracts when it turns a signed 32-bit integer
  // into a double.
  rt::write64(cpu(), kColour + 32, std::bit_cast<u64>(4503601774854144.0));
  // Comment with its zero at 0 (20 bytes), DC payloads of 28 bytes at 24 and 52, AC payloads of
  // 178 bytes at 80 and 260, ending at 438. The gaps stay zero.
  std::vector<u8> constants(438, 0);
  std::memcpy(constants.data(), kComment, sizeof kComment);
  const std::vector<u8> dcl = dc_luminance().payload(), dcc = dc_chrominance().payload();
  const std::vector<u8> acl = snapshot_ac_spec(false).payload(), acc = snapshot_ac_spec(true).payload();
  std::copy(dcl.begin(), dcl.end(), constants.begin() + 24);
  std::copy(dcc.begin(), dcc.end(), constants.begin() + 52);
  std::copy(acl.begin(), acl.end(), constants.begin() + 80);
  std::copy(acc.begin(), acc.end(), constants.begin() + 260);
  set_bytes(kConstants, constants);
  set_u32(kQuality, 3);
}

void catch_longjmps(DriverMachine& m) {
  m.stub(callee::longjmp, [](rt::Cpu& c) { throw GuestLongjmp{c.regs.gpr[3], c.regs.gpr[4]}; });
}

}  // namespace korv::game::codec_testing
