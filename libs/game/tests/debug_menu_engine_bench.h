#pragma once
// The debug-menu engine on the port fixture: its unit registered, the text
// windows, pools, heap, controller and sound as stand-ins, menu records and
// entry arrays built in guest memory, and each engine function given guest
// code of its own calls (a run of `bl`s per callee, then its calls through a
// pointer), so that the return address of a call names its site. Calls are
// written as "name(args)" texts: "@k" for the k-th site of that callee in
// the caller's code (k > 0), "@?" for a return after no such call, "+f"
// after a formatted print that passes a double (CR bit 6), and "fn:" before a call that an engine function other than the one run made.
#include <fmt/format.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::debug_menu_engine_bench {

// The engine.
inline constexpr u32 kDeliver = 0x80302E00, kWidth = 0x80302EA4, kDraw = 0x80302FFC, kIncrease = 0x80303444,
                     kDecrease = 0x80303720, kStick = 0x803039A4, kInput = 0x80303AC4, kProcess = 0x80303EF4,
                     kInit = 0x80303FD4, kPoolInit = 0x80304138, kFirstMenu = 0x80304168, kSubmenu = 0x80304210,
                     kRequestClose = 0x80304334, kDestroy = 0x80304344;
// Its globals.
inline constexpr u32 kPool = 0x804A2688, kFirst = 0x804D6E40, kCurrent = 0x804D6E44, kCurrentEntry = 0x804D6E48,
                     kRepeat = 0x804D6E4C;
inline constexpr u32 kPadHeld = 0x804C20BF, kPadPressed = 0x804C20C4, kStickX = 0x804C20D4;
// Callees.
inline constexpr u32 kGetTextGObj = 0x80301FB4, kGObjCreate = 0x803901F0, kObjAlloc = 0x8037ABC8,
                     kObjAllocInit = 0x8037AD48, kSetupProc = 0x8038FD54, kMemAlloc = 0x8037F1E4,
                     kCreate = 0x80302834, kShow = 0x80302810, kHideCursor = 0x80302AB0, kSetScale = 0x80302B10,
                     kFree = 0x8037F1B0, kRemove = 0x803020FC, kObjFree = 0x8037AD20, kHideText = 0x80302B00,
                     kHideBackground = 0x80302AE0, kShowText = 0x80302AF0, kShowBackground = 0x80302AD0,
                     kErase = 0x80302BB0, kStrLen = 0x80301E44, kStoreColorIndex = 0x80302B48,
                     kSetTextColor = 0x80302B64, kSetBGColor = 0x80302B90, kSetCursorXY = 0x80302A3C,
                     kPrint = 0x80302BE4, kPrintInt = 0x80302D0C, kPrintf = 0x80302D4C, kSound = 0x80024030,
                     kFpToUnsigned = 0x803228C0;

// Fixture memory.
inline constexpr u32 kTextGObj = 0x80A00000, kMenuGObj = 0x80A00100, kProc = 0x80A00200;
inline constexpr u32 kMenus = 0x80A10000;    // pool objects, 0x40 apart
inline constexpr u32 kWindows = 0x80A20000;  // windows made by the stand-in, 0x40 apart
inline constexpr u32 kBuffers = 0x80A40000;  // cell buffers, 0x1000 apart
inline constexpr u32 kEntries = 0x80A80000;  // entry arrays, 0x400 apart
inline constexpr u32 kStrings = 0x80AC0000;  // texts
inline constexpr u32 kValues = 0x80AD0000;   // edited values
inline constexpr u32 kCallbacks = 0x80E00000;  // callback stand-ins, 0x10 apart

inline u32 callback(u32 n) { return kCallbacks + 0x10 * n; }

struct Callee {
  u32 addr;
  const char* name;
  u32 args;
  u32 sites;  // bl's placed in each engine function that calls it
};

inline const std::vector<Callee>& callees() {
  static const std::vector<Callee> all{
      {kGetTextGObj, "text_gobj", 0, 1},   {kGObjCreate, "gobj", 3, 1},        {kObjAlloc, "obj_alloc", 1, 1},
      {kObjAllocInit, "obj_init", 3, 1},   {kSetupProc, "setup_proc", 3, 1},   {kMemAlloc, "mem_alloc", 1, 1},
      {kCreate, "create", 6, 1},           {kShow, "show", 2, 1},              {kHideCursor, "hide_cursor", 1, 1},
      {kSetScale, "scale", 1, 1},          {kFree, "free", 1, 1},              {kRemove, "remove", 1, 1},
      {kObjFree, "obj_free", 2, 1},        {kHideText, "hide_text", 1, 1},     {kHideBackground, "hide_bg", 1, 1},
      {kShowText, "show_text", 1, 1},      {kShowBackground, "show_bg", 1, 1}, {kErase, "erase", 1, 1},
      {kStrLen, "strlen", 1, 2},           {kStoreColorIndex, "index", 2, 7},  {kSetTextColor, "colour", 1, 6},
      {kSetBGColor, "bg", 1, 2},           {kSetCursorXY, "xy", 3, 2},         {kPrint, "print", 2, 2},
      {kPrintInt, "print_int", 2, 1},      {kPrintf, "printf", 2, 5},          {kSound, "sound", 1, 2},
      {kFpToUnsigned, "fp2u", 0, 1},
  };
  return all;
}

// The callees of each engine function (its own code) and its calls through a pointer.
struct Code {
  u32 fn;
  const char* name;
  std::vector<u32> calls;
  u32 pointer_calls;
};
inline const std::vector<Code>& codes() {
  static const std::vector<Code> all{
      {kDeliver, "deliver", {}, 2},
      {kWidth, "width", {kStrLen}, 0},
      {kDraw, "draw", {kStrLen, kStoreColorIndex, kSetTextColor, kSetBGColor, kSetCursorXY, kPrint, kPrintInt, kPrintf}, 0},
      {kIncrease, "increase", {kFpToUnsigned, kSound}, 0},
      {kDecrease, "decrease", {kFpToUnsigned, kSound}, 0},
      {kStick, "stick", {}, 0},
      {kInput, "input", {kStick, kIncrease, kDecrease, kSound}, 10},
      {kProcess, "process", {kHideText, kHideBackground, kShowText, kShowBackground, kErase, kDraw, kDraw, kInput, kDestroy}, 0},
      {kInit, "init", {kWidth, kMemAlloc, kCreate, kShow, kHideCursor, kSetScale, kDeliver}, 0},
      {kPoolInit, "pool", {kObjAllocInit}, 0},
      {kFirstMenu, "first", {kGetTextGObj, kGObjCreate, kObjAlloc, kInit, kSetupProc}, 0},
      {kSubmenu, "submenu", {kObjAlloc, kInit}, 0},
      {kDestroy, "destroy", {kFree, kRemove, kObjFree}, 3},
  };
  return all;
}

// The slots of an engine function's code: the callee of each instruction, 0
// for a call through a pointer.
inline std::vector<u32> slots_of(const Code& code) {
  std::vector<u32> slots;
  for (std::size_t i = 0; i < code.calls.size(); ++i) {
    // A callee listed twice (the process's two draw sites) gets one run.
    bool seen = false;
    for (std::size_t j = 0; j < i; ++j) seen = seen || code.calls[j] == code.calls[i];
    if (seen) continue;
    u32 sites = 1;
    for (const Callee& k : callees())
      if (k.addr == code.calls[i]) sites = k.sites;
    u32 listed = 0;
    for (const u32 c : code.calls) listed += c == code.calls[i] ? 1 : 0;
    sites = std::max(sites, listed);
    for (u32 n = 0; n < sites; ++n) slots.push_back(code.calls[i]);
  }
  for (u32 n = 0; n < code.pointer_calls; ++n) slots.push_back(0);
  return slots;
}

struct Entry {
  u32 kind;
  u32 callback = 0;
  u32 label = 0;
  u32 strings = 0;
  u32 value = 0;
  f32 min = 0, max = 0, step = 0;
};

class EngineBench {
 public:
  EngineBench() {
    f.register_unit("vantor/if/textlib_1");
    for (const Callee& k : callees())
      f.stub(k.addr, [this, k](rt::Cpu& c) {
        if (watch) watch(k.addr, c);
        answer(k.addr, c);
      });
    for (u32 n = 0; n < 16; ++n)
      f.stub(callback(n), [this, n](rt::Cpu& c) {
        const u32 event = c.regs.gpr[3];
        if (watch) watch(callback(n), c);
        const auto r = results.find(n);
        c.regs.gpr[3] = r == results.end() ? 0 : r->second(event);
      });
    for (const Code& code : codes()) {
      const std::vector<u32> slots = slots_of(code);
      for (u32 i = 0; i < slots.size(); ++i) {
        const u32 pc = code.fn + 4 * i;
        f.set_u32(pc, slots[i] ? 0x48000001 | ((slots[i] - pc) & 0x03FFFFFC) : 0x4E800421);  // bl / bctrl
      }
    }
    for (u32 n = 0; n < 16; ++n) free_menus.push_back(kMenus + 0x40 * n);
  }

  // Builds an entry array (terminator included) and gives its address.
  u32 entries(const std::vector<Entry>& list, u32 terminator_callback = 0) {
    const u32 at = kEntries + 0x400 * arrays++;
    u32 a = at;
    std::vector<Entry> all = list;
    all.push_back(Entry{9, terminator_callback, 0x80ACFFF0});
    for (const Entry& e : all) {
      f.set_u32(a + 0, e.kind);
      f.set_u32(a + 4, e.callback);
      f.set_u32(a + 8, e.label);
      f.set_u32(a + 12, e.strings);
      f.set_u32(a + 16, e.value);
      f.set_f32(a + 20, e.min);
      f.set_f32(a + 24, e.max);
      f.set_f32(a + 28, e.step);
      a += 32;
    }
    return at;
  }
  // A zero-terminated text in guest memory; the strlen stand-in measures it.
  u32 text(const std::string& s) {
    const u32 at = kStrings + text_used;
    for (std::size_t i = 0; i < s.size(); ++i) f.set_u8(at + u32(i), u8(s[i]));
    f.set_u8(at + u32(s.size()), 0);
    text_used += u32(s.size()) + 8;
    return at;
  }
  // A window as the text library makes it.
  u32 window(i16 x, i16 y, u8 columns, u8 rows, f32 width = 10.0f, f32 height = 16.0f) {
    const u32 w = kWindows + 0x40 * windows++;
    f.set_u16(w, u16(x));
    f.set_u16(w + 2, u16(y));
    f.set_u8(w + 4, columns);
    f.set_u8(w + 5, rows);
    f.set_f32(w + 8, width);
    f.set_f32(w + 12, height);
    f.set_u32(w + 40, kBuffers + 0x1000 * windows);
    return w;
  }
  // A menu record with its window.
  u32 menu(u32 entries_at, u32 text, u8 cursor = 0, u8 flags = 0) {
    const u32 m = free_menus.front();
    free_menus.erase(free_menus.begin());
    f.set_u8(m, cursor);
    f.set_u8(m + 1, flags);
    f.set_u32(m + 4, text);
    f.set_u32(m + 8, entries_at);
    f.set_u32(m + 12, 0);
    f.set_u32(m + 16, kMenuGObj);
    f.set_u32(m + 24, 0);
    f.set_u32(m + 28, 0);
    return m;
  }

  // Calls fn with r3.. = args and gives the stand-ins' calls as texts.
  std::vector<std::string> run(u32 fn, std::initializer_list<u32> args) {
    f.clear_calls();
    u32 r = 3;
    for (const u32 a : args) f.cpu().regs.gpr[r++] = a;
    log = f.call(fn);
    result = f.cpu().regs.gpr[3];
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls())
      if (!ignored.count(c.target)) out.push_back(text_of(c, fn));
    return out;
  }

  std::string text_of(const testing::StubCall& c, u32 fn) const {
    std::string s;
    u32 args = 1;
    u32 target = c.target;
    if (target >= kCallbacks && target < kCallbacks + 0x100) {
      s = fmt::format("cb{}(", (target - kCallbacks) / 0x10);
      target = 0;
    } else {
      s = fmt::format("{:#x}(", target);
      for (const Callee& k : callees())
        if (k.addr == target) {
          s = fmt::format("{}(", k.name);
          args = k.args;
        }
      for (const Code& code : codes())
        if (code.fn == target) s = fmt::format("{}(", code.name);
    }
    for (u32 n = 0; n < args; ++n) s += fmt::format("{}{:#x}", n ? "," : "", c.arg(3 + n));
    s += ")";
    const Code* caller = nullptr;
    for (const Code& code : codes())
      if (c.lr > code.fn && c.lr <= code.fn + 4 * slots_of(code).size()) caller = &code;
    if (!caller) return s + "@?";
    const std::vector<u32> slots = slots_of(*caller);
    const u32 slot = (c.lr - caller->fn - 4) / 4;
    if (slots[slot] != target) return s + "@?";
    u32 k = 0;
    for (u32 i = 0; i < slot; ++i) k += slots[i] == target ? 1 : 0;
    if (k && !unsited.count(target)) s += fmt::format("@{}", k);
    if (c.target == kPrintf && c.float_args()) s += "+f";
    if (caller->fn != fn) s = fmt::format("{}:{}", caller->name, s);
    return s;
  }

  // An engine function replaced by a stand-in that records its calls and
  // runs `effect`.
  void stand_in(u32 addr, std::function<void(rt::Cpu&)> effect = nullptr) {
    f.stub(addr, [this, addr, effect](rt::Cpu& c) {
      if (watch) watch(addr, c);
      if (effect) effect(c);
    });
  }

  void answer(u32 addr, rt::Cpu& c) {
    switch (addr) {
      case kGetTextGObj:
        c.regs.gpr[3] = text_gobj;
        if (text_gobj) {
          rt::write16(c, text_gobj, 0x1234);
          rt::write8(c, text_gobj + 2, 0x56);
          rt::write8(c, text_gobj + 4, 0x78);
        }
        return;
      case kGObjCreate:
        c.regs.gpr[3] = menu_gobj;
        return;
      case kObjAlloc:
        if (free_menus.empty()) {
          c.regs.gpr[3] = 0;
        } else {
          c.regs.gpr[3] = free_menus.front();
          free_menus.erase(free_menus.begin());
        }
        return;
      case kSetupProc:
        c.regs.gpr[3] = kProc;
        return;
      case kMemAlloc:
        c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0 : kBuffers + 0x1000 * (0x20 + buffers++);
        return;
      case kCreate:
        if (refuse_windows) {
          c.regs.gpr[3] = 0;
        } else {
          const u32 w = window(i16(c.regs.gpr[4]), i16(c.regs.gpr[5]), u8(c.regs.gpr[6]), u8(c.regs.gpr[7]));
          rt::write32(c, w + 40, c.regs.gpr[8]);
          c.regs.gpr[3] = w;
        }
        return;
      case kStrLen: {
        u32 n = 0;
        while (rt::read8(c, c.regs.gpr[3] + n) != 0) ++n;
        c.regs.gpr[3] = n;
        return;
      }
      case kFpToUnsigned: {
        const f64 v = c.regs.fpr[1].ps0;
        c.regs.gpr[3] = v != v || v <= 0 ? 0 : v >= 4294967296.0 ? 0xFFFFFFFF : u32(v);
        return;
      }
      case kSetTextColor:
      case kSetBGColor:
        c.regs.gpr[3] = 0xC0105EED;  // the old colour word
        return;
      default:
        return;
    }
  }

  testing::PortFixture f;
  mem::WriteLog log;
  u32 result = 0;
  u32 text_gobj = kTextGObj;
  u32 menu_gobj = kMenuGObj;
  bool refuse_windows = false;
  std::vector<u32> free_menus;
  // Per callback stand-in, its answer to an event (0 when not given).
  std::map<u32, std::function<u32(u32)>> results;
  // Runs first in every stand-in.
  std::function<void(u32 target, rt::Cpu&)> watch;
  std::set<u32> ignored;  // callees left out of the texts
  std::set<u32> unsited;  // callees whose site is not shown
  u32 arrays = 0, windows = 0, buffers = 0, text_used = 0;
};

}  // namespace korv::game::debug_menu_engine_bench
