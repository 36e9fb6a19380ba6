// A fighter's animation: the pre-order joint-tree walkers, the skeleton step
// with root-motion extraction and pose blending, animation start, rate and
// frame queries, part-animation slots and texture animations.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_part.h"
#include "game/records/ft_common_data.h"
#include "game/records/gobj.h"
#include "game/records/tul_aobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_argument.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_ftanim {
namespace {

namespace at {
// The addresses of the routines ported here. Each serves twice: as the key of its row in kPorts,
// and as the Self template argument that identifies the calling function in call_args.
constexpr u32 ftAnim_GetNextAnimJointInTree = 0x8006DBF4;
constexpr u32 ftAnim_GetNextMatAnimJointInTree = 0x8006DCF4;
constexpr u32 ftAnim_GetNextJointInTree = 0x8006DE00;
constexpr u32 ftAnim_8006DF0C = 0x8006DF0C;
constexpr u32 ftAnim_8006E054 = 0x8006E054;
constexpr u32 ftAnim_8006E7B8 = 0x8006E7B8;
constexpr u32 ftAnim_8006E9B4 = 0x8006E9B4;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_8006EBE8 = 0x8006EBE8;
constexpr u32 ftAnim_8006EDD0 = 0x8006EDD0;
constexpr u32 ftAnim_8006EED4 = 0x8006EED4;
constexpr u32 ftAnim_8006F0FC = 0x8006F0FC;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftAnim_8006F368 = 0x8006F368;
constexpr u32 ftAnim_8006F3DC = 0x8006F3DC;
constexpr u32 ftAnim_8006F484 = 0x8006F484;
constexpr u32 ftAnim_8006F4C8 = 0x8006F4C8;
constexpr u32 ftAnim_8006F628 = 0x8006F628;
constexpr u32 ftAnim_8006F7C8 = 0x8006F7C8;
constexpr u32 ftAnim_8006F954 = 0x8006F954;
constexpr u32 ftAnim_8006F994 = 0x8006F994;
constexpr u32 ftAnim_8006FA58 = 0x8006FA58;
constexpr u32 ftAnim_8006FB88 = 0x8006FB88;
constexpr u32 ftAnim_8006FCE4 = 0x8006FCE4;
constexpr u32 ftAnim_8006FE08 = 0x8006FE08;
constexpr u32 ftAnim_8006FE48 = 0x8006FE48;
constexpr u32 ftAnim_8006FE9C = 0x8006FE9C;
constexpr u32 ftAnim_8006FF74 = 0x8006FF74;
constexpr u32 ftAnim_80070010 = 0x80070010;
constexpr u32 ftAnim_80070108 = 0x80070108;
constexpr u32 ftAnim_80070200 = 0x80070200;
constexpr u32 ftAnim_80070308 = 0x80070308;
constexpr u32 ftAnim_80070458 = 0x80070458;
constexpr u32 ftAnim_800704F0 = 0x800704F0;
constexpr u32 ftAnim_800705E0 = 0x800705E0;
constexpr u32 ftAnim_80070654 = 0x80070654;
constexpr u32 ftAnim_80070710 = 0x80070710;
constexpr u32 ftAnim_80070734 = 0x80070734;
constexpr u32 ftAnim_80070758 = 0x80070758;
constexpr u32 ftAnim_8007077C = 0x8007077C;
constexpr u32 ftAnim_800707B0 = 0x800707B0;
constexpr u32 ftAnim_80070904 = 0x80070904;
constexpr u32 ftAnim_80070A10 = 0x80070A10;
constexpr u32 ftAnim_ApplyPartAnim = 0x80070B88;
constexpr u32 ftAnim_80070C48 = 0x80070C48;
constexpr u32 ftAnim_80070CC4 = 0x80070CC4;
constexpr u32 ftAnim_80070E74 = 0x80070E74;
constexpr u32 ftAnim_80070F28 = 0x80070F28;
constexpr u32 ftAnim_80070FB4 = 0x80070FB4;
constexpr u32 ftAnim_80070FD0 = 0x80070FD0;

// Routines reached by guest address through call_args or a wrapper around it. Their arguments go
// in r3 onward and f1 onward, and a float result is read back from f1.
constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
constexpr u32 lb_8000B074 = 0x8000B074;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000B4FC = 0x8000B4FC;
constexpr u32 lb_8000B5DC = 0x8000B5DC;
constexpr u32 lb_8000B6A4 = 0x8000B6A4;
constexpr u32 lb_8000B760 = 0x8000B760;
constexpr u32 lbGetJObjFramerate = 0x8000BD28;
constexpr u32 lbGetJObjCurrFrame = 0x8000BDB4;
constexpr u32 lbGetJObjEndFrame = 0x8000BE40;
constexpr u32 lb_8000BFF0 = 0x8000BFF0;
constexpr u32 lb_8000C490 = 0x8000C490;
constexpr u32 lbCopyJObjSRT = 0x8000C7BC;
constexpr u32 lb_8000C868 = 0x8000C868;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lbAnim_8001E6D8 = 0x8001E6D8;
constexpr u32 lbAnim_8001E7E8 = 0x8001E7E8;
constexpr u32 ftAction_80073240 = 0x80073240;
constexpr u32 ftParts_8007462C = 0x8007462C;
constexpr u32 ftParts_8007482C = 0x8007482C;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftPartsRemap = 0x80075028;
constexpr u32 ftParts_8007506C = 0x8007506C;
constexpr u32 ftParts_80075240 = 0x80075240;
constexpr u32 ftPartGetRotX = 0x80075E78;
constexpr u32 ftCommon_GetModelScale = 0x8007F694;
constexpr u32 ftCommon_8007F6A4 = 0x8007F6A4;
constexpr u32 ftData_80085E50 = 0x80085E50;
constexpr u32 ftData_80085FD4 = 0x80085FD4;
constexpr u32 ftCo_800DB500 = 0x800DB500;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_TObjAnim = 0x8035EB6C;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_AObjInitEndCallBack = 0x803640A0;
constexpr u32 TUL_AObjInvokeCallBacks = 0x803640B0;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjRemoveAnimAllByFlags = 0x8036F550;
constexpr u32 TUL_JObjReqAnimByFlags = 0x8036F718;
constexpr u32 TUL_JObjReqAnimAllByFlags = 0x8036F7B0;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnim = 0x8036FA10;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_MtxInverse = 0x80379310;

constexpr u32 CostumeListsForeachCharacter = 0x803C0EC0;
constexpr u32 ftData_UnkCallbackPairs0 = 0x803C2258;
// Parent stacks of the three tree walkers, one for each walker. They lie 0x78 bytes apart, which
// is 30 words of 4 bytes and matches kMaxWalkDepth. Being fixed storage, a stack serves one walk
// at a time, so a visit must not start a second walk with the same walker.
constexpr u32 ftAnim_804590D8 = 0x804590D8;
constexpr u32 ftAnim_804590D8_unk = 0x80459150;
constexpr u32 ftAnim_804590D8_F0 = 0x804591C8;
constexpr u32 ftPartsTable = 0x804D6544;
constexpr u32 p_ftCommonData = 0x804D6554;
constexpr u32 lbl_804D8298 = 0x804D8298;  // c2
constexpr u32 lbl_804D829C = 0x804D829C;  // c1: the no-blend length and the rest frame

// Texts of the reports and asserts.
constexpr u32 lbl_803C0638 = 0x803C0638;  // the walkers' depth report
constexpr u32 lbl_803C0658 = 0x803C0658;  // the unit's file name
constexpr u32 lbl_803C0664 = 0x803C0664;
constexpr u32 lbl_803C0670 = 0x803C0670;  // the track walk's index report
constexpr u32 lbl_803C0690 = 0x803C0690;  // too many textures
constexpr u32 lbl_803C06A8 = 0x803C06A8;  // a texture without animation
constexpr u32 lbl_803C06CC = 0x803C06CC;  // texture index out of range
constexpr u32 lbl_804D3A18 = 0x804D3A18;
constexpr u32 lbl_804D3A1C = 0x804D3A1C;  // the joint header's file name
constexpr u32 lbl_804D3A24 = 0x804D3A24;  // its null-joint text
}  // namespace at

namespace f = fighter;
namespace part = fighter_part;

// FighterKindData fields read here.
constexpr u32 kKindPartIndexRecord = 0x08;  // its u8 +0x10 the anchor part, its +0x8 the TexAnimSource
constexpr u32 kKindPartAnimDescs = 0x1C;    // five PartAnimDesc addresses
constexpr u32 kAnchorPart = 0x10;
constexpr u32 kOwnTexAnimSource = 0x08;

// ftCommonData: the offset of the grab anchor from common part 4's joint.
constexpr u32 kGrabAnchorOffset = 0x808;

// A part-animation slot (20 bytes) and its PartAnimDesc.
namespace slot {
constexpr u32 kSize = 20;
// Progress starts below or at the length and grows by the step on each run of ftAnim_800707B0; on
// reaching the length it is held there and the pose is copied outright.
constexpr u32 length = 0x4;
constexpr u32 progress = 0x8;
constexpr u32 step = 0xC;
// A request is merely recorded here; it takes effect when ftAnim_80070C48 or ftAnim_80070E74 hands
// it to apply_request.
constexpr u32 requested = 0x10;  // u8, 0xFF none
constexpr u32 applied = 0x11;    // u8, 0xFF idle
}  // namespace slot
namespace desc_field {
// The part that the root of the animation tree stands for. Later nodes take the following part
// indices, leaving out those that belong to a part group.
constexpr u32 first_part = 0x0;  // u16
constexpr u32 part_count = 0x2;  // u16
// Address of part_count part indices of one byte each. The blend step and the release of all slots
// use this list, while applying and releasing a single slot walk the animation tree instead.
constexpr u32 part_list = 0x4;
constexpr u32 anim_trees = 0x8;
}  // namespace desc_field

// TexAnimSet.
namespace tex_set {
constexpr u32 count = 0x0;
// Address of the chosen costume's list of u16 texture numbers, one for each texture of the set.
constexpr u32 numbers = 0x4;
constexpr u32 textures = 0x8;
// With the texture words starting at 8, five of them occupy bytes 8 to 27 of the set.
constexpr u32 kMaxCount = 5;
}  // namespace tex_set
constexpr u32 kTObjAObj = 0x64;

// Part-animation tracks: a record is 12 bytes; the stream ends at 0xFF.
constexpr u32 kTrackRecordSize = 12;
// Read as a signed count this byte is -1, so the end must be tested before the byte is used to
// advance the records.
constexpr u8 kStreamEnd = 0xFF;
constexpr u32 kMaxTrackPart = 139;
constexpr u32 kNoRemap = 255;

constexpr u32 kJointAnimMask = 0xFB7F;
constexpr u32 kJointObjectType = 6;
constexpr u32 kFloatArgument = 1;
constexpr u32 kWordArgument = 3;
constexpr u32 kLoopFlag = tul_aobj::kLooping;
constexpr u32 kPoseFlag = tul_jobj::JObjFlagQuaternion;

constexpr u32 kAnimFlagsByte = f::anim_flags;  // the flag byte of the packed word
// The masks below apply to the byte at the packed word's own address. The guest is big-endian, so
// that is the word's most significant byte, clear of the group mask and the layout kind further
// down.
constexpr u8 kRootMotion = 0x80;
constexpr u8 kLoopStart = 0x40;
constexpr u8 kKeepFrameCount = 0x20;
// When set, the second motion joint is extracted as well, and its record replaces the first
// joint's record at the end of the root-motion pass.
constexpr u8 kSecondMotionJoint = 0x04;
constexpr u8 kModelScaleOnly = 0x02;

constexpr FlagBit kAnchorInUse = f::load_flag_d;             // +0x2221 0x20
constexpr FlagBit kRateOnlyRecorded = f::pulse_active;       // +0x2223 0x80
constexpr FlagBit kTexFrameShown = f::anim_state_active;     // +0x221E 0x01

// Common part ids of the root-motion joints and of the grab anchor's source.
constexpr u32 kCommonPartMotionA = 1;
constexpr u32 kCommonPartMotionB = 53;
constexpr u32 kCommonPartGrab = 4;

constexpr u32 kMaxWalkDepth = 30;

// The parts table's address is read from the fighter again on each access, so no entry address is
// held across guest calls by these helpers.
u32 part_entry(Cpu& cpu, u32 fp, u32 index) { return rt::read32(cpu, fp + f::parts) + part::kEntrySize * index; }
u8 part_flags(Cpu& cpu, u32 fp, u32 index) { return rt::read8(cpu, part_entry(cpu, fp, index) + part::flags); }
u8 part_depth(Cpu& cpu, u32 fp, u32 index) { return rt::read8(cpu, part_entry(cpu, fp, index) + part::depth); }
// Here `word` is a byte offset within the entry, such as part::joint or part::blend_joint. Passing
// the offset around lets one routine serve both skeletons.
u32 part_word(Cpu& cpu, u32 fp, u32 index, u32 word) { return rt::read32(cpu, part_entry(cpu, fp, index) + word); }

// A part takes the fighter's main animation when it is animated, not excluded from animation, and
// not currently driven by a part-animation slot. The slot flag changes at run time, so the answer
// must not be cached.
bool eligible(u8 flags) {
  return (flags & part::kAnimated) != 0 && (flags & part::kNoAnim) == 0 && (flags & part::kSlotDriven) == 0;
}

// Two steps of indirection: the small-data word gives a table of addresses by kind, and the count
// is the word at +8 of the record found there.
u32 part_count(Cpu& cpu, u32 kind) {
  const u32 table = rt::read32(cpu, sda_address(cpu, at::ftPartsTable));
  return rt::read32(cpu, rt::read32(cpu, table + 4 * kind) + 8);
}

// Both constants are read from guest memory on use. The comparisons against c1 keep the guest's
// own constant rather than a literal.
f64 c1(Cpu& cpu) { return sda2_f32(cpu, at::lbl_804D829C); }
f64 c2(Cpu& cpu) { return sda2_f32(cpu, at::lbl_804D8298); }

u32 kind_data(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::kind_data); }
// The index comes from the kind's data, so the part that gets special scale and grab treatment can
// differ between kinds.
u32 anchor_part(Cpu& cpu, u32 fp) {
  return rt::read8(cpu, rt::read32(cpu, kind_data(cpu, fp) + kKindPartIndexRecord) + kAnchorPart);
}
// The word at +0x8 is the child link of a descriptor node, the same offset that
// ftAnim_GetNextJointInTree descends by. Starting there goes with starting at part 1, because part
// 0 stands for the root.
u32 model_first_child(Cpu& cpu, u32 fp) { return rt::read32(cpu, rt::read32(cpu, fp + f::model_desc) + 0x8); }

// The part-group mask (bits 10-22 of the packed word) and the layout kind (its low six bits).
u32 group_mask(Cpu& cpu, u32 fp) { return (rt::read32(cpu, fp + f::anim_flags) >> 9) & 0x1FFF; }
// Six bits give 0 to 63. When the value equals the fighter's own kind, the tracks are bound
// directly; otherwise their indices go through ftPartsRemap.
u32 layout_kind(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::anim_flags) & 0x3F; }
bool anim_flag(Cpu& cpu, u32 fp, u8 mask) { return (rt::read8(cpu, fp + kAnimFlagsByte) & mask) != 0; }

// Sets the first half of each paired register and leaves ps1 as it was. It is called anew before
// each blend call, because f1 and f2 are volatile across calls.
void set_f1_f2(Cpu& cpu, f64 a, f64 b) {
  cpu.regs.fpr[1].ps0 = a;
  cpu.regs.fpr[2].ps0 = b;
}

// The index's part group, through ftParts_8007506C at the K-th site.
template <u32 Self, u32 K = 0>
u32 part_group(Cpu& cpu, u32 kind, u32 index) {
  // The K argument tells apart several calls to the same routine within one function, so a caller
  // that uses two sites must pass different numbers.
  return call_args<Self, at::ftParts_8007506C, K>(cpu, kind, index);
}

// An index is present unless it belongs to a part group that the mask leaves out.
template <u32 Self, u32 K = 0>
bool index_present(Cpu& cpu, u32 kind, u32 index, u32 mask) {
  // Group 0 means no group and is present whatever the mask. For a nonzero group one shared bit is
  // enough: group 4 is present under mask 6 and absent under mask 2.
  const u32 group = part_group<Self, K>(cpu, kind, index);
  return group == 0 || (group & mask) != 0;
}

// The next part index at or after `index` that belongs to no part group.
template <u32 Self, u32 K = 0>
u32 skip_grouped(Cpu& cpu, u32 fp, u32 index) {
  while (part_group<Self, K>(cpu, rt::read32(cpu, fp + f::kind), index) != 0) ++index;
  // There is no upper bound on the search, so the group lookup must reach an ungrouped index for
  // the given kind.
  return index;
}

// A tree walk in the caller's frame that steps the nodes and the part
// indices together: from `root` (stored in the cursor word, the depth word
// cleared), each node stands for the next index from `index` on outside every
// part group (ftParts_8007506C at its GroupK-th site). `visit(index, node)`
// returns true to end the walk there; it returns whether one did.
template <u32 Self, u32 Walker, u32 GroupK = 0, class Visit>
bool walk_parts(Cpu& cpu, u32 fp, u32 cursor, u32 depth, u32 root, u32 index, Visit visit) {
  // The walk state lives in guest memory because the walker receives the addresses of both words
  // and rewrites them.
  rt::write32(cpu, cursor, root);
  rt::write32(cpu, depth, 0);
  // A null root ends the loop at once without a visit, and the walker writes zero to the cursor
  // when the tree is exhausted.
  for (; rt::read32(cpu, cursor) != 0; ++index) {
    // With part 2 alone in a group and a start index of 0, successive nodes stand for parts 0, 1,
    // 3 and 4. Descriptor trees hold no node for grouped parts, so without this skip every later
    // node would land on the wrong part.
    index = skip_grouped<Self, GroupK>(cpu, fp, index);
    if (visit(index, rt::read32(cpu, cursor))) return true;
    call_args<Self, Walker>(cpu, cursor, depth);
  }
  // Reached once the cursor is null, so false means that no visit asked to stop.
  return false;
}

// The walk state's words in the frames of the walking functions.
constexpr u32 kCursorWord = 16;
// Both words are offsets from the stack pointer, so a function that uses them must first enter a
// frame that reaches beyond byte 23.
constexpr u32 kDepthWord = 20;

// The descriptor of the part whose skeleton or blend-skeleton joint is
// `joint` into r3; r3 is left alone without a match.
template <u32 Self, u32 GroupK>
bool find_part_descriptor(Cpu& cpu, u32 fp, u32 joint, u32 cursor, u32 depth, u32 root) {
  return walk_parts<Self, at::ftAnim_GetNextJointInTree, GroupK>(cpu, fp, cursor, depth, root, 0, [&](u32 i, u32 d) {
    // Either skeleton's joint identifies the part, so a caller may search with whichever one it
    // holds.
    if (part_word(cpu, fp, i, part::joint) != joint && part_word(cpu, fp, i, part::blend_joint) != joint) return false;
    // The result goes straight into the return register. ftAnim_8006F994 returns it as it stands,
    // and ftAnim_80070CC4 picks it up from there.
    cpu.regs.gpr[3] = d;
    return true;
  });
}

// TUL_ForeachAnim over a joint's animations: the rate as the caller had it in f1.
template <u32 Self, u32 K>
void set_rate(Cpu& cpu, u32 joint, rt::Fpr rate) {
  // The whole register pair is restored, not just ps0, so the callee sees the rate exactly as the
  // caller received it.
  cpu.regs.fpr[1] = rate;
  // Under the PowerPC calling convention this condition bit tells a variadic callee that
  // floating-point registers carry arguments. Without it the rate in f1 could go unread.
  cpu.regs.cr |= rt::cr_bit(6);
  call_args<Self, at::TUL_ForeachAnim, K>(cpu, joint, kJointObjectType, kJointAnimMask, at::TUL_AObjSetRate,
                                          kFloatArgument);
}

// The same traversal as set_rate, but with a word argument: the loop flag is given to
// TUL_AObjSetFlags for the animations below the joint.
template <u32 Self, u32 K>
void set_loop(Cpu& cpu, u32 joint) {
  // The argument is an integer here, so the variadic float marker must be off; an earlier set_rate
  // may have left it on.
  clear_float_args_flag(cpu);
  call_args<Self, at::TUL_ForeachAnim, K>(cpu, joint, kJointObjectType, kJointAnimMask, at::TUL_AObjSetFlags,
                                          kWordArgument, kLoopFlag);
}

// The joint walk of the animation passes: into the child unless the joint's
// flags keep its children out, else the sibling, else up through the parents
// until one has a sibling; the walk ends at a null parent or at `stop`.
u32 next_joint(Cpu& cpu, u32 joint, u32 flags, u32 stop) {
  // `flags` is a value the caller has already fetched with TUL_JObjGetFlags, so this step makes no
  // guest call of its own.
  if ((flags & tul_jobj::JObjFlagInstance) == 0) {
    if (const u32 child = rt::read32(cpu, joint + tul_jobj::child); child != 0) return child;
  }
  if (const u32 next = rt::read32(cpu, joint + tul_jobj::next); next != 0) return next;
  for (u32 p = rt::read32(cpu, joint + tul_jobj::parent);; p = rt::read32(cpu, p + tul_jobj::parent)) {
    // The stop is tested while climbing and not on the starting joint. A walk whose stop joint has
    // no child to enter can therefore move to that joint's sibling, and the caller needs its own
    // end test, as ftAnim_8006E7B8 has with the part depth.
    if (p == 0 || p == stop) return 0;
    if (const u32 next = rt::read32(cpu, p + tul_jobj::next); next != 0) return next;
  }
}

// One pre-order step shared by the three walkers, which differ in the child and sibling offsets,
// the parent stack and the assert line. r3 and r4 hold the addresses of the cursor and depth
// words, and both are rewritten in place. The cursor must name a node, since its links are read
// without a null test; walk_parts checks that before each step.
template <u32 Self, u32 Child, u32 Sibling, u32 Table, u32 Line>
void walk_step(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 node_word = cpu.regs.gpr[3];
  const u32 depth_word = cpu.regs.gpr[4];
  const u32 node = rt::read32(cpu, node_word);
  i32 depth = i32(rt::read32(cpu, depth_word));
  u32 result = 0;
  if (rt::read32(cpu, node + Child) != 0) {
    // The parent is pushed before descending, so the entry at depth - 1 is the parent of the
    // current node.
    rt::write32(cpu, Table + 4 * u32(depth), node);
    ++depth;
    // The test follows the push. Depth 29 still fills the last of the 30 words, and the new depth
    // of 30 then triggers the report and the assert.
    if (depth >= i32(kMaxWalkDepth)) {
      print_from<Self, at::OSReport>(cpu, {at::lbl_803C0638});
      call___assert(cpu, at::lbl_803C0658, Line, sda_address(cpu, at::lbl_804D3A18));
    }
    // The child link is read again from guest memory after the report calls rather than kept from
    // the test above.
    result = rt::read32(cpu, node + Child);
  } else if (const u32 next = rt::read32(cpu, node + Sibling); next != 0) {
    result = next;
  } else {
    // With neither child nor sibling, parents are popped until one has a sibling. If the stack
    // runs out, the result stays zero and the depth is zero too, which ends the walk.
    while (depth != 0) {
      const u32 parent = rt::read32(cpu, Table + 4 * u32(depth - 1));
      --depth;
      if (const u32 up = rt::read32(cpu, parent + Sibling); up != 0) {
        result = up;
        break;
      }
    }
  }
  // Both words are stored back together; the next step resumes from them and from the parent stack
  // alone.
  rt::write32(cpu, node_word, result);
  rt::write32(cpu, depth_word, u32(depth));
}

// `site` numbers the assert among the caller's.
void joint_assert(Cpu& cpu, u32 line, u32 site) {
  call___assert(cpu, sda_address(cpu, at::lbl_804D3A1C), line, sda_address(cpu, at::lbl_804D3A24), site);
}

// The scale of the extracted motion: the model scale alone, or with the size.
template <u32 Self, u32 K>
f64 motion_scale(Cpu& cpu, u32 fp) {
  // The attribute is read directly when the packed word asks for the model scale alone; otherwise
  // the scale comes back in f1 from ftCommon_GetModelScale.
  if (anim_flag(cpu, fp, kModelScaleOnly)) return f32_at(cpu, fp + f::attr_model_scale);
  call_args<Self, at::ftCommon_GetModelScale, K>(cpu, fp);
  return cpu.regs.fpr[1].ps0;
}

// Three words into a joint's translation, then the dirty marking.
template <u32 Self, u32 K>
void set_translation(Cpu& cpu, u32 joint, u32 vector, u32 assert_site) {
  // Callers rely on this for their null check: they pass the joint as read from the part table and
  // number the assert site.
  if (joint == 0) joint_assert(cpu, 916, assert_site);
  copy_words(cpu, joint + tul_jobj::translate, vector, 12);
  // A direct write to the translation does not by itself mark the joint's matrix as out of date,
  // so without this call a clean joint could keep the matrix of its old position.
  jobj_mark_mtx_dirty_if_clean<Self, K>(cpu, joint);
}

// The animated translation of `joint` into a motion record (current,
// previous, difference, previous difference at +0, +0xC, +0x18, +0x24); the
// joint keeps c1 in every component. The K-th extraction's three asserts
// follow the earlier ones'.
template <u32 K>
void extract_motion(Cpu& cpu, u32 fp, u32 joint, u32 record, u32 local) {
  constexpr u32 self = at::ftAnim_8006E054;
  // The replacement translation is built in the caller's stack slot before the joint is animated,
  // and it is written to the joint at the very end.
  const f64 c = c1(cpu);
  store_f32(cpu, local + 8, c);
  store_f32(cpu, local + 4, c);
  store_f32(cpu, local, c);
  call_args<self, at::TUL_JObjAnim, K>(cpu, joint);
  // The old current position becomes the previous one before the new translation overwrites it; in
  // the other order the difference below would be taken between two equal vectors.
  copy_words(cpu, record + 0xC, record, 12);
  if (joint == 0) joint_assert(cpu, 979, 3 * K);
  if (record == 0) call___assert(cpu, sda_address(cpu, at::lbl_804D3A1C), 980, at::lbl_803C0664, 3 * K + 1);
  // The raw animated translation is taken first and scaled in the record afterwards, so the stored
  // motion is in scaled units while the joint itself never holds the scaled value.
  copy_words(cpu, record, joint + tul_jobj::translate, 12);
  const f64 s = motion_scale<self, K>(cpu, fp);
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, record + i, ppc::fmuls(f32_at(cpu, record + i), s));
  // Last step's difference moves from +0x18 to +0x24 before lbVector_Diff writes the new one into
  // +0x18.
  copy_words(cpu, record + 0x24, record + 0x18, 12);
  call_args<self, at::lbVector_Diff, K>(cpu, record, record + 0xC, record + 0x18);
  // The joint is set back to c1 once its motion has been recorded, so the movement is not also
  // shown by the skeleton. Site numbers run 0 to 2 for the first extraction and 3 to 5 for the
  // second, which is why the caller goes on at 6.
  set_translation<self, K>(cpu, joint, local, 3 * K + 2);
}

// The root-motion pass over one tree: the joints of common parts 1 and 53
// (the first from `joint_word` of its entry) hand their motion to the fighter.
template <u32 K>
void root_motion_pass(Cpu& cpu, u32 fp, u32 root, u32 joint_word) {
  constexpr u32 self = at::ftAnim_8006E9B4;
  // Each pass makes two bone lookups, so pass K uses sites 2K and 2K + 1: 0 and 1 for the
  // skeleton, 2 and 3 for the blend tree.
  const u32 i53 = call_args<self, at::ftParts_GetBoneIndex, 2 * K>(cpu, fp, kCommonPartMotionB);
  const u32 t1 = rt::read32(cpu, fp + f::parts);
  const u32 i1 = call_args<self, at::ftParts_GetBoneIndex, 2 * K + 1>(cpu, fp, kCommonPartMotionA);
  const u32 t2 = rt::read32(cpu, fp + f::parts);
  const u32 a = rt::read32(cpu, t2 + part::kEntrySize * i1 + joint_word);
  const u32 b = rt::read32(cpu, t1 + part::kEntrySize * i53 + part::joint);
  // ftAnim_8006E054 receives joint addresses rather than part numbers and recognises the motion
  // joints by comparing addresses during its walk.
  call_args<self, at::ftAnim_8006E054, K>(cpu, fp, root, a, b);
}

// The rate on both trees, then the rounded rate into the fighter.
template <u32 Self>
void set_both_rates(Cpu& cpu, u32 gobj, u32 fp, rt::Fpr rate) {
  // Both trees get the rate whether or not a blend is running, so their animations stay in step
  // when the blend ends.
  set_rate<Self, 0>(cpu, gobj_object(cpu, gobj), rate);
  set_rate<Self, 1>(cpu, rt::read32(cpu, fp + f::anim_jobj_2), rate);
  // The recorded rate is what ftAnim_8006E9B4 adds when a loop wraps and what ftAnim_80070CC4
  // passes on when it restarts a sub-tree.
  store_f32(cpu, fp + f::pulse_value, float_argument(rate.ps0));
}

// The part's joint of the tree the blend state selects: the blend skeleton's
// while the blend length is not zero (a NaN counts as not zero).
u32 selected_joint_word(f64 blend_length) { return blend_length != 0.0 ? part::blend_joint : part::joint; }

// The walk state over a descriptor's track-count stream and its records.
struct TrackStream {
  u32 counts;
  u32 records;
};

// +0xC holds the address of one count byte per entry, and +0x10 that of the 12-byte records laid
// end to end in the same order.
TrackStream track_stream(Cpu& cpu, u32 desc) { return {rt::read32(cpu, desc + 0xC), rt::read32(cpu, desc + 0x10)}; }
i32 stream_count(Cpu& cpu, const TrackStream& s) { return i32(i8(rt::read8(cpu, s.counts))); }
bool stream_ended(Cpu& cpu, const TrackStream& s) { return rt::read8(cpu, s.counts) == kStreamEnd; }
void advance(Cpu& cpu, TrackStream& s) {
  // The count must be read before its byte is stepped over. A count of 3 moves the records on by
  // 36 bytes, and a count of 0 leaves them where they are.
  s.records += u32(i32(kTrackRecordSize) * stream_count(cpu, s));
  s.counts += 1;
}

// The stream bytes of the present indices below `first` (of the groups of `kind`).
template <u32 Self>
u32 skip_to_part(Cpu& cpu, TrackStream& s, u32 kind, u32 first, u32 mask) {
  // The end byte is not tested in this loop, so the stream must hold an entry for each present
  // index below `first`. Absent indices have no entry and are passed without touching the stream.
  for (i32 i = 0; i < i32(first); ++i)
    if (index_present<Self, 0>(cpu, kind, u32(i), mask)) advance(cpu, s);
  // The comparison is signed, as in the loop: a `first` of zero or less skips nothing and yields
  // index 0.
  return i32(first) > 0 ? first : 0;
}

// The first entry from `i` on with the animated flag, moved past entries of
// switched-off groups that give way.
template <u32 Self>
u32 next_track_part(Cpu& cpu, u32 fp, u32 i, u32 mask) {
  while ((part_flags(cpu, fp, i) & part::kAnimated) == 0) ++i;
  // An entry whose group is switched off gives way to the next one only if it carries the yield
  // flag; without that flag it keeps its place in the stream even though its group is off.
  while ((part_flags(cpu, fp, i) & part::kGroupYield) != 0 &&
         !index_present<Self, 1>(cpu, rt::read32(cpu, fp + f::kind), i, mask))
    ++i;
  return i;
}

// Attaches the current entry's records to a joint. The stream itself is not moved; the caller
// advances it afterwards, also for entries it chose not to bind.
template <u32 Self>
void bind_tracks(Cpu& cpu, u32 joint, u32 desc, const TrackStream& s) {
  call_args<Self, at::lbAnim_8001E6D8>(cpu, joint, desc, s.records, u32(stream_count(cpu, s)));
}

// The own-layout tracks of the sub-tree of part `first` onto the joints `word` names.
template <u32 Self>
void bind_subtree_tracks(Cpu& cpu, u32 fp, u32 first, u32 word, u32 desc) {
  TrackStream s = track_stream(cpu, desc);
  const u32 mask = group_mask(cpu, fp);
  // The depth is sampled once before the loop and marks where the sub-tree ends.
  const u8 first_depth = part_depth(cpu, fp, first);
  // The stream describes the whole body, so the entries of the parts before `first` are passed
  // over to reach the sub-tree's first records.
  u32 i = skip_to_part<Self>(cpu, s, rt::read32(cpu, fp + f::kind), first, mask);
  for (; !stream_ended(cpu, s); advance(cpu, s)) {
    const u32 j = next_track_part<Self>(cpu, fp, i, mask);
    i = j + 1;
    // Parts are stored in pre-order, so a sub-tree is a run of deeper parts. If `first` has depth
    // 3, following parts of depth 4 or 5 belong to it, and the next part of depth 3 or less ends
    // it.
    if (part_depth(cpu, fp, j) <= first_depth && j != first) return;
    const u8 flags = part_flags(cpu, fp, j);
    // A part without animation or driven by a slot is not bound, yet the loop still advances the
    // stream, because the entry was counted for it.
    if ((flags & part::kNoAnim) == 0 && (flags & part::kSlotDriven) == 0)
      bind_tracks<Self>(cpu, part_word(cpu, fp, j, word), desc, s);
  }
}

// Tracks of another kind's layout: each stream index translated to the
// fighter's own part; parts with their own-tracks flag take the joint-flag form.
template <u32 Self>
void bind_foreign_tracks(Cpu& cpu, u32 fp, u32 word, u32 desc, const TrackStream& s, u32 layout, u32 index) {
  // The translation runs from the layout's index to the index of this fighter's kind; parts from
  // here on are named by `q`.
  const u32 q = call_args<Self, at::ftPartsRemap>(cpu, rt::read32(cpu, fp + f::kind), layout, index);
  // 255 means the kind has no counterpart for that part. It is tested before the flags are looked
  // up, since 255 is not a part index.
  if (q == kNoRemap || !eligible(part_flags(cpu, fp, q))) return;
  const u32 joint = part_word(cpu, fp, q, word);
  const u32 count = u32(stream_count(cpu, s));
  // Both routines take the same four arguments. The flag decides which one binds the records, and
  // bind_tracks covers the own-layout case with the first of them.
  if ((part_flags(cpu, fp, q) & part::kOwnTracks) != 0)
    call_args<Self, at::lbAnim_8001E6D8>(cpu, joint, desc, s.records, count);
  else
    call_args<Self, at::lbAnim_8001E7E8>(cpu, joint, desc, s.records, count);
}

// The next layout index from `i` on outside the switched-off groups.
template <u32 Self, u32 K>
u32 next_layout_index(Cpu& cpu, u32 layout, u32 i, u32 mask) {
  for (;; ++i) {
    // A layout index takes part when it has no group or its group shares a bit with the mask, so
    // ungrouped indices are returned at once.
    const u32 group = part_group<Self, K>(cpu, layout, i);
    if (group == 0 || (group & mask) != 0) return i;
  }
}

// The rest pose of the descriptor tree onto the joints `Word` names, from
// part `first` on; the anchor part's scale comes from the kind data. The
// blend skeleton's joints of parts without animation lose the pose flag.
template <u32 Self, u32 Word, bool ClearPoseFlag>
void put_rest_pose(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = cpu.regs.gpr[3];
  // Runs for one descriptor node and its part. It returns false in all cases, so the walk covers
  // the whole tree below the given root.
  const auto visit = [&](u32 i, u32 d) {
    const u32 j = part_word(cpu, fp, i, Word);
    const u8 flags = part_flags(cpu, fp, i);
    // The index is looked up in the kind data for each node. The anchor part has its own branch
    // because its scale is written separately, after the pose.
    if (i == anchor_part(cpu, fp)) {
      if ((flags & part::kNoAnim) != 0) {
        call_args<Self, at::lb_8000B760>(cpu, j, d);
        // This happens for the blend skeleton alone, and just for parts without animation.
        // Animated parts keep their flag here.
        if constexpr (ClearPoseFlag) call_args<Self, at::TUL_JObjClearFlags, 0>(cpu, j, kPoseFlag);
      } else if ((flags & part::kSlotDriven) == 0) {
        call_args<Self, at::lb_8000B5DC>(cpu, j, d);
      }
      // The scale is applied in all three cases, including the slot-driven one where the pose
      // itself is left alone.
      call_args<Self, at::ftCommon_8007F6A4>(cpu, fp, j);
    } else if ((flags & part::kNoAnim) != 0) {
      call_args<Self, at::lb_8000B6A4>(cpu, j, d);
      if constexpr (ClearPoseFlag) call_args<Self, at::TUL_JObjClearFlags, 1>(cpu, j, kPoseFlag);
    } else if ((flags & part::kSlotDriven) == 0) {
      call_args<Self, at::lb_8000B4FC>(cpu, j, d);
    }
    return false;
  };
  // r5 holds the root descriptor and r4 the part it stands for. Both are read as arguments before
  // the walk's first guest call can overwrite them.
  walk_parts<Self, at::ftAnim_GetNextJointInTree>(cpu, fp, sp + kCursorWord, sp + kDepthWord, cpu.regs.gpr[5],
                                                  cpu.regs.gpr[4], visit);
}

// The blend skeleton's pose onto the skeleton from part `i` on, eligible
// parts only: by interpolation with the weights (a, b), or by copy where
// `blend` is false or the part asks for it.
template <u32 Self>
void hand_over_pose(Cpu& cpu, u32 fp, u32 i, bool blend, f64 a, f64 b) {
  // The loop covers `i` up to the kind's part count, by table order rather than by tree. Callers
  // start at 1, which leaves the root part untouched.
  for (; i < part_count(cpu, rt::read32(cpu, fp + f::kind)); ++i) {
    const u8 flags = part_flags(cpu, fp, i);
    if (!eligible(flags)) continue;
    const u32 from = part_word(cpu, fp, i, part::blend_joint);
    const u32 to = part_word(cpu, fp, i, part::joint);
    // A part marked for copying takes the blend pose at full strength from the first step of a
    // blend, without passing through the weights.
    if (!blend || (flags & part::kCopyPose) != 0) {
      call_args<Self, at::lbCopyJObjSRT>(cpu, from, to);
    } else {
      set_f1_f2(cpu, a, b);
      // The skeleton joint is passed as the second input and again as the last argument, so each
      // step blends from the pose the previous step left behind.
      call_args<Self, at::lb_8000C490>(cpu, from, to, to);
    }
  }
}

// The animation of the blend-skeleton joint `blend` and of the skeleton
// joint `skeleton` requested at `start`, set to loop when the packed word
// asks for it, and given the rate. KRequest and KForeach are the guest's
// first call sites of ftAnim_80070710 and TUL_ForeachAnim used here.
template <u32 Self, u32 KRequest, u32 KForeach>
void start_on_both(Cpu& cpu, u32 fp, u32 blend, u32 skeleton, rt::Fpr start, rt::Fpr rate) {
  // f1 is loaded again for the second request, because the first call may have changed it.
  cpu.regs.fpr[1] = start;
  call_args<Self, at::ftAnim_80070710, KRequest>(cpu, blend);
  cpu.regs.fpr[1] = start;
  call_args<Self, at::ftAnim_80070710, KRequest + 1>(cpu, skeleton);
  // The loop flag is given after the request and before the rate, in the same order as the
  // single-skeleton paths of this unit.
  if (anim_flag(cpu, fp, kLoopStart)) {
    set_loop<Self, KForeach>(cpu, blend);
    set_loop<Self, KForeach + 1>(cpu, skeleton);
  }
  set_rate<Self, KForeach + 2>(cpu, blend, rate);
  // The four TUL_ForeachAnim sites are KForeach to KForeach + 3. The two loop sites keep their
  // numbers even when the flag is off and they are not reached.
  set_rate<Self, KForeach + 3>(cpu, skeleton, rate);
}

// A descriptor tree's pose onto the joints `Word` names from part `first`
// on: copied for parts that ask for it, else interpolated with (a, b);
// parts without animation or driven by a slot keep theirs.
template <u32 Self, u32 Word>
void put_subtree_pose(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = cpu.regs.gpr[3];
  const u32 first = cpu.regs.gpr[4];
  const u32 root = cpu.regs.gpr[5];
  // Both weights are taken out of f1 and f2 and rounded to single precision before the walk, whose
  // guest calls are free to overwrite those registers.
  const f64 a = float_argument(cpu.regs.fpr[1].ps0);
  const f64 b = float_argument(cpu.regs.fpr[2].ps0);
  const auto visit = [&](u32 p, u32 d) {
    const u8 flags = part_flags(cpu, fp, p);
    if ((flags & part::kNoAnim) == 0 && (flags & part::kSlotDriven) == 0) {
      const u32 j = part_word(cpu, fp, p, Word);
      // The choice is made for each part, so a single pass can copy some joints and interpolate
      // others.
      if ((flags & part::kCopyPose) != 0) {
        call_args<Self, at::lb_8000B4FC>(cpu, j, d);
      } else {
        set_f1_f2(cpu, a, b);
        // The descriptor is the first input here, and the joint is both the second input and the
        // last argument.
        call_args<Self, at::lb_8000C868>(cpu, d, j, j);
      }
    }
    return false;
  };
  walk_parts<Self, at::ftAnim_GetNextJointInTree>(cpu, fp, sp + kCursorWord, sp + kDepthWord, root, first, visit);
}

// The K-th of the caller's __assert sites.
template <u32 Self, u32 K>
void tex_assert(Cpu& cpu, u32 line) {
  // Gives the failing source line and the unit's file name. It is separate from joint_assert,
  // which reports under the joint header's name.
  call_args<Self, at::__assert, K>(cpu, at::lbl_803C0658, line, sda_address(cpu, at::lbl_804D3A18));
}

// The texture word holds the address of a texture object, and its animation object is read from
// there; the result is zero for a texture without animation.
u32 texture_aobj(Cpu& cpu, u32 texture_word) { return rt::read32(cpu, rt::read32(cpu, texture_word) + kTObjAObj); }

// Count, costume numbers and textures of a set from its source; every
// texture's animation stopped.
template <u32 Self>
void set_up_tex_anim_set(Cpu& cpu, u32 fp, u32 source, u32 set, u32 model_parts) {
  rt::write32(cpu, set + tex_set::count, rt::read32(cpu, source));
  // The check comes before the textures are filled in. The comparison is unsigned, so a count with
  // the top bit set is reported as too large as well.
  if (rt::read32(cpu, set + tex_set::count) > tex_set::kMaxCount) {
    print_from<Self, at::OSReport, 0>(cpu, {at::lbl_803C0690});
    tex_assert<Self, 0>(cpu, 1228);
  }
  const u32 costume = rt::read8(cpu, fp + f::costume_id);
  // A costume without a list of its own has a zero word in the table, and the set then uses the
  // first list, that of costume 0.
  if (rt::read32(cpu, rt::read32(cpu, source + 4) + 4 * costume) != 0)
    rt::write32(cpu, set + tex_set::numbers,
                rt::read32(cpu, rt::read32(cpu, source + 4) + 4 * u32(rt::read8(cpu, fp + f::costume_id))));
  else
    rt::write32(cpu, set + tex_set::numbers, rt::read32(cpu, rt::read32(cpu, source + 4)));
  for (u32 i = 0; i < rt::read32(cpu, set + tex_set::count); ++i) {
    // The numbers are halfwords, so the third texture's number is at byte 4 of the list, while its
    // texture word is at byte 16 of the set.
    const u32 n = rt::read16(cpu, rt::read32(cpu, set + tex_set::numbers) + 2 * i);
    const u32 word = set + tex_set::textures + 4 * i;
    rt::write32(cpu, word, call_args<Self, at::ftParts_80075240>(cpu, model_parts, n));
    // The later calls go through this animation object, so a texture without one is reported while
    // the set is being built.
    if (texture_aobj(cpu, word) == 0) {
      print_from<Self, at::OSReport, 1>(cpu, {at::lbl_803C06A8});
      tex_assert<Self, 1>(cpu, 1236);
    }
    set_fpr(cpu.regs, 1, 0.0);
    // With the rate at zero the texture does not advance by itself; its frame changes when
    // show_frame or reset_textures requests one.
    call_args<Self, at::TUL_AObjSetRate>(cpu, texture_aobj(cpu, word));
  }
}

// The index is compared unsigned, so a negative value passed in a register fails too. The report
// names the player slot and the index.
template <u32 Self>
void check_texture_index(Cpu& cpu, u32 fp, u32 set, u32 n) {
  if (n < rt::read32(cpu, set + tex_set::count)) return;
  print_from<Self, at::OSReport>(cpu, {at::lbl_803C06CC, rt::read8(cpu, fp + f::player_slot), n});
  tex_assert<Self, 0>(cpu, 1264);
}

// The frame requested on the texture whose word is at `word`, applied at once.
template <u32 Self>
void show_frame(Cpu& cpu, u32 word, f64 frame) {
  set_fpr(cpu.regs, 1, float_argument(frame));
  // The request selects the frame, and the TUL_TObjAnim call after it makes the texture take that
  // frame at once instead of at the next animation step.
  call_args<Self, at::TUL_AObjReqAnim>(cpu, texture_aobj(cpu, word));
  call_args<Self, at::TUL_TObjAnim>(cpu, rt::read32(cpu, word));
}

// Two callback addresses per kind, 8 bytes in all: entry 0 for the reset in ftAnim_80070654 and
// entry 1 for showing a frame in ftAnim_800704F0. For kind 3, entry 1 is at byte 28. Callers test
// the result for zero.
u32 kind_callback(Cpu& cpu, u32 fp, u32 which) {
  return rt::read32(cpu, at::ftData_UnkCallbackPairs0 + 8 * rt::read32(cpu, fp + f::kind) + 4 * which);
}

// Every texture of a set back to `frame`.
template <u32 Self>
void reset_textures(Cpu& cpu, u32 set, f64 (*frame)(Cpu&)) {
  // The count is read from the set on each turn, so an empty set makes no calls.
  for (u32 i = 0; i < rt::read32(cpu, set + tex_set::count); ++i) {
    const u32 word = set + tex_set::textures + 4 * i;
    // The frame comes from a function so that one caller can use the literal 0.0 and the other the
    // guest's c1. It is evaluated anew for each texture, since f1 does not survive the calls.
    set_fpr(cpu.regs, 1, frame(cpu));
    call_args<Self, at::TUL_AObjReqAnim>(cpu, texture_aobj(cpu, word));
    call_args<Self, at::TUL_TObjAnim>(cpu, rt::read32(cpu, word));
  }
}

f64 zero_frame(Cpu&) { return 0.0; }

// The engine's joint-animation calls with the animation flag mask 1.
constexpr u32 kJointAnimFlags = 1;

// Slots are 20 bytes and sit side by side in the fighter: slot 2 starts 40 bytes after the first.
// The index is not checked, and the loops of this unit use 0 to 4.
u32 slot_at(u32 fp, u32 s) { return fp + f::part_anim_slots + slot::kSize * s; }
u32 part_anim_desc(Cpu& cpu, u32 fp, u32 s) {
  // The descriptors belong to the kind's data and are shared by fighters of that kind, so
  // per-fighter state goes into the slot instead.
  return rt::read32(cpu, rt::read32(cpu, kind_data(cpu, fp) + kKindPartAnimDescs) + 4 * s);
}
// The index selects one of the slot's animation trees. It is the same number that the slot keeps
// in its requested and applied bytes.
u32 anim_tree(Cpu& cpu, u32 desc, u32 index) {
  return rt::read32(cpu, rt::read32(cpu, desc + desc_field::anim_trees) + 4 * index);
}

// The requested index of slot `s` applied (the index taken as a signed byte)
// with `fill` as length, progress and step.
template <u32 Self>
void apply_request(Cpu& cpu, u32 gobj, u32 s, u8 request, f64 fill) {
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 desc = part_anim_desc(cpu, fp, s);
  const u32 sl = slot_at(fp, s);
  // From here on the slot counts as busy, so the next ftAnim_800707B0 will work on it.
  rt::write8(cpu, sl + slot::applied, request);
  store_f32(cpu, sl + slot::length, fill);
  store_f32(cpu, sl + slot::progress, fill);
  // With a fill of 0.0 the next blend step computes progress 0 + 0, finds it not below the length
  // 0, and copies the pose at full weight, so the part animation appears without a blend.
  store_f32(cpu, sl + slot::step, fill);
  // The trees' animations are bound after the slot's fields are set. ftAnim_80070904 also marks
  // the parts as slot-driven, which the blend step requires.
  call_args<Self, at::ftAnim_80070904>(cpu, fp, rt::read16(cpu, desc + desc_field::first_part),
                                       anim_tree(cpu, desc, u32(i32(i8(request)))));
}

// ---- the ports ----

void ftAnim_GetNextAnimJointInTree(Cpu& cpu) {
  // Animation nodes keep the child at 0x0 and the sibling at 0x4. The last template argument is
  // the line reported when the tree is too deep.
  walk_step<at::ftAnim_GetNextAnimJointInTree, 0x0, 0x4, at::ftAnim_804590D8, 46>(cpu);
}

void ftAnim_GetNextMatAnimJointInTree(Cpu& cpu) {
  // The same link offsets as for animation joints but with a separate parent stack, so the two
  // kinds of walk can be under way together.
  walk_step<at::ftAnim_GetNextMatAnimJointInTree, 0x0, 0x4, at::ftAnim_804590D8_unk, 87>(cpu);
}

void ftAnim_GetNextJointInTree(Cpu& cpu) {
  // Joint descriptors keep the child at 0x8 and the sibling at 0xC, unlike the two animation tree
  // kinds.
  walk_step<at::ftAnim_GetNextJointInTree, 0x8, 0xC, at::ftAnim_804590D8_F0, 128>(cpu);
}

// Moves the anchor part to a point derived from common part 4's joint, expressed relative to the
// root joint. r3 is the fighter itself, not its game object, and nothing happens unless the anchor
// flag is set.
void ftAnim_8006DF0C(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006DF0C;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = cpu.regs.gpr[3];
  if (!flag(cpu, fp, kAnchorInUse)) return;
  const u32 root = part_word(cpu, fp, 0, part::joint);
  const u32 anchor = part_word(cpu, fp, anchor_part(cpu, fp), part::joint);
  const u32 i = call_args<self, at::ftParts_GetBoneIndex>(cpu, fp, kCommonPartGrab);
  const u32 source = part_word(cpu, fp, i, part::joint);
  const u32 common = rt::read32(cpu, sda_address(cpu, at::p_ftCommonData));
  // The vector occupies bytes 16 to 27 of the frame, and the inverse matrix that follows occupies
  // 28 to 75.
  call_args<self, at::lb_8000B1CC>(cpu, source, common + kGrabAnchorOffset, sp + 16);
  if (root == 0) joint_assert(cpu, 1144, 0);
  // The root's matrix is brought up to date before it is inverted; an outdated one would place the
  // anchor relative to an old position.
  call_args<self, at::TUL_JObjSetupMatrix>(cpu, root);
  call_args<self, at::TUL_MtxInverse>(cpu, root + tul_jobj::mtx, sp + 28);
  // Multiplying by the inverse takes the point into the root's own space. The vector is
  // transformed in place.
  call_args<self, at::PSMTXMultVec>(cpu, sp + 28, sp + 16, sp + 16);
  set_translation<self, 0>(cpu, anchor, sp + 16, 1);
}

// Animates a whole tree while diverting the translation of the motion joints into the fighter's
// motion records. r3 is the fighter, r4 the root, r5 and r6 the two motion joints. The records
// must survive between calls, because each call derives the difference from the position stored by
// the last one.
void ftAnim_8006E054(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006E054;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = cpu.regs.gpr[3];
  const u32 root = cpu.regs.gpr[4];
  const u32 a = cpu.regs.gpr[5];
  const u32 b = cpu.regs.gpr[6];
  // Opens the pass that TUL_AObjInvokeCallBacks closes after the tree has been animated and the
  // translations corrected.
  call_args<self, at::TUL_AObjInitEndCallBack>(cpu);
  for (u32 j = root; j != 0;) {
    // The motion joints are animated inside extract_motion, so they do not also go through the
    // plain TUL_JObjAnim call; doing both would advance them twice.
    if (j == a)
      extract_motion<0>(cpu, fp, j, fp + f::anim_motion_a_origin, sp + 80);
    else if (anim_flag(cpu, fp, kSecondMotionJoint) && j == b)
      extract_motion<1>(cpu, fp, j, fp + f::anim_motion_b_origin, sp + 68);
    else
      call_args<self, at::TUL_JObjAnim, 2>(cpu, j);
    // The stop is 0, so the walk ends at a null parent and covers the complete tree.
    j = next_joint(cpu, j, call_args<self, at::TUL_JObjGetFlags>(cpu, j), 0);
  }
  // The first joint's motion minus the second's is worked out before the records are merged, since
  // the copy below overwrites the first record.
  if (anim_flag(cpu, fp, kSecondMotionJoint)) {
    for (u32 i = 0; i < 12; i += 4)
      store_f32(
          cpu, sp + 92 + i,
          ppc::fsubs(f32_at(cpu, fp + f::anim_motion_a_origin + i), f32_at(cpu, fp + f::anim_motion_b_origin + i)));
    // Joint `a` keeps the remainder that the second joint does not account for. If the records
    // read 5 and 2 along one axis, `a` is set to 3 and the fighter's record becomes 2.
    set_translation<self, 2>(cpu, a, sp + 92, 6);
    // 48 bytes is the whole record: current, previous, difference and previous difference at 12
    // bytes each. Readers of the first record then see the second joint's motion with its own
    // history.
    copy_words(cpu, fp + f::anim_motion_a_origin, fp + f::anim_motion_b_origin, 48);
  }
  // While the anchor is in use, the extracted motion is also taken out of the anchor part's
  // translation. This runs after the merge, so it uses the record that was finally chosen.
  if (!flag(cpu, fp, f::no_item_knock_loose) && flag(cpu, fp, kAnchorInUse)) {
    const u32 k = part_word(cpu, fp, anchor_part(cpu, fp), part::joint);
    call_args<self, at::ftCommon_GetModelScale, 2>(cpu, fp);
    if (k == 0) joint_assert(cpu, 979, 7);
    // Both vectors are worked on in stack copies; the joint is written once, through
    // set_translation, which also marks its matrix.
    copy_words(cpu, sp + 44, k + tul_jobj::translate, 12);
    copy_words(cpu, sp + 56, fp + f::anim_motion_a_origin, 12);
    const f64 model_scale = motion_scale<self, 3>(cpu, fp);
    // The record was multiplied by the motion scale during extraction, so dividing by the same
    // scale brings it back towards the joint's own units before it is subtracted.
    const f64 scale = ppc::fdivs(c2(cpu), model_scale);
    for (u32 i = 0; i < 12; i += 4) store_f32(cpu, sp + 56 + i, ppc::fmuls(f32_at(cpu, sp + 56 + i), scale));
    call_args<self, at::lbVector_Sub>(cpu, sp + 44, sp + 56);
    set_translation<self, 3>(cpu, k, sp + 44, 8);
  }
  call_args<self, at::TUL_AObjInvokeCallBacks>(cpu);
}

// Animates the skeleton joints of part r4 and the parts below it, stepping a joint walk and a part
// index side by side. The two stay paired because each joint consumes the next part with the
// animated flag.
void ftAnim_8006E7B8(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006E7B8;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = cpu.regs.gpr[3];
  const u32 start = cpu.regs.gpr[4];
  call_args<self, at::TUL_AObjInitEndCallBack>(cpu);
  const u32 first = part_word(cpu, fp, start, part::joint);
  // With a start of 0 the limit is the root's depth, so the whole skeleton is covered.
  const u8 start_depth = part_depth(cpu, fp, start);
  u32 i = start;
  for (u32 j = first; j != 0;) {
    while ((part_flags(cpu, fp, i) & part::kAnimated) == 0) ++i;
    // Ends the pass at the first part that is no deeper than the start. This also catches the case
    // where the joint walk has moved on to the start joint's sibling.
    if (part_depth(cpu, fp, i) <= start_depth && i != start) break;
    const u8 flags = part_flags(cpu, fp, i);
    // Joints that are not animated are still stepped over together with their part; leaving out
    // the step would shift each following part by one.
    if ((flags & part::kNoAnim) == 0 && (flags & part::kSlotDriven) == 0) call_args<self, at::TUL_JObjAnim>(cpu, j);
    const u32 joint_flags = call_args<self, at::TUL_JObjGetFlags>(cpu, j);
    ++i;
    // The stop joint keeps the climb from going above the sub-tree's root.
    j = next_joint(cpu, j, joint_flags, first);
  }
  call_args<self, at::TUL_AObjInvokeCallBacks>(cpu);
}

// The per-frame skeleton step. Without a blend the skeleton is animated directly; during a blend
// both trees are animated and the blend skeleton's pose is mixed into the skeleton. Afterwards the
// frame counters are brought up to date. ftAnim_8006EBE8 sets the blend length and elapsed time
// that this reads.
void ftAnim_8006E9B4(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006E9B4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // An animation id of -1 means there is nothing to play, and the frame counters keep their
  // values.
  if (i32(rt::read32(cpu, fp + f::anim_id)) == -1) return;
  const u32 root = gobj_object(cpu, gobj);
  ppc::fcmp(cpu.regs, 0, c1(cpu), f32_at(cpu, fp + f::anim_blend_a));
  // Condition bit 2 is the equal bit of the compare. A NaN length compares unequal and so takes
  // the blending path.
  if ((cpu.regs.cr & rt::cr_bit(2)) != 0) {
    // The pose flag is cleared over the whole tree before the joints are animated directly,
    // without a blended pose in between.
    call_args<self, at::TUL_JObjClearFlagsAll>(cpu, root, kPoseFlag);
    if (anim_flag(cpu, fp, kRootMotion))
      root_motion_pass<0>(cpu, fp, root, part::joint);
    else
      call_args<self, at::ftAnim_8006E7B8, 0>(cpu, fp, 0);
  } else {
    const u32 blend_root = rt::read32(cpu, fp + f::anim_jobj_2);
    call_args<self, at::lbGetJObjFramerate>(cpu, blend_root);
    // The rate is read from the blend tree itself, so the blend advances at the speed at which
    // that animation really runs.
    const f64 rate = cpu.regs.fpr[1].ps0;
    // anim_blend_a is the blend's length and anim_blend_b the time elapsed in it.
    store_f32(cpu, fp + f::anim_blend_b, ppc::fadds(f32_at(cpu, fp + f::anim_blend_b), rate));
    f64 w1;
    f64 w2;
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + f::anim_blend_a), f32_at(cpu, fp + f::anim_blend_b))) {
      // The elapsed time is held at the length, so it does not grow while the fighter stays in
      // this state. The weights then mean the blend skeleton's pose alone.
      store_f32(cpu, fp + f::anim_blend_b, f32_at(cpu, fp + f::anim_blend_a));
      w1 = c2(cpu);
      w2 = c1(cpu);
    } else {
      const f64 left = ppc::fsubs(f32_at(cpu, fp + f::anim_blend_a), f32_at(cpu, fp + f::anim_blend_b));
      // The skeleton already holds the last mixed pose, so each step covers a share of what is
      // left. With length 4 and rate 1 the weights are 1/4, 1/3 and 1/2, then the full pose.
      // Against a fixed target that gives 1/4, 1/2, 3/4 and all of the way, an even blend.
      w1 = ppc::fdivs(rate, ppc::fadds(rate, left));
      // The second weight belongs to the skeleton's present pose and completes the first one to
      // c2.
      w2 = ppc::fsubs(c2(cpu), w1);
    }
    // The skeleton's own joints are animated first and the blend pose is put over them afterwards;
    // the reverse order would overwrite the mixed pose.
    call_args<self, at::ftAnim_8006E7B8, 1>(cpu, fp, 0);
    // During a blend the root motion is taken from the blend tree, which carries the animation
    // that is starting or has just started.
    if (anim_flag(cpu, fp, kRootMotion))
      root_motion_pass<1>(cpu, fp, blend_root, part::blend_joint);
    else
      call_args<self, at::TUL_JObjAnimAll>(cpu, blend_root);
    ppc::fcmp(cpu.regs, 0, w2, c1(cpu));
    // A second weight equal to c1 means that nothing of the old pose remains, so the pose is
    // copied instead of interpolated. Both calls start at part 1 and leave the root alone.
    if ((cpu.regs.cr & rt::cr_bit(2)) == 0) {
      set_f1_f2(cpu, w1, w2);
      call_args<self, at::ftAnim_8006FE9C>(cpu, fp, 1);
    } else {
      call_args<self, at::ftAnim_8006FF74>(cpu, fp, 1);
    }
  }
  // A current frame below the recorded one shows that the animation has looped. The frames of the
  // finished round are added to the running total: with a recorded frame of 29, a rate of 1 and a
  // new frame of 0, the total grows by 30.
  if (anim_flag(cpu, fp, kKeepFrameCount)) {
    call_args<self, at::ftAnim_8006F3DC, 0>(cpu, gobj);
    if (fcmp_less(cpu.regs, cpu.regs.fpr[1].ps0, f32_at(cpu, fp + f::anim_frame))) {
      const f64 gained = ppc::fadds(f32_at(cpu, fp + f::anim_frame), f32_at(cpu, fp + f::pulse_value));
      store_f32(cpu, fp + f::anim_frame_aux, ppc::fadds(f32_at(cpu, fp + f::anim_frame_aux), gained));
    }
  }
  // The new frame is recorded last, because the loop test above needs the previous one.
  call_args<self, at::ftAnim_8006F3DC, 1>(cpu, gobj);
  store_f32(cpu, fp + f::anim_frame, cpu.regs.fpr[1].ps0);
}

// The order matters: the skeleton step passes over slot-driven parts, and ftAnim_800707B0 fills
// them in afterwards. ftAction_80073240 runs between the two, once the new frame has been
// recorded.
void ftAnim_8006EBA4(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006EBA4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_args<self, at::ftAnim_8006E9B4>(cpu, gobj);
  call_args<self, at::ftAction_80073240>(cpu, gobj);
  call_args<self, at::ftAnim_800707B0>(cpu, gobj);
  call_args<self, at::ftCo_800DB500>(cpu, gobj);
}

// Starts the descriptor held in the fighter's anim_ready word on the whole body. f1 is the start
// frame, f2 the rate and f3 the blend length. A length equal to c1 puts the animation straight
// onto the skeleton; any other length puts it onto the blend skeleton and lets ftAnim_8006E9B4 mix
// it in.
void ftAnim_8006EBE8(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006EBE8;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  // Start and rate are kept as whole register pairs, because the calls before their use overwrite
  // f1 and f2.
  const rt::Fpr start = cpu.regs.fpr[1];
  const rt::Fpr rate = cpu.regs.fpr[2];
  const f64 length = cpu.regs.fpr[3].ps0;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 skeleton = gobj_object(cpu, gobj);
  const u32 blend = rt::read32(cpu, fp + f::anim_jobj_2);
  // Old animations are removed from both trees before new tracks are bound; removing them later
  // would take the new ones away too.
  call_args<self, at::ftAnim_80070758, 0>(cpu, skeleton);
  call_args<self, at::ftAnim_80070758, 1>(cpu, blend);
  ppc::fcmp(cpu.regs, 0, c1(cpu), length);
  if ((cpu.regs.cr & rt::cr_bit(2)) != 0) {
    // The rest pose comes before the tracks, so channels that the new animation does not drive
    // start from the rest pose instead of the previous animation's last values.
    call_args<self, at::ftAnim_8006FA58>(cpu, fp, 1, model_first_child(cpu, fp));
    call_args<self, at::ftAnim_8006FE08, 0>(cpu, fp, 0);
    cpu.regs.fpr[1] = start;
    call_args<self, at::ftAnim_80070710, 0>(cpu, skeleton);
    if (anim_flag(cpu, fp, kLoopStart)) set_loop<self, 0>(cpu, skeleton);
    set_rate<self, 1>(cpu, skeleton, rate);
  } else {
    // When blending, the rest pose goes to the blend skeleton and the skeleton keeps the pose it
    // is showing, which is the starting point of the blend.
    call_args<self, at::ftAnim_8006FB88>(cpu, fp, 1, model_first_child(cpu, fp));
    call_args<self, at::ftAnim_8006FE08, 1>(cpu, fp, 1);
    start_on_both<self, 1, 2>(cpu, fp, blend, skeleton, start, rate);
  }
  // The length is stored once the trees are ready, and the elapsed time restarts, so the next
  // skeleton step begins the new blend from its first frame.
  store_f32(cpu, fp + f::anim_blend_a, length);
  store_f32(cpu, fp + f::anim_blend_b, c1(cpu));
}

// Puts the animation of motion r4 on the blend skeleton alone. r3 is the fighter. The skeleton's
// own tracks and the stored blend length and elapsed time are not touched.
void ftAnim_8006EDD0(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006EDD0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = cpu.regs.gpr[3];
  const u32 motion = cpu.regs.gpr[4];
  // The start frame is taken from f1 and rounded before the calls below can change the register.
  const f64 start = float_argument(cpu.regs.fpr[1].ps0);
  const rt::Fpr rate = cpu.regs.fpr[2];
  const u32 blend = rt::read32(cpu, fp + f::anim_jobj_2);
  call_args<self, at::ftAnim_80070758>(cpu, blend);
  call_args<self, at::ftAnim_8006FB88>(cpu, fp, 1, model_first_child(cpu, fp));
  const u32 tree = call_args<self, at::ftData_80085E50>(cpu, fp, motion);
  // The tree is passed in r5 and bound from part 0, so the whole blend skeleton receives tracks.
  call_args<self, at::ftAnim_80070A10>(cpu, fp, 0, tree);
  set_fpr(cpu.regs, 1, start);
  call_args<self, at::ftAnim_80070710>(cpu, blend);
  const u32 entry = call_args<self, at::ftData_80085FD4>(cpu, fp, motion);
  // The loop bit comes from the entry of the given motion and not from the fighter's packed word,
  // which describes the motion in progress.
  if ((rt::read8(cpu, entry + 0x10) & kLoopStart) != 0) set_loop<self, 0>(cpu, blend);
  set_rate<self, 1>(cpu, blend, rate);
}

// Restarts the sub-tree of part r4 from the descriptor in r5, at frame f1 and rate f2.
// ftAnim_80070CC4 uses it when a slot gives its parts back. Their slot-driven flag must already be
// clear, or the rest pose, the tracks and the final pass would leave them out.
void ftAnim_8006EED4(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006EED4;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = cpu.regs.gpr[3];
  const u32 p = cpu.regs.gpr[4];
  const u32 desc = cpu.regs.gpr[5];
  const rt::Fpr rate = cpu.regs.fpr[2];
  const u32 j0 = part_word(cpu, fp, p, part::joint);
  const f64 length = f32_at(cpu, fp + f::anim_blend_a);
  const f64 start = float_argument(cpu.regs.fpr[1].ps0);
  // A nonzero blend length means that the blend skeleton is in use, so the sub-tree has to be
  // rebuilt there as well as started on the skeleton.
  if (length != 0.0) {
    const u32 j1 = part_word(cpu, fp, p, part::blend_joint);
    const u32 d = call_args<self, at::ftAnim_8006F994, 0>(cpu, fp, j0, rt::read32(cpu, fp + f::model_desc));
    // The descriptor found for the joint is the root of the rest pose, and `p` is the part that
    // this root stands for.
    call_args<self, at::ftAnim_8006FB88>(cpu, fp, p, d);
    call_args<self, at::ftAnim_8006F954, 0>(cpu, fp, p, 1, desc);
    // The rounded start frame is placed in both halves of the register pair for the two requests.
    start_on_both<self, 0, 0>(cpu, fp, j1, j0, rt::Fpr{start, start}, rate);
    // The blend joints are evaluated at once, so the next hand-over does not read the bare rest
    // pose from them.
    call_args<self, at::TUL_JObjAnimAll>(cpu, j1);
  } else {
    const u32 d = call_args<self, at::ftAnim_8006F994, 1>(cpu, fp, j0, rt::read32(cpu, fp + f::model_desc));
    call_args<self, at::ftAnim_8006FA58>(cpu, fp, p, d);
    call_args<self, at::ftAnim_8006F954, 1>(cpu, fp, p, 0, desc);
    set_fpr(cpu.regs, 1, start);
    call_args<self, at::ftAnim_80070710, 2>(cpu, j0);
    // On this path the loop bit is looked up in the data of the current animation id, while
    // start_on_both reads it from the packed word.
    const u32 entry = call_args<self, at::ftData_80085FD4>(cpu, fp, rt::read32(cpu, fp + f::anim_id));
    if ((rt::read8(cpu, entry + 0x10) & kLoopStart) != 0) set_loop<self, 4>(cpu, j0);
    set_rate<self, 5>(cpu, j0, rate);
  }
  // Both paths end by animating the skeleton's sub-tree, so its joints show the requested frame
  // without waiting for the next step.
  call_args<self, at::ftAnim_8006E7B8>(cpu, fp, p);
}

// Sets the rate at once in all cases; ftAnim_SetAnimRate is the variant that can hold it back.
void ftAnim_8006F0FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  set_both_rates<at::ftAnim_8006F0FC>(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.fpr[1]);
}

void ftAnim_SetAnimRate(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const rt::Fpr rate = cpu.regs.fpr[1];
  // While this flag is set the trees keep their present rate, and the request is just noted in
  // pulse_step.
  if (flag(cpu, fp, kRateOnlyRecorded)) {
    store_f32(cpu, fp + f::pulse_step, float_argument(rate.ps0));
    return;
  }
  set_both_rates<at::ftAnim_SetAnimRate>(cpu, gobj, fp, rate);
}

// Returns 1 as soon as one eligible part of the active skeleton reports a nonzero result, and 0
// when none does. Parts driven by slots do not count, so a part animation alone does not keep this
// true.
void ftAnim_IsFramesRemaining(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_IsFramesRemaining;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 word = selected_joint_word(f32_at(cpu, fp + f::anim_blend_a));
  for (u32 i = 0; i < part_count(cpu, rt::read32(cpu, fp + f::kind)); ++i) {
    if (!eligible(part_flags(cpu, fp, i))) continue;
    if (call_args<self, at::lb_8000B074>(cpu, part_word(cpu, fp, i, word)) != 0) {
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  cpu.regs.gpr[3] = 0;
}

void ftAnim_8006F368(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006F368;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = cpu.regs.gpr[3];
  const u32 word = selected_joint_word(f32_at(cpu, fp + f::anim_blend_a));
  const u32 running = call_args<self, at::lb_8000B074>(cpu, part_word(cpu, fp, cpu.regs.gpr[4], word));
  // The query's result is reduced to exactly 0 or 1. Unlike ftAnim_IsFramesRemaining, this takes
  // the fighter and one part index, and it does not test the part's flags.
  cpu.regs.gpr[3] = running != 0 ? 1 : 0;
}

// Returns the current frame in f1. During a blend the blend skeleton is asked. Otherwise the first
// eligible part with an animation object gives the frame for the whole body, which works because
// the parts are started and rated together.
void ftAnim_8006F3DC(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006F3DC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  ppc::fcmp(cpu.regs, 0, f32_at(cpu, fp + f::anim_blend_a), c1(cpu));
  // The test is for equality with c1, so a NaN length goes to the blend skeleton, in line with the
  // skeleton step.
  if ((cpu.regs.cr & rt::cr_bit(2)) == 0) {
    call_args<self, at::lbGetJObjCurrFrame>(cpu, rt::read32(cpu, fp + f::anim_jobj_2));
    return;
  }
  const u32 count = part_count(cpu, rt::read32(cpu, fp + f::kind));
  for (u32 i = 0; i < count; ++i) {
    if (!eligible(part_flags(cpu, fp, i))) continue;
    // A part may be eligible and still have no animation object, when its tracks do not exist; the
    // search then goes on to the next part.
    const u32 aobj = rt::read32(cpu, part_word(cpu, fp, i, part::joint) + tul_jobj::aobj);
    if (aobj != 0) {
      set_fpr(cpu.regs, 1, f32_at(cpu, aobj + tul_aobj::current_frame));
      return;
    }
  }
  // No part has an animation: f1 stays as the caller left it.
  rt::check_unset_register(cpu);
}

void ftAnim_8006F484(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006F484;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 skeleton = gobj_object(cpu, gobj);
  const bool blending = f32_at(cpu, fp + f::anim_blend_a) != 0.0;
  // The end frame is left in f1 by the call and is returned unchanged.
  call_args<self, at::lbGetJObjEndFrame>(cpu, blending ? rt::read32(cpu, fp + f::anim_jobj_2) : skeleton);
}

// Binds an own-layout descriptor to the whole body, on the skeleton or, with r4 nonzero, on the
// blend skeleton. Entries carry no part number: each belongs to the next animated part, so the
// scan below must pass over exactly the parts that the stream leaves out.
void ftAnim_8006F4C8(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006F4C8;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = cpu.regs.gpr[3];
  const u32 word = cpu.regs.gpr[4] != 0 ? part::blend_joint : part::joint;
  const u32 desc = cpu.regs.gpr[5];
  TrackStream s = track_stream(cpu, desc);
  const u32 mask = group_mask(cpu, fp);
  for (u32 g = 0; !stream_ended(cpu, s); advance(cpu, s)) {
    // If part 0 is not animated and part 1 is, the first entry goes to part 1 and the search for
    // the second begins at part 2.
    u32 i = g;
    while ((part_flags(cpu, fp, i) & part::kAnimated) == 0) ++i;
    while ((part_flags(cpu, fp, i) & part::kGroupYield) != 0 &&
           !index_present<self>(cpu, rt::read32(cpu, fp + f::kind), i, mask))
      ++i;
    g = i + 1;
    // Guards against a stream with more entries than the body has parts. The test stands before
    // the joint is looked up, and it is signed as in the guest.
    if (i32(i) > i32(kMaxTrackPart)) {
      print_from<self, at::OSReport>(cpu, {at::lbl_803C0670, rt::read8(cpu, fp + f::player_slot)});
      call___assert(cpu, at::lbl_803C0658, 767, sda_address(cpu, at::lbl_804D3A18));
    }
    const u8 flags = part_flags(cpu, fp, i);
    // A part that is not bound still uses up its entry, since the loop advances the stream either
    // way.
    if ((flags & part::kNoAnim) == 0 && (flags & part::kSlotDriven) == 0)
      bind_tracks<self>(cpu, part_word(cpu, fp, i, word), desc, s);
  }
}

// Binds a descriptor made for another kind's layout to the sub-tree of part r4. Indices count
// through the layout's parts, and bind_foreign_tracks translates each one to this fighter's part.
void ftAnim_8006F628(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006F628;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = cpu.regs.gpr[3];
  const u32 first = cpu.regs.gpr[4];
  const u32 word = cpu.regs.gpr[5] != 0 ? part::blend_joint : part::joint;
  const u32 desc = rt::read32(cpu, fp + f::anim_ready);
  TrackStream s = track_stream(cpu, desc);
  const u32 mask = group_mask(cpu, fp);
  // Groups are looked up for the layout's kind, not the fighter's, because the stream was laid out
  // for that kind.
  const u32 layout = layout_kind(cpu, fp);
  const u8 first_depth = part_depth(cpu, fp, first);
  // Index and stream move together: the stream advances by one entry and the index by one, and the
  // search below then passes the groups that are switched off.
  for (u32 i = skip_to_part<self>(cpu, s, layout, first, mask); !stream_ended(cpu, s); advance(cpu, s), ++i) {
    i = next_layout_index<self, 1>(cpu, layout, i, mask);
    if (i != first && part_depth(cpu, fp, i) <= first_depth) return;
    bind_foreign_tracks<self>(cpu, fp, word, desc, s, layout, i);
  }
}

void ftAnim_8006F7C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const rt::Regs& r = cpu.regs;
  bind_subtree_tracks<at::ftAnim_8006F7C8>(cpu, r.gpr[3], r.gpr[4], r.gpr[5] != 0 ? part::blend_joint : part::joint,
                                           r.gpr[6]);
}

// Chooses between the two sub-tree binders by comparing the fighter's kind with the layout kind in
// the packed word. Both paths use the descriptor in anim_ready, so that word must be set before
// the call.
void ftAnim_8006F954(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006F954;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = cpu.regs.gpr[3];
  const u32 first = cpu.regs.gpr[4];
  const u32 selector = cpu.regs.gpr[5];
  if (rt::read32(cpu, fp + f::kind) == layout_kind(cpu, fp))
    call_args<self, at::ftAnim_8006F7C8>(cpu, fp, first, selector, rt::read32(cpu, fp + f::anim_ready));
  else
    call_args<self, at::ftAnim_8006F628>(cpu, fp, first, selector);
}

// Finds the descriptor node for a joint of either skeleton: r3 is the fighter, r4 the joint and r5
// the root of the descriptor tree.
void ftAnim_8006F994(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006F994;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = cpu.regs.gpr[3];
  // Without a match r3 keeps what the last call left (or the fighter).
  find_part_descriptor<self, 0>(cpu, fp, cpu.regs.gpr[4], sp + kCursorWord, sp + kDepthWord, cpu.regs.gpr[5]);
}

// Acts on the visible skeleton and leaves each joint's pose flag as it is.
void ftAnim_8006FA58(Cpu& cpu) { put_rest_pose<at::ftAnim_8006FA58, part::joint, false>(cpu); }

// Acts on the blend skeleton and also takes the pose flag off parts without animation, which no
// track will set up afterwards.
void ftAnim_8006FB88(Cpu& cpu) { put_rest_pose<at::ftAnim_8006FB88, part::blend_joint, true>(cpu); }

void ftAnim_8006FCE4(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006FCE4;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = cpu.regs.gpr[3];
  const u32 word = cpu.regs.gpr[4] != 0 ? part::blend_joint : part::joint;
  const u32 desc = rt::read32(cpu, fp + f::anim_ready);
  TrackStream s = track_stream(cpu, desc);
  const u32 mask = group_mask(cpu, fp);
  const u32 layout = layout_kind(cpu, fp);
  // There is no depth test here: the whole stream is bound, from index 0 to the end byte. The
  // sub-tree form is ftAnim_8006F628.
  for (u32 i = 0; !stream_ended(cpu, s); advance(cpu, s), ++i) {
    i = next_layout_index<self, 0>(cpu, layout, i, mask);
    bind_foreign_tracks<self>(cpu, fp, word, desc, s, layout, i);
  }
}

// The whole-body counterpart of ftAnim_8006F954, with the same choice by kind. A selector of 0
// means the skeleton and any other value the blend skeleton.
void ftAnim_8006FE08(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006FE08;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = cpu.regs.gpr[3];
  const u32 selector = cpu.regs.gpr[4];
  if (rt::read32(cpu, fp + f::kind) == layout_kind(cpu, fp))
    call_args<self, at::ftAnim_8006F4C8>(cpu, fp, selector, rt::read32(cpu, fp + f::anim_ready));
  else
    call_args<self, at::ftAnim_8006FCE4>(cpu, fp, selector);
}

// Creates the blend skeleton from the model's descriptor and stores its root in the fighter.
// Functions that use the blend tree depend on this having run.
void ftAnim_8006FE48(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_8006FE48;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 root = call_args<self, at::ftParts_8007482C>(cpu, rt::read32(cpu, fp + f::model_desc));
  rt::write32(cpu, fp + f::anim_jobj_2, root);
  // A zero word is 0.0 as a float, so the fighter starts with no blend length and no elapsed time.
  rt::write32(cpu, fp + f::anim_blend_a, 0);
  rt::write32(cpu, fp + f::anim_blend_b, 0);
  // Comes after the root has been stored in the fighter, so the call can find the blend skeleton
  // there.
  call_args<self, at::ftParts_8007462C>(cpu, gobj);
}

void ftAnim_8006FE9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The weights are saved as rounded locals, and hand_over_pose reloads them for each part it
  // interpolates.
  const f64 a = float_argument(cpu.regs.fpr[1].ps0);
  const f64 b = float_argument(cpu.regs.fpr[2].ps0);
  hand_over_pose<at::ftAnim_8006FE9C>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], true, a, b);
}

void ftAnim_8006FF74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // With `blend` false the two weights are not used, so the zeros passed here have no effect.
  hand_over_pose<at::ftAnim_8006FF74>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], false, 0.0, 0.0);
}

// Starts at part r4 with the descriptor tree in r5 and the weights in f1 and f2, and writes to the
// skeleton's joints.
void ftAnim_80070010(Cpu& cpu) { put_subtree_pose<at::ftAnim_80070010, part::joint>(cpu); }

// The same pass for the blend skeleton's joints.
void ftAnim_80070108(Cpu& cpu) { put_subtree_pose<at::ftAnim_80070108, part::blend_joint>(cpu); }

// Arguments in order: the fighter, the source record, the set to fill and the table of model parts
// in which the textures are looked up.
void ftAnim_80070200(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  set_up_tex_anim_set<at::ftAnim_80070200>(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6]);
}

void ftAnim_80070308(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_80070308;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  const u32 kind = rt::read32(cpu, fp + f::kind);
  const u32 costume = rt::read8(cpu, fp + f::costume_id);
  const u32 costumes = rt::read32(cpu, at::CostumeListsForeachCharacter + 8 * kind);
  // Costume entries are 24 bytes, and the material animation tree is the word at +4: for costume 2
  // that is byte 52 of the kind's list.
  const u32 mat_anims = rt::read32(cpu, costumes + 24 * costume + 4);
  // The material animations are added before the texture set is built, because set_up_tex_anim_set
  // requires each texture to have an animation object already.
  call_args<self, at::TUL_JObjAddAnimAll>(cpu, root, 0, mat_anims, 0);
  set_fpr(cpu.regs, 1, 0.0);
  call_args<self, at::TUL_JObjReqAnimAll>(cpu, root);
  const u32 source = rt::read32(cpu, kind_data(cpu, fp) + kKindPartIndexRecord) + kOwnTexAnimSource;
  // The set lives in the fighter itself; the same place is used by ftAnim_800704F0 and
  // ftAnim_80070654.
  set_up_tex_anim_set<self>(cpu, fp, source, fp + f::tex_anim_set, fp + f::model_parts);
}

// Shows frame f1 on texture r5 of the set in r4. It works on any set, and neither calls the kind's
// callback nor sets the fighter's flag.
void ftAnim_80070458(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_80070458;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = cpu.regs.gpr[3];
  const u32 set = cpu.regs.gpr[4];
  const u32 n = cpu.regs.gpr[5];
  // The frame is taken from f1 before the index check, whose report may overwrite the register.
  const f64 x = cpu.regs.fpr[1].ps0;
  check_texture_index<self>(cpu, fp, set, n);
  show_frame<self>(cpu, set + tex_set::textures + 4 * n, x);
}

// Shows frame f1 on texture r4 of the fighter's own set, then lets the kind's callback follow with
// the same texture number and frame. The flag set at the end is cleared again by ftAnim_80070654.
void ftAnim_800704F0(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_800704F0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 n = cpu.regs.gpr[4];
  const f64 x = cpu.regs.fpr[1].ps0;
  const u32 fp = gobj_user_data(cpu, gobj);
  check_texture_index<self>(cpu, fp, fp + f::tex_anim_set, n);
  show_frame<self>(cpu, fp + f::tex_anim_set + tex_set::textures + 4 * n, x);
  if (const u32 callback = kind_callback(cpu, fp, 1); callback != 0) {
    set_args(cpu, {gobj, n});
    // The frame is loaded into f1 again because show_frame has used the register since.
    set_fpr(cpu.regs, 1, float_argument(x));
    call_pointer_from<self>(cpu, callback);
  }
  set_flag(cpu, fp, kTexFrameShown, true);
}

// r3 is the address of a set, not a fighter, so this also serves sets kept elsewhere.
void ftAnim_800705E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  reset_textures<at::ftAnim_800705E0>(cpu, cpu.regs.gpr[3], zero_frame);
}

// Undoes ftAnim_800704F0: it puts the fighter's own textures back to the rest frame, runs the
// kind's reset callback if there is one, and clears the flag.
void ftAnim_80070654(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_80070654;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  reset_textures<self>(cpu, fp + f::tex_anim_set, c1);
  if (const u32 callback = kind_callback(cpu, fp, 0); callback != 0) {
    set_args(cpu, {gobj});
    call_pointer_from<self>(cpu, callback);
  }
  set_flag(cpu, fp, kTexFrameShown, false);
  // r3 is cleared in all cases, although the port is registered as returning nothing.
  cpu.regs.gpr[3] = 0;
}

// Requests frame f1 on the whole tree below the joint in r3. The frame is rounded to single
// precision first.
void ftAnim_80070710(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.fpr[1].ps0 = float_argument(cpu.regs.fpr[1].ps0);
  call_args<at::ftAnim_80070710, at::TUL_JObjReqAnimAllByFlags>(cpu, cpu.regs.gpr[3], kJointAnimFlags);
}

// The single-joint form of ftAnim_80070710: joints below the given one are not requested.
void ftAnim_80070734(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.fpr[1].ps0 = float_argument(cpu.regs.fpr[1].ps0);
  call_args<at::ftAnim_80070734, at::TUL_JObjReqAnimByFlags>(cpu, cpu.regs.gpr[3], kJointAnimFlags);
}

// Uses the same flag mask as the requests, so it removes the joint animations and leaves other
// kinds in place.
void ftAnim_80070758(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::ftAnim_80070758, at::TUL_JObjRemoveAnimAllByFlags>(cpu, cpu.regs.gpr[3], kJointAnimFlags);
}

// Puts all five slots into the idle state with no request. Lengths and progress are left as they
// are, because idle slots are passed over before those fields are read.
void ftAnim_8007077C(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  for (u32 s = 0; s < 5; ++s) {
    rt::write8(cpu, slot_at(fp, s) + slot::applied, 0xFF);
    rt::write8(cpu, slot_at(fp, s) + slot::requested, 0xFF);
  }
}

// Advances the busy slots and brings their parts' poses from the blend skeleton to the skeleton.
// It is the slots' counterpart of the blend in ftAnim_8006E9B4, with its own length and step for
// each slot.
void ftAnim_800707B0(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_800707B0;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  for (u32 s = 0; s < 5; ++s) {
    const u32 sl = slot_at(fp, s);
    if (rt::read8(cpu, sl + slot::applied) == 0xFF) continue;
    const u32 desc = part_anim_desc(cpu, fp, s);
    const u32 list = rt::read32(cpu, desc + desc_field::part_list);
    store_f32(cpu, sl + slot::progress, ppc::fadds(f32_at(cpu, sl + slot::progress), f32_at(cpu, sl + slot::step)));
    const f64 length = f32_at(cpu, sl + slot::length);
    f64 w;
    f64 v;
    // Once the length is reached, the progress is held there. The slot stays busy and copies the
    // full pose on each later run until it is released.
    if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, sl + slot::progress), length)) {
      store_f32(cpu, sl + slot::progress, length);
      w = 1.0;
      v = 0.0;
    } else {
      const f64 step = f32_at(cpu, sl + slot::step);
      const f64 left = ppc::fsubs(f32_at(cpu, sl + slot::length), f32_at(cpu, sl + slot::progress));
      // The share of the remaining way, as in the body blend. With length 8 and step 2 the first
      // run has progress 2 and 6 left, so the weight is 2 / 8 and the old pose keeps 3/4.
      w = ppc::fdivs(step, ppc::fadds(step, left));
      v = ppc::fsubs(1.0, w);
    }
    for (u32 i = 0; i < rt::read16(cpu, desc + desc_field::part_count); ++i) {
      const u32 p = rt::read8(cpu, list + i);
      // Listed parts that the animation tree did not claim have no slot flag, and they stay under
      // the main animation.
      if ((part_flags(cpu, fp, p) & part::kSlotDriven) == 0) continue;
      const u32 from = part_word(cpu, fp, p, part::blend_joint);
      const u32 to = part_word(cpu, fp, p, part::joint);
      // A zero second weight marks a finished blend, for which the pose is copied outright.
      if (v != 0.0) {
        set_f1_f2(cpu, w, v);
        call_args<self, at::lb_8000C490>(cpu, from, to, to);
      } else {
        call_args<self, at::lbCopyJObjSRT>(cpu, from, to);
      }
    }
  }
}

// Binds an animation tree, r5, to the blend skeleton from part r4 on, and marks the parts it
// drives. The fighter is in r3.
void ftAnim_80070904(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_80070904;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = cpu.regs.gpr[3];
  walk_parts<self, at::ftAnim_GetNextAnimJointInTree>(
      cpu, fp, sp + kCursorWord, sp + kDepthWord, cpu.regs.gpr[5], cpu.regs.gpr[4], [&](u32 p, u32 node) {
        // A node whose word at +0x8 is zero carries no animation. Its part is not marked, so it
        // keeps following the main animation.
        if ((part_flags(cpu, fp, p) & part::kNoAnim) != 0 || rt::read32(cpu, node + 0x8) == 0) return false;
        const u32 j = part_word(cpu, fp, p, part::blend_joint);
        call_args<self, at::TUL_JObjAddAnim>(cpu, j, node, 0, 0);
        call_args<self, at::TUL_JObjClearFlags>(cpu, j, kPoseFlag);
        set_fpr(cpu.regs, 1, c1(cpu));
        call_args<self, at::TUL_JObjReqAnimByFlags>(cpu, j, kJointAnimFlags);
        // The joint is evaluated at the rest frame at once, so the blend step finds the part
        // animation's pose there.
        call_args<self, at::TUL_JObjAnim>(cpu, j);
        const u32 flags = part_entry(cpu, fp, p) + part::flags;
        // This bit takes the part away from the main animation: eligible turns false for it, and
        // ftAnim_800707B0 starts to handle it.
        rt::write8(cpu, flags, u8(rt::read8(cpu, flags) | part::kSlotDriven));
        return false;
      });
}

// Binds the descriptor in r5 to the blend skeleton from part r4 on. Unlike ftAnim_8006F7C8 it
// takes no selector.
void ftAnim_80070A10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const rt::Regs& r = cpu.regs;
  bind_subtree_tracks<at::ftAnim_80070A10>(cpu, r.gpr[3], r.gpr[4], part::blend_joint, r.gpr[5]);
}

// Starts animation k of slot s with a blend of length f1. ftAnim_800707B0 then carries the parts
// from the pose they show to the new one.
void ftAnim_ApplyPartAnim(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_ApplyPartAnim;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 s = cpu.regs.gpr[4];
  const u32 k = cpu.regs.gpr[5];
  const f64 length = float_argument(cpu.regs.fpr[1].ps0);
  const u32 desc = part_anim_desc(cpu, fp, s);
  const u32 sl = slot_at(fp, s);
  rt::write8(cpu, sl + slot::applied, u8(k));
  store_f32(cpu, sl + slot::length, length);
  // The progress starts from zero even when the slot was busy, so a new part animation begins its
  // blend from the pose now on the skeleton.
  store_f32(cpu, sl + slot::progress, 0.0);
  f64 step = 0.0;
  // The step is worked out only for a nonzero length, which avoids a division by zero. With length
  // 0 the step stays 0, and the next run finds progress 0 not below length 0 and copies the pose.
  if (length != 0.0) {
    call_args<self, at::lb_8000BFF0>(cpu, anim_tree(cpu, desc, k));
    // If the call returns 2 for the tree and the length is 8, the step is 0.25 and the progress
    // reaches the length after 32 runs.
    step = ppc::fdivs(cpu.regs.fpr[1].ps0, length);
  }
  store_f32(cpu, sl + slot::step, step);
  call_args<self, at::ftAnim_80070904>(cpu, fp, rt::read16(cpu, desc + desc_field::first_part),
                                       anim_tree(cpu, desc, k));
}

void ftAnim_80070C48(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 s = cpu.regs.gpr[4];
  const u8 request = rt::read8(cpu, slot_at(gobj_user_data(cpu, gobj), s) + slot::requested);
  // 0xFF means that nothing was requested, and the slot is left exactly as it is.
  if (request == 0xFF) return;
  apply_request<at::ftAnim_80070C48>(cpu, gobj, s, request, 0.0);
}

// Releases one slot and returns its parts to the main animation: the slot flags come off first,
// then the sub-tree is restarted at the current frame, or set to the rest pose when there is no
// main animation.
void ftAnim_80070CC4(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_80070CC4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 s = cpu.regs.gpr[4];
  const u32 sl = slot_at(fp, s);
  // As a signed byte 0xFF is -1, so an idle slot returns here without touching any part.
  const i8 applied = i8(rt::read8(cpu, sl + slot::applied));
  if (applied == -1) return;
  const u32 desc = part_anim_desc(cpu, fp, s);
  // The walk state of the animation tree at sp+28/sp+36, of the descriptor tree at sp+20/sp+24.
  walk_parts<self, at::ftAnim_GetNextAnimJointInTree, 0>(
      cpu, fp, sp + 28, sp + 36, anim_tree(cpu, desc, u32(i32(applied))),
      rt::read16(cpu, desc + desc_field::first_part), [&](u32 p, u32) {
        // The same tree and start part are walked as when the animation was applied, so the walk
        // reaches the parts that were marked then.
        const u32 flags = part_entry(cpu, fp, p) + part::flags;
        if (const u8 b = rt::read8(cpu, flags); (b & part::kSlotDriven) != 0)
          rt::write8(cpu, flags, u8(b & ~part::kSlotDriven));
        return false;
      });
  // The slot is idle before the sub-tree restarts, so it takes no further part in the blend steps.
  rt::write8(cpu, sl + slot::applied, 0xFF);
  const u32 first = rt::read16(cpu, desc + desc_field::first_part);
  if (const u32 anim = rt::read32(cpu, fp + f::anim_ready); anim != 0) {
    // The recorded frame and rate make the returning parts join the body's animation at the point
    // it has reached, instead of starting over.
    set_f1_f2(cpu, f32_at(cpu, fp + f::anim_frame), f32_at(cpu, fp + f::pulse_value));
    call_args<self, at::ftAnim_8006EED4>(cpu, fp, first, anim);
    return;
  }
  // Without a match the guest passes on a register it never set.
  const u32 root_joint = part_word(cpu, fp, first, part::joint);
  u32 match = cpu.regs.gpr[31];
  if (find_part_descriptor<self, 1>(cpu, fp, root_joint, sp + 20, sp + 24, rt::read32(cpu, fp + f::model_desc)))
    match = cpu.regs.gpr[3];
  else
    rt::check_unset_register(cpu);
  // Without a main animation the parts go back to the rest pose on the skeleton, from the slot's
  // first part on.
  call_args<self, at::ftAnim_8006FA58>(cpu, fp, rt::read16(cpu, desc + desc_field::first_part), match);
}

// Applies the pending requests of all five slots in one go. The request bytes are not cleared, so
// a later call applies the same animations again.
void ftAnim_80070E74(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_80070E74;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const f64 fill = c1(cpu);
  for (u32 s = 0; s < 5; ++s) {
    // The fighter's address is fetched from the game object on each turn, since apply_request
    // makes guest calls in between.
    const u8 request = rt::read8(cpu, slot_at(gobj_user_data(cpu, gobj), s) + slot::requested);
    if (i8(request) == -1) continue;
    apply_request<self>(cpu, gobj, s, request, fill);
  }
}

// Frees all busy slots by clearing flags alone. Unlike ftAnim_80070CC4 it neither restarts the
// main animation on the parts nor sets a pose, so the joints keep their present state until
// something else writes to them.
void ftAnim_80070F28(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  for (u32 s = 0; s < 5; ++s) {
    const u32 sl = slot_at(fp, s);
    if (i8(rt::read8(cpu, sl + slot::applied)) == -1) continue;
    const u32 desc = part_anim_desc(cpu, fp, s);
    const u32 list = rt::read32(cpu, desc + desc_field::part_list);
    for (i32 k = 0; k < i32(rt::read16(cpu, desc + desc_field::part_count)); ++k) {
      const u32 flags = part_entry(cpu, fp, rt::read8(cpu, list + u32(k))) + part::flags;
      // The bit is cleared for each listed part whether or not it was set, which changes nothing
      // for parts without it.
      rt::write8(cpu, flags, u8(rt::read8(cpu, flags) & ~part::kSlotDriven));
    }
    rt::write8(cpu, sl + slot::applied, 0xFF);
  }
}

// Stores the request and nothing more; the value 0xFF withdraws an earlier one.
void ftAnim_80070FB4(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::write8(cpu, slot_at(fp, cpu.regs.gpr[4]) + slot::requested, u8(cpu.regs.gpr[5]));
}

// Reports whether the X rotation of common part 53 differs from the value seen at the last change:
// 1 after storing the new value, 0 when it is equal.
void ftAnim_80070FD0(Cpu& cpu) {
  constexpr u32 self = at::ftAnim_80070FD0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  const u32 i = call_args<self, at::ftParts_GetBoneIndex>(cpu, fp, kCommonPartMotionB);
  call_args<self, at::ftPartGetRotX>(cpu, fp, i);
  const f64 x = cpu.regs.fpr[1].ps0;
  // A NaN compares unequal, so it is stored and reported as a change.
  if (fcmp_equal(cpu.regs, x, f32_at(cpu, fp + f::x0100))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  store_f32(cpu, fp + f::x0100, float_argument(x));
  cpu.regs.gpr[3] = 1;
}

// The rows must stay in rising address order, which the assertion below checks at compile time.
// The last column names the register that holds the result, so it has to change together with a
// function's return.
constexpr game::Port kPorts[] = {
    {at::ftAnim_GetNextAnimJointInTree, ftAnim_GetNextAnimJointInTree, rt::return_kind::none},
    {at::ftAnim_GetNextMatAnimJointInTree, ftAnim_GetNextMatAnimJointInTree, rt::return_kind::none},
    {at::ftAnim_GetNextJointInTree, ftAnim_GetNextJointInTree, rt::return_kind::none},
    {at::ftAnim_8006DF0C, ftAnim_8006DF0C, rt::return_kind::none},
    {at::ftAnim_8006E054, ftAnim_8006E054, rt::return_kind::none},
    {at::ftAnim_8006E7B8, ftAnim_8006E7B8, rt::return_kind::none},
    {at::ftAnim_8006E9B4, ftAnim_8006E9B4, rt::return_kind::none},
    {at::ftAnim_8006EBA4, ftAnim_8006EBA4, rt::return_kind::none},
    {at::ftAnim_8006EBE8, ftAnim_8006EBE8, rt::return_kind::none},
    {at::ftAnim_8006EDD0, ftAnim_8006EDD0, rt::return_kind::none},
    {at::ftAnim_8006EED4, ftAnim_8006EED4, rt::return_kind::none},
    {at::ftAnim_8006F0FC, ftAnim_8006F0FC, rt::return_kind::none},
    {at::ftAnim_SetAnimRate, ftAnim_SetAnimRate, rt::return_kind::none},
    {at::ftAnim_IsFramesRemaining, ftAnim_IsFramesRemaining, rt::return_kind::r3},
    {at::ftAnim_8006F368, ftAnim_8006F368, rt::return_kind::r3},
    {at::ftAnim_8006F3DC, ftAnim_8006F3DC, rt::return_kind::f1},
    {at::ftAnim_8006F484, ftAnim_8006F484, rt::return_kind::f1},
    {at::ftAnim_8006F4C8, ftAnim_8006F4C8, rt::return_kind::none},
    {at::ftAnim_8006F628, ftAnim_8006F628, rt::return_kind::none},
    {at::ftAnim_8006F7C8, ftAnim_8006F7C8, rt::return_kind::none},
    {at::ftAnim_8006F954, ftAnim_8006F954, rt::return_kind::none},
    {at::ftAnim_8006F994, ftAnim_8006F994, rt::return_kind::r3},
    {at::ftAnim_8006FA58, ftAnim_8006FA58, rt::return_kind::none},
    {at::ftAnim_8006FB88, ftAnim_8006FB88, rt::return_kind::none},
    {at::ftAnim_8006FCE4, ftAnim_8006FCE4, rt::return_kind::none},
    {at::ftAnim_8006FE08, ftAnim_8006FE08, rt::return_kind::none},
    {at::ftAnim_8006FE48, ftAnim_8006FE48, rt::return_kind::none},
    {at::ftAnim_8006FE9C, ftAnim_8006FE9C, rt::return_kind::none},
    {at::ftAnim_8006FF74, ftAnim_8006FF74, rt::return_kind::none},
    {at::ftAnim_80070010, ftAnim_80070010, rt::return_kind::none},
    {at::ftAnim_80070108, ftAnim_80070108, rt::return_kind::none},
    {at::ftAnim_80070200, ftAnim_80070200, rt::return_kind::none},
    {at::ftAnim_80070308, ftAnim_80070308, rt::return_kind::none},
    {at::ftAnim_80070458, ftAnim_80070458, rt::return_kind::none},
    {at::ftAnim_800704F0, ftAnim_800704F0, rt::return_kind::none},
    {at::ftAnim_800705E0, ftAnim_800705E0, rt::return_kind::none},
    {at::ftAnim_80070654, ftAnim_80070654, rt::return_kind::none},
    {at::ftAnim_80070710, ftAnim_80070710, rt::return_kind::none},
    {at::ftAnim_80070734, ftAnim_80070734, rt::return_kind::none},
    {at::ftAnim_80070758, ftAnim_80070758, rt::return_kind::none},
    {at::ftAnim_8007077C, ftAnim_8007077C, rt::return_kind::none},
    {at::ftAnim_800707B0, ftAnim_800707B0, rt::return_kind::none},
    {at::ftAnim_80070904, ftAnim_80070904, rt::return_kind::none},
    {at::ftAnim_80070A10, ftAnim_80070A10, rt::return_kind::none},
    {at::ftAnim_ApplyPartAnim, ftAnim_ApplyPartAnim, rt::return_kind::none},
    {at::ftAnim_80070C48, ftAnim_80070C48, rt::return_kind::none},
    {at::ftAnim_80070CC4, ftAnim_80070CC4, rt::return_kind::none},
    {at::ftAnim_80070E74, ftAnim_80070E74, rt::return_kind::none},
    {at::ftAnim_80070F28, ftAnim_80070F28, rt::return_kind::none},
    {at::ftAnim_80070FB4, ftAnim_80070FB4, rt::return_kind::none},
    {at::ftAnim_80070FD0, ftAnim_80070FD0, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

// The unit's one entry point outside the anonymous namespace. The ports become reachable by guest
// address through it, and that is also how they call one another.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftanim
