/* The synthesizer's volume envelope and mix as guest code, written from the
   steps of each function, for the lockstep tests of their ports, each at its
   guest address (sub13_synth_mix.ld). Callees are linked by address
   (--defsym). */
#include "sub13_guest_fp.h"

#define NODES 0x804C2C64u
#define FADERS 0x804C4064u
/* One shared record of nine words, three groups of 8 bytes with the left level at 0 and the right
   level at 4. It must be all zero between calls. */
#define MIX_RECORD 0x80407FB4u
#define ITD_TABLE 0x8040806Cu
#define MASTER 0x804D6030u
#define PAUSE_CB 0x804D7748u
#define ENV_HEAD 0x804D774Cu
#define SOUND_MODE 0x804D7754u
/* Bit i is set while group i's fader still has work to do. */
#define MASK 0x804D7758u

u32 OSDisableInterrupts(void);
u32 OSRestoreInterrupts(u32);
void AXSetVoiceVeDelta(u32 v, s32 delta);
void AXSetVoiceVe(u32 v, u32 record);
void AXFreeVoice(u32 v);
void AXSetVoiceMix(u32 v, u32 record);
void AXSetVoiceItdOn(u32 v);
void AXSetVoiceItdTarget(u32 v, u32 first, u32 second);
void TUL_SynthSFXUpdatePitch(u32 node);

/* One step of a fader {current, target, frames} with frames not 0; the group
   faders multiply current by n - 1, the nodes' n - 1 by current. */
INLINE void fader_step(u32 f, int group) {
  /* The new value is (current * (n - 1) + target) / n, a straight line to the target: from 0 to 1
     in 4 frames it gives 0.25, 0.5, 0.75 and, with n = 1, the target itself. */
  const float n = int_to_single((s32)W(f + 8));
  const float m = fsubs(n, 1.0f);
  const float p = group ? fmuls(F(f), m) : fmuls(m, F(f));
  F(f) = fadds(fdivs(p, n), fdivs(F(f + 4), n));
  W(f + 8) = W(f + 8) - 1;
}

/* The envelope's locals: its volume record at r1 + 20, and room that, with
   the saved registers and the 8-byte stack alignment (-meabi), makes the
   guest's 136-byte frame. */
struct EnvelopeFrame {
  u32 below[3];
  u16 record[2];
  u32 above[1];
};

__attribute__((section(".e_TUL_SynthSFXVolumeEnvelope"))) u32 TUL_SynthSFXVolumeEnvelope(void) {
  volatile struct EnvelopeFrame frame;
  const u32 record = (u32)frame.record;
  const u32 level = OSDisableInterrupts();
  /* The cursor is the address of the link that leads to the node, not the node, so a node is taken
     out with one store whether it is first or in the middle. */
  u32 cursor = ENV_HEAD, i;
  if (W(MASK) != 0) {
    for (i = 0; i < 16; ++i) {
      if (W(MASK) & (1u << i)) {
        const u32 f = FADERS + 12 * i;
        if (W(f + 8) != 0) fader_step(f, 1);
        /* Tested again after the step, so a fade that has just ended, or a marked group without
           frames, lands exactly on its target and loses its bit. */
        if (W(f + 8) == 0) {
          F(f) = F(f + 4);
          W(MASK) = W(MASK) & ~(1u << i);
        }
      }
    }
  }
  while (W(cursor) != 0) {
    const u32 node = W(cursor);
    const u32 group = FADERS + 12 * B(node + 0x0B);
    int fading = 0;
    s32 volume, d, delta;
    if ((s32)W(node) <= 0) {
      B(node + 0x26) = 0;
      W(cursor) = W(node + 0x20);
      continue;
    }
    if (W(node + 0x30) != 0) {
      fader_step(node + 0x28, 0);
      if (W(node + 0x30) != 0) fading = 1;
    }
    if (W(node + 0x3C) != 0) {
      fader_step(node + 0x34, 0);
      if (W(node + 0x3C) != 0) fading = 1;
    }
    if (W(group + 8) != 0) fading = 1;
    /* Either flag makes silence the goal whatever the faders say; the volume still gets there
       through the limited steps below. */
    if (B(node + 0x09) & 3) {
      volume = 0;
      fading = 0;
    } else {
      volume = (s32)fctiwz(
          fmuls(32767.0f, fmuls(F(node + 0x34), fmuls(F(node + 0x28), fmuls(F(MASTER), F(group))))));
    }
    d = volume - (s32)H(node + 0x24);
    /* A pass changes the volume by delta * 160, at most 3200 either way. From 0 to 32767, ten
       passes reach 32000, the next adds 4 * 160, and the remaining 127 gives delta 0. */
    if (d > 3359) {
      delta = 20;
    } else {
      delta = d / 160;
      if (delta < -19) delta = -20;
    }
    for (i = 0; i < B(node + 0x0A); ++i) AXSetVoiceVeDelta(W(node + 0x0C + 4 * i), delta);
    H(node + 0x24) = (u16)(H(node + 0x24) + delta * 160);
    /* The node stays listed while it ramps. An audible one that is still fading also waits here,
       without the exact volume being written. */
    if (delta != 0 || (volume != 0 && fading)) {
      cursor = node + 0x20;
      continue;
    }
    /* Less than 160 is left, too little for a step, so the exact volume is written with a delta of
       0. */
    H(node + 0x24) = (u16)volume;
    H(record) = (u16)volume;
    H(record + 2) = 0;
    for (i = 0; i < B(node + 0x0A); ++i) {
      const u32 v = W(node + 0x0C + 4 * i);
      W(v + 0x1C) = W(v + 0x1C) & ~0x400u;
      AXSetVoiceVe(v, record);
    }
    if (fading) {
      cursor = node + 0x20;
      continue;
    }
    B(node + 0x26) = 0;
    W(cursor) = W(node + 0x20);
    if (B(node + 0x09) & 1) {
      for (i = 0; i < B(node + 0x0A); ++i) {
        const u32 v = W(node + 0x0C + 4 * i);
        AXFreeVoice(v);
        /* A handle of 0 marks the node as free, the state that the check at the top of the loop
           drops from the list. */
        W(NODES + 80 * W(v + 0x18)) = 0;
      }
    } else if ((B(node + 0x09) & 6) == 2) {
      /* Setting bit 4 along with bit 2 makes this step run once per pause. The callback below runs
         with interrupts still off. */
      B(node + 0x09) = B(node + 0x09) | 6;
      for (i = 0; i < B(node + 0x0A); ++i) TUL_SynthSFXUpdatePitch(node);
      if (W(PAUSE_CB) != 0 && B(node + 0x27) == 1) ((void (*)(u32))(W(PAUSE_CB) & ~3u))(W(node));
    }
  }
  return OSRestoreInterrupts(level);
}

/* The synthesizer's square root: four Newton steps from the estimate. */
INLINE float synth_sqrtf(float x) {
  double g;
  u32 k;
  if (!(x > 0.0f)) return x;
  g = frsqrte(x);
#pragma GCC unroll 1
  /* Each step refines g towards 1 / sqrt(x) as g * (3 - x * g * g) / 2; multiplying by x then
     gives the root. Zero, negatives and NaN have already been returned unchanged. */
  for (k = 0; k < 4; ++k) g = fmul(fmul(0.5, g), fnmsub(x, fmul(g, g), 3.0));
  return frsp(fmul(x, g));
}
INLINE u16 level(float gain, u32 at) { return (u16)fctiwz(fmuls(gain, F(at))); }

/* Kept in its size by the loops that are not unrolled; its five calls of
   AXSetVoiceMix stay apart and in the order of the branches. */
__attribute__((section(".e_TUL_SynthSFXUpdateMix"), optimize("no-crossjumping", "no-reorder-blocks"))) void
TUL_SynthSFXUpdateMix(u32 node, u32 setup) {
  float left, right;
  u32 s1 = 0, s2 = 0, i;
  const u32 v0 = W(node + 0x0C);
  if (W(SOUND_MODE) != 0) {
    /* The square roots keep the power constant across the pan: 0 gives the left side all of 32767
       and the right 0, and the squares of both sides add up to the same sum at every position. */
    left = fmuls(32767.0f, synth_sqrtf(fmuls(0.003921568859368563f, int_to_single(255 - B(node + 0x40)))));
    right = fmuls(32767.0f, synth_sqrtf(fmuls(0.003921568859368563f, int_to_single(B(node + 0x40)))));
  } else {
    /* This is 32767 divided by the square root of 2, an even split. */
    left = right = 23169.767578125f;
  }
  if (B(node + 0x0A) == 1) {
#pragma GCC unroll 1
    for (i = 0; i < 3; ++i) {
      H(MIX_RECORD + 8 * i) = level(left, node + 0x44 + 4 * i);
      H(MIX_RECORD + 8 * i + 4) = level(right, node + 0x44 + 4 * i);
    }
    AXSetVoiceMix(v0, MIX_RECORD);
  } else if (W(SOUND_MODE) != 0) {
#pragma GCC unroll 1
    /* With two voices the first plays only on the left. The right levels aren't written, so this
       relies on the record having been left at zero. */
    for (i = 0; i < 3; ++i) H(MIX_RECORD + 8 * i) = level(left, node + 0x44 + 4 * i);
    AXSetVoiceMix(v0, MIX_RECORD);
    /* The left levels must go before the same record is used for the second voice, which plays
       only on the right. */
    H(MIX_RECORD + 0x10) = 0;
    H(MIX_RECORD + 0x08) = 0;
    H(MIX_RECORD + 0x00) = 0;
#pragma GCC unroll 1
    for (i = 0; i < 3; ++i) H(MIX_RECORD + 8 * i + 4) = level(right, node + 0x44 + 4 * i);
    AXSetVoiceMix(W(node + 0x10), MIX_RECORD);
  } else {
    /* Both voices go to both sides here, so each gets half the gain. */
    const float g = fdivs(left, 2.0f);
#pragma GCC unroll 1
    for (i = 0; i < 3; ++i) {
      H(MIX_RECORD + 8 * i) = level(g, node + 0x44 + 4 * i);
      H(MIX_RECORD + 8 * i + 4) = level(g, node + 0x44 + 4 * i);
    }
    AXSetVoiceMix(v0, MIX_RECORD);
    AXSetVoiceMix(W(node + 0x10), MIX_RECORD);
  }
#pragma GCC unroll 1
  for (i = 0; i < 9; ++i) W(MIX_RECORD + 4 * i) = 0;
  if (W(SOUND_MODE) != 0) {
    /* The table is read outwards from the centre: 127 and 128 both use its first byte, 0 and 255
       its last. At most one of the two shifts is set. */
    const u32 p = B(node + 0x40);
    if (p >= 128)
      s2 = B(ITD_TABLE + p - 128);
    else
      s1 = B(ITD_TABLE + 127 - p);
  }
  for (i = 0; i < B(node + 0x0A); ++i) {
    const u32 v = W(node + 0x0C + 4 * i);
    if (s1 == 0 && s2 == 0 && H(W(node + 0x0C) + 0x16E) != 1) continue;
    /* A voice whose shift is already running only gets a new target; the others are switched on
       and have their shift words written directly. */
    if (H(v + 0x16E) != 0 && !(W(v + 0x1C) & 0x20)) {
      AXSetVoiceItdTarget(v, s1, s2);
      continue;
    }
    AXSetVoiceItdOn(v);
    if (setup == 0) {
      H(v + 0x176) = (u16)s2;
      H(v + 0x174) = (u16)s1;
    }
    H(v + 0x17A) = (u16)s2;
    H(v + 0x178) = (u16)s1;
  }
}
