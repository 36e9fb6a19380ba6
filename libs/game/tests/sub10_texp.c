/* The TEV expression unit as guest code at its guest addresses, written from
   the steps of each function, for the lockstep tests of its ports. */
#include "sub10_guest.h"

/* Strings are named by guest address rather than as C literals, so a stop reports the same words
   wherever it is raised; the tests compare the assert's line number and the address of its text. */
#define FILE_STR 0x804D5FC8u
#define NODE_STR 0x804D5FD0u
#define KIND_STR 0x804D5FD8u
#define LIST_STR 0x80407738u
#define TEV_STR 0x80407760u
#define HOME_STR 0x80407A14u

u32 AssignColorReg(u32 node, u32 i, u32 usage);
u32 AssignAlphaReg(u32 node, u32 i, u32 usage);
u32 AssignColorKonst(u32 node, u32 i, u32 usage);
u32 AssignAlphaKonst(u32 node, u32 i, u32 usage);
u32 TExpAssignReg(u32 node, u32 usage);
void TExp2TevDesc(u32 node, u32 desc, u32 colour_flag, u32 alpha_flag);
void TUL_TExpColorInSub(u32 node, u32 sel, u32 src, u32 i);
void TUL_TExpAlphaInSub(u32 node, u32 sel, u32 src, u32 i);
void TUL_TExpSetReg(u32 first);
u32 TUL_TExpSimplify(u32 t);
u32 TUL_TExpSimplify2(u32 t);
u32 TUL_TExpMakeDag(u32 root, u32 dag);
void TUL_TExpSchedule(u32 count, u32 dag, u32 out, u32 usage);
u32 TUL_Index2TevStage(u32 index);
u32 TUL_StateAssignTev(void);
void TUL_SetupTevStage(u32 desc);
void TUL_StateInvalidate(u32 mask);
void GXPixModeSync(void);
typedef struct {
  u8 r, g, b, a;
} GXColor;
void GXSetTevKColor(u32 id, GXColor c);
void GXSetTevColor(u32 id, GXColor c);

AT(gettype) u32 TUL_TExpGetType(u32 t) { return texp_type(t); }

AT(ref) void TUL_TExpRef(u32 t, u32 sel) { texp_ref(t, sel); }

/* Drops one hold on the colour side (sel 1) or the alpha side (other values) of a TEV node, or the
   single count of a constant. Counts stop at zero instead of wrapping. Once both sides of a node
   are at zero, the holds it had on its own inputs are given back by recursion, so a whole unused
   subtree lets go of its constants. */
AT(unref) void TUL_TExpUnref(u32 t, u32 sel) {
  const u32 kind = texp_type(t);
  if (kind == 1) {
    u32 i;
    /* Only the low byte of sel decides, so 0x101 counts as the colour side too. */
    if ((sel & 0xFF) == 1) {
      if (W(t + C_REFS) != 0) W(t + C_REFS) = W(t + C_REFS) - 1;
    } else {
      if (W(t + A_REFS) != 0) W(t + A_REFS) = W(t + A_REFS) - 1;
    }
    if (W(t + C_REFS) != 0 || W(t + A_REFS) != 0) return;
    for (i = 0; i < 4; ++i) {
      TUL_TExpUnref(W(CIN(t, i) + S_EXP), B(CIN(t, i) + S_SEL));
      TUL_TExpUnref(W(AIN(t, i) + S_EXP), B(AIN(t, i) + S_SEL));
    }
  } else if (kind == 4) {
    if (B(t + K_REFS) != 0) B(t + K_REFS) = B(t + K_REFS) - 1;
  }
}

/* Unlinks and frees the node that slot points to. The next pointer is read before the free and
   written into slot afterwards, so a caller looping on W(slot) sees the following node without
   moving slot. The sizes must match the allocations: 24 bytes for a constant, 108 for a TEV node. */
INLINE void free_at(u32 slot) {
  const u32 node = W(slot);
  const u32 next = W(node + NEXT);
  tulFreeMemPiece(node, texp_type(node) == 4 ? 24 : 108);
  W(slot) = next;
}

/* Removes nodes of one kind from the list, or of both kinds when kind is 7, and returns the new
   head. The walks hold the address of the link rather than the node, first the local head and then
   a node's NEXT word, so removing the first node needs no special case. */
IN_STEP_ORDER AT(freelist) u32 TUL_TExpFreeList(u32 head, u32 kind, u32 force) {
  u32 local = head;
  u32 slot, node;
  /* A forced walk frees matching nodes whatever their counts say and does not release their
     inputs. Constants used by a freed TEV node therefore keep their counts. */
  if (force != 0) {
    slot = (u32)&local;
    while ((node = W(slot)) != 0) {
      const u32 k = W(node + KIND);
      if (kind != 7 && k != kind) {
        slot = node + NEXT;
      } else if (k == 4 || k == 1) {
        free_at(slot);
      } else {
        __assert(FILE_STR, 219, KIND_STR);
        slot = node + NEXT;
      }
    }
  }
  if (kind == 1 || kind == 7) {
    for (node = local; node != 0; node = W(node + NEXT)) {
      if (W(node + KIND) == 1 && W(node + C_REFS) == 0 && W(node + C_REFS) == 0) {
        TUL_TExpUnref(node, 1);
        TUL_TExpUnref(node, 5);
      }
    }
  }
  /* The last walk looks at the counts: a constant goes when its one count is zero, a TEV node when
     neither its colour nor its alpha is held. */
  slot = (u32)&local;
  while ((node = W(slot)) != 0) {
    const u32 k = W(node + KIND);
    if (kind != 7 && k != kind) {
      slot = node + NEXT;
    } else if (k == 4) {
      if (B(node + K_REFS) == 0)
        free_at(slot);
      else
        slot = node + NEXT;
    } else if (k == 1) {
      if (W(node + C_REFS) == 0 && W(node + A_REFS) == 0)
        free_at(slot);
      else
        slot = node + NEXT;
    } else {
      __assert(FILE_STR, 267, KIND_STR);
      slot = node + NEXT;
    }
  }
  return local;
}

/* Makes an empty TEV node and pushes it on the front of the list; list is the address of the head
   word, not the head itself. */
AT(tev) u32 TUL_TExpTev(u32 list) {
  u32 node, i;
  if (list == 0) __assert(FILE_STR, 294, LIST_STR);
  node = tulAllocMemPiece(108);
  if (node == 0) __assert(FILE_STR, 62, NODE_STR);
  /* Filling with 0xFF marks each byte field as not chosen yet, which later code tests for in the
     ops, swaps, konst selectors and destinations. Counts, texture and input expressions need zero
     instead, so they are cleared one by one below. */
  memset(node, 0xFF, 108);
  W(node + KIND) = 1;
  W(node + NEXT) = W(list);
  W(list) = node;
  W(node + C_REFS) = 0;
  W(node + A_REFS) = 0;
  W(node + TEX) = 0;
  for (i = 0; i < 4; ++i) {
    W(CIN(node, i) + S_EXP) = 0;
    W(AIN(node, i) + S_EXP) = 0;
  }
  return node;
}

/* Returns the constant for a value address and component, sharing an existing node when both
   match. Sharing lets several inputs use one register home. The value itself is not read here: val
   is an address that TUL_TExpSetReg reads at each setup. */
AT(cnst) u32 TUL_TExpCnst(u32 val, u32 comp, u32 ctype, u32 list) {
  u32 n, node;
  if (list == 0) __assert(FILE_STR, 361, LIST_STR);
  for (n = W(list); n != 0; n = W(n + NEXT)) {
    if (W(n + KIND) == 4 && W(n + K_VAL) == val && W(n + K_COMP) == comp) {
      /* The element type is not part of the key, so the same address and component asked for with
         another type stops here. */
      if (W(n + K_CTYPE) != ctype) __assert(FILE_STR, 368, 0x80407744);
      return n;
    }
  }
  /* Component 7 makes no node; the caller gets 0, and the input functions turn a source of kind 0
     into the zero input. */
  if (comp == 7) return 0;
  node = tulAllocMemPiece(24);
  if (node == 0) __assert(FILE_STR, 70, NODE_STR);
  W(node + KIND) = 4;
  W(node + NEXT) = W(list);
  W(list) = node;
  B(node + K_REFS) = 0;
  W(node + K_VAL) = val;
  W(node + K_COMP) = comp;
  W(node + K_CTYPE) = ctype;
  /* 0xFF means no home yet. The assign functions replace it with 0 to 3 for a konst register or 4
     to 7 for a TEV slot. */
  B(node + K_REG) = 0xFF;
  B(node + K_REG_COMP) = 0xFF;
  return node;
}

/* Shared by the colour and alpha sides, whose fields lie in the same order from base: op, clamp,
   bias, scale. Ops 0 and 1 keep the given bias and scale; for higher ops both are forced to zero.
   Clamp is stored as 0 or 1 from its low byte. */
INLINE void set_op(u32 node, u32 base, u32 op, u32 bias, u32 scale, u32 clamp) {
  B(node + base) = op;
  B(node + base + 1) = (clamp & 0xFF) != 0 ? 1 : 0;
  if (op < 2) {
    B(node + base + 2) = bias;
    B(node + base + 3) = scale;
  } else {
    B(node + base + 2) = 0;
    B(node + base + 3) = 0;
  }
}

AT(colorop) void TUL_TExpColorOp(u32 node, u32 op, u32 bias, u32 scale, u32 clamp) {
  if (node == 0) __assert(FILE_STR, 408, NODE_STR);
  if (texp_type(node) != 1) __assert(FILE_STR, 409, TEV_STR);
  set_op(node, C_OP, op, bias, scale, clamp);
}

AT(alphaop) void TUL_TExpAlphaOp(u32 node, u32 op, u32 bias, u32 scale, u32 clamp) {
  if (node == 0) __assert(FILE_STR, 434, NODE_STR);
  if (texp_type(node) != 1) __assert(FILE_STR, 435, TEV_STR);
  set_op(node, A_OP, op, bias, scale, clamp);
}

/* The swap table a texture or rasterised colour input names; 0xFF none. */
INLINE void choose_swap(u32 node, u32 field, u32 slot, u32 sel, u32 colour_arg, u32 bad_line, u32 differ_line,
                        u32 differ_str) {
  u32 swap = 0xFF;
  /* Selections 1 to 4 read colour through swap table sel - 1, so sel 3 asks for table 2. Selection
     5 reads alpha and asks for no table, leaving swap at 0xFF. */
  if (sel >= 1 && sel <= 4) {
    B(slot + S_ARG) = colour_arg;
    swap = sel - 1;
  } else if (sel == 5) {
    B(slot + S_ARG) = colour_arg + 1;
  } else {
    __assert(FILE_STR, bad_line, KIND_STR);
  }
  /* A node has one table for this source, shared by its inputs. The first input that needs one
     sets it and later ones must agree: after sel 3 has stored 2, an input with sel 2 wants table 1
     and stops. */
  if (B(node + field) == 0xFF)
    B(node + field) = swap;
  else if (swap != 0xFF && swap != B(node + field))
    __assert(FILE_STR, differ_line, differ_str);
}

AT(colorinsub) void TUL_TExpColorInSub(u32 node, u32 sel, u32 src, u32 i) {
  const u32 slot = CIN(node, i);
  /* The old input is remembered now and released at the very end, after the new source has been
     referenced. Setting the same expression again then goes from one hold to two and back;
     releasing first would reach zero and give up the node's own inputs. */
  const u32 saved_sel = B(slot + S_SEL), saved_exp = W(slot + S_EXP);
  B(slot + S_KIND) = texp_type(src);
  B(slot + S_SEL) = sel;
  W(slot + S_EXP) = src;
  B(slot + S_ARG) = 0xFF;
  /* Selections 7 to 15 are built-in values that take no hold on a source. Zero, 8 and 12 have
     direct TEV arguments (15, 12 and 13); the others go through the konst argument 14. */
  if (sel >= 7 && sel <= 15) {
    if (sel == 7) {
      B(slot + S_ARG) = 15;
      B(slot + S_KIND) = 0;
      W(slot + S_EXP) = 0;
    } else if (sel == 8) {
      B(slot + S_ARG) = 12;
      B(slot + S_KIND) = 5;
      W(slot + S_EXP) = 0;
    } else if (sel == 12) {
      B(slot + S_ARG) = 13;
      B(slot + S_KIND) = 5;
      W(slot + S_EXP) = 0;
    } else {
      /* The selector counts down as sel goes up: 9 gives 7 and 15 gives 1. */
      const u32 k = 16 - sel;
      B(slot + S_ARG) = 14;
      if (B(node + KC_SEL) == 0xFF)
        B(node + KC_SEL) = k;
      else if (B(node + KC_SEL) == k)
        TUL_Vozaz(FILE_STR, 503, 0x80407784);
      B(slot + S_KIND) = 6;
    }
  } else {
    switch (B(slot + S_KIND)) {
      case 0:
        B(slot + S_KIND) = 0;
        B(slot + S_SEL) = 7;
        B(slot + S_ARG) = 15;
        break;
      case 1:
        if (sel != 1 && sel != 5) __assert(FILE_STR, 519, 0x804077AC);
        /* Inputs a, b and c of a TEV stage take 8-bit unsigned values while d also takes the wider
           signed range, so an unclamped result is accepted for input 3 alone. */
        if (i != 3) {
          if (sel == 1 && B(src + C_CLAMP) == 0) __assert(FILE_STR, 521, 0x804077D4);
          if (sel == 5 && B(src + A_CLAMP) == 0) __assert(FILE_STR, 522, 0x80407808);
        }
        texp_ref(W(slot + S_EXP), B(slot + S_SEL));
        break;
      case 2: choose_swap(node, TEX_SWAP, slot, sel, 8, 557, 562, 0x80407838); break;
      case 3: choose_swap(node, RAS_SWAP, slot, sel, 10, 605, 610, 0x80407868); break;
      case 4:
        /* The constant's own component replaces the requested selection. The word is big-endian,
           so its low byte is at offset 3. The argument stays 0xFF until TExpAssignReg finds the
           constant a home. */
        B(slot + S_SEL) = B(src + K_COMP + 3);
        texp_ref(W(slot + S_EXP), B(slot + S_SEL));
        break;
      default: __assert(FILE_STR, 628, KIND_STR);
    }
  }
  TUL_TExpUnref(saved_exp, saved_sel);
}

AT(colorin)
void TUL_TExpColorIn(u32 node, u32 sa, u32 a, u32 sb, u32 b, u32 sc, u32 c, u32 sd, u32 d) {
  if (node == 0) __assert(FILE_STR, 691, NODE_STR);
  if (texp_type(node) != 1) __assert(FILE_STR, 692, TEV_STR);
  /* The inputs are set in the order a to d, so a clash over a swap table is reported at the later
     input. */
  TUL_TExpColorInSub(node, sa, a, 0);
  TUL_TExpColorInSub(node, sb, b, 1);
  TUL_TExpColorInSub(node, sc, c, 2);
  TUL_TExpColorInSub(node, sd, d, 3);
}

/* The alpha counterpart of TUL_TExpColorInSub, with the same rule of referencing the new source
   before releasing the old one. Its built-in values other than zero all pass through the konst
   selector, because here 8 and 12 have no argument of their own. */
AT(alphainsub) void TUL_TExpAlphaInSub(u32 node, u32 sel, u32 src, u32 i) {
  const u32 slot = AIN(node, i);
  const u32 saved_sel = B(slot + S_SEL), saved_exp = W(slot + S_EXP);
  B(slot + S_SEL) = sel;
  W(slot + S_EXP) = src;
  B(slot + S_KIND) = texp_type(src);
  B(slot + S_ARG) = 0xFF;
  if (sel >= 8 && sel <= 15) {
    /* Selection 8 maps to 0 and the rest to 16 - sel, so 12 gives 4 and 15 gives 1. */
    const u32 k = sel == 8 ? 0 : 16 - sel;
    W(slot + S_EXP) = 0;
    B(slot + S_ARG) = 6;
    /* One alpha konst selector serves the whole node, so a second built-in value is accepted only
       if it needs the same selector. */
    if (B(node + KA_SEL) == 0xFF)
      B(node + KA_SEL) = k;
    else if (B(node + KA_SEL) != k)
      __assert(FILE_STR, 748, 0x804078B4);
    B(slot + S_KIND) = 6;
  } else if (sel == 7) {
    B(slot + S_KIND) = 0;
    B(slot + S_ARG) = 7;
    W(slot + S_EXP) = 0;
  } else {
    switch (B(slot + S_KIND)) {
      case 0:
        W(slot + S_EXP) = 0;
        B(slot + S_KIND) = 0;
        B(slot + S_SEL) = 7;
        B(slot + S_ARG) = 7;
        break;
      case 1:
        if (sel != 5) __assert(FILE_STR, 771, 0x804078C8);
        if (i != 3 && B(src + A_CLAMP) == 0) __assert(FILE_STR, 772, 0x804078D8);
        texp_ref(W(slot + S_EXP), B(slot + S_SEL));
        break;
      case 2:
        if (sel != 5) __assert(FILE_STR, 782, 0x804078C8);
        B(slot + S_ARG) = 4;
        break;
      case 3:
        if (sel != 5) __assert(FILE_STR, 786, 0x804078C8);
        B(slot + S_ARG) = 5;
        break;
      case 4:
        /* Selections 5 and 6 are both accepted, but the constant must be a scalar (component 6),
           and the input is stored with selection 6 either way. */
        if (sel != 5 && sel != 6) __assert(FILE_STR, 776, 0x804078F8);
        if (W(src + K_COMP) != 6) __assert(FILE_STR, 777, 0x8040791C);
        B(slot + S_SEL) = 6;
        texp_ref(W(slot + S_EXP), 6);
        break;
      default: __assert(FILE_STR, 790, KIND_STR);
    }
  }
  TUL_TExpUnref(saved_exp, saved_sel);
}

AT(alphain)
void TUL_TExpAlphaIn(u32 node, u32 sa, u32 a, u32 sb, u32 b, u32 sc, u32 c, u32 sd, u32 d) {
  if (node == 0) __assert(FILE_STR, 821, NODE_STR);
  if (texp_type(node) != 1) __assert(FILE_STR, 822, TEV_STR);
  TUL_TExpAlphaInSub(node, sa, a, 0);
  TUL_TExpAlphaInSub(node, sb, b, 1);
  TUL_TExpAlphaInSub(node, sc, c, 2);
  TUL_TExpAlphaInSub(node, sd, d, 3);
}

AT(order) void TUL_TExpOrder(u32 node, u32 tex, u32 chan) {
  if (node == 0) __assert(FILE_STR, 837, NODE_STR);
  if (texp_type(node) != 1) __assert(FILE_STR, 838, TEV_STR);
  /* A texture of 0 means none; TExp2TevDesc then writes 255 for the two fields that
     TUL_TExpSetupTev would otherwise fill from the texture object. */
  W(node + TEX) = tex;
  B(node + CHAN) = chan;
}

/* Register and constant homes. */
#define KONST_C(u, k) ((u) + 0x0C + 2 * (k))
/* The usage table holds a colour byte and an alpha byte for each konst register, from 0x0C, and
   for each TEV slot, from 0x14. A konst colour byte counts the parts taken, 0 to 3; a slot's
   colour byte is free only at zero, and an alpha byte likewise. */
#define KONST_A(u, k) ((u) + 0x0D + 2 * (k))
#define SLOT_C(u, r) ((u) + 0x14 + 2 * (r))
#define SLOT_A(u, r) ((u) + 0x15 + 2 * (r))
/* Table entries are big-endian words, so the byte at offset 3 is the value that fits an input's
   argument field. */
#define LOW(table, i) B((table) + 4 * (i) + 3)
#define C_IN_560 0x80407964u
#define A_IN_559 0x80407954u
#define IN_592 0x80407974u
#define CSEL_610 0x804079C4u
#define XSEL_609 0x80407984u
#define SEL_652 0x804079D4u

/* Gives a colour input's constant a TEV slot, or reuses the slot it has. A scalar takes a slot's
   alpha part, a colour its three colour parts. Returns 0, or 0xFFFFFFFF with nothing written when
   no slot is free or the constant already lives in a konst register. */
AT(acr) u32 AssignColorReg(u32 node, u32 i, u32 usage) {
  const u32 in = CIN(node, i);
  const u32 c = W(in + S_EXP);
  if (B(c + K_REG) == 0xFF) {
    u32 r, part, table;
    if (W(c + K_COMP) == 6) {
      for (r = 0; r < 4 && B(SLOT_A(usage, r)) != 0; ++r) {
      }
      if (r == 4) return 0xFFFFFFFFu;
      B(SLOT_A(usage, r)) = 1;
      part = 3;
      table = A_IN_559;
    } else {
      for (r = 0; r < 4 && B(SLOT_C(usage, r)) != 0; ++r) {
      }
      if (r == 4) return 0xFFFFFFFFu;
      B(SLOT_C(usage, r)) = 3;
      part = 0;
      table = C_IN_560;
    }
    B(c + K_REG) = 4 + r;
    B(c + K_REG_COMP) = part;
    /* Leaving kind 4 marks the input as settled: TExpAssignReg skips it from now on. */
    B(in + S_KIND) = 5;
    B(in + S_ARG) = LOW(table, r);
    return 0;
  }
  if (B(c + K_REG) < 4) return 0xFFFFFFFFu;
  B(in + S_KIND) = 5;
  /* Homes 4 to 7 are slots 0 to 3, so home 6 reads table entry 2. The component picks between the
     alpha and the colour arguments. */
  B(in + S_ARG) = LOW(W(c + K_COMP) == 6 ? A_IN_559 : C_IN_560, B(c + K_REG) - 4);
  return 0;
}

/* Draws on the same alpha bytes as scalars on the colour side, so a scalar placed by either side
   can be read by the other from the one slot. */
AT(aar) u32 AssignAlphaReg(u32 node, u32 i, u32 usage) {
  const u32 in = AIN(node, i);
  const u32 c = W(in + S_EXP);
  if (B(c + K_REG) == 0xFF) {
    u32 r;
    for (r = 0; r < 4 && B(SLOT_A(usage, r)) != 0; ++r) {
    }
    if (r == 4) return 0xFFFFFFFFu;
    B(SLOT_A(usage, r)) = 1;
    B(c + K_REG) = 4 + r;
    B(c + K_REG_COMP) = 3;
    B(in + S_KIND) = 5;
    B(in + S_ARG) = LOW(IN_592, r);
    return 0;
  }
  if (B(c + K_REG) < 4) return 0xFFFFFFFFu;
  B(in + S_KIND) = 5;
  B(in + S_ARG) = LOW(IN_592, B(c + K_REG) - 4);
  return 0;
}

/* A scalar's konst home: the alpha of K1..K3, then R, G, B of K0..K3. */
INLINE u32 konst_scalar(u32 c, u32 usage) {
  u32 k;
  /* K0 is left out of the alpha search, so its alpha is never given to a scalar. */
  for (k = 1; k < 4; ++k) {
    if (B(KONST_A(usage, k)) == 0) {
      B(KONST_A(usage, k)) = 1;
      B(c + K_REG) = k;
      B(c + K_REG_COMP) = 3;
      return 1;
    }
  }
  for (k = 0; k < 4; ++k) {
    /* The count of parts taken is also the next free part: with one scalar in K0 the count is 1,
       so the next gets green and the count becomes 2. A count of 3 means full, which is also what
       a whole colour leaves behind. */
    const u32 n = B(KONST_C(usage, k));
    if (n < 3) {
      B(c + K_REG) = k;
      B(KONST_C(usage, k)) = n + 1;
      B(c + K_REG_COMP) = n;
      return 1;
    }
  }
  return 0;
}

AT(ack) u32 AssignColorKonst(u32 node, u32 i, u32 usage) {
  const u32 in = CIN(node, i);
  const u32 c = W(in + S_EXP);
  u32 word;
  if (B(c + K_REG) == 0xFF) {
    if (W(c + K_COMP) != 6) {
      u32 k;
      /* A whole colour needs a register with no colour part taken, so one scalar in K0's red is
         enough to send it on to K1. */
      for (k = 0; k < 4 && B(KONST_C(usage, k)) != 0; ++k) {
      }
      if (k == 4) return 0xFFFFFFFFu;
      B(KONST_C(usage, k)) = 3;
      B(c + K_REG) = k;
      B(c + K_REG_COMP) = 0;
    } else if (!konst_scalar(c, usage)) {
      return 0xFFFFFFFFu;
    }
  } else if (B(c + K_REG) > 3) {
    return 0xFFFFFFFFu;
  }
  /* A scalar's selector depends on both register and part, four words per register: K1 with part 3
     is at 16 + 12 = 28 bytes. A colour's depends on the register alone. */
  if (W(c + K_COMP) == 6)
    word = W(XSEL_609 + 16 * B(c + K_REG) + 4 * B(c + K_REG_COMP));
  else
    word = W(CSEL_610 + 4 * B(c + K_REG));
  B(node + KC_SEL) = word;
  B(in + S_KIND) = 6;
  B(in + S_ARG) = 14;
  return 0;
}

/* Alpha inputs have no whole-colour case, so a constant without a home goes straight to the scalar
   search. As on the colour side, a constant that lives in a TEV slot is refused, and the caller
   then tries AssignAlphaReg. */
AT(aak) u32 AssignAlphaKonst(u32 node, u32 i, u32 usage) {
  const u32 in = AIN(node, i);
  const u32 c = W(in + S_EXP);
  if (B(c + K_REG) == 0xFF) {
    if (!konst_scalar(c, usage)) return 0xFFFFFFFFu;
  } else if (B(c + K_REG) > 3) {
    return 0xFFFFFFFFu;
  }
  B(node + KA_SEL) = W(SEL_652 + 16 * B(c + K_REG) + 4 * B(c + K_REG_COMP));
  B(in + S_KIND) = 6;
  B(in + S_ARG) = 6;
  return 0;
}

/* Finds homes for the constants of one node, colour side first, then alpha, and records them in
   usage so that later nodes see them as taken. A side nobody references is left alone; the counts
   are compared as signed. */
AT(assignreg) u32 TExpAssignReg(u32 node, u32 usage) {
  u32 i, r;
  if ((s32)W(node + C_REFS) > 0) {
    /* A stage has one konst selector per side. If a built-in value has already claimed it,
       constants on that side may go only to TEV slots. */
    if (B(node + KC_SEL) == 0xFF) {
      /* This is a plain pass of input d: op 0, a and b zero, no bias or scale. Input c then has no
         effect on the result, so d is the one input given a home. */
      if (B(node + C_OP) == 0 && B(CIN(node, 0) + S_SEL) == 7 && B(CIN(node, 1) + S_SEL) == 7 &&
          B(node + C_BIAS) == 0 && B(node + C_SCALE) == 0 && B(CIN(node, 3) + S_KIND) == 4) {
        r = AssignColorKonst(node, 3, usage);
        /* A refusal writes nothing, so the second kind of home can be tried with the usage table
           unchanged. */
        if ((s32)r < 0) r = AssignColorReg(node, 3, usage);
        if ((s32)r < 0) {
          __assert(FILE_STR, 1160, HOME_STR);
          return r;
        }
      } else {
        for (i = 0; i < 4; ++i) {
          if (B(CIN(node, i) + S_KIND) != 4) continue;
          r = AssignColorKonst(node, i, usage);
          if ((s32)r < 0) r = AssignColorReg(node, i, usage);
          if ((s32)r < 0) {
            __assert(FILE_STR, 1181, HOME_STR);
            return r;
          }
        }
      }
    } else {
      for (i = 0; i < 4; ++i) {
        if (B(CIN(node, i) + S_KIND) != 4) continue;
        r = AssignColorReg(node, i, usage);
        if ((s32)r < 0) {
          __assert(FILE_STR, 1147, HOME_STR);
          return r;
        }
      }
    }
  }
  if ((s32)W(node + A_REFS) <= 0) return 0;
  if (B(node + KA_SEL) == 0xFF) {
    if (B(node + A_OP) == 0 && B(AIN(node, 0) + S_SEL) == 7 && B(AIN(node, 1) + S_SEL) == 7 &&
        B(node + A_BIAS) == 0 && B(node + A_SCALE) == 0 && B(AIN(node, 3) + S_KIND) == 4) {
      /* For a passed alpha constant the order is turned round: a TEV slot first, then a konst
         register. The general alpha case below tries konst first. */
      r = AssignAlphaReg(node, 3, usage);
      if ((s32)r < 0) r = AssignAlphaKonst(node, 3, usage);
      if ((s32)r < 0) {
        __assert(FILE_STR, 1218, HOME_STR);
        return r;
      }
      return 0;
    }
    for (i = 0; i < 4; ++i) {
      if (B(AIN(node, i) + S_KIND) != 4) continue;
      r = AssignAlphaKonst(node, i, usage);
      if ((s32)r < 0) r = AssignAlphaReg(node, i, usage);
      if ((s32)r < 0) {
        __assert(FILE_STR, 1231, HOME_STR);
        return r;
      }
    }
  } else {
    for (i = 0; i < 4; ++i) {
      if (B(AIN(node, i) + S_KIND) != 4) continue;
      r = AssignAlphaReg(node, i, usage);
      if ((s32)r < 0) {
        __assert(FILE_STR, 1206, HOME_STR);
        return r;
      }
    }
  }
  return 0;
}

/* Stage descriptions. */
#define DST_740 0x80407A20u

INLINE u32 or_default(u32 byte, u32 fallback) { return byte == 0xFF ? fallback : byte; }

/* Fills one 120-byte stage description from a node. The two flags are addresses of words shared by
   the calls for successive stages; each stays 1 until a stage has written that side of the
   previous-result register, so calls must follow the order in which stages run. */
AT(tevdesc) void TExp2TevDesc(u32 node, u32 d, u32 colour_flag, u32 alpha_flag) {
  u32 i;
  if (node == 0) __assert(FILE_STR, 1296, NODE_STR);
  if (d == 0) __assert(FILE_STR, 1297, 0x804D5FDC);
  if (texp_type(node) != 1) __assert(FILE_STR, 1298, TEV_STR);
  W(d + 0x00) = 0;
  W(d + 0x04) = 1;
  W(d + 0x74) = W(node + TEX);
  if (W(node + TEX) == 0) {
    W(d + 0x0C) = 255;
    W(d + 0x10) = 255;
  }
  W(d + 0x14) = B(node + CHAN);
  W(d + 0x64) = or_default(B(node + RAS_SWAP), 0);
  W(d + 0x68) = or_default(B(node + TEX_SWAP), 0);
  W(d + 0x6C) = or_default(B(node + KC_SEL), 0);
  W(d + 0x70) = or_default(B(node + KA_SEL), 0);
  {
    const u32 aop = B(node + A_OP);
    /* Alpha ops 8 to 13 compare the colour inputs, so the colour side must be described even when
       nothing reads its colour. */
    if (B(node + C_OP) != 0xFF && (W(node + C_REFS) != 0 || (aop >= 8 && aop <= 13))) {
      W(d + 0x18) = B(node + C_OP);
      for (i = 0; i < 4; ++i) W(d + 0x1C + 4 * i) = or_default(B(CIN(node, i) + S_ARG), 15);
      W(d + 0x2C) = or_default(B(node + C_SCALE), 0);
      W(d + 0x30) = or_default(B(node + C_BIAS), 0);
      B(d + 0x34) = B(node + C_CLAMP) != 0 ? 1 : 0;
      if (B(node + C_DST) == 0xFF) __assert(FILE_STR, 1361, 0x80407A30);
      W(d + 0x38) = W(DST_740 + 4 * B(node + C_DST));
      /* Destination 0 is the previous-result register; once written, later stages may pass it on. */
      if (W(d + 0x38) == 0) W(colour_flag) = 0;
    } else {
      W(d + 0x18) = 0;
      W(d + 0x1C) = 15;
      W(d + 0x20) = 15;
      W(d + 0x24) = 15;
      /* An unused colour side still has to output something. Before anything has been written, d
         is the zero input 15 and the flag is cleared; after that d is 0, which passes the previous
         colour through unchanged. */
      if (W(colour_flag) != 0) {
        W(colour_flag) = 0;
        W(d + 0x28) = 15;
      } else {
        W(d + 0x28) = 0;
      }
      W(d + 0x2C) = 0;
      W(d + 0x30) = 0;
      B(d + 0x34) = 0;
      W(d + 0x38) = 0;
    }
  }
  if (B(node + A_OP) != 0xFF && W(node + A_REFS) != 0) {
    W(d + 0x3C) = B(node + A_OP);
    for (i = 0; i < 4; ++i) W(d + 0x40 + 4 * i) = or_default(B(AIN(node, i) + S_ARG), 7);
    W(d + 0x50) = or_default(B(node + A_SCALE), 0);
    W(d + 0x54) = or_default(B(node + A_BIAS), 0);
    B(d + 0x58) = B(node + A_CLAMP) != 0 ? 1 : 0;
    if (B(node + A_DST) == 0xFF) __assert(FILE_STR, 1397, 0x80407A4C);
    W(d + 0x5C) = W(DST_740 + 4 * B(node + A_DST));
    if (W(d + 0x5C) == 0) W(alpha_flag) = 0;
    W(d + 0x60) = 0;
  } else {
    W(d + 0x3C) = 0;
    W(d + 0x40) = 7;
    W(d + 0x44) = 7;
    W(d + 0x48) = 7;
    /* The same choice for alpha, where the zero input is 7 and 0 is the previous alpha. */
    if (W(alpha_flag) != 0) {
      W(alpha_flag) = 0;
      W(d + 0x4C) = 7;
    } else {
      W(d + 0x4C) = 0;
    }
    W(d + 0x50) = 0;
    W(d + 0x54) = 0;
    B(d + 0x58) = 0;
    W(d + 0x5C) = 0;
    W(d + 0x60) = 0;
  }
}

/* Colour register upload. */
INLINE u32 clamp_byte(s32 v) { return v < 0 ? 0 : v > 255 ? 255 : (u32)v; }
/* The compare is unsigned: a word of 0xFFFFFFFF becomes 255 here, but 0 in clamp_byte, which takes
   it as -1. */
INLINE u32 min255(u32 v) { return v > 255 ? 255 : v; }
/* Scales 0..1 to 0..255, cutting off the fraction before clamping: 0.5 gives 127.5 and so 127, 2.0
   gives 255 and -0.5 gives 0. Type 3 is a float; other types reaching here are read as doubles. */
INLINE u32 float_byte(u32 ctype, u32 at) {
  if (ctype == 3) {
    const float x = 255.0f * *(volatile float*)at;
    return clamp_byte((s32)x);
  }
  {
    const double x = 255.0 * *(volatile double*)at;
    return clamp_byte((s32)x);
  }
}
INLINE u32 element_size(u32 ctype) { return ctype == 0 ? 1 : ctype == 1 ? 2 : ctype == 2 || ctype == 3 ? 4 : 8; }

/* Reads the constants' current values and gathers them by register before any upload, since
   several scalars can share one register. The list may hold constants only; a TEV node stops it. */
AT(setreg) void TUL_TExpSetReg(u32 first) {
  GXColor colour[8];
  u32 mask = 0, n, r;
  for (n = first; n != 0; n = W(n + NEXT)) {
    u32 val, ctype;
    if (W(n + KIND) != 4) __assert(FILE_STR, 1425, 0x80407A84);
    r = B(n + K_REG);
    /* Skips constants that never got a home, whose register is still 0xFF. */
    if (r > 7) continue;
    mask |= 1u << r;
    val = W(n + K_VAL);
    ctype = W(n + K_CTYPE);
    if (W(n + K_COMP) == 1) {
      if (ctype == 2) {
        colour[r].r = min255(W(val));
        colour[r].g = min255(W(val + 4));
        colour[r].b = min255(W(val + 8));
      } else if (ctype == 0) {
        GXColor scratch;
        scratch.r = B(val);
        scratch.g = B(val + 1);
        scratch.b = B(val + 2);
        scratch.a = B(val + 3);
        /* A three-part colour must not disturb the alpha, which may hold a scalar gathered earlier
           for the same register. */
        scratch.a = colour[r].a;
        colour[r] = scratch;
      } else {
        const u32 size = element_size(ctype);
        u32 c0, c1, c2;
        if (ctype == 1) {
          c0 = min255(H(val));
          c1 = min255(H(val + 2));
          c2 = min255(H(val + 4));
        } else {
          c0 = float_byte(ctype, val);
          c1 = float_byte(ctype, val + size);
          c2 = float_byte(ctype, val + 2 * size);
        }
        colour[r].r = c0;
        colour[r].g = c1;
        colour[r].b = c2;
      }
    } else {
      u32 s;
      if (ctype == 0)
        s = B(val);
      else if (ctype == 1)
        s = min255(H(val));
      else if (ctype == 2)
        s = clamp_byte((s32)W(val));
      else
        s = float_byte(ctype, val);
      /* A TEV slot holds a scalar either in its alpha or spread over red, green and blue; a konst
         register holds it in the single part recorded as its home. */
      if (r > 3) {
        if (B(n + K_REG_COMP) == 3) {
          colour[r].a = s;
        } else {
          colour[r].r = s;
          colour[r].g = s;
          colour[r].b = s;
        }
      } else {
        const u32 part = B(n + K_REG_COMP);
        if (part == 0)
          colour[r].r = s;
        else if (part == 1)
          colour[r].g = s;
        else if (part == 2)
          colour[r].b = s;
        else
          colour[r].a = s;
      }
    }
  }
  if (mask == 0) return;
  GXPixModeSync();
  for (r = 0; r < 4; ++r)
    if (mask & (1u << r)) GXSetTevKColor(W(0x80407A68u + 4 * r), colour[r]);
  /* One call site for the three slots, as for the konst registers. */
#pragma GCC unroll 1
  for (r = 4; r < 7; ++r)
    if (mask & (1u << r)) GXSetTevColor(W(0x80407A68u + 4 * r), colour[r]);
  TUL_StateInvalidate(16);
  GXPixModeSync();
}

/* The compiler driver. */
AT(setuptev) void TUL_TExpSetupTev(u32 descs, u32 consts) {
  u32 d;
  /* Constants are read afresh at each setup, so a value changed in memory takes effect without
     compiling again. */
  TUL_TExpSetReg(consts);
  for (d = descs; d != 0; d = W(d)) {
    const u32 tobj = W(d + 0x74);
    if (tobj != 0) {
      /* These two fields come from the texture object at setup time and replace what the
         description held, so the description must be handed on only after this. */
      W(d + 0x10) = W(tobj + 0x0C);
      W(d + 0x0C) = W(tobj + 0xA4);
    }
    TUL_StateAssignTev();
    TUL_SetupTevStage(d);
  }
}

AT(compile) u32 TUL_TExpCompile(u32 root, u32 out, u32 list) {
  u32 alpha_flag, colour_flag;
  u8 dag[32 * 40];
  u32 order[32];
  u8 usage[44];
  s32 n, i;
  colour_flag = 1;
  alpha_flag = 1;
  if (out == 0) __assert(FILE_STR, 1627, 0x804D5FE4);
  if (list == 0) __assert(FILE_STR, 1628, LIST_STR);
  memset((u32)usage, 0, 44);
  {
    const u32 kind = texp_type(root);
    if (kind == 1) {
      /* Holds the root on both sides so that it counts as used through the passes below; without
         it, TExpAssignReg would skip a root that nothing else references. */
      W(root + C_REFS) = W(root + C_REFS) + 1;
      W(root + A_REFS) = W(root + A_REFS) + 1;
    } else if (kind == 4) {
      B(root + K_REFS) = B(root + K_REFS) + 1;
      B(root + K_REFS) = B(root + K_REFS) + 1;
    }
  }
  TUL_TExpSimplify(root);
  n = TUL_TExpMakeDag(root, (u32)dag);
  /* Scheduling comes before the homes are given out, since both work on the same usage table and
     constants must avoid what it marks. */
  TUL_TExpSchedule(n, (u32)dag, (u32)order, (u32)usage);
  for (i = 0; i < n; ++i)
    if ((s32)TExpAssignReg(W((u32)&order[i]), (u32)usage) < 0) __assert(FILE_STR, 1660, HOME_STR);
  for (i = n - 1; i >= 0; --i) TUL_TExpSimplify2(W((u32)&order[i]));
  /* The graph and order are built again after the second simplification, and n is replaced with
     them. The usage table is not cleared in between, so the homes already given stay marked. */
  n = TUL_TExpMakeDag(root, (u32)dag);
  TUL_TExpSchedule(n, (u32)dag, (u32)order, (u32)usage);
  W(out) = 0;
  /* Stages are numbered from the end of the order: with n = 3, order[2] gets stage 0. Pushing each
     description on the front leaves the last stage first in the list, which works because each
     carries its own stage at offset 8. */
  for (i = 0; i < n; ++i) {
    const u32 d = tulAllocMemPiece(120);
    W(d + 8) = TUL_Index2TevStage(i);
    TExp2TevDesc(W((u32)&order[n - 1 - i]), d, (u32)&colour_flag, (u32)&alpha_flag);
    W(d) = W(out);
    W(out) = d;
  }
  /* TEV nodes go by force, which leaves the counts of their constants standing. The second call
     then drops just the unreferenced constants, and the list that remains holds what
     TUL_TExpSetReg accepts. */
  W(list) = TUL_TExpFreeList(W(list), 1, 1);
  W(list) = TUL_TExpFreeList(W(list), 4, 0);
  return n;
}

AT(freetevdesc) void TUL_TExpFreeTevDesc(u32 d) {
  while (d != 0) {
    /* The link is the first word of the block, so it must be read before the block is freed. The
       size matches the allocation in TUL_TExpCompile. */
    const u32 next = W(d);
    tulFreeMemPiece(d, 120);
    d = next;
  }
}
