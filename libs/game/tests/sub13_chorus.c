/* The chorus as guest code, written from the steps of each function, for the
   lockstep tests of its ports: the bodies sit after the unit, each entered
   from its guest address (sub13_chorus_entries.s), and calls between them go
   to those addresses. The hooks are read from their guest words at each
   call; the interrupt functions are linked by address (--defsym). */
#include "sub13_guest_effect.h"

#define TABLE 0x80404C50u
#define I2F_MAGIC 0x804DE3D8u

/* A function whose body fits its guest range: laid there, so that its calls
   stand at its own guest address (the others enter their bodies through a
   branch there). */
#define AT_GUEST(name) __attribute__((section(".e_" #name))) name
/* The same for a body that fits only when compiled for size. */
#define AT_GUEST_FOR_SIZE(name) __attribute__((section(".e_" #name), optimize("Os"))) name

u32 OSDisableInterrupts(void);
void OSRestoreInterrupts(u32);
void do_src1(u32 s);
void do_src2(u32 s);
u32 AXFXChorusSettings(u32 c);

/* The resampler block: +0 destination, +4 ring base, +8 history, +12
   position fraction, +16 position, +20 step fraction, +28 ring length, +32
   wrap position. */
struct window {
  float w0, w1, w2, w3;
};

INLINE float ring(u32 s, u32 pos) { return sample_to_single(W(W(s + 4) + 4 * pos), I2F_MAGIC); }
/* The entry of the four-tap table for a fraction: bits 3-0 then 31-29. */
INLINE u32 entry(u32 frac) { return TABLE + (((frac << 7) | (frac >> 25)) & 0x7F0); }
INLINE float taps(u32 e, struct window* w) {
  float acc = fmuls(w->w0, F(e));
  acc = fmadds(w->w1, F(e + 4), acc);
  acc = fmadds(w->w2, F(e + 8), acc);
  return fmadds(w->w3, F(e + 12), acc);
}
INLINE void enter(u32 s, struct window* w) {
  const u32 h = W(s + 8);
  w->w0 = sample_to_single(W(h), I2F_MAGIC);
  w->w1 = sample_to_single(W(h + 4), I2F_MAGIC);
  w->w2 = sample_to_single(W(h + 8), I2F_MAGIC);
  w->w3 = ring(s, W(s + 16));
}
/* The window one sample on. */
INLINE void slide(struct window* w) {
  w->w0 = w->w1;
  w->w1 = w->w2;
  w->w2 = w->w3;
}
INLINE void leave(u32 s, const struct window* w, u32 frac, u32 pos) {
  const u32 h = W(s + 8);
  W(h) = fctiwz(w->w0);
  W(h + 4) = fctiwz(w->w1);
  W(h + 8) = fctiwz(w->w2);
  W(s + 12) = frac;
  W(s + 16) = pos;
}

void do_src1_body(u32 s) {
  struct window w;
  u32 frac = W(s + 12), pos = W(s + 16), dest = W(s + 0), n;
  const u32 step = W(s + 20), len = W(s + 28), wrap = W(s + 32);
  enter(s, &w);
  for (n = 160; n > 0; --n, dest += 4) {
    const u32 e = entry(frac), next = frac + step;
    const int carry = next < frac;
    float acc;
    frac = next;
    acc = taps(e, &w);
    if (carry) {
      pos += 1;
      slide(&w);
      if (pos == len) pos = wrap;
      if (n > 1) w.w3 = ring(s, pos);
    }
    W(dest) = fctiwz(acc);
  }
  leave(s, &w, frac, pos);
}

void do_src2_body(u32 s) {
  struct window w;
  u32 frac = W(s + 12), pos = W(s + 16), dest = W(s + 0), n;
  const u32 step = W(s + 20), len = W(s + 28), wrap = W(s + 32);
  enter(s, &w);
  for (n = 160; n > 0; --n, dest += 4) {
    const u32 e = entry(frac), next = frac + step;
    const int carry = next < frac;
    float acc;
    frac = next;
    pos += 1;
    acc = taps(e, &w);
    if (!carry) {
      slide(&w);
      if (pos == len) pos = wrap;
    } else {
      float y;
      if (pos == len) pos = wrap;
      y = ring(s, pos);
      pos += 1;
      w.w0 = w.w2;
      w.w1 = w.w3;
      w.w2 = y;
      if (pos == len) pos = wrap;
    }
    if (n > 1) w.w3 = ring(s, pos);
    W(dest) = fctiwz(acc);
  }
  leave(s, &w, frac, pos);
}

u32 AT_GUEST(AXFXChorusInit)(u32 c) {
  const u32 level = OSDisableInterrupts();
  u32 i, j;
  W(c) = hook_alloc(5760);
  /* Expected, so that the failure's restore comes first in the code, as the
     guest's does. */
  if (__builtin_expect(W(c) == 0, 1)) {
    OSRestoreInterrupts(level);
    return 0;
  }
  W(c + 12) = W(c) + 1920;
  W(c + 24) = W(c + 12) + 1920;
  for (i = 1; i <= 2; ++i) {
    W(c + 4 * i) = W(c) + 640 * i;
    W(c + 12 + 4 * i) = W(c + 12) + 640 * i;
    W(c + 24 + 4 * i) = W(c + 24) + 640 * i;
  }
  for (j = 0; j < 320; ++j) {
    W(W(c) + 4 * j) = 0;
    W(W(c + 12) + 4 * j) = 0;
    W(W(c + 24) + 4 * j) = 0;
  }
  B(c + 36) = 1;
  for (i = 0; i < 3; ++i)
    for (j = 4; j-- > 0;) W(c + 40 + 16 * i + 4 * j) = 0;
  W(c + 136) = 480;
  W(c + 140) = 0;
  OSRestoreInterrupts(level);
  return AXFXChorusSettings(c);
}

u32 AT_GUEST_FOR_SIZE(AXFXChorusShutdown)(u32 c) {
  const u32 level = OSDisableInterrupts();
  hook_free(W(c));
  OSRestoreInterrupts(level);
  return 1;
}

u32 AT_GUEST_FOR_SIZE(AXFXChorusSettings)(u32 c) {
  const u32 level = OSDisableInterrupts();
  u32 d;
  W(c + 92) = 480 - 32 * W(c + 144);
  W(c + 88) = 0;
  W(c + 92) = (W(c + 92) + 160 * B(c + 36) - 160) % 480;
  W(c + 104) = (W(c + 152) / 5 + 1) & ~1u;
  W(c + 100) = W(c + 104) >> 1;
  d = W(c + 104);
  W(c + 96) = d ? (W(c + 148) << 16) / (5 * d) : 0;
  OSRestoreInterrupts(level);
  return 1;
}

void AT_GUEST(AXFXChorusCallback)(u32 b, u32 c) {
  const u32 k = (B(c + 36) + 1) % 3;
  const u32 dl = W(c + 4 * k), dr = W(c + 12 + 4 * k), ds = W(c + 24 + 4 * k);
  const u32 sl = W(b), sr = W(b + 4), ss = W(b + 8);
  u32 i, j, v;
  for (i = 0; i < 160; ++i) {
    W(dl + 4 * i) = W(sl + 4 * i);
    W(dr + 4 * i) = W(sr + 4 * i);
    W(ds + 4 * i) = W(ss + 4 * i);
  }
  v = W(c + 96);
  W(c + 132) = (u32)(((s32)v >> 16) + 1);
  W(c + 128) = v << 16;
  W(c + 100) = W(c + 100) - 1;
  if (W(c + 100) == 0) {
    W(c + 100) = W(c + 104);
    W(c + 96) = -W(c + 96);
  }
  for (j = 0; j < 3; ++j) {
    W(c + 124) = W(c + 92);
    W(c + 120) = W(c + 88);
    W(c + 112) = W(c + 12 * j);
    W(c + 108) = W(b + 4 * j);
    W(c + 116) = c + 40 + 16 * j;
    if (W(c + 132) == 1)
      do_src2(c + 108);
    else if (W(c + 132) == 0)
      do_src1(c + 108);
  }
  W(c + 92) = W(c + 124) % 480;
  W(c + 88) = W(c + 120);
  B(c + 36) = k;
}
