// The slow-motion versus mode: the versus scenes with the match at half
// speed.
#include "game/port.h"
#include "game/records/match_start.h"
#include "game/shared/vs_mode_callbacks.h"

namespace korv::game::tu::u_vantor_gm_gmslomo {
namespace {

namespace at {
// Builds a versus mode out of shared scene templates, each bound to a guest address and given the
// mode's own data offset, select variant or start hook where it takes one. The match and the
// sudden death entries both name fn_801BA5B4 as their hook, and the port at that address stores
// the half-speed word in the match rules. register_tu passes the finished table on for
// registration.
constexpr u32 gm_801BA50C = 0x801BA50C;
constexpr u32 gm_801BA538 = 0x801BA538;
constexpr u32 gm_801BA560 = 0x801BA560;
constexpr u32 gm_801BA588 = 0x801BA588;
constexpr u32 fn_801BA5B4 = 0x801BA5B4;
constexpr u32 gm_801BA5C0 = 0x801BA5C0;
constexpr u32 gm_801BA5F4 = 0x801BA5F4;
constexpr u32 gm_801BA61C = 0x801BA61C;
constexpr u32 gm_801BA650 = 0x801BA650;
constexpr u32 gm_801BA670 = 0x801BA670;
constexpr u32 gm_801BA690 = 0x801BA690;
constexpr u32 gm_Mode_SlowMo_OnInit = 0x801BA6BC;
constexpr u32 gm_Mode_SlowMo_OnLoad = 0x801BA6E4;
}  // namespace at

constexpr u32 kModeData = 4624;  // the mode's VsModeData in the save block
constexpr u32 kSelectVariant = 10;
// The hook stores a raw word, so the speed is given as single-precision bits: exponent field 126
// with an empty fraction is 2 to the power 126 - 127, which is 0.5.
constexpr u32 kHalfSpeed = 0x3F000000;  // 0.5

namespace rk = rt::return_kind;

// A row that repeats its address as a template argument must carry the same one in both places.
// New rows go in by address, since the order is checked at build time.
constexpr Port kPorts[] = {
    {at::gm_801BA50C, vs_mode::enter_css<at::gm_801BA50C, kModeData, kSelectVariant>, rk::none},
    {at::gm_801BA538, vs_mode::exit_css<at::gm_801BA538, kModeData>, rk::none},
    {at::gm_801BA560, vs_mode::enter_sss<at::gm_801BA560, kModeData>, rk::none},
    {at::gm_801BA588, vs_mode::exit_sss<at::gm_801BA588, kModeData>, rk::none},
    {at::fn_801BA5B4, vs_mode::store_word_hook<match_start::rules::game_speed, kHalfSpeed>, rk::none},
    {at::gm_801BA5C0, vs_mode::enter_vs<at::gm_801BA5C0, kModeData, at::fn_801BA5B4, 0>, rk::none},
    {at::gm_801BA5F4, vs_mode::exit_vs<at::gm_801BA5F4>, rk::none},
    {at::gm_801BA61C, vs_mode::enter_sudden_death<at::gm_801BA61C, kModeData, at::fn_801BA5B4, 0>, rk::none},
    {at::gm_801BA650, vs_mode::exit_sudden_death<at::gm_801BA650>, rk::none},
    {at::gm_801BA670, vs_mode::enter_results<at::gm_801BA670>, rk::none},
    {at::gm_801BA690, vs_mode::exit_results<at::gm_801BA690, kModeData>, rk::none},
    {at::gm_Mode_SlowMo_OnInit, vs_mode::init_mode<at::gm_Mode_SlowMo_OnInit, kModeData>, rk::none},
    {at::gm_Mode_SlowMo_OnLoad, vs_mode::reset_ko_counts<at::gm_Mode_SlowMo_OnLoad>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmslomo
