// Fighter skeleton parts: the fighter joint and polygon classes with their
// matrix set-ups, the parts table built from the model's joint tree, the
// model variant sets and their draw slots, extra parts attached at run time
// and the accessors that turn single part rotations.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_part.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/joint_walk.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ftparts {
namespace {

namespace at {
// Guest entry addresses of the functions ported below. Each one serves twice: it keys the function
// in the table at the end, and it is the Self argument that tells the call helpers which guest
// function a call is made from.
constexpr u32 ftParts_JObjMakePositionMtx = 0x800735BC;
constexpr u32 ftParts_JObjInfoInit = 0x80073700;
constexpr u32 ftParts_80073758 = 0x80073758;
constexpr u32 ftParts_IntpJObjLoad = 0x80073780;
constexpr u32 ftParts_IntpJObjInfoInit = 0x800737D8;
constexpr u32 ftPartsSetupRigidMtx = 0x80073830;
constexpr u32 ftPartsSetupSharedVtxMtx = 0x800739B8;
constexpr u32 ftPartsSetupEnvelopeMtx = 0x80073CA8;
constexpr u32 ftParts_PObjSetupMtx = 0x80074048;
constexpr u32 ftParts_PObjInfoInit = 0x800740E4;
constexpr u32 ftPartsPObjSetDefaultClass = 0x80074148;
constexpr u32 ftPartsPObjClearDefaultClass = 0x80074170;
constexpr u32 ftParts_80074194 = 0x80074194;
constexpr u32 ftParts_SetupParts = 0x800743E0;
constexpr u32 ftParts_8007462C = 0x8007462C;
constexpr u32 ftParts_8007482C = 0x8007482C;
constexpr u32 ftParts_8007487C = 0x8007487C;
constexpr u32 ftParts_800749CC = 0x800749CC;
constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftParts_80074A74 = 0x80074A74;
constexpr u32 ftParts_80074A8C = 0x80074A8C;
constexpr u32 ftParts_80074ACC = 0x80074ACC;
constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 ftParts_80074B6C = 0x80074B6C;
constexpr u32 ftParts_80074CA0 = 0x80074CA0;
constexpr u32 ftParts_80074D7C = 0x80074D7C;
constexpr u32 ftParts_80074E58 = 0x80074E58;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftPartsRemap = 0x80075028;
constexpr u32 ftParts_8007506C = 0x8007506C;
constexpr u32 ftParts_800750C8 = 0x800750C8;
constexpr u32 ftParts_80075240 = 0x80075240;
constexpr u32 ftParts_80075304 = 0x80075304;
constexpr u32 ftParts_800753D4 = 0x800753D4;
constexpr u32 ftParts_800755E8 = 0x800755E8;
constexpr u32 ftParts_80075650 = 0x80075650;
constexpr u32 ftParts_JObjSetRotation = 0x8007584C;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftPartSetRotZ = 0x80075CB4;
constexpr u32 ftPartGetRotX = 0x80075E78;
constexpr u32 ftPartGetRotZ = 0x80075F48;

// Guest functions that the ported code calls by address. A call names its callee and, where the
// caller has several calls of that callee, its number among them, so adding or reordering calls
// means renumbering those arguments.
constexpr u32 ftAnim_GetNextJointInTree = 0x8006DE00;
constexpr u32 lbRefract_PObjLoad = 0x800226A8;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXScale = 0x80342668;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXLoadNrmMtxImm = 0x803414D0;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 GXLoadTexMtxImm = 0x8034154C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_DObjSetFlags = 0x8035DDB8;
constexpr u32 TUL_DObjClearFlags = 0x8035DDD0;
constexpr u32 _TUL_TObjGetCurrentByType = 0x8035EE68;
constexpr u32 TUL_Index2TexMtx = 0x80360F24;
constexpr u32 TUL_TObjGetNext = 0x80361174;
constexpr u32 TUL_MObjGetTObj = 0x80363C38;
constexpr u32 TUL_PObjSetDefaultClass = 0x8036BF70;
constexpr u32 TUL_PObjClearMtxMark = 0x8036E034;
constexpr u32 TUL_PObjSetMtxMark = 0x8036E04C;
constexpr u32 TUL_PObjGetMtxMark = 0x8036E080;
constexpr u32 TUL_JObjSetDefaultClass = 0x80370B90;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjRemove = 0x80371370;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjGetCurrent = 0x80372314;
constexpr u32 _TUL_mkEnvelopeModelNodeMtx = 0x803742AC;
constexpr u32 TUL_MtxInverse = 0x80379310;
constexpr u32 TUL_MtxInverseTranspose = 0x80379A20;
constexpr u32 TUL_MtxScaledAdd = 0x8037A54C;
constexpr u32 TUL_Index2PosNrmMtx = 0x8037A8AC;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_PerfCountEnvelopeBlending = 0x8037E3A0;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 tulChangeClass = 0x80382400;
constexpr u32 __assert = 0x80388220;

// Guest data addresses. The class records come first; words inside them, such as tulJObj + 0x44,
// are function pointers that are called or replaced below.
constexpr u32 ftJObj = 0x803C08F8;
constexpr u32 ftIntpJObj = 0x803C0948;
constexpr u32 ftPObj = 0x803C0998;
constexpr u32 ftData_UnkIntBoolFunc0 = 0x803C2150;
constexpr u32 ftMObj = 0x803C6980;
constexpr u32 tulPObj = 0x80406398;
constexpr u32 tulJObj = 0x80406708;
constexpr u32 TUL_PerfCurrentStat = 0x80407218;
constexpr u32 fighter_parts_alloc_data = 0x80459028;
constexpr u32 fighter_dobj_list_alloc_data = 0x80459054;
constexpr u32 ft_jobj_scale = 0x80459240;
constexpr u32 Fighter_804D6540 = 0x804D6540;
constexpr u32 ftPartsTable = 0x804D6544;
constexpr u32 TUL_GObj_804D7814 = 0x804D7814;
}  // namespace at

namespace f = fighter;
namespace part = fighter_part;

// Guest texts: the unit's and the joint header's file names, the assertion
// expressions and the console reports of the limit checks.
namespace text {
constexpr u32 kLibraryName = 0x803C09E0;
constexpr u32 kIntpJObjName = 0x803C09F8;
constexpr u32 kNullJoint = 0x803C0A00;
constexpr u32 kUnitFile = 0x803C0A08;
constexpr u32 kNullWeight = 0x803C0A14;
constexpr u32 kNullWeightJoint = 0x803C0A20;
constexpr u32 kNullInverseBind = 0x803C0A30;
constexpr u32 kDObjListFull = 0x803C0A40;
constexpr u32 kJointDObjsFull = 0x803C0A70;
constexpr u32 kTooManyBones = 0x803C0A94;
constexpr u32 kBoneCountMismatch = 0x803C0AB8;
constexpr u32 kTooManyVariantSets = 0x803C0AE0;
constexpr u32 kNoSuchTexture = 0x803C0B00;
constexpr u32 kExtraDObjsFull = 0x803C0B14;
constexpr u32 kSetRotXBothQuaternion = 0x803C0B38;
constexpr u32 kQuaternionJoint = 0x803C0B54;
constexpr u32 kSetRotYBothQuaternion = 0x803C0B7C;
constexpr u32 kSetRotZBothQuaternion = 0x803C0B98;
constexpr u32 kGetRotXBothQuaternion = 0x803C0BB4;
constexpr u32 kGetRotZBothQuaternion = 0x803C0BD0;
constexpr u32 kJointHeaderFile = 0x804D3A30;
constexpr u32 kJObjName = 0x804D3A40;
constexpr u32 kNullWorldMtx = 0x804D3A48;
constexpr u32 kPObjName = 0x804D3A50;
constexpr u32 kZero = 0x804D3A58;
constexpr u32 kNullRotation = 0x804D3A5C;
}  // namespace text

// Joint accessors check their joint under the joint header's file name, not the unit's, so they
// take their own set of texts along with the line to report.
constexpr JointHeaderTexts kJointTexts{text::kJointHeaderFile, text::kNullJoint, text::kQuaternionJoint};

// FighterPartsKindInfo: the kind's bone-to-part and part-to-bone maps and
// its bone count.
namespace kind_info {
// Both maps are byte arrays reached through a pointer. A bone that has no common part holds 0xFF
// in part_of_bone, which ftPartsRemap tests before it uses the value as an index.
constexpr u32 part_of_bone = 0x0;
constexpr u32 bone_of_part = 0x4;
constexpr u32 bone_count = 0x8;
}  // namespace kind_info

// The two flag bytes of a parts-table entry and the DObj index byte.
constexpr u32 kFlagsA = part::flags;
// The two flag bytes are adjacent, and ftParts_80074E58 clears them together with a single 16-bit
// write at part::flags.
constexpr u32 kFlagsB = part::flags + 1;
// The upper seven bits of this byte hold the DObj index and bit 0 is kept as it was. Index 4 is
// therefore stored as 8, or as 9 when bit 0 was already set.
constexpr u32 kDObjIndex = 0xD;
constexpr FlagBit kFilled{kFlagsA, 0x40};
// Set only by ftParts_800753D4, for an entry whose joints were added at run time, and cleared
// again by ftParts_800755E8.
constexpr FlagBit kAttached{kFlagsA, 0x20};
constexpr FlagBit kCommonBone{kFlagsA, 0x10};
constexpr FlagBit kTopBone{kFlagsA, 0x08};
constexpr FlagBit kHasDObjs{kFlagsB, 0x02};

// Joint flags copied into the entry: the joint flag's bit number and the
// entry bit, in the order they are written.
struct CopiedFlag {
  u32 shift;
  FlagBit bit;
};
constexpr CopiedFlag kCopiedFlags[] = {
    {7, {kFlagsA, 0x01}}, {8, {kFlagsB, 0x80}},  {16, {kFlagsB, 0x40}},
    {18, {kFlagsB, 0x20}}, {20, {kFlagsB, 0x10}}, {19, {kFlagsB, 0x08}},
};

// FighterModelVariants and its slot lists.
namespace variants {
constexpr u32 set_count = 0x0;
// One byte per slot, 1 for shown and 0 for hidden. The show and hide functions return early when
// the byte already has the state they would produce.
constexpr u32 shown = 0x4;  // u8[5]
constexpr u32 lists = 0xC;  // u32[5]
constexpr u32 kSlots = 5;
// A costume's descriptor supplies four of the five slot lists; ftParts_8007487C fills the fifth
// with null.
constexpr u32 kDescSlots = 4;
constexpr u32 kMaxSets = 11;
}  // namespace variants
constexpr u32 kKindVariantDesc = 0x8;  // of FighterKindData

// ft_jobj_scale: the correction matrix and its validity bit.
constexpr FlagBit kScaleValid{0x30, 0x80};
constexpr u32 kPerfMatrixLoads = at::TUL_PerfCurrentStat + 0xC;

constexpr u32 kMaxBones = 140;
// This is the highest index allowed in the fighter's DObj list, not a count: the check is "greater
// than 123" before the write, so indices 0 to 123 pass, which makes 124 DObjs.
constexpr i32 kMaxFighterDObjs = 123;
constexpr i32 kMaxJointDObjs = 127;
// Also a highest index: 0 to 31 pass the check, so an extra part's list takes 32 DObjs.
constexpr i32 kMaxExtraDObjs = 31;
constexpr u32 kMaxEnvelopeMatrices = 10;
constexpr u32 kRenderNoNormals = 0x04000000;
// Marks "no such part" in the bone maps and is also what ftPartsRemap returns when there is no
// match.
constexpr u32 kNoParts = 0xFF;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 parts_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::parts); }
// The bone index is not range-checked here; callers have to pass one below the kind's bone count.
u32 entry_of(Cpu& cpu, u32 fp, u32 bone) { return parts_of(cpu, fp) + part::kEntrySize * bone; }
// Two steps: the guest word ftPartsTable holds the address of an array, and that array holds one
// record pointer per fighter kind.
u32 kind_info_of(Cpu& cpu, u32 kind) { return rt::read32(cpu, rt::read32(cpu, at::ftPartsTable) + 4 * kind); }
u32 bone_count(Cpu& cpu, u32 fp) {
  return rt::read32(cpu, kind_info_of(cpu, rt::read32(cpu, fp + f::kind)) + kind_info::bone_count);
}
u32 player_slot(Cpu& cpu, u32 fp) { return rt::read8(cpu, fp + f::player_slot); }
void count_matrix_load(Cpu& cpu) { rt::write32(cpu, kPerfMatrixLoads, rt::read32(cpu, kPerfMatrixLoads) + 1); }

// A console report followed by the assertion of the unit's source file.
template <u32 Self, u32 K = 0>
void report_and_assert(Cpu& cpu, std::initializer_list<u32> report, u32 line) {
  // K numbers both calls at once, so the report and the assertion must have the same position
  // among Self's calls of OSReport and of __assert.
  print_from<Self, at::OSReport, K>(cpu, report);
  call_from<Self, at::__assert, K>(cpu, {text::kUnitFile, line, text::kZero});
}

// ---- Matrix set-ups ----

// Which matrices besides the position matrix a polygon needs: bit 0 normals,
// the higher bits texture matrices of the current texture kinds.
template <u32 Self>
u32 matrix_mode(Cpu& cpu, u32 joint, u32 render_mode) {
  // With this render bit set the answer is 0 and no texture is queried, so callers load the
  // position matrix alone.
  if (render_mode & kRenderNoNormals) return 0;
  // The shift leaves only the top joint flag, as 0 or 1. It decides about normals just when
  // neither texture kind is current.
  const u32 b = rt::read32(cpu, joint + tul_jobj::flags) >> 31;
  const u32 t1 = call_from<Self, at::_TUL_TObjGetCurrentByType, 0>(cpu, {0, 1});
  const u32 t2 = call_from<Self, at::_TUL_TObjGetCurrentByType, 1>(cpu, {0, 2});
  // Each texture result has bit 0 set as well, because the texture matrix the callers load is the
  // normal matrix itself. Both kinds give 7, kind 2 alone 5, kind 1 alone 3, and no texture gives
  // the joint's top flag.
  if (t2 != 0) return t1 != 0 ? 7 : 5;
  return t1 != 0 ? 3 : b;
}

// The normal matrix of `source` into `out`, through the scale correction
// when it is in force (its product in `scratch`), then loaded into slot
// `id` when the joint is lit. K is the step's site among the function's
// calls of each callee.
template <u32 Self, u32 ConcatK, u32 K>
void normal_matrix(Cpu& cpu, u32 joint, u32 source, u32 out, u32 scratch, u32 id) {
  // ft_jobj_scale holds M * S^-1 * M^-1 for the joint whose matrix M was made last. Multiplied by
  // M it leaves M * S^-1, so that joint's own scale does not bend the normals.
  if (flag(cpu, at::ft_jobj_scale, kScaleValid)) {
    call_from<Self, at::PSMTXConcat, ConcatK>(cpu, {at::ft_jobj_scale, source, scratch});
    source = scratch;
  }
  // The result goes to out even when the joint is not lit, since callers may still load it as a
  // texture matrix.
  call_from<Self, at::TUL_MtxInverseTranspose, K>(cpu, {source, out});
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagLit) {
    call_from<Self, at::GXLoadNrmMtxImm, K>(cpu, {out, id});
    count_matrix_load(cpu);
  }
}

template <u32 Self, u32 K>
void load_texture_matrix(Cpu& cpu, u32 mtx, u32 id) {
  call_from<Self, at::GXLoadTexMtxImm, K>(cpu, {mtx, id, 0});
  count_matrix_load(cpu);
}

template <u32 Self, u32 K>
void load_position_matrix(Cpu& cpu, u32 mtx, u32 id) {
  call_from<Self, at::GXLoadPosMtxImm, K>(cpu, {mtx, id});
  count_matrix_load(cpu);
}

void ftParts_JObjMakePositionMtx(Cpu& cpu) {
  constexpr u32 self = at::ftParts_JObjMakePositionMtx;
  rt::Regs& r = cpu.regs;
  // Arguments arrive in guest registers from r3 up and are copied to locals first, because the
  // guest calls that follow use the same registers.
  const u32 joint = r.gpr[3];
  const u32 r4 = r.gpr[4];
  const u32 m = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 128);
  // The fighter is taken from the object in this global, not from the joint, so the global must
  // point at the fighter's object while its joints build their matrices.
  const u32 fp = fp_of(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObj_804D7814)));
  set_args(cpu, {joint, r4, m});
  // The parent class's own function has to run first, since it fills m and everything below is
  // computed from m.
  call_pointer_from<self>(cpu, rt::read32(cpu, at::tulJObj + 0x44));
  // At a stage scale of exactly 1 no correction is wanted. The bit is cleared, not just left
  // alone, because the matrix and its bit are shared by all joints and may still be set from an
  // earlier one.
  if (f32_at(cpu, fp + f::stage_x_scale) == 1.0) {
    set_flag(cpu, at::ft_jobj_scale, kScaleValid, false);
    return;
  }
  // All three components are read before any argument register is set, since an accessor may call
  // into the guest and overwrite registers.
  const f64 z = get_joint_single<self, 0>(cpu, kJointTexts, joint, tul_jobj::scale + 8, 901);
  const f64 y = get_joint_single<self, 1>(cpu, kJointTexts, joint, tul_jobj::scale + 4, 888);
  const f64 x = get_joint_single<self, 2>(cpu, kJointTexts, joint, tul_jobj::scale, 875);
  const u32 inverse_scale = r.gpr[1] + 0x2C;
  r.gpr[3] = inverse_scale;
  // The factors are reciprocals of the joint's scale: a scale of (2, 4, 1) gives (0.5, 0.25, 1).
  // PSMTXScale takes them in f1 to f3, next to the destination in r3.
  set_fpr(r, 1, ppc::fdivs(1.0, x));
  set_fpr(r, 2, ppc::fdivs(1.0, y));
  set_fpr(r, 3, ppc::fdivs(1.0, z));
  call_from<self, at::PSMTXScale>(cpu, {inverse_scale});
  // First step of the correction: M * S^-1 goes into the shared matrix, which uses up the inverse
  // scale.
  call_from<self, at::PSMTXConcat, 0>(cpu, {m, inverse_scale, at::ft_jobj_scale});
  // The same stack buffer is reused here for the inverse of M, so the order of this step and the
  // one before it matters.
  call_from<self, at::TUL_MtxInverse>(cpu, {m, inverse_scale});
  // Multiplying by M^-1 on the right completes M * S^-1 * M^-1. For a joint scale of (1, 1, 1)
  // that comes out as the identity, apart from rounding.
  call_from<self, at::PSMTXConcat, 1>(cpu, {at::ft_jobj_scale, inverse_scale, at::ft_jobj_scale});
  // Set last, so the matrix is complete before ftParts_PObjSetupMtx or normal_matrix can find it
  // in force.
  set_flag(cpu, at::ft_jobj_scale, kScaleValid, true);
}

template <u32 Self>
void init_class(Cpu& cpu, u32 info, u32 parent, u32 name, u32 info_size, u32 object_size) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<Self, at::tulInitClassInfo>(cpu, {info, parent, text::kLibraryName, name, info_size, object_size});
}

void ftParts_JObjInfoInit(Cpu& cpu) {
  init_class<at::ftParts_JObjInfoInit>(cpu, at::ftJObj, at::tulJObj, text::kJObjName, 0x50, 0x88);
  // Replaces the same slot that ftParts_JObjMakePositionMtx calls in tulJObj. The write follows
  // the class set-up, so that the new function is what the slot holds in the end.
  rt::write32(cpu, at::ftJObj + 0x44, at::ftParts_JObjMakePositionMtx);
}

void ftParts_80073758(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::ftParts_80073758, at::tulChangeClass>(cpu, {cpu.regs.gpr[3], at::ftJObj});
}

void ftParts_IntpJObjLoad(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 desc = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The second tree's joints load as if their descriptor had no word at +0x10.
  const u32 saved = rt::read32(cpu, desc + 0x10);
  // The descriptor itself is changed for the length of the parent's load and put back afterwards,
  // so that another load from the same descriptor still finds the word.
  rt::write32(cpu, desc + 0x10, 0);
  // r3 and r4 still hold the caller's arguments here and go straight through to the parent's load,
  // so nothing before this call may change them.
  call_pointer_from<at::ftParts_IntpJObjLoad>(cpu, rt::read32(cpu, at::tulJObj + 0x3C));
  const u32 result = r.gpr[3];
  rt::write32(cpu, desc + 0x10, saved);
  r.gpr[3] = result;
}

void ftParts_IntpJObjInfoInit(Cpu& cpu) {
  init_class<at::ftParts_IntpJObjInfoInit>(cpu, at::ftIntpJObj, at::tulJObj, text::kIntpJObjName, 0x50, 0x88);
  rt::write32(cpu, at::ftIntpJObj + 0x3C, at::ftParts_IntpJObjLoad);
}

// Handles a polygon that follows one joint. The mark of slot 0 remembers the joint loaded last,
// which lets several polygons of the same joint share one load.
void ftPartsSetupRigidMtx(Cpu& cpu) {
  constexpr u32 self = at::ftPartsSetupRigidMtx;
  rt::Regs& r = cpu.regs;
  const u32 m = r.gpr[5];
  const u32 mode = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 sp = r.gpr[1];
  const u32 j = call_from<self, at::TUL_JObjGetCurrent>(cpu);
  call_from<self, at::TUL_PObjGetMtxMark>(cpu, {0, sp + 0x50, sp + 0x4C});
  // Slot 0 already belongs to this joint with type 1, so its matrices are still loaded and the
  // work is skipped.
  if (rt::read32(cpu, sp + 0x50) == j && rt::read32(cpu, sp + 0x4C) == 1) return;
  call_from<self, at::TUL_PObjSetMtxMark>(cpu, {0, j, 1});
  call_from<self, at::GXSetCurrentMtx>(cpu, {0});
  load_position_matrix<self, 0>(cpu, m, 0);
  const u32 k = matrix_mode<self>(cpu, j, mode);
  if (k & 1) {
    normal_matrix<self, 0, 0>(cpu, j, m, sp + 0x54, sp + 0x18, 0);
    // Any texture bit makes k at least 2. The loaded matrix is the one normal_matrix has just
    // written, so this step has to stay inside the k & 1 branch and after that call.
    if (k >= 2) load_texture_matrix<self, 0>(cpu, sp + 0x54, 30);
  }
}

// Whether mark slot `slot` asks for a load of `joint`'s matrices; the slot
// is then marked with it.
template <u32 Self, u32 K>
bool take_mark(Cpu& cpu, u32 slot, u32 joint, u32 marked, u32 type) {
  call_from<Self, at::TUL_PObjGetMtxMark, K>(cpu, {slot, marked, type});
  const bool need = rt::read32(cpu, marked) != joint && rt::read32(cpu, type) != 1;
  // The old mark must be read before this call replaces it. The slot is marked whether or not a
  // load turns out to be needed.
  call_from<Self, at::TUL_PObjSetMtxMark, K>(cpu, {slot, joint, 1});
  return need;
}

// Handles a polygon whose vertices are split between the current joint and a second one, whose
// pointer is at pobj + 0x14. The current joint's matrices go to position slot 0 and texture slot
// 30, the second joint's to 3 and 33.
void ftPartsSetupSharedVtxMtx(Cpu& cpu) {
  constexpr u32 self = at::ftPartsSetupSharedVtxMtx;
  rt::Regs& r = cpu.regs;
  const u32 pobj = r.gpr[3];
  const u32 v = r.gpr[4];
  const u32 m = r.gpr[5];
  const u32 mode = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 312);
  const u32 sp = r.gpr[1];
  const u32 j = call_from<self, at::TUL_JObjGetCurrent>(cpu);
  // Slot 0 contributes 1 and slot 1 contributes 2. Both are asked and marked before the early
  // return, and if either asks for a load, both joints' position matrices are loaded.
  u32 need = take_mark<self, 0>(cpu, 0, j, sp + 0x80, sp + 0x7C) ? 1 : 0;
  const u32 second = rt::read32(cpu, pobj + 0x14);
  if (take_mark<self, 1>(cpu, 1, second, sp + 0x80, sp + 0x7C)) need += 2;
  if (need == 0) return;
  const u32 k = matrix_mode<self>(cpu, j, mode) | need;
  call_from<self, at::GXSetCurrentMtx>(cpu, {0});
  load_position_matrix<self, 0>(cpu, m, 0);
  if (k & 1) {
    normal_matrix<self, 0, 0>(cpu, j, m, sp + 0xE4, sp + 0x48, 0);
    if (k & 6) load_texture_matrix<self, 0>(cpu, sp + 0xE4, 30);
  }
  const u32 joint2 = rt::read32(cpu, pobj + 0x14);
  // The second joint may not have been brought up to date yet in this pass, so its world matrix is
  // rebuilt if dirty before it is read.
  jobj_setup_matrix_if_dirty<self>(cpu, joint2);
  // m already includes the view for the current joint. For the second joint the product of the
  // view matrix v and its world matrix has to be made here.
  call_from<self, at::PSMTXConcat, 1>(cpu, {v, rt::read32(cpu, pobj + 0x14) + tul_jobj::mtx, sp + 0x84});
  load_position_matrix<self, 1>(cpu, sp + 0x84, 3);
  if (k & 1) {
    // The lit test still looks at the current joint j, so one joint's flags decide about normals
    // for both halves of the polygon.
    normal_matrix<self, 2, 1>(cpu, j, sp + 0x84, sp + 0xB4, sp + 0x18, 3);
    if (k & 6) load_texture_matrix<self, 1>(cpu, sp + 0xB4, 33);
  }
}

// Handles a polygon skinned to weighted joints. pobj + 0x14 starts a linked list of envelopes, and
// each envelope holds a linked list of weights (next at 0x0, joint at 0x4, weight at 0x8). Every
// envelope becomes one position matrix, with normal and texture matrices as needed.
void ftPartsSetupEnvelopeMtx(Cpu& cpu) {
  constexpr u32 self = at::ftPartsSetupEnvelopeMtx;
  rt::Regs& r = cpu.regs;
  const u32 pobj = r.gpr[3];
  const u32 v = r.gpr[4];
  const u32 mode = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 304);
  const u32 sp = r.gpr[1];
  const u32 acc = sp + 0x7C;
  const u32 product = sp + 0x4C;
  const u32 j = call_from<self, at::TUL_JObjGetCurrent>(cpu);
  // The envelope matrices are about to replace what earlier polygons loaded, so the marks must not
  // claim those loads any longer.
  call_from<self, at::TUL_PObjClearMtxMark>(cpu, {0, 2});
  const u32 k = matrix_mode<self>(cpu, j, mode);
  // The result may be 0, which means there is no extra node matrix to apply; the branches below
  // take a shorter way in that case.
  const u32 node = call_from<self, at::_TUL_mkEnvelopeModelNodeMtx>(cpu, {j, sp + 0xAC});
  u32 e = rt::read32(cpu, pobj + 0x14);
  // Stops after ten matrices; envelopes further down the list are not loaded.
  for (u32 i = 0; e != 0 && i < kMaxEnvelopeMatrices; ++i) {
    const u32 w = rt::read32(cpu, e + 0x4);
    const u32 id = call_from<self, at::TUL_Index2PosNrmMtx>(cpu, {i});
    if (w == 0) call_from<self, at::__assert, 0>(cpu, {text::kUnitFile, 328, text::kNullWeight});
    u32 x = acc;
    u32 blended = 0;
    // Only the first weight is tested. At 1.0 or more that joint alone decides and the rest of the
    // list is ignored. The negated form also sends a NaN weight to the blending branch.
    if (!(f32_at(cpu, w + 0x8) >= 1.0)) {
      // Clears the twelve floats of a 3x4 matrix from the last (offset 0x2C) down to the first,
      // because the weighted sum below adds on to acc.
      for (u32 a = acc + 0x2C;; a -= 4) {
        store_f32(cpu, a, 0.0);
        if (a == acc) break;
      }
      for (u32 entry = w; entry != 0; entry = rt::read32(cpu, entry + 0x0)) {
        if (rt::read32(cpu, entry + 0x4) == 0)
          call_from<self, at::__assert, 1>(cpu, {text::kUnitFile, 348, text::kNullWeightJoint});
        const u32 jt = rt::read32(cpu, entry + 0x4);
        jobj_setup_matrix_if_dirty<self, 0>(cpu, jt);
        if (jt + tul_jobj::mtx == 0) call_from<self, at::__assert, 2>(cpu, {text::kUnitFile, 351, text::kNullWorldMtx});
        if (rt::read32(cpu, jt + tul_jobj::envelope_mtx) == 0)
          call_from<self, at::__assert, 3>(cpu, {text::kUnitFile, 352, text::kNullInverseBind});
        // World matrix times envelope matrix gives the movement this joint applies to the
        // vertices. It is scaled by the weight and added to acc: weights 0.75 and 0.25 leave 0.75
        // * A + 0.25 * B and a blended count of 2.
        call_from<self, at::PSMTXConcat, 0>(
            cpu, {jt + tul_jobj::mtx, rt::read32(cpu, jt + tul_jobj::envelope_mtx), product});
        set_fpr(r, 1, f32_at(cpu, entry + 0x8));
        call_from<self, at::TUL_MtxScaledAdd>(cpu, {product, acc, acc});
        ++blended;
      }
    } else {
      const u32 jt = rt::read32(cpu, w + 0x4);
      jobj_setup_matrix_if_dirty<self, 1>(cpu, jt);
      // With a node matrix the joint's envelope matrix is applied here and the node matrix after
      // it. Without one, x points straight at the joint's world matrix; it is only read from
      // there, so the joint is not changed.
      if (node != 0)
        call_from<self, at::PSMTXConcat, 1>(cpu,
                                            {jt + tul_jobj::mtx, rt::read32(cpu, jt + tul_jobj::envelope_mtx), acc});
      else
        x = jt + tul_jobj::mtx;
    }
    call_from<self, at::TUL_PerfCountEnvelopeBlending>(cpu, {blended});
    if (node != 0) call_from<self, at::PSMTXConcat, 2>(cpu, {x, node, acc});
    // product is free again once the weights are summed, so it takes the final view matrix for
    // both branches.
    call_from<self, at::PSMTXConcat, 3>(cpu, {v, x, product});
    load_position_matrix<self, 0>(cpu, product, id);
    if (k & 1) {
      // acc has done its work when product is complete, so it is reused here to receive the normal
      // matrix.
      normal_matrix<self, 4, 0>(cpu, j, product, acc, sp + 0x18, id);
      if (k >= 2) load_texture_matrix<self, 0>(cpu, acc, call_from<self, at::TUL_Index2TexMtx>(cpu, {i}));
    }
    e = rt::read32(cpu, e + 0x0);
  }
}

void ftParts_PObjSetupMtx(Cpu& cpu) {
  constexpr u32 self = at::ftParts_PObjSetupMtx;
  rt::Regs& r = cpu.regs;
  const u32 pobj = r.gpr[3];
  const u32 v = r.gpr[4];
  const u32 m = r.gpr[5];
  const u32 mode = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // When no scale correction is in force the parent class does the whole job. The bit reflects the
  // last ftJObj position matrix made, so a joint's matrix has to be made before its polygons are
  // set up.
  if (!flag(cpu, at::ft_jobj_scale, kScaleValid)) {
    set_args(cpu, {pobj, v, m, mode});
    call_pointer_from<self>(cpu, rt::read32(cpu, at::tulPObj + 0x40));
    return;
  }
  // Two bits of the polygon's flag word choose the kind: 0x2000 gives 2, an envelope, and 0x1000
  // gives 1, a rigid polygon. For 0 the word at 0x14 decides, where a non-null second joint means
  // shared vertices. Kind 3 loads nothing.
  switch ((rt::read16(cpu, pobj + 0xC) >> 12) & 3) {
    case 0:
      if (rt::read32(cpu, pobj + 0x14) != 0)
        call_from<self, at::ftPartsSetupSharedVtxMtx>(cpu, {pobj, v, m, mode});
      else
        call_from<self, at::ftPartsSetupRigidMtx, 0>(cpu, {pobj, v, m, mode});
      break;
    case 1:
      call_from<self, at::ftPartsSetupRigidMtx, 1>(cpu, {pobj, v, m, mode});
      break;
    case 2:
      call_from<self, at::ftPartsSetupEnvelopeMtx>(cpu, {pobj, v, m, mode});
      break;
    default:
      break;
  }
}

void ftParts_PObjInfoInit(Cpu& cpu) {
  init_class<at::ftParts_PObjInfoInit>(cpu, at::ftPObj, at::tulPObj, text::kPObjName, 0x48, 0x18);
  rt::write32(cpu, at::ftPObj + 0x44, at::lbRefract_PObjLoad);
  // The same slot that ftParts_PObjSetupMtx calls in tulPObj when it falls back on the parent's
  // behaviour.
  rt::write32(cpu, at::ftPObj + 0x40, at::ftParts_PObjSetupMtx);
}

template <u32 Self>
void set_default_polygon_class(Cpu& cpu, u32 info) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<Self, at::TUL_PObjSetDefaultClass>(cpu, {info});
}

void ftPartsPObjSetDefaultClass(Cpu& cpu) { set_default_polygon_class<at::ftPartsPObjSetDefaultClass>(cpu, at::ftPObj); }

void ftPartsPObjClearDefaultClass(Cpu& cpu) { set_default_polygon_class<at::ftPartsPObjClearDefaultClass>(cpu, 0); }

// ---- Parts table ----

void ftParts_80074194(Cpu& cpu) {
  constexpr u32 self = at::ftParts_80074194;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 entry = r.gpr[4];
  const u32 joint = r.gpr[5];
  const u32 counter = r.gpr[6];
  const u8 depth = u8(r.gpr[7]);
  rt::Frame frame = rt::frame_enter(cpu, 72);
  u32 dobj = call_from<self, at::TUL_JObjGetDObj>(cpu, {joint});
  const u32 jflags = call_from<self, at::TUL_JObjGetFlags>(cpu, {joint});
  rt::write32(cpu, entry + part::joint, joint);
  set_flag(cpu, entry, kFilled, true);
  // Each bit is written whether it is 0 or 1, so nothing from an earlier use of the entry
  // survives. Joint flags 0x00010080 set 0x01 in the first flag byte and 0x40 in the second and
  // clear the other four.
  for (const CopiedFlag& c : kCopiedFlags) set_flag(cpu, entry, c.bit, (jflags >> c.shift) & 1);
  rt::write8(cpu, entry + part::depth, depth);
  i32 n = 0;
  while (dobj != 0) {
    if (i32(rt::read32(cpu, counter)) > kMaxFighterDObjs)
      report_and_assert<self, 0>(cpu, {text::kDObjListFull, player_slot(cpu, fp)}, 466);
    const u32 list = rt::read32(cpu, fp + f::dobj_list);
    rt::write32(cpu, list + 4 * rt::read32(cpu, counter), dobj);
    const u32 material = rt::read32(cpu, dobj + 0x8);
    // Materials are switched to the fighter's material class as their DObjs are collected; a DObj
    // without a material is still listed.
    if (material != 0) call_from<self, at::tulChangeClass>(cpu, {material, at::ftMObj});
    dobj = rt::read32(cpu, dobj + 0x4);
    rt::write32(cpu, counter, rt::read32(cpu, counter) + 1);
    ++n;
  }
  if (n > kMaxJointDObjs) report_and_assert<self, 1>(cpu, {text::kJointDObjsFull, player_slot(cpu, fp)}, 480);
  const u32 c = rt::read32(cpu, counter);
  // The index is that of the last DObj listed so far, not of the joint's first. A joint with three
  // DObjs that brings the counter to 5 stores 4. A joint without any repeats the previous index,
  // or 0 when the list is empty, so readers need kHasDObjs as well.
  const u8 index = c != 0 ? u8((c - 1) & 0x7F) : 0;
  rt::write8(cpu, entry + kDObjIndex, u8((rt::read8(cpu, entry + kDObjIndex) & 0x01) | (index << 1)));
  set_flag(cpu, entry, kHasDObjs, n != 0);
}

// Walks the main joint tree and fills one table entry per bone. Bone numbers follow the walk
// order, so the tree has to match the kind's bone count.
void ftParts_SetupParts(Cpu& cpu) {
  constexpr u32 self = at::ftParts_SetupParts;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 counter = r.gpr[1] + 0x14;
  u32 joint = gobj_object(cpu, gobj);
  const u32 fp = fp_of(cpu, gobj);
  rt::write32(cpu, counter, 0);
  if (bone_count(cpu, fp) > kMaxBones) report_and_assert<self, 0>(cpu, {text::kTooManyBones, player_slot(cpu, fp)}, 503);
  u32 i = 0;
  i32 depth = 0;
  for (;;) {
    if (joint == 0) {
      // The number of DObjs collected becomes the first word of the record at model_parts, the
      // same address the variant functions later receive as their DObj list.
      rt::write32(cpu, fp + f::model_parts, rt::read32(cpu, counter));
      // The walk ends as soon as the joints run out, so a left-out bone is counted only if a joint
      // still follows it in the order.
      if (bone_count(cpu, fp) != i)
        report_and_assert<self, 1>(cpu, {text::kBoneCountMismatch, player_slot(cpu, fp)}, 546);
      return;
    }
    // A bone in the kind's special list has no joint in the tree. It uses up an index but the walk
    // does not move on: with four bones and bone 2 listed, three joints fill entries 0, 1 and 3.
    if (call_from<self, at::ftParts_8007506C>(cpu, {rt::read32(cpu, fp + f::kind), i}) != 0) {
      rt::write32(cpu, entry_of(cpu, fp, i) + part::joint, 0);
    } else {
      call_from<self, at::ftParts_80074194>(cpu, {fp, entry_of(cpu, fp, i), joint, counter, u32(depth)});
      const u32 flags = call_from<self, at::TUL_JObjGetFlags>(cpu, {joint});
      joint = next_joint_in_walk(cpu, joint, flags, depth);
    }
    ++i;
  }
}

// Second pass over the same table, this time for the tree at anim_jobj_2. It must skip the same
// bones as ftParts_SetupParts so that joint and blend_joint of an entry stand for the same bone.
void ftParts_8007462C(Cpu& cpu) {
  constexpr u32 self = at::ftParts_8007462C;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fp_of(cpu, gobj);
  u32 joint = rt::read32(cpu, fp + f::anim_jobj_2);
  i32 depth = 0;
  for (u32 i = 0;; ++i) {
    if (joint == 0) {
      if (i != bone_count(cpu, fp))
        report_and_assert<self>(cpu, {text::kBoneCountMismatch, player_slot(cpu, fp)}, 593);
      return;
    }
    if (call_from<self, at::ftParts_8007506C>(cpu, {rt::read32(cpu, fp + f::kind), i}) != 0) {
      rt::write32(cpu, entry_of(cpu, fp, i) + part::blend_joint, 0);
    } else {
      rt::write32(cpu, entry_of(cpu, fp, i) + part::blend_joint, joint);
      const u32 flags = call_from<self, at::TUL_JObjGetFlags>(cpu, {joint});
      joint = next_joint_in_walk(cpu, joint, flags, depth);
    }
  }
}

// Loads a joint tree as joints of the second-tree class; the K-th pair of
// default-class calls of Self.
template <u32 Self, u32 K>
u32 load_intp_joint(Cpu& cpu, u32 desc) {
  // The default class is a global setting that applies to every joint loaded while it is set. It
  // is put back to 0 right after the load so that other trees are not affected.
  call_from<Self, at::TUL_JObjSetDefaultClass, 2 * K>(cpu, {at::ftIntpJObj});
  const u32 joint = call_from<Self, at::TUL_JObjLoadJoint, K>(cpu, {desc});
  call_from<Self, at::TUL_JObjSetDefaultClass, 2 * K + 1>(cpu, {0});
  return joint;
}

void ftParts_8007482C(Cpu& cpu) {
  const u32 desc = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = load_intp_joint<at::ftParts_8007482C, 0>(cpu, desc);
}

// ---- Model variant sets ----

// DObj x of a DObj list record.
u32 listed_dobj(Cpu& cpu, u32 list, u32 x) { return rt::read32(cpu, rt::read32(cpu, list + 0x4) + 4 * x); }

// Sets (hide) or clears (show) DObj flag 1 of every DObj of a variant.
template <u32 Self, bool Hide, u32 K = 0>
void flag_variant(Cpu& cpu, u32 variant, u32 list) {
  constexpr u32 target = Hide ? at::TUL_DObjSetFlags : at::TUL_DObjClearFlags;
  // The count is read as signed, so zero or a negative value touches nothing. Each byte of the
  // variant's array is an index into the DObj list, which limits a variant to the first 256 DObjs.
  for (i32 k = 0; k < i32(rt::read32(cpu, variant + 0x0)); ++k) {
    const u32 x = rt::read8(cpu, rt::read32(cpu, variant + 0x4) + u32(k));
    call_from<Self, target, K>(cpu, {listed_dobj(cpu, list, x), 1});
  }
}

// A whole slot shown or hidden, every variant of every set.
template <u32 Self, bool Hide>
void flag_slot(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 rec = r.gpr[3];
  const u32 s = r.gpr[4];
  const u32 list = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 p = rt::read32(cpu, rec + variants::lists + 4 * s);
  // A slot without lists is left alone, and its shown byte is not changed either.
  if (p == 0) return;
  const bool shown = rt::read8(cpu, rec + variants::shown + s) != 0;
  // Hiding goes on only for a shown slot and showing only for a hidden one. With Hide true and the
  // byte at 1 the work is done and the byte becomes 0; a second call returns here.
  if (shown != Hide) return;
  for (u32 i = 0; i < rt::read32(cpu, rec + variants::set_count); ++i) {
    // Sets and variants are both 8-byte records made of a count and a pointer: a set points at its
    // variants, a variant at its DObj indices.
    const u32 set = p + 8 * i;
    for (i32 j = 0; j < i32(rt::read32(cpu, set + 0x0)); ++j)
      flag_variant<Self, Hide>(cpu, rt::read32(cpu, set + 0x4) + 8 * u32(j), list);
  }
  rt::write8(cpu, rec + variants::shown + s, Hide ? 0 : 1);
}

void ftParts_80074CA0(Cpu& cpu) { flag_slot<at::ftParts_80074CA0, false>(cpu); }
void ftParts_80074D7C(Cpu& cpu) { flag_slot<at::ftParts_80074D7C, true>(cpu); }

// Prepares a variant record from its descriptor and starts with everything hidden, so that a later
// show call makes the chosen variants visible.
void ftParts_8007487C(Cpu& cpu) {
  constexpr u32 self = at::ftParts_8007487C;
  rt::Regs& r = cpu.regs;
  const u32 desc = r.gpr[3];
  const u32 rec = r.gpr[4];
  const u32 costume = r.gpr[5];
  const u32 list = r.gpr[6];
  const u32 list2 = r.gpr[7];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 base = rt::read32(cpu, desc + 0x4);
  rt::write32(cpu, rec + variants::set_count, rt::read32(cpu, desc + 0x0));
  if (rt::read32(cpu, rec + variants::set_count) > variants::kMaxSets)
    report_and_assert<self>(cpu, {text::kTooManyVariantSets}, 627);
  // Four words per costume, so costume 2 starts 32 bytes into the table. A null word falls back to
  // the same slot of costume 0, which means costumes only need to list what differs.
  const u32 costume_entry = base + 16 * costume;
  for (u32 k = 0; k < variants::kDescSlots; ++k) {
    u32 w = rt::read32(cpu, costume_entry + 4 * k);
    if (w == 0) w = rt::read32(cpu, base + 4 * k);
    rt::write32(cpu, rec + variants::lists + 4 * k, w);
  }
  rt::write32(cpu, rec + variants::lists + 4 * variants::kDescSlots, 0);
  // All bytes must start at 1, because the hide calls below return without flagging any DObj for a
  // slot that already counts as hidden. Slots with a null list, such as slot 4, keep the 1.
  for (u32 s = 0; s < variants::kSlots; ++s) rt::write8(cpu, rec + variants::shown + s, 1);
  call_from<self, at::ftParts_80074D7C, 0>(cpu, {rec, 0, list});
  call_from<self, at::ftParts_80074D7C, 1>(cpu, {rec, 1, list});
  // Slot 2 indexes the second DObj list; the other slots use the first. ftParts_800750C8 follows
  // the same split.
  call_from<self, at::ftParts_80074D7C, 2>(cpu, {rec, 2, list2});
  call_from<self, at::ftParts_80074D7C, 3>(cpu, {rec, 3, list});
  call_from<self, at::ftParts_80074D7C, 4>(cpu, {rec, 4, list});
}

u32 variant_sets(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::model_variants + variants::set_count); }

// Sets up the fighter's variants. The record has to be filled first, since its set count limits
// the loops that reset the defaults here and the current values in ftParts_80074ACC.
void ftParts_800749CC(Cpu& cpu) {
  constexpr u32 self = at::ftParts_800749CC;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fp_of(cpu, gobj);
  const u32 desc = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kKindVariantDesc);
  call_from<self, at::ftParts_8007487C>(
      cpu, {desc, fp + f::model_variants, rt::read8(cpu, fp + f::costume_id), fp + f::model_parts, fp + f::metal_dobj_list});
  for (u32 i = 0; i < variant_sets(cpu, fp); ++i) rt::write8(cpu, fp + f::variant_default + 2 * i, 0xFF);
  call_from<self, at::ftParts_80074ACC>(cpu, {gobj});
}

void ftParts_80074A4C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = fp_of(cpu, r.gpr[3]);
  // Stores the default variant for one set. The current value stays as it is until
  // ftParts_80074A8C copies the defaults over.
  rt::write8(cpu, fp + f::variant_default + 2 * r.gpr[4], u8(r.gpr[5]));
  set_flag(cpu, fp, f::parts_state_active, true);
}

void ftParts_80074A74(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = fp_of(cpu, r.gpr[3]);
  // The byte is read as signed, so the reset value 0xFF comes back as -1, meaning no variant.
  r.gpr[3] = u32(i32(i8(rt::read8(cpu, fp + f::variant_default + 2 * r.gpr[4]))));
}

void ftParts_80074A8C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = fp_of(cpu, r.gpr[3]);
  for (u32 i = 0; i < variant_sets(cpu, fp); ++i)
    rt::write8(cpu, fp + f::variant_current + 2 * i, rt::read8(cpu, fp + f::variant_default + 2 * i));
  set_flag(cpu, fp, f::parts_state_active, false);
  r.gpr[3] = 0;
}

void ftParts_80074ACC(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // 0xFF reads as -1, which matches no variant number, so showing a slot after this reset hides
  // every variant in it.
  for (u32 i = 0; i < variant_sets(cpu, fp); ++i) rt::write8(cpu, fp + f::variant_current + 2 * i, 0xFF);
  set_flag(cpu, fp, f::parts_state_active, false);
}

void ftParts_80074B0C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 i = r.gpr[4];
  const u32 v = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = fp_of(cpu, gobj);
  // Sign extension lets a requested -1 match a stored 0xFF, so asking for "none" twice changes
  // nothing the second time.
  const u32 current = u32(i32(i8(rt::read8(cpu, fp + f::variant_current + 2 * i))));
  if (v == current) return;
  rt::write8(cpu, fp + f::variant_current + 2 * i, u8(v));
  set_flag(cpu, fp, f::parts_state_active, true);
  // Hiding slot 0 also sets its shown byte to 0. Without that the next ftParts_80074B6C would
  // return early and the new variant would not appear.
  call_from<at::ftParts_80074B0C, at::ftParts_80074D7C>(cpu, {fp + f::model_variants, 0, fp + f::model_parts});
}

// Shows a hidden slot with only the current variant of each set visible. In a set of four with
// current value 2, variant 2 is shown and 0, 1 and 3 are hidden; with -1 all four are hidden.
void ftParts_80074B6C(Cpu& cpu) {
  constexpr u32 self = at::ftParts_80074B6C;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 rec = r.gpr[4];
  const u32 s = r.gpr[5];
  const u32 list = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 p = rt::read32(cpu, rec + variants::lists + 4 * s);
  if (p == 0) return;
  if (rt::read8(cpu, rec + variants::shown + s) != 0) return;
  for (u32 i = 0; i < rt::read32(cpu, rec + variants::set_count); ++i) {
    const i32 current = i8(rt::read8(cpu, fp + f::variant_current + 2 * i));
    const u32 set = p + 8 * i;
    for (i32 j = 0; j < i32(rt::read32(cpu, set + 0x0)); ++j) {
      const u32 variant = rt::read32(cpu, set + 0x4) + 8 * u32(j);
      // Variants are handled in order, so a DObj listed by two variants ends in the state given by
      // the later one.
      if (j != current)
        flag_variant<self, true>(cpu, variant, list);
      else
        flag_variant<self, false>(cpu, variant, list);
    }
    rt::write8(cpu, rec + variants::shown + s, 1);
  }
}

// One slot shown or hidden, then the kind's callback; K numbers the slot's
// calls among the function's three ways through.
template <u32 K>
void pass_slot(Cpu& cpu, u32 fp, u32 s, u32 show, u32 list) {
  constexpr u32 self = at::ftParts_800750C8;
  if (show != 0)
    call_from<self, at::ftParts_80074B6C, K>(cpu, {fp, fp + f::model_variants, s, list});
  else
    call_from<self, at::ftParts_80074D7C, K>(cpu, {fp + f::model_variants, s, list});
  // The callback is looked up by fighter kind and may be null. It runs on every request, even when
  // the slot call above returned early because nothing had to change.
  const u32 callback = rt::read32(cpu, at::ftData_UnkIntBoolFunc0 + 4 * rt::read32(cpu, fp + f::kind));
  if (callback != 0) {
    set_args(cpu, {fp, s, show});
    call_pointer_from<self, K>(cpu, callback);
  }
}

void ftParts_800750C8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 s = r.gpr[4];
  const u32 show = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // A request for slot 2 also switches slot 3 in the same direction, with each slot using its own
  // DObj list. The kind's callback therefore runs twice, first with 2 and then with 3.
  if (s == 2) {
    pass_slot<0>(cpu, fp, 2, show, fp + f::metal_dobj_list);
    pass_slot<1>(cpu, fp, 3, show, fp + f::model_parts);
  } else {
    pass_slot<2>(cpu, fp, s, show, fp + f::model_parts);
  }
}

// Allocates the parts table and the DObj list and marks the special bones. It has to run before
// ftParts_SetupParts, which writes through both pointers.
void ftParts_80074E58(Cpu& cpu) {
  constexpr u32 self = at::ftParts_80074E58;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::write32(cpu, fp + f::parts, call_from<self, at::TUL_ObjAlloc, 0>(cpu, {at::fighter_parts_alloc_data}));
  rt::write32(cpu, fp + f::dobj_list, call_from<self, at::TUL_ObjAlloc, 1>(cpu, {at::fighter_dobj_list_alloc_data}));
  for (u32 i = 0; i < bone_count(cpu, fp); ++i) {
    rt::write16(cpu, entry_of(cpu, fp, i) + part::flags, 0);
    // A 32-bit write at the depth byte, so the three bytes after it are cleared too. The joint
    // pointers are not touched here; the two tree passes fill them.
    rt::write32(cpu, entry_of(cpu, fp, i) + part::depth, 0);
  }
  // Entry 0, the root bone, is marked directly because it needs no lookup through the part map.
  set_flag(cpu, parts_of(cpu, fp), kCommonBone, true);
  constexpr u32 kCommonParts[] = {1, 2, 3, 4, 52};
  constexpr u32 kTopParts[] = {1, 53};
  // Must equal the combined length of the two lists, 5 + 2. Every lookup uses the return address
  // of its own call site, taken in the order the calls are made.
  constexpr u32 kSites = 7;
  u32 site = 0;
  const auto mark = [&](u32 common_part, FlagBit bit) {
    cpu.regs.gpr[3] = fp;
    cpu.regs.gpr[4] = common_part;
    rt::call_guest(cpu, at::ftParts_GetBoneIndex,
                   return_after_bl_number<self, at::ftParts_GetBoneIndex, kSites>(cpu, site++));
    set_flag(cpu, entry_of(cpu, fp, cpu.regs.gpr[3]), bit, true);
  };
  for (const u32 p : kCommonParts) mark(p, kCommonBone);
  for (const u32 p : kTopParts) mark(p, kTopBone);
}

// Turns a common part number into the bone number of this fighter's kind. The map is read without
// a range check on the part number.
void ftParts_GetBoneIndex(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 kind = rt::read32(cpu, r.gpr[3] + f::kind);
  r.gpr[3] = rt::read8(cpu, rt::read32(cpu, kind_info_of(cpu, kind) + kind_info::bone_of_part) + r.gpr[4]);
}

// Translates a bone of one kind (r4) into the matching bone of another (r3) by way of the common
// part number: the source map gives the part, and the destination kind's map gives its bone.
void ftPartsRemap(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 dst = r.gpr[3];
  const u32 bone = r.gpr[5];
  const u32 s = kind_info_of(cpu, r.gpr[4]);
  // A bone beyond the source kind's count has no map entry, so it is answered with 0xFF before the
  // map is read.
  if (bone >= rt::read32(cpu, s + kind_info::bone_count)) {
    r.gpr[3] = kNoParts;
    return;
  }
  const u32 common_part = rt::read8(cpu, rt::read32(cpu, s + kind_info::part_of_bone) + bone);
  if (common_part == kNoParts) {
    r.gpr[3] = kNoParts;
    return;
  }
  r.gpr[3] = rt::read8(cpu, rt::read32(cpu, kind_info_of(cpu, dst) + kind_info::bone_of_part) + common_part);
}

// Looks a bone up in the kind's special list, whose records are 4 bytes long with the bone number
// first. The tree passes only use the result as a yes or no.
void ftParts_8007506C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 kind = r.gpr[3];
  const u32 bone = r.gpr[4];
  r.gpr[3] = 0;
  const u32 list = rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::Fighter_804D6540)) + 4 * kind);
  if (list == 0) return;
  const i32 n = i32(rt::read32(cpu, list + 0x4));
  if (n <= 0) return;
  u32 p = rt::read32(cpu, list + 0x0);
  for (i32 k = 0; k < n; ++k, p += 4) {
    if (rt::read8(cpu, p) == bone) {
      // Returns a bit for the position in the list, so a match in the third record gives 4 and 0
      // is left to mean "not listed". The PowerPC shift gives 0 from position 32 on, so the list
      // must not be longer than 32 records.
      r.gpr[3] = ppc::slw(1, u32(k));
      return;
    }
  }
}

// Finds the n-th texture, counted from 0 across all DObjs of a list record. If the first DObj has
// two textures, n = 3 is the second texture of the next one that has any.
void ftParts_80075240(Cpu& cpu) {
  constexpr u32 self = at::ftParts_80075240;
  rt::Regs& r = cpu.regs;
  const u32 rec = r.gpr[3];
  const u32 n = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  u32 i = 0;
  for (i32 j = 0;; ++j) {
    if (j >= i32(rt::read32(cpu, rec + 0x0))) {
      report_and_assert<self>(cpu, {text::kNoSuchTexture}, 948);
      return;
    }
    const u32 dobj = rt::read32(cpu, rt::read32(cpu, rec + 0x4) + 4 * u32(j));
    // DObjs that are null or have no material are passed over and do not add to the count.
    if (dobj == 0) continue;
    const u32 material = rt::read32(cpu, dobj + 0x8);
    if (material == 0) continue;
    for (u32 t = call_from<self, at::TUL_MObjGetTObj>(cpu, {material}); t != 0;
         t = call_from<self, at::TUL_TObjGetNext>(cpu, {t})) {
      if (i == n) {
        r.gpr[3] = t;
        return;
      }
      ++i;
    }
  }
}

// Links joint b next to joint a in one of four ways. It only rewrites pointers and does not mark
// any matrix.
void ftParts_80075304(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[4];
  const u32 b = r.gpr[5];
  switch (r.gpr[3] & 0xFF) {
    case 0: {
      // b goes between a and its first child: the old child ends up below b. It has to be read
      // first, because a's child link is overwritten just after.
      const u32 old = jobj_child_or_null(cpu, a);
      rt::write32(cpu, b + tul_jobj::child, old);
      rt::write32(cpu, b + tul_jobj::parent, a);
      rt::write32(cpu, a + tul_jobj::child, b);
      if (old != 0) rt::write32(cpu, old + tul_jobj::parent, b);
      break;
    }
    case 1:
      // b becomes a's first child and the old first child follows it as a sibling.
      rt::write32(cpu, b + tul_jobj::next, jobj_child_or_null(cpu, a));
      rt::write32(cpu, b + tul_jobj::parent, a);
      rt::write32(cpu, a + tul_jobj::child, b);
      break;
    case 2:
      // b follows a as a sibling, and the joints that came after a hang below b as its children.
      rt::write32(cpu, b + tul_jobj::child, next_or_null(cpu, a));
      rt::write32(cpu, b + tul_jobj::parent, rt::read32(cpu, a + tul_jobj::parent));
      rt::write32(cpu, a + tul_jobj::next, b);
      break;
    case 3:
      // b is inserted directly after a among the siblings, and the joints that came after a now
      // follow b.
      rt::write32(cpu, b + tul_jobj::next, next_or_null(cpu, a));
      rt::write32(cpu, b + tul_jobj::parent, rt::read32(cpu, a + tul_jobj::parent));
      rt::write32(cpu, a + tul_jobj::next, b);
      break;
    default:
      break;
  }
}

// FighterExtraPartDesc.
namespace extra_part {
constexpr u32 bone = 0x0;
constexpr u32 anchor = 0x1;
constexpr u32 mode = 0x2;
constexpr u32 steps = 0x3;
}  // namespace extra_part
constexpr u32 kJointDescSize = 64;
constexpr u32 kJointDescNext = 0xC;
constexpr u32 kJointDescChild = 0x8;

// Adds one extra joint to a fighter while it is running. The descriptor names the table entry to
// fill, the anchor bone, the link mode and which joint of the given tree to take.
void ftParts_800753D4(Cpu& cpu) {
  constexpr u32 self = at::ftParts_800753D4;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 d = r.gpr[4];
  const u32 tree = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = r.gpr[1];
  const u32 walked = sp + 0x6C;
  const u32 copy = sp + 0x2C;
  rt::write32(cpu, walked, tree);
  // A step value of 0xFF takes the tree's first joint without walking; any other value moves that
  // many joints forward from it.
  if (rt::read8(cpu, d + extra_part::steps) != 0xFF) {
    rt::write32(cpu, sp + 0x24, 0);
    for (u32 c = 0; c < rt::read8(cpu, d + extra_part::steps); ++c)
      call_from<self, at::ftAnim_GetNextJointInTree>(cpu, {walked, sp + 0x24});
  }
  // A private copy without siblings and children, so that one joint loads.
  rt::guest_memmove(cpu, copy, rt::read32(cpu, walked), kJointDescSize);
  rt::write32(cpu, copy + kJointDescNext, 0);
  rt::write32(cpu, copy + kJointDescChild, 0);
  // Two separate joints are loaded from the same copy, one for the main tree and one for the
  // second, so that each tree has its own joint to link.
  const u32 j1 = load_intp_joint<self, 0>(cpu, copy);
  const u32 j2 = load_intp_joint<self, 1>(cpu, copy);
  const u32 mode = rt::read8(cpu, d + extra_part::mode);
  // The same anchor and mode are applied to both trees, which keeps them in the same shape.
  call_from<self, at::ftParts_80075304, 0>(
      cpu, {mode, rt::read32(cpu, entry_of(cpu, fp, rt::read8(cpu, d + extra_part::anchor)) + part::joint), j1});
  call_from<self, at::ftParts_80075304, 1>(
      cpu, {rt::read8(cpu, d + extra_part::mode),
            rt::read32(cpu, entry_of(cpu, fp, rt::read8(cpu, d + extra_part::anchor)) + part::blend_joint), j2});
  u32 depth = rt::read8(cpu, entry_of(cpu, fp, rt::read8(cpu, d + extra_part::anchor)) + part::depth);
  const u32 child_mode = rt::read8(cpu, d + extra_part::mode);
  // Modes 0 and 1 place the joint below the anchor, so it lies one level deeper. In the other
  // modes it is a sibling and takes the anchor's depth unchanged.
  if (child_mode == 0 || child_mode == 1) ++depth;
  rt::write32(cpu, sp + 0x28, 0);
  call_from<self, at::ftParts_80074194>(
      cpu, {fp, entry_of(cpu, fp, rt::read8(cpu, d + extra_part::bone)), j1, sp + 0x28, depth});
  const u32 entry = entry_of(cpu, fp, rt::read8(cpu, d + extra_part::bone));
  // ftParts_80074194 fills in only the main joint, so the second tree's joint is stored
  // separately.
  rt::write32(cpu, entry + part::blend_joint, j2);
  set_flag(cpu, entry, kAttached, true);
}

// Undoes ftParts_800753D4: removes both joints and then clears the pointers, which have to be read
// before they are set to null. The depth, DObj index and copied joint flags stay in the entry
// until it is filled again.
void ftParts_800755E8(Cpu& cpu) {
  constexpr u32 self = at::ftParts_800755E8;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 d = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 entry = entry_of(cpu, fp, rt::read8(cpu, d + extra_part::bone));
  call_from<self, at::TUL_JObjRemove, 0>(cpu, {rt::read32(cpu, entry + part::joint)});
  call_from<self, at::TUL_JObjRemove, 1>(cpu, {rt::read32(cpu, entry + part::blend_joint)});
  rt::write32(cpu, entry + part::joint, 0);
  rt::write32(cpu, entry + part::blend_joint, 0);
  set_flag(cpu, entry, kFilled, false);
  set_flag(cpu, entry, kAttached, false);
}

// Collects the DObjs of a separate joint tree into the array of a list record and gives their
// materials the fighter's class. It does not write the record's count word.
void ftParts_80075650(Cpu& cpu) {
  constexpr u32 self = at::ftParts_80075650;
  rt::Regs& r = cpu.regs;
  u32 joint = r.gpr[4];
  const u32 rec = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  i32 k = 0;
  i32 depth = 0;
  while (joint != 0) {
    for (u32 dobj = call_from<self, at::TUL_JObjGetDObj>(cpu, {joint}); dobj != 0;
         dobj = rt::read32(cpu, dobj + 0x4)) {
      if (k > kMaxExtraDObjs) report_and_assert<self>(cpu, {text::kExtraDObjsFull}, 1063);
      rt::write32(cpu, rt::read32(cpu, rec + 0x4) + 4 * u32(k), dobj);
      const u32 material = rt::read32(cpu, dobj + 0x8);
      if (material != 0) call_from<self, at::tulChangeClass>(cpu, {material, at::ftMObj});
      ++k;
    }
    const u32 flags = call_from<self, at::TUL_JObjGetFlags>(cpu, {joint});
    joint = next_joint_in_walk(cpu, joint, flags, depth);
  }
}

// ---- Part rotations ----

void ftParts_JObjSetRotation(Cpu& cpu) {
  constexpr u32 self = at::ftParts_JObjSetRotation;
  rt::Regs& r = cpu.regs;
  const u32 j = r.gpr[3];
  const u32 q = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (j == 0) call_from<self, at::__assert, 0>(cpu, {text::kJointHeaderFile, 618, text::kNullJoint});
  if (q == 0) call_from<self, at::__assert, 1>(cpu, {text::kJointHeaderFile, 619, text::kNullRotation});
  // Copies all four rotation words, so the source must have 16 readable bytes even though only
  // angles are wanted.
  rt::guest_memmove(cpu, j + tul_jobj::rotate, q, 16);
  jobj_mark_mtx_dirty_if_clean<self>(cpu, j);
  // The flag has to go because the new values are angles. Left set, it would make angle_joint turn
  // to the second tree for this joint.
  call_from<self, at::TUL_JObjClearFlags>(cpu, {j, tul_jobj::JObjFlagQuaternion});
}

// The joint a part's single angles go to: its main joint, or the one of the
// second tree when the main joint holds a quaternion (reported when both do).
template <u32 Self>
u32 angle_joint(Cpu& cpu, u32 fp, u32 bone, u32 report, u32 line) {
  u32 j = rt::read32(cpu, entry_of(cpu, fp, bone) + part::joint);
  // Single angles cannot be read from or written to a quaternion, hence the change to the other
  // tree. For a bone whose main joint is animated by quaternion, the angle lands in blend_joint.
  if (!(call_from<Self, at::TUL_JObjGetFlags, 0>(cpu, {j}) & tul_jobj::JObjFlagQuaternion)) return j;
  j = rt::read32(cpu, entry_of(cpu, fp, bone) + part::blend_joint);
  if (call_from<Self, at::TUL_JObjGetFlags, 1>(cpu, {j}) & tul_jobj::JObjFlagQuaternion)
    report_and_assert<Self>(cpu, {report}, line);
  return j;
}

template <u32 Self, u32 Axis>
void set_part_angle(Cpu& cpu, u32 report, u32 line, u32 header_line) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 bone = r.gpr[4];
  // The angle comes in f1 and is saved before angle_joint makes guest calls that may overwrite the
  // register.
  const f64 angle = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 j = angle_joint<Self>(cpu, fp, bone, report, line);
  set_joint_euler<Self, 0, 1>(cpu, kJointTexts, j, Axis, angle, header_line);
}

// The three setters differ only in axis number, report text and the line numbers used in the
// reports; axis 0 is X, 1 is Y and 2 is Z.
void ftPartSetRotX(Cpu& cpu) { set_part_angle<at::ftPartSetRotX, 0>(cpu, text::kSetRotXBothQuaternion, 1120, 639); }
void ftPartSetRotY(Cpu& cpu) { set_part_angle<at::ftPartSetRotY, 1>(cpu, text::kSetRotYBothQuaternion, 1139, 660); }
void ftPartSetRotZ(Cpu& cpu) { set_part_angle<at::ftPartSetRotZ, 2>(cpu, text::kSetRotZBothQuaternion, 1158, 681); }

template <u32 Self>
void get_part_angle(Cpu& cpu, u32 field, u32 report, u32 line, u32 header_line) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 bone = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = angle_joint<Self>(cpu, fp, bone, report, line);
  // The result is left in f1, which is why the two readers are listed in the table with the f1
  // return kind.
  set_fpr(r, 1, get_joint_single<Self, 1>(cpu, kJointTexts, j, field, header_line));
}

// The Z reader reads the word the Y setter writes.
void ftPartGetRotX(Cpu& cpu) {
  get_part_angle<at::ftPartGetRotX>(cpu, tul_jobj::rotate, text::kGetRotXBothQuaternion, 1177, 715);
}
void ftPartGetRotZ(Cpu& cpu) {
  get_part_angle<at::ftPartGetRotZ>(cpu, tul_jobj::rotate + 4, text::kGetRotZBothQuaternion, 1196, 730);
}

// Maps guest addresses to the functions above and names the register that carries each result. An
// entry whose function returns a value has to say so here.
constexpr game::Port kPorts[] = {
    {at::ftParts_JObjMakePositionMtx, ftParts_JObjMakePositionMtx, rt::return_kind::none},
    {at::ftParts_JObjInfoInit, ftParts_JObjInfoInit, rt::return_kind::none},
    {at::ftParts_80073758, ftParts_80073758, rt::return_kind::none},
    {at::ftParts_IntpJObjLoad, ftParts_IntpJObjLoad, rt::return_kind::r3},
    {at::ftParts_IntpJObjInfoInit, ftParts_IntpJObjInfoInit, rt::return_kind::none},
    {at::ftPartsSetupRigidMtx, ftPartsSetupRigidMtx, rt::return_kind::none},
    {at::ftPartsSetupSharedVtxMtx, ftPartsSetupSharedVtxMtx, rt::return_kind::none},
    {at::ftPartsSetupEnvelopeMtx, ftPartsSetupEnvelopeMtx, rt::return_kind::none},
    {at::ftParts_PObjSetupMtx, ftParts_PObjSetupMtx, rt::return_kind::none},
    {at::ftParts_PObjInfoInit, ftParts_PObjInfoInit, rt::return_kind::none},
    {at::ftPartsPObjSetDefaultClass, ftPartsPObjSetDefaultClass, rt::return_kind::none},
    {at::ftPartsPObjClearDefaultClass, ftPartsPObjClearDefaultClass, rt::return_kind::none},
    {at::ftParts_80074194, ftParts_80074194, rt::return_kind::none},
    {at::ftParts_SetupParts, ftParts_SetupParts, rt::return_kind::none},
    {at::ftParts_8007462C, ftParts_8007462C, rt::return_kind::none},
    {at::ftParts_8007482C, ftParts_8007482C, rt::return_kind::r3},
    {at::ftParts_8007487C, ftParts_8007487C, rt::return_kind::none},
    {at::ftParts_800749CC, ftParts_800749CC, rt::return_kind::none},
    {at::ftParts_80074A4C, ftParts_80074A4C, rt::return_kind::none},
    {at::ftParts_80074A74, ftParts_80074A74, rt::return_kind::r3},
    {at::ftParts_80074A8C, ftParts_80074A8C, rt::return_kind::none},
    {at::ftParts_80074ACC, ftParts_80074ACC, rt::return_kind::none},
    {at::ftParts_80074B0C, ftParts_80074B0C, rt::return_kind::none},
    {at::ftParts_80074B6C, ftParts_80074B6C, rt::return_kind::none},
    {at::ftParts_80074CA0, ftParts_80074CA0, rt::return_kind::none},
    {at::ftParts_80074D7C, ftParts_80074D7C, rt::return_kind::none},
    {at::ftParts_80074E58, ftParts_80074E58, rt::return_kind::none},
    {at::ftParts_GetBoneIndex, ftParts_GetBoneIndex, rt::return_kind::r3},
    {at::ftPartsRemap, ftPartsRemap, rt::return_kind::r3},
    {at::ftParts_8007506C, ftParts_8007506C, rt::return_kind::r3},
    {at::ftParts_800750C8, ftParts_800750C8, rt::return_kind::none},
    {at::ftParts_80075240, ftParts_80075240, rt::return_kind::r3},
    {at::ftParts_80075304, ftParts_80075304, rt::return_kind::none},
    {at::ftParts_800753D4, ftParts_800753D4, rt::return_kind::none},
    {at::ftParts_800755E8, ftParts_800755E8, rt::return_kind::none},
    {at::ftParts_80075650, ftParts_80075650, rt::return_kind::none},
    {at::ftParts_JObjSetRotation, ftParts_JObjSetRotation, rt::return_kind::none},
    {at::ftPartSetRotX, ftPartSetRotX, rt::return_kind::none},
    {at::ftPartSetRotY, ftPartSetRotY, rt::return_kind::none},
    {at::ftPartSetRotZ, ftPartSetRotZ, rt::return_kind::none},
    {at::ftPartGetRotX, ftPartGetRotX, rt::return_kind::f1},
    {at::ftPartGetRotZ, ftPartGetRotZ, rt::return_kind::f1},
};
// Entries must stay sorted by address; one added out of order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftparts
