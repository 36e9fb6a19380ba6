// Developer menu pages: submenu entries, jumps to debug scenes and major
// modes (some after setting saved data or trophy state), the per-fighter and
// match-total editors, the tournament settings record, and the memory-card
// and snapshot tests.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/debug_menu_callbacks.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/saved_registers.h"

namespace korv::game::tu::u_vantor_if_if_3004 {
namespace {

namespace at {
// Guest addresses. Those of the routines implemented below serve twice: as the key of a port in
// kPorts, and as the Self argument that tells a guest call who is calling. Others are call targets
// only. TUL_SObjLib_803A49E0 is handed over as a callback address, and un_803FA258 is data, the
// base for setting().
constexpr u32 lbCardGame_SetCardStatus = 0x8001CBAC;
constexpr u32 lb_8001B8C8 = 0x8001B8C8;
constexpr u32 lbCardNew_CompleteNextTask = 0x8001B6F8;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lb_8001C87C = 0x8001C87C;
constexpr u32 lb_8001C8BC = 0x8001C8BC;
constexpr u32 lb_8001CBBC = 0x8001CBBC;
constexpr u32 lb_8001CC4C = 0x8001CC4C;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 lbSnap_8001D40C = 0x8001D40C;
constexpr u32 lbSnap_8001D5FC = 0x8001D5FC;
constexpr u32 lbSnap_8001D7B0 = 0x8001D7B0;
constexpr u32 lbSnap_8001DE8C = 0x8001DE8C;
constexpr u32 lbSnap_8001E058 = 0x8001E058;
constexpr u32 lbSnap_8001E204 = 0x8001E204;
constexpr u32 lbSnap_8001E210 = 0x8001E210;
constexpr u32 lbSnap_8001E218 = 0x8001E218;
constexpr u32 gmMainLib_8015CCF0 = 0x8015CCF0;
constexpr u32 gmMainLib_GetTimeMatchTotal = 0x8015CD2C;
constexpr u32 gmMainLib_GetStockMatchTotal = 0x8015CD38;
constexpr u32 gmMainLib_GetCoinMatchTotal = 0x8015CD44;
constexpr u32 gmMainLib_GetBonusMatchTotal = 0x8015CD50;
constexpr u32 gmMainLib_GetKOTotal = 0x8015CDB0;
constexpr u32 gmMainLib_8015CDC8 = 0x8015CDC8;
constexpr u32 gmMainLib_8015CDD4 = 0x8015CDD4;
constexpr u32 gmMainLib_8015CDE0 = 0x8015CDE0;
constexpr u32 gmMainLib_8015D06C = 0x8015D06C;
constexpr u32 gmMainLib_8015D48C = 0x8015D48C;
constexpr u32 gmMainLib_8015D4E8 = 0x8015D4E8;
constexpr u32 gmMainLib_8015FA34 = 0x8015FA34;
constexpr u32 gm_GetAllStarData = 0x8017EB30;
constexpr u32 gm_801BEB74 = 0x801BEB74;
constexpr u32 gm_801BEFA4 = 0x801BEFA4;
constexpr u32 gm_801BEFC0 = 0x801BEFC0;
constexpr u32 gm_801BF040 = 0x801BF040;
constexpr u32 gm_801BF708 = 0x801BF708;
constexpr u32 un_802FFCD0 = 0x802FFCD0;
constexpr u32 fn_802FFE0C = 0x802FFE0C;
constexpr u32 fn_802FFE6C = 0x802FFE6C;
constexpr u32 un_80300480 = 0x80300480;
constexpr u32 un_803004B4 = 0x803004B4;
constexpr u32 un_803004E8 = 0x803004E8;
constexpr u32 un_8030051C = 0x8030051C;
constexpr u32 un_80300550 = 0x80300550;
constexpr u32 un_80300584 = 0x80300584;
constexpr u32 un_803005B8 = 0x803005B8;
constexpr u32 un_803005EC = 0x803005EC;
constexpr u32 un_80300620 = 0x80300620;
constexpr u32 un_80300654 = 0x80300654;
constexpr u32 un_80300688 = 0x80300688;
constexpr u32 un_803006BC = 0x803006BC;
constexpr u32 un_803006F0 = 0x803006F0;
constexpr u32 un_80300724 = 0x80300724;
constexpr u32 un_80300758 = 0x80300758;
constexpr u32 un_80300790 = 0x80300790;
constexpr u32 un_803007C8 = 0x803007C8;
constexpr u32 un_803007FC = 0x803007FC;
constexpr u32 un_80300830 = 0x80300830;
constexpr u32 un_80300864 = 0x80300864;
constexpr u32 un_80300898 = 0x80300898;
constexpr u32 un_803008CC = 0x803008CC;
constexpr u32 un_80300900 = 0x80300900;
constexpr u32 un_80300934 = 0x80300934;
constexpr u32 un_80300968 = 0x80300968;
constexpr u32 un_803009A4 = 0x803009A4;
constexpr u32 un_803009E0 = 0x803009E0;
constexpr u32 un_80300A88 = 0x80300A88;
constexpr u32 un_80300AB8 = 0x80300AB8;
constexpr u32 un_80300AF4 = 0x80300AF4;
constexpr u32 un_80300B58 = 0x80300B58;
constexpr u32 un_80300BBC = 0x80300BBC;
constexpr u32 un_80300BF8 = 0x80300BF8;
constexpr u32 un_80300C3C = 0x80300C3C;
constexpr u32 un_80300C80 = 0x80300C80;
constexpr u32 fn_80300CC8 = 0x80300CC8;
constexpr u32 un_80300D78 = 0x80300D78;
constexpr u32 fn_80300DE0 = 0x80300DE0;
constexpr u32 un_80300E74 = 0x80300E74;
constexpr u32 fn_80300ED0 = 0x80300ED0;
constexpr u32 un_80300F3C = 0x80300F3C;
constexpr u32 un_80300F98 = 0x80300F98;
constexpr u32 un_80300FEC = 0x80300FEC;
constexpr u32 un_80301028 = 0x80301028;
constexpr u32 un_80301074 = 0x80301074;
constexpr u32 un_803010C0 = 0x803010C0;
constexpr u32 fn_8030110C = 0x8030110C;
constexpr u32 fn_803011EC = 0x803011EC;
constexpr u32 un_80301280 = 0x80301280;
constexpr u32 un_803012D4 = 0x803012D4;
constexpr u32 un_80301328 = 0x80301328;
constexpr u32 un_8030136C = 0x8030136C;
constexpr u32 un_803013B0 = 0x803013B0;
constexpr u32 un_803013EC = 0x803013EC;
constexpr u32 un_80301420 = 0x80301420;
constexpr u32 un_80301454 = 0x80301454;
constexpr u32 un_80301490 = 0x80301490;
constexpr u32 un_803014CC = 0x803014CC;
constexpr u32 un_80301508 = 0x80301508;
constexpr u32 un_80301544 = 0x80301544;
constexpr u32 un_80301580 = 0x80301580;
constexpr u32 un_803015BC = 0x803015BC;
constexpr u32 un_803015F8 = 0x803015F8;
constexpr u32 un_80301634 = 0x80301634;
constexpr u32 un_803016D8 = 0x803016D8;
constexpr u32 un_80301734 = 0x80301734;
constexpr u32 un_8030178C = 0x8030178C;
constexpr u32 un_80301800 = 0x80301800;
constexpr u32 un_80301840 = 0x80301840;
constexpr u32 un_803018BC = 0x803018BC;
constexpr u32 un_8030191C = 0x8030191C;
constexpr u32 un_80301964 = 0x80301964;
constexpr u32 un_80301A64 = 0x80301A64;
constexpr u32 un_80301AD4 = 0x80301AD4;
constexpr u32 un_80301B48 = 0x80301B48;
constexpr u32 un_80301BA8 = 0x80301BA8;
constexpr u32 un_80301C64 = 0x80301C64;
constexpr u32 un_80301C80 = 0x80301C80;
constexpr u32 un_80301CE0 = 0x80301CE0;
constexpr u32 un_80301D40 = 0x80301D40;
constexpr u32 un_80301D7C = 0x80301D7C;
constexpr u32 un_80301DCC = 0x80301DCC;
constexpr u32 un_80301E08 = 0x80301E08;
constexpr u32 Toy_SetUnlockState = 0x8030562C;
constexpr u32 Toy_80311680 = 0x80311680;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_SObjLib_803A477C = 0x803A477C;
constexpr u32 TUL_SObjLib_803A49E0 = 0x803A49E0;
constexpr u32 TUL_SObjLib_803A55DC = 0x803A55DC;
constexpr u32 un_803FA258 = 0x803FA258;  // the debug settings block
}  // namespace at

// Words of the debug settings block.
constexpr u32 setting(u32 offset) { return at::un_803FA258 + offset; }
// setting() adds a byte offset to the block's base, so 0x08 gives 0x803FA260. Whatever width a
// name suggests, the reads and writes made here through these addresses are of whole 32-bit words,
// and a value meant as a byte is cut down after reading.
constexpr u32 kRulesHalf14 = setting(0x08);
constexpr u32 kPlayerByte0 = setting(0x10);
// First of four consecutive words, one per player from 0. Player 2's word is at 0x24 + 4 * 2 =
// 0x2C. kPlayerByte0 starts a like group of four at 0x10.
constexpr u32 kPlayerByte1 = setting(0x24);
constexpr u32 kThirdPlayerGroup = setting(0x144);
constexpr u32 kEventLevel = setting(0x188);  // low byte: the event match, from 1
constexpr u32 kIntroRecordA = setting(0x104);
constexpr u32 kIntroRecordB = setting(0x108);
constexpr u32 kIntroByte10 = setting(0x100);
constexpr u32 kIntroByte11 = setting(0x10C);
constexpr u32 kIntroByte12 = setting(0x11C);
// First of three consecutive words, 0x110, 0x114 and 0x118, so the group ends just before
// kIntroByte12 at 0x11C. kIntroNamesB is laid out the same way from 0x120.
constexpr u32 kIntroNamesA = setting(0x110);
constexpr u32 kIntroNamesB = setting(0x120);
constexpr u32 kIntroPairA = setting(0xF8);
constexpr u32 kIntroPairB = setting(0xFC);
constexpr u32 kRecordWord = setting(0x138);

// Debug state words of the pages (small data).
constexpr u32 kFighterIndex = 0x804D6DC8;
constexpr u32 kFlagValue = 0x804D6DCC;
// A single-precision float counting hundreds, not an integer. un_803009E0 loads it from the saved
// total and fn_80300DE0 scales it back.
constexpr u32 kTotalHundreds = 0x804D6DD0;
// Holds no total: it says which per-fighter editor is open, kTotalFlagEditor or kTotalEditor.
// open_total_editor writes it, and un_803009E0 and un_80300A88 choose their work by it.
constexpr u32 kShownTotal = 0x804D6DD8;
constexpr u32 kBonusTotal = 0x804D6DDC;
// Four words at +0, +4, +8 and +12. They end at 0x804D6DF0, where kMatchTotalsStart begins, so a
// fifth element would overwrite the starting value.
constexpr u32 kMatchTotals = 0x804D6DE0;  // time, stock, coin, bonus
constexpr u32 kMatchTotalsStart = 0x804D6DF0;
constexpr u32 kKOTotal = 0x804D6DF4;
constexpr u32 kSelectedStage = 0x804D6DF8;
constexpr u32 kSelectedLevel = 0x804D6DFC;
constexpr u32 kSelectedCourse = 0x804D6E00;
constexpr u32 kAdventureLevel = 0x804D5908;
constexpr u32 kClassicLevel = 0x804D590C;
constexpr u32 kAllStarLevel = 0x804D5910;
constexpr u32 kTotalScale = 0x804DDC48;  // single, read through r2

// The two values kShownTotal takes from this code. They pair with a menu and a callback in
// un_80300F3C and un_80300E74, and must stay distinct, since the refresh routine branches on them.
constexpr u32 kTotalFlagEditor = 3;
constexpr u32 kTotalEditor = 2;

// The snapshot test's words.
constexpr u32 kPictureBuffer = 0x804D6E04;
// Guest pointer to the entity now showing a picture, or 0 when there is none. un_80301634 clears
// it and show_snapshot replaces it, freeing the previous entity first.
constexpr u32 kSnapDisplay = 0x804D6E08;
constexpr u32 kSnapLoadSlot = 0x804D6E0C;
constexpr u32 kSnapSaveSlot = 0x804D6E10;
constexpr u32 kSnapSaveSource = 0x804D6E14;
constexpr u32 kShownPicture = 0x803FD274;
constexpr u32 kSnapDesc = 0x804D5990;
// 640 * 480 * 2 = 614400, which is two bytes for each pixel of a 640 by 480 picture.
constexpr u32 kPictureBytes = 614400;
// The result that means a card task is still running. snapshot_done keeps polling for as long as
// it sees this value.
constexpr u32 kCardBusy = 11;

// Texts the tests print.
constexpr u32 kSetUpText = 0x804D5978;
constexpr u32 kSaveChangesText = 0x804D5980;
constexpr u32 kCardStatusText = 0x804D5988;
constexpr u32 kFormatText = 0x803FD224;
constexpr u32 kResultFormat = 0x803FD230;
constexpr u32 kCheckText = 0x803FD23C;
constexpr u32 kMountText = 0x803FD24C;
constexpr u32 kUnmountText = 0x803FD258;
constexpr u32 kSnapClearText = 0x803FD264;
constexpr u32 kSnapLoadText = 0x803FD28C;
constexpr u32 kSnapSaveText = 0x803FD29C;
constexpr u32 kSnapCopyText = 0x803FD2AC;

// Menu descriptors the entries open.
constexpr u32 kStageCourseMenu = 0x803FCD34;
constexpr u32 kMatchTotalsMenu = 0x803FC70C;
constexpr u32 kTotalMenu = 0x803FC8C8;
constexpr u32 kTotalFlagMenu = 0x803FC828;

// Only the low byte of the word counts, so 0x0104 gives 4. The result is 0 to 255 and is not
// checked against the number of fighters.
u32 fighter_index(Cpu& cpu) { return rt::read32(cpu, sda_address(cpu, kFighterIndex)) & 0xFF; }

// Self has to be the address of the port that uses the template, Descriptor the menu to open and
// Callback the guest routine that will receive that menu's events.
template <u32 Self, u32 Descriptor, u32 Callback>
void submenu(Cpu& cpu) {
  debug_menu::submenu_entry<Self, Descriptor, Callback>(cpu);
}
// Fixes the callback to fn_802FFE6C, for menus with no action of their own on Start. A menu that
// needs one uses submenu or prepared_submenu with its own callback.
template <u32 Self, u32 Descriptor>
void close_only_submenu(Cpu& cpu) {
  submenu<Self, Descriptor, at::fn_802FFE6C>(cpu);
}

// OSReport takes variable arguments, and the PowerPC calling convention has the caller signal in a
// condition bit whether float registers carry any. None do here, so the bit is cleared right
// before the call. K tells call sites apart when one routine calls OSReport more than once.
template <u32 Self, u32 K = rt::kSoleSite>
void report(Cpu& cpu, u32 text) {
  clear_float_args_flag(cpu);
  call_args<Self, at::OSReport, K>(cpu, text);
}

void un_80300480(Cpu& cpu) { submenu<at::un_80300480, 0x803FB168, at::fn_802FFE0C>(cpu); }
void un_803004B4(Cpu& cpu) { close_only_submenu<at::un_803004B4, 0x803FA8E8>(cpu); }
void un_803004E8(Cpu& cpu) { close_only_submenu<at::un_803004E8, 0x803FAA44>(cpu); }
void un_8030051C(Cpu& cpu) { close_only_submenu<at::un_8030051C, 0x803FB60C>(cpu); }
void un_80300550(Cpu& cpu) { close_only_submenu<at::un_80300550, 0x803FB728>(cpu); }
void un_80300584(Cpu& cpu) { close_only_submenu<at::un_80300584, 0x803FB870>(cpu); }
void un_803005B8(Cpu& cpu) { close_only_submenu<at::un_803005B8, 0x803FB98C>(cpu); }
void un_803005EC(Cpu& cpu) { close_only_submenu<at::un_803005EC, 0x803FBA9C>(cpu); }
void un_80300620(Cpu& cpu) { close_only_submenu<at::un_80300620, 0x803FBB98>(cpu); }
void un_80300654(Cpu& cpu) { close_only_submenu<at::un_80300654, 0x803FBCAC>(cpu); }
void un_80300688(Cpu& cpu) { close_only_submenu<at::un_80300688, 0x803FBDC0>(cpu); }
void un_803006BC(Cpu& cpu) { close_only_submenu<at::un_803006BC, 0x803FBFFC>(cpu); }
void un_803006F0(Cpu& cpu) { close_only_submenu<at::un_803006F0, 0x803FC0FC>(cpu); }
void un_80300724(Cpu& cpu) { close_only_submenu<at::un_80300724, 0x803FC22C>(cpu); }

// On confirm: the four player words at `words` given the fifth, the value
// for all. The result is r3 as the call leaves it.
template <u32 Self>
void spread_on_confirm(Cpu& cpu, u32 words) {
  // For another event nothing is called and r3 still holds that event, so the caller returns it
  // unchanged. Writing 0 to r3 here, as other entries do, would alter the result.
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) call_args<Self, at::un_802FFCD0>(cpu, 4, words);
}

template <u32 Self, u32 Words>
void spread_entry(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  spread_on_confirm<Self>(cpu, Words);
}

void un_80300758(Cpu& cpu) { spread_entry<at::un_80300758, kPlayerByte0>(cpu); }
void un_80300790(Cpu& cpu) { spread_entry<at::un_80300790, kPlayerByte1>(cpu); }
void un_803007C8(Cpu& cpu) { close_only_submenu<at::un_803007C8, 0x803FC63C>(cpu); }
void un_803007FC(Cpu& cpu) { close_only_submenu<at::un_803007FC, 0x803FCA40>(cpu); }
void un_80300830(Cpu& cpu) { close_only_submenu<at::un_80300830, 0x803FCC38>(cpu); }
void un_80300864(Cpu& cpu) { close_only_submenu<at::un_80300864, 0x803FCE4C>(cpu); }
void un_80300898(Cpu& cpu) { close_only_submenu<at::un_80300898, 0x803FD064>(cpu); }
void un_803008CC(Cpu& cpu) { close_only_submenu<at::un_803008CC, 0x803FDAF8>(cpu); }
void un_80300900(Cpu& cpu) { close_only_submenu<at::un_80300900, 0x803FDB9C>(cpu); }
void un_80300934(Cpu& cpu) { close_only_submenu<at::un_80300934, 0x803FD310>(cpu); }
void un_80300968(Cpu& cpu) { debug_menu::jump_to_mode<at::un_80300968, 8>(cpu); }
void un_803009A4(Cpu& cpu) { debug_menu::jump_to_mode<at::un_803009A4, 9>(cpu); }

// The shown value of the open per-fighter editor refreshed from saved data.
void un_803009E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Runs for whichever editor kShownTotal names. Any value other than 3 or 2 leaves both shown
  // values as they were, and the result is 0 in each case.
  const u32 editor = rt::read32(cpu, sda_address(cpu, kShownTotal));
  const u32 i = fighter_index(cpu);
  if (editor == kTotalFlagEditor) {
    // The value read for the fighter is handed straight back to gmMainLib_8015D4E8, the routine
    // fn_80300ED0 uses to store an edited flag, and only then becomes the menu's value.
    const u32 d = call_args<at::un_803009E0, at::gmMainLib_8015D48C>(cpu, i);
    call_args<at::un_803009E0, at::gmMainLib_8015D4E8>(cpu, i, d);
    rt::write32(cpu, sda_address(cpu, kFlagValue), d);
  } else if (editor == kTotalEditor) {
    // gmMainLib_8015D06C returns the address of the fighter's total, not the total itself. The
    // unsigned division drops the remainder: a saved 12345 gives 123, and the 45 is not carried
    // into the editor.
    const u32 p = call_args<at::un_803009E0, at::gmMainLib_8015D06C>(cpu, i);
    const u32 hundreds = rt::read32(cpu, p) / 100;
    // The idiom's subtraction of its magic double rounds to the nearest single.
    constexpr f64 kMagic = 4503599627370496.0;
    const f64 exact = int_to_float<at::un_803009E0>(cpu, 0, hundreds, false);
    // hundreds is at most 4294967295 / 100 = 42949672, so adding 2^52 is exact in a double and
    // only the subtraction rounds. Singles hold each integer up to 16777216 exactly; above that
    // the stored count may be a neighbouring value. For 123 the result is 123.0.
    store_f32(cpu, sda_address(cpu, kTotalHundreds), ppc::fsubs(exact + kMagic, kMagic));
  }
  cpu.regs.gpr[3] = 0;
}

// Brings the edited flag down to 0 or 1 from above while the flag editor is open: 7 becomes 1, and
// 0 stays 0. The test is signed, so 0xFFFFFFFF counts as -1 and is left alone. With the other
// editor open the word is not touched.
void un_80300A88(Cpu& cpu) {
  const u32 flag = sda_address(cpu, kFlagValue);
  if (rt::read32(cpu, sda_address(cpu, kShownTotal)) == kTotalFlagEditor && i32(rt::read32(cpu, flag)) > 0)
    rt::write32(cpu, flag, 1);
  cpu.regs.gpr[3] = 0;
}

void un_80300AB8(Cpu& cpu) { debug_menu::jump_to_scene<at::un_80300AB8, 4>(cpu); }

// A quick debug match: the rules word and the first player's word set, the
// other three players' second words set to 3, then the debug versus scene.
template <u32 Self, u32 RulesValue, u32 FirstPlayerValue>
void quick_match(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) {
    debug_menu::play_sound<Self>(cpu, debug_menu::kSoundConfirm);
    // These writes replace what the settings menus left in the block. The first player's second
    // word and the other players' first words are not written, so they keep their current values.
    rt::write32(cpu, kRulesHalf14, RulesValue);
    rt::write32(cpu, kPlayerByte0, FirstPlayerValue);
    // Starts at player 1, so the words at block offsets 0x28, 0x2C and 0x30 are written and the
    // first player's at 0x24 is skipped.
    for (u32 p = 1; p < 4; ++p) rt::write32(cpu, kPlayerByte1 + 4 * p, 3);
    debug_menu::leave_for<Self, debug_menu::at::gm_SetNextGameModeStateId>(cpu, 4);
  }
  cpu.regs.gpr[3] = 0;
}

void un_80300AF4(Cpu& cpu) { quick_match<at::un_80300AF4, 63, 14>(cpu); }
void un_80300B58(Cpu& cpu) { quick_match<at::un_80300B58, 59, 2>(cpu); }

// On confirm, without a sound: the trophy state refreshed, one trophy step,
// then major mode Mode.
template <u32 Self, u32 Mode, class Step>
void trophy_jump(Cpu& cpu, Step step) {
  // Step is a callable, so that each user can pass its own arguments to the trophy routine. It
  // runs between Toy_803124BC and the mode change; the order is fixed here for the three entries
  // built on this template.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) {
    call_from<Self, at::Toy_803124BC>(cpu);
    step();
    debug_menu::leave_for<Self, debug_menu::at::gm_ChangeGameModeAfterCurrentScene>(cpu, Mode);
  }
  cpu.regs.gpr[3] = 0;
}

void un_80300BBC(Cpu& cpu) {
  trophy_jump<at::un_80300BBC, 11>(cpu, [&] { call_from<at::un_80300BBC, at::Toy_80311680>(cpu); });
}
// Passes the trophy number and 1 as the new state. Both users go on to major mode 1, unlike
// un_80300BBC, which goes to mode 11.
template <u32 Self, u32 Trophy>
void unlock_trophy_jump(Cpu& cpu) {
  trophy_jump<Self, 1>(cpu, [&] { call_args<Self, at::Toy_SetUnlockState>(cpu, Trophy, 1); });
}
void un_80300BF8(Cpu& cpu) { unlock_trophy_jump<at::un_80300BF8, 230>(cpu); }
void un_80300C3C(Cpu& cpu) { unlock_trophy_jump<at::un_80300C3C, 201>(cpu); }

void un_80300C80(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) {
    const u32 p = call_from<at::un_80300C80, at::gmMainLib_8015CCF0>(cpu);
    // The menu holds tenths of the saved amount: a shown 25 is stored as 250. The product is a
    // 32-bit unsigned one and wraps on overflow. Unlike in trophy_jump, the saved word is changed
    // before Toy_803124BC runs.
    rt::write32(cpu, p, rt::read32(cpu, kBonusTotal) * 10);
    call_from<at::un_80300C80, at::Toy_803124BC>(cpu);
    debug_menu::leave_for<at::un_80300C80, debug_menu::at::gm_ChangeGameModeAfterCurrentScene>(cpu, 1);
  }
  cpu.regs.gpr[3] = 0;
}

// On `event` Start: `start` then major mode 1; cancel: the current menu
// closes. The result is r3 as the last call leaves it.
template <u32 Self, class Start>
void start_mode_or_close(Cpu& cpu, u32 event, Start start) {
  // The event comes in as a parameter because a caller may already have made calls that overwrote
  // r3. An event that is neither Start nor cancel does nothing.
  if (event == debug_menu::kStart) {
    debug_menu::play_sound<Self, 0>(cpu, debug_menu::kSoundConfirm);
    // The edited values are committed here, before the mode change is asked for. Cancel never
    // reaches this call, so closing the menu leaves the saved data as it was.
    start();
    debug_menu::leave_for<Self, debug_menu::at::gm_ChangeGameModeAfterCurrentScene>(cpu, 1);
  } else if (event == debug_menu::kCancel) {
    debug_menu::close_menu<Self, 1>(cpu);
  }
}

void fn_80300CC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Keeps r29 to r31 from offset 20 of the frame: 20 + 3 * 4 = 32, exactly the frame size. The
  // first register, the offset and the frame size have to change together.
  KeptGprs kept(cpu, 29, 20);
  rt::Regs& r = cpu.regs;
  start_mode_or_close<at::fn_80300CC8>(cpu, r.gpr[3], [&] {
    // The addresses of the four saved totals are collected first. Three calls follow this one, so
    // the first three addresses sit in registers that callees preserve; the fourth needs no such
    // place, as no guest call comes between it and the stores.
    r.gpr[29] = call_from<at::fn_80300CC8, at::gmMainLib_GetTimeMatchTotal>(cpu);
    r.gpr[30] = call_from<at::fn_80300CC8, at::gmMainLib_GetStockMatchTotal>(cpu);
    r.gpr[31] = call_from<at::fn_80300CC8, at::gmMainLib_GetCoinMatchTotal>(cpu);
    const u32 bonus = call_from<at::fn_80300CC8, at::gmMainLib_GetBonusMatchTotal>(cpu);
    // The order of the stores must match the layout of kMatchTotals: time at +0, stock at +4, coin
    // at +8, bonus at +12.
    const u32 totals = sda_address(cpu, kMatchTotals);
    rt::write32(cpu, r.gpr[29], rt::read32(cpu, totals));
    rt::write32(cpu, r.gpr[30], rt::read32(cpu, totals + 4));
    rt::write32(cpu, r.gpr[31], rt::read32(cpu, totals + 8));
    rt::write32(cpu, bonus, rt::read32(cpu, totals + 12));
  });
}

// On confirm: the sound, `prepare`, then the submenu `descriptor` with its
// menu callback through the opener (which plays the sound again).
template <u32 Self, class Prepare>
void prepared_submenu(Cpu& cpu, u32 descriptor, u32 callback, Prepare prepare) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) {
    debug_menu::play_sound<Self>(cpu, debug_menu::kSoundConfirm);
    // Must come before the opener, so that the menu starts with the values prepare has set.
    prepare();
    // The confirm event is passed again as a constant, because the calls above may have
    // overwritten r3, where it arrived.
    call_args<Self, debug_menu::at::un_802FFD94>(cpu, debug_menu::kConfirm, descriptor, callback);
  }
  cpu.regs.gpr[3] = 0;
}

void un_80300D78(Cpu& cpu) {
  prepared_submenu<at::un_80300D78>(cpu, kMatchTotalsMenu, at::fn_80300CC8, [&] {
    // One starting value is copied to all four totals, so each opening of the menu discards
    // earlier edits to them. If the start word is 50, the menu opens with 50, 50, 50, 50.
    const u32 start = rt::read32(cpu, sda_address(cpu, kMatchTotalsStart));
    for (u32 k = 0; k < 4; ++k) rt::write32(cpu, sda_address(cpu, kMatchTotals) + 4 * k, start);
  });
}

void fn_80300DE0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  KeptGprs kept(cpu, 30, 16);
  // The event outlives the fetch of the record, which leaves r3 its own.
  const u32 event = cpu.regs.gpr[30] = cpu.regs.gpr[3];
  // The record is fetched for each event, cancel included, although only Start writes to it.
  const u32 p = call_args<at::fn_80300DE0, at::gmMainLib_8015D06C>(cpu, fighter_index(cpu));
  // r30 and r31 hold the same values as the locals event and p. The code below uses the locals,
  // while the registers keep the guest state in step for the routines it calls.
  cpu.regs.gpr[31] = p;
  start_mode_or_close<at::fn_80300DE0>(cpu, event, [&] {
    // Turns the hundreds back into a total, rounded to single precision. The product goes into f1,
    // the first float argument register, and __cvt_fp2unsigned leaves the unsigned result in r3
    // for the store.
    const f64 total = ppc::fmuls(sda2_f32(cpu, kTotalScale), f32_at(cpu, sda_address(cpu, kTotalHundreds)));
    set_fpr(cpu.regs, 1, total);
    rt::write32(cpu, p, call_from<at::fn_80300DE0, at::__cvt_fp2unsigned>(cpu));
  });
}

// The editor's number is written inside prepare, so it is in place before the menu opens. Were it
// written later, un_803009E0 could still load the value belonging to the editor opened before.
template <u32 Self, u32 Editor>
void open_total_editor(Cpu& cpu, u32 descriptor, u32 callback) {
  prepared_submenu<Self>(cpu, descriptor, callback, [&] { rt::write32(cpu, sda_address(cpu, kShownTotal), Editor); });
}

void un_80300E74(Cpu& cpu) { open_total_editor<at::un_80300E74, kTotalEditor>(cpu, kTotalMenu, at::fn_80300DE0); }

// Stores the flag for the chosen fighter on Start. It is the value that un_803009E0 loaded and
// un_80300A88 limits to 1, and it is passed on here without a further check.
void fn_80300ED0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  start_mode_or_close<at::fn_80300ED0>(cpu, cpu.regs.gpr[3], [&] {
    call_args<at::fn_80300ED0, at::gmMainLib_8015D4E8>(cpu, fighter_index(cpu),
                                                       rt::read32(cpu, sda_address(cpu, kFlagValue)));
  });
}

void un_80300F3C(Cpu& cpu) {
  open_total_editor<at::un_80300F3C, kTotalFlagEditor>(cpu, kTotalFlagMenu, at::fn_80300ED0);
}

void un_80300F98(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) {
    // The destination is fetched before the sound and held in a local, so the sound call cannot
    // disturb it. The menu's total is then stored unscaled, unlike the bonus total in un_80300C80.
    const u32 p = call_from<at::un_80300F98, at::gmMainLib_GetKOTotal>(cpu);
    debug_menu::play_sound<at::un_80300F98>(cpu, debug_menu::kSoundConfirm);
    rt::write32(cpu, p, rt::read32(cpu, kKOTotal));
    debug_menu::leave_for<at::un_80300F98, debug_menu::at::gm_ChangeGameModeAfterCurrentScene>(cpu, 1);
  }
  cpu.regs.gpr[3] = 0;
}

void un_80300FEC(Cpu& cpu) { debug_menu::jump_to_scene<at::un_80300FEC, 4>(cpu); }

// On confirm: the mode's saved record gets its level (the menu's value,
// from 1) at +5, then major mode Mode.
template <u32 Self, u32 Record, u32 Level, u32 Mode>
void level_jump(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) {
    const u32 p = call_from<Self, Record>(cpu);
    // The menu counts from 1 and the record from 0: level 3 is stored as 2. Only the low byte is
    // kept, so a menu value of 0 would be stored as 255; the lower limit has to come from the
    // menu.
    rt::write8(cpu, p + 5, u8(rt::read32(cpu, Level) - 1));
    debug_menu::play_sound<Self>(cpu, debug_menu::kSoundConfirm);
    debug_menu::leave_for<Self, debug_menu::at::gm_ChangeGameModeAfterCurrentScene>(cpu, Mode);
  }
  cpu.regs.gpr[3] = 0;
}

// The three entries differ in the record they fetch, the word their level comes from and the mode
// they enter. The record and the mode have to belong together, since the level is written only to
// the record named here.
void un_80301028(Cpu& cpu) { level_jump<at::un_80301028, at::gmMainLib_8015CDD4, kAdventureLevel, 4>(cpu); }
void un_80301074(Cpu& cpu) { level_jump<at::un_80301074, at::gmMainLib_8015CDC8, kClassicLevel, 3>(cpu); }
void un_803010C0(Cpu& cpu) { level_jump<at::un_803010C0, at::gmMainLib_8015CDE0, kAllStarLevel, 5>(cpu); }

// Start: the chosen stage and level handed to the game-over records, then
// `finish`; cancel closes the current menu.
template <u32 Self, class Finish>
void stage_course_callback(Cpu& cpu, Finish finish) {
  const u32 event = cpu.regs.gpr[3];
  if (event == debug_menu::kStart) {
    debug_menu::play_sound<Self, 0>(cpu, debug_menu::kSoundConfirm);
    // Both choices go out as whole words, before finish runs. The callbacks then read the same two
    // words again and store only their low bytes in a record of their own.
    call_args<Self, at::gm_801BEFA4>(cpu, rt::read32(cpu, kSelectedStage));
    call_args<Self, at::gm_801BEFC0>(cpu, rt::read32(cpu, kSelectedLevel));
    finish();
  } else if (event == debug_menu::kCancel) {
    debug_menu::close_menu<Self, 1>(cpu);
  }
}

void fn_8030110C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  stage_course_callback<at::fn_8030110C>(cpu, [&] {
    // Stage goes to +0 and level to +2 of the same record whose +5 un_80301074 sets. The level is
    // stored as chosen, with no 1 taken off.
    const u32 p = call_from<at::fn_8030110C, at::gmMainLib_8015CDC8>(cpu);
    rt::write8(cpu, p, u8(rt::read32(cpu, kSelectedStage)));
    rt::write8(cpu, p + 2, u8(rt::read32(cpu, kSelectedLevel)));
    const u32 course = rt::read32(cpu, kSelectedCourse);
    // Courses 0, 1 and 2 pass 21, 22 and 23 to gm_801BF040, after mode 26 is requested. The
    // comparison is unsigned, so 3 or more, or a negative value, skips both calls, and only
    // gm_801A4B60 follows.
    if (course <= 2) {
      call_args<at::fn_8030110C, debug_menu::at::gm_ChangeGameModeAfterCurrentScene>(cpu, 26);
      call_args<at::fn_8030110C, at::gm_801BF040>(cpu, 21 + course);
    }
    call_from<at::fn_8030110C, debug_menu::at::gm_801A4B60>(cpu);
  });
  cpu.regs.gpr[3] = 0;
}

void fn_803011EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  KeptGprs kept(cpu, 31, 20);
  rt::Regs& r = cpu.regs;
  stage_course_callback<at::fn_803011EC>(cpu, [&] {
    // The sign extension shows only in the register: a low byte of 0xF0 makes r31 0xFFFFFFF0, but
    // the byte stored is still 0xF0.
    r.gpr[31] = u32(i32(i8(u8(rt::read32(cpu, kSelectedStage)))));
    // C++ does not fix whether the address or the value is worked out first. Either order works
    // because r31 is preserved across guest calls; a value kept in r3 would be lost. The sites 0
    // and 1 tell the two fetches apart.
    rt::write8(cpu, call_from<at::fn_803011EC, at::gm_GetAllStarData, 0>(cpu), u8(r.gpr[31]));
    r.gpr[31] = rt::read32(cpu, kSelectedLevel) & 0xFF;
    // The level goes in the byte after the stage, and the record's address is fetched anew for it.
    rt::write8(cpu, call_from<at::fn_803011EC, at::gm_GetAllStarData, 1>(cpu) + 1, u8(r.gpr[31]));
    debug_menu::leave_for<at::fn_803011EC, debug_menu::at::gm_ChangeGameModeAfterCurrentScene>(cpu, 21);
  });
}

// On confirm: the sound, then the stage-and-course submenu with `callback`
// through the opener (which plays the sound again).
template <u32 Self, u32 Callback>
void stage_course_submenu(Cpu& cpu) {
  // Nothing needs preparing: the stage, level and course words keep their last values, so
  // reopening the menu shows the previous choice.
  prepared_submenu<Self>(cpu, kStageCourseMenu, Callback, [] {});
}

void un_80301280(Cpu& cpu) { stage_course_submenu<at::un_80301280, at::fn_803011EC>(cpu); }
void un_803012D4(Cpu& cpu) { stage_course_submenu<at::un_803012D4, at::fn_8030110C>(cpu); }

// On confirm: the sound, `prepare` with its argument, then major mode Mode.
template <u32 Self, u32 Prepare, u32 Mode>
void prepared_mode_jump(Cpu& cpu, u32 argument) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) {
    debug_menu::play_sound<Self>(cpu, debug_menu::kSoundConfirm);
    // The argument is set up after the sound, since r3 carries it and the sound call uses r3 too.
    // The mode change comes last, once the routine has received its argument.
    call_args<Self, Prepare>(cpu, argument);
    debug_menu::leave_for<Self, debug_menu::at::gm_ChangeGameModeAfterCurrentScene>(cpu, Mode);
  }
  cpu.regs.gpr[3] = 0;
}

// This entry and the next enter the same mode, 24, and differ only in the argument given to
// gm_801BF708, 0 or 5.
void un_80301328(Cpu& cpu) { prepared_mode_jump<at::un_80301328, at::gm_801BF708, 24>(cpu, 0); }
void un_8030136C(Cpu& cpu) { prepared_mode_jump<at::un_8030136C, at::gm_801BF708, 24>(cpu, 5); }
void un_803013B0(Cpu& cpu) { debug_menu::jump_to_mode<at::un_803013B0, 25>(cpu); }
// This menu and the next bring their own callbacks, un_80301B48 and un_80301C80, which are also
// ports in this table of routines and must stay registered for the menus to work.
void un_803013EC(Cpu& cpu) { submenu<at::un_803013EC, 0x803FD58C, at::un_80301B48>(cpu); }
void un_80301420(Cpu& cpu) { submenu<at::un_80301420, 0x803FD864, at::un_80301C80>(cpu); }
void un_80301454(Cpu& cpu) { debug_menu::jump_to_mode<at::un_80301454, 40>(cpu); }
void un_80301490(Cpu& cpu) { debug_menu::jump_to_scene<at::un_80301490, 13>(cpu); }
void un_803014CC(Cpu& cpu) { debug_menu::jump_to_scene<at::un_803014CC, 7>(cpu); }
void un_80301508(Cpu& cpu) { debug_menu::jump_to_scene<at::un_80301508, 3>(cpu); }
void un_80301544(Cpu& cpu) { debug_menu::jump_to_scene<at::un_80301544, 9>(cpu); }
void un_80301580(Cpu& cpu) { debug_menu::jump_to_scene<at::un_80301580, 12>(cpu); }
void un_803015BC(Cpu& cpu) { debug_menu::jump_to_mode<at::un_803015BC, 39>(cpu); }
void un_803015F8(Cpu& cpu) { debug_menu::jump_to_scene<at::un_803015F8, 10>(cpu); }

// Prepares the card and snapshot tests: work area, archive, two snapshot buffers, the picture
// buffer and a display object. There is no test for confirm, so it does its work on each call, and
// it has to run before un_80301964, which relies on the picture buffer.
void un_80301634(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  clear_float_args_flag(cpu);
  call_args<at::un_80301634, at::OSReport>(cpu, kSetUpText);
  call_from<at::un_80301634, at::lbCardNew_AllocWorkArea>(cpu);
  call_args<at::un_80301634, at::lbCardGame_LoadArchive>(cpu, 0);
  // The result stays in r3 and is the size argument of the TUL_MemAlloc call that follows, because
  // call_from sets no arguments itself. Nothing that changes r3 may be put between the two calls.
  // The next pair works the same way.
  call_from<at::un_80301634, at::lbSnap_8001E210>(cpu);
  const u32 a = call_from<at::un_80301634, at::TUL_MemAlloc, 0>(cpu);
  call_from<at::un_80301634, at::lbSnap_8001E204>(cpu);
  const u32 b = call_from<at::un_80301634, at::TUL_MemAlloc, 1>(cpu);
  // The two buffers are handed over in reverse order of allocation, the second one first.
  call_args<at::un_80301634, at::lbSnap_8001E218>(cpu, b, a);
  rt::write32(cpu, kPictureBuffer, call_args<at::un_80301634, at::TUL_MemAlloc, 2>(cpu, kPictureBytes));
  const u32 g = call_args<at::un_80301634, at::GObj_Create>(cpu, 19, 20, 0);
  call_args<at::un_80301634, at::TUL_SObjLib_803A55DC>(cpu, g, 640, 480, 12);
  // 0x40000 is 1 << 18, the bit for GX link 18, where show_snapshot puts its entity. If either
  // number changes, the other must follow or the picture will not be drawn through this object.
  rt::write64(cpu, g + 32, 0x40000);
  // No picture is shown yet, so the first show_snapshot has nothing to free.
  rt::write32(cpu, kSnapDisplay, 0);
  cpu.regs.gpr[3] = 0;
}

// Says how a step's result touches the recorded card status: not at all, set to 0 only if the step
// returned 0, or set to 4 whatever it returned.
enum class AfterCardStep : u8 { nothing, mounted_when_ok, unmounted };

// On confirm: the step's label, the step, its result printed, then what
// the step asks of the card status.
template <u32 Self, u32 Step, bool ZeroArgument, u32 FrameBytes, AfterCardStep After>
void card_step(Cpu& cpu, u32 label) {
  rt::Frame frame = rt::frame_enter(cpu, FrameBytes);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) {
    report<Self, 0>(cpu, label);
    // Printing the label has used r3, so a step that takes an argument needs its 0 set again here.
    if constexpr (ZeroArgument) cpu.regs.gpr[3] = 0;
    const u32 result = call_from<Self, Step>(cpu);
    // Cleared a second time, since the step's own calls may have changed the flag. The result is
    // held in a local, which also lets the status choice below use it after the print.
    clear_float_args_flag(cpu);
    call_args<Self, at::OSReport, 1>(cpu, kResultFormat, result);
    if constexpr (After == AfterCardStep::mounted_when_ok) {
      // A failed step leaves the recorded status as it was; only a result of 0 changes it.
      if (result == 0) call_args<Self, at::lbCardGame_SetCardStatus>(cpu, 0);
    } else if constexpr (After == AfterCardStep::unmounted) {
      call_args<Self, at::lbCardGame_SetCardStatus>(cpu, 4);
    }
  }
  cpu.regs.gpr[3] = 0;
}

void un_803016D8(Cpu& cpu) {
  card_step<at::un_803016D8, at::lb_8001B8C8, true, 8, AfterCardStep::nothing>(cpu, kFormatText);
}
void un_80301734(Cpu& cpu) {
  card_step<at::un_80301734, at::lb_8001C87C, false, 8, AfterCardStep::nothing>(cpu, kCheckText);
}
void un_8030178C(Cpu& cpu) {
  card_step<at::un_8030178C, at::lb_8001C8BC, false, 24, AfterCardStep::mounted_when_ok>(cpu, kMountText);
}

// On confirm: a label printed, then one call (with r3 = 0 where it takes an
// argument).
template <u32 Self, u32 Call, bool ZeroArgument>
void report_then(Cpu& cpu, u32 label) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) {
    report<Self>(cpu, label);
    if constexpr (ZeroArgument) cpu.regs.gpr[3] = 0;
    call_from<Self, Call>(cpu);
  }
  cpu.regs.gpr[3] = 0;
}

void un_80301800(Cpu& cpu) {
  report_then<at::un_80301800, at::lbCardGame_SaveChanges, false>(cpu, sda_address(cpu, kSaveChangesText));
}

void un_80301840(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  KeptGprs kept(cpu, 31, 20);
  rt::Regs& r = cpu.regs;
  if (r.gpr[3] == debug_menu::kConfirm) {
    report<at::un_80301840, 0>(cpu, sda_address(cpu, kCardStatusText));
    // Kept in r31 because it is needed after three possible calls: it is passed to
    // gmMainLib_8015FA34, tested, and printed at the end.
    r.gpr[31] = call_from<at::un_80301840, at::lb_8001CBBC>(cpu);
    call_args<at::un_80301840, at::gmMainLib_8015FA34>(cpu, r.gpr[31]);
    // Both 0 and 2 set the card status to 0; any other result leaves it alone. That second
    // accepted value, and the print coming last, are what card_step does not offer.
    if (r.gpr[31] == 0 || r.gpr[31] == 2) call_args<at::un_80301840, at::lbCardGame_SetCardStatus>(cpu, 0);
    clear_float_args_flag(cpu);
    call_args<at::un_80301840, at::OSReport, 1>(cpu, kResultFormat, r.gpr[31]);
  }
  r.gpr[3] = 0;
}

void un_803018BC(Cpu& cpu) {
  card_step<at::un_803018BC, at::lb_8001CC4C, false, 8, AfterCardStep::unmounted>(cpu, kUnmountText);
}
void un_8030191C(Cpu& cpu) { report_then<at::un_8030191C, at::lbSnap_8001D40C, true>(cpu, kSnapClearText); }

// A snapshot operation's result: a busy card is waited for; only a wait
// that ends in 0 counts as success.
template <u32 Self>
bool snapshot_done(Cpu& cpu, u32 first) {
  // Success needs the operation to have been started, which shows as 11. Any other first result is
  // a failure, even 0.
  if (first != kCardBusy) return false;
  u32 result;
  // Each call moves the card work on, and the loop blocks until the result is no longer 11, with
  // no limit on the tries. The results 11, 11, 0 give true; 11, 11, 4 give false.
  do result = call_from<Self, at::lbCardNew_CompleteNextTask>(cpu);
  while (result == kCardBusy);
  return result == 0;
}

// The loaded picture shown by a fresh display entity in place of the last.
void show_snapshot(Cpu& cpu) {
  // Fills the picture buffer from the loaded snapshot. A result of 0 ends the routine early, so
  // the picture already on screen stays.
  if (call_args<at::un_80301964, at::lbSnap_8001DE8C>(cpu, rt::read32(cpu, kPictureBuffer)) == 0) return;
  const u32 last = rt::read32(cpu, kSnapDisplay);
  // The old entity goes before the new one is made, so at most one display entity is held at a
  // time.
  if (last != 0) call_args<at::un_80301964, at::TUL_GObjFree>(cpu, last);
  const u32 g = call_args<at::un_80301964, at::GObj_Create>(cpu, 14, 15, 0);
  // The third argument is the guest address of the drawing routine, stored as a callback and not
  // called here. Link 18 matches the bit that un_80301634 sets in its object.
  call_args<at::un_80301964, at::GObj_SetupGXLink>(cpu, g, at::TUL_SObjLib_803A49E0, 18, 0);
  rt::write32(cpu, kShownPicture, rt::read32(cpu, kPictureBuffer));
  const u32 s = call_args<at::un_80301964, at::TUL_SObjLib_803A477C>(cpu, g, kSnapDesc, 0, 0, 128, 0);
  // The position is written as raw single-precision bits. 0x43A00000 has exponent 8 and fraction
  // 1.25, and 1.25 * 256 = 320; 0x43700000 is 1.875 * 128 = 240. Together they are half of 640 by
  // 480.
  rt::write32(cpu, s + 16, 0x43A00000);  // 320.0
  rt::write32(cpu, s + 20, 0x43700000);  // 240.0
  // Sets one flag bit and keeps the others that the creating call left in the word.
  rt::write32(cpu, s + 64, rt::read32(cpu, s + 64) | 2);
  rt::write32(cpu, kSnapDisplay, g);
}

void un_80301964(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) {
    report<at::un_80301964>(cpu, kSnapLoadText);
    // The second argument is the slot chosen in the menu. The call only starts the load; the
    // picture is touched only after snapshot_done has seen it through to 0.
    const u32 first = call_args<at::un_80301964, at::lbSnap_8001E058>(cpu, 0, rt::read32(cpu, kSnapLoadSlot));
    if (snapshot_done<at::un_80301964>(cpu, first)) show_snapshot(cpu);
  }
  cpu.regs.gpr[3] = 0;
}

// On confirm: a snapshot written by `start`, then the card's snapshot list
// cleared once the write is done.
template <u32 Self, class Start>
void snapshot_write(Cpu& cpu, u32 label, Start start) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) {
    report<Self>(cpu, label);
    // start() is called after the label is printed, and its result goes straight to the wait. If
    // the write fails, the list is not cleared.
    if (snapshot_done<Self>(cpu, start())) call_args<Self, at::lbSnap_8001D40C>(cpu, 0);
  }
  cpu.regs.gpr[3] = 0;
}

void un_80301A64(Cpu& cpu) {
  snapshot_write<at::un_80301A64>(cpu, kSnapSaveText, [&] {
    return call_args<at::un_80301A64, at::lbSnap_8001D5FC>(cpu, 0, rt::read32(cpu, kSnapSaveSlot));
  });
}

void un_80301AD4(Cpu& cpu) {
  snapshot_write<at::un_80301AD4>(cpu, kSnapCopyText, [&] {
    // Copies from one slot to another. The destination is kSnapSaveSlot, the same word un_80301A64
    // saves to, so the two entries share one menu setting.
    const u32 source = rt::read32(cpu, kSnapSaveSource);
    return call_args<at::un_80301AD4, at::lbSnap_8001D7B0>(cpu, 0, source, rt::read32(cpu, kSnapSaveSlot));
  });
}

void un_80301B48(Cpu& cpu) { debug_menu::start_or_close<at::un_80301B48, 6>(cpu); }

// An intro scene's enter record filled from the debug settings block.
void un_80301BA8(Cpu& cpu) {
  const u32 rec = cpu.regs.gpr[3];
  // Settings are stored as words but the record wants bytes, so only the low eight bits pass:
  // 0x0123 becomes 0x23.
  const auto byte_of = [&](u32 word) { return u8(rt::read32(cpu, word)); };
  rt::write32(cpu, rec + 0, rt::read32(cpu, kIntroRecordA));
  rt::write32(cpu, rec + 4, rt::read32(cpu, kIntroRecordB));
  rt::write8(cpu, rec + 10, byte_of(kIntroByte10));
  rt::write8(cpu, rec + 11, byte_of(kIntroByte11));
  rt::write8(cpu, rec + 12, byte_of(kIntroByte12));
  rt::write8(cpu, rec + 8, 0);
  rt::write8(cpu, rec + 9, 120);
  // The three bytes at +13 to +15 come from three separate words, while those at +25 to +27 all
  // repeat the single word kIntroPairA. The next loop does the same for the B side at +16 and +28.
  for (u32 k = 0; k < 3; ++k) {
    rt::write8(cpu, rec + 13 + k, byte_of(kIntroNamesA + 4 * k));
    rt::write8(cpu, rec + 25 + k, byte_of(kIntroPairA));
  }
  for (u32 k = 0; k < 3; ++k) {
    rt::write8(cpu, rec + 16 + k, byte_of(kIntroNamesB + 4 * k));
    rt::write8(cpu, rec + 28 + k, byte_of(kIntroPairB));
  }
  // Clears the six bytes +19 to +24, the gap between the two groups filled above.
  for (u32 k = 19; k <= 24; ++k) rt::write8(cpu, rec + k, 0);
}

// Like un_80301BA8, takes a record address in r3 and returns nothing. It fills two words: one from
// the settings block, and a 0 after it.
void un_80301C64(Cpu& cpu) {
  const u32 rec = cpu.regs.gpr[3];
  rt::write32(cpu, rec, rt::read32(cpu, kRecordWord));
  rt::write32(cpu, rec + 4, 0);
}

void un_80301C80(Cpu& cpu) { debug_menu::start_or_close<at::un_80301C80, 11>(cpu); }

void un_80301CE0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] == debug_menu::kStart) {
    debug_menu::play_sound<at::un_80301CE0>(cpu, debug_menu::kSoundConfirm);
    debug_menu::leave_for<at::un_80301CE0, debug_menu::at::gm_SetNextGameModeStateId>(cpu, 11);
  } else {
    // Events other than Start come here, and the helper acts only on confirm. r3 is left as it
    // stands in both branches, so the result is not forced to 0.
    spread_on_confirm<at::un_80301CE0>(cpu, kThirdPlayerGroup);
  }
}

void un_80301D40(Cpu& cpu) { debug_menu::jump_to_mode<at::un_80301D40, 42>(cpu); }
void un_80301D7C(Cpu& cpu) {
  // The menu counts event matches from 1 and the routine receives a number from 0: 51 is passed as
  // 50. Cutting to a byte after the subtraction makes a word of 0 come out as 255.
  prepared_mode_jump<at::un_80301D7C, at::gm_801BEB74, 43>(cpu, u8(rt::read32(cpu, kEventLevel) - 1));
}
void un_80301DCC(Cpu& cpu) { debug_menu::jump_to_scene<at::un_80301DCC, 4>(cpu); }
void un_80301E08(Cpu& cpu) { debug_menu::jump_to_scene<at::un_80301E08, 14>(cpu); }

constexpr rt::ReturnKind kR3 = rt::return_kind::r3;
// One row per routine: guest address, implementation, and where its result lives. Rows must rise
// by address, so a new port goes in at its place, not at the end. The two record fillers have no
// result and are marked none; the others return in r3.
constexpr Port kPorts[] = {
    {at::un_80300480, un_80300480, kR3},
    {at::un_803004B4, un_803004B4, kR3},
    {at::un_803004E8, un_803004E8, kR3},
    {at::un_8030051C, un_8030051C, kR3},
    {at::un_80300550, un_80300550, kR3},
    {at::un_80300584, un_80300584, kR3},
    {at::un_803005B8, un_803005B8, kR3},
    {at::un_803005EC, un_803005EC, kR3},
    {at::un_80300620, un_80300620, kR3},
    {at::un_80300654, un_80300654, kR3},
    {at::un_80300688, un_80300688, kR3},
    {at::un_803006BC, un_803006BC, kR3},
    {at::un_803006F0, un_803006F0, kR3},
    {at::un_80300724, un_80300724, kR3},
    {at::un_80300758, un_80300758, kR3},
    {at::un_80300790, un_80300790, kR3},
    {at::un_803007C8, un_803007C8, kR3},
    {at::un_803007FC, un_803007FC, kR3},
    {at::un_80300830, un_80300830, kR3},
    {at::un_80300864, un_80300864, kR3},
    {at::un_80300898, un_80300898, kR3},
    {at::un_803008CC, un_803008CC, kR3},
    {at::un_80300900, un_80300900, kR3},
    {at::un_80300934, un_80300934, kR3},
    {at::un_80300968, un_80300968, kR3},
    {at::un_803009A4, un_803009A4, kR3},
    {at::un_803009E0, un_803009E0, kR3},
    {at::un_80300A88, un_80300A88, kR3},
    {at::un_80300AB8, un_80300AB8, kR3},
    {at::un_80300AF4, un_80300AF4, kR3},
    {at::un_80300B58, un_80300B58, kR3},
    {at::un_80300BBC, un_80300BBC, kR3},
    {at::un_80300BF8, un_80300BF8, kR3},
    {at::un_80300C3C, un_80300C3C, kR3},
    {at::un_80300C80, un_80300C80, kR3},
    {at::fn_80300CC8, fn_80300CC8, kR3},
    {at::un_80300D78, un_80300D78, kR3},
    {at::fn_80300DE0, fn_80300DE0, kR3},
    {at::un_80300E74, un_80300E74, kR3},
    {at::fn_80300ED0, fn_80300ED0, kR3},
    {at::un_80300F3C, un_80300F3C, kR3},
    {at::un_80300F98, un_80300F98, kR3},
    {at::un_80300FEC, un_80300FEC, kR3},
    {at::un_80301028, un_80301028, kR3},
    {at::un_80301074, un_80301074, kR3},
    {at::un_803010C0, un_803010C0, kR3},
    {at::fn_8030110C, fn_8030110C, kR3},
    {at::fn_803011EC, fn_803011EC, kR3},
    {at::un_80301280, un_80301280, kR3},
    {at::un_803012D4, un_803012D4, kR3},
    {at::un_80301328, un_80301328, kR3},
    {at::un_8030136C, un_8030136C, kR3},
    {at::un_803013B0, un_803013B0, kR3},
    {at::un_803013EC, un_803013EC, kR3},
    {at::un_80301420, un_80301420, kR3},
    {at::un_80301454, un_80301454, kR3},
    {at::un_80301490, un_80301490, kR3},
    {at::un_803014CC, un_803014CC, kR3},
    {at::un_80301508, un_80301508, kR3},
    {at::un_80301544, un_80301544, kR3},
    {at::un_80301580, un_80301580, kR3},
    {at::un_803015BC, un_803015BC, kR3},
    {at::un_803015F8, un_803015F8, kR3},
    {at::un_80301634, un_80301634, kR3},
    {at::un_803016D8, un_803016D8, kR3},
    {at::un_80301734, un_80301734, kR3},
    {at::un_8030178C, un_8030178C, kR3},
    {at::un_80301800, un_80301800, kR3},
    {at::un_80301840, un_80301840, kR3},
    {at::un_803018BC, un_803018BC, kR3},
    {at::un_8030191C, un_8030191C, kR3},
    {at::un_80301964, un_80301964, kR3},
    {at::un_80301A64, un_80301A64, kR3},
    {at::un_80301AD4, un_80301AD4, kR3},
    {at::un_80301B48, un_80301B48, kR3},
    {at::un_80301BA8, un_80301BA8, rt::return_kind::none},
    {at::un_80301C64, un_80301C64, rt::return_kind::none},
    {at::un_80301C80, un_80301C80, kR3},
    {at::un_80301CE0, un_80301CE0, kR3},
    {at::un_80301D40, un_80301D40, kR3},
    {at::un_80301D7C, un_80301D7C, kR3},
    {at::un_80301DCC, un_80301DCC, kR3},
    {at::un_80301E08, un_80301E08, kR3},
};
// Stops the build if a row is out of order.
static_assert(ascending(kPorts));

}  // namespace

// Entry point for the rest of the program: the routines above have internal linkage and become
// reachable through this registration.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_if_3004
