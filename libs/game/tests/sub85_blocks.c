/* The save file's block arithmetic and its synchronous block input and
   output as guest code: segment entries, block counts, offsets, the file's
   size, one block written, compared or the header compared, and every data
   block of a new file. */
#include "sub85_guest.h"

/* Lays out and checks the save file's blocks directly in guest memory, through the descriptor's
   segment sizes, kinds and work buffer. A block is a 32-byte header, holding logical number,
   generation and three segment entries, followed by payload; physical block 0 has the file header
   in front of it. fn_803B1338 builds a new file by sending block after block either through
   command records or through fn_803ACFC0, which uses fn_803AC3F8 to pack the entries. The reading
   and writing functions share the one work buffer, so each of them overwrites what the previous
   one left there. */
GUEST(fn_803AC3F8) void fn_803AC3F8(u32 desc, u32 dst, s32 cur) {
  s32 start, i;
  /* The window of three segments is centred on cur if the next segment has a size, and ends at cur
     otherwise. For cur = 3 that is segments 2 to 4 or 1 to 3. */
  if (cur + 1 < 9 && S32(desc + D_SIZE(cur + 1)) != 0)
    start = cur - 1;
  else
    start = cur - 2;
  /* For cur = 0 both choices are negative, and the window becomes segments 0 to 2. */
  if (start < 0) start = 0;
  for (i = 0; i < 3 && i < 9; ++i) {
    s32 idx = start + i;
    s32 kind = S32(desc + D_KIND(idx));
    s32 size = S32(desc + D_SIZE(idx));
    u32 e = dst + 4 * i;
    B8(e) = idx;
    /* Two bits of kind sit above a 22-bit size: kind 2 with size 0x100 becomes 0x80, 0x01, 0x00.
       Size bits above the 22nd are lost. */
    B8(e + 1) = ((kind << 6) & 0xFF) | ((size >> 16) & 0x3F);
    B8(e + 2) = size >> 8;
    B8(e + 3) = size;
  }
}

GUEST(tul_803AC558) void tul_803AC558(u32 desc, u32 entries) {
  s32 n;
  for (n = 0; n < 3; ++n) {
    u32 e = entries + 4 * n;
    u32 b0 = B8(e), b1 = B8(e + 1), b2 = B8(e + 2), b3 = B8(e + 3);
    u32 size = ((b1 & 0x3F) << 16) | (b2 << 8) | b3;
    if (size == 0) continue;
    /* Only a segment without a size is filled in, so the first entry found for a segment wins and
       later blocks cannot change it. */
    if (S32(desc + D_SIZE(b0)) == 0) {
      S32(desc + D_KIND(b0)) = b1 >> 6;
      S32(desc + D_SIZE(b0)) = size;
    }
  }
}

/* Returns the logical number of segment n's first block, by adding up the blocks of the segments
   before it. Segment 0 counts as one block even when empty, so segment 1 starts at 1 or later. It
   returns 0 for n = 0 and for n of 9 or more. */
GUEST(fn_803AC6B8) s32 fn_803AC6B8(u32 desc, s32 n) {
  s32 total, i;
  if (n == 0 || n >= 9) return 0;
  /* Segment 0's count inline, as the later ones. */
  total = S32(desc + D_SIZE(0)) <= 0 ? 1 : segment_blocks(desc, 0, S32(desc + D_SIZE(0)));
  for (i = 1; i < n; ++i) {
    s32 z = S32(desc + D_SIZE(i));
    u32 b = GB(desc);
    /* Rounds up to whole payloads of b - 32 bytes. With b = 512, 480 bytes give 959 / 480 = 1
       block and 481 give 960 / 480 = 2. The test for b of 32 avoids a division by zero. */
    if (z > 0 && b != 32) total += udiv(b + z - 33, b - 32);
  }
  return total;
}

/* Counts the physical blocks needed after physical block 0. With b = 512, a skip of 148 and 1000
   bytes in segment 0, block 0 takes 332 and the other 668 need 2 blocks. */
GUEST(fn_803AC7DC) s32 fn_803AC7DC(u32 desc) {
  u32 b = GB(desc);
  s32 count = 0, spare = 0, i;
  s32 z0 = S32(desc + D_SIZE(0));
  if (z0 > 0) {
    s32 room = (b - 32) - BLOCK0_SKIP(desc);
    s32 d = z0 - room;
    if (d > 0) count = udiv(d + b - 33, b - 32);
  }
  for (i = 1; i < 9; ++i) {
    s32 z = S32(desc + D_SIZE(i));
    s32 kind = S32(desc + D_KIND(i));
    s32 n;
    if (z <= 0) continue;
    n = udiv(z + b - 33, b - 32);
    if (kind == 0) {
      count += 2 * n;
    } else if (kind == 1) {
      count += n;
      /* The spare blocks are shared between segments, so the largest need counts and not the sum:
         as many as the segment's blocks for kind 1, one for kind 2. Kind 0 needs none because it
         is stored twice. */
      if (spare < n) spare = n;
    } else if (kind == 2) {
      count += n;
      if (spare < 1) spare = 1;
    } else if (kind == 3) {
      count += n;
    }
  }
  return count + spare;
}

/* Returns 0 if the stored block matches, 1 if it is damaged or differs, and a negative code if the
   read fails. With n = 0 it reports a match without touching the card. */
GUEST(fn_803ACC0C) s32 fn_803ACC0C(u32 desc, s32 j, s32 logical, s32 gen, u32 expected, s32 n) {
  s32 r;
  u32 skip, p;
  if (n == 0) return 0;
  BUSY(r, CARDRead(desc + D_FILE, W32(desc + D_BUF), GB(desc), BLOCK_OFFSET(desc, j)));
  if (r < 0) return r;
  skip = j == 0 ? BLOCK0_SKIP(desc) : 0;
  if (TUL_Decrypt(W32(desc + D_BUF) + skip, GB(desc) - skip) < 0) return 1;
  p = W32(desc + D_BUF) + skip;
  /* The stored number has 16 bits and the stored generation 8, so a value outside those ranges can
     never match. */
  if ((s32)((B8(p + 16) << 8) | B8(p + 17)) != logical) return 1;
  if ((s32)B8(p + 18) != gen) return 1;
  if (MEMCMP(expected, p + 32, n) != 0) return 1;
  return 0;
}

/* Compares the file header block by block: 64 bytes of comment, then the banner if there is one,
   then the icons. Returns 0 for equal, 1 for a difference or a negative read error. */
GUEST(fn_803ACD58) s32 fn_803ACD58(u32 desc, u32 banner_image, u32 icons) {
  u32 banner = B8(desc + D_ICON) == 2 ? 6144 : (B8(desc + D_ICON) == 1 ? 3584 : 0);
  u32 a = banner + 64;
  u32 k;
  for (k = 0; k < HEADER_BLOCKS(desc); ++k) {
    u32 b = GB(desc), h = GH(desc), buf = W32(desc + D_BUF);
    s32 r;
    BUSY(r, CARDRead(desc + D_FILE, buf, b, b * k));
    if (r < 0) return r;
    if (k == 0) {
      if (MEMCMP(buf, desc + D_COMMENT, 64) != 0) return 1;
      if (banner >= 1 && MEMCMP(buf + 64, banner_image, banner) != 0) return 1;
      /* These differences are unsigned, so comment and banner together must fit in the first block
         and in the header. */
      if (MEMCMP(buf + a, icons, h > b ? b - a : h - a) != 0) return 1;
    } else {
      u32 rest = h - b * k;
      /* Continues in the icon data where the previous block stopped. With b = 8192 and a 6144-byte
         banner, a is 6208, so block 0 covers 1984 icon bytes and block 1 starts at icons + 1984. */
      u32 from = b * k - a;
      if (MEMCMP(buf, icons + from, rest > b ? b : rest) != 0) return 1;
    }
  }
  return 0;
}

GUEST(fn_803ACFC0) s32 fn_803ACFC0(u32 desc, s32 j, s32 logical, s32 gen, u32 src, s32 len, s32 seg) {
  u32 b = GB(desc);
  u32 offset = BLOCK_OFFSET(desc, j);
  u32 skip, p;
  s32 tail, r;
  if (j != 0) {
    skip = 0;
  } else {
    if (logical != 0) return -257;
    skip = BLOCK0_SKIP(desc);
    /* Physical block 0 shares its card block with the file header. Without this read the write
       below would replace the header with whatever the work buffer held. */
    BUSY(r, CARDRead(desc + D_FILE, W32(desc + D_BUF), b, offset));
    if (r < 0) return r;
  }
  p = W32(desc + D_BUF) + skip;
  if (len > 0) MEMCPY(p + 32, src, len);
  /* len must not exceed b - skip - 32, since the remainder becomes the size of the fill. With b =
     512 and a skip of 148 the limit is 332. */
  tail = b - skip - len - 32;
  if (tail != 0) MEMSET(p + 32 + len, 0, tail);
  /* Clearing must come before the fields and entries are set, and all of them before TUL_Encrypt,
     which has to work on the finished block. */
  MEMSET(p, 0, 32);
  B8(p + 16) = logical >> 8;
  B8(p + 17) = logical;
  B8(p + 18) = gen;
  fn_803AC3F8(desc, p + 19, seg);
  TUL_Encrypt(p, b - skip);
  BUSY(r, CARDWrite(desc + D_FILE, W32(desc + D_BUF), b, offset));
  return r;
}

/* One block of a new file: its commands (frame records at rec2 and rec1) or
   its direct write with the block table kept. */
INLINE s32 new_block(u32 desc, s32 queue, u32 rec2, u32 rec1, s32 j, s32 logical, s32 seg, u32 src, s32 len) {
  s32 r;
  if (queue) {
    /* The write of physical block 0 is preceded by a read command without destination, which
       brings the file header into the work buffer. The block table is not touched on this route. */
    if (j == 0) {
      if (logical != 0) return -257;
      S32(rec2) = 2;
      W32(rec2 + 4) = desc;
      S32(rec2 + 16) = 0;
      S32(rec2 + 20) = 0;
      W32(rec2 + 24) = 0;
      W32(rec2 + 28) = BLOCK_OFFSET(desc, 0);
      S32(rec2 + 32) = 0;
      fn_803AC168(rec2);
    }
    S32(rec1) = 1;
    W32(rec1 + 4) = desc;
    S32(rec1 + 8) = seg;
    S32(rec1 + 12) = j;
    S32(rec1 + 16) = logical;
    S32(rec1 + 20) = 0;
    W32(rec1 + 24) = src;
    W32(rec1 + 28) = BLOCK_OFFSET(desc, j);
    S32(rec1 + 32) = len;
    return fn_803AC168(rec1);
  }
  r = fn_803ACFC0(desc, j, logical, 0, src, len, seg);
  if (r >= 0) {
    S32(desc + D_MAP(j)) = logical;
    S32(desc + D_GEN(j)) = 0;
  } else {
    S32(desc + D_MAP(j)) = -32767;
    S32(desc + D_GEN(j)) = 0;
  }
  return r;
}

/* Physical order is segment 0, one copy of segments 1 to 8, the spare blocks, then the second
   copies of kind 0. Take one block for segment 0, three for a kind 1 segment and two for a kind 0
   segment: the first copies fill physical 1 to 5, the spares 6 to 8, and the second copies 9 and
   10. */
GUEST(fn_803B1338) s32 fn_803B1338(u32 desc, s32 queue) {
  GUEST_FRAME(1040, 0);
  s32 spare = 0, logical = 1, physical = 1;
  s32 first, i, k, n, r;
  s32 z0 = S32(desc + D_SIZE(0));
  n = segment_blocks(desc, 0, z0);
  first = z0 >= 1 ? n : 1;
  if (n != 0) {
    u32 buf = W32(desc + D_SEGBUF(0));
    u32 used = 0;
    s32 len = buf ? room0(desc) : 0;
    if (queue) {
      r = new_block(desc, 1, buf ? LOCAL(784) : LOCAL(864), buf ? LOCAL(744) : LOCAL(824), 0, 0, 0,
                    buf ? buf : 0, len);
      if (r < 0) return r;
    } else {
      r = fn_803ACFC0(desc, 0, 0, 0, buf ? buf : 0, len, 0);
      if (r < 0 && r != -261) {
        S32(desc + D_MAP(0)) = -32767;
        S32(desc + D_GEN(0)) = 0;
        return r;
      }
    }
    if (buf) used += len;
    for (k = 1; k < n; ++k) {
      len = buf ? (s32)GB(desc) - 32 : 0;
      r = new_block(desc, queue, buf ? LOCAL(624) : LOCAL(704), buf ? LOCAL(584) : LOCAL(664), physical, logical, 0,
                    buf ? buf + used : 0, len);
      if (buf) used += len;
      if (r < 0) return r;
      ++logical;
      ++physical;
    }
  }
  for (i = 1; i < 9; ++i) {
    u32 buf = W32(desc + D_SEGBUF(i));
    u32 used = 0;
    s32 kind;
    n = segment_blocks(desc, i, S32(desc + D_SIZE(i)));
    if (n < 1) continue;
    for (k = 0; k < n; ++k) {
      /* Every block takes a full payload, the segment's last one too. With b = 512 a 500-byte
         segment uses 960 bytes of its buffer, so the buffer must reach that far. Without a buffer
         the payload is zeros. */
      s32 len = buf ? (s32)GB(desc) - 32 : 0;
      r = new_block(desc, queue, buf ? LOCAL(464) : LOCAL(544), buf ? LOCAL(424) : LOCAL(504), physical, logical, i,
                    buf ? buf + used : 0, len);
      if (buf) used += len;
      if (r < 0) return r;
      ++logical;
      ++physical;
    }
    kind = S32(desc + D_KIND(i));
    if (kind == 2) {
      if (spare < 1) spare = 1;
    } else if (kind == 1) {
      if (spare < n) spare = n;
    }
  }
  for (k = 0; k < spare; ++k) {
    if (queue) {
      u32 rec = LOCAL(344);
      S32(rec) = 1;
      W32(rec + 4) = desc;
      S32(rec + 8) = 9;
      S32(rec + 12) = physical;
      /* 0xFFFF marks a block that holds no logical block; in the block table such a block appears
         as -32767. */
      S32(rec + 16) = 0xFFFF;
      S32(rec + 20) = 0;
      W32(rec + 24) = 0;
      W32(rec + 28) = BLOCK_OFFSET(desc, physical);
      S32(rec + 32) = 0;
      r = fn_803AC168(rec);
    } else {
      r = fn_803ACFC0(desc, physical, 65535, 0, 0, 0, 9);
      S32(desc + D_MAP(physical)) = -32767;
      S32(desc + D_GEN(physical)) = 0;
    }
    if (r < 0) return r;
    ++physical;
  }
  /* The second copies repeat the logical numbers of the first ones, so counting restarts at
     segment 1's first block. Segments of the other kinds are stepped over below to keep the
     numbers aligned. */
  logical = first;
  for (i = 1; i < 9; ++i) {
    u32 buf = W32(desc + D_SEGBUF(i));
    u32 used = 0;
    s32 kind;
    n = segment_blocks(desc, i, S32(desc + D_SIZE(i)));
    if (n < 1) continue;
    kind = S32(desc + D_KIND(i));
    if (kind == 0) {
      for (k = 0; k < n; ++k) {
        s32 len = buf ? (s32)GB(desc) - 32 : 0;
        r = new_block(desc, queue, buf ? LOCAL(224) : LOCAL(304), buf ? LOCAL(184) : LOCAL(264), physical, logical, i,
                      buf ? buf + used : 0, len);
        if (buf) used += len;
        if (r < 0) return r;
        ++logical;
        ++physical;
      }
    } else if (kind >= 1 && kind <= 3) {
      logical += n;
    }
  }
  return 0;
}
