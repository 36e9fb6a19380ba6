// The rise to a ceiling, the fall to a floor and the drop from a surface,
// the landing, and the look-around pause that turns to the opponents.
#include "game/shared/call_blocks.h"
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__it__kinds__itwembel/wembel_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itwembel {

// The contact that ends the rise: on the ground, the box turned over, rest.
void it_802DA8D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762B0>(cpu, {ip});
  turn_box_over(cpu, gobj, ip, cpu.regs.gpr[1] + 0x10);
  enter(cpu, gobj, kRest, 2);
}

void it_802DA960(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  fall_steps(cpu, gobj, item_of(cpu, gobj), cpu.regs.gpr[1] + 0x18);
}

void it_802DAA10(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  drop_steps(cpu, gobj, item_of(cpu, gobj), cpu.regs.gpr[1] + 0x18);
}

// While the state is the drop itself a search, which catches from the air;
// gravity otherwise.
void itWembel_UnkMotion5_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + it::state) == kDrop && call_from<kBody, at::it_802D9A2C>(cpu, {gobj}) != 0) {
    call_from<kBody, at::it_802DB398>(cpu, {gobj});
    return;
  }
  const u32 c = common_attrs(cpu, ip);
  call_with_floats(cpu, at::it_80272860, {gobj},
                   {f32_at(cpu, c + item_attrs::gravity), f32_at(cpu, c + item_attrs::fall_speed_limit)});
}

// Landed: off the surface, no counter or target, on the ground, state 17.
void it_802DABC0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::surface, 0);
  set_word(cpu, ip + var::counter, 0);
  set_word(cpu, ip + var::target_side, 0);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, at::it_802762B0>(cpu, {ip});
  enter(cpu, gobj, kLand, 2);
}

// The ground step runs once more by itself before the rest's own.
void itWembel_UnkMotion17_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    call_from<kBody, at::it_8026D5CC, 0>(cpu, {gobj});
    rest_steps<rt::kSoleSite, 1>(cpu, gobj);
  }
  cpu.regs.gpr[3] = 0;
}

void itWembel_UnkMotion17_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  lay_along_surface(cpu, item_of(cpu, gobj));
  align_to_floor(cpu, gobj);
}

void itWembel_UnkMotion17_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026D564>(cpu, {gobj});
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D5650, 0x804D5658, 0x803F85C8};
constexpr u32 kHalfTurnBits = 0x40490FDB;  // pi in single precision

// Upside down: the root joint turned by pi about z, the box to be turned over
// on arrival, the rise.
void turn_upside_down(Cpu& cpu, u32 gobj, u32 ip) {
  jobj_set_rotation_z<kBody, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj), ppc::single_to_double(kHalfTurnBits));
  set_flag(cpu, ip, it::ecb_follows, true);
}

void it_802DAD18(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  turn_upside_down(cpu, gobj, ip);
  enter(cpu, gobj, kRise, 2);
}

// The gravity added: the Wembel accelerates upwards.
void itWembel_UnkMotion3_Phys(Cpu& cpu) {
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  store_f32(cpu, ip + it::vel + 4,
            ppc::fadds(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, common_attrs(cpu, ip) + item_attrs::gravity)));
}

void it_802DAE6C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  enter(cpu, gobj, kLookAround, 2);
}

// At the end of the look-around: face the side with more opponents and walk
// on, keeping the animation.
void itWembel_UnkMotion16_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    call_from<kBody, at::it_8026B684>(cpu, {ip + it::pos});
    store_f32(cpu, ip + it::facing, cpu.regs.fpr[1].ps0);
    if (word(cpu, ip + var::surface) != 0)
      walk_steps<true, 0, 0>(cpu, gobj, ip);
    else
      walk_steps<false, 1, 1>(cpu, gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

// Block by block after its calls: on a floor the ground step (a fall when it
// ends), on a ceiling held against it with no turn at walls. gobj and the
// item stay in r29 and r30, the collision record in r31.
void itWembel_UnkMotion16_Coll(Cpu& cpu) {
  namespace cb = call_blocks;
  constexpr u32 self = at::itWembel_UnkMotion16_Coll;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, 64, 29);
  r.gpr[29] = r.gpr[3];
  r.gpr[30] = item_of(cpu, r.gpr[29]);
  u32 pc = 0;
  if (word(cpu, r.gpr[30] + var::surface) == 0) {
    pc = cb::call_then<self, at::it_8026D6F4>(cpu, {r.gpr[29], at::it_802DAA10});
  } else {
    r.gpr[31] = r.gpr[30] + it::coll;
    pc = cb::call_then<self, at::it_80276214>(cpu, {r.gpr[29]});
  }
  while (pc != 0) {
    if (pc == cb::after<self, at::it_80276214>(cpu)) {
      pc = cb::call_then<self, at::mpColl_8004C750>(cpu, {r.gpr[31]});
    } else if (pc == cb::after<self, at::mpColl_8004C750>(cpu)) {
      const u32 ip = r.gpr[30], coll = r.gpr[31], c = r.gpr[3];
      set_word(cpu, ip + it::pos, word(cpu, coll + 4));
      set_word(cpu, ip + it::pos + 4, word(cpu, coll + 8));
      set_word(cpu, ip + it::pos + 8, word(cpu, coll + 0xC));
      if (c != 0) set_word(cpu, ip + it::contact_line, word(cpu, coll + 0x188));
      pc = cb::call_then<self, at::it_802762D8>(cpu, {r.gpr[29]});
    } else if (pc == cb::after<self, at::it_802762D8>(cpu) || pc == cb::after<self, at::it_8026D6F4>(cpu)) {
      pc = cb::call_then<self, at::it_8027C794>(cpu, {r.gpr[29]});
    } else if (pc == cb::after<self, at::it_8027C794>(cpu)) {
      pc = 0;
    } else {
      no_block("itWembel_UnkMotion16_Coll", pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_it_kinds_itwembel
