// The two scroll objects: map object 9 (the endless course) and map object
// 10 (the fixed course), their set-up, object 10's start callback and
// reset, object 9's process, and the speed controller both run.
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_argument.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gr__grkrossik/krossik_steps.h"
#include "game/tu/vantor__gr__grkrossik/ports.h"
#include "ppc/fp_arith.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

namespace {

constexpr u32 kWatchedJoints = 217;

// The speed controller's state at rest, in the guest's store order.
void reset_speed_ctl(Cpu& cpu, u32 gp) {
  rt::write16(cpu, gp + scroll::ramp_phase, 0);
  rt::write16(cpu, gp + scroll::override_frames, 0);
  rt::write16(cpu, gp + scroll::hold_timer, 0);
  rt::write16(cpu, gp + scroll::ramp_left, 0);
  rt::write16(cpu, gp + scroll::target_index, 0xFFFF);
  store_f32(cpu, gp + scroll::speed, 0.0);
}

// A random table entry whose segment cool-down is 0 (the K-th TUL_Randi
// site), given the segment cool-down; its id into `slot`.
template <u32 K>
void draw_starting_segment(Cpu& cpu, u32 gp, u32 slot) {
  u32 o = 0;
  do {
    o = call_from<kBody, at::TUL_Randi, K>(cpu, {field::kEntries});
  } while (rt::read16(cpu, gp + scroll::segment_cooldowns + 2 * o) != 0);
  rt::write16(cpu, gp + scroll::segment_cooldowns + 2 * o, u16(param_s16(cpu, param::segment_cooldown)));
  rt::write16(cpu, gp + slot, u16(segment_id_of(cpu, i32(o))));
}

// Ends the segment in `slot` when there is one (the K-th sites).
template <u32 K>
void end_segment(Cpu& cpu, u32 gp, u32 slot, u32 line) {
  const i32 id = s16_at(cpu, gp + slot);
  if (id == -1) return;
  const u32 g = call_from<kBody, at::Ground_GetMapGObj, K>(cpu, {u32(id)});
  if (g == 0) call_from<kBody, at::__assert, K>(cpu, {at::lbl_803E46F8, line, at::lbl_804D4728});
  call_from<kBody, at::Ground_801C4A08, K>(cpu, {g});
}

}  // namespace

void stageGObj9_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::memzero, 0>(cpu, {gp + scroll::speed_cooldowns, 24});
  call_from<kBody, at::memzero, 1>(cpu, {gp + scroll::segment_cooldowns, 20});
  draw_starting_segment<0>(cpu, gp, scroll::segment_ids);
  draw_starting_segment<1>(cpu, gp, scroll::segment_ids + 2);
  call_from<kBody, at::grKrossik_801FA0BC>(cpu, {gp + scroll::segment_ids});
  rt::write16(cpu, gp + scroll::cleared_da, 0);
  reset_speed_ctl(cpu, gp);
  rt::write16(cpu, gp + scroll::scroll_held, 1);
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::fn_801F75EC});
}

void stageGObj9_GObjProc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], gp = gobj_user_data(cpu, gobj);
  if (rt::read16(cpu, gp + scroll::scroll_held) != 0) return;
  const u32 speed = r.gpr[1] + 16;
  call_from<kBody, at::grKrossik_801FA364>(cpu, {gp + scroll::speed_ctl, speed, at::fn_801F8E58, gobj});
  set_fpr(r, 1, ppc::fneg(f32_at(cpu, speed)));
  call_from<kBody, at::grKrossik_801F96E0>(cpu, {gp + scroll::segment_ids});
  set_fpr(r, 1, float_argument(r.fpr[1].ps0));
  call_from<kBody, at::grKrossik_801F9ACC>(cpu, {gp + scroll::segment_ids, at::fn_801F9038, gobj});
  set_fpr(r, 1, f32_at(cpu, speed));
  call_from<kBody, at::grKrossik_801F9668>(cpu);
}

void stageGObj10_UnkGroundCallback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  clear_byte_bits(cpu, gp + scroll::course_flags, scroll::kHeld);
  const u32 callback = cpu.regs.gpr[1] + 8, argument = cpu.regs.gpr[1] + 16;
  for (u32 i = 0; i < kWatchedJoints; ++i) {
    const u32 joint = u32(s16_at(cpu, at::grKs_803E4544 + 2 * i));
    call_from<kBody, at::mpJointGetCb1>(cpu, {joint, callback, argument});
    if (rt::read32(cpu, callback) == 0) call_from<kBody, at::mpJointSetCb1>(cpu, {joint, gp, at::onJointCollision});
  }
}

void stageGObj10_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], gp = gobj_user_data(cpu, gobj);
  // The list's second entry is the upper segment, its first the lower.
  rt::write16(cpu, gp + scroll::segment_ids, u16(sequence_id(cpu, 1)));
  rt::write16(cpu, gp + scroll::segment_ids + 2, u16(sequence_id(cpu, 0)));
  call_from<kBody, at::grKrossik_801FA0BC>(cpu, {gp + scroll::segment_ids});
  rt::write16(cpu, gp + scroll::cleared_dc, 0);
  rt::write16(cpu, gp + scroll::sequence_next, 2);
  rt::write16(cpu, gp + scroll::speed_step, 0);
  for (const u8 flag : {scroll::kClimbBoost, scroll::kFinalApproach, scroll::kGoalReached, scroll::kTouchRequest})
    clear_byte_bits(cpu, gp + scroll::course_flags, flag);
  rt::write16(cpu, gp + scroll::climb_boost_timer, 0);
  store_f32(cpu, gp + scroll::climb_speed, 0.0);
  reset_speed_ctl(cpu, gp);
  set_byte_bits(cpu, gp + scroll::course_flags, scroll::kHeld);
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::stageGObj10_UnkGroundCallback});
}

// A fresh course from the start of the list, already running.
void stageGObj10_Callback1(Cpu& cpu) {
  {
    rt::Frame frame = rt::frame_enter(cpu, 40);
    const u32 gobj = cpu.regs.gpr[3], gp = gobj_user_data(cpu, gobj);
    end_segment<0>(cpu, gp, scroll::segment_ids, 1141);
    end_segment<1>(cpu, gp, scroll::segment_ids + 2, 1146);
    call_from<kBody, at::stageGObj10_OnInit>(cpu, {gobj});
    clear_byte_bits(cpu, gp + scroll::course_flags, scroll::kHeld);
  }
  cpu.regs.gpr[3] = 0;
}

// One frame of the ScrollSpeedCtl at r3: the speed of the frame into the
// single at r4; r5 picks the next target and hold time (r3 = r6, r4 = a
// word of the frame); r3 = 0 after a ramp step that did not finish the ramp.
void grKrossik_801FA364(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 ctl = r.gpr[3], out = r.gpr[4], pick = r.gpr[5], argument = r.gpr[6];
  u32 result = 1;
  {
    rt::Frame frame = rt::frame_enter(cpu, 56);
    const auto target = [&] {
      return f32_at(cpu, params(cpu) + param::target_speeds + 4 * u32(s16_at(cpu, ctl + speed_ctl::target_index)));
    };
    const i32 phase = s16_at(cpu, ctl + speed_ctl::ramp_phase);
    if (phase == 1) {
      rt::write16(cpu, ctl + speed_ctl::ramp_left, u16(s16_at(cpu, ctl + speed_ctl::ramp_left) - 1));
      const i32 n = s16_at(cpu, ctl + speed_ctl::ramp_left);
      if (n != 0) {
        const f64 t = target();
        const f64 step = ppc::fdivs(ppc::fsubs(t, f32_at(cpu, ctl + speed_ctl::speed)), f64(n));
        store_f32(cpu, ctl + speed_ctl::speed, ppc::fadds(f32_at(cpu, ctl + speed_ctl::speed), step));
        result = 0;
      } else {
        rt::write16(cpu, ctl + speed_ctl::ramp_phase, 0);
        store_f32(cpu, ctl + speed_ctl::speed, target());
      }
    } else if (phase == 0) {
      const i32 hold = s16_at(cpu, ctl + speed_ctl::hold_timer);
      rt::write16(cpu, ctl + speed_ctl::hold_timer, u16(hold - 1));
      if (hold < 0) {
        const u32 hold_word = r.gpr[1] + 24;
        set_args(cpu, {argument, hold_word});
        call_pointer_from<kBody>(cpu, pick);
        rt::write16(cpu, ctl + speed_ctl::target_index, u16(r.gpr[3]));
        rt::write16(cpu, ctl + speed_ctl::hold_timer, u16(rt::read32(cpu, hold_word)));
        rt::write16(cpu, ctl + speed_ctl::ramp_phase, 1);
        rt::write16(cpu, ctl + speed_ctl::ramp_left, u16(param_s16(cpu, param::ramp_frames)));
      }
    }
    f64 s = f32_at(cpu, ctl + speed_ctl::speed);
    if (rt::read16(cpu, ctl + speed_ctl::override_frames) != 0) {
      call_from<kBody, at::Ground_801C0498>(cpu);
      s = ppc::fmuls(param_f32(cpu, param::override_factor), r.fpr[1].ps0);
      rt::write16(cpu, ctl + speed_ctl::override_frames, u16(s16_at(cpu, ctl + speed_ctl::override_frames) - 1));
    }
    store_f32(cpu, out, s);
  }
  r.gpr[3] = result;
}

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
