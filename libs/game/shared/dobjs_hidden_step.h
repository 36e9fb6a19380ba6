#pragma once
// The engine header's inline hide or show of every display object of a
// joint, as stage units expand it: the walk keeps the current display object
// in the calling function's frame word at r1+8, stores it there, reads it
// back for each use, and sets or clears flag 1 (hidden) of each. Caller names
// the guest call sites as for call_from: GetK the TUL_JObjGetDObj call, SetK
// and ClearK the flag calls of this copy.
#include "game/shared/guest_calls.h"
#include "rt/access.h"

namespace korv::game {

namespace dobj_calls {
constexpr u32 TUL_DObjSetFlags = 0x8035DDB8;
constexpr u32 TUL_DObjClearFlags = 0x8035DDD0;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 kHidden = 1;
constexpr u32 kNext = 0x04;
constexpr u32 kLoopWord = 8;
}  // namespace dobj_calls

template <u32 Caller, u32 GetK = rt::kSoleSite, u32 SetK = rt::kSoleSite, u32 ClearK = rt::kSoleSite>
inline void jobj_set_dobjs_hidden(rt::Cpu& cpu, u32 joint, bool hide) {
  namespace d = dobj_calls;
  const u32 slot = cpu.regs.gpr[1] + d::kLoopWord;
  u32 dobj = call_from<Caller, d::TUL_JObjGetDObj, GetK>(cpu, {joint});
  for (;;) {
    rt::write32(cpu, slot, dobj);
    if (rt::read32(cpu, slot) == 0) return;
    if (hide)
      call_from<Caller, d::TUL_DObjSetFlags, SetK>(cpu, {rt::read32(cpu, slot), d::kHidden});
    else
      call_from<Caller, d::TUL_DObjClearFlags, ClearK>(cpu, {rt::read32(cpu, slot), d::kHidden});
    const u32 held = rt::read32(cpu, slot);
    dobj = held == 0 ? 0 : rt::read32(cpu, held + d::kNext);
  }
}

}  // namespace korv::game
