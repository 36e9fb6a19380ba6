/*
 * Keeps an object attached to a floor or ceiling line as it moves, with one template body
 * specialised by a constant EdgeSurface that supplies the contact offset, the line queries and the
 * neighbour walks. The body probes the stored line at a point taken from the record; a hit
 * corrects the height, while a miss picks the end that was passed and examines the line beyond it.
 * Line id, flags and normal live in the contact inside the record, so the id left by one run is
 * the starting line of the next.
 */
#pragma once
// The floor and ceiling edge resolution that the contacts and the second-stage
// following share.
#include "game/tu/vantor__mp__mpcoll/mpcoll_steps.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// What differs between the floor and the ceiling edge resolution.
struct EdgeSurface {
  // Byte offset of the contact within the record; the ct:: field offsets are added on top of it.
  u32 contact;
  u32 line_query;
  u32 get_left;
  u32 get_right;
  // For a floor the left neighbour is the previous line and the right one the next; for a ceiling
  // the two walks are swapped.
  u32 left_neighbour;
  u32 right_neighbour;
  bool ceiling;
  // Guest stack frame size. The scratch values reach up to sp + 0x24, so a smaller frame would let
  // them overrun it.
  u32 frame;
  bool check_enabled;  // the neighbour must also be enabled
  u32 report_format;
  u32 report_line;
};

constexpr EdgeSurface kFloorEdge{cd::floor,
                                 at::mpLib_8004DD90_Floor,
                                 at::mpFloorGetLeft,
                                 at::mpFloorGetRight,
                                 at::mpLinePrevNonFloor,
                                 at::mpLineNextNonFloor,
                                 false,
                                 0x30,
                                 false,
                                 at::mpColl_floor_end_format,
                                 2488};

constexpr EdgeSurface kCeilingEdge{cd::ceiling,
                                   at::mpLib_8004E090_Ceiling,
                                   at::mpCeilingGetLeft,
                                   at::mpCeilingGetRight,
                                   at::mpLineNextNonCeiling,
                                   at::mpLinePrevNonCeiling,
                                   true,
                                   0x38,
                                   true,
                                   at::mpColl_ceiling_end_format,
                                   2620};

// Differs from kCeilingEdge in the frame size, the report line and check_enabled, so a disabled
// neighbour is not ruled out here.
constexpr EdgeSurface kSecondCeilingEdge{cd::ceiling,
                                         at::mpLib_8004E090_Ceiling,
                                         at::mpCeilingGetLeft,
                                         at::mpCeilingGetRight,
                                         at::mpLineNextNonCeiling,
                                         at::mpLinePrevNonCeiling,
                                         true,
                                         0x30,
                                         false,
                                         at::mpColl_ceiling_end_format,
                                         5745};

// Keeps the object on its floor (ceiling) run; past a run end, at the corner
// with a wall of the wanted kind, else the run ends there.
template <const EdgeSurface& E>
u32 edge_resolution(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, E.frame);
  // Read after frame_enter, because the scratch addresses must lie in the new frame.
  const u32 sp = r.gpr[1];
  const u32 end = sp + 0x0C, dy = sp + 0x18, q = sp + 0x1C;
  const u32 line = c + E.contact + ct::line_id;
  const u32 flags = c + E.contact + ct::flags, normal = c + E.contact + ct::normal;
  const u32 point = c + cd::ecb + (E.ceiling ? pt::top : pt::bottom);
  // A floor probe uses the ECB bottom only while that is not above the position: with position y
  // 10, a bottom of -2 probes at 8, but a bottom of 3 probes at 10, not 13.
  if (E.ceiling || fcmp_less_or_equal(r, f32_at(cpu, point + pt::y), 0.0)) {
    store_f32(cpu, q, ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, point + pt::x)));
    store_f32(cpu, q + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, point + pt::y)));
  } else {
    copy_single(cpu, q, c + cd::position);
    copy_single(cpu, q + 4, c + cd::position + 4);
  }
  const u32 id = call_args<kBody, E.line_query, 0>(cpu, rt::read32(cpu, line), q, dy, flags, normal);
  if (id != kNone) {
    rt::write32(cpu, line, id);
    // The correction measured at the probe is applied to the position, which shifts both equally:
    // probe 8, position 10 and dy 0.5 give position 10.5.
    store_f32(cpu, c + cd::position + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, dy)));
    return 1;
  }
  call_args<kBody, E.get_left>(cpu, rt::read32(cpu, line), end);
  // A probe that is not left of the left end is taken to be past the right end without a second
  // comparison. Exactly on the left end, a ceiling counts as left and a floor as right.
  const bool left = E.ceiling ? fcmp_less_or_equal(r, f32_at(cpu, q), f32_at(cpu, end))
                              : fcmp_less(r, f32_at(cpu, q), f32_at(cpu, end));
  u32 neighbour;
  u32 wanted;
  if (left) {
    neighbour = call_args<kBody, E.left_neighbour>(cpu, rt::read32(cpu, line));
    wanted = coll_line::kindRightWall;
  } else {
    call_args<kBody, E.get_right>(cpu, rt::read32(cpu, line), end);
    neighbour = call_args<kBody, E.right_neighbour>(cpu, rt::read32(cpu, line));
    wanted = coll_line::kindLeftWall;
  }
  bool accepted = neighbour != kNone;
  // The kNone test comes first so that neither line call receives kNone as its line.
  if (accepted && E.check_enabled) accepted = call_args<kBody, at::mpLib_80054ED8>(cpu, neighbour) != 0;
  if (accepted) accepted = call_args<kBody, at::mpLineGetKind>(cpu, neighbour) == wanted;
  // Written before the verdict is acted on, so a rejected corner still takes the height of the end
  // but keeps its x. An end at y 20 with a top offset of 6 gives position y 14.
  store_f32(cpu, c + cd::position + 4, ppc::fsubs(f32_at(cpu, end + 4), f32_at(cpu, point + pt::y)));
  if (!accepted) return E.ceiling ? 1 : 0;
  copy_single(cpu, c + cd::position, end);
  // Asks again at the end itself to refresh flags and normal; the height is already set, so no
  // address is given for dy.
  const u32 again = call_args<kBody, E.line_query, 1>(cpu, rt::read32(cpu, line), end, 0, flags, normal);
  if (again != kNone) {
    rt::write32(cpu, line, again);
  } else {
    // In the PowerPC convention a variadic callee reads this flag to learn whether floating-point
    // registers carry arguments; none do here. The stored line id stays as it was.
    clear_float_args_flag(cpu);
    if constexpr (E.ceiling)
      call_args<kBody, at::OSReport, 0>(cpu, E.report_format, at::mpColl_file_name, E.report_line);
    else
      call_args<kBody, at::OSReport, 1>(cpu, E.report_format, at::mpColl_file_name, E.report_line,
                                        rt::read32(cpu, line));
  }
  return 1;
}

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
