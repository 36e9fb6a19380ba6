// A fighter caught by the grappling kind's side special: tied to the
// capturer with its facing, its struggle timer and wriggle from the
// capturer's attributes, bound and squeezed; each frame the timer run down
// and mashed, and the captive's body shaken with its mash direction.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/capture_entry.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureDrazen {
namespace {

namespace at {
constexpr u32 ftCo_800BC438 = 0x800BC438;
constexpr u32 ftCo_800BC458 = 0x800BC458;
constexpr u32 ftCo_800BC4A8 = 0x800BC4A8;
constexpr u32 ftCo_800BC7E0 = 0x800BC7E0;
constexpr u32 ftCo_CaptureDrazen_Anim = 0x800BC8C4;
constexpr u32 ftCo_CaptureDrazen_IASA = 0x800BC8C8;
constexpr u32 ftCo_CaptureDrazen_Phys = 0x800BC8CC;
constexpr u32 ftCo_CaptureDrazen_Coll = 0x800BC8D0;
constexpr u32 ftCo_800BC8D4 = 0x800BC8D4;
constexpr u32 ftCo_CaptureDrazenAir_Anim = 0x800BC9B8;
constexpr u32 ftCo_CaptureDrazenAir_IASA = 0x800BC9BC;
constexpr u32 ftCo_CaptureDrazenAir_Phys = 0x800BC9C0;
constexpr u32 ftCo_CaptureDrazenAir_Coll = 0x800BC9C4;

constexpr u32 Fighter_UpdateModelScale = 0x80067BB4;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCo_800BC9C8 = 0x800BC9C8;
constexpr u32 ftCo_800BCAF4 = 0x800BCAF4;
constexpr u32 ftDz_SpecialS_80132DC0 = 0x80132DC0;
constexpr u32 ftDz_SpecialS_80132DD0 = 0x80132DD0;
constexpr u32 ftDz_SpecialS_80132DE0 = 0x80132DE0;
constexpr u32 ftDz_SpecialS_80132DF0 = 0x80132DF0;
constexpr u32 ftDz_SpecialS_80132E00 = 0x80132E00;
constexpr u32 ftDz_SpecialS_80132E10 = 0x80132E10;
constexpr u32 ftDz_SpecialS_80132E20 = 0x80132E20;
}  // namespace at

namespace f = fighter;
namespace ce = capture_entry;

// State variables of the squeeze.
constexpr u32 mashed = 0x2340;  // u32: 1 when this frame's mash counted
// A float count of the calls left in the wriggle. Exactly 0.0 means that none is running, which is
// what ftCo_800BC4A8 tests first.
constexpr u32 wriggle_frames = 0x2348;
// Distance the joint moves per call for one unit of mash direction.
constexpr u32 wriggle_scale = 0x234C;
// Bound on the absolute value of the joint's translation itself, not on the size of one step; the
// bound is still allowed.
constexpr u32 wriggle_limit = 0x2350;

constexpr u32 kWriggleBone = 3;
constexpr JointHeaderTexts kJointTexts{0x804D3BA0, 0x804D3BA8, 0};

// f1 of one of the capturer's attribute accessors (capturer).
template <u32 Self, u32 Accessor, u32 K = rt::kSoleSite>
f64 capturer_attribute(Cpu& cpu, u32 fp) {
  // The accessor is given the capturer, found through the captive's record, and answers in f1.
  // Some callers drop the returned value on purpose and leave f1 in place as the argument of their
  // next call.
  call_from<Self, Accessor, K>(cpu, {ce::capturer_of(cpu, fp)});
  return cpu.regs.fpr[1].ps0;
}

void ftCo_800BC458(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BC458;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const f64 decay = capturer_attribute<self, at::ftDz_SpecialS_80132DD0>(cpu, fp);
  // The timer runs down by the capturer's rate: 90.0 with a rate of 1.5 becomes 88.5. This happens
  // before the mash is handled.
  store_f32(cpu, fp + f::grab_mash_timer, ppc::fsubs(f32_at(cpu, fp + f::grab_mash_timer), decay));
  // The result is not lost: it stays in f1 for ftCommon_GrabMash, so no call may be put between
  // the two.
  capturer_attribute<self, at::ftDz_SpecialS_80132DE0>(cpu, fp);
  // Stored on each call, zero included, so that a mash from an earlier frame does not linger.
  // ftCo_800BC4A8 reads it and therefore has to run after this port.
  rt::write32(cpu, fp + mashed, call_from<self, at::ftCommon_GrabMash>(cpu, {fp}));
}

// One axis of the wriggle: the joint's translation moved by `offset` while
// the moved value stays within the limit. Asserts at the read's and the
// add's lines; K numbers the axis's dirty marking.
template <u32 K>
void wriggle_axis(Cpu& cpu, u32 fp, u32 joint, u32 field, f64 offset, u32 read_line, u32 add_line) {
  constexpr u32 self = at::ftCo_800BC4A8;
  const f64 moved =
      ppc::fadds(offset, get_joint_single<self, 2 * K>(cpu, kJointTexts, joint, field, read_line));
  // A step past the limit is dropped whole, not clamped. With a limit of 1.5 and an offset of 0.5,
  // a joint at 1.0 moves to 1.5, while one at 1.2 stays at 1.2.
  if (!fcmp_less_or_equal(cpu.regs, ppc::fabs(moved), f32_at(cpu, fp + wriggle_limit))) return;
  const f64 value = ppc::fadds(f32_at(cpu, joint + field), offset);
  // The axes need separate numbers for their sites: axis 0 reads at 0 and adds at 1, axis 1 reads
  // at 2 and adds at 3.
  set_joint_single<self, K, 2 * K + 1>(cpu, kJointTexts, joint, field, value, add_line);
}

// Runs in two halves. While the count is not zero, the joint is shifted and the count lowered;
// once the count is at or below zero, a mash starts a new wriggle with the count and animation
// rate from the capturer's attributes. Both can happen in one call, so steady mashing keeps the
// shaking going without a gap.
void ftCo_800BC4A8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BC4A8;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 frames = fp + wriggle_frames;
  if (!fcmp_equal(r, f32_at(cpu, frames), 0.0)) {
    const u32 joint = ft_part_joint<self>(cpu, fp, kWriggleBone);
    const f64 scale = f32_at(cpu, fp + wriggle_scale);
    // The direction is a signed byte, widened through i8 to keep its sign: 0xFF becomes -1, where
    // a plain widening would give 255.
    const u32 dir_x = u32(i32(i8(rt::read8(cpu, fp + f::grab_mash_dir_x))));
    const u32 dir_y = u32(i32(i8(rt::read8(cpu, fp + f::grab_mash_dir_y))));
    // The horizontal mash direction moves the joint along z and the vertical one along y. A
    // direction of -1 with a scale of 0.3 gives a step of -0.3; a direction of 0 leaves that axis
    // where it is.
    const f64 dz = ppc::fmuls(ppc::frsp(int_to_float<self>(cpu, 0, dir_x, true)), scale);
    const f64 dy = ppc::fmuls(ppc::frsp(int_to_float<self>(cpu, 1, dir_y, true)), scale);
    wriggle_axis<0>(cpu, fp, joint, tul_jobj::translate + 8, dz, 1019, 1126);
    wriggle_axis<1>(cpu, fp, joint, tul_jobj::translate + 4, dy, 1006, 1114);
    store_f32(cpu, frames, ppc::fsubs(f32_at(cpu, frames), 1.0));
    // The wriggle ends here only if there was no new mash; with one, the code below refills the
    // count and sets the rate instead.
    if (fcmp_less_or_equal(r, f32_at(cpu, frames), 0.0) && rt::read32(cpu, fp + mashed) == 0) {
      set_fpr(r, 1, 1.0);
      call_from<self, at::ftAnim_SetAnimRate, 0>(cpu, {gobj});
      // Forces an exact zero. A count of 0.5 would have dropped to -0.5, and the equality test at
      // the top would take that for a running wriggle.
      store_f32(cpu, frames, 0.0);
    }
  }
  // A mash during a running wriggle neither restarts nor lengthens it.
  if (!fcmp_less_or_equal(r, f32_at(cpu, frames), 0.0)) return;
  if (rt::read32(cpu, fp + mashed) == 0) return;
  store_f32(cpu, frames, capturer_attribute<self, at::ftDz_SpecialS_80132DF0>(cpu, fp));
  // The rate stays in f1 and goes straight into ftAnim_SetAnimRate, as the 1.0 does when the
  // wriggle ends.
  capturer_attribute<self, at::ftDz_SpecialS_80132E00>(cpu, fp);
  call_from<self, at::ftAnim_SetAnimRate, 1>(cpu, {gobj});
}

// Both set-ups are this code with their own squeezed-state entry.
template <u32 Self, u32 EnterSqueezed>
void capture_drazen_enter(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], capturer = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj), capturer_fp = gobj_user_data(cpu, capturer);
  // Comes first because capturer_attribute finds the capturer through the captive's record, which
  // is tied to the capturer here.
  ce::take_captive<Self>(cpu, gobj, fp, capturer);
  ce::face_as_capturer(cpu, fp, capturer_fp);
  // Leaves the starting value in f1 for ftCommon_InitGrab, the same way in which fn_800DA8E4
  // passes its breakout time.
  capturer_attribute<Self, at::ftDz_SpecialS_80132DC0>(cpu, fp);
  call_from<Self, at::ftCommon_InitGrab>(cpu, {fp, 0});
  // No wriggle is running at the start; the joint stays at rest until ftCo_800BC4A8 sees a mash.
  store_f32(cpu, fp + wriggle_frames, 0.0);
  ce::bind_to_capturer<Self>(cpu, capturer_fp, fp);
  call_from<Self, EnterSqueezed>(cpu, {gobj});
  // Both set-ups make this call after the state change, the one that enters the ground state 279
  // included.
  call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  store_f32(cpu, fp + wriggle_scale, capturer_attribute<Self, at::ftDz_SpecialS_80132E10>(cpu, fp));
  store_f32(cpu, fp + wriggle_limit, capturer_attribute<Self, at::ftDz_SpecialS_80132E20>(cpu, fp));
  call_from<Self, at::ftCommon_8007E2FC>(cpu, {gobj});
}

// The callbacks of both capture states are empty. The work is done by ftCo_800BC458 and
// ftCo_800BC4A8, and the two set-ups differ only in the squeezed entry given as template argument.
constexpr game::Port kPorts[] = {
    {at::ftCo_800BC438, state_callbacks::forward<at::ftCo_800BC438, at::Fighter_UpdateModelScale>,
     rt::return_kind::none},
    {at::ftCo_800BC458, ftCo_800BC458, rt::return_kind::none},
    {at::ftCo_800BC4A8, ftCo_800BC4A8, rt::return_kind::none},
    {at::ftCo_800BC7E0, capture_drazen_enter<at::ftCo_800BC7E0, at::ftCo_800BC9C8>, rt::return_kind::none},
    {at::ftCo_CaptureDrazen_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDrazen_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDrazen_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDrazen_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800BC8D4, capture_drazen_enter<at::ftCo_800BC8D4, at::ftCo_800BCAF4>, rt::return_kind::none},
    {at::ftCo_CaptureDrazenAir_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDrazenAir_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDrazenAir_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDrazenAir_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureDrazen
