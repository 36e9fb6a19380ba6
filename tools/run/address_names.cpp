/*
 * Turns guest addresses into readable names through the runtime's address description.
 */
#include "run/address_names.h"

#include "rt/cpu.h"
#include "rt/cpu_host.h"

namespace korv::run {

std::vector<std::string> name_addresses(rt::Cpu& cpu, std::span<const korv::u32> addrs) {
  std::vector<std::string> names;
  names.reserve(addrs.size());
  for (const korv::u32 addr : addrs) names.push_back(rt::describe_address(cpu, addr));
  return names;
}

std::vector<std::string> name_call_stack(rt::Cpu& cpu, std::span<const korv::u32> stack, std::size_t n) {
  std::vector<std::string> names;
  // Here i is one past the entry, so the unsigned count ends at 0 without wrapping: stack {A, B,
  // C} with n = 2 gives C, B.
  for (std::size_t i = stack.size(); i > 0 && names.size() < n; --i)
    names.push_back(rt::describe_address(cpu, stack[i - 1]));
  return names;
}

}  // namespace korv::run
