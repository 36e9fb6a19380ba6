// The SDK's ZMV movie-frame decoder: baseline JPEG-style frames (4:2:0) read
// marker by marker into a state record at the start of the caller's work
// area, then decoded one row of 16x16 MCUs at a time into the locked cache
// and copied by DMA to separate Y, U and V planes.
#include <bit>
#include <utility>

#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "ppc/quantized.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vessark_zmv_ZMVDec {
namespace {

namespace at {
constexpr u32 __ZMVPrepBitStream = 0x8032F630;
constexpr u32 ZMVDec_8032F8D4 = 0x8032F8D4;
constexpr u32 ZMVDec_8032FD40 = 0x8032FD40;
constexpr u32 ZMVVideoDecode = 0x8032FDB8;
constexpr u32 ZMVDec_803300E0 = 0x803300E0;
constexpr u32 ZMVDec_80330158 = 0x80330158;
constexpr u32 ZMVDec_803302EC = 0x803302EC;
constexpr u32 __ZMVReadFrameHeader = 0x803303C4;
constexpr u32 __ZMVReadQuantizationTable = 0x803305CC;
constexpr u32 __ZMVReadHuffmanTableSpecification = 0x80330970;
constexpr u32 __ZMVReadScaneHeader = 0x80330B40;
constexpr u32 __ZMVHuffGenerateSizeTable = 0x80330C98;
constexpr u32 __ZMVHuffGenerateCodeTable = 0x80330E30;
constexpr u32 __ZMVHuffGenerateDecoderTables = 0x80330F10;
constexpr u32 ZMVDec_803310CC = 0x803310CC;
constexpr u32 __ZMVRestartDefinition = 0x803312F4;
constexpr u32 ZMVDec_80331340 = 0x80331340;
constexpr u32 ZMVDec_803313D0 = 0x803313D0;
constexpr u32 __ZMVDecompressiMCURow640x480 = 0x80331470;
constexpr u32 __ZMVDecompressiMCURowNxN = 0x80332E80;
constexpr u32 __ZMVHuffDecodeDCTCompY = 0x80334880;
constexpr u32 __ZMVHuffDecodeDCTCompU = 0x80334F00;
constexpr u32 __ZMVHuffDecodeDCTCompV = 0x803355B0;
constexpr u32 ZMVInit = 0x80335C58;
constexpr u32 memset = 0x80003100;
constexpr u32 PPCMfhid2 = 0x80335EA8;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 DCZeroRange = 0x803448A4;
constexpr u32 LCEnable = 0x803449FC;
constexpr u32 LCStoreData = 0x80344A80;
constexpr u32 LCQueueWait = 0x80344B2C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __ZMVJpegNaturalOrder = 0x803B9410;
constexpr u32 __ZMVAANScaleFactor = 0x803B9460;
constexpr u32 __ZMV420Error = 0x80400B28;
constexpr u32 __ZMVLCSizeTableA = 0x80400B80;
constexpr u32 __ZMVLCSizeTableB = 0x80400BA8;
constexpr u32 __ZMVIDCTWorkspace = 0x804A7300;
constexpr u32 __ZMVLC = 0x804A7400;
constexpr u32 __ZMVLCWork672 = 0x804A747C;
constexpr u32 Ydchuff = 0x804D7100;
constexpr u32 Udchuff = 0x804D7120;
constexpr u32 Vdchuff = 0x804D7140;
constexpr u32 Yachuff = 0x804D7160;
constexpr u32 Uachuff = 0x804D7180;
constexpr u32 Vachuff = 0x804D71A0;
constexpr u32 Gbase = 0x804D71C0;
constexpr u32 Gwid = 0x804D71E0;
constexpr u32 Gq = 0x804D7200;
}  // namespace at

// The guest message of the MCU composition (more than 6 blocks per MCU).
constexpr u32 kManyBlocksMessage = 0x80400B4C;
// The transform's constants K1 ... K5 (singles of the game's data).
constexpr u32 kTransformConstants = 0x804DE1E8;

// ZMVDecState, the first 2,336 bytes of the caller's work area.
namespace dec {
constexpr u32 readPtr = 0;
constexpr u32 bitWord = 4;
constexpr u32 bitPos = 8;
constexpr u32 frameStart = 12;
constexpr u32 blockBuf = 16;  // 16 block addresses
constexpr u32 reqWidth = 80;
constexpr u32 reqHeight = 82;
constexpr u32 scanData = 108;
constexpr u32 frameWidth = 112;
constexpr u32 frameHeight = 114;
constexpr u32 outWidth = 116;
constexpr u32 outHeight = 118;
constexpr u32 huffTableMask = 120;
constexpr u32 quantTableMask = 121;
constexpr u32 maxHSamp = 122;
constexpr u32 maxVSamp = 123;
constexpr u32 numComponents = 124;
constexpr u32 cleared_byte = 125;
constexpr u32 huffTables = 136;
constexpr u32 quantTables = 1080;
constexpr u32 components = 2104;
constexpr u32 mcuBlockComp = 2236;
constexpr u32 mcusPerRow = 2252;
constexpr u32 blocksPerMcu = 2254;
constexpr u32 mcuRows = 2256;
constexpr u32 cleared_half_2258 = 2258;
constexpr u32 mcuRowLines = 2260;
constexpr u32 cleared_half_2280 = 2280;
constexpr u32 rowBase = 2282;
constexpr u32 cleared_half_2284 = 2284;
constexpr u32 rowsDone = 2286;
constexpr u32 outY = 2288;
constexpr u32 outU = 2292;
constexpr u32 outV = 2296;
constexpr u32 restartInterval = 2300;
constexpr u32 restartCountdown = 2302;
constexpr u32 restartEnabled = 2304;
constexpr u32 workCursor = 2308;
constexpr u32 kSize = 2336;
constexpr u32 kHuffTableBytes = 236;
constexpr u32 kQuantTableBytes = 256;
constexpr u32 kComponentBytes = 44;
}  // namespace dec

// ZMVComponent, three of them from dec::components.
namespace comp {
constexpr u32 id = 0;
constexpr u32 hSamp = 1;
constexpr u32 vSamp = 2;
constexpr u32 quantTable = 3;
constexpr u32 dcTable = 4;
constexpr u32 acTable = 5;
constexpr u32 dcPred = 6;
constexpr u32 width = 8;
constexpr u32 height = 12;
constexpr u32 buffer = 16;
constexpr u32 mcuBlocksH = 20;
constexpr u32 mcuBlocksV = 24;
constexpr u32 mcuBlocks = 28;
constexpr u32 mcuWidth = 32;
constexpr u32 blockRows = 36;
constexpr u32 blockCols = 40;
}  // namespace comp

// ZMVHuffTable, slot n at dec::huffTables + 236 n.
namespace huff {
constexpr u32 lookSym = 0;
constexpr u32 lookLen = 32;
constexpr u32 huffVal = 64;
constexpr u32 maxCode = 68;    // + 4 l, code length l = 1 .. 17
constexpr u32 valOffset = 140;  // + 4 l
constexpr u32 bits = 216;
constexpr u32 huffSize = 220;
constexpr u32 huffCode = 224;
constexpr u32 lastK = 228;
constexpr u32 numCodes = 232;
}  // namespace huff

u32 component_record(u32 w, u32 i) { return w + dec::components + dec::kComponentBytes * i; }
u32 huffman_slot(u32 w, u32 n) { return w + dec::huffTables + dec::kHuffTableBytes * n; }

// The segment readers' stream access through the read pointer at w + 0:
// a byte read stores the pointer + 1 before the byte is used.
u32 next_byte(Cpu& cpu, u32 w) {
  const u32 p = word(cpu, w + dec::readPtr);
  rt::write32(cpu, w + dec::readPtr, p + 1);
  return rt::read8(cpu, p);
}
// The big-endian halfword at the read pointer, not yet passed.
u32 halfword_at_pointer(Cpu& cpu, u32 w) {
  const u32 p = word(cpu, w + dec::readPtr);
  return (u32(rt::read8(cpu, p)) << 8) | rt::read8(cpu, p + 1);
}
void skip(Cpu& cpu, u32 w, u32 n) { rt::write32(cpu, w + dec::readPtr, word(cpu, w + dec::readPtr) + n); }
// A 16-bit field: the value is stored before the pointer passes it.
u32 read_halfword_into(Cpu& cpu, u32 w, u32 field) {
  const u32 v = halfword_at_pointer(cpu, w);
  rt::write16(cpu, field, u16(v));
  skip(cpu, w, 2);
  return v;
}
// n single-byte steps, as the guest skips a segment.
void step_over(Cpu& cpu, u32 w, u32 n) {
  for (u32 i = 0; i < n; ++i) skip(cpu, w, 1);
}

u32 status_byte(u32 status) { return status & 0xFF; }

void write_identifier(Cpu& cpu, u32 addr) {
  for (u32 i = 0; i < 5; ++i) rt::write8(cpu, addr + i, u8("JFIF"[i]));
}

// --- bit stream set-up ---------------------------------------------------

// Aligns the reader to the word that holds the first data byte, builds the
// 5-bit lookahead of every defined table and points the six table globals.
void prepare_bit_stream(Cpu& cpu, u32 w) {
  const u32 c = word(cpu, w + dec::readPtr);
  const u32 k = rt::read8(cpu, w + dec::readPtr + 3) & 3;
  const u32 b = word(cpu, w + dec::bitPos);
  rt::write32(cpu, w + dec::bitPos, b == 33 ? 8 * k + 1 : b - ((8 * k) ^ 24));
  rt::write32(cpu, w + dec::readPtr, c & 0xFFFFFFFC);
  rt::write32(cpu, w + dec::bitWord, word(cpu, c & 0xFFFFFFFC));
  for (u32 t = 0; t < 4; ++t) {
    if ((rt::read8(cpu, w + dec::huffTableMask) & (1u << t)) == 0) continue;
    const u32 table = huffman_slot(w, t);
    for (u32 i = 0; i < 32; ++i) {
      rt::write8(cpu, table + huff::lookSym + i, 255);
      for (u32 l = 1; l <= 5; ++l) {
        const u32 code = i >> (5 - l);
        if (i32(code) > i32(word(cpu, table + huff::maxCode + 4 * l))) continue;
        const u32 symbol =
            word(cpu, table + huff::huffVal) + word(cpu, table + huff::valOffset + 4 * l) + code;
        rt::write8(cpu, table + huff::lookSym + i, rt::read8(cpu, symbol));
        rt::write8(cpu, table + huff::lookLen + i, u8(l));
        break;
      }
    }
  }
  const u32 dc[3] = {rt::read8(cpu, component_record(w, 0) + comp::dcTable),
                     rt::read8(cpu, component_record(w, 1) + comp::dcTable),
                     rt::read8(cpu, component_record(w, 2) + comp::dcTable)};
  const u32 ac[3] = {rt::read8(cpu, component_record(w, 0) + comp::acTable),
                     rt::read8(cpu, component_record(w, 1) + comp::acTable),
                     rt::read8(cpu, component_record(w, 2) + comp::acTable)};
  const u32 dc_globals[3] = {at::Ydchuff, at::Udchuff, at::Vdchuff};
  const u32 ac_globals[3] = {at::Yachuff, at::Uachuff, at::Vachuff};
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, dc_globals[i], w + 136 + 472 * dc[i]);
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, ac_globals[i], w + 372 + 472 * ac[i]);
}

// r3 = the state record.
void __ZMVPrepBitStream(Cpu& cpu) { prepare_bit_stream(cpu, cpu.regs.gpr[3]); }

// --- image information and work size -------------------------------------

// a / b == 2 in unsigned bytes, false for a zero divisor.
bool halves(u32 a, u32 b) { return b != 0 && a / b == 2; }

// Scans the headers of the stream s for the picture's size and chroma
// format; 1 once both a format and the JFIF identifier are known (or at the
// first scan), 0 for a stream it does not take.
u32 find_image_info(Cpu& cpu, u32 s, u32 info) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  write_identifier(cpu, sp + 28);
  call_args<kBody, at::memset>(cpu, info, 0, 12);
  const u32 first = rt::read8(cpu, s);
  const u32 second = rt::read8(cpu, s + 1);
  if (first != 0xFF || second != 0xD8) return 0;
  const auto be16 = [&](u32 a) { return u32(rt::read8(cpu, a + 1)) | (u32(rt::read8(cpu, a)) << 8); };
  bool seen = false;
  for (u32 p = s + 2;;) {
    if (rt::read8(cpu, p) != 0xFF) return 0;
    const u32 m = rt::read8(cpu, p + 1);
    u32 next;
    if (m == 0xC0) {
      rt::write16(cpu, info + 6, u16(be16(p + 5)));
      rt::write16(cpu, info + 4, u16(be16(p + 7)));
      if (rt::read8(cpu, p + 9) != 3) return 0;
      for (u32 j = 0; j < 3; ++j) {
        const u32 c = p + 10 + 3 * j;
        rt::write8(cpu, sp + 8 + j, rt::read8(cpu, c));
        const u32 sampling = rt::read8(cpu, c + 1);
        rt::write8(cpu, sp + 48 + j, u8(sampling >> 4));
        rt::write8(cpu, sp + 44 + j, u8(sampling & 15));
        rt::write8(cpu, sp + 12 + j, rt::read8(cpu, c + 2));
      }
      u32 h[3], v[3];
      for (u32 j = 0; j < 3; ++j) h[j] = rt::read8(cpu, sp + 48 + j);
      for (u32 j = 0; j < 3; ++j) v[j] = rt::read8(cpu, sp + 44 + j);
      if (halves(h[0], h[1]) && halves(h[0], h[2])) {
        if (halves(v[0], v[1]) && halves(v[0], v[2]))
          rt::write8(cpu, info + 8, 4);
        else if (v[0] == v[1] && v[0] == v[2])
          rt::write8(cpu, info + 8, 2);
      } else {
        if (h[0] != h[1] || h[0] != h[2]) return 0;
        if (v[0] == v[1] && v[0] == v[2]) rt::write8(cpu, info + 8, 1);
      }
      next = p + 19;  // a three-component frame header, whatever its length field says
    } else if (m == 0xE0) {
      const u32 length = be16(p + 2);
      for (u32 i = 0; i < 5; ++i)
        if (rt::read8(cpu, p + 4 + i) != rt::read8(cpu, sp + 28 + i)) return 0;
      seen = true;
      next = p + 2 + length;
    } else if (m == 0xDA) {
      return 1;
    } else if (m >= 0xC1 && m <= 0xFE) {
      next = p + 2 + be16(p + 2);
    } else {
      next = p + 2;
    }
    if (rt::read8(cpu, info + 8) != 0 && seen) return 1;
    p = next;
  }
}

// r3 = stream, r4 = ZMVImageInfo.
void ZMVDec_8032F8D4(Cpu& cpu) { cpu.regs.gpr[3] = find_image_info(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// The work area a 4:2:0 frame of `lines` lines needs; any other format is
// reported and gives 0.
u32 work_area_size(Cpu& cpu, u32 info, u16 lines) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 extra = word(cpu, info);
  if (rt::read8(cpu, info + 8) != 4) {
    clear_float_args_flag(cpu);
    call_args<kBody, at::OSReport>(cpu, at::__ZMV420Error);
    return 0;
  }
  const u32 width = rt::read16(cpu, info + 4);
  return extra + width * lines + (width >> 1) * (lines & 0xFFFE) + 16424;
}

// r3 = ZMVImageInfo, r4 low halfword = lines.
void ZMVDec_8032FD40(Cpu& cpu) { cpu.regs.gpr[3] = work_area_size(cpu, cpu.regs.gpr[3], u16(cpu.regs.gpr[4])); }

// --- frame headers -------------------------------------------------------

// A COM segment skipped by its length, one step per byte; a length of 0 or
// 1 wraps the count, and the pointer is put at that end directly.
void skip_comment(Cpu& cpu, u32 w) {
  const u32 p = word(cpu, w + dec::readPtr);
  const u32 hi = rt::read8(cpu, p);
  const u32 lo = rt::read8(cpu, p + 1);
  rt::write32(cpu, w + dec::readPtr, p + 2);
  const u32 n = hi * 256 + lo - 2;
  if (n >= 0xFFFFFFFE) return skip(cpu, w, n);
  step_over(cpu, w, n);
}

// Resets the state record, walks the frame's segments from SOI to the scan
// header and gives w, or 0 with the failing status in the status byte.
u32 decode_headers(Cpu& cpu, u32 size_record, u32 status, u32 w, u32 frame_data) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  call_args<kBody, at::DCZeroRange>(cpu, w, dec::kSize);
  rt::write32(cpu, w + dec::workCursor, w);
  rt::write32(cpu, w + dec::workCursor, word(cpu, w + dec::workCursor) + dec::kSize);
  rt::write16(cpu, w + dec::reqWidth, rt::read16(cpu, size_record));
  rt::write16(cpu, w + dec::reqHeight, rt::read16(cpu, size_record + 2));
  rt::write32(cpu, w + dec::readPtr, word(cpu, w + dec::scanData));
  rt::write32(cpu, w + dec::bitPos, 33);
  for (const u32 field : {dec::cleared_half_2284, dec::rowsDone, dec::cleared_half_2258, dec::cleared_half_2280,
                          dec::rowBase})
    rt::write16(cpu, w + field, 0);
  rt::write8(cpu, w + dec::cleared_byte, 0);
  rt::write32(cpu, w + dec::frameStart, frame_data);
  call_args<kBody, at::ZMVDec_803300E0>(cpu, w);
  rt::write32(cpu, w + dec::readPtr, word(cpu, w + dec::frameStart));
  const auto fail = [&](u32 code) {
    rt::write8(cpu, status, u8(code));
    return 0u;
  };
  for (;;) {
    if (next_byte(cpu, w) != 0xFF) return fail(3);
    while (rt::read8(cpu, word(cpu, w + dec::readPtr)) == 0xFF) skip(cpu, w, 1);
    const u32 m = next_byte(cpu, w);
    u32 result = 0;
    switch (m) {
      case 0xD8: break;
      case 0xC0: result = call_args<kBody, at::__ZMVReadFrameHeader>(cpu, w); break;
      case 0xC4: result = call_args<kBody, at::__ZMVReadHuffmanTableSpecification>(cpu, w); break;
      case 0xDB: result = call_args<kBody, at::__ZMVReadQuantizationTable>(cpu, w); break;
      case 0xDD: call_args<kBody, at::__ZMVRestartDefinition>(cpu, w); break;
      case 0xE0: result = call_args<kBody, at::ZMVDec_80330158>(cpu, w); break;
      case 0xFE: skip_comment(cpu, w); break;
      case 0xDA:
        result = status_byte(call_args<kBody, at::__ZMVReadScaneHeader>(cpu, w));
        if (result != 0) return fail(result);
        rt::write32(cpu, w + dec::scanData, word(cpu, w + dec::readPtr));
        rt::write8(cpu, status, 0);
        return w;
      default:
        if (m < 0xE1 || m > 0xEF) return fail(11);
        call_args<kBody, at::ZMVDec_803302EC>(cpu, w);
        break;
    }
    if (status_byte(result) != 0) return fail(status_byte(result));
  }
}

// r3 = size record, r4 = status byte, r5 = work area, r6 = frame (r7 is not read).
void ZMVVideoDecode(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = decode_headers(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6]);
}

// The 16 coefficient blocks of 128 bytes from the work cursor rounded up to 32.
void claim_block_buffers(Cpu& cpu, u32 w) {
  const u32 g = (word(cpu, w + dec::workCursor) + 31) & ~31u;
  rt::write32(cpu, w + dec::workCursor, g + 2048);
  for (u32 k = 0; k < 16; ++k) rt::write32(cpu, w + dec::blockBuf + 4 * k, g + 128 * k);
}

void ZMVDec_803300E0(Cpu& cpu) { claim_block_buffers(cpu, cpu.regs.gpr[3]); }

// APP0: "JFIF" and a zero byte, no thumbnail, and only as the first segment
// after SOI with its length telling exactly the 16 bytes read.
u32 read_app0(Cpu& cpu, u32 w) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  write_identifier(cpu, sp + 20);
  const u32 length = halfword_at_pointer(cpu, w);
  skip(cpu, w, 2);
  for (u32 k = 0; k < 5; ++k)
    if (next_byte(cpu, w) != rt::read8(cpu, sp + 20 + k)) return 3;
  halfword_at_pointer(cpu, w);  // the version, not used
  skip(cpu, w, 2);
  next_byte(cpu, w);  // the density units, not used
  step_over(cpu, w, 4);
  const u32 thumbnail_width = next_byte(cpu, w);
  const u32 thumbnail_height = next_byte(cpu, w);
  if (thumbnail_width != 0 || thumbnail_height != 0) return 7;
  return word(cpu, w + dec::readPtr) - word(cpu, w + dec::frameStart) == length + 4 ? 0 : 8;
}

void ZMVDec_80330158(Cpu& cpu) { cpu.regs.gpr[3] = status_byte(read_app0(cpu, cpu.regs.gpr[3])); }

// APP1 to APP15: skipped by their length, which counts itself.
void skip_application_segment(Cpu& cpu, u32 w) { step_over(cpu, w, halfword_at_pointer(cpu, w)); }

void ZMVDec_803302EC(Cpu& cpu) {
  skip_application_segment(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

// SOF0: precision 8, one or three components; the sampling maxima, the MCU
// row height and each component's size follow from it.
u32 read_frame_header(Cpu& cpu, u32 w) {
  skip(cpu, w, 2);
  if (next_byte(cpu, w) != 8) return 10;
  read_halfword_into(cpu, w, w + dec::frameHeight);
  read_halfword_into(cpu, w, w + dec::frameWidth);
  const u32 count = next_byte(cpu, w);
  rt::write8(cpu, w + dec::numComponents, u8(count));
  if (count != 3 && count != 1) return 12;
  for (u32 i = 0; i < count; ++i) {
    const u32 c = component_record(w, i);
    rt::write8(cpu, c + comp::id, u8(next_byte(cpu, w)));
    const u32 sampling = next_byte(cpu, w);
    rt::write8(cpu, c + comp::hSamp, u8(sampling >> 4));
    rt::write8(cpu, c + comp::vSamp, u8(sampling & 15));
    rt::write8(cpu, c + comp::quantTable, u8(next_byte(cpu, w)));
  }
  rt::write8(cpu, w + dec::maxHSamp, 1);
  rt::write8(cpu, w + dec::maxVSamp, 1);
  for (u32 i = 0; i < count; ++i) {
    const u32 c = component_record(w, i);
    const u8 h = rt::read8(cpu, c + comp::hSamp);
    const u8 hmax = rt::read8(cpu, w + dec::maxHSamp);
    rt::write8(cpu, w + dec::maxHSamp, h >= hmax ? h : hmax);
    const u8 v = rt::read8(cpu, c + comp::vSamp);
    const u8 vmax = rt::read8(cpu, w + dec::maxVSamp);
    rt::write8(cpu, w + dec::maxVSamp, v >= vmax ? v : vmax);
  }
  const u32 x = rt::read16(cpu, w + dec::frameWidth);
  const u32 y = rt::read16(cpu, w + dec::frameHeight);
  const u32 hmax = rt::read8(cpu, w + dec::maxHSamp);
  const u32 vmax = rt::read8(cpu, w + dec::maxVSamp);
  const u32 q = ppc::divw(y + 8 * vmax - 1, 8 * vmax);
  rt::write16(cpu, w + dec::mcuRowLines, u16(ppc::divw(y + q - 1, q)));
  for (u32 i = 0; i < count; ++i) {
    const u32 c = component_record(w, i);
    const u32 h = rt::read8(cpu, c + comp::hSamp);
    const u32 v = rt::read8(cpu, c + comp::vSamp);
    rt::write32(cpu, c + comp::width, ppc::divw(x * h + hmax - 1, hmax));
    rt::write32(cpu, c + comp::height, ppc::divw(y * v + vmax - 1, vmax));
  }
  return 0;
}

void __ZMVReadFrameHeader(Cpu& cpu) { cpu.regs.gpr[3] = status_byte(read_frame_header(cpu, cpu.regs.gpr[3])); }

// DQT: each table's 64 values in natural order, multiplied by the AAN scale
// factors of its row and column in double precision, rounded to single and
// stored.
void read_quantisation_tables(Cpu& cpu, u32 w) {
  const rt::Frame frame = rt::frame_enter(cpu, 400);
  const u32 values = cpu.regs.gpr[1] + 24;  // 64 singles
  u32 remaining = (halfword_at_pointer(cpu, w) - 2) & 0xFFFF;
  skip(cpu, w, 2);
  do {
    const u32 b = next_byte(cpu, w);
    for (u32 j = 0; j < 64; ++j) {
      const u32 v = next_byte(cpu, w);
      store_f32(cpu, values + 4 * rt::read8(cpu, at::__ZMVJpegNaturalOrder + j), f64(v));
    }
    rt::write8(cpu, w + dec::quantTableMask, u8(rt::read8(cpu, w + dec::quantTableMask) | ppc::slw(1, b)));
    const u32 table = w + dec::quantTables + dec::kQuantTableBytes * b;
    for (u32 k = 0; k < 64; ++k) {
      const f64 t = ppc::fmul(f32_at(cpu, values + 4 * k), f64_at(cpu, at::__ZMVAANScaleFactor + 8 * (k / 8)));
      const f64 u = ppc::fmul(f64_at(cpu, at::__ZMVAANScaleFactor + 8 * (k % 8)), t);
      store_f32(cpu, table + 4 * k, ppc::frsp(u));
    }
    remaining = (remaining - 65) & 0xFFFF;
  } while (remaining != 0);
}

void __ZMVReadQuantizationTable(Cpu& cpu) {
  read_quantisation_tables(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

// DHT: every table of the segment into slot 2 Th + Tc, its counts and values
// left in the frame, its size, code and decoding tables built.
u32 read_huffman_tables(Cpu& cpu, u32 w) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 hi = rt::read8(cpu, word(cpu, w + dec::readPtr));
  const u32 lo = rt::read8(cpu, word(cpu, w + dec::readPtr) + 1);
  skip(cpu, w, 2);
  u32 remaining = (hi * 256 + lo - 2) & 0xFFFF;
  do {
    const u32 b = next_byte(cpu, w);
    const u32 index = ((b << 1) & 0x1E) + (b >> 4);
    const u32 counts = word(cpu, w + dec::readPtr);
    u32 sum = 0;
    for (u32 i = 0; i < 16; ++i) sum = (sum + next_byte(cpu, w)) & 0xFFFF;
    const u32 table = huffman_slot(w, index);
    rt::write32(cpu, table + huff::bits, counts);
    rt::write32(cpu, table + huff::huffVal, word(cpu, w + dec::readPtr));
    rt::write16(cpu, table + huff::numCodes, u16(sum));
    skip(cpu, w, sum);
    if (const u32 r = status_byte(call_args<kBody, at::__ZMVHuffGenerateSizeTable>(cpu, w, index, counts)); r != 0)
      return r;
    if (const u32 r = status_byte(call_args<kBody, at::__ZMVHuffGenerateCodeTable>(cpu, w, index)); r != 0) return r;
    call_args<kBody, at::__ZMVHuffGenerateDecoderTables>(cpu, w, index);
    rt::write8(cpu, w + dec::huffTableMask, u8(rt::read8(cpu, w + dec::huffTableMask) | ppc::slw(1, index)));
    remaining = (remaining - (sum + 17)) & 0xFFFF;
  } while (remaining != 0);
  return 0;
}

void __ZMVReadHuffmanTableSpecification(Cpu& cpu) {
  cpu.regs.gpr[3] = status_byte(read_huffman_tables(cpu, cpu.regs.gpr[3]));
}

// SOS: as many components as the frame, each naming defined tables; every
// component's work buffer is claimed, then the MCU composition runs.
u32 read_scan_header(Cpu& cpu, u32 w) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  skip(cpu, w, 2);
  const u32 count = next_byte(cpu, w);
  if (count != rt::read8(cpu, w + dec::numComponents)) return 12;
  for (u32 j = 0; j < count; ++j) {
    const u32 c = component_record(w, j);
    next_byte(cpu, w);  // the component selector: scan component j is frame component j
    const u32 tables = next_byte(cpu, w);
    rt::write8(cpu, c + comp::dcTable, u8(tables >> 4));
    rt::write8(cpu, c + comp::acTable, u8(tables & 15));
    const u32 mask = rt::read8(cpu, w + dec::huffTableMask);
    if ((ppc::srw(mask, tables >> 4) & 1) == 0) return 15;
    if ((ppc::srw(mask, (tables & 15) + 1) & 1) == 0) return 15;
    rt::write16(cpu, w + dec::outWidth, rt::read16(cpu, w + dec::reqWidth));
    rt::write16(cpu, w + dec::outHeight, rt::read16(cpu, w + dec::reqHeight));
    const u32 lines = rt::read16(cpu, w + dec::outHeight);
    const u32 row = rt::read16(cpu, w + dec::mcuRowLines);
    const u32 n = ppc::divw(lines + row - 1, row);
    const u32 partial = (lines - ppc::divwu(lines, row) * row) & 0xFFFF ? 1 : 0;
    const u32 shift = rt::read8(cpu, w + dec::maxVSamp) - rt::read8(cpu, c + comp::vSamp);
    const u32 rows = ppc::srw((row * (n + partial)) & 0xFFFF, shift);
    const u32 cursor = word(cpu, w + dec::workCursor);
    rt::write32(cpu, c + comp::buffer, cursor);
    rt::write32(cpu, w + dec::workCursor,
                word(cpu, w + dec::workCursor) + rows * (word(cpu, c + comp::width) & 0xFFFF));
  }
  skip(cpu, w, 3);
  return call_args<kBody, at::ZMVDec_803310CC>(cpu, w);
}

void __ZMVReadScaneHeader(Cpu& cpu) { cpu.regs.gpr[3] = status_byte(read_scan_header(cpu, cpu.regs.gpr[3])); }

// HUFFSIZE of slot n from its 16 counts (T.81 Figure C.1), claimed from the
// work cursor: one length byte per code, then a 0.
void generate_size_table(Cpu& cpu, u32 w, u8 n, u32 counts) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  u32 sum = 0;
  for (u32 i = 0; i < 16; ++i) sum += rt::read8(cpu, counts + i);
  const u32 table = huffman_slot(w, n);
  const u32 sizes = word(cpu, w + dec::workCursor);
  rt::write32(cpu, table + huff::huffSize, sizes);
  rt::write32(cpu, w + dec::workCursor, sizes + sum + 1);
  u32 k = 0;
  for (u32 l = 1; l <= 16; ++l)
    for (u32 i = rt::read8(cpu, counts + l - 1); i != 0; --i) rt::write8(cpu, sizes + k++, u8(l));
  rt::write8(cpu, sizes + k, 0);
  rt::write32(cpu, table + huff::lastK, k);
}

void __ZMVHuffGenerateSizeTable(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  generate_size_table(cpu, r.gpr[3], u8(r.gpr[4]), r.gpr[5]);
  cpu.regs.gpr[3] = 0;
}

// HUFFCODE of slot n from its size list (T.81 Figure C.2), as 32-bit words
// claimed from the work cursor after a pass that counts them.
void generate_code_table(Cpu& cpu, u32 w, u8 n) {
  const u32 table = huffman_slot(w, n);
  const u32 sizes = word(cpu, table + huff::huffSize);
  const auto size = [&](u32 k) { return u32(rt::read8(cpu, sizes + k)); };
  u32 k = 0;
  for (u32 si = size(0); size(k) != 0; ++si)
    while (size(k) == si) ++k;
  const u32 codes = word(cpu, w + dec::workCursor);
  rt::write32(cpu, table + huff::huffCode, codes);
  rt::write32(cpu, w + dec::workCursor, codes + 4 * k);
  u32 code = 0;
  k = 0;
  for (u32 si = size(0); size(k) != 0; ++si, code <<= 1)
    for (; size(k) == si; ++k, ++code) rt::write32(cpu, codes + 4 * k, code);
}

void __ZMVHuffGenerateCodeTable(Cpu& cpu) {
  generate_code_table(cpu, cpu.regs.gpr[3], u8(cpu.regs.gpr[4]));
  cpu.regs.gpr[3] = 0;
}

// The per-length limits of slot n: maxcode and valoffset (-1 for a length
// without codes), closed by 0xFFFFF at length 17.
void generate_decoder_tables(Cpu& cpu, u32 w, u8 n) {
  const u32 table = huffman_slot(w, n);
  u32 p = 0;
  for (u32 i = 0; i < 16; ++i) {
    if (rt::read8(cpu, word(cpu, table + huff::bits) + i) == 0) {
      rt::write32(cpu, table + huff::maxCode + 4 + 4 * i, 0xFFFFFFFF);
      rt::write32(cpu, table + huff::valOffset + 4 + 4 * i, 0xFFFFFFFF);
      continue;
    }
    rt::write32(cpu, table + huff::valOffset + 4 + 4 * i, p - word(cpu, word(cpu, table + huff::huffCode) + 4 * p));
    p += rt::read8(cpu, word(cpu, table + huff::bits) + i);
    rt::write32(cpu, table + huff::maxCode + 4 + 4 * i, word(cpu, word(cpu, table + huff::huffCode) + 4 * (p - 1)));
  }
  rt::write32(cpu, table + huff::maxCode + 4 * 17, 0xFFFFF);
}

void __ZMVHuffGenerateDecoderTables(Cpu& cpu) {
  generate_decoder_tables(cpu, cpu.regs.gpr[3], u8(cpu.regs.gpr[4]));
  cpu.regs.gpr[3] = 0;
}

// The MCU geometry of the frame and each component's share of an MCU; more
// than 16 blocks is an error, more than 6 a reported condition.
u32 compose_mcu(Cpu& cpu, u32 w) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const auto x = [&] { return u32(rt::read16(cpu, w + dec::frameWidth)); };
  const auto y = [&] { return u32(rt::read16(cpu, w + dec::frameHeight)); };
  const auto hmax = [&] { return u32(rt::read8(cpu, w + dec::maxHSamp)); };
  const auto vmax = [&] { return u32(rt::read8(cpu, w + dec::maxVSamp)); };
  rt::write16(cpu, w + dec::mcusPerRow, u16(ppc::divw(x() + 8 * hmax() - 1, 8 * hmax())));
  rt::write16(cpu, w + dec::mcuRows, u16(ppc::divw(y() + 8 * vmax() - 1, 8 * vmax())));
  rt::write16(cpu, w + dec::blocksPerMcu, 0);
  for (u32 i = 0; i < rt::read8(cpu, w + dec::numComponents); ++i) {
    const u32 c = component_record(w, i);
    const u32 h = rt::read8(cpu, c + comp::hSamp);
    const u32 v = rt::read8(cpu, c + comp::vSamp);
    rt::write32(cpu, c + comp::blockCols, ppc::divw(8 * hmax() + h * x() - 1, 8 * hmax()));
    rt::write32(cpu, c + comp::blockRows, ppc::divw(v * y() + 8 * vmax() - 1, 8 * vmax()));
    rt::write32(cpu, c + comp::mcuBlocksH, h);
    rt::write32(cpu, c + comp::mcuBlocksV, v);
    rt::write32(cpu, c + comp::mcuBlocks, word(cpu, c + comp::mcuBlocksH) * word(cpu, c + comp::mcuBlocksV));
    rt::write32(cpu, c + comp::mcuWidth, word(cpu, c + comp::mcuBlocksH) * 8);
    if (i32(rt::read16(cpu, w + dec::blocksPerMcu) + word(cpu, c + comp::mcuBlocks)) > 16) return 17;
    for (u32 k = word(cpu, c + comp::mcuBlocks); k != 0; --k) {
      const u32 b = rt::read16(cpu, w + dec::blocksPerMcu);
      rt::write16(cpu, w + dec::blocksPerMcu, u16(b + 1));
      rt::write8(cpu, w + dec::mcuBlockComp + b, u8(i));
    }
    if (rt::read16(cpu, w + dec::blocksPerMcu) > 6) {
      clear_float_args_flag(cpu);
      call_args<kBody, at::OSReport>(cpu, kManyBlocksMessage);
      return 0;
    }
    rt::write16(cpu, c + comp::dcPred, 0);
  }
  return 0;
}

void ZMVDec_803310CC(Cpu& cpu) { cpu.regs.gpr[3] = status_byte(compose_mcu(cpu, cpu.regs.gpr[3])); }

// DRI: the restart interval, its countdown, and restarts switched on.
void read_restart_interval(Cpu& cpu, u32 w) {
  rt::write8(cpu, w + dec::restartEnabled, 1);
  skip(cpu, w, 2);
  read_halfword_into(cpu, w, w + dec::restartInterval);
  rt::write16(cpu, w + dec::restartCountdown, rt::read16(cpu, w + dec::restartInterval));
}

void __ZMVRestartDefinition(Cpu& cpu) {
  read_restart_interval(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

// --- row loops -----------------------------------------------------------

constexpr u32 kCoefficientRegister = 0x00070007;  // GQR: signed 16-bit, no scale
constexpr u32 kSampleRegister = 0x3D043D04;       // GQR: unsigned 8-bit, scale 2^-3

// The guest blocks of a row loop; the 640-wide loop keeps the state in r31,
// the loop for any width in r30 with the width in r31.
struct RowLoop {
  const char* name;
  u32 entry, after_prep, row, after_row, test, exit;
  u32 frame;
  u32 row_function;
  bool any_width;
};
constexpr RowLoop k640Loop{"ZMVDec_80331340", at::ZMVDec_80331340, 0x80331380, 0x80331384, 0x8033138C, 0x8033139C,
                           0x803313B4, 32, at::__ZMVDecompressiMCURow640x480, false};
constexpr RowLoop kAnyWidthLoop{"ZMVDec_803313D0", at::ZMVDec_803313D0, 0x80331418, 0x8033141C, 0x80331428,
                                0x80331438, 0x80331450, 40, at::__ZMVDecompressiMCURowNxN, true};

template <const RowLoop& L>
void row_loop(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  constexpr u32 state_reg = L.any_width ? 30 : 31;
  for (u32 pc = L.entry;;) {
    switch (pc) {
      case L.entry: {
        enter_frame(cpu, L.frame);
        save_gpr(cpu, 31, L.frame - 4);
        if constexpr (L.any_width) {
          r.gpr[31] = r.gpr[7];
          save_gpr(cpu, 30, L.frame - 8);
        }
        r.gpr[state_reg] = r.gpr[3];
        const u32 w = r.gpr[state_reg];
        rt::write32(cpu, w + dec::outY, r.gpr[4]);
        rt::write32(cpu, w + dec::outU, r.gpr[5]);
        rt::write32(cpu, w + dec::outV, r.gpr[6]);
        r.gpr[3] = kCoefficientRegister;
        r.gqr[5] = r.gpr[3];
        r.gpr[3] = kSampleRegister;
        r.gqr[6] = r.gpr[3];
        r.gpr[3] = w;
        rt::call_guest(cpu, at::__ZMVPrepBitStream, L.after_prep);
        pc = L.after_prep;
        break;
      }
      case L.after_prep: pc = L.test; break;
      case L.row:
        r.gpr[3] = r.gpr[state_reg];
        if constexpr (L.any_width) r.gpr[4] = r.gpr[31];
        rt::call_guest(cpu, L.row_function, L.after_row);
        pc = L.after_row;
        break;
      case L.after_row: {
        const u32 w = r.gpr[state_reg];
        r.gpr[4] = rt::read16(cpu, w + dec::rowsDone);
        r.gpr[0] = rt::read16(cpu, w + dec::mcuRowLines);
        r.gpr[0] += r.gpr[4];
        rt::write16(cpu, w + dec::rowsDone, u16(r.gpr[0]));
        pc = L.test;
        break;
      }
      case L.test: {
        const u32 w = r.gpr[state_reg];
        r.gpr[4] = rt::read16(cpu, w + dec::rowBase);
        r.gpr[0] = rt::read16(cpu, w + dec::outHeight);
        r.gpr[5] = rt::read16(cpu, w + dec::rowsDone);
        r.gpr[0] += r.gpr[4];
        ppc::cmplw(r, 0, r.gpr[5], r.gpr[0]);
        pc = r.gpr[5] < r.gpr[0] ? L.row : L.exit;
        break;
      }
      case L.exit:
        restore_gpr(cpu, 0, L.frame + 4);
        restore_gpr(cpu, 31, L.frame - 4);
        if constexpr (L.any_width) restore_gpr(cpu, 30, L.frame - 8);
        r.gpr[1] += L.frame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block(L.name, pc);
    }
  }
}

// r3 = state, r4/r5/r6 = the Y, U and V planes of a 640-wide picture.
void ZMVDec_80331340(Cpu& cpu) { row_loop<k640Loop>(cpu); }

// As above, r7 = the picture's width.
void ZMVDec_803313D0(Cpu& cpu) { row_loop<kAnyWidthLoop>(cpu); }

// --- block inverse transform ---------------------------------------------

using rt::Fpr;

// The transform's quantized loads and stores: GQR0 for the singles of the
// table and the workspace, GQR5 for the coefficients, GQR6 for the samples.
// With the values the row loops set the conversions are done here; any
// other value goes through the general quantized access on f0, which the
// guest code uses as scratch too.
class Quantized {
 public:
  explicit Quantized(Cpu& cpu)
      : cpu_(cpu),
        usual_(cpu.regs.gqr[0] == 0 && cpu.regs.gqr[5] == kCoefficientRegister && cpu.regs.gqr[6] == kSampleRegister) {}

  Fpr coefficients(u32 addr) {
    if (!usual_) [[unlikely]]
      return general_load(addr, 5);
    return {f64(i16(rt::read16(cpu_, addr))), f64(i16(rt::read16(cpu_, addr + 2)))};
  }
  Fpr singles(u32 addr) {
    if (!usual_) [[unlikely]]
      return general_load(addr, 0);
    return {ppc::single_to_double(rt::read32(cpu_, addr)), ppc::single_to_double(rt::read32(cpu_, addr + 4))};
  }
  void store_singles(u32 addr, Fpr v) {
    if (!usual_) [[unlikely]]
      return general_store(addr, v, 0);
    rt::write32(cpu_, addr, ppc::ps_store_bits(v.ps0));
    rt::write32(cpu_, addr + 4, ppc::ps_store_bits(v.ps1));
  }
  void store_samples(u32 addr, Fpr v) {
    if (!usual_) [[unlikely]]
      return general_store(addr, v, 6);
    rt::write8(cpu_, addr, sample(v.ps0));
    rt::write8(cpu_, addr + 1, sample(v.ps1));
  }

 private:
  // x 2^-3, clamped to 0..255 and truncated; a NaN stores 0.
  static u8 sample(f64 x) {
    const f32 scaled = f32(x) * 0.125f;
    if (!(scaled == scaled)) return 0;
    return u8(i32(scaled < 0.0f ? 0.0f : scaled > 255.0f ? 255.0f : scaled));
  }
  [[gnu::cold]] Fpr general_load(u32 addr, u32 gqr) {
    ppc::psq_l(cpu_, addr, 0, false, gqr);
    return cpu_.regs.fpr[0];
  }
  [[gnu::cold]] void general_store(u32 addr, Fpr v, u32 gqr) {
    cpu_.regs.fpr[0] = v;
    ppc::psq_st(cpu_, addr, 0, false, gqr);
  }

  Cpu& cpu_;
  bool usual_;
};

Fpr lanes(f64 a, f64 b) { return {a, b}; }
Fpr swapped(Fpr v) { return {v.ps1, v.ps0}; }

// The four pairs of one row of the workspace.
struct RowResult {
  Fpr x01, x23, x54, x76;
};

struct Constants {
  Fpr k1, k2, k3, k4, k5;
};

RowResult general_row(Quantized& io, u32 in, u32 q, Fpr d01, const Constants& k) {
  const Fpr d23 = ppc::ps_mul(io.coefficients(in + 4), io.singles(q + 8));
  const Fpr c45 = io.coefficients(in + 8), q45 = io.singles(q + 16);
  const Fpr c67 = io.coefficients(in + 12), q67 = io.singles(q + 24);
  const Fpr m03 = lanes(d01.ps0, d23.ps1);
  const Fpr m21 = lanes(d23.ps0, d01.ps1);
  const Fpr g1 = ppc::ps_madd(c45, q45, m03);
  const Fpr g2 = ppc::ps_nmsub(c45, q45, m03);
  const Fpr g3 = ppc::ps_madd(c67, q67, m21);
  const Fpr g4 = ppc::ps_nmsub(c67, q67, m21);
  const Fpr g5 = ppc::ps_add(g1, g3);
  const Fpr g6 = ppc::ps_sub(g1, g3);
  const Fpr g7 = ppc::ps_msub(g4, k.k1, g3);
  const Fpr g8 = ppc::ps_sub(g4, g2);
  const Fpr g9 = ppc::ps_add(g2, g7);
  const Fpr g10 = ppc::ps_sub(g2, g7);
  const Fpr g11 = ppc::ps_mul(g8, k.k2);
  const Fpr ev01 = lanes(g5.ps0, g9.ps0);
  const Fpr g12 = ppc::ps_nmsub(g2, k.k4, g11);
  const Fpr g13 = ppc::ps_msub(g4, k.k3, g11);
  const Fpr g14 = ppc::ps_sub(g12, g5);
  const Fpr ev23 = lanes(g10.ps0, g6.ps0);
  const Fpr g15 = ppc::ps_madd(g6, k.k1, g14);
  const Fpr od76 = lanes(g5.ps1, g14.ps1);
  const Fpr g16 = ppc::ps_sub(g13, g15);
  const Fpr od54 = lanes(g15.ps1, g16.ps1);
  return {ppc::ps_add(ev01, od76), ppc::ps_sub(ev23, od54), ppc::ps_add(ev23, od54), ppc::ps_sub(ev01, od76)};
}

// Coefficients 4-7 of the row are zero.
RowResult four_coefficient_row(Quantized& io, u32 in, u32 q, Fpr d01, const Constants& k) {
  const Fpr d23 = ppc::ps_mul(io.coefficients(in + 4), io.singles(q + 8));
  const Fpr f1 = ppc::ps_sub(d01, d23);
  const Fpr f2 = ppc::ps_add(d01, d23);
  const Fpr f3 = ppc::ps_madd(d23, k.k1, f1);
  const Fpr f4 = ppc::ps_nmsub(d23, k.k1, f2);
  const Fpr f5 = ppc::ps_mul(f1, k.k2);
  const Fpr ev01 = lanes(f2.ps0, f3.ps0);
  const Fpr f6 = ppc::ps_nmsub(d23, k.k4, f5);
  const Fpr ev23 = lanes(f4.ps0, f1.ps0);
  const Fpr f7 = ppc::ps_sub(f6, f2);
  const Fpr f8 = ppc::ps_nmsub(d01, k.k3, f5);
  const Fpr od76 = lanes(f2.ps1, f7.ps1);
  const Fpr f9 = ppc::ps_msub(f1, k.k1, f7);
  const Fpr f10 = ppc::ps_sub(f8, f9);
  const Fpr od32 = lanes(f9.ps1, f10.ps1);
  return {ppc::ps_add(ev01, od76), ppc::ps_add(ev23, od32), ppc::ps_sub(ev23, od32), ppc::ps_sub(ev01, od76)};
}

// Coefficients 2-7 zero, coefficient 1 not: samples 3 and 4 come out in
// exchanged places, as the guest's shortcut leaves them.
RowResult two_coefficient_row(Fpr d01, const Constants& k) {
  const Fpr t1 = ppc::ps_msub(d01, k.k2, d01);
  const Fpr e = lanes(d01.ps0, d01.ps0);
  const Fpr kd = ppc::ps_sub(k.k2, k.k3);
  const Fpr t2 = ppc::ps_msub(d01, k.k1, t1);
  const Fpr t3 = lanes(d01.ps1, t1.ps1);
  const Fpr t4 = ppc::ps_nmsub(d01, kd, t2);
  const Fpr t5 = lanes(t2.ps1, t4.ps1);
  return {ppc::ps_add(e, t3), ppc::ps_add(e, t5), ppc::ps_sub(e, t5), ppc::ps_sub(e, t3)};
}

// One 8x8 block: dequantised with the table at Gq, inverse transformed by
// rows into the workspace and by columns into the work area at Gbase (rows
// of Gwid samples, tiles of 8x4), level-shifted by K5 / 8, clamped.
void inverse_dct_block(Cpu& cpu, u32 in, u32 x, bool lower_half) {
  const rt::Regs& r = cpu.regs;
  const Constants k{r.fpr[27], r.fpr[28], r.fpr[29], r.fpr[30], r.fpr[31]};
  Quantized io(cpu);
  u32 q = word(cpu, sda_address(cpu, at::Gq));
  u32 ws = at::__ZMVIDCTWorkspace;
  for (u32 row = 0; row < 8; ++row, in += 16, q += 32, ws += 32) {
    const Fpr d01 = ppc::ps_mul(io.coefficients(in), io.singles(q));
    const Fpr dc = lanes(d01.ps0, d01.ps0);
    RowResult x_pairs;
    if ((word(cpu, in + 8) | word(cpu, in + 12)) != 0) {
      x_pairs = general_row(io, in, q, d01, k);
    } else {
      io.store_singles(ws, dc);
      if (word(cpu, in + 4) != 0) {
        x_pairs = four_coefficient_row(io, in, q, d01, k);
      } else {
        io.store_singles(ws + 8, dc);
        io.store_singles(ws + 16, dc);
        if (rt::read16(cpu, in + 2) == 0) {
          io.store_singles(ws + 24, dc);
          continue;
        }
        x_pairs = two_coefficient_row(d01, k);
      }
    }
    io.store_singles(ws, x_pairs.x01);
    io.store_singles(ws + 8, x_pairs.x23);
    io.store_singles(ws + 16, swapped(x_pairs.x54));
    io.store_singles(ws + 24, swapped(x_pairs.x76));
  }
  const u32 base = word(cpu, sda_address(cpu, at::Gbase));
  const u32 width = word(cpu, sda_address(cpu, at::Gwid));
  const u32 top = base + 4 * x + (lower_half ? 8 * width : 0);
  const u32 bottom = top + 4 * width;
  for (u32 j = 0; j < 4; ++j) {
    Fpr w[8];
    for (u32 n = 0; n < 8; ++n) w[n] = io.singles(at::__ZMVIDCTWorkspace + 32 * n + 8 * j);
    const Fpr s04 = ppc::ps_add(w[0], w[4]);
    const Fpr d04 = ppc::ps_sub(w[0], w[4]);
    const Fpr s04b = ppc::ps_add(s04, k.k5);
    const Fpr s26 = ppc::ps_add(w[2], w[6]);
    const Fpr d26 = ppc::ps_sub(w[2], w[6]);
    const Fpr ev0 = ppc::ps_add(s04b, s26);
    const Fpr d04b = ppc::ps_add(d04, k.k5);
    const Fpr t12 = ppc::ps_msub(d26, k.k1, s26);
    const Fpr ev3 = ppc::ps_sub(s04b, s26);
    const Fpr ev1 = ppc::ps_add(d04b, t12);
    const Fpr ev2 = ppc::ps_sub(d04b, t12);
    const Fpr s53 = ppc::ps_add(w[5], w[3]);
    const Fpr d53 = ppc::ps_sub(w[5], w[3]);
    const Fpr s17 = ppc::ps_add(w[1], w[7]);
    const Fpr d17 = ppc::ps_sub(w[1], w[7]);
    const Fpr od7 = ppc::ps_add(s17, s53);
    const Fpr dz = ppc::ps_sub(s17, s53);
    const Fpr sz = ppc::ps_add(d53, d17);
    Fpr y[8];
    y[0] = ppc::ps_add(ev0, od7);
    const Fpr z5 = ppc::ps_mul(sz, k.k2);
    y[7] = ppc::ps_sub(ev0, od7);
    const Fpr v12 = ppc::ps_madd(d53, k.k4, z5);
    const Fpr od6 = ppc::ps_sub(v12, od7);
    const Fpr v10 = ppc::ps_msub(d17, k.k3, z5);
    y[1] = ppc::ps_add(ev1, od6);
    const Fpr od5 = ppc::ps_msub(dz, k.k1, od6);
    y[6] = ppc::ps_sub(ev1, od6);
    y[2] = ppc::ps_add(ev2, od5);
    const Fpr od4 = ppc::ps_add(v10, od5);
    y[3] = ppc::ps_sub(ev3, od4);
    y[4] = ppc::ps_add(ev3, od4);
    y[5] = ppc::ps_sub(ev2, od5);
    static constexpr u32 kInOrder[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    static constexpr u32 kLastUpper[8] = {0, 7, 1, 6, 2, 3, 4, 5};
    static constexpr u32 kLastLower[8] = {0, 7, 1, 2, 6, 3, 4, 5};
    const u32* order = j < 3 ? kInOrder : lower_half ? kLastLower : kLastUpper;
    for (u32 i = 0; i < 8; ++i) {
      const u32 row = order[i];
      io.store_samples((row < 4 ? top + 8 * row : bottom + 8 * (row - 4)) + 2 * j, y[row]);
    }
  }
}

// --- MCU row decompression -----------------------------------------------

constexpr u32 kLcLow = 0x804A0000;  // the high half both row functions form first

// What the two row functions differ in: their guest blocks (the return
// points of their guest calls among them), frames and registers.
struct McuRow {
  const char* name;
  bool any_width;
  u32 frame;
  u32 fpr_save;  // f31 at r1 + fpr_save, then f30 ... f27 below it
  u32 entry, set_up, mcu;
  u32 decoded[6];  // after the six block decoders
  u32 test, row_end;
  u32 stored[3];  // after the three copies
  u32 r_state, r_counter, r_work_areas;
};
constexpr McuRow k640Row{"__ZMVDecompressiMCURow640x480",
                         false,
                         72,
                         64,
                         at::__ZMVDecompressiMCURow640x480,
                         0x803314B4,
                         0x803314D8,
                         {0x803314E4, 0x803314F0, 0x803314FC, 0x80331508, 0x80331514, 0x80331520},
                         0x80332DDC,
                         0x80332DEC,
                         {0x80332E04, 0x80332E14, 0x80332E24},
                         28,
                         29,
                         31};
constexpr McuRow kAnyWidthRow{"__ZMVDecompressiMCURowNxN",
                              true,
                              80,
                              72,
                              at::__ZMVDecompressiMCURowNxN,
                              0x80332EBC,
                              0x80332EE4,
                              {0x80332EF0, 0x80332EFC, 0x80332F08, 0x80332F14, 0x80332F20, 0x80332F2C},
                              0x803347E0,
                              0x803347F0,
                              {0x8033480C, 0x8033481C, 0x8033482C},
                              26,
                              28,
                              30};

// The U and V blocks of every MCU use the chroma width; for the any-width
// member both widths come from its argument (r27, its half in r31).
template <const McuRow& M>
u32 luma_width(const rt::Regs& r) {
  if constexpr (M.any_width) return r.gpr[27];
  return 640;
}
template <const McuRow& M>
u32 chroma_width(const rt::Regs& r) {
  if constexpr (M.any_width) return r.gpr[31];
  return 320;
}

// The work area (and width, unless V keeps U's) and the dequantisation
// table of the component whose blocks are transformed next.
void select_component(Cpu& cpu, u32 w, u32 work_area, const u32* width, u32 component) {
  rt::write32(cpu, sda_address(cpu, at::Gbase), work_area);
  if (width != nullptr) rt::write32(cpu, sda_address(cpu, at::Gwid), *width);
  const u32 t = rt::read8(cpu, component_record(w, component) + comp::quantTable);
  rt::write32(cpu, sda_address(cpu, at::Gq), w + dec::quantTables + (t << 8));
}

// After every restart interval of MCUs: the bit position to the next byte
// boundary of the word and the three DC predictors back to 0.
void count_restart(Cpu& cpu, u32 w) {
  rt::Regs& r = cpu.regs;
  r.gpr[0] = rt::read8(cpu, w + dec::restartEnabled);
  ppc::cmpw(r, 0, r.gpr[0], 0);
  if (r.gpr[0] == 0) return;
  r.gpr[4] = rt::read16(cpu, w + dec::restartCountdown);
  r.gpr[0] = r.gpr[4] - 1;
  rt::write16(cpu, w + dec::restartCountdown, u16(r.gpr[0]));
  r.gpr[0] = rt::read16(cpu, w + dec::restartCountdown);
  ppc::cmplw(r, 0, r.gpr[0], 0);
  if (r.gpr[0] != 0) return;
  rt::write16(cpu, w + dec::restartCountdown, rt::read16(cpu, w + dec::restartInterval));
  r.gpr[3] = (word(cpu, w + dec::bitPos) + 6) & 0xFFFFFFF8;
  r.gpr[0] = r.gpr[3] + 1;
  rt::write32(cpu, w + dec::bitPos, r.gpr[0]);
  r.gpr[0] = word(cpu, w + dec::bitPos);
  ppc::cmplw(r, 0, r.gpr[0], 32);
  if (r.gpr[0] > 32) {
    r.gpr[0] = 33;
    rt::write32(cpu, w + dec::bitPos, 33);
  }
  r.gpr[0] = 0;
  for (u32 i = 0; i < 3; ++i) rt::write16(cpu, component_record(w, i) + comp::dcPred, 0);
}

// One MCU row: every MCU's six blocks decoded, then transformed into the
// locked-cache work areas, then the three areas copied to the planes.
template <const McuRow& M>
void mcu_row(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  constexpr u32 kDecoders[6] = {at::__ZMVHuffDecodeDCTCompY, at::__ZMVHuffDecodeDCTCompY,
                                at::__ZMVHuffDecodeDCTCompY, at::__ZMVHuffDecodeDCTCompY,
                                at::__ZMVHuffDecodeDCTCompU, at::__ZMVHuffDecodeDCTCompV};
  const auto decode = [&](u32 n) {
    r.gpr[3] = r.gpr[M.r_state];
    r.gpr[4] = word(cpu, r.gpr[3] + dec::blockBuf + 4 * n);
    rt::call_guest(cpu, kDecoders[n], M.decoded[n]);
    return M.decoded[n];
  };
  const auto copy = [&](u32 plane, u32 n, u32 bytes) {
    r.gpr[3] = word(cpu, r.gpr[M.r_state] + plane);
    r.gpr[5] = bytes;
    r.gpr[4] = word(cpu, r.gpr[29] + 4 * n);
    rt::call_guest(cpu, at::LCStoreData, M.stored[n]);
    return M.stored[n];
  };
  // The bytes of one MCU row of Y and of U or V.
  const auto luma_bytes = [&] { return M.any_width ? (r.gpr[27] & 0xFFFFFFF0) << 4 : 10240u; };
  const auto chroma_bytes = [&] { return M.any_width ? (r.gpr[27] >> 4) << 6 : 2560u; };
  for (u32 pc = M.entry;;) {
    switch (pc) {
      case M.entry:
        r.gpr[0] = r.lr;
        r.gpr[M.any_width ? 5 : 4] = kLcLow;
        save_gpr(cpu, 0, 4);
        open_frame(cpu, M.frame);
        for (u32 f = 31; f >= 27; --f) save_fpr(cpu, f, M.fpr_save - 8 * (31 - f));
        if constexpr (M.any_width) {
          for (u32 g = 26; g < 32; ++g) save_gpr(cpu, g, 16 + 4 * (g - 26));
          r.gpr[29] = kLcLow + 0x7300;
          r.gpr[26] = r.gpr[3];
          r.gpr[27] = r.gpr[4];
        } else {
          save_gpr(cpu, 31, 28);
          save_gpr(cpu, 30, 24);
          r.gpr[30] = kLcLow + 0x7300;
          save_gpr(cpu, 29, 20);
          save_gpr(cpu, 28, 16);
          r.gpr[28] = r.gpr[3];
        }
        r.gpr[3] = 3;
        rt::call_guest(cpu, at::LCQueueWait, M.set_up);
        pc = M.set_up;
        break;
      case M.set_up:
        r.gpr[3] = kLcLow;
        for (u32 i = 0; i < 5; ++i) {
          const f64 k = f32_at(cpu, sda2_address(cpu, kTransformConstants + 4 * i));
          r.fpr[27 + i] = {k, k};
        }
        r.gpr[M.r_work_areas] = at::__ZMVLCWork672;
        if constexpr (M.any_width) r.gpr[31] = r.gpr[27] >> 1;
        r.gpr[M.r_counter] = 0;
        pc = M.test;
        break;
      case M.mcu: pc = decode(0); break;
      case M.decoded[0]: pc = decode(1); break;
      case M.decoded[1]: pc = decode(2); break;
      case M.decoded[2]: pc = decode(3); break;
      case M.decoded[3]: pc = decode(4); break;
      case M.decoded[4]: pc = decode(5); break;
      case M.decoded[5]: {
        const u32 w = r.gpr[M.r_state];
        const u32 areas = r.gpr[M.r_work_areas];
        u32 x = (r.gpr[M.r_counter] & 0xFF) << 4;
        const u32 luma = luma_width<M>(r);
        const u32 chroma = chroma_width<M>(r);
        r.gpr[0] = luma;
        r.gpr[4] = x;
        select_component(cpu, w, word(cpu, areas), &luma, 0);
        inverse_dct_block(cpu, word(cpu, w + dec::blockBuf), x, false);
        inverse_dct_block(cpu, word(cpu, w + dec::blockBuf + 4), x + 8, false);
        inverse_dct_block(cpu, word(cpu, w + dec::blockBuf + 8), x, true);
        inverse_dct_block(cpu, word(cpu, w + dec::blockBuf + 12), x + 8, true);
        x >>= 1;
        r.gpr[0] = chroma;
        r.gpr[4] = x;
        select_component(cpu, w, word(cpu, areas + 4), &chroma, 1);
        inverse_dct_block(cpu, word(cpu, w + dec::blockBuf + 16), x, false);
        select_component(cpu, w, word(cpu, areas + 8), nullptr, 2);
        inverse_dct_block(cpu, word(cpu, w + dec::blockBuf + 20), x, false);
        count_restart(cpu, w);
        ++r.gpr[M.r_counter];
        pc = M.test;
        break;
      }
      case M.test:
        r.gpr[0] = rt::read16(cpu, r.gpr[M.r_state] + dec::mcusPerRow);
        r.gpr[3] = r.gpr[M.r_counter] & 0xFF;
        ppc::cmplw(r, 0, r.gpr[3], r.gpr[0]);
        pc = r.gpr[3] < r.gpr[0] ? M.mcu : M.row_end;
        break;
      case M.row_end:
        r.gpr[4] = kLcLow;
        r.gpr[29] = at::__ZMVLCWork672;
        if constexpr (M.any_width) r.gpr[28] = r.gpr[27] >> 4;
        pc = copy(dec::outY, 0, luma_bytes());
        break;
      case M.stored[0]: pc = copy(dec::outU, 1, chroma_bytes()); break;
      case M.stored[1]: pc = copy(dec::outV, 2, chroma_bytes()); break;
      case M.stored[2]: {
        const u32 w = r.gpr[M.r_state];
        if constexpr (M.any_width) {
          r.gpr[4] = word(cpu, w + dec::outY);
          r.gpr[3] = chroma_bytes();
          r.gpr[0] = r.gpr[4] + ((r.gpr[27] >> 4) << 8);
          rt::write32(cpu, w + dec::outY, r.gpr[0]);
          r.gpr[0] = word(cpu, w + dec::outU) + r.gpr[3];
          rt::write32(cpu, w + dec::outU, r.gpr[0]);
          r.gpr[0] = word(cpu, w + dec::outV) + r.gpr[3];
          rt::write32(cpu, w + dec::outV, r.gpr[0]);
        } else {
          for (const u32 plane : {dec::outY, dec::outU, dec::outV}) {
            r.gpr[3] = word(cpu, w + plane);
            r.gpr[0] = r.gpr[3] + (plane == dec::outY ? luma_bytes() : chroma_bytes());
            rt::write32(cpu, w + plane, r.gpr[0]);
          }
        }
        r.gpr[0] = read_slot(cpu, r.gpr[1] + M.frame + 4);
        for (u32 f = 31; f >= 27; --f) restore_fpr(cpu, f, M.fpr_save - 8 * (31 - f));
        if constexpr (M.any_width) {
          for (u32 g = 26; g < 32; ++g) restore_gpr(cpu, g, 16 + 4 * (g - 26));
        } else {
          for (u32 g = 28; g < 32; ++g) restore_gpr(cpu, g, 16 + 4 * (g - 28));
        }
        r.gpr[1] += M.frame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      }
      default: no_block(M.name, pc);
    }
  }
}

// r3 = state: one MCU row of a 640-wide frame.
void __ZMVDecompressiMCURow640x480(Cpu& cpu) { mcu_row<k640Row>(cpu); }

// r3 = state, r4 = luma width: one MCU row of any width up to 640.
void __ZMVDecompressiMCURowNxN(Cpu& cpu) { mcu_row<kAnyWidthRow>(cpu); }

// --- block entropy decoding ----------------------------------------------

// Bit i of w counted from the most significant (0 beyond the word).
u32 bit_of(u32 w, u32 i) { return ppc::srw(ppc::slw(w, i), 31); }

// The block decoders' bit reader over the state record: the stream pointer
// (+0, the address of the current word), the current word (+4) and the
// 1-based position of its next bit (+8; 33 when it is used up). The memory
// form keeps +4 and +8 current after every symbol and value; the register
// form (the Y decoder's AC loop) holds them and stores only the pointer as
// it moves, until write_back.
template <bool Memory>
class BitReader {
 public:
  BitReader(Cpu& cpu, u32 state) : cpu_(cpu), s_(state) {
    if constexpr (!Memory) load_now();
  }

  // The next Huffman symbol with the table record at t: 5-bit lookahead,
  // then a search by length from 6 bits, by cases on the bits left.
  u32 decode(u32 t) {
    load();
    if (c_ <= 28) return decode_inside(t);
    if (c_ == 32) return decode_after_last_bit(t);
    if (c_ < 32) return decode_across(t);
    return decode_fresh(t);  // 33: the word is used up (a position past it counts as that)
  }

  // The next s bits (s >= 1) as an unsigned value.
  u32 receive(u32 s) {
    load();
    const i32 left = 33 - i32(c_);
    if (i32(s) <= left) {
      const u32 v = ppc::srw(ppc::slw(w_, c_ - 1), 32 - s);
      set_position(c_ + s);
      return v;
    }
    const u32 high = ppc::slw(w_, c_ - 1);
    const u32 p = word(cpu_, s_ + dec::readPtr) + 4;
    const u32 next = word(cpu_, p);
    if constexpr (Memory) rt::write32(cpu_, s_ + dec::bitWord, next);
    rt::write32(cpu_, s_ + dec::readPtr, p);
    w_ = next;
    set_position(s - u32(left) + 1);
    return ppc::srw(high + ppc::srw(next, u32(left)), 32 - s);
  }

  // The register form's state back into the record: position, then word.
  void write_back() {
    rt::write32(cpu_, s_ + dec::bitPos, c_);
    rt::write32(cpu_, s_ + dec::bitWord, w_);
  }

 private:
  void load_now() {
    c_ = word(cpu_, s_ + dec::bitPos);
    w_ = word(cpu_, s_ + dec::bitWord);
  }
  void load() {
    if constexpr (Memory) load_now();
  }
  void set_position(u32 c) {
    c_ = c;
    if constexpr (Memory) rt::write32(cpu_, s_ + dec::bitPos, c);
  }
  // The word after the current one: the pointer stored, then (memory form) the word.
  u32 take_word() {
    const u32 p = word(cpu_, s_ + dec::readPtr) + 4;
    w_ = word(cpu_, p);
    rt::write32(cpu_, s_ + dec::readPtr, p);
    if constexpr (Memory) rt::write32(cpu_, s_ + dec::bitWord, w_);
    return w_;
  }

  i32 max_code(u32 t, u32 length) { return i32(word(cpu_, t + huff::maxCode + 4 * length)); }
  u32 symbol(u32 t, u32 length, u32 code) {
    return rt::read8(cpu_, word(cpu_, t + huff::huffVal) + word(cpu_, t + huff::valOffset + 4 * length) + code);
  }
  u32 look_symbol(u32 t, u32 index) { return rt::read8(cpu_, t + huff::lookSym + index); }
  u32 look_length(u32 t, u32 index) { return rt::read8(cpu_, t + huff::lookLen + index); }

  // The five bits lie in the current word.
  u32 decode_inside(u32 t) {
    const u32 index = ppc::slw(w_, c_ - 1) >> 27;
    if (const u32 sym = look_symbol(t, index); sym != 255) {
      set_position(c_ + look_length(t, index));
      return sym;
    }
    u32 code = index;
    u32 c = c_ + 5;
    u32 length = 5;
    bool taken = false;
    do {
      if (!taken && c == 33) {
        take_word();
        c = 1;
        taken = true;
      }
      code = 2 * code + bit_of(w_, c - 1);
      ++c;
      ++length;
    } while (i32(code) > max_code(t, length));
    set_position(c);
    return symbol(t, length, code);
  }

  u32 decode_fresh(u32 t) {
    const u32 w = take_word();
    const u32 index = w >> 27;
    if (const u32 sym = look_symbol(t, index); sym != 255) {
      set_position(look_length(t, index) + 1);
      return sym;
    }
    u32 length = 5;
    u32 code;
    do {
      ++length;
      code = w >> (32 - length);
    } while (i32(code) > max_code(t, length));
    set_position(length + 1);
    return symbol(t, length, code);
  }

  // One bit left in the current word.
  u32 decode_after_last_bit(u32 t) {
    const u32 last = w_ & 1;
    const u32 w = take_word();
    const u32 index = (last << 4) | (w >> 28);
    const u32 sym = look_symbol(t, index);
    set_position(look_length(t, index));
    if (sym != 255) return sym;
    const u32 bits = (last << 31) | (w >> 1);
    u32 length = 5;
    u32 code;
    do {
      ++length;
      code = bits >> (32 - length);
    } while (i32(code) > max_code(t, length));
    set_position(length);
    return symbol(t, length, code);
  }

  // Two to four bits left: the lookahead index wraps to the top of the same
  // word, and a code that does not fit continues in the next one.
  u32 decode_across(u32 t) {
    const u32 c = c_;
    const u32 index = ppc::rotl(w_, c + 4) & 31;
    const u32 sym = look_symbol(t, index);
    if (sym != 255) {
      const u32 end = c + look_length(t, index);
      set_position(end);
      if (end <= 33) return sym;
    }
    const u32 left = 33 - c;
    u32 code = w_ & ((1u << left) - 1);
    const u32 w = take_word();
    code = 2 * code + (w >> 31);
    u32 length = left + 1;
    u32 next = 2;
    while (i32(code) > max_code(t, length)) {
      code = 2 * code + bit_of(w, next - 1);
      ++next;
      ++length;
    }
    set_position(next);
    return symbol(t, length, code);
  }

  Cpu& cpu_;
  u32 s_;
  u32 c_ = 0;
  u32 w_ = 0;
};

// T.81 EXTEND: s bits v below 2^(s-1) stand for v - 2^s + 1. The guest tests
// the leading zeros of v itself (AC) or of its low halfword sign-extended (DC).
u32 extend(u32 test, u32 v, u32 s) {
  if (i32(std::countl_zero(test)) > 32 - i32(s)) return v + ppc::slw(0xFFFFFFFF, s) + 1;
  return v;
}
u32 extend_ac(u32 v, u32 s) { return extend(v, v, s); }
u32 extend_dc(u32 v, u32 s) { return extend(u32(i32(i16(v))), v, s); }

// The members: table pointers, predictor, frame and saved registers, and
// whether the AC loop keeps the reader in registers.
struct BlockDecoder {
  u32 dc_table, ac_table;
  u32 predictor;
  u32 frame;
  u32 first_saved;  // r31 down to it, from r1 + frame - 4 down
  bool register_form;
};
constexpr BlockDecoder kYDecoder{at::Ydchuff, at::Yachuff, 2110, 32, 29, true};
constexpr BlockDecoder kUDecoder{at::Udchuff, at::Uachuff, 2154, 24, 30, false};
constexpr BlockDecoder kVDecoder{at::Vdchuff, at::Vachuff, 2198, 24, 30, false};

// Run/size symbols into the block at their zig-zag places until an end of
// block, a ZRL past coefficient 63 or coefficient 63 itself.
template <class Reader, class Table>
void decode_ac(Cpu& cpu, Reader& bits, Table ac_table, u32 block) {
  for (u32 k = 1; k < 64;) {
    const u32 rs = bits.decode(ac_table());
    const u32 size = rs & 15;
    const u32 run = rs >> 4;
    if (size == 0) {
      if (run != 15) return;
      k += 16;
      continue;
    }
    k += run;
    const u32 v = extend_ac(bits.receive(size), size);
    rt::write16(cpu, block + 2 * rt::read8(cpu, at::__ZMVJpegNaturalOrder + k), u16(v));
    ++k;
  }
}

// One 8x8 block (r3 state, r4 the 128-byte coefficient block): cleared in
// four cache lines spread over the DC decoding, DC difference added to the
// component's predictor, AC coefficients in natural order; not dequantised.
template <const BlockDecoder& D>
void decode_block(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 s = r.gpr[3];
  const u32 block = r.gpr[4];
  const u32 line = block & ~31u;
  open_frame(cpu, D.frame);
  for (u32 g = 31; g >= D.first_saved; --g) save_gpr(cpu, g, D.frame - 4 * (32 - g));
  rt::guest_memset(cpu, line, 0, 32);
  BitReader<true> bits(cpu, s);
  const u32 category = bits.decode(word(cpu, sda_address(cpu, D.dc_table)));
  rt::guest_memset(cpu, line + 32, 0, 32);
  rt::guest_memset(cpu, line + 64, 0, 32);
  const u32 diff = category == 0 ? 0 : extend_dc(bits.receive(category), category);
  rt::guest_memset(cpu, line + 96, 0, 32);
  const u32 dc = u32(i32(i16(rt::read16(cpu, s + D.predictor)))) + diff;
  rt::write16(cpu, s + D.predictor, u16(dc));
  rt::write16(cpu, block, u16(dc));
  if constexpr (D.register_form) {
    const u32 table = word(cpu, sda_address(cpu, D.ac_table));
    BitReader<false> held(cpu, s);
    decode_ac(cpu, held, [table] { return table; }, block);
    held.write_back();
  } else {
    decode_ac(cpu, bits, [&] { return word(cpu, sda_address(cpu, D.ac_table)); }, block);
  }
  for (u32 g = 31; g >= D.first_saved; --g) restore_gpr(cpu, g, D.frame - 4 * (32 - g));
  r.gpr[1] += D.frame;
}

void __ZMVHuffDecodeDCTCompY(Cpu& cpu) { decode_block<kYDecoder>(cpu); }
void __ZMVHuffDecodeDCTCompU(Cpu& cpu) { decode_block<kUDecoder>(cpu); }
void __ZMVHuffDecodeDCTCompV(Cpu& cpu) { decode_block<kVDecoder>(cpu); }

// --- locked cache set-up -------------------------------------------------

constexpr u32 kLockedCache = 0xE0000000;
constexpr u32 kInitAfterHid2 = 0x80335C74;
constexpr u32 kInitEnable = 0x80335C7C;
constexpr u32 kInitAfterInvalidate = 0x80335C88;
constexpr u32 kInitTables = 0x80335C8C;

// The size of pair j of a size table (its second word).
u32 pair_size(Cpu& cpu, u32 table, u32 j) { return word(cpu, table + 8 * j + 4); }

// The locked cache enabled (when it is not yet), the pointer tables of the
// unit and the paired-single quantisation registers loaded.
void ZMVInit(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  for (u32 pc = at::ZMVInit;;) {
    switch (pc) {
      case at::ZMVInit:
        enter_frame(cpu, 16);
        save_gpr(cpu, 31, 12);
        r.gpr[4] = 0x804A0000;
        r.gpr[31] = at::__ZMVLC;
        rt::call_guest(cpu, at::PPCMfhid2, kInitAfterHid2);
        pc = kInitAfterHid2;
        break;
      case kInitAfterHid2:
        r.gpr[0] = ppc::record(r, r.gpr[3] & 0x10000000);
        pc = r.gpr[0] != 0 ? kInitTables : kInitEnable;
        break;
      case kInitEnable:
        r.gpr[3] = kLockedCache;
        r.gpr[4] = 0x4000;
        rt::call_guest(cpu, at::DCInvalidateRange, kInitAfterInvalidate);
        pc = kInitAfterInvalidate;
        break;
      case kInitAfterInvalidate:
        rt::call_guest(cpu, at::LCEnable, kInitTables);
        pc = kInitTables;
        break;
      case kInitTables: {
        u32 p = kLockedCache;
        rt::write32(cpu, at::__ZMVLC, p);
        for (u32 k = 1; k <= 9; ++k) {
          p += pair_size(cpu, at::__ZMVLCSizeTableA, (k - 1) % 5);
          rt::write32(cpu, at::__ZMVLC + 4 * k, p);
        }
        p = kLockedCache;
        rt::write32(cpu, at::__ZMVLC + 40, p);
        for (u32 k = 11; k <= 27; ++k) {
          p += pair_size(cpu, at::__ZMVLCSizeTableB, (k - 11) % 9);
          rt::write32(cpu, at::__ZMVLC + 4 * k, p);
        }
        p = kLockedCache;
        for (const auto& [k, step] : {std::pair{28u, 0u}, {29u, 8192u}, {30u, 2048u}}) {
          p += step;
          rt::write32(cpu, at::__ZMVLC + 4 * k, p);
        }
        p = kLockedCache;
        for (const auto& [k, step] : {std::pair{0u, 0u}, {1u, 10240u}, {2u, 2560u}}) {
          p += step;
          rt::write32(cpu, at::__ZMVLCWork672 + 4 * k, p);
        }
        r.gpr[3] = 0x00040004;
        r.gqr[2] = r.gpr[3];
        r.gpr[3] = 0x00050005;
        r.gqr[3] = r.gpr[3];
        r.gpr[3] = 0x00060006;
        r.gqr[4] = r.gpr[3];
        r.gpr[3] = kCoefficientRegister;
        r.gqr[5] = r.gpr[3];
        restore_gpr(cpu, 31, 12);
        leave_frame(cpu, 16);
        r.gpr[0] = pair_size(cpu, at::__ZMVLCSizeTableB, 7);
        r.gpr[4] = 0x80400000;
        r.gpr[5] = at::__ZMVLCSizeTableB;
        r.gpr[7] = at::__ZMVLC + 36;
        r.gpr[9] = at::__ZMVLCSizeTableA;
        r.gpr[10] = p;
        leave_block_port(cpu, entry_lr);
        return;
      }
      default: no_block("ZMVInit", pc);
    }
  }
}

constexpr Port kPorts[] = {
    {at::__ZMVPrepBitStream, __ZMVPrepBitStream, rt::return_kind::none},
    {at::ZMVDec_8032F8D4, ZMVDec_8032F8D4, rt::return_kind::r3},
    {at::ZMVDec_8032FD40, ZMVDec_8032FD40, rt::return_kind::r3},
    {at::ZMVVideoDecode, ZMVVideoDecode, rt::return_kind::r3},
    {at::ZMVDec_803300E0, ZMVDec_803300E0, rt::return_kind::none},
    {at::ZMVDec_80330158, ZMVDec_80330158, rt::return_kind::r3_byte},
    {at::ZMVDec_803302EC, ZMVDec_803302EC, rt::return_kind::r3},
    {at::__ZMVReadFrameHeader, __ZMVReadFrameHeader, rt::return_kind::r3_byte},
    {at::__ZMVReadQuantizationTable, __ZMVReadQuantizationTable, rt::return_kind::r3_byte},
    {at::__ZMVReadHuffmanTableSpecification, __ZMVReadHuffmanTableSpecification, rt::return_kind::r3_byte},
    {at::__ZMVReadScaneHeader, __ZMVReadScaneHeader, rt::return_kind::r3_byte},
    {at::__ZMVHuffGenerateSizeTable, __ZMVHuffGenerateSizeTable, rt::return_kind::r3_byte},
    {at::__ZMVHuffGenerateCodeTable, __ZMVHuffGenerateCodeTable, rt::return_kind::r3_byte},
    {at::__ZMVHuffGenerateDecoderTables, __ZMVHuffGenerateDecoderTables, rt::return_kind::r3},
    {at::ZMVDec_803310CC, ZMVDec_803310CC, rt::return_kind::r3_byte},
    {at::__ZMVRestartDefinition, __ZMVRestartDefinition, rt::return_kind::r3_byte},
    {at::ZMVDec_80331340, ZMVDec_80331340, rt::return_kind::none},
    {at::ZMVDec_803313D0, ZMVDec_803313D0, rt::return_kind::none},
    {at::__ZMVDecompressiMCURow640x480, __ZMVDecompressiMCURow640x480, rt::return_kind::none},
    {at::__ZMVDecompressiMCURowNxN, __ZMVDecompressiMCURowNxN, rt::return_kind::none},
    {at::__ZMVHuffDecodeDCTCompY, __ZMVHuffDecodeDCTCompY, rt::return_kind::none},
    {at::__ZMVHuffDecodeDCTCompU, __ZMVHuffDecodeDCTCompU, rt::return_kind::none},
    {at::__ZMVHuffDecodeDCTCompV, __ZMVHuffDecodeDCTCompV, rt::return_kind::none},
    {at::ZMVInit, ZMVInit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_zmv_ZMVDec
