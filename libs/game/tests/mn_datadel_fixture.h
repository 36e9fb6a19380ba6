/*
 * Prepares guest memory for one call into the unit and turns the calls that it makes into text a
 * test can compare. Constructing a Screen fills the globals, tables and joint pointers and sets
 * default answers for a few callees. A test then calls set_record, replaces or adds answers in r3
 * and f1 by callee address, and runs a function by its address from fn. Afterwards it compares the
 * log with the lines it expects, many of them from deleted_look, and reads the deleted flags back
 * with deleted_mask. The address helpers and the default answers must agree, since the expected
 * lines are built from the former.
 */
#pragma once
// The data deletion screen on the port fixture: its callees logged by name,
// the screen GObj and its record in place, the screen joints at
// 0x80A00000 + 0x1000 i, a panel's root answered as its anchor + 0x10, and
// the unit's tables filled with values that show a dropped read.
#include <vector>

#include "game/tests/mn_screen_log.h"

namespace korv::game::mn_datadel_fixture {

namespace fn {
// Two kinds of address share this list: functions the unit calls, which also need an entry in
// callees() to be logged, and the unit's own, from erase_stages to entry, which have none there
// and serve as targets for run.
constexpr u32 GetSavedLanguage = 0x8000ADF4, SetSavedLanguage = 0x8000AE18, IsSavedLanguageUS = 0x8000AE90,
              find = 0x80011E24, load_sections = 0x80016AF0, save = 0x8001CE00, effect = 0x800237A8,
              sound = 0x80024030, language_sounds = 0x80027AB0, clear_names = 0x8015DB80,
              clear_fighter_records = 0x8015EEC8, clear_fighter_counts = 0x8015F150, clear_name_records = 0x8015F260,
              clear_characters_block = 0x8015F464, clear_stage_block = 0x8015F490, clear_trophy_block = 0x8015F4BC,
              video = 0x8015F4E8, apply_video = 0x8015F588, reset_all = 0x8015FBA4, apply_sound = 0x801603B0,
              stage_id = 0x801641CC, unlock_stage = 0x801641E4, stage_unlocked = 0x80164250,
              stage_allowed = 0x80164430, clear_stage_bits = 0x801647D0, clear_characters = 0x8016505C,
              recheck = 0x801729EC, clear_bits = 0x80174238, init_modes = 0x801A3EF4, menu_input = 0x80229624,
              go_to_menu = 0x80229894, loop_range = 0x8022EC18, step_range = 0x8022EE84, step_joint = 0x8022EFD8,
              frame = 0x8022F298, stop_tracks = 0x8022F3D8, child = 0x80231634, erase_stages = 0x8024E940,
              erase_all = 0x8024EA6C, panel = 0x8024EBC8, window_proc = 0x8024ECCC, open_window = 0x8024EEC0,
              second_question = 0x8024F1D4, first_question = 0x8024F318, list_input = 0x8024F840,
              closing = 0x8024FBA4, idle = 0x8024FC48, opening = 0x8024FD40, build = 0x8024FE4C,
              entry = 0x80250170, clear_trophies = 0x80311960, report = 0x803456A8, req_all = 0x8036F8BC,
              add_anim = 0x8036FB5C, anim_all = 0x80370928, load_joint = 0x80370E44, add_child = 0x803717A8,
              set_flags_all = 0x80371D9C, dirty = 0x803732E8, alloc = 0x8037F1E4, assert_ = 0x80388220,
              setup_proc = 0x8038FD54, remove_proc = 0x8038FE24, gobj_create = 0x803901F0, gobj_free = 0x80390228,
              gx_link = 0x8039069C, attach = 0x80390A70, user_data = 0x80390B68, text_new = 0x803A5ACC,
              text_free = 0x803A5CC4, text_set = 0x803A6368;
}  // namespace fn

// The two numbers are how many general and how many float arguments the log prints. req_all with
// 1, 1 gives "req_all(80a05110; 3.5)", and effect with 3, 0 gives "effect(bf, 7f, 40)". Names and
// counts are part of the expected strings, so changing either breaks the tests that compare them.
// The list is built on the first call and shared from then on.
inline const std::vector<mn_screen_log::Callee>& callees() {
  static const std::vector<mn_screen_log::Callee> all = {
      {fn::GetSavedLanguage, "get_language", 0, 0},
      {fn::SetSavedLanguage, "set_language", 1, 0},
      {fn::IsSavedLanguageUS, "is_us", 0, 0},
      {fn::find, "find", 4, 0},
      {fn::load_sections, "load_sections", 8, 0},
      {fn::save, "save", 0, 0},
      {fn::effect, "effect", 3, 0},
      {fn::sound, "sound", 1, 0},
      {fn::language_sounds, "language_sounds", 1, 0},
      {fn::clear_names, "clear_names", 0, 0},
      {fn::clear_fighter_records, "clear_fighter_records", 0, 0},
      {fn::clear_fighter_counts, "clear_fighter_counts", 0, 0},
      {fn::clear_name_records, "clear_name_records", 0, 0},
      {fn::clear_characters_block, "clear_characters_block", 0, 0},
      {fn::clear_stage_block, "clear_stage_block", 0, 0},
      {fn::clear_trophy_block, "clear_trophy_block", 0, 0},
      {fn::video, "video", 0, 0},
      {fn::apply_video, "apply_video", 1, 0},
      {fn::reset_all, "reset_all", 0, 0},
      {fn::apply_sound, "apply_sound", 0, 0},
      {fn::stage_id, "stage_id", 1, 0},
      {fn::unlock_stage, "unlock_stage", 2, 0},
      {fn::stage_unlocked, "stage_unlocked", 1, 0},
      {fn::stage_allowed, "stage_allowed", 1, 0},
      {fn::clear_stage_bits, "clear_stage_bits", 0, 0},
      {fn::clear_characters, "clear_characters", 0, 0},
      {fn::recheck, "recheck", 0, 0},
      {fn::clear_bits, "clear_bits", 0, 0},
      {fn::init_modes, "init_modes", 0, 0},
      {fn::menu_input, "menu_input", 1, 0},
      {fn::go_to_menu, "go_to_menu", 3, 0},
      {fn::loop_range, "loop_range", 3, 0},
      {fn::step_range, "step_range", 3, 0},
      {fn::step_joint, "step_joint", 2, 0},
      {fn::frame, "frame", 1, 0},
      {fn::stop_tracks, "stop_tracks", 3, 0},
      {fn::child, "child", 1, 0},
      {fn::clear_trophies, "clear_trophies", 0, 0},
      {fn::report, "report", 1, 0},
      {fn::req_all, "req_all", 1, 1},
      {fn::add_anim, "add_anim", 4, 0},
      {fn::anim_all, "anim_all", 1, 0},
      {fn::load_joint, "load_joint", 1, 0},
      {fn::add_child, "add_child", 2, 0},
      {fn::set_flags_all, "set_flags_all", 2, 0},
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
  };
  return all;
}

// The objects lie 0x10000 apart, so an address in the log tells which one it belongs to. The
// joints come last because eight of them, 0x1000 each, take 0x8000 bytes.
constexpr u32 kScreenGObj = 0x80900000, kData = 0x80910000, kInputGObj = 0x80920000, kProc = 0x80930000,
              kRunning = 0x80940000, kText = 0x80950000, kJoints = 0x80A00000;
// kAnchors holds seven words and ends at 0x803EF8C8, exactly where the halfwords of kMessages
// begin, so the anchor table cannot grow without overwriting them.
constexpr u32 kMenuState = 0x804A04F0, kLock = 0x804D6BC8, kScreenGlobal = 0x804D6C68, kQuestion = 0x804D6C6C,
              kPhase = 0x804D783C, kCurrentProc = 0x804D7838, kAnchors = 0x803EF8AC, kMessages = 0x803EF8C8;
// The screen joint that option k's panel hangs from: a permutation.
constexpr u32 kAnchorOf[7] = {3, 5, 0, 7, 1, 2, 6};

constexpr u32 joint(u32 i) { return kJoints + 0x1000 * i; }
// For options 0 to 5 the anchor's number differs from the option's, so code that skips the table
// and uses the option itself lands on the wrong joint.
constexpr u32 anchor(u32 option) { return joint(kAnchorOf[option]); }
constexpr u32 panel_root(u32 option) { return anchor(option) + 0x10; }
// Option 1, index 1: the anchor is joint 5 at 0x80A05000, the root 0x80A05010 and the result
// 0x80A05110. Indexes up to 15 stay inside the anchor's own 0x1000 bytes.
constexpr u32 panel_joint(u32 option, u32 index) { return panel_root(option) + 0x100 * index; }

// Answers set here are defaults. A test may assign another function to the same r3 or f1 entry
// before run, and needs to for callees whose answer matters to it, such as frame.
struct Screen : mn_screen_log::ScreenLog {
  Screen() : ScreenLog("vantor/mn/mndatadel", callees()) {
    f.set_u32(kScreenGlobal, kScreenGObj);
    // Half a joint past joint 0, this matches no anchor, which is a multiple of 0x1000, and no
    // panel joint, whose address ends in 0x10.
    f.set_u32(kScreenGObj + 0x28, joint(0) + 0x800);
    f.set_u32(kScreenGObj + 0x2C, kData);
    for (u32 i = 0; i < 8; ++i) f.set_u32(kData + 0x10 + 4 * i, joint(i));
    for (u32 k = 0; k < 7; ++k) f.set_u32(kAnchors + 4 * k, kAnchorOf[k]);
    for (u32 k = 0; k < 6; ++k) f.set_u16(kMessages + 2 * k, u16(0x8120 + k));
    f.set_u32(kCurrentProc, kRunning);
    f.set_u32(kPhase, 0xFFFFFFF6);  // run phase 2
    f.set_u8(kProc + 0x0D, 0xCF);
    // This has to add the same 0x10 as panel_root, or the roots in deleted_look would not match
    // the log. Null is passed on as null.
    r3[fn::child] = [](rt::Cpu& c) { return c.regs.gpr[3] == 0 ? 0 : c.regs.gpr[3] + 0x10; };
    r3[fn::setup_proc] = [](rt::Cpu&) { return kProc; };
    r3[fn::text_new] = [](rt::Cpu&) { return kText; };
  }
  // Bit k of the mask becomes the byte at +3 + k, so 0b000101 marks options 0 and 2 as deleted.
  // The joint pointers from +0x10 on keep what the constructor stored.
  void set_record(u8 cursor, u8 step, u8 choice, u32 deleted_mask = 0) {
    f.set_u8(kData + 0, cursor);
    f.set_u8(kData + 1, step);
    f.set_u8(kData + 2, choice);
    for (u32 k = 0; k < 6; ++k) f.set_u8(kData + 3 + k, (deleted_mask >> k) & 1);
  }
  // The inverse of the mask in set_record, except that any nonzero byte counts as deleted; flags
  // 0, 1, 0, 0, 0, 0 give 0b000010. A test that cares about the exact byte must read it itself.
  u32 deleted_mask() {
    u32 m = 0;
    for (u32 k = 0; k < 6; ++k) m |= u32(u8_at(kData + 3 + k) != 0) << k;
    return m;
  }
};

// The calls of option k's deleted look, the frame it had being `had`.
inline std::vector<std::string> deleted_look(u32 option, u32 slot, const std::string& look,
                                             const std::string& had) {
  // slot is the stack offset at which the caller keeps the joint that find stores, printed in
  // decimal, so 0x18 appears as sp+24. It depends on the stack frame of the function under test.
  const u32 root = panel_root(option);
  const u32 j1 = panel_joint(option, 1);
  // The order matters: frame is asked before the first req_all, because requesting the look
  // replaces the frame that the second req_all must hand back. Each request is followed by its own
  // stop_tracks and anim_all, with 80 after the look and 480 after the old frame. look and had are
  // given as text and must be spelled as the log prints floats, for example "-0.5".
  return {fmt::format("child({:x})", anchor(option)),
          fmt::format("find({:x}, sp+{}, 1, ffffffff)", root, slot),
          fmt::format("frame({:x})", j1),
          fmt::format("req_all({:x}; {})", j1, look),
          fmt::format("stop_tracks({:x}, ff, 80)", j1),
          fmt::format("anim_all({:x})", j1),
          fmt::format("req_all({:x}; {})", j1, had),
          fmt::format("stop_tracks({:x}, ff, 480)", j1),
          fmt::format("anim_all({:x})", j1)};
}

}  // namespace korv::game::mn_datadel_fixture
