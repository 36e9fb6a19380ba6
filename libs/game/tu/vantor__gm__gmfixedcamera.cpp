// The fixed camera versus mode: the versus scenes with the match camera held
// still from the start.
#include "game/port.h"
#include "game/records/match_start.h"
#include "game/shared/vs_mode_callbacks.h"

namespace korv::game::tu::u_vantor_gm_gmfixedcamera {
namespace {

namespace at {
// Unlike the other addresses here this one has no entry in kPorts. It is the word that the hook at
// fn_801B9FB8 stores in the rules' start_hook field, so it must stay a guest address.
constexpr u32 gm_80165290 = 0x80165290;
constexpr u32 gm_801B9F10 = 0x801B9F10;
constexpr u32 gm_801B9F3C = 0x801B9F3C;
constexpr u32 gm_801B9F64 = 0x801B9F64;
constexpr u32 gm_801B9F8C = 0x801B9F8C;
// Used twice over: kPorts binds the hook's host code to this address, and enter_vs and
// enter_sudden_death receive the address as a template argument. Both uses have to agree.
constexpr u32 fn_801B9FB8 = 0x801B9FB8;
constexpr u32 gm_801B9FC8 = 0x801B9FC8;
constexpr u32 gm_801B9FFC = 0x801B9FFC;
constexpr u32 gm_801BA024 = 0x801BA024;
constexpr u32 gm_801BA058 = 0x801BA058;
constexpr u32 gm_801BA078 = 0x801BA078;
constexpr u32 gm_801BA098 = 0x801BA098;
constexpr u32 gm_Mode_CameraVs_OnInit = 0x801BA0C4;
constexpr u32 gm_Mode_CameraVs_OnLoad = 0x801BA0EC;
}  // namespace at

// The select, stage, match and sudden-death entries, the results exit and init_mode must all be
// given this same offset, or the scenes would work on different set-ups.
constexpr u32 kModeData = 2704;  // the mode's VsModeData in the save block
constexpr u32 kSelectVariant = 7;

namespace rk = rt::return_kind;

// Each scene callback repeats its own address as first template argument, so the two must change
// together. The hook takes the slot after kModeData because it changes a rules field, and 0 fills
// the last slot.
constexpr Port kPorts[] = {
    {at::gm_801B9F10, vs_mode::enter_css<at::gm_801B9F10, kModeData, kSelectVariant>, rk::none},
    {at::gm_801B9F3C, vs_mode::exit_css<at::gm_801B9F3C, kModeData>, rk::none},
    {at::gm_801B9F64, vs_mode::enter_sss<at::gm_801B9F64, kModeData>, rk::none},
    {at::gm_801B9F8C, vs_mode::exit_sss<at::gm_801B9F8C, kModeData>, rk::none},
    {at::fn_801B9FB8, vs_mode::store_word_hook<match_start::rules::start_hook, at::gm_80165290>, rk::none},
    {at::gm_801B9FC8, vs_mode::enter_vs<at::gm_801B9FC8, kModeData, at::fn_801B9FB8, 0>, rk::none},
    {at::gm_801B9FFC, vs_mode::exit_vs<at::gm_801B9FFC>, rk::none},
    {at::gm_801BA024, vs_mode::enter_sudden_death<at::gm_801BA024, kModeData, at::fn_801B9FB8, 0>, rk::none},
    {at::gm_801BA058, vs_mode::exit_sudden_death<at::gm_801BA058>, rk::none},
    {at::gm_801BA078, vs_mode::enter_results<at::gm_801BA078>, rk::none},
    {at::gm_801BA098, vs_mode::exit_results<at::gm_801BA098, kModeData>, rk::none},
    {at::gm_Mode_CameraVs_OnInit, vs_mode::init_mode<at::gm_Mode_CameraVs_OnInit, kModeData>, rk::none},
    {at::gm_Mode_CameraVs_OnLoad, vs_mode::reset_ko_counts<at::gm_Mode_CameraVs_OnLoad>, rk::none},
};
// Stops the build when an entry is added out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmfixedcamera
