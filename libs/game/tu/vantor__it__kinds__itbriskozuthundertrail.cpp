// The six trail items of a thunder ball: each stands on the ball's position
// history at its own distance, points from the next one toward itself, is
// stretched by the ball's speed, flickers every other frame and ends once
// the ball lets it go.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_owner_words.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/left_item_spawn_desc.h"
#include "ppc/fp_arith.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itbriskozuthundertrail {
namespace {

namespace at {
constexpr u32 atan2f = 0x80022C30;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_802AB3F0 = 0x802AB3F0;
constexpr u32 it_802AB468 = 0x802AB468;
constexpr u32 it_802AC43C = 0x802AC43C;
constexpr u32 it_802AC58C = 0x802AC58C;
constexpr u32 it_802AC5D8 = 0x802AC5D8;
constexpr u32 it_802AC604 = 0x802AC604;
constexpr u32 itBriskozuthundertrail_UnkMotion0_Anim = 0x802AC62C;
constexpr u32 itBriskozuthundertrail_UnkMotion0_Phys = 0x802AC6B0;
constexpr u32 itBriskozuthundertrail_UnkMotion0_Coll = 0x802AC8A0;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
}  // namespace at

namespace it = item;

// The trail item's variables.
namespace var {
constexpr u32 script_var0 = 0xDAC, script_var1 = 0xDB0, script_var2 = 0xDB4, script_var3 = 0xDB8;
constexpr u32 flag_word2_top = 0xDCC;  // the byte of flag word 2 that holds 0x10000000
constexpr u32 ball = 0xDD4;            // the ball followed, 0 once let go
constexpr u32 index = 0xDD8;           // 0 .. 5
constexpr u32 flicker = 0xDDC;         // animation steps counted from 0
}  // namespace var

// Game data: the item kind of each trail index.
constexpr u32 kTrailKinds = 0x803F6C18;
constexpr u32 kLastIndex = 5;
constexpr u32 kHidden = 0x10;
constexpr f64 kPi = 3.141592653589793;

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D53F8, 0x804D5400, 0x803F6C30};

void it_802AC43C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], ball = r.gpr[4], point = r.gpr[5], index = r.gpr[6], serial = r.gpr[7];
  const f64 facing = r.fpr[1].ps0;
  if (index > kLastIndex) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 desc = r.gpr[1] + 0x2C;
  fill_left_item_spawn_desc(cpu, desc, word(cpu, kTrailKinds + 4 * index), point, facing, owner, ball, serial);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  for (const u32 v : {var::script_var3, var::script_var2, var::script_var1, var::script_var0}) set_word(cpu, ip + v, 0);
  set_word(cpu, ip + var::ball, ball);
  set_word(cpu, ip + var::index, index);
  set_word(cpu, ip + var::flicker, 0);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  item_kind::clear_flag_word_bit_1000(cpu, ip);
  call_from<kBody, at::it_80272940>(cpu, {gobj});
  for (const u32 axis : {8u, 0u, 4u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  write_byte_bits(cpu, ip + var::flag_word2_top, 0x10, 0);
  if (owner != 0) call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, at::it_802AC604>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

// Let go by its ball: no hitboxes, no ball, no owner.
void it_802AC58C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  call_from<kBody, at::it_802725D4>(cpu, {gobj});
  const u32 ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + var::ball, 0);
  set_word(cpu, ip + it::owner, 0);
  item_kind::clear_flag_word_bit_1000(cpu, ip);
}

void it_802AC5D8(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  set_word(cpu, ip + it::owner, 0);
  item_kind::clear_flag_word_bit_1000(cpu, ip);
}

// Shown on even steps, hidden on odd ones; ends once the ball has let go.
void itBriskozuthundertrail_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 model = jobj_child_or_null(cpu, gobj_object(cpu, gobj));
  if (word(cpu, ip + var::flicker) % 2 != 0)
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {model, kHidden});
  else
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {model, kHidden});
  set_word(cpu, ip + var::flicker, word(cpu, ip + var::flicker) + 1);
  cpu.regs.gpr[3] = word(cpu, ip + var::ball) == 0 ? 1 : 0;
}

// On the ball's history, stretched by half its speed and turned from the
// next trail item toward this one.
void itBriskozuthundertrail_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const u32 ball = word(cpu, ip + var::ball);
  if (ball == 0) return;
  const u32 speed = cpu.regs.gpr[1] + 0x20, next = cpu.regs.gpr[1] + 0x14;
  call_from<kBody, at::it_802AB3F0, 0>(cpu, {ball, ip + it::pos, word(cpu, ip + var::index)});
  call_from<kBody, at::it_802AB468>(cpu, {word(cpu, ip + var::ball), speed});
  const f64 s = ppc::fdivs(ppc::fmuls(2.0, f32_at(cpu, speed)), 4.0);
  jobj_set_scale_z<kBody, 0, 0>(cpu, kJointTexts, root, s);
  call_from<kBody, at::it_802AB3F0, 1>(cpu, {word(cpu, ip + var::ball), next, word(cpu, ip + var::index) + 1});
  const u32 pos = ip + it::pos;
  const f64 dy = ppc::fsubs(f32_at(cpu, pos + 4), f32_at(cpu, next + 4));
  const f64 dx = ppc::fsubs(f32_at(cpu, pos), f32_at(cpu, next));
  call_with_floats(cpu, at::atan2f, {}, {dy, dx});
  f64 a = cpu.regs.fpr[1].ps0;
  if (!fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0)) a = ppc::frsp(ppc::fadd(kPi, a));
  jobj_set_rotation_x<kBody, 1, 1>(cpu, kJointTexts, root, ppc::fmuls(a, ppc::fneg(f32_at(cpu, ip + it::facing))));
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802AC43C, it_802AC43C, rk::r3},
    {at::it_802AC58C, it_802AC58C, rk::none},
    {at::it_802AC5D8, it_802AC5D8, rk::none},
    {at::it_802AC604, item_kind::enter_state<0, 2>, rk::none},
    {at::itBriskozuthundertrail_UnkMotion0_Anim, itBriskozuthundertrail_UnkMotion0_Anim, rk::r3},
    {at::itBriskozuthundertrail_UnkMotion0_Phys, itBriskozuthundertrail_UnkMotion0_Phys, rk::none},
    {at::itBriskozuthundertrail_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbriskozuthundertrail
