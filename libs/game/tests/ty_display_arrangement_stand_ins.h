#pragma once
// Stand-ins shared by the trophy display arrangements' lockstep tests, kept in
// guest memory so that both runs of a check see the same: a clearing memzero,
// a trophy choice that writes the test's slots, and a model builder that
// gives each trophy its GObj (none for one trophy), each logged.
#include "item_kind_lockstep_stand_ins.h"
#include "rt/access.h"

namespace korv::game::ty_display_arrangement_stand_ins {

namespace lk = item_kind_lockstep;

inline constexpr u32 kMemzero = 0x8000C160, kChoose = 0x80318B1C, kBuild = 0x8031BC54;
inline constexpr u32 kLayout = 0x80A40000, kState = 0x80A42000, kJoints = 0x80A43000;
inline constexpr u32 kChosen = 0x80A48000;  // the slots the choice writes, 301 entries
inline constexpr u32 kGObjs = 0x80A50000;   // trophy t's GObj at kGObjs + 0x100 t, its joint 0x80 further
inline constexpr u32 kNoModel = 3;          // the trophy whose model is not made

inline void clear_then_log(rt::Cpu& c) {
  for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
  lk::stand_in<kMemzero, 2>(c);
}
inline void choose_the_test_slots(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3];
  for (u32 k = 0; k < n && k < 301; ++k) {
    rt::write32(c, kLayout + 0x14 + 8 * k, rt::read32(c, kChosen + 8 * k));
    rt::write32(c, kLayout + 0x18 + 8 * k, rt::read32(c, kChosen + 8 * k + 4));
  }
  lk::stand_in<kChoose, 1>(c);
}
inline void build_model(rt::Cpu& c) {
  const u32 t = c.regs.gpr[3];
  lk::stand_in<kBuild, 1>(c);
  c.regs.gpr[3] = t == kNoModel ? 0 : kGObjs + 0x100 * t;
}

// The records' globals, and each model's joint with flags by trophy: none,
// no marking, already dirty, user matrix and dirty, user matrix.
inline void set_records_and_models(rt::Cpu& c) {
  rt::write32(c, 0x804D6F10, kJoints);
  rt::write32(c, 0x804D6F14, kLayout);
  rt::write32(c, 0x804D6F18, kState);
  const u32 flags[] = {0, 0x02000000, 0x40, 0x00800040, 0x00800000};
  for (u32 t = 0; t < 40; ++t) {
    rt::write32(c, kGObjs + 0x100 * t + 0x28, kGObjs + 0x100 * t + 0x80);
    rt::write32(c, kGObjs + 0x100 * t + 0x80 + 0x14, flags[t % 5]);
  }
}

}  // namespace korv::game::ty_display_arrangement_stand_ins
