/* Guest C of the effects' lockstep tests: the effect library's allocation
   hooks, read from their guest words at each call, and the reverbs' delay
   lines (+0 writePos, +4 readPos, +8 lengthBytes, +12 buffer, +16
   lastValue); memset is linked by address (--defsym). */
#ifndef SUB13_GUEST_EFFECT_H
#define SUB13_GUEST_EFFECT_H

#include "sub13_guest_fp.h"

#define ALLOC_HOOK 0x804D5C70u
#define FREE_HOOK 0x804D5C74u

/* The guest's memset, under its own name so that the bench sees the call. */
void guest_memset(u32 at, u32 value, u32 bytes) __asm__("memset");

INLINE u32 hook_alloc(u32 n) { return ((u32(*)(u32))(W(ALLOC_HOOK) & ~3u))(n); }
INLINE void hook_free(u32 p) { ((void (*)(u32))(W(FREE_HOOK) & ~3u))(p); }

INLINE void line_set_delay(u32 line, s32 d) {
  W(line + 4) = W(line) - (u32)d * 4;
  while ((s32)W(line + 4) < 0) W(line + 4) = W(line + 4) + W(line + 8);
}
INLINE void line_init(u32 line, s32 n) {
  W(line + 8) = (u32)n * 4;
  W(line + 12) = hook_alloc((u32)n * 4);
  guest_memset(W(line + 12), 0, (u32)n * 4);
  W(line + 16) = 0;
  line_set_delay(line, n >> 1);
  W(line) = 0;
  W(line + 4) = 0;
}
INLINE u32 advance(u32 pos, u32 length) {
  pos += 4;
  return pos == length ? 0 : pos;
}

/* The reverbs' shared steps, by the offsets of their records' fields. */
INLINE void damping_set(u32 coef, float damping) {
  F(coef) = damping;
  if (F(coef) < 0.05f) F(coef) = 0.05f;
  F(coef) = fsubs(1.0f, fadds(0.05f, fmuls(0.8f, F(coef))));
}
/* The pre-delay's sample count at `samples`, three buffers at `buffers` and
   their cursors at `cursors`. */
INLINE void predelay_build(u32 samples, u32 buffers, u32 cursors, float predelay) {
  u32 c;
  if (predelay != 0.0f) {
    W(samples) = fctiwz(fmuls(32000.0f, predelay));
    for (c = 0; c < 3; ++c) {
      W(buffers + 4 * c) = hook_alloc(W(samples) << 2);
      guest_memset(W(buffers + 4 * c), 0, W(samples) << 2);
      W(cursors + 4 * c) = W(buffers + 4 * c);
    }
  } else {
    W(samples) = 0;
    for (c = 0; c < 3; ++c) {
      W(cursors + 4 * c) = 0;
      W(buffers + 4 * c) = 0;
    }
  }
}
/* The buffers of n all-pass lines at r, n comb lines at `comb`, then the
   pre-delay's when it has samples. */
INLINE void reverb_free(u32 r, u32 n, u32 comb, u32 samples, u32 buffers) {
  u32 i;
  for (i = 0; i < n; ++i) hook_free(W(r + 20 * i + 12));
  for (i = 0; i < n; ++i) hook_free(W(comb + 20 * i + 12));
  if (W(samples) != 0)
    for (i = 0; i < 3; ++i) hook_free(W(buffers + 4 * i));
}

#endif
