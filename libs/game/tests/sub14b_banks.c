/* The sound unit's bank selection as guest code at its guest addresses,
   written from its steps, for the lockstep tests of its ports: the group
   list by decreasing size, the character and stage masks, and the family
   requests (a 64-bit addition with carry, the shifts through the compiler's
   helpers). */
typedef unsigned int u32;
typedef int s32;
typedef unsigned long long u64;

extern u32 Stage_8022519C(u32 stage);
extern u64 __shl2i(u64 value, s32 shift);
extern u64 __shr2u(u64 value, s32 shift);

#define WORD(a) (*(volatile u32*)(a))
#define SBYTE(a) (*(volatile signed char*)(a))
#define BYTE(a) (*(volatile unsigned char*)(a))
#define AT(name) __attribute__((section(name), noinline, used))

#define CHAR_INFO 0x803BB3C0u
#define BANK_INFO 0x803BB5D0u
#define STAGE_INFO 0x803BB6B0u
#define BANK_SIZE 0x803BC4E4u
#define GROUP_LIST 0x80433B44u
#define REQUEST 0x804337C4u

AT(".t_group_list") void fn_80023254(s32 group) {
  volatile u32 marked[56];
  for (u32 i = 0; i < 56; ++i) {
    WORD(GROUP_LIST + 4 * i) = 55;
    marked[i] = 0;
  }
  for (u32 j = 0; j < 56; ++j)
    for (u32 d = 0; d < 56; ++d) {
      if (SBYTE(BANK_INFO + 4 * d) != group || marked[d] != 0) continue;
      const u32 e = WORD(GROUP_LIST + 4 * j);
      if (!(WORD(BANK_SIZE + 8 * e) < WORD(BANK_SIZE + 8 * d))) continue;
      for (u32 k = 55; k > j; --k) WORD(GROUP_LIST + 4 * k) = WORD(GROUP_LIST + 4 * (k - 1));
      WORD(GROUP_LIST + 4 * j) = d;
      marked[d] = 1;
    }
}

AT(".t_char_mask") u64 lbAudioAx_80026E84(u32 id) {
  if (id > 32) return 0;
  return ((u64)WORD(CHAR_INFO + 16 * id + 8) << 32) | WORD(CHAR_INFO + 16 * id + 12);
}

AT(".t_stage_mask") u64 lbAudioAx_80026EBC(u32 stage) {
  const u32 s = Stage_8022519C(stage);
  if (s > 110) return 0;
  const u32 b = BYTE(STAGE_INFO + 3 * s);
  if (b == 55) return 0;
  return __shl2i(1, (s32)b);
}

static inline __attribute__((always_inline)) u64 family_mask(u32 flags) {
  u64 m = 0;
  if (flags & 0x01) m |= 0x0048000000000003ull;
  if (flags & 0x02) m |= 0x000000000000003Cull;
  if (flags & 0x04) m |= 0x00800003FFFFFFC0ull;
  if (flags & 0x08) m |= 0x0023FFFC00000000ull;
  if (flags & 0x10) m |= 0x0014000000000000ull;
  return m;
}

AT(".t_unrequest") void lbAudioAx_80026F2C(u32 flags) {
  u64 m = family_mask(flags);
  for (u32 i = 0; i < 55; ++i) {
    if (m & 1) WORD(REQUEST + 4 * i) = (u32)-1;
    m = __shr2u(m, 1);
  }
}

AT(".t_request") void lbAudioAx_8002702C(u32 flags, u32 unused, u32 high, u32 low) {
  u64 a = (((u64)high << 32) | low) + 0x0048000000000003ull;
  u64 b = family_mask(flags);
  for (u32 i = 0; i < 55; ++i) {
    if ((a & b) & 1) WORD(REQUEST + 4 * i) = 1;
    b = __shr2u(b, 1);
    a = __shr2u(a, 1);
  }
}
