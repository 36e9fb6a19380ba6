#pragma once
// What the tests of the visual-effect units share: their guest addresses, the
// library's globals, stand-ins for the engine calls they make (an assert that
// stops the call, the compiler runtime's argument fetch and float-to-unsigned
// conversion), and a small scene of GObjs, effects and joints in guest memory.
#include <bit>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::sub38_tests {

inline constexpr const char* kEflib = "vantor/ef/eflib";
inline constexpr const char* kEfsync = "vantor/ef/efsync";
inline constexpr const char* kEfalt = "vantor/ef/efalt";
inline constexpr const char* kEfasync = "vantor/ef/efasync";

namespace at {
// The effect library.
inline constexpr u32 efLib_Init = 0x8005B4B8;
inline constexpr u32 efLib_SetFlags = 0x8005B704;
inline constexpr u32 efLib_Destroy = 0x8005B780;
inline constexpr u32 efLib_DestroyAll = 0x8005B880;
inline constexpr u32 efLib_PauseAll = 0x8005BA40;
inline constexpr u32 efLib_ResumeAll = 0x8005BAC4;
inline constexpr u32 efLib_remove_user_data = 0x8005BB40;
inline constexpr u32 efLib_RemoveLast = 0x8005BBB4;
inline constexpr u32 efLib_Update = 0x8005BC50;
inline constexpr u32 efLib_Create = 0x8005BE88;
inline constexpr u32 efLib_Create_Attach = 0x8005C1B4;
inline constexpr u32 efLib_Create_AttachChild = 0x8005C2BC;
inline constexpr u32 efLib_Create_Attach_Scale = 0x8005C3DC;
inline constexpr u32 efLib_Create_AttachChild_Scale = 0x8005C5C4;
inline constexpr u32 efLib_Create_Attach_Scale_FacingDir = 0x8005C6F4;
inline constexpr u32 efLib_Create_Attach_Pos = 0x8005C814;
inline constexpr u32 efLib_render_callback = 0x8005C904;
inline constexpr u32 efLib_particles_proc_main = 0x8005C9A4;
inline constexpr u32 efLib_particles_proc_aux = 0x8005C9D0;
inline constexpr u32 efLib_CreateGenerator = 0x8005C9FC;
inline constexpr u32 efLib_CreateGenerator_AddAppSRT = 0x8005CAB0;
inline constexpr u32 efLib_CreateGenerator_Translate_FacingDir = 0x8005CB34;
inline constexpr u32 efLib_CreateGenerator_Attach = 0x8005CC2C;
inline constexpr u32 efLib_CreateGenerator_Attach_AddAppSRT = 0x8005CC84;
inline constexpr u32 efLib_CreateGenerator_Attach_Scale = 0x8005CD2C;
inline constexpr u32 efLib_CreateGenerator_AppSRT_SetScale = 0x8005CE48;
inline constexpr u32 efLib_CreateGenerator_AppSRT_SetFacingDir = 0x8005CF40;
inline constexpr u32 efLib_CreateGenerator_AppSRT_SetFacingDirScale = 0x8005D044;
inline constexpr u32 efLib_SpawnParticleEffect = 0x8005D174;
inline constexpr u32 efLib_Cb_SPtcl = 0x8005DB20;
inline constexpr u32 efLib_Cb_DPtcl = 0x8005DB70;
inline constexpr u32 efLib_Cb_ParticleRender = 0x8005DBC0;
inline constexpr u32 efLib_Cb_PtclAppSRTHook = 0x8005DCD0;
inline constexpr u32 efLib_Cb_SetOffsetY_FromParamY = 0x8005DDB8;
inline constexpr u32 efLib_Cb_SetScale_FromParamX = 0x8005DE94;
inline constexpr u32 efLib_Cb_SetRotYAndTransition = 0x8005E090;
inline constexpr u32 efLib_Cb_SetJObjOffsetZ = 0x8005E1D8;
inline constexpr u32 efLib_Cb_SetRotY_FromFighterDir = 0x8005E2B4;
inline constexpr u32 efLib_Cb_SetRotYZ_FromFighter = 0x8005E3A0;
inline constexpr u32 efLib_Cb_Fall_FromParamY = 0x8005E648;
inline constexpr u32 efLib_Cb_SetOffset_FromParams = 0x8005E950;
inline constexpr u32 efLib_Cb_LifetimeEndSpawn = 0x8005EB70;
inline constexpr u32 efLib_Cb_SetScaleRotY_FromFighter = 0x8005EBC8;
inline constexpr u32 efLib_Cb_SetRotYZ_FromParamZ_FighterDir = 0x8005EDDC;
inline constexpr u32 efLib_Cb_ftBl_SpecialLw = 0x8005F08C;
inline constexpr u32 efLib_Cb_ftJk_SpecialLw = 0x8005F270;
inline constexpr u32 efLib_Cb_ftDz_SpecialHi = 0x8005F454;
inline constexpr u32 efLib_Cb_ftCo_Bury = 0x8005F748;
inline constexpr u32 efLib_SetTevKonstColor = 0x8005F774;
inline constexpr u32 efLib_SetParamAlpha = 0x8005F864;
inline constexpr u32 efLib_SetParamGfxId = 0x8005F990;
inline constexpr u32 efLib_Cb_ApplyStoredAlpha = 0x8005FAB8;
inline constexpr u32 efLib_Cb_AccumOffset_FromParams = 0x8005FBE4;
inline constexpr u32 efLib_CreateGenerator_AppSRT_SetPos = 0x8005FCD8;
inline constexpr u32 efSync_Spawn = 0x8005FDDC;
inline constexpr u32 efAlt_Spawn = 0x80061D70;
inline constexpr u32 efAsync_Dispatch = 0x80063930;
inline constexpr u32 efAsync_LoadAsync = 0x8006729C;
inline constexpr u32 efAsync_OnLoad = 0x8006730C;
inline constexpr u32 efAsync_LoadSync = 0x8006737C;
inline constexpr u32 efAsync_QueueProcessDeferred = 0x8006744C;
inline constexpr u32 efAsync_QueueFlush = 0x80067624;
inline constexpr u32 efAsync_QueueClear = 0x80067688;
inline constexpr u32 efAsync_Spawn = 0x800676F0;
inline constexpr u32 efAsync_QueueInit = 0x80067980;

// Other subsystems' functions the effect units call.
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
inline constexpr u32 lb_8000C1C0 = 0x8000C1C0;
inline constexpr u32 lb_8000C290 = 0x8000C290;
inline constexpr u32 lb_80011C18 = 0x80011C18;
inline constexpr u32 lbArchive_InitializeDAT = 0x80016A54;
inline constexpr u32 lbArchive_80017040 = 0x80017040;
inline constexpr u32 lbDvd_800178E8 = 0x800178E8;
inline constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
inline constexpr u32 atan2f = 0x80022C30;
inline constexpr u32 Camera_RequestQuake = 0x80030E44;
inline constexpr u32 ftCo_800C0FCC = 0x800C0FCC;
inline constexpr u32 grLib_801C99C0 = 0x801C99C0;
inline constexpr u32 __va_arg = 0x80322620;
inline constexpr u32 __cvt_fp2unsigned = 0x803228C0;
inline constexpr u32 cosf = 0x80326240;
inline constexpr u32 sinf = 0x803263D4;
inline constexpr u32 OSReport = 0x803456A8;
inline constexpr u32 TUL_StateSetColorUpdate = 0x80361D6C;
inline constexpr u32 TUL_MObjGetTObj = 0x80363C38;
inline constexpr u32 TUL_JObjWalkTree = 0x8036F0F0;
inline constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
inline constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
inline constexpr u32 TUL_JObjAnimAll = 0x80370928;
inline constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
inline constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
inline constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
inline constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
inline constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
inline constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
inline constexpr u32 TUL_JObjSetDPtclCallback = 0x80373404;
inline constexpr u32 TUL_JObjSetSPtclCallback = 0x80374A80;
inline constexpr u32 TUL_MtxGetScale = 0x80379F88;
inline constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
inline constexpr u32 TUL_ObjFree = 0x8037AD20;
inline constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
inline constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
inline constexpr u32 TUL_Randf = 0x80380528;
inline constexpr u32 TUL_Randi = 0x80380580;
inline constexpr u32 __assert = 0x80388220;
inline constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
inline constexpr u32 GObj_Create = 0x803901F0;
inline constexpr u32 TUL_GObjFree = 0x80390228;
inline constexpr u32 GObj_SetupGXLink = 0x8039069C;
inline constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
inline constexpr u32 GObj_InitUserData = 0x80390B68;
inline constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
inline constexpr u32 psInitDataBankLoad = 0x803984F4;
inline constexpr u32 psInitDataBankLocate = 0x80398614;
inline constexpr u32 psInitDataBank = 0x803989A0;
inline constexpr u32 tul_80398A08 = 0x80398A08;
inline constexpr u32 tul_8039CEAC = 0x8039CEAC;
inline constexpr u32 tul_8039D1E4 = 0x8039D1E4;
inline constexpr u32 tul_8039D354 = 0x8039D354;
inline constexpr u32 tul_8039D4DC = 0x8039D4DC;
inline constexpr u32 tul_8039D688 = 0x8039D688;
inline constexpr u32 tul_8039EE24 = 0x8039EE24;
inline constexpr u32 tul_8039EFAC = 0x8039EFAC;
inline constexpr u32 tul_8039F05C = 0x8039F05C;
inline constexpr u32 tul_8039F6CC = 0x8039F6CC;
inline constexpr u32 psDispParticles = 0x803A0088;
inline constexpr u32 psInitAppSRT = 0x803A4138;
inline constexpr u32 psAddParticleAppSRT_begin = 0x803A425C;
inline constexpr u32 psAddGeneratorAppSRT_begin = 0x803A4294;
inline constexpr u32 psRemoveParticleAppSRT = 0x803A4344;

// Data.
inline constexpr u32 efLib_AllocData = 0x80458EB0;
inline constexpr u32 efLib_AnimQueue = 0x80458EE0;
inline constexpr u32 efLib_ParamTable = 0x80458F60;
inline constexpr u32 efAsync_AllocData = 0x80458FA0;
inline constexpr u32 efAsync_DatEntries = 0x803C025C;
inline constexpr u32 efLib_LoadKind = 0x804D64E8;
inline constexpr u32 efLib_EffectCount = 0x804D64EC;
inline constexpr u32 efLib_AnimCount = 0x804D64F0;
inline constexpr u32 ptclref_804D0E5C = 0x804D0E5C;
inline constexpr u32 tul_804D7900 = 0x804D7900;
inline constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
inline constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
inline constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

inline u32 bits(f32 x) { return std::bit_cast<u32>(x); }
inline f32 single(u32 w) { return std::bit_cast<f32>(w); }

// The text the assert stand-in stops with.
std::string assert_text(u32 file, u32 line, u32 expression);

// A fixture with the units registered and the stand-ins every test needs:
// __assert stops the call with assert_text; OSReport records.
std::unique_ptr<testing::PortFixture> fixture(std::initializer_list<const char*> units);

// The compiler runtime's argument fetch (class 1) as the runtime does it, and
// stand-ins of it and of the float-to-unsigned conversion that behave so.
void guest_va_arg(rt::Cpu& c);
void stub_va_arg(testing::PortFixture& f);
void stub_cvt_fp2unsigned(testing::PortFixture& f);

// Guest code for a straight-line port to find its call sites in: `copies`
// `bl` words to each callee in the order given, then one `blrl`, from the
// function's start (the return addresses are then those of these words).
void plant_calls(testing::PortFixture& f, u32 function, std::initializer_list<u32> callees, u32 copies = 4);

// A stand-in returning the given words in r3, one per call (the last again).
void stub_returning(testing::PortFixture& f, u32 addr, std::vector<u32> results);

// One call a port is expected to make: target, return address, r3 on.
struct ExpectedCall {
  u32 target, lr;
  std::vector<u32> r;
};
// Expects the calls made, but for those to `skip`, to be `want` in order.
void expect_calls(const testing::PortFixture& f, const std::vector<ExpectedCall>& want, u32 skip);

// Guest records for one test, laid out in a free RAM area.
class Scene {
 public:
  explicit Scene(testing::PortFixture& f);
  u32 alloc(u32 size);
  // A joint with the given flags, parent and children, scale 1 and no
  // rotation or translation.
  u32 joint(u32 flags = 0, u32 parent = 0);
  // A GObj with user data and attached object (kind TUL_GObj_JObjKind when an
  // object is given and joint_kind is set).
  u32 gobj(u32 user_data = 0, u32 object = 0, bool joint_kind = true);
  // An Effect of the given GObj and owner; all other fields 0.
  u32 effect(u32 gobj, u32 owner);
  // An effect with its own GObj and joint: returns the Effect.
  u32 effect_with_joint(u32 owner, u32 joint_flags = 0);
  u32 effect_joint(u32 effect);
  // Process lists 11 and 12 as chains of the given GObjs.
  void process_lists(const std::vector<u32>& list11, const std::vector<u32>& list12);
  // A VaList whose gpr count is `used` with the words in its save area (from
  // slot `used` on) and an overflow area after them.
  u32 va_list(u32 used, const std::vector<u32>& words);
  void set_vec(u32 addr, f32 x, f32 y, f32 z);
  testing::PortFixture& f;

 private:
  u32 next_;
};

inline constexpr u8 kJObjKind = 0x5A;  // an unusual attached-object kind for joints

}  // namespace korv::game::sub38_tests
