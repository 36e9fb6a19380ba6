// The giant versus mode: the versus scenes with every fighter large, stronger
// in attack.
#include "game/port.h"
#include "game/shared/vs_mode_callbacks.h"

namespace korv::game::tu::u_vantor_gm_gmgiant {
namespace {

namespace at {
constexpr u32 gm_801B8FB8 = 0x801B8FB8;
constexpr u32 gm_801B8FE4 = 0x801B8FE4;
constexpr u32 gm_801B900C = 0x801B900C;
constexpr u32 gm_801B9034 = 0x801B9034;
// The address of the size hook. It is bound in kPorts and also named by enter_vs and
// enter_sudden_death, so sudden death gets the same large fighters as the match.
constexpr u32 fn_801B9060 = 0x801B9060;
constexpr u32 gm_801B9084 = 0x801B9084;
constexpr u32 gm_801B90B8 = 0x801B90B8;
constexpr u32 gm_801B90E0 = 0x801B90E0;
constexpr u32 gm_801B9114 = 0x801B9114;
constexpr u32 gm_801B9134 = 0x801B9134;
constexpr u32 gm_801B9154 = 0x801B9154;
constexpr u32 gm_Mode_GiantVs_OnInit = 0x801B9180;
constexpr u32 gm_Mode_GiantVs_OnLoad = 0x801B91A8;
}  // namespace at

// Shared by the callbacks that take a set-up, from init_mode to exit_results. A different offset
// in one of them would split the mode's state between two places.
constexpr u32 kModeData = 3984;  // the mode's VsModeData in the save block
constexpr u32 kSelectVariant = 4;
// The fighters' size, as single-precision bits.
constexpr u32 kModelScale = 0x3FE66666;    // 1.8
// A ratio of 1.0 is the neutral factor, so the size hook is given a changed scale and attack but
// an unscaled defense.
constexpr u32 kDefenseRatio = 0x3F800000;  // 1.0
// The bits hold exponent 127, which is a factor of 1, and a fraction of one half: 1 x 1.5 = 1.5.
constexpr u32 kAttackRatio = 0x3FC00000;   // 1.5
constexpr u8 kSizeClass = 2;

namespace rk = rt::return_kind;

// The size hook is the one entry without its own address among its template arguments. In enter_vs
// and enter_sudden_death it sits in the last slot, with 0 before it, because it works on players
// and not on the rules.
constexpr Port kPorts[] = {
    {at::gm_801B8FB8, vs_mode::enter_css<at::gm_801B8FB8, kModeData, kSelectVariant>, rk::none},
    {at::gm_801B8FE4, vs_mode::exit_css<at::gm_801B8FE4, kModeData>, rk::none},
    {at::gm_801B900C, vs_mode::enter_sss<at::gm_801B900C, kModeData>, rk::none},
    {at::gm_801B9034, vs_mode::exit_sss<at::gm_801B9034, kModeData>, rk::none},
    {at::fn_801B9060, vs_mode::player_size_hook<kModelScale, kDefenseRatio, kAttackRatio, kSizeClass>, rk::none},
    {at::gm_801B9084, vs_mode::enter_vs<at::gm_801B9084, kModeData, 0, at::fn_801B9060>, rk::none},
    {at::gm_801B90B8, vs_mode::exit_vs<at::gm_801B90B8>, rk::none},
    {at::gm_801B90E0, vs_mode::enter_sudden_death<at::gm_801B90E0, kModeData, 0, at::fn_801B9060>, rk::none},
    {at::gm_801B9114, vs_mode::exit_sudden_death<at::gm_801B9114>, rk::none},
    {at::gm_801B9134, vs_mode::enter_results<at::gm_801B9134>, rk::none},
    {at::gm_801B9154, vs_mode::exit_results<at::gm_801B9154, kModeData>, rk::none},
    {at::gm_Mode_GiantVs_OnInit, vs_mode::init_mode<at::gm_Mode_GiantVs_OnInit, kModeData>, rk::none},
    {at::gm_Mode_GiantVs_OnLoad, vs_mode::reset_ko_counts<at::gm_Mode_GiantVs_OnLoad>, rk::none},
};
// Checked at compile time, so a new entry has to go in at its place by address.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmgiant
