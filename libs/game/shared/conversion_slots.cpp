/*
 * Finds stack slots by reading a guest function's machine code as data. Each word is split into
 * opcode, base register and displacement, and a load and store that match within 16 instructions
 * make a site. Sites are recorded in code order, which the k-th lookup of the converters relies
 * on.
 */
#include "game/shared/conversion_slots.h"

#include <optional>
#include <utility>

#include "mem/memory.h"
#include "rt/cpu_host.h"

namespace korv::game {

namespace {

constexpr u32 kLwz = 32, kStw = 36, kLfd = 50, kStfd = 54;
constexpr u32 kStackPointer = 1;
// How far from the load (or the store) the paired access of an idiom lies.
constexpr u32 kWindow = 16;

struct Access {
  u32 opcode;
  u32 base;
  i32 offset;
};

// For example, 0xD8010008 gives opcode 54, base 1 and offset 8; the data register is dropped, so
// pairing ignores it.
Access decode(u32 word) { return {word >> 26, (word >> 16) & 31, i32(i16(u16(word)))}; }

std::optional<u32> code_word(const rt::Cpu& cpu, u32 addr) {
  u32 offset;
  if (!mem::map_access(addr, 4, offset)) return std::nullopt;
  return mem::load_be32(cpu.memory.ram + offset);
}

bool is_stack_access(const Access& a, u32 opcode, i32 offset) {
  return a.opcode == opcode && a.base == kStackPointer && a.offset == offset;
}

}  // namespace

void find_conversion_sites(rt::Cpu& cpu, ConversionSites& sites, u32 function, ConversionKind kind) {
  sites = ConversionSites{};
  // Set before the early return, so a function without a known range is not searched again for
  // this Cpu.
  sites.cpu_serial = cpu.serial;
  const std::optional<std::pair<u32, u32>> range =
      cpu.host->return_resolver ? cpu.host->return_resolver(function) : std::nullopt;
  if (!range) return;
  const auto [lo, hi] = *range;
  for (u32 addr = lo; addr + 4 <= hi && sites.count < ConversionSites::kMax; addr += 4) {
    const std::optional<u32> word = code_word(cpu, addr);
    if (!word) continue;
    const Access a = decode(*word);
    if (kind == ConversionKind::int_to_float && a.opcode == kLfd && a.base == kStackPointer) {
      // The nearest stw of each word before the load; the earlier of them is stored first.
      std::optional<u32> high_at, low_at;
      // The bound on lo keeps the search from reading words before the function.
      for (u32 back = 1; back <= kWindow && addr >= lo + 4 * back; ++back) {
        const std::optional<u32> before = code_word(cpu, addr - 4 * back);
        if (!before) break;
        const Access b = decode(*before);
        if (!high_at && is_stack_access(b, kStw, a.offset)) high_at = back;
        if (!low_at && is_stack_access(b, kStw, a.offset + 4)) low_at = back;
      }
      // Both halves are required; with high_at 3 and low_at 1 the high word lies further back, so
      // it was stored first.
      if (high_at && low_at)
        sites.sites[sites.count++] = {u32(a.offset), *high_at > *low_at ? WordOrder::high_first : WordOrder::low_first};
    } else if (kind == ConversionKind::float_to_int && a.opcode == kStfd && a.base == kStackPointer) {
      for (u32 ahead = 1; ahead <= kWindow && addr + 4 * ahead + 4 <= hi; ++ahead) {
        const std::optional<u32> after = code_word(cpu, addr + 4 * ahead);
        if (after && is_stack_access(decode(*after), kLwz, a.offset + 4)) {
          // float_to_int reads only the offset, so the order here has no effect.
          sites.sites[sites.count++] = {u32(a.offset), WordOrder::high_first};
          break;
        }
      }
    }
  }
}

}  // namespace korv::game
