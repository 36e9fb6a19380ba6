// Lattik's cooking food (and the copy that Puvel throws): one of five
// variants tossed from the pan that spins, falls and bounces off walls, then
// stops dead where it lands or hits and flickers out.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/owner_colour_steps.h"
#include "game/shared/projectile_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itlattiktrovan {
namespace {

namespace at {
// Runs a thrown item through two states, flight and rest, both timed by the same life timer. The
// spawn creates the item, then the launch step stores the variant, sets the velocity from that
// variant's row and enters flight. Flight ends through settle, whether by timeout, floor, ceiling,
// a hit, a clank, a shield or absorption; settle zeroes the velocity, starts the rest time and
// enters the rest state. The rest animation step blinks the model and returns 1 when the timer
// runs out. The variant must be stored before anything looks up its row.
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB20 = 0x8026BB20;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802C837C = 0x802C837C;
constexpr u32 itLattikTrovan_Logic112_DmgDealt = 0x802C847C;
constexpr u32 it_802C84A0 = 0x802C84A0;
constexpr u32 itLattiktrovan_UnkMotion0_Anim = 0x802C8540;
constexpr u32 itLattiktrovan_UnkMotion0_Phys = 0x802C8690;
constexpr u32 itLattiktrovan_UnkMotion0_Coll = 0x802C86D0;
constexpr u32 it_802C875C = 0x802C875C;
constexpr u32 itLattiktrovan_UnkMotion1_Anim = 0x802C87B4;
constexpr u32 itLattiktrovan_UnkMotion1_Phys = 0x802C8828;
constexpr u32 itLattiktrovan_UnkMotion1_Coll = 0x802C882C;
constexpr u32 it_2725_Logic112_Clanked = 0x802C88E4;
constexpr u32 it_2725_Logic112_HitShield = 0x802C8940;
constexpr u32 it_2725_Logic112_Absorbed = 0x802C899C;
constexpr u32 itLattikTrovan_Logic112_ShieldBounced = 0x802C8A08;
constexpr u32 itLattikTrovan_Logic112_Reflected = 0x802C8A28;
constexpr u32 itLattikTrovan_Logic112_EvtUnk = 0x802C8B08;
}  // namespace at

namespace it = item;

// The food table (kind data +4).
namespace attr {
constexpr u32 colour = 0x00;       // u32
// Used with its sign flipped: with 0.5 here, a vx of 2.0 leaves the wall as -1.0.
constexpr u32 wall_bounce = 0x04;  // f32
constexpr u32 flight_time = 0x08;  // f32 frames
constexpr u32 rest_time = 0x0C;    // f32 frames
constexpr u32 rows = 0x10;         // 5 x the variant row below
// Five four-byte fields, so the five rows fill 100 bytes, from 0x10 up to 0x74.
constexpr u32 kRowSize = 20;
}  // namespace attr

// A variant row.
namespace row {
constexpr u32 speed_x = 0x00;     // f32, times the facing
constexpr u32 speed_y = 0x04;     // f32
constexpr u32 gravity = 0x08;     // f32
constexpr u32 fall_limit = 0x0C;  // f32
constexpr u32 spin = 0x10;        // f32 radians per frame about x
}  // namespace row

namespace var {
// Used as a row index with no range check, so whoever launches the food must pass 0 to 4.
constexpr u32 food_variant = 0xDD8;  // s32, 0 to 4
}  // namespace var

// The spawn descriptor lies inside the guest stack frame, so its address can be taken from r1 only
// after the frame is entered.
constexpr u32 kSpawnFrame = 136, kSpawnDesc = 0x24;
constexpr u32 kFlight = 0, kRest = 1, kStateOptions = 2;
constexpr u32 kSettledWord = 0xD5C;  // u32, the item core's; the launch clears it
// Masks for the contact bits. One frame can report both groups: 0x5 is a wall bounce and a settle.
constexpr u32 kFloorOrCeiling = 0x3, kWall = 0xC;

constexpr JointHeaderTexts kJointTexts{0x804D5590, 0x804D5598, 0x803F7A00};

constexpr f64 kPi = 3.141592653589793;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 table_of(Cpu& cpu, u32 ip) { return it::kind_attrs(cpu, ip); }
// Gives the row's address, not its contents: variant 3 lies at table + 0x10 + 60, which is table +
// 0x4C.
u32 variant_row(Cpu& cpu, u32 ip, u32 table) {
  return table + attr::rows + attr::kRowSize * word(cpu, ip + var::food_variant);
}

rt::Frame open_frame(Cpu& cpu, u32 function) { return rt::frame_enter(cpu, guest_frame_size(cpu, function)); }

// The food stops dead and rests for the rest time.
void settle(Cpu& cpu, u32 gobj) {
  const u32 ip = item_of(cpu, gobj);
  const u32 table = table_of(cpu, ip);
  // The zero vx also switches off stage_contact, which returns early on it, so food at rest is not
  // settled again by the floor it lies on.
  store_f32(cpu, ip + it::vel + 4, 0.0);
  store_f32(cpu, ip + it::vel, 0.0);
  // The same call that gives the launch its flight time; here the rest time takes its place.
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, table + attr::rest_time)});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kRest, kStateOptions});
}

// The countdown one frame on; whether it ran out (then it is left at 0.0).
bool count_food_time(Cpu& cpu, u32 ip) {
  // Subtracts first and tests afterwards, so a timer of 1.0 runs out on this very call. From 2.5
  // it goes 1.5, 0.5, -0.5 and runs out on the third call, stored as 0.0.
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0)) return false;
  store_f32(cpu, ip + it::life_timer, 0.0);
  return true;
}

// No stage collision while vx is zero; a wall bounces vx back, a floor or a
// ceiling settles the food (in place or through the settle step).
void stage_contact(Cpu& cpu, u32 gobj, bool settle_in_place) {
  const u32 ip = item_of(cpu, gobj);
  const u32 table = table_of(cpu, ip);
  // Set before the early return as well, since r3 is the callback's result and the later calls
  // overwrite it.
  cpu.regs.gpr[3] = 0;
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + it::vel), 0.0)) return;
  const u32 contact = call_from<kBody, at::it_8026DAA8>(cpu, {gobj});
  // The bounce comes before the floor test, so in a corner the settle has the last word and the
  // bounced vx is zeroed too.
  if (contact & kWall)
    store_f32(cpu, ip + it::vel,
              ppc::fmuls(f32_at(cpu, ip + it::vel), ppc::fneg(f32_at(cpu, table + attr::wall_bounce))));
  if (contact & kFloorOrCeiling) {
    // Both ways end in settle; the second goes through the guest address and so opens that
    // function's own frame.
    if (settle_in_place)
      settle(cpu, gobj);
    else
      call_from<kBody, at::it_802C875C>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = 0;
}

void it_802C837C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 desc = cpu.regs.gpr[1] + kSpawnDesc;
  // All arguments are copied out before the first call can reuse their registers. The kind comes
  // from the caller, so one spawn serves more than one item kind.
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4], kind = cpu.regs.gpr[5], variant = cpu.regs.gpr[6];
  const f64 facing = cpu.regs.fpr[1].ps0;
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  // When no item could be created the caller gets 0, and neither the launch nor the colours are
  // attempted.
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 table = table_of(cpu, item_of(cpu, gobj));
  call_from<kBody, at::it_802C84A0>(cpu, {gobj, variant});
  // Passes the address of the colour word, not its value.
  owner_colours::take_owner_colours(cpu, gobj, owner, table + attr::colour);
  cpu.regs.gpr[3] = gobj;
}

void itLattikTrovan_Logic112_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = open_frame(cpu, at::itLattikTrovan_Logic112_DmgDealt);
  call_from<kBody, at::it_802C875C>(cpu, {cpu.regs.gpr[3]});
  cpu.regs.gpr[3] = 0;
}

void it_802C84A0(Cpu& cpu) {
  const rt::Frame frame = open_frame(cpu, at::it_802C84A0);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 table = table_of(cpu, ip);
  // Stored ahead of the calls below: variant_row reads it back for both speeds, and r4 need not
  // survive a call.
  set_word(cpu, ip + var::food_variant, cpu.regs.gpr[4]);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, table + attr::flight_time)});
  set_word(cpu, ip + kSettledWord, 0);
  // Only vx follows the facing: a row speed of 1.5 with facing -1.0 gives -1.5, while vy is taken
  // as it stands.
  store_f32(cpu, ip + it::vel,
            ppc::fmuls(f32_at(cpu, variant_row(cpu, ip, table) + row::speed_x), f32_at(cpu, ip + it::facing)));
  store_f32(cpu, ip + it::vel + 4, f32_at(cpu, variant_row(cpu, ip, table) + row::speed_y));
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFlight, kStateOptions});
}

// Spin about x by the row's step, then the flight time counted down.
void itLattiktrovan_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = open_frame(cpu, at::itLattiktrovan_UnkMotion0_Anim);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  const u32 table = table_of(cpu, ip);
  const f64 rx =
      get_joint_single<kBody, 0>(cpu, kJointTexts, joint, tul_jobj::rotate, joint_header_line::get_rotation_x);
  // The angle is read back from the joint and added to, so the spin builds up there and no
  // separate angle is kept.
  const f64 spun = ppc::fadds(rx, f32_at(cpu, variant_row(cpu, ip, table) + row::spin));
  set_joint_euler<kBody, 0, 1>(cpu, kJointTexts, joint, 0, spun, joint_header_line::set_rotation_x);
  // Food that never touches anything still settles, in mid-air, once its flight time is over.
  if (count_food_time(cpu, ip)) call_from<kBody, at::it_802C875C>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void itLattiktrovan_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = open_frame(cpu, at::itLattiktrovan_UnkMotion0_Phys);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 r = variant_row(cpu, ip, table_of(cpu, ip));
  call_with_floats(cpu, at::it_80272860, {gobj}, {f32_at(cpu, r + row::gravity), f32_at(cpu, r + row::fall_limit)});
}

void itLattiktrovan_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = open_frame(cpu, at::itLattiktrovan_UnkMotion0_Coll);
  stage_contact(cpu, cpu.regs.gpr[3], false);
}

void it_802C875C(Cpu& cpu) {
  const rt::Frame frame = open_frame(cpu, at::it_802C875C);
  settle(cpu, cpu.regs.gpr[3]);
}

// The rest time counted down: the food flickers two frames on, two off, and
// goes when it runs out.
void itLattiktrovan_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = open_frame(cpu, at::itLattiktrovan_UnkMotion1_Anim);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  // Returns 1 on the frame the timer runs out, without touching the visibility again.
  if (count_food_time(cpu, ip)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  // Bit 1 of the whole frames left picks the phase: 7 and 6 show the model, 5 and 4 hide it, 3 and
  // 2 show it, 1 hides it.
  const i32 left = float_to_int<at::itLattiktrovan_UnkMotion1_Anim>(cpu, 0, f32_at(cpu, ip + it::life_timer));
  if (left & 2)
    call_from<kBody, at::it_8026BB20>(cpu, {gobj});
  else
    call_from<kBody, at::it_8026BB44>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void itLattiktrovan_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = open_frame(cpu, at::itLattiktrovan_UnkMotion1_Coll);
  stage_contact(cpu, cpu.regs.gpr[3], true);
}

// Clanked and hit a shield: the food stops dead.
void stop_on_contact(Cpu& cpu) {
  // Bound to two rows of the table, yet the frame size is looked up by the clank address for both.
  const rt::Frame frame = open_frame(cpu, at::it_2725_Logic112_Clanked);
  settle(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic112_Absorbed(Cpu& cpu) {
  const rt::Frame frame = open_frame(cpu, at::it_2725_Logic112_Absorbed);
  const u32 gobj = cpu.regs.gpr[3];
  settle(cpu, gobj);
  // Must follow settle, which starts the rest time. The next count then goes from 0.0 to -1.0 and
  // the rest step returns 1 at once.
  store_f32(cpu, item_of(cpu, gobj) + it::life_timer, 0.0);
  cpu.regs.gpr[3] = 0;
}

// Sent back the other way, its model turned to face it.
void itLattikTrovan_Logic112_Reflected(Cpu& cpu) {
  const f64 quarter_turn = ppc::frsp(ppc::fdiv(kPi, 2.0));
  const rt::Frame frame = open_frame(cpu, at::itLattikTrovan_Logic112_Reflected);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  call_from<kBody, at::it_80273030>(cpu, {gobj});
  // The facing is read after the call above, so a change made there counts. Facing -1.0 gives
  // about -1.5708 radians, and the y rotation is set outright, not added to.
  const f64 turned = ppc::fmuls(quarter_turn, f32_at(cpu, ip + it::facing));
  set_joint_euler<kBody, 0, 0>(cpu, kJointTexts, joint, 1, turned, joint_header_line::set_rotation_y);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// The rest state's physics row is empty, so no gravity step runs there and food stopped in mid-air
// stays where it was.
constexpr Port kPorts[] = {
    {at::it_802C837C, it_802C837C, rk::r3},
    {at::itLattikTrovan_Logic112_DmgDealt, itLattikTrovan_Logic112_DmgDealt, rk::r3},
    {at::it_802C84A0, it_802C84A0, rk::none},
    {at::itLattiktrovan_UnkMotion0_Anim, itLattiktrovan_UnkMotion0_Anim, rk::r3},
    {at::itLattiktrovan_UnkMotion0_Phys, itLattiktrovan_UnkMotion0_Phys, rk::none},
    {at::itLattiktrovan_UnkMotion0_Coll, itLattiktrovan_UnkMotion0_Coll, rk::r3},
    {at::it_802C875C, it_802C875C, rk::none},
    {at::itLattiktrovan_UnkMotion1_Anim, itLattiktrovan_UnkMotion1_Anim, rk::r3},
    {at::itLattiktrovan_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itLattiktrovan_UnkMotion1_Coll, itLattiktrovan_UnkMotion1_Coll, rk::r3},
    {at::it_2725_Logic112_Clanked, stop_on_contact, rk::r3},
    {at::it_2725_Logic112_HitShield, stop_on_contact, rk::r3},
    {at::it_2725_Logic112_Absorbed, it_2725_Logic112_Absorbed, rk::r3},
    {at::itLattikTrovan_Logic112_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itLattikTrovan_Logic112_Reflected, itLattikTrovan_Logic112_Reflected, rk::r3},
    {at::itLattikTrovan_Logic112_EvtUnk, item_shared::evt_unk, rk::none},
};
// Rows must keep rising by address, or the build fails.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlattiktrovan
