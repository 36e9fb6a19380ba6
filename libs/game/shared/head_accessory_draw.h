#pragma once
// The draw hook of a fighter's extra joint tree worn on its head (a hat, a
// costume piece: its root at Fighter +0x223C): while the tree is shown
// (bit 0x20 of +0x2225) its root takes the world matrix of skeleton part 6,
// set up first, and the tree is drawn for the pass with the view matrix the
// fighter's draw routine hands over. The unit's copy of the joint header
// asserts with its own texts.
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::head_accessory {

namespace at {
inline constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
inline constexpr u32 PSMTXCopy = 0x803421D0;
inline constexpr u32 TUL_JObjDispAll = 0x803709DC;
inline constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
inline constexpr u32 __assert = 0x80388220;
inline constexpr u32 TUL_GObj_80390EB8 = 0x80390EB8;
}  // namespace at

inline constexpr u32 root = fighter::accessory_root;
inline constexpr FlagBit shown = fighter::state_flag_v;
inline constexpr u32 kHeadPart = 6;
inline constexpr u32 kPartBytes = 16;
inline constexpr u32 kWorldMatrix = 0x44;
inline constexpr u32 kKeepsMatrix = 0x03800000;

// r3 = GObj, r4 = render pass, r5 = view matrix (0 for none).
template <u32 Self, u32 File, u32 JointText, u32 MatrixText>
void draw(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 pass = cpu.regs.gpr[4];
  const u32 view = cpu.regs.gpr[5];
  if (rt::read32(cpu, fp + root) == 0 || !flag(cpu, fp, shown)) return;
  const u32 head = rt::read32(cpu, rt::read32(cpu, fp + fighter::parts) + kHeadPart * kPartBytes);
  if (head == 0) call_from<Self, at::__assert, 0>(cpu, {File, 1144, JointText});
  call_from<Self, at::TUL_JObjSetupMatrix>(cpu, {head});
  const u32 marked = rt::read32(cpu, fp + root);
  const u32 copied = rt::read32(cpu, fp + root);
  if (copied == 0) call_from<Self, at::__assert, 1>(cpu, {File, 1170, JointText});
  if (head + kWorldMatrix == 0) call_from<Self, at::__assert, 2>(cpu, {File, 1171, MatrixText});
  call_from<Self, at::PSMTXCopy>(cpu, {head + kWorldMatrix, copied + kWorldMatrix});
  rt::write32(cpu, copied + tul_jobj::flags, rt::read32(cpu, copied + tul_jobj::flags) | kKeepsMatrix);
  if (marked != 0) {
    const u32 flags = rt::read32(cpu, marked + tul_jobj::flags);
    if ((flags & tul_jobj::JObjFlagFixedMtx) != 0 || (flags & tul_jobj::JObjFlagMtxDirty) == 0)
      call_from<Self, at::TUL_JObjSetMtxDirtySub>(cpu, {marked});
  }
  const u32 mode = call_from<Self, at::TUL_GObj_80390EB8>(cpu, {pass});
  call_from<Self, at::TUL_JObjDispAll>(cpu, {rt::read32(cpu, fp + root), view, mode, 0});
}

}  // namespace korv::game::head_accessory
