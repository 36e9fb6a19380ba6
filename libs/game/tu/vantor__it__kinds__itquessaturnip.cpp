// The vegetable a fighter pulls out of the ground: held at first, thrown with
// the damage of the face drawn at spawn, bouncing, falling and running out
// of life; the spawn also hands the fighter the other kinds the move can pull up.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/empty_ports.h"
#include "game/shared/fighter_word_evt_unk.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/owner_item_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itquessaturnip {
namespace {

namespace at {
constexpr u32 it_802BD32C = 0x802BD32C;
constexpr u32 it_802BD45C = 0x802BD45C;
constexpr u32 itQuessaTurnip_Logic56_Destroyed = 0x802BD47C;
constexpr u32 it_802BD4AC = 0x802BD4AC;
constexpr u32 itQuessaTurnip_Logic56_PickedUp = 0x802BD628;
constexpr u32 itQuessaturnip_UnkMotion4_Anim = 0x802BD6D4;
constexpr u32 itQuessaturnip_UnkMotion4_Phys = 0x802BD6DC;
constexpr u32 itQuessaturnip_UnkMotion1_Anim = 0x802BD6E0;
constexpr u32 itQuessaturnip_UnkMotion1_Phys = 0x802BD718;
constexpr u32 itQuessaTurnip_Logic56_Thrown = 0x802BD748;
constexpr u32 itQuessaturnip_UnkMotion3_Anim = 0x802BD7E0;
constexpr u32 itQuessaturnip_UnkMotion3_Phys = 0x802BD818;
constexpr u32 itQuessaturnip_UnkMotion3_Coll = 0x802BD864;
constexpr u32 itQuessaTurnip_Logic56_Dropped = 0x802BD8CC;
constexpr u32 itQuessaTurnip_Logic56_DmgDealt = 0x802BD938;
constexpr u32 itQuessaTurnip_Logic56_Clanked = 0x802BD978;
constexpr u32 itQuessaTurnip_Logic56_Reflected = 0x802BD99C;
constexpr u32 itQuessaTurnip_Logic56_HitShield = 0x802BD9C0;
constexpr u32 itQuessaTurnip_Logic56_ShieldBounced = 0x802BD9E4;
constexpr u32 itQuessaTurnip_Logic56_EvtUnk = 0x802BDA08;

constexpr u32 ftQs_SpecialLw_UnsetVeg = 0x8011CF84;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_8026BCF4 = 0x8026BCF4;
constexpr u32 it_8026BD0C = 0x8026BD0C;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 itColl_BounceOffShield = 0x80273078;
constexpr u32 it_80273670 = 0x80273670;
constexpr u32 it_80274484 = 0x80274484;
constexpr u32 it_80274594 = 0x80274594;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80276FC4 = 0x80276FC4;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

// The turnip's fields of its Item record.
namespace turnip {
constexpr FlagBit picked_before{0xDD4, 0x80};
constexpr u32 face = 0xDD8;         // s32, also the animation frame that shows it
constexpr u32 damage = 0xDDC;       // u32, the face's
constexpr u32 saved_scale = 0xDE0;  // f32, kinds 99 and 7
constexpr u32 puller = 0xDE4;       // ptr GObj of the fighter that pulled it, 0 once gone
constexpr u32 other_scale = 0xDE8;  // f32, kind 6
}  // namespace turnip

// The kind's attribute block.
namespace attr {
constexpr u32 life = 0x0;        // f32
constexpr u32 face_count = 0x4;  // s32
constexpr u32 faces = 0x8;       // 8 bytes a face: s32 weight, u32 damage
}  // namespace attr

constexpr i32 kTurnipKind = 99, kScaledKindA = 7, kScaledKindB = 6, kUnscaledKind = 12;
constexpr u32 kHeldState = 0, kBouncedState = 1, kThrownState = 2, kDroppedState = 3, kHeldAgainState = 4;

u32 attributes(Cpu& cpu, u32 ip) { return rt::read32(cpu, rt::read32(cpu, ip + item::item_data) + 4); }

// A face drawn by weight: r3 its index, -1 when none qualifies.
void it_802BD32C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 a = attributes(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
  const i32 n = i32(rt::read32(cpu, a + attr::face_count));
  u32 sum = 0;
  for (i32 i = 0; i < n; ++i) sum += rt::read32(cpu, a + attr::faces + 8 * u32(i));
  const i32 drawn = i32(call_from<kBody, at::TUL_Randi>(cpu, {sum}));
  i32 running = i32(rt::read32(cpu, a + attr::faces));
  i32 result = -1;
  for (i32 j = 0; result == -1 && j < n; ++j) {
    result = drawn < running ? j : -1;
    running += i32(rt::read32(cpu, a + attr::faces + 8 + 8 * u32(j)));
  }
  cpu.regs.gpr[3] = u32(result);
}

// Its puller's vegetable slot emptied when there still is one.
void itQuessaTurnip_Logic56_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 puller = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + turnip::puller);
  if (puller != 0) call_from<kBody, at::ftQs_SpecialLw_UnsetVeg>(cpu, {puller});
}

// The spawn (r3 the fighter, r4 the position, r5 the hold point, r6 the
// kind, f1 the facing): r3 the item held by the fighter, or 0.
void it_802BD4AC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 owner = cpu.regs.gpr[3], pos = cpu.regs.gpr[4], hold = cpu.regs.gpr[5], kind = cpu.regs.gpr[6];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 desc = cpu.regs.gpr[1] + 0x24;
  owner_item_spawn::fill_desc(cpu, desc, owner, pos, kind, facing);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  if (i32(kind) == kTurnipKind) {
    const u32 a = attributes(cpu, ip);
    call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, a + attr::life)});
    rt::write32(cpu, ip + turnip::face, call_from<kBody, at::it_802BD32C>(cpu, {gobj}));
    rt::write32(cpu, ip + turnip::damage,
                rt::read32(cpu, a + attr::faces + 4 + 8 * rt::read32(cpu, ip + turnip::face)));
    set_flag(cpu, ip, turnip::picked_before, false);
    rt::write32(cpu, ip + turnip::puller, rt::read32(cpu, ip + item::owner));
    call_from<kBody, at::it_8026BD0C>(cpu, {gobj});
  }
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, hold});
  if (i32(kind) != kUnscaledKind) {
    call_from<kBody, at::it_80274594>(cpu, {gobj});
    const i32 now = i32(rt::read32(cpu, ip + item::kind));
    if (now == kTurnipKind || now == kScaledKindA)
      rt::write32(cpu, ip + turnip::saved_scale, rt::read32(cpu, ip + item::scale));
    else if (now == kScaledKindB)
      rt::write32(cpu, ip + turnip::other_scale, rt::read32(cpu, ip + item::scale));
  }
  cpu.regs.gpr[3] = gobj;
}

// The model posed at the frame that shows the face.
template <u32 Caller>
void show_face(Cpu& cpu, u32 gobj, u32 ip) {
  const f64 frame_no = int_to_float<Caller>(cpu, 0, rt::read32(cpu, ip + turnip::face), true);
  call_with_floats(cpu, at::it_80273670, {gobj, 0}, {frame_no});
}

void itQuessaTurnip_Logic56_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  show_face<at::itQuessaTurnip_Logic56_PickedUp>(cpu, gobj, ip);
  if (flag(cpu, ip, turnip::picked_before)) {
    call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, kHeldAgainState, 2});
  } else {
    call_from<kBody, at::Item_80268E5C, 1>(cpu, {gobj, kHeldState, 2});
    call_from<kBody, at::it_8026BCF4>(cpu, {gobj});
  }
  set_flag(cpu, ip, turnip::picked_before, true);
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
}

// Thrown: the flight state, the face's damage on hitbox 0, the saved scale again.
void itQuessaTurnip_Logic56_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kThrownState, 6});
  show_face<at::itQuessaTurnip_Logic56_Thrown>(cpu, gobj, ip);
  call_from<kBody, at::it_80272460>(cpu, {ip + item::hitboxes, rt::read32(cpu, ip + turnip::damage), gobj});
  call_with_floats(cpu, at::it_80274484, {gobj, root}, {f32_at(cpu, ip + turnip::saved_scale)});
}

// The dropped fall: a bounce off a wall or ceiling into state 1; a landing
// on a floor alone ends it (r3 = 1).
void itQuessaturnip_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 mask = call_from<kBody, at::it_8026DAA8>(cpu, {gobj});
  if ((mask & 0xE) != 0) {
    call_from<kBody, at::it_80276FC4>(cpu, {gobj, mask});
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kBouncedState, 2});
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = mask & 1;
}

void itQuessaTurnip_Logic56_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kDroppedState, 6});
  show_face<at::itQuessaTurnip_Logic56_Dropped>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// A hit: bounced off the victim into state 1; r3 = 0.
void itQuessaTurnip_Logic56_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::itColl_BounceOffVictim>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kBouncedState, 2});
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802BD32C, it_802BD32C, rk::r3},
    {at::it_802BD45C, item_kind::pass_on<at::Item_8026A8EC>, rk::none},
    {at::itQuessaTurnip_Logic56_Destroyed, itQuessaTurnip_Logic56_Destroyed, rk::none},
    {at::it_802BD4AC, it_802BD4AC, rk::r3},
    {at::itQuessaTurnip_Logic56_PickedUp, itQuessaTurnip_Logic56_PickedUp, rk::none},
    {at::itQuessaturnip_UnkMotion4_Anim, return_zero, rk::r3},
    {at::itQuessaturnip_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itQuessaturnip_UnkMotion1_Anim, item_kind::lifetime_step, rk::r3},
    {at::itQuessaturnip_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itQuessaTurnip_Logic56_Thrown, itQuessaTurnip_Logic56_Thrown, rk::none},
    {at::itQuessaturnip_UnkMotion3_Anim, item_kind::lifetime_step, rk::r3},
    {at::itQuessaturnip_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itQuessaturnip_UnkMotion3_Coll, itQuessaturnip_UnkMotion3_Coll, rk::r3},
    {at::itQuessaTurnip_Logic56_Dropped, itQuessaTurnip_Logic56_Dropped, rk::none},
    {at::itQuessaTurnip_Logic56_DmgDealt, itQuessaTurnip_Logic56_DmgDealt, rk::r3},
    {at::itQuessaTurnip_Logic56_Clanked, item_shared::clank, rk::r3},
    {at::itQuessaTurnip_Logic56_Reflected, item_kind::step_then<at::it_80273030>, rk::r3},
    {at::itQuessaTurnip_Logic56_HitShield, item_shared::clank, rk::r3},
    {at::itQuessaTurnip_Logic56_ShieldBounced, item_kind::step_then<at::itColl_BounceOffShield>, rk::r3},
    {at::itQuessaTurnip_Logic56_EvtUnk, fighter_word_evt_unk::evt_unk_word_first<turnip::puller>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquessaturnip
