// The disabling wave of a fighter's down special: it flies straight ahead at
// its caster's scale, counts its life down, ends on a wall, a ceiling or a
// hit, and tells its caster when it is gone.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/fighter_word_evt_unk.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/short_lived_item_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itsaxildisable {
namespace {

namespace at {
// The constants named after this item's callbacks, together with it_802C4B38 and it_802C4BB8, are
// keys of kPorts below; the rest are only call targets. A new port's address has to go into the
// table in address order too.
constexpr u32 ftLib_GetScale = 0x80086A0C;
constexpr u32 ftSx_SpecialLw_ClearDisableGObj = 0x80146198;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802755C0 = 0x802755C0;
constexpr u32 itSaxilDisable_Logic67_Destroy = 0x802C49E0;
constexpr u32 itSaxilDisable_Logic67_Destroyed = 0x802C4A00;
constexpr u32 itSaxilDisable_Logic67_SpawnSaxilDisable = 0x802C4A40;
constexpr u32 it_802C4B38 = 0x802C4B38;
constexpr u32 it_802C4BB8 = 0x802C4BB8;
constexpr u32 itSaxildisable_UnkMotion0_Anim = 0x802C4C08;
constexpr u32 itSaxildisable_UnkMotion0_Phys = 0x802C4C3C;
constexpr u32 itSaxildisable_UnkMotion0_Coll = 0x802C4C40;
constexpr u32 itSaxilDisable_Logic67_DmgDealt = 0x802C4C90;
constexpr u32 itSaxilDisable_Logic67_Reflected = 0x802C4C98;
constexpr u32 itSaxilDisable_Logic67_Clanked = 0x802C4CB8;
constexpr u32 itSaxilDisable_Logic67_HitShield = 0x802C4CC0;
constexpr u32 itSaxilDisable_Logic67_Absorbed = 0x802C4CC8;
constexpr u32 itSaxilDisable_Logic67_ShieldBounced = 0x802C4CD0;
constexpr u32 itSaxilDisable_Logic67_EvtUnk = 0x802C4CD8;
}  // namespace at

namespace it = item;

// The wave's attribute block (kind data +4).
namespace attr {
constexpr u32 life = 0x0;   // f32 frames
constexpr u32 speed = 0x4;  // f32, before the facing and the caster's scale
}  // namespace attr

// The same word is the template argument of the EvtUnk port in kPorts, so moving it here alone
// would leave that port working on a different field from the spawn and the destroy callback.
constexpr u32 disable_caster = short_lived_item::kMaker;  // 0 once forgotten

constexpr u32 kWaveKind = 110;
// The descriptor starts 0x20 bytes into the 136-byte guest frame, which leaves it 104 bytes before
// the frame's end.
constexpr u32 kSpawnFrame = 136, kDesc = 0x20;
constexpr FlagBit kSpawnMark = it::blast_check;  // set by the spawn

// The scale comes back in f1. The caster word is passed on without a zero test, so it must hold a
// fighter by then; the spawn fills it before the first call that leads here.
f64 caster_scale(Cpu& cpu, u32 ip) {
  call_from<kBody, at::ftLib_GetScale>(cpu, {word(cpu, ip + disable_caster)});
  return cpu.regs.fpr[1].ps0;
}

void itSaxilDisable_Logic67_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::itSaxilDisable_Logic67_Destroyed));
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The caster is told only while the word is set, and the word is zeroed afterwards, so a second
  // run of this callback makes no second call.
  if (word(cpu, ip + disable_caster) != 0)
    call_from<kBody, at::ftSx_SpecialLw_ClearDisableGObj>(cpu, {word(cpu, ip + disable_caster)});
  rt::write32(cpu, ip + disable_caster, 0);
}

// Takes the caster in r3, the start position in r4 and the facing in f1, copied to locals because
// the calls below reuse those registers. Returns the new object in r3, or 0 when none could be
// created, in which case nothing else is touched.
void itSaxilDisable_Logic67_SpawnSaxilDisable(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 caster = r.gpr[3], start = r.gpr[4];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kWaveKind, start, projectile_spawn::StartZ::kept, caster);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, caster);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  // This must precede it_802C4B38, which reads the caster's scale through this word. The value is
  // taken from the item's own owner field, not from the register argument.
  rt::write32(cpu, ip + disable_caster, word(cpu, ip + it::owner));
  call_from<kBody, at::it_802C4B38>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, caster});
  set_flag(cpu, ip, kSpawnMark, true);
  cpu.regs.gpr[3] = gobj;
}

// Sets the flight up once: the physics port is empty, so this file does not change the velocity
// again. A speed of 2.0, a facing of -1.0 and a caster scale of 1.5 give -2.0 and then -3.0 along
// x, with y and z at 0.0.
void it_802C4B38(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::it_802C4B38));
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const f64 scale = caster_scale(cpu, ip);
  const f64 along = ppc::fmuls(f32_at(cpu, attrs + attr::speed), f32_at(cpu, ip + it::facing));
  store_f32(cpu, ip + it::vel, ppc::fmuls(along, scale));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  call_from<kBody, at::it_802C4BB8>(cpu, {gobj});
}

// Enters state 0 and then hands the caster's scale to it_802755C0. It is a port with its own
// address and can be entered without it_802C4B38, so it asks for the scale itself.
void it_802C4BB8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::it_802C4BB8));
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  const f64 scale = caster_scale(cpu, ip);
  call_with_floats(cpu, at::it_802755C0, {gobj}, {ppc::frsp(scale)});
}

namespace rk = rt::return_kind;

// Each row pairs a guest address with its host function and names where the result is left.
// Clanked, HitShield, Absorbed, ShieldBounced and DmgDealt all answer 1, while a reflection goes
// to the shared handler.
constexpr Port kPorts[] = {
    {at::itSaxilDisable_Logic67_Destroy, item_kind::pass_on<at::Item_8026A8EC>, rk::none},
    {at::itSaxilDisable_Logic67_Destroyed, itSaxilDisable_Logic67_Destroyed, rk::none},
    {at::itSaxilDisable_Logic67_SpawnSaxilDisable, itSaxilDisable_Logic67_SpawnSaxilDisable, rk::r3},
    {at::it_802C4B38, it_802C4B38, rk::none},
    {at::it_802C4BB8, it_802C4BB8, rk::none},
    {at::itSaxildisable_UnkMotion0_Anim, short_lived_item::life_checked_countdown, rk::r3},
    {at::itSaxildisable_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itSaxildisable_UnkMotion0_Coll, short_lived_item::ends_on_wall_or_ceiling, rk::r3},
    {at::itSaxilDisable_Logic67_DmgDealt, rt::return_one_port, rk::r3},
    {at::itSaxilDisable_Logic67_Reflected, item_shared::reflected, rk::r3},
    {at::itSaxilDisable_Logic67_Clanked, rt::return_one_port, rk::r3},
    {at::itSaxilDisable_Logic67_HitShield, rt::return_one_port, rk::r3},
    {at::itSaxilDisable_Logic67_Absorbed, rt::return_one_port, rk::r3},
    {at::itSaxilDisable_Logic67_ShieldBounced, rt::return_one_port, rk::r3},
    {at::itSaxilDisable_Logic67_EvtUnk, fighter_word_evt_unk::evt_unk_word_first<short_lived_item::kMaker>, rk::none},
};
// A row placed out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itsaxildisable
