// Second-stage following, end clamps, the new-floor test and the grounded
// substep resolution.
#include "game/tu/vantor__mp__mpcoll/edge_resolution.h"
#include "game/tu/vantor__mp__mpcoll/end_clamp.h"
#include "game/tu/vantor__mp__mpcoll/situation_driver.h"
#include "game/tu/vantor__mp__mpcoll/wall_detection.h"
#include "game/tu/vantor__mp__mpcoll/wall_push_out.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// ---- Second-stage floor and ceiling following ----------------------------------------

namespace {

// Raised in env_flags by the left-end case when no enabled wall carries on from that end. Having a
// separate bit for each end lets the record tell which way the object left its line.
constexpr u32 kEnvPassedLeftEnd = 0x10000000;
constexpr u32 kEnvPassedRightEnd = 0x20000000;

// Keeps the object on its floor (ceiling) line; past a run end with an
// enabled wall beyond it, the position becomes the end point, else the
// end-of-run bit is raised.
template <const EdgeSurface& E>
u32 surface_follow(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  // The locals sit in this 0x50-byte frame: the end point takes 12 bytes from 0x14 to 0x1F, the
  // height correction starts right behind it at 0x20, and the probe point is at 0x30.
  rt::Frame frame = rt::frame_enter(cpu, 0x50);
  const u32 sp = r.gpr[1];
  const u32 end = sp + 0x14, dy = sp + 0x20, q = sp + 0x30;
  const u32 line = rt::read32(cpu, c + E.contact + ct::line_id);
  const u32 point = c + cd::ecb + (E.ceiling ? pt::top : pt::bottom);
  // The box points are relative to the position, so the probe is their sum: a position x of 20 and
  // a bottom x of -1 put it at 19. A floor is probed with the box's bottom, a ceiling with its
  // top.
  store_f32(cpu, q, ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, point + pt::x)));
  store_f32(cpu, q + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, point + pt::y)));
  if (call_args<kBody, at::mpLib_80054ED8, 0>(cpu, line) == 0) return 0;
  if (call_args<kBody, at::mpLineGetKind, 0>(cpu, line) != (E.ceiling ? coll_line::kindCeiling : coll_line::kindFloor))
    return 0;
  // The query gets the addresses of the contact's flags and normal, so just the height correction
  // and the line id are left to store here. The id returned can differ from the one passed in.
  const u32 id =
      call_args<kBody, E.line_query>(cpu, line, q, dy, c + E.contact + ct::flags, c + E.contact + ct::normal);
  if (id != kNone) {
    store_f32(cpu, c + cd::position + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, dy)));
    rt::write32(cpu, c + E.contact + ct::line_id, id);
    return 1;
  }
  // `site` numbers the side's line checks among the function's: the left
  // side's come after those of the current line, the right side's last.
  const auto accept = [&](u32 neighbour_fn, u32 kind_bit, u32 env_bit, u32 site) -> u32 {
    // Order matters in this test: kNone must not reach the line check, and the kind is asked only
    // of a line that passed it.
    const u32 n = call_at(cpu, neighbour_fn, {line});
    if (n != kNone && call_at_site(cpu, at::mpLib_80054ED8, site, {n}) != 0 &&
        (call_at_site(cpu, at::mpLineGetKind, site, {n}) & kind_bit) != 0) {
      // The whole point is copied, z included. The contact keeps its old line id, since success
      // here means stopping at the end, not moving onto the wall.
      copy_vec3(cpu, c + cd::position, end);
      return 1;
    }
    set_flags(cpu, c + cd::env_flags, env_bit);
    return 0;
  };
  // Both ends are read into the same buffer, so the left comparison has to finish before the right
  // end overwrites it.
  call_args<kBody, E.get_left>(cpu, line, end);
  // The comparison is strict and uses the position's own x, without the box offset. With a left
  // end at -10, a position of -10.5 has passed it, while one of exactly -10 falls through to the
  // right-end test.
  if (fcmp_less(r, f32_at(cpu, c + cd::position), f32_at(cpu, end)))
    return accept(E.left_neighbour, coll_line::kindRightWall, kEnvPassedLeftEnd, 1);
  call_args<kBody, E.get_right>(cpu, line, end);
  if (fcmp_greater(r, f32_at(cpu, c + cd::position), f32_at(cpu, end)))
    return accept(E.right_neighbour, coll_line::kindLeftWall, kEnvPassedRightEnd, 2);
  // Between the ends with no line found: the object is reported as off the line, with position and
  // end bits left as they were.
  return 0;
}

}  // namespace

void mpColl_800488F4(Cpu& cpu) { cpu.regs.gpr[3] = surface_follow<kFloorEdge>(cpu); }

// ---- Floor and ceiling end clamps -------------------------------------------------------

namespace {

constexpr EndClamp kFloorClamp{at::mpColl_8004A45C_Floor,
                               false,
                               false,
                               at::mpFloorGetLeft,
                               at::mpFloorGetRight,
                               at::mpLib_8004DD90_Floor,
                               cd::floor,
                               28,
                               29,
                               30,
                               31};
// Shares its floor queries and contact with kFloorClamp and differs in its own address, the third
// field and the order of the last four numbers. The grounded resolver picks this one when bit 0 of
// its flags is set, and the other when bit 1 alone is set.
constexpr EndClamp kGatedFloorClamp{at::mpColl_8004A678_Floor,
                                    false,
                                    true,
                                    at::mpFloorGetLeft,
                                    at::mpFloorGetRight,
                                    at::mpLib_8004DD90_Floor,
                                    cd::floor,
                                    31,
                                    28,
                                    29,
                                    30};

}  // namespace

// The grounded resolver runs each side as a pair: detection first, then the push-out only if
// detection returned nonzero.
void mpColl_80048AB0_RightWall(Cpu& cpu) { wall_detection<kSecondDetectRight>(cpu); }
void mpColl_800491C8_RightWall(Cpu& cpu) { wall_push_out<kSecondPushRight>(cpu); }
void mpColl_80049778_LeftWall(Cpu& cpu) { wall_detection<kSecondDetectLeft>(cpu); }
void mpColl_80049EAC_LeftWall(Cpu& cpu) { wall_push_out<kSecondPushLeft>(cpu); }

void mpColl_8004A45C_Floor(Cpu& cpu) { end_clamp<kFloorClamp>(cpu); }
void mpColl_8004A678_Floor(Cpu& cpu) { end_clamp<kGatedFloorClamp>(cpu); }

// ---- New-floor test ------------------------------------------------------------------

namespace {

// A floor line crossed by the segment other than the line stood on or one
// joined to it: its id, flags and normal in the frame. Each sweep has calls
// of its own, `sweep` its number (the bottom 0, the mid-height 1).
bool new_floor_sweep(Cpu& cpu, u32 c, u32 standing, f64 ax, f64 ay, f64 bx, f64 by, u32 sweep) {
  // No frame is opened here. The outputs land in the caller's 80-byte frame, with the normal at
  // 24, flags at 36 and line id at 40, and the caller copies them from there after a hit.
  const u32 sp = cpu.regs.gpr[1];
  const u32 query = stage_moved(cpu, c) ? at::mpCheckFloorRemap : at::mpCheckFloor;
  set_float_args(cpu, {ax, ay, bx, by, 0.0});
  // Eight words fill r3 to r10, so a ninth argument goes to the first stack slot, at sp + 8, and
  // must be written before the call.
  rt::write32(cpu, sp + 8, 0);
  set_args(cpu, {0, sp + 40, sp + 36, sp + 24, rt::read32(cpu, c + cd::floor_skip_line), query_joint_a(cpu, c),
                 query_joint_b(cpu, c), 0});
  call_through(cpu, query, 8, sweep);
  if (cpu.regs.gpr[3] == 0) return false;
  const u32 line = rt::read32(cpu, sp + 40);
  if (line == kNone || line == standing) return false;
  // With no line stood on, any line hit counts as new, and the connection test is skipped because
  // it needs two real ids. Standing on 5 and hitting 6 is new only if 5 and 6 are not joined.
  return standing == kNone || call_at_site(cpu, at::mpLinesConnected, sweep, {line, standing}) == 0;
}

}  // namespace

void mpColl_8004A908_Floor(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  const u32 standing = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  // The segment runs from the box bottom at the start of the substep, using the box as it was
  // before interpolation, to the bottom of the current box at the current position.
  const f64 ax = ppc::fadds(f32_at(cpu, c + cd::substep_origin), f32_at(cpu, c + cd::ecb_before_interp + pt::bottom));
  const f64 ay =
      ppc::fadds(f32_at(cpu, c + cd::substep_origin + 4), f32_at(cpu, c + cd::ecb_before_interp + pt::bottom + 4));
  const f64 bx = ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::ecb + pt::bottom));
  const f64 by = ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + pt::bottom + 4));
  bool found = new_floor_sweep(cpu, c, standing, ax, ay, bx, by, 0);
  if (!found) {
    const f64 s = ppc::fadds(f32_at(cpu, c + cd::ecb_before_interp + pt::top + 4),
                             f32_at(cpu, c + cd::ecb_before_interp + pt::bottom + 4));
    // The second try starts at the old box's middle height and ends at the same new bottom. With
    // top 12, bottom 0 and origin 5 it starts at 11, so a floor at 8 is crossed by a bottom rising
    // from 5 to 6, which the first segment would miss.
    const f64 my = ppc::fmadds(0.5, s, f32_at(cpu, c + cd::substep_origin + 4));
    found = new_floor_sweep(cpu, c, standing, ax, my, bx, by, 1);
  }
  if (found) {
    // Id, flags and normal are replaced together and only on a hit; a miss leaves the old floor
    // contact whole.
    copy_word(cpu, c + cd::floor + ct::line_id, sp + 40);
    copy_word(cpu, c + cd::floor + ct::flags, sp + 36);
    copy_vec3(cpu, c + cd::floor + ct::normal, sp + 24);
  }
  cpu.regs.gpr[3] = found ? 1 : 0;
}

// ---- Grounded substep resolution ------------------------------------------------------

namespace {

void set_stop_substeps(Cpu& cpu, u32 c) {
  // The stop bit is 0x04 and the pending bit read below is 0x02, so changing one leaves the other
  // alone: 0x03 becomes 0x07 here, and clearing takes it back to 0x03.
  rt::write8(cpu, c + cd::state_bits, (rt::read8(cpu, c + cd::state_bits) & 0xFB) | 0x04);
}
void clear_stop_substeps(Cpu& cpu, u32 c) {
  rt::write8(cpu, c + cd::state_bits, rt::read8(cpu, c + cd::state_bits) & 0xFB);
}
u32 pending_bit(Cpu& cpu, u32 c) { return (rt::read8(cpu, c + cd::state_bits) >> 1) & 1; }

// A call of the grounded resolver returning to `ret`, r3 = the record.
u32 grounded_call(Cpu& cpu, u32 target, u32 ret, std::initializer_list<u32> args) {
  // The return address is given outright because one target is called from several places in the
  // resolver, each with an address of its own.
  set_args(cpu, args);
  rt::call_guest(cpu, target, ret);
  return cpu.regs.gpr[3];
}

// The return addresses of one pair of side-wall corner calls.
struct CornerCalls {
  u32 left_test, left_fix, right_test, right_fix;
};
constexpr CornerCalls kPassCorners{0x8004AE9C, 0x8004AEB4, 0x8004AEC0, 0x8004AED8};
constexpr CornerCalls kAfterCorners{0x8004B07C, 0x8004B094, 0x8004B0A0, 0x8004B0B8};

// The side walls beside the floor, through the out word at `word`.
void grounded_corners(Cpu& cpu, u32 c, u32 word, const CornerCalls& k) {
  // Both sides share one out word, so the left fix must consume its line before the right test can
  // overwrite it. A fix runs only after its test returned nonzero.
  if (grounded_call(cpu, at::mpColl_80043BBC, k.left_test, {c, word}) != 0)
    grounded_call(cpu, at::mpColl_80043C6C, k.left_fix, {c, rt::read32(cpu, word), 0});
  if (grounded_call(cpu, at::mpColl_80043E90, k.right_test, {c, word}) != 0)
    grounded_call(cpu, at::mpColl_80043F40, k.right_fix, {c, rt::read32(cpu, word), 0});
}

// One wall sweep: detection, push-out, the x reached in f30 (left) or f31.
struct WallSweep {
  u32 detect, push, detect_return, push_return;
  u32 result_reg, mask_bit, contacts, x_reg;
  bool first;
};
// Left, right, then both again, since a push off one wall can press the object into the other. The
// first round sets a side's result and may clear its old contact bits; the second only adds to it.
constexpr WallSweep kGroundedSweeps[4] = {
    {at::mpColl_80049778_LeftWall, at::mpColl_80049EAC_LeftWall, 0x8004AD30, 0x8004AD40, 26, 1, kLeftWallContacts, 30,
     true},
    {at::mpColl_80048AB0_RightWall, at::mpColl_800491C8_RightWall, 0x8004AD78, 0x8004AD88, 25, 2, kRightWallContacts,
     31, true},
    {at::mpColl_80049778_LeftWall, at::mpColl_80049EAC_LeftWall, 0x8004ADC0, 0x8004ADD0, 26, 1, kLeftWallContacts, 30,
     false},
    {at::mpColl_80048AB0_RightWall, at::mpColl_800491C8_RightWall, 0x8004ADF8, 0x8004AE08, 25, 2, kRightWallContacts,
     31, false},
};

}  // namespace

void mpColl_8004AB80(Cpu& cpu) {
  // The resolution's own outcome is not passed on: r3 becomes 1 in every case, so callers take the
  // ceiling as resolved once this has run.
  edge_resolution<kSecondCeilingEdge>(cpu);
  cpu.regs.gpr[3] = 1;
}

void mpColl_8004ACE4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Kept before any call, because each guest call overwrites lr and the exit needs the caller's
  // address.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 0x60);
  // f28 to f31 go to 0x40 through 0x58, just above r22 to r31, whose ten words fill 0x18 to 0x3F.
  for (u32 n = 31; n >= 28; --n) save_fpr(cpu, n, 0x40 + 8 * (n - 28));
  save_gprs(cpu, 22, 0x18);
  r.gpr[24] = r.gpr[3];
  // From here r30 and r31 hold flag bits 1 and 0, r28 gathers the walls touched and r29 is the
  // grounded result. r28 and r29 live across passes, while r25 and r26 start afresh in each.
  r.gpr[30] = r.gpr[4] & 2;
  r.gpr[31] = r.gpr[4] & 1;
  r.gpr[28] = 0;
  r.gpr[29] = 0;
  const u32 c = r.gpr[24];
  const u32 sp = r.gpr[1];
  const auto position_to = [&](u32 reg, u32 axis) { set_fpr(r, reg, f32_at(cpu, c + cd::position + axis)); };
  do {
    // The pending bit is sampled at the start and compared at the end, and a pass repeats while it
    // changed. If a pass turns it from 0 to 1, another runs, and ends the loop if the bit is still
    // 1.
    r.gpr[27] = pending_bit(cpu, c);
    r.gpr[25] = 0;
    r.gpr[26] = 0;
    for (const WallSweep& w : kGroundedSweeps) {
      if (grounded_call(cpu, w.detect, w.detect_return, {c}) == 0) continue;
      const u32 pushed = grounded_call(cpu, w.push, w.push_return, {c});
      r.gpr[w.result_reg] = w.first ? pushed : (pushed | r.gpr[w.result_reg]);
      if (r.gpr[w.result_reg] != 0)
        r.gpr[28] |= w.mask_bit;
      else if (w.first)
        env_clear(cpu, c, w.contacts);
      // The x is taken after the push, whatever the push returned, so the squeeze below works with
      // where each side left the object.
      position_to(w.x_reg, 0);
      set_stop_substeps(cpu, c);
    }
    // Both results nonzero means both x registers were written in this pass. f1 gets the x from
    // the right walls and f2 the one from the left walls.
    if (r.gpr[26] != 0 && r.gpr[25] != 0) {
      r.fpr[1].ps0 = r.fpr[31].ps0;
      r.fpr[2].ps0 = r.fpr[30].ps0;
      grounded_call(cpu, at::mpCollSqueezeHorizontal, 0x8004AE4C, {c, 0});
    }
    // The two registers change meaning here, to floor and ceiling. Without the reset, wall results
    // would set off the vertical squeeze.
    r.gpr[25] = 0;
    r.gpr[26] = 0;
    if (grounded_call(cpu, at::mpColl_80044AD8_Ceiling, 0x8004AE60, {c, r.gpr[28]}) != 0 &&
        grounded_call(cpu, at::mpColl_8004AB80, 0x8004AE70, {c}) != 0) {
      r.gpr[26] = 1;
      position_to(29, 4);
    }
    if (grounded_call(cpu, at::mpColl_800488F4, 0x8004AE88, {c}) != 0) {
      grounded_corners(cpu, c, sp + 0x14, kPassCorners);
      position_to(28, 4);
      r.gpr[29] = 1;
      r.gpr[25] = 1;
      // Following the floor can change the height, so the ceiling is tested a second time and its
      // y recorded anew.
      if (grounded_call(cpu, at::mpColl_80044AD8_Ceiling, 0x8004AEF0, {c, r.gpr[28]}) != 0 &&
          grounded_call(cpu, at::mpColl_8004AB80, 0x8004AF00, {c}) != 0) {
        position_to(29, 4);
        r.gpr[26] = 1;
      }
    } else {
      r.gpr[22] = rt::read32(cpu, c + cd::floor + ct::line_id);
      r.gpr[23] = 0;
      if (grounded_call(cpu, at::mpLib_80054ED8, 0x8004AF24, {r.gpr[22]}) != 0 &&
          grounded_call(cpu, at::mpLineGetKind, 0x8004AF34, {r.gpr[22]}) == coll_line::kindFloor) {
        if (r.gpr[31] != 0 || r.gpr[30] != 0) {
          // Bit 0 wins when both flags are set: flags of 3 take the gated clamp. Being held by it
          // still leaves the result at 0, whereas the plain clamp sets it to 1; both record a
          // floor y for the squeeze.
          const bool keep = r.gpr[31] != 0;
          const u32 held = keep ? grounded_call(cpu, at::mpColl_8004A678_Floor, 0x8004AF50, {c, r.gpr[22]})
                                : grounded_call(cpu, at::mpColl_8004A45C_Floor, 0x8004AF94, {c, r.gpr[22]});
          if (held != 0) {
            set_stop_substeps(cpu, c);
            r.gpr[29] = keep ? 0 : 1;
            r.gpr[25] = 1;
            position_to(28, 4);
          } else {
            r.gpr[23] = 1;
          }
        } else {
          r.gpr[23] = 1;
        }
        if (r.gpr[23] != 0) {
          // The line just left becomes the skip line for this search, so that it is not simply
          // found again. The old value waits in r23 and is put back whether or not a floor was
          // found.
          r.gpr[23] = rt::read32(cpu, c + cd::floor_skip_line);
          rt::write32(cpu, c + cd::floor_skip_line, r.gpr[22]);
          if (grounded_call(cpu, at::mpColl_80046904, 0x8004AFE4, {c, 0}) != 0) r.gpr[29] = 1;
          rt::write32(cpu, c + cd::floor_skip_line, r.gpr[23]);
          set_stop_substeps(cpu, c);
        }
      }
    }
    if (r.gpr[25] != 0 && r.gpr[26] != 0) {
      r.fpr[1].ps0 = r.fpr[29].ps0;
      r.fpr[2].ps0 = r.fpr[28].ps0;
      grounded_call(cpu, at::mpCollSqueezeVertical, 0x8004B038, {c, r.gpr[29] != 0 ? 0u : 1u});
    }
    r.gpr[0] = pending_bit(cpu, c);
  } while (r.gpr[0] != r.gpr[27]);
  // Runs once after the passes settle. A new floor makes the result 1 even if the follow-up floor
  // call returns 0, and the stop bit is cleared so the substeps can go on.
  if (grounded_call(cpu, at::mpColl_8004A908_Floor, 0x8004B054, {c, rt::read32(cpu, c + cd::floor + ct::line_id)}) !=
      0) {
    if (grounded_call(cpu, at::mpColl_80044838_Floor, 0x8004B068, {c, 0}) != 0)
      grounded_corners(cpu, c, sp + 0x10, kAfterCorners);
    clear_stop_substeps(cpu, c);
    r.gpr[29] = 1;
  }
  if (r.gpr[29] != 0) set_flags(cpu, c + cd::env_flags, kEnvFloor);
  // The result must move to r3 before the restore, which gives r29 back its caller's value.
  r.gpr[3] = r.gpr[29];
  restore_gprs(cpu, 22, 0x18);
  for (u32 n = 31; n >= 28; --n) restore_fpr(cpu, n, 0x40 + 8 * (n - 28));
  leave_frame(cpu, 0x60);
  leave_block_port(cpu, entry_lr);
}

void mpColl_8004B108(Cpu& cpu) { source_driver<at::mpColl_8004B108, 5, 0, kGrounded, 0, false>(cpu); }
void mpColl_8004B21C(Cpu& cpu) { plain_driver<kGivenBox, 0, kGrounded, 0, false>(cpu); }
void mpColl_8004B2DC(Cpu& cpu) { source_driver<at::mpColl_8004B2DC, 5, 2, kGrounded, 0, false>(cpu); }
void mpColl_8004B3F0(Cpu& cpu) { plain_driver<kGivenBox, 2, kGrounded, 0, false>(cpu); }
void mpColl_8004B4B0(Cpu& cpu) { source_driver<at::mpColl_8004B4B0, 5, 1, kGrounded, 0, false>(cpu); }
// Same driver as the one above, with 9 in place of 5 and its own address.
void mpColl_8004B5C4(Cpu& cpu) { source_driver<at::mpColl_8004B5C4, 9, 1, kGrounded, 0, false>(cpu); }
// The ceiling twin of mpColl_800488F4: the same steps with the box top as the probe and ceiling
// queries for the line and its ends.
void mpColl_8004B6D8(Cpu& cpu) { cpu.regs.gpr[3] = surface_follow<kCeilingEdge>(cpu); }

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
