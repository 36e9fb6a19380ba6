#pragma once
// The main menu's page objects on the port fixture: stand-ins for every
// callee of the panel and page builders, their processes and the item panel
// animation, logged as "name#site(args)" texts, where site is the callee's
// ordinal among the calls planted in the function under test (shown only for
// a callee planted more than once). Joints are fake: joint i of a tree
// rooted at R is R + 0x100 * (i + 1), so a lookup's index shows in its address.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::menu_page_bench {

struct Callee {
  u32 addr;
  const char* name;
  u32 args;
  u32 fargs = 0;
};
inline constexpr Callee kCallees[] = {
    {0x803901F0, "GObj_Create", 3},
    {0x80370E44, "TUL_JObjLoadJoint", 1},
    {0x80390A70, "TUL_GObjObject_80390A70", 3},
    {0x8039069C, "GObj_SetupGXLink", 4},
    {0x8038FD54, "TUL_GObj_SetupProc", 3},
    {0x8036FB5C, "TUL_JObjAddAnimAll", 4},
    {0x8036F8BC, "TUL_JObjReqAnimAll", 1, 1},
    {0x80370928, "TUL_JObjAnimAll", 1},
    {0x8036F934, "TUL_JObjReqAnim", 1, 1},
    {0x80370780, "TUL_JObjAnim", 1},
    {0x8037F1E4, "TUL_MemAlloc", 1},
    {0x803456A8, "OSReport", 1},
    {0x80388220, "__assert", 3},
    {0x80390B68, "GObj_InitUserData", 4},
    {0x80229938, "mn_80229938", 2},
    {0x80229A04, "mn_80229A04", 2},
    {0x80229A7C, "mn_80229A7C", 3},
    {0x8022F3D8, "mn_8022F3D8", 3},
    {0x80371D9C, "TUL_JObjSetFlagsAll", 2},
    {0x80371F9C, "TUL_JObjClearFlagsAll", 2},
    {0x803717A8, "TUL_JObjAddChild", 2},
    {0x8015EE90, "gmMainLib_8015EE90", 0},
    {0x8015EDD4, "gmMainLib_8015EDD4", 0},
    {0x803A5CC4, "TUL_SisLib_803A5CC4", 1},
    {0x803A5ACC, "TUL_SisLib_803A5ACC", 2, 5},
    {0x803A6368, "TUL_SisLib_803A6368", 2},
    {0x8022F298, "mn_8022F298", 1},
    {0x8022ED6C, "mn_8022ED6C", 2},
    {0x8038FE24, "TUL_GObjProc_RemoveProc", 1},
    {0x80390228, "TUL_GObjFree", 1},
    {0x80229F60, "mn_80229F60", 3},
    {0x8022A440, "mn_8022A440", 3},
    {0x8022A5D0, "mn_8022A5D0", 2},
    {0x8022ADD8, "mn_8022ADD8", 2},
    {0x803732E8, "TUL_JObjSetMtxDirtySub", 1},
    {0x8000B1CC, "lb_8000B1CC", 3},
    {0x80022C30, "atan2f", 0, 2},
    // Logged by hand: they fill arrays.
    {0x80011E24, "lb_80011E24", 0},
    {0x8001204C, "lb_8001204C", 0},
};

inline const Callee& callee(const std::string& name) {
  for (const Callee& c : kCallees)
    if (name == c.name) return c;
  throw std::runtime_error(name);
}

// Guest data of the menu.
inline constexpr u32 kState = 0x804A04F0, kPanelModel = 0x804A0518, kPageModel = 0x804A0528,
                     kCursorModel = 0x804A0538, kJObjKind = 0x804D7849, kCanvas = 0x804D6BB4,
                     kPages = 0x803EB6B0, kPanelAnims = 0x803EAE8C, kSlots = 0x803EAE68, kParts = 0x803EAE7C,
                     kPanelLoop = 0x803EB354, kPart0 = 0x803EB360, kPart2 = 0x803EB378, kPart3 = 0x803EB390,
                     kOpening = 0x803EB39C, kClosingBack = 0x803EB3A8, kOpeningBack = 0x803EB3B4,
                     kClosing = 0x803EB3C0, kPicture04 = 0x803EB438, kPicture10 = 0x803EB480,
                     kReportText = 0x803EB958, kFileText = 0x803EB970, kMessageText = 0x803EB97C;
inline constexpr u32 kJObjCallback = 0x80391070, kRemoveUserData = 0x8022EB04, kPanelProc = 0x80229BF4,
                     kPageProc = 0x8022AFEC, kClosingProc = 0x8022AF10;

inline u32 joint_of(u32 root, u32 index) { return root + 0x100 * (index + 1); }

struct Bench {
  testing::PortFixture f;
  std::vector<std::string> log;
  std::map<std::string, std::vector<u32>> answers;   // r3 results of a callee, in turn
  std::map<std::string, std::vector<f64>> fanswers;  // f1 results of a callee, in turn
  std::map<std::string, std::function<void(rt::Cpu&)>> effects;  // run after the answers
  std::vector<std::string> planted;
  u32 fn = 0;
  mem::WriteLog last;

  // `ported`: functions of the table left to their ports (the ones under test).
  explicit Bench(const std::vector<std::string>& ported = {}) {
    f.register_unit("vantor/mn/mnmain");
    for (const Callee& c : kCallees) {
      bool keep = false;
      for (const std::string& p : ported) keep |= p == c.name;
      if (!keep) f.stub(c.addr, [this, c](rt::Cpu& cpu) { on_call(c, cpu); });
    }
    f.set_u8(kJObjKind, 0x21);
    f.set_u8(kCanvas, 0x07);
    // Part k of an item panel is its joint 2k + 3.
    for (u32 k = 0; k < 7; ++k) f.set_u16(kParts + 2 * k, u16(2 * k + 3));
    // Slot s is page joint 20 + s.
    for (u32 s = 0; s < 10; ++s) f.set_u16(kSlots + 2 * s, u16(20 + s));
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(kPanelModel + 4 * i, 0x80E10000 + 0x100 * i);
      f.set_u32(kPageModel + 4 * i, 0x80E11000 + 0x100 * i);
      f.set_u32(kCursorModel + 4 * i, 0x80E12000 + 0x100 * i);
    }
  }

  std::string site_of(const std::string& name, u32 lr) const {
    u32 copies = 0;
    for (const std::string& p : planted) copies += p == name;
    if (copies < 2) return "";
    if (lr < fn + 4 || lr > fn + 4 * planted.size() || (lr - fn) % 4) return "#?";
    u32 ordinal = 0;
    for (u32 i = 0; i + 1 < (lr - fn) / 4; ++i) ordinal += planted[i] == name;
    return fmt::format("#{}", ordinal);
  }

  // Addresses in the caller's frame are told as such.
  static std::string stack_or_hex(u32 v) {
    return v > testing::kStackTop - 0x10000 && v < testing::kStackTop ? std::string("stack")
                                                                       : fmt::format("{:#x}", v);
  }

  void on_call(const Callee& c, rt::Cpu& cpu) {
    const std::string name = c.name;
    const bool by_hand = name.rfind("lb_800", 0) == 0 && c.args == 0;
    std::string s = name + (by_hand ? "" : site_of(name, cpu.regs.lr)) + "(";
    const auto arg = [&](u32 i) { return cpu.regs.gpr[3 + i]; };
    if (name == "lb_80011E24") {
      // (root, out, index ..., -1): out[k] = joint index k.
      s += fmt::format("{:#x}", arg(0));
      for (u32 i = 2, k = 0; i < 8 && arg(i) != 0xFFFFFFFF; ++i, ++k) {
        s += fmt::format(", {}", i32(arg(i)));
        rt::write32(cpu, arg(1) + 4 * k, joint_of(arg(0), arg(i)));
      }
    } else if (name == "lb_8001204C") {
      // (root, out, index list, count)
      s += fmt::format("{:#x}, {}, {}", arg(0), stack_or_hex(arg(2)), arg(3));
      for (u32 k = 0; k < arg(3); ++k) rt::write32(cpu, arg(1) + 4 * k, joint_of(arg(0), rt::read16(cpu, arg(2) + 2 * k)));
    } else {
      for (u32 i = 0; i < c.args; ++i) {
        s += (i ? ", " : "") + stack_or_hex(arg(i));
      }
      for (u32 i = 0; i < c.fargs; ++i)
        s += fmt::format("{}{}", i || c.args ? "; " : "", f32(cpu.regs.fpr[1 + i].ps0));
    }
    log.push_back(s + ")");
    if (auto it = answers.find(name); it != answers.end() && !it->second.empty()) {
      cpu.regs.gpr[3] = it->second.front();
      it->second.erase(it->second.begin());
    }
    if (auto it = fanswers.find(name); it != fanswers.end() && !it->second.empty()) {
      cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps1 = it->second.front();
      it->second.erase(it->second.begin());
    }
    if (auto it = effects.find(name); it != effects.end()) it->second(cpu);
  }

  void set_range(u32 addr, f32 start, f32 end, f32 loop) {
    f.set_f32(addr, start);
    f.set_f32(addr + 4, end);
    f.set_f32(addr + 8, loop);
  }

  // Plants the calls of `function` in the order given, sets r3.. and runs it.
  mem::WriteLog run(u32 function, const std::vector<std::string>& calls, const std::vector<u32>& args) {
    fn = function;
    planted = calls;
    std::vector<u32> targets;
    for (const std::string& n : calls) targets.push_back(callee(n).addr);
    plant_calls(f, function, targets);
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    last = f.call(function);
    return last;
  }

  // __assert logs "__assert(file, line, message)" and stops the call, as it
  // does not return.
  void stop_at_assert() {
    f.stub(callee("__assert").addr, [this](rt::Cpu& c) {
      log.push_back(fmt::format("__assert({:#x}, {}, {:#x})", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      throw std::runtime_error("assert");
    });
  }

  // The stores of the last run that fell in [lo, hi).
  std::vector<std::string> stores_in(u32 lo, u32 hi) const {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : last)
      if (e.addr >= lo && e.addr < hi) out.push_back(testing::store_texts({e})[0]);
    return out;
  }

  // The log without the calls of the callees named.
  std::vector<std::string> log_without(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const std::string& s : log) {
      bool drop = false;
      for (const std::string& n : names) drop |= s.rfind(n + "(", 0) == 0 || s.rfind(n + "#", 0) == 0;
      if (!drop) out.push_back(s);
    }
    return out;
  }
};

}  // namespace korv::game::menu_page_bench
