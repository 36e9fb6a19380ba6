// The versus mode's minor-scene callbacks: each hands its scene entry and the
// mode's kept selection to the versus match flow, the match's and the results
// screen's Decide add the match to the saved statistics; and the Prep of the
// debug versus match, which fills a fixed two-player match.
#include "game/port.h"
#include "game/flag_bit.h"
#include "game/records/match_exit_info.h"
#include "game/records/match_start.h"
#include "game/records/results_enter_data.h"
#include "game/shared/guest_calls.h"
#include "game/shared/mode_data_forward.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_gm_gmvsmode {
namespace {

namespace at {
// Guest addresses play two parts here: the onEnter and onExit entries are the keys under which
// this unit registers its own callbacks, and the rest are call targets, apart from the last one.
constexpr u32 gm_801623A4 = 0x801623A4;
constexpr u32 gm_80162A4C = 0x80162A4C;
constexpr u32 gm_80162A98 = 0x80162A98;
constexpr u32 gm_RecordSelfDestructs = 0x80162B4C;
constexpr u32 gm_SetupPlayerDefaults = 0x8016795C;
constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
constexpr u32 gm_LoadAnnouncer = 0x80168FC4;
constexpr u32 gm_WasMatchCanceled = 0x801743A4;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gmVsVantor_GetVsData = 0x801A5244;
constexpr u32 gmVsVantor_EnterCss = 0x801A5618;
constexpr u32 gmVsVantor_ExitCss = 0x801A5680;
constexpr u32 gmVsVantor_EnterSss = 0x801A5754;
constexpr u32 gmVsVantor_ExitSss = 0x801A57A8;
constexpr u32 gmVsVantor_EnterVs = 0x801A583C;
constexpr u32 gmVsVantor_ExitVs = 0x801A5AF0;
constexpr u32 gmVsVantor_EnterSuddenDeath = 0x801A5C3C;
constexpr u32 gmVsVantor_ExitSuddenDeath = 0x801A5EC8;
constexpr u32 gmVsVantor_EnterResults = 0x801A5F00;
constexpr u32 gmVsVantor_ExitResults = 0x801A5F64;
constexpr u32 onEnterDebugVs = 0x801B13B8;
constexpr u32 onEnterCss = 0x801B14A0;
constexpr u32 onExitCss = 0x801B14DC;
constexpr u32 onEnterSss = 0x801B1514;
constexpr u32 onExitSss = 0x801B154C;
constexpr u32 onEnterVs = 0x801B1588;
constexpr u32 onExitVs = 0x801B15C8;
constexpr u32 onEnterSuddenDeath = 0x801B1648;
constexpr u32 onExitSuddenDeath = 0x801B1688;
constexpr u32 onEnterResults = 0x801B16A8;
constexpr u32 onExitResults = 0x801B16C8;
// The address of a data record, not of a function: onExitResults reads from it directly instead of
// calling it.
constexpr u32 gmVsVantor_ResultsEnterData = 0x8047C020;
}  // namespace at

// The minor scenes the match's Decide chooses between.
constexpr u32 kResultsScene = 4;
constexpr u32 kSuddenDeathScene = 3;
// The scene the versus mode returns to after stage select and results.
constexpr u32 kCssScene = 0;
// Reaches gmVsVantor_EnterCss in r5, which stores it as the variant byte of the character select
// record.
constexpr u32 kVersusVariant = 0;

// The debug versus match: stage 32, no items, players 0 and 1 human.
constexpr u16 kDebugStage = 32;
constexpr u8 kDebugNoItems = 255;
constexpr u8 kDebugSelfDestructScore = 255;
constexpr u8 kDebugCpuType = 4;
constexpr u8 kDebugKinds[4] = {6, 8, 6, 6};
// Slots 2 and 3 get type 3 instead of the human type 0, although they are still given a character
// kind.
constexpr u8 kDebugSlotTypes[4] = {0, 0, 3, 3};
constexpr u32 kDebugPlayers = 4;

// The flow functions read the scene entry from r3, the kept selection from r4 and further
// arguments from r5 on, so Words must follow that order. For gmVsVantor_EnterVs the words 0, 0 are
// the rules hook and the player hook, which means neither is called.
template <u32 Self, u32 Flow, u32... Words>
constexpr auto with_vs_data = mode_data_forward::forward_with_mode_data<Self, at::gmVsVantor_GetVsData, Flow, Words...>;

void onEnterDebugVs(Cpu& cpu) {
  constexpr u32 self = at::onEnterDebugVs;
  namespace ms = match_start;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 a = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {cpu.regs.gpr[3]});
  // The defaults go in first, so the fixed debug values written below are the ones that remain.
  call_from<self, at::gm_SetupRulesDefaults>(cpu, {a});
  rt::write16(cpu, a + ms::rules::stage_kind, kDebugStage);
  rt::write8(cpu, a + ms::rules::item_setting, kDebugNoItems);
  rt::write8(cpu, a + ms::rules::self_destruct_score, kDebugSelfDestructScore);
  // Clears the match-type bits alone, which leaves match type 0; the other bits of this byte keep
  // what the defaults gave them.
  rt::write8(cpu, a + ms::rules::mode_byte, u8(rt::read8(cpu, a + ms::rules::mode_byte) & ~ms::rules::kMatchTypeMask));
  const auto player = [a](u32 i) { return a + ms::players + ms::player::kSize * i; };
  // All slots of the start record get defaults, not just the four that the tables describe. Slots
  // past the fourth therefore keep their default character kind and slot type.
  for (u32 i = 0; i < ms::kPlayers; ++i) {
    const u32 p = player(i);
    call_from<self, at::gm_SetupPlayerDefaults>(cpu, {p});
    rt::write8(cpu, p + ms::player::stocks, 0);
    rt::write8(cpu, p + ms::player::cpu_type, kDebugCpuType);
  }
  for (u32 i = 0; i < kDebugPlayers; ++i) rt::write8(cpu, player(i) + ms::player::character_kind, kDebugKinds[i]);
  for (u32 i = 0; i < kDebugPlayers; ++i) rt::write8(cpu, player(i) + ms::player::slot_type, kDebugSlotTypes[i]);
  for (u32 i = 0; i < kDebugPlayers; ++i) set_flag(cpu, player(i), ms::player::flags_bit0, false);
  call_from<self, at::gm_LoadAnnouncer>(cpu);
}

// After the next scene is chosen, every player present adds KOs,
// self-destructs and damage to the saved totals, a tie included.
void onExitVs(Cpu& cpu) {
  constexpr u32 self = at::onExitVs;
  namespace mx = match_exit_info;
  // The entry is needed for two calls, so it is saved before the first one reuses r3 for its own
  // arguments.
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The results scene goes in r4 and the sudden death scene in r5; the flow takes the second when
  // the match has several winners. Swapping them would send ties to the results screen.
  call_from<self, at::gmVsVantor_ExitVs>(cpu, {entry, kResultsScene, kSuddenDeathScene});
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {entry});
  for (u32 i = 0; i < mx::kPlayers; ++i) {
    const u32 b = x + mx::players + mx::player::kSize * i;
    // Only empty slots are skipped, so computer players count here, unlike in the human-only loops
    // of the shared versus flow.
    if (rt::read8(cpu, b + mx::player::slot_type) == mx::kNoPlayer) continue;
    call_from<self, at::gm_80162A98>(cpu, {rt::read32(cpu, b + mx::player::ko_count)});
    // The self-destruct count is a 16-bit field, while KOs and damage are read as 32-bit words.
    call_from<self, at::gm_RecordSelfDestructs>(cpu, {rt::read16(cpu, b + mx::player::self_destructs)});
    call_from<self, at::gm_80162A4C>(cpu, {rt::read32(cpu, b + mx::player::damage_total)});
  }
}

// The match's statistics are written after the card save of the results
// Decide, and only for a match that was not cancelled.
void onExitResults(Cpu& cpu) {
  constexpr u32 self = at::onExitResults;
  namespace re = results_enter_data;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 vs_data = call_from<self, at::gmVsVantor_GetVsData>(cpu);
  // The scene passed here is used only when no challenger comes; otherwise the flow has already
  // set another next scene and leaves it in place.
  call_from<self, at::gmVsVantor_ExitResults>(cpu, {entry, vs_data, kCssScene});
  // The end kind comes from the results record at its fixed address, so no lookup through the
  // scene entry is needed.
  const u32 end_kind = rt::read8(cpu, at::gmVsVantor_ResultsEnterData + re::end_kind);
  // Zero means the match was played out. The recorder is then handed the address of the match
  // result inside the results record.
  if (call_from<self, at::gm_WasMatchCanceled>(cpu, {end_kind}) == 0)
    call_from<self, at::gm_801623A4>(cpu, {at::gmVsVantor_ResultsEnterData + re::match_result});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr u32 kLeaf = state_callbacks::kLeafFrame;

// Each row ties a guest address to its host function and return kind. The callbacks that need the
// kept selection go through with_vs_data; leaving sudden death and entering results need the scene
// entry alone, so they are forwarded without it.
constexpr Port kPorts[] = {
    {at::onEnterDebugVs, onEnterDebugVs, kNone},
    {at::onEnterCss, with_vs_data<at::onEnterCss, at::gmVsVantor_EnterCss, kVersusVariant>, kNone},
    {at::onExitCss, with_vs_data<at::onExitCss, at::gmVsVantor_ExitCss>, kNone},
    {at::onEnterSss, with_vs_data<at::onEnterSss, at::gmVsVantor_EnterSss>, kNone},
    {at::onExitSss, with_vs_data<at::onExitSss, at::gmVsVantor_ExitSss, kCssScene>, kNone},
    {at::onEnterVs, with_vs_data<at::onEnterVs, at::gmVsVantor_EnterVs, 0, 0>, kNone},
    {at::onExitVs, onExitVs, kNone},
    {at::onEnterSuddenDeath, with_vs_data<at::onEnterSuddenDeath, at::gmVsVantor_EnterSuddenDeath, 0, 0>, kNone},
    {at::onExitSuddenDeath, state_callbacks::forward<at::onExitSuddenDeath, at::gmVsVantor_ExitSuddenDeath, kLeaf>,
     kNone},
    {at::onEnterResults, state_callbacks::forward<at::onEnterResults, at::gmVsVantor_EnterResults, kLeaf>, kNone},
    {at::onExitResults, onExitResults, kNone},
};
// Rows must stay sorted by guest address; a row added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmvsmode
