#pragma once
// The item side of a prop that a fighter holds through one move (the family
// of props of kind Lattik): the spawn that attaches it to a joint of its
// owner, the release that tells the owner (its release hook, Hook) while the
// item records one, the destroyed and remove events, the keep check that
// asks the owner (Check: nonzero when the prop is to go) and ends the prop,
// and the picked-up forms. Self is the guest function a member registers,
// whose own prologue gives the frame where no description fixes it.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/held_item_spawn_desc.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/owner_colour_steps.h"
#include "rt/frame.h"

namespace korv::game::held_prop_item {

namespace calls {
inline constexpr u32 ftLib_GetGroundAir = 0x800865CC;
inline constexpr u32 Item_80268B18 = 0x80268B18;
inline constexpr u32 Item_80268E5C = 0x80268E5C;
inline constexpr u32 Item_802694CC = 0x802694CC;
inline constexpr u32 Item_8026A8EC = 0x8026A8EC;
inline constexpr u32 Item_8026AB54 = 0x8026AB54;
inline constexpr u32 it_8026BB44 = 0x8026BB44;
}  // namespace calls

inline constexpr u32 kSpawnFrame = 128, kSpawnDesc = 0x20;
inline constexpr u32 kStateOptions = 2;

// The item core's words that the props clear, and the byte whose bit 0x10
// the spawns that keep their own owner clear.
inline constexpr u32 kScriptWord0 = item::xDAC, kScriptWord1 = item::xDB0;
inline constexpr u32 kScriptWord2 = 0xDB4, kScriptWord3 = 0xDB8;
inline constexpr u32 kFlagsDcc = 0xDCC;

inline u32 item_of(rt::Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

template <u32 Self>
inline rt::Frame prop_guest_frame(rt::Cpu& cpu) {
  return rt::frame_enter(cpu, guest_frame_size(cpu, Self));
}

// The descriptor in the caller's frame, the item made and attached to joint
// r5 of its owner (which runs its picked-up event); r3 = the GObj or 0.
// Between the attachment and the owner's colours, `then`(gobj) runs.
template <u32 Kind, class Then>
void spawn_attached(rt::Cpu& cpu, u32 desc, Then then) {
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4], joint_index = cpu.regs.gpr[5];
  fill_held_item_spawn_desc(cpu, desc, Kind, start, cpu.regs.fpr[1].ps0, 0.0, owner);
  const u32 gobj = call_from<kBody, calls::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 table = item::kind_attrs(cpu, item_of(cpu, gobj));
  call_from<kBody, calls::Item_8026AB54>(cpu, {gobj, owner, joint_index});
  then(gobj);
  owner_colours::take_owner_colours(cpu, gobj, owner, table);
  cpu.regs.gpr[3] = gobj;
}

template <u32 Kind>
void spawn_held_prop(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  spawn_attached<Kind>(cpu, cpu.regs.gpr[1] + kSpawnDesc, [](u32) {});
}

// The owner's release hook while the item records an owner. `site` numbers
// the hook's call among the caller's.
template <u32 Hook>
inline void prop_release(rt::Cpu& cpu, u32 gobj, u32 site = rt::kSoleSite) {
  const u32 owner = rt::read32(cpu, item_of(cpu, gobj) + item::owner);
  if (owner != 0) call_at_site(cpu, Hook, site, {owner});
}

template <u32 Self, u32 Hook>
void held_prop_destroyed(rt::Cpu& cpu) {
  const rt::Frame frame = prop_guest_frame<Self>(cpu);
  prop_release<Hook>(cpu, cpu.regs.gpr[3]);
}

template <u32 Self, u32 Hook>
void remove_held_prop(rt::Cpu& cpu) {
  const rt::Frame frame = prop_guest_frame<Self>(cpu);
  const u32 gobj = cpu.regs.gpr[3];
  if (item_of(cpu, gobj) == 0) return;
  prop_release<Hook>(cpu, gobj);
  call_from<kBody, calls::Item_8026A8EC>(cpu, {gobj});
}

// Inside the caller's frame: 0 while the owner keeps the prop; otherwise the
// owner released and 1 (no owner: 1 with no call).
template <u32 Check, u32 Hook>
inline u32 keep_or_release(rt::Cpu& cpu, u32 gobj, u32 hook_site = rt::kSoleSite) {
  if (rt::read32(cpu, item_of(cpu, gobj) + item::owner) != 0 &&
      call_from<kBody, Check>(cpu, {rt::read32(cpu, item_of(cpu, gobj) + item::owner)}) == 0)
    return 0;
  prop_release<Hook>(cpu, gobj, hook_site);
  return 1;
}

// An animation callback that is the keep check alone.
template <u32 Self, u32 Check, u32 Hook>
void keep_held_prop_check(rt::Cpu& cpu) {
  const rt::Frame frame = prop_guest_frame<Self>(cpu);
  cpu.regs.gpr[3] = keep_or_release<Check, Hook>(cpu, cpu.regs.gpr[3]);
}

// Which of the item core's words a picked-up event clears, whether it hides
// the model, and whether it evaluates the model's animation after entering
// state 0.
struct PickedUpForm {
  bool clear_word1;
  bool hide;
  bool evaluate;
};

// Word 1 (when asked), then word 0 cleared, the model hidden (when asked);
// with an owner, state 0 and the animation evaluated (when asked).
template <u32 Self, PickedUpForm Form>
void picked_up(rt::Cpu& cpu) {
  const rt::Frame frame = prop_guest_frame<Self>(cpu);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  if (Form.clear_word1) set_word(cpu, ip + kScriptWord1, 0);
  set_word(cpu, ip + kScriptWord0, 0);
  if (Form.hide) call_from<kBody, calls::it_8026BB44>(cpu, {gobj});
  if (rt::read32(cpu, ip + item::owner) == 0) return;
  call_from<kBody, calls::Item_80268E5C>(cpu, {gobj, 0, kStateOptions});
  if (Form.evaluate) call_from<kBody, calls::Item_802694CC>(cpu, {gobj});
}

// With an owner, state 0 and the animation evaluated; no word is cleared.
template <u32 Self>
void picked_up_plain(rt::Cpu& cpu) {
  const rt::Frame frame = prop_guest_frame<Self>(cpu);
  const u32 gobj = cpu.regs.gpr[3];
  if (rt::read32(cpu, item_of(cpu, gobj) + item::owner) == 0) return;
  call_from<kBody, calls::Item_80268E5C>(cpu, {gobj, 0, kStateOptions});
  call_from<kBody, calls::Item_802694CC>(cpu, {gobj});
}

// Words 1 and 0 cleared; with an owner, state 1 when `ask`(owner) is
// nonzero, else 0, and the animation evaluated.
template <u32 Self, class Ask>
void picked_up_choosing(rt::Cpu& cpu, Ask ask) {
  const rt::Frame frame = prop_guest_frame<Self>(cpu);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  set_word(cpu, ip + kScriptWord1, 0);
  set_word(cpu, ip + kScriptWord0, 0);
  if (rt::read32(cpu, ip + item::owner) == 0) return;
  const u32 state = ask(ip, rt::read32(cpu, ip + item::owner)) != 0 ? 1 : 0;
  call_from<kBody, calls::Item_80268E5C>(cpu, {gobj, state, kStateOptions});
  call_from<kBody, calls::Item_802694CC>(cpu, {gobj});
}

// State 1 for an owner in the air: its airborne flag kept at Item +0xC0.
template <u32 Self>
void picked_up_by_ground_air(rt::Cpu& cpu) {
  picked_up_choosing<Self>(cpu, [&cpu](u32 ip, u32 owner) {
    set_word(cpu, ip + item::coll_mode, call_from<kBody, calls::ftLib_GetGroundAir>(cpu, {owner}));
    return rt::read32(cpu, ip + item::coll_mode);
  });
}

// State 1 when the owner's check says so.
template <u32 Self, u32 Check>
void picked_up_by_check(rt::Cpu& cpu) {
  picked_up_choosing<Self>(cpu, [&cpu](u32, u32 owner) { return call_from<kBody, Check>(cpu, {owner}); });
}

// The item core's script words 3 to 0 cleared, bit 0x10 of +0xDCC cleared
// and the owner kept in the kind's own word, as the spawns of the props that
// keep their owner themselves do.
inline void clear_words_keeping_owner(rt::Cpu& cpu, u32 ip, u32 owner_word, u32 owner) {
  for (const u32 w : {kScriptWord3, kScriptWord2, kScriptWord1, kScriptWord0}) set_word(cpu, ip + w, 0);
  rt::write8(cpu, ip + kFlagsDcc, u8(rt::read8(cpu, ip + kFlagsDcc) & ~0x10u));
  set_word(cpu, ip + owner_word, owner);
}

}  // namespace korv::game::held_prop_item
