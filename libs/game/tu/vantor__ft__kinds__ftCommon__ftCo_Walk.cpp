// The walk: its two start checks, the walk-speed multiplier handed to the
// common walk entry, and the walk's callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Walk {
namespace {

namespace at {
// Entry addresses of the routines ported here. ftCo_Walk_Enter is also handed out as a plain word
// by ftCo_Walk_IASA, so its value must match its entry in kPorts.
constexpr u32 ftCo_Walk_CheckInput = 0x800C9468;
constexpr u32 ftCo_Walk_CheckInput_Ottotto = 0x800C94B4;
constexpr u32 ftCo_Walk_Enter = 0x800C9528;
constexpr u32 ftCo_Walk_Anim = 0x800C95F4;
constexpr u32 ftCo_Walk_IASA = 0x800C9614;
constexpr u32 ftCo_Walk_Phys = 0x800C9768;
constexpr u32 ftCo_Walk_Coll = 0x800C9788;

constexpr u32 ftCo_CalcYScaledKnockback = 0x800CF594;
constexpr u32 ftWalkCommon_800DFC70 = 0x800DFC70;
constexpr u32 ftWalkCommon_800DFCA4 = 0x800DFCA4;
constexpr u32 ftWalkCommon_800DFDDC = 0x800DFDDC;
constexpr u32 ftWalkCommon_800DFEC8 = 0x800DFEC8;
constexpr u32 ftWalkCommon_800E0060 = 0x800E0060;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Guest words holding the addresses of the walk's tuning tables.
namespace data {
constexpr u32 kHeldMultiplier = 0x804D651C;   // f32 at +0: the start under the flag below
constexpr u32 kCarryMultiplier = 0x804D6520;  // f32 at +0: the factor while carrying
constexpr u32 kScaleTable = 0x804D6524;       // f32 at +0xC: the scale correction's third argument
}  // namespace data

// Base state number given to ftWalkCommon_800DFCA4 when the walk is entered.
constexpr u32 kFirstWalkState = 15;
constexpr u32 teeter_walk_threshold = 0x474;  // of ftCommonData

// Follows two levels: the global holds a table address, and the f32 lies at the offset behind it.
// For kScaleTable with 0xC, the word at 0x804D6524 is read first, then the float 12 bytes past the
// address it holds. The pointer is loaded again on each call, so nothing is cached here.
f64 table_f32(Cpu& cpu, u32 global, u32 offset) {
  return f32_at(cpu, rt::read32(cpu, sda_address(cpu, global)) + offset);
}

// Shared tail of both start checks. ftCo_Walk_Enter takes its start value from f1, so f1 has to be
// set to 0.0 before the call; otherwise it would pick up whatever the previous routine left there.
template <u32 Self>
void enter_walk(Cpu& cpu, u32 gobj) {
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftCo_Walk_Enter>(cpu, {gobj});
}

// Answers in r3: 0 when the common check refuses, 1 once the walk has been entered. The gobj is
// copied out of r3 first, because the check returns its own answer in that register.
void ftCo_Walk_CheckInput(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Walk_CheckInput;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, at::ftWalkCommon_800DFC70>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  enter_walk<self>(cpu, gobj);
  cpu.regs.gpr[3] = 1;
}

// Stricter start check: the stick must also be pushed far enough the way the fighter faces. It
// answers in r3 like ftCo_Walk_CheckInput.
void ftCo_Walk_CheckInput_Ottotto(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Walk_CheckInput_Ottotto;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The product is positive when stick and facing agree: stick -0.8 with facing -1 gives 0.8,
  // while stick -0.8 with facing 1 gives -0.8.
  const f64 forward = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir));
  // A value equal to the threshold passes. The stick test comes first, and when it fails the
  // common check is not called at all.
  if (!fcmp_greater_or_equal(r, forward, ft_common_f32(cpu, teeter_walk_threshold)) ||
      call_from<self, at::ftWalkCommon_800DFC70>(cpu, {gobj}) == 0) {
    r.gpr[3] = 0;
    return;
  }
  enter_walk<self>(cpu, gobj);
  r.gpr[3] = 1;
}

// Builds the speed multiplier m in up to three steps (flag, body scale, carried item), then loads
// f1 to f8 for the common entry. It takes the gobj in r3 and the start value in f1.
void ftCo_Walk_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Walk_Enter;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = r.gpr[3];
  // Must be saved now: f1 is reused for the scale correction and for its result.
  const f64 start = r.fpr[1].ps0;
  const u32 fp = gobj_user_data(cpu, gobj);
  // Starts from 1.0 unless the flag is set, so a fighter with none of the three conditions passes
  // a multiplier of exactly 1.0.
  f64 m = flag(cpu, fp, f::dmg_countdown_a_active) ? table_f32(cpu, data::kHeldMultiplier, 0) : 1.0;
  const f64 scale = f32_at(cpu, fp + f::scale);
  // At a scale of exactly 1.0 the correction call is skipped and m stays as it was. Otherwise m,
  // the scale and the table value go in as f1 to f3, and the corrected m comes back in f1.
  if (!fcmp_equal(r, scale, 1.0)) {
    set_fpr(r, 1, ppc::frsp(m));
    set_fpr(r, 2, scale);
    set_fpr(r, 3, table_f32(cpu, data::kScaleTable, 0xC));
    call_from<self, at::ftCo_CalcYScaledKnockback>(cpu);
    m = r.fpr[1].ps0;
  }
  // Applied after the scale correction, so the carry factor itself is not corrected. With m at 1.2
  // and a factor of 0.5, the walk gets 0.6.
  if (rt::read32(cpu, fp + f::attached_item_a) != 0) m = ppc::fmuls(m, table_f32(cpu, data::kCarryMultiplier, 0));
  set_fpr(r, 1, ppc::frsp(start));
  // Fills two runs of three registers: f2 to f4 from anim_frames_7 and f5 to f7 from
  // attr_walk_params. For i = 1 these are f3 and f6, both read at +4.
  for (u32 i = 0; i < 3; ++i) {
    set_fpr(r, 2 + i, f32_at(cpu, fp + f::anim_frames_7 + 4 * i));
    set_fpr(r, 5 + i, f32_at(cpu, fp + f::attr_walk_params + 4 * i));
  }
  set_fpr(r, 8, m);
  call_from<self, at::ftWalkCommon_800DFCA4>(cpu, {gobj, kFirstWalkState, 0});
}

// Tries the other actions first and runs the common walk step only when none of them reports a
// start. The order differs from the standing wait: here ftCo_Catch_CheckInput comes before
// ftCo_SpecialS_CheckInput.
void ftCo_Walk_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Walk_IASA;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (sc::first_of<self, c::ftCo_Catch_CheckInput, c::ftCo_SpecialS_CheckInput, c::ftCo_Attack100_CheckInput,
                   c::ftCo_800D6824, c::ftCo_800D68C0, c::ftCo_AttackS4_CheckInput, c::ftCo_AttackHi4_CheckInput,
                   c::ftCo_AttackLw4_CheckInput, c::ftCo_AttackS3_CheckInput, c::ftCo_AttackHi3_CheckInput,
                   c::ftCo_AttackLw3_CheckInput, c::ftCo_Attack1_CheckInput, c::ftCo_80091A4C, c::ftCo_800DE9D8,
                   c::ftCo_Jump_CheckInput, c::ftCo_Dash_CheckInput, c::ftCo_800D5FB0, c::ft_8008A244>(cpu, gobj))
    return;
  // The second argument is the guest address of ftCo_Walk_Enter, not a host function pointer;
  // kPorts ties that address to the port above.
  call_from<self, at::ftWalkCommon_800DFEC8>(cpu, {gobj, at::ftCo_Walk_Enter});
}

// The two start checks are marked r3 because they leave 0 or 1 there; the other entries return
// nothing. Anim, Phys and Coll have no logic of their own and forward to one routine each.
constexpr game::Port kPorts[] = {
    {at::ftCo_Walk_CheckInput, ftCo_Walk_CheckInput, rt::return_kind::r3},
    {at::ftCo_Walk_CheckInput_Ottotto, ftCo_Walk_CheckInput_Ottotto, rt::return_kind::r3},
    {at::ftCo_Walk_Enter, ftCo_Walk_Enter, rt::return_kind::none},
    {at::ftCo_Walk_Anim, sc::forward<at::ftCo_Walk_Anim, at::ftWalkCommon_800DFDDC>, rt::return_kind::none},
    {at::ftCo_Walk_IASA, ftCo_Walk_IASA, rt::return_kind::none},
    {at::ftCo_Walk_Phys, sc::forward<at::ftCo_Walk_Phys, at::ftWalkCommon_800E0060>, rt::return_kind::none},
    {at::ftCo_Walk_Coll, sc::forward<at::ftCo_Walk_Coll, c::ft_80084280>, rt::return_kind::none},
};
// Compile-time check of the address order, so a new entry has to go in at its sorted place.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Walk
