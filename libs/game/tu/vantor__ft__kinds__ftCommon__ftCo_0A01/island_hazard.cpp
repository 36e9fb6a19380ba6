// Whether an island is unsafe to go to now: a live item of the dangerous
// kinds lies on it, or the stage's own hazard covers it (the rising level of
// stage 8, the hazard word of stage 20, the moving joints of stage 10).
#include "game/records/coll_island.h"
#include "game/records/gobj.h"
#include "game/records/stage_info.h"
#include "game/shared/float_compare.h"
#include "game/shared/process_list_walk.h"
#include "game/shared/stack_conversions.h"
#include "game/shared/straight_port_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/cpu_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

constexpr u32 kItemList = 9;  // the item objects' process list
constexpr u32 item_floor_line = 0x4C4;  // Item: s32, the floor line under the item
constexpr u32 kLevelStage = 8, kMovingJointStage = 10, kHazardStage = 20;
constexpr u32 kLookAhead = 90;  // frames of the level's movement
constexpr u32 kLevelSlot = 16, kChangeSlot = 12, kConvertSlot = 24;
constexpr f64 kLowEnd = 5.0;
constexpr f64 kSignedBias = 4503601774854144.0;  // 2^52 + 2^31

u32 stage_id(Cpu& cpu) { return rt::read32(cpu, stage_info::kAddress + stage_info::stage_id); }

}  // namespace

// Below stage 8's level now, or after n frames of its movement.
void ftCo_800A1F98(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A1F98;
  rt::Regs& r = cpu.regs;
  const u32 frames = r.gpr[3];
  const f64 y = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  if (stage_id(cpu) != kLevelStage) {
    r.gpr[3] = 0;
    return;
  }
  const u32 sp = r.gpr[1];
  call_from<self, at::Ground_801C4368>(cpu, {sp + kLevelSlot, sp + kChangeSlot});
  const f64 level = f32_at(cpu, sp + kLevelSlot), change = f32_at(cpu, sp + kChangeSlot);
  if (fcmp_less(r, y, level)) {
    r.gpr[3] = 1;
    return;
  }
  const f64 n = ppc::fsubs(magic_double(cpu, sp + kConvertSlot, frames ^ 0x80000000u, WordOrder::high_first), kSignedBias);
  r.gpr[3] = fcmp_less(r, y, ppc::fmadds(change, n, level)) ? 1 : 0;
}

void ftCo_800A2718(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A2718;
  rt::Regs& r = cpu.regs;
  const u32 island = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  if (island == 0) {
    r.gpr[3] = 0;
    return;
  }
  const u32 head = rt::read32(cpu, kProcessListHeads) + 4 * kItemList;
  for (u32 g = rt::read32(cpu, head); g != 0; g = rt::read32(cpu, g + tul_gobj::p_next)) {
    const u32 item = rt::read32(cpu, g + tul_gobj::user_data);
    if (call_from<self, at::it_8026C1B4>(cpu, {g}) != 0 && call_from<self, at::ftCo_800A5944>(cpu, {item}) != 0 &&
        call_mpIsland_8005AB54(cpu, rt::read32(cpu, item + item_floor_line)) == island) {
      r.gpr[3] = 1;
      return;
    }
  }
  const f64 right_y = f32_at(cpu, island + coll_island::rightPos + 4);
  const f64 left_y = f32_at(cpu, island + coll_island::leftPos + 4);
  switch (stage_id(cpu)) {
    case kLevelStage:
      set_fpr(r, 1, right_y);
      if (call_from<self, at::ftCo_800A1F98, 0>(cpu, {kLookAhead}) != 0) {
        r.gpr[3] = 1;
        return;
      }
      set_fpr(r, 1, left_y);
      r.gpr[3] = call_from<self, at::ftCo_800A1F98, 1>(cpu, {kLookAhead}) != 0 ? 1 : 0;
      return;
    case kHazardStage:
      if (fcmp_less_or_equal(r, right_y, kLowEnd) && stage_id(cpu) == kHazardStage &&
          call_from<self, at::Ground_801C5794, 0>(cpu) != 0) {
        r.gpr[3] = 1;
        return;
      }
      r.gpr[3] = fcmp_less_or_equal(r, left_y, kLowEnd) && stage_id(cpu) == kHazardStage &&
                         call_from<self, at::Ground_801C5794, 1>(cpu) != 0
                     ? 1
                     : 0;
      return;
    case kMovingJointStage: call_from<self, at::mpIsland_8005AC8C>(cpu, {island}); return;
    default: r.gpr[3] = 0; return;
  }
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
