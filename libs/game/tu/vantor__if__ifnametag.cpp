// The markers over the fighters of a match and the names of named human
// players: one marker model per slot placed at the fighter's screen position
// each frame, and the name lines of a text object drawn by the unit's camera.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/tu/vantor__if__ifnametag/name_tag_frame.h"
#include "ppc/fp_convert.h"

namespace korv::game::tu::u_vantor_if_ifnametag {
namespace {

namespace at {
// Guest addresses of the functions and data used below. The data words near the end are this
// unit's own state, shared between its set-up, its per-frame step and its camera callback.
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbVector_WorldToScreen = 0x8000E210;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 Camera_80030A50 = 0x80030A50;
constexpr u32 Player_GetPlayerState = 0x800322C0;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_GetNametagSlotID = 0x8003556C;
constexpr u32 Player_80036058 = 0x80036058;
constexpr u32 Player_800360D8 = 0x800360D8;
constexpr u32 gm_8016B0E8 = 0x8016B0E8;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 gm_8016B258 = 0x8016B258;
constexpr u32 mn_8022EB04 = 0x8022EB04;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifAll_IsHUDHidden = 0x802F36B0;
constexpr u32 un_802FC9B4 = 0x802FC9B4;
constexpr u32 NameTag_RenderCallback = 0x802FCAA4;
constexpr u32 fn_802FCAC4 = 0x802FCAC4;
constexpr u32 un_802FCBA0 = 0x802FCBA0;
constexpr u32 fn_802FCC44 = 0x802FCC44;
constexpr u32 NameTag_Create = 0x802FCF38;
constexpr u32 un_802FD28C = 0x802FD28C;
constexpr u32 un_802FD404 = 0x802FD404;
constexpr u32 un_802FD428 = 0x802FD428;
constexpr u32 un_802FD450 = 0x802FD450;
constexpr u32 un_802FD45C = 0x802FD45C;
constexpr u32 un_802FD468 = 0x802FD468;
constexpr u32 un_802FD4C8 = 0x802FD4C8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A746C = 0x803A746C;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
constexpr u32 TUL_SisLib_803A75E0 = 0x803A75E0;
constexpr u32 un_803F98B8 = 0x803F98B8;  // marker frames by port (or 4) and team (or 3)
constexpr u32 un_803F991C = 0x803F991C;  // a computer teammate's frame by slot 0's port
constexpr u32 nametag_CObjDesc = 0x803F9954;
constexpr u32 model_symbol_197 = 0x803F9994;  // @197
constexpr u32 text_378 = 0x803F99AC;          // @378
constexpr u32 text_379 = 0x803F99B8;          // @379
constexpr u32 un_804A1ED0 = 0x804A1ED0;       // the marker model's descriptors
constexpr u32 un_804A1EE0 = 0x804A1EE0;       // the markers by slot
constexpr u32 un_804A1EF8 = 0x804A1EF8;       // the name lines by slot
constexpr u32 file_263 = 0x804D5800;          // @263
constexpr u32 expression_264 = 0x804D5808;    // @264
constexpr u32 un_804D6D68 = 0x804D6D68;       // the camera
constexpr u32 un_804D6D6C = 0x804D6D6C;       // 1 = name tags hidden
constexpr u32 un_804D6D70 = 0x804D6D70;       // 1 = marker shown regardless, by slot
constexpr u32 un_804D6D78 = 0x804D6D78;       // the name text
constexpr u32 un_804D6D7C = 0x804D6D7C;       // its canvas
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

constexpr u32 kSlots = 6;
// The name slot value that means the player has no name.
constexpr u32 kNoName = 0x78;
constexpr u32 kHuman = 0, kAbsent = 3;
// A row is five singles, of which columns 0 to 2 are looked up by team and column 3 serves play
// without teams. Five rows make 100 bytes, which ends exactly at un_803F991C.
constexpr u32 kFrameRow = 20, kNoTeamColumn = 3, kCpuTeamRow = 4;
constexpr f64 kCpuFrame = 18.0, kNamedLastFrame = 28.0, kNamedFirstFrame = 20.0;
// Name lines that must not be seen are moved to this x, far off the left of the screen, rather
// than deleted.
constexpr f64 kParkedX = -5000.0, kLineScaleX = 0.4, kLineScaleY = 0.55;
constexpr f64 kMarkerScale = 10.0, kTextDepth = -10.0, kFootDrop = 2.5, kNameBelow = 56.0;
constexpr u32 kGObjObject = 0x28, kGObjUserData = 0x2C, kGObjRenderPasses = 0x20;
constexpr u32 kTextDepthField = 0x08, kTextFlag4A = 0x4A;
constexpr u32 kDescJoint = 0x0, kDescAnim = 0x4, kDescMatAnim = 0x8, kDescShapeAnim = 0xC;
constexpr u32 kLocalWord = 0x10, kScreen = 0x14, kWorld = 0x20;
// The third text is 0; the joint setters used here write single components.
constexpr JointHeaderTexts kTexts{at::file_263, at::expression_264, 0};

u32 marker_at(u32 s) { return at::un_804A1EE0 + 4 * s; }
u32 line_at(u32 s) { return at::un_804A1EF8 + 4 * s; }
u32 text(Cpu& cpu) { return rt::read32(cpu, at::un_804D6D78); }
// Row 2, column 1 is read 2 * 20 + 4 = 44 bytes into the table.
f64 frame_table(Cpu& cpu, u32 row, u32 column) { return f32_at(cpu, at::un_803F98B8 + kFrameRow * row + 4 * column); }

// Picks the marker's animation frame and returns it in f1. Without team play a human gets the
// frame of the port and anyone else the fixed frame 18; with team play a human's frame depends on
// port and team.
void un_802FC9B4(Cpu& cpu) {
  constexpr u32 self = at::un_802FC9B4;
  const u32 s = cpu.regs.gpr[3] & 0xFF, team = cpu.regs.gpr[4] & 0xFF, flag = cpu.regs.gpr[5] & 0xFF,
            type = cpu.regs.gpr[6] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 port = call_args<self, at::Player_GetPadPort, 0>(cpu, s) & 0xFF;
  f64 result = 0.0;
  if (flag == 0) {
    result = type != 0 ? kCpuFrame : frame_table(cpu, port, kNoTeamColumn);
  } else if (type == 0) {
    result = frame_table(cpu, port, team);
  } else {
    // For a non-human in team play. When either mode check holds and slot 0 is on the same team,
    // the frame comes from slot 0's port, so the marker goes with that player's; otherwise row 4
    // gives a frame by team alone. The second check is called only if the first returns 0.
    const bool shares = call_args<self, at::gm_8016B258>(cpu, port) != 0 || call_from<self, at::gm_8016B0E8>(cpu) != 0;
    if (shares && (call_args<self, at::Player_GetTeam>(cpu, 0) & 0xFF) == team)
      result = f32_at(cpu, at::un_803F991C + 4 * call_args<self, at::Player_GetPadPort, 1>(cpu, 0));
    else
      result = frame_table(cpu, kCpuTeamRow, team);
  }
  set_fpr(cpu.regs, 1, result);
}

void NameTag_RenderCallback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::NameTag_RenderCallback, at::TUL_GObj_JObjCallback>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}

// A human slot with a name: the only slots with a name line.
template <u32 Caller, u32 TypeK, u32 TagK>
bool named_human(Cpu& cpu, u32 s) {
  // The name slot is asked for only when the slot is human. un_802FD4C8 does not clear the line
  // words, so a line should be used only behind this test.
  return call_args<Caller, at::Player_GetPlayerSlotType, TypeK>(cpu, s) == kHuman &&
         call_args<Caller, at::Player_GetNametagSlotID, TagK>(cpu, s) != kNoName;
}

template <u32 Caller, u32 K>
void place_line(Cpu& cpu, u32 s, f64 x, f64 y) {
  // Moves the slot's line within the shared text object; x and y travel in f1 and f2.
  set_fpr(cpu.regs, 1, x);
  set_fpr(cpu.regs, 2, y);
  call_args<Caller, at::TUL_SisLib_803A746C, K>(cpu, text(cpu), rt::read32(cpu, line_at(s)));
}

// Render callback of the name tag camera. While the HUD and the tags are visible it draws what is
// linked to the camera. When either is hidden it draws nothing and parks the name lines, which
// name_tag_frame places again in its next run for a visible marker.
void fn_802FCAC4(Cpu& cpu) {
  constexpr u32 self = at::fn_802FCAC4;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (call_from<self, at::ifAll_IsHUDHidden>(cpu) == 0 && rt::read8(cpu, at::un_804D6D6C) == 0) {
    if (call_args<self, at::TUL_CObjSetCurrent>(cpu, rt::read32(cpu, gobj + kGObjObject)) == 0) return;
    call_args<self, at::TUL_GObj_80390ED0>(cpu, gobj, 7);
    call_from<self, at::TUL_CObjEndCurrent>(cpu);
    return;
  }
  for (u32 s = 0; s < kSlots; ++s)
    if (named_human<self, 0, 0>(cpu, s)) place_line<self, 0>(cpu, s, kParkedX, 0.0);
}

// Loads the marker model's section and reduces it to the four words that NameTag_Create reads.
void un_802FCBA0(Cpu& cpu) {
  constexpr u32 self = at::un_802FCBA0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 local = cpu.regs.gpr[1] + kLocalWord;
  const u32 archive = rt::read32(cpu, call_from<self, at::ifAll_GetArchive>(cpu));
  clear_float_args_flag(cpu);
  call_args<self, at::lbArchive_LoadSections>(cpu, archive, local, at::model_symbol_197, 0);
  const u32 m = rt::read32(cpu, rt::read32(cpu, local));
  rt::write32(cpu, at::un_804A1ED0 + kDescJoint, rt::read32(cpu, m + kDescJoint));
  // Each animation entry is a list, of which only the first element is kept. A null list leaves
  // its descriptor word as it was.
  for (const u32 list : {kDescAnim, kDescMatAnim, kDescShapeAnim})
    if (const u32 array = rt::read32(cpu, m + list); array != 0)
      rt::write32(cpu, at::un_804A1ED0 + list, rt::read32(cpu, array));
}

void fn_802FCC44(Cpu& cpu) {
  // This variant reads the child straight from the root joint; name_tag_frame calls it only with a
  // nonzero root.
  name_tag_frame(cpu, [](Cpu& c, u32, u32 root) { return rt::read32(c, root + tul_jobj::child); });
}

// The slot's marker frame from its team, the team-play flag and its type
// (called in the order type, flag, team).
template <u32 Caller>
f64 marker_frame(Cpu& cpu, u32 s) {
  const u32 type = call_args<Caller, at::Player_GetPlayerSlotType, 0>(cpu, s);
  const u32 flag = call_from<Caller, at::gm_8016B168>(cpu);
  const u32 team = call_args<Caller, at::Player_GetTeam>(cpu, s);
  call_args<Caller, at::un_802FC9B4>(cpu, s, team, flag, type);
  return cpu.regs.fpr[1].ps0;
}

// Maps a slot's ordinary frame to the one for a named player. Frames up to 15 fold by four, so 6
// becomes 22 and 9 becomes 21; anything above, such as 18, becomes 28.
f64 named_frame(f64 frame) {
  const i32 t = ppc::truncate_to_i32(frame);
  return t > 15 ? kNamedLastFrame : kNamedFirstFrame + f64(t % 4);
}

template <u32 Caller>
void make_name_line(Cpu& cpu, u32 s) {
  const u32 tag = call_args<Caller, at::Player_GetNametagSlotID, 1>(cpu, s);
  const u32 name = call_args<Caller, at::GetNameText>(cpu, tag);
  // The line is created parked, so it stays out of sight until name_tag_frame gives it a position.
  set_fpr(cpu.regs, 1, kParkedX);
  set_fpr(cpu.regs, 2, 0.0);
  clear_float_args_flag(cpu);
  // The handle replaces the old one in the slot's word, so a caller with an existing line must
  // remove that first, as un_802FD28C does.
  rt::write32(cpu, line_at(s), call_args<Caller, at::TUL_SisLib_803A6B98>(cpu, text(cpu), name));
  set_fpr(cpu.regs, 1, ppc::frsp(kLineScaleX));
  set_fpr(cpu.regs, 2, ppc::frsp(kLineScaleY));
  call_args<Caller, at::TUL_SisLib_803A7548>(cpu, text(cpu), rt::read32(cpu, line_at(s)));
}

template <u32 Caller>
void animate_to(Cpu& cpu, u32 joint, f64 frame) {
  // The request sets the frame and the second call applies it at once. The per-frame step does not
  // advance the animation, so the marker holds this frame until the next request.
  set_fpr(cpu.regs, 1, frame);
  call_args<Caller, at::TUL_JObjReqAnimAll>(cpu, joint);
  call_args<Caller, at::TUL_JObjAnimAll>(cpu, joint);
}

// Builds one slot's marker. The descriptors from un_802FCBA0 and the text object must exist, as
// both are read here without a check.
void NameTag_Create(Cpu& cpu) {
  constexpr u32 self = at::NameTag_Create;
  const u32 s = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = call_args<self, at::GObj_Create>(cpu, 14, 15, 0);
  rt::write32(cpu, marker_at(s), gobj);
  const u32 joint = call_args<self, at::TUL_JObjLoadJoint>(cpu, rt::read32(cpu, at::un_804A1ED0 + kDescJoint));
  call_args<self, at::TUL_GObjObject_80390A70>(cpu, gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), joint);
  call_args<self, at::GObj_SetupGXLink>(cpu, gobj, at::NameTag_RenderCallback, 9, 0);
  set_joint_single<self, 0, 0>(cpu, kTexts, joint, tul_jobj::scale, kMarkerScale, 776);
  set_joint_single<self, 1, 1>(cpu, kTexts, joint, tul_jobj::scale + 4, kMarkerScale, 791);
  set_joint_single<self, 2, 2>(cpu, kTexts, joint, tul_jobj::scale + 8, kMarkerScale, 806);
  // The animations must be attached before animate_to can select a frame from them.
  call_args<self, at::TUL_JObjAddAnimAll>(cpu, joint, rt::read32(cpu, at::un_804A1ED0 + kDescAnim),
                                          rt::read32(cpu, at::un_804A1ED0 + kDescMatAnim),
                                          rt::read32(cpu, at::un_804A1ED0 + kDescShapeAnim));
  f64 marker = marker_frame<self>(cpu, s);
  if (named_human<self, 1, 0>(cpu, s)) {
    marker = named_frame(marker);
    make_name_line<self>(cpu, s);
  }
  animate_to<self>(cpu, joint, marker);
  // One byte holds the slot number, which is how name_tag_frame learns which player the object
  // belongs to. It is written before the per-frame step is registered.
  const u32 block = call_args<self, at::TUL_MemAlloc>(cpu, 1);
  call_args<self, at::GObj_InitUserData>(cpu, gobj, 0, at::mn_8022EB04, block);
  rt::write8(cpu, block, u8(s));
  call_args<self, at::TUL_GObj_SetupProc>(cpu, gobj, at::fn_802FCC44, 17);
}

// Brings an existing marker up to date after its slot's type, team or name has changed. The object
// and model are kept; only the frame is chosen again and the name line rebuilt. The slot's marker
// must exist, since its word is followed without a check.
void un_802FD28C(Cpu& cpu) {
  constexpr u32 self = at::un_802FD28C;
  const u32 s = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 joint = rt::read32(cpu, rt::read32(cpu, marker_at(s)) + kGObjObject);
  f64 marker = marker_frame<self>(cpu, s);
  if (named_human<self, 1, 0>(cpu, s)) {
    marker = named_frame(marker);
    // Removes the old line while its handle is still in the slot's word; make_name_line overwrites
    // it.
    call_args<self, at::TUL_SisLib_803A75E0>(cpu, text(cpu), rt::read32(cpu, line_at(s)));
    make_name_line<self>(cpu, s);
  }
  animate_to<self>(cpu, joint, marker);
}

// Forces the markers on for all slots. It overrides only the last group of tests in
// name_tag_frame, so an absent player or one without stocks still shows none.
void un_802FD404(Cpu& cpu) {
  for (u32 s = 0; s < kSlots; ++s) rt::write8(cpu, at::un_804D6D70 + s, 1);
}

void un_802FD428(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::un_802FD428, at::memzero>(cpu, at::un_804D6D70, kSlots);
}

// Takes effect in the camera callback, which then skips drawing and parks the lines.
void un_802FD450(Cpu& cpu) { rt::write8(cpu, at::un_804D6D6C, 1); }
void un_802FD45C(Cpu& cpu) { rt::write8(cpu, at::un_804D6D6C, 0); }

// Frees the markers that exist and then the camera object. The handles stay in their words;
// un_802FD4C8 clears them before it creates new objects.
void un_802FD468(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  for (u32 s = 0; s < kSlots; ++s)
    if (const u32 g = rt::read32(cpu, marker_at(s)); g != 0) call_args<at::un_802FD468, at::TUL_GObjFree, 0>(cpu, g);
  call_args<at::un_802FD468, at::TUL_GObjFree, 1>(cpu, rt::read32(cpu, at::un_804D6D68));
}

// Sets up the unit in dependency order: state words, camera, canvas on that camera, text on that
// canvas, model descriptors, and last the six markers, which use both the text and the
// descriptors.
void un_802FD4C8(Cpu& cpu) {
  constexpr u32 self = at::un_802FD4C8;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  for (u32 s = 0; s < kSlots; ++s) rt::write32(cpu, marker_at(s), 0);
  rt::write32(cpu, at::un_804D6D68, 0);
  rt::write8(cpu, at::un_804D6D6C, 0);
  call_args<self, at::memzero>(cpu, at::un_804D6D70, kSlots);
  const u32 camera_gobj = call_args<self, at::GObj_Create>(cpu, 14, 15, 0);
  rt::write32(cpu, at::un_804D6D68, camera_gobj);
  const u32 camera = call_args<self, at::lb_80013B14>(cpu, at::nametag_CObjDesc);
  call_args<self, at::TUL_GObjObject_80390A70>(cpu, camera_gobj, rt::read8(cpu, at::TUL_GObj_CameraKind), camera);
  call_args<self, at::GObj_SetupGXLinkMax>(cpu, camera_gobj, at::fn_802FCAC4, 6);
  // The mask is 1 << 9, and 9 is also the link number NameTag_Create gives the markers and one of
  // the arguments of the canvas call below.
  rt::write64(cpu, camera_gobj + kGObjRenderPasses, 0x200);
  rt::write32(cpu, at::un_804D6D7C, call_args<self, at::TUL_SisLib_803A611C>(cpu, 2, camera_gobj, 14, 15, 0, 9, 6, 0));
  call_args<self, at::TUL_SisLib_803A62A0>(cpu, 2, at::text_378, at::text_379);
  rt::write32(cpu, at::un_804D6D78, call_args<self, at::TUL_SisLib_803A6754>(cpu, 2, rt::read32(cpu, at::un_804D6D7C)));
  store_f32(cpu, text(cpu) + kTextDepthField, kTextDepth);
  rt::write8(cpu, text(cpu) + kTextFlag4A, 1);
  call_from<self, at::un_802FCBA0>(cpu);
  for (u32 s = 0; s < kSlots; ++s) call_args<self, at::NameTag_Create>(cpu, s);
}

constexpr Port kPorts[] = {
    {at::un_802FC9B4, un_802FC9B4, rt::return_kind::f1},
    {at::NameTag_RenderCallback, NameTag_RenderCallback, rt::return_kind::none},
    {at::fn_802FCAC4, fn_802FCAC4, rt::return_kind::none},
    {at::un_802FCBA0, un_802FCBA0, rt::return_kind::none},
    {at::fn_802FCC44, fn_802FCC44, rt::return_kind::none},
    {at::NameTag_Create, NameTag_Create, rt::return_kind::none},
    {at::un_802FD28C, un_802FD28C, rt::return_kind::none},
    {at::un_802FD404, un_802FD404, rt::return_kind::none},
    {at::un_802FD428, un_802FD428, rt::return_kind::none},
    {at::un_802FD450, un_802FD450, rt::return_kind::none},
    {at::un_802FD45C, un_802FD45C, rt::return_kind::none},
    {at::un_802FD468, un_802FD468, rt::return_kind::none},
    {at::un_802FD4C8, un_802FD4C8, rt::return_kind::none},
};
// Rows must stay in ascending address order, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

// Shared with the playback variant, whose code widens the box at its load.
void name_tag_frame(Cpu& cpu, BoxJointSite box_joint) {
  // Runs each frame for one marker: decides whether it shows, then places the model and the name
  // line at the fighter's projected position. A slot with no player, an inactive state or no
  // stocks is hidden; otherwise any one of the forced flag, a name or the two last checks is
  // enough to show it.
  constexpr u32 self = at::fn_802FCC44;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 user_data = rt::read32(cpu, gobj + kGObjUserData);
  const u32 s = rt::read8(cpu, user_data);
  const u32 joint = rt::read32(cpu, gobj + kGObjObject);
  const bool hidden =
      call_args<self, at::Player_GetPlayerSlotType, 0>(cpu, s) == kAbsent ||
      call_args<self, at::Player_GetPlayerState>(cpu, s) == 0 || call_args<self, at::Player_GetStocks>(cpu, s) == 0 ||
      (rt::read8(cpu, at::un_804D6D70 + s) == 0 && call_args<self, at::Player_GetNametagSlotID, 0>(cpu, s) == kNoName &&
       call_args<self, at::Player_80036058>(cpu, s) == 0 && call_args<self, at::gm_8016B258>(cpu, s) == 0);
  if (hidden) {
    // Only the child joint is hidden, not the root. The name line is not part of the model, so it
    // has to be parked separately.
    call_args<self, at::TUL_JObjSetFlags>(cpu, jobj_child_or_null(cpu, joint), tul_jobj::JObjFlagHidden);
    if (named_human<self, 1, 1>(cpu, s)) place_line<self, 0>(cpu, s, kParkedX, 0.0);
    return;
  }
  const u32 box = joint == 0 ? 0 : box_joint(cpu, user_data, joint);
  call_args<self, at::TUL_JObjClearFlags>(cpu, box, tul_jobj::JObjFlagHidden);
  const u32 w = cpu.regs.gpr[1] + kWorld, p = cpu.regs.gpr[1] + kScreen;
  call_args<self, at::Player_LoadPlayerCoords>(cpu, s, w);
  call_args<self, at::Player_800360D8>(cpu, s);
  // The world y is raised by the height returned in f1 and lowered by 2.5: with y 10 and a height
  // of 14 the point is at 21.5.
  store_f32(cpu, w + 4, ppc::fadds(f32_at(cpu, w + 4), cpu.regs.fpr[1].ps0));
  store_f32(cpu, w + 4, ppc::fsubs(f32_at(cpu, w + 4), kFootDrop));
  const u32 camera_gobj = call_from<self, at::Camera_80030A50>(cpu);
  call_args<self, at::lbVector_WorldToScreen>(cpu, rt::read32(cpu, camera_gobj + kGObjObject), w, p, 0);
  // The model's y runs opposite to the screen's, so it is negated, while the text uses the
  // screen's direction. A projected point of (300, 180) puts the marker at (300, -180) and the
  // name line at (300, 124).
  set_joint_single<self, 0, 0>(cpu, kTexts, joint, tul_jobj::translate, f32_at(cpu, p), 932);
  set_joint_single<self, 1, 1>(cpu, kTexts, joint, tul_jobj::translate + 4, ppc::fneg(f32_at(cpu, p + 4)), 947);
  if (named_human<self, 2, 2>(cpu, s))
    place_line<self, 1>(cpu, s, f32_at(cpu, p), ppc::fsubs(f32_at(cpu, p + 4), kNameBelow));
}

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_ifnametag
