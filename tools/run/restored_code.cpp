/*
 * Compares guest memory byte by byte with the text sections of an executable and returns the
 * result as printable lines. One pass counts the differences and keeps the first few as text; the
 * heading is made afterwards, because it needs the final counts.
 */
#include "run/restored_code.h"

#include <fmt/format.h>

#include <optional>

#include "disc/dol.h"
#include "mem/memory.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"

namespace korv::run {
namespace {

constexpr std::size_t kDifferencesShown = 8;

std::optional<korv::u8> byte_at(const rt::Cpu& cpu, korv::u32 addr) {
  korv::u32 offset;
  if (!mem::map_access(addr, 1, offset)) return std::nullopt;
  return cpu.memory.ram[offset];
}

}  // namespace

std::vector<std::string> restored_code_report(rt::Cpu& cpu, const disc::Dol& executable) {
  korv::u64 compared = 0;
  korv::u64 differing = 0;
  korv::u64 sections = 0;
  std::vector<std::string> shown;
  for (const disc::DolSection& section : executable.sections) {
    // Data sections are left out because a running game changes its data, so differences there
    // would say nothing about the code.
    if (section.is_data) continue;
    ++sections;
    const std::span<const korv::u8> code = disc::dol_section_bytes(executable, section);
    for (std::size_t i = 0; i < code.size(); ++i) {
      ++compared;
      const korv::u32 addr = section.address + korv::u32(i);
      const std::optional<korv::u8> now = byte_at(cpu, addr);
      // An empty optional never equals a byte, so an unmapped address counts as a difference.
      if (now == code[i]) continue;
      ++differing;
      // The limit holds only for the lines shown; with 20 differing bytes the heading says 20 and
      // 8 are listed.
      if (shown.size() < kDifferencesShown)
        shown.push_back(fmt::format("  {}: {}, the executable has {:02X}", rt::describe_address(cpu, addr),
                                    now ? fmt::format("{:02X}", *now) : std::string("unmapped"), code[i]));
    }
  }
  std::vector<std::string> lines;
  if (differing == 0) {
    lines.push_back(
        fmt::format("restored code matches the executable: {} bytes in {} text sections", compared, sections));
    return lines;
  }
  lines.push_back(fmt::format("restored code differs from the executable in {} of {} bytes:", differing, compared));
  lines.insert(lines.end(), shown.begin(), shown.end());
  return lines;
}

}  // namespace korv::run
