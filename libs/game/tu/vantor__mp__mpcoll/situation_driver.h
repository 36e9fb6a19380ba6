#pragma once
// The shape the situation drivers share: ECB load, passes and the end of the
// step.
#include "game/tu/vantor__mp__mpcoll/mpcoll_steps.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// The return address of a driver's call: the block offset in the 276-byte
// form every member without a floor callback shares, else the bl's own.
template <u32 Fn, u32 Target, u32 Offset, bool Callback>
u32 driver_return(Cpu& cpu) {
  if constexpr (Callback)
    return return_after_bl<Fn, Target>(cpu);
  else
    return Fn + Offset;
}

// A block-dispatched driver that loads the ECB from its source, keeping the
// target's bottom point when it is locked, then runs the substeps with
// Resolver and closes the step. With a floor callback (r4, r5) it hands the
// callback to the floor resolver through the two step globals.
template <u32 Fn, u32 J, u32 Flags, u32 Resolver, u32 End, bool Callback>
void source_driver(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  constexpr u32 kFrame = Callback ? 56 : 40;
  constexpr u32 kRecordReg = Callback ? 29 : 30;
  enter_frame(cpu, kFrame);
  save_fpr(cpu, 31, kFrame - 8);
  save_fpr(cpu, 30, kFrame - 16);
  save_gpr(cpu, 31, kFrame - 20);
  save_gpr(cpu, 30, kFrame - 24);
  if constexpr (Callback) {
    save_gpr(cpu, 29, kFrame - 28);
    r.gpr[30] = r.gpr[4];
    r.gpr[31] = r.gpr[5];
  }
  r.gpr[kRecordReg] = r.gpr[3];
  const u32 c = r.gpr[3];
  rt::call_guest(cpu, at::mpCollPrev, driver_return<Fn, at::mpCollPrev, 0x24, Callback>(cpu));
  const auto locked = [&] {
    r.gpr[0] = rt::read32(cpu, c + cd::ecb_flags) & cd::ecb_bottom_locked;
    ppc::record(r, r.gpr[0]);
    return r.gpr[0] != 0;
  };
  const u32 bottom = c + cd::ecb_target + pt::bottom;
  const bool kept = locked();
  if (kept) {
    set_fpr(r, 30, f32_at(cpu, bottom + pt::x));
    set_fpr(r, 31, f32_at(cpu, bottom + pt::y));
  }
  r.gpr[0] = rt::read32(cpu, c + cd::ecb_source);
  ppc::cmpw(r, 0, r.gpr[0], 1);
  r.gpr[3] = c;
  if (r.gpr[0] == cd::ecb_source_joints) {
    r.gpr[4] = J;
    rt::call_guest(cpu, at::mpColl_LoadECB_JObj, driver_return<Fn, at::mpColl_LoadECB_JObj, 0x50, Callback>(cpu));
  } else {
    rt::call_guest(cpu, at::mpColl_LoadECB_Fixed, driver_return<Fn, at::mpColl_LoadECB_Fixed, 0x5C, Callback>(cpu));
  }
  if (locked()) {
    if (!kept) rt::check_unset_register(cpu);
    store_f32(cpu, bottom + pt::x, r.fpr[30].ps0);
    store_f32(cpu, bottom + pt::y, r.fpr[31].ps0);
  }
  r.gpr[3] = c;
  rt::call_guest(cpu, at::mpColl_80042384, driver_return<Fn, at::mpColl_80042384, 0x78, Callback>(cpu));
  hand_over_contacts(cpu, c);
  tiny_test(cpu, c);
  if constexpr (Callback) {
    rt::write32(cpu, sda_address(cpu, at::mpColl_804D64A0), r.gpr[30]);
    rt::write32(cpu, sda_address(cpu, at::mpColl_804D64A4), r.gpr[31]);
  }
  r.gpr[3] = Resolver;
  r.gpr[4] = c;
  r.gpr[5] = Flags;
  rt::call_guest(cpu, at::mpColl_80043754, driver_return<Fn, at::mpColl_80043754, 0xDC, Callback>(cpu));
  r.gpr[31] = r.gpr[3];
  r.gpr[3] = c;
  r.gpr[4] = r.gpr[31];
  r.gpr[5] = End;
  rt::call_guest(cpu, at::mpCollEnd, driver_return<Fn, at::mpCollEnd, 0xF0, Callback>(cpu));
  r.gpr[3] = r.gpr[31];
  restore_fpr(cpu, 31, kFrame - 8);
  restore_fpr(cpu, 30, kFrame - 16);
  restore_gpr(cpu, 31, kFrame - 20);
  restore_gpr(cpu, 30, kFrame - 24);
  if constexpr (Callback) restore_gpr(cpu, 29, kFrame - 28);
  leave_frame(cpu, kFrame);
  leave_block_port(cpu, entry_lr);
}

// How a structured driver builds the target ECB.
enum class EcbStep { kSource, kGivenBox };

// The joint loader's options of the structured source drivers.
constexpr u32 kPlainJointOptions = 0x12;

// A structured driver: the same sequence without the locked bottom, the
// box either from the source or given at r4.
template <EcbStep Step, u32 Flags, u32 Resolver, u32 End, bool Callback>
void plain_driver(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const u32 box_or_callback = r.gpr[4];
  const u32 argument = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, Callback ? 40 : 24);
  call_args<kBody, at::mpCollPrev>(cpu, c);
  if constexpr (Step == EcbStep::kGivenBox) {
    call_args<kBody, at::mpColl_80042C58>(cpu, c, box_or_callback);
  } else {
    if (rt::read32(cpu, c + cd::ecb_source) == cd::ecb_source_joints)
      call_args<kBody, at::mpColl_LoadECB_JObj>(cpu, c, kPlainJointOptions);
    else
      call_args<kBody, at::mpColl_LoadECB_Fixed>(cpu, c);
    call_args<kBody, at::mpColl_80042384>(cpu, c);
  }
  if constexpr (Callback)
    cpu.regs.gpr[3] = run_pass(cpu, c, Resolver, Flags, End, box_or_callback, argument);
  else
    cpu.regs.gpr[3] = run_pass(cpu, c, Resolver, Flags, End);
}

constexpr u32 kGrounded = at::mpColl_8004ACE4;

constexpr u32 kCeilingSide = at::mpColl_8004C534;

constexpr EcbStep kSource = EcbStep::kSource;

constexpr EcbStep kGivenBox = EcbStep::kGivenBox;

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
