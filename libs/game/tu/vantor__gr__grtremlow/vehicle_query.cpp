// The vehicle query: of the running cars and the moving crossing map object,
// the one level with a point (within a box around it), else the highest one
// below it, other than the caller's own joint; its height goes to the answer.
#include "game/shared/float_saved_frame.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/race_track_steps.h"
#include "game/tu/vantor__gr__grtremlow/records.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

// Names the calling function to the call helpers, which identify a return point by caller, callee
// and the number of the call.
constexpr u32 self = at::grTremlow_801EACE8;
constexpr u32 kFrame = 216;
// Offsets of 12-byte vectors and length tables in the guest frame; the two tables are copies of
// the same data, one for each end of a car's span.
constexpr u32 kCrossingPos = 28, kLengths56 = 56, kLengths68 = 68, kCarPos = 92;
// Each marker is both the starting value of its register and the sign, when answering, that
// nothing was found.
constexpr u32 kNoLevel = 0x804DB3A0, kNoneBelow = 0x804DB310, kZero = 0x804DB2F4;
constexpr u32 kCrossingFactor = 0x804DB38C, kCrossingFactor2 = 0x804DB350;
constexpr u32 kTranslationGet = 979;

// The floats the query keeps in its callee-saved registers.
constexpr u32 fLeft = 31, fLevel = 30, fRight = 29, fBelow = 28, fTop = 27, fBottom = 26, fZero = 25, fQy = 24;

// One vehicle's x-span [lo, hi] and height ty against the box.
void consider(Cpu& cpu, f64 lo, f64 hi, f64 ty, f64 zero) {
  rt::Regs& r = cpu.regs;
  const f64 left = fpr(cpu, fLeft), right = fpr(cpu, fRight);
  // One end of the span must lie strictly inside the box. For a box from 10 to 20, spans 5 to 12
  // and 18 to 25 count, while 5 to 10 only touches it and does not.
  const bool near = (fcmp_greater(r, hi, left) && fcmp_less(r, hi, right)) ||
                    (fcmp_less(r, lo, right) && fcmp_greater(r, lo, left));
  if (!near) return;
  const f64 qy = fpr(cpu, fQy);
  if (fcmp_greater(r, ty, fpr(cpu, fBottom)) && fcmp_less(r, ty, fpr(cpu, fTop))) {
    f64 d = ppc::fsubs(qy, ty);
    if (fcmp_less(r, d, zero)) d = ppc::fneg(d);
    // Against the kept level value itself, a height once it has been set.
    if (fcmp_less(r, d, fpr(cpu, fLevel))) set_fpr(cpu.regs, fLevel, ty);
  } else if (fcmp_greater(r, qy, ty) && fcmp_greater(r, ty, fpr(cpu, fBelow))) {
    // Not level, but below the point: keeps the highest so far. For a point at 8, heights 3 and
    // then 5 leave 5.
    set_fpr(cpu.regs, fBelow, ty);
  }
}

}  // namespace

// Takes the caller's joint in r3, the point in r4, the answer's address in r5 and the box's half
// width and half height in f1 and f2. r3 returns 1 for a level vehicle, 2 for one below and 0 for
// none.
void grTremlow_801EACE8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  FloatSavedFrame saved{};
  u32 pc = self;
  u32 i = 0;  // the car looked at
  u32 cars_record = 0;
  // Read at once, as the first guest call may overwrite f1 and f2.
  const f64 w = r.fpr[1].ps0, h = r.fpr[2].ps0;
  f64 lo = 0;  // the left end of the vehicle's span between its two scale calls
  const auto answer = [&]() {
    // A level vehicle wins over one below, however near the latter is. With neither, nothing is
    // written to the answer's address.
    if (!fcmp_equal(r, fpr(cpu, fLevel), f32_at(cpu, kNoLevel))) {
      store_f32(cpu, r.gpr[29], fpr(cpu, fLevel));
      r.gpr[3] = 1;
    } else if (!fcmp_equal(r, fpr(cpu, fBelow), f32_at(cpu, kNoneBelow))) {
      store_f32(cpu, r.gpr[29], fpr(cpu, fBelow));
      r.gpr[3] = 2;
    } else {
      r.gpr[3] = 0;
    }
    leave_float_saved_frame(cpu, saved);
  };
  // The next car that counts from car i on, with its first scale call made;
  // past the third, the crossing map object's look-up.
  const auto next_car = [&]() -> u32 {
    // Carries on from the current i, so the caller must step it first or the same car would be
    // looked at again.
    for (; i < cars::kSlots; ++i) {
      const u32 joint = rt::read32(cpu, cars_record + cars::joints + 4 * i);
      r.gpr[27] = joint;
      if (joint == r.gpr[31]) continue;
      if (rt::read8(cpu, cars_record + cars::slots + cars::kSlotSize * i + car::state) != car::kRunning) continue;
      if (joint == 0) joint_assert<self, 0>(cpu, kTranslationGet);
      const u32 sp = r.gpr[1];
      // The position is copied to the frame before the call, and the blocks after it read this
      // copy rather than the joint.
      copy_words(cpu, sp + kCarPos, joint + tul_jobj::translate, 12);
      // Twelve bytes hold three singles, indexed by car, so the table covers no slot beyond the
      // third.
      copy_words(cpu, sp + kLengths68, at::grTw_803B8114, 12);
      return call_blocks::call_then<self, at::Ground_801C0498, 0>(cpu, {});
    }
    return call_blocks::call_then<self, at::Ground_GetMapGObj, 1>(cpu, {crossing_object::kMapId});
  };
  for (;;) {
    // The return points come from calls taking cpu rather than from constants, hence a chain of
    // comparisons instead of a switch.
    if (pc == self) {
      saved = enter_float_saved_frame(cpu, kFrame, 24, 208, 22, 112);
      // The arguments move to callee-saved registers, where they outlast every call up to the
      // answer.
      r.gpr[31] = r.gpr[3];
      r.gpr[30] = r.gpr[4];
      r.gpr[29] = r.gpr[5];
      pc = call_blocks::call_then<self, at::Ground_GetMapGObj, 0>(cpu, {cars::kMapId});
    } else if (pc == call_blocks::after<self, at::Ground_GetMapGObj, 0>(cpu)) {
      const u32 point = r.gpr[30];
      const f64 qx = f32_at(cpu, point), qy = f32_at(cpu, point + 4);
      set_fpr(cpu.regs, fQy, qy);
      // The box is fixed once for all vehicles: a point at x 10 with w 3 gives 7 to 13. The edges
      // stay in the f registers that consider reads.
      set_fpr(cpu.regs, fLeft, ppc::fsubs(qx, w));
      load_constant(cpu, fLevel, kNoLevel);
      set_fpr(cpu.regs, fRight, ppc::fadds(qx, w));
      load_constant(cpu, fBelow, kNoneBelow);
      set_fpr(cpu.regs, fTop, ppc::fadds(qy, h));
      set_fpr(cpu.regs, fBottom, ppc::fsubs(qy, h));
      load_constant(cpu, fZero, kZero);
      cars_record = rt::read32(cpu, r.gpr[3] + 0x2C);
      r.gpr[28] = cars_record;
      i = 0;
      pc = next_car();
    } else if (pc == call_blocks::after<self, at::Ground_801C0498, 0>(cpu)) {
      const u32 sp = r.gpr[1];
      const f64 a = ppc::fmuls(f32_at(cpu, sp + kLengths68 + 4 * i), f1_result(cpu));
      // Left end of the span. A length of 2 at scale 1.5 and x 10 gives 7; the right end, 13, has
      // to wait for the second scale call.
      lo = ppc::fsubs(f32_at(cpu, sp + kCarPos), a);
      copy_words(cpu, sp + kLengths56, at::grTw_803B8114, 12);
      pc = call_blocks::call_then<self, at::Ground_801C0498, 1>(cpu, {});
    } else if (pc == call_blocks::after<self, at::Ground_801C0498, 1>(cpu)) {
      const u32 sp = r.gpr[1];
      const f64 b = ppc::fmuls(f32_at(cpu, sp + kLengths56 + 4 * i), f1_result(cpu));
      const f64 hi = ppc::fadds(f32_at(cpu, sp + kCarPos), b);
      consider(cpu, lo, hi, f32_at(cpu, sp + kCarPos + 4), fpr(cpu, fZero));
      ++i;
      pc = next_car();
    } else if (pc == call_blocks::after<self, at::Ground_GetMapGObj, 1>(cpu)) {
      const u32 c = r.gpr[3];
      const u32 joint = rt::read32(cpu, c + 0x28);
      const u32 record = rt::read32(cpu, c + 0x2C);
      r.gpr[27] = joint;
      // A crossing object that is the caller's own or is not moving adds nothing, so the answer
      // rests on the cars alone.
      if (joint == r.gpr[31] || rt::read8(cpu, record + crossing_object::state) != crossing_object::kMoving) {
        answer();
        return;
      }
      if (joint == 0) joint_assert<self, 1>(cpu, kTranslationGet);
      copy_words(cpu, r.gpr[1] + kCrossingPos, joint + tul_jobj::translate, 12);
      pc = call_blocks::call_then<self, at::Ground_801C0498, 2>(cpu, {});
    } else if (pc == call_blocks::after<self, at::Ground_801C0498, 2>(cpu)) {
      const f64 tx = f32_at(cpu, r.gpr[1] + kCrossingPos);
      const f64 k = ppc::fmuls(f32_at(cpu, kCrossingFactor), f1_result(cpu));
      // Computes tx minus k times the second factor. The other end adds the same product, with the
      // scale asked for again.
      lo = ppc::fnmsubs(k, f32_at(cpu, kCrossingFactor2), tx);
      pc = call_blocks::call_then<self, at::Ground_801C0498, 3>(cpu, {});
    } else if (pc == call_blocks::after<self, at::Ground_801C0498, 3>(cpu)) {
      const u32 sp = r.gpr[1];
      const f64 tx = f32_at(cpu, sp + kCrossingPos);
      const f64 k = ppc::fmuls(f32_at(cpu, kCrossingFactor), f1_result(cpu));
      const f64 hi = ppc::fmadds(k, f32_at(cpu, kCrossingFactor2), tx);
      consider(cpu, lo, hi, f32_at(cpu, sp + kCrossingPos + 4), f32_at(cpu, kZero));
      answer();
      return;
    } else {
      no_block("grTremlow_801EACE8", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
