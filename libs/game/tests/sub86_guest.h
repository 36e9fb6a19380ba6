/* The guest code of the codec tests, written in C from the codecs' steps and
   compiled for the console's processor with its floating-point unit: the
   memory macros of the driver tests, the machine's shift and divide rules
   (which C leaves undefined where the guest relies on them), and its
   floating-point operations one instruction each, in the guest's operand
   order (fused forms round once; no contraction by the compiler). */
#ifndef KORV_SUB86_GUEST_H
#define KORV_SUB86_GUEST_H

#include "sub7_guest.h"

#define F32(a) (*(volatile float*)(u32)(a))
#define F64(a) (*(volatile double*)(u32)(a))

/* A guest function whose steps do not fit its guest size: its entry is a
   branch to the body placed elsewhere (only for functions that call
   nothing, whose ports look for no call in their code). */
#define TRAMPOLINE(name, body)                                                      \
  __asm__(".section .text." #name ",\"ax\"\n.globl " #name "\n" #name ": b " #body \
          "\n.previous\n")

/* slw, srw: the amount's low six bits; 32 to 63 give 0. */
static inline __attribute__((always_inline)) u32 slw(u32 x, u32 n) {
  u32 r;
  __asm__("slw %0,%1,%2" : "=r"(r) : "r"(x), "r"(n));
  return r;
}
static inline __attribute__((always_inline)) u32 srw(u32 x, u32 n) {
  u32 r;
  __asm__("srw %0,%1,%2" : "=r"(r) : "r"(x), "r"(n));
  return r;
}
static inline __attribute__((always_inline)) u32 rotlw(u32 x, u32 n) {
  u32 r;
  __asm__("rlwnm %0,%1,%2,0,31" : "=r"(r) : "r"(x), "r"(n));
  return r;
}
static inline __attribute__((always_inline)) u32 cntlzw(u32 x) {
  u32 r;
  __asm__("cntlzw %0,%1" : "=r"(r) : "r"(x));
  return r;
}
/* divw: a zero divisor (or -2^31 / -1) gives the dividend's sign word. */
static inline __attribute__((always_inline)) s32 divw(s32 a, s32 b) {
  s32 r;
  __asm__("divw %0,%1,%2" : "=r"(r) : "r"(a), "r"(b));
  return r;
}

/* One floating-point instruction: frD = insn(operands in the guest's order). */
#define FP_OP2(name, insn, T, A, B)                                              \
  static inline __attribute__((always_inline)) T name(A a, B b) {                \
    T r;                                                                         \
    __asm__(insn " %0,%1,%2" : "=f"(r) : "f"(a), "f"(b));                       \
    return r;                                                                    \
  }
#define FP_OP3(name, insn, T)                                                    \
  static inline __attribute__((always_inline)) T name(T a, T c, T b) {           \
    T r;                                                                         \
    __asm__(insn " %0,%1,%2,%3" : "=f"(r) : "f"(a), "f"(c), "f"(b));            \
    return r;                                                                    \
  }

FP_OP2(fadds, "fadds", float, float, float)
FP_OP2(fsubs, "fsubs", float, float, float)
FP_OP2(fsubs_d, "fsubs", float, double, double) /* a - b rounded to single, b any double */
FP_OP2(fmuls, "fmuls", float, float, float)
FP_OP2(fsub, "fsub", double, double, double)
FP_OP2(fmul, "fmul", double, double, double)
FP_OP3(fmadds, "fmadds", float)
FP_OP3(fmsubs, "fmsubs", float)
FP_OP3(fnmsubs, "fnmsubs", float)
FP_OP3(fmadd, "fmadd", double)
FP_OP3(fmsub, "fmsub", double)
FP_OP3(fnmsub, "fnmsub", double)

static inline __attribute__((always_inline)) float frsp(double a) {
  float r;
  __asm__("frsp %0,%1" : "=f"(r) : "f"(a));
  return r;
}
/* fctiwz: the low word of the register image. */
static inline __attribute__((always_inline)) s32 fctiwz(double a) {
  union {
    double d;
    u32 w[2];
  } image;
  __asm__("fctiwz %0,%1" : "=f"(image.d) : "f"(a));
  return (s32)image.w[1];
}

/* Doubles built from their bits and integers converted exactly, without
   constants in data. */
static inline __attribute__((always_inline)) double double_of(u32 hi, u32 lo) {
  union {
    double d;
    u32 w[2];
  } v;
  v.w[0] = hi;
  v.w[1] = lo;
  return v.d;
}
static inline __attribute__((always_inline)) double double_of_s32(s32 n) {
  return fsub(double_of(0x43300000u, (u32)n ^ 0x80000000u), double_of(0x43300000u, 0x80000000u));
}

#endif
