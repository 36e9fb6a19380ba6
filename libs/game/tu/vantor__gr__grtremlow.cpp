// The race-track stage: its set-up and simple map objects, the platforms
// that weigh their load, the cars that race the track and sink under theirs,
// the crossing object, the centre-stop runner, the track's segment chain and
// the CPU player's line test; the ports by topic in the folder beside this
// file.
#include "game/shared/paused_view_render.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {
namespace {

namespace rk = rt::return_kind;
// A name here often stands for two things: at::grTremlow_801E57C0 is the guest address, and the
// unqualified grTremlow_801E57C0 is the host function that implements it. Dropping the at:: would
// put a function where a number belongs. The return kind matters to callers that go through the
// guest address. The car entry code calls 0x801EC58C and takes the floor height from f1, and does
// the same with 0x801E8D04 for the highest platform point, while it tests the r3 result of
// 0x801E8794 and 0x801EAB50 to see whether the entry point is blocked.
constexpr Port kPorts[] = {
    {at::grTremlow_801E57BC, rt::empty_port, rk::none},
    {at::grTremlow_801E57C0, grTremlow_801E57C0, rk::none},
    {at::grTremlow_801E59C8, rt::empty_port, rk::none},
    {at::grTremlow_801E59CC, start_enemy_generator, rk::none},
    {at::grTremlow_801E59F0, rt::return_zero_port, rk::r3},
    {at::grTremlow_801E59F8, grTremlow_801E59F8, rk::r3},
    {at::grTremlow_801E5AE4, play_first_animation, rk::none},
    {at::grTremlow_801E5B10, rt::return_zero_port, rk::r3},
    {at::grTremlow_801E5B18, rt::empty_port, rk::none},
    {at::grTremlow_801E5B1C, rt::empty_port, rk::none},
    {at::grTremlow_801E5B20, grTremlow_801E5B20, rk::none},
    {at::grTremlow_801E6114, rt::return_zero_port, rk::r3},
    {at::grTremlow_801E611C, rt::empty_port, rk::none},
    {at::grTremlow_801E6120, rt::empty_port, rk::none},
    {at::fn_801E6124, release_held_process, rk::none},
    {at::grTremlow_801E613C, grTremlow_801E613C, rk::none},
    {at::grTremlow_801E61BC, rt::return_zero_port, rk::r3},
    {at::grTremlow_801E61C4, grTremlow_801E61C4, rk::none},
    {at::grTremlow_801E61FC, rt::empty_port, rk::none},
    {at::grTremlow_801E6200, grTremlow_801E6200, rk::none},
    {at::grTremlow_801E6288, rt::return_zero_port, rk::r3},
    {at::grTremlow_801E6290, rt::empty_port, rk::none},
    {at::grTremlow_801E6294, rt::empty_port, rk::none},
    {at::grTremlow_801E6298, grTremlow_801E6298, rk::none},
    {at::grTremlow_801E6354, rt::return_zero_port, rk::r3},
    {at::grTremlow_801E635C, rt::empty_port, rk::none},
    {at::grTremlow_801E6360, rt::empty_port, rk::none},
    {at::grTremlow_801E6364, grTremlow_801E6364, rk::none},
    {at::grTremlow_801E687C, rt::return_zero_port, rk::r3},
    {at::grTremlow_801E6884, grTremlow_801E6884, rk::none},
    {at::grTremlow_801E68B8, grTremlow_801E68B8, rk::none},
    {at::grTremlow_801E6904, grTremlow_801E6904, rk::none},
    {at::grTremlow_801E6C58, rt::return_zero_port, rk::r3},
    {at::grTremlow_801E6C60, grTremlow_801E6C60, rk::none},
    {at::grTremlow_801E855C, rt::empty_port, rk::none},
    {at::fn_801E8560, fn_801E8560, rk::none},
    {at::grTremlow_801E8794, grTremlow_801E8794, rk::r3},
    {at::grTremlow_801E8978, grTremlow_801E8978, rk::none},
    {at::grTremlow_801E89DC, grTremlow_801E89DC, rk::r3},
    {at::grTremlow_801E8A1C, grTremlow_801E8A1C, rk::none},
    {at::grTremlow_801E8B84, grTremlow_801E8B84, rk::f1},
    {at::grTremlow_801E8D04, grTremlow_801E8D04, rk::f1},
    {at::grTremlow_801E8D64, grTremlow_801E8D64, rk::none},
    {at::grTremlow_801E93D0, rt::return_zero_port, rk::r3},
    {at::grTremlow_801E93D8, grTremlow_801E93D8, rk::none},
    {at::grTremlow_801E9F38, rt::empty_port, rk::none},
    {at::grTremlow_801E9F3C, grTremlow_801E9F3C, rk::none},
    {at::grTremlow_801EA054, rt::return_zero_port, rk::r3},
    {at::grTremlow_801EA05C, grTremlow_801EA05C, rk::none},
    {at::grTremlow_801EAB4C, rt::empty_port, rk::none},
    {at::grTremlow_801EAB50, grTremlow_801EAB50, rk::r3},
    {at::grTremlow_801EACE8, grTremlow_801EACE8, rk::r3},
    {at::grTremlow_801EB004, grTremlow_801EB004, rk::none},
    {at::grTremlow_801EB4AC, grTremlow_801EB4AC, rk::none},
    {at::grTremlow_801EBAF8, grTremlow_801EBAF8, rk::none},
    {at::grTremlow_801EC58C, grTremlow_801EC58C, rk::f1},
    {at::grTremlow_801EC6C0, grTremlow_801EC6C0, rk::none},
    {at::grTremlow_801ECB50, grTremlow_801ECB50, rk::none},
    {at::grTremlow_801ED694, grTremlow_801ED694, rk::none},
    {at::grTremlow_801EDF44, grTremlow_801EDF44, rk::r3},
    {at::grTremlow_801EE398, grTremlow_801EE398, rk::r3},
    {at::grTremlow_801EEF00, grTremlow_801EEF00, rk::r3},
    {at::grTremlow_801EF424, grTremlow_801EF424, rk::none},
    {at::fn_801EF60C, fn_801EF60C, rk::none},
    {at::grTremlow_801EF7D8, grTremlow_801EF7D8, rk::none},
    {at::grTremlow_801EF844, grTremlow_801EF844, rk::r3},
    {at::fn_801EFB9C, draw_unless_paused_view, rk::none},
    {at::grTremlow_801EFC0C, rt::return_zero_port, rk::r3},
    {at::grTremlow_801EFC14, point_above_joint<40, 0x14>, rk::r3},
};
// Sorting is by address and not by name, so the fn_ rows stand among the grTremlow_ ones:
// fn_801E8560 belongs between 0x801E855C and 0x801E8794. A new port goes where its address falls,
// not at the end of its topic. The check covers nothing but the order, so a wrong function or
// return kind in a row has to be caught by reading it against the port's own code.
static_assert(ascending(kPorts));

}  // namespace

// The ports themselves are spread over the files of the unit's folder, and this table brings them
// together for registration. Adding a port there therefore takes three steps: its address in
// addresses.h, its declaration in ports.h and its row in kPorts. The table stays in the unnamed
// namespace, so other files can reach it only through this function.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
