/* The sound unit's mix update as guest code at its guest address, written
   from its steps in single-precision C (no contraction; int to float by the
   compiler's exact conversion, float to int by fctiwz), for the lockstep
   tests of its port. */
typedef unsigned int u32;
typedef int s32;

extern void TUL_SynthStreamSetVolume(float volume);
extern void TUL_SynthSFXUpdateAllVolume(u32 level, u32 ramp, u32 group);
extern u32 TUL_AudioSFXSetMixGroup(u32 group, u32 bus, s32 level);

/* Volatile makes each access in the source a real load or store in that order, so a value just
   stored is read back from guest memory. */
#define WORD(a) (*(volatile u32*)(a))
#define SWORD(a) (*(volatile s32*)(a))
#define SINGLE(a) (*(volatile float*)(a))

#define STREAM_SETTING 0x804D387Cu
#define SYNTH_VOLUME 0x804D3880u
#define GROUP1_SETTING 0x804D3884u
#define GROUP1_LEVEL 0x804D3888u
#define SFX_SETTING 0x804D388Cu
#define LEVEL23 0x804D3898u
#define LEVEL47 0x804D38A0u
#define LEVEL8 0x804D38A8u
#define FACTOR1 0x804D38ACu
#define SFX_COPY 0x804D38B0u
#define FACTOR23 0x804D38B4u
#define FACTOR47 0x804D38B8u
#define FACTOR8 0x804D38BCu
#define STREAM_FACTOR 0x804D38C0u
#define SWITCH1 0x804D38C4u
#define SWITCH_SFX 0x804D38C8u
#define FADE 0x804D38CCu
#define SEND 0x804D38D8u
#define SEND_SENT 0x804D38DCu
#define SEND_COPY 0x804D38E0u
#define PAUSE47 0x804D38E4u
#define PAUSE1 0x804D38E8u
#define LOOP_FACTOR 0x804D38ECu
#define STREAM_SENT 0x804D63F0u
#define SENT1 0x804D63F4u
#define SENT23 0x804D63FCu
#define SENT47 0x804D6400u
#define SENT8 0x804D6404u

/* Truncates, then keeps the low byte, so a level wraps instead of clamping: 670.56 gives 670,
   0x29E, and so 0x9E; -1.5 gives -1 and so 0xFF. */
static inline __attribute__((always_inline)) u32 level(float x) { return (u32)(s32)x & 0xFF; }

/* A force of exactly 1 sends regardless; other values, 2 included, rely on the comparison. The
   sent word is written after the calls, so the next unforced update stays quiet while the level
   holds. */
static inline __attribute__((always_inline)) void send_groups(s32 force, u32 sent, u32 value, u32 first, u32 last) {
  if (force == 1 || WORD(sent) != WORD(value)) {
    /* One call of its own per group, as the guest's code has them. */
#pragma GCC unroll 4
    for (u32 group = first; group <= last; ++group) TUL_SynthSFXUpdateAllVolume(WORD(value) & 0xFF, 4, group);
    WORD(sent) = WORD(value);
  }
}

__attribute__((section(".t_mix"), noinline, used)) void fn_80024654(s32 force) {
  SINGLE(SYNTH_VOLUME) = ((float)SWORD(STREAM_SETTING) / 127.0f) * SINGLE(STREAM_FACTOR);
  /* A NaN volume compares unequal to itself, so it is sent at each update, forced or not. */
  if (force == 1 || SINGLE(STREAM_SENT) != SINGLE(SYNTH_VOLUME)) {
    TUL_SynthStreamSetVolume(SINGLE(SYNTH_VOLUME));
    SINGLE(STREAM_SENT) = SINGLE(SYNTH_VOLUME);
  }
  const float k = (float)SWORD(FADE) / 127.0f;
  SINGLE(SFX_COPY) = SINGLE(SWITCH_SFX);
  /* Single-precision products round at each step, so the grouping of the factors is part of the
     result. */
  SINGLE(FACTOR23) = SINGLE(SWITCH_SFX) * k;
  WORD(LEVEL23) = level(SINGLE(FACTOR23) * (0.88f * (float)(2 * SWORD(SFX_SETTING))));
  send_groups(force, SENT23, LEVEL23, 2, 3);
  SINGLE(FACTOR47) = k * (SINGLE(SWITCH_SFX) * SINGLE(PAUSE47));
  WORD(LEVEL47) = level(SINGLE(FACTOR47) * (0.88f * (float)(2 * SWORD(SFX_SETTING))));
  send_groups(force, SENT47, LEVEL47, 4, 7);
  /* Group 8 leaves out the fade k, unlike the other levels. */
  SINGLE(FACTOR8) = SINGLE(SWITCH_SFX) * SINGLE(PAUSE47);
  WORD(LEVEL8) = level(SINGLE(FACTOR8) * (0.88f * (float)(2 * SWORD(SFX_SETTING))));
  send_groups(force, SENT8, LEVEL8, 8, 8);
  const float loop = SINGLE(LOOP_FACTOR), sw1 = SINGLE(SWITCH1), p1 = SINGLE(PAUSE1);
  SINGLE(FACTOR1) = k * (loop * (sw1 * p1));
  /* No 0.88 here: a setting of 127 with factors of 1 gives 254, while the sfx levels get 0.88 *
     254 = 223.52, cut to 223. */
  WORD(GROUP1_LEVEL) = level(SINGLE(FACTOR1) * (float)(2 * SWORD(GROUP1_SETTING)));
  send_groups(force, SENT1, GROUP1_LEVEL, 1, 1);
  WORD(SEND_COPY) = WORD(SEND);
  if (force == 1 || WORD(SEND_SENT) != WORD(SEND_COPY)) {
    TUL_AudioSFXSetMixGroup(5, 1, 32);
    TUL_AudioSFXSetMixGroup(6, 1, 32);
    /* The low byte is taken as signed, so 200 arrives as -56, while the change test above compares
       whole words. */
    TUL_AudioSFXSetMixGroup(8, 1, (signed char)WORD(SEND));
    TUL_AudioSFXSetMixGroup(7, 1, (signed char)WORD(SEND));
    WORD(SEND_SENT) = WORD(SEND_COPY);
  }
}
