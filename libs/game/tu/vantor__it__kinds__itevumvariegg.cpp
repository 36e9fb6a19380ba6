// The event match's egg: placed on the stage without an owner, it rests,
// falls, is carried and thrown, pops up when it strikes something, and
// breaks under enough damage, telling the event mode before it goes.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/container_break_steps.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itevumvariegg {
namespace {

namespace at {
// These are guest addresses. The ones that belong to this unit are the keys in kPorts, the others
// are call targets, and a step that needs another routine of this unit, such as it_8029B268, also
// reaches it by its address through call_from.
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 gm_801BEB68 = 0x801BEB68;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026E32C = 0x8026E32C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 itEvUmvariEgg_Spawn = 0x8029B0C8;
constexpr u32 itEvUmvariEgg_Logic42_Destroyed = 0x8029B188;
constexpr u32 itEvUmvariEgg_Logic42_Spawned = 0x8029B1AC;
constexpr u32 it_8029B1D8 = 0x8029B1D8;
constexpr u32 itEvumvariegg_UnkMotion0_Anim = 0x8029B230;
constexpr u32 itEvumvariegg_UnkMotion0_Phys = 0x8029B238;
constexpr u32 itEvumvariegg_UnkMotion0_Coll = 0x8029B23C;
constexpr u32 it_8029B268 = 0x8029B268;
constexpr u32 itEvumvariegg_UnkMotion3_Anim = 0x8029B290;
constexpr u32 itEvumvariegg_UnkMotion1_Phys = 0x8029B298;
constexpr u32 itEvumvariegg_UnkMotion1_Coll = 0x8029B2C8;
constexpr u32 itEvUmvariEgg_Logic42_PickedUp = 0x8029B2F4;
constexpr u32 itEvumvariegg_UnkMotion2_Anim = 0x8029B31C;
constexpr u32 itEvumvariegg_UnkMotion2_Phys = 0x8029B324;
constexpr u32 itEvUmvariEgg_Logic42_Dropped = 0x8029B328;
constexpr u32 itEvUmvariEgg_Logic42_Thrown = 0x8029B348;
constexpr u32 itEvumvariegg_UnkMotion3_Phys = 0x8029B370;
constexpr u32 itEvumvariegg_UnkMotion3_Coll = 0x8029B3BC;
constexpr u32 itEvumvariegg_UnkMotion5_Anim = 0x8029B400;
constexpr u32 itEvumvariegg_UnkMotion5_Phys = 0x8029B460;
constexpr u32 itEvumvariegg_UnkMotion5_Coll = 0x8029B464;
constexpr u32 it_3F14_Logic42_DmgDealt = 0x8029B46C;
constexpr u32 it_3F14_Logic42_Clanked = 0x8029B4AC;
constexpr u32 it_3F14_Logic42_HitShield = 0x8029B4EC;
constexpr u32 it_3F14_Logic42_Reflected = 0x8029B52C;
constexpr u32 itEvUmvariEgg_Logic42_DmgReceived = 0x8029B56C;
constexpr u32 itEvUmvariEgg_Logic42_EnteredAir = 0x8029B670;
constexpr u32 itEvumvariegg_UnkMotion4_Anim = 0x8029B698;
constexpr u32 itEvumvariegg_UnkMotion4_Phys = 0x8029B6A0;
constexpr u32 itEvumvariegg_UnkMotion4_Coll = 0x8029B6A4;
constexpr u32 itEvUmvariEgg_Logic42_EvtUnk = 0x8029B6D8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
}  // namespace at

namespace it = item;
namespace cb = container_break;

// The egg's variables: the broken mark and the frames left after the break.
namespace var {
// Both offsets are taken from container_break, so that cb::rest and the code here name the same
// words of the item record.
constexpr u32 broken = cb::broken;
constexpr u32 break_frames = cb::vanish_timer;
}  // namespace var

// The attribute block's damage at which the egg breaks (s32).
constexpr u32 kBreakDamage = 0x00;

constexpr u32 kKind = 42;
// The spawn descriptor lies in the routine's own stack frame, 0x0C above r1. That leaves 92 of the
// 104 bytes for it.
constexpr u32 kSpawnFrame = 104, kDesc = 0x0C;
constexpr u32 kSmallFrame = 8, kCountdownFrame = 24, kCollFrame = 24, kRestFrame = 32, kBreakFrame = 40;
constexpr u32 kBreakScale = 16;  // the effects' scale, from r1
// State numbers as Item_80268E5C takes them. The broken state has its own Anim, Phys and Coll rows
// in kPorts, where Phys is empty and Coll returns 0, so in that state just the countdown acts.
constexpr u32 kFalling = 1, kHeld = 2, kThrown = 3, kBroken = 5;

constexpr f64 kPopUpSpeed = 1.5, kBreakEffectScale = 1.5;
constexpr u32 kBreakEffect = 1231;
constexpr u32 kBreakSound = 244, kSoundVolume = 127, kSoundPan = 64;
// The wait has to start above the report mark, because the countdown tests for exactly 40. A wait
// shorter than that would pass by the report in the countdown.
constexpr u32 kBreakWait = 60, kReportAt = 40;
constexpr u32 kModelHidden = 0x10;

// The event mode told that the egg is broken.
void report_broken(Cpu& cpu) { call_from<kBody, at::gm_801BEB68>(cpu, {1}); }

// Takes the address of a position in r3 and returns nothing, so a caller cannot tell from a result
// whether the egg was made.
void itEvUmvariEgg_Spawn(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  // The descriptor address is worked out after frame_enter, since it has to lie in the new frame,
  // and r3 is saved before the calls below reuse it.
  const u32 pos = cpu.regs.gpr[3], desc = cpu.regs.gpr[1] + kDesc;
  set_word(cpu, desc + item_spawn_desc::kind, kKind);
  // The same twelve bytes, three floats, go into both position fields of the descriptor.
  copy_words(cpu, desc + item_spawn_desc::pos, pos, 12);
  copy_words(cpu, desc + item_spawn_desc::x14, pos, 12);
  fill_spawn_desc_tail(cpu, desc, 1.0, 0.0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  // With no object there is no record to write to, so a failed creation ends here.
  if (gobj == 0) return;
  call_from<kBody, at::it_8029B268>(cpu, {gobj});
  // Starts the egg unbroken. DmgReceived returns early on a nonzero word, so a leftover value here
  // would make the egg unbreakable.
  set_word(cpu, gobj_user_data(cpu, gobj) + var::broken, 0);
}

// Reports without looking at the broken word, so an egg destroyed before it ever broke is reported
// as well.
void itEvUmvariEgg_Logic42_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  report_broken(cpu);
}

void itEvUmvariEgg_Logic42_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // Clears the broken word and enters the falling state, the same two steps that end
  // itEvUmvariEgg_Spawn, in the other order.
  set_word(cpu, gobj_user_data(cpu, gobj) + var::broken, 0);
  call_from<kBody, at::it_8029B268>(cpu, {gobj});
}

// The state change to rest, which kPorts names as the follow-up step for the collision rows of
// states 1 and 4.
void it_8029B1D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRestFrame);
  const u32 gobj = cpu.regs.gpr[3];
  cb::rest(cpu, gobj, gobj_user_data(cpu, gobj));
}

// A thrown egg that touches anything pops up.
void itEvumvariegg_UnkMotion3_Coll(Cpu& cpu) {
  // The contact goes to the address of the DmgDealt callback, which kPorts binds to pop_up. That
  // leaves 0 in r3 just as the other branch does, so a thrown egg survives its landing either way.
  const rt::Frame frame = rt::frame_enter(cpu, kCollFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) != 0)
    call_from<kBody, at::it_3F14_Logic42_DmgDealt>(cpu, {gobj});
  else
    cpu.regs.gpr[3] = 0;
}

// The broken egg's last frames: the event mode is told when 40 are left,
// and the egg goes once none is.
void itEvumvariegg_UnkMotion5_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCountdownFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The report is tested before the count goes down. Starting from 60, the first call sees 60 and
  // the 21st sees 40 and reports.
  if (word(cpu, ip + var::break_frames) == kReportAt) report_broken(cpu);
  set_word(cpu, ip + var::break_frames, word(cpu, ip + var::break_frames) - 1);
  // The count is compared as signed, so 0 and anything below it end the egg. From 60, the 59th
  // call leaves 1 and returns 0, and the 60th leaves 0 and returns 1.
  cpu.regs.gpr[3] = i32(word(cpu, ip + var::break_frames)) < 1 ? 1 : 0;
}

// Striking something sends the egg up into the falling state.
void pop_up(Cpu& cpu) {
  // Shared by the four contact callbacks in kPorts: DmgDealt, Clanked, HitShield and Reflected.
  // Sideways speed is dropped and upward speed becomes 1.5 whatever the egg had before, while the
  // third velocity component is left as it was. The 0 in r3 keeps the egg alive.
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + it::vel, 0.0);
  store_f32(cpu, ip + it::vel + 4, kPopUpSpeed);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFalling, 2});
  cpu.regs.gpr[3] = 0;
}

// Damage at the kind's threshold breaks the egg: its effect twice, its
// sound, the model hidden, still, and the broken state's wait.
void itEvUmvariEgg_Logic42_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kBreakFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Set first so that both early returns below hand back 0.
  cpu.regs.gpr[3] = 0;
  // Hits during the wait after the break stop here. Without this test each one would replay the
  // effects and set the countdown back to 60.
  if (word(cpu, ip + var::broken) != 0) return;
  // A signed comparison in which reaching the threshold is enough: with a threshold of 20, a total
  // of 19 leaves the egg whole and 20 breaks it.
  if (i32(word(cpu, ip + it::damage_total)) < i32(word(cpu, item::kind_attrs(cpu, ip) + kBreakDamage))) return;
  // The effect call takes its scale by address, so the value is kept in this frame's stack space.
  const u32 scale = cpu.regs.gpr[1] + kBreakScale;
  store_f32(cpu, scale, kBreakEffectScale);
  for (const u32 site : {0u, 1u}) {
    // No float travels in a register here, since the scale goes by address. The flag is cleared
    // again before the second call because the first may have changed it.
    clear_float_args_flag(cpu);
    call_at_site(cpu, at::efSync_Spawn, site, {kBreakEffect, gobj, ip + it::pos, scale});
  }
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kBreakSound, kSoundVolume, kSoundPan});
  // The model is hidden while the object lives on, because the countdown still has to run in its
  // record.
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {gobj_object(cpu, gobj), kModelHidden});
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  store_f32(cpu, ip + it::vel, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  // Both words are written before the broken state is entered, so its Anim step finds a full
  // count. The egg is not removed here: 0 is returned, and the 1 comes from the countdown.
  set_word(cpu, ip + var::broken, 1);
  set_word(cpu, ip + var::break_frames, kBreakWait);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kBroken, 2});
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Rows follow the addresses and not the state numbers, which is why a state 3 row stands before
// those of state 1. A routine marked rk::r3 has to leave its result in r3 on each path. Dropped
// passes on to Thrown, so both end in state 3, entered with 6 where the other states here use 2.
constexpr Port kPorts[] = {
    {at::itEvUmvariEgg_Spawn, itEvUmvariEgg_Spawn, rk::none},
    {at::itEvUmvariEgg_Logic42_Destroyed, itEvUmvariEgg_Logic42_Destroyed, rk::none},
    {at::itEvUmvariEgg_Logic42_Spawned, itEvUmvariEgg_Logic42_Spawned, rk::none},
    {at::it_8029B1D8, it_8029B1D8, rk::none},
    {at::itEvumvariegg_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itEvumvariegg_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itEvumvariegg_UnkMotion0_Coll, item_kind::step_then<at::it_8026D62C, at::it_8029B268>, rk::r3},
    {at::it_8029B268, item_kind::enter_state<kFalling, 2>, rk::none},
    {at::itEvumvariegg_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itEvumvariegg_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itEvumvariegg_UnkMotion1_Coll, item_kind::step_then<at::it_8026E32C, at::it_8029B1D8>, rk::r3},
    {at::itEvUmvariEgg_Logic42_PickedUp, item_kind::enter_state<kHeld, 2>, rk::none},
    {at::itEvumvariegg_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itEvumvariegg_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itEvUmvariEgg_Logic42_Dropped, item_kind::pass_on<at::itEvUmvariEgg_Logic42_Thrown>, rk::none},
    {at::itEvUmvariEgg_Logic42_Thrown, item_kind::enter_state<kThrown, 6>, rk::none},
    {at::itEvumvariegg_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itEvumvariegg_UnkMotion3_Coll, itEvumvariegg_UnkMotion3_Coll, rk::r3},
    {at::itEvumvariegg_UnkMotion5_Anim, itEvumvariegg_UnkMotion5_Anim, rk::r3},
    {at::itEvumvariegg_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itEvumvariegg_UnkMotion5_Coll, rt::return_zero_port, rk::r3},
    {at::it_3F14_Logic42_DmgDealt, pop_up, rk::r3},
    {at::it_3F14_Logic42_Clanked, pop_up, rk::r3},
    {at::it_3F14_Logic42_HitShield, pop_up, rk::r3},
    {at::it_3F14_Logic42_Reflected, pop_up, rk::r3},
    {at::itEvUmvariEgg_Logic42_DmgReceived, itEvUmvariEgg_Logic42_DmgReceived, rk::r3},
    {at::itEvUmvariEgg_Logic42_EnteredAir, item_shared::entered_air, rk::none},
    {at::itEvumvariegg_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itEvumvariegg_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itEvumvariegg_UnkMotion4_Coll, item_kind::step_then<at::it_8026E8C4, at::it_8029B1D8, at::it_8029B268>,
     rk::r3},
    {at::itEvUmvariEgg_Logic42_EvtUnk, item_shared::evt_unk, rk::none},
};
// Checked at compile time, so a row put in out of address order stops the build.
static_assert(ascending(kPorts));

}  // namespace

// The one function visible outside the unnamed namespace; the routines above are reached through
// the table it registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itevumvariegg
