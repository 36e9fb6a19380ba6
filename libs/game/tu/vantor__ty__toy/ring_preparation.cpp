// The trophy ring's preparation when the scene is set up, block by block as
// the guest runs it: the list position of the trophy shown last, the nodes
// chained into a cycle, every node (three trophies or fewer) or a window of
// three around the current position named, and only the current trophy's
// archive loaded.
#include "game/records/toy.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

namespace rg = toy::ring;
namespace nd = toy::ring_node;

constexpr u32 kFrame = 72;
constexpr u32 kDone = 0;  // the return, after the last block
// The frame slots handed to the archive load for its symbol output: one for the three-node window,
// the other for the fill that names every node.
constexpr u32 kWindowSymbol = 24, kAllSymbol = 32;  // frame slots the loads write
constexpr u32 kWindow = 3;
constexpr u32 kGameMode12 = 12;
constexpr u32 kRemembered = toy::Toy_804A284C + toy::state::list_position;
constexpr u32 kShownLast = toy::Toy_804A284C + toy::state::trophy_id;

// A count query of the store choice: the return addresses of its three
// calls.
struct Query {
  // Each return address doubles as the pc at which query_block resumes, so the three values of one
  // query must differ from those of every other.
  u32 one_player;
  u32 game_mode;
  u32 count;
};

// The same count is asked for at four sites: at each step of the search, once to size the window,
// once to wrap backwards from the list's start, and on each pass of the window fill. Distinct
// addresses tell the dispatcher which site an answer belongs to.
constexpr Query kSearch{0x8030FEC0, 0x8030FECC, 0x8030FEE4};
constexpr Query kSize{0x8030FEF4, 0x8030FF00, 0x8030FF18};
constexpr Query kWrap{0x8031012C, 0x80310138, 0x80310150};
constexpr Query kPass{0x80310194, 0x803101A0, 0x803101B8};

namespace b {
constexpr u32 self = at::_Toy_8030FE48;
constexpr u32 all_current_file = 0x80310038, all_current_load = 0x80310084, all_other_file = 0x8031009C,
              window_current_file = 0x803101E8, window_current_load = 0x80310234, window_other_file = 0x80310250;
}  // namespace b

u32 start_query(Cpu& cpu, const Query& q) {
  rt::call_guest(cpu, at::gm_IsCurrently1PMode, q.one_player);
  return q.one_player;
}

// The blocks of a query: true with `count` set when it has its answer, pc
// moved on to the next call otherwise.
bool query_block(Cpu& cpu, const Query& q, u32& pc, i32& count, bool& done) {
  // The return value says only whether pc belongs to this query; done says whether count is valid.
  // A caller that sees true without done must dispatch again at the new pc.
  rt::Regs& r = cpu.regs;
  done = false;
  if (pc == q.one_player) {
    ppc::cmpw(r, 0, r.gpr[3], 0);
    if (r.gpr[3] == 0) {
      rt::call_guest(cpu, at::gm_GetCurrentGameMode, q.game_mode);
      pc = q.game_mode;
      return true;
    }
  } else if (pc == q.game_mode) {
    r.gpr[0] = r.gpr[3] & 0xFF;
    ppc::cmplw(r, 0, r.gpr[0], kGameMode12);
    if (r.gpr[0] != kGameMode12) {
      rt::call_guest(cpu, at::gmMainLib_GetTrophyCount, q.count);
      pc = q.count;
      return true;
    }
  } else if (pc == q.count) {
    count = i16(rt::read16(cpu, r.gpr[3]));
    done = true;
    return true;
  } else {
    return false;
  }
  // Reached in a one-player mode or in game mode 12, where the count comes from the working copy
  // and the third call is skipped.
  count = i16(rt::read16(cpu, toy::Toy_804A284C + toy::state::owned_count));
  done = true;
  return true;
}

u32 node_at(u32 ring, u32 index) { return ring + toy::ring::node_size * index; }

// The list holds halfword trophy ids in list order; the id is sign-extended as the guest's
// halfword load does.
u32 listed_id(Cpu& cpu, u32 position) {
  return u32(i32(i16(rt::read16(cpu, rt::read32(cpu, toy::sbss::Toy_sbss_804D6EDC) + 2 * position))));
}

i32 current_position(Cpu& cpu, u32 ring) { return i16(rt::read16(cpu, ring + rg::position)); }

// The node named from the trophy file record in r3.
void name_node(Cpu& cpu, u32 node, u32 id) {
  // Must run first in the block after Toy_8030813C returns, while r3 still holds the record. The
  // node keeps pointers into the record's names, not copies.
  const u32 record = cpu.regs.gpr[3];
  cpu.regs.gpr[26] = record;
  rt::write32(cpu, node + nd::file_name, record + toy::file_record::file_name);
  rt::write32(cpu, node + nd::root_name, record + toy::file_record::root_name);
  rt::write16(cpu, node + nd::trophy_id, u16(id));
}

void load_node(Cpu& cpu, u32 node, u32 slot, u32 after) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = rt::read32(cpu, node + nd::file_name);
  r.gpr[4] = r.gpr[1] + slot;
  r.gpr[5] = rt::read32(cpu, node + nd::root_name);
  // A zero ends the list of symbol arguments. The cleared CR bit 6 follows the PowerPC calling
  // convention for variadic functions: no floating-point arguments are passed in registers.
  r.gpr[6] = 0;
  r.cr &= ~rt::cr_bit(6);
  rt::call_guest(cpu, at::lbArchive_LoadSymbols, after);
}

}  // namespace

void _Toy_8030FE48(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  // The locals from here on carry the state from one block to the next, so they live outside the
  // dispatch loop.
  u32 pc = b::self;
  u32 ring = 0, keep_chain = 0, column = 0, nodes = 0, node = 0, id = 0;
  i32 i = 0, count = 0, position = 0;
  u32 pass = 0;
  bool answered = false;

  // The next trophy to name, or the end of the fill with the window words.
  const auto next_all = [&]() -> u32 {
    if (i32(position) < i32(rt::read8(cpu, ring + rg::window_size))) {
      node = node_at(ring, u32(position));
      id = listed_id(cpu, u32(position));
      r.gpr[3] = id;
      const u32 after = position == current_position(cpu, ring) ? b::all_current_file : b::all_other_file;
      rt::call_guest(cpu, at::Toy_8030813C, after);
      return after;
    }
    // Here list position and node index are the same, and before and after are the ends of the
    // list, not neighbours of the current node. With three trophies and position 1, current is
    // node 1, before node 0 and after node 2.
    rt::write32(cpu, ring + rg::current, node_at(ring, u32(current_position(cpu, ring))));
    rt::write32(cpu, ring + rg::before, node_at(ring, 0));
    rt::write32(cpu, ring + rg::after, node_at(ring, rt::read8(cpu, ring + rg::window_size) - 1u));
    return kDone;
  };
  const auto next_pass = [&]() -> u32 {
    if (pass < rt::read8(cpu, ring + rg::window_size)) return start_query(cpu, kPass);
    return kDone;
  };
  // Takes the list position just ahead of the current one. The current trophy always goes in node
  // 0, so its links must already be in place: filling starts at node 0's prev, then reaches node
  // 0, then its next.
  const auto fill_window_from = [&](i32 first) -> u32 {
    position = first;
    rt::write32(cpu, ring + rg::current, node_at(ring, 0));
    rt::write32(cpu, ring + rg::before, rt::read32(cpu, node_at(ring, 0) + nd::prev));
    rt::write32(cpu, ring + rg::after, rt::read32(cpu, node_at(ring, 0) + nd::next));
    node = rt::read32(cpu, ring + rg::before);
    pass = 0;
    return next_pass();
  };
  const auto step_window = [&]() -> u32 {
    // Node and list position advance together, which keeps the second pass on both node 0 and the
    // current position.
    node = rt::read32(cpu, node + nd::next);
    position += 1;
    pass += 1;
    return next_pass();
  };

  for (;;) {
    if (pc == kDone) {
      leave_saved_frame(cpu, frame);
      return;
    }
    switch (pc) {
      case b::self:
        frame = enter_saved_frame(cpu, kFrame, 25, 44);
        r.gpr[31] = toy::globals_base;
        r.gpr[25] = kRemembered;
        r.gpr[27] = ring = r.gpr[3];
        r.gpr[28] = keep_chain = r.gpr[4];
        r.gpr[26] = 0;
        i = 0;
        // The remembered position stands unless the search below finds the trophy shown last.
        rt::write16(cpu, ring + rg::position, rt::read16(cpu, kRemembered));
        // The table is read down one column: the sort column picks a halfword within the row, and
        // the search then steps by whole rows.
        column = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E64) +
                 2 * u32(i32(i8(rt::read8(cpu, toy::Toy_804A284C + toy::state::sort_column))));
        r.gpr[29] = column;
        pc = start_query(cpu, kSearch);
        break;
      case b::all_current_file:
        name_node(cpu, node, id);
        load_node(cpu, node, kAllSymbol, b::all_current_load);
        pc = b::all_current_load;
        break;
      case b::all_current_load:
        rt::write32(cpu, node + nd::archive, r.gpr[3]);
        position += 1;
        pc = next_all();
        break;
      case b::all_other_file:
        name_node(cpu, node, id);
        position += 1;
        pc = next_all();
        break;
      case b::window_current_file:
        name_node(cpu, node, id);
        load_node(cpu, node, kWindowSymbol, b::window_current_load);
        pc = b::window_current_load;
        break;
      case b::window_current_load:
        rt::write32(cpu, node + nd::archive, r.gpr[3]);
        pc = step_window();
        break;
      case b::window_other_file:
        name_node(cpu, node, id);
        pc = step_window();
        break;
      default:
        // Each query rejects a pc that is not its own, so the four can be tried in turn.
        if (query_block(cpu, kSearch, pc, count, answered)) {
          if (!answered) break;
          if (i < count) {
            if (rt::read16(cpu, kShownLast) == rt::read16(cpu, column)) {
              rt::write16(cpu, ring + rg::position, u16(i));
              rt::write16(cpu, kRemembered, rt::read16(cpu, ring + rg::position));
              pc = start_query(cpu, kSize);
            } else {
              r.gpr[29] = column += toy::trophy_table_row;
              r.gpr[26] = u32(++i);
              pc = start_query(cpu, kSearch);
            }
          } else {
            // The list ran out, or was empty, without a match; the ring and the remembered
            // position keep their value.
            pc = start_query(cpu, kSize);
          }
          break;
        }
        if (query_block(cpu, kSize, pc, count, answered)) {
          if (!answered) break;
          // With 10 trophies the window is 3 and all node_count nodes are chained; with 2, both
          // numbers are 2.
          if (count > i32(kWindow)) {
            rt::write8(cpu, ring + rg::window_size, kWindow);
            nodes = rg::node_count;
          } else {
            rt::write8(cpu, ring + rg::window_size, u8(count));
            nodes = u32(count);
          }
          r.gpr[7] = nodes;
          // A nonzero r4 on entry leaves the existing links alone. Otherwise the ends join up: of
          // three nodes, node 0 gets prev 2 and next 1, and a single node links to itself.
          if (keep_chain == 0 && i32(nodes) > 0) {
            for (u32 k = 0; k < nodes; ++k) {
              const u32 n = node_at(ring, k);
              rt::write32(cpu, n + nd::prev, node_at(ring, k == 0 ? nodes - 1 : k - 1));
              rt::write32(cpu, n + nd::next, node_at(ring, k + 1 == nodes ? 0 : k + 1));
            }
          }
          // Every node is cleared, chained or not, so that afterwards only the current trophy's
          // node holds an archive.
          for (u32 k = 0; k < rg::node_count; ++k) rt::write32(cpu, node_at(ring, k) + nd::archive, 0);
          if (rt::read8(cpu, ring + rg::window_size) == nodes) {
            position = 0;
            pc = next_all();
          } else if (current_position(cpu, ring) - 1 < 0) {
            // At position 0 the one before is the last in the list, which needs the count: with 10
            // trophies the fill starts at 0 + 10 - 1 = 9 and goes on to 0 and 1.
            pc = start_query(cpu, kWrap);
          } else {
            pc = fill_window_from(current_position(cpu, ring) - 1);
          }
          break;
        }
        if (query_block(cpu, kWrap, pc, count, answered)) {
          if (answered) pc = fill_window_from(current_position(cpu, ring) + count - 1);
          break;
        }
        if (query_block(cpu, kPass, pc, count, answered)) {
          if (!answered) break;
          // Wraps past the end of the list: with position 9 of 10 current, the passes take 8, 9
          // and then 0.
          if (!(position < count)) position = 0;
          id = listed_id(cpu, u32(position));
          r.gpr[3] = id;
          const u32 after = position == current_position(cpu, ring) ? b::window_current_file : b::window_other_file;
          rt::call_guest(cpu, at::Toy_8030813C, after);
          pc = after;
          break;
        }
        no_block("_Toy_8030FE48", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy
