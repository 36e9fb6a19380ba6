/* The sound unit's request entry points as guest code at their guest
   addresses, written from their steps, for the lockstep tests of their
   ports: the doubling and clamping of volume and pan, the replacement of
   high sound ids, the stop-a-track id, the control calls' clamps and the
   stream start's clamps. */
typedef unsigned int u32;
typedef int s32;

extern u32 TUL_AudioSFXStartParam(u32 id, u32 volume, u32 pan, u32 track, u32 group);
extern void TUL_AudioSFXKeyOffTrack(u32 track);

#define AT(name) __attribute__((section(name), noinline, used))

/* Double, then 0 below 0 and 255 above 255 (signed). */
static inline __attribute__((always_inline)) u32 scale(s32 v) {
  s32 x = (s32)((u32)v * 2);
  if (x < 0) x = 0;
  if (x > 255) x = 255;
  return (u32)x & 0xFF;
}

/* fn_80023750 (the scaling step), fn_80023ED4 (the stream start) and the
   three control calls are in sub14b_request_steps.s: compiled they do not fit
   their guest ranges. */
u32 fn_80023750(u32 id, s32 volume, s32 pan, u32 track, u32 group);

AT(".t_play") u32 lbAudioAx_800237A8(s32 id, s32 volume, s32 pan) {
  if (id >= 540001) return TUL_AudioSFXStartParam(540000, 0, 128, 0, 7);
  return TUL_AudioSFXStartParam((u32)id, scale(volume), scale(pan), 0, 7);
}

AT(".t_track") u32 lbAudioAx_80023870(s32 id, s32 volume, s32 pan, u32 track) {
  if (track == 0) {
    if (id >= 540001) {
      id = 540000;
      volume = 0;
      pan = 64;
    }
    return fn_80023750((u32)id, volume, pan, 0, 7);
  }
  if (id == 540001) {
    TUL_AudioSFXKeyOffTrack(track);
    return (u32)-1;
  }
  return TUL_AudioSFXStartParam((u32)id, scale(volume), scale(pan), track, 7);
}
