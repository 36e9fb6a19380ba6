// Fighter dynamic bones: the chains built from the kind's descriptor, from a
// copied ability's record or for an accessory model, the switch that hands a
// chain's joints between the animation and the dynamics, the per-frame
// simulation and the switches at motion changes, by scripts and when frozen.
#include <type_traits>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_part.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/jobj_matrix_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ftdynamics {
namespace {

namespace at {
// The guest addresses of this unit's own functions. Each one serves twice: as the key under which
// the port is registered in kPorts, and as the Self argument that tells call_from which guest
// function a call comes from.
constexpr u32 ftCo_8009CB40 = 0x8009CB40;
constexpr u32 ftCo_8009CF84 = 0x8009CF84;
constexpr u32 ftCo_8009D074 = 0x8009D074;
constexpr u32 ftCo_8009D18C = 0x8009D18C;
constexpr u32 ftCo_8009D2A4 = 0x8009D2A4;
constexpr u32 ftCo_8009D3BC = 0x8009D3BC;
constexpr u32 ftCo_8009D4D4 = 0x8009D4D4;
constexpr u32 ftCo_8009D5EC = 0x8009D5EC;
constexpr u32 ftCo_8009D704 = 0x8009D704;
constexpr u32 ftCo_8009D81C = 0x8009D81C;
constexpr u32 ftCo_8009D920 = 0x8009D920;
constexpr u32 ftCo_8009DA38 = 0x8009DA38;
constexpr u32 ftCo_8009DB50 = 0x8009DB50;
constexpr u32 ftCo_8009DC54 = 0x8009DC54;
constexpr u32 ftCo_8009DD94 = 0x8009DD94;
constexpr u32 ftCo_8009E0A8 = 0x8009E0A8;
constexpr u32 ftCo_UnloadDynamicBones = 0x8009E0D4;
constexpr u32 ftCo_8009E140 = 0x8009E140;
constexpr u32 ftCo_8009E1D4 = 0x8009E1D4;
constexpr u32 ftCo_8009E318 = 0x8009E318;
constexpr u32 ftCo_8009E4A8 = 0x8009E4A8;
constexpr u32 ftCo_8009E614 = 0x8009E614;
constexpr u32 ftCo_8009E714 = 0x8009E714;
constexpr u32 ftCo_8009E7B4 = 0x8009E7B4;
constexpr u32 ftCo_8009EAF8 = 0x8009EAF8;

// Guest functions that this unit reaches through call_from. They pass arguments in guest
// registers, so float arguments have to be placed with set_fpr before the call.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000FD18 = 0x8000FD18;
constexpr u32 lb_8000FD48 = 0x8000FD48;
constexpr u32 lb_8001044C = 0x8001044C;
constexpr u32 lb_80011710 = 0x80011710;
constexpr u32 lb_800119DC = 0x800119DC;
constexpr u32 lb_80011ABC = 0x80011ABC;
constexpr u32 ftAnim_8006E9B4 = 0x8006E9B4;
constexpr u32 ftAnim_8006EBE8 = 0x8006EBE8;
constexpr u32 ftAnim_8006EED4 = 0x8006EED4;
constexpr u32 ftAnim_80070758 = 0x80070758;
constexpr u32 ftColl_8007AF60 = 0x8007AF60;
constexpr u32 Ground_801C4E20 = 0x801C4E20;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;

// These two are data addresses, not code: the base from which kStageId is taken and the table that
// copy_record indexes.
constexpr u32 stage_info = 0x8049E6C8;
constexpr u32 ft_80459B88 = 0x80459B88;
}  // namespace at

namespace f = fighter;
namespace part = fighter_part;

// Guest texts: the unit's report and source file, the condition texts, and
// those of the joint header's translation and scale copies.
namespace text {
constexpr u32 kTranslation = 0x803C5720;
constexpr u32 kTooManyChains = 0x803C572C;
constexpr u32 kSourceFile = 0x803C5748;
constexpr u32 kCopyCondition = 0x803C5758;
constexpr u32 kJointHeaderFile = 0x804D3B28;
constexpr u32 kJoint = 0x804D3B30;
constexpr u32 kScale = 0x804D3B38;
constexpr u32 kCondition = 0x804D3B40;
}  // namespace text

// DynamicBoneSet in the fighter, DynamicBoneDesc and its entries, and the
// fields of a chain's joint records this unit touches.
constexpr u32 kSetSize = 24;
// A set's first word counts the leading joints left to the animation, and the chain itself starts
// at this offset. The word here is the first joint record, and zero means no record.
constexpr u32 kJointList = 0x4;
constexpr u32 kDescChains = 0x0;
constexpr u32 kDescEntries = 0x4;
constexpr u32 kDescAnimLists = 0x10;
// An entry's first word locates the chain's first joint. It is a part index for chains on the
// fighter's skeleton and a number of walk steps for chains on an accessory model.
constexpr u32 kEntrySize = 24;
constexpr u32 kEntryParams = 0x4;
constexpr u32 kEntryJoints = 0x8;
constexpr u32 kKindDynamics = 0x2C;  // of FighterKindData
// Within a record the first word is the joint, and the rest translation, rest scale and position
// are three floats each, so they lie back to back from 0x14 up to 0x38.
constexpr u32 kRecordRestTranslation = 0x14;
constexpr u32 kRecordRestScale = 0x20;
constexpr u32 kRecordPosition = 0x2C;
constexpr u32 kRecordX44 = 0x44;
// Records are linked through this word in joint order from the chain's start to its tip; zero ends
// the chain.
constexpr u32 kRecordNext = 0x90;
// Stored in place of a joint count when a chain is switched with a mode other than 1. It takes the
// place of the true count, so the set word must not be read as the chain's length.
constexpr u32 kAllAnimated = 256;
// The check demands a count below this value, so 9 chains pass and 10 already raise the report and
// the assertion.
constexpr i32 kMaxChains = 10;

// The top bit of a part's flag byte: set while the dynamics own the joint, clear while the
// animation does.
constexpr FlagBit kDynamic{part::flags, 0x80};
constexpr FlagBit kChainsOff = f::life_flag_v;
// The list and off bits sit in the same byte, which lets ftCo_8009E7B4 load it once and test both.
// When both are set, the list bit wins there and in ftCo_8009E4A8.
constexpr FlagBit kListMode{f::anim_flags, 0x08};
constexpr FlagBit kOffMode{f::anim_flags, 0x10};
constexpr FlagBit kPassThrough = f::life_flag_u;
constexpr u32 kAccessoryRoot = f::accessory_root;
constexpr u32 kAnimHandle = f::anim_ready;
constexpr u32 kAnimFrame = f::anim_frame;
constexpr u32 kAnimEntries = f::kind_data_10;
constexpr u32 kMotionStageId = 27;
constexpr u32 kGroundScale = 0x804D876C;
constexpr u32 kStageId = at::stage_info + 0x88;

// Sets lie in one array inside the fighter, 24 bytes apart: set 2 starts 48 bytes into the array
// and its chain word is at byte 52.
u32 set_of(u32 fp, u32 i) { return fp + f::dynamic_bones + kSetSize * i; }
u32 chain_of(u32 fp, u32 i) { return set_of(fp, i) + kJointList; }
// Read from guest memory at each use, so loops bounded by it follow a change made by the calls
// inside them.
u32 chain_count(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::dynamic_bone_count); }
u32 kind_desc(Cpu& cpu, u32 fp) { return rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kKindDynamics); }
// The part table is reached through a pointer in the fighter, which is loaded afresh on every
// call, so the result should not be kept across code that may replace the table.
u32 part_entry(Cpu& cpu, u32 fp, u32 bone) { return rt::read32(cpu, fp + f::parts) + part::kEntrySize * bone; }

// The count must already be stored in the fighter, since it is read back from there. Line and
// condition differ between callers because they are handed to the guest assertion, and K numbers
// the call site within Self.
template <u32 Self, u32 K = 0>
void check_chain_count(Cpu& cpu, u32 fp, u32 line, u32 condition) {
  if (i32(chain_count(cpu, fp)) < kMaxChains) return;
  print_from<Self, at::OSReport, K>(cpu, {text::kTooManyChains});
  call_from<Self, at::__assert, K>(cpu, {text::kSourceFile, line, condition});
}

// A joint record back at its rest pose at the joint's world position; K is
// the first of its four assertion sites and twice the first marking site.
template <u32 K>
void reset_record(Cpu& cpu, u32 rec) {
  // The sites are counted as those of ftCo_8009CB40, of which this is a part. K = 0 uses assertion
  // sites 0 to 3 and marking sites 0 and 1; K = 4 uses 4 to 7 and 2 and 3, so the two uses never
  // share a number.
  constexpr u32 self = at::ftCo_8009CB40;
  // The world position is the last column of the joint's 3x4 matrix, at offsets 0xC, 0x1C and
  // 0x2C. It is taken before the local translation and scale are overwritten, so the simulation
  // starts from where the joint stood last.
  for (u32 c = 0; c < 3; ++c)
    store_f32(cpu, rec + kRecordPosition + 4 * c, f32_at(cpu, rt::read32(cpu, rec) + tul_jobj::mtx + 0xC + 0x10 * c));
  store_f32(cpu, rec + kRecordX44, 0.0);
  u32 j = rt::read32(cpu, rec);
  if (j == 0) call_from<self, at::__assert, K>(cpu, {text::kJointHeaderFile, 916, text::kJoint});
  if (rec + kRecordRestTranslation == 0)
    call_from<self, at::__assert, K + 1>(cpu, {text::kJointHeaderFile, 917, text::kTranslation});
  rt::guest_memmove(cpu, j + tul_jobj::translate, rec + kRecordRestTranslation, 12);
  // The matrix no longer matches the new local translation, so it has to be marked for rebuilding;
  // the same holds for the scale below.
  jobj_mark_mtx_dirty_if_clean<self, K / 2>(cpu, j);
  j = rt::read32(cpu, rec);
  if (j == 0) call_from<self, at::__assert, K + 2>(cpu, {text::kJointHeaderFile, 760, text::kJoint});
  if (rec + kRecordRestScale == 0)
    call_from<self, at::__assert, K + 3>(cpu, {text::kJointHeaderFile, 761, text::kScale});
  rt::guest_memmove(cpu, j + tul_jobj::scale, rec + kRecordRestScale, 12);
  jobj_mark_mtx_dirty_if_clean<self, K / 2 + 1>(cpu, j);
}

// Switches one chain. Mode 1 leaves the first count joints to the animation and makes the rest
// dynamic; mode 0 does the reverse. With count 0, mode 1 therefore makes the whole chain dynamic
// and mode 0 gives it all back. The chain's records must exist already, since the walk runs over
// them.
void ftCo_8009CB40(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009CB40;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 index = r.gpr[4];
  const u32 mode = r.gpr[5];
  const i32 count = i32(r.gpr[6]);
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 desc = kind_desc(cpu, fp);
  // A kind whose own descriptor has no chains leaves here before the set word or a part is
  // touched, even if the fighter holds chains built from another record.
  if (rt::read32(cpu, desc + kDescChains) == 0) return;
  const u32 bone = rt::read32(cpu, rt::read32(cpu, desc + kDescEntries) + kEntrySize * index);
  u32 joint = rt::read32(cpu, part_entry(cpu, fp, bone) + part::joint);
  // With mode 1 and count 2 the word becomes 2: joints 0 and 1 follow the animation and joint 2
  // onward swing. With mode 0 it becomes 256 whatever the count is.
  rt::write32(cpu, set_of(fp, index), mode == 1 ? u32(count) : kAllAnimated);
  u32 rec = rt::read32(cpu, chain_of(fp, index));
  // The first `count` joints go one way, the rest the other; a joint that
  // becomes dynamic starts from its rest pose.
  for (i32 k = 0; rec != 0; ++k) {
    // Part numbers are taken as consecutive along the chain, so the third joint of a chain
    // starting at part 40 is part 42. Descriptor and skeleton must keep to this order.
    const u32 b = bone + u32(k);
    if (k < count) {
      // The old bit is tested before it is overwritten. A joint that was dynamic already keeps its
      // current position, so repeating a switch does not throw a swinging chain back to its rest
      // pose.
      if (mode == 0 && !flag(cpu, part_entry(cpu, fp, b), kDynamic)) reset_record<0>(cpu, rec);
      set_flag(cpu, part_entry(cpu, fp, b), kDynamic, mode == 0);
    } else {
      if (mode != 0 && !flag(cpu, part_entry(cpu, fp, b), kDynamic)) reset_record<4>(cpu, rec);
      set_flag(cpu, part_entry(cpu, fp, b), kDynamic, mode != 0);
    }
    // Done for each joint that ends up dynamic, including one that was so before, so the
    // quaternion flag is not left on while the dynamics drive the joint.
    if (flag(cpu, part_entry(cpu, fp, b), kDynamic))
      call_from<self, at::TUL_JObjClearFlags>(cpu, {joint, tul_jobj::JObjFlagQuaternion});
    // Joint and record advance together: a chain follows first children, one record for each
    // joint. The record list decides where the loop stops.
    joint = jobj_child_or_null(cpu, joint);
    rec = rt::read32(cpu, rec + kRecordNext);
  }
}

// Builds the chains of the kind's own descriptor. For each entry the records are created first,
// because the switch walks them, and the entry's parameters are applied last, after the joints
// were set to the rest pose.
void ftCo_8009CF84(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009CF84;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 kd = rt::read32(cpu, fp + f::kind_data);
  const u32 desc = rt::read32(cpu, kd + kKindDynamics);
  rt::write32(cpu, fp + f::dynamic_bone_count, rt::read32(cpu, desc + kDescChains));
  // The count is stored before the check because the check reads it from the fighter.
  check_chain_count<self>(cpu, fp, 109, text::kCondition);
  for (u32 i = 0;; ++i) {
    const u32 d = rt::read32(cpu, kd + kKindDynamics);
    if (i32(i) >= i32(rt::read32(cpu, d + kDescChains))) break;
    const u32 e = rt::read32(cpu, d + kDescEntries) + kEntrySize * i;
    const u32 parts = rt::read32(cpu, fp + f::parts);
    const u32 bone = rt::read32(cpu, e + 0x0);
    const u32 joints = rt::read32(cpu, e + kEntryJoints);
    const u32 joint = rt::read32(cpu, parts + part::kEntrySize * bone);
    call_from<self, at::lb_8000FD48>(cpu, {joint, chain_of(fp, i), joints});
    rt::write32(cpu, set_of(fp, i), 0);
    // Mode 1 with count 0 hands the whole chain to the dynamics and leaves the set word at 0.
    // Parts whose dynamic bit was still clear also go through reset_record here.
    call_from<self, at::ftCo_8009CB40>(cpu, {fp, i, 1, 0});
    const u32 d2 = rt::read32(cpu, kd + kKindDynamics);
    call_from<self, at::lb_80011710>(cpu, {rt::read32(cpu, d2 + kDescEntries) + kEntrySize * i + kEntryParams,
                                           chain_of(fp, i)});
  }
}

// One step of the depth-first pre-order walk of an accessory model.
u32 preorder_step(Cpu& cpu, u32 j) {
  const u32 child = rt::read32(cpu, j + tul_jobj::child);
  if (child != 0) return child;
  for (;;) {
    const u32 next = rt::read32(cpu, j + tul_jobj::next);
    if (next != 0) return next;
    j = rt::read32(cpu, j + tul_jobj::parent);
  }
}

// For a root with children A and C, where A has a child B, 0 steps give the root, 1 gives A, 2
// gives B and 3 gives C. A count of zero or less returns the starting joint.
u32 accessory_joint(Cpu& cpu, u32 j, i32 steps) {
  for (i32 n = 0; n < steps; ++n) j = preorder_step(cpu, j);
  return j;
}

// Word is an index, not a byte offset: word 6 is read 24 bytes into the table.
u32 copy_record(Cpu& cpu, u32 word) { return rt::read32(cpu, at::ft_80459B88 + 4 * word); }

// The chains of a copied ability's accessory model: the joints are reached by
// walking the accessory, so no part's dynamics bit changes.
template <u32 Self, u32 Word, u32 Desc, u32 Line>
void build_accessory_chains(Cpu& cpu) {
  // Word picks the copied ability's record, Desc is the offset of the descriptor pointer inside it
  // and Line goes to the assertion. The accessory model must be attached beforehand, as its root
  // is where every walk begins.
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 rec = copy_record(cpu, Word);
  rt::write32(cpu, fp + f::dynamic_bone_count, rt::read32(cpu, rt::read32(cpu, rec + Desc) + kDescChains));
  check_chain_count<Self>(cpu, fp, Line, text::kCopyCondition);
  for (u32 i = 0; i32(i) < i32(chain_count(cpu, fp)); ++i) {
    const u32 desc = rt::read32(cpu, rec + Desc);
    const u32 root = rt::read32(cpu, fp + kAccessoryRoot);
    const u32 e = rt::read32(cpu, desc + kDescEntries) + kEntrySize * i;
    // Here the entry's first word is a step count from the accessory root, unlike in
    // build_own_chains, where the same word is a part index.
    const u32 j = accessory_joint(cpu, root, i32(rt::read32(cpu, e + 0x0)));
    call_from<Self, at::lb_8000FD48>(cpu, {j, chain_of(fp, i), rt::read32(cpu, e + kEntryJoints)});
    // Zero leading joints stay animated, so the whole chain counts as dynamic. The word is written
    // directly because ftCo_8009CB40 works on the kind's descriptor and the fighter's parts, which
    // do not describe this model.
    rt::write32(cpu, set_of(fp, i), 0);
    const u32 desc2 = rt::read32(cpu, rec + Desc);
    call_from<Self, at::lb_80011710>(
        cpu, {rt::read32(cpu, desc2 + kDescEntries) + kEntrySize * i + kEntryParams, chain_of(fp, i)});
  }
}

// The chains of a copied ability on the fighter's own skeleton: each chain's
// first part becomes dynamic.
template <u32 Self, u32 Word, u32 Desc, u32 Line>
void build_own_chains(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 rec = copy_record(cpu, Word);
  rt::write32(cpu, fp + f::dynamic_bone_count, rt::read32(cpu, rt::read32(cpu, rec + Desc) + kDescChains));
  check_chain_count<Self>(cpu, fp, Line, text::kCopyCondition);
  for (u32 i = 0; i32(i) < i32(chain_count(cpu, fp)); ++i) {
    u32 desc = rt::read32(cpu, rec + Desc);
    u32 parts = rt::read32(cpu, fp + f::parts);
    const u32 bone = rt::read32(cpu, rt::read32(cpu, desc + kDescEntries) + kEntrySize * i);
    const u32 flags = parts + part::kEntrySize * bone + part::flags;
    // Clearing and then setting the top bit leaves the other seven flags as they were: 0x05
    // becomes 0x85.
    rt::write8(cpu, flags, u8((rt::read8(cpu, flags) & 0x7F) | 0x80));
    desc = rt::read32(cpu, rec + Desc);
    parts = rt::read32(cpu, fp + f::parts);
    const u32 entries = rt::read32(cpu, desc + kDescEntries);
    const u32 joint = rt::read32(cpu, parts + part::kEntrySize * bone);
    const u32 joints = rt::read32(cpu, entries + kEntrySize * i + kEntryJoints);
    call_from<Self, at::lb_8000FD48>(cpu, {joint, chain_of(fp, i), joints});
    rt::write32(cpu, set_of(fp, i), 0);
    desc = rt::read32(cpu, rec + Desc);
    call_from<Self, at::lb_80011710>(
        cpu, {rt::read32(cpu, desc + kDescEntries) + kEntrySize * i + kEntryParams, chain_of(fp, i)});
  }
}

// These ports share two bodies and differ in their record word, descriptor offset and assertion
// line. The two that use build_own_chains work on the fighter's skeleton and need no accessory
// model.
void ftCo_8009D074(Cpu& cpu) { build_accessory_chains<at::ftCo_8009D074, 6, 0x14, 135>(cpu); }
void ftCo_8009D18C(Cpu& cpu) { build_accessory_chains<at::ftCo_8009D18C, 20, 0x14, 167>(cpu); }
void ftCo_8009D2A4(Cpu& cpu) { build_accessory_chains<at::ftCo_8009D2A4, 12, 0x14, 199>(cpu); }
void ftCo_8009D3BC(Cpu& cpu) { build_accessory_chains<at::ftCo_8009D3BC, 23, 0x14, 232>(cpu); }
void ftCo_8009D4D4(Cpu& cpu) { build_accessory_chains<at::ftCo_8009D4D4, 5, 0x10, 265>(cpu); }
void ftCo_8009D5EC(Cpu& cpu) { build_accessory_chains<at::ftCo_8009D5EC, 19, 0xC, 298>(cpu); }
void ftCo_8009D704(Cpu& cpu) { build_accessory_chains<at::ftCo_8009D704, 7, 0x14, 331>(cpu); }
void ftCo_8009D81C(Cpu& cpu) { build_own_chains<at::ftCo_8009D81C, 15, 0x18, 364>(cpu); }
void ftCo_8009D920(Cpu& cpu) { build_accessory_chains<at::ftCo_8009D920, 18, 0x10, 388>(cpu); }
void ftCo_8009DA38(Cpu& cpu) { build_accessory_chains<at::ftCo_8009DA38, 26, 0x10, 421>(cpu); }
void ftCo_8009DB50(Cpu& cpu) { build_own_chains<at::ftCo_8009DB50, 16, 0x1C, 455>(cpu); }

// One of the two costume chains: entry 1 + 2v + k of the kind's descriptor
// into slot 1 + k.
template <u32 K>
void costume_chain(Cpu& cpu, u32 fp, u32 kd, u32 v) {
  constexpr u32 self = at::ftCo_8009DC54;
  // For v = 1 and K = 1 this is entry 4, so the offset is 96 bytes, while the chain still goes to
  // slot 2.
  const u32 o = kEntrySize * (1 + 2 * v + K);
  const u32 t = 1 + K;
  const u32 desc = rt::read32(cpu, kd + kKindDynamics);
  const u32 root = rt::read32(cpu, fp + kAccessoryRoot);
  const u32 entries = rt::read32(cpu, desc + kDescEntries);
  const u32 j = accessory_joint(cpu, root, i32(rt::read32(cpu, entries + o)));
  call_from<self, at::lb_8000FD48, K>(cpu, {j, chain_of(fp, t), rt::read32(cpu, entries + o + kEntryJoints)});
  rt::write32(cpu, set_of(fp, t), 0);
  const u32 desc2 = rt::read32(cpu, kd + kKindDynamics);
  call_from<self, at::lb_80011710, K>(cpu, {rt::read32(cpu, desc2 + kDescEntries) + o + kEntryParams, chain_of(fp, t)});
}

// Costume 2 uses entries 1 and 2, costume 3 uses entries 3 and 4, both in slots 1 and 2. Slot 0 is
// not written here although the count covers it, so that chain must be in place before this runs.
void ftCo_8009DC54(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009DC54;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 costume = rt::read8(cpu, fp + f::costume_id);
  const u32 kd = rt::read32(cpu, fp + f::kind_data);
  // Other costumes leave before the count is changed, so their existing chains stay as they are.
  if (costume != 2 && costume != 3) return;
  const u32 v = costume == 2 ? 0 : 1;
  rt::write32(cpu, fp + f::dynamic_bone_count, 3);
  check_chain_count<self>(cpu, fp, 490, text::kCopyCondition);
  costume_chain<0>(cpu, fp, kd, v);
  costume_chain<1>(cpu, fp, kd, v);
}

// ---- Per-frame simulation ----

// The dirty marking of a joint whose scale was changed, from one flags read.
template <u32 K>
void mark_root_dirty(Cpu& cpu, u32 root) {
  if (root == 0) return;
  const u32 flags = rt::read32(cpu, root + tul_jobj::flags);
  // The marking is skipped when the matrix is already dirty and not fixed. A joint with the fixed
  // flag gets the call even if its dirty flag is set.
  if (!(flags & tul_jobj::JObjFlagFixedMtx) && (flags & tul_jobj::JObjFlagMtxDirty)) return;
  call_from<at::ftCo_8009DD94, at::TUL_JObjSetMtxDirtySub, K>(cpu, {root});
}

// Whether the chains may take the floor: only at the ground scale, and then
// by kind, state and air.
u32 ground_flag(Cpu& cpu, u32 fp) {
  const f64 s = f32_at(cpu, fp + f::scale);
  const f64 c = sda2_f32(cpu, kGroundScale);
  // Any difference from the ground scale, larger or smaller, keeps the chains off the floor.
  if (s < c || s > c) return 0;
  const u32 kind = rt::read32(cpu, fp + f::kind);
  if (kind == 16) {
    const i32 state = i32(rt::read32(cpu, fp + f::motion_state_id));
    // Kind 16 in states 223 to 232 gets the flag before the air test, so it holds in the air too.
    // Outside that range the kind follows the common rule.
    if (state >= 223 && state <= 232) return 1;
  }
  if (rt::read32(cpu, fp + f::ground_or_air) == 1) return 0;
  // Kinds 5 and 31 are refused even while standing on the ground.
  return (kind == 5 || kind == 31) ? 0 : 1;
}

template <u32 K>
void simulate_chain(Cpu& cpu, u32 fp, u32 i, u32 pass_through, u32 mode, u32 ground) {
  const u32 spheres = rt::read8(cpu, fp + f::chain_sphere_count);
  // The fighter's height goes in the first float register, apart from the integer arguments, and
  // must be set for each chain because the previous call may have overwritten the register.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::cur_pos + 4));
  // The set word written by the switches is passed on as it stands, so it may be a number of
  // leading animated joints or 256.
  const u32 first = rt::read32(cpu, set_of(fp, i));
  call_from<at::ftCo_8009DD94, at::lb_8001044C, K>(
      cpu, {chain_of(fp, i), fp + f::chain_spheres, spheres, pass_through, first, mode, ground});
}

// Runs one simulation step. The switches in ftCo_8009E614 must come before the chains are
// simulated, since they can rewrite the set words that simulate_chain passes on. The tip matrices
// are built last, once the root's scale is back.
void ftCo_8009DD94(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009DD94;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 pass_through = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 count = chain_count(cpu, fp);
  // On one stage the root joint carries the fighter's scale while the chains swing.
  bool scaled = false;
  f64 saved = 0.0;
  if (count != 0 && rt::read32(cpu, kStageId) == kMotionStageId) {
    const u32 root = gobj_object(cpu, gobj);
    const f64 s = f32_at(cpu, fp + f::scale);
    // Only the first component of the root's scale is saved and replaced; the other two are left
    // alone.
    saved = f32_at(cpu, root + tul_jobj::scale);
    store_f32(cpu, root + tul_jobj::scale, s);
    mark_root_dirty<0>(cpu, root);
    scaled = true;
  }
  const u32 ground = ground_flag(cpu, fp);
  call_from<self, at::ftColl_8007AF60>(cpu, {gobj});
  call_from<self, at::ftCo_8009E614>(cpu, {fp});
  const u32 kind = rt::read32(cpu, fp + f::kind);
  if (kind == 9) {
    u32 i = 0;
    // With kind 9 and three chains, chains 0 and 1 run with mode 3 and the last one with mode 0.
    for (; i32(i) < i32(count) - 1; ++i) simulate_chain<0>(cpu, fp, i, pass_through, 3, ground);
    simulate_chain<1>(cpu, fp, i, pass_through, 0, ground);
  } else if (kind == 16) {
    for (u32 i = 0; i < count; ++i) simulate_chain<2>(cpu, fp, i, pass_through, 8, ground);
  } else {
    for (u32 i = 0; i < count; ++i) simulate_chain<3>(cpu, fp, i, pass_through, 0, ground);
  }
  // The stage is read again after the calls. Should this test hold when the first did not, no
  // scale was saved, and the content of register f31 is used instead.
  if (count != 0 && rt::read32(cpu, kStageId) == kMotionStageId) {
    if (!scaled) {
      rt::check_unset_register(cpu);
      saved = r.fpr[31].ps0;
    }
    const u32 root = gobj_object(cpu, gobj);
    store_f32(cpu, root + tul_jobj::scale, saved);
    // Restoring the scale makes the matrix stale once more, so the root needs a second marking.
    mark_root_dirty<1>(cpu, root);
  }
  // The last joint of every chain gets its matrix.
  for (u32 i = 0; i < count; ++i) {
    // Starts at the joint of the chain's first record and follows first children to the end, so
    // the tip is found from the model and not from the record list.
    u32 j = rt::read32(cpu, rt::read32(cpu, chain_of(fp, i)));
    for (u32 c = rt::read32(cpu, j + tul_jobj::child); c != 0; c = rt::read32(cpu, j + tul_jobj::child)) j = c;
    if (j == 0) continue;
    const u32 flags = rt::read32(cpu, j + tul_jobj::flags);
    // Here the matrix is built only when it is dirty and not fixed; a matrix that is up to date is
    // left as it is.
    if (!(flags & tul_jobj::JObjFlagFixedMtx) && (flags & tul_jobj::JObjFlagMtxDirty))
      call_from<self, at::TUL_JObjSetupMatrixSub>(cpu, {j});
  }
}

void ftCo_8009E0A8(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The flag is turned into exactly 0 or 1, because ftCo_8009DD94 hands the value unchanged to the
  // simulation of each chain.
  const u32 pass_through = flag(cpu, fp, kPassThrough) ? 1 : 0;
  call_from<at::ftCo_8009E0A8, at::ftCo_8009DD94>(cpu, {gobj, pass_through});
}

void ftCo_UnloadDynamicBones(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 i = 0; i < chain_count(cpu, fp); ++i)
    call_from<at::ftCo_UnloadDynamicBones, at::lb_8000FD18>(cpu, {chain_of(fp, i)});
  // Cleared after the loop, which needs the count as its bound. The parts' dynamic bits are not
  // changed here.
  rt::write32(cpu, fp + f::dynamic_bone_count, 0);
}

// ---- Switches ----

// Every chain of the fighter switched with `mode`, from the K-th site on.
template <u32 Self, u32 K>
void switch_every_chain(Cpu& cpu, u32 fp, u32 mode) {
  // The count argument is 0, so mode 1 makes every joint of a chain dynamic and mode 0 returns
  // them all to the animation.
  for (u32 i = 0; i < chain_count(cpu, fp); ++i) call_from<Self, at::ftCo_8009CB40, K>(cpu, {fp, i, mode, 0});
}

// The kind rule: kind 4 switches nothing, kind 15 only chain 0, the others
// every chain; K is the first of its two call sites.
template <u32 Self, u32 K>
void switch_by_kind(Cpu& cpu, u32 fp, u32 mode) {
  // Callers must leave two site numbers for each use, K for the single chain and K + 1 for the
  // loop, which is why ftCo_8009E7B4 steps through 0, 2 and 4.
  const u32 kind = rt::read32(cpu, fp + f::kind);
  if (kind == 4) return;
  if (kind == 15)
    call_from<Self, at::ftCo_8009CB40, K>(cpu, {fp, 0, mode, 0});
  else
    switch_every_chain<Self, K + 1>(cpu, fp, mode);
}

// Applies the same kind rule as switch_by_kind, but loads the kind separately for each of the two
// tests.
void ftCo_8009E140(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009E140;
  const u32 fp = cpu.regs.gpr[3];
  const u32 mode = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (rt::read32(cpu, fp + f::kind) == 4) return;
  if (rt::read32(cpu, fp + f::kind) == 15)
    call_from<self, at::ftCo_8009CB40, 0>(cpu, {fp, 0, mode, 0});
  else
    switch_every_chain<self, 1>(cpu, fp, mode);
}

// The search step of the twin-joint walk, in the caller's frame: the guest
// calls of ftCo_8009E1D4 from its K-th and (K + 1)-th sites.
template <u32 Self, u32 K>
u32 twin_step(Cpu& cpu, u32 x, u32 y, u32 target) {
  // x and y move through two trees in step, so when x reaches the target, y is its counterpart.
  // Both trees must have the same shape, because y's links are followed without a test of their
  // own.
  if (x == target) return y;
  if (rt::read32(cpu, x + tul_jobj::child) != 0) {
    const u32 a = rt::read32(cpu, x + tul_jobj::child);
    const u32 found = call_from<Self, at::ftCo_8009E1D4, K>(cpu, {a, rt::read32(cpu, y + tul_jobj::child), target});
    if (found != 0) return found;
  }
  // The child's subtree has given nothing by now, so the search goes on with the siblings. Zero
  // means that the target was not found.
  if (rt::read32(cpu, x + tul_jobj::next) == 0) return 0;
  const u32 a = rt::read32(cpu, x + tul_jobj::next);
  return call_from<Self, at::ftCo_8009E1D4, K + 1>(cpu, {a, rt::read32(cpu, y + tul_jobj::next), target});
}

// Searches a and everything below and after it for the target and returns the joint at the same
// place in b's tree. One level of the recursion is written out through twin_step, so each guest
// call covers two levels of the tree.
void ftCo_8009E1D4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009E1D4;
  rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3];
  const u32 b = r.gpr[4];
  const u32 target = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  if (a == target) {
    r.gpr[3] = b;
    return;
  }
  if (rt::read32(cpu, a + tul_jobj::child) != 0) {
    const u32 x = rt::read32(cpu, a + tul_jobj::child);
    const u32 found = twin_step<self, 0>(cpu, x, rt::read32(cpu, b + tul_jobj::child), target);
    if (found != 0) {
      r.gpr[3] = found;
      return;
    }
  }
  if (rt::read32(cpu, a + tul_jobj::next) != 0) {
    const u32 x = rt::read32(cpu, a + tul_jobj::next);
    r.gpr[3] = twin_step<self, 2>(cpu, x, rt::read32(cpu, b + tul_jobj::next), target);
    return;
  }
  r.gpr[3] = 0;
}

// Toggles one joint between animation and dynamics. The part's joint is looked up in the records
// of each chain; the first match is switched and r3 becomes 0, and r3 is -1 if no chain holds the
// joint.
void ftCo_8009E318(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009E318;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 bone = r.gpr[4];
  const f64 frame_value = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = rt::read32(cpu, part_entry(cpu, fp, bone) + part::joint);
  for (u32 i = 0; i < chain_count(cpu, fp); ++i) {
    u32 k = 0;
    for (u32 rec = rt::read32(cpu, chain_of(fp, i)); rec != 0; rec = rt::read32(cpu, rec + kRecordNext), ++k) {
      if (rt::read32(cpu, rec) != joint) continue;
      if (flag(cpu, part_entry(cpu, fp, bone), kDynamic)) {
        // Back to the animation with every joint before it.
        set_flag(cpu, part_entry(cpu, fp, bone), kDynamic, false);
        // The word counts joints, so the one at position 2 stores 3: joints 0, 1 and 2 are now
        // animated.
        rt::write32(cpu, set_of(fp, i), k + 1);
        if (rt::read32(cpu, fp + kAnimHandle) != 0) {
          const u32 handle = rt::read32(cpu, fp + kAnimHandle);
          // The joint takes up the animation at the frame given by the caller, at the fighter's
          // current rate. Without an animation handle, only the bit and the count change.
          set_fpr(r, 1, ppc::frsp(frame_value));
          set_fpr(r, 2, f32_at(cpu, fp + f::pulse_value));
          call_from<self, at::ftAnim_8006EED4>(cpu, {fp, bone, handle});
        }
      } else {
        set_flag(cpu, part_entry(cpu, fp, bone), kDynamic, true);
        // Position 2 stores 2, which leaves joints 0 and 1 animated and starts the dynamics at
        // this joint.
        rt::write32(cpu, set_of(fp, i), k);
        const u32 root = gobj_object(cpu, gobj);
        const u32 root2 = rt::read32(cpu, fp + f::anim_jobj_2);
        // The fighter has a second joint tree, and the matching joint there must get the same call
        // as the one in the main tree. The search finds it by position, not by part number.
        const u32 twin = twin_step<self, 0>(cpu, root, root2, joint);
        call_from<self, at::ftAnim_80070758, 0>(cpu, {joint});
        call_from<self, at::ftAnim_80070758, 1>(cpu, {twin});
      }
      r.gpr[3] = 0;
      return;
    }
  }
  r.gpr[3] = u32(-1);
}

// Each chain switched by the animation's list (mode 1 with the listed
// count) or all off, with the animation restarted on each chain's bone.
void ftCo_8009E4A8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009E4A8;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Frame and rate are read once before any switch, so all chains restart at the same point of the
  // animation.
  const f64 fr = ppc::frsp(f32_at(cpu, fp + kAnimFrame));
  const f64 rate = ppc::frsp(f32_at(cpu, fp + f::pulse_value));
  // The site comes in as a type because call_from needs its number at compile time; each loop
  // passes its own.
  const auto restart = [&](u32 i, auto site) {
    if (rt::read32(cpu, fp + kAnimHandle) == 0) return;
    const u32 bone = rt::read32(cpu, rt::read32(cpu, kind_desc(cpu, fp) + kDescEntries) + kEntrySize * i);
    const u32 handle = rt::read32(cpu, fp + kAnimHandle);
    set_fpr(r, 1, fr);
    set_fpr(r, 2, rate);
    call_from<self, at::ftAnim_8006EED4, decltype(site)::value>(cpu, {fp, bone, handle});
  };
  if (flag(cpu, fp, kListMode)) {
    const u32 table = rt::read32(cpu, kind_desc(cpu, fp) + kDescAnimLists);
    const u32 entry = rt::read32(cpu, fp + kAnimEntries) + 2 * rt::read32(cpu, fp + f::anim_id);
    // The second byte of the animation's two-byte entry selects a list, and the list has one joint
    // count per chain. For animation 5 the byte is at offset 11 of the table.
    const u32 list = rt::read32(cpu, table + 4 * rt::read8(cpu, entry + 1));
    // Without a list the chains keep their present state, whereas ftCo_8009E7B4 gives them back to
    // the animation in that case.
    if (list == 0) return;
    for (u32 i = 0; i < chain_count(cpu, fp); ++i) {
      call_from<self, at::ftCo_8009CB40, 0>(cpu, {fp, i, 1, rt::read32(cpu, list + 4 * i)});
      restart(i, std::integral_constant<u32, 0>{});
    }
  } else if (flag(cpu, fp, kOffMode)) {
    for (u32 i = 0; i < chain_count(cpu, fp); ++i) {
      call_from<self, at::ftCo_8009CB40, 1>(cpu, {fp, i, 0, 0});
      restart(i, std::integral_constant<u32, 1>{});
    }
  }
}

// For kinds 18 and 26, lets the result of lb_80011ABC override the animation's own switches: 1
// makes all chains dynamic, -1 brings the animation's setting back, and other values change
// nothing.
void ftCo_8009E614(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009E614;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  if (rt::read32(cpu, fp + f::kind) != 18 && rt::read32(cpu, fp + f::kind) != 26) return;
  if (flag(cpu, fp, kChainsOff)) return;
  const i32 state = i32(call_from<self, at::lb_80011ABC>(cpu));
  if (state == 1) {
    const u32 kd = rt::read32(cpu, fp + f::kind_data);
    const f64 fr = f32_at(cpu, fp + kAnimFrame);
    const f64 rate = f32_at(cpu, fp + f::pulse_value);
    // Without the list or off bit this animation asks for no restriction of the chains, so there
    // is nothing to override and the animation is not restarted.
    if (!flag(cpu, fp, kListMode) && !flag(cpu, fp, kOffMode)) return;
    for (u32 i = 0; i32(i) < i32(rt::read32(cpu, rt::read32(cpu, kd + kKindDynamics) + kDescChains)); ++i)
      call_from<self, at::ftCo_8009CB40>(cpu, {fp, i, 1, 0});
    if (rt::read32(cpu, fp + kAnimHandle) == 0) return;
    set_fpr(r, 1, fr);
    set_fpr(r, 2, rate);
    set_fpr(r, 3, 0.0);
    call_from<self, at::ftAnim_8006EBE8>(cpu, {rt::read32(cpu, fp + f::gobj)});
    call_from<self, at::ftAnim_8006E9B4>(cpu, {rt::read32(cpu, fp + f::gobj)});
  } else if (state == -1) {
    call_from<self, at::ftCo_8009E4A8>(cpu, {fp});
  }
}

void ftCo_8009E714(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009E714;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 bone = r.gpr[4];
  const i32 frames = i32(r.gpr[5]);
  // The float arguments are copied at once, because registers 1 to 3 are loaded again below and
  // the first guest call may overwrite all five.
  const f64 x = r.fpr[1].ps0, y = r.fpr[2].ps0, f3 = r.fpr[3].ps0, f4 = r.fpr[4].ps0, f5 = r.fpr[5].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 sp = r.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = rt::read32(cpu, part_entry(cpu, fp, bone) + part::joint);
  // The point (x, y, 0) is laid out on the guest stack, since the callee takes addresses. The
  // second vector at 0x38 follows directly after its three floats and is then passed to
  // lb_800119DC.
  store_f32(cpu, sp + 0x2C, ppc::frsp(x));
  store_f32(cpu, sp + 0x30, ppc::frsp(y));
  store_f32(cpu, sp + 0x34, 0.0);
  call_from<self, at::lb_8000B1CC>(cpu, {joint, sp + 0x2C, sp + 0x38});
  set_fpr(r, 1, ppc::frsp(f3));
  set_fpr(r, 2, ppc::frsp(f4));
  set_fpr(r, 3, ppc::frsp(f5));
  // A negative frame count selects 120; zero is passed on as zero.
  call_from<self, at::lb_800119DC>(cpu, {sp + 0x38, frames < 0 ? 120u : u32(frames)});
  r.gpr[3] = 0;
}

// Chooses the chains' state for a motion by priority: chains turned off, then the override of
// kinds 18 and 26, then the animation's list bit, then its off bit, and dynamic when nothing else
// applies.
void ftCo_8009E7B4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009E7B4;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 entry = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // With no animation the entry is not read. The chains go back to the animation if they are
  // turned off, and otherwise keep their state.
  if (rt::read32(cpu, fp + f::anim_id) == u32(-1)) {
    if (flag(cpu, fp, kChainsOff)) switch_by_kind<self, 0>(cpu, fp, 0);
    return;
  }
  if (flag(cpu, fp, kChainsOff)) {
    switch_by_kind<self, 2>(cpu, fp, 0);
    return;
  }
  const u32 kind = rt::read32(cpu, fp + f::kind);
  // The kind is tested first, so lb_80011ABC runs only for these two kinds. A result of 1 or more
  // makes the chains dynamic whatever the animation's bits say.
  if ((kind == 18 || kind == 26) && i32(call_from<self, at::lb_80011ABC>(cpu)) >= 1) {
    switch_by_kind<self, 4>(cpu, fp, 1);
    return;
  }
  const u8 motion = rt::read8(cpu, fp + kListMode.offset);
  if (motion & kListMode.mask) {
    const u32 kd = rt::read32(cpu, fp + f::kind_data);
    const u32 index = rt::read8(cpu, entry + 1);
    const u32 table = rt::read32(cpu, rt::read32(cpu, kd + kKindDynamics) + kDescAnimLists);
    if (table == 0) {
      // The list branch goes around the kind rule, so kinds 4 and 15 have all their chains
      // switched here as well. A missing table or list counts as fully animated.
      switch_every_chain<self, 6>(cpu, fp, 0);
      return;
    }
    const u32 list = rt::read32(cpu, table + 4 * index);
    if (list == 0) {
      switch_every_chain<self, 7>(cpu, fp, 0);
      return;
    }
    // Each chain takes its own count from the list: a value of 0 makes it fully dynamic, a value
    // of 2 keeps its first two joints animated.
    for (u32 i = 0; i < chain_count(cpu, fp); ++i)
      call_from<self, at::ftCo_8009CB40, 8>(cpu, {fp, i, 1, rt::read32(cpu, list + 4 * i)});
  } else if (motion & kOffMode.mask) {
    switch_by_kind<self, 9>(cpu, fp, 0);
  } else {
    switch_by_kind<self, 11>(cpu, fp, 1);
  }
}

// Passes straight on to the ground function without setting any argument, and takes no result from
// it.
void ftCo_8009EAF8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::ftCo_8009EAF8, at::Ground_801C4E20>(cpu);
}

// Functions that leave their answer in r3 are marked r3; a port that starts or stops returning a
// value needs its mark changed too.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009CB40, ftCo_8009CB40, rt::return_kind::none},
    {at::ftCo_8009CF84, ftCo_8009CF84, rt::return_kind::none},
    {at::ftCo_8009D074, ftCo_8009D074, rt::return_kind::none},
    {at::ftCo_8009D18C, ftCo_8009D18C, rt::return_kind::none},
    {at::ftCo_8009D2A4, ftCo_8009D2A4, rt::return_kind::none},
    {at::ftCo_8009D3BC, ftCo_8009D3BC, rt::return_kind::none},
    {at::ftCo_8009D4D4, ftCo_8009D4D4, rt::return_kind::none},
    {at::ftCo_8009D5EC, ftCo_8009D5EC, rt::return_kind::none},
    {at::ftCo_8009D704, ftCo_8009D704, rt::return_kind::none},
    {at::ftCo_8009D81C, ftCo_8009D81C, rt::return_kind::none},
    {at::ftCo_8009D920, ftCo_8009D920, rt::return_kind::none},
    {at::ftCo_8009DA38, ftCo_8009DA38, rt::return_kind::none},
    {at::ftCo_8009DB50, ftCo_8009DB50, rt::return_kind::none},
    {at::ftCo_8009DC54, ftCo_8009DC54, rt::return_kind::none},
    {at::ftCo_8009DD94, ftCo_8009DD94, rt::return_kind::none},
    {at::ftCo_8009E0A8, ftCo_8009E0A8, rt::return_kind::none},
    {at::ftCo_UnloadDynamicBones, ftCo_UnloadDynamicBones, rt::return_kind::none},
    {at::ftCo_8009E140, ftCo_8009E140, rt::return_kind::none},
    {at::ftCo_8009E1D4, ftCo_8009E1D4, rt::return_kind::r3},
    {at::ftCo_8009E318, ftCo_8009E318, rt::return_kind::r3},
    {at::ftCo_8009E4A8, ftCo_8009E4A8, rt::return_kind::none},
    {at::ftCo_8009E614, ftCo_8009E614, rt::return_kind::none},
    {at::ftCo_8009E714, ftCo_8009E714, rt::return_kind::r3},
    {at::ftCo_8009E7B4, ftCo_8009E7B4, rt::return_kind::none},
    {at::ftCo_8009EAF8, ftCo_8009EAF8, rt::return_kind::none},
};
// The table must stay sorted by guest address, so a new port goes at its place by address and not
// at the end.
static_assert(game::ascending(kPorts));

}  // namespace

// The unit's one name outside the unnamed namespace. The functions above are reached through the
// addresses registered here, not by C++ calls from elsewhere.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftdynamics
