// A fighter caught by the inhaling kind: taken from what it was doing,
// pulled towards the capturer's mouth by at most a fixed step per axis each
// frame and shrunk as it comes close; and its squared distance to a point,
// which the capturer measures.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/capture_entry.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/uniform_scale.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CapturePuvel {
namespace {

namespace at {
// Guest addresses of this unit's own functions, the ones kPorts ties to host code; they rise in
// address order, as the table must.
constexpr u32 ftCo_800BD19C = 0x800BD19C;
constexpr u32 ftCo_800BD1DC = 0x800BD1DC;
constexpr u32 ftCo_CapturePuvel_Anim = 0x800BD38C;
constexpr u32 ftCo_CapturePuvel_IASA = 0x800BD390;
constexpr u32 ftCo_CapturePuvel_Phys = 0x800BD394;
constexpr u32 ftCo_CapturePuvel_Coll = 0x800BD398;
constexpr u32 ftCo_800BD39C = 0x800BD39C;

// Callees reached through call_from by guest address; they are not registered here.
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftPv_SpecialN_800F5AF0 = 0x800F5AF0;
constexpr u32 ftPv_SpecialN_800F5B20 = 0x800F5B20;
constexpr u32 ftPv_SpecialN_800F5B3C = 0x800F5B3C;
constexpr u32 ftPv_SpecialN_800F5B4C = 0x800F5B4C;
constexpr u32 ftPv_SpecialN_800F5B5C = 0x800F5B5C;
}  // namespace at

namespace f = fighter;
namespace ce = capture_entry;

// State variables of CapturePuvel, kept into CaptureWaitPuvel.
constexpr u32 offset_x = 0x2340;  // f32, victim minus mouth point
constexpr u32 offset_y = 0x2344;
// The victim starts to shrink once its offset is shorter than this.
constexpr u32 shrink_distance = 0x2348;
// Given to uniform_scale_factor together with the current length and shrink_distance.
constexpr u32 shrink_fraction = 0x234C;
// Largest move towards the mouth in one frame, with x and y limited separately.
constexpr u32 step_x = 0x2350;
constexpr u32 step_y = 0x2354;
// Scale of the root joint at the catch. Shrinking multiplies this copy rather than last frame's
// scale, so the factor does not compound.
constexpr u32 saved_scale = 0x236C;  // Vec3

constexpr u32 kCapturePuvel = 288;
constexpr JointHeaderTexts kJointTexts{0x804D3BB0, 0x804D3BB8, 0};
constexpr u32 kVectorText = 0x804D3BC0;

// Takes the fighter's object in r3 and the address of a point in r4, and returns the result in f1
// with no square root taken: differences of 3, 4 and 0 give 25. Each operation rounds to single,
// and x and y are summed before z is added, so regrouping the terms could change the last bit.
void ftCo_800BD19C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const u32 point = r.gpr[4];
  const f64 dz = ppc::fsubs(f32_at(cpu, fp + f::cur_pos + 8), f32_at(cpu, point + 8));
  const f64 dx = ppc::fsubs(f32_at(cpu, fp + f::cur_pos), f32_at(cpu, point));
  const f64 dy = ppc::fsubs(f32_at(cpu, fp + f::cur_pos + 4), f32_at(cpu, point + 4));
  set_fpr(r, 1, ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy))));
}

// f1 of a capturer accessor (capturer) stored as a single at the field.
template <u32 Self, u32 Accessor>
void store_capturer_value(Cpu& cpu, u32 fp, u32 field) {
  // The accessor leaves its result in f1, which has to be read before another call overwrites it.
  call_from<Self, Accessor>(cpu, {ce::capturer_of(cpu, fp)});
  store_f32(cpu, fp + field, cpu.regs.fpr[1].ps0);
}

// Entry with the victim in r3 and the capturer in r4. The victim is tied first because the later
// accessor calls look the capturer up through the victim's record; the state variables are then
// filled, and the per-frame callback that reads them is installed last.
void ftCo_800BD1DC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BD1DC;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], capturer = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  ce::take_captive<self>(cpu, gobj, fp, capturer);
  ce::face_capturer(cpu, fp, gobj_user_data(cpu, capturer));
  state_callbacks::change_motion_state<self>(cpu, gobj, kCapturePuvel, 0);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  store_capturer_value<self, at::ftPv_SpecialN_800F5B4C>(cpu, fp, shrink_distance);
  store_capturer_value<self, at::ftPv_SpecialN_800F5B3C>(cpu, fp, shrink_fraction);
  // Two scratch vectors in this frame: mouth takes 12 bytes from sp+0x8, so steps begins directly
  // after it at sp+0x14.
  const u32 mouth = r.gpr[1] + 0x8, steps = r.gpr[1] + 0x14;
  call_from<self, at::ftPv_SpecialN_800F5B5C>(cpu, {ce::capturer_of(cpu, fp), mouth});
  // A victim at x 10 with the mouth at x 4 stores 6. Keeping the difference instead of a world
  // position lets the victim move along with the capturer while it is pulled in.
  store_f32(cpu, fp + offset_x, ppc::fsubs(f32_at(cpu, fp + f::cur_pos), f32_at(cpu, mouth)));
  store_f32(cpu, fp + offset_y, ppc::fsubs(f32_at(cpu, fp + f::cur_pos + 4), f32_at(cpu, mouth + 4)));
  call_from<self, at::ftPv_SpecialN_800F5B20>(cpu, {ce::capturer_of(cpu, fp), steps});
  store_f32(cpu, fp + step_x, f32_at(cpu, steps));
  store_f32(cpu, fp + step_y, f32_at(cpu, steps + 4));
  // Copies the joint's scale into the victim's record before any shrinking has touched it.
  get_joint_vector3<self, 0>(cpu, kJointTexts, gobj_object(cpu, gobj), tul_jobj::scale, fp + saved_scale, 823, 824,
                             kVectorText);
  set_flag(cpu, fp, ce::joint_bound, true);
  // The value returned in f1 is rounded to single and left there as the float argument of
  // ftCommon_InitGrab, so no call that uses f1 may come between them.
  call_from<self, at::ftPv_SpecialN_800F5AF0>(cpu, {ce::capturer_of(cpu, fp)});
  set_fpr(r, 1, ppc::frsp(r.fpr[1].ps0));
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 0});
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, ce::kAllGrabKinds});
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, 1, 0});
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  // The guest address is stored, not a host pointer; kPorts leads it back to the function below.
  rt::write32(cpu, fp + f::cb_accessory, at::ftCo_800BD39C);
}

// |v| > limit with |v| as the guest forms it (negated when below 0): the
// offset replaced by the step towards 0 then.
void clamp_to_step(Cpu& cpu, u32 slot, u32 limit_field, bool limit_first) {
  rt::Regs& r = cpu.regs;
  const f64 v = f32_at(cpu, slot);
  // A NaN fails the comparison and stays as it is.
  const f64 magnitude = fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v;
  const f64 limit = f32_at(cpu, limit_field);
  // Both forms ask the same question with the operands swapped, as x and y are compared in
  // different order. A value equal to the limit, or a NaN, is left alone.
  if (!(limit_first ? fcmp_less(r, limit, magnitude) : fcmp_greater(r, magnitude, limit))) return;
  // The slot still holds the unclamped value, so its sign gives the direction: -5 with a limit of
  // 2 becomes -2, while 1.5 would have returned above.
  store_f32(cpu, slot, ppc::fmuls(limit, fcmp_less(r, f32_at(cpu, slot), 0.0) ? -1.0 : 1.0));
}

// Runs as the accessory callback. The stored offset is shortened by this frame's step and added to
// the mouth's current position. With an x offset of 5 and a step of 2 the offset goes 3, 1, 0,
// after which the victim stays on the mouth.
void ftCo_800BD39C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BD39C;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 step = r.gpr[1] + 0x34, scale = r.gpr[1] + 0x10;
  store_f32(cpu, step, f32_at(cpu, fp + offset_x));
  store_f32(cpu, step + 4, f32_at(cpu, fp + offset_y));
  // No z offset is kept, so the length below is measured in the x-y plane.
  store_f32(cpu, step + 8, 0.0);
  const u32 joint = gobj_object(cpu, gobj);
  const f64 x = f32_at(cpu, step), y = f32_at(cpu, step + 4), z = f32_at(cpu, step + 8);
  // The squared length is left in f1 as the argument of the square root.
  set_fpr(r, 1, ppc::fadds(ppc::fmuls(z, z), ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y))));
  call_from<self, at::sqrtf__Ff>(cpu);
  const f64 length = r.fpr[1].ps0;
  // The length is the one before this frame's move. The test is strict, so at exactly
  // shrink_distance the scale is not touched, and a distance of 0 never enters.
  if (fcmp_less(r, length, f32_at(cpu, fp + shrink_distance))) {
    store_uniform(cpu, scale,
                  uniform_scale_factor(f32_at(cpu, fp + shrink_fraction), length, f32_at(cpu, fp + shrink_distance)));
    multiply_components(cpu, scale, fp + saved_scale);
    set_joint_vector3<self, 0, 0>(cpu, kJointTexts, joint, tul_jobj::scale, scale, 760, 761, kVectorText);
  }
  // From here the vector holds the movement of this frame. Each axis is clamped alone, so the path
  // need not be straight: an offset of 6 and 2 with steps of 2 closes y in one frame and x in
  // three.
  clamp_to_step(cpu, step, fp + step_x, false);
  clamp_to_step(cpu, step + 4, fp + step_y, true);
  // An axis that was not clamped subtracts itself and reaches exactly 0, so it cannot overshoot
  // the mouth.
  store_f32(cpu, fp + offset_x, ppc::fsubs(f32_at(cpu, fp + offset_x), f32_at(cpu, step)));
  store_f32(cpu, fp + offset_y, ppc::fsubs(f32_at(cpu, fp + offset_y), f32_at(cpu, step + 4)));
  // The movement vector is reused for the mouth point, so the offsets must be updated before this
  // call.
  call_from<self, at::ftPv_SpecialN_800F5B5C>(cpu, {ce::capturer_of(cpu, fp), step});
  store_f32(cpu, fp + f::cur_pos, ppc::fadds(f32_at(cpu, step), f32_at(cpu, fp + offset_x)));
  store_f32(cpu, fp + f::cur_pos + 4, ppc::fadds(f32_at(cpu, step + 4), f32_at(cpu, fp + offset_y)));
  // Depth comes straight from the mouth point, without a step limit.
  store_f32(cpu, fp + f::cur_pos + 8, f32_at(cpu, step + 8));
}

// The four state callbacks are empty because all movement of the state happens in the accessory
// callback.
constexpr game::Port kPorts[] = {
    {at::ftCo_800BD19C, ftCo_800BD19C, rt::return_kind::f1},
    {at::ftCo_800BD1DC, ftCo_800BD1DC, rt::return_kind::none},
    {at::ftCo_CapturePuvel_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CapturePuvel_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CapturePuvel_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CapturePuvel_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800BD39C, ftCo_800BD39C, rt::return_kind::none},
};
// An entry out of address order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CapturePuvel
