// The thrown state of a fighter the first boss kind holds: the release that
// cuts it loose, the entry that turns it with the boss for the throw, and
// the capture wait's and thrown state's empty callbacks.
#include "game/port.h"
#include "game/shared/boss_held_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumthrownvastrum {
namespace {

namespace at {
constexpr u32 ftVt_CaptureWaitVastrum_80155D1C = 0x80155D1C;
constexpr u32 ftVt_CaptureWaitVastrum_Anim = 0x80155D5C;
constexpr u32 ftVt_CaptureWaitVastrum_IASA = 0x80155D60;
constexpr u32 ftVt_CaptureWaitVastrum_Phys = 0x80155D64;
constexpr u32 ftVt_CaptureWaitVastrum_Coll = 0x80155D68;
constexpr u32 ftVt_CaptureWaitVastrum_80155D6C = 0x80155D6C;
constexpr u32 ftVt_ThrownVastrum_Anim = 0x80155E08;
constexpr u32 ftVt_ThrownVastrum_IASA = 0x80155E0C;
constexpr u32 ftVt_ThrownVastrum_Phys = 0x80155E10;
constexpr u32 ftVt_ThrownVastrum_Coll = 0x80155E14;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftVt_CaptureWaitVastrum_80155D1C, boss_states::capture_release, rt::return_kind::none},
    {at::ftVt_CaptureWaitVastrum_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureWaitVastrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureWaitVastrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureWaitVastrum_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_CaptureWaitVastrum_80155D6C, boss_held_fighter::enter_thrown<330>, rt::return_kind::none},
    {at::ftVt_ThrownVastrum_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftVt_ThrownVastrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftVt_ThrownVastrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftVt_ThrownVastrum_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumthrownvastrum
