// Where a grounded CPU fighter walks to, by stage: dedicated planners with a
// direction on three stages, the general planner with the caller's
// reference point elsewhere; the point found becomes the target point.
#include "game/records/fighter.h"
#include "game/records/stage_info.h"
#include "game/shared/float_result_call.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/target_handoff.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

constexpr u32 kFrame = 72;
constexpr u32 kDirectionSlot = 20;    // three floats handed to the planners
constexpr u32 kDestinationSlot = 32;  // the planners' (x, y, 0)
constexpr u32 kAirborne = 1;
// Stages with their own planners.
constexpr i32 kVectorSignStage = 22;
constexpr i32 kCentreStageA = 3;
constexpr i32 kCentreStageB = 19;

f64 blast_zone(Cpu& cpu, u32 getter) { return call_float_function(cpu, getter, {}); }

// Toward the middle of the blast-zone box, then against the stage's vector.
u32 plan_toward_centre(Cpu& cpu, u32 self, u32 direction, u32 destination) {
  const f64 left = blast_zone(cpu, at::Stage_GetBlastZoneLeftOffset);
  const f64 right = blast_zone(cpu, at::Stage_GetBlastZoneRightOffset);
  const f64 cx = ppc::fmuls(0.5, ppc::fadds(right, left));
  const f64 bottom = blast_zone(cpu, at::Stage_GetBlastZoneBottomOffset);
  const f64 top = blast_zone(cpu, at::Stage_GetBlastZoneTopOffset);
  const f64 cy = ppc::fmuls(0.5, ppc::fadds(top, bottom));
  store_f32(cpu, direction, ppc::fsubs(cx, f32_at(cpu, self + fighter::cur_pos)));
  store_f32(cpu, direction + 4, ppc::fsubs(cy, f32_at(cpu, self + fighter::cur_pos + 4)));
  store_f32(cpu, direction + 8, 0.0);
  if (call_from<kBody, at::ftCo_800A6FC4, 0>(cpu, {self, destination, direction}) != 0) return 1;
  call_from<kBody, at::grLib_801C9E60, 1>(cpu, {direction});
  store_f32(cpu, direction, ppc::fneg(f32_at(cpu, direction)));
  store_f32(cpu, direction + 4, ppc::fneg(f32_at(cpu, direction + 4)));
  return call_from<kBody, at::ftCo_800A6FC4, 1>(cpu, {self, destination, direction});
}

u32 choose_destination(Cpu& cpu, u32 self, u32 reference) {
  if (word(cpu, self + fighter::ground_or_air) == kAirborne) return 1;
  const u32 direction = cpu.regs.gpr[1] + kDirectionSlot;
  const u32 destination = cpu.regs.gpr[1] + kDestinationSlot;
  const i32 stage = i32(word(cpu, at::stage_info + stage_info::stage_id));
  u32 found;
  if (stage == kVectorSignStage) {
    call_from<kBody, at::grLib_801C9E60, 0>(cpu, {direction});
    const u32 planner = f32_at(cpu, direction + 4) < 0.0 ? at::ftCo_800A6A98 : at::ftCo_800A6D2C;
    found = call_at_site(cpu, planner, rt::kSoleSite, {self, destination});
  } else if (stage == kCentreStageA || stage == kCentreStageB) {
    found = plan_toward_centre(cpu, self, direction, destination);
  } else {
    found = call_from<kBody, at::ftCo_800A6700>(cpu, {self, reference, destination});
  }
  if (found == 0) return 0;
  cpu_set_target_from_point(cpu, self, destination);
  return 1;
}

}  // namespace

void ftCo_800A8210(Cpu& cpu) {
  const u32 self = cpu.regs.gpr[3];
  const u32 reference = cpu.regs.gpr[4];
  u32 result;
  {
    rt::Frame frame = rt::frame_enter(cpu, kFrame);
    result = choose_destination(cpu, self, reference);
  }
  cpu.regs.gpr[3] = result;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
