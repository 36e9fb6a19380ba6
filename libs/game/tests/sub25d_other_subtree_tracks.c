/* The other-layout sub-tree track dealer at its guest address, written from
   its steps: the skip of the indices before the part by the layout's groups,
   the group skip, the depth end read at the layout index, then the remap and
   the binding by flag 0x10. */
#include "sub25d_subtree_tracks.h"

void ftAnim_8006F628(u32 f, int p, u32 v) {
  const u32 anim = WORD(f + 0x590);
  const u8* s = (const u8*)WORD(anim + 0xC);
  u32 d = WORD(anim + 0x10);
  const u32 packed = WORD(f + 0x594);
  const u32 mask = (packed >> 9) & 0x1FFF;
  const u32 layout = packed & 0x3F;
  const u32 kind = WORD(f + 0x4);
  const u32 parts = WORD(f + 0x5E8);
  const u8 d0 = DEPTH(parts, p);
  int i;
  for (i = 0; i < p; i++) {
    const u32 g = ftParts_8007506C(layout, i);
    if (g == 0 || (g & mask)) {
      d += 12 * (s8)*s;
      s++;
    }
  }
  for (;;) {
    const u8 n = *s;
    if (n == 0xFF) return;
    for (;;) {
      const u32 g = ftParts_8007506C(layout, i);
      if (g == 0 || (g & mask)) break;
      i++;
    }
    if (i != p && !(d0 < DEPTH(parts, i))) return;
    const u32 q = ftPartsRemap(kind, layout, i);
    if (q != 255) {
      const u8 flags = FLAGS(parts, q);
      if ((flags & 0x40) && !(flags & 0x80) && !(flags & 0x04)) {
        if (flags & 0x10)
          lbAnim_8001E6D8(JOINT(parts, q, v), anim, d, (s8)n);
        else
          lbAnim_8001E7E8(JOINT(parts, q, v), anim, d, (s8)n);
      }
    }
    d += 12 * (s8)n;
    s++;
    i++;
  }
}
