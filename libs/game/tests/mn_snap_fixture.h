#pragma once
// The snapshot album on the port fixture: the unit registered, its callees
// logged by name with the registers each takes, the album record's fields
// by name, and joints, texts and GObjs placed where a test can read what the
// ports stored into them.
#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::mn_snap_fixture {

namespace rec {
constexpr u32 base = 0x804A0A10;
// These are absolute addresses, not offsets. A name for an array gives its first element, and the
// distance to the next name gives the room: slot_joints to options_joints is 0x10 bytes, four
// words, and option_joints to picture_joint is 0x14, five words.
constexpr u32 wait_frames = base + 0x004, view_gobj = base + 0x008, options_gobj = base + 0x00C,
              slot_gobj = base + 0x010, message_gobj = base + 0x014, thumb_joints = base + 0x078,
              cursor_joint = base + 0x088, move_cursor_joint = base + 0x08C, multi_page_joint = base + 0x090,
              slot_label_joint = base + 0x094, slot_joints = base + 0x098, options_joints = base + 0x0A8,
              option_joints = base + 0x0B8, picture_joint = base + 0x0CC, message_joints = base + 0x0D0,
              number_texts = base + 0x0F8, count_texts = base + 0x108, page_text = base + 0x110,
              page_count_text = base + 0x114, message_text = base + 0x118, screen_state = base + 0x11C,
              snap_count = base + 0x120, card_status = base + 0x128, cursor = base + 0x12C, move_dest = base + 0x130,
              option_cursor = base + 0x134, shown_page = base + 0x13C, slot = base + 0x140,
              thumbs_left = base + 0x144, thumb_loading = base + 0x148, message_open = base + 0x14C,
              message_timer = base + 0x150, prompt_mode = base + 0x154, message_answer = base + 0x158,
              read_status = base + 0x15C, unreadable = base + 0x160, prompt_joints = base + 0x170,
              prompt_cursor = base + 0x178, placeholder_image = base + 0x17C;
// Directly behind the record's 0x180 bytes, so clearing the record must leave it alone.
constexpr u32 image_buffers = 0x804A0B90;
}  // namespace rec

// Callees, by address.
namespace fn {
// The addresses serve as keys for both the stubs and the answers. find_joints and load_sections
// take lists of varying length and have no row in shown_callees(), so a test that reaches them
// stubs them itself.
constexpr u32 IsSavedLanguageJP = 0x8000AE58, memzero = 0x8000C160, find_joints = 0x80011E24,
              load_sections = 0x80016AF0, complete_task = 0x8001B6F8, finish_save = 0x8001CDB4,
              card_changed = 0x8001D338, card_lost = 0x8001D350, snap_total = 0x8001D394, room = 0x8001D3B0,
              has_room = 0x8001D3CC, snap_size = 0x8001D3E8, probe = 0x8001D40C, erase = 0x8001D5FC,
              move = 0x8001D7B0, check_image = 0x8001DE8C, write = 0x8001DF6C, read = 0x8001E058,
              sound = 0x80024030, set_dirty = 0x800C6AFC, menu_input = 0x80229624, go_to_menu = 0x80229894,
              dobj_set = 0x8035DDB8, dobj_clear = 0x8035DDD0, aobj_set = 0x8036401C, req_all = 0x8036F8BC,
              req = 0x8036F934, add_anim = 0x8036FB5C, anim = 0x80370780, anim_all = 0x80370928,
              load_joint = 0x80370E44, add_child = 0x803717A8, set_flags = 0x80371D00, set_all = 0x80371D9C,
              clear_flags = 0x80371F00, clear_all = 0x80371F9C, dirty_sub = 0x803732E8, assert_ = 0x80388220,
              setup_proc = 0x8038FD54, gobj_create = 0x803901F0, gobj_free = 0x80390228, gx_link = 0x8039069C,
              gobj_object = 0x80390A70, jobj_draw = 0x80391070, text_new = 0x803A5ACC, text_free = 0x803A5CC4,
              text_set = 0x803A6368, text_create = 0x803A6754, text_print = 0x803A6B98, text_empty = 0x803A7664;
// The album's own functions.
constexpr u32 queue = 0x80253184, finish_read = 0x8025329C, show_page = 0x80253640, labels = 0x80253964,
              pose_options = 0x80253AE4, grid = 0x80253BE0, draw_view = 0x80253DB4, draw_slots = 0x80253DE8,
              draw_options = 0x80253E1C, draw_message = 0x80253E5C, probe_slot = 0x80253E90,
              slot_icons = 0x80253F60, rest_options = 0x80254014, answers = 0x8025409C, reset = 0x80254298,
              read_answer = 0x8025441C, main_proc = 0x802545C4, leave_proc = 0x80257D7C, entry = 0x80257F24;
}  // namespace fn

// How a logged callee is shown: its name, how many of r3.. and f1.. it takes.
struct Shown {
  const char* name;
  u32 ints, floats;
};

// Built on first use and then shared by all fixtures. The counts of integer and float arguments
// decide what appears in the log, so changing a row changes the strings the tests compare.
inline const std::map<u32, Shown>& shown_callees() {
  static const std::map<u32, Shown> m = {
      {fn::IsSavedLanguageJP, {"jp", 0, 0}},    {fn::memzero, {"memzero", 2, 0}},
      {fn::complete_task, {"task", 0, 0}},      {fn::finish_save, {"finish_save", 0, 0}},
      {fn::card_changed, {"changed", 1, 0}},    {fn::card_lost, {"lost", 1, 0}},
      {fn::snap_total, {"total", 1, 0}},        {fn::room, {"room", 1, 0}},
      {fn::has_room, {"has_room", 1, 0}},       {fn::snap_size, {"size", 2, 0}},
      {fn::probe, {"probe", 1, 0}},             {fn::erase, {"erase", 2, 0}},
      {fn::move, {"move", 3, 0}},               {fn::check_image, {"check", 1, 0}},
      {fn::write, {"write", 1, 0}},             {fn::read, {"read", 2, 0}},
      {fn::sound, {"sound", 1, 0}},             {fn::set_dirty, {"set_dirty", 1, 0}},
      {fn::menu_input, {"input", 1, 0}},        {fn::go_to_menu, {"go_to_menu", 3, 0}},
      {fn::dobj_set, {"dobj_set", 2, 0}},       {fn::dobj_clear, {"dobj_clear", 2, 0}},
      {fn::aobj_set, {"aobj_set", 2, 0}},       {fn::req_all, {"req_all", 1, 1}},
      {fn::req, {"req", 1, 1}},                 {fn::add_anim, {"add_anim", 4, 0}},
      {fn::anim, {"anim", 1, 0}},               {fn::anim_all, {"anim_all", 1, 0}},
      {fn::add_child, {"add_child", 2, 0}},     {fn::set_flags, {"set_flags", 2, 0}},
      {fn::set_all, {"set_all", 2, 0}},         {fn::clear_flags, {"clear_flags", 2, 0}},
      {fn::clear_all, {"clear_all", 2, 0}},     {fn::dirty_sub, {"dirty_sub", 1, 0}},
      {fn::assert_, {"assert", 3, 0}},          {fn::gobj_free, {"gobj_free", 1, 0}},
      {fn::gx_link, {"gx_link", 4, 0}},         {fn::gobj_object, {"gobj_object", 3, 0}},
      {fn::jobj_draw, {"draw", 2, 0}},          {fn::text_new, {"text_new", 2, 5}},
      {fn::text_free, {"text_free", 1, 0}},     {fn::text_set, {"text_set", 2, 0}},
      {fn::text_create, {"text_create", 2, 0}}, {fn::text_print, {"print", 3, 2}},
      {fn::text_empty, {"empty", 1, 0}},       {fn::gobj_create, {"gobj_create", 3, 0}},
      {fn::setup_proc, {"setup_proc", 3, 0}},  {fn::load_joint, {"load_joint", 1, 0}},
  };
  return m;
}

// Integers print in hex and floats in their shortest decimal form, as in "print 0x80710000
// 0x804d5080 0x5 0 0" with three integers and two floats. The register holds a double; narrowing
// it to f32 first makes 0.03f print as 0.03 and not with the extra digits of the double.
inline std::string shown_call(const rt::Cpu& c, const Shown& s) {
  std::string out = s.name;
  for (u32 i = 0; i < s.ints; ++i) out += fmt::format(" {:#x}", c.regs.gpr[3 + i]);
  for (u32 i = 0; i < s.floats; ++i) out += fmt::format(" {}", f32(c.regs.fpr[1 + i].ps0));
  return out;
}

// The album's port fixture: every callee a logging stand-in (the album's
// own functions too, unless `ported` names them), answers set per callee.
struct Album {
  testing::PortFixture f;
  std::vector<std::string> log;
  // Looked up when the callee is called, so an answer may be set or replaced after construction. A
  // callee without one leaves r3 as the caller passed it.
  std::map<u32, std::function<void(rt::Cpu&)>> answer;

  explicit Album(std::vector<u32> ported = {}) {
    f.register_unit("vantor/mn/mnsnap");
    // These are replaced whatever `ported` says; the list only spares the album's own functions in
    // the map below.
    for (const auto& [addr, s] : shown_callees()) stand_in(addr, s);
    const std::map<u32, Shown> own = {
        {fn::queue, {"queue", 0, 0}},         {fn::finish_read, {"finish_read", 0, 0}},
        {fn::show_page, {"show_page", 1, 0}}, {fn::labels, {"labels", 0, 0}},
        {fn::pose_options, {"pose_options", 1, 0}}, {fn::grid, {"grid", 4, 0}},
        {fn::probe_slot, {"probe_slot", 1, 0}}, {fn::slot_icons, {"slot_icons", 0, 0}},
        {fn::rest_options, {"rest_options", 0, 0}}, {fn::answers, {"answers", 1, 0}},
        {fn::reset, {"reset", 0, 0}},         {fn::read_answer, {"read_answer", 2, 0}},
    };
    for (const auto& [addr, s] : own)
      if (std::find(ported.begin(), ported.end(), addr) == ported.end()) stand_in(addr, s);
  }

  // The call is logged before the answer runs, because the answer may overwrite r3, which also
  // carries the first argument. The stub captures `this`, so an Album must stay where it was
  // constructed: a copied or moved one would still log into the old object.
  void stand_in(u32 addr, Shown s) {
    f.stub(addr, [this, addr, s](rt::Cpu& c) {
      log.push_back(shown_call(c, s));
      if (auto it = answer.find(addr); it != answer.end()) it->second(c);
    });
  }
  // A callee that answers r3 = value.
  void returns(u32 addr, u32 value) {
    answer[addr] = [value](rt::Cpu& c) { c.regs.gpr[3] = value; };
  }
  // A callee that answers the values in turn, then the last one again.
  void returns_in_turn(u32 addr, std::vector<u32> values) {
    // The counter is shared so that copies of the std::function advance together and the const
    // lambda can still change it. For {0, 11} the calls give 0, 11, 11 and so on. The list must
    // not be empty, since size() - 1 would wrap and the index would miss it.
    auto n = std::make_shared<size_t>(0);
    answer[addr] = [values, n](rt::Cpu& c) {
      c.regs.gpr[3] = values[std::min(*n, values.size() - 1)];
      ++*n;
    };
  }

  rt::Cpu& cpu() { return f.cpu(); }
  u32 u32_at(u32 a) { return rt::read32(cpu(), a); }
  i32 s32_at(u32 a) { return i32(rt::read32(cpu(), a)); }
  i16 s16_at(u32 a) { return i16(rt::read16(cpu(), a)); }
  f32 f32_at(u32 a) { return std::bit_cast<f32>(rt::read32(cpu(), a)); }
  void set(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  // Statuses are 16-bit and lie 2 bytes apart by slot, unlike the 32-bit counts below, which lie 4
  // apart.
  void set_status(u32 s, i16 v) { rt::write16(cpu(), rec::card_status + 2 * s, u16(v)); }
  void set_count(u32 s, i32 v) { rt::write32(cpu(), rec::snap_count + 4 * s, u32(v)); }

  // Calls logged by an earlier run are dropped, but its memory changes remain. The returned write
  // log also shows stores that did not change a value.
  mem::WriteLog run(u32 addr) {
    log.clear();
    return f.call(addr);
  }
};

// Joints at fixed places: joint n of a model at kJoints + 0x100 * n, each
// with flags 0 and a translation the test may set.
inline constexpr u32 kJoints = 0x80600000;
inline constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

}  // namespace korv::game::mn_snap_fixture
