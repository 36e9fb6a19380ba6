/* The snapshot encoder: the two out-of-line byte writers, the macroblock
   colour conversion, the forward transform, the block entropy coder, the
   APP0, DQT and SOF0 writers, the entry with its setjmp, quantisation and
   final byte, and the quality setting. Full buffers leave through
   __longjmp(state, 1). */
#include "sub86_snapshot_guest.h"

/* Blocks 0 to 3 are luma, 4 is Cb and 5 is Cr. A block is 64 words, so block 5 ends at 1816, where
   the quantised coefficients begin. */
#define BLOCK(k) (EncoderState + 280 + 256 * (k))

/* The stream words and the quality word from one base register, as tight
   as the guest's own code. */
#define SMALL(base, addr) ((base) + ((addr)-0x804D0000u))

/* The check comes before the cursor moves, so a full buffer leaves both cursor and buffer as they
   were. The last byte of the buffer can still be used. */
GUEST(tul_803B3344) void tul_803B3344(u32 byte) {
  const u32 g = OPAQUE(0x804D0000u);
  const u32 p = W32(SMALL(g, Cursor)), start = W32(SMALL(g, Start)), size = W32(SMALL(g, Size));
  if (!(p < start + size)) __longjmp(EncoderState, 1);
  W32(SMALL(g, Cursor)) = p + 1;
  B8(p) = (u8)byte;
}

/* The block is written whole or not at all. The cursor's offset must be below size - n: with a
   size of 100 and n of 28, offset 71 passes and 72 takes the error exit. */
GUEST(tul_803B3398) void tul_803B3398(u32 src, u32 n) {
  const u32 g = OPAQUE(0x804D0000u);
  const u32 p = W32(SMALL(g, Cursor)), start = W32(SMALL(g, Start)), size = W32(SMALL(g, Size));
  if (!(p < start - n + size)) __longjmp(EncoderState, 1);
  memcpy(p, src, n);
  W32(SMALL(g, Cursor)) = W32(SMALL(g, Cursor)) + n;
}

/* The one-byte and n-byte rules as the writers carry them inline. */
static inline __attribute__((always_inline)) void put_byte(u32 byte) {
  const u32 p = W32(Cursor), start = W32(Start), size = W32(Size);
  if (!(p < start + size)) __longjmp(EncoderState, 1);
  const u32 at = W32(Cursor);
  W32(Cursor) = W32(Cursor) + 1;
  B8(at) = (u8)byte;
}
static inline __attribute__((always_inline)) void put_bytes(u32 src, u32 n) {
  const u32 p = W32(Cursor), start = W32(Start), size = W32(Size);
  if (!(p < start + size - n)) __longjmp(EncoderState, 1);
  memcpy(W32(Cursor), src, n);
  W32(Cursor) = W32(Cursor) + n;
}

/* Makes a float of an integer without a conversion instruction. The double with the high word
   0x43300000 and the low word v ^ 0x80000000 is 2^52 + 2^31 + v, so v remains when the bias is
   2^52 + 2^31. */
static inline __attribute__((always_inline)) float component(u32 v, double bias) {
  return fsubs_d(double_of(0x43300000u, v ^ 0x80000000u), bias);
}

GUEST(tul_803B3408) void tul_803B3408(u32 src, s32 x, s32 y, s32 width, s32 height) {
  /* S is the number of pixels in one row of 4x4 tiles, with the width rounded up to 16: width 640
     gives 2560. The tile at 32,16 then starts at pixel 4 * 2560 + 8 * 16 = 10368, or byte 20736. */
  const s32 S = (width + 15) / 16 * 64;
  const s32 base = y / 4 * S + x / 4 * 16;
  const float f2 = F32(ColourConstants + 0), f1 = F32(ColourConstants + 4), f0 = F32(ColourConstants + 8);
  const float f10 = F32(ColourConstants + 12), f11 = F32(ColourConstants + 16), f9 = F32(ColourConstants + 20);
  const float f6 = F32(ColourConstants + 24), f4 = F32(ColourConstants + 28);
  const double f8 = F64(ColourConstants + 32);
  for (s32 ty = 0; ty < 2; ++ty) {
    for (s32 tx = 0; tx < 2; ++tx) {
      const s32 tile = base + ty * S + tx * 16;
      for (s32 q = 0; q < 4; ++q) {
        /* q picks one of the MCU's 8x8 quarters: two tile rows are 8 pixels down and two tiles, 32
           pixels, are 8 to the right. The same q names the luma block that the quarter fills. */
        const s32 quadrant = (q & 2 ? 2 * S : 0) + (q & 1 ? 32 : 0);
        for (s32 s = 0; s < 4; ++s) {
          /* Chroma is sampled, not averaged: rows 0 and 2 and columns 0 and 2 of the tile give the
             top left pixel of each 2x2 square. */
          const u32 a = src + 2 * (u32)(tile + quadrant + 4 * (2 * (s >> 1)) + 2 * (s & 1));
          /* The element is the pixel's place in the MCU, halved both ways. For q = 3, ty = 1, tx =
             0, s = 1 the pixel is in row 12, column 10, and the element is 8 * 6 + 5 = 53. */
          const s32 element = 8 * (4 * (q >> 1) + 2 * ty + (s >> 1)) + 4 * (q & 1) + 2 * tx + (s & 1);
          u32 p = H16(a);
          float R = component((p >> 8) & 0xF8, f8), G = component((p >> 3) & 0xFC, f8),
                B = component((p & 0x1F) << 3, f8);
          /* The multiply-adds round once where separate operations would round twice, and fctiwz
             cuts towards zero. Regrouping the terms can change a result by one and break the match
             with the guest. */
          S32(BLOCK(4) + 4 * element) = fctiwz(fmadds(f2, B, fmsubs(f1, R, fmuls(f0, G))));
          p = H16(a);
          R = component((p >> 8) & 0xF8, f8);
          G = component((p >> 3) & 0xFC, f8);
          B = component((p & 0x1F) << 3, f8);
          S32(BLOCK(5) + 4 * element) = fctiwz(fnmsubs(f11, B, fmsubs(f2, R, fmuls(f10, G))));
        }
      }
      for (s32 py = 0; py < 4; ++py) {
        for (s32 px = 0; px < 4; ++px) {
          for (s32 q = 0; q < 4; ++q) {
            const s32 quadrant = (q & 2 ? 2 * S : 0) + (q & 1 ? 32 : 0);
            const u32 p = H16(src + 2 * (u32)(tile + quadrant + 4 * py + px));
            const float R = component((p >> 8) & 0xF8, f8), G = component((p >> 3) & 0xFC, f8),
                        B = component((p & 0x1F) << 3, f8);
            /* Luma is cut to an integer first and shifted by 128 after that, so the cut works on
               the unshifted value. The chroma values above get no shift. */
            const s32 luma = fctiwz(fmadds(f9, B, fmadds(f6, R, fmuls(f4, G))));
            S32(BLOCK(q) + 4 * (8 * (4 * ty + py) + 4 * tx + px)) = luma - 128;
          }
        }
      }
    }
  }
}

/* One pass of the transform on eight words a, a + step, ... */
ENCODER_HELPER void fdct_pass(u32 a, u32 step) {
  const double C4 = 0.707107, C6 = 0.382683, C2 = 0.92388, C1 = 0.980785, C7 = 0.19509, C3 = 0.83147,
               C5 = 0.55557;
  const double mC2 = -0.92388, mC5 = -0.55557, mC7 = -0.19509;
  const u32 x0 = W32(a), x7 = W32(a + 7 * step), x1 = W32(a + step), x6 = W32(a + 6 * step);
  const u32 x2 = W32(a + 2 * step), x5 = W32(a + 5 * step), x3 = W32(a + 3 * step), x4 = W32(a + 4 * step);
  const float s07 = frsp(double_of_s32((s32)(x0 + x7))), s16 = frsp(double_of_s32((s32)(x1 + x6)));
  const float s25 = frsp(double_of_s32((s32)(x2 + x5))), s34 = frsp(double_of_s32((s32)(x3 + x4)));
  const float e1 = fadds(s16, s25), e0 = fadds(s07, s34), e2 = fsubs(s07, s34), e3 = fsubs(s16, s25);
  const s32 X0 = fctiwz(fmul(C4, fadds(e0, e1)));
  const s32 X4 = fctiwz(fmul(C4, fsubs(e0, e1)));
  const s32 X6 = fctiwz(fmadd(mC2, e3, fmul(C6, e2)));
  const s32 X2 = fctiwz(fmadd(C6, e3, fmul(C2, e2)));
  const float t07 = frsp(double_of_s32((s32)(x0 - x7))), t16 = frsp(double_of_s32((s32)(x1 - x6)));
  const float t25 = frsp(double_of_s32((s32)(x2 - x5))), t34 = frsp(double_of_s32((s32)(x3 - x4)));
  const float p = frsp(fmul(C4, fsubs(t25, t16)));
  const float q = frsp(fmul(C4, fadds(t25, t16)));
  const float ta = fadds(q, t07), tb = fadds(-t34, p), tc = fadds(-q, t07), td = fadds(t34, p);
  const s32 X7 = fctiwz(fmadd(C1, tb, fmul(C7, ta)));
  const s32 X5 = fctiwz(fmadd(C3, td, fmul(C5, tc)));
  const s32 X3 = fctiwz(fmadd(mC5, td, fmul(C3, tc)));
  const s32 X1 = fctiwz(fmadd(mC7, tb, fmul(C1, ta)));
  S32(a) = X0;
  S32(a + 4 * step) = X4;
  S32(a + 6 * step) = X6;
  S32(a + 2 * step) = X2;
  S32(a + 7 * step) = X7;
  S32(a + 5 * step) = X5;
  S32(a + 3 * step) = X3;
  S32(a + step) = X1;
}

/* Rows go before columns, and as each pass cuts to integers the order affects the result. A flat
   block of 10 has 56 in each row's first word, then 316 in element 0, and the shift leaves 79. For
   negative values the shift rounds down: -5 becomes -2. */
GUEST(fn_803B376C) void fn_803B376C(u32 block) {
  for (u32 r = 0; r < 8; ++r) fdct_pass(block + 32 * r, 4);
  for (u32 c = 0; c < 8; ++c) fdct_pass(block + 4 * c, 32);
  for (u32 i = 0; i < 64; ++i) S32(block + 4 * i) = S32(block + 4 * i) >> 2;
}

/* The number of bits needed for m: 0 gives 0, 1 gives 1 and 5 gives 3. It relies on cntlzw giving
   32 for 0. */
static inline __attribute__((always_inline)) u32 category(u32 m) { return 32 - cntlzw(m); }

/* One bit into the accumulator; a full byte to the buffer, 0xFF stuffed. */
static inline __attribute__((always_inline)) void put_bit(u32 b) {
  W32(BitCount) = W32(BitCount) + 1;
  B8(Accumulator) = (u8)(B8(Accumulator) << 1);
  if (b) B8(Accumulator) = B8(Accumulator) | 1;
  if (S32(BitCount) != 8) return;
  {
    const u32 start = W32(Start), size = W32(Size), p = W32(Cursor), acc = B8(Accumulator);
    if (!(p < start + size)) __longjmp(EncoderState, 1);
    W32(Cursor) = p + 1;
    B8(p) = (u8)acc;
  }
  if (B8(Accumulator) == 0xFF) {
    const u32 start = W32(Start), size = W32(Size), p = W32(Cursor);
    if (!(p < start + size)) __longjmp(EncoderState, 1);
    W32(Cursor) = p + 1;
    B8(p) = 0;
  }
  W32(BitCount) = 0;
  B8(Accumulator) = 0;
}
/* Sends the low n bits of v, highest first. Higher bits are ignored, which is why negative numbers
   can be passed as they are; n = 0 sends nothing. */
static inline __attribute__((always_inline)) void emit(u32 n, u32 v) {
  for (u32 i = n; i-- > 0;) put_bit(srw(v, i) & 1);
}

GUEST(tul_803B3CD8) void tul_803B3CD8(u32 c) {
  const u32 dc_codes = c == 0 ? DcLumCodes : DcChromaCodes;
  const u32 dc_lengths = c == 0 ? DcLumLengths : DcChromaLengths;
  /* The first 64 bytes at AcTables are the quantisation table that tul_803B4A2C writes with id 1.
     The luma codes follow as halfwords up to 388, then their lengths as bytes, and the chroma pair
     from 552 is laid out the same way. */
  const u32 ac_codes = AcTables + (c == 0 ? 64 : 552);
  const u32 ac_lengths = AcTables + (c == 0 ? 388 : 876);
  const u32 predictor = EncoderState + 2072 + 4 * c;
  s32 diff = S32(EncoderState + 1816) - S32(predictor);
  const u32 s = category(diff < 0 ? (u32)-diff : (u32)diff);
  /* Must come after the difference is taken, and stores the quantised DC itself, which is also
     what a decoder rebuilds. */
  S32(predictor) = S32(EncoderState + 1816);
  emit(B8(dc_lengths + s), H16(dc_codes + 2 * s));
  if (s != 0) {
    /* A negative difference is sent as the low s bits of itself minus one. For -5, s is 3 and -6
       ends in 010; the leading 0 marks it as negative, and 2 - 7 gives -5 again. */
    if (diff < 0) --diff;
    emit(s, (u32)diff);
  }
  u32 run = 0;
  for (u32 k = 1; k < 64; ++k) {
    s32 v = S32(EncoderState + 1816 + 4 * B8(ZigZag + k));
    if (v == 0) {
      ++run;
      continue;
    }
    /* The run is sent as run + 1, which is never 0, so symbol 0 in this place can only mean the
       end of the block. Two zeros before a 5 give symbol 2 with bits 11, then symbol 3 with bits
       101. */
    const u32 r = category(run + 1);
    emit(B8(ac_lengths + r), H16(ac_codes + 2 * r));
    emit(r, run + 1);
    const u32 sv = category(v < 0 ? (u32)-v : (u32)v);
    emit(B8(ac_lengths + sv), H16(ac_codes + 2 * sv));
    if (v < 0) --v;
    emit(sv, (u32)v);
    run = 0;
  }
  /* Sent only when zeros are left over. If the last coefficient in zigzag order is nonzero, the
     run is 0 and the decoder stops by its count. */
  if (run != 0) emit(B8(ac_lengths), H16(ac_codes));
}

GUEST(tul_803B46D4) void tul_803B46D4(void) {
  u8 id[5];
  id[0] = 'J';
  id[1] = 'F';
  id[2] = 'I';
  id[3] = 'F';
  id[4] = 0;
  put_byte(0xFF);
  put_byte(0xE0);
  put_byte(0x00);
  /* 16 counts the two length bytes, the five of the identifier and the nine after it. */
  put_byte(0x10);
  put_bytes((u32)id, 5);
  put_byte(0x01);
  put_byte(0x02);
  put_byte(0x01);
  put_byte(0x00);
  put_byte(0x48);
  put_byte(0x00);
  put_byte(0x48);
  put_byte(0x00);
  put_byte(0x00);
}

static inline __attribute__((always_inline)) void dqt(u32 table, u32 id) {
  put_byte(0xFF);
  put_byte(0xDB);
  put_byte(0x00);
  put_byte(0x43);
  put_byte(id);
  /* Entries are stored in natural order and written in zigzag order. A higher Quality gives
     smaller divisors and so finer steps: an entry of 16 at quality 3 is written as 5. Quality must
     not be 0, which tul_803B5C2C sees to. */
  for (u32 i = 0; i < 64; ++i) put_byte((u32)divw(B8(table + B8(ZigZag + i)), S32(Quality)));
}

GUEST(tul_803B4A2C) void tul_803B4A2C(void) {
  dqt(LuminanceQuant, 0);
  dqt(AcTables, 1);
}

GUEST(tul_803B4D64) void tul_803B4D64(u32 width, u32 height) {
  put_byte(0xFF);
  put_byte(0xC0);
  put_byte(0x00);
  put_byte(0x11);
  put_byte(0x08);
  /* The height goes first, and both go high byte first: a width of 640 is written as 02 80. */
  put_byte((height >> 8) & 0xFF);
  put_byte(height & 0xFF);
  put_byte((width >> 8) & 0xFF);
  put_byte(width & 0xFF);
  put_byte(0x03);
  put_byte(0x00);
  put_byte(0x22);
  put_byte(0x00);
  put_byte(0x01);
  put_byte(0x11);
  put_byte(0x01);
  put_byte(0x02);
  put_byte(0x11);
  put_byte(0x01);
}

/* The divisor is worked out just as dqt writes it, so the decoder multiplies by the same number.
   Division cuts towards zero: -17 by 5 gives -3. The result goes to the one coefficient array at
   1816, so tul_803B3CD8 has to code it before the next block is quantised. */
static inline __attribute__((always_inline)) void quantise(u32 block, u32 table, s32 q) {
  for (u32 j = 0; j < 64; ++j)
    S32(EncoderState + 1816 + 4 * j) = divw(S32(block + 4 * j), divw((s32)B8(table + j), q));
}

/* The length must be n + 3, for the two length bytes and the id: 28 gives 0x1F and 178 gives 0xB5.
   The payload passes through a copy on the stack, so n may not exceed 178. */
static inline __attribute__((always_inline)) void dht(u32 payload, u32 length, u32 id, u32 n) {
  u8 copy[178];
  for (u32 i = 0; i < n; ++i) ((volatile u8*)copy)[i] = B8(payload + i);
  tul_803B3344(0xFF);
  tul_803B3344(0xC4);
  tul_803B3344(0x00);
  tul_803B3344(length);
  tul_803B3344(id);
  tul_803B3398((u32)copy, n);
}

/* Returns the number of bytes written, or 0 when the buffer was too small. The stream state is set
   before the setjmp because the writers use it from the first byte on. */
GUEST(tul_803B51C8) u32 tul_803B51C8(u32 src, s32 width, s32 height, u32 out, u32 size) {
  W32(Size) = size;
  /* The accumulator needs no clearing, even after an error exit: eight shifts come before each
     byte is written, and they push any old bits out. */
  W32(BitCount) = 0;
  W32(Cursor) = out;
  W32(Start) = out;
  W32(EncoderState + 2080) = 0;
  W32(EncoderState + 2076) = 0;
  W32(EncoderState + 2072) = 0;
  /* A writer that finds the buffer full lands here with 1, from any depth. What was written until
     then stays in the buffer. */
  if (__setjmp(EncoderState) != 0) return 0;
  put_byte(0xFF);
  put_byte(0xD8);
  tul_803B46D4();
  {
    u8 comment[21];
    for (u32 i = 0; i < 21; ++i) ((volatile u8*)comment)[i] = B8(EncoderConstants + i);
    /* The terminating zero is written with the text, so it counts, and the segment length adds its
       own two bytes. */
    const u32 a = strlen((u32)comment) + 1;
    tul_803B3344(0xFF);
    tul_803B3344(0xFE);
    const u32 b = a + 2;
    tul_803B3344((b >> 8) & 0xFF);
    tul_803B3344(b & 0xFF);
    tul_803B3398((u32)comment, a);
  }
  tul_803B4A2C();
  dht(EncoderConstants + 24, 0x1F, 0x00, 28);
  dht(EncoderConstants + 52, 0x1F, 0x01, 28);
  dht(EncoderConstants + 80, 0xB5, 0x10, 178);
  dht(EncoderConstants + 260, 0xB5, 0x11, 178);
  tul_803B4D64((u32)width, (u32)height);
  put_byte(0xFF);
  put_byte(0xDA);
  put_byte(0x00);
  put_byte(0x0C);
  put_byte(0x03);
  put_byte(0x00);
  put_byte(0x00);
  put_byte(0x01);
  put_byte(0x11);
  put_byte(0x02);
  put_byte(0x11);
  put_byte(0x00);
  put_byte(0x3F);
  put_byte(0x00);
  /* Edges are covered by whole MCUs, so width 17 takes two across. The source must therefore have
     its tiles stored up to the next multiple of 16 both ways. */
  for (s32 y = 0; y < height; y += 16) {
    for (s32 x = 0; x < width; x += 16) {
      tul_803B3408(src, x, y, width, height);
      /* Each block is transformed, quantised and coded before the next, four luma blocks and then
         Cb and Cr. The decoder relies on this order, as the stream doesn't name the blocks. */
      for (u32 k = 0; k < 4; ++k) {
        fn_803B376C(BLOCK(k));
        quantise(BLOCK(k), LuminanceQuant, S32(Quality));
        tul_803B3CD8(0);
      }
      fn_803B376C(BLOCK(4));
      quantise(BLOCK(4), LuminanceQuant + 64, S32(Quality));
      tul_803B3CD8(1);
      fn_803B376C(BLOCK(5));
      quantise(BLOCK(5), LuminanceQuant + 64, S32(Quality));
      tul_803B3CD8(2);
    }
  }
  /* Fills the last byte with 1s. With 3 bits held, n is 5: the bits move up by 5, m is 32, and 32
     - 1 = 0x1F sets the lower five. */
  if (S32(BitCount) != 0) {
    const u32 n = 8 - W32(BitCount);
    B8(Accumulator) = (u8)slw(B8(Accumulator), n);
    const u32 m = slw(1, n);
    B8(Accumulator) = (u8)((((m & 0xFF) - 1) & 0xFF) | B8(Accumulator));
    put_byte(B8(Accumulator));
    B8(Accumulator) = 0;
    W32(BitCount) = 0;
  }
  put_byte(0xFF);
  put_byte(0xD9);
  return W32(Cursor) - W32(Start);
}

/* Qualities 1 to 10 are kept and all others become 3. The unsigned comparison catches both ends at
   once: 0 - 1 wraps to a huge number, and 11 - 1 is 10. */
GUEST(tul_803B5C2C) void tul_803B5C2C(s32 q) {
  const u32 g = OPAQUE(0x804D0000u);
  S32(SMALL(g, Quality)) = q;
  if ((u32)(q - 1) >= 10) S32(SMALL(g, Quality)) = 3;
}
