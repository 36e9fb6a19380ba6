// The castle's short-lived animated objects: one that plays up to four
// animations in phases while the camera quakes, and a one-shot object with
// a camera subject, a stage item and a sound, gone when its animation ends.
#include "game/tu/vantor__gr__grcastle/castle.h"

namespace korv::game::tu::u_vantor_gr_grcastle {

namespace {
// Runs two kinds of animated object, each through a set-up function and an update function that
// take the object in r3 and keep their state in its user-data record. The phased object steps
// through four animations by countdown and requests a quake on each update. The one-shot object
// holds an item and a camera box until its animation ends, then gives both up. Set-up must come
// first, because the updates read the fields it fills.
constexpr u32 kPhase = 0xC4, kPhaseLeft = 0xC8;
constexpr u32 kPhaseLengths = 0x12C;  // four s16
// These offsets overlap the phase fields above, so a record belongs to one kind of object only.
constexpr u32 kItem = 0xC4, kCamera = 0xC8;
constexpr u32 kOneShotExtents = 0x134;

// Phase 3 reads at 0x12C + 6 = 0x132, the last entry; callers must keep the phase within 0 to 3.
u16 phase_length(Cpu& cpu, u32 record) {
  const u32 p = params(cpu);
  return rt::read16(cpu, p + kPhaseLengths + 2 * rt::read32(cpu, record + kPhase));
}
}  // namespace

void grCastle_801CE7E8(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CE7E8;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = user_data(cpu, object);
  call_from<F, at::Ground_InitMapColl>(cpu, {root_joint(cpu, object), rt::read32(cpu, record + ground::map_index)});
  // Must precede phase_length, which reads the phase back from the record.
  rt::write32(cpu, record + kPhase, 0);
  rt::write16(cpu, record + kPhaseLeft, phase_length(cpu, record));
  call_from<F, at::grAnime_801C8138>(
      cpu, {object, rt::read32(cpu, record + ground::map_index), rt::read32(cpu, record + kPhase)});
}

void grCastle_801CE860(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CE860;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = user_data(cpu, object);
  // Phase 3 is the last: it no longer counts down, which also keeps the table index in range.
  if (i32(rt::read32(cpu, record + kPhase)) <= 2) {
    const u32 t = s16_at(cpu, record + kPhaseLeft);
    rt::write16(cpu, record + kPhaseLeft, u16(t - 1));
    // Tests the value from before the decrement, so a length of 2 is seen as 2, 1, 0, -1 and the
    // phase advances on the fourth update.
    if (i32(t) < 0) {
      rt::write32(cpu, record + kPhase, rt::read32(cpu, record + kPhase) + 1);
      call_from<F, at::grAnime_801C8138>(
          cpu, {object, rt::read32(cpu, record + ground::map_index), rt::read32(cpu, record + kPhase)});
      rt::write16(cpu, record + kPhaseLeft, phase_length(cpu, record));
    }
  }
  call_from<F, at::Camera_RequestQuake>(cpu, {1, 0});
}

void grCastle_801CE8E8(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CE8E8;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 record = user_data(cpu, object);
  call_from<F, at::Ground_InitMapColl>(cpu, {root_joint(cpu, object), rt::read32(cpu, record + ground::map_index)});
  call_from<F, at::grAnime_801C8138>(cpu, {object, rt::read32(cpu, record + ground::map_index), 0});
  const u32 box = call_from<F, at::Camera_80029044>(cpu, {2});
  rt::write32(cpu, record + kCamera, box);
  // The box may be zero; it is stored regardless, so the update can tell there is nothing to
  // release.
  if (box != 0) copy_camera_extents(cpu, box, kOneShotExtents);
  const u32 joint = call_from<F, at::Ground_801C3FA4>(cpu, {object, 0});
  rt::write32(cpu, record + kItem,
              call_from<F, at::grMaterial_801C8CFC>(cpu, {0, 4, record, joint, at::fn_801CE9DC, 0, 0}));
  call_from<F, at::it_80275414>(cpu, {rt::read32(cpu, record + kItem)});
  call_from<F, at::Ground_801C5440>(cpu, {record, 0, 340004});
}

void grCastle_801CE9E8(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CE9E8;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The scratch space at r1 + 0x18 lies in the frame just entered, so the frame must come first.
  follow_with_camera<F>(cpu, object, kCamera, cpu.regs.gpr[1] + 0x18);
  if (call_from<F, at::grAnime_801C83D0>(cpu, {object, 0, 1}) == 0) return;
  u32 record = user_data(cpu, object);
  if (const u32 item = rt::read32(cpu, record + kItem); item != 0) call_from<F, at::grMaterial_801C8CDC>(cpu, {item});
  // Cleared after release so the record keeps no stale item.
  rt::write32(cpu, user_data(cpu, object) + kItem, 0);
  record = user_data(cpu, object);
  if (const u32 box = rt::read32(cpu, record + kCamera); box != 0) {
    call_from<F, at::Camera_800290D4>(cpu, {box});
    rt::write32(cpu, user_data(cpu, object) + kCamera, 0);
  }
  // Comes last, as the steps above still need the object's record.
  call_from<F, at::Ground_801C4A08>(cpu, {object});
}

}  // namespace korv::game::tu::u_vantor_gr_grcastle
