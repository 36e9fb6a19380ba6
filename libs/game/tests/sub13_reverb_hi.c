/* The high-quality reverb as guest code, written from the steps of each
   function, for the lockstep tests of its ports: the bodies sit after the
   unit, each entered from its guest address (sub13_reverb_hi_entries.s, which
   also holds DoCrossTalk), and calls between them go to those addresses. The
   hooks are read from their guest words at each call; memset, powf and the
   interrupt functions are linked by address (--defsym). */
#include "sub13_guest_effect.h"

/* Eight lengths in samples: words 0 to 2 for the combs, 3 and 4 for the first two all-passes, 5 to
   7 for the third all-pass of channels 0 to 2. */
#define LENS 0x80404C20u
#define I2F_MAGIC 0x804DE388u
#define VALUE0_6 0x804DE390u
#define VALUE0_3 0x804DE394u

/* A function whose body fits its guest range: laid there, so that its calls
   stand at its own guest address (the others enter their bodies through a
   branch there). */
#define AT_GUEST(name) __attribute__((section(".e_" #name))) name
/* The same for a body that fits only when compiled for size. */
#define AT_GUEST_FOR_SIZE(name) __attribute__((section(".e_" #name), optimize("Os"))) name

u32 OSDisableInterrupts(void);
void OSRestoreInterrupts(u32);
/* Declared to return double, so that the cast in ReverbHICreate rounds the result to a single. */
double guest_powf(float x, float y) __asm__("powf");
void DoCrossTalk(u32 left, u32 right, float a, float b);
void HandleReverb(u32 p, u32 r, u32 c);
u32 ReverbHICreate(u32 r, float diffusion, float decay, float wet, float damping, float predelay, float crosstalk);
void ReverbHIFree(u32 r);

/* line_init leaves both positions at 0, so the delay is set again: -4 * len wraps by 4 * (len + 2)
   to byte 8, whatever the length. As HandleReverb writes before it reads, a sample comes back len
   steps later. */
INLINE void line_build(u32 line, s32 len) {
  line_init(line, len + 2);
  line_set_delay(line, len);
}

u32 AT_GUEST_FOR_SIZE(ReverbHICreate)(u32 r, float diffusion, float decay, float wet, float damping, float predelay,
                        float crosstalk) {
  u32 c, k;
  /* Each test is worded as a refusal, so a NaN passes it. All stand before the first store and
     allocation, so a refused call leaves the record as it was. */
  if (predelay > 0.1f) return 0;
  if (0.0f > predelay) return 0;
  if (damping > 1.0f) return 0;
  if (0.0f > damping) return 0;
  if (crosstalk > 1.0f) return 0;
  if (wet > 1.0f) return 0;
  if (0.0f > wet) return 0;
  if (decay > 10.0f) return 0;
  if (0.0f > diffusion) return 0;
  if (diffusion > 1.0f) return 0;
  if (0.01f > decay) return 0;
  if (0.0f > crosstalk) return 0;
  /* Stops short of the bypass byte at 452, so that byte and the user parameters behind it survive. */
  guest_memset(r, 0, 452);
  for (c = 0; c < 3; ++c) {
    for (k = 0; k < 3; ++k) {
      const s32 len = (s32)W(LENS + 4 * k);
      line_build(r + 180 + 20 * (3 * c + k), len);
      /* The gain per pass that decays to a thousandth (60 dB) in `decay` seconds at 32000 samples
         a second: length 23 and decay 1.5 give 10^(-69 / 48000), about 0.9967. */
      F(r + 364 + 4 * (3 * c + k)) = (float)guest_powf(10.0f, fdivs(int_to_single(-3 * len), fmuls(32000.0f, decay)));
    }
    for (k = 0; k < 2; ++k) line_build(r + 20 * (3 * c + k), (s32)W(LENS + 12 + 4 * k));
    line_build(r + 20 * (3 * c + 2), (s32)W(LENS + 20 + 4 * c));
    F(r + 400 + 4 * c) = 0.0f;
  }
  F(r + 360) = diffusion;
  F(r + 412) = wet;
  F(r + 424) = crosstalk;
  damping_set(r + 416, damping);
  predelay_build(r + 420, r + 428, r + 440, predelay);
  return 1;
}

/* Works on one 160-sample frame in place for channel c: three parallel combs, two all-passes, a
   low-pass and the third all-pass. Line positions and last values live in locals during the loop. */
void HandleReverb_body(u32 p, u32 r, u32 c) {
  const float v3 = F(VALUE0_3), v6 = F(VALUE0_6);
  const float ag = F(r + 360), damp = F(r + 416), mix = F(r + 412);
  const float wet = fmuls(mix, v6), dry = fsubs(v6, wet);
  const float g0 = F(r + 364 + 12 * c), g1 = F(r + 368 + 12 * c), g2 = F(r + 372 + 12 * c);
  float lp = F(r + 400 + 4 * c);
  const s32 n = (s32)W(r + 420);
  const u32 c0 = r + 180 + 60 * c, c1 = c0 + 20, c2 = c0 + 40, a0 = r + 60 * c, a1 = a0 + 20, a2 = a0 + 40;
  u32 cw0 = W(c0), cr0 = W(c0 + 4), cw1 = W(c1), cr1 = W(c1 + 4), cw2 = W(c2), cr2 = W(c2 + 4);
  const u32 cl0 = W(c0 + 8), cl1 = W(c1 + 8), cl2 = W(c2 + 8);
  const u32 cb0 = W(c0 + 12), cb1 = W(c1 + 12), cb2 = W(c2 + 12);
  float co0 = F(c0 + 16), co1 = F(c1 + 16), co2 = F(c2 + 16);
  u32 aw0 = W(a0), ar0 = W(a0 + 4), aw1 = W(a1), ar1 = W(a1 + 4), aw2 = W(a2), ar2 = W(a2 + 4);
  const u32 al0 = W(a0 + 8), al1 = W(a1 + 8);
  float ap0 = F(a0 + 16), ap1 = F(a1 + 16), ap2 = F(a2 + 16);
  u32 i;
  for (i = 0; i < 160; ++i, p += 4) {
    const float x = sample_to_single(W(p), I2F_MAGIC);
    float in = x, s, w, y0, y1, y2;
    if (n != 0) {
      const u32 pb = W(r + 428 + 4 * c);
      u32 cur = W(r + 440 + 4 * c);
      in = F(cur);
      F(cur) = x;
      cur += 4;
      if (cur == pb + 4 * (u32)n - 4) cur = pb;
      W(pb + 440) = cur;
    }
    {
      const float t0 = fmadds(g0, co0, in), t1 = fmadds(g1, co1, in);
      F(cb0 + cw0) = t0;
      F(cb1 + cw1) = t1;
      co0 = F(cb0 + cr0);
      co1 = F(cb1 + cr1);
      s = fadds(co0, co1);
    }
    F(cb2 + cw2) = fmadds(g2, co2, in);
    co2 = F(cb2 + cr2);
    s = fadds(s, co2);
    cw0 = advance(cw0, cl0);
    cr0 = advance(cr0, cl0);
    cw1 = advance(cw1, cl1);
    cr1 = advance(cr1, cl1);
    cw2 = advance(cw2, cl2);
    cr2 = advance(cr2, cl2);
    /* The all-pass stores s + ag * old and passes on old - ag * stored, so ap0 must keep its old
       value until y0 is done. With ag 0.5, old 8 and s 4 it stores 8 and passes on 4. */
    w = fmadds(ag, ap0, s);
    F(W(a0 + 12) + aw0) = w;
    y0 = fnmsubs(ag, w, ap0);
    ap0 = F(W(a0 + 12) + ar0);
    aw0 = advance(aw0, al0);
    ar0 = advance(ar0, al0);
    w = fmadds(ag, ap1, y0);
    F(W(a1 + 12) + aw1) = w;
    y1 = fnmsubs(ag, w, ap1);
    ap1 = F(W(a1 + 12) + ar1);
    aw1 = advance(aw1, al1);
    ar1 = advance(ar1, al1);
    lp = fmadds(damp, lp, fmuls(y1, v3));
    w = fmadds(ag, ap2, lp);
    F(W(a2 + 12) + aw2) = w;
    y2 = fnmsubs(ag, w, ap2);
    ap2 = F(W(a2 + 12) + ar2);
    ar2 = advance(ar2, W(a2 + 8));
    aw2 = advance(aw2, W(a2 + 8));
    /* The dry part takes x, the sample before any pre-delay; fctiwz drops the fraction and
       saturates. */
    W(p) = fctiwz(fmadds(wet, y2, fmuls(dry, x)));
  }
  /* The next frame continues from these; without the stores the lines would restart at their old
     positions. */
  W(c0) = cw0;
  W(c0 + 4) = cr0;
  W(c1) = cw1;
  W(c1 + 4) = cr1;
  W(c2) = cw2;
  W(c2 + 4) = cr2;
  F(c0 + 16) = co0;
  F(c1 + 16) = co1;
  F(c2 + 16) = co2;
  W(a0) = aw0;
  W(a0 + 4) = ar0;
  W(a1) = aw1;
  W(a1 + 4) = ar1;
  W(a2) = aw2;
  W(a2 + 4) = ar2;
  F(a0 + 16) = ap0;
  F(a1 + 16) = ap1;
  F(a2 + 16) = ap2;
  F(r + 400 + 4 * c) = lp;
}

/* Stores nothing in the record: its buffer words name the released blocks until ReverbHICreate
   replaces them. */
void AT_GUEST_FOR_SIZE(ReverbHIFree)(u32 r) { reverb_free(r, 9, r + 180, r + 420, r + 428); }

/* Interrupts stay off during the set-up, so no handler sees a half-built record. The record keeps
   wet (460) before decay (464), the arguments the other way round. */
u32 AT_GUEST(AXFXReverbHiInit)(u32 r) {
  const u32 level = OSDisableInterrupts();
  u32 result;
  B(r + 452) = 0;
  result = ReverbHICreate(r, F(r + 456), F(r + 464), F(r + 460), F(r + 468), F(r + 472), F(r + 476));
  OSRestoreInterrupts(level);
  return result;
}

u32 AT_GUEST(AXFXReverbHiShutdown)(u32 r) {
  const u32 level = OSDisableInterrupts();
  ReverbHIFree(r);
  OSRestoreInterrupts(level);
  return 1;
}

void AT_GUEST(AXFXReverbHiCallback)(u32 set, u32 r) {
  u32 left, right, surround;
  float x;
  if (B(r + 452) != 0) return;
  left = W(set);
  right = W(set + 4);
  surround = W(set + 8);
  x = F(r + 424);
  /* A level of 0.5 gives the weights 0.25 and 0.75. This has to come before HandleReverb, which
     overwrites the frames; the surround channel takes no part. */
  if (x != 0.0f) DoCrossTalk(left, right, fmuls(0.5f, x), fsubs(1.0f, fmuls(0.5f, x)));
  HandleReverb(left, r, 0);
  HandleReverb(right, r, 1);
  HandleReverb(surround, r, 2);
}
