// The short-lived piece a fighter throws out of itself: made with no owner
// in the plane z = 0, it falls for its life and ends on its first contact
// with the stage.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_it_2ADA {
namespace {

namespace at {
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802ADA1C = 0x802ADA1C;
constexpr u32 it_802ADAF0 = 0x802ADAF0;
constexpr u32 it_2ADA_UnkMotion0_Anim = 0x802ADB48;
constexpr u32 it_2ADA_UnkMotion0_Phys = 0x802ADB80;
constexpr u32 it_2ADA_UnkMotion0_Coll = 0x802ADBB0;
constexpr u32 it_802ADBE4 = 0x802ADBE4;
}  // namespace at

constexpr u32 kKind = 52;
// The piece's life in frames (f32) in its attribute block.
constexpr u32 kLife = 0x0;
// Bit 0x01 of the byte at +0xDCE, cleared once the piece is under way.
constexpr FlagBit kDceLowBit{0xDCE, 0x01};

constexpr u32 kSpawnFrame = 112, kDesc = 28, kStartFrame = 32;

void it_802ADA1C(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 position = cpu.regs.gpr[3], velocity = cpu.regs.gpr[4];
  const u32 desc = cpu.regs.gpr[1] + kDesc;
  set_word(cpu, desc + d::kind, kKind);
  copy_words(cpu, desc + d::pos, position, 12);
  store_f32(cpu, desc + d::pos + 8, 0.0);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  store_f32(cpu, desc + d::facing, cpu.regs.fpr[1].ps0);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  copy_words(cpu, desc + d::vel, velocity, 12);
  set_word(cpu, desc + d::owner, 0);
  set_word(cpu, desc + d::x04, 0);
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
  set_word(cpu, desc + d::hit_group, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) return;
  const f64 life = f32_at(cpu, item::kind_attrs(cpu, gobj_user_data(cpu, gobj)) + kLife);
  call_with_floats(cpu, at::it_80275158, {gobj}, {life});
  call_from<kBody, at::it_802ADAF0>(cpu, {gobj});
}

void it_802ADAF0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStartFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  set_flag(cpu, gobj_user_data(cpu, gobj), kDceLowBit, false);
}

namespace rk = rt::return_kind;

// The countdown is the laid egg's too.
constexpr Port kPorts[] = {
    {at::it_802ADA1C, it_802ADA1C, rk::none},
    {at::it_802ADAF0, it_802ADAF0, rk::none},
    {at::it_2ADA_UnkMotion0_Anim, item_kind::lifetime_step, rk::r3},
    {at::it_2ADA_UnkMotion0_Phys, item_kind::gravity, rk::none},
    {at::it_2ADA_UnkMotion0_Coll, item_kind::ends_on_contact<at::it_8026DFB0>, rk::r3},
    {at::it_802ADBE4, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_it_2ADA
