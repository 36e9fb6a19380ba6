// The one place where a track car changes state: entering a state does its
// work (the entry point and a free pool joint for a car coming on, the pool
// joint given back for one going off, the state's timer) and writes the new
// state.
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/joint_helpers.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

namespace co = car_object;
namespace tc = track_car;

constexpr u32 kHidden = 0x10;
constexpr f64 kProbeHalfLength = 1000.0;
constexpr f64 kNoSurface = -3.4028234663852886e38;  // the lowest single, 0xFF7FFFFF
constexpr f64 kTwoPi = 6.283185307179586;
constexpr u32 kRunningTimer = 1000, kMarkedTimer = 20;
constexpr u32 kFree = 0, kInUse = 1, kReleasedLeft = 2;

u32 pool_slot(Cpu& cpu, u32 c) {
  return u32(rt::read_bits(cpu, c, 0, tc::pool_slot_bit, tc::pool_slot_bits, false));
}
u32 pool_joint(Cpu& cpu, u32 g, u32 slot) { return rt::read32(cpu, rt::read32(cpu, g + co::pool_joints) + 4 * slot); }
u8 pool_use(Cpu& cpu, u32 g, u32 slot) { return rt::read8(cpu, rt::read32(cpu, g + co::pool_use) + slot); }
void set_pool_use(Cpu& cpu, u32 g, u32 slot, u8 use) { rt::write8(cpu, rt::read32(cpu, g + co::pool_use) + slot, use); }

void finish(Cpu& cpu, u32 c, u32 result, u32 state) {
  rt::write32(cpu, result, 1);
  rt::write_bits(cpu, c, 0, 0, tc::state_bits, state);
}

// The timer between the two bounds of the parameter block, their integers
// truncated; no draw when they are equal. FirstK numbers the caller's draw
// for the first bound the greater, FirstK + 1 the other.
template <u32 FirstK>
u32 random_timer(Cpu& cpu) {
  const i32 a = ppc::truncate_to_i32(param_single(cpu, param::timer_bound_a));
  const i32 b = ppc::truncate_to_i32(param_single(cpu, param::timer_bound_b));
  if (a > b) return u32(b) + call_from<kBody, at::TUL_Randi, FirstK>(cpu, {u32(a) - u32(b)});
  if (a < b) return u32(a) + call_from<kBody, at::TUL_Randi, FirstK + 1>(cpu, {u32(b) - u32(a)});
  return u32(a);
}

// States 5 (from the right) and 6 (from the left).
void enter_track(Cpu& cpu, u32 g, u32 i, u32 s, u32 c, u32 result, u32 vec) {
  if (s == 5)
    call_from<kBody, at::Stage_GetBlastZoneRightOffset>(cpu);
  else
    call_from<kBody, at::Stage_GetBlastZoneLeftOffset>(cpu);
  const f64 edge = cpu.regs.fpr[1].ps0;
  const f64 m = param_single(cpu, param::blast_margin);
  const f64 k = stage_scale<0>(cpu);
  const f64 x = s == 5 ? ppc::fmadds(m, k, edge) : ppc::fnmsubs(m, k, edge);
  store_f32(cpu, vec, x);
  store_f32(cpu, vec + 8, 0.0);
  store_f32(cpu, vec + 4, 0.0);
  call_with_floats(cpu, at::grTremlow_801EC58C, {vec, 0}, {kProbeHalfLength});
  store_f32(cpu, vec + 4, cpu.regs.fpr[1].ps0);
  if (fcmp_equal(cpu.regs, f32_at(cpu, vec + 4), kNoSurface)) return;
  u32 free = 0;
  for (u32 j = 0; j < co::kPool; ++j) free += pool_use(cpu, g, j) == kFree ? 1 : 0;
  if (free == 0) return;
  i32 r = i32(call_from<kBody, at::TUL_Randi, 2>(cpu, {free}));
  u32 slot = 0;
  for (; slot < co::kPool; ++slot)
    if (pool_use(cpu, g, slot) == kFree && --r < 0) break;
  rt::write_bits(cpu, c, 0, tc::pool_slot_bit, tc::pool_slot_bits, slot);
  rt::write_bits(cpu, c, 0, 6, 1, 0);
  rt::write32(cpu, c + tc::position, rt::read32(cpu, vec));
  const f64 h = param_single(cpu, param::ride_height);
  const f64 k_height = stage_scale<1>(cpu);
  store_f32(cpu, c + tc::position_y, ppc::fmadds(h, k_height, f32_at(cpu, vec + 4)));
  store_f32(cpu, c + tc::position_z, 0.0);
  rt::write32(cpu, c + tc::base_x, rt::read32(cpu, vec));
  for (const u32 f : {tc::travel_x, tc::suspension_speed, tc::suspension, tc::speed, tc::accel})
    store_f32(cpu, c + f, 0.0);
  call_from<kBody, at::TUL_Randf>(cpu);
  store_f32(cpu, c + tc::bob_phase, ppc::frsp(ppc::fmul(kTwoPi, cpu.regs.fpr[1].ps0)));
  const f64 k_amp = stage_scale<2>(cpu);
  store_f32(cpu, c + tc::bob_amplitude, ppc::fmuls(param_single(cpu, param::bob_amp_rest), k_amp));
  store_f32(cpu, c + tc::vertical_speed, 0.0);
  rt::write32(cpu, c + tc::timer, random_timer<3>(cpu));
  set_pool_use(cpu, g, slot, kInUse);
  store_f32(cpu, c + tc::volume, 0.0);
  const u32 sound = call_from<kBody, at::TUL_Randi, 5>(cpu, {4});
  call_from<kBody, at::Ground_801C5440>(cpu, {g, slot, rt::read32(cpu, at::lbl_803E3010 + 4 * sound)});
  call_with_floats(cpu, at::Ground_801C5630, {g, i}, {f32_at(cpu, c + tc::volume)});
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {pool_joint(cpu, g, slot), kHidden});
  jobj_set_translate<0, 0>(cpu, pool_joint(cpu, g, slot), c + tc::position);
  finish(cpu, c, result, s);
}

// The main work: car i of the car object's Ground g enters state s; the
// word at `result` becomes 1 when it did; `vec` is the probe's scratch
// vector.
void car_set_state(Cpu& cpu, u32 g, u32 i, u32 s, u32 result, u32 vec) {
  const u32 c = g + co::cars + co::kCarSize * i;
  if (s - 1 > 9) return;
  switch (s) {
    case 1: {
      call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {pool_joint(cpu, g, pool_slot(cpu, c)), kHidden});
      const f64 x = f32_at(cpu, c + tc::position);
      set_pool_use(cpu, g, pool_slot(cpu, c), fcmp_greater(cpu.regs, x, 0.0) ? kFree : kReleasedLeft);
      finish(cpu, c, result, 1);
      return;
    }
    case 2:
    case 3:
    case 4:
      rt::write32(cpu, c + tc::timer, random_timer<0>(cpu));
      finish(cpu, c, result, s);
      return;
    case 5:
    case 6: enter_track(cpu, g, i, s, c, result, vec); return;
    case 7:
    case 8:
      rt::write32(cpu, c + tc::timer, kRunningTimer);
      finish(cpu, c, result, s);
      return;
    case 9: rt::write_bits(cpu, c, 0, 0, tc::state_bits, 9); return;
    default:
      rt::write32(cpu, c + tc::timer, kMarkedTimer);
      finish(cpu, c, result, 10);
      return;
  }
}

}  // namespace

void grTremlow_801EE398(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + 8, 0);
  const u32 g = gobj_user_data(cpu, cpu.regs.gpr[3]);
  car_set_state(cpu, g, cpu.regs.gpr[4], cpu.regs.gpr[5], sp + 8, sp + 24);
  cpu.regs.gpr[3] = rt::read32(cpu, sp + 8);
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
