// The car process of map object 32: each frame the three car slots in turn,
// by state: an idle car waits for request word 0 and draws its wait, a
// waiting car counts down (at once when at most one other car is busy) and
// tries to enter, a running car drives; after the third slot the object's
// collision follows its joints.
#include "game/tu/vantor__gr__grtremlow/car_process.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace car_process {

namespace {

void keep(Cpu& cpu, u32 address, u32 n) { load_constant(cpu, n, address); }
void keep_in_slot(Cpu& cpu, u32 address, u32 slot) {
  load_constant(cpu, 0, address);
  store_f64(cpu, sp(cpu) + slot, fpr(cpu, 0));
}

// Loads the constants and base addresses once for all three slots. They sit in registers the calls
// preserve or in the frame, so a block must not reuse one of these registers for its own values.
void prologue(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  enter_frame(cpu, frame::kSize);
  save_fpr(cpu, 31, frame::fprs + 8 * 17);
  for (u32 n = 30; n >= 14; --n) save_fpr(cpu, n, frame::fprs + 8 * (n - 14));
  save_gprs(cpu, 15, frame::gprs);
  const u32 s = sp(cpu);
  r.gpr[15] = r.gpr[3];
  r.gpr[29] = at::grTw_803B8108;
  r.gpr[24] = s + frame::lengths_200;
  r.gpr[20] = s + frame::lengths_136;
  r.gpr[21] = s + frame::lengths_148;
  r.gpr[22] = s + frame::lengths_160;
  r.gpr[23] = s + frame::lengths_188;
  // The high word that to_single() puts above an integer to build a double.
  r.gpr[26] = 0x43300000;
  r.gpr[25] = 0;
  keep_in_slot(cpu, k::kNearLowSet, frame::limit_low_set);
  r.gpr[30] = rt::read32(cpu, r.gpr[15] + 0x2C);
  r.gpr[28] = at::grTw_803E2938;
  keep_in_slot(cpu, k::kHigh, frame::limit_high);
  keep(cpu, k::kReachFactor, fReachFactor);
  // r27 stays on the record while r30 moves on by one slot size per car, so record() is fixed and
  // slot() follows the loop.
  r.gpr[27] = r.gpr[30];
  keep_in_slot(cpu, k::kHighSet, frame::limit_high_set);
  keep(cpu, k::kReachUp, fReachUp);
  keep_in_slot(cpu, k::kLow, frame::limit_low);
  keep(cpu, k::kZero, fZero);
  keep_in_slot(cpu, k::kLowSet, frame::limit_low_set2);
  keep(cpu, k::kNearHigh, fNearHigh);
  keep(cpu, k::kNearHighSet, fNearHighSet);
  keep(cpu, k::kTiltScale, fTiltScale);
  keep(cpu, k::kTiltMeasure, fTiltMeasure);
  keep(cpu, k::kNearLow, fNearLow);
  r.fpr[fBias].ps0 = f64_at(cpu, k::kBias);  // lfd: the first half only
  keep(cpu, k::kNoFloor, fNoFloor);
  keep(cpu, k::kNormalY, fNormalY);
  keep(cpu, k::kSpanBase, fSpanBase);
  keep(cpu, k::kMargin, fMargin);
  keep_in_slot(cpu, k::kDeadZone, frame::dead_zone);
  keep(cpu, k::kExitMargin, fExitMargin);
  keep(cpu, k::kLevelEdges, fLevelEdges);
}

// Sets up r31 and r16 for the current slot, then picks the block for its state. The joint is found
// through the slot's own index, not the loop counter. A state outside the four cases leaves the
// slot untouched this frame.
u32 dispatch(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 index = rt::read8(cpu, slot(cpu) + car::joint_index);
  r.gpr[16] = index;
  r.gpr[0] = u32(slot_s8(cpu, car::state));
  r.gpr[31] = rt::read32(cpu, record(cpu) + cars::joints + 4 * u32(i32(i8(index))));
  ppc::cmpw(r, 0, r.gpr[0], 2);
  switch (i32(r.gpr[0])) {
    case car::kIdle: return block::idle;
    case car::kWaiting: return block::waiting_check;
    case car::kForcedWaiting: return block::waiting;
    case car::kRunning: return block::running;
    default: return block::slot_step;
  }
}

// A timer at or below zero tries to enter now; otherwise the other cars decide how the wait goes
// on.
u32 waiting(Cpu& cpu) {
  ppc::cmpw(cpu.regs, 0, u32(slot_s32(cpu, car::timer)), 0);
  return slot_s32(cpu, car::timer) <= 0 ? block::entry_attempt : block::busy_count;
}

// Gives true when the process is over (the third slot done).
bool slot_step(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[25] += 1;
  ppc::cmpw(r, 0, r.gpr[25], cars::kSlots);
  r.gpr[30] += cars::kSlotSize;
  if (i32(r.gpr[25]) < i32(cars::kSlots)) return false;
  // Runs once, after the last slot, so the collision sees the joints of all three cars in their
  // new places.
  call_from<self, at::Ground_UpdateMapColl>(cpu, {r.gpr[15]});
  restore_gprs(cpu, 15, frame::gprs);
  // The saved return address lies above this frame, so it and the registers are read back before
  // r1 is moved.
  r.gpr[0] = read_slot(cpu, sp(cpu) + frame::kSize + 4);
  restore_fpr(cpu, 31, frame::fprs + 8 * 17);
  for (u32 n = 30; n >= 14; --n) restore_fpr(cpu, n, frame::fprs + 8 * (n - 14));
  r.gpr[1] += frame::kSize;
  r.lr = r.gpr[0];
  return true;
}

}  // namespace

// The wait is the base plus a draw below the range: base 300 and range 120 give 300 to 419. A zero
// range skips the draw. The countdown starts next frame, as this one ends with the state change.
u32 idle(Cpu& cpu) {
  if (call_from<self, at::grTremlow_801E89DC, 0>(cpu, {0}) == 0) return block::slot_step;
  const i32 range = param_s32(cpu, param::car_wait_range);
  const u32 drawn = range != 0 ? randi<0>(cpu, u32(range)) : 0;
  set_slot_s32(cpu, car::timer, param_s32(cpu, param::car_wait_base) + i32(drawn));
  const u32 j = joint(cpu);
  assert_joint<self, 0>(cpu, j, line::translation_get);
  copy_words(cpu, sp(cpu) + frame::position, j + tul_jobj::translate, 12);
  // busy_count() reads this saved position when it judges another car, so it is refreshed from the
  // joint here.
  copy_words(cpu, slot(cpu) + car::last_pos, sp(cpu) + frame::position, 12);
  clear_slot_floats(cpu, {car::spare_4c, car::rise_speed, car::speed_x, car::tilt_speed, car::load_dir, car::spare_18});
  rt::write8(cpu, slot(cpu) + car::state, car::kWaiting);
  return block::slot_step;
}

// Without the request the car falls back to idle, and a later request draws a new wait. A forced
// waiting car is dispatched past this check.
u32 waiting_check(Cpu& cpu) {
  if (call_from<self, at::grTremlow_801E89DC, 1>(cpu, {0}) != 0) return block::waiting;
  rt::write8(cpu, slot(cpu) + car::state, car::kIdle);
  return block::slot_step;
}

// Counts the other cars that are in the way and shortens or continues the wait accordingly.
u32 busy_count(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 g = record(cpu);
  u32 busy = 0;
  for (u32 j = 0; j < cars::kSlots; ++j) {
    r.gpr[17] = j;
    r.gpr[18] = g + cars::kSlotSize * j;
    r.gpr[19] = g + 4 * j;
    const u32 other = r.gpr[18] + cars::slots;
    // Leaves out the car itself by comparing joint pointers, which relies on slot j using joint j.
    if (rt::read32(cpu, r.gpr[19] + cars::joints) == joint(cpu)) continue;
    const i32 state = i32(i8(rt::read8(cpu, other + car::state)));
    if (state == car::kRunning) {
      // Busy until past the far camera bound in its direction of travel.
      const u8 direction = rt::read8(cpu, other + car::direction);
      if (direction == 1) {
        const f64 right = float_call<at::Stage_GetCamBoundsRightOffset, 0>(cpu);
        if (fcmp_less(r, f32_at(cpu, other + car::last_pos), right)) ++busy;
      } else if (i8(direction) == -1) {
        const f64 left = float_call<at::Stage_GetCamBoundsLeftOffset, 0>(cpu);
        if (fcmp_greater(r, f32_at(cpu, other + car::last_pos), left)) ++busy;
      }
    } else if (state == car::kWaiting && rt::read32(cpu, other + car::timer) == 0) {
      ++busy;
    }
  }
  r.gpr[16] = busy;
  ppc::cmpw(r, 0, busy, 1);
  // With three slots, more than one busy means both others are: a timer of 5 goes to 4. Otherwise
  // it drops to 0, and waiting() makes the entry attempt next frame, not this one.
  set_slot_s32(cpu, car::timer, busy > 1 ? slot_s32(cpu, car::timer) - 1 : 0);
  return block::slot_step;
}

}  // namespace car_process

// Runs the blocks as a loop over guest addresses: each block returns the address to continue at.
// Every path for a slot ends in slot_step, which either goes back to dispatch for the next car or
// ends the process.
void grTremlow_801E6C60(Cpu& cpu) {
  namespace cp = car_process;
  namespace b = cp::block;
  // Taken before the prologue and the calls inside the blocks can change lr.
  const u32 entry_lr = cpu.regs.lr;
  u32 pc = b::prologue;
  for (;;) {
    switch (pc) {
      case b::prologue:
        cp::prologue(cpu);
        pc = b::dispatch;
        break;
      case b::dispatch: pc = cp::dispatch(cpu); break;
      case b::idle: pc = cp::idle(cpu); break;
      case b::waiting_check: pc = cp::waiting_check(cpu); break;
      case b::waiting: pc = cp::waiting(cpu); break;
      case b::entry_attempt: pc = cp::entry_attempt(cpu); break;
      case b::busy_count: pc = cp::busy_count(cpu); break;
      case b::running: pc = cp::running(cpu); break;
      case b::load_right:
        // The two load blocks differ only in the sign they leave in r4 for load_response.
        cpu.regs.gpr[4] = 1;
        pc = b::load_response;
        break;
      case b::load_left:
        cpu.regs.gpr[4] = u32(-1);
        pc = b::load_response;
        break;
      case b::load_response: pc = cp::load_response(cpu); break;
      case b::placement: pc = cp::placement(cpu); break;
      case b::slot_step:
        if (cp::slot_step(cpu)) {
          leave_block_port(cpu, entry_lr);
          return;
        }
        pc = b::dispatch;
        break;
      // An address that is not one of the listed blocks has no code to continue at.
      default: no_block("grTremlow_801E6C60", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
