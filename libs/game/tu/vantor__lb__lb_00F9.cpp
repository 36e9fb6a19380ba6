// Joint-chain dynamics: the record pools, chain set-up and release, wind
// sources and the wind they sum at a point, the floor crossing, the per-frame
// chain solver (in its own file), the chain's debug line and a render-mode
// helper for joint trees.
#include "game/port.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gx_vertex.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/square_root.h"
#include "game/tu/vantor__lb__lb_00F9/chain_solver.h"

namespace korv::game::tu::u_vantor_lb_lb_00F9 {
namespace {

namespace at {
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lb_8000F9F8 = 0x8000F9F8;
constexpr u32 lb_8000FA94 = 0x8000FA94;
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_8000FD18 = 0x8000FD18;
constexpr u32 lb_8000FD48 = 0x8000FD48;
constexpr u32 lb_800100B0 = 0x800100B0;
constexpr u32 lb_800101C8 = 0x800101C8;
constexpr u32 lb_800103B8 = 0x800103B8;
constexpr u32 lb_800103D8 = 0x800103D8;
constexpr u32 lb_8001044C = 0x8001044C;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lb_80011710 = 0x80011710;
constexpr u32 lb_800117F4 = 0x800117F4;
constexpr u32 lb_800119DC = 0x800119DC;
constexpr u32 lb_80011A50 = 0x80011A50;
constexpr u32 lb_80011ABC = 0x80011ABC;
constexpr u32 lb_80011B74 = 0x80011B74;
constexpr u32 lb_80011C18 = 0x80011C18;
constexpr u32 cosf = 0x80326240;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetLineWidth = 0x8033D240;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 TUL_CObjGetViewingMtx = 0x803695F0;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_StateInitDirect = 0x803738D0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
// Base of the joint pool. lb_8000FCDC stores the allocation here and lb_8000FA94 threads the free
// list through it.
constexpr u32 lb_804D63A0 = 0x804D63A0;
// Head of the free joint records, 0 once the pool is used up.
constexpr u32 cur_data = 0x804D63A4;
constexpr u32 lb_804D63A8 = 0x804D63A8;
// Head of the free wind records. A record is on this list or on the active list at lb_804D63B0,
// and both use the same link word.
constexpr u32 lb_804D63AC = 0x804D63AC;
constexpr u32 lb_804D63B0 = 0x804D63B0;
// Wind state as a signed word: 1 on the first windy update, 2 while it lasts, -1 on the first calm
// update, 0 after that.
constexpr u32 lb_804D63B4 = 0x804D63B4;
// Set-up constants: the first swing-axis component, the other defaults (also
// the square root's threshold), and the square root's two Newton constants.
constexpr u32 lb_804D7BA0 = 0x804D7BA0;
constexpr u32 lb_804D7BA4 = 0x804D7BA4;
constexpr u32 lb_804D7BA8 = 0x804D7BA8;
constexpr u32 lb_804D7BB0 = 0x804D7BB0;
}  // namespace at

// DynamicsJoint
constexpr u32 joint_jobj = 0;
constexpr u32 joint_setup_rotate = 4;
constexpr u32 joint_setup_translate = 20;
constexpr u32 joint_setup_scale = 32;
constexpr u32 joint_world_pos = 44;
constexpr u32 joint_swing_axis = 56;
constexpr u32 joint_swing_angle = 68;
// Distance to the next record of the chain. The last record has no successor and keeps the fill
// value from lb_8000FD48.
constexpr u32 joint_length = 72;
constexpr u32 joint_follow_lag = 76;
constexpr u32 joint_restore_speed = 80;
// 0 for x, 1 for y, 0xFFFFFFFF for z, as twist_axis returns it. The set-up writes it for records
// that have a successor.
constexpr u32 joint_twist_axis = 84;
constexpr u32 joint_rest_rotate = 88;
constexpr u32 joint_max_deviation = 104;
constexpr u32 joint_copied_a = 108;
constexpr u32 joint_copied_b = 120;
constexpr u32 joint_swing_decel = 132;
constexpr u32 joint_max_step = 136;
constexpr u32 joint_gravity_factor = 140;
// Links a record into its chain or into the free list, so a record can be on one of them at a
// time.
constexpr u32 joint_next = 144;
constexpr u32 joint_unused = 148;
constexpr u32 kJointSize = 152;
constexpr u32 kJointRecords = 320;
// DynamicsChain and DynamicsChainDesc
constexpr u32 chain_first = 0;
constexpr u32 chain_count = 4;
constexpr u32 chain_lag_scale = 8;
constexpr u32 chain_gravity = 16;
constexpr u32 desc_joints = 0;
constexpr u32 desc_count = 4;
constexpr u32 desc_lag_scale = 8;
constexpr u32 desc_gravity = 16;
// One entry per joint: 15 words, the last of them read at offset 56.
constexpr u32 kJointDescSize = 60;
// DynamicsWind (the first 48 bytes are also a DynamicsWindDesc)
constexpr u32 wind_kind = 0;
constexpr u32 wind_priority = 1;
constexpr u32 wind_vec = 4;
constexpr u32 wind_x_min = 16;
constexpr u32 wind_y_max = 20;
constexpr u32 wind_x_max = 24;
constexpr u32 wind_y_min = 28;
constexpr u32 wind_strength = 32;
constexpr u32 wind_decay = 36;
constexpr u32 wind_timer = 40;
constexpr u32 wind_frequency = 44;
constexpr u32 wind_age = 48;
constexpr u32 wind_next = 52;
constexpr u32 kWindSize = 56;
constexpr u32 kWindRecords = 8;
constexpr u32 kBoxWind = 1;
constexpr u32 kPointWind = 2;
// TUL_JObj
constexpr u32 jobj_child = 0x10;
constexpr u32 jobj_flags = 0x14;
constexpr u32 jobj_rotate = 0x1C;
constexpr u32 jobj_scale = 0x2C;
constexpr u32 jobj_translate = 0x38;
// The three world coordinates lie 16 bytes apart, as they are the last column of a matrix with
// three rows of four floats.
constexpr u32 jobj_world_x = 0x50;
constexpr u32 jobj_world_y = 0x60;
constexpr u32 jobj_world_z = 0x70;
// Two flag bits. Either one set is enough to skip the joint's own display objects.
constexpr u32 kJObjNoDObjs = 0x4020;
constexpr u32 kRenderModeBit = 0x04000000;

u32 global(Cpu& cpu, u32 addr) { return rt::read32(cpu, sda_address(cpu, addr)); }
void set_global(Cpu& cpu, u32 addr, u32 value) { rt::write32(cpu, sda_address(cpu, addr), value); }
// Goes through a float load and a float store, where copy_words moves raw words.
void copy_single(Cpu& cpu, u32 to, u32 from) { store_f32(cpu, to, f32_at(cpu, from)); }
void copy_words(Cpu& cpu, u32 to, u32 from, u32 bytes) {
  // The byte count must be a multiple of four: the loop moves whole words, so a count of 10 would
  // copy 12 bytes.
  for (u32 i = 0; i < bytes; i += 4) rt::write32(cpu, to + i, rt::read32(cpu, from + i));
}

// Brings a joint's world matrix up to date now: marked dirty when it is not
// yet, then rebuilt.
template <u32 Caller>
void refresh_matrix(Cpu& cpu, u32 jobj) {
  // The rebuild below acts on a dirty matrix, so a clean one has to be marked first or it would
  // keep its old contents. The mark is skipped for a null joint.
  if (jobj != 0 && !jobj_mtx_dirty_flag(cpu, jobj)) call_from<Caller, jobj_calls::TUL_JObjSetMtxDirtySub>(cpu, {jobj});
  jobj_setup_matrix_if_dirty<Caller>(cpu, jobj);
}

// The render-mode bit into the materials of the joint's descendants, then of
// its own display objects.
void lb_8000F9F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 jobj = cpu.regs.gpr[3];
  if (jobj != 0 && rt::read32(cpu, jobj + jobj_child) != 0)
    call_args<kBody, at::lb_80011C18>(cpu, rt::read32(cpu, jobj + jobj_child), kRenderModeBit);
  // The children have been handled by now, so this return leaves out the joint's own display
  // objects and nothing else.
  if ((rt::read32(cpu, jobj + jobj_flags) & kJObjNoDObjs) != 0) return;
  // The getter runs twice, from two call sites numbered 0 and 1: this result is tested for zero,
  // the next one is passed on.
  if (call_args<at::lb_8000F9F8, at::TUL_JObjGetDObj, 0>(cpu, jobj) == 0) return;
  const u32 dobj = call_args<at::lb_8000F9F8, at::TUL_JObjGetDObj, 1>(cpu, jobj);
  call_args<kBody, at::lb_80011B74>(cpu, dobj, kRenderModeBit);
}

// Every record of both pools back on its free list, in address order.
void lb_8000FA94(Cpu& cpu) {
  // Relinks every record whether or not a chain still holds it. Chains set up before this call
  // therefore point at records that are free again and must not be used or released.
  for (u32 k = 0; k < kJointRecords; ++k) {
    const u32 base = global(cpu, at::lb_804D63A0);
    rt::write32(cpu, base + kJointSize * k + joint_jobj, 0);
    // Record k points at record k + 1, and the last one, k = 319, gets 0 to end the list.
    rt::write32(cpu, base + kJointSize * k + joint_next, k + 1 < kJointRecords ? base + kJointSize * (k + 1) : 0);
  }
  set_global(cpu, at::cur_data, global(cpu, at::lb_804D63A0));
  for (u32 k = 0; k < kWindRecords; ++k) {
    const u32 base = global(cpu, at::lb_804D63A8);
    // Kind 0 matches neither kBoxWind nor kPointWind.
    rt::write8(cpu, base + kWindSize * k + wind_kind, 0);
    rt::write32(cpu, base + kWindSize * k + wind_next, k + 1 < kWindRecords ? base + kWindSize * (k + 1) : 0);
  }
  set_global(cpu, at::lb_804D63AC, global(cpu, at::lb_804D63A8));
  // The active list is emptied by its head alone, since the loop above has already put all eight
  // records on the free list.
  set_global(cpu, at::lb_804D63B0, 0);
  set_global(cpu, at::lb_804D63B4, 0);
}

// Allocates 152 * 320 = 48640 bytes for joints and 56 * 8 = 448 bytes for winds, then builds the
// free lists. Both bases must be stored before lb_8000FA94 runs, because it reads them back from
// the globals. Chain set-up and the wind creators depend on this having run.
void lb_8000FCDC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_global(cpu, at::lb_804D63A0, call_args<at::lb_8000FCDC, at::TUL_MemAlloc, 0>(cpu, kJointSize * kJointRecords));
  set_global(cpu, at::lb_804D63A8, call_args<at::lb_8000FCDC, at::TUL_MemAlloc, 1>(cpu, kWindSize * kWindRecords));
  call_args<kBody, at::lb_8000FA94>(cpu);
}

// The chain's records go back onto the free list one by one, in chain order.
void lb_8000FD18(Cpu& cpu) {
  const u32 chain = cpu.regs.gpr[3];
  for (u32 record = rt::read32(cpu, chain + chain_first); record != 0;) {
    // The link is read before the push below overwrites it with the old free head. Pushing at the
    // front reverses the order: chain A, B, C onto free list F gives C, B, A, F.
    const u32 next = rt::read32(cpu, record + joint_next);
    const u32 head = global(cpu, at::cur_data);
    set_global(cpu, at::cur_data, record);
    rt::write32(cpu, record + joint_next, head);
    record = next;
  }
  // With the first pointer cleared, a second release of the same chain finds nothing to do. The
  // chain's count is left as it was.
  rt::write32(cpu, chain + chain_first, 0);
}

// 0 x, 1 y, -1 z: the largest component of the translation's magnitude.
u32 twist_axis(Cpu& cpu, u32 next, f64 zero) {
  // `next` is the following record: its translation relative to this joint is the direction of the
  // bone between the two, so its largest component names the axis closest to the bone.
  f64 v[3];
  for (u32 i = 0; i < 3; ++i) {
    v[i] = f32_at(cpu, next + joint_setup_translate + 4 * i);
    if (fcmp_less(cpu.regs, v[i], zero)) v[i] = ppc::fneg(v[i]);
  }
  // Z wins if it is strictly larger than both others, and y if it is not below z and strictly
  // above x. For (3, -5, 4) the magnitudes are 3, 5, 4 and the result is 1; three equal magnitudes
  // give 0.
  if (fcmp_greater(cpu.regs, v[2], v[1])) return fcmp_greater(cpu.regs, v[2], v[0]) ? 0xFFFFFFFF : 0;
  return fcmp_greater(cpu.regs, v[1], v[0]) ? 1 : 0;
}

// A chain of records along the first-child path from the root, then each
// record's segment length and twist axis.
void lb_8000FD48(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  // Taken after the frame is opened, so that the scratch word at sp + 32 lies inside it.
  const u32 sp = cpu.regs.gpr[1];
  u32 jobj = cpu.regs.gpr[3];
  const u32 chain = cpu.regs.gpr[4];
  const i32 wanted = i32(cpu.regs.gpr[5]);
  // A null chain is left alone. A null root gives an empty chain by clearing the first pointer,
  // with the count untouched.
  if (chain == 0) return;
  if (jobj == 0) {
    rt::write32(cpu, chain + chain_first, 0);
    return;
  }
  rt::write32(cpu, chain + chain_count, 0);
  const f64 axis_x = sda2_f32(cpu, at::lb_804D7BA0);
  const f64 fill = sda2_f32(cpu, at::lb_804D7BA4);
  u32 record = 0;
  // The count in the chain is the loop counter and is read back each round, so it is right at
  // every exit from the loop.
  for (u32 n = rt::read32(cpu, chain + chain_count); i32(n) < wanted; n = rt::read32(cpu, chain + chain_count)) {
    const u32 head = global(cpu, at::cur_data);
    u32 taken = 0;
    // Takes the head of the free list and cuts its link, so that the new end of the chain does not
    // run on into the free records. `taken` stays 0 if the pool is empty.
    if (head != 0) {
      taken = head;
      set_global(cpu, at::cur_data, rt::read32(cpu, head + joint_next));
      rt::write32(cpu, head + joint_next, 0);
    }
    if (n == 0) {
      rt::write32(cpu, chain + chain_first, taken);
      record = taken;
    } else {
      rt::write32(cpu, record + joint_next, taken);
      record = rt::read32(cpu, record + joint_next);
    }
    // The pool ran out. With four free records and six wanted, the chain keeps four linked records
    // and a count of 4, but the second pass below is skipped, so no segment lengths or twist axes
    // are computed.
    if (record == 0) return;
    // The world position copied below comes from the joint's matrix, which must be current first.
    refresh_matrix<kBody>(cpu, jobj);
    rt::write32(cpu, record + joint_jobj, jobj);
    copy_words(cpu, record + joint_setup_rotate, jobj + jobj_rotate, 16);
    copy_words(cpu, record + joint_setup_scale, jobj + jobj_scale, 12);
    copy_words(cpu, record + joint_setup_translate, jobj + jobj_translate, 12);
    copy_single(cpu, record + joint_world_pos, jobj + jobj_world_x);
    copy_single(cpu, record + joint_world_pos + 4, jobj + jobj_world_y);
    copy_single(cpu, record + joint_world_pos + 8, jobj + jobj_world_z);
    // The rest pose starts as the pose at set-up, which is why this follows the rotation copy.
    // lb_80011710 replaces it with the descriptor's.
    copy_words(cpu, record + joint_rest_rotate, record + joint_setup_rotate, 16);
    store_f32(cpu, record + joint_swing_axis, axis_x);
    for (const u32 field :
         {joint_swing_axis + 4, joint_swing_axis + 8, joint_swing_angle, joint_gravity_factor, joint_length})
      store_f32(cpu, record + field, fill);
    rt::write32(cpu, record + joint_next, 0);
    rt::write32(cpu, record + joint_unused, 0);
    const u32 count = rt::read32(cpu, chain + chain_count);
    // The loop ends on the count and not on a missing child, so the first-child path must hold at
    // least `wanted` joints.
    jobj = rt::read32(cpu, jobj + jobj_child);
    rt::write32(cpu, chain + chain_count, count + 1);
  }
  const f64 zero = sda2_f32(cpu, at::lb_804D7BA4);
  const f64 half = sda2_f64(cpu, at::lb_804D7BA8);
  const f64 three = sda2_f64(cpu, at::lb_804D7BB0);
  // Lengths need both ends of a segment, hence a second pass once all positions are stored. It
  // stops at the record without a successor.
  for (u32 cur = rt::read32(cpu, chain + chain_first), next; (next = rt::read32(cpu, cur + joint_next)) != 0;
       cur = rt::read32(cpu, cur + joint_next)) {
    const f64 dy = ppc::fsubs(f32_at(cpu, cur + joint_world_pos + 4), f32_at(cpu, next + joint_world_pos + 4));
    const f64 dx = ppc::fsubs(f32_at(cpu, cur + joint_world_pos), f32_at(cpu, next + joint_world_pos));
    const f64 dz = ppc::fsubs(f32_at(cpu, cur + joint_world_pos + 8), f32_at(cpu, next + joint_world_pos + 8));
    // For joints at (0, 0, 0) and (3, 4, 0) this gives 16 + 9 = 25, and a length of 5 after the
    // root.
    const f64 squared = ppc::fmadds(dz, dz, ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
    f64 length = squared;
    // A value not above the threshold is kept as it is and does not enter the Newton steps.
    if (fcmp_greater(cpu.regs, squared, zero)) {
      // The store and the reload round the root to single precision.
      store_f32(cpu, sp + 32, refine_sqrtf(squared, 3, half, three));
      length = f32_at(cpu, sp + 32);
    }
    store_f32(cpu, cur + joint_length, length);
    rt::write32(cpu, cur + joint_twist_axis, twist_axis(cpu, next, zero));
  }
}

// A wind record for the descriptor: a free one, or the active wind of the
// largest priority when it does not outrank the new one.
void lb_800100B0(Cpu& cpu) {
  const u32 desc = cpu.regs.gpr[3];
  u32 wind = global(cpu, at::lb_804D63AC);
  if (wind != 0) {
    // The link must be read before the record joins the active list, where the same word is
    // overwritten. New winds go to the front.
    const u32 next = rt::read32(cpu, wind + wind_next);
    const u32 active = global(cpu, at::lb_804D63B0);
    set_global(cpu, at::lb_804D63AC, next);
    set_global(cpu, at::lb_804D63B0, wind);
    rt::write32(cpu, wind + wind_next, active);
  } else {
    wind = global(cpu, at::lb_804D63B0);
    if (wind == 0) {
      // Both lists are empty, so there is no record to give.
      cpu.regs.gpr[3] = 0;
      return;
    }
    u32 best = rt::read8(cpu, wind + wind_priority);
    for (u32 w = wind; w != 0; w = rt::read32(cpu, w + wind_next)) {
      // The strict comparison keeps the first of several equal priorities in list order.
      if (best < rt::read8(cpu, w + wind_priority)) {
        wind = w;
        best = rt::read8(cpu, w + wind_priority);
      }
    }
    // A larger number gives way sooner. If all eight active winds have priority 0, a new one of
    // 100 is refused, since 0 < 100; if one of them has 100, a new wind of 0 or 100 takes over its
    // record.
    if (rt::read8(cpu, wind + wind_priority) < rt::read8(cpu, desc + wind_priority)) {
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  // From here a free and a reused record are filled alike. A reused one stays at its place in the
  // active list, so its link must not be written.
  rt::write8(cpu, wind + wind_kind, rt::read8(cpu, desc + wind_kind));
  rt::write8(cpu, wind + wind_priority, rt::read8(cpu, desc + wind_priority));
  const u32 vx = rt::read32(cpu, desc + wind_vec);
  const u32 vy = rt::read32(cpu, desc + wind_vec + 4);
  rt::write32(cpu, wind + wind_vec, vx);
  rt::write32(cpu, wind + wind_vec + 4, vy);
  rt::write32(cpu, wind + wind_vec + 8, rt::read32(cpu, desc + wind_vec + 8));
  copy_single(cpu, wind + wind_strength, desc + wind_strength);
  copy_single(cpu, wind + wind_decay, desc + wind_decay);
  rt::write32(cpu, wind + wind_timer, rt::read32(cpu, desc + wind_timer));
  for (const u32 field : {wind_frequency, wind_x_min, wind_y_max, wind_x_max, wind_y_min})
    copy_single(cpu, wind + field, desc + field);
  // Age 0 starts the pulse in lb_800101C8 at its peak, since the cosine of 0 is 1.
  rt::write32(cpu, wind + wind_age, 0);
  cpu.regs.gpr[3] = wind;
}

// The wind summed over the active sources at a point: its direction into
// the output vector, its magnitude in f1.
void lb_800101C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  rt::Regs& r = cpu.regs;
  const u32 point = r.gpr[3];
  const u32 out = r.gpr[4];
  const u32 offset = r.gpr[1] + 16;
  u32 wind = global(cpu, at::lb_804D63B0);
  // The output is cleared before the point is read, so the two must not share memory.
  for (u32 c = 0; c < 12; c += 4) rt::write32(cpu, out + c, 0);
  for (; wind != 0; wind = rt::read32(cpu, wind + wind_next)) {
    const f64 age = ppc::to_single(int_to_float<at::lb_800101C8>(cpu, 0, rt::read32(cpu, wind + wind_age), true));
    // The cosine swings between -1 and 1, so the strength below runs from 0 to the full value and
    // back. Strength 6 gives 0.5 * 6 * 2 = 6 at age 0 and 0 at half a period; a frequency of 0
    // blows steadily.
    r.fpr[1].ps0 = ppc::fmuls(age, f32_at(cpu, wind + wind_frequency));
    call_through(cpu, at::cosf, 0);
    const f64 pulse = ppc::fadd(1.0, r.fpr[1].ps0);
    const f64 strength = ppc::frsp(ppc::fmul(ppc::fmul(0.5, f32_at(cpu, wind + wind_strength)), pulse));
    if (rt::read8(cpu, wind + wind_kind) == kBoxWind) {
      // The four comparisons are strict, so a point on the edge of the box gets no wind. The z
      // coordinate is not tested.
      if (!fcmp_greater(r, f32_at(cpu, point), f32_at(cpu, wind + wind_x_min))) continue;
      if (!fcmp_less(r, f32_at(cpu, point), f32_at(cpu, wind + wind_x_max))) continue;
      if (!fcmp_less(r, f32_at(cpu, point + 4), f32_at(cpu, wind + wind_y_max))) continue;
      if (!fcmp_greater(r, f32_at(cpu, point + 4), f32_at(cpu, wind + wind_y_min))) continue;
      // In a box the vector is the wind's direction, scaled by the strength with no falloff.
      for (u32 c = 0; c < 12; c += 4)
        store_f32(cpu, out + c, ppc::fmadds(f32_at(cpu, wind + wind_vec + c), strength, f32_at(cpu, out + c)));
      continue;
    }
    // Kinds other than the box are handled as a point source, whose vector is a position.
    // Normalizing the offset leaves the outward direction in place and the distance in f1.
    for (u32 c = 0; c < 12; c += 4)
      store_f32(cpu, offset + c, ppc::fsubs(f32_at(cpu, point + c), f32_at(cpu, wind + wind_vec + c)));
    call_args<at::lb_800101C8, at::lbVector_Normalize, 0>(cpu, offset);
    // Full strength up to 20 units, then the inverse square of a twentieth
    // of the distance.
    const f64 s = ppc::frsp(ppc::fmul(0.05, r.fpr[1].ps0));
    // At distance 40, s is 2 and k below is 1/4. At distance 10, s is 0.5, m is held at 1 and k is
    // 1, which keeps the wind finite near its source.
    const f64 m = fcmp_greater(r, 1.0, s) ? 1.0 : s;
    const f64 k = ppc::frsp(ppc::fdiv(1.0, ppc::fmuls(m, m)));
    for (u32 c = 0; c < 12; c += 4) {
      const f64 w = ppc::fmuls(f32_at(cpu, offset + c), strength);
      store_f32(cpu, out + c, ppc::fmadds(k, w, f32_at(cpu, out + c)));
    }
  }
  // Runs on the sum, so opposing winds cancel before the length is taken. The f1 it leaves is the
  // return value, and nothing after it may change that register.
  call_args<at::lb_800101C8, at::lbVector_Normalize, 1>(cpu, out);
}

// Passes r3 and r4 through untouched to lb_800101C8 and leaves its f1 as the result.
void lb_800103B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_through(cpu, at::lb_800101C8, 2);
}

// Where segment A-B crosses the floor level going down, into the output.
void lb_800103D8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 out = r.gpr[3];
  const f64 ax = r.fpr[1].ps0, ay = r.fpr[2].ps0, bx = r.fpr[3].ps0, by = r.fpr[4].ps0, level = r.fpr[5].ps0;
  const f64 ha = ppc::fsubs(ay, level);
  const f64 hb = ppc::fsubs(by, level);
  if (fcmp_equal(r, ha, hb)) {
    r.gpr[3] = fcmp_greater(r, ha, ppc::single_to_double(0x2EDBE6FF)) ? 1 : 0;  // 1.0e-10f
    return;
  }
  // Contact needs a start strictly above the level and an end strictly below it. An end exactly on
  // the level or an upward crossing gives 0 and leaves the output unwritten.
  if (!fcmp_greater(r, ha, 0.0) || !fcmp_less(r, hb, 0.0)) {
    r.gpr[3] = 0;
    return;
  }
  // The fraction is measured from B back toward A. With ha = 3 and hb = -1 it is 1/4, so ax = 0
  // and bx = 8 give x = 6. The test above makes the divisor positive.
  const f64 t = ppc::fdivs(ppc::fabs(hb), ppc::fsubs(ha, hb));
  store_f32(cpu, out, ppc::fmadds(t, ppc::fsubs(ax, bx), bx));
  store_f32(cpu, out + 4, level);
  rt::write32(cpu, out + 8, 0);
  r.gpr[3] = 1;
}

// The active winds' decay, lifetime and age, and the wind state that
// fighters read: started, blowing, stopped or calm by the box winds' sum.
void lb_800115F4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  f64 sum = 0.0;
  for (u32 wind = global(cpu, at::lb_804D63B0), next; wind != 0; wind = next) {
    // Adds the strength before this update's decay, so a wind that ends in this update still
    // counts. Point winds do not enter the sum.
    if (rt::read8(cpu, wind + wind_kind) == kBoxWind) sum = ppc::fadds(sum, f32_at(cpu, wind + wind_strength));
    store_f32(cpu, wind + wind_strength, ppc::fsubs(f32_at(cpu, wind + wind_strength), f32_at(cpu, wind + wind_decay)));
    if (fcmp_less(r, f32_at(cpu, wind + wind_strength), 0.0)) rt::write32(cpu, wind + wind_strength, 0);
    const i32 timer = i32(rt::read32(cpu, wind + wind_timer));
    // A timer of 1 reaches 0 here and the wind is released below. A negative timer is not counted
    // down and is not 0, so that wind stays active however long it runs.
    if (timer > 0) rt::write32(cpu, wind + wind_timer, u32(timer - 1));
    rt::write32(cpu, wind + wind_age, rt::read32(cpu, wind + wind_age) + 1);
    if (rt::read32(cpu, wind + wind_timer) != 0) {
      next = rt::read32(cpu, wind + wind_next);
      continue;
    }
    // Saved before the record is pushed onto the free list, which overwrites its link and would
    // lead the loop into free records.
    next = rt::read32(cpu, wind + wind_next);
    if (global(cpu, at::lb_804D63B0) == wind) {
      set_global(cpu, at::lb_804D63B0, next);
    } else {
      u32 p = global(cpu, at::lb_804D63B0);
      while (rt::read32(cpu, p + wind_next) != wind) p = rt::read32(cpu, p + wind_next);
      rt::write32(cpu, p + wind_next, rt::read32(cpu, wind + wind_next));
    }
    const u32 free_head = global(cpu, at::lb_804D63AC);
    set_global(cpu, at::lb_804D63AC, wind);
    rt::write32(cpu, wind + wind_next, free_head);
  }
  // From calm, successive updates with sums 5, 5, 5, 0, 0 give the states 1, 2, 2, -1, 0.
  const i32 state = i32(global(cpu, at::lb_804D63B4));
  if (fcmp_greater(r, sum, ppc::double_of(0x3FB999999999999A)))  // 0.1
    set_global(cpu, at::lb_804D63B4, state <= 0 ? 1 : 2);
  else
    set_global(cpu, at::lb_804D63B4, state <= 0 ? 0 : 0xFFFFFFFF);
}

// The chain's parameter block into its records.
void lb_80011710(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 desc = r.gpr[3];
  const u32 chain = r.gpr[4];
  // Three singles at offsets 8, 12 and 16, the same in both structures: the lag scale first and
  // the gravity last.
  for (u32 c = 0; c < 12; c += 4) copy_single(cpu, chain + chain_lag_scale + c, desc + desc_lag_scale + c);
  const u32 joints = rt::read32(cpu, desc + desc_joints);
  u32 record = rt::read32(cpu, chain + chain_first);
  // The descriptor's count drives the loop, so the chain must hold at least that many records.
  // lb_8000FD48 has to run first, since the gravity factor below needs its segment lengths.
  for (u32 i = 0; i32(i) < i32(rt::read32(cpu, desc + desc_count)); ++i) {
    const u32 e = joints + kJointDescSize * i;
    copy_single(cpu, record + joint_follow_lag, e + 0);
    copy_single(cpu, record + joint_restore_speed, e + 4);
    copy_words(cpu, record + joint_rest_rotate, e + 8, 16);
    copy_single(cpu, record + joint_max_deviation, e + 24);
    copy_words(cpu, record + joint_copied_a, e + 28, 12);
    copy_words(cpu, record + joint_copied_b, e + 40, 12);
    copy_single(cpu, record + joint_swing_decel, e + 52);
    copy_single(cpu, record + joint_max_step, e + 56);
    // Gravity is stored per unit of length, so longer segments turn more slowly: gravity 6 over
    // length 3 gives 2. A zero length gets a factor of 0 and no division.
    const f64 length = f32_at(cpu, record + joint_length);
    if (fcmp_equal(r, length, 0.0))
      rt::write32(cpu, record + joint_gravity_factor, 0);
    else
      store_f32(cpu, record + joint_gravity_factor, ppc::fdivs(f32_at(cpu, desc + desc_gravity), length));
    record = rt::read32(cpu, record + joint_next);
  }
}

// The chain as a line strip through its joints' world positions, the first
// vertices at half intensity; drawn in the pass of its colour's opacity.
void lb_800117F4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 chain = cpu.regs.gpr[3];
  const u32 colour = cpu.regs.gpr[4];
  const i32 dimmed = i32(cpu.regs.gpr[6]);
  const u32 pass = cpu.regs.gpr[7];
  const u32 matrix = cpu.regs.gpr[1] + 64;
  const u32 alpha = rt::read8(cpu, colour + 3);
  // An opaque colour is drawn in pass 0 and a translucent one in pass 2. Other calls return 0
  // before touching the graphics state.
  if ((alpha == 255 && pass != 0) || (alpha != 255 && pass != 2)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_args<kBody, at::TUL_StateInitDirect>(cpu, 0, 2);
  call_args<kBody, at::TUL_CObjGetViewingMtx>(cpu, call_args<kBody, at::TUL_CObjGetCurrent>(cpu), matrix);
  // The vertices are sent in world coordinates, so the camera's viewing matrix serves as the
  // position matrix.
  call_args<kBody, at::GXLoadPosMtxImm>(cpu, matrix, 0);
  call_args<kBody, at::GXSetLineWidth>(cpu, 12, 5);
  // The vertex count is promised here, and the loop must then send exactly that many. This relies
  // on the chain's count matching its linked records.
  call_args<kBody, at::GXBegin>(cpu, 0xB0, 0, rt::read32(cpu, chain + chain_count) & 0xFFFF);
  i32 i = 0;
  for (u32 node = rt::read32(cpu, chain + chain_first); node != 0; node = rt::read32(cpu, node + joint_next), ++i) {
    refresh_matrix<kBody>(cpu, rt::read32(cpu, node + joint_jobj));
    const f64 x = f32_at(cpu, rt::read32(cpu, node + joint_jobj) + jobj_world_x);
    const f64 y = f32_at(cpu, rt::read32(cpu, node + joint_jobj) + jobj_world_y);
    const f64 z = f32_at(cpu, rt::read32(cpu, node + joint_jobj) + jobj_world_z);
    gx_write_3f32(cpu, x, y, z);
    u32 red = rt::read8(cpu, colour), green = rt::read8(cpu, colour + 1), blue = rt::read8(cpu, colour + 2);
    const u32 a = rt::read8(cpu, colour + 3);
    // Red 200 becomes 100. Alpha is not halved, so the blending stays the same along the line.
    if (i < dimmed) {
      red >>= 1;
      green >>= 1;
      blue >>= 1;
    }
    gx_write_4u8(cpu, red, green, blue, a);
  }
  cpu.regs.gpr[3] = 1;
}

// A wind descriptor built on the stack (fields at `desc`), taken by
// lb_800100B0 with the strength in f1 as the creators pass it.
void take_wind(Cpu& cpu, u32 desc) {
  // The callee leaves the record, or 0 on refusal, in r3, and the creators pass that on unchanged.
  // It copies the descriptor, which may therefore live in the creator's frame.
  cpu.regs.fpr[1].ps0 = float_argument(cpu.regs.fpr[1].ps0);
  set_args(cpu, {desc});
  call_through(cpu, at::lb_800100B0, 1);
}

// Takes the motion straight from the creator's argument registers: strength in f1, decay in f2,
// frequency in f3 and the timer in r4. It must run before a call replaces them.
void store_wind_motion(Cpu& cpu, u32 desc, u32 vec) {
  copy_words(cpu, desc + wind_vec, vec, 12);
  store_f32(cpu, desc + wind_strength, cpu.regs.fpr[1].ps0);
  store_f32(cpu, desc + wind_decay, cpu.regs.fpr[2].ps0);
  rt::write32(cpu, desc + wind_timer, cpu.regs.gpr[4]);
  store_f32(cpu, desc + wind_frequency, cpu.regs.fpr[3].ps0);
}

// A point source pushing away from a position, over the whole stage.
void lb_800119DC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 desc = cpu.regs.gpr[1] + 28;
  rt::write8(cpu, desc + wind_kind, kPointWind);
  // The higher number makes point winds the first to be replaced when the pool is full.
  rt::write8(cpu, desc + wind_priority, 100);
  store_wind_motion(cpu, desc, cpu.regs.gpr[3]);
  // lb_800101C8 tests the bounds of box winds alone, so these do not limit a point source.
  rt::write32(cpu, desc + wind_x_min, 0xC61C4000);  // -10000.0f
  rt::write32(cpu, desc + wind_y_max, 0x461C4000);  // 10000.0f
  rt::write32(cpu, desc + wind_x_max, 0x461C4000);
  rt::write32(cpu, desc + wind_y_min, 0xC61C4000);
  take_wind(cpu, desc);
}

// A box region blowing one way.
void lb_80011A50(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 desc = cpu.regs.gpr[1] + 44;
  rt::write8(cpu, desc + wind_kind, kBoxWind);
  // Priority 0 lets a box wind take over an active record whatever that record's priority is.
  rt::write8(cpu, desc + wind_priority, 0);
  store_wind_motion(cpu, desc, cpu.regs.gpr[3]);
  store_f32(cpu, desc + wind_x_min, cpu.regs.fpr[4].ps0);
  store_f32(cpu, desc + wind_y_max, cpu.regs.fpr[5].ps0);
  store_f32(cpu, desc + wind_x_max, cpu.regs.fpr[6].ps0);
  store_f32(cpu, desc + wind_y_min, cpu.regs.fpr[7].ps0);
  take_wind(cpu, desc);
}

// The state is signed, so callers see -1 for the update in which the wind stops.
void lb_80011ABC(Cpu& cpu) { cpu.regs.gpr[3] = global(cpu, at::lb_804D63B4); }

// The table must stay in ascending address order, which the assertion below checks at build time.
// lb_8001044C is the one entry implemented in the chain solver's own file.
constexpr Port kPorts[] = {
    {at::lb_8000F9F8, lb_8000F9F8, rt::return_kind::none},
    {at::lb_8000FA94, lb_8000FA94, rt::return_kind::none},
    {at::lb_8000FCDC, lb_8000FCDC, rt::return_kind::none},
    {at::lb_8000FD18, lb_8000FD18, rt::return_kind::none},
    {at::lb_8000FD48, lb_8000FD48, rt::return_kind::none},
    {at::lb_800100B0, lb_800100B0, rt::return_kind::r3},
    {at::lb_800101C8, lb_800101C8, rt::return_kind::f1},
    {at::lb_800103B8, lb_800103B8, rt::return_kind::f1},
    {at::lb_800103D8, lb_800103D8, rt::return_kind::r3},
    {at::lb_8001044C, lb_8001044C, rt::return_kind::none},
    {at::lb_800115F4, lb_800115F4, rt::return_kind::none},
    {at::lb_80011710, lb_80011710, rt::return_kind::none},
    {at::lb_800117F4, lb_800117F4, rt::return_kind::r3},
    {at::lb_800119DC, lb_800119DC, rt::return_kind::none},
    {at::lb_80011A50, lb_80011A50, rt::return_kind::r3},
    {at::lb_80011ABC, lb_80011ABC, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lb_00F9
