// The debug mode's minor scenes: the debug-menu pages, and the enter data of
// each scene built from the debug settings or fixed values.
#include "game/port.h"
#include "game/flag_bit.h"
#include "game/shared/guest_calls.h"
#include "game/shared/next_scene_exit.h"

namespace korv::game::tu::u_vantor_gm_gmdebugmode {
namespace {

namespace at {
// Guest addresses of the functions and data this unit touches. Those listed in kPorts are entry
// points implemented here; the others are called, read or handed over as plain 32-bit values.
constexpr u32 memcpy = 0x800031F4;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 gm_80166A98 = 0x80166A98;
constexpr u32 gm_80168F88 = 0x80168F88;
constexpr u32 gm_LoadAnnouncer = 0x80168FC4;
constexpr u32 gm_801701A0 = 0x801701A0;
constexpr u32 gm_80177724 = 0x80177724;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 onExitIntro = 0x801B099C;
constexpr u32 onEnterMenu0 = 0x801B09C0;
constexpr u32 fn_801B09F8 = 0x801B09F8;
constexpr u32 onEnterMenu1 = 0x801B0A34;
constexpr u32 fn_801B0A8C = 0x801B0A8C;
constexpr u32 onEnterMenu2 = 0x801B0AC8;
constexpr u32 onEnterPrize = 0x801B0B00;
constexpr u32 onExitPrize = 0x801B0B24;
constexpr u32 onEnterVs = 0x801B0B48;
constexpr u32 onEnterResults0 = 0x801B0B8C;
constexpr u32 onExitResults0 = 0x801B0BF0;
constexpr u32 onEnterIntroEasy = 0x801B0C18;
constexpr u32 onEnterIntroAllstar = 0x801B0C50;
constexpr u32 onEnterGameOver = 0x801B0C74;
constexpr u32 onEnterApproach = 0x801B0CF0;
constexpr u32 onEnterResults1 = 0x801B0DD0;
constexpr u32 onExitResults1 = 0x801B0F1C;
constexpr u32 onEnterMemCard = 0x801B0F60;
constexpr u32 onExitMemCard = 0x801B0F90;
constexpr u32 un_802FFEE0 = 0x802FFEE0;
constexpr u32 un_802FFF2C = 0x802FFF2C;
constexpr u32 un_80301BA8 = 0x80301BA8;
constexpr u32 un_80301C64 = 0x80301C64;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 un_803FA258 = 0x803FA258;
constexpr u32 un_803FA4E0 = 0x803FA4E0;
constexpr u32 un_803FA790 = 0x803FA790;
constexpr u32 un_803FC4CC = 0x803FC4CC;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
}  // namespace at

// un_803FA258, the debug settings (u32 fields; most are used by their low byte)
namespace settings {
// Byte offsets from un_803FA258. The indexed groups hold four words each, one per i from 0 to 3,
// so results_bytes covers 0x168 to 0x174 and ends right before results_bit0.
constexpr u32 game_over_word = 0x134;
constexpr u32 challenger = 0x140;
constexpr u32 results_kind = 0x144;    // + 4 i
// Kept one higher than the value passed on: onEnterResults1 subtracts 1, so a setting of 1 is sent
// as 0.
constexpr u32 results_second = 0x158;  // + 4 i
constexpr u32 results_bytes = 0x168;   // + 4 i, enter data bytes +1 .. +4
constexpr u32 results_bit0 = 0x178;
constexpr u32 results_bit1 = 0x17C;
constexpr u32 results_summary_arg = 0x180;
}  // namespace settings

// ResultsEnterData as this mode fills it
namespace results {
constexpr FlagBit bit0 = {0, 0x80};
constexpr FlagBit bit1 = {0, 0x40};
constexpr u32 summary = 8;
// Counted from the start of the enter data, not from the summary. Player 3's record starts at 96 +
// 3 * 168 = 600.
constexpr u32 players = 96;  // + 168 i
constexpr u32 kPlayerSize = 168;
constexpr u32 player_slot_type = 0;
constexpr u32 player_kind = 1;
constexpr u32 player_left_out = 5;
constexpr u32 kNoPlayer = 3;
constexpr u32 kMatchResultSize = 8828;
}  // namespace results

// The match result of the last versus match (its exit record from +12).
constexpr u32 kMatchResult = 0x80480F2C;
constexpr u32 kEventB = 0;
constexpr u32 kLButton = 0x0040;

u32 enter_data(Cpu& cpu) { return call_args<kBody, at::gm_GetGameModeStateEnterData>(cpu); }
// Reads the whole 32-bit word. Callers that need a byte or a single bit cut it down themselves.
u32 setting(Cpu& cpu, u32 offset) { return rt::read32(cpu, at::un_803FA258 + offset); }
// Drops the upper 24 bits, so a setting of 0x101 reads as 1.
u32 setting_byte(Cpu& cpu, u32 offset) { return u8(setting(cpu, offset)); }
void set_next_scene(Cpu& cpu, u32 id) { call_args<kBody, at::gm_SetNextGameModeStateId>(cpu, id); }

// The sound banks of a set of fighters: r3 the bank set, the 64-bit mask in
// r5:r6 (r4 is the pair's skipped register).
void load_banks(Cpu& cpu, u32 set, u32 kind, u64 mask) {
  // The bank set goes out before the mask call, and r4 is read only after this call has returned.
  call_args<kBody, at::lbAudioAx_80026F2C>(cpu, set);
  // Writing r4's own value back leaves the skipped register untouched. A mask of 32 travels as r5
  // = 0 and r6 = 32.
  call_args<kBody, at::lbAudioAx_8002702C>(cpu, kind, cpu.regs.gpr[4], u32(mask >> 32), u32(mask));
}

// Shared by menu page 1 and the versus scene. The mask is fixed at 32, bit 5 alone, rather than
// gathered from the fighters as in onEnterResults1.
void menu_sounds(Cpu& cpu) {
  load_banks(cpu, 18, 2, 32);
  call_args<kBody, at::lbAudioAx_80027168>(cpu);
  call_args<kBody, at::lbAudioAx_80027648>(cpu);
}

// A page's enter data: its description and its first menu's default callback.
void fill_page(Cpu& cpu, u32 page, u32 callback) {
  // The callback is stored as a guest address, not a host function pointer. It reaches
  // page_callback through the kPorts entry for that address, so a new callback needs an entry
  // there too.
  const u32 m = enter_data(cpu);
  rt::write32(cpu, m + 0, page);
  rt::write32(cpu, m + 4, callback);
}

// Page and callback are template arguments because a port receives nothing but the Cpu. Pages 0
// and 2 use this; page 1 has its own function because it also loads sounds.
template <u32 Page, u32 Callback>
void enter_menu(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  fill_page(cpu, Page, Callback);
}

void onEnterMenu1(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  fill_page(cpu, at::un_803FA790, at::fn_801B0A8C);
  menu_sounds(cpu);
}

// B on a page: page 0 leaves the mode, the others go back to page 0.
template <bool LeaveMode>
void page_callback(Cpu& cpu) {
  // r3 carries the first argument of a call as well as its result, so the event is saved before
  // the calls below can overwrite it.
  const u32 event = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (event == kEventB) {
    call_args<kBody, at::lbAudioAx_80024030>(cpu, 0);
    // Chosen at compile time: fn_801B09F8 is the version that changes the mode, fn_801B0A8C the
    // one that selects scene 0. Both then go through gm_801A4B60, after the destination has been
    // set.
    if constexpr (LeaveMode)
      call_args<kBody, at::gm_ChangeGameModeAfterCurrentScene>(cpu, 0);
    else
      set_next_scene(cpu, 0);
    call_args<kBody, at::gm_801A4B60>(cpu);
  }
  // The result is 0 for every event, handled or not. The two callbacks are therefore registered
  // with an r3 result, unlike the other ports here.
  cpu.regs.gpr[3] = 0;
}

// A scene whose enter data one settings routine fills.
template <u32 Fill>
void enter_filled(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, Fill>(cpu, enter_data(cpu));
}

void onEnterVs(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::un_802FFF2C>(cpu, enter_data(cpu));
  menu_sounds(cpu);
}

void onEnterResults0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 m = enter_data(cpu);
  // Has to run before the copy. The copy replaces m + 8 up to m + 8835, so in the opposite order
  // this call could write over the match result.
  call_args<kBody, at::gm_80177724>(cpu, m);
  call_args<kBody, at::memcpy>(cpu, m + results::summary, kMatchResult, results::kMatchResultSize);
}

void onEnterIntroEasy(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The enter data is fetched first and kept across the set-up call.
  const u32 m = enter_data(cpu);
  call_args<kBody, at::gm_80168F88>(cpu);
  call_args<kBody, at::un_80301BA8>(cpu, m);
}

void onEnterGameOver(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 m = enter_data(cpu);
  rt::write32(cpu, m + 0, 99999);
  rt::write32(cpu, m + 8, 1);
  // The one field here that comes from the debug settings, taken as a full word. The rest are
  // constants or random draws.
  rt::write32(cpu, m + 16, setting(cpu, settings::game_over_word));
  rt::write8(cpu, m + 20, 0);
  rt::write8(cpu, m + 21, 120);
  // The draw for +24 comes before the draw for +22. Swapping the lines would give each field a
  // different place in the random sequence.
  rt::write16(cpu, m + 24, u16(call_args<kBody, at::TUL_Randi, 0>(cpu, 1000)));
  // The added 1 keeps zero out of this field: a draw of 0 is stored as 1.
  rt::write16(cpu, m + 22, u16(call_args<kBody, at::TUL_Randi, 1>(cpu, 10) + 1));
}

// The fighter kinds the approach screen has pictures for, by challenger choice.
// Choice 0 and choices past the table show the last kind.
constexpr u8 kApproachKinds[] = {25, 3, 7, 9, 10, 15, 20, 21, 22, 23, 24, 25};
// The elements are single bytes, so sizeof equals the entry count, 12, and valid choices run from
// 0 to 11. A wider element type would break this bound.
constexpr u32 kApproachChoices = sizeof kApproachKinds;

void onEnterApproach(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 m = enter_data(cpu);
  rt::write8(cpu, m + 1, 0);
  const u32 k = setting(cpu, settings::challenger);
  // The bound is tested before the table is indexed. Choice 1 gives kind 3 and choice 10 gives 24,
  // while choice 12 fails the test and falls back to entry 0, kind 25.
  rt::write8(cpu, m + 0, k < kApproachChoices ? kApproachKinds[k] : kApproachKinds[0]);
}

// Builds a results scene from the settings instead of a played match. gm_80166A98 has to fill the
// summary first, because the loop after it reads the player records back to find which fighters
// need sounds.
void onEnterResults1(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  namespace s = settings;
  namespace r = results;
  const u32 m = enter_data(cpu);
  // Only the lowest bit of the setting counts, so 1 and 3 set the flag and 0 and 2 clear it.
  set_flag(cpu, m, r::bit0, (setting(cpu, s::results_bit0) & 1) != 0);
  set_flag(cpu, m, r::bit1, (setting(cpu, s::results_bit1) & 1) != 0);
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, m + 1 + i, u8(setting(cpu, s::results_bytes + 4 * i)));
  const auto kind = [&](u32 i) { return setting_byte(cpu, s::results_kind + 4 * i); };
  // The cast wraps the subtraction to a byte, so a setting of 0 is passed as 255.
  const auto second = [&](u32 i) { return u8(setting(cpu, s::results_second + 4 * i) - 1); };
  // Player 3's pair goes in the first two argument words of the stack.
  rt::write32(cpu, cpu.regs.gpr[1] + 8, kind(3));
  rt::write32(cpu, cpu.regs.gpr[1] + 12, second(3));
  // The destination, the summary argument and the pairs of players 0 to 2 make eight words, which
  // fill r3 to r10. That is why the fourth pair had to be on the stack before this call.
  call_args<kBody, at::gm_80166A98>(cpu, m + r::summary, setting_byte(cpu, s::results_summary_arg), kind(0),
                                    second(0), kind(1), second(1), kind(2), second(2));
  u64 mask = 0;
  for (u32 i = 0; i < 4; ++i) {
    const u32 e = m + r::players + r::kPlayerSize * i;
    // Empty slots and left-out players add nothing to the mask. If all four are skipped, the banks
    // are still requested with a mask of 0.
    if (rt::read8(cpu, e + r::player_slot_type) == r::kNoPlayer || rt::read8(cpu, e + r::player_left_out) != 0)
      continue;
    call_args<kBody, at::lbAudioAx_80026E84>(cpu, rt::read8(cpu, e + r::player_kind));
    // The 64-bit result comes back in r3 (high half) and r4 (low half) and must be taken before
    // another call. With OR, two players using the same fighter set the same bits once.
    mask |= (u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4];
  }
  load_banks(cpu, 20, 4, mask);
  call_args<kBody, at::gm_LoadAnnouncer>(cpu);
  call_args<kBody, at::gm_801701A0>(cpu);
}

void onExitResults1(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::lbAudioAx_800236DC>(cpu);
  // Holding L while the scene ends leads to scene 11; otherwise the mode returns to scene 0.
  set_next_scene(cpu, (rt::read32(cpu, at::TUL_PadCopyStatus) & kLButton) != 0 ? 11 : 0);
}

void onEnterMemCard(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 m = enter_data(cpu);
  rt::write32(cpu, m + 0, 1);
  rt::write8(cpu, m + 4, 0);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// One host function may serve several guest addresses: exit_to_scene<0> stands for three exits.
// Entries must stay in ascending address order.
constexpr Port kPorts[] = {
    {at::onExitIntro, exit_to_scene<0>, kNone},
    {at::onEnterMenu0, enter_menu<at::un_803FA4E0, at::fn_801B09F8>, kNone},
    {at::fn_801B09F8, page_callback<true>, rt::return_kind::r3},
    {at::onEnterMenu1, onEnterMenu1, kNone},
    {at::fn_801B0A8C, page_callback<false>, rt::return_kind::r3},
    {at::onEnterMenu2, enter_menu<at::un_803FC4CC, at::fn_801B0A8C>, kNone},
    {at::onEnterPrize, enter_filled<at::un_802FFEE0>, kNone},
    {at::onExitPrize, exit_to_scene<2>, kNone},
    {at::onEnterVs, onEnterVs, kNone},
    {at::onEnterResults0, onEnterResults0, kNone},
    {at::onExitResults0, exit_to_scene<0>, kNone},
    {at::onEnterIntroEasy, onEnterIntroEasy, kNone},
    {at::onEnterIntroAllstar, enter_filled<at::un_80301C64>, kNone},
    {at::onEnterGameOver, onEnterGameOver, kNone},
    {at::onEnterApproach, onEnterApproach, kNone},
    {at::onEnterResults1, onEnterResults1, kNone},
    {at::onExitResults1, onExitResults1, kNone},
    {at::onEnterMemCard, onEnterMemCard, kNone},
    {at::onExitMemCard, exit_to_scene<0>, kNone},
};
// Stops the build when an entry is added out of order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmdebugmode
