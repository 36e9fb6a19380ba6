// The item core's query library: field getters and flag setters, the kind
// data registers, the hand-over with animation restart, the spawn from a
// placement record, walks of the item list, kind-dependent answers,
// reference points and derived values, and the fighter and joint queries
// items make.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_it_26B1 {
namespace {

namespace at {
// The addresses from here through it_8026C42C are the entry points this unit registers, one for
// each row of kPorts and in the same ascending order. Many also serve as the Self argument that
// names the calling function in call_from.
constexpr u32 it_8026B1D4 = 0x8026B1D4;
constexpr u32 it_8026B294 = 0x8026B294;
constexpr u32 itIsHeavy = 0x8026B2B4;
constexpr u32 it_8026B2D8 = 0x8026B2D8;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_8026B30C = 0x8026B30C;
constexpr u32 itGetHoldKind = 0x8026B320;
constexpr u32 itGetDamageMultiplier = 0x8026B334;
constexpr u32 it_8026B344 = 0x8026B344;
constexpr u32 itGetGrabRangeX = 0x8026B378;
constexpr u32 itGetGrabRangeY = 0x8026B384;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026B3C0 = 0x8026B3C0;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
constexpr u32 it_8026B40C = 0x8026B40C;
constexpr u32 it_8026B424 = 0x8026B424;
constexpr u32 it_8026B47C = 0x8026B47C;
constexpr u32 it_8026B4F0 = 0x8026B4F0;
constexpr u32 it_8026B54C = 0x8026B54C;
constexpr u32 it_8026B560 = 0x8026B560;
constexpr u32 it_8026B574 = 0x8026B574;
constexpr u32 it_8026B588 = 0x8026B588;
constexpr u32 it_8026B594 = 0x8026B594;
constexpr u32 it_8026B5E4 = 0x8026B5E4;
constexpr u32 it_8026B634 = 0x8026B634;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026B6A8 = 0x8026B6A8;
constexpr u32 it_8026B6C8 = 0x8026B6C8;
constexpr u32 it_8026B718 = 0x8026B718;
constexpr u32 it_8026B724 = 0x8026B724;
constexpr u32 it_8026B73C = 0x8026B73C;
constexpr u32 it_8026B774 = 0x8026B774;
constexpr u32 itGetMotionId = 0x8026B7A4;
constexpr u32 itGetTeamId = 0x8026B7B0;
constexpr u32 it_8026B7BC = 0x8026B7BC;
constexpr u32 it_8026B7CC = 0x8026B7CC;
constexpr u32 it_8026B7D8 = 0x8026B7D8;
constexpr u32 it_8026B7E0 = 0x8026B7E0;
constexpr u32 it_8026B7E8 = 0x8026B7E8;
constexpr u32 it_8026B7F8 = 0x8026B7F8;
constexpr u32 it_8026B894 = 0x8026B894;
constexpr u32 it_8026B924 = 0x8026B924;
constexpr u32 it_8026B960 = 0x8026B960;
constexpr u32 it_8026B9A8 = 0x8026B9A8;
constexpr u32 it_8026BAE8 = 0x8026BAE8;
constexpr u32 it_8026BB20 = 0x8026BB20;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026BB68 = 0x8026BB68;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026BBCC = 0x8026BBCC;
constexpr u32 it_8026BC14 = 0x8026BC14;
constexpr u32 it_8026BC68 = 0x8026BC68;
constexpr u32 itGetOwner = 0x8026BC78;
constexpr u32 itGetAttackId = 0x8026BC84;
constexpr u32 it_8026BC90 = 0x8026BC90;
constexpr u32 it_8026BCF4 = 0x8026BCF4;
constexpr u32 it_8026BD0C = 0x8026BD0C;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026BD3C = 0x8026BD3C;
constexpr u32 it_8026BD54 = 0x8026BD54;
constexpr u32 it_8026BD6C = 0x8026BD6C;
constexpr u32 it_8026BD84 = 0x8026BD84;
constexpr u32 it_8026BD9C = 0x8026BD9C;
constexpr u32 it_8026BDB4 = 0x8026BDB4;
constexpr u32 it_8026BDCC = 0x8026BDCC;
constexpr u32 it_8026BE28 = 0x8026BE28;
constexpr u32 it_8026BE84 = 0x8026BE84;
constexpr u32 it_8026C100 = 0x8026C100;
constexpr u32 it_8026C16C = 0x8026C16C;
constexpr u32 it_8026C1B4 = 0x8026C1B4;
constexpr u32 it_8026C1D4 = 0x8026C1D4;
constexpr u32 it_8026C1E8 = 0x8026C1E8;
constexpr u32 it_8026C220 = 0x8026C220;
constexpr u32 it_8026C258 = 0x8026C258;
constexpr u32 it_8026C334 = 0x8026C334;
constexpr u32 it_8026C368 = 0x8026C368;
constexpr u32 it_8026C3FC = 0x8026C3FC;
constexpr u32 it_8026C42C = 0x8026C42C;

// Functions reached through call_from or call_guest_at_bl. They are guest addresses, so a call
// leaves its arguments and results in the guest registers.
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C;
constexpr u32 ftLib_FindNearestOpponentInDir = 0x80086368;
constexpr u32 ftLib_GetOpponentsDir = 0x800864A8;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetCollData = 0x80086984;
constexpr u32 ftLib_GetECBCenter = 0x80086990;
constexpr u32 ftLib_80086A4C = 0x80086A4C;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 Item_80268E40 = 0x80268E40;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_8026D324 = 0x8026D324;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272784 = 0x80272784;
constexpr u32 it_80272A18 = 0x80272A18;
constexpr u32 it_80272A3C = 0x80272A3C;
constexpr u32 it_80272D40 = 0x80272D40;
constexpr u32 it_80272F7C = 0x80272F7C;
constexpr u32 it_8027429C = 0x8027429C;
constexpr u32 it_802742F4 = 0x802742F4;
constexpr u32 it_80274F10 = 0x80274F10;
constexpr u32 it_80275870 = 0x80275870;
constexpr u32 it_802799E4 = 0x802799E4;
constexpr u32 it_80279BE0 = 0x80279BE0;
constexpr u32 it_8027D670 = 0x8027D670;
constexpr u32 it_8027D730 = 0x8027D730;
constexpr u32 it_80283AE4 = 0x80283AE4;
constexpr u32 it_80283BD4 = 0x80283BD4;
constexpr u32 it_802841B4 = 0x802841B4;
constexpr u32 it_8028428C = 0x8028428C;
constexpr u32 it_80284854 = 0x80284854;
constexpr u32 itSword_Spawn = 0x80284D54;
constexpr u32 it_80286088 = 0x80286088;
constexpr u32 it_802896CC = 0x802896CC;
constexpr u32 it_8028FE90 = 0x8028FE90;
constexpr u32 itFlipper_Spawn = 0x80290938;
constexpr u32 it_80291BE0 = 0x80291BE0;
constexpr u32 it_80292D48 = 0x80292D48;
constexpr u32 it_80294DC0 = 0x80294DC0;
constexpr u32 it_8029D968 = 0x8029D968;
constexpr u32 it_802D09D0 = 0x802D09D0;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 lb_8000B804 = 0x8000B804;
constexpr u32 lb_8000BA0C = 0x8000BA0C;

// Global data addresses. it_804A0C20 is used directly as a table base, while the others go through
// sda_address before they are read.
constexpr u32 it_804A0C20 = 0x804A0C20;
constexpr u32 it_804D6D08 = 0x804D6D08;
constexpr u32 it_804D6D0C = 0x804D6D0C;
constexpr u32 it_804D6D24 = 0x804D6D24;
constexpr u32 it_804D6D28 = 0x804D6D28;
constexpr u32 it_804D6D38 = 0x804D6D38;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace it = item;

// Small-data constants of the unit.
namespace data {
// These values are read from guest memory at run time through sda2_address, unlike constants such
// as 0.0 and 0.5 that the functions below write as literals.
constexpr u32 kNearestStart = 0x804DC690;
constexpr u32 kSideRight = 0x804DC678;
constexpr u32 kSideLeft = 0x804DC688;
constexpr u32 kRaiseX = 0x804DC658;
constexpr u32 kRaiseY = 0x804DC68C;
}  // namespace data

namespace rk = rt::return_kind;

// The link number times the four-byte word size: 9 * 4 = 0x24.
constexpr u32 kItemLink = 0x24;  // items' process link, 9, as a word offset

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 common_data(Cpu& cpu) { return word(cpu, sda_address(cpu, at::it_804D6D28)); }
// Takes two loads: the small-data word holds the address of an array of list heads, and the word
// at kItemLink in that array is the first item. Zero means an empty list, which is the end
// condition of the walks below.
u32 first_item(Cpu& cpu) { return word(cpu, word(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + kItemLink); }
u32 next_gobj(Cpu& cpu, u32 gobj) { return word(cpu, gobj + tul_gobj::p_next); }
// Signed, for the equality tests against fixed kinds. Functions that use range or bit-mask tests
// read the same word unsigned instead, because they rely on wrap-around or on shifting by it.
i32 kind_of(Cpu& cpu, u32 item) { return i32(word(cpu, item + it::kind)); }

// ---- Getters and single-bit writes ----

template <u32 Field>
void get_word(Cpu& cpu) {
  // The GObj comes in through r3 and the field's word replaces it there, so the caller loses the
  // GObj unless it kept a copy.
  cpu.regs.gpr[3] = word(cpu, item_of(cpu, cpu.regs.gpr[3]) + Field);
}
template <u32 Field>
void get_single(Cpu& cpu) {
  // Singles are returned in f1, and r3 still holds the GObj afterwards.
  set_fpr(cpu.regs, 1, f32_at(cpu, item_of(cpu, cpu.regs.gpr[3]) + Field));
}
template <FlagBit Bit>
void get_bit(Cpu& cpu) {
  // The answer is reduced to 0 or 1, whatever the bit's position in its byte.
  cpu.regs.gpr[3] = flag(cpu, item_of(cpu, cpu.regs.gpr[3]), Bit) ? 1 : 0;
}
template <FlagBit Bit, bool Value>
void write_bit(Cpu& cpu) {
  set_flag(cpu, item_of(cpu, cpu.regs.gpr[3]), Bit, Value);
}
template <u32 Global>
void get_global(Cpu& cpu) {
  // Ignores the incoming r3, since the value is global and belongs to no item.
  cpu.regs.gpr[3] = word(cpu, sda_address(cpu, Global));
}

// The first byte of the attribute record packs three fields: the top bit, a four-bit number in the
// middle and a three-bit number at the bottom. For example, 0x9A gives heavy 1, (0x9A >> 3) & 0xF
// = 3 and hold kind 2.
u8 attr_byte(Cpu& cpu) { return rt::read8(cpu, word(cpu, item_of(cpu, cpu.regs.gpr[3]) + it::attrs)); }

void itIsHeavy(Cpu& cpu) { cpu.regs.gpr[3] = (attr_byte(cpu) & 0x80) ? 1 : 0; }
void it_8026B30C(Cpu& cpu) { cpu.regs.gpr[3] = (attr_byte(cpu) >> 3) & 0xF; }
void itGetHoldKind(Cpu& cpu) { cpu.regs.gpr[3] = attr_byte(cpu) & 7; }
void itGetDamageMultiplier(Cpu& cpu) {
  set_fpr(cpu.regs, 1, f32_at(cpu, word(cpu, item_of(cpu, cpu.regs.gpr[3]) + it::attrs) + 0x1C));
}
// The team is a single byte, widened with zeros into r3. Its port row says r3_byte for that
// reason.
void itGetTeamId(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, item_of(cpu, cpu.regs.gpr[3]) + it::team); }

// The two singles of the kind data's sub-record at +4.
template <u32 Offset>
void kind_data_single(Cpu& cpu) {
  // Follows two pointers, from the item to its kind data and from there to the sub-record, so both
  // must be set up before the call. Offset 0 is registered under two addresses and offset 4 under
  // one.
  const u32 sub = word(cpu, word(cpu, item_of(cpu, cpu.regs.gpr[3]) + it::item_data) + 4);
  set_fpr(cpu.regs, 1, f32_at(cpu, sub + Offset));
}

void it_8026B588(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, common_data(cpu) + 0xDC); }

void it_8026C1D4(Cpu& cpu) {
  // Offset 0x40 is element 16 of a table of words. The result lies two loads further on: the word
  // at +4 of that element is itself an address, and the word found there is returned.
  const u32 kind16 = word(cpu, word(cpu, sda_address(cpu, at::it_804D6D24)) + 0x40);
  cpu.regs.gpr[3] = word(cpu, word(cpu, kind16 + 4));
}

void it_8026B3F8(Cpu& cpu) {
  // The table starts at index 43, since 0xAC = 4 * 43. Index 43 therefore writes the first word,
  // and index 45 writes at +8. The index is not checked against either end of the table.
  set_word(cpu, word(cpu, sda_address(cpu, at::it_804D6D38)) + 4 * cpu.regs.gpr[4] - 0xAC, cpu.regs.gpr[3]);
}
// This table has no index bias and sits at a fixed address, so no pointer is loaded first. Index 3
// writes at 0x804A0C2C.
void it_8026B40C(Cpu& cpu) { set_word(cpu, at::it_804A0C20 + 4 * cpu.regs.gpr[4], cpu.regs.gpr[3]); }

void it_8026B718(Cpu& cpu) {
  // The argument is rounded to single before the store, as the field holds a single.
  store_f32(cpu, item_of(cpu, cpu.regs.gpr[3]) + it::hit_pause_frames, ppc::frsp(cpu.regs.fpr[1].ps0));
}

// The hit-pause hold becomes a release request; a pending request goes.
void settle_pause_request(Cpu& cpu, u32 item) {
  // The two tests are independent, so an item with both flags gets both changes. The hold flag
  // itself stays set here; what is written is the request to release it.
  if (flag(cpu, item, it::pause_hold_a)) set_flag(cpu, item, it::release_request_a, true);
  if (flag(cpu, item, it::pause_request_a)) set_flag(cpu, item, it::pause_request_a, false);
}
void it_8026B73C(Cpu& cpu) { settle_pause_request(cpu, item_of(cpu, cpu.regs.gpr[3])); }

void it_8026B774(Cpu& cpu) {
  // Tests whether the slot numbered by r4 is set in the holder-slot field. With a field of 5
  // (slots 0 and 2), r4 = 2 gives 1 and r4 = 1 gives 0.
  const u32 v = (word(cpu, item_of(cpu, cpu.regs.gpr[3]) + it::flags_dc8) & it::holder_slots_mask) >> it::holder_slots_shift;
  const u32 s = cpu.regs.gpr[4] & 63;
  // A count of 32 to 63 must give zero, as the PowerPC word shift does. The explicit case is
  // needed because shifting a 32-bit value that far is undefined in C++.
  const u32 m = s < 32 ? 1u << s : 0;
  cpu.regs.gpr[3] = (m & v) != 0 ? 1 : 0;
}

// Flag sets A (Value true) and B: lifetime, blast zone, ground check, the
// +0xDCD 0x08 bit and pushes, in that order.
template <bool A>
void apply_flag_set(Cpu& cpu, u32 gobj) {
  // Set A clears life_paused, skips_ground_check and the 0xDCD bit and sets the other two; set B
  // writes the exact opposite to the same five. The GObj is a parameter rather than read from r3,
  // so the placement spawn can apply set B to an item it has just made.
  set_flag(cpu, item_of(cpu, gobj), it::life_paused, !A);
  set_flag(cpu, item_of(cpu, gobj), it::blast_check, A);
  set_flag(cpu, item_of(cpu, gobj), it::skips_ground_check, !A);
  set_flag(cpu, item_of(cpu, gobj), FlagBit{0xDCD, 0x08}, !A);
  set_flag(cpu, item_of(cpu, gobj), it::push_enabled, A);
}
void it_8026BDCC(Cpu& cpu) { apply_flag_set<true>(cpu, cpu.regs.gpr[3]); }
void it_8026BE28(Cpu& cpu) { apply_flag_set<false>(cpu, cpu.regs.gpr[3]); }

// ---- Hand-over with animation restart ----

void it_8026B9A8(Cpu& cpu) {
  constexpr u32 self = at::it_8026B9A8;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  // The three arguments are copied out of the registers first, because the calls below reuse r3 to
  // r5 for their own arguments.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 holder = cpu.regs.gpr[4];
  const u32 part = cpu.regs.gpr[5];
  const u32 item = item_of(cpu, gobj);
  const u32 anims = word(cpu, word(cpu, item + it::item_data) + 0xC);
  const u32 jobj = gobj_object(cpu, gobj);
  // Taken before the two hand-over calls and used afterwards to find the animation entry. The test
  // for -1 further down reads the field afresh, so it sees a change made by those calls.
  const u32 anim_id = word(cpu, item + it::anim_id);
  // Clears a three-single vector in the stack frame, at +0x1C to +0x24, from the last component to
  // the first. Its address goes to the next call.
  for (const u32 slot : {0x24u, 0x20u, 0x1Cu}) store_f32(cpu, sp + slot, 0.0);
  call_from<self, at::it_8027429C>(cpu, {gobj, sp + 0x1C});
  call_from<self, at::it_802742F4>(cpu, {gobj, holder, part});
  // One hand-over costs one count, whether or not the item has an animation to restart. The
  // subtraction is a plain 32-bit one, without a floor at zero.
  set_word(cpu, item + it::break_counter, word(cpu, item + it::break_counter) - 1);
  set_flag(cpu, item, it::speed_damage, false);
  // An id of -1 means no animation. The joint tree loses its animations and the command pointer is
  // cleared, and the early return also skips the three closing calls.
  if (word(cpu, item + it::anim_id) == 0xFFFFFFFF) {
    // The last template argument numbers the call site, as this function calls
    // TUL_JObjRemoveAnimAll from two places. A further call to the same target needs its own
    // number.
    call_from<self, at::TUL_JObjRemoveAnimAll, 0>(cpu, {jobj});
    set_word(cpu, item + it::anim_cmds, 0);
    return;
  }
  // Entries are fixed-size records laid end to end, so the id is a plain array index into the kind
  // data's animation table.
  const u32 e = anims + item_anim_entry::kSize * anim_id;
  set_word(cpu, item + it::anim_entry, e);
  // A zero entry address skips the restart, but the three closing calls still run.
  if (word(cpu, item + it::anim_entry) != 0) {
    call_from<self, at::TUL_JObjRemoveAnimAll, 1>(cpu, {jobj});
    // With a joint description present, the root's child and the word at +8 of the description are
    // passed on before new animations are added. A zero root gives a zero child instead of a read
    // through it.
    if (word(cpu, item + it::model_joint_desc) != 0) {
      const u32 child = jobj != 0 ? word(cpu, jobj + tul_jobj::child) : 0;
      call_from<self, at::lb_8000B804>(cpu, {child, word(cpu, word(cpu, item + it::model_joint_desc) + 8)});
    }
    // Loaded again because the calls above may have changed the field. The entry's first three
    // words become the animation arguments for the joint tree.
    const u32 again = word(cpu, item + it::anim_entry);
    call_from<self, at::TUL_JObjAddAnimAll>(cpu, {jobj, word(cpu, again), word(cpu, again + 4), word(cpu, again + 8)});
    // The next two calls take a float argument, so r3 and f1 are loaded by hand. The rate is set
    // first, and then the animation is requested with 0.0, which restarts it from the beginning.
    cpu.regs.gpr[3] = jobj;
    set_fpr(cpu.regs, 1, f32_at(cpu, item + it::anim_rate));
    call_from<self, at::lb_8000BA0C>(cpu);
    cpu.regs.gpr[3] = jobj;
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::TUL_JObjReqAnimAll>(cpu);
    // Gets the entry address computed above, not the reloaded field.
    call_from<self, at::Item_80268E40>(cpu, {item, e});
  }
  call_from<self, at::TUL_JObjAnimAll>(cpu, {jobj});
  call_from<self, at::it_80279BE0>(cpu, {gobj});
  call_from<self, at::it_802799E4>(cpu, {gobj});
}

// ---- Spawn from a placement record ----

constexpr u32 kPlaceParent = 0x00, kPlaceJoint = 0x04, kPlacePos = 0x08, kPlaceKind = 0x14, kPlaceArg = 0x18,
              kPlaceFlags = 0x1C;

// Makes an item from the record at r3 and returns its GObj, or 0. Each kind has its own spawn
// routine and reads just the parts of the record it needs: the position, the parent, the joint or
// the extra argument.
void it_8026BE84(Cpu& cpu) {
  constexpr u32 self = at::it_8026BE84;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 p = cpu.regs.gpr[3];
  // Reads the record at each use instead of keeping a copy, so the tests after the spawn see the
  // record as the called routine left it.
  const auto kind = [&] { return word(cpu, p + kPlaceKind); };
  // When gm_8016B238 answers nonzero, kind 6 is the one kind still let through; the others return
  // 0 before any spawn routine runs.
  if (call_from<self, at::gm_8016B238>(cpu) != 0 && kind() != 6) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  u32 g = 0;
  bool mark = false;  // the follow-up it_80274F10
  switch (kind()) {
    case 1:
      // Kinds 1 and 4 first ask it_8026D324 whether to go ahead. A zero answer leaves g at 0, so
      // the caller gets the same result as for a failed spawn.
      if (call_from<self, at::it_8026D324, 0>(cpu, {1}) != 0) g = call_from<self, at::it_80286088>(cpu, {word(cpu, p + kPlaceParent)});
      break;
    case 4:
      if (call_from<self, at::it_8026D324, 1>(cpu, {4}) != 0) {
        g = call_from<self, at::it_802896CC>(cpu, {p + kPlacePos});
        mark = true;
      }
      break;
    case 6:
      // Kind 6 returns 0 even though its routine has run, so a caller cannot read that 0 as a
      // failure. It also bypasses the flag test at the end.
      call_from<self, at::it_8027D670>(cpu, {p + kPlacePos});
      cpu.regs.gpr[3] = 0;
      return;
    case 8:
      // Kinds 8 and 9 pass the parent and the extra argument by value but the position by address,
      // which points into the record itself.
      g = call_from<self, at::it_80283AE4>(cpu, {word(cpu, p + kPlaceParent), p + kPlacePos, word(cpu, p + kPlaceArg)});
      break;
    case 9:
      g = call_from<self, at::it_802841B4>(cpu, {word(cpu, p + kPlaceParent), p + kPlacePos, word(cpu, p + kPlaceArg)});
      break;
    case 11:
      g = call_from<self, at::it_80284854>(cpu, {p + kPlacePos});
      mark = true;
      break;
    case 12:
      g = call_from<self, at::itSword_Spawn>(cpu, {p + kPlacePos});
      mark = true;
      break;
    // Uses the joint word alone; the position in the record is ignored for this kind.
    case 20: g = call_from<self, at::itFlipper_Spawn>(cpu, {word(cpu, p + kPlaceJoint)}); break;
    case 21:
      g = call_from<self, at::it_80291BE0>(cpu, {p + kPlacePos});
      mark = true;
      break;
    case 25:
      g = call_from<self, at::it_80292D48>(cpu, {p + kPlacePos});
      mark = true;
      break;
    case 31:
      g = call_from<self, at::it_80294DC0>(cpu, {p + kPlacePos});
      mark = true;
      break;
    default: break;
  }
  // Zero stands for an unlisted kind, a refusal or a spawn routine that returned nothing. The
  // check must come before the follow-ups, which read the new item through g.
  if (g == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if (mark) {
    call_from<self, at::it_80274F10>(cpu, {g});
  } else if (kind() == 8 || kind() == 9) {
    // The follow-up is chosen by the kind the new item really has, not by the record's kind. If
    // the item is neither 8 nor 9, it gets no follow-up.
    const u32 k = word(cpu, item_of(cpu, g) + it::kind);
    if (k == 9)
      call_from<self, at::it_8028428C>(cpu, {g});
    else if (k == 8)
      call_from<self, at::it_80283BD4>(cpu, {g});
  }
  // The top bit of the flags byte asks for flag set B. It is applied after the follow-up calls, so
  // its five bits hold whatever those calls wrote to them.
  if (rt::read8(cpu, p + kPlaceFlags) & 0x80) apply_flag_set<false>(cpu, g);
  cpu.regs.gpr[3] = g;
}

// ---- List walks ----

void it_8026B3C0(Cpu& cpu) {
  u32 n = 0;
  // r3 keeps the wanted kind through the whole walk and is overwritten with the count only after
  // it. An empty list gives 0.
  for (u32 g = first_item(cpu); g != 0; g = next_gobj(cpu, g))
    if (word(cpu, item_of(cpu, g) + it::kind) == cpu.regs.gpr[3]) ++n;
  cpu.regs.gpr[3] = n;
}

void it_8026B7F8(Cpu& cpu) {
  constexpr u32 self = at::it_8026B7F8;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 removed = cpu.regs.gpr[3];
  for (u32 g = first_item(cpu); g != 0; g = next_gobj(cpu, g)) {
    const u32 item = item_of(cpu, g);
    // Read before the callback, so the comparison below uses the owner the item had on entry even
    // if the callback changes it. The held flag, by contrast, is tested after the callback.
    const u32 owner = word(cpu, item + it::owner);
    // The callback is looked up in the item's own logic table and runs for every item that has
    // one, not just for those owned by the removed fighter. A zero entry means there is nothing to
    // tell that item.
    const u32 cb = word(cpu, word(cpu, item + it::logic) + item_logic_table::fighter_unloaded);
    if (cb != 0) {
      set_args(cpu, {g, removed});
      call_pointer_from<self>(cpu, cb);
    }
    // An item still in the removed fighter's hands is passed to Item_8026A8EC. Items it owns but
    // no longer holds stay in the list.
    if (owner == removed && flag(cpu, item, it::held)) call_from<self, at::Item_8026A8EC>(cpu, {g});
  }
}

void it_8026B894(Cpu& cpu) {
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const u32 x = cpu.regs.gpr[4];
  // Clears one reference if it equals r4 and reports whether it did. A zero r4 would match
  // references that are already empty, so an item without an owner would then answer 1.
  const auto drop = [&](u32 field) {
    if (word(cpu, item + field) != x) return false;
    set_word(cpu, item + field, 0);
    return true;
  };
  // The return value tells only whether the owner was dropped. Matches in the other five fields
  // are cleared without being reported.
  const u32 result = drop(it::owner) ? 1 : 0;
  drop(it::last_attacker);
  drop(it::absorber);
  // The candidate and fighter_slot go together: dropping the candidate also sets the slot to 6.
  // Dropping the owner alone leaves the slot as it was.
  if (drop(it::owner_candidate)) set_word(cpu, item + it::fighter_slot, 6);
  drop(it::last_hit_fighter);
  drop(it::detect_only_fighter);
  cpu.regs.gpr[3] = result;
}

// An item with a detected fighter is refused first. Otherwise it is free when it is not held, or
// when it is marked held but has no owner. The kDetected, kHeld and kOwner blocks of it_8026C258
// make the same decision, so a change here needs one there too.
bool free_to_take(Cpu& cpu, u32 item) {
  if (word(cpu, item + it::detected_fighter) != 0) return false;
  return !flag(cpu, item, it::held) || word(cpu, item + it::owner) == 0;
}

void it_8026C1E8(Cpu& cpu) { cpu.regs.gpr[3] = free_to_take(cpu, item_of(cpu, cpu.regs.gpr[3])) ? 1 : 0; }

// it_8026C258's blocks: r4 walks the item GObjs, r6 the item, r5 the
// result; f2 the best squared distance, f3 and f4 the side values R and L.
namespace nearest_blocks {
// Each label is the guest address where a block starts. The code uses them purely as state
// numbers, so they need to be distinct but their order has no effect.
constexpr u32 kEntry = 0x8026C258;  // the start values, the first item
constexpr u32 kClass4 = 0x8026C274;
constexpr u32 kClass5 = 0x8026C284;
constexpr u32 kClass6 = 0x8026C28C;
constexpr u32 kClass7 = 0x8026C294;
constexpr u32 kDetected = 0x8026C29C;
constexpr u32 kHeld = 0x8026C2A8;
constexpr u32 kOwner = 0x8026C2B4;
constexpr u32 kLeftSide = 0x8026C2C0;
constexpr u32 kLeftOf = 0x8026C2C8;
constexpr u32 kRightSide = 0x8026C2D8;
constexpr u32 kRightOf = 0x8026C2E0;
constexpr u32 kDistance = 0x8026C2F0;
constexpr u32 kBest = 0x8026C318;
constexpr u32 kNext = 0x8026C320;
constexpr u32 kTest = 0x8026C324;
constexpr u32 kResult = 0x8026C32C;
}  // namespace nearest_blocks

// Returns the GObj of the nearest takeable item of class 4 to 7, or 0. r3 points to the reference
// position and f1 selects a side. The search is a state machine over guest blocks, working
// directly on the guest registers, so the scratch registers and condition bits end up set as well.
void it_8026C258(Cpu& cpu) {
  namespace b = nearest_blocks;
  rt::Regs& r = cpu.regs;
  // The side test: the item's x against the point's x.
  const auto x_test = [&] {
    set_fpr(r, 0, f32_at(cpu, r.gpr[6] + it::pos));
    set_fpr(r, 5, f32_at(cpu, r.gpr[3]));
    // Leaves its answer in condition field 0, where the callers pick out the bit they need: bit 0
    // for item x below point x, bit 1 for above.
    ppc::fcmp(r, 0, r.fpr[0].ps0, r.fpr[5].ps0);
  };
  const auto class_test = [&](u32 c, u32 next) {
    ppc::cmpw(r, 0, r.gpr[0], c);
    // Expects the item class already in r0. The four tests run as a chain, and the last one goes
    // on to the next item if nothing matched.
    return r.gpr[0] == c ? b::kDetected : next;
  };
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        r.gpr[4] = word(cpu, sda_address(cpu, at::TUL_GObjPLinkHead));
        // The start value is also a range limit: an item at or beyond this squared distance is not
        // chosen even if it is the sole candidate.
        set_fpr(r, 2, f32_at(cpu, sda2_address(cpu, data::kNearestStart)));
        r.gpr[5] = 0;
        set_fpr(r, 3, f32_at(cpu, sda2_address(cpu, data::kSideRight)));
        set_fpr(r, 4, f32_at(cpu, sda2_address(cpu, data::kSideLeft)));
        r.gpr[4] = word(cpu, r.gpr[4] + kItemLink);
        pc = b::kTest;
        break;
      case b::kClass4:
        r.gpr[6] = item_of(cpu, r.gpr[4]);
        // Loaded once per item. The next three class blocks compare the same r0, so nothing may
        // overwrite it between them.
        r.gpr[0] = word(cpu, r.gpr[6] + it::item_class);
        pc = class_test(4, b::kClass5);
        break;
      case b::kClass5:
        pc = class_test(5, b::kClass6);
        break;
      case b::kClass6:
        pc = class_test(6, b::kClass7);
        break;
      case b::kClass7:
        pc = class_test(7, b::kNext);
        break;
      case b::kDetected:
        r.gpr[0] = word(cpu, r.gpr[6] + it::detected_fighter);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? b::kNext : b::kHeld;
        break;
      case b::kHeld:
        r.gpr[0] = rt::read8(cpu, r.gpr[6] + it::held.offset) & it::held.mask;
        ppc::record(r, r.gpr[0]);
        pc = r.gpr[0] == 0 ? b::kLeftSide : b::kOwner;
        break;
      case b::kOwner:
        r.gpr[0] = word(cpu, r.gpr[6] + it::owner);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? b::kNext : b::kLeftSide;
        break;
      case b::kLeftSide:
        // f1 matching the left value limits the search to the left, and matching the right value
        // limits it to the right. Any other value matches neither and searches both sides.
        pc = fcmp_equal(r, r.fpr[1].ps0, r.fpr[4].ps0) ? b::kLeftOf : b::kRightSide;
        break;
      case b::kLeftOf:
        x_test();
        // Rejects an item whose x is greater than the point's. Equal x passes here and in the
        // right-hand test, so an item exactly in line counts for either side.
        pc = (r.cr & rt::cr_bit(1)) != 0 ? b::kNext : b::kRightSide;
        break;
      case b::kRightSide:
        pc = fcmp_equal(r, r.fpr[1].ps0, r.fpr[3].ps0) ? b::kRightOf : b::kDistance;
        break;
      case b::kRightOf:
        x_test();
        pc = (r.cr & rt::cr_bit(0)) != 0 ? b::kNext : b::kDistance;
        break;
      case b::kDistance:
        set_fpr(r, 5, f32_at(cpu, r.gpr[3] + 4));
        set_fpr(r, 0, f32_at(cpu, r.gpr[6] + it::pos + 4));
        set_fpr(r, 6, f32_at(cpu, r.gpr[3]));
        set_fpr(r, 7, f32_at(cpu, r.gpr[6] + it::pos));
        // Only x and y count, and the squared distance is compared so that no root is needed. A
        // point at (0, 0) and an item at (3, 4) give -4 and -3, then 16, then 9 + 16 = 25.
        set_fpr(r, 5, ppc::fsubs(r.fpr[5].ps0, r.fpr[0].ps0));
        set_fpr(r, 6, ppc::fsubs(r.fpr[6].ps0, r.fpr[7].ps0));
        set_fpr(r, 0, ppc::fmuls(r.fpr[5].ps0, r.fpr[5].ps0));
        set_fpr(r, 0, ppc::fmadds(r.fpr[6].ps0, r.fpr[6].ps0, r.fpr[0].ps0));
        // The comparison is strict, so of two equally near items the one earlier in the list wins.
        pc = fcmp_less(r, r.fpr[0].ps0, r.fpr[2].ps0) ? b::kBest : b::kNext;
        break;
      case b::kBest:
        r.fpr[2] = r.fpr[0];
        r.gpr[5] = r.gpr[4];
        pc = b::kNext;
        break;
      case b::kNext:
        r.gpr[4] = next_gobj(cpu, r.gpr[4]);
        pc = b::kTest;
        break;
      case b::kTest:
        ppc::cmplw(r, 0, r.gpr[4], 0);
        // kEntry jumps here before any item is read, so an empty list goes straight to the result
        // with r5 still 0.
        pc = r.gpr[4] != 0 ? b::kClass4 : b::kResult;
        break;
      case b::kResult:
        r.gpr[3] = r.gpr[5];
        return;
      default:
        // Each value assigned to pc above has a case, so this catches a block label added later
        // without one.
        no_block("it_8026C258", pc);
    }
  }
}

void it_8026C3FC(Cpu& cpu) {
  // Places a pause request on every item, whatever its state. it_8026C42C is the counterpart: it
  // withdraws requests still pending and turns holds into release requests.
  for (u32 g = first_item(cpu); g != 0; g = next_gobj(cpu, g)) set_flag(cpu, item_of(cpu, g), it::pause_request_a, true);
}

void it_8026C42C(Cpu& cpu) {
  for (u32 g = first_item(cpu); g != 0; g = next_gobj(cpu, g)) settle_pause_request(cpu, item_of(cpu, g));
}

// ---- Kind-dependent answers ----

void it_8026B47C(Cpu& cpu) {
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const i32 k = kind_of(cpu, item);
  u32 v = 0;
  // The same kind of answer sits in a different field depending on the item's kind: 8, 9 and 226
  // share one, 18 and 205 have their own. Other kinds return 0, which a caller cannot tell from a
  // stored zero.
  if (k == 8 || k == 9 || k == 226)
    v = word(cpu, item + it::xDD4);
  else if (k == 18)
    v = word(cpu, item + it::xDD8);
  else if (k == 205)
    v = word(cpu, item + it::xE34);
  cpu.regs.gpr[3] = v;
}

void it_8026B4F0(Cpu& cpu) {
  const i32 k = kind_of(cpu, item_of(cpu, cpu.regs.gpr[3]));
  // Accepts the kinds served by it_8026B47C and also kind 159, for which that function has no
  // field and returns 0.
  cpu.regs.gpr[3] = (k == 8 || k == 9 || k == 18 || k == 159 || k == 205 || k == 226) ? 1 : 0;
}

void it_8026B594(Cpu& cpu) {
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const u32 k = word(cpu, item + it::kind);
  // The mask has bits 16, 21, 22, 23 and 25 set, one for each kind that can run out. The bound on
  // k comes first because it keeps the shift below 32. Kind 22 with uses_left 0 gives 1, and a
  // negative count also reads as used up because the comparison is signed.
  cpu.regs.gpr[3] = (k <= 25 && ((0x02E10000u >> k) & 1) && i32(word(cpu, item + it::uses_left)) < 1) ? 1 : 0;
}

void it_8026B6C8(Cpu& cpu) {
  const u32 k = word(cpu, item_of(cpu, cpu.regs.gpr[3]) + it::kind);
  u32 v;
  // Unsigned subtraction turns each range test into one comparison. Kinds 43 to 46 give 0 to 3 and
  // pass; kind 42 wraps to a huge number and fails. In the same way the next test keeps 208 to
  // 233, from which 225 is then taken out.
  if (k - 43 < 4)
    v = 1;
  else if (k - 208 > 25)
    v = 0;
  else
    v = k != 225 ? 1 : 0;
  cpu.regs.gpr[3] = v;
}

void it_8026B924(Cpu& cpu) {
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const u32 k = word(cpu, item + it::kind);
  // This mask covers kinds 16, 21, 22 and 25. Kind 23 is in the mask of it_8026B594 but not here,
  // so it gets -1 like any kind without a count to report.
  cpu.regs.gpr[3] = (k >= 26 || !((0x02610000u >> k) & 1)) ? 0xFFFFFFFF : word(cpu, item + it::uses_left);
}

void it_8026B960(Cpu& cpu) {
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const i32 k = kind_of(cpu, item);
  const u32 state = word(cpu, item + it::state);
  // -1.0 means there is no timer to report. Kind 58 loses its answer in state 5 and kind 6 in
  // state 11; otherwise each reads its own field.
  f64 v = -1.0;
  if (k == 58 && state != 5)
    v = f32_at(cpu, item + it::life_timer);
  else if (k == 6 && state != 11)
    v = f32_at(cpu, item + it::xDEC);
  set_fpr(cpu.regs, 1, v);
}

// On the guest registers: r5 the record, r0 uses_left with CR0 from it.
void it_8026C16C(Cpu& cpu) {
  constexpr u32 self = at::it_8026C16C;
  rt::Regs& r = cpu.regs;
  // Taken before the frame is entered and given back to leave_block_port at the end, since a guest
  // call changes the link register on the way.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 8);
  r.gpr[5] = word(cpu, r.gpr[3] + tul_gobj::user_data);
  r.gpr[0] = word(cpu, r.gpr[5] + it::uses_left);
  ppc::cmpw(r, 0, r.gpr[0], 0);
  // r3 and r4 are not touched, so the chosen function receives the caller's arguments. The first
  // is used when uses_left is positive and r4 is nonzero; an item with 0 uses goes to the second
  // whatever r4 holds.
  if (i32(r.gpr[0]) > 0 && r.gpr[4] != 0)
    call_guest_at_bl<self, at::it_80272784>(cpu);
  else
    call_guest_at_bl<self, at::it_802725D4>(cpu);
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

void it_8026C368(Cpu& cpu) {
  constexpr u32 self = at::it_8026C368;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  const i32 k = kind_of(cpu, item);
  // Bit 0 of this collision byte gates the whole function: when it is clear, nothing happens for
  // any kind.
  if (!(rt::read8(cpu, item + it::coll + 0x34) & 0x01)) return;
  switch (k) {
    case 6: call_from<self, at::it_8027D730>(cpu, {gobj}); break;
    case 19: call_from<self, at::it_8028FE90>(cpu, {gobj}); break;
    case 58:
    case 59: call_from<self, at::it_8029D968>(cpu, {gobj}); break;
    case 177: call_from<self, at::it_802D09D0>(cpu, {gobj}); break;
    default:
      // Kinds without a handler of their own are passed to Item_8026A8EC. The reason is cleared
      // before the call so that the callee finds 0 there.
      set_word(cpu, item + it::destroy_reason, 0);
      call_from<self, at::Item_8026A8EC>(cpu, {gobj});
      break;
  }
}

// ---- Reference points and derived values ----

void it_8026B1D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 item = item_of(cpu, r.gpr[3]);
  const f64 v = f32_at(cpu, r.gpr[4] + 0xC);
  // Without the speed_damage flag the base value is returned as it is, so the lower limit of 1.0
  // does not apply to it.
  if (!flag(cpu, item, it::speed_damage)) {
    set_fpr(r, 1, v);
    return;
  }
  const f64 vx = f32_at(cpu, item + it::vel), vy = f32_at(cpu, item + it::vel + 4), vz = f32_at(cpu, item + it::vel + 8);
  // Each step rounds to single, so the order of the sums is part of the result: x and y are added
  // first and z last.
  f64 s = ppc::fadds(ppc::fmuls(vz, vz), ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy)));
  // A motionless item skips the root, and its speed stays 0.
  if (fcmp_greater(r, s, 0.0)) s = refine_sqrtf(s, 3, 0.5, 3.0);
  // Damage is base + speed * factor + addend, with factor and addend from the common data.
  // Velocity (3, 4, 0) gives speed 5; with base 2, a factor of 0.5 and an addend of 1, the result
  // is 5.5. Results up to 1.0 become 1.0.
  f64 b = ppc::fmadds(s, f32_at(cpu, common_data(cpu) + 0x94), v);
  b = ppc::fadds(b, f32_at(cpu, common_data(cpu) + 0x98));
  if (fcmp_less_or_equal(r, b, 1.0)) b = 1.0;
  set_fpr(r, 1, b);
}

// Copies the position as three words, so the bit patterns arrive unchanged at the address in r4.
void it_8026B294(Cpu& cpu) { copy_words(cpu, cpu.regs.gpr[4], item_of(cpu, cpu.regs.gpr[3]) + it::pos, 12); }

void it_8026B344(Cpu& cpu) {
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const u32 d = cpu.regs.gpr[4];
  // Only the x offset is multiplied by the facing, so the point switches sides when the item turns
  // while its height stays the same. With x 10 and offset 2, facing -1 gives 8 and facing 1 gives
  // 12.
  store_f32(cpu, d, ppc::fmadds(f32_at(cpu, item + it::facing), f32_at(cpu, item + it::grab_offset),
                                f32_at(cpu, item + it::pos)));
  store_f32(cpu, d + 4, ppc::fadds(f32_at(cpu, item + it::pos + 4), f32_at(cpu, item + it::grab_offset + 4)));
  set_word(cpu, d + 8, word(cpu, item + it::pos + 8));
}

void it_8026B424(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 q = common_data(cpu);
  const f64 n = ppc::to_single(f64(i32(cpu.regs.gpr[3])));
  // A linear function of the integer in r3, cut to a whole number toward zero and returned as a
  // float. With a factor of 1.5 and an addend of 0.25, input 3 gives 4.75 and so 4.0.
  const f64 w = ppc::fmadds(n, f32_at(cpu, q + 0xB8), f32_at(cpu, q + 0xBC));
  set_fpr(cpu.regs, 1, ppc::to_single(f64(ppc::truncate_to_i32(w))));
}

void it_8026BB88(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 d = r.gpr[4];
  // r3 is deliberately moved on to the item record and keeps that address on return, and the float
  // registers also keep their last values. Later steps depend on them: f1 still holds the x addend
  // when z is computed.
  r.gpr[3] = item_of(cpu, r.gpr[3]);
  const u32 item = r.gpr[3];
  set_fpr(r, 1, f32_at(cpu, sda2_address(cpu, data::kRaiseX)));
  set_fpr(r, 0, f32_at(cpu, item + it::pos));
  set_fpr(r, 3, f32_at(cpu, item + it::coll + 0xA8));
  set_fpr(r, 2, f32_at(cpu, item + it::coll + 0xB0));
  set_fpr(r, 0, ppc::fadds(r.fpr[0].ps0, r.fpr[1].ps0));
  set_fpr(r, 4, f32_at(cpu, sda2_address(cpu, data::kRaiseY)));
  // The y addend is the sum of two collision singles times kRaiseY. x and z share the other
  // constant, kRaiseX.
  set_fpr(r, 2, ppc::fadds(r.fpr[3].ps0, r.fpr[2].ps0));
  store_f32(cpu, d, r.fpr[0].ps0);
  set_fpr(r, 2, ppc::fmuls(r.fpr[4].ps0, r.fpr[2].ps0));
  set_fpr(r, 0, f32_at(cpu, item + it::pos + 4));
  set_fpr(r, 0, ppc::fadds(r.fpr[0].ps0, r.fpr[2].ps0));
  store_f32(cpu, d + 4, r.fpr[0].ps0);
  set_fpr(r, 0, f32_at(cpu, item + it::pos + 8));
  set_fpr(r, 0, ppc::fadds(r.fpr[0].ps0, r.fpr[1].ps0));
  store_f32(cpu, d + 8, r.fpr[0].ps0);
}

void it_8026BBCC(Cpu& cpu) {
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const u32 d = cpu.regs.gpr[4];
  const u32 c = item + it::coll;
  // Half the sum of the two singles is their midpoint: 6 and 2 give 4. It is added to the height
  // stored in the collision data at +0x20, not to the item's own position.
  const f64 h = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, c + 0xE8), f32_at(cpu, c + 0xF0)));
  // Adding 0.0 is not quite a copy, as it turns -0.0 into 0.0. Replacing it with a word copy could
  // change the stored bits.
  store_f32(cpu, d, ppc::fadds(f32_at(cpu, c + 0x1C), 0.0));
  store_f32(cpu, d + 4, ppc::fadds(f32_at(cpu, c + 0x20), h));
  store_f32(cpu, d + 8, ppc::fadds(f32_at(cpu, c + 0x24), 0.0));
}

void it_8026C334(Cpu& cpu) {
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const u32 d = cpu.regs.gpr[4];
  // The same collision single that it_8026BB88 uses as one of its two terms, here added to y alone
  // and unscaled.
  const f64 l = f32_at(cpu, item + it::coll + 0xB0);
  store_f32(cpu, d, ppc::fadds(f32_at(cpu, item + it::pos), 0.0));
  store_f32(cpu, d + 4, ppc::fadds(f32_at(cpu, item + it::pos + 4), l));
  store_f32(cpu, d + 8, ppc::fadds(f32_at(cpu, item + it::pos + 8), 0.0));
}

// ---- Fighter and joint queries ----

template <u32 Self, u32 Find>
void nearest_with_bone(Cpu& cpu, bool directed) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The destination must be saved before r4 is overwritten: the finder takes as its second
  // argument what the caller passed in r5. The search origin in r3 goes through unchanged.
  const u32 dest = cpu.regs.gpr[4];
  cpu.regs.gpr[4] = cpu.regs.gpr[5];
  if (directed) set_fpr(cpu.regs, 1, ppc::frsp(cpu.regs.fpr[1].ps0));
  call_from<Self, Find>(cpu);
  const u32 found = cpu.regs.gpr[3];
  // When nobody is found the destination is left unwritten, so the caller must test r3 before
  // reading it.
  if (found != 0) call_from<Self, at::ftLib_GetCameraBonePos>(cpu, {found, dest});
  // Set again because the position call may have changed r3.
  cpu.regs.gpr[3] = found;
}
void it_8026B5E4(Cpu& cpu) { nearest_with_bone<at::it_8026B5E4, at::ftLib_FindNearestOpponent>(cpu, false); }
void it_8026B634(Cpu& cpu) { nearest_with_bone<at::it_8026B634, at::ftLib_FindNearestOpponentInDir>(cpu, true); }

// A wrapper that passes its registers on to Target.
template <u32 Self, u32 Target>
void forward(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<Self, Target>(cpu);
}

void it_8026B684(Cpu& cpu) {
  constexpr u32 self = at::it_8026B684;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Forces the second argument to 0. it_8026B6A8 calls the same target but lets the caller's r4
  // through.
  cpu.regs.gpr[4] = 0;
  call_from<self, at::ftLib_GetOpponentsDir>(cpu);
}

void it_8026BAE8(Cpu& cpu) {
  constexpr u32 self = at::it_8026BAE8;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  // The requested scale is relative to the single at +0x60 of the attributes. With 1.5 there, an
  // argument of 2 stores 3 in the item, and the same product is then passed on with the root
  // joint.
  const f64 s = ppc::fmuls(cpu.regs.fpr[1].ps0, f32_at(cpu, word(cpu, item + it::attrs) + 0x60));
  store_f32(cpu, item + it::scale, s);
  cpu.regs.gpr[3] = root;
  set_fpr(cpu.regs, 1, s);
  call_from<self, at::it_80272F7C>(cpu);
}

template <u32 Self, u32 Target>
void on_root(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Replaces the GObj in r3 with its root joint, which is what the target takes.
  call_from<Self, Target>(cpu, {gobj_object(cpu, cpu.regs.gpr[3])});
}

void it_8026BC14(Cpu& cpu) {
  constexpr u32 self = at::it_8026BC14;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const u32 owner = word(cpu, item + it::owner);
  // Does nothing without an owner or when the owner is not a fighter. The zero test comes first so
  // that the fighter check is not called with 0.
  if (owner == 0 || call_from<self, at::ftLib_IsFighter>(cpu, {owner}) == 0) return;
  cpu.regs.gpr[3] = word(cpu, item + it::owner);
  // The owner receives one frame less than the item's stored hit pause. The item's own field is
  // not changed.
  set_fpr(cpu.regs, 1, ppc::fsubs(f32_at(cpu, item + it::hit_pause_frames), 1.0));
  call_from<self, at::ftLib_80086A4C>(cpu);
}

void it_8026BC90(Cpu& cpu) {
  constexpr u32 self = at::it_8026BC90;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 f = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  // The destination is zeroed before the checks, so a missing or non-fighter object yields (0, 0,
  // 0) rather than leftover data.
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, d + off, 0.0);
  if (f != 0 && call_from<self, at::ftLib_IsFighter>(cpu, {f}) != 0) call_from<self, at::ftLib_GetPos>(cpu, {f, d});
}

void it_8026C100(Cpu& cpu) {
  constexpr u32 self = at::it_8026C100;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 g = cpu.regs.gpr[3];
  const u32 t = call_from<self, at::it_80272D40>(cpu, {g});
  // it_80272D40 sorts the object: 1 is handled as an item, whose collision data lies inside its
  // record, and 0 as a fighter, whose address is fetched by a call and stays in r3. Anything else
  // returns 0, which callers must check.
  if (t == 1)
    cpu.regs.gpr[3] = item_of(cpu, g) + it::coll;
  else if (t == 0)
    call_from<self, at::ftLib_GetCollData>(cpu, {g});
  else
    cpu.regs.gpr[3] = 0;
}

void it_8026C220(Cpu& cpu) {
  constexpr u32 self = at::it_8026C220;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  // The index is cut to its low byte before it is stored as a full word, so leftover upper bits in
  // r3 do not reach the slot.
  set_word(cpu, item + it::fighter_slot, call_from<self, at::ftLib_GetPlayerIndex>(cpu, {cpu.regs.gpr[4]}) & 0xFF);
}

// Each row ties a guest address to its function and names the register that carries the result.
// Several addresses can share a function, as itIsHeavy and it_8026B2D8 do. For the templates that
// take a Self argument, that address must match the one in the row.
constexpr game::Port kPorts[] = {
    {at::it_8026B1D4, it_8026B1D4, rk::f1},
    {at::it_8026B294, it_8026B294, rk::none},
    {at::itIsHeavy, itIsHeavy, rk::r3},
    {at::it_8026B2D8, itIsHeavy, rk::r3},
    {at::itGetKind, get_word<it::kind>, rk::r3},
    {at::it_8026B30C, it_8026B30C, rk::r3},
    {at::itGetHoldKind, itGetHoldKind, rk::r3},
    {at::itGetDamageMultiplier, itGetDamageMultiplier, rk::f1},
    {at::it_8026B344, it_8026B344, rk::none},
    {at::itGetGrabRangeX, get_single<it::grab_range>, rk::f1},
    {at::itGetGrabRangeY, get_single<it::grab_range + 4>, rk::f1},
    {at::it_8026B390, write_bit<it::grabbable, true>, rk::none},
    {at::it_8026B3A8, write_bit<it::grabbable, false>, rk::none},
    {at::it_8026B3C0, it_8026B3C0, rk::r3},
    {at::it_8026B3F8, it_8026B3F8, rk::none},
    {at::it_8026B40C, it_8026B40C, rk::none},
    {at::it_8026B424, it_8026B424, rk::f1},
    {at::it_8026B47C, it_8026B47C, rk::r3},
    {at::it_8026B4F0, it_8026B4F0, rk::r3},
    {at::it_8026B54C, kind_data_single<0>, rk::f1},
    {at::it_8026B560, kind_data_single<0>, rk::f1},
    {at::it_8026B574, kind_data_single<4>, rk::f1},
    {at::it_8026B588, it_8026B588, rk::r3},
    {at::it_8026B594, it_8026B594, rk::r3},
    {at::it_8026B5E4, it_8026B5E4, rk::r3},
    {at::it_8026B634, it_8026B634, rk::r3},
    {at::it_8026B684, it_8026B684, rk::f1},
    {at::it_8026B6A8, forward<at::it_8026B6A8, at::ftLib_GetOpponentsDir>, rk::f1},
    {at::it_8026B6C8, it_8026B6C8, rk::r3},
    {at::it_8026B718, it_8026B718, rk::none},
    {at::it_8026B724, write_bit<it::pause_request_a, true>, rk::none},
    {at::it_8026B73C, it_8026B73C, rk::none},
    {at::it_8026B774, it_8026B774, rk::r3},
    {at::itGetMotionId, get_word<it::state>, rk::r3},
    {at::itGetTeamId, itGetTeamId, rk::r3_byte},
    {at::it_8026B7BC, get_bit<it::speed_damage>, rk::r3},
    {at::it_8026B7CC, get_word<it::spawn_serial>, rk::r3},
    {at::it_8026B7D8, get_global<at::it_804D6D0C>, rk::r3},
    {at::it_8026B7E0, get_global<at::it_804D6D08>, rk::r3},
    {at::it_8026B7E8, get_bit<it::owner_not_fighter>, rk::r3},
    {at::it_8026B7F8, it_8026B7F8, rk::none},
    {at::it_8026B894, it_8026B894, rk::r3},
    {at::it_8026B924, it_8026B924, rk::r3},
    {at::it_8026B960, it_8026B960, rk::f1},
    {at::it_8026B9A8, it_8026B9A8, rk::none},
    {at::it_8026BAE8, it_8026BAE8, rk::none},
    {at::it_8026BB20, on_root<at::it_8026BB20, at::it_80272A18>, rk::none},
    {at::it_8026BB44, on_root<at::it_8026BB44, at::it_80272A3C>, rk::none},
    {at::it_8026BB68, forward<at::it_8026BB68, at::ftLib_GetECBCenter>, rk::none},
    {at::it_8026BB88, it_8026BB88, rk::none},
    {at::it_8026BBCC, it_8026BBCC, rk::none},
    {at::it_8026BC14, it_8026BC14, rk::none},
    {at::it_8026BC68, get_bit<it::xDD0_80>, rk::r3},
    {at::itGetOwner, get_word<it::owner>, rk::r3},
    {at::itGetAttackId, get_word<it::attack_id>, rk::r3},
    {at::it_8026BC90, it_8026BC90, rk::none},
    {at::it_8026BCF4, write_bit<it::no_hold_sounds, false>, rk::none},
    {at::it_8026BD0C, write_bit<it::no_hold_sounds, true>, rk::none},
    {at::it_8026BD24, write_bit<it::life_paused, true>, rk::none},
    {at::it_8026BD3C, write_bit<it::blast_check, true>, rk::none},
    {at::it_8026BD54, write_bit<it::blast_check, false>, rk::none},
    {at::it_8026BD6C, write_bit<it::skips_ground_check, true>, rk::none},
    {at::it_8026BD84, write_bit<FlagBit{0xDCD, 0x08}, true>, rk::none},
    {at::it_8026BD9C, write_bit<it::push_enabled, true>, rk::none},
    {at::it_8026BDB4, write_bit<it::push_enabled, false>, rk::none},
    {at::it_8026BDCC, it_8026BDCC, rk::none},
    {at::it_8026BE28, it_8026BE28, rk::none},
    {at::it_8026BE84, it_8026BE84, rk::r3},
    {at::it_8026C100, it_8026C100, rk::r3},
    {at::it_8026C16C, it_8026C16C, rk::none},
    {at::it_8026C1B4, forward<at::it_8026C1B4, at::it_80275870>, rk::r3},
    {at::it_8026C1D4, it_8026C1D4, rk::r3},
    {at::it_8026C1E8, it_8026C1E8, rk::r3},
    {at::it_8026C220, it_8026C220, rk::none},
    {at::it_8026C258, it_8026C258, rk::r3},
    {at::it_8026C334, it_8026C334, rk::none},
    {at::it_8026C368, it_8026C368, rk::none},
    {at::it_8026C3FC, it_8026C3FC, rk::none},
    {at::it_8026C42C, it_8026C42C, rk::none},
};
// A new row has to go in at its place by address, or the build stops here.
static_assert(game::ascending(kPorts));
// Guards against a dropped or doubled row; adding a port means raising this number too.
static_assert(sizeof(kPorts) / sizeof(kPorts[0]) == 79);

}  // namespace

// The single name visible outside the unit, since everything else sits in the unnamed namespace.
// The functions can be reached by guest address once this has handed over the table.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_it_26B1
