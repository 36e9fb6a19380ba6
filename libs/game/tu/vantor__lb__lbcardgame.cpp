// The game's glue between its one save file and the memory-card requests:
// the card probe and status, check, create, load, delete and the background
// save with its comment and icon, the first game mode after boot, and the
// save indicator shown while a save runs.
#include "game/port.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/call_thunks.h"
#include "game/shared/card_calls.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_lb_lbcardgame {
namespace {

namespace at {
constexpr u32 lb_8001C600 = 0x8001C600;
constexpr u32 lb_8001C658 = 0x8001C658;
constexpr u32 getCurrentIcon = 0x8001C820;
constexpr u32 lb_8001C87C = 0x8001C87C;
constexpr u32 lb_8001C8BC = 0x8001C8BC;
constexpr u32 updateCardStatus = 0x8001CAF4;
constexpr u32 lbCardGame_SetCardStatus = 0x8001CBAC;
constexpr u32 lb_8001CBBC = 0x8001CBBC;
constexpr u32 fn_8001CC30 = 0x8001CC30;
constexpr u32 lb_8001CC4C = 0x8001CC4C;
constexpr u32 lb_8001CC84 = 0x8001CC84;
constexpr u32 lb_8001CDB4 = 0x8001CDB4;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbCardGame_DecideGameMode = 0x8001CE78;
constexpr u32 gobj1_Proc = 0x8001CEC0;
constexpr u32 gobj0_RenderFunc = 0x8001CEE4;
constexpr u32 lbCardGame_InitScene = 0x8001CF18;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 lbCardGame_Reset = 0x8001D1F4;
constexpr u32 lbCardGame_Init = 0x8001D21C;
// Callees.
constexpr u32 lbLang_IsSettingJP = 0x8000ADB4;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lb_8001B7E0 = 0x8001B7E0;
constexpr u32 lb_8001BA44 = 0x8001BA44;
constexpr u32 lb_8001BC18 = 0x8001BC18;
constexpr u32 lb_8001BD34 = 0x8001BD34;
constexpr u32 lb_8001BE30 = 0x8001BE30;
constexpr u32 lbCardNew_CompleteNextTask = 0x8001B6F8;
constexpr u32 lbCardNew_ProbeEx = 0x8001C404;
constexpr u32 gmMainLib_GetCardData = 0x8015CC40;
constexpr u32 gmMainLib_GetNameTagDataBanks = 0x8015CC4C;
constexpr u32 gm_GetPowerTime = 0x8015CD98;
constexpr u32 gmMainLib_8015FC74 = 0x8015FC74;
constexpr u32 gm_80164ABC = 0x80164ABC;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 un_80304470 = 0x80304470;
constexpr u32 sprintf = 0x80323CF4;
constexpr u32 OSTicksToCalendarTime = 0x8034C668;
constexpr u32 CARDProbe = 0x80355F5C;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
// Data.
constexpr u32 lb_803BAB60 = 0x803BAB60;  // the card icon description
// A region list in the card layer's form: 12-byte entries with the data address in the third word,
// ended by a first word of -1. lbCardGame_Init fills in the addresses of entries 1 to 8.
constexpr u32 manifest = 0x803BAB74;
constexpr u32 comment_name_jp = 0x803BABEC;
constexpr u32 comment_name = 0x803BAC1C;
constexpr u32 comment_format = 0x803BAC48;
constexpr u32 filename = 0x803BAC5C;
constexpr u32 unit_file_name = 0x803BAC78;
constexpr u32 not_loaded_text = 0x803BAC88;
constexpr u32 icon_archive = 0x803BAC94;
constexpr u32 icon_symbol = 0x803BACA0;
constexpr u32 indicator_symbol = 0x803BACB0;
constexpr u32 state = 0x80433318;
constexpr u32 indicator_positions = 0x804D3808;  // this unit's jobj_translate: {f32 x, f32 y} per position
constexpr u32 joint_file_name = 0x804D3810;
constexpr u32 null_joint_text = 0x804D3818;
constexpr u32 indicator_archive = 0x804D3820;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// The unit's state record.
namespace st {
// The last CARDProbe result. lb_8001C600 compares against it to notice a card being put in or
// taken out.
constexpr u32 probe = 0x00;
constexpr u32 changed = 0x04;
constexpr u32 status = 0x08;
// A save passes from save_requested to save_running inside lb_8001CC84. save_failed is set there
// and cleared by clear_scene_words.
constexpr u32 save_requested = 0x0C;
constexpr u32 save_running = 0x10;
constexpr u32 save_failed = 0x14;
constexpr u32 data_loaded = 0x18;
constexpr u32 comment = 0x1C;  // 64 bytes
// Holds the record's address, not the record. Zero means not loaded, and lbCardGame_LoadArchive
// uses that as its guard.
constexpr u32 icons = 0x5C;    // the icon record: three icons and the word that goes with them
constexpr u32 position = 0x60;
constexpr u32 indicator = 0x64;  // the indicator scene description
}  // namespace st

constexpr u32 kState = at::state;
constexpr u32 kCommentBytes = 64;
// The address is handed to the card requests as their mount flag. Their mount step writes 0 to it
// once the card has answered its probe, so a change seen before the request is not reported again
// afterwards.
constexpr u32 kChangedFlag = kState + st::changed;
constexpr u32 kComment = kState + st::comment;
constexpr u32 kIconWord = 12;
// The card layer's code for a request still under way; it has to equal kBusy there.
constexpr u32 kBusy = 11;
// The same number as the card layer's kOtherError, so a caller of the load cannot tell a refusal
// from that error by the code alone.
constexpr u32 kRefused = 13;
constexpr u32 kSlot = 0;
constexpr u32 kBusClock = 0x800000F8;
// The calendar record's fields.
constexpr u32 kCalendarSlot = 16;
constexpr u32 calendar_mday = 12;
constexpr u32 calendar_mon = 16;
constexpr u32 calendar_year = 20;
// Card statuses.
constexpr u32 kStatusReady = 0;
constexpr u32 kStatusChanged = 1;
constexpr u32 kStatusFailed = 2;
constexpr u32 kStatusReinserted = 3;
constexpr u32 kStatusNoCard = 4;
// Also the answer when there is no card; see lbCardGame_DecideGameMode.
constexpr u8 kModeWithCard = 45;
constexpr u8 kModeCardTrouble = 41;
// Name-tag banks of the save block.
constexpr u32 kNameTagBanks = 7;
constexpr u32 kNameTagBankBytes = 7980;
constexpr u32 kRegionBytes = 12;
// The save indicator.
constexpr u32 kIndicatorClass = 24;
constexpr u32 kIndicatorLink = 61;
constexpr u32 kIndicatorRenderLink = 19;
constexpr u32 kIndicatorCameraPriority = 14;
constexpr u64 kIndicatorPassMask = u64(1) << kIndicatorRenderLink;
constexpr JointHeaderTexts kJointTexts{at::joint_file_name, at::null_joint_text, 0};

u32 field(Cpu& cpu, u32 offset) { return rt::read32(cpu, kState + offset); }
void set_field(Cpu& cpu, u32 offset, u32 value) { rt::write32(cpu, kState + offset, value); }

// The flag is only raised here, never lowered. If the probe goes from 1 to 0 and back to 1 between
// two status updates, changed is still 1 and the swap is noticed.
void lb_8001C600(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 old = field(cpu, st::probe);
  set_field(cpu, st::probe, call_args<kBody, at::CARDProbe>(cpu, kSlot));
  if (field(cpu, st::probe) != old) set_field(cpu, st::changed, 1);
}

// The file's comment: the name text by language and today's date, from the
// calendar of the current time in whole seconds.
u32 build_comment(Cpu& cpu) {
  const u32 seconds = card::seconds_now<kBody>(cpu);
  // The time base runs at a quarter of the bus clock. The product needs 64 bits: at 40.5 million
  // ticks a second, 32 bits overflow after about 106 seconds.
  const u64 ticks = u64(seconds) * (rt::read32(cpu, kBusClock) >> 2);
  const u32 calendar = cpu.regs.gpr[1] + kCalendarSlot;
  call_args<kBody, at::OSTicksToCalendarTime>(cpu, u32(ticks >> 32), u32(ticks), calendar);
  // The whole field is cleared first, so the bytes after the formatted text are zero and not left
  // from an earlier, longer comment.
  for (u32 i = 0; i < kCommentBytes; ++i) rt::write8(cpu, kComment + i, 0);
  const bool japanese = call_args<kBody, at::lbLang_IsSettingJP>(cpu) != 0;
  const u32 year = word(cpu, calendar + calendar_year);
  const u32 month = word(cpu, calendar + calendar_mon);
  const u32 day = word(cpu, calendar + calendar_mday);
  // sprintf is variadic, and the PowerPC calling convention has the caller say in a condition bit
  // whether floating-point arguments are in registers. There are none here.
  clear_float_args_flag(cpu);
  // The calendar counts months from 0, so January is passed as 1.
  call_args<kBody, at::sprintf>(cpu, kComment, at::comment_format, japanese ? at::comment_name_jp : at::comment_name,
                                year, month + 1, day);
  return kComment;
}

void lb_8001C658(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  cpu.regs.gpr[3] = build_comment(cpu);
}

// The icon by progress: with every trophy, with every character, or the first.
u32 current_icon(Cpu& cpu) {
  u32 offset = 8;
  if (call_args<kBody, at::un_80304470>(cpu) == 0) offset = call_args<kBody, at::gm_80164ABC>(cpu) != 0 ? 4 : 0;
  return word(cpu, field(cpu, st::icons) + offset);
}

void getCurrentIcon(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = current_icon(cpu);
}

// Runs the check request to its end and returns its final code: 1 when the file is present, 4 when
// it is absent but would fit, and other codes for lack of room or card errors. The card status is
// left alone.
void lb_8001C87C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] =
      call_args<kBody, at::lb_8001B7E0>(cpu, kSlot, at::filename, at::manifest, at::lb_803BAB60, kChangedFlag);
}

// Creates the save file and waits for the end. If the file already exists, the request stops
// before its create step and returns 1.
void lb_8001C8BC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  // Both the icon and the word after it are read through st::icons, which is zero until the
  // archives are loaded.
  if (field(cpu, st::data_loaded) == 0) call___assert(cpu, at::unit_file_name, 320, at::not_loaded_text);
  const u32 icon = current_icon(cpu);
  const u32 comment = build_comment(cpu);
  const u32 icon_word = word(cpu, field(cpu, st::icons) + kIconWord);
  cpu.regs.gpr[3] = call_args<kBody, at::lb_8001BC18>(cpu, kSlot, at::filename, at::manifest, at::lb_803BAB60,
                                                       comment, icon, icon_word, kChangedFlag);
}

// Returns the status after at most one transition; 0 is the only value with which the load and the
// save go on.
void updateCardStatus(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  // The flag is taken and cleared before the switch, so each change is used once, even in a status
  // that ignores it.
  const u32 changed = field(cpu, st::changed);
  set_field(cpu, st::changed, 0);
  switch (field(cpu, st::status)) {
    case kStatusNoCard:
      // The probe is called only after a change. While the slot stays empty, this case costs no
      // card access.
      if (changed != 0 && call_args<at::updateCardStatus, at::lbCardNew_ProbeEx, 0>(cpu, kSlot) == 0)
        set_field(cpu, st::status, kStatusReinserted);
      break;
    case kStatusReinserted:
      // Here the probe runs on every call, so taking the card out again leads back to no card even
      // without the changed flag.
      if (call_args<at::updateCardStatus, at::lbCardNew_ProbeEx, 1>(cpu, kSlot) != 0)
        set_field(cpu, st::status, kStatusNoCard);
      break;
    case kStatusReady:
      // A card that was ready and then changed may be a different one. The status stays at
      // changed, which blocks loads and saves.
      if (changed != 0) set_field(cpu, st::status, kStatusChanged);
      break;
    default: break;
  }
  cpu.regs.gpr[3] = field(cpu, st::status);
}

void lbCardGame_SetCardStatus(Cpu& cpu) { set_field(cpu, st::status, cpu.regs.gpr[3]); }

// The load: refused unless the status is ready; a result other than 0 and 2
// marks the status failed.
void lb_8001CBBC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  if (call_args<kBody, at::updateCardStatus>(cpu) != 0) {
    cpu.regs.gpr[3] = kRefused;
    return;
  }
  const u32 result = call_args<kBody, at::lb_8001BD34>(cpu, kSlot, at::filename, at::manifest, kChangedFlag);
  // Clearing bit 1 maps 0 and 2 to zero and nothing else: 4 stays 4 and 3 becomes 1, and both mark
  // the status failed.
  if ((result & ~2u) != 0) set_field(cpu, st::status, kStatusFailed);
  cpu.regs.gpr[3] = result;
}

// The done callback of the background save, called by the card layer's dispatcher with the final
// code in r3. It is stricter than the load: code 2 marks the status failed here too.
void fn_8001CC30(Cpu& cpu) {
  if (cpu.regs.gpr[3] != 0) set_field(cpu, st::status, kStatusFailed);
}

// Deletes the save file and waits for the end. The result is returned without touching the card
// status.
void lb_8001CC4C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = call_args<kBody, at::lb_8001BA44>(cpu, kSlot, at::filename, kChangedFlag);
}

// Starts the save asked for; false when it could not start.
bool start_save(Cpu& cpu) {
  if (call_args<kBody, at::updateCardStatus>(cpu) != 0) return false;
  const u32 icon = call_args<kBody, at::getCurrentIcon>(cpu);
  const u32 comment = call_args<kBody, at::lb_8001C658>(cpu);
  const u32 icon_word = word(cpu, field(cpu, st::icons) + kIconWord);
  // Only 11 means that the save is under way. Any other code is the final result of a request that
  // has already ended, so there is nothing to poll.
  return call_args<kBody, at::lb_8001BE30>(cpu, kSlot, at::filename, at::manifest, comment, icon, icon_word,
                                           kChangedFlag, at::fn_8001CC30) == kBusy;
}

// The game-save service of the busy-wait step: polls the running save, or
// starts the one asked for while the card status allows it.
void lb_8001CC84(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  do {
    const u32 running = field(cpu, st::save_running);
    if (running == 1) {
      const u32 result = call_args<kBody, at::lbCardNew_CompleteNextTask>(cpu);
      if (result != kBusy) {
        if (result != 0) set_field(cpu, st::save_failed, 1);
        set_field(cpu, st::save_running, 0);
      }
    } else if (running == 0 && field(cpu, st::save_requested) != 0) {
      // The request is used up whatever happens next. With a status other than ready it is
      // dropped, and save_failed is not set.
      set_field(cpu, st::save_requested, 0);
      if (field(cpu, st::status) == kStatusReady) {
        // start_save refreshes the status itself, so a card changed since the last update still
        // ends here as a failed save.
        if (start_save(cpu)) set_field(cpu, st::save_running, 1);
        else set_field(cpu, st::save_failed, 1);
      }
    }
    // A started save returns to the caller. The loop repeats only when a save has just finished
    // and another was requested in the meantime.
    if (field(cpu, st::save_running) == 1) return;
  } while (field(cpu, st::save_requested) != 0);
}

// Blocks until no save is wanted or running. Each pass polls once through lb_8001CC84, which
// clears the request, so the loop ends when the card operation does.
void lb_8001CDB4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  while (field(cpu, st::save_requested) != 0 || field(cpu, st::save_running) != 0)
    call_args<kBody, at::lb_8001CC84>(cpu);
}

// Only marks the save as wanted; lb_8001CC84 starts it later.
void lbCardGame_SaveChanges(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  if (field(cpu, st::data_loaded) == 0) call___assert(cpu, at::unit_file_name, 675, at::not_loaded_text);
  const u32 seconds = call_args<kBody, at::gmMainLib_8015FC74>(cpu);
  const u32 play_time = call_args<kBody, at::gm_GetPowerTime>(cpu);
  // gm_GetPowerTime returns the address of the counter, which is raised before the request so that
  // the save includes the new total.
  rt::write32(cpu, play_time, word(cpu, play_time) + seconds);
  set_field(cpu, st::save_requested, 1);
}

void lbCardGame_DecideGameMode(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::updateCardStatus>(cpu);
  u8 mode = kModeWithCard;
  // Ready and no card both give 45; changed, failed and reinserted give 41.
  if (field(cpu, st::status) != kStatusReady && field(cpu, st::status) != kStatusNoCard) mode = kModeCardTrouble;
  cpu.regs.gpr[3] = mode;
}

// The camera's render callback. r3 and r4 pass through unchanged, and outside a running save the
// camera draws nothing, which hides the indicator without removing its objects.
void gobj0_RenderFunc(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (field(cpu, st::save_running) == 1)
    call_args<kBody, at::TUL_GObj_803910D8>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

// The indicator's camera and model objects for this scene.
void lbCardGame_InitScene(Cpu& cpu) {
  constexpr u32 F = at::lbCardGame_InitScene;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // Without a loaded indicator scene no objects are made, so lbCardGame_LoadArchive has to come
  // first.
  if (field(cpu, st::indicator) == 0) return;
  const u32 camera_object = call_args<F, at::GObj_Create, 0>(cpu, kIndicatorClass, kIndicatorLink, 0);
  const u32 camera = call_args<kBody, at::TUL_CObjLoadDesc>(cpu, word(cpu, word(cpu, field(cpu, st::indicator) + 4)));
  call_args<F, at::TUL_GObjObject_80390A70, 0>(cpu, camera_object, rt::read8(cpu, at::TUL_GObj_CameraKind), camera);
  call_args<kBody, at::GObj_SetupGXLinkMax>(cpu, camera_object, at::gobj0_RenderFunc, kIndicatorCameraPriority);
  // Bit 19 matches the render link given to the model object below; both come from
  // kIndicatorRenderLink.
  rt::write64(cpu, camera_object + tul_gobj::gx_link_mask, kIndicatorPassMask);

  const u32 model_object = call_args<F, at::GObj_Create, 1>(cpu, kIndicatorClass, kIndicatorLink, 0);
  const u32 model_set = word(cpu, word(cpu, field(cpu, st::indicator)));
  const u32 joint = call_args<kBody, at::TUL_JObjLoadJoint>(cpu, word(cpu, model_set));
  // Each position is a pair of floats, 8 bytes: position 2 has its x at offset 16 and its y at
  // offset 20.
  const f64 x = f32_at(cpu, at::indicator_positions + 8 * field(cpu, st::position));
  set_joint_single<F, 0, 0>(cpu, kJointTexts, joint, tul_jobj::translate, x, 932);
  const f64 y = f32_at(cpu, at::indicator_positions + 4 + 8 * field(cpu, st::position));
  set_joint_single<F, 1, 1>(cpu, kJointTexts, joint, tul_jobj::translate + 4, y, 947);

  call_args<F, at::TUL_GObjObject_80390A70, 1>(cpu, model_object, rt::read8(cpu, at::TUL_GObj_JObjKind), joint);
  call_args<kBody, at::GObj_SetupGXLink>(cpu, model_object, at::TUL_GObj_JObjCallback, kIndicatorRenderLink, 0);
  call_args<kBody, at::TUL_GObj_SetupProc>(cpu, model_object, at::gobj1_Proc, 0);
  call_args<kBody, at::gm_8016895C>(cpu, joint, word(cpu, word(cpu, field(cpu, st::indicator))), 0);
  // The animation starts at 0.0, passed in the first floating-point register, and is run once here
  // so that the joint is set before gobj1_Proc first runs.
  cpu.regs.fpr[1] = {0.0, 0.0};
  call_args<kBody, at::TUL_JObjReqAnimAll>(cpu, joint);
  call_args<kBody, at::TUL_JObjAnimAll>(cpu, joint);
}

// r3 = the indicator's position index; the icon record and the indicator
// scene from their archives, once until the next reset.
void lbCardGame_LoadArchive(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // Kept in a local because the loader calls below overwrite r3.
  const u32 position = cpu.regs.gpr[3];
  // The position argument is ignored as well when the record is already loaded; a new position
  // needs lbCardGame_Reset first.
  if (field(cpu, st::icons) != 0) return;
  constexpr u32 F = at::lbCardGame_LoadArchive;
  clear_float_args_flag(cpu);
  // The loader gets pairs of destination address and symbol name, ended by a 0.
  call_args<F, at::lbArchive_80016DBC, 0>(cpu, at::icon_archive, kState + st::icons, at::icon_symbol, 0);
  clear_float_args_flag(cpu);
  call_args<F, at::lbArchive_80016DBC, 1>(cpu, at::indicator_archive, kState + st::indicator, at::indicator_symbol,
                                          0);
  set_field(cpu, st::position, position);
  // Set last, as the sign for the assertions in lbCardGame_SaveChanges and lb_8001C8BC that the
  // archive pointers are in place.
  set_field(cpu, st::data_loaded, 1);
}

// Drops the archive addresses and the save flags. The probe, changed flag, card status and
// position are kept, so a reset between scenes does not forget a card problem.
void clear_scene_words(Cpu& cpu) {
  for (const u32 offset : {st::icons, st::indicator, st::data_loaded, st::save_requested, st::save_running,
                           st::save_failed})
    set_field(cpu, offset, 0);
}

void lbCardGame_Reset(Cpu& cpu) { clear_scene_words(cpu); }

void lbCardGame_Init(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  // Takes the present state of the slot as the starting point, so lb_8001C600 reports only later
  // changes.
  set_field(cpu, st::probe, call_args<kBody, at::CARDProbe>(cpu, kSlot));
  set_field(cpu, st::changed, 0);
  set_field(cpu, st::status, kStatusReady);
  clear_scene_words(cpu);
  // The third word of entry 1, its data address. The list has nine entries, the number of regions
  // the card layer handles.
  rt::write32(cpu, at::manifest + kRegionBytes + 8, call_args<kBody, at::gmMainLib_GetCardData>(cpu));
  // Bank k's address from the k-th call (the last where the code holds fewer, a loop).
  for (u32 k = 0; k < kNameTagBanks; ++k) {
    call_guest_at_bl_or_last_at<at::lbCardGame_Init, at::gmMainLib_GetNameTagDataBanks, kNameTagBanks>(cpu, k);
    // Banks 0 to 6 fill entries 2 to 8. Bank 6 writes its address at offset 104 of the list, with
    // data 47880 bytes past the address returned in r3.
    rt::write32(cpu, at::manifest + 2 * kRegionBytes + 8 + kRegionBytes * k, cpu.regs.gpr[3] + kNameTagBankBytes * k);
  }
}

// gobj1_Proc is served by a shared routine and not by a function of this unit. The mode byte uses
// its own return kind, r3_byte.
constexpr Port kPorts[] = {
    {at::lb_8001C600, lb_8001C600, rt::return_kind::none},
    {at::lb_8001C658, lb_8001C658, rt::return_kind::r3},
    {at::getCurrentIcon, getCurrentIcon, rt::return_kind::r3},
    {at::lb_8001C87C, lb_8001C87C, rt::return_kind::r3},
    {at::lb_8001C8BC, lb_8001C8BC, rt::return_kind::r3},
    {at::updateCardStatus, updateCardStatus, rt::return_kind::r3},
    {at::lbCardGame_SetCardStatus, lbCardGame_SetCardStatus, rt::return_kind::none},
    {at::lb_8001CBBC, lb_8001CBBC, rt::return_kind::r3},
    {at::fn_8001CC30, fn_8001CC30, rt::return_kind::none},
    {at::lb_8001CC4C, lb_8001CC4C, rt::return_kind::r3},
    {at::lb_8001CC84, lb_8001CC84, rt::return_kind::none},
    {at::lb_8001CDB4, lb_8001CDB4, rt::return_kind::none},
    {at::lbCardGame_SaveChanges, lbCardGame_SaveChanges, rt::return_kind::none},
    {at::lbCardGame_DecideGameMode, lbCardGame_DecideGameMode, rt::return_kind::r3_byte},
    {at::gobj1_Proc, animate_attached_joint, rt::return_kind::none},
    {at::gobj0_RenderFunc, gobj0_RenderFunc, rt::return_kind::none},
    {at::lbCardGame_InitScene, lbCardGame_InitScene, rt::return_kind::none},
    {at::lbCardGame_LoadArchive, lbCardGame_LoadArchive, rt::return_kind::none},
    {at::lbCardGame_Reset, lbCardGame_Reset, rt::return_kind::none},
    {at::lbCardGame_Init, lbCardGame_Init, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbcardgame
