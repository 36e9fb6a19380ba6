/*
 * Sets up a screen in guest memory and records, under readable names, the calls the event unit
 * makes on it. The address constants link the parts: the same constant selects the row in the call
 * table, the answer a test puts in r3 and the function it runs. Constructing a Screen hands the
 * table to the log first, then links the global, the list, its model and its record. The unit's
 * own functions are not in the table, so they run for real unless a test replaces them with
 * stub_own before the run. A test then sets the cursor with set_list, runs a function and compares
 * the log and memory.
 */
#pragma once
// The event match select on the port fixture: its callees logged by name,
// the list GObj with its model (joint i of the model at 0x80B00000 + 0x100 i)
// and its record in place.
#include <vector>

#include "game/tests/mn_screen_log.h"

namespace korv::game::mn_event_fixture {

namespace fn {
// The unit's own functions, from limit to entry, stand in this list beside its callees, because
// tests both run them and replace them by address.
constexpr u32 find = 0x80011E24, load_sections = 0x80016AF0, sound = 0x80024030, cleared = 0x8015CEFC,
              best = 0x8015CF5C, all_events = 0x80162EC8, sel_kind = 0x80164024, unlocked = 0x80164840,
              set_port = 0x801677E8, keep_position = 0x801BEB74, timed = 0x801BEB8C, event_at = 0x801BEBA8,
              position_of = 0x801BEBC0, fighter_of = 0x801BEBF8, pressing_port = 0x802295AC,
              menu_input = 0x80229624, end_scene = 0x80229860, go_to_menu = 0x80229894, digits = 0x8022EA78,
              loop_range = 0x8022EC18, step_tree = 0x8022ED6C, limit = 0x8024CE74, marks = 0x8024D014,
              portrait = 0x8024D0CC, row = 0x8024D15C, translation = 0x8024D4E0, record = 0x8024D5B0,
              description = 0x8024D7E0, input = 0x8024D864, closing = 0x8024E1B4, idle = 0x8024E2A0,
              opening = 0x8024E34C, init = 0x8024E420, build = 0x8024E524, entry = 0x8024E838,
              report = 0x803456A8, req_all = 0x8036F8BC, add_anim = 0x8036FB5C, anim_all = 0x80370928,
              load_joint = 0x80370E44, set_flags_all = 0x80371D9C, clear_flags_all = 0x80371F9C,
              dirty = 0x803732E8, alloc = 0x8037F1E4, assert_ = 0x80388220, setup_proc = 0x8038FD54,
              remove_proc = 0x8038FE24, gobj_create = 0x803901F0, gobj_free = 0x80390228, gx_link = 0x8039069C,
              attach = 0x80390A70, user_data = 0x80390B68, text_new = 0x803A5ACC, text_free = 0x803A5CC4,
              text_set = 0x803A6368, text_create = 0x803A6754, text_print = 0x803A6B98;
}  // namespace fn

// The two numbers in a row are how many integer and how many floating-point arguments the log
// prints. With 1 and 1, req_all appears as "req_all(80b00900; 1)". Some log names differ from the
// constant: set_flags_all is logged as "hide" and clear_flags_all as "show".
inline const std::vector<mn_screen_log::Callee>& callees() {
  // Built on the first call and kept, so the returned reference stays valid for the whole test
  // program.
  static const std::vector<mn_screen_log::Callee> all = {
      {fn::find, "find", 4, 0},
      {fn::load_sections, "load_sections", 8, 0},
      {fn::sound, "sound", 1, 0},
      {fn::cleared, "cleared", 1, 0},
      {fn::best, "best", 1, 0},
      {fn::all_events, "all_events", 0, 0},
      {fn::sel_kind, "sel_kind", 1, 0},
      {fn::unlocked, "unlocked", 1, 0},
      {fn::set_port, "set_port", 1, 0},
      {fn::keep_position, "keep_position", 1, 0},
      {fn::timed, "timed", 1, 0},
      {fn::event_at, "event_at", 1, 0},
      {fn::position_of, "position_of", 1, 0},
      {fn::fighter_of, "fighter_of", 1, 0},
      {fn::pressing_port, "pressing_port", 0, 0},
      {fn::menu_input, "menu_input", 1, 0},
      {fn::end_scene, "end_scene", 1, 0},
      {fn::go_to_menu, "go_to_menu", 3, 0},
      {fn::digits, "digits", 3, 0},
      {fn::loop_range, "loop_range", 3, 0},
      {fn::step_tree, "step_tree", 2, 0},
      {fn::report, "report", 1, 0},
      {fn::req_all, "req_all", 1, 1},
      {fn::add_anim, "add_anim", 4, 0},
      {fn::anim_all, "anim_all", 1, 0},
      {fn::load_joint, "load_joint", 1, 0},
      {fn::set_flags_all, "hide", 2, 0},
      {fn::clear_flags_all, "show", 2, 0},
      {fn::dirty, "dirty", 1, 0},
      {fn::alloc, "alloc", 1, 0},
      {fn::assert_, "assert", 3, 0},
      {fn::setup_proc, "setup_proc", 3, 0},
      {fn::remove_proc, "remove_proc", 1, 0},
      {fn::gobj_create, "gobj_create", 3, 0},
      {fn::gobj_free, "gobj_free", 1, 0},
      {fn::gx_link, "gx_link", 4, 0},
      {fn::attach, "attach", 3, 0},
      {fn::user_data, "user_data", 4, 0},
      {fn::text_new, "text_new", 2, 5},
      {fn::text_free, "text_free", 1, 0},
      {fn::text_set, "text_set", 2, 0},
      {fn::text_create, "text_create", 2, 0},
      {fn::text_print, "print", 5, 2},
  };
  return all;
}

constexpr u32 kList = 0x80900000, kData = 0x80910000, kRoot = 0x80B00000, kProc = 0x80930000,
              kRunning = 0x80940000, kText = 0x80950000;
constexpr u32 kMenuState = 0x804A04F0, kLock = 0x804D6BC8, kListGlobal = 0x804D6C60, kDelay = 0x804D6C64,
              kStart = 0x804D6C65, kPhase = 0x804D783C, kCurrentProc = 0x804D7838;

// Joint 11, the cursor, is at 0x80B00B00 and shows up in the log as 80b00b00.
constexpr u32 model_joint(u32 i) { return kRoot + 0x100 * i; }

struct Screen : mn_screen_log::ScreenLog {
  Screen() : ScreenLog("vantor/mn/mnevent", callees()) {
    // A Screen starts with its list already built. A test of the time before that has to set this
    // global to 0 itself.
    f.set_u32(kListGlobal, kList);
    f.set_u32(kList + 0x28, kRoot);
    f.set_u32(kList + 0x2C, kData);
    f.set_u32(kCurrentProc, kRunning);
    f.set_u32(kPhase, 0x00000001);  // run phase 1
    // With all bits set beforehand, a store to this byte shows which bits it clears.
    f.set_u8(kProc + 0x0D, 0xFF);
    r3[fn::setup_proc] = [](rt::Cpu&) { return kProc; };
    // Both ways of making a text return the same address, so tests tell them apart by the logged
    // name.
    r3[fn::text_new] = [](rt::Cpu&) { return kText; };
    r3[fn::text_create] = [](rt::Cpu&) { return kText; };
  }
  // Stand-ins for the unit's own functions that a test does not run.
  void stub_own(std::initializer_list<mn_screen_log::Callee> own) {
    for (const mn_screen_log::Callee& c : own) add(c);
  }
  // The row is a single byte at +0 and the top position a signed word at +4. The bytes between
  // them are left alone.
  void set_list(u8 cursor_row, i32 top) {
    f.set_u8(kData, cursor_row);
    f.set_u32(kData + 4, u32(top));
  }
};

}  // namespace korv::game::mn_event_fixture
