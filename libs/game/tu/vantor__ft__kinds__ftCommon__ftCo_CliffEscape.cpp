// The ledge roll: its entry (slow or quick by the damage percent) and the
// climb's callbacks it runs on.
#include "game/port.h"
#include "game/shared/ledge_entries.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CliffEscape {
namespace {

namespace at {
constexpr u32 ftCo_8009B040 = 0x8009B040;
constexpr u32 ftCo_CliffEscape_Anim = 0x8009B10C;
constexpr u32 ftCo_CliffEscape_IASA = 0x8009B12C;
constexpr u32 ftCo_CliffEscape_Phys = 0x8009B130;
constexpr u32 ftCo_CliffEscape_Coll = 0x8009B150;

// The climb's callbacks, which the roll reuses by address: it is pinned to the ledge point, lands
// and ends just as the climb does, and any change there changes the roll.
constexpr u32 ftCo_CliffClimb_Anim = 0x8009AC68;
constexpr u32 ftCo_CliffClimb_Phys = 0x8009ACA8;
constexpr u32 ftCo_CliffClimb_Coll = 0x8009ADA4;
}  // namespace at

namespace sc = state_callbacks;

// Slow and quick differ only in the state chosen at entry; the callbacks below serve both.
constexpr u32 kSlowRoll = 258;
constexpr u32 kQuickRoll = 259;

// The input test that leads to ftCo_8009B040 stands with the ledge attack, as ftCo_8009AFD4. The
// callbacks keep addresses of their own and only forward, and input is ignored until the roll is
// over.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009B040, ledge_entries::enter<at::ftCo_8009B040, kSlowRoll, kQuickRoll, true>, rt::return_kind::none},
    {at::ftCo_CliffEscape_Anim, sc::forward<at::ftCo_CliffEscape_Anim, at::ftCo_CliffClimb_Anim>,
     rt::return_kind::none},
    {at::ftCo_CliffEscape_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CliffEscape_Phys, sc::forward<at::ftCo_CliffEscape_Phys, at::ftCo_CliffClimb_Phys>,
     rt::return_kind::none},
    {at::ftCo_CliffEscape_Coll, sc::forward<at::ftCo_CliffEscape_Coll, at::ftCo_CliffClimb_Coll>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CliffEscape
