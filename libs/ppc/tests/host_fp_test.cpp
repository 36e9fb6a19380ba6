/*
 * Changes the thread's floating-point mode and checks that host_fp_problem names each change, with
 * nothing to report beforehand.
 */
#include <gtest/gtest.h>

#include <cfenv>
#if defined(__SSE2__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

#include "ppc/host_fp.h"

TEST(HostFp, TestThreadIsInGuestCompatibleMode) { EXPECT_EQ(korv::ppc::host_fp_problem(), ""); }

TEST(HostFp, NamesAnotherRoundingMode) {
  ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
  const std::string problem = korv::ppc::host_fp_problem();
  // Restored before the check, since the mode would otherwise carry over into later tests on this
  // thread.
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(problem, "the FPU does not round to nearest");
}

#if defined(__SSE2__) || defined(_M_X64)
TEST(HostFp, NamesFlushToZeroAndDenormalsAreZero) {
  const unsigned csr = _mm_getcsr();
  _mm_setcsr(csr | 0x8000);
  const std::string flush = korv::ppc::host_fp_problem();
  // Starts from the saved csr, so the flush bit set above is dropped again.
  _mm_setcsr(csr | 0x0040);
  const std::string daz = korv::ppc::host_fp_problem();
  _mm_setcsr(csr);
  EXPECT_EQ(flush, "the FPU flushes results to zero");
  EXPECT_EQ(daz, "the FPU treats subnormal inputs as zero");
}
#endif
