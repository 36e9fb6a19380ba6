// The entrant plates: one animated plate per used slot of every active
// node, the tournament's entrants assigned to the slots in running order on
// a reset, sized by the number of entrants and placed at the end of their
// branch of the bracket.
#include "game/records/tournament.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gm__gmtoulib/addresses.h"
#include "game/tu/vantor__gm__gmtoulib/joint_steps.h"
#include "game/tu/vantor__gm__gmtoulib/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

namespace td = tournament::data;
namespace te = tournament::entrant;
namespace tn = tournament::node;
namespace tsl = tournament::slot;

namespace {

constexpr u32 kPlateLink = 27, kBracketGxLink = 4, kPlatePriority = 2;
constexpr u32 kCostumeStride = 30;
constexpr i32 kPlacedFromState = 31;
constexpr i32 kLeftBranch = 43;
constexpr f64 kCurrentScale = 10.0, kOtherScale = 7.0;
constexpr u32 kScaleGrowthBits = 0x3C07FCB9;  // 0.0083
constexpr f64 kKeep = 666.0;

// Plates grow as the field shrinks, by 0.0083 of the base for each entrant short of 64. With 64
// entrants a base of 10 stays 10, and with 16 it becomes about 10 * 1.3984 = 13.98. The
// multiply-add rounds once, to single precision.
f64 plate_scale(Cpu& cpu, u32 data, f64 base) {
  const i32 missing = 64 - i32(rt::read8(cpu, data + td::entrant_count));
  const f64 inner = ppc::fmadds(ppc::single_to_double(kScaleGrowthBits), ppc::to_single(f64(missing)), 1.0);
  return ppc::fmuls(base, inner);
}

// The entrant whose running number is k, 64 when none has it.
u32 entrant_numbered(Cpu& cpu, u32 data, u32 k) {
  for (u32 i = 0; i < td::kEntrants; ++i)
    if (rt::read8(cpu, data + td::entrants + te::kSize * i + te::index) == k) return i;
  return td::kEntrants;
}

// Copies what later steps need from the entrant into the slot, so that plates and seats can be
// built from the slot. The slot keeps the entrant's table index, not its running number k.
void assign_entrant(Cpu& cpu, u32 data, u32 slot, u32 k) {
  const u32 i = entrant_numbered(cpu, data, k);
  rt::write8(cpu, slot + tsl::entrant, u8(i));
  const u32 e = data + td::entrants + te::kSize * i;
  rt::write8(cpu, slot + tsl::character, rt::read8(cpu, e + te::character));
  rt::write8(cpu, slot + tsl::slot_type, rt::read8(cpu, e + te::slot_type));
  rt::write8(cpu, slot + tsl::costume, rt::read8(cpu, e + te::costume));
  rt::write8(cpu, slot + tsl::cpu_level, rt::read8(cpu, e + te::cpu_level));
  rt::write8(cpu, slot + tsl::handicap, rt::read8(cpu, e + te::handicap));
  rt::write16(cpu, slot + tsl::name_id, rt::read16(cpu, e + te::name_id));
}

// Creates the object and joint for one slot, poses and scales the joint, then places it. The
// slot's character and costume must already be set, as they choose the animation frame.
void make_plate(Cpu& cpu, u32 models, u32 data, u32 node, u32 s) {
  constexpr u32 self = at::fn_8018E85C;
  rt::Regs& r = cpu.regs;
  const u32 slot = tsl::at(tn::at(node), s);
  const u32 g = call_from<self, at::GObj_Create>(cpu, {14, kPlateLink, 0});
  rt::write32(cpu, slot + tsl::plate, g);
  const u32 joint = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, models)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<self, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_JObjCallback, kBracketGxLink, kPlatePriority});
  call_from<self, at::gm_8016895C>(cpu, {joint, models, 0});
  // Each costume has its own block of 30 frames, one per character: character 4 in costume 2 shows
  // frame 64. The frame travels in f1, so it is set directly before the request.
  const i32 frame = i32(rt::read8(cpu, slot + tsl::character) + kCostumeStride * rt::read8(cpu, slot + tsl::costume));
  set_fpr(r, 1, ppc::to_single(f64(frame)));
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {joint});
  // The request only sets the frame. This step applies it to the joint.
  call_from<self, at::TUL_JObjAnimAll>(cpu, {joint});
  // Plates of the match now due are drawn larger than the rest, with a base of 10 against 7.
  const f64 base = call_from<self, at::fn_8018F74C>(cpu) == node ? kCurrentScale : kOtherScale;
  set_joint_component<self, 0, 0>(cpu, joint, tul_jobj::scale, plate_scale(cpu, data, base), joint_line::scale_x);
  set_joint_component<self, 1, 1>(cpu, joint, tul_jobj::scale + 4, plate_scale(cpu, data, base), joint_line::scale_y);
  // Below state 31 the position is worked out from the node and saved in the slot. From 31 on the
  // saved position is reused, so a plate that has moved does not jump back to its starting place.
  if (i32(rt::read32(cpu, data + td::state)) < kPlacedFromState) {
    call_from<self, at::fn_8018AA74>(cpu, {joint, node, s});
  } else {
    set_fpr(r, 1, ppc::to_single(f64(i32(rt::read32(cpu, slot + tsl::pos_x)))));
    // Slot positions are integers whose y runs opposite to the joint's, hence the sign change.
    set_fpr(r, 2, ppc::fneg(ppc::to_single(f64(i32(rt::read32(cpu, slot + tsl::pos_y))))));
    set_fpr(r, 3, kKeep);
    call_from<self, at::fn_8018FDC4>(cpu, {joint});
  }
}

struct EndPoint {
  i32 hx, hy, ty;
};

// Guest 32-bit arithmetic wraps.
i32 wrap(i64 v) { return i32(u32(u64(v))); }

// The end point of slot s and the y of its junction; false for a shape
// without slot positions.
bool end_point(Cpu& cpu, u32 node, i64 s, EndPoint* p) {
  const i64 x = i32(rt::read32(cpu, node + tn::x)), y = i32(rt::read32(cpu, node + tn::y));
  const i32 w = i32(rt::read32(cpu, node + tn::width)), h = i32(rt::read32(cpu, node + tn::height));
  const i32 kind = rt::read8(cpu, node + tn::kind), variant = rt::read8(cpu, node + tn::variant);
  const i64 flip = rt::read8(cpu, node + tn::flip);
  // Slots are spread along the width in steps of width / kind. At x 100, y 50, width 80, height
  // 40, kind 1 and flip 0, slot 1 ends at (180, 90) with its junction at y 50. A flip of 1 swaps
  // the two y values.
  if (kind != 0 || variant == 0) {
    // The guest's quotient by a kind of 0 is 0, or -1 for a negative width.
    const i32 q = kind != 0 ? w / kind : (w >= 0 ? 0 : -1);
    *p = {wrap(x + s * q), wrap(y + h - wrap(h * flip)), wrap(y + wrap(h * flip))};
    return true;
  }
  switch (variant) {
    // Both ends share one x: slot 0 at y + h, slot 1 at y, and the junction halfway between.
    case 1:
      *p = {wrap(x), wrap(y + wrap(h * (1 - s))), wrap(y + h / 2)};
      return true;
    case 2:
      if (s == 0) *p = {wrap(x + kLeftBranch), wrap(y + h), wrap(y + h / 2)};
      else if (s == 1) *p = {wrap(x + w), wrap(y + h), wrap(y + h / 2)};
      else *p = {wrap(x + w / 2), wrap(y), wrap(y + h / 2)};
      return true;
    // Slots 0 and 1 end at y + h, and slots 2 and 3 at y. The junctions lie a third of the height
    // inwards: for h = 90 they are at y + 60 and y + 30.
    case 3:
      if (s < 2) *p = {wrap(s == 0 ? x : x + w), wrap(y + h), wrap(y + h + h / -3)};
      else *p = {wrap(s == 2 ? x : x + w), wrap(y), wrap(y + h / 3)};
      return true;
    default:
      // The caller then leaves the slot's saved position unchanged.
      return false;
  }
}

struct Lowered {
  u32 entrants, node, slot;
  i32 delta;
};
// Keyed by entrant count where the node table uses the layout number. A positive delta moves the
// plate down the screen, and the last entry moves its plate up.
constexpr Lowered kLowered[] = {{6, 5, 1, 70}, {12, 10, 0, 60}, {12, 11, 1, 60}, {24, 23, 1, 40}, {48, 46, 1, 30}, {48, 47, 1, -30}};

void place_slot(Cpu& cpu, u32 joint, u32 r_node, u32 s) {
  constexpr u32 self = at::fn_8018AA74;
  const u32 data = call_from<self, at::gm_GetTournamentData>(cpu);
  const u32 node = tn::at(r_node), slot = tsl::at(node, s);
  EndPoint p{};
  // A node that is not pending keeps its stored positions, and the joint is still set from them
  // below.
  if (rt::read8(cpu, node + tn::pending) != 0 && end_point(cpu, node, i64(s), &p)) {
    rt::write32(cpu, slot + tsl::target_x, u32(p.hx));
    rt::write32(cpu, slot + tsl::pos_x, u32(p.hx));
    rt::write32(cpu, slot + tsl::home_x, u32(p.hx));
    rt::write32(cpu, slot + tsl::target_y, u32(p.hy));
    rt::write32(cpu, slot + tsl::pos_y, u32(p.hy));
    rt::write32(cpu, slot + tsl::home_y, u32(p.hy));
    // Replaces the target y stored above: the plate starts at the end of its branch and its target
    // is the junction, at the same x.
    rt::write32(cpu, slot + tsl::target_y, u32(p.ty));
    const bool spread = rt::read8(cpu, node + tn::kind) != 0 || rt::read8(cpu, node + tn::variant) == 0;
    if (spread && rt::read8(cpu, node + tn::kind) == 1) {
      const u32 count = rt::read8(cpu, data + td::entrant_count);
      for (const Lowered& l : kLowered) {
        if (l.entrants != count || l.node != r_node || l.slot != s) continue;
        // Only the current and home y move, not the target. With 6 entrants, node 5, slot 1 at y
        // 200 goes to 270, and the joint's y becomes -270. The unsigned sum wraps, so the negative
        // delta works too.
        const u32 lowered = rt::read32(cpu, slot + tsl::pos_y) + u32(l.delta);
        rt::write32(cpu, slot + tsl::pos_y, lowered);
        rt::write32(cpu, slot + tsl::home_y, lowered);
      }
    }
  }
  set_joint_x<self, 0, 0>(cpu, joint, ppc::to_single(f64(i32(rt::read32(cpu, slot + tsl::pos_x)))));
  set_joint_y<self, 1, 1>(cpu, joint, ppc::fneg(ppc::to_single(f64(i32(rt::read32(cpu, slot + tsl::pos_y))))));
}

}  // namespace

void fn_8018AA74(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  place_slot(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
}

// Walks the nodes in table order and then their slots, which fixes the running order of the
// entrants. A zero assign flag builds the plates from what the slots already hold.
void fn_8018E85C(Cpu& cpu) {
  constexpr u32 self = at::fn_8018E85C;
  const rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 models = r.gpr[3], assign = r.gpr[4];
  const u32 data = call_from<self, at::gm_GetTournamentData>(cpu);
  u32 k = 0;
  for (u32 node = 0; node < tn::kCount; ++node) {
    if (rt::read8(cpu, tn::at(node) + tn::active) == 0) continue;
    for (u32 s = 0; s < tn::kSlots; ++s) {
      const u32 slot = tsl::at(tn::at(node), s);
      if (rt::read8(cpu, slot + tsl::used) == 0) continue;
      // The number advances only for used slots of active nodes, so gaps in the table use up no
      // entrant. Assignment must precede make_plate, which reads the slot's character and costume.
      if (assign != 0) assign_entrant(cpu, data, slot, k++);
      make_plate(cpu, models, data, node, s);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
