// The root of the in-match HUD: its archive, camera and light, the layout
// model's timer and panel positions, the set-up, hiding, showing and freeing
// of every HUD part, and the switch that turns the whole HUD's drawing off.
#include "game/port.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_if_ifall {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbArchive_80016F80 = 0x80016F80;
constexpr u32 ifAll_802F3394 = 0x802F3394;
constexpr u32 ifAll_802F33CC = 0x802F33CC;
constexpr u32 ifAll_GetHUDGObj = 0x802F3404;
constexpr u32 ifAll_GetTimerPosition = 0x802F3414;
constexpr u32 ifAll_GetPlayerHUDPosition = 0x802F3424;
constexpr u32 ifAll_802F343C = 0x802F343C;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifAll_HideHUD = 0x802F3698;
constexpr u32 ifAll_ShowHUD = 0x802F36A4;
constexpr u32 ifAll_IsHUDHidden = 0x802F36B0;
constexpr u32 fn_802F36B8 = 0x802F36B8;
constexpr u32 ifAll_802F370C = 0x802F370C;
constexpr u32 ifAll_802F390C = 0x802F390C;
constexpr u32 ifAll_802F3A64 = 0x802F3A64;
constexpr u32 ifTime_HideTimers = 0x802F405C;
constexpr u32 ifTime_ShowTimers = 0x802F40B8;
constexpr u32 ifTime_Reset = 0x802F480C;
constexpr u32 ifTime_FreeTimers = 0x802F483C;
constexpr u32 ifStatus_802F66A4 = 0x802F66A4;
constexpr u32 ifStatus_802F6804 = 0x802F6804;
constexpr u32 ifStatus_802F6898 = 0x802F6898;
constexpr u32 ifStatus_802F68F0 = 0x802F68F0;
constexpr u32 ifStatus_802F7134 = 0x802F7134;
constexpr u32 ifStatus_802F7220 = 0x802F7220;
constexpr u32 if_802F7E24 = 0x802F7E24;
constexpr u32 if_802F7E7C = 0x802F7E7C;
constexpr u32 ifStock_802FAEC4 = 0x802FAEC4;
constexpr u32 ifStock_802FB390 = 0x802FB390;
constexpr u32 ifStock_802FB41C = 0x802FB41C;
constexpr u32 ifStock_802FB484 = 0x802FB484;
constexpr u32 ifMagnify_802FC750 = 0x802FC750;
constexpr u32 ifMagnify_802FC870 = 0x802FC870;
constexpr u32 ifMagnify_802FC8E8 = 0x802FC8E8;
constexpr u32 ifMagnify_802FC940 = 0x802FC940;
constexpr u32 un_802FD450 = 0x802FD450;
constexpr u32 un_802FD45C = 0x802FD45C;
constexpr u32 un_802FD468 = 0x802FD468;
constexpr u32 un_802FD4C8 = 0x802FD4C8;
constexpr u32 un_802FD668 = 0x802FD668;
constexpr u32 un_802FD674 = 0x802FD674;
constexpr u32 un_802FD704 = 0x802FD704;
constexpr u32 un_802FD90C = 0x802FD90C;
constexpr u32 un_802FD910 = 0x802FD910;
constexpr u32 un_802FD91C = 0x802FD91C;
constexpr u32 un_802FE260 = 0x802FE260;
constexpr u32 un_802FE390 = 0x802FE390;
constexpr u32 un_802FF190 = 0x802FF190;
constexpr u32 un_802FF1B4 = 0x802FF1B4;
constexpr u32 un_802FF498 = 0x802FF498;
constexpr u32 un_802FF4FC = 0x802FF4FC;
constexpr u32 un_802FF570 = 0x802FF570;
constexpr u32 un_802FF620 = 0x802FF620;
constexpr u32 TUL_LObjLoadDesc = 0x803672DC;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 scene_symbol_217 = 0x803F94D0;  // @217
constexpr u32 ifAll_804A0FD8 = 0x804A0FD8;    // the HUD root
constexpr u32 archive_file_216 = 0x804D5780;  // @216
constexpr u32 hidden = 0x804D6D58;
constexpr u32 archive_185 = 0x804D6D5C;  // archive$185
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// The HUD root record
namespace root {
constexpr u32 hud_camera_gobj = 0x00;
constexpr u32 hud_light_gobj = 0x04;
constexpr u32 hud_layout_jobj = 0x08;
constexpr u32 timer_position = 0x0C;
// The three position blocks lie back to back: six slots from 0x18 end at 0x18 + 6 * 12 = 0x60,
// where the three-player block starts, and that one ends at 0x60 + 3 * 12 = 0x84. Changing the
// size of one block means moving those after it.
constexpr u32 player_positions = 0x18;        // 6 x 12 bytes
constexpr u32 three_player_positions = 0x60;  // 3 x 12 bytes
constexpr u32 two_player_positions = 0x84;    // 2 x 12 bytes
}  // namespace root
constexpr u32 kVectorBytes = 12;

// SceneDesc lists
constexpr u32 kModels = 0x0, kCameras = 0x4, kLights = 0x8;
// The pass mask is one 64-bit value at 0x20, stored high word first as the guest is big-endian, so
// links 0 to 31 sit in the word at 0x24.
constexpr u32 kGObjObject = 0x28, kGObjPassesHigh = 0x20, kGObjPassesLow = 0x24;
// Bits 8, 10 and 11 are set, one bit for each draw link the camera covers. Bit 10 is the link that
// ifAll_802F390C gives the HUD light.
constexpr u32 kHudPasses = 0xD00;
constexpr u32 kAllPasses = 7;
// Offset from the guest stack pointer of a scratch word for output pointers. It needs a frame of
// at least 0x18 bytes; the functions that use it enter frames of 32 or 40.
constexpr u32 kLocalWord = 0x14;
constexpr u32 kNoMoreIndices = 0xFFFFFFFF;
constexpr f64 kSqueeze = 0.65;

// Gives a guest address inside the root record and reads no memory.
u32 field(u32 offset) { return at::ifAll_804A0FD8 + offset; }
// The index is not range-checked: i = 2 gives 0x18 + 24 = 0x30, but i = 6 already gives 0x60, the
// first three-player slot.
u32 player_position(u32 i) { return field(root::player_positions) + kVectorBytes * i; }
// Valid only once the caller has entered its own frame, because the address follows the current
// r1.
u32 local_word(Cpu& cpu) { return cpu.regs.gpr[1] + kLocalWord; }

// The layout joint of tree index `index` found into the local word, then its
// world position into `vector`; the pair of calls is the caller's site-th of
// the N it makes.
template <u32 Self, u32 N>
void record_joint(Cpu& cpu, u32 site, u32 index, u32 vector) {
  // The joint is looked up in the tree stored by ifAll_802F370C, so that function must have run
  // before any position is recorded.
  set_args(cpu, {rt::read32(cpu, field(root::hud_layout_jobj)), local_word(cpu), index, kNoMoreIndices});
  // The index list has variable length, and the PowerPC calling convention uses a condition bit to
  // tell such a callee whether float registers carry arguments. None do here.
  clear_float_args_flag(cpu);
  // Both calls of the pair use the same site number, which selects the guest return address for
  // this particular lookup. Two lookups in one function therefore need different numbers.
  rt::call_guest(cpu, at::lb_80011E24, return_after_bl_number<Self, at::lb_80011E24, N>(cpu, site));
  // The local word is read again here because the first call has just filled it with the joint it
  // found.
  set_args(cpu, {rt::read32(cpu, local_word(cpu)), 0, vector});
  rt::call_guest(cpu, at::lb_8000B1CC, return_after_bl_number<Self, at::lb_8000B1CC, N>(cpu, site));
}

// The HUD parts called in order, without arguments.
template <u32 Self, u32... Parts>
void call_parts(Cpu& cpu) {
  (call_from<Self, Parts>(cpu), ...);
}

// Hides the HUD part by part and leaves the hidden byte alone, so ifAll_IsHUDHidden does not
// reflect it. For the hazard warning, un_802FD668 sets a flag that its draw callback tests.
void ifAll_802F3394(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_parts<at::ifAll_802F3394, at::ifStatus_802F6898, at::ifTime_HideTimers, at::un_802FD450,
             at::ifMagnify_802FC8E8, at::un_802FD668, at::un_802FD910, at::un_802FF570>(cpu);
}

// Undoes ifAll_802F3394, calling the showing counterparts in the same part order. A part may still
// stay invisible for its own reasons: the hazard warning also needs its active flag set.
void ifAll_802F33CC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_parts<at::ifAll_802F33CC, at::ifStatus_802F68F0, at::ifTime_ShowTimers, at::un_802FD45C,
             at::ifMagnify_802FC940, at::un_802FD674, at::un_802FD91C, at::un_802FF620>(cpu);
}

void ifAll_GetHUDGObj(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, field(root::hud_camera_gobj)); }
// Returns the address of the vector in the root record and not a copy, so a caller sees later
// changes to it.
void ifAll_GetTimerPosition(Cpu& cpu) { cpu.regs.gpr[3] = field(root::timer_position); }
// r3 carries the slot index in and the slot's address out.
void ifAll_GetPlayerHUDPosition(Cpu& cpu) { cpu.regs.gpr[3] = player_position(cpu.regs.gpr[3]); }

// Records a joint's position, then scales only its x by 0.65, which draws the slot towards x = 0:
// 10 becomes 6.5 and -20 becomes -13, while y and z stay. K is the site number of the lookup
// within ifAll_802F343C.
template <u32 K>
void record_squeezed(Cpu& cpu, u32 index, u32 entry) {
  const u32 vector = player_position(entry);
  record_joint<at::ifAll_802F343C, 16>(cpu, K, index, vector);
  // The factor is rounded to single precision before a single-precision multiply, so the result
  // matches guest float arithmetic and not a host double product.
  store_f32(cpu, vector, ppc::fmuls(f32_at(cpu, vector), ppc::frsp(kSqueeze)));
}

// Refills the player slots from the layout joints that suit the player count in r3. Slots beyond
// that count keep their former contents, and a count outside 1 to 6 changes nothing. Sites 0 to 15
// number the sixteen lookups across all cases, so a case added or reordered must keep them
// distinct.
void ifAll_802F343C(Cpu& cpu) {
  constexpr u32 self = at::ifAll_802F343C;
  const u32 n = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  switch (n) {
    case 1:
      // One player takes joint 9, the middle one of the joints 8 to 10 that three players use.
      record_joint<self, 16>(cpu, 0, 9, player_position(0));
      break;
    case 2:
      record_joint<self, 16>(cpu, 1, 11, player_position(0));
      record_joint<self, 16>(cpu, 2, 12, player_position(1));
      break;
    case 3:
      // Joints 8, 9 and 10 go to slots 0, 1 and 2 through sites 3, 4 and 5.
      for (u32 i = 0; i < 3; ++i) record_joint<self, 16>(cpu, 3 + i, 8 + i, player_position(i));
      break;
    case 4:
      // Joints 2 to 5 go to slots 0 to 3 through sites 6 to 9.
      for (u32 i = 0; i < 4; ++i) record_joint<self, 16>(cpu, 6 + i, 2 + i, player_position(i));
      break;
    case 5:
    case 6:
      // Five and six players share one arrangement that fills all six slots. Joints 6 and 7 become
      // the end slots 0 and 5, and joints 2 to 5, which serve slots 0 to 3 with four players, move
      // up by one to slots 1 to 4.
      record_squeezed<10>(cpu, 6, 0);
      record_squeezed<11>(cpu, 7, 5);
      record_squeezed<12>(cpu, 2, 1);
      record_squeezed<13>(cpu, 3, 2);
      record_squeezed<14>(cpu, 4, 3);
      record_squeezed<15>(cpu, 5, 4);
      break;
    default:
      break;
  }
}

// Returns the address of the variable that holds the archive pointer, so the caller must read
// through it once to reach the archive.
void ifAll_GetArchive(Cpu& cpu) { cpu.regs.gpr[3] = at::archive_185; }
void ifAll_HideHUD(Cpu& cpu) { rt::write8(cpu, at::hidden, 1); }
void ifAll_ShowHUD(Cpu& cpu) { rt::write8(cpu, at::hidden, 0); }
void ifAll_IsHUDHidden(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, at::hidden); }

// Draw callback of the HUD camera, installed by ifAll_802F390C. It finds the camera through the
// object word of the gobj, so the camera has to be attached to the gobj before the callback runs.
void fn_802F36B8(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Leaving before the camera is made current skips everything this camera would draw, while the
  // parts' own state stays as it was.
  if (rt::read8(cpu, at::hidden) != 0) return;
  // A zero result means the camera did not become current, so there is nothing to draw and no
  // matching TUL_CObjEndCurrent to make.
  if (call_args<at::fn_802F36B8, at::TUL_CObjSetCurrent>(cpu, rt::read32(cpu, gobj + kGObjObject)) == 0) return;
  // The mask 7 is binary 111, which requests three render passes.
  call_args<at::fn_802F36B8, at::TUL_GObj_80390ED0>(cpu, gobj, kAllPasses);
  call_from<at::fn_802F36B8, at::TUL_CObjEndCurrent>(cpu);
}

void ifAll_802F370C(Cpu& cpu) {
  constexpr u32 self = at::ifAll_802F370C;
  const u32 scene = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // This object lives only for the length of the function: the layout model is not attached to it,
  // and it is freed at the end.
  const u32 temp = call_args<self, at::GObj_Create>(cpu, 14, 15, 0);
  // Three reads lead to the description: the scene's model list, its first model set, and that
  // set's first word.
  const u32 joint_desc = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, scene + kModels)));
  rt::write32(cpu, field(root::hud_layout_jobj), call_args<self, at::TUL_JObjLoadJoint>(cpu, joint_desc));
  record_joint<self, 14>(cpu, 0, 13, field(root::timer_position));
  // Joints 2 to 7 fill slots 0 to 5 at full width. These positions stand until ifAll_802F343C
  // rewrites the slots for an actual player count.
  for (u32 i = 0; i < 6; ++i) record_joint<self, 14>(cpu, 1 + i, 2 + i, player_position(i));
  // Joints 8 to 10 are the ones ifAll_802F343C uses for three players, kept here in a block that
  // the function does not overwrite.
  for (u32 i = 0; i < 3; ++i)
    record_joint<self, 14>(cpu, 7 + i, 8 + i, field(root::three_player_positions) + kVectorBytes * i);
  // Joints 11 and 12 likewise match the two-player case.
  for (u32 i = 0; i < 2; ++i)
    record_joint<self, 14>(cpu, 10 + i, 11 + i, field(root::two_player_positions) + kVectorBytes * i);
  call_args<self, at::TUL_GObjFree>(cpu, temp);
}

// Sets up the HUD from its archive. The order matters: the archive gives the scene, the scene
// gives the layout positions, camera and light, and the parts are started last, when the root
// record is complete.
void ifAll_802F390C(Cpu& cpu) {
  constexpr u32 self = at::ifAll_802F390C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Clears any hiding left from before, so a new HUD starts out drawn.
  rt::write8(cpu, at::hidden, 0);
  // This call is handed the archive variable's address to fill; the section lookup below reads the
  // pointer back from it.
  call_args<self, at::lbArchive_80016F80>(cpu, at::archive_185, at::archive_file_216);
  clear_float_args_flag(cpu);
  // The list pairs an output address with a symbol name and ends with 0. The scene pointer arrives
  // in the local word.
  call_args<self, at::lbArchive_LoadSections>(cpu, rt::read32(cpu, at::archive_185), local_word(cpu),
                                              at::scene_symbol_217, 0);
  const u32 scene = rt::read32(cpu, local_word(cpu));
  call_args<self, at::ifAll_802F370C>(cpu, scene);
  // One read fewer than for models and lights: an entry of the camera list is the description
  // itself.
  const u32 camera_desc = rt::read32(cpu, rt::read32(cpu, scene + kCameras));
  const u32 camera_gobj = call_args<self, at::GObj_Create, 0>(cpu, 19, 20, 0);
  const u32 camera = call_args<self, at::lb_80013B14>(cpu, camera_desc);
  call_args<self, at::TUL_GObjObject_80390A70, 0>(cpu, camera_gobj, rt::read8(cpu, at::TUL_GObj_CameraKind), camera);
  call_args<self, at::GObj_SetupGXLinkMax>(cpu, camera_gobj, at::fn_802F36B8, 8);
  // The two words together form the 64-bit mask 0x00000D00, which limits the camera to links 8, 10
  // and 11.
  rt::write32(cpu, camera_gobj + kGObjPassesLow, kHudPasses);
  rt::write32(cpu, camera_gobj + kGObjPassesHigh, 0);
  rt::write32(cpu, field(root::hud_camera_gobj), camera_gobj);
  const u32 light_desc = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, scene + kLights)));
  const u32 light_gobj = call_args<self, at::GObj_Create, 1>(cpu, 14, 3, 0);
  const u32 light = call_args<self, at::TUL_LObjLoadDesc>(cpu, light_desc);
  call_args<self, at::TUL_GObjObject_80390A70, 1>(cpu, light_gobj, rt::read8(cpu, at::TUL_GObj_LightKind), light);
  // Link 10 is bit 0x400 of the camera's mask 0xD00, which is how this light reaches the HUD
  // camera's drawing.
  call_args<self, at::GObj_SetupGXLink>(cpu, light_gobj, at::TUL_GObj_LObjCallback, 10, 0);
  rt::write32(cpu, field(root::hud_light_gobj), light_gobj);
  // Among these, un_802FF1B4 loads the count-up display and builds its objects, while un_802FD704
  // is an empty function, since a stage creates the hazard warning itself.
  call_parts<self, at::ifStatus_802F7134, at::ifStatus_802F66A4, at::ifStock_802FAEC4, at::ifTime_Reset,
             at::if_802F7E24, at::ifMagnify_802FC870, at::un_802FE260, at::un_802FD704, at::un_802FD4C8,
             at::un_802FF1B4, at::un_802FF498>(cpu);
}

// Takes the HUD apart, the parts before the camera and light. un_802FE390 is called twice, and the
// 0 and 1 tell its two call sites apart.
void ifAll_802F3A64(Cpu& cpu) {
  constexpr u32 self = at::ifAll_802F3A64;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<self, at::un_802FE390, 0>(cpu);
  call_parts<self, at::ifStock_802FB390, at::ifStock_802FB41C, at::ifStock_802FB484, at::ifMagnify_802FC750,
             at::if_802F7E7C, at::ifTime_FreeTimers, at::ifStatus_802F6804, at::ifStatus_802F7220>(cpu);
  // A zero word means that no object was recorded, so the free is skipped.
  if (const u32 g = rt::read32(cpu, field(root::hud_camera_gobj)); g != 0) call_args<self, at::TUL_GObjFree, 0>(cpu, g);
  if (const u32 g = rt::read32(cpu, field(root::hud_light_gobj)); g != 0) call_args<self, at::TUL_GObjFree, 1>(cpu, g);
  call_parts<self, at::un_802FD468, at::un_802FD90C>(cpu);
  call_from<self, at::un_802FE390, 1>(cpu);
  // un_802FF190 clears the count-up display's created and counting bits.
  call_parts<self, at::un_802FF190, at::un_802FF4FC>(cpu);
}

constexpr Port kPorts[] = {
    {at::ifAll_802F3394, ifAll_802F3394, rt::return_kind::none},
    {at::ifAll_802F33CC, ifAll_802F33CC, rt::return_kind::none},
    {at::ifAll_GetHUDGObj, ifAll_GetHUDGObj, rt::return_kind::r3},
    {at::ifAll_GetTimerPosition, ifAll_GetTimerPosition, rt::return_kind::r3},
    {at::ifAll_GetPlayerHUDPosition, ifAll_GetPlayerHUDPosition, rt::return_kind::r3},
    {at::ifAll_802F343C, ifAll_802F343C, rt::return_kind::none},
    {at::ifAll_GetArchive, ifAll_GetArchive, rt::return_kind::r3},
    {at::ifAll_HideHUD, ifAll_HideHUD, rt::return_kind::none},
    {at::ifAll_ShowHUD, ifAll_ShowHUD, rt::return_kind::none},
    {at::ifAll_IsHUDHidden, ifAll_IsHUDHidden, rt::return_kind::r3},
    {at::fn_802F36B8, fn_802F36B8, rt::return_kind::none},
    {at::ifAll_802F370C, ifAll_802F370C, rt::return_kind::none},
    {at::ifAll_802F390C, ifAll_802F390C, rt::return_kind::none},
    {at::ifAll_802F3A64, ifAll_802F3A64, rt::return_kind::none},
};
// The table must stay sorted by guest address; a new entry in the wrong place stops the build
// here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_ifall
