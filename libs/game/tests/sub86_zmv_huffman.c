/* The movie decoder's Huffman tables: the DHT reader and the size, code and
   decoder-table builders of one slot (record T = w + 136 + 236 x slot). */
#include "sub86_zmv_guest.h"

/* Turns the tables of a DHT segment into one record per slot. The reader walks the segment and
   runs three builders whose order matters: the sizes come from the counts, the codes from the
   sizes, and the limits and offsets from the codes and counts. The size and code lists are claimed
   from the cursor at w + 2308. */
#define SLOT(w, n) ((w) + 136 + 236 * (n))

GUEST(__ZMVReadHuffmanTableSpecification) u32 __ZMVReadHuffmanTableSpecification(u32 w) {
  const u32 hi = B8(W32(w));
  const u32 lo = B8(W32(w) + 1);
  W32(w) = W32(w) + 2;
  u32 remaining = (hi * 256 + lo - 2) & 0xFFFF;
  do {
    const u32 p = W32(w);
    W32(w) = W32(w) + 1;
    const u32 b = B8(p);
    /* The slot is twice the table id plus the class: 0x10 gives 1, 0x01 gives 2 and 0x11 gives 3. */
    const u32 slot = ((b << 1) & 0x1E) + (b >> 4);
    const u32 counts = W32(w);
    u32 sum = 0;
    for (u32 i = 0; i < 16; ++i) {
      const u32 q = W32(w);
      W32(w) = W32(w) + 1;
      sum = (sum + B8(q)) & 0xFFFF;
    }
    const u32 T = SLOT(w, slot);
    /* Counts and symbols are not copied. The record points into the frame, which must stay in
       place while the table is in use. */
    W32(T + 216) = counts;
    W32(T + 64) = W32(w);
    H16(T + 232) = (u16)sum;
    W32(w) = W32(w) + sum;
    u32 status = __ZMVHuffGenerateSizeTable(w, slot, counts) & 0xFF;
    if (status) return status;
    status = __ZMVHuffGenerateCodeTable(w, slot) & 0xFF;
    if (status) return status;
    __ZMVHuffGenerateDecoderTables(w, slot);
    B8(w + 120) = (u8)(B8(w + 120) | slw(1, slot));
    remaining = (remaining - (sum + 17)) & 0xFFFF;
  } while (remaining != 0);
  return 0;
}

GUEST(__ZMVHuffGenerateSizeTable) u32 __ZMVHuffGenerateSizeTable(u32 w, u32 slot, u32 counts) {
  const u32 T = SLOT(w, slot & 0xFF);
  u32 sum = 0;
  for (u32 i = 0; i < 16; ++i) sum += B8(counts + i);
  W32(T + 220) = W32(w + 2308);
  /* One byte more than the symbols, for the 0 that ends the list and stops the code builder. */
  W32(w + 2308) = W32(w + 2308) + sum + 1;
  u32 k = 0;
  for (u32 l = 1; l <= 16; ++l)
    for (u32 n = 0; n < B8(counts + l - 1); ++n) B8(W32(T + 220) + k++) = (u8)l;
  B8(W32(T + 220) + k) = 0;
  W32(T + 228) = k;
  return 0;
}

GUEST(__ZMVHuffGenerateCodeTable) u32 __ZMVHuffGenerateCodeTable(u32 w, u32 slot) {
  const u32 T = SLOT(w, slot & 0xFF);
  const u32 sizes = W32(T + 220);
  u32 si = B8(sizes), k = 0;
  while (B8(sizes + k) != 0) {
    while (B8(sizes + k) == si) ++k;
    ++si;
  }
  W32(T + 224) = W32(w + 2308);
  W32(w + 2308) = W32(w + 2308) + 4 * k;
  const u32 codes = W32(T + 224);
  u32 code = 0;
  k = 0;
  si = B8(sizes);
  for (;;) {
    if (B8(sizes + k) == 0) return 0;
    while (B8(sizes + k) == si) {
      W32(codes + 4 * k) = code;
      ++code;
      ++k;
    }
    /* Each step to a longer length doubles the code, even across unused lengths: after code 6 of
       length 3 comes 7 << 1 = 14. */
    code <<= 1;
    ++si;
  }
}

GUEST(__ZMVHuffGenerateDecoderTables) u32 __ZMVHuffGenerateDecoderTables(u32 w, u32 slot) {
  const u32 T = SLOT(w, slot & 0xFF);
  u32 p = 0;
  for (u32 i = 0; i < 16; ++i) {
    if (B8(W32(T + 216) + i) == 0) {
      W32(T + 72 + 4 * i) = 0xFFFFFFFFu;
      W32(T + 144 + 4 * i) = 0xFFFFFFFFu;
    } else {
      /* Code plus offset is the symbol index. With first code 2 at index 1 the offset is -1, so
         code 4 means symbol 3. */
      W32(T + 144 + 4 * i) = p - W32(W32(T + 224) + 4 * p);
      p += B8(W32(T + 216) + i);
      W32(T + 72 + 4 * i) = W32(W32(T + 224) + 4 * (p - 1));
    }
  }
  /* Entry 16 of the limits at T + 72, larger than any 16-bit code. */
  W32(T + 136) = 0xFFFFF;
  return 0;
}
