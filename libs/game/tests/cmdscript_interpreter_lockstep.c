/* The CPU command-script interpreter written from its steps, for lockstep:
   one call runs the fighter's script for one frame. Its callees are host
   stand-ins of the test. */
typedef unsigned char u8;
typedef signed char s8;
typedef unsigned int u32;
typedef int s32;

double lb_8000D008(float dy, float dx);
float cosf(float x);
float sinf(float x);
void OSReport(const char* text);
void __assert(const char* file, s32 line, const char* expression);

#define F32(fp, off) (*(volatile float*)((fp) + (off)))
#define U32(fp, off) (*(volatile u32*)((fp) + (off)))
#define S8(fp, off) (*(volatile s8*)((fp) + (off)))
#define U8(fp, off) (*(volatile u8*)((fp) + (off)))

/* The product is cut toward zero and then narrowed to a signed byte: 127 at a cosine of 0.832 is
   105.67 and gives 105, while -128 times -1 is 128 and wraps to -128. */
static inline s32 component(s32 k, float f) { return (s8)(s32)((float)k * f); }

/* For l of zero or more both clamps hold s between -l and l. With a negative l this one turns a
   sum above l into l and the rest into -l: for l = -10, 45 gives -10 and -20 gives 10. */
static inline s32 clamp_x(s32 s, s32 l) { return s > l ? l : s > -l ? s : -l; }

/* With a negative l the result is -l whatever s is: for l = -10, 45 becomes -10 and then 10, where
   clamp_x stops at -10. The helpers are therefore not interchangeable. */
static inline s32 clamp_y(s32 s, s32 l) {
  const s32 t = s < l ? s : l;
  return t > -l ? t : -l;
}

void ftCo_800B3E04(char* fp) {
  u8* r = (u8*)U32(fp, 0x1ED8);
  if (r == 0) return;
  /* A zero count with a script set means paused; the decrement below would wrap it to 0xFFFFFFFF. */
  if (U32(fp, 0x1ED4) == 0) return;
  U32(fp, 0x1ED4) = U32(fp, 0x1ED4) - 1;
  if (U32(fp, 0x1ED4) != 0) return;
  /* The cursor must lie in the 256 bytes from 0x1EDC up to, not including, 0x1FDC, tested once per
     call before the first command. */
  if ((u32)r < (u32)(fp + 0x1EDC)) {
    OSReport((const char*)0x803C5DB0);
    __assert((const char*)0x803C5DC4, 33, (const char*)0x804D3B68);
  }
  if ((u32)r >= (u32)(fp + 0x1FDC)) {
    OSReport((const char*)0x803C5DB0);
    __assert((const char*)0x803C5DC4, 36, (const char*)0x804D3B68);
  }
  /* Commands run back to back until one stores a nonzero wait, so a wait operand of 0 carries
     straight on. */
  while (U32(fp, 0x1ED4) == 0) {
    const u8 c = r[0];
    if (c >= 0x01 && c <= 0x18) {
      static const unsigned short bits[12] = {0x0100, 0x0200, 0x0400, 0x0800, 0x0020, 0x0040,
                                              0x0010, 0x0008, 0x0004, 0x0002, 0x0001, 0x1000};
      /* Codes pair up, odd to set and even to clear: 0x09 and 0x0A both reach index 4, bit 0x0020. */
      const u32 bit = bits[(c - 1) >> 1];
      if (c == 0x09) U8(fp, 0x1A91) = 255;
      if (c == 0x0A) U8(fp, 0x1A91) = 0;
      if (c & 1)
        U32(fp, 0x1A88) = U32(fp, 0x1A88) | bit;
      else
        U32(fp, 0x1A88) = U32(fp, 0x1A88) & ~bit;
      r += 1;
    } else if (c == 0x19) {
      U32(fp, 0x1A88) = 0;
      r += 1;
    } else if (c == 0x7F) {
      U32(fp, 0x1ED4) = 0;
      /* The null cursor makes later calls return at once; leaving here also skips the write-back
         at the end, which would restore it. */
      U32(fp, 0x1ED8) = 0;
      return;
    } else if (c >= 0x80 && c <= 0x85) {
      static const unsigned short fields[6] = {0x1A8C, 0x1A8D, 0x1A8E, 0x1A8F, 0x1A91, 0x1A90};
      U8(fp, fields[c - 0x80]) = r[1];
      r += 2;
    } else if (c >= 0x86 && c <= 0x8D) {
      static const unsigned short bits[4] = {0x0100, 0x0200, 0x0400, 0x0800};
      const u32 bit = bits[(c - 0x86) >> 1];
      /* Parity is the reverse of the codes below 0x19: 0x88 sets 0x0200 and 0x89 clears it. */
      if ((c & 1) == 0)
        U32(fp, 0x1A88) = U32(fp, 0x1A88) | bit;
      else
        U32(fp, 0x1A88) = U32(fp, 0x1A88) & ~bit;
      U32(fp, 0x1ED4) = r[1];
      r += 2;
    } else if (c == 0x8E) {
      U32(fp, 0x1ED4) = r[1];
      r += 2;
    } else if (c == 0x8F) {
      const s32 m = (s8)r[1];
      const float dy = F32(fp, 0x1AE0) - F32(fp, 0xB4);
      const float dx = F32(fp, 0x1ADC) - F32(fp, 0xB0);
      const float angle = (float)lb_8000D008(dy, dx);
      S8(fp, 0x1A8C) = component(m, cosf(angle));
      S8(fp, 0x1A8D) = component(m, sinf(angle));
      r += 2;
    } else if (c == 0x90) {
      /* An equal or NaN coordinate takes the negated operand. */
      S8(fp, 0x1A8C) = F32(fp, 0x1ADC) > F32(fp, 0xB0) ? (s8)r[1] : (s8)-r[1];
      r += 2;
    } else if (c == 0x91) {
      S8(fp, 0x1A8C) = F32(fp, 0x2C) >= 0.0f ? (s8)r[1] : (s8)-r[1];
      r += 2;
    } else if (c == 0x92) {
      if (U32(fp, 0x10) == r[1]) {
        /* The cursor is not written back, so the next call replays everything this call ran,
           starting from the same byte. */
        U32(fp, 0x1ED4) = 1;
        return;
      }
      r += 2;
    } else if (c == 0x93) {
      U32(fp, 0x1AA0) = r[1];
      r += 2;
    } else if (c == 0x94) {
      const char* tp = (const char*)U32(fp, 0x1ACC);
      if (tp != 0) {
        const s32 m = (s8)r[1];
        const float dy = F32(tp, 0xB4) - F32(fp, 0xB4);
        const float dx = F32(tp, 0xB0) - F32(fp, 0xB0);
        const float angle = (float)lb_8000D008(dy, dx);
        S8(fp, 0x1A8C) = component(m, cosf(angle));
        S8(fp, 0x1A8D) = component(m, sinf(angle));
      }
      r += 2;
    } else if (c == 0x95) {
      const char* tp = (const char*)U32(fp, 0x1ACC);
      /* Equal positions keep the operand's sign here, unlike command 0x90. */
      if (tp != 0) S8(fp, 0x1A8C) = F32(tp, 0xB0) < F32(fp, 0xB0) ? (s8)-r[1] : (s8)r[1];
      r += 2;
    } else if (c == 0xC0) {
      const s32 a = (s8)r[1], b = (s8)r[2];
      const float dy = F32(fp, 0x1AE0) - F32(fp, 0xB4);
      const float dx = F32(fp, 0x1ADC) - F32(fp, 0xB0);
      const float angle = (float)lb_8000D008(dy, dx);
      const s32 ax = component(a, cosf(angle));
      const s32 sx = S8(fp, 0x1A8C);
      const s32 lx = component(b, cosf(angle));
      /* The limit is scaled by the same cosine as the step, so a point to the left makes it
         negative even for a positive operand. */
      S8(fp, 0x1A8C) = clamp_x(ax + sx, lx);
      const s32 ay = component(a, sinf(angle));
      const s32 sy = S8(fp, 0x1A8D);
      const s32 ly = component(b, sinf(angle));
      S8(fp, 0x1A8D) = clamp_y(ay + sy, ly);
      r += 3;
    } else if (c == 0xC1) {
      const s32 d = (s8)r[1], l = (s8)r[2], sx = S8(fp, 0x1A8C);
      S8(fp, 0x1A8C) = clamp_x(F32(fp, 0x1ADC) > F32(fp, 0xB0) ? sx + d : sx - d, l);
      r += 3;
    } else if (c == 0xC2) {
      const s32 d = (s8)r[1], l = (s8)r[2], sx = S8(fp, 0x1A8C);
      /* A facing of exactly 0 steps down here, though command 0x91 counts it as positive. */
      S8(fp, 0x1A8C) = clamp_x(F32(fp, 0x2C) > 0.0f ? sx + d : sx - d, l);
      r += 3;
    } else {
      r += 1;
    }
  }
  U32(fp, 0x1ED8) = (u32)r;
}
