// libFuzzer target for known-difference lists: the input is a list file.
// Every line it reads is known when the same lines are the differences.
#include <cstdlib>
#include <string>
#include <vector>

#include "run/known_differences.h"
#include "testing/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> known =
      korv::run::read_known_differences(korv::fuzz::scratch_file_with(data, size, ".known"));
  const korv::run::KnownMatch match = korv::run::match_known_differences(known, known);
  if (!match.new_differences.empty() || match.known != known.size() || match.no_longer != 0) std::abort();
  return 0;
}
