/*
 * Hands a table of ports to the runtime one entry at a time.
 */
#include "game/registration.h"

namespace korv::game {

// `count` must not exceed the array's length; zero registers nothing.
void register_ports(rt::Cpu& cpu, const Port* ports, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) rt::register_fn(cpu, ports[i].addr, ports[i].host, ports[i].kind);
}

}  // namespace korv::game
