// libFuzzer target for the executable parser and the call-site scan.
#include "disc/call_sites.h"
#include "disc/dol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto dol = korv::disc::parse_dol(std::vector<korv::u8>(data, data + size));
  if (!dol) return 0;
  for (const korv::disc::DolSection& section : dol.value().sections) {
    (void)korv::disc::dol_section_bytes(dol.value(), section);
  }
  (void)korv::disc::find_call_sites(dol.value(), dol.value().entry);
  return 0;
}
