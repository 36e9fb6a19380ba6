/* The movie decoder's frame walk and its segment readers: the marker loop,
   the coefficient blocks, APP0 and APPn, the frame, quantisation, scan and
   restart segments and the MCU composition. The read pointer is the word at
   w + 0; a byte read stores the pointer + 1 before the byte is used. */
#include "sub86_zmv_guest.h"

/* Walks a JPEG frame marker by marker, from the address in w + 12 up to the first scan header, and
   fills the work area at w from the segments it meets. ZMVVideoDecode clears that area, has the
   coefficient blocks carved out, then hands segments to readers that advance one shared read
   pointer. The frame header must come before the scan header, which relies on its component count,
   sampling factors and sizes. Memory is claimed by moving the cursor at w + 2308 forward, and
   nothing here moves it back. */
static inline __attribute__((always_inline)) u32 read_byte(u32 w) {
  const u32 p = W32(w);
  W32(w) = p + 1;
  return B8(p);
}
static inline __attribute__((always_inline)) u32 read_half(u32 w) {
  const u32 p = W32(w);
  const u32 v = B8(p) << 8 | B8(p + 1);
  W32(w) = p + 2;
  return v;
}
static inline __attribute__((always_inline)) void skip(u32 w, u32 n) { W32(w) = W32(w) + n; }

/* z points at two halfwords kept at w + 80 and w + 82, s at the status byte. After a good scan
   header the status is 0, w is returned and w + 108 holds the address just past that header. A
   failure stores a non-zero status and returns 0. */
GUEST(ZMVVideoDecode) u32 ZMVVideoDecode(u32 z, u32 s, u32 w, u32 f) {
  /* The clear must precede the other stores to w. It covers 73 cache lines of 32 bytes, and the
     cursor then starts right behind them. */
  DCZeroRange(w, 2336);
  W32(w + 2308) = w;
  W32(w + 2308) = W32(w + 2308) + 2336;
  H16(w + 80) = H16(z);
  H16(w + 82) = H16(z + 2);
  W32(w + 0) = W32(w + 108);
  W32(w + 8) = 33;
  H16(w + 2284) = 0;
  H16(w + 2286) = 0;
  H16(w + 2258) = 0;
  H16(w + 2280) = 0;
  H16(w + 2282) = 0;
  B8(w + 125) = 0;
  W32(w + 12) = f;
  ZMVDec_803300E0(w);
  W32(w + 0) = W32(w + 12);
  for (;;) {
    if (read_byte(w) != 0xFF) {
      B8(s) = 3;
      return 0;
    }
    while (B8(W32(w)) == 0xFF) skip(w, 1);
    const u32 m = read_byte(w);
    u32 status = 0;
    if (m == 0xC0) {
      status = __ZMVReadFrameHeader(w);
    } else if (m == 0xC4) {
      status = __ZMVReadHuffmanTableSpecification(w);
    } else if (m == 0xD8) {
    } else if (m == 0xDA) {
      status = __ZMVReadScaneHeader(w) & 0xFF;
      if (status == 0) {
        W32(w + 108) = W32(w + 0);
        B8(s) = 0;
        return w;
      }
    } else if (m == 0xDB) {
      status = __ZMVReadQuantizationTable(w);
    } else if (m == 0xDD) {
      __ZMVRestartDefinition(w);
    } else if (m == 0xE0) {
      status = ZMVDec_80330158(w);
    } else if (m >= 0xE1 && m <= 0xEF) {
      ZMVDec_803302EC(w);
    } else if (m == 0xFE) {
      const u32 p = W32(w);
      /* The length counts its own two bytes, hence the - 2: a length of 5 leaves 3 bytes to skip
         after p + 2. */
      const u32 n = (B8(p) * 256 + B8(p + 1) - 2);
      W32(w) = p + 2;
      /* The byte-by-byte skip ends where one step of n ends. */
      W32(w) = W32(w) + n;
    } else {
      B8(s) = 11;
      return 0;
    }
    status &= 0xFF;
    if (status != 0) {
      B8(s) = (u8)status;
      return 0;
    }
  }
}

GUEST(ZMVDec_803300E0) void ZMVDec_803300E0(u32 w) {
  /* Rounds the cursor up to a 32-byte boundary before claiming 16 blocks of 128 bytes, so each
     block starts on a cache line. */
  const u32 g = (W32(w + 2308) + 31) & ~31u;
  W32(w + 2308) = g + 2048;
  for (u32 k = 0; k < 16; ++k) W32(w + 16 + 4 * k) = g + 128 * k;
}

GUEST(ZMVDec_80330158) u32 ZMVDec_80330158(u32 w) {
  const u32 L = read_half(w);
  if (read_byte(w) != 'J') return 3;
  if (read_byte(w) != 'F') return 3;
  if (read_byte(w) != 'I') return 3;
  if (read_byte(w) != 'F') return 3;
  if (read_byte(w) != 0) return 3;
  read_half(w);
  read_byte(w);
  for (u32 k = 0; k < 4; ++k) skip(w, 1);
  const u32 tx = read_byte(w);
  const u32 ty = read_byte(w);
  if (tx != 0 || ty != 0) return 7;
  /* Measured from the frame start, so the segment must directly follow the start marker: 2 bytes
     for that marker, 2 for this one and L. The reads above take 16 bytes, so L = 16 gives 20 on
     both sides. */
  return W32(w) - W32(w + 12) == L + 4 ? 0 : 8;
}

GUEST(ZMVDec_803302EC) u32 ZMVDec_803302EC(u32 w) {
  const u32 p = W32(w);
  const u32 n = B8(p) << 8 | B8(p + 1);
  /* The pointer still stands on the length field, which counts itself, so n steps from here end
     exactly at the next marker. */
  for (u32 i = 0; i < n; ++i) skip(w, 1);
  return 0;
}

TRAMPOLINE(__ZMVReadFrameHeader, zmv_read_frame_header);
HELPER u32 zmv_read_frame_header(u32 w) {
  skip(w, 2);
  if (read_byte(w) != 8) return 10;
  H16(w + 114) = (u16)read_half(w);
  H16(w + 112) = (u16)read_half(w);
  const u32 nf = read_byte(w);
  B8(w + 124) = (u8)nf;
  if (nf != 3 && nf != 1) return 12;
  for (u32 i = 0; i < nf; ++i) {
    const u32 c = w + 2104 + 44 * i;
    B8(c + 0) = (u8)read_byte(w);
    const u32 samp = read_byte(w);
    B8(c + 1) = (u8)(samp >> 4);
    B8(c + 2) = (u8)(samp & 15);
    B8(c + 3) = (u8)read_byte(w);
  }
  B8(w + 122) = 1;
  B8(w + 123) = 1;
  for (u32 i = 0; i < nf; ++i) {
    const u32 c = w + 2104 + 44 * i;
    const u32 h = B8(c + 1), hm = B8(w + 122);
    B8(w + 122) = (u8)(h >= hm ? h : hm);
    const u32 v = B8(c + 2), vm = B8(w + 123);
    B8(w + 123) = (u8)(v >= vm ? v : vm);
  }
  const s32 y = H16(w + 114), x = H16(w + 112);
  const s32 hmax = B8(w + 122), vmax = B8(w + 123);
  /* q is the number of MCU rows, rounded up, and w + 2260 the lines per row. Height 480 with vmax
     2 gives q = 495 / 16 = 30, then 509 / 30 = 16. The maxima must be complete before this point. */
  const s32 q = divw(y + 8 * vmax - 1, 8 * vmax);
  H16(w + 2260) = (u16)divw(y + q - 1, q);
  for (u32 i = 0; i < nf; ++i) {
    const u32 c = w + 2104 + 44 * i;
    W32(c + 8) = (u32)divw(x * (s32)B8(c + 1) + hmax - 1, hmax);
    W32(c + 12) = (u32)divw(y * (s32)B8(c + 2) + vmax - 1, vmax);
  }
  return 0;
}

GUEST(__ZMVReadQuantizationTable) u32 __ZMVReadQuantizationTable(u32 w) {
  float S[64];
  u32 remaining = (read_half(w) - 2) & 0xFFFF;
  do {
    const u32 b = read_byte(w);
    for (u32 j = 0; j < 64; ++j) {
      const u32 v = read_byte(w);
      S[B8(ZMVJpegNaturalOrder + j)] = frsp(double_of_s32((s32)v));
    }
    B8(w + 121) = (u8)(B8(w + 121) | slw(1, b));
    for (u32 k = 0; k < 64; ++k) {
      const double t = fmul(S[k], F64(ZMVAANScaleFactor + 8 * (k / 8)));
      const double u = fmul(F64(ZMVAANScaleFactor + 8 * (k % 8)), t);
      F32(w + 1080 + 256 * b + 4 * k) = frsp(u);
    }
    /* A table takes 65 bytes, its id and 64 values, so a segment length of 132 runs 130, 65, 0 and
       reads two tables. */
    remaining = (remaining - 65) & 0xFFFF;
  } while (remaining != 0);
  return 0;
}

/* One scan component's tables and work buffer: 0, or 15 for a table whose
   mask bit is clear. */
HELPER u32 zmv_scan_component(u32 w, u32 j) {
  const u32 c = w + 2104 + 44 * j;
  skip(w, 1);
  const u32 tables = read_byte(w);
  B8(c + 4) = (u8)(tables >> 4);
  B8(c + 5) = (u8)(tables & 15);
  if (!(srw(B8(w + 120), tables >> 4) & 1)) return 15;
  if (!(srw(B8(w + 120), (tables & 15) + 1) & 1)) return 15;
  H16(w + 116) = H16(w + 80);
  H16(w + 118) = H16(w + 82);
  const u32 a = H16(w + 118), d = H16(w + 2260);
  const s32 n = divw((s32)(a + d - 1), (s32)d);
  /* A remainder adds one more row on top of the rounding up: 100 lines with d = 16 give n = 7 and
     f = 1, so 128 lines. The shift then halves them for a component with v = 1 under a maximum of
     2. */
  const u32 f = (a % d) != 0;
  const u32 rows = srw((d * ((u32)n + f)) & 0xFFFF, B8(w + 123) - B8(c + 2));
  W32(c + 16) = W32(w + 2308);
  W32(w + 2308) = W32(w + 2308) + rows * (W32(c + 8) & 0xFFFF);
  return 0;
}

GUEST(__ZMVReadScaneHeader) u32 __ZMVReadScaneHeader(u32 w) {
  skip(w, 2);
  const u32 ns = read_byte(w);
  if (ns != B8(w + 124)) return 12;
  for (u32 j = 0; j < ns; ++j)
    if (zmv_scan_component(w, j)) return 15;
  skip(w, 3);
  return ZMVDec_803310CC(w);
}

GUEST(ZMVDec_803310CC) u32 ZMVDec_803310CC(u32 w) {
  H16(w + 2252) = (u16)divw(H16(w + 112) + 8 * B8(w + 122) - 1, 8 * B8(w + 122));
  H16(w + 2256) = (u16)divw(H16(w + 114) + 8 * B8(w + 123) - 1, 8 * B8(w + 123));
  H16(w + 2254) = 0;
  for (u32 i = 0; i < B8(w + 124); ++i) {
    const u32 c = w + 2104 + 44 * i;
    const s32 hi = B8(c + 1), vi = B8(c + 2);
    W32(c + 40) = (u32)divw(8 * B8(w + 122) + hi * H16(w + 112) - 1, 8 * B8(w + 122));
    W32(c + 36) = (u32)divw(vi * H16(w + 114) + 8 * B8(w + 123) - 1, 8 * B8(w + 123));
    W32(c + 20) = (u32)hi;
    W32(c + 24) = (u32)vi;
    W32(c + 28) = W32(c + 20) * W32(c + 24);
    W32(c + 32) = W32(c + 20) * 8;
    /* Checked before the list is written, because its 16 bytes at w + 2236 end right where the MCU
       count at w + 2252 begins. */
    if ((s32)(H16(w + 2254) + W32(c + 28)) > 16) return 17;
    /* Lists the component of each block in an MCU. Factors 2x2, 1x1 and 1x1 give 0 0 0 0 1 2. */
    for (u32 t = W32(c + 28); t != 0; --t) {
      const u32 b = H16(w + 2254);
      H16(w + 2254) = (u16)(b + 1);
      B8(w + 2236 + b) = (u8)i;
    }
    if (H16(w + 2254) > 6) {
      OSReport((const char*)ZMVCompositionMessage);
      return 0;
    }
    H16(c + 6) = 0;
  }
  return 0;
}

TRAMPOLINE(__ZMVRestartDefinition, zmv_restart_definition);
HELPER u32 zmv_restart_definition(u32 w) {
  B8(w + 2304) = 1;
  skip(w, 2);
  H16(w + 2300) = (u16)read_half(w);
  H16(w + 2302) = H16(w + 2300);
  return 0;
}
