// The game's small joint, animation and render helpers: animation queries of
// joint trees, rates and animation requests, pose copies, constraints, free
// TEV registers of a material, a light search and three memory utilities.
#include <array>

#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_call.h"
#include "game/shared/jobj_matrix_calls.h"

namespace korv::game::tu::u_vantor_lb_lb_00B0 {
namespace {

namespace at {
// These guest addresses serve three ends: they key the entries of kPorts, they are the targets of
// calls that go back through the guest, and with an offset added they give the return address of a
// call site. A change to one therefore moves more than a table entry.
constexpr u32 lb_8000B074 = 0x8000B074;
constexpr u32 lb_8000B09C = 0x8000B09C;
constexpr u32 lb_8000B134 = 0x8000B134;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000B4FC = 0x8000B4FC;
constexpr u32 lb_8000B5DC = 0x8000B5DC;
constexpr u32 lb_8000B6A4 = 0x8000B6A4;
constexpr u32 lb_8000B760 = 0x8000B760;
constexpr u32 lb_8000B804 = 0x8000B804;
constexpr u32 lb_8000B9D8 = 0x8000B9D8;
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 lbDObjSetRateAll = 0x8000BA44;
constexpr u32 lbDObjReqAnimAll = 0x8000BB24;
constexpr u32 lbFindJObjWithAObj = 0x8000BC04;
constexpr u32 lbGetJObjFramerate = 0x8000BD28;
constexpr u32 lbGetJObjCurrFrame = 0x8000BDB4;
constexpr u32 lbGetJObjEndFrame = 0x8000BE40;
constexpr u32 lb_8000BECC = 0x8000BECC;
constexpr u32 lb_8000BFF0 = 0x8000BFF0;
constexpr u32 lb_8000C07C = 0x8000C07C;
constexpr u32 lb_8000C0E8 = 0x8000C0E8;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C228 = 0x8000C228;
constexpr u32 lb_8000C290 = 0x8000C290;
constexpr u32 lb_8000C2F8 = 0x8000C2F8;
constexpr u32 lb_8000C390 = 0x8000C390;
constexpr u32 lb_8000C420 = 0x8000C420;
constexpr u32 lb_8000C490 = 0x8000C490;
constexpr u32 lbCopyJObjSRT = 0x8000C7BC;
constexpr u32 lb_8000C868 = 0x8000C868;
constexpr u32 lbGetFreeColorRegImpl = 0x8000CB60;
constexpr u32 lbGetFreeColorRegister = 0x8000CC5C;
constexpr u32 lb_8000CC8C = 0x8000CC8C;
constexpr u32 lb_8000CCA4 = 0x8000CCA4;
constexpr u32 lbGetFreeAlphaRegImpl = 0x8000CCBC;
constexpr u32 lbGetFreeAlphaRegister = 0x8000CD60;
constexpr u32 lb_8000CD90 = 0x8000CD90;
constexpr u32 lb_8000CDA8 = 0x8000CDA8;
constexpr u32 lb_8000CDC0 = 0x8000CDC0;
constexpr u32 lb_8000CE30 = 0x8000CE30;
constexpr u32 lb_8000CE40 = 0x8000CE40;
// From here down to the data block the addresses are only called, and no entry of kPorts answers
// for them.
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_LObjGetFlags = 0x8036539C;
constexpr u32 TUL_JObjWalkTree = 0x8036F0F0;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjPrependRObj = 0x80371C68;
constexpr u32 TUL_JObjDeleteRObj = 0x80371C98;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_RObjSetFlags = 0x8037AE90;
constexpr u32 TUL_RObjGetByType = 0x8037AEA8;
constexpr u32 TUL_RObjRemove = 0x8037C334;
constexpr u32 TUL_RObjAlloc = 0x8037C444;
constexpr u32 TUL_RObjSetConstraintObj = 0x8037CC90;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 EulerToQuat = 0x8037EE0C;
constexpr u32 TUL_QuatLib_8037EF28 = 0x8037EF28;
constexpr u32 __assert = 0x80388220;
// Guest data of the unit.
constexpr u32 lb_803B9FC0 = 0x803B9FC0;  // register number to colour-input code
constexpr u32 lb_803B9FE0 = 0x803B9FE0;  // register number 0-3 to a second colour code
constexpr u32 lb_803B9FF0 = 0x803B9FF0;  // colour output code to register number
constexpr u32 lb_803BA000 = 0x803BA000;  // register number to alpha-input code
constexpr u32 lb_803BA020 = 0x803BA020;  // register number 0-3 to a second alpha code
constexpr u32 lb_803BA030 = 0x803BA030;  // alpha output code to register number
constexpr u32 lb_803BA040 = 0x803BA040;  // assertion text of the joint position
// This value and the two after it are read from guest memory through sda2_address, while the two
// assertion strings go through sda_address.
constexpr u32 lb_804D7A58 = 0x804D7A58;  // f32 the offsets and rotations are compared with
constexpr u32 lb_804D7A5C = 0x804D7A5C;  // f32 the identity scale
constexpr u32 lb_804D7A60 = 0x804D7A60;  // f32 largest Euler difference that still agrees
constexpr u32 lb_804D3710 = 0x804D3710;  // assertion file name
constexpr u32 lb_804D3718 = 0x804D3718;  // assertion condition
}  // namespace at

// TUL_AObj
constexpr u32 kAObjStopped = 0x40000000;
// Both bits are tested on the first word of the animation object, which is why no offset for that
// word is listed.
constexpr u32 kAObjWrapped = 0x04000000;
constexpr u32 aobj_curr_frame = 0x04;
constexpr u32 aobj_end_frame = 0x0C;
constexpr u32 aobj_framerate = 0x10;
// TUL_AnimJoint and TUL_AObjDesc
constexpr u32 anim_joint_child = 0x00;
constexpr u32 anim_joint_next = 0x04;
constexpr u32 anim_joint_aobj_desc = 0x08;
constexpr u32 aobj_desc_end_frame = 0x04;
// TUL_DObj, TUL_PObj, TUL_ShapeSet, TUL_MObj, TUL_TObj
constexpr u32 dobj_next = 0x04;
constexpr u32 dobj_mobj = 0x08;
constexpr u32 dobj_pobj = 0x0C;
constexpr u32 pobj_next = 0x04;
constexpr u32 pobj_flags = 0x0C;
constexpr u32 pobj_shape_set = 0x14;
// The type is a two-bit field, so it has to be masked and compared as a whole. A field of 0x3000
// also has the 0x1000 bit set, yet it is not the shape-animation type.
constexpr u32 kPObjTypeMask = 0x3000;
constexpr u32 kPObjShapeAnim = 0x1000;
constexpr u32 shape_set_aobj = 0x20;
constexpr u32 mobj_tobj = 0x08;
constexpr u32 mobj_aobj = 0x14;
constexpr u32 mobj_tev_desc = 0x18;
constexpr u32 mobj_texp = 0x1C;
constexpr u32 tobj_next = 0x08;
constexpr u32 tobj_aobj = 0x64;
// TUL_ModelSet
constexpr u32 model_set_joint_anims = 0x04;
constexpr u32 model_set_material_anims = 0x08;
constexpr u32 model_set_shape_anims = 0x0C;
// TUL_TevDesc and TUL_TExp
constexpr u32 tev_desc_next = 0x00;
constexpr u32 tev_desc_colour_out = 0x38;
constexpr u32 tev_desc_alpha_out = 0x5C;
constexpr u32 texp_next = 0x04;
constexpr u32 texp_register = 0x14;
// TUL_RObj flags
constexpr u32 kRObjJointRef = 0x10000000;
// The three joint-reference kinds share the bit of kRObjJointRef and differ in their low digit.
// kRObjLimit lacks that bit, as 0xA0000000 & 0x10000000 is 0.
constexpr u32 kRObjJointRefKind1 = 0x90000001;
constexpr u32 kRObjJointRefKind2 = 0x90000002;
constexpr u32 kRObjJointRefKind4 = 0x90000004;
constexpr u32 kRObjLimit = 0xA0000000;
constexpr u32 robj_value = 0x08;
// TUL_LObj
constexpr u32 lobj_flags = 0x08;
constexpr u32 lobj_next = 0x0C;
// The kind comes from the light's own flag halfword, while kLObjExcluded is tested on what
// TUL_LObjGetFlags returns.
constexpr u32 kLObjKindMask = 0x0003;
constexpr u32 kLObjExcluded = 0x20;

// The walk of TUL_JObjWalkTree without a stack: children first unless the
// joint keeps its subtree closed, then later siblings, then the later
// siblings of the ancestors. 0 when the walk ends.
u32 next_in_walk(Cpu& cpu, u32 j) {
  const u32 child = rt::read32(cpu, j + tul_jobj::child);
  const u32 next = rt::read32(cpu, j + tul_jobj::next);
  if ((child != 0 || next != 0) && (rt::read32(cpu, j + tul_jobj::flags) & tul_jobj::JObjFlagInstance) == 0)
    return child != 0 ? child : next;
  // Each turn climbs one parent and takes that parent's later sibling, nearest ancestor first.
  // Nothing records where the walk began, so a search started below a parent also goes on into the
  // later siblings of that parent and of the joints above it.
  for (u32 p = rt::read32(cpu, j + tul_jobj::parent); p != 0; p = rt::read32(cpu, p + tul_jobj::parent)) {
    const u32 uncle = rt::read32(cpu, p + tul_jobj::next);
    if (uncle != 0) return uncle;
  }
  return 0;
}

// A joint without an animation object counts as neither running nor wrapped, so both tests accept
// the null that walk_finds may hand them.
bool aobj_running(Cpu& cpu, u32 aobj) { return aobj != 0 && (rt::read32(cpu, aobj) & kAObjStopped) == 0; }
bool aobj_wrapped(Cpu& cpu, u32 aobj) { return aobj != 0 && (rt::read32(cpu, aobj) & kAObjWrapped) != 0; }

// The test is a template argument so that both searches share one loop. The loop stops at the
// first joint that passes, and a null start gives 0.
template <bool (*Test)(Cpu&, u32)>
u32 walk_finds(Cpu& cpu, u32 j) {
  for (; j != 0; j = next_in_walk(cpu, j))
    if (Test(cpu, rt::read32(cpu, j + tul_jobj::aobj))) return 1;
  return 0;
}

// Asks about the given joint alone, not its subtree. The joint is read at once, without the null
// test that walk_finds makes, so r3 has to hold a joint.
void lb_8000B074(Cpu& cpu) {
  cpu.regs.gpr[3] = aobj_running(cpu, rt::read32(cpu, cpu.regs.gpr[3] + tul_jobj::aobj)) ? 1 : 0;
}

void lb_8000B09C(Cpu& cpu) { cpu.regs.gpr[3] = walk_finds<aobj_running>(cpu, cpu.regs.gpr[3]); }
void lb_8000B134(Cpu& cpu) { cpu.regs.gpr[3] = walk_finds<aobj_wrapped>(cpu, cpu.regs.gpr[3]); }

// The three-word copy of a vector, two loads before two stores, then the third.
void copy_vector_in_pairs(Cpu& cpu, u32 to, u32 from) {
  // The words move as raw bits, with no float conversion on the way.
  const u32 x = rt::read32(cpu, from);
  const u32 y = rt::read32(cpu, from + 4);
  rt::write32(cpu, to, x);
  rt::write32(cpu, to + 4, y);
  // The third word is loaded only after the first two are stored, which shows when the vectors
  // overlap. With `to` four bytes above `from`, y has just been written over the third word, so
  // (x, y, z) arrives as (x, y, y).
  rt::write32(cpu, to + 8, rt::read32(cpu, from + 8));
}

// True when the three f32 at `v` equal `z`, compared in order up to the first difference.
bool all_equal(Cpu& cpu, u32 v, f64 z) {
  for (u32 c = 0; c < 12; c += 4)
    if (!fcmp_equal(cpu.regs, f32_at(cpu, v + c), z)) return false;
  return true;
}

// The inline stale-matrix update, returning to `return_address`.
void update_stale_matrix(Cpu& cpu, u32 jobj, u32 return_address) {
  // A joint with a fixed matrix keeps it even when marked dirty, and a clean one needs no work, so
  // the guest rebuild runs only for a dirty matrix that is not fixed. Callers run this before they
  // read the matrix.
  const u32 flags = rt::read32(cpu, jobj + tul_jobj::flags);
  if ((flags & tul_jobj::JObjFlagFixedMtx) != 0 || (flags & tul_jobj::JObjFlagMtxDirty) == 0) return;
  cpu.regs.gpr[3] = jobj;
  rt::call_guest(cpu, at::TUL_JObjSetupMatrixSub, return_address);
}

// Takes the matrix as it stands, so update_stale_matrix has to come first. The product goes
// straight to `out` in guest memory.
void transform_by_world_matrix(Cpu& cpu, u32 jobj, u32 offset, u32 out, u32 return_address) {
  cpu.regs.gpr[3] = jobj + tul_jobj::mtx;
  cpu.regs.gpr[4] = offset;
  cpu.regs.gpr[5] = out;
  rt::call_guest(cpu, at::PSMTXMultVec, return_address);
}

// Called only on the two root paths that write `out` by copying the translation. The paths that go
// through the matrix do not make this check.
void assert_result_vector(Cpu& cpu, u32 out, u32 return_address) {
  if (out != 0) return;
  cpu.regs.gpr[3] = sda_address(cpu, at::lb_804D3710);
  cpu.regs.gpr[4] = 980;
  cpu.regs.gpr[5] = at::lb_803BA040;
  rt::call_guest(cpu, at::__assert, return_address);
}

// In place: the world position of a point fixed to a joint. Root joints are
// answered from their own transform wherever it suffices.
void lb_8000B1CC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // The two copies lie below the saved registers: scale fills 0x14 to 0x1F, rotation 0x20 to 0x2F,
  // and r29 to r31 sit at 0x34 to 0x3F. The link register is read back from 0x44, just above this
  // 0x40-byte frame.
  constexpr u32 kFrame = 0x40;
  constexpr u32 kScaleCopy = 0x14;
  constexpr u32 kRotationCopy = 0x20;
  enter_frame(cpu, kFrame);
  save_gpr(cpu, 31, 0x3C);
  save_gpr(cpu, 30, 0x38);
  save_gpr(cpu, 29, 0x34);
  const u32 jobj = r.gpr[3];
  const u32 offset = r.gpr[4];
  const u32 out = r.gpr[5];
  const f64 z = f32_at(cpu, sda2_address(cpu, at::lb_804D7A58));
  // With no joint there is no transform to apply, so the offset itself is the answer.
  if (jobj == 0) {
    copy_vector_in_pairs(cpu, out, offset);
  } else if (rt::read32(cpu, jobj + tul_jobj::parent) != 0) {
    // A joint with a parent has a pose relative to that parent, so only its world matrix can
    // answer, and that must be brought up to date before either branch reads it.
    update_stale_matrix(cpu, jobj, at::lb_8000B1CC + 0xA4);
    if (offset != 0 && !all_equal(cpu, offset, z)) {
      transform_by_world_matrix(cpu, jobj, offset, out, at::lb_8000B1CC + 0x100);
    } else {
      // A null or neutral offset needs no multiplication, since the answer is the matrix's
      // translation column. Rows are 16 bytes long and the column is the fourth f32 of each, so
      // the loads are at 12, 28 and 44 bytes into the matrix.
      for (u32 row = 0; row < 3; ++row) store_f32(cpu, out + 4 * row, f32_at(cpu, jobj + tul_jobj::mtx + 12 + 16 * row));
    }
  } else if (offset == 0 || all_equal(cpu, offset, z)) {
    // A root has no parent to add to its translation, so the translation is already the world
    // position. The matrix is neither read nor refreshed on this path, whatever its dirty flag
    // says.
    assert_result_vector(cpu, out, at::lb_8000B1CC + 0x168);
    copy_vector_in_pairs(cpu, out, jobj + tul_jobj::translate);
  } else {
    const u32 sp = r.gpr[1];
    // All four rotation words are copied to the frame, but the comparison below looks at the first
    // three only.
    for (u32 pair = 0; pair < 16; pair += 8) {
      const u32 first = rt::read32(cpu, jobj + tul_jobj::rotate + pair);
      const u32 second = rt::read32(cpu, jobj + tul_jobj::rotate + pair + 4);
      rt::write32(cpu, sp + kRotationCopy + pair, first);
      rt::write32(cpu, sp + kRotationCopy + pair + 4, second);
    }
    for (u32 c = 0; c < 12; c += 4) rt::write32(cpu, sp + kScaleCopy + c, rt::read32(cpu, jobj + tul_jobj::scale + c));
    const f64 unit_scale = f32_at(cpu, sda2_address(cpu, at::lb_804D7A5C));
    // Without rotation and with identity scale the transform is a plain shift, so the matrix can
    // be left alone. The scale is compared only once the rotation has passed.
    if (all_equal(cpu, sp + kRotationCopy, z) && all_equal(cpu, sp + kScaleCopy, unit_scale)) {
      assert_result_vector(cpu, out, at::lb_8000B1CC + 0x270);
      copy_vector_in_pairs(cpu, out, jobj + tul_jobj::translate);
      // Adds the offset onto the translation just copied: (1, 2, 3) with offset (0, 5, 0) gives
      // (1, 7, 3). The offset is read after `out` has been overwritten, so the two must be
      // separate vectors here.
      for (u32 c = 0; c < 12; c += 4)
        store_f32(cpu, out + c, ppc::fadds(f32_at(cpu, out + c), f32_at(cpu, offset + c)));
    } else {
      // A rotated or scaled root needs the full matrix, with the same refresh beforehand as a
      // joint that has a parent.
      update_stale_matrix(cpu, jobj, at::lb_8000B1CC + 0x304);
      transform_by_world_matrix(cpu, jobj, offset, out, at::lb_8000B1CC + 0x314);
    }
  }
  // The link register comes back through r0, which keeps that value on exit. These loads are
  // relative to r1, so they have to run before the frame is released.
  restore_gpr(cpu, 0, kFrame + 4);
  restore_gpr(cpu, 31, 0x3C);
  restore_gpr(cpu, 30, 0x38);
  restore_gpr(cpu, 29, 0x34);
  r.gpr[1] += kFrame;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// The depth-first search for the first node that carries its animation
// word, over joints or over animation descriptors: the search function
// recurses through the guest, one level of it inlined in each caller.
struct TreeSearch {
  // The guest address to recurse through, followed by byte offsets within a node. A nonzero word
  // at `found_word` makes the node the result, and that word is also the pointer found_frame_value
  // follows.
  u32 function;
  u32 found_word;
  u32 child;
  u32 next;
};
constexpr TreeSearch kJointSearch{at::lbFindJObjWithAObj, tul_jobj::aobj, tul_jobj::child, tul_jobj::next};
constexpr TreeSearch kAnimJointSearch{at::lb_8000BECC, anim_joint_aobj_desc, anim_joint_child, anim_joint_next};

// `First` numbers the level's call for the child among the caller's calls of
// the search function; the call for the next node follows it.
template <const TreeSearch& S, u32 First>
u32 search_level(Cpu& cpu, u32 k) {
  // One level in fixed order: the node itself, then everything under its child, then its next
  // sibling. The first hit ends the search, so a match below a node wins over one in a later
  // sibling.
  if (k == 0) return 0;
  if (rt::read32(cpu, k + S.found_word) != 0) return k;
  // Deeper levels go through the guest address rather than a host call, so each level takes its
  // own guest frame and its own call site.
  const u32 below = call_args<kBody, S.function, First>(cpu, rt::read32(cpu, k + S.child));
  if (below != 0) return below;
  return call_args<kBody, S.function, First + 1>(cpu, rt::read32(cpu, k + S.next));
}

// The body of the search function itself. Its child level uses call sites 0 and 1 and its sibling
// level 2 and 3. For a node A without the word, B = child of A is tested here, sites 0 and 1
// search B's child and B's sibling, and only then is A's sibling looked at.
template <const TreeSearch& S>
u32 search_tree(Cpu& cpu, u32 k) {
  // The frame is entered before the null test, so even an empty search passes through it. It stays
  // open to the end of the function, so the recursive calls run inside it.
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  if (k == 0) return 0;
  if (rt::read32(cpu, k + S.found_word) != 0) return k;
  const u32 below = search_level<S, 0>(cpu, rt::read32(cpu, k + S.child));
  if (below != 0) return below;
  return search_level<S, 2>(cpu, rt::read32(cpu, k + S.next));
}

// The f32 at `field` of the found node's animation record, +0.0 when none.
template <const TreeSearch& S, u32 Field>
void found_frame_value(Cpu& cpu) {
  // The first level runs inline instead of through S.function, so a start node that carries the
  // record itself is answered without a guest call. A result of 0.0 can also be a real value, so
  // it does not prove that nothing was found.
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 found = search_level<S, 0>(cpu, cpu.regs.gpr[3]);
  cpu.regs.fpr[1].ps0 = found == 0 ? 0.0 : f32_at(cpu, rt::read32(cpu, found + S.found_word) + Field);
}

// Pose copies from a joint descriptor; Mark as the engine's inline dirty marking.
void copy_rotation(Cpu& cpu, u32 jobj, u32 desc) {
  // Only three components are copied, since the descriptor holds Euler angles. The joint's fourth
  // rotation word keeps its old content, which is why callers clear the quaternion flag
  // afterwards.
  for (u32 c = 0; c < 12; c += 4)
    store_f32(cpu, jobj + tul_jobj::rotate + c, f32_at(cpu, desc + tul_jobj_desc::rotate + c));
}
void copy_vector_words(Cpu& cpu, u32 to, u32 from) {
  for (u32 c = 0; c < 12; c += 4) rt::write32(cpu, to + c, rt::read32(cpu, from + c));
}

// Chooses at compile time what is copied besides the translation, which every variant copies.
struct PoseParts {
  bool rotation;
  bool scale;
};

template <PoseParts P>
void copy_pose_from_desc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 jobj = cpu.regs.gpr[3];
  const u32 desc = cpu.regs.gpr[4];
  // With either side null nothing is written and no flag changes.
  if (jobj == 0 || desc == 0) return;
  if constexpr (P.rotation) copy_rotation(cpu, jobj, desc);
  if constexpr (P.scale) copy_vector_words(cpu, jobj + tul_jobj::scale, desc + tul_jobj_desc::scale);
  copy_vector_words(cpu, jobj + tul_jobj::translate, desc + tul_jobj_desc::translate);
  // The joint now holds Euler angles. If it had been in quaternion mode and the flag stayed, the
  // three angles would be taken together with the stale fourth word as a quaternion. Variants that
  // leave the rotation alone must leave the mode alone too.
  if constexpr (P.rotation) call_args<kBody, at::TUL_JObjClearFlags>(cpu, jobj, tul_jobj::JObjFlagQuaternion);
  // The stored matrix no longer matches the pose, so it has to be marked for update_stale_matrix
  // and its guest counterparts to rebuild.
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, jobj);
}

void lb_8000B4FC(Cpu& cpu) { copy_pose_from_desc<PoseParts{true, true}>(cpu); }
void lb_8000B5DC(Cpu& cpu) { copy_pose_from_desc<PoseParts{true, false}>(cpu); }
void lb_8000B6A4(Cpu& cpu) { copy_pose_from_desc<PoseParts{false, true}>(cpu); }
void lb_8000B760(Cpu& cpu) { copy_pose_from_desc<PoseParts{false, false}>(cpu); }

// Applies rotation, scale and translation to a whole joint tree, walking it in step with the
// descriptor tree. A branch stops as soon as either side runs out: with three sibling joints and
// two descriptors, the third joint keeps its pose and its flags.
void lb_8000B804(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 jobj = cpu.regs.gpr[3];
  const u32 desc = cpu.regs.gpr[4];
  if (jobj == 0 || desc == 0) return;
  copy_rotation(cpu, jobj, desc);
  copy_vector_words(cpu, jobj + tul_jobj::scale, desc + tul_jobj_desc::scale);
  copy_vector_words(cpu, jobj + tul_jobj::translate, desc + tul_jobj_desc::translate);
  call_args<kBody, at::TUL_JObjClearFlags>(cpu, jobj, tul_jobj::JObjFlagQuaternion);
  // Here the dirty flag is set by a plain call, not by the inline marking that copy_pose_from_desc
  // uses.
  call_args<kBody, at::TUL_JObjSetFlags>(cpu, jobj, tul_jobj::JObjFlagMtxDirty);
  // Siblings are visited before children, and both calls recurse through the guest address. Every
  // sibling thus adds a guest frame of 0x20 bytes, so stack use grows with the length of a sibling
  // list as well as with depth.
  call_args<kBody, at::lb_8000B804, 0>(cpu, rt::read32(cpu, jobj + tul_jobj::next),
                                    rt::read32(cpu, desc + tul_jobj_desc::next));
  call_args<kBody, at::lb_8000B804, 1>(cpu, rt::read32(cpu, jobj + tul_jobj::child),
                                    rt::read32(cpu, desc + tul_jobj_desc::child));
}

// The tree-walk callback of lb_8000BA0C: the walk's start keeps its rate.
void lb_8000B9D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 jobj = cpu.regs.gpr[3];
  // r4 points to a word that holds the address of the rate, not to the rate itself, so two loads
  // are needed to reach it. lb_8000BA0C lays out both words.
  const u32 rate_address = rt::read32(cpu, cpu.regs.gpr[4]);
  // A zero r5 marks the joint the walk began at, which is left as it is.
  if (cpu.regs.gpr[5] == 0) return;
  const u32 aobj = rt::read32(cpu, jobj + tul_jobj::aobj);
  call_with_floats(cpu, at::TUL_AObjSetRate, {aobj}, {f32_at(cpu, rate_address)});
}

// In place: the rate and its address live in the frame for the callback.
void lb_8000BA0C(Cpu& cpu) {
  // r3 is not touched before the call, so the joint passed in goes straight on to the walk as its
  // start.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  r.gpr[0] = r.lr;
  r.gpr[4] = 0x80010000;
  // The link register is stored at 4(r1) before the frame opens, which puts it in the caller's
  // frame. Storing it after open_frame would put it in the wrong slot.
  save_gpr(cpu, 0, 4);
  r.gpr[4] = at::lb_8000B9D8;
  open_frame(cpu, 0x18);
  // Builds the chain the callback follows: the rate lies at r1 + 12, its address is stored at r1 +
  // 16, and r5 passes r1 + 16 on as the callback's argument. Both words belong to this frame, so
  // it must stay open until the walk returns.
  r.gpr[0] = r.gpr[1] + 12;
  store_f32(cpu, r.gpr[1] + 12, r.fpr[1].ps0);
  r.gpr[5] = r.gpr[1] + 16;
  save_gpr(cpu, 0, 16);
  rt::call_guest(cpu, at::TUL_JObjWalkTree, at::lb_8000BA0C + 0x28);
  leave_frame(cpu, 0x18);
  leave_block_port(cpu, entry_lr);
}

// Every animation of a display object: its polygons' shape animations, its
// material's animation and the material's texture animations.
template <u32 Call>
void for_each_dobj_aobj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 dobj = cpu.regs.gpr[3];
  // The value is taken out of f1 once, because the calls below are free to change that register.
  const f64 value = cpu.regs.fpr[1].ps0;
  if (dobj == 0) return;
  for (u32 p = rt::read32(cpu, dobj + dobj_pobj); p != 0; p = rt::read32(cpu, p + pobj_next)) {
    if ((rt::read16(cpu, p + pobj_flags) & kPObjTypeMask) != kPObjShapeAnim) continue;
    // The word at pobj_shape_set is followed only for polygons that passed the type test, so this
    // load must stay below it.
    const u32 aobj = rt::read32(cpu, rt::read32(cpu, p + pobj_shape_set) + shape_set_aobj);
    if (aobj != 0) call_with_floats(cpu, Call, {aobj}, {value}, 0);
  }
  const u32 mobj = rt::read32(cpu, dobj + dobj_mobj);
  // Without a material there are no texture animations either, as the texture list hangs off the
  // material.
  if (mobj == 0) return;
  const u32 material_aobj = rt::read32(cpu, mobj + mobj_aobj);
  if (material_aobj != 0) call_with_floats(cpu, Call, {material_aobj}, {value}, 1);
  for (u32 t = rt::read32(cpu, mobj + mobj_tobj); t != 0; t = rt::read32(cpu, t + tobj_next)) {
    const u32 aobj = rt::read32(cpu, t + tobj_aobj);
    if (aobj != 0) call_with_floats(cpu, Call, {aobj}, {value}, 2);
  }
}

// Both functions cover the one display object they are given. The link to the next display object
// is not followed.
void lbDObjSetRateAll(Cpu& cpu) { for_each_dobj_aobj<at::TUL_AObjSetRate>(cpu); }
void lbDObjReqAnimAll(Cpu& cpu) { for_each_dobj_aobj<at::TUL_AObjReqAnim>(cpu); }

void lbFindJObjWithAObj(Cpu& cpu) { cpu.regs.gpr[3] = search_tree<kJointSearch>(cpu, cpu.regs.gpr[3]); }
void lbGetJObjFramerate(Cpu& cpu) { found_frame_value<kJointSearch, aobj_framerate>(cpu); }
void lbGetJObjCurrFrame(Cpu& cpu) { found_frame_value<kJointSearch, aobj_curr_frame>(cpu); }
void lbGetJObjEndFrame(Cpu& cpu) { found_frame_value<kJointSearch, aobj_end_frame>(cpu); }
// The same search over animation descriptors, where the wanted word is the pointer to an animation
// object's description. lb_8000BFF0 uses it to read the end frame before any animation object need
// exist.
void lb_8000BECC(Cpu& cpu) { cpu.regs.gpr[3] = search_tree<kAnimJointSearch>(cpu, cpu.regs.gpr[3]); }
void lb_8000BFF0(Cpu& cpu) { found_frame_value<kAnimJointSearch, aobj_desc_end_frame>(cpu); }

// A null array yields a null entry, so a model may lack one kind of animation and still get the
// others. The index is not checked: index 3 reads the word at array + 12, whatever the length of
// the array.
u32 entry_or_null(Cpu& cpu, u32 array, u32 index) { return array == 0 ? 0 : rt::read32(cpu, array + 4 * index); }

// One index picks the matching entry from all three arrays, so they have to be ordered alike.
void add_anims_at(Cpu& cpu, u32 jobj, u32 index, u32 joint_anims, u32 material_anims, u32 shape_anims) {
  const u32 joint = entry_or_null(cpu, joint_anims, index);
  const u32 material = entry_or_null(cpu, material_anims, index);
  const u32 shape = entry_or_null(cpu, shape_anims, index);
  call_args<kBody, at::TUL_JObjAddAnimAll>(cpu, jobj, joint, material, shape);
}

void lb_8000C07C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const rt::Regs& r = cpu.regs;
  add_anims_at(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]);
}

void lb_8000C0E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 jobj = cpu.regs.gpr[3];
  const u32 index = cpu.regs.gpr[4];
  const u32 set = cpu.regs.gpr[5];
  // The three arrays come from the model set here, whereas lb_8000C07C gets them in r5 to r7. Both
  // then share the same lookup and the same call.
  const u32 joint_anims = rt::read32(cpu, set + model_set_joint_anims);
  const u32 material_anims = rt::read32(cpu, set + model_set_material_anims);
  const u32 shape_anims = rt::read32(cpu, set + model_set_shape_anims);
  add_anims_at(cpu, jobj, index, joint_anims, material_anims, shape_anims);
}

void memzero(Cpu& cpu) {
  const u32 to = cpu.regs.gpr[3];
  const u32 count = cpu.regs.gpr[4];
  // Clears byte by byte, so neither the address nor the length needs to be aligned. The count is
  // unsigned, and 0 writes nothing.
  for (u32 i = 0; i < count; ++i) rt::write8(cpu, to + i, 0);
}

// A new joint reference to `target` in front of the joint's list; `site`
// numbers its calls among the caller's where the caller adds several.
void prepend_joint_ref(Cpu& cpu, u32 jobj, u32 target, u32 flags, u32 site = rt::kSoleSite) {
  const u32 robj = call_at_site(cpu, at::TUL_RObjAlloc, site);
  call_at_site(cpu, at::TUL_RObjSetFlags, site, {robj, flags});
  call_at_site(cpu, at::TUL_RObjSetConstraintObj, site, {robj, target});
  // The reference joins the joint's list only after its flags and target are set, so the list does
  // not hold a half-prepared entry.
  call_at_site(cpu, at::TUL_JObjPrependRObj, site, {jobj, robj});
}

// The three functions built from this differ only in the flags word. r3 is the joint that gets the
// reference and r4 the joint it points to.
template <u32 Flags>
void add_joint_ref(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  prepend_joint_ref(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], Flags);
}

void lb_8000C1C0(Cpu& cpu) { add_joint_ref<kRObjJointRefKind1>(cpu); }
void lb_8000C228(Cpu& cpu) { add_joint_ref<kRObjJointRefKind2>(cpu); }
void lb_8000C290(Cpu& cpu) { add_joint_ref<kRObjJointRefKind4>(cpu); }

void lb_8000C2F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  // Both arguments are taken out of r3 and r4 first, since the eight guest calls that follow reuse
  // these registers.
  const u32 jobj = cpu.regs.gpr[3];
  const u32 target = cpu.regs.gpr[4];
  prepend_joint_ref(cpu, jobj, target, kRObjJointRefKind1, 0);
  // Each reference is added at the front, so the second kind ends up ahead of the first in the
  // list.
  prepend_joint_ref(cpu, jobj, target, kRObjJointRefKind4, 1);
}

// Strips the joint references from a joint and leaves its other list entries in place.
void lb_8000C390(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 jobj = cpu.regs.gpr[3];
  if (jobj == 0) call___assert(cpu, at::lb_804D3710, 405, at::lb_804D3718);
  u32 from = rt::read32(cpu, jobj + tul_jobj::robj);
  for (;;) {
    const u32 found = call_args<kBody, at::TUL_RObjGetByType>(cpu, from, kRObjJointRef, 0);
    if (found == 0) return;
    // The successor is read before the entry is removed, because the entry must not be read once
    // it has been given up. For a list R1, R2 the first turn finds R1, keeps R2 as the next
    // starting point, and only then drops R1.
    from = rt::read32(cpu, found);
    // The entry is unlinked from the joint first and released second. The other order would leave
    // the joint's list pointing at a released entry.
    call_args<kBody, at::TUL_JObjDeleteRObj>(cpu, jobj, found);
    call_args<kBody, at::TUL_RObjRemove>(cpu, found);
  }
}

void lb_8000C420(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 jobj = cpu.regs.gpr[3];
  const u32 kind = cpu.regs.gpr[4];
  // The limit value arrives in f1 and is saved before the allocation, which may change that
  // register.
  const f64 value = cpu.regs.fpr[1].ps0;
  const u32 robj = call_from<kBody, at::TUL_RObjAlloc>(cpu);
  // The caller's kind only supplies the low part: kind 3 becomes 0xA0000003.
  call_args<kBody, at::TUL_RObjSetFlags>(cpu, robj, kind | kRObjLimit);
  if (robj != 0) store_f32(cpu, robj + robj_value, value);
  call_args<kBody, at::TUL_JObjPrependRObj>(cpu, jobj, robj);
}

// The linear part of a pose blend: translation then scale of `to` as
// a * wa + b * wb, each weight the c operand of its single operation.
struct BlendSource {
  // Each source carries its own offsets because joints and joint descriptors place translation and
  // scale differently. That lets lb_8000C490 and lb_8000C868 share the blend.
  u32 record;
  u32 translate;
  u32 scale;
};

void blend_translation_and_scale(Cpu& cpu, const BlendSource& a, const BlendSource& b, u32 to, f64 wa, f64 wb) {
  for (const auto& [a_base, b_base, to_base] : {std::array{a.translate, b.translate, tul_jobj::translate},
                                                std::array{a.scale, b.scale, tul_jobj::scale}}) {
    for (u32 c = 0; c < 12; c += 4) {
      // Both inputs of a component are loaded before the result is stored, so the target may be
      // one of the two source joints.
      const f64 bv = f32_at(cpu, b.record + b_base + c);
      const f64 av = f32_at(cpu, a.record + a_base + c);
      // The product b * wb is rounded to single first, and a * wa is then added to it in one fused
      // step, so swapping the two sources can change the last bit. The weights are not normalised:
      // a = 2, b = 4 with weights 0.25 and 0.75 gives 0.5 + 3 = 3.5.
      store_f32(cpu, to + to_base + c, ppc::fmadds(av, wa, ppc::fmuls(bv, wb)));
    }
  }
}

void copy_quaternion_in_pairs(Cpu& cpu, u32 to, u32 from) {
  for (u32 pair = 0; pair < 16; pair += 8) {
    const u32 first = rt::read32(cpu, from + pair);
    const u32 second = rt::read32(cpu, from + pair + 4);
    rt::write32(cpu, to + pair, first);
    rt::write32(cpu, to + pair + 4, second);
  }
}

void store_euler_copy(Cpu& cpu, u32 to, u32 from) {
  for (u32 c = 0; c < 12; c += 4) store_f32(cpu, to + c, f32_at(cpu, from + c));
}

// Sets only r3 and r4. A target that takes more arguments finds them in the registers the caller
// filled beforehand, as the quaternion blend does with r5 and f1.
void call_from_frame(Cpu& cpu, u32 target, u32 r3, u32 r4, u32 return_address) {
  cpu.regs.gpr[3] = r3;
  cpu.regs.gpr[4] = r4;
  rt::call_guest(cpu, target, return_address);
}

// |d| within the largest agreeing difference, the sign taken off by the
// compare with zero; an unordered difference disagrees.
bool euler_axis_agrees(Cpu& cpu, f64 d, f64 zero, f64 limit) {
  // A difference of -0.25 is compared as 0.25, so the limit applies equally in both directions.
  const f64 magnitude = fcmp_less(cpu.regs, d, zero) ? ppc::fneg(d) : d;
  return fcmp_less_or_equal(cpu.regs, magnitude, limit);
}

// In place, block by block: the blend of two joints' poses into a third.
void lb_8000C490(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // The scratch areas sit side by side: the two quaternions take 0x34 to 0x53 and the two Euler
  // triples 0x54 to 0x6B. Above them come r27 to r31 from 0x74 and f31 at 0x88, filling the 0x90
  // bytes.
  constexpr u32 kFrame = 0x90;
  constexpr u32 kQuatB = 0x34;
  constexpr u32 kQuatA = 0x44;
  constexpr u32 kEulerB = 0x54;
  constexpr u32 kEulerA = 0x60;
  enter_frame(cpu, kFrame);
  save_fpr(cpu, 31, 0x88);
  // The second weight moves to f31 so that it outlives the calls below. It is needed again for the
  // rotation at the very end.
  r.fpr[31].ps0 = r.fpr[2].ps0;
  save_gprs(cpu, 27, 0x74);
  const u32 a = r.gpr[27] = r.gpr[3];
  const u32 b = r.gpr[28] = r.gpr[4];
  const u32 to = r.gpr[29] = r.gpr[5];
  const u32 sp = r.gpr[1];
  blend_translation_and_scale(cpu, {a, tul_jobj::translate, tul_jobj::scale}, {b, tul_jobj::translate, tul_jobj::scale},
                              to, r.fpr[1].ps0, r.fpr[31].ps0);
  // TUL_JObjGetFlags replaces r3 with its result, so the argument is loaded again before each of
  // the two calls.
  r.gpr[3] = a;
  rt::call_guest(cpu, at::TUL_JObjGetFlags, at::lb_8000C490 + 0xA0);
  const bool a_quaternion = (r.gpr[3] & tul_jobj::JObjFlagQuaternion) != 0;
  r.gpr[3] = b;
  rt::call_guest(cpu, at::TUL_JObjGetFlags, at::lb_8000C490 + 0xAC);
  const bool b_quaternion = (r.gpr[3] & tul_jobj::JObjFlagQuaternion) != 0;
  bool euler_agrees = false;
  // Euler angles can be compared axis by axis only when both joints use them. If either holds a
  // quaternion, the comparison is skipped and the full blend runs.
  if (!a_quaternion && !b_quaternion) {
    const f64 ax = f32_at(cpu, a + tul_jobj::rotate);
    const f64 bx = f32_at(cpu, b + tul_jobj::rotate);
    const f64 zero = f32_at(cpu, sda2_address(cpu, at::lb_804D7A58));
    const f64 dx = ppc::fsubs(ax, bx);
    const f64 ay = f32_at(cpu, a + tul_jobj::rotate + 4);
    const f64 by = f32_at(cpu, b + tul_jobj::rotate + 4);
    const f64 az = f32_at(cpu, a + tul_jobj::rotate + 8);
    const f64 bz = f32_at(cpu, b + tul_jobj::rotate + 8);
    const f64 dy = ppc::fsubs(ay, by);
    const f64 dz = ppc::fsubs(az, bz);
    const f64 limit = f32_at(cpu, sda2_address(cpu, at::lb_804D7A60));
    euler_agrees = euler_axis_agrees(cpu, dx, zero, limit) && euler_axis_agrees(cpu, dy, zero, limit) &&
                   euler_axis_agrees(cpu, dz, zero, limit);
  }
  // When the angles agree on every axis, the first joint's rotation is taken whole and the weights
  // play no part in it. The translation and scale have already been blended by then.
  if (euler_agrees) {
    copy_quaternion_in_pairs(cpu, to + tul_jobj::rotate, a + tul_jobj::rotate);
    call_from_frame(cpu, at::TUL_JObjClearFlags, to, tul_jobj::JObjFlagQuaternion, at::lb_8000C490 + 0x18C);
    call_from_frame(cpu, at::TUL_JObjSetFlags, to, tul_jobj::JObjFlagMtxDirty, at::lb_8000C490 + 0x198);
  } else {
    // Both rotations are brought into quaternion form in the frame. The target's rotation is not
    // written until the blend itself, so the target may again be one of the sources.
    if (a_quaternion) {
      copy_quaternion_in_pairs(cpu, sp + kQuatA, a + tul_jobj::rotate);
    } else {
      store_euler_copy(cpu, sp + kEulerA, a + tul_jobj::rotate);
      call_from_frame(cpu, at::EulerToQuat, sp + kEulerA, sp + kQuatA, at::lb_8000C490 + 0x1EC);
    }
    if (b_quaternion) {
      copy_quaternion_in_pairs(cpu, sp + kQuatB, b + tul_jobj::rotate);
    } else {
      store_euler_copy(cpu, sp + kEulerB, b + tul_jobj::rotate);
      call_from_frame(cpu, at::EulerToQuat, sp + kEulerB, sp + kQuatB, at::lb_8000C490 + 0x23C);
    }
    f64 d2[4];
    f64 s2[4];
    // Collects the squared distance between the quaternions and the squared distance between the
    // first and the negated second, component by component.
    for (u32 c = 0; c < 4; ++c) {
      const f64 qa = f32_at(cpu, sp + kQuatA + 4 * c);
      const f64 qb = f32_at(cpu, sp + kQuatB + 4 * c);
      const f64 d = ppc::fsubs(qa, qb);
      const f64 s = ppc::fadds(qa, qb);
      d2[c] = ppc::fmuls(d, d);
      s2[c] = ppc::fmuls(s, s);
    }
    // Each addition rounds to single, so the order x + y, then z, then w is part of the result and
    // should be kept.
    const f64 apart = ppc::fadds(d2[3], ppc::fadds(d2[2], ppc::fadds(d2[0], d2[1])));
    const f64 together = ppc::fadds(s2[3], ppc::fadds(s2[2], ppc::fadds(s2[0], s2[1])));
    // A quaternion and its negative describe the same rotation, so the second one is negated when
    // that brings it closer, and the blend takes the shorter way round. For (0, 0, 0, 1) and (0,
    // 0, 0, -1) the sums are 4 and 0, so the second becomes (0, 0, 0, 1).
    if (fcmp_greater(r, apart, together))
      for (u32 c = 0; c < 16; c += 4) store_f32(cpu, sp + kQuatB + c, ppc::fneg(f32_at(cpu, sp + kQuatB + c)));
    // The blended quaternion goes straight into the target joint. Only the second weight is passed
    // on, so the first one shapes translation and scale but not the rotation.
    r.gpr[5] = to + tul_jobj::rotate;
    r.fpr[1].ps0 = r.fpr[31].ps0;
    call_from_frame(cpu, at::TUL_QuatLib_8037EF28, sp + kQuatA, sp + kQuatB, at::lb_8000C490 + 0x2FC);
    // The target now holds a quaternion whatever mode it was in before, so the flag has to be set
    // along with the dirty mark.
    call_from_frame(cpu, at::TUL_JObjSetFlags, to, tul_jobj::JObjFlagQuaternion, at::lb_8000C490 + 0x308);
    call_from_frame(cpu, at::TUL_JObjSetFlags, to, tul_jobj::JObjFlagMtxDirty, at::lb_8000C490 + 0x314);
  }
  restore_gprs(cpu, 27, 0x74);
  restore_gpr(cpu, 0, kFrame + 4);
  restore_fpr(cpu, 31, 0x88);
  r.gpr[1] += kFrame;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// In place, block by block: the rotation mode follows the source joint.
void lbCopyJObjSRT(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 0x18, 31, 0x14);
  const u32 from = r.gpr[3];
  const u32 to = r.gpr[4];
  // The target is kept in r31 because r3 and r4 are overwritten by the calls below.
  r.gpr[31] = to;
  // Ten consecutive words, 0x1C to 0x43, as groups of four, three and three. A second offset of 0
  // marks a word that is moved alone, and both words of a pair are loaded before either is stored.
  constexpr u32 kPairs[][2] = {{0x1C, 0x20}, {0x24, 0x28}, {0x2C, 0x30}, {0x34, 0}, {0x38, 0x3C}, {0x40, 0}};
  for (const auto& pair : kPairs) {
    const u32 first = rt::read32(cpu, from + pair[0]);
    const u32 second = pair[1] != 0 ? rt::read32(cpu, from + pair[1]) : 0;
    rt::write32(cpu, to + pair[0], first);
    if (pair[1] != 0) rt::write32(cpu, to + pair[1], second);
  }
  // r3 still holds the source joint here, so the flags asked for are the source's.
  rt::call_guest(cpu, at::TUL_JObjGetFlags, at::lbCopyJObjSRT + 0x68);
  r.gpr[0] = r.gpr[3] & tul_jobj::JObjFlagQuaternion;
  r.gpr[3] = r.gpr[31];
  r.gpr[4] = tul_jobj::JObjFlagQuaternion;
  // The copied rotation words mean Euler angles or a quaternion depending on this flag. The target
  // therefore has to take over the source's mode in both directions, setting the flag or clearing
  // it.
  if (r.gpr[0] != 0) rt::call_guest(cpu, at::TUL_JObjSetFlags, at::lbCopyJObjSRT + 0x7C);
  else rt::call_guest(cpu, at::TUL_JObjClearFlags, at::lbCopyJObjSRT + 0x8C);
  r.gpr[3] = r.gpr[31];
  r.gpr[4] = tul_jobj::JObjFlagMtxDirty;
  rt::call_guest(cpu, at::TUL_JObjSetFlags, at::lbCopyJObjSRT + 0x98);
  leave_saved_frame(cpu, frame);
}

// The blend of a descriptor's pose (weight f1) and a joint's (weight f2) into a joint.
void lb_8000C868(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0xE8);
  // Frame offsets of the scratch values: the two sets of four squares take 0x08 to 0x27, and the
  // quaternions and Euler triples take 0x94 to 0xCB.
  constexpr u32 kSumSquares = 0x08;
  constexpr u32 kDifferenceSquares = 0x18;
  constexpr u32 kQuatSource = 0x94;
  constexpr u32 kQuatDesc = 0xA4;
  constexpr u32 kEulerSource = 0xB4;
  constexpr u32 kEulerDesc = 0xC0;
  constexpr u32 kAgreeingDifference = 0x38D1B717;  // 0.0001f
  const u32 desc = cpu.regs.gpr[3];
  const u32 source = cpu.regs.gpr[4];
  const u32 to = cpu.regs.gpr[5];
  const f64 desc_weight = cpu.regs.fpr[1].ps0;
  const f64 source_weight = cpu.regs.fpr[2].ps0;
  const u32 sp = cpu.regs.gpr[1];
  blend_translation_and_scale(cpu, {desc, tul_jobj_desc::translate, tul_jobj_desc::scale},
                              {source, tul_jobj::translate, tul_jobj::scale}, to, desc_weight, source_weight);
  // Only the joint is asked for its rotation mode, since the descriptor's rotation is treated as
  // Euler angles throughout.
  const u32 flags = call_args<kBody, at::TUL_JObjGetFlags>(cpu, source);
  const bool source_quaternion = (flags & tul_jobj::JObjFlagQuaternion) != 0;
  if (!source_quaternion) {
    const f64 limit = ppc::single_to_double(kAgreeingDifference);
    bool agrees = true;
    // Stops at the first axis that differs by more than the limit. Descriptor angles (0.5, 0, 1)
    // against joint angles (0.50005, 0, 1) agree, as 0.00005 is below 0.0001.
    for (u32 c = 0; c < 12 && agrees; c += 4) {
      const f64 d = ppc::fsubs(f32_at(cpu, desc + tul_jobj_desc::rotate + c), f32_at(cpu, source + tul_jobj::rotate + c));
      agrees = fcmp_less_or_equal(cpu.regs, ppc::fabs(d), limit);
    }
    if (agrees) {
      // The descriptor's angles are taken as they are and the weights are ignored for the
      // rotation. The fourth rotation word is not written, which is harmless only because the
      // quaternion flag is cleared next.
      for (u32 c = 0; c < 12; c += 4)
        rt::write32(cpu, to + tul_jobj::rotate + c, rt::read32(cpu, desc + tul_jobj_desc::rotate + c));
      call_args<kBody, at::TUL_JObjClearFlags>(cpu, to, tul_jobj::JObjFlagQuaternion);
      call_args<kBody, at::TUL_JObjSetFlags, 0>(cpu, to, tul_jobj::JObjFlagMtxDirty);
      // The agreeing case ends here. What follows always leaves the target in quaternion mode.
      return;
    }
  }
  store_euler_copy(cpu, sp + kEulerDesc, desc + tul_jobj_desc::rotate);
  call_args<kBody, at::EulerToQuat, 0>(cpu, sp + kEulerDesc, sp + kQuatDesc);
  if (source_quaternion) {
    // All four words are loaded before the first is stored.
    u32 words[4];
    for (u32 c = 0; c < 4; ++c) words[c] = rt::read32(cpu, source + tul_jobj::rotate + 4 * c);
    for (u32 c = 0; c < 4; ++c) rt::write32(cpu, sp + kQuatSource + 4 * c, words[c]);
  } else {
    store_euler_copy(cpu, sp + kEulerSource, source + tul_jobj::rotate);
    call_args<kBody, at::EulerToQuat, 1>(cpu, sp + kEulerSource, sp + kQuatSource);
  }
  for (u32 c = 0; c < 16; c += 4) {
    // Both factors are the same sum, each from its own loads, so the product is its square. The
    // differences below are handled the same way.
    const f64 a = ppc::fadds(f32_at(cpu, sp + kQuatDesc + c), f32_at(cpu, sp + kQuatSource + c));
    const f64 b = ppc::fadds(f32_at(cpu, sp + kQuatDesc + c), f32_at(cpu, sp + kQuatSource + c));
    store_f32(cpu, sp + kSumSquares + c, ppc::fmuls(a, b));
  }
  for (u32 c = 0; c < 16; c += 4) {
    const f64 a = ppc::fsubs(f32_at(cpu, sp + kQuatDesc + c), f32_at(cpu, sp + kQuatSource + c));
    const f64 b = ppc::fsubs(f32_at(cpu, sp + kQuatDesc + c), f32_at(cpu, sp + kQuatSource + c));
    store_f32(cpu, sp + kDifferenceSquares + c, ppc::fmuls(a, b));
  }
  // Summed w, z, x + y as the guest's loads order them.
  const auto square_sum = [&](u32 base) {
    const f64 w = f32_at(cpu, sp + base + 12);
    const f64 z = f32_at(cpu, sp + base + 8);
    const f64 x = f32_at(cpu, sp + base);
    const f64 y = f32_at(cpu, sp + base + 4);
    return ppc::fadds(w, ppc::fadds(z, ppc::fadds(x, y)));
  };
  const f64 apart = square_sum(kDifferenceSquares);
  const f64 together = square_sum(kSumSquares);
  // The same choice of the nearer sign as in lb_8000C490, made on the joint's quaternion. Flipping
  // the top bit of each word negates the f32 without any arithmetic.
  if (fcmp_greater(cpu.regs, apart, together))
    for (u32 c = 0; c < 16; c += 4)
      rt::write32(cpu, sp + kQuatSource + c, rt::read32(cpu, sp + kQuatSource + c) ^ 0x80000000u);
  // The joint's weight drives the rotation, as the joint is the second of the two quaternions. The
  // descriptor's weight has no part in it.
  call_with_floats(cpu, at::TUL_QuatLib_8037EF28, {sp + kQuatDesc, sp + kQuatSource, to + tul_jobj::rotate},
                   {source_weight});
  call_args<kBody, at::TUL_JObjSetFlags, 1>(cpu, to, tul_jobj::JObjFlagQuaternion);
  call_args<kBody, at::TUL_JObjSetFlags, 2>(cpu, to, tul_jobj::JObjFlagMtxDirty);
}

// The in-use registers of this call only, in the worker's frame.
constexpr u32 kInUse = 0x24;
// The search stops at register 6. Register 7 can be marked as used, but it is not handed out.
constexpr u32 kLastFreeRegister = 6;

// The flags live in the worker's guest stack frame, which may hold leftovers, so they must be
// cleared before any marking.
void clear_in_use(Cpu& cpu) {
  for (u32 i = 0; i < 8; ++i) rt::write32(cpu, cpu.regs.gpr[1] + kInUse + 4 * i, 0);
}
// The register number must be below 8. The eight flag words span 0x24 to 0x43 of a 0x48-byte
// frame, and the number is not checked here.
void mark_in_use(Cpu& cpu, u32 reg) { rt::write32(cpu, cpu.regs.gpr[1] + kInUse + 4 * reg, 1); }

void mark_expression_registers(Cpu& cpu, u32 list) {
  for (u32 x = list; x != 0; x = rt::read32(cpu, x + texp_next)) {
    const u32 reg = rt::read8(cpu, x + texp_register);
    // A register byte above 7 has no flag word, so such an expression is passed over.
    if (reg <= 7) mark_in_use(cpu, reg);
  }
}

// A stage stores an output code, not a register number, so the code is first mapped through a
// guest table. Code 2 reads the word at OutputTable + 8, and that word is the register that gets
// marked.
template <u32 OutputWord, u32 OutputTable>
void mark_stage_outputs(Cpu& cpu, u32 stages) {
  for (u32 t = stages; t != 0; t = rt::read32(cpu, t + tev_desc_next))
    mark_in_use(cpu, rt::read32(cpu, OutputTable + 4 * rt::read32(cpu, t + OutputWord)));
}

// The start is signed and expected to be 0 or more. With registers 4 and 5 in use, a start of 4
// gives 6; with 6 in use as well the result is 0xFFFFFFFF, and so it is for a start above 6.
u32 first_free_register(Cpu& cpu, i32 start) {
  for (i32 i = start; i <= i32(kLastFreeRegister); ++i)
    if (rt::read32(cpu, cpu.regs.gpr[1] + kInUse + 4 * u32(i)) == 0) return u32(i);
  return 0xFFFFFFFF;
}

void lbGetFreeColorRegImpl(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const rt::Regs& r = cpu.regs;
  const i32 start = i32(r.gpr[3]);
  const u32 stages = r.gpr[4];
  const u32 expressions = r.gpr[5];
  const u32 extra = r.gpr[6];
  // Clear, mark, search: the order is fixed, while the three marking steps only set flags and
  // could run in any order. A null list marks nothing.
  clear_in_use(cpu);
  mark_expression_registers(cpu, expressions);
  mark_stage_outputs<tev_desc_colour_out, at::lb_803B9FF0>(cpu, stages);
  mark_expression_registers(cpu, extra);
  cpu.regs.gpr[3] = first_free_register(cpu, start);
}

// Looks at the alpha outputs of the stages alone. The two expression lists that
// free_register_of_material also passes are not read.
void lbGetFreeAlphaRegImpl(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const i32 start = i32(cpu.regs.gpr[3]);
  const u32 stages = cpu.regs.gpr[4];
  clear_in_use(cpu);
  mark_stage_outputs<tev_desc_alpha_out, at::lb_803BA030>(cpu, stages);
  cpu.regs.gpr[3] = first_free_register(cpu, start);
}

template <u32 Worker>
void free_register_of_material(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 start = cpu.regs.gpr[3];
  const u32 mobj = cpu.regs.gpr[4];
  const u32 extra = cpu.regs.gpr[5];
  const u32 stages = rt::read32(cpu, mobj + mobj_tev_desc);
  const u32 expressions = rt::read32(cpu, mobj + mobj_texp);
  // The caller's third argument arrives in r5 but is the worker's fourth, because the material in
  // r4 is replaced by its stage list and its expression list.
  cpu.regs.gpr[3] = call_args<kBody, Worker>(cpu, start, stages, expressions, extra);
}

void lbGetFreeColorRegister(Cpu& cpu) { free_register_of_material<at::lbGetFreeColorRegImpl>(cpu); }
void lbGetFreeAlphaRegister(Cpu& cpu) { free_register_of_material<at::lbGetFreeAlphaRegImpl>(cpu); }

// The index is not checked against the table. r3 = 2 returns the word at Table + 8.
template <u32 Table>
void register_code(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, Table + (cpu.regs.gpr[3] << 2));
}

void lb_8000CC8C(Cpu& cpu) { register_code<at::lb_803B9FC0>(cpu); }
void lb_8000CCA4(Cpu& cpu) { register_code<at::lb_803B9FE0>(cpu); }
void lb_8000CD90(Cpu& cpu) { register_code<at::lb_803BA000>(cpu); }
void lb_8000CDA8(Cpu& cpu) { register_code<at::lb_803BA020>(cpu); }

// In place, block by block; r3 keeps its last value when no light qualifies.
void lb_8000CDC0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 0x18, 31, 0x14);
  // r31 is the cursor, since r3 is needed for the flag query's argument and result.
  r.gpr[31] = r.gpr[3];
  while (r.gpr[31] != 0) {
    r.gpr[0] = rt::read16(cpu, r.gpr[31] + lobj_flags) & kLObjKindMask;
    // The kind is tested on the light's own halfword first, so the guest call is made only for
    // lights of kind 0.
    if (r.gpr[0] == 0) {
      r.gpr[3] = r.gpr[31];
      rt::call_guest(cpu, at::TUL_LObjGetFlags, at::lb_8000CDC0 + 0x2C);
      r.gpr[0] = r.gpr[3] & kLObjExcluded;
      if (r.gpr[0] == 0) {
        // The query left the flags in r3, so the light itself has to be put back as the result.
        // The first light that qualifies wins.
        r.gpr[3] = r.gpr[31];
        break;
      }
    }
    r.gpr[0] = rt::read32(cpu, r.gpr[31] + lobj_next);
    r.gpr[31] = r.gpr[0];
  }
  leave_saved_frame(cpu, frame);
}

// Sets the link to the next display object. The old link is overwritten without being looked at,
// and a null object is ignored.
void lb_8000CE30(Cpu& cpu) {
  if (cpu.regs.gpr[3] != 0) rt::write32(cpu, cpu.regs.gpr[3] + dobj_next, cpu.regs.gpr[4]);
}
// Stores the word in r4 as the joint's payload, and does nothing for a null joint.
void lb_8000CE40(Cpu& cpu) {
  if (cpu.regs.gpr[3] != 0) rt::write32(cpu, cpu.regs.gpr[3] + tul_jobj::payload, cpu.regs.gpr[4]);
}

// Ties each guest address to its host function and names the register that carries the result: r3,
// f1 or none. An entry whose kind does not match its function would misreport what the function
// returns.
constexpr Port kPorts[] = {
    {at::lb_8000B074, lb_8000B074, rt::return_kind::r3},
    {at::lb_8000B09C, lb_8000B09C, rt::return_kind::r3},
    {at::lb_8000B134, lb_8000B134, rt::return_kind::r3},
    {at::lb_8000B1CC, lb_8000B1CC, rt::return_kind::none},
    {at::lb_8000B4FC, lb_8000B4FC, rt::return_kind::none},
    {at::lb_8000B5DC, lb_8000B5DC, rt::return_kind::none},
    {at::lb_8000B6A4, lb_8000B6A4, rt::return_kind::none},
    {at::lb_8000B760, lb_8000B760, rt::return_kind::none},
    {at::lb_8000B804, lb_8000B804, rt::return_kind::none},
    {at::lb_8000B9D8, lb_8000B9D8, rt::return_kind::none},
    {at::lb_8000BA0C, lb_8000BA0C, rt::return_kind::none},
    {at::lbDObjSetRateAll, lbDObjSetRateAll, rt::return_kind::none},
    {at::lbDObjReqAnimAll, lbDObjReqAnimAll, rt::return_kind::none},
    {at::lbFindJObjWithAObj, lbFindJObjWithAObj, rt::return_kind::r3},
    {at::lbGetJObjFramerate, lbGetJObjFramerate, rt::return_kind::f1},
    {at::lbGetJObjCurrFrame, lbGetJObjCurrFrame, rt::return_kind::f1},
    {at::lbGetJObjEndFrame, lbGetJObjEndFrame, rt::return_kind::f1},
    {at::lb_8000BECC, lb_8000BECC, rt::return_kind::r3},
    {at::lb_8000BFF0, lb_8000BFF0, rt::return_kind::f1},
    {at::lb_8000C07C, lb_8000C07C, rt::return_kind::none},
    {at::lb_8000C0E8, lb_8000C0E8, rt::return_kind::none},
    {at::memzero, memzero, rt::return_kind::none},
    {at::lb_8000C1C0, lb_8000C1C0, rt::return_kind::none},
    {at::lb_8000C228, lb_8000C228, rt::return_kind::none},
    {at::lb_8000C290, lb_8000C290, rt::return_kind::none},
    {at::lb_8000C2F8, lb_8000C2F8, rt::return_kind::none},
    {at::lb_8000C390, lb_8000C390, rt::return_kind::none},
    {at::lb_8000C420, lb_8000C420, rt::return_kind::none},
    {at::lb_8000C490, lb_8000C490, rt::return_kind::none},
    {at::lbCopyJObjSRT, lbCopyJObjSRT, rt::return_kind::none},
    {at::lb_8000C868, lb_8000C868, rt::return_kind::none},
    {at::lbGetFreeColorRegImpl, lbGetFreeColorRegImpl, rt::return_kind::r3},
    {at::lbGetFreeColorRegister, lbGetFreeColorRegister, rt::return_kind::r3},
    {at::lb_8000CC8C, lb_8000CC8C, rt::return_kind::r3},
    {at::lb_8000CCA4, lb_8000CCA4, rt::return_kind::r3},
    {at::lbGetFreeAlphaRegImpl, lbGetFreeAlphaRegImpl, rt::return_kind::r3},
    {at::lbGetFreeAlphaRegister, lbGetFreeAlphaRegister, rt::return_kind::r3},
    {at::lb_8000CD90, lb_8000CD90, rt::return_kind::r3},
    {at::lb_8000CDA8, lb_8000CDA8, rt::return_kind::r3},
    {at::lb_8000CDC0, lb_8000CDC0, rt::return_kind::r3},
    {at::lb_8000CE30, lb_8000CE30, rt::return_kind::none},
    {at::lb_8000CE40, lb_8000CE40, rt::return_kind::none},
};
// The table has to stay in rising address order, so a new port belongs at its address and not at
// the end. A misplaced entry stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lb_00B0
