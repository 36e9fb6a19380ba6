// The collision-joint callbacks: the collapsing floors of segment objects 2
// and 4 start when a fighter lands on them, and every touch of a watched
// joint by player 1's fighter is reported to map object 10.
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_argument.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gr__grkrossik/krossik_steps.h"
#include "game/tu/vantor__gr__grkrossik/ports.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

namespace {

constexpr u32 kTouchKindByte = 0x34;
constexpr u32 kFighterTouch = 1;
constexpr u32 kCourseObject = 10;

// The animations under joint index `field` of the floor run from frame 0
// (the K-th calls of each animation step; the index read again per call).
template <u32 K>
void restart_animations(Cpu& cpu, u32 g, u32 field) {
  rt::Regs& r = cpu.regs;
  set_fpr(r, 1, 1.0);
  call_from<kBody, at::grAnime_801C7A04, K>(cpu, {g, u32(s16_at(cpu, field)), 7});
  set_fpr(r, 1, 0.0);
  call_from<kBody, at::grAnime_801C7B24, K>(cpu, {g, u32(s16_at(cpu, field)), 7});
  call_from<kBody, at::grAnime_801C78FC, K>(cpu, {g, u32(s16_at(cpu, field)), 7});
}

// A floor of segment object `object` at `floor` in its Ground record.
void floor_touched(Cpu& cpu, u32 floor, u32 object) {
  rt::Regs& r = cpu.regs;
  const u32 args[5] = {r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]};
  const f64 amount = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 f = args[0] + floor;
  namespace cf = collapse_floor;
  if (((rt::read8(cpu, args[2] + kTouchKindByte) >> 3) & 0xF) == kFighterTouch && rt::read16(cpu, f + cf::state) == 0) {
    const u32 g = call_from<kBody, at::Ground_GetMapGObj>(cpu, {object});
    rt::write16(cpu, f + cf::state, 1);
    rt::write16(cpu, f + cf::timer, 0);
    restart_animations<0>(cpu, g, f + cf::anim_joint);
    if (s16_at(cpu, f + cf::anim_joint2) != -1) restart_animations<1>(cpu, g, f + cf::anim_joint2);
  }
  set_fpr(r, 1, float_argument(amount));
  call_from<kBody, at::onJointCollision>(cpu, {args[0], args[1], args[2], args[3], args[4]});
}

}  // namespace

void fn_801F9338(Cpu& cpu) { floor_touched(cpu, segment::floor_a, 2); }
void fn_801F9448(Cpu& cpu) { floor_touched(cpu, segment::floor_b, 2); }
void fn_801F9558(Cpu& cpu) { floor_touched(cpu, segment::floor, 4); }

void onJointCollision(Cpu& cpu) {
  const u32 coll = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 p1 = call_from<kBody, at::Ground_GetP1Fighter>(cpu);
  if (p1 != rt::read32(cpu, coll)) return;
  const u32 g = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kCourseObject});
  if (g == 0 || gobj_user_data(cpu, g) == 0) return;
  set_byte_bits(cpu, gobj_user_data(cpu, g) + scroll::course_flags, scroll::kTouchRequest);
}

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
