/* The three segment write operations as guest code: mirrored, spare-block and
   plain segments. */
#include "sub85_guest.h"

/* A compare (kind 5) or write (kind 1) command of one block. */
INLINE s32 queue_compare(u32 rec, u32 desc, s32 logical, s32 gen, u32 bytes, s32 count, s32 j) {
  S32(rec) = 5;
  W32(rec + 4) = desc;
  S32(rec + 16) = logical;
  S32(rec + 20) = gen;
  W32(rec + 24) = bytes;
  S32(rec + 32) = count;
  /* A compare names its physical block only through this offset; the words at 8 and 12 keep
     whatever the frame held. */
  W32(rec + 28) = BLOCK_OFFSET(desc, j);
  return fn_803AC168(rec);
}
INLINE s32 queue_write(u32 rec, u32 desc, s32 j, s32 logical, s32 gen, u32 bytes, s32 count, s32 seg) {
  S32(rec) = 1;
  W32(rec + 4) = desc;
  /* A write carries the physical block and, at 8, the segment besides the offset. */
  S32(rec + 12) = j;
  S32(rec + 16) = logical;
  S32(rec + 20) = gen;
  W32(rec + 24) = bytes;
  S32(rec + 32) = count;
  W32(rec + 28) = BLOCK_OFFSET(desc, j);
  S32(rec + 8) = seg;
  return fn_803AC168(rec);
}
INLINE s32 queue_marker(u32 rec, u32 desc) {
  S32(rec) = 6;
  W32(rec + 4) = desc;
  return fn_803AC168(rec);
}
/* Rolls the batch back and hands the failure on. */
INLINE s32 rolled_back(s32 r) {
  roll_back_batch();
  return r;
}
INLINE void record_block(u32 desc, s32 j, s32 logical, s32 gen) {
  /* Callers pass -32767 and 0 for a block that was freed or whose write failed. Being negative, it
     counts as reusable in later scans. */
  S32(desc + D_MAP(j)) = logical;
  S32(desc + D_GEN(j)) = gen;
}

/* The compare phase over one table of physical blocks (logical blocks f ..):
   queue mode queues a compare per block, direct mode compares each block
   until one differs. A block's payload is B - 32 bytes, `room` for logical
   block 0 when room is not negative; `sign` makes the full-block test
   signed. The result: 0 when every block matched (or was queued), DIFFERS,
   or a negative result (the batch rolled back, or the file closed). */
#define DIFFERS 1
INLINE s32 compare_blocks(u32 desc, s32 queue, u32 table, s32 f, s32 n, s32 z, u32 src, s32 newest, s32 room,
                          s32 sign, u32 rec_full, u32 rec_last) {
  s32 rem = z, k, r;
  u32 p = src;
  for (k = 0; k < n && rem > 0; ++k) {
    s32 len = room >= 0 && f + k == 0 ? room : (s32)GB(desc) - 32;
    /* The test is strict, so a remainder that exactly fills a block is the last one: 960 bytes
       give one full block and then 480 through rec_last. */
    s32 full = sign ? rem > len : (u32)rem > (u32)len;
    s32 count = full ? len : rem;
    s32 j = S32(table + 4 * k);
    if (queue) {
      /* The count is 0 only when `room` is 0. Logical block 0 then holds no payload and needs no
         command. */
      if (count != 0 && (r = queue_compare(full ? rec_full : rec_last, desc, f + k, newest, p, count, j)) < 0)
        return rolled_back(r);
    } else {
      r = fn_803ACC0C(desc, j, f + k, newest, p, count);
      /* The card error is returned and the result of this close is ignored. After DIFFERS the file
         stays open, because the caller goes on to write. */
      if (r < 0) {
        close_file(desc);
        return r;
      }
      if (r > 0) return DIFFERS;
    }
    if (full) {
      rem -= len;
      p += len;
    } else {
      rem = 0;
    }
  }
  return 0;
}
/* After a compare phase that matched: the marker queued, or the file closed
   and 1 returned. 0 means go on with the writes. */
INLINE s32 end_compares(u32 desc, s32 queue, u32 rec_marker) {
  s32 r;
  /* The 1 here is the writer's own result for unchanged data, which callers return at once. */
  if (!queue) return close_file(desc) < 0 ? -267 : 1;
  /* In queue mode the compares have not run yet, so the writes are queued behind the marker in any
     case. */
  if ((r = queue_marker(rec_marker, desc)) < 0) return rolled_back(r);
  return 0;
}

/* Keeps two copies of every logical block. It gathers the existing pairs, fills gaps from the free
   blocks, compares both copies if all are of the newest generation, and otherwise rewrites both
   with the next one. Returns 1 for unchanged data, 0 when both copies are written or queued, and
   -258 when only the first copy is complete. */
GUEST(fn_803AE7F8) s32 fn_803AE7F8(u32 desc, s32 i, u32 src, s32 queue, u32 cb) {
  GUEST_FRAME(1272, 768);
  /* Three tables of 256 bytes below the records, each with space for 64 block numbers. */
  const u32 copies[2] = {LOCAL(-768), LOCAL(-512)};
  const u32 free_list = LOCAL(-256);
  s32 f, z, n, n_last, j, k, c = 0, newest = -1, whole = 1, result = 0, pass, r, gen;
  if (!queue && card_call_in_flight()) return -264;
  f = first_block(desc, i);
  z = S32(desc + D_SIZE(i));
  n = segment_blocks(desc, i, z);
  n_last = fn_803AC7DC(desc);
  for (k = 0; k < n; ++k) {
    S32(copies[0] + 4 * k) = -1;
    S32(copies[1] + 4 * k) = -1;
  }
  for (j = 1; j <= n_last; ++j) {
    s32 v = S32(desc + D_MAP(j)), p;
    if (v < 0) {
      S32(free_list + 4 * c++) = j;
      continue;
    }
    p = v - f;
    if (p < 0 || p >= n) continue;
    if (generation_order(newest, S32(desc + D_GEN(j))) < 0) newest = S32(desc + D_GEN(j));
    /* The first block found becomes copy 0. Any later one goes to copy 1, so a third would replace
       the second. */
    if (S32(copies[0] + 4 * p) < 0)
      S32(copies[0] + 4 * p) = j;
    else
      S32(copies[1] + 4 * p) = j;
  }
  for (k = 0; k < n; ++k) {
    s32 a = S32(copies[0] + 4 * k), b = S32(copies[1] + 4 * k);
    if (a < 0 || S32(desc + D_GEN(a)) != newest || b < 0 || S32(desc + D_GEN(b)) != newest) {
      whole = 0;
      break;
    }
  }
  for (k = 0; k < n; ++k) {
    if (S32(copies[0] + 4 * k) < 0) {
      /* Returning without cleanup is fine here: neither the mark nor the file has been touched,
         and only local tables have changed. */
      if (c == 0) return -257;
      S32(copies[0] + 4 * k) = S32(free_list + 4 * --c);
    }
    if (S32(copies[1] + 4 * k) < 0) {
      /* A missing second copy does not stop the save. Its entry stays -1, the write loop skips it,
         and -258 is reported at the end. */
      if (c == 0)
        result = -258;
      else
        S32(copies[1] + 4 * k) = S32(free_list + 4 * --c);
    }
  }
  if (queue) {
    /* Set before the first append, since a rollback needs to know where the batch began. */
    MARK = TAIL;
  } else {
    r = open_file(desc);
    if (r < 0) return r;
  }
  if (whole) {
    for (pass = 0; pass < 2; ++pass) {
      r = compare_blocks(desc, queue, copies[pass], f, n, z, src, newest, -1, 0, LOCAL(292), LOCAL(252));
      /* One differing block is enough to rewrite both copies, so the rest is not compared. */
      if (r == DIFFERS) goto write;
      if (r < 0) return r;
    }
    if ((r = end_compares(desc, queue, LOCAL(356))) != 0) return r;
  }
write:
  /* Generations wrap within a byte: 255 is followed by 0. With no live block `newest` is still -1
     and the first generation is 0. */
  gen = (newest + 1) & 0xFF;
  /* All of copy 0 is written before copy 1 is touched. A failure in the first pass therefore
     leaves the second copy's blocks alone and gives -260, and one in the second pass leaves a
     complete new first copy and gives -258. */
  for (pass = 0; pass < 2; ++pass) {
    s32 rem = z;
    u32 p = src;
    for (k = 0; k < n && rem > 0; ++k) {
      u32 len = GB(desc) - 32;
      s32 full = (u32)rem > len;
      s32 count = full ? (s32)len : rem;
      j = S32(copies[pass] + 4 * k);
      if (j >= 0) {
        if (queue) {
          if ((r = queue_write(full ? LOCAL(172) : LOCAL(92), desc, j, f + k, gen, p, count, i)) < 0)
            return rolled_back(r);
        } else {
          r = fn_803ACFC0(desc, j, f + k, gen, p, count, i);
          if (r < 0) {
            record_block(desc, j, -32767, 0);
            close_file(desc);
            return pass == 0 ? -260 : -258;
          }
          record_block(desc, j, f + k, gen);
        }
      }
      if (full) {
        rem -= len;
        p += len;
      } else {
        rem = 0;
      }
    }
  }
  if (queue) {
    /* Reached only when every append succeeded, so a request never becomes active with part of its
       commands. The result may still be -258 while the request runs. */
    activate(2, desc, cb, i);
    return result;
  }
  if (close_file(desc) < 0) return result != 0 ? result : -267;
  return result;
}

/* Writes the new copy beside the current one and retires the old blocks last, so an interrupted
   save can leave the old copy live. Only when stale and spare blocks run out are the current
   copy's own blocks overwritten. */
GUEST(fn_803AF3F0) s32 fn_803AF3F0(u32 desc, s32 i, u32 src, s32 queue, u32 cb) {
  GUEST_FRAME(1352, 768);
  const u32 current = LOCAL(-768), target = LOCAL(-512), spare = LOCAL(-256);
  s32 f, z, n, n_last, j, k, t = 0, s = 0, newest = -1, whole = 1, r, gen, rem;
  u32 p;
  if (!queue && card_call_in_flight()) return -264;
  f = first_block(desc, i);
  z = S32(desc + D_SIZE(i));
  n = segment_blocks(desc, i, z);
  n_last = fn_803AC7DC(desc);
  if (queue) {
    /* Unlike in fn_803AE7F8, the mark is set or the file opened before blocks are chosen, so the
       -257 exit below has to close the file. */
    MARK = TAIL;
  } else {
    r = open_file(desc);
    if (r < 0) return r;
  }
  for (k = 0; k < n; ++k) {
    S32(current + 4 * k) = -1;
    S32(target + 4 * k) = -1;
  }
  for (j = 1; j <= n_last; ++j) {
    s32 v = S32(desc + D_MAP(j)), q;
    if (v >= 0) {
      q = v - f;
      if (q < 0 || q >= n) continue;
      if (generation_order(newest, S32(desc + D_GEN(j))) < 0) newest = S32(desc + D_GEN(j));
      S32(current + 4 * q) = j;
    } else {
      /* The distance of a stale block's logical number from f. With f = 1, -2 gives 1, inside a
         two-block segment, while a freed block's -32767 gives 32766 and lands among the spares. */
      q = -(v + f);
      if (q >= 0 && q < n)
        S32(target + 4 * t++) = j;
      else
        S32(spare + 4 * s++) = j;
    }
  }
  for (k = 0; k < n; ++k) {
    s32 a = S32(current + 4 * k);
    if (a < 0 || S32(desc + D_GEN(a)) != newest) {
      whole = 0;
      break;
    }
  }
  if (whole) {
    r = compare_blocks(desc, queue, current, f, n, z, src, newest, -1, 0, LOCAL(392), LOCAL(352));
    if (r < 0) return r;
    /* DIFFERS is neither negative nor 0, so it falls through to the writes with the file still
       open. */
    if (r == 0 && (r = end_compares(desc, queue, LOCAL(452))) != 0) return r;
  }
  if (t > n) {
    for (k = n; k < t; ++k) {
      j = S32(target + 4 * k);
      if (queue) {
        /* Logical number 0xFFFF with generation 0 and no bytes turns the surplus copy into a free
           block on the card. */
        if ((r = queue_write(LOCAL(272), desc, j, 0xFFFF, 0, 0, 0, i)) < 0) return rolled_back(r);
      } else {
        r = fn_803ACFC0(desc, j, 0xFFFF, 0, 0, 0, i);
        /* Recorded before the result is checked, so the block counts as free even when this write
           failed. */
        record_block(desc, j, -32767, 0);
        if (r < 0) {
          close_file(desc);
          return r;
        }
      }
    }
  } else if (t < n) {
    while (t < n && s > 0) S32(target + 4 * t++) = S32(spare + 4 * --s);
    /* Last resort. With current blocks {1, 2} and one spare block 3, the targets become {3, 1}.
       Clearing the entry keeps block 1 out of the stale marking below, which would otherwise
       negate its new mapping. */
    for (k = 0; k < n && t < n; ++k) {
      if (S32(current + 4 * k) >= 0) {
        S32(target + 4 * t++) = S32(current + 4 * k);
        S32(current + 4 * k) = -1;
      }
    }
    if (t < n) {
      if (!queue) close_file(desc);
      return -257;
    }
  }
  gen = (newest + 1) & 0xFF;
  rem = z;
  p = src;
  for (k = 0; k < n && rem > 0; ++k) {
    u32 len = GB(desc) - 32;
    s32 full = (u32)rem > len;
    s32 count = full ? (s32)len : rem;
    j = S32(target + 4 * k);
    if (queue) {
      if ((r = queue_write(full ? LOCAL(192) : LOCAL(112), desc, j, f + k, gen, p, count, i)) < 0)
        return rolled_back(r);
    } else {
      r = fn_803ACFC0(desc, j, f + k, gen, p, count, i);
      if (r < 0) {
        record_block(desc, j, -32767, 0);
        close_file(desc);
        return r;
      }
      record_block(desc, j, f + k, gen);
    }
    if (full) {
      rem -= len;
      p += len;
    } else {
      rem = 0;
    }
  }
  if (queue) {
    activate(3, desc, cb, i);
    return 0;
  }
  for (k = 0; k < n; ++k) {
    s32 a = S32(current + 4 * k);
    /* Runs only after all writes succeeded. Logical block 2 becomes -2, and the next save of this
       segment finds it as a preferred target. */
    if (a >= 0) S32(desc + D_MAP(a)) = -S32(desc + D_MAP(a));
  }
  return close_file(desc) < 0 ? -267 : 0;
}

/* Rewrites a segment in place, over its current blocks, so no old copy survives a write. Stale and
   spare blocks only fill gaps, and leftover stale copies are freed before the data goes out. */
GUEST(fn_803B0120) s32 fn_803B0120(u32 desc, s32 i, u32 src, s32 queue, u32 cb) {
  GUEST_FRAME(1352, 768);
  const u32 current = LOCAL(-768), stale = LOCAL(-512), spare = LOCAL(-256);
  s32 f, z, n, n_last, j, k, t = 0, s = 0, newest = -1, whole = 1, r, gen, rem;
  u32 p;
  if (!queue && card_call_in_flight()) return -264;
  f = first_block(desc, i);
  z = S32(desc + D_SIZE(i));
  n = segment_blocks(desc, i, z);
  n_last = fn_803AC7DC(desc);
  if (queue) {
    MARK = TAIL;
  } else {
    r = open_file(desc);
    if (r < 0) return r;
  }
  for (k = 0; k < n; ++k) {
    S32(current + 4 * k) = -1;
    S32(stale + 4 * k) = -1;
  }
  /* Logical block 0 is tied to physical block 0. If the map says otherwise the copy is not whole,
     but the block is still the one written. */
  if (i == 0) {
    if (S32(desc + D_MAP(0)) == 0)
      newest = S32(desc + D_GEN(0));
    else
      whole = 0;
    S32(current) = 0;
  }
  for (j = 1; j <= n_last; ++j) {
    s32 v = S32(desc + D_MAP(j)), q;
    if (v >= 0) {
      q = v - f;
      /* Another block claiming logical block 0 can only be an extra copy, so it joins the stale
         list to be reused or freed. */
      if (i == 0 && q == 0) {
        S32(stale + 4 * t++) = j;
      } else if (q >= 0 && q < n) {
        if (generation_order(newest, S32(desc + D_GEN(j))) < 0) newest = S32(desc + D_GEN(j));
        S32(current + 4 * q) = j;
      }
    } else {
      q = -(v + f);
      if (q >= 0 && q < n)
        S32(stale + 4 * t++) = j;
      else
        S32(spare + 4 * s++) = j;
    }
  }
  for (k = 0; k < n; ++k) {
    if (S32(current + 4 * k) >= 0) continue;
    whole = 0;
    /* Stale blocks are used before spare ones. Taking one shortens the list, so the freeing loop
       below cannot wipe a block chosen for the new data. */
    if (t > 0) {
      --t;
      S32(current + 4 * k) = S32(stale + 4 * t);
      S32(stale + 4 * t) = -1;
    } else if (s > 0) {
      --s;
      S32(current + 4 * k) = S32(spare + 4 * s);
      S32(spare + 4 * s) = -1;
    } else {
      if (!queue) close_file(desc);
      return -257;
    }
  }
  if (whole)
    for (k = 0; k < n; ++k) {
      s32 a = S32(current + 4 * k);
      if (a < 0 || S32(desc + D_GEN(a)) != newest) {
        whole = 0;
        break;
      }
    }
  if (whole) {
    r = compare_blocks(desc, queue, current, f, n, z, src, newest, room0(desc), 1, LOCAL(392), LOCAL(352));
    if (r < 0) return r;
    if (r == 0 && (r = end_compares(desc, queue, LOCAL(452))) != 0) return r;
  }
  /* Reached only when data will be written; a direct save that matched has already returned 1 with
     the stale copies left in place. */
  while (t > 0) {
    j = S32(stale + 4 * --t);
    if (queue) {
      if ((r = queue_write(LOCAL(272), desc, j, 0xFFFF, 0, 0, 0, i)) < 0) return rolled_back(r);
    } else {
      r = fn_803ACFC0(desc, j, 0xFFFF, 0, 0, 0, i);
      record_block(desc, j, -32767, 0);
      if (r < 0) {
        close_file(desc);
        return r;
      }
    }
  }
  gen = (newest + 1) & 0xFF;
  rem = z;
  p = src;
  for (k = 0; k < n && rem > 0; ++k) {
    /* With a room of 332, a segment 0 of 333 bytes puts 332 into block 0 and one byte into the
       next block. */
    s32 len = f + k == 0 ? room0(desc) : (s32)GB(desc) - 32;
    s32 full = rem > len;
    s32 count = full ? len : rem;
    j = S32(current + 4 * k);
    if (queue) {
      /* The segment fills only part of physical block 0, and its write is preceded by a read
         command (kind 2) of that block with destination 0 and count 0. */
      if (j == 0) {
        u32 rec = full ? LOCAL(232) : LOCAL(152);
        S32(rec) = 2;
        W32(rec + 4) = desc;
        S32(rec + 16) = 0;
        S32(rec + 20) = 0;
        W32(rec + 24) = 0;
        S32(rec + 32) = 0;
        W32(rec + 28) = BLOCK_OFFSET(desc, 0);
        fn_803AC168(rec);
      }
      if ((r = queue_write(full ? LOCAL(192) : LOCAL(112), desc, j, f + k, gen, p, count, i)) < 0)
        return rolled_back(r);
    } else {
      r = fn_803ACFC0(desc, j, f + k, gen, p, count, i);
      if (r < 0) {
        /* The block was overwritten in place, so its old mapping no longer holds and it is entered
           as free. */
        record_block(desc, j, -32767, 0);
        close_file(desc);
        return r;
      }
      record_block(desc, j, f + k, gen);
    }
    if (full) {
      rem -= len;
      p += len;
    } else {
      rem = 0;
    }
  }
  if (queue) {
    activate(4, desc, cb, i);
    return 0;
  }
  return close_file(desc) < 0 ? -267 : 0;
}
