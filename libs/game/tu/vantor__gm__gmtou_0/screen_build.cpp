// The setup screen's construction: the whole screen with a fresh setup on
// entry (entrant defaults, option values, work block, fighter availability,
// camera, texts, lights), the models again after another menu, and the
// elements of the option rows and of the entrant list.
#include <bit>

#include "game/block.h"
#include "game/records/tul_jobj.h"
#include "game/shared/code_assert.h"
#include "game/shared/stack_conversions.h"
#include "game/tu/vantor__gm__gmtou_0/ports.h"
#include "game/tu/vantor__gm__gmtou_0/setup_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace {

// Builds the setup screen out of elements, each a model's joint tree paired with the updater that
// animates it. fn_801935B8 is the full path: it resets the setup data and makes the camera, texts
// and lights around the models, while fn_80193230 makes the models alone. Both go through
// build_models, which calls fn_80192BB0 for the option rows and fn_80192E6C for the list phase.
// The scene descriptions come from two symbol words, so their archives must be loaded first.
// Elements that share an updater are told apart by a number tagged onto them.
constexpr u32 kHandicapRule = 5;  // GameRules
constexpr u32 kElementLink = 26, kElementRender = 2;
constexpr u32 kFogClass = 14;
constexpr f64 kUnchanged = 666.0;
constexpr u32 kFighterChoices = 25;
constexpr u32 kGridSlots = 25;

// Scene description: model, camera, light and fog lists.
constexpr u32 kModels = 0x00, kCameras = 0x04, kLights = 0x08, kFogs = 0x0C;

u32 option_screen(Cpu& cpu) { return rt::read32(cpu, at::lbl_804D664C); }
u32 list_screen(Cpu& cpu) { return rt::read32(cpu, at::lbl_804D6650); }
// Two reads: the scene's first word points to a list of models, and entry k is the word at 4 * k,
// so model 5 is at offset 20.
u32 model(Cpu& cpu, u32 scene, u32 k) { return rt::read32(cpu, rt::read32(cpu, scene + kModels) + 4 * k); }

// One element: the model's joint tree with its updater as process, played
// at the start frame, hidden when asked.
u32 make_element(Cpu& cpu, u32 site, u32 hidden, u32 joint_set, u32 updater, f64 start) {
  return call_with(cpu, at::fn_8019035C, site, {hidden, joint_set, 0, kElementLink, kElementRender, 1, updater},
                   {start});
}

// The backdrops, the option rows, the entrant list and the fog.
void build_models(Cpu& cpu) {
  make_element(cpu, 0, 0, model(cpu, option_screen(cpu), 5), at::fn_801910E0, 0.0);
  make_element(cpu, 1, 0, model(cpu, option_screen(cpu), 4), at::fn_80191154, 0.0);
  call_at_site(cpu, at::fn_80192BB0, kSole);
  call_at_site(cpu, at::fn_80192E6C, kSole);
  const u32 fog = call_at_site(cpu, at::GObj_Create, kSole, {kFogClass, kElementLink, 0});
  // Takes the first entry of the scene's fog list.
  const u32 object =
      call_at_site(cpu, at::TUL_FogLoadDesc, kSole, {rt::read32(cpu, rt::read32(cpu, option_screen(cpu) + kFogs))});
  call_at_site(cpu, at::TUL_GObjObject_80390A70, kSole, {fog, rt::read8(cpu, at::TUL_GObj_FogKind), object});
  call_at_site(cpu, at::GObj_SetupGXLink, kSole, {fog, at::TUL_GObj_FogCallback, 0, 0});
}

void tag(Cpu& cpu, u32 gobj, u32 n, u32 site) { call_at_site(cpu, at::fn_8018FBD8, site, {gobj, n}); }

constexpr u32 kMatrixKept = 0x02000000, kMatrixDirty = 0x40, kMatrixNotDirty = 0x00800000;

// The K-th element of an option row (frame, arrows or cursor), tagged with
// the row and moved to its y by the joint header's inline setter.
template <u32 K>
void row_element(Cpu& cpu, u32 r, f64 y, u32 k, u32 updater) {
  constexpr u32 self = at::fn_80192BB0;
  // Call sites start at 1 because site 0 is the single element that fn_80192BB0 makes before its
  // row loop.
  const u32 gobj =
      make_element(cpu, K + 1, 1, model(cpu, option_screen(cpu), k), updater, f32_at(cpu, at::kOptionStartFrame));
  tag(cpu, gobj, r, K);
  const u32 joint = element_joint(cpu, gobj);
  if (joint == 0) assert_from_code<self, 2 * K>(cpu);
  store_f32(cpu, joint + tul_jobj::translate + 4, y);
  const u32 flags = rt::read32(cpu, joint + tul_jobj::flags);
  // The new y is already stored; what follows only decides whether the matrix must be marked for
  // rebuilding. A joint with this flag is left as it is.
  if (flags & kMatrixKept) return;
  if (joint == 0) assert_from_code<self, 2 * K + 1>(cpu);
  // The call is skipped when the joint is already dirty: flags 0x40 need nothing, while 0 or
  // 0x00800040 lead to the call.
  if (!((flags & kMatrixDirty) && !(flags & kMatrixNotDirty)))
    call_at_site(cpu, at::TUL_JObjSetMtxDirtySub, K, {joint});
}

}  // namespace

void fn_801935B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 td = tou_data(cpu);
  call_at_site(cpu, at::fn_8018FBE0, kSole, {0, 0, 0, 5, 5, tou::name_id::none, tou::kNoSlot});
  const u32 camera =
      call_at_site(cpu, at::fn_80190174, kSole, {rt::read32(cpu, rt::read32(cpu, option_screen(cpu) + kCameras))});
  call_at_site(cpu, at::fn_801902F0, kSole, {camera});
  call_at_site(cpu, at::fn_80193308, kSole);
  call_at_site(cpu, at::fn_8019027C, kSole, {rt::read32(cpu, option_screen(cpu) + kLights)});
  build_models(cpu);
  // Starts the entrance animation over; fn_80191CA4 counts this word up to 10.
  rt::write32(cpu, at::lbl_804D6658, 0);
  rt::write16(cpu, at::lbl_804799B8 + setup_scene::backdrop_frame, 0);
  set_setup_byte(cpu, setup_scene::second_backdrop_frame, 0);
  set_setup_byte(cpu, setup_scene::confirm_highlight, 0);
  set_setup_byte(cpu, setup_scene::list_panel, 0);
  for (u32 r = 0; r < tou::data::kOptionRows; ++r) {
    set_setup_byte(cpu, setup_scene::row_highlight + r, 10);
    set_setup_byte(cpu, setup_scene::row_cursor + r, 0);
    // The table holds two bytes per row, and the start value is the first of them: row 3 reads
    // offset 6.
    set_option(cpu, td, r, i32(rt::read8(cpu, at::lbl_803D9F80 + setup_tables::minimum + 2 * r)));
  }
  set_setup_byte(cpu, setup_scene::handicap_edit, 0);
  // The rule is copied into a setup byte, which the scene's exit function later writes to the
  // tournament data.
  set_setup_byte(cpu, setup_scene::handicap_option,
                 rt::read8(cpu, call_at_site(cpu, at::gmMainLib_GetGameRules, kSole) + kHandicapRule));
  rt::write8(cpu, td + tou::data::stage_settled, 0);
  // Availability is stored by choice index, not by fighter kind: fn_8018F6FC turns the choice into
  // a kind, and only its low byte is used for the unlock test.
  for (u32 c = 0; c < kFighterChoices; ++c) {
    const u32 kind = call_at_site(cpu, at::fn_8018F6FC, kSole, {c}) & 0xFF;
    const u32 unlocked = call_at_site(cpu, at::gm_IsCKindUnlocked, kSole, {kind});
    rt::write8(cpu, at::lbl_803D9D20 + tou_tables::available + c, u8(unlocked));
  }
}

void fn_80193230(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Option values, animation counters, camera, texts and lights are left untouched, so the setup
  // goes on where it stood.
  build_models(cpu);
}

// Keeps f28-f31 and r26-r31; the row's integer goes to single through the
// frame's conversion slot.
void fn_80192BB0(Cpu& cpu) {
  const SavedFrame saved = enter_saved_frame(cpu, 72, 26, 0x10);
  // The 72-byte frame is fully laid out: the conversion slot at 8, r26 to r31 from 0x10 to 0x28,
  // then four doubles up to 0x48. Saving another register would need a larger frame.
  for (u32 n = 28; n < 32; ++n) save_fpr(cpu, n, 0x28 + 8 * (n - 28));
  const u32 s = option_screen(cpu);
  make_element(cpu, 0, 1, model(cpu, s, 2), at::fn_8019175C, f32_at(cpu, at::kOptionStartFrame));
  for (u32 r = 0; r < tou::data::kOptionRows; ++r) {
    const f64 row = signed_to_single_through(cpu, cpu.regs.gpr[1] + 8, i32(r), at::kIntToFloatBias);
    // Computes top minus pitch times row, so row 0 sits at the top value and later rows step away
    // from it by one pitch each.
    const f64 y = ppc::fnmsubs(f32_at(cpu, at::kOptionRowPitch), row, f32_at(cpu, at::kOptionRowTop));
    row_element<0>(cpu, r, y, 3, at::fn_80191240);
    row_element<1>(cpu, r, y, 0, at::fn_801913BC);
    row_element<2>(cpu, r, y, 1, at::fn_80191678);
  }
  leave_saved_frame(cpu, saved);
}

void fn_80192E6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  struct Single {
    u32 model, updater;
  };
  // The order matters: each entry's place is its call site number, and the last one is the element
  // that is hidden once more after the loop.
  constexpr Single kSingles[7] = {{4, at::fn_801918F0}, {7, at::fn_80191A54}, {5, at::fn_80191B5C},
                                  {0, at::fn_80191CA4}, {6, at::fn_8019237C}, {10, at::fn_8019249C},
                                  {2, at::fn_80192758}};
  u32 site = 0, last = 0;
  for (const Single& single : kSingles)
    last = make_element(cpu, site++, 1, model(cpu, list_screen(cpu), single.model), single.updater, 0.0);
  hide(cpu, element_joint(cpu, last), 0);
  // The placing constants are the game's singles, a little off -12.3 and 12.8.
  const f64 icon_x = std::bit_cast<f32>(0xC144CCCEu), icon_y = std::bit_cast<f32>(0x414CCCD5u);
  // Icon and digit of an entrant get the same x and the same tag. All icons start at one spot, and
  // the digits keep the y of their model.
  for (u32 i = 0; i < tou::data::kEntrants; ++i) {
    const u32 icon = make_element(cpu, 7, 1, model(cpu, list_screen(cpu), 8), at::fn_80191D38, 0.0);
    call_with(cpu, at::fn_8018FDC4, 0, {element_joint(cpu, icon)}, {icon_x, icon_y, kUnchanged});
    tag(cpu, icon, i, 0);
    const u32 digit = make_element(cpu, 8, 1, model(cpu, list_screen(cpu), 3), at::fn_80191E9C, 0.0);
    hide(cpu, element_joint(cpu, digit), 1);
    call_with(cpu, at::fn_8018FDC4, 1, {element_joint(cpu, digit)}, {icon_x, kUnchanged, kUnchanged});
    tag(cpu, digit, i, 1);
  }
  // Runs one past the grid, making 26 slots; each starts at the frame equal to its index.
  for (u32 j = 0; j <= kGridSlots; ++j) {
    const u32 slot = make_element(cpu, 9, 1, model(cpu, list_screen(cpu), 9), at::fn_80191FD4, f64(j));
    const u32 joint = element_joint(cpu, slot);
    if (j < kGridSlots) {
      call_with(cpu, at::fn_8018FF9C, kSole, {joint}, {0.65f, 0.66f, kUnchanged});
      // Five slots to a row: slot 13 is row 2, column 3, which puts it at x = 15 and y about -6.7.
      const u32 row = j / 5, column = j - 5 * row;
      const f64 x = ppc::fmadds(6.0, f64(column), -3.0);
      const f64 y = ppc::fnmsubs(std::bit_cast<f32>(0x4090000Du), f64(row), 2.3f);
      call_with(cpu, at::fn_8018FDC4, 2, {joint}, {x, y, 0.2f});
    } else {
      // The extra slot, index 25, stands apart from the grid at about (-1, 10.1) and does not get
      // the 0.65 by 0.66 setting of the others.
      call_with(cpu, at::fn_8018FDC4, 3, {joint}, {-1.0, std::bit_cast<f32>(0x41219992u), 0.2f});
    }
    tag(cpu, slot, j, 2);
  }
  make_element(cpu, 10, 1, model(cpu, list_screen(cpu), 1), at::fn_80192690, 0.0);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0
