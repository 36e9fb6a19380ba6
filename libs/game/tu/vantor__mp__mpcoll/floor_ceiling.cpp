// Floor and ceiling contact detection, settling and edge resolution.
#include "game/tu/vantor__mp__mpcoll/edge_resolution.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// ---- Floor and ceiling contacts ---------------------------------------------------

namespace {

// The swept bits accompany kEnvFloor or kEnvCeiling only when the sweep itself hit; a contact
// found through a wall corner sets the plain bit alone.
constexpr u32 kEnvFloorSwept = 0x10000;
constexpr u32 kEnvCeilingSwept = 0x4000;
constexpr u32 kSkippable = 0x100;  // a floor's flag: it honours floor_skip_line

// ECB point p swept from the previous substep to this one: A at a, B at b.
void sweep_point(Cpu& cpu, u32 c, u32 p, u32 a, u32 b) {
  // Each end of the sweep uses the ECB of its own moment, so a change of shape counts as movement
  // too. Origin x 10 with old offset -1 gives A at 9; position x 12 with offset 0 gives B at 12.
  store_f32(cpu, a, ppc::fadds(f32_at(cpu, c + cd::substep_origin), f32_at(cpu, c + cd::ecb_before_interp + p)));
  store_f32(cpu, a + 4,
            ppc::fadds(f32_at(cpu, c + cd::substep_origin + 4), f32_at(cpu, c + cd::ecb_before_interp + p + 4)));
  store_f32(cpu, b, ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::ecb + p)));
  store_f32(cpu, b + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + p + 4)));
}

}  // namespace

// Whether the stage moved since the record's last substep: then the
// remapping variant of a query.
bool stage_moved(Cpu& cpu, u32 c) {
  // Compared for inequality, not order, so a stamp on either side of the current one counts as
  // movement.
  return rt::read32(cpu, c + cd::update_stamp) != rt::read32(cpu, at::mpColl_804D64AC);
}

namespace {

// A floor line the skip line rules out.
bool skipped_floor(Cpu& cpu, u32 c) {
  // Reads the contact in the record, so the candidate's flags and line id must be stored there
  // before the call.
  return (rt::read32(cpu, c + cd::floor + ct::flags) & kSkippable) != 0 &&
         rt::read32(cpu, c + cd::floor + ct::line_id) == rt::read32(cpu, c + cd::floor_skip_line);
}

// The corner candidate through a touched wall: the first walk its bit
// allows that gives a line, else none; then it must be enabled and of the
// wanted kind.
template <u32 LeftWalk, u32 RightWalk>
u32 corner_candidate(Cpu& cpu, u32 c, u32 bits, u32 kind) {
  u32 line = kNone;
  // Bit 1 allows the walk from the left wall and bit 2 the one from the right wall. With both set,
  // the right is tried only if the left walk gives no line.
  if (bits & 1) line = call_args<kBody, LeftWalk>(cpu, rt::read32(cpu, c + cd::left_wall + ct::line_id));
  if (line == kNone) {
    if (!(bits & 2)) return kNone;
    line = call_args<kBody, RightWalk>(cpu, rt::read32(cpu, c + cd::right_wall + ct::line_id));
    if (line == kNone) return kNone;
  }
  // A line that fails here ends the search; a failed left candidate does not fall back to the
  // right wall.
  if (call_args<kBody, at::mpLib_80054ED8>(cpu, line) == 0) return kNone;
  if (call_args<kBody, at::mpLineGetKind>(cpu, line) != kind) return kNone;
  return line;
}

}  // namespace

// Detects a floor in two stages: a sweep of the ECB bottom, then, after a miss or a skipped line,
// a corner reached through a touched wall. Takes the record, filter, filter argument and wall bits
// in registers 3 to 6 and returns 1 on contact, else 0. It does not itself move the object.
void mpColl_80044628_Floor(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const u32 filter = r.gpr[4];
  const u32 filter_arg = r.gpr[5];
  const u32 bits = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 0x58);
  const u32 sp = r.gpr[1];
  const u32 a = sp + 0x0C, b = sp + 0x2C, dy = sp + 0x38;
  sweep_point(cpu, c, pt::bottom, a, b);
  const u32 query = stage_moved(cpu, c) ? at::mpCheckFloorRemap : at::mpCheckFloor;
  set_float_args(cpu, {f32_at(cpu, a), f32_at(cpu, a + 4), f32_at(cpu, b), f32_at(cpu, b + 4), 0.0});
  // The PowerPC calling convention passes eight integer arguments in registers and the ninth at sp
  // + 8 of the caller's frame. The filter is the eighth, so its argument goes here, and the
  // scratch values start above it at 0x0C.
  rt::write32(cpu, sp + 8, filter_arg);
  set_args(cpu,
           {c + cd::contact_point, c + cd::floor + ct::line_id, c + cd::floor + ct::flags, c + cd::floor + ct::normal,
            rt::read32(cpu, c + cd::floor_skip_line), query_joint_a(cpu, c), query_joint_b(cpu, c), filter});
  call_through(cpu, query, 8);
  u32 result = 0;
  if (r.gpr[3] != 0 && !skipped_floor(cpu, c)) {
    set_flags(cpu, c + cd::env_flags, kEnvFloor);
    set_flags(cpu, c + cd::env_flags, kEnvFloorSwept);
    result = 1;
  } else if (const u32 line = corner_candidate<at::mpLinePrevNonLeftWall, at::mpLineNextNonRightWall>(
                 cpu, c, bits, coll_line::kindFloor);
             line != kNone) {
    const u32 id = call_args<kBody, at::mpLib_8004DD90_Floor>(cpu, line, b, dy, c + cd::floor + ct::flags,
                                                              c + cd::floor + ct::normal);
    // A positive dy means the floor lies above the swept end point: a bottom at y 8 under a floor
    // at 8.5 gives 0.5. A dy of exactly zero is no contact.
    if (id != kNone && f32_at(cpu, dy) > 0.0) {
      // Stored before the checks because skipped_floor and the filter both read the id from the
      // record. A candidate they reject leaves its id there, but without kEnvFloor.
      rt::write32(cpu, c + cd::floor + ct::line_id, id);
      bool accepted = !skipped_floor(cpu, c);
      if (accepted && filter != 0) {
        set_args(cpu, {filter_arg, rt::read32(cpu, c + cd::floor + ct::line_id)});
        // A PowerPC branch through a register ignores the low two address bits, so they are masked
        // off here as well.
        call_through_pointer(cpu, filter & ~3u, 2);
        accepted = r.gpr[3] != 0;
      }
      if (accepted) {
        set_flags(cpu, c + cd::env_flags, kEnvFloor);
        result = 1;
      }
    }
  }
  r.gpr[3] = result;
}

// Settles the object on its stored floor line and returns 1 on each path: past an end it is put
// back on that end instead of leaving the floor. A nonzero second argument probes at the position
// itself, zero at the ECB bottom.
void mpColl_80044838_Floor(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const u32 plain = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 sp = r.gpr[1];
  const u32 end = sp + 0x10, dy = sp + 0x1C, p = sp + 0x20;
  const u32 line = c + cd::floor + ct::line_id;
  const u32 bottom = c + cd::ecb + pt::bottom;
  if (plain != 0) {
    copy_single(cpu, p, c + cd::position);
    copy_single(cpu, p + 4, c + cd::position + 4);
  } else {
    store_f32(cpu, p, ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, bottom + pt::x)));
    store_f32(cpu, p + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, bottom + pt::y)));
  }
  const u32 flags = c + cd::floor + ct::flags, normal = c + cd::floor + ct::normal;
  const u32 id = call_args<kBody, at::mpLib_8004DD90_Floor, 0>(cpu, rt::read32(cpu, line), p, dy, flags, normal);
  if (id != kNone) {
    rt::write32(cpu, line, id);
    store_f32(cpu, c + cd::position + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, dy)));
  } else {
    call_args<kBody, at::mpFloorGetLeft>(cpu, rt::read32(cpu, line), end);
    // The left end is fetched first and overwritten by the right one unless the probe lies left of
    // it. With ends at -50 and 50, a probe at 60 keeps 50 and one at -55 keeps -50.
    if (fcmp_greater_or_equal(r, f32_at(cpu, p), f32_at(cpu, end)))
      call_args<kBody, at::mpFloorGetRight>(cpu, rt::read32(cpu, line), end);
    // Places the ECB bottom on the end in both probe modes: end (50, 10) and bottom (0, -2) give
    // position (50, 12).
    store_f32(cpu, c + cd::position, ppc::fsubs(f32_at(cpu, end), f32_at(cpu, bottom + pt::x)));
    store_f32(cpu, c + cd::position + 4, ppc::fsubs(f32_at(cpu, end + 4), f32_at(cpu, bottom + pt::y)));
    const u32 again = call_args<kBody, at::mpLib_8004DD90_Floor, 1>(cpu, rt::read32(cpu, line), end, 0, flags, normal);
    // If the query finds nothing at the end, the old line id is kept.
    if (again != kNone) rt::write32(cpu, line, again);
  }
  r.gpr[3] = 1;
}

// Returns 0 when the object has passed an end with no suitable wall beyond it, so the caller can
// tell that the floor has run out.
void mpColl_80044948_Floor(Cpu& cpu) { cpu.regs.gpr[3] = edge_resolution<kFloorEdge>(cpu); }

// Ceiling counterpart of mpColl_80044628_Floor, sweeping the ECB top. It has no filter or skip
// line, so the wall bits arrive in register 4 and the query takes six integer and four
// floating-point arguments.
void mpColl_80044AD8_Ceiling(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const u32 bits = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 sp = r.gpr[1];
  const u32 a = sp + 0x08, b = sp + 0x1C, dy = sp + 0x28;
  sweep_point(cpu, c, pt::top, a, b);
  const u32 query = stage_moved(cpu, c) ? at::mpCheckCeilingRemap : at::mpCheckCeiling;
  set_float_args(cpu, {f32_at(cpu, a), f32_at(cpu, a + 4), f32_at(cpu, b), f32_at(cpu, b + 4)});
  set_args(cpu, {c + cd::contact_point, c + cd::ceiling + ct::line_id, c + cd::ceiling + ct::flags,
                 c + cd::ceiling + ct::normal, query_joint_a(cpu, c), query_joint_b(cpu, c)});
  call_through(cpu, query, 6);
  u32 result = 0;
  if (r.gpr[3] != 0) {
    set_flags(cpu, c + cd::env_flags, kEnvCeiling);
    set_flags(cpu, c + cd::env_flags, kEnvCeilingSwept);
    // The walks run opposite to the floor's: next from a left wall and previous from a right wall.
    result = 1;
  } else if (const u32 line = corner_candidate<at::mpLineNextNonLeftWall, at::mpLinePrevNonRightWall>(
                 cpu, c, bits, coll_line::kindCeiling);
             line != kNone) {
    const u32 id = call_args<kBody, at::mpLib_8004E090_Ceiling>(cpu, line, b, dy, c + cd::ceiling + ct::flags,
                                                                c + cd::ceiling + ct::normal);
    // The sign is reversed from the floor: a top at y 30 above a ceiling at 29 gives dy -1, and
    // zero is again no contact.
    if (id != kNone && f32_at(cpu, dy) < 0.0) {
      rt::write32(cpu, c + cd::ceiling + ct::line_id, id);
      set_flags(cpu, c + cd::env_flags, kEnvCeiling);
      result = 1;
    }
  }
  r.gpr[3] = result;
}

void mpColl_80044C74_Ceiling(Cpu& cpu) {
  edge_resolution<kCeilingEdge>(cpu);
  // The ceiling form of edge_resolution returns 1 on each path, and this puts that result in the
  // guest's return register.
  cpu.regs.gpr[3] = 1;
}

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
