// Effects at fighter bones: the bone an action script or state means, its
// joint, the effect's extra parameters by effect id (a jittered offset, the
// facing, the floor's slope, a scale, an angle) handed to the effect
// spawner; and a fixed sequence of CPU-player commands.
#include <type_traits>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_09F7 {
namespace {

namespace at {
constexpr u32 ftCo_8009F834 = 0x8009F834;
constexpr u32 ftCo_800A0098 = 0x800A0098;

constexpr u32 atan2f = 0x80022C30;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftCo_800B463C = 0x800B463C;
constexpr u32 ftCo_800B46B8 = 0x800B46B8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Randf = 0x80380528;
}  // namespace at

namespace f = fighter;

constexpr u32 kUnknownEffect = 0x803C57B0;  // console format for an id without a case
// Two bone numbers with a special meaning. resolve_bone replaces them with a bone from the kind's
// data before any joint is looked up.
constexpr u32 kRotatingBone = 141;
constexpr u32 kKindBone = 142;
constexpr u32 kKindBoneRecord = 0x8;   // of FighterKindData: record whose byte +0x10 is the bone
constexpr u32 kKindBoneList = 0x54;    // of FighterKindData: bones used in turn
constexpr u32 kKindAttributeSource = 0x0;
constexpr u32 kAttrX144 = 0x254;
constexpr u32 kCommonX564 = 0x564;
// The turn counter shares this byte with other bits: it fills the top three, and the low five must
// survive each update.
constexpr u32 kRotatingIndexByte = 0x2220;  // bits 0xE0
// The counter runs from 0 to 4, so the kind's list needs five entries.
constexpr u32 kRotatingBones = 5;
constexpr FlagBit kEffectMark = f::state_effects_active;
constexpr u32 kDegToRad = 0x3C8EFA35;

// The spawner's argument layouts.
enum Layout : u32 { kNoArgs = 0, kOffset = 2, kValue = 3, kOffsetValue = 5, kOffsetTwoValues = 6, kOffset7 = 7, kOffset8 = 8 };

// One effect request, passed between the helpers. offset and jitter are guest addresses of floats,
// and sp is the base of the scratch slots. fp, bone and sp start at 0 and are filled in by
// ftCo_8009F834.
struct Request {
  u32 gobj;
  u32 fp;
  u32 id;
  u32 bone;
  u32 offset;
  u32 jitter;
  u32 sp;
};

// The spawn: a variadic call with word arguments only. K numbers the site.
template <u32 K>
void spawn(Cpu& cpu, const Request& q, u32 layout, u32 id, std::initializer_list<u32> extra = {}) {
  // Part entries are 16 bytes long and begin with the joint pointer, so bone 3 is read at + 48.
  const u32 joint = rt::read32(cpu, rt::read32(cpu, q.fp + f::parts) + 16 * q.bone);
  rt::Regs& r = cpu.regs;
  r.gpr[3] = q.gobj;
  r.gpr[4] = q.fp + f::effect_queue;
  r.gpr[5] = layout;
  r.gpr[6] = id;
  r.gpr[7] = joint;
  u32 n = 8;
  // Extra words start at r8 and the call passes on registers up to r10, so three is the limit.
  // Unused ones keep their earlier contents, and the layout tells the spawner what to expect.
  for (const u32 a : extra) r.gpr[n++] = a;
  // The PowerPC convention for variadic calls uses a condition bit to say whether float registers
  // carry arguments. None do here, because float values travel by address.
  clear_float_args_flag(cpu);
  call_from<at::ftCo_8009F834, at::efAsync_Spawn, K>(cpu, {r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7],
                                                           r.gpr[8], r.gpr[9], r.gpr[10]});
}

// The offset copied to `local` and moved by a random amount within the
// jitter range on each axis; K is the first of the three random draws.
template <u32 K>
void jittered_offset(Cpu& cpu, const Request& q, u32 local) {
  // The jitter is applied to this copy, so the caller's offset stays as it was.
  copy_words(cpu, local, q.offset, 12);
  const auto axis = [&](u32 k, auto site) {
    call_from<at::ftCo_8009F834, at::TUL_Randf, decltype(site)::value>(cpu);
    const f64 t = cpu.regs.fpr[1].ps0;
    const f64 range = f32_at(cpu, q.jitter + 4 * k);
    // Adds 2 * range * (t - 0.5). With offset 10, range 3 and t 0.75 the result is 11.5; t = 0.5
    // leaves the offset alone, and t from 0 to 1 stays within the range on either side.
    store_f32(cpu, local + 4 * k, ppc::fmadds(ppc::fmuls(2.0, range), ppc::fsubs(t, 0.5), f32_at(cpu, local + 4 * k)));
  };
  // Three draws are made in x, y, z order even when a range is 0, so the random sequence advances
  // equally for each request.
  axis(0, std::integral_constant<u32, K>{});
  axis(1, std::integral_constant<u32, K + 1>{});
  axis(2, std::integral_constant<u32, K + 2>{});
}

// The floor's slope as an angle at `local`: 0 in the air.
template <u32 K>
void slope_angle(Cpu& cpu, u32 fp, u32 local) {
  store_f32(cpu, local, 0.0);
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) return;
  // The angle is atan2(-nx, ny) of the floor normal. A flat floor (0, 1) gives zero, and (-0.5,
  // 0.866) gives about 0.524, or 30 degrees.
  set_fpr(cpu.regs, 1, -f32_at(cpu, fp + f::coll_floor_normal));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::coll_floor_normal + 4));
  call_from<at::ftCo_8009F834, at::atan2f, K>(cpu);
  store_f32(cpu, local, ppc::frsp(cpu.regs.fpr[1].ps0));
}

// Turns the requested bone into an index of the parts table. The special numbers are tested first,
// so translate has no effect on them. Asking for the rotating bone also advances its counter, so
// this must run once per request.
u32 resolve_bone(Cpu& cpu, u32 fp, u32 bone, u32 translate) {
  const u32 kd = rt::read32(cpu, fp + f::kind_data);
  if (bone == kKindBone) return rt::read8(cpu, rt::read32(cpu, kd + kKindBoneRecord) + 0x10);
  if (bone == kRotatingBone) {
    const u32 i = (rt::read8(cpu, fp + kRotatingIndexByte) >> 5) & 7;
    const u32 b = rt::read32(cpu, rt::read32(cpu, kd + kKindBoneList) + 4 * i);
    const auto set_index = [&](u32 v) {
      const u8 byte = rt::read8(cpu, fp + kRotatingIndexByte);
      rt::write8(cpu, fp + kRotatingIndexByte, u8((byte & 0x1F) | ((v & 7) << 5)));
    };
    set_index(i + 1);
    // The step is stored first and wrapped afterwards. From byte 0x83, index 4 is used, the byte
    // becomes 0xA3 for index 5, and then 0x03 for index 0.
    if (((rt::read8(cpu, fp + kRotatingIndexByte) >> 5) & 7) >= kRotatingBones) set_index(0);
    return b;
  }
  if (translate != 0) return call_from<at::ftCo_8009F834, at::ftParts_GetBoneIndex>(cpu, {fp, bone});
  return bone;
}

bool in(i32 id, std::initializer_list<i32> ids) {
  for (const i32 x : ids)
    if (x == id) return true;
  return false;
}
bool between(i32 id, i32 lo, i32 hi) { return id >= lo && id <= hi; }

// Ids spawned with their extra arguments and no jitter; false for the rest.
bool spawn_unjittered(Cpu& cpu, const Request& q) {
  const i32 id = i32(q.id);
  const u32 fp = q.fp;
  if (in(id, {1026, 1027, 1033, 1058, 1159, 1233, 1253, 1254, 1278}) || between(id, 1042, 1044) ||
      between(id, 1280, 1282)) {
    spawn<1>(cpu, q, kNoArgs, q.id);
  } else if (in(id, {1045, 1054}) || between(id, 1064, 1066)) {
    const u32 source = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kKindAttributeSource);
    spawn<2>(cpu, q, kValue, q.id, {source + 0x168});
  } else if (in(id, {1059, 1060, 1217, 1218, 1220, 1221})) {
    slope_angle<0>(cpu, fp, q.sp + 0x90);
    spawn<3>(cpu, q, kValue, q.id, {q.sp + 0x90});
  } else if (id == 1080 || id == 1081) {
    // Ids 1080 and 1081 share this case, and both are spawned as 1080.
    store_f32(cpu, q.sp + 0x94, ppc::fmuls(f32_at(cpu, fp + f::scale), f32_at(cpu, fp + kAttrX144)));
    spawn<4>(cpu, q, kValue, 1080, {q.sp + 0x94});
  } else if (in(id, {1094, 1096, 1249})) {
    // Passes the caller's offset address itself, with neither a copy nor a random shift.
    spawn<5>(cpu, q, kOffset7, q.id, {q.offset});
  } else if (id == 1173) {
    spawn<6>(cpu, q, kValue, q.id, {fp + f::facing_dir});
  } else if (id == 1181) {
    // Here the first jitter float is an angle, not a range: it is multiplied by 256 and taken as
    // degrees. A value of 0.25 means 64 degrees, about 1.117 radians.
    copy_words(cpu, q.sp + 0x9C, q.offset, 12);
    store_f32(cpu, q.sp + 0x98,
              ppc::fmuls(ppc::single_to_double(kDegToRad), ppc::fmuls(256.0, f32_at(cpu, q.jitter))));
    spawn<7>(cpu, q, kOffsetTwoValues, q.id, {q.sp + 0x9C, fp + f::facing_dir, q.sp + 0x98});
  } else {
    // Nothing has been spawned or drawn at random at this point, so the caller can pass the
    // request on to spawn_jittered.
    return false;
  }
  return true;
}

void spawn_jittered(Cpu& cpu, const Request& q) {
  const i32 id = i32(q.id);
  const u32 fp = q.fp;
  const u32 offset = q.sp + 0x84;
  // Done before the id is examined, so even an id that ends in the console message uses up three
  // random draws.
  jittered_offset<3>(cpu, q, offset);
  if (id == 1000) {
    spawn<8>(cpu, q, kOffsetValue, q.id, {offset, ft_common_data_address(cpu) + kCommonX564});
  } else if (between(id, 1001, 1004) || in(id, {1011, 1012, 1014, 1029, 1031, 1046, 1052, 1053, 1055, 1057, 1061, 1062, 1099}) ||
             between(id, 1018, 1020) || between(id, 1036, 1041) || between(id, 1250, 1252)) {
    spawn<9>(cpu, q, kOffset, q.id, {offset});
  } else if (in(id, {1005, 1013, 1022, 1024, 1025, 1241}) || between(id, 1007, 1010)) {
    spawn<10>(cpu, q, kOffsetValue, q.id, {offset, fp + f::facing_dir});
  } else if (in(id, {1015, 1016, 1017, 1021, 1023})) {
    slope_angle<1>(cpu, fp, q.sp + 0x7C);
    spawn<11>(cpu, q, kOffsetTwoValues, q.id, {offset, fp + f::facing_dir, q.sp + 0x7C});
  } else if (id == 1028 || id == 1030) {
    slope_angle<2>(cpu, fp, q.sp + 0x80);
    spawn<12>(cpu, q, kOffsetValue, q.id, {offset, q.sp + 0x80});
  } else if (id == 1299) {
    // Ids 1299 to 1301 are renumbered to 2, 3 and 4 and use a layout of their own.
    spawn<13>(cpu, q, kOffset8, 2, {offset});
  } else if (id == 1300) {
    spawn<14>(cpu, q, kOffset8, 3, {offset});
  } else if (id == 1301) {
    spawn<15>(cpu, q, kOffset8, 4, {offset});
  } else {
    print_from<at::ftCo_8009F834, at::OSReport>(cpu, {kUnknownEffect, q.id});
  }
}

// Entry point: r3 is the object, r4 the effect id, r5 the bone, r6 whether to translate it, r7
// whether to mark the fighter, r8 the offset and r9 the jitter. They are saved first because the
// calls below reuse these registers.
void ftCo_8009F834(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  Request q{r.gpr[3], 0, r.gpr[4], 0, r.gpr[8], r.gpr[9], 0};
  const u32 bone = r.gpr[5];
  const u32 translate = r.gpr[6];
  const u32 mark = r.gpr[7];
  rt::Frame frame = rt::frame_enter(cpu, 0xD0);
  // Read after the frame is entered, since the scratch offsets count from the new stack pointer.
  q.sp = r.gpr[1];
  q.fp = gobj_user_data(cpu, q.gobj);
  if (mark != 0) set_flag(cpu, q.fp, kEffectMark, true);
  q.bone = resolve_bone(cpu, q.fp, bone, translate);
  const i32 id = i32(q.id);
  // The comparison is signed, so negative ids take this path too. Ids in these ranges need no case
  // of their own: each gets a jittered offset and nothing else.
  if (id < 592 || between(id, 30000, 30999)) {
    jittered_offset<0>(cpu, q, q.sp + 0xA8);
    spawn<0>(cpu, q, kOffset, q.id, {q.sp + 0xA8});
    return;
  }
  if (!spawn_unjittered(cpu, q)) spawn_jittered(cpu, q);
}

// Sends eight command and operand pairs in order, then the closing 0x7F through a different
// routine that takes no operand.
void ftCo_800A0098(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A0098;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  constexpr u32 kCommands[8][2] = {{0x80, 0}, {0x81, 0}, {0x8E, 1}, {0x91, 0xB0}, {0x8E, 1}, {0x81, 0}, {0x8E, 10}, {0x80, 0}};
  for (u32 k = 0; k < 8; ++k) {
    set_args(cpu, {fp, kCommands[k][0], kCommands[k][1]});
    // The guest has eight separate calls where this loop has one, so the return address is worked
    // out from k. The count 8 must match the table's length.
    rt::call_guest(cpu, at::ftCo_800B46B8, return_after_bl_number<self, at::ftCo_800B46B8, 8>(cpu, k));
  }
  call_from<self, at::ftCo_800B463C>(cpu, {fp, 0x7F});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_8009F834, ftCo_8009F834, rt::return_kind::none},
    {at::ftCo_800A0098, ftCo_800A0098, rt::return_kind::none},
};
// Keeps the table sorted by guest address; an entry out of order fails to compile.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_09F7
