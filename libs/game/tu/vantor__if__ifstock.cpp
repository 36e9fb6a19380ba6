// The stock part of the match HUD: each player's display of stock icons, a
// stock number or a coin count, the flying icons of a stock hand-over, the
// number counter, and the two icon lists with their grids.
#include <initializer_list>

#include "game/port.h"
#include "game/records/stock_hud.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "rt/bytes.h"
#include "rt/call_indirect.h"

namespace korv::game::tu::u_vantor_if_ifstock {
namespace {

namespace at {
// Guest addresses of this unit's routines, of the routines they call, and of the data they share.
// Code below names a callee by its address constant and reaches it through call_from, so a
// constant that is off by one word sends the call elsewhere without a compile error. The addresses
// of the ported routines also serve as keys in the table at the end.
constexpr u32 lbVector_8000DE38 = 0x8000DE38;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_GetCoins = 0x80033D60;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_80168B34 = 0x80168B34;
constexpr u32 gm_80168BF8 = 0x80168BF8;
constexpr u32 gm_80169394 = 0x80169394;
constexpr u32 gm_801694A0 = 0x801694A0;
constexpr u32 gm_80169520 = 0x80169520;
constexpr u32 gm_80169530 = 0x80169530;
constexpr u32 gm_8016A1F8 = 0x8016A1F8;
constexpr u32 gm_8016A944 = 0x8016A944;
constexpr u32 gm_8016A97C = 0x8016A97C;
constexpr u32 gm_8016A98C = 0x8016A98C;
constexpr u32 gmVs_GetSceneState = 0x8016AE44;
constexpr u32 gm_8016B184 = 0x8016B184;
constexpr u32 gm_8016B1A8 = 0x8016B1A8;
constexpr u32 gm_IsMultimanVorshMode = 0x80182510;
constexpr u32 Ground_801C1DE4 = 0x801C1DE4;
constexpr u32 ifAll_GetPlayerHUDPosition = 0x802F3424;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifStatus_GetHUDInfo = 0x802F4910;
constexpr u32 ifStock_802F7EFC = 0x802F7EFC;
constexpr u32 ifStock_802F8298 = 0x802F8298;
constexpr u32 ifStock_802F89F8 = 0x802F89F8;
constexpr u32 fn_802F8DB0 = 0x802F8DB0;
constexpr u32 fn_802F8E08 = 0x802F8E08;
constexpr u32 fn_802F916C = 0x802F916C;
constexpr u32 fn_802F9410 = 0x802F9410;
constexpr u32 fn_802F94E0 = 0x802F94E0;
constexpr u32 fn_802F9548 = 0x802F9548;
constexpr u32 fn_802F9598 = 0x802F9598;
constexpr u32 fn_802F95E8 = 0x802F95E8;
constexpr u32 fn_802F9680 = 0x802F9680;
constexpr u32 ifStock_802F96D0 = 0x802F96D0;
constexpr u32 ifStock_802F98E8 = 0x802F98E8;
constexpr u32 ifStock_802F9F48 = 0x802F9F48;
constexpr u32 ifStock_802FA118 = 0x802FA118;
constexpr u32 ifStock_802FA2D0 = 0x802FA2D0;
constexpr u32 ifStock_802FA5BC = 0x802FA5BC;
constexpr u32 fn_802FA6C4 = 0x802FA6C4;
constexpr u32 fn_802FA8C0 = 0x802FA8C0;
constexpr u32 fn_802FAC34 = 0x802FAC34;
constexpr u32 ifStock_802FAEC4 = 0x802FAEC4;
constexpr u32 ifStock_802FB390 = 0x802FB390;
constexpr u32 ifStock_802FB41C = 0x802FB41C;
constexpr u32 ifStock_802FB484 = 0x802FB484;
constexpr u32 ifStock_802FB4EC = 0x802FB4EC;
constexpr u32 ifStock_802FB650 = 0x802FB650;
constexpr u32 ifStock_802FB6AC = 0x802FB6AC;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390CAC = 0x80390CAC;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 ifStock_SceneModels = 0x803F97A8;
constexpr u32 null_vector_254 = 0x803F97B4;  // @254
constexpr u32 ifStock_804A1378 = 0x804A1378;
constexpr u32 ifStock_804A157C = 0x804A157C;
constexpr u32 ifStock_804A1774 = 0x804A1774;
constexpr u32 ifStock_804A1A8C = 0x804A1A8C;
constexpr u32 ifStock_804A1ACC = 0x804A1ACC;
constexpr u32 joint_file_255 = 0x804D57D8;  // @255
constexpr u32 joint_text_256 = 0x804D57E0;  // @256
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 ifStock_802F98E8_color1 = 0x804DDAF8;
constexpr u32 ifStock_802F98E8_color2 = 0x804DDAFC;
}  // namespace at

namespace sh = stock_hud;
namespace sj = stock_joints;
namespace sd = stock_display;
namespace fp = flight_path;
namespace pool = stock_icon_pool;
namespace grid = stock_icon_grid;

// Offsets inside a guest object: the root joint of its model, and its user data. For a player's
// display the user data is the record returned by display(), which is how the per-frame proc and
// the draw callback find their player.
constexpr u32 kGObjObject = 0x28, kGObjUserData = 0x2C;
constexpr u32 kHidden = 16;
constexpr u32 kGObjClass = 14, kGObjLink = 15, kGxLink = 11, kProcPriority = 17;
// A display has seven frame bytes: 0 to 4 for the stock icons and 5 to 6 for the two flying icons.
// A byte of 0 means a resting stock icon or an idle flying slot, kGone is the last frame of the
// loss animation, and kArrived exists only for flying slots.
constexpr u32 kIcons = 5, kIconFrames = 7, kGone = 10, kArrived = 11;
constexpr u32 kListSize = 130, kStageIcons = 16;
// Markers in the per-icon bytes. An icon marked 255 keeps its object but takes no grid cell; 254
// ends both the building and the layout of a list.
constexpr u8 kEndOfList = 254, kOutOfView = 255;
constexpr u32 kLossEffect = 1140, kFlightStartEffect = 1141, kFlightEndEffect = 1142;
constexpr u32 kMaxCoins = 99999, kMaxCounter = 9999;
constexpr u32 kCueTintA = 0x40, kCueTintB = 0x80;
// A player's cue byte lies at 0x3C plus 14 times the player index, counted from the start of the
// scene state.
constexpr u32 kMcCues = 0x3C, kMcCueSize = 14;
constexpr JointHeaderTexts kJointTexts{at::joint_file_255, at::joint_text_256, 0};

// Grid layout, singles.
constexpr f32 kGridX = -21.0f, kGridY = 11.0f, kGridStep = 2.45f, kOutOfViewZ = 10000.0f;
constexpr u32 kGridRow = 5;
// On the number counter, frames 0 to 9 are the digits, so 10 is the first frame past them and
// stands for no digit.
constexpr f32 kStageIconFrame = 57.0f, kCounterBlank = 10.0f;
// A flight takes ten steps of 0.1. kSlotSpacing is the x distance between neighbouring stock
// slots, and kPeakRise is how far the middle of the path lies above its start.
constexpr f32 kFlightStep = 0.1f, kSlotSpacing = 2.4f, kPeakRise = 10.0f;

// The index is not range checked here or in display(); callers must pass a valid player number.
u32 joints_of(u32 p) { return at::ifStock_804A1378 + sh::players + sj::kSize * p; }
// Looks up a joint pointer that ifStock_802F98E8 stored for indices 0 to 16. Nothing may call this
// for a player before that list is filled, and the pointers go stale once the display object is
// freed.
u32 joint(Cpu& cpu, u32 p, u32 n) { return rt::read32(cpu, joints_of(p) + sj::joints + 4 * n); }
u32 display(u32 p) { return at::ifStock_804A157C + sd::kSize * p; }
u32 pool_at(u32 field) { return at::ifStock_804A1774 + field; }
u32 grid_at(u32 field) { return at::ifStock_804A1ACC + field; }
u32 hud_word(Cpu& cpu, u32 field) { return rt::read32(cpu, at::ifStock_804A1378 + field); }
u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kGObjUserData); }
u32 object(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kGObjObject); }
u32 player_of(Cpu& cpu, u32 d) { return rt::read8(cpu, d + sd::player); }
// k runs from 0 to 6; the same array holds stock icons and flying slots, so flying slot f is
// addressed as 5 + f.
u8 frame_byte(Cpu& cpu, u32 d, u32 k) { return rt::read8(cpu, d + sd::icon_frame + k); }
void set_frame_byte(Cpu& cpu, u32 d, u32 k, u32 v) { rt::write8(cpu, d + sd::icon_frame + k, u8(v)); }
// Writes both halves of the paired register, since a single-precision argument in f1 is held in
// both. Any guest call may overwrite f1, so it has to be set right before the call that uses it.
void set_f1(Cpu& cpu, f64 v) { cpu.regs.fpr[1] = {v, v}; }
f64 f1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

// joint -> first display object -> material object -> texture
u32 texture_of(Cpu& cpu, u32 j) { return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, j + 0x18) + 0x08) + 0x08); }
// Same walk as texture_of up to the material object, then its material instead of its texture. No
// step is null checked, so the joint must carry a display object.
u32 material_of(Cpu& cpu, u32 j) { return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, j + 0x18) + 0x08) + 0x0C); }

// Sets the hidden flag on j and on the joints below it. K tells which of Self's calls to this
// callee is meant, as in the helpers that follow; two different guest call sites must not share a
// number.
template <u32 Self, u32 K = rt::kSoleSite>
void hide(Cpu& cpu, u32 j) {
  call_from<Self, at::TUL_JObjSetFlagsAll, K>(cpu, {j, kHidden});
}
template <u32 Self, u32 K = rt::kSoleSite>
void show(Cpu& cpu, u32 j) {
  call_from<Self, at::TUL_JObjClearFlagsAll, K>(cpu, {j, kHidden});
}
// Only asks for the frame. The callers follow up with TUL_JObjAnimAll on the joint or its root,
// and that call brings the pose up to date.
template <u32 Self, u32 K = rt::kSoleSite>
void request_frame(Cpu& cpu, u32 j, f64 frame) {
  set_f1(cpu, frame);
  call_from<Self, at::TUL_JObjReqAnimAll, K>(cpu, {j});
}

// The texture animation of j stopped on `frame`.
template <u32 Self, u32 K>
void hold_texture_frame(Cpu& cpu, u32 j, f64 frame) {
  // Rounded to single first, because the guest argument is single precision while the helper takes
  // a double.
  set_f1(cpu, ppc::frsp(frame));
  call_from<Self, at::TUL_TObjReqAnimAll, K>(cpu, {texture_of(cpu, j)});
  // The rate is zeroed after the request, so the texture stays on the chosen frame when the whole
  // tree is animated later. The texture pointer is looked up again because it is reached through
  // guest memory.
  set_f1(cpu, 0.0);
  call_from<Self, at::TUL_AObjSetRate, K>(cpu, {rt::read32(cpu, texture_of(cpu, j) + 0x64)});
}

// The character texture of joint j for player p.
template <u32 Self, u32 K = rt::kSoleSite>
void set_character_texture(Cpu& cpu, u32 j, u32 p) {
  // The callee leaves the frame for this player in f1, and it must be picked up before anything
  // else is called. Where a joint gets both a pose frame and this texture, the pose is requested
  // first.
  call_from<Self, at::gm_80168BF8, K>(cpu, {p});
  hold_texture_frame<Self, K>(cpu, j, f1(cpu));
}

// The inline translation read: the joint (line 979), in the hand-over also
// the destination (line 980), then the 12 bytes copied.
template <u32 Self, u32 AssertK, bool CheckVector = false>
void read_translation(Cpu& cpu, u32 j, u32 v) {
  if (j == 0) joint_step_assert<Self, AssertK>(cpu, kJointTexts.file, 979, kJointTexts.null_joint);
  if constexpr (CheckVector)
    if (v == 0) joint_step_assert<Self, AssertK + 1>(cpu, kJointTexts.file, 980, at::null_vector_254);
  // Copies the joint's local translation, which is relative to its parent. Callers that need a
  // position in the space of the display add the root's translation themselves.
  rt::guest_memmove(cpu, v, j + tul_jobj::translate, 12);
}

template <u32 Self, u32 K = 0, u32 AssertK = 0>
void stock_set_translate(Cpu& cpu, u32 j, u32 v) {
  if (j == 0) joint_step_assert<Self, AssertK>(cpu, kJointTexts.file, 916, kJointTexts.null_joint);
  if (v == 0) joint_step_assert<Self, AssertK + 1>(cpu, kJointTexts.file, 917, at::null_vector_254);
  rt::guest_memmove(cpu, j + tul_jobj::translate, v, 12);
  // The matrix is marked stale only after the new translation is in place; without the mark the
  // joint would go on being drawn from its old matrix.
  jobj_mark_mtx_dirty_if_clean<Self, K>(cpu, j);
}

// Translation x, y or z (axis 0..2), asserting at lines 932, 947 and 962.
template <u32 Self, u32 Axis, u32 K, u32 AssertK>
void stock_set_translate_axis(Cpu& cpu, u32 j, f64 value) {
  // The axis picks both the field and the assert line: axis 2 writes 8 bytes into the translation
  // and asserts at 932 + 30 = 962.
  set_joint_single<Self, K, AssertK>(cpu, kJointTexts, j, tul_jobj::translate + 4 * Axis, value, 932 + 15 * Axis);
}

// KFrame, KTexture and KAnimate number its three kinds of call among the caller's.
template <u32 Self, u32 KFrame, u32 KTexture, u32 KAnimate>
void stock_refresh_mode1_icon(Cpu& cpu, u32 gobj) {
  // Mode 1 shows a single character icon and no number, so a refresh is just joint 1 back on frame
  // 0, its texture held, and the tree animated from the root.
  const u32 root = object(cpu, gobj), rec = user_data(cpu, gobj);
  const u32 icon = joint(cpu, player_of(cpu, rec), 1);
  request_frame<Self, KFrame>(cpu, icon, 0.0);
  set_character_texture<Self, KTexture>(cpu, icon, player_of(cpu, rec));
  call_from<Self, at::TUL_JObjAnimAll, KAnimate>(cpu, {root});
}

// A variadic call of the joint-list filler, its arguments past r10 on the stack.
template <u32 Self, u32 K = rt::kSoleSite>
void fill_joint_list(Cpu& cpu, std::initializer_list<u32> words) {
  rt::GuestArgs args;
  for (const u32 w : words) {
    // Registers r3 to r10 take the first eight words. The display's list has 20 words (root,
    // destination, 17 indices, terminator), so 12 of them go on the stack; the counter's list has
    // nine and spills only the terminator.
    if (args.next_gpr <= 10)
      cpu.regs.gpr[args.next_gpr++] = w;
    else
      rt::push_stack_word(args, w);
  }
  // A variadic PowerPC callee looks at a condition bit to learn whether float registers hold
  // arguments. It is cleared because only integers and pointers are passed.
  clear_float_args_flag(cpu);
  rt::call_indirect(cpu, at::lb_80011E24, std::move(args), K);
}

// The effect spawner is variadic too, hence the flag clear before the call. position is the guest
// address of a three-float vector, here always one in the caller's stack frame.
template <u32 Self, u32 K>
void spawn_effect(Cpu& cpu, u32 id, u32 gobj, u32 position) {
  set_args(cpu, {id, gobj, position});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<Self, at::efSync_Spawn, K>(cpu);
}

// v = a + b component by component, each a single add.
void add_vectors(Cpu& cpu, u32 v, u32 a, u32 b) {
  // Each component is read before it is written, so v may be the same vector as a; both uses below
  // add in place that way.
  for (u32 c = 0; c < 3; ++c) store_f32(cpu, v + 4 * c, ppc::fadds(f32_at(cpu, a + 4 * c), f32_at(cpu, b + 4 * c)));
}

// Starts the flight of one stock icon from player r4 to player r3. Returns 1 if the giver has no
// stocks, 2 if both of the giver's flying slots are busy, and 0 once a path is stored. Neither
// player's stock count is changed here; ifStock_802F8298 moves the icon on later updates of the
// giver's display.
void ifStock_802F7EFC(Cpu& cpu) {
  constexpr u32 self = at::ifStock_802F7EFC;
  // Arguments are taken out of the registers before the first guest call, which is free to
  // overwrite r3 and r4. The other routines do the same.
  const u32 r = cpu.regs.gpr[3], g = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 v = cpu.regs.gpr[1] + 16;
  if (call_from<self, at::Player_GetStocks, 0>(cpu, {g}) == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 sg = joints_of(g), dg = display(g);
  rt::write32(cpu, sg + sj::stocks, call_from<self, at::Player_GetStocks, 1>(cpu, {g}));
  // A negative count is treated as one stock, here as in the display update and at creation.
  if (i32(rt::read32(cpu, sg + sj::stocks)) < 0) rt::write32(cpu, sg + sj::stocks, 1);
  u32 k;
  // Takes the first idle flying slot. A player can therefore have two icons in the air at once,
  // and a third request is refused with 2 before anything about the flight is written.
  if (frame_byte(cpu, dg, 5) == 0) {
    k = 0;
  } else if (frame_byte(cpu, dg, 6) == 0) {
    k = 1;
  } else {
    cpu.regs.gpr[3] = 2;
    return;
  }
  // Frame 1 marks the slot as busy. The receiver's settled flag drops to 0 until the icon lands,
  // which makes its own update hold its stock icons on kGone and skip loss effects.
  set_frame_byte(cpu, dg, 5 + k, 1);
  rt::write8(cpu, display(r) + sd::settled, 0);
  rt::write8(cpu, dg + sd::flight_target + k, u8(r));
  const i32 b = i32(rt::read32(cpu, sg + sj::stocks));
  u32 i = 1;
  // Picks the joint the flight leaves from. With 3 stocks it is the third icon: byte 2 becomes
  // kGone, so the slot no longer holds the 0 that would set off a loss effect, and i = 3 is that
  // icon's joint. With 6 or more only the first icon is on screen beside the number, so i stays 1.
  if (b < 6) {
    if (b > 0) set_frame_byte(cpu, dg, u32(b - 1), kGone);
    i = b < 2 ? 1 : u32(b);
  }
  read_translation<self, 0, true>(cpu, joint(cpu, g, 0), v);
  // The joint is put on frame 0 and animated before its translation is read, so that the path
  // starts from the icon's resting place and not from a frame of its loss animation.
  request_frame<self, 0>(cpu, joint(cpu, g, i), 0.0);
  call_from<self, at::TUL_JObjAnimAll, 0>(cpu, {joint(cpu, g, i)});
  const u32 path = dg + sd::flight_path + fp::kSize * k;
  read_translation<self, 2, true>(cpu, joint(cpu, g, i), path + fp::start);
  // Icon translations are relative to the root, so the root's is added to place the path in a
  // space that both players' displays share.
  add_vectors(cpu, path + fp::start, path + fp::start, v);
  i32 c = 0;
  // c is how many slots to the right of the first icon the flight ends. Counts outside 1 to 4 give
  // 0, which aims at the first icon.
  if (i32(call_from<self, at::Player_GetStocks, 2>(cpu, {r})) <= 4 &&
      i32(call_from<self, at::Player_GetStocks, 3>(cpu, {r})) >= 1)
    c = i32(call_from<self, at::Player_GetStocks, 4>(cpu, {r}));
  read_translation<self, 4, true>(cpu, joint(cpu, r, 0), v);
  request_frame<self, 1>(cpu, joint(cpu, r, u32(c)), 0.0);
  call_from<self, at::TUL_JObjAnimAll, 1>(cpu, {joint(cpu, r, u32(c))});
  read_translation<self, 6, true>(cpu, joint(cpu, r, 1), path + fp::end);
  // End x is joint 1's x plus the receiver's root x plus 2.4 per slot; with c = 2 that is 4.8 to
  // the right of the first icon.
  const f64 shift = ppc::fmadds(kSlotSpacing, f64(c), f32_at(cpu, v));
  store_f32(cpu, path + fp::end, ppc::fadds(f32_at(cpu, path + fp::end), shift));
  // The end takes its y from the start, so the flight finishes at the height it began.
  rt::write32(cpu, path + fp::end + 4, rt::read32(cpu, path + fp::start + 4));
  store_f32(cpu, path + fp::end + 8, ppc::fadds(f32_at(cpu, path + fp::end + 8), f32_at(cpu, v + 8)));
  // The byte offsets 0 and 8 are x and z. The peak lies halfway between the ends on those axes,
  // while its y is 10 above the start: a flight from x -10 to x 6 at y 4 has its peak at x -2, y
  // 14.
  for (const u32 axis : {0u, 8u})
    store_f32(cpu, path + fp::peak + axis,
              ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, path + fp::end + axis), f32_at(cpu, path + fp::start + axis))));
  store_f32(cpu, path + fp::peak + 4, ppc::fadds(kPeakRise, f32_at(cpu, path + fp::start + 4)));
  cpu.regs.gpr[3] = 0;
}

// Per-frame update of a mode 0 display. It rereads the stock count, shows it as up to five icons
// or as one icon with a number, moves the two flying icons on by one step, and animates the tree
// once at the end so that all frames requested on the way take effect together. ifStock_802F98E8
// also runs it once at creation.
void ifStock_802F8298(Cpu& cpu) {
  constexpr u32 self = at::ifStock_802F8298;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 sp = cpu.regs.gpr[1];
  const u32 root_flying = sp + 12, on_path = sp + 24, lost_at = sp + 36, root_lost = sp + 48;
  const u32 j = object(cpu, gobj), d = user_data(cpu, gobj);
  const u32 p = player_of(cpu, d), s = joints_of(p);
  rt::write32(cpu, s + sj::stocks, call_from<self, at::Player_GetStocks>(cpu, {p}));
  // The number has only two digit joints, so the count stops at 99.
  if (i32(rt::read32(cpu, s + sj::stocks)) >= 100) rt::write32(cpu, s + sj::stocks, 99);
  if (i32(rt::read32(cpu, s + sj::stocks)) < 0) rt::write32(cpu, s + sj::stocks, 1);
  if (i32(rt::read32(cpu, s + sj::stocks)) < 6) {
    // Up to five stocks are shown as icons alone, and the number under joint 14 is hidden.
    hide<self, 0>(cpu, joint(cpu, p, 14));
    for (u32 u = 0; u < kIcons; ++u) {
      const u32 icon = joint(cpu, p, 1 + u);
      if (i32(u) < i32(rt::read32(cpu, s + sj::stocks))) {
        show<self, 0>(cpu, icon);
        // An icon the player still has rests on frame 0. While a flying stock is on its way here,
        // settled is 0 and the icon waits on kGone.
        set_frame_byte(cpu, d, u, rt::read8(cpu, d + sd::settled) != 0 ? 0 : kGone);
      } else {
        if (rt::read8(cpu, d + sd::settled) == 0) set_frame_byte(cpu, d, u, kGone);
        // A byte still at 0 on a slot past the count means the stock was lost since the last
        // update, so the effect is spawned once. Going from 3 stocks to 2, slot 2 spawns it, moves
        // to frame 1, and then climbs one frame per update until it rests at 10. While unsettled,
        // the line above sets kGone first and so suppresses this.
        if (frame_byte(cpu, d, u) == 0) {
          read_translation<self, 0>(cpu, j, root_lost);
          read_translation<self, 1>(cpu, icon, lost_at);
          add_vectors(cpu, lost_at, lost_at, root_lost);
          spawn_effect<self, 0>(cpu, kLossEffect, gobj, lost_at);
        }
        if (frame_byte(cpu, d, u) <= 9) set_frame_byte(cpu, d, u, frame_byte(cpu, d, u) + 1u);
      }
      request_frame<self, 0>(cpu, icon, f64(frame_byte(cpu, d, u)));
      set_character_texture<self, 0>(cpu, icon, player_of(cpu, d));
    }
  } else {
    show<self, 1>(cpu, joint(cpu, p, 14));
    // Below ten, joint 16 shows the number and joint 15 is hidden. From ten on, joint 16 has the
    // tens and joint 15 the ones: 47 puts frame 4 on 16 and frame 7 on 15.
    const i32 n = i32(rt::read32(cpu, s + sj::stocks));
    if (n < 10) {
      request_frame<self, 1>(cpu, joint(cpu, p, 16), f64(n));
      hide<self, 1>(cpu, joint(cpu, p, 15));
    } else {
      request_frame<self, 2>(cpu, joint(cpu, p, 16), f64(n / 10));
      request_frame<self, 3>(cpu, joint(cpu, p, 15), f64(n % 10));
    }
    for (u32 u = 0; u < kIcons; ++u) {
      // Next to the number only icon 0 stays. The others go straight to kGone with no effect; if
      // the count falls to five, the branch above puts them back on frame 0.
      set_frame_byte(cpu, d, u, u == 0 ? 0 : kGone);
      request_frame<self, 4>(cpu, joint(cpu, p, 1 + u), f64(frame_byte(cpu, d, u)));
      set_character_texture<self, 1>(cpu, joint(cpu, p, 1 + u), player_of(cpu, d));
    }
  }
  // The giver's display owns the flight. Slot f uses joint 6 + f and frame byte 5 + f: 0 is idle
  // and hidden, 1 to 10 are places along the path, 11 means it has landed.
  for (u32 f = 0; f < 2; ++f) {
    const u32 icon = joint(cpu, p, 6 + f), path = d + sd::flight_path + fp::kSize * f;
    const u32 k = 5 + f;
    if (frame_byte(cpu, d, k) == 0) {
      hide<self, 2>(cpu, icon);
    } else {
      show<self, 2>(cpu, icon);
      if (frame_byte(cpu, d, k) >= kArrived) {
        // Landing frees the slot for another hand-over and sets the settled flag of the receiver,
        // whose next update then returns its icons to frame 0. Without this the receiver's icons
        // would stay on kGone.
        set_frame_byte(cpu, d, k, 0);
        rt::write8(cpu, display(rt::read8(cpu, d + sd::flight_target + f)) + sd::settled, 1);
      } else {
        // The place on the path is a tenth of the frame byte, so byte 1 gives 0.1 and byte 10
        // gives 1.0.
        set_f1(cpu, ppc::fmuls(kFlightStep, f64(frame_byte(cpu, d, k))));
        call_from<self, at::lbVector_8000DE38>(cpu, {path, on_path});
        read_translation<self, 2>(cpu, joint(cpu, p, 0), root_flying);
        // The path includes the root's translation, while the joint is placed relative to the
        // root, so the root's part is taken off again.
        for (u32 c = 0; c < 3; ++c)
          store_f32(cpu, on_path + 4 * c, ppc::fsubs(f32_at(cpu, on_path + 4 * c), f32_at(cpu, root_flying + 4 * c)));
        stock_set_translate<self, 0, 3>(cpu, icon, on_path);
        // Effects mark the first and the last step. Their x and y come straight from the path's
        // start or end, with no root subtracted, unlike the joint's own position.
        if (frame_byte(cpu, d, k) == 1) {
          rt::write32(cpu, on_path, rt::read32(cpu, path + fp::start));
          rt::write32(cpu, on_path + 4, rt::read32(cpu, path + fp::start + 4));
          spawn_effect<self, 1>(cpu, kFlightStartEffect, gobj, on_path);
        } else if (frame_byte(cpu, d, k) == kGone) {
          rt::write32(cpu, on_path, rt::read32(cpu, path + fp::end));
          rt::write32(cpu, on_path + 4, rt::read32(cpu, path + fp::end + 4));
          spawn_effect<self, 2>(cpu, kFlightEndEffect, gobj, on_path);
        }
        // Advanced last, so the steps above work with the current frame. A flight launched with
        // byte 1 is drawn on ten updates and ends on the eleventh.
        set_frame_byte(cpu, d, k, frame_byte(cpu, d, k) + 1u);
      }
    }
    set_character_texture<self, 2>(cpu, icon, player_of(cpu, d));
  }
  call_from<self, at::TUL_JObjAnimAll>(cpu, {j});
}

// Per-frame update of a mode 2 display: one character icon and a coin count of up to five digits.
// The digits start at joint 13 with the leading one and continue on 12, 11, 10 and 9, so shorter
// counts keep their first digit in the same place.
void ifStock_802F89F8(Cpu& cpu) {
  constexpr u32 self = at::ifStock_802F89F8;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 d = user_data(cpu, gobj), p = player_of(cpu, d);
  const u32 icon = joint(cpu, p, 1), j = object(cpu, gobj);
  call_from<self, at::Player_GetCoins, 0>(cpu, {p});
  const u32 c = call_from<self, at::Player_GetCoins, 1>(cpu, {p});
  rt::write32(cpu, joints_of(p) + sj::coins, c);
  // The digits come from the value limited to 99999, while the digit count comes from the
  // unlimited one. They agree, since everything from 10000 up uses five digits: 123456 coins show
  // as 99999.
  const u32 v = c < kMaxCoins ? c : kMaxCoins;
  const u32 nd = c == 0 ? 0 : c < 10 ? 1 : c < 100 ? 2 : c < 1000 ? 3 : c < 10000 ? 4 : 5;
  request_frame<self, 0>(cpu, icon, 0.0);
  set_character_texture<self>(cpu, icon, p);
  for (u32 a = 0; a < 5; ++a) {
    const u32 digit_joint = joint(cpu, p, 13 - a);
    if (a < nd) {
      show<self, 0>(cpu, digit_joint);
      u32 div = 1;
      // div becomes the power of ten for digit a. For 472, nd is 3: joint 13 gets 472 / 100 = 4,
      // joint 12 gets 47 % 10 = 7, and joint 11 gets 2.
      for (u32 n = a + 1; n < nd; ++n) div *= 10;
      request_frame<self, 1>(cpu, digit_joint, f64((v / div) % 10));
    } else {
      hide<self>(cpu, digit_joint);
      // A count of 0 has no digits by the rule above, so joint 13 is switched back on with a plain
      // 0. This has to come after the hide, which hits the same joint.
      if (a == 0 && nd == 0) {
        request_frame<self, 2>(cpu, joint(cpu, p, 13), 0.0);
        show<self, 1>(cpu, joint(cpu, p, 13));
      }
    }
  }
  call_from<self, at::TUL_JObjAnimAll>(cpu, {j});
}

// Per-frame proc of the number counter. It redraws only when the count has changed since the last
// run; ifStock_802FAEC4 presets last_count to 0xFFFFFFFF so that the first run draws an ordinary
// count, zero included.
void fn_802F8DB0(Cpu& cpu) {
  constexpr u32 self = at::fn_802F8DB0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 n = call_from<self, at::gm_801694A0>(cpu);
  if (n != rt::read32(cpu, pool_at(pool::last_count))) call_from<self, at::ifStock_802FA2D0>(cpu, {n});
  rt::write32(cpu, pool_at(pool::last_count), n);
}

// One grid's running place: shown icons go right, five to a row.
struct GridCursor {
  f64 x = kGridX, y = kGridY;
  u32 shown = 0;
  // Moves to the next cell, wrapping after every fifth icon. The fifth stands at x = -21 + 4 *
  // 2.45 = -11.2; after it x returns to -21 and y drops from 11 to 8.55.
  void next() {
    const f64 right = ppc::fadds(x, kGridStep);
    ++shown;
    if (shown % kGridRow == 0) {
      y = ppc::fsubs(y, kGridStep);
      x = kGridX;
    } else {
      x = right;
    }
  }
};

// z, x, y of a shown icon; K numbers the first of the three inline setters.
template <u32 Self, u32 K>
void place_shown(Cpu& cpu, u32 k, GridCursor& cursor) {
  // z has to be reset as well, because an icon is put out of view by moving its z to 10000. Only
  // icons placed here advance the cursor.
  stock_set_translate_axis<Self, 2, K, K>(cpu, k, 0.0);
  stock_set_translate_axis<Self, 0, K + 1, K + 1>(cpu, k, cursor.x);
  stock_set_translate_axis<Self, 1, K + 2, K + 2>(cpu, k, cursor.y);
  cursor.next();
}

// A list laid out from a per-icon byte copied from the match state: 255
// pushes the icon out of view, 254 pushes it out and ends the layout (the
// guest code re-reads the same entry on every remaining pass).
template <u32 Self>
void lay_out_list(Cpu& cpu, u32 gobjs, u32 bytes, u32 src, u32 second_bytes = 0, u32 second_src = 0) {
  GridCursor cursor;
  for (u32 i = 0; i < kListSize; ++i) {
    const u32 g = rt::read32(cpu, gobjs + 4 * i);
    // The builders zero all handles first and fill them without gaps, so a null handle means the
    // end of the list.
    if (g == 0) return;
    const u32 k = object(cpu, g);
    // The byte is fetched anew from the match state on each run, so a change there shows up on the
    // next layout.
    rt::write8(cpu, bytes + i, rt::read8(cpu, src + i));
    // The second byte array is only kept up to date; the choice below rests on the first array
    // alone.
    if (second_bytes != 0) rt::write8(cpu, second_bytes + i, rt::read8(cpu, second_src + i));
    const u8 state = rt::read8(cpu, bytes + i);
    // The cursor is not advanced, so later icons close the gap: with bytes 0, 255, 1 the third
    // icon takes the second cell.
    if (state == kOutOfView) {
      stock_set_translate_axis<Self, 2, 0, 0>(cpu, k, kOutOfViewZ);
      continue;
    }
    if (state == kEndOfList) {
      for (u32 m = i; m < kListSize; ++m)
        if (const u32 again = rt::read32(cpu, gobjs + 4 * i); again != 0)
          stock_set_translate_axis<Self, 2, 1, 1>(cpu, object(cpu, again), kOutOfViewZ);
      return;
    }
    place_shown<Self, 2>(cpu, k, cursor);
  }
}

// Layout proc of the pool, carried by its first icon. It runs only while that icon exists, so
// freeing the list also stops the layout.
void fn_802F8E08(Cpu& cpu) {
  constexpr u32 self = at::fn_802F8E08;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 src = call_from<self, at::gm_80169520>(cpu);
  lay_out_list<self>(cpu, pool_at(pool::gobjs), pool_at(pool::states), src);
}

void fn_802F916C(Cpu& cpu) {
  constexpr u32 self = at::fn_802F916C;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 to_show = cpu.regs.gpr[1] + 20, in_use = cpu.regs.gpr[1] + 24;
  // The callee fills two words in this stack frame: how many icons to show and how many are in
  // use. Both are compared as signed numbers, so a count of zero or less places nothing.
  call_from<self, at::Ground_801C1DE4>(cpu, {to_show, in_use});
  GridCursor cursor;
  for (u32 i = 0; i < kStageIcons; ++i) {
    // Icons from in_use on are left where they are; creation put them out of view. Each index
    // below in_use must have an object, as the handle is used unchecked.
    if (i32(i) >= i32(rt::read32(cpu, in_use))) return;
    const u32 k = object(cpu, rt::read32(cpu, at::ifStock_804A1A8C + 4 * i));
    if (i32(i) < i32(rt::read32(cpu, to_show)))
      place_shown<self, 0>(cpu, k, cursor);
    else
      stock_set_translate_axis<self, 2, 3, 3>(cpu, k, kOutOfViewZ);
  }
}

// Proc of each player's display. The mode byte stored at creation picks the refresh, and an
// unknown mode leaves the display as it is.
void fn_802F9410(Cpu& cpu) {
  constexpr u32 self = at::fn_802F9410;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  switch (rt::read8(cpu, user_data(cpu, gobj) + sd::mode)) {
    case 2: call_from<self, at::ifStock_802F89F8>(cpu, {gobj}); break;
    case 1: stock_refresh_mode1_icon<self, 0, 0, 0>(cpu, gobj); break;
    case 0: call_from<self, at::ifStock_802F8298>(cpu, {gobj}); break;
    default: break;
  }
}

// The panel records are 100 bytes apart, and bit 0x08 of the byte at offset 16 means the panel is
// hidden.
bool hidden_panel(Cpu& cpu, u32 info, u32 p) { return (rt::read8(cpu, info + 100 * p + 16) & 0x08) != 0; }

// Draw callback of a player's display. Hiding works by skipping the draw; the proc still runs, so
// the icons are up to date when the panel returns.
void fn_802F94E0(Cpu& cpu) {
  constexpr u32 self = at::fn_802F94E0;
  const u32 gobj = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 d = user_data(cpu, gobj);
  const u32 info = call_from<self, at::ifStatus_GetHUDInfo>(cpu);
  if (!hidden_panel(cpu, info, player_of(cpu, d))) call_from<self, at::TUL_GObj_JObjCallback>(cpu, {gobj, pass});
}

// Three guest copies of one callback: drawn while player 0's panel is shown.
// Its calls go through the body form, so that each copy returns into its own code.
void fn_802F9548(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 info = call_from<kBody, at::ifStatus_GetHUDInfo>(cpu);
  if (!hidden_panel(cpu, info, 0)) call_from<kBody, at::TUL_GObj_JObjCallback>(cpu, {gobj, pass});
}

void fn_802F95E8(Cpu& cpu) {
  constexpr u32 self = at::fn_802F95E8;
  const u32 gobj = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 info = call_from<self, at::ifStatus_GetHUDInfo>(cpu);
  // The same two conditions decide in fn_802FA6C4 whether the pool's icons exist. Checking them
  // here also keeps icons off the screen that the build step has not freed yet.
  if (call_from<self, at::gm_8016B184>(cpu) == 0) return;
  if (call_from<self, at::gm_8016A1F8>(cpu) == 0) return;
  bool any = false;
  // The pool belongs to no single player, so one hidden panel among the first four hides it. The
  // read stands before the || so that all four are made.
  for (u32 p = 0; p < 4; ++p) any = hidden_panel(cpu, info, p) || any;
  if (!any) call_from<self, at::TUL_GObj_JObjCallback>(cpu, {gobj, pass});
}

// The icon creators' shared start: a copy of the display model, drawn by
// `draw`, with joint 1 found into `local`.
template <u32 Self>
u32 create_icon(Cpu& cpu, u32 draw, u32 local, u32& root) {
  // The caller passes `local`, a word in its own stack frame, for the guest routine to store joint
  // 1's pointer in. The root comes back by reference, and the new object is the result. The model
  // is loaded and attached before the joint search, which walks the finished tree.
  const u32 g = call_from<Self, at::GObj_Create>(cpu, {kGObjClass, kGObjLink, 0});
  const u32 model = rt::read32(cpu, hud_word(cpu, sh::model_sets));
  root = call_from<Self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, model)});
  call_from<Self, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<Self, at::GObj_SetupGXLink>(cpu, {g, draw, kGxLink, 0});
  call_from<Self, at::gm_8016895C>(cpu, {root, rt::read32(cpu, hud_word(cpu, sh::model_sets)), 0});
  fill_joint_list<Self>(cpu, {root, local, 1, 0xFFFFFFFF});
  return g;
}

// The shared end: everything hidden but joint 1, its texture held on the
// frame that `frame_of` gives, the tree animated once.
template <u32 Self, class FrameOf>
void finish_icon(Cpu& cpu, u32 root, u32 local, FrameOf frame_of) {
  // The whole tree is hidden first and then the flag is cleared on joint 1 alone, with the call
  // that does not descend. Swapping the two would leave nothing visible.
  hide<Self>(cpu, root);
  call_from<Self, at::TUL_JObjClearFlags>(cpu, {rt::read32(cpu, local), kHidden});
  request_frame<Self>(cpu, root, 0.0);
  // The frame is kept in a local because frame_of may leave it in f1, which the texture request
  // loads again.
  const f64 f = frame_of();
  hold_texture_frame<Self, rt::kSoleSite>(cpu, rt::read32(cpu, local), f);
  call_from<Self, at::TUL_JObjAnimAll>(cpu, {root});
}

// Makes one icon for the grid at the position given in f1 and f2 and returns its object. The
// texture frame is worked out from character and costume by a guest routine that leaves it in f1.
// z keeps the value the model gives it.
void ifStock_802F96D0(Cpu& cpu) {
  constexpr u32 self = at::ifStock_802F96D0;
  const u32 character = cpu.regs.gpr[3], costume = cpu.regs.gpr[4];
  const f64 x = cpu.regs.fpr[1].ps0, y = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 local = cpu.regs.gpr[1] + 24;
  u32 root = 0;
  const u32 g = create_icon<self>(cpu, at::fn_802F9680, local, root);
  stock_set_translate_axis<self, 0, 0, 0>(cpu, root, x);
  stock_set_translate_axis<self, 1, 1, 1>(cpu, root, y);
  finish_icon<self>(cpu, root, local, [&] {
    call_from<self, at::gm_80168B34>(cpu, {character, 0, costume});
    return f1(cpu);
  });
  cpu.regs.gpr[3] = g;
}

// Pool and stage-counter icons: the first one carries the list's layout proc.
template <u32 Self>
u32 create_list_icon(Cpu& cpu, u32 i, u32 draw, u32 layout, u32& root) {
  // No new stack frame is opened here, so r1 + 12 is the same word the callers later hand to
  // finish_icon. Moving either offset alone would make finish_icon read a wrong joint pointer.
  const u32 local = cpu.regs.gpr[1] + 12;
  const u32 g = create_icon<Self>(cpu, draw, local, root);
  if (i == 0) call_from<Self, at::TUL_GObj_SetupProc>(cpu, {g, layout, kProcPriority});
  // New icons start out of view and appear only when the layout proc gives them a cell.
  stock_set_translate_axis<Self, 2, 0, 0>(cpu, root, kOutOfViewZ);
  return g;
}

// Builds pool icon i and returns its object. fn_802FA6C4 must have filled the state and character
// arrays beforehand, since the texture is chosen from them.
void ifStock_802F9F48(Cpu& cpu) {
  constexpr u32 self = at::ifStock_802F9F48;
  const u32 i = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 root = 0;
  const u32 g = create_list_icon<self>(cpu, i, at::fn_802F95E8, at::fn_802F8E08, root);
  finish_icon<self>(cpu, root, cpu.regs.gpr[1] + 12, [&] {
    // Both bytes are widened with their sign, so a stored 255 reaches the callee as -1.
    const u32 character = u32(i32(i8(rt::read8(cpu, pool_at(pool::characters) + i))));
    const u32 state = u32(i32(i8(rt::read8(cpu, pool_at(pool::states) + i))));
    call_from<self, at::gm_80168B34>(cpu, {character, 0, state});
    return f1(cpu);
  });
  cpu.regs.gpr[3] = g;
}

void ifStock_802FA118(Cpu& cpu) {
  constexpr u32 self = at::ifStock_802FA118;
  const u32 i = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 root = 0;
  const u32 g = create_list_icon<self>(cpu, i, at::fn_802F9548, at::fn_802F916C, root);
  // All stage-counter icons have the same picture, held on one fixed frame, so no character is
  // looked up.
  finish_icon<self>(cpu, root, cpu.regs.gpr[1] + 12, [] { return f64(kStageIconFrame); });
  cpu.regs.gpr[3] = g;
}

// Writes a value onto the number counter. Negative values show as 0 and values above 9999 as 9999;
// unused digit joints stay blank.
void ifStock_802FA2D0(Cpu& cpu) {
  constexpr u32 self = at::ifStock_802FA2D0;
  const i32 value = i32(cpu.regs.gpr[3]);
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 joints = at::ifStock_804A1378 + sh::counter_joints;
  const u32 c = rt::read32(cpu, joints);
  // The root is blanked first, so digits left over from a longer number disappear when the value
  // shrinks.
  request_frame<self, 0>(cpu, c, kCounterBlank);
  u32 d = value > 0 ? u32(value) : 0;
  if (d > kMaxCounter) d = kMaxCounter;
  const u32 digits = value > 999 ? 4 : value > 99 ? 3 : value > 9 ? 2 : 1;
  // the ones digit on the lowest joint the count reaches, the leading digit
  // on joint 5; each count of digits has its own calls in the guest code
  constexpr u32 kFirstSite[] = {0, 10, 8, 5, 1};
  // Digits are written from the ones upward, on joints 6 - digits to 5. For 256 there are three
  // digits: joint 3 gets 6, joint 4 gets 5 and joint 5 gets 2.
  u32 div = 1;
  for (u32 n = 0; n < digits; ++n) {
    // Registers are loaded by hand because the call site is known only at run time. The eleven
    // guest sites are numbered 1 to 4 for four digits, 5 to 7 for three, 8 and 9 for two, and 10
    // for one, so the second digit of a three-digit number returns to site 6.
    set_f1(cpu, f64((d / div) % 10));
    cpu.regs.gpr[3] = rt::read32(cpu, joints + 4 * (6 - digits + n));
    rt::call_guest(cpu, at::TUL_JObjReqAnimAll,
                   return_after_bl_number<self, at::TUL_JObjReqAnimAll, 11>(cpu, kFirstSite[digits] + n));
    div *= 10;
  }
  call_from<self, at::TUL_JObjAnimAll>(cpu, {c});
}

// The number counter from the counter model, its digits blank.
template <u32 Self, u32 K>
void create_counter(Cpu& cpu, bool with_proc) {
  // with_proc decides whether the counter follows the match count by itself. Without the proc the
  // number changes only when ifStock_802FA2D0 is called. The joint list is filled last, and
  // ifStock_802FA2D0 depends on it.
  const u32 g = call_from<Self, at::GObj_Create, K>(cpu, {kGObjClass, kGObjLink, 0});
  const u32 r = call_from<Self, at::TUL_JObjLoadJoint, K>(cpu, {rt::read32(cpu, hud_word(cpu, sh::counter_model))});
  call_from<Self, at::TUL_GObjObject_80390A70, K>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), r});
  call_from<Self, at::GObj_SetupGXLink, K>(cpu, {g, at::fn_802F9598, kGxLink, 0});
  if (with_proc) call_from<Self, at::TUL_GObj_SetupProc, K>(cpu, {g, at::fn_802F8DB0, kProcPriority});
  call_from<Self, at::gm_8016895C, K>(cpu, {r, hud_word(cpu, sh::counter_model), 0});
  request_frame<Self, K>(cpu, r, kCounterBlank);
  call_from<Self, at::TUL_JObjAnimAll, K>(cpu, {r});
  rt::write32(cpu, at::ifStock_804A1378 + sh::counter_gobj, g);
  fill_joint_list<Self, K>(cpu, {r, at::ifStock_804A1378 + sh::counter_joints, 0, 1, 2, 3, 4, 5, 0xFFFFFFFF});
}

void ifStock_802FA5BC(Cpu& cpu) {
  // A nonzero r3 asks for the self-updating counter.
  const bool with_proc = cpu.regs.gpr[3] != 0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  create_counter<at::ifStock_802FA5BC, rt::kSoleSite>(cpu, with_proc);
}

// Frees a list's icons from the last down.
template <u32 Self, u32 K>
void free_list(Cpu& cpu, u32 gobjs, u32 count) {
  // The test comes before the decrement takes effect in the body, so k runs from count - 1 to 0
  // and the unsigned counter is never used after wrapping. Each handle is zeroed once freed, so a
  // second pass skips it.
  for (u32 k = count; k-- > 0;) {
    if (const u32 g = rt::read32(cpu, gobjs + 4 * k); g != 0) {
      call_from<Self, at::TUL_GObjFree, K>(cpu, {g});
      rt::write32(cpu, gobjs + 4 * k, 0);
    }
  }
}

// The first `count` icons freed in ascending order.
template <u32 Self>
void free_first(Cpu& cpu, u32 gobjs, u32 count) {
  for (u32 k = 0; k < count; ++k) {
    if (const u32 g = rt::read32(cpu, gobjs + 4 * k); g != 0) {
      call_from<Self, at::TUL_GObjFree>(cpu, {g});
      rt::write32(cpu, gobjs + 4 * k, 0);
    }
  }
}

// A list's build-and-free step: the icons go when the list is switched off.
template <u32 Self>
void free_when_off(Cpu& cpu, u32 built, u32 gobjs) {
  // The flag is cleared in any case, which lets the next switch-on build the list afresh from the
  // current match state.
  if (rt::read8(cpu, built) == 1) free_list<Self, rt::kSoleSite>(cpu, gobjs, kListSize);
  rt::write8(cpu, built, 0);
}

// Proc of the pool's control object, which outlives the icons. While either condition fails it
// frees the icons; once both hold it builds them a single time and then does nothing until they
// are switched off again.
void fn_802FA6C4(Cpu& cpu) {
  constexpr u32 self = at::fn_802FA6C4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (call_from<self, at::gm_8016B184>(cpu) == 0 || call_from<self, at::gm_8016A1F8>(cpu) == 0) {
    free_when_off<self>(cpu, pool_at(pool::built), pool_at(pool::gobjs));
    return;
  }
  if (rt::read8(cpu, pool_at(pool::built)) != 0) return;
  rt::write8(cpu, pool_at(pool::built), 1);
  const u32 s = call_from<self, at::gm_80169520>(cpu), c = call_from<self, at::gm_80169530>(cpu);
  // All handles are zeroed and both byte arrays copied before the first icon is made, since
  // ifStock_802F9F48 reads those arrays. The zeroes also mark the end of the list if building
  // stops early.
  for (u32 k = 0; k < kListSize; ++k) {
    rt::write32(cpu, pool_at(pool::gobjs) + 4 * k, 0);
    rt::write8(cpu, pool_at(pool::states) + k, rt::read8(cpu, s + k));
    rt::write8(cpu, pool_at(pool::characters) + k, rt::read8(cpu, c + k));
  }
  for (u32 k = 0; k < kListSize; ++k) {
    // Only 254 stops the building. For states 3, 255, 254 two icons are made; the second exists
    // but is kept out of view by the layout.
    if (rt::read8(cpu, pool_at(pool::states) + k) == kEndOfList) return;
    rt::write32(cpu, pool_at(pool::gobjs) + 4 * k, call_from<self, at::ifStock_802F9F48>(cpu, {k}));
  }
}

// Layout proc of the character grid, carried by its first icon. Costume bytes decide which icons
// are in view; character bytes are only copied along.
void fn_802FA8C0(Cpu& cpu) {
  constexpr u32 self = at::fn_802FA8C0;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 o = call_from<self, at::gm_8016A97C>(cpu), h = call_from<self, at::gm_8016A98C>(cpu);
  lay_out_list<self>(cpu, grid_at(grid::gobjs), grid_at(grid::costumes), o, grid_at(grid::characters), h);
}

// Counterpart of fn_802FA6C4 for the character grid, with one condition in place of two. Icons are
// created at their grid cells right away, and fn_802FA8C0 moves them up later when some are marked
// out of view.
void fn_802FAC34(Cpu& cpu) {
  constexpr u32 self = at::fn_802FAC34;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 n_word = cpu.regs.gpr[1] + 8;
  if (call_from<self, at::gm_8016A944>(cpu) == 0) {
    free_when_off<self>(cpu, grid_at(grid::built), grid_at(grid::gobjs));
    return;
  }
  if (rt::read8(cpu, grid_at(grid::built)) != 0) return;
  rt::write8(cpu, grid_at(grid::built), 1);
  const u32 o = call_from<self, at::gm_8016A97C>(cpu), h = call_from<self, at::gm_8016A98C>(cpu);
  for (u32 k = 0; k < kListSize; ++k) {
    rt::write32(cpu, grid_at(grid::gobjs) + 4 * k, 0);
    rt::write8(cpu, grid_at(grid::costumes) + k, rt::read8(cpu, o + k));
    rt::write8(cpu, grid_at(grid::characters) + k, rt::read8(cpu, h + k));
  }
  rt::write32(cpu, n_word, 0);
  // The index lives in a guest stack word and is reread on each pass. An end marker in either
  // array stops the building and leaves the remaining handles null.
  while (i32(rt::read32(cpu, n_word)) <= i32(kListSize - 1)) {
    const u32 n = rt::read32(cpu, n_word);
    if (rt::read8(cpu, grid_at(grid::costumes) + n) == kEndOfList) return;
    if (rt::read8(cpu, grid_at(grid::characters) + n) == kEndOfList) return;
    // Column and row follow from the index: n = 7 gives column 2, row 1, so x = -21 + 2 * 2.45 =
    // -16.1 and y = 11 - 2.45 = 8.55. The negated multiply-subtract computes y as kGridY minus the
    // product, with one rounding.
    const f64 column = f64(i32(n) % i32(kGridRow)), row = f64(i32(n) / i32(kGridRow));
    const f64 x = ppc::fmadds(kGridStep, column, kGridX);
    const f64 y = ppc::fnmsubs(kGridStep, row, kGridY);
    cpu.regs.fpr[1] = {x, x};
    cpu.regs.fpr[2] = {y, y};
    const u32 g =
        call_from<self, at::ifStock_802F96D0>(cpu, {u32(i32(i8(rt::read8(cpu, grid_at(grid::characters) + n)))),
                                                    u32(i32(i8(rt::read8(cpu, grid_at(grid::costumes) + n))))});
    rt::write32(cpu, grid_at(grid::gobjs) + 4 * n, g);
    // The proc is attached after the handle is stored, because the object is read back from the
    // list.
    if (n == 0)
      call_from<self, at::TUL_GObj_SetupProc>(cpu,
                                              {rt::read32(cpu, grid_at(grid::gobjs)), at::fn_802FA8C0, kProcPriority});
    rt::write32(cpu, n_word, rt::read32(cpu, n_word) + 1);
  }
}

template <u32 Self, u32 K>
u32 list_proc_object(Cpu& cpu, u32 proc) {
  // The object has no model and no draw callback; it exists only to have its proc run.
  const u32 g = call_from<Self, at::GObj_Create, K>(cpu, {kGObjClass, kGObjLink, 0});
  call_from<Self, at::TUL_GObj_SetupProc, K>(cpu, {g, proc, kProcPriority});
  return g;
}

void clear_words(Cpu& cpu, u32 at_addr, u32 count) {
  for (u32 k = 0; k < count; ++k) rt::write32(cpu, at_addr + 4 * k, 0);
}

// Sets up the shared state at the start of a match. All four blocks are zeroed without freeing the
// objects whose handles they held, so this must not run while such objects are still alive.
// Displays can be made only afterwards, since ifStock_802F98E8 gives up while no model set is
// stored.
void ifStock_802FAEC4(Cpu& cpu) {
  constexpr u32 self = at::ifStock_802FAEC4;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 local = cpu.regs.gpr[1] + 24;
  call_from<self, at::memzero, 0>(cpu, {at::ifStock_804A1378, sh::kSize});
  call_from<self, at::memzero, 1>(cpu, {at::ifStock_804A1ACC, grid::kSize});
  call_from<self, at::memzero, 2>(cpu, {at::ifStock_804A1A8C, 4 * kStageIcons});
  call_from<self, at::memzero, 3>(cpu, {at::ifStock_804A1774, pool::kSize});
  const u32 archive = rt::read32(cpu, call_from<self, at::ifAll_GetArchive>(cpu));
  clear_float_args_flag(cpu);
  // The section's address is written to the stack word `local`; the trailing 0 ends the variadic
  // list of names. The first entry of the section serves the icons, the second the number counter.
  call_from<self, at::lbArchive_LoadSections>(cpu, {archive, local, at::ifStock_SceneModels, 0});
  rt::write32(cpu, at::ifStock_804A1378 + sh::model_sets, rt::read32(cpu, local));
  rt::write32(cpu, at::ifStock_804A1378 + sh::counter_model, rt::read32(cpu, rt::read32(cpu, local) + 4));
  rt::write32(cpu, grid_at(grid::proc_gobj), 0);
  rt::write8(cpu, grid_at(grid::built), 0);
  rt::write32(cpu, grid_at(grid::proc_gobj), list_proc_object<self, 0>(cpu, at::fn_802FAC34));
  clear_words(cpu, grid_at(grid::gobjs), kListSize);
  // One of two views is set up: with this condition the number counter, and only if the second one
  // holds too; otherwise the control object whose proc builds the icon pool.
  if (call_from<self, at::gm_80169394>(cpu) != 0) {
    if (call_from<self, at::gm_8016A1F8>(cpu) != 0) {
      // No ordinary count equals this value, so the counter's first proc run draws.
      rt::write32(cpu, pool_at(pool::last_count), 0xFFFFFFFF);
      call_from<self, at::ifStock_802FA5BC>(cpu, {1});
    }
  } else {
    rt::write32(cpu, pool_at(pool::proc_gobj), 0);
    rt::write8(cpu, pool_at(pool::built), 0);
    rt::write32(cpu, pool_at(pool::proc_gobj), list_proc_object<self, 1>(cpu, at::fn_802FA6C4));
    clear_words(cpu, pool_at(pool::gobjs), kListSize);
  }
  for (u32 i = 0; i < kStageIcons; ++i) {
    rt::write32(cpu, at::ifStock_804A1A8C + 4 * i, 0);
    // The condition is asked for each icon; where it fails the handle stays null, and the freeing
    // routine skips it.
    if (call_from<self, at::gm_8016B1A8>(cpu) != 0)
      rt::write32(cpu, at::ifStock_804A1A8C + 4 * i, call_from<self, at::ifStock_802FA118>(cpu, {i}));
  }
  if (call_from<self, at::gm_IsMultimanVorshMode>(cpu) != 0) create_counter<self, 2>(cpu, false);
}

void ifStock_802FB390(Cpu& cpu) {
  constexpr u32 self = at::ifStock_802FB390;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The control object goes first, so its proc cannot run again and rebuild the icons freed below.
  if (const u32 g = rt::read32(cpu, pool_at(pool::proc_gobj)); g != 0) {
    call_from<self, at::TUL_GObjFree, 0>(cpu, {g});
    rt::write32(cpu, pool_at(pool::proc_gobj), 0);
  }
  free_list<self, 1>(cpu, pool_at(pool::gobjs), kListSize);
}

void ifStock_802FB41C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  free_first<at::ifStock_802FB41C>(cpu, at::ifStock_804A1A8C, kStageIcons);
}

void ifStock_802FB484(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  free_first<at::ifStock_802FB484>(cpu, grid_at(grid::gobjs), kStageIcons);
}

// The diffuse colour of the seven icon joints, alpha untouched.
void ifStock_802FB4EC(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3], colour = cpu.regs.gpr[4];
  // Joints 1 to 7 are the five stock icons and the two flying ones, so a stock in flight keeps its
  // player's tint.
  for (u32 k = 0; k < kIconFrames; ++k) {
    const u32 j = joint(cpu, p, k + 1);
    for (u32 c = 0; c < 3; ++c) rt::write8(cpu, material_of(cpu, j) + 4 + c, rt::read8(cpu, colour + c));
  }
}

// The icon animation step of creation for icon k.
template <u32 Self, u32 KFrame, u32 KTexture>
void animate_icon(Cpu& cpu, u32 p, u32 d, u32 k) {
  // Needs the frame byte to be set already, since it is what the joint is asked to show. The
  // texture is held after the pose request.
  const u32 j = joint(cpu, p, k + 1);
  request_frame<Self, KFrame>(cpu, j, f64(frame_byte(cpu, d, k)));
  set_character_texture<Self, KTexture>(cpu, j, p);
}

// Modes 1 and 2: icon 0 shown, the others gone and hidden.
template <u32 Self>
void single_icon_loop(Cpu& cpu, u32 p, u32 d) {
  for (u32 k = 0; k < kIconFrames; ++k) {
    set_frame_byte(cpu, d, k, k == 0 ? 0 : kGone);
    // Only the five stock icons get a frame and a texture here. The flying joints have just their
    // byte set and are hidden by the next line.
    if (k <= 4) animate_icon<Self, 2, 1>(cpu, p, d, k);
    if (k >= 1) hide<Self, 11>(cpu, joint(cpu, p, k + 1));
  }
}

// Creates the display of player r3 in mode r4: 0 for stocks, 1 for a lone icon, 2 for coins. An
// existing display of that player is freed and replaced. The order is fixed: object, model and
// joint list come first, then the mode's starting visibility, then the tint, and last one refresh
// so that the contents are right before the proc first runs.
void ifStock_802F98E8(Cpu& cpu) {
  constexpr u32 self = at::ifStock_802F98E8;
  const u32 p = cpu.regs.gpr[3] & 0xFF, m = cpu.regs.gpr[4] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 sp = cpu.regs.gpr[1];
  if (hud_word(cpu, sh::model_sets) == 0) return;
  const u32 d = display(p), s = joints_of(p);
  rt::write8(cpu, d + sd::player, u8(p));
  rt::write8(cpu, d + sd::mode, u8(m));
  rt::write8(cpu, d + sd::settled, 1);
  if (const u32 old = rt::read32(cpu, s + sj::gobj); old != 0) call_from<self, at::TUL_GObjFree, 0>(cpu, {old});
  const u32 g = call_from<self, at::GObj_Create>(cpu, {kGObjClass, kGObjLink, 0});
  // Out of objects or joints: nothing is stored through a null object, and a
  // display freed above is not left behind to be freed a second time.
  if (g == 0) {
    rt::write32(cpu, s + sj::gobj, 0);
    return;
  }
  // The proc, the draw callback and the refresh at the end all reach the player's record through
  // this pointer.
  rt::write32(cpu, g + kGObjUserData, d);
  const u32 model = rt::read32(cpu, hud_word(cpu, sh::model_sets));
  const u32 r = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, model)});
  if (r == 0) {
    // Without a model the new object has no use, so it is freed and the stored handle, which may
    // still name the old display, is cleared.
    call_from<self, at::TUL_GObjFree, 1>(cpu, {g});
    rt::write32(cpu, s + sj::gobj, 0);
    return;
  }
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), r});
  call_from<self, at::GObj_SetupGXLink>(cpu, {g, at::fn_802F94E0, kGxLink, 0});
  call_from<self, at::gm_8016895C>(cpu, {r, rt::read32(cpu, hud_word(cpu, sh::model_sets)), 0});
  request_frame<self, 0>(cpu, r, 0.0);
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, at::fn_802F9410, kProcPriority});
  // The callee returns the address of a position vector in r3; it becomes the root's translation,
  // and all icon positions are relative to it.
  stock_set_translate<self>(cpu, r, call_from<self, at::ifAll_GetPlayerHUDPosition>(cpu, {p}));
  // Stores the pointers of joints 0 to 16 for this player. Each joint() call below depends on it,
  // so nothing may be hidden or animated by index before this line.
  fill_joint_list<self>(cpu, {r, s + sj::joints, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0xFFFFFFFF});
  rt::write32(cpu, s + sj::gobj, g);
  rt::write32(cpu, s + sj::coins, call_from<self, at::Player_GetCoins>(cpu, {p}));
  rt::write32(cpu, s + sj::stocks, call_from<self, at::Player_GetStocks>(cpu, {p}));
  if (i32(rt::read32(cpu, s + sj::stocks)) < 0) rt::write32(cpu, s + sj::stocks, 1);
  if (m == 0) {
    hide<self, 0>(cpu, joint(cpu, p, 8));
    if (i32(rt::read32(cpu, s + sj::stocks)) <= 5) {
      hide<self, 1>(cpu, joint(cpu, p, 14));
      for (u32 k = 0; k < kIconFrames; ++k) {
        // With 3 stocks, icons 0 to 2 start on frame 0, icons 3 and 4 on kGone and hidden, and the
        // flying slots 5 and 6 idle and hidden. The kGone matters: a 0 there would make the first
        // ifStock_802F8298 run take the missing icons for fresh losses and spawn effects.
        if (i32(k) < i32(rt::read32(cpu, s + sj::stocks)) || k >= kIcons) {
          set_frame_byte(cpu, d, k, 0);
          if (k >= kIcons) hide<self, 2>(cpu, joint(cpu, p, k + 1));
        } else {
          set_frame_byte(cpu, d, k, kGone);
          hide<self, 3>(cpu, joint(cpu, p, k + 1));
        }
        animate_icon<self, 1, 0>(cpu, p, d, k);
      }
    }
  } else if (m == 1) {
    // Mode 1 has neither number nor coins, so the joints of both are hidden before the single icon
    // is set up.
    hide<self, 4>(cpu, joint(cpu, p, 8));
    hide<self, 5>(cpu, joint(cpu, p, 14));
    single_icon_loop<self>(cpu, p, d);
  } else if (m == 2) {
    // Joints 9 to 12 are the lower coin digits. The refresh at the end shows as many of them as
    // the count needs, and joint 13 always has at least a 0.
    hide<self, 6>(cpu, joint(cpu, p, 9));
    hide<self, 7>(cpu, joint(cpu, p, 10));
    hide<self, 8>(cpu, joint(cpu, p, 11));
    hide<self, 9>(cpu, joint(cpu, p, 12));
    hide<self, 10>(cpu, joint(cpu, p, 14));
    // same guest site: both modes run one copy of the single-icon loop
    single_icon_loop<self>(cpu, p, d);
  }
  call_from<self, at::TUL_JObjAnimAll, 0>(cpu, {r});
  const u32 cue = rt::read8(cpu, call_from<self, at::gmVs_GetSceneState>(cpu) + kMcCues + kMcCueSize * p);
  // The first bit wins if both are set. The colour is copied to this stack frame and passed by
  // address; with neither bit the model's own colours stay.
  if (cue & kCueTintA) {
    rt::guest_memmove(cpu, sp + 0x58, at::ifStock_802F98E8_color1, 4);
    call_from<self, at::ifStock_802FB4EC, 0>(cpu, {p, sp + 0x58});
  } else if (cue & kCueTintB) {
    rt::guest_memmove(cpu, sp + 0x5C, at::ifStock_802F98E8_color2, 4);
    call_from<self, at::ifStock_802FB4EC, 1>(cpu, {p, sp + 0x5C});
  }
  switch (rt::read8(cpu, user_data(cpu, g) + sd::mode)) {
    case 0: call_from<self, at::ifStock_802F8298>(cpu, {g}); break;
    case 1: stock_refresh_mode1_icon<self, 3, 2, 1>(cpu, g); break;
    case 2: call_from<self, at::ifStock_802F89F8>(cpu, {g}); break;
    default: break;
  }
}

// Frees a player's display and zeroes the whole joint record, so no stale joint pointer remains
// and a later creation finds no old object to free.
void ifStock_802FB650(Cpu& cpu) {
  const u32 a = joints_of(cpu.regs.gpr[3]);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (const u32 g = rt::read32(cpu, a + sj::gobj); g != 0) call_from<at::ifStock_802FB650, at::TUL_GObjFree>(cpu, {g});
  call_from<at::ifStock_802FB650, at::memzero>(cpu, {a, sj::kSize});
}

// Acts only on a player who has a display object; for others it returns without a call.
void ifStock_802FB6AC(Cpu& cpu) {
  const u32 a = joints_of(cpu.regs.gpr[3]);
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (const u32 g = rt::read32(cpu, a + sj::gobj); g != 0)
    call_from<at::ifStock_802FB6AC, at::TUL_GObj_80390CAC>(cpu, {g});
}

namespace rk = rt::return_kind;
// Maps each guest address to its port and tells whether the caller gets a result in r3. Entries
// must stay in ascending address order, which the assertion below checks at compile time.
// fn_802F9548 stands under three addresses, as all three callbacks behave alike.
constexpr Port kPorts[] = {
    {at::ifStock_802F7EFC, ifStock_802F7EFC, rk::r3},   {at::ifStock_802F8298, ifStock_802F8298, rk::none},
    {at::ifStock_802F89F8, ifStock_802F89F8, rk::none}, {at::fn_802F8DB0, fn_802F8DB0, rk::none},
    {at::fn_802F8E08, fn_802F8E08, rk::none},           {at::fn_802F916C, fn_802F916C, rk::none},
    {at::fn_802F9410, fn_802F9410, rk::none},           {at::fn_802F94E0, fn_802F94E0, rk::none},
    {at::fn_802F9548, fn_802F9548, rk::none},           {at::fn_802F9598, fn_802F9548, rk::none},
    {at::fn_802F95E8, fn_802F95E8, rk::none},           {at::fn_802F9680, fn_802F9548, rk::none},
    {at::ifStock_802F96D0, ifStock_802F96D0, rk::r3},   {at::ifStock_802F98E8, ifStock_802F98E8, rk::none},
    {at::ifStock_802F9F48, ifStock_802F9F48, rk::r3},   {at::ifStock_802FA118, ifStock_802FA118, rk::r3},
    {at::ifStock_802FA2D0, ifStock_802FA2D0, rk::none}, {at::ifStock_802FA5BC, ifStock_802FA5BC, rk::none},
    {at::fn_802FA6C4, fn_802FA6C4, rk::none},           {at::fn_802FA8C0, fn_802FA8C0, rk::none},
    {at::fn_802FAC34, fn_802FAC34, rk::none},           {at::ifStock_802FAEC4, ifStock_802FAEC4, rk::none},
    {at::ifStock_802FB390, ifStock_802FB390, rk::none}, {at::ifStock_802FB41C, ifStock_802FB41C, rk::none},
    {at::ifStock_802FB484, ifStock_802FB484, rk::none}, {at::ifStock_802FB4EC, ifStock_802FB4EC, rk::none},
    {at::ifStock_802FB650, ifStock_802FB650, rk::none}, {at::ifStock_802FB6AC, ifStock_802FB6AC, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_ifstock
