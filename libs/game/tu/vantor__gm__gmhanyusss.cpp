// The general-purpose stage select mode: its scene starts from a copy of the
// versus mode's kept selection, read straight from the save block.
#include "game/port.h"
#include "game/records/css_data.h"
#include "game/records/match_start.h"
#include "game/records/save_block.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gmhanyusss {
namespace {

namespace at {
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_801BEE58 = 0x801BEE58;
constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;
}  // namespace at

void gm_801BEE58(Cpu& cpu) {
  constexpr u32 self = at::gm_801BEE58;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {cpu.regs.gpr[3]});
  const u32 vs_data = rt::read32(cpu, at::gmMainLib_804D3EE0) + save_block::match_setups;
  rt::guest_memmove(cpu, e + css_data::mode_data, vs_data, match_start::saved_setup::kSize);
}

constexpr Port kPorts[] = {
    {at::gm_801BEE58, gm_801BEE58, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmhanyusss
