#pragma once
// Steps the fighter unit's functions share: the common tuning block, the
// signed-integer conversion, flag bits as 0 or 1, the joint setters the unit
// compiled inline (with its own assert texts) and the input-block reset that
// three of its functions run.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_common_data.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_ft_fighter {

namespace texts {
constexpr u32 kFile = 0x804D3A00;
constexpr u32 kJoint = 0x804D3A08;
constexpr u32 kVector = 0x803B7488;
constexpr u32 kTranslation = 0x803C0550;
constexpr u32 kSourceFile = 0x803C057C;
constexpr u32 kZero = 0x804D3A10;
}  // namespace texts

constexpr JointHeaderTexts kJointTexts{texts::kFile, texts::kJoint, texts::kVector};

// The guest's signed-integer to single conversion (exact as a double, then
// one rounding).
inline f64 int_to_single(u32 v) { return ppc::to_single(f64(i32(v))); }

inline u32 bit(Cpu& cpu, u32 record, FlagBit flag_bit) { return flag(cpu, record, flag_bit) ? 1 : 0; }

// The inline translation and scale setters on a joint, from the vector at
// `vector`; K names the setter's dirty marking among the function's calls,
// AssertK the first of its two asserts among the function's asserts.
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void set_translation(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<Caller, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, vector, 916, 917,
                                        texts::kTranslation);
}
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void set_scale(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<Caller, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, vector, 760, 761, texts::kVector);
}

// A fixed store into the fighter record: a byte, halfword or word, the bits
// of a single, or one flag bit (read, modified and written back).
enum class Width : u8 { byte, half, word, flag };
struct RecordStore {
  Width width;
  u32 offset;
  u32 value;
};
constexpr RecordStore flag_store(FlagBit b, bool value) { return {Width::flag, b.offset, b.mask | (value ? 0x100u : 0)}; }
constexpr RecordStore byte_store(u32 offset, u8 value) { return {Width::byte, offset, value}; }
constexpr RecordStore half_store(u32 offset, u16 value) { return {Width::half, offset, value}; }
constexpr RecordStore word_store(u32 offset, u32 value) { return {Width::word, offset, value}; }
constexpr u32 kZero = 0x00000000;     // 0.0
constexpr u32 kOne = 0x3F800000;      // 1.0
constexpr u32 kMinusOne = 0xBF800000;  // -1.0

template <size_t N>
inline void run_stores(Cpu& cpu, u32 fp, const RecordStore (&stores)[N]) {
  for (const RecordStore& s : stores) {
    switch (s.width) {
      case Width::byte: rt::write8(cpu, fp + s.offset, u8(s.value)); break;
      case Width::half: rt::write16(cpu, fp + s.offset, u16(s.value)); break;
      case Width::word: rt::write32(cpu, fp + s.offset, s.value); break;
      case Width::flag: set_flag(cpu, fp, FlagBit{s.offset, u8(s.value)}, (s.value & 0x100) != 0); break;
    }
  }
}

// The callees of the steps below.
namespace step_callee {
constexpr u32 ftCommon_GetModelScale = 0x8007F694;
constexpr u32 CostumeListsForeachCharacter = 0x803C0EC0;
constexpr u32 ftPartsPObjSetDefaultClass = 0x80074148;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 ftPartsPObjClearDefaultClass = 0x80074170;
constexpr u32 ftParts_80073758 = 0x80073758;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
}  // namespace step_callee

// The model scale into the root joint's scale through the Vec3 at
// `scratch`: x from the stage's x scale unless that is exactly 1.0.
template <u32 Caller, u32 K, u32 AssertK = kAssertFromBody>
void apply_model_scale(Cpu& cpu, u32 gobj, u32 fp, u32 scratch) {
  call_from<Caller, step_callee::ftCommon_GetModelScale>(cpu, {fp});
  const f64 s = ppc::to_single(cpu.regs.fpr[1].ps0);
  const f64 stage_x = f32_at(cpu, fp + fighter::stage_x_scale);
  store_f32(cpu, scratch, fcmp_equal(cpu.regs, stage_x, 1.0) ? s : stage_x);
  store_f32(cpu, scratch + 4, s);
  store_f32(cpu, scratch + 8, s);
  set_scale<Caller, K, AssertK>(cpu, gobj_object(cpu, gobj), scratch);
}

// The model of the fighter's kind and costume built and attached to its
// entity.
template <u32 Caller>
void load_costume_model(Cpu& cpu, u32 gobj, u32 fp) {
  namespace c = step_callee;
  const u32 list = rt::read32(cpu, c::CostumeListsForeachCharacter + 8 * rt::read32(cpu, fp + fighter::kind));
  rt::write32(cpu, fp + fighter::model_desc, rt::read32(cpu, list + 24 * rt::read8(cpu, fp + fighter::costume_id)));
  call_from<Caller, c::ftPartsPObjSetDefaultClass>(cpu);
  const u32 jobj = call_from<Caller, c::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, fp + fighter::model_desc)});
  call_from<Caller, c::ftPartsPObjClearDefaultClass>(cpu);
  call_from<Caller, c::ftParts_80073758>(cpu, {jobj});
  call_from<Caller, c::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, c::TUL_GObj_JObjKind), jobj});
}

// Bone 2's height ratio and the offset from bone 2 to bone 1, through the
// Vec3s at `bone2` and `bone1`. The caller inlined into the creation reads
// the part table before each bone lookup, the function after it. AssertK:
// the first of the bone-2 copy's two asserts among the caller's asserts.
template <u32 Caller, bool PartsFirst, u32 AssertK>
void measure_part_bones(Cpu& cpu, u32 fp, u32 bone2, u32 bone1) {
  namespace c = step_callee;
  constexpr u32 kPart2HeightUnit = 0x4108CCCD;  // 8.55
  const auto bone_joint = [&]<u32 K>(u32 bone) {
    u32 parts = PartsFirst ? rt::read32(cpu, fp + fighter::parts) : 0;
    const u32 index = call_from<Caller, c::ftParts_GetBoneIndex, K>(cpu, {fp, bone});
    if (!PartsFirst) parts = rt::read32(cpu, fp + fighter::parts);
    return rt::read32(cpu, parts + 16 * index);
  };
  const u32 j2 = bone_joint.template operator()<0>(2);
  get_joint_vector3<Caller, AssertK>(cpu, kJointTexts, j2, tul_jobj::translate, bone2, 979, 980, texts::kTranslation);
  store_f32(cpu, fp + fighter::part2_height_ratio,
            ppc::fdivs(f32_at(cpu, bone2 + 4), ppc::single_to_double(kPart2HeightUnit)));
  call_from<Caller, c::lb_8000B1CC, 0>(cpu, {j2, 0, bone2});
  call_from<Caller, c::lb_8000B1CC, 1>(cpu, {bone_joint.template operator()<1>(1), 0, bone1});
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, fp + fighter::part_offset_1_2 + i, ppc::fsubs(f32_at(cpu, bone1 + i), f32_at(cpu, bone2 + i)));
}

// The debug report of a position gone NaN (above debug level 2): cur_pos x,
// y and z stored one by one to the frame's words at +8, +0x10 and +0x18 and
// classified as stored, up to the first NaN; a NaN is reported with x and y
// and stops in the guest assert at `line`, the caller's AssertK-th.
inline constexpr u32 kDbLevel = 0x804D4A08;
inline constexpr u32 kOSReport = 0x803456A8;
template <u32 Caller, u32 AssertK = kAssertFromBody>
void check_position_for_nan(Cpu& cpu, u32 fp, u32 format, u32 line) {
  if (i32(rt::read32(cpu, kDbLevel)) <= 2) return;
  bool nan = false;
  for (u32 i = 0; i < 3 && !nan; ++i) {
    const u32 slot = cpu.regs.gpr[1] + 8 + 8 * i;
    store_f32(cpu, slot, f32_at(cpu, fp + fighter::cur_pos + 4 * i));
    const u32 w = rt::read32(cpu, slot);
    nan = (w & 0x7F800000) == 0x7F800000 && (w & 0x007FFFFF) != 0;
  }
  if (!nan) return;
  cpu.regs.fpr[1].ps0 = f32_at(cpu, fp + fighter::cur_pos);
  cpu.regs.fpr[2].ps0 = f32_at(cpu, fp + fighter::cur_pos + 4);
  cpu.regs.cr |= rt::cr_bit(6);
  call_from<Caller, kOSReport>(cpu, {format});
  joint_step_assert<Caller, AssertK>(cpu, texts::kSourceFile, line, texts::kZero);
}

// The stores that clear the input block (sticks, trigger and buttons to 0,
// stick and trigger counters to 254, press counters to 255; the saved set
// kept), in the guest's order.
void reset_input_block(Cpu& cpu, u32 fp);

}  // namespace korv::game::tu::u_vantor_ft_fighter
