#pragma once
// The guest's ordered float compare (fcmpo into CR field 0 and FPSCR's FPCC)
// as compiled code branches on it: the plain tests, and "or equal" as the
// compare followed by cror of LT or GT into EQ, so an unordered pair passes
// neither.
#include "ppc/fpscr.h"

namespace korv::game {

inline bool fcmp_less(rt::Regs& regs, f64 a, f64 b) {
  ppc::fcmp(regs, 0, a, b);
  return (regs.cr & rt::cr_bit(0)) != 0;
}
inline bool fcmp_greater(rt::Regs& regs, f64 a, f64 b) {
  ppc::fcmp(regs, 0, a, b);
  return (regs.cr & rt::cr_bit(1)) != 0;
}
inline bool fcmp_equal(rt::Regs& regs, f64 a, f64 b) {
  ppc::fcmp(regs, 0, a, b);
  return (regs.cr & rt::cr_bit(2)) != 0;
}

// cror eq, lt (or gt), eq after the compare.
inline bool fcmp_less_or_equal(rt::Regs& regs, f64 a, f64 b) {
  ppc::fcmp(regs, 0, a, b);
  if (regs.cr & rt::cr_bit(0)) regs.cr |= rt::cr_bit(2);
  return (regs.cr & rt::cr_bit(2)) != 0;
}
inline bool fcmp_greater_or_equal(rt::Regs& regs, f64 a, f64 b) {
  ppc::fcmp(regs, 0, a, b);
  if (regs.cr & rt::cr_bit(1)) regs.cr |= rt::cr_bit(2);
  return (regs.cr & rt::cr_bit(2)) != 0;
}

}  // namespace korv::game
