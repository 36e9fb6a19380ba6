/* The movie decoder's block decoders: one 8x8 block of a component from the
   word-wise bit reader (S + 0 the word's address, S + 4 the word, S + 8 the
   1-based position of the next bit), with the 5-bit look-ahead of its
   Huffman tables. The three members share the steps; only their tables and
   predictors differ. */
#include "sub86_zmv_guest.h"

/* Moves the address on before loading, so that S + 4 stays the word found at the address in S + 0.
   The position at S + 8 is left for the caller to store. */
static inline __attribute__((always_inline)) u32 take_word(u32 S) {
  const u32 p = W32(S + 0) + 4;
  W32(S + 0) = p;
  const u32 word = W32(p);
  W32(S + 4) = word;
  return word;
}

/* The entry at T + 140 + 4 * l is an offset that turns a code of length l into its index in the
   symbol list at T + 64; the sum wraps in 32 bits. */
static inline __attribute__((always_inline)) u32 symbol_of(u32 T, u32 code, u32 l) {
  return B8(W32(T + 64) + W32(T + 140 + 4 * l) + code);
}

static inline __attribute__((always_inline)) u32 max_code(u32 T, u32 l) { return W32(T + 68 + 4 * l); }

/* Splits by how many of the 5 look-ahead bits the current word still holds: all of them up to
   position 28, none at 33, one at 32, and two to four at 29 to 31. A symbol of 255 means no code
   of up to 5 bits, and a bit-by-bit search follows. */
HELPER u32 zmv_decode(u32 S, u32 T) {
  u32 c = W32(S + 8);
  const u32 word = W32(S + 4);
  if (c <= 28) {
    const u32 index = (word << (c - 1)) >> 27;
    const u32 sym = B8(T + index);
    if (sym != 255) {
      W32(S + 8) = c + B8(T + 32 + index);
      return sym;
    }
    u32 w = word, code = index, l = 5, reloaded = 0;
    c += 5;
    do {
      /* The next word is taken just before a bit of it is needed. A code that ends on bit 32
         therefore leaves position 33, and the following call loads the word. */
      if (!reloaded && c == 33) {
        w = take_word(S);
        c = 1;
        reloaded = 1;
      }
      code = 2 * code + ((w >> (32 - c)) & 1);
      ++c;
      ++l;
    } while ((s32)code > (s32)max_code(T, l));
    W32(S + 8) = c;
    return symbol_of(T, code, l);
  }
  if (c == 33) {
    const u32 w = take_word(S);
    const u32 index = w >> 27;
    const u32 sym = B8(T + index);
    if (sym != 255) {
      W32(S + 8) = B8(T + 32 + index) + 1;
      return sym;
    }
    u32 l = 5, code;
    do {
      ++l;
      code = w >> (32 - l);
    } while ((s32)code > (s32)max_code(T, l));
    W32(S + 8) = l + 1;
    return symbol_of(T, code, l);
  }
  if (c == 32) {
    const u32 last = word & 1;
    const u32 w = take_word(S);
    const u32 index = last << 4 | w >> 28;
    const u32 sym = B8(T + index);
    W32(S + 8) = B8(T + 32 + index);
    if (sym != 255) return sym;
    /* Puts the old word's last bit in front of the new word, so a code of l bits uses l - 1 new
       ones and the next position is l. */
    const u32 x = last << 31 | w >> 1;
    u32 l = 5, code;
    do {
      ++l;
      code = x >> (32 - l);
    } while ((s32)code > (s32)max_code(T, l));
    W32(S + 8) = l;
    return symbol_of(T, code, l);
  }
  /* The rotation fills the missing low bits from the start of the same word, not from the next
     one. A hit therefore counts only if its code ends inside the word, which is c + len <= 33. */
  const u32 index = rotlw(word, c + 4) & 31;
  const u32 sym = B8(T + index);
  const u32 len = B8(T + 32 + index);
  if (sym != 255) {
    W32(S + 8) = c + len;
    if (c + len <= 33) return sym;
  }
  /* The search can start at r + 1 bits, as a code of at most r would have been hit above. At
     position 30, r is 3: three old bits and one new one are tried first. */
  const u32 r = 33 - c;
  u32 code = word & ((1u << r) - 1);
  const u32 w = take_word(S);
  code = 2 * code + (w >> 31);
  u32 l = r + 1, p = 2;
  while ((s32)code > (s32)max_code(T, l)) {
    code = 2 * code + ((w >> (32 - p)) & 1);
    ++l;
    ++p;
  }
  W32(S + 8) = p;
  return symbol_of(T, code, l);
}

HELPER u32 zmv_receive(u32 S, u32 s) {
  const u32 c = W32(S + 8);
  const u32 word = W32(S + 4);
  const u32 r = 33 - c;
  if (s <= r) {
    W32(S + 8) = c + s;
    return srw(slw(word, c - 1), 32 - s);
  }
  /* At position 33 this shifts by 32, which slw turns into 0, where a plain C shift would be
     undefined; the value then comes wholly from the new word. */
  const u32 hi = slw(word, c - 1);
  const u32 w = take_word(S);
  W32(S + 8) = s - r + 1;
  return srw(hi + srw(w, r), 32 - s);
}

static inline __attribute__((always_inline)) u32 extend(u32 test, u32 v, u32 s) {
  /* A value whose top bit of s is 0 stands for v - 2^s + 1. For s = 3, v = 3 has 30 leading zeros,
     more than 29, and gives -4; v = 4 has 29 and stays 4. */
  return cntlzw(test) > 32 - s ? v + slw(0xFFFFFFFFu, s) + 1 : v;
}

static inline __attribute__((always_inline)) void clear_line(u32 a) {
  for (u32 i = 0; i < 32; i += 4) W32(a + i) = 0;
}

static inline __attribute__((always_inline)) void decode_block(u32 S, u32 block, u32 dc_table, u32 ac_table,
                                                               u32 predictor) {
  /* The 128 bytes cleared start at the 32-byte boundary at or below block. The first line must be
     cleared before the DC value is stored, or the clearing would wipe it. */
  const u32 line = block & ~31u;
  clear_line(line);
  const u32 s = zmv_decode(S, W32(dc_table));
  clear_line(line + 32);
  clear_line(line + 64);
  u32 diff = 0;
  if (s != 0) {
    const u32 v = zmv_receive(S, s);
    diff = extend((u32)(s32)(s16)v, v, s);
  }
  clear_line(line + 96);
  H16(S + predictor) = (u16)((s32)S16(S + predictor) + diff);
  H16(block) = H16(S + predictor);
  u32 k = 1;
  while (k < 64) {
    const u32 rs = zmv_decode(S, W32(ac_table));
    const u32 run = rs >> 4, size = rs & 15;
    if (size != 0) {
      k += run;
      const u32 v = zmv_receive(S, size);
      H16(block + 2 * B8(ZMVJpegNaturalOrder + k)) = (u16)extend(v, v, size);
      ++k;
    } else if (run == 15) {
      /* Run 15 with size 0 passes 16 zeros without storing: from k = 49 it reaches 65 and ends the
         block with no end code read. Any other run with size 0 ends the block at once. */
      k += 16;
    } else {
      break;
    }
  }
}

GUEST(__ZMVHuffDecodeDCTCompY) void __ZMVHuffDecodeDCTCompY(u32 S, u32 block) {
  decode_block(S, block, Ydchuff, Yachuff, 2110);
}

GUEST(__ZMVHuffDecodeDCTCompU) void __ZMVHuffDecodeDCTCompU(u32 S, u32 block) {
  decode_block(S, block, Udchuff, Uachuff, 2154);
}

GUEST(__ZMVHuffDecodeDCTCompV) void __ZMVHuffDecodeDCTCompV(u32 S, u32 block) {
  decode_block(S, block, Vdchuff, Vachuff, 2198);
}
