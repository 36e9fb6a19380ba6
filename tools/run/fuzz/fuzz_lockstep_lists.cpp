// libFuzzer target for the lists that steer lockstep checks: the input is
// the text of a LOCKSTEP_TARGETS, LOCKSTEP_NEEDED or LOCKSTEP_DONE file,
// read as each of them; every reading ends in a list or a refusal.
#include <string_view>

#include "run/address_sets.h"
#include "run/lockstep_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)korv::run::parse_lockstep_targets(text);
  (void)korv::run::parse_needed_ranges(text);
  (void)korv::run::done_address_set(text);
  return 0;
}
