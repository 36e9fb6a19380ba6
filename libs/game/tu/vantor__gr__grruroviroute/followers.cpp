// The rurovi route's follower object, which keeps four stage joints at their
// offsets from the player-1 fighter and widens the camera bounds at its
// set-up, and its scenery object.
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/route_followers.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grruroviroute/fields.h"
#include "game/tu/vantor__gr__grruroviroute/ports.h"

namespace korv::game::tu::u_vantor_gr_grruroviroute {

namespace {

namespace fo = follower;

constexpr u32 kBase = 148;
constexpr u32 kGetVectorLine = 980, kSetXLine = 932, kSetYLine = 947;
// The shared helpers walk the entries with their own layout constants while grRuroviRoute_802078F0
// uses the ones in fields.h. A mismatch would make one side read offsets as joints, so it stops
// the build.
static_assert(fo::kEntrySize == route_follower::kEntrySize && fo::kJoint == route_follower::kJoint &&
              fo::kEntries == route_follower::kCount);
constexpr f64 kWiden = 1.5;
constexpr u32 kSmallestScaleBits = 0x38D1B717;  // 0.0001

// One camera bound widened around the camera offset's coordinate.
template <u32 Getter, u32 Setter>
void widen(Cpu& cpu, f64 centre) {
  // The getter leaves the bound in f1, which is read before the setter's own arguments are loaded.
  // With a bound of 100 and a centre of 20 the setter gets 1.5 * 80 = 120, a distance from the
  // centre that is not added back to it.
  call_from<kBody, Getter>(cpu);
  call_with_floats(cpu, Setter, {}, {ppc::fmuls(kWiden, ppc::fsubs(cpu.regs.fpr[1].ps0, centre))});
}

}  // namespace

void grRuroviRoute_80207634(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 camera = cpu.regs.gpr[1] + 12, base = cpu.regs.gpr[1] + 36;
  const u32 base_joint = call_from<kBody, at::Ground_801C2CF4, 0>(cpu, {kBase});
  // Without the base joint there is nothing to measure offsets from, so the entries' joints are
  // cleared and the per-frame function passes over them.
  if (base_joint != 0) {
    if (base == 0) call_from<kBody, at::__assert, 0>(cpu, {at::lbl_804D47F8, kGetVectorLine, at::lbl_803E58B4});
    copy_words(cpu, base, base_joint + tul_jobj::translate, 12);
    // The offsets are kept relative to the base joint's translation, and the per-frame function
    // later adds the fighter's position to them in its place.
    keep_follower_offsets<1, 1>(cpu, kJointTexts, at::lbl_803E58B4, gp + fo::entries, base);
  } else {
    clear_follower_joints(cpu, gp + fo::entries);
  }
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  // The camera offset is read once, ahead of the four setters, so all four bounds are widened
  // around the same centre: y for top and bottom, x for left and right.
  call_from<kBody, at::Stage_UnkSetVec3TCam_Offset>(cpu, {camera});
  widen<at::Stage_GetCamBoundsTopOffset, at::Ground_801C3880>(cpu, f32_at(cpu, camera + 4));
  widen<at::Stage_GetCamBoundsBottomOffset, at::Ground_801C3890>(cpu, f32_at(cpu, camera + 4));
  widen<at::Stage_GetCamBoundsLeftOffset, at::Ground_801C38A0>(cpu, f32_at(cpu, camera));
  widen<at::Stage_GetCamBoundsRightOffset, at::Ground_801C38AC>(cpu, f32_at(cpu, camera));
}

// The record pointer lives in the frame's word at +8, as the guest keeps it.
void grRuroviRoute_802078F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 cursor = cpu.regs.gpr[1] + 8, fighter_at = cpu.regs.gpr[1] + 12;
  // This word advances by 16 per entry while the 0xC4 offset is added at each use, so entry 2 is
  // read at record + 32 + 0xC4.
  rt::write32(cpu, cursor, gobj_user_data(cpu, cpu.regs.gpr[3]));
  const u32 fighter = call_from<kBody, at::Ground_GetP1Fighter>(cpu);
  if (fighter == 0) return;
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, fighter_at});
  call_from<kBody, at::Ground_801C0498>(cpu);
  const f64 s = cpu.regs.fpr[1].ps0;
  // Scales of 0.0001 or less count as 1, which avoids dividing by zero or by a tiny number. A
  // scale of 2 gives 0.5.
  const f64 inv = fcmp_greater(cpu.regs, s, ppc::single_to_double(kSmallestScaleBits)) ? ppc::fdivs(1.0, s) : 1.0;
  for (u32 k = 0; k < follower::kEntries; ++k) {
    const u32 p = rt::read32(cpu, cursor);
    const u32 e = p + follower::entries;
    // A zero joint marks an unused entry, which is passed over while the cursor still moves on.
    if (rt::read32(cpu, e + follower::kJoint) != 0) {
      // Offset and fighter position are added first and the sum is then divided by the scale:
      // offset 10, fighter at 30 and scale 2 give 20. Only x and y are written, so each joint
      // keeps its own depth.
      const f64 x = ppc::fmuls(inv, ppc::fadds(f32_at(cpu, e), f32_at(cpu, fighter_at)));
      set_joint_single<kBody, 0, 0>(cpu, kJointTexts, rt::read32(cpu, rt::read32(cpu, cursor) + follower::entries + follower::kJoint),
                                    tul_jobj::translate, x, kSetXLine);
      const f64 y = ppc::fmuls(inv, ppc::fadds(f32_at(cpu, e + 4), f32_at(cpu, fighter_at + 4)));
      set_joint_single<kBody, 1, 1>(cpu, kJointTexts, rt::read32(cpu, rt::read32(cpu, cursor) + follower::entries + follower::kJoint),
                                    tul_jobj::translate + 4, y, kSetYLine);
    }
    rt::write32(cpu, cursor, rt::read32(cpu, cursor) + follower::kEntrySize);
  }
}

void grRuroviRoute_80207A98(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gobj_user_data(cpu, gobj) + ground::map_index), 0});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
}

}  // namespace korv::game::tu::u_vantor_gr_grruroviroute
