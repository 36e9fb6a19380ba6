// The staff roll's two camera render callbacks: the scene camera erases in
// the fog's colour, draws its links and then the listed entries' text lines
// from the farthest to the nearest, each placed by its anchor and left out
// when it faces away; the overlay camera draws its link, the panel lines and
// the result line.
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gmstaffroll/ports.h"

namespace korv::game::tu::u_vantor_gm_gmstaffroll {

namespace {

constexpr u32 kFogRed = 24;
constexpr u32 kEntryLink = 9;
constexpr u32 kTextPass = 2;

template <u32 Self, u32 K>
void draw_text(Cpu& cpu, u32 text) {
  call_from<Self, at::TUL_SisLib_803A84BC, K>(cpu, {rt::read32(cpu, text + kTextGObj), kTextPass});
}

// Entry k of the draw order, drawn with the view matrix of its anchor; the
// camera's own matrix comes back from `saved` afterwards.
void draw_entry(Cpu& cpu, u32 camera, u32 saved, i32 k) {
  constexpr u32 self = at::fn_801AA854;
  const u32 record = sorted_of(cpu, u32(k));
  const u32 entry = rt::read32(cpu, record + sorted::entry);
  if (rt::read32(cpu, info_of(cpu, entry) + info::first_line) == 0)
    call_from<self, at::__assert, 1>(cpu, {at::source_file, 361, at::first_line_expression});
  if (rt::read32(cpu, info_of(cpu, entry) + info::second_line) == 0)
    call_from<self, at::__assert, 2>(cpu, {at::source_file, 362, at::second_line_expression});
  const u32 view = camera + kCObjViewMtx;
  call_from<self, at::PSMTXConcat>(cpu, {view, rt::read32(cpu, record + sorted::anchor) + kJObjMtx, view});
  // Only a text plane that faces the camera is drawn (-0.0 counts as 0.0).
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, camera + kCObjViewRow2Col2), 0.0)) {
    draw_text<self, 0>(cpu, rt::read32(cpu, info_of(cpu, entry) + info::first_line));
    draw_text<self, 1>(cpu, rt::read32(cpu, info_of(cpu, entry) + info::second_line));
  }
  call_from<self, at::PSMTXCopy, 1>(cpu, {saved, view});
}

}  // namespace

void fn_801AA854(Cpu& cpu) {
  constexpr u32 self = at::fn_801AA854;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 saved = cpu.regs.gpr[1] + 16;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 camera = rt::read32(cpu, gobj + kGObjObject);
  if (call_from<self, at::TUL_CObjSetCurrent>(cpu, {camera}) == 0) return;
  const u32 red = rt::read8(cpu, rt::read32(cpu, at::gm_804D6838) + kFogRed);
  const u32 green = rt::read8(cpu, rt::read32(cpu, at::gm_804D6838) + kFogRed + 1);
  const u32 blue = rt::read8(cpu, rt::read32(cpu, at::gm_804D6838) + kFogRed + 2);
  call_from<self, at::TUL_SetEraseColor>(cpu, {red, green, blue, 255});
  call_from<self, at::TUL_CObjEraseScreen>(cpu, {camera, 1, 0, 0});
  call_from<self, at::TUL_GObj_80390ED0>(cpu, {gobj, 7});
  call_from<self, at::TUL_FogSet>(cpu, {0});
  call_from<self, at::PSMTXCopy, 0>(cpu, {camera + kCObjViewMtx, saved});
  const u32 head = rt::read32(cpu, at::TUL_GObjGXLinkHead) + 4 * kEntryLink;
  for (u32 object = rt::read32(cpu, head); object != 0; object = rt::read32(cpu, object + kGObjNextInLink)) {
    // The entry object is meant to be the link's only member.
    if (rt::read32(cpu, rt::read32(cpu, at::TUL_GObjGXLinkHead) + 4 * kEntryLink) != object)
      call_from<self, at::__assert, 0>(cpu, {at::source_file, 359, at::link_9_expression});
    const i32 count = i32(rt::read32(cpu, at::gm_804D6800));
    for (i32 k = count - 1; k >= 0; --k) draw_entry(cpu, camera, saved, k);
  }
  call_from<self, at::TUL_CObjEndCurrent>(cpu);
}

void fn_801AAA28(Cpu& cpu) {
  constexpr u32 self = at::fn_801AAA28;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<self, at::TUL_GObj_803910D8>(cpu, {gobj, cpu.regs.gpr[4]});
  if (call_from<self, at::TUL_CObjSetCurrent>(cpu, {rt::read32(cpu, gobj + kGObjObject)}) != 0) {
    for (u32 i = 0; i < 6; ++i)
      if (const u32 line = rt::read32(cpu, at::gm_80480D58 + 4 * i); line != 0) draw_text<self, 0>(cpu, line);
    if (const u32 result = rt::read32(cpu, at::gm_804D680C); result != 0) draw_text<self, 1>(cpu, result);
  }
  call_from<self, at::TUL_CObjEndCurrent>(cpu);
}

}  // namespace korv::game::tu::u_vantor_gm_gmstaffroll
