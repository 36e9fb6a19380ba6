// The loaded-module words of low memory, cleared at start-up: no module is
// ever linked in.
#include "game/port.h"

namespace korv::game::tu::u_vessark_os_OSLink {
namespace {

namespace at {
constexpr u32 __OSModuleInit = 0x80347BCC;
}  // namespace at

constexpr u32 kModuleListHead = 0x800030C8;
constexpr u32 kModuleListTail = 0x800030CC;
constexpr u32 kModuleStringTable = 0x800030D0;

void __OSModuleInit(Cpu& cpu) {
  rt::write32(cpu, kModuleListTail, 0);
  rt::write32(cpu, kModuleListHead, 0);
  rt::write32(cpu, kModuleStringTable, 0);
}

constexpr Port kPorts[] = {
    {at::__OSModuleInit, __OSModuleInit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSLink
