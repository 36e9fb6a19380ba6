/* The inverse transform of one block of the movie decoder's MCU rows (the
   rows themselves are in assembly beside it), into the tiled row work areas
   of the locked cache. It is the paired-single one, one lane after the
   other: each lane of a paired operation is the single-precision operation
   of the same name. */
#include "sub86_zmv_guest.h"

// Turns 64 signed 16-bit coefficients into 64 clamped byte samples in two passes. The first scales
// each row by the float table at Gq, takes one of four routes depending on which coefficients are
// nonzero, and leaves eight floats per row in ZMVIDCTWorkspace. The second reads that workspace
// two columns at a time, one per lane, and writes samples to the tiles located by Gbase and Gwid,
// so those guest words must be set before the call. Keep the grouping of operations: regrouping
// single-precision arithmetic can change the low bits, and the tests also run in lockstep with the
// guest code.
typedef struct {
  float a, b;  // lane 0, lane 1
} Pair;

// k1 to k4 are multipliers used by the passes; k5 is only the bias added in the column pass.
typedef struct {
  float k1, k2, k3, k4, k5;
} Constants;

static inline __attribute__((always_inline)) Pair pair(float a, float b) {
  Pair p = {a, b};
  return p;
}
static inline __attribute__((always_inline)) Pair both(float k) { return pair(k, k); }
#define PAIRED2(name, op)                                                             \
  static inline __attribute__((always_inline)) Pair name(Pair x, Pair y) {          \
    return pair(op(x.a, y.a), op(x.b, y.b));                                        \
  }
// The middle operand is the multiplier and the last one the addend: madd gives x*c + y, msub x*c -
// y and nmsub y - x*c.
#define PAIRED3(name, op)                                                             \
  static inline __attribute__((always_inline)) Pair name(Pair x, Pair c, Pair y) {  \
    return pair(op(x.a, c.a, y.a), op(x.b, c.b, y.b));                              \
  }
PAIRED2(ps_add, fadds)
PAIRED2(ps_sub, fsubs)
PAIRED2(ps_mul, fmuls)
PAIRED3(ps_madd, fmadds)
PAIRED3(ps_msub, fmsubs)
PAIRED3(ps_nmsub, fnmsubs)
static inline __attribute__((always_inline)) Pair load_s16(u32 a) {
  return pair(frsp(double_of_s32(S16(a))), frsp(double_of_s32(S16(a + 2))));
}
static inline __attribute__((always_inline)) Pair load_f32(u32 a) { return pair(F32(a), F32(a + 4)); }
static inline __attribute__((always_inline)) void store_f32(u32 a, Pair p) {
  F32(a) = p.a;
  F32(a + 4) = p.b;
}
static inline __attribute__((always_inline)) float single_of_bits(u32 bits) {
  union {
    u32 u;
    float f;
  } v;
  v.u = bits;
  return v.f;
}
/* psq_st with GQR6: lane / 8 in single precision, clamped to 0..255,
   truncated. */
static inline __attribute__((always_inline)) u8 sample(float lane) {
  // Truncation comes before the clamp: 2047 gives 255.875 and then 255, 2048 gives 256 and is
  // clamped to 255, and -7 gives 0.
  const s32 t = fctiwz(fmuls(lane, single_of_bits(0x3E000000u)));
  return (u8)(t < 0 ? 0 : t > 255 ? 255 : t);
}
static inline __attribute__((always_inline)) void store_samples(u32 a, Pair p) {
  B8(a) = sample(p.a);
  B8(a + 1) = sample(p.b);
}

HELPER void zmv_inverse_dct_block(u32 in, u32 x, u32 lower_half, const Constants* k) {
  const Pair K1 = both(k->k1), K2 = both(k->k2), K3 = both(k->k3), K4 = both(k->k4), K5 = both(k->k5);
  const u32 q0 = W32(Gq);
  for (u32 r = 0; r < 8; ++r) {
    const u32 c = in + 16 * r, q = q0 + 32 * r, ws = ZMVIDCTWorkspace + 32 * r;
    const Pair D01 = ps_mul(load_s16(c), load_f32(q));
    Pair X01, X23, X54, X76;
    // Each 32-bit read covers two coefficients, so this asks whether any of coefficients 4 to 7 is
    // nonzero.
    if ((W32(c + 8) | W32(c + 12)) != 0) {
      const Pair D23 = ps_mul(load_s16(c + 4), load_f32(q + 8));
      const Pair C45 = load_s16(c + 8), Q45 = load_f32(q + 16);
      const Pair C67 = load_s16(c + 12), Q67 = load_f32(q + 24);
      // Lane 0 gathers the even coefficients and lane 1 the odd ones, so one run of paired
      // operations works on both halves. Some results matter in one lane only.
      const Pair M03 = pair(D01.a, D23.b), M21 = pair(D23.a, D01.b);
      const Pair G1 = ps_madd(C45, Q45, M03);
      const Pair G2 = ps_nmsub(C45, Q45, M03);
      const Pair G3 = ps_madd(C67, Q67, M21);
      const Pair G4 = ps_nmsub(C67, Q67, M21);
      const Pair G5 = ps_add(G1, G3);
      const Pair G6 = ps_sub(G1, G3);
      const Pair G7 = ps_msub(G4, K1, G3);
      const Pair G8 = ps_sub(G4, G2);
      const Pair G9 = ps_add(G2, G7);
      const Pair G10 = ps_sub(G2, G7);
      const Pair G11 = ps_mul(G8, K2);
      const Pair EV01 = pair(G5.a, G9.a);
      const Pair G12 = ps_nmsub(G2, K4, G11);
      const Pair G13 = ps_msub(G4, K3, G11);
      const Pair G14 = ps_sub(G12, G5);
      const Pair EV23 = pair(G10.a, G6.a);
      // Lane 1 of G6 is (3 + 5) - (1 + 7), the negative of DZ in the column pass. G15 is therefore
      // OD5 negated, which is why X23 subtracts OD54 and X54 adds it.
      const Pair G15 = ps_madd(G6, K1, G14);
      const Pair OD76 = pair(G5.b, G14.b);
      const Pair G16 = ps_sub(G13, G15);
      X01 = ps_add(EV01, OD76);
      const Pair OD54 = pair(G15.b, G16.b);
      X76 = ps_sub(EV01, OD76);
      X54 = ps_add(EV23, OD54);
      X23 = ps_sub(EV23, OD54);
    } else {
      // Only a DC-only row keeps this value; otherwise the stores after the branches replace it.
      // The store still shows in the write log, whose workspace bytes a test counts.
      store_f32(ws + 0, both(D01.a));
      if (W32(c + 4) != 0) {
        const Pair D23 = ps_mul(load_s16(c + 4), load_f32(q + 8));
        const Pair F1 = ps_sub(D01, D23);
        const Pair F2 = ps_add(D01, D23);
        const Pair F3 = ps_madd(D23, K1, F1);
        const Pair F4 = ps_nmsub(D23, K1, F2);
        const Pair F5 = ps_mul(F1, K2);
        const Pair EV01 = pair(F2.a, F3.a);
        const Pair F6 = ps_nmsub(D23, K4, F5);
        const Pair EV23 = pair(F4.a, F1.a);
        const Pair F7 = ps_sub(F6, F2);
        const Pair F8 = ps_nmsub(D01, K3, F5);
        const Pair OD76 = pair(F2.b, F7.b);
        const Pair F9 = ps_msub(F1, K1, F7);
        X01 = ps_add(EV01, OD76);
        // This is OD4 negated, so a single paired addition yields X23 and a single subtraction
        // X54.
        const Pair F10 = ps_sub(F8, F9);
        const Pair OD32 = pair(F9.b, F10.b);
        X76 = ps_sub(EV01, OD76);
        X23 = ps_add(EV23, OD32);
        X54 = ps_sub(EV23, OD32);
      } else {
        store_f32(ws + 8, both(D01.a));
        store_f32(ws + 16, both(D01.a));
        // With coefficient 1 also zero, all eight floats equal the scaled DC. The continue is
        // needed because X01 to X76 are unset on this path.
        if (H16(c + 2) == 0) {
          store_f32(ws + 24, both(D01.a));
          continue;
        }
        // Only lane 1 of T1, T2 and T4 is used, since coefficient 1 is the sole source of the odd
        // terms.
        const Pair T1 = ps_msub(D01, K2, D01);
        const Pair E = both(D01.a);
        const Pair KD = ps_sub(K2, K3);
        const Pair T2 = ps_msub(D01, K1, T1);
        const Pair T3 = pair(D01.b, T1.b);
        const Pair T4 = ps_nmsub(D01, KD, T2);
        X01 = ps_add(E, T3);
        const Pair T5 = pair(T2.b, T4.b);
        X76 = ps_sub(E, T3);
        X23 = ps_add(E, T5);
        X54 = ps_sub(E, T5);
      }
    }
    store_f32(ws + 0, X01);
    store_f32(ws + 8, X23);
    // X54 and X76 hold mirrored positions, (5, 4) and (7, 6), so their lanes are swapped to keep
    // the workspace in ascending order.
    store_f32(ws + 16, pair(X54.b, X54.a));
    store_f32(ws + 24, pair(X76.b, X76.a));
  }
  const u32 base = W32(Gbase), wid = W32(Gwid);
  // A tile is 32 bytes, 8 samples by 4 rows, so a row of tiles takes 4 * wid bytes. With wid 16, x
  // = 8 moves 32 bytes to the next tile, the lower half starts at 128 and bottom lies 64 past top.
  const u32 top = base + 4 * x + (lower_half ? 8 * wid : 0);
  const u32 bottom = top + 4 * wid;
  for (u32 j = 0; j < 4; ++j) {
    Pair W[8];
    for (u32 n = 0; n < 8; ++n) W[n] = load_f32(ZMVIDCTWorkspace + 32 * n + 8 * j);
    const Pair S04 = ps_add(W[0], W[4]);
    const Pair D04 = ps_sub(W[0], W[4]);
    // The bias goes into both S04 and D04 because each even term comes from one of them, so every
    // output gets it once. With a bias of 1024, a lone DC of 20 scaled by 2 gives 1064, and 1064 /
    // 8 is 133.
    const Pair S04b = ps_add(S04, K5);
    const Pair S26 = ps_add(W[2], W[6]);
    const Pair D26 = ps_sub(W[2], W[6]);
    const Pair EV0 = ps_add(S04b, S26);
    const Pair D04b = ps_add(D04, K5);
    const Pair T12 = ps_msub(D26, K1, S26);
    const Pair EV3 = ps_sub(S04b, S26);
    const Pair EV1 = ps_add(D04b, T12);
    const Pair EV2 = ps_sub(D04b, T12);
    const Pair S53 = ps_add(W[5], W[3]);
    const Pair D53 = ps_sub(W[5], W[3]);
    const Pair S17 = ps_add(W[1], W[7]);
    const Pair D17 = ps_sub(W[1], W[7]);
    const Pair OD7 = ps_add(S17, S53);
    const Pair DZ = ps_sub(S17, S53);
    const Pair SZ = ps_add(D53, D17);
    const Pair Y0 = ps_add(EV0, OD7);
    const Pair Z5 = ps_mul(SZ, K2);
    const Pair Y7 = ps_sub(EV0, OD7);
    const Pair V12 = ps_madd(D53, K4, Z5);
    // The odd terms form a chain: OD6 needs OD7, OD5 needs OD6 and OD4 needs OD5.
    const Pair OD6 = ps_sub(V12, OD7);
    const Pair V10 = ps_msub(D17, K3, Z5);
    const Pair Y1 = ps_add(EV1, OD6);
    const Pair OD5 = ps_msub(DZ, K1, OD6);
    const Pair Y6 = ps_sub(EV1, OD6);
    const Pair Y2 = ps_add(EV2, OD5);
    const Pair OD4 = ps_add(V10, OD5);
    const Pair Y3 = ps_sub(EV3, OD4);
    const Pair Y4 = ps_add(EV3, OD4);
    const Pair Y5 = ps_sub(EV2, OD5);
    // Sample rows are 8 bytes apart inside a tile; rows 0 to 3 go to the top tile and 4 to 7 to
    // the one below.
    store_samples(top + 0 + 2 * j, Y0);
    store_samples(top + 8 + 2 * j, Y1);
    store_samples(top + 16 + 2 * j, Y2);
    store_samples(top + 24 + 2 * j, Y3);
    store_samples(bottom + 0 + 2 * j, Y4);
    store_samples(bottom + 8 + 2 * j, Y5);
    store_samples(bottom + 16 + 2 * j, Y6);
    store_samples(bottom + 24 + 2 * j, Y7);
  }
}
