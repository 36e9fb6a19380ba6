// The super sudden death mode: the versus scenes with every fighter starting
// the match at 300 per cent; its sudden death starts as any other.
#include "game/port.h"
#include "game/records/match_start.h"
#include "game/shared/vs_mode_callbacks.h"

namespace korv::game::tu::u_vantor_gm_gmsupersudden {
namespace {

namespace at {
constexpr u32 gm_801B8BB4 = 0x801B8BB4;
constexpr u32 gm_801B8BE0 = 0x801B8BE0;
constexpr u32 gm_801B8C08 = 0x801B8C08;
constexpr u32 gm_801B8C30 = 0x801B8C30;
constexpr u32 fn_801B8C5C = 0x801B8C5C;
constexpr u32 gm_801B8C68 = 0x801B8C68;
constexpr u32 gm_801B8C9C = 0x801B8C9C;
constexpr u32 gm_801B8CC4 = 0x801B8CC4;
constexpr u32 gm_801B8CF4 = 0x801B8CF4;
constexpr u32 gm_801B8D14 = 0x801B8D14;
constexpr u32 gm_801B8D34 = 0x801B8D34;
constexpr u32 gm_Mode_SuperSuddenDeath_OnInit = 0x801B8D60;
constexpr u32 gm_Mode_SuperSuddenDeath_OnLoad = 0x801B8D88;
}  // namespace at

// Eight rows of the table pass this one offset, from the select screens through the match to the
// results, so the mode keeps a single selection record. Changing it in one row alone would split
// that record.
constexpr u32 kModeData = 1744;  // the mode's VsModeData in the save block
constexpr u32 kSelectVariant = 3;
// Written as 16 bits: 300 is 0x12C and would lose its top bit in a byte.
constexpr u16 kStartDamage = 300;

// Every fighter starts the match at 300 per cent.
void fn_801B8C5C(Cpu& cpu) { rt::write16(cpu, cpu.regs.gpr[3] + match_start::player::start_damage, kStartDamage); }

namespace rk = rt::return_kind;

// The hook is handed to the match by its guest address, not as a C++ function, so it has a row of
// its own. The match row passes it, while the sudden-death row passes 0 in the same place and so
// leaves the start damage alone.
constexpr Port kPorts[] = {
    {at::gm_801B8BB4, vs_mode::enter_css<at::gm_801B8BB4, kModeData, kSelectVariant>, rk::none},
    {at::gm_801B8BE0, vs_mode::exit_css<at::gm_801B8BE0, kModeData>, rk::none},
    {at::gm_801B8C08, vs_mode::enter_sss<at::gm_801B8C08, kModeData>, rk::none},
    {at::gm_801B8C30, vs_mode::exit_sss<at::gm_801B8C30, kModeData>, rk::none},
    {at::fn_801B8C5C, fn_801B8C5C, rk::none},
    {at::gm_801B8C68, vs_mode::enter_vs<at::gm_801B8C68, kModeData, 0, at::fn_801B8C5C>, rk::none},
    {at::gm_801B8C9C, vs_mode::exit_vs<at::gm_801B8C9C>, rk::none},
    {at::gm_801B8CC4, vs_mode::enter_sudden_death<at::gm_801B8CC4, kModeData, 0, 0>, rk::none},
    {at::gm_801B8CF4, vs_mode::exit_sudden_death<at::gm_801B8CF4>, rk::none},
    {at::gm_801B8D14, vs_mode::enter_results<at::gm_801B8D14>, rk::none},
    {at::gm_801B8D34, vs_mode::exit_results<at::gm_801B8D34, kModeData>, rk::none},
    {at::gm_Mode_SuperSuddenDeath_OnInit, vs_mode::init_mode<at::gm_Mode_SuperSuddenDeath_OnInit, kModeData>, rk::none},
    {at::gm_Mode_SuperSuddenDeath_OnLoad, vs_mode::reset_ko_counts<at::gm_Mode_SuperSuddenDeath_OnLoad>, rk::none},
};
// Rows go in address order, not scene order: the hook at 0x801B8C5C sits between 0x801B8C30 and
// 0x801B8C68. A row out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmsupersudden
