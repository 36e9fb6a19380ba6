// The jungle stage's simpler map objects: animated scenery, crumbling
// platforms that fall after too long a contact, too long a life or when
// another object hangs below them, one-shot objects that remove themselves,
// and the position queries they use.
#include "game/shared/conversion_slots.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grmobrath/mobrath.h"

namespace korv::game::tu::u_vantor_gr_grmobrath {
namespace {

// A crumbling platform's record.
namespace platform {
constexpr u32 state = 0xC4, contact_mark = 0xC6, contacts = 0xC8, age = 0xCA, offset = 0xCC;
constexpr u32 floor_mark = 0xD0, ceiling_mark = 0xD4;
}  // namespace platform

constexpr u32 kOffset = 0xCC;          // a one-shot object's horizontal offset
constexpr u32 kLowMark = 0xC7C34F80;   // -99999.0
constexpr u32 kHighMark = 0x7F7FFFFF;  // the largest single
constexpr u32 kTouchKind = 2;
constexpr u32 kCarrier = 11;

constexpr f64 kBelowNear = -100.0, kBelowFar = -150.0, kSideSquared = 6400.0;

// The random offsets: a × u + b, fused in double and rounded once.
inline f64 wide_offset(f64 u) { return ppc::frsp(ppc::fmadd(45.0, u, -15.0)); }
inline f64 middle_offset(f64 u) { return ppc::frsp(ppc::fmadd(20.0, u, -10.0)); }
inline f64 narrow_offset(f64 u) { return ppc::frsp(ppc::fmul(9.0, u)); }

inline f64 randf(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

// Translation X of the root joint set to the record's offset.
template <u32 Caller>
void place_at_offset(Cpu& cpu, u32 gobj, u32 record) {
  set_joint_single<Caller, 0, 0>(cpu, kJointTexts, word(cpu, gobj + tul_gobj::object), tul_jobj::translate,
                                 f32_at(cpu, record + kOffset), joint_line::set_translation_x);
}

bool has_position_by_joint(u32 id) { return id == 1 || id == 2 || id == 7 || id == 8 || id == 9; }

}  // namespace

// Scenery with a draw flag: animation 0 and render pass 1.
void grMobrath_801D5FE4(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D5FE4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = record_of(cpu, gobj);
  call_args<F, at::grAnime_801C8138>(cpu, gobj, map_id(cpu, record), 0);
  const u32 pass = record + ground::render_pass;
  rt::write8(cpu, pass, u8((rt::read8(cpu, pass) & 0x1F) | 0x20));
}

// Crumbling platform on-init: appearing, at a random offset.
void grMobrath_801D6074(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D6074;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = record_of(cpu, gobj);
  call_args<F, at::grAnime_801C8138>(cpu, gobj, map_id(cpu, record), 0);
  for (const u32 field : {platform::state, platform::contact_mark, platform::contacts, platform::age})
    set_s16(cpu, record + field, 0);
  set_word(cpu, record + platform::floor_mark, kLowMark);
  set_word(cpu, record + platform::ceiling_mark, kHighMark);
  const u32 id = map_id(cpu, record);
  call_from<F, at::TUL_Randf>(cpu);
  store_f32(cpu, record + platform::offset, id == 1 ? wide_offset(randf(cpu)) : narrow_offset(randf(cpu)));
  place_at_offset<F>(cpu, gobj, record);
}

// Crumbling platform per frame: appearing, solid (ageing and counting
// contacts), falling, then gone.
void grMobrath_801D6198(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D6198;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = record_of(cpu, gobj);
  const u32 joint_id = map_id(cpu, record) == 1 ? 0 : 1;
  switch (s16_at(cpu, record + platform::state)) {
    case 0:
      if (call_args<F, at::grAnime_801C83D0, 0>(cpu, gobj, 0, 1) == 0) return;
      call_args<F, at::Ground_InitMapColl>(cpu, word(cpu, gobj + tul_gobj::object), map_id(cpu, record));
      call_args<F, at::Ground_UpdateMapColl>(cpu, gobj);
      call_args<F, at::mpJointListAdd>(cpu, joint_id);
      call_args<F, at::mpJointSetCb1>(cpu, joint_id, record, at::fn_801D7E60);
      set_s16(cpu, record + platform::state, 1);
      return;
    case 1: {
      set_s16(cpu, record + platform::age, s16_at(cpu, record + platform::age) + 1);
      if (s16_at(cpu, record + platform::contacts) == s16_at(cpu, record + platform::contact_mark)) {
        set_s16(cpu, record + platform::contact_mark, 0);
        set_s16(cpu, record + platform::contacts, 0);
      } else {
        set_s16(cpu, record + platform::contacts, s16_at(cpu, record + platform::contact_mark));
      }
      const i32 mark = s16_at(cpu, record + platform::contact_mark);
      bool falls = int_to_float<F>(cpu, 0, u32(mark), true) > param_f32(cpu, param::contact_limit);
      if (!falls) {
        const i32 age = s16_at(cpu, record + platform::age);
        falls = int_to_float<F>(cpu, 1, u32(age), true) > param_f32(cpu, param::age_limit);
      }
      if (!falls) falls = call_args<F, at::grMobrath_801D7F78>(cpu, gobj) != 0;
      if (!falls) return;
      call_args<F, at::grAnime_801C8138>(cpu, gobj, map_id(cpu, record), 1);
      call_args<F, at::mpLib_80057BC0>(cpu, joint_id);
      call_args<F, at::mpJointClearCb1>(cpu, joint_id);
      set_s16(cpu, record + platform::state, 2);
      return;
    }
    case 2:
      if (call_args<F, at::grAnime_801C83D0, 1>(cpu, gobj, 0, 1) != 0) call_args<F, at::Ground_801C4A08>(cpu, gobj);
      return;
    default: return;
  }
}

// One-shot object on-init: animation 0 with its flag cleared for all kinds,
// at a random offset by map id.
void grMobrath_801D637C(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D637C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = record_of(cpu, gobj);
  call_args<F, at::grAnime_801C8138>(cpu, gobj, map_id(cpu, record), 0);
  call_args<F, at::grAnime_801C78FC>(cpu, gobj, 0, 7);
  f64 offset;
  if (map_id(cpu, record) == 7) {
    call_from<F, at::TUL_Randf, 0>(cpu);
    offset = wide_offset(randf(cpu));
  } else {
    const u32 id = map_id(cpu, record);
    call_from<F, at::TUL_Randf, 1>(cpu);
    offset = id == 8 ? middle_offset(randf(cpu)) : narrow_offset(randf(cpu));
  }
  store_f32(cpu, record + kOffset, offset);
  place_at_offset<F>(cpu, gobj, record);
}

// One-shot object per frame: removed once either end test reports the end.
void grMobrath_801D64BC(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D64BC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_args<F, at::grAnime_801C83D0>(cpu, gobj, 0, 1) == 0 &&
      call_args<F, at::grAnime_801C84A4>(cpu, gobj, 0, 1) == 0)
    return;
  call_args<F, at::Ground_801C4A08>(cpu, gobj);
}

// A crumbling platform's contact: a touch of kind 2 marks this frame.
void fn_801D7E60(Cpu& cpu) {
  if (cpu.regs.gpr[7] != kTouchKind) return;
  const u32 record = cpu.regs.gpr[3];
  set_s16(cpu, record + platform::contact_mark, s16_at(cpu, record + platform::contacts) + 1);
}

// Position of a map object: world position of model joint 2 for the
// platforms and one-shot objects, the root's translation for an item
// carrier; r3 = the vector, or 0 without one.
void grMobrath_801D7E78(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D7E78;
  const u32 gobj = cpu.regs.gpr[3], vector = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = record_of(cpu, gobj);
  cpu.regs.gpr[3] = 0;
  if (record == 0) return;
  if (has_position_by_joint(map_id(cpu, record))) {
    const u32 joint = call_args<F, at::Ground_801C3FA4>(cpu, gobj, 2);
    if (joint == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    call_args<F, at::lb_8000B1CC>(cpu, joint, 0, vector);
    cpu.regs.gpr[3] = vector;
    return;
  }
  if (map_id(cpu, record) != kCarrier) return;
  const u32 root = word(cpu, gobj + tul_gobj::object);
  if (root == 0) return;
  if (vector == 0)
    call_args<F, at::__assert>(cpu, at::lbl_804D461C, joint_line::get_translation_checked, at::lbl_803E19F4);
  copy_words(cpu, vector, root + tul_jobj::translate, 12);
  cpu.regs.gpr[3] = vector;
}

// Fall test: whether another positioned map object hangs 100 to 150 below
// this one, less than 80 to the side.
void grMobrath_801D7F78(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D7F78;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 mine = sp + 0x24, theirs = sp + 0x18;
  if (call_args<F, at::grMobrath_801D7E78, 0>(cpu, gobj, mine) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  for (u32 g = word(cpu, word(cpu, at::TUL_GObjPLinkHead) + 0x14); g != 0; g = word(cpu, g + tul_gobj::p_next)) {
    if (g == gobj) continue;
    if (call_args<F, at::grMobrath_801D7E78, 1>(cpu, g, theirs) == 0) continue;
    const f64 dz = ppc::fsubs(f32_at(cpu, theirs + 8), f32_at(cpu, mine + 8));
    if (!(dz < kBelowNear && dz > kBelowFar)) continue;
    const f64 dx = ppc::fsubs(f32_at(cpu, theirs), f32_at(cpu, mine));
    if (ppc::fmuls(dx, dx) < kSideSquared) {
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  cpu.regs.gpr[3] = 0;
}

// Whether a position lies above a joint's world position.
void grMobrath_801D844C(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D844C;
  const u32 position = cpu.regs.gpr[3], joint = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  call_args<F, at::lb_8000B1CC>(cpu, joint, 0, sp + 0x14);
  cpu.regs.gpr[3] = f32_at(cpu, position + 4) > f32_at(cpu, sp + 0x18) ? 1 : 0;
}

}  // namespace korv::game::tu::u_vantor_gr_grmobrath
