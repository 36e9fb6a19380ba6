#pragma once
// stfd f31 down to fFirst at r1 + top, top - 8, ... now and the lfd of each
// when the scope ends, on every return path of a port that opens its frame
// with rt::Frame (declared after it, so that r1 is still the frame's); the
// floating-point half of KeptGprs.
#include "game/block.h"

namespace korv::game {

class KeptFprs {
 public:
  KeptFprs(rt::Cpu& cpu, u32 first, u32 top) : cpu_(cpu), first_(first), top_(top) {
    for (u32 n = 31; n >= first; --n) save_fpr(cpu, n, top - 8 * (31 - n));
  }
  KeptFprs(const KeptFprs&) = delete;
  KeptFprs& operator=(const KeptFprs&) = delete;
  ~KeptFprs() {
    for (u32 n = 31; n >= first_; --n) restore_fpr(cpu_, n, top_ - 8 * (31 - n));
  }

 private:
  rt::Cpu& cpu_;
  u32 first_;
  u32 top_;
};

}  // namespace korv::game
