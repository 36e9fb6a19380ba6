#pragma once
// Two register files are the same: every register the guest sees, floating
// point compared by bit pattern so NaNs and signed zeros count.
#include <gtest/gtest.h>

#include <bit>

#include "rt/regs.h"

inline void expect_same_regs(const korv::rt::Regs& a, const korv::rt::Regs& b) {
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(a.gpr[i], b.gpr[i]) << "r" << i;
    EXPECT_EQ(std::bit_cast<korv::u64>(a.fpr[i].ps0), std::bit_cast<korv::u64>(b.fpr[i].ps0)) << "f" << i;
    EXPECT_EQ(std::bit_cast<korv::u64>(a.fpr[i].ps1), std::bit_cast<korv::u64>(b.fpr[i].ps1)) << "f" << i;
  }
  EXPECT_EQ(a.cr, b.cr);
  EXPECT_EQ(a.lr, b.lr);
  EXPECT_EQ(a.ctr, b.ctr);
  EXPECT_EQ(a.xer, b.xer);
  EXPECT_EQ(a.fpscr, b.fpscr);
  EXPECT_EQ(a.msr, b.msr);
  EXPECT_EQ(a.timebase, b.timebase);
  EXPECT_EQ(a.gqr, b.gqr);
  EXPECT_EQ(a.other_sprs, b.other_sprs);
  EXPECT_EQ(a.segment_regs, b.segment_regs);
  EXPECT_TRUE(a.rare_sprs == b.rare_sprs);
}
