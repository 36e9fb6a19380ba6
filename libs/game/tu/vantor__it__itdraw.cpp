// Item drawing: the render callback with the holder's visibility and
// shake, the one- or three-pass model draw with its joint switches, and
// the debug capsules and areas.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_it_itdraw {
namespace {

namespace at {
constexpr u32 it_8026EB18 = 0x8026EB18;
constexpr u32 it_8026EBC8 = 0x8026EBC8;
constexpr u32 it_8026EC54 = 0x8026EC54;
constexpr u32 it_8026ECE0 = 0x8026ECE0;
constexpr u32 it_8026EECC = 0x8026EECC;

constexpr u32 lbColl_80009F54 = 0x80009F54;
constexpr u32 lbColl_8000A10C = 0x8000A10C;
constexpr u32 lbColl_8000A244 = 0x8000A244;
constexpr u32 lbColl_8000A584 = 0x8000A584;
constexpr u32 lb_800149E0 = 0x800149E0;
constexpr u32 lbGx_8001E2F8 = 0x8001E2F8;
constexpr u32 Camera_80031060 = 0x80031060;
constexpr u32 ftLib_IsItemVisible = 0x800868D4;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetShakeOffset = 0x80087074;
constexpr u32 it_80272A18 = 0x80272A18;
constexpr u32 it_80272A3C = 0x80272A3C;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_StateInitTev = 0x803624D8;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
constexpr u32 TUL_JObjDispAll = 0x803709DC;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_GObj_80390EB8 = 0x80390EB8;

constexpr u32 it_804D5168 = 0x804D5168;
}  // namespace at

namespace it = item;
namespace rk = rt::return_kind;

// Display flags of +0xDAA and draw flags of +0xDCF.
constexpr FlagBit kDrawModel{0xDAA, 0x01};
constexpr FlagBit kDrawCapsules{0xDAA, 0x02};
constexpr FlagBit kDrawPickup{0xDAA, 0x08};
constexpr FlagBit kDrawShape{0xDAA, 0x10};
constexpr FlagBit kDrawHitboxes{0xDAA, 0x20};
constexpr FlagBit kDrawHurtboxes{0xDAA, 0x40};
constexpr FlagBit kDrawKind158{0xDAA, 0x80};
// This bit decides the camera mode in which it_8026EECC draws the model: items without it draw in
// mode 0, items with it in mode 1.
constexpr FlagBit kThreePasses{0xDCF, 0x10};
constexpr FlagBit kPassMarkA{0xDCF, 0x08};
constexpr FlagBit kPassMarkB{0xDCF, 0x04};
constexpr FlagBit kShaken{0xDCF, 0x01};
constexpr u32 kCameraViewMtx = 0x54;
// switch_joints tests this bit on a joint's parent, not on the joint itself.
constexpr u32 kJointFlagHidden = 0x10;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// r3 is the GObj, r4 the pass and r5 the address of a three-float offset, or 0. Without an offset,
// m stays 0 and no matrix is built.
void it_8026EB18(Cpu& cpu) {
  constexpr u32 self = at::it_8026EB18;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 pass = cpu.regs.gpr[4];
  const u32 offset = cpu.regs.gpr[5];
  u32 m = 0;
  if (offset != 0) {
    const u32 camera = call_from<self, at::TUL_CObjGetCurrent>(cpu);
    call_from<self, at::PSMTXIdentity>(cpu, {sp + 24});
    // The translation goes into the last column of the 3x4 matrix at sp + 24. Its elements 3, 7
    // and 11 lie at +12, +28 and +44, which gives sp + 36, sp + 52 and sp + 68.
    set_word(cpu, sp + 36, word(cpu, offset));
    set_word(cpu, sp + 52, word(cpu, offset + 4));
    set_word(cpu, sp + 68, word(cpu, offset + 8));
    // The view matrix is the left operand, so the offset moves the model in world space before the
    // view applies. The product gets its own 48 bytes at sp + 72, right after the 48 bytes of the
    // translation.
    call_from<self, at::PSMTXConcat>(cpu, {camera + kCameraViewMtx, sp + 24, sp + 72});
    m = sp + 72;
  }
  const u32 flags = call_from<self, at::TUL_GObj_80390EB8>(cpu, {pass});
  call_from<self, at::TUL_JObjDispAll>(cpu, {gobj_object(cpu, gobj), m, flags, 0});
}

// Self is the guest address of the calling function and Switch the function called for each joint,
// so one body serves both switch functions. r3 is the GObj, r4 the count, of which the low 16 bits
// are used, and r5 a list of byte indices.
template <u32 Self, u32 Switch>
void switch_joints(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const u32 count = cpu.regs.gpr[4] & 0xFFFF;
  const u32 list = cpu.regs.gpr[5];
  for (u32 i = 0; i < count; ++i) {
    // Each list byte is an index into the item's table of joint addresses. A byte of 3 reads the
    // word at joint_table + 12.
    const u32 j = word(cpu, word(cpu, item + it::joint_table) + 4 * rt::read8(cpu, list + i));
    const u32 parent = j != 0 ? word(cpu, j + tul_jobj::parent) : 0;
    // A joint under a hidden parent is skipped and keeps its present state. A joint without a
    // parent passes 0 to the flag query.
    if (call_from<Self, at::TUL_JObjGetFlags>(cpu, {parent}) & kJointFlagHidden) continue;
    call_from<Self, Switch>(cpu, {j});
  }
}

void it_8026EBC8(Cpu& cpu) { switch_joints<at::it_8026EBC8, at::it_80272A18>(cpu); }
void it_8026EC54(Cpu& cpu) { switch_joints<at::it_8026EC54, at::it_80272A3C>(cpu); }

// Draws the debug shapes and returns in r3 whether one of the draw calls gave a nonzero result.
// it_8026EECC resets the render state on that answer, so each new shape drawn here must also feed
// the result.
void it_8026ECE0(Cpu& cpu) {
  constexpr u32 self = at::it_8026ECE0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  const u32 item = item_of(cpu, r.gpr[3]);
  const u32 pass = r.gpr[4];
  const auto scale = [&] { return f32_at(cpu, item + it::scale); };
  // Kind 158 has a single shape of its own and leaves here, so the display flags tested further
  // down have no effect on it.
  if (word(cpu, item + it::kind) == 158) {
    u32 drawn = 0;
    if (flag(cpu, item, kDrawKind158) && (rt::read8(cpu, item + it::xDEC) & 0xC0) != 0) {
      r.gpr[3] = item + it::xDF0;
      r.gpr[4] = pass;
      set_fpr(r, 1, scale());
      drawn = call_from<self, at::lbColl_8000A10C>(cpu) != 0 ? 1 : 0;
    }
    r.gpr[3] = drawn;
    return;
  }
  u32 res = 0;
  // This reads r3 as the last call left it, so it must run straight after a draw call, before r3
  // is loaded for the next one.
  const auto note = [&] {
    if (r.gpr[3] != 0) res = 1;
  };
  if (flag(cpu, item, kDrawCapsules)) {
    if (flag(cpu, item, kDrawHitboxes)) {
      for (u32 i = 0; i < it::kHitboxCount; ++i) {
        r.gpr[3] = item + it::hitboxes + it::kHitboxSize * i;
        r.gpr[4] = pass;
        set_fpr(r, 1, scale());
        call_from<self, at::lbColl_80009F54>(cpu);
        note();
      }
    }
    // Both capsule sets need kDrawCapsules as well as their own flag. Hurtboxes have the further
    // condition that the item is not held.
    if (!flag(cpu, item, it::held) && flag(cpu, item, kDrawHurtboxes)) {
      const u32 mode = word(cpu, item + it::hurt_mode);
      for (u32 i = 0; i < rt::read8(cpu, item + it::hurtbox_count); ++i) {
        const u32 c = item + it::hurtboxes + it::kHurtboxSize * i;
        set_fpr(r, 1, 0.0);
        // The mode picks the function once per hurtbox, and the nonzero case also passes the mode
        // word on. f1 is 0.0 for both calls, where the hitboxes above pass the item's scale.
        if (mode != 0)
          call_from<self, at::lbColl_8000A584>(cpu, {c, word(cpu, item + it::hurt_mode), pass, 0});
        else
          call_from<self, at::lbColl_8000A244>(cpu, {c, pass, 0});
        note();
      }
    }
  }
  if (flag(cpu, item, kDrawPickup) && flag(cpu, item, it::grabbable)) {
    set_args(cpu, {item + it::grab_offset, item + it::pos, at::it_804D5168, pass});
    set_fpr(r, 1, f32_at(cpu, item + it::facing));
    call_from<self, at::lbGx_8001E2F8>(cpu);
    note();
  }
  if (flag(cpu, item, kDrawShape) && flag(cpu, item, it::xDD0_80)) {
    call_from<self, at::lb_800149E0>(cpu, {item + it::xB54, pass});
    note();
  }
  r.gpr[3] = res;
}

// Render callback: r3 is the GObj, r4 the pass. It settles whether the model shows and whether it
// is shaken, draws it in one or three passes, then runs the debug shapes even when the model was
// left out.
void it_8026EECC(Cpu& cpu) {
  constexpr u32 self = at::it_8026EECC;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 pass = cpu.regs.gpr[4];
  const u32 item = item_of(cpu, gobj);
  const u32 v = sp + 64;
  const auto zero_v = [&] {
    for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, v + off, 0.0);
  };
  const auto owner = [&] { return word(cpu, item + it::owner); };
  // The flag is read anew at each draw. The update below happens for held items only. An item no
  // longer held may still have kShaken set, but v was zeroed first, so the offset then moves
  // nothing.
  const auto offset = [&] { return flag(cpu, item, kShaken) ? v : 0u; };
  // The table at xDD4 has 8-byte entries: a 16-bit count, then at +4 the address of the index
  // bytes. list(0) reads +0 and +4, list(8) reads +8 and +12.
  const auto list = [&](u32 at) { return std::pair{u32(rt::read16(cpu, word(cpu, item + it::xDD4) + at)),
                                                   word(cpu, word(cpu, item + it::xDD4) + at + 4)}; };
  const auto marks = [&](bool a, bool b) {
    set_flag(cpu, item, kPassMarkA, a);
    set_flag(cpu, item, kPassMarkB, b);
  };
  bool draw = flag(cpu, item, kDrawModel);
  if (draw) {
    zero_v();
    // Only a fighter as owner can hide or shake a held item. With owner 0, or an owner that is no
    // fighter, the model is drawn without an offset.
    if (flag(cpu, item, it::held)) {
      if (owner() != 0 && call_from<self, at::ftLib_IsFighter, 0>(cpu, {owner()}) != 0 &&
          call_from<self, at::ftLib_IsItemVisible>(cpu, {owner(), gobj}) == 0)
        draw = false;
      if (draw) {
        set_flag(cpu, item, kShaken, false);
        if (owner() != 0 && call_from<self, at::ftLib_IsFighter, 1>(cpu, {owner()}) != 0 &&
            call_from<self, at::ftLib_GetShakeOffset>(cpu, {owner(), v}) != 0)
          set_flag(cpu, item, kShaken, true);
        else
          zero_v();
      }
    }
  }
  if (draw) {
    const u32 mode = call_from<self, at::Camera_80031060>(cpu);
    // Flag and camera mode must agree. An item with kThreePasses draws no model in mode 0, one
    // without it draws none in mode 1, and other modes draw neither.
    if (mode == 0 && !flag(cpu, item, kThreePasses)) {
      marks(false, false);
      call_from<self, at::it_8026EB18, 0>(cpu, {gobj, pass, offset()});
    } else if (mode == 1 && flag(cpu, item, kThreePasses)) {
      const auto a = [&] { return list(0); };
      const auto b = [&] { return list(8); };
      // The first and third draws run with list a through it_8026EC54 and list b through
      // it_8026EBC8, and both are swapped back afterwards. The middle draw uses the swapped-back
      // joints. The pass marks must be set before each draw, and the last pair stays set on
      // return.
      marks(true, false);
      call_from<self, at::it_8026EC54, 0>(cpu, {gobj, a().first, a().second});
      call_from<self, at::it_8026EBC8, 0>(cpu, {gobj, b().first, b().second});
      call_from<self, at::it_8026EB18, 1>(cpu, {gobj, pass, offset()});
      call_from<self, at::it_8026EBC8, 1>(cpu, {gobj, a().first, a().second});
      call_from<self, at::it_8026EC54, 1>(cpu, {gobj, b().first, b().second});
      marks(false, false);
      call_from<self, at::it_8026EB18, 2>(cpu, {gobj, pass, offset()});
      marks(true, true);
      call_from<self, at::it_8026EC54, 2>(cpu, {gobj, a().first, a().second});
      call_from<self, at::it_8026EBC8, 2>(cpu, {gobj, b().first, b().second});
      call_from<self, at::it_8026EB18, 3>(cpu, {gobj, pass, offset()});
      call_from<self, at::it_8026EBC8, 3>(cpu, {gobj, a().first, a().second});
      call_from<self, at::it_8026EC54, 3>(cpu, {gobj, b().first, b().second});
    }
  }
  // The reset is needed only after a debug shape was drawn. It also follows when the model itself
  // was skipped.
  if (call_from<self, at::it_8026ECE0>(cpu, {gobj, pass}) != 0) {
    call_from<self, at::TUL_StateInvalidate>(cpu, {0xFFFFFFFF});
    call_from<self, at::TUL_StateInitTev>(cpu);
    call_from<self, at::TUL_ClearVtxDesc>(cpu);
  }
}

constexpr game::Port kPorts[] = {
    {at::it_8026EB18, it_8026EB18, rk::none}, {at::it_8026EBC8, it_8026EBC8, rk::none},
    {at::it_8026EC54, it_8026EC54, rk::none}, {at::it_8026ECE0, it_8026ECE0, rk::r3},
    {at::it_8026EECC, it_8026EECC, rk::none},
};
// The table must stay sorted by guest address. An entry put in out of order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_itdraw
