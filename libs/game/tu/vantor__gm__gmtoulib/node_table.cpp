// The bracket node table: a bracket layout loaded into its nodes, the
// lowered slots of the 6-, 12-, 24- and 48-entrant layouts marked, and one
// bracket object made per active node.
#include "game/records/gobj.h"
#include "game/records/tournament.h"
#include "game/tu/vantor__gm__gmtoulib/addresses.h"
#include "game/tu/vantor__gm__gmtoulib/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

namespace tn = tournament::node;
namespace tsl = tournament::slot;
namespace le = tournament::layout_entry;

namespace {

// Layouts 0 to 8 lie in the first array, 9 to 13 in the second, and 14 onwards in the third.
constexpr i32 kSecondArray = 9, kThirdArray = 14;
constexpr u8 kLayoutHandicap = 9;
constexpr u32 kBracketLink = 4;

struct ShiftedSlot {
  u32 layout, node, slot;
};
// Layouts 1, 3, 5 and 7 are those for 6, 12, 24 and 48 entrants. The plates' kLowered list names
// the same nodes and slots, so the two lists must stay in step.
constexpr ShiftedSlot kShifted[] = {{1, 5, 1}, {3, 10, 0}, {3, 11, 1}, {5, 23, 1}, {7, 46, 1}, {7, 47, 1}};

void mark_shifted_slots(Cpu& cpu, i32 layout) {
  if (layout >= kSecondArray) return;
  for (const ShiftedSlot& s : kShifted)
    if (i32(s.layout) == layout) rt::write8(cpu, tsl::at(tn::at(s.node), s.slot) + tsl::shifted, 1);
}

// The counts are indexed by the overall layout number and do not restart with each array.
u32 node_count(Cpu& cpu, u32 layout) { return rt::read8(cpu, tournament::kNodeCounts + layout); }

// The first entry of a layout: its array's start and the layouts before it.
u32 first_entry(Cpu& cpu, i32 layout) {
  // Three array addresses lie in consecutive words. Entries within an array are packed, so a
  // layout is found by skipping the nodes of those before it: layout 11 starts after the nodes of
  // layouts 9 and 10 in the second array.
  u32 array = tournament::kLayoutArrays, first = 0;
  if (layout >= kSecondArray) {
    const bool third = u32(layout) >= u32(kThirdArray);
    array += third ? 8 : 4;
    first = third ? kThirdArray : kSecondArray;
  }
  u32 p = rt::read32(cpu, array);
  for (u32 j = first; i32(j) < layout; ++j) p += le::kSize * node_count(cpu, j);
  return p;
}

void load_node(Cpu& cpu, u32 e, u32 node, f64 thickness) {
  for (u32 b = 0; b < le::kHeadBytes; ++b) rt::write8(cpu, node + b, rt::read8(cpu, e + le::head_bytes + b));
  rt::write32(cpu, node + tn::x, rt::read32(cpu, e + le::x));
  rt::write32(cpu, node + tn::width, rt::read32(cpu, e + le::width));
  rt::write32(cpu, node + tn::y, rt::read32(cpu, e + le::y));
  rt::write32(cpu, node + tn::height, rt::read32(cpu, e + le::height));
  for (u32 b = 0; b < 4; ++b) {
    // The entry interleaves two sets of four bytes: even bytes go to colour, odd bytes to b24.
    rt::write8(cpu, node + tn::colour + b, rt::read8(cpu, e + le::colours + 2 * b));
    rt::write8(cpu, node + tn::b24 + b, rt::read8(cpu, e + le::colours + 2 * b + 1));
  }
  rt::write8(cpu, node + tn::b28, rt::read8(cpu, e + le::b28));
  for (u32 j = 0; j < tn::kSlots; ++j) rt::write8(cpu, tsl::at(node, j) + tsl::used, rt::read8(cpu, e + le::used + j));
  store_f32(cpu, node + tn::thickness, ppc::frsp(thickness));  // the nearest single
  for (u32 j = 0; j < tn::kSlots; ++j) {
    // Clears marks left by an earlier layout, which is why mark_shifted_slots may run only after
    // all nodes are loaded.
    rt::write8(cpu, tsl::at(node, j) + tsl::shifted, 0);
    rt::write8(cpu, tsl::at(node, j) + tsl::handicap, kLayoutHandicap);
  }
}

}  // namespace

void fn_8018A514(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const i32 layout = i32(r.gpr[3]);
  const f64 thickness = r.fpr[1].ps0;
  const u32 p = first_entry(cpu, layout);
  const u32 n = node_count(cpu, u32(layout));
  // Only the layout's own nodes are written. Nodes from n upwards keep what they held.
  for (u32 i = 0; i < n; ++i) load_node(cpu, p + le::kSize * i, tn::at(i), thickness);
  mark_shifted_slots(cpu, layout);
}

void fn_8018A970(Cpu& cpu) {
  constexpr u32 self = at::fn_8018A970;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const i32 layout = i32(cpu.regs.gpr[3]);
  for (u32 i = 0; i < tn::kCount; ++i) {
    if (rt::read8(cpu, tn::at(i) + tn::active) == 0) continue;
    const u32 g = call_from<self, at::GObj_Create>(cpu, {14, 27, 0});
    // The object holds the node's address, not a copy, so its callbacks work on the live table.
    rt::write32(cpu, g + tul_gobj::user_data, tn::at(i));
    // The proc is attached only to node 0's object, and only if that node is active.
    if (i == 0) call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, at::fn_8018B090, 0});
    call_from<self, at::GObj_SetupGXLink>(cpu, {g, at::fn_8018E46C, kBracketLink, 1});
  }
  mark_shifted_slots(cpu, layout);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
