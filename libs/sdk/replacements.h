#pragma once
// The console services' replacements of guest functions, found by guest name.
#include <span>
#include <string_view>

#include "rt/fn_table.h"

namespace korv::sdk {

struct Replacement {
  std::string_view name;  // guest symbol
  rt::HostFn host;
};

// Installs each replacement over the guest function of its name (override_fn).
void install_replacements(rt::Cpu& cpu, std::span<const Replacement> replacements);

}  // namespace korv::sdk
