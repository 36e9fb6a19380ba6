/* The sound unit's per-frame update as guest code at its guest address,
   written from its steps, for the lockstep tests of its port: the loop
   channels' countdowns, starts, volume sets, restarts and ends with their
   clamps, the loop factor, the mix update and the delayed-sound queue. */
typedef unsigned int u32;
typedef int s32;

extern u32 TUL_AudioSFXStartParam(u32 id, u32 volume, u32 pan, u32 track, u32 group);
extern u32 TUL_AudioSFXCheck(u32 handle);
extern u32 TUL_AudioSFXSetVolumeEx(u32 handle, u32 volume);
extern void fn_80024654(s32 force);
extern u32 fn_80023750(u32 id, s32 volume, s32 pan, u32 track, u32 group);

/* The volatile access keeps the loads and stores as written, so a word is stored even when its
   value does not change. */
#define SWORD(a) (*(volatile s32*)(a))
#define SINGLE(a) (*(volatile float*)(a))

#define QUEUE_IDS 0x8043373Cu
#define QUEUE_FRAMES 0x80433780u
#define LOOP_FACTOR 0x804D38ECu
#define HOLD 0x804D640Cu
#define FLUSH 0x804D641Cu

/* The members up to other_handle are guest addresses of the channel's words; sound and track are
   plain values. */
struct Channel {
  u32 count, frames, volume, handle, other_volume, other_handle;
  u32 sound, track;
};

/* The signed test ends the count for a frame word of 1, 0 or less: 1 drops to 0, -2 drops to -3,
   and both words are then set to 0. */
static inline __attribute__((always_inline)) void count_down(u32 count, u32 frames) {
  SWORD(frames) = SWORD(frames) - 1;
  if (SWORD(frames) <= 0) {
    SWORD(count) = 0;
    SWORD(frames) = 0;
  }
}

/* Doubling as unsigned wraps without undefined behaviour: 64 gives 128, 128 gives 255, and
   0x40000000 turns negative and gives 0. */
static inline __attribute__((always_inline)) u32 doubled_clamped(s32 v) {
  s32 x = (s32)((u32)v * 2);
  if (x < 0) x = 0;
  if (x > 255) x = 255;
  return (u32)x;
}

/* A nonzero count asks for the loop to sound, and a handle of -1 means that none was started. The
   two together choose between start, volume set, restart and end. */
static inline __attribute__((always_inline)) void channel(const struct Channel* c) {
  if (SWORD(c->count) != 0) {
    if (SWORD(c->handle) == -1) {
      SWORD(c->volume) = 127;
      SWORD(c->handle) = (s32)TUL_AudioSFXStartParam(c->sound, 254, 128, c->track, 4);
      SWORD(c->other_volume) = 0;
    } else if (TUL_AudioSFXCheck((u32)SWORD(c->handle)) != 0) {
      /* The clamp comes before the doubling, so the level stops at 254, while a restart through
         doubled_clamped can reach 255. */
      s32 v = SWORD(c->volume);
      if (v < 0) v = 0;
      if (v > 127) v = 127;
      TUL_AudioSFXSetVolumeEx((u32)SWORD(c->handle), (u32)v * 2);
    } else {
      SWORD(c->handle) = (s32)TUL_AudioSFXStartParam(c->sound, doubled_clamped(SWORD(c->volume)), 128, c->track, 4);
    }
  } else if (SWORD(c->handle) != -1) {
    /* The loop is ended by starting id 540000 on its track. The volume is read here, so it must be
       cleared only afterwards. */
    TUL_AudioSFXStartParam(540000, doubled_clamped(SWORD(c->volume)), 128, c->track, 4);
    SWORD(c->volume) = 0;
    SWORD(c->handle) = -1;
    /* The other channel goes to full volume only if it has a handle. */
    SWORD(c->other_volume) = SWORD(c->other_handle) != -1 ? 127 : 0;
  }
}

/* Blocks in source order: the starts and stops of a channel keep their step order. */
__attribute__((section(".t_update"), noinline, used, optimize("no-reorder-blocks"))) void lbAudioAx_80027DF8(void) {
  /* The last two addresses cross over: each channel names the volume and handle words of the
     other. */
  static const struct Channel a = {0x804D6420, 0x804D6430, 0x804D6428, 0x804D38F0, 0x804D642C, 0x804D38F4, 132, 5};
  static const struct Channel b = {0x804D6424, 0x804D6434, 0x804D642C, 0x804D38F4, 0x804D6428, 0x804D38F0, 133, 6};
  if (SWORD(HOLD) == 0) {
    count_down(a.count, a.frames);
    count_down(b.count, b.frames);
  }
  /* Channel a runs first, so a volume it writes for b is used in this frame, while one b writes
     for a waits until the next. */
  channel(&a);
  channel(&b);
  SINGLE(LOOP_FACTOR) = SWORD(a.handle) == -1 && SWORD(b.handle) == -1 ? 1.0f : 0.2f;
  fn_80024654(0);
  /* A flush plays the queue even under hold, and replaces the countdown for this frame. */
  if (SWORD(FLUSH) == 1) {
    for (u32 i = 0; i < 16; ++i) {
      const s32 id = SWORD(QUEUE_IDS + 4 * i);
      if (id == 540000) continue;
      /* The comparison is signed, so negative ids are played as they are; larger ids become 540000
         at volume 0. */
      if (id < 540001) {
        fn_80023750((u32)id, 127, 64, 0, 7);
      } else {
        fn_80023750(540000, 0, 64, 0, 7);
      }
      SWORD(QUEUE_IDS + 4 * i) = 540000;
      SWORD(QUEUE_FRAMES + 4 * i) = 0;
    }
    SWORD(FLUSH) = 0;
  } else if (SWORD(HOLD) == 0) {
    for (u32 i = 0; i < 16; ++i) {
      /* An entry whose frames go from 1 to 0 is emptied in the same pass, without a start. */
      if (SWORD(QUEUE_FRAMES + 4 * i) > 0) SWORD(QUEUE_FRAMES + 4 * i) = SWORD(QUEUE_FRAMES + 4 * i) - 1;
      if (SWORD(QUEUE_FRAMES + 4 * i) <= 0) {
        SWORD(QUEUE_IDS + 4 * i) = 540000;
        SWORD(QUEUE_FRAMES + 4 * i) = 0;
      }
    }
  }
}
