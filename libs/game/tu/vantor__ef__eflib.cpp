// The visual-effect library: the pool and limit of effect objects, their
// creation by effect id, per-frame update and destruction, the owner-wide
// operations, and the two objects that update and draw the particle system.
#include "game/port.h"
#include "game/records/effect.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/records/particle_generator.h"
#include "game/records/tul_jobj.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/guest_printer.h"
#include "game/shared/jobj_matrix_calls.h"

namespace korv::game::tu::u_vantor_ef_eflib {
namespace {

namespace at {
// These guest addresses serve as call targets, as callbacks stored in guest memory and as the keys
// of kPorts at the end. A function also passes its own address as F to call_args, and where it
// calls one target from several places the next template argument tells those places apart, as the
// two efLib_Destroy calls in efLib_RemoveLast do with 0 and 1.
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efLib_SetFlags = 0x8005B704;
constexpr u32 efLib_Destroy = 0x8005B780;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efLib_PauseAll = 0x8005BA40;
constexpr u32 efLib_ResumeAll = 0x8005BAC4;
constexpr u32 efLib_remove_user_data = 0x8005BB40;
constexpr u32 efLib_RemoveLast = 0x8005BBB4;
constexpr u32 efLib_Update = 0x8005BC50;
constexpr u32 efLib_Create = 0x8005BE88;
constexpr u32 efLib_Create_Attach = 0x8005C1B4;
constexpr u32 efLib_Create_AttachChild = 0x8005C2BC;
constexpr u32 efLib_Create_Attach_Scale = 0x8005C3DC;
constexpr u32 efLib_Create_AttachChild_Scale = 0x8005C5C4;
constexpr u32 efLib_Create_Attach_Scale_FacingDir = 0x8005C6F4;
constexpr u32 efLib_Create_Attach_Pos = 0x8005C814;
constexpr u32 efLib_render_callback = 0x8005C904;
constexpr u32 efLib_particles_proc_main = 0x8005C9A4;
constexpr u32 efLib_particles_proc_aux = 0x8005C9D0;
constexpr u32 efLib_CreateGenerator = 0x8005C9FC;
constexpr u32 efLib_CreateGenerator_AddAppSRT = 0x8005CAB0;
constexpr u32 efLib_CreateGenerator_Translate_FacingDir = 0x8005CB34;
constexpr u32 efLib_CreateGenerator_Attach = 0x8005CC2C;
constexpr u32 efLib_CreateGenerator_Attach_AddAppSRT = 0x8005CC84;
constexpr u32 efLib_CreateGenerator_Attach_Scale = 0x8005CD2C;
constexpr u32 efLib_CreateGenerator_AppSRT_SetScale = 0x8005CE48;
constexpr u32 efLib_CreateGenerator_AppSRT_SetFacingDir = 0x8005CF40;
constexpr u32 efLib_CreateGenerator_AppSRT_SetFacingDirScale = 0x8005D044;
constexpr u32 efLib_SpawnParticleEffect = 0x8005D174;
constexpr u32 efLib_Cb_SPtcl = 0x8005DB20;
constexpr u32 efLib_Cb_DPtcl = 0x8005DB70;
constexpr u32 efLib_Cb_ParticleRender = 0x8005DBC0;
constexpr u32 efLib_Cb_PtclAppSRTHook = 0x8005DCD0;
constexpr u32 efLib_Cb_SetOffsetY_FromParamY = 0x8005DDB8;
constexpr u32 efLib_Cb_SetScale_FromParamX = 0x8005DE94;
constexpr u32 efLib_Cb_SetRotYAndTransition = 0x8005E090;
constexpr u32 efLib_Cb_SetJObjOffsetZ = 0x8005E1D8;
constexpr u32 efLib_Cb_SetRotY_FromFighterDir = 0x8005E2B4;
constexpr u32 efLib_Cb_SetRotYZ_FromFighter = 0x8005E3A0;
constexpr u32 efLib_Cb_Fall_FromParamY = 0x8005E648;
constexpr u32 efLib_Cb_SetOffset_FromParams = 0x8005E950;
constexpr u32 efLib_Cb_LifetimeEndSpawn = 0x8005EB70;
constexpr u32 efLib_Cb_SetScaleRotY_FromFighter = 0x8005EBC8;
constexpr u32 efLib_Cb_SetRotYZ_FromParamZ_FighterDir = 0x8005EDDC;
constexpr u32 efLib_Cb_ftBl_SpecialLw = 0x8005F08C;
constexpr u32 efLib_Cb_ftJk_SpecialLw = 0x8005F270;
constexpr u32 efLib_Cb_ftDz_SpecialHi = 0x8005F454;
constexpr u32 efLib_Cb_ftCo_Bury = 0x8005F748;
constexpr u32 efLib_SetTevKonstColor = 0x8005F774;
constexpr u32 efLib_SetParamAlpha = 0x8005F864;
constexpr u32 efLib_SetParamGfxId = 0x8005F990;
constexpr u32 efLib_Cb_ApplyStoredAlpha = 0x8005FAB8;
constexpr u32 efLib_Cb_AccumOffset_FromParams = 0x8005FBE4;
constexpr u32 efLib_CreateGenerator_AppSRT_SetPos = 0x8005FCD8;
constexpr u32 efAsync_QueueInit = 0x80067980;
constexpr u32 ftCo_800C0FCC = 0x800C0FCC;
constexpr u32 grLib_801C99C0 = 0x801C99C0;
constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C290 = 0x8000C290;
constexpr u32 lb_80011C18 = 0x80011C18;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 __va_arg = 0x80322620;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_StateSetColorUpdate = 0x80361D6C;
constexpr u32 TUL_MObjGetTObj = 0x80363C38;
constexpr u32 TUL_JObjWalkTree = 0x8036F0F0;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetDPtclCallback = 0x80373404;
constexpr u32 TUL_JObjSetSPtclCallback = 0x80374A80;
constexpr u32 TUL_MtxGetScale = 0x80379F88;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 tul_80398A08 = 0x80398A08;
constexpr u32 tul_8039CEAC = 0x8039CEAC;
constexpr u32 tul_8039D354 = 0x8039D354;
constexpr u32 tul_8039D1E4 = 0x8039D1E4;
constexpr u32 tul_8039D4DC = 0x8039D4DC;
constexpr u32 tul_8039D688 = 0x8039D688;
constexpr u32 tul_8039EE24 = 0x8039EE24;
constexpr u32 tul_8039EFAC = 0x8039EFAC;
constexpr u32 tul_8039F05C = 0x8039F05C;
constexpr u32 tul_8039F6CC = 0x8039F6CC;
constexpr u32 psDispParticles = 0x803A0088;
constexpr u32 psInitAppSRT = 0x803A4138;
constexpr u32 psAddParticleAppSRT_begin = 0x803A425C;
constexpr u32 psAddGeneratorAppSRT_begin = 0x803A4294;
constexpr u32 psRemoveParticleAppSRT = 0x803A4344;
// Indexed by effect kind in 12-byte entries, of which the word at offset 8 points to the kind's
// array of effect descriptions. efLib_Init clears that word for kinds 0 to 49 and efLib_Create
// reads it.
constexpr u32 efAsync_DatEntries = 0x803C025C;
constexpr u32 efLib_AllocData = 0x80458EB0;
// 32 joint addresses of 4 bytes fill 0x80 bytes, so the queue ends at 0x80458F60, exactly where
// efLib_ParamTable begins. Raising kAnimQueueLength alone would let queued joints run into the
// first parameter entry.
constexpr u32 efLib_AnimQueue = 0x80458EE0;
constexpr u32 efLib_ParamTable = 0x80458F60;
// Copied into every new effect as its load_kind. A value other than 0 keeps the effect out of the
// limit of 64 and makes efLib_Destroy leave it alone.
constexpr u32 efLib_LoadKind = 0x804D64E8;
// Counts the effects made with load kind 0. efLib_Create raises it and efLib_remove_user_data
// lowers it, and both must go by the same load_kind test or the count drifts away from the pool.
constexpr u32 efLib_EffectCount = 0x804D64EC;
constexpr u32 efLib_AnimCount = 0x804D64F0;
constexpr u32 ptclref_804D0E5C = 0x804D0E5C;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 tul_804D7900 = 0x804D7900;
}  // namespace at

// Guest data the unit reads by address: report formats, assert texts and two
// single constants.
constexpr u32 kNoEffectGObjFormat = 0x803BF7A0;
constexpr u32 kNothingRemovedFormat = 0x803BF7B8;
constexpr u32 kNoOwnerFormat = 0x803BF7D8;
constexpr u32 kAnimQueueFullFormat = 0x803BF7F0;
constexpr u32 kAssertFile = 0x804D39A0;
constexpr u32 kAssertExpression = 0x804D39A8;
constexpr u32 kJointAssertFile = 0x804D39AC;
constexpr u32 kJointAssertExpression = 0x804D39B4;
constexpr u32 kVectorAssertExpression = 0x804D39BC;
constexpr u32 kTranslationAssertExpression = 0x803BF804;
constexpr u32 kQuaternionAssertExpression = 0x803BF81C;
constexpr u32 kLifetimeFlagFactor = 0x804D8168;
constexpr u32 kAnimStartFrame = 0x804D816C;
constexpr u32 kFacingThreshold = kAnimStartFrame;  // the same single serves both
constexpr u32 kFacingAngleBelow = 0x804D8170;      // singles
constexpr u32 kFacingAngleNotBelow = 0x804D8174;
// These two are doubles and are rounded to single before they are stored, while the two facing
// angles above are read directly as singles. Reading either pair with the other width would give a
// wrong angle.
constexpr u32 kFacingTurnBelow = 0x804D8178;  // doubles
constexpr u32 kFacingTurnNotBelow = 0x804D8180;

// At this count efLib_Create asks efLib_RemoveLast for room first. Effects with a load kind other
// than 0 are not part of the count.
constexpr u32 kEffectLimit = 64;
constexpr u32 kAnimQueueLength = 32;
constexpr u32 kKindEntryBytes = 12;
constexpr u32 kKindTableWord = 8;
constexpr u32 kLoadedKinds = 50;
// Five words, matching the fields of effect_desc, the last of which starts at 0x10.
constexpr u32 kDescBytes = 20;
constexpr u32 kEffectClassifier = 8;
constexpr u32 kEffectList = 11;
constexpr u32 kLateEffectList = 12;  // ids 25 and 26
// Both the model effects and the main particle object are drawn on this link.
// efLib_render_callback also compares against it to decide which particle groups to draw, so a
// change here reaches that choice too.
constexpr u32 kEffectGxLink = 7;
constexpr u32 kAuxGxLink = 8;
constexpr u32 kProcPriority = 15;
constexpr u32 kLifetimeJointFlag = 0x08000000;

// The behaviour callbacks' constants, built into the code (single bits, one double).
constexpr u32 kTwo = 0x40000000;
constexpr u32 kSlowFallStep = 0x3DCCCCCD;  // 0.1
constexpr u32 kFallStep = 0x3E4CCCCD;      // 0.2
constexpr u32 kHalf = 0x3F000000;
constexpr u32 kLoopFrame = 0x42700000;    // 60.0
constexpr u32 kEndingFrame = 0x42820000;  // 65.0
constexpr u32 kPiSingle = 0x40490FDB;
constexpr u64 kPiDouble = 0x400921FB54442D18;
constexpr u32 kStageParticleBank = 30;
constexpr u32 kBankEntryCommands = 60;      // a generator's commands follow its bank entry's header
constexpr u32 kGeneratorHookWord = 0x803BF810;  // a 12-byte record of the game's data
constexpr u32 kLifetimeEndGenerator = 427;
constexpr u16 kLifetimeEndFrames = 39;
constexpr u32 kSecondTextureEffect = 1047;
constexpr u32 kSiblingsEffect = 1049;

// Fields of the engine's display objects, textures and particles read here.
constexpr u32 tul_dobj_material = 0x08;
constexpr u32 tul_tobj_next = 0x08;
constexpr u32 tul_tobj_tev = 0xA8;  // the texture's texture-environment settings
namespace tev_settings {
constexpr u32 konst = 0x10;  // r, g, b bytes
constexpr u32 alpha = 0x13;
constexpr u32 second = 0x14;  // r, g, b bytes
}  // namespace tev_settings
namespace particle {
constexpr u32 field_1a = 0x1A;  // u16
constexpr u32 field_2a = 0x2A;  // u16
constexpr u32 field_4c = 0x4C;  // f32
constexpr u32 app_srt = 0x8C;
}  // namespace particle

// EffectDesc: one per effect of a loaded effect kind.
namespace effect_desc {
// A lifetime that converts to 0 means no countdown: efLib_Create leaves the stored value at 0 and
// efLib_Update then skips the expiry test.
constexpr u32 lifetime = 0x00;  // f32 frames
constexpr u32 joint = 0x04;
constexpr u32 anim_joint = 0x08;
constexpr u32 mat_anim_joint = 0x0C;
constexpr u32 shape_anim_joint = 0x10;
}  // namespace effect_desc

// The bank masks of the two particle objects' updates.
constexpr u32 kMainParticleBanks = 0x00060000;
constexpr u32 kAuxParticleBanks = 0x00010000;

// The global holds the address of an array of list heads, so two reads are needed: list 11 is the
// word at offset 44 of that array.
u32 list_head(Cpu& cpu, u32 list) { return rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + 4 * list); }

void copy_vector(Cpu& cpu, u32 to, u32 from) { copy_words(cpu, to, from, 12); }

// Every effect of process lists 11 and 12 whose owner is `owner`; the lists'
// other objects (the particle objects) have no user data.
template <class Visit>
void for_each_effect_of(Cpu& cpu, u32 owner, Visit visit) {
  // The link to the next object is read after `visit` has run, so a visitor may change the effect
  // but must not free it. efLib_DestroyAll frees as it goes and therefore has its own walk, which
  // fetches the link first.
  for (const u32 list : {kEffectList, kLateEffectList}) {
    for (u32 g = list_head(cpu, list); g != 0; g = rt::read32(cpu, g + tul_gobj::p_next)) {
      const u32 e = rt::read32(cpu, g + tul_gobj::user_data);
      if (e != 0 && rt::read32(cpu, e + effect::owner) == owner) visit(e);
    }
  }
}

// Prepares the pool, the counters and the tables before any effect can be made, then creates two
// objects that step and draw the particles: one in list 11 on link 7, the other in list 12 on link
// 8. Neither gets user data here, which is what lets the owner-wide walks and efLib_Destroy tell
// them from effects and pass over them.
void efLib_Init(Cpu& cpu) {
  constexpr u32 F = at::efLib_Init;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  call_args<F, at::TUL_ObjAllocInit>(cpu, at::efLib_AllocData, effect::kSize, 4);
  rt::write32(cpu, at::efLib_EffectCount, 0);
  // Only the description pointer of each entry is cleared, and the other two words keep their
  // contents. For kind 1, the word written is at offset 12 + 8 = 20 of the table.
  for (u32 i = 0; i < kLoadedKinds; ++i) rt::write32(cpu, at::efAsync_DatEntries + kKindEntryBytes * i + kKindTableWord, 0);
  call_args<F, at::tul_8039D354>(cpu, 0);
  call_args<F, at::tul_80398A08>(cpu, 0);
  // Stores the address of the hook in a global word of the particle system, so the hook is reached
  // through guest memory and not by a direct call from this unit.
  rt::write32(cpu, at::tul_804D7900, at::efLib_Cb_PtclAppSRTHook);
  const u32 main = call_args<F, at::GObj_Create, 0>(cpu, kEffectClassifier, kEffectList, 1);
  call_args<F, at::GObj_SetupGXLink, 0>(cpu, main, at::efLib_render_callback, kEffectGxLink, 2);
  call_args<F, at::TUL_GObj_SetupProc, 0>(cpu, main, at::efLib_particles_proc_main, kProcPriority);
  const u32 aux = call_args<F, at::GObj_Create, 1>(cpu, kEffectClassifier, kLateEffectList, 1);
  call_args<F, at::GObj_SetupGXLink, 1>(cpu, aux, at::efLib_render_callback, kAuxGxLink, 2);
  call_args<F, at::TUL_GObj_SetupProc, 1>(cpu, aux, at::efLib_particles_proc_aux, kProcPriority);
  call_args<F, at::TUL_JObjSetSPtclCallback>(cpu, at::efLib_Cb_SPtcl);
  call_args<F, at::TUL_JObjSetDPtclCallback>(cpu, at::efLib_Cb_DPtcl);
  call_args<F, at::psInitAppSRT>(cpu, 0, 164);
  call_args<F, at::efAsync_QueueInit>(cpu);
  // Key 0 marks a free entry, which is what efLib_SetParamAlpha and efLib_SetParamGfxId look for
  // when an owner has none yet. The alpha starts at 255, so an owner given only an effect id is
  // applied at full alpha.
  for (u32 i = 0; i < effect_param::kCount; ++i) {
    const u32 entry = at::efLib_ParamTable + effect_param::kSize * i;
    rt::write32(cpu, entry + effect_param::key, 0);
    rt::write16(cpu, entry + effect_param::alpha, 0x00FF);
  }
}

// The low byte of the argument is combined by OR, so this call can add flag bits to an owner's
// effects but cannot clear any. efLib_Cb_SetRotYAndTransition takes a flag byte other than 0 as
// the sign to play its ending.
void efLib_SetFlags(Cpu& cpu) {
  const u32 bits = cpu.regs.gpr[4] & 0xFF;
  for_each_effect_of(cpu, cpu.regs.gpr[3], [&](u32 e) {
    rt::write8(cpu, e + effect::flags, u8(rt::read8(cpu, e + effect::flags) | bits));
  });
}

// The guest's pass over efLib_ParamTable clearing the keys equal to `gobj`:
// the first compare block at `first`, the k-th following one at `next + 16 k`
// (its clearing block 12 bytes on), `after` once all eight are done.
struct ParamSweep {
  // `first` stands apart because its block also loads the table address and the zero to store, so
  // it is longer than the 16 bytes of the blocks that follow.
  u32 first;
  u32 next;
  u32 after;
};

// Frees one object, running the guest's code block by block with `pc` naming the next block.
// Nothing happens when the object has no user data or its effect has a load kind other than 0, so
// a caller cannot assume that the object is gone. Otherwise the object's keys leave the parameter
// table, its joint tree is walked with tul_8039D688 and the object is freed. The effect count is
// not changed here: that belongs to efLib_remove_user_data, which efLib_Create registers with the
// user data.
void efLib_Destroy(Cpu& cpu) {
  constexpr ParamSweep kSweep{0x8005B7B4, 0x8005B7D0, 0x8005B840};
  // Seven blocks of 16 bytes follow the first: 0x8005B7D0 + 0x70 = 0x8005B840. If the count of
  // entries changes, this stops the build before the last block can lead to a wrong address.
  static_assert(kSweep.next + 16 * (effect_param::kCount - 1) == kSweep.after);
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  for (u32 pc = at::efLib_Destroy;;) {
    switch (pc) {
      case at::efLib_Destroy:
        frame = enter_saved_frame(cpu, 32, 31, 28);
        r.gpr[31] = r.gpr[3];
        r.gpr[3] = rt::read32(cpu, r.gpr[31] + tul_gobj::user_data);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? 0x8005B7A0 : 0x8005B86C;
        break;
      case 0x8005B7A0:
        r.gpr[0] = rt::read8(cpu, r.gpr[3] + effect::load_kind);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? 0x8005B86C : 0x8005B7AC;
        break;
      case 0x8005B7AC:
        ppc::cmplw(r, 0, r.gpr[31], 0);
        pc = r.gpr[31] != 0 ? kSweep.first : 0x8005B86C;
        break;
      case kSweep.first:
        r.gpr[4] = at::efLib_ParamTable;
        r.gpr[3] = rt::read32(cpu, r.gpr[4]);
        // This zero stays in r0 through all eight compares, and each clearing block stores it as
        // the new key. r4 likewise carries the address of the current entry from block to block.
        r.gpr[0] = 0;
        ppc::cmplw(r, 0, r.gpr[3], r.gpr[31]);
        pc = r.gpr[3] == r.gpr[31] ? kSweep.first + 0x18 : kSweep.next;
        break;
      case kSweep.first + 0x18:
        rt::write32(cpu, r.gpr[4], r.gpr[0]);
        pc = kSweep.next;
        break;
      case 0x8005B840:
        // The object word is treated as a joint tree only when the object's kind byte equals the
        // global joint kind. Any other object skips the walk and is freed directly.
        r.gpr[3] = rt::read8(cpu, r.gpr[31] + tul_gobj::obj_kind);
        r.gpr[0] = rt::read8(cpu, sda_address(cpu, at::TUL_GObj_JObjKind));
        ppc::cmplw(r, 0, r.gpr[3], r.gpr[0]);
        pc = r.gpr[3] != r.gpr[0] ? 0x8005B864 : 0x8005B850;
        break;
      case 0x8005B850:
        set_args(cpu, {rt::read32(cpu, r.gpr[31] + tul_gobj::object), at::tul_8039D688, 0});
        rt::call_guest(cpu, at::TUL_JObjWalkTree, 0x8005B864);
        pc = 0x8005B864;
        break;
      case 0x8005B864:
        // Freeing comes after the walk because the walk needs the joint tree that hangs from the
        // object.
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, at::TUL_GObjFree, 0x8005B86C);
        pc = 0x8005B86C;
        break;
      case 0x8005B86C:
        restore_gpr(cpu, 31, 28);
        leave_frame(cpu, 32);
        leave_block_port(cpu, frame.entry_lr);
        return;
      default: {
        // The seven later compare blocks, each followed by its clearing block.
        const u32 k = (pc - kSweep.next) / 16;
        // Rounds `pc` down to its compare block. For 0x8005B7EC the distance from `next` is 0x1C,
        // so k is 1, the compare block is 0x8005B7E0 and `pc` is 12 past it, which makes it the
        // clearing block. An address that is neither of the two ends in no_block.
        const u32 compare = kSweep.next + 16 * k;
        if (pc < kSweep.next || k >= effect_param::kCount - 1 || (pc != compare && pc != compare + 12))
          no_block("efLib_Destroy", pc);
        if (pc == compare) {
          r.gpr[4] += effect_param::kSize;
          r.gpr[3] = rt::read32(cpu, r.gpr[4]);
          ppc::cmplw(r, 0, r.gpr[3], r.gpr[31]);
          pc = r.gpr[3] == r.gpr[31] ? compare + 12 : compare + 16;
        } else {
          rt::write32(cpu, r.gpr[4], r.gpr[0]);
          pc = compare + 16;  // after the last: kSweep.after
        }
      }
    }
  }
}

// Frees the effects that belong to the owner in r3, from list 11 and then list 12, after clearing
// the owner's keys in the parameter table. Unlike efLib_Destroy it does not look at load_kind, so
// effects outside the limit go as well. The owner itself is kept, but its joint tree is walked at
// the end. Through the loops r31 holds the owner, r30 the function for the walk, r29 the next
// object and r28 the effect.
void efLib_DestroyAll(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // Expects test_effect to have put the effect in r28 and the loop to have put the walk function
  // in r30. The object is read from the effect again after the walk, because r4 does not survive
  // the guest call.
  const auto free_effect = [&](u32 after_walk, u32 after_free) {
    r.gpr[4] = rt::read32(cpu, r.gpr[28] + effect::gobj);
    const u32 kind = rt::read8(cpu, r.gpr[4] + tul_gobj::obj_kind);
    const u32 joint_kind = rt::read8(cpu, sda_address(cpu, at::TUL_GObj_JObjKind));
    ppc::cmplw(r, 0, kind, joint_kind);
    if (kind == joint_kind) {
      set_args(cpu, {rt::read32(cpu, r.gpr[4] + tul_gobj::object), r.gpr[30], 0});
      rt::call_guest(cpu, at::TUL_JObjWalkTree, after_walk);
    }
    r.gpr[3] = rt::read32(cpu, r.gpr[28] + effect::gobj);
    rt::call_guest(cpu, at::TUL_GObjFree, after_free);
  };
  const auto list_head_sda = [&](u32 list) {
    return rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + 4 * list);
  };
  // Loads r29 with the next object before any answer is given, so the link is already held when
  // the current object is freed. Returns true only for an object with user data whose owner is
  // r31.
  const auto test_effect = [&](u32 g) {
    r.gpr[28] = rt::read32(cpu, g + tul_gobj::user_data);
    r.gpr[29] = rt::read32(cpu, g + tul_gobj::p_next);
    ppc::cmplw(r, 0, r.gpr[28], 0);
    if (r.gpr[28] == 0) return false;
    r.gpr[0] = rt::read32(cpu, r.gpr[28] + effect::owner);
    ppc::cmplw(r, 0, r.gpr[0], r.gpr[31]);
    return r.gpr[0] == r.gpr[31];
  };

  enter_frame(cpu, 88);
  save_gpr(cpu, 31, 84);
  save_gpr(cpu, 30, 80);
  save_gpr(cpu, 29, 76);
  save_gpr(cpu, 28, 72);
  r.gpr[31] = r.gpr[3];
  r.gpr[5] = at::efLib_ParamTable;
  r.gpr[0] = 0;
  // All eight entries are compared, without stopping at a match. Only the key is cleared, so the
  // alpha and effect id of a released entry stay in memory until they are written again.
  for (u32 i = 0; i < effect_param::kCount; ++i) {
    const u32 slot = at::efLib_ParamTable + effect_param::kSize * i;
    if (i > 0) r.gpr[3] = slot;
    const u32 key = rt::read32(cpu, slot);
    ppc::cmplw(r, 0, key, r.gpr[31]);
    if (key == r.gpr[31]) rt::write32(cpu, slot, r.gpr[0]);
  }

  r.gpr[4] = list_head_sda(kEffectList);
  r.gpr[3] = 0x803A0000;
  r.gpr[30] = at::tul_8039D688;
  ppc::cmplw(r, 0, r.gpr[4], 0);
  // The cursor is r4, which the calls in free_effect overwrite, so it is reloaded from r29 at the
  // end of each turn.
  while (r.gpr[4] != 0) {
    if (test_effect(r.gpr[4])) free_effect(0x8005B984, 0x8005B98C);
    r.gpr[4] = r.gpr[29];
    ppc::cmplw(r, 0, r.gpr[4], 0);
  }

  r.gpr[29] = list_head_sda(kLateEffectList);
  r.gpr[3] = 0x803A0000;
  r.gpr[30] = at::tul_8039D688;
  ppc::cmplw(r, 0, r.gpr[29], 0);
  // Here r29 is both the cursor and the next link. test_effect moves it on by itself, which is why
  // the loop has no step of its own, and adding one would skip objects.
  while (r.gpr[29] != 0) {
    if (test_effect(r.gpr[29])) free_effect(0x8005B9EC, 0x8005B9F4);
    ppc::cmplw(r, 0, r.gpr[29], 0);
  }

  // The owner's own tree gets the same walk as its effects' trees, again only if its object is a
  // joint tree. The owner object is not freed.
  const u32 kind = rt::read8(cpu, r.gpr[31] + tul_gobj::obj_kind);
  const u32 joint_kind = rt::read8(cpu, sda_address(cpu, at::TUL_GObj_JObjKind));
  ppc::cmplw(r, 0, kind, joint_kind);
  if (kind == joint_kind) {
    set_args(cpu, {rt::read32(cpu, r.gpr[31] + tul_gobj::object), at::tul_8039D688, 0});
    rt::call_guest(cpu, at::TUL_JObjWalkTree, 0x8005BA20);
  }
  restore_gpr(cpu, 31, 84);
  restore_gpr(cpu, 30, 80);
  restore_gpr(cpu, 29, 76);
  restore_gpr(cpu, 28, 72);
  leave_frame(cpu, 88);
  leave_block_port(cpu, entry_lr);
}

// Only marks the effects, keeping one bit of the old state. The stop itself happens in
// efLib_Update, which moves the mark on and still completes that update.
void efLib_PauseAll(Cpu& cpu) {
  for_each_effect_of(cpu, cpu.regs.gpr[3], [&](u32 e) {
    const u8 state = rt::read8(cpu, e + effect::pause_state);
    rt::write8(cpu, e + effect::pause_state, u8((state & effect::kPauseKeptBit) | effect::kPauseRequested));
  });
}

// Removes every bit except the kept one, so it cancels a pause that is only requested as well as
// one that is in force.
void efLib_ResumeAll(Cpu& cpu) {
  for_each_effect_of(cpu, cpu.regs.gpr[3], [&](u32 e) {
    rt::write8(cpu, e + effect::pause_state, u8(rt::read8(cpu, e + effect::pause_state) & effect::kPauseKeptBit));
  });
}

// The release function for an effect's user data, registered by efLib_Create. Freeing the object
// is therefore the proper way to end an effect: it returns the record to the pool and corrects the
// count. An effect with no object is reported and asserted instead of being returned.
void efLib_remove_user_data(Cpu& cpu) {
  constexpr u32 F = at::efLib_remove_user_data;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (rt::read32(cpu, e + effect::gobj) != 0) {
    // load_kind is read while the record is still ours, before TUL_ObjFree takes it back. Effects
    // with another load kind were not counted when made, so they must not be subtracted here.
    if (rt::read8(cpu, e + effect::load_kind) == 0)
      rt::write32(cpu, at::efLib_EffectCount, rt::read32(cpu, at::efLib_EffectCount) - 1);
    call_args<F, at::TUL_ObjFree>(cpu, at::efLib_AllocData, e);
  } else {
    print_from<F, at::OSReport>(cpu, {kNoEffectGObjFormat, e});
    call_args<F, at::__assert>(cpu, kAssertFile, 53, kAssertExpression);
  }
}

// Makes room for one more counted effect. It starts at the head of list 11, goes on to list 12,
// and returns as soon as the count is under 64, so normally one removal takes it from 64 to 63.
// Objects that efLib_Destroy refuses, such as the particle objects and effects with a load kind,
// leave the count unchanged and the walk moves on. Reaching the end of both lists is reported and
// asserted.
void efLib_RemoveLast(Cpu& cpu) {
  constexpr u32 F = at::efLib_RemoveLast;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 g = list_head(cpu, kEffectList); g != 0;) {
    // Taken before the call, because efLib_Destroy may free the object that holds the link.
    const u32 next = rt::read32(cpu, g + tul_gobj::p_next);
    call_args<F, at::efLib_Destroy, 0>(cpu, g);
    if (rt::read32(cpu, at::efLib_EffectCount) < kEffectLimit) return;
    g = next;
  }
  for (u32 g = list_head(cpu, kLateEffectList); g != 0;) {
    const u32 next = rt::read32(cpu, g + tul_gobj::p_next);
    call_args<F, at::efLib_Destroy, 1>(cpu, g);
    if (rt::read32(cpu, at::efLib_EffectCount) < kEffectLimit) return;
    g = next;
  }
  print_from<F, at::OSReport>(cpu, {kNothingRemovedFormat});
  call_args<F, at::__assert>(cpu, kAssertFile, 77, kAssertExpression);
}

// The engine's inline joint vector steps as the creators expand them: a
// checked copy of three words into the joint's translation or scale, then the
// dirty marking unless the joint keeps its matrix; and the checked copy of
// its scale out. Some callers' guest code has no check of the vector address.
struct VectorCheck {
  u32 joint_line;
  u32 vector_line;
  u32 vector_expression;
};
constexpr VectorCheck kSetTranslation{916, 917, kTranslationAssertExpression};
constexpr VectorCheck kSetScale{760, 761, kVectorAssertExpression};
constexpr VectorCheck kGetScale{823, 824, kVectorAssertExpression};

constexpr JointHeaderTexts kJointTexts{kJointAssertFile, kJointAssertExpression, kQuaternionAssertExpression};

// AssertK numbers the step's first assert among the function's (its vector
// check, where the code has one, the next).
template <u32 F, u32 K, u32 AssertK, bool VectorChecked>
void set_joint_vector(Cpu& cpu, u32 joint, u32 field, u32 vector, VectorCheck check) {
  // A vector line of 0 stands for guest code without the address check. In that form the step has
  // one assert instead of two, which the callers allow for when they number the next one.
  set_joint_vector3<F, K, AssertK>(cpu, kJointTexts, joint, field, vector, check.joint_line,
                                   VectorChecked ? check.vector_line : 0, check.vector_expression);
}

template <u32 AssertK, bool VectorChecked>
void get_joint_scale(Cpu& cpu, u32 joint, u32 vector) {
  get_joint_vector3<kBody, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, vector, kGetScale.joint_line,
                                    VectorChecked ? kGetScale.vector_line : 0, kGetScale.vector_expression);
}

// (y, y, y) from the vector's y: stored z first, then x, through lfs/stfs.
void uniform_from_y(Cpu& cpu, u32 vector) {
  // y is read once before either store, so the result does not depend on their order: (1, 2, 3)
  // becomes (2, 2, 2).
  const f64 y = f32_at(cpu, vector + 4);
  store_f32(cpu, vector + 8, y);
  store_f32(cpu, vector, y);
}

// Keeps the effect's joint scaled as the attach joint: the scale of its world
// matrix when it has a parent, else its own; the y component on all three axes.
void follow_attach_scale(Cpu& cpu, u32 joint, u32 attach, u8 attach_flags, u32 vector) {
  constexpr u32 F = at::efLib_Update;
  // Bit 0 is what finish_coloured sets on an effect after its creation. With other bits alone, the
  // attach joint's matrix may still be brought up to date but the effect's scale stays as it is.
  const bool inherit_scale = attach_flags & 1;
  // A joint with a parent has a scale that depends on its ancestors, so it is measured from the
  // world matrix, which has to be rebuilt first. Without a parent the joint's own scale is already
  // the world scale.
  if (rt::read32(cpu, attach + tul_jobj::parent) != 0) {
    jobj_setup_matrix_if_dirty<F>(cpu, attach);
    if (inherit_scale) {
      call_args<F, at::TUL_JObjSetupMatrix>(cpu, attach);
      call_args<F, at::TUL_MtxGetScale>(cpu, attach + tul_jobj::mtx, vector);
    }
  } else if (inherit_scale) {
    get_joint_scale<0, true>(cpu, attach, vector);
  }
  if (!inherit_scale) return;
  uniform_from_y(cpu, vector);
  // The assert number is 2 because the checked read of the scale above takes 0 and 1.
  set_joint_vector<F, 0, 2, true>(cpu, joint, tul_jobj::scale, vector, kSetScale);
}

// The per-frame step of one effect. The order matters: a paused effect stops before its lifetime
// is touched, an expired one is freed before anything uses its joint, the attach scale is applied
// next, then the animation advances, and the callback comes last so that it works on the joint as
// animated in this frame.
void efLib_Update(Cpu& cpu) {
  constexpr u32 F = at::efLib_Update;
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 joint = rt::read32(cpu, g + tul_gobj::object);
  const u32 e = rt::read32(cpu, g + tul_gobj::user_data);
  const u8 state = rt::read8(cpu, e + effect::pause_state);
  if (state == effect::kPaused) return;
  // The update in which a requested pause is noticed still runs in full. Only the stored state is
  // raised here, for a later update to act on.
  if (state == effect::kPauseRequested) rt::write8(cpu, e + effect::pause_state, u8(state + 1));
  const u32 lifetime = rt::read16(cpu, e + effect::lifetime);
  if (lifetime != 0) {
    // The count goes down before it is tested, so a callback can see 1 but not 0: at 0 the effect
    // is freed without being animated or called. efLib_Create adds one to the described lifetime
    // for this reason.
    rt::write16(cpu, e + effect::lifetime, u16(lifetime - 1));
    if (lifetime - 1 == 0) {
      call_args<F, at::TUL_GObjFree>(cpu, g);
      // The effect's record goes with its object, so `e` and `joint` must not be used past this
      // point.
      return;
    }
  }
  const u8 attach_flags = rt::read8(cpu, e + effect::attach_flags);
  if (attach_flags != 0) {
    const u32 attach = rt::read32(cpu, e + effect::attach_joint);
    // locals() lies 8 bytes above the stack pointer, so this is the guest's scratch vector at r1 +
    // 28.
    if (attach != 0) follow_attach_scale(cpu, joint, attach, attach_flags, frame.locals() - 8 + 28);
  }
  call_args<F, at::TUL_JObjAnimAll>(cpu, joint);
  const u32 callback = rt::read32(cpu, e + effect::callback);
  if (callback != 0) {
    cpu.regs.gpr[3] = e;
    // The two low bits are dropped because a PowerPC branch through a register ignores them.
    call_through(cpu, callback & ~3u, 1);
  }
}

// Makes an effect from an id (r3) and an owner (r4) and returns its record in r3, or 0. The path
// is: find the description, make room and count, take a record from the pool, create the object in
// its list, attach the drawing function and the user data, load the joint tree, set the lifetime,
// start the animations and register efLib_Update. Each case is one guest block and `pc` names the
// next. r27 holds the id, r29 the description, r30 the effect, and r28 first the owner and later
// the root joint.
void efLib_Create(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const auto effect_count = [&] { return sda_address(cpu, at::efLib_EffectCount); };
  const auto gobj = [&] { return rt::read32(cpu, r.gpr[30] + effect::gobj); };
  // The address after the call serves twice: as the guest return address for the callee and as the
  // block to run next. The arguments are evaluated before the call, so passing gobj() reads the
  // object afresh.
  const auto call_at = [&](u32 target, u32 next, std::initializer_list<u32> args) {
    set_args(cpu, args);
    rt::call_guest(cpu, target, next);
    return next;
  };
  SavedFrame frame{};
  for (u32 pc = at::efLib_Create;;) {
    switch (pc) {
      case at::efLib_Create: {
        frame = enter_saved_frame(cpu, 40, 27, 20);
        r.gpr[27] = r.gpr[3];
        r.gpr[28] = r.gpr[4];
        // The id splits into a kind and an index within it, with division toward zero. Id 1047
        // gives kind 1 and index 47: the pointer is read from offset 12 + 8 = 20 of the table, and
        // the description starts 47 * 20 = 940 bytes into that kind's array.
        const i32 kind = i32(r.gpr[27]) / 1000;
        const i32 index = i32(r.gpr[27]) - 1000 * kind;
        r.gpr[29] = rt::read32(cpu, at::efAsync_DatEntries + u32(kind) * kKindEntryBytes + kKindTableWord) +
                    u32(index) * kDescBytes;
        r.gpr[31] = kNoEffectGObjFormat;
        r.gpr[0] = rt::read32(cpu, sda_address(cpu, at::efLib_LoadKind));
        ppc::cmplw(r, 0, r.gpr[0], 0);
        // A load kind other than 0 jumps past both the limit check and the count, which is the
        // counterpart of the test in efLib_remove_user_data.
        pc = r.gpr[0] != 0 ? 0x8005BF18 : 0x8005BEFC;
        break;
      }
      case 0x8005BEFC:
        r.gpr[3] = rt::read32(cpu, effect_count());
        ppc::cmplw(r, 0, r.gpr[3], kEffectLimit);
        pc = r.gpr[3] < kEffectLimit ? 0x8005BF0C : 0x8005BF08;
        break;
      // At the limit one effect gives way: the count falls from 64 to 63 here and the next block
      // raises it to 64 again.
      case 0x8005BF08:
        pc = call_at(at::efLib_RemoveLast, 0x8005BF0C, {});
        break;
      case 0x8005BF0C:
        r.gpr[3] = rt::read32(cpu, effect_count()) + 1;
        rt::write32(cpu, effect_count(), r.gpr[3]);
        pc = 0x8005BF18;
        break;
      case 0x8005BF18:
        pc = call_at(at::TUL_ObjAlloc, 0x8005BF24, {at::efLib_AllocData});
        break;
      case 0x8005BF24:
        ppc::cmplw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? 0x8005BF34 : 0x8005BF2C;
        break;
      // An empty pool leaves no effect in r30, and the test in block 0x8005BF60 then turns that
      // into a return value of 0.
      case 0x8005BF2C:
        r.gpr[30] = 0;
        pc = 0x8005BF60;
        break;
      // A pool record is not assumed to be blank, so the fields that later code tests for 0 are
      // cleared here: without this a stale callback or attach joint would be used by efLib_Update.
      // The load kind is copied now, so a later change of the global does not alter how this
      // effect is counted when it ends.
      case 0x8005BF34:
        r.gpr[30] = r.gpr[3];
        r.gpr[0] = 0;
        rt::write32(cpu, r.gpr[30] + effect::partner, 0);
        rt::write32(cpu, r.gpr[30] + effect::gobj, 0);
        rt::write32(cpu, r.gpr[30] + effect::attach_joint, 0);
        rt::write32(cpu, r.gpr[30] + effect::callback, 0);
        rt::write8(cpu, r.gpr[30] + effect::pause_state, 0);
        rt::write8(cpu, r.gpr[30] + effect::flags, 0);
        rt::write8(cpu, r.gpr[30] + effect::attach_flags, 0);
        r.gpr[0] = rt::read32(cpu, sda_address(cpu, at::efLib_LoadKind));
        rt::write8(cpu, r.gpr[30] + effect::load_kind, u8(r.gpr[0]));
        pc = 0x8005BF60;
        break;
      case 0x8005BF60:
        ppc::cmplw(r, 0, r.gpr[30], 0);
        pc = r.gpr[30] != 0 ? 0x8005BF70 : 0x8005BF68;
        break;
      case 0x8005BF68:
      case 0x8005C030:
      case 0x8005C080:
        r.gpr[3] = 0;
        pc = 0x8005C1A0;
        break;
      case 0x8005BF70:
        ppc::cmplw(r, 0, r.gpr[28], 0);
        pc = r.gpr[28] != 0 ? 0x8005BFA0 : 0x8005BF78;
        break;
      case 0x8005BF78:
        // An effect without an owner is accepted when its load kind is 0. With any other load kind
        // it is reported and asserted.
        r.gpr[0] = rt::read8(cpu, r.gpr[30] + effect::load_kind);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? 0x8005BF84 : 0x8005BFA0;
        break;
      case 0x8005BF84:
        clear_float_args_flag(cpu);
        pc = call_at(at::OSReport, 0x8005BF90, {kNoOwnerFormat});
        break;
      case 0x8005BF90:
        pc = call_at(at::__assert, 0x8005BFA0, {kAssertFile, 177, kAssertExpression});
        break;
      case 0x8005BFA0:
        // Two compares pick out the ids 25 and 26 for list 12: 27 and above leave at the first,
        // anything under 25 at the second. Id 26 passes both and lands in block 0x8005BFB8, while
        // id 1025 goes to list 11 because the whole id is compared.
        ppc::cmpw(r, 0, r.gpr[27], 27);
        pc = i32(r.gpr[27]) >= 27 ? 0x8005BFB0 : 0x8005BFA8;
        break;
      case 0x8005BFA8:
        ppc::cmpw(r, 0, r.gpr[27], 25);
        pc = i32(r.gpr[27]) < 25 ? 0x8005BFB0 : 0x8005BFB8;
        break;
      case 0x8005BFB0:
        r.gpr[4] = kEffectList;
        pc = 0x8005BFBC;
        break;
      case 0x8005BFB8:
        r.gpr[4] = kLateEffectList;
        pc = 0x8005BFBC;
        break;
      case 0x8005BFBC:
        // The owner must be stored now, since r28 is reused for the root joint further down.
        rt::write32(cpu, r.gpr[30] + effect::owner, r.gpr[28]);
        pc = call_at(at::GObj_Create, 0x8005BFCC, {kEffectClassifier, r.gpr[4], 0});
        break;
      case 0x8005BFCC:
        rt::write32(cpu, r.gpr[30] + effect::gobj, r.gpr[3]);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? 0x8005C038 : 0x8005BFD8;
        break;
      case 0x8005BFD8:
        r.gpr[0] = gobj();
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? 0x8005BFE4 : 0x8005C010;
        break;
      case 0x8005BFE4:
        r.gpr[0] = rt::read8(cpu, r.gpr[30] + effect::load_kind);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? 0x8005BFFC : 0x8005BFF0;
        break;
      case 0x8005BFF0:
        r.gpr[3] = rt::read32(cpu, effect_count()) - 1;
        rt::write32(cpu, effect_count(), r.gpr[3]);
        pc = 0x8005BFFC;
        break;
      case 0x8005BFFC:
        pc = call_at(at::TUL_ObjFree, 0x8005C00C, {at::efLib_AllocData, r.gpr[30]});
        break;
      case 0x8005C00C:
        pc = 0x8005C030;
        break;
      case 0x8005C010:
        clear_float_args_flag(cpu);
        pc = call_at(at::OSReport, 0x8005C020, {r.gpr[31], r.gpr[30]});
        break;
      case 0x8005C020:
        pc = call_at(at::__assert, 0x8005C030, {kAssertFile, 53, kAssertExpression});
        break;
      case 0x8005C038:
        pc = call_at(at::GObj_SetupGXLink, 0x8005C050, {gobj(), at::TUL_GObj_JObjCallback, kEffectGxLink, 1});
        break;
      // From here on the object carries the effect, so a later failure needs only to free the
      // object for the record and the count to be put right.
      case 0x8005C050:
        pc = call_at(at::GObj_InitUserData, 0x8005C068, {gobj(), 8, at::efLib_remove_user_data, r.gpr[30]});
        break;
      case 0x8005C068:
        pc = call_at(at::TUL_JObjLoadJoint, 0x8005C070, {rt::read32(cpu, r.gpr[29] + effect_desc::joint)});
        break;
      case 0x8005C070:
        r.gpr[28] = r.gpr[3];
        ppc::cmplw(r, 0, r.gpr[28], 0);
        pc = r.gpr[28] != 0 ? 0x8005C088 : 0x8005C078;
        break;
      // The description gave no joint tree. Freeing the object is enough at this stage because the
      // user data is already registered with its release function.
      case 0x8005C078:
        pc = call_at(at::TUL_GObjFree, 0x8005C080, {gobj()});
        break;
      case 0x8005C088:
        pc = call_at(at::TUL_GObjObject_80390A70, 0x8005C098,
                     {gobj(), rt::read8(cpu, sda_address(cpu, at::TUL_GObj_JObjKind)), r.gpr[28]});
        break;
      // Multiplies the described lifetime by a constant, converts the product to an unsigned
      // integer and looks at its last decimal digit. A product of 407 leaves 7, so the joint
      // receives the lifetime flag, while 400 leaves 0 and it does not.
      case 0x8005C098:
        set_fpr(r, 1, f32_at(cpu, sda2_address(cpu, kLifetimeFlagFactor)));
        set_fpr(r, 0, f32_at(cpu, r.gpr[29] + effect_desc::lifetime));
        set_fpr(r, 1, ppc::fmuls(r.fpr[1].ps0, r.fpr[0].ps0));
        pc = call_at(at::__cvt_fp2unsigned, 0x8005C0A8, {});
        break;
      case 0x8005C0A8:
        r.gpr[0] = r.gpr[3] % 10;
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? 0x8005C0C4 : 0x8005C0D0;
        break;
      case 0x8005C0C4:
        pc = call_at(at::lb_80011C18, 0x8005C0D0, {r.gpr[28], kLifetimeJointFlag});
        break;
      case 0x8005C0D0:
        set_fpr(r, 1, f32_at(cpu, r.gpr[29] + effect_desc::lifetime));
        pc = call_at(at::__cvt_fp2unsigned, 0x8005C0D8, {});
        break;
      case 0x8005C0D8:
        // The conversion drops the fraction and the store keeps 16 bits. The value is then read
        // back, so the test below sees what efLib_Update will see.
        rt::write16(cpu, r.gpr[30] + effect::lifetime, u16(r.gpr[3]));
        r.gpr[3] = rt::read16(cpu, r.gpr[30] + effect::lifetime);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? 0x8005C0E8 : 0x8005C0F0;
        break;
      // One is added because efLib_Update subtracts before it tests. A described lifetime of 40 is
      // stored as 41: forty updates animate the effect and the forty-first frees it. A lifetime of
      // 0 is left alone, since 1 would end the effect at its first update.
      case 0x8005C0E8:
        r.gpr[0] = r.gpr[3] + 1;
        rt::write16(cpu, r.gpr[30] + effect::lifetime, u16(r.gpr[0]));
        pc = 0x8005C0F0;
        break;
      case 0x8005C0F0:
        r.gpr[4] = rt::read32(cpu, r.gpr[29] + effect_desc::anim_joint);
        r.gpr[5] = rt::read32(cpu, r.gpr[29] + effect_desc::mat_anim_joint);
        r.gpr[6] = rt::read32(cpu, r.gpr[29] + effect_desc::shape_anim_joint);
        // One animation of the three is enough to go on. When all three are 0 the joint is neither
        // animated nor queued.
        pc = (r.gpr[4] | r.gpr[5] | r.gpr[6]) != 0 ? 0x8005C12C : 0x8005C188;
        break;
      case 0x8005C12C:
        pc = call_at(at::TUL_JObjAddAnimAll, 0x8005C134, {r.gpr[28], r.gpr[4], r.gpr[5], r.gpr[6]});
        break;
      case 0x8005C134:
        // The animations have to be added before they can be set to their starting frame. Queuing
        // the joint comes after both.
        set_fpr(r, 1, f32_at(cpu, sda2_address(cpu, kAnimStartFrame)));
        pc = call_at(at::TUL_JObjReqAnimAll, 0x8005C140, {r.gpr[28]});
        break;
      // The joint goes in at the old count and the count is raised. With 31 joints waiting, the
      // new one takes the last slot, the count becomes 32 and the report and assert follow: the
      // check fires when the queue becomes full, not when it overflows.
      case 0x8005C140: {
        const u32 n = rt::read32(cpu, sda_address(cpu, at::efLib_AnimCount));
        rt::write32(cpu, sda_address(cpu, at::efLib_AnimCount), n + 1);
        rt::write32(cpu, at::efLib_AnimQueue + 4 * n, r.gpr[28]);
        r.gpr[0] = rt::read32(cpu, sda_address(cpu, at::efLib_AnimCount));
        ppc::cmpw(r, 0, r.gpr[0], kAnimQueueLength);
        pc = i32(r.gpr[0]) < i32(kAnimQueueLength) ? 0x8005C188 : 0x8005C16C;
        break;
      }
      case 0x8005C16C:
        clear_float_args_flag(cpu);
        pc = call_at(at::OSReport, 0x8005C178, {kAnimQueueFullFormat});
        break;
      case 0x8005C178:
        pc = call_at(at::__assert, 0x8005C188, {kAssertFile, 224, kAssertExpression});
        break;
      // The update is registered last, once the joint tree, the lifetime and the animations it
      // relies on are in place.
      case 0x8005C188:
        pc = call_at(at::TUL_GObj_SetupProc, 0x8005C19C, {gobj(), at::efLib_Update, kProcPriority});
        break;
      case 0x8005C19C:
        r.gpr[3] = r.gpr[30];
        pc = 0x8005C1A0;
        break;
      case 0x8005C1A0:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("efLib_Create", pc);
    }
  }
}

// Goes through the object on each call instead of keeping the joint. It needs an effect whose
// object exists, which holds for any effect that efLib_Create returned.
u32 effect_joint(Cpu& cpu, u32 e) { return rt::read32(cpu, rt::read32(cpu, e + effect::gobj) + tul_gobj::object); }

// The guest prologue of the three creators ported with their frames whole:
// LR, then r31 down to `first` in the slots below the frame's top.
SavedFrame enter_creator_frame(Cpu& cpu, u32 size, u32 first) {
  // The registers fill the top of the frame. With a size of 56 and r29 as the first, r31 is at 52,
  // r30 at 48 and r29 at 44, which leaves the space below for the creators' vectors, such as the
  // one at 28 to 40.
  const SavedFrame frame{cpu.regs.lr, size, first, size - 4 * (32 - first)};
  enter_frame(cpu, size);
  for (u32 n = 31; n >= first; --n) save_gpr(cpu, n, size - 4 * (32 - n));
  return frame;
}
void leave_creator_frame(Cpu& cpu, const SavedFrame& frame) {
  for (u32 n = 31; n >= frame.first; --n) restore_gpr(cpu, n, frame.size - 4 * (32 - n));
  leave_frame(cpu, frame.size);
  leave_block_port(cpu, frame.entry_lr);
}

// efLib_Create, then the effect's root joint tied to the attach joint r29 and
// placed at its world position (the vector at r1 + `position`): the Effect,
// or 0 with the effect freed when it has no joint tree.
template <u32 F>
u32 create_attached(Cpu& cpu, u32 position) {
  // Needs the caller's frame already entered and the attach joint in r29. The id and owner are
  // still in r3 and r4. r30 and r31 are written here, so both have to be among the registers the
  // caller's frame saves.
  rt::Regs& r = cpu.regs;
  r.gpr[31] = call_args<F, at::efLib_Create>(cpu, r.gpr[3], r.gpr[4]);
  if (r.gpr[31] == 0) return 0;
  const u32 gobj = rt::read32(cpu, r.gpr[31] + effect::gobj);
  r.gpr[30] = rt::read32(cpu, gobj + tul_gobj::object);
  if (r.gpr[30] == 0) {
    // Freeing the object also releases the effect record through the user data, so 0 is returned
    // and nothing is left for the caller to clean up.
    call_args<F, at::TUL_GObjFree>(cpu, gobj);
    return 0;
  }
  call_args<F, at::lb_8000C1C0>(cpu, r.gpr[30], r.gpr[29]);
  const u32 vector = r.gpr[1] + position;
  // The position is taken once, at creation. Tying the joints with lb_8000C1C0 and storing
  // attach_joint are separate steps, and the stored joint is what efLib_Update and the callbacks
  // read later.
  call_args<F, at::lb_8000B1CC>(cpu, r.gpr[29], 0, vector);
  set_joint_vector<F, 0, 0, false>(cpu, r.gpr[30], tul_jobj::translate, vector, kSetTranslation);
  rt::write32(cpu, r.gpr[31] + effect::attach_joint, r.gpr[29]);
  return r.gpr[31];
}

void efLib_Create_Attach(Cpu& cpu) {
  const SavedFrame frame = enter_creator_frame(cpu, 56, 29);
  // The attach joint moves to r29 because the calls that follow overwrite r5.
  cpu.regs.gpr[29] = cpu.regs.gpr[5];
  cpu.regs.gpr[3] = create_attached<at::efLib_Create_Attach>(cpu, 28);
  leave_creator_frame(cpu, frame);
}

void efLib_Create_AttachChild(Cpu& cpu) {
  constexpr u32 F = at::efLib_Create_AttachChild;
  const SavedFrame frame = enter_creator_frame(cpu, 64, 29);
  cpu.regs.gpr[29] = cpu.regs.gpr[5];
  const u32 e = create_attached<F>(cpu, 36);
  // The one step beyond efLib_Create_Attach is this second link between the effect's root and the
  // attach joint, made after the root has been placed.
  if (e != 0) call_args<F, at::lb_8000C290>(cpu, effect_joint(cpu, e), cpu.regs.gpr[29]);
  cpu.regs.gpr[3] = e;
  leave_creator_frame(cpu, frame);
}

// Does the work of efLib_Create_Attach and then takes the owner's scale, using the y component on
// all axes. The owner is kept in r28 for that. Its two vectors sit side by side at r1 + 40 and r1
// + 52, ending at 64 where the saved r28 begins, so neither can grow without a larger frame.
void efLib_Create_Attach_Scale(Cpu& cpu) {
  constexpr u32 F = at::efLib_Create_Attach_Scale;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_creator_frame(cpu, 80, 28);
  r.gpr[29] = r.gpr[5];
  r.gpr[28] = r.gpr[4];
  const u32 e = create_attached<F>(cpu, 40);
  if (e != 0) {
    const u32 vector = r.gpr[1] + 52;
    get_joint_scale<1, false>(cpu, rt::read32(cpu, r.gpr[28] + tul_gobj::object), vector);
    uniform_from_y(cpu, vector);
    // create_attached has used joint step 0 and assert 0, and the scale read above has used assert
    // 1. Neither checks the vector's address, so the numbering goes on with step 1 and assert 2.
    set_joint_vector<F, 1, 2, false>(cpu, effect_joint(cpu, e), tul_jobj::scale, vector, kSetScale);
  }
  r.gpr[3] = e;
  leave_creator_frame(cpu, frame);
}

// efLib_Create_Attach, then the owner's uniform scale (its root joint's y)
// given to the effect's joint through the vector at `vector`.
template <u32 F>
u32 attach_with_owner_scale(Cpu& cpu, const rt::Frame& frame, u32 vector_offset, bool orient) {
  // The owner and the attach joint are copied out first, since the call overwrites the argument
  // registers and both are needed again afterwards.
  const u32 owner = cpu.regs.gpr[4];
  const u32 attach = cpu.regs.gpr[5];
  const u32 e = call_args<F, at::efLib_Create_Attach>(cpu, cpu.regs.gpr[3], owner, attach);
  if (e == 0) return 0;
  if (orient) call_args<F, at::lb_8000C290>(cpu, effect_joint(cpu, e), attach);
  const u32 vector = frame.locals() - 8 + vector_offset;
  // The owner's own scale is read, not the scale of its world matrix, and it is applied once. An
  // effect that should follow later changes needs bit 0 of attach_flags or a callback.
  get_joint_scale<0, true>(cpu, rt::read32(cpu, owner + tul_gobj::object), vector);
  uniform_from_y(cpu, vector);
  set_joint_vector<F, 0, 2, true>(cpu, effect_joint(cpu, e), tul_jobj::scale, vector, kSetScale);
  return e;
}

void efLib_Create_AttachChild_Scale(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  cpu.regs.gpr[3] = attach_with_owner_scale<at::efLib_Create_AttachChild_Scale>(cpu, frame, 44, true);
}

void efLib_Create_Attach_Scale_FacingDir(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 e = attach_with_owner_scale<at::efLib_Create_Attach_Scale_FacingDir>(cpu, frame, 32, false);
  // The facing is not applied at creation. The callback sets it during each efLib_Update, so the
  // effect turns when the fighter does.
  if (e != 0) rt::write32(cpu, e + effect::callback, at::efLib_Cb_SetRotY_FromFighterDir);
  cpu.regs.gpr[3] = e;
}

// Places the effect at a given vector and ties it to no joint. attach_joint therefore stays 0, and
// efLib_Update skips the scale following even when attach_flags is set.
void efLib_Create_Attach_Pos(Cpu& cpu) {
  constexpr u32 F = at::efLib_Create_Attach_Pos;
  const u32 position = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 e = call_args<F, at::efLib_Create>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  if (e != 0)
    set_joint_vector<F, 0, 0, true>(cpu, effect_joint(cpu, e), tul_jobj::translate, position, kSetTranslation);
  cpu.regs.gpr[3] = e;
}

void efLib_render_callback(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // The pass is taken from r4 before the calls replace it. The compares below follow the guest's
  // order, 1 first and then 0 or 3, so that the condition register ends up as the guest leaves it.
  const i32 pass = i32(r.gpr[4]);
  ppc::cmpw(r, 0, r.gpr[4], 1);
  enter_frame(cpu, 24);
  save_gpr(cpu, 31, 20);
  save_gpr(cpu, 30, 16);
  r.gpr[30] = r.gpr[3];
  if (pass != 1) {
    if (pass < 1) ppc::cmpw(r, 0, r.gpr[4], 0);
    else ppc::cmpw(r, 0, r.gpr[4], 3);
  }
  // Passes 0, 1 and 2 draw and any other pass falls through to the epilogue.
  if (pass >= 0 && pass < 3) {
    r.gpr[31] = u32(pass);
    set_args(cpu, {1});
    rt::call_guest(cpu, at::TUL_StateSetColorUpdate, 0x8005C964);
    const u32 link = rt::read8(cpu, r.gpr[30] + tul_gobj::gx_link);
    ppc::cmplw(r, 0, link, kEffectGxLink);
    // One function serves both particle objects and tells them apart by their drawing link. The
    // main object draws with mask 5 and the other with mask 2, so their bits do not overlap and no
    // group is drawn twice in a pass.
    if (link == kEffectGxLink) {
      set_args(cpu, {5, r.gpr[31]});
      rt::call_guest(cpu, at::psDispParticles, 0x8005C97C);
    } else {
      set_args(cpu, {2, r.gpr[31]});
      rt::call_guest(cpu, at::psDispParticles, 0x8005C98C);
    }
  }
  restore_gpr(cpu, 31, 20);
  restore_gpr(cpu, 30, 16);
  leave_frame(cpu, 24);
  leave_block_port(cpu, entry_lr);
}

// The particle objects' procs: the particle update, then the generators'
// step, each for the banks outside the mask.
template <u32 Function, u32 Banks>
void particles_proc(Cpu& cpu) {
  // The second call loads the mask again because r3 does not survive the first. The return
  // addresses are at fixed distances from the function's start: for the main one, 0x8005C9A4 +
  // 0x14 = 0x8005C9B8.
  const u32 entry_lr = cpu.regs.lr;
  enter_frame(cpu, 8);
  cpu.regs.gpr[3] = Banks;
  rt::call_guest(cpu, at::tul_8039CEAC, Function + 0x14);
  cpu.regs.gpr[3] = Banks;
  rt::call_guest(cpu, at::tul_8039EE24, Function + 0x1C);
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

void efLib_particles_proc_main(Cpu& cpu) { particles_proc<at::efLib_particles_proc_main, kMainParticleBanks>(cpu); }
void efLib_particles_proc_aux(Cpu& cpu) { particles_proc<at::efLib_particles_proc_aux, kAuxParticleBanks>(cpu); }

// The particle bank of an effect id: the id / 1000, toward zero.
u32 particle_bank(u32 id) { return u32(i32(id) / 1000); }

// The word argument a creator takes from its spawner's VaList.
template <u32 F, u32 K>
u32 va_word(Cpu& cpu, u32 list) {
  // __va_arg gives the address of the argument and moves the list on, so the order of these calls
  // decides which word each one gets.
  return rt::read32(cpu, call_args<F, at::__va_arg, K>(cpu, list, 1));
}

template <u32 F, u32 K = 0>
u32 bound_generator(Cpu& cpu, u32 id, u32 joint) {
  return call_args<F, at::tul_8039EFAC, K>(cpu, 0, particle_bank(id), id, joint);
}

// The generator's application transform, taken with `flag` when it has none;
// when none is free the generator is released and 0 comes back.
template <u32 F, u32 K = 0>
u32 ensure_app_srt(Cpu& cpu, u32 generator, u32 flag) {
  // A transform that the generator already has is used as it is. When 0 comes back the generator
  // has been released by tul_8039D4DC, so a caller must not touch it again.
  u32 record = rt::read32(cpu, generator + particle_generator::app_srt);
  if (record == 0) record = call_args<F, at::psAddGeneratorAppSRT_begin, K>(cpu, generator, flag);
  if (record == 0) call_args<F, at::tul_8039D4DC, K>(cpu, generator);
  return record;
}

// Points the record back at its generator and marks the generator as bound. The two flag updates
// are separate reads and writes, so the cleared mark goes away before the bound mark is set.
void bind_app_srt(Cpu& cpu, u32 generator, u32 record) {
  rt::write32(cpu, record + particle_app_srt::generator, generator);
  const u32 flags = generator + particle_generator::flags16;
  rt::write16(cpu, flags, u16(rt::read16(cpu, flags) & ~particle_generator::kAppSrtCleared));
  rt::write16(cpu, flags, u16(rt::read16(cpu, flags) | particle_generator::kAppSrtBound));
}

// A bound generator with its transform taken (flag 0) and bound, or 0.
template <u32 F, u32 KBind = 0, u32 KSrt = 0>
u32 bound_generator_with_app_srt(Cpu& cpu, u32 id, u32 joint) {
  const u32 generator = bound_generator<F, KBind>(cpu, id, joint);
  if (generator == 0) return 0;
  // A failure here has already released the generator, so returning 0 is all that is left to do.
  const u32 record = ensure_app_srt<F, KSrt>(cpu, generator, 0);
  if (record == 0) return 0;
  bind_app_srt(cpu, generator, record);
  return generator;
}

// The record's scale set to one single, z first, the record read anew each time.
void set_uniform_scale(Cpu& cpu, u32 generator, f64 scale) {
  for (const u32 field : {particle_app_srt::scale + 8, particle_app_srt::scale + 4, particle_app_srt::scale})
    store_f32(cpu, rt::read32(cpu, generator + particle_generator::app_srt) + field, scale);
}

// Three singles loaded and stored one by one (through f0); `to` is read anew
// before each store.
template <class Destination>
void copy_singles(Cpu& cpu, u32 from, Destination to) {
  // Each component passes through f0 as a single, and f0 keeps the last one afterwards. The
  // destination is a function so that a transform's address can be fetched from the generator for
  // each store.
  for (u32 i = 0; i < 12; i += 4) {
    set_fpr(cpu.regs, 0, f32_at(cpu, from + i));
    store_f32(cpu, to() + i, cpu.regs.fpr[0].ps0);
  }
}

// Selects the first argument for the generator's creation from its full id.
// efLib_SpawnParticleEffect uses only the answer 1 and treats id 289 as kind 0.
u32 generator_kind(u32 id) {
  switch (i32(id)) {
    case 247:
    case 252:
    case 255:
    case 31000:
      return 1;
    case 289:
      return 2;
    default:
      return 0;
  }
}

// Starts a generator at a position without a transform record: the vector goes into the generator
// itself. The bank follows from the id, so 31000 is made in bank 31 with kind 1.
void efLib_CreateGenerator(Cpu& cpu) {
  constexpr u32 F = at::efLib_CreateGenerator;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_creator_frame(cpu, 24, 31);
  const u32 id = r.gpr[3];
  r.gpr[31] = r.gpr[4];
  const u32 generator = call_args<F, at::tul_8039F05C>(cpu, generator_kind(id), particle_bank(id), id);
  if (generator != 0) copy_singles(cpu, r.gpr[31], [&] { return generator + particle_generator::position; });
  r.gpr[3] = generator;
  leave_creator_frame(cpu, frame);
}

// A generator bound to no joint, with a transform taken with flag 1. The bound variant takes its
// transform with flag 0 and also marks it as bound, which this one does not.
template <u32 F>
u32 free_generator_with_app_srt(Cpu& cpu, u32 id) {
  const u32 generator = call_args<F, at::tul_8039F05C>(cpu, 0, particle_bank(id), id);
  if (generator == 0 || ensure_app_srt<F>(cpu, generator, 1) == 0) return 0;
  return generator;
}

void efLib_CreateGenerator_AddAppSRT(Cpu& cpu) {
  const SavedFrame frame = enter_creator_frame(cpu, 24, 31);
  cpu.regs.gpr[3] = free_generator_with_app_srt<at::efLib_CreateGenerator_AddAppSRT>(cpu, cpu.regs.gpr[3]);
  leave_creator_frame(cpu, frame);
}

// Takes the facing in f1, the id in r3 and the position vector in r4. The position goes into the
// transform and the facing decides the y angle and one flag of the generator.
void efLib_CreateGenerator_Translate_FacingDir(Cpu& cpu) {
  constexpr u32 F = at::efLib_CreateGenerator_Translate_FacingDir;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_fpr(cpu, 31, 32);
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  // f1 would be lost in the calls that follow, so the facing is kept in f31, whose old value was
  // saved above.
  r.fpr[31].ps0 = r.fpr[1].ps0;  // fmr
  r.gpr[30] = r.gpr[4];
  const u32 generator = free_generator_with_app_srt<F>(cpu, r.gpr[3]);
  if (generator != 0) {
    const auto record = [&] { return rt::read32(cpu, generator + particle_generator::app_srt); };
    copy_singles(cpu, r.gpr[30], [&] { return record() + particle_app_srt::translate; });
    // A facing equal to the threshold keeps this angle. Only one strictly below it switches to the
    // other angle and also sets kFacingBelow on the generator.
    u32 angle = kFacingAngleNotBelow;
    if (fcmp_less(r, r.fpr[31].ps0, f32_at(cpu, sda2_address(cpu, kFacingThreshold)))) {
      rt::write32(cpu, generator + particle_generator::flags,
                  rt::read32(cpu, generator + particle_generator::flags) | particle_generator::kFacingBelow);
      angle = kFacingAngleBelow;
    }
    set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, angle)));
    store_f32(cpu, record() + particle_app_srt::rotate_y, r.fpr[0].ps0);
  }
  r.gpr[3] = generator;
  restore_fpr(cpu, 31, 32);
  restore_gpr(cpu, 31, 28);
  restore_gpr(cpu, 30, 24);
  leave_frame(cpu, 40);
  leave_block_port(cpu, entry_lr);
}

void efLib_CreateGenerator_Attach(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  enter_frame(cpu, 8);
  const u32 generator = bound_generator<at::efLib_CreateGenerator_Attach>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  if (generator != 0) {
    // Clears one flag that the creation of a bound generator may have left set. The other bits are
    // written back unchanged.
    const u32 flags = generator + particle_generator::flags16;
    rt::write16(cpu, flags, u16(rt::read16(cpu, flags) & ~particle_generator::kBindingDrawn));
  }
  cpu.regs.gpr[3] = generator;
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

void efLib_CreateGenerator_Attach_AddAppSRT(Cpu& cpu) {
  const SavedFrame frame = enter_creator_frame(cpu, 24, 31);
  cpu.regs.gpr[3] =
      bound_generator_with_app_srt<at::efLib_CreateGenerator_Attach_AddAppSRT>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  leave_creator_frame(cpu, frame);
}

// Takes the id in r3, an argument list in r4 and an object in r5. The joint comes from the list
// but the scale comes from the object's root joint, whose y component is used for all three axes.
void efLib_CreateGenerator_Attach_Scale(Cpu& cpu) {
  constexpr u32 F = at::efLib_CreateGenerator_Attach_Scale;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_creator_frame(cpu, 48, 30);
  r.gpr[30] = r.gpr[3];
  r.gpr[31] = r.gpr[5];
  const u32 joint = va_word<F, 0>(cpu, r.gpr[4]);
  const u32 generator = bound_generator_with_app_srt<F>(cpu, r.gpr[30], joint);
  if (generator != 0) {
    const u32 vector = r.gpr[1] + 24;
    get_joint_scale<0, false>(cpu, rt::read32(cpu, r.gpr[31] + tul_gobj::object), vector);
    set_uniform_scale(cpu, generator, f32_at(cpu, vector + 4));
  }
  r.gpr[3] = generator;
  leave_creator_frame(cpu, frame);
}

// The va_list creators: a bound generator with its transform, then from the
// further words the y angle by the facing direction and the uniform scale.
template <u32 F, bool Facing, bool Scale>
void app_srt_creator(Cpu& cpu) {
  // The list is read in a fixed order: the joint, then the address of the facing if used, then the
  // address of the scale if used. When the generator or its transform cannot be had, the later
  // words are not read and 0 is returned.
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_creator_frame(cpu, 24, 30);
  r.gpr[31] = r.gpr[4];
  r.gpr[30] = r.gpr[3];
  const u32 joint = va_word<F, 0>(cpu, r.gpr[31]);
  r.gpr[30] = bound_generator_with_app_srt<F>(cpu, r.gpr[30], joint);
  if (r.gpr[30] != 0) {
    const u32 generator = r.gpr[30];
    if constexpr (Facing) {
      const u32 facing = va_word<F, 1>(cpu, r.gpr[31]);
      // The argument is the address of a single, not the value. A facing equal to the threshold
      // takes the second angle.
      const bool below = fcmp_less(r, f32_at(cpu, facing), f32_at(cpu, sda2_address(cpu, kFacingThreshold)));
      set_fpr(r, 0, ppc::frsp(f64_at(cpu, sda2_address(cpu, below ? kFacingTurnBelow : kFacingTurnNotBelow))));
      store_f32(cpu, rt::read32(cpu, generator + particle_generator::app_srt) + particle_app_srt::rotate_y,
                r.fpr[0].ps0);
    }
    if constexpr (Scale) {
      // Numbers this read by its place: with a facing it is the third word taken from the list,
      // without one the second.
      const u32 scale = va_word<F, Facing ? 2 : 1>(cpu, r.gpr[31]);
      set_uniform_scale(cpu, generator, f32_at(cpu, scale));
    }
  }
  r.gpr[3] = r.gpr[30];
  leave_creator_frame(cpu, frame);
}

void efLib_CreateGenerator_AppSRT_SetScale(Cpu& cpu) {
  app_srt_creator<at::efLib_CreateGenerator_AppSRT_SetScale, false, true>(cpu);
}
void efLib_CreateGenerator_AppSRT_SetFacingDir(Cpu& cpu) {
  app_srt_creator<at::efLib_CreateGenerator_AppSRT_SetFacingDir, true, false>(cpu);
}
void efLib_CreateGenerator_AppSRT_SetFacingDirScale(Cpu& cpu) {
  app_srt_creator<at::efLib_CreateGenerator_AppSRT_SetFacingDirScale, true, true>(cpu);
}

// The root of a joint's tree; each step reads the parent word twice.
u32 joint_root(Cpu& cpu, u32 joint) {
  while (jobj_parent_or_null(cpu, joint) != 0) joint = jobj_parent_or_null(cpu, joint);
  return joint;
}

// The root's rotation single at `field` (Y at line 730, Z at line 745);
// `site` numbers its assert among the function's.
f64 root_rotation(Cpu& cpu, u32 root, u32 field, u32 line, u32 site) {
  // A null root is reported at the line of the accessor that the guest expanded here, which is why
  // the caller passes the line along with the field.
  if (root == 0) call___assert(cpu, kJointAssertFile, line, kJointAssertExpression, site);
  return f32_at(cpu, root + field);
}

template <u32 AssertK>
void get_joint_translation(Cpu& cpu, u32 joint, u32 vector) {
  get_joint_vector3<kBody, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, vector, 979, 980,
                                    kTranslationAssertExpression);
}

// The spawner's view of the generator it made: the word at r1 + 8, which the
// guest reloads before each use, and the generator's transform behind it.
struct SpawnedGenerator {
  Cpu& cpu;
  u32 slot;
  u32 generator() const { return rt::read32(cpu, slot); }
  u32 record() const { return rt::read32(cpu, generator() + particle_generator::app_srt); }
};

// The values are single bits so that a case can combine its parts. Combining gives a plain
// integer, which take_root_transform takes as a template argument, so a case with one part
// converts it by hand.
enum class RootPart : u32 { none = 0, rotate_y = 1, rotate_z = 2, translate = 4, scale = 8 };
constexpr u32 operator|(RootPart a, RootPart b) { return u32(a) | u32(b); }
constexpr u32 operator|(u32 a, RootPart b) { return a | u32(b); }
constexpr bool has(u32 parts, RootPart part) { return (parts & u32(part)) != 0; }

// The asserts of the root steps before `part` in a case that takes `parts`:
// one per rotation, two for the translation and the scale each.
constexpr u32 asserts_before(u32 parts, RootPart part) {
  // Counts in the order in which the steps run: z, y, translation, scale. For z, translation and
  // scale together the offsets are 0, 1 and 3 with five asserts in all, so the case that follows
  // starts at 5. The other First values, 8, 11, 13, 15 and 18, come from the same sum.
  u32 n = 0;
  if (part != RootPart::rotate_z && has(parts, RootPart::rotate_z)) n += 1;
  if ((part == RootPart::translate || part == RootPart::scale) && has(parts, RootPart::rotate_y)) n += 1;
  if (part == RootPart::scale && has(parts, RootPart::translate)) n += 2;
  return n;
}

// The generator's transform placed, turned or scaled as the root of the
// joint's tree; each case holds its own steps, their asserts numbered from
// the case's First.
template <u32 Parts, u32 First>
void take_root_transform(const SpawnedGenerator& g, u32 joint) {
  // The source is the root of the whole tree, not the joint itself, so an effect started on a limb
  // is placed like the complete model. The steps must stay in this order, because asserts_before
  // numbers them by it.
  Cpu& cpu = g.cpu;
  const u32 root = joint_root(cpu, joint);
  if constexpr (has(Parts, RootPart::rotate_z))
    store_f32(cpu, g.record() + particle_app_srt::rotate_z,
              ppc::frsp(root_rotation(cpu, root, tul_jobj::rotate + 8, 745, First)));
  if constexpr (has(Parts, RootPart::rotate_y))
    store_f32(cpu, g.record() + particle_app_srt::rotate_y,
              ppc::frsp(root_rotation(cpu, root, tul_jobj::rotate + 4, 730,
                                      First + asserts_before(Parts, RootPart::rotate_y))));
  if constexpr (has(Parts, RootPart::translate))
    get_joint_translation<First + asserts_before(Parts, RootPart::translate)>(
        cpu, root, g.record() + particle_app_srt::translate);
  if constexpr (has(Parts, RootPart::scale))
    get_joint_scale<First + asserts_before(Parts, RootPart::scale), true>(cpu, root, g.record() + particle_app_srt::scale);
}

// A free generator with its transform (flag 1) in the slot, 0 there when none
// could be made or none was free.
template <u32 K>
bool make_with_app_srt(const SpawnedGenerator& g, u32 kind, u32 bank, u32 id, bool keep_freed) {
  constexpr u32 F = at::efLib_SpawnParticleEffect;
  Cpu& cpu = g.cpu;
  // `keep_freed` decides what the slot holds after a failure. When true, the generator's address
  // is stored at once and stays even if the generator is then released. When false, the slot is
  // written at the end and holds 0. The caller must go by the returned flag, not by the slot.
  const u32 generator = call_args<F, at::tul_8039F05C, K>(cpu, kind, bank, id);
  if (keep_freed) rt::write32(cpu, g.slot, generator);
  if (generator == 0) {
    if (!keep_freed) rt::write32(cpu, g.slot, 0);
    return false;
  }
  const bool made = ensure_app_srt<F, K>(cpu, generator, 1) != 0;
  if (!keep_freed) rt::write32(cpu, g.slot, made ? generator : 0);
  return made;
}

// The bound counterpart: the generator hangs on the joint, its transform is taken with flag 0, and
// the slot is set to 0 if there is none.
template <u32 K>
bool make_attached_with_app_srt(const SpawnedGenerator& g, u32 id, u32 joint) {
  constexpr u32 F = at::efLib_SpawnParticleEffect;
  Cpu& cpu = g.cpu;
  rt::write32(cpu, g.slot, bound_generator<F, K>(cpu, id, joint));
  const u32 generator = g.generator();
  if (generator == 0) return false;
  // The call numbers start at 4 because make_with_app_srt uses 0 to 3 for its own requests.
  const u32 record = ensure_app_srt<F, 4 + K>(cpu, generator, 0);
  if (record == 0) {
    rt::write32(cpu, g.slot, 0);
    return false;
  }
  bind_app_srt(cpu, generator, record);
  return true;
}

// Starts the generator a joint's particle entry names, bound to the joint; a
// few named generators take the placement of the joint's whole model.
void efLib_SpawnParticleEffect(Cpu& cpu) {
  // Four arguments come in: the bank, the id, the joint and whether the caller is the displayed
  // variant. The named ids fall into free generators, which take their place from the model's
  // root, and bound ones, which follow the joint and take only a scale, an angle or a flag.
  // Everything else is started with no further change. The arguments are copied first because the
  // calls overwrite their registers.
  constexpr u32 F = at::efLib_SpawnParticleEffect;
  const u32 bank = cpu.regs.gpr[3];
  const u32 id = cpu.regs.gpr[4];
  const u32 joint = cpu.regs.gpr[5];
  const u32 displayed = cpu.regs.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const SpawnedGenerator g{cpu, frame.locals()};
  switch (i32(id)) {
    case 212:
      // These two ids use the bank they were given and kind 2. The group below derives the bank
      // from the id instead, so 2018 comes from bank 2 whatever bank was passed.
      if (make_with_app_srt<0>(g, 2, bank, id, true))
        take_root_transform<RootPart::rotate_z | RootPart::translate | RootPart::scale, 0>(g, joint);
      return;
    case 579:
      if (make_with_app_srt<1>(g, 2, bank, id, true))
        take_root_transform<RootPart::rotate_z | RootPart::translate, 5>(g, joint);
      return;
    case 365:
    case 366:
    case 367:
    case 368:
    case 2018:
      if (make_with_app_srt<2>(g, 0, particle_bank(id), id, false))
        take_root_transform<RootPart::rotate_y | RootPart::translate, 8>(g, joint);
      return;
    case 227:
      if (make_with_app_srt<3>(g, 0, particle_bank(id), id, false)) {
        // The position here is the world position of the joint itself, and only the scale comes
        // from the root of its tree.
        call_args<F, at::lb_8000B1CC>(cpu, joint, 0, g.record() + particle_app_srt::translate);
        take_root_transform<u32(RootPart::scale), 11>(g, joint);
      }
      return;
    case 2:
    case 6:
    case 163:
    case 167:
    case 170:
    case 242:
    case 298:
    case 306:
    case 307:
      // Bound to the joint, these need no position of their own and take only the size of the
      // whole model.
      if (make_attached_with_app_srt<0>(g, id, joint)) take_root_transform<u32(RootPart::scale), 13>(g, joint);
      return;
    case 295:
      if (make_attached_with_app_srt<1>(g, id, joint))
        take_root_transform<RootPart::rotate_y | RootPart::scale, 15>(g, joint);
      return;
    case 19000:
    case 19001:
    case 19002:
    case 47000:
    case 47001:
    case 47002:
      if (make_attached_with_app_srt<2>(g, id, joint)) take_root_transform<u32(RootPart::rotate_y), 18>(g, joint);
      return;
    case 45:
    case 46:
    case 49:
      if (make_attached_with_app_srt<3>(g, id, joint)) {
        const u32 flags = g.generator() + particle_generator::flags16;
        rt::write16(cpu, flags, u16(rt::read16(cpu, flags) | particle_generator::kEffectFlag1000));
      }
      return;
    default:
      break;
  }
  // Of the special kinds only 1 is passed on, so id 289 is started with kind 0 here although
  // efLib_CreateGenerator would use 2.
  const u32 kind = generator_kind(id) == 1 ? 1 : 0;
  // Both variants take the same arguments, and `displayed` only chooses the function that binds
  // the generator to the joint.
  if (displayed != 0) call_args<F, at::tul_8039EFAC, 4>(cpu, kind, bank, id, joint);
  else call_args<F, at::tul_8039F6CC>(cpu, kind, bank, id, joint);
}

// The joints' particle callbacks: bank 30 belongs to the stage library.
template <u32 F, u32 Displayed>
void particle_callback(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 bank = r.gpr[4];
  // The joint system passes the bank, id and joint in r4 to r6. They move down one register each,
  // and the freed r6 tells efLib_SpawnParticleEffect which callback it came from. The bank is
  // copied before this, since r4 holds the id afterwards.
  set_args(cpu, {r.gpr[4], r.gpr[5], r.gpr[6], Displayed});
  if (bank == kStageParticleBank) call_from<F, at::grLib_801C99C0>(cpu);
  else call_from<F, at::efLib_SpawnParticleEffect>(cpu);
}

void efLib_Cb_SPtcl(Cpu& cpu) { particle_callback<at::efLib_Cb_SPtcl, 0>(cpu); }
void efLib_Cb_DPtcl(Cpu& cpu) { particle_callback<at::efLib_Cb_DPtcl, 1>(cpu); }

// Renews a particle's transform: the old record given back, a new one taken
// and filled with the old values.
void efLib_Cb_ParticleRender(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_ParticleRender;
  const u32 particle = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  if (particle == 0 || rt::read32(cpu, particle + particle::app_srt) == 0) return;
  // The three copies lie one after another without overlapping: rotation in 12 to 28, scale in 28
  // to 40 and translation in 40 to 52.
  const u32 sp = frame.locals() - 8;
  const auto record = [&] { return rt::read32(cpu, particle + particle::app_srt); };
  copy_words(cpu, sp + 40, record() + particle_app_srt::translate, 12);
  copy_words(cpu, sp + 28, record() + particle_app_srt::scale, 12);
  copy_words(cpu, sp + 12, record() + particle_app_srt::rotate, 16);
  // The values must be on the stack by now, since the old record no longer belongs to the particle
  // after this call.
  call_args<F, at::psRemoveParticleAppSRT>(cpu, particle);
  const u32 renewed = call_args<F, at::psAddParticleAppSRT_begin>(cpu, particle, 1);
  // With a new record the particle looks as it did before. If none is free, its old transform is
  // already gone, so three of the particle's own fields are reset instead of going on without one.
  if (renewed != 0) {
    copy_words(cpu, renewed + particle_app_srt::translate, sp + 40, 12);
    copy_words(cpu, renewed + particle_app_srt::rotate, sp + 12, 16);
    copy_words(cpu, renewed + particle_app_srt::scale, sp + 28, 12);
  } else {
    rt::write16(cpu, particle + particle::field_1a, 0);
    rt::write32(cpu, particle + particle::field_4c, 0);
    rt::write16(cpu, particle + particle::field_2a, 1);
  }
}

// The particle system's hook for each new generator: the generators of bank
// 0's entries 150, 151, 152 and 539 get the game's word.
void efLib_Cb_PtclAppSRTHook(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_PtclAppSRTHook;
  const u32 generator = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 k_site = 0;
  // The generator is recognised by where its commands start: the address in the bank's table plus
  // 60 bytes of header. For entry 150 the address is read at offset 600 of the table. All four
  // entries are compared, and both pointers are read again each time because a call may come
  // between.
  for (const u32 entry : {150u, 151u, 152u, 539u}) {
    const u32 commands = rt::read32(cpu, generator + particle_generator::commands);
    const u32 table = rt::read32(cpu, at::ptclref_804D0E5C);
    if (commands == rt::read32(cpu, table + 4 * entry) + kBankEntryCommands) {
      // `k_site` counts the entries whether they match or not, so each entry keeps its own place
      // among the four calls.
      set_args(cpu, {generator, kGeneratorHookWord});
      call_guest_at_bl_or_last_at<F, at::tul_8039D1E4, 4>(cpu, k_site);
    }
    ++k_site;
  }
}

// The engine's inline joint component accessors as the callbacks expand them:
// a null joint asserts at the accessor's line; a set stores the single and
// marks the joint dirty; a rotation set first asserts on a quaternion joint.
// AssertK numbers the accessor's (first) assert among the callback's.
template <u32 AssertK>
f64 get_joint_f32(Cpu& cpu, u32 joint, u32 field, u32 line) {
  return get_joint_single<kBody, AssertK>(cpu, kJointTexts, joint, field, line);
}

template <u32 F, u32 K, u32 AssertK>
void set_joint_f32(Cpu& cpu, u32 joint, u32 field, f64 value, u32 line) {
  set_joint_single<F, K, AssertK>(cpu, kJointTexts, joint, field, value, line);
}

// The axis picks the assert line, so y reports at 660. A rotation set has two asserts, a null
// joint and a quaternion joint, so the next accessor's number must be two higher.
template <u32 F, u32 K, u32 AssertK>
void set_joint_rotation(Cpu& cpu, u32 joint, u32 axis, f64 value) {
  constexpr u32 kLines[] = {639, 660, 681};
  set_joint_euler<F, K, AssertK>(cpu, kJointTexts, joint, axis, value, kLines[axis]);
}

constexpr u32 kX = 0, kY = 1, kZ = 2;
constexpr u32 kGetTranslationLines[] = {993, 1006, 1019};
constexpr u32 kSetTranslationLines[] = {932, 947, 962};
constexpr u32 kGetScaleLines[] = {875, 888, 901};
constexpr u32 kSetScaleLines[] = {776, 791, 806};

f64 single_of(u32 bits) { return ppc::single_to_double(bits); }

// pi / 2 by a double divide, negated for a fighter facing left, as a single.
f64 facing_right_angle(Cpu& cpu, bool left) {
  // Divides as doubles and rounds at the end, while single_right_angle divides singles. Both
  // arrive at about 1.5707964.
  const f64 angle = ppc::fdiv(ppc::double_of(kPiDouble), single_of(kTwo));
  return ppc::frsp(left ? ppc::fneg(angle) : angle);
}
f64 single_right_angle() { return ppc::fdivs(single_of(kPiSingle), single_of(kTwo)); }

// Reads the owner's user data as a fighter. The callbacks that use it must only be given to
// effects whose owner is a fighter object.
u32 fighter_of(Cpu& cpu, u32 e) { return rt::read32(cpu, rt::read32(cpu, e + effect::owner) + tul_gobj::user_data); }
bool facing_left(Cpu& cpu, u32 fighter) {
  // A facing of exactly 0.0 counts as right, because the comparison is strict.
  return fcmp_less(cpu.regs, f32_at(cpu, fighter + fighter::facing_dir), 0.0);
}

// f1 = `a` into a guest float function, its f1 back.
template <u32 F, u32 Target>
f64 call_float(Cpu& cpu, f64 a) {
  set_fpr(cpu.regs, 1, a);
  call_from<F, Target>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// Starts from the attach joint's world position every time, so the offset does not build up. With
// the joint at (10, 20, 30) and a parameter y of 5 the effect is at (10, 25, 30) for as long as
// the joint stays there.
void efLib_Cb_SetOffsetY_FromParamY(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_SetOffsetY_FromParamY;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 joint = effect_joint(cpu, e);
  const u32 vector = frame.locals() - 8 + 20;
  call_args<F, at::lb_8000B1CC>(cpu, rt::read32(cpu, e + effect::attach_joint), 0, vector);
  store_f32(cpu, vector + 4, ppc::fadds(f32_at(cpu, vector + 4), f32_at(cpu, e + effect::param_vec + 4)));
  set_joint_vector<F, 0, 0, true>(cpu, joint, tul_jobj::translate, vector, kSetTranslation);
}

// One scale component multiplied by the effect's parameter x: the axis's get
// and set, their asserts the callback's sites 2 Axis and 2 Axis + 1.
template <u32 F, u32 Axis>
void scale_axis_by_param(Cpu& cpu, u32 joint, u32 e) {
  const f64 component = get_joint_f32<2 * Axis>(cpu, joint, tul_jobj::scale + 4 * Axis, kGetScaleLines[Axis]);
  const f64 scaled = ppc::fmuls(f32_at(cpu, e + effect::param_vec), component);
  set_joint_f32<F, Axis, 2 * Axis + 1>(cpu, joint, tul_jobj::scale + 4 * Axis, scaled, kSetScaleLines[Axis]);
}

// Multiplies the scale the joint has at that moment, which is after this frame's animation. If no
// animation writes the scale in between, the factor builds up: with a parameter of 2, a component
// of 1 becomes 2 and then 4.
void efLib_Cb_SetScale_FromParamX(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_SetScale_FromParamX;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 joint = effect_joint(cpu, e);
  scale_axis_by_param<F, 0>(cpu, joint, e);  // x, y, z
  scale_axis_by_param<F, 1>(cpu, joint, e);
  scale_axis_by_param<F, 2>(cpu, joint, e);
}

void efLib_Cb_SetRotYAndTransition(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_SetRotYAndTransition;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 joint = effect_joint(cpu, e);
  // This effect keeps a fighter's address in its parameter word. With 0 there the rotation is left
  // alone, while the lifetime steps below still run.
  const u32 fighter = rt::read32(cpu, e + effect::param);
  if (fighter != 0) set_joint_rotation<F, 0, 0>(cpu, joint, kY, facing_right_angle(cpu, facing_left(cpu, fighter)));
  // A flag from efLib_SetFlags starts the ending: the animation jumps to frame 65, eleven updates
  // remain, and the callback removes itself so that the jump happens once. This test comes first,
  // so a flagged effect does not loop again.
  if (rt::read8(cpu, e + effect::flags) != 0) {
    rt::write16(cpu, e + effect::lifetime, 11);
    rt::write32(cpu, e + effect::callback, 0);
    set_fpr(cpu.regs, 1, single_of(kEndingFrame));
    call_args<F, at::TUL_JObjReqAnimAll, 0>(cpu, joint);
  } else if (rt::read16(cpu, e + effect::lifetime) == 1) {
    rt::write16(cpu, e + effect::lifetime, 6);
    set_fpr(cpu.regs, 1, single_of(kLoopFrame));
    call_args<F, at::TUL_JObjReqAnimAll, 1>(cpu, joint);
  }
}

void efLib_Cb_SetJObjOffsetZ(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_SetJObjOffsetZ;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Works on the first child of the effect's root and adds 2.0 to its z on every call. It relies
  // on the animation to set the starting value, since without one the child would keep moving
  // away.
  const u32 child = jobj_child_or_null(cpu, effect_joint(cpu, e));
  const f64 z = get_joint_f32<0>(cpu, child, tul_jobj::translate + 8, kGetTranslationLines[kZ]);
  set_joint_f32<F, 0, 1>(cpu, child, tul_jobj::translate + 8, ppc::fadds(single_of(kTwo), z),
                         kSetTranslationLines[kZ]);
}

void efLib_Cb_SetRotY_FromFighterDir(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_SetRotY_FromFighterDir;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fighter = fighter_of(cpu, e);
  const u32 joint = effect_joint(cpu, e);
  // Rotation y is set outright, not added to, so running this every frame does not turn the effect
  // further.
  set_joint_rotation<F, 0, 0>(cpu, joint, kY, facing_right_angle(cpu, facing_left(cpu, fighter)));
}

// Rotation y to a right angle by the facing, then rotation z to `z` when
// facing left and to -z when facing right; each branch holds its own two
// steps, two asserts each.
template <u32 F>
void turn_by_facing(Cpu& cpu, u32 joint, bool left, f64 z) {
  // The two turns mirror each other. For a z of 0.3, facing left gives y at minus a right angle
  // and z at 0.3, and facing right gives y at plus a right angle and z at -0.3. y is set first in
  // both branches.
  const f64 right = single_right_angle();
  if (left) {
    set_joint_rotation<F, 0, 0>(cpu, joint, kY, ppc::fneg(right));
    set_joint_rotation<F, 1, 2>(cpu, joint, kZ, z);
  } else {
    set_joint_rotation<F, 2, 4>(cpu, joint, kY, right);
    set_joint_rotation<F, 3, 6>(cpu, joint, kZ, ppc::fneg(z));
  }
}

void efLib_Cb_SetRotYZ_FromFighter(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_SetRotYZ_FromFighter;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fighter = fighter_of(cpu, e);
  const u32 joint = effect_joint(cpu, e);
  // A slope angle of 0 leaves z at a full right angle, and a growing angle reduces it.
  // turn_by_facing then gives it the sign for the facing.
  const f64 z = ppc::fsubs(single_right_angle(), f32_at(cpu, fighter + fighter::kind_slope_angle));
  turn_by_facing<F>(cpu, joint, facing_left(cpu, fighter), z);
}

void efLib_Cb_Fall_FromParamY(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_Fall_FromParamY;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 joint = effect_joint(cpu, e);
  // Position and rotation are all read before the first write, so each new value is computed from
  // the state at the start of the frame.
  const f64 tx = get_joint_f32<0>(cpu, joint, tul_jobj::translate, kGetTranslationLines[kX]);
  const f64 ty = get_joint_f32<1>(cpu, joint, tul_jobj::translate + 4, kGetTranslationLines[kY]);
  const f64 tz = get_joint_f32<2>(cpu, joint, tul_jobj::translate + 8, kGetTranslationLines[kZ]);
  const f64 rx = get_joint_f32<3>(cpu, joint, tul_jobj::rotate, 715);
  const f64 ry = get_joint_f32<4>(cpu, joint, tul_jobj::rotate + 4, 730);
  const u32 fall = e + effect::param_vec + 4;
  // The speed is reduced before it is used. A stored speed of 1.0 becomes 0.8, and the effect
  // rises by 0.8 in the same frame. It falls once the speed drops below 0.
  store_f32(cpu, fall, ppc::fsubs(f32_at(cpu, fall), single_of(kFallStep)));
  // The sine and cosine of rotation y move the effect one unit per frame in the direction it is
  // turned to: at an angle of 0 that is (0, 1) in x and z. The creator's random y angle therefore
  // also sets the direction of travel.
  const f64 dx = call_float<F, at::sinf>(cpu, ry);
  set_joint_f32<F, 0, 5>(cpu, joint, tul_jobj::translate, ppc::fadds(tx, dx), kSetTranslationLines[kX]);
  set_joint_f32<F, 1, 6>(cpu, joint, tul_jobj::translate + 4, ppc::fadds(ty, f32_at(cpu, fall)),
                         kSetTranslationLines[kY]);
  const f64 dz = call_float<F, at::cosf>(cpu, ry);
  set_joint_f32<F, 2, 7>(cpu, joint, tul_jobj::translate + 8, ppc::fadds(tz, dz), kSetTranslationLines[kZ]);
  // Adds half a radian of tumbling about x. Rotation y stays fixed, because it is read again as
  // the direction in the next frame.
  set_joint_rotation<F, 3, 8>(cpu, joint, kX, ppc::fadds(single_of(kHalf), rx));
}

void efLib_Cb_SetOffset_FromParams(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_SetOffset_FromParams;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 joint = effect_joint(cpu, e);
  const f64 tx = get_joint_f32<0>(cpu, joint, tul_jobj::translate, kGetTranslationLines[kX]);
  const f64 ty = get_joint_f32<1>(cpu, joint, tul_jobj::translate + 4, kGetTranslationLines[kY]);
  const f64 tz = get_joint_f32<2>(cpu, joint, tul_jobj::translate + 8, kGetTranslationLines[kZ]);
  const u32 v = e + effect::param_vec;
  // Treats the parameter vector as a velocity: y loses 0.1 per frame before it is added, while x
  // and z stay constant. From (1, 1, 0) the first frame moves the effect by (1, 0.9, 0).
  store_f32(cpu, v + 4, ppc::fsubs(f32_at(cpu, v + 4), single_of(kSlowFallStep)));
  set_joint_f32<F, 0, 3>(cpu, joint, tul_jobj::translate, ppc::fadds(tx, f32_at(cpu, v)), kSetTranslationLines[kX]);
  set_joint_f32<F, 1, 4>(cpu, joint, tul_jobj::translate + 4, ppc::fadds(ty, f32_at(cpu, v + 4)),
                         kSetTranslationLines[kY]);
  set_joint_f32<F, 2, 5>(cpu, joint, tul_jobj::translate + 8, ppc::fadds(tz, f32_at(cpu, v + 8)),
                         kSetTranslationLines[kZ]);
}

// An effect's last frame starts generator 427 on its attach joint and gives
// the effect 39 more frames, once.
void efLib_Cb_LifetimeEndSpawn(Cpu& cpu) {
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // 1 is the last value a callback can see, since efLib_Update frees the effect at 0 before it
  // would call. Removing the callback below is what keeps the generator from being started a
  // second time when the new lifetime runs down.
  if (rt::read16(cpu, e + effect::lifetime) != 1) return;
  call_args<at::efLib_Cb_LifetimeEndSpawn, at::tul_8039EFAC>(cpu, 0, 0, kLifetimeEndGenerator,
                                                             rt::read32(cpu, e + effect::attach_joint));
  rt::write32(cpu, e + effect::callback, 0);
  rt::write16(cpu, e + effect::lifetime, kLifetimeEndFrames);
}

void efLib_Cb_SetScaleRotY_FromFighter(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_SetScaleRotY_FromFighter;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = frame.locals() - 8;
  const u32 owner_joint = rt::read32(cpu, rt::read32(cpu, e + effect::owner) + tul_gobj::object);
  const u32 joint = effect_joint(cpu, e);
  const u32 fighter = fighter_of(cpu, e);
  // The two vectors are neighbours on the stack, 44 to 56 and 56 to 68, and the product replaces
  // the owner's copy.
  const u32 owner_scale = sp + 56;
  const u32 own_scale = sp + 44;
  get_joint_scale<0, true>(cpu, owner_joint, owner_scale);
  get_joint_scale<2, true>(cpu, joint, own_scale);
  // Multiplies component by component, so the effect's animated shape is kept and only sized to
  // the owner: an owner scale of (2, 2, 2) and an own scale of (1, 0.5, 1) give (2, 1, 2). The
  // owner's own joint is not changed.
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, owner_scale + i, ppc::fmuls(f32_at(cpu, owner_scale + i), f32_at(cpu, own_scale + i)));
  set_joint_vector<F, 0, 4, true>(cpu, joint, tul_jobj::scale, owner_scale, kSetScale);
  set_joint_rotation<F, 1, 6>(cpu, joint, kY, facing_right_angle(cpu, facing_left(cpu, fighter)));
}

void efLib_Cb_SetRotYZ_FromParamZ_FighterDir(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_SetRotYZ_FromParamZ_FighterDir;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 joint = effect_joint(cpu, e);
  const u32 fighter = fighter_of(cpu, e);
  // The z angle comes from the third word of the effect's parameter vector, so whoever installs
  // this callback has to fill that in as well.
  turn_by_facing<F>(cpu, joint, facing_left(cpu, fighter), f32_at(cpu, e + effect::param_vec + 8));
}

// Minus the slope angle of the floor under the fighter, or 0.0.
template <u32 F>
f64 slope_turn(Cpu& cpu, u32 fighter, bool on_slope) {
  if (!on_slope) return 0.0;
  // atan2f gets the normal's x first and its y second, so the angle is measured from straight up.
  // A flat floor with normal (0, 1) gives zero, and a normal with equal x and y gives 45 degrees,
  // returned as -45.
  set_fpr(cpu.regs, 1, f32_at(cpu, fighter + fighter::coll_floor_normal));
  set_fpr(cpu.regs, 2, f32_at(cpu, fighter + fighter::coll_floor_normal + 4));
  call_from<F, at::atan2f>(cpu);
  return ppc::fneg(cpu.regs.fpr[1].ps0);
}

// A sub-joint shown only in the fighter's `State`, the effect turned with the slope.
template <u32 F, u32 State>
void special_lw_callback(Cpu& cpu) {
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 joint = effect_joint(cpu, e);
  // The joint to show or hide is the second child of the effect's root, reached as the sibling of
  // the first child.
  const u32 shown = next_or_null(cpu, jobj_child_or_null(cpu, joint));
  const u32 fighter = fighter_of(cpu, e);
  // Decided anew in every frame, so the joint disappears in the first update after the fighter
  // leaves the state.
  if (rt::read32(cpu, fighter + fighter::motion_state_id) == State)
    call_args<F, at::TUL_JObjClearFlagsAll>(cpu, shown, tul_jobj::JObjFlagHidden);
  else
    call_args<F, at::TUL_JObjSetFlagsAll>(cpu, shown, tul_jobj::JObjFlagHidden);
  // Both fields of the fighter must be set. If either is 0 the rotation goes back to 0.0 instead
  // of keeping its last angle.
  const bool on_slope = rt::read32(cpu, fighter + fighter::kind_ground_flag_220c) != 0 &&
                        rt::read32(cpu, fighter + fighter::kind_ground_flag_234c) != 0;
  set_joint_rotation<F, 0, 0>(cpu, joint, kZ, slope_turn<F>(cpu, fighter, on_slope));
}

void efLib_Cb_ftBl_SpecialLw(Cpu& cpu) { special_lw_callback<at::efLib_Cb_ftBl_SpecialLw, 349>(cpu); }
void efLib_Cb_ftJk_SpecialLw(Cpu& cpu) { special_lw_callback<at::efLib_Cb_ftJk_SpecialLw, 357>(cpu); }

void efLib_Cb_ftDz_SpecialHi(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_ftDz_SpecialHi;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 joint = effect_joint(cpu, e);
  // The pair works as one: this callback runs on one effect and also controls the other through
  // `partner`. The link therefore has to be set before the first update, and the partner must last
  // as long as the callback does.
  const u32 partner_joint = effect_joint(cpu, rt::read32(cpu, e + effect::partner));
  const u32 fighter = fighter_of(cpu, e);
  if (rt::read32(cpu, fighter + fighter::motion_state_id) == 359)
    call_args<F, at::TUL_JObjClearFlagsAll>(cpu, partner_joint, tul_jobj::JObjFlagHidden);
  else
    call_args<F, at::TUL_JObjSetFlagsAll>(cpu, partner_joint, tul_jobj::JObjFlagHidden);
  const bool on_slope = (rt::read32(cpu, fighter + fighter::kind_flags_2208) & 1) != 0 &&
                        rt::read32(cpu, fighter + fighter::kind_ground_flag_2350) != 0;
  const f64 z = slope_turn<F>(cpu, fighter, on_slope);
  set_joint_rotation<F, 0, 0>(cpu, joint, kZ, z);
  // The slope is computed once and given to both joints, so the two models stay aligned.
  set_joint_rotation<F, 1, 2>(cpu, partner_joint, kZ, z);
}

void efLib_Cb_ftCo_Bury(Cpu& cpu) {
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::efLib_Cb_ftCo_Bury, at::ftCo_800C0FCC>(cpu, rt::read32(cpu, e + effect::gobj),
                                                       rt::read32(cpu, e + effect::owner));
}

// The texture-environment settings of a joint's material's `index`-th texture.
template <u32 F, u32 K>
u32 texture_of_joint(Cpu& cpu, u32 joint) {
  // Returns the material's first texture object, not its settings: the callers step along
  // tul_tobj_next where they need a later texture and then read tul_tobj_tev. A joint without a
  // display object leads to a null material being passed on.
  const u32 dobj = call_args<F, at::TUL_JObjGetDObj, K>(cpu, joint);
  const u32 mobj = dobj == 0 ? 0 : rt::read32(cpu, dobj + tul_dobj_material);
  return call_args<F, at::TUL_MObjGetTObj, K>(cpu, mobj);
}

// Takes a joint in r3, a texture index in r4 and two colour words in r5 and r6. The first word
// sets the constant colour and the second the colour stored after the alpha byte. The alpha byte
// between them is not written, which leaves it to efLib_Cb_ApplyStoredAlpha.
void efLib_SetTevKonstColor(Cpu& cpu) {
  constexpr u32 F = at::efLib_SetTevKonstColor;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_creator_frame(cpu, 48, 29);
  r.gpr[29] = r.gpr[4];
  r.gpr[30] = r.gpr[5];
  r.gpr[31] = r.gpr[6];
  u32 texture = texture_of_joint<F, 0>(cpu, r.gpr[3]);
  // Index 0 uses the first texture, and each further step follows one link. The index must be less
  // than the number of textures on the material.
  for (u32 i = 0; i < r.gpr[29]; ++i) texture = rt::read32(cpu, texture + tul_tobj_next);
  const auto settings = [&] { return rt::read32(cpu, texture + tul_tobj_tev); };
  const u32 a = r.gpr[30];
  const u32 b = r.gpr[31];
  // The colour words hold red, green and blue from bit 16 down, and the top byte is ignored:
  // 0x00123456 is stored as 0x12, 0x34 and 0x56.
  rt::write8(cpu, settings() + tev_settings::konst, u8(a >> 16));
  rt::write8(cpu, settings() + tev_settings::konst + 1, u8(a >> 8));
  rt::write8(cpu, settings() + tev_settings::konst + 2, u8(a));
  rt::write8(cpu, settings() + tev_settings::second, u8(b >> 16));
  rt::write8(cpu, settings() + tev_settings::second + 1, u8(b >> 8));
  rt::write8(cpu, settings() + tev_settings::second + 2, u8(b));
  leave_creator_frame(cpu, frame);
}

// The first entry of the parameter table whose key is `key`, or 0.
u32 param_entry_of(Cpu& cpu, u32 key) {
  // Looking for key 0 finds the first free entry, which is how the setters below get a new one.
  for (u32 i = 0; i < effect_param::kCount; ++i) {
    const u32 entry = at::efLib_ParamTable + effect_param::kSize * i;
    if (rt::read32(cpu, entry + effect_param::key) == key) return entry;
  }
  return 0;
}

void efLib_SetParamAlpha(Cpu& cpu) {
  const u32 key = cpu.regs.gpr[3];
  const u32 alpha = cpu.regs.gpr[4] & 0xFF;
  // The owner's own entry comes first, so setting a value twice does not use up a second entry.
  // Otherwise a free one is taken, and when all eight belong to other owners the value is dropped
  // silently. The entry is free again once efLib_Destroy or efLib_DestroyAll clears its key.
  u32 entry = param_entry_of(cpu, key);
  if (entry == 0) entry = param_entry_of(cpu, 0);
  if (entry == 0) return;
  rt::write32(cpu, entry + effect_param::key, key);
  rt::write16(cpu, entry + effect_param::alpha, u16(alpha));
}

void efLib_SetParamGfxId(Cpu& cpu) {
  const u32 key = cpu.regs.gpr[3];
  u32 entry = param_entry_of(cpu, key);
  if (entry == 0) entry = param_entry_of(cpu, 0);
  if (entry == 0) return;
  rt::write32(cpu, entry + effect_param::key, key);
  // Only the effect id changes. The alpha of the entry stays as it is, which is 255 if nothing has
  // been stored there since efLib_Init.
  rt::write16(cpu, entry + effect_param::gfx_id, u16(cpu.regs.gpr[4]));
}

// Every frame, the owner's stored alpha into the effect's textures: the first
// child joint's first texture (its second for effect 1047), and for effect
// 1049 also the first texture of the child's next six siblings.
void efLib_Cb_ApplyStoredAlpha(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_ApplyStoredAlpha;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  u32 child = jobj_child_or_null(cpu, effect_joint(cpu, e));
  const u32 texture = texture_of_joint<F, 0>(cpu, child);
  for (u32 i = 0; i < effect_param::kCount; ++i) {
    const u32 entry = at::efLib_ParamTable + effect_param::kSize * i;
    // Matches on the effect's owner, and the return at the end of the match means that one entry
    // is applied at most. Without an entry for the owner the textures keep their alpha.
    if (rt::read32(cpu, entry + effect_param::key) != rt::read32(cpu, e + effect::owner)) continue;
    const auto alpha = [&] { return u8(rt::read16(cpu, entry + effect_param::alpha)); };
    // The id compared is the one last stored for the owner by efLib_SetParamGfxId, not an id held
    // by the effect itself. An owner with several such effects therefore has them all treated
    // according to the latest id.
    const u32 tinted = rt::read16(cpu, entry + effect_param::gfx_id) == kSecondTextureEffect
                           ? rt::read32(cpu, texture + tul_tobj_next)
                           : texture;
    rt::write8(cpu, rt::read32(cpu, tinted + tul_tobj_tev) + tev_settings::alpha, alpha());
    if (rt::read16(cpu, entry + effect_param::gfx_id) == kSiblingsEffect) {
      // `child` moves along the sibling chain, so with the first child done above this covers
      // seven joints, the same number that coloured_joint_chain gives a colour. The model must
      // have at least that many children.
      for (u32 k = 0; k < 6; ++k) {
        child = rt::read32(cpu, child + tul_jobj::next);
        const u32 sibling_texture = texture_of_joint<F, 1>(cpu, child);
        rt::write8(cpu, rt::read32(cpu, sibling_texture + tul_tobj_tev) + tev_settings::alpha, alpha());
      }
    }
    return;
  }
}

void efLib_Cb_AccumOffset_FromParams(Cpu& cpu) {
  constexpr u32 F = at::efLib_Cb_AccumOffset_FromParams;
  const u32 e = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 vector = frame.locals() - 8 + 20;
  call_args<F, at::lb_8000B1CC>(cpu, rt::read32(cpu, e + effect::attach_joint), 0, vector);
  // The offset is added to the attach joint's current world position, and param_vec itself is not
  // changed, so the distance stays constant: a joint at (1, 2, 3) and an offset of (0, 5, 0)
  // always give (1, 7, 3).
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, vector + i, ppc::fadds(f32_at(cpu, vector + i), f32_at(cpu, e + effect::param_vec + i)));
  set_joint_vector<F, 0, 0, true>(cpu, effect_joint(cpu, e), tul_jobj::translate, vector, kSetTranslation);
}

// An empty model effect (id 0) that carries a generator on its own joint and
// moves by the offset through its callback; the effect survives a generator
// that could not be made.
void efLib_CreateGenerator_AppSRT_SetPos(Cpu& cpu) {
  constexpr u32 F = at::efLib_CreateGenerator_AppSRT_SetPos;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_creator_frame(cpu, 56, 28);
  // The arguments are the generator id in r3, the owner in r4, the attach joint in r5 and the
  // address of the offset in r6. All but the owner are moved to saved registers, because they are
  // needed after efLib_Create.
  r.gpr[30] = r.gpr[6];
  r.gpr[29] = r.gpr[5];
  r.gpr[28] = r.gpr[3];
  r.gpr[31] = call_args<F, at::efLib_Create>(cpu, 0, r.gpr[4]);
  const u32 e = r.gpr[31];
  if (e != 0) {
    // The callback, the joint it follows and the offset it adds belong together, and all three are
    // in place before the first update can run. The effect takes its position in that update.
    rt::write32(cpu, e + effect::callback, at::efLib_Cb_AccumOffset_FromParams);
    rt::write32(cpu, e + effect::attach_joint, r.gpr[29]);
    copy_vector(cpu, e + effect::param_vec, r.gpr[30]);
    // The generator is bound to the effect's own joint, so it moves with whatever the callback
    // does to that joint. The result is not used, because the caller is given the effect.
    bound_generator_with_app_srt<F>(cpu, r.gpr[28], effect_joint(cpu, e));
  }
  r.gpr[3] = e;
  leave_creator_frame(cpu, frame);
}

// Ties each guest address to its function here and says whether a result comes back in r3. The
// creators return an effect or a generator, and the rest return nothing. A function that is
// registered nowhere else has to be added here to take the place of the guest's code.
constexpr game::Port kPorts[] = {
    {at::efLib_Init, efLib_Init, rt::return_kind::none},
    {at::efLib_SetFlags, efLib_SetFlags, rt::return_kind::none},
    {at::efLib_Destroy, efLib_Destroy, rt::return_kind::none},
    {at::efLib_DestroyAll, efLib_DestroyAll, rt::return_kind::none},
    {at::efLib_PauseAll, efLib_PauseAll, rt::return_kind::none},
    {at::efLib_ResumeAll, efLib_ResumeAll, rt::return_kind::none},
    {at::efLib_remove_user_data, efLib_remove_user_data, rt::return_kind::none},
    {at::efLib_RemoveLast, efLib_RemoveLast, rt::return_kind::none},
    {at::efLib_Update, efLib_Update, rt::return_kind::none},
    {at::efLib_Create, efLib_Create, rt::return_kind::r3},
    {at::efLib_Create_Attach, efLib_Create_Attach, rt::return_kind::r3},
    {at::efLib_Create_AttachChild, efLib_Create_AttachChild, rt::return_kind::r3},
    {at::efLib_Create_Attach_Scale, efLib_Create_Attach_Scale, rt::return_kind::r3},
    {at::efLib_Create_AttachChild_Scale, efLib_Create_AttachChild_Scale, rt::return_kind::r3},
    {at::efLib_Create_Attach_Scale_FacingDir, efLib_Create_Attach_Scale_FacingDir, rt::return_kind::r3},
    {at::efLib_Create_Attach_Pos, efLib_Create_Attach_Pos, rt::return_kind::r3},
    {at::efLib_render_callback, efLib_render_callback, rt::return_kind::none},
    {at::efLib_particles_proc_main, efLib_particles_proc_main, rt::return_kind::none},
    {at::efLib_particles_proc_aux, efLib_particles_proc_aux, rt::return_kind::none},
    {at::efLib_CreateGenerator, efLib_CreateGenerator, rt::return_kind::r3},
    {at::efLib_CreateGenerator_AddAppSRT, efLib_CreateGenerator_AddAppSRT, rt::return_kind::r3},
    {at::efLib_CreateGenerator_Translate_FacingDir, efLib_CreateGenerator_Translate_FacingDir, rt::return_kind::r3},
    {at::efLib_CreateGenerator_Attach, efLib_CreateGenerator_Attach, rt::return_kind::r3},
    {at::efLib_CreateGenerator_Attach_AddAppSRT, efLib_CreateGenerator_Attach_AddAppSRT, rt::return_kind::r3},
    {at::efLib_CreateGenerator_Attach_Scale, efLib_CreateGenerator_Attach_Scale, rt::return_kind::r3},
    {at::efLib_CreateGenerator_AppSRT_SetScale, efLib_CreateGenerator_AppSRT_SetScale, rt::return_kind::r3},
    {at::efLib_CreateGenerator_AppSRT_SetFacingDir, efLib_CreateGenerator_AppSRT_SetFacingDir, rt::return_kind::r3},
    {at::efLib_CreateGenerator_AppSRT_SetFacingDirScale, efLib_CreateGenerator_AppSRT_SetFacingDirScale,
     rt::return_kind::r3},
    {at::efLib_SpawnParticleEffect, efLib_SpawnParticleEffect, rt::return_kind::none},
    {at::efLib_Cb_SPtcl, efLib_Cb_SPtcl, rt::return_kind::none},
    {at::efLib_Cb_DPtcl, efLib_Cb_DPtcl, rt::return_kind::none},
    {at::efLib_Cb_ParticleRender, efLib_Cb_ParticleRender, rt::return_kind::none},
    {at::efLib_Cb_PtclAppSRTHook, efLib_Cb_PtclAppSRTHook, rt::return_kind::none},
    {at::efLib_Cb_SetOffsetY_FromParamY, efLib_Cb_SetOffsetY_FromParamY, rt::return_kind::none},
    {at::efLib_Cb_SetScale_FromParamX, efLib_Cb_SetScale_FromParamX, rt::return_kind::none},
    {at::efLib_Cb_SetRotYAndTransition, efLib_Cb_SetRotYAndTransition, rt::return_kind::none},
    {at::efLib_Cb_SetJObjOffsetZ, efLib_Cb_SetJObjOffsetZ, rt::return_kind::none},
    {at::efLib_Cb_SetRotY_FromFighterDir, efLib_Cb_SetRotY_FromFighterDir, rt::return_kind::none},
    {at::efLib_Cb_SetRotYZ_FromFighter, efLib_Cb_SetRotYZ_FromFighter, rt::return_kind::none},
    {at::efLib_Cb_Fall_FromParamY, efLib_Cb_Fall_FromParamY, rt::return_kind::none},
    {at::efLib_Cb_SetOffset_FromParams, efLib_Cb_SetOffset_FromParams, rt::return_kind::none},
    {at::efLib_Cb_LifetimeEndSpawn, efLib_Cb_LifetimeEndSpawn, rt::return_kind::none},
    {at::efLib_Cb_SetScaleRotY_FromFighter, efLib_Cb_SetScaleRotY_FromFighter, rt::return_kind::none},
    {at::efLib_Cb_SetRotYZ_FromParamZ_FighterDir, efLib_Cb_SetRotYZ_FromParamZ_FighterDir, rt::return_kind::none},
    {at::efLib_Cb_ftBl_SpecialLw, efLib_Cb_ftBl_SpecialLw, rt::return_kind::none},
    {at::efLib_Cb_ftJk_SpecialLw, efLib_Cb_ftJk_SpecialLw, rt::return_kind::none},
    {at::efLib_Cb_ftDz_SpecialHi, efLib_Cb_ftDz_SpecialHi, rt::return_kind::none},
    {at::efLib_Cb_ftCo_Bury, efLib_Cb_ftCo_Bury, rt::return_kind::none},
    {at::efLib_SetTevKonstColor, efLib_SetTevKonstColor, rt::return_kind::none},
    {at::efLib_SetParamAlpha, efLib_SetParamAlpha, rt::return_kind::none},
    {at::efLib_SetParamGfxId, efLib_SetParamGfxId, rt::return_kind::none},
    {at::efLib_Cb_ApplyStoredAlpha, efLib_Cb_ApplyStoredAlpha, rt::return_kind::none},
    {at::efLib_Cb_AccumOffset_FromParams, efLib_Cb_AccumOffset_FromParams, rt::return_kind::none},
    {at::efLib_CreateGenerator_AppSRT_SetPos, efLib_CreateGenerator_AppSRT_SetPos, rt::return_kind::r3},
};
// The entries must stay in rising order of address, so a new one goes in at its place and not at
// the end. A misplaced entry stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ef_eflib
