// The held bow in lockstep against guest code written from its steps: the
// following of the holder's phase through both tables (each state change
// with its own return addresses), the first state when picked up, and the
// animation's end by frame, holder and the holder's query, for each kind.
#include <gtest/gtest.h>

#include "projectile_lockstep.h"

// Declared at global scope, outside the test's namespaces, so that the name links to the global
// definition.
const korv::testing::GuestCode& guest_code_item_hestor_bow_phases();

namespace korv::game::item_hestor_bow_phases_lockstep_test {
namespace item_hestor_bow_phases_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kOwner;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kFollow = 0x802AF32C, kPickedUp = 0x802AF434, kAnim5 = 0x802AF64C;
constexpr u32 kHolder = 0x80A68000;

// The two addresses that answer the same question for different kinds share a slot, so a case sets
// one answer whatever its kind.
enum Slot : u32 { kPhaseSlot = 1, kStateSlot, kHookSlot, kKeepSlot, kDirtySlot, kUnsetSlot, kQuerySlot };

// Gives both sides of the comparison the same callees, phase tables and frame limits; each case
// then sets just the item's own words.
struct Bow : Bench {
  Bow() : Bench(guest_code_item_hestor_bow_phases(), {"vantor/it/kinds/ithestorbow"}) {
    port(0x800ECBC4, stand_in<0x800ECBC4, kPhaseSlot, 1>, r3);
    port(0x800FB394, stand_in<0x800FB394, kPhaseSlot, 1>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x802694CC, stand_in<0x802694CC, kHookSlot, 1>, none);
    port(0x80268DD4, stand_in<0x80268DD4, kKeepSlot, 1, 1>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    port(0x800ECC6C, stand_in<0x800ECC6C, kUnsetSlot, 1>, none);
    port(0x800FB444, stand_in<0x800FB444, kUnsetSlot, 1>, none);
    port(0x800ECCCC, stand_in<0x800ECCCC, kQuerySlot, 1>, r3);
    port(0x800FB470, stand_in<0x800FB470, kQuerySlot, 1>, r3);
    // The first table is indexed by phase and gives the state that already shows it, the second
    // the state it continues from. No case uses state 9, so phases 0, 3 and 6 can never continue.
    const u32 already[] = {0, 1, 2, 3, 4, 5, 6};
    const u32 continues[] = {9, 0, 1, 9, 3, 4, 9};
    for (u32 i = 0; i < 7; ++i) {
      word(0x803F6F08 + 4 * i, already[i]);
      word(0x803F6F24 + 4 * i, continues[i]);
    }
    // The two frame limits. The cases sit on them and to either side: 7.5, 12, 20, 29, 30 and 31.
    put(0x804DCF40, 12.0f);
    put(0x804DCF44, 30.0f);
    put(kItem + 0xDD4, 1.25f);
  }
};

TEST(HestorBowLockstep, FollowPickUpAndEnd) {
  Bow b;
  struct Case {
    const char* what;
    u32 kind, holder, owner, state, phase, query, flags;
    f32 frame;
  };
  // In the second case phase 2 meets state 1: the first table gives 2, which differs, and the
  // second gives 1, which matches, so the old frame is kept. In the third, state 4 matches neither
  // and the animation restarts.
  const Case cases[] = {
      {"already in the phase", 76, kHolder, kHolder, 2, 2, 0, 0, 20.0f},
      {"continues at the old frame", 77, kHolder, kHolder, 1, 2, 0, 0x40, 20.0f},
      {"restarts", 142, kHolder, kHolder, 4, 2, 1, 0x800040, 20.0f},
      {"the copy continues", 143, kHolder, kHolder, 3, 4, 0x80000000, 0, 7.5f},
      {"phase 0 picked up", 76, kHolder, kHolder, 5, 0, 0, 0, 31.0f},
      {"phase 3 picked up", 143, kHolder, kHolder, 2, 3, 0, 0, 12.0f},
      {"phase 6 picked up", 76, kHolder, kHolder, 5, 6, 0, 0x2000000, 29.0f},
      {"phase 1 picked up", 76, kHolder, kHolder, 1, 1, 0, 0, 12.0f},
      {"a kind without a phase", 100, kHolder, kHolder, 2, 0, 0, 0, 12.0f},
      {"another holder", 76, kHolder, kOwner, 2, 2, 0, 0, 20.0f},
      {"no holder", 142, 0, 0, 5, 2, 0, 0, 30.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Comes before the writes below, so that nothing from the last case carries over.
    b.reset();
    b.word(kItem + 0x10, k.kind);
    b.word(kItem + 0xDD8, k.holder);
    b.word(kItem + 0x518, k.owner);
    b.word(kItem + 0x24, k.state);
    // These flags decide whether scaling marks the root joint, which the pick-up and the animation
    // both do.
    b.word(kRoot + 0x14, k.flags);
    b.put(kItem + 0x5CC, k.frame);
    // Queued three times so that repeated asks within a case get the same phase.
    b.answers(kPhaseSlot, {k.phase, k.phase, k.phase});
    b.answers(kQuerySlot, {k.query});
    // All three entry points run in every case, so a case named for one also tries its values on
    // the others.
    b.check("follow", kFollow, {kGObj});
    b.check("picked up", kPickedUp, {kGObj});
    b.check("animation", kAnim5, {kGObj});
  }
}

}  // namespace
}  // namespace item_hestor_bow_phases_lockstep_test
}  // namespace korv::game::item_hestor_bow_phases_lockstep_test
