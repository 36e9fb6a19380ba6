/* The pan and volume curves of sound objects as guest code at their guest
   addresses, written from their steps, for the lockstep tests of their
   ports. Single-precision C: each step one fadds, fsubs, fmuls or fdivs
   (no contraction), int to float by the compiler's exact conversion, float
   to int by fctiwz. */
typedef unsigned int u32;
typedef int s32;
typedef unsigned short u16;

extern void Camera_800307D0(float* left, float* centre, float* right);
extern void it_8026B294(u32 item, float* position);
extern void ftLib_GetPos(u32 fighter, float* position);

/* Guest memory is read and written by its numeric address. The volatile keeps each load and store
   in place, so a record word read twice is really loaded twice. */
#define WORD(a) (*(volatile u32*)(a))
#define SWORD(a) (*(volatile s32*)(a))
#define SINGLE(a) (*(volatile float*)(a))
/* The noinline keeps a call between these functions a real call, and used keeps a body that
   nothing in C refers to. */
#define AT(name) __attribute__((section(name), noinline, used))

/* S(t, T, a, b); a = b gives the default 64. */
static inline __attribute__((always_inline)) s32 sweep(s32 t, s32 T, s32 a, s32 b) {
  /* Leaving here also avoids the division: T = 0 with a = b = 5 gives 64. */
  if (a == b) return 64;
  /* The curve rises from the lower endpoint whichever order they come in, so 30 of 60 gives 63 for
     0..127 and for 127..0. */
  const s32 lo = a < b ? a : b, hi = a < b ? b : a;
  /* Only the upper side is capped: t = 90 of 60 counts as 60, while a negative t passes on and is
     left to the clamp at 0. */
  const s32 m = t < T ? t : T;
  const float flo = (float)lo, fhi = (float)hi;
  float x = flo + ((float)m * (fhi - flo)) / (float)T;
  /* A NaN, as from 0 / 0 when t and T are both 0, fails both comparisons and reaches the
     conversion unclamped. */
  if (x < 0.0f) x = 0.0f;
  if (x > 127.0f) x = 127.0f;
  return (s32)x;
}

static inline __attribute__((always_inline)) s32 record_sweep(u32 rec) {
  const s32 t = SWORD(rec + 0x34), T = SWORD(rec + 0x38), a = SWORD(rec + 0x24), b = SWORD(rec + 0x28);
  return sweep(t, T, a, b);
}

AT(".t_calcpan") s32 calcPan(s32 t, s32 T, s32 a, s32 b) { return sweep(t, T, a, b); }

AT(".t_positional") s32 fn_800251EC(u32 gobj) {
  float position[3], right, centre, left;
  if (gobj == 0 || WORD(gobj + 0x2C) == 0) return 1;
  Camera_800307D0(&left, &centre, &right);
  /* The record pointer is loaded and tested again after the camera call, and the rest works from
     this second load. */
  const u32 rec = WORD(gobj + 0x2C);
  if (rec == 0) return 1;
  const u32 target = WORD(rec + 0x08);
  if (target == 0) return 1;
  const u16 kind = *(volatile u16*)target;
  if (kind == 6) {
    it_8026B294(target, position);
  } else if (kind == 4) {
    ftLib_GetPos(target, position);
  } else {
    ((volatile float*)position)[2] = 0.0f;
    ((volatile float*)position)[1] = 0.0f;
    ((volatile float*)position)[0] = 0.0f;
    return 1;
  }
  const float x = ((volatile float*)position)[0];
  const float L = left, C = centre, R = right;
  float pan = 64.0f;
  /* All four comparisons are strict, so a target on an edge, a view out of order or a NaN leaves
     the pan at 64. */
  if (L < C && C < R && L < x && x < R) {
    if (C < x) {
      const s32 limit = SWORD(rec + 0x28);
      /* With limit 127 and x halfway from centre to right, this is 64 + 63 * 0.5 = 95.5, stored as
         95. */
      if (limit >= 65) pan = 64.0f + __builtin_fabsf((float)(limit - 64) * ((x - C) / (R - C)));
    } else if (x < C) {
      const s32 limit = SWORD(rec + 0x24);
      if (limit <= 63) pan = 64.0f - __builtin_fabsf((float)(64 - limit) * ((C - x) / (C - L)));
    }
  }
  /* Reached only with a position in hand; the paths that return 1 leave the old pan in the record. */
  SWORD(rec + 0x2C) = (s32)pan;
  return 0;
}

static inline __attribute__((always_inline)) s32 directed(u32 gobj) {
  if (gobj == 0) return 0;
  const u32 rec = WORD(gobj + 0x2C);
  if (rec == 0) return 0;
  const float direction = SINGLE(rec + 0x3C);
  const s32 s = record_sweep(rec);
  /* Only exactly 1.0 keeps the sweep; other values, NaN included, mirror it. The subtraction is
     unsigned, so 0x80000000 becomes 0x8000007F. */
  WORD(rec + 0x2C) = direction == 1.0f ? (u32)s : 127u - (u32)s;
  return 0;
}

AT(".t_directed") s32 fn_800253D8(u32 gobj) { return directed(gobj); }
AT(".t_directed2") s32 fn_800256BC(u32 gobj) { return directed(gobj) + 0; }

AT(".t_positional_once") s32 fn_800259A0(u32 gobj) {
  if (gobj == 0) return 0;
  const u32 rec = WORD(gobj + 0x2C);
  if (rec == 0) return 0;
  if (WORD(rec + 0x44) == 0) {
    /* The flag is set before the attempt and its result is dropped, so a first call that finds no
       target is not repeated. */
    WORD(rec + 0x44) = 1;
    fn_800251EC(gobj);
  }
  return 0;
}

static inline __attribute__((always_inline)) s32 directed_once(u32 gobj) {
  if (gobj == 0) return 0;
  u32 rec = WORD(gobj + 0x2C);
  if (rec == 0) return 0;
  if (WORD(rec + 0x44) != 0) return 0;
  WORD(rec + 0x44) = 1;
  rec = WORD(gobj + 0x2C);
  if (rec == 0) return 0;
  if (SINGLE(rec + 0x3C) == 1.0f) {
    WORD(rec + 0x2C) = calcPan(SWORD(rec + 0x34), SWORD(rec + 0x38), SWORD(rec + 0x24), SWORD(rec + 0x28));
  } else {
    WORD(rec + 0x2C) = 127u - (u32)calcPan(SWORD(rec + 0x34), SWORD(rec + 0x38), SWORD(rec + 0x24), SWORD(rec + 0x28));
  }
  return 0;
}

AT(".t_directed_once") s32 fn_800259EC(u32 gobj) { return directed_once(gobj); }
AT(".t_directed_once2") s32 fn_80025A98(u32 gobj) { return directed_once(gobj) + 0; }

AT(".t_sweep") s32 fn_80025B44(u32 gobj) {
  if (gobj == 0) return 0;
  const u32 rec = WORD(gobj + 0x2C);
  if (rec == 0) return 0;
  SWORD(rec + 0x2C) = record_sweep(rec);
  return 0;
}

AT(".t_mirrored") s32 fn_80025CBC(u32 gobj) {
  if (gobj == 0) return 0;
  const u32 rec = WORD(gobj + 0x2C);
  if (rec == 0) return 0;
  WORD(rec + 0x2C) = 127u - (u32)record_sweep(rec);
  return 0;
}

AT(".t_volume") s32 fn_80025E38(u32 gobj) {
  if (gobj == 0) return 0;
  const u32 rec = WORD(gobj + 0x2C);
  if (rec == 0) return 0;
  const s32 e = SWORD(rec + 0x34), T = SWORD(rec + 0x38);
  /* Past the end the volume is 127 whatever the endpoints are; e = T still goes through the
     division below. */
  if (e > T) {
    SWORD(rec + 0x20) = 127;
    return 0;
  }
  const float r = (float)e / (float)T;
  float d = (float)SWORD(rec + 0x1C) - (float)SWORD(rec + 0x18);
  if (d < 0.0f) d = -d;
  /* The step is cut toward zero: 5 of 10 over a distance of 63 is 31.5, so k = 31. */
  const u32 k = (u32)(s32)(r * d);
  const s32 v0 = SWORD(rec + 0x18), v1 = SWORD(rec + 0x1C);
  WORD(rec + 0x20) = v0 < v1 ? (u32)v0 + k : (u32)v1 - k;
  return 0;
}
