// The race track's ground drift vector: the track carries what lies on it
// to the left while the stage's map object 34 is there.
#include "game/records/gobj.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {
constexpr u32 kDriftObject = 34;
constexpr f64 kDriftX = -10.0;
}  // namespace

void grTremlow_801EF7D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 out = cpu.regs.gpr[3];
  const u32 gobj = call_from<at::grTremlow_801EF7D8, at::Ground_GetMapGObj>(cpu, {kDriftObject});
  if (gobj != 0 && word(cpu, gobj + tul_gobj::user_data) != 0) {
    store_f32(cpu, out, kDriftX);
    store_f32(cpu, out + 4, 0.0);
    store_f32(cpu, out + 8, 0.0);
  } else {
    store_f32(cpu, out + 8, 0.0);
    store_f32(cpu, out + 4, 0.0);
    store_f32(cpu, out, 0.0);
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
