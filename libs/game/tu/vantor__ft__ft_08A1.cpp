// The return to standing: the wait-state entry, the kind switch in front of
// it and the stick tests that end walking and running.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_common_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_ft_08A1 {
namespace {

namespace at {
constexpr u32 ft_8008A1FC = 0x8008A1FC;
constexpr u32 ft_8008A244 = 0x8008A244;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ft_8008A324 = 0x8008A324;
constexpr u32 ft_8008A348 = 0x8008A348;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ftData_80085FD4 = 0x80085FD4;
constexpr u32 ftLib_GetKind = 0x800872A4;
constexpr u32 ftCo_8008A698 = 0x8008A698;
constexpr u32 ftCo_8008A6D8 = 0x8008A6D8;
constexpr u32 ftCo_800C4ED8 = 0x800C4ED8;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_DownSpot_Enter = 0x800C8B74;
constexpr u32 ftHt_AttackAir_800EB3BC = 0x800EB3BC;
constexpr u32 ftDv_Init_8014919C = 0x8014919C;
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_802BDB94 = 0x802BDB94;
constexpr u32 wait_start_frame = 0x804D8438;  // f32
constexpr u32 wait_rate = 0x804D8440;         // f32
}  // namespace at

namespace f = fighter;

constexpr u32 kWaitState = 14;
constexpr u32 kAirborne = 1;
constexpr u32 kHeldItemKind = 9;
constexpr u32 kHeldItemSpecial = 103;
constexpr u32 kItemWaitMotion = 6;
constexpr u32 kInitKindA = 20;
constexpr u32 kInitKindB = 6;
constexpr u32 kBossKindA = 27;
constexpr u32 kBossKindB = 28;
constexpr u32 kWaitEntryValue = 0x5F0;  // u32 of ftCommonData
// Tested for zero before the item motion is started.
constexpr u32 kArchiveSize = 0x08;      // of the motion's MotionAnimEntry

// The stick points behind the fighter, or lies inside the threshold.
bool stick_stopped(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  const f64 x = f32_at(cpu, fp + f::lstick_x);
  // A product below zero means that stick and facing have opposite signs, and this counts at any
  // strength. With facing -1 and the stick at 0.5 the product is -0.5.
  if (fcmp_less(r, ppc::fmuls(x, f32_at(cpu, fp + f::facing_dir)), 0.0)) return true;
  const f64 a = fcmp_less(r, x, 0.0) ? ppc::fneg(x) : x;
  const u32 common = rt::read32(cpu, ft_common_data::p_ftCommonData);
  // The comparison is strict, so a stick exactly at the threshold still keeps the fighter moving.
  // A centred stick gets past the facing test with product 0 and is caught here if the threshold
  // is positive.
  return fcmp_greater(r, f32_at(cpu, common + 0x24), a);
}

// The bare test, with no change of state; ft_8008A244 is the version that also acts on it.
void ft_8008A1FC(Cpu& cpu) { cpu.regs.gpr[3] = stick_stopped(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

// Returns 1 once the return to standing has been started and 0 if the stick still holds the
// movement, so a caller can tell whether the state may have changed under it.
void ft_8008A244(Cpu& cpu) {
  constexpr u32 self = at::ft_8008A244;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (!stick_stopped(cpu, gobj_user_data(cpu, gobj))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ft_8008A2BC>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

void ft_8008A2BC(Cpu& cpu) {
  constexpr u32 self = at::ft_8008A2BC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // Kinds 27 and 28 go to their own functions and do not reach the common wait entry. The kind is
  // asked for again only if the first comparison fails.
  if (call_from<self, at::ftLib_GetKind, 0>(cpu, {gobj}) == kBossKindA) {
    call_from<self, at::ftVt_MS_389_80151018>(cpu, {gobj});
  } else if (call_from<self, at::ftLib_GetKind, 1>(cpu, {gobj}) == kBossKindB) {
    call_from<self, at::ftSr_GrabUnk1_8015BC88>(cpu, {gobj});
  } else {
    // The blend argument travels in f1 and must be set before ft_8008A348, which takes it from
    // there. ft_8008A324 passes -1.0 instead and bypasses the kind switch.
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::ft_8008A348>(cpu, {gobj});
  }
}

void ft_8008A324(Cpu& cpu) {
  constexpr u32 self = at::ft_8008A324;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_fpr(cpu.regs, 1, -1.0);
  call_from<self, at::ft_8008A348>(cpu, {cpu.regs.gpr[3]});
}

// Kept in the guest's registers: r30 the entity, r31 the fighter, f31 the
// blend argument, saved in its frame and restored on the way out.
void ft_8008A348(Cpu& cpu) {
  // Two conditions divert the fighter before the wait state is entered: a controller that is off,
  // and a non-zero answer from ftCo_800C5240. The order matters, since the first one wins when
  // both hold.
  constexpr u32 self = at::ft_8008A348;
  rt::Regs& r = cpu.regs;
  const SavedFrame saved = enter_saved_frame(cpu, 40, 32, 0);
  save_fpr(cpu, 31, 32);
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  // Copied at once because f1 is loaded with the start frame further down and may be overwritten
  // by the calls in between.
  r.fpr[31].ps0 = r.fpr[1].ps0;
  r.gpr[30] = r.gpr[3];
  r.gpr[31] = gobj_user_data(cpu, r.gpr[30]);
  const u32 gobj = r.gpr[30];
  const u32 fp = r.gpr[31];
  // Every return after the saves goes through this, or the guest caller would find its own r30,
  // r31 and f31 changed and the stack pointer not restored.
  const auto leave = [&] {
    restore_fpr(cpu, 31, 32);
    restore_gpr(cpu, 31, 28);
    restore_gpr(cpu, 30, 24);
    leave_saved_frame(cpu, saved);
  };
  if (ppc::record(r, u32(rt::read8(cpu, fp + f::controller_off.offset) & f::controller_off.mask)) != 0) {
    call_from<self, at::ftCo_DownSpot_Enter>(cpu, {gobj});
    return leave();
  }
  const u32 busy = call_from<self, at::ftCo_800C5240>(cpu, {gobj});
  // The compare leaves its outcome in the guest's condition field 0, while the C++ branch tests
  // the value itself. The two must stay in agreement, here and at the similar pairs below.
  ppc::cmpw(r, 0, busy, 0);
  if (busy != 0) {
    call_from<self, at::ftCo_800C4ED8>(cpu, {gobj});
    return leave();
  }
  // An airborne fighter passes through ftCommon_8007D7FC before the wait state is set.
  ppc::cmplw(r, 0, rt::read32(cpu, fp + f::ground_or_air), kAirborne);
  if (rt::read32(cpu, fp + f::ground_or_air) == kAirborne) call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  ppc::cmplw(r, 0, rt::read32(cpu, fp + f::kind), kHeldItemKind);
  if (rt::read32(cpu, fp + f::kind) == kHeldItemKind) {
    // The item pointer can be zero, so it is tested before the item's kind is asked for. The extra
    // call needs fighter kind 9 and item kind 103 together.
    ppc::cmplw(r, 0, rt::read32(cpu, fp + f::held_item), 0);
    if (rt::read32(cpu, fp + f::held_item) != 0) {
      const u32 kind = call_from<self, at::itGetKind>(cpu, {rt::read32(cpu, fp + f::held_item)});
      ppc::cmpw(r, 0, kind, kHeldItemSpecial);
      if (kind == kHeldItemSpecial) call_from<self, at::it_802BDB94>(cpu, {rt::read32(cpu, fp + f::held_item)});
    }
  }
  // Start frame, rate and blend go in f1, f2 and f3. They are loaded right before the state change
  // because the earlier calls may use the same registers.
  set_fpr(r, 1, sda2_f32(cpu, at::wait_start_frame));
  set_fpr(r, 2, sda2_f32(cpu, at::wait_rate));
  r.fpr[3].ps0 = r.fpr[31].ps0;
  call_from<self, at::Fighter_ChangeMotionState>(cpu, {gobj, kWaitState, 0, 0});
  // Comes after the state change, so that the item motion is applied on top of the new wait state.
  // A motion entry with size 0 has nothing to play, and the plain wait motion stays.
  const u32 holds = call_from<self, at::ftCo_8008A698>(cpu, {fp});
  ppc::cmpw(r, 0, holds, 0);
  if (holds != 0) {
    const u32 entry = call_from<self, at::ftData_80085FD4>(cpu, {fp, kItemWaitMotion});
    ppc::cmplw(r, 0, rt::read32(cpu, entry + kArchiveSize), 0);
    if (rt::read32(cpu, entry + kArchiveSize) != 0) call_from<self, at::ftCo_8008A6D8>(cpu, {gobj, kItemWaitMotion});
  }
  call_from<self, at::ftCommon_8007EFC0>(
      cpu, {fp, rt::read32(cpu, rt::read32(cpu, ft_common_data::p_ftCommonData) + kWaitEntryValue)});
  // Read from the fighter again after the calls above. Kinds 20 and 6 get one further call each,
  // when the wait state is already in place; other kinds are finished here.
  const u32 kind = rt::read32(cpu, fp + f::kind);
  ppc::cmpw(r, 0, kind, kInitKindA);
  if (kind == kInitKindA) {
    call_from<self, at::ftDv_Init_8014919C>(cpu, {gobj});
  } else {
    ppc::cmpw(r, 0, kind, kInitKindB);
    if (kind == kInitKindB) call_from<self, at::ftHt_AttackAir_800EB3BC>(cpu, {gobj});
  }
  leave();
}

constexpr game::Port kPorts[] = {
    {at::ft_8008A1FC, ft_8008A1FC, rt::return_kind::r3},   {at::ft_8008A244, ft_8008A244, rt::return_kind::r3},
    {at::ft_8008A2BC, ft_8008A2BC, rt::return_kind::none}, {at::ft_8008A324, ft_8008A324, rt::return_kind::none},
    {at::ft_8008A348, ft_8008A348, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_08A1
