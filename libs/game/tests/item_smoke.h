#pragma once
// What the item smoke tests share: the guest code their ports look in for
// call sites, planted as `bl` words (and `blrl` for a callback call) from the
// start of a function in the order the port makes the calls.
#include <initializer_list>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"

namespace korv::game::item_smoke {

inline constexpr u32 kCallback = 0;  // in a callee list: a call through LR

inline void plant(testing::PortFixture& f, u32 function, std::initializer_list<u32> callees) {
  u32 at = function;
  for (const u32 c : callees) {
    f.set_u32(at, c == kCallback ? 0x4E800021u : bl_word(at, c));
    at += 4;
  }
}

// The records an item port reads first: the GObj's root joint and Item, the
// Item's own GObj, its kind data and the kind's attribute block.
inline void set_up_item(testing::PortFixture& f, u32 gobj, u32 item, u32 joint, u32 kind_data, u32 attrs) {
  f.set_u32(gobj + 0x28, joint);
  f.set_u32(gobj + 0x2C, item);
  f.set_u32(item + item::gobj, gobj);
  f.set_u32(item + item::item_data, kind_data);
  f.set_u32(kind_data + 4, attrs);
}

// The port at `function` called with r3 = gobj; its r3.
inline u32 run(testing::PortFixture& f, u32 function, u32 gobj) {
  f.cpu().regs.gpr[3] = gobj;
  f.call(function);
  return f.cpu().regs.gpr[3];
}

// The callees of the recorded calls, in order.
inline std::vector<u32> call_targets(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const auto& c : f.calls()) out.push_back(c.target);
  return out;
}

// The GObj's item record and the record's kind attribute block (read through
// the kind's item data) at the addresses given.
inline void link_item(testing::PortFixture& f, u32 gobj, u32 item, u32 kind_data, u32 attrs) {
  f.set_u32(gobj + 0x2C, item);
  f.set_u32(item + 0xC4, kind_data);
  f.set_u32(kind_data + 4, attrs);
}

}  // namespace korv::game::item_smoke
