/* The snapshot decoder: the bit reader with its stuffed zeros, the symbol
   decoder over the fixed code tables, the block decoder, the inverse
   transform, the colour output into 4x4 tiles, and the entry with its marker
   searches and setjmp. Errors leave through __longjmp(state, 1). */
#include "sub86_snapshot_guest.h"

/* The decoded coefficients follow the six 256-byte output blocks that start at 280: 280 + 6 * 256
   = 1816. Their own 64 words end at 2072, where the predictors begin. */
#define STATE_BLOCK (DecoderState + 1816)
/* One DC predictor per component, `c` from 0 to 2, so the last word is at 2080. */
#define PREDICTOR(c) (DecoderState + 2072 + 4 * (c))

/* Returns the next `n` bits, highest first. `n` must be at least 1, since the count is tested only
   after a bit has been taken. With 0xB4 (10110100) fresh, n = 3 gives 101 = 5 and leaves BitsLeft
   at 5. */
GUEST(tul_803B5C4C) u32 tul_803B5C4C(u32 n) {
  u32 result = 0;
  do {
    if (W32(BitsLeft) == 0) {
      W32(BitsLeft) = 8;
      const u32 p = W32(ReadPointer), start = W32(StreamStart), size = W32(StreamSize);
      if (p >= start + size) __longjmp(DecoderState, 1);
      W32(ReadPointer) = p + 1;
      B8(CurrentByte) = B8(p);
      /* In the coded data 0xFF stands for itself only when a zero byte follows, and that zero is
         stepped over here. Any other follower is a marker and ends decoding through the error
         exit. */
      if (B8(CurrentByte) == 0xFF) {
        if (B8(p + 1) != 0) __longjmp(DecoderState, 1);
        const u32 q = W32(ReadPointer), start2 = W32(StreamStart), size2 = W32(StreamSize);
        if (q >= start2 + size2) __longjmp(DecoderState, 1);
        W32(ReadPointer) = q + 1;
      }
    }
    const u32 b = B8(CurrentByte);
    const u32 k = W32(BitsLeft);
    W32(BitsLeft) = k - 1;
    result = result * 2 + (srw(b, k - 1) & 1);
  } while (--n != 0);
  return result;
}

/* Returns the symbol of the next code. Any non-zero `chroma` selects the chroma tables, so
   components 1 and 2 share them, and both DC cases share one symbol table. */
GUEST(tul_803B5D70) u32 tul_803B5D70(u32 ac, u32 chroma) {
  u32 codes, lengths, symbols;
  if (ac == 0) {
    codes = chroma == 0 ? DcLumCodes : DcChromaCodes;
    lengths = chroma == 0 ? DcLumLengths : DcChromaLengths;
    symbols = 0x80431110u;
  } else {
    codes = chroma == 0 ? 0x8043111Cu : 0x8043144Cu;
    lengths = chroma == 0 ? 0x80431260u : 0x804313A8u;
    symbols = chroma == 0 ? 0x80431304u : 0x80431590u;
  }
  u32 code = 0, k = 0;
  for (u32 L = 1;;) {
    code = code * 2 + tul_803B5C4C(1);
    /* `k` is not reset between lengths, so the tables must be sorted by code length. With lengths
       2, 2, 3, two bits are tried against entries 0 and 1, and three bits against entry 2. */
    while (B8(lengths + k) == L) {
      if (H16(codes + 2 * k) == code) return B8(symbols + k);
      ++k;
    }
    /* Sixteen bits without a match give 0, the same as a real symbol 0; the AC loop takes that as
       the end of the block. */
    if (++L >= 17) return 0;
  }
}

/* Turns `s` raw bits into a signed value: a clear top bit means negative. For s = 3, 101 stays 5,
   while 010 becomes 2 - 8 + 1 = -5. With s = 0 the shift by 63 gives 0 and `v` comes back
   unchanged, which relies on the machine's shift rules. */
static inline __attribute__((always_inline)) u32 extend(u32 v, u32 s) {
  return (srw(v, s - 1) & 1) == 0 ? v + slw(0xFFFFFFFFu, s) + 1 : v;
}

GUEST(tul_803B5EA0) void tul_803B5EA0(u32 c) {
  const u32 s = tul_803B5D70(0, c);
  u32 d = 0;
  if ((s32)s >= 1) d = extend(tul_803B5C4C(s), s);
  /* The stream carries only the difference from the same component's previous block, so blocks
     must be decoded in stream order. */
  W32(PREDICTOR(c)) = W32(PREDICTOR(c)) + d;
  W32(STATE_BLOCK) = W32(PREDICTOR(c));
  u32 k = 1;
  while (k <= 63) {
    const u32 t = tul_803B5D70(1, c);
    /* Symbol 0 ends the block, and the remaining coefficients must be cleared because the buffer
       still holds the previous block. A block coded right up to coefficient 63 has no end symbol. */
    if (t == 0) {
      for (; k <= 63; ++k) W32(STATE_BLOCK + 4 * B8(ZigZag + k)) = 0;
      return;
    }
    /* The run is not packed with the size as in baseline JPEG: `t` is the number of bits holding
       it, and a second symbol gives the size. The run counts the coefficient itself, so t = 2 with
       bits 11 means run 3: two zeros, then the value. */
    u32 run = tul_803B5C4C(t);
    for (;;) {
      if (--run == 0) break;
      W32(STATE_BLOCK + 4 * B8(ZigZag + k)) = 0;
      ++k;
    }
    const u32 size = tul_803B5D70(1, c);
    const u32 v = extend(tul_803B5C4C(size), size);
    const u32 z = B8(ZigZag + k);
    ++k;
    /* Storing through ZigZag leaves the block in row order, which `dequantise` and the transform
       expect. */
    W32(STATE_BLOCK + 4 * z) = v;
  }
}

/* One pass of the transform on eight words a, a + step, ... */
DECODER_HELPER void idct_pass(u32 a, u32 step) {
  /* All eight inputs are loaded before the first store, because the results overwrite them in
     place. */
  const s32 x1 = S32(a + step), x3 = S32(a + 3 * step), x7 = S32(a + 7 * step), x5 = S32(a + 5 * step);
  const s32 x0 = S32(a), x4 = S32(a + 4 * step), x2 = S32(a + 2 * step), x6 = S32(a + 6 * step);
  const double X1 = double_of_s32(x1), X3 = double_of_s32(x3), X7 = double_of_s32(x7), X5 = double_of_s32(x5);
  const double X2 = double_of_s32(x2), X6 = double_of_s32(x6);
  /* The fused double operation followed by one rounding to single is part of the result. Merging
     or splitting these steps can change the last bit and so the truncated integer. */
  const float A = frsp(fmsub(0.980785, X7, fmul(0.19509, X1)));
  const float B = frsp(fmsub(0.83147, X5, fmul(0.55557, X3)));
  const float C = frsp(fmadd(0.55557, X5, fmul(0.83147, X3)));
  const float D = frsp(fmadd(0.19509, X7, fmul(0.980785, X1)));
  const float E = frsp(fmul(0.707107, double_of_s32((s32)((u32)x0 + (u32)x4))));
  const float F = frsp(fmul(0.707107, double_of_s32((s32)((u32)x0 - (u32)x4))));
  const float G = fadds(A, B), H = fadds(-C, D), I = fadds(C, D);
  const float J = frsp(fmadd(-0.92388, X6, fmul(0.382683, X2)));
  const float K = frsp(fmadd(0.382683, X6, fmul(0.92388, X2)));
  const float L = frsp(fmul(0.707107, fadds(-G, H)));
  const float M = fadds(E, K), N = fadds(-A, B);
  const float O = frsp(fmul(0.707107, fadds(G, H)));
  const float P = fadds(F, J), Q = fsubs(F, J), R = fsubs(E, K);
  /* Each result is truncated toward zero to an integer. With only a DC of 80, the row pass gives
     56 (from 56.57) across row 0, and the column pass gives 39 (from 39.60) in the whole block. */
  S32(a) = fctiwz(fadds(M, I));
  S32(a + step) = fctiwz(fadds(P, L));
  S32(a + 2 * step) = fctiwz(fadds(Q, O));
  S32(a + 3 * step) = fctiwz(fadds(R, N));
  S32(a + 4 * step) = fctiwz(fsubs(R, N));
  S32(a + 5 * step) = fctiwz(fsubs(Q, O));
  S32(a + 6 * step) = fctiwz(fsubs(P, L));
  S32(a + 7 * step) = fctiwz(fsubs(M, I));
}

GUEST(fn_803B61B4) void fn_803B61B4(u32 block) {
  /* Rows must go first: the truncation between the passes means that swapping them could change
     the output. */
  for (u32 i = 0; i < 8; ++i) idct_pass(block + 32 * i, 4);
  for (u32 j = 0; j < 8; ++j) idct_pass(block + 4 * j, 32);
}

static inline __attribute__((always_inline)) u32 clamp(double v) {
  return v < 0.0 ? 0 : v > 255.0 ? 255 : (u32)fctiwz(v) & 0xFF;
}

static inline __attribute__((always_inline)) float single_s32(s32 n) { return frsp(double_of_s32(n)); }

DECODER_HELPER void colour_pixel(u32 P, u32 k, u32 a, u32 e, u32 r, u32 q, u32 w16) {
  const s32 Y = S32(0x804D2F88u + 256 * k + 4 * (8 * (4 * a + r) + 4 * e + q));
  /* Chroma has half the resolution, so each luma block reads one quarter of the 8x8 chroma block.
     For k 3, a 1, e 0, r 2, q 3 the index is 8 * 7 + 5 = 61. */
  const u32 m = 8 * (4 * (k >> 1) + 2 * a + (r >> 1)) + 4 * (k & 1) + 2 * e + (q >> 1);
  const s32 Cr = S32(0x804D3488u + 4 * m), Cb = S32(0x804D3388u + 4 * m);
  const u32 R = clamp(frsp(fmadd(1.402, double_of_s32(Cr), double_of_s32(Y))));
  const u32 G = clamp(fnmsubs(0.7139f, single_s32(Cr), fnmsubs(0.3441f, single_s32(Cb), single_s32(Y))));
  const u32 B = clamp(frsp(fnmsub(0.0012, double_of_s32(Cr), fmadds(1.7718f, single_s32(Cb), single_s32(Y)))));
  /* Packs 5, 6 and 5 bits: R 255, G 128, B 0 gives 0xFC00. A right-hand block lies two 32-byte
     tiles on, hence 64, and a lower one two tile rows on, hence 16 * w16. */
  H16(P + 64 * (k & 1) + 16 * w16 * (k >> 1)) = (u16)((R & 0xF8) << 8 | (G & 0xFC) << 3 | B >> 3);
}

GUEST(fn_803B6820) void fn_803B6820(u32 out, s32 x, s32 y, s32 width, s32 height) {
  /* Only the 256 luma words get the offset; chroma stays signed. It is added in place, so the luma
     blocks must be decoded afresh before each call. */
  for (u32 i = 0; i < 256; ++i) W32(0x804D2F88u + 4 * i) = W32(0x804D2F88u + 4 * i) + 128;
  /* Rows of the output are padded to whole 16-pixel units: width 20 gives 32, and a row of 4x4
     tiles then takes 8 * 32 = 256 bytes. */
  const s32 w16 = 16 * ((width + 15) / 16);
  const s32 S = 8 * w16;
  const u32 base = out + 32 * (u32)(x / 4);
  const s32 t0 = y / 4;
  for (u32 a = 0; a < 2; ++a) {
    u32 P = base + (u32)((t0 + (s32)a) * S);
    for (u32 e = 0; e < 2; ++e)
      for (u32 r = 0; r < 4; ++r)
        for (u32 q = 0; q < 4; ++q) {
          for (u32 k = 0; k < 4; ++k) colour_pixel(P, k, a, e, r, q, (u32)w16);
          /* Sixteen pixels of 2 bytes fill one tile, so `P` runs straight on into the next tile
             for the second `e`. */
          P += 2;
        }
  }
}

/* Moves the read pointer to the next M at or after it; none before the end
   is an error. */
static inline __attribute__((always_inline)) void find_marker(u32 marker) {
  /* The pointer is left on the marker, not after it, and the callers' fixed skips count from
     there. */
  const u32 end = W32(StreamStart) + W32(StreamSize);
  for (;;) {
    const u32 p = W32(ReadPointer);
    if (H16(p) == marker) return;
    W32(ReadPointer) = p + 1;
    if (!(p + 1 < end)) __longjmp(DecoderState, 1);
  }
}

static inline __attribute__((always_inline)) void read_table(u32 table) {
  /* Skips the marker, the length and the table's id byte: 2 + 2 + 1. */
  W32(ReadPointer) = W32(ReadPointer) + 5;
  for (u32 k = 0; k < 64; ++k) {
    const u32 q = W32(ReadPointer);
    W32(ReadPointer) = q + 1;
    B8(table + B8(ZigZag + k)) = B8(q);
  }
}

static inline __attribute__((always_inline)) void dequantise(u32 dst, u32 table) {
  for (u32 k = 0; k < 64; ++k) S32(dst + 4 * k) = S32(STATE_BLOCK + 4 * k) * (s32)B8(table + k);
}

GUEST(tul_803B6BE4) u32 tul_803B6BE4(u32 stream, u32 size, u32 dest) {
  W32(StreamSize) = size;
  W32(ReadPointer) = stream;
  W32(StreamStart) = stream;
  W32(DecoderState + 2080) = 0;
  W32(DecoderState + 2076) = 0;
  W32(DecoderState + 2072) = 0;
  W32(BitsLeft) = 0;
  /* Comes before the first marker search because every error below jumps back here with 1, and the
     entry then returns 0. */
  if (__setjmp(DecoderState) != 0) return 0;
  find_marker(0xFFDB);
  read_table(DecoderTables);
  find_marker(0xFFDB);
  read_table(DecoderTables + 64);
  find_marker(0xFFC0);
  W32(ReadPointer) = W32(ReadPointer) + 5;
  const s32 height = H16(W32(ReadPointer));
  W32(ReadPointer) = W32(ReadPointer) + 2;
  const s32 width = H16(W32(ReadPointer));
  /* From the width field this passes its 2 bytes, the component count and three 3-byte component
     entries: 2 + 1 + 9 = 12. */
  W32(ReadPointer) = W32(ReadPointer) + 12;
  find_marker(0xFFDA);
  W32(ReadPointer) = W32(ReadPointer) + 2;
  W32(ReadPointer) = W32(ReadPointer) + 12;
  /* Partial units at the right and bottom are coded whole, so a width of 17 takes two units per
     row. */
  for (s32 y = 0; y < height; y += 16) {
    for (s32 x = 0; x < width; x += 16) {
      u32 b = DecoderState + 280;
      for (u32 k = 0; k < 4; ++k) {
        tul_803B5EA0(0);
        dequantise(b, DecoderTables);
        fn_803B61B4(b);
        b += 256;
      }
      tul_803B5EA0(1);
      dequantise(DecoderState + 1304, DecoderTables + 64);
      fn_803B61B4(DecoderState + 1304);
      tul_803B5EA0(2);
      dequantise(DecoderState + 1560, DecoderTables + 64);
      fn_803B61B4(DecoderState + 1560);
      /* Needs all six blocks of the unit transformed, since each pixel combines luma with both
         chroma blocks. */
      fn_803B6820(dest, x, y, width, height);
    }
  }
  /* Counts 2 bytes per pixel of the stated size, not the padded one: 20 by 16 returns 640. */
  return (u32)(width * height * 2);
}
