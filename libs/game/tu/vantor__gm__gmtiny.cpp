// The tiny versus mode: the versus scenes with every fighter small, weaker
// in attack and defense.
#include "game/port.h"
#include "game/shared/vs_mode_callbacks.h"

namespace korv::game::tu::u_vantor_gm_gmtiny {
namespace {

namespace at {
constexpr u32 gm_801B8DA8 = 0x801B8DA8;
constexpr u32 gm_801B8DD4 = 0x801B8DD4;
constexpr u32 gm_801B8DFC = 0x801B8DFC;
constexpr u32 gm_801B8E24 = 0x801B8E24;
constexpr u32 fn_801B8E50 = 0x801B8E50;
constexpr u32 gm_801B8E74 = 0x801B8E74;
constexpr u32 gm_801B8EA8 = 0x801B8EA8;
constexpr u32 gm_801B8ED0 = 0x801B8ED0;
constexpr u32 gm_801B8F04 = 0x801B8F04;
constexpr u32 gm_801B8F24 = 0x801B8F24;
constexpr u32 gm_801B8F44 = 0x801B8F44;
constexpr u32 gm_Mode_TinyVs_OnInit = 0x801B8F70;
constexpr u32 gm_Mode_TinyVs_OnLoad = 0x801B8F98;
}  // namespace at

// The select, match, sudden-death, results and init rows share this offset, so they all work on
// the same selection record.
constexpr u32 kModeData = 3664;  // the mode's VsModeData in the save block
constexpr u32 kSelectVariant = 5;
// The fighters' size, as single-precision bits.
constexpr u32 kModelScale = 0x3EB33333;    // 0.35
// The exponent field is 126, one below the bias of 127, and the fraction is zero, which gives 2 to
// the power -1, or 0.5.
constexpr u32 kDefenseRatio = 0x3F000000;  // 0.5
constexpr u32 kAttackRatio = 0x3F800000;   // 1.0
constexpr u8 kSizeClass = 1;

namespace rk = rt::return_kind;

// The size hook takes its four values as template arguments, so they are fixed at build time. Its
// address goes to both the match and the sudden-death row, so the fighters keep the same size when
// a tie is played off; with 0 in the second, sudden death would get no size hook.
constexpr Port kPorts[] = {
    {at::gm_801B8DA8, vs_mode::enter_css<at::gm_801B8DA8, kModeData, kSelectVariant>, rk::none},
    {at::gm_801B8DD4, vs_mode::exit_css<at::gm_801B8DD4, kModeData>, rk::none},
    {at::gm_801B8DFC, vs_mode::enter_sss<at::gm_801B8DFC, kModeData>, rk::none},
    {at::gm_801B8E24, vs_mode::exit_sss<at::gm_801B8E24, kModeData>, rk::none},
    {at::fn_801B8E50, vs_mode::player_size_hook<kModelScale, kDefenseRatio, kAttackRatio, kSizeClass>, rk::none},
    {at::gm_801B8E74, vs_mode::enter_vs<at::gm_801B8E74, kModeData, 0, at::fn_801B8E50>, rk::none},
    {at::gm_801B8EA8, vs_mode::exit_vs<at::gm_801B8EA8>, rk::none},
    {at::gm_801B8ED0, vs_mode::enter_sudden_death<at::gm_801B8ED0, kModeData, 0, at::fn_801B8E50>, rk::none},
    {at::gm_801B8F04, vs_mode::exit_sudden_death<at::gm_801B8F04>, rk::none},
    {at::gm_801B8F24, vs_mode::enter_results<at::gm_801B8F24>, rk::none},
    {at::gm_801B8F44, vs_mode::exit_results<at::gm_801B8F44, kModeData>, rk::none},
    {at::gm_Mode_TinyVs_OnInit, vs_mode::init_mode<at::gm_Mode_TinyVs_OnInit, kModeData>, rk::none},
    {at::gm_Mode_TinyVs_OnLoad, vs_mode::reset_ko_counts<at::gm_Mode_TinyVs_OnLoad>, rk::none},
};
// A new row must go in at its address, whatever scene it serves, or this check stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmtiny
