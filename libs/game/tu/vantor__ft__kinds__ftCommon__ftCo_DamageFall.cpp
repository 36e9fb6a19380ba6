// The damage fall after a tumble (entered here, left by the aerial actions or
// a sideways flick into a plain fall), and the hit functions of the per-frame
// pipeline: the hit shake armed and read, and the queued hit sounds played.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/saved_registers.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DamageFall {
namespace {

namespace at {
// Two groups of functions share the fighter record here. `ftCo_80090780` enters the damage fall,
// whose IASA callback then looks each frame for a way out in a fixed order of priority. Apart from
// that, `ftCo_80090594` arms a shake by writing its timer, kind and cycle length, and
// `ftCo_80090690` turns those fields into an offset without changing them. `ftCo_80090718` empties
// two pending sound fields. Arguments and results pass through guest registers, and `kPorts` ties
// each guest address to its function.
constexpr u32 ftCo_80090574 = 0x80090574;
constexpr u32 ftCo_80090594 = 0x80090594;
constexpr u32 ftCo_80090690 = 0x80090690;
constexpr u32 ftCo_80090718 = 0x80090718;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_DamageFall_Anim = 0x80090824;
constexpr u32 ftCo_DamageFall_IASA = 0x80090828;
constexpr u32 ftCo_DamageFall_Phys = 0x8009093C;
constexpr u32 ftCo_DamageFall_Coll = 0x8009095C;

constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_CalcHitlag = 0x8007DA74;
constexpr u32 ftGetParasolStatus = 0x8007E994;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80081DD4 = 0x80081DD4;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_800889F4 = 0x800889F4;
constexpr u32 ftCo_AttackAir_CheckItemThrowInput = 0x8008CD68;
constexpr u32 ftCo_80095328 = 0x80095328;
constexpr u32 ftCo_SpecialAir_CheckInput = 0x8009665C;
constexpr u32 ftCo_800C3B10 = 0x800C3B10;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C5CD4 = 0x800C5CD4;
constexpr u32 ftCo_800C5DDC = 0x800C5DDC;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_800CF4DC = 0x800CF4DC;
constexpr u32 ftCo_800D705C = 0x800D705C;
constexpr u32 ftCo_800D7100 = 0x800D7100;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace cd = ft_common_data;

namespace data {
constexpr u32 Fighter_804D6530 = 0x804D6530;  // the shake pattern table
constexpr u32 kEntryStart = 0x804D8510;
constexpr u32 kEntryRate = 0x804D8514;
}  // namespace data

constexpr u32 kDamageFallState = 38;
constexpr u32 kDamageFallFlags = 0x18001;
// The state number that the ice unit enters as `kFrozen`; a fighter in it gets no new shake.
constexpr u32 kFrozenState = 325;
// Elements without a shake: the sleep elements 6 and 7, 10 and 12.
constexpr u32 kNoShakeElements = 0x14C0;

// A table entry is 8 bytes, the address of the steps and then their count, so kind 2 lies at table
// + 16. The kind byte must be written before this is called.
u32 shake_entry(Cpu& cpu, u32 fp) {
  const u32 table = rt::read32(cpu, sda_address(cpu, data::Fighter_804D6530));
  return table + 8 * rt::read8(cpu, fp + f::x18F8);
}

void ftCo_80090594(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80090594;
  rt::Regs& r = cpu.regs;
  // The arguments are copied out first, because the calls below reuse the same guest registers.
  const u32 fp = r.gpr[3], element = r.gpr[4], lag_damage = r.gpr[5], state_id = r.gpr[6], force_plain = r.gpr[7];
  const f64 mult = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The bound comes first because the shift is only defined for counts below 32. Element 7 gives
  // 0x14C0 >> 7 = 0x29, whose low bit is set, so it returns; element 2 gives an even number and
  // goes on.
  if (element <= 12 && ((kNoShakeElements >> element) & 1) != 0) return;
  if (rt::read32(cpu, fp + f::motion_state_id) == kFrozenState) return;
  set_fpr(r, 1, ppc::frsp(mult));
  call_from<self, at::ftCommon_CalcHitlag>(cpu, {lag_damage, state_id});
  // The shake length is a linear function of the hitlag: with a factor of 2 and an addend of 1, a
  // hitlag of 5 gives 11 frames. Only the low 16 bits are stored, and a stored 0 reads as no
  // shake.
  const f64 frames = ppc::fmadds(ft_common_f32(cpu, cd::shake_frames_per_hitlag), r.fpr[1].ps0,
                                 ft_common_f32(cpu, cd::shake_frames_add));
  rt::write16(cpu, fp + f::cycle_timer, u16(float_to_int<self>(cpu, 0, frames)));
  rt::write8(cpu, fp + f::cycle_index, 0);
  // Element 2 has its own pattern and wins over `force_plain`.
  if (element == 2) {
    rt::write8(cpu, fp + f::x18F8, 2);
  } else if (force_plain == 1) {
    rt::write8(cpu, fp + f::x18F8, 0);
  } else {
    rt::write8(cpu, fp + f::x18F8, 1);
    // The floor normal is copied at the moment of the hit, so the shake keeps its direction even
    // if the fighter's floor changes while it runs.
    rt::write32(cpu, fp + f::shake_dir, rt::read32(cpu, fp + f::coll_floor_normal));
    rt::write32(cpu, fp + f::shake_dir + 4, rt::read32(cpu, fp + f::coll_floor_normal + 4));
  }
  // This has to follow the choice of kind, since `shake_entry` indexes by it. Only the low byte of
  // the count is kept.
  rt::write8(cpu, fp + f::cycle_length, u8(rt::read32(cpu, shake_entry(cpu, fp) + 4)));
}

void ftCo_80090690(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3], out = r.gpr[4];
  // With no shake running the result is 0 and the two floats at `out` are left untouched, so a
  // caller has to test the result before reading them.
  if (rt::read16(cpu, fp + f::cycle_timer) == 0) {
    r.gpr[3] = 0;
    return;
  }
  // A step is a pair of floats, 8 bytes in all; index 3 lies 24 bytes into the pattern.
  const u32 step = rt::read32(cpu, shake_entry(cpu, fp)) + 8 * rt::read8(cpu, fp + f::cycle_index);
  // The sideways part is multiplied by the facing, so one pattern serves both directions.
  const f64 a = ppc::fmuls(f32_at(cpu, step), f32_at(cpu, fp + f::facing_dir));
  if (rt::read8(cpu, fp + f::x18F8) == 1) {
    // The sideways part is laid along the floor tangent (normal y, -normal x), while the step's
    // vertical part is added as it is. With a normal of (0.6, 0.8), a sideways 1 and a vertical
    // 0.5, the offset is (0.8, -0.1).
    store_f32(cpu, out, ppc::fmuls(f32_at(cpu, fp + f::shake_dir + 4), a));
    store_f32(cpu, out + 4, ppc::fmadds(ppc::fneg(f32_at(cpu, fp + f::shake_dir)), a, f32_at(cpu, step + 4)));
  } else {
    store_f32(cpu, out, a);
    rt::write32(cpu, out + 4, rt::read32(cpu, step + 4));
  }
  r.gpr[3] = out;
}

void ftCo_80090718(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80090718;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = rt::read32(cpu, fp + f::x1908);
  // The two pending fields have different empty values: -1 for this one and 0 for the next. Each
  // is reset after use, so a request is not played again on the next call.
  if (id != u32(-1)) {
    call_from<self, at::ft_PlaySFX>(cpu, {fp, id, 0x7F, 0x40});
    rt::write32(cpu, fp + f::x1908, u32(-1));
  }
  const u32 sounds = rt::read32(cpu, fp + f::x190C);
  if (sounds != 0) {
    call_from<self, at::ft_800889F4>(cpu, {fp, sounds});
    rt::write32(cpu, fp + f::x190C, 0);
  }
}

void ftCo_80090780(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80090780;
  rt::Regs& r = cpu.regs;
  const u32 gobj_arg = r.gpr[3];
  // The object and the record live in guest registers 30 and 31, which this frame saves. Both
  // branches must therefore reach `leave_saved_frame`; an early return would skip restoring them.
  const SavedFrame frame = enter_frame_saving_down(cpu, 24, 30, 0x10);
  const u32 gobj = r.gpr[30] = gobj_arg;
  const u32 fp = r.gpr[31] = gobj_user_data(cpu, gobj);
  // 0 means grounded. The fighter leaves the ground before a state is chosen, as both branches
  // below are for the air.
  if (rt::read32(cpu, fp + f::ground_or_air) == 0) call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  // An answer other than -1 hands the fighter to `ftCo_800CF4DC`, and the damage fall state is not
  // entered at all.
  if (call_from<self, at::ftGetParasolStatus>(cpu, {gobj}) != u32(-1)) {
    call_from<self, at::ftCo_800CF4DC>(cpu, {gobj});
  } else {
    set_fpr(r, 1, sda2_f32(cpu, data::kEntryStart));
    set_fpr(r, 2, sda2_f32(cpu, data::kEntryRate));
    // The third float argument repeats the first, so the start constant is passed twice.
    r.fpr[3].ps0 = r.fpr[1].ps0;
    call_from<self, at::Fighter_ChangeMotionState>(cpu, {gobj, kDamageFallState, kDamageFallFlags, 0});
    call_from<self, at::ftCommon_ClampAirDrift>(cpu, {fp});
    call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, 8, 0});
  }
  leave_saved_frame(cpu, frame);
}

void ftCo_DamageFall_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageFall_IASA;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // A nonzero answer skips every action below, including the stick flick, and goes straight to the
  // last line.
  if (call_from<self, at::ftCo_800C5240>(cpu, {gobj}) == 0) {
    if (sc::first_of<self, at::ftCo_SpecialAir_CheckInput>(cpu, gobj)) return;
    // Kept apart from the two `first_of` lists because this check takes a second argument.
    if (call_from<self, at::ftCo_80095328>(cpu, {gobj, 0}) != 0) return;
    if (sc::first_of<self, at::ftCo_800D7100, at::ftCo_800C3B10, at::ftCo_AttackAir_CheckItemThrowInput,
                     at::ftCo_800D705C, at::ftCo_800CB870>(cpu, gobj))
      return;
    const u32 fp = gobj_user_data(cpu, gobj);
    f64 x = f32_at(cpu, fp + f::lstick_x);
    // The sign is dropped so that a flick to either side counts.
    if (fcmp_greater(r, 0.0, x)) x = ppc::fneg(x);
    // The stick has to be far enough out and also pushed recently. With a limit of 3 frames, a
    // push 2 frames old passes and one 3 frames old does not, so a stick held since earlier does
    // not end the fall.
    if (fcmp_greater_or_equal(r, x, ft_common_f32(cpu, cd::fall_exit_stick)) &&
        i32(rt::read8(cpu, fp + f::lstick_x_push_frames)) < i32(ft_common_word(cpu, cd::fall_exit_frames))) {
      call_from<self, at::ftCo_Fall_Enter>(cpu, {gobj});
      return;
    }
  }
  // Reached when the first check answered, or when no action and no flick was found.
  if (call_from<self, at::ftCo_800C5DDC>(cpu, {gobj}) == 0) call_from<self, at::ftCo_800C5CD4>(cpu, {gobj});
}

// Only `ftCo_80090690` hands a result back in register 3; the others are declared as returning
// nothing.
constexpr game::Port kPorts[] = {
    {at::ftCo_80090574, sc::forward<at::ftCo_80090574, at::ft_80081DD4>, rt::return_kind::none},
    {at::ftCo_80090594, ftCo_80090594, rt::return_kind::none},
    {at::ftCo_80090690, ftCo_80090690, rt::return_kind::r3},
    {at::ftCo_80090718, ftCo_80090718, rt::return_kind::none},
    {at::ftCo_80090780, ftCo_80090780, rt::return_kind::none},
    {at::ftCo_DamageFall_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DamageFall_IASA, ftCo_DamageFall_IASA, rt::return_kind::none},
    {at::ftCo_DamageFall_Phys, sc::forward<at::ftCo_DamageFall_Phys, at::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_DamageFall_Coll, one_call::damage_fall_collision, rt::return_kind::none},
};
// Entries have to stay in ascending address order; one added out of place stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DamageFall
