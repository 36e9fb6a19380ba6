// The throw states' per-frame callbacks in lockstep against guest code
// written from their steps, in both floating-point modes: the dash slide
// before, at and after its last fast frame; the situation's physics and
// collision; the collision wrappers; and the ground-air switches for every
// light throw id, with the second facing value equal, different or NaN, the
// release running after the switch.
#include "ft_item_throw_bench.h"

namespace korv::game::item_use_bench {
namespace {

constexpr u32 kPhys = 0x80096124, kDashPhys = 0x80096144, kAirPhys = 0x800961B0, kSituationPhys = 0x800961D0,
              kDashDropColl = 0x80096208, kLightColl = 0x80096228, kToAir = 0x80096250, kAirColl = 0x8009634C,
              kToGround = 0x80096374, kHeavyColl = 0x80096470, kSituationColl = 0x80096498;

struct FramesBench : Bench {
  explicit FramesBench(u8 mode)
      : Bench(mode, {&guest_code_ft_item_throw_frames(), &guest_code_ft_item_throw_release()},
              "vantor/ft/kinds/ftCommon/ftCo_ItemThrow", throw_stand_ins()) {
    common(0x404, 0.83f);
    common(0x408, 12.0f);
    common(0x40C, 1.35f);
    fighter(0x128, 1.9f);
    fighter(0x894, 7.0f);
    fighter(0x2344, 1.15f);
    answer(kItemJoint, kJoint);
    answer(kJointPosition, 3.5f);
    release_table(*this, 1.2f, 0.3f, 0.8f, 0.0f);
  }
};

using ThrowFrames = FpModes;

TEST_P(ThrowFrames, PhysicsAndCollisionCallbacks) {
  FramesBench b(GetParam());
  for (const f32 frame : {0.0f, 11.5f, 12.0f, 12.5f, kNaN}) {
    for (const f32 facing : {1.0f, -1.0f}) {
      b.fighter(0x894, frame);
      b.fighter(0x2C, facing);
      b.check(fmt::format("dash frame {} facing {}", frame, facing), kDashPhys);
    }
  }
  for (const u32 air : {0u, 1u, 2u}) {
    for (const u32 answer : {0u, 1u}) {
      const std::string what = fmt::format("situation {} answer {}", air, answer);
      b.word(0xE0, air);
      b.answer(kLanded, answer);
      b.answer(kOnGround, answer);
      b.check(what, kSituationPhys);
      b.check(what, kSituationColl);
    }
  }
  for (const u32 fn : {kPhys, kAirPhys, kDashDropColl, kLightColl, kAirColl, kHeavyColl})
    b.check(fmt::format("{:#x}", fn), fn);
}

TEST_P(ThrowFrames, GroundAirSwitchesById) {
  for (u32 id = 94; id <= 119; ++id) {
    for (const f32 second : {1.0f, -1.0f, kNaN}) {
      for (const u8 flags : {u8(0x00), u8(0x10)}) {
        const std::string what = fmt::format("id {} second facing {} flags {:#x}", id, second, flags);
        SCOPED_TRACE(what);
        FramesBench b(GetParam());
        b.word(0x10, id);
        b.fighter(0x30, second);
        b.byte(0x2210, flags);
        b.check(what, id < 100 || (id >= 108 && id < 112) ? kToAir : kToGround);
        b.word(0x10, id);
        b.byte(0x2210, flags);
        b.check(what, id < 100 || (id >= 108 && id < 112) ? kToGround : kToAir);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ThrowFrames, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::item_use_bench
