// The CPU player's chance to attack its target upward from below: 1 for a
// target in the air or on the ledge above with no ceiling between and a
// steep enough elevation, 2 for a target standing above within a distance
// and angle band, else 0.
#include "game/block.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_remainder.h"
#include "game/shared/saved_registers.h"
#include "game/tu/vantor__ft__ftcpuattack/addresses.h"
#include "game/tu/vantor__ft__ftcpuattack/constants.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;

// The width notes matter at each read: singles go through sda2_f32 and doubles through sda2_f64,
// and reading one as the other yields a different number.
constexpr u32 kLedgeAngle = 0x804D8A78;       // single
constexpr u32 kEdgeDistance = 0x804D8A7C;     // single
constexpr u32 kAirAngle = 0x804D8A80;         // double
constexpr u32 kDrawBound = 0x804D8A88;        // double
constexpr u32 kGroundFar = 0x804D8A90;        // double
constexpr u32 kGroundAngleLow = 0x804D8A98;   // double
constexpr u32 kGroundAngleHigh = 0x804D8AA0;  // double

constexpr u8 kUpwardAttackEnabled = 0x10;  // flags_f9
constexpr u32 kVariantType = 16;

// The scratch areas a function hands the ceiling check (r3 to r6).
struct CeilingScratch {
  // These are byte offsets from the guest stack pointer, not addresses, so they only make sense
  // while the calling port's frame is entered.
  u32 a, b, c, d;
};

f64 x_of(Cpu& cpu, u32 fighter) { return f32_at(cpu, fighter + f::cur_pos); }
f64 y_of(Cpu& cpu, u32 fighter) { return f32_at(cpu, fighter + f::cur_pos + 4); }

// Whether a ceiling line crosses the segment from the fighter to the target.
bool ceiling_between(Cpu& cpu, u32 fp, u32 target, f64 fy, f64 ty, const CeilingScratch& s, u32 return_address) {
  // The heights come in as arguments because the callers have already read and compared them; only
  // the horizontal positions are read here. The last two arguments are passed as all ones.
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  set_fpr(r, 1, x_of(cpu, fp));
  set_fpr(r, 2, fy);
  set_fpr(r, 3, x_of(cpu, target));
  set_fpr(r, 4, ty);
  set_args(cpu, {sp + s.a, sp + s.b, sp + s.c, sp + s.d, ~0u, ~0u});
  rt::call_guest(cpu, at::mpCheckCeiling, return_address);
  return r.gpr[3] != 0;
}

f64 distance(Cpu& cpu, u32 fp, u32 target, u32 return_address) {
  set_args(cpu, {fp, target});
  rt::call_guest(cpu, at::ftCo_800A1AB4, return_address);
  return cpu.regs.fpr[1].ps0;
}

// The elevation angle of the target, its horizontal part folded by the
// sign test.
f64 angle(Cpu& cpu, u32 fp, u32 target, u32 return_address) {
  // Folding makes left and right equal. With the fighter at (10, 0) and the target at (4, 8), dx
  // is -6 and becomes 6, so the call gets 8 in f1 and 6 in f2. The vertical difference keeps its
  // sign.
  rt::Regs& r = cpu.regs;
  f64 dx = ppc::fsubs(x_of(cpu, target), x_of(cpu, fp));
  if (fcmp_less(r, dx, sda2_f32(cpu, k::zero))) dx = ppc::fneg(dx);
  const f64 dy = ppc::fsubs(y_of(cpu, target), y_of(cpu, fp));
  set_fpr(r, 1, dy);
  set_fpr(r, 2, dx);
  rt::call_guest(cpu, at::lb_8000D008, return_address);
  return r.fpr[1].ps0;
}

// All four bounds are exclusive, so a distance or angle exactly on a bound gives 0.
u32 ground_band(Cpu& cpu, f64 d, f64 a) {
  rt::Regs& r = cpu.regs;
  return fcmp_greater(r, d, sda2_f64(cpu, k::near_distance)) && fcmp_less(r, d, sda2_f64(cpu, kGroundFar)) &&
                 fcmp_greater(r, a, sda2_f64(cpu, kGroundAngleLow)) && fcmp_less(r, a, sda2_f64(cpu, kGroundAngleHigh))
             ? 2
             : 0;
}

bool airborne(Cpu& cpu, u32 fighter) { return i32(word(cpu, fighter + f::ground_or_air)) == 1; }

constexpr CeilingScratch kGeneralScratch{32, 16, 12, 20};
constexpr CeilingScratch kVariantScratch{36, 20, 16, 24};

// The tests run in order and the first that fails ends with 0. The null test on the target must
// stay first, since everything after it reads the target's record.
u32 general_test(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  const u32 target = word(cpu, fp + c::target_fighter);
  if (target == 0) return 0;
  if (airborne(cpu, fp)) return 0;
  set_args(cpu, {target});
  rt::call_guest(cpu, at::ftCo_800A3200, 0x800B7384);
  // This branch depends on neither the enable flag, the level nor a distance limit; only height,
  // ceiling and angle decide. Equal heights pass the first test.
  if (r.gpr[3] != 0) {
    const f64 fy = y_of(cpu, fp);
    const f64 ty = y_of(cpu, target);
    if (fcmp_greater(r, fy, ty)) return 0;
    if (ceiling_between(cpu, fp, target, fy, ty, kGeneralScratch, 0x800B73C8)) return 0;
    distance(cpu, fp, target, 0x800B73E4);
    const f64 a = angle(cpu, fp, target, 0x800B7410);
    return fcmp_greater(r, a, sda2_f32(cpu, kLedgeAngle)) ? 1 : 0;
  }
  if ((rt::read8(cpu, fp + c::flags_f9) & kUpwardAttackEnabled) == 0) return 0;
  // The variant runs as a guest call with a frame of its own and looks the target up again; its 0,
  // 1 or 2 is passed on unchanged.
  if (word(cpu, fp + c::cpu_type) == kVariantType) {
    set_args(cpu, {fp});
    rt::call_guest(cpu, at::ftCo_800B7638, 0x800B7454);
    return r.gpr[3];
  }
  set_args(cpu, {fp});
  rt::call_guest(cpu, at::ftCo_800A2BD4, 0x800B7460);
  if (r.gpr[3] == 0) return 0;
  // The level is compared as signed: 3 ends here, 4 goes on.
  if (i32(word(cpu, fp + c::level)) < 4) return 0;
  set_fpr(r, 1, sda2_f32(cpu, kEdgeDistance));
  set_args(cpu, {fp});
  rt::call_guest(cpu, at::ftCo_800A28D0, 0x800B7490);
  if (r.gpr[3] != 0) return 0;
  if (airborne(cpu, target)) {
    const f64 fy = y_of(cpu, fp);
    const f64 ty = y_of(cpu, target);
    if (fcmp_greater(r, fy, ty)) return 0;
    if (ceiling_between(cpu, fp, target, fy, ty, kGeneralScratch, 0x800B74E8)) return 0;
    const f64 d = distance(cpu, fp, target, 0x800B7504);
    const f64 a = angle(cpu, fp, target, 0x800B7534);
    if (!fcmp_greater(r, a, sda2_f64(cpu, kAirAngle))) return 0;
    // near_distance is the upper limit for an airborne target but the lower limit in ground_band,
    // so the two cases cover opposite sides of it.
    return fcmp_less(r, d, sda2_f64(cpu, k::near_distance)) ? 1 : 0;
  }
  // Only multiples of 60 go on: 120 leaves 0, 121 leaves 1. Testing this before the draw keeps
  // other frames from using up a random number.
  if (remainder_signed(word(cpu, fp + c::frame_count), 60) != 0) return 0;
  rt::call_guest(cpu, at::TUL_Randf, 0x800B758C);
  if (fcmp_greater(r, r.fpr[1].ps0, sda2_f64(cpu, kDrawBound))) return 0;
  // The distance is taken in its own statement so that its guest call runs before the one in
  // angle.
  const f64 d = distance(cpu, fp, target, 0x800B75AC);
  return ground_band(cpu, d, angle(cpu, fp, target, 0x800B75DC));
}

// Unlike general_test this has no level, frame or random gate, and it lets an airborne fighter
// through under two conditions.
u32 variant_test(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  const u32 target = word(cpu, fp + c::target_fighter);
  if (target == 0) return 0;
  if (airborne(cpu, fp)) {
    // attr_jump_count must exceed x1968: 2 against 1 goes on, 2 against 2 ends. The vertical part
    // of pos_delta must then not be above the threshold.
    if (!(i32(word(cpu, fp + f::attr_jump_count)) > i32(rt::read8(cpu, fp + f::x1968)))) return 0;
    if (fcmp_greater(r, f32_at(cpu, fp + f::pos_delta + 4), sda2_f64(cpu, k::facing_threshold))) return 0;
  }
  const f64 fy = y_of(cpu, fp);
  const f64 ty = y_of(cpu, target);
  if (fcmp_less(r, ppc::fsubs(ty, fy), sda2_f64(cpu, k::facing_threshold))) return 0;
  if (airborne(cpu, target)) {
    if (ceiling_between(cpu, fp, target, fy, ty, kVariantScratch, 0x800B76F8)) return 0;
    distance(cpu, fp, target, 0x800B7714);
    const f64 a = angle(cpu, fp, target, 0x800B7740);
    return fcmp_greater(r, a, sda2_f64(cpu, kAirAngle)) ? 1 : 0;
  }
  const f64 d = distance(cpu, fp, target, 0x800B7760);
  return ground_band(cpu, d, angle(cpu, fp, target, 0x800B7790));
}

}  // namespace

// r3 carries the argument in and the result out. In the 72-byte frame r29 to r31 fill bytes 52 to
// 63 and f31 fills 64 to 71, which leaves the scratch offsets below them free.
void ftCo_800B732C(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const SavedFrame saved = enter_frame_saving_down(cpu, 72, 29, 52);
  save_fpr(cpu, 31, 64);
  const u32 result = general_test(cpu, fp);
  cpu.regs.gpr[3] = result;
  leave_saved_frame(cpu, saved);
}

// One register fewer is saved here, so the area starts at 56 and f31 still sits at 64.
void ftCo_800B7638(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const SavedFrame saved = enter_frame_saving_down(cpu, 72, 30, 56);
  save_fpr(cpu, 31, 64);
  const u32 result = variant_test(cpu, fp);
  cpu.regs.gpr[3] = result;
  leave_saved_frame(cpu, saved);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
