// The game shell's two static tables: the scene classes and the major modes.
#include "game/port.h"
#include "game/records/game_mode.h"
#include "game/records/game_scene.h"

namespace korv::game::tu::u_vantor_gm_gmscdata {
namespace {

namespace at {
constexpr u32 gm_GetAllGameScenes = 0x801A50A0;
constexpr u32 gm_GetAllGameModes = 0x801A50AC;
}  // namespace at

void gm_GetAllGameScenes(Cpu& cpu) { cpu.regs.gpr[3] = game_scene::kScenes; }

void gm_GetAllGameModes(Cpu& cpu) { cpu.regs.gpr[3] = game_mode::kModes; }

constexpr Port kPorts[] = {
    {at::gm_GetAllGameScenes, gm_GetAllGameScenes, rt::return_kind::r3},
    {at::gm_GetAllGameModes, gm_GetAllGameModes, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmscdata
