#pragma once
// The engine's entity scheduler as the tests see it from guest memory: the
// guest addresses of its functions and globals, the layouts of entities and
// processes, a set-up through the ported library initialisation, and walks
// of its lists that check every back link on the way.
#include <string>
#include <vector>

#include "sub8_engine.h"

namespace korv::game::sub8::sched {

// Functions.
inline constexpr u32 QueueProc = 0x8038FAA8;
inline constexpr u32 UnqueueProc = 0x8038FC18;
inline constexpr u32 UnlinkProcFromGObj = 0x8038FCE4;
inline constexpr u32 SetupProc = 0x8038FD54;
inline constexpr u32 RemoveProc = 0x8038FE24;
inline constexpr u32 RemoveAllProcs = 0x8038FED4;
inline constexpr u32 PReorder = 0x8038FF5C;
inline constexpr u32 CreateGObj = 0x8038FFB8;
inline constexpr u32 GObj_Create = 0x803901F0;
inline constexpr u32 GObjFree = 0x80390228;
inline constexpr u32 ChangeGObjPri = 0x8039032C;
inline constexpr u32 GXReorder = 0x8039063C;
inline constexpr u32 SetupGXLink = 0x8039069C;
inline constexpr u32 SetupGXLinkMax = 0x8039075C;
inline constexpr u32 SetupGXLinkMaxSorted = 0x803907C8;
inline constexpr u32 GXUnlink = 0x8039084C;  // TUL_GObjGXLink_8039084C
inline constexpr u32 GXMove = 0x80390908;    // TUL_GObjGXLink_80390908
inline constexpr u32 GXBefore = 0x803909D8;  // TUL_GObjGXLink_803909D8
inline constexpr u32 FindByClassifier = 0x80390A3C;
inline constexpr u32 AttachObject = 0x80390A70;
inline constexpr u32 DetachObject = 0x80390ADC;
inline constexpr u32 ReleaseObject = 0x80390B0C;
inline constexpr u32 InitUserData = 0x80390B68;
inline constexpr u32 RemoveUserData = 0x80390BE4;
inline constexpr u32 DisableProcs = 0x80390C5C;
inline constexpr u32 EnableProcs = 0x80390C84;
inline constexpr u32 UnpauseProcs = 0x80390CAC;
inline constexpr u32 MarkProcsRun = 0x80390CD4;
inline constexpr u32 RunProcs = 0x80390CFC;
inline constexpr u32 PassFlags = 0x80390EB8;
inline constexpr u32 DrawLinks = 0x80390ED0;
inline constexpr u32 DrawLastLink = 0x80390FC0;
inline constexpr u32 LObjCallback = 0x80391044;
inline constexpr u32 JObjCallback = 0x80391070;
inline constexpr u32 FogCallback = 0x803910B4;
inline constexpr u32 CameraCallback = 0x803910D8;
inline constexpr u32 Unref1 = 0x80391120;
inline constexpr u32 Unref2 = 0x803911C0;
inline constexpr u32 AddEngineKinds = 0x80391260;
inline constexpr u32 AddKindNode = 0x803912A8;
inline constexpr u32 SetInitDefaults = 0x803912E0;
inline constexpr u32 GObjInit = 0x80391304;

// Globals and guest data.
inline constexpr u32 LibInitData = 0x804CE380;
inline constexpr u32 gobj_alloc_data = 0x804CE38C;
inline constexpr u32 gobjproc_alloc_data = 0x804CE3B8;
inline constexpr u32 Delayed = 0x804CE3E4;  // TUL_GObj_DelayedProcInfo
inline constexpr u32 KindTable = 0x804D7810;
inline constexpr u32 DrawingGObj = 0x804D7814;      // TUL_GObj_804D7814
inline constexpr u32 DrawingLastGObj = 0x804D7818;  // TUL_GObj_804D7818
inline constexpr u32 CurrentGObj = 0x804D781C;
inline constexpr u32 GXTails = 0x804D7820;
inline constexpr u32 GXHeads = 0x804D7824;
inline constexpr u32 PTails = 0x804D7828;
inline constexpr u32 PHeads = 0x804D782C;
inline constexpr u32 NextProc = 0x804D7830;
inline constexpr u32 CurrentSLink = 0x804D7834;
inline constexpr u32 CurrentProc = 0x804D7838;
inline constexpr u32 RunPhase = 0x804D783C;
inline constexpr u32 ProcHeads = 0x804D7840;
inline constexpr u32 ProcList = 0x804D7844;
inline constexpr u32 FogKind = 0x804D7848;
inline constexpr u32 JObjKind = 0x804D7849;
inline constexpr u32 LightKind = 0x804D784A;
inline constexpr u32 CameraKind = 0x804D784B;
inline constexpr u32 PassTable = 0x804085F0;
inline constexpr u32 EngineKindNode = 0x80408610;
inline constexpr u32 InitDefaults = 0x80408620;
inline constexpr u32 GameInitData = 0x80479D48;  // gobj_init_data
inline constexpr u32 SkipMaskWord = 0x80479D80;

// Flags of TUL_GObj_DelayedProcInfo.
inline constexpr u8 kApplying = 0x80, kFreePending = 0x40, kRemovePending = 0x20, kReorderPending = 0x10;

// TUL_GObj offsets.
namespace g {
inline constexpr u32 classifier = 0x00, p_link = 0x02, gx_link = 0x03, p_priority = 0x04, gx_priority = 0x05;
inline constexpr u32 obj_kind = 0x06, user_data_kind = 0x07, p_next = 0x08, p_prev = 0x0C, gx_next = 0x10;
inline constexpr u32 gx_prev = 0x14, procs = 0x18, render_cb = 0x1C, gx_link_mask = 0x20, object = 0x28;
inline constexpr u32 user_data = 0x2C, user_data_remove = 0x30;
}  // namespace g

// TUL_GObjProc offsets.
namespace p {
inline constexpr u32 next_of_gobj = 0x00, next = 0x04, prev = 0x08, s_link = 0x0C, flags = 0x0D, gobj = 0x10;
inline constexpr u32 callback = 0x14;
}  // namespace p

// The units of the scheduler and the pools it takes its records from.
inline const std::vector<std::string_view> kUnits = {"tulcore/baselib/objalloc",     "tulcore/baselib/memory",
                                                     "tulcore/baselib/gobjinit",     "tulcore/baselib/gobjplink",
                                                     "tulcore/baselib/gobjproc",     "tulcore/baselib/gobj",
                                                     "tulcore/baselib/gobjgxlink",   "tulcore/baselib/gobjobject",
                                                     "tulcore/baselib/gobjuserdata", "tulcore/baselib/tul_3910"};

// Sets the library up through TUL_GObjInit on the game's record with
// p_link_max, gx_link_max and p_priority_max as given (the engine's own kind
// node with no entries, no skip mask unless given).
void init(Engine& e, u8 p_link_max, u8 gx_link_max, u8 p_priority_max, u32 skip_mask = 0);

// Word i of the table whose address is in global `table`.
u32 table_word(Engine& e, u32 table, u32 i);

// The entity list of process link p, head to tail, checking p_prev links,
// the tail word and every member's p_link; failures go to gtest.
std::vector<u32> plist(Engine& e, u32 p);
// The render list n, head to tail, with the same checks through gx_prev.
std::vector<u32> gxlist(Engine& e, u32 n);
// Priority list s, head to tail, checking prev links and s_link.
std::vector<u32> proc_list(Engine& e, u32 s);
// An entity's process chain from procs through next_of_gobj.
std::vector<u32> chain(Engine& e, u32 gobj);

// "name@addr" list texts for failure messages.
std::string names(const std::vector<u32>& addrs);

}  // namespace korv::game::sub8::sched
