/* The controller records' clamping: sticks to an octagon with a dead zone,
   triggers to a range. */
#include "sub7_guest.h"

/* Bytes 0 and 1 are the trigger minimum and maximum; bytes 2 to 4 and 5 to 7 are dead zone,
   maximum and diagonal limit for the two sticks. */
#define CLAMP_REGION 0x804D5C30u

GUEST(ClampStick) void ClampStick(u32 px, u32 py, s32 max_in, s32 xy_in, s32 min_in) {
  s8 x = S8(px), y = S8(py);
  s32 ax = x < 0 ? -(s32)x : x;
  s32 ay = y < 0 ? -(s32)y : y;
  s32 min = (s8)min_in, max = (s8)max_in, xy = (s8)xy_in;
  s32 X, Y;
  if (ax > min) {
    X = ax - min;
    Y = ay - min;
    if (Y <= 0) Y = 0;
  } else {
    if ((u32)ay <= (u32)min) {
      S8(py) = 0;
      S8(px) = 0;
      return;
    }
    X = 0;
    Y = ay - min;
  }
  s32 w = xy * max;
  /* The larger axis picks the octagon edge. With max 72, xy 40 and X 85, Y 0, d is 3400 against w
     2880, so X is scaled to 72. */
  s32 d = X * xy < Y * xy ? Y * xy + X * (max - xy) : X * xy + Y * (max - xy);
  if (w < d) {
    X = d == 0 ? ((X * w) < 0 ? -1 : 0) : (s8)((X * w) / d);
    Y = d == 0 ? ((Y * w) < 0 ? -1 : 0) : (s8)((Y * w) / d);
  }
  S8(px) = (s8)(x < 0 ? -X : X);
  S8(py) = (s8)(y < 0 ? -Y : Y);
}

static inline __attribute__((always_inline)) void clamp_trigger(u32 t) {
  u32 region = OPAQUE(CLAMP_REGION);
  if (B8(t) <= B8(region + 0)) {
    B8(t) = 0;
    return;
  }
  /* Capped before the minimum is subtracted: a range of 30 to 180 turns 200 into 150. */
  if (B8(region + 1) < B8(t)) B8(t) = B8(region + 1);
  B8(t) = (u8)(B8(t) - B8(region + 0));
}

GUEST(PADClamp) void PADClamp(u32 status) {
  u32 region = OPAQUE(CLAMP_REGION);
  for (u32 i = 0; i < 4; ++i) {
    u32 rec = status + 12 * i;
    /* Records with an error are left as they are. */
    if (S8(rec + 10) != 0) continue;
    s32 max = S8(region + 3), xy = S8(region + 4), min = S8(region + 2);
    ClampStick(rec + 2, rec + 3, max, xy, min);
    max = S8(region + 6);
    xy = S8(region + 7);
    min = S8(region + 5);
    ClampStick(rec + 4, rec + 5, max, xy, min);
    for (u32 t = rec + 6; t != rec + 8; ++t) clamp_trigger(t);
  }
}
