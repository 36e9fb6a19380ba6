// The hammer: falls, lands, lies on the floor and is picked up; the
// fighter's hammer states roll its random count and have it throw off its
// one head, after which the head joint stays hidden through every state
// change and pick-up and the hammer no longer lands on its own.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_ithammer {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026BC14 = 0x8026BC14;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272A3C = 0x80272A3C;
constexpr u32 it_80272CC0 = 0x80272CC0;
constexpr u32 it_80293D94 = 0x80293D94;
constexpr u32 it_80293DCC = 0x80293DCC;
constexpr u32 it_80293E34 = 0x80293E34;
constexpr u32 itHammer_Logic28_Spawned = 0x80293F58;
constexpr u32 it_80293F84 = 0x80293F84;
constexpr u32 itHammer_UnkMotion0_Anim = 0x80293FF4;
constexpr u32 itHammer_UnkMotion0_Phys = 0x80293FFC;
constexpr u32 itHammer_UnkMotion0_Coll = 0x80294000;
constexpr u32 it_8029402C = 0x8029402C;
constexpr u32 itHammer_UnkMotion4_Anim = 0x80294080;
constexpr u32 itHammer_UnkMotion1_Phys = 0x80294088;
constexpr u32 itHammer_UnkMotion1_Coll = 0x802940B8;
constexpr u32 itHammer_Logic28_PickedUp = 0x802940FC;
constexpr u32 itHammer_UnkMotion3_Anim = 0x80294170;
constexpr u32 it_802941A4 = 0x802941A4;
constexpr u32 itHammer_Logic28_Dropped = 0x802941F8;
constexpr u32 itHammer_UnkMotion4_Phys = 0x8029424C;
constexpr u32 itHammer_UnkMotion4_Coll = 0x8029427C;
constexpr u32 itHammer_Logic28_EnteredAir = 0x802942B0;
constexpr u32 itHammer_UnkMotion5_Anim = 0x80294304;
constexpr u32 itHammer_UnkMotion5_Phys = 0x8029430C;
constexpr u32 itHammer_UnkMotion5_Coll = 0x80294310;
constexpr u32 itHammer_Logic28_EvtUnk = 0x80294344;
constexpr u32 it_80299C48 = 0x80299C48;
constexpr u32 TUL_Randf = 0x80380528;
}  // namespace at

// The hammer's attribute block (kind data +4).
namespace attr {
constexpr u32 count_low = 0x00;     // s32
constexpr u32 count_high = 0x04;    // s32, exclusive
constexpr u32 count_chance = 0x08;  // f32, percent
}  // namespace attr

constexpr u32 kHandleJoint = 1, kHeadJoint = 3;
constexpr u32 kStateFrame = 32, kThrowFrame = 80;
// The throw's vectors in its frame: the head's and the handle's positions
// and the head's direction.
constexpr u32 kHeadAt = 0x30, kHandleAt = 0x24, kDirection = 0x18;

i32 heads_left(Cpu& cpu, u32 ip) { return i32(word(cpu, ip + item::uses_left)); }

// Once no head is left the head joint is hidden again, inside the caller's
// frame; Site numbers the joint look-up among the caller's.
template <u32 Site = rt::kSoleSite>
void hide_thrown_head(Cpu& cpu, u32 gobj) {
  if (heads_left(cpu, gobj_user_data(cpu, gobj)) > 0) return;
  const u32 head = call_from<kBody, at::it_80272CC0, Site>(cpu, {gobj, kHeadJoint});
  call_from<kBody, at::it_80272A3C>(cpu, {head});
}

// The hit-pause hook of the held hammer.
void it_80293D94(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (!flag(cpu, ip, item::damaged_this_pause) && flag(cpu, ip, item::hit_pause_counting))
    call_from<kBody, at::it_8026BC14>(cpu, {gobj});
}

// A count from [low, high) with the attributes' chance in percent, else 0.
void it_80293DCC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 attrs = item::kind_attrs(cpu, gobj_user_data(cpu, r.gpr[3]));
  call_from<kBody, at::TUL_Randf>(cpu);
  const f64 drawn = r.fpr[1].ps0;
  if (!fcmp_less(r, drawn, ppc::fdivs(f32_at(cpu, attrs + attr::count_chance), 100.0))) {
    r.gpr[3] = 0;
    return;
  }
  const u32 k = call_TUL_Randi(cpu, word(cpu, attrs + attr::count_high) - word(cpu, attrs + attr::count_low));
  r.gpr[3] = k + word(cpu, attrs + attr::count_low);
}

// The head flies off from the head joint away from the handle, its
// direction's x made non-negative and the side it flies to carried by the
// facing.
void it_80293E34(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kThrowFrame);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = gobj_user_data(cpu, gobj), sp = r.gpr[1];
  const i32 n = heads_left(cpu, ip);
  if (n > 0) {
    set_word(cpu, ip + item::uses_left, u32(n - 1));
    const u32 head = sp + kHeadAt, handle = sp + kHandleAt, dir = sp + kDirection;
    const u32 head_joint = call_from<kBody, at::it_80272CC0, 0>(cpu, {gobj, kHeadJoint});
    call_from<kBody, at::lb_8000B1CC, 0>(cpu, {head_joint, 0, head});
    const u32 handle_joint = call_from<kBody, at::it_80272CC0, 1>(cpu, {gobj, kHandleJoint});
    call_from<kBody, at::lb_8000B1CC, 1>(cpu, {handle_joint, 0, handle});
    store_f32(cpu, dir, ppc::fsubs(f32_at(cpu, head), f32_at(cpu, handle)));
    store_f32(cpu, dir + 4, ppc::fsubs(f32_at(cpu, head + 4), f32_at(cpu, handle + 4)));
    store_f32(cpu, dir + 8, 0.0);
    call_from<kBody, at::lbVector_Normalize>(cpu, {dir});
    const f64 x = f32_at(cpu, dir);
    const bool leftward = fcmp_less(r, x, 0.0);
    store_f32(cpu, dir, leftward ? ppc::fneg(x) : x);
    set_fpr(r, 1, leftward ? -1.0 : 1.0);
    call_from<kBody, at::it_80299C48>(cpu, {word(cpu, ip + item::owner), head, dir});
  }
  hide_thrown_head<2>(cpu, gobj);
}

void itHammer_Logic28_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  set_word(cpu, gobj_user_data(cpu, gobj) + item::uses_left, 1);
  call_from<kBody, at::it_8029402C>(cpu, {gobj});
}

void it_80293F84(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStateFrame);
  const u32 gobj = cpu.regs.gpr[3];
  item_floor::stop_on_floor(cpu, gobj);
  hide_thrown_head(cpu, gobj);
}

// State (option bits Options), then the head hidden when none is left.
template <u32 State, u32 Options>
void enter_headless_aware(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStateFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, Options});
  hide_thrown_head(cpu, gobj);
}

void itHammer_Logic28_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStateFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 2, 2});
  set_word(cpu, gobj_user_data(cpu, gobj) + item::hit_pause_enter_cb, at::it_80293D94);
  hide_thrown_head(cpu, gobj);
  call_from<kBody, at::it_802725D4>(cpu, {gobj});
}

// A headless hammer goes into state 3 on every frame of this state.
void itHammer_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (heads_left(cpu, gobj_user_data(cpu, gobj)) == 0) call_from<kBody, at::it_802941A4>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;
namespace ik = item_kind;
namespace fl = item_floor;

constexpr Port kPorts[] = {
    {at::it_80293D94, it_80293D94, rk::none},
    {at::it_80293DCC, it_80293DCC, rk::r3},
    {at::it_80293E34, it_80293E34, rk::none},
    {at::itHammer_Logic28_Spawned, itHammer_Logic28_Spawned, rk::none},
    {at::it_80293F84, it_80293F84, rk::none},
    {at::itHammer_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itHammer_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itHammer_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_8029402C>, rk::r3},
    {at::it_8029402C, enter_headless_aware<1, 2>, rk::none},
    {at::itHammer_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itHammer_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itHammer_UnkMotion1_Coll, fl::air_step_while_uses_left<at::it_80293F84>, rk::r3},
    {at::itHammer_Logic28_PickedUp, itHammer_Logic28_PickedUp, rk::none},
    {at::itHammer_UnkMotion3_Anim, itHammer_UnkMotion3_Anim, rk::r3},
    {at::it_802941A4, enter_headless_aware<3, 2>, rk::none},
    {at::itHammer_Logic28_Dropped, enter_headless_aware<1, 6>, rk::none},
    {at::itHammer_UnkMotion4_Phys, item_kind::gravity, rk::none},
    {at::itHammer_UnkMotion4_Coll, fl::on_floor_result, rk::r3},
    {at::itHammer_Logic28_EnteredAir, enter_headless_aware<5, 2>, rk::none},
    {at::itHammer_UnkMotion5_Anim, rt::return_zero_port, rk::r3},
    {at::itHammer_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itHammer_UnkMotion5_Coll, ik::step_then<at::it_8026E8C4, at::it_80293F84, at::it_8029402C>, rk::r3},
    {at::itHammer_Logic28_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ithammer
