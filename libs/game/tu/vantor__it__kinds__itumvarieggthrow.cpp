// The egg a fighter throws: made in the hand, thrown with a velocity and an
// offset, it flies under gravity until a contact, a hit or its flight time
// breaks it; the broken egg stays hidden until its break time is over.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itumvarieggthrow {
namespace {

namespace at {
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026E5A0 = 0x8026E5A0;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80273598 = 0x80273598;
constexpr u32 it_8027429C = 0x8027429C;
constexpr u32 it_80274658 = 0x80274658;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_802B2890 = 0x802B2890;
constexpr u32 it_802B28C8 = 0x802B28C8;
constexpr u32 it_802B2A10 = 0x802B2A10;
constexpr u32 itUmvariEggThrow_Logic43_PickedUp = 0x802B2AE0;
constexpr u32 it_802B2B08 = 0x802B2B08;
constexpr u32 itUmvarieggthrow_UnkMotion1_Anim = 0x802B2B5C;
constexpr u32 itUmvarieggthrow_UnkMotion1_Phys = 0x802B2BA8;
constexpr u32 itUmvarieggthrow_UnkMotion1_Coll = 0x802B2BD8;
constexpr u32 it_802B2C04 = 0x802B2C04;
constexpr u32 it_802B2C38 = 0x802B2C38;
constexpr u32 itUmvarieggthrow_UnkMotion2_Anim = 0x802B2D30;
constexpr u32 it_2725_Logic43_Clanked = 0x802B2D50;
constexpr u32 it_802B2E5C = 0x802B2E5C;
constexpr u32 it_802B2E7C = 0x802B2E7C;
constexpr u32 it_802B2F88 = 0x802B2F88;
constexpr u32 it_802B2FA8 = 0x802B2FA8;
}  // namespace at

namespace it = item;

// The egg's attribute block (kind data +4), frames as f32.
namespace attr {
// Both values end up as countdowns: flight_time is passed on when the egg starts to fly,
// break_time is stored in life_timer when it breaks.
constexpr u32 flight_time = 0x0;
constexpr u32 break_time = 0x4;
}  // namespace attr

// Of the item's flag word: the held mark the removal takes off, and the mark
// the throw takes off.
constexpr u32 kHeldMark = 0x00001000, kThrowMark = 0x00000800;

constexpr u32 kKind = 86;
constexpr u32 kFlying = 1, kBroken = 2;
constexpr u32 kBrokenOptions = 0x12;
constexpr u32 kBreakRumble = 12, kBreakRumbleLength = 10;
constexpr u32 kShellEffect = 1230, kSplashEffect = 1231;
constexpr u32 kShellAttachment = 1, kSplashAttachment = 4;
constexpr u32 kBreakSound = 280088, kBreakVolume = 127, kBreakPan = 64;

constexpr JointHeaderTexts kJointTexts{0x804D5488, 0x804D5490, 0};
constexpr u32 kTranslationVectorText = 0x803F7148;
constexpr u32 kTranslationLine = 916, kTranslationVectorLine = 917;

// kBreakFrame and kInlineBreakFrame belong to the two ways into break_egg. Both must be large
// enough for the splash size that break_egg keeps at r1 + 0x14, bytes 20 to 23.
constexpr u32 kThrowFrame = 64, kSpawnFrame = 136, kDesc = 32, kFlightFrame = 32;
constexpr u32 kBreakFrame = 48, kInlineBreakFrame = 56;
// Where the break keeps the splash effect's size (1.0, a single).
constexpr u32 kSplashSize = 0x14;

void clear_mark(Cpu& cpu, u32 ip, u32 mark) {
  // Takes off just the given bits and keeps the rest: 0x1800 with the held mark cleared leaves
  // 0x800.
  set_word(cpu, ip + it::flags_dc8, word(cpu, ip + it::flags_dc8) & ~mark);
}

// The break, inside the frame of the function that breaks the egg: hidden,
// stopped and broken, with its rumble, effects and sound.
void break_egg(Cpu& cpu, u32 gobj) {
  // No frame is entered here, so r1 is still the caller's. Call this only from a function that has
  // already entered a frame with room for kSplashSize, otherwise the store below lands in someone
  // else's stack.
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 root = gobj_object(cpu, gobj);
  // The state changes before anything else, so from here on the guarded hit events see a broken
  // egg.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kBroken, kBrokenOptions});
  call_from<kBody, at::it_8026BB44>(cpu, {gobj});
  call_from<kBody, at::it_80273598>(cpu, {gobj, kBreakRumble, kBreakRumbleLength});
  call_from<kBody, at::it_8026BD24>(cpu, {gobj});
  call_from<kBody, at::it_8027518C>(cpu, {gobj});
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  // The flight time left over is dropped and the timer starts again with the break time, which the
  // broken state's step counts down. The store follows the item calls above, so it has the last
  // word over them.
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, attrs + attr::break_time));
  clear_float_args_flag(cpu);
  call_from<kBody, at::efAsync_Spawn, 0>(cpu, {gobj, ip + it::effect_queue, kShellAttachment, kShellEffect, root});
  // The shell effect takes five arguments; the splash takes a sixth, the address of its size in
  // the caller's frame.
  const u32 size = cpu.regs.gpr[1] + kSplashSize;
  store_f32(cpu, size, 1.0);
  // Cleared a second time, because the first effect call may have changed the flag.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efAsync_Spawn, 1>(cpu,
                                         {gobj, ip + it::effect_queue, kSplashAttachment, kSplashEffect, root, size});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kBreakSound, kBreakVolume, kBreakPan});
}

// Guards the hit events: a second hit on a broken egg would otherwise start the effects and sound
// again and set the break time back to its full length.
bool broken(Cpu& cpu, u32 gobj) { return word(cpu, gobj_user_data(cpu, gobj) + it::state) == kBroken; }

// Ends the egg. Owner and held mark are cleared first, so Item_8026A8EC is handed an item that no
// longer refers to its fighter.
void it_802B2890(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::it_802B2890));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + it::owner, 0);
  clear_mark(cpu, ip, kHeldMark);
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

void it_802B28C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kThrowFrame);
  // All arguments, including the angle in f1, are copied before the first call, since the calls
  // below reuse these registers.
  const u32 gobj = cpu.regs.gpr[3], velocity = cpu.regs.gpr[4], offset = cpu.regs.gpr[5];
  const f64 turn = cpu.regs.fpr[1].ps0;
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  // Puts the egg into flight and starts its flight time; the velocity and position are set on an
  // egg that is already flying.
  call_from<kBody, at::it_802B2B08>(cpu, {gobj});
  call_from<kBody, at::it_8027429C>(cpu, {gobj, velocity});
  clear_mark(cpu, ip, kThrowMark);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  // Moves the egg by the given offset, axis by axis: x at 10 with an offset of 2.5 becomes 12.5.
  for (const u32 axis : {0u, 4u, 8u})
    store_f32(cpu, ip + it::pos + axis, ppc::fadds(f32_at(cpu, ip + it::pos + axis), f32_at(cpu, offset + axis)));
  // The position was changed by hand, so the root joint gets the same three values; without this
  // the model's translation would not match the item's position.
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, root, tul_jobj::translate, ip + it::pos, kTranslationLine,
                                 kTranslationVectorLine, kTranslationVectorText);
  call_with_floats(cpu, at::it_80274658, {gobj}, {turn});
}

void it_802B2A10(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 owner = cpu.regs.gpr[3], part = cpu.regs.gpr[5];
  const u32 desc = cpu.regs.gpr[1] + kDesc;
  // Takes the start position from r4. f1 is read only in the next call, so this relies on
  // fill_head leaving it unchanged.
  projectile_spawn::fill_head(cpu, desc, kKind, cpu.regs.gpr[4], projectile_spawn::StartZ::kept, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, cpu.regs.fpr[1].ps0, owner);
  // The egg is joined to the fighter's part only if it was created.
  if (gobj != 0) call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, part});
  // Set again because the call above may overwrite r3. The caller gets 0 when no egg was made.
  cpu.regs.gpr[3] = gobj;
}

void it_802B2B08(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFlightFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // Enters the flying state first, then looks up the attributes and hands over the flight time.
  // The throw comes through here, so each throw starts with the full time.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFlying, 2});
  const u32 attrs = item::kind_attrs(cpu, gobj_user_data(cpu, gobj));
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::flight_time)});
}

// The check comes before the decrement, so the egg breaks one step after
// its flight time first reaches 0; a NaN time never runs out.
void itUmvarieggthrow_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::itUmvarieggthrow_UnkMotion1_Anim));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  // With a flight time of 2 the steps leave 1, then 0, and the third step breaks the egg. On that
  // step nothing is subtracted, so the break time just stored stays whole.
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0))
    call_from<kBody, at::it_802B2C38>(cpu, {gobj});
  else
    store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  // Zero on both paths: a broken egg must stay as an item until its break time is over.
  cpu.regs.gpr[3] = 0;
}

void it_802B2C04(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::it_802B2C04));
  const u32 gobj = cpu.regs.gpr[3];
  // The same guard as in the inline form, but the break runs through it_802B2C38 and so inside
  // that function's own frame.
  if (!broken(cpu, gobj)) call_from<kBody, at::it_802B2C38>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// Breaks without checking the state. The flying state's animation and collision steps come here
// directly, while the hit events check broken first.
void it_802B2C38(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kBreakFrame);
  break_egg(cpu, cpu.regs.gpr[3]);
}

// The hit events whose guest code carries the break inline.
void it_2725_Logic43_Clanked(Cpu& cpu) {
  // The larger frame stands for the guest function that holds the break inline, so the calls
  // inside break_egg run at that function's stack depth. Two rows of kPorts use this function.
  const rt::Frame frame = rt::frame_enter(cpu, kInlineBreakFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!broken(cpu, gobj)) break_egg(cpu, gobj);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// The state rows show the egg's course: picking it up enters state 0, flight uses gravity and
// breaks through it_802B2C38 on a contact, and the broken state has just a countdown. it_802B2E7C
// shares the clank handler.
constexpr Port kPorts[] = {
    {at::it_802B2890, it_802B2890, rk::none},
    {at::it_802B28C8, it_802B28C8, rk::none},
    {at::it_802B2A10, it_802B2A10, rk::r3},
    {at::itUmvariEggThrow_Logic43_PickedUp, item_kind::enter_state<0, 2>, rk::none},
    {at::it_802B2B08, it_802B2B08, rk::none},
    {at::itUmvarieggthrow_UnkMotion1_Anim, itUmvarieggthrow_UnkMotion1_Anim, rk::r3},
    {at::itUmvarieggthrow_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itUmvarieggthrow_UnkMotion1_Coll, item_kind::step_then<at::it_8026E5A0, at::it_802B2C38>, rk::r3},
    {at::it_802B2C04, it_802B2C04, rk::r3},
    {at::it_802B2C38, it_802B2C38, rk::none},
    {at::itUmvarieggthrow_UnkMotion2_Anim, item_kind::lifetime_countdown, rk::r3},
    {at::it_2725_Logic43_Clanked, it_2725_Logic43_Clanked, rk::r3},
    {at::it_802B2E5C, item_shared::reflected, rk::r3},
    {at::it_802B2E7C, it_2725_Logic43_Clanked, rk::r3},
    {at::it_802B2F88, item_shared::shield_bounce, rk::r3},
    {at::it_802B2FA8, item_shared::evt_unk, rk::none},
};
// The build fails if a row is out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itumvarieggthrow
