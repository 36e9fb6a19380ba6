/*
 * Checks the calling thread's rounding mode, then on SSE2 builds its MXCSR, and returns the first
 * mismatch found.
 */
#include "ppc/host_fp.h"

#include <cfenv>
#if defined(__SSE2__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace korv::ppc {

std::string host_fp_problem() {
  if (std::fegetround() != FE_TONEAREST) return "the FPU does not round to nearest";
#if defined(__SSE2__) || defined(_M_X64)
  const unsigned csr = _mm_getcsr();
  // MXCSR bit 15 is flush-to-zero, bit 6 denormals-are-zero.
  if (csr & 0x8000) return "the FPU flushes results to zero";
  if (csr & 0x0040) return "the FPU treats subnormal inputs as zero";
#endif
  return {};
}

}  // namespace korv::ppc
