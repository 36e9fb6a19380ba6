/* The TEV expression compiler's middle (dependency graph, stage-order search,
   simplification and merging) as guest code at its guest addresses, written
   from the steps of each function, for the lockstep tests of its ports. */
#include "sub10_guest.h"

/* Works on TEV expression nodes in guest memory, reached by address through W for words and B for
   bytes. One half shrinks a tree: TUL_TExpSimplify bypasses and folds children and drops inputs
   without effect, keeping reference counts in step. The other half orders it: TUL_TExpMakeDag
   lists the nodes and links them as entries, and TUL_TExpSchedule, which needs those entries,
   searches the orders with order_dag and rates complete ones with assign_reg. Nodes are changed in
   place, so a later step works on what an earlier one left. */
#define DAG_FILE 0x80407AA0u
#define ZERO_INPUT 0x804D5FF8u
#define C_IN_355 0x80407AE4u
#define A_IN_356 0x80407AF4u
#define ARGS_357 0x80407B04u

void CalcDistance(u32 list, u32 dist, u32 node, s32 count, s32 d);
void make_full_dependancy_mtx(s32 count, u32 direct, u32 full);
void order_dag(s32 count, u32 direct, u32 full, u32 dag, u32 c, u32 d, u32 placed, u32 cand, u32 order,
               u32 best_cost, u32 best_order);
u32 assign_reg(s32 count, u32 direct, u32 dag, u32 order);
u32 SimplifySrc(u32 t);
u32 SimplifyThis(u32 t);
u32 SimplifyByMerge(u32 t);
u32 TUL_TExpSimplify(u32 t);

/* An entry is 40 bytes: the node, its index and two counts within the first 8, then room for 8
   dependency addresses, one for each of a node's four colour and four alpha inputs. */
#define ENTRY(dag, i) ((dag) + 40 * (i))
#define E_NODE 0
#define E_INDEX 4
#define E_DEPS_N 5
#define E_USERS 6
#define E_DEPS 8

/* Hands out result slots for one order and returns how many it used. The order has the root first,
   so the walk starts at its end to meet inputs before their users. cc and ac count the uses still
   to come of each colour and alpha slot, and 0 means free. The slots found go into C_DST and
   A_DST, over those of an earlier call. */
AT(assign_reg) u32 assign_reg(s32 count, u32 direct, u32 dag, u32 order) {
  u8 alpha[4], colour[4];
  volatile u8* const ac = alpha;
  volatile u8* const cc = colour;
  s32 colour_low = 4, alpha_low = 4, i, r;
  u32 w;
  (void)direct;
  for (r = 0; r < 4; ++r) cc[r] = 0;
  for (r = 0; r < 4; ++r) ac[r] = 0;
  for (i = count - 1; i >= 0; --i) {
    const u32 t = W(ENTRY(dag, W(order + 4 * i)) + E_NODE);
    /* Inputs are released before the node takes a slot, so a result can reuse the slot of an input
       read here for the last time: a child with one reference in slot 3 takes cc[3] from 1 to 0,
       and the node can have slot 3 again. */
    for (w = 0; w < 4; ++w) {
      u32 s = W(CIN(t, w) + S_EXP);
      if (TUL_TExpGetType(s) == 1) {
        if (B(CIN(t, w) + S_SEL) == 1) {
          const u32 x = B(s + C_DST);
          cc[x] = cc[x] - 1;
        } else {
          const u32 x = B(s + A_DST);
          ac[x] = ac[x] - 1;
        }
      }
      s = W(AIN(t, w) + S_EXP);
      if (TUL_TExpGetType(s) == 1) {
        const u32 x = B(s + A_DST);
        ac[x] = ac[x] - 1;
      }
    }
    if ((s32)W(t + C_REFS) > 0) {
      for (r = 3; r >= 0; --r) {
        if (cc[r] == 0) {
          cc[r] = W(t + C_REFS);
          B(t + C_DST) = r;
          if (r < colour_low) colour_low = r;
          break;
        }
      }
    }
    if ((s32)W(t + A_REFS) > 0) {
      for (r = 3; r >= 0; --r) {
        if (ac[r] == 0) {
          ac[r] = W(t + A_REFS);
          B(t + A_DST) = r;
          if (r < alpha_low) alpha_low = r;
          break;
        }
      }
    }
  }
  /* Slots are taken from 3 downwards, so 4 minus the lowest is the number used. Colour slots 3 and
     2 with alpha slot 3 give 8 - 3 - 2 = 3; a side without results adds 0. */
  return 8 - alpha_low - colour_low;
}

/* Puts entry d at position c and recurses for the next position, so orders are tried depth first
   with users ahead of what they depend on. cand is the mask of entries that a placed one needs and
   that still wait. Entries are bits of a word, so count must not exceed 32. */
AT(order_dag)
void order_dag(s32 count, u32 direct, u32 full, u32 dag, u32 c, u32 d, u32 placed, u32 cand, u32 order,
               u32 best_cost, u32 best_order) {
  u32 j_mask, placed2, cand2, blocked = 0;
  s32 i;
  W(order + 4 * c) = d & 0xFF;
  if ((s32)c + 1 == count) {
    const u32 cost = assign_reg(count, direct, dag, order);
    /* The strict comparison keeps the first of several equally cheap orders. The order is copied
       out because the search goes on writing into it. */
    if ((s32)cost < (s32)W(best_cost)) {
      W(best_cost) = cost;
      for (i = 0; i < count; ++i) W(best_order + 4 * i) = W(order + 4 * i);
    }
    return;
  }
  j_mask = W(direct + 4 * d);
  placed2 = placed | (1u << d);
  cand2 = (cand & ~(1u << d)) | j_mask;
  /* An entry that another candidate needs, directly or through others, has to wait. If 0 needs 1
     and 2, and 1 needs 2, placing 0 makes cand2 0b110 and full[1] blocks 0b100, which leaves 1.
     Entry 2 comes back through j_mask once 1 is placed. */
  for (i = 0; i < count; ++i)
    if (cand2 & (1u << i)) blocked |= W(full + 4 * i);
  cand2 &= ~blocked;
  /* A sole dependency that is not blocked follows at once, without trying the other candidates at
     this position. Those stay in cand2 for later positions. */
  if (B(ENTRY(dag, d) + E_DEPS_N) == 1 && (j_mask & ~blocked) != 0) {
    const u32 x = B(W(ENTRY(dag, d) + E_DEPS) + E_INDEX);
    order_dag(count, direct, full, dag, c + 1, x, placed2, cand2, order, best_cost, best_order);
    return;
  }
  /* Each branch gets the masks by value, while order is shared and rewritten from position c + 1
     on. */
  if (count >= 1)
    for (i = 0; i < count; ++i)
      if (cand2 & (1u << i))
        order_dag(count, direct, full, dag, c + 1, i, placed2, cand2, order, best_cost, best_order);
}

/* Records in dist the longest path from the root to each node. A node already reached at distance
   d or more ends the walk, as a shorter path cannot raise the distances behind it. If the root
   uses A and B, and A uses B, then B ends with 2 and not 1. */
AT(calc_distance) void CalcDistance(u32 list, u32 dist, u32 node, s32 count, s32 d) {
  u32 at = dist, end = list + 4 * count, slot;
  for (; list != end; list += 4, at += 4)
    if (W(list) == node) break;
  if (list == end || (s32)W(at) >= d) return;
  W(at) = d;
  /* The alpha slots start 0x20 after the colour slots, so one loop visits both halves. The search
     has advanced list, and end - 4 * count gives its start again. */
  for (slot = CIN(node, 0); slot != CIN(node, 4); slot += 8) {
    if (B(slot) == 1) CalcDistance(end - 4 * count, dist, W(slot + S_EXP), count, d + 1);
    if (B(slot + 0x20) == 1) CalcDistance(end - 4 * count, dist, W(slot + 0x20 + S_EXP), count, d + 1);
  }
}

/* Appends the node behind a slot to list unless it is there already, and returns the new count,
   which the caller has to keep. The list has room for 32 nodes, as the arrays in TUL_TExpMakeDag
   do; one more asserts. */
INLINE s32 collect(u32 list, s32 count, u32 slot) {
  if (B(slot + S_KIND) == 1) {
    const u32 s = W(slot + S_EXP);
    s32 k;
    for (k = 0; k < count && W(list + 4 * k) != s; ++k) {
    }
    if (k == count) {
      if (count == 32) {
        __assert(DAG_FILE, 246, 0x80407AD0);
      } else {
        W(list + 4 * count) = s;
        ++count;
      }
    }
  }
  return count;
}

OUT_OF_LINE(make_dag) void add_dep(u32 dag, u32 list, s32 count, s32 i, u32 e, u32 slot, u32 line);
/* Links entry e to the entry of the node behind a slot. The search starts at the node's own
   position i, so an input has to lie at or after it in list; for an earlier one k runs to count
   and asserts. */
INLINE void add_dep_inline(u32 dag, u32 list, s32 count, s32 i, u32 e, u32 slot, u32 line) {
  if (B(slot + S_KIND) == 1) {
    const u32 s = W(slot + S_EXP);
    u32 d, n, m;
    s32 k;
    for (k = i; k < count && W(list + 4 * k) != s; ++k) {
    }
    if (k == count) __assert(DAG_FILE, line, 0x804D5FF0);
    d = ENTRY(dag, k);
    n = B(e + E_DEPS_N);
    /* A child read through several slots is linked once, and its E_USERS goes up by one for this
       user. This also keeps E_DEPS within its 8 addresses. */
    for (m = 0; m < n && W(e + E_DEPS + 4 * m) != d; ++m) {
    }
    if (m == n) {
      B(e + E_DEPS_N) = n + 1;
      W(e + E_DEPS + 4 * n) = d;
      B(d + E_USERS) = B(d + E_USERS) + 1;
    }
  }
}

/* Fills dag with one entry per distinct node reachable from root and returns their number, which
   TUL_TExpSchedule takes as its count. With up to 32 entries of 40 bytes, dag may need 1280 bytes. */
AT(make_dag) u32 TUL_TExpMakeDag(u32 root, u32 dag) {
  u32 dist_a[32], list_a[32];
  const u32 dist = (u32)dist_a, list = (u32)list_a;
  s32 count, i, l, k;
  u32 j;
  if (TUL_TExpGetType(root) != 1) __assert(DAG_FILE, 238, 0x80407AAC);
  W(list) = root;
  count = 1;
  /* count grows while the loop runs, so nodes that collect appends are scanned in their turn until
     no new ones turn up. */
  for (i = 0; i < count; ++i) {
    const u32 t = W(list + 4 * i);
    for (j = 0; j < 4; ++j) count = collect(list, count, CIN(t, j));
    for (j = 0; j < 4; ++j) count = collect(list, count, AIN(t, j));
  }
  /* As a signed word this is -1, below distance 0, so the first visit to a node gets recorded. */
  for (i = 0; i < count; ++i) W(dist + 4 * i) = 0xFFFFFFFFu;
  CalcDistance(list, dist, W(list), count, 0);
  for (l = 0; l < count; ++l) {
    for (k = l + 1; k < count; ++k) {
      if ((s32)W(dist + 4 * (k - 1)) > (s32)W(dist + 4 * k)) {
        u32 a = W(list + 4 * (k - 1)), b = W(list + 4 * k);
        W(list + 4 * (k - 1)) = b;
        W(list + 4 * k) = a;
        a = W(dist + 4 * (k - 1));
        b = W(dist + 4 * k);
        W(dist + 4 * (k - 1)) = b;
        W(dist + 4 * k) = a;
      }
    }
  }
  /* Goes from the last entry to the first because add_dep raises E_USERS in later entries. Going
     upwards, the reset of a later entry would wipe counts already made. */
  for (i = count - 1; i >= 0; --i) {
    const u32 e = ENTRY(dag, i);
    u32 t;
    B(e + E_INDEX) = i;
    B(e + E_USERS) = 0;
    B(e + E_DEPS_N) = 0;
    W(e + E_NODE) = W(list + 4 * i);
    t = W(list + 4 * i);
    for (j = 0; j < 4; ++j) add_dep(dag, list, count, i, e, CIN(t, j), 325);
    for (j = 0; j < 4; ++j) add_dep(dag, list, count, i, e, AIN(t, j), 347);
  }
  return count;
}

OUT_OF_LINE(make_dag) void add_dep(u32 dag, u32 list, s32 count, s32 i, u32 e, u32 slot, u32 line) {
  add_dep_inline(dag, list, count, i, e, slot, line);
}

/* Extends the direct dependency masks to indirect ones. With 0 needing 1 and 1 needing 2, full
   starts as 0b010 and 0b100; at k = 1 the mask of entry 0 takes in 0b100 and becomes 0b110. */
AT(make_full) void make_full_dependancy_mtx(s32 count, u32 direct, u32 full) {
  s32 i, k;
  u32 changed;
  if (count <= 0) return;
  for (i = 0; i < count; ++i) W(full + 4 * i) = W(direct + 4 * i);
  /* Passes repeat until one changes nothing, since a mask that grows late in a pass can matter to
     an entry handled earlier in it. */
  do {
    changed = 0;
    for (k = 0; k < count; ++k) {
      const u32 h = W(full + 4 * k);
      for (i = 0; i < count; ++i) {
        if (W(full + 4 * i) & (1u << k)) {
          const u32 old = W(full + 4 * i);
          W(full + 4 * i) = W(full + 4 * i) | h;
          if (W(full + 4 * i) != old) changed = 1;
        }
      }
    }
  } while (changed == 1);
}

/* Marks the result slots of a scheduled node in usage and sets the arguments of inputs that are
   nodes themselves. The marks are byte pairs from 0x14 on, colour before alpha: colour slot 3 is
   at 0x14 + 6 = 0x1A and alpha slot 3 at 0x1B. A half whose slot is 0xFF is skipped. */
INLINE void set_args(u32 t, u32 usage) {
  u32 k;
  const u32 cd = B(t + C_DST);
  if (cd != 0xFF) {
    B(usage + 0x14 + 2 * cd) = 3;
    for (k = 0; k < 4; ++k) {
      const u32 s = W(CIN(t, k) + S_EXP);
      if (TUL_TExpGetType(s) == 1) {
        const u32 sel = B(CIN(t, k) + S_SEL);
        const u32 x = B(s + C_DST);
        B(CIN(t, k) + S_ARG) = B((sel == 1 ? C_IN_355 : A_IN_356) + 4 * x + 3);
      }
    }
  }
  {
    const u32 ad = B(t + A_DST);
    if (ad != 0xFF) {
      B(usage + 0x15 + 2 * ad) = 1;
      for (k = 0; k < 4; ++k) {
        const u32 s = W(AIN(t, k) + S_EXP);
        /* The table is read in steps of four bytes, and + 3 picks the low byte of a big-endian
           word. */
        if (TUL_TExpGetType(s) == 1) B(AIN(t, k) + S_ARG) = B(ARGS_357 + 4 * B(s + A_DST) + 3);
      }
    }
  }
}

/* Stores the nodes of the cheapest order found in out, root first. The entries must come from
   TUL_TExpMakeDag, and count may be at most 32 because of the arrays and the one-word masks. */
AT(schedule) void TUL_TExpSchedule(s32 count, u32 dag, u32 out, u32 usage) {
  u32 direct_a[32], full_a[32], work_a[32], best_a[32];
  volatile u32 best_cost;
  const u32 direct = (u32)direct_a, full = (u32)full_a, work = (u32)work_a, best = (u32)best_a;
  s32 i, j;
  /* order_dag accepts a cost below this value, so an order has to get by with 4 slots or fewer. */
  best_cost = 5;
  memset(best, 0, 128);
  if (count > 0) {
    for (i = 0; i < count; ++i) {
      const u32 e = ENTRY(dag, i);
      u32 k;
      /* A bit k in the mask means that this entry reads entry k: dependencies with the indices 1
         and 3 give 0b1010. */
      W(direct + 4 * i) = 0;
      for (k = 0; k < B(e + E_DEPS_N); ++k)
        W(direct + 4 * i) = W(direct + 4 * i) | (1u << B(W(e + E_DEPS + 4 * k) + E_INDEX));
    }
  }
  make_full_dependancy_mtx(count, direct, full);
  /* The search starts with entry 0, the root, at position 0 and with no candidates waiting. It
     reads full, so the masks have to be complete by now. */
  order_dag(count, direct, full, dag, 0, 0, 0, 0, work, (u32)&best_cost, best);
  for (j = 0; j < count; ++j) {
    const u32 t = W(ENTRY(dag, W(best + 4 * j)) + E_NODE);
    W(out + 4 * j) = t;
    set_args(t, usage);
  }
}

/* Simplification. */
INLINE void clear_slot(u32 slot) { copy_slot(slot, ZERO_INPUT); }
INLINE void unref_slot(u32 slot) { TUL_TExpUnref(W(slot + S_EXP), B(slot + S_SEL)); }
/* The reference is dropped first, because clearing overwrites the expression and selection that
   the unref needs. */
INLINE void unref_clear(u32 slot) {
  unref_slot(slot);
  clear_slot(slot);
}
/* Belongs after copy_slot, as it takes the reference for what the slot holds at that moment. */
INLINE void ref_slot(u32 slot) { TUL_TExpRef(W(slot + S_EXP), B(slot + S_SEL)); }
INLINE u32 sel_of(u32 slot) { return B(slot + S_SEL); }

/* Bypasses children that merely pass on their d input: the child is simplified first, then its d
   slot is copied over the slot that named it. A child whose wanted half has no operation (0xFF) is
   replaced by the zero input. */
IN_STEP_ORDER AT(simplify_src) u32 SimplifySrc(u32 t) {
  u32 changed = 0, i;
  for (i = 0; i < 4; ++i) {
    const u32 slot = CIN(t, i);
    u32 child, s, src;
    if (B(slot + S_KIND) != 1) continue;
    child = W(slot + S_EXP);
    s = B(slot + S_SEL);
    if (TUL_TExpSimplify(child) != 0) changed = 1;
    /* A colour slot that reads the child's alpha is not bypassed; at most it is cleared. */
    if (s != 1) {
      if (B(child + A_OP) == 0xFF) {
        TUL_TExpUnref(child, s);
        changed = 1;
        clear_slot(slot);
      }
      continue;
    }
    if (B(child + C_OP) != 0) {
      if (B(child + C_OP) == 0xFF) {
        TUL_TExpUnref(child, 1);
        changed = 1;
        clear_slot(slot);
      }
      continue;
    }
    /* With a and b zero the blend adds nothing whatever c is. Without bias and scale the child's
       colour then equals its d, apart from clamping. */
    if (sel_of(CIN(child, 0)) != 7 || sel_of(CIN(child, 1)) != 7 || B(child + C_BIAS) != 0 ||
        B(child + C_SCALE) != 0)
      continue;
    src = CIN(child, 3);
    switch (B(src + S_KIND)) {
      case 3:
        if (B(t + CHAN) != 0xFF && B(t + CHAN) != B(child + CHAN)) continue;
        if (B(t + RAS_SWAP) != 0xFF && B(child + RAS_SWAP) != 0xFF && B(t + RAS_SWAP) != B(child + TEX_SWAP))
          continue;
        copy_slot(slot, src);
        B(t + CHAN) = B(child + CHAN);
        if (B(t + TEX_SWAP) == 0xFF) B(t + TEX_SWAP) = B(child + TEX_SWAP);
        TUL_TExpUnref(child, 1);
        changed = 1;
        break;
      case 2:
        /* A node has one texture, so the child's can be adopted if the node has none yet or the
           same one. */
        if (W(t + TEX) != 0 && W(t + TEX) != W(child + TEX)) continue;
        if (B(t + TEX_SWAP) != 0xFF && B(child + TEX_SWAP) != 0xFF && B(t + TEX_SWAP) != B(child + TEX_SWAP))
          continue;
        /* src lies inside the child, so the copy and the reads of the child's fields come before
           its reference is dropped. */
        copy_slot(slot, src);
        W(t + TEX) = W(child + TEX);
        if (B(t + TEX_SWAP) == 0xFF) B(t + TEX_SWAP) = B(child + TEX_SWAP);
        TUL_TExpUnref(child, 1);
        changed = 1;
        break;
      case 1: {
        const u32 g = W(src + S_EXP);
        /* If the child clamps and the node behind it does not, going past the child would lose the
           clamp. */
        if (B(g + C_CLAMP) == 0 && B(child + C_CLAMP) != 0) continue;
        copy_slot(slot, src);
        /* The new reference is taken before the child's is dropped, so the node behind cannot run
           out of references in between. */
        ref_slot(slot);
        TUL_TExpUnref(child, 1);
        changed = 1;
        break;
      }
      default: break;
    }
  }
  for (i = 0; i < 4; ++i) {
    const u32 slot = AIN(t, i);
    u32 child, s, src;
    if (B(slot + S_KIND) != 1) continue;
    child = W(slot + S_EXP);
    s = B(slot + S_SEL);
    TUL_TExpSimplify(child);
    if (B(child + A_OP) == 0xFF) {
      TUL_TExpUnref(child, s);
      changed = 1;
      clear_slot(slot);
      continue;
    }
    if (B(child + A_OP) != 0) continue;
    if (sel_of(AIN(child, 0)) != 7 || sel_of(AIN(child, 1)) != 7 || B(child + A_BIAS) != 0 ||
        B(child + A_SCALE) != 0)
      continue;
    src = AIN(child, 3);
    switch (B(src + S_KIND)) {
      case 3:
        if (B(t + CHAN) != 0xFF && B(t + CHAN) != B(child + CHAN)) continue;
        copy_slot(slot, src);
        B(t + CHAN) = B(child + CHAN);
        TUL_TExpUnref(child, s);
        changed = 1;
        break;
      case 2:
        if (W(t + TEX) != 0 && W(t + TEX) != W(child + TEX)) continue;
        copy_slot(slot, src);
        W(t + TEX) = W(child + TEX);
        TUL_TExpUnref(child, s);
        changed = 1;
        break;
      case 1:
        copy_slot(slot, src);
        ref_slot(slot);
        TUL_TExpUnref(child, s);
        changed = 1;
        break;
      default: break;
    }
  }
  return changed;
}

/* Alpha operations 8 to 13 compare the colour inputs of the stage. The colour half then has to
   stay as it is, even if nobody reads its result. */
INLINE u32 colour_rules_apply(u32 aop) { return aop == 0xFF || aop == 14 || aop == 15 || aop == 0 || aop == 1; }

OUT_OF_LINE(simplify_this) void this_clear(u32 slot);
OUT_OF_LINE(simplify_this) void this_move(u32 dst, u32 src);

/* Applies rules to the node's own inputs until a pass changes nothing. saved is the result from
   before the pass, so a first pass without a change returns 0 and a later one 1. Selection 7 acts
   as zero and 8 as one. Operations 0 and 1 give d plus or minus (1 - c) * a + c * b; 8 to 15 add c
   to d if a comparison of a and b holds. */
IN_STEP_ORDER AT(simplify_this) u32 SimplifyThis(u32 t) {
  u32 result = 0;
  for (;;) {
    const u32 saved = result;
    u32 changed = 0, i, has_tex = 0, has_ras = 0, op;
    for (i = 0; i < 4; ++i) {
      if (B(CIN(t, i) + S_KIND) == 2 || B(AIN(t, i) + S_KIND) == 2) has_tex = 1;
      if (B(CIN(t, i) + S_KIND) == 3 || B(AIN(t, i) + S_KIND) == 3) has_ras = 1;
    }
    /* Once no input reads a texture the node gives up its own, so it no longer conflicts with a
       child's texture in a merge. */
    if (!has_tex) {
      W(t + TEX) = 0;
      B(t + TEX_SWAP) = 0xFF;
    }
    if (!has_ras) {
      B(t + CHAN) = 0xFF;
      B(t + RAS_SWAP) = 0xFF;
    }
    if (colour_rules_apply(B(t + A_OP))) {
      /* Without references nobody reads the colour, so the half is switched off and lets go of its
         inputs. */
      if (B(t + C_OP) != 0xFF && W(t + C_REFS) == 0) {
        B(t + C_OP) = 0xFF;
        for (i = 0; i < 4; ++i) unref_clear(CIN(t, i));
        changed = 1;
      }
      op = B(t + C_OP);
      if (op == 0 || op == 1) {
        /* With c zero, b has no weight and is dropped. If d is zero too, an addition gives plain
           a, which moves to d; a subtraction would give -a, so it is left alone. */
        if (sel_of(CIN(t, 2)) == 7) {
          if (sel_of(CIN(t, 1)) != 7) {
            unref_clear(CIN(t, 1));
            changed = 1;
          }
          if (B(t + C_OP) == 0 && sel_of(CIN(t, 3)) == 7) {
            this_move(CIN(t, 3), CIN(t, 0));
            changed = 1;
            B(t + C_CLAMP) = 1;
          }
        }
        /* With c one, a has no weight. An addition without d then gives plain b, which moves to d,
           and c goes back to zero. */
        if (sel_of(CIN(t, 2)) == 8) {
          if (sel_of(CIN(t, 0)) != 7) {
            unref_clear(CIN(t, 0));
            changed = 1;
          }
          if (B(t + C_OP) == 0 && sel_of(CIN(t, 3)) == 7) {
            this_move(CIN(t, 3), CIN(t, 1));
            changed = 1;
            this_clear(CIN(t, 2));
          }
        }
        /* With a, b and d zero the value of c does not matter, but a bias would still give a
           result other than zero. */
        if (sel_of(CIN(t, 0)) == 7 && sel_of(CIN(t, 1)) == 7 && sel_of(CIN(t, 3)) == 7 && B(t + C_BIAS) == 0) {
          B(t + C_OP) = 0xFF;
          unref_slot(CIN(t, 2));
          changed = 1;
          this_clear(CIN(t, 2));
        }
      } else if (op >= 8 && op <= 15) {
        /* The comparison could add nothing but zero, so operation 0 passing d gives the same
           without a and b. */
        if (sel_of(CIN(t, 2)) == 7) {
          B(t + C_OP) = 0;
          unref_clear(CIN(t, 0));
          unref_slot(CIN(t, 1));
          changed = 1;
          this_clear(CIN(t, 1));
        } else if ((op & 1) == 0) {
          /* Even operations test a > b, which a zero a cannot meet, so c would not be added. */
          if (sel_of(CIN(t, 0)) == 7) {
            B(t + C_OP) = 0;
            unref_clear(CIN(t, 1));
            unref_slot(CIN(t, 2));
            changed = 1;
            this_clear(CIN(t, 2));
          }
        } else if (sel_of(CIN(t, 0)) == 7 && sel_of(CIN(t, 1)) == 7) {
          B(t + C_OP) = 0;
          this_move(CIN(t, 0), CIN(t, 2));
          changed = 1;
        }
      }
    }
    if (B(t + A_OP) != 0xFF && W(t + A_REFS) == 0) {
      B(t + A_OP) = 0xFF;
      for (i = 0; i < 4; ++i) unref_clear(AIN(t, i));
      changed = 1;
    }
    op = B(t + A_OP);
    if (op == 0 || op == 1) {
      if (sel_of(AIN(t, 2)) == 7) {
        if (sel_of(AIN(t, 1)) != 7) {
          unref_clear(AIN(t, 1));
          changed = 1;
        }
        if (B(t + A_OP) == 0 && sel_of(AIN(t, 3)) == 7) {
          this_move(AIN(t, 3), AIN(t, 0));
          changed = 1;
        }
      }
      if (sel_of(AIN(t, 2)) == 8) {
        if (sel_of(AIN(t, 0)) != 7) {
          unref_clear(AIN(t, 0));
          changed = 1;
        }
        if (B(t + A_OP) == 0 && sel_of(AIN(t, 3)) == 7) {
          this_move(AIN(t, 3), AIN(t, 1));
          changed = 1;
          this_clear(AIN(t, 2));
        }
      }
      if (sel_of(AIN(t, 0)) == 7 && sel_of(AIN(t, 1)) == 7 && sel_of(AIN(t, 3)) == 7) {
        B(t + A_OP) = 0xFF;
        result = 1;
        continue;
      }
    } else if (op >= 8 && op <= 15) {
      if (sel_of(AIN(t, 2)) == 7) {
        B(t + A_OP) = 0;
        unref_clear(AIN(t, 0));
        unref_slot(AIN(t, 1));
        result = 1;
        this_clear(AIN(t, 1));
        continue;
      }
      /* On the alpha side 14 and 15 compare the alpha inputs. Operations 8 to 13 look at colour
         inputs, so a zero alpha a says nothing about their outcome. */
      if (op == 14 && sel_of(AIN(t, 0)) == 7) {
        B(t + A_OP) = 0;
        unref_clear(AIN(t, 1));
        unref_slot(AIN(t, 2));
        result = 1;
        this_clear(AIN(t, 2));
        continue;
      }
      if (op == 15 && sel_of(AIN(t, 0)) == 7 && sel_of(AIN(t, 1)) == 7) {
        B(t + A_OP) = 0;
        this_move(AIN(t, 0), AIN(t, 2));
        result = 1;
        continue;
      }
    }
    result = 1;
    if (changed == 0) return saved;
  }
}
/* A slot cleared; an input moved (copied, its old slot cleared). */
OUT_OF_LINE(simplify_this) void this_clear(u32 slot) { clear_slot(slot); }
/* The reference travels with the slot, so no count changes. dst must not hold a reference, as it
   is overwritten without an unref; the callers pass a slot whose selection is 7. */
OUT_OF_LINE(simplify_this) void this_move(u32 dst, u32 src) {
  copy_slot(dst, src);
  clear_slot(src);
}

INLINE s32 bias_count(u32 bias) { return bias == 1 ? 1 : bias == 2 ? -1 : 0; }
/* Takes -1, 0 or 1. Other counts have no code and come out as 0, so a range check has to come
   before the call. */
INLINE u32 bias_code(s32 v) { return v == -1 ? 2 : v == 1 ? 1 : 0; }

/* The texture and channel conflicts that stop a merge. */
INLINE u32 conflicts(u32 t, u32 child) {
  /* A node stands for one stage with one texture and one channel. Unset values, 0 and 0xFF, go
     with anything. */
  if (W(t + TEX) != 0 && W(child + TEX) != 0 && W(t + TEX) != W(child + TEX)) return 1;
  if (B(t + CHAN) != 0xFF && B(child + CHAN) != 0xFF && B(t + CHAN) != B(child + CHAN)) return 1;
  return 0;
}
/* Fills in what the node has not set. Set values are kept without a look at the child's, so the
   conflict check has to come first. */
INLINE void take_tex_chan(u32 t, u32 child) {
  if (W(t + TEX) == 0) W(t + TEX) = W(child + TEX);
  if (B(t + CHAN) == 0xFF) B(t + CHAN) = B(child + CHAN);
}
OUT_OF_LINE(simplify_merge) s32 merge_bias(u32 t, u32 child, u32 op);
OUT_OF_LINE(simplify_merge) u32 merge_conflicts(u32 t, u32 child);
OUT_OF_LINE(simplify_merge) void merge_exchange(u32 a, u32 b);
/* Inputs taken over from a child with a reference each. */
INLINE void merge_take(u32 dst, u32 src, u32 n) {
  u32 i;
  for (i = 0; i < n; ++i) {
    copy_slot(dst + 8 * i, src + 8 * i);
    ref_slot(dst + 8 * i);
  }
}
/* Both slots belong to the same node, so the references need no change. */
INLINE void exchange(u32 a, u32 b) {
  u32 tmp[2];
  volatile u32* const v = tmp;
  v[0] = W(a);
  v[1] = W(a + 4);
  copy_slot(a, b);
  W(b) = v[0];
  W(b + 4) = v[1];
}

/* Folds a child into the node where both fit in one stage, until a pass changes nothing. The
   node's b and c must be zero, which leaves d plus or minus a. Either a is empty and the child is
   in d, or the child is in a and its own d is zero. */
IN_STEP_ORDER AT(simplify_merge) u32 SimplifyByMerge(u32 t) {
  u32 result = 0;
  for (;;) {
    const u32 saved = result;
    u32 changed = 0, aop = B(t + A_OP), cop;
    /* An alpha operation from 8 to 13 ends the merging of both halves, not just of the colour. */
    if (!colour_rules_apply(aop)) return saved;
    cop = B(t + C_OP);
    if (cop == 0 || cop == 1) {
      do {
        u32 d3;
        if (sel_of(CIN(t, 1)) != 7 || sel_of(CIN(t, 2)) != 7) break;
        if (TUL_TExpGetType(W(CIN(t, 0) + S_EXP)) == 4) break;
        if (TUL_TExpGetType(W(CIN(t, 3) + S_EXP)) == 4) break;
        d3 = W(CIN(t, 3) + S_EXP);
        /* An addition gives the same with a and d exchanged. This brings a clamped child to a,
           where the second pattern below can take it, and the texture or channel input to d. */
        if (B(t + C_OP) == 0 && B(CIN(t, 3) + S_KIND) == 1 &&
            ((sel_of(CIN(t, 3)) == 1 && B(d3 + C_CLAMP) != 0) || (sel_of(CIN(t, 3)) == 5 && B(d3 + A_CLAMP) != 0)) &&
            (B(CIN(t, 0) + S_KIND) == 2 || B(CIN(t, 0) + S_KIND) == 3))
          merge_exchange(CIN(t, 0), CIN(t, 3));
        if (B(CIN(t, 0) + S_KIND) == 0) {
          u32 child;
          s32 v;
          if (B(CIN(t, 3) + S_KIND) != 1 || sel_of(CIN(t, 3)) != 1) break;
          child = W(CIN(t, 3) + S_EXP);
          if (B(child + C_SCALE) != 0) break;
          /* Two equal biases would add up to a count of 2 or -2, for which there is no code. */
          if (B(t + C_BIAS) != 0 && B(t + C_BIAS) == B(child + C_BIAS)) break;
          if (merge_conflicts(t, child)) break;
          /* The inputs get references of their own before the child's is dropped below. The child
             keeps its slots, so its other users are not affected. */
          merge_take(CIN(t, 0), CIN(child, 0), 4);
          B(t + C_OP) = B(child + C_OP);
          v = merge_bias(t, child, C_OP);
          B(t + C_BIAS) = bias_code(v);
          if (B(t + C_CLAMP) == 0xFF || B(t + C_CLAMP) == 0) B(t + C_CLAMP) = B(child + C_CLAMP);
          take_tex_chan(t, child);
          if (B(t + TEX_SWAP) == 0xFF) B(t + TEX_SWAP) = B(child + TEX_SWAP);
          if (B(t + RAS_SWAP) == 0xFF) B(t + RAS_SWAP) = B(child + RAS_SWAP);
          TUL_TExpUnref(child, 1);
          changed = 1;
        } else if (B(CIN(t, 0) + S_KIND) == 1) {
          u32 child, s;
          s32 v;
          if (sel_of(CIN(t, 0)) != 1) break;
          child = W(CIN(t, 0) + S_EXP);
          /* Kept aside because merge_take overwrites this slot before the child's reference is
             dropped. */
          s = sel_of(CIN(t, 0));
          if (B(child + C_OP) != 0 && B(child + C_OP) != 1) break;
          /* The node keeps its own d, so there is no room for one from the child. */
          if (sel_of(CIN(child, 3)) != 7 || B(child + C_SCALE) != 0) break;
          if (merge_conflicts(t, child)) break;
          v = merge_bias(t, child, C_OP);
          /* Checked before bias, operation and inputs are written, so giving up here leaves no
             half-made merge. A count of 1 from both sides gives 2 and stops. */
          if (v < -1 || v > 1) break;
          B(t + C_BIAS) = bias_code(v);
          /* A subtraction in the child turns the sign round: d + (0 - x) becomes operation 1, and
             d - (0 - x) becomes operation 0. */
          if (B(child + C_OP) == 1) B(t + C_OP) = B(t + C_OP) == 0 ? 1 : 0;
          merge_take(CIN(t, 0), CIN(child, 0), 3);
          take_tex_chan(t, child);
          if (B(t + TEX_SWAP) == 0xFF) B(t + TEX_SWAP) = B(child + TEX_SWAP);
          if (B(t + RAS_SWAP) == 0xFF) B(t + RAS_SWAP) = B(child + RAS_SWAP);
          TUL_TExpUnref(child, s);
          changed = 1;
        }
      } while (0);
    }
    aop = B(t + A_OP);
    /* The alpha half follows the same two patterns, without a test of the selection: a child in an
       alpha slot is read for its alpha. */
    if (aop == 0 || aop == 1) {
      do {
        if (sel_of(AIN(t, 1)) != 7 || sel_of(AIN(t, 2)) != 7) break;
        if (TUL_TExpGetType(W(AIN(t, 0) + S_EXP)) == 4) break;
        if (TUL_TExpGetType(W(AIN(t, 3) + S_EXP)) == 4) break;
        if (B(t + A_OP) == 0 && B(AIN(t, 3) + S_KIND) == 1 && B(W(AIN(t, 3) + S_EXP) + A_CLAMP) != 0 &&
            (B(AIN(t, 0) + S_KIND) == 2 || B(AIN(t, 0) + S_KIND) == 3))
          merge_exchange(AIN(t, 0), AIN(t, 3));
        if (B(AIN(t, 0) + S_KIND) == 0) {
          u32 child, s;
          s32 v;
          if (B(AIN(t, 3) + S_KIND) != 1) break;
          child = W(AIN(t, 3) + S_EXP);
          s = sel_of(AIN(t, 3));
          if (B(child + A_SCALE) != 0) break;
          if (B(t + A_BIAS) != 0 && B(t + A_BIAS) == B(child + A_BIAS)) break;
          if (merge_conflicts(t, child)) break;
          merge_take(AIN(t, 0), AIN(child, 0), 4);
          B(t + A_OP) = B(child + A_OP);
          v = merge_bias(t, child, A_OP);
          B(t + A_BIAS) = bias_code(v);
          if (B(t + A_CLAMP) == 0xFF || B(t + A_CLAMP) == 0) B(t + A_CLAMP) = B(child + A_CLAMP);
          take_tex_chan(t, child);
          TUL_TExpUnref(child, s);
          changed = 1;
        } else if (B(AIN(t, 0) + S_KIND) == 1) {
          u32 child, s;
          s32 v;
          child = W(AIN(t, 0) + S_EXP);
          s = sel_of(AIN(t, 0));
          if (B(child + A_OP) != 0 && B(child + A_OP) != 1) break;
          if (sel_of(AIN(child, 3)) != 7 || B(child + A_SCALE) != 0) break;
          if (merge_conflicts(t, child)) break;
          v = merge_bias(t, child, A_OP);
          if (v < -1 || v > 1) return saved;
          B(t + A_BIAS) = bias_code(v);
          if (B(child + A_OP) == 1) B(t + A_OP) = B(t + A_OP) == 0 ? 1 : 0;
          merge_take(AIN(t, 0), AIN(child, 0), 3);
          take_tex_chan(t, child);
          TUL_TExpUnref(child, s);
          changed = 1;
        }
      } while (0);
    }
    result = 1;
    if (changed == 0) return saved;
  }
}

/* The child's bias count (negated for a subtraction) plus the node's; the
   conflicts that stop a merge; two inputs exchanged through the stack. */
OUT_OF_LINE(simplify_merge) s32 merge_bias(u32 t, u32 child, u32 op) {
  s32 v = bias_count(B(child + op + 2));
  if (B(child + op) == 1) v = -v;
  return v + bias_count(B(t + op + 2));
}
OUT_OF_LINE(simplify_merge) u32 merge_conflicts(u32 t, u32 child) { return conflicts(t, child); }
OUT_OF_LINE(simplify_merge) void merge_exchange(u32 a, u32 b) { exchange(a, b); }

/* Runs all three rewrites whatever the earlier ones return, and gives 1 if one of them reports a
   change. SimplifySrc goes first and calls back here for the children, so the merge meets children
   that are already simplified. Anything but a TEV node returns 0 untouched. */
AT(simplify) u32 TUL_TExpSimplify(u32 t) {
  u32 a, b, c;
  if (TUL_TExpGetType(t) != 1) return 0;
  a = SimplifySrc(t);
  b = SimplifyThis(t);
  c = SimplifyByMerge(t);
  return (a | b | c) != 0 ? 1 : 0;
}

/* The pass-through child whose d is a fixed argument or the konst colour or
   alpha; field is the node's konst selector for that side. */
INLINE u32 konst_ok(u32 t, u32 child, u32 field) {
  /* A stage has one konst selector per side. An unset one takes the child's, so 0xFF with a
     child's 0x0C becomes 0x0C and returns 1; a node that already has 0x0D refuses that child. */
  if (B(t + field) == 0xFF) {
    B(t + field) = B(child + field);
    return 1;
  }
  return B(t + field) == B(child + field);
}

/* Bypasses pass-through children whose d is of kind 5 or 6, which SimplifySrc leaves in place. It
   looks one level deep, does not repeat, and returns 0 whatever it changed. */
AT(simplify2) u32 TUL_TExpSimplify2(u32 t) {
  u32 i;
  for (i = 0; i < 4; ++i) {
    const u32 slot = CIN(t, i);
    /* Read up front, since copy_slot replaces the slot while the old child is still needed for the
       unref. */
    const u32 exp = W(slot + S_EXP), sel = B(slot + S_SEL), kind = B(slot + S_KIND);
    u32 src, take = 0;
    if (sel != 1 || kind != 1) continue;
    if (B(exp + C_OP) != 0 || sel_of(CIN(exp, 0)) != 7 || sel_of(CIN(exp, 1)) != 7 || B(exp + C_BIAS) != 0 ||
        B(exp + C_SCALE) != 0)
      continue;
    src = CIN(exp, 3);
    if (B(src + S_KIND) == 5)
      take = 1;
    else if (B(src + S_KIND) == 6)
      take = konst_ok(t, exp, KC_SEL);
    if (!take) continue;
    copy_slot(slot, src);
    ref_slot(slot);
    TUL_TExpUnref(exp, 1);
  }
  /* The alpha inputs follow the same test. The selection is kept in s because the unref of the
     child comes after the slot has been replaced. */
  for (i = 0; i < 4; ++i) {
    const u32 slot = AIN(t, i);
    u32 child, s, src, take = 0;
    if (B(slot + S_KIND) != 1) continue;
    child = W(slot + S_EXP);
    s = sel_of(slot);
    if (B(child + A_OP) != 0 || sel_of(AIN(child, 0)) != 7 || sel_of(AIN(child, 1)) != 7 ||
        B(child + A_BIAS) != 0 || B(child + A_SCALE) != 0)
      continue;
    src = AIN(child, 3);
    if (B(src + S_KIND) == 5)
      take = 1;
    else if (B(src + S_KIND) == 6)
      take = konst_ok(t, child, KA_SEL);
    if (!take) continue;
    copy_slot(slot, src);
    ref_slot(slot);
    TUL_TExpUnref(child, s);
  }
  return 0;
}
