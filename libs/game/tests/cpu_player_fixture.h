#pragma once
// A small world for the CPU player's ports on the port fixture: fighter
// records on the engine's fighter list, the stage's blast zones, and
// stand-ins for the tests and the root that the target choices call, each
// answer settable per fighter.
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::cpu_player_fixture {

inline constexpr u32 kSqrtf = 0x8000D5BC;
inline constexpr u32 kPlayerSlotType = 0x8003248C;  // Player_8003248C
inline constexpr u32 kIsDead = 0x8008732C;
inline constexpr u32 kLeavesAlone = 0x800A0F00;  // ftCo_800A0F00
inline constexpr u32 kIsAlly = 0x800A3844;
inline constexpr u32 kMatchByte = 0x8016C6C0;  // gm_8016C6C0
inline constexpr u32 kBlastRight = 0x80224B38;
inline constexpr u32 kBlastLeft = 0x80224B50;
inline constexpr u32 kBlastTop = 0x80224B68;
inline constexpr u32 kBlastBottom = 0x80224B80;
inline constexpr u32 kRandf = 0x80380528;
inline constexpr u32 kListHeads = 0x804D782C;  // TUL_GObjPLinkHead
inline constexpr u32 kHoldFactor1 = 0x804D8868;
inline constexpr u32 kHoldFactor2 = 0x804D8914;

inline constexpr u32 kHeadTable = 0x80460000;
inline constexpr u32 kFirstGObj = 0x80470000;
inline constexpr u32 kFirstFighter = 0x80500000;
inline constexpr u32 kFighterStride = 0x2400;

// Blast zones (left, right, bottom, top) and the CPU margins of every fighter.
inline constexpr f32 kLeft = -100.0f, kRight = 100.0f, kBottom = -50.0f, kTop = 80.0f;
inline constexpr f32 kMargin = 10.0f;

class CpuWorld {
 public:
  CpuWorld() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    f.set_u32(kListHeads, kHeadTable);
    f.set_u32(kHeadTable + 0x20, 0);
    const auto edge = [](f64 v) { return [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {v, v}; }; };
    f.stub(kBlastLeft, edge(kLeft));
    f.stub(kBlastRight, edge(kRight));
    f.stub(kBlastBottom, edge(kBottom));
    f.stub(kBlastTop, edge(kTop));
    f.stub(kSqrtf, [](rt::Cpu& cpu) {
      const f64 x = cpu.regs.fpr[1].ps0;
      const f64 r = x > 0.0 ? f64(std::sqrt(f32(x))) : x;
      cpu.regs.fpr[1] = {r, r};
    });
    f.stub(kIsAlly, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = allies.count(cpu.regs.gpr[4]) ? 1 : 0; });
    f.stub(kLeavesAlone, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = left_alone.count(cpu.regs.gpr[3]) ? 1 : 0; });
    f.stub(kIsDead, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = dead.count(cpu.regs.gpr[3]) ? 1 : 0; });
    f.stub(kPlayerSlotType, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu_slots.count(cpu.regs.gpr[3]) ? 1 : 0; });
    f.stub(kMatchByte, [this](rt::Cpu& cpu) {
      const auto it = match_bytes.find(cpu.regs.gpr[3]);
      cpu.regs.gpr[3] = it == match_bytes.end() ? 0 : it->second;
    });
    f.stub(kRandf, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {random, random}; });
  }

  // A fighter at (x, y, z) appended to the list; gives its record. Its gobj
  // is the list object, its player slot its index.
  u32 add_fighter(f32 x, f32 y, f32 z = 0.0f) {
    const u32 i = u32(fighters.size());
    const u32 record = kFirstFighter + i * kFighterStride;
    const u32 gobj = kFirstGObj + i * 0x40;
    f.set_u32(gobj + 0x08, 0);
    f.set_u32(gobj + 0x2C, record);
    f.set_u32(record + 0x00, gobj);
    f.set_u8(record + 0x0C, u8(i));
    f.set_f32(record + 0xB0, x);
    f.set_f32(record + 0xB4, y);
    f.set_f32(record + 0xB8, z);
    f.set_f32(record + 0x1FFC, kMargin);
    f.set_f32(record + 0x2000, kMargin);
    if (fighters.empty())
      f.set_u32(kHeadTable + 0x20, gobj);
    else
      f.set_u32(gobj_of(fighters.back()) + 0x08, gobj);
    fighters.push_back(record);
    return record;
  }
  u32 gobj_of(u32 record) { return rt::read32(f.cpu(), record); }

  // Calls the block-dispatched port at `fn` with r3 = `record` (and r4).
  u32 choose(u32 fn, u32 record, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = record;
    f.cpu().regs.gpr[4] = r4;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }

  // `bl` words in the function's code, in the order its port looks for
  // its call sites.
  void plant_calls(u32 function, std::initializer_list<u32> targets) {
    u32 at = function;
    for (const u32 t : targets) {
      f.set_u32(at, bl_word(at, t));
      at += 4;
    }
  }

  testing::PortFixture f;
  std::vector<u32> fighters;
  std::set<u32> allies;      // records for which ftCo_IsAlly answers 1
  std::set<u32> left_alone;  // gobjs for which ftCo_800A0F00 answers 1
  std::set<u32> dead;        // gobjs for which ftLib_IsDead answers 1
  std::set<u32> cpu_slots;   // player slots whose type is CPU
  std::map<u32, u32> match_bytes;  // gobj -> gm_8016C6C0's answer
  f64 random = 0.5;
};

}  // namespace korv::game::cpu_player_fixture
