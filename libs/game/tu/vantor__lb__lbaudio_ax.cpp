// The game's sound service: audio start-up, the sound banks and their loading
// into the synthesizer's three regions, sound-effect, interface and music
// requests, the volume mix, and positional sound objects with their curves.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_int64.h"

namespace korv::game::tu::u_vantor_lb_lbaudio_ax {
namespace {

namespace at {
constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lb_800195D0 = 0x800195D0;
constexpr u32 lbAudioAx_8002305C = 0x8002305C;
constexpr u32 lbAudioAx_80023090 = 0x80023090;
constexpr u32 lbAudioAx_800230C8 = 0x800230C8;
constexpr u32 lbAudioAx_80023130 = 0x80023130;
constexpr u32 lbAudioAx_80023220 = 0x80023220;
constexpr u32 fn_80023254 = 0x80023254;
constexpr u32 lbAudioAx_800233EC = 0x800233EC;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80023710 = 0x80023710;
constexpr u32 lbAudioAx_80023730 = 0x80023730;
constexpr u32 fn_80023750 = 0x80023750;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 lbAudioAx_8002392C = 0x8002392C;
constexpr u32 lbAudioAx_80023968 = 0x80023968;
constexpr u32 lbAudioAx_80023A44 = 0x80023A44;
constexpr u32 lbAudioAx_80023B24 = 0x80023B24;
constexpr u32 fn_80023ED4 = 0x80023ED4;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_800240B4 = 0x800240B4;
constexpr u32 lbAudioAx_8002411C = 0x8002411C;
constexpr u32 lbAudioAx_80024184 = 0x80024184;
constexpr u32 lbAudioAx_80024304 = 0x80024304;
constexpr u32 lbAudioAx_8002438C = 0x8002438C;
constexpr u32 lbAudioAx_800243F4 = 0x800243F4;
constexpr u32 fn_800244F4 = 0x800244F4;
constexpr u32 lbAudioAx_800245D4 = 0x800245D4;
constexpr u32 lbAudioAx_800245F4 = 0x800245F4;
constexpr u32 lbAudioAx_80024614 = 0x80024614;
constexpr u32 lbAudioAx_80024634 = 0x80024634;
constexpr u32 fn_80024654 = 0x80024654;
constexpr u32 lbAudioAx_80024B1C = 0x80024B1C;
constexpr u32 lbAudioAx_80024B58 = 0x80024B58;
constexpr u32 lbAudioAx_80024B94 = 0x80024B94;
constexpr u32 lbAudioAx_80024BD0 = 0x80024BD0;
constexpr u32 lbAudioAx_80024C08 = 0x80024C08;
constexpr u32 lbAudioAx_80024C84 = 0x80024C84;
constexpr u32 lbAudioAx_80024D50 = 0x80024D50;
constexpr u32 lbAudioAx_80024D78 = 0x80024D78;
constexpr u32 lbAudioAx_80024DC4 = 0x80024DC4;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 lbAudioAx_80024E84 = 0x80024E84;
constexpr u32 lbAudioAx_80024F08 = 0x80024F08;
constexpr u32 lbAudioAx_80024F6C = 0x80024F6C;
constexpr u32 lbAudioAx_80024FDC = 0x80024FDC;
constexpr u32 lbAudioAx_80024FF4 = 0x80024FF4;
constexpr u32 lbAudioAx_8002500C = 0x8002500C;
constexpr u32 lbAudioAx_80025038 = 0x80025038;
constexpr u32 lbAudioAx_80025064 = 0x80025064;
constexpr u32 lbAudioAx_80025098 = 0x80025098;
constexpr u32 calcPan = 0x800250A0;
constexpr u32 fn_800251EC = 0x800251EC;
constexpr u32 fn_800253D8 = 0x800253D8;
constexpr u32 fn_800256BC = 0x800256BC;
constexpr u32 fn_800259A0 = 0x800259A0;
constexpr u32 fn_800259EC = 0x800259EC;
constexpr u32 fn_80025A98 = 0x80025A98;
constexpr u32 fn_80025B44 = 0x80025B44;
constexpr u32 fn_80025CBC = 0x80025CBC;
constexpr u32 fn_80025E38 = 0x80025E38;
constexpr u32 fn_80025FAC = 0x80025FAC;
constexpr u32 fn_800262A0 = 0x800262A0;
constexpr u32 lbAudioAx_ObjFree = 0x800263B4;
constexpr u32 lbAudioAx_800263E8 = 0x800263E8;
constexpr u32 lbAudioAx_800264E4 = 0x800264E4;
constexpr u32 lbAudioAx_80026510 = 0x80026510;
constexpr u32 lbAudioAx_800265C4 = 0x800265C4;
constexpr u32 fn_80026650 = 0x80026650;
constexpr u32 fn_800267B0 = 0x800267B0;
constexpr u32 fn_800268B4 = 0x800268B4;
constexpr u32 fn_800269AC = 0x800269AC;
constexpr u32 fn_80026C04 = 0x80026C04;
constexpr u32 fn_80026E58 = 0x80026E58;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 fn_80027488 = 0x80027488;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 lbAudioAx_8002785C = 0x8002785C;
constexpr u32 lbAudioAx_80027AB0 = 0x80027AB0;
constexpr u32 lbAudioAx_80027DBC = 0x80027DBC;
constexpr u32 lbAudioAx_80027DF8 = 0x80027DF8;
constexpr u32 lbAudioAx_8002835C = 0x8002835C;
constexpr u32 lbAudioAx_8002838C = 0x8002838C;
constexpr u32 lbAudioAx_80028690 = 0x80028690;
constexpr u32 lbAudioAx_80028B2C = 0x80028B2C;
constexpr u32 lbAudioAx_80028B4C = 0x80028B4C;
constexpr u32 lbAudioAx_80028B6C = 0x80028B6C;
constexpr u32 lbAudioAx_80028B90 = 0x80028B90;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 gm_801603B0 = 0x801603B0;
constexpr u32 gm_80169370 = 0x80169370;
constexpr u32 gm_8016B184 = 0x8016B184;
constexpr u32 Camera_800307D0 = 0x800307D0;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 Stage_8022519C = 0x8022519C;
constexpr u32 it_8026B294 = 0x8026B294;
constexpr u32 __shl2i = 0x80322D30;
constexpr u32 __shr2u = 0x80322D54;
constexpr u32 strcmp = 0x803258E8;
constexpr u32 strcpy = 0x80325A50;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 AIInit = 0x803507E0;
constexpr u32 ARInit = 0x80350E9C;
constexpr u32 ARQInit = 0x803520AC;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_SynthSFXLoad = 0x803889B8;
constexpr u32 TUL_SynthSFXWaitForLoadCompletion = 0x80388B0C;
constexpr u32 TUL_SynthSFXGetPendingLoadCount = 0x80388B50;
constexpr u32 TUL_SynthSFXCancelLoad = 0x80388B60;
constexpr u32 TUL_SynthSFXAllocateBank = 0x80388CB0;
constexpr u32 TUL_SynthSFXUnloadBank = 0x80388D30;
constexpr u32 TUL_SynthSFXGroupDataRemove = 0x80388E08;
constexpr u32 TUL_SynthSFXBankDeflag = 0x80388FF0;
constexpr u32 TUL_SynthSFXBankDeflagSync = 0x80389084;
constexpr u32 TUL_SynthGetSoundMode = 0x80389094;
constexpr u32 TUL_SynthSetSoundMode = 0x803890B4;
constexpr u32 TUL_SynthSFXUpdateAllVolume = 0x8038AAB0;
constexpr u32 TUL_SynthStreamSetVolume = 0x8038B81C;
constexpr u32 TUL_AudioSFXKeyOff = 0x8038BC20;
constexpr u32 TUL_AudioSFXKeyOffAll = 0x8038BD6C;
constexpr u32 TUL_AudioSFXKeyOffTrack = 0x8038BE64;
constexpr u32 TUL_AudioSFXStartParam = 0x8038CFF4;
constexpr u32 TUL_AudioSFXSetPan = 0x8038D2B4;
constexpr u32 TUL_AudioSFXSetVolumeEx = 0x8038D3B8;
constexpr u32 TUL_AudioSFXSetPitchFid = 0x8038D4E4;
constexpr u32 TUL_AudioSFXSetMixGroup = 0x8038D914;
constexpr u32 TUL_AudioSFXCheck = 0x8038D9D8;
constexpr u32 AXDriver_8038DA70 = 0x8038DA70;
constexpr u32 AXDriver_8038DCFC = 0x8038DCFC;
constexpr u32 TUL_AudioGetAuxHeapSize = 0x8038E034;
constexpr u32 TUL_AudioSFXSetupAux = 0x8038E30C;
constexpr u32 TUL_AudioSFXGetDefaultAuxParam = 0x8038E37C;
constexpr u32 TUL_AudioInitMultiPStream = 0x8038E498;
constexpr u32 AXDriver_8038E5D4 = 0x8038E5D4;
constexpr u32 AXDriver_8038E5DC = 0x8038E5DC;
constexpr u32 TUL_AudioPStreamPauseCh = 0x8038E6C0;
constexpr u32 TUL_AudioPStreamResumeCh = 0x8038E844;
constexpr u32 TUL_AudioPStreamStartChParam = 0x8038E8EC;
constexpr u32 AXDriverStop = 0x8038E968;
constexpr u32 AXDriverPause = 0x8038E9A8;
constexpr u32 AXDriverResume = 0x8038E9E0;
constexpr u32 AXDriverCheck = 0x8038EA18;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;

// .data
constexpr u32 cur_hps_stem = 0x803BB300;
constexpr u32 cur_ssm_file = 0x803BB340;
constexpr u32 cur_hps_file = 0x803BB380;
constexpr u32 lbl_803BB3C0 = 0x803BB3C0;      // CharSoundInfo[33]
constexpr u32 s32_arr_803BB5D0 = 0x803BB5D0;  // SoundBankInfo[56]
constexpr u32 s32_arr_803BB6B0 = 0x803BB6B0;  // StageSoundInfo[111]
constexpr u32 flags_arr_803BB800 = 0x803BB800;
constexpr u32 s32_arr_803BB8D4 = 0x803BB8D4;  // BankIdRange[56]
constexpr u32 ssm_files = 0x803BBCFC;
constexpr u32 hps_files = 0x803BC314;
constexpr u32 unk_arr_803BC4A0 = 0x803BC4A0;      // CharMusicIds[33]
constexpr u32 offsets_arr_803BC4E4 = 0x803BC4E4;  // SoundBankSize[56]
constexpr u32 offsets_arr_803BC6A4 = 0x803BC6A4;  // SoundIdPair[75]
constexpr u32 lbl_803BC918$681 = 0x803BC918;      // InterfaceSoundEntry[11]
constexpr u32 lbl_803BCA24$1255 = 0x803BCA24;     // per-frame callback of each sound-object kind
constexpr u32 str_audio_us = 0x803BCA90;
constexpr u32 str_audio = 0x803BCA9C;
// .bss
constexpr u32 lbl_80433710 = 0x80433710;  // pool of sound-object records
constexpr u32 lbl_8043373C = 0x8043373C;  // delayed-sound ids
constexpr u32 lbl_80433780 = 0x80433780;  // delayed-sound countdowns
constexpr u32 lbl_804337C4 = 0x804337C4;  // bank requests
constexpr u32 lbl_804338A4 = 0x804338A4;  // requests committed by a load pass
constexpr u32 lbl_80433984 = 0x80433984;  // bank states
constexpr u32 lbl_80433A64 = 0x80433A64;  // bank load handles
constexpr u32 lbl_80433B44 = 0x80433B44;  // the banks of one group, largest first
constexpr u32 ar_stack$1962 = 0x80433C24;
constexpr u32 lbl_80433C64$1963 = 0x80433C64;
constexpr u32 lbl_80441064$1964 = 0x80441064;
// .sdata
constexpr u32 lbl_804D3870 = 0x804D3870;
constexpr u32 sound_mode = 0x804D3874;
// Language of the driver data and banks now loaded, in the form set_bank_directory returns it (1
// for US, 0 otherwise). It is -1 until the first sound reset, which makes that reset load bank 0
// as well.
constexpr u32 lbl_804D3878 = 0x804D3878;
// Stream volume setting, 0..127; divided by 127 and multiplied by lbl_804D38C0 it becomes
// synth_volume.
constexpr u32 lbl_804D387C = 0x804D387C;
constexpr u32 synth_volume = 0x804D3880;
// Setting of sound group 1, 0..127; the mix doubles it and scales it by lbl_804D38AC into the
// level lbl_804D3888.
constexpr u32 lbl_804D3884 = 0x804D3884;
constexpr u32 lbl_804D3888 = 0x804D3888;
// Setting shared by groups 2 to 8, 0..127. effect_level turns it into three levels that differ
// only in the factor applied.
constexpr u32 lbl_804D388C = 0x804D388C;
constexpr u32 lbl_804D3890 = 0x804D3890;
constexpr u32 lbl_804D3894 = 0x804D3894;
constexpr u32 lbl_804D3898 = 0x804D3898;
constexpr u32 lbl_804D389C = 0x804D389C;
constexpr u32 lbl_804D38A0 = 0x804D38A0;
constexpr u32 lbl_804D38A4 = 0x804D38A4;
constexpr u32 lbl_804D38A8 = 0x804D38A8;
constexpr u32 lbl_804D38AC = 0x804D38AC;
constexpr u32 lbl_804D38B0 = 0x804D38B0;
constexpr u32 lbl_804D38B4 = 0x804D38B4;
constexpr u32 lbl_804D38B8 = 0x804D38B8;
constexpr u32 lbl_804D38BC = 0x804D38BC;
constexpr u32 lbl_804D38C0 = 0x804D38C0;
// On/off factor of group 1, 1.0 or 0; its twin lbl_804D38C8 does the same for groups 2 to 8.
// lbAudioAx_80025064 sets both.
constexpr u32 lbl_804D38C4 = 0x804D38C4;
constexpr u32 lbl_804D38C8 = 0x804D38C8;
// Fade position, from 127 for full volume down to 0. The mix divides it by 127 and applies it to
// groups 1 to 7; group 8 and the stream are not faded by it.
constexpr u32 lbl_804D38CC = 0x804D38CC;
constexpr u32 ssm_stem_pos = 0x804D38D0;
constexpr u32 hps_stem_pos = 0x804D38D4;
// Aux send level of groups 7 and 8, read from the stage table or set directly; lbl_804D38DC keeps
// the one last sent so that an unchanged value costs no engine calls.
constexpr u32 lbl_804D38D8 = 0x804D38D8;
constexpr u32 lbl_804D38DC = 0x804D38DC;
constexpr u32 lbl_804D38E0 = 0x804D38E0;
// Pause factor of groups 4 to 8, 0.2 while the game pause is on and 1.0 otherwise; lbl_804D38E8 is
// its counterpart for group 1.
constexpr u32 lbl_804D38E4 = 0x804D38E4;
constexpr u32 lbl_804D38E8 = 0x804D38E8;
// Factor that lowers group 1 to 0.2 while either loop channel holds a handle; worked out again by
// each per-frame update.
constexpr u32 lbl_804D38EC = 0x804D38EC;
constexpr u32 lbl_804D38F0 = 0x804D38F0;
constexpr u32 lbl_804D38F4 = 0x804D38F4;
constexpr u32 to_synth_mode$880 = 0x804D3928;
// .sbss
constexpr u32 lbl_804D63F0 = 0x804D63F0;
constexpr u32 lbl_804D63F4 = 0x804D63F4;
constexpr u32 lbl_804D63F8 = 0x804D63F8;
constexpr u32 lbl_804D63FC = 0x804D63FC;
constexpr u32 lbl_804D6400 = 0x804D6400;
constexpr u32 lbl_804D6404 = 0x804D6404;
constexpr u32 debug_enabled = 0x804D6408;
// Game pause flag. While it is set the loop-channel timers and the sound queue stand still, and
// lbAudioAx_80024F6C leaves the paused groups paused.
constexpr u32 lbl_804D640C = 0x804D640C;
constexpr u32 paused = 0x804D6410;
constexpr u32 lbl_804D6414 = 0x804D6414;
constexpr u32 lbl_804D6418 = 0x804D6418;
// When 1, the next per-frame update plays the queued sounds instead of ageing them, then clears
// this flag.
constexpr u32 lbl_804D641C = 0x804D641C;
constexpr u32 lbl_804D6420 = 0x804D6420;
constexpr u32 lbl_804D6424 = 0x804D6424;
constexpr u32 lbl_804D6428 = 0x804D6428;
constexpr u32 lbl_804D642C = 0x804D642C;
constexpr u32 lbl_804D6430 = 0x804D6430;
constexpr u32 lbl_804D6434 = 0x804D6434;
// Size of the three regions together, the limit that banks_overflow tests against.
constexpr u32 lbl_804D6438 = 0x804D6438;
constexpr u32 lbl_804D643C = 0x804D643C;
constexpr u32 lbl_804D6440 = 0x804D6440;
constexpr u32 lbl_804D6444 = 0x804D6444;
// One of three totals that fn_800268B4 counts afresh and each finished load adjusts: this is the
// size of the resident banks, lbl_804D644C that of the committed ones, lbl_804D6450 that of
// committed banks still to load.
constexpr u32 lbl_804D6448 = 0x804D6448;
constexpr u32 lbl_804D644C = 0x804D644C;
constexpr u32 lbl_804D6450 = 0x804D6450;
// Filled by lbAudioAx_8002392C, which has to run before sound_list reads through it.
constexpr u32 lbl_804D6454 = 0x804D6454;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

// Unnamed texts of the unit's data.
constexpr u32 kSoundListFile = 0x803BC8FC;
constexpr u32 kSoundListSymbol = 0x803BC908;
constexpr u32 kBankOverflowReport = 0x803BCA4C;
constexpr u32 kSourceFile = 0x803BCA80;
constexpr u32 kDriverDataFile = 0x803BCAA8;
constexpr u32 kAux0SizeText = 0x803BCAB4;
constexpr u32 kAux1SizeText = 0x803BCAE4;
constexpr u32 kBankOverflowText = 0x804D3930;

// Sound ids with a meaning of their own.
constexpr i32 kNoSound = 540000;
// Together with a track this asks for the track to be keyed off instead of a sound started;
// lbAudioAx_80027AB0 takes it to mean that no sound is to be played.
constexpr i32 kStopTrack = 540001;
constexpr i32 kLastSound = 539999;

constexpr u32 kBankCount = 56;  // bank index 55 also stands for none
constexpr u32 kLoadedBanks = 55;  // the request and load loops visit 0..54
// Index 55 is a real slot in the tables, so lookups made with it read the last entry rather than
// run past the end.
constexpr u32 kNoBank = 55;
constexpr u32 kUnset = 0xFFFFFFFF;  // -1 in the per-bank words and handles

// SoundBankInfo, 4 bytes per bank.
constexpr u32 bank_group = 0x0;
// Order of loading: class 4 is picked first, then down to 0. Class 5 is never picked by
// next_bank_to_load and is left alone when loads are cancelled.
constexpr u32 load_class = 0x1;
// Order of eviction: fn_800267B0 drops rank 0 first and goes up to 4. Rank 5 is never evicted
// there and also survives the sound test's unload.
constexpr u32 evict_rank = 0x2;
constexpr u32 bank_value = 0x3;
constexpr u32 kResidentClass = 5;

// Bank states.
constexpr u32 kResident = 1;
// Set once a wait or poll has found the committed banks loaded. fn_80026E58 answers yes for this
// state only.
constexpr u32 kConfirmed = 2;

constexpr u32 kOne = 0x3F800000;       // 1.0f
constexpr u32 kMinusOne = 0xBF800000;  // -1.0f
constexpr u32 kPaused = 0x3E4CCCCD;    // 0.2f
constexpr u32 kMixShare = 0x3F6147AE;  // 0.88f
constexpr f64 k127 = 127.0;

// SoundObjectData, the user data of a sound object.
namespace sound_object {
constexpr u32 gobj = 0x04;
constexpr u32 target = 0x08;
constexpr u32 kind = 0x0C;
constexpr u32 callback = 0x10;
constexpr u32 sound = 0x14;
constexpr u32 start_volume = 0x18;
constexpr u32 end_volume = 0x1C;
constexpr u32 volume = 0x20;
constexpr u32 start_pan = 0x24;
constexpr u32 end_pan = 0x28;
constexpr u32 pan = 0x2C;
constexpr u32 handle = 0x30;
// Counts frames from 0; the object's proc raises it after the callback, so the first callback sees
// 0.
constexpr u32 elapsed = 0x34;
constexpr u32 duration = 0x38;
// A float: 1.0 keeps the sweep as computed, another value mirrors it in the directed curves.
constexpr u32 direction = 0x3C;
constexpr u32 track = 0x40;
// Set to 1 by the curves that work out the pan on their first frame only; later frames find it set
// and leave the pan as it is.
constexpr u32 once = 0x44;
// Must cover the last field, 0x44 + 4 = 72; the pool of records is set up with this size.
constexpr u32 kSize = 72;
constexpr u32 kClassifier = 23;
constexpr u32 kLink = 62;
// An object of this kind takes over the handle in its description instead of starting a sound.
constexpr u32 kAdoptingKind = 9;
}  // namespace sound_object

// SoundObjectDesc, built by the creation in its own frame.
namespace sound_desc {
// The description takes 0x2C bytes, so it ends at 0x58 and fits the 0x60-byte frame of
// lbAudioAx_800263E8.
constexpr u32 kFrameOffset = 0x2C;
// The first eight words lie in the order of the registers r3 to r10, which lets the creation copy
// them in one loop. Moving one of these fields breaks that loop.
constexpr u32 target = 0x00;
constexpr u32 kind = 0x04;
constexpr u32 sound = 0x08;
constexpr u32 start_volume = 0x0C;
constexpr u32 end_volume = 0x10;
constexpr u32 start_pan = 0x14;
constexpr u32 end_pan = 0x18;
constexpr u32 duration = 0x1C;
constexpr u32 direction = 0x20;
constexpr u32 track = 0x24;
constexpr u32 handle = 0x28;
}  // namespace sound_desc

constexpr u16 kFighterClassifier = 4;
constexpr u16 kItemClassifier = 6;

i32 sword(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
u32& r(Cpu& cpu, u32 n) { return cpu.regs.gpr[n]; }

// Per-bank words.
u32 request(u32 i) { return at::lbl_804337C4 + 4 * i; }
u32 committed(u32 i) { return at::lbl_804338A4 + 4 * i; }
u32 state(u32 i) { return at::lbl_80433984 + 4 * i; }
u32 handle(u32 i) { return at::lbl_80433A64 + 4 * i; }
u32 bank_size(Cpu& cpu, u32 i) { return word(cpu, at::offsets_arr_803BC4E4 + 8 * i); }
u32 bank_info(Cpu& cpu, u32 i, u32 field) { return rt::read8(cpu, at::s32_arr_803BB5D0 + 4 * i + field); }

// A volume or pan of the game's 0..127 scale in the engine's 0..255.
u32 engine_scale(u32 game_value) {
  // 64 gives 128 and 127 gives 254, while 200 doubles to 400 and is held at 255; a negative value
  // gives 0.
  const i32 doubled = i32(game_value * 2);
  return doubled < 0 ? 0 : doubled > 255 ? 255 : u32(doubled);
}

// A value clamped to 0..127 and doubled, as the controls of a playing sound take it.
u32 clamped_doubled(u32 value) {
  // Clamps before doubling, so the top is 254 here and not the 255 of engine_scale: 200 becomes
  // 127, then 254.
  const i32 v = i32(value);
  return 2 * u32(v < 1 ? 0 : v > 127 ? 127 : v);
}

// f1 loaded with a single, both halves, as lfs does.
void set_f1(Cpu& cpu, f64 value) { cpu.regs.fpr[1] = {value, value}; }

// Rounds through single precision, so the sums built on it match the console's float arithmetic
// rather than double arithmetic.
f64 single_of(i32 n) { return ppc::frsp(f64(n)); }
u32 truncated(f64 x) { return u32(ppc::truncate_to_i32(x)); }

// The bank of a sound id, kNoBank when none.
u32 bank_of(Cpu& cpu, u32 sound) {
  // The comparison is unsigned, so a negative id is turned away here along with ids past 539999.
  if (sound > u32(kLastSound)) return kNoBank;
  for (u32 i = 0; i < kLoadedBanks; ++i) {
    const u32 range = at::s32_arr_803BB8D4 + 8 * i;
    // Both ends of a range belong to the bank, and the first bank that fits wins.
    if (i32(sound) >= sword(cpu, range) && i32(sound) <= sword(cpu, range + 4)) return i;
  }
  return kNoBank;
}

// A bank file name behind the directory prefix of the bank path; `site`
// numbers the copy among the caller's calls of strcpy.
void name_bank_file(Cpu& cpu, u32 name, u32 site = rt::kSoleSite) {
  // Writes at the offset held in ssm_stem_pos, over the previous file name and behind the
  // directory. set_bank_directory must have run first, since it sets both the directory and the
  // offset.
  call_at_site(cpu, at::strcpy, site, {at::cur_ssm_file + word(cpu, at::ssm_stem_pos), name});
}

// The language prefix of the bank path; 1 for the US directory. Its copies
// are the first two calls of strcpy of both callers.
u32 set_bank_directory(Cpu& cpu) {
  // The result is also what callers compare with lbl_804D3878 to see whether the language changed
  // since the last load.
  if (call_args<kBody, at::lbLang_IsSavedLanguageUS>(cpu) != 0) {
    call_args<kBody, at::strcpy, 0>(cpu, at::cur_ssm_file, at::str_audio_us);
    set_word(cpu, at::ssm_stem_pos, 10);
    return 1;
  }
  call_args<kBody, at::strcpy, 1>(cpu, at::cur_ssm_file, at::str_audio);
  set_word(cpu, at::ssm_stem_pos, 7);
  return 0;
}

// Where a caller's guest code holds the calls of one bank load: the number of
// its load (and wait) among the caller's loads, and of its name copy among
// the caller's calls of strcpy.
struct BankLoadSites {
  u32 load, copy;
};

// A bank not yet resident loaded into a region and waited for, confirmed at once.
void load_bank_and_wait(Cpu& cpu, u32 bank, u32 region, BankLoadSites sites) {
  // States 1 and 2 both count as loaded. A caller that wants a bank read again has to put its
  // state back to -1 first, as reload_language_banks does.
  if (sword(cpu, state(bank)) > 0) return;
  name_bank_file(cpu, word(cpu, at::ssm_files + 4 * bank), sites.copy);
  // No completion callback is given, so this load doesn't set off the chain of fn_80026C04; the
  // wait on the next line takes its place.
  set_word(cpu, handle(bank), call_at_site(cpu, at::TUL_SynthSFXLoad, sites.load, {at::cur_ssm_file, region, 0, 0}));
  call_at_site(cpu, at::TUL_SynthSFXWaitForLoadCompletion, sites.load, {at::lb_800195D0});
  set_word(cpu, state(bank), kConfirmed);
}

// The sound driver's data of a new language, freed and read again.
void reload_driver_data(Cpu& cpu, u32 language, u32 copy_site) {
  // Stored here so that the next comparison with the saved language finds no change and skips the
  // reload.
  set_word(cpu, at::lbl_804D3878, language);
  call_args<kBody, at::AXDriver_8038DCFC>(cpu);
  name_bank_file(cpu, kDriverDataFile, copy_site);
  call_args<kBody, at::AXDriver_8038DA70>(cpu, at::cur_ssm_file, at::lb_800195D0);
}

// Forgets every bank but 0 and loads the language banks 51, 1 and 54 into
// region 1; `first` numbers the first unload, load and name copy among the
// caller's calls.
struct LanguageBankSites {
  u32 unload;
  BankLoadSites load;
};
void reload_language_banks(Cpu& cpu, LanguageBankSites first) {
  // The words are cleared before the loads below, because load_bank_and_wait passes over a bank
  // whose state is above 0. Bank 0 keeps its words; it sits in region 0, which isn't unloaded
  // here.
  for (u32 i = 1; i < kLoadedBanks; ++i) {
    set_word(cpu, handle(i), kUnset);
    set_word(cpu, request(i), kUnset);
    set_word(cpu, committed(i), kUnset);
    set_word(cpu, state(i), kUnset);
  }
  call_at_site(cpu, at::TUL_SynthSFXUnloadBank, first.unload, {1});
  // Region 2 goes as well, so the banks of the match are gone after a language change and have to
  // be requested and loaded again.
  call_at_site(cpu, at::TUL_SynthSFXUnloadBank, first.unload + 1, {2});
  const BankLoadSites l = first.load;
  load_bank_and_wait(cpu, 51, 1, l);
  load_bank_and_wait(cpu, 1, 1, {l.load + 1, l.copy + 1});
  load_bank_and_wait(cpu, 54, 1, {l.load + 2, l.copy + 2});
}

// ---- music: ids, tables and the stream

void lbAudioAx_8002305C(Cpu& cpu) {
  const u32 c = r(cpu, 3);
  // Two bytes per character, r4 choosing between them. A character past 32 gives 98, one past the
  // last music id, which lbAudioAx_80023F28 then refuses.
  r(cpu, 3) = c > 32 ? 98 : rt::read8(cpu, at::unk_arr_803BC4A0 + 2 * c + r(cpu, 4));
}

void lbAudioAx_80023090(Cpu& cpu) {
  const u32 m = r(cpu, 3);
  // The byte is sign-extended, so a flag of 0xFF comes back as -1. An id past 97 gives 0.
  r(cpu, 3) = m > 97 ? 0 : u32(i32(i8(rt::read8(cpu, at::flags_arr_803BB800 + m))));
}

// ---- sound ids and banks

void lbAudioAx_800230C8(Cpu& cpu) {
  // Writes the first and last sound id of a bank through the pointers in r4 and r5; either may be
  // null and is then skipped. Returns 0 on success and 1 for a bank past 54, in which case nothing
  // is written.
  const u32 b = r(cpu, 3), first = r(cpu, 4), last = r(cpu, 5);
  if (b > 54) {
    r(cpu, 3) = 1;
    return;
  }
  const u32 range = at::s32_arr_803BB8D4 + 8 * b;
  if (first != 0) set_word(cpu, first, word(cpu, range));
  if (last != 0) set_word(cpu, last, word(cpu, range + 4));
  r(cpu, 3) = 0;
}

void lbAudioAx_80023130(Cpu& cpu) { r(cpu, 3) = bank_of(cpu, r(cpu, 3)); }

void lbAudioAx_80023220(Cpu& cpu) {
  const u32 b = r(cpu, 3);
  // Bank 55, the answer of bank_of for an unknown sound, is caught by the test and gives 0, so the
  // two can be chained.
  r(cpu, 3) = b > 54 ? 0 : u32(i32(i8(bank_info(cpu, b, bank_value))));
}

// The banks of one group by decreasing size, into lbl_80433B44; the frame's
// array marks the banks placed.
void fn_80023254(Cpu& cpu) {
  // Insertion by repeated scans: for position j each unplaced bank of the group that is larger
  // than the entry there is put in front of it, and the tail moves one place down. With sizes 10,
  // 30, 20 the first scan makes 30, 10 and the second puts 20 between them.
  rt::Frame frame = rt::frame_enter(cpu, 256);
  const i32 group = i32(r(cpu, 3));
  const u32 placed = cpu.regs.gpr[1] + 20;
  auto list = [](u32 i) { return at::lbl_80433B44 + 4 * i; };
  for (u32 i = 0; i < kBankCount; ++i) {
    // The filler is bank 55, so its size entry is what a bank must exceed to be listed at all;
    // positions beyond the group keep 55.
    set_word(cpu, list(i), kNoBank);
    set_word(cpu, placed + 4 * i, 0);
  }
  for (u32 j = 0; j < kBankCount; ++j) {
    for (u32 d = 0; d < kBankCount; ++d) {
      if (i32(i8(bank_info(cpu, d, bank_group))) != group) continue;
      if (word(cpu, placed + 4 * d) != 0) continue;
      const u32 e = word(cpu, list(j));
      // Equal sizes don't displace each other, so among equals the lower bank number comes first.
      if (bank_size(cpu, e) >= bank_size(cpu, d)) continue;
      // Moves from the end towards j, so that no entry is overwritten before it has been copied.
      for (u32 k = kBankCount - 1; k > j; --k) set_word(cpu, list(k), word(cpu, list(k - 1)));
      set_word(cpu, list(j), d);
      set_word(cpu, placed + 4 * d, 1);
    }
  }
}

// Swaps a sound for its counterpart in bank 33 when that bank is confirmed,
// and back when it is not.
void lbAudioAx_800233EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 s = r(cpu, 3);
  // Only a confirmed bank 33 counts. A bank that has loaded but was not yet confirmed still makes
  // the sound fall back to its original.
  const u32 loaded = call_args<kBody, at::fn_80026E58>(cpu, 33);
  // Looks for the id in one word of the pairs and takes the other; an id without a pair stays as
  // it is.
  auto swap = [&](u32 from, u32 to) {
    for (u32 i = 0; i < 74; ++i) {
      const u32 pair = at::offsets_arr_803BC6A4 + 8 * i;
      if (word(cpu, pair + from) == s) {
        s = word(cpu, pair + to);
        return;
      }
    }
  };
  if (loaded == 1) {
    const u32 b = bank_of(cpu, s);
    // 0x2FC0 has bits 6 to 11 and 13 set, so the banks concerned are 6..11, 13 and 15..31; banks
    // 12 and 14 are left out.
    if ((b >= 15 && b <= 31) || (b <= 13 && ((0x2FC0u >> b) & 1) != 0)) swap(0, 4);
  } else if (bank_of(cpu, s) == 33) {
    swap(4, 0);
  }
  r(cpu, 3) = s;
}

// ---- sound-effect requests

void lbAudioAx_80023694(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::TUL_AudioSFXKeyOffAll>(cpu);
  // Returns -1, the value of an empty handle, so a caller can store the result straight over the
  // handle it held.
  r(cpu, 3) = kUnset;
}

void lbAudioAx_800236B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::TUL_AudioSFXKeyOff>(cpu, r(cpu, 3));
  // The result replaces the handle the caller passed in: -1 stands for no sound.
  r(cpu, 3) = kUnset;
}

// Stops the music and forgets its path.
void stop_music(Cpu& cpu) {
  call_args<kBody, at::AXDriverStop>(cpu);
  set_word(cpu, at::lbl_804D6418, 0);
  // The empty path can't match a real one, so lbAudioAx_80023F28 will start the same piece again
  // after a stop instead of taking it as still playing.
  rt::write8(cpu, at::cur_hps_stem, 0);
}

void lbAudioAx_800236DC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  stop_music(cpu);
  r(cpu, 3) = kUnset;
}

void lbAudioAx_80023710(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::TUL_AudioSFXCheck>(cpu, r(cpu, 3));
}

void lbAudioAx_80023730(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::AXDriverCheck>(cpu);
}

void fn_80023750(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Only volume and pan are converted, 127 to 254 and 64 to 128; the sound id, track and group go
  // on in r3, r6 and r7 as they came.
  r(cpu, 4) = engine_scale(r(cpu, 4));
  r(cpu, 5) = engine_scale(r(cpu, 5));
  call_through(cpu, at::TUL_AudioSFXStartParam, 5);
}

void lbAudioAx_800237A8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  u32 s = r(cpu, 3), v = 0, p = 128;
  // Ids from 540001 up become the no-sound id at volume 0 and centre pan. 540000 itself takes the
  // other branch and keeps the caller's volume and pan.
  if (i32(s) >= kStopTrack) {
    s = kNoSound;
  } else {
    v = engine_scale(r(cpu, 4));
    p = engine_scale(r(cpu, 5));
  }
  call_args<kBody, at::TUL_AudioSFXStartParam>(cpu, s, v, p, 0, 7);
}

void lbAudioAx_80023870(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 s = r(cpu, 3), track = r(cpu, 6);
  // Without a track a stop request has nothing to key off, so ids from 540001 up turn into the
  // silent no-sound request here.
  if (track == 0) {
    if (i32(s) >= kStopTrack)
      call_args<kBody, at::fn_80023750, 0>(cpu, kNoSound, 0, 64, 0, 7);
    else
      call_args<kBody, at::fn_80023750, 1>(cpu, s, r(cpu, 4), r(cpu, 5), 0, 7);
    return;
  }
  // With a track, 540001 keys off what plays on it and returns -1; no new sound is started.
  if (s == u32(kStopTrack)) {
    call_args<kBody, at::TUL_AudioSFXKeyOffTrack>(cpu, track);
    r(cpu, 3) = kUnset;
    return;
  }
  call_args<kBody, at::TUL_AudioSFXStartParam>(cpu, s, engine_scale(r(cpu, 4)), engine_scale(r(cpu, 5)), track, 7);
}

// ---- sound lists of the sound test

void lbAudioAx_8002392C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The 0 closes the variable list of destination and symbol pairs.
  set_args(cpu, {kSoundListFile, at::lbl_804D6454, kSoundListSymbol, 0});
  // In the PowerPC calling convention a condition bit tells a variadic function whether float
  // arguments were passed; there are none, so it is cleared.
  clear_float_args_flag(cpu);
  call_through(cpu, at::lbArchive_LoadSymbols, 4);
}

// The address of sound list k, from the list array chosen by the language
// setting and the saved language.
u32 sound_list(Cpu& cpu, u32 k) {
  const u32 setting_us = call_args<kBody, at::lbLang_IsSettingUS>(cpu);
  const u32 saved_us = call_args<kBody, at::lbLang_IsSavedLanguageUS>(cpu);
  // Offset of the list array by setting and saved language: 4 when both are US, 12 for the setting
  // alone, 8 for the saved language alone, 0 for neither.
  const u32 o = setting_us != 0 ? (saved_us != 0 ? 4 : 12) : (saved_us != 0 ? 8 : 0);
  return word(cpu, word(cpu, word(cpu, at::lbl_804D6454) + o) + 4 * k);
}

void lbAudioAx_80023968(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 at_word = sound_list(cpu, r(cpu, 3));
  u32 count = 0;
  for (;;) {
    // The terminator 540000 is counted too and taken off at the end: a list of two sounds stops at
    // count 3 and returns 2.
    ++count;
    if (sword(cpu, at_word) == kNoSound) break;
    at_word += 4;
  }
  r(cpu, 3) = count - 1;
}

void lbAudioAx_80023A44(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 position = r(cpu, 4);
  // The position isn't compared with the length, so it has to stay below the count from
  // lbAudioAx_80023968.
  r(cpu, 3) = word(cpu, sound_list(cpu, r(cpu, 3)) + 4 * position);
}

// Plays a sound of the sound test, loading its bank into region 2 first.
void lbAudioAx_80023B24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 s = r(cpu, 3);
  const u32 b = bank_of(cpu, s);
  // A sound whose bank has load class 5 skips the whole loading step and doesn't silence what is
  // already playing.
  if (bank_info(cpu, b, load_class) != kResidentClass) {
    // Everything is keyed off before region 2 is unloaded, because a playing sound may be using
    // the samples held there.
    call_args<kBody, at::TUL_AudioSFXKeyOffAll>(cpu);
    if (word(cpu, state(b)) != kConfirmed) {
      call_args<kBody, at::TUL_SynthSFXUnloadBank>(cpu, 2);
      for (u32 i = 0; i < kLoadedBanks; ++i) {
        // The unload above emptied region 2, so the words of the other banks must be forgotten
        // with it; banks of rank 5 are treated as still loaded.
        if (bank_info(cpu, i, evict_rank) == 5) continue;
        set_word(cpu, request(i), kUnset);
        set_word(cpu, committed(i), kUnset);
        set_word(cpu, state(i), kUnset);
        set_word(cpu, handle(i), kUnset);
      }
      name_bank_file(cpu, word(cpu, at::ssm_files + 4 * b));
      set_word(cpu, handle(b), call_args<kBody, at::TUL_SynthSFXLoad>(cpu, at::cur_ssm_file, 2, 0, 0));
      call_args<kBody, at::TUL_SynthSFXWaitForLoadCompletion>(cpu, at::lb_800195D0);
      // Confirmed directly, since the load has been waited for. The same sound can then be played
      // again without another load.
      set_word(cpu, state(b), kConfirmed);
    }
  }
  // 254 and 128 are full volume and the centre, 127 and 64 on the game's scale.
  call_args<kBody, at::TUL_AudioSFXStartParam>(cpu, s, 254, 128, 0, 7);
}

// ---- music streams

void fn_80023ED4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The volume is doubled and held to 0..255, so the 127 passed by lbAudioAx_80023F28 becomes 254.
  // The third argument is held to 0..8.
  const i32 v = i32(r(cpu, 4) * 2);
  const i32 q = i32(r(cpu, 5));
  r(cpu, 4) = v <= 0 ? 0 : v >= 255 ? 255 : u32(v);
  r(cpu, 5) = q <= 0 ? 0 : q >= 8 ? 8 : u32(q);
  call_through(cpu, at::TUL_AudioPStreamStartChParam, 3);
}

void lbAudioAx_80023F28(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 m = r(cpu, 3);
  // The result is 1 when no new stream starts: unknown id, empty path or a piece already playing.
  // It is 0 after a start.
  r(cpu, 3) = 1;
  if (m > 97) return;
  // The wanted path is built in cur_hps_file and compared with cur_hps_stem, which despite its
  // name holds the full path of the piece now playing.
  call_args<kBody, at::strcpy, 0>(cpu, at::cur_hps_file + word(cpu, at::hps_stem_pos), word(cpu, at::hps_files + 4 * m));
  if (rt::read8(cpu, at::cur_hps_file) == 0) {
    r(cpu, 3) = 1;
    return;
  }
  // The same piece asked for again goes on playing and isn't started over.
  if (call_args<kBody, at::strcmp>(cpu, at::cur_hps_stem, at::cur_hps_file) == 0) {
    r(cpu, 3) = 1;
    return;
  }
  // The stop has to come before the copy below, because it clears the first byte of cur_hps_stem.
  stop_music(cpu);
  call_args<kBody, at::strcpy, 1>(cpu, at::cur_hps_stem, at::cur_hps_file);
  call_args<kBody, at::fn_80023ED4>(cpu, at::cur_hps_stem, 127, 1);
  r(cpu, 3) = 0;
}

// ---- interface sounds and fixed-parameter requests

void lbAudioAx_80024030(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 n = r(cpu, 3);
  if (i32(n) >= 11) return;
  // Each entry is three words: sound id, track and group. An index of 11 or more is ignored.
  const u32 entry = at::lbl_803BC918$681 + 12 * n;
  const u32 s = word(cpu, entry), track = word(cpu, entry + 4), group = word(cpu, entry + 8);
  call_args<kBody, at::TUL_AudioSFXStartParam>(cpu, s, 254, 128, track, group);
}

template <u32 Group>
void play_in_group(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::TUL_AudioSFXStartParam>(cpu, r(cpu, 3), 254, 128, 0, Group);
}

// Groups 5, 6 and 8 are, like group 7 of the plain requests, among those the game pause holds, so
// sounds started through these entries stop with the game.
void lbAudioAx_800240B4(Cpu& cpu) { play_in_group<5>(cpu); }
void lbAudioAx_8002411C(Cpu& cpu) { play_in_group<6>(cpu); }

// The track of the sounds that have one of their own.
u32 voice_track(u32 s, u32 requested) {
  // A fixed track means that a later request for the same sound goes to the same track. Sounds not
  // listed get 0, no track.
  switch (s) {
    case 84: return 23;
    case 86: return 9;
    case 87: return 8;
    case 88: return 7;
    case 89: return 12;
    case 90: return 11;
    case 91: return 10;
    case 101: return 16;
    case 102: return 17;
    case 103: return 18;
    case 111: return 13;
    case 112: return 14;
    case 113: return 15;
    case 302: return 24;
    // Sound 525 is the one that uses the caller's track; -1 from the caller counts as no track.
    case 525: return requested == kUnset ? 0 : requested;
    default: return 0;
  }
}

void lbAudioAx_80024184(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 s = r(cpu, 3);
  const u32 track = voice_track(s, r(cpu, 6));
  call_args<kBody, at::TUL_AudioSFXStartParam>(cpu, s, engine_scale(r(cpu, 4)), engine_scale(r(cpu, 5)), track, 7);
}

void lbAudioAx_80024304(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  u32 s = r(cpu, 3), track = 0;
  // Unsigned, so 138, 139 and 140 pass and an id below 138 wraps round to a large number and
  // fails. All three play as 139 on track 22.
  if (s - 138 < 3) {
    s = 139;
    track = 22;
  }
  call_args<kBody, at::TUL_AudioSFXStartParam>(cpu, s, 254, 128, track, 7);
}

void lbAudioAx_8002438C(Cpu& cpu) { play_in_group<8>(cpu); }

// Tracks of the sounds 510000..510033.
constexpr u8 kTracksFrom510000[34] = {230, 229, 208, 202, 210, 228, 205, 202, 203, 202, 227, 216,
                                      207, 215, 202, 226, 225, 202, 224, 209, 223, 222, 221, 202,
                                      220, 204, 219, 218, 206, 217, 214, 213, 212, 211};

void lbAudioAx_800243F4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 s = r(cpu, 3);
  const u32 k = s - 510000;
  // Unsigned as well: an id below 510000 wraps past 33 and gets 202, while 510000 gets 230 and
  // 510033 gets 211.
  const u32 track = k > 33 ? 202 : kTracksFrom510000[k];
  call_args<kBody, at::TUL_AudioSFXStartParam>(cpu, s, 254, 128, track, 7);
}

// ---- volume settings and the mix update

// Both loop channels off.
void loop_channels_off(Cpu& cpu) {
  // Only the handles and timers are reset. Nothing is keyed off, so a caller that wants a running
  // loop to stop has to key off tracks 5 and 6 itself, as lbAudioAx_80024C84 does.
  set_word(cpu, at::lbl_804D38F0, kUnset);
  set_word(cpu, at::lbl_804D38F4, kUnset);
  set_word(cpu, at::lbl_804D6430, 0);
  set_word(cpu, at::lbl_804D6434, 0);
}

// No pause, full factors, no music id, no loop-channel requests.
void clear_pauses_and_channels(Cpu& cpu) {
  set_word(cpu, at::lbl_804D640C, 0);
  set_word(cpu, at::paused, 0);
  // The two pause factors and the loop-channel factor go back to 1.0 together with the flags, as
  // the mix reads the factors and not the flags.
  for (const u32 a : {at::lbl_804D38E4, at::lbl_804D38E8, at::lbl_804D38EC}) set_word(cpu, a, kOne);
  for (const u32 a :
       {at::lbl_804D6414, at::lbl_804D6418, at::lbl_804D6420, at::lbl_804D6424, at::lbl_804D6428, at::lbl_804D642C})
    set_word(cpu, a, 0);
  loop_channels_off(cpu);
}

// Puts the mix into its starting state: settings at 127, factors at 1.0, and the last-sent levels
// at 0. It sends nothing itself; lbAudioAx_80028690 follows it with a forced mix update that does.
void fn_800244F4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  for (const u32 a :
       {at::lbl_804D387C, at::lbl_804D3884, at::lbl_804D388C, at::lbl_804D3894, at::lbl_804D389C, at::lbl_804D38A4})
    set_word(cpu, a, 127);
  set_word(cpu, at::lbl_804D38D8, 1);
  for (const u32 a :
       {at::lbl_804D38C0, at::lbl_804D38AC, at::lbl_804D38B0, at::lbl_804D38B4, at::lbl_804D38B8, at::lbl_804D38BC})
    set_word(cpu, a, kOne);
  clear_pauses_and_channels(cpu);
  for (const u32 a :
       {at::lbl_804D641C, at::lbl_804D63F4, at::lbl_804D63F8, at::lbl_804D63FC, at::lbl_804D6400, at::lbl_804D6404})
    set_word(cpu, a, 0);
  set_word(cpu, at::synth_volume, kOne);
  for (const u32 a : {at::lbl_804D3888, at::lbl_804D3890, at::lbl_804D3898, at::lbl_804D38A0, at::lbl_804D38A8})
    set_word(cpu, a, 127);
  set_word(cpu, at::lbl_804D63F0, 0);
  set_word(cpu, at::lbl_804D38CC, 127);
  call_args<kBody, at::gm_801603B0>(cpu);
}

template <i32 High>
void set_clamped(Cpu& cpu, u32 global) {
  const i32 v = i32(r(cpu, 3));
  // The clamped value goes both into the setting and back in r3. The engine isn't told here; the
  // next mix update notices the change and sends it.
  const u32 clamped = v < 1 ? 0 : v > High ? u32(High) : u32(v);
  set_word(cpu, global, clamped);
  r(cpu, 3) = clamped;
}

void lbAudioAx_800245D4(Cpu& cpu) { set_clamped<127>(cpu, at::lbl_804D387C); }
void lbAudioAx_800245F4(Cpu& cpu) { set_clamped<127>(cpu, at::lbl_804D388C); }
void lbAudioAx_80024614(Cpu& cpu) { set_clamped<127>(cpu, at::lbl_804D3884); }
// This one sets the aux send level, whose range is 0..255, not a volume of 0..127.
void lbAudioAx_80024634(Cpu& cpu) { set_clamped<255>(cpu, at::lbl_804D38D8); }

// A group level: the product truncated as fctiwz does, its low byte kept.
u32 level_of(f64 product) { return truncated(product) & 0xFF; }

// The level of sound-effect groups: factor x (0.88 x twice the setting).
u32 effect_level(Cpu& cpu, u32 factor) {
  // With a setting of 127 the share is 0.88 x 254 = 223.52: a factor of 1.0 gives level 223, and
  // the pause factor of 0.2 gives 44.
  const f64 share = ppc::fmuls(ppc::single_to_double(kMixShare), single_of(2 * sword(cpu, at::lbl_804D388C)));
  return level_of(ppc::fmuls(f32_at(cpu, factor), share));
}

// Sends a group level to the given groups when forced or changed; each
// group has a call of its own, `first` numbering the first among the mix
// update's.
void send_level(Cpu& cpu, bool force, u32 sent, u32 level, std::initializer_list<u32> groups, u32 first) {
  // Both `sent` and `level` are addresses of globals. The sent value is stored after the calls, so
  // the next frame with the same level makes none.
  if (!force && word(cpu, sent) == word(cpu, level)) return;
  u32 site = first;
  for (const u32 g : groups)
    call_at_site(cpu, at::TUL_SynthSFXUpdateAllVolume, site++, {word(cpu, level) & 0xFF, 4, g});
  set_word(cpu, sent, word(cpu, level));
}

// The mix update: stream volume, group levels and the aux send level from the
// settings and factors, each sent when forced or changed.
void fn_80024654(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // 1 sends everything whether changed or not, as the reset needs; the per-frame update passes 0.
  const bool force = r(cpu, 3) == 1;
  store_f32(cpu, at::synth_volume,
            ppc::fmuls(ppc::fdivs(single_of(sword(cpu, at::lbl_804D387C)), k127), f32_at(cpu, at::lbl_804D38C0)));
  const f64 sent_volume = f32_at(cpu, at::lbl_804D63F0);
  // Written as a negated equality, so a value that isn't a number counts as changed.
  if (force || !(sent_volume == f32_at(cpu, at::synth_volume))) {
    set_f1(cpu, f32_at(cpu, at::synth_volume));
    call_through(cpu, at::TUL_SynthStreamSetVolume, 0);
    store_f32(cpu, at::lbl_804D63F0, f32_at(cpu, at::synth_volume));
  }
  // 127 gives 1.0 and 64 gives about 0.504.
  const f64 fade = ppc::fdivs(single_of(sword(cpu, at::lbl_804D38CC)), k127);
  store_f32(cpu, at::lbl_804D38B0, f32_at(cpu, at::lbl_804D38C8));
  // Groups 2 and 3 take the on/off factor and the fade but no pause factor, so the game pause
  // doesn't lower them.
  store_f32(cpu, at::lbl_804D38B4, ppc::fmuls(f32_at(cpu, at::lbl_804D38C8), fade));
  set_word(cpu, at::lbl_804D3898, effect_level(cpu, at::lbl_804D38B4));
  send_level(cpu, force, at::lbl_804D63FC, at::lbl_804D3898, {2, 3}, 0);
  // Groups 4 to 7 take the pause factor on top of the fade. The factor is stored first because
  // effect_level reads it back from its global.
  store_f32(cpu, at::lbl_804D38B8,
            ppc::fmuls(fade, ppc::fmuls(f32_at(cpu, at::lbl_804D38C8), f32_at(cpu, at::lbl_804D38E4))));
  set_word(cpu, at::lbl_804D38A0, effect_level(cpu, at::lbl_804D38B8));
  send_level(cpu, force, at::lbl_804D6400, at::lbl_804D38A0, {4, 5, 6, 7}, 2);
  // Group 8 takes the pause factor but not the fade, so it stays audible while the rest fades out.
  store_f32(cpu, at::lbl_804D38BC, ppc::fmuls(f32_at(cpu, at::lbl_804D38C8), f32_at(cpu, at::lbl_804D38E4)));
  set_word(cpu, at::lbl_804D38A8, effect_level(cpu, at::lbl_804D38BC));
  send_level(cpu, force, at::lbl_804D6404, at::lbl_804D38A8, {8}, 6);
  const f64 loop = f32_at(cpu, at::lbl_804D38EC);
  const f64 music = ppc::fmuls(f32_at(cpu, at::lbl_804D38C4), f32_at(cpu, at::lbl_804D38E8));
  // Group 1 is the product of four factors: fade, loop channels, on/off and pause. With a loop
  // channel active during a pause it drops to 0.2 x 0.2 = 0.04.
  store_f32(cpu, at::lbl_804D38AC, ppc::fmuls(fade, ppc::fmuls(loop, music)));
  set_word(cpu, at::lbl_804D3888,
           level_of(ppc::fmuls(f32_at(cpu, at::lbl_804D38AC), single_of(2 * sword(cpu, at::lbl_804D3884)))));
  // Group 1 doesn't take the 0.88 share, so its full level is 254 against the 223 of the others.
  send_level(cpu, force, at::lbl_804D63F4, at::lbl_804D3888, {1}, 7);
  set_word(cpu, at::lbl_804D38E0, word(cpu, at::lbl_804D38D8));
  if (force || word(cpu, at::lbl_804D38DC) != word(cpu, at::lbl_804D38E0)) {
    // Groups 5 and 6 get a fixed 32 whatever the setting; only groups 8 and 7 follow lbl_804D38D8.
    call_args<kBody, at::TUL_AudioSFXSetMixGroup, 0>(cpu, 5, 1, 32);
    call_args<kBody, at::TUL_AudioSFXSetMixGroup, 1>(cpu, 6, 1, 32);
    call_args<kBody, at::TUL_AudioSFXSetMixGroup, 2>(cpu, 8, 1, u32(i32(i8(word(cpu, at::lbl_804D38D8)))));
    call_args<kBody, at::TUL_AudioSFXSetMixGroup, 3>(cpu, 7, 1, u32(i32(i8(word(cpu, at::lbl_804D38D8)))));
    set_word(cpu, at::lbl_804D38DC, word(cpu, at::lbl_804D38E0));
  }
}

// ---- controls of a playing sound

void lbAudioAx_80024B1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::TUL_AudioSFXSetPan>(cpu, r(cpu, 3), clamped_doubled(r(cpu, 4)));
}

void lbAudioAx_80024B58(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::TUL_AudioSFXSetVolumeEx>(cpu, r(cpu, 3), clamped_doubled(r(cpu, 4)));
}

void lbAudioAx_80024B94(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const i32 pitch = i32(r(cpu, 4));
  // Holds the pitch to -1200..1200, ends included: -1500 becomes -1200 and 1199 stays.
  const i32 clamped = pitch < -1199 ? -1200 : pitch > 1199 ? 1200 : pitch;
  call_args<kBody, at::TUL_AudioSFXSetPitchFid>(cpu, r(cpu, 3), u32(clamped));
}

// ---- output mode

void lbAudioAx_80024BD0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 mode = call_args<kBody, at::TUL_SynthGetSoundMode>(cpu);
  // Refreshes the cached mode, which lbAudioAx_80024C08 compares against, then returns 0 for mode
  // 1 and 1 for any other mode.
  set_word(cpu, at::sound_mode, mode);
  r(cpu, 3) = mode == 1 ? 0 : 1;
}

void lbAudioAx_80024C08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 setting = r(cpu, 3);
  if (setting > 1) {
    r(cpu, 3) = 0;
    return;
  }
  // The setting, 0 or 1, is an index into a table of engine modes and not the mode itself.
  const u32 mode = word(cpu, at::to_synth_mode$880 + 4 * setting);
  // The mode is already in force, so this reports success without calling the engine.
  if (word(cpu, at::sound_mode) == mode) {
    r(cpu, 3) = 1;
    return;
  }
  set_word(cpu, at::sound_mode, mode);
  if (mode > 1) {
    r(cpu, 3) = 0;
    return;
  }
  call_args<kBody, at::TUL_SynthSetSoundMode>(cpu, mode);
  r(cpu, 3) = 1;
}

// ---- resets of the mix

// One engine call per sound group, in the order given, each a call of its
// own in the guest code; `first` numbers the first among the caller's calls
// of the target.
void each_group(Cpu& cpu, u32 target, std::initializer_list<u32> groups, u32 first = 0) {
  u32 site = first;
  for (const u32 g : groups) {
    // The argument is loaded anew for each call, because r3 need not survive the engine call
    // before it.
    set_args(cpu, {g});
    call_through(cpu, target, 1, site++);
  }
}

// The sound groups the game pause holds, in the order they are paused and resumed.
constexpr std::initializer_list<u32> kPausedGroups = {5, 6, 8, 7};

void resume_paused_groups(Cpu& cpu, u32 first = 0) {
  each_group(cpu, at::TUL_AudioPStreamResumeCh, kPausedGroups, first);
}

void lbAudioAx_80024C84(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Forgets the loop-channel handles, so the loops can no longer be stopped by handle; the two
  // calls below stop them by their tracks, 5 for channel A and 6 for channel B.
  clear_pauses_and_channels(cpu);
  call_args<kBody, at::TUL_AudioSFXKeyOffTrack, 0>(cpu, 5);
  call_args<kBody, at::TUL_AudioSFXKeyOffTrack, 1>(cpu, 6);
  set_word(cpu, at::lbl_804D641C, 0);
  for (const u32 a :
       {at::lbl_804D38C0, at::lbl_804D38AC, at::lbl_804D38B0, at::lbl_804D38B4, at::lbl_804D38B8, at::lbl_804D38BC})
    set_word(cpu, a, kOne);
  // Clearing the pause flag doesn't by itself wake the groups held by a pause, so they are resumed
  // here.
  resume_paused_groups(cpu);
  set_word(cpu, at::lbl_804D38D8, 1);
  set_word(cpu, at::lbl_804D38CC, 127);
}

void lbAudioAx_80024D50(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::lbAudioAx_80024C84>(cpu);
  // Set after the reset, which clears it. The next per-frame update then plays the sounds still in
  // the queue.
  set_word(cpu, at::lbl_804D641C, 1);
}

void lbAudioAx_80024D78(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 k = r(cpu, 3);
  const u32 stage = call_args<kBody, at::Stage_80225194>(cpu);
  const u32 s = call_args<kBody, at::Stage_8022519C>(cpu, stage);
  // A stage entry has three bytes. Byte 0 is its bank and byte 1 the send level a match starts
  // with; k picks the byte to use now.
  set_word(cpu, at::lbl_804D38D8, rt::read8(cpu, at::s32_arr_803BB6B0 + 3 * s + k));
}

// ---- the delayed-sound queue

constexpr u32 kQueued = 16;

u32 queued_sound(u32 i) { return at::lbl_8043373C + 4 * i; }
u32 queued_countdown(u32 i) { return at::lbl_80433780 + 4 * i; }

void lbAudioAx_80024DC4(Cpu& cpu) {
  const u32 s = r(cpu, 3);
  // A sound already waiting has its countdown set back to 10 and doesn't take a second slot.
  for (u32 i = 0; i < kQueued; ++i) {
    if (word(cpu, queued_sound(i)) == s) {
      set_word(cpu, queued_countdown(i), 10);
      return;
    }
  }
  // A new sound takes the first free slot; when all 16 are taken it is dropped without a sign to
  // the caller.
  for (u32 i = 0; i < kQueued; ++i) {
    if (sword(cpu, queued_sound(i)) == kNoSound) {
      set_word(cpu, queued_sound(i), s);
      set_word(cpu, queued_countdown(i), 10);
      return;
    }
  }
}

// ---- pausing

void lbAudioAx_80024E50(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 p = r(cpu, 3);
  // Stops or resumes the music stream only. The game pause in lbAudioAx_80024E84 has a flag of its
  // own.
  set_word(cpu, at::paused, p);
  if (p != 0)
    call_args<kBody, at::AXDriverPause>(cpu);
  else
    call_args<kBody, at::AXDriverResume>(cpu);
}

void lbAudioAx_80024E84(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 p = r(cpu, 3);
  set_word(cpu, at::lbl_804D640C, p);
  if (p != 0) {
    // Here group 1 and groups 4 to 8 are lowered to 0.2 through the mix, while groups 5 to 8 are
    // also held still. The volume change reaches the engine with the next mix update.
    set_word(cpu, at::lbl_804D38E4, kPaused);
    set_word(cpu, at::lbl_804D38E8, kPaused);
    each_group(cpu, at::TUL_AudioPStreamPauseCh, kPausedGroups);
    return;
  }
  set_word(cpu, at::lbl_804D38E4, kOne);
  set_word(cpu, at::lbl_804D38E8, kOne);
  resume_paused_groups(cpu);
}

void lbAudioAx_80024F08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The stream is muted in the engine without touching synth_volume, which is how
  // lbAudioAx_80024F6C can bring the old volume back.
  set_f1(cpu, 0.0);
  call_through(cpu, at::TUL_SynthStreamSetVolume, 0);
  each_group(cpu, at::TUL_AudioPStreamPauseCh, {2, 3, 4, 5, 6, 7, 8, 9});
}

void lbAudioAx_80024F6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_f1(cpu, f32_at(cpu, at::synth_volume));
  call_through(cpu, at::TUL_SynthStreamSetVolume, 0);
  each_group(cpu, at::TUL_AudioPStreamResumeCh, {2, 3, 4, 9});
  // If the game is paused as well, groups 5 to 8 stay held until lbAudioAx_80024E84 resumes them.
  if (word(cpu, at::lbl_804D640C) == 0) resume_paused_groups(cpu, 4);
}

// ---- loop-channel requests

void lbAudioAx_80024FDC(Cpu& cpu) {
  // Each request for channel A raises its count and starts the timer afresh at 510 frames. The
  // loop ends when the count is released to 0 or when the timer runs out, whichever comes first.
  set_word(cpu, at::lbl_804D6430, 510);
  set_word(cpu, at::lbl_804D6420, word(cpu, at::lbl_804D6420) + 1);
}

void lbAudioAx_80024FF4(Cpu& cpu) {
  // Channel B works like channel A, but with a timer of 480 frames.
  set_word(cpu, at::lbl_804D6434, 480);
  set_word(cpu, at::lbl_804D6424, word(cpu, at::lbl_804D6424) + 1);
}

void lbAudioAx_8002500C(Cpu& cpu) {
  const i32 n = i32(r(cpu, 3));
  if (n <= 0) return;
  // Gives back n requests of channel A: 3 requests less 2 leave 1 and the loop goes on. Giving
  // back too many stops at 0, so later requests aren't swallowed by a debt.
  set_word(cpu, at::lbl_804D6420, word(cpu, at::lbl_804D6420) - u32(n));
  if (sword(cpu, at::lbl_804D6420) <= 0) set_word(cpu, at::lbl_804D6420, 0);
}

void lbAudioAx_80025038(Cpu& cpu) {
  const i32 n = i32(r(cpu, 3));
  if (n <= 0) return;
  // The same release for channel B.
  set_word(cpu, at::lbl_804D6424, word(cpu, at::lbl_804D6424) - u32(n));
  if (sword(cpu, at::lbl_804D6424) < 0) set_word(cpu, at::lbl_804D6424, 0);
}

void lbAudioAx_80025064(Cpu& cpu) {
  // r3 switches group 1 and r4 groups 2 to 8. Being factors, they leave the player's volume
  // settings untouched.
  set_word(cpu, at::lbl_804D38C4, r(cpu, 3) != 0 ? kOne : 0);
  set_word(cpu, at::lbl_804D38C8, r(cpu, 4) != 0 ? kOne : 0);
}

void lbAudioAx_80025098(Cpu& cpu) { set_word(cpu, at::debug_enabled, r(cpu, 3)); }

// ---- pan and volume curves of sound objects

// The sweep from the smaller of a and b to the larger over T frames, at t;
// 64 when a equals b.
u32 sweep(i32 t, i32 frames, i32 a, i32 b) {
  if (a == b) return 64;
  // The order of a and b doesn't matter: the sweep runs upwards from the smaller one. With a =
  // 127, b = 27 and t = 15 of 60 frames it gives 27 + 15 x 100 / 60 = 52.
  const f64 lo = single_of(a < b ? a : b);
  const f64 hi = single_of(a < b ? b : a);
  // Past the last frame the sweep stays at the larger value.
  const i32 m = t < frames ? t : frames;
  f64 x = ppc::fadds(lo, ppc::fdivs(ppc::fmuls(single_of(m), ppc::fsubs(hi, lo)), single_of(frames)));
  if (x < 0.0) x = 0.0;
  if (x > k127) x = k127;
  return truncated(x);
}

// The sweep mirrored about the centre; 63 when a equals b.
u32 mirrored_sweep(i32 t, i32 frames, i32 a, i32 b) { return a == b ? 63 : 127 - sweep(t, frames, a, b); }

// The sound object's record, 0 for a null object or record.
u32 sound_record(Cpu& cpu, u32 gobj) { return gobj == 0 ? 0 : word(cpu, gobj + tul_gobj::user_data); }

struct SweepArgs {
  i32 t, frames, a, b;
};
SweepArgs sweep_args(Cpu& cpu, u32 rec) {
  namespace so = sound_object;
  const i32 t = sword(cpu, rec + so::elapsed);
  const i32 frames = sword(cpu, rec + so::duration);
  const i32 a = sword(cpu, rec + so::start_pan);
  return {t, frames, a, sword(cpu, rec + so::end_pan)};
}

// A record doesn't normally hold 0 here: fn_80025FAC replaces a direction of 0 by 1.0 or -1.0 at
// random.
bool keeps_direction(Cpu& cpu, u32 rec) { return f32_at(cpu, rec + sound_object::direction) == 1.0; }

void calcPan(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  r(cpu, 3) = sweep(i32(r(cpu, 3)), i32(r(cpu, 4)), i32(r(cpu, 5)), i32(r(cpu, 6)));
}

// The pan of a target across the camera's view; 1 when there is no fighter
// or item to follow.
void fn_800251EC(Cpu& cpu) {
  namespace so = sound_object;
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const u32 g = r(cpu, 3);
  // 1 is the answer that makes fn_800262A0 free the object when this runs as its callback; the
  // success path at the end returns 0.
  r(cpu, 3) = 1;
  if (sound_record(cpu, g) == 0) return;
  const u32 sp = cpu.regs.gpr[1];
  const u32 position = sp + 0x20, right = sp + 0x2C, centre = sp + 0x30, left = sp + 0x34;
  call_args<kBody, at::Camera_800307D0>(cpu, left, centre, right);
  const u32 rec = word(cpu, g + tul_gobj::user_data);
  // Set again because the camera call may have overwritten r3.
  r(cpu, 3) = 1;
  if (rec == 0) return;
  const u32 target = word(cpu, rec + so::target);
  if (target == 0) return;
  const u16 classifier = rt::read16(cpu, target + tul_gobj::classifier);
  // The first halfword of the test decides which module can give the position; a target of another
  // class can't be followed.
  if (classifier == kItemClassifier) {
    call_args<kBody, at::it_8026B294>(cpu, target, position);
  } else if (classifier == kFighterClassifier) {
    call_args<kBody, at::ftLib_GetPos>(cpu, target, position);
  } else {
    set_word(cpu, position + 8, 0);
    set_word(cpu, position + 4, 0);
    set_word(cpu, position, 0);
    r(cpu, 3) = 1;
    return;
  }
  const f64 x = f32_at(cpu, position);
  const f64 l = f32_at(cpu, left), c = f32_at(cpu, centre), rr = f32_at(cpu, right);
  f64 pan = 64.0;
  // The strict order of left, centre and right keeps both divisors below from being 0. A target
  // outside the view, or a view without width, gets the centre pan 64.
  if (l < c && c < rr && l < x && x < rr) {
    if (c < x) {
      const i32 limit = sword(cpu, rec + so::end_pan);
      // The end pan is the value reached at the right edge. With 100 and a target halfway out the
      // pan is 64 + 36 x 0.5 = 82; an end pan of 64 or less leaves it centred.
      if (limit >= 65)
        pan = ppc::fadds(64.0,
                         ppc::fabs(ppc::fmuls(single_of(limit - 64), ppc::fdivs(ppc::fsubs(x, c), ppc::fsubs(rr, c)))));
    } else if (x < c) {
      const i32 limit = sword(cpu, rec + so::start_pan);
      // The start pan is the value at the left edge: with 20 and a target halfway out the pan is
      // 64 - 44 x 0.5 = 42. A start pan above 63 leaves it centred.
      if (limit <= 63)
        pan = ppc::fsubs(64.0,
                         ppc::fabs(ppc::fmuls(single_of(64 - limit), ppc::fdivs(ppc::fsubs(c, x), ppc::fsubs(c, l)))));
    }
  }
  set_word(cpu, rec + so::pan, truncated(pan));
  r(cpu, 3) = 0;
}

// The pan sweeps run every frame: plain, mirrored, or mirrored unless the
// direction is exactly 1.0.
enum class PanCurve : u8 { plain, mirrored, directed };

void sweep_pan(Cpu& cpu, PanCurve curve) {
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 rec = sound_record(cpu, r(cpu, 3));
  // 0 tells the object's proc to go on; this curve never ends the object, which is left to the
  // timer.
  r(cpu, 3) = 0;
  if (rec == 0) return;
  const bool plain = curve == PanCurve::plain || (curve == PanCurve::directed && keeps_direction(cpu, rec));
  const SweepArgs s = sweep_args(cpu, rec);
  set_word(cpu, rec + sound_object::pan,
           plain ? sweep(s.t, s.frames, s.a, s.b) : mirrored_sweep(s.t, s.frames, s.a, s.b));
}

// One function for two guest addresses, fn_800253D8 and fn_800256BC, as the table at the end
// shows.
void directed_sweep(Cpu& cpu) { sweep_pan(cpu, PanCurve::directed); }

void fn_800259A0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 g = r(cpu, 3);
  const u32 rec = sound_record(cpu, g);
  if (rec != 0 && word(cpu, rec + sound_object::once) == 0) {
    // Marked before the lookup, so a target that can't be found isn't tried again on later frames.
    set_word(cpu, rec + sound_object::once, 1);
    call_args<kBody, at::fn_800251EC>(cpu, g);
  }
  // Replaces the result of fn_800251EC, so a lost target leaves the sound at its first pan instead
  // of freeing the object.
  r(cpu, 3) = 0;
}

// The directed sweep on the first frame only, through calcPan. One host
// function serves two guest copies, so the call finds its site from the
// running copy's code.
void directed_sweep_once(Cpu& cpu) {
  namespace so = sound_object;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 g = r(cpu, 3);
  u32 rec = sound_record(cpu, g);
  r(cpu, 3) = 0;
  if (rec == 0 || word(cpu, rec + so::once) != 0) return;
  // On this first frame the timer is normally 0, so the pan is fixed at the smaller end: for 20
  // and 100 that is 20, or 127 - 20 = 107 when mirrored.
  set_word(cpu, rec + so::once, 1);
  rec = word(cpu, g + tul_gobj::user_data);
  if (rec == 0) {
    r(cpu, 3) = 0;
    return;
  }
  const bool keep = keeps_direction(cpu, rec);
  const SweepArgs s = sweep_args(cpu, rec);
  // The kept direction's call comes first where the code calls from each branch.
  const u32 pan = call_at_site(cpu, at::calcPan, keep ? 0 : 1, {u32(s.t), u32(s.frames), u32(s.a), u32(s.b)});
  set_word(cpu, rec + so::pan, keep ? pan : 127 - pan);
  r(cpu, 3) = 0;
}

void fn_80025B44(Cpu& cpu) { sweep_pan(cpu, PanCurve::plain); }
void fn_80025CBC(Cpu& cpu) { sweep_pan(cpu, PanCurve::mirrored); }

// The volume sweep: from the start volume up, or from the end volume down.
void fn_80025E38(Cpu& cpu) {
  namespace so = sound_object;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 rec = sound_record(cpu, r(cpu, 3));
  r(cpu, 3) = 0;
  if (rec == 0) return;
  const i32 t = sword(cpu, rec + so::elapsed), frames = sword(cpu, rec + so::duration);
  // Past its duration the volume is simply full.
  if (t > frames) {
    set_word(cpu, rec + so::volume, 127);
    return;
  }
  const i32 start = sword(cpu, rec + so::start_volume), end = sword(cpu, rec + so::end_volume);
  // For a rising sweep from 0 to 100, frame 30 of 60 gives a ratio of 0.5 and a volume of 50.
  const f64 ratio = ppc::fdivs(single_of(t), single_of(frames));
  f64 span = ppc::fsubs(single_of(end), single_of(start));
  if (span < 0.0) span = ppc::fneg(span);
  const u32 k = truncated(ppc::fmuls(ratio, span));
  set_word(cpu, rec + so::volume, start < end ? u32(start) + k : u32(end) - k);
}

// ---- sound objects

void clamp_timer(Cpu& cpu, u32 rec) {
  namespace so = sound_object;
  // Negative times become 0, including -1, which the proc would otherwise read as no time limit.
  // An object given a negative duration is therefore freed at the end of its first frame.
  if (sword(cpu, rec + so::elapsed) < 0) set_word(cpu, rec + so::elapsed, 0);
  if (sword(cpu, rec + so::duration) < 0) set_word(cpu, rec + so::duration, 0);
}

// Fills a new sound object's record from its description and starts or
// adopts its sound.
void fn_80025FAC(Cpu& cpu) {
  namespace so = sound_object;
  namespace sd = sound_desc;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 g = r(cpu, 3), rec = r(cpu, 4), d = r(cpu, 5);
  // Does nothing unless object, record and description are all there.
  if (rec == 0 || g == 0 || d == 0) return;
  set_word(cpu, rec + so::gobj, g);
  set_word(cpu, rec + so::target, word(cpu, d + sd::target));
  set_word(cpu, rec + so::kind, word(cpu, d + sd::kind));
  set_word(cpu, rec + so::sound, word(cpu, d + sd::sound));
  set_word(cpu, rec + so::elapsed, 0);
  set_word(cpu, rec + so::duration, word(cpu, d + sd::duration));
  const f64 direction = f32_at(cpu, d + sd::direction);
  // A direction of 0 asks for a random side; the choice is made once and kept in the record.
  if (direction == 0.0) {
    const u32 coin = call_args<kBody, at::TUL_Randi>(cpu, 2);
    set_word(cpu, rec + so::direction, coin == 0 ? kOne : kMinusOne);
  } else {
    store_f32(cpu, rec + so::direction, direction);
  }
  set_word(cpu, rec + so::track, word(cpu, d + sd::track));
  set_word(cpu, rec + so::start_volume, word(cpu, d + sd::start_volume));
  set_word(cpu, rec + so::end_volume, word(cpu, d + sd::end_volume));
  set_word(cpu, rec + so::start_pan, word(cpu, d + sd::start_pan));
  set_word(cpu, rec + so::end_pan, word(cpu, d + sd::end_pan));
  set_word(cpu, rec + so::once, 0);
  set_word(cpu, rec + so::volume, 127);
  set_word(cpu, rec + so::pan, 64);
  // The kind is the index into the callback table, so it must be one the table covers.
  set_word(cpu, rec + so::callback, word(cpu, at::lbl_803BCA24$1255 + 4 * word(cpu, rec + so::kind)));
  // -1 until a sound is started or adopted; the proc sends no pan or volume for such an object.
  set_word(cpu, rec + so::handle, kUnset);
  // Equal ends mean a constant volume, so the sound starts at it and not at the default 127.
  if (word(cpu, rec + so::kind) <= 9 && word(cpu, rec + so::start_volume) == word(cpu, rec + so::end_volume))
    set_word(cpu, rec + so::volume, word(cpu, rec + so::start_volume));
  const u32 kind = word(cpu, rec + so::kind);
  if (kind == so::kAdoptingKind) {
    clamp_timer(cpu, rec);
    // The sound is already playing and was started by someone else; this object only steers it
    // from here on.
    set_word(cpu, rec + so::handle, word(cpu, d + sd::handle));
    return;
  }
  if (kind > 9) return;
  clamp_timer(cpu, rec);
  // Read back after the steps above, so the sound starts with the record's volume and its centre
  // pan; the first callback then moves it.
  const u32 s = word(cpu, rec + so::sound), v = word(cpu, rec + so::volume), p = word(cpu, rec + so::pan);
  const u32 track = word(cpu, rec + so::track);
  u32 h;
  if (track == 0) {
    h = i32(s) <= kNoSound ? call_args<kBody, at::fn_80023750, 0>(cpu, s, v, p, 0, 7)
                           : call_args<kBody, at::fn_80023750, 1>(cpu, kNoSound, 0, 64, 0, 7);
  } else if (s == u32(kStopTrack)) {
    call_args<kBody, at::TUL_AudioSFXKeyOffTrack>(cpu, track);
    h = kUnset;
  } else {
    h = call_args<kBody, at::fn_80023750, 2>(cpu, s, v, p, track, 7);
  }
  set_word(cpu, rec + so::handle, h);
}

u32 clamp_127(u32 value) {
  const i32 v = i32(value);
  // Doubled by its callers, this gives the engine 0..254.
  return v <= 0 ? 0 : v >= 127 ? 127 : u32(v);
}

// The per-frame proc of a sound object: its kind's callback, then pan and
// volume to the sound, then the timer.
void fn_800262A0(Cpu& cpu) {
  namespace so = sound_object;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 g = r(cpu, 3);
  const u32 rec = sound_record(cpu, g);
  if (rec == 0) return;
  const u32 callback = word(cpu, rec + so::callback);
  // An object without a callback is passed over entirely: its timer doesn't run either, so it
  // isn't freed here.
  if (callback == 0) return;
  r(cpu, 3) = g;
  call_pointer_from<kBody>(cpu, callback);
  // The callback ends the object by returning 1. The return after the free is needed, since
  // freeing the object gives its record back to the pool.
  if (r(cpu, 3) == 1) {
    call_args<kBody, at::TUL_GObjFree, 0>(cpu, g);
    return;
  }
  if (word(cpu, rec + so::handle) != kUnset) {
    // Sent after the callback, so a pan or volume worked out this frame is heard this frame.
    call_args<kBody, at::TUL_AudioSFXSetPan>(cpu, word(cpu, rec + so::handle), 2 * clamp_127(word(cpu, rec + so::pan)));
    call_args<kBody, at::TUL_AudioSFXSetVolumeEx>(cpu, word(cpu, rec + so::handle),
                                                  2 * clamp_127(word(cpu, rec + so::volume)));
  }
  const u32 t = word(cpu, rec + so::elapsed);
  // -1 in the timer or the duration switches off the time limit.
  if (t != kUnset) {
    const u32 d = word(cpu, rec + so::duration);
    if (d != kUnset) {
      // With a duration of 60 the object lives through frames 0 to 59 and is freed on the call
      // that finds 60. The sound isn't keyed off here and may play on.
      if (i32(t) >= i32(d)) {
        call_args<kBody, at::TUL_GObjFree, 1>(cpu, g);
        return;
      }
      if (d == 0) {
        call_args<kBody, at::TUL_GObjFree, 2>(cpu, g);
        return;
      }
    }
  }
  set_word(cpu, rec + so::elapsed, word(cpu, rec + so::elapsed) + 1);
}

void lbAudioAx_ObjFree(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 rec = r(cpu, 3);
  // Handed to GObj_InitUserData as the destructor of the record, so freeing the object is enough
  // to return the record to the pool.
  if (rec != 0) call_args<kBody, at::TUL_ObjFree>(cpu, at::lbl_80433710, rec);
}

// Creates a sound object: r3 target, r4 kind, r5 sound, r6/r7 start and end
// volume, r8/r9 start and end pan, r10 duration, f1 direction, then the track
// and an adopted handle on the stack.
void lbAudioAx_800263E8(Cpu& cpu) {
  namespace sd = sound_desc;
  constexpr u32 kFrame = 0x60;
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  // Refuses the no-sound and stop ids before anything is allocated, so there is nothing to undo.
  if (i32(r(cpu, 5)) > kLastSound) {
    r(cpu, 3) = 0;
    return;
  }
  const u32 sp = cpu.regs.gpr[1];
  const u32 d = sp + sd::kFrameOffset;
  for (u32 n = 3; n <= 10; ++n) set_word(cpu, d + 4 * (n - 3), r(cpu, n));
  set_word(cpu, d + sd::direction, ppc::stfs_bits(cpu.regs.fpr[1].ps0));
  // The PowerPC convention puts the ninth word argument 8 bytes above the caller's stack pointer,
  // which is this frame's base plus its size.
  set_word(cpu, d + sd::track, word(cpu, sp + kFrame + 8));
  set_word(cpu, d + sd::handle, word(cpu, sp + kFrame + 12));
  const u32 g = call_args<kBody, at::GObj_Create>(cpu, sound_object::kClassifier, sound_object::kLink, 0);
  if (g == 0) {
    r(cpu, 3) = 0;
    return;
  }
  const u32 rec = call_args<kBody, at::TUL_ObjAlloc>(cpu, at::lbl_80433710);
  if (rec == 0) {
    // The record isn't attached yet, so the object is freed alone and the failure is reported as
    // 0.
    call_args<kBody, at::TUL_GObjFree>(cpu, g);
    r(cpu, 3) = 0;
    return;
  }
  call_args<kBody, at::GObj_InitUserData>(cpu, g, sound_object::kClassifier, at::lbAudioAx_ObjFree, rec);
  call_args<kBody, at::TUL_GObj_SetupProc>(cpu, g, at::fn_800262A0, 23);
  // Runs last, when the object owns the record; from here on freeing the object cleans up both.
  call_args<kBody, at::fn_80025FAC>(cpu, g, rec, d);
  r(cpu, 3) = g;
}

void lbAudioAx_800264E4(Cpu& cpu) {
  const u32 rec = sound_record(cpu, r(cpu, 3));
  // -1 for a null object or one without a record, the same as for an object whose sound never
  // started.
  r(cpu, 3) = rec == 0 ? kUnset : word(cpu, rec + sound_object::handle);
}

// The first sound object on its process link.
u32 first_sound_object(Cpu& cpu) { return word(cpu, word(cpu, at::TUL_GObjPLinkHead) + 4 * sound_object::kLink); }

void lbAudioAx_80026510(Cpu& cpu) {
  namespace so = sound_object;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 target = r(cpu, 3);
  if (target == 0) {
    r(cpu, 3) = 0;
    return;
  }
  u32 stopped = 0;
  for (u32 g = first_sound_object(cpu); g != 0;) {
    const u32 rec = word(cpu, g + tul_gobj::user_data);
    // The link is read before the object may be freed below, since it can't be read from a freed
    // object.
    const u32 next = word(cpu, g + tul_gobj::p_next);
    if (rec != 0 && word(cpu, rec + so::target) == target) {
      // The sound is keyed off first, because freeing the object alone would leave it playing.
      if (word(cpu, rec + so::handle) != kUnset)
        call_args<kBody, at::TUL_AudioSFXKeyOff>(cpu, word(cpu, rec + so::handle));
      call_args<kBody, at::TUL_GObjFree>(cpu, g);
      ++stopped;
    }
    g = next;
  }
  // 1 when at least one object was stopped, 0 for none and for a null target.
  r(cpu, 3) = stopped != 0 ? 1 : 0;
}

void lbAudioAx_800265C4(Cpu& cpu) {
  namespace so = sound_object;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  save_gpr(cpu, 31, 0x24);
  const u32 target = r(cpu, 3), wanted = r(cpu, 4);
  u32 result = 0;
  for (u32 g = first_sound_object(cpu); g != 0; g = word(cpu, g + tul_gobj::p_next)) {
    const u32 rec = word(cpu, g + tul_gobj::user_data);
    if (rec == 0 || word(cpu, rec + so::target) != target) continue;
    const u32 h = word(cpu, rec + so::handle);
    // Both target and handle have to match, so other sounds of the same target go on.
    if (h == kUnset || h != wanted) continue;
    call_args<kBody, at::TUL_AudioSFXKeyOff>(cpu, h);
    call_args<kBody, at::TUL_GObjFree>(cpu, g);
    result = 1;
    // Leaves at once, as the loop would otherwise read the next link from the freed object.
    break;
  }
  restore_gpr(cpu, 31, 0x24);
  r(cpu, 3) = result;
}

// ---- the bank loader

// The next committed bank to load, load class 4 first; -1 when none.
u32 next_bank_to_load(Cpu& cpu) {
  // Starts at 4, so banks of class 5 are never chosen; within a class the lower bank number goes
  // first. A bank with a state is skipped, which is how the chain of loads comes to its end.
  for (i32 c = 4; c >= 0; --c)
    for (u32 i = 0; i < kLoadedBanks; ++i)
      if (bank_info(cpu, i, load_class) == u32(c) && word(cpu, committed(i)) == 1 && word(cpu, state(i)) == kUnset)
        return i;
  return kUnset;
}

void fn_80026650(Cpu& cpu) { r(cpu, 3) = next_bank_to_load(cpu); }

// Memory short for the committed banks: bank memory below the resident ones
// plus those still to load.
bool banks_overflow(Cpu& cpu) {
  // With a limit of 100, 70 resident and 40 still to load the need is 110, an overflow; dropping a
  // resident bank of 10 just clears it.
  return word(cpu, at::lbl_804D6438) < word(cpu, at::lbl_804D6450) + word(cpu, at::lbl_804D6448);
}

void fn_800267B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  // With nothing to load no room is needed, and banks of earlier matches stay in memory for reuse.
  if (word(cpu, at::lbl_804D6450) == 0) return;
  for (u32 k = 0; k < 5; ++k) {
    // The overflow test comes before each bank, so eviction stops as soon as the rest fits.
    for (u32 i = 0; banks_overflow(cpu) && i < kLoadedBanks; ++i) {
      // A committed bank is kept even if its rank is due, since this very pass needs it.
      if (word(cpu, state(i)) == kUnset || bank_info(cpu, i, evict_rank) != k || word(cpu, committed(i)) != kUnset)
        continue;
      call_args<kBody, at::TUL_SynthSFXGroupDataRemove>(cpu, word(cpu, handle(i)));
      set_word(cpu, handle(i), kUnset);
      set_word(cpu, state(i), kUnset);
      // The total has to fall with each eviction, as the loop condition reads it.
      set_word(cpu, at::lbl_804D6448, word(cpu, at::lbl_804D6448) - bank_size(cpu, i));
    }
  }
  call_args<kBody, at::TUL_SynthSFXBankDeflag>(cpu, 2);
  call_args<kBody, at::TUL_SynthSFXBankDeflagSync>(cpu);
}

void add_to(Cpu& cpu, u32 global, u32 amount) { set_word(cpu, global, word(cpu, global) + amount); }

void fn_800268B4(Cpu& cpu) {
  // Counts from nothing, so it must run after the requests are committed and before fn_800267B0
  // uses the sums. For a committed resident bank of 10, a committed missing one of 20 and an
  // unused resident one of 5, the sums are 30, 20 and 15.
  set_word(cpu, at::lbl_804D6450, 0);
  set_word(cpu, at::lbl_804D644C, 0);
  set_word(cpu, at::lbl_804D6448, 0);
  for (u32 i = 0; i < kLoadedBanks; ++i) {
    const bool wanted = word(cpu, committed(i)) != kUnset;
    const bool resident = word(cpu, state(i)) != kUnset;
    const u32 size = bank_size(cpu, i);
    if (wanted) add_to(cpu, at::lbl_804D644C, size);
    if (wanted && !resident) add_to(cpu, at::lbl_804D6450, size);
    if (resident) add_to(cpu, at::lbl_804D6448, size);
  }
}

void fn_800269AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  if (call_args<kBody, at::TUL_SynthSFXGetPendingLoadCount, 0>(cpu) == 0) return;
  for (u32 i = 0; i < kLoadedBanks; ++i) {
    // A handle without a state marks a load that was started and hasn't finished; only these are
    // cancelled.
    if (bank_info(cpu, i, load_class) == kResidentClass || word(cpu, handle(i)) == kUnset ||
        word(cpu, state(i)) != kUnset)
      continue;
    // The cancel may fail at first, so it is repeated up to 64 times. The words are cleared either
    // way, and the pending count below catches a load that couldn't be cancelled.
    for (u32 tries = 0; tries < 64; ++tries)
      if (call_args<kBody, at::TUL_SynthSFXCancelLoad>(cpu, word(cpu, handle(i))) == 1) break;
    set_word(cpu, handle(i), kUnset);
    set_word(cpu, state(i), kUnset);
  }
  if (call_args<kBody, at::TUL_SynthSFXGetPendingLoadCount, 1>(cpu) == 0) return;
  // Some load is still under way. It is left to finish, then region 2 is emptied, since the bank
  // it brought in no longer has an owner.
  call_args<kBody, at::TUL_SynthSFXWaitForLoadCompletion>(cpu, at::lb_800195D0);
  call_args<kBody, at::TUL_SynthSFXUnloadBank>(cpu, 2);
  for (u32 i = 0; i < kLoadedBanks; ++i) {
    if (bank_info(cpu, i, load_class) == kResidentClass) continue;
    // After the unload the banks outside class 5 have to be read again, whatever state they had.
    set_word(cpu, state(i), kUnset);
    set_word(cpu, handle(i), kUnset);
  }
}

// Starts the load of a bank into region 2, chained by the completion callback.
void start_bank_load(Cpu& cpu, u32 bank) {
  name_bank_file(cpu, word(cpu, at::ssm_files + 4 * bank));
  // The handle is kept because the completion gets only the handle and finds the bank by it.
  set_word(cpu, handle(bank), call_args<kBody, at::TUL_SynthSFXLoad>(cpu, at::cur_ssm_file, 2, at::fn_80026C04, 0));
}

// The completion of a bank load: the bank is resident, the next one starts.
void fn_80026C04(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 h = r(cpu, 3);
  // -1 matches no bank; the totals stay as they are, but the chain still goes on below.
  if (h != kUnset) {
    for (u32 i = 0; i < kLoadedBanks; ++i) {
      if (word(cpu, handle(i)) != h) continue;
      const u32 size = bank_size(cpu, i);
      // Set before the next bank is looked for, or next_bank_to_load would pick this one again.
      set_word(cpu, state(i), kResident);
      set_word(cpu, at::lbl_804D644C, word(cpu, at::lbl_804D644C) - size);
      set_word(cpu, at::lbl_804D6450, word(cpu, at::lbl_804D6450) - size);
      // The size moves from the part still to load to the resident part, so the sum tested by
      // banks_overflow doesn't change as loads finish.
      add_to(cpu, at::lbl_804D6448, size);
      break;
    }
  }
  const u32 next = next_bank_to_load(cpu);
  if (next != kUnset) start_bank_load(cpu, next);
}

void fn_80026E58(Cpu& cpu) { r(cpu, 3) = word(cpu, state(r(cpu, 3))) == kConfirmed ? 1 : 0; }

// ---- bank selection and load passes

// The banks of the families named by the flag bits.
u64 family_mask(u32 flags) {
  // Bit n stands for bank n. Family 0 is banks 0, 1, 51 and 54, family 1 is 2..5, family 2 is
  // 6..33 and 55, family 3 is 34..49 and 53, family 4 is 50 and 52. Flags of 12 thus name families
  // 2 and 3.
  constexpr u64 kFamilies[5] = {0x0048000000000003ull, 0x000000000000003Cull, 0x00800003FFFFFFC0ull,
                                0x0023FFFC00000000ull, 0x0014000000000000ull};
  u64 mask = 0;
  for (u32 bit = 0; bit < 5; ++bit)
    if ((flags >> bit) & 1) mask |= kFamilies[bit];
  return mask;
}

u64 character_banks(Cpu& cpu, u32 c) {
  // A character past 32 has no banks, so an empty player slot adds nothing to the mask.
  if (c > 32) return 0;
  const u32 info = at::lbl_803BB3C0 + 16 * c;
  // The mask is stored high word first, at 8 and 12 of a 16-byte entry.
  return (u64(word(cpu, info + 8)) << 32) | word(cpu, info + 12);
}

void lbAudioAx_80026E84(Cpu& cpu) { set_r3_r4(cpu, character_banks(cpu, r(cpu, 3))); }

// 1 << bank through the guest's 64-bit shift.
u64 bank_bit(Cpu& cpu, u32 bank) {
  call_args<kBody, at::__shl2i>(cpu, 0, 1, bank);
  // The shift leaves its result in r3 and r4, so a caller may also return it without a further
  // step.
  return r3_r4(cpu);
}

void lbAudioAx_80026EBC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 s = call_args<kBody, at::Stage_8022519C>(cpu, r(cpu, 3));
  // A stage index past 110 lies outside the table and counts as having no bank.
  const u32 b = s > 110 ? kNoBank : rt::read8(cpu, at::s32_arr_803BB6B0 + 3 * s);
  if (b == kNoBank) {
    set_r3_r4(cpu, 0);
    return;
  }
  // The result is already in r3 and r4, where this function returns it.
  bank_bit(cpu, b);
}

// mask >> 1 through the guest's 64-bit shift.
// `site` numbers the shift among the caller's, in the order of its loop.
u64 shifted_down(Cpu& cpu, u64 mask, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::__shr2u, site, {u32(mask >> 32), u32(mask), 1});
  return r3_r4(cpu);
}

void lbAudioAx_80026F2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  u64 m = family_mask(r(cpu, 3));
  for (u32 i = 0; i < kLoadedBanks; ++i) {
    // Withdraws the requests of the chosen families; banks already loaded stay until a load pass
    // needs their room.
    if (m & 1) set_word(cpu, request(i), kUnset);
    m = shifted_down(cpu, m);
  }
}

void lbAudioAx_8002702C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // An addition, not an OR: a bank among 0, 1, 51 and 54 already set carries.
  u64 a = ((u64(r(cpu, 5)) << 32) | r(cpu, 6)) + 0x0048000000000003ull;
  u64 b = family_mask(r(cpu, 3));
  for (u32 i = 0; i < kLoadedBanks; ++i) {
    // A bank must be in both the mask and the chosen families; requests set earlier are left in
    // place, so calls add up.
    if ((a & b) & 1) set_word(cpu, request(i), 1);
    b = shifted_down(cpu, b, 0);
    a = shifted_down(cpu, a, 1);
  }
}

void lbAudioAx_80027168(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Takes back old confirmations, so lbAudioAx_800233EC doesn't count on bank 33 until this pass
  // has been confirmed.
  for (u32 i = 0; i < kLoadedBanks; ++i)
    if (bank_info(cpu, i, load_class) != kResidentClass && word(cpu, state(i)) == kConfirmed)
      set_word(cpu, state(i), kResident);
  u32 wanted = 0;
  for (u32 i = 0; i < kLoadedBanks; ++i)
    if (bank_info(cpu, i, load_class) != kResidentClass && word(cpu, request(i)) != kUnset) ++wanted;
  // Without a request outside class 5 the pass ends here, and loads already under way aren't
  // disturbed.
  if (wanted == 0) return;
  // Old loads are cancelled before the new set is committed; otherwise their completions would
  // change the totals counted below.
  call_args<kBody, at::fn_800269AC>(cpu);
  // From here on the loader works from this copy, so requests made while it runs wait for the next
  // pass.
  for (u32 j = 0; j < kLoadedBanks; ++j) set_word(cpu, committed(j), word(cpu, request(j)));
  call_args<kBody, at::fn_800268B4>(cpu);
  call_args<kBody, at::fn_800267B0>(cpu);
  // Still too large after eviction: the committed banks alone don't fit, which is a fault in the
  // choice of banks and stops the game.
  if (banks_overflow(cpu)) {
    r(cpu, 3) = kBankOverflowReport;
    clear_float_args_flag(cpu);
    call_through(cpu, at::OSReport, 1);
    call_args<kBody, at::__assert>(cpu, kSourceFile, 3507, kBankOverflowText);
  }
  // Starts one bank only. Each completion starts the next, so the function returns while the loads
  // go on, and fn_80027488 or lbAudioAx_80027648 tells when they are done.
  const u32 e = call_args<kBody, at::fn_80026650>(cpu);
  if (e != kUnset) start_bank_load(cpu, e);
}

// The index of the first committed bank not yet resident, -1 when all are.
u32 first_missing_bank(Cpu& cpu) {
  for (u32 i = 0; i < kLoadedBanks; ++i)
    if (word(cpu, committed(i)) == 1 && word(cpu, state(i)) == kUnset) return i;
  return kUnset;
}

void confirm_resident_banks(Cpu& cpu) {
  for (u32 i = 0; i < kLoadedBanks; ++i)
    if (word(cpu, committed(i)) == 1 && word(cpu, state(i)) == kResident) set_word(cpu, state(i), kConfirmed);
}

void fn_80027488(Cpu& cpu) {
  // Answers 1 while a committed bank is missing. The first call that finds none confirms them and
  // returns 0, so the poll has to be repeated until then.
  if (first_missing_bank(cpu) != kUnset) {
    r(cpu, 3) = 1;
    return;
  }
  confirm_resident_banks(cpu);
  r(cpu, 3) = 0;
}

void lbAudioAx_80027648(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The blocking form of the poll: the test is made again after each wait, since one completion
  // may have started another load.
  while (first_missing_bank(cpu) != kUnset)
    call_args<kBody, at::TUL_SynthSFXWaitForLoadCompletion>(cpu, at::lb_800195D0);
  confirm_resident_banks(cpu);
}

// The banks of the match's players and stage, loaded and waited for.
void lbAudioAx_8002785C(Cpu& cpu) {
  // Bits 14 and 33, the banks 14 and 33.
  constexpr u64 kExtraBanks = 0x0000000200004000ull;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u64 m = 0;
  if (call_args<kBody, at::gm_8016B184>(cpu) != 0) {
    // In this mode player 0 is joined by up to three characters from gm_80169370, where 33 stands
    // for none.
    const u32 c = call_args<kBody, at::Player_GetPlayerCharacter, 0>(cpu, 0);
    m = c < 33 ? character_banks(cpu, c) : 0;
    for (u32 i = 0; i < 3; ++i) {
      if ((call_args<kBody, at::gm_80169370, 0>(cpu, i) & 0xFF) == 33) continue;
      const u32 k = call_args<kBody, at::gm_80169370, 1>(cpu, i) & 0xFF;
      m |= character_banks(cpu, k);
      if (k == 4) m |= kExtraBanks;
    }
  } else {
    for (u32 i = 0; i < 4; ++i) {
      // Slot type 3 is skipped, so its character adds no banks.
      if (call_args<kBody, at::Player_GetPlayerSlotType>(cpu, i) == 3) continue;
      m |= character_banks(cpu, call_args<kBody, at::Player_GetPlayerCharacter, 1>(cpu, i));
    }
  }
  const u32 st = call_args<kBody, at::Stage_80225194>(cpu);
  if (st == 229 || st == 217) m |= kExtraBanks;
  u32 s = call_args<kBody, at::Stage_8022519C, 0>(cpu, st);
  // Byte 1 of the stage entry is the aux send level for the match; the next mix update sends it.
  set_word(cpu, at::lbl_804D38D8, rt::read8(cpu, at::s32_arr_803BB6B0 + 3 * s + 1));
  s = call_args<kBody, at::Stage_8022519C, 1>(cpu, st);
  // 0xC00 adds banks 10 and 11 for these two stages.
  if (st == 70 || st == 71) m |= 0xC00;
  if (s <= 110) {
    const u32 b = rt::read8(cpu, at::s32_arr_803BB6B0 + 3 * s);
    if (b != kNoBank) m |= bank_bit(cpu, b);
  }
  if (m == 0) return;
  // Flags of 12 are the families of banks 6..33 and 34..49 with 53. Their old requests are
  // withdrawn first, so the banks of the last match aren't asked for again.
  call_args<kBody, at::lbAudioAx_80026F2C>(cpu, 12);
  r(cpu, 3) = 12;
  // The mask goes into r5 and r6 and r4 is left out, as lbAudioAx_8002702C reads it.
  r(cpu, 5) = u32(m >> 32);
  r(cpu, 6) = u32(m);
  call_through(cpu, at::lbAudioAx_8002702C, 4);
  call_args<kBody, at::lbAudioAx_80027168>(cpu);
  // The poll also confirms the banks, so on return they are ready and lbAudioAx_800233EC may
  // switch to bank 33.
  while (call_args<kBody, at::fn_80027488>(cpu) == 1)
    call_args<kBody, at::TUL_SynthSFXWaitForLoadCompletion>(cpu, at::lb_800195D0);
}

// Plays a sound at full volume in the centre; an id past the special ones
// plays the unit's no-sound id at volume 0.
void play_centred(Cpu& cpu, u32 s) {
  if (i32(s) < kStopTrack)
    call_args<kBody, at::fn_80023750, 0>(cpu, s, 127, 64, 0, 7);
  else
    call_args<kBody, at::fn_80023750, 1>(cpu, kNoSound, 0, 64, 0, 7);
}

// Reloads the language data and banks when the saved language changed, then
// plays a sound.
void lbAudioAx_80027AB0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sound = r(cpu, 3);
  const u32 language = set_bank_directory(cpu);
  call_args<kBody, at::TUL_AudioSFXKeyOffAll>(cpu);
  // With the language unchanged the function ends here, without playing the sound; all sounds have
  // been keyed off by then.
  if (language == word(cpu, at::lbl_804D3878)) return;
  reload_driver_data(cpu, language, 2);
  // Played between the two reloads: the driver data is new, and the long wait for the banks is
  // still to come.
  if (sound != u32(kStopTrack)) play_centred(cpu, sound);
  reload_language_banks(cpu, {.unload = 0, .load = {.load = 0, .copy = 3}});
}

// ---- per-frame update and reset

void lbAudioAx_80027DBC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::TUL_AudioSFXKeyOffAll>(cpu);
  stop_music(cpu);
  // Resets the pauses, factors and loop channels after the sounds are gone; the call after it
  // drops bank loads still under way.
  call_args<kBody, at::lbAudioAx_80024C84>(cpu);
  call_args<kBody, at::fn_800269AC>(cpu);
}

// The globals of one loop channel and of the other one.
struct LoopChannel {
  // Apart from sound and track these are addresses of globals, so one function can drive either
  // channel and reach the other one's volume and handle.
  u32 sound, track, count, frames, volume, handle, other_volume, other_handle;
};
constexpr LoopChannel kChannelA{
    132, 5, at::lbl_804D6420, at::lbl_804D6430, at::lbl_804D6428, at::lbl_804D38F0, at::lbl_804D642C, at::lbl_804D38F4};
constexpr LoopChannel kChannelB{
    133, 6, at::lbl_804D6424, at::lbl_804D6434, at::lbl_804D642C, at::lbl_804D38F4, at::lbl_804D6428, at::lbl_804D38F0};

void count_down(Cpu& cpu, const LoopChannel& ch) {
  set_word(cpu, ch.frames, word(cpu, ch.frames) - 1);
  // A timer at 0 falls to -1 and is put back to 0, and the count goes with it. A request therefore
  // lapses by itself if nobody gives it back.
  if (sword(cpu, ch.frames) <= 0) {
    set_word(cpu, ch.count, 0);
    set_word(cpu, ch.frames, 0);
  }
}

// Keeps a loop channel playing while it is requested and ends it when not;
// one channel playing silences the other. The guest code drives channel A
// (`index` 0), then B with calls of its own: three starts and one check and
// volume set per channel.
void drive_loop_channel(Cpu& cpu, const LoopChannel& ch, u32 index) {
  constexpr u32 kGroup = 4;
  const u32 start = 3 * index;
  if (word(cpu, ch.count) != 0) {
    if (word(cpu, ch.handle) == kUnset) {
      set_word(cpu, ch.volume, 127);
      set_word(cpu, ch.handle,
               call_at_site(cpu, at::TUL_AudioSFXStartParam, start, {ch.sound, 254, 128, ch.track, kGroup}));
      // The other channel goes silent but keeps its handle. Starting A silences B in the same
      // update, as B is driven after it; starting B reaches A one frame later.
      set_word(cpu, ch.other_volume, 0);
    } else if (call_at_site(cpu, at::TUL_AudioSFXCheck, index, {word(cpu, ch.handle)}) != 0) {
      call_at_site(cpu, at::TUL_AudioSFXSetVolumeEx, index,
                   {word(cpu, ch.handle), clamped_doubled(word(cpu, ch.volume))});
    } else {
      // The sound ended while still requested, so it is started again at the channel's current
      // volume, which may be 0 if the other one has taken over.
      set_word(cpu, ch.handle,
               call_at_site(cpu, at::TUL_AudioSFXStartParam, start + 1,
                            {ch.sound, engine_scale(word(cpu, ch.volume)), 128, ch.track, kGroup}));
    }
    return;
  }
  if (word(cpu, ch.handle) == kUnset) return;
  // Ends the loop by starting the no-sound id on its track and in its group.
  call_at_site(cpu, at::TUL_AudioSFXStartParam, start + 2,
               {kNoSound, engine_scale(word(cpu, ch.volume)), 128, ch.track, kGroup});
  set_word(cpu, ch.volume, 0);
  set_word(cpu, ch.handle, kUnset);
  // If the other channel still holds a handle it gets full volume back.
  set_word(cpu, ch.other_volume, word(cpu, ch.other_handle) != kUnset ? 127 : 0);
}

void lbAudioAx_80027DF8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const bool held = word(cpu, at::lbl_804D640C) != 0;
  if (!held) {
    // The timers stand still during the game pause, so a pause doesn't use up a loop's time.
    count_down(cpu, kChannelA);
    count_down(cpu, kChannelB);
  }
  drive_loop_channel(cpu, kChannelA, 0);
  drive_loop_channel(cpu, kChannelB, 1);
  const bool silent = word(cpu, at::lbl_804D38F0) == kUnset && word(cpu, at::lbl_804D38F4) == kUnset;
  // Has to be set after both channels are driven and before the mix update, which reads it.
  set_word(cpu, at::lbl_804D38EC, silent ? kOne : kPaused);
  call_args<kBody, at::fn_80024654>(cpu, 0);
  // Plays the queue and empties it at once. This is the one place here that plays queued sounds.
  if (word(cpu, at::lbl_804D641C) == 1) {
    for (u32 i = 0; i < kQueued; ++i) {
      const u32 s = word(cpu, queued_sound(i));
      if (i32(s) == kNoSound) continue;
      play_centred(cpu, s);
      set_word(cpu, queued_sound(i), kNoSound);
      set_word(cpu, queued_countdown(i), 0);
    }
    set_word(cpu, at::lbl_804D641C, 0);
    return;
  }
  if (word(cpu, at::lbl_804D640C) != 0) return;
  for (u32 i = 0; i < kQueued; ++i) {
    // A queued sound waits about 10 updates for the flag; when its countdown reaches 0 it is
    // dropped without being played.
    if (sword(cpu, queued_countdown(i)) > 0) set_word(cpu, queued_countdown(i), word(cpu, queued_countdown(i)) - 1);
    if (sword(cpu, queued_countdown(i)) <= 0) {
      set_word(cpu, queued_sound(i), kNoSound);
      set_word(cpu, queued_countdown(i), 0);
    }
  }
}

// ---- start-up

void lbAudioAx_8002835C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The pool has to be set up before lbAudioAx_800263E8 can take a record from it.
  call_args<kBody, at::TUL_ObjAllocInit>(cpu, at::lbl_80433710, sound_object::kSize, 4);
}

void lbAudioAx_8002838C(Cpu& cpu) {
  constexpr u32 kAux0Size = 0xD400, kAux1Size = 0x11C00;
  rt::Frame frame = rt::frame_enter(cpu, 472);
  const u32 aux0 = cpu.regs.gpr[1] + 112, aux1 = cpu.regs.gpr[1] + 16;
  call_args<kBody, at::ARInit>(cpu, at::ar_stack$1962, 16);
  call_args<kBody, at::ARQInit>(cpu);
  call_args<kBody, at::AIInit>(cpu, 0);
  // Region 0 is sized for bank 0 alone and region 1 for the language banks 51, 1 and 54, matching
  // what the resets load into them.
  set_word(cpu, at::lbl_804D643C, bank_size(cpu, 0));
  set_word(cpu, at::lbl_804D6440, bank_size(cpu, 51));
  add_to(cpu, at::lbl_804D6440, bank_size(cpu, 1));
  add_to(cpu, at::lbl_804D6440, bank_size(cpu, 54));
  auto listed = [&](u32 k) { return word(cpu, at::lbl_80433B44 + 4 * k); };
  call_args<kBody, at::fn_80023254, 0>(cpu, 3);
  // Region 2 must hold the worst case of a match: the largest bank of group 3, the four largest of
  // group 4 and the largest of group 5. Each call rebuilds the list, so it is read before the next
  // one.
  set_word(cpu, at::lbl_804D6444, bank_size(cpu, listed(0)));
  call_args<kBody, at::fn_80023254, 1>(cpu, 4);
  for (u32 k = 0; k < 4; ++k) add_to(cpu, at::lbl_804D6444, bank_size(cpu, listed(k)));
  call_args<kBody, at::fn_80023254, 2>(cpu, 5);
  add_to(cpu, at::lbl_804D6444, bank_size(cpu, listed(0)));
  set_word(cpu, at::lbl_804D6438,
           word(cpu, at::lbl_804D6444) + word(cpu, at::lbl_804D6440) + word(cpu, at::lbl_804D643C));
  set_word(cpu, at::lbl_804D3870, word(cpu, at::lbl_804D6438));
  call_args<kBody, at::TUL_AudioInitMultiPStream>(cpu, 64, 0, 64, word(cpu, at::lbl_804D3870));
  call_args<kBody, at::TUL_AudioSFXGetDefaultAuxParam, 0>(cpu, 2, aux0);
  set_word(cpu, aux0 + 0x148, 0x3FF0A3D7);  // 1.88f over the default
  // The work area must be smaller than the buffer handed over below, which is 0xD400 bytes long,
  // just the distance to the next buffer in memory.
  if (i32(call_args<kBody, at::TUL_AudioGetAuxHeapSize, 0>(cpu, 2, aux0)) >= i32(kAux0Size))
    call_args<kBody, at::__assert, 0>(cpu, kSourceFile, 3950, kAux0SizeText);
  call_args<kBody, at::TUL_AudioSFXSetupAux, 0>(cpu, 0, 2, aux0, at::lbl_80433C64$1963, kAux0Size);
  call_args<kBody, at::TUL_AudioSFXGetDefaultAuxParam, 1>(cpu, 4, aux1);
  // The size asked for is that of type 2 with the type-4 parameters, as the guest asks.
  if (i32(call_args<kBody, at::TUL_AudioGetAuxHeapSize, 1>(cpu, 2, aux1)) >= i32(kAux1Size))
    call_args<kBody, at::__assert, 1>(cpu, kSourceFile, 3954, kAux1SizeText);
  call_args<kBody, at::TUL_AudioSFXSetupAux, 1>(cpu, 1, 4, aux1, at::lbl_80441064$1964, kAux1Size);
  // Allocated in the order of the region numbers 0, 1 and 2 used by the loads.
  call_args<kBody, at::TUL_SynthSFXAllocateBank, 0>(cpu, word(cpu, at::lbl_804D643C));
  call_args<kBody, at::TUL_SynthSFXAllocateBank, 1>(cpu, word(cpu, at::lbl_804D6440));
  call_args<kBody, at::TUL_SynthSFXAllocateBank, 2>(cpu, word(cpu, at::lbl_804D6444));
  for (u32 i = 0; i < kBankCount; ++i) {
    set_word(cpu, request(i), kUnset);
    set_word(cpu, committed(i), kUnset);
    set_word(cpu, state(i), kUnset);
    set_word(cpu, handle(i), kUnset);
  }
  // No language is loaded yet; this makes the first reset read bank 0, the driver data and the
  // language banks.
  set_word(cpu, at::lbl_804D3878, kUnset);
  set_word(cpu, at::lbl_804D6448, 0);
  set_word(cpu, at::lbl_804D644C, 0);
  set_word(cpu, at::lbl_804D6450, 0);
}

// The sound reset: output mode, volumes, the resident banks, and all
// per-frame state cleared.
void lbAudioAx_80028690(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  set_word(cpu, at::sound_mode, call_args<kBody, at::TUL_SynthGetSoundMode>(cpu));
  call_args<kBody, at::fn_800244F4>(cpu);
  // Forced, because the last-sent levels were just cleared and the engine must get the new ones
  // even where they are equal.
  call_args<kBody, at::fn_80024654>(cpu, 1);
  const u32 language = set_bank_directory(cpu);
  call_args<kBody, at::strcpy, 2>(cpu, at::cur_hps_file, at::str_audio);
  set_word(cpu, at::hps_stem_pos, 7);
  // True on the first reset only, since reload_driver_data stores the language further down. Bank
  // 0 is loaded once and stays.
  if (word(cpu, at::lbl_804D3878) == kUnset) {
    call_args<kBody, at::TUL_AudioSFXKeyOffAll>(cpu);
    call_args<kBody, at::TUL_SynthSFXUnloadBank, 0>(cpu, 0);
    load_bank_and_wait(cpu, 0, 0, {.load = 0, .copy = 3});
  }
  if (language != word(cpu, at::lbl_804D3878)) {
    reload_driver_data(cpu, language, 4);
    reload_language_banks(cpu, {.unload = 1, .load = {.load = 1, .copy = 5}});
    // Bank 2 goes into region 2, which the reload above has just emptied.
    load_bank_and_wait(cpu, 2, 2, {.load = 4, .copy = 8});
  }
  // Runs over 17 words, one more than the queue uses: each array takes 0x44 bytes, up to the start
  // of the next.
  for (u32 i = 0; i < kQueued + 1; ++i) {
    set_word(cpu, queued_sound(i), kNoSound);
    set_word(cpu, queued_countdown(i), 0);
  }
  set_word(cpu, at::lbl_804D6414, 0);
  for (const u32 a : {at::lbl_804D38E4, at::lbl_804D38E8, at::lbl_804D38EC}) set_word(cpu, a, kOne);
  for (const u32 a :
       {at::lbl_804D6418, at::lbl_804D640C, at::lbl_804D6420, at::lbl_804D6424, at::lbl_804D6428, at::lbl_804D642C})
    set_word(cpu, a, 0);
  loop_channels_off(cpu);
  set_word(cpu, at::lbl_804D38C4, kOne);
  set_word(cpu, at::lbl_804D38C8, kOne);
}

void lbAudioAx_80028B2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::AXDriver_8038E5D4>(cpu);
}

void lbAudioAx_80028B4C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::AXDriver_8038E5DC>(cpu);
}

void lbAudioAx_80028B6C(Cpu& cpu) {
  // One step of the fade, to be called once per step: 127 calls lead from full volume to 0, where
  // it stays.
  set_word(cpu, at::lbl_804D38CC, word(cpu, at::lbl_804D38CC) - 1);
  if (sword(cpu, at::lbl_804D38CC) < 0) set_word(cpu, at::lbl_804D38CC, 0);
}

// Ends a fade at once; the mix update brings the groups back to full volume.
void lbAudioAx_80028B90(Cpu& cpu) { set_word(cpu, at::lbl_804D38CC, 127); }

constexpr Port kPorts[] = {
    {at::lbAudioAx_8002305C, lbAudioAx_8002305C, rt::return_kind::r3},
    {at::lbAudioAx_80023090, lbAudioAx_80023090, rt::return_kind::r3},
    {at::lbAudioAx_800230C8, lbAudioAx_800230C8, rt::return_kind::r3},
    {at::lbAudioAx_80023130, lbAudioAx_80023130, rt::return_kind::r3},
    {at::lbAudioAx_80023220, lbAudioAx_80023220, rt::return_kind::r3},
    {at::fn_80023254, fn_80023254, rt::return_kind::none},
    {at::lbAudioAx_800233EC, lbAudioAx_800233EC, rt::return_kind::r3},
    {at::lbAudioAx_80023694, lbAudioAx_80023694, rt::return_kind::r3},
    {at::lbAudioAx_800236B8, lbAudioAx_800236B8, rt::return_kind::r3},
    {at::lbAudioAx_800236DC, lbAudioAx_800236DC, rt::return_kind::r3},
    {at::lbAudioAx_80023710, lbAudioAx_80023710, rt::return_kind::r3},
    {at::lbAudioAx_80023730, lbAudioAx_80023730, rt::return_kind::r3},
    {at::fn_80023750, fn_80023750, rt::return_kind::r3},
    {at::lbAudioAx_800237A8, lbAudioAx_800237A8, rt::return_kind::r3},
    {at::lbAudioAx_80023870, lbAudioAx_80023870, rt::return_kind::r3},
    {at::lbAudioAx_8002392C, lbAudioAx_8002392C, rt::return_kind::none},
    {at::lbAudioAx_80023968, lbAudioAx_80023968, rt::return_kind::r3},
    {at::lbAudioAx_80023A44, lbAudioAx_80023A44, rt::return_kind::r3},
    {at::lbAudioAx_80023B24, lbAudioAx_80023B24, rt::return_kind::r3},
    {at::fn_80023ED4, fn_80023ED4, rt::return_kind::r3},
    {at::lbAudioAx_80023F28, lbAudioAx_80023F28, rt::return_kind::r3},
    {at::lbAudioAx_80024030, lbAudioAx_80024030, rt::return_kind::none},
    {at::lbAudioAx_800240B4, lbAudioAx_800240B4, rt::return_kind::r3},
    {at::lbAudioAx_8002411C, lbAudioAx_8002411C, rt::return_kind::r3},
    {at::lbAudioAx_80024184, lbAudioAx_80024184, rt::return_kind::r3},
    {at::lbAudioAx_80024304, lbAudioAx_80024304, rt::return_kind::r3},
    {at::lbAudioAx_8002438C, lbAudioAx_8002438C, rt::return_kind::r3},
    {at::lbAudioAx_800243F4, lbAudioAx_800243F4, rt::return_kind::r3},
    {at::fn_800244F4, fn_800244F4, rt::return_kind::none},
    {at::lbAudioAx_800245D4, lbAudioAx_800245D4, rt::return_kind::none},
    {at::lbAudioAx_800245F4, lbAudioAx_800245F4, rt::return_kind::r3},
    {at::lbAudioAx_80024614, lbAudioAx_80024614, rt::return_kind::none},
    {at::lbAudioAx_80024634, lbAudioAx_80024634, rt::return_kind::none},
    {at::fn_80024654, fn_80024654, rt::return_kind::none},
    {at::lbAudioAx_80024B1C, lbAudioAx_80024B1C, rt::return_kind::none},
    {at::lbAudioAx_80024B58, lbAudioAx_80024B58, rt::return_kind::none},
    {at::lbAudioAx_80024B94, lbAudioAx_80024B94, rt::return_kind::r3},
    {at::lbAudioAx_80024BD0, lbAudioAx_80024BD0, rt::return_kind::r3},
    {at::lbAudioAx_80024C08, lbAudioAx_80024C08, rt::return_kind::r3},
    {at::lbAudioAx_80024C84, lbAudioAx_80024C84, rt::return_kind::none},
    {at::lbAudioAx_80024D50, lbAudioAx_80024D50, rt::return_kind::none},
    {at::lbAudioAx_80024D78, lbAudioAx_80024D78, rt::return_kind::none},
    {at::lbAudioAx_80024DC4, lbAudioAx_80024DC4, rt::return_kind::none},
    {at::lbAudioAx_80024E50, lbAudioAx_80024E50, rt::return_kind::none},
    {at::lbAudioAx_80024E84, lbAudioAx_80024E84, rt::return_kind::none},
    {at::lbAudioAx_80024F08, lbAudioAx_80024F08, rt::return_kind::none},
    {at::lbAudioAx_80024F6C, lbAudioAx_80024F6C, rt::return_kind::none},
    {at::lbAudioAx_80024FDC, lbAudioAx_80024FDC, rt::return_kind::none},
    {at::lbAudioAx_80024FF4, lbAudioAx_80024FF4, rt::return_kind::none},
    {at::lbAudioAx_8002500C, lbAudioAx_8002500C, rt::return_kind::none},
    {at::lbAudioAx_80025038, lbAudioAx_80025038, rt::return_kind::none},
    {at::lbAudioAx_80025064, lbAudioAx_80025064, rt::return_kind::none},
    {at::lbAudioAx_80025098, lbAudioAx_80025098, rt::return_kind::none},
    {at::calcPan, calcPan, rt::return_kind::r3},
    {at::fn_800251EC, fn_800251EC, rt::return_kind::r3},
    {at::fn_800253D8, directed_sweep, rt::return_kind::r3},
    {at::fn_800256BC, directed_sweep, rt::return_kind::r3},
    {at::fn_800259A0, fn_800259A0, rt::return_kind::r3},
    {at::fn_800259EC, directed_sweep_once, rt::return_kind::r3},
    {at::fn_80025A98, directed_sweep_once, rt::return_kind::r3},
    {at::fn_80025B44, fn_80025B44, rt::return_kind::r3},
    {at::fn_80025CBC, fn_80025CBC, rt::return_kind::r3},
    {at::fn_80025E38, fn_80025E38, rt::return_kind::r3},
    {at::fn_80025FAC, fn_80025FAC, rt::return_kind::none},
    {at::fn_800262A0, fn_800262A0, rt::return_kind::none},
    {at::lbAudioAx_ObjFree, lbAudioAx_ObjFree, rt::return_kind::none},
    {at::lbAudioAx_800263E8, lbAudioAx_800263E8, rt::return_kind::r3},
    {at::lbAudioAx_800264E4, lbAudioAx_800264E4, rt::return_kind::r3},
    {at::lbAudioAx_80026510, lbAudioAx_80026510, rt::return_kind::r3},
    {at::lbAudioAx_800265C4, lbAudioAx_800265C4, rt::return_kind::r3},
    {at::fn_80026650, fn_80026650, rt::return_kind::r3},
    {at::fn_800267B0, fn_800267B0, rt::return_kind::none},
    {at::fn_800268B4, fn_800268B4, rt::return_kind::none},
    {at::fn_800269AC, fn_800269AC, rt::return_kind::none},
    {at::fn_80026C04, fn_80026C04, rt::return_kind::none},
    {at::fn_80026E58, fn_80026E58, rt::return_kind::r3},
    {at::lbAudioAx_80026E84, lbAudioAx_80026E84, rt::return_kind::r3_r4},
    {at::lbAudioAx_80026EBC, lbAudioAx_80026EBC, rt::return_kind::r3_r4},
    {at::lbAudioAx_80026F2C, lbAudioAx_80026F2C, rt::return_kind::none},
    {at::lbAudioAx_8002702C, lbAudioAx_8002702C, rt::return_kind::none},
    {at::lbAudioAx_80027168, lbAudioAx_80027168, rt::return_kind::none},
    {at::fn_80027488, fn_80027488, rt::return_kind::r3},
    {at::lbAudioAx_80027648, lbAudioAx_80027648, rt::return_kind::none},
    {at::lbAudioAx_8002785C, lbAudioAx_8002785C, rt::return_kind::none},
    {at::lbAudioAx_80027AB0, lbAudioAx_80027AB0, rt::return_kind::none},
    {at::lbAudioAx_80027DBC, lbAudioAx_80027DBC, rt::return_kind::none},
    {at::lbAudioAx_80027DF8, lbAudioAx_80027DF8, rt::return_kind::none},
    {at::lbAudioAx_8002835C, lbAudioAx_8002835C, rt::return_kind::none},
    {at::lbAudioAx_8002838C, lbAudioAx_8002838C, rt::return_kind::none},
    {at::lbAudioAx_80028690, lbAudioAx_80028690, rt::return_kind::none},
    {at::lbAudioAx_80028B2C, lbAudioAx_80028B2C, rt::return_kind::r3},
    {at::lbAudioAx_80028B4C, lbAudioAx_80028B4C, rt::return_kind::r3},
    {at::lbAudioAx_80028B6C, lbAudioAx_80028B6C, rt::return_kind::none},
    {at::lbAudioAx_80028B90, lbAudioAx_80028B90, rt::return_kind::none},
};
// Stops the build if the rows leave ascending order, so a new entry has to go in by its guest
// address.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbaudio_ax
