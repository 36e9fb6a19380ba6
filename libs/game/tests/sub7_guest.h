/* The guest code of the driver tests, written in C from the drivers' steps
   and compiled for the console's processor: big-endian words reached
   through volatile accesses so that every load and store happens once, in
   the order written, and callees reached by `bl` at the addresses the
   linker scripts give them. */
#ifndef KORV_SUB7_GUEST_H
#define KORV_SUB7_GUEST_H

typedef unsigned char u8;
typedef signed char s8;
typedef unsigned short u16;
typedef short s16;
typedef unsigned int u32;
typedef int s32;
typedef unsigned long long u64;
typedef long long s64;

#define B8(a) (*(volatile u8*)(u32)(a))
#define S8(a) (*(volatile s8*)(u32)(a))
#define H16(a) (*(volatile u16*)(u32)(a))
#define S16(a) (*(volatile s16*)(u32)(a))
#define W32(a) (*(volatile u32*)(u32)(a))
#define S32(a) (*(volatile s32*)(u32)(a))

/* A constant the compiler cannot fold into each address it forms, so that
   nearby fields are reached from one base register, as the guest does. */
#define OPAQUE(x)                \
  ({                             \
    u32 opaque_ = (u32)(x);      \
    __asm__("" : "+r"(opaque_)); \
    opaque_;                     \
  })
/* OS low memory. */
#define LOW(offset) (OPAQUE(0x80000000u) + (offset))

/* Each guest function in a section of its own, placed by the linker script. */
#define GUEST(name) __attribute__((section(".text." #name), noinline))

/* A call through a guest callback word: the address with its low two bits
   cleared. */
typedef void (*Callback2)(s32, s32);
#define CALL2(word, a, b) ((Callback2)((u32)(word) & ~3u))((a), (b))

#endif
