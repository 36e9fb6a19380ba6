// An item between holder and world (pickup, drops, throw, release by the
// fighter, whether it may be taken), its class counting in and out, its
// destruction and the return of its records to their pools.
#include "game/tu/vantor__it__item/item_steps.h"

namespace korv::game::tu::u_vantor_it_item {

namespace lt = item_logic_table;

namespace {

constexpr u32 kNotItemFile = 0x804D5158;
constexpr u32 kNotItemExpression = 0x804D5160;
constexpr u32 kCountersExtra = at::Item_804A0C64 + item_class_counters::extra_counter;
// Moves on count-in only, and only for an item of class 0 and kind 34.
constexpr u32 kKind34Counter = at::Item_804A0C64 + 0x1C;
constexpr u32 kClass9 = 9;

// The delta is added modulo 2^32, so -1 goes in as 0xFFFFFFFF: a counter of 3 becomes 2, and a
// counter of 0 would wrap instead of stopping.
void add_to(Cpu& cpu, u32 counter, i32 delta) { set_word(cpu, counter, word(cpu, counter) + u32(delta)); }

// The counting of both twins: the class counter, the extras of count-in,
// and the mode counter.
template <u32 Self>
void count(Cpu& cpu, i32 delta) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  const u32 c = word(cpu, item + it::item_class);
  // Count-in leaves class 9 alone; count-out lowers it all the same.
  const bool counted = delta < 0 || c != kClass9;
  // class_counter gives 0 for a class that has no counter; the test keeps address 0 from being
  // written.
  if (const u32 counter = class_counter(c); counter != 0 && counted) add_to(cpu, counter, delta);
  if (delta > 0) {
    if (c == 0 && word(cpu, item + it::kind) == 34) add_to(cpu, kKind34Counter, 1);
    if (c == 2) call_from<Self, at::it_80274EE8>(cpu);
  }
  // The query stands first in the condition, so it runs on each count, even for an item whose
  // spawn_flag is not 1.
  if (call_from<Self, at::gm_8018841C>(cpu) != 0 && word(cpu, item + it::spawn_flag) == 1)
    add_to(cpu, kCountersExtra, delta);
}

// The common steps of the two drops: the factor, the sound, back into the
// world (Place), Dropped, the fall, the release marks, the owner let go.
template <u32 Self, u32 Place, u32 Fall, class PlaceArgs>
void drop(Cpu& cpu, PlaceArgs place_args) {
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  // The factor arrives in f1, which a callee may overwrite, so it is stored before the first call.
  store_f32(cpu, item + it::xC44, ppc::frsp(cpu.regs.fpr[1].ps0));
  call_from<Self, at::it_802731A4>(cpu, {gobj});
  // The caller's lambda loads the argument registers only now, since the call before may have
  // changed them; call_guest_at_bl then uses them as they stand.
  place_args(gobj);
  call_guest_at_bl<Self, Place>(cpu);
  // The handler is optional. It runs when the item is already back in the world but before the
  // fall step.
  if (const u32 cb = logic_slot(cpu, item, lt::dropped); cb != 0) call_callback_of<Self>(cpu, cb, gobj);
  call_from<Self, Fall>(cpu, {gobj, 1});
  call_from<Self, at::it_802754D4>(cpu, {gobj});
  if (call_from<Self, at::it_8026B6C8>(cpu, {gobj}) != 0) call_from<Self, at::it_80275390>(cpu, {gobj});
}

}  // namespace

// Item_8026A8EC calls this while the record is still attached to the GObj, because the counting
// reads class and spawn_flag from it.
void Item_802675A8(Cpu& cpu) { count<at::Item_802675A8>(cpu, -1); }
void Item_802676F4(Cpu& cpu) { count<at::Item_802676F4>(cpu, 1); }

void Item_8026A848(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  release_from_fighter<at::Item_8026A848>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

// Takes an item apart in a fixed order: count-out, fighter reference, effects, Destroyed handler,
// release from the holder, camera box, capsules, and the GObj at the end. The caller must have set
// destroy_reason before, as the effect is chosen by it.
void Item_8026A8EC(Cpu& cpu) {
  constexpr u32 self = at::Item_8026A8EC;
  // Four registers, r28 to r31, take 16 bytes, and with the save area at 40 they end exactly at
  // the frame size of 56.
  const SavedFrame frame = enter_saved_frame(cpu, 56, 28, 40);
  rt::Regs& r = cpu.regs;
  r.gpr[30] = r.gpr[3];
  r.gpr[31] = item_of(cpu, r.gpr[30]);
  const u32 gobj = r.gpr[30];
  const u32 record = r.gpr[31];
  if (call_from<self, at::it_80272D1C>(cpu, {gobj}) == 0 || record == 0) {
    // OSReport takes variable arguments, and the PowerPC EABI tells such a callee through a
    // condition bit whether floating-point registers carry any. None do here.
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {data::kNotItemFormat});
    call_from<self, at::__assert>(cpu, {sda_address(cpu, kNotItemFile), 2405, sda_address(cpu, kNotItemExpression)});
  }
  call_from<self, at::it_802725D4>(cpu, {gobj});
  call_from<self, at::Item_802675A8>(cpu, {gobj});
  r.gpr[29] = item_of(cpu, gobj);
  const u32 item = r.gpr[29];
  // The reference is given back before the index becomes 0xFFFFFFFF, since the call needs the old
  // index; clearing the flag keeps it from being given back twice.
  if (has(cpu, item, it::owned_by_fighter)) {
    call_from<self, at::ftLib_DecFighterRefCount>(cpu, {word(cpu, item + it::owner_fighter_kind)});
    set_flag(cpu, item, it::owned_by_fighter, false);
    set_word(cpu, item + it::owner_fighter_kind, 0xFFFFFFFF);
  }
  call_from<self, at::efLib_DestroyAll>(cpu, {gobj});
  // An item in the hands of an owner ends without the effect call below; one marked held whose
  // owner is 0 still gets it.
  const bool held_by_owner = has(cpu, item, it::held) && word(cpu, item + it::owner) != 0;
  if (!has(cpu, item, it::no_destroy_effect) && !held_by_owner) {
    const u32 again = item_of(cpu, gobj);
    const i32 reason = i32(word(cpu, again + it::destroy_reason));
    const u32 attrs = word(cpu, again + it::attrs);
    // Reason 0 has its own effect and sound, 1 and 2 share the second pair, and another value,
    // such as 3, makes no call.
    if (reason == 0)
      call_from<self, at::it_8027327C, 0>(cpu, {gobj, word(cpu, attrs + 0x64), word(cpu, again + it::sfx_destroy_0)});
    else if (reason == 1 || reason == 2)
      call_from<self, at::it_8027327C, 1>(cpu, {gobj, word(cpu, attrs + 0x68), word(cpu, again + it::sfx_destroy_1)});
  }
  // The handler runs while owner, camera box and capsules are still in place, so it can still use
  // them.
  if (const u32 cb = logic_slot(cpu, item_of(cpu, gobj), lt::destroyed); cb != 0) call_callback_of<self>(cpu, cb, gobj);
  // Held and owner are read again because the handler may have changed them. The owner need not be
  // a fighter, and only a fighter goes through the release.
  if (has(cpu, item, it::held) && word(cpu, item + it::owner) != 0 &&
      call_from<self, at::ftLib_IsFighter>(cpu, {word(cpu, item + it::owner)}) != 0) {
    r.gpr[29] = word(cpu, item + it::owner);
    release_from_fighter<self>(cpu, gobj, r.gpr[29]);
  }
  r.gpr[29] = 0;
  set_word(cpu, item + it::owner, 0);
  r.gpr[28] = item_of(cpu, gobj);
  const u32 box_item = r.gpr[28];
  const u32 mode_byte = box_item + it::camera_box_mode_byte;
  // Pointer and mode bits are cleared together after the box is given up; the other bits of the
  // shared byte stay as they are.
  if ((rt::read8(cpu, mode_byte) & it::camera_box_mode_mask) != 0 && word(cpu, box_item + it::camera_box) != 0) {
    call_from<self, at::Camera_800290D4>(cpu, {word(cpu, box_item + it::camera_box)});
    set_word(cpu, box_item + it::camera_box, 0);
    rt::write8(cpu, mode_byte, u8(rt::read8(cpu, mode_byte) & ~it::camera_box_mode_mask));
  }
  // Each capsule starts 8 bytes into its slot, the same address Item_80268560 set up. A count of 0
  // runs no pass.
  for (i32 i = 0; i < i32(word(cpu, box_item + it::joint_capsule_count)); ++i)
    call_from<self, at::lb_8000FD18>(cpu, {box_item + it::joint_capsules + 8 + it::kJointCapsuleSize * u32(i)});
  call_from<self, at::Item_8026B0B4>(cpu, {gobj});
  call_from<self, at::efAsync_QueueClear>(cpu, {box_item + it::effect_queue});
  // Comes last because the steps above still reach the record through the GObj.
  call_from<self, at::TUL_GObjFree>(cpu, {gobj});
  leave_saved_frame(cpu, frame);
}

void Item_8026AB54(Cpu& cpu) {
  constexpr u32 self = at::Item_8026AB54;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 holder = cpu.regs.gpr[4];
  const u32 part = cpu.regs.gpr[5];
  const u32 item = item_of(cpu, gobj);
  call_from<self, at::it_80273168>(cpu, {gobj});
  call_from<self, at::it_802742F4>(cpu, {gobj, holder, part});
  if (const u32 cb = logic_slot(cpu, item, lt::picked_up); cb != 0) call_callback_of<self>(cpu, cb, gobj);
  call_from<self, at::Item_8026B074>(cpu, {item});
}

void Item_8026ABD8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Kept in a local because drop makes a call before it loads the arguments of the placing step.
  const u32 at_vector = cpu.regs.gpr[4];
  drop<at::Item_8026ABD8, at::it_80273B50, at::it_80274198>(cpu, [&](u32 gobj) { set_args(cpu, {gobj, at_vector}); });
}

void Item_8026AC74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 r4 = cpu.regs.gpr[4];
  const u32 r5 = cpu.regs.gpr[5];
  drop<at::Item_8026AC74, at::it_80273748, at::it_802741F4>(cpu, [&](u32 gobj) { set_args(cpu, {gobj, r4, r5}); });
}

// Close to the second drop, with the same placing and fall steps, but it runs the Thrown handler
// and has no step that lets the owner go. Its sound call comes before the factor is stored, so f1
// has to be saved first.
void Item_8026AD20(Cpu& cpu) {
  constexpr u32 self = at::Item_8026AD20;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 r4 = cpu.regs.gpr[4];
  const u32 r5 = cpu.regs.gpr[5];
  const f64 factor = cpu.regs.fpr[1].ps0;
  const u32 item = item_of(cpu, gobj);
  call_from<self, at::it_802731E0>(cpu, {gobj});
  store_f32(cpu, item + it::xC44, ppc::frsp(factor));
  call_from<self, at::it_80273748>(cpu, {gobj, r4, r5});
  if (const u32 cb = logic_slot(cpu, item, lt::thrown); cb != 0) call_callback_of<self>(cpu, cb, gobj);
  call_from<self, at::it_802741F4>(cpu, {gobj, 1});
  call_from<self, at::it_802754D4>(cpu, {gobj});
}

void Item_OnUserDataRemove(Cpu& cpu) {
  constexpr u32 self = at::Item_OnUserDataRemove;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 item = cpu.regs.gpr[3];
  // Here r3 is the record itself, not the GObj. The joint table goes back first because its
  // address is in the item; 0 means the model had no joints.
  if (const u32 table = word(cpu, item + it::joint_table); table != 0)
    call_from<self, at::TUL_ObjFree, 0>(cpu, {at::item_dynamic_bones_alloc_data, table});
  call_from<self, at::TUL_ObjFree, 1>(cpu, {at::item_alloc_data, item});
}

void Item_IsGrabbable(Cpu& cpu) {
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  // An item whose kind has no PickedUp handler cannot be taken, even with the grabbable flag set.
  cpu.regs.gpr[3] = has(cpu, item, it::grabbable) && logic_slot(cpu, item, lt::picked_up) != 0 ? 1 : 0;
}

}  // namespace korv::game::tu::u_vantor_it_item
