// A new item's record: its identity and serial, the kind's logic entry and
// data, the per-instance copies of the kind's attributes and the start value
// of every run-time field; the Spawned callback; the second serial counter.
#include "game/shared/word_copy.h"
#include "game/tu/vantor__it__item/item_steps.h"

namespace korv::game::tu::u_vantor_it_item {

namespace {

namespace desc = item_spawn_desc;

// Offsets into the kind's attribute block, the one that item_data's first word points to.
// Item_80267AA8 splits the flag byte into fields: 0xC0 the spin axis, 0x20 turn_to_facing, 0x10
// push_enabled, 0x08 records_hit_pause_damage and 0x06 the camera box mode. A byte of 0xB4, for
// example, gives axis 2, turning on, pushing on, no recorded damage and mode 2.
constexpr u32 kAttrFlags = 0x01;       // u8
constexpr u32 kAttrSpin = 0x0C;        // f32
constexpr u32 kAttrPushBox = 0x20;     // 16 bytes
constexpr u32 kAttrGrabOffset = 0x30;  // 8 bytes
constexpr u32 kAttrGrabRange = 0x38;   // 8 bytes
constexpr u32 kAttrBox2 = 0x40;        // 16 bytes
constexpr u32 kAttrScale = 0x60;       // f32
constexpr u32 kAttrSounds = 0x6C;      // 6 x s32

// Read, merge and write of one byte. Bits outside the mask keep their value in memory, and stray
// bits in the argument are dropped: 0xA5 with mask 0x0F and bits 0x0F becomes 0xAF.
void store_byte_bits(Cpu& cpu, u32 addr, u8 mask, u8 bits) {
  rt::write8(cpu, addr, u8((rt::read8(cpu, addr) & ~mask) | (bits & mask)));
}

void clear_bits(Cpu& cpu, u32 item, std::initializer_list<FlagBit> bits) {
  for (const FlagBit b : bits) set_flag(cpu, item, b, false);
}

}  // namespace

// Splits the kinds into four ranges, each with its own data table and logic table, and rebases the
// kind to the start of its range. Kind 45, for instance, is entry 2 of the second pair. The kind
// must already be in the record and must not be negative, since the comparisons are signed and the
// first range has no lower bound.
void Item_80267978(Cpu& cpu) {
  constexpr u32 self = at::Item_80267978;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const i32 kind = i32(word(cpu, item + it::kind));
  if (kind <= 42) {
    // This range and the next two load the table's address from a small-data word first; the last
    // range indexes a table at a fixed address.
    set_word(cpu, item + it::item_data, word(cpu, word(cpu, sda_address(cpu, at::it_804D6D24)) + 4 * u32(kind)));
    set_word(cpu, item + it::logic, at::it_803F14C4 + item_logic_table::kSize * u32(kind));
  } else if (kind <= 160) {
    set_word(cpu, item + it::item_data, word(cpu, word(cpu, sda_address(cpu, at::it_804D6D38)) + 4 * u32(kind - 43)));
    set_word(cpu, item + it::logic, at::it_803F3100 + item_logic_table::kSize * u32(kind - 43));
  } else if (kind <= 207) {
    set_word(cpu, item + it::item_data, word(cpu, word(cpu, sda_address(cpu, at::it_804D6D30)) + 4 * u32(kind - 161)));
    set_word(cpu, item + it::logic, at::it_803F23CC + item_logic_table::kSize * u32(kind - 161));
  } else {
    set_word(cpu, item + it::item_data, word(cpu, at::it_804A0F60 + 4 * u32(kind - 208)));
    set_word(cpu, item + it::logic, at::it_803F4D20 + item_logic_table::kSize * u32(kind - 208));
    // Only this range checks for an empty data entry. The item_data word is dereferenced right
    // after this function returns to Item_80267AA8, so an empty entry is reported and asserted
    // here.
    if (word(cpu, item + it::item_data) == 0) {
      // OSReport is variadic, and the PowerPC convention tells such a callee through a condition
      // register bit whether float registers carry arguments. None do here.
      clear_float_args_flag(cpu);
      call_from<self, at::OSReport>(cpu, {data::kNoKindDataFormat});
      call_from<self, at::__assert>(cpu, {data::kKindDataFile, 686, data::kKindDataExpression});
    }
  }
  // Cached so that a state change can index the states without going through the logic entry. It
  // reads the logic field, so it has to follow the branches above.
  set_word(cpu, item + it::state_table, word(cpu, word(cpu, item + it::logic) + item_logic_table::states));
}

// Takes the item's object in r3 and the spawn record in r4. The order at the top matters: the kind
// is stored, Item_80267978 turns it into item_data, and only then can the attribute pointer be
// read, on which the later copies depend.
void Item_80267AA8(Cpu& cpu) {
  constexpr u32 self = at::Item_80267AA8;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  const u32 item = item_of(cpu, gobj);
  set_word(cpu, item + it::kind, word(cpu, d + desc::kind));
  set_word(cpu, item + it::item_class, word(cpu, d + desc::item_class));
  set_word(cpu, item + it::spawn_flag, word(cpu, d + desc::spawn_flag));
  const u32 serial_at = sda_address(cpu, at::it_804D6D10);
  // The item gets the value before the increment: with the counter at 7 it becomes number 7 and
  // the counter 8. Unlike Item_8026AE60, this counter may wrap to 0 and hand it out.
  const u32 serial = word(cpu, serial_at);
  set_word(cpu, serial_at, serial + 1);
  set_word(cpu, item + it::spawn_serial, serial);
  set_word(cpu, item + it::gobj, gobj);
  call_from<self, at::Item_80267978>(cpu, {gobj});
  // No state is entered yet; Item_80268E5C later stores a real index here.
  set_word(cpu, item + it::state, 0xFFFFFFFF);
  // Two steps of indirection: the word at +0x10 of the item data is itself a pointer, and the
  // joint descriptor is the first word behind it.
  set_word(cpu, item + it::model_joint_desc, word(cpu, word(cpu, word(cpu, item + it::item_data) + 0x10)));
  set_word(cpu, item + it::attrs, word(cpu, word(cpu, item + it::item_data)));

  set_word(cpu, item + it::owner, 0);
  set_flag(cpu, item, it::use_second_hold_point, false);
  set_word(cpu, item + it::owner_fighter_kind, 0xFFFFFFFF);
  set_word(cpu, item + it::hold_part, 0);
  // This word also holds the spin axis, so only the holder slot bits are masked out.
  set_word(cpu, item + it::flags_dc8, word(cpu, item + it::flags_dc8) & ~it::holder_slots_mask);
  set_word(cpu, item + it::xCC4, 0);
  clear_bits(cpu, item, {it::xDCF_02, FlagBit{0xDCF, 0x01}});
  set_word(cpu, item + it::fighter_slot, 6);
  set_word(cpu, item + it::xCB4, 0xFFFFFFFF);
  set_word(cpu, item + it::clank_kind, 0xFFFFFFFF);
  // Clears six consecutive floats from the top down, 0xCE8 to 0xCD4 inclusive.
  for (u32 off = 0xCE8; off >= 0xCD4; off -= 4) store_f32(cpu, item + off, 0.0);
  clear_bits(cpu, item, {it::fighter_detected, it::speed_damage, it::owned_by_fighter});
  for (const u32 off : {it::owner_candidate, it::second_owner_candidate, it::last_hit_fighter, it::detect_only_fighter, it::last_attacker,
                        it::hit_pending, it::last_detected_fighter, it::detected_fighter})
    set_word(cpu, item + off, 0);
  for (const u32 off : {it::xCCC, it::clank_dir, it::reflect_side, it::xCD0}) store_f32(cpu, item + off, 0.0);

  // it_80275158 takes the object in r3 and a float in f1. The source is an unsigned word of the
  // common data, converted by way of scratch space at sp + 0x28, which lies inside the 56-byte
  // frame.
  cpu.regs.gpr[3] = gobj;
  set_fpr(cpu.regs, 1, unsigned_to_single(cpu, sp + 0x28, word(cpu, common_data(cpu) + 0x30)));
  call_guest_at_bl<self, at::it_80275158>(cpu);
  set_flag(cpu, item, it::life_paused, false);

  u32 attrs = word(cpu, item + it::attrs);
  // The float is moved as a raw word, so its bits arrive unchanged.
  set_word(cpu, item + it::x034, word(cpu, attrs + kAttrSpin));
  const u8 attr_flags = rt::read8(cpu, attrs + kAttrFlags);
  set_flag(cpu, item, it::turn_to_facing, (attr_flags & 0x20) != 0);
  // The top two bits give an axis number from 0 to 3; 0x80 yields 2. The merge below leaves the
  // other bits of flags_dc8 alone.
  const u32 axis = u32(attr_flags >> 6) & 3;
  set_word(cpu, item + it::flags_dc8,
           (word(cpu, item + it::flags_dc8) & ~it::spin_axis_mask) | (axis << it::spin_axis_shift));
  attrs = word(cpu, item + it::attrs);
  // The attribute block belongs to the kind and is shared by its items, so values that may change
  // per item are copied into the record.
  copy_words(cpu, item + it::grab_offset, attrs + kAttrGrabOffset, 8);
  copy_words(cpu, item + it::grab_range, word(cpu, item + it::attrs) + kAttrGrabRange, 8);
  set_flag(cpu, item, it::push_enabled, (rt::read8(cpu, word(cpu, item + it::attrs) + kAttrFlags) & 0x10) != 0);
  copy_words(cpu, item + it::push_box, word(cpu, item + it::attrs) + kAttrPushBox, 16);
  // The working push box and its base start out equal. A state change with kResetScale writes both
  // again from the same attribute.
  copy_words(cpu, item + it::push_box_base, word(cpu, item + it::attrs) + kAttrPushBox, 16);
  for (const FlagBit b : {it::push_from_fighters, it::push_from_items, it::push_from_class3}) set_flag(cpu, item, b, true);
  copy_words(cpu, item + it::xC1C, word(cpu, item + it::attrs) + kAttrBox2, 16);
  // The three boxes are filled in a chain, each from the one just written, so these copies must
  // stay in this order.
  copy_words(cpu, item + it::xC0C, item + it::xC1C, 16);
  copy_words(cpu, item + it::xBFC, item + it::xC0C, 16);
  set_flag(cpu, item, it::records_hit_pause_damage,
           (rt::read8(cpu, word(cpu, item + it::attrs) + kAttrFlags) & 0x08) != 0);
  set_flag(cpu, item, it::use_fixed_hit_pause, true);
  // Bits 1 and 2 of the flag byte move to the top two bits of the mode byte: 0x06 gives mode 3,
  // stored as 0xC0.
  const u32 mode = u32(rt::read8(cpu, word(cpu, item + it::attrs) + kAttrFlags) >> 1) & 3;
  store_byte_bits(cpu, item + it::camera_box_mode_byte, it::camera_box_mode_mask, u8(mode << 6));

  set_flag(cpu, item, it::contact_line_allowed, false);
  set_word(cpu, item + it::break_counter, 0);
  set_word(cpu, item + it::floor_hits, 0);
  set_word(cpu, item + it::xD58, 0);
  set_word(cpu, item + it::landing_guard, 2);
  set_flag(cpu, item, it::blast_check, true);
  // Turns on the low four bits and keeps the upper half of the byte.
  store_byte_bits(cpu, item + it::blast_sides_byte, 0x0F, 0x0F);
  set_word(cpu, item + it::hit_group, word(cpu, d + desc::hit_group));
  set_word(cpu, item + it::destroy_reason, 4);
  clear_bits(cpu, item, {it::bounce_reaction, it::skips_bounce_angle});
  store_f32(cpu, item + it::bounce_angle, 0.0);
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, item + it::bounce_dir, 0.0);
  clear_bits(cpu, item,
             {it::frozen, it::pause_request_a, it::pause_request_b, it::release_request_a,
              it::release_request_b, it::pause_hold_a, it::pause_hold_b});
  set_flag(cpu, item, it::detect_enable, false);
  rt::write8(cpu, item + it::xD09, 0);
  set_flag(cpu, item, FlagBit{0xDD0, 0x08}, false);
  set_word(cpu, item + it::hit_pause_damage, 0);
  store_f32(cpu, item + it::hit_pause_frames, 0.0);
  store_f32(cpu, item + it::hit_pause_fixed, 0.0);
  clear_bits(cpu, item, {it::hit_pause_counting, it::damaged_this_pause, it::no_takeover});
  store_f32(cpu, item + it::xC70, 1.0);
  store_f32(cpu, item + it::damage_scale, 1.0);
  clear_bits(cpu, item,
             {it::keeps_owner, it::xDD0_80, it::has_no_hit_callback, FlagBit{0xDCF, 0x80}, it::xDCF_40,
              it::no_destroy_effect, it::push_ignored});
  set_flag(cpu, item, FlagBit{0xDCE, 0x01}, true);
  // The start scale comes from the kind; kResetScale in a state change returns to this same
  // attribute.
  set_word(cpu, item + it::scale, word(cpu, word(cpu, item + it::attrs) + kAttrScale));
  store_f32(cpu, item + it::x03C, 0.0);
  clear_bits(cpu, item, {it::skips_ground_check, FlagBit{0xDCD, 0x08}, it::hurt_mode_two});
  set_word(cpu, item + it::effect_queue, 0);
  clear_bits(cpu, item, {it::vel_env_refreshed, it::no_hold_sounds});
  // All ones is the empty handle that the sound functions test for. Zero would count as a playing
  // sound and be passed to the stop call.
  for (const u32 off : {it::sfx_slot0, it::sfx_slot2, it::sfx_slot1}) set_word(cpu, item + off, 0xFFFFFFFF);
  // Copies six sound ids, attribute offsets 0x6C to 0x80, into consecutive words starting at
  // sfx_pickup.
  for (u32 i = 0; i < 6; ++i)
    set_word(cpu, item + it::sfx_pickup + 4 * i, word(cpu, word(cpu, item + it::attrs) + kAttrSounds + 4 * i));
  call_from<self, at::it_80275474>(cpu, {gobj});
  call_from<self, at::it_80275504>(cpu, {gobj});
  call_from<self, at::it_80274EF8>(cpu, {gobj});
  // The owner is passed as the record has it, 0 included. The template number 0 marks this as the
  // first of two ftLib_IsFighter call sites in this function.
  const bool fighter_owner = call_from<self, at::ftLib_IsFighter, 0>(cpu, {word(cpu, d + desc::owner)}) != 0;
  set_flag(cpu, item, it::owner_not_fighter, !fighter_owner);
  rt::write8(cpu, item + it::x5C8, 0);
  for (const u32 off : {3u, 2u, 1u, 0u}) rt::write8(cpu, item + it::xBC4 + off, 0);
  rt::write8(cpu, item + it::x5C9, 0xFF);
  call_from<self, at::it_80279B64>(cpu, {item});
  clear_bits(cpu, item, {FlagBit{0xDCF, 0x10}, FlagBit{0xDCF, 0x08}, FlagBit{0xDCF, 0x04}});
  rt::write8(cpu, item + it::xDAA, 1);
  // Can only turn the flag on; with a zero result the bit stays as it was in the record.
  if (call_from<self, at::db_ShowItemPickupRange>(cpu) != 0) set_flag(cpu, item, it::show_pickup_range, true);

  const u32 owner = word(cpu, d + desc::owner);
  // 0xFF remains when there is no owner, or when the owner is neither a fighter nor accepted by
  // it_80272D1C. Otherwise the item takes over the owner's team, so an item spawned by another
  // item inherits that item's team.
  u8 team = 0xFF;
  if (owner != 0) {
    if (call_from<self, at::ftLib_IsFighter, 1>(cpu, {owner}) != 0)
      team = u8(call_from<self, at::ftLib_GetTeam>(cpu, {owner}));
    else if (call_from<self, at::it_80272D1C>(cpu, {owner}) != 0)
      team = u8(call_from<self, at::itGetTeamId>(cpu, {owner}));
  }
  rt::write8(cpu, item + it::team, team);
}

// Item_8026A810's blocks, on the guest registers: r4 the record, then its
// logic entry; r12 the slot.
namespace spawned_blocks {
constexpr u32 kEntry = 0x8026A810;
constexpr u32 kCall = 0x8026A830;
constexpr u32 kExit = 0x8026A838;
constexpr u32 kFrame = 8;
}  // namespace spawned_blocks

// Runs the function as blocks selected by pc. Entry looks up the kind's Spawned callback and goes
// straight to exit when it is null; otherwise the call block runs first. r3 is not changed before
// the call, so the callback receives the item's object.
void Item_8026A810(Cpu& cpu) {
  namespace b = spawned_blocks;
  constexpr u32 self = at::Item_8026A810;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_saved_frame(cpu, b::kFrame, 32, 0);
        r.gpr[4] = word(cpu, r.gpr[3] + tul_gobj::user_data);
        r.gpr[4] = word(cpu, r.gpr[4] + it::logic);
        r.gpr[12] = word(cpu, r.gpr[4] + item_logic_table::spawned);
        // Keeps the guest's condition register in step; the host branch below tests r12 directly.
        ppc::cmplw(r, 0, r.gpr[12], 0);
        pc = r.gpr[12] == 0 ? b::kExit : b::kCall;
        break;
      case b::kCall:
        r.lr = r.gpr[12];
        // A PowerPC branch through the link register ignores the low two bits of the address,
        // hence the mask.
        rt::call_guest(cpu, r.gpr[12] & ~3u, return_after_indirect_call<self>(cpu));
        pc = b::kExit;
        break;
      case b::kExit:
        // Both paths end here, so the frame saved at entry is restored exactly once.
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("Item_8026A810", pc);
    }
  }
}

// Returns the old counter value in r3 and steps the counter past zero: after 0xFFFFFFFF is handed
// out, the sum wraps to 0 and is raised to 1. As long as the counter starts nonzero, 0 is never
// returned.
void Item_8026AE60(Cpu& cpu) {
  const u32 at_word = sda_address(cpu, at::it_804D6D14);
  const u32 serial = word(cpu, at_word);
  set_word(cpu, at_word, serial + 1);
  if (word(cpu, at_word) == 0) set_word(cpu, at_word, word(cpu, at_word) + 1);
  cpu.regs.gpr[3] = serial;
}

}  // namespace korv::game::tu::u_vantor_it_item
