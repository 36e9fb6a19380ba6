/* The snapshot codec's guest code: its functions, the callees outside it
   (placed by the linker script) and its globals. */
#ifndef KORV_SUB86_SNAPSHOT_GUEST_H
#define KORV_SUB86_SNAPSHOT_GUEST_H

#include "sub86_guest.h"

/* Code of one function too long for its guest size, or shared, placed after
   the named function's own code. */
#define ENCODER_HELPER __attribute__((section(".text.encoder_helpers"), noinline))
#define DECODER_HELPER __attribute__((section(".text.decoder_helpers"), noinline))

/* The encoder. */
#define EncoderState 0x804D2648u
#define Cursor 0x804D79A0u
#define Start 0x804D79A4u
#define Size 0x804D79A8u
#define BitCount 0x804D79ACu
#define Accumulator 0x804D79B0u
#define Quality 0x804D6398u
#define EncoderConstants 0x803B9670u
#define LuminanceQuant 0x80430C40u
#define AcTables 0x80430C80u
#define ZigZag 0x80431638u
#define DcLumCodes 0x80431678u
#define DcLumLengths 0x80431690u
#define DcChromaCodes 0x8043169Cu
#define DcChromaLengths 0x804316B4u
#define ColourConstants 0x804DEB10u

/* The decoder. */
#define DecoderState 0x804D2E70u
#define ReadPointer 0x804D79B8u
#define StreamStart 0x804D79BCu
#define StreamSize 0x804D79C0u
#define BitsLeft 0x804D79C4u
#define CurrentByte 0x804D79C8u
#define DecoderTables 0x80431090u

void memcpy(u32 dst, u32 src, u32 n);
u32 strlen(u32 s);
int __setjmp(u32 buf) __attribute__((returns_twice));
void __longjmp(u32 buf, u32 value) __attribute__((noreturn));

void tul_803B3344(u32 byte);
void tul_803B3398(u32 src, u32 n);
void tul_803B3408(u32 src, s32 x, s32 y, s32 width, s32 height);
void fn_803B376C(u32 block);
void tul_803B3CD8(u32 component);
void tul_803B46D4(void);
void tul_803B4A2C(void);
void tul_803B4D64(u32 width, u32 height);
u32 tul_803B51C8(u32 src, s32 width, s32 height, u32 out, u32 size);
void tul_803B5C2C(s32 quality);
u32 tul_803B5C4C(u32 n);
u32 tul_803B5D70(u32 ac, u32 chroma);
void tul_803B5EA0(u32 component);
void fn_803B61B4(u32 block);
void fn_803B6820(u32 out, s32 x, s32 y, s32 width, s32 height);
u32 tul_803B6BE4(u32 stream, u32 size, u32 dest);

#endif
