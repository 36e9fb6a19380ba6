// The lightning versus mode: the versus scenes with the match sped up.
#include "game/port.h"
#include "game/records/match_start.h"
#include "game/shared/vs_mode_callbacks.h"

namespace korv::game::tu::u_vantor_gm_gmlightning {
namespace {

namespace at {
constexpr u32 gm_801BA704 = 0x801BA704;
constexpr u32 gm_801BA730 = 0x801BA730;
constexpr u32 gm_801BA758 = 0x801BA758;
constexpr u32 gm_801BA780 = 0x801BA780;
// Bound to the speed hook in kPorts and passed to both match entries, which know the hook only by
// this address.
constexpr u32 fn_801BA7AC = 0x801BA7AC;
constexpr u32 gm_801BA7B8 = 0x801BA7B8;
constexpr u32 gm_801BA7EC = 0x801BA7EC;
constexpr u32 gm_801BA814 = 0x801BA814;
constexpr u32 gm_801BA848 = 0x801BA848;
constexpr u32 gm_801BA868 = 0x801BA868;
constexpr u32 gm_801BA888 = 0x801BA888;
constexpr u32 gm_Mode_LightningVs_OnInit = 0x801BA8B4;
constexpr u32 gm_Mode_LightningVs_OnLoad = 0x801BA8DC;
}  // namespace at

// init_mode prepares the block at this offset and the select, stage and match callbacks go on
// using it, so the offset must be the same throughout the table.
constexpr u32 kModeData = 4944;  // the mode's VsModeData in the save block
constexpr u32 kSelectVariant = 9;
// Given as raw bits because the hook stores a plain word: exponent 127 is a factor of 1 and the
// fraction adds a quarter, so the match runs at 1.25 times normal speed.
constexpr u32 kLightningSpeed = 0x3FA00000;  // 1.25

namespace rk = rt::return_kind;

// The speed belongs to the rules, so its hook fills the slot right after kModeData and the last
// slot is 0. Sudden death repeats it to keep the same speed.
constexpr Port kPorts[] = {
    {at::gm_801BA704, vs_mode::enter_css<at::gm_801BA704, kModeData, kSelectVariant>, rk::none},
    {at::gm_801BA730, vs_mode::exit_css<at::gm_801BA730, kModeData>, rk::none},
    {at::gm_801BA758, vs_mode::enter_sss<at::gm_801BA758, kModeData>, rk::none},
    {at::gm_801BA780, vs_mode::exit_sss<at::gm_801BA780, kModeData>, rk::none},
    {at::fn_801BA7AC, vs_mode::store_word_hook<match_start::rules::game_speed, kLightningSpeed>, rk::none},
    {at::gm_801BA7B8, vs_mode::enter_vs<at::gm_801BA7B8, kModeData, at::fn_801BA7AC, 0>, rk::none},
    {at::gm_801BA7EC, vs_mode::exit_vs<at::gm_801BA7EC>, rk::none},
    {at::gm_801BA814, vs_mode::enter_sudden_death<at::gm_801BA814, kModeData, at::fn_801BA7AC, 0>, rk::none},
    {at::gm_801BA848, vs_mode::exit_sudden_death<at::gm_801BA848>, rk::none},
    {at::gm_801BA868, vs_mode::enter_results<at::gm_801BA868>, rk::none},
    {at::gm_801BA888, vs_mode::exit_results<at::gm_801BA888, kModeData>, rk::none},
    {at::gm_Mode_LightningVs_OnInit, vs_mode::init_mode<at::gm_Mode_LightningVs_OnInit, kModeData>, rk::none},
    {at::gm_Mode_LightningVs_OnLoad, vs_mode::reset_ko_counts<at::gm_Mode_LightningVs_OnLoad>, rk::none},
};
// Guards the address order when entries are added or moved.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmlightning
