// The CPU fighter's walk to the item it goes for: the floor below the item
// becomes the target point, and when the item lies on another island above
// the fighter, a point just inside that island's near end.
#include "game/records/coll_data.h"
#include "game/records/coll_island.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/item.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/cpu_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/floor_probes.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/target_handoff.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

constexpr u32 kFrame = 88;
// The floor query's outputs in the frame.
constexpr u32 kFlagsSlot = 20;
constexpr u32 kLineSlot = 24;
constexpr u32 kNormalSlot = 28;
constexpr u32 kHitSlot = 40;
constexpr u32 kAirborne = 1;
constexpr f64 kAbove = 1.0;    // the probe starts this far above the item
constexpr f64 kBelow = 50.0;   // and ends this far below it
constexpr f64 kRadius = 1.0;
constexpr f64 kEndInset = 5.0;  // how far inside an island's end the fighter aims
constexpr u32 kItemLine = item::coll + coll_data::floor + coll_data::contact::line_id;

bool airborne(Cpu& cpu, u32 self, u32 item) {
  return word(cpu, self + fighter::ground_or_air) == kAirborne || word(cpu, item + item::coll_mode) == kAirborne;
}

// The near end of the item's island, when it lies beyond the fighter on the
// side of a target above it.
void approach_island_end(Cpu& cpu, u32 self, u32 island) {
  const auto own = [&](u32 field) { return f32_at(cpu, self + field); };
  const f64 target_y = own(fighter_cpu::target_y);
  if (!(ppc::fsubs(target_y, own(fighter::cur_pos + 4)) > 0.0)) return;
  const f64 target_x = own(fighter_cpu::target_x);
  if (ppc::fsubs(target_x, own(fighter::cur_pos)) > 0.0) {
    const f64 left_x = f32_at(cpu, island + coll_island::leftPos);
    if (left_x > own(fighter::cur_pos))
      cpu_set_target_xy_radius(cpu, self, ppc::frsp(ppc::fadd(left_x, kEndInset)),
                               f32_at(cpu, island + coll_island::leftPos + 4), kRadius, 1);
    return;
  }
  const f64 right_x = f32_at(cpu, island + coll_island::rightPos);
  if (right_x < own(fighter::cur_pos))
    cpu_set_target_xy_radius(cpu, self, ppc::frsp(ppc::fsub(right_x, kEndInset)),
                             f32_at(cpu, island + coll_island::rightPos + 4), kRadius, 2);
}

// Fighter and item on one island; where the islands cannot be compared
// (either airborne, no island under the fighter) they count as apart.
bool same_island(Cpu& cpu, u32 self, u32 item) {
  if (airborne(cpu, self, item)) return false;
  const u32 own_island = call_mpIsland_8005AB54(cpu, word(cpu, self + fighter::coll_floor_line), 1);
  if (own_island == 0) return false;
  return call_mpIsland_8005AB54(cpu, word(cpu, item + kItemLine), 2) == own_island;
}

void approach_item(Cpu& cpu, u32 self) {
  const u32 item = word(cpu, self + fighter_cpu::pickup_item);
  if (item == 0) return;
  if (airborne(cpu, self, item)) return;
  const u32 item_island = call_mpIsland_8005AB54(cpu, word(cpu, item + kItemLine), 0);
  if (call_from<kBody, at::ftCo_800A2718>(cpu, {item_island}) != 0) return;

  const u32 sp = cpu.regs.gpr[1];
  const f64 x = f32_at(cpu, item + item::pos);
  const f64 y = f32_at(cpu, item + item::pos + 4);
  const f64 bottom = ppc::fsubs(y, kBelow);
  const f64 top = ppc::fadds(kAbove, y);
  if (cpu_check_floor_skip_stage_lines(cpu, sp + kHitSlot, sp + kLineSlot, sp + kFlagsSlot, sp + kNormalSlot, x, top, x,
                                       bottom) != 0) {
    const f64 floor_x = f32_at(cpu, sp + kHitSlot);
    const f64 floor_y = f32_at(cpu, sp + kHitSlot + 4);
    cpu_set_target_xy_radius(cpu, self, floor_x, floor_y, kRadius, 0);
  }

  if (!same_island(cpu, self, item) && item_island != 0) approach_island_end(cpu, self, item_island);
}

}  // namespace

void ftCo_800A866C(Cpu& cpu) {
  const u32 self = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  approach_item(cpu, self);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
