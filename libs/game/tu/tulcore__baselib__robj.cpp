// Reference objects: constraints, limits, expressions and IK parameters
// attached to joints; their pools, loading and binding, their animation, and
// the per-update resolution of a joint's list (position, direction-up and
// orientation constraints, limits, expressions).
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/records/obj.h"
#include "game/records/tul_robj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/desc_chain.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/paired_single.h"
#include "game/shared/pool_object.h"
#include "game/shared/saved_registers.h"
#include "game/shared/square_root.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_tulcore_baselib_robj {
namespace {

namespace at {
// Function addresses in ascending order, called and implemented ones mixed. Those from
// TUL_RObjInitAllocData to _TUL_RObjForgetMemory, 0x8037AE34 to 0x8037CD5C, have their bodies in
// this unit and appear in kPorts.
constexpr u32 memset = 0x80003100;
constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSVECSubtract = 0x80342D78;
constexpr u32 PSVECScale = 0x80342D9C;
constexpr u32 PSVECMag = 0x80342DFC;
constexpr u32 PSVECDotProduct = 0x80342E38;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjInterpretAnim = 0x80364190;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 TUL_JObjMakeMatrix = 0x8036F1F8;
constexpr u32 TUL_JObjUnrefThis = 0x803712C0;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_MtxInverseConcat = 0x80379598;
constexpr u32 TUL_MtxGetRotation = 0x80379C24;
constexpr u32 TUL_MtxGetScale = 0x80379F88;
constexpr u32 TUL_GetNbBits = 0x8037A7EC;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_RObjInitAllocData = 0x8037AE34;
constexpr u32 TUL_RObjGetAllocData = 0x8037AE78;
constexpr u32 TUL_RvalueObjGetAllocData = 0x8037AE84;
constexpr u32 TUL_RObjSetFlags = 0x8037AE90;
constexpr u32 TUL_RObjGetByType = 0x8037AEA8;
constexpr u32 RObjUpdateFunc = 0x8037AF14;
constexpr u32 TUL_RObjAnimAll = 0x8037AF58;
constexpr u32 TUL_RObjRemoveAnimAllByFlags = 0x8037AFC0;
constexpr u32 TUL_RObjRemoveAnimAll = 0x8037B044;
constexpr u32 TUL_RObjReqAnimAllByFlags = 0x8037B0B0;
constexpr u32 TUL_RObjReqAnimAll = 0x8037B134;
constexpr u32 TUL_RObjAddAnimAll = 0x8037B1A0;
constexpr u32 TUL_RObjGetGlobalPosition = 0x8037B230;
constexpr u32 set_dirup_matrix = 0x8037B400;
constexpr u32 resolveCnsDirUp = 0x8037B648;
constexpr u32 resolveCnsOrientation = 0x8037B7B0;
constexpr u32 resolveLimits = 0x8037BD84;
constexpr u32 TUL_RObjUpdateAll = 0x8037BFB0;
constexpr u32 TUL_RObjResolveRefsAll = 0x8037C0CC;
constexpr u32 TUL_RObjLoadDesc = 0x8037C1EC;
constexpr u32 TUL_RObjRemove = 0x8037C334;
constexpr u32 TUL_RObjRemoveAll = 0x8037C3A8;
constexpr u32 TUL_RObjAlloc = 0x8037C444;
constexpr u32 TUL_RObjFree = 0x8037C4A0;
constexpr u32 expEvaluate = 0x8037C4CC;
constexpr u32 dummy_func = 0x8037C950;
constexpr u32 TUL_RvalueRemoveAll = 0x8037C958;
constexpr u32 expLoadDesc = 0x8037C9C8;
constexpr u32 bcexpLoadDesc = 0x8037CAB4;
constexpr u32 TUL_RvalueResolveRefsAll = 0x8037CBA4;
constexpr u32 TUL_RObjSetConstraintObj = 0x8037CC90;
constexpr u32 _TUL_RObjForgetMemory = 0x8037CD5C;
constexpr u32 TUL_IDGetDataFromTable = 0x8037CF98;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_ByteCodeEval = 0x803805DC;
constexpr u32 tulObjIsDescendantOf = 0x803825D8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_Vozaz = 0x80388278;
constexpr u32 robj_position_start = 0x803B9580;  // 12 bytes: the start of the position sum
constexpr u32 tulJObj = 0x80406708;
constexpr u32 robj_texts = 0x80406E68;  // the base of the unit's texts; the unbound-target condition
constexpr u32 TUL_RObj_80406E74 = 0x80406E74;  // three update codes, one per axis
constexpr u32 robj_limit_jump_table = 0x80406E80;  // 13 words: the block of each limit subtype
constexpr u32 robj_unbound_id_expression = 0x80406EB4;
constexpr u32 robj_obj_header_file = 0x80406EC4;
constexpr u32 robj_ref_count_expression = 0x80406ED0;
constexpr u32 robj_not_joint_expression = 0x80406EF4;
constexpr u32 robj_bad_type_message = 0x80406EF8;
constexpr u32 robj_arg_buf_format = 0x80406F2C;
constexpr u32 robj_unknown_id_expression = 0x80406F98;
constexpr u32 robj_not_joint_format = 0x80406FA8;
constexpr u32 robj_alloc_data = 0x804C2368;
constexpr u32 rvalue_alloc_data = 0x804C2394;
constexpr u32 robj_file = 0x804D5EB8;
constexpr u32 robj_jobj_file = 0x804D5EC0;
constexpr u32 robj_jobj_expression = 0x804D5EC8;
constexpr u32 robj_joint_expression = 0x804D5ED0;
constexpr u32 robj_alloc_expression = 0x804D5ED4;
constexpr u32 robj_empty_message = 0x804D5ED8;
constexpr u32 robj_rvalue_expression = 0x804D5EDC;
// One argument buffer serves all expressions: its address, and its capacity in words. expEvaluate
// allocates it on first use and _TUL_RObjForgetMemory clears both words.
constexpr u32 arg_buf = 0x804D76E8;
constexpr u32 arg_buf_size = 0x804D76EC;
constexpr u32 robj_half = 0x804DE6A0;
constexpr u32 robj_one = 0x804DE6A8;
constexpr u32 robj_int_bias = 0x804DE6B0;
constexpr u32 robj_eps = 0x804DE6B8;
constexpr u32 robj_zero = 0x804DE6BC;
constexpr u32 robj_three = 0x804DE6C0;
constexpr u32 robj_result_scale = 0x804DE6C8;  // f32: results of subtypes 1-3
constexpr u32 robj_rotation_scale = 0x804DE6CC;  // f32: every rotation input
}  // namespace at

namespace robj = tul_robj;
namespace jobj = tul_jobj;

// TUL_Exp, the expression record at robj::exp, and TUL_Rvalue, one of its inputs.
namespace exp_rec {
// func is a native function's address or a byte-code program, as is_bytecode tells. rvalues heads
// the input list. nb_args holds 0xFFFFFFFF until the first evaluation has counted the arguments.
constexpr u32 func = 0, rvalues = 4, nb_args = 8, is_bytecode = 12, kSize = 16;
}
namespace rvalue {
// A list node: properties is a mask of the joint values to pass, and jobj is 0 until
// TUL_RvalueResolveRefsAll binds it.
constexpr u32 next = 0, properties = 4, jobj = 8, kSize = 12;
}
// TUL_ExpDesc and its TUL_RvalueDesc array.
namespace exp_desc {
// rvalues points to an array rather than a list; an element whose id is 0 ends it.
constexpr u32 func = 0, rvalues = 4;
}
namespace rvalue_desc {
constexpr u32 properties = 0, id = 4, kSize = 8;
}
// TUL_RObjDesc and TUL_RObjAnimDesc.
namespace robj_desc {
// What data holds depends on the type: a joint's id, a limit's single stored in the word itself,
// or a pointer to an expression descriptor or to the two IK singles.
constexpr u32 next = 0, flags = 4, data = 8;
}
namespace robj_anim_desc {
constexpr u32 next = 0, aobjdesc = 4;
}

constexpr u32 kMagicHigh = 0x43300000;
// Contains kRObjKind, so a removal with this mask passes the kind test.
constexpr u32 kAllKinds = 0x7FF;
constexpr u32 kRObjKind = 0x80;  // the animation-kind bit of reference objects

u32 flags_of(Cpu& cpu, u32 o) { return word(cpu, o + robj::flags); }
// The type bits stay in place, unshifted, to be compared with the robj::kType constants.
u32 type_of(u32 flags) { return flags & robj::kTypeMask; }
u32 sda(Cpu& cpu, u32 global) { return sda_address(cpu, global); }
f64 sda2_single(Cpu& cpu, u32 constant) { return f32_at(cpu, sda2_address(cpu, constant)); }
f64 sda2_double(Cpu& cpu, u32 constant) { return f64_at(cpu, sda2_address(cpu, constant)); }

// A joint reference taken: the individual count raised and read back; 0
// (wrapped) asserts, from a block-dispatched caller with the given return
// block, from a body through call_indirect.
enum CallForm : u8 { kBodyCalls, kBlockCalls };
template <CallForm Form, u32 K = rt::kSoleSite>
void take_individual_ref(Cpu& cpu, u32 joint, u32 file, u32 expression, u32 after = 0) {
  // The count is 16 bits wide, so 0xFFFF + 1 is stored as 0, and that is the value the assertion
  // catches. A count of 5 becomes 6 and returns at once.
  const u32 count = joint + tul_obj::ref_count_this;
  rt::write16(cpu, count, u16(rt::read16(cpu, count) + 1));
  if (rt::read16(cpu, count) != 0) return;
  set_args(cpu, {file, 158, expression});
  // The site number K matters only to the body form and the return block only to the block form.
  if constexpr (Form == kBodyCalls)
    call_from<kBody, at::__assert, K>(cpu);
  else
    rt::call_guest(cpu, at::__assert, after);
}

// A joint word rebound to the joint registered under id in the default
// table: the old joint's individual reference given back, the new one
// looked up (asserting at `line` when there is none) and referenced. texts
// is the guest's register holding the unit's text base; the guest blocks
// after the four calls are given.
struct Rebind {
  // after_missing is used only when the lookup finds nothing, and after_wrap only when the new
  // joint's count wraps to 0.
  u32 line, missing_expression;
  u32 after_unref, after_lookup, after_missing, after_wrap;
};
// The slot is a guest address, so one routine serves both the joint word of a reference object and
// that of an expression input. The order is fixed: give back, look up, store, reference.
void rebind_joint(Cpu& cpu, u32 slot, u32 id, u32 texts, const Rebind& b) {
  // Turns a text's fixed address into an offset from the base held in the guest register;
  // robj_obj_header_file, for example, becomes texts + 0x5C.
  const auto text = [&](u32 addr) { return texts + (addr - at::robj_texts); };
  // The slot's word is passed on as it is, including the 0 of an object that has not been bound
  // yet.
  cpu.regs.gpr[3] = word(cpu, slot);
  rt::call_guest(cpu, at::TUL_JObjUnrefThis, b.after_unref);
  set_args(cpu, {0, id, 0});
  rt::call_guest(cpu, at::TUL_IDGetDataFromTable, b.after_lookup);
  set_word(cpu, slot, cpu.regs.gpr[3]);
  if (word(cpu, slot) == 0) {
    set_args(cpu, {sda(cpu, at::robj_file), b.line, text(b.missing_expression)});
    rt::call_guest(cpu, at::__assert, b.after_missing);
  }
  // The slot is read again after the possible assertion. Should that call return, the slot is
  // still 0 and no reference is counted.
  const u32 joint = word(cpu, slot);
  if (joint != 0)
    take_individual_ref<kBlockCalls>(cpu, joint, text(at::robj_obj_header_file), text(at::robj_ref_count_expression),
                                     b.after_wrap);
}

// ---- pools, flags, lookups -------------------------------------------------

void TUL_RObjInitAllocData(Cpu& cpu) {
  // Both pools have to be set up before TUL_RObjAlloc or build_rvalues takes an element from them.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::TUL_ObjAllocInit, 0>(cpu, {at::robj_alloc_data, robj::kSize, 4});
  call_from<kBody, at::TUL_ObjAllocInit, 1>(cpu, {at::rvalue_alloc_data, rvalue::kSize, 4});
}

void TUL_RObjGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::robj_alloc_data; }
void TUL_RvalueObjGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::rvalue_alloc_data; }

// Bits can only be added here, never cleared. Type and subtype share the word, so bits of another
// type would merge with those already there.
void TUL_RObjSetFlags(Cpu& cpu) {
  const u32 o = cpu.regs.gpr[3];
  if (o != 0) set_word(cpu, o + robj::flags, flags_of(cpu, o) | cpu.regs.gpr[4]);
}

// The first enabled object of the type (and of the subtype unless it is 0).
void TUL_RObjGetByType(Cpu& cpu) {
  // Returns 0 when nothing matches. Since subtype 0 means any subtype, a search cannot be
  // restricted to objects whose subtype is 0.
  const u32 type = cpu.regs.gpr[4];
  const u32 subtype = cpu.regs.gpr[5];
  u32 o = cpu.regs.gpr[3];
  for (; o != 0; o = word(cpu, o + robj::next)) {
    const u32 flags = flags_of(cpu, o);
    if (!(flags & robj::kEnabled) || type_of(flags) != type) continue;
    if (subtype == 0 || (flags & robj::kSubtypeMask) == subtype) break;
  }
  cpu.regs.gpr[3] = o;
}

// The track update of a reference object: track 1 switches the enabled bit.
void RObjUpdateFunc(Cpu& cpu) {
  const u32 o = cpu.regs.gpr[3];
  if (cpu.regs.gpr[4] != 1 || o == 0) return;
  // r5 points to the track's value, and the threshold itself enables: 0.5 sets the bit, 0.49
  // clears it. A NaN fails the comparison and clears it too.
  const f64 v = f32_at(cpu, cpu.regs.gpr[5]);
  const u32 flags = flags_of(cpu, o);
  set_word(cpu, o + robj::flags, v >= 0.5 ? flags | robj::kEnabled : flags & ~robj::kEnabled);
}

// ---- animation of a list -----------------------------------------------------

// r30 the cursor, r31 RObjUpdateFunc.
void TUL_RObjAnimAll(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 24, 30, 16);
  if (r.gpr[3] != 0) {
    r.gpr[4] = 0x80380000;
    r.gpr[30] = r.gpr[3];
    r.gpr[31] = at::RObjUpdateFunc;
    for (; r.gpr[30] != 0; r.gpr[30] = word(cpu, r.gpr[30] + robj::next)) {
      // The interpreter receives the object and the address of RObjUpdateFunc, through which track
      // values come back to the object. The animation word is passed even when it is 0.
      set_args(cpu, {word(cpu, r.gpr[30] + robj::aobj), r.gpr[30], r.gpr[31]});
      rt::call_guest(cpu, at::TUL_AObjInterpretAnim, 0x8037AF9C);
    }
  }
  leave_saved_frame(cpu, frame);
}

// The object's animation state removed when the mask selects reference objects.
void remove_anim_by_mask(Cpu& cpu, u32 o, u32 mask) {
  const u32 state = word(cpu, o + robj::aobj);
  if (!(mask & kRObjKind) || state == 0) return;
  call_from<kBody, at::TUL_AObjRemove>(cpu, {state});
  // The word is cleared after the removal so that the object no longer points to the state just
  // given back.
  set_word(cpu, o + robj::aobj, 0);
}

// Only the animation states go; the objects stay, which is why the next link can still be read
// after the removal.
void remove_anims(Cpu& cpu, u32 list, u32 mask) {
  for (u32 o = list; o != 0; o = word(cpu, o + robj::next)) remove_anim_by_mask(cpu, o, mask);
}

void TUL_RObjRemoveAnimAllByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  remove_anims(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void TUL_RObjRemoveAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  remove_anims(cpu, cpu.regs.gpr[3], kAllKinds);
}

// r30 the cursor, r31 mask & 0x80, f31 the start frame.
void TUL_RObjReqAnimAllByFlags(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_fpr(cpu, 31, 32);
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  // The start frame moves to f31 because f1 is an argument register that a call may change; it is
  // copied back before each request.
  r.fpr[31].ps0 = r.fpr[1].ps0;
  r.gpr[30] = r.gpr[3];
  if (r.gpr[30] != 0) {
    r.gpr[31] = r.gpr[4] & kRObjKind;
    for (; r.gpr[30] != 0; r.gpr[30] = word(cpu, r.gpr[30] + robj::next)) {
      r.gpr[3] = word(cpu, r.gpr[30] + robj::aobj);
      // An object is skipped if it has no animation, and all are skipped if the mask lacks
      // kRObjKind. With mask 0x7F, for instance, r31 is 0 and the walk makes no request.
      if (r.gpr[3] == 0 || r.gpr[31] == 0) continue;
      r.fpr[1].ps0 = r.fpr[31].ps0;
      rt::call_guest(cpu, at::TUL_AObjReqAnim, 0x8037B100);
    }
  }
  restore_fpr(cpu, 31, 32);
  restore_gpr(cpu, 31, 28);
  restore_gpr(cpu, 30, 24);
  leave_frame(cpu, 40);
  leave_block_port(cpu, entry_lr);
}

// r31 the cursor, f31 the start frame.
void TUL_RObjReqAnimAll(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 32);
  save_fpr(cpu, 31, 24);
  save_gpr(cpu, 31, 20);
  r.fpr[31].ps0 = r.fpr[1].ps0;
  // The same walk as the ByFlags form, but without a mask: whatever has an animation state gets
  // the request.
  for (r.gpr[31] = r.gpr[3]; r.gpr[31] != 0; r.gpr[31] = word(cpu, r.gpr[31] + robj::next)) {
    r.gpr[3] = word(cpu, r.gpr[31] + robj::aobj);
    if (r.gpr[3] == 0) continue;
    r.fpr[1].ps0 = r.fpr[31].ps0;
    rt::call_guest(cpu, at::TUL_AObjReqAnim, 0x8037B17C);
  }
  restore_fpr(cpu, 31, 24);
  restore_gpr(cpu, 31, 20);
  leave_frame(cpu, 32);
  leave_block_port(cpu, entry_lr);
}

// Pairs the objects with the animation descriptors, replacing each
// object's state, until the shorter list ends.
void TUL_RObjAddAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 o = cpu.regs.gpr[3];
  u32 d = cpu.regs.gpr[4];
  if (o == 0 || d == 0) return;
  // Objects and descriptors are matched by position alone. With three objects and two descriptors,
  // the third object keeps the animation it had.
  for (; o != 0 && d != 0; o = word(cpu, o + robj::next), d = word(cpu, d + robj_anim_desc::next)) {
    const u32 old = word(cpu, o + robj::aobj);
    // The old state is given back before its word is overwritten, since that word is the only link
    // to it used here.
    if (old != 0) call_from<kBody, at::TUL_AObjRemove>(cpu, {old});
    set_word(cpu, o + robj::aobj, call_from<kBody, at::TUL_AObjLoadDesc>(cpu, {word(cpu, d + robj_anim_desc::aobjdesc)}));
  }
}

// ---- the position constraint ---------------------------------------------------

// r3 list, r4 subtype, r5 result -> r3 = the number of enabled joint
// references of the subtype, whose mean world position goes to the result.
// r26 the joint, r27 the texts, r28 the subtype, r29 the result, r30 the
// count, r31 the cursor; the sum in the frame at +20.
void TUL_RObjGetGlobalPosition(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 64);
  save_gprs(cpu, 26, 40);
  const u32 sp = r.gpr[1];
  const u32 sum = sp + 20;
  // The sum starts from three words of guest data, not from a constant in the code.
  for (u32 i = 0; i < 12; i += 4) set_word(cpu, sum + i, word(cpu, at::robj_position_start + i));
  r.gpr[28] = r.gpr[4];
  r.gpr[29] = r.gpr[5];
  r.gpr[30] = 0;
  // An empty list returns 0 and leaves the result vector as it was.
  if (r.gpr[3] == 0) {
    r.gpr[3] = 0;
  } else {
    r.gpr[4] = 0x80400000;
    r.gpr[27] = at::robj_texts;
    for (r.gpr[31] = r.gpr[3]; r.gpr[31] != 0; r.gpr[31] = word(cpu, r.gpr[31] + robj::next)) {
      const u32 flags = flags_of(cpu, r.gpr[31]);
      r.gpr[4] = flags;
      // An object counts only if it is a joint reference, enabled, and of exactly the requested
      // subtype. Unlike TUL_RObjGetByType, 0 is no wildcard here.
      if (type_of(flags) != robj::kTypeJoint || !(flags & robj::kEnabled)) continue;
      r.gpr[0] = flags & robj::kSubtypeMask;
      ppc::cmplw(r, 0, r.gpr[28], r.gpr[0]);
      if (r.gpr[28] != r.gpr[0]) continue;
      if (word(cpu, r.gpr[31] + robj::jobj) == 0) {
        set_args(cpu, {sda(cpu, at::robj_file), 498, r.gpr[27]});
        rt::call_guest(cpu, at::__assert, 0x8037B308);
      }
      r.gpr[26] = word(cpu, r.gpr[31] + robj::jobj);
      // A joint marked dirty has its matrix rebuilt first; otherwise the translation read below
      // would come from an outdated matrix.
      if (r.gpr[26] != 0 && jobj_mtx_dirty_flag(cpu, r.gpr[26])) {
        r.gpr[3] = r.gpr[26];
        rt::call_guest(cpu, at::TUL_JObjSetupMatrixSub, 0x8037B354);
      }
      // The joint is read from the object again after the setup call. Its position is the last
      // column of the 3x4 matrix, one word in each 16-byte row: 0x50, 0x60, 0x70.
      const u32 joint = word(cpu, r.gpr[31] + robj::jobj);
      r.gpr[3] = joint;
      ++r.gpr[30];
      for (u32 c = 0; c < 3; ++c)
        store_f32(cpu, sum + 4 * c, ppc::fadds(f32_at(cpu, sum + 4 * c), f32_at(cpu, joint + 0x50 + 16 * c)));
    }
    // With no match the result is not written. resolveCnsDirUp relies on this: its default up
    // vector survives a search that finds no up target.
    if (r.gpr[30] != 0) {
      // Integer to float by way of a double's bit pattern: the count with its sign bit flipped
      // becomes the low word, so 2 gives 0x80000002, and subtracting the bias leaves the number.
      const f64 n = ppc::fsubs(magic_double(cpu, sp + 32, r.gpr[30] ^ 0x80000000, WordOrder::high_first),
                               sda2_double(cpu, at::robj_int_bias));
      // The mean is the sum times a rounded reciprocal, not a division, which may differ from it
      // in the last bit.
      const f64 inverse = ppc::fdivs(sda2_single(cpu, at::robj_one), n);
      for (u32 c = 0; c < 3; ++c)
        store_f32(cpu, r.gpr[29] + 4 * c, ppc::fmuls(inverse, f32_at(cpu, sum + 4 * c)));
    }
    r.gpr[3] = r.gpr[30];
  }
  restore_gprs(cpu, 26, 40);
  leave_frame(cpu, 64);
  leave_block_port(cpu, entry_lr);
}

// ---- the direction-up constraint -------------------------------------------

// The constraint ports' square root, for x above robj_zero: three Newton
// steps in double from the estimate, x*g to single through a stack slot.
f64 cns_root(Cpu& cpu, f64 x, f64 half, f64 three, u32 slot) {
  // Passing through the stack slot rounds the refined double to single, so callers go on with a
  // single-precision value.
  store_f32(cpu, slot, refine_sqrtf(x, 3, half, three));
  return f32_at(cpu, slot);
}

// The factor that normalises a vector of squared length d: 1/(eps + d),
// rooted when it is above zero.
f64 normalising_factor(Cpu& cpu, f64 d, u32 slot) {
  rt::Regs& r = cpu.regs;
  // Adding eps keeps a zero vector's squared length from being the whole divisor. With d = 4 and
  // eps ignored, the factor is 1/4, its root 1/2, and a vector of length 2 comes out at length 1.
  const f64 f4 = ppc::fdivs(sda2_single(cpu, at::robj_one), ppc::fadds(sda2_single(cpu, at::robj_eps), d));
  if (!fcmp_greater(r, f4, sda2_single(cpu, at::robj_zero))) return f4;
  return cns_root(cpu, f4, sda2_double(cpu, at::robj_half), sda2_double(cpu, at::robj_three), slot);
}

// r3 direction, r4 up (both rewritten), r5 scale, r6 joint, r7 update: the
// orthonormal frame of the direction and up vectors, its axes scaled and
// sent with codes 50-52, then 55. r27-r31 keep the arguments.
void set_dirup_matrix(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 88);
  save_gprs(cpu, 27, 68);
  // The five arguments go to r27-r31, which keep them across the calls. r3 and r4 still hold
  // direction and up for the cross product, so only r5 is set for it.
  for (u32 n = 0; n < 5; ++n) r.gpr[27 + n] = r.gpr[3 + n];
  const u32 sp = r.gpr[1];
  const u32 side = sp + 48, value = sp + 36;
  const u32 dir = r.gpr[27], up = r.gpr[28], scale = r.gpr[29];
  r.gpr[5] = side;
  rt::call_guest(cpu, at::PSVECCrossProduct, 0x8037B42C);
  set_args(cpu, {dir, dir});
  rt::call_guest(cpu, at::PSVECDotProduct, 0x8037B438);
  // The factor is left in f1, where PSVECScale takes it.
  r.fpr[1] = single_result(normalising_factor(cpu, r.fpr[1].ps0, sp + 32));
  set_args(cpu, {dir, dir});
  rt::call_guest(cpu, at::PSVECScale, 0x8037B4B0);
  set_args(cpu, {side, side});
  rt::call_guest(cpu, at::PSVECDotProduct, 0x8037B4BC);
  r.fpr[1] = single_result(normalising_factor(cpu, r.fpr[1].ps0, sp + 28));
  set_args(cpu, {side, side});
  rt::call_guest(cpu, at::PSVECScale, 0x8037B534);
  // up is recomputed from side and direction, which makes it perpendicular to both. These two have
  // already been normalised, so the product needs no scaling of its own. Direction (1, 0, 0) with
  // up (0, 1, 0) gives side (0, 0, 1) and up (0, 1, 0) again.
  set_args(cpu, {side, dir, up});
  rt::call_guest(cpu, at::PSVECCrossProduct, 0x8037B544);
  struct Axis {
    u32 vector, code, after;
  };
  // Direction, up and side become the first, second and third axes, each multiplied by the scale
  // component of the same index.
  const Axis axes[3] = {{dir, 50, 0x8037B58C}, {up, 51, 0x8037B5D4}, {side, 52, 0x8037B61C}};
  for (u32 a = 0; a < 3; ++a) {
    for (u32 c = 0; c < 3; ++c)
      store_f32(cpu, value + 4 * c, ppc::fmuls(f32_at(cpu, axes[a].vector + 4 * c), f32_at(cpu, scale + 4 * a)));
    // The update function is reached through a register. The low two bits of the address are
    // masked off, as a PowerPC register branch ignores them.
    r.gpr[12] = r.gpr[31];
    r.lr = r.gpr[12];
    set_args(cpu, {r.gpr[30], axes[a].code, value});
    rt::call_guest(cpu, r.gpr[12] & ~3u, axes[a].after);
  }
  r.gpr[12] = r.gpr[31];
  r.lr = r.gpr[12];
  // Code 55 follows the three axes and carries no value; the orientation constraint ends its own
  // sequence the same way.
  set_args(cpu, {r.gpr[30], 55, 0});
  rt::call_guest(cpu, r.gpr[12] & ~3u, 0x8037B634);
  restore_gprs(cpu, 27, 68);
  leave_frame(cpu, 88);
  leave_block_port(cpu, entry_lr);
}

// r3 list, r4 joint, r5 update: aims the joint's first axis at the
// direction targets and leans its second towards the up targets (world up,
// or z when the direction is nearly up), keeping the joint's scale.
void resolveCnsDirUp(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 list = cpu.regs.gpr[3];
  const u32 joint = cpu.regs.gpr[4];
  const u32 update = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  const u32 t = sp + 8, position = sp + 32, direction = sp + 44, up = sp + 56, scale = sp + 68;
  // Defaults: unit scale and world up along y. Both may be replaced below, the up vector by an up
  // target and the scale by the joint's own.
  for (u32 c = 0; c < 3; ++c) store_f32(cpu, scale + 4 * c, 1.0);
  store_f32(cpu, up, 0.0);
  store_f32(cpu, up + 4, 1.0);
  store_f32(cpu, up + 8, 0.0);
  // Without a direction target nothing is sent, and up targets alone have no effect.
  if (call_from<kBody, at::TUL_RObjGetGlobalPosition, 0>(cpu, {list, robj::kJointDirection, direction}) == 0) return;
  for (u32 c = 0; c < 3; ++c) store_f32(cpu, position + 4 * c, f32_at(cpu, joint + 0x50 + 16 * c));
  // Turns the mean target position into a vector from the joint towards it. The up target is
  // treated the same way below.
  call_from<kBody, at::PSVECSubtract, 0>(cpu, {direction, position, direction});
  if (call_from<kBody, at::TUL_RObjGetGlobalPosition, 1>(cpu, {list, robj::kJointUp, up}) != 0) {
    call_from<kBody, at::PSVECSubtract, 1>(cpu, {up, position, up});
  } else {
    call_from<kBody, at::PSVECDotProduct>(cpu, {direction, up});
    const f64 off = fabsf_in_slot(cpu, ppc::fsubs(1.0, cpu.regs.fpr[1].ps0), t);
    constexpr f64 kNearlyUp = 1.000000013351432e-10;
    if (off < kNearlyUp) {
      store_f32(cpu, up, 0.0);
      store_f32(cpu, up + 4, 0.0);
      store_f32(cpu, up + 8, 1.0);
    }
  }
  // The scale is optional: a null pointer leaves the three ones set at the start.
  const u32 joint_scale = word(cpu, joint + jobj::parent_scale);
  if (joint_scale != 0) rt::guest_memmove(cpu, scale, joint_scale, 12);
  // direction and up are vectors in this frame, so it does no harm that the callee rewrites them.
  call_from<kBody, at::set_dirup_matrix>(cpu, {direction, up, scale, joint, update});
}

// ---- the orientation constraint --------------------------------------------

// resolveCnsOrientation on the guest's registers: r25 the list walk, r29
// the joint, r30 the update function, r28 the constraint, r31 the target or
// ancestor, r26 the column, f27-f31 the constants.
class Orientation {
 public:
  // sp_ is taken from r1 here, so the object must be built after the frame has been opened. r25,
  // r29 and r30 must be loaded before run.
  explicit Orientation(Cpu& cpu) : cpu_(cpu), r_(cpu.regs), sp_(cpu.regs.gpr[1]) {}

  void run() {
    if (r_.gpr[29] == 0) assert_at(at::robj_file, 630, at::robj_joint_expression, 0x8037B7F4);
    // Only the first enabled orientation reference takes effect; later ones in the list are not
    // looked at.
    for (r_.gpr[28] = r_.gpr[25]; r_.gpr[28] != 0; r_.gpr[28] = word(cpu_, r_.gpr[28] + robj::next)) {
      const u32 flags = flags_of(cpu_, r_.gpr[28]);
      if ((flags & robj::kEnabled) && type_of(flags) == robj::kTypeJoint &&
          (flags & robj::kSubtypeMask) == robj::kJointOrientation)
        break;
    }
    // Without such a reference the update function is not called at all.
    if (r_.gpr[28] == 0) return;
    r_.gpr[3] = target();
    rt::call_guest(cpu_, at::TUL_JObjGetFlags, 0x8037B86C);
    // The ancestor walk needs both bit 0x8 in the target's flags and a parent. A target at the
    // root uses the plain path even with the bit set.
    const bool relative = (r_.gpr[3] & 0x8) && target() != 0 && word(cpu_, target() + jobj::parent) != 0;
    if (relative)
      parent_relative();
    else
      plain();
    // Sent once after the three axis codes on either path, so the update function sees the axes
    // first.
    call_update(55, 0, 0x8037BD5C);
  }

 private:
  // Read from the constraint each time rather than cached, so it reflects the word as it is after
  // any guest call.
  u32 target() const { return word(cpu_, r_.gpr[28] + robj::jobj); }
  u32 code(u32 axis) const { return word(cpu_, at::TUL_RObj_80406E74 + 4 * axis); }

  void assert_at(u32 file, u32 line, u32 expression, u32 after) {
    set_args(cpu_, {sda(cpu_, file), line, sda(cpu_, expression)});
    rt::call_guest(cpu_, at::__assert, after);
  }
  void assert_joint(u32 joint, u32 after) {
    if (joint == 0) assert_at(at::robj_jobj_file, 1144, at::robj_jobj_expression, after);
  }
  void setup(u32 joint, u32 after) {
    r_.gpr[3] = joint;
    rt::call_guest(cpu_, at::TUL_JObjSetupMatrix, after);
  }
  void call(u32 target, std::initializer_list<u32> args, u32 after) {
    set_args(cpu_, args);
    rt::call_guest(cpu_, target, after);
  }
  // The joint in r29 is the receiver, and value is a guest address or 0.
  void call_update(u32 code, u32 value, u32 after) {
    r_.gpr[12] = r_.gpr[30];
    r_.lr = r_.gpr[12];
    call(r_.gpr[12] & ~3u, {r_.gpr[29], code, value}, after);
  }

  // Column c of the matrix at m into V (sp+112) and its length.
  f64 column_to_v(u32 m, u32 c, u32 after_mag) {
    // Returns the length but leaves V unscaled; the callers multiply V by their factor afterwards.
    for (u32 row = 0; row < 3; ++row) store_f32(cpu_, v() + 4 * row, f32_at(cpu_, m + 16 * row + 4 * c));
    call(at::PSVECMag, {v()}, after_mag);
    return r_.fpr[1].ps0;
  }
  u32 v() const { return sp_ + 112; }

  // 1/m for a length above eps, else m itself.
  f64 axis_factor(f64 m, u32 eps, u32 one) {
    // eps and one are register numbers, not values. A length of 2 gives 0.5. A length at or below
    // eps is returned itself, so a vanishing column is multiplied by a tiny number instead of a
    // huge one.
    return fcmp_greater(r_, m, r_.fpr[eps].ps0) ? ppc::fdivs(r_.fpr[one].ps0, m) : m;
  }
  // The length of the joint's own column c: its squared length rooted when
  // above zero.
  f64 joint_length(u32 c, u32 zero, u32 half, u32 three, u32 slot) {
    // Measures the constrained joint, not the target. A column (0, 3, 4) gives q = 25 and a result
    // of 5. A column of zeros skips the root and returns 0.
    const u32 j = r_.gpr[29] + jobj::mtx;
    const auto sq = [&](u32 row) {
      return ppc::fmuls(f32_at(cpu_, j + 16 * row + 4 * c), f32_at(cpu_, j + 16 * row + 4 * c));
    };
    const f64 a1 = sq(1), a0 = sq(0), a2 = sq(2);
    const f64 q = ppc::fadds(a2, ppc::fadds(a1, a0));
    if (!fcmp_greater(r_, q, r_.fpr[zero].ps0)) return q;
    return cns_root(cpu_, q, r_.fpr[half].ps0, r_.fpr[three].ps0, slot);
  }
  // The constants stay in guest float registers for the whole loop, so the helpers above name them
  // by number.
  void load_single(u32 n, u32 constant) { lfs(cpu_, n, sda2_address(cpu_, constant)); }
  void load_double(u32 n, u32 constant) { r_.fpr[n].ps0 = sda2_double(cpu_, constant); }

  // The target's world matrix columns, normalised, at the joint's lengths.
  void plain() {
    const u32 m = sp_ + 128;
    r_.gpr[31] = target();
    assert_joint(r_.gpr[31], 0x8037B8B0);
    setup(r_.gpr[31], 0x8037B8B8);
    // The columns are taken from this copy, whatever the update function changes between axes.
    // joint_length, by contrast, reads the joint's matrix as it stands in each round.
    call(at::PSMTXCopy, {r_.gpr[31] + jobj::mtx, m}, 0x8037B8C4);
    load_single(31, at::robj_eps);
    load_single(30, at::robj_one);
    load_single(29, at::robj_zero);
    load_double(28, at::robj_half);
    load_double(27, at::robj_three);
    for (r_.gpr[26] = 0; r_.gpr[26] < 3; ++r_.gpr[26]) {
      const u32 c = r_.gpr[26];
      const f64 s = axis_factor(column_to_v(m, c, 0x8037B914), 31, 30);
      // The factor removes the target's length and applies the joint's. With a target column of
      // length 2 and a joint column of length 3 it is 0.5 * 3 = 1.5, and the column sent has
      // length 3.
      const f64 k = ppc::fmuls(s, joint_length(c, 29, 28, 27, sp_ + 56));
      for (u32 n = 0; n < 3; ++n) store_f32(cpu_, v() + 4 * n, ppc::fmuls(f32_at(cpu_, v() + 4 * n), k));
      call_update(code(c), v(), 0x8037B9CC);
    }
  }

  // The target relative to its parent, every ancestor's relative matrix
  // normalised column by column and multiplied in, then sent.
  void parent_relative() {
    // For a target T with parent P and grandparent G at the root, the result is n(G) * n(P in G) *
    // rel, where n stands for a matrix with normalised columns. Scale and shear of the ancestors
    // are thus kept from building up in the orientation.
    const u32 rel = sp_ + 64, n_mtx = sp_ + 128;
    r_.gpr[31] = target();
    const u32 p = r_.gpr[31] == 0 ? 0 : word(cpu_, r_.gpr[31] + jobj::parent);
    assert_joint(r_.gpr[31], 0x8037BA14);
    // Both world matrices have to be current before one is inverted against the other.
    setup(r_.gpr[31], 0x8037BA1C);
    assert_joint(p, 0x8037BA38);
    setup(p, 0x8037BA40);
    call(at::TUL_MtxInverseConcat, {p + jobj::mtx, r_.gpr[31] + jobj::mtx, rel}, 0x8037BA50);
    load_single(27, at::robj_eps);
    load_single(28, at::robj_one);
    load_single(29, at::robj_zero);
    load_double(30, at::robj_half);
    load_double(31, at::robj_three);
    for (r_.gpr[26] = 0; r_.gpr[26] < 3; ++r_.gpr[26]) {
      const u32 c = r_.gpr[26];
      const f64 s = axis_factor(column_to_v(rel, c, 0x8037BA94), 27, 28);
      // The joint's lengths enter here, once. The ancestors multiplied in later have normalised
      // columns, so they mainly turn these axes.
      const f64 k = ppc::fmuls(s, joint_length(c, 29, 30, 31, sp_ + 52));
      for (u32 row = 0; row < 3; ++row)
        store_f32(cpu_, rel + 16 * row + 4 * c, ppc::fmuls(f32_at(cpu_, v() + 4 * row), k));
    }
    const u32 t = target();
    r_.gpr[31] = t == 0 ? 0 : word(cpu_, t + jobj::parent);
    // The two constants swap registers for the second loop: eps is now in f28 and one in f27. The
    // register arguments of axis_factor below are swapped to match.
    load_single(28, at::robj_eps);
    load_single(27, at::robj_one);
    // Starts at the target's parent, because rel already covers the step from the target to it,
    // and climbs until there is no parent left.
    for (; r_.gpr[31] != 0; r_.gpr[31] = word(cpu_, r_.gpr[31] + jobj::parent)) {
      const u32 a = r_.gpr[31];
      const u32 g = word(cpu_, a + jobj::parent);
      if (g != 0) {
        setup(a, 0x8037BBD8);
        setup(g, 0x8037BBFC);
        call(at::TUL_MtxInverseConcat, {g + jobj::mtx, a + jobj::mtx, n_mtx}, 0x8037BC0C);
      } else {
        // The topmost ancestor has no parent to be relative to, so its own matrix is used.
        setup(a, 0x8037BC30);
        call(at::PSMTXCopy, {a + jobj::mtx, n_mtx}, 0x8037BC3C);
      }
      for (r_.gpr[26] = 0; r_.gpr[26] < 3; ++r_.gpr[26]) {
        const u32 c = r_.gpr[26];
        const f64 s = axis_factor(column_to_v(n_mtx, c, 0x8037BC64), 28, 27);
        // Only the three axis columns are rewritten. The translation column stays, but it does not
        // affect the axis columns of the product, which are all that is sent.
        for (u32 row = 0; row < 3; ++row)
          store_f32(cpu_, n_mtx + 16 * row + 4 * c, ppc::fmuls(f32_at(cpu_, v() + 4 * row), s));
      }
      // The ancestor multiplies from the left, which is why the walk has to go upwards one parent
      // at a time.
      call(at::PSMTXConcat, {n_mtx, rel, rel}, 0x8037BCCC);
    }
    for (r_.gpr[26] = 0; r_.gpr[26] < 3; ++r_.gpr[26]) {
      const u32 c = r_.gpr[26];
      for (u32 row = 0; row < 3; ++row) store_f32(cpu_, v() + 4 * row, f32_at(cpu_, rel + 16 * row + 4 * c));
      call_update(code(c), v(), 0x8037BD30);
    }
  }

  Cpu& cpu_;
  rt::Regs& r_;
  const u32 sp_;
};

// r3 list, r4 joint, r5 update: the joint takes the orientation of the
// first enabled orientation target, at its own axis lengths.
void resolveCnsOrientation(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 248);
  // f31 is saved at 240 and the others follow downwards to f27 at 208. r25-r31 take the 28 bytes
  // from 180 up to that point.
  for (u32 n = 31; n >= 27; --n) save_fpr(cpu, n, 240 - 8 * (31 - n));
  save_gprs(cpu, 25, 180);
  // The arguments go to the registers the Orientation methods read; the object is built only after
  // that.
  r.gpr[25] = r.gpr[3];
  r.gpr[29] = r.gpr[4];
  r.gpr[30] = r.gpr[5];
  Orientation(cpu).run();
  restore_gprs(cpu, 25, 180);
  for (u32 n = 31; n >= 27; --n) restore_fpr(cpu, n, 240 - 8 * (31 - n));
  leave_frame(cpu, 248);
  leave_block_port(cpu, entry_lr);
}

// ---- limits ------------------------------------------------------------------

// The blocks of resolveLimits.
enum LimitBlock : u32 {
  // Each value is the guest address at which the block starts. The subtype jump table holds such
  // addresses, so the routine is run as steps from address to address.
  kLimitEntry = 0x8037BD84,
  kLimitAssert = 0x8037BDB0,
  kLimitScan = 0x8037BDC0,
  kLimitScanType = 0x8037BDC8,
  kLimitScanIsLimit = 0x8037BDDC,
  kLimitScanNotLimit = 0x8037BDE4,
  kLimitScanTest = 0x8037BDE8,
  kLimitScanNext = 0x8037BDF0,
  kLimitScanLoop = 0x8037BDF4,
  kLimitScanNone = 0x8037BDFC,
  kLimitApply = 0x8037BE04,
  kLimitType = 0x8037BE14,
  kLimitIsLimit = 0x8037BE28,
  kLimitNotLimit = 0x8037BE30,
  kLimitTypeTest = 0x8037BE34,
  kLimitSubtype = 0x8037BE3C,
  kLimitJump = 0x8037BE48,
  kLimitExamined = 0x8037BF74,
  kLimitNext = 0x8037BF78,
  kLimitLoop = 0x8037BF7C,
  kLimitDone = 0x8037BF84,
  kLimitMakeMatrix = 0x8037BF8C,
  kLimitExit = 0x8037BF94,
};
// The length of the guest routine in bytes: 0x8037BD84 + 556 is 0x8037BFB0, where
// TUL_RObjUpdateAll begins. A jump target outside this range leaves the routine.
constexpr u32 kLimitSize = 556;
constexpr u32 kFirstCaseBlock = 0x8037BE58;

// The twelve case blocks, 24 bytes apart, each with its store block 16
// bytes in: the joint field and whether it raises to a minimum.
struct LimitCase {
  u32 field;
  bool minimum;
};
// Indexed by block position, not by subtype; the guest's jump table makes the link between the
// two. Minimum and maximum alternate.
constexpr LimitCase kLimitCases[12] = {
    {0x1C, true}, {0x1C, false}, {0x20, true}, {0x20, false}, {0x24, true}, {0x24, false},
    {0x38, true}, {0x38, false}, {0x3C, true}, {0x3C, false}, {0x3C, true}, {0x3C, false},
};

// The epilogue: r29 to r31 and LR reloaded, the frame closed.
void close_limits_frame(Cpu& cpu) {
  restore_gprs(cpu, 29, 28);
  leave_frame(cpu, 40);
}

// r31 the joint, r30 the examined flag, r29 the list, r6 the object, r3 the
// subtype table.
void resolveLimits(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  for (u32 pc = kLimitEntry;;) {
    // Case blocks are worked out from the address instead of being listed in the switch. An
    // address 24 * n into the range is the compare of case n, and 16 bytes later comes its store.
    // Any other offset ends in no_block.
    if (pc >= kFirstCaseBlock && pc < kLimitExamined && (pc - kFirstCaseBlock) % 8 == 0) {
      const u32 offset = pc - kFirstCaseBlock;
      const LimitCase& c = kLimitCases[offset / 24];
      const u32 field = r.gpr[31] + c.field;
      if (offset % 24 == 0) {  // the compare
        lfs(cpu, 0, field);
        lfs(cpu, 1, r.gpr[6] + robj::limit);
        ppc::fcmp(r, 0, r.fpr[0].ps0, r.fpr[1].ps0);
        // Bit 0 of the condition register means less, bit 1 greater. For a minimum of 0.5, a field
        // of 0.2 is less, so the store block runs and the field becomes 0.5. A field of 0.7 goes
        // straight to kLimitExamined, as does a NaN.
        const bool fires = (r.cr & rt::cr_bit(c.minimum ? 0 : 1)) != 0;
        pc = fires ? pc + 16 : kLimitExamined;
      } else if (offset % 24 == 16) {  // the store
        // f1 still holds the limit loaded by the compare block.
        stfs(cpu, 1, field);
        pc = kLimitExamined;
      } else {
        no_block("resolveLimits", pc);
      }
      continue;
    }
    switch (pc) {
      case kLimitEntry:
        enter_frame(cpu, 40);
        save_gpr(cpu, 31, 36);
        save_gpr(cpu, 30, 32);
        save_gpr(cpu, 29, 28);
        r.gpr[31] = r.gpr[4];
        r.gpr[30] = 0;
        r.gpr[29] = r.gpr[3];
        ppc::cmplw(r, 0, r.gpr[31], 0);
        pc = r.gpr[31] == 0 ? kLimitAssert : kLimitScan;
        break;
      case kLimitAssert:
        // After the assertion call, control goes on to the scan as if the joint had been given.
        set_args(cpu, {sda(cpu, at::robj_file), 737, sda(cpu, at::robj_jobj_expression)});
        rt::call_guest(cpu, at::__assert, kLimitScan);
        pc = kLimitScan;
        break;
      // A first pass looks for any limit in the list. If there is none, the routine exits without
      // touching the joint or rebuilding its matrix.
      case kLimitScan:
        r.gpr[4] = r.gpr[29];
        pc = kLimitScanLoop;
        break;
      case kLimitScanType:
        r.gpr[0] = flags_of(cpu, r.gpr[4]) & robj::kTypeMask;
        pc = r.gpr[0] == robj::kTypeLimit ? kLimitScanIsLimit : kLimitScanNotLimit;
        break;
      case kLimitScanIsLimit:
        r.gpr[0] = 1;
        pc = kLimitScanTest;
        break;
      case kLimitScanNotLimit:
        r.gpr[0] = 0;
        pc = kLimitScanTest;
        break;
      case kLimitScanTest: pc = r.gpr[0] != 0 ? kLimitApply : kLimitScanNext; break;
      case kLimitScanNext:
        r.gpr[4] = word(cpu, r.gpr[4] + robj::next);
        pc = kLimitScanLoop;
        break;
      case kLimitScanLoop: pc = r.gpr[4] != 0 ? kLimitScanType : kLimitScanNone; break;
      case kLimitScanNone: pc = kLimitExit; break;
      case kLimitApply:
        // The second pass starts again from the head of the list with the table address in r3.
        // That register must stay intact for the whole loop, which makes no guest call except a
        // jump out of the routine.
        r.gpr[6] = r.gpr[29];
        r.gpr[3] = at::robj_limit_jump_table;
        pc = kLimitLoop;
        break;
      case kLimitType:
        // Only the type decides here; the enabled bit is not consulted for limits.
        r.gpr[4] = flags_of(cpu, r.gpr[6]);
        r.gpr[0] = r.gpr[4] & robj::kTypeMask;
        pc = r.gpr[0] == robj::kTypeLimit ? kLimitIsLimit : kLimitNotLimit;
        break;
      case kLimitIsLimit:
        r.gpr[0] = 1;
        pc = kLimitTypeTest;
        break;
      case kLimitNotLimit:
        r.gpr[0] = 0;
        pc = kLimitTypeTest;
        break;
      case kLimitTypeTest: pc = r.gpr[0] != 0 ? kLimitSubtype : kLimitNext; break;
      case kLimitSubtype:
        r.gpr[4] &= robj::kSubtypeMask;
        // The table has 13 entries, for subtypes 0 to 12. A higher subtype is passed over without
        // setting the examined flag.
        ppc::cmplw(r, 0, r.gpr[4], 12);
        pc = r.gpr[4] > 12 ? kLimitNext : kLimitJump;
        break;
      case kLimitJump:
        r.gpr[0] = word(cpu, r.gpr[3] + 4 * r.gpr[4]);
        r.ctr = r.gpr[0];
        // The subtraction is unsigned, so one comparison covers both sides: an address below the
        // entry wraps to a large number and fails as well.
        if (r.ctr - kLimitEntry >= kLimitSize) {
          // Left as a tail call, after the epilogue's restores.
          close_limits_frame(cpu);
          rt::tail_call_guest(cpu, r.ctr & ~3u);
          return;
        }
        pc = r.ctr & ~3u;
        break;
      case kLimitExamined:
        // Set once a limit has been compared, whether or not the joint's value had to change.
        r.gpr[30] = 1;
        pc = kLimitNext;
        break;
      case kLimitNext:
        r.gpr[6] = word(cpu, r.gpr[6] + robj::next);
        pc = kLimitLoop;
        break;
      case kLimitLoop: pc = r.gpr[6] != 0 ? kLimitType : kLimitDone; break;
      case kLimitDone: pc = r.gpr[30] != 0 ? kLimitMakeMatrix : kLimitExit; break;
      case kLimitMakeMatrix:
        // The clamped fields are inputs of the joint's matrix, so it is made again, once, after
        // the whole list has been handled.
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, at::TUL_JObjMakeMatrix, kLimitExit);
        pc = kLimitExit;
        break;
      case kLimitExit:
        close_limits_frame(cpu);
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("resolveLimits", pc);
    }
  }
}

// ---- the update of a list ------------------------------------------------------

// r31 the list, r30 the update function, r29 the owner; the position in the
// frame at +20.
void TUL_RObjUpdateAll(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 48, 29, 36);
  // r3 to r5 are needed for calls, so the list, the update function and the owner move to
  // registers that outlast them.
  r.gpr[31] = r.gpr[3];
  r.gpr[30] = r.gpr[5];
  r.gpr[29] = r.gpr[4];
  if (r.gpr[31] != 0) {
    const u32 position = r.gpr[1] + 20;
    set_args(cpu, {r.gpr[31], robj::kJointPosition, position});
    rt::call_guest(cpu, at::TUL_RObjGetGlobalPosition, 0x8037BFE8);
    const auto send = [&](u32 code, u32 value, u32 after) {
      r.gpr[12] = r.gpr[30];
      r.lr = r.gpr[12];
      set_args(cpu, {r.gpr[29], code, value});
      rt::call_guest(cpu, r.gpr[12] & ~3u, after);
    };
    // r3 is the number of position targets found. It has to be tested before send overwrites r3.
    // With no target, the position in the frame is not a result and is not sent.
    if (r.gpr[3] != 0) {
      send(53, position, 0x8037C008);
      send(56, 0, 0x8037C020);
    }
    const auto resolve = [&](u32 target, u32 after) {
      set_args(cpu, {r.gpr[31], r.gpr[29], r.gpr[30]});
      rt::call_guest(cpu, target, after);
    };
    // The order counts: limits act on what the constraints have left, and expressions run last,
    // over values already limited.
    resolve(at::resolveCnsDirUp, 0x8037C030);
    resolve(at::resolveCnsOrientation, 0x8037C040);
    resolve(at::resolveLimits, 0x8037C050);
    // The list head in r31 becomes the cursor and is lost, so this loop has to follow the three
    // resolvers that need the head.
    for (; r.gpr[31] != 0; r.gpr[31] = word(cpu, r.gpr[31] + robj::next)) {
      r.gpr[4] = flags_of(cpu, r.gpr[31]);
      if (type_of(r.gpr[4]) != robj::kTypeExpression || !(r.gpr[4] & robj::kEnabled)) continue;
      // Passes the address of the expression record inside the object. The subtype doubles as the
      // code the result is sent with. Byte-code objects arrive here too, since loading gives them
      // the expression type.
      set_args(cpu, {r.gpr[31] + robj::exp, r.gpr[4] & robj::kSubtypeMask, r.gpr[29], r.gpr[30]});
      rt::call_guest(cpu, at::expEvaluate, 0x8037C0A4);
    }
  }
  leave_saved_frame(cpu, frame);
}

// ---- binding, loading, removal -----------------------------------------------

// r28 the objects, r29 the descriptors, r30 the texts, r31 the joint type.
void TUL_RObjResolveRefsAll(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 40, 28, 24);
  r.gpr[31] = robj::kTypeJoint;
  r.gpr[30] = at::robj_texts;
  r.gpr[29] = r.gpr[4];
  r.gpr[28] = r.gpr[3];
  // The two lists are walked in step and nothing checks that they correspond: the descriptors have
  // to be the chain the objects were loaded from. The shorter list ends the walk.
  for (; r.gpr[28] != 0 && r.gpr[29] != 0;
       r.gpr[28] = word(cpu, r.gpr[28] + robj::next), r.gpr[29] = word(cpu, r.gpr[29] + robj_desc::next)) {
    const u32 o = r.gpr[28];
    r.gpr[0] = type_of(flags_of(cpu, o));
    ppc::cmpw(r, 0, r.gpr[0], r.gpr[31]);
    // The type comes from the object, not the descriptor. An object loaded from a byte-code
    // descriptor has become an expression, so the second branch binds its inputs as well.
    if (r.gpr[0] == robj::kTypeJoint) {
      rebind_joint(cpu, o + robj::jobj, word(cpu, r.gpr[29] + robj_desc::data), r.gpr[30],
                   {883, at::robj_unbound_id_expression, 0x8037C138, 0x8037C148, 0x8037C168, 0x8037C1A0});
    } else if (r.gpr[0] == robj::kTypeExpression) {
      // An expression holds no joint itself; the joints hang on its inputs, which are matched with
      // the descriptor's element array.
      set_args(cpu, {word(cpu, o + robj::exp + exp_rec::rvalues),
                     word(cpu, word(cpu, r.gpr[29] + robj_desc::data) + exp_desc::rvalues)});
      rt::call_guest(cpu, at::TUL_RvalueResolveRefsAll, 0x8037C1B4);
    }
  }
  leave_saved_frame(cpu, frame);
}

// The payload of an object from its descriptor, by the type the object's
// flags now hold.
void fill_from_desc(Cpu& cpu, u32 o, u32 d) {
  set_word(cpu, o + robj::flags, word(cpu, d + robj_desc::flags));
  const u32 flags = flags_of(cpu, o);
  switch (type_of(flags)) {
    case robj::kTypeExpression:
      call_from<kBody, at::expLoadDesc>(cpu, {o + robj::exp, word(cpu, d + robj_desc::data)});
      break;
    case robj::kTypeJoint: break;  // bound later by TUL_RObjResolveRefsAll
    case robj::kTypeLimit: {
      // The limit is stored in the descriptor word itself, with no pointer in between.
      const f64 v = f32_at(cpu, d + robj_desc::data);
      constexpr f64 kDegreesToRadians = 0.01745329238474369;  // the single 0x3C8EFA35
      // The subtraction is unsigned: subtypes 1 to 6 pass, while 0 wraps to 0xFFFFFFFF and fails.
      // A limit of 90 with subtype 1 is therefore stored as about 1.5708, and with subtype 7 as
      // 90.
      const bool rotation = (flags_of(cpu, o) & robj::kSubtypeMask) - 1 <= 5;
      store_f32(cpu, o + robj::limit, rotation ? ppc::fmuls(kDegreesToRadians, v) : v);
      break;
    }
    case robj::kTypeBytecode:
      call_from<kBody, at::bcexpLoadDesc>(cpu, {o + robj::exp, word(cpu, d + robj_desc::data)});
      // Clears the three bits of 0x70000000, which makes the type that of an expression. From here
      // on is_bytecode in the record is what tells the two kinds apart, and evaluation, binding
      // and release share one path.
      set_word(cpu, o + robj::flags, flags_of(cpu, o) & 0x8FFFFFFF);
      break;
    case robj::kTypeIkParams:
      // Both singles are copied into the object, so the descriptor is not needed for them
      // afterwards.
      store_f32(cpu, o + robj::ik_params, f32_at(cpu, word(cpu, d + robj_desc::data)));
      store_f32(cpu, o + robj::ik_params + 4, f32_at(cpu, word(cpu, d + robj_desc::data) + 4));
      break;
    default:
      // An unknown type is reported, and the object keeps its flags without a payload.
      set_args(cpu, {at::robj_file, 960, at::robj_bad_type_message});
      clear_float_args_flag(cpu);
      call_from<kBody, at::TUL_Vozaz>(cpu);
      break;
  }
}

// All objects allocated in chain order first, the payloads then filled
// from the last back to the first.
void TUL_RObjLoadDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // After loading, joint references and expression inputs still hold no joint.
  // TUL_RObjResolveRefsAll has to run before the list is updated, or the unbound-target assertions
  // fire.
  load_chain_two_per_call<at::TUL_RObjAlloc, at::TUL_RObjLoadDesc>(cpu,
                                                                   [&](u32 o, u32 d) { fill_from_desc(cpu, o, d); });
}

// Gives back what the object holds (expression inputs or its joint), its
// animation state and the object itself.
void release(Cpu& cpu, u32 o) {
  // Only these two types hold something outside the object. The flags decide how the payload is
  // read, so they must still carry the type it was loaded with.
  switch (type_of(flags_of(cpu, o))) {
    case robj::kTypeExpression:
      call_from<kBody, at::TUL_RvalueRemoveAll>(cpu, {word(cpu, o + robj::exp + exp_rec::rvalues)});
      break;
    case robj::kTypeJoint: call_from<kBody, at::TUL_JObjUnrefThis>(cpu, {word(cpu, o + robj::jobj)}); break;
    default: break;
  }
  call_from<kBody, at::TUL_AObjRemove>(cpu, {word(cpu, o + robj::aobj)});
  // Comes last because the lines above still read the object's words.
  call_from<kBody, at::TUL_RObjFree>(cpu, {o});
}

// Releases a single object and does not unlink it: a list that still contains it has to be
// repaired by the caller. Null is ignored.
void TUL_RObjRemove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 o = cpu.regs.gpr[3];
  if (o != 0) release(cpu, o);
}

void TUL_RObjRemoveAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 o = cpu.regs.gpr[3]; o != 0;) {
    // The link is read before the release, as the object goes back to its pool there.
    const u32 next = word(cpu, o + robj::next);
    release(cpu, o);
    o = next;
  }
}

// A zeroed object: a disabled expression of subtype 0.
void TUL_RObjAlloc(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  r.gpr[0] = r.lr;
  // LR is stored at r1 + 4 before the frame opens. Once r1 is 16 lower, the same word is at 20,
  // where it is read back at the end.
  save_gpr(cpu, 0, 4);
  r.gpr[3] = at::robj_alloc_data;
  open_frame(cpu, 16);
  save_gpr(cpu, 31, 12);
  alloc_cleared_object(cpu, at::robj_alloc_data, robj::kSize,
                       {sda(cpu, at::robj_file), 1032, sda(cpu, at::robj_alloc_expression)}, [&](u32 target) {
                         // The shared helper makes up to three calls, and each needs its own
                         // return block, chosen here by the call's target.
                         const u32 after = target == at::TUL_ObjAlloc ? 0x8037C460
                                           : target == at::__assert   ? 0x8037C478
                                                                      : 0x8037C488;
                         rt::call_guest(cpu, target, after);
                       });
  // The new object is in r31 when the helper returns; it has to move to r3 before r31 is restored.
  r.gpr[3] = r.gpr[31];
  restore_gpr(cpu, 0, 20);
  restore_gpr(cpu, 31, 12);
  r.gpr[1] += 16;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

void TUL_RObjFree(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::TUL_ObjFree>(cpu, {at::robj_alloc_data, cpu.regs.gpr[3]});
}

// ---- expressions ---------------------------------------------------------------

// A value a property bit appends: a joint field, or a component of the
// rotation or scale the matrix functions write to the frame.
struct PropertyValue {
  // call_block decides how the value is fetched: 0 reads joint_field directly, any other value
  // calls a matrix function first and then reads triple_slot.
  u32 bit;
  u32 joint_field;  // 0: from the matrix triple
  bool rotation;    // scaled by the rotation constant
  u32 triple_slot;  // frame offset of the component
  u32 call_block;   // the block that calls the matrix function, 0 for none
};
// Each entry stands for a single bit, and gaps such as 0x8 and 0x400 have no entry. The rotation
// triple occupies frame offsets 44 to 52, the scale triple 60 to 68.
constexpr PropertyValue kPropertyValues[] = {
    {0x00000001, 0x1C, true, 0, 0},
    {0x00000002, 0x20, true, 0, 0},
    {0x00000004, 0x24, true, 0, 0},
    {0x00000010, 0x38, false, 0, 0},
    {0x00000020, 0x3C, false, 0, 0},
    {0x00000040, 0x40, false, 0, 0},
    {0x00000080, 0x2C, false, 0, 0},
    {0x00000100, 0x30, false, 0, 0},
    {0x00000200, 0x34, false, 0, 0},
    {0x00010000, 0, true, 44, 0x8037C7C8},
    {0x00020000, 0, true, 48, 0x8037C7E8},
    {0x00040000, 0, true, 52, 0x8037C808},
    {0x00100000, 0x50, false, 0, 0},
    {0x00200000, 0x60, false, 0, 0},
    {0x00400000, 0x70, false, 0, 0},
    {0x00800000, 0, false, 60, 0x8037C858},
    {0x01000000, 0, false, 64, 0x8037C874},
    {0x02000000, 0, false, 68, 0x8037C890},
};
// The constants the guest keeps in r17-r25 for its compares.
constexpr u32 kBitRegisters[9] = {0x00200000, 0x00020000, 0x00010000, 0x00100000, 0x00040000,
                                  0x01000000, 0x00800000, 0x00400000, 0x02000000};

// r3 = the expression, r4 = subtype, r5 = object, r6 = update: the
// referenced joints' values gathered into arg_buf, the native function or
// the byte code run on them, the result (scaled for subtypes 1-3) sent.
// r26-r29 keep the arguments, r31 the input, r30 the buffer cursor, r16
// the property bit, r15 the joint, f31 the rotation constant.
void expEvaluate(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 152);
  save_fpr(cpu, 31, 144);
  save_gprs(cpu, 15, 76);
  r.gpr[26] = r.gpr[3];
  r.gpr[27] = r.gpr[4];
  r.gpr[28] = r.gpr[5];
  r.gpr[29] = r.gpr[6];
  const u32 exp = r.gpr[26];
  const u32 sp = r.gpr[1];
  // The argument count is worked out on the first evaluation and kept in the record, so properties
  // changed later would not be counted again.
  if (word(cpu, exp + exp_rec::nb_args) == 0xFFFFFFFF) {
    r.gpr[30] = 0;
    for (r.gpr[31] = word(cpu, exp + exp_rec::rvalues); r.gpr[31] != 0;
         r.gpr[31] = word(cpu, r.gpr[31] + rvalue::next)) {
      r.gpr[3] = word(cpu, r.gpr[31] + rvalue::properties);
      rt::call_guest(cpu, at::TUL_GetNbBits, 0x8037C514);
      r.gpr[30] += r.gpr[3];
    }
    set_word(cpu, exp + exp_rec::nb_args, r.gpr[30]);
  }
  const u32 buf = sda(cpu, at::arg_buf), size = sda(cpu, at::arg_buf_size);
  if (word(cpu, buf) == 0) {
    // A capacity already set is respected; otherwise it becomes 100 words. The shift turns words
    // into bytes, so the default buffer takes 400.
    if (word(cpu, size) == 0) set_word(cpu, size, 100);
    r.gpr[3] = word(cpu, size) << 2;
    rt::call_guest(cpu, at::TUL_MemAlloc, 0x8037C554);
    set_word(cpu, buf, r.gpr[3]);
  }
  // The buffer is not enlarged. An expression that needs more words than the capacity is reported
  // with both numbers before any value is gathered.
  if (word(cpu, size) < word(cpu, exp + exp_rec::nb_args)) {
    set_args(cpu, {at::robj_arg_buf_format, word(cpu, exp + exp_rec::nb_args), word(cpu, size)});
    clear_float_args_flag(cpu);
    rt::call_guest(cpu, at::OSReport, 0x8037C578);
    set_args(cpu, {sda(cpu, at::robj_file), 1118, sda(cpu, at::robj_empty_message)});
    clear_float_args_flag(cpu);
    rt::call_guest(cpu, at::TUL_Vozaz, 0x8037C588);
  }
  // The cursor goes back to the start of the shared buffer, so each evaluation overwrites the
  // arguments of the one before.
  r.gpr[30] = word(cpu, buf);
  lfs(cpu, 31, sda2_address(cpu, at::robj_rotation_scale));
  for (u32 n = 0; n < 9; ++n) r.gpr[17 + n] = kBitRegisters[n];
  for (r.gpr[31] = word(cpu, exp + exp_rec::rvalues); r.gpr[31] != 0; r.gpr[31] = word(cpu, r.gpr[31] + rvalue::next)) {
    const u32 rv = r.gpr[31];
    if (word(cpu, rv + rvalue::jobj) == 0) {
      set_args(cpu, {sda(cpu, at::robj_file), 1127, sda(cpu, at::robj_jobj_expression)});
      rt::call_guest(cpu, at::__assert, 0x8037C5D8);
    }
    r.gpr[15] = word(cpu, rv + rvalue::jobj);
    // As with the constraint targets, a dirty matrix is rebuilt first, because several properties
    // are read from it.
    if (r.gpr[15] != 0 && jobj_mtx_dirty_flag(cpu, r.gpr[15])) {
      r.gpr[3] = r.gpr[15];
      rt::call_guest(cpu, at::TUL_JObjSetupMatrixSub, 0x8037C624);
    }
    // Tries the bits in ascending order, which fixes the order of the arguments. Properties 0x11
    // append the field at 0x1C and then the one at 0x38. The test against 0 ends the loop if bit
    // 31 is shifted out.
    for (r.gpr[16] = 1; r.gpr[16] != 0 && r.gpr[16] <= word(cpu, rv + rvalue::properties); r.gpr[16] <<= 1) {
      r.gpr[0] = r.gpr[16] & word(cpu, rv + rvalue::properties);
      for (const PropertyValue& p : kPropertyValues) {
        // For a property that is not set, r0 is 0. No entry has the bit value 0, so nothing is
        // appended.
        if (p.bit != r.gpr[0]) continue;
        const u32 joint = word(cpu, rv + rvalue::jobj);
        f64 value;
        if (p.call_block != 0) {
          const bool rotation = p.rotation;
          set_args(cpu, {joint + jobj::mtx, sp + (rotation ? 44 : 60)});
          // The matrix function is called again for each component asked for. It writes the whole
          // triple to the frame, and one component of it is used.
          rt::call_guest(cpu, rotation ? at::TUL_MtxGetRotation : at::TUL_MtxGetScale, p.call_block + 12);
          value = f32_at(cpu, sp + p.triple_slot);
        } else {
          value = f32_at(cpu, joint + p.joint_field);
        }
        // Applies to the rotation entries alone, whether they come from a joint field or from the
        // matrix.
        if (p.rotation) value = ppc::fmuls(r.fpr[31].ps0, value);
        store_f32(cpu, r.gpr[30], value);
        r.gpr[30] += 4;
        break;
      }
    }
  }
  if (rt::read8(cpu, exp + exp_rec::is_bytecode) != 0) {
    // Byte code receives the program, the buffer and the count. A native function receives only
    // the buffer, so it has to know how many values to expect.
    set_args(cpu, {word(cpu, exp + exp_rec::func), word(cpu, buf), word(cpu, exp + exp_rec::nb_args)});
    rt::call_guest(cpu, at::TUL_ByteCodeEval, 0x8037C8E8);
  } else {
    r.gpr[12] = word(cpu, exp + exp_rec::func);
    r.gpr[3] = word(cpu, buf);
    r.lr = r.gpr[12];
    rt::call_guest(cpu, r.gpr[12] & ~3u, 0x8037C900);
  }
  const u32 result = sp + 28;
  // The result goes from f1 to the frame, since the update function takes the address of a value.
  stfs(cpu, 1, result);
  // Unsigned again: subtypes 1, 2 and 3 are scaled, while 0 wraps to a large number and is sent as
  // it is.
  if (r.gpr[27] - 1 <= 2) {
    lfs(cpu, 1, sda2_address(cpu, at::robj_result_scale));
    store_f32(cpu, result, ppc::fmuls(r.fpr[1].ps0, f32_at(cpu, result)));
  }
  r.gpr[12] = r.gpr[29];
  r.lr = r.gpr[12];
  set_args(cpu, {r.gpr[28], r.gpr[27], result});
  rt::call_guest(cpu, r.gpr[12] & ~3u, 0x8037C938);
  restore_gprs(cpu, 15, 76);
  // The saved LR lies at 152 + 4, just above this frame.
  restore_gpr(cpu, 0, 156);
  restore_fpr(cpu, 31, 144);
  r.gpr[1] += 152;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

void dummy_func(Cpu& cpu) { cpu.regs.fpr[1].ps0 = 0.0; }

void TUL_RvalueRemoveAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 rv = cpu.regs.gpr[3]; rv != 0;) {
    // The link is read before the node returns to its pool. The joint reference has to be given
    // back before that too, as it is stored in the node.
    const u32 next = word(cpu, rv + rvalue::next);
    call_from<kBody, at::TUL_JObjUnrefThis>(cpu, {word(cpu, rv + rvalue::jobj)});
    call_from<kBody, at::TUL_ObjFree>(cpu, {at::rvalue_alloc_data, rv});
    rv = next;
  }
}

// One unbound input per descriptor element before the terminator, in
// order; the head is built through a word of the loader's frame.
template <u32 Loader>
u32 build_rvalues(Cpu& cpu, u32 elements) {
  // This word belongs to the caller's frame, so the function may run only while load_expression's
  // frame is open.
  const u32 head = cpu.regs.gpr[1] + 24;
  set_word(cpu, head, 0);
  if (elements == 0) return 0;
  // link is the address of the word that takes the next node: first the head, then each node's
  // next field. Two elements A and B thus give head to A to B, with no special case for the first.
  u32 link = head;
  for (u32 e = elements; word(cpu, e + rvalue_desc::id) != 0; e += rvalue_desc::kSize) {
    const u32 m = call_from<kBody, at::TUL_ObjAlloc>(cpu, {at::rvalue_alloc_data});
    if (m == 0) call___assert(cpu, at::robj_file, 1224, at::robj_rvalue_expression);
    // Clearing the node leaves its joint word 0, unbound, and its next link 0, so the list is
    // properly ended after each step.
    call_from<kBody, at::memset, 1>(cpu, {m, 0, rvalue::kSize});
    set_word(cpu, link, m);
    set_word(cpu, word(cpu, link) + rvalue::properties, word(cpu, e + rvalue_desc::properties));
    link = word(cpu, link) + rvalue::next;
  }
  return word(cpu, head);
}

// The expression from its descriptor: its function (a native one, or the
// byte-code program), its inputs, the argument count still unknown.
template <u32 Loader, bool Bytecode>
void load_expression(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 exp = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  // The record is cleared before the descriptor is tested, so a null descriptor leaves no
  // function, no inputs and a count of 0.
  call_from<kBody, at::memset, 0>(cpu, {exp, 0, exp_rec::kSize});
  if (d == 0) return;
  // A native expression without a function gets dummy_func, so evaluation has an address to call.
  // For byte code the word is stored as it is, even 0.
  if (Bytecode || word(cpu, d + exp_desc::func) != 0)
    set_word(cpu, exp + exp_rec::func, word(cpu, d + exp_desc::func));
  else
    set_word(cpu, exp + exp_rec::func, at::dummy_func);
  set_word(cpu, exp + exp_rec::rvalues, build_rvalues<Loader>(cpu, word(cpu, d + exp_desc::rvalues)));
  // Makes the first evaluation count the arguments.
  set_word(cpu, exp + exp_rec::nb_args, 0xFFFFFFFF);
  if (Bytecode) rt::write8(cpu, exp + exp_rec::is_bytecode, 1);
}

void expLoadDesc(Cpu& cpu) { load_expression<at::expLoadDesc, false>(cpu); }
void bcexpLoadDesc(Cpu& cpu) { load_expression<at::bcexpLoadDesc, true>(cpu); }

// r29 the inputs, r30 the descriptor elements, r31 the texts.
void TUL_RvalueResolveRefsAll(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 40, 29, 28);
  r.gpr[30] = r.gpr[4];
  r.gpr[29] = r.gpr[3];
  r.gpr[4] = 0x80400000;
  r.gpr[31] = at::robj_texts;
  if (r.gpr[30] != 0) {
    // Inputs and elements are paired by position, relying on build_rvalues having kept the array's
    // order. The walk ends with the list or at the element with id 0, whichever comes first.
    for (; r.gpr[29] != 0 && word(cpu, r.gpr[30] + rvalue_desc::id) != 0;
         r.gpr[29] = word(cpu, r.gpr[29] + rvalue::next), r.gpr[30] += rvalue_desc::kSize) {
      rebind_joint(cpu, r.gpr[29] + rvalue::jobj, word(cpu, r.gpr[30] + rvalue_desc::id), r.gpr[31],
                   {1333, at::robj_unknown_id_expression, 0x8037CBF0, 0x8037CC00, 0x8037CC20, 0x8037CC58});
    }
  }
  leave_saved_frame(cpu, frame);
}

// Binds the object to a joint (taking an individual reference); anything
// that is no joint is reported and asserts.
void TUL_RObjSetConstraintObj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 o = cpu.regs.gpr[3];
  const u32 joint = cpu.regs.gpr[4];
  if (o == 0) return;
  const u32 old = word(cpu, o + robj::jobj);
  // The old joint is given back and the word cleared before the new one is checked, so a rejected
  // argument leaves the object unbound.
  if (old != 0) {
    call_from<kBody, at::TUL_JObjUnrefThis>(cpu, {old});
    set_word(cpu, o + robj::jobj, 0);
  }
  if (call_from<kBody, at::tulObjIsDescendantOf>(cpu, {joint, at::tulJObj}) != 0) {
    set_word(cpu, o + robj::jobj, joint);
    // A null joint can get this far only if the class test accepts it; it then leaves the object
    // unbound with no count raised.
    if (joint != 0)
      take_individual_ref<kBodyCalls, 0>(cpu, joint, at::robj_obj_header_file, at::robj_ref_count_expression);
  } else {
    cpu.regs.gpr[3] = at::robj_not_joint_format;
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport>(cpu);
    call___assert(cpu, at::robj_file, 1376, at::robj_not_joint_expression, 1);
  }
}

// Forgets the argument buffer when it lies in [low, high).
void _TUL_RObjForgetMemory(Cpu& cpu) {
  const u32 low = cpu.regs.gpr[3];
  const u32 high = cpu.regs.gpr[4];
  const u32 buffer = word(cpu, at::arg_buf);
  // The range includes low and excludes high, and only the buffer's start is tested. Nothing is
  // freed: the two words are cleared, and the next expEvaluate allocates a new buffer with the
  // default capacity.
  if (low <= buffer && buffer < high) {
    set_word(cpu, at::arg_buf, 0);
    set_word(cpu, at::arg_buf_size, 0);
  }
}

// Each entry also names the register that carries the result, or none. New entries have to be
// placed by address, as the assertion below requires ascending order.
constexpr Port kPorts[] = {
    {at::TUL_RObjInitAllocData, TUL_RObjInitAllocData, rt::return_kind::none},
    {at::TUL_RObjGetAllocData, TUL_RObjGetAllocData, rt::return_kind::r3},
    {at::TUL_RvalueObjGetAllocData, TUL_RvalueObjGetAllocData, rt::return_kind::r3},
    {at::TUL_RObjSetFlags, TUL_RObjSetFlags, rt::return_kind::none},
    {at::TUL_RObjGetByType, TUL_RObjGetByType, rt::return_kind::r3},
    {at::RObjUpdateFunc, RObjUpdateFunc, rt::return_kind::none},
    {at::TUL_RObjAnimAll, TUL_RObjAnimAll, rt::return_kind::none},
    {at::TUL_RObjRemoveAnimAllByFlags, TUL_RObjRemoveAnimAllByFlags, rt::return_kind::none},
    {at::TUL_RObjRemoveAnimAll, TUL_RObjRemoveAnimAll, rt::return_kind::none},
    {at::TUL_RObjReqAnimAllByFlags, TUL_RObjReqAnimAllByFlags, rt::return_kind::none},
    {at::TUL_RObjReqAnimAll, TUL_RObjReqAnimAll, rt::return_kind::none},
    {at::TUL_RObjAddAnimAll, TUL_RObjAddAnimAll, rt::return_kind::none},
    {at::TUL_RObjGetGlobalPosition, TUL_RObjGetGlobalPosition, rt::return_kind::r3},
    {at::set_dirup_matrix, set_dirup_matrix, rt::return_kind::none},
    {at::resolveCnsDirUp, resolveCnsDirUp, rt::return_kind::none},
    {at::resolveCnsOrientation, resolveCnsOrientation, rt::return_kind::none},
    {at::resolveLimits, resolveLimits, rt::return_kind::none},
    {at::TUL_RObjUpdateAll, TUL_RObjUpdateAll, rt::return_kind::none},
    {at::TUL_RObjResolveRefsAll, TUL_RObjResolveRefsAll, rt::return_kind::none},
    {at::TUL_RObjLoadDesc, TUL_RObjLoadDesc, rt::return_kind::r3},
    {at::TUL_RObjRemove, TUL_RObjRemove, rt::return_kind::none},
    {at::TUL_RObjRemoveAll, TUL_RObjRemoveAll, rt::return_kind::none},
    {at::TUL_RObjAlloc, TUL_RObjAlloc, rt::return_kind::r3},
    {at::TUL_RObjFree, TUL_RObjFree, rt::return_kind::none},
    {at::expEvaluate, expEvaluate, rt::return_kind::none},
    {at::dummy_func, dummy_func, rt::return_kind::f1},
    {at::TUL_RvalueRemoveAll, TUL_RvalueRemoveAll, rt::return_kind::none},
    {at::expLoadDesc, expLoadDesc, rt::return_kind::none},
    {at::bcexpLoadDesc, bcexpLoadDesc, rt::return_kind::none},
    {at::TUL_RvalueResolveRefsAll, TUL_RvalueResolveRefsAll, rt::return_kind::none},
    {at::TUL_RObjSetConstraintObj, TUL_RObjSetConstraintObj, rt::return_kind::none},
    {at::_TUL_RObjForgetMemory, _TUL_RObjForgetMemory, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_robj
