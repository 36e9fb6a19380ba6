// Joints of the scene graph: their class and reference-counted lifecycle,
// loading from data-file descriptions, tree editing and reference
// resolution, lazy world matrices with scale compensation, path following,
// effectors and inverse kinematics, tree walks and drawing, and animation
// with the update function every track value reaches a joint through.
#include <initializer_list>

#include "game/port.h"
#include "game/records/class_info.h"
#include "game/records/tul_cobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/display_object_ports.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_tulcore_baselib_jobj {
namespace {

namespace at {
// These addresses serve two purposes: as the targets of guest calls, and as the Caller template
// argument that says in whose guest code a call site lies. A changed value therefore alters both
// where a call goes and which site it is looked up under.
constexpr u32 memcpy = 0x800031F4;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXInverse = 0x80342320;
constexpr u32 PSMTXRotAxisRad = 0x80342530;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSVECAdd = 0x80342D54;
constexpr u32 PSVECSubtract = 0x80342D78;
constexpr u32 PSVECScale = 0x80342D9C;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECDotProduct = 0x80342E38;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 acosf = 0x80022D1C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_DObjAddAnimAll = 0x8035DEA0;
constexpr u32 TUL_DObjRemoveAnimAllByFlags = 0x8035DE08;
constexpr u32 TUL_DObjReqAnimAllByFlags = 0x8035DF58;
constexpr u32 TUL_DObjAnimAll = 0x8035E04C;
constexpr u32 TUL_DObjLoadDesc = 0x8035E1B4;
constexpr u32 TUL_DObjRemoveAll = 0x8035E24C;
constexpr u32 TUL_DObjResolveRefsAll = 0x8035E31C;
constexpr u32 TUL_AObjInitEndCallBack = 0x803640A0;
constexpr u32 TUL_AObjInvokeCallBacks = 0x803640B0;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjInterpretAnim = 0x80364190;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_JObjCheckDepend = 0x8036EC10;
constexpr u32 JObjResetRST = 0x8036ED3C;
constexpr u32 TUL_JObjResetRST = 0x8036EE10;
constexpr u32 TUL_JObjWalkTree0 = 0x8036EFAC;
constexpr u32 TUL_JObjWalkTree = 0x8036F0F0;
constexpr u32 TUL_JObjMakeMatrix = 0x8036F1F8;
constexpr u32 TUL_JObjRemoveAnimByFlags = 0x8036F4C8;
constexpr u32 TUL_JObjRemoveAnimAllByFlags = 0x8036F550;
constexpr u32 TUL_JObjRemoveAnim = 0x8036F644;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimByFlags = 0x8036F718;
constexpr u32 TUL_JObjReqAnimAllByFlags = 0x8036F7B0;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 JObjSortAnim = 0x8036F9B8;
constexpr u32 TUL_JObjAddAnim = 0x8036FA10;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 JObjUpdateFunc = 0x8036FDC0;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 JObjAnimAll = 0x803707F8;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjDispAll = 0x803709DC;
constexpr u32 TUL_JObjSetDefaultClass = 0x80370B90;
constexpr u32 JObjLoad = 0x80370BEC;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjResolveRefs = 0x80370EEC;
constexpr u32 TUL_JObjResolveRefsAll = 0x80370FF4;
constexpr u32 TUL_JObjUnref = 0x8037115C;
constexpr u32 TUL_JObjUnrefThis = 0x803712C0;
constexpr u32 TUL_JObjRemove = 0x80371370;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 RecalcParentTrspBits = 0x80371750;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjReparent = 0x803718F4;
constexpr u32 TUL_JObjAddNext = 0x80371A04;
constexpr u32 TUL_JObjGetPrev = 0x80371B60;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjAddDObj = 0x80371C24;
constexpr u32 TUL_JObjPrependRObj = 0x80371C68;
constexpr u32 TUL_JObjDeleteRObj = 0x80371C98;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjAlloc = 0x8037210C;
constexpr u32 TUL_JObjSetCurrent = 0x80372168;
constexpr u32 TUL_JObjGetCurrent = 0x80372314;
constexpr u32 resolveIKJoint1 = 0x8037231C;
constexpr u32 resolveIKJoint2 = 0x80372B08;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_JObjSetDPtclCallback = 0x80373404;
constexpr u32 JObjInit = 0x8037340C;
constexpr u32 JObjReleaseChild = 0x80373470;
constexpr u32 JObjRelease = 0x803736F8;
constexpr u32 JObjAmnesia = 0x80373790;
constexpr u32 JObjInfoInit = 0x803737F4;
constexpr u32 TUL_JObjDisp = 0x803749B0;
constexpr u32 TUL_JObjMakePositionMtx = 0x803740E8;
constexpr u32 TUL_JObjDispSub = 0x803743B8;
constexpr u32 splArcLengthPoint = 0x803792C8;
constexpr u32 TUL_MtxInverseConcat = 0x80379598;
constexpr u32 TUL_MtxGetRotation = 0x80379C24;
constexpr u32 TUL_MtxGetTranslate = 0x80379F6C;
constexpr u32 TUL_MtxGetScale = 0x80379F88;
constexpr u32 TUL_MtxSRT = 0x8037A250;
constexpr u32 TUL_MtxSRTQuat = 0x8037A43C;
constexpr u32 TUL_VecAlloc = 0x8037A610;
constexpr u32 TUL_VecFree = 0x8037A65C;
constexpr u32 TUL_MtxAlloc = 0x8037A68C;
constexpr u32 TUL_MtxFree = 0x8037A6D8;
constexpr u32 TUL_RObjGetByType = 0x8037AEA8;
constexpr u32 TUL_RObjAnimAll = 0x8037AF58;
constexpr u32 TUL_RObjRemoveAnimAllByFlags = 0x8037AFC0;
constexpr u32 TUL_RObjReqAnimAllByFlags = 0x8037B0B0;
constexpr u32 TUL_RObjAddAnimAll = 0x8037B1A0;
constexpr u32 TUL_RObjGetGlobalPosition = 0x8037B230;
constexpr u32 TUL_RObjUpdateAll = 0x8037BFB0;
constexpr u32 TUL_RObjResolveRefsAll = 0x8037C0CC;
constexpr u32 TUL_RObjLoadDesc = 0x8037C1EC;
constexpr u32 TUL_RObjRemoveAll = 0x8037C3A8;
constexpr u32 TUL_IDInsertToTable = 0x8037CDEC;
constexpr u32 TUL_IDRemoveByIDFromTable = 0x8037CEE8;
constexpr u32 TUL_IDGetDataFromTable = 0x8037CF98;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 tulNew = 0x80382344;
constexpr u32 tulIsDescendantOf = 0x80382538;
constexpr u32 tulSearchClassInfo = 0x80382814;
constexpr u32 TUL_Vozaz = 0x80388278;
constexpr u32 TUL_JObj_803B94B8 = 0x803B94B8;  // default world scale of the first IK joint
constexpr u32 TUL_JObj_803B94C4 = 0x803B94C4;
constexpr u32 TUL_JObj_803B94D0 = 0x803B94D0;
constexpr u32 tulJObj = 0x80406708;
constexpr u32 jobj_walk_expression = 0x80406758;
constexpr u32 jobj_update_table = 0x804067AC;
constexpr u32 jobj_default_class_expression = 0x80406894;
constexpr u32 jobj_instance_expression = 0x804068D8;
constexpr u32 jobj_ref_file = 0x804068E4;
constexpr u32 jobj_ref_expression = 0x804068F0;
constexpr u32 jobj_ref_this_expression = 0x80406918;
constexpr u32 jobj_next_expression = 0x80406940;
constexpr u32 jobj_parent_report = 0x80406954;
constexpr u32 jobj_parent_expression = 0x80406970;
constexpr u32 jobj_next_report = 0x80406988;
constexpr u32 jobj_instance_child_expression = 0x804069A8;
constexpr u32 jobj_child_twice_expression = 0x804069C8;
constexpr u32 jobj_prev_message = 0x804069D8;
constexpr u32 jobj_library_name = 0x80406AA0;
constexpr u32 jobj_class_name = 0x80406AB8;
constexpr u32 jobj_alloc_expression = 0x80406ABC;
constexpr u32 tulObj = 0x804072A8;
constexpr u32 jobj_mtx_file = 0x804D5DA0;
constexpr u32 jobj_mtx_expression = 0x804D5DA8;
constexpr u32 jobj_file = 0x804D5DB0;
constexpr u32 jobj_spline_expression = 0x804D5DB8;
constexpr u32 jobj_camera_expression = 0x804D5DBC;
constexpr u32 jobj_prev_expression = 0x804D5DC4;
constexpr u32 jobj_effector_expression = 0x804D5DCC;
constexpr u32 jobj_ik_expression = 0x804D5DD0;
constexpr u32 default_class = 0x804D7680;
constexpr u32 ufc_callbacks = 0x804D7684;
constexpr u32 dptcl_callback = 0x804D7688;
constexpr u32 jsound_callback = 0x804D768C;
constexpr u32 ptcltgt_callback = 0x804D7690;
constexpr u32 current_jobj = 0x804D7694;
// Constants of the guest's small-data area 2.
constexpr u32 path_lower_bound = 0x804DE528;  // f64
// Judge this constant by its uses rather than its name. It replaces a path parameter under the
// lower bound, floors the squared height in the IK solve, is the twist that means no rotation, and
// is the angle taken once a cosine reaches the upper limit.
constexpr u32 one_tenth_893 = 0x804DE530;     // f32 (@893)
constexpr u32 path_upper_bound = 0x804DE538;  // f64
constexpr u32 numerator_895 = 0x804DE540;     // f32 (@895)
constexpr u32 smallest_scale = 0x804DE544;    // f32
constexpr u32 newton_factor_901 = 0x804DE548;  // f64 (@901); also the visibility threshold
constexpr u32 int_bias = 0x804DE550;           // f64
constexpr u32 smallest_distance_1706 = 0x804DE558;  // f32
constexpr u32 length_bias_1707 = 0x804DE55C;        // f32
constexpr u32 newton_term_1708 = 0x804DE560;        // f64
constexpr u32 height_factor_1709 = 0x804DE568;      // f32
constexpr u32 length_factor_1710 = 0x804DE56C;      // f32
constexpr u32 lowest_cosine_1799 = 0x804DE570;      // f32
constexpr u32 widest_angle_1800 = 0x804DE574;       // f32
}  // namespace at

namespace jobj = tul_jobj;
namespace jdesc = tul_jobj_desc;
namespace info = tul_class_info;

// Slots of the joint class beyond the root's.
constexpr u32 kLoad = 0x3C;
constexpr u32 kMakeMtx = 0x40;
constexpr u32 kReleaseChild = 0x4C;
// The record ends just after its last slot: the release-child slot at 0x4C plus its four bytes
// gives 0x50, which is 80. A slot added beyond that one needs a larger size here.
constexpr u32 kRecordSize = 80;
// The low eleven bits. It includes bit 0x1, which the ByFlags functions read as the joint's own
// animation, so a request or removal with this mask covers the joint, its display objects and its
// constraints together.
constexpr u32 kAllKinds = 0x7FF;
// The scale fields are filled with this bit pattern by word writes in JObjInit, with no float
// store involved.
constexpr u32 kOne = 0x3F800000;  // 1.0f

// TUL_AObj, TUL_FObj and TUL_RObj words read here.
constexpr u32 kAObjFirstTrack = 0x14;
// For a joint that follows a path this word is the followed joint. follow_path takes the spline
// from that joint's payload, and TUL_JObjMakeMatrix uses its world matrix.
constexpr u32 kAObjObject = 0x18;
constexpr u32 kFObjType = 0x13;
constexpr u32 kRObjFlags = 0x04;
constexpr u32 kRObjValue = 0x08;  // target joint, bone length or limit angle
// Written by the X rotation handler of JObjUpdateFunc when the joint is the first of an IK chain,
// and read by resolveIKJoint1 as the angle by which the pole direction is turned around the line
// to the target.
constexpr u32 kRObjTwist = 0x0C;
constexpr u32 kRObjIkParams = 0x40000000;
constexpr u32 kRObjTarget = 0x10000000;
constexpr u32 kRObjLimit = 0x20000000;
// Chooses the side the chain bends to. resolveIKJoint1 negates the triangle height when it is set,
// and resolveIKJoint2 gives the bend angle the matching sign, so the two must go on reading the
// same bit.
constexpr u32 kRObjBendOther = 0x4;

u32 flags_of(Cpu& cpu, u32 j) { return word(cpu, j + jobj::flags); }
// A plain read-modify-write that marks nothing dirty. A caller that changes a bit the matrix
// depends on has to do the marking itself, as set_or_clear_flags does for the scale mode.
void set_flag_bits(Cpu& cpu, u32 j, u32 bits) { rt::write32(cpu, j + jobj::flags, flags_of(cpu, j) | bits); }
void clear_flag_bits(Cpu& cpu, u32 j, u32 bits) { rt::write32(cpu, j + jobj::flags, flags_of(cpu, j) & ~bits); }
u32 next(Cpu& cpu, u32 j) { return word(cpu, j + jobj::next); }
u32 parent(Cpu& cpu, u32 j) { return word(cpu, j + jobj::parent); }
u32 child(Cpu& cpu, u32 j) { return word(cpu, j + jobj::child); }
// True when at least one of the bits is set, so a mask of several bits is not a test for all of
// them. There is no null test either: the flags word is read at whatever address j gives.
bool has(Cpu& cpu, u32 j, u32 bits) { return (flags_of(cpu, j) & bits) != 0; }

// The guest call to Target as the K-th bl to it in Caller's guest code.
template <u32 Caller, u32 Target, u32 K = 0>
u32 call(Cpu& cpu, std::initializer_list<u32> args = {}) {
  return call_from<Caller, Target, K>(cpu, args);
}
// The same with f1 set first.
template <u32 Caller, u32 Target, u32 K = 0>
u32 call_f1(Cpu& cpu, f64 f1, std::initializer_list<u32> args = {}) {
  cpu.regs.fpr[1].ps0 = f1;
  return call_from<Caller, Target, K>(cpu, args);
}

// The function in `slot` of the class record at `record`, with the
// arguments in r3 upward; `site` numbers the call among the caller's calls
// through a pointer.
void call_record_slot(Cpu& cpu, u32 record, u32 slot, std::initializer_list<u32> args, u32 site = rt::kSoleSite) {
  set_args(cpu, args);
  // The two low bits are cleared because a PowerPC branch through the count register ignores them.
  call_through_pointer(cpu, word(cpu, record + slot) & ~3u, 0, site);
}
// The same from a block-dispatched port: the K-th call through a pointer in
// Caller's guest code.
template <u32 Caller, u32 K>
void call_slot_from(Cpu& cpu, u32 obj, u32 slot, std::initializer_list<u32> args) {
  set_args(cpu, args);
  call_pointer_from<Caller, K>(cpu, word(cpu, word(cpu, obj) + slot));
}
// The first word of an object is its class record, so a slot is found with two loads: record from
// object, then function from record. The lookup happens at the call, so a subclass record
// installed on the joint takes effect here.
void call_slot(Cpu& cpu, u32 obj, u32 slot, std::initializer_list<u32> args, u32 site = rt::kSoleSite) {
  call_record_slot(cpu, word(cpu, obj), slot, args, site);
}
// tulJObj's parent record, read from tulJObj at run time.
u32 parent_record(Cpu& cpu) { return word(cpu, at::tulJObj + info::parent); }

// The dirty test with its assert (the caller's `site`-th), by the message
// the calling code passes.
bool mtx_is_dirty(Cpu& cpu, u32 j, u32 expression, u32 site) {
  // The null assert comes before the flag read, and the read still follows it. What counts as
  // dirty is decided in jobj_mtx_dirty_flag, not by a bare test of JObjFlagMtxDirty, and the two
  // should not be swapped for one another without checking.
  if (j == 0) call___assert(cpu, at::jobj_mtx_file, 564, expression, site);
  return jobj_mtx_dirty_flag(cpu, j);
}
// Differs from block_mtx_is_dirty only in the address of the expression text handed to the assert.
// Each caller keeps to the one its guest code passes.
bool jobj_mtx_is_dirty(Cpu& cpu, u32 j, u32 site = rt::kSoleSite) {
  return mtx_is_dirty(cpu, j, at::jobj_alloc_expression, site);
}
bool block_mtx_is_dirty(Cpu& cpu, u32 j, u32 site = rt::kSoleSite) {
  return mtx_is_dirty(cpu, j, at::jobj_mtx_expression, site);
}

// ---- Reference counts.

// Drops a reference; true when the joint is to be destroyed.
bool drop_reference(Cpu& cpu, u32 j) {
  // The stored count is one less than the number of references, with 0xFFFF for none. A stored 1
  // becomes 0 and gives false, a stored 0 becomes 0xFFFF and gives true, and 0xFFFF is left alone
  // and gives true, so a joint nobody ever referenced is destroyed by its first unreference.
  const u16 count = rt::read16(cpu, j + jobj::ref_count);
  if (count == 0xFFFF) return true;
  rt::write16(cpu, j + jobj::ref_count, u16(count - 1));
  return count == 0;
}
// `site` numbers the assert among the caller's.
void add_reference(Cpu& cpu, u32 j, u32 site = rt::kSoleSite) {
  // The first reference wraps 0xFFFF to 0, which is the intended start. Going from 0xFFFE to
  // 0xFFFF is the overflow, since that value would read as no reference at all, hence the assert
  // on it after the write.
  rt::write16(cpu, j + jobj::ref_count, u16(rt::read16(cpu, j + jobj::ref_count) + 1));
  if (rt::read16(cpu, j + jobj::ref_count) == 0xFFFF)
    call___assert(cpu, at::jobj_ref_file, 93, at::jobj_ref_expression, site);
}
void add_individual_reference(Cpu& cpu, u32 j, u32 site) {
  // Unlike the main count, this one is stored as it is, with 0 for none. Overflow therefore shows
  // as a wrap from 0xFFFF to 0.
  rt::write16(cpu, j + jobj::second_ref_count, u16(rt::read16(cpu, j + jobj::second_ref_count) + 1));
  if (rt::read16(cpu, j + jobj::second_ref_count) == 0)
    call___assert(cpu, at::jobj_ref_file, 158, at::jobj_ref_this_expression, site);
}
// Drops an individual reference; true when none is left.
bool drop_individual_reference(Cpu& cpu, u32 j) {
  // A count of 2 becomes 1 and gives false, 1 becomes 0 and gives true, and 0 stays 0 and gives
  // true. The joint may only be destroyed on true if the main count is at 0xFFFF as well; that is
  // left to the callers.
  const u16 count = rt::read16(cpu, j + jobj::second_ref_count);
  if (count == 0) return true;
  rt::write16(cpu, j + jobj::second_ref_count, u16(count - 1));
  return count == 1;
}

// The class's release slot, then its destroy slot: the caller's
// `first_site`-th and next calls through a pointer.
void jobj_release_destroy(Cpu& cpu, u32 j, u32 first_site = 0) {
  // The order is fixed: release gives up what the joint holds, destroy then ends the joint itself.
  // The destroy slot is looked up through the joint's first word once more, so release has to
  // leave that word intact.
  call_slot(cpu, j, info::release, {j}, first_site);
  call_slot(cpu, j, info::destroy, {j}, first_site + 1);
}

// The unreference sequence: a joint whose last reference goes is destroyed,
// or, while individual references hold it, only loses its children and
// attachments. Its five calls through a pointer are the caller's from
// `first_site` on; `assert_site` numbers its assert among the caller's.
void jobj_unref_one(Cpu& cpu, u32 j, u32 first_site = 0, u32 assert_site = rt::kSoleSite) {
  // Null is accepted and ignored, which lets callers pass a child or current-joint pointer without
  // testing it. A joint with references left is not touched beyond its count.
  if (j == 0 || !drop_reference(cpu, j)) return;
  if (rt::read16(cpu, j + jobj::second_ref_count) == 0) {
    jobj_release_destroy(cpu, j, first_site);
    return;
  }
  // The extra individual reference keeps the joint alive during the release-child slot. Without
  // it, a TUL_JObjUnrefThis reached from inside that call could bring the count to 0 and destroy
  // the joint while it is still in use here.
  add_individual_reference(cpu, j, assert_site);
  call_slot(cpu, j, kReleaseChild, {j}, first_site + 2);
  // With one outside holder the count goes 1, 2 and back to 1, so the joint survives as a bare
  // object. If that holder let go during the slot, it goes 1, 2, 1, 0 and the joint is destroyed
  // here instead.
  if (drop_individual_reference(cpu, j)) jobj_release_destroy(cpu, j, first_site + 3);
}

// ---- Dirty marking.

// The joint marked, then each child not independent of it and not yet dirty
// marked through the guest function (the K-th of Caller's calls to it; the
// children's dirty test is Caller's AssertK-th assert).
template <u32 Caller, u32 K = 0, u32 AssertK = rt::kSoleSite>
void jobj_mark_mtx_dirty(Cpu& cpu, u32 j) {
  set_flag_bits(cpu, j, jobj::JObjFlagMtxDirty);
  // The child of an instance joint is the root of a tree that belongs elsewhere. Its matrices do
  // not depend on this joint, so the marking stops.
  if (has(cpu, j, jobj::JObjFlagInstance)) return;
  for (u32 c = child(cpu, j); c != 0; c = next(cpu, c)) {
    // A child that is already dirty is passed over together with what lies under it. This keeps
    // repeated marking cheap, and means a descendant is not reached from here if a dirty joint
    // stands in between.
    if (has(cpu, c, jobj::JObjFlagNoParentDirty) || jobj_mtx_is_dirty(cpu, c, AssertK)) continue;
    call<Caller, at::TUL_JObjSetMtxDirtySub, K>(cpu, {c});
  }
}

void TUL_JObjCheckDepend(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = cpu.regs.gpr[3];
  // Marks only this joint, not its children. The tree passes call it on a parent before its
  // children, and a child then picks the mark up through the test of its parent below. Running it
  // in another order would lose changes coming from above.
  if (j == 0 || jobj_mtx_is_dirty(cpu, j, 0)) return;
  const u32 p = parent(cpu, j);
  // A joint with a fixed matrix can become dirty here through its parent alone, and not even so
  // when it is set to be independent of the parent. IK role and constraints play no part for it.
  if (has(cpu, j, jobj::JObjFlagFixedMtx)) {
    if (!has(cpu, j, jobj::JObjFlagNoParentDirty) && p != 0 && jobj_mtx_is_dirty(cpu, p, 1))
      set_flag_bits(cpu, j, jobj::JObjFlagMtxDirty);
    return;
  }
  // IK joints, effectors and joints with constraints are marked at every check, because their
  // matrices depend on targets and other joints whose movement leaves no trace in this joint's own
  // fields. Note that the parent test reads the raw dirty bit, unlike the branch above.
  const u32 role = flags_of(cpu, j) & jobj::JObjFlagIkRole;
  if ((p != 0 && has(cpu, p, jobj::JObjFlagMtxDirty)) || role == jobj::IkRoleJoint1 || role == jobj::IkRoleJoint2 ||
      role == jobj::IkRoleEffector || word(cpu, j + jobj::robj) != 0)
    set_flag_bits(cpu, j, jobj::JObjFlagMtxDirty);
}

// Three words copied as a structure copy does.
void copy_words3(Cpu& cpu, u32 dst, u32 src) {
  // Copied as integers, so the bit patterns arrive unchanged whatever the floats are. JObjLoad and
  // JObjResetRST use it for scale and translation but copy the rotation through float loads and
  // stores.
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, dst + i, word(cpu, src + i));
}

void JObjResetRST(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  // Either pointer being null leaves the joint as it is. TUL_JObjResetRST relies on this when a
  // grandchild has no matching description.
  if (j == 0 || d == 0) return;
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, j + jobj::rotate + i, f32_at(cpu, d + jdesc::rotate + i));
  copy_words3(cpu, j + jobj::scale, d + jdesc::scale);
  copy_words3(cpu, j + jobj::translate, d + jdesc::translate);
  // The marking comes after the new values are in place. A joint set not to react to such changes
  // keeps its matrix, and one already dirty needs no second pass over its children.
  if (!has(cpu, j, jobj::JObjFlagNoSrtDirty) && !jobj_mtx_is_dirty(cpu, j, 0))
    jobj_mark_mtx_dirty<at::JObjResetRST, 0, 1>(cpu, j);
}

// A description walk that stays at 0 once it has run out.
u32 next_desc(Cpu& cpu, u32 d) { return d != 0 ? word(cpu, d + jdesc::next) : 0; }

void TUL_JObjResetRST(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  // A null description ends the recursion: joints added below the described tree keep their
  // current rotation, scale and translation.
  if (j == 0 || d == 0) return;
  call<at::TUL_JObjResetRST, at::JObjResetRST, 0>(cpu, {j, d});
  if (has(cpu, j, jobj::JObjFlagInstance)) return;
  u32 cd = word(cpu, d + jdesc::child);
  // The joint list and the description list advance together and are matched by position only. A
  // child inserted at the front of the list would thus receive the values described for its
  // neighbour.
  for (u32 c = child(cpu, j); c != 0; c = next(cpu, c), cd = next_desc(cpu, cd)) {
    // Once the descriptions have run out, the remaining children are stepped over, along with
    // everything below them.
    if (cd == 0) continue;
    call<at::TUL_JObjResetRST, at::JObjResetRST, 1>(cpu, {c, cd});
    if (has(cpu, c, jobj::JObjFlagInstance)) continue;
    u32 gd = word(cpu, cd + jdesc::child);
    // The recursion happens once per two levels, as in the other tree functions here: joint and
    // children are handled in this frame, grandchildren by a guest call. Each grandchild is passed
    // singly, so the callee must not walk siblings of its own.
    for (u32 g = child(cpu, c); g != 0; g = next(cpu, g), gd = next_desc(cpu, gd))
      call<at::TUL_JObjResetRST, at::TUL_JObjResetRST>(cpu, {g, gd});
  }
}

// ---- Tree walks.

// The visit type of a joint that is not the walk's root, after the assert
// that it has a parent (the caller's `site`-th).
u32 visit_type(Cpu& cpu, u32 j, u32 site) {
  if (parent(cpu, j) == 0) call___assert(cpu, at::jobj_file, 174, at::jobj_walk_expression, site);
  // Type 1 is the first child of its parent and 2 a later sibling; the root of a walk gets 0 from
  // walk itself. Children a, b and c of one joint are thus visited with 1, 2 and 2.
  return child(cpu, parent(cpu, j)) == j ? 1 : 2;
}

// The K-th call through the callback in the walk's guest code.
template <u32 Caller, u32 K>
void visit(Cpu& cpu, u32 callback, u32 j, u32 argument, u32 type) {
  // A null callback makes no visits, but the walk still runs over the tree, and the parent assert
  // in visit_type still applies since the type is worked out before this point.
  if (callback == 0) return;
  set_args(cpu, {j, argument, type});
  call_pointer_from<Caller, K>(cpu, callback);
}

// The joint's children and, by the walk step, their descendants; the frame
// and the saved registers are the guest's. Only a walk step asserts on the
// joint it starts from.
template <u32 Caller, bool kRoot>
void walk(Cpu& cpu, u32 j, u32 callback, u32 argument) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 48);
  save_gprs(cpu, 27, 28);
  // A null joint skips the body but still goes through the register restore and the frame exit
  // below, so the function has a single way out.
  if (j != 0) {
    // The root variant passes 0 even if the joint has a parent, so a walk can start in the middle
    // of a tree without the callback taking its start for a child.
    u32 type = 0;
    if constexpr (!kRoot) type = visit_type(cpu, j, 0);
    visit<Caller, 0>(cpu, callback, j, argument, type);
    // Read after the visit, so a callback that changes the instance bit decides whether the
    // children are entered.
    if (!has(cpu, j, jobj::JObjFlagInstance)) {
      // The link to the next sibling is read only after the visit and the descent, so a callback
      // must not unlink or destroy the joint it is given. The visiting order is depth first,
      // parents before their children.
      for (u32 c = child(cpu, j); c != 0; c = next(cpu, c)) {
        visit<Caller, 1>(cpu, callback, c, argument, visit_type(cpu, c, kRoot ? 0 : 1));
        if (has(cpu, c, jobj::JObjFlagInstance)) continue;
        // Both variants descend through TUL_JObjWalkTree0, never through the root variant, so that
        // joints further down keep receiving 1 or 2 as their type.
        for (u32 g = child(cpu, c); g != 0; g = next(cpu, g))
          call<Caller, at::TUL_JObjWalkTree0>(cpu, {g, callback, argument});
      }
    }
  }
  restore_gprs(cpu, 27, 28);
  leave_frame(cpu, 48);
  leave_block_port(cpu, entry_lr);
}

void TUL_JObjWalkTree0(Cpu& cpu) {
  walk<at::TUL_JObjWalkTree0, false>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}
void TUL_JObjWalkTree(Cpu& cpu) {
  walk<at::TUL_JObjWalkTree, true>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

// ---- Matrices.

// The make-matrix slot: the local matrix from scale, rotation and
// translation (with the parent's accumulated scale compensated), the
// parent's world matrix in front, the translation of a joint that follows a
// path taken in the followed joint's space.
void TUL_JObjMakeMatrix(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 32);
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  const u32 j = r.gpr[3];
  const u32 p = parent(cpu, j);
  // The parent has to be brought up to date first, since its world matrix is multiplied in below
  // and its accumulated scale is read next. Through this step, building one joint builds all of
  // its dirty ancestors that use this slot.
  if (p != 0 && block_mtx_is_dirty(cpu, p, 0)) call<at::TUL_JObjMakeMatrix, at::TUL_JObjSetupMatrixSub, 0>(cpu, {p});
  // Taken only after the parent's own setup, which may allocate, change or free that vector. The
  // value 0 means there is no accumulated scale to compensate.
  const u32 parent_scale = p != 0 ? word(cpu, p + jobj::parent_scale) : 0;
  // In scale mode the joint hands down its parent's accumulated scale without its own; otherwise
  // it hands down the product. With 2 from the parent and a scale of 3 here, the children see 2 in
  // the first case and 6 in the second.
  if (has(cpu, j, jobj::JObjFlagScaleMode)) {
    if (parent_scale != 0) {
      if (word(cpu, j + jobj::parent_scale) == 0)
        rt::write32(cpu, j + jobj::parent_scale, call<at::TUL_JObjMakeMatrix, at::TUL_VecAlloc, 0>(cpu));
      copy_words3(cpu, word(cpu, j + jobj::parent_scale), parent_scale);
    } else if (const u32 own = word(cpu, j + jobj::parent_scale); own != 0) {
      // Nothing comes from the parent, so there is nothing to hand down. The pointer is cleared
      // after the free, because children read it as the sign that a vector exists and JObjRelease
      // frees whatever is left in it.
      call<at::TUL_JObjMakeMatrix, at::TUL_VecFree>(cpu, {own});
      rt::write32(cpu, j + jobj::parent_scale, 0);
    }
  } else {
    if (word(cpu, j + jobj::parent_scale) == 0)
      rt::write32(cpu, j + jobj::parent_scale, call<at::TUL_JObjMakeMatrix, at::TUL_VecAlloc, 1>(cpu));
    const u32 own = word(cpu, j + jobj::parent_scale);
    // Without a vector from the parent the joint's own scale starts the accumulation. Allocation
    // happens just once per joint, as the vector found in an earlier build is used again.
    if (parent_scale != 0) {
      for (u32 i = 0; i < 12; i += 4)
        store_f32(cpu, own + i, ppc::fmuls(f32_at(cpu, j + jobj::scale + i), f32_at(cpu, parent_scale + i)));
    } else {
      copy_words3(cpu, own, j + jobj::scale);
    }
  }
  const std::initializer_list<u32> srt = {j + jobj::mtx, j + jobj::scale, j + jobj::rotate, j + jobj::translate,
                                          parent_scale};
  // The rotation field holds either a quaternion or Euler angles, and this bit alone tells which.
  // A wrong bit would give a wrong matrix without any error. The argument list is the same for
  // both routines.
  if (has(cpu, j, jobj::JObjFlagQuaternion))
    call<at::TUL_JObjMakeMatrix, at::TUL_MtxSRTQuat>(cpu, srt);
  else
    call<at::TUL_JObjMakeMatrix, at::TUL_MtxSRT>(cpu, srt);
  // World matrix = parent's world matrix times local matrix, in that order, with the result
  // written over the local one. A root keeps its local matrix as its world matrix.
  if (p != 0) call<at::TUL_JObjMakeMatrix, at::PSMTXConcat>(cpu, {p + jobj::mtx, j + jobj::mtx, j + jobj::mtx});
  const u32 aobj = word(cpu, j + jobj::aobj);
  if (aobj != 0) {
    if (const u32 followed = word(cpu, aobj + kAObjObject); followed != 0) {
      // The followed joint need not be an ancestor, so the parent step above does not cover it and
      // it is brought up to date separately.
      if (block_mtx_is_dirty(cpu, followed, 1))
        call<at::TUL_JObjMakeMatrix, at::TUL_JObjSetupMatrixSub, 1>(cpu, {followed});
      // A scratch vector in this frame at offsets 12 to 23, which ends right below the saved r30
      // at 24.
      const u32 point = r.gpr[1] + 12;
      call<at::TUL_JObjMakeMatrix, at::PSMTXMultVec>(cpu, {followed + jobj::mtx, j + jobj::translate, point});
      // The matrix is three rows of four floats, so the translation lies at offsets 12, 28 and 44.
      // Only that column is replaced: rotation and scale still come from the parent, the position
      // from the followed joint.
      for (u32 i = 0; i < 3; ++i) store_f32(cpu, j + jobj::mtx + 16 * i + 12, f32_at(cpu, point + 4 * i));
    }
  }
  restore_gpr(cpu, 31, 28);
  restore_gpr(cpu, 30, 24);
  leave_frame(cpu, 32);
  leave_block_port(cpu, entry_lr);
}

// K(x) of the effector and the IK solvers: @895 / (@1707 + x), replaced by
// its square root (the guest's inline three Newton steps, through the stack
// slot) when above @893.
f64 inverse_length(Cpu& cpu, f64 x, u32 slot) {
  // x is normally a squared length, so q is about its reciprocal and the root of q is the factor
  // that brings the vector to unit length. The bias added to x keeps the division defined for a
  // vector of length zero.
  const f64 q = ppc::fdivs(f32_at(cpu, sda2_address(cpu, at::numerator_895)),
                           ppc::fadds(f32_at(cpu, sda2_address(cpu, at::length_bias_1707)), x));
  // Written as a negation so that a q that is not a number is returned as it is, without entering
  // the iteration.
  if (!(q > f32_at(cpu, sda2_address(cpu, at::one_tenth_893)))) return q;
  const f64 h = f64_at(cpu, sda2_address(cpu, at::newton_factor_901));
  const f64 c = f64_at(cpu, sda2_address(cpu, at::newton_term_1708));
  // g starts as the estimate of the reciprocal square root of q, and a step turns it into (h times
  // g) times (c minus q times g squared). All of this runs in double precision.
  f64 g = ppc::frsqrte_estimate(q);
  for (int step = 0; step < 3; ++step) {
    f64 t = ppc::fmul(g, g);
    g = ppc::fmul(h, g);
    t = ppc::fnmsub(q, t, c);
    g = ppc::fmul(g, t);
  }
  // q times its reciprocal root is its root: for a q of 4, g comes to 0.5 and the product to 2.
  // The trip through the stack slot rounds the result to single precision, so the value used later
  // is the stored one.
  store_f32(cpu, slot, ppc::frsp(ppc::fmul(q, g)));
  return f32_at(cpu, slot);
}

// Vector calls of the solvers and the effector placement.
template <u32 Caller, u32 K = 0>
f64 dot(Cpu& cpu, u32 a, u32 b) {
  // The product comes back in f1 and must be read before the next call, as f1 does not survive
  // one.
  call<Caller, at::PSVECDotProduct, K>(cpu, {a, b});
  return cpu.regs.fpr[1].ps0;
}
template <u32 Caller, u32 K = 0>
void scale_vec(Cpu& cpu, u32 src, u32 dst, f64 s) {
  call_f1<Caller, at::PSVECScale, K>(cpu, s, {src, dst});
}
template <u32 Caller, u32 K = 0>
u32 robj_by_type(Cpu& cpu, u32 list, u32 type, u32 subtype) {
  return call<Caller, at::TUL_RObjGetByType, K>(cpu, {list, type, subtype});
}

// Column c of the joint's world matrix copied to the vector at v (lfs/stfs).
void copy_column(Cpu& cpu, u32 j, u32 c, u32 v) {
  // Column c starts at byte 4 * c and repeats every 16: column 0 is at 0, 16 and 32, column 3 at
  // 12, 28 and 44. Columns 0 to 2 are the axes with scale included, column 3 is the position.
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, v + 4 * i, f32_at(cpu, j + jobj::mtx + 16 * i + 4 * c));
}

// An effector sits at its parent's end: the parent's position plus its unit
// x axis times the bone length of its IK parameters (and its scale).
void place_effector(Cpu& cpu, u32 j) {
  // No frame is opened here. The vectors lie at offsets 16, 28 and 40, and the scratch word at 12,
  // of the frame of TUL_JObjSetupMatrixSub, below its saved r29 at 60. Calling this from another
  // function would overwrite that function's stack.
  const u32 sp = cpu.regs.gpr[1];
  const u32 axis = sp + 16, position = sp + 28, sum = sp + 40;
  f64 length_factor = f32_at(cpu, at::numerator_895);
  const u32 p = parent(cpu, j);
  if (p == 0) return;
  const u32 params = robj_by_type<at::TUL_JObjSetupMatrixSub>(cpu, word(cpu, p + jobj::robj), kRObjIkParams, 0);
  // Without a parent, or without IK parameters on the parent, the effector keeps the position the
  // make-matrix slot gave it.
  if (params == 0) return;
  copy_column(cpu, p, 3, position);
  copy_column(cpu, p, 0, axis);
  // Column 0 of the parent carries its scale, so it is brought to unit length before the bone
  // length is applied. Otherwise the scale would count twice, once in the axis and once in the
  // factor.
  const f64 k = inverse_length(cpu, dot<at::TUL_JObjSetupMatrixSub>(cpu, axis, axis), sp + 12);
  scale_vec<at::TUL_JObjSetupMatrixSub, 0>(cpu, axis, axis, k);
  if (const u32 ps = word(cpu, p + jobj::parent_scale); ps != 0) length_factor = f32_at(cpu, ps);
  // The axis becomes the bone itself: a bone length of 5 under an accumulated x scale of 2 puts
  // the effector 10 units from the parent. Without a scale vector the default factor read at the
  // top is used.
  scale_vec<at::TUL_JObjSetupMatrixSub, 1>(cpu, axis, axis, ppc::fmuls(f32_at(cpu, params + kRObjValue), length_factor));
  call<at::TUL_JObjSetupMatrixSub, at::PSVECAdd>(cpu, {position, axis, sum});
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, j + jobj::mtx + 16 * i + 12, f32_at(cpu, sum + 4 * i));
}

// The summary bits of the joint's children: their own pass bits shifted to
// the summary bits, and their summary bits.
u32 pass_summary(Cpu& cpu, u32 c) {
  // A joint's own pass bits start at bit 18 and the summary bits at bit 28, hence the shift by 10.
  // A joint drawn in the first pass has bit 18, which becomes bit 28; a summary bit it already has
  // goes through unshifted.
  const u32 a = flags_of(cpu, c);
  const u32 b = flags_of(cpu, c);
  return (a | (b << 10)) & jobj::JObjFlagSubtreePasses;
}

// Clears the summary bits no child supports any more, then goes on with the
// next sibling while something was cleared.
void recalc_summary_bits(Cpu& cpu, u32 j) {
  for (; j != 0; j = next(cpu, j)) {
    // Starts as everything except bits 28 to 30, then gains back the summary bits of the children.
    // With bits 28 and 29 set on the joint and only 28 on its children, keep is 0x9FFFFFFF and bit
    // 29 goes.
    u32 keep = 0x8FFFFFFF;
    for (u32 c = child(cpu, j); c != 0; c = next(cpu, c)) keep |= pass_summary(cpu, c);
    // This routine can only take bits away. Adding them is the work of jobj_propagate_pass_bits,
    // which has to run when a child is linked.
    if ((flags_of(cpu, j) & ~keep) == 0) return;
    rt::write32(cpu, j + jobj::flags, flags_of(cpu, j) & keep);
  }
}

// ---- Animation management.

// The joint step: dependency check, the joint's own tracks through
// JObjUpdateFunc, its constraints, its display objects.
template <u32 Caller, u32 K = 0>
void animate_joint(Cpu& cpu, u32 j) {
  // The dependency check comes first, so a moved parent or an IK role marks the joint even when it
  // has no tracks. JObjUpdateFunc is passed as a guest address because the interpreter calls it
  // back with joint, track type and value address.
  call<Caller, at::TUL_JObjCheckDepend, K>(cpu, {j});
  call<Caller, at::TUL_AObjInterpretAnim, K>(cpu, {word(cpu, j + jobj::aobj), j, at::JObjUpdateFunc});
  call<Caller, at::TUL_RObjAnimAll, K>(cpu, {word(cpu, j + jobj::robj)});
  // The payload is a display-object list only while none of the kNoDObjs bits is set. JObjLoad
  // stores a spline or a particle list in the same field, so this test must stand before any use
  // of it as a list of display objects.
  if (!has(cpu, j, jobj::kNoDObjs)) call<Caller, at::TUL_DObjAnimAll, K>(cpu, {word(cpu, j + jobj::payload)});
}

void TUL_JObjRemoveAnimByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = cpu.regs.gpr[3];
  const u32 mask = cpu.regs.gpr[4];
  if (j == 0) return;
  // Bit 0x1 of the mask stands for the joint's own tracks. The whole mask goes on to the display
  // objects and constraints, which sort out the rest for themselves.
  if (mask & 1) {
    call<at::TUL_JObjRemoveAnimByFlags, at::TUL_AObjRemove>(cpu, {word(cpu, j + jobj::aobj)});
    // Cleared at once, because the per-frame step, TUL_JObjMakeMatrix and JObjReleaseChild all
    // follow this pointer.
    rt::write32(cpu, j + jobj::aobj, 0);
  }
  if (!has(cpu, j, jobj::kNoDObjs))
    call<at::TUL_JObjRemoveAnimByFlags, at::TUL_DObjRemoveAnimAllByFlags>(cpu, {word(cpu, j + jobj::payload), mask});
  call<at::TUL_JObjRemoveAnimByFlags, at::TUL_RObjRemoveAnimAllByFlags>(cpu, {word(cpu, j + jobj::robj), mask});
}

// The one-joint removal on the joint and its children, the tree removal (a
// guest call of itself) on the grandchildren.
void remove_two_levels(Cpu& cpu, u32 j, u32 mask) {
  constexpr u32 kSelf = at::TUL_JObjRemoveAnimAllByFlags;
  call<kSelf, at::TUL_JObjRemoveAnimByFlags, 0>(cpu, {j, mask});
  // The tree an instance shows is shared, so its animation is not removed through the instance.
  if (has(cpu, j, jobj::JObjFlagInstance)) return;
  for (u32 c = child(cpu, j); c != 0; c = next(cpu, c)) {
    call<kSelf, at::TUL_JObjRemoveAnimByFlags, 1>(cpu, {c, mask});
    if (has(cpu, c, jobj::JObjFlagInstance)) continue;
    for (u32 g = child(cpu, c); g != 0; g = next(cpu, g)) call<kSelf, kSelf>(cpu, {g, mask});
  }
}

void TUL_JObjRemoveAnimAllByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = cpu.regs.gpr[3];
  if (j == 0) return;
  remove_two_levels(cpu, j, cpu.regs.gpr[4]);
}

void TUL_JObjRemoveAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = cpu.regs.gpr[3];
  if (j == 0) return;
  // The same steps as TUL_JObjRemoveAnimByFlags with every kind selected, written out with no mask
  // test. A change to one of the two usually belongs in the other as well.
  call<at::TUL_JObjRemoveAnim, at::TUL_AObjRemove>(cpu, {word(cpu, j + jobj::aobj)});
  rt::write32(cpu, j + jobj::aobj, 0);
  if (!has(cpu, j, jobj::kNoDObjs))
    call<at::TUL_JObjRemoveAnim, at::TUL_DObjRemoveAnimAllByFlags>(cpu, {word(cpu, j + jobj::payload), kAllKinds});
  call<at::TUL_JObjRemoveAnim, at::TUL_RObjRemoveAnimAllByFlags>(cpu, {word(cpu, j + jobj::robj), kAllKinds});
}

void TUL_JObjRemoveAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call<at::TUL_JObjRemoveAnimAll, at::TUL_JObjRemoveAnimAllByFlags>(cpu, {cpu.regs.gpr[3], kAllKinds});
}

// The request of one joint: its own state (when the mask has 0x1), its
// display objects and its constraints, from the frame in f1.
template <u32 Caller>
void request_joint(Cpu& cpu, u32 j, u32 mask, f64 frame_number, bool own) {
  // The frame number is given again before each call because f1 is not kept across calls. When own
  // is false the joint's tracks stay at their frame while display objects and constraints are
  // still asked.
  if (own) call_f1<Caller, at::TUL_AObjReqAnim>(cpu, frame_number, {word(cpu, j + jobj::aobj)});
  if (!has(cpu, j, jobj::kNoDObjs))
    call_f1<Caller, at::TUL_DObjReqAnimAllByFlags>(cpu, frame_number, {word(cpu, j + jobj::payload), mask});
  call_f1<Caller, at::TUL_RObjReqAnimAllByFlags>(cpu, frame_number, {word(cpu, j + jobj::robj), mask});
}

void TUL_JObjReqAnimByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 j = cpu.regs.gpr[3];
  const u32 mask = cpu.regs.gpr[4];
  if (j == 0) return;
  request_joint<at::TUL_JObjReqAnimByFlags>(cpu, j, mask, cpu.regs.fpr[1].ps0, (mask & 1) != 0);
}

void TUL_JObjReqAnimAllByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 j = cpu.regs.gpr[3];
  const u32 mask = cpu.regs.gpr[4];
  // Taken out of f1 before the first call, since the value is needed again for each child and
  // grandchild.
  const f64 frame_number = cpu.regs.fpr[1].ps0;
  if (j == 0) return;
  constexpr u32 kSelf = at::TUL_JObjReqAnimAllByFlags;
  request_joint<kSelf>(cpu, j, mask, frame_number, (mask & 1) != 0);
  if (has(cpu, j, jobj::JObjFlagInstance)) return;
  for (u32 c = child(cpu, j); c != 0; c = next(cpu, c)) {
    call_f1<kSelf, at::TUL_JObjReqAnimByFlags>(cpu, frame_number, {c, mask});
    if (has(cpu, c, jobj::JObjFlagInstance)) continue;
    for (u32 g = child(cpu, c); g != 0; g = next(cpu, g)) call_f1<kSelf, kSelf>(cpu, frame_number, {g, mask});
  }
}

void TUL_JObjReqAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = cpu.regs.gpr[3];
  const f64 frame_number = cpu.regs.fpr[1].ps0;
  if (j == 0) return;
  cpu.regs.fpr[1].ps0 = frame_number;
  // The root is asked with the one-joint function and its children with the tree function, so the
  // tree below is covered once and the root is not repeated.
  call<at::TUL_JObjReqAnimAll, at::TUL_JObjReqAnimByFlags>(cpu, {j, kAllKinds});
  if (has(cpu, j, jobj::JObjFlagInstance)) return;
  for (u32 c = child(cpu, j); c != 0; c = next(cpu, c))
    call_f1<at::TUL_JObjReqAnimAll, at::TUL_JObjReqAnimAllByFlags>(cpu, frame_number, {c, kAllKinds});
}

void TUL_JObjReqAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = cpu.regs.gpr[3];
  if (j == 0) return;
  request_joint<at::TUL_JObjReqAnim>(cpu, j, kAllKinds, cpu.regs.fpr[1].ps0, true);
}

// Moves the first track of type 12 to the head of the state's track list.
void sort_tracks(Cpu& cpu, u32 aobj) {
  if (aobj == 0 || word(cpu, aobj + kAObjFirstTrack) == 0) return;
  // link is the address of the word that points at the current track: the list head first, then
  // the next field at the start of a track. With it the head needs no special case when a track is
  // unhooked.
  for (u32 link = aobj + kAObjFirstTrack;;) {
    const u32 track = word(cpu, link);
    if (track == 0) return;
    if (rt::read8(cpu, track + kFObjType) == 12) {
      // Unhook, then push in front: tracks A, B, C with B of type 12 become B, A, C. If the track
      // is already first, the three writes put back the same list.
      rt::write32(cpu, link, word(cpu, track));
      rt::write32(cpu, track, word(cpu, aobj + kAObjFirstTrack));
      rt::write32(cpu, aobj + kAObjFirstTrack, track);
      return;
    }
    link = track;
  }
}

void JObjSortAnim(Cpu& cpu) { sort_tracks(cpu, cpu.regs.gpr[3]); }

// Steps 2 and 3 of TUL_JObjAddAnim on one joint: its own state from the
// joint description (the old one removed, the type-12 track put first),
// constraint animations and scale mode, and its display objects' entries.
template <u32 Caller, bool kSortByCall>
void add_anim_one(Cpu& cpu, u32 j, u32 d, u32 m, u32 s) {
  // Without a description the joint's own tracks, constraints and scale mode stay as they are;
  // only the display objects below are still handled.
  if (d != 0) {
    // The old state is removed before the new one is loaded, so a joint never holds two. A
    // description whose word at 0x08 is 0 still takes the old animation away.
    if (const u32 old = word(cpu, j + jobj::aobj); old != 0) call<Caller, at::TUL_AObjRemove>(cpu, {old});
    rt::write32(cpu, j + jobj::aobj, call<Caller, at::TUL_AObjLoadDesc>(cpu, {word(cpu, d + 0x08)}));
    // Both branches do the same sorting. The tree function reaches it by a guest call and the
    // one-joint function has it inline, and the call sites must match those of the guest code.
    if constexpr (kSortByCall)
      call<Caller, at::JObjSortAnim>(cpu, {word(cpu, j + jobj::aobj)});
    else
      sort_tracks(cpu, word(cpu, j + jobj::aobj));
    call<Caller, at::TUL_RObjAddAnimAll>(cpu, {word(cpu, j + jobj::robj), word(cpu, d + 0x0C)});
    // Bit 0x1 of the description's word at 0x10 is the scale mode. It goes through the flag
    // functions and not straight into the word, because they also see to marking the matrix dirty.
    if (word(cpu, d + 0x10) & 1)
      call<Caller, at::TUL_JObjSetFlags>(cpu, {j, jobj::JObjFlagScaleMode});
    else
      call<Caller, at::TUL_JObjClearFlags>(cpu, {j, jobj::JObjFlagScaleMode});
  }
  if (!has(cpu, j, jobj::kNoDObjs))
    call<Caller, at::TUL_DObjAddAnimAll>(
        cpu, {word(cpu, j + jobj::payload), m != 0 ? word(cpu, m + 0x08) : 0, s != 0 ? word(cpu, s + 0x08) : 0});
}

void TUL_JObjAddAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 j = cpu.regs.gpr[3];
  if (j == 0) return;
  add_anim_one<at::TUL_JObjAddAnim, false>(cpu, j, cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6]);
}

// The descriptions of a joint's first child (+0x00) and next sibling (+0x04),
// 0 once a tree has run out.
u32 anim_child(Cpu& cpu, u32 d) { return d != 0 ? word(cpu, d + 0x00) : 0; }
u32 anim_next(Cpu& cpu, u32 d) { return d != 0 ? word(cpu, d + 0x04) : 0; }

// The three description trees walked in step with the joint tree. A null
// joint still has its flags read (and stops the run there).
void TUL_JObjAddAnimAll(Cpu& cpu) {
  // The three trees, for joints, materials or shapes alike, are matched to the joint tree by
  // position. m and s are only read at 0x08 for the display objects and for their links.
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 j = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4], m = cpu.regs.gpr[5], s = cpu.regs.gpr[6];
  if (j != 0) add_anim_one<at::TUL_JObjAddAnimAll, true>(cpu, j, d, m, s);
  if (has(cpu, j, jobj::JObjFlagInstance)) return;
  // A description tree may be null or shorter than the joint tree, each of the three on its own.
  // Its cursor then stays at 0 and the joints beyond are still called, with 0 for that
  // description.
  u32 cd = anim_child(cpu, d), cm = anim_child(cpu, m), cs = anim_child(cpu, s);
  for (u32 c = child(cpu, j); c != 0; c = next(cpu, c)) {
    call<at::TUL_JObjAddAnimAll, at::TUL_JObjAddAnim>(cpu, {c, cd, cm, cs});
    if (!has(cpu, c, jobj::JObjFlagInstance)) {
      u32 gd = anim_child(cpu, cd), gm = anim_child(cpu, cm), gs = anim_child(cpu, cs);
      for (u32 g = child(cpu, c); g != 0; g = next(cpu, g)) {
        call<at::TUL_JObjAddAnimAll, at::TUL_JObjAddAnimAll>(cpu, {g, gd, gm, gs});
        // The cursors move only after the call, so joint and descriptions stay at the same
        // position in their lists. Moving just one of them would shift the animation of all later
        // siblings.
        gd = anim_next(cpu, gd);
        gm = anim_next(cpu, gm);
        gs = anim_next(cpu, gs);
      }
    }
    cd = anim_next(cpu, cd);
    cm = anim_next(cpu, cm);
    cs = anim_next(cpu, cs);
  }
}

// ---- The update function.

// JObjUpdateFunc's handler entries, the exit, and its frame.
namespace update {
// These are guest code addresses, compared with the words of the type table in guest memory. The
// table stays the authority on which track type does what; this list only has to contain the
// entries it can name.
constexpr u32 kPath = 0x8036FE0C;
constexpr u32 kRotateX = 0x80370004;
constexpr u32 kRotateY = 0x803700C4;
constexpr u32 kRotateZ = 0x80370158;
constexpr u32 kTranslateX = 0x803701EC;
constexpr u32 kTranslateY = 0x80370264;
constexpr u32 kTranslateZ = 0x803702DC;
constexpr u32 kScaleX = 0x80370354;
constexpr u32 kScaleY = 0x803703F4;
constexpr u32 kScaleZ = 0x80370494;
constexpr u32 kVisibleTree = 0x80370534;
constexpr u32 kVisibleJoint = 0x80370564;
constexpr u32 kUserEventInt = 0x80370594;
constexpr u32 kUserEventFloat = 0x803705E0;
constexpr u32 kParticle = 0x80370610;
constexpr u32 kSound = 0x8037063C;
constexpr u32 kParticleTarget = 0x80370658;
// The four column handlers lie 0x1C bytes apart, and the column number is computed from that
// distance in JObjUpdateFunc. They have to stay evenly spaced for the calculation to hold.
constexpr u32 kColumn0 = 0x80370678;
constexpr u32 kColumn1 = 0x80370694;
constexpr u32 kColumn2 = 0x803706B0;
constexpr u32 kColumn3 = 0x803706CC;
constexpr u32 kDecompose = 0x803706E8;
constexpr u32 kExit = 0x80370768;
constexpr u32 kEnd = 0x80370780;  // the next function
constexpr u32 kSize = 160;
// Frame offsets from here up: three scale words to 0x37, a 48-byte matrix to 0x67, the path point
// to 0x73 and the conversion double at 0x78. The saved r27 to r31 follow from 0x84 and f31 from
// 0x98, so a larger local would run into them.
constexpr u32 kScaleTempZ = 0x2C;
constexpr u32 kScaleTempY = 0x30;
constexpr u32 kScaleTempX = 0x34;
constexpr u32 kMatrix = 0x38;
constexpr u32 kPoint = 0x68;
constexpr u32 kIntDouble = 0x78;
// The table has 58 words for the types 0 to 57, 232 bytes in all, and the next data starts right
// behind it. A larger type must not be looked up.
constexpr u32 kLastType = 57;
}  // namespace update

// Guest addresses through the small-data bases as JObjUpdateFunc forms them.
u32 r13_at(Cpu& cpu, u32 global) { return sda_address(cpu, global); }
u32 r2_at(Cpu& cpu, u32 global) { return sda2_address(cpu, global); }

// The shared tail of the component handlers: f31 stored at joint + offset
// (a rotation asserted Euler first), then the dirty marking unless the joint
// keeps its matrix. K is the handler's call of TUL_JObjSetMtxDirtySub,
// AssertK the first of its asserts (a rotation has three, the others two).
template <u32 K, u32 AssertK, bool kRotation>
void set_component(Cpu& cpu, u32 j, u32 offset, u32 line, f64 value) {
  if (j == 0) call___assert(cpu, r13_at(cpu, at::jobj_mtx_file), line, r13_at(cpu, at::jobj_mtx_expression), AssertK);
  if constexpr (kRotation) {
    // Writing one angle only makes sense for Euler rotation, as the same field would otherwise be
    // part of a quaternion. The text address is taken from r31, so r31 has to hold tulJObj, as
    // JObjUpdateFunc sets it.
    if (has(cpu, j, jobj::JObjFlagQuaternion))
      call___assert(cpu, r13_at(cpu, at::jobj_mtx_file), line + 1, cpu.regs.gpr[31] + 0x7C, AssertK + 1);
  }
  store_f32(cpu, j + offset, value);
  // The new value is stored in any case; only the marking is left out. Such a joint shows the
  // change when something else causes its matrix to be built.
  if (has(cpu, j, jobj::JObjFlagNoSrtDirty)) return;
  constexpr u32 kDirtyAssert = kRotation ? AssertK + 2 : AssertK + 1;
  if (j == 0)
    call___assert(cpu, r13_at(cpu, at::jobj_mtx_file), 564, r13_at(cpu, at::jobj_mtx_expression), kDirtyAssert);
  // The test for an already dirty matrix saves the walk over the subtree. With several tracks on
  // one joint, only the first value of a frame pays for the marking.
  if (!jobj_mtx_dirty_flag(cpu, j)) call<at::JObjUpdateFunc, at::TUL_JObjSetMtxDirtySub, K>(cpu, {j});
}

// The scale handlers: a magnitude below the smallest scale becomes that
// scale, at the value's address too.
template <u32 K, u32 AssertK>
void set_scale(Cpu& cpu, u32 j, u32 v, u32 offset, u32 line, u32 temp) {
  const f64 smallest = f32_at(cpu, r2_at(cpu, at::smallest_scale));
  // The replacement is positive whatever the sign was, so a tiny negative scale ends as the
  // smallest positive one. The value is corrected in the caller's memory as well, where the line
  // below reads it back. No zero scale reaches the joint this way.
  if (fabsf_in_slot(cpu, f32_at(cpu, v), cpu.regs.gpr[1] + temp) < smallest) store_f32(cpu, v, smallest);
  set_component<K, AssertK, false>(cpu, j, offset, line, f32_at(cpu, v));
}

// The path handler: the translation from the followed spline at the
// clamped arc-length parameter.
void follow_path(Cpu& cpu, u32 j, u32 v) {
  rt::Regs& r = cpu.regs;
  // Both ends are clamped in the caller's memory, and the spline call then reads the clamped
  // value. The bounds are doubles while the values put in their place are singles.
  if (f32_at(cpu, v) < f64_at(cpu, r2_at(cpu, at::path_lower_bound)))
    store_f32(cpu, v, f32_at(cpu, r2_at(cpu, at::one_tenth_893)));
  if (f32_at(cpu, v) > f64_at(cpu, r2_at(cpu, at::path_upper_bound)))
    store_f32(cpu, v, f32_at(cpu, r2_at(cpu, at::numerator_895)));
  const u32 file = r13_at(cpu, at::jobj_file);
  const u32 aobj = word(cpu, j + jobj::aobj);
  if (aobj == 0) call___assert(cpu, file, 587, r.gpr[31] + 0x60, 0);
  // r28 held the track type until here and now holds the followed joint. Code added after this
  // point must use the local copies in JObjUpdateFunc, not the register.
  r.gpr[28] = word(cpu, aobj + kAObjObject);
  if (r.gpr[28] == 0) call___assert(cpu, file, 589, r13_at(cpu, at::jobj_spline_expression), 1);
  // The followed joint's payload is the spline, so that joint must exist and carry one. The
  // animation state, the followed joint and the spline are asserted in this order before the first
  // use of each.
  if (word(cpu, r.gpr[28] + jobj::payload) == 0) call___assert(cpu, file, 590, r.gpr[31] + 0x6C, 2);
  const u32 point = r.gpr[1] + update::kPoint;
  call_f1<at::JObjUpdateFunc, at::splArcLengthPoint>(cpu, f32_at(cpu, v), {point, word(cpu, r.gpr[28] + jobj::payload)});
  // The point is in the space of the followed joint, and TUL_JObjMakeMatrix takes it to world
  // space later. The assert numbers go on from the three above: two for each component, starting
  // at 3, 5 and 7.
  set_component<0, 3, false>(cpu, j, jobj::translate + 0, 932, f32_at(cpu, point));
  set_component<1, 5, false>(cpu, j, jobj::translate + 4, 947, f32_at(cpu, point + 4));
  set_component<2, 7, false>(cpu, j, jobj::translate + 8, 962, f32_at(cpu, point + 8));
}

// The hooks of the user events, each node's function in list order.
template <bool kInteger>
void user_event(Cpu& cpu, u32 j, u32 type, u32 v) {
  rt::Regs& r = cpu.regs;
  // The hook list is walked in r27: the word at 0 of a node is the next node and the word at 4 its
  // function. An empty list simply makes no calls.
  r.gpr[27] = word(cpu, r13_at(cpu, at::ufc_callbacks));
  if constexpr (kInteger) {
    // The high word of the usual integer-to-double conversion: a double with 0x43300000 on top
    // equals 2^52 plus its low word. It takes over r31, so nothing after this in the handler may
    // use r31 for the data address.
    r.gpr[31] = 0x43300000;
    r.fpr[31].ps0 = f64_at(cpu, r2_at(cpu, at::int_bias));
  }
  // The link is read after the hook has returned, so a hook must not remove its own node from the
  // list. The value is read again for each node, so a change made by one hook is seen by the next.
  for (; r.gpr[27] != 0; r.gpr[27] = word(cpu, r.gpr[27])) {
    const u32 value = word(cpu, v);
    const u32 function = word(cpu, r.gpr[27] + 4);
    set_args(cpu, {j, type});
    if constexpr (kInteger) {
      // Flipping the sign bit adds 2^31 to a signed value. 5 is held as 2^52 + 2^31 + 5 and -1 as
      // 2^52 + 2^31 - 1, and the subtraction of int_bias takes the offset away for both signs.
      const f64 d = magic_double(cpu, r.gpr[1] + update::kIntDouble, value ^ 0x80000000u, WordOrder::low_first);
      r.fpr[1].ps0 = ppc::fsubs(d, r.fpr[31].ps0);
    } else {
      r.fpr[1].ps0 = f32_at(cpu, v);
    }
    // Each kind of event has its own call through the pointer.
    call_pointer_from<at::JObjUpdateFunc, kInteger ? 0 : 1>(cpu, function);
  }
}

// Rotation, translation and scale rebuilt from the world matrix, taken
// relative to the parent's.
void decompose(Cpu& cpu, u32 j, u32 type) {
  const u32 m = cpu.regs.gpr[1] + update::kMatrix;
  // The inverse of the parent's matrix times the joint's own gives the local matrix, which is what
  // the three fields describe. A root has no parent, so its world matrix is copied and used as it
  // is.
  if (const u32 p = parent(cpu, j); p != 0)
    call<at::JObjUpdateFunc, at::TUL_MtxInverseConcat>(cpu, {p + jobj::mtx, j + jobj::mtx, m});
  else
    call<at::JObjUpdateFunc, at::PSMTXCopy>(cpu, {j + jobj::mtx, m});
  // Type 54 rebuilds all three fields, 55 the rotation alone, 56 the translation alone and 57 the
  // scale alone. The matrix is not marked dirty here, since the fields are being made to agree
  // with it.
  if (type == 54 || type == 56) call<at::JObjUpdateFunc, at::TUL_MtxGetTranslate>(cpu, {m, j + jobj::translate});
  if (type == 54 || type == 55) call<at::JObjUpdateFunc, at::TUL_MtxGetRotation>(cpu, {m, j + jobj::rotate});
  if (type == 54 || type == 57) call<at::JObjUpdateFunc, at::TUL_MtxGetScale>(cpu, {m, j + jobj::scale});
}

// The exit's epilogue: r27-r31 and f31 back, the frame closed, LR reloaded.
void leave_update(Cpu& cpu) {
  restore_gprs(cpu, 27, 0x84);
  restore_fpr(cpu, 31, 0x98);
  leave_frame(cpu, update::kSize);
}

// Where every animated or computed value reaches a joint: the handler the
// guest's type table names for the track type. r30 = joint, r28 = type,
// r29 = value address, r31 = the unit's data (tulJObj), r27 = hook cursor.
void JObjUpdateFunc(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, update::kSize);
  save_fpr(cpu, 31, 0x98);
  save_gprs(cpu, 27, 0x84);
  // The arguments are kept in the same registers as in the guest code, because helpers read them
  // there: set_component takes its text address from r31 and follow_path reuses r28. The locals
  // below stay valid when a register is reused.
  r.gpr[30] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  r.gpr[29] = r.gpr[5];
  r.gpr[31] = at::tulJObj;
  const u32 j = r.gpr[30];
  const u32 type = r.gpr[28];
  const u32 v = r.gpr[29];
  u32 handler = update::kExit;
  // A null joint or a type above 57 keeps the exit as its handler, so the call has no effect
  // beyond the frame. The test must come before the table read, which would otherwise run past its
  // end.
  if (j != 0 && type <= update::kLastType) handler = word(cpu, at::jobj_update_table + 4 * type);
  switch (handler) {
    case update::kPath: follow_path(cpu, j, v); break;
    case update::kRotateX:
      // For the first joint of an IK chain the X rotation also acts as the twist around the line
      // to the target. It is stored with the IK parameters, because resolveIKJoint1 replaces the
      // matrix built from the rotation.
      if (has(cpu, j, jobj::IkRoleJoint1)) {
        const u32 params = robj_by_type<at::JObjUpdateFunc>(cpu, word(cpu, j + jobj::robj), kRObjIkParams, 0);
        if (params != 0) store_f32(cpu, params + kRObjTwist, f32_at(cpu, v));
      }
      // The rotation handlers use three assert numbers each, starting at 9, 12 and 15; translation
      // and scale use two each, from 18 to 29. Inserting an assert anywhere shifts the numbers of
      // the ones behind it.
      set_component<3, 9, true>(cpu, j, jobj::rotate + 0, 639, f32_at(cpu, v));
      break;
    case update::kRotateY: set_component<4, 12, true>(cpu, j, jobj::rotate + 4, 660, f32_at(cpu, v)); break;
    case update::kRotateZ: set_component<5, 15, true>(cpu, j, jobj::rotate + 8, 681, f32_at(cpu, v)); break;
    case update::kTranslateX: set_component<6, 18, false>(cpu, j, jobj::translate + 0, 932, f32_at(cpu, v)); break;
    case update::kTranslateY: set_component<7, 20, false>(cpu, j, jobj::translate + 4, 947, f32_at(cpu, v)); break;
    case update::kTranslateZ: set_component<8, 22, false>(cpu, j, jobj::translate + 8, 962, f32_at(cpu, v)); break;
    case update::kScaleX: set_scale<9, 24>(cpu, j, v, jobj::scale + 0, 776, update::kScaleTempX); break;
    case update::kScaleY: set_scale<10, 26>(cpu, j, v, jobj::scale + 4, 791, update::kScaleTempY); break;
    case update::kScaleZ: set_scale<11, 28>(cpu, j, v, jobj::scale + 8, 806, update::kScaleTempZ); break;
    case update::kVisibleTree:
      // Values above the threshold show the tree and the others hide it, the threshold itself
      // included. A value that is not a number fails the comparison and hides it too.
      if (f32_at(cpu, v) > f64_at(cpu, r2_at(cpu, at::newton_factor_901)))
        call<at::JObjUpdateFunc, at::TUL_JObjClearFlagsAll>(cpu, {j, jobj::JObjFlagHidden});
      else
        call<at::JObjUpdateFunc, at::TUL_JObjSetFlagsAll>(cpu, {j, jobj::JObjFlagHidden});
      break;
    // As above but for this joint alone: the hidden bit of its descendants is left as it was.
    case update::kVisibleJoint:
      if (f32_at(cpu, v) > f64_at(cpu, r2_at(cpu, at::newton_factor_901)))
        call<at::JObjUpdateFunc, at::TUL_JObjClearFlags>(cpu, {j, jobj::JObjFlagHidden});
      else
        call<at::JObjUpdateFunc, at::TUL_JObjSetFlags>(cpu, {j, jobj::JObjFlagHidden});
      break;
    case update::kUserEventInt: user_event<true>(cpu, j, type, v); break;
    case update::kUserEventFloat: user_event<false>(cpu, j, type, v); break;
    case update::kParticle: {
      const u32 hook = word(cpu, r13_at(cpu, at::dptcl_callback));
      // The track word is an integer packed in two parts: the low 6 bits go to r4 and the next 24
      // to r5. 0x1C3 gives 3 and 7. It is read with an integer load, so it must not be treated as
      // a float on the way.
      const u32 value = word(cpu, v);
      r.gpr[4] = value & 0x3F;
      r.gpr[5] = (value >> 6) & 0xFFFFFF;
      // Particle, sound and target hooks are optional, and a null one drops the event. The
      // particle hook gets 0 in r3 and the joint in r6.
      if (hook != 0) {
        r.gpr[6] = j;
        r.gpr[3] = 0;
        call_pointer_from<at::JObjUpdateFunc, 2>(cpu, hook);
      }
      break;
    }
    case update::kSound:
      if (const u32 hook = word(cpu, r13_at(cpu, at::jsound_callback)); hook != 0) {
        r.gpr[3] = word(cpu, v);
        call_pointer_from<at::JObjUpdateFunc, 3>(cpu, hook);
      }
      break;
    case update::kParticleTarget:
      if (const u32 hook = word(cpu, r13_at(cpu, at::ptcltgt_callback)); hook != 0) {
        set_args(cpu, {j, word(cpu, v)});
        call_pointer_from<at::JObjUpdateFunc, 4>(cpu, hook);
      }
      break;
    case update::kColumn0:
    case update::kColumn1:
    case update::kColumn2:
    case update::kColumn3: {
      // The distance from the first handler divided by the handler spacing is the column: 0x38 /
      // 0x1C gives 2 for kColumn2. The value address here points to three floats, not to one.
      const u32 k = (handler - update::kColumn0) / (update::kColumn1 - update::kColumn0);
      // Written straight into the world matrix with no dirty mark, since a rebuild from rotation,
      // scale and translation would overwrite the column again. The decompose types bring those
      // fields in line with the matrix.
      for (u32 i = 0; i < 3; ++i) store_f32(cpu, j + jobj::mtx + 16 * i + 4 * k, f32_at(cpu, v + 4 * i));
      break;
    }
    case update::kDecompose: decompose(cpu, j, type); break;
    case update::kExit: break;
    default:
      // A table word inside this function that matches no case is stopped here, because it would
      // mean jumping into the middle of guest code that has no counterpart. An address outside is
      // a function in its own right and is called.
      if (handler >= at::JObjUpdateFunc && handler < update::kEnd) no_block("JObjUpdateFunc", handler);
      // A handler outside the function is left as a tail call: the saved
      // registers and the frame are given back first, as at the exit.
      leave_update(cpu);
      rt::tail_call_guest(cpu, handler);
      return;
  }
  leave_update(cpu);
  leave_block_port(cpu, entry_lr);
}

void TUL_JObjAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = cpu.regs.gpr[3];
  if (j != 0) animate_joint<at::TUL_JObjAnim>(cpu, j);
}

void JObjAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = cpu.regs.gpr[3];
  if (j == 0) return;
  // The parent is animated before its children, so TUL_JObjCheckDepend on a child sees the dirty
  // bit set by this frame's tracks. Reversing the order would delay inherited changes by a frame.
  animate_joint<at::JObjAnimAll, 0>(cpu, j);
  if (has(cpu, j, jobj::JObjFlagInstance)) return;
  for (u32 c = child(cpu, j); c != 0; c = next(cpu, c)) {
    animate_joint<at::JObjAnimAll, 1>(cpu, c);
    // An instance joint is animated itself, but not the tree it shows, which is animated where it
    // belongs. Entering it here would advance that tree a second time in the same pass.
    if (has(cpu, c, jobj::JObjFlagInstance)) continue;
    for (u32 g = child(cpu, c); g != 0; g = next(cpu, g)) call<at::JObjAnimAll, at::JObjAnimAll>(cpu, {g});
  }
}

// The game's per-frame entry: one pass of the whole tree between the two
// end-callback steps.
void TUL_JObjAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = cpu.regs.gpr[3];
  if (j == 0) return;
  // The callback steps stand only in this entry and not in JObjAnimAll, which calls itself. The
  // end callbacks are therefore invoked after the whole tree has been stepped and may look at any
  // joint in its new state.
  call<at::TUL_JObjAnimAll, at::TUL_AObjInitEndCallBack>(cpu);
  animate_joint<at::TUL_JObjAnimAll>(cpu, j);
  if (!has(cpu, j, jobj::JObjFlagInstance))
    for (u32 c = child(cpu, j); c != 0; c = next(cpu, c)) call<at::TUL_JObjAnimAll, at::JObjAnimAll>(cpu, {c});
  call<at::TUL_JObjAnimAll, at::TUL_AObjInvokeCallBacks>(cpu);
}

// Draws the tree for the passes of the mask, entering only subtrees whose
// summary bits name one; an instance joint draws the tree it shows under
// view x instance x inverse(shown root).
void TUL_JObjDispAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 j = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[4];
  const u32 mask = cpu.regs.gpr[5];
  const u32 mode = cpu.regs.gpr[6];
  if (j == 0) return;
  if (has(cpu, j, jobj::JObjFlagInstance)) {
    // A hidden instance ends the walk before any matrix is built.
    if (has(cpu, j, jobj::JObjFlagHidden)) return;
    const u32 combined = cpu.regs.gpr[1] + 32;
    // Both the instance and the root it shows must be up to date, since the product below uses
    // both world matrices. The shown tree may not have been drawn or built yet at this point.
    if (jobj_mtx_is_dirty(cpu, j, 0)) call<at::TUL_JObjDispAll, at::TUL_JObjSetupMatrixSub, 0>(cpu, {j});
    if (const u32 c = child(cpu, j); c != 0 && jobj_mtx_is_dirty(cpu, c, 1))
      call<at::TUL_JObjDispAll, at::TUL_JObjSetupMatrixSub, 1>(cpu, {c});
    // The inverse cancels the place the shown root has in its own tree. A point p under a root R
    // is normally put at R * p, and J * inverse(R) * R * p leaves J * p, so the tree appears where
    // the instance J stands.
    call<at::TUL_JObjDispAll, at::PSMTXInverse>(cpu, {child(cpu, j) + jobj::mtx, combined});
    call<at::TUL_JObjDispAll, at::PSMTXConcat, 0>(cpu, {j + jobj::mtx, combined, combined});
    const u32 camera = call<at::TUL_JObjDispAll, at::TUL_CObjGetCurrent>(cpu);
    // The view matrix comes from the current camera and not from the argument v, so an instance
    // can only be drawn while a camera is set.
    if (camera == 0) call___assert(cpu, at::jobj_file, 853, at::jobj_camera_expression, 2);
    call<at::TUL_JObjDispAll, at::PSMTXConcat, 1>(cpu, {camera + tul_cobj::view_mtx, combined, combined});
    // The combined matrix lies in this frame and takes the role of the view matrix for the shown
    // tree. It stays valid for the recursion because the frame is open until the call returns.
    call<at::TUL_JObjDispAll, at::TUL_JObjDispAll, 0>(cpu, {child(cpu, j), combined, mask, mode});
    return;
  }
  // Mask bit 0 tests flag bit 18 for the joint itself and flag bit 28 for its subtree; mask bit 1
  // tests bits 19 and 29. If the summary bits are missing on an ancestor, everything below it
  // stays undrawn, so tree edits have to keep them up to date.
  if (flags_of(cpu, j) & (mask << 18)) call<at::TUL_JObjDispAll, at::TUL_JObjDisp>(cpu, {j, v, mask, mode});
  if (flags_of(cpu, j) & (mask << 28))
    for (u32 c = child(cpu, j); c != 0; c = next(cpu, c)) call<at::TUL_JObjDispAll, at::TUL_JObjDispAll, 1>(cpu, {c, v, mask, mode});
}

void TUL_JObjSetDefaultClass(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 cls = cpu.regs.gpr[3];
  // A null class is allowed and is not checked: it takes the preset away, and TUL_JObjAlloc goes
  // back to tulJObj. Any other class has to descend from tulJObj, since the joint fields are
  // written into its objects.
  if (cls != 0 && call<at::TUL_JObjSetDefaultClass, at::tulIsDescendantOf>(cpu, {cls, at::tulJObj}) == 0)
    call___assert(cpu, at::jobj_file, 933, at::jobj_default_class_expression);
  rt::write32(cpu, at::default_class, cls);
}

// The load-one step: a joint of the class the description names (else of
// the default class), loaded by its class's load slot. E counts the step's
// expansions in Caller, for its call sites.
template <u32 Caller, u32 E>
u32 jobj_load_one(Cpu& cpu, u32 d, u32 p, u32 file, u32 expression) {
  if (d == 0) return 0;
  u32 j = 0;
  // A class name that is not found is no error: the joint is then made from the default class,
  // just as when no name is given. The name only matters where a matching class has been
  // registered.
  if (const u32 name = word(cpu, d + jdesc::class_name); name != 0) {
    if (const u32 cls = call<Caller, at::tulSearchClassInfo, E>(cpu, {name}); cls != 0) {
      j = call<Caller, at::tulNew, E>(cpu, {cls});
      if (j == 0) call___assert(cpu, file, 972, expression, E);
    } else {
      j = call<Caller, at::TUL_JObjAlloc, 2 * E>(cpu);
    }
  } else {
    j = call<Caller, at::TUL_JObjAlloc, 2 * E + 1>(cpu);
  }
  // The slot of the new joint's own class is used, so a subclass can load more than the base does.
  // The joint must exist by now, which the asserts on both ways of making it check.
  call_slot(cpu, j, kLoad, {j, d, p}, E);
  return j;
}

// The load slot: the child subtree and the rest of the sibling chain first,
// then this joint's fields from its description; the joint is entered in
// the default ID table under the description.
void JObjLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 j = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  const u32 p = cpu.regs.gpr[5];
  // The child word of an instance's description names a joint loaded elsewhere. Loading it here
  // would make a second copy, so the field is left alone until resolve_refs looks the joint up.
  if (!(word(cpu, d + jdesc::flags) & jobj::JObjFlagInstance))
    rt::write32(cpu, j + jobj::child,
                jobj_load_one<at::JObjLoad, 0>(cpu, word(cpu, d + jdesc::child), j, at::jobj_file, at::jobj_alloc_expression));
  // Siblings are loaded by recursion as well, with the same parent, so the stack depth grows with
  // the length of a sibling chain and not just with the depth of the tree.
  rt::write32(cpu, j + jobj::next,
              jobj_load_one<at::JObjLoad, 1>(cpu, word(cpu, d + jdesc::next), p, at::jobj_file, at::jobj_alloc_expression));
  rt::write32(cpu, j + jobj::parent, p);
  const u32 own_flags = flags_of(cpu, j);
  // The description's flags are added to the ones JObjInit set. The dirty bit thus survives, and
  // the matrix is built at its first use.
  rt::write32(cpu, j + jobj::flags, own_flags | word(cpu, d + jdesc::flags));
  const u32 flags = flags_of(cpu, j);
  const u32 payload = word(cpu, d + jdesc::payload);
  // The flags decide what the payload word means. Splines and particle lists are used where they
  // lie in the data and are not copied; only display objects are built from their description.
  if (flags & jobj::JObjFlagSpline) {
    rt::write32(cpu, j + jobj::payload, payload);
  } else if (flags & jobj::JObjFlagParticles) {
    rt::write32(cpu, j + jobj::payload, payload);
    // The pending bit is set in the data itself, on the list the description points to. Joints
    // loaded from the same description share these entries and their bits.
    for (u32 e = payload; e != 0; e = word(cpu, e + tul_particle_spawn::next))
      rt::write32(cpu, e + tul_particle_spawn::spawn, word(cpu, e + tul_particle_spawn::spawn) | tul_particle_spawn::kPending);
  } else {
    rt::write32(cpu, j + jobj::payload, call<at::JObjLoad, at::TUL_DObjLoadDesc>(cpu, {payload}));
  }
  rt::write32(cpu, j + jobj::robj, call<at::JObjLoad, at::TUL_RObjLoadDesc>(cpu, {word(cpu, d + jdesc::robj)}));
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, j + jobj::rotate + i, f32_at(cpu, d + jdesc::rotate + i));
  copy_words3(cpu, j + jobj::scale, d + jdesc::scale);
  copy_words3(cpu, j + jobj::translate, d + jdesc::translate);
  call<at::JObjLoad, at::PSMTXIdentity>(cpu, {j + jobj::mtx});
  rt::write32(cpu, j + jobj::parent_scale, 0);
  if (const u32 bind = word(cpu, d + jdesc::envelope_mtx); bind != 0) {
    rt::write32(cpu, j + jobj::envelope_mtx, call<at::JObjLoad, at::TUL_MtxAlloc>(cpu));
    // 48 bytes are the twelve floats of a 3 by 4 matrix. The joint has its own copy, which
    // JObjRelease frees; without a matrix in the description the pointer is not written here.
    call<at::JObjLoad, at::memcpy>(cpu, {word(cpu, j + jobj::envelope_mtx), bind, 48});
  }
  // The address of the description is the key under which resolve_refs finds the joint. It has to
  // be entered while loading, before any reference is resolved.
  call<at::JObjLoad, at::TUL_IDInsertToTable>(cpu, {0, d, j});
  // Kept so that JObjRelease can find the table entry again.
  rt::write32(cpu, j + jobj::desc, d);
  cpu.regs.gpr[3] = 0;
}

void TUL_JObjLoadJoint(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = cpu.regs.gpr[3];
  const u32 j = jobj_load_one<at::TUL_JObjLoadJoint, 0>(cpu, d, 0, r13_at(cpu, at::jobj_file),
                                                             r13_at(cpu, at::jobj_mtx_expression));
  // References are resolved only when the whole tree is loaded, because a constraint or an
  // instance may name a joint that comes later in the data. A null description gives a null joint,
  // and the resolve step then does nothing.
  call<at::TUL_JObjLoadJoint, at::TUL_JObjResolveRefsAll>(cpu, {j, d});
  cpu.regs.gpr[3] = j;
}

// The references of one joint: its constraints' targets, the joint an
// instance shows (the old one dropped, the new one referenced), its
// display objects' joints.
template <u32 Caller>
void resolve_refs(Cpu& cpu, u32 j, u32 d) {
  if (j == 0 || d == 0) return;
  call<Caller, at::TUL_RObjResolveRefsAll>(cpu, {word(cpu, j + jobj::robj), word(cpu, d + jdesc::robj)});
  if (has(cpu, j, jobj::JObjFlagInstance)) {
    // Right after loading the child is still 0, and the unreference ignores that. When references
    // are resolved again, this gives back the reference taken the time before.
    call<Caller, at::TUL_JObjUnref>(cpu, {child(cpu, j)});
    // Looks the shown joint up by its description's address, so it must have been loaded already,
    // in this tree or an earlier one.
    rt::write32(cpu, j + jobj::child, call<Caller, at::TUL_IDGetDataFromTable>(cpu, {0, word(cpu, d + jdesc::child), 0}));
    if (child(cpu, j) == 0) call___assert(cpu, r13_at(cpu, at::jobj_file), 1108, at::jobj_instance_expression, 0);
    // The instance holds a reference on what it shows, so the tree cannot vanish while an instance
    // points to it. JObjReleaseChild gives the reference back.
    if (const u32 shown = child(cpu, j); shown != 0) add_reference(cpu, shown, 1);
  }
  if (!has(cpu, j, jobj::kNoDObjs))
    call<Caller, at::TUL_DObjResolveRefsAll>(cpu, {word(cpu, j + jobj::payload), word(cpu, d + jdesc::payload)});
}

void TUL_JObjResolveRefs(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  resolve_refs<at::TUL_JObjResolveRefs>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void TUL_JObjResolveRefsAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  u32 j = cpu.regs.gpr[3];
  // Stops at the shorter of the two lists. Joints added after loading have no description at their
  // position and are not resolved.
  for (u32 d = cpu.regs.gpr[4]; j != 0 && d != 0; j = next(cpu, j), d = word(cpu, d + jdesc::next)) {
    resolve_refs<at::TUL_JObjResolveRefsAll>(cpu, j, d);
    if (has(cpu, j, jobj::JObjFlagInstance)) continue;
    u32 e = word(cpu, d + jdesc::child);
    for (u32 c = child(cpu, j); c != 0 && e != 0; c = next(cpu, c), e = word(cpu, e + jdesc::next)) {
      call<at::TUL_JObjResolveRefsAll, at::TUL_JObjResolveRefs>(cpu, {c, e});
      // Unlike the other tree functions, this one is given the head of the grandchild list and
      // walks the siblings itself. Passing the grandchildren singly would resolve the later ones
      // repeatedly and take extra references for instances.
      if (!has(cpu, c, jobj::JObjFlagInstance))
        call<at::TUL_JObjResolveRefsAll, at::TUL_JObjResolveRefsAll>(cpu, {child(cpu, c), word(cpu, e + jdesc::child)});
    }
  }
}

void TUL_JObjUnref(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  jobj_unref_one(cpu, cpu.regs.gpr[3]);
}

void TUL_JObjUnrefThis(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = cpu.regs.gpr[3];
  // The counterpart of jobj_unref_one: both counts must be used up before the joint is destroyed,
  // and whichever goes last does it.
  if (j == 0 || !drop_individual_reference(cpu, j)) return;
  // The value 0xFFFF stands for no main reference. Any other value means the joint is still in
  // use, and the later main unreference destroys it.
  if (rt::read16(cpu, j + jobj::ref_count) != 0xFFFF) return;
  jobj_release_destroy(cpu, j);
}

// Takes the joint out of the tree; its single child takes its place.
void TUL_JObjRemove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 j = cpu.regs.gpr[3];
  if (j == 0) return;
  const u32 c = child(cpu, j);
  u32 replacement = 0;
  if (c != 0) {
    // Only one child can step into the single place the joint leaves, so a second child is an
    // error here.
    if (next(cpu, c) != 0) call___assert(cpu, at::jobj_file, 1216, at::jobj_next_expression, 0);
    replacement = c;
  } else {
    replacement = next(cpu, j);
  }
  // TUL_JObjGetPrev gives 0 for a first child as well as for a root. The parent test in the second
  // branch tells the two apart, and a root has no link to repair.
  if (const u32 prev = call<at::TUL_JObjRemove, at::TUL_JObjGetPrev>(cpu, {j}); prev != 0)
    rt::write32(cpu, prev + jobj::next, replacement);
  else if (const u32 p = parent(cpu, j); p != 0)
    rt::write32(cpu, p + jobj::child, replacement);
  // The child takes over the joint's sibling and parent links. In a list a, j, b with child c
  // under j, the result is a, c, b; without a child it is a, b and this step is skipped.
  if (replacement != 0 && replacement == c) {
    rt::write32(cpu, c + jobj::next, next(cpu, j));
    rt::write32(cpu, c + jobj::parent, parent(cpu, j));
  }
  // The links must be cleared before the unreference. The release-child slot removes a joint's
  // children and unhooks it from its parent, and would otherwise destroy the child that has just
  // taken its place.
  rt::write32(cpu, j + jobj::parent, 0);
  rt::write32(cpu, j + jobj::child, 0);
  rt::write32(cpu, j + jobj::next, 0);
  jobj_unref_one(cpu, j, 0, 1);
  // Gives the former child, or 0 if there was none, even when the next sibling closed the gap.
  cpu.regs.gpr[3] = c;
}

// Unreferences the joint and every sibling after it, cutting them off the
// parent's child list first.
void TUL_JObjRemoveAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 j = cpu.regs.gpr[3];
  if (j == 0) return;
  // A joint without a parent is the head of a free list, so there is no link to cut and only the
  // chain itself is taken apart.
  if (const u32 p = parent(cpu, j); p != 0) {
    if (const u32 prev = call<at::TUL_JObjRemoveAll, at::TUL_JObjGetPrev>(cpu, {j}); prev != 0)
      rt::write32(cpu, prev + jobj::next, 0);
    else
      rt::write32(cpu, parent(cpu, j) + jobj::child, 0);
  }
  for (u32 k = j; k != 0;) {
    // Saved before the unreference, because the joint and its next field may be gone afterwards.
    const u32 following = next(cpu, k);
    // With parent and next cleared, JObjReleaseChild has nothing to unhook. Left in place, these
    // links would make it search a list the joint is no longer part of.
    rt::write32(cpu, k + jobj::parent, 0);
    rt::write32(cpu, k + jobj::next, 0);
    jobj_unref_one(cpu, k);
    k = following;
  }
}

// The child's pass bits spread as summary bits to the parent and up, until
// an ancestor already has them all.
void jobj_propagate_pass_bits(Cpu& cpu, u32 p, u32 c) {
  const u32 bits = pass_summary(cpu, c);
  for (u32 a = p; a != 0; a = parent(cpu, a)) {
    // Stopping early rests on a rule of the tree: what an ancestor has as summary bits, the joints
    // above it have too. A joint that gains bits without passing them on would break this for
    // later calls.
    if ((bits & ~flags_of(cpu, a)) == 0) return;
    rt::write32(cpu, a + jobj::flags, flags_of(cpu, a) | bits);
  }
}

void RecalcParentTrspBits(Cpu& cpu) { recalc_summary_bits(cpu, cpu.regs.gpr[3]); }

void TUL_JObjAddChild(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 p = cpu.regs.gpr[3];
  const u32 c = cpu.regs.gpr[4];
  if (p == 0 || c == 0) return;
  // A joint can be in one list only. One that still has a parent or a sibling has to be unhooked
  // first, as TUL_JObjReparent does, or its old list would run on into the new one.
  if (parent(cpu, c) != 0) {
    // OSReport takes variable arguments, and this flag tells such a function that no
    // floating-point arguments were passed.
    clear_float_args_flag(cpu);
    call<at::TUL_JObjAddChild, at::OSReport, 0>(cpu, {at::jobj_parent_report});
    call___assert(cpu, at::jobj_file, 1350, at::jobj_parent_expression, 0);
  }
  if (next(cpu, c) != 0) {
    clear_float_args_flag(cpu);
    call<at::TUL_JObjAddChild, at::OSReport, 1>(cpu, {at::jobj_next_report});
    call___assert(cpu, at::jobj_file, 1351, at::jobj_next_expression, 1);
  }
  // slot is the address of the word that will point to the new child: the parent's child field, or
  // the next field of the last sibling. New children thus go to the end of the list.
  u32 slot = p + jobj::child;
  if (child(cpu, p) != 0) {
    // The child field of an instance holds a referenced tree that is not its own. Appending here
    // would change the tree shown in all places where it is used.
    if (has(cpu, p, jobj::JObjFlagInstance))
      call___assert(cpu, at::jobj_file, 1357, at::jobj_instance_child_expression, 2);
    for (slot = child(cpu, p) + jobj::next; word(cpu, slot) != 0; slot = word(cpu, slot) + jobj::next)
      if (slot == c + jobj::next) call___assert(cpu, at::jobj_file, 1360, at::jobj_child_twice_expression, 3);
  }
  rt::write32(cpu, slot, c);
  rt::write32(cpu, c + jobj::parent, p);
  // Done after linking, so that a whole subtree attached at once becomes visible to the drawing
  // walk through its root's bits.
  jobj_propagate_pass_bits(cpu, p, c);
}

// Takes the joint out of its parent's child list: the parent's child or the
// previous sibling's next takes the joint's next. Gives the former next.
template <u32 Caller>
u32 unhook_from_parent(Cpu& cpu, u32 j, u32 assert_site) {
  // Only the list around the joint is changed. Its own parent and next fields stay as they were,
  // and the callers still need the parent to recompute the summary bits before clearing it.
  const u32 n = next(cpu, j);
  const u32 p = parent(cpu, j);
  if (p == 0) return n;
  if (child(cpu, p) == j) {
    rt::write32(cpu, p + jobj::child, n);
  } else {
    // The joint names a parent but is not its first child, so a previous sibling has to exist. Not
    // finding one means the links contradict each other.
    const u32 prev = call<Caller, at::TUL_JObjGetPrev>(cpu, {j});
    if (prev == 0) call___assert(cpu, at::jobj_file, 1391, at::jobj_prev_expression, assert_site);
    rt::write32(cpu, prev + jobj::next, n);
  }
  return n;
}

// The joint unhooked (its former parent's summary bits recomputed) and made
// a child of q (nothing when q is 0).
template <u32 Caller>
void jobj_move_to_parent(Cpu& cpu, u32 j, u32 q, u32 assert_site = rt::kSoleSite) {
  if (j == 0) return;
  unhook_from_parent<Caller>(cpu, j, assert_site);
  if (parent(cpu, j) != 0) {
    // The joint must already be out of the child list here, or its own pass bits would keep the
    // summary bits alive.
    call<Caller, at::RecalcParentTrspBits>(cpu, {parent(cpu, j)});
    rt::write32(cpu, j + jobj::parent, 0);
  }
  // Both links have to be 0 before TUL_JObjAddChild, which asserts just that. With q at 0 that
  // call returns at once and the joint is left as a root.
  rt::write32(cpu, j + jobj::next, 0);
  call<Caller, at::TUL_JObjAddChild>(cpu, {q, j});
}

void TUL_JObjReparent(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = cpu.regs.gpr[3];
  const u32 q = cpu.regs.gpr[4];
  if (j == 0) return;
  // The former next sibling is returned in r3, so a caller can go on through the old list after
  // moving a joint out of it. For a null joint r3 stays 0, as it came in.
  const u32 n = unhook_from_parent<at::TUL_JObjReparent>(cpu, j, rt::kSoleSite);
  if (const u32 p = parent(cpu, j); p != 0) {
    recalc_summary_bits(cpu, p);
    rt::write32(cpu, j + jobj::parent, 0);
  }
  rt::write32(cpu, j + jobj::next, 0);
  call<at::TUL_JObjReparent, at::TUL_JObjAddChild>(cpu, {q, j});
  cpu.regs.gpr[3] = n;
}

// Inserts x above the joint and its siblings: x takes their place under
// their parent and they become x's children.
void TUL_JObjAddNext(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 j = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  if (j == 0 || x == 0) return;
  // Without a parent the list starts at the joint itself, and only the siblings after it are taken
  // along. With a parent it starts at the first child, so the siblings in front of the joint move
  // too.
  u32 list = j;
  if (const u32 p = parent(cpu, j); p != 0) {
    list = child(cpu, p);
    // The parent's list is emptied so that x becomes its only child. From a, j, b under p the
    // result is x under p and a, j, b under x.
    rt::write32(cpu, p + jobj::child, 0);
    rt::write32(cpu, j + jobj::flags, flags_of(cpu, j) & ~jobj::JObjFlagSubtreePasses);
  }
  // The joint's parent field is still the old one at this point; the loop at the end changes it. x
  // may come from another tree, as it is unhooked from there first.
  jobj_move_to_parent<at::TUL_JObjAddNext>(cpu, x, parent(cpu, j));
  // If x has children already, the moved list goes behind them.
  u32 slot = x + jobj::child;
  while (word(cpu, slot) != 0) slot = word(cpu, slot) + jobj::next;
  rt::write32(cpu, slot, list);
  // The moved joints still name their former parent. Each one gets x as its parent, and its pass
  // bits are spread upward from x.
  for (u32 k = list; k != 0; k = next(cpu, k)) {
    rt::write32(cpu, k + jobj::parent, x);
    jobj_propagate_pass_bits(cpu, x, k);
  }
}

void TUL_JObjGetPrev(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 j = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = 0;
  // Gives 0 for null, for a root and for a first child. A caller that needs to know which it is
  // has to look at the parent itself, as TUL_JObjRemove does.
  if (j == 0 || parent(cpu, j) == 0 || child(cpu, parent(cpu, j)) == j) return;
  for (u32 t = child(cpu, parent(cpu, j)); t != 0; t = next(cpu, t)) {
    if (next(cpu, t) == j) {
      cpu.regs.gpr[3] = t;
      return;
    }
  }
  // Reached only when the joint is missing from the list of the parent it names. It is reported
  // and the result is 0, as for a first child.
  call<at::TUL_JObjGetPrev, at::TUL_Vozaz>(cpu, {at::jobj_file, 1516, at::jobj_prev_message});
  cpu.regs.gpr[3] = 0;
}

void TUL_JObjGetDObj(Cpu& cpu) {
  const u32 j = cpu.regs.gpr[3];
  // Gives 0 for a joint whose payload is a spline or a particle list, so the caller never takes
  // one of those for a display object.
  cpu.regs.gpr[3] = (j == 0 || has(cpu, j, jobj::kNoDObjs)) ? 0 : word(cpu, j + jobj::payload);
}

void TUL_JObjAddDObj(Cpu& cpu) {
  const u32 j = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  if (j == 0 || d == 0 || has(cpu, j, jobj::kNoDObjs)) return;
  // The word at 0x04 of a display object is its link to the next. It is overwritten, so d has to
  // be a single object and not the head of a list.
  rt::write32(cpu, d + 0x04, word(cpu, j + jobj::payload));
  rt::write32(cpu, j + jobj::payload, d);
}

void TUL_JObjPrependRObj(Cpu& cpu) {
  const u32 j = cpu.regs.gpr[3];
  const u32 r = cpu.regs.gpr[4];
  if (j == 0 || r == 0) return;
  // The link of a constraint is its first word. Like a display object above, r is put in front as
  // a single element and what it linked to before is lost.
  rt::write32(cpu, r, word(cpu, j + jobj::robj));
  rt::write32(cpu, j + jobj::robj, r);
}

void TUL_JObjDeleteRObj(Cpu& cpu) {
  const u32 j = cpu.regs.gpr[3];
  const u32 r = cpu.regs.gpr[4];
  if (j == 0 || r == 0) return;
  // Unhooks the constraint without freeing it, so it stays with the caller. Its link is cleared so
  // that it can go into another list, and one that is not found changes nothing.
  for (u32 slot = j + jobj::robj; word(cpu, slot) != 0; slot = word(cpu, slot)) {
    if (word(cpu, slot) == r) {
      rt::write32(cpu, slot, word(cpu, r));
      rt::write32(cpu, r, 0);
      return;
    }
  }
}

// Whether bit 0x8 of the bits differs from the joint's, with the matrix not
// yet dirty: the flag setters then mark it.
bool scale_mode_changes(Cpu& cpu, u32 j, u32 bits, u32 assert_site) {
  return ((bits ^ flags_of(cpu, j)) & jobj::JObjFlagScaleMode) && !jobj_mtx_is_dirty(cpu, j, assert_site);
}

template <u32 Caller, bool kSet>
void set_or_clear_flags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = cpu.regs.gpr[3];
  const u32 bits = cpu.regs.gpr[4];
  if (j == 0) return;
  // The marking looks at the flags before the new bits are applied. Setting the instance bit
  // together with a change of scale mode therefore still marks the children the joint had until
  // then.
  if (scale_mode_changes(cpu, j, bits, 0)) jobj_mark_mtx_dirty<Caller, 0, 1>(cpu, j);
  if constexpr (kSet)
    set_flag_bits(cpu, j, bits);
  else
    clear_flag_bits(cpu, j, bits);
}

// The per-joint step of the tree setters (K: its call of the dirty marking
// and its assert).
template <u32 Caller, bool kSet, u32 K>
void flags_one(Cpu& cpu, u32 j, u32 bits) {
  // Here the marking always goes through the guest function, while the one-joint version above
  // marks its joint inline. The effect on the tree is the same, but the call sites are not.
  if (scale_mode_changes(cpu, j, bits, K)) call<Caller, at::TUL_JObjSetMtxDirtySub, K>(cpu, {j});
  if constexpr (kSet)
    set_flag_bits(cpu, j, bits);
  else
    clear_flag_bits(cpu, j, bits);
}

template <u32 Caller, bool kSet>
void set_or_clear_flags_all(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = cpu.regs.gpr[3];
  const u32 bits = cpu.regs.gpr[4];
  if (j == 0) return;
  flags_one<Caller, kSet, 0>(cpu, j, bits);
  // Tested after the bits have been applied. Setting the instance bit with the tree function thus
  // ends the descent at this joint, and clearing it opens the way.
  if (has(cpu, j, jobj::JObjFlagInstance)) return;
  for (u32 c = child(cpu, j); c != 0; c = next(cpu, c)) {
    flags_one<Caller, kSet, 1>(cpu, c, bits);
    if (has(cpu, c, jobj::JObjFlagInstance)) continue;
    // Caller is both the calling function and the target, so the recursion stays within the setter
    // or the clearer it began in.
    for (u32 g = child(cpu, c); g != 0; g = next(cpu, g)) call<Caller, Caller>(cpu, {g, bits});
  }
}

void TUL_JObjSetFlags(Cpu& cpu) { set_or_clear_flags<at::TUL_JObjSetFlags, true>(cpu); }
void TUL_JObjSetFlagsAll(Cpu& cpu) { set_or_clear_flags_all<at::TUL_JObjSetFlagsAll, true>(cpu); }
void TUL_JObjClearFlags(Cpu& cpu) { set_or_clear_flags<at::TUL_JObjClearFlags, false>(cpu); }
void TUL_JObjClearFlagsAll(Cpu& cpu) { set_or_clear_flags_all<at::TUL_JObjClearFlagsAll, false>(cpu); }

void TUL_JObjAlloc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 preset = word(cpu, at::default_class);
  // The preset is read at each allocation, so a change through TUL_JObjSetDefaultClass affects the
  // joints made from then on and not the existing ones.
  const u32 j = call<at::TUL_JObjAlloc, at::tulNew>(cpu, {preset != 0 ? preset : at::tulJObj});
  if (j == 0) call___assert(cpu, at::jobj_file, 2003, at::jobj_alloc_expression);
  cpu.regs.gpr[3] = j;
}

// The current joint holds one reference; the new one is taken before the
// old one goes.
void TUL_JObjSetCurrent(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = cpu.regs.gpr[3];
  // If the joint is already the current one and this is its only reference, dropping first would
  // destroy it before it is stored again. Passing 0 just gives up the current joint.
  if (j != 0) add_reference(cpu, j, 0);
  jobj_unref_one(cpu, word(cpu, at::current_jobj), 0, 1);
  rt::write32(cpu, at::current_jobj, j);
}

void TUL_JObjGetCurrent(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::current_jobj); }

// ---- Inverse kinematics.

// The first child whose IK role is `role`, or 0.
u32 child_with_role(Cpu& cpu, u32 j, u32 role) {
  // The role is a field of several bits, so it is masked and compared as a whole. Only direct
  // children are looked at: a joint placed between two members of a chain would break it.
  u32 c = child(cpu, j);
  while (c != 0 && (flags_of(cpu, c) & jobj::JObjFlagIkRole) != role) c = next(cpu, c);
  return c;
}

// The joint's world-matrix column c = k times the vector at v, with k
// loaded from `factor` before each product when `reload` (else once).
void store_scaled_column(Cpu& cpu, u32 j, u32 c, u32 v, u32 factor, bool reload) {
  f64 k = f32_at(cpu, factor);
  for (u32 i = 0; i < 3; ++i) {
    // Both ways give the same column as long as the factor lies outside the matrix, which is so
    // for the stack vectors passed here. The difference is only in the order of the loads.
    if (reload) k = f32_at(cpu, factor);
    store_f32(cpu, j + jobj::mtx + 16 * i + 4 * c, ppc::fmuls(f32_at(cpu, v + 4 * i), k));
  }
}
// Column 3 from the vector at v.
void store_position_column(Cpu& cpu, u32 j, u32 v) {
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, j + jobj::mtx + 16 * i + 12, f32_at(cpu, v + 4 * i));
}

f64 r2_single(Cpu& cpu, u32 constant) { return f32_at(cpu, r2_at(cpu, constant)); }

// resolveIKJoint1's frame.
namespace ik1 {
constexpr u32 kSize = 264;
// M is the twist matrix and the rest are vectors. B is the base, C and E the way to the target, D
// the pole direction, F and N the plane normal before and after scaling, G the unit direction of
// the bend, H the bone direction and S the scale. The saved registers begin at 200.
constexpr u32 M = 32, F = 80, D = 92, E = 104, G = 116, N = 128, C = 140, H = 152, B = 176, S = 188;
}  // namespace ik1

// The first joint of a chain: aimed along the first bone of the triangle of
// the two bone lengths and the distance to the effector's target, in the
// bend plane of the pole target (or of its current z axis).
void resolveIKJoint1(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, ik1::kSize);
  for (u32 n = 31; n >= 26; --n) save_fpr(cpu, n, 256 - 8 * (31 - n));
  for (u32 n = 31; n >= 28; --n) save_gpr(cpu, n, 212 - 4 * (31 - n));
  const u32 sp = r.gpr[1];
  const u32 j = r.gpr[3];
  const auto at_sp = [&](u32 offset) { return sp + offset; };
  const u32 file = r13_at(cpu, at::jobj_file);
  const u32 ik_text = r13_at(cpu, at::jobj_ik_expression);
  f64 f27 = r.fpr[27].ps0;  // written only on the long path
  f64 f28 = r.fpr[28].ps0;
  u32 bend = 0;
  // The scale starts with its default and is replaced only if the joint has an accumulated scale.
  // The base position likewise starts from a constant and becomes the parent's position if there
  // is a parent.
  copy_words3(cpu, at_sp(ik1::S), at::TUL_JObj_803B94B8);
  f64 l2 = r2_single(cpu, at::one_tenth_893);
  // A chain may have only one bone. Then there is no second joint, the effector is looked for
  // directly below this one, and the second length keeps its starting value.
  const u32 second = child_with_role(cpu, j, jobj::IkRoleJoint2);
  copy_words3(cpu, at_sp(ik1::B), at::TUL_JObj_803B94C4);
  if (const u32 ps = word(cpu, j + jobj::parent_scale); ps != 0) copy_words3(cpu, at_sp(ik1::S), ps);
  const u32 params = robj_by_type<at::resolveIKJoint1, 0>(cpu, word(cpu, j + jobj::robj), kRObjIkParams, 0);
  if (params == 0) call___assert(cpu, file, 2131, ik_text, 0);
  const f64 twist = f32_at(cpu, params + kRObjTwist);
  // Lengths are given unscaled, so the accumulated x scale is applied to both bones. The second
  // bone also takes its joint's own x scale: a length of 3 with an own scale of 1.5 and an
  // accumulated 2 counts as 9.
  const f64 l1 = ppc::fmuls(f32_at(cpu, params + kRObjValue), f32_at(cpu, at_sp(ik1::S)));
  u32 effector = 0;
  if (second != 0) {
    const u32 second_params = robj_by_type<at::resolveIKJoint1, 1>(cpu, word(cpu, second + jobj::robj), kRObjIkParams, 0);
    if (second_params == 0) call___assert(cpu, file, 2142, ik_text, 1);
    l2 = ppc::fmuls(f32_at(cpu, at_sp(ik1::S)),
                    ppc::fmuls(f32_at(cpu, second_params + kRObjValue), f32_at(cpu, second + jobj::scale)));
    bend = (word(cpu, second_params + kRObjFlags) & kRObjBendOther) ? 1 : 0;
    effector = child_with_role(cpu, second, jobj::IkRoleEffector);
  } else {
    effector = child_with_role(cpu, j, jobj::IkRoleEffector);
  }
  if (effector == 0) call___assert(cpu, file, 2084, r13_at(cpu, at::jobj_effector_expression), 2);
  // An effector without a target leaves the chain to its animation: the solve is skipped and the
  // matrix from the make-matrix slot stands.
  if (robj_by_type<at::resolveIKJoint1, 2>(cpu, word(cpu, effector + jobj::robj), kRObjTarget, 1) == 0) effector = 0;
  if (effector != 0) {
    // Without a pole target the bend plane comes from the joint's own z axis. Its other
    // constraints are run first, and the matrix is built again if they changed the joint, so that
    // the axis used below is the current one.
    if (robj_by_type<at::resolveIKJoint1, 3>(cpu, word(cpu, j + jobj::robj), kRObjTarget, 3) == 0 && j != 0 &&
        word(cpu, j + jobj::robj) != 0) {
      call<at::resolveIKJoint1, at::TUL_RObjUpdateAll>(cpu, {word(cpu, j + jobj::robj), j, at::JObjUpdateFunc});
      if (j == 0) call___assert(cpu, r13_at(cpu, at::jobj_mtx_file), 564, r13_at(cpu, at::jobj_mtx_expression), 3);
      if (jobj_mtx_dirty_flag(cpu, j)) {
        call_slot(cpu, j, kMakeMtx, {j});
        clear_flag_bits(cpu, j, jobj::JObjFlagMtxDirty);
      }
    }
    if (const u32 p = parent(cpu, j); p != 0)
      call<at::resolveIKJoint1, at::TUL_MtxGetTranslate>(cpu, {p + jobj::mtx, at_sp(ik1::B)});
    // The target goes into the effector's translation, and resolveIKJoint2 reads it from there.
    // The first joint must therefore be solved before the second, which holds because building a
    // joint brings its dirty parent up to date first.
    call<at::resolveIKJoint1, at::TUL_RObjGetGlobalPosition, 0>(cpu, {word(cpu, effector + jobj::robj), 1,
                                                                      effector + jobj::translate});
    call<at::resolveIKJoint1, at::PSVECSubtract, 0>(cpu, {effector + jobj::translate, at_sp(ik1::B), at_sp(ik1::C)});
    const f64 d2 = dot<at::resolveIKJoint1, 0>(cpu, at_sp(ik1::C), at_sp(ik1::C));
    f64 fraction = 0;
    f64 height = 0;
    // A target that lies almost on the base gives no direction and would be divided by below. In
    // that case the target direction gets no share, and the first bone's full length goes into the
    // bend direction.
    const bool solved = d2 > r2_single(cpu, at::smallest_distance_1706);
    if (solved) {
      copy_words3(cpu, at_sp(ik1::E), at_sp(ik1::C));
      const u32 poles =
          call<at::resolveIKJoint1, at::TUL_RObjGetGlobalPosition, 1>(cpu, {word(cpu, j + jobj::robj), 3, at_sp(ik1::D)});
      if (poles != 0) {
        call<at::resolveIKJoint1, at::PSVECSubtract, 1>(cpu, {at_sp(ik1::D), at_sp(ik1::B), at_sp(ik1::D)});
        // The twist turns the pole direction around the line to the target, which swings the bend
        // plane without moving the target. The rotation is left out when the twist equals the
        // neutral value.
        if (twist != r2_single(cpu, at::one_tenth_893)) {
          call_f1<at::resolveIKJoint1, at::PSMTXRotAxisRad>(cpu, twist, {at_sp(ik1::M), at_sp(ik1::E)});
          call<at::resolveIKJoint1, at::PSMTXMultVec>(cpu, {at_sp(ik1::M), at_sp(ik1::D), at_sp(ik1::D)});
        }
        // The two products leave D as the part of the pole direction that is perpendicular to the
        // target line. For E = (1, 0, 0) and D = (1, 1, 0), F is (0, 0, 1) and the new D is (0, 1,
        // 0).
        call<at::resolveIKJoint1, at::PSVECCrossProduct, 0>(cpu, {at_sp(ik1::E), at_sp(ik1::D), at_sp(ik1::F)});
        call<at::resolveIKJoint1, at::PSVECCrossProduct, 1>(cpu, {at_sp(ik1::F), at_sp(ik1::E), at_sp(ik1::D)});
      } else {
        // Here the z axis is given and the bend direction is derived from it. The second product
        // then makes the normal perpendicular to the target line, which the joint's own z axis
        // need not be.
        copy_column(cpu, j, 2, at_sp(ik1::F));
        call<at::resolveIKJoint1, at::PSVECCrossProduct, 2>(cpu, {at_sp(ik1::F), at_sp(ik1::E), at_sp(ik1::D)});
        call<at::resolveIKJoint1, at::PSVECCrossProduct, 3>(cpu, {at_sp(ik1::E), at_sp(ik1::D), at_sp(ik1::F)});
      }
      scale_vec<at::resolveIKJoint1, 0>(
          cpu, at_sp(ik1::F), at_sp(ik1::N),
          inverse_length(cpu, dot<at::resolveIKJoint1, 1>(cpu, at_sp(ik1::F), at_sp(ik1::F)), at_sp(28)));
      scale_vec<at::resolveIKJoint1, 1>(
          cpu, at_sp(ik1::D), at_sp(ik1::G),
          inverse_length(cpu, dot<at::resolveIKJoint1, 2>(cpu, at_sp(ik1::D), at_sp(ik1::D)), at_sp(24)));
      // The triangle has the sides l1, l2 and the distance to the target. c is its squared height
      // over the target line, worked out from the squared sides alone.
      const f64 l1_squared = ppc::fmuls(l1, l1);
      f28 = ppc::fmuls(l2, l2);
      const f64 difference = ppc::fsubs(l1_squared, f28);
      const f64 a = ppc::fmuls(difference, difference);
      const f64 b = ppc::fmsubs(r2_single(cpu, at::length_factor_1710), ppc::fadds(l1_squared, f28), d2);
      const f64 c = ppc::fmuls(r2_single(cpu, at::height_factor_1709), ppc::fsubs(b, ppc::fdivs(a, d2)));
      // A target out of reach allows no triangle, and c can then come out negative. The floor
      // keeps the root below defined, and the chain stretches toward the target as far as it goes.
      f27 = c < r2_single(cpu, at::one_tenth_893) ? r2_single(cpu, at::one_tenth_893) : c;
      // The foot of the height as a share of the distance, still squared. With sides 5 and 5, a
      // distance of 8 and a squared height of 9, s is (25 - 9) / 64 = 0.25, and its root puts the
      // foot halfway.
      const f64 s = ppc::fdivs(ppc::fsubs(l1_squared, f27), d2);
      fraction = ppc::fmuls(s, inverse_length(cpu, s, at_sp(20)));
      height = ppc::fmuls(f27, inverse_length(cpu, f27, at_sp(16)));
    } else {
      fraction = r2_single(cpu, at::one_tenth_893);
      height = l1;
    }
    if (bend != 0) height = ppc::fneg(height);
    if (!solved) {
      rt::check_unset_register(cpu);
      rt::check_unset_register(cpu);
    }
    // Decides on which side of the base the foot lies. l2 squared minus the squared height is the
    // square of the second bone's share of the line. With 73, 9 and a squared distance of 16, that
    // share is 8 against 4, so the foot lies behind the base and the fraction is negated.
    if (ppc::fsubs(f28, f27) < d2) {
      scale_vec<at::resolveIKJoint1, 2>(cpu, at_sp(ik1::C), at_sp(ik1::H), fraction);
    } else {
      scale_vec<at::resolveIKJoint1, 3>(cpu, at_sp(ik1::C), at_sp(ik1::H), ppc::fneg(fraction));
    }
    scale_vec<at::resolveIKJoint1, 4>(cpu, at_sp(ik1::G), at_sp(ik1::D), height);
    // Along the target line to the foot, then sideways by the height, gives the end of the first
    // bone. Only its direction is kept in the next step.
    call<at::resolveIKJoint1, at::PSVECAdd>(cpu, {at_sp(ik1::H), at_sp(ik1::D), at_sp(ik1::H)});
    scale_vec<at::resolveIKJoint1, 5>(
        cpu, at_sp(ik1::H), at_sp(ik1::H),
        inverse_length(cpu, dot<at::resolveIKJoint1, 3>(cpu, at_sp(ik1::H), at_sp(ik1::H)), at_sp(12)));
    // The matrix is put together from unit axes with the scale applied per column: x along the
    // bone, z as the plane normal and y as z cross x, which keeps the system right-handed.
    store_scaled_column(cpu, j, 0, at_sp(ik1::H), at_sp(ik1::S), true);
    call<at::resolveIKJoint1, at::PSVECCrossProduct, 4>(cpu, {at_sp(ik1::N), at_sp(ik1::H), at_sp(ik1::D)});
    store_scaled_column(cpu, j, 1, at_sp(ik1::D), at_sp(ik1::S + 4), false);
    store_scaled_column(cpu, j, 2, at_sp(ik1::N), at_sp(ik1::S + 8), false);
    // The joint is placed at the base, so its own translation has no effect while the chain has a
    // target.
    store_position_column(cpu, j, at_sp(ik1::B));
  }
  for (u32 n = 31; n >= 26; --n) restore_fpr(cpu, n, 256 - 8 * (31 - n));
  for (u32 n = 31; n >= 28; --n) restore_gpr(cpu, n, 212 - 4 * (31 - n));
  leave_frame(cpu, ik1::kSize);
  leave_block_port(cpu, entry_lr);
}

// resolveIKJoint2's frame.
namespace ik2 {
constexpr u32 kSize = 208;
// V and W are the parent's x and z axes for the limit test and M its rotation. P is the parent's
// position, Q the direction being worked on, R the joint's own position, F and E its later y and z
// axes and S the scale. The saved registers begin at 180.
constexpr u32 W = 28, V = 40, M = 52, E = 100, F = 112, Q = 124, P = 136, R = 148, S = 160;
}  // namespace ik2

// The second joint of a chain: at the end of the first bone, aimed at the
// target the first joint's solve left in the effector's translation, its
// bend angle clamped by the joint's limits.
void resolveIKJoint2(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, ik2::kSize);
  save_fpr(cpu, 31, 200);
  save_gprs(cpu, 27, 180);
  const u32 sp = r.gpr[1];
  const u32 j = r.gpr[3];
  const auto at_sp = [&](u32 offset) { return sp + offset; };
  const u32 file = r13_at(cpu, at::jobj_file);
  const u32 ik_text = r13_at(cpu, at::jobj_ik_expression);
  copy_words3(cpu, at_sp(ik2::S), at::TUL_JObj_803B94D0);
  f64 parent_scale_x = r2_single(cpu, at::numerator_895);
  u32 effector = child_with_role(cpu, j, jobj::IkRoleEffector);
  if (effector == 0) call___assert(cpu, file, 2084, r13_at(cpu, at::jobj_effector_expression), 0);
  if (robj_by_type<at::resolveIKJoint2, 0>(cpu, word(cpu, effector + jobj::robj), kRObjTarget, 1) == 0) effector = 0;
  // Both a target and a parent are needed, because position and bend plane come from the parent's
  // solved matrix. Otherwise the matrix already built is left in place.
  if (effector != 0 && parent(cpu, j) != 0) {
    if (const u32 ps = word(cpu, j + jobj::parent_scale); ps != 0) copy_words3(cpu, at_sp(ik2::S), ps);
    copy_column(cpu, parent(cpu, j), 3, at_sp(ik2::P));
    copy_column(cpu, parent(cpu, j), 0, at_sp(ik2::Q));
    scale_vec<at::resolveIKJoint2, 0>(
        cpu, at_sp(ik2::Q), at_sp(ik2::Q),
        inverse_length(cpu, dot<at::resolveIKJoint2, 0>(cpu, at_sp(ik2::Q), at_sp(ik2::Q)), at_sp(20)));
    if (const u32 ps = word(cpu, parent(cpu, j) + jobj::parent_scale); ps != 0) parent_scale_x = f32_at(cpu, ps);
    const u32 params =
        robj_by_type<at::resolveIKJoint2, 1>(cpu, word(cpu, parent(cpu, j) + jobj::robj), kRObjIkParams, 0);
    if (params == 0) call___assert(cpu, file, 2300, ik_text, 1);
    // The unit axis becomes the first bone at its full length. The scale used is the parent's, not
    // the joint's own, as the bone belongs to the parent.
    scale_vec<at::resolveIKJoint2, 1>(cpu, at_sp(ik2::Q), at_sp(ik2::Q),
                                      ppc::fmuls(f32_at(cpu, params + kRObjValue), parent_scale_x));
    call<at::resolveIKJoint2, at::PSVECAdd>(cpu, {at_sp(ik2::P), at_sp(ik2::Q), at_sp(ik2::R)});
    // From the end of the first bone to the target. If the target is out of reach, the bone still
    // points at it but ends short of it.
    call<at::resolveIKJoint2, at::PSVECSubtract>(cpu, {effector + jobj::translate, at_sp(ik2::R), at_sp(ik2::Q)});
    scale_vec<at::resolveIKJoint2, 2>(
        cpu, at_sp(ik2::Q), at_sp(ik2::Q),
        inverse_length(cpu, dot<at::resolveIKJoint2, 1>(cpu, at_sp(ik2::Q), at_sp(ik2::Q)), at_sp(16)));
    const u32 lower = robj_by_type<at::resolveIKJoint2, 2>(cpu, word(cpu, j + jobj::robj), kRObjLimit, 5);
    const u32 upper = robj_by_type<at::resolveIKJoint2, 3>(cpu, word(cpu, j + jobj::robj), kRObjLimit, 6);
    // The angle is needed only for the limits, so without any limit the arc cosine is never
    // computed. One limit alone is allowed and leaves the other side open.
    if (lower != 0 || upper != 0) {
      bool clamped = false;
      const u32 own = robj_by_type<at::resolveIKJoint2, 4>(cpu, word(cpu, j + jobj::robj), kRObjIkParams, 0);
      if (own == 0) call___assert(cpu, file, 2334, ik_text, 2);
      const bool bend = (word(cpu, own + kRObjFlags) & kRObjBendOther) != 0;
      copy_column(cpu, parent(cpu, j), 0, at_sp(ik2::V));
      call<at::resolveIKJoint2, at::PSVECNormalize>(cpu, {at_sp(ik2::V), at_sp(ik2::V)});
      // Both vectors have unit length, so their product is the cosine of the bend.
      f64 angle = dot<at::resolveIKJoint2, 2>(cpu, at_sp(ik2::V), at_sp(ik2::Q));
      // Rounding can push the product slightly outside the range of a cosine, where acosf has no
      // result. The two ends are therefore answered with fixed angles, and the function is called
      // only in between.
      if (angle >= r2_single(cpu, at::numerator_895)) {
        angle = r2_single(cpu, at::one_tenth_893);
      } else if (angle <= r2_single(cpu, at::lowest_cosine_1799)) {
        angle = r2_single(cpu, at::widest_angle_1800);
      } else {
        call_f1<at::resolveIKJoint2, at::acosf>(cpu, angle);
        angle = r.fpr[1].ps0;
      }
      // The arc cosine gives no sign, so the bend side supplies it, and the limits are compared
      // with the signed angle. A bend of 1.0 with the bit clear counts as -1.0, and a lower limit
      // of -0.8 then holds it at -0.8.
      if (!bend) angle = ppc::fneg(angle);
      if (lower != 0 && angle < f32_at(cpu, lower + kRObjValue)) {
        angle = f32_at(cpu, lower + kRObjValue);
        clamped = true;
      } else if (upper != 0 && f32_at(cpu, upper + kRObjValue) < angle) {
        angle = f32_at(cpu, upper + kRObjValue);
        clamped = true;
      }
      // A clamped angle replaces the aimed direction with the parent's x axis turned around its z
      // axis. The effector's bone then no longer points at the target. An angle inside the limits
      // leaves the direction untouched.
      if (clamped) {
        copy_column(cpu, parent(cpu, j), 2, at_sp(ik2::W));
        call_f1<at::resolveIKJoint2, at::PSMTXRotAxisRad>(cpu, angle, {at_sp(ik2::M), at_sp(ik2::W)});
        call<at::resolveIKJoint2, at::PSMTXMultVec>(cpu, {at_sp(ik2::M), at_sp(ik2::V), at_sp(ik2::Q)});
      }
    }
    // The z axis is borrowed from the parent, so both joints bend in one plane. y comes from z
    // cross x and is brought to unit length because the parent's column includes its scale; z is
    // then rebuilt from x and y.
    copy_column(cpu, parent(cpu, j), 2, at_sp(ik2::E));
    call<at::resolveIKJoint2, at::PSVECCrossProduct, 0>(cpu, {at_sp(ik2::E), at_sp(ik2::Q), at_sp(ik2::F)});
    scale_vec<at::resolveIKJoint2, 3>(
        cpu, at_sp(ik2::F), at_sp(ik2::F),
        inverse_length(cpu, dot<at::resolveIKJoint2, 3>(cpu, at_sp(ik2::F), at_sp(ik2::F)), at_sp(12)));
    call<at::resolveIKJoint2, at::PSVECCrossProduct, 1>(cpu, {at_sp(ik2::Q), at_sp(ik2::F), at_sp(ik2::E)});
    store_scaled_column(cpu, j, 0, at_sp(ik2::Q), at_sp(ik2::S), true);
    store_scaled_column(cpu, j, 1, at_sp(ik2::F), at_sp(ik2::S + 4), false);
    store_scaled_column(cpu, j, 2, at_sp(ik2::E), at_sp(ik2::S + 8), false);
    store_position_column(cpu, j, at_sp(ik2::R));
  }
  restore_gprs(cpu, 27, 180);
  restore_fpr(cpu, 31, 200);
  leave_frame(cpu, ik2::kSize);
  leave_block_port(cpu, entry_lr);
}

// Rebuilds the world matrix through the class's make-matrix slot, then the
// work of the joint's kind: inverse kinematics, effector placement or the
// constraints (after which a joint they marked dirty is built once more).
void TUL_JObjSetupMatrixSub(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 80);
  save_fpr(cpu, 31, 72);
  save_gpr(cpu, 31, 68);
  save_gpr(cpu, 30, 64);
  save_gpr(cpu, 29, 60);
  const u32 j = r.gpr[3];
  call_slot_from<at::TUL_JObjSetupMatrixSub, 0>(cpu, j, kMakeMtx, {j});
  // Cleared before the constraints run, so that a mark found afterwards can only come from them.
  // It also lets code that asks for this joint's matrix meanwhile use the one just built.
  clear_flag_bits(cpu, j, jobj::JObjFlagMtxDirty);
  // A joint with a fixed matrix gets neither inverse kinematics nor constraints: what its
  // make-matrix slot left is final.
  if (!has(cpu, j, jobj::JObjFlagFixedMtx)) {
    switch (flags_of(cpu, j) & jobj::JObjFlagIkRole) {
      // The solvers write over the matrix built above and do not build one themselves. The first
      // build is still needed: it brings the parent up to date and leaves the result that stands
      // when there is no target.
      case jobj::IkRoleJoint1: call<at::TUL_JObjSetupMatrixSub, at::resolveIKJoint1>(cpu, {j}); break;
      case jobj::IkRoleJoint2: call<at::TUL_JObjSetupMatrixSub, at::resolveIKJoint2>(cpu, {j}); break;
      case jobj::IkRoleEffector: place_effector(cpu, j); break;
      default:
        if (const u32 list = word(cpu, j + jobj::robj); list != 0) {
          call<at::TUL_JObjSetupMatrixSub, at::TUL_RObjUpdateAll>(cpu, {list, j, at::JObjUpdateFunc});
          if (block_mtx_is_dirty(cpu, j)) {
            // Constraints hand their results to JObjUpdateFunc, which writes rotation, translation
            // or scale and marks the joint. This second build turns them into a matrix. The
            // constraints are not run again after it, so there is no loop.
            call_slot_from<at::TUL_JObjSetupMatrixSub, 1>(cpu, j, kMakeMtx, {j});
            clear_flag_bits(cpu, j, jobj::JObjFlagMtxDirty);
          }
        }
        break;
    }
    // Whatever the branch did, the joint leaves here clean. A mark made on it during the solve is
    // dropped on purpose, since its matrix is now final.
    clear_flag_bits(cpu, j, jobj::JObjFlagMtxDirty);
  }
  restore_fpr(cpu, 31, 72);
  restore_gpr(cpu, 31, 68);
  restore_gpr(cpu, 30, 64);
  restore_gpr(cpu, 29, 60);
  leave_frame(cpu, 80);
  leave_block_port(cpu, entry_lr);
}

// Marks the joint and, two levels a frame, every dependent descendant that
// is not dirty yet; instance joints are marked but not entered.
void TUL_JObjSetMtxDirtySub(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  save_gpr(cpu, 31, 20);
  save_gpr(cpu, 30, 16);
  const u32 j = r.gpr[3];
  // The joint itself is marked without a test; callers check first whether it is needed. It may be
  // called on a joint that is dirty already, and then still goes through the children.
  set_flag_bits(cpu, j, jobj::JObjFlagMtxDirty);
  if (!has(cpu, j, jobj::JObjFlagInstance)) {
    for (u32 c = child(cpu, j); c != 0; c = next(cpu, c)) {
      // A child independent of its parent shields everything below it, since nothing there depends
      // on this joint. A dirty child is passed over in the same way.
      if (has(cpu, c, jobj::JObjFlagNoParentDirty) || block_mtx_is_dirty(cpu, c, 0)) continue;
      set_flag_bits(cpu, c, jobj::JObjFlagMtxDirty);
      if (has(cpu, c, jobj::JObjFlagInstance)) continue;
      for (u32 g = child(cpu, c); g != 0; g = next(cpu, g)) {
        if (has(cpu, g, jobj::JObjFlagNoParentDirty) || block_mtx_is_dirty(cpu, g, 1)) continue;
        call<at::TUL_JObjSetMtxDirtySub, at::TUL_JObjSetMtxDirtySub>(cpu, {g});
      }
    }
  }
  restore_gpr(cpu, 31, 20);
  restore_gpr(cpu, 30, 16);
  leave_frame(cpu, 24);
  leave_block_port(cpu, entry_lr);
}

// ---- Class and lifecycle.

void TUL_JObjSetDPtclCallback(Cpu& cpu) { rt::write32(cpu, at::dptcl_callback, cpu.regs.gpr[3]); }

// The initialise slot: the parent class's, then the dirty bit as the whole
// flags word and a unit scale.
void JObjInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = cpu.regs.gpr[3];
  call_record_slot(cpu, parent_record(cpu), info::init, {j});
  // A negative result from the parent class means failure. It is left in r3 for the caller, and
  // the joint fields are not touched.
  if (i32(cpu.regs.gpr[3]) < 0) return;
  // The joint starts dirty so that its first use builds the matrix. Scale must be 1 and not 0, or
  // a joint made without a description would collapse to a point.
  rt::write32(cpu, j + jobj::flags, jobj::JObjFlagMtxDirty);
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, j + jobj::scale + i, kOne);
  cpu.regs.gpr[3] = 0;
}

// The release-child slot: the children (or the instanced tree's reference),
// the place in the parent's list, the display objects, constraints and
// animation state.
void JObjReleaseChild(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = cpu.regs.gpr[3];
  if (const u32 c = child(cpu, j); c != 0) {
    if (has(cpu, j, jobj::JObjFlagInstance)) {
      // An instance only holds a reference on the tree it shows, so it gives that one back and
      // leaves the tree's links alone.
      jobj_unref_one(cpu, c, 0, 0);
    } else {
      // The first child's parent link is cut so that TUL_JObjRemoveAll takes the list for a free
      // one and does not write into this joint. It clears the links of the later siblings itself.
      rt::write32(cpu, c + jobj::parent, 0);
      call<at::JObjReleaseChild, at::TUL_JObjRemoveAll>(cpu, {child(cpu, j)});
    }
    rt::write32(cpu, j + jobj::child, 0);
  }
  // A target of 0 makes this a plain unhooking: the joint leaves its parent's list, the parent's
  // summary bits are recomputed and no new parent is set.
  if (parent(cpu, j) != 0) jobj_move_to_parent<at::JObjReleaseChild>(cpu, j, 0, 1);
  if (!has(cpu, j, jobj::kNoDObjs) && word(cpu, j + jobj::payload) != 0) {
    call<at::JObjReleaseChild, at::TUL_DObjRemoveAll>(cpu, {word(cpu, j + jobj::payload)});
    // Each pointer is set to 0 once its object is gone, because this slot can run twice for one
    // joint: first from jobj_unref_one while individual references remain, later from JObjRelease.
    rt::write32(cpu, j + jobj::payload, 0);
  }
  if (const u32 list = word(cpu, j + jobj::robj); list != 0) {
    call<at::JObjReleaseChild, at::TUL_RObjRemoveAll>(cpu, {list});
    rt::write32(cpu, j + jobj::robj, 0);
  }
  if (const u32 aobj = word(cpu, j + jobj::aobj); aobj != 0) {
    call<at::JObjReleaseChild, at::TUL_AObjRemove>(cpu, {aobj});
    rt::write32(cpu, j + jobj::aobj, 0);
  }
}

// The release slot: children and attachments, the ID-table entry (while it
// still names this joint), the two allocated matrices, the parent class.
void JObjRelease(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = cpu.regs.gpr[3];
  // Called through the slot and not directly, so that a subclass which replaces it has its own
  // version run here too.
  call_slot(cpu, j, kReleaseChild, {j}, 0);
  // The key is the description, and another joint loaded from the same description uses the same
  // key. Removing the entry without this comparison could take away that other joint's entry.
  if (call<at::JObjRelease, at::TUL_IDGetDataFromTable>(cpu, {0, word(cpu, j + jobj::desc), 0}) == j)
    call<at::JObjRelease, at::TUL_IDRemoveByIDFromTable>(cpu, {0, word(cpu, j + jobj::desc)});
  if (const u32 v = word(cpu, j + jobj::parent_scale); v != 0) call<at::JObjRelease, at::TUL_VecFree>(cpu, {v});
  if (const u32 m = word(cpu, j + jobj::envelope_mtx); m != 0) call<at::JObjRelease, at::TUL_MtxFree>(cpu, {m});
  // The parent class comes last, after everything this class added has been given up.
  call_record_slot(cpu, parent_record(cpu), info::release, {j}, 1);
}

void JObjAmnesia(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 cls = cpu.regs.gpr[3];
  // A forgotten class must not stay the default, or TUL_JObjAlloc would go on making joints from
  // it.
  if (cls == word(cpu, at::default_class)) rt::write32(cpu, at::default_class, 0);
  if (cls == at::tulJObj) {
    // These globals belong to the joint class as a whole and are cleared only when tulJObj itself
    // is forgotten, not for a class derived from it. The current joint is dropped without giving
    // its reference back.
    rt::write32(cpu, at::ufc_callbacks, 0);
    rt::write32(cpu, at::current_jobj, 0);
  }
  call_record_slot(cpu, parent_record(cpu), info::amnesia, {cls});
}

void JObjInfoInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Sets up the record as a class derived from tulObj, with the size of the record and of a joint.
  // The parent field it fills is what parent_record reads later for the init, release and amnesia
  // chains.
  call<at::JObjInfoInit, at::tulInitClassInfo>(
      cpu, {at::tulJObj, at::tulObj, at::jobj_library_name, at::jobj_class_name, kRecordSize, jobj::kSize});
  constexpr std::pair<u32, u32> kSlots[] = {
      {info::init, at::JObjInit},
      {info::release, at::JObjRelease},
      {info::amnesia, at::JObjAmnesia},
      {kMakeMtx, at::TUL_JObjMakeMatrix},
      {0x44, at::TUL_JObjMakePositionMtx},
      {0x48, at::TUL_JObjDispSub},
      {kLoad, at::JObjLoad},
      {kReleaseChild, at::JObjReleaseChild},
  };
  // The slots are written after the record has been set up. A slot not named in the list is not
  // touched here, so the destroy slot used by jobj_release_destroy is not one of this class's own.
  for (const auto& [slot, function] : kSlots) rt::write32(cpu, at::tulJObj + slot, function);
}

// Ties each guest address to the function that takes its place. An entry marked r3 gives a result
// in that register, so a function that starts or stops returning something needs its kind changed
// as well.
constexpr Port kPorts[] = {
    {at::TUL_JObjCheckDepend, TUL_JObjCheckDepend, rt::return_kind::none},
    {at::JObjResetRST, JObjResetRST, rt::return_kind::none},
    {at::TUL_JObjResetRST, TUL_JObjResetRST, rt::return_kind::none},
    {at::TUL_JObjWalkTree0, TUL_JObjWalkTree0, rt::return_kind::none},
    {at::TUL_JObjWalkTree, TUL_JObjWalkTree, rt::return_kind::none},
    {at::TUL_JObjMakeMatrix, TUL_JObjMakeMatrix, rt::return_kind::none},
    {at::TUL_JObjRemoveAnimByFlags, TUL_JObjRemoveAnimByFlags, rt::return_kind::none},
    {at::TUL_JObjRemoveAnimAllByFlags, TUL_JObjRemoveAnimAllByFlags, rt::return_kind::none},
    {at::TUL_JObjRemoveAnim, TUL_JObjRemoveAnim, rt::return_kind::none},
    {at::TUL_JObjRemoveAnimAll, TUL_JObjRemoveAnimAll, rt::return_kind::none},
    {at::TUL_JObjReqAnimByFlags, TUL_JObjReqAnimByFlags, rt::return_kind::none},
    {at::TUL_JObjReqAnimAllByFlags, TUL_JObjReqAnimAllByFlags, rt::return_kind::none},
    {at::TUL_JObjReqAnimAll, TUL_JObjReqAnimAll, rt::return_kind::none},
    {at::TUL_JObjReqAnim, TUL_JObjReqAnim, rt::return_kind::none},
    {at::JObjSortAnim, JObjSortAnim, rt::return_kind::none},
    {at::TUL_JObjAddAnim, TUL_JObjAddAnim, rt::return_kind::none},
    {at::TUL_JObjAddAnimAll, TUL_JObjAddAnimAll, rt::return_kind::none},
    {at::JObjUpdateFunc, JObjUpdateFunc, rt::return_kind::none},
    {at::TUL_JObjAnim, TUL_JObjAnim, rt::return_kind::none},
    {at::JObjAnimAll, JObjAnimAll, rt::return_kind::none},
    {at::TUL_JObjAnimAll, TUL_JObjAnimAll, rt::return_kind::none},
    {at::TUL_JObjDispAll, TUL_JObjDispAll, rt::return_kind::none},
    {at::TUL_JObjSetDefaultClass, TUL_JObjSetDefaultClass, rt::return_kind::none},
    {at::JObjLoad, JObjLoad, rt::return_kind::r3},
    {at::TUL_JObjLoadJoint, TUL_JObjLoadJoint, rt::return_kind::r3},
    {at::TUL_JObjResolveRefs, TUL_JObjResolveRefs, rt::return_kind::none},
    {at::TUL_JObjResolveRefsAll, TUL_JObjResolveRefsAll, rt::return_kind::none},
    {at::TUL_JObjUnref, TUL_JObjUnref, rt::return_kind::none},
    {at::TUL_JObjUnrefThis, TUL_JObjUnrefThis, rt::return_kind::none},
    {at::TUL_JObjRemove, TUL_JObjRemove, rt::return_kind::r3},
    {at::TUL_JObjRemoveAll, TUL_JObjRemoveAll, rt::return_kind::none},
    {at::RecalcParentTrspBits, RecalcParentTrspBits, rt::return_kind::none},
    {at::TUL_JObjAddChild, TUL_JObjAddChild, rt::return_kind::none},
    {at::TUL_JObjReparent, TUL_JObjReparent, rt::return_kind::r3},
    {at::TUL_JObjAddNext, TUL_JObjAddNext, rt::return_kind::none},
    {at::TUL_JObjGetPrev, TUL_JObjGetPrev, rt::return_kind::r3},
    {at::TUL_JObjGetDObj, TUL_JObjGetDObj, rt::return_kind::r3},
    {at::TUL_JObjAddDObj, TUL_JObjAddDObj, rt::return_kind::none},
    {at::TUL_JObjPrependRObj, TUL_JObjPrependRObj, rt::return_kind::none},
    {at::TUL_JObjDeleteRObj, TUL_JObjDeleteRObj, rt::return_kind::none},
    {at::TUL_JObjGetFlags, game::TUL_DObjGetFlags, rt::return_kind::r3},
    {at::TUL_JObjSetFlags, TUL_JObjSetFlags, rt::return_kind::none},
    {at::TUL_JObjSetFlagsAll, TUL_JObjSetFlagsAll, rt::return_kind::none},
    {at::TUL_JObjClearFlags, TUL_JObjClearFlags, rt::return_kind::none},
    {at::TUL_JObjClearFlagsAll, TUL_JObjClearFlagsAll, rt::return_kind::none},
    {at::TUL_JObjAlloc, TUL_JObjAlloc, rt::return_kind::r3},
    {at::TUL_JObjSetCurrent, TUL_JObjSetCurrent, rt::return_kind::none},
    {at::TUL_JObjGetCurrent, TUL_JObjGetCurrent, rt::return_kind::r3},
    {at::resolveIKJoint1, resolveIKJoint1, rt::return_kind::none},
    {at::resolveIKJoint2, resolveIKJoint2, rt::return_kind::none},
    {at::TUL_JObjSetupMatrixSub, TUL_JObjSetupMatrixSub, rt::return_kind::none},
    {at::TUL_JObjSetMtxDirtySub, TUL_JObjSetMtxDirtySub, rt::return_kind::none},
    {at::TUL_JObjSetDPtclCallback, TUL_JObjSetDPtclCallback, rt::return_kind::none},
    {at::JObjInit, JObjInit, rt::return_kind::r3},
    {at::JObjReleaseChild, JObjReleaseChild, rt::return_kind::none},
    {at::JObjRelease, JObjRelease, rt::return_kind::none},
    {at::JObjAmnesia, JObjAmnesia, rt::return_kind::none},
    {at::JObjInfoInit, JObjInfoInit, rt::return_kind::none},
};
// The entries have to be in order of address, and one added in the wrong place fails to compile.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_jobj
