// The main-menu mode's minor-scene callbacks: the Prep that sets up the
// card, snapshot and gallery resources and opens the menu at the page of
// the mode that ran before, the Decide that follows the menu's choice, and
// the Prep of the development menu.
#include "game/port.h"
#include "game/shared/card_save_steps.h"

namespace korv::game::tu::u_vantor_gm_gmmenumode {
namespace {

namespace at {
constexpr u32 lbSnap_8001E204 = 0x8001E204;
constexpr u32 lbSnap_8001E210 = 0x8001E210;
constexpr u32 lbSnap_8001E218 = 0x8001E218;
constexpr u32 lbDvd_8001823C = 0x8001823C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbDvd_80018C6C = 0x80018C6C;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gm_801737D8 = 0x801737D8;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_GetPreviousGameMode = 0x801A4320;
constexpr u32 onEnterDebug = 0x801B0FB8;
constexpr u32 onEnter = 0x801B0FF8;
constexpr u32 onExit = 0x801B138C;
constexpr u32 mnGallery_80258940 = 0x80258940;
constexpr u32 un_802FF7DC = 0x802FF7DC;
constexpr u32 un_802FF884 = 0x802FF884;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 un_803F9FA4 = 0x803F9FA4;
constexpr u32 mnSnap_804A0B90 = 0x804A0B90;
constexpr u32 un_804D4310 = 0x804D4310;
}  // namespace at

// Byte offsets into the state record that arrives in r3. The word at each offset is a guest
// pointer, so onEnter and onExit load it first and then work on the block it points to.
constexpr u32 kEnterData = 16;  // GameModeState words
constexpr u32 kExitData = 20;

// The menu's enter data.
namespace menu_entry {
constexpr u32 page = 0;    // u8
constexpr u32 cursor = 1;  // u8
constexpr u32 entered = 2;  // u8, 1 on every entry
}  // namespace menu_entry

constexpr u32 kSnapshotBuffers = 4;
constexpr u32 kSnapshotBufferSize = 614400;
// onEnter swaps this mode for the result of gm_801737D8 before the lookup, which is why kPlaces
// has no row for 20.
constexpr u32 kApproachMode = 20;

struct MenuPlace {
  u8 mode, page, cursor;
};
// The page and cursor the menu opens on after each mode; any other: (0, 0).
constexpr MenuPlace kPlaces[] = {
    {1, 4, 4},   {2, 2, 0},   {3, 6, 0},   {4, 6, 1},   {5, 6, 2},   {10, 12, 0}, {11, 3, 0},  {12, 3, 1},
    {13, 3, 3},  {15, 9, 0},  {16, 12, 2}, {17, 12, 5}, {18, 12, 9}, {19, 12, 8}, {21, 6, 0},  {22, 6, 1},
    {23, 6, 2},  {27, 2, 1},  {28, 1, 4},  {29, 12, 4}, {30, 12, 3}, {31, 12, 1}, {32, 9, 1},  {33, 33, 0},
    {34, 33, 1}, {35, 33, 2}, {36, 33, 3}, {37, 33, 4}, {38, 33, 5}, {42, 12, 6}, {43, 7, 0},  {44, 12, 7},
};

// A listed mode returns its own row, so 16 gives page 12, cursor 2. A mode without a row, such as
// 14, gives page 0, cursor 0, so the caller has no failure case to test for.
MenuPlace place_after(u32 mode) {
  for (const MenuPlace& p : kPlaces)
    if (p.mode == mode) return p;
  return {u8(mode), 0, 0};
}

void onEnterDebug(Cpu& cpu) {
  constexpr u32 self = at::onEnterDebug;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 entry = call_from<self, at::gm_GetGameModeStateEnterData>(cpu);
  // Word 0 takes the table's guest address, not its contents. gm_Scene_DebugMenu_OnEnter reads its
  // enter record in this same layout: the description at word 0 and one more value at +4.
  rt::write32(cpu, entry + 0, at::un_803F9FA4);
  rt::write32(cpu, entry + 4, 0);
  call_from<self, at::un_802FF7DC>(cpu);
  call_from<self, at::un_802FF884>(cpu, {at::un_804D4310});
}

// Index is a template argument because call_from takes its call-site number at compile time. Sites
// 0 and 1 belong to onEnter, so Index 3 uses site 5 and stores its pointer at 0x804A0B9C.
template <u32 Self, u32 Index>
void allocate_snapshot_buffer(Cpu& cpu) {
  // The first two allocations are the snapshot work areas.
  const u32 buffer = call_from<Self, at::TUL_MemAlloc, 2 + Index>(cpu, {kSnapshotBufferSize});
  rt::write32(cpu, at::mnSnap_804A0B90 + 4 * Index, buffer);
}

void onEnter(Cpu& cpu) {
  constexpr u32 self = at::onEnter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 entry = rt::read32(cpu, cpu.regs.gpr[3] + kEnterData);
  card_save::load_archive<self>(cpu);
  const u32 a = call_from<self, at::TUL_MemAlloc, 0>(cpu, {call_from<self, at::lbSnap_8001E210>(cpu)});
  const u32 b = call_from<self, at::TUL_MemAlloc, 1>(cpu, {call_from<self, at::lbSnap_8001E204>(cpu)});
  // The second area goes first: b, sized by lbSnap_8001E204, then a, sized by lbSnap_8001E210.
  // Swapping the two would hand over each buffer with the other one's size.
  call_from<self, at::lbSnap_8001E218>(cpu, {b, a});
  // The four calls below are written out one by one, so this stops the build if the count changes
  // without them.
  static_assert(kSnapshotBuffers == 4);
  allocate_snapshot_buffer<self, 0>(cpu);
  allocate_snapshot_buffer<self, 1>(cpu);
  allocate_snapshot_buffer<self, 2>(cpu);
  allocate_snapshot_buffer<self, 3>(cpu);
  call_from<self, at::lbDvd_80018C6C>(cpu);
  call_from<self, at::lbDvd_8001823C>(cpu);
  call_from<self, at::lbDvd_80018254>(cpu);
  call_from<self, at::mnGallery_80258940>(cpu);
  const u32 rules = call_from<self, at::gmMainLib_GetGameRules>(cpu);
  if (rt::read8(cpu, rules) != 0) {
    // A one-shot request to open the menu at its top.
    rt::write8(cpu, rules, 0);
    rt::write8(cpu, entry + menu_entry::page, 0);
    rt::write8(cpu, entry + menu_entry::cursor, 0);
    rt::write8(cpu, entry + menu_entry::entered, 1);
    // Leaving here skips the lookup by previous mode. The request byte is zero again, so the next
    // entry takes the usual path unless something sets it anew.
    return;
  }
  rt::write8(cpu, entry + menu_entry::entered, 1);
  u32 previous = u8(call_from<self, at::gm_GetPreviousGameMode>(cpu));
  if (previous == kApproachMode) previous = u8(call_from<self, at::gm_801737D8>(cpu));
  const MenuPlace place = place_after(previous);
  rt::write8(cpu, entry + menu_entry::page, place.page);
  rt::write8(cpu, entry + menu_entry::cursor, place.cursor);
}

void onExit(Cpu& cpu) {
  constexpr u32 self = at::onExit;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 exit = rt::read32(cpu, cpu.regs.gpr[3] + kExitData);
  // The first byte of the exit data is the mode to go to. It is stored before the change is
  // flagged as pending.
  call_from<self, at::gm_SetPendingGameMode>(cpu, {rt::read8(cpu, exit)});
  call_from<self, at::gm_SetNewGameModePending>(cpu);
}

constexpr Port kPorts[] = {
    {at::onEnterDebug, onEnterDebug, rt::return_kind::none},
    {at::onEnter, onEnter, rt::return_kind::none},
    {at::onExit, onExit, rt::return_kind::none},
};
// Rows must stay in rising order of guest address; a new port put in the wrong place fails the
// build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmmenumode
