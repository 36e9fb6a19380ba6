#pragma once
// The debug menus' page callbacks on the port fixture: both page units
// registered, every callee a stand-in that answers a recognisable value, and
// the calls of one run written as "name(args)" texts in call order, so that a
// table row can give a function's whole sequence of callees and arguments.
#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::debug_menu_page_bench {

inline constexpr u32 kSound = 0x80024030;
inline constexpr u32 kNextState = 0x801A42A0;
inline constexpr u32 kChangeMode = 0x801A42F8;
inline constexpr u32 kEndScene = 0x801A4B60;
inline constexpr u32 kCurrentMenu = 0x80302DF0;
inline constexpr u32 kSetMenuCallback = 0x80302DF8;
inline constexpr u32 kOpenSubmenu = 0x80304210;
inline constexpr u32 kRequestClose = 0x80304334;
inline constexpr u32 kCurrentMenuWord = 0x804D6E44;
inline constexpr u32 kSceneState = 0x80479D58;  // what ending the scene leaves in r3

inline constexpr u32 kMenu = 0x80B00000;     // the current menu
inline constexpr u32 kSubmenu = 0x80B10000;  // the one the opener makes
inline constexpr u32 kAnswer = 0x80B20000;   // records the getters answer, 0x100 apart

struct Callee {
  u32 addr;
  const char* name;
  u32 args;     // argument registers shown
  u32 answer;   // r3 on return; kKeep leaves r3 as the call left it
};
inline constexpr u32 kKeep = 0xFFFFFFFF;

inline const std::vector<Callee>& callees() {
  static const std::vector<Callee> all{
      {kSound, "sound", 1, kKeep},
      {kNextState, "state", 1, kKeep},
      {kChangeMode, "mode", 1, kKeep},
      {kEndScene, "end", 0, kSceneState},
      {kCurrentMenu, "menu", 0, kKeep},  // answered by the current-menu word
      {kSetMenuCallback, "set_callback", 2, kKeep},
      {kOpenSubmenu, "open", 5, kKeep},  // answered with the new submenu
      {kRequestClose, "close", 1, kKeep},
      {0x8015CDB0, "ko_total", 0, kAnswer + 0x100},
      {0x803124BC, "toy_reset", 0, kKeep},
      {0x8030562C, "toy_unlock", 2, kKeep},
      {0x80311680, "toy_prepare", 0, kKeep},
      {0x8015CCF0, "play_time", 0, kAnswer + 0x200},
      {0x8015CDC8, "record_a", 0, kAnswer + 0x300},
      {0x8015CDD4, "record_b", 0, kAnswer + 0x400},
      {0x8015CDE0, "record_c", 0, kAnswer + 0x500},
      {0x801BF708, "bf708", 1, kKeep},
      {0x801BEB74, "beb74", 1, kKeep},
      {0x801BEFA4, "befa4", 1, kKeep},
      {0x801BEFC0, "befc0", 1, kKeep},
      {0x801BF040, "bf040", 1, kKeep},
      {0x8017EB30, "allstar", 0, kAnswer + 0x600},
      {0x8015D48C, "fighter_flag", 1, 0x1234},
      {0x8015D4E8, "set_fighter_flag", 2, kKeep},
      {0x8015D06C, "fighter_total", 1, kAnswer + 0x700},
      {0x803228C0, "fp2unsigned", 0, kKeep},  // answered from f1
      {0x8015CD2C, "time_total", 0, kAnswer + 0x800},
      {0x8015CD38, "stock_total", 0, kAnswer + 0x900},
      {0x8015CD44, "coin_total", 0, kAnswer + 0xA00},
      {0x8015CD50, "bonus_total", 0, kAnswer + 0xB00},
      {0x8000AE18, "language", 1, kKeep},
      {0x8015FB68, "fb68", 0, kKeep},
      {0x80167A64, "rules_defaults", 1, kKeep},
      {0x80167A14, "player_defaults", 1, kKeep},
      {0x803456A8, "report", 1, kKeep},
      {0x8001CE00, "save_changes", 0, kKeep},
      {0x8001D40C, "snap_40c", 1, kKeep},
      {0x8001C550, "card_work_area", 0, kKeep},
      {0x8001D164, "card_archive", 1, kKeep},
      {0x8001E210, "snap_size_a", 0, 0x1111},
      {0x8001E204, "snap_size_b", 0, 0x2222},
      {0x8001E218, "snap_buffers", 2, kKeep},
      {0x8037F1E4, "alloc", 1, kKeep},  // answered from a counter
      {0x803901F0, "gobj", 3, 0x80C00000},
      {0x803A55DC, "sobj_setup", 4, kKeep},
      {0x8001B8C8, "card_b8c8", 1, 0x81},
      {0x8001C87C, "card_c87c", 0, 0x82},
      {0x8001C8BC, "card_c8bc", 0, kKeep},  // the tests set its answer
      {0x8001CC4C, "card_cc4c", 0, 0x84},
      {0x8001CBAC, "card_status", 1, kKeep},
      {0x8001CBBC, "card_cbbc", 0, kKeep},
      {0x8015FA34, "fa34", 1, kKeep},
      {0x8001D5FC, "snap_save", 2, kKeep},
      {0x8001D7B0, "snap_7b0", 3, kKeep},
      {0x8001E058, "snap_load", 2, kKeep},
      {0x8001B6F8, "complete_task", 0, kKeep},
      {0x8001DE8C, "snap_decode", 1, kKeep},
      {0x80390228, "gobj_free", 1, kKeep},
      {0x8039069C, "gx_link", 4, kKeep},
      {0x803A477C, "sobj_make", 6, 0x80C10000},
  };
  return all;
}

inline constexpr u32 kOpener = 0x802FFD94;
inline constexpr u32 kCopyToAll = 0x802FFCD0;

// The fixture's guest code of each page callback: its calls (bl) in the order
// of its steps, one after another from its start, so that the return address
// of a call names its site (the k-th call of that callee in the code).
inline const std::map<u32, std::vector<u32>>& layouts() {
  static const std::map<u32, std::vector<u32>> all = [] {
    std::map<u32, std::vector<u32>> m;
    const u32 report = 0x803456A8, complete = 0x8001B6F8, status = 0x8001CBAC, alloc = 0x8037F1E4;
    for (const u32 fn : {0x80300480u, 0x803004B4u, 0x803004E8u, 0x8030051Cu, 0x80300550u, 0x80300584u, 0x803005B8u,
                         0x803005ECu, 0x80300620u, 0x80300654u, 0x80300688u, 0x803006BCu, 0x803006F0u, 0x80300724u,
                         0x803007C8u, 0x803007FCu, 0x80300830u, 0x80300864u, 0x80300898u, 0x803008CCu, 0x80300900u,
                         0x80300934u, 0x803013ECu, 0x80301420u})
      m[fn] = {kOpener};
    for (const u32 fn : {0x80301280u, 0x803012D4u, 0x80300D78u, 0x80300E74u, 0x80300F3Cu}) m[fn] = {kSound, kOpener};
    m[kOpener] = m[0x80300290] = {kCurrentMenu, kSound, kOpenSubmenu, kCurrentMenu, kSetMenuCallback};
    for (const u32 fn : {0x802FFEA4u, 0x80300AB8u, 0x80300FECu, 0x80301DCCu, 0x803001DCu, 0x803002FCu, 0x80301508u,
                         0x803014CCu, 0x80301544u, 0x803015F8u, 0x80301580u, 0x80301490u, 0x80301E08u, 0x80300AF4u,
                         0x80300B58u})
      m[fn] = {kSound, kNextState, kEndScene};
    for (const u32 fn : {0x80300968u, 0x803009A4u, 0x803013B0u, 0x803015BCu, 0x80301454u, 0x80301D40u})
      m[fn] = {kSound, kChangeMode, kEndScene};
    m[0x80301328] = m[0x8030136C] = {kSound, 0x801BF708, kChangeMode, kEndScene};
    m[0x80301D7C] = {kSound, 0x801BEB74, kChangeMode, kEndScene};
    m[0x80300BBC] = {0x803124BC, 0x80311680, kChangeMode, kEndScene};
    m[0x80300BF8] = m[0x80300C3C] = {0x803124BC, 0x8030562C, kChangeMode, kEndScene};
    m[0x80300C80] = {0x8015CCF0, 0x803124BC, kChangeMode, kEndScene};
    m[0x80300F98] = {0x8015CDB0, kSound, kChangeMode, kEndScene};
    m[0x80301028] = {0x8015CDD4, kSound, kChangeMode, kEndScene};
    m[0x80301074] = {0x8015CDC8, kSound, kChangeMode, kEndScene};
    m[0x803010C0] = {0x8015CDE0, kSound, kChangeMode, kEndScene};
    const std::vector<u32> close{kSound, kCurrentMenu, kRequestClose};
    auto then_close = [&](std::vector<u32> v) {
      v.insert(v.end(), close.begin(), close.end());
      return v;
    };
    m[0x802FFE0C] = m[0x80301B48] = m[0x80301C80] = then_close({kSound, kNextState, kEndScene});
    m[0x802FFE6C] = close;
    m[0x8030110C] = then_close({kSound, 0x801BEFA4, 0x801BEFC0, 0x8015CDC8, kChangeMode, 0x801BF040, kEndScene});
    m[0x803011EC] = then_close({kSound, 0x801BEFA4, 0x801BEFC0, 0x8017EB30, 0x8017EB30, kChangeMode, kEndScene});
    m[0x80300CC8] =
        then_close({kSound, 0x8015CD2C, 0x8015CD38, 0x8015CD44, 0x8015CD50, kChangeMode, kEndScene});
    m[0x80300DE0] = then_close({0x8015D06C, kSound, 0x803228C0, kChangeMode, kEndScene});
    m[0x80300ED0] = then_close({kSound, 0x8015D4E8, kChangeMode, kEndScene});
    m[0x80300758] = m[0x80300790] = {kCopyToAll};
    m[0x80301CE0] = {kCopyToAll, kSound, kNextState, kEndScene};
    m[0x803009E0] = {0x8015D48C, 0x8015D4E8, 0x8015D06C};
    m[0x80300218] = {0x8000AE18};
    m[0x80300248] = {kSound, 0x8015FB68};
    m[0x80300410] = {kSound};
    m[0x802FFF2C] = {0x80167A64, 0x80167A14};
    m[0x80301634] = {report, 0x8001C550, 0x8001D164, 0x8001E210, alloc, 0x8001E204, alloc, 0x8001E218, alloc,
                     0x803901F0, 0x803A55DC};
    m[0x803016D8] = {report, 0x8001B8C8, report};
    m[0x80301734] = {report, 0x8001C87C, report};
    m[0x8030178C] = {report, 0x8001C8BC, report, status};
    m[0x803018BC] = {report, 0x8001CC4C, report, status};
    m[0x80301800] = {report, 0x8001CE00};
    m[0x80301840] = {report, 0x8001CBBC, 0x8015FA34, status, report};
    m[0x8030191C] = {report, 0x8001D40C};
    m[0x80301A64] = {report, 0x8001D5FC, complete, 0x8001D40C};
    m[0x80301AD4] = {report, 0x8001D7B0, complete, 0x8001D40C};
    m[0x80301964] = {report, 0x8001E058, complete, 0x8001DE8C, 0x80390228, 0x803901F0, 0x8039069C, 0x803A477C};
    return m;
  }();
  return all;
}

// "name(args)" of a call; "@k" after it when it returns from the k-th call
// of that callee in the caller's code (k > 0), "@?" when it returns after no
// call of it; "+f" when CR bit 6 says float arguments.
inline std::string text_of(const testing::StubCall& c, u32 caller) {
  std::string s = fmt::format("{:#x}?(", c.target);
  u32 args = 0;
  for (const Callee& k : callees()) {
    if (k.addr != c.target) continue;
    s = fmt::format("{}(", k.name);
    args = k.args;
  }
  for (u32 n = 0; n < args; ++n) s += fmt::format("{}{:#x}", n ? "," : "", c.arg(3 + n));
  s += ")";
  const auto layout = layouts().find(caller);
  if (layout != layouts().end()) {
    const u32 slot = (c.lr - caller - 4) / 4;
    if (c.lr < caller + 4 || slot >= layout->second.size() || layout->second[slot] != c.target) return s + "@?";
    u32 k = 0;
    for (u32 i = 0; i < slot; ++i) k += layout->second[i] == c.target ? 1 : 0;
    if (k) s += fmt::format("@{}", k);
  }
  if (c.float_args()) s += "+f";
  return s;
}

class PageBench {
 public:
  PageBench() {
    f.register_unit("vantor/if/if_2FFC");
    f.register_unit("vantor/if/if_3004");
    for (const Callee& k : callees()) {
      f.stub(k.addr, [this, k](rt::Cpu& c) {
        if (watch) watch(k.addr, c);
        answer(k, c);
      });
    }
    f.set_u32(kCurrentMenuWord, kMenu);
    for (const auto& [fn, calls] : layouts())
      for (u32 i = 0; i < calls.size(); ++i) {
        const u32 pc = fn + 4 * i;
        f.set_u32(pc, 0x48000001 | ((calls[i] - pc) & 0x03FFFFFC));
      }
  }

  // Calls fn with r3 = event and gives its calls as texts; r3 is left in result.
  std::vector<std::string> run(u32 fn, u32 event) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = event;
    log = f.call(fn);
    result = f.cpu().regs.gpr[3];
    // The stand-ins' calls as made by fn or by the shared helpers it calls.
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(text_of(c, caller_of(c, fn)));
    return out;
  }

  void answer(const Callee& k, rt::Cpu& c) {
    switch (k.addr) {
      case kCurrentMenu:
        c.regs.gpr[3] = rt::read32(c, kCurrentMenuWord);
        return;
      case kOpenSubmenu:
        rt::write32(c, kCurrentMenuWord, kSubmenu);
        c.regs.gpr[3] = kSubmenu;
        return;
      case 0x8037F1E4:  // each allocation a new block
        c.regs.gpr[3] = 0x80D00000 + 0x10000 * allocs++;
        return;
      case 0x803228C0:
        c.regs.gpr[3] = u32(i64(c.regs.fpr[1].ps0));
        return;
      default:
        if (k.answer != kKeep) c.regs.gpr[3] = k.answer;
    }
  }

  static u32 caller_of(const testing::StubCall& c, u32 fn) {
    if (c.lr > kOpener && c.lr <= kOpener + 0x40 && fn != kOpener) return kOpener;
    return fn;
  }

  testing::PortFixture f;
  mem::WriteLog log;
  u32 result = 0;
  u32 allocs = 0;
  // Runs first in every stand-in: a test's own answers and observations.
  std::function<void(u32 target, rt::Cpu&)> watch;
};

}  // namespace korv::game::debug_menu_page_bench
