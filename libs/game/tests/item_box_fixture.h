#pragma once
// What the box and egg tests share: one container item on the port fixture
// (GObj, Item, root joint, kind data, attribute blocks, the item common data),
// the addresses of the services they call, and stand-ins answering a word.
// The test files nest their namespaces in this one, so that these names win
// over like names of other files in a unity batch.
#include <bit>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_box_fixture {

inline constexpr u32 kGObj = 0x80600000;
inline constexpr u32 kItem = 0x80610000;
inline constexpr u32 kJoint = 0x80620000;
inline constexpr u32 kKindData = 0x80630000;
inline constexpr u32 kAttrs = 0x80640000;         // the kind's attribute block
inline constexpr u32 kCommonAttrs = 0x80650000;   // Item +0xCC
inline constexpr u32 kCommonData = 0x80660000;    // the record 0x804D6D28 holds

// Callees of the item core and the engine.
inline constexpr u32 kEnterState = 0x80268E5C;
inline constexpr u32 kCreateItem = 0x80268B18;
inline constexpr u32 kSetOnFloor = 0x8026B390;
inline constexpr u32 kClearOnFloor = 0x8026B3A8;
inline constexpr u32 kDropReferences = 0x8026B894;
inline constexpr u32 kGroundStep = 0x8026D62C;
inline constexpr u32 kAirStepTouch = 0x8026DA08;
inline constexpr u32 kLandingStep = 0x8026E15C;
inline constexpr u32 kSlidingStep = 0x8026E8C4;
inline constexpr u32 kSpecialRelease = 0x8026F8B4;
inline constexpr u32 kOtherRelease = 0x8026F6BC;
inline constexpr u32 kReleaseItems = 0x8026F3D4;
inline constexpr u32 kSound = 0x8026AE84;
inline constexpr u32 kGravity = 0x80272860;
inline constexpr u32 kFlightSpin = 0x80274658;
inline constexpr u32 kLifetime = 0x802751D8;
inline constexpr u32 kSetGround = 0x802762B0;
inline constexpr u32 kRandf = 0x80380528;
inline constexpr u32 kRandi = 0x80380580;
inline constexpr u32 kAssert = 0x80388220;
inline constexpr u32 kEffect = 0x8005FDDC;
inline constexpr u32 kQuake = 0x80030E44;
inline constexpr u32 kSetFlagsAll = 0x80371D9C;
inline constexpr u32 kMtxDirty = 0x803732E8;
inline constexpr u32 kHitboxesOff = 0x802756D0;

inline void put_f32(testing::PortFixture& f, u32 a, f32 v) { f.set_f32(a, v); }
inline f32 get_f32(testing::PortFixture& f, u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
inline u32 get_u32(testing::PortFixture& f, u32 a) { return rt::read32(f.cpu(), a); }

// The item's records, and a stand-in answering 0 at each callee named.
inline void set_up(testing::PortFixture& f, std::initializer_list<u32> stubs) {
  item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
  f.set_u32(kItem + 0xCC, kCommonAttrs);
  f.set_u32(0x804D6D28, kCommonData);
  for (const u32 s : stubs) f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
}

// A stand-in answering r3 = value.
inline void answer(testing::PortFixture& f, u32 callee, u32 value) {
  f.stub(callee, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
}

// The offsets from base of the stores into [base, base + size), in order.
inline std::vector<u32> stores_into(const mem::WriteLog& log, u32 base, u32 size) {
  std::vector<u32> out;
  for (const std::string& s : testing::store_texts(log)) {
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    if (a >= base && a < base + size) out.push_back(a - base);
  }
  return out;
}

// The fields of a spawn descriptor in the order they are stored: the words
// of each copied vector (offsets in `vectors`) count as one field.
inline std::vector<u32> descriptor_store_order(const mem::WriteLog& log, u32 desc,
                                               std::initializer_list<u32> vectors) {
  std::vector<u32> order;
  for (u32 off : stores_into(log, desc, 0x48)) {
    for (const u32 v : vectors)
      if (off >= v && off < v + 12) off = v;
    if (order.empty() || order.back() != off) order.push_back(off);
  }
  return order;
}

}  // namespace korv::game::item_box_fixture
