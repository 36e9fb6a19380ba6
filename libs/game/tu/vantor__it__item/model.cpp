// The item model: the root joint, the item material class on every display
// object, the joint table in tree order, the root scale and the joint
// capsules of the kind.
#include "base/fatal.h"
#include "game/records/tul_jobj.h"
#include "game/tu/vantor__it__item/item_steps.h"

namespace korv::game::tu::u_vantor_it_item {

namespace {

constexpr u32 kDObjNext = 0x04;
constexpr u32 kDObjMaterial = 0x08;
constexpr u32 kModelDescJointCount = 0x04;
constexpr u32 kJointTableWords = 100;
constexpr u32 kCapsuleListCount = 0x00;
constexpr u32 kCapsuleListEntries = 0x04;
constexpr u32 kCapsuleEntrySize = 24;

// The next joint in depth-first pre-order: the first child, else the next
// sibling, else the next sibling of the nearest parent that has one; 0 at
// the end.
u32 next_in_tree(Cpu& cpu, u32 joint) {
  if (const u32 child = word(cpu, joint + tul_jobj::child); child != 0) return child;
  if (const u32 next = word(cpu, joint + tul_jobj::next); next != 0) return next;
  // With a root whose children are A and B, and C below A, the order is root, A, C, B: C has
  // neither child nor sibling, so the climb reaches A and goes on to its sibling B.
  for (u32 parent = word(cpu, joint + tul_jobj::parent); parent != 0; parent = word(cpu, parent + tul_jobj::parent)) {
    if (const u32 next = word(cpu, parent + tul_jobj::next); next != 0) return next;
  }
  return 0;
}

}  // namespace

// Gives the GObj its root joint, which the other model steps here walk or scale, so it has to run
// before them. A kind without a joint description gets one bare joint with an identity matrix.
void Item_802680CC(Cpu& cpu) {
  constexpr u32 self = at::Item_802680CC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 joint_desc = word(cpu, item_of(cpu, gobj) + it::model_joint_desc);
  u32 jobj;
  if (joint_desc == 0) {
    jobj = call_from<self, at::TUL_JObjAlloc>(cpu);
    call_from<self, at::PSMTXIdentity>(cpu, {jobj + tul_jobj::mtx});
    set_word(cpu, jobj + tul_jobj::parent_scale, 0);
  } else {
    jobj = call_from<self, at::TUL_JObjLoadJoint>(cpu, {joint_desc});
  }
  // The object kind is read from memory at run time, since it is not a constant in this code.
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), jobj});
}

void Item_8026814C(Cpu& cpu) {
  constexpr u32 self = at::Item_8026814C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // The walk needs no recursion and no stack, as next_in_tree finds its way back through the
  // parent links.
  for (u32 joint = jobj_of(cpu, cpu.regs.gpr[3]); joint != 0; joint = next_in_tree(cpu, joint)) {
    for (u32 dobj = call_from<self, at::TUL_JObjGetDObj>(cpu, {joint}); dobj != 0; dobj = word(cpu, dobj + kDObjNext)) {
      const u32 material = word(cpu, dobj + kDObjMaterial);
      // A display object without a material is passed over; the others get the item's own material
      // class.
      if (material != 0) call_from<self, at::tulChangeClass>(cpu, {material, at::it_mobj});
    }
  }
}

// Returns 1 when the table is built or the model needs none, and 0 when the pool has no record
// left.
void Item_802682F0(Cpu& cpu) {
  constexpr u32 self = at::Item_802682F0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  const u32 model = word(cpu, word(cpu, item + it::item_data) + 0x10);
  if (word(cpu, model + kModelDescJointCount) == 0) {
    // A table of 0 tells Item_OnUserDataRemove that there is nothing to give back.
    set_word(cpu, item + it::joint_table, 0);
    cpu.regs.gpr[3] = 1;
    return;
  }
  // The result is stored before it is tested, so after a failed allocation the item holds 0 and
  // not an old address.
  set_word(cpu, item + it::joint_table, call_from<self, at::TUL_ObjAlloc>(cpu, {at::item_dynamic_bones_alloc_data}));
  const u32 table = word(cpu, item + it::joint_table);
  if (table == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  u32 n = 0;
  for (u32 joint = jobj_of(cpu, gobj); joint != 0; joint = next_in_tree(cpu, joint)) {
    // The record has room for 100 joints; a larger model stops rather than
    // writing past it.
    if (n == kJointTableWords) vozaz("Item_802682F0: the model has more than 100 joints");
    // The index is the joint's place in tree order, which the capsule entries rely on: the third
    // joint visited lands at table + 8.
    set_word(cpu, table + 4 * n++, joint);
  }
  cpu.regs.gpr[3] = 1;
}

void Item_8026849C(Cpu& cpu) {
  constexpr u32 self = at::Item_8026849C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // One scale serves all axes. The last argument is scratch space inside the frame just entered,
  // so r1 has to be read after frame_enter.
  set_joint_uniform_scale<self, 0, 0>(cpu, jobj_of(cpu, gobj), f32_at(cpu, item_of(cpu, gobj) + it::scale),
                                      cpu.regs.gpr[1] + 0x0C);
}

// Needs the joint table of Item_802682F0, because the entries name their joints by index.
void Item_80268560(Cpu& cpu) {
  constexpr u32 self = at::Item_80268560;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const u32 list = word(cpu, word(cpu, item + it::item_data) + 0x14);
  if (list == 0) {
    // With a count of 0, the loops of Item_8026A788 and of the destruction have nothing to do.
    set_word(cpu, item + it::joint_capsule_count, 0);
    rt::write8(cpu, item + it::joint_sphere_count, 0);
    return;
  }
  set_word(cpu, item + it::joint_capsule_count, word(cpu, list + kCapsuleListCount));
  for (i32 i = 0; i < i32(word(cpu, list + kCapsuleListCount)); ++i) {
    // The test comes before the slot is written: indices 0 to 23 fit, and 24 stops.
    if (u32(i) == it::kJointCapsuleSlots) vozaz("Item_80268560: the kind has more than 24 joint capsules");
    // Entries are 24 bytes apart, so entry 2 starts 48 bytes into the list.
    const u32 entry = word(cpu, list + kCapsuleListEntries) + kCapsuleEntrySize * u32(i);
    const u32 slot = item + it::joint_capsules + it::kJointCapsuleSize * u32(i);
    // The first word of the entry is the joint's index; index 5 reads the pointer at table + 20.
    const u32 joint = word(cpu, word(cpu, item + it::joint_table) + 4 * word(cpu, entry));
    call_from<self, at::lb_8000FD48>(cpu, {joint, slot + 8, word(cpu, entry + 8)});
    // The slot keeps the joint at +4 and a zero word at +0, which Item_8026A788 later hands on;
    // the capsule proper begins at +8.
    set_word(cpu, slot + 4, joint);
    set_word(cpu, slot, 0);
    call_from<self, at::lb_80011710>(cpu, {entry + 4, slot + 8});
  }
}

}  // namespace korv::game::tu::u_vantor_it_item
