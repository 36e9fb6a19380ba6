// The stage's islands: runs of connected floor and ceiling lines, built when a
// stage's collision is loaded and refreshed as its joints change.
#include "game/port.h"

namespace korv::game::tu::u_vantor_mp_mpisland {
namespace {

namespace at {
constexpr u32 mpIsland_8005A6F8 = 0x8005A6F8;
constexpr u32 mpIsland_80458E88 = 0x80458E88;  // the island state, nine words
}  // namespace at

// The order in which the island state's words are cleared.
constexpr u32 kStateClearOrder[] = {0x00, 0x04, 0x08, 0x0C, 0x18, 0x1C, 0x10, 0x14, 0x20};

void mpIsland_8005A6F8(Cpu& cpu) {
  for (const u32 offset : kStateClearOrder) rt::write32(cpu, at::mpIsland_80458E88 + offset, 0);
}

constexpr Port kPorts[] = {
    {at::mpIsland_8005A6F8, mpIsland_8005A6F8, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mp_mpisland
