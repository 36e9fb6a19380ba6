// Animation states: their pool, loading from descriptors, the frame and bit
// setters, the per-frame advance with looping, the end-callback counters,
// and the walk that applies a function to every state of an object tree.
#include "game/port.h"
#include "game/records/tul_aobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/paired_single.h"
#include "game/shared/pool_object.h"
#include "game/shared/saved_registers.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_tulcore_baselib_aobj {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 __va_arg = 0x80322620;
constexpr u32 __cvt_sll_flt = 0x80322DA0;
constexpr u32 __cvt_dbl_usll = 0x80322E54;
constexpr u32 TUL_AObjInitAllocData = 0x80363FC8;
constexpr u32 TUL_AObjGetAllocData = 0x80363FF8;
constexpr u32 TUL_AObjGetFlags = 0x80364004;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_AObjClearFlags = 0x80364038;
constexpr u32 TUL_AObjSetFObj = 0x80364054;
constexpr u32 TUL_AObjInitEndCallBack = 0x803640A0;
constexpr u32 TUL_AObjInvokeCallBacks = 0x803640B0;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjStopAnim = 0x8036414C;
constexpr u32 TUL_AObjInterpretAnim = 0x80364190;
constexpr u32 fmodf = 0x80364340;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 TUL_AObjAlloc = 0x8036453C;
constexpr u32 TUL_AObjFree = 0x803645A8;
constexpr u32 callbackForeachFunc = 0x803645D8;
constexpr u32 TObjForeachAnim = 0x803646F4;
constexpr u32 RObjForeachAnim = 0x80364768;
constexpr u32 DObjForeachAnim = 0x803647DC;
constexpr u32 JObjForeachAnim = 0x80364924;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_AObjSetRewindFrame = 0x8036531C;
constexpr u32 TUL_AObjSetEndFrame = 0x8036532C;
constexpr u32 TUL_AObjSetCurrentFrame = 0x8036533C;
constexpr u32 _TUL_AObjForgetMemory = 0x80365390;
constexpr u32 TUL_FObjRemoveAll = 0x8036A99C;
constexpr u32 TUL_FObjReqAnimAll = 0x8036AA80;
constexpr u32 TUL_FObjStopAnimAll = 0x8036AB78;
constexpr u32 TUL_FObjInterpretAnimAll = 0x8036B6CC;
constexpr u32 TUL_FObjLoadDesc = 0x8036B73C;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjUnref = 0x8037115C;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_IDGetDataFromTable = 0x8037CF98;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_Vozaz = 0x80388278;
constexpr u32 obj_header_file = 0x80405FB8;
constexpr u32 obj_ref_expression = 0x80405FC4;
constexpr u32 foreach_arg_jump_table = 0x80405FEC;  // 12 words: the call block of each argument type
constexpr u32 foreach_arg_type_message = 0x8040601C;
constexpr u32 foreach_obj_type_message = 0x8040603C;
constexpr u32 aobj_alloc_data = 0x804C0880;
constexpr u32 aobj_file = 0x804D5D08;
constexpr u32 aobj_alloc_expression = 0x804D5D10;
constexpr u32 aobj_jobj_expression = 0x804D5D14;
constexpr u32 endcallback_list = 0x804D7628;
constexpr u32 TUL_AObj_804D762C = 0x804D762C;  // interpretations that left their state stopped
constexpr u32 TUL_AObj_804D7630 = 0x804D7630;  // interpretations that left it running
constexpr u32 aobj_restart_rate = 0x804DE438;  // f32: the rate after a request or a wrap; the loaded rewind frame
constexpr u32 aobj_initial_rate = 0x804DE43C;  // f32
}  // namespace at

namespace aobj = tul_aobj;

u32 flags_of(Cpu& cpu, u32 state) { return word(cpu, state + aobj::flags); }
void set_flags(Cpu& cpu, u32 state, u32 value) { set_word(cpu, state + aobj::flags, value); }

// ---- the pool and the setters --------------------------------------------

void TUL_AObjInitAllocData(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::TUL_ObjAllocInit>(cpu, {at::aobj_alloc_data, aobj::kSize, 4});
}

void TUL_AObjGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::aobj_alloc_data; }

void TUL_AObjGetFlags(Cpu& cpu) {
  const u32 state = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = state == 0 ? 0 : flags_of(cpu, state);
}

void TUL_AObjSetFlags(Cpu& cpu) {
  const u32 state = cpu.regs.gpr[3];
  if (state != 0) set_flags(cpu, state, flags_of(cpu, state) | (cpu.regs.gpr[4] & aobj::kCallerBits));
}

void TUL_AObjClearFlags(Cpu& cpu) {
  const u32 state = cpu.regs.gpr[3];
  if (state != 0) set_flags(cpu, state, flags_of(cpu, state) & ~(cpu.regs.gpr[4] & aobj::kCallerBits));
}

void TUL_AObjSetFObj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 state = cpu.regs.gpr[3];
  const u32 list = cpu.regs.gpr[4];
  if (state == 0) return;
  const u32 old = word(cpu, state + aobj::fobj);
  if (old != 0) call_from<kBody, at::TUL_FObjRemoveAll>(cpu, {old});
  set_word(cpu, state + aobj::fobj, list);
}

void TUL_AObjInitEndCallBack(Cpu& cpu) {
  set_word(cpu, at::TUL_AObj_804D762C, 0);
  set_word(cpu, at::TUL_AObj_804D7630, 0);
}

// The end callbacks run when some interpretation since the counters were
// zeroed stopped its state and none left one running.
void TUL_AObjInvokeCallBacks(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 24, 31, 20);
  if (word(cpu, at::TUL_AObj_804D762C) != 0 && word(cpu, at::TUL_AObj_804D7630) == 0) {
    for (r.gpr[31] = word(cpu, at::endcallback_list); r.gpr[31] != 0; r.gpr[31] = word(cpu, r.gpr[31])) {
      r.gpr[12] = word(cpu, r.gpr[31] + 4);
      r.lr = r.gpr[12];
      rt::call_guest(cpu, r.gpr[12], return_after_indirect_call<at::TUL_AObjInvokeCallBacks>(cpu));
    }
  }
  leave_saved_frame(cpu, frame);
}

// Sets the frame, clears the stopped bit, marks the request and restarts the
// tracks there; the frame is taken as a single.
void request_at(Cpu& cpu, u32 state, f64 frame) {
  const f64 start = float_argument(frame);
  store_f32(cpu, state + aobj::current_frame, start);
  set_flags(cpu, state, (flags_of(cpu, state) & 0xB7FFFFFF) | aobj::kRequested);
  call_with_floats(cpu, at::TUL_FObjReqAnimAll, {word(cpu, state + aobj::fobj)}, {start});
}

void TUL_AObjReqAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 state = cpu.regs.gpr[3];
  if (state != 0) request_at(cpu, state, cpu.regs.fpr[1].ps0);
}

void TUL_AObjStopAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 state = cpu.regs.gpr[3];
  if (state == 0) return;
  call_with_floats(cpu, at::TUL_FObjStopAnimAll,
                   {word(cpu, state + aobj::fobj), cpu.regs.gpr[4], cpu.regs.gpr[5]},
                   {f32_at(cpu, state + aobj::rate)});
  set_flags(cpu, state, flags_of(cpu, state) | aobj::kStopped);
}

// ---- the per-frame advance -----------------------------------------------

// f1 = the rate the tracks are interpreted with, kept there from the
// advance to the call of the tracks unless a wrap calls out between.
void TUL_AObjInterpretAnim(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 40, 29, 28);
  r.gpr[31] = r.gpr[3];
  r.gpr[30] = r.gpr[5];
  r.gpr[29] = r.gpr[4];
  const u32 state = r.gpr[31];
  const auto tracks = [&] { return word(cpu, state + aobj::fobj); };
  const auto set_tracks_args = [&] {
    r.gpr[3] = tracks();
    r.gpr[4] = r.gpr[29];
    r.gpr[5] = r.gpr[30];
  };
  if (state == 0 || (flags_of(cpu, state) & aobj::kStopped)) {
    leave_saved_frame(cpu, frame);
    return;
  }
  const u32 flags = flags_of(cpu, state);
  if (flags & aobj::kRequested) {
    set_flags(cpu, state, flags & 0xF7FFFFFF);
    lfs(cpu, 1, at::aobj_restart_rate);
  } else {
    lfs(cpu, 1, state + aobj::rate);
    const f64 advanced = ppc::fadds(f32_at(cpu, state + aobj::current_frame), r.fpr[1].ps0);
    store_f32(cpu, state + aobj::current_frame, advanced);
  }
  if (flags_of(cpu, state) & aobj::kLooping) {
    const f64 end = f32_at(cpu, state + aobj::end_frame);
    if (fcmp_less_or_equal(r, end, f32_at(cpu, state + aobj::current_frame))) {
      if (fcmp_less(r, f32_at(cpu, state + aobj::rewind_frame), end)) {
        set_tracks_args();
        call_guest_at_bl<at::TUL_AObjInterpretAnim, at::TUL_FObjStopAnimAll, 0>(cpu);
        const f64 rewind = f32_at(cpu, state + aobj::rewind_frame);
        r.fpr[2] = single_result(ppc::fsubs(f32_at(cpu, state + aobj::end_frame), rewind));
        r.fpr[1] = single_result(ppc::fsubs(f32_at(cpu, state + aobj::current_frame), rewind));
        call_guest_at_bl<at::TUL_AObjInterpretAnim, at::fmodf>(cpu);
        store_f32(cpu, state + aobj::current_frame, ppc::fadds(f32_at(cpu, state + aobj::rewind_frame), r.fpr[1].ps0));
        r.gpr[3] = tracks();
        lfs(cpu, 1, state + aobj::current_frame);
        call_guest_at_bl<at::TUL_AObjInterpretAnim, at::TUL_FObjReqAnimAll>(cpu);
      } else {
        store_f32(cpu, state + aobj::current_frame, end);
      }
      set_flags(cpu, state, flags_of(cpu, state) | aobj::kEndReached);
      lfs(cpu, 1, at::aobj_restart_rate);
    } else {
      set_flags(cpu, state, flags_of(cpu, state) & 0xFBFFFFFF);
    }
  } else {
    set_flags(cpu, state, flags_of(cpu, state) & 0xFBFFFFFF);
  }
  set_tracks_args();
  if (flags_of(cpu, state) & aobj::kNoUpdate) r.gpr[5] = 0;
  call_guest_at_bl<at::TUL_AObjInterpretAnim, at::TUL_FObjInterpretAnimAll>(cpu);
  if (!(flags_of(cpu, state) & aobj::kLooping) &&
      fcmp_less_or_equal(r, f32_at(cpu, state + aobj::end_frame), f32_at(cpu, state + aobj::current_frame))) {
    set_tracks_args();
    lfs(cpu, 1, state + aobj::rate);
    call_guest_at_bl_or_last<at::TUL_AObjInterpretAnim, at::TUL_FObjStopAnimAll, 1>(cpu);
    set_flags(cpu, state, flags_of(cpu, state) | aobj::kStopped);
  }
  const u32 counter = (flags_of(cpu, state) & aobj::kStopped) ? at::TUL_AObj_804D762C : at::TUL_AObj_804D7630;
  set_word(cpu, counter, word(cpu, counter) + 1);
  leave_saved_frame(cpu, frame);
}

// x - y*q, q the quotient truncated through the runtime's 64-bit integer
// conversions; x itself when |y| > |x|.
void fmodf(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_fpr(cpu, 31, 32);
  r.fpr[31].ps0 = r.fpr[2].ps0;
  save_fpr(cpu, 30, 24);
  r.fpr[30].ps0 = r.fpr[1].ps0;
  if (!fcmp_greater(r, ppc::fabs(r.fpr[31].ps0), ppc::fabs(r.fpr[30].ps0))) {
    r.fpr[1] = single_result(ppc::fdivs(r.fpr[30].ps0, r.fpr[31].ps0));
    call_guest_at_bl<at::fmodf, at::__cvt_dbl_usll>(cpu);
    call_guest_at_bl<at::fmodf, at::__cvt_sll_flt>(cpu);
    r.fpr[1] = single_result(ppc::fnmsubs(r.fpr[31].ps0, r.fpr[1].ps0, r.fpr[30].ps0));
  }
  restore_fpr(cpu, 31, 32);
  restore_fpr(cpu, 30, 24);
  leave_frame(cpu, 40);
  leave_block_port(cpu, entry_lr);
}

// ---- creation and removal ------------------------------------------------

// Takes a reference to a joint found in the ID table: the count at +4 is
// raised and read back; 0xFFFF there asserts.
void reference_joint(Cpu& cpu, u32 joint) {
  const u32 count = joint + 4;
  rt::write16(cpu, count, u16(rt::read16(cpu, count) + 1));
  if (rt::read16(cpu, count) == 0xFFFF) {
    set_args(cpu, {at::obj_header_file, 93, at::obj_ref_expression});
    call_guest_at_bl<at::TUL_AObjLoadDesc, at::__assert>(cpu);
  }
}

// A word of the loaded state set, what it held before given to Release.
template <u32 Release>
void replace_owned(Cpu& cpu, u32 field, u32 value) {
  const u32 old = word(cpu, field);
  if (old != 0) {
    cpu.regs.gpr[3] = old;
    call_guest_at_bl<at::TUL_AObjLoadDesc, Release>(cpu);
  }
  set_word(cpu, field, value);
}

// r29 = the descriptor, r31 = the state, r30 = the loaded tracks and then
// the joint.
void TUL_AObjLoadDesc(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 32, 29, 20);
  r.gpr[29] = r.gpr[3];
  const u32 desc = r.gpr[29];
  if (desc == 0) {
    r.gpr[3] = 0;
    leave_saved_frame(cpu, frame);
    return;
  }
  call_guest_at_bl<at::TUL_AObjLoadDesc, at::TUL_AObjAlloc>(cpu);
  r.gpr[31] = r.gpr[3];
  const u32 state = r.gpr[31];
  if (state != 0) set_flags(cpu, state, flags_of(cpu, state) | (word(cpu, desc + tul_aobj_desc::flags) & aobj::kCallerBits));
  r.gpr[3] = state;
  lfs(cpu, 1, at::aobj_restart_rate);
  call_guest_at_bl<at::TUL_AObjLoadDesc, at::TUL_AObjSetRewindFrame>(cpu);
  r.gpr[3] = state;
  lfs(cpu, 1, desc + tul_aobj_desc::end_frame);
  call_guest_at_bl<at::TUL_AObjLoadDesc, at::TUL_AObjSetEndFrame>(cpu);
  r.gpr[3] = word(cpu, desc + tul_aobj_desc::fobj_desc);
  call_guest_at_bl<at::TUL_AObjLoadDesc, at::TUL_FObjLoadDesc>(cpu);
  r.gpr[30] = r.gpr[3];
  if (state != 0) replace_owned<at::TUL_FObjRemoveAll>(cpu, state + aobj::fobj, r.gpr[30]);
  const u32 id = word(cpu, desc + tul_aobj_desc::object_id);
  if (id != 0) {
    set_args(cpu, {0, id, 0});
    call_guest_at_bl<at::TUL_AObjLoadDesc, at::TUL_IDGetDataFromTable>(cpu);
    r.gpr[30] = r.gpr[3];
    if (r.gpr[30] != 0) {
      reference_joint(cpu, r.gpr[30]);
    } else {
      r.gpr[3] = word(cpu, desc + tul_aobj_desc::object_id);
      call_guest_at_bl<at::TUL_AObjLoadDesc, at::TUL_JObjLoadJoint>(cpu);
      r.gpr[30] = r.gpr[3];
    }
    if (state != 0) replace_owned<at::TUL_JObjUnref>(cpu, state + aobj::object, r.gpr[30]);
  }
  r.gpr[3] = state;
  leave_saved_frame(cpu, frame);
}

void TUL_AObjRemove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 state = cpu.regs.gpr[3];
  if (state == 0) return;
  const u32 tracks = word(cpu, state + aobj::fobj);
  if (tracks != 0) call_from<kBody, at::TUL_FObjRemoveAll>(cpu, {tracks});
  set_word(cpu, state + aobj::fobj, 0);
  const u32 joint = word(cpu, state + aobj::object);
  if (joint != 0) call_from<kBody, at::TUL_JObjUnref>(cpu, {joint});
  set_word(cpu, state + aobj::object, 0);
  call_from<kBody, at::TUL_AObjFree>(cpu, {state});
}

// A stopped state with the initial rate, all else zero.
void TUL_AObjAlloc(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 16, 31, 12);
  alloc_cleared_object(cpu, at::aobj_alloc_data, aobj::kSize, {at::aobj_file, 489, at::aobj_alloc_expression},
                       [&](u32 target) { call_from_allocation<at::TUL_AObjAlloc, at::TUL_ObjAlloc>(cpu, target); });
  r.gpr[0] = aobj::kStopped;
  set_flags(cpu, r.gpr[31], aobj::kStopped);
  lfs(cpu, 0, at::aobj_initial_rate);
  stfs(cpu, 0, r.gpr[31] + aobj::rate);
  r.gpr[3] = r.gpr[31];
  leave_saved_frame(cpu, frame);
}

void TUL_AObjFree(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 state = cpu.regs.gpr[3];
  if (state != 0) call_from<kBody, at::TUL_ObjFree>(cpu, {at::aobj_alloc_data, state});
}

// ---- the walk --------------------------------------------------------------

// The load of each call block of callbackForeachFunc, in address order.
enum class ArgLoad : u8 { none, f1, r4, r5, r6 };
constexpr ArgLoad kCallBlockLoads[12] = {ArgLoad::none, ArgLoad::f1, ArgLoad::r4, ArgLoad::r4,
                                         ArgLoad::none, ArgLoad::none, ArgLoad::f1, ArgLoad::r5,
                                         ArgLoad::r5, ArgLoad::f1, ArgLoad::r6, ArgLoad::r6};
constexpr u32 kCallbackForeachSize = 284;

// The call blocks are found in the guest code: each starts with mr r12,r6,
// and its rank among those starts picks its load. Any other address inside
// the function starts no block.
constexpr u32 kMrR12R6 = 0x7CCC3378;
u32 call_block_rank(Cpu& cpu, u32 block) {
  if (word(cpu, block) != kMrR12R6) return 12;
  u32 rank = 0;
  for (u32 pc = at::callbackForeachFunc; pc < block; pc += 4) rank += word(cpu, pc) == kMrR12R6;
  return rank;
}

// r3 = state, r4 = holder, r5 = holder type, r6 = function, r7 = argument
// type, r8 = argument pointer: the function with the registers of its
// argument type, the value loaded from the argument pointer.
void callbackForeachFunc(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 8);
  ppc::cmplw(r, 0, r.gpr[7], 11);
  if (r.gpr[7] <= 11) {
    r.gpr[9] = at::foreach_arg_jump_table;
    r.gpr[0] = word(cpu, r.gpr[9] + 4 * r.gpr[7]);
    r.ctr = r.gpr[0];
    const u32 block = r.ctr & ~3u;
    if (block - at::callbackForeachFunc >= kCallbackForeachSize) {
      rt::tail_call_guest(cpu, block);
      return;
    }
    const u32 rank = call_block_rank(cpu, block);
    if (rank >= 12) no_block("callbackForeachFunc", block);
    r.gpr[12] = r.gpr[6];
    const ArgLoad load = kCallBlockLoads[rank];
    switch (load) {
      case ArgLoad::none: break;
      case ArgLoad::f1: lfs(cpu, 1, r.gpr[8]); break;
      case ArgLoad::r4: r.gpr[4] = word(cpu, r.gpr[8]); break;
      case ArgLoad::r5: r.gpr[5] = word(cpu, r.gpr[8]); break;
      case ArgLoad::r6: r.gpr[6] = word(cpu, r.gpr[8]); break;
    }
    r.lr = r.gpr[12];
    // mr r12, r6; the load; mtlr r12; blrl.
    rt::call_guest(cpu, r.gpr[12] & ~3u, block + (load == ArgLoad::none ? 12 : 16));
  }
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

// The registers of a visit: r3-r5 as given, then the applied function, the
// argument type and the argument pointer from the walker's registers.
template <u32 Walker, u32 K>
void visit(Cpu& cpu, u32 state, u32 holder, u32 type, u32 function_reg, u32 code_reg, u32 arg_reg) {
  rt::Regs& r = cpu.regs;
  set_args(cpu, {state, holder, type, r.gpr[function_reg], r.gpr[code_reg], r.gpr[arg_reg]});
  call_guest_at_bl_or_last<Walker, at::callbackForeachFunc, K>(cpu);
}

// A walker called with the list head and the mask, function, argument type
// and argument pointer in r4-r7 from the given registers.
template <u32 Caller, u32 Walker, u32 K = 0>
void walk(Cpu& cpu, u32 head, u32 mask_reg, u32 function_reg, u32 code_reg, u32 arg_reg) {
  rt::Regs& r = cpu.regs;
  set_args(cpu, {head, r.gpr[mask_reg], r.gpr[function_reg], r.gpr[code_reg], r.gpr[arg_reg]});
  call_guest_at_bl_or_last<Caller, Walker, K>(cpu);
}

// TObjForeachAnim and RObjForeachAnim: r27 the cursor, r28 the function,
// r29 the argument type, r30 the argument pointer, r31 the mask test.
template <u32 Function, u32 NextField, u32 StateField, u32 MaskBit, u32 Type>
void list_foreach(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 56);
  save_gprs(cpu, 27, 36);
  r.gpr[27] = r.gpr[3];
  r.gpr[28] = r.gpr[5];
  r.gpr[29] = r.gpr[6];
  r.gpr[30] = r.gpr[7];
  r.gpr[31] = r.gpr[4] & MaskBit;
  for (; r.gpr[27] != 0; r.gpr[27] = word(cpu, r.gpr[27] + NextField)) {
    const u32 state = word(cpu, r.gpr[27] + StateField);
    if (r.gpr[31] != 0 && state != 0) visit<Function, 0>(cpu, state, r.gpr[27], Type, 28, 29, 30);
  }
  restore_gprs(cpu, 27, 36);
  leave_frame(cpu, 56);
  leave_block_port(cpu, entry_lr);
}

void TObjForeachAnim(Cpu& cpu) { list_foreach<at::TObjForeachAnim, 0x08, 0x64, 0x400, 11>(cpu); }
void RObjForeachAnim(Cpu& cpu) { list_foreach<at::RObjForeachAnim, 0x00, 0x18, 0x200, 10>(cpu); }

// Holder records of the walk: the fields it follows.
namespace dobj {
constexpr u32 next = 0x04, mobj = 0x08, pobj = 0x0C, aobj = 0x10;
}
namespace mobj {
constexpr u32 tobj = 0x08, aobj = 0x14;
}
namespace tobj {
constexpr u32 next = 0x08, aobj = 0x64;
}
namespace pobj {
constexpr u32 flags = 0x0C, shape_set = 0x14;
constexpr u32 kShapeAnimMask = 0x3000, kShapeAnim = 0x1000;
constexpr u32 shape_aobj = 0x20;  // in the shape set
}  // namespace pobj
namespace robj {
constexpr u32 next = 0x00, aobj = 0x18;
}
namespace cobj {
constexpr u32 eye = 0x24, interest = 0x28, aobj = 0x84;
}
namespace lobj {
constexpr u32 next = 0x0C, position = 0x18, interest = 0x1C, aobj = 0x48;
}
namespace wobj {
constexpr u32 aobj = 0x18, robj = 0x1C;
}
constexpr u32 kFogAObj = 0x1C;

// The state of a polygon object's shape set when it is shape-animated, else 0.
u32 shape_state(Cpu& cpu, u32 p) {
  if ((rt::read16(cpu, p + pobj::flags) & pobj::kShapeAnimMask) != pobj::kShapeAnim) return 0;
  const u32 set = word(cpu, p + pobj::shape_set);
  return set == 0 ? 0 : word(cpu, set + pobj::shape_aobj);
}

// r28 the cursor, r29 the function, r30 the argument type, r31 the argument
// pointer; r23-r26 the tests of mask bits 0x100, 0x400, 0x80 and 0x4.
void DObjForeachAnim(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 72);
  save_gprs(cpu, 23, 36);
  const u32 mask = r.gpr[4];
  r.gpr[28] = r.gpr[3];
  r.gpr[29] = r.gpr[5];
  r.gpr[30] = r.gpr[6];
  r.gpr[31] = r.gpr[7];
  r.gpr[23] = mask & 0x100;
  r.gpr[24] = mask & 0x400;
  r.gpr[25] = mask & 0x80;
  r.gpr[26] = mask & 0x4;
  for (; r.gpr[28] != 0; r.gpr[28] = word(cpu, r.gpr[28] + dobj::next)) {
    const u32 d = r.gpr[28];
    const u32 own = word(cpu, d + dobj::aobj);
    if (r.gpr[26] != 0 && own != 0) visit<at::DObjForeachAnim, 0>(cpu, own, d, 3, 29, 30, 31);
    r.gpr[27] = word(cpu, d + dobj::mobj);
    if (r.gpr[27] != 0) {
      const u32 material = word(cpu, r.gpr[27] + mobj::aobj);
      if (r.gpr[25] != 0 && material != 0) visit<at::DObjForeachAnim, 1>(cpu, material, r.gpr[27], 8, 29, 30, 31);
      for (r.gpr[27] = word(cpu, r.gpr[27] + mobj::tobj); r.gpr[27] != 0; r.gpr[27] = word(cpu, r.gpr[27] + tobj::next)) {
        const u32 texture = word(cpu, r.gpr[27] + tobj::aobj);
        if (r.gpr[24] != 0 && texture != 0) visit<at::DObjForeachAnim, 2>(cpu, texture, r.gpr[27], 11, 29, 30, 31);
      }
    }
    const u32 p = word(cpu, d + dobj::pobj);
    if (r.gpr[23] != 0 && p != 0) {
      const u32 shape = shape_state(cpu, p);
      if (shape != 0) visit<at::DObjForeachAnim, 3>(cpu, shape, p, 9, 29, 30, 31);
    }
  }
  restore_gprs(cpu, 23, 36);
  leave_frame(cpu, 72);
  leave_block_port(cpu, entry_lr);
}

// The parts of the joint walk done in place for the joint and for each
// child: its own state and its reference objects.
template <u32 K>
void walk_joint_state(Cpu& cpu, u32 joint) {
  const u32 own = word(cpu, joint + tul_jobj::aobj);
  if (cpu.regs.gpr[31] != 0 && own != 0) visit<at::JObjForeachAnim, K>(cpu, own, joint, 6, 27, 28, 29);
}
template <u32 K>
void walk_joint_robjs(Cpu& cpu, u32 joint) {
  rt::Regs& r = cpu.regs;
  for (r.gpr[30] = word(cpu, joint + tul_jobj::robj); r.gpr[30] != 0; r.gpr[30] = word(cpu, r.gpr[30] + robj::next)) {
    const u32 state = word(cpu, r.gpr[30] + robj::aobj);
    if (r.gpr[21] != 0 && state != 0) visit<at::JObjForeachAnim, K>(cpu, state, r.gpr[30], 10, 27, 28, 29);
  }
}

// r25 the joint; r26-r29 mask, function, argument type and argument
// pointer; r31 mask & 0x20, r21 mask & 0x200, r22-r24 the display-object
// mask tests; r30 the list cursors. Two levels of the tree per call.
void JObjForeachAnim(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 80);
  save_gprs(cpu, 21, 36);
  r.gpr[25] = r.gpr[3];
  r.gpr[26] = r.gpr[4];
  r.gpr[27] = r.gpr[5];
  r.gpr[28] = r.gpr[6];
  r.gpr[29] = r.gpr[7];
  const u32 joint = r.gpr[25];
  if (joint == 0) {
    set_args(cpu, {at::aobj_file, 715, at::aobj_jobj_expression});
    call_guest_at_bl<at::JObjForeachAnim, at::__assert>(cpu);
  }
  const u32 mask = r.gpr[26];
  r.gpr[31] = mask & 0x20;
  r.gpr[21] = mask & 0x200;
  r.gpr[22] = mask & 0x4;
  r.gpr[23] = mask & 0x80;
  r.gpr[24] = mask & 0x100;
  walk_joint_state<0>(cpu, joint);
  if ((word(cpu, joint + tul_jobj::flags) & tul_jobj::kNoDObjs) == 0) {
    for (r.gpr[30] = word(cpu, joint + tul_jobj::payload); r.gpr[30] != 0; r.gpr[30] = word(cpu, r.gpr[30] + dobj::next)) {
      const u32 d = r.gpr[30];
      const u32 own = word(cpu, d + dobj::aobj);
      if (r.gpr[22] != 0 && own != 0) visit<at::JObjForeachAnim, 1>(cpu, own, d, 3, 27, 28, 29);
      const u32 m = word(cpu, d + dobj::mobj);
      if (m != 0) {
        const u32 material = word(cpu, m + mobj::aobj);
        if (r.gpr[23] != 0 && material != 0) visit<at::JObjForeachAnim, 2>(cpu, material, m, 8, 27, 28, 29);
        walk<at::JObjForeachAnim, at::TObjForeachAnim>(cpu, word(cpu, m + mobj::tobj), 26, 27, 28, 29);
      }
      const u32 p = word(cpu, d + dobj::pobj);
      if (r.gpr[24] != 0 && p != 0) {
        const u32 shape = shape_state(cpu, p);
        if (shape != 0) visit<at::JObjForeachAnim, 3>(cpu, shape, p, 9, 27, 28, 29);
      }
    }
  }
  walk_joint_robjs<4>(cpu, joint);
  if ((word(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagInstance) == 0) {
    for (u32 child = word(cpu, joint + tul_jobj::child); child != 0; child = word(cpu, child + tul_jobj::next)) {
      r.gpr[25] = child;
      walk_joint_state<5>(cpu, child);
      if ((word(cpu, child + tul_jobj::flags) & tul_jobj::kNoDObjs) == 0)
        walk<at::JObjForeachAnim, at::DObjForeachAnim>(cpu, word(cpu, child + tul_jobj::payload), 26, 27, 28, 29);
      walk_joint_robjs<6>(cpu, child);
      if ((word(cpu, child + tul_jobj::flags) & tul_jobj::JObjFlagInstance) == 0) {
        for (u32 g = word(cpu, child + tul_jobj::child); g != 0; g = word(cpu, g + tul_jobj::next)) {
          r.gpr[30] = g;
          walk<at::JObjForeachAnim, at::JObjForeachAnim>(cpu, g, 26, 27, 28, 29);
        }
      }
      child = r.gpr[25];
    }
  }
  restore_gprs(cpu, 21, 36);
  leave_frame(cpu, 80);
  leave_block_port(cpu, entry_lr);
}

// TUL_ForeachAnim's calls, through call_indirect: a visit packs its six
// words into r3-r8, a walker takes the list and the four walk words. Each
// takes its site number among the function's calls to its callee.
struct ForeachCalls {
  Cpu& cpu;
  u32 mask, function, code, arg;

  void visit_state(u32 state, u32 holder, u32 type, u32 site) const {
    rt::GuestArgs args;
    rt::push_args_iiiiii(cpu, args, state, holder, type, function, code, arg);
    rt::call_indirect(cpu, at::callbackForeachFunc, std::move(args), site);
  }
  void walk_list(u32 walker, u32 head, u32 site) const {
    set_args(cpu, {head, mask, function, code, arg});
    rt::GuestArgs args;
    args.next_gpr = 8;
    rt::call_indirect(cpu, walker, std::move(args), site);
  }
  // The holder's state when its mask bit is set and it has one.
  void visit_if(u32 bit, u32 state_word, u32 holder, u32 type, u32 site) const {
    if (!(mask & bit)) return;
    const u32 state = word(cpu, state_word);
    if (state != 0) visit_state(state, holder, type, site);
  }
  // A world position's visit and constraint walk (their sites as given).
  void world_position(u32 w, u32 visit_site, u32 walk_site) const {
    if (w == 0) return;
    visit_if(0x800, w + wobj::aobj, w, 12, visit_site);
    walk_list(at::RObjForeachAnim, word(cpu, w + wobj::robj), walk_site);
  }
};

template <u32 K>
void vozaz(Cpu& cpu, u32 line, u32 message) {
  set_args(cpu, {at::aobj_file, line, message});
  clear_float_args_flag(cpu);
  call_from<kBody, at::TUL_Vozaz, K>(cpu);
}

// r3 object, r4 object type, r5 mask, r6 function, r7 argument type, then
// the one variable argument, kept in a slot of the frame whose address every
// visit carries.
void TUL_ForeachAnim(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 176);
  rt::va_save_registers(frame);
  const u32 object = r.gpr[3];
  const u32 type = r.gpr[4];
  const u32 sp = r.gpr[1];
  const u32 list = sp + 104;
  const ForeachCalls calls{cpu, r.gpr[5], r.gpr[6], r.gpr[7], sp + 116};
  if (object == 0) return;
  rt::guest_va_start(frame, list, 5, 0);
  const u32 code = calls.code;
  if (code > 11) {
    vozaz<0>(cpu, 826, at::foreach_arg_type_message);
  } else if (code % 4 == 1) {
    const u32 p = call_from<kBody, at::__va_arg, 0>(cpu, {list, 3});
    store_f32(cpu, calls.arg, ppc::frsp(f64_at(cpu, p)));
  } else if (code % 4 != 0) {
    const u32 p = call_from<kBody, at::__va_arg, 1>(cpu, {list, 1});
    set_word(cpu, calls.arg, word(cpu, p));
  }
  switch (type) {
    case 2:
      calls.visit_if(0x2, object + cobj::aobj, object, 2, 0);
      calls.world_position(word(cpu, object + cobj::eye), 1, 0);
      calls.world_position(word(cpu, object + cobj::interest), 2, 1);
      break;
    case 3: calls.walk_list(at::DObjForeachAnim, object, 0); break;
    case 5: calls.visit_if(0x10, object + kFogAObj, object, 5, 3); break;
    case 6:
      calls.visit_if(0x20, object + tul_jobj::aobj, object, 6, 4);
      if ((word(cpu, object + tul_jobj::flags) & tul_jobj::kNoDObjs) == 0)
        calls.walk_list(at::DObjForeachAnim, word(cpu, object + tul_jobj::payload), 1);
      calls.walk_list(at::RObjForeachAnim, word(cpu, object + tul_jobj::robj), 2);
      if ((word(cpu, object + tul_jobj::flags) & tul_jobj::JObjFlagInstance) == 0)
        for (u32 c = word(cpu, object + tul_jobj::child); c != 0; c = word(cpu, c + tul_jobj::next))
          calls.walk_list(at::JObjForeachAnim, c, 0);
      break;
    case 7:
      for (u32 l = object; l != 0; l = word(cpu, l + lobj::next)) {
        calls.visit_if(0x40, l + lobj::aobj, l, 7, 5);
        calls.world_position(word(cpu, l + lobj::position), 6, 3);
        calls.world_position(word(cpu, l + lobj::interest), 7, 4);
      }
      break;
    case 8:
      calls.visit_if(0x80, object + mobj::aobj, object, 8, 8);
      calls.walk_list(at::TObjForeachAnim, word(cpu, object + mobj::tobj), 0);
      break;
    case 9:
      if (calls.mask & 0x100) {
        const u32 shape = shape_state(cpu, object);
        if (shape != 0) calls.visit_state(shape, object, 9, 9);
      }
      break;
    case 10: calls.walk_list(at::RObjForeachAnim, object, 5); break;
    case 11:
      for (u32 t = object; t != 0; t = word(cpu, t + tobj::next)) calls.visit_if(0x400, t + tobj::aobj, t, 11, 10);
      break;
    case 12: calls.world_position(object, 11, 6); break;
    default: vozaz<1>(cpu, 862, at::foreach_obj_type_message); break;
  }
}

// ---- frame setters -----------------------------------------------------------

template <u32 Field>
void set_frame_field(Cpu& cpu) {
  const u32 state = cpu.regs.gpr[3];
  if (state != 0) store_f32(cpu, state + Field, float_argument(cpu.regs.fpr[1].ps0));
}

void TUL_AObjSetRate(Cpu& cpu) { set_frame_field<aobj::rate>(cpu); }
void TUL_AObjSetRewindFrame(Cpu& cpu) { set_frame_field<aobj::rewind_frame>(cpu); }
void TUL_AObjSetEndFrame(Cpu& cpu) { set_frame_field<aobj::end_frame>(cpu); }

// A request, but only for a running state.
void TUL_AObjSetCurrentFrame(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 state = cpu.regs.gpr[3];
  if (state != 0 && !(flags_of(cpu, state) & aobj::kStopped)) request_at(cpu, state, cpu.regs.fpr[1].ps0);
}

void _TUL_AObjForgetMemory(Cpu& cpu) { set_word(cpu, at::endcallback_list, 0); }

constexpr Port kPorts[] = {
    {at::TUL_AObjInitAllocData, TUL_AObjInitAllocData, rt::return_kind::none},
    {at::TUL_AObjGetAllocData, TUL_AObjGetAllocData, rt::return_kind::r3},
    {at::TUL_AObjGetFlags, TUL_AObjGetFlags, rt::return_kind::r3},
    {at::TUL_AObjSetFlags, TUL_AObjSetFlags, rt::return_kind::none},
    {at::TUL_AObjClearFlags, TUL_AObjClearFlags, rt::return_kind::none},
    {at::TUL_AObjSetFObj, TUL_AObjSetFObj, rt::return_kind::none},
    {at::TUL_AObjInitEndCallBack, TUL_AObjInitEndCallBack, rt::return_kind::none},
    {at::TUL_AObjInvokeCallBacks, TUL_AObjInvokeCallBacks, rt::return_kind::none},
    {at::TUL_AObjReqAnim, TUL_AObjReqAnim, rt::return_kind::none},
    {at::TUL_AObjStopAnim, TUL_AObjStopAnim, rt::return_kind::none},
    {at::TUL_AObjInterpretAnim, TUL_AObjInterpretAnim, rt::return_kind::none},
    {at::fmodf, fmodf, rt::return_kind::f1},
    {at::TUL_AObjLoadDesc, TUL_AObjLoadDesc, rt::return_kind::r3},
    {at::TUL_AObjRemove, TUL_AObjRemove, rt::return_kind::none},
    {at::TUL_AObjAlloc, TUL_AObjAlloc, rt::return_kind::r3},
    {at::TUL_AObjFree, TUL_AObjFree, rt::return_kind::none},
    {at::callbackForeachFunc, callbackForeachFunc, rt::return_kind::none},
    {at::TObjForeachAnim, TObjForeachAnim, rt::return_kind::none},
    {at::RObjForeachAnim, RObjForeachAnim, rt::return_kind::none},
    {at::DObjForeachAnim, DObjForeachAnim, rt::return_kind::none},
    {at::JObjForeachAnim, JObjForeachAnim, rt::return_kind::none},
    {at::TUL_ForeachAnim, TUL_ForeachAnim, rt::return_kind::none},
    {at::TUL_AObjSetRate, TUL_AObjSetRate, rt::return_kind::none},
    {at::TUL_AObjSetRewindFrame, TUL_AObjSetRewindFrame, rt::return_kind::none},
    {at::TUL_AObjSetEndFrame, TUL_AObjSetEndFrame, rt::return_kind::none},
    {at::TUL_AObjSetCurrentFrame, TUL_AObjSetCurrentFrame, rt::return_kind::none},
    {at::_TUL_AObjForgetMemory, _TUL_AObjForgetMemory, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_aobj
