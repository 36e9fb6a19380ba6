// The prize movie's Decide: on to the mode's first scene.
#include "game/port.h"
#include "game/shared/next_scene_exit.h"

namespace korv::game::tu::u_vantor_gm_gmmovieend {
namespace {

constexpr u32 kPrizeOnExit = 0x801A6308;  // `gm_ModeState_Prize_OnExit`

constexpr Port kPorts[] = {
    {kPrizeOnExit, exit_to_scene<0>, rt::return_kind::none},
};

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmmovieend
