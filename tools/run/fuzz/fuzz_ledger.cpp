// libFuzzer target for lockstep ledgers: the input is a ledger's text. It
// reads as a ledger or is refused, and a ledger it gives is written back to
// a text that reads as the same ledger.
#include <cstdlib>
#include <memory>
#include <string_view>
#include <variant>

#include "rt/cpu_host.h"
#include "run/ledger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<korv::rt::Cpu> cpu = korv::rt::new_cpu();
  const auto parsed = korv::run::parse_ledger(std::string_view(reinterpret_cast<const char*>(data), size));
  if (const auto* ledger = std::get_if<korv::run::Ledger>(&parsed)) {
    const auto again = korv::run::parse_ledger(korv::run::ledger_text(*cpu, *ledger));
    if (!std::holds_alternative<korv::run::Ledger>(again) || std::get<korv::run::Ledger>(again) != *ledger) std::abort();
  }
  return 0;
}
