/*
 * Holds one constant record per stage unit and expands it on demand into the list of that unit's
 * functions. The expansion starts from the uniform list of twenty rows and edits it according to
 * the unit's layout: some layouts move the offsets, others replace everything after the tenth row.
 * Offsets are relative, so a guest address is the unit's base plus the row's offset, which is how
 * the lookup by role finds it. Nothing is cached; each lookup builds the list again.
 */
#pragma once
// The 26 target-test stage units as their tables give them, for the tests of
// their registration and behaviour: each unit's base, layout, data
// addresses and report line, and its functions by row (offset from the base,
// ReturnKind, what the row is).
#include <ostream>
#include <string>
#include <vector>

#include "base/ints.h"
#include "rt/fn_table.h"

namespace korv::game::stage_target_test_units {

// Chooses the edit that rows_of makes to the uniform list. parameter and fennow keep the twenty
// roles and their order and change offsets; bellun and duorask keep the first ten rows and bring
// their own for the rest.
enum class Layout { uniform, parameter, fennow, bellun, duorask };

// What a row is: rows of one role share a host function.
enum class Role {
  demo,
  set_up,
  load,
  stage_start,
  query,
  creator,
  object0_init,
  object0_callback1,
  object0_process,
  object0_callback3,
  object2_init,
  object2_callback1,
  object2_process,
  object2_callback3,
  object1_init,
  object1_callback1,
  object1_process,
  object1_callback3,
  touch_line,
  shadow,
  // grtbellun's and grtduorask's further functions
  start_callback,
  fall_line,
  fall_line_effect,
  // This role and the next occur in the duorask rows alone, and the three before them in the
  // bellun rows alone.
  block_hit,
  block_set_up,
};

struct Row {
  u32 offset;  // from the unit's base
  rt::ReturnKind kind;
  Role role;
};

struct Unit {
  const char* name;
  u32 base;
  Layout layout;
  u32 line, callbacks, format, file;
  // Set for the four parameter units and grtfennow, the ones whose touch-line answers read a block
  // through this global.
  u32 parameter_global;  // 0: none
  int copy;              // the copy of the on-init shapes: 1, 2, or 0 for the third
  // Places the shadow row, which follows the touch-line answer directly. grtfennow carries a size
  // too, 128, although its shadow offset is written out in rows_of. Units of the other layouts
  // have 0, which is not read.
  u32 touch_size;        // the own touch-line answer's guest bytes (parameter layout)
};

// The order is not by address: grthestor comes first, yet grtdovrel has a lower base. In each
// entry format is callbacks + 0x90 and file is format + 0x24, as in 0x803E8D30, 0x803E8DC0 and
// 0x803E8DE4, which helps when checking an edit.
inline constexpr Unit kUnits[] = {
    {"grthestor", 0x8022192C, Layout::uniform, 195, 0x803E8D30, 0x803E8DC0, 0x803E8DE4, 0, 1, 0},
    {"grtelbrin", 0x80221EF4, Layout::uniform, 195, 0x803E8EB0, 0x803E8F40, 0x803E8F64, 0, 1, 0},
    {"grtbrisko", 0x802225D0, Layout::uniform, 195, 0x803E9030, 0x803E90C0, 0x803E90E4, 0, 1, 0},
    {"grtvimmel", 0x80223864, Layout::uniform, 195, 0x803E94B8, 0x803E9548, 0x803E956C, 0, 1, 0},
    {"grtdovrel", 0x8021FF44, Layout::uniform, 195, 0x803E86D0, 0x803E8760, 0x803E8784, 0, 1, 0},
    {"grtmorvath", 0x802246D8, Layout::parameter, 201, 0x803E9880, 0x803E9910, 0x803E9934, 0x804D6B18, 1, 152},
    {"grtdrazen", 0x80221648, Layout::uniform, 195, 0x803E8C70, 0x803E8D00, 0x803E8D24, 0, 1, 0},
    {"grtzoffi", 0x80222B98, Layout::uniform, 194, 0x803E91B0, 0x803E9240, 0x803E9264, 0, 1, 0},
    {"grtkerrath", 0x80223580, Layout::uniform, 195, 0x803E93F8, 0x803E9488, 0x803E94AC, 0, 1, 0},
    {"grtgubran", 0x80220228, Layout::uniform, 195, 0x803E8790, 0x803E8820, 0x803E8844, 0, 1, 0},
    {"grtferrund", 0x8022050C, Layout::uniform, 204, 0x803E8850, 0x803E88E0, 0x803E8904, 0, 1, 0},
    {"grtlattik", 0x80224110, Layout::uniform, 195, 0x803E96F8, 0x803E9788, 0x803E97AC, 0, 1, 0},
    {"grtquenti", 0x80220B80, Layout::parameter, 203, 0x803E89D8, 0x803E8A68, 0x803E8A8C, 0x804D6B00, 2, 172},
    {"grtpirrow", 0x802207F0, Layout::parameter, 201, 0x803E8918, 0x803E89A8, 0x803E89CC, 0x804D6AF8, 2, 172},
    {"grtpuvel", 0x80221364, Layout::uniform, 195, 0x803E8BB0, 0x803E8C40, 0x803E8C64, 0, 2, 0},
    {"grtjaskel", 0x80221C10, Layout::uniform, 195, 0x803E8DF0, 0x803E8E80, 0x803E8EA4, 0, 2, 0},
    {"grtquessa", 0x802228B4, Layout::uniform, 195, 0x803E90F0, 0x803E9180, 0x803E91A4, 0, 2, 0},
    {"grtfennow", 0x80223160, Layout::fennow, 203, 0x803E9338, 0x803E93C8, 0x803E93EC, 0x804D6B10, 2, 128},
    {"grtumvari", 0x80223B48, Layout::uniform, 195, 0x803E9578, 0x803E9608, 0x803E962C, 0, 2, 0},
    {"grtquiralle", 0x80223E2C, Layout::uniform, 195, 0x803E9638, 0x803E96C8, 0x803E96EC, 0, 2, 0},
    {"grtaurenz", 0x802243F4, Layout::uniform, 195, 0x803E97C0, 0x803E9850, 0x803E9874, 0, 2, 0},
    {"grtsaxil", 0x802221D8, Layout::parameter, 201, 0x803E8F70, 0x803E9000, 0x803E9024, 0x804D6B08, 2, 276},
    {"grtrovard", 0x8021FC60, Layout::uniform, 215, 0x803E8608, 0x803E8698, 0x803E86BC, 0, 2, 0},
    {"grtzorvik", 0x80222E7C, Layout::uniform, 195, 0x803E9270, 0x803E9300, 0x803E9324, 0, 2, 0},
    {"grtbellun", 0x8021F840, Layout::bellun, 205, 0x803E8548, 0x803E85D8, 0x803E85FC, 0, 0, 0},
    {"grtduorask", 0x80220F10, Layout::duorask, 202, 0x803E8A98, 0x803E8B28, 0x803E8B4C, 0, 0, 0},
};

// Gives the full name in the form the touch-line tests pass to register_unit, such as
// vantor/gr/grtmorvath.
inline std::string unit_path(const Unit& u) { return std::string("vantor/gr/") + u.name; }

// Test names and traces show the unit by name.
inline void PrintTo(const Unit& u, std::ostream* os) { *os << u.name; }

// The unit's rows in registration order.
inline std::vector<Row> rows_of(const Unit& u) {
  namespace rk = rt::return_kind;
  // The uniform layout, and the starting point for the others. The code below addresses these rows
  // by position (the first ten, or index 13 onward), so adding, removing or moving a row here
  // means changing those edits as well.
  std::vector<Row> rows = {
      {0x000, rk::none, Role::demo},
      {0x004, rk::none, Role::set_up},
      {0x074, rk::none, Role::load},
      {0x078, rk::none, Role::stage_start},
      {0x09C, rk::r3, Role::query},
      {0x0A4, rk::r3, Role::creator},
      {0x18C, rk::none, Role::object0_init},
      {0x1B8, rk::r3, Role::object0_callback1},
      {0x1C0, rk::none, Role::object0_process},
      {0x1C4, rk::none, Role::object0_callback3},
      {0x1C8, rk::none, Role::object2_init},
      {0x218, rk::r3, Role::object2_callback1},
      {0x220, rk::none, Role::object2_process},
      {0x254, rk::none, Role::object2_callback3},
      {0x258, rk::none, Role::object1_init},
      {0x2A8, rk::r3, Role::object1_callback1},
      {0x2B0, rk::none, Role::object1_process},
      {0x2D0, rk::none, Role::object1_callback3},
      {0x2D4, rk::r3, Role::touch_line},
      {0x2DC, rk::r3, Role::shadow},
  };
  switch (u.layout) {
    case Layout::uniform:
      break;
    case Layout::parameter:
    case Layout::fennow: {
      // From load onward these are the uniform offsets plus 8, up to the touch-line row: 0x074
      // becomes 0x07C and 0x2D4 becomes 0x2DC. The shadow row comes after the unit's own answer,
      // so for grtmorvath it is 0x2DC + 152 = 0x374.
      const u32 offsets[] = {0x000, 0x004, 0x07C, 0x080, 0x0A4, 0x0AC, 0x194, 0x1C0, 0x1C8, 0x1CC,
                             0x1D0, 0x220, 0x228, 0x25C, 0x260, 0x2B0, 0x2B8, 0x2D8, 0x2DC, 0x2DC + u.touch_size};
      // Roles and return kinds stay as they are. The loop runs over rows, so offsets must have an
      // entry for each of the twenty.
      for (u32 k = 0; k < rows.size(); ++k) rows[k].offset = offsets[k];
      if (u.layout == Layout::fennow) {
        // Its own map object 2 process of 240 bytes moves the rows after it.
        const u32 tail[] = {0x318, 0x31C, 0x36C, 0x374, 0x394, 0x398, 0x418};
        // Index 13 is object2_callback3, the row after the longer process: 0x228 + 240 = 0x318.
        // The seven entries reach the last row, so the shadow offset computed above is overwritten
        // with 0x418, which equals 0x398 + 128.
        for (u32 k = 0; k < 7; ++k) rows[13 + k].offset = tail[k];
      }
      break;
    }
    case Layout::bellun:
      // Keeps the rows up to object0_callback3 at their uniform offsets. The object 2 rows start
      // later here because start_callback sits at 0x1C8, where the uniform layout has
      // object2_init.
      rows.resize(10);
      rows.insert(rows.end(), {
                                  {0x1C8, rk::none, Role::start_callback},
                                  {0x1F4, rk::none, Role::object2_init},
                                  {0x254, rk::r3, Role::object2_callback1},
                                  {0x25C, rk::none, Role::object2_process},
                                  {0x290, rk::none, Role::object2_callback3},
                                  {0x294, rk::none, Role::object1_init},
                                  {0x2E4, rk::r3, Role::object1_callback1},
                                  {0x2EC, rk::none, Role::object1_process},
                                  {0x30C, rk::none, Role::object1_callback3},
                                  {0x310, rk::r3, Role::fall_line},
                                  {0x3A8, rk::none, Role::fall_line_effect},
                                  {0x410, rk::r3, Role::touch_line},
                                  {0x418, rk::r3, Role::shadow},
                              });
      break;
    case Layout::duorask:
      // The same ten rows are kept, but object2_init stays at 0x1C8. It is longer than the uniform
      // one, 0x74 bytes against 0x50, so the rows after it move.
      rows.resize(10);
      rows.insert(rows.end(), {
                                  {0x1C8, rk::none, Role::object2_init},
                                  {0x23C, rk::r3, Role::object2_callback1},
                                  {0x244, rk::none, Role::object2_process},
                                  {0x278, rk::none, Role::object2_callback3},
                                  {0x27C, rk::none, Role::object1_init},
                                  {0x2CC, rk::r3, Role::object1_callback1},
                                  {0x2D4, rk::none, Role::object1_process},
                                  {0x2F4, rk::none, Role::object1_callback3},
                                  {0x2F8, rk::none, Role::block_hit},
                                  {0x378, rk::none, Role::block_set_up},
                                  {0x444, rk::r3, Role::touch_line},
                                  {0x44C, rk::r3, Role::shadow},
                              });
      break;
  }
  return rows;
}

// The guest address of the unit's row of `role`.
inline u32 address_of(const Unit& u, Role role) {
  // No layout lists a role twice, so the first match is the only one. For grtsaxil's touch_line
  // this gives 0x802221D8 + 0x2DC = 0x802224B4.
  for (const Row& r : rows_of(u))
    if (r.role == role) return u.base + r.offset;
  // Reached when the unit's layout lacks the role, such as fall_line for a uniform unit. A caller
  // that may ask for such a role has to test for 0 before using the address.
  return 0;
}

}  // namespace korv::game::stage_target_test_units
