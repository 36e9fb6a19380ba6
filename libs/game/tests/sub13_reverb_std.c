/* The standard reverb as guest code, written from the steps of each
   function, for the lockstep tests of its ports: the bodies sit after the
   unit, each entered from its guest address (sub13_reverb_std_entries.s),
   and calls between them go to those addresses. The hooks are read from
   their guest words at each call; memset, powf and the interrupt functions
   are linked by address (--defsym). */
#include "sub13_guest_effect.h"

#define LENS 0x80404C40u
#define VALUE0_3 0x804DE3C8u
#define VALUE0_6 0x804DE3CCu
#define I2F_MAGIC 0x804DE3D0u

/* A function whose body fits its guest range: laid there, so that its calls
   stand at its own guest address (the others enter their bodies through a
   branch there). */
#define AT_GUEST(name) __attribute__((section(".e_" #name))) name
/* The same for a body that fits only when compiled for size. */
#define AT_GUEST_FOR_SIZE(name) __attribute__((section(".e_" #name), optimize("Os"))) name

u32 OSDisableInterrupts(void);
void OSRestoreInterrupts(u32);
float guest_powf(float x, float y) __asm__("powf");
void HandleReverb(u32 p, u32 r);
u32 ReverbSTDCreate(u32 r, float diffusion, float decay, float wet, float damping, float predelay);
void ReverbSTDFree(u32 r);

u32 AT_GUEST_FOR_SIZE(ReverbSTDCreate)(u32 r, float diffusion, float decay, float wet,
                                                          float damping, float predelay) {
  u32 c, k;
  if (predelay > 0.1f) return 0;
  if (0.0f > predelay) return 0;
  if (damping > 1.0f) return 0;
  if (0.0f > damping) return 0;
  if (wet > 1.0f) return 0;
  if (0.0f > wet) return 0;
  if (decay > 10.0f) return 0;
  if (0.0f > diffusion) return 0;
  if (diffusion > 1.0f) return 0;
  if (0.01f > decay) return 0;
  guest_memset(r, 0, 316);
  for (c = 0; c < 3; ++c) {
    for (k = 0; k < 2; ++k) {
      const s32 len = (s32)W(LENS + 4 * k);
      const u32 line = r + 120 + 20 * (2 * c + k);
      float g;
      line_init(line, len + 2);
      line_set_delay(line, len);
      g = fdivs(int_to_single(-3 * len), fmuls(32000.0f, decay));
      F(r + 244 + 4 * (2 * c + k)) = guest_powf(10.0f, g);
    }
    for (k = 0; k < 2; ++k) {
      const s32 len = (s32)W(LENS + 8 + 4 * k);
      const u32 line = r + 20 * (2 * c + k);
      line_init(line, len + 2);
      line_set_delay(line, len);
    }
    F(r + 268 + 4 * c) = 0.0f;
  }
  F(r + 240) = diffusion;
  F(r + 280) = wet;
  damping_set(r + 284, damping);
  predelay_build(r + 288, r + 292, r + 304, predelay);
  return 1;
}

void HandleReverb_body(u32 p, u32 r) {
  const float v3 = F(VALUE0_3), v6 = F(VALUE0_6);
  const float ag = F(r + 240), damp = F(r + 284), mix = F(r + 280);
  const float wet = fmuls(mix, v6), dry = fsubs(v6, wet);
  u32 c, i;
  for (c = 0; c < 3; ++c) {
    const float g0 = F(r + 244 + 8 * c), g1 = F(r + 248 + 8 * c);
    float lp = F(r + 268 + 4 * c);
    const u32 pb = W(r + 292 + 4 * c);
    u32 cur = W(r + 304 + 4 * c);
    const s32 n = (s32)W(r + 288);
    const u32 last = pb + 4 * (u32)n - 4;
    const u32 c0 = r + 120 + 40 * c, c1 = c0 + 20, a0 = r + 40 * c, a1 = a0 + 20;
    u32 cw0 = W(c0), cr0 = W(c0 + 4);
    const u32 cl0 = W(c0 + 8), cb0 = W(c0 + 12);
    float co0 = F(c0 + 16);
    u32 cw1 = W(c1), cr1 = W(c1 + 4);
    const u32 cl1 = W(c1 + 8), cb1 = W(c1 + 12);
    float co1 = F(c1 + 16);
    u32 aw0 = W(a0), ar0 = W(a0 + 4);
    const u32 al0 = W(a0 + 8), ab0 = W(a0 + 12);
    float ap0 = F(a0 + 16);
    u32 aw1 = W(a1), ar1 = W(a1 + 4);
    const u32 al1 = W(a1 + 8), ab1 = W(a1 + 12);
    float ap1 = F(a1 + 16);
    for (i = 0; i < 160; ++i, p += 4) {
      const float x = sample_to_single(W(p), I2F_MAGIC);
      float in = x, t0, t1, s, w0, y0, w1, y1, d;
      if (n != 0) {
        in = F(cur);
        F(cur) = x;
        cur += 4;
        if (cur == last) cur = pb;
      }
      t0 = fmadds(g0, co0, in);
      t1 = fmadds(g1, co1, in);
      F(cb0 + cw0) = t0;
      F(cb1 + cw1) = t1;
      co0 = F(cb0 + cr0);
      co1 = F(cb1 + cr1);
      cw0 = advance(cw0, cl0);
      cr0 = advance(cr0, cl0);
      cw1 = advance(cw1, cl1);
      cr1 = advance(cr1, cl1);
      s = fadds(co0, co1);
      w0 = fmadds(ag, ap0, s);
      F(ab0 + aw0) = w0;
      y0 = fnmsubs(ag, w0, ap0);
      ap0 = F(ab0 + ar0);
      aw0 = advance(aw0, al0);
      ar0 = advance(ar0, al0);
      lp = fmadds(damp, lp, fmuls(y0, v3));
      w1 = fmadds(ag, ap1, lp);
      F(ab1 + aw1) = w1;
      y1 = fnmsubs(ag, w1, ap1);
      d = fmuls(dry, x);
      ap1 = F(ab1 + ar1);
      ar1 = advance(ar1, al1);
      aw1 = advance(aw1, al1);
      W(p) = fctiwz(fmadds(wet, y1, d));
    }
    W(c0) = cw0;
    W(c0 + 4) = cr0;
    W(c1) = cw1;
    W(c1 + 4) = cr1;
    F(c0 + 16) = co0;
    F(c1 + 16) = co1;
    W(a0) = aw0;
    W(a0 + 4) = ar0;
    W(a1) = aw1;
    W(a1 + 4) = ar1;
    F(a0 + 16) = ap0;
    F(a1 + 16) = ap1;
    F(r + 268 + 4 * c) = lp;
    W(r + 304 + 4 * c) = cur;
  }
}

void AT_GUEST_FOR_SIZE(ReverbSTDFree)(u32 r) { reverb_free(r, 6, r + 120, r + 288, r + 292); }

u32 AT_GUEST(AXFXReverbStdInit)(u32 r) {
  const u32 level = OSDisableInterrupts();
  u32 result;
  B(r + 316) = 0;
  result = ReverbSTDCreate(r, F(r + 320), F(r + 328), F(r + 324), F(r + 332), F(r + 336));
  OSRestoreInterrupts(level);
  return result;
}

u32 AT_GUEST(AXFXReverbStdShutdown)(u32 r) {
  const u32 level = OSDisableInterrupts();
  ReverbSTDFree(r);
  OSRestoreInterrupts(level);
  return 1;
}

void AT_GUEST(AXFXReverbStdCallback)(u32 set, u32 r) {
  if (B(r + 316) == 0) HandleReverb(W(set), r);
}
