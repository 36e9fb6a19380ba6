// The mother-ship stage's frame: map-object creation from the unit's table,
// the stage load, preparation and wind-down, and the trellion scheduler that
// launches the fighter ships into their three slots.
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grpelvorn/pelvorn_steps.h"
#include "game/tu/vantor__gr__grpelvorn/trellion_slots.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

namespace {

constexpr i32 kStageNoTrellions = 70;
constexpr i32 kSquadronStageA = 233, kSquadronStageB = 71;
constexpr u32 kSquadronFirstDelay = 120;
constexpr u32 kSquadronFullDelay = 10;
constexpr u32 kEscortTypes = 9, kAllTypes = 13, kAttackTypes = 4, kFirstAttackType = 10;
constexpr u32 kSideGroup = 4;
constexpr u32 kTrellionObject = 1;
constexpr u32 kHiddenFlag = 0x10;
constexpr u32 kWindDownSound = 350007;

// The map-object index `id` created from the unit's table (r3 the object).
u32 create(Cpu& cpu, u32 site, u32 id) { return call_at_site(cpu, at::grPelvorn_801DD534, site, {id}); }

template <u32 K>
u32 create_at(Cpu& cpu, u32 id) {
  return call_args<kBody, at::grPelvorn_801DD534, K>(cpu, id);
}

// Compares types only, not whether a ship is still there, so the last type of an emptied slot
// counts as taken until it is overwritten. This includes the slot being refilled.
bool type_taken(Cpu& cpu, u32 t) {
  for (u32 j = 0; j < 3; ++j)
    if (t == slot_word(cpu, at::trellion_types, j)) return true;
  return false;
}

// The slot number, type and group must be stored before the object is created, since the ship
// setup code reads the shared number and looks up the other two through it.
void launch(Cpu& cpu, u32 site, u32 slot, u32 type, u32 group) {
  rt::write32(cpu, at::grPn_804D69A4, slot);
  rt::write32(cpu, at::trellion_types + 4 * slot, type);
  rt::write32(cpu, at::trellion_groups + 4 * slot, group);
  const u32 trellion = create(cpu, site, kTrellionObject);
  rt::write32(cpu, at::trellion_gobjs + 4 * rt::read32(cpu, at::grPn_804D69A4), trellion);
}

// Squadron mode: the first free slot is refilled once its short delay runs
// out, never with a type that a slot holds already.
void squadron_step(Cpu& cpu) {
  u32 slot = 0;
  while (slot < 3 && slot_word(cpu, at::trellion_gobjs, slot) != 0) ++slot;
  if (slot == 3) {
    // Reloaded on each step while all slots are full, so the countdown starts at 10 when one
    // empties and the tenth step after that may launch.
    rt::write32(cpu, at::grPn_804D69A8, kSquadronFullDelay);
    return;
  }
  const u32 timer = rt::read32(cpu, at::grPn_804D69A8) - 1;
  rt::write32(cpu, at::grPn_804D69A8, timer);
  // Launching does not reload the timer, so with another slot still free the next step sees -1 and
  // may launch at once. The signed compare is needed for that.
  if (i32(timer) > 0) return;
  bool escort_flies = false;
  // Looks for a live escort in the other two slots. Types 1 to 9 pass the unsigned test; an unused
  // type of 0 wraps and fails.
  for (u32 j = 0; j < 3; ++j)
    if (j != slot && slot_word(cpu, at::trellion_types, j) - 1 < kEscortTypes &&
        slot_word(cpu, at::trellion_gobjs, j) != 0)
      escort_flies = true;
  // Starts from the slot's own old type, which type_taken reports as taken, so at least one draw
  // is made. At most three of the thirteen types are taken, so a free one remains.
  u32 type = slot_word(cpu, at::trellion_types, slot);
  if (!escort_flies) {
    while (type_taken(cpu, type)) type = call_args<kBody, at::TUL_Randi, 0>(cpu, kAllTypes) + 1;
  } else {
    const u32 position = cpu.regs.gpr[1] + 20;
    call_args<kBody, at::grPelvorn_801DDD4C, 0>(cpu, position);
    // A true result ends the step with no launch. The timer stays at or below zero, so the next
    // step tries again.
    if (trellion_spawn_position_ok<0>(cpu, position)) return;
    // With an escort flying, only types 10 to 13 are drawn. Three slots can block at most three of
    // these four, so the loop can finish.
    type = slot_word(cpu, at::trellion_types, slot);
    while (type_taken(cpu, type)) type = call_args<kBody, at::TUL_Randi, 1>(cpu, kAttackTypes) + kFirstAttackType;
  }
  // Slots 0 to 2 get groups 1 to 3; group 4 comes only from single_step.
  launch(cpu, 0, slot, type, slot + 1);
}

// Single mode: one trellion in slot 0 at a time, a random delay between.
void single_step(Cpu& cpu) {
  if (slot_word(cpu, at::trellion_gobjs, 0) != 0) {
    const u32 low = u32(ppc::truncate_to_i32(param_f32(cpu, param::single_delay_b)));
    const u32 high = u32(ppc::truncate_to_i32(param_f32(cpu, param::single_delay_a)));
    // Drawn again on each step while the trellion exists, so the wait after it leaves is the last
    // value drawn.
    rt::write32(cpu, at::grPn_804D69A8, random_between_two_sites<kBody, 2, 3>(cpu, low, high));
    return;
  }
  const u32 timer = rt::read32(cpu, at::grPn_804D69A8) - 1;
  rt::write32(cpu, at::grPn_804D69A8, timer);
  if (i32(timer) > 0) return;
  const u32 position = cpu.regs.gpr[1] + 36;
  call_args<kBody, at::grPelvorn_801DDD4C, 1>(cpu, position);
  // A true result limits the draw to 1 to 9, keeping attackers out, in line with squadron_step,
  // which launches none on true.
  const u32 range = trellion_spawn_position_ok<2>(cpu, position) ? kEscortTypes : kAllTypes;
  // Starting from the previous type forces a draw and keeps the same type from coming twice in a
  // row.
  u32 type = slot_word(cpu, at::trellion_types, 0);
  while (type == slot_word(cpu, at::trellion_types, 0)) type = call_args<kBody, at::TUL_Randi, 4>(cpu, range) + 1;
  u32 group = 1;
  // Group 4 is followed by group 1, so it does not repeat. Otherwise a threshold of 0.7 gives
  // group 1 for r = 0.8 and group 4 for r = 0.5; equality also gives 4.
  if (slot_word(cpu, at::trellion_groups, 0) != kSideGroup) {
    const f64 r = call_f1<at::TUL_Randf>(cpu);
    group = param_f32(cpu, param::group_threshold) < r ? 1 : kSideGroup;
  }
  launch(cpu, 1, 0, type, group);
}

}  // namespace

void grPelvorn_801DCCFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  for (u32 slot = 0; slot < 3; ++slot) {
    rt::write32(cpu, at::trellion_gobjs + 4 * slot, 0);
    rt::write32(cpu, at::trellion_types + 4 * slot, 0);
    rt::write32(cpu, at::trellion_groups + 4 * slot, 0);
  }
  const i32 stage = i32(call_from<kBody, at::Stage_80225194>(cpu));
  // This flag picks the scheduler's mode for the stage and also the firing period and divisor of
  // the ships.
  rt::write32(cpu, at::grPn_804D69B0, stage == kSquadronStageA || stage == kSquadronStageB ? 1 : 0);
  if (rt::read32(cpu, at::grPn_804D69B0) == 1) {
    rt::write32(cpu, at::grPn_804D69A8, kSquadronFirstDelay);
    return;
  }
  const u32 a = u32(ppc::truncate_to_i32(param_f32(cpu, param::first_delay_a)));
  const u32 b = u32(ppc::truncate_to_i32(param_f32(cpu, param::first_delay_b)));
  // Outside squadron mode the first delay is random between the two parameters, not fixed.
  rt::write32(cpu, at::grPn_804D69A8, random_between_two_sites<kBody, 0, 1>(cpu, a, b));
}

void grPelvorn_801DCE1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  if (i32(call_from<kBody, at::Stage_80225194>(cpu)) == kStageNoTrellions) {
    // Clearing the slots on each step keeps the scheduler from launching, and a ship whose slot
    // reads empty removes itself in its own step.
    for (u32 slot = 0; slot < 3; ++slot) rt::write32(cpu, at::trellion_gobjs + 4 * slot, 0);
    return;
  }
  if (rt::read32(cpu, at::grPn_804D69B0) != 0)
    squadron_step(cpu);
  else
    single_step(cpu);
}

void grPelvorn_801DD2C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 ship = call_args<kBody, at::Ground_GetMapGObj>(cpu, 3);
  if (ship != 0) {
    if (const u32 joint = root_joint(cpu, ship); joint != 0)
      call_args<kBody, at::TUL_JObjSetFlagsAll>(cpu, joint, kHiddenFlag);
  }
  call_from<kBody, at::grPelvorn_801E0678>(cpu);
  const u32 runner = create_at<rt::kSoleSite>(cpu, 12);
  const u32 extra = call_from<kBody, at::gm_8017E7E0>(cpu);
  // The draw is made whether or not extra is set. The runner gets 0 to 3 without it and 4 to 7
  // with it.
  const u32 r = call_args<kBody, at::TUL_Randi>(cpu, 4);
  call_args<kBody, at::grPelvorn_801E0F34>(cpu, runner, extra != 0 ? r + 4 : r);
  // Set last; from here the ships' per-frame step returns at once.
  rt::write32(cpu, at::grPn_804D69AC, 1);
}

void grPelvorn_801DD350(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Stored before the objects are created and before grPelvorn_801DCCFC reads its delay
  // parameters.
  rt::write32(cpu, at::yakumono_param, call_from<kBody, at::Ground_GetYakumonoParam>(cpu));
  mark_stage_with_own_objects(cpu);
  create_at<0>(cpu, 7);
  create_at<1>(cpu, 3);
  call_from<kBody, at::grPelvorn_801DCCFC>(cpu);
  // The scrolling background objects start paused.
  constexpr u32 kPaused[] = {8, 9, 4};
  for (u32 i = 0; i < 3; ++i) {
    const u32 object = create(cpu, 2 + i, kPaused[i]);
    rt::write8(cpu, user_data(cpu, object) + 0xC4, 1);
  }
  create_at<5>(cpu, 11);
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  const u32 light = cpu.regs.gpr[1] + 20;
  copy_words(cpu, light, at::lbl_803B8090, 12);
  call_with_floats(cpu, at::lb_80011A50, {light, 0xFFFFFFFF},
                   {1.0, 0.0, 1.0471976, -100000.0, 100000.0, 100000.0, -100000.0});
  // Ships stay held from load until grPelvorn_801DD478 clears this flag.
  rt::write32(cpu, at::grPn_804D69AC, 1);
  // The two loops cover indices 0 to 2 and 5 to 7; 3 and 4 are left out on purpose of the ranges,
  // so they must not be merged into one.
  for (u32 i = 0; i < 3; ++i) call_args<kBody, at::mpLib_80057BC0, 0>(cpu, i);
  for (u32 i = 5; i < 8; ++i) call_args<kBody, at::mpLib_80057BC0, 1>(cpu, i);
}

void grPelvorn_801DD478(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  constexpr u32 kRemoved[] = {11, 8, 9, 4};
  for (u32 i = 0; i < 4; ++i) {
    // Objects that are not present return 0 and are skipped, so the list may name some already
    // gone.
    const u32 object = call_at_site(cpu, at::Ground_GetMapGObj, i, {kRemoved[i]});
    if (object != 0) call_at_site(cpu, at::Ground_801C4A08, i, {object});
  }
  // Object 8 is created anew, so this must follow the loop above, which would otherwise remove the
  // fresh one.
  const u32 fresh = create_at<rt::kSoleSite>(cpu, 8);
  rt::write8(cpu, user_data(cpu, fresh) + 0xC5, 0);
  rt::write32(cpu, at::grPn_804D69AC, 0);
  call_args<kBody, at::Ground_801C53EC>(cpu, kWindDownSound);
}

// The helpers create and create_at, and the platform creation in attach_by_type, all come through
// here with the index in r3, so a change to the table reaches each of them.
void grPelvorn_801DD534(Cpu& cpu) {
  static constexpr MapObjectTable kTable{at::grPn_StageCallbacks, data::kCreateReport, data::kFileName, 618, 4};
  create_map_object<kBody, 32>(cpu, kTable);
}

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
