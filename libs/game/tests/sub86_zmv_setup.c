/* The movie decoder's set-up: the stream probe, the work size and the
   bit-stream preparation with the 5-bit look-ahead (the locked-cache set-up
   and the two MCU-row loops are in assembly beside it). */
#include "sub86_zmv_guest.h"

/* Rounds the read pointer at w + 0 down to a word boundary, loads that word into w + 4, then
   builds the look-ahead tables and points the six table variables at the tables each component
   names. */
GUEST(__ZMVPrepBitStream) void __ZMVPrepBitStream(u32 w) {
  const u32 c = W32(w + 0);
  const u32 k = B8(w + 3) & 3;
  const u32 b = W32(w + 8);
  /* For k from 0 to 3, (8 * k) ^ 24 equals 24 - 8 * k. With k = 1 a count of 33 becomes 9, and
     another count drops by 16. */
  W32(w + 8) = b == 33 ? 8 * k + 1 : b - ((8 * k) ^ 24);
  const u32 aligned = c & 0xFFFFFFFCu;
  W32(w + 0) = aligned;
  W32(w + 4) = W32(aligned);
  for (u32 t = 0; t < 4; ++t) {
    if (!(B8(w + 120) & (1u << t))) continue;
    const u32 T = w + 136 + 236 * t;
    for (u32 i = 0; i < 32; ++i) {
      /* 255 stays when no code of five bits or fewer fits; the length byte at T + 32 + i is then
         left as it was. */
      B8(T + i) = 255;
      for (u32 l = 1; l <= 5; ++l) {
        const s32 code = (s32)(i >> (5 - l));
        /* The compare is signed, so a limit of -1 matches no code. Lengths are tried upwards and
           the shortest fit wins. */
        if (code <= S32(T + 68 + 4 * l)) {
          B8(T + i) = B8(W32(T + 64) + W32(T + 140 + 4 * l) + (u32)code);
          B8(T + 32 + i) = (u8)l;
          break;
        }
      }
    }
  }
  const u32 dc0 = B8(w + 2108), dc1 = B8(w + 2152), dc2 = B8(w + 2196);
  const u32 ac0 = B8(w + 2109), ac1 = B8(w + 2153), ac2 = B8(w + 2197);
  W32(Ydchuff) = w + 136 + 472 * dc0;
  W32(Udchuff) = w + 136 + 472 * dc1;
  W32(Vdchuff) = w + 136 + 472 * dc2;
  /* DC and AC tables alternate: 372 is 136 + 236, and an index step of 472 passes one pair. */
  W32(Yachuff) = w + 372 + 472 * ac0;
  W32(Uachuff) = w + 372 + 472 * ac1;
  W32(Vachuff) = w + 372 + 472 * ac2;
}

GUEST(ZMVDec_8032F8D4) u32 ZMVDec_8032F8D4(u32 s, u32 info) {
  memset(info, 0, 12);
  const u32 b0 = B8(s), b1 = B8(s + 1);
  if (b0 != 0xFF || b1 != 0xD8) return 0;
  u32 p = s + 2;
  u32 seen = 0;
  for (;;) {
    if (B8(p) != 0xFF) return 0;
    const u32 m = B8(p + 1);
    u32 next;
    if (m == 0xC0) {
      H16(info + 6) = (u16)(B8(p + 5) << 8 | B8(p + 6));
      H16(info + 4) = (u16)(B8(p + 7) << 8 | B8(p + 8));
      if (B8(p + 9) != 3) return 0;
      u32 h[3], v[3];
      for (u32 j = 0; j < 3; ++j) {
        const u32 samp = B8(p + 10 + 3 * j + 1);
        h[j] = samp >> 4;
        v[j] = samp & 15;
      }
      /* Integer division truncates, so 5 against 2 still counts as double. A zero divisor falls to
         the branch below. */
      if (h[1] != 0 && h[0] / h[1] == 2 && h[2] != 0 && h[0] / h[2] == 2) {
        if (v[1] != 0 && v[0] / v[1] == 2 && v[2] != 0 && v[0] / v[2] == 2)
          B8(info + 8) = 4;
        else if (v[0] == v[1] && v[0] == v[2])
          B8(info + 8) = 2;
      } else {
        if (h[0] != h[1] || h[0] != h[2]) return 0;
        if (v[0] == v[1] && v[0] == v[2]) B8(info + 8) = 1;
      }
      /* Two marker bytes plus 17 for three components; the segment's own length field is not read. */
      next = p + 19;
    } else if (m == 0xE0) {
      const u32 L = B8(p + 2) << 8 | B8(p + 3);
      if (B8(p + 4) != 'J' || B8(p + 5) != 'F' || B8(p + 6) != 'I' || B8(p + 7) != 'F' || B8(p + 8) != 0) return 0;
      seen = 1;
      next = p + 2 + L;
    } else if (m == 0xDA) {
      return 1;
    } else if (m >= 0xC1 && m <= 0xFE) {
      next = p + 2 + (B8(p + 2) << 8 | B8(p + 3));
    } else {
      next = p + 2;
    }
    /* The two segments may come in either order; the walk stops as soon as both are known. */
    if (B8(info + 8) != 0 && seen) return 1;
    p = next;
  }
}

GUEST(ZMVDec_8032FD40) u32 ZMVDec_8032FD40(u32 info, u32 lines) {
  const u32 e = W32(info + 0);
  if (B8(info + 8) == 4) {
    const u32 w = H16(info + 4);
    const u32 h = lines & 0xFFFF;
    /* 640 x 480 with e = 0 gives 307200 + 320 * 480 + 16424 = 477224. An odd line count is rounded
       down for the second product only. */
    return e + w * h + (w >> 1) * (h & 0xFFFE) + 16424;
  }
  OSReport((const char*)ZMV420Error);
  return 0;
}

