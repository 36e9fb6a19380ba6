// What the krossik stage answers to code outside it: an enemy item starts the
// fixed course's speed override, and the stage library asks for the velocity
// of the moving course.
#include "game/tu/vantor__gr__grkrossik/krossik_steps.h"
#include "game/tu/vantor__gr__grkrossik/ports.h"
#include "ppc/fp_bits.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

namespace {

constexpr u32 kEndlessObject = 9, kCourseObject = 10;

}  // namespace

void grKrossik_801FA6D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (call_from<kBody, at::Stage_80225194>(cpu) != kFixedCourseStage) return;
  const u32 g = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kCourseObject});
  if (g == 0) return;
  const u32 gp = gobj_user_data(cpu, g);
  if (gp == 0) return;
  rt::write16(cpu, gp + scroll::override_frames, u16(param_s16(cpu, param::override_length)));
}

// (0, -speed, 0) of the scroll object the stage runs; zeros without one.
void grKrossik_801FA728(Cpu& cpu) {
  const u32 v = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 n = call_from<kBody, at::Stage_80225194>(cpu) == kFixedCourseStage ? kCourseObject : kEndlessObject;
  const u32 g = call_from<kBody, at::Ground_GetMapGObj>(cpu, {n});
  if (g != 0) {
    if (const u32 gp = gobj_user_data(cpu, g); gp != 0) {
      store_f32(cpu, v + 0, 0.0);
      store_f32(cpu, v + 4, ppc::fneg(f32_at(cpu, gp + scroll::speed)));
      store_f32(cpu, v + 8, 0.0);
      return;
    }
  }
  store_f32(cpu, v + 8, 0.0);
  store_f32(cpu, v + 4, 0.0);
  store_f32(cpu, v + 0, 0.0);
}

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
