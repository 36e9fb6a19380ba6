// The first boss kind's crushing states: the crush down (state 357) and the
// paper crush (state 358), which follows the nearest opponent while its
// counter runs up through a window.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_tracking_attacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumpapercrush {
namespace {

namespace at {
// Wires up two neighbouring states through one address table. The crush down plays out on the
// shared animation physics, while the paper crush gets its own entry and a physics callback that
// counts. The code here holds no state: the tuning reaches the shared templates as template
// arguments.
constexpr u32 ftVt_RockCrushDown_Anim = 0x80152634;
constexpr u32 ftVt_RockCrushDown_IASA = 0x80152670;
constexpr u32 ftVt_RockCrushDown_Phys = 0x801526B4;
constexpr u32 ftVt_RockCrushDown_Coll = 0x801526D4;
constexpr u32 ftVt_MS_357_801526D8 = 0x801526D8;
constexpr u32 ftVt_PaperCrush_Anim = 0x80152738;
constexpr u32 ftVt_PaperCrush_IASA = 0x80152774;
constexpr u32 ftVt_PaperCrush_Phys = 0x801527B8;
}  // namespace at

// The window is passed as two offsets into the boss's attribute record, the second 4 bytes after
// the first, so the two values must stay adjacent there. The collision callback of the paper crush
// is registered with the poke's table, where its address 0x8015287C belongs.
constexpr game::Port kPorts[] = {
    {at::ftVt_RockCrushDown_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_RockCrushDown_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_RockCrushDown_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_RockCrushDown_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_357_801526D8, boss_tracking::tracking_entry<358, 24, 0>, rt::return_kind::none},
    {at::ftVt_PaperCrush_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_PaperCrush_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_PaperCrush_Phys,
     boss_tracking::counting_up_physics<vastrum_attributes::paper_crush_window,
                                        (vastrum_attributes::paper_crush_window + 4),
                                        vastrum_attributes::paper_crush_speed>,
     rt::return_kind::none},
};
// Rows go by address, not by state, so a new one must be slotted in numerically.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumpapercrush
