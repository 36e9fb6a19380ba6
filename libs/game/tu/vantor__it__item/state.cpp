// Item state changes and the animation primitives they use: the animations
// of an entry added to the joint tree, rewound to a frame, the command list
// started, one animation step.
#include "game/records/tul_jobj.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__it__item/item_steps.h"

namespace korv::game::tu::u_vantor_it_item {

namespace {

namespace ae = item_anim_entry;
namespace st = item_state;

constexpr u32 kAnimNext = 0x4;  // an animation tree node's next sibling; +0 is its first child

// The flags of the state change.
constexpr u32 kRestartAnims = 0x02;
constexpr u32 kKeepDamageFactor = 0x04;
constexpr u32 kKindAnimHook = 0x08;
constexpr u32 kKeepCapsules = 0x10;
constexpr u32 kKeepSlot2Sound = 0x20;
constexpr u32 kKeepColorAnim = 0x40;
// Takes effect only together with kRestartAnims and an animation entry.
constexpr u32 kResetScale = 0x80;
// Tested only when kRestartAnims did not apply, so a restart wins if both are set.
constexpr u32 kCommandsOnly = 0x100;

// A null node yields null, so a missing material or shape tree stays missing all the way down the
// joint walk.
u32 node_next(Cpu& cpu, u32 node) { return node != 0 ? word(cpu, node + kAnimNext) : 0; }
u32 node_child(Cpu& cpu, u32 node) { return node != 0 ? word(cpu, node) : 0; }

void start_commands(Cpu& cpu, u32 item, u32 entry) {
  set_word(cpu, item + it::anim_cmds, word(cpu, entry + ae::cmds));
  set_word(cpu, item + it::anim_cmd_pos, 0);
  store_f32(cpu, item + it::anim_cmd_timer, 0.0);
}

// TUL_JObjReqAnimAll(jobj, frame).
template <u32 Self, u32 K = rt::kSoleSite>
void request_anims(Cpu& cpu, u32 jobj, f64 frame) {
  cpu.regs.gpr[3] = jobj;
  set_fpr(cpu.regs, 1, frame);
  call_from<Self, at::TUL_JObjReqAnimAll, K>(cpu);
}

template <u32 Self, u32 K = rt::kSoleSite>
void set_anim_rate(Cpu& cpu, u32 jobj, u32 item) {
  cpu.regs.gpr[3] = jobj;
  set_fpr(cpu.regs, 1, f32_at(cpu, item + it::anim_rate));
  call_from<Self, at::lb_8000BA0C, K>(cpu);
}

// The frame comes back in f1 and must be stored before another call overwrites it.
template <u32 Self, u32 K = rt::kSoleSite>
void store_current_frame(Cpu& cpu, u32 jobj, u32 item) {
  call_from<Self, at::lbGetJObjCurrFrame, K>(cpu, {jobj});
  store_f32(cpu, item + it::anim_frame, cpu.regs.fpr[1].ps0);
}

// RemoveK: the site of TUL_JObjRemoveAnimAll in Self.
template <u32 Self, u32 RemoveK = rt::kSoleSite>
void replace_anims(Cpu& cpu, u32 gobj, u32 entry) {
  const u32 jobj = jobj_of(cpu, gobj);
  const u32 item = item_of(cpu, gobj);
  // The old animations come off before the new ones are added. Rate and rewind come last so that
  // they act on the new set.
  call_from<Self, at::TUL_JObjRemoveAnimAll, RemoveK>(cpu, {jobj});
  if (word(cpu, item + it::model_joint_desc) != 0) {
    // A null root gives a null child; the whole step is skipped when the item has no joint
    // descriptor.
    const u32 child = jobj != 0 ? word(cpu, jobj + tul_jobj::child) : 0;
    call_from<Self, at::lb_8000B804>(cpu, {child, word(cpu, word(cpu, item + it::model_joint_desc) + 8)});
  }
  call_from<Self, at::Item_80268BE0>(cpu, {jobj, word(cpu, entry + ae::joint_anim), word(cpu, entry + ae::material_anim),
                                           word(cpu, entry + ae::shape_anim), item});
  set_anim_rate<Self>(cpu, jobj, item);
  request_anims<Self>(cpu, jobj, 0.0);
}

}  // namespace

// Walks the joint tree and the three animation trees in parallel, first child with first child and
// sibling with sibling. The item is handed down only for its capsule list. Siblings of the
// starting joint are visited as well.
void Item_80268BE0(Cpu& cpu) {
  constexpr u32 self = at::Item_80268BE0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 jobj = cpu.regs.gpr[3];
  const u32 ja = cpu.regs.gpr[4];
  const u32 ma = cpu.regs.gpr[5];
  const u32 sa = cpu.regs.gpr[6];
  const u32 item = cpu.regs.gpr[7];
  // Needed for the capsule path below, which passes on the next sibling without checking it.
  if (jobj == 0) return;
  // Capsules are only looked up for a joint with a joint animation node; without one, material and
  // shape animations are added even if a capsule follows the joint.
  if (ja != 0) {
    for (i32 i = 0; i < i32(word(cpu, item + it::joint_capsule_count)); ++i) {
      if (word(cpu, item + it::joint_capsules + it::kJointCapsuleSize * u32(i) + 4) != jobj) continue;
      // A joint that a capsule follows keeps its pose: its subtree gets nothing.
      if (word(cpu, ja + kAnimNext) == 0) return;
      // Continues with the sibling only, so neither this joint nor its children are animated. If
      // the joint animation list ends here, the remaining siblings get no material or shape
      // animations either.
      call_from<self, at::Item_80268BE0, 0>(cpu, {word(cpu, jobj + tul_jobj::next), word(cpu, ja + kAnimNext),
                                                 node_next(cpu, ma), node_next(cpu, sa), item});
      return;
    }
  }
  call_from<self, at::TUL_JObjAddAnim>(cpu, {jobj, ja, ma, sa});
  if (const u32 child = word(cpu, jobj + tul_jobj::child); child != 0)
    call_from<self, at::Item_80268BE0, 1>(cpu, {child, node_child(cpu, ja), node_child(cpu, ma), node_child(cpu, sa), item});
  if (const u32 next = word(cpu, jobj + tul_jobj::next); next != 0)
    call_from<self, at::Item_80268BE0, 2>(cpu, {next, node_next(cpu, ja), node_next(cpu, ma), node_next(cpu, sa), item});
}

// Swaps the animations alone; the command list keeps running where it was.
void Item_80268D34(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  replace_anims<at::Item_80268D34>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

// Jumps to the frame given in f1: set the rate, request the frame, step once to apply it, then
// record the frame reached.
void Item_80268DD4(Cpu& cpu) {
  constexpr u32 self = at::Item_80268DD4;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // Read first because setting the rate reuses f1.
  const f64 at_frame = ppc::frsp(cpu.regs.fpr[1].ps0);
  const u32 jobj = jobj_of(cpu, gobj);
  const u32 item = item_of(cpu, gobj);
  set_anim_rate<self>(cpu, jobj, item);
  request_anims<self>(cpu, jobj, at_frame);
  call_from<self, at::TUL_JObjAnimAll>(cpu, {jobj});
  store_current_frame<self>(cpu, jobj, item);
}

// Expects the item record in r3, not its object.
void Item_80268E40(Cpu& cpu) { start_commands(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// Takes the object, the new state and the flags. It first clears up after the old state, then
// loads the new state's animation, and last installs its callbacks. The state must be a valid
// index into the state table, as it is not checked.
void Item_80268E5C(Cpu& cpu) {
  constexpr u32 self = at::Item_80268E5C;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 state = cpu.regs.gpr[4];
  const u32 flags = cpu.regs.gpr[5];
  const u32 jobj = jobj_of(cpu, gobj);
  const u32 item = item_of(cpu, gobj);
  set_word(cpu, item + it::state, state);
  set_flag(cpu, item, it::speed_damage, false);
  // The joint checks' asserts are this function's own call sites, in the
  // order of the steps: translation, turn, the two scale paths.
  set_joint_translation<self, 0, 0>(cpu, jobj_of(cpu, gobj), item + it::pos);
  call_from<self, at::efAsync_QueueFlush>(cpu, {gobj, item + it::effect_queue});
  if (has(cpu, item, it::state_change_kind_hooks)) {
    call_from<self, at::it_8026BDCC>(cpu, {gobj});
    call_from<self, at::it_80274EF8>(cpu, {gobj});
  }
  if (flags & kKindAnimHook) call_from<self, at::it_80274740>(cpu, {gobj});
  // Unless the flag keeps it, the colour animation is reset when byte 5 of its 8-byte table entry
  // is nonzero.
  if (!(flags & kKeepColorAnim)) {
    const u32 table = word(cpu, sda_address(cpu, at::it_804D6D04));
    if (rt::read8(cpu, table + 8 * word(cpu, item + it::x570) + 5) != 0) call_from<self, at::it_80279BBC>(cpu, {item});
  }
  // Only slot 2's loop ends with a state; this function leaves slots 0 and 1 playing.
  if (!(flags & kKeepSlot2Sound)) call_from<self, at::Item_8026B074>(cpu, {item});
  turn_to_facing<self, 1, 2>(cpu, jobj, item);
  if (flags & kKeepDamageFactor)
    store_f32(cpu, item + it::xC40, f32_at(cpu, item + it::xC44));
  else
    store_f32(cpu, item + it::xC40, 1.0);
  if (!(flags & kKeepCapsules) && has(cpu, item, it::state_change_capsules)) call_from<self, at::it_802725D4>(cpu, {gobj});
  store_f32(cpu, item + it::hit_strength, 0.0);

  const u32 e = word(cpu, item + it::state_table) + st::kSize * state;
  set_word(cpu, item + it::anim_id, word(cpu, e + st::anim_id));
  store_f32(cpu, item + it::anim_frame, 0.0);
  const u32 anim_id = word(cpu, item + it::anim_id);
  // A state without an animation drops the current ones and the command list, yet still gets its
  // callbacks below. anim_entry keeps its former value.
  if (anim_id == 0xFFFFFFFF) {
    call_from<self, at::TUL_JObjRemoveAnimAll, 0>(cpu, {jobj});
    set_word(cpu, item + it::anim_cmds, 0);
  } else {
    set_word(cpu, item + it::anim_entry, word(cpu, word(cpu, item + it::item_data) + 0xC) + ae::kSize * anim_id);
    const u32 a = word(cpu, item + it::anim_entry);
    // With neither flag in effect, the running animations and commands carry on under the new
    // state and are merely stepped once below.
    if ((flags & kRestartAnims) && a != 0) {
      replace_anims<self, 1>(cpu, gobj, a);
      if (flags & kResetScale) {
        const u32 j = jobj_of(cpu, gobj);
        // Returns the scale, grab areas and push boxes to the kind's values, undoing changes made
        // to the item's copies since it spawned.
        set_word(cpu, item + it::scale, word(cpu, word(cpu, item + it::attrs) + 0x60));
        set_joint_uniform_scale<self, 2, 4>(cpu, j, f32_at(cpu, item + it::scale), sp + 0x4C);
        copy_words(cpu, item + it::grab_offset, word(cpu, item + it::attrs) + 0x30, 8);
        copy_words(cpu, item + it::grab_range, word(cpu, item + it::attrs) + 0x38, 8);
        copy_words(cpu, item + it::push_box, word(cpu, item + it::attrs) + 0x20, 16);
        copy_words(cpu, item + it::push_box_base, word(cpu, item + it::attrs) + 0x20, 16);
      } else {
        // Without a reset, the item's current scale is applied to the joint again after the swap.
        const u32 again = item_of(cpu, gobj);
        set_joint_uniform_scale<self, 3, 6>(cpu, jobj_of(cpu, gobj), f32_at(cpu, again + it::scale), sp + 0x40);
      }
      start_commands(cpu, item, a);
    } else if ((flags & kCommandsOnly) && a != 0) {
      start_commands(cpu, item, a);
    }
    // Steps at once, so the joints already hold the new state's pose when this function returns.
    call_from<self, at::TUL_JObjAnimAll>(cpu, {jobj});
    call_from<self, at::it_80279BE0>(cpu, {gobj});
    call_from<self, at::it_802799E4>(cpu, {gobj});
  }
  set_word(cpu, item + it::anim_cb, word(cpu, e + st::anim_cb));
  set_word(cpu, item + it::phys_cb, word(cpu, e + st::phys_cb));
  set_word(cpu, item + it::coll_cb, word(cpu, e + st::coll_cb));
  // The five hooks are wiped on every change, so a caller that wants hooks for the new state must
  // set them after this call.
  for (u32 i = 0; i < 5; ++i) set_word(cpu, item + it::state_hooks + 4 * i, 0);
  set_flag(cpu, item, it::detect_enable, false);
  rt::write8(cpu, item + it::xD09, 0);
  call_from<self, at::it_802714C0>(cpu, {gobj});
}

// One animation step: advance the joints, record the frame reached, then call it_802799E4, which
// can thus rely on an up-to-date anim_frame.
void Item_802694CC(Cpu& cpu) {
  constexpr u32 self = at::Item_802694CC;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 jobj = jobj_of(cpu, gobj);
  call_from<self, at::TUL_JObjAnimAll>(cpu, {jobj});
  store_current_frame<self>(cpu, jobj, item_of(cpu, gobj));
  call_from<self, at::it_802799E4>(cpu, {gobj});
}

}  // namespace korv::game::tu::u_vantor_it_item
