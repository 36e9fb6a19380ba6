// The rumble settings page of the options menu: a panel per controller port
// whose rumble its own controller switches, and the list of saved names,
// each with its own rumble setting, that a port's cursor can enter; the
// settings are saved when the page is left.
#include <array>

#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/main_menu_state.h"
#include "game/records/pad_status.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_text.h"
#include "game/shared/code_address.h"
#include "game/shared/code_built_address.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_printer.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/joint_by_index.h"
#include "game/shared/joint_child.h"
#include "game/shared/menu_closing_step.h"
#include "game/shared/menu_page_steps.h"
#include "game/shared/proc_hand_over.h"
#include "game/shared/straight_port_calls.h"
#include "game/shared/variadic_word_list.h"

namespace korv::game::tu::u_vantor_mn_mnvibration {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 GetPersistentNameData = 0x8015CC9C;
constexpr u32 GetRumbleSettingOfPort = 0x8015ED3C;
constexpr u32 gmMainLib_SetRumbleEnabled = 0x8015ED4C;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A36C0 = 0x801A36C0;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022EC18 = 0x8022EC18;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 mnVibration_GetNameRowJObj = 0x802474C4;
constexpr u32 mnVibration_HandleInput = 0x80247510;
constexpr u32 mnVibration_CursorThink = 0x80248084;
constexpr u32 mnVibration_UpdatePortPanel = 0x802480B4;
constexpr u32 mnVibration_CreatePortPanels = 0x8024829C;
constexpr u32 mnVibration_CreateNameRow = 0x80248444;
constexpr u32 mnVibration_RefreshNameRows = 0x80248644;
constexpr u32 mnVibration_OnAnimComplete = 0x80248748;
constexpr u32 mnVibration_Think = 0x802487A8;
constexpr u32 mnVibration_IntroProc = 0x80248A78;
constexpr u32 mnVibration_CreateScreen = 0x80248ED4;
constexpr u32 mnVibration_Init = 0x80249174;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_PadRumbleOffN = 0x803780DC;
constexpr u32 TUL_PadRumbleRemoveAll = 0x80378208;
constexpr u32 TUL_PadRumbleAdd = 0x80378430;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
// Start of three animation ranges, read at kRangeStart and kRangeEnd: this one is the screen's
// intro and also how long HandleInput holds back input, the next is for the closing step, and the
// one at 803EECF8 drives the panel indicators.
constexpr u32 mnVibration_803EECE0 = 0x803EECE0;
constexpr u32 mnVibration_803EECEC = 0x803EECEC;
constexpr u32 mnVibration_803EECF8 = 0x803EECF8;
constexpr u32 mnVibration_803EED04 = 0x803EED04;
constexpr u32 mnVibration_803EED10 = 0x803EED10;
constexpr u32 mnVibration_803EED28 = 0x803EED28;
constexpr u32 mnVibration_803EED38 = 0x803EED38;
// The archive sections land in these four groups of words: the cursor's model alone here, then the
// port panel, the name row and the screen. In the panel and name row groups the first word is the
// model and the next three go to TUL_JObjAddAnimAll.
constexpr u32 mnVibration_804A0868 = 0x804A0868;
constexpr u32 mnVibration_804A0878 = 0x804A0878;
constexpr u32 mnVibration_804A0888 = 0x804A0888;
constexpr u32 mnVibration_804A0898 = 0x804A0898;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 mnVibration_804D4FF0 = 0x804D4FF0;
constexpr u32 mnVibration_804D4FF4 = 0x804D4FF4;
constexpr u32 mnVibration_804D4FFC = 0x804D4FFC;
constexpr u32 mnVibration_804D6C28 = 0x804D6C28;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
// Five consecutive floats, the intro frames at which IntroProc reveals ports 0 to 3 and then
// builds the name list.
constexpr u32 mnVibration_804DC050 = 0x804DC050;
}  // namespace at

namespace ms = main_menu_state;
namespace rk = rt::return_kind;

// RumbleMenuData, the screen GObj's user data.
constexpr u32 kIntroWait = 0x00;   // u8
constexpr u32 kCursorRow = 0x01;   // u8, 0..7
constexpr u32 kPortInList = 0x02;  // u8 per port
// Holds 1 while the panel is drawn as connected. Think compares it with the pad status and redraws
// only when the two disagree.
constexpr u32 kPortShown = 0x06;   // u8 per port
constexpr u32 kScroll = 0x0A;      // u8: the name in row 0
// 25 pointers of 4 bytes take 0x64 bytes, so they end at 0x70, exactly where the row texts begin.
// Adding a joint means moving every later offset and raising kDataSize.
constexpr u32 kJoints = 0x0C;      // 25 joints of the screen model
// RefreshNameRows takes a nonzero slot as a live text to release, so the slots must be zeroed
// before its first run.
constexpr u32 kRowTexts = 0x70;    // 8 texts, 0 = none
constexpr u32 kTitleText = 0x90;
constexpr u32 kCursorGObj = 0x94;
constexpr u32 kDataSize = 152;
constexpr u32 kModelJoints = 25;

// Screen joints.
constexpr u32 kAnimatedRoot = 1;
constexpr u32 kRowAnchor = 17;
// Read only for its y: the distance from the row anchor to this joint is the spacing of all name
// rows.
constexpr u32 kSecondRow = 18;
// The joints run backwards against the ports, so port p has joint 19 + 3 - p: port 0 uses 22 and
// port 3 uses 19.
constexpr u32 kPortMarkers = 19;  // 19..22: ports 3, 2, 1, 0
constexpr u32 kPanelParent = 23;
// Read only for its x, which gives the spacing between neighbouring panels.
constexpr u32 kSecondPanel = 24;
// Port panel joints.
constexpr u32 kIndicator = 1;
constexpr u32 kOnOff = 2;
constexpr u32 kPortNumber = 3;

constexpr u32 kRumblePage = 19;
constexpr u32 kOptionsPage = 4;
constexpr u32 kTitleMessage = 167;
constexpr u32 kRows = 8;
constexpr u32 kLastRow = kRows - 1;
// Doubles as the "no such name" result of name_of_row, so index 255 can never stand for a real
// name; RefreshNameRows skips it too.
constexpr u32 kNoName = 255;
constexpr u32 kPorts = 4;
constexpr u32 kNameRumble = 0x1A1;  // PersistentNameData byte
constexpr u32 kAllocLine = 935;
// Frame used for the indicator, the port number and the on/off joint alike when a port has no
// controller.
constexpr f64 kMissingFrame = 20.0;
constexpr f64 kNameScale = 0.029999999329447746;
constexpr u32 kRumblePattern = 14;

// High words of the 64-bit button masks.
constexpr u32 kConfirm = 0x01;
constexpr u32 kBack = 0x02;
constexpr u32 kUp = 0x10;
constexpr u32 kDown = 0x20;
constexpr u32 kLeft = 0x40;
constexpr u32 kRight = 0x80;
// One past the last port number; HandleInput passes it to ask about the back button without going
// port by port.
constexpr u32 kAnyPort = 4;

constexpr u32 kSoundBack = 0;
constexpr u32 kSoundSwitch = 1;
constexpr u32 kSoundStep = 2;

// The menu model sections and their names, in the order they are loaded.
constexpr std::array<u32, 26> kSections = {
    at::mnVibration_804A0898,      0x803EED44, at::mnVibration_804A0898 + 4,  0x803EED5C,
    at::mnVibration_804A0898 + 8,  0x803EED78, at::mnVibration_804A0898 + 12, 0x803EED98,
    at::mnVibration_804A0878,      0x803EEDBC, at::mnVibration_804A0878 + 4,  0x803EEDD4,
    at::mnVibration_804A0878 + 8,  0x803EEDF0, at::mnVibration_804A0878 + 12, 0x803EEE10,
    at::mnVibration_804A0888,      0x803EEE34, at::mnVibration_804A0888 + 4,  0x803EEE50,
    at::mnVibration_804A0888 + 8,  0x803EEE70, at::mnVibration_804A0888 + 12, 0x803EEE94,
    at::mnVibration_804A0868,      0x803EEEB8};

// The inline translation accessors: the assert lines of the setters and
// getters of x, y and z.
constexpr u32 kSetLine[3] = {932, 947, 962};
constexpr u32 kGetLine[3] = {993, 1006, 1019};
constexpr u32 kX = 0;
constexpr u32 kY = 1;
constexpr u32 kZ = 2;

u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }
u32 screen(Cpu& cpu) { return rt::read32(cpu, at::mnVibration_804D6C28); }
u32 screen_data(Cpu& cpu) { return user_data(cpu, screen(cpu)); }
u32 joint(Cpu& cpu, u32 data, u32 index) { return rt::read32(cpu, data + kJoints + 4 * index); }
// A nonzero error byte in the port's pad record counts as no controller, whatever the error is.
u32 pad_missing(Cpu& cpu, u32 port) {
  return rt::read8(cpu, at::TUL_PadCopyStatus + tul_pad_status::kSize * port + tul_pad_status::error);
}
// Works only while the panels hang under their parent in port order, which CreatePortPanels
// ensures by adding them from port 0 up.
u32 panel_of(Cpu& cpu, u32 data, u32 port) { return nth_child(cpu, joint(cpu, data, kPanelParent), port); }
// A 64-bit result comes back in r3 and r4 with the upper half in r3. Read it right after the call,
// because the next guest call overwrites r3.
u32 high_word(Cpu& cpu) { return cpu.regs.gpr[3]; }

// The port's marker joint: its index in the screen model from the unit's
// small table of ids, whose address the display proc's code forms.
u32 marker_of(Cpu& cpu, u32 data, u32 port) {
  // The ids are 16-bit values, one per port, hence the step of 2 bytes.
  const u32 ids = small_data_address<at::mnVibration_Think>(cpu);
  return joint(cpu, data, rt::read16(cpu, ids + 2 * port));
}

// K tells apart the places in Self that do the same kind of work, counted in Self's code order;
// the other templates here number their calls the same way. A call added or moved in a function
// therefore shifts the numbers after it.
template <u32 Self, u32 K>
f64 single_of(Cpu& cpu, u32 value, bool is_signed) {
  return ppc::to_single(int_to_float<Self>(cpu, K, value, is_signed));
}
template <u32 Self, u32 K>
f64 double_of(Cpu& cpu, u32 value) {
  return int_to_float<Self>(cpu, K, value, false);
}

template <u32 Self, u32 K>
void sound(Cpu& cpu, u32 index) {
  call_from<Self, at::lbAudioAx_80024030, K>(cpu, {index});
}

// A null joint is reported through __assert with the source line that belongs to the axis. The
// three coordinates are consecutive floats, so axis 1 reads 4 bytes past x.
template <u32 Self, u32 K>
f64 get_translation(Cpu& cpu, u32 joint, u32 axis) {
  if (joint == 0) call_from<Self, at::__assert, K>(cpu, {at::mnVibration_804D4FF4, kGetLine[axis], at::mnVibration_804D4FFC});
  return f32_at(cpu, joint + tul_jobj::translate + 4 * axis);
}

// How a setter keeps the world matrix current: marking the joint dirty
// unless it already counts as dirty, or through TUL_JObjSetMtxDirty.
enum class Dirty : u8 { mark_if_clean, set_mtx_dirty };

// The value is stored before the joint is marked, so that the matrix is rebuilt from the new
// position. AssertK and DirtyK are separate because each called routine has its own count of call
// places.
template <u32 Self, u32 AssertK, u32 DirtyK, Dirty Rule>
void set_translation(Cpu& cpu, u32 joint, u32 axis, f64 value) {
  if (joint == 0) call_from<Self, at::__assert, AssertK>(cpu, {at::mnVibration_804D4FF4, kSetLine[axis], at::mnVibration_804D4FFC});
  store_f32(cpu, joint + tul_jobj::translate + 4 * axis, value);
  if constexpr (Rule == Dirty::mark_if_clean) {
    jobj_mark_mtx_dirty_if_clean<Self, DirtyK>(cpu, joint);
  } else {
    // A joint carrying JObjFlagNoSrtDirty gets its new translation but no dirty call.
    if ((rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty) == 0)
      call_from<Self, at::TUL_JObjSetMtxDirty, DirtyK>(cpu, {joint});
  }
}

// The name-list cursor onto its row: the row anchor's x and z, its y moved
// down by whole row spacings. Asserts from AssertK on (eight of them) and
// the setters' dirty calls from DirtyK on (three) in Self's code order.
template <u32 Self, u32 AssertK, u32 DirtyK, Dirty Rule>
void place_cursor(Cpu& cpu, u32 data, u32 convert_k) {
  // The cursor's joint is the object of its own GObj, so that GObj must exist and have its model
  // attached before this runs.
  const u32 anchor = joint(cpu, data, kRowAnchor);
  const u32 cursor = rt::read32(cpu, rt::read32(cpu, data + kCursorGObj) + tul_gobj::object);
  const f64 y0 = get_translation<Self, AssertK>(cpu, anchor, kY);
  // The spacing is measured from the model, not fixed here, so it carries its own sign. With the
  // anchor at y 10 and the second row at y 8, dy is -2.
  const f64 dy = ppc::fsubs(get_translation<Self, AssertK + 1>(cpu, joint(cpu, data, kSecondRow), kY), y0);
  set_translation<Self, AssertK + 3, DirtyK, Rule>(cpu, cursor, kX, get_translation<Self, AssertK + 2>(cpu, anchor, kX));
  const f64 row = ppc::to_single(int_to_float<Self>(cpu, convert_k, rt::read8(cpu, data + kCursorRow), false));
  // Multiply and add are rounded once, as one fused step. With dy -2, row 3 and the anchor at 10,
  // the cursor lands at y 4.
  const f64 y = ppc::fmadds(dy, row, get_translation<Self, AssertK + 4>(cpu, anchor, kY));
  set_translation<Self, AssertK + 5, DirtyK + 1, Rule>(cpu, cursor, kY, y);
  set_translation<Self, AssertK + 7, DirtyK + 2, Rule>(cpu, cursor, kZ, get_translation<Self, AssertK + 6>(cpu, anchor, kZ));
}

// The name in row r, or kNoName past the saved names.
template <u32 Self, u32 K>
u32 name_of_row(Cpu& cpu, u32 data, u32 row) {
  // With 9 saved names and the list scrolled to 2, row 6 gives name 8, while row 7 gives index 9,
  // which is past the end and becomes kNoName.
  const u32 index = rt::read8(cpu, data + kScroll) + row;
  return i32(index) < i32(call_from<Self, at::GetNameCount, K>(cpu)) ? index : kNoName;
}

// Row models are children of the row anchor, added from row 0 up, so the child number equals the
// row. Zero and negative rows both give the first child.
void mnVibration_GetNameRowJObj(Cpu& cpu) {
  const i32 row = i32(cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = nth_child(cpu, joint(cpu, screen_data(cpu), kRowAnchor), row > 0 ? u32(row) : 0);
}

// A port's panel shows its rumble switched; switching it off stops the
// patterns of every port, then this port's motor.
template <u32 Self>
void toggle_port(Cpu& cpu, u32 port) {
  sound<Self, 1>(cpu, kSoundSwitch);
  // Reads the setting back after it was changed instead of assuming the new value, then uses it as
  // the frame of the panel's on/off joint. K is 0 for switching off and 1 for switching on, which
  // keeps the call numbers of the two branches apart.
  auto show = [&]<u32 K>() {
    const u32 setting = call_from<Self, at::GetRumbleSettingOfPort, 1 + K>(cpu, {port}) & 0xFF;
    const u32 panel = panel_of(cpu, screen_data(cpu), port);
    const u32 on_off = joint_by_index_at_code_slot<Self, K>(cpu, panel, kOnOff);
    set_tree_frame<Self, K, K>(cpu, on_off, double_of<Self, 1 + K>(cpu, setting));
  };
  // The current setting picks the branch: nonzero is written back as 0, and zero as 1.
  if (call_from<Self, at::GetRumbleSettingOfPort, 0>(cpu, {port}) != 0) {
    call_from<Self, at::gmMainLib_SetRumbleEnabled, 0>(cpu, {port, 0});
    show.template operator()<0>();
    call_from<Self, at::TUL_PadRumbleRemoveAll, 1>(cpu);
    call_from<Self, at::TUL_PadRumbleOffN>(cpu, {port & 0xFF});
  } else {
    call_from<Self, at::gmMainLib_SetRumbleEnabled, 1>(cpu, {port, 1});
    show.template operator()<1>();
    // Only switching on starts a rumble pattern, and only on the port that was switched, so the
    // player feels the new setting at once.
    call_from<Self, at::TUL_PadRumbleAdd>(cpu, {port & 0xFF, 0, kRumblePattern, 0, at::mnVibration_804D4FF0});
  }
}

// A port's marker shows whether its cursor is in the name list.
template <u32 Self, u32 K>
void refresh_port_mode(Cpu& cpu, u32 data, u32 port) {
  // The frame is the port's in-list byte itself, 0 or 1, so callers must write that byte before
  // calling.
  const u32 marker = marker_of(cpu, screen_data(cpu), port);
  set_tree_frame<Self, 2 + K, 2 + K>(cpu, marker, double_of<Self, 3 + K>(cpu, rt::read8(cpu, data + kPortInList + port)));
}

// Runs as the proc of the input GObj that Init creates. The order of the checks matters: leaving
// the page comes first, then the intro wait, then ports outside the list, then entering and
// leaving the list, and last the shared list cursor.
void mnVibration_HandleInput(Cpu& cpu) {
  constexpr u32 self = at::mnVibration_HandleInput;
  const rt::Frame frame = rt::frame_enter(cpu, 280);
  const u32 data = screen_data(cpu);
  // While the menu lock is still counting, no button is looked at, not even back.
  if (count_down_menu_lock(cpu)) return;
  read_menu_input<self>(cpu);
  call_from<self, at::gm_GetButtonsTriggered, 0>(cpu, {kAnyPort});
  // Back is tested before the intro wait, so the page can be left while it is still opening.
  if ((high_word(cpu) & kBack) != 0) {
    sound<self, 0>(cpu, kSoundBack);
    rt::write8(cpu, ms::kConfirmed, 0);
    call_from<self, at::mn_80229894>(cpu, {kOptionsPage, 0, 3});
    // The user data was registered with TUL_Free as its release routine, so the text pointers held
    // in it have to be used before the screen's GObj is freed below.
    const u32 leaving = screen_data(cpu);
    for (u32 row = 0; row < kRows; ++row)
      call_from<self, at::TUL_SisLib_803A5CC4, 0>(cpu, {rt::read32(cpu, leaving + kRowTexts + 4 * row)});
    if (const u32 title = rt::read32(cpu, leaving + kTitleText); title != 0)
      call_from<self, at::TUL_SisLib_803A5CC4, 1>(cpu, {title});
    call_from<self, at::TUL_GObjFree>(cpu, {screen(cpu)});
    // Rumble patterns still playing would otherwise carry on into the next page.
    call_from<self, at::TUL_PadRumbleRemoveAll, 0>(cpu);
    call_from<self, at::lbCardGame_SaveChanges>(cpu);
    return;
  }
  // Counts calls until the counter passes the end of the intro range. With an end of 10, the
  // values 0 to 10 are each swallowed, which is 11 calls, and the twelfth goes on. The counter is
  // one byte, so the end has to stay below 255 or the wait would never finish.
  const u32 wait = rt::read8(cpu, data + kIntroWait);
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, at::mnVibration_803EECE0 + kRangeEnd), double_of<self, 0>(cpu, wait))) {
    rt::write8(cpu, data + kIntroWait, u8(wait + 1));
    return;
  }
  // Confirm means "switch my own rumble" only for a port outside the name list. The first such
  // port in port order wins and ends the call, so at most one port is switched per call and list
  // input is not handled in that call.
  for (u32 port = 0; port < kPorts; ++port) {
    if (rt::read8(cpu, data + kPortInList + port) != 0) continue;
    call_from<self, at::gm_GetButtonsTriggered, 1>(cpu, {port});
    if ((high_word(cpu) & kConfirm) == 0) continue;
    toggle_port<self>(cpu, port);
    return;
  }
  // Without saved names there is no list to enter and IntroProc has made no cursor, so everything
  // below has to be skipped.
  if (call_from<self, at::GetNameCount, 0>(cpu) == 0) return;
  // Each port enters the list with right and leaves it with left. The byte is tested as well as
  // the button, so pressing left outside the list, or right inside it, makes no sound and changes
  // nothing.
  for (u32 port = 0; port < kPorts; ++port) {
    const u32 in_list = data + kPortInList + port;
    call_from<self, at::gm_GetButtonsTriggered, 2>(cpu, {port});
    if ((high_word(cpu) & kLeft) != 0 && rt::read8(cpu, in_list) == 1) {
      sound<self, 2>(cpu, kSoundStep);
      rt::write8(cpu, in_list, 0);
      refresh_port_mode<self, 0>(cpu, data, port);
      // A port that has just left is not tested for right in the same call, so pressing both
      // cannot send it straight back in.
      continue;
    }
    call_from<self, at::gm_GetButtonsTriggered, 3>(cpu, {port});
    if ((high_word(cpu) & kRight) != 0 && rt::read8(cpu, in_list) == 0) {
      sound<self, 3>(cpu, kSoundStep);
      rt::write8(cpu, in_list, 1);
      refresh_port_mode<self, 1>(cpu, data, port);
    }
  }
  // All ports in the list share one cursor, so their buttons are merged. Two ports pressing down
  // together still move it by one row.
  u32 list_input = 0;
  for (u32 port = 0; port < kPorts; ++port) {
    if (rt::read8(cpu, data + kPortInList + port) != 1) continue;
    call_from<self, at::gm_801A36C0>(cpu, {port});
    list_input |= high_word(cpu);
  }
  const u32 row = rt::read8(cpu, data + kCursorRow);
  // One action per call, with confirm ahead of up and up ahead of down when several are pressed.
  if ((list_input & kConfirm) != 0) {
    sound<self, 4>(cpu, kSoundSwitch);
    const u32 name = name_of_row<self, 1>(cpu, data, row);
    const u32 setting = call_from<self, at::GetPersistentNameData>(cpu, {name}) + kNameRumble;
    // A stored 1 becomes 0 and any other value becomes 1, so the byte is 0 or 1 from here on and
    // can serve directly as the row's frame.
    rt::write8(cpu, setting, rt::read8(cpu, setting) == 1 ? 0 : 1);
    const u32 s = rt::read8(cpu, setting);
    const u32 name_row = call_from<self, at::mnVibration_GetNameRowJObj>(cpu, {rt::read8(cpu, data + kCursorRow)});
    set_tree_frame<self, 4, 4>(cpu, name_row, double_of<self, 5>(cpu, s));
  } else if ((list_input & kUp) != 0) {
    if (row == 0) {
      // From the top row the list can only scroll, which needs more names than the 8 visible rows
      // and a window that is not already at the first name.
      if (i32(call_from<self, at::GetNameCount, 2>(cpu)) < 9 || rt::read8(cpu, data + kScroll) == 0) return;
      sound<self, 5>(cpu, kSoundStep);
      // The cursor stays in row 0 while the window moves up by one name, so the rows are rebuilt
      // and the cursor is not placed again.
      rt::write8(cpu, data + kScroll, u8(rt::read8(cpu, data + kScroll) - 1));
      call_from<self, at::mnVibration_RefreshNameRows, 0>(cpu, {screen(cpu)});
    } else {
      // Inside the window only the cursor moves; the rows stay as they are.
      if (name_of_row<self, 3>(cpu, data, row - 1) == kNoName) return;
      sound<self, 6>(cpu, kSoundStep);
      rt::write8(cpu, data + kCursorRow, u8(row - 1));
      place_cursor<self, 0, 0, Dirty::mark_if_clean>(cpu, screen_data(cpu), 6);
    }
  } else if ((list_input & kDown) != 0) {
    if (row >= kLastRow) {
      if (i32(call_from<self, at::GetNameCount, 4>(cpu)) < 9) return;
      if (i32(call_from<self, at::GetNameCount, 5>(cpu)) < 8) return;
      // Index of the first name under the window. Scrolled to 2 with 10 names it is 10, so the end
      // is reached; with 11 names the scroll becomes 3 and the rows show names 3 to 10.
      const u32 below = rt::read8(cpu, data + kScroll) + kRows;
      if (below >= call_from<self, at::GetNameCount, 6>(cpu)) return;
      sound<self, 7>(cpu, kSoundStep);
      rt::write8(cpu, data + kScroll, u8(rt::read8(cpu, data + kScroll) + 1));
      const u32 scroll = rt::read8(cpu, data + kScroll);
      if (i32(scroll) >= i32(call_from<self, at::GetNameCount, 7>(cpu))) rt::write8(cpu, data + kScroll, 0);
      call_from<self, at::mnVibration_RefreshNameRows, 1>(cpu, {screen(cpu)});
    } else {
      // With 3 names the cursor stops in row 2, because row 3 has no name.
      if (name_of_row<self, 8>(cpu, data, (row + 1) & 0xFF) == kNoName) return;
      sound<self, 8>(cpu, kSoundStep);
      rt::write8(cpu, data + kCursorRow, u8(row + 1));
      place_cursor<self, 8, 3, Dirty::mark_if_clean>(cpu, screen_data(cpu), 7);
    }
  }
}

// The cursor has a GObj of its own that HandleInput does not free on leaving, so it watches the
// page number and frees itself once another page is current.
void mnVibration_CursorThink(Cpu& cpu) {
  constexpr u32 self = at::mnVibration_CursorThink;
  const u32 cursor = cpu.regs.gpr[3];
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (rt::read8(cpu, ms::kPage) != kRumblePage) call_from<self, at::TUL_GObjFree>(cpu, {cursor});
}

// Takes the panel, the port and a connected flag in r3 to r5. CreatePortPanels uses it for the
// first drawing and Think whenever a controller is plugged in or pulled out.
void mnVibration_UpdatePortPanel(Cpu& cpu) {
  constexpr u32 self = at::mnVibration_UpdatePortPanel;
  // The arguments are copied out first because the guest calls below reuse the same registers.
  const u32 panel = cpu.regs.gpr[3];
  const u32 port = cpu.regs.gpr[4] & 0xFF;
  const bool connected = (cpu.regs.gpr[5] & 0xFF) != 0;
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 indicator = joint_by_index_at_code_slot<self, 0>(cpu, panel, kIndicator);
  constexpr u32 range = at::mnVibration_803EECF8;
  if (connected) {
    // The frame equal to the port number is set first, then the part selected by 0x80 is posed
    // over it: at the end of the range when rumble is on, at its start when off. Swapping the two
    // steps would let the port's frame overwrite the on/off pose.
    set_tree_frame<self, 0, 0>(cpu, indicator, single_of<self, 0>(cpu, port, false));
    const bool on = call_from<self, at::GetRumbleSettingOfPort, 0>(cpu, {port}) != 0;
    pose_tree<self, 1, 0, 1>(cpu, indicator, f32_at(cpu, range + (on ? kRangeEnd : kRangeStart)), 0x80);
  } else {
    set_tree_frame<self, 2, 2>(cpu, indicator, kMissingFrame);
    pose_tree<self, 3, 1, 3>(cpu, indicator, f32_at(cpu, range + kRangeEnd), 0x80);
  }
  const u32 number = joint_by_index_at_code_slot<self, 1>(cpu, panel, kPortNumber);
  // Frames for the number start at 1, so port 0 shows frame 1 and port 3 shows frame 4.
  set_tree_frame<self, 4, 4>(cpu, number, connected ? single_of<self, 1>(cpu, port + 1, true) : kMissingFrame);
  // The setting is asked for only when a controller is present; the 0 for a missing one is not
  // used, as that case takes kMissingFrame below.
  const u32 setting = connected ? call_from<self, at::GetRumbleSettingOfPort, 1>(cpu, {port}) & 0xFF : 0;
  const u32 on_off = joint_by_index_at_code_slot<self, 2>(cpu, panel, kOnOff);
  if (connected)
    request_tree_frame<self, 5>(cpu, on_off, single_of<self, 2>(cpu, setting, false));
  else
    request_tree_frame<self, 6>(cpu, on_off, kMissingFrame);
  // Both cases above only request a frame; this single call applies whichever was requested.
  animate_tree<self, 5>(cpu, on_off);
}

// Needs the screen's joints in the user data and the panel sections already loaded.
void mnVibration_CreatePortPanels(Cpu& cpu) {
  constexpr u32 self = at::mnVibration_CreatePortPanels;
  const u32 gobj = cpu.regs.gpr[3];
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 data = user_data(cpu, gobj);
  const u32 parent = joint(cpu, data, kPanelParent);
  // The value is not used; the call still runs the null check on the parent joint.
  get_translation<self, 0>(cpu, parent, kX);
  const f64 second_x = get_translation<self, 1>(cpu, joint(cpu, data, kSecondPanel), kX);
  const f64 dx = ppc::fsubs(second_x, get_translation<self, 2>(cpu, parent, kX));
  constexpr u32 set = at::mnVibration_804A0878;
  for (u32 port = 0; port < kPorts; ++port) {
    const u32 panel = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, set)});
    call_from<self, at::TUL_JObjAddAnimAll>(
        cpu, {panel, rt::read32(cpu, set + 4), rt::read32(cpu, set + 8), rt::read32(cpu, set + 12)});
    set_tree_frame<self>(cpu, panel, 0.0);
    // Panels are placed relative to their parent, so port 0 sits on it and the others follow at
    // whole spacings. With dx 5 they stand at 0, 5, 10 and 15.
    set_translation<self, 3, 0, Dirty::mark_if_clean>(cpu, panel, kX,
                                                      ppc::fmuls(dx, single_of<self, 0>(cpu, port, true)));
    call_from<self, at::mnVibration_UpdatePortPanel>(cpu, {panel, port, pad_missing(cpu, port) == 0 ? 1u : 0u});
    // Every panel starts hidden, connected or not, and stays so until IntroProc reveals it at its
    // frame.
    call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {panel, kJointHidden});
    call_from<self, at::TUL_JObjAddChild>(cpu, {joint(cpu, user_data(cpu, gobj), kPanelParent), panel});
  }
}

// Builds the two halves of one row: a text object with the name, positioned on its own, and a
// model under the row anchor that shows the name's setting. Expects an empty text slot, since the
// old pointer is overwritten.
void mnVibration_CreateNameRow(Cpu& cpu) {
  constexpr u32 self = at::mnVibration_CreateNameRow;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 name = cpu.regs.gpr[4] & 0xFF;
  const u32 row = cpu.regs.gpr[5] & 0xFF;
  const rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 data = user_data(cpu, gobj);
  const u32 setting = rt::read8(cpu, call_from<self, at::GetPersistentNameData>(cpu, {name}) + kNameRumble);
  const u32 anchor = joint(cpu, data, kRowAnchor);
  get_translation<self, 0>(cpu, anchor, kY);
  const f64 second_y = get_translation<self, 1>(cpu, joint(cpu, data, kSecondRow), kY);
  const f64 dy = ppc::fsubs(second_y, get_translation<self, 2>(cpu, anchor, kY));
  // The output vector lives at the address the guest code puts in r5 just before this call. It is
  // worked out from that code, using the call's return address, so that it matches the guest's own
  // layout.
  const u32 ret = return_after_bl<self, at::lb_8000B1CC>(cpu);
  const u32 place = gpr_before_call(cpu, self, ret, 5);
  set_args(cpu, {anchor, at::mnVibration_803EED04, place});
  // same guest site: the call whose code names the vector above
  rt::call_guest(cpu, at::lb_8000B1CC, ret);
  const u32 text = call_from<self, at::TUL_SisLib_803A6754>(cpu, {0, 1});
  // Kept in the row's slot because the slot is the only handle by which RefreshNameRows and
  // HandleInput later release the text.
  rt::write32(cpu, data + kRowTexts + 4 * row, text);
  store_f32(cpu, text + tul_text::pos_x, f32_at(cpu, place));
  // The result is the negated sum, -(dy * row + y), because the text's y runs opposite to the
  // joint's. With dy -2, row 3 and y 10, the joint row is at 4 and the text goes to -4.
  store_f32(cpu, text + tul_text::pos_y, ppc::fnmadds(dy, single_of<self, 0>(cpu, row, false), f32_at(cpu, place + 4)));
  store_f32(cpu, text + tul_text::pos_z, f32_at(cpu, place + 8));
  store_f32(cpu, text + tul_text::scale_x, kNameScale);
  store_f32(cpu, text + tul_text::scale_y, kNameScale);
  const u32 shown = call_from<self, at::GetNameText>(cpu, {name});
  // A variadic call on this platform tells the callee through a condition bit whether floats are
  // passed in registers; it is cleared because only the text and the name go in.
  clear_float_args_flag(cpu);
  call_from<self, at::TUL_SisLib_803A6B98>(cpu, {text, shown});
  constexpr u32 set = at::mnVibration_804A0888;
  const u32 model = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, set)});
  call_from<self, at::TUL_JObjAddAnimAll>(
      cpu, {model, rt::read32(cpu, set + 4), rt::read32(cpu, set + 8), rt::read32(cpu, set + 12)});
  set_tree_frame<self>(cpu, model, single_of<self, 1>(cpu, setting, false));
  // Relative to the anchor, so only the spacing times the row is needed, and row 0 keeps y 0.
  set_translation<self, 3, 0, Dirty::mark_if_clean>(cpu, model, kY, ppc::fmuls(dy, single_of<self, 2>(cpu, row, false)));
  call_from<self, at::TUL_JObjAddChild>(cpu, {anchor, model});
}

// Throws away all rows and builds them again from the scroll position. IntroProc uses it for the
// first filling and HandleInput after each scroll step.
void mnVibration_RefreshNameRows(Cpu& cpu) {
  constexpr u32 self = at::mnVibration_RefreshNameRows;
  const u32 gobj = cpu.regs.gpr[3];
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 data = user_data(cpu, gobj);
  for (u32 row = 0; row < kRows; ++row) {
    const u32 slot = data + kRowTexts + 4 * row;
    if (rt::read32(cpu, slot) == 0) continue;
    call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {rt::read32(cpu, slot)});
    // Zeroed at once, since a row past the last name gets no new text and its old pointer would
    // otherwise be released a second time.
    rt::write32(cpu, slot, 0);
  }
  // The row models hang under the anchor, so removal starts at its first child; on the first
  // filling there may be none.
  if (const u32 anchor = joint(cpu, data, kRowAnchor); anchor != 0) {
    if (const u32 first = rt::read32(cpu, anchor + tul_jobj::child); first != 0)
      call_from<self, at::TUL_JObjRemoveAll>(cpu, {first});
  }
  for (u32 row = 0; row < kRows; ++row) {
    const i32 count = i32(call_from<self, at::GetNameCount>(cpu));
    const u32 name = rt::read8(cpu, data + kScroll) + row;
    // Rows past the last name stay empty. With 3 names and no scrolling, rows 0 to 2 are built and
    // rows 3 to 7 are skipped. The comparisons are signed, as the count is treated as a signed
    // number.
    if (i32(row) >= count || (name & 0xFF) == kNoName || i32(name) >= count) continue;
    call_from<self, at::mnVibration_CreateNameRow>(cpu, {gobj, name & 0xFF, row});
  }
}

// Think hands the screen's GObj over to this proc as soon as the page number changes, so the
// panels are no longer updated while the screen closes.
void mnVibration_OnAnimComplete(Cpu& cpu) {
  constexpr u32 self = at::mnVibration_OnAnimComplete;
  const u32 gobj = cpu.regs.gpr[3];
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  step_closing_then_free<self>(cpu, gobj, joint(cpu, user_data(cpu, gobj), kAnimatedRoot), at::mnVibration_803EECEC);
}

// The screen's proc once the intro is over. The first loop keeps the indicators moving on every
// run; the second acts only when a controller has appeared or gone since the last run.
void mnVibration_Think(Cpu& cpu) {
  constexpr u32 self = at::mnVibration_Think;
  const u32 gobj = cpu.regs.gpr[3];
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 data = user_data(cpu, gobj);
  if (rt::read8(cpu, ms::kPage) != kRumblePage) {
    hand_over_proc<self>(cpu, gobj, at::mnVibration_OnAnimComplete);
    return;
  }
  for (u32 port = 0; port < kPorts; ++port) {
    const u32 indicator = joint_by_index_at_code_slot<self>(cpu, panel_of(cpu, data, port), kIndicator);
    // With rumble on, the indicator is stepped through its range; with rumble off it is held at
    // frame 0.
    if (call_from<self, at::GetRumbleSettingOfPort>(cpu, {port}) != 0)
      call_from<self, at::mn_8022EC18>(cpu, {indicator, at::mnVibration_803EECF8, 0x80});
    else
      pose_tree<self, 0, 0, 0>(cpu, indicator, 0.0, 0x80);
  }
  for (u32 port = 0; port < kPorts; ++port) {
    const u32 marker = marker_of(cpu, data, port);
    const u32 panel = panel_of(cpu, data, port);
    const bool missing = pad_missing(cpu, port) != 0;
    const u32 shown = data + kPortShown + port;
    // Hides the marker and redraws the panel as missing. The shown byte is cleared last, so the
    // next run finds nothing to do.
    if (missing && rt::read8(cpu, shown) != 0) {
      call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {marker, kJointHidden});
      call_from<self, at::mnVibration_UpdatePortPanel, 0>(cpu, {panel, port, 0});
      rt::write8(cpu, shown, 0);
    } else if (!missing && rt::read8(cpu, shown) == 0) {
      call_from<self, at::TUL_JObjClearFlagsAll>(cpu, {marker, kJointHidden});
      // A controller that comes back always starts outside the name list. The byte is cleared
      // before the marker's frame is taken from it.
      rt::write8(cpu, data + kPortInList + port, 0);
      const u32 again = marker_of(cpu, screen_data(cpu), port);
      set_tree_frame<self, 1, 1>(cpu, again, double_of<self, 0>(cpu, rt::read8(cpu, data + kPortInList + port)));
      call_from<self, at::mnVibration_UpdatePortPanel, 1>(cpu, {panel, port, 1});
      rt::write8(cpu, shown, 1);
    }
  }
}

// First proc of the screen: advances the opening animation and uses the frame it returns to time
// the reveals. A controller plugged in or pulled out meanwhile is not handled here; Think catches
// the difference on its first run.
void mnVibration_IntroProc(Cpu& cpu) {
  constexpr u32 self = at::mnVibration_IntroProc;
  const u32 gobj = cpu.regs.gpr[3];
  const rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 data = user_data(cpu, gobj);
  const f64 f = call_for_float<self, at::mn_8022ED6C>(cpu, {joint(cpu, data, kAnimatedRoot), at::mnVibration_803EECE0});
  // The even call numbers show the panels and the odd ones the markers, two per port. A port
  // without a controller gets its panel but no marker.
  auto reveal = [&]<u32 Port>() {
    call_from<self, at::TUL_JObjClearFlagsAll, 2 * Port>(cpu, {panel_of(cpu, data, Port), kJointHidden});
    if (rt::read8(cpu, data + kPortShown + Port) != 0)
      call_from<self, at::TUL_JObjClearFlagsAll, 2 * Port + 1>(
          cpu, {joint(cpu, data, kPortMarkers + kPorts - 1 - Port), kJointHidden});
  };
  // The frames are compared for exact equality, so each step depends on the animation landing
  // precisely on its stored value. A changed speed that skips one would leave that port hidden or
  // the list unbuilt.
  if (fcmp_equal(cpu.regs, f, f32_at(cpu, at::mnVibration_804DC050))) {
    reveal.template operator()<0>();
  } else if (fcmp_equal(cpu.regs, f, f32_at(cpu, at::mnVibration_804DC050 + 4))) {
    reveal.template operator()<1>();
  } else if (fcmp_equal(cpu.regs, f, f32_at(cpu, at::mnVibration_804DC050 + 8))) {
    reveal.template operator()<2>();
  } else if (fcmp_equal(cpu.regs, f, f32_at(cpu, at::mnVibration_804DC050 + 12))) {
    reveal.template operator()<3>();
  } else if (fcmp_equal(cpu.regs, f, f32_at(cpu, at::mnVibration_804DC050 + 16))) {
    // Without names neither rows nor cursor are made, and the cursor field is left unwritten;
    // HandleInput returns before using it when the count is 0.
    if (call_from<self, at::GetNameCount>(cpu) != 0) {
      call_from<self, at::mnVibration_RefreshNameRows>(cpu, {gobj});
      const u32 cursor = call_from<self, at::GObj_Create>(cpu, {6, 7, 128});
      // Stored before place_cursor, which finds the cursor's model through this field and the
      // GObj's object.
      rt::write32(cpu, data + kCursorGObj, cursor);
      const u32 model = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::mnVibration_804A0868)});
      call_from<self, at::TUL_GObjObject_80390A70>(cpu, {cursor, rt::read8(cpu, at::TUL_GObj_JObjKind), model});
      call_from<self, at::GObj_SetupGXLink>(cpu, {cursor, at::TUL_GObj_JObjCallback, 4, 128});
      call_from<self, at::TUL_GObj_SetupProc, 0>(cpu, {cursor, at::mnVibration_CursorThink, 0});
      place_cursor<self, 0, 0, Dirty::set_mtx_dirty>(cpu, data, 0);
    }
  }
  // Also true on frames past the end, so the hand-over does not depend on hitting the end exactly.
  if (fcmp_greater_or_equal(cpu.regs, f, f32_at(cpu, at::mnVibration_803EECE0 + kRangeEnd)))
    hand_over_proc<self, 1, 1>(cpu, gobj, at::mnVibration_Think);
}

// Builds the screen in dependency order: model, user data, joints, then the proc, panels and
// title, which rely on what came before. Init must have loaded the sections first.
void mnVibration_CreateScreen(Cpu& cpu) {
  constexpr u32 self = at::mnVibration_CreateScreen;
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const auto [gobj, root] = make_page_model<self>(cpu, at::mnVibration_804D6C28, at::mnVibration_804A0898);
  request_tree_frame<self>(cpu, root, 0.0);
  const u32 data = call_from<self, at::TUL_MemAlloc>(cpu, {kDataSize});
  // A failed allocation is reported and ends the function before any proc or panel is set up.
  if (data == 0) {
    print_from<self, at::OSReport>(cpu, {at::mnVibration_803EED10});
    call_from<self, at::__assert>(cpu, {at::mnVibration_803EED28, kAllocLine, at::mnVibration_803EED38});
    return;
  }
  rt::write8(cpu, data + kIntroWait, 0);
  rt::write8(cpu, data + kCursorRow, 0);
  for (u32 port = 0; port < kPorts; ++port) {
    rt::write8(cpu, data + kPortInList + port, 0);
    // The first reading of the pads; CreatePortPanels reads them again for drawing, and IntroProc
    // uses this byte to decide on the markers.
    rt::write8(cpu, data + kPortShown + port, pad_missing(cpu, port) == 0 ? 1 : 0);
  }
  rt::write8(cpu, data + kScroll, 0);
  for (u32 row = 0; row < kRows; ++row) rt::write32(cpu, data + kRowTexts + 4 * row, 0);
  // From here on the data is reached through the GObj, as CreatePortPanels does, and TUL_Free is
  // recorded as the routine that releases it.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, data});
  // Looks up joints 0 to 24 one at a time, each into its own slot of the user data. The last
  // argument, all bits set, ends the variadic list.
  for (u32 i = 0; i < kModelJoints; ++i) {
    clear_float_args_flag(cpu);
    call_numbered<self, joint_index_calls::lb_80011E24, kModelJoints>(cpu, i, {root, data + kJoints + 4 * i, i, 0xFFFFFFFF});
  }
  // The port markers start hidden.
  for (u32 k = 0; k < kPorts; ++k)
    call_numbered<self, at::TUL_JObjSetFlagsAll, kPorts>(cpu, k, {joint(cpu, data, kPortMarkers + kPorts - 1 - k), kJointHidden});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::mnVibration_IntroProc, 0});
  // Has to follow the joint lookup, because it measures and attaches the panels by the joints
  // stored in the user data.
  call_from<self, at::mnVibration_CreatePortPanels>(cpu, {gobj});
  create_page_text<self>(cpu, data + kTitleText, kTitleMessage);
}

void mnVibration_Init(Cpu& cpu) {
  constexpr u32 self = at::mnVibration_Init;
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  enter_menu_page(cpu, kRumblePage);
  // The section list is pairs of destination and name, 13 of them, with one extra zero word at the
  // end that tells the loader to stop.
  std::array<u32, kSections.size() + 1> words{};
  for (u32 i = 0; i < kSections.size(); ++i) words[i] = kSections[i];
  words.back() = 0;
  // The archive is the fixed first argument and goes into r3 by hand; the word list follows it as
  // the variadic part. That is why the call below names no arguments: everything is already in
  // place.
  cpu.regs.gpr[3] = rt::read32(cpu, menu_page_calls::mn_804D6BB8);
  place_word_list(cpu, words);
  clear_float_args_flag(cpu);
  call_from<self, at::lbArchive_LoadSections>(cpu);
  call_from<self, at::mnVibration_CreateScreen>(cpu);
  // Input runs on a GObj separate from the screen's, so HandleInput can free the screen without
  // freeing the object whose proc is running.
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 128});
  setup_stamped_proc<self>(cpu, input, at::mnVibration_HandleInput);
}

// Ties each guest address to its function here and states where its result is returned; only the
// row lookup gives one, in r3.
constexpr Port kPortsTable[] = {
    {at::mnVibration_GetNameRowJObj, mnVibration_GetNameRowJObj, rk::r3},
    {at::mnVibration_HandleInput, mnVibration_HandleInput, rk::none},
    {at::mnVibration_CursorThink, mnVibration_CursorThink, rk::none},
    {at::mnVibration_UpdatePortPanel, mnVibration_UpdatePortPanel, rk::none},
    {at::mnVibration_CreatePortPanels, mnVibration_CreatePortPanels, rk::none},
    {at::mnVibration_CreateNameRow, mnVibration_CreateNameRow, rk::none},
    {at::mnVibration_RefreshNameRows, mnVibration_RefreshNameRows, rk::none},
    {at::mnVibration_OnAnimComplete, mnVibration_OnAnimComplete, rk::none},
    {at::mnVibration_Think, mnVibration_Think, rk::none},
    {at::mnVibration_IntroProc, mnVibration_IntroProc, rk::none},
    {at::mnVibration_CreateScreen, mnVibration_CreateScreen, rk::none},
    {at::mnVibration_Init, mnVibration_Init, rk::none},
};
// A new entry has to be inserted by address, or the build fails here.
static_assert(ascending(kPortsTable));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPortsTable); }

}  // namespace korv::game::tu::u_vantor_mn_mnvibration
