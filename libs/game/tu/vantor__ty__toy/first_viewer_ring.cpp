// The ordinary viewer's step through the trophy ring and the trophy shown
// after it: the index wraps at both ends of the id list; with four trophies
// or more the window of three loaded nodes moves one node on, loading the
// new neighbour and releasing the node that leaves; then the view resets,
// the current node's model is built, the trophy loses its first-unlock mark,
// its texts and its set-dependent joint are rebuilt and input is held off.
#include "game/tu/vantor__ty__toy/first_viewer_blocks.h"
#include "game/tu/vantor__ty__toy/owned_count_blocks.h"

namespace korv::game::tu::u_vantor_ty_toy::first_viewer {

namespace {

namespace node = toy::ring_node;

constexpr OwnedQuery kCounts[] = {
    {0x8030AD80, 3, true},   // previous: the wrap below 0
    {0x8030ADB4, 0, true},   // previous: a ring of three or fewer
    {0x8030ADF4, 4, true},   // previous: the last entry
    {0x8030B024, 3, false},  // next: the wrap at the end
    {0x8030B064, 0, true},   // next: a ring of three or fewer
    {0x8030B098, 3, true},   // next: the entry after the new one
    {0x8030B0D4, 4, true},   // next: the first entry
};
constexpr OwnedQuery kMarkTest{0x8030B274, 0, false};
constexpr OwnedQuery kMarkClear{0x8030B2BC, 0, false};

// A node's reload with the trophy file record in r3: its old archive
// released, its names and id set, its archive loaded.
struct NodeReload {
  u32 check, release, clear, load, store;
  u32 node_reg, id_reg, symbol_slot;
  u32 next;
};
constexpr NodeReload kReloads[] = {
    {0x8030AE48, 0x8030AE58, 0x8030AE60, 0x8030AE68, 0x8030AE94, 23, 22, 312, 0x8030AF0C},
    {0x8030AEBC, 0x8030AECC, 0x8030AED4, 0x8030AEDC, 0x8030AF08, 22, 23, 308, 0x8030AF0C},
    {0x8030B128, 0x8030B138, 0x8030B140, 0x8030B148, 0x8030B174, 22, 23, 300, 0x8030B1EC},
    {0x8030B19C, 0x8030B1AC, 0x8030B1B4, 0x8030B1BC, 0x8030B1E8, 22, 23, 296, 0x8030B1EC},
};

bool reload_block(Cpu& cpu, u32& pc) {
  rt::Regs& r = cpu.regs;
  auto& g = r.gpr;
  for (const NodeReload& n : kReloads) {
    const u32 x = g[n.node_reg];
    if (pc == n.check) {
      g[24] = g[3];
      g[0] = rt::read32(cpu, x + node::archive);
      ppc::cmplw(r, 0, g[0], 0);
      pc = g[0] != 0 ? n.release : n.load;
    } else if (pc == n.release) {
      g[3] = g[0];
      pc = call_block(cpu, at::lbArchive_80016EFC, n.clear);
    } else if (pc == n.clear) {
      g[0] = 0;
      rt::write32(cpu, x + node::archive, g[0]);
      pc = n.load;
    } else if (pc == n.load) {
      g[3] = g[24] + toy::file_record::file_name;
      rt::write32(cpu, x + node::file_name, g[3]);
      g[0] = g[24] + toy::file_record::root_name;
      rt::write32(cpu, x + node::root_name, g[0]);
      rt::write16(cpu, x + node::trophy_id, u16(g[n.id_reg]));
      g[3] = rt::read32(cpu, x + node::file_name);
      g[4] = g[1] + n.symbol_slot;
      g[5] = rt::read32(cpu, x + node::root_name);
      g[6] = 0;
      r.cr &= ~rt::cr_bit(6);
      pc = call_block(cpu, at::lbArchive_LoadSymbols, n.store);
    } else if (pc == n.store) {
      rt::write32(cpu, x + node::archive, g[3]);
      pc = n.next;
    } else {
      continue;
    }
    return true;
  }
  return false;
}

u32 ring(Cpu& cpu, u32 field) { return cpu.regs.gpr[rRing] + field; }
u32 id_list(Cpu& cpu) { return sda_word(cpu, toy::sbss::Toy_sbss_804D6EDC); }
u32 sext16(u32 v) { return u32(i32(i16(u16(v)))); }

// The ring's three node pointers each to the node before (link 0) or after
// (link 4) it: the current, the previous-neighbour and the next-neighbour.
void move_window(Cpu& cpu, u32 link) {
  auto& g = cpu.regs.gpr;
  for (const u32 field : {toy::ring::current, toy::ring::before, toy::ring::after}) {
    g[3] = rt::read32(cpu, ring(cpu, field));
    g[0] = rt::read32(cpu, g[3] + link);
    rt::write32(cpu, ring(cpu, field), g[0]);
  }
}

// The current node to the node before or after it.
void move_current(Cpu& cpu, u32 link) {
  auto& g = cpu.regs.gpr;
  g[3] = rt::read32(cpu, ring(cpu, toy::ring::current));
  g[0] = rt::read32(cpu, g[3] + link);
  rt::write32(cpu, ring(cpu, toy::ring::current), g[0]);
}

// r22 = the id at the current index of the id list, r3 = the list.
void current_listed_id(Cpu& cpu) {
  auto& g = cpu.regs.gpr;
  g[0] = sext16(rt::read16(cpu, ring(cpu, toy::ring::position)));
  g[3] = id_list(cpu);
  g[0] <<= 1;
  g[22] = sext16(rt::read16(cpu, g[3] + g[0]));
}

constexpr u32 kStepSound = 2, kShowIdle = 2398, kShowHoldOff = 20;
constexpr u32 kFirstUnlock = 0x8000;

}  // namespace

u32 ring_step_block(Cpu& cpu, u32 pc) {
  rt::Regs& r = cpu.regs;
  auto& g = r.gpr;
  for (const OwnedQuery& q : kCounts)
    if (owned_count_block(cpu, q, pc)) return pc;
  if (trophy_states_block(cpu, kMarkTest, pc) || trophy_states_block(cpu, kMarkClear, pc) || reload_block(cpu, pc))
    return pc;
  const u32 position = ring(cpu, toy::ring::position);
  switch (pc) {
    // The previous trophy.
    case 0x8030AD60:
      g[3] = kStepSound;
      return call_block(cpu, at::lbAudioAx_80024030, 0x8030AD68);
    case 0x8030AD68:
      g[3] = sext16(rt::read16(cpu, position));
      g[0] = g[3] - 1;
      rt::write16(cpu, position, u16(g[0]));
      g[0] = sext16(rt::read16(cpu, position));
      ppc::cmpw(r, 0, g[0], 0);
      return i32(g[0]) < 0 ? 0x8030AD80 : 0x8030ADB4;
    case 0x8030ADAC:
      g[0] = g[3] - 1;
      rt::write16(cpu, position, u16(g[0]));
      return 0x8030ADB4;
    case 0x8030ADE0:
      ppc::cmpw(r, 0, g[0], 3);
      return i32(g[0]) <= 3 ? 0x8030AF54 : 0x8030ADE8;
    case 0x8030ADE8:
      g[3] = sext16(rt::read16(cpu, position));
      g[0] = ppc::record(r, ppc::addc(r, g[3], 0xFFFFFFFF));
      return i32(g[0]) < 0 ? 0x8030ADF4 : 0x8030AE9C;
    case 0x8030AE20:
      // The new index is 0: the last entry goes before it. The index is
      // read afresh, the count's calls having left r3 to them.
      g[6] = rt::read32(cpu, ring(cpu, toy::ring::before));
      g[0] = sext16(rt::read16(cpu, position));
      g[0] = g[4] + g[0];
      g[5] = id_list(cpu);
      g[0] <<= 1;
      g[5] += g[0];
      g[22] = sext16(rt::read16(cpu, g[5] - 2));
      g[23] = rt::read32(cpu, g[6] + node::prev);
      g[3] = g[22];
      return call_block(cpu, at::Toy_8030813C, 0x8030AE48);
    case 0x8030AE9C:
      g[4] = id_list(cpu);
      g[0] = g[3] << 1;
      g[4] += g[0];
      g[5] = rt::read32(cpu, ring(cpu, toy::ring::before));
      g[23] = sext16(rt::read16(cpu, g[4] - 2));
      g[22] = rt::read32(cpu, g[5] + node::prev);
      g[3] = g[23];
      return call_block(cpu, at::Toy_8030813C, 0x8030AEBC);
    case 0x8030AF0C:
      g[3] = rt::read32(cpu, ring(cpu, toy::ring::after));
      g[3] = rt::read32(cpu, g[3] + node::archive);
      ppc::cmplw(r, 0, g[3], 0);
      return g[3] != 0 ? 0x8030AF1C : 0x8030AF2C;
    case 0x8030AF1C: return call_block(cpu, at::lbArchive_80016EFC, 0x8030AF20);
    case 0x8030AF20:
      g[0] = 0;
      g[3] = rt::read32(cpu, ring(cpu, toy::ring::after));
      rt::write32(cpu, g[3] + node::archive, g[0]);
      return 0x8030AF2C;
    case 0x8030AF2C:
      move_window(cpu, node::prev);
      return 0x8030B240;
    case 0x8030AF54:
      move_current(cpu, node::prev);
      return 0x8030B240;

    // The next trophy.
    case 0x8030B010:
      g[3] = kStepSound;
      return call_block(cpu, at::lbAudioAx_80024030, 0x8030B018);
    case 0x8030B018:
      g[3] = sext16(rt::read16(cpu, position));
      g[0] = g[3] + 1;
      rt::write16(cpu, position, u16(g[0]));
      return ask_one_player_mode(cpu, count_choice(kCounts[3]));
    case 0x8030B050:
      g[0] = sext16(rt::read16(cpu, position));
      ppc::cmpw(r, 0, g[0], g[3]);
      return i32(g[0]) < i32(g[3]) ? 0x8030B064 : 0x8030B05C;
    case 0x8030B05C:
      g[0] = 0;
      rt::write16(cpu, position, u16(g[0]));
      return 0x8030B064;
    case 0x8030B090:
      ppc::cmpw(r, 0, g[0], 3);
      return i32(g[0]) <= 3 ? 0x8030B234 : 0x8030B098;
    case 0x8030B0C4:
      g[5] = sext16(rt::read16(cpu, position));
      g[0] = g[5] + 1;
      ppc::cmpw(r, 0, g[0], g[3]);
      return i32(g[0]) < i32(g[3]) ? 0x8030B17C : 0x8030B0D4;
    case 0x8030B100:
      // The new index is the last: the first entry goes after it. The
      // index is read afresh, the count's calls having left r5 to them.
      g[5] = sext16(rt::read16(cpu, position));
      g[0] = g[5] - g[4];
      g[3] = id_list(cpu);
      g[0] <<= 1;
      g[3] += g[0];
      g[4] = rt::read32(cpu, ring(cpu, toy::ring::after));
      g[23] = sext16(rt::read16(cpu, g[3] + 2));
      g[22] = rt::read32(cpu, g[4] + node::next);
      g[3] = g[23];
      return call_block(cpu, at::Toy_8030813C, 0x8030B128);
    case 0x8030B17C:
      g[3] = id_list(cpu);
      g[0] = g[5] << 1;
      g[3] += g[0];
      g[4] = rt::read32(cpu, ring(cpu, toy::ring::after));
      g[23] = sext16(rt::read16(cpu, g[3] + 2));
      g[22] = rt::read32(cpu, g[4] + node::next);
      g[3] = g[23];
      return call_block(cpu, at::Toy_8030813C, 0x8030B19C);
    case 0x8030B1EC:
      g[3] = rt::read32(cpu, ring(cpu, toy::ring::before));
      g[3] = rt::read32(cpu, g[3] + node::archive);
      ppc::cmplw(r, 0, g[3], 0);
      return g[3] != 0 ? 0x8030B1FC : 0x8030B20C;
    case 0x8030B1FC: return call_block(cpu, at::lbArchive_80016EFC, 0x8030B200);
    case 0x8030B200:
      g[0] = 0;
      g[3] = rt::read32(cpu, ring(cpu, toy::ring::before));
      rt::write32(cpu, g[3] + node::archive, g[0]);
      return 0x8030B20C;
    case 0x8030B20C:
      move_window(cpu, node::next);
      return 0x8030B240;
    case 0x8030B234:
      move_current(cpu, node::next);
      return 0x8030B240;

    // The current trophy shown afresh.
    case 0x8030B240:
      g[3] = 0;
      return call_block(cpu, at::_Toy_80307828, 0x8030B248);
    case 0x8030B248: return orbit_at_rest(cpu, 0x8030B254);
    case 0x8030B254:
      g[0] = kShowIdle;
      rt::write32(cpu, viewer(cpu, toy::viewer::browse_idle), g[0]);
      g[3] = rt::read32(cpu, ring(cpu, toy::ring::current));
      return call_block(cpu, at::Toy_803087F4, 0x8030B264);
    case 0x8030B264:
      current_listed_id(cpu);
      return ask_one_player_mode(cpu, states_choice(kMarkTest));
    case 0x8030B29C:
      g[0] = g[22] << 1;
      g[0] = rt::read16(cpu, g[3] + g[0]);
      g[0] = ppc::record(r, g[0] & kFirstUnlock);
      return g[0] == 0 ? 0x8030B2F8 : 0x8030B2AC;
    case 0x8030B2AC:
      current_listed_id(cpu);
      return ask_one_player_mode(cpu, states_choice(kMarkClear));
    case 0x8030B2E4:
      g[0] = g[22] << 1;
      g[3] += g[0];
      g[0] = rt::read16(cpu, g[3]);
      g[0] ^= kFirstUnlock;
      rt::write16(cpu, g[3], u16(g[0]));
      return 0x8030B2F8;
    case 0x8030B2F8:
      g[3] = rt::read32(cpu, ring(cpu, toy::ring::current));
      g[3] = sext16(rt::read16(cpu, g[3] + node::trophy_id));
      return call_block(cpu, at::_Toy_803084A0, 0x8030B304);
    case 0x8030B304:
      g[4] = rt::read32(cpu, ring(cpu, toy::ring::current));
      g[3] = rt::read32(cpu, g[rScene] + toy::scene::shown_joint);
      g[4] = sext16(rt::read16(cpu, g[4] + node::trophy_id));
      return call_block(cpu, at::Toy_803083D8, 0x8030B314);
    case 0x8030B314:
      g[0] = kShowHoldOff;
      rt::write8(cpu, viewer(cpu, toy::viewer::input_hold_off), u8(g[0]));
      return 0x8030B31C;
    default: unknown_block(pc);
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy::first_viewer
