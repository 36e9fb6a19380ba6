/* The save manager's block-map reconciliation, segment read and header write
   as guest code. */
#include "sub85_guest.h"

/* Queues a copy of physical block c to s for logical block b; 0 when both
   commands were taken. */
INLINE s32 queue_copy(u32 desc, u32 rec15, u32 rec16, s32 c, s32 s, s32 b, s32 g) {
  /* Physical block 0 is refused as a source. Command 15 names the block to copy from and command
     16 the target; only the second carries the logical number and generation. */
  if (c == 0) return -1;
  S32(rec15) = 15;
  W32(rec15 + 4) = desc;
  S32(rec15 + 12) = c;
  W32(rec15 + 28) = BLOCK_OFFSET(desc, c);
  if (fn_803AC168(rec15) < 0) return -1;
  S32(rec16) = 16;
  W32(rec16 + 4) = desc;
  S32(rec16 + 12) = s;
  S32(rec16 + 16) = b;
  S32(rec16 + 20) = g;
  W32(rec16 + 28) = BLOCK_OFFSET(desc, s);
  return fn_803AC168(rec16) < 0 ? -1 : 0;
}

/* Works in three passes. The first chooses a physical block for each logical block on scratch
   tables, the second marks other holders in segments of kinds 1 and 2 as stale, and the third sees
   to a second copy for segments of kind 0. The later passes rely on choice and edit the
   descriptor's own map. */
GUEST(fn_803AD16C) s32 fn_803AD16C(u32 desc) {
  GUEST_FRAME(1680, 1280);
  /* Five tables of 256 bytes, 64 words each, filled for block numbers up to and including N, so N
     must not exceed 63. */
  const u32 complete = LOCAL(-1280), sweep = LOCAL(-1024), choice = LOCAL(-768), wgen = LOCAL(-512),
            wmap = LOCAL(-256);
  s32 n_last = S32(desc + D_N);
  s32 status = 0;
  s32 i, j, k;
  for (k = 0; k <= n_last; ++k) {
    S32(choice + 4 * k) = -1;
    S32(wmap + 4 * k) = S32(desc + D_MAP(k));
    S32(wgen + 4 * k) = S32(desc + D_GEN(k));
  }
  if (fn_803AC7DC(desc) != n_last) return -257;
  for (i = 0; i < 9; ++i) {
    s32 n = segment_blocks(desc, i, S32(desc + D_SIZE(i)));
    s32 f, sweeps;
    if (n < 1) continue;
    f = first_block(desc, i);
    for (j = 0; j < n; ++j) {
      S32(sweep + 4 * j) = -1;
      S32(complete + 4 * j) = -1;
    }
    /* Each sweep takes one generation and strikes the blocks it picked from wmap, until none of
       the segment is left. Equal copies are taken in turn: with n = 2 and blocks 1, 2 and 8, 9 of
       one generation, the first sweep gets 8 and 9, since a higher block overwrites a lower one,
       and the second gets 1 and 2. */
    for (sweeps = 0; sweeps <= n_last; ++sweeps) {
      s32 pick = -1, whole = 1;
      for (k = 0; k <= n_last; ++k) {
        s32 l = S32(wmap + 4 * k), g = S32(wgen + 4 * k);
        if (l < f || l >= f + n) continue;
        if (pick == -1)
          pick = g;
        else if (generation_order(pick, g) > 0)
          pick = g;
      }
      if (pick < 0) break;
      for (k = 0; k <= n_last; ++k) {
        s32 l = S32(wmap + 4 * k);
        if (l >= f && l < f + n && S32(wgen + 4 * k) == pick) S32(sweep + 4 * (l - f)) = k;
      }
      for (j = 0; j < n; ++j) {
        s32 p = S32(sweep + 4 * j);
        /* sweep is not reset between sweeps, so an entry may be left from an earlier generation;
           comparing wgen with pick catches that. */
        if (p < 0 || S32(wgen + 4 * p) != pick) {
          whole = 0;
          break;
        }
      }
      /* A later whole sweep replaces an earlier one. Because complete is filled in one go, its
         first entry alone tells afterwards whether a whole generation was found. */
      if (whole)
        for (j = 0; j < n; ++j) S32(complete + 4 * j) = S32(sweep + 4 * j);
      for (j = 0; j < n; ++j) {
        s32 p = S32(sweep + 4 * j);
        if (p >= 0) S32(wmap + 4 * p) = -32767;
      }
    }
    if (S32(complete) >= 0) {
      for (j = 0; j < n; ++j) S32(choice + 4 * (f + j)) = S32(complete + 4 * j);
    } else {
      for (j = 0; j < n; ++j) {
        s32 p = S32(sweep + 4 * j);
        /* -259, a logical block with no holder, outranks -260, where all blocks have a holder but
           no generation is whole. It also stands when a later segment would report -260. */
        if (p < 0) {
          status = -259;
        } else {
          S32(choice + 4 * (f + j)) = p;
          if (status != -259) status = -260;
        }
      }
    }
  }
  for (i = 0; i < 9; ++i) {
    s32 kind = S32(desc + D_KIND(i));
    s32 f, n, b, s;
    if (S32(desc + D_SIZE(i)) <= 0 || (kind != 1 && kind != 2)) continue;
    f = first_block(desc, i);
    n = segment_blocks(desc, i, S32(desc + D_SIZE(i)));
    for (b = f; b < f + n; ++b) {
      s32 c = S32(choice + 4 * b);
      if (c < 0) continue;
      /* Negating the entry marks a stale copy yet keeps the number it held. If block 3 is chosen
         for logical block 2 and block 7 also holds 2, the entry of block 7 becomes -2. */
      for (s = 1; s <= n_last; ++s)
        if (s != c && S32(desc + D_MAP(s)) == b) S32(desc + D_MAP(s)) = -b;
    }
  }
  for (i = 0; i < 9; ++i) {
    s32 f, n, b, s;
    if (S32(desc + D_SIZE(i)) <= 0 || S32(desc + D_KIND(i)) != 0) continue;
    f = first_block(desc, i);
    n = segment_blocks(desc, i, S32(desc + D_SIZE(i)));
    for (b = f; b < f + n; ++b) {
      s32 c = S32(choice + 4 * b);
      s32 g, second = -1, failed = 0;
      if (c < 0) continue;
      g = S32(desc + D_GEN(c));
      for (s = 1; s <= n_last; ++s) {
        u32 rec = LOCAL(228);
        if (s == c || S32(desc + D_MAP(s)) != b) continue;
        /* The first other holder is kept as the second copy. Further ones are blanked by a write
           with logical number 0xFFFF and no data; they leave the map even if that command is
           refused, which sets -267 only while the status is still 0. */
        if (second == -1) {
          second = s;
          continue;
        }
        S32(rec) = 1;
        W32(rec + 4) = desc;
        S32(rec + 8) = i;
        S32(rec + 12) = s;
        S32(rec + 16) = 0xFFFF;
        S32(rec + 20) = 0;
        S32(rec + 24) = 0;
        W32(rec + 28) = BLOCK_OFFSET(desc, s);
        S32(rec + 32) = 0;
        if (fn_803AC168(rec) < 0 && status == 0) status = -267;
        S32(desc + D_MAP(s)) = -32767;
        S32(desc + D_GEN(s)) = 0;
      }
      if (second == -1) {
        for (s = n_last; s >= 1; --s)
          if (S32(desc + D_MAP(s)) < 0) break;
        if (s < 1) continue;
        failed = queue_copy(desc, LOCAL(188), LOCAL(148), c, s, b, g);
      } else if (S32(desc + D_GEN(second)) != g) {
        failed = queue_copy(desc, LOCAL(108), LOCAL(68), c, second, b, g);
      }
      /* A failed copy replaces 0 or -267, but not the -259 or -260 of the first pass. */
      if (failed && (status == 0 || status == -267)) status = -258;
    }
  }
  return status;
}

GUEST(fn_803ADF90) s32 fn_803ADF90(u32 desc, s32 i, u32 dst, s32 queue, u32 cb) {
  GUEST_FRAME(592, 264);
  const u32 table = LOCAL(-264);
  s32 b, z, n, n_last, j, g = -1, err = 0, k, rem, r;
  u32 d;
  /* Only the direct path needs the card at once; a read can be queued while a card call is
     running. */
  if (!queue && card_call_in_flight()) return -264;
  b = first_block(desc, i);
  z = S32(desc + D_SIZE(i));
  n = segment_blocks(desc, i, z);
  n_last = fn_803AC7DC(desc);
  for (k = 0; k < n; ++k) S32(table + 4 * k) = -1;
  for (j = 1; j <= n_last; ++j) {
    s32 rel = S32(desc + D_MAP(j)) - b, x;
    if (rel < 0 || rel >= n) continue;
    x = S32(desc + D_GEN(j));
    if (g < 0) {
      g = x;
    } else {
      if (x != g) err = -260;
      if (generation_order(g, x) > 0) g = x;
    }
    S32(table + 4 * rel) = j;
  }
  /* Physical block 0 counts only for segment 0. If it is the segment's single block, g is still -1
     here and there is no generation to compare it with. */
  if (i == 0 && S32(desc + D_MAP(0)) == 0) {
    S32(table) = 0;
    if (g >= 0 && S32(desc + D_GEN(0)) != g) err = -260;
  }
  for (k = 0; k < n; ++k)
    if (S32(table + 4 * k) < 0) {
      err = -259;
      break;
    }
  if (err != 0) return err;
  if (queue) {
    /* Marks where this batch begins, so that a refused command can take back the ones queued
       before it. */
    MARK = TAIL;
  } else {
    r = open_file(desc);
    if (r < 0) return r;
  }
  d = dst;
  rem = z;
  for (k = 0; k < n && rem > 0; ++k) {
    s32 len = (i == 0 && k == 0) ? room0(desc) : (s32)GB(desc) - 32;
    /* A block that exactly takes the rest counts as the last one. With 8192-byte blocks and a room
       of 112, 8272 bytes give 112 with full set, then 8160 with full clear. */
    s32 full = len < rem;
    s32 count = full ? len : rem;
    j = S32(table + 4 * k);
    if (queue) {
      u32 rec = full ? LOCAL(148) : LOCAL(68);
      S32(rec) = 2;
      W32(rec + 4) = desc;
      S32(rec + 16) = j;
      S32(rec + 20) = 0;
      W32(rec + 24) = d;
      W32(rec + 28) = BLOCK_OFFSET(desc, j);
      S32(rec + 32) = count;
      r = fn_803AC168(rec);
      if (r < 0) {
        roll_back_batch();
        return r;
      }
    } else {
      u32 buf = W32(desc + D_BUF);
      BUSY(r, CARDRead(desc + D_FILE, buf, GB(desc), BLOCK_OFFSET(desc, j)));
      /* A failed read does not end the loop: the remaining blocks are still read and the file is
         closed before the error is returned. */
      if (r < 0) {
        err = -259;
      } else {
        u32 skip = j == 0 ? BLOCK0_SKIP(desc) : 0;
        if (TUL_Decrypt(buf + skip, GB(desc) - skip) < 0)
          err = -259;
        else if (count != 0 && d != 0)
          MEMCPY(d, buf + skip + 32, count);
      }
    }
    if (full) {
      d += len;
      rem -= len;
    } else {
      rem = 0;
    }
  }
  if (queue) {
    /* Activated only once the whole batch is in the ring, so a refused batch does not become the
       active operation. */
    activate(1, desc, cb, i);
    return 0;
  }
  if (close_file(desc) < 0) return -267;
  return err;
}

GUEST(fn_803B0E9C) s32 fn_803B0E9C(u32 desc, u32 banner, u32 icons, s32 new_file, s32 queue) {
  GUEST_FRAME(360, 48);
  const u32 table = LOCAL(-48);
  u32 h, k;
  s32 r;
  h = tul_803AC340(desc + D_ICON);
  W32(desc + D_H) = h;
  if (!new_file) {
    if (queue) {
      for (k = 0; k < HEADER_BLOCKS(desc); ++k) {
        u32 rec = LOCAL(52);
        S32(rec) = 10;
        W32(rec + 4) = desc;
        W32(rec + 8) = k;
        W32(rec + 12) = banner;
        W32(rec + 16) = icons;
        r = fn_803AC168(rec);
        if (r < 0) return r;
      }
      S32(LOCAL(224)) = 6;
      W32(LOCAL(224) + 4) = desc;
      r = fn_803AC168(LOCAL(224));
      if (r < 0) return r;
    } else {
      r = fn_803ACD58(desc, banner, icons);
      if (r < 0) return r;
      if (r == 0) return 1;
    }
  }
  if (queue) {
    for (k = 0; k < HEADER_BLOCKS(desc); ++k) {
      if (k + 1 == HEADER_BLOCKS(desc)) {
        if (new_file) {
          u32 rec = LOCAL(188);
          S32(rec) = 4;
          W32(rec + 4) = desc;
          W32(rec + 8) = 0;
          W32(rec + 16) = 0;
          W32(rec + 20) = 0;
          W32(rec + 24) = W32(desc + D_BUF);
          W32(rec + 28) = 0;
          W32(rec + 32) = GB(desc);
          r = fn_803AC168(rec);
        } else {
          u32 rec = LOCAL(148);
          S32(rec) = 2;
          W32(rec + 4) = desc;
          S32(rec + 16) = -1;
          S32(rec + 20) = 0;
          W32(rec + 24) = 0;
          W32(rec + 28) = GB(desc) * k;
          S32(rec + 32) = S32(desc + D_SIZE(0)) >= 1 ? 1 : 0;
          r = fn_803AC168(rec);
        }
        if (r < 0) return r;
      }
      {
        u32 rec = LOCAL(104);
        S32(rec) = 9;
        W32(rec + 4) = desc;
        W32(rec + 8) = k;
        W32(rec + 12) = banner;
        W32(rec + 16) = icons;
        r = fn_803AC168(rec);
        if (r < 0) return r;
      }
    }
    return 0;
  }
  {
    u32 buf = W32(desc + D_BUF);
    u32 b = GB(desc);
    u32 p, src = icons, t = 0;
    s32 rem;
    k = 0;
    /* When the header and its 48 digest bytes leave part of the first block over, that part is
       read back from an existing file or cleared for a new one. With h = 8000 and b = 8192 this
       concerns bytes 8048 to 8191. */
    if (h + 48 < b) {
      if (new_file) {
        MEMSET(buf, 0, b);
      } else {
        BUSY(r, CARDRead(desc + D_FILE, buf, b, 0));
        if (r < 0) return r;
      }
    }
    MEMCPY(buf, desc + D_COMMENT, 64);
    if (B8(desc + D_ICON) == 2) {
      MEMCPY(buf + 64, banner, 6144);
      p = 6208;
    } else if (B8(desc + D_ICON) == 1) {
      MEMCPY(buf + 64, banner, 3584);
      p = 3648;
    } else {
      p = 64;
    }
    MEMSET(table, 0, 48);
    rem = h - p;
    while (rem >= 0) {
      if (p + rem <= b) {
        MEMCPY(buf + p, src, rem);
        p += rem;
        /* The last block's digest covers only the p bytes before the table, a full block's all b
           bytes. The digests are stored together behind the end of the header; 48 bytes hold three
           of 16, so the header may span at most three blocks. */
        TUL_Checksum(buf, p, table + t);
        MEMCPY(buf + p, table, 48);
        rem = -1;
        BUSY(r, CARDWrite(desc + D_FILE, buf, b, b * k));
        if (r < 0) return r;
        t += 16;
        ++k;
      } else {
        u32 n = b - p;
        MEMCPY(buf + p, src, n);
        TUL_Checksum(buf, b, table + t);
        src += n;
        rem -= n;
        BUSY(r, CARDWrite(desc + D_FILE, buf, b, b * k));
        if (r < 0) return r;
        p = 0;
        t += 16;
        ++k;
        if (rem + 48 < (s32)h) {
          if (new_file) {
            MEMSET(buf, 0, b);
          } else {
            BUSY(r, CARDRead(desc + D_FILE, buf, b, b * k));
            if (r < 0) return r;
          }
        }
      }
    }
  }
  return 0;
}
