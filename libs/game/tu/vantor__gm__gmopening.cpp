// The opening scene: the opening movie full screen, the title screen's
// objects brought in at fixed movie frames, timed sounds by language, and
// after the movie a count to the end by time; also the movie picture's 2-D
// camera and the movie scenes' debug overlay.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/movie_scene_steps.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_arith.h"

namespace korv::game::tu::u_vantor_gm_gmopening {
namespace {

namespace at {
constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
constexpr u32 lbMzmv_8001F578 = 0x8001F578;
constexpr u32 lbMzmv_8001F5C4 = 0x8001F5C4;
constexpr u32 lbMzmv_8001F5D4 = 0x8001F5D4;
constexpr u32 lbMzmv_8001F5E4 = 0x8001F5E4;
constexpr u32 lbMzmv_8001F5F4 = 0x8001F5F4;
constexpr u32 lbMzmv_8001F604 = 0x8001F604;
constexpr u32 lbMzmv_8001F624 = 0x8001F624;
constexpr u32 lbMzmv_8001F67C = 0x8001F67C;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 gmMainLib_8015F500 = 0x8015F500;
constexpr u32 gmMainLib_8015F588 = 0x8015F588;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gmTitle_801A12C4 = 0x801A12C4;
constexpr u32 gmTitle_801A165C = 0x801A165C;
constexpr u32 gmTitle_801A185C = 0x801A185C;
constexpr u32 gmTitle_801A1944 = 0x801A1944;
constexpr u32 gmTitle_801A19AC = 0x801A19AC;
constexpr u32 gmTitle_801A1A3C = 0x801A1A3C;
constexpr u32 gmTitle_801A1AC0 = 0x801A1AC0;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_801A4B74 = 0x801A4B74;
constexpr u32 gm_801A9DD0 = 0x801A9DD0;
constexpr u32 fn_801A9FCC = 0x801A9FCC;
constexpr u32 fn_801AA0E8 = 0x801AA0E8;
constexpr u32 gm_Scene_Opening_OnEnter = 0x801AA110;
constexpr u32 gm_Scene_Opening_OnFrame = 0x801AA28C;
constexpr u32 gm_PreloadTitleDemo = 0x801BF3F8;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 sprintf = 0x80323CF4;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjSetRoll = 0x803699C0;
constexpr u32 TUL_CObjSetNear = 0x80369FA0;
constexpr u32 TUL_CObjSetFar = 0x80369FC8;
constexpr u32 TUL_CObjSetScissor = 0x80369FF4;
constexpr u32 TUL_CObjSetViewport = 0x8036A058;
constexpr u32 TUL_CObjSetProjectionType = 0x8036A144;
constexpr u32 TUL_CObjSetOrtho = 0x8036A194;
constexpr u32 TUL_CObjAlloc = 0x8036A290;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 tul_80392528 = 0x80392528;
constexpr u32 TUL_SObjLib_803A477C = 0x803A477C;
constexpr u32 TUL_SObjLib_803A49E0 = 0x803A49E0;
constexpr u32 TUL_SObjLib_803A54EC = 0x803A54EC;
constexpr u32 gm_803B7D68 = 0x803B7D68;  // the picture camera's eye
constexpr u32 gm_803B7D74 = 0x803B7D74;  // its interest
constexpr u32 gm_80480B38 = 0x80480B38;  // the overlay's three text records
constexpr u32 gm_804D67D0 = 0x804D67D0;  // the title model is up
constexpr u32 gm_804D67D4 = 0x804D67D4;  // the title sprite while shown
constexpr u32 gm_804D67D8 = 0x804D67D8;  // the title model's flash while shown
constexpr u32 gm_804D67DC = 0x804D67DC;  // the title demo is preloaded
constexpr u32 gm_804D67E0 = 0x804D67E0;  // the first timed sound played
constexpr u32 gm_804D67E1 = 0x804D67E1;  // the second
constexpr u32 gm_804D67E2 = 0x804D67E2;  // the standard video mode is back
constexpr u32 gm_804D67E4 = 0x804D67E4;  // the counter at which the scene ends
constexpr u32 gm_804D67E8 = 0x804D67E8;  // the movie picture
constexpr u32 gm_804D67EC = 0x804D67EC;  // the scene counter
constexpr u32 gm_804D67F0 = 0x804D67F0;  // the title sprite's description
constexpr u32 gm_804D67F4 = 0x804D67F4;  // the first 2-D camera
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 TUL_SObjLib_804D7960 = 0x804D7960;
}  // namespace at

// The picture camera's frame: interest, eye, scissor and viewport.
constexpr u32 kInterest = 0x10, kEye = 0x1C, kScissor = 0x28, kViewport = 0x30;
constexpr u32 kProjectionOrtho = 3;
constexpr i32 kCentredWidth = 584;

// The overlay's records: the next one's address, a word, the text.
constexpr u32 kRecordSize = 0x88, kRecordWord = 0x4, kRecordText = 0x8;
constexpr u32 kNumberFormat = 0x803DBF9C, kMillisecondsFormat = 0x803DBFA8;
// The low-memory word at 0x800000F8 holds the bus clock in hertz, and the console's time base
// ticks at a quarter of that rate. The clock divided by 4,000 is therefore the ticks per
// millisecond: 162,000,000 / 4,000 = 40,500.
constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kTicksPerMillisecondDivisor = 4000;

constexpr u32 kMovieFile = 0x803DBFCC, kMovieTiming = 0x803DBFB4;
constexpr u32 kMusic = 62;
// 1 << 17 is 0x20000, the link kTitleLink puts the sprite on. Change the two together, or the
// second camera no longer covers the sprite.
constexpr u64 kSecondCameraLinks = 0x20000;  // link 17
constexpr u32 kTitleLink = 17;

// The scene counter's milestones.
constexpr u32 kFollowMovieUpTo = 5400, kMovieButtonsUpTo = 5500;
constexpr u32 kSpriteFirst = 454, kSpriteLast = 513, kSpriteGone = 514;
constexpr u32 kFlashFirst = 950, kFlashLast = 973, kFlashGone = 974;
constexpr u32 kOtherSound = 4980, kUsSound = 5034, kOtherSecondSound = 5100, kStandardVideo = 4980;
constexpr u32 kTitle = 5130;
constexpr f64 kEndDelayFirst = 400.0, kEndDelaySecond = 600.0;
constexpr u32 kButtonsAOrStart = movie_scene::kButtonA | movie_scene::kButtonStart;

// r3 = the object, r4 = width, r5 = height (u16), r6 = its render
// priority, r7 = non-zero for a 584-unit band centred in the width.
void gm_801A9DD0(Cpu& cpu) {
  // Where a routine calls the same callee from several places, the trailing number of call_from
  // tells the places apart, counted from 0 in the order they stand. Adding or moving such a call
  // means renumbering.
  constexpr u32 self = at::gm_801A9DD0;
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 width = u16(cpu.regs.gpr[4]);
  const u32 height = u16(cpu.regs.gpr[5]);
  const u32 priority = cpu.regs.gpr[6];
  const u32 centred = cpu.regs.gpr[7];
  const u32 sp = cpu.regs.gpr[1];
  copy_words(cpu, sp + kInterest, at::gm_803B7D74, 12);
  copy_words(cpu, sp + kEye, at::gm_803B7D68, 12);
  for (const u32 rect : {kScissor, kViewport}) {
    rt::write16(cpu, sp + rect, 0);
    rt::write16(cpu, sp + rect + 2, u16(width));
    rt::write16(cpu, sp + rect + 4, 0);
    rt::write16(cpu, sp + rect + 6, u16(height));
  }
  f64 left = 0.0;
  f64 right = f64(width);
  if (centred != 0) {
    // Half the spare width goes on either side: for a width of 640, (640 - 584) / 2 = 28, so the
    // band runs from 28 to 612. The signed type keeps the result right for widths below 584.
    const i32 l = (i32(width) - kCentredWidth) / 2;
    left = ppc::frsp(f64(l));
    right = ppc::frsp(f64(l + kCentredWidth));
  }
  const u32 camera = call_from<self, at::TUL_CObjAlloc>(cpu);
  call_from<self, at::TUL_CObjSetProjectionType>(cpu, {camera, kProjectionOrtho});
  call_from<self, at::TUL_CObjSetViewport>(cpu, {camera, sp + kViewport});
  call_from<self, at::TUL_CObjSetScissor>(cpu, {camera, sp + kScissor});
  call_from<self, at::TUL_CObjSetEyePosition>(cpu, {camera, sp + kEye});
  call_from<self, at::TUL_CObjSetInterest>(cpu, {camera, sp + kInterest});
  // Float arguments travel in f1 and up under the PowerPC calling convention, apart from the list
  // in braces. f1 is loaded again directly before each setter because the call in between may
  // change it.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_CObjSetRoll>(cpu, {camera});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_CObjSetNear>(cpu, {camera});
  set_fpr(cpu.regs, 1, 2.0);
  call_from<self, at::TUL_CObjSetFar>(cpu, {camera});
  // The bounds go in as top, bottom, left, right. Bottom is minus the height, so y falls going
  // down the picture: a height of 480 puts the lower edge at -480.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, ppc::fneg(ppc::frsp(f64(height))));
  set_fpr(cpu.regs, 3, left);
  set_fpr(cpu.regs, 4, right);
  call_from<self, at::TUL_CObjSetOrtho>(cpu, {camera});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<self, at::GObj_SetupGXLinkMax>(cpu, {gobj, at::TUL_SObjLib_803A54EC, priority});
}

// One overlay line: the record's word cleared, the player's figure from
// `Figure` printed in its text.
template <u32 K, u32 Figure>
void print_line(Cpu& cpu, u32 record) {
  // K numbers this sprintf call within fn_801A9FCC. The template names that routine as the caller,
  // so it cannot serve another one as it stands.
  rt::write32(cpu, record + kRecordWord, 0);
  const u32 value = call_from<at::fn_801A9FCC, Figure>(cpu);
  // sprintf is variadic, and the calling convention uses a condition-register flag to say whether
  // float arguments were passed. None are here, so the flag is cleared before the call.
  set_args(cpu, {record + kRecordText, kNumberFormat, value});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<at::fn_801A9FCC, at::sprintf, K>(cpu);
}

// The movie player's three figures, the last in milliseconds; r3 = the
// first record.
void fn_801A9FCC(Cpu& cpu) {
  constexpr u32 self = at::fn_801A9FCC;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // The records lie back to back, 0x88 bytes apart: 0x80480B38, 0x80480BC0 and 0x80480C48. After
  // the 8-byte head each has 0x80 bytes for its text, terminator included.
  const u32 first = at::gm_80480B38, second = first + kRecordSize, third = second + kRecordSize;
  print_line<0, at::lbMzmv_8001F5F4>(cpu, first);
  rt::write32(cpu, first, second);
  print_line<1, at::lbMzmv_8001F5E4>(cpu, second);
  rt::write32(cpu, second, third);
  rt::write32(cpu, third + kRecordWord, 0);
  const u32 ticks = call_from<self, at::lbMzmv_8001F5D4>(cpu);
  // The clock is divided in integers before the conversion to float. With 40,500 ticks per
  // millisecond, 100,000 ticks give about 2.47, which the unsigned conversion cuts to 2.
  const f64 per_ms = ppc::frsp(f64(rt::read32(cpu, kBusClock) / kTicksPerMillisecondDivisor));
  set_fpr(cpu.regs, 1, ppc::fdivs(ppc::frsp(f64(ticks)), per_ms));
  const u32 ms = call_from<self, at::__cvt_fp2unsigned>(cpu);
  set_args(cpu, {third + kRecordText, kMillisecondsFormat, ms});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::sprintf, 2>(cpu);
  // The third line ends the list.
  rt::write32(cpu, third, third + kRecordSize);
  rt::write32(cpu, third, 0);
  cpu.regs.gpr[3] = first;
}

// Passes the guest address of fn_801A9FCC, not a host function pointer; kPorts ties that address
// to the function above.
void fn_801AA0E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::fn_801AA0E8, at::tul_80392528>(cpu, {at::fn_801A9FCC});
}

void gm_Scene_Opening_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_Opening_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // This state sits at fixed addresses and outlives the scene, so a second visit would otherwise
  // find old handles and set flags. gm_804D67E4 needs no reset: it is compared only while
  // gm_804D67D0 is set, and both are written in the same step.
  for (const u32 word : {at::gm_804D67D0, at::gm_804D67D4, at::gm_804D67D8, at::gm_804D67EC})
    rt::write32(cpu, word, 0);
  rt::write8(cpu, at::gm_804D67E0, 0);
  rt::write8(cpu, at::gm_804D67E1, 0);
  rt::write32(cpu, at::gm_804D67DC, 0);
  rt::write8(cpu, at::gm_804D67E2, 0);

  call_from<self, at::gmTitle_801A1AC0>(cpu);
  call_from<self, at::lbAudioAx_80026F2C>(cpu, {18});
  // A 64-bit argument starts at an odd-numbered register, so after the 2 in r3 the calling
  // convention skips r4. The value 4 goes in as r5 (high word) and r6 (low word).
  cpu.regs.gpr[3] = 2;
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = 4;
  call_guest_at_bl_or_last<self, at::lbAudioAx_8002702C>(cpu);
  call_from<self, at::lbAudioAx_80027168>(cpu);
  call_from<self, at::gmMainLib_8015F588>(cpu, {0});
  call_from<self, at::gmTitle_801A1A3C>(cpu);
  call_from<self, at::gmTitle_801A19AC>(cpu);
  call_from<self, at::gmTitle_801A1944>(cpu);

  // This camera spans the full width at priority 8 and covers the picture's links. The second one
  // uses the 584-unit band at priority 11 and covers link 17. The masks are stored after
  // gm_801A9DD0, so they stand whatever the set-up left there.
  const u32 first = call_from<self, at::GObj_Create, 0>(cpu, {19, 20, 0});
  rt::write32(cpu, at::gm_804D67F4, first);
  call_from<self, at::gm_801A9DD0, 0>(cpu, {first, movie_scene::kScreenWidth, movie_scene::kScreenHeight, 8, 0});
  rt::write64(cpu, first + tul_gobj::gx_link_mask, movie_scene::kPictureLinks);
  const u32 second = call_from<self, at::GObj_Create, 1>(cpu, {19, 20, 0});
  call_from<self, at::gm_801A9DD0, 1>(cpu, {second, movie_scene::kScreenWidth, movie_scene::kScreenHeight, 11, 1});
  rt::write64(cpu, second + tul_gobj::gx_link_mask, kSecondCameraLinks);
  call_from<self, at::gmTitle_801A185C>(cpu);

  const u32 picture = call_from<self, at::GObj_Create, 2>(cpu, {14, 15, 0});
  rt::write32(cpu, at::gm_804D67E8, picture);
  call_from<self, at::GObj_SetupGXLink>(cpu, {picture, at::lbMzmv_8001F67C, movie_scene::kPictureLink, 0});
  call_from<self, at::lbMzmv_8001F624>(cpu, {picture, movie_scene::kScreenWidth, movie_scene::kScreenHeight});

  call_from<self, at::lbAudioAx_80027648>(cpu);
  movie_scene::open_movie<self>(cpu, kMusic, kMovieFile, kMovieTiming);
}

u32 counter(Cpu& cpu) { return rt::read32(cpu, at::gm_804D67EC); }

// Plays a sound on the first frame at or past `from`, then sets the flag so that it stays silent
// until the next OnEnter. With `from` at 5,034, a counter going from 5,033 to 5,036 plays it at
// 5,036.
template <u32 K>
void play_once(Cpu& cpu, u32 flag, u32 from, u32 sound) {
  if (rt::read8(cpu, flag) != 0 || counter(cpu) < from) return;
  call_from<at::gm_Scene_Opening_OnFrame, at::lbAudioAx_800237A8, K>(cpu, {sound, 127, 64});
  rt::write8(cpu, flag, 1);
}

// The title objects at their counter values (the counter follows the movie
// up to 5,400, then counts frames), then the scene's exits.
void gm_Scene_Opening_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_Opening_OnFrame;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  call_from<self, at::lbMzmv_8001F578>(cpu);
  const u32 movie_frame = call_from<self, at::lbMzmv_8001F5C4>(cpu);
  // The test looks at the value the previous frame stored. Up to 5,400 the movie's frame number is
  // copied; once 5,401 is stored, the following frames give 5,402, 5,403 and so on, even if the
  // movie stands still. The timed end depends on this.
  rt::write32(cpu, at::gm_804D67EC, counter(cpu) > kFollowMovieUpTo ? counter(cpu) + 1 : movie_frame);

  // The US setting plays one sound, at 5,034, and leaves gm_804D67E1 clear. Other settings play
  // two, at 4,980 and 5,100, each guarded by its own flag.
  if (call_from<self, at::lbLang_IsSettingUS>(cpu) != 0) {
    play_once<0>(cpu, at::gm_804D67E0, kUsSound, 20001);
  } else {
    play_once<1>(cpu, at::gm_804D67E0, kOtherSound, 20002);
    play_once<2>(cpu, at::gm_804D67E1, kOtherSecondSound, 20003);
  }
  // 4,980 comes before the title at 5,130, so this has run by the time the timed end is reached,
  // and that exit does not repeat the call. The interruption and button exits make it themselves.
  if (rt::read8(cpu, at::gm_804D67E2) == 0 && counter(cpu) >= kStandardVideo) {
    call_from<self, at::gmMainLib_8015F500, 0>(cpu);
    rt::write8(cpu, at::gm_804D67E2, 1);
  }

  // The stored handle doubles as the shown flag: creation needs it to be zero, so there is one
  // sprite at a time. A counter that skips the whole window of 454 to 513 shows none.
  if (rt::read32(cpu, at::gm_804D67D4) == 0 && counter(cpu) >= kSpriteFirst && counter(cpu) <= kSpriteLast) {
    const u32 gobj = call_from<self, at::GObj_Create>(cpu, {14, 15, 0});
    call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_SObjLib_804D7960), 0});
    call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_SObjLib_803A49E0, kTitleLink, 0});
    const u32 sprite =
        call_from<self, at::TUL_SObjLib_803A477C>(cpu, {gobj, rt::read32(cpu, at::gm_804D67F0), 0, 0, 128, 0});
    store_f32(cpu, sprite + movie_scene::kSpriteX, 82.0);
    store_f32(cpu, sprite + movie_scene::kSpriteY, 290.0);
    rt::write32(cpu, at::gm_804D67D4, gobj);
  }
  // Clearing the word keeps the next frame from freeing the same object again. The sprite is not
  // made anew, because 514 lies outside the creation window.
  if (const u32 sprite = rt::read32(cpu, at::gm_804D67D4); sprite != 0 && counter(cpu) >= kSpriteGone) {
    call_from<self, at::TUL_GObjFree, 0>(cpu, {sprite});
    rt::write32(cpu, at::gm_804D67D4, 0);
  }
  // Works as the sprite does, for counts 950 to 973, but gmTitle_801A12C4 builds the object and
  // returns the handle to free.
  if (rt::read32(cpu, at::gm_804D67D8) == 0 && counter(cpu) >= kFlashFirst && counter(cpu) <= kFlashLast)
    rt::write32(cpu, at::gm_804D67D8, call_from<self, at::gmTitle_801A12C4>(cpu));
  if (const u32 flash = rt::read32(cpu, at::gm_804D67D8); flash != 0 && counter(cpu) >= kFlashGone) {
    call_from<self, at::TUL_GObjFree, 1>(cpu, {flash});
    rt::write32(cpu, at::gm_804D67D8, 0);
  }
  // Runs once per visit. The end is reckoned from the counter actually reached: 5,130 gives 5,130
  // + 400 + 600 = 6,130, while 5,132 gives 6,132. Single precision holds whole numbers of this
  // size exactly.
  if (rt::read32(cpu, at::gm_804D67D0) == 0 && counter(cpu) >= kTitle) {
    call_from<self, at::gmTitle_801A165C>(cpu);
    rt::write32(cpu, at::gm_804D67D0, 1);
    const f64 now = ppc::frsp(f64(counter(cpu)));
    set_fpr(cpu.regs, 1, ppc::fadds(ppc::fadds(now, kEndDelayFirst), kEndDelaySecond));
    rt::write32(cpu, at::gm_804D67E4, call_from<self, at::__cvt_fp2unsigned>(cpu));
  }
  // The guest call stands first, so it is made on every frame that gets here, even after the
  // preload. Moving the memory tests ahead of it would skip it.
  if (call_from<self, at::lbMzmv_8001F604, 0>(cpu) != 0 && rt::read32(cpu, at::gm_804D67DC) == 0 &&
      rt::read32(cpu, at::gm_804D67D0) != 0) {
    call_from<self, at::gm_PreloadTitleDemo>(cpu);
    rt::write32(cpu, at::gm_804D67DC, 1);
  }

  // Equality is enough because the earliest end, 6,130, lies beyond 5,400, where the counter grows
  // by exactly one a frame. The title word is tested first so that an end value left from an
  // earlier visit cannot match.
  if (rt::read32(cpu, at::gm_804D67D0) != 0 && counter(cpu) == rt::read32(cpu, at::gm_804D67E4)) {
    call_from<self, at::lbAudioAx_800236DC, 0>(cpu);
    call_from<self, at::gm_801A4B60, 0>(cpu);
    return;
  }
  // lbMzmv_8001F604 is asked here only if the interruption word is non-zero, and the exit is taken
  // when it returns 0. Unlike the timed end, this exit requests a mode, 0.
  if (rt::read32(cpu, movie_scene::kInterruption) != 0 && call_from<self, at::lbMzmv_8001F604, 1>(cpu) == 0) {
    call_from<self, at::gmMainLib_8015F500, 1>(cpu);
    call_from<self, at::lbAudioAx_800236DC, 1>(cpu);
    call_from<self, at::lbAudioAx_80023694, 0>(cpu);
    call_from<self, at::gm_801A4B74>(cpu);
    call_from<self, at::gm_SetPendingGameMode, 0>(cpu, {0});
    call_from<self, at::gm_SetNewGameModePending, 0>(cpu);
    return;
  }
  // The title is up from 5,130, yet through 5,500 A or Start still takes this exit to mode 0. This
  // branch returns either way, so the Start-only test below applies from 5,501 on.
  if (counter(cpu) <= kMovieButtonsUpTo) {
    if (!(movie_scene::buttons_pressed<self, 0>(cpu) & kButtonsAOrStart)) return;
    call_from<self, at::gmMainLib_8015F500, 2>(cpu);
    call_from<self, at::lbAudioAx_800236DC, 2>(cpu);
    call_from<self, at::lbAudioAx_80023694, 1>(cpu);
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {1});
    call_from<self, at::gm_801A4B60, 1>(cpu);
    call_from<self, at::gm_SetPendingGameMode, 1>(cpu, {0});
    call_from<self, at::gm_SetNewGameModePending, 1>(cpu);
    return;
  }
  // On the title only Start leaves, for the main menu or a pending challenger.
  if (!(movie_scene::buttons_pressed<self, 1>(cpu) & movie_scene::kButtonStart)) return;
  call_from<self, at::gmMainLib_8015F500, 3>(cpu);
  call_from<self, at::lbAudioAx_800236DC, 3>(cpu);
  call_from<self, at::lbAudioAx_80024030, 1>(cpu, {1});
  call_from<self, at::gm_801A4B60, 2>(cpu);
  call_from<self, at::gm_80173EEC>(cpu);
  call_from<self, at::gm_80172898>(cpu, {256});
  // Mode 1 is requested only when gm_80173754 returns 0; otherwise the pending mode stays as the
  // calls above left it. The change is marked pending in both cases.
  if (call_from<self, at::gm_80173754>(cpu, {1, 0}) == 0) call_from<self, at::gm_SetPendingGameMode, 2>(cpu, {1});
  call_from<self, at::gm_SetNewGameModePending, 2>(cpu);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Each row ties a guest address to the function run for it and to the way its result is returned.
// Rows stay in ascending address order; the assertion below stops the build otherwise.
constexpr Port kPorts[] = {
    {at::gm_801A9DD0, gm_801A9DD0, kNone},
    {at::fn_801A9FCC, fn_801A9FCC, rt::return_kind::r3},
    {at::fn_801AA0E8, fn_801AA0E8, kNone},
    {at::gm_Scene_Opening_OnEnter, gm_Scene_Opening_OnEnter, kNone},
    {at::gm_Scene_Opening_OnFrame, gm_Scene_Opening_OnFrame, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

// The one function outside the unnamed namespace. It registers the whole table, so a new port
// needs a row in kPorts and no change here.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmopening
