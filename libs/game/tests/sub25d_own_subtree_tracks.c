/* The own-layout sub-tree track dealer at its guest address, written from
   its steps: the stream bytes of present indices before the part skipped,
   then the walk with the flag-0x40 search, the give-way rule and the depth
   end. */
#include "sub25d_subtree_tracks.h"

void ftAnim_8006F7C8(u32 f, int p, u32 v, u32 anim) {
  const u8* s = (const u8*)WORD(anim + 0xC);
  u32 d = WORD(anim + 0x10);
  const u32 mask = (WORD(f + 0x594) >> 9) & 0x1FFF;
  const u32 kind = WORD(f + 0x4);
  const u32 parts = WORD(f + 0x5E8);
  const u8 d0 = DEPTH(parts, p);
  int i;
  for (i = 0; i < p; i++) {
    const u32 g = ftParts_8007506C(kind, i);
    if (g == 0 || (g & mask)) {
      d += 12 * (s8)*s;
      s++;
    }
  }
  for (;;) {
    const u8 n = *s;
    if (n == 0xFF) return;
    int j = i;
    while (!(FLAGS(parts, j) & 0x40)) j++;
    while (FLAGS(parts, j) & 0x20) {
      const u32 g = ftParts_8007506C(kind, j);
      if (g == 0 || (g & mask)) break;
      j++;
    }
    if (!(d0 < DEPTH(parts, j)) && j != p) return;
    const u8 flags = FLAGS(parts, j);
    if (!(flags & 0x80) && !(flags & 0x04)) lbAnim_8001E6D8(JOINT(parts, j, v), anim, d, (s8)n);
    d += 12 * (s8)n;
    s++;
    i = j + 1;
  }
}
