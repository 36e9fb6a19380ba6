/*
 * Installs patch codes in guest memory in three sweeps over the same list. The first validates the
 * enabled codes and adds up their sizes, so a fatal error comes before anything is written. The
 * second lays the lines down, and the third patches the targets, walking the same addresses again.
 */
#include "replay/bootloader.h"

#include <fmt/format.h>

#include "base/payloads.h"
#include "replay/embedded_codes.h"
#include "rt/access.h"

namespace korv::replay {

namespace {

// A relative branch with a 26-bit byte distance: from 0x80003000 to 0x80002008 the distance is
// -0xFF8, giving 0x4BFFF008.
u32 branch(u32 from, u32 to) { return 0x48000000 | ((to - from) & 0x03FFFFFC); }

void check(const PatchCode& code) {
  const u8 type = code.type();
  if (type != code_type::kWrite32 && type != code_type::kInsert)
    vozaz(fmt::format("unsupported patch code type {:02X} at {:08X}", type, code.first));
  // Without data, the branch back would overwrite the code's own second word.
  if (type == code_type::kInsert && code.data.empty())
    vozaz(fmt::format("patch code {:08X} is an insert of no lines", code.first));
  if (u64(code.address()) + 4 > kGuestRamEnd)
    vozaz(fmt::format("patch code {:08X} writes outside guest RAM", code.first));
}

}  // namespace

u32 apply_codes(rt::Cpu& cpu, std::span<const PatchCode> codes, u32 lines_at) {
  // 64 bits wide, so large sizes cannot wrap past the limit check.
  u64 end = lines_at;
  for (const PatchCode& code : codes) {
    if (!code.enabled) continue;
    check(code);
    end += code.size();
  }
  if (lines_at < kGuestRamBase || end > kGuestRamEnd)
    vozaz(fmt::format("patch code lines from {:#010x} run past guest RAM", lines_at));
  u32 line = lines_at;
  for (const PatchCode& code : codes) {
    if (!code.enabled) continue;
    rt::write32(cpu, line, code.first);
    rt::write32(cpu, line + 4, code.second);
    for (std::size_t i = 0; i < code.data.size(); ++i) rt::write32(cpu, line + 8 + u32(i) * 4, code.data[i]);
    line += code.size();
  }
  line = lines_at;
  for (const PatchCode& code : codes) {
    if (!code.enabled) continue;
    if (code.type() == code_type::kWrite32) {
      rt::write32(cpu, code.address(), code.second);
    } else {
      const u32 site = code.address();
      // The final data word is replaced by the branch back, so this has to follow the sweep that
      // writes the lines.
      const u32 last = line + code.size() - 4;
      rt::write32(cpu, site, branch(site, line + 8));
      rt::write32(cpu, last, branch(last, site + 4));
    }
    line += code.size();
  }
  return line;
}

void apply_bootloader(rt::Cpu& cpu) { apply_codes(cpu, bootloader_codes(), kBootloaderLines); }

}  // namespace korv::replay
