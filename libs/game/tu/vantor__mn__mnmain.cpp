// The main menu scene: its shared menu state and input, page switches, the
// background, fog, cameras and light colour, the number and unlock helpers
// other menus share, and the scene's per-frame reset exit.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "base/fatal.h"
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/shared/code_assert.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/guest_remainder.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/run_phase_stamp.h"
#include "game/shared/user_data_free.h"

namespace korv::game::tu::u_vantor_mn_mnmain {
namespace {

namespace at {
// Functions and data share this address list, and the data entries are used in two ways.
// MenMain_cam, MenMain_fog, MenMain_lights and the model records hold pointers that must be read
// first, while the mn_803EB range and page tables are passed or indexed as they stand. A function
// address also serves as the Self argument of the call templates, so it has to name the function
// whose body makes the call.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 powi = 0x8000CF74;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_8001204C = 0x8001204C;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbCardNew_CompleteAllTasks = 0x8001B760;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbMzmv_8001F800 = 0x8001F800;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_8002392C = 0x8002392C;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetGamePrefs = 0x8015CC58;
constexpr u32 gmMainLib_8015ECB0 = 0x8015ECB0;
constexpr u32 gmMainLib_8015EDD4 = 0x8015EDD4;
constexpr u32 gmMainLib_8015EE90 = 0x8015EE90;
constexpr u32 gm_801603B0 = 0x801603B0;
constexpr u32 gm_SelKindToCKind = 0x8016400C;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_801677E8 = 0x801677E8;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A36C0 = 0x801A36C0;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_GetCurrentSceneExitData = 0x801A4B9C;
constexpr u32 gm_801BA8FC = 0x801BA8FC;
constexpr u32 gm_801BEB80 = 0x801BEB80;
constexpr u32 mn_802295AC = 0x802295AC;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_80229938 = 0x80229938;
constexpr u32 mn_80229A04 = 0x80229A04;
constexpr u32 mn_80229A7C = 0x80229A7C;
constexpr u32 mn_80229B2C = 0x80229B2C;
constexpr u32 fn_80229BF4 = 0x80229BF4;
constexpr u32 mn_80229DC0 = 0x80229DC0;
constexpr u32 mn_80229F60 = 0x80229F60;
constexpr u32 mn_8022A440 = 0x8022A440;
constexpr u32 mn_8022A5D0 = 0x8022A5D0;
constexpr u32 mn_8022ADD8 = 0x8022ADD8;
constexpr u32 fn_8022AF10 = 0x8022AF10;
constexpr u32 fn_8022AFEC = 0x8022AFEC;
constexpr u32 mn_8022B3A0 = 0x8022B3A0;
constexpr u32 mn_8022BA1C = 0x8022BA1C;
constexpr u32 fn_8022BCD4 = 0x8022BCD4;
constexpr u32 mn_8022BCF8 = 0x8022BCF8;
constexpr u32 mn_8022BD6C = 0x8022BD6C;
constexpr u32 mn_8022BD8C = 0x8022BD8C;
constexpr u32 fn_8022BDB4 = 0x8022BDB4;
constexpr u32 mn_8022BE34 = 0x8022BE34;
constexpr u32 mn_8022BEDC = 0x8022BEDC;
constexpr u32 mn_8022BFBC = 0x8022BFBC;
constexpr u32 mn_8022C010 = 0x8022C010;
constexpr u32 mn_8022C068 = 0x8022C068;
constexpr u32 fn_8022C128 = 0x8022C128;
constexpr u32 mn_8022C304 = 0x8022C304;
constexpr u32 mn_8022C4F4 = 0x8022C4F4;
constexpr u32 mn_8022C7CC = 0x8022C7CC;
constexpr u32 mn_8022CA54 = 0x8022CA54;
constexpr u32 mn_8022CC28 = 0x8022CC28;
constexpr u32 mn_8022CE6C = 0x8022CE6C;
constexpr u32 mn_8022D104 = 0x8022D104;
constexpr u32 mn_8022D34C = 0x8022D34C;
constexpr u32 mn_8022D594 = 0x8022D594;
constexpr u32 mn_8022D7F4 = 0x8022D7F4;
constexpr u32 mn_8022DB10 = 0x8022DB10;
constexpr u32 mnMain_Scene_OnFrame = 0x8022DD38;
constexpr u32 mnMain_Scene_OnEnter = 0x8022DDA8;
constexpr u32 mn_IsFighterUnlocked = 0x8022E950;
constexpr u32 mn_8022E978 = 0x8022E978;
constexpr u32 mn_8022EA08 = 0x8022EA08;
constexpr u32 mn_8022EA78 = 0x8022EA78;
constexpr u32 mn_8022EAE0 = 0x8022EAE0;
constexpr u32 mn_8022EB04 = 0x8022EB04;
constexpr u32 mn_GetDigitAt = 0x8022EB24;
constexpr u32 mn_GetDigitCount = 0x8022EB78;
constexpr u32 mn_8022EBDC = 0x8022EBDC;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022F0F0 = 0x8022F0F0;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 mn_80231714 = 0x80231714;
constexpr u32 mnName_8023AC40 = 0x8023AC40;
constexpr u32 mnDiagram_Init = 0x802437E8;
constexpr u32 mnVibration_Init = 0x80249174;
constexpr u32 mnSound_8024A09C = 0x8024A09C;
constexpr u32 mnDeflicker_8024A6C4 = 0x8024A6C4;
constexpr u32 mnSoundTest_8024BEE0 = 0x8024BEE0;
constexpr u32 mnLanguage_8024C5C0 = 0x8024C5C0;
constexpr u32 mnHyaku_8024CD64 = 0x8024CD64;
constexpr u32 mnEvent_8024E838 = 0x8024E838;
constexpr u32 mnDataDel_80250170 = 0x80250170;
constexpr u32 mnCount_Create = 0x8025186C;
constexpr u32 mnInfo_80252758 = 0x80252758;
constexpr u32 mnInfoBonus_80252F8C = 0x80252F8C;
constexpr u32 mnSnap_80257F24 = 0x80257F24;
constexpr u32 mnGallery_80259868 = 0x80259868;
constexpr u32 PSMTXRotAxisRad = 0x80342530;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSVECSubtract = 0x80342D78;
constexpr u32 PSVECScale = 0x80342D9C;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_LObjAnimAll = 0x80365678;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjGetInterest = 0x803686AC;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjGetEyeVector = 0x8036885C;
constexpr u32 TUL_CObjGetEyeDistance = 0x80368A08;
constexpr u32 TUL_CObjInit = 0x8036A55C;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 mn_803B84E8 = 0x803B84E8;
constexpr u32 mn_803B84F4 = 0x803B84F4;
constexpr u32 mn_803B8500 = 0x803B8500;
constexpr u32 mn_803EAE68 = 0x803EAE68;
constexpr u32 mn_803EAE7C = 0x803EAE7C;
constexpr u32 mn_803EAE8C = 0x803EAE8C;
constexpr u32 mn_803EB354 = 0x803EB354;
// Two 12-byte ranges stand here back to back for part 0 of an item panel: not selected at +0,
// selected at +12. The entry at 0x803EB378 has the same layout for part 2, which is why the code
// picks a range by adding kRangeSize or 0.
constexpr u32 mn_803EB360 = 0x803EB360;
constexpr u32 mn_803EB378 = 0x803EB378;
constexpr u32 mn_803EB390 = 0x803EB390;
constexpr u32 mn_803EB39C = 0x803EB39C;
constexpr u32 mn_803EB3A8 = 0x803EB3A8;
constexpr u32 mn_803EB3B4 = 0x803EB3B4;
constexpr u32 mn_803EB3C0 = 0x803EB3C0;
constexpr u32 mn_803EB438 = 0x803EB438;
constexpr u32 mn_803EB480 = 0x803EB480;
constexpr u32 mn_803EB6B0 = 0x803EB6B0;
constexpr u32 text_317 = 0x803EB958;     // @317
constexpr u32 text_318 = 0x803EB970;     // @318
constexpr u32 text_319 = 0x803EB97C;     // @319
constexpr u32 mn_803EB9B0 = 0x803EB9B0;  // the colour switch's jump table
constexpr u32 mn_803EBA38 = 0x803EBA38;  // the light process's
constexpr u32 mn_803EBAC0 = 0x803EBAC0;  // the light builder's
constexpr u32 text_1811 = 0x803EC5C0;    // @1811
constexpr u32 text_1812 = 0x803EC5CC;    // @1812
constexpr u32 text_1813 = 0x803EC5DC;    // @1813
constexpr u32 text_1814 = 0x803EC5E8;    // @1814
constexpr u32 text_1815 = 0x803EC5F4;    // @1815
// The model records are 16 bytes each and adjacent: one joint pointer, then three animation
// pointers. symbol_destination counts through them in words from this address, so the four names
// must keep their spacing.
constexpr u32 MenMainBack_Top = 0x804A0508;
constexpr u32 MenMainPanel_Top = 0x804A0518;
constexpr u32 MenMainConTop_Top = 0x804A0528;
constexpr u32 MenMainCursor_Top = 0x804A0538;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 mn_804D4B50 = 0x804D4B50;
constexpr u32 mn_804D4B54 = 0x804D4B54;
constexpr u32 mn_804D4B58 = 0x804D4B58;
constexpr u32 mn_804D4B5C = 0x804D4B5C;
constexpr u32 mn_804D4B60 = 0x804D4B60;
constexpr u32 text_1727 = 0x804D4B78;  // @1727, the archive file
constexpr u32 null_terminator = 0x804D4B80;
constexpr u32 mn_804D6BA8 = 0x804D6BA8;
constexpr u32 mn_804D6BAC = 0x804D6BAC;
constexpr u32 mn_804D6BB0 = 0x804D6BB0;
// A byte that holds the text canvas made for camera 2; show_caption passes it when it creates a
// caption. The byte after it holds the canvas of camera 1.
constexpr u32 mn_804D6BB4 = 0x804D6BB4;
constexpr u32 mn_804D6BB5 = 0x804D6BB5;
constexpr u32 mn_804D6BB8 = 0x804D6BB8;
constexpr u32 MenMain_lights = 0x804D6BBC;
constexpr u32 MenMain_fog = 0x804D6BC0;
constexpr u32 MenMain_cam = 0x804D6BC4;
constexpr u32 TUL_GObj_CurrentInvokedProcGObj = 0x804D781C;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 stick_zero = 0x804DBDA8;
constexpr u32 dead_zone_low = 0x804DBDC8;
constexpr u32 dead_zone_high = 0x804DBDCC;
constexpr u32 rate_multiplier = 0x804DBDD0;
constexpr u32 rate_divisor = 0x804DBDD4;
constexpr u32 angle_factor = 0x804DBDD8;
}  // namespace at

using namespace main_menu_state;
// MainMenuPage, 20 bytes per page id
constexpr u32 kPageSize = 20;
// Points to one 16-bit text id per item, in cursor order. It may be null, and show_caption then
// leaves the page without a caption.
constexpr u32 kPageTextIds = 0x08;
constexpr u32 kPageItemCount = 0x0C;
// Address of the page's input process, or 0. switch_page starts no process for 0, whereas the
// scene's entry falls back to the top page's handler.
constexpr u32 kPageProc = 0x10;
// MenuPageData
constexpr u32 kPageDataText = 0xAC;
// TUL_GObj
constexpr u32 kGObjRenderMask = 0x20;
constexpr u32 kGObjObject = 0x28;
// TUL_Fog
constexpr u32 kFogColour = 0x18;
// TUL_LObj
constexpr u32 kLightFlags = 0x08;
constexpr u32 kLightNext = 0x0C;
constexpr u32 kLightColour = 0x10;
constexpr u32 kTargetLight = 0x0002;
// TUL_Text
constexpr u32 kTextScaleX = 0x24;
constexpr u32 kTextScaleY = 0x28;

// Bits 0 to 6 take in the graphics links 0 to 5 used here for lights, fog, background, panel, page
// and the first text canvas. Bit 7 belongs to camera 2 and takes in the second canvas on link 7.
// An object put on another link number changes camera by these masks.
constexpr u64 kCamera1Links = 0x7F;
constexpr u64 kCamera2Links = 0x80;
// Counted in polls of mn_80229624, not in seconds: with 5, the next five polls report no input and
// the sixth is the first to report again.
constexpr u32 kPageChangeLock = 5;
constexpr u32 kTopPage = 0;
constexpr u32 kLastPage = 33;
constexpr u32 kSaveDone = 11;
constexpr u32 kResetExit = 1;
constexpr u32 kEntryLock = 20;
constexpr u32 kEventPage = 7;
constexpr u32 kHundredPage = 33;
// MainMenuEnterData
constexpr u32 kEnterPage = 0x00;
constexpr u32 kEnterCursor = 0x01;
constexpr u32 kEnterLoad = 0x02;

u32 object_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kGObjObject); }
// The table runs for 34 entries, page ids 0 to 33: 34 * 20 bytes from 0x803EB6B0 end at
// 0x803EB958, where the text at text_317 begins. The id is not checked here, so callers must stay
// within kLastPage.
u32 page_entry(u32 page) { return at::mn_803EB6B0 + kPageSize * page; }

rt::Frame open_frame_of(Cpu& cpu, u32 function) { return rt::frame_enter(cpu, guest_frame_size(cpu, function)); }

// The calls of a page handler, each numbered among the calls of its callee
// in the order they stand in the guest code. A dry pass only counts the
// calls of code that does not run, so that the calls after it get their
// numbers; it calls nothing and writes nothing.
class Sites {
 public:
  explicit Sites(Cpu& cpu) : cpu_(cpu) {}
  Cpu& cpu() { return cpu_; }
  // While set, call and call_at return 0 and touch nothing. Code that would use such a result as
  // an address, or write menu state, has to test this flag itself.
  bool dry = false;

  // The number of the next call site of `target`.
  u32 number(u32 target) {
    u32 i = 0;
    while (i < used_ && seen_[i].target != target) ++i;
    if (i == used_) seen_[used_++] = {target, 0};
    return seen_[i].count++;
  }
  // A call from the site numbered k (a site inside a loop runs many times).
  u32 call_at(u32 target, u32 k, std::initializer_list<u32> args = {}) {
    return dry ? 0 : call_at_site(cpu_, target, k, args);
  }
  u32 call(u32 target, std::initializer_list<u32> args = {}) { return call_at(target, number(target), args); }

 private:
  struct Seen {
    u32 target;
    u32 count;
  };
  Cpu& cpu_;
  std::array<Seen, 24> seen_{};
  u32 used_ = 0;
};

// The first port 0..3 whose newly pressed buttons hold A or Start, else 0.
u32 confirming_port(Sites& s) {
  const u32 k = s.number(at::gm_GetButtonsTriggered);
  if (s.dry) return 0;
  for (u32 port = 0; port < 4; ++port)
    if ((s.call_at(at::gm_GetButtonsTriggered, k, {port}) & 1) != 0) return port;
  return 0;
}

void mn_802295AC(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::mn_802295AC);
  Sites s(cpu);
  cpu.regs.gpr[3] = confirming_port(s);
}

// Builds the menu's event bits from two button queries. Bits 4 to 7 of the repeat word become 0x01
// to 0x08, the low two bits of the high trigger word become 0x10 and 0x20, and the rest are picked
// from the low word: 0x40 stays, 0x20 becomes 0x80, 0x1000 becomes 0x100, 0x100 becomes 0x200, and
// 0x400 and 0x800 stay. The page handlers test 0x10, 0x20, 0x01 and 0x02 of the result.
void mn_80229624(Cpu& cpu) {
  constexpr u32 self = at::mn_80229624;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 port = cpu.regs.gpr[3] & 0xFF;
  const u32 repeat = call_from<self, at::gm_801A36C0>(cpu, {port});
  const u32 high = call_from<self, at::gm_GetButtonsTriggered>(cpu, {port});
  // The trigger query returns 64 bits in r3 and r4, so the low half has to be taken from r4 before
  // another guest call can overwrite it.
  const u32 low = cpu.regs.gpr[4];
  // A running lock swallows the poll: it drops by one, the six bytes after it are cleared and 0 is
  // returned, so no handler branch runs. The buttons have been queried by then, so the guest calls
  // are the same with and without the lock.
  if (const u16 lock = rt::read16(cpu, kInputLock); lock != 0) {
    rt::write16(cpu, kInputLock, u16(lock - 1));
    rt::write16(cpu, kInputLock + 2, 0);
    rt::write32(cpu, kInputLock + 4, 0);
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = ((repeat >> 4) & 0xF) | ((high & 3) << 4) | (low & 0x40) | ((low & 0x20) << 2) |
                    ((low >> 4) & 0x100) | ((low & 0x100) << 1) | (low & 0xC00);
}

// Leaves the scene with an exit value: the low byte of r3 goes into the current scene's exit data,
// then gm_801A4B60 is called. The value is copied out of r3 first, since the call that finds the
// exit data returns its address there.
void mn_80229860(Cpu& cpu) {
  constexpr u32 self = at::mn_80229860;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 code = cpu.regs.gpr[3];
  rt::write8(cpu, call_from<self, at::gm_GetCurrentSceneExitData>(cpu), u8(code));
  call_from<self, at::gm_801A4B60>(cpu);
}

// Shows page `page` with the cursor on `cursor`: its page object is built in
// `state`, the running process's GObj is freed and the page's input process,
// if it has one, is started.
void switch_page(Sites& s, u32 page, u32 cursor, u32 state) {
  Cpu& cpu = s.cpu();
  if (!s.dry) {
    rt::write16(cpu, kInputLock, kPageChangeLock);
    rt::write8(cpu, kPrevPage, rt::read8(cpu, kPage));
    rt::write8(cpu, kPage, u8(page));
    rt::write16(cpu, kCursor, u16(cursor));
  }
  const u32 page_object = s.call(at::mn_8022B3A0, {state});
  s.call(at::TUL_GObj_80390CD4, {page_object});
  // This frees the GObj whose process is running now, that is the input process of the page being
  // left. The new page gets a fresh GObj for its handler below, so two handlers do not poll side
  // by side.
  s.call(at::TUL_GObjFree, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProcGObj)});
  const u32 proc = s.dry ? 0 : rt::read32(cpu, page_entry(page) + kPageProc);
  // A real pass stops here when the page has no input process. The two sites below then go
  // uncounted, which matters to no later real call, since a handler runs a single branch for real
  // and this switch is the last thing in it. A dry pass goes on and counts both.
  if (proc == 0 && !s.dry) return;
  const u32 input = s.call(at::GObj_Create, {0, 1, 128});
  const u32 added = s.call(at::TUL_GObj_SetupProc, {input, proc, 0});
  if (!s.dry) stamp_run_phase(cpu, added);
}

// The arguments are cut to their guest widths: page and state to a byte, the cursor to 16 bits.
void mn_80229894(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::mn_80229894);
  Sites s(cpu);
  switch_page(s, cpu.regs.gpr[3] & 0xFF, cpu.regs.gpr[4] & 0xFFFF, cpu.regs.gpr[5] & 0xFF);
}

// Tells whether an item can be selected, as 1 or 0. Item 2 of pages 6 and 5 depends on what two
// gmMainLib calls return, and three items are fixed at 0: page 4 item 3, page 1 item 2 and page 3
// item 2, which are the empty entries in those pages' action tables. Everything else gives 1, even
// an item number beyond the page, so callers must bound the item themselves.
void mn_80229938(Cpu& cpu) {
  constexpr u32 self = at::mn_80229938;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 page = cpu.regs.gpr[3];
  const u32 item = cpu.regs.gpr[4];
  u32 selectable = 1;
  if (page == 6 && item == 2)
    selectable = call_from<self, at::gmMainLib_8015EDD4>(cpu) != 0 ? 1 : 0;
  else if (page == 5 && item == 2)
    selectable = call_from<self, at::gmMainLib_8015EE90>(cpu) != 0 ? 1 : 0;
  else if ((page == 4 && item == 3) || (page == 1 && item == 2) || (page == 3 && item == 2))
    selectable = 0;
  cpu.regs.gpr[3] = selectable;
}

// Counts the selectable items below `items`, which turns an item number into its panel slot. On
// page 4, item 4 has items 0 to 3 below it and item 3 is not selectable, so the result is 3 and
// the panel sits in slot 3. A count of zero or less gives 0, as the comparison is signed.
void mn_80229A04(Cpu& cpu) {
  constexpr u32 self = at::mn_80229A04;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 page = cpu.regs.gpr[3];
  const i32 items = i32(cpu.regs.gpr[4]);
  u32 count = 0;
  for (i32 i = 0; i < items; ++i)
    if (call_from<self, at::mn_80229938>(cpu, {page, u32(i)}) != 0) ++count;
  cpu.regs.gpr[3] = count;
}

// The caption of a page item on camera 2's canvas, in place of the old one;
// a page without caption texts shows none.
template <u32 Self>
void show_caption(Cpu& cpu, u32 data, u32 page, u32 item) {
  if (const u32 old = rt::read32(cpu, data + kPageDataText); old != 0) {
    call_from<Self, at::TUL_SisLib_803A5CC4>(cpu, {old});
    rt::write32(cpu, data + kPageDataText, 0);
  }
  const u32 ids = rt::read32(cpu, page_entry(page) + kPageTextIds);
  if (ids == 0) return;
  const f32 box[] = {-9.5f, 9.1f, 17.0f, 364.68332f, 38.387718f};
  // The five box values go out in f1 to f5, the first floating-point argument registers, while the
  // two integer arguments travel in r3 and r4.
  for (u32 i = 0; i < 5; ++i) set_fpr(cpu.regs, 1 + i, f64(box[i]));
  const u32 text = call_from<Self, at::TUL_SisLib_803A5ACC>(cpu, {0, rt::read8(cpu, at::mn_804D6BB4)});
  rt::write32(cpu, data + kPageDataText, text);
  rt::write32(cpu, text + kTextScaleX, ppc::stfs_bits(f64(0.0521f)));
  rt::write32(cpu, text + kTextScaleY, ppc::stfs_bits(f64(0.0521f)));
  call_from<Self, at::TUL_SisLib_803A6368>(cpu, {text, rt::read16(cpu, ids + 2 * item)});
}

void mn_80229A7C(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::mn_80229A7C);
  show_caption<at::mn_80229A7C>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

template <u32 Self, u32 GObjK = rt::kSoleSite>
u32 attach(Cpu& cpu, u32 gobj, u32 kind, u32 object) {
  call_from<Self, at::TUL_GObjObject_80390A70, GObjK>(cpu, {gobj, rt::read8(cpu, kind), object});
  return gobj;
}

// Builds the background GObj on graphics link 2 and returns it in r3. The animations are attached
// before frame 0 is requested, and one animation step follows at once so that the joints hold the
// pose of frame 0 before the GObj's process first runs. That process is pass_object with
// TUL_JObjAnimAll, which moves the whole tree on.
void mn_80229B2C(Cpu& cpu) {
  constexpr u32 self = at::mn_80229B2C;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {4, 5, 128});
  const u32 joint = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::MenMainBack_Top)});
  attach<self>(cpu, gobj, at::TUL_GObj_JObjKind, joint);
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 2, 128});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::mn_8022EAE0, 0});
  call_from<self, at::TUL_JObjAddAnimAll>(
      cpu, {joint, rt::read32(cpu, at::MenMainBack_Top + 4), rt::read32(cpu, at::MenMainBack_Top + 8),
            rt::read32(cpu, at::MenMainBack_Top + 12)});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {joint});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {joint});
  cpu.regs.gpr[3] = gobj;
}

// The unit's model records, filled from the menu archive on entry.
constexpr u32 kModelJoint = 0x00;
constexpr u32 kModelAnims = 0x04;  // animation, material and shape animation joints

// MenuAnimRange
constexpr u32 kRangeSize = 12;
constexpr u32 kRangeStart = 0x00;
constexpr u32 kRangeEnd = 0x04;
// MenuPanelAnims, one per page id: enter, leave and idle ranges of joint 41
constexpr u32 kPanelAnimsSize = 36;
constexpr u32 kPanelEnter = 0x00;
constexpr u32 kPanelLeave = 0x0C;
constexpr u32 kPanelIdle = 0x18;
// MenuPanelData
constexpr u32 kPanelRecordSize = 4;
constexpr u32 kPanelPage = 0x00;
constexpr u32 kPanelPrevPage = 0x01;
constexpr u32 kPanelAnim = 0x03;
constexpr u32 kPanelEntering = 0;
constexpr u32 kPanelLeaving = 1;
constexpr u32 kPanelIdling = 2;
constexpr u32 kPanelLoopJoint = 4;
constexpr u32 kPanelMorphJoint = 41;
// MenuPageData
constexpr u32 kPageRecordSize = 176;
constexpr u32 kPageDataPage = 0x00;
constexpr u32 kPageDataCursor = 0x01;
constexpr u32 kPageDataState = 0x02;
constexpr u32 kPageDataJoints = 0x04;
constexpr u32 kPageJointCount = 42;
constexpr u32 kOpenCloseJoint = 3;
constexpr u32 kPictureJoint = 14;
constexpr u32 kPointerTarget = 41;
// The states pair up by direction. A confirm closes the old page with 4 and opens the new one with
// 1; a back closes with 2 and opens with 3. Each of the four has its own range for joint 3, and
// both opening states end in idle. The closing states end with the page object freed.
constexpr u32 kPageIdle = 0;
constexpr u32 kPageOpening = 1;
constexpr u32 kPageClosingBack = 2;
constexpr u32 kPageOpeningBack = 3;
constexpr u32 kPageClosing = 4;
// MainMenuPage
constexpr u32 kPagePictures = 0x00;
constexpr u32 kPageLabelFrame = 0x04;
// Item panel parts
constexpr u32 kItemParts = 7;
// The flag that the TUL_JObjSetFlagsAll and TUL_JObjClearFlagsAll calls here set to hide a part
// and clear to show it.
constexpr u32 kJointHidden = 0x10;
constexpr u32 kLabelTracks = 0x400;
constexpr u32 kFirstLabelTrack = 12;
constexpr u32 kLastLabelTrack = 19;
// TUL_Text
constexpr u32 kTextShown = 0x4D;
// TUL_JObj
constexpr u32 kJointFlags = 0x14;
constexpr u32 kJointRotateZ = 0x24;
constexpr u32 kJointScaleY = 0x30;
constexpr u32 kJointTranslate = 0x38;
constexpr u32 kJointQuaternion = 0x20000;
// TUL_GObj
constexpr u32 kGObjUserData = 0x2C;

// Ends the variadic list of joint indices handed to lb_80011E24, so it has to be the last argument
// of such a call.
constexpr u32 kEndOfIndices = 0xFFFFFFFF;
constexpr u32 kAllocationFailed = 0;

u32 user_data_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kGObjUserData); }
f64 range_start(Cpu& cpu, u32 range) { return f32_at(cpu, range + kRangeStart); }
f64 range_end(Cpu& cpu, u32 range) { return f32_at(cpu, range + kRangeEnd); }
// `which` is a byte offset, one of kPanelEnter, kPanelLeave and kPanelIdle, not a number from 0 to
// 2. For page 2 and the leave range the address is 0x803EAE8C + 72 + 12 = 0x803EAEE0.
u32 panel_anims(u32 page, u32 which) { return at::mn_803EAE8C + kPanelAnimsSize * page + which; }
u32 page_joint(Cpu& cpu, u32 data, u32 index) { return rt::read32(cpu, data + kPageDataJoints + 4 * index); }
// The floating-point result of a guest call stands in f1 until something else writes that
// register, so it has to be read right after the call.
f64 result_f1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

// A frame of at least `least` bytes, for the slots a port keeps in it.
rt::Frame open_frame_at_least(Cpu& cpu, u32 function, u32 least) {
  return rt::frame_enter(cpu, std::max(guest_frame_size(cpu, function), least));
}

// The panel's two animated joints, 4 and 41, asked for in one walk into
// two words of the frame at `slots`.
struct PanelJoints {
  u32 loop;
  u32 morph;
};
template <u32 Self>
PanelJoints panel_joints(Cpu& cpu, u32 root, u32 slots) {
  clear_float_args_flag(cpu);
  call_from<Self, at::lb_80011E24>(cpu, {root, slots, kPanelLoopJoint, kPanelMorphJoint, kEndOfIndices});
  return {rt::read32(cpu, slots), rt::read32(cpu, slots + 4)};
}

// The seven parts of an item panel, into the frame's slots at `parts`.
template <u32 Self>
std::array<u32, kItemParts> item_parts(Cpu& cpu, u32 panel, u32 parts) {
  call_from<Self, at::lb_8001204C>(cpu, {panel, parts, at::mn_803EAE7C, kItemParts});
  std::array<u32, kItemParts> part{};
  for (u32 i = 0; i < kItemParts; ++i) part[i] = rt::read32(cpu, parts + 4 * i);
  return part;
}

// K is the number of this call among the calls to the same callee inside Self, in guest code
// order; kSoleSite stands for a callee called from one place. The numbers are part of the call's
// identity, so when calls are moved or added, K must follow the guest code and not the order in
// this source.
template <u32 Self, u32 K = rt::kSoleSite>
void request_all(Cpu& cpu, u32 joint, f64 frame) {
  set_fpr(cpu.regs, 1, frame);
  call_from<Self, at::TUL_JObjReqAnimAll, K>(cpu, {joint});
}
// Sets the frame of the one joint given, where request_all sets it for the whole tree below.
// show_label depends on the difference.
template <u32 Self, u32 K = rt::kSoleSite>
void request(Cpu& cpu, u32 joint, f64 frame) {
  set_fpr(cpu.regs, 1, frame);
  call_from<Self, at::TUL_JObjReqAnim, K>(cpu, {joint});
}
template <u32 Self, u32 K = rt::kSoleSite>
f64 frame_of(Cpu& cpu, u32 joint) {
  call_from<Self, at::mn_8022F298, K>(cpu, {joint});
  return result_f1(cpu);
}
template <u32 Self, u32 K = rt::kSoleSite>
f64 step_range(Cpu& cpu, u32 joint, u32 range) {
  call_from<Self, at::mn_8022ED6C, K>(cpu, {joint, range});
  return result_f1(cpu);
}

// A record the menu cannot do without: a failed allocation is reported and
// asserted at the builder's line.
template <u32 Self, u32 Line>
u32 allocate_record(Cpu& cpu, u32 bytes) {
  const u32 record = call_from<Self, at::TUL_MemAlloc>(cpu, {bytes});
  if (record == kAllocationFailed) {
    clear_float_args_flag(cpu);
    call_from<Self, at::OSReport>(cpu, {at::text_317});
    call_from<Self, at::__assert>(cpu, {at::text_318, Line, at::text_319});
  }
  return record;
}

// The label part of an item panel: the highlight, the item's label frame and the
// label's stopped tracks. The sites of the four animation calls are the
// caller's.
template <u32 Self, u32 ReqAllK, u32 AllK, u32 ReqK, u32 AnimK>
void show_label(Cpu& cpu, u32 part, f64 highlight, u32 entry, u32 item) {
  request_all<Self, ReqAllK>(cpu, part, highlight);
  call_from<Self, at::TUL_JObjAnimAll, AllK>(cpu, {part});
  request<Self, ReqK>(cpu, part, ppc::fadds(f32_at(cpu, entry + kPageLabelFrame), f64(2 * item)));
  for (u32 track = kFirstLabelTrack; track <= kLastLabelTrack; ++track)
    call_from<Self, at::mn_8022F3D8>(cpu, {part, track, kLabelTracks});
  call_from<Self, at::TUL_JObjAnim, AnimK>(cpu, {part});
}

// The picture range of an item: two items show a range of their own while
// the saved data has not unlocked what they stand for.
template <u32 Self>
u32 picture_range(Cpu& cpu, u32 pictures, u32 page, u32 item) {
  if (page == 0 && item == 4 && call_from<Self, at::gmMainLib_8015EE90>(cpu) == 0) return at::mn_803EB438;
  if (page == 1 && item == 0 && call_from<Self, at::gmMainLib_8015EDD4>(cpu) == 0) return at::mn_803EB480;
  return pictures + kRangeSize * item;
}

// The panel's process: it morphs joint 41 into the current page, through the
// page's enter range after a confirm or the old page's leave range after a
// back, then loops the page's idle range; joint 4 loops its own range.
void fn_80229BF4(Cpu& cpu) {
  constexpr u32 self = at::fn_80229BF4;
  rt::Frame frame = open_frame_at_least(cpu, self, 16);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 root = object_of(cpu, gobj);
  const u32 data = user_data_of(cpu, gobj);
  const auto [loop_joint, morph] = panel_joints<self>(cpu, root, sp + 8);
  // A page change is noticed by comparing the panel's own copy of the page with the shared one.
  // The old value is saved before it is replaced, since the leave animation belongs to the page
  // that was left.
  if (rt::read8(cpu, data + kPanelPage) != rt::read8(cpu, kPage)) {
    rt::write8(cpu, data + kPanelPrevPage, rt::read8(cpu, data + kPanelPage));
    rt::write8(cpu, data + kPanelPage, rt::read8(cpu, kPage));
    // kConfirmed tells the direction: the handlers set it to 1 on a confirm and to 0 on a back.
    // Going forward plays the new page's enter range, going back plays the old page's leave range.
    if (rt::read8(cpu, kConfirmed) != 0) {
      request_all<self, 0>(cpu, morph, range_start(cpu, panel_anims(rt::read8(cpu, data + kPanelPage), kPanelEnter)));
      rt::write8(cpu, data + kPanelAnim, kPanelEntering);
    } else {
      request_all<self, 1>(cpu, morph,
                           range_start(cpu, panel_anims(rt::read8(cpu, data + kPanelPrevPage), kPanelLeave)));
      rt::write8(cpu, data + kPanelAnim, kPanelLeaving);
    }
  }
  const u32 anim = rt::read8(cpu, data + kPanelAnim);
  // While a one-shot range runs, its end is compared with the frame before this step. At the end
  // the idle range is requested first and the animation call below applies it in the same frame,
  // so there is no frame past the end of the transition. The loop over the idle range starts with
  // the next run, as `anim` keeps the old state here.
  if (anim < kPanelIdling) {
    const f64 f = frame_of<self>(cpu, morph);
    const u32 running = anim == kPanelLeaving ? panel_anims(rt::read8(cpu, data + kPanelPrevPage), kPanelLeave)
                                              : panel_anims(rt::read8(cpu, data + kPanelPage), kPanelEnter);
    if (fcmp_greater_or_equal(cpu.regs, f, range_end(cpu, running))) {
      rt::write8(cpu, data + kPanelAnim, kPanelIdling);
      request_all<self, 2>(cpu, morph, range_start(cpu, panel_anims(rt::read8(cpu, data + kPanelPage), kPanelIdle)));
    }
    call_from<self, at::TUL_JObjAnimAll>(cpu, {morph});
  } else if (anim == kPanelIdling) {
    step_range<self, 0>(cpu, morph, panel_anims(rt::read8(cpu, data + kPanelPage), kPanelIdle));
  }
  step_range<self, 1>(cpu, loop_joint, at::mn_803EB354);
}

// Builds the panel GObj on graphics link 3 and needs kPage to be set already. Page 0 starts at its
// enter range, so the panel plays its entrance. For other pages joint 41 is put straight at the
// start of the idle range. The state byte says entering in both cases, and fn_80229BF4 turns it to
// idle once the frame is at or past the end of the enter range.
void mn_80229DC0(Cpu& cpu) {
  constexpr u32 self = at::mn_80229DC0;
  constexpr u32 model = at::MenMainPanel_Top;
  rt::Frame frame = open_frame_at_least(cpu, self, 16);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {5, 6, 128});
  const u32 root = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, model + kModelJoint)});
  attach<self>(cpu, gobj, at::TUL_GObj_JObjKind, root);
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 3, 128});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_80229BF4, 0});
  call_from<self, at::TUL_JObjAddAnimAll>(
      cpu, {root, rt::read32(cpu, model + kModelAnims), rt::read32(cpu, model + kModelAnims + 4),
            rt::read32(cpu, model + kModelAnims + 8)});
  const auto [loop_joint, morph] = panel_joints<self>(cpu, root, sp + 8);
  request_all<self, 0>(cpu, loop_joint, range_start(cpu, at::mn_803EB354));
  call_from<self, at::TUL_JObjAnimAll, 0>(cpu, {loop_joint});
  const u32 page = rt::read8(cpu, kPage);
  request_all<self, 1>(
      cpu, morph, range_start(cpu, page != kTopPage ? panel_anims(page, kPanelIdle) : panel_anims(0, kPanelEnter)));
  call_from<self, at::TUL_JObjAnimAll, 1>(cpu, {morph});
  const u32 data = allocate_record<self, 1063>(cpu, kPanelRecordSize);
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::mn_8022EB04, data});
  // The shown and the previous page start out equal to kPage, so the process does not take its
  // first run for a page change.
  rt::write8(cpu, data + kPanelPage, rt::read8(cpu, kPage));
  rt::write8(cpu, data + kPanelPrevPage, rt::read8(cpu, kPage));
  rt::write8(cpu, data + kPanelAnim, kPanelEntering);
  cpu.regs.gpr[3] = gobj;
}

// The inline joint accessors of the item panels' pointer: a null joint
// asserts with the text and line the unit's code passes.
template <u32 Self, u32 AssertK>
f64 joint_single(Cpu& cpu, u32 joint, u32 field) {
  if (joint == 0) assert_from_code<Self, AssertK>(cpu);
  return f32_at(cpu, joint + field);
}

template <u32 Self, u32 AssertK, u32 DirtyK>
void add_to_joint_single(Cpu& cpu, u32 joint, u32 field, f64 amount) {
  if (joint == 0) assert_from_code<Self, AssertK>(cpu);
  store_f32(cpu, joint + field, ppc::fadds(f32_at(cpu, joint + field), amount));
  jobj_mark_mtx_dirty_if_clean<Self, DirtyK>(cpu, joint);
}

template <u32 Self, u32 AssertK, u32 DirtyK>
void set_joint_translation(Cpu& cpu, u32 joint, const std::array<u32, 3>& words) {
  if (joint == 0) assert_from_code<Self, AssertK>(cpu);
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, joint + kJointTranslate + 4 * i, words[i]);
  jobj_mark_mtx_dirty_if_clean<Self, DirtyK>(cpu, joint);
}

// Rotation z; a joint that holds its rotation as a quaternion asserts too.
template <u32 Self, u32 AssertK, u32 DirtyK>
void set_joint_rotation_z(Cpu& cpu, u32 joint, f64 angle) {
  if (joint == 0) assert_from_code<Self, AssertK>(cpu);
  if ((rt::read32(cpu, joint + kJointFlags) & kJointQuaternion) != 0) assert_from_code<Self, AssertK + 1>(cpu);
  store_f32(cpu, joint + kJointRotateZ, angle);
  jobj_mark_mtx_dirty_if_clean<Self, DirtyK>(cpu, joint);
}

struct Vec3 {
  f64 x, y, z;
};
Vec3 vec3_at(Cpu& cpu, u32 addr) { return {f32_at(cpu, addr), f32_at(cpu, addr + 4), f32_at(cpu, addr + 8)}; }

// The world positions of one point of the pointer's space and of the target
// joint's space: the pointer's way to its target.
template <u32 Self>
Vec3 pointer_distance(Cpu& cpu, u32 pointer, u32 target, u32 point, u32 slots) {
  call_from<Self, at::lb_8000B1CC, 0>(cpu, {pointer, point, slots});
  call_from<Self, at::lb_8000B1CC, 1>(cpu, {target, point, slots + 12});
  const Vec3 a = vec3_at(cpu, slots);
  const Vec3 b = vec3_at(cpu, slots + 12);
  return {ppc::fsubs(b.x, a.x), ppc::fsubs(b.y, a.y), ppc::fsubs(b.z, a.z)};
}

// This length has two meanings: it is the y scale of a full pointer and the mark that the pointer
// is still travelling. step_pointer compares with it exactly, so the value stored on selection
// must be this very constant. With steps of -0.2 the length goes 2.0, 1.8, 1.6 and so on, reaching
// zero after about ten frames.
constexpr f64 kPointerFull = 2.0;
constexpr f64 kPointerShrink = -0.2f;
constexpr f64 kPointerSteps = 10.0;
constexpr u32 kPartsSlot = 0x10;
constexpr u32 kPointSlots = 0x2C;
constexpr u32 kPointerFrame = 0x48;

// The item that has just become selected: highlighted, its ranges moved to
// the selected ones at the same offset, and its pointer at full length
// turned toward page joint 41.
void mn_80229F60(Cpu& cpu) {
  constexpr u32 self = at::mn_80229F60;
  rt::Frame frame = open_frame_at_least(cpu, self, kPointerFrame);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 panel = cpu.regs.gpr[4];
  const u32 item = cpu.regs.gpr[5];
  const auto part = item_parts<self>(cpu, panel, sp + kPartsSlot);
  store_f32(cpu, at::mn_803EB360 + kRangeStart, f32_at(cpu, at::mn_803EB360 + kRangeStart));
  show_label<self, 0, 0, 0, 0>(cpu, part[1], 1.0, page_entry(rt::read8(cpu, kPage)), item);
  const f64 f0 = frame_of<self, 0>(cpu, part[0]);
  // Keeps the phase of the loop across the switch: new frame = selected start + (current frame -
  // not-selected start). If the two ranges started at 0 and 20 and the joint stood at 7, it would
  // go on at 27. mn_8022A440 does the reverse for the item that loses the selection.
  request_all<self, 1>(
      cpu, part[0],
      ppc::fadds(range_start(cpu, at::mn_803EB360 + kRangeSize), ppc::fsubs(f0, range_start(cpu, at::mn_803EB360))));
  call_from<self, at::TUL_JObjAnimAll, 1>(cpu, {part[0]});
  const f64 f2 = frame_of<self, 1>(cpu, part[2]);
  request_all<self, 2>(
      cpu, part[2],
      ppc::fadds(range_start(cpu, at::mn_803EB378 + kRangeSize), ppc::fsubs(f2, range_start(cpu, at::mn_803EB378))));
  call_from<self, at::TUL_JObjAnimAll, 2>(cpu, {part[2]});
  // Part 3 plays its range once from the start and is made visible again, since mn_8022A5D0 hides
  // it at the end of that range. Part 4 is hidden whenever its item is not selected or the pointer
  // has shrunk away, so it has to be shown again as well.
  request_all<self, 3>(cpu, part[3], range_start(cpu, at::mn_803EB390));
  call_from<self, at::TUL_JObjAnimAll, 3>(cpu, {part[3]});
  call_from<self, at::TUL_JObjClearFlagsAll, 0>(cpu, {part[3], kJointHidden});
  call_from<self, at::TUL_JObjClearFlagsAll, 1>(cpu, {part[4], kJointHidden});
  set_joint_single_checked<self, 0, 0>(cpu, part[5], kJointScaleY, kPointerFull);
  set_joint_single_checked<self, 1, 1>(cpu, part[6], kJointScaleY, kPointerFull);
  if (part[5] == 0) assert_from_code<self, 2>(cpu);
  std::array<u32, 3> at_base{};
  for (u32 i = 0; i < 3; ++i) at_base[i] = rt::read32(cpu, part[5] + kJointTranslate + 4 * i);
  // Part 6 is put back to the translation of part 5, which stays where it is. Without this the
  // next trip would start from where part 6 arrived the last time.
  set_joint_translation<self, 3, 2>(cpu, part[6], at_base);
  const u32 target = page_joint(cpu, user_data_of(cpu, gobj), kPointerTarget);
  const Vec3 d = pointer_distance<self>(cpu, part[5], target, at::mn_803B84E8, sp + kPointSlots);
  // atan2f takes y in f1 and x in f2. The resulting angle is given to both pointer parts, so they
  // lie along the same line toward the target.
  set_fpr(cpu.regs, 1, d.y);
  set_fpr(cpu.regs, 2, d.x);
  call_from<self, at::atan2f>(cpu);
  const f64 angle = result_f1(cpu);
  set_joint_rotation_z<self, 4, 3>(cpu, part[5], angle);
  set_joint_rotation_z<self, 6, 4>(cpu, part[6], angle);
}

// The item that has just lost the selection: back to the not-selected
// frames, part 0 at the same offset, part 2 from its range's start.
void mn_8022A440(Cpu& cpu) {
  constexpr u32 self = at::mn_8022A440;
  rt::Frame frame = open_frame_at_least(cpu, self, kPartsSlot + 4 * kItemParts);
  const u32 sp = cpu.regs.gpr[1];
  const u32 panel = cpu.regs.gpr[4];
  const u32 item = cpu.regs.gpr[5];
  const auto part = item_parts<self>(cpu, panel, sp + kPartsSlot);
  show_label<self, 0, 0, 0, 0>(cpu, part[1], 0.0, page_entry(rt::read8(cpu, kPage)), item);
  const f64 f0 = frame_of<self>(cpu, part[0]);
  request_all<self, 1>(
      cpu, part[0],
      ppc::fadds(range_start(cpu, at::mn_803EB360), ppc::fsubs(f0, range_start(cpu, at::mn_803EB360 + kRangeSize))));
  call_from<self, at::TUL_JObjAnimAll, 1>(cpu, {part[0]});
  request_all<self, 2>(cpu, part[2], range_start(cpu, at::mn_803EB378));
  call_from<self, at::TUL_JObjAnimAll, 2>(cpu, {part[2]});
  call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {part[4], kJointHidden});
}

// The item panel in each slot below `count`: the slot joint's first child.
std::array<u32, 256> slot_panels(Cpu& cpu, u32 data, u32 count) {
  std::array<u32, 256> panels{};
  for (u32 s = 0; s < count; ++s)
    panels[s] = jobj_child_or_null(cpu, page_joint(cpu, data, rt::read16(cpu, at::mn_803EAE68 + 2 * s)));
  return panels;
}

// The selected item's pointer: at full length it travels a tenth of the way
// to page joint 41 per frame; once there it shrinks by a fifth of its
// length per frame until it is gone and part 4 hides.
void step_pointer(Cpu& cpu, const std::array<u32, kItemParts>& part, u32 target, u32 slots) {
  constexpr u32 self = at::mn_8022A5D0;
  const f64 length = joint_single<self, 0>(cpu, part[6], kJointScaleY);
  // Any length but the full one means that the pointer has arrived. At zero or below there is
  // nothing left to do. Otherwise both parts shrink together, and the length that falls to zero or
  // below is set to exactly 0.0, so that later frames return at the test above.
  if (!fcmp_equal(cpu.regs, length, kPointerFull)) {
    if (!fcmp_greater(cpu.regs, length, 0.0)) return;
    add_to_joint_single<self, 1, 0>(cpu, part[6], kJointScaleY, kPointerShrink);
    add_to_joint_single<self, 2, 1>(cpu, part[5], kJointScaleY, kPointerShrink);
    if (fcmp_greater(cpu.regs, f32_at(cpu, part[6] + kJointScaleY), 0.0)) return;
    set_joint_single_checked<self, 3, 2>(cpu, part[6], kJointScaleY, 0.0);
    set_joint_single_checked<self, 4, 3>(cpu, part[5], kJointScaleY, 0.0);
    call_from<self, at::TUL_JObjSetFlagsAll, 1>(cpu, {part[4], kJointHidden});
    return;
  }
  // The distance is measured from part 5, which does not move during the trip, so it stays the
  // same size and part 6 advances by equal tenths. Measured from part 6 the steps would get
  // smaller and smaller.
  const Vec3 d = pointer_distance<self>(cpu, part[5], target, at::mn_803B84F4, slots);
  add_to_joint_single<self, 5, 4>(cpu, part[6], kJointTranslate, ppc::fdivs(d.x, kPointerSteps));
  add_to_joint_single<self, 6, 5>(cpu, part[6], kJointTranslate + 4, ppc::fdivs(d.y, kPointerSteps));
  add_to_joint_single<self, 7, 6>(cpu, part[6], kJointTranslate + 8, ppc::fdivs(d.z, kPointerSteps));
  const f64 travelled = joint_single<self, 8>(cpu, part[6], kJointTranslate);
  // Arrival is judged by x alone, and the sign of the distance selects the comparison. For d.x = 5
  // the steps are 0.5 and the trip ends once the x translation is 5 or more; for d.x = -5 it ends
  // at -5 or less. On arrival the translation is set to the distance itself, which removes
  // rounding, and the first shrink step follows in the same frame.
  const bool arrived = fcmp_greater_or_equal(cpu.regs, d.x, 0.0)
                           ? fcmp_greater_or_equal(cpu.regs, travelled, d.x)
                           : fcmp_less(cpu.regs, d.x, 0.0) && fcmp_less_or_equal(cpu.regs, travelled, d.x);
  if (!arrived) return;
  set_joint_translation<self, 9, 7>(cpu, part[6], {ppc::stfs_bits(d.x), ppc::stfs_bits(d.y), ppc::stfs_bits(d.z)});
  add_to_joint_single<self, 10, 8>(cpu, part[6], kJointScaleY, kPointerShrink);
  add_to_joint_single<self, 11, 9>(cpu, part[5], kJointScaleY, kPointerShrink);
}

// Every frame, every item panel: its selected or not-selected loops, the end
// of part 3's one-shot range, and the selected item's pointer.
void mn_8022A5D0(Cpu& cpu) {
  constexpr u32 self = at::mn_8022A5D0;
  rt::Frame frame = open_frame_at_least(cpu, self, kPointerFrame);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 selected = cpu.regs.gpr[4] & 0xFF;
  const u32 data = user_data_of(cpu, gobj);
  // The item count comes from the page the object was built for, while mn_80229938 is asked about
  // the shared kPage. The two agree here because fn_8022AFEC makes this call only in an idle or
  // opening state, and it switches to a closing state as soon as the pages differ.
  const u32 count = rt::read8(cpu, page_entry(rt::read8(cpu, data + kPageDataPage)) + kPageItemCount);
  const auto panels = slot_panels(cpu, data, count);
  u32 slot = 0;
  for (u32 i = 0; i < count; ++i) {
    if (call_from<self, at::mn_80229938>(cpu, {rt::read8(cpu, kPage), i}) == 0) continue;
    // `slot` moves on for selectable items alone, which is how the panels were placed at build
    // time. On page 1 item 2 is skipped, so item 3 finds its panel in slot 2.
    const auto part = item_parts<self>(cpu, panels[slot++ & 0xFF], sp + kPartsSlot);
    const bool chosen = i == selected;
    step_range<self, 0>(cpu, part[0], at::mn_803EB360 + (chosen ? kRangeSize : 0));
    step_range<self, 1>(cpu, part[2], at::mn_803EB378 + (chosen ? kRangeSize : 0));
    // Part 3 is stepped on unselected panels as well, so an item that loses the selection early
    // still finishes its one shot and is then hidden. The hide call is repeated on the following
    // frames for as long as the returned frame is at the end.
    const f64 frame = step_range<self, 2>(cpu, part[3], at::mn_803EB390);
    if (fcmp_greater_or_equal(cpu.regs, frame, range_end(cpu, at::mn_803EB390)))
      call_from<self, at::TUL_JObjSetFlagsAll, 0>(cpu, {part[3], kJointHidden});
    if (chosen) step_pointer(cpu, part, page_joint(cpu, data, kPointerTarget), sp + kPointSlots);
  }
}

// Every frame, the picture: it loops the selected item's range, restarting
// it on a cursor move or when it shows a frame outside it, and hides while
// the page closes.
void mn_8022ADD8(Cpu& cpu) {
  constexpr u32 self = at::mn_8022ADD8;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 data = user_data_of(cpu, cpu.regs.gpr[3]);
  const bool moved = (cpu.regs.gpr[4] & 0xFF) != 0;
  const u32 picture = page_joint(cpu, data, kPictureJoint);
  const u32 state = rt::read8(cpu, data + kPageDataState);
  const u32 page = rt::read8(cpu, data + kPageDataPage);
  if (state == kPageIdle || state == kPageOpening || state == kPageOpeningBack) {
    const u32 pictures = rt::read32(cpu, page_entry(page) + kPagePictures);
    // A page without a picture table leaves here with joint 14 untouched. In a closing state the
    // table is not consulted and the joint is hidden either way.
    if (pictures == 0) return;
    const u32 range = picture_range<self>(cpu, pictures, page, rt::read8(cpu, data + kPageDataCursor));
    const f64 f = frame_of<self>(cpu, picture);
    // The range test makes up for missed moves: a frame outside the item's range also restarts it,
    // for example when the range changes because picture_range picks the special one.
    if (moved || !(fcmp_greater_or_equal(cpu.regs, f, range_start(cpu, range)) &&
                   fcmp_less_or_equal(cpu.regs, f, range_end(cpu, range))))
      request_all<self>(cpu, picture, range_start(cpu, range));
    step_range<self>(cpu, picture, range);
  } else if (state == kPageClosingBack || state == kPageClosing) {
    call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {picture, kJointHidden});
  }
}

// The range page joint 3 plays in an opening or closing state.
u32 open_close_range(u32 state) {
  constexpr u32 ranges[] = {0, at::mn_803EB39C, at::mn_803EB3A8, at::mn_803EB3B4, at::mn_803EB3C0};
  return ranges[state];
}

bool closing(u32 state) { return state == kPageClosingBack || state == kPageClosing; }

// A closing page object waits for the end of its closing range, then frees
// itself.
void fn_8022AF10(Cpu& cpu) {
  constexpr u32 self = at::fn_8022AF10;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 data = user_data_of(cpu, gobj);
  const u32 joint = page_joint(cpu, data, kOpenCloseJoint);
  // The return after the free is needed, because the joint below belongs to the object just
  // released. The record goes with it through free_user_data, which was registered with
  // GObj_InitUserData.
  if (const u32 state = rt::read8(cpu, data + kPageDataState); closing(state)) {
    const f64 frame = frame_of<self>(cpu, joint);
    if (fcmp_greater_or_equal(cpu.regs, frame, range_end(cpu, open_close_range(state)))) {
      call_from<self, at::TUL_GObjFree>(cpu, {gobj});
      return;
    }
  }
  call_from<self, at::TUL_JObjAnim>(cpu, {joint});
}

bool open_or_opening(u32 state) { return state == kPageIdle || state == kPageOpening || state == kPageOpeningBack; }

// The page object's process: it opens, follows the cursor with its item
// panels, picture and caption, and on a page change starts closing and
// hands over to the closing process.
void fn_8022AFEC(Cpu& cpu) {
  constexpr u32 self = at::fn_8022AFEC;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 data = user_data_of(cpu, gobj);
  const u32 joint = page_joint(cpu, data, kOpenCloseJoint);
  // The start of closing. The state is stored first, joint 3 is moved to the start of the matching
  // range, and this process is replaced by fn_8022AF10. The rest of this run still takes place:
  // with a closing state it skips the panels, hides the picture and releases the caption.
  if (open_or_opening(rt::read8(cpu, data + kPageDataState)) &&
      rt::read8(cpu, data + kPageDataPage) != rt::read8(cpu, kPage)) {
    const u32 state = rt::read8(cpu, kConfirmed) != 0 ? kPageClosing : kPageClosingBack;
    rt::write8(cpu, data + kPageDataState, u8(state));
    request<self>(cpu, joint, range_start(cpu, open_close_range(state)));
    call_from<self, at::TUL_JObjAnim, 0>(cpu, {joint});
    call_from<self, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
    stamp_run_phase(cpu, call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_8022AF10, 0}));
  }
  if (const u32 state = rt::read8(cpu, data + kPageDataState); state == kPageOpening || state == kPageOpeningBack) {
    const f64 frame = frame_of<self>(cpu, joint);
    if (fcmp_greater_or_equal(cpu.regs, frame, range_end(cpu, open_close_range(state))))
      rt::write8(cpu, data + kPageDataState, kPageIdle);
    call_from<self, at::TUL_JObjAnim, 1>(cpu, {joint});
  }
  bool changed = false;
  if (open_or_opening(rt::read8(cpu, data + kPageDataState))) {
    // The record's cursor is the one last drawn and kCursor the one wanted. The gap between them
    // is what triggers the highlight changes below, so the record is not brought up to date until
    // the last line of this function.
    changed = rt::read8(cpu, data + kPageDataCursor) != rt::read16(cpu, kCursor);
    const u32 count = rt::read8(cpu, page_entry(rt::read8(cpu, data + kPageDataPage)) + kPageItemCount);
    const auto panels = slot_panels(cpu, data, count);
    if (changed) {
      const u32 now = rt::read16(cpu, kCursor);
      // The item number is turned into a slot by counting the selectable items before it. The new
      // item is highlighted first and the old one reset after it, with each panel looked up by its
      // own count.
      u32 pos = call_from<self, at::mn_80229A04, 0>(cpu, {rt::read8(cpu, kPage), now});
      call_from<self, at::mn_80229F60>(cpu, {gobj, panels[pos & 0xFF], now});
      const u32 was = rt::read8(cpu, data + kPageDataCursor);
      pos = call_from<self, at::mn_80229A04, 1>(cpu, {rt::read8(cpu, kPage), was});
      call_from<self, at::mn_8022A440>(cpu, {gobj, panels[pos & 0xFF], was});
    }
    // The new cursor is passed directly when it has changed, as the record still holds the old one
    // at this point.
    call_from<self, at::mn_8022A5D0>(
        cpu, {gobj, changed ? rt::read16(cpu, kCursor) & 0xFFu : u32(rt::read8(cpu, data + kPageDataCursor))});
  }
  call_from<self, at::mn_8022ADD8>(cpu, {gobj, changed ? 1u : 0u});
  const u32 state = rt::read8(cpu, data + kPageDataState);
  // A caption is replaced in the idle state, and the byte at kTextShown is cleared on each idle
  // run that has one. On closing it is released and the pointer set to null, so the release
  // happens once even though closing takes many frames.
  if (state == kPageIdle) {
    if (changed)
      call_from<self, at::mn_80229A7C>(cpu, {data, rt::read8(cpu, data + kPageDataPage), rt::read16(cpu, kCursor)});
    if (const u32 text = rt::read32(cpu, data + kPageDataText); text != 0) rt::write8(cpu, text + kTextShown, 0);
  } else if (closing(state)) {
    if (const u32 text = rt::read32(cpu, data + kPageDataText); text != 0) {
      call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {text});
      rt::write32(cpu, data + kPageDataText, 0);
    }
  }
  // Last, because the caption, the picture and both highlight calls above still rely on the old
  // value.
  if (changed) rt::write8(cpu, data + kPageDataCursor, u8(rt::read16(cpu, kCursor)));
}

// The page object of the current page: its item panels in the slots of the
// selectable items, its picture and its caption.
void mn_8022B3A0(Cpu& cpu) {
  constexpr u32 self = at::mn_8022B3A0;
  constexpr u32 page_model = at::MenMainConTop_Top;
  constexpr u32 item_model = at::MenMainCursor_Top;
  rt::Frame frame = open_frame_at_least(cpu, self, kPartsSlot + 4 * kItemParts);
  const u32 sp = cpu.regs.gpr[1];
  const u32 state = cpu.regs.gpr[3] & 0xFF;
  const u32 page = rt::read8(cpu, kPage);
  const u32 entry = page_entry(page);
  const u32 count = rt::read8(cpu, entry + kPageItemCount);
  const u32 selected = rt::read16(cpu, kCursor) & 0xFF;
  // The number of selectable items is needed before the panels are placed: each used slot joint is
  // set to the frame of that number below, so the layout follows how many panels there are. A page
  // with four selectable items puts its slots at frame 4.
  u32 shown = 0;
  for (u32 i = 0; i < count; ++i)
    if (call_from<self, at::mn_80229938, 0>(cpu, {page, i}) != 0) ++shown;
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {6, 7, 128});
  const u32 root = call_from<self, at::TUL_JObjLoadJoint, 0>(cpu, {rt::read32(cpu, page_model + kModelJoint)});
  attach<self>(cpu, gobj, at::TUL_GObj_JObjKind, root);
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 4, 128});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_8022AFEC, 0});
  call_from<self, at::TUL_JObjAddAnimAll, 0>(
      cpu, {root, rt::read32(cpu, page_model + kModelAnims), rt::read32(cpu, page_model + kModelAnims + 4),
            rt::read32(cpu, page_model + kModelAnims + 8)});
  request_all<self, 0>(cpu, root, 0.0);
  const u32 data = allocate_record<self, 1629>(cpu, kPageRecordSize);
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::mn_8022EB04, data});
  rt::write8(cpu, data + kPageDataPage, u8(page));
  rt::write8(cpu, data + kPageDataCursor, u8(selected));
  rt::write8(cpu, data + kPageDataState, u8(state));
  rt::write32(cpu, data + kPageDataText, 0);
  // Each of the 42 joints is looked up by its own call and written straight into the record, so
  // page_joint can later find any of them by index without walking the tree.
  for (u32 i = 0; i < kPageJointCount; ++i) {
    clear_float_args_flag(cpu);
    call_from<self, at::lb_80011E24>(cpu, {root, data + kPageDataJoints + 4 * i, i, kEndOfIndices});
  }
  // An idle start skips this, so joint 3 keeps the frame 0 requested for the whole tree above. The
  // two opening states start it at their own range, which fn_8022AFEC then plays to its end.
  if (state != kPageIdle) {
    const u32 joint = page_joint(cpu, data, kOpenCloseJoint);
    if (state == kPageOpeningBack)
      request<self, 0>(cpu, joint, range_start(cpu, at::mn_803EB3B4));
    else if (state == kPageOpening)
      request<self, 1>(cpu, joint, range_start(cpu, at::mn_803EB39C));
    call_from<self, at::TUL_JObjAnim, 0>(cpu, {joint});
  }
  u32 slot_index = 0;
  for (u32 i = 0; i < count; ++i) {
    if (call_from<self, at::mn_80229938, 1>(cpu, {page, i}) == 0) continue;
    const u32 slot = page_joint(cpu, data, rt::read16(cpu, at::mn_803EAE68 + 2 * slot_index++));
    request<self, 2>(cpu, slot, f64(shown));
    call_from<self, at::TUL_JObjAnim, 1>(cpu, {slot});
    const u32 item = call_from<self, at::TUL_JObjLoadJoint, 1>(cpu, {rt::read32(cpu, item_model + kModelJoint)});
    call_from<self, at::TUL_JObjAddAnimAll, 1>(
        cpu, {item, rt::read32(cpu, item_model + kModelAnims), rt::read32(cpu, item_model + kModelAnims + 4),
              rt::read32(cpu, item_model + kModelAnims + 8)});
    const auto part = item_parts<self>(cpu, item, sp + kPartsSlot);
    const bool chosen = i == selected;
    request<self, 3>(cpu, part[0], range_start(cpu, at::mn_803EB360 + (chosen ? kRangeSize : 0)));
    call_from<self, at::TUL_JObjAnim, 2>(cpu, {part[0]});
    show_label<self, 1, 0, 4, 3>(cpu, part[1], chosen ? 1.0 : 0.0, entry, i);
    // An unselected panel starts part 2 at the end of its range, so it looks settled from the
    // first frame. mn_8022A440 starts the same range from the beginning, as there the change is
    // meant to be seen.
    request_all<self, 2>(cpu, part[2],
                         chosen ? range_start(cpu, at::mn_803EB378 + kRangeSize) : range_end(cpu, at::mn_803EB378));
    call_from<self, at::TUL_JObjAnimAll, 1>(cpu, {part[2]});
    if (chosen)
      request<self, 5>(cpu, part[3], range_start(cpu, at::mn_803EB390));
    else
      call_from<self, at::TUL_JObjSetFlagsAll, 0>(cpu, {part[3], kJointHidden});
    call_from<self, at::TUL_JObjAnim, 4>(cpu, {part[3]});
    if (!chosen) call_from<self, at::TUL_JObjSetFlagsAll, 1>(cpu, {part[4], kJointHidden});
    // The panel becomes a child of its slot joint only after it has been posed. slot_panels
    // depends on this link: it finds a panel again as the first child of its slot.
    call_from<self, at::TUL_JObjAddChild>(cpu, {slot, item});
  }
  if (const u32 pictures = rt::read32(cpu, entry + kPagePictures); pictures != 0) {
    const u32 picture = page_joint(cpu, data, kPictureJoint);
    request_all<self, 3>(cpu, picture, range_start(cpu, picture_range<self>(cpu, pictures, page, selected)));
    call_from<self, at::TUL_JObjAnimAll, 2>(cpu, {picture});
  }
  show_caption<self>(cpu, data, page, selected);
  cpu.regs.gpr[3] = gobj;
}

// Render and frame callbacks that hand the GObj's attached object to one
// engine function.
template <u32 Self, u32 Callee>
void pass_object(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, Self);
  call_from<Self, Callee>(cpu, {object_of(cpu, cpu.regs.gpr[3])});
}

// The GObj is also stored in mn_804D6BA8, because camera 1 reads the fog's colour through that
// word when it clears the screen. The fog thus has to exist before camera 1 first draws.
void mn_8022BCF8(Cpu& cpu) {
  constexpr u32 self = at::mn_8022BCF8;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {1, 2, 128});
  rt::write32(cpu, at::mn_804D6BA8, gobj);
  const u32 fog = call_from<self, at::TUL_FogLoadDesc>(cpu, {rt::read32(cpu, at::MenMain_fog)});
  attach<self>(cpu, gobj, at::TUL_GObj_FogKind, fog);
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::fn_8022BCD4, 1, 128});
  cpu.regs.gpr[3] = gobj;
}

template <u64 Camera1, u64 Camera2>
void set_camera_links(Cpu& cpu) {
  rt::write64(cpu, rt::read32(cpu, at::mn_804D6BAC) + kGObjRenderMask, Camera1);
  rt::write64(cpu, rt::read32(cpu, at::mn_804D6BB0) + kGObjRenderMask, Camera2);
}

// Camera 1 clears the screen to the fog's colour before it draws its links.
void fn_8022BDB4(Cpu& cpu) {
  constexpr u32 self = at::fn_8022BDB4;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fog = object_of(cpu, rt::read32(cpu, at::mn_804D6BA8));
  const u32 camera = object_of(cpu, gobj);
  // If the camera cannot be made current there is nothing to draw or to end, so the return skips
  // TUL_CObjEndCurrent too. Past this point the begin and end calls have to stay paired.
  if (call_from<self, at::TUL_CObjSetCurrent>(cpu, {camera}) == 0) return;
  call_from<self, at::TUL_SetEraseColor>(cpu,
                                         {rt::read8(cpu, fog + kFogColour), rt::read8(cpu, fog + kFogColour + 1),
                                          rt::read8(cpu, fog + kFogColour + 2), rt::read8(cpu, fog + kFogColour + 3)});
  call_from<self, at::TUL_CObjEraseScreen>(cpu, {camera, 1, 0, 1});
  call_from<self, at::TUL_GObj_80390ED0>(cpu, {gobj, 7});
  call_from<self, at::TUL_CObjEndCurrent>(cpu);
}

// The camera process: the described pose, swung about the interest by the
// C-stick of the first controller pushed beyond the dead zone.
bool inside_dead_zone(Cpu& cpu, f64 v) {
  return fcmp_less(cpu.regs, ppc::single_to_double(rt::read32(cpu, at::dead_zone_low)), v) &&
         fcmp_less(cpu.regs, v, ppc::single_to_double(rt::read32(cpu, at::dead_zone_high)));
}

// Gives multiplier * (v - edge) / divisor, with the edge taken from the side the stick is pushed
// to. Measuring from the edge and not from zero makes the swing begin smoothly instead of jumping
// when the stick leaves the dead zone. The operations round to single precision one by one, in the
// guest's order.
f64 stick_rate(Cpu& cpu, f64 v) {
  const auto constant = [&cpu](u32 addr) { return ppc::single_to_double(rt::read32(cpu, addr)); };
  if (inside_dead_zone(cpu, v)) return constant(at::stick_zero);
  const f64 edge =
      fcmp_less(cpu.regs, v, constant(at::stick_zero)) ? constant(at::dead_zone_low) : constant(at::dead_zone_high);
  return ppc::fmuls(constant(at::rate_multiplier), ppc::fdivs(ppc::fsubs(v, edge), constant(at::rate_divisor)));
}

// The process's vectors and matrix in its frame.
constexpr u32 kUpSlot = 0x14;
constexpr u32 kEyeVectorSlot = 0x20;
constexpr u32 kInterestSlot = 0x2C;
constexpr u32 kAxisSlot = 0x38;
constexpr u32 kRotationSlot = 0x44;
constexpr u32 kEyeSlotOfMotion = 0x74;
constexpr u32 kPadSize = 68;
constexpr u32 kPadStickX = 0x28;
constexpr u32 kPadStickY = 0x2C;

template <u32 K>
void swing(Cpu& cpu, u32 axis, f64 rate) {
  constexpr u32 self = at::mn_8022BA1C;
  const u32 sp = cpu.regs.gpr[1];
  set_fpr(cpu.regs, 1, ppc::fmuls(ppc::single_to_double(rt::read32(cpu, at::angle_factor)), rate));
  call_from<self, at::PSMTXRotAxisRad, K>(cpu, {sp + kRotationSlot, axis});
  call_from<self, at::PSMTXMultVec, K>(cpu, {sp + kRotationSlot, sp + kEyeVectorSlot, sp + kEyeVectorSlot});
}

void mn_8022BA1C(Cpu& cpu) {
  constexpr u32 self = at::mn_8022BA1C;
  rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 sp = cpu.regs.gpr[1];
  const u32 camera = object_of(cpu, cpu.regs.gpr[3]);
  f64 x = 0;
  f64 y = 0;
  // Stops at the first port with either axis pushed and keeps its values. If no port is pushed, x
  // and y hold the values of port 3, which are inside the dead zone, and the test below turns both
  // rates to zero.
  for (u32 port = 0; port < 4; ++port) {
    x = ppc::single_to_double(rt::read32(cpu, at::TUL_PadCopyStatus + kPadSize * port + kPadStickX));
    y = ppc::single_to_double(rt::read32(cpu, at::TUL_PadCopyStatus + kPadSize * port + kPadStickY));
    if (!(inside_dead_zone(cpu, x) && inside_dead_zone(cpu, y))) break;
  }
  f64 across = 0;
  f64 upward = 0;
  if (inside_dead_zone(cpu, x) && inside_dead_zone(cpu, y)) {
    across = upward = ppc::single_to_double(rt::read32(cpu, at::stick_zero));
  } else {
    across = stick_rate(cpu, x);
    upward = stick_rate(cpu, y);
  }
  // The camera is reset to its description before each swing, so the rotation does not add up from
  // frame to frame. The angle follows the stick directly, and a released stick brings the
  // described pose back.
  call_from<self, at::TUL_CObjInit>(cpu, {camera, rt::read32(cpu, at::MenMain_cam)});
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, sp + kUpSlot + i, rt::read32(cpu, at::mn_803B8500 + i));
  call_from<self, at::TUL_CObjGetEyeVector>(cpu, {camera, sp + kEyeVectorSlot});
  call_from<self, at::TUL_CObjGetInterest>(cpu, {camera, sp + kInterestSlot});
  // The cross product of up and eye vector is the sideways axis for the up and down swing. It is
  // normalized before use as a rotation axis. The vertical swing comes first and the swing about
  // the up vector second; swapping them would change the combined pose.
  call_from<self, at::PSVECCrossProduct>(cpu, {sp + kUpSlot, sp + kEyeVectorSlot, sp + kAxisSlot});
  call_from<self, at::PSVECNormalize>(cpu, {sp + kAxisSlot, sp + kAxisSlot});
  swing<0>(cpu, sp + kAxisSlot, upward);
  swing<1>(cpu, sp + kUpSlot, across);
  // The distance comes back in f1, and PSVECScale takes its factor from the same register. Nothing
  // that writes f1 may be put between these two calls.
  call_from<self, at::TUL_CObjGetEyeDistance>(cpu, {camera});
  call_from<self, at::PSVECScale>(cpu, {sp + kEyeVectorSlot, sp + kEyeVectorSlot});
  // The eye lies behind the interest along the rotated direction: eye = interest - direction *
  // distance. The swing therefore keeps the camera's distance and the point it looks at.
  call_from<self, at::PSVECSubtract>(cpu, {sp + kInterestSlot, sp + kEyeVectorSlot, sp + kEyeSlotOfMotion});
  call_from<self, at::TUL_CObjSetEyePosition>(cpu, {camera, sp + kEyeSlotOfMotion});
}

// The eye position is fetched into the frame and left unread.
constexpr u32 kEyeSlot = 8;

// Builds camera 1: fn_8022BDB4 draws it and mn_8022BA1C moves it. The GObj is stored in
// mn_804D6BAC, where set_camera_links looks for it, and returned in r3.
void mn_8022BE34(Cpu& cpu) {
  constexpr u32 self = at::mn_8022BE34;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {2, 3, 128});
  rt::write32(cpu, at::mn_804D6BAC, gobj);
  const u32 camera = call_from<self, at::TUL_CObjLoadDesc>(cpu, {rt::read32(cpu, at::MenMain_cam)});
  call_from<self, at::TUL_CObjGetEyePosition>(cpu, {camera, cpu.regs.gpr[1] + kEyeSlot});
  attach<self>(cpu, gobj, at::TUL_GObj_CameraKind, camera);
  call_from<self, at::GObj_SetupGXLinkMax>(cpu, {gobj, at::fn_8022BDB4, 0});
  rt::write64(cpu, gobj + kGObjRenderMask, kCamera1Links);
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::mn_8022BA1C, 0});
  cpu.regs.gpr[3] = gobj;
}

template <u32 Self, u32 K>
u32 text_canvas(Cpu& cpu, u32 camera, u32 link) {
  return call_from<Self, at::TUL_SisLib_803A611C, K>(cpu, {0, camera, 7, 8, 128, link, 128, 0});
}

// Takes camera 1's GObj in r3 and makes its canvas first, then builds camera 2 with a canvas of
// its own. Camera 2 uses the same description and the same process as camera 1, so both views
// swing alike. It is drawn through TUL_GObj_803910D8, while the clearing callback fn_8022BDB4
// belongs to camera 1.
void mn_8022BEDC(Cpu& cpu) {
  constexpr u32 self = at::mn_8022BEDC;
  rt::Frame frame = open_frame_of(cpu, self);
  rt::write8(cpu, at::mn_804D6BB5, u8(text_canvas<self, 0>(cpu, cpu.regs.gpr[3], 5)));
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {2, 3, 128});
  rt::write32(cpu, at::mn_804D6BB0, gobj);
  const u32 camera = call_from<self, at::TUL_CObjLoadDesc>(cpu, {rt::read32(cpu, at::MenMain_cam)});
  attach<self>(cpu, gobj, at::TUL_GObj_CameraKind, camera);
  call_from<self, at::GObj_SetupGXLinkMax>(cpu, {gobj, at::TUL_GObj_803910D8, 0});
  rt::write64(cpu, gobj + kGObjRenderMask, kCamera2Links);
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::mn_8022BA1C, 0});
  rt::write8(cpu, at::mn_804D6BB4, u8(text_canvas<self, 1>(cpu, gobj, 7)));
}

// Turns a colour index from 0 to 4 into the address of that colour. For an index outside that span
// r3 is returned unchanged, so the caller gets its own argument back.
void mn_8022BFBC(Cpu& cpu) {
  constexpr u32 colours[] = {at::mn_804D4B50, at::mn_804D4B54, at::mn_804D4B58, at::mn_804D4B5C, at::mn_804D4B60};
  const i32 index = i32(cpu.regs.gpr[3]);
  if (index >= 0 && index <= 4) cpu.regs.gpr[3] = colours[index];
}

// A switch through the guest's jump table: each case block gives one colour
// index; a table word elsewhere in the function is no block of it, one
// outside the function goes on there.
void mn_8022C010(Cpu& cpu) {
  constexpr u32 self = at::mn_8022C010;
  constexpr u32 kFirstCase = 0x8022C040;
  constexpr u32 kCaseStride = 8;
  const u32 page = cpu.regs.gpr[3];
  if (page == kTopPage) {
    cpu.regs.gpr[3] = cpu.regs.gpr[4];
    return;
  }
  if (page > kLastPage) return;
  const u32 target = rt::read32(cpu, at::mn_803EB9B0 + 4 * page);
  if (target >= self && target < at::mn_8022C068) {
    const u32 offset = target - kFirstCase;
    if (target < kFirstCase || offset % kCaseStride != 0) no_block("mn_8022C010", target);
    cpu.regs.gpr[3] = offset / kCaseStride;
    return;
  }
  jump_guest(cpu, target);
}

// Moves the first light of the chain that carries the target flag toward the
// target colour by 1/steps of the difference per channel; 0 steps copies it.
void step_light_colour(Cpu& cpu, u32 light, i32 steps) {
  while ((rt::read16(cpu, light + kLightFlags) & kTargetLight) == 0) light = rt::read32(cpu, light + kLightNext);
  const u32 target = rt::read32(cpu, kLightColor);
  for (u32 c = 0; c < 3; ++c) {
    const u32 want = rt::read8(cpu, target + c);
    if (steps == 0) {
      rt::write8(cpu, light + kLightColour + c, u8(want));
      continue;
    }
    const u32 have = rt::read8(cpu, light + kLightColour + c);
    if (want == have) continue;
    // The division is signed and drops the remainder. Going from 200 to 100 in 4 steps adds -100 /
    // 4 = -25 and gives 175. A difference smaller than the step count adds 0, so callers have to
    // lower the count and finish with 0, which copies the colour exactly.
    rt::write8(cpu, light + kLightColour + c, u8(have + ppc::divw(want - have, u32(steps))));
  }
}

// The step count is the third argument, in r5. The second one, in r4, plays no part, because the
// target comes from kLightColor; that word has to be written before this call.
void mn_8022C068(Cpu& cpu) { step_light_colour(cpu, cpu.regs.gpr[3], i32(cpu.regs.gpr[5])); }

// The colour of the menu position through a switch table whose words are
// case blocks of Self (each one `li rN, index`); none for a page beyond the
// table or an index beyond the five colours. A word outside Self goes on
// there and leaves no colour either.
enum class Colour { found, none, left };

template <u32 Self, u32 End>
Colour position_colour(Cpu& cpu, u32 table, const char* name, u32& colour) {
  const u32 page = rt::read8(cpu, kPage);
  u32 index = rt::read16(cpu, kCursor);
  if (page > kLastPage) return Colour::none;
  if (page != kTopPage) {
    const u32 target = rt::read32(cpu, table + 4 * page);
    if (target < Self || target >= End) {
      jump_guest(cpu, target);
      return Colour::left;
    }
    const u32 insn = rt::read32(cpu, target);
    if ((insn & 0xFC1F0000u) != 0x38000000u) no_block(name, target);
    index = u32(i32(i16(insn & 0xFFFF)));
  }
  if (index > 4) return Colour::none;
  colour = at::mn_804D4B50 + 4 * index;
  return Colour::found;
}

// Without a colour the guest would read a register no path set.
bool has_colour(Cpu& cpu, Colour found) {
  if (found == Colour::none) rt::check_unset_register(cpu);
  return found == Colour::found;
}

constexpr u32 kFadeFrames = 16;

// The light's process. When the menu position asks for another colour, the fade counter starts at
// 16 and the first step follows in the same frame with 15. A difference of 150 then moves by 150 /
// 15 = 10, next by 140 / 14 = 10, and so on evenly, until the sixteenth frame runs with 0 steps
// and copies the exact colour.
void fn_8022C128(Cpu& cpu) {
  constexpr u32 self = at::fn_8022C128;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 light = object_of(cpu, cpu.regs.gpr[3]);
  call_from<self, at::TUL_LObjAnimAll>(cpu, {light});
  u32 colour = 0;
  if (!has_colour(cpu, position_colour<self, at::mn_8022C304>(cpu, at::mn_803EBA38, "fn_8022C128", colour))) return;
  // The comparison is between colour addresses, not colour values. A change in the middle of a
  // fade starts the count again from the colour reached so far.
  if (rt::read32(cpu, kLightColor) != colour) {
    rt::write8(cpu, kLightFade, kFadeFrames);
    rt::write32(cpu, kLightColor, colour);
  }
  const u8 fade = rt::read8(cpu, kLightFade);
  if (fade == 0) return;
  rt::write8(cpu, kLightFade, u8(fade - 1));
  step_light_colour(cpu, light, fade - 1);
}

// Builds the light GObj on graphics link 0 and gives it its colour at once. The fade counter is
// zeroed and kLightColor is written before the step with 0, so fn_8022C128 finds the wanted colour
// in place and starts no fade. Without a colour the return leaves the light built but its colour
// untouched.
void mn_8022C304(Cpu& cpu) {
  constexpr u32 self = at::mn_8022C304;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {3, 4, 128});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_LObjCallback, 0, 128});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_8022C128, 0});
  const u32 light = call_from<self, at::lb_80011AC4>(cpu, {rt::read32(cpu, at::MenMain_lights)});
  attach<self>(cpu, gobj, at::TUL_GObj_LightKind, light);
  rt::write8(cpu, kLightFade, 0);
  u32 colour = 0;
  if (!has_colour(cpu, position_colour<self, at::mn_8022C4F4>(cpu, at::mn_803EBAC0, "mn_8022C304", colour))) return;
  rt::write32(cpu, kLightColor, colour);
  step_light_colour(cpu, light, 0);
}

// The page handlers: each page's input process, one table per page. Their
// guest code holds the confirm branch (its items in cursor order), then
// back, up and down; the calls of the branches not taken are counted dry.
enum class Act : u8 { none, open, exit, submenu, sound_test };

// What one menu item does on a confirm. `value` is read for open and exit, while `entry` and the
// arguments are read for the two submenu kinds. A default item does nothing and fills the places
// that cannot be selected.
struct Item {
  Act act = Act::none;
  u32 value = 0;  // the page opened or the exit value
  u32 entry = 0;  // the submenu started
  u32 args = 0;   // how many of first, second it takes
  u32 first = 0;
  u32 second = 0;
};
constexpr Item open(u32 page) { return {Act::open, page}; }
constexpr Item exit_with(u32 value) { return {Act::exit, value}; }
constexpr Item submenu(u32 entry) { return {Act::submenu, 0, entry}; }
constexpr Item submenu(u32 entry, u32 first) { return {Act::submenu, 0, entry, 1, first}; }
constexpr Item submenu(u32 entry, u32 first, u32 second) { return {Act::submenu, 0, entry, 2, first, second}; }

// Describes one input page for page_handler, which is built once per page from a constant of this
// type. parent and parent_cursor have to match the parent's table, so that a back lands on the
// item that opened the page: page 28 names page 5 and cursor 3, and entry 3 of page 5 is open(28).
struct PageHandler {
  u32 page;
  u32 items;          // the item count; 0: the page table's
  bool checked;       // moves skip the items that cannot be selected
  // It matters for which value the guest passes: the page byte in memory or a literal page number.
  bool checks_field;  // ... asking with the `page` field, not the constant
  bool locks;         // the confirm sets the input lock
  bool records_port;  // the confirm records the confirming port
  bool exit_records_port;
  u32 parent;
  u32 parent_cursor;
  // In cursor order, and also in the order of the guest's code, as confirm walks through it to
  // number the calls. Moving an entry changes both the menu and the call numbers.
  std::array<Item, 10> actions;
};

constexpr u32 kMenuConfirm = 0x10;
constexpr u32 kMenuBack = 0x20;
constexpr u32 kMenuUp = 0x01;
constexpr u32 kMenuDown = 0x02;
constexpr u32 kOpening = 1;
constexpr u32 kOpeningBack = 3;

// The action list stays empty because confirm treats page 0 apart: there the cursor plus one is
// the page to open.
constexpr PageHandler kTop{0, 0, true, false, true, false, false, 0, 0, {}};
// Without `locks` the confirm itself sets no input lock. Items that open a page still get one from
// switch_page.
constexpr PageHandler kPage1{
    1,    0,     true, false, false,
    true, false, 0,    0,     {open(6), submenu(at::mnEvent_8024E838, 0, 1), {}, open(9), exit_with(28)}};
constexpr PageHandler kPage2{
    2,     5,
    false, false,
    true,  false,
    false, 0,
    1,     {exit_with(2), exit_with(27), open(12), submenu(at::mn_80231714), submenu(at::mnName_8023AC40)}};
constexpr PageHandler kPage3{3,    4,     true, false, true,
                             true, false, 0,    2,     {exit_with(11), exit_with(12), {}, exit_with(13)}};
constexpr PageHandler kPage4{4,
                             0,
                             true,
                             false,
                             true,
                             false,
                             false,
                             0,
                             3,
                             {submenu(at::mnVibration_Init, 1),
                              submenu(at::mnSound_8024A09C, 1),
                              submenu(at::mnDeflicker_8024A6C4, 1),
                              {},
                              submenu(at::mnLanguage_8024C5C0, 1),
                              submenu(at::mnDataDel_80250170)}};
// The third entry is written out because its kind is different: a sound_test item makes two other
// audio calls in place of the accept sound. It takes one argument, 1, and its selection depends on
// the saved data through mn_80229938.
constexpr PageHandler kPage5{5,
                             5,
                             true,
                             false,
                             false,
                             false,
                             false,
                             0,
                             4,
                             {submenu(at::mnSnap_80257F24),
                              submenu(at::mnGallery_80259868),
                              {Act::sound_test, 0, at::mnSoundTest_8024BEE0, 1, 1},
                              open(28),
                              submenu(at::mnInfo_80252758)}};
constexpr PageHandler kPage6{6, 3, true, false, true, true, false, 1, 0, {exit_with(3), exit_with(4), exit_with(5)}};
// The confirming port is recorded for the two exit items alone, after the accept sound; the
// submenu item skips it. On pages with records_port it is recorded once, before the cursor is even
// read.
constexpr PageHandler kPage9{9,     0,    true, true, true,
                             false, true, 1,    3,    {exit_with(15), exit_with(32), submenu(at::mnHyaku_8024CD64, 0)}};
constexpr PageHandler kPage12{12,
                              0,
                              true,
                              true,
                              true,
                              false,
                              false,
                              2,
                              2,
                              {exit_with(10), exit_with(31), exit_with(16), exit_with(30), exit_with(29), exit_with(17),
                               exit_with(42), exit_with(44), exit_with(19), exit_with(18)}};
constexpr PageHandler kPage28{
    28,    3,
    false, false,
    true,  false,
    false, 5,
    3,     {submenu(at::mnDiagram_Init, 1, 1), submenu(at::mnInfoBonus_80252F8C), submenu(at::mnCount_Create)}};

void play(Sites& s, u32 sound) { s.call(at::lbAudioAx_80024030, {sound}); }

void record_port(Sites& s) { s.call(at::gm_801677E8, {confirming_port(s)}); }

// The exit value has to be in the exit data before gm_801A4B60 is called. In a dry pass the
// address is 0, so the write is skipped and the two calls are counted.
void leave_scene(Sites& s, u32 value) {
  const u32 exit_data = s.call(at::gm_GetCurrentSceneExitData);
  if (!s.dry) rt::write8(s.cpu(), exit_data, u8(value));
  s.call(at::gm_801A4B60);
}

// A submenu builds its own scene objects, after which `own`, the GObj of the running page handler,
// is freed. The open case does not free it here, because switch_page frees the running GObj
// itself. Freeing comes last so that the handler's object is still there during the submenu's
// start.
void run_item(Sites& s, const PageHandler& h, const Item& item, u32 own) {
  switch (item.act) {
    case Act::none: return;
    case Act::open:
      play(s, interface_sound::kAccept);
      switch_page(s, item.value, 0, kOpening);
      return;
    case Act::exit:
      play(s, interface_sound::kAccept);
      if (h.exit_records_port) record_port(s);
      leave_scene(s, item.value);
      return;
    case Act::submenu: play(s, interface_sound::kAccept); break;
    case Act::sound_test:
      s.call(at::lbAudioAx_80023694);
      s.call(at::lbAudioAx_800236DC);
      break;
  }
  if (item.args == 0) s.call(item.entry);
  if (item.args == 1) s.call(item.entry, {item.first});
  if (item.args == 2) s.call(item.entry, {item.first, item.second});
  s.call(at::TUL_GObjFree, {own});
}

// Sets kConfirmed to 1 before a page is switched, since the panel and the old page object read it
// later to choose the forward animations.
void confirm(Sites& s, const PageHandler& h, u32 own) {
  Cpu& cpu = s.cpu();
  const bool dry = s.dry;
  if (!dry) {
    if (h.locks) rt::write16(cpu, kInputLock, kPageChangeLock);
    rt::write8(cpu, kConfirmed, 1);
  }
  if (h.records_port) record_port(s);
  const u32 cursor = rt::read16(cpu, kCursor);
  if (h.page == kTopPage) {
    play(s, interface_sound::kAccept);
    if (!dry) rt::write8(cpu, kPrevPage, rt::read8(cpu, kPage));
    // Beyond the five items the guest has no target page.
    if (!dry && cursor > 4) {
      rt::check_unset_register(cpu);
      s.dry = true;
    }
    switch_page(s, cursor + 1, 0, kOpening);
    s.dry = dry;
    return;
  }
  // Walks through the whole action list with one entry at most running for real. On page 6 with
  // cursor 1, item 0 is counted dry first, so the accept sound of item 1 correctly goes out from
  // the second site and not the first. The caller's dry state is restored afterwards.
  for (u32 i = 0; i < h.actions.size(); ++i) {
    s.dry = dry || i != cursor;
    run_item(s, h, h.actions[i], own);
  }
  s.dry = dry;
}

// kConfirmed is cleared before the switch so that the closing and panel animations run backward.
// The top page has no parent: a back there sets the input lock and leaves the scene with exit
// value 0.
void back(Sites& s, const PageHandler& h) {
  play(s, interface_sound::kBack);
  if (!s.dry) rt::write8(s.cpu(), kConfirmed, 0);
  if (h.page != kTopPage) {
    switch_page(s, h.parent, h.parent_cursor, kOpeningBack);
    return;
  }
  if (!s.dry) rt::write16(s.cpu(), kInputLock, kPageChangeLock);
  leave_scene(s, 0);
}

// Steps the cursor with wrap-around at both ends and, on checked pages, goes on until it meets a
// selectable item. On page 3, moving down from 1 passes over 2, which is fixed as unselectable,
// and stops at 3. The loop needs at least one selectable item on the page to end.
void move(Sites& s, const PageHandler& h, bool up) {
  Cpu& cpu = s.cpu();
  play(s, interface_sound::kStep);
  // Drawn ahead of the dry return, so that the check in the up branch takes its number even when
  // only the down branch runs.
  const u32 k = h.checked ? s.number(at::mn_80229938) : 0;
  if (s.dry) return;
  const u32 items = h.items != 0 ? h.items : rt::read8(cpu, page_entry(h.page) + kPageItemCount);
  for (;;) {
    const u32 cursor = rt::read16(cpu, kCursor);
    const u32 next = up ? (cursor == 0 ? items - 1 : cursor - 1) : (cursor + 1 == items ? 0 : cursor + 1);
    rt::write16(cpu, kCursor, u16(next));
    if (!h.checked) return;
    const u32 page = h.checks_field ? rt::read8(cpu, kPage) : h.page;
    if (s.call_at(at::mn_80229938, k, {page, rt::read16(cpu, kCursor)}) != 0) return;
  }
}

template <u32 Self, const PageHandler& H>
void page_handler(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, Self);
  const u32 own = cpu.regs.gpr[3];
  Sites s(cpu);
  const u32 events = s.call(at::mn_80229624, {menu_input::kAllPorts});
  // The 32 event bits are stored as a 64-bit value with the upper half zero.
  rt::write64(cpu, kEvents, events);
  u32 first = 0;
  for (const u32 bit : {kMenuConfirm, kMenuBack, kMenuUp, kMenuDown}) {
    if ((events & bit) != 0) {
      first = bit;
      break;
    }
  }
  s.dry = first != kMenuConfirm;
  confirm(s, H, own);
  s.dry = first != kMenuBack;
  back(s, H);
  s.dry = first != kMenuUp;
  move(s, H, true);
  s.dry = first != kMenuDown;
  move(s, H, false);
}

// Returns at once unless mn_8022F218 reports something, and also on the top page. Otherwise it
// shuts the menu down in order: sound, outstanding card tasks, then the scene's objects and texts,
// and finally the exit. The exit value is written before gm_801A4B60, as in leave_scene.
void mnMain_Scene_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::mnMain_Scene_OnFrame;
  rt::Frame frame = open_frame_of(cpu, self);
  if (call_from<self, at::mn_8022F218>(cpu) == 0 || rt::read8(cpu, kPage) == kTopPage) return;
  call_from<self, at::lbAudioAx_80023694>(cpu);
  call_from<self, at::lbAudioAx_80024030>(cpu, {0});
  call_from<self, at::mn_8022F268>(cpu);
  call_from<self, at::gm_801603B0>(cpu);
  call_from<self, at::lbCardNew_CompleteAllTasks>(cpu, {kSaveDone});
  call_from<self, at::lbMzmv_8001F800>(cpu);
  call_from<self, at::mn_8022EBDC>(cpu);
  call_from<self, at::TUL_SisLib_803A5E70>(cpu);
  rt::write8(cpu, call_from<self, at::gm_GetCurrentSceneExitData>(cpu), kResetExit);
  call_from<self, at::gm_801A4B60>(cpu);
}

// The archive's symbols and where each goes: the background's model record,
// the camera, lights and fog, then the other model records in address order.
constexpr u32 kModelRecords = 20;
constexpr u32 kSymbolCount = 4 * kModelRecords + 3;
constexpr u32 kFirstSymbolName = 0x803EBB70;
constexpr u32 kLastSymbolName = 0x803EC59C;
constexpr u32 kArgumentRegisters = 8;                    // r3..r10
constexpr u32 kArchiveArguments = 2 + 2 * kSymbolCount;  // the file, the pairs and the end
constexpr u32 kStackArguments = 8;                       // the caller's parameter area
constexpr u32 kEnterEyeSlot = kStackArguments + 4 * (kArchiveArguments - kArgumentRegisters);
constexpr u32 kEnterFrame = kEnterEyeSlot + 12;

// The three single symbols interrupt the run of model records, so later symbols are set back by 3.
// Symbol 7 goes to word 4, the start of MenMainPanel_Top at 0x804A0518, and the last one, 82, to
// word 79, the end of the twentieth record.
u32 symbol_destination(u32 i) {
  if (i < 4) return at::MenMainBack_Top + 4 * i;
  if (i == 4) return at::MenMain_cam;
  if (i == 5) return at::MenMain_lights;
  if (i == 6) return at::MenMain_fog;
  return at::MenMainBack_Top + 4 * (i - 3);
}

// The symbol names stand one string after another, on word boundaries or
// packed; a table that ends elsewhere than at the unit's last name is not
// the unit's.
std::array<u32, kSymbolCount> symbol_names(Cpu& cpu) {
  std::array<u32, kSymbolCount> names{};
  for (const u32 alignment : {4u, 1u}) {
    u32 addr = kFirstSymbolName;
    for (u32 i = 0; i < kSymbolCount; ++i) {
      names[i] = addr;
      while (rt::read8(cpu, addr) != 0) ++addr;
      addr = (addr + alignment) & ~(alignment - 1);
    }
    if (names[kSymbolCount - 1] == kLastSymbolName) return names;
  }
  vozaz("mnMain_Scene_OnEnter: the archive's symbol names do not end at 0x803ec59c");
}

// The menu archive, its symbols into their destinations: the first pairs in
// registers, the rest in the parameter area of the frame, then the end.
void load_menu_archive(Cpu& cpu) {
  constexpr u32 self = at::mnMain_Scene_OnEnter;
  const auto names = symbol_names(cpu);
  const u32 sp = cpu.regs.gpr[1];
  std::array<u32, kArchiveArguments> args{};
  args[0] = at::text_1727;
  for (u32 i = 0; i < kSymbolCount; ++i) {
    args[1 + 2 * i] = symbol_destination(i);
    args[2 + 2 * i] = names[i];
  }
  args[kArchiveArguments - 1] = 0;
  // The registers are filled by hand because the argument list is far longer than the eight that
  // fit. No guest call may come between this loop and the archive call, or r3 to r10 would be
  // lost.
  for (u32 i = 0; i < kArgumentRegisters; ++i) cpu.regs.gpr[3 + i] = args[i];
  for (u32 i = kArgumentRegisters; i < kArchiveArguments; ++i)
    rt::write32(cpu, sp + kStackArguments + 4 * (i - kArgumentRegisters), args[i]);
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols>(cpu);
  rt::write32(cpu, at::mn_804D6BB8, cpu.regs.gpr[3]);
}

// The scene's entry: the archive and texts when asked, then the lights,
// fog, cameras, background, panel and first page, the music and a save.
void mnMain_Scene_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::mnMain_Scene_OnEnter;
  rt::Frame frame = open_frame_at_least(cpu, self, kEnterFrame);
  const u32 enter = cpu.regs.gpr[3];
  rt::write16(cpu, kInputLock, kEntryLock);
  rt::write16(cpu, kInputLock + 2, 0);
  rt::write32(cpu, kInputLock + 4, 0);
  rt::write64(cpu, kEvents, 0);
  rt::write8(cpu, kPage, rt::read8(cpu, enter + kEnterPage));
  rt::write8(cpu, kPrevPage, rt::read8(cpu, enter + kEnterPage));
  rt::write16(cpu, kCursor, rt::read8(cpu, enter + kEnterCursor));
  rt::write32(cpu, at::mn_804D6BAC, 0);
  rt::write32(cpu, at::mn_804D6BB0, 0);
  // With the flag at 0 nothing is loaded here, so the model records and the camera, lights and fog
  // words must still hold the addresses from an earlier load.
  if (rt::read8(cpu, enter + kEnterLoad) != 0) {
    load_menu_archive(cpu);
    if (call_from<self, at::lbLang_IsSavedLanguageUS>(cpu) != 0)
      call_from<self, at::TUL_SisLib_803A62A0, 0>(cpu, {0, at::text_1811, at::text_1812});
    else
      call_from<self, at::TUL_SisLib_803A62A0, 1>(cpu, {0, at::text_1813, at::text_1812});
    call_from<self, at::TUL_SisLib_803A62A0, 2>(cpu, {3, at::text_1814, at::text_1815});
    call_from<self, at::gm_801BA8FC>(cpu);
    call_from<self, at::lbAudioAx_8002392C>(cpu);
  }

  const u32 lights = call_from<self, at::GObj_Create, 0>(cpu, {3, 4, 128});
  call_from<self, at::GObj_SetupGXLink, 0>(cpu, {lights, at::TUL_GObj_LObjCallback, 0, 128});
  call_from<self, at::TUL_GObj_SetupProc, 0>(cpu, {lights, at::fn_8022C128, 0});
  const u32 light = call_from<self, at::lb_80011AC4>(cpu, {rt::read32(cpu, at::MenMain_lights)});
  attach<self, 0>(cpu, lights, at::TUL_GObj_LightKind, light);
  rt::write8(cpu, kLightFade, 0);
  // The position gives a colour index, the index a colour address, and that goes into kLightColor.
  // The step call that follows passes the fade count, just set to 0, so the light takes the colour
  // at once.
  const u32 colour = call_from<self, at::mn_8022C010>(cpu, {rt::read8(cpu, kPage), rt::read16(cpu, kCursor)});
  rt::write32(cpu, kLightColor, call_from<self, at::mn_8022BFBC>(cpu, {colour}));
  call_from<self, at::mn_8022C068>(cpu, {light, colour, rt::read8(cpu, kLightFade)});

  const u32 fog = call_from<self, at::GObj_Create, 1>(cpu, {1, 2, 128});
  // Stored before camera 1 is built, whose render callback finds the clear colour through this
  // word.
  rt::write32(cpu, at::mn_804D6BA8, fog);
  attach<self, 1>(cpu, fog, at::TUL_GObj_FogKind,
                  call_from<self, at::TUL_FogLoadDesc>(cpu, {rt::read32(cpu, at::MenMain_fog)}));
  call_from<self, at::GObj_SetupGXLink, 1>(cpu, {fog, at::fn_8022BCD4, 1, 128});

  const u32 camera1 = call_from<self, at::GObj_Create, 2>(cpu, {2, 3, 128});
  rt::write32(cpu, at::mn_804D6BAC, camera1);
  const u32 c1 = call_from<self, at::TUL_CObjLoadDesc, 0>(cpu, {rt::read32(cpu, at::MenMain_cam)});
  call_from<self, at::TUL_CObjGetEyePosition>(cpu, {c1, cpu.regs.gpr[1] + kEnterEyeSlot});
  attach<self, 2>(cpu, camera1, at::TUL_GObj_CameraKind, c1);
  call_from<self, at::GObj_SetupGXLinkMax, 0>(cpu, {camera1, at::fn_8022BDB4, 0});
  rt::write64(cpu, camera1 + kGObjRenderMask, kCamera1Links);
  call_from<self, at::TUL_GObj_SetupProc, 1>(cpu, {camera1, at::mn_8022BA1C, 0});
  // Camera 1's canvas is made before camera 2 exists, on a link that lies in camera 1's mask.
  rt::write8(cpu, at::mn_804D6BB5, u8(text_canvas<self, 0>(cpu, camera1, 5)));

  const u32 camera2 = call_from<self, at::GObj_Create, 3>(cpu, {2, 3, 128});
  rt::write32(cpu, at::mn_804D6BB0, camera2);
  attach<self, 3>(cpu, camera2, at::TUL_GObj_CameraKind,
                  call_from<self, at::TUL_CObjLoadDesc, 1>(cpu, {rt::read32(cpu, at::MenMain_cam)}));
  call_from<self, at::GObj_SetupGXLinkMax, 1>(cpu, {camera2, at::TUL_GObj_803910D8, 0});
  rt::write64(cpu, camera2 + kGObjRenderMask, kCamera2Links);
  call_from<self, at::TUL_GObj_SetupProc, 2>(cpu, {camera2, at::mn_8022BA1C, 0});
  rt::write8(cpu, at::mn_804D6BB4, u8(text_canvas<self, 1>(cpu, camera2, 7)));

  const u32 background = call_from<self, at::GObj_Create, 4>(cpu, {4, 5, 128});
  const u32 joint = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::MenMainBack_Top + kModelJoint)});
  attach<self, 4>(cpu, background, at::TUL_GObj_JObjKind, joint);
  call_from<self, at::GObj_SetupGXLink, 2>(cpu, {background, at::TUL_GObj_JObjCallback, 2, 128});
  call_from<self, at::TUL_GObj_SetupProc, 3>(cpu, {background, at::mn_8022EAE0, 0});
  call_from<self, at::TUL_JObjAddAnimAll>(cpu, {joint, rt::read32(cpu, at::MenMainBack_Top + kModelAnims),
                                                rt::read32(cpu, at::MenMainBack_Top + kModelAnims + 4),
                                                rt::read32(cpu, at::MenMainBack_Top + kModelAnims + 8)});
  request_all<self>(cpu, joint, 0.0);
  call_from<self, at::TUL_JObjAnimAll>(cpu, {joint});

  call_from<self, at::mn_80229DC0>(cpu);
  // Two pages have screens of their own. Page 33 hands over the entry cursor and page 7 the low
  // byte of what gm_801BEB80 returns, and neither gets the ordinary page object or input process
  // from this function.
  if (const u32 page = rt::read8(cpu, enter + kEnterPage); page == kHundredPage) {
    call_from<self, at::mnHyaku_8024CD64>(cpu, {rt::read8(cpu, enter + kEnterCursor)});
  } else if (page == kEventPage) {
    call_from<self, at::mnEvent_8024E838>(cpu, {call_from<self, at::gm_801BEB80>(cpu) & 0xFF, 0});
  } else {
    const u32 input = call_from<self, at::GObj_Create, 5>(cpu, {0, 1, 128});
    const u32 proc = rt::read32(cpu, page_entry(page) + kPageProc);
    // A page without an input process gets the top page's handler here. The page object is built
    // idle, so the first page appears without an opening animation.
    call_from<self, at::TUL_GObj_SetupProc, 4>(cpu, {input, proc != 0 ? proc : at::mn_8022DB10, 0});
    call_from<self, at::mn_8022B3A0>(cpu, {kPageIdle});
  }
  call_from<self, at::lbAudioAx_80023F28>(cpu, {call_from<self, at::gmMainLib_8015ECB0>(cpu)});
  call_from<self, at::lbCardGame_SaveChanges>(cpu);
}

// Turns the selection number into a character kind and leaves the answer of gm_IsCKindUnlocked in
// r3 as its own result. Both numbers are cut to a byte on the way.
void mn_IsFighterUnlocked(Cpu& cpu) {
  constexpr u32 self = at::mn_IsFighterUnlocked;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 kind = call_from<self, at::gm_SelKindToCKind>(cpu, {cpu.regs.gpr[3] & 0xFF});
  call_from<self, at::gm_IsCKindUnlocked>(cpu, {kind & 0xFF});
}

// slw and srw: a shift amount with bit 0x20 set gives 0.
u32 shift_left(u32 x, u32 n) { return (n & 0x20) != 0 ? 0 : x << (n & 31); }
u32 shift_right(u32 x, u32 n) { return (n & 0x20) != 0 ? 0 : x >> (n & 31); }

// Sets or clears bit n of the 64-bit set at offset 8 of the game preferences. The mask is built
// from two 32-bit halves: for n = 5 the high half is 0 and the low half 32, and for n = 35 the
// high half is 1 << 3 = 8 and the low half 0, because shift amounts with bit 0x20 set give 0.
void mn_8022E978(Cpu& cpu) {
  constexpr u32 self = at::mn_8022E978;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 n = cpu.regs.gpr[3];
  const bool on = (cpu.regs.gpr[4] & 0xFF) != 0;
  const u32 set = call_from<self, at::gmMainLib_GetGamePrefs>(cpu) + 8;
  const u64 bit = (u64(shift_right(1, 32 - n) | shift_left(1, n - 32)) << 32) | shift_left(1, n);
  const u64 value = rt::read64(cpu, set);
  rt::write64(cpu, set, on ? value | bit : value & ~bit);
}

// The `width` low digits of `value`, the units digit last, then the end byte.
template <u32 Self>
void write_digits(Cpu& cpu, u32 text, u32 width, u32 value) {
  for (u32 i = 0; i < width; ++i)
    rt::write8(cpu, text + width - 1 - i, u8('0' + call_from<Self, at::mn_GetDigitAt>(cpu, {value, i})));
  rt::write8(cpu, text + width, rt::read8(cpu, at::null_terminator));
}

// Writes a number at its natural width, without leading zeros, by asking mn_GetDigitCount first.
// Zero takes one digit. Both arguments are saved before that call overwrites r3.
void mn_8022EA08(Cpu& cpu) {
  constexpr u32 self = at::mn_8022EA08;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 text = cpu.regs.gpr[3];
  const u32 value = cpu.regs.gpr[4];
  write_digits<self>(cpu, text, call_from<self, at::mn_GetDigitCount>(cpu, {value}), value);
}

// Writes a number at the fixed width in r4, padded with zeros on the left or cut there.
void mn_8022EA78(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::mn_8022EA78);
  write_digits<at::mn_8022EA78>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

// Position 0 is the units digit. For 507 and position 1, 507 / 10 = 50 and the remainder by 10 is
// 0; position 2 gives 5. Division and remainder are signed, so the digits are meant for values
// that are not negative as 32-bit integers.
void mn_GetDigitAt(Cpu& cpu) {
  constexpr u32 self = at::mn_GetDigitAt;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 value = cpu.regs.gpr[3];
  const u32 power = call_from<self, at::powi>(cpu, {10, cpu.regs.gpr[4]});
  cpu.regs.gpr[3] = remainder_signed(ppc::divw(value, power), 10);
}

// Ten to the tenth wraps in 32 bits: larger magnitudes are counted as 11.
constexpr u32 kMostDigits = 10;

// Counts how many powers of ten still give a quotient other than zero: 507 gives 507, 50, 5 and
// then 0, so three digits. Zero is handled apart, as the loop would count no digit for it.
void mn_GetDigitCount(Cpu& cpu) {
  constexpr u32 self = at::mn_GetDigitCount;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 value = cpu.regs.gpr[3];
  if (value == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  u32 n = 0;
  while (n <= kMostDigits && ppc::divw(value, call_from<self, at::powi>(cpu, {10, n})) != 0) ++n;
  cpu.regs.gpr[3] = n;
}

// Calls mn_8022F0F0 once for each number from 1 to 8. These cover the second argument of the
// GObj_Create calls here, 1 to 7, and the 8 that text_canvas passes, so an object created with a
// higher number would be left out.
void mn_8022EBDC(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::mn_8022EBDC);
  for (u32 link = 1; link <= 8; ++link) call_from<at::mn_8022EBDC, at::mn_8022F0F0>(cpu, {link});
}

// Each row ties a guest address to its host function and says what the function returns in r3.
// Rows must stand in ascending address order, which the static_assert below enforces at compile
// time. For template rows the address in the template argument has to repeat the one in the first
// column, as it selects the frame size and the call sites.
constexpr Port kPorts[] = {
    {at::mn_802295AC, mn_802295AC, rt::return_kind::r3_byte},
    {at::mn_80229624, mn_80229624, rt::return_kind::r3},
    {at::mn_80229860, mn_80229860, rt::return_kind::none},
    {at::mn_80229894, mn_80229894, rt::return_kind::none},
    {at::mn_80229938, mn_80229938, rt::return_kind::r3},
    {at::mn_80229A04, mn_80229A04, rt::return_kind::r3},
    {at::mn_80229A7C, mn_80229A7C, rt::return_kind::none},
    {at::mn_80229B2C, mn_80229B2C, rt::return_kind::r3},
    {at::fn_80229BF4, fn_80229BF4, rt::return_kind::none},
    {at::mn_80229DC0, mn_80229DC0, rt::return_kind::r3},
    {at::mn_80229F60, mn_80229F60, rt::return_kind::none},
    {at::mn_8022A440, mn_8022A440, rt::return_kind::none},
    {at::mn_8022A5D0, mn_8022A5D0, rt::return_kind::none},
    {at::mn_8022ADD8, mn_8022ADD8, rt::return_kind::none},
    {at::fn_8022AF10, fn_8022AF10, rt::return_kind::none},
    {at::fn_8022AFEC, fn_8022AFEC, rt::return_kind::none},
    {at::mn_8022B3A0, mn_8022B3A0, rt::return_kind::r3},
    {at::mn_8022BA1C, mn_8022BA1C, rt::return_kind::none},
    {at::fn_8022BCD4, pass_object<at::fn_8022BCD4, at::TUL_FogSet>, rt::return_kind::none},
    {at::mn_8022BCF8, mn_8022BCF8, rt::return_kind::r3},
    {at::mn_8022BD6C, set_camera_links<0, 0>, rt::return_kind::none},
    {at::mn_8022BD8C, set_camera_links<kCamera1Links, kCamera2Links>, rt::return_kind::none},
    {at::fn_8022BDB4, fn_8022BDB4, rt::return_kind::none},
    {at::mn_8022BE34, mn_8022BE34, rt::return_kind::r3},
    {at::mn_8022BEDC, mn_8022BEDC, rt::return_kind::none},
    {at::mn_8022BFBC, mn_8022BFBC, rt::return_kind::r3},
    {at::mn_8022C010, mn_8022C010, rt::return_kind::r3},
    {at::mn_8022C068, mn_8022C068, rt::return_kind::none},
    {at::fn_8022C128, fn_8022C128, rt::return_kind::none},
    {at::mn_8022C304, mn_8022C304, rt::return_kind::none},
    {at::mn_8022C4F4, page_handler<at::mn_8022C4F4, kPage12>, rt::return_kind::none},
    {at::mn_8022C7CC, page_handler<at::mn_8022C7CC, kPage9>, rt::return_kind::none},
    {at::mn_8022CA54, page_handler<at::mn_8022CA54, kPage28>, rt::return_kind::none},
    {at::mn_8022CC28, page_handler<at::mn_8022CC28, kPage6>, rt::return_kind::none},
    {at::mn_8022CE6C, page_handler<at::mn_8022CE6C, kPage5>, rt::return_kind::none},
    {at::mn_8022D104, page_handler<at::mn_8022D104, kPage4>, rt::return_kind::none},
    {at::mn_8022D34C, page_handler<at::mn_8022D34C, kPage3>, rt::return_kind::none},
    {at::mn_8022D594, page_handler<at::mn_8022D594, kPage2>, rt::return_kind::none},
    {at::mn_8022D7F4, page_handler<at::mn_8022D7F4, kPage1>, rt::return_kind::none},
    {at::mn_8022DB10, page_handler<at::mn_8022DB10, kTop>, rt::return_kind::none},
    {at::mnMain_Scene_OnFrame, mnMain_Scene_OnFrame, rt::return_kind::none},
    {at::mnMain_Scene_OnEnter, mnMain_Scene_OnEnter, rt::return_kind::none},
    {at::mn_IsFighterUnlocked, mn_IsFighterUnlocked, rt::return_kind::r3},
    {at::mn_8022E978, mn_8022E978, rt::return_kind::none},
    {at::mn_8022EA08, mn_8022EA08, rt::return_kind::none},
    {at::mn_8022EA78, mn_8022EA78, rt::return_kind::none},
    {at::mn_8022EAE0, pass_object<at::mn_8022EAE0, at::TUL_JObjAnimAll>, rt::return_kind::none},
    {at::mn_8022EB04, free_user_data, rt::return_kind::none},
    {at::mn_GetDigitAt, mn_GetDigitAt, rt::return_kind::r3},
    {at::mn_GetDigitCount, mn_GetDigitCount, rt::return_kind::r3},
    {at::mn_8022EBDC, mn_8022EBDC, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnmain
