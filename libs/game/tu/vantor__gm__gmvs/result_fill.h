#pragma once
// The one filling of a match's result record: by the end sequence when it
// hands the results off, else by the scene exit on its copy.
#include "game/tu/vantor__gm__gmvs/fields.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

// Fills `record` from the player statistics unless the controller has
// filled its result already; pause-screen endings get no bonus blocks.
template <u32 Self>
inline void fill_result_once(Cpu& cpu, u32 record) {
  if (byte_at(cpu, kC + mc::result_filled) != 0) return;
  set_byte(cpu, record + mr::team_match, byte_at(cpu, kTeamMode));
  set_byte(cpu, record + mr::end_code, byte_at(cpu, kC + mc::end_reason));
  call_from<Self, at::gm_80166378>(cpu, {record});
  call_from<Self, at::fn_8016C46C>(cpu, {record});
  const u32 reason = byte_at(cpu, kC + mc::end_reason);
  if (!ended_from_pause(reason)) call_from<Self, at::fn_8016C4F4>(cpu, {record});
  set_byte(cpu, kC + mc::result_filled, 1);
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs
