#pragma once
// Guest floating point is computed with the host's IEEE doubles, so the host
// FPU must round to nearest and keep subnormals.
#include <string>

namespace korv::ppc {

// Nothing when the current thread's FPU is in round-to-nearest with neither
// flush-to-zero nor denormals-are-zero; otherwise what is wrong.
std::string host_fp_problem();

}  // namespace korv::ppc
