/*
 * Scans the text sections word by word for relative calls and keeps those that land on the target.
 */
#include "disc/call_sites.h"

#include "mem/memory.h"

namespace korv::disc {

std::vector<u32> find_call_sites(const Dol& dol, u32 target) {
  std::vector<u32> sites;
  for (const DolSection& section : dol.sections) {
    if (section.is_data) continue;
    std::span<const u8> bytes = dol_section_bytes(dol, section);
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
      u32 word = mem::load_be32(&bytes[i]);
      // Primary opcode 18 with AA clear and LK set.
      if ((word & 0xFC000003) != 0x48000001) continue;
      u32 site = section.address + static_cast<u32>(i);
      u32 displacement = word & 0x03FFFFFC;
      // Sign-extends the 26-bit displacement: 0x4BFFFFFD gives 0x03FFFFFC, then 0xFFFFFFFC, a call
      // to site - 4 by wrapping addition.
      if (displacement & 0x02000000) displacement |= 0xFC000000;
      if (site + displacement == target) sites.push_back(site);
    }
  }
  return sites;
}

}  // namespace korv::disc
