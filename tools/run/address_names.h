#pragma once
// Guest addresses as messages name them (the guest symbol, a symbol and an
// offset, or the address in hexadecimal), for lists of addresses.
#include <span>
#include <string>
#include <vector>

#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::run {

// Every address of the list, in order.
std::vector<std::string> name_addresses(rt::Cpu& cpu, std::span<const korv::u32> addrs);

// The last `n` addresses of a call stack (innermost last), innermost first.
std::vector<std::string> name_call_stack(rt::Cpu& cpu, std::span<const korv::u32> stack, std::size_t n);

}  // namespace korv::run
