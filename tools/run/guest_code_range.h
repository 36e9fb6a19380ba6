#pragma once
// The code range of the guest function that starts at an address, from the
// built-in guest symbol table.
#include <cstdint>
#include <optional>
#include <utility>

namespace korv::run {

// [addr, addr + size) of the first function symbol of nonzero size that
// starts exactly at `addr`, in table order; nothing when there is none.
std::optional<std::pair<std::uint32_t, std::uint32_t>> function_code_range(std::uint32_t addr);

}  // namespace korv::run
