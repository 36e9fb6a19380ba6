// Map-object animation: starting a stage file's animations on a map object's
// joint tree or on one joint, and putting joints back into their rest pose.
#include "game/port.h"
#include "game/records/stage_data.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/guest_calls.h"
#include "rt/jump.h"

namespace korv::game::tu::u_vantor_gr_granime {
namespace {

namespace at {
// Guest addresses: the routines serve as call targets or as keys of the port table at the end, the
// rest name guest data. Where a routine here calls another of this unit, it also goes through its
// address with call_args, not through the C++ function.
constexpr u32 lb_8000B804 = 0x8000B804;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbHeap_80015CA8 = 0x80015CA8;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C498C = 0x801C498C;
constexpr u32 grDatFiles_801C6330 = 0x801C6330;
constexpr u32 grAnime_801C65B0 = 0x801C65B0;
constexpr u32 grAnime_801C6620 = 0x801C6620;
constexpr u32 grAnime_801C6710 = 0x801C6710;
constexpr u32 grAnime_801C67A8 = 0x801C67A8;
constexpr u32 grAnime_801C683C = 0x801C683C;
constexpr u32 grAnime_801C68F4 = 0x801C68F4;
constexpr u32 grAnime_801C6960 = 0x801C6960;
constexpr u32 grAnime_801C69FC = 0x801C69FC;
constexpr u32 grAnime_801C6A54 = 0x801C6A54;
constexpr u32 grAnime_801C6C0C = 0x801C6C0C;
constexpr u32 fn_801C6EE4 = 0x801C6EE4;
constexpr u32 fn_801C6F2C = 0x801C6F2C;
constexpr u32 __va_arg = 0x80322620;
constexpr u32 __longjmp = 0x80322840;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 grAnime_801C6F50 = 0x801C6F50;
constexpr u32 grAnime_801C706C = 0x801C706C;
constexpr u32 grAnime_801C70E0 = 0x801C70E0;
constexpr u32 grAnime_801C7228 = 0x801C7228;
constexpr u32 grAnime_801C752C = 0x801C752C;
constexpr u32 grAnime_801C775C = 0x801C775C;
constexpr u32 grAnime_801C77FC = 0x801C77FC;
constexpr u32 grAnime_801C787C = 0x801C787C;
constexpr u32 grAnime_801C78FC = 0x801C78FC;
constexpr u32 grAnime_801C7980 = 0x801C7980;
constexpr u32 grAnime_801C7A04 = 0x801C7A04;
constexpr u32 grAnime_801C7A94 = 0x801C7A94;
constexpr u32 grAnime_801C7B24 = 0x801C7B24;
constexpr u32 grAnime_801C7BA0 = 0x801C7BA0;
constexpr u32 grAnime_801C7C1C = 0x801C7C1C;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8098 = 0x801C8098;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 fn_801C82E8 = 0x801C82E8;
constexpr u32 grAnime_801C8318 = 0x801C8318;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grAnime_801C84A4 = 0x801C84A4;
constexpr u32 grAnime_801C8578 = 0x801C8578;
constexpr u32 grAnime_801C86D4 = 0x801C86D4;
constexpr u32 grAnime_801C8780 = 0x801C8780;
constexpr u32 grMaterial_801C8B28 = 0x801C8B28;
constexpr u32 grMaterial_801C8B68 = 0x801C8B68;
constexpr u32 TUL_AObjGetFlags = 0x80364004;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 TUL_AObjClearFlags = 0x80364038;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_AObjSetRewindFrame = 0x8036531C;
constexpr u32 TUL_AObjSetEndFrame = 0x8036532C;
constexpr u32 TUL_JObjResetRST = 0x8036EE10;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimByFlags = 0x8036F718;
constexpr u32 TUL_JObjReqAnimAllByFlags = 0x8036F7B0;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 __assert = 0x80388220;
constexpr u32 grAnime_8049EE40 = 0x8049EE40;  // the queries' jump buffer
constexpr u32 grAnime_804D6958 = 0x804D6958;  // the repeat range's rewind frame
constexpr u32 grAnime_804D695C = 0x804D695C;  // and its end frame
constexpr u32 lbl_803E0958 = 0x803E0958;  // the unit's file name
constexpr u32 lbl_804D4550 = 0x804D4550;  // the failed lookup's expression
constexpr u32 lbl_804D4558 = 0x804D4558;  // the walked joint check's expression
constexpr u32 lbl_803E09CC = 0x803E09CC;  // the unknown argument form's report
constexpr u32 lbl_804D455C = 0x804D455C;  // its assert's expression
constexpr u32 lbl_803E0964 = 0x803E0964;  // the shape-animated polygon check's expression
}  // namespace at

namespace mod = map_object_desc;

constexpr u32 kGObjJoint = 0x28;
constexpr u32 kGObjUserData = 0x2C;
constexpr u32 kGroundMapIndex = 0x14;
constexpr u32 kJointDescChild = 0x08;
constexpr u32 kJointDescNext = 0x0C;
// The union of the three masks that kind_mask can give: 0x220 | 0x7484 | 0x100 = 0x77A4. A new
// kind bit there has to be added here too, or starting a whole object would leave its states
// without the repeat flag.
constexpr u32 kAllKinds = 0x77A4;
constexpr u32 kRepeatFlag = 0x20000000;
// Forms 2 and 3 act alike in grAnime_801C6F50, since both have low bits other than 0 or 1 and a
// quotient by 4 of 0: the word goes to r4, the second argument of TUL_AObjSetFlags and
// TUL_AObjClearFlags.
constexpr u32 kRepeatForm = 3;
constexpr u32 kRateForm = 1;
constexpr u32 kRecordNothing = 0xFFFFFFFF;
constexpr u32 kArchiveRecord = 0;
constexpr u32 kHeapRecord = 1;
constexpr u32 kRecordBytes = 12;

// Engine record fields the attachment walks.
constexpr u32 kDObjNext = 0x04, kDObjMObj = 0x08, kDObjPObjs = 0x0C;
constexpr u32 kMObjTObjs = 0x08, kMObjAObj = 0x14;
constexpr u32 kTObjNext = 0x08, kTObjId = 0x0C, kTObjAObj = 0x64, kTObjImages = 0x68;
constexpr u32 kPObjNext = 0x04, kPObjFlags = 0x0C, kPObjShape = 0x14, kShapeAObj = 0x20;
constexpr u32 kRObjNext = 0x00, kRObjAObj = 0x18;
constexpr u32 kAObjTracks = 0x14, kFObjType = 0x13;
constexpr u32 kFrontTrackType = 12;
constexpr u32 kShapeAnimatedKind = 1;
// With either flag set, the joint's payload word is not treated as a DObj list. Every use of the
// payload here tests this first, since walking it as a list would follow unrelated words.
constexpr u32 kNoDObjList = tul_jobj::JObjFlagParticles | tul_jobj::JObjFlagSpline;
// Stage-file animation nodes and lists: next at +0x00 everywhere.
constexpr u32 kNodeChild = 0x00, kNodeNext = 0x04;
// The offset 0x08 has two meanings: in a joint animation node it holds the state descriptor, in a
// material or shape node the head of the entry list. Code must know which tree a node comes from
// before it reads that word.
constexpr u32 kAnimJointAObj = 0x08, kAnimJointRObjs = 0x0C, kNodeList = 0x08;
constexpr u32 kEntryNext = 0x00, kEntryAObj = 0x04, kMaterialEntryTextures = 0x08;
constexpr u32 kShapeDObjEntryList = 0x04;
constexpr u32 kTextureEntryId = 0x04, kTextureEntryAObj = 0x08, kTextureEntryImages = 0x0C;

constexpr u32 kShapeCheckLine = 38;
constexpr u32 kWalkJointLine = 826;
constexpr u32 kWalkFormLine = 879;
constexpr u32 kStartJointLine = 1246;
constexpr u32 kStartAllLine = 1366;
constexpr u32 kRepeatLookupLine = 328;
constexpr u32 kResetJointLine = 1538;
constexpr u32 kCheckFileLine = 1559;

// A reference, so the same expression reads the first argument and sets the result. A call
// overwrites it, which is why the functions copy their arguments to locals before they call
// anything.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }

// The address of the 52-byte map-object descriptor of object m in the file of slot.
u32 object_desc(Cpu& cpu, u32 slot, u32 m) {
  // Two reads lead from the slot to its root and from there to the descriptor array. The index is
  // not checked against the array's length: m = 3 simply adds 156 bytes.
  return rt::read32(cpu, rt::read32(cpu, slot + stage_file_slot::root) + stage_file_root::map_objects) + mod::kSize * m;
}

// The stage file that describes object m, asserting at line when none does.
template <u32 Function, u32 K = 0>
u32 described_slot(Cpu& cpu, u32 m, u32 line) {
  // Function and K pick the call site that the calls are made from: K is 0 for a routine's first
  // lookup and 1 for its second. Callers don't test the result again but read through it at once.
  const u32 slot = call_args<Function, at::grDatFiles_801C6330, K>(cpu, m);
  if (slot == 0) call_args<Function, at::__assert, K>(cpu, at::lbl_803E0958, line, at::lbl_804D4550);
  return slot;
}

// Entry n of a per-animation table at +offset of the descriptor, 0 where the table is absent.
u32 table_entry(Cpu& cpu, u32 desc, u32 offset, u32 n) {
  // Entries are words, so n = 5 reads at +20. Only the table's absence is checked, not its length.
  // A zero result can also be a zero entry in a present table, and callers treat both as no
  // animation of that kind.
  const u32 table = rt::read32(cpu, desc + offset);
  return table == 0 ? 0 : rt::read32(cpu, table + 4 * n);
}

// The animation walk with the repeat flag as its one word argument.
template <u32 Function, u32 K = 0>
void set_repeat_flags(Cpu& cpu, u32 joint, u32 descend, u32 mask) {
  // The walk is variadic, and condition register bit 6 tells such a callee whether floating-point
  // registers carry arguments. Here the only extra argument is a word, so the bit has to be clear.
  clear_float_args_flag(cpu);
  call_args<Function, at::grAnime_801C752C, K>(cpu, joint, descend, mask, at::TUL_AObjSetFlags, kRepeatForm,
                                               kRepeatFlag);
}

// Replace the animation state in slot by one loaded from the descriptor word at desc_word.
void load_step(Cpu& cpu, u32 slot, u32 desc_word) {
  // The old state is removed before the new one is loaded, and only if there is one. The
  // descriptor word isn't tested here: callers make sure that it is non-zero.
  if (rt::read32(cpu, slot) != 0) call_args<kBody, at::TUL_AObjRemove>(cpu, rt::read32(cpu, slot));
  rt::write32(cpu, slot, call_args<kBody, at::TUL_AObjLoadDesc>(cpu, rt::read32(cpu, desc_word)));
}
// An entry without a descriptor leaves the current state running; it does not clear it.
void load_if_described(Cpu& cpu, u32 slot, u32 desc_word) {
  if (rt::read32(cpu, desc_word) != 0) load_step(cpu, slot, desc_word);
}

// Lets a descriptor list or tree be shorter than the object list it is paired with: once a cursor
// is 0 it stays 0, and the objects left over get no descriptor.
u32 next_or_zero(Cpu& cpu, u32 node, u32 offset) { return node == 0 ? 0 : rt::read32(cpu, node + offset); }

// Move the first track of type 12 to the front of an animation state's track list.
void bring_front_track(Cpu& cpu, u32 aobj) {
  if (aobj == 0 || rt::read32(cpu, aobj + kAObjTracks) == 0) return;
  // The link is the address of the word that points to the current track. It starts at the state's
  // list head and can then be the track itself, because a track's next pointer is its first word.
  u32 link = aobj + kAObjTracks;
  u32 track = rt::read32(cpu, link);
  while (track != 0 && rt::read8(cpu, track + kFObjType) != kFrontTrackType) {
    link = track;
    track = rt::read32(cpu, track);
  }
  if (track == 0) return;
  // Unlink first, then put the track before the old head. With A, B, T, C the link is B: B then
  // points to C, T to A, and the head to T, giving T, A, B, C. If T is already the head, the three
  // writes restore the same list.
  rt::write32(cpu, link, rt::read32(cpu, track));
  rt::write32(cpu, track, rt::read32(cpu, aobj + kAObjTracks));
  rt::write32(cpu, aobj + kAObjTracks, track);
}

// Release a loaded-file record and zero it.
void grAnime_801C65B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = r3(cpu);
  if (record == 0) return;
  // The first word is what to release and the third tells how. 0xFFFFFFFF means that nothing is
  // held, and a kind other than 0 or 1 releases nothing, but the record is zeroed in each of these
  // cases.
  if (rt::read32(cpu, record + 0x00) != kRecordNothing) {
    if (rt::read32(cpu, record + 0x08) == kArchiveRecord) {
      call_args<kBody, at::lbArchive_80016EFC>(cpu, rt::read32(cpu, record + 0x00));
    } else if (rt::read32(cpu, record + 0x08) == kHeapRecord) {
      call_args<kBody, at::lbHeap_80015CA8>(cpu, 0, rt::read32(cpu, record + 0x00));
    }
  }
  call_args<kBody, at::memzero>(cpu, record, kRecordBytes);
}

// Loads shape animation states for a list of polygon objects, paired with the entries by position.
// When the entries run out, the loop still goes through the rest of the list, so the check below
// covers those objects too. With no entry at the start, nothing is checked.
void grAnime_801C6620(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  u32 pobj = r3(cpu), entry = cpu.regs.gpr[4];
  if (pobj == 0 || entry == 0) return;
  for (; pobj != 0; pobj = rt::read32(cpu, pobj + kPObjNext), entry = next_or_zero(cpu, entry, kEntryNext)) {
    // The kind is in bits 12 and 13 of the flag halfword; flags of 0x5000 give 5 after the shift
    // and 1 after the mask. The state slot lies in the shape record, so the kind and the pointer
    // must both be right before it is used.
    const u32 kind = (u32(rt::read16(cpu, pobj + kPObjFlags)) >> 12) & 3;
    if (kind != kShapeAnimatedKind || rt::read32(cpu, pobj + kPObjShape) == 0)
      call_args<kBody, at::__assert>(cpu, at::lbl_803E0958, kShapeCheckLine, at::lbl_803E0964);
    if (entry != 0) load_if_described(cpu, rt::read32(cpu, pobj + kPObjShape) + kShapeAObj, entry + kEntryAObj);
  }
}

// Loads the animation of one texture object. Entries are matched by id and not by position, so
// their order in the stage file need not follow the object's texture list.
void grAnime_801C6710(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 tobj = r3(cpu);
  if (tobj == 0) return;
  const u32 id = rt::read32(cpu, tobj + kTObjId);
  for (u32 entry = cpu.regs.gpr[4]; entry != 0; entry = rt::read32(cpu, entry + kEntryNext)) {
    if (rt::read32(cpu, entry + kTextureEntryId) != id) continue;
    // The first entry with the right id decides, and a duplicate after it is not looked at. If it
    // has no state descriptor, the texture keeps both its state and its image table; the two are
    // replaced together or not at all.
    if (rt::read32(cpu, entry + kTextureEntryAObj) != 0) {
      load_step(cpu, tobj + kTObjAObj, entry + kTextureEntryAObj);
      rt::write32(cpu, tobj + kTObjImages, rt::read32(cpu, entry + kTextureEntryImages));
    }
    return;
  }
}

// Loads a material's own state, then offers the entry's whole texture list to each texture object,
// which finds its entry by id. Without an entry the textures are left alone as well.
void grAnime_801C67A8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 mobj = r3(cpu), entry = cpu.regs.gpr[4];
  if (mobj == 0 || entry == 0) return;
  load_if_described(cpu, mobj + kMObjAObj, entry + kEntryAObj);
  u32 tobj = rt::read32(cpu, mobj + kMObjTObjs);
  const u32 textures = rt::read32(cpu, entry + kMaterialEntryTextures);
  for (; tobj != 0; tobj = rt::read32(cpu, tobj + kTObjNext)) call_args<kBody, at::grAnime_801C6710>(cpu, tobj, textures);
}

// One joint's display objects paired with their material and shape entries.
void attach_display_objects(Cpu& cpu, u32 dobj, u32 material, u32 shape) {
  // The display objects set the length of the walk; the material and shape entries advance with
  // them and turn to 0 when they run out. The zeros are still passed on, because both callees
  // return at once without an entry.
  for (; dobj != 0; dobj = rt::read32(cpu, dobj + kDObjNext)) {
    const u32 pobjs = rt::read32(cpu, dobj + kDObjPObjs);
    call_args<kBody, at::grAnime_801C6620>(cpu, pobjs, next_or_zero(cpu, shape, kShapeDObjEntryList));
    call_args<kBody, at::grAnime_801C67A8>(cpu, rt::read32(cpu, dobj + kDObjMObj), material);
    material = next_or_zero(cpu, material, kEntryNext);
    shape = next_or_zero(cpu, shape, kEntryNext);
  }
}

void grAnime_801C683C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  attach_display_objects(cpu, r3(cpu), cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

void grAnime_801C68F4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 robj = r3(cpu), entry = cpu.regs.gpr[4];
  if (robj == 0 || entry == 0) return;
  load_if_described(cpu, robj + kRObjAObj, entry + kEntryAObj);
}

// Pairs constraint objects with entries by position and stops at the end of the shorter list.
// There is no id to match, so a missing entry in the middle would shift all that follow.
void grAnime_801C6960(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 robj = r3(cpu), entry = cpu.regs.gpr[4];
  if (robj == 0 || entry == 0) return;
  for (; robj != 0 && entry != 0; robj = rt::read32(cpu, robj + kRObjNext), entry = rt::read32(cpu, entry + kEntryNext))
    load_if_described(cpu, robj + kRObjAObj, entry + kEntryAObj);
}

// Only memory is changed here, so r3 still holds the state that came in; the port table
// accordingly lists r3 as the return register.
void grAnime_801C69FC(Cpu& cpu) { bring_front_track(cpu, r3(cpu)); }

// The per-joint attach step as the callers that write it out in their own frame do it.
void attach_joint_inline(Cpu& cpu, u32 joint, u32 anim, u32 material, u32 shape) {
  if (anim != 0) {
    if (rt::read32(cpu, anim + kAnimJointAObj) != 0) {
      load_step(cpu, joint + tul_jobj::aobj, anim + kAnimJointAObj);
      call_args<kBody, at::grAnime_801C69FC>(cpu, rt::read32(cpu, joint + tul_jobj::aobj));
    }
    call_args<kBody, at::grAnime_801C6960>(cpu, rt::read32(cpu, joint + tul_jobj::robj),
                                           rt::read32(cpu, anim + kAnimJointRObjs));
  }
  // Material and shape entries are independent of the joint's own animation: a zero anim skips
  // only the part above, and the display objects are still handled.
  if ((rt::read32(cpu, joint + tul_jobj::flags) & kNoDObjList) != 0) return;
  call_args<kBody, at::grAnime_801C683C>(cpu, rt::read32(cpu, joint + tul_jobj::payload),
                                         next_or_zero(cpu, material, kNodeList), next_or_zero(cpu, shape, kNodeList));
}

// Attaches animations to this one joint and never goes to its children; callers descend
// themselves. It does the same work as attach_joint_inline, but with the track move, the RObj loop
// and the display-object loop in its own frame, so the guest calls made differ.
void grAnime_801C6A54(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 joint = r3(cpu), anim = cpu.regs.gpr[4], material = cpu.regs.gpr[5], shape = cpu.regs.gpr[6];
  if (joint == 0) return;
  if (anim != 0) {
    if (rt::read32(cpu, anim + kAnimJointAObj) != 0) {
      load_step(cpu, joint + tul_jobj::aobj, anim + kAnimJointAObj);
      // The track move comes after the load and reads the slot again, since load_step has just put
      // a new state there. It runs only when a state was loaded.
      bring_front_track(cpu, rt::read32(cpu, joint + tul_jobj::aobj));
    }
    u32 robj = rt::read32(cpu, joint + tul_jobj::robj), entry = rt::read32(cpu, anim + kAnimJointRObjs);
    for (; robj != 0 && entry != 0; robj = rt::read32(cpu, robj + kRObjNext), entry = rt::read32(cpu, entry + kEntryNext))
      call_args<kBody, at::grAnime_801C68F4>(cpu, robj, entry);
  }
  if ((rt::read32(cpu, joint + tul_jobj::flags) & kNoDObjList) != 0) return;
  attach_display_objects(cpu, rt::read32(cpu, joint + tul_jobj::payload), next_or_zero(cpu, material, kNodeList),
                         next_or_zero(cpu, shape, kNodeList));
}

// Calls attach(child, a, m, s) for each child of joint paired with the descriptor children.
template <class Attach>
void each_child(Cpu& cpu, u32 joint, u32 anim, u32 material, u32 shape, Attach attach) {
  // Joint children set the pace. Descriptor trees step along by their own child and next words, so
  // extra descriptor siblings are ignored and missing ones give the remaining joints zeros. The
  // parent's descriptors may be zero too, and then every child gets zeros.
  u32 child = rt::read32(cpu, joint + tul_jobj::child);
  anim = next_or_zero(cpu, anim, kNodeChild);
  material = next_or_zero(cpu, material, kNodeChild);
  shape = next_or_zero(cpu, shape, kNodeChild);
  for (; child != 0; child = rt::read32(cpu, child + tul_jobj::next)) {
    attach(child, anim, material, shape);
    anim = next_or_zero(cpu, anim, kNodeNext);
    material = next_or_zero(cpu, material, kNodeNext);
    shape = next_or_zero(cpu, shape, kNodeNext);
  }
}

// Each tree walk in this unit asks this before it reads a joint's children. A joint with the
// instance flag is handled itself, but what its child word points to is left alone.
bool descends(Cpu& cpu, u32 joint) { return (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagInstance) == 0; }

// Attaches animations to a whole subtree, two levels to a guest call: this joint in its own frame,
// its children through grAnime_801C6A54, and each grandchild by a recursive call that begins again
// with the first step.
void grAnime_801C6C0C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 joint = r3(cpu), anim = cpu.regs.gpr[4], material = cpu.regs.gpr[5], shape = cpu.regs.gpr[6];
  if (joint == 0) return;
  attach_joint_inline(cpu, joint, anim, material, shape);
  if (!descends(cpu, joint)) return;
  each_child(cpu, joint, anim, material, shape, [&](u32 c, u32 a, u32 m, u32 s) {
    call_args<kBody, at::grAnime_801C6A54>(cpu, c, a, m, s);
    if (!descends(cpu, c)) return;
    each_child(cpu, c, a, m, s, [&](u32 g, u32 ga, u32 gm, u32 gs) {
      call_args<kBody, at::grAnime_801C6C0C>(cpu, g, ga, gm, gs);
    });
  });
}

// The repeat flag and the range that grAnime_801C775C left.
void fn_801C6EE4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Taken out of r3 at the start because three calls need it and the first may overwrite the
  // register.
  const u32 aobj = r3(cpu);
  call_args<kBody, at::TUL_AObjSetFlags>(cpu, aobj, kRepeatFlag);
  call_with_floats(cpu, at::TUL_AObjSetRewindFrame, {aobj}, {f32_at(cpu, at::grAnime_804D6958)});
  call_with_floats(cpu, at::TUL_AObjSetEndFrame, {aobj}, {f32_at(cpu, at::grAnime_804D695C)});
}

void fn_801C6F2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::TUL_AObjSetFlags>(cpu, r3(cpu), kRepeatFlag);
}

// Hand one animation state to the walk's callback in the registers its form code asks for.
// Each register form has a call of its own: no argument, a word after the state, after
// the object, after the type code, then the single.
void grAnime_801C6F50(Cpu& cpu) {
  constexpr u32 F = at::grAnime_801C6F50;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 callback = cpu.regs.gpr[6], form = cpu.regs.gpr[7], slot = cpu.regs.gpr[8];
  // The two low bits of the form choose the kind of argument, the rest its register. Form 6 has
  // low bits 2 and quotient 1, so the word goes to r5 and r4 keeps the object; form 2 puts it in
  // r4 in place of the object; form 10 in r6. Forms 0, 4 and 8 pass nothing, and 1, 5 and 9 put a
  // single in f1.
  if (form > 11) return;
  if ((form & 3) == 0) {
    call_pointer_from<F, 0>(cpu, callback);
  } else if ((form & 3) == 1) {
    cpu.regs.fpr[1].ps0 = f32_at(cpu, slot);
    call_pointer_from<F, 4>(cpu, callback);
  } else {
    // Overwrites whatever the walk had in that register, so a callback sees the state in r3 for
    // every form but may lose the object or type code.
    cpu.regs.gpr[4 + form / 4] = rt::read32(cpu, slot);
    if (form / 4 == 0)
      call_pointer_from<F, 1>(cpu, callback);
    else if (form / 4 == 1)
      call_pointer_from<F, 2>(cpu, callback);
    else
      call_pointer_from<F, 3>(cpu, callback);
  }
}

// The visited state's callback call: r3 state, r4 its object, r5 type code, r6-r8 as the walk has them.
template <u32 Function, u32 K>
void visit(Cpu& cpu, u32 aobj, u32 object, u32 type, u32 callback, u32 form, u32 slot) {
  call_args<Function, at::grAnime_801C6F50, K>(cpu, aobj, object, type, callback, form, slot);
}

// Codes handed to the callback in r5. The walk's mask bit for a code is 1 << (code - 1): 3 goes
// with 0x4, 6 with 0x20, 8 with 0x80, 9 with 0x100, 10 with 0x200 and 11 with 0x400.
constexpr u32 kDObjType = 3, kJointType = 6, kMObjType = 8, kPObjType = 9, kRObjType = 10, kTObjType = 11;
// Read by the walk only; the attach functions here load no state into this word.
constexpr u32 kDObjAObj = 0x10;

template <u32 Function, u32 K>
void visit_textures(Cpu& cpu, u32 tobj, u32 mask, u32 callback, u32 form, u32 slot) {
  for (; tobj != 0; tobj = rt::read32(cpu, tobj + kTObjNext)) {
    if ((mask & 0x400) == 0) continue;
    const u32 aobj = rt::read32(cpu, tobj + kTObjAObj);
    if (aobj != 0) visit<Function, K>(cpu, aobj, tobj, kTObjType, callback, form, slot);
  }
}

void grAnime_801C706C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 mask = cpu.regs.gpr[4], callback = cpu.regs.gpr[5], form = cpu.regs.gpr[6], slot = cpu.regs.gpr[7];
  visit_textures<kBody, 0>(cpu, r3(cpu), mask, callback, form, slot);
}

// Visits the states of a DObj list in a fixed order: the display object's own, its material's, the
// material's textures, then the shape. The order matters to a callback that leaves the walk at its
// first call.
void grAnime_801C70E0(Cpu& cpu) {
  constexpr u32 F = at::grAnime_801C70E0;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 mask = cpu.regs.gpr[4], callback = cpu.regs.gpr[5], form = cpu.regs.gpr[6], slot = cpu.regs.gpr[7];
  for (u32 dobj = r3(cpu); dobj != 0; dobj = rt::read32(cpu, dobj + kDObjNext)) {
    if ((mask & 0x4) != 0 && rt::read32(cpu, dobj + kDObjAObj) != 0)
      visit<F, 0>(cpu, rt::read32(cpu, dobj + kDObjAObj), dobj, kDObjType, callback, form, slot);
    const u32 mobj = rt::read32(cpu, dobj + kDObjMObj);
    if (mobj != 0) {
      if ((mask & 0x80) != 0 && rt::read32(cpu, mobj + kMObjAObj) != 0)
        visit<F, 1>(cpu, rt::read32(cpu, mobj + kMObjAObj), mobj, kMObjType, callback, form, slot);
      visit_textures<F, 2>(cpu, rt::read32(cpu, mobj + kMObjTObjs), mask, callback, form, slot);
    }
    // Only the first polygon object is looked at, whereas grAnime_801C6620 loads a state for every
    // one in the list. The kind is tested before the shape word is used, since only kind 1 is
    // taken to hold a shape record there.
    const u32 pobj = rt::read32(cpu, dobj + kDObjPObjs);
    if ((mask & 0x100) == 0 || pobj == 0) continue;
    if (((u32(rt::read16(cpu, pobj + kPObjFlags)) >> 12) & 3) != kShapeAnimatedKind) continue;
    const u32 shape = rt::read32(cpu, pobj + kPObjShape);
    if (shape != 0 && rt::read32(cpu, shape + kShapeAObj) != 0)
      visit<F, 3>(cpu, rt::read32(cpu, shape + kShapeAObj), pobj, kPObjType, callback, form, slot);
  }
}

// The joint step and the RObj step of the walk; the call sites it uses are the
// AssertK-th assert, the VisitK-th and next state visits and the ListK-th walk of a DObj list.
template <u32 Function, u32 AssertK, u32 VisitK, u32 ListK>
void walk_joint(Cpu& cpu, u32 joint, u32 mask, u32 callback, u32 form, u32 slot) {
  if (joint == 0) call_args<Function, at::__assert, AssertK>(cpu, at::lbl_803E0958, kWalkJointLine, at::lbl_804D4558);
  // Order within a joint: its own state, then the display objects, then the constraint objects. A
  // joint without a state of its own still has the other two visited.
  if ((mask & 0x20) != 0 && rt::read32(cpu, joint + tul_jobj::aobj) != 0)
    visit<Function, VisitK>(cpu, rt::read32(cpu, joint + tul_jobj::aobj), joint, kJointType, callback, form, slot);
  if ((rt::read32(cpu, joint + tul_jobj::flags) & kNoDObjList) == 0)
    call_args<Function, at::grAnime_801C70E0, ListK>(cpu, rt::read32(cpu, joint + tul_jobj::payload), mask, callback,
                                                    form, slot);
  for (u32 robj = rt::read32(cpu, joint + tul_jobj::robj); robj != 0; robj = rt::read32(cpu, robj + kRObjNext)) {
    if ((mask & 0x200) == 0) continue;
    const u32 aobj = rt::read32(cpu, robj + kRObjAObj);
    if (aobj != 0) visit<Function, VisitK + 1>(cpu, aobj, robj, kRObjType, callback, form, slot);
  }
}

// The recursive half of the walk, two levels to a call like grAnime_801C6C0C: the joint and its
// children are handled in this frame and only grandchildren cost a new one. The slot is an
// address, so every level reads the one argument that grAnime_801C752C stored.
void grAnime_801C7228(Cpu& cpu) {
  constexpr u32 F = at::grAnime_801C7228;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 joint = r3(cpu), mask = cpu.regs.gpr[4], callback = cpu.regs.gpr[5], form = cpu.regs.gpr[6];
  const u32 slot = cpu.regs.gpr[7], descend = cpu.regs.gpr[8];
  walk_joint<F, 0, 0, 0>(cpu, joint, mask, callback, form, slot);
  if (descend == 0 || !descends(cpu, joint)) return;
  for (u32 child = rt::read32(cpu, joint + tul_jobj::child); child != 0;
       child = rt::read32(cpu, child + tul_jobj::next)) {
    walk_joint<F, 1, 2, 1>(cpu, child, mask, callback, form, slot);
    if (!descends(cpu, child)) continue;
    for (u32 g = rt::read32(cpu, child + tul_jobj::child); g != 0; g = rt::read32(cpu, g + tul_jobj::next))
      call_args<kBody, at::grAnime_801C7228>(cpu, g, mask, callback, form, slot, descend);
  }
}

// Apply a callback to every animation state of the selected kinds under a joint.
void grAnime_801C752C(Cpu& cpu) {
  constexpr u32 F = at::grAnime_801C752C;
  rt::Frame frame = rt::frame_enter(cpu, 176);
  // The argument registers are saved before anything can overwrite them, as the variadic word (r8)
  // or double (f1) is fetched from that save area further down.
  rt::va_save_registers(frame);
  const u32 joint = r3(cpu), descend = cpu.regs.gpr[4], mask = cpu.regs.gpr[5], callback = cpu.regs.gpr[6];
  const u32 form = cpu.regs.gpr[7];
  if (joint == 0) return;
  // Both locals are in this function's guest frame: the argument list takes 12 bytes from r1 +
  // 104, and the argument slot follows at r1 + 116. The slot has to stay valid during the whole
  // walk, which it does because every visit happens below this frame.
  const u32 list = cpu.regs.gpr[1] + 104, slot = cpu.regs.gpr[1] + 116;
  rt::guest_va_start(frame, list, 5, 0);
  if (form > 11) {
    call_args<F, at::OSReport, 0>(cpu, at::lbl_803E09CC);
    call_args<F, at::__assert, 0>(cpu, at::lbl_803E0958, kWalkFormLine, at::lbl_804D455C);
  } else if ((form & 3) == 1) {
    // A variadic float arrives as a double. It is rounded to single and stored as four bytes,
    // since grAnime_801C6F50 loads the slot as a single.
    const u32 arg = call_args<F, at::__va_arg, 1>(cpu, list, 3);
    rt::write32(cpu, slot, ppc::stfs_bits(ppc::frsp(game::f64_at(cpu, arg))));
  } else if ((form & 3) != 0) {
    const u32 arg = call_args<F, at::__va_arg, 0>(cpu, list, 1);
    rt::write32(cpu, slot, rt::read32(cpu, arg));
  }
  // The second assert site is used because the first belongs to the form check above.
  walk_joint<F, 1, 0, 0>(cpu, joint, mask, callback, form, slot);
  if (descend == 0 || !descends(cpu, joint)) return;
  for (u32 child = rt::read32(cpu, joint + tul_jobj::child); child != 0;
       child = rt::read32(cpu, child + tul_jobj::next))
    call_args<kBody, at::grAnime_801C7228>(cpu, child, mask, callback, form, slot, descend);
}

// The animation-kind mask and the request flags of the three low kind bits.
u32 kind_mask(u32 kinds) {
  // Kind 1 selects joint and constraint states (0x20 | 0x200), kind 2 display-object, material and
  // texture states (0x4 | 0x80 | 0x400, plus 0x7000, which the walk here doesn't test), kind 4
  // shape states. Kinds 3 gives 0x76A4; no kind bit gives 0, and the walk then visits nothing.
  return ((kinds & 1) != 0 ? 0x220u : 0u) | ((kinds & 2) != 0 ? 0x7484u : 0u) | ((kinds & 4) != 0 ? 0x100u : 0u);
}
// A different numbering from kind_mask, for the TUL request calls: kinds 5 gives 0x81 | 0x08 =
// 0x89, and all three give 0x49F. The two must be kept in step, since a start uses one to request
// and the other to set rates.
u32 request_flags(u32 kinds) {
  return ((kinds & 1) != 0 ? 0x81u : 0u) | ((kinds & 2) != 0 ? 0x416u : 0u) | ((kinds & 4) != 0 ? 0x08u : 0u);
}

// The joint that a control names (r3 map object, r4 joint number), or 0.
u32 control_joint(Cpu& cpu) { return call_from<kBody, at::Ground_801C3FA4>(cpu, {r3(cpu), cpu.regs.gpr[4]}); }

// A walk with a callback that takes no argument or the repeat flag.
template <u32 Size, u32 Descend, u32 Callback, u32 Form>
void walk_control(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Size);
  // Saved before the joint lookup, which is a guest call and may overwrite r5.
  const u32 kinds = cpu.regs.gpr[5];
  const u32 joint = control_joint(cpu);
  if (joint == 0) return;
  clear_float_args_flag(cpu);
  if constexpr (Form == kRepeatForm)
    call_args<kBody, at::grAnime_801C752C>(cpu, joint, Descend, kind_mask(kinds), Callback, Form, kRepeatFlag);
  else
    call_args<kBody, at::grAnime_801C752C>(cpu, joint, Descend, kind_mask(kinds), Callback, Form);
}

void grAnime_801C775C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 kinds = cpu.regs.gpr[5];
  const f64 rewind = cpu.regs.fpr[1].ps0, end = cpu.regs.fpr[2].ps0;
  const u32 joint = control_joint(cpu);
  if (joint == 0) return;
  // A walk can carry only one argument, so the two frames travel through globals and the callback
  // runs with form 0. They are written before the walk starts because fn_801C6EE4 reads them for
  // each state, and only once the joint is found, so a failed lookup keeps the old range.
  store_f32(cpu, at::grAnime_804D6958, rewind);
  store_f32(cpu, at::grAnime_804D695C, end);
  clear_float_args_flag(cpu);
  call_args<kBody, at::grAnime_801C752C>(cpu, joint, 1, kind_mask(kinds), at::fn_801C6EE4, 0);
}

// Setting the repeat flag goes through a callback that supplies the flag itself; the clearing pair
// below calls TUL_AObjClearFlags directly and passes the flag as the walk's word argument. In each
// pair the first covers the subtree, the second the named joint alone.
void grAnime_801C77FC(Cpu& cpu) { walk_control<32, 1, at::fn_801C6F2C, 0>(cpu); }
void grAnime_801C787C(Cpu& cpu) { walk_control<32, 0, at::fn_801C6F2C, 0>(cpu); }
void grAnime_801C78FC(Cpu& cpu) { walk_control<32, 1, at::TUL_AObjClearFlags, kRepeatForm>(cpu); }
void grAnime_801C7980(Cpu& cpu) { walk_control<32, 0, at::TUL_AObjClearFlags, kRepeatForm>(cpu); }

// A rate passed on as the variadic double it came as.
template <u32 Descend>
void rate_control(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 kinds = cpu.regs.gpr[5];
  const f64 rate = cpu.regs.fpr[1].ps0;
  const u32 joint = control_joint(cpu);
  if (joint == 0) return;
  // The lookup may have overwritten f1, so the rate is put back, and condition register bit 6 is
  // set to announce a floating-point argument. Both must come just before the call, with no guest
  // call in between.
  cpu.regs.fpr[1].ps0 = rate;
  cpu.regs.cr |= rt::cr_bit(6);
  call_args<kBody, at::grAnime_801C752C>(cpu, joint, Descend, kind_mask(kinds), at::TUL_AObjSetRate, kRateForm);
}

void grAnime_801C7A04(Cpu& cpu) { rate_control<1>(cpu); }
void grAnime_801C7A94(Cpu& cpu) { rate_control<0>(cpu); }

// Restart the selected animations from a frame.
template <u32 Request>
void restart_control(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 kinds = cpu.regs.gpr[5];
  const f64 start = cpu.regs.fpr[1].ps0;
  const u32 joint = control_joint(cpu);
  if (joint == 0) return;
  // Only the request flags are used here, not the walk mask. The Request parameter decides whether
  // the subtree or the one joint is restarted, and the frame goes in f1.
  call_with_floats(cpu, Request, {joint, request_flags(kinds)}, {start});
}

void grAnime_801C7B24(Cpu& cpu) { restart_control<at::TUL_JObjReqAnimAllByFlags>(cpu); }
void grAnime_801C7BA0(Cpu& cpu) { restart_control<at::TUL_JObjReqAnimByFlags>(cpu); }

// The descriptors of one animation kind for joint number k: element k of table entry n.
struct KindSelection {
  // Collects the bits of those kinds that turned out to have a table entry, so that a kind asked
  // for but absent from the stage file is neither requested nor given a rate.
  u32 mask = 0, request = 0;
};
u32 select_kind(Cpu& cpu, u32 slot, u32 m, u32 offset, u32 n, u32 element_bytes, u32 k, KindSelection& sel,
                u32 mask, u32 request) {
  const u32 entry = table_entry(cpu, object_desc(cpu, slot, m), offset, n);
  if (entry == 0) return 0;
  sel.mask |= mask;
  sel.request |= request;
  // An entry is an array with one element per joint number, of 20 bytes for joint animations and
  // 12 for material and shape ones: joint 3 is at +60 or +36.
  return entry + element_bytes * k;
}

// Attaches, requests and sets the rate of animation n for joint k of object m. The order is fixed:
// the walks at the end see only states that exist, so they must follow the attachment, and they
// use the mask of the kinds actually found.
void grAnime_801C7C1C(Cpu& cpu) {
  constexpr u32 F = at::grAnime_801C7C1C;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 joint = r3(cpu), m = cpu.regs.gpr[4], k = cpu.regs.gpr[5], kinds = cpu.regs.gpr[6];
  const u32 n = cpu.regs.gpr[7], descend = cpu.regs.gpr[8];
  const f64 start = cpu.regs.fpr[1].ps0, rate = cpu.regs.fpr[2].ps0;
  if (joint == 0) return;
  u32 slot = described_slot<F, 0>(cpu, m, kStartJointLine);
  KindSelection sel;
  u32 anim = 0, material = 0, shape = 0;
  if ((kinds & 1) != 0) anim = select_kind(cpu, slot, m, mod::joint_anims, n, 20, k, sel, 0x220, 0x81);
  if ((kinds & 2) != 0) material = select_kind(cpu, slot, m, mod::material_anims, n, 12, k, sel, 0x7484, 0x416);
  if ((kinds & 4) != 0) shape = select_kind(cpu, slot, m, mod::shape_anims, n, 12, k, sel, 0x100, 0x08);
  // Element k leads by its own child words to the descriptors below it, so the subtree is paired
  // from there: the joint by grAnime_801C6A54, each child's subtree by grAnime_801C6C0C. Without
  // descend only this joint is attached and requested.
  if (descend != 0) {
    call_args<kBody, at::grAnime_801C6A54>(cpu, joint, anim, material, shape);
    if (descends(cpu, joint)) {
      each_child(cpu, joint, anim, material, shape, [&](u32 c, u32 a, u32 cm, u32 cs) {
        call_args<kBody, at::grAnime_801C6C0C>(cpu, c, a, cm, cs);
      });
    }
    call_with_floats(cpu, at::TUL_JObjReqAnimAllByFlags, {joint, sel.request}, {start});
  } else {
    attach_joint_inline(cpu, joint, anim, material, shape);
    call_with_floats(cpu, at::TUL_JObjReqAnimByFlags, {joint, sel.request}, {start});
  }
  // The rate goes on as the variadic double it came as; the walk makes it single.
  cpu.regs.fpr[1].ps0 = rate;
  cpu.regs.cr |= rt::cr_bit(6);
  call_args<F, at::grAnime_801C752C, 0>(cpu, joint, descend, sel.mask, at::TUL_AObjSetRate, kRateForm);
  // The stage file is looked up a second time, with another assert line, for the repeat table.
  // That holds one byte per animation, not per joint, so a non-zero byte n repeats all that was
  // started here.
  slot = described_slot<F, 1>(cpu, m, kRepeatLookupLine);
  const u32 repeats = rt::read32(cpu, object_desc(cpu, slot, m) + mod::repeat_bytes);
  if (repeats != 0 && rt::read8(cpu, repeats + n) != 0) set_repeat_flags<F, 1>(cpu, joint, descend, sel.mask);
}

// Start the animation of one joint of a map object, from its joint number.
template <u32 Descend>
void start_joint_animation(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = r3(cpu), k = cpu.regs.gpr[4], kinds = cpu.regs.gpr[5], n = cpu.regs.gpr[6];
  const f64 start = cpu.regs.fpr[1].ps0, rate = cpu.regs.fpr[2].ps0;
  const u32 ground = rt::read32(cpu, gobj + kGObjUserData);
  // A negative animation number means that there is nothing to start, as in grAnime_801C8138; the
  // test is signed because the register value is held unsigned.
  if (ground == 0 || i32(n) < 0) return;
  const u32 joint = call_args<kBody, at::Ground_801C3FA4>(cpu, gobj, k);
  if (joint == 0) return;
  const u32 top = call_args<kBody, at::grMaterial_801C8B28>(cpu, joint);
  call_args<kBody, at::grMaterial_801C8B68>(cpu, top, 0);
  // The object's index comes from its own ground record, so callers name only the map object and a
  // joint number, and the stage file is found from that.
  const u32 m = rt::read32(cpu, ground + kGroundMapIndex);
  call_with_floats(cpu, at::grAnime_801C7C1C, {joint, m, k, kinds, n, Descend}, {start, rate});
}

void grAnime_801C7FF8(Cpu& cpu) { start_joint_animation<1>(cpu); }
void grAnime_801C8098(Cpu& cpu) { start_joint_animation<0>(cpu); }

// Start animation n on the whole joint tree of map object m.
void grAnime_801C8138(Cpu& cpu) {
  constexpr u32 F = at::grAnime_801C8138;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r3(cpu), m = cpu.regs.gpr[4], n = cpu.regs.gpr[5];
  u32 joint = rt::read32(cpu, gobj + kGObjJoint);
  if (i32(n) < 0) return;
  u32 slot = described_slot<F, 0>(cpu, m, kStartAllLine);
  const u32 joint_desc = rt::read32(cpu, object_desc(cpu, slot, m) + mod::joint);
  // Work starts at the root's first child if it has one, and at the root itself if not. From here
  // on this joint is what the descriptor tree and the three animation trees are matched with.
  if (joint != 0 && rt::read32(cpu, joint + tul_jobj::child) != 0) joint = rt::read32(cpu, joint + tul_jobj::child);
  if (joint_desc != 0) call_args<kBody, at::lb_8000B804>(cpu, joint, joint_desc);
  call_args<kBody, at::grMaterial_801C8B68>(cpu, joint, 0);
  // Old animations go before new ones are added, so none from an earlier start is left on a joint
  // for which animation n has nothing.
  call_args<kBody, at::TUL_JObjRemoveAnimAll>(cpu, joint);
  const u32 desc = object_desc(cpu, slot, m);
  // The kinds aren't chosen by the caller: every table that is present is used, and an absent one
  // passes 0. This is why the repeat walk below takes the mask of all kinds.
  const u32 shape = table_entry(cpu, desc, mod::shape_anims, n);
  const u32 material = table_entry(cpu, desc, mod::material_anims, n);
  const u32 anim = table_entry(cpu, desc, mod::joint_anims, n);
  call_args<kBody, at::TUL_JObjAddAnimAll>(cpu, joint, anim, material, shape);
  call_with_floats(cpu, at::TUL_JObjReqAnimAll, {joint}, {0.0});
  slot = described_slot<F, 1>(cpu, m, kRepeatLookupLine);
  const u32 repeats = rt::read32(cpu, object_desc(cpu, slot, m) + mod::repeat_bytes);
  if (repeats != 0 && rt::read8(cpu, repeats + n) != 0) set_repeat_flags<kBody>(cpu, joint, 1, kAllKinds);
  call_args<kBody, at::TUL_JObjAnimAll>(cpu, joint);
}

// The queries' callback: keep the first state handed over and leave the walk.
void fn_801C82E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The state is stored before the jump because nothing after the jump runs. One store is all that
  // ever happens in a query, which makes the result the first match.
  rt::write32(cpu, cpu.regs.gpr[4], r3(cpu));
  call_args<kBody, at::__longjmp>(cpu, at::grAnime_8049EE40, 1);
}

// Offset from r1 in the frame of the function that calls first_state. Both users enter a frame (40
// and 48 bytes) first, so the word lies inside it; a new caller has to do the same.
constexpr u32 kOutWord = 20;
constexpr u32 kJointTypeCode = 6;
constexpr u32 kWordCallbackForm = 2;

// The first animation state of the selected kinds under the joint that r3, r4 name, or 0.
u32 first_state(Cpu& cpu) {
  const u32 kinds = cpu.regs.gpr[5];
  const u32 out = cpu.regs.gpr[1] + kOutWord;
  // Cleared before the lookup and the walk, so that a walk that ends without calling the callback
  // gives 0.
  rt::write32(cpu, out, 0);
  const u32 joint = control_joint(cpu);
  if (joint == 0) return 0;
  const u32 mask = kind_mask(kinds);
  // The walk runs inside the body given to port_setjmp. Whether it ends normally or the callback
  // jumps out, control goes on to the read below. The jump buffer is one global, so a query must
  // not be started within another.
  rt::port_setjmp(cpu, at::grAnime_8049EE40, [&] {
    clear_float_args_flag(cpu);
    call_args<kBody, at::TUL_ForeachAnim>(cpu, joint, kJointTypeCode, mask, at::fn_801C82E8, kWordCallbackForm, out);
  });
  return rt::read32(cpu, out);
}

void grAnime_801C8318(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  r3(cpu) = first_state(cpu);
}

// Reduces one flag bit of the first matching state to 0 or 1: a shift of 30 tests 0x40000000 and
// one of 26 tests 0x04000000.
template <u32 Shift>
void state_flag_query(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 state = first_state(cpu);
  r3(cpu) = (call_args<kBody, at::TUL_AObjGetFlags>(cpu, state) >> Shift) & 1;
}

void grAnime_801C83D0(Cpu& cpu) { state_flag_query<30>(cpu); }
void grAnime_801C84A4(Cpu& cpu) { state_flag_query<26>(cpu); }

// One counting step through a joint-descriptor tree from node: first children
// first, then next siblings, one count per node. Walk(cpu, node) walks a child
// or sibling.
template <class Walk>
u32 count_step(Cpu& cpu, u32 node, u32 counter, Walk walk) {
  const auto decrement = [&] { rt::write32(cpu, counter, rt::read32(cpu, counter) - 1); };
  // The counter lies in guest memory because all levels of the walk count the same word down. At 0
  // the current node is the answer: a count of 0 returns the starting node, and 1 is used up by
  // the step to its first child, which is then returned.
  if (rt::read32(cpu, counter) == 0) return node;
  if (rt::read32(cpu, node + kJointDescChild) != 0) {
    decrement();
    node = walk.template operator()<0>(rt::read32(cpu, node + kJointDescChild));
    if (rt::read32(cpu, counter) == 0) return node;
  }
  if (rt::read32(cpu, node + kJointDescNext) != 0) {
    decrement();
    node = walk.template operator()<1>(rt::read32(cpu, node + kJointDescNext));
    rt::read32(cpu, counter);
  }
  return node;
}

// A walk one level down, written out in the caller's frame; its own walks
// are calls from the Base-th and Base+1-th call sites.
template <u32 Base>
u32 count_inline(Cpu& cpu, u32 node, u32 counter) {
  // Site is 0 for a child and 1 for a sibling. With Base 0 under the child and 2 under the
  // sibling, the four recursive calls get the sites 0 to 3, each distinct.
  return count_step(cpu, node, counter, [&]<u32 Site>(u32 next) {
    return call_args<at::grAnime_801C8578, at::grAnime_801C8578, Base + Site>(cpu, next, counter);
  });
}

void grAnime_801C8578(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 counter = cpu.regs.gpr[4];
  r3(cpu) = count_step(cpu, r3(cpu), counter, [&]<u32 Site>(u32 next) {
    return count_inline<2 * Site>(cpu, next, counter);
  });
}

// Put joint k of map object m back into its rest pose from the stage file.
void grAnime_801C86D4(Cpu& cpu) {
  constexpr u32 F = at::grAnime_801C86D4;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 m = r3(cpu), gobj = cpu.regs.gpr[4], k = cpu.regs.gpr[5];
  call_args<F, at::Ground_801C3FA4, 0>(cpu, gobj, k);
  const u32 slot = described_slot<kBody>(cpu, m, kResetJointLine);
  const u32 root = rt::read32(cpu, object_desc(cpu, slot, m) + mod::joint);
  // A word in this function's frame, passed by address; grAnime_801C8578 counts it down, so k
  // itself stays intact for the lookup that follows.
  const u32 counter = cpu.regs.gpr[1] + 24;
  rt::write32(cpu, counter, k);
  const u32 pose = call_args<kBody, at::grAnime_801C8578>(cpu, root, counter);
  // The same number k picks the descriptor and the live joint, so the count through the descriptor
  // tree and the numbering in Ground_801C3FA4 have to agree, or a joint would get another one's
  // pose.
  const u32 joint = call_args<F, at::Ground_801C3FA4, 1>(cpu, gobj, k);
  call_args<kBody, at::TUL_JObjResetRST>(cpu, joint, pose);
}

// Make sure that a loaded stage file describes the map object in r4.
void grAnime_801C8780(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Kept across the next call, which may overwrite r4. The lookup's result is dropped: its assert
  // is the whole effect.
  const u32 m = cpu.regs.gpr[4];
  call_through(cpu, at::Ground_801C498C, 2);
  described_slot<kBody>(cpu, m, kCheckFileLine);
}

constexpr game::Port kPorts[] = {
    {at::grAnime_801C65B0, grAnime_801C65B0, rt::return_kind::none},
    {at::grAnime_801C6620, grAnime_801C6620, rt::return_kind::none},
    {at::grAnime_801C6710, grAnime_801C6710, rt::return_kind::none},
    {at::grAnime_801C67A8, grAnime_801C67A8, rt::return_kind::none},
    {at::grAnime_801C683C, grAnime_801C683C, rt::return_kind::none},
    {at::grAnime_801C68F4, grAnime_801C68F4, rt::return_kind::none},
    {at::grAnime_801C6960, grAnime_801C6960, rt::return_kind::none},
    {at::grAnime_801C69FC, grAnime_801C69FC, rt::return_kind::r3},
    {at::grAnime_801C6A54, grAnime_801C6A54, rt::return_kind::none},
    {at::grAnime_801C6C0C, grAnime_801C6C0C, rt::return_kind::none},
    {at::fn_801C6EE4, fn_801C6EE4, rt::return_kind::none},
    {at::fn_801C6F2C, fn_801C6F2C, rt::return_kind::none},
    {at::grAnime_801C6F50, grAnime_801C6F50, rt::return_kind::none},
    {at::grAnime_801C706C, grAnime_801C706C, rt::return_kind::none},
    {at::grAnime_801C70E0, grAnime_801C70E0, rt::return_kind::none},
    {at::grAnime_801C7228, grAnime_801C7228, rt::return_kind::none},
    {at::grAnime_801C752C, grAnime_801C752C, rt::return_kind::none},
    {at::grAnime_801C775C, grAnime_801C775C, rt::return_kind::none},
    {at::grAnime_801C77FC, grAnime_801C77FC, rt::return_kind::none},
    {at::grAnime_801C787C, grAnime_801C787C, rt::return_kind::none},
    {at::grAnime_801C78FC, grAnime_801C78FC, rt::return_kind::none},
    {at::grAnime_801C7980, grAnime_801C7980, rt::return_kind::none},
    {at::grAnime_801C7A04, grAnime_801C7A04, rt::return_kind::none},
    {at::grAnime_801C7A94, grAnime_801C7A94, rt::return_kind::none},
    {at::grAnime_801C7B24, grAnime_801C7B24, rt::return_kind::none},
    {at::grAnime_801C7BA0, grAnime_801C7BA0, rt::return_kind::none},
    {at::grAnime_801C7C1C, grAnime_801C7C1C, rt::return_kind::none},
    {at::grAnime_801C7FF8, grAnime_801C7FF8, rt::return_kind::none},
    {at::grAnime_801C8098, grAnime_801C8098, rt::return_kind::none},
    {at::grAnime_801C8138, grAnime_801C8138, rt::return_kind::none},
    {at::fn_801C82E8, fn_801C82E8, rt::return_kind::none},
    {at::grAnime_801C8318, grAnime_801C8318, rt::return_kind::r3},
    {at::grAnime_801C83D0, grAnime_801C83D0, rt::return_kind::r3},
    {at::grAnime_801C84A4, grAnime_801C84A4, rt::return_kind::r3},
    {at::grAnime_801C8578, grAnime_801C8578, rt::return_kind::r3},
    {at::grAnime_801C86D4, grAnime_801C86D4, rt::return_kind::none},
    {at::grAnime_801C8780, grAnime_801C8780, rt::return_kind::none},
};
// Keeps the table sorted by guest address at build time. A new port has to be inserted at its
// address's place and not appended.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_granime
