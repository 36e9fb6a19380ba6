/* The sound unit's object initialisation and creation as guest code at their
   guest addresses, written from their steps, for the lockstep tests of their
   ports: the descriptor built in the frame, the direction taken as a single
   (or a random one for zero), the record's fields and the start by kind. */
typedef unsigned int u32;
typedef int s32;

extern u32 TUL_Randi(u32 n);
extern u32 fn_80023750(u32 id, u32 volume, u32 pan, u32 track, u32 group);
extern void TUL_AudioSFXKeyOffTrack(u32 track);
extern u32 GObj_Create(u32 classifier, u32 link, u32 priority);
extern u32 TUL_ObjAlloc(u32 pool);
extern void TUL_GObjFree(u32 gobj);
extern void GObj_InitUserData(u32 gobj, u32 kind, u32 remove, u32 data);
extern u32 TUL_GObj_SetupProc(u32 gobj, u32 proc, u32 priority);

/* Volatile keeps each of these loads and stores, in the order written. This matters because on
   some paths the record's words at 0x20, 0x30 and 0x38 are written twice. */
#define WORD(a) (*(volatile u32*)(a))
#define SWORD(a) (*(volatile s32*)(a))
#define SINGLE(a) (*(volatile float*)(a))
#define AT(name) __attribute__((section(name), noinline, used))

#define POOL 0x80433710u
#define KIND_CALLBACKS 0x803BCA24u
#define OBJ_FREE 0x800263B4u
#define OBJ_PROC 0x800262A0u

struct Desc {
  u32 target;
  s32 kind, id, v0, v1, p0, p1, duration;
  float direction;
  s32 track, handle;
};

AT(".t_init") void fn_80025FAC(u32 g, u32 rec, u32 d) {
  if (rec == 0 || g == 0 || d == 0) return;
  float direction = SINGLE(d + 0x20);
  /* Zeros of both signs compare equal here and draw a random sign; a NaN compares unequal and is
     kept. */
  if (direction == 0.0f) direction = TUL_Randi(2) == 0 ? 1.0f : -1.0f;
  WORD(rec + 0x04) = g;
  WORD(rec + 0x08) = WORD(d + 0x00);
  WORD(rec + 0x0C) = WORD(d + 0x04);
  WORD(rec + 0x14) = WORD(d + 0x08);
  WORD(rec + 0x34) = 0;
  WORD(rec + 0x38) = WORD(d + 0x1C);
  SINGLE(rec + 0x3C) = direction;
  WORD(rec + 0x40) = WORD(d + 0x24);
  WORD(rec + 0x18) = WORD(d + 0x0C);
  WORD(rec + 0x1C) = WORD(d + 0x10);
  WORD(rec + 0x24) = WORD(d + 0x14);
  WORD(rec + 0x28) = WORD(d + 0x18);
  WORD(rec + 0x44) = 0;
  WORD(rec + 0x20) = 127;
  WORD(rec + 0x2C) = 64;
  WORD(rec + 0x10) = WORD(KIND_CALLBACKS + 4 * WORD(rec + 0x0C));
  WORD(rec + 0x30) = (u32)-1;
  /* Equal words at 0x18 and 0x1C replace the default volume: 50 and 50 store 50, while 90 and 30
     leave 127. */
  if (WORD(rec + 0x0C) <= 9 && WORD(rec + 0x18) == WORD(rec + 0x1C)) WORD(rec + 0x20) = WORD(rec + 0x18);
  const u32 kind = WORD(rec + 0x0C);
  /* Kinds above 9 start nothing, so their handle stays -1 and a negative duration is kept as
     given. */
  if (kind > 9) return;
  if (SWORD(rec + 0x34) < 0) WORD(rec + 0x34) = 0;
  if (SWORD(rec + 0x38) < 0) WORD(rec + 0x38) = 0;
  /* Kind 9 adopts the handle given in the descriptor instead of starting a sound. */
  if (kind == 9) {
    WORD(rec + 0x30) = WORD(d + 0x28);
    return;
  }
  const s32 s = SWORD(rec + 0x14);
  const u32 v = WORD(rec + 0x20), p = WORD(rec + 0x2C), t = WORD(rec + 0x40);
  u32 h;
  if (t == 0) {
    /* Without a track, 540000 still starts as given, while 540001 and above become 540000 at
       volume 0 and pan 64. With a track, 540001 alone is special and keys the track off. */
    h = s <= 540000 ? fn_80023750((u32)s, v, p, 0, 7) : fn_80023750(540000, 0, 64, 0, 7);
  } else if (s == 540001) {
    TUL_AudioSFXKeyOffTrack(t);
    h = (u32)-1;
  } else {
    h = fn_80023750((u32)s, v, p, t, 7);
  }
  WORD(rec + 0x30) = h;
}

AT(".t_create") u32 lbAudioAx_800263E8(u32 target, s32 kind, s32 id, s32 v0, s32 v1, s32 p0, s32 p1, s32 duration,
                                       float direction, s32 track, s32 handle) {
  /* Refused before anything is allocated. The compare is signed, so negative ids pass. */
  if (id > 539999) return 0;
  volatile struct Desc d;
  d.target = target;
  d.kind = kind;
  d.id = id;
  d.v0 = v0;
  d.v1 = v1;
  d.p0 = p0;
  d.p1 = p1;
  d.duration = duration;
  d.direction = direction;
  d.track = track;
  d.handle = handle;
  const u32 g = GObj_Create(23, 62, 0);
  if (g == 0) return 0;
  const u32 rec = TUL_ObjAlloc(POOL);
  /* The object already exists at this point, so a failed record allocation has to give it back. */
  if (rec == 0) {
    TUL_GObjFree(g);
    return 0;
  }
  GObj_InitUserData(g, 23, OBJ_FREE, rec);
  TUL_GObj_SetupProc(g, OBJ_PROC, 23);
  fn_80025FAC(g, rec, (u32)&d);
  return g;
}
