// The castle's visiting hazard: it arrives followed by the camera, brings
// out its attached object aimed by its kind, and when its animation has run
// leaves with a departure object and a burst, re-arming the spawner.
#include "game/tu/vantor__gr__grcastle/castle.h"

namespace korv::game::tu::u_vantor_gr_grcastle {

namespace {

namespace hazard {
constexpr u32 kFlags = 0xC4;
constexpr u8 kLeaving = 0x80;
// The first three are s16 values; kAttached and kItem are words in which zero means there is none
// at the moment.
constexpr u32 kKind = 0xC6, kDeparture = 0xC8, kAttachDelay = 0xCA, kAttached = 0xCC, kItem = 0xD0;
// kController is filled in by the spawner after the hazard's setup has run, so it must not be read
// during setup.
constexpr u32 kController = 0xD4, kCamera = 0xD8;
}  // namespace hazard

namespace visit {
// kNextFixed and kNextRange time the visit after this one; the first visit uses the fields at 0x08
// and 0x0A instead.
constexpr u32 kNextFixed = 0x0C, kNextRange = 0x0E, kDepartureDelay = 0x58;
constexpr u32 kAttachHeight = 0x110, kEndValue = 0x114, kCameraExtents = 0x118;
}  // namespace visit

// Depends on the record's kind being set. Kind 3 gives 0x5C + 3 * 20 = 0x98 from the start of the
// parameter block.
u32 kind_record(Cpu& cpu, u32 record) {
  return params(cpu) + param::kHazardKinds + param::kHazardKindBytes * s16_at(cpu, record + hazard::kKind);
}

// The departure object's translation: the joint header's form that marks
// through the fighter library's dirty step.
template <u32 F>
void set_departure_translation(Cpu& cpu, u32 joint, u32 vector) {
  check_joint_step<F, 0>(cpu, kJointTexts, joint, 916, vector, 917, texts::kNullVector);
  rt::guest_memmove(cpu, joint + tul_jobj::translate, vector, 12);
  // A joint that carries the no-dirty flag gets its new translation without being marked.
  if ((rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty) == 0)
    call_from<F, at::TUL_JObjSetMtxDirty>(cpu, {joint});
}

}  // namespace

// Prepares the hazard's record, its camera subject and its item. The attached object is left out
// until the delay set here has run down in grCastle_801CE578.
void grCastle_801CE260(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CE260;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 record = user_data(cpu, object);
  call_from<F, at::Ground_InitMapColl>(cpu, {root_joint(cpu, object), rt::read32(cpu, record + ground::map_index)});
  call_from<F, at::grAnime_801C8138>(cpu, {object, rt::read32(cpu, record + ground::map_index), 0});
  clear_byte_bits(cpu, record + hazard::kFlags, hazard::kLeaving);
  // The kind comes from the map id, so id 8 is kind 0 and id 16 is kind 8. It has to be stored
  // before kind_record is used for the attach delay below.
  rt::write16(cpu, record + hazard::kKind, u16(rt::read32(cpu, record + ground::map_index) - 8));
  rt::write32(cpu, record + hazard::kAttached, 0);
  rt::write16(cpu, record + hazard::kAttachDelay, rt::read16(cpu, kind_record(cpu, record)));
  const u32 box = call_from<F, at::Camera_80029044>(cpu, {2});
  rt::write32(cpu, record + hazard::kCamera, box);
  // The camera may give no subject; the zero is kept in kCamera, and the later steps test for it.
  if (box != 0) copy_camera_extents(cpu, box, visit::kCameraExtents);
  call_from<F, at::grMaterial_801C94D8>(cpu, {root_joint(cpu, object)});
  const u32 joint = call_from<F, at::Ground_801C3FA4>(cpu, {object, 0});
  rt::write32(cpu, record + hazard::kItem,
              call_from<F, at::grMaterial_801C8CFC>(cpu, {0, 3, record, joint, at::fn_801CE3A0, 0, 0}));
  call_from<F, at::it_80275414>(cpu, {rt::read32(cpu, record + hazard::kItem)});
  call_from<F, at::Ground_801C5440>(cpu, {record, 0, 340005});
}

// Places the attached object at a point offset from the hazard's joint 1 and turns it by the
// rotation stored for the hazard's kind.
void grCastle_801CE3AC(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CE3AC;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 record = user_data(cpu, object);
  const u32 attached = rt::read32(cpu, record + hazard::kAttached);
  if (attached == 0) return;
  const u32 a = root_joint(cpu, rt::read32(cpu, record + hazard::kAttached));
  const u32 q = sp + 0x30, o = sp + 0x18, p = sp + 0x24;
  copy_words(cpu, q, at::grCs_803B7EB8, 16);
  // The offset has just a height, taken from the parameter block; x and z are zero.
  store_f32(cpu, o + 8, 0.0);
  store_f32(cpu, o, 0.0);
  rt::write32(cpu, o + 4, rt::read32(cpu, params(cpu) + visit::kAttachHeight));
  const u32 joint = call_from<F, at::Ground_801C3FA4>(cpu, {object, 1});
  call_from<F, at::lb_8000B1CC>(cpu, {joint, o, p});
  set_translation<F, 0, 0>(cpu, a, p);
  // Replaces the first three words of the rotation with those at +8, +12 and +16 of the kind's
  // record.
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, q + 4 * i, rt::read32(cpu, kind_record(cpu, record) + 8 + 4 * i));
  set_rotation<F, 1, 2>(cpu, a, q);
}

// One update of the hazard in two phases. Until the animation has run, it follows with the camera
// and brings out the attached object after its delay; then kLeaving is set, and once the departure
// delay is over the hazard makes its exit and gives everything back.
void grCastle_801CE578(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CE578;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 sp = cpu.regs.gpr[1];
  const u32 v = sp + 0x48, w = sp + 0x3C;
  follow_with_camera<F>(cpu, object, hazard::kCamera, v);

  u32 record = user_data(cpu, object);
  if (rt::read32(cpu, record + hazard::kAttached) == 0) {
    const u32 t = s16_at(cpu, record + hazard::kAttachDelay);
    rt::write16(cpu, record + hazard::kAttachDelay, u16(t - 1));
    // Like the spawner, tests the value from before the decrement, so a delay of 0 acts on the
    // second update.
    if (i32(t) < 0) {
      // The result must be stored before grCastle_801CE3AC runs, because that port finds the
      // object through kAttached. A zero result leaves the field empty, and the next update tries
      // again.
      rt::write32(cpu, record + hazard::kAttached, call_from<F, at::grCastle_801CD4D0, 0>(cpu, {2}));
      call_from<F, at::Ground_801C53EC>(cpu, {340006});
      call_from<F, at::grCastle_801CE3AC>(cpu, {object});
    }
  }

  record = user_data(cpu, object);
  if (rt::read8(cpu, record + hazard::kFlags) & hazard::kLeaving) {
    const u32 t = s16_at(cpu, record + hazard::kDeparture);
    rt::write16(cpu, record + hazard::kDeparture, u16(t - 1));
    // While the departure delay runs, nothing below happens, but the camera has already been
    // updated above.
    if (i32(t) >= 0) return;
    if (const u32 item = rt::read32(cpu, record + hazard::kItem); item != 0)
      call_from<F, at::grMaterial_801C8CDC>(cpu, {item});
    // Cleared once the item has been given up, so the record no longer refers to it.
    rt::write32(cpu, user_data(cpu, object) + hazard::kItem, 0);
    const u32 departure = call_from<F, at::grCastle_801CD4D0, 1>(cpu, {1});
    if (departure != 0) {
      const u32 k = root_joint(cpu, departure);
      // Call number 1, since follow_with_camera already uses number 0 of this callee for the same
      // port.
      const u32 joint = call_from<F, at::Ground_801C3FA4, 1>(cpu, {object, 0});
      call_from<F, at::lb_8000B1CC, 1>(cpu, {joint, 0, w});
      set_departure_translation<F>(cpu, k, w);
      // The burst starts from the position just given to the departure object. The two words are
      // the bit patterns of the singles 0.1 and about 1.0472.
      call_with_singles<F, at::lb_800119DC>(
          cpu, {w, 180}, {20.0, ppc::single_to_double(0x3DCCCCCD), ppc::single_to_double(0x3F860A92)});
    }
    record = user_data(cpu, object);
    // Reaches the controller's record through the link the spawner stored, then arms it and sets
    // its timer. The history is left alone, so the last three kinds stay excluded from the next
    // draw.
    const u32 spawner = user_data(cpu, rt::read32(cpu, record + hazard::kController));
    set_byte_bits(cpu, spawner + controller::kSpawnFlags, controller::kArmed);
    const u32 range = param_s16(cpu, visit::kNextRange);
    const u32 r = range != 0 ? u32(i32(i16(call_from<F, at::TUL_Randi>(cpu, {range})))) : 0;
    rt::write16(cpu, spawner + controller::kSpawnTimer, u16(r + param_s16(cpu, visit::kNextFixed)));
    record = user_data(cpu, object);
    if (const u32 box = rt::read32(cpu, record + hazard::kCamera); box != 0) {
      call_from<F, at::Camera_800290D4>(cpu, {box});
      // Zeroed so that follow_with_camera would find no subject to write to.
      rt::write32(cpu, user_data(cpu, object) + hazard::kCamera, 0);
    }
    // Comes last because the steps above still read the object's record.
    call_from<F, at::Ground_801C4A08, 0>(cpu, {object});
    return;
  }
  if (call_from<F, at::grAnime_801C83D0>(cpu, {object, 0, 1}) == 0) return;
  record = user_data(cpu, object);
  rt::write16(cpu, record + hazard::kDeparture, u16(param_s16(cpu, visit::kDepartureDelay)));
  // From the next update on the branch above is taken, so the steps here run once per visit.
  set_byte_bits(cpu, record + hazard::kFlags, hazard::kLeaving);
  call_from<F, at::grMaterial_801C9604>(cpu, {object, rt::read32(cpu, params(cpu) + visit::kEndValue), 0});
  record = user_data(cpu, object);
  // kAttached keeps its value, so the test near the top does not bring out a second object while
  // the hazard is leaving.
  if (const u32 attached = rt::read32(cpu, record + hazard::kAttached); attached != 0)
    call_from<F, at::Ground_801C4A08, 1>(cpu, {attached});
  call_from<F, at::Ground_801C5544>(cpu, {user_data(cpu, object), 0});
}

}  // namespace korv::game::tu::u_vantor_gr_grcastle
