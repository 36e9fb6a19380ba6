// A fighter waiting in the second boss's hand to be let go or thrown: the
// entry of the state, the release that cuts it loose, and the state's empty
// callbacks.
#include "game/port.h"
#include "game/shared/boss_held_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumcapturewaitskarrum {
namespace {

namespace at {
constexpr u32 ftSr_GrabUnk1_8015B778 = 0x8015B778;
constexpr u32 ftSr_GrabUnk1_8015B800 = 0x8015B800;
constexpr u32 ftCo_CaptureWaitSkarrum_Anim = 0x8015B840;
constexpr u32 ftCo_CaptureWaitSkarrum_IASA = 0x8015B844;
constexpr u32 ftCo_CaptureWaitSkarrum_Phys = 0x8015B848;
constexpr u32 ftCo_CaptureWaitSkarrum_Coll = 0x8015B84C;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftSr_GrabUnk1_8015B778, boss_held_fighter::enter_capture_wait<338>, rt::return_kind::none},
    {at::ftSr_GrabUnk1_8015B800, boss_states::capture_release, rt::return_kind::none},
    {at::ftCo_CaptureWaitSkarrum_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWaitSkarrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWaitSkarrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWaitSkarrum_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumcapturewaitskarrum
