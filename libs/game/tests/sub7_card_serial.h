/* The card-serial sequence of the format and the header check: one step is
   the state times the multiplier plus the increment, shifted right
   arithmetically by the guest's 64-bit shift helper. */
#ifndef KORV_SUB7_CARD_SERIAL_H
#define KORV_SUB7_CARD_SERIAL_H

#include "sub7_card_guest.h"

#define CARD_SERIAL_MULTIPLIER 0x41C64E6Du
#define CARD_SERIAL_INCREMENT 0x3039u
#define CARD_SERIAL_SHIFT 16
#define CARD_SERIAL_MASK 0x7FFFu

static inline __attribute__((always_inline)) u64 card_serial_step(u64 state) {
  return (u64)__shr2i((s64)(state * CARD_SERIAL_MULTIPLIER + CARD_SERIAL_INCREMENT), CARD_SERIAL_SHIFT);
}

#endif
