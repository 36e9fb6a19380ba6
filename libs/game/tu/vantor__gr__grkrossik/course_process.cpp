// Map object 10's process, block by block: the fixed course scrolls at the
// controller's speed plus a climb boost that player 1 earns, brakes its last
// segment to a stop and then starts the goal sequence.
#include "game/block.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gr__grkrossik/krossik_steps.h"
#include "game/tu/vantor__gr__grkrossik/ports.h"
#include "ppc/fp_arith.h"
#include "rt/call.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

namespace {

// Runs one frame of the course as a state machine in which pc names the next block and the guest
// registers carry values between blocks. A held course goes straight to the exit. Otherwise the
// frame's speed is put in one stack slot, either by the controller plus the climb boost or, on the
// final approach, by the braking code. Both paths then meet to move the segment pair, let it swap
// segments and check for the end of the course and the goal. r31 holds the object's data, r29 the
// object and r30 the controller's answer.
constexpr u32 kSelf = at::stageGObj10_GObjProc;
constexpr u32 kFrame = 80;
// The position takes three floats, bytes 36 to 47, and the speed slot follows directly at 48. The
// conversion double fills 56 to 63, just below the saved registers.
constexpr u32 kPosition = 36, kSpeed = 48, kConversion = 56;

// A guest call that returns to the block at `next`; gives that block.
u32 call_to(Cpu& cpu, u32 target, u32 next, std::initializer_list<u32> args) {
  set_args(cpu, args);
  rt::call_guest(cpu, target, next);
  return next;
}

u8 flags_of(Cpu& cpu) { return rt::read8(cpu, cpu.regs.gpr[31] + scroll::course_flags); }

// The flag's bit of the course flags set to `value` (the guest's bit-field
// store with r3 as the inserted value).
void store_flag(Cpu& cpu, u8 mask, u32 value) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = value;
  const u32 at_flags = r.gpr[31] + scroll::course_flags;
  // Only the masked bit changes: with a mask of 0x04, flags of 0x0B become 0x0F for any nonzero
  // value and stay 0x0B for zero.
  rt::write8(cpu, at_flags, u8((rt::read8(cpu, at_flags) & ~mask) | (value != 0 ? mask : 0)));
}

// An s16 of the parameter block as a float, through the frame's scratch
// double as the guest converts it.
f64 param_as_float(Cpu& cpu, u32 field) {
  rt::Regs& r = cpu.regs;
  // Flipping the sign bit makes negative numbers fit an unsigned low word. For 5 the word is
  // 0x80000005, and with the high word 0x43300000 the double is 2^52 + 2^31 + 5; subtracting the
  // bias constant leaves 5.
  const u32 w = u32(param_s16(cpu, field)) ^ 0x80000000u;
  rt::write32(cpu, r.gpr[1] + kConversion + 4, w);
  rt::write32(cpu, r.gpr[1] + kConversion, 0x43300000);
  return ppc::fsubs(f64_at(cpu, r.gpr[1] + kConversion), f64_at(cpu, sda2_address(cpu, at::lbl_804DB580)));
}

f64 c_floor(Cpu& cpu) { return f32_at(cpu, sda2_address(cpu, at::lbl_804DB574)); }

}  // namespace

void stageGObj10_GObjProc(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  bool controller_ran = false;
  u32 pc = kSelf;
  for (;;) {
    switch (pc) {
      case 0x801F7A2C:
        enter_frame(cpu, kFrame);
        save_gpr(cpu, 31, 76);
        save_gpr(cpu, 30, 72);
        save_gpr(cpu, 29, 68);
        r.gpr[29] = r.gpr[3];
        save_gpr(cpu, 28, 64);
        r.gpr[31] = gobj_user_data(cpu, r.gpr[29]);
        r.gpr[3] = flags_of(cpu);
        // A held course also skips the block that clears the touch request, so a pending request
        // survives until the hold ends.
        pc = (r.gpr[3] & scroll::kHeld) != 0 ? 0x801F7D70 : 0x801F7A5C;
        break;
      case 0x801F7A5C: pc = (r.gpr[3] & scroll::kFinalApproach) != 0 ? 0x801F7BAC : 0x801F7A64; break;
      case 0x801F7A64:
        controller_ran = true;
        pc = call_to(cpu, at::grKrossik_801FA364, 0x801F7A7C,
                     {r.gpr[31] + scroll::speed_ctl, r.gpr[1] + kSpeed, at::fn_801F9150, r.gpr[29]});
        break;
      case 0x801F7A7C:
        r.gpr[30] = r.gpr[3];
        // A boost starts only if every test from here to the height check passes: a touch request,
        // a player 1 fighter, no boost already running, no hitstun, and a height above
        // climb_height. Each failed test jumps to the same place, where a running boost still
        // continues.
        pc = (flags_of(cpu) & scroll::kTouchRequest) == 0 ? 0x801F7B0C : 0x801F7A8C;
        break;
      case 0x801F7A8C: pc = call_to(cpu, at::Ground_GetP1Fighter, 0x801F7A90, {}); break;
      case 0x801F7A90:
        r.gpr[28] = r.gpr[3];
        pc = r.gpr[28] == 0 ? 0x801F7B0C : 0x801F7A98;
        break;
      case 0x801F7A98: pc = call_to(cpu, at::ftLib_GetPos, 0x801F7AA4, {r.gpr[28], r.gpr[1] + kPosition}); break;
      case 0x801F7AA4: pc = (flags_of(cpu) & scroll::kClimbBoost) != 0 ? 0x801F7B0C : 0x801F7AB0; break;
      case 0x801F7AB0: pc = call_to(cpu, at::ftLib_IsInHitstun, 0x801F7AB8, {r.gpr[28]}); break;
      case 0x801F7AB8: pc = r.gpr[3] != 0 ? 0x801F7B0C : 0x801F7AC0; break;
      case 0x801F7AC0: {
        const f64 h = param_as_float(cpu, param::climb_height);
        const f64 y = f32_at(cpu, r.gpr[1] + kPosition + 4);
        pc = fcmp_greater(r, y, h) ? 0x801F7AF0 : 0x801F7B0C;
        break;
      }
      case 0x801F7AF0:
        store_flag(cpu, scroll::kClimbBoost, 1);
        // The call that starts a boost also runs its first step, so a value of 30 gives 30 rising
        // calls before the flag is cleared.
        rt::write16(cpu, r.gpr[31] + scroll::climb_boost_timer, u16(param_s16(cpu, param::boost_frames)));
        pc = 0x801F7B0C;
        break;
      case 0x801F7B0C: pc = (flags_of(cpu) & scroll::kClimbBoost) != 0 ? 0x801F7B18 : 0x801F7B70; break;
      case 0x801F7B18: {
        const u32 speed = r.gpr[31] + scroll::climb_speed;
        store_f32(cpu, speed, ppc::fadds(f32_at(cpu, speed), param_f32(cpu, param::boost_step)));
        pc = fcmp_greater(r, f32_at(cpu, speed), param_f32(cpu, param::boost_max)) ? 0x801F7B40 : 0x801F7B44;
        break;
      }
      case 0x801F7B40:
        store_f32(cpu, r.gpr[31] + scroll::climb_speed, param_f32(cpu, param::boost_max));
        pc = 0x801F7B44;
        break;
      case 0x801F7B44: {
        const u32 timer = r.gpr[31] + scroll::climb_boost_timer;
        rt::write16(cpu, timer, u16(s16_at(cpu, timer) - 1));
        pc = s16_at(cpu, timer) == 0 ? 0x801F7B5C : 0x801F7B98;
        break;
      }
      case 0x801F7B5C:
        store_flag(cpu, scroll::kClimbBoost, 0);
        pc = 0x801F7B98;
        break;
      case 0x801F7B70: {
        const u32 speed = r.gpr[31] + scroll::climb_speed;
        // Without a boost the extra speed falls by the same step it rose by, so it fades out
        // instead of stopping at once.
        store_f32(cpu, speed, ppc::fsubs(f32_at(cpu, speed), param_f32(cpu, param::boost_step)));
        pc = fcmp_less(r, f32_at(cpu, speed), c_floor(cpu)) ? 0x801F7B94 : 0x801F7B98;
        break;
      }
      case 0x801F7B94:
        store_f32(cpu, r.gpr[31] + scroll::climb_speed, c_floor(cpu));
        pc = 0x801F7B98;
        break;
      case 0x801F7B98: {
        const u32 speed = r.gpr[1] + kSpeed;
        // The extra speed is added to the stack slot only, never to the controller's stored speed,
        // so it does not build up there from frame to frame.
        store_f32(cpu, speed, ppc::fadds(f32_at(cpu, speed), f32_at(cpu, r.gpr[31] + scroll::climb_speed)));
        pc = 0x801F7C98;
        break;
      }
      case 0x801F7BAC:
        // The segment left to brake is in the second id slot, because the approach begins when the
        // first slot holds -1.
        pc = call_to(cpu, at::Ground_GetMapGObj, 0x801F7BB4, {u32(s16_at(cpu, r.gpr[31] + scroll::segment_ids + 2))});
        break;
      case 0x801F7BB4:
        r.gpr[28] = r.gpr[3];
        pc = r.gpr[28] == 0 ? 0x801F7BBC : 0x801F7BD0;
        break;
      case 0x801F7BBC: pc = call_to(cpu, at::__assert, 0x801F7BD0, {at::lbl_803E46F8, 1219, at::lbl_804D4728}); break;
      case 0x801F7BD0:
        r.gpr[28] = gobj_object(cpu, r.gpr[28]);
        pc = r.gpr[28] == 0 ? 0x801F7BDC : 0x801F7BF0;
        break;
      case 0x801F7BDC: pc = call_to(cpu, at::__assert, 0x801F7BF0, {at::lbl_803E46F8, 1221, at::lbl_804D4718}); break;
      case 0x801F7BF0: pc = r.gpr[28] == 0 ? 0x801F7BF8 : 0x801F7C08; break;
      case 0x801F7BF8: pc = call_to(cpu, at::__assert, 0x801F7C08, {at::lbl_804D4720, 1006, at::lbl_804D4718}); break;
      case 0x801F7C08: {
        const f64 stop = param_as_float(cpu, param::stop_height);
        r.gpr[4] = params(cpu);
        const f64 d = ppc::fsubs(f32_at(cpu, r.gpr[28] + tul_jobj::translate + 4), stop);
        // The distance left to the stop height stays in f2 for the braking block, as r4 keeps the
        // parameter address.
        set_fpr(r, 2, d);
        pc = fcmp_less(r, d, c_floor(cpu)) ? 0x801F7C40 : 0x801F7C48;
        break;
      }
      case 0x801F7C40:
        store_f32(cpu, r.gpr[31] + scroll::speed, c_floor(cpu));
        pc = 0x801F7C90;
        break;
      case 0x801F7C48: {
        const f64 v = f32_at(cpu, r.gpr[31] + scroll::speed);
        const f64 a = f32_at(cpu, r.gpr[4] + param::boost_step);
        const f64 k = f32_at(cpu, sda2_address(cpu, at::lbl_804DB578));
        const f64 t = ppc::fdivs(v, a);
        f64 p = ppc::fmuls(k, a);
        p = ppc::fmuls(p, t);
        p = ppc::fmuls(t, p);
        // This is the distance covered while slowing by a per frame: t = v / a frames, and v * t
        // less k * a * t * t. With v = 2 and a = 0.1, t is 20 and the result is 40 - 40k. Braking
        // starts once this exceeds the distance left.
        const f64 s = ppc::fmsubs(v, t, p);
        pc = fcmp_greater(r, s, r.fpr[2].ps0) ? 0x801F7C70 : 0x801F7C90;
        break;
      }
      case 0x801F7C70: {
        const u32 speed = r.gpr[31] + scroll::speed;
        store_f32(cpu, speed, ppc::fsubs(f32_at(cpu, speed), f32_at(cpu, r.gpr[4] + param::boost_step)));
        pc = fcmp_less(r, f32_at(cpu, speed), f32_at(cpu, r.gpr[4] + param::boost_step)) ? 0x801F7C8C : 0x801F7C90;
        break;
      }
      case 0x801F7C8C:
        // The speed is held at one step instead of dropping further, so the segment keeps creeping
        // until it passes the stop height, where the speed is set to the floor.
        store_f32(cpu, r.gpr[31] + scroll::speed, f32_at(cpu, r.gpr[4] + param::boost_step));
        pc = 0x801F7C90;
        break;
      case 0x801F7C90:
        rt::write32(cpu, r.gpr[1] + kSpeed, rt::read32(cpu, r.gpr[31] + scroll::speed));
        pc = 0x801F7C98;
        break;
      case 0x801F7C98:
        set_fpr(r, 0, f32_at(cpu, r.gpr[1] + kSpeed));
        // A positive course speed lowers the segments, hence the negated value for the pair. The
        // later call at 0x801F7CBC takes the speed with its sign unchanged.
        set_fpr(r, 1, ppc::fneg(r.fpr[0].ps0));
        pc = call_to(cpu, at::grKrossik_801F96E0, 0x801F7CA8, {r.gpr[31] + scroll::segment_ids});
        break;
      case 0x801F7CA8:
        pc = call_to(cpu, at::grKrossik_801F9ACC, 0x801F7CBC, {r.gpr[31] + scroll::segment_ids, at::fn_801F91A8, r.gpr[29]});
        break;
      case 0x801F7CBC:
        set_fpr(r, 1, f32_at(cpu, r.gpr[1] + kSpeed));
        pc = call_to(cpu, at::grKrossik_801F9668, 0x801F7CC4, {});
        break;
      // The script chooser answers -1 at its end, and a downward swap puts that answer in the
      // first slot. The flag set here takes effect on the next call, which then brakes.
      case 0x801F7CC4: pc = s16_at(cpu, r.gpr[31] + scroll::segment_ids) == -1 ? 0x801F7CD0 : 0x801F7CE0; break;
      case 0x801F7CD0:
        store_flag(cpu, scroll::kFinalApproach, 1);
        pc = 0x801F7CE0;
        break;
      case 0x801F7CE0:
        r.gpr[5] = flags_of(cpu);
        pc = (r.gpr[5] & scroll::kGoalReached) != 0 ? 0x801F7D3C : 0x801F7CEC;
        break;
      case 0x801F7CEC:
        // The final approach skips the controller, so r30 is what the caller left.
        if (!controller_ran) rt::check_unset_register(cpu);
        pc = r.gpr[30] == 0 ? 0x801F7D60 : 0x801F7CF4;
        break;
      case 0x801F7CF4:
        // The speed chooser raises speed_step after reading an entry, so a goal_step of 5 matches
        // once entry 4 has been taken.
        pc = s16_at(cpu, r.gpr[31] + scroll::speed_step) != param_s16(cpu, param::goal_step) ? 0x801F7D60 : 0x801F7D08;
        break;
      case 0x801F7D08:
        r.gpr[0] = 1;
        // The flag is stored before the goal calls, so later frames take the other branch and the
        // sequence starts only once.
        rt::write8(cpu, r.gpr[31] + scroll::course_flags, u8(r.gpr[5] | scroll::kGoalReached));
        pc = call_to(cpu, at::Ground_801C5750, 0x801F7D18, {});
        break;
      case 0x801F7D18: pc = call_to(cpu, at::gm_801674C4, 0x801F7D34, {14, 2, 2, 0, at::fn_801FA4CC}); break;
      case 0x801F7D34: pc = call_to(cpu, at::grYelkGenerator_801CAF08, 0x801F7D38, {}); break;
      case 0x801F7D38: pc = 0x801F7D60; break;
      case 0x801F7D3C: pc = call_to(cpu, at::Ground_801C5764, 0x801F7D40, {}); break;
      case 0x801F7D40:
        ppc::cmpw(r, 0, r.gpr[3], 2);
        // Only an answer of exactly 1 leads to the call with 16; zero, negative values and 2 or
        // more do nothing.
        pc = i32(r.gpr[3]) >= 2 ? 0x801F7D60 : 0x801F7D4C;
        break;
      case 0x801F7D4C:
        ppc::cmpw(r, 0, r.gpr[3], 1);
        pc = i32(r.gpr[3]) >= 1 ? 0x801F7D58 : 0x801F7D54;
        break;
      case 0x801F7D54: pc = 0x801F7D60; break;
      case 0x801F7D58: pc = call_to(cpu, at::Ground_801C1D6C, 0x801F7D60, {16}); break;
      case 0x801F7D60:
        // A touch request counts for one running frame, whether or not it started a boost.
        store_flag(cpu, scroll::kTouchRequest, 0);
        pc = 0x801F7D70;
        break;
      case 0x801F7D70:
        restore_gpr(cpu, 0, kFrame + 4);
        restore_gpr(cpu, 31, 76);
        restore_gpr(cpu, 30, 72);
        restore_gpr(cpu, 29, 68);
        restore_gpr(cpu, 28, 64);
        // The saved registers are addressed from r1, so the stack pointer may move only after they
        // are all reloaded.
        r.gpr[1] += kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("stageGObj10_GObjProc", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
