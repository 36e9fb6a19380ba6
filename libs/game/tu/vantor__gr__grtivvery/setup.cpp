// The tivvery stage's set-up, its map-object creator and the on-init that
// puts the four stage points back where the previous set-up left them.
#include "game/records/ground.h"
#include "game/shared/joint_translation_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grtivvery/blocks.h"
#include "game/tu/vantor__gr__grtivvery/ports.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {
namespace {

// Creates the stage's standing map objects and, during a set-up announced by grTivvery_80213458,
// puts the four stage points back. The link is the byte grTv_804D6AAC: grTivvery_80213458 raises
// it, grTivvery_8021360C restores the points only while it is up, and grTivvery_Init lowers it as
// its last step. The tree's frame step also reads it and stands still until it is lowered.
constexpr u32 kReportLine = 281;
constexpr MapObjectTable kMapObjects{at::grTv_callbacks, at::lbl_803E7704, at::lbl_803E7728, kReportLine, 4};
// Created in this order. Objects 1 and 3 are absent because grTivvery_80215358 creates them, one
// for each block; object 4 is the tree's companion, which the tree's frame step looks up.
constexpr u32 kInitObjects[] = {0, 2, 6, 5, 4};

// Stage point I back from its saved copy: the I-th of the unrolled steps.
template <u32 I>
void restore_point(Cpu& cpu, u32 vector) {
  // The four steps share this one scratch vector, so each must load its point and apply it before
  // the next begins.
  call_from<kBody, at::grLib_801C9A70, I>(cpu, {I, vector});
  const u32 joint = call_from<kBody, at::Ground_801C2CF4, I>(cpu, {I});
  set_joint_translation<kBody, I, 2 * I>(cpu, kJointTexts, at::lbl_803E7648, joint, vector);
}

}  // namespace

void grTivvery_80213458(Cpu& cpu) { rt::write8(cpu, at::grTv_804D6AAC, 1); }

void grTivvery_Init(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, at::grTivvery_80213524, 0>(cpu, {kInitObjects[0]});
  call_from<kBody, at::grTivvery_80213524, 1>(cpu, {kInitObjects[1]});
  call_from<kBody, at::grTivvery_80213524, 2>(cpu, {kInitObjects[2]});
  call_from<kBody, at::grTivvery_80213524, 3>(cpu, {kInitObjects[3]});
  call_from<kBody, at::grTivvery_80213524, 4>(cpu, {kInitObjects[4]});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  call_from<kBody, at::grLib_801C9A10>(cpu);
  // Lowered only after all the objects are created, so creation still sees the flag as
  // grTivvery_80213458 left it.
  rt::write8(cpu, at::grTv_804D6AAC, 0);
}

void grTivvery_80213524(Cpu& cpu) { create_map_object<at::grTivvery_80213524, 32>(cpu, kMapObjects); }

void grTivvery_8021360C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], gp = ground_of(cpu, gobj), vector = cpu.regs.gpr[1] + 0x10;
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  // Outside such a set-up only the animation is started and the points stay where they are.
  if (rt::read8(cpu, at::grTv_804D6AAC) == 0) return;
  restore_point<0>(cpu, vector);
  restore_point<1>(cpu, vector);
  restore_point<2>(cpu, vector);
  restore_point<3>(cpu, vector);
}

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
