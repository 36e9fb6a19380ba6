// The forward tilt: its stick test, the item throws and item attacks that
// take its place, and the choice among its five angled variants.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/angled_variant.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackS3 {
namespace {

namespace at {
constexpr u32 ftCo_AttackS3_CheckInput = 0x8008B658;
constexpr u32 decideAngle = 0x8008B788;
constexpr u32 ftCo_AttackS3_Anim = 0x8008B8D4;
constexpr u32 ftCo_AttackS3_IASA = 0x8008B910;
constexpr u32 ftCo_AttackS3_Phys = 0x8008B940;
constexpr u32 ftCo_AttackS3_Coll = 0x8008B960;

constexpr u32 ftCo_GetLStickAngle = 0x8007D964;
constexpr u32 ftpickupitem_80094790 = 0x80094790;
constexpr u32 ftCo_800957F4 = 0x800957F4;
constexpr u32 ftCo_Attack_800CCF58 = 0x800CCF58;
constexpr u32 ftCo_Attack_800CDD14 = 0x800CDD14;
constexpr u32 it_8026B30C = 0x8026B30C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kA = 0x100;
constexpr u32 kThrowState = 94;
// ftCommonData
constexpr u32 angle_limit = 0x20;
// Compared with the stick after it is multiplied by the facing, so it is a forward distance and
// not a left or right one.
constexpr u32 min_forward_x = 0x98;
constexpr u32 highest_above = 0x9C;
constexpr u32 high_above = 0xA0;
constexpr u32 low_below = 0xA4;
constexpr u32 lowest_below = 0xA8;

// The fallback of kVariants, for an angle that meets none of its four thresholds.
constexpr u32 kStraight = 53;

// f1 is overwritten by the next call that returns a float, so this must be read straight after the
// call it belongs to.
f64 result_f1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

void ftCo_AttackS3_CheckInput(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackS3_CheckInput;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  r.gpr[3] = 0;
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kA) == 0) return;
  // The product is positive when the stick points the way the fighter faces. With facing -1, a
  // stick at -0.8 gives 0.8; with facing 1 the same stick gives -0.8 and is refused, so this check
  // never starts a tilt backwards.
  const f64 p = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir));
  if (!fcmp_greater_or_equal(r, p, ft_common_f32(cpu, min_forward_x))) return;
  // The guest asks for the angle again in each branch of its sign test.
  call_from<self, at::ftCo_GetLStickAngle, 0>(cpu, {fp});
  f64 a;
  // This yields the absolute angle: -0.3 becomes 0.3. Two calls are made on either path, and the
  // indices 0, 1 and 2 keep the three call sites apart.
  if (fcmp_less(r, result_f1(cpu), 0.0)) {
    call_from<self, at::ftCo_GetLStickAngle, 1>(cpu, {fp});
    a = ppc::fneg(result_f1(cpu));
  } else {
    call_from<self, at::ftCo_GetLStickAngle, 2>(cpu, {fp});
    a = result_f1(cpu);
  }
  // The angle must be strictly below the limit. The up and down tilts need it strictly beyond the
  // same limit, so an angle exactly on it starts none of the three.
  if (!fcmp_less(r, a, ft_common_f32(cpu, angle_limit))) {
    r.gpr[3] = 0;
    return;
  }
  const u32 item = rt::read32(cpu, fp + f::held_item);
  if (item == 0) {
    call_from<self, at::decideAngle, 0>(cpu, {gobj});
  } else if (i32(rt::read32(cpu, fp + f::buttons)) < 0) {
    // The test above reads the top bit of the held buttons as a sign: 0x80000100 is negative as an
    // i32. Such a press throws the item whatever its class is.
    call_from<self, at::ftCo_800957F4, 0>(cpu, {gobj, kThrowState});
  } else if (call_from<self, at::it_8026B30C, 0>(cpu, {item}) == 0) {
    // Class 0 items are thrown even without that button.
    call_from<self, at::ftCo_800957F4, 1>(cpu, {gobj, kThrowState});
  } else {
    // The held item is read again for this second query. Class 3 and class 2 have their own
    // attacks; any other nonzero class falls back to the plain tilt with the item still held.
    const u32 cls = call_from<self, at::it_8026B30C, 1>(cpu, {rt::read32(cpu, fp + f::held_item)});
    if (cls == 3)
      call_from<self, at::ftCo_Attack_800CDD14>(cpu, {gobj});
    else if (cls == 2)
      call_from<self, at::ftCo_Attack_800CCF58>(cpu, {gobj, 1});
    else
      call_from<self, at::decideAngle, 1>(cpu, {gobj});
  }
  // Also reached when decideAngle gave way to an item pickup, so the input counts as used then
  // too.
  r.gpr[3] = 1;
}

// Each threshold offset must stay with the numbers beside it. The lower pair names the outer
// threshold first, so its offsets run 0xA8, 0xA4 and not upwards.
constexpr angled_variant::Variants kVariants{
    {highest_above, 53, 51}, {high_above, 54, 52}, {lowest_below, 57, 55}, {low_below, 56, 54}, kStraight};

void decideAngle(Cpu& cpu) {
  constexpr u32 self = at::decideAngle;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A nonzero pickup result ends the entry before an angle is read or an attack started.
  if (call_from<self, at::ftpickupitem_80094790>(cpu, {gobj}) != 0) return;
  // Only gobj is passed in, so the angle measured by the input check is not available and is asked
  // for again. This time its sign is kept, because it separates the upper variants from the lower.
  call_from<self, at::ftCo_GetLStickAngle>(cpu, {fp});
  const u32 state = angled_variant::choose<self>(cpu, fp, result_f1(cpu), kVariants);
  sc::start_attack<self>(cpu, gobj, fp, state);
}

// decideAngle takes the place that doEnter has in the simpler attacks: it is the entry that sets
// the motion state.
constexpr game::Port kPorts[] = {
    {at::ftCo_AttackS3_CheckInput, ftCo_AttackS3_CheckInput, rt::return_kind::r3},
    {at::decideAngle, decideAngle, rt::return_kind::none},
    {at::ftCo_AttackS3_Anim, sc::on_animation_end<at::ftCo_AttackS3_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_AttackS3_IASA, sc::when_interruptible<at::ftCo_AttackS3_IASA>, rt::return_kind::none},
    {at::ftCo_AttackS3_Phys, sc::forward<at::ftCo_AttackS3_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_AttackS3_Coll, sc::forward<at::ftCo_AttackS3_Coll, c::ft_80084104>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackS3
