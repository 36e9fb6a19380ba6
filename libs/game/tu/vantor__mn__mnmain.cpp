// The main menu scene: its shared menu state and input, page switches, the
// background, fog, cameras and light colour, the number and unlock helpers
// other menus share, and the scene's per-frame reset exit.
#include <array>
#include <initializer_list>

#include "game/port.h"
#include "game/records/main_menu_state.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/guest_remainder.h"
#include "game/shared/run_phase_stamp.h"
#include "game/shared/user_data_free.h"

namespace korv::game::tu::u_vantor_mn_mnmain {
namespace {

namespace at {
constexpr u32 powi = 0x8000CF74;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lbCardNew_CompleteAllTasks = 0x8001B760;
constexpr u32 lbMzmv_8001F800 = 0x8001F800;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetGamePrefs = 0x8015CC58;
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
constexpr u32 mn_802295AC = 0x802295AC;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_80229938 = 0x80229938;
constexpr u32 mn_80229A04 = 0x80229A04;
constexpr u32 mn_80229A7C = 0x80229A7C;
constexpr u32 mn_80229B2C = 0x80229B2C;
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
constexpr u32 mn_IsFighterUnlocked = 0x8022E950;
constexpr u32 mn_8022E978 = 0x8022E978;
constexpr u32 mn_8022EA08 = 0x8022EA08;
constexpr u32 mn_8022EA78 = 0x8022EA78;
constexpr u32 mn_8022EAE0 = 0x8022EAE0;
constexpr u32 mn_8022EB04 = 0x8022EB04;
constexpr u32 mn_GetDigitAt = 0x8022EB24;
constexpr u32 mn_GetDigitCount = 0x8022EB78;
constexpr u32 mn_8022EBDC = 0x8022EBDC;
constexpr u32 mn_8022F0F0 = 0x8022F0F0;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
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
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 mn_803B8500 = 0x803B8500;
constexpr u32 mn_803EB6B0 = 0x803EB6B0;
constexpr u32 mn_803EB9B0 = 0x803EB9B0;  // the colour switch's jump table
constexpr u32 mn_803EBA38 = 0x803EBA38;  // the light process's
constexpr u32 mn_803EBAC0 = 0x803EBAC0;  // the light builder's
constexpr u32 MenMainBack_Top = 0x804A0508;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 mn_804D4B50 = 0x804D4B50;
constexpr u32 mn_804D4B54 = 0x804D4B54;
constexpr u32 mn_804D4B58 = 0x804D4B58;
constexpr u32 mn_804D4B5C = 0x804D4B5C;
constexpr u32 mn_804D4B60 = 0x804D4B60;
constexpr u32 null_terminator = 0x804D4B80;
constexpr u32 mn_804D6BA8 = 0x804D6BA8;
constexpr u32 mn_804D6BAC = 0x804D6BAC;
constexpr u32 mn_804D6BB0 = 0x804D6BB0;
constexpr u32 mn_804D6BB4 = 0x804D6BB4;
constexpr u32 mn_804D6BB5 = 0x804D6BB5;
constexpr u32 MenMain_lights = 0x804D6BBC;
constexpr u32 MenMain_fog = 0x804D6BC0;
constexpr u32 MenMain_cam = 0x804D6BC4;
constexpr u32 TUL_GObj_CurrentInvokedProcGObj = 0x804D781C;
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
constexpr u32 kPageTextIds = 0x08;
constexpr u32 kPageItemCount = 0x0C;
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

constexpr u64 kCamera1Links = 0x7F;
constexpr u64 kCamera2Links = 0x80;
constexpr u32 kPageChangeLock = 5;
constexpr u32 kTopPage = 0;
constexpr u32 kLastPage = 33;
constexpr u32 kSaveDone = 11;
constexpr u32 kAllPorts = 4;
constexpr u32 kResetExit = 1;

u32 object_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kGObjObject); }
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

void mn_80229624(Cpu& cpu) {
  constexpr u32 self = at::mn_80229624;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 port = cpu.regs.gpr[3] & 0xFF;
  const u32 repeat = call_from<self, at::gm_801A36C0>(cpu, {port});
  const u32 high = call_from<self, at::gm_GetButtonsTriggered>(cpu, {port});
  const u32 low = cpu.regs.gpr[4];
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
  s.call(at::TUL_GObjFree, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProcGObj)});
  const u32 proc = s.dry ? 0 : rt::read32(cpu, page_entry(page) + kPageProc);
  if (proc == 0 && !s.dry) return;
  const u32 input = s.call(at::GObj_Create, {0, 1, 128});
  const u32 added = s.call(at::TUL_GObj_SetupProc, {input, proc, 0});
  if (!s.dry) stamp_run_phase(cpu, added);
}

void mn_80229894(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::mn_80229894);
  Sites s(cpu);
  switch_page(s, cpu.regs.gpr[3] & 0xFF, cpu.regs.gpr[4] & 0xFFFF, cpu.regs.gpr[5] & 0xFF);
}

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

void mn_80229A7C(Cpu& cpu) {
  constexpr u32 self = at::mn_80229A7C;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 data = cpu.regs.gpr[3];
  const u32 page = cpu.regs.gpr[4];
  const u32 item = cpu.regs.gpr[5];
  if (const u32 old = rt::read32(cpu, data + kPageDataText); old != 0) {
    call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {old});
    rt::write32(cpu, data + kPageDataText, 0);
  }
  const u32 ids = rt::read32(cpu, page_entry(page) + kPageTextIds);
  if (ids == 0) return;
  const f32 box[] = {-9.5f, 9.1f, 17.0f, 364.68332f, 38.387718f};
  for (u32 i = 0; i < 5; ++i) set_fpr(cpu.regs, 1 + i, f64(box[i]));
  const u32 text = call_from<self, at::TUL_SisLib_803A5ACC>(cpu, {0, rt::read8(cpu, at::mn_804D6BB4)});
  rt::write32(cpu, data + kPageDataText, text);
  rt::write32(cpu, text + kTextScaleX, ppc::stfs_bits(f64(0.0521f)));
  rt::write32(cpu, text + kTextScaleY, ppc::stfs_bits(f64(0.0521f)));
  call_from<self, at::TUL_SisLib_803A6368>(cpu, {text, rt::read16(cpu, ids + 2 * item)});
}

template <u32 Self, u32 GObjK = rt::kSoleSite>
u32 attach(Cpu& cpu, u32 gobj, u32 kind, u32 object) {
  call_from<Self, at::TUL_GObjObject_80390A70, GObjK>(cpu, {gobj, rt::read8(cpu, kind), object});
  return gobj;
}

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

// Render and frame callbacks that hand the GObj's attached object to one
// engine function.
template <u32 Self, u32 Callee>
void pass_object(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, Self);
  call_from<Self, Callee>(cpu, {object_of(cpu, cpu.regs.gpr[3])});
}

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
  call_from<self, at::TUL_CObjInit>(cpu, {camera, rt::read32(cpu, at::MenMain_cam)});
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, sp + kUpSlot + i, rt::read32(cpu, at::mn_803B8500 + i));
  call_from<self, at::TUL_CObjGetEyeVector>(cpu, {camera, sp + kEyeVectorSlot});
  call_from<self, at::TUL_CObjGetInterest>(cpu, {camera, sp + kInterestSlot});
  call_from<self, at::PSVECCrossProduct>(cpu, {sp + kUpSlot, sp + kEyeVectorSlot, sp + kAxisSlot});
  call_from<self, at::PSVECNormalize>(cpu, {sp + kAxisSlot, sp + kAxisSlot});
  swing<0>(cpu, sp + kAxisSlot, upward);
  swing<1>(cpu, sp + kUpSlot, across);
  call_from<self, at::TUL_CObjGetEyeDistance>(cpu, {camera});
  call_from<self, at::PSVECScale>(cpu, {sp + kEyeVectorSlot, sp + kEyeVectorSlot});
  call_from<self, at::PSVECSubtract>(cpu, {sp + kInterestSlot, sp + kEyeVectorSlot, sp + kEyeSlotOfMotion});
  call_from<self, at::TUL_CObjSetEyePosition>(cpu, {camera, sp + kEyeSlotOfMotion});
}

// The eye position is fetched into the frame and left unread.
constexpr u32 kEyeSlot = 8;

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
    rt::write8(cpu, light + kLightColour + c, u8(have + ppc::divw(want - have, u32(steps))));
  }
}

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

void fn_8022C128(Cpu& cpu) {
  constexpr u32 self = at::fn_8022C128;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 light = object_of(cpu, cpu.regs.gpr[3]);
  call_from<self, at::TUL_LObjAnimAll>(cpu, {light});
  u32 colour = 0;
  if (!has_colour(cpu, position_colour<self, at::mn_8022C304>(cpu, at::mn_803EBA38, "fn_8022C128", colour))) return;
  if (rt::read32(cpu, kLightColor) != colour) {
    rt::write8(cpu, kLightFade, kFadeFrames);
    rt::write32(cpu, kLightColor, colour);
  }
  const u8 fade = rt::read8(cpu, kLightFade);
  if (fade == 0) return;
  rt::write8(cpu, kLightFade, u8(fade - 1));
  step_light_colour(cpu, light, fade - 1);
}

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

struct PageHandler {
  u32 page;
  u32 items;          // the item count; 0: the page table's
  bool checked;       // moves skip the items that cannot be selected
  bool checks_field;  // ... asking with the `page` field, not the constant
  bool locks;         // the confirm sets the input lock
  bool records_port;  // the confirm records the confirming port
  bool exit_records_port;
  u32 parent;
  u32 parent_cursor;
  std::array<Item, 10> actions;
};

constexpr u32 kMenuConfirm = 0x10;
constexpr u32 kMenuBack = 0x20;
constexpr u32 kMenuUp = 0x01;
constexpr u32 kMenuDown = 0x02;
constexpr u32 kSoundBack = 0;
constexpr u32 kSoundConfirm = 1;
constexpr u32 kSoundMove = 2;
constexpr u32 kOpening = 1;
constexpr u32 kOpeningBack = 3;

constexpr PageHandler kTop{0, 0, true, false, true, false, false, 0, 0, {}};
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

void leave_scene(Sites& s, u32 value) {
  const u32 exit_data = s.call(at::gm_GetCurrentSceneExitData);
  if (!s.dry) rt::write8(s.cpu(), exit_data, u8(value));
  s.call(at::gm_801A4B60);
}

void run_item(Sites& s, const PageHandler& h, const Item& item, u32 own) {
  switch (item.act) {
    case Act::none: return;
    case Act::open:
      play(s, kSoundConfirm);
      switch_page(s, item.value, 0, kOpening);
      return;
    case Act::exit:
      play(s, kSoundConfirm);
      if (h.exit_records_port) record_port(s);
      leave_scene(s, item.value);
      return;
    case Act::submenu: play(s, kSoundConfirm); break;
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
    play(s, kSoundConfirm);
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
  for (u32 i = 0; i < h.actions.size(); ++i) {
    s.dry = dry || i != cursor;
    run_item(s, h, h.actions[i], own);
  }
  s.dry = dry;
}

void back(Sites& s, const PageHandler& h) {
  play(s, kSoundBack);
  if (!s.dry) rt::write8(s.cpu(), kConfirmed, 0);
  if (h.page != kTopPage) {
    switch_page(s, h.parent, h.parent_cursor, kOpeningBack);
    return;
  }
  if (!s.dry) rt::write16(s.cpu(), kInputLock, kPageChangeLock);
  leave_scene(s, 0);
}

void move(Sites& s, const PageHandler& h, bool up) {
  Cpu& cpu = s.cpu();
  play(s, kSoundMove);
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
  const u32 events = s.call(at::mn_80229624, {kAllPorts});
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

void mn_IsFighterUnlocked(Cpu& cpu) {
  constexpr u32 self = at::mn_IsFighterUnlocked;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 kind = call_from<self, at::gm_SelKindToCKind>(cpu, {cpu.regs.gpr[3] & 0xFF});
  call_from<self, at::gm_IsCKindUnlocked>(cpu, {kind & 0xFF});
}

// slw and srw: a shift amount with bit 0x20 set gives 0.
u32 shift_left(u32 x, u32 n) { return (n & 0x20) != 0 ? 0 : x << (n & 31); }
u32 shift_right(u32 x, u32 n) { return (n & 0x20) != 0 ? 0 : x >> (n & 31); }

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

void mn_8022EA08(Cpu& cpu) {
  constexpr u32 self = at::mn_8022EA08;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 text = cpu.regs.gpr[3];
  const u32 value = cpu.regs.gpr[4];
  write_digits<self>(cpu, text, call_from<self, at::mn_GetDigitCount>(cpu, {value}), value);
}

void mn_8022EA78(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::mn_8022EA78);
  write_digits<at::mn_8022EA78>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

void mn_GetDigitAt(Cpu& cpu) {
  constexpr u32 self = at::mn_GetDigitAt;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 value = cpu.regs.gpr[3];
  const u32 power = call_from<self, at::powi>(cpu, {10, cpu.regs.gpr[4]});
  cpu.regs.gpr[3] = remainder_signed(ppc::divw(value, power), 10);
}

// Ten to the tenth wraps in 32 bits: larger magnitudes are counted as 11.
constexpr u32 kMostDigits = 10;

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

void mn_8022EBDC(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::mn_8022EBDC);
  for (u32 link = 1; link <= 8; ++link) call_from<at::mn_8022EBDC, at::mn_8022F0F0>(cpu, {link});
}

constexpr Port kPorts[] = {
    {at::mn_802295AC, mn_802295AC, rt::return_kind::r3_byte},
    {at::mn_80229624, mn_80229624, rt::return_kind::r3},
    {at::mn_80229860, mn_80229860, rt::return_kind::none},
    {at::mn_80229894, mn_80229894, rt::return_kind::none},
    {at::mn_80229938, mn_80229938, rt::return_kind::r3},
    {at::mn_80229A04, mn_80229A04, rt::return_kind::r3},
    {at::mn_80229A7C, mn_80229A7C, rt::return_kind::none},
    {at::mn_80229B2C, mn_80229B2C, rt::return_kind::r3},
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
