#pragma once
// How a unit registers its ports: a constexpr table of its guest functions in
// ascending address order (checked at compile time), registered in one call.
#include <cstddef>

#include "base/ints.h"
#include "rt/fn_table.h"

namespace korv::game {

struct Port {
  u32 addr;
  rt::HostFn host;
  rt::ReturnKind kind;
};

template <std::size_t N>
constexpr bool ascending(const Port (&ports)[N]) {
  for (std::size_t i = 1; i < N; ++i)
    if (ports[i - 1].addr >= ports[i].addr) return false;
  return true;
}

void register_ports(rt::Cpu& cpu, const Port* ports, std::size_t count);

template <std::size_t N>
void register_ports(rt::Cpu& cpu, const Port (&ports)[N]) {
  register_ports(cpu, ports, N);
}

}  // namespace korv::game
