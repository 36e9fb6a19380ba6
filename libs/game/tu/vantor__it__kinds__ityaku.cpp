// The stage hazard item, item kind 160: the body a stage gives one of its
// hazards in the item system. It follows one of the stage's joints (or stays
// where it was made) and reports the damage it deals and takes, and the item
// core's third event, to the stage's callbacks.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/body_entries.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_stops.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/word_copy.h"
#include "rt/guest_args.h"

namespace korv::game::tu::u_vantor_it_kinds_ityaku {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_8027B798 = 0x8027B798;
constexpr u32 it_802E6AEC = 0x802E6AEC;
constexpr u32 it_2E6A_UnkMotion19_Phys = 0x802E6D60;
constexpr u32 it_2E6A_Logic117_DmgDealt = 0x802E6F7C;
constexpr u32 it_2E6A_Logic117_DmgReceived = 0x802E6FC0;
constexpr u32 it_802E7054 = 0x802E7054;
constexpr u32 it_2E6A_Logic117_EvtUnk = 0x802E709C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 it_804D6D38 = 0x804D6D38;
}  // namespace at

namespace it = item;

// The hazard's variables in the Item record.
namespace var {
constexpr u32 hazard_tag = 0xDD4;       // u16
constexpr u32 follow_mode = 0xDD6;      // u16: 1 joint, 2 fixed position
constexpr u32 follow_target = 0xDD8;    // joint, or the Vec3 of the position
constexpr u32 hazard_owner = 0xDE4;     // handed to every stage callback
constexpr u32 on_damage_dealt = 0xDE8;  // guest function or 0
constexpr u32 on_damage_taken = 0xDEC;
constexpr u32 on_third_event = 0xDF0;
}  // namespace var

// The spawn descriptor, at sp + 0x3C of the spawn's frame.
namespace desc {
constexpr u32 owner = 0x00;
constexpr u32 second_owner = 0x04;
constexpr u32 kind = 0x08;
constexpr u32 pos = 0x14;
constexpr u32 second_pos = 0x20;
constexpr u32 vel = 0x2C;
constexpr u32 facing = 0x38;
constexpr u32 arg = 0x3C;  // u16
constexpr u32 hit_group = 0x40;
constexpr u32 flags = 0x44;
}  // namespace desc

constexpr u32 kKind = 160;
constexpr u32 kFirstKind = 43;  // of the model-data table's range
constexpr u32 kFollowJoint = 1, kFixed = 2;
constexpr u32 kEnterFlags = 2;
constexpr u32 kRoot = 0x28;                  // GObj's joint
constexpr u32 kCollFlags = it::coll + 0x34;  // byte of the embedded CollData
constexpr u32 kHitKind = 0xCEC, kThirdEventObject = 0xCF8;
constexpr u32 kHitDamage = it::hit_damage_sum;
constexpr FlagBit kHitFlagB{0xDCC, 0x10};

// Game data: the kind's common attributes, its model scale and the report.
constexpr u32 kCommonAttrs = 0x803F8C08;
constexpr u32 kScale = 0x803B8730;
constexpr u32 kReportFormat = 0x803F8DCC, kReportFile = 0x803F8DDC, kReportLine = 215;

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kTexts{0x804D56B8, 0x804D56C0, 0};
constexpr u32 kNullPointer = 0x803B873C;
constexpr u32 kGetScaleLine = 823, kSetScaleLine = 760, kGetRotationLine = 699, kSetRotationLine = 618;

u32 it_802E6AEC(Cpu& cpu, u32 owner, u32 tag, u32 state, u32 joint, u32 fixed, u32 mark, u32 dealt, u32 taken,
                u32 third_event) {
  const rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 sp = r.gpr[1], spawn = sp + 0x3C, scale = sp + 0x30;
  set_word(cpu, spawn + desc::kind, kKind);
  if (joint != 0) {
    call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, spawn + desc::second_pos});
  } else if (fixed != 0) {
    copy_words(cpu, spawn + desc::second_pos, fixed, 12);
  } else {
    return 0;
  }
  copy_words(cpu, spawn + desc::pos, spawn + desc::second_pos, 12);
  store_f32(cpu, spawn + desc::facing, 0.0);
  rt::write16(cpu, spawn + desc::arg, 0);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, spawn + desc::vel + axis, 0.0);
  set_word(cpu, spawn + desc::owner, 0);
  set_word(cpu, spawn + desc::second_owner, word(cpu, spawn + desc::owner));
  write_byte_bits(cpu, spawn + desc::flags, 0x80, mark != 0 ? 1 : 0);
  set_word(cpu, spawn + desc::hit_group, 0);
  const u32 table = word(cpu, sda_address(cpu, at::it_804D6D38));
  set_word(cpu, word(cpu, table + 4 * (word(cpu, spawn + desc::kind) - kFirstKind)), kCommonAttrs);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {spawn});
  if (gobj == 0) return 0;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (joint != 0) {
    rt::write16(cpu, ip + var::follow_mode, kFollowJoint);
    set_word(cpu, ip + var::follow_target, joint);
  } else {
    rt::write16(cpu, ip + var::follow_mode, kFixed);
    copy_words(cpu, ip + var::follow_target, fixed, 12);
  }
  rt::write16(cpu, ip + var::hazard_tag, u16(tag));
  set_word(cpu, ip + var::hazard_owner, owner);
  set_word(cpu, ip + var::on_damage_dealt, dealt);
  set_word(cpu, ip + var::on_damage_taken, taken);
  set_word(cpu, ip + var::on_third_event, third_event);
  const u32 model = word(cpu, gobj + kRoot);
  copy_words(cpu, scale, kScale, 12);
  set_joint_vector3<kBody, 0, 0>(cpu, kTexts, model, tul_jobj::scale, scale, kSetScaleLine, kSetScaleLine + 1,
                                 kNullPointer);
  set_flag(cpu, ip, kHitFlagB, false);
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, kEnterFlags});
  set_word(cpu, ip + it::no_hit_callback, at::it_802E7054);
  write_byte_bits(cpu, ip + kCollFlags, 0x78, 5);
  return gobj;
}

// The spawn's entry: the ninth argument is the word the caller left at its
// r1 + 8, read before the body runs (also when it returns early).
void spawn_entry(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::GuestArgs incoming;
  incoming.caller_sp = r.gpr[1];
  incoming.next_gpr = 11;
  const u32 third_event = u32(rt::next_stack_arg(incoming, cpu, 1, 1));
  r.gpr[3] =
      it_802E6AEC(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7], r.gpr[8], r.gpr[9], r.gpr[10], third_event);
}

// Keeps the item on its joint: position, scale and rotation of the joint.
void it_2E6A_UnkMotion19_Phys(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 ip = gobj_user_data(cpu, gobj), model = word(cpu, gobj + kRoot);
  const u32 sp = cpu.regs.gpr[1], vector = sp + 0x24, rotation = sp + 0x14;
  const u32 mode = rt::read16(cpu, ip + var::follow_mode);
  if (mode == kFollowJoint) {
    call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, ip + var::follow_target), 0, vector});
    copy_words(cpu, ip + it::pos, vector, 12);
    get_joint_vector3<kBody, 0>(cpu, kTexts, word(cpu, ip + var::follow_target), tul_jobj::scale, vector, kGetScaleLine,
                                kGetScaleLine + 1, kNullPointer);
    set_joint_vector3<kBody, 0, 2>(cpu, kTexts, model, tul_jobj::scale, vector, kSetScaleLine, kSetScaleLine + 1,
                                   kNullPointer);
    jobj_get_rotation<kBody, 4>(cpu, kTexts, word(cpu, ip + var::follow_target), rotation, kNullPointer);
    set_joint_rotation<kBody, 1, 6>(cpu, kTexts, model, rotation, kSetRotationLine, kSetRotationLine + 1, kNullPointer);
    return;
  }
  if (mode == kFixed) return;
  clear_float_args_flag(cpu);
  call_from<kBody, at::OSReport>(cpu, {kReportFormat, kReportFile, kReportLine});
  stop_in_endless_loop(at::it_2E6A_UnkMotion19_Phys);
}

// A stage callback word, called when both it and the owner word are set.
bool callback_ready(Cpu& cpu, u32 ip, u32 callback) {
  return word(cpu, ip + callback) != 0 && word(cpu, ip + var::hazard_owner) != 0;
}

void it_2E6A_Logic117_DmgDealt(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = gobj_user_data(cpu, gobj);
  if (callback_ready(cpu, ip, var::on_damage_dealt)) {
    set_args(cpu, {gobj, word(cpu, ip + var::hazard_owner)});
    call_pointer_from<kBody>(cpu, word(cpu, ip + var::on_damage_dealt));
  }
}

// A hit wears nothing down: the damage total is cleared and the hit's launch
// velocity goes to the stage with the damage.
void it_2E6A_Logic117_DmgReceived(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 ip = gobj_user_data(cpu, gobj), launch = cpu.regs.gpr[1] + 0x10;
  set_word(cpu, ip + it::damage_total, 0);
  call_from<kBody, at::it_8027B798>(cpu, {gobj, launch});
  const u32 hit = word(cpu, ip + kHitKind);
  if (callback_ready(cpu, ip, var::on_damage_taken)) {
    const u32 damage = word(cpu, ip + kHitDamage);
    set_fpr(cpu.regs, 1, ppc::frsp(int_to_float<at::it_2E6A_Logic117_DmgReceived>(cpu, 0, damage, true)));
    set_args(cpu, {gobj, word(cpu, ip + var::hazard_owner), launch, hit});
    call_pointer_from<kBody>(cpu, word(cpu, ip + var::on_damage_taken));
  }
}

void it_802E7054(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = gobj_user_data(cpu, gobj);
  if (callback_ready(cpu, ip, var::on_third_event)) {
    set_args(cpu, {gobj, word(cpu, ip + var::hazard_owner), word(cpu, ip + kThirdEventObject)});
    call_pointer_from<kBody>(cpu, word(cpu, ip + var::on_third_event));
  }
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802E6AEC, spawn_entry, rk::r3},
    {at::it_2E6A_UnkMotion19_Phys, be::r3<it_2E6A_UnkMotion19_Phys>, rk::none},
    {at::it_2E6A_Logic117_DmgDealt, be::r3_then_zero<it_2E6A_Logic117_DmgDealt>, rk::r3},
    {at::it_2E6A_Logic117_DmgReceived, be::r3_then_zero<it_2E6A_Logic117_DmgReceived>, rk::r3},
    {at::it_802E7054, be::r3_then_zero<it_802E7054>, rk::r3},
    {at::it_2E6A_Logic117_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ityaku
