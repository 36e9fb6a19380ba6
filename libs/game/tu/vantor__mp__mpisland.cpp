// The stage's islands: runs of connected floor and ceiling lines, built when a
// stage's collision is loaded, refreshed as its joints move and queried.
#include <tuple>
#include <utility>

#include "game/port.h"
#include "game/records/coll_island.h"
#include "game/records/coll_joint.h"
#include "game/records/coll_joint_desc.h"
#include "game/records/coll_line.h"
#include "game/records/coll_line_desc.h"
#include "game/records/coll_vtx.h"
#include "game/records/stage_coll_header.h"
#include "game/records/stage_collision_globals.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_mp_mpisland {
namespace {

namespace at {
// Keeps linked lists of islands, where an island is a run of floor or ceiling lines described by
// its first and last line, its two end vertices with their positions, and its joint.
// mpIsland_8005A728 builds the static ones on loading and starts by resetting the shared state
// words. mpIsland_8005B334 later updates the lists for one joint: it cuts the chain behind the
// static islands, lets mpIsland_8005AE1C refresh and sort those, lets mpIsland_8005B004 rebuild
// the joint's own, and joins the chains again. The floor lookup walks that joined chain from its
// head. The records live in guest memory and are reached by 32-bit addresses.
constexpr u32 memzero = 0x8000C160;
constexpr u32 mpLib_8004D164 = 0x8004D164;
constexpr u32 mpGetGroundCollVtx = 0x8004D16C;
constexpr u32 mpGetGroundCollLine = 0x8004D174;
constexpr u32 mpGetGroundCollJoint = 0x8004D17C;
constexpr u32 mpCheckFloor = 0x8004F008;
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 mpIsland_8005A6F8 = 0x8005A6F8;
constexpr u32 mpIsland_8005A728 = 0x8005A728;
constexpr u32 mpIsland_8005AB54 = 0x8005AB54;
constexpr u32 mpIsland_8005AC14 = 0x8005AC14;
constexpr u32 mpIsland_8005AC8C = 0x8005AC8C;
constexpr u32 mpIsland_8005ACE8 = 0x8005ACE8;
constexpr u32 mpIsland_8005AE1C = 0x8005AE1C;
constexpr u32 mpIsland_8005B004 = 0x8005B004;
constexpr u32 mpIsland_8005B334 = 0x8005B334;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 mpIsland_file_name = 0x803BF790;
constexpr u32 mpIsland_alloc_expression = 0x804D3990;
constexpr u32 mpIsland_ring_expression = 0x804D3998;
constexpr u32 mpIsland_probe_offset = 0x804D8158;  // single: the floor probe's y offset
constexpr u32 mpIsland_80458E88 = 0x80458E88;      // the island state, nine words
}  // namespace at

namespace isl = coll_island;
namespace line = coll_line;
namespace ld = coll_line_desc;
namespace vtx = coll_vtx;

// The island state's words.
constexpr u32 kFloorHead = at::mpIsland_80458E88 + 0x00;
constexpr u32 kCeilingHead = at::mpIsland_80458E88 + 0x04;
// The last static island, or 0 when there is none. Islands built from mixed lines hang behind it,
// so clearing its next field separates the static part again before an update.
constexpr u32 kFloorTail = at::mpIsland_80458E88 + 0x08;
constexpr u32 kCeilingTail = at::mpIsland_80458E88 + 0x0C;
// Islands made from the mixed lines of joints. They form a list of their own that is also linked
// behind the static chain, so a walk from the chain head reaches both.
constexpr u32 kFloorJointHead = at::mpIsland_80458E88 + 0x10;
constexpr u32 kCeilingJointHead = at::mpIsland_80458E88 + 0x14;
// Static islands taken out of the chain by mpIsland_8005AE1C. A walk that starts at the chain
// heads does not meet them until they are moved back.
constexpr u32 kFloorOffHead = at::mpIsland_80458E88 + 0x18;
constexpr u32 kCeilingOffHead = at::mpIsland_80458E88 + 0x1C;
// Records given up by a joint's rebuild, kept for the next one. They are linked through the same
// next field as the live lists, so a record can be in one list at a time.
constexpr u32 kFreeHead = at::mpIsland_80458E88 + 0x20;
// The order in which the island state's words are cleared.
constexpr u32 kStateClearOrder[] = {0x00, 0x04, 0x08, 0x0C, 0x18, 0x1C, 0x10, 0x14, 0x20};
// The loader in mplib allocates 0x3000 bytes of line records at 8 bytes a record, which gives the
// same 1536 lines.
constexpr u32 kVisitedLines = 1536;  // one byte per possible line id
// The halfword 0xFFFF after sign extension, which is how the stage data writes a missing
// neighbour.
constexpr u32 kNone = 0xFFFFFFFF;

// Sign-extends a stored halfword to a register word: 0x0005 stays 5 and 0xFFFF becomes 0xFFFFFFFF,
// so results can be compared with kNone directly.
u32 s16_word(u16 value) { return u32(i32(i16(value))); }

// Empties the lists by zeroing their heads and tails. The island records themselves are not walked
// or released here.
void clear_state(Cpu& cpu) {
  for (const u32 offset : kStateClearOrder) rt::write32(cpu, at::mpIsland_80458E88 + offset, 0);
}

void mpIsland_8005A6F8(Cpu& cpu) { clear_state(cpu); }

// The position of a vertex into an island end (x, y, +0), bits as stored.
void copy_end(Cpu& cpu, u32 vertices, u32 vertex, u32 to) {
  const u32 v = vertices + vtx::kSize * vertex;
  // The coordinates are moved as words, not as floats, so the copy keeps the exact bit pattern of
  // the vertex.
  rt::write32(cpu, to + 0, rt::read32(cpu, v + vtx::x));
  rt::write32(cpu, to + 4, rt::read32(cpu, v + vtx::y));
  rt::write32(cpu, to + 8, 0);
}

// A walk along stage data bounded only by the possible line ids: a ring the
// guest would circle forever ends here.
constexpr u32 kWalkBound = 0x10000;

// Builds the static floor and ceiling islands of the loaded stage.
void mpIsland_8005A728(Cpu& cpu) {
  namespace h = stage_coll_header;
  // The call helpers take the guest address of the calling function together with the target,
  // which identifies the call site.
  constexpr u32 a = at::mpIsland_8005A728;
  rt::Frame frame = rt::frame_enter(cpu, 1632);
  const u32 sp = cpu.regs.gpr[1];
  // The byte map sits in the guest frame from +24 to +1559, inside the 1632 bytes reserved above.
  const u32 visited = sp + 24;
  const u32 header = call_from<a, at::mpLib_8004D164>(cpu);
  const u32 lines = call_from<a, at::mpGetGroundCollLine>(cpu);
  const u32 vertices = call_from<a, at::mpGetGroundCollVtx>(cpu);
  // Clearing comes before the build, so a kind without lines is left with head 0 and the joint,
  // off and free lists start empty.
  clear_state(cpu);
  call_args<a, at::memzero>(cpu, visited, kVisitedLines);
  struct Group {
    u32 range, head, tail, neighbour, kind, left_end, right_end;
  };
  // Floors run left to right and ceilings right to left. A floor walk therefore follows next and
  // takes vtx0 as its left end, while a ceiling walk follows prev and takes vtx1, and both walks
  // proceed rightwards.
  constexpr Group kGroups[] = {
      {h::floorRange, kFloorHead, kFloorTail, ld::next, line::kindFloor, ld::vtx0, ld::vtx1},
      {h::ceilingRange, kCeilingHead, kCeilingTail, ld::prev, line::kindCeiling, ld::vtx1, ld::vtx0},
  };
  const auto desc_of = [&](u32 id) { return rt::read32(cpu, lines + line::kSize * id + line::desc); };
  for (const Group& g : kGroups) {
    const u32 first = s16_word(rt::read16(cpu, header + g.range + h::range_first));
    u32 remaining = s16_word(rt::read16(cpu, header + g.range + h::range_count));
    // The head was already zeroed by clear_state, so writing the tail is enough to describe an
    // empty chain.
    if (remaining == 0) {
      rt::write32(cpu, g.tail, 0);
      continue;
    }
    u32 s = first, previous = 0;
    // Each pass makes one island from the first line of the range not yet visited, then moves s on
    // to the next such line.
    for (;;) {
      // The pointer is kept in the frame word at +8 and read back from there, as the guest does.
      rt::write32(cpu, sp + 8, call_args<a, at::TUL_MemAlloc>(cpu, isl::kSize));
      const u32 island = rt::read32(cpu, sp + 8);
      if (island == 0) call_args<a, at::__assert>(cpu, at::mpIsland_file_name, 62, at::mpIsland_alloc_expression);
      // The new record is linked before it is filled in. The first one goes into the head word,
      // later ones into the next field of their predecessor, so the chain keeps the order of the
      // start lines.
      rt::write32(cpu, previous != 0 ? previous + isl::next : g.head, island);
      u32 l = s, last = s;
      bool disabled = false;
      for (u32 n = 0; n < kWalkBound; ++n) {
        // Marks lines gathered by this walk, so the scan for the next start passes over them and
        // does not open a second island on the same run.
        rt::write8(cpu, visited + l, 1);
        const u32 flags = rt::read32(cpu, lines + line::kSize * l + line::flags);
        // One line that is disabled or hidden is enough to flag the whole island as disabled.
        if ((flags & line::lineEnabled) == 0 || (flags & line::lineHidden) != 0) disabled = true;
        const u32 k = s16_word(rt::read16(cpu, desc_of(l) + g.neighbour));
        last = l;
        // The run ends at the chain's end or at a neighbour of another kind. The kind is taken
        // from the descriptor's flags as loaded, not from the flags word of the line record.
        if (k == kNone || (rt::read16(cpu, desc_of(k) + ld::flags) & g.kind) == 0) break;
        l = k;
        // The run has come back to its start, so it is a ring. The start line then serves as first
        // and last line, and both end vertices are taken from it.
        if (k == s) {
          last = s;
          break;
        }
      }
      // Flags and next are written explicitly because the allocated memory is not assumed to be
      // zeroed.
      rt::write32(cpu, island + isl::flags, disabled ? isl::islandDisabled : 0);
      rt::write32(cpu, island + isl::next, 0);
      rt::write16(cpu, island + isl::firstLine, u16(s));
      rt::write16(cpu, island + isl::lastLine, u16(last));
      rt::write16(cpu, island + isl::leftVtx, rt::read16(cpu, desc_of(s) + g.left_end));
      rt::write16(cpu, island + isl::rightVtx, rt::read16(cpu, desc_of(last) + g.right_end));
      copy_end(cpu, vertices, rt::read16(cpu, island + isl::leftVtx), island + isl::leftPos);
      copy_end(cpu, vertices, rt::read16(cpu, island + isl::rightVtx), island + isl::rightPos);
      // The joint is looked up from the start line alone and stored as a halfword.
      rt::write16(cpu, island + isl::joint, u16(call_args<a, at::mpJointFromLine>(cpu, s)));
      ++s;
      --remaining;
      while (remaining != 0 && rt::read8(cpu, visited + s) == 1) {
        ++s;
        --remaining;
      }
      if (remaining == 0) {
        // Only static islands exist at this point, so the last one built is the tail that later
        // updates cut behind.
        rt::write32(cpu, g.tail, island);
        break;
      }
      previous = island;
    }
  }
}

// The floor island that holds a usable line, or 0.
void mpIsland_8005AB54(Cpu& cpu) {
  auto& r = cpu.regs;
  constexpr u32 a = at::mpIsland_8005AB54;
  const u32 id = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The guest holds the line id in r31 across its calls, so r31 is saved in the frame, loaded with
  // the id for callees that store it, and put back before returning.
  rt::write32(cpu, r.gpr[1] + 20, r.gpr[31]);
  const u32 saved31 = r.gpr[31];
  r.gpr[31] = id;
  u32 result = 0;
  // mpLib_80054ED8 answers 0 for -1 and for disabled or hidden lines, in which case no island is
  // searched and the result is 0.
  if (call_args<a, at::mpLib_80054ED8>(cpu, id) != 0) {
    const u32 lines = call_from<a, at::mpGetGroundCollLine>(cpu);
    // The search covers the static islands and the joint islands joined behind them, but not the
    // off list. It stops at the first island holding the line.
    for (u32 island = rt::read32(cpu, kFloorHead); island != 0 && result == 0;
         island = rt::read32(cpu, island + isl::next)) {
      u32 l = s16_word(rt::read16(cpu, island + isl::firstLine));
      for (u32 n = 0; n < kWalkBound && l != kNone; ++n) {
        if (l == id) {
          result = island;
          break;
        }
        // The last line is compared with id before this test, so leaving here means the island has
        // been searched to its end.
        if (l == s16_word(rt::read16(cpu, island + isl::lastLine))) break;
        const u32 next = s16_word(rt::read16(cpu, rt::read32(cpu, lines + line::kSize * l + line::desc) + ld::next));
        // Here the kind comes from the live flags in the line record, which mpJointUpdateDynamics
        // may have rewritten for mixed lines.
        if (next == kNone || (rt::read32(cpu, lines + line::kSize * next + line::flags) & line::kindFloor) == 0) break;
        l = next;
      }
    }
  }
  r.gpr[31] = saved31;
  r.gpr[3] = result;
}

// The floor island met along a vertical probe from a point, or 0.
void mpIsland_8005AC14(Cpu& cpu) {
  auto& r = cpu.regs;
  constexpr u32 a = at::mpIsland_8005AC14;
  // The point and the vertical reach arrive in r3 and f1. Both are read before the call arguments
  // are set, which overwrites these registers.
  const u32 point = r.gpr[3];
  const f64 dy = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = r.gpr[1];
  // The floor query takes its ninth argument, the filter's argument word, from the caller's frame
  // at +8.
  rt::write32(cpu, sp + 8, 0);
  // Asks for the line id alone, into sp+24, with no line or joint skipped, no joint selected and
  // no filter.
  set_args(cpu, {0, sp + 24, 0, 0, kNone, kNone, kNone, 0});
  const f64 x = f32_at(cpu, point + 0), y = f32_at(cpu, point + 4);
  r.fpr[1].ps0 = x;
  r.fpr[2].ps0 = y;
  r.fpr[3].ps0 = x;
  // The probe runs from (x, y) to (x, y + dy), so a negative dy looks downwards.
  r.fpr[4].ps0 = ppc::fadds(y, dy);
  r.fpr[5].ps0 = f32_at(cpu, sda2_address(cpu, at::mpIsland_probe_offset));
  call_guest_at_bl<a, at::mpCheckFloor>(cpu);
  // On a miss r3 is already 0, which is also this function's answer for no island.
  if (r.gpr[3] == 0) return;
  // The island stays in r3 as the result of the lookup.
  call_args<a, at::mpIsland_8005AB54>(cpu, rt::read32(cpu, sp + 24));
}

// Turns the joint index stored in an island into the address of the joint's record.
u32 island_joint(Cpu& cpu, u32 joints, u32 island) {
  return joints + coll_joint::kSize * s16_word(rt::read16(cpu, island + isl::joint));
}

// Answers 1 when the island's joint carries at least one of the flags under jointRemapMask, the
// same test that makes the remapping queries carry their start point along.
void mpIsland_8005AC8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 island = cpu.regs.gpr[3];
  const u32 joints = call_from<at::mpIsland_8005AC8C, at::mpGetGroundCollJoint>(cpu);
  const u32 flags = rt::read32(cpu, island_joint(cpu, joints, island) + coll_joint::flags);
  cpu.regs.gpr[3] = (flags & coll_joint::jointRemapMask) != 0 ? 1 : 0;
}

// The island's ends; with both wanted, each refined to the end of the connected
// floors the joint's floor line at that vertex reaches.
void mpIsland_8005ACE8(Cpu& cpu) {
  constexpr u32 a = at::mpIsland_8005ACE8;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // Either output address may be 0, meaning that this end is not wanted.
  const u32 island = cpu.regs.gpr[3], left = cpu.regs.gpr[4], right = cpu.regs.gpr[5];
  const u32 joints = call_from<a, at::mpGetGroundCollJoint>(cpu);
  const u32 desc = rt::read32(cpu, island_joint(cpu, joints, island) + coll_joint::desc);
  const u32 first = s16_word(rt::read16(cpu, desc + coll_joint_desc::floorRange + stage_coll_header::range_first));
  const u32 lines = call_from<a, at::mpGetGroundCollLine>(cpu);
  const i32 count = i16(rt::read16(cpu, desc + coll_joint_desc::floorRange + stage_coll_header::range_count));
  const auto copy12 = [&](u32 to, u32 from) {
    for (u32 n = 0; n < 12; n += 4) rt::write32(cpu, to + n, rt::read32(cpu, from + n));
  };
  if (left != 0) copy12(left, island + isl::leftPos);
  if (right != 0) copy12(right, island + isl::rightPos);
  // The refinement below writes through both pointers, so it runs only when both were given. With
  // one of them the stored end position is the answer.
  if (left == 0 || right == 0) return;
  for (i32 i = 0; i < count; ++i) {
    const u32 l = first + u32(i);
    const u32 kd = rt::read32(cpu, lines + line::kSize * l + line::desc);
    // Looks through the joint's floor range for the line that begins at the island's left vertex
    // and lets mpFloorGetLeft overwrite the left point with the end of the run. A line is tested
    // against the right vertex only if it did not match on the left.
    if (rt::read16(cpu, kd + ld::vtx0) == rt::read16(cpu, island + isl::leftVtx))
      call_args<a, at::mpFloorGetLeft>(cpu, l, left);
    else if (rt::read16(cpu, kd + ld::vtx1) == rt::read16(cpu, island + isl::rightVtx))
      call_args<a, at::mpFloorGetRight>(cpu, l, right);
  }
}

// Whether the vertex run [first, first + count) touches an island's ends.
bool touches(Cpu& cpu, u32 island, i32 first, i32 count) {
  const i32 l = rt::read16(cpu, island + isl::leftVtx), r = rt::read16(cpu, island + isl::rightVtx);
  const i32 end = i32(u32(first) + u32(count));
  // The run is half open. With first 5 and count 3 the end is 8: ends 6 and 20 touch, ends 8 and 9
  // do not. Ends 4 and 9 also count, because one lies at or beyond the start and the other before
  // the end.
  return (l >= first || r >= first) && (l < end || r < end);
}

// Adds at the front, so a list rebuilt with it comes out in reverse order.
void push(Cpu& cpu, u32 island, u32& head) {
  rt::write32(cpu, island + isl::next, head);
  head = island;
}

// Refreshes the static islands of one kind that a joint's vertices touch and
// moves them between their chain and their off list by the island flag.
void mpIsland_8005AE1C(Cpu& cpu) {
  auto& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 on_head = r.gpr[3], off_head = r.gpr[4], moving = r.gpr[7];
  const i32 first = i32(r.gpr[5]), count = i32(r.gpr[6]);
  const u32 vertices = call_from<at::mpIsland_8005AE1C, at::mpGetGroundCollVtx>(cpu);
  // Both lists are rebuilt in locals and stored at the end. An island switched off in the first
  // loop is thus not met again by the second, which still walks the stored off list.
  u32 new_on = 0, new_off = 0;
  const auto refresh = [&](u32 island) {
    copy_end(cpu, vertices, rt::read16(cpu, island + isl::leftVtx), island + isl::leftPos);
    copy_end(cpu, vertices, rt::read16(cpu, island + isl::rightVtx), island + isl::rightPos);
  };
  for (u32 island = rt::read32(cpu, on_head); island != 0;) {
    // The successor is read first because push overwrites the next field.
    const u32 next = rt::read32(cpu, island + isl::next);
    if (!touches(cpu, island, first, count)) {
      push(cpu, island, new_on);
    } else {
      refresh(island);
      const u32 flags = rt::read32(cpu, island + isl::flags);
      // A touched island stays in the chain while the joint takes part, or when it already carries
      // the disabled flag. Otherwise it is flagged and moved to the off list.
      if (moving != 0 || (flags & isl::islandDisabled) != 0) {
        push(cpu, island, new_on);
      } else {
        rt::write32(cpu, island + isl::flags, rt::read32(cpu, island + isl::flags) | isl::islandDisabled);
        push(cpu, island, new_off);
      }
    }
    island = next;
  }
  for (u32 island = rt::read32(cpu, off_head); island != 0;) {
    const u32 next = rt::read32(cpu, island + isl::next);
    if (!touches(cpu, island, first, count)) {
      push(cpu, island, new_off);
    } else {
      refresh(island);
      // The way back needs both a joint that takes part and the flag set by the first loop.
      // Clearing the flag keeps flag and list in step.
      if (moving != 0 && (rt::read32(cpu, island + isl::flags) & isl::islandDisabled) != 0) {
        rt::write32(cpu, island + isl::flags, rt::read32(cpu, island + isl::flags) & ~isl::islandDisabled);
        push(cpu, island, new_on);
      } else {
        push(cpu, island, new_off);
      }
    }
    island = next;
  }
  rt::write32(cpu, on_head, new_on);
  rt::write32(cpu, off_head, new_off);
}

// Rebuilds the islands of one kind from a joint's current mixed lines, reusing
// the joint's old records through the free list.
void mpIsland_8005B004(Cpu& cpu) {
  auto& r = cpu.regs;
  constexpr u32 a = at::mpIsland_8005B004;
  rt::Frame frame = rt::frame_enter(cpu, 1664);
  const u32 sp = r.gpr[1];
  const u32 visited = sp + 44;
  // r7 and r8 also hold the vertex run, but this function works from the joint's mixed range and
  // does not read them.
  const u32 list_head = r.gpr[3], free_head = r.gpr[4], joint_index = r.gpr[5], kind = r.gpr[6];
  const u32 moving = r.gpr[9];
  u32 kept = 0;
  for (u32 island = rt::read32(cpu, list_head); island != 0;) {
    const u32 next = rt::read32(cpu, island + isl::next);
    // Sorts the current list into islands of other joints, which are kept, and those of this
    // joint, whose records go to the free list for reuse below.
    if (s16_word(rt::read16(cpu, island + isl::joint)) != joint_index) {
      push(cpu, island, kept);
    } else {
      rt::write32(cpu, island + isl::next, rt::read32(cpu, free_head));
      rt::write32(cpu, free_head, island);
    }
    island = next;
  }
  rt::write32(cpu, list_head, kept);
  call_args<a, at::memzero>(cpu, visited, kVisitedLines);
  const u32 joints = call_from<a, at::mpGetGroundCollJoint>(cpu);
  const u32 lines = call_from<a, at::mpGetGroundCollLine>(cpu);
  const u32 vertices = call_from<a, at::mpGetGroundCollVtx>(cpu);
  const u32 desc = rt::read32(cpu, joints + coll_joint::kSize * joint_index + coll_joint::desc);
  const u32 f = s16_word(rt::read16(cpu, desc + coll_joint_desc::mixedRange + stage_coll_header::range_first));
  const i32 n = i16(rt::read16(cpu, desc + coll_joint_desc::mixedRange + stage_coll_header::range_count));
  // Islands of a joint that does not take part are still built, but flagged as disabled.
  const u32 island_flags = moving == 0 ? isl::islandDisabled : 0;
  const auto desc_of = [&](u32 id) { return rt::read32(cpu, lines + line::kSize * id + line::desc); };
  const auto qualifies = [&](u32 id) {
    // The five low bits must be exactly the wanted kind bit plus 0x10. For floors, kind 1, that is
    // 0x11; a line with a second kind bit set does not qualify.
    return (rt::read32(cpu, lines + line::kSize * id + line::flags) & 0x1F) == kind + 0x10;
  };
  const auto start_x = [&](u32 id, u32 end) {
    return f32_at(cpu, vertices + vtx::kSize * rt::read16(cpu, desc_of(id) + end) + vtx::x);
  };
  for (i32 l = i32(f); l < i32(f) + n; ++l) {
    const u32 id = u32(l);
    if (rt::read8(cpu, visited + id) == 1 || !qualifies(id)) continue;
    u32 first_line = id, last_line = id;
    bool ring = false;
    // Walks back from an arbitrary line of the run to its first one, marking lines on the way.
    // Meeting id again shows that the run is closed.
    for (u32 m = id, steps = 0; steps < kWalkBound; ++steps) {
      first_line = m;
      rt::write8(cpu, visited + m, 1);
      const u32 p = s16_word(rt::read16(cpu, desc_of(m) + ld::prev));
      if (p == kNone || !qualifies(p)) break;
      if (p == id) {
        ring = true;
        break;
      }
      m = p;
    }
    if (ring) {
      constexpr f64 kLargest = 3.4028234663852886e38;
      first_line = last_line = id;
      f64 min = kLargest, run = -kLargest;
      u32 m = id;
      for (u32 steps = 0; steps < kWalkBound; ++steps) {
        const f64 ax = start_x(m, ld::vtx0);
        // In a ring the first line is the one whose first vertex has the smallest x. The strict
        // comparison keeps the line met earlier when two are equal.
        if (ax < min) {
          min = ax;
          first_line = m;
        }
        const f64 bx = start_x(m, ld::vtx1);
        if (bx < run) {
          run = bx;
          last_line = m;
        }
        m = s16_word(rt::read16(cpu, desc_of(m) + ld::prev));
        if (m == id) break;
      }
    } else {
      // For an open run the walk starts at id again and goes forwards, so lines on both sides of
      // id end up in one island.
      for (u32 m = id, steps = 0; steps < kWalkBound; ++steps) {
        rt::write8(cpu, visited + m, 1);
        const u32 q = s16_word(rt::read16(cpu, desc_of(m) + ld::next));
        last_line = m;
        if (q == kNone || !qualifies(q)) break;
        // A closed run should have been recognised by the backward walk, so coming round to id in
        // this direction raises an assertion.
        if (q == id) {
          call_args<a, at::__assert, 0>(cpu, at::mpIsland_file_name, 518, at::mpIsland_ring_expression);
          last_line = id;
          break;
        }
        m = q;
      }
    }
    // A record is taken from the free list first and memory is requested only when that list is
    // empty, so repeated updates reuse the joint's records.
    u32 island = rt::read32(cpu, free_head);
    if (island != 0) {
      rt::write32(cpu, free_head, rt::read32(cpu, island + isl::next));
    } else {
      island = call_args<a, at::TUL_MemAlloc>(cpu, isl::kSize);
      if (island == 0) call_args<a, at::__assert, 1>(cpu, at::mpIsland_file_name, 62, at::mpIsland_alloc_expression);
    }
    rt::write32(cpu, island + isl::flags, island_flags);
    rt::write32(cpu, island + isl::next, 0);
    rt::write16(cpu, island + isl::firstLine, u16(first_line));
    rt::write16(cpu, island + isl::lastLine, u16(last_line));
    rt::write16(cpu, island + isl::leftVtx, rt::read16(cpu, desc_of(first_line) + ld::vtx0));
    rt::write16(cpu, island + isl::rightVtx, rt::read16(cpu, desc_of(last_line) + ld::vtx1));
    copy_end(cpu, vertices, rt::read16(cpu, island + isl::leftVtx), island + isl::leftPos);
    copy_end(cpu, vertices, rt::read16(cpu, island + isl::rightVtx), island + isl::rightPos);
    rt::write16(cpu, island + isl::joint, u16(joint_index));
    // New islands go to the front of the joint list, ahead of the kept islands of other joints.
    rt::write32(cpu, island + isl::next, rt::read32(cpu, list_head));
    rt::write32(cpu, list_head, island);
  }
}

// Makes every island list follow one joint: static islands refreshed and
// switched, the joint's own islands rebuilt, the chains joined again.
void mpIsland_8005B334(Cpu& cpu) {
  auto& r = cpu.regs;
  constexpr u32 a = at::mpIsland_8005B334;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 joint = r.gpr[3], first = r.gpr[4], count = r.gpr[5], moving = r.gpr[6];
  for (const auto& [tail, head] : {std::pair{kFloorTail, kFloorHead}, std::pair{kCeilingTail, kCeilingHead}}) {
    const u32 t = rt::read32(cpu, tail);
    // Cuts the joined chain behind the static islands. With tail 0 there are no static ones, so
    // the head itself is cleared. Without this the static pass would also sort joint islands.
    rt::write32(cpu, t != 0 ? t + isl::next : head, 0);
  }
  // The static pass may change which island is last, so the tail words are out of date until the
  // chains are joined below.
  call_args<a, at::mpIsland_8005AE1C, 0>(cpu, kFloorHead, kFloorOffHead, first, count, moving);
  call_args<a, at::mpIsland_8005AE1C, 1>(cpu, kCeilingHead, kCeilingOffHead, first, count, moving);
  // Argument 4 is the kind bit, 1 for floors here and 2 for ceilings in the second call. Both
  // calls share one free list.
  set_args(cpu, {kFloorJointHead, kFreeHead, joint, 1, first, count, moving});
  call_guest_at_bl<a, at::mpIsland_8005B004, 0>(cpu);
  set_args(cpu, {kCeilingJointHead, kFreeHead, joint, 2, first, count, moving});
  call_guest_at_bl<a, at::mpIsland_8005B004, 1>(cpu);
  for (const auto& [head, joint_head, tail] : {std::tuple{kFloorHead, kFloorJointHead, kFloorTail},
                                               std::tuple{kCeilingHead, kCeilingJointHead, kCeilingTail}}) {
    u32 island = rt::read32(cpu, head);
    // Without static islands the head points straight at the joint islands. Tail 0 records this,
    // and the next call's cut relies on it.
    if (island == 0) {
      rt::write32(cpu, head, rt::read32(cpu, joint_head));
      rt::write32(cpu, tail, 0);
      continue;
    }
    while (rt::read32(cpu, island + isl::next) != 0) island = rt::read32(cpu, island + isl::next);
    // Having followed the static chain to its last island, this hangs the joint list behind it and
    // records that island as the new tail.
    rt::write32(cpu, island + isl::next, rt::read32(cpu, joint_head));
    rt::write32(cpu, tail, island);
  }
}

// Pairs the guest address of each function with its host implementation and says whether a result
// comes back in r3.
constexpr Port kPorts[] = {
    {at::mpIsland_8005A6F8, mpIsland_8005A6F8, rt::return_kind::none},
    {at::mpIsland_8005A728, mpIsland_8005A728, rt::return_kind::none},
    {at::mpIsland_8005AB54, mpIsland_8005AB54, rt::return_kind::r3},
    {at::mpIsland_8005AC14, mpIsland_8005AC14, rt::return_kind::r3},
    {at::mpIsland_8005AC8C, mpIsland_8005AC8C, rt::return_kind::r3},
    {at::mpIsland_8005ACE8, mpIsland_8005ACE8, rt::return_kind::none},
    {at::mpIsland_8005AE1C, mpIsland_8005AE1C, rt::return_kind::none},
    {at::mpIsland_8005B004, mpIsland_8005B004, rt::return_kind::none},
    {at::mpIsland_8005B334, mpIsland_8005B334, rt::return_kind::none},
};
// Entries have to stay in ascending address order; one inserted out of order fails to compile.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mp_mpisland
