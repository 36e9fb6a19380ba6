// The item and creature menu of the developer tools (L with the D-pad picks
// an item kind and a creature, D-pad down drops the item above the player),
// the random-spawn switch, and the items' collision-bubble and range displays.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/item.h"
#include "game/shared/dev_text_panel.h"
#include "game/shared/guest_printer.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/process_list_walk.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_db_dbitem {
namespace {

namespace at {
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 gm_GetDbPauseFlag = 0x801A45E8;
constexpr u32 db_ButtonsDown = 0x8022558C;
constexpr u32 db_ButtonsPressed = 0x802255A4;
constexpr u32 db_ButtonsRepeat = 0x802255BC;
constexpr u32 fn_SetupItemAndTobbitMenu = 0x80225A00;
constexpr u32 fn_80225A54 = 0x80225A54;
constexpr u32 db_ShowEnemyStompRange = 0x80225B0C;
constexpr u32 db_ShowItemPickupRange = 0x80225B20;
constexpr u32 db_ShowCoinPickupRange = 0x80225B34;
constexpr u32 fn_EnableShowCoinPickupRange = 0x80225B48;
constexpr u32 fn_DisableShowCoinPickupRange = 0x80225B9C;
constexpr u32 fn_EnableShowEnemyStompRange = 0x80225BF0;
constexpr u32 fn_DisableShowEnemyStompRange = 0x80225C44;
constexpr u32 fn_EnableShowItemPickupRange = 0x80225C8C;
constexpr u32 fn_DisableShowItemPickupRange = 0x80225CD4;
constexpr u32 db_GetCurrentlySelectedTobbit = 0x80225D1C;
constexpr u32 db_DisableItemSpawns = 0x80225D2C;
constexpr u32 db_EnableItemSpawns = 0x80225D40;
constexpr u32 db_AreItemSpawnsEnabled = 0x80225D54;
constexpr u32 db_80225D64 = 0x80225D64;
constexpr u32 fn_ToggleItemCollisionBubbles = 0x80225D7C;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 fn_80225E6C = 0x80225E6C;
constexpr u32 db_HandleItemTobbitMenuInput = 0x80225F20;
constexpr u32 fn_ShowOrCreateItemAndTobbitMenu = 0x802260D4;
constexpr u32 fn_UpdateItemAndTobbitMenu = 0x802261BC;
constexpr u32 db_CheckAndSpawnItem = 0x802262E0;
constexpr u32 fn_CheckItemAndTobbitMenu = 0x802264C4;
constexpr u32 fn_8022697C = 0x8022697C;
constexpr u32 Item_80266F3C = 0x80266F3C;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026C704 = 0x8026C704;
constexpr u32 DevText_GetGObj = 0x80301FB4;
constexpr u32 DevText_Create = 0x80302834;
constexpr u32 DevText_SetCursorXY = 0x80302A3C;
constexpr u32 DevText_ShowBackground = 0x80302AD0;
constexpr u32 DevText_HideBackground = 0x80302AE0;
constexpr u32 DevText_ShowText = 0x80302AF0;
constexpr u32 DevText_HideText = 0x80302B00;
constexpr u32 DevText_Erase = 0x80302BB0;
constexpr u32 DevText_Printf = 0x80302D4C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 db_ItemNames = 0x803EA94C;
constexpr u32 db_TobbitNames = 0x803EAA50;
constexpr u32 db_BarrelEnemies = 0x803EAAFC;
constexpr u32 db_AdventureEnemies = 0x803EABA8;
constexpr u32 db_ItemAndTobbitMenuText_buf = 0x8049FA50;
constexpr u32 db_ItemAndTobbitMenu = 0x8049FAA0;
constexpr u32 Item_804A0C64 = 0x804A0C64;
constexpr u32 it_804A0F60 = 0x804A0F60;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 db_ItemAndTobbitMenuText = 0x804D6B38;
constexpr u32 db_ShowItemCollisionBubbles = 0x804D6B3C;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

// db_ItemAndTobbitMenu
namespace menu {
constexpr u32 state = 0x00;  // s32
// Counts down once per check by the owning port while the menu is shown.
constexpr u32 countdown = 0x04;
constexpr u32 spawns_enabled = 0x08;
// The port that last changed the selection; the other ports' checks leave the countdown alone.
constexpr u32 owner_port = 0x0C;
constexpr u32 kind = 0x10;
constexpr u32 creature = 0x14;
// The selection as it was before the current input, kept so that a change can be detected.
constexpr u32 kind_before = 0x18;
constexpr u32 creature_before = 0x1C;
// The three range switches share the byte at 0x20, one bit each.
constexpr FlagBit stomp_range = {0x20, 0x80};
constexpr FlagBit pickup_range = {0x20, 0x40};
constexpr FlagBit coin_range = {0x20, 0x20};
// kNoWindow makes the next selection change create a window; kHidden means one exists and is
// merely shown again.
constexpr i32 kNoWindow = 0, kShown = 1, kHidden = 2;
// The owner's checks take the countdown from 120 to 0, and the one after that, the 121st without a
// change, hides the menu.
constexpr u32 kShowFrames = 120;
}  // namespace menu

namespace window {
constexpr u32 kId = 8, kX = 20, kY = 20, kColumns = 40, kRows = 1;
constexpr f64 kCellWidth = 12.0, kCellHeight = 16.0;
constexpr u32 kBackground = 0x8040FFFF, kText = 0x000000FF;  // R, G, B, A
}  // namespace window

namespace text {
constexpr u32 menu_line = 0x803EAC88;
constexpr u32 common_limit = 0x803EACA0;
constexpr u32 extra_limit = 0x803EACB0;
}  // namespace text

// Item_804A0C64, the item counters, and the item common data's limits.
constexpr u32 kCommonCount = 0x00, kExtraCount = 0x2C;
// Offsets into the record it_804D6D28 points to. The limit at 0x00 goes with the count at 0x00,
// the one at 0x14 with the count at 0x2C.
constexpr u32 kCommonLimit = 0x00, kExtraLimit = 0x14;
// Each offset names a source word whose copy goes 4 bytes further on: 0x1C is copied into 0x20,
// for instance.
constexpr u32 kCopiedCounters[] = {0x00, 0x08, 0x10, 0x1C, 0x24, 0x2C, 0x34, 0x40, 0x48, 0x50, 0x58, 0x60};

// The reachable item kinds: common items, barrel enemies, adventure enemies.
constexpr i32 kLastCommon = 34, kFirstBarrel = 43, kLastBarrel = 46, kFirstAdventure = 208, kLastAdventure = 233;
// Creatures run from 0 to 30, so db_TobbitNames is indexed with 31 different values.
constexpr i32 kLastCreature = 30;
constexpr i32 kCoin = 158;
constexpr u32 kItemList = 9;
// The low two bits of the item's display byte hold the bubble mode; the range displays use other
// bits of the same byte, so writers must preserve what they do not own.
constexpr u8 kBubbleBits = 0x03;
constexpr i32 kLastBubbleMode = 3;
constexpr u32 kItemStompable = 0xDD0;  // bit 0x80
constexpr u32 kCoinRangeBit = 0x80;
constexpr i32 kCounterCopyLevel = 4;
constexpr u32 kSpawnEffect = 1056;
constexpr f64 kDropHeight = 60.0;
constexpr u32 kDesc = 0x14;  // the spawn record in db_CheckAndSpawnItem's frame
constexpr u32 kLeft = 0x0001, kRight = 0x0002, kDown = 0x0004, kUp = 0x0008, kR = 0x0020, kL = 0x0040,
              kB = 0x0200;
constexpr u32 kNotBesideDown = 0x1F7B;  // any button but D-pad down and bit 0x0080

u32 field(Cpu& cpu, u32 offset) { return rt::read32(cpu, at::db_ItemAndTobbitMenu + offset); }
void set_field(Cpu& cpu, u32 offset, u32 value) { rt::write32(cpu, at::db_ItemAndTobbitMenu + offset, value); }
u32 menu_window(Cpu& cpu) { return rt::read32(cpu, at::db_ItemAndTobbitMenuText); }
// After the set-up the stored mode stays within 1 to 3 and so fits the two bubble bits.
u8 bubble_mode(Cpu& cpu) { return u8(rt::read32(cpu, at::db_ShowItemCollisionBubbles)); }
u32 item_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }

// Only adds bits: giving mode 1 to an item that has 2 leaves 3. A caller that wants to replace the
// mode has to clear kBubbleBits first.
void or_display(Cpu& cpu, u32 item, u8 bits) {
  rt::write8(cpu, item + item::xDAA, u8(rt::read8(cpu, item + item::xDAA) | bits));
}

// Runs `step` on the object and Item of everything on the item process list.
template <class Step>
void for_each_item(Cpu& cpu, Step step) {
  for_each_on_process_list(cpu, kItemList, step);
}

// Starts with no window, kind 34 and creature 0. The current and the earlier selection are set
// alike, and the bubble mode starts at 1.
void fn_SetupItemAndTobbitMenu(Cpu& cpu) {
  set_field(cpu, menu::state, menu::kNoWindow);
  set_field(cpu, menu::kind, kLastCommon);
  set_field(cpu, menu::kind_before, kLastCommon);
  set_field(cpu, menu::creature, 0);
  set_field(cpu, menu::creature_before, 0);
  rt::write32(cpu, at::db_ShowItemCollisionBubbles, 1);
  set_flag(cpu, at::db_ItemAndTobbitMenu, menu::stomp_range, false);
  set_flag(cpu, at::db_ItemAndTobbitMenu, menu::pickup_range, false);
}

// Each counter's word is copied into the word behind it.
void fn_80225A54(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // This needs level 4 exactly; a higher level does not qualify. B held with D-pad right newly
  // pressed then triggers one copy.
  if (i32(rt::read32(cpu, at::DbLevel)) != kCounterCopyLevel) return;
  if ((call_args<kBody, at::db_ButtonsDown>(cpu, port) & kB) == 0) return;
  if ((call_args<kBody, at::db_ButtonsPressed>(cpu, port) & kRight) == 0) return;
  for (const u32 off : kCopiedCounters)
    rt::write32(cpu, at::Item_804A0C64 + off + 4, rt::read32(cpu, at::Item_804A0C64 + off));
}

template <FlagBit Flag>
void range_flag(Cpu& cpu) {
  // Gives exactly 1 or 0 in r3, not the raw mask bit.
  cpu.regs.gpr[3] = flag(cpu, at::db_ItemAndTobbitMenu, Flag) ? 1 : 0;
}

// Sets or clears one display bit of the chosen items, then the range flag.
template <FlagBit Flag, u8 Bit, bool On, class Choose>
void switch_range(Cpu& cpu, Choose chosen) {
  // Items that are not chosen keep their byte. For the chosen ones a single bit changes, so the
  // bubble mode and the other range displays survive.
  for_each_item(cpu, [&](u32, u32 item) {
    if (!chosen(item)) return;
    const u8 byte = rt::read8(cpu, item + item::xDAA);
    rt::write8(cpu, item + item::xDAA, On ? u8(byte | Bit) : u8(byte & ~Bit));
  });
  // The flag is written even when the list is empty, because it records the switch itself and is
  // what the range_flag readers return.
  set_flag(cpu, at::db_ItemAndTobbitMenu, Flag, On);
}

template <bool On>
void coin_range(Cpu& cpu) {
  // The same kind test serves for switching on and off, so items other than coins are left
  // untouched both ways.
  switch_range<menu::coin_range, kCoinRangeBit, On>(
      cpu, [&](u32 item) { return i32(rt::read32(cpu, item + item::kind)) == kCoin; });
}
void fn_EnableShowEnemyStompRange(Cpu& cpu) {
  // Switching on picks only items whose stompable bit is set. Switching off goes through
  // every_item_range, which also clears items that no longer have that bit.
  switch_range<menu::stomp_range, item::show_stomp_range.mask, true>(
      cpu, [&](u32 item) { return (rt::read8(cpu, item + kItemStompable) & 0x80) != 0; });
}
template <FlagBit Flag, u8 Bit, bool On>
void every_item_range(Cpu& cpu) {
  // The predicate accepts everything, so the bit changes on each item in the list.
  switch_range<Flag, Bit, On>(cpu, [](u32) { return true; });
}

void db_GetCurrentlySelectedTobbit(Cpu& cpu) { cpu.regs.gpr[3] = field(cpu, menu::creature); }
void db_DisableItemSpawns(Cpu& cpu) { set_field(cpu, menu::spawns_enabled, 0); }
void db_EnableItemSpawns(Cpu& cpu) { set_field(cpu, menu::spawns_enabled, 1); }
void db_AreItemSpawnsEnabled(Cpu& cpu) { cpu.regs.gpr[3] = field(cpu, menu::spawns_enabled); }

// Adds the current bubble mode to the single item whose object is in r3.
void db_80225D64(Cpu& cpu) { or_display(cpu, item_of(cpu, cpu.regs.gpr[3]), bubble_mode(cpu)); }

// Steps the mode 1, 2, 3 and back to 1, then gives it to every listed item.
void fn_ToggleItemCollisionBubbles(Cpu& cpu) {
  const i32 mode = i32(rt::read32(cpu, at::db_ShowItemCollisionBubbles)) + 1;
  rt::write32(cpu, at::db_ShowItemCollisionBubbles, u32(mode));
  // From 3 the word briefly holds 4 and is then reset to 1. The local mode still holds 4 at that
  // point.
  if (mode > kLastBubbleMode) rt::write32(cpu, at::db_ShowItemCollisionBubbles, 1);
  for_each_item(cpu, [&](u32, u32 item) {
    // The mode is read back from memory because the local may be past the limit; 4 would set a bit
    // outside the bubble pair. The old pair is cleared first, so this replaces the mode and does
    // not add to it.
    rt::write8(cpu, item + item::xDAA, u8((rt::read8(cpu, item + item::xDAA) & ~kBubbleBits) | bubble_mode(cpu)));
  });
}

// A fighter owner gives its own display mode; any other owner the global
// bubble mode, added to the bits the item has.
void take_owner_mode(Cpu& cpu, u32 item, u32 owner) {
  // Owners that are not fighters take this path, and the item's existing bits stay.
  if (call_args<kBody, at::ftLib_IsFighter>(cpu, owner) == 0) {
    or_display(cpu, item, bubble_mode(cpu));
    return;
  }
  // For a fighter the old mode is cleared first, so a fighter mode of 0 leaves the item without
  // bubble bits. The mask keeps a larger mode value from reaching the range bits.
  rt::write8(cpu, item + item::xDAA, u8(rt::read8(cpu, item + item::xDAA) & ~kBubbleBits));
  const u8 mode = u8(call_args<kBody, at::fn_8022697C>(cpu, owner));
  if (mode != 0) or_display(cpu, item, mode & kBubbleBits);
}

void db_80225DD8(Cpu& cpu) {
  // Both arguments are read before the frame is set up and calls reuse the registers.
  const u32 gobj = cpu.regs.gpr[3], owner = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  take_owner_mode(cpu, item_of(cpu, gobj), owner);
}

void fn_80225E6C(Cpu& cpu) {
  const u32 owner = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // Brings the items of one owner into line with that owner's present mode; items whose owner word
  // differs are skipped.
  for_each_item(cpu, [&](u32, u32 item) {
    if (rt::read32(cpu, item + item::owner) == owner) take_owner_mode(cpu, item, owner);
  });
}

// L held with a repeating D-pad direction, the K-th test of the buttons.
template <u32 K>
bool l_with(Cpu& cpu, u32 port, u32 direction) {
  // The repeat record is asked only when L is held, since the second call is short-circuited away.
  return (call_args<kBody, at::db_ButtonsDown, K>(cpu, port) & kL) != 0 &&
         (call_args<kBody, at::db_ButtonsRepeat, K>(cpu, port) & direction) != 0;
}

// The kinds run 0-34, 43-46, 208-233 without wrapping.
i32 next_kind(i32 k) {
  // The gaps are jumped: 34 goes to 43 and 46 goes to 208, while 233 stays where it is.
  if (k <= kLastCommon) return k + 1 > kLastCommon ? kFirstBarrel : k + 1;
  if (k <= kLastBarrel) return k + 1 > kLastBarrel ? kFirstAdventure : k + 1;
  return k < kLastAdventure ? k + 1 : k;
}
i32 previous_kind(i32 k) {
  // The mirror image of next_kind: 208 goes back to 46, 43 to 34, and 0 stays. As the set-up
  // starts at 34 and both functions skip the gaps, a kind between the ranges does not arise from
  // stepping.
  if (k >= kFirstAdventure) return k - 1 < kFirstAdventure ? kLastBarrel : k - 1;
  if (k >= kFirstBarrel) return k - 1 < kFirstBarrel ? kLastCommon : k - 1;
  return k > 0 ? k - 1 : k;
}

// The four directions are tested independently and each reads the stored value afresh, so kind and
// creature can both move in one call. Up and down together cancel out, except at 233, where up
// does nothing and down still gives 232.
void db_HandleItemTobbitMenuInput(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (l_with<0>(cpu, port, kUp)) set_field(cpu, menu::kind, u32(next_kind(i32(field(cpu, menu::kind)))));
  if (l_with<1>(cpu, port, kDown)) set_field(cpu, menu::kind, u32(previous_kind(i32(field(cpu, menu::kind)))));
  if (l_with<2>(cpu, port, kRight)) {
    // The creature stops at 30, and at 0 on the other side, without wrapping.
    const i32 c = i32(field(cpu, menu::creature));
    if (c < kLastCreature) set_field(cpu, menu::creature, u32(c + 1));
  }
  if (l_with<3>(cpu, port, kLeft)) {
    const i32 c = i32(field(cpu, menu::creature));
    if (c > 0) set_field(cpu, menu::creature, u32(c - 1));
  }
}

void fn_ShowOrCreateItemAndTobbitMenu(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = call_args<kBody, at::DevText_GetGObj>(cpu);
  // A hidden window is reused with its two parts switched back on; any other state creates a new
  // one. Callers come here only when the menu is not shown.
  if (i32(field(cpu, menu::state)) == menu::kHidden) {
    call_args<kBody, at::DevText_ShowBackground>(cpu, menu_window(cpu));
    call_args<kBody, at::DevText_ShowText>(cpu, menu_window(cpu));
  } else {
    const u32 w = call_args<kBody, at::DevText_Create>(cpu, window::kId, window::kX, window::kY, window::kColumns,
                                                       window::kRows, at::db_ItemAndTobbitMenuText_buf);
    rt::write32(cpu, at::db_ItemAndTobbitMenuText, w);
    if (w != 0) {
      // show_window takes guest addresses, so the two colours are written into this frame first.
      // The slots from 0x10 to 0x24 end at 0x28, which is exactly the 40-byte frame.
      const u32 background = sp + 0x10, text = sp + 0x14;
      rt::write32(cpu, background, window::kBackground);
      rt::write32(cpu, text, window::kText);
      show_window(cpu, gobj, w,
                  {background, sp + 0x18, sp + 0x1C, text, sp + 0x20, sp + 0x24, window::kCellWidth,
                   window::kCellHeight});
    }
  }
  set_field(cpu, menu::state, menu::kShown);
}

// Each range has its own name table, indexed from the first kind of that range: 45 reads entry 2
// of db_BarrelEnemies and 210 entry 2 of db_AdventureEnemies. k must be a reachable kind.
u32 item_name(Cpu& cpu, i32 k) {
  if (k <= kLastCommon) return rt::read32(cpu, at::db_ItemNames + 4 * u32(k));
  if (k <= kLastBarrel) return rt::read32(cpu, at::db_BarrelEnemies + 4 * u32(k - kFirstBarrel));
  return rt::read32(cpu, at::db_AdventureEnemies + 4 * u32(k - kFirstAdventure));
}

void fn_UpdateItemAndTobbitMenu(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // The selection is saved, the input applied, and the two compared. An unchanged selection
  // returns without drawing, so holding up at kind 233 neither redraws the line nor renews the
  // countdown.
  set_field(cpu, menu::kind_before, field(cpu, menu::kind));
  set_field(cpu, menu::creature_before, field(cpu, menu::creature));
  call_args<kBody, at::db_HandleItemTobbitMenuInput>(cpu, port);
  if (field(cpu, menu::kind) == field(cpu, menu::kind_before) &&
      field(cpu, menu::creature) == field(cpu, menu::creature_before))
    return;
  // Any change hands the menu to this port and restarts the full countdown, even if another port
  // opened it.
  set_field(cpu, menu::owner_port, port);
  set_field(cpu, menu::countdown, menu::kShowFrames);
  // This has to come before the erase, since on first use it creates the window that the following
  // calls draw in.
  if (i32(field(cpu, menu::state)) != menu::kShown) call_args<kBody, at::fn_ShowOrCreateItemAndTobbitMenu>(cpu);
  call_args<kBody, at::DevText_Erase>(cpu, menu_window(cpu));
  call_args<kBody, at::DevText_SetCursorXY>(cpu, menu_window(cpu), 0, 0);
  const u32 item = item_name(cpu, i32(field(cpu, menu::kind)));
  const u32 creature = rt::read32(cpu, at::db_TobbitNames + 4 * field(cpu, menu::creature));
  print_from<kBody, at::DevText_Printf, rt::kSoleSite>(cpu, {menu_window(cpu), text::menu_line, item, creature});
}

// True when the item limits let kind k be made now; a full counter is reported.
bool below_limits(Cpu& cpu, i32 k) {
  // The first failing test decides. Common kinds face both counters, barrel enemies only the extra
  // one, and adventure enemies neither; those depend on a table entry instead.
  const u32 common = rt::read32(cpu, at::it_804D6D28);
  if (k <= kLastCommon && i32(rt::read32(cpu, at::Item_804A0C64 + kCommonCount)) >=
                              i32(rt::read32(cpu, common + kCommonLimit))) {
    print_from<kBody, at::OSReport, 0>(cpu, {text::common_limit});
    return false;
  }
  if (k <= kLastBarrel &&
      i32(rt::read32(cpu, at::Item_804A0C64 + kExtraCount)) >= i32(rt::read32(cpu, common + kExtraLimit))) {
    print_from<kBody, at::OSReport, 1>(cpu, {text::extra_limit});
    return false;
  }
  // Kind 210 reads word 2 of the table, at offset 8. An entry of 0 refuses the kind, and unlike a
  // full counter this prints nothing.
  if (k >= kFirstAdventure && k <= kLastAdventure &&
      rt::read32(cpu, at::it_804A0F60 + 4 * u32(k - kFirstAdventure)) == 0)
    return false;
  // Only kind 34 makes this call, and it needs a result of 0 to pass; other kinds that got this
  // far are allowed.
  return k != kLastCommon || call_args<kBody, at::it_8026C704>(cpu) == 0;
}

// Builds a spawn record in its own frame, has the limits approve the kind, then creates the item
// and its effect.
void db_CheckAndSpawnItem(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 104);
  // D-pad down must stand alone. With L held, 0x0040 & 0x1F7B is nonzero and this returns, which
  // keeps choosing the previous kind with L and down from also dropping an item.
  if (call_args<kBody, at::db_ButtonsDown>(cpu, port) & kNotBesideDown) return;
  if ((call_args<kBody, at::db_ButtonsPressed>(cpu, port) & kDown) == 0) return;
  const u32 desc = cpu.regs.gpr[1] + kDesc;
  const i32 k = i32(field(cpu, menu::kind));
  rt::write32(cpu, desc + d::kind, u32(k));
  // A zero result stops only the common kinds, 0 to 34; enemy kinds go on to their own tests.
  if (call_args<kBody, at::Item_80266F3C>(cpu) == 0 && k <= kLastCommon) return;
  call_args<kBody, at::Player_LoadPlayerCoords>(cpu, port, desc + d::pos);
  // The height is raised by 60 in single precision and the depth set to 0 before the position is
  // copied, so both positions in the record hold the raised point.
  store_f32(cpu, desc + d::pos + 4, ppc::fadds(f32_at(cpu, desc + d::pos + 4), kDropHeight));
  store_f32(cpu, desc + d::pos + 8, 0.0);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  call_args<kBody, at::it_8026B684>(cpu, desc + d::pos);
  // The float result of the call just above is still in f1 and is used at once; another call
  // placed between the two could overwrite it.
  fill_spawn_desc_tail(cpu, desc, cpu.regs.fpr[1].ps0, 0.0);
  // The limits are asked only after the buttons have matched, so a full counter is reported once
  // per attempted drop and not on every frame.
  if (!below_limits(cpu, k)) return;
  const u32 item_gobj = call_args<kBody, at::Item_80268B18>(cpu, desc);
  // Without an object there is no item to mark and nothing to attach the effect to, so both steps
  // are skipped.
  if (item_gobj == 0) return;
  // A new item missed earlier toggles, so it is given the current bubble mode here.
  or_display(cpu, item_of(cpu, item_gobj), bubble_mode(cpu));
  call_args<kBody, at::efSync_Spawn>(cpu, kSpawnEffect, item_gobj, desc + d::pos);
}

// One port's step: age the menu, apply the selection input, then try the drop, the bubble toggle
// and the counter copy. The port is kept in a local because every call reuses r3.
void fn_CheckItemAndTobbitMenu(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Only the owning port ages the menu, so checking several ports in a frame does not shorten its
  // time.
  if (i32(field(cpu, menu::state)) == menu::kShown && field(cpu, menu::owner_port) == port) {
    if (field(cpu, menu::countdown) != 0) {
      set_field(cpu, menu::countdown, field(cpu, menu::countdown) - 1);
    } else {
      // Hiding comes before the selection input, so a change made in this same call finds the
      // state kHidden and shows the existing window again.
      set_field(cpu, menu::state, menu::kHidden);
      call_args<kBody, at::DevText_HideBackground>(cpu, menu_window(cpu));
      call_args<kBody, at::DevText_HideText>(cpu, menu_window(cpu));
    }
  }
  call_args<kBody, at::fn_UpdateItemAndTobbitMenu>(cpu, port);
  // Dropping an item needs both pause flags to be 0, while the selection above and the toggles
  // below work regardless.
  if (call_args<kBody, at::gm_GetDbPauseFlag, 0>(cpu, 1) == 0 && call_args<kBody, at::gm_GetDbPauseFlag, 1>(cpu, 0) == 0)
    call_args<kBody, at::db_CheckAndSpawnItem>(cpu, port);
  // R held and D-pad up newly pressed advance the bubble mode by one for each press.
  if ((call_args<kBody, at::db_ButtonsDown>(cpu, port) & kR) != 0 &&
      (call_args<kBody, at::db_ButtonsPressed>(cpu, port) & kUp) != 0)
    call_args<kBody, at::fn_ToggleItemCollisionBubbles>(cpu);
  // Called without a test here, because it checks the debug level and its own buttons itself.
  call_args<kBody, at::fn_80225A54>(cpu, port);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none, kR3 = rt::return_kind::r3;

constexpr Port kPorts[] = {
    {at::fn_SetupItemAndTobbitMenu, fn_SetupItemAndTobbitMenu, kNone},
    {at::fn_80225A54, fn_80225A54, kNone},
    {at::db_ShowEnemyStompRange, range_flag<menu::stomp_range>, kR3},
    {at::db_ShowItemPickupRange, range_flag<menu::pickup_range>, kR3},
    {at::db_ShowCoinPickupRange, range_flag<menu::coin_range>, kR3},
    {at::fn_EnableShowCoinPickupRange, coin_range<true>, kNone},
    {at::fn_DisableShowCoinPickupRange, coin_range<false>, kNone},
    {at::fn_EnableShowEnemyStompRange, fn_EnableShowEnemyStompRange, kNone},
    {at::fn_DisableShowEnemyStompRange, every_item_range<menu::stomp_range, item::show_stomp_range.mask, false>,
     kNone},
    {at::fn_EnableShowItemPickupRange, every_item_range<menu::pickup_range, item::show_pickup_range.mask, true>,
     kNone},
    {at::fn_DisableShowItemPickupRange, every_item_range<menu::pickup_range, item::show_pickup_range.mask, false>,
     kNone},
    {at::db_GetCurrentlySelectedTobbit, db_GetCurrentlySelectedTobbit, kR3},
    {at::db_DisableItemSpawns, db_DisableItemSpawns, kNone},
    {at::db_EnableItemSpawns, db_EnableItemSpawns, kNone},
    {at::db_AreItemSpawnsEnabled, db_AreItemSpawnsEnabled, kR3},
    {at::db_80225D64, db_80225D64, kNone},
    {at::fn_ToggleItemCollisionBubbles, fn_ToggleItemCollisionBubbles, kNone},
    {at::db_80225DD8, db_80225DD8, kNone},
    {at::fn_80225E6C, fn_80225E6C, kNone},
    {at::db_HandleItemTobbitMenuInput, db_HandleItemTobbitMenuInput, kNone},
    {at::fn_ShowOrCreateItemAndTobbitMenu, fn_ShowOrCreateItemAndTobbitMenu, kNone},
    {at::fn_UpdateItemAndTobbitMenu, fn_UpdateItemAndTobbitMenu, kNone},
    {at::db_CheckAndSpawnItem, db_CheckAndSpawnItem, kNone},
    {at::fn_CheckItemAndTobbitMenu, fn_CheckItemAndTobbitMenu, kNone},
};
// The build fails if an entry is out of ascending order, so insert new ports by address.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_db_dbitem
