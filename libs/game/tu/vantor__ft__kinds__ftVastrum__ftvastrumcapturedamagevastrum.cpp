// The capture wait of a fighter the first boss kind holds: its entry, run
// on the held fighter once it has broken free, and its empty callbacks.
#include "game/port.h"
#include "game/shared/boss_held_fighter.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumcapturedamagevastrum {
namespace {

namespace at {
constexpr u32 ftVt_CaptureDamageVastrum_IASA = 0x80155C88;
constexpr u32 ftVt_CaptureDamageVastrum_Phys = 0x80155C8C;
constexpr u32 ftVt_CaptureDamageVastrum_Coll = 0x80155C90;
constexpr u32 ftVt_CaptureDamageVastrum_80155C94 = 0x80155C94;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftVt_CaptureDamageVastrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureDamageVastrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureDamageVastrum_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureDamageVastrum_80155C94, boss_held_fighter::enter_capture_wait<329>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumcapturedamagevastrum
