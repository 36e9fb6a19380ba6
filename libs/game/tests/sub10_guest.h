/* Shared by the TEV compiler's guest code: big-endian guest words, halfwords
   and bytes at guest addresses, and the guest functions the code calls
   (linked by address). */
#ifndef SUB10_GUEST_H
#define SUB10_GUEST_H

typedef unsigned u32;
typedef int s32;
typedef unsigned char u8;

#define W(a) (*(u32*)(a))
#define H(a) (*(unsigned short*)(a))
#define B(a) (*(u8*)(a))
#define INLINE static inline __attribute__((always_inline))
#define AT(name) __attribute__((section(".t_" #name)))
/* Out of line after a function, in its own range, so that it fits there. */
#define OUT_OF_LINE(name) static __attribute__((noinline, section(".t_" #name ".more")))
/* Blocks kept in the order they are written, each call site once, so that the
   calls to one callee sit in the function in the order of its steps. */
#define IN_STEP_ORDER __attribute__((optimize("no-reorder-blocks", "no-thread-jumps")))

/* TEV expression node fields. */
#define KIND 0x00
#define NEXT 0x04
#define C_REFS 0x08
#define C_DST 0x0C
#define C_OP 0x0D
#define C_CLAMP 0x0E
#define C_BIAS 0x0F
#define C_SCALE 0x10
#define A_REFS 0x14
#define A_DST 0x18
#define A_OP 0x19
#define A_CLAMP 0x1A
#define A_BIAS 0x1B
#define A_SCALE 0x1C
#define TEX_SWAP 0x1D
#define RAS_SWAP 0x1E
#define KC_SEL 0x1F
#define KA_SEL 0x20
#define CIN(n, i) ((n) + 0x24 + 8 * (i))
#define AIN(n, i) ((n) + 0x44 + 8 * (i))
#define TEX 0x64
#define CHAN 0x68
/* Input slot fields. */
#define S_KIND 0
#define S_SEL 1
#define S_ARG 2
#define S_EXP 4
/* Constant node fields. */
#define K_VAL 0x08
#define K_COMP 0x0C
#define K_CTYPE 0x10
#define K_REG 0x14
#define K_REG_COMP 0x15
#define K_REFS 0x16

void __assert(u32 file, u32 line, u32 expression);
void TUL_Vozaz(u32 file, u32 line, u32 message);
u32 tulAllocMemPiece(u32 size);
void tulFreeMemPiece(u32 block, u32 size);
void memset(u32 dst, u32 byte, u32 n);

u32 TUL_TExpGetType(u32 t);
void TUL_TExpRef(u32 t, u32 sel);
void TUL_TExpUnref(u32 t, u32 sel);
u32 TUL_TExpFreeList(u32 head, u32 kind, u32 force);

/* The type query as the callers that carry it inline compute it. */
INLINE u32 texp_type(u32 t) {
  if (t == 0) return 0;
  if (t == 0xFFFFFFFFu) return 2;
  if (t == 0xFFFFFFFEu) return 3;
  return W(t);
}

/* The reference step written out in place. */
INLINE void texp_ref(u32 t, u32 sel) {
  const u32 kind = texp_type(t);
  if (kind == 4) {
    B(t + K_REFS) = B(t + K_REFS) + 1;
  } else if (kind == 1) {
    if ((sel & 0xFF) == 1)
      W(t + C_REFS) = W(t + C_REFS) + 1;
    else
      W(t + A_REFS) = W(t + A_REFS) + 1;
  }
}

/* An input's 8 bytes over another's, all read first. */
INLINE void copy_slot(u32 dst, u32 src) {
  const u32 a = W(src), b = W(src + 4);
  W(dst) = a;
  W(dst + 4) = b;
}

#endif
