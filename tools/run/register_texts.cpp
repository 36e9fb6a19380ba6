/*
 * Formats ranges of guest registers as text, testing each number before it indexes the register
 * array.
 */
#include "run/register_texts.h"

#include <fmt/format.h>

#include <bit>

#include "base/payloads.h"

namespace korv::run {
namespace {

void check_index(u32 index, char kind = 'r') {
  if (index > 31) vozaz(fmt::format("{}{}: no such register", kind, index));
}

}  // namespace

std::vector<std::string> gpr_strings(const rt::Cpu& cpu, u32 first, u32 end) {
  std::vector<std::string> texts;
  // The test also guards the subtraction: with end 0, end - 1 would wrap to the largest u32.
  if (end > first) push_gpr_strings(cpu, first, end - 1, texts);
  return texts;
}

void push_gpr_strings(const rt::Cpu& cpu, u32 first, u32 last, std::vector<std::string>& out) {
  for (u64 index = first; index <= last; ++index) {
    // A range that runs too far is fatal at its first bad number: 30 to 33 fails at 32.
    check_index(u32(index));
    out.push_back(fmt::format("{:x}", cpu.regs.gpr[index]));
  }
}

std::vector<std::string> fpr_strings(const rt::Cpu& cpu, u32 first, u32 end) {
  std::vector<std::string> texts;
  for (u64 index = first; index < end; ++index) {
    check_index(u32(index), 'f');
    texts.push_back(fmt::format("f{}={:016X}", index, std::bit_cast<u64>(cpu.regs.fpr[index].ps0)));
  }
  return texts;
}

}  // namespace korv::run
