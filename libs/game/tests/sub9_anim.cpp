#include "sub9_anim.h"

#include <bit>

#include "rt/access.h"
#include "rt/symbols.h"
#include "sub8_call_sites.h"
#include "sub9_lockstep.h"

namespace korv::game::sub9 {

// Reinterprets the bit pattern and does not convert the number: 0x3F800000 becomes 1.0, not
// 1065353216.0. The next function is its exact inverse.
f32 single(u32 bits) { return std::bit_cast<f32>(bits); }
u32 bits(f32 x) { return std::bit_cast<u32>(x); }

namespace {

// The allocator stub knows a pool only by its address, so sizes are looked up here. The addresses
// repeat the kPool and kRvaluePool constants of the header and have to change with them; any other
// pool gets 64 bytes.
u32 record_size(u32 pool) {
  switch (pool) {
    case 0x804C0880: return 28;  // states
    case 0x804C08D8: return 48;  // tracks
    case 0x804C2368: return 28;  // reference objects
    case 0x804C2394: return 12;  // value references
    default: return 64;
  }
}

// __va_arg over the register save area only: words from r3 on, doubles from f1.
void va_arg(rt::Cpu& c) {
  // r3 points to the argument list: byte 0 counts general registers used, byte 1 floating-point
  // registers used, and the word at 8 locates the save area. What goes back in r3 is the address
  // of the argument, not its value.
  const u32 rec = c.regs.gpr[3];
  const u32 save = rt::read32(c, rec + 8);
  // Type 3 asks for a double. Those lie behind eight saved 4-byte words, so with two already taken
  // the third is at save + 32 + 16 = save + 48.
  if (c.regs.gpr[4] == 3) {
    const u8 n = rt::read8(c, rec + 1);
    rt::write8(c, rec + 1, u8(n + 1));
    c.regs.gpr[3] = save + 32 + 8 * n;
  } else {
    // The stored count is raised first, but the address uses the old one: with two words taken,
    // the next is at save + 8.
    const u8 n = rt::read8(c, rec);
    rt::write8(c, rec, u8(n + 1));
    c.regs.gpr[3] = save + 4 * n;
  }
}

// The guest functions of the units under test, each with its calls in the
// order of its steps (a callee repeated as often as its steps call it), so
// that ports finding the k-th call to a callee in the guest code find one.
const std::vector<sub8::CallSites>& anim_call_sites() {
  using namespace ext;
  // Short name for a callee that the traversal functions repeat many times.
  constexpr u32 cb = aobj::callbackForeachFunc;
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid and every Anim shares one table.
  static const std::vector<sub8::CallSites> sites{
      // Animation states and their traversal.
      {aobj::InitAllocData, {TUL_ObjAllocInit}},
      {aobj::SetFObj, {fobj::RemoveAll}},
      {aobj::ReqAnim, {fobj::ReqAnimAll}},
      {aobj::StopAnim, {fobj::StopAnimAll}},
      {aobj::InterpretAnim, {fobj::StopAnimAll, aobj::fmodf, fobj::ReqAnimAll, fobj::InterpretAnimAll, fobj::StopAnimAll}},
      {aobj::fmodf, {cvt_dbl_usll, cvt_sll_flt}},
      {aobj::LoadDesc,
       {aobj::Alloc, aobj::SetRewindFrame, aobj::SetEndFrame, fobj::LoadDesc, fobj::RemoveAll, TUL_IDGetDataFromTable,
        assert_, TUL_JObjLoadJoint, TUL_JObjUnref}},
      {aobj::Remove, {fobj::RemoveAll, TUL_JObjUnref, aobj::Free}},
      {aobj::Alloc, {TUL_ObjAlloc, assert_, memset}},
      {aobj::Free, {TUL_ObjFree}},
      {aobj::TObjForeachAnim, {cb}},
      {aobj::RObjForeachAnim, {cb}},
      {aobj::DObjForeachAnim, {cb, cb, cb, cb}},
      {aobj::JObjForeachAnim,
       {assert_, cb, cb, cb, aobj::TObjForeachAnim, cb, cb, cb, aobj::DObjForeachAnim, cb, aobj::JObjForeachAnim}},
      // Keyframe tracks.
      {fobj::InitAllocData, {TUL_ObjAllocInit}},
      {fobj::Remove, {fobj::Free}},
      {fobj::RemoveAll, {fobj::RemoveAll, fobj::Remove, fobj::Remove}},
      {fobj::StopAnim, {fobj::InterpretAnim}},
      {fobj::StopAnimAll, {fobj::InterpretAnim}},
      {fobj::UpdateAnim, {splGetHelmite}},
      {fobj::InterpretAnim,
       {fobj::GetState,    fobj::parsePackInfo, assert_,          fobj::parseFloat, fobj::SetState,   assert_,
        fobj::parseFloat,  fobj::SetState,      assert_,          fobj::parseFloat, fobj::SetState,   assert_,
        fobj::parseFloat,  fobj::parseFloat,    fobj::SetState,   assert_,          fobj::parseFloat, fobj::GetState,
        assert_,           fobj::LaunchKeyData, fobj::parseFloat, fobj::SetState,   fobj::UpdateAnim, assert_,
        fobj::UpdateAnim,  fobj::UpdateAnim,    fobj::SetState,   fobj::GetState,   fobj::parseFloat, assert_,
        fobj::UpdateAnim,  fobj::SetState,      fobj::parseFloat, assert_}},
      {fobj::InterpretAnimAll, {fobj::InterpretAnim}},
      {fobj::LoadDesc, {fobj::Alloc, fobj::Alloc, fobj::LoadDesc}},
      {fobj::Alloc, {TUL_ObjAlloc, assert_, memset}},
      {fobj::Free, {TUL_ObjFree}},
      // Reference objects, their constraints, limits and expressions: each
      // callee once (the range repeats them).
      {robj::InitAllocData, {TUL_ObjAllocInit}},
      {robj::AnimAll, {AObjInterpretAnim}},
      {robj::RemoveAnimAllByFlags, {AObjRemove}},
      {robj::RemoveAnimAll, {AObjRemove}},
      {robj::ReqAnimAllByFlags, {AObjReqAnim}},
      {robj::ReqAnimAll, {AObjReqAnim}},
      {robj::AddAnimAll, {AObjRemove, AObjLoadDesc}},
      {robj::GetGlobalPosition, {assert_, TUL_JObjSetupMatrixSub}},
      {robj::set_dirup_matrix, {PSVECCrossProduct, PSVECDotProduct, PSVECScale}},
      {robj::resolveCnsDirUp, {robj::GetGlobalPosition, PSVECSubtract, PSVECDotProduct, robj::set_dirup_matrix}},
      {robj::resolveCnsOrientation,
       {assert_, TUL_JObjGetFlags, TUL_JObjSetupMatrix, PSMTXCopy, PSVECMag, TUL_MtxInverseConcat, PSMTXConcat}},
      {robj::resolveLimits, {assert_, TUL_JObjMakeMatrix}},
      {robj::UpdateAll,
       {robj::GetGlobalPosition, robj::resolveCnsDirUp, robj::resolveCnsOrientation, robj::resolveLimits,
        robj::expEvaluate}},
      {robj::ResolveRefsAll, {TUL_JObjUnrefThis, TUL_IDGetDataFromTable, assert_, robj::RvalueResolveRefsAll}},
      {robj::LoadDesc, {robj::Alloc, robj::LoadDesc, robj::expLoadDesc, robj::bcexpLoadDesc, TUL_Vozaz}},
      {robj::Remove, {robj::RvalueRemoveAll, TUL_JObjUnrefThis, AObjRemove, robj::Free}},
      {robj::RemoveAll, {robj::RvalueRemoveAll, TUL_JObjUnrefThis, AObjRemove, robj::Free}},
      {robj::Alloc, {TUL_ObjAlloc, assert_, memset}},
      {robj::Free, {TUL_ObjFree}},
      {robj::expEvaluate,
       {TUL_GetNbBits, TUL_MemAlloc, OSReport, TUL_Vozaz, assert_, TUL_JObjSetupMatrixSub, TUL_MtxGetRotation,
        TUL_MtxGetScale, TUL_ByteCodeEval}},
      {robj::RvalueRemoveAll, {TUL_JObjUnrefThis, TUL_ObjFree}},
      {robj::expLoadDesc, {memset, TUL_ObjAlloc, assert_}},
      {robj::bcexpLoadDesc, {memset, TUL_ObjAlloc, assert_}},
      {robj::RvalueResolveRefsAll, {TUL_JObjUnrefThis, TUL_IDGetDataFromTable, assert_}},
      {robj::SetConstraintObj, {TUL_JObjUnrefThis, tulObjIsDescendantOf, OSReport, assert_}},
  };
  return sites;
}

// Functions that call through a function pointer (blrl): three such calls
// before the closing blr of their planted code.
const u32 kPointerCallers[] = {aobj::InvokeCallBacks, aobj::callbackForeachFunc, fobj::UpdateAnim,
                                robj::set_dirup_matrix, robj::resolveCnsOrientation, robj::UpdateAll,
                                robj::expEvaluate};

// Rewrites the last four instructions of a function. With its code ending at E, blrl goes to E -
// 16, E - 12 and E - 8, and blr to E - 4. The function must therefore be at least 16 bytes long;
// one without a known code range is left alone.
void plant_pointer_calls(rt::Cpu& cpu, u32 function) {
  const auto range = rt::function_code_range(function);
  if (!range) return;
  for (u32 i = 2; i <= 4; ++i) rt::write32(cpu, range->second - 4 * i, 0x4E800021);
  rt::write32(cpu, range->second - 4, 0x4E800020);
}

}  // namespace

// The base class loads the units first, since planting writes into the guest memory that it owns.
Anim::Anim(std::initializer_list<std::string_view> units) : Engine(std::vector<std::string_view>(units)) {
  for (const sub8::CallSites& sites : anim_call_sites()) sub8::plant_calls(cpu(), sites);
  // Must follow the table: five functions are in both lists, and the pointer calls have to end up
  // on top of whatever was planted at their tails.
  for (const u32 f : kPointerCallers) plant_pointer_calls(cpu(), f);
  stub(ext::TUL_ObjAllocInit);
  stub(ext::TUL_ObjFree);
  stub(ext::TUL_ObjAlloc, [this](rt::Cpu& c) {
    // An exhausted pool answers 0, which lets a test reach the units' own out-of-memory handling.
    if (pool_room_ == 0) {
      c.regs.gpr[3] = 0;
      return;
    }
    --pool_room_;
    const u32 at = pool_next_;
    // r3 still holds the pool address here and is replaced by the record address at the end, so
    // the size has to be read first.
    const u32 size = record_size(c.regs.gpr[3]);
    // Rounds up to 16 bytes: 28 takes 32, 12 takes 16, and 48 stays 48. The position just moves
    // forward, so a freed record is not handed out again and addresses in allocated() are
    // distinct.
    pool_next_ += (size + 15) & ~15u;
    // Fills the record with a non-zero pattern, so a unit that counts on cleared memory without
    // clearing it reads 0xA5 bytes and gives itself away.
    fill(at, size, 0xA5);
    allocated_.push_back(at);
    c.regs.gpr[3] = at;
  });
  stub(ext::cvt_dbl_usll, host_cvt_dbl_usll);
  stub(ext::cvt_sll_flt, host_cvt_sll_flt);
  stub(ext::va_arg, va_arg);
}

u32 Anim::callf(u32 addr, std::initializer_list<u32> args, f64 x) {
  // f1 is loaded ahead of the call because call() takes integer arguments only.
  set_f(1, x);
  return call(addr, args);
}

}  // namespace korv::game::sub9
