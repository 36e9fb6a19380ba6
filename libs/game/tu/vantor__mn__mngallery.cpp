// The movie gallery of the main menu: a model that opens and closes with
// its animation, two entries (one per movie) that show the selection and the
// movie's picture, a description line, and full-screen playback of the
// chosen movie through the movie player on a camera of its own.
#include <array>

#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_printer.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/run_phase_stamp.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_vantor_mn_mngallery {
namespace {

namespace at {
// Guest addresses. The code addresses serve as call targets, as callbacks handed to the engine,
// and as the keys of kPorts. From gmMainLib_8046B0F0 on they are data, read or written directly.
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbMzmv_8001F410 = 0x8001F410;
constexpr u32 lbMzmv_8001F578 = 0x8001F578;
constexpr u32 lbMzmv_8001F604 = 0x8001F604;
constexpr u32 lbMzmv_8001F624 = 0x8001F624;
constexpr u32 lbMzmv_8001F67C = 0x8001F67C;
constexpr u32 lbMzmv_8001F800 = 0x8001F800;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 gmMainLib_8015ECB0 = 0x8015ECB0;
constexpr u32 gm_801ACC94 = 0x801ACC94;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022BD6C = 0x8022BD6C;
constexpr u32 mn_8022BD8C = 0x8022BD8C;
constexpr u32 mnGallery_80258940 = 0x80258940;
constexpr u32 mnGallery_8025896C = 0x8025896C;
constexpr u32 mnGallery_80258A08 = 0x80258A08;
constexpr u32 mnGallery_80258BC4 = 0x80258BC4;
constexpr u32 mnGallery_80258D50 = 0x80258D50;
constexpr u32 mnGallery_80258DBC = 0x80258DBC;
constexpr u32 fn_80258ED0 = 0x80258ED0;
constexpr u32 fn_802590C4 = 0x802590C4;
constexpr u32 mnGallery_802591BC = 0x802591BC;
constexpr u32 mnGallery_80259604 = 0x80259604;
constexpr u32 mnGallery_8025963C = 0x8025963C;
constexpr u32 mnGallery_80259868 = 0x80259868;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_TObjReqAnim = 0x8035E7D4;
constexpr u32 TUL_TObjAnim = 0x8035EB6C;
constexpr u32 TUL_MObjReqAnim = 0x80362E98;
constexpr u32 TUL_MObjAnim = 0x803630FC;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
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
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SObjLib_803A54EC = 0x803A54EC;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 gmMainLib_8046B0F0 = 0x8046B0F0;  // +0x0C: a movie is to be abandoned
constexpr u32 mnGallery_804A0BA0 = 0x804A0BA0;  // the model's joint and its three animations
// Starts 16 bytes after the first set, so the two four-word sets form one run of eight words,
// which mnGallery_80259868 fills in a single load.
constexpr u32 mnGallery_804A0BB0 = 0x804A0BB0;  // the same for the entry model
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 mn_804D6BB8 = 0x804D6BB8;          // the menu archive
constexpr u32 mnGallery_804D6C88 = 0x804D6C88;  // the model GObj, its user data the GalleryData
constexpr u32 rate_table = 0x804D6C8C;          // the movie buffer
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// GalleryData, the model GObj's user data.
namespace gallery {
constexpr u32 movie_open = 0x00;     // u8
constexpr u32 end_frames = 0x01;     // u8: frames in which the player reported the end
constexpr u32 movie = 0x02;          // u8: the movie playing
constexpr u32 camera = 0x04;         // the gallery camera GObj
constexpr u32 movie_gobj = 0x08;     // 0 when none
constexpr u32 movie_sprite = 0x0C;
constexpr u32 text = 0x10;           // the description TUL_Text
constexpr u32 state = 0x14;          // u8, below
constexpr u32 cursor = 0x15;         // u8: 0 or 1
constexpr u32 model_frame = 0x18;    // s32
constexpr u32 entries = 0x1C;        // two entry GObjs
// The entries start at 0x1C and take two words, so the record ends at 0x24, which is 36.
constexpr u32 kSize = 36;

// Opening turns to choosing in fn_802590C4; choosing and movie alternate through the input proc.
// Back leads to closing from opening or choosing, and the model's proc ends that in closed.
// kOpening has to be 0, because mnGallery_80259604 starts the record by zeroing the state.
constexpr u8 kOpening = 0, kChoosing = 1, kClosing = 2, kMovie = 3, kClosed = 4;
}  // namespace gallery

// GalleryEntryData, an entry GObj's user data.
namespace gallery_entry {
constexpr u32 model = 0x0;  // the model GObj
constexpr u32 index = 0x4;  // s32: its movie
constexpr u32 kSize = 8;
}  // namespace gallery_entry

// The unit's guest data.
constexpr u32 kMoviePaths[2] = {0x803F0570, 0x803F0580};
constexpr u32 kAllocFailed = 0x803F058C;
constexpr u32 kUnitFile = 0x803F05A4, kGalleryAllocated = 0x803F05B0, kEntryAllocated = 0x803F05BC;
constexpr u32 kGalleryAllocLine = 532, kEntryAllocLine = 556;
// In the order of the destination words: name k fills the word at mnGallery_804A0BA0 + 4 * k, so
// the first four belong to the model and the last four to the entries.
constexpr u32 kSectionNames[8] = {0x803F05D0, 0x803F05E8, 0x803F0604, 0x803F0624,
                                  0x803F0648, 0x803F0664, 0x803F0684, 0x803F06A8};
// The engine's joint header strings the entries' translation copy asserts with.
constexpr JointHeaderTexts kJointTexts{0x804D5090, 0x804D5098, 0};

// Used both for the allocation and as the size told to the player, so the two cannot drift apart.
constexpr u32 kMovieBufferSize = 2560000;
constexpr u32 kGalleryMenu = 26;
constexpr u32 kBackMenu = 5, kBackCursor = 1, kBackTransition = 3;
constexpr u32 kEntryCooldown = 5;
// Indexed by the cursor, as are kMusic and kMoviePaths; a change in the order of the movies has to
// be made in all of them and in kSprites.
constexpr u32 kMovieTexts[2] = {199, 200};
constexpr u32 kMusic[2] = {82, 36};
constexpr u32 kEndHold = 51;  // the movie stops in the 51st frame that reports its end
constexpr u32 kStopButtons = 0x1300;  // A, B and Start
constexpr u32 kPadRecord = 68, kPadPressed = 0x08, kPads = 4;
constexpr u32 kInterruption = 0x0C;  // of gmMainLib_8046B0F0
constexpr i32 kOpenedFrame = 19, kClosedFrame = 29;
constexpr u32 kMenuLink = 4, kMovieLink = 8, kPriority = 128;
// Bit 8, or 0x100. The movie's GObj joins link 8 and the gallery camera gets this mask, so the two
// must name the same link for the movie to be drawn.
constexpr u64 kMovieLinkMask = u64(1) << kMovieLink;

// The movie's sprite: its size and place on the 640 x 480 screen.
struct MovieSprite {
  u32 width, height;
  f32 x, y;
};
// The smaller movie is centred: (640 - 448) / 2 = 96 and (480 - 336) / 2 = 72. The other fills the
// screen from its corner.
constexpr MovieSprite kSprites[2] = {{448, 336, 96.0f, 72.0f}, {640, 480, 0.0f, 0.0f}};

// The description line's box and scale.
constexpr f32 kTextBox[5] = {-9.5f, 9.1f, 17.0f, 364.68332f, 38.387718f};
constexpr f32 kTextScale = 0.0521f;

constexpr u32 kTextScaleX = 0x24, kTextScaleY = 0x28;  // TUL_Text
constexpr u32 kSpriteX = 0x10, kSpriteY = 0x14;        // the movie's sprite object
constexpr u32 kDObjNext = 0x04, kDObjMaterial = 0x08, kMObjTexture = 0x08;

// Goes through the global word on each call, so it can be used only once mnGallery_8025963C has
// stored the model there and given it its user data.
u32 gallery_data(Cpu& cpu) { return gobj_user_data(cpu, word(cpu, at::mnGallery_804D6C88)); }

// ---- the movie ----

void mnGallery_80258940(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Has to run before a movie is opened: mnGallery_80258BC4 hands this pointer to the player.
  set_word(cpu, at::rate_table, call_from<kBody, at::TUL_MemAlloc>(cpu, {kMovieBufferSize}));
}

// The movie's render camera: opaque black under the movie, then its links.
void mnGallery_8025896C(Cpu& cpu) {
  const u32 g = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 model = word(cpu, at::mnGallery_804D6C88);
  const u32 camera = gobj_object(cpu, g);
  const u32 data = gobj_user_data(cpu, model);
  // The camera exists from the moment the gallery is entered, so its callback must do nothing
  // outside kMovie, or the black erase would cover the menu.
  if (rt::read8(cpu, data + gallery::state) != gallery::kMovie) return;
  // TUL_CObjEndCurrent is owed only when the camera became current. If it did not, the erase is
  // skipped but the links are still passed on below.
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {camera}) != 0) {
    call_from<kBody, at::TUL_SetEraseColor>(cpu, {0, 0, 0, 255});
    call_from<kBody, at::TUL_CObjEraseScreen>(cpu, {camera, 1, 0, 0});
    call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
  }
  call_from<kBody, at::TUL_SObjLib_803A54EC>(cpu, {g, pass});
}

// A full-screen orthographic camera of `width` x `height` on the GObj.
void mnGallery_80258A08(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Width and height are 16-bit arguments, so the upper halves of their registers are cut off. All
  // four are copied out first because the calls below reuse the argument registers.
  const u32 g = r.gpr[3], width = r.gpr[4] & 0xFFFF, height = r.gpr[5] & 0xFFFF, priority = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 sp = r.gpr[1];
  // The engine takes these by guest address, so they live in the guest stack frame and not in C++
  // locals: two vectors of 12 bytes, then two rectangles of 8 bytes, ending at 0x3C of the
  // 144-byte frame.
  const u32 interest = sp + 0x14, eye = sp + 0x20, scissor = sp + 0x2C, viewport = sp + 0x34;
  // The eye at z = 1 looks at the origin. With near 0 and far 2 below, the plane z = 0 lies at
  // distance 1, in the middle of the visible depth.
  store_f32(cpu, eye, 0.0);
  store_f32(cpu, eye + 4, 0.0);
  store_f32(cpu, eye + 8, 1.0);
  store_f32(cpu, interest, 0.0);
  store_f32(cpu, interest + 4, 0.0);
  store_f32(cpu, interest + 8, 0.0);
  // Both rectangles are laid out as left, right, top, bottom; for the gallery that gives 0, 640,
  // 0, 480.
  rt::write16(cpu, viewport, 0);
  rt::write16(cpu, scissor, 0);
  rt::write16(cpu, viewport + 2, u16(width));
  rt::write16(cpu, scissor + 2, u16(width));
  rt::write16(cpu, viewport + 4, 0);
  rt::write16(cpu, scissor + 4, 0);
  rt::write16(cpu, viewport + 6, u16(height));
  rt::write16(cpu, scissor + 6, u16(height));
  const u32 camera = call_from<kBody, at::TUL_CObjAlloc>(cpu);
  // Type 3 is the orthographic projection, whose extents TUL_CObjSetOrtho supplies below.
  call_from<kBody, at::TUL_CObjSetProjectionType>(cpu, {camera, 3});
  call_from<kBody, at::TUL_CObjSetViewport>(cpu, {camera, viewport});
  call_from<kBody, at::TUL_CObjSetScissor>(cpu, {camera, scissor});
  call_from<kBody, at::TUL_CObjSetEyePosition>(cpu, {camera, eye});
  call_from<kBody, at::TUL_CObjSetInterest>(cpu, {camera, interest});
  call_with_floats(cpu, at::TUL_CObjSetRoll, {camera}, {0.0});
  call_with_floats(cpu, at::TUL_CObjSetNear, {camera}, {0.0});
  call_with_floats(cpu, at::TUL_CObjSetFar, {camera}, {2.0});
  // Top 0, bottom -480, left 0, right 640 for the gallery, which puts the origin in the top left
  // corner. The height is made signed before the minus; negated as a u32, 480 would become
  // 4294966816.
  call_with_floats(cpu, at::TUL_CObjSetOrtho, {camera}, {0.0, f64(-i32(height)), 0.0, f64(width)});
  // mnGallery_8025896C fetches the camera back from the GObj, so it has to be attached as the
  // GObj's object.
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<kBody, at::GObj_SetupGXLinkMax>(cpu, {g, at::mnGallery_8025896C, priority});
}

// Opens the movie under the cursor with its music, unless one is open.
void mnGallery_80258BC4(Cpu& cpu) {
  const u32 data = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 cursor = rt::read8(cpu, data + gallery::cursor);
  // The cursor indexes two-element tables below, and a second open would overwrite the GObj word
  // of the movie still running.
  if (cursor > 1 || rt::read8(cpu, data + gallery::movie_open) != 0) return;
  rt::write8(cpu, data + gallery::movie, u8(cursor));
  const u32 g = call_from<kBody, at::GObj_Create>(cpu, {6, 7, kPriority});
  set_word(cpu, data + gallery::movie_gobj, g);
  // lbMzmv_8001F67C draws the GObj on link 8, the link the gallery camera's mask selects.
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {g, at::lbMzmv_8001F67C, kMovieLink, kPriority});
  const u32 movie = rt::read8(cpu, data + gallery::movie);
  if (movie <= 1) {
    const MovieSprite& s = kSprites[movie];
    const u32 sprite = call_at_site(cpu, at::lbMzmv_8001F624, movie, {g, s.width, s.height});
    set_word(cpu, data + gallery::movie_sprite, sprite);
    store_f32(cpu, sprite + kSpriteX, f64(s.x));
    store_f32(cpu, sprite + kSpriteY, f64(s.y));
  }
  // Movie 1 is played by the timing table of the how-to scene.
  const u32 site = (cursor & 1) ? 0 : 1;
  // The two movies count as separate call sites of the same routines: cursor 1 uses site 0 and
  // cursor 0 uses site 1. The closing lbAudioAx_80024E50 call, common to both, is therefore number
  // 2.
  call_at_site(cpu, at::lbAudioAx_800236DC, site);
  call_at_site(cpu, at::lbAudioAx_80023F28, site, {kMusic[cursor & 1]});
  // Set to 1 before the player opens the file and back to 0 afterwards; the two calls belong
  // together around lbMzmv_8001F410.
  call_at_site(cpu, at::lbAudioAx_80024E50, site, {1});
  const u32 timing = (cursor & 1) ? call_from<kBody, at::gm_801ACC94>(cpu) : 0;
  call_at_site(cpu, at::lbMzmv_8001F410, site,
               {kMoviePaths[cursor & 1], timing, word(cpu, at::rate_table), kMovieBufferSize, 0});
  call_from<kBody, at::lbAudioAx_80024E50, 2>(cpu, {0});
  // From here on close_movie has work to do; it returns at once while this byte is 0.
  rt::write8(cpu, data + gallery::movie_open, 1);
}

// The movie closed, the menu music back, its GObj gone (the sprite word is
// left as it was).
void close_movie(Cpu& cpu, u32 data) {
  // Lets the callers close without asking first; leave_gallery does so even when no movie was
  // played.
  if (rt::read8(cpu, data + gallery::movie_open) == 0) return;
  call_from<kBody, at::lbMzmv_8001F800>(cpu);
  call_from<kBody, at::lbAudioAx_800236DC>(cpu);
  // The inner call runs first and supplies the number of the music to start.
  call_from<kBody, at::lbAudioAx_80023F28>(cpu, {call_from<kBody, at::gmMainLib_8015ECB0>(cpu)});
  rt::write8(cpu, data + gallery::movie_open, 0);
  // Without this reset the next movie would begin with the old count, and after one that ran to
  // its end it would stop in its first frame.
  rt::write8(cpu, data + gallery::end_frames, 0);
  if (const u32 g = word(cpu, data + gallery::movie_gobj); g != 0) {
    call_from<kBody, at::TUL_GObjFree>(cpu, {g});
    // Zeroed so that a later close or Back does not free the same GObj again.
    set_word(cpu, data + gallery::movie_gobj, 0);
  }
}

// The form of close_movie that is reached by guest address, with the record in r3 and a guest
// frame of its own; mnGallery_80258DBC calls the helper directly.
void mnGallery_80258D50(Cpu& cpu) {
  const u32 data = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  close_movie(cpu, data);
}

// A frame of the playing movie: a button, its end held for 50 frames, or an
// interruption stops it and the gallery chooses again.
void mnGallery_80258DBC(Cpu& cpu) {
  // The record is the second argument; the input GObj in r3 is not needed here.
  const u32 data = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  u32 pressed = 0;
  // The newly pressed buttons of all four pads are merged, so any player can stop the movie. The
  // last word read lies at 8 + 3 * 68 = 212 bytes into the pad records.
  for (u32 p = 0; p < kPads; ++p) pressed |= word(cpu, at::TUL_PadCopyStatus + kPadPressed + kPadRecord * p);
  call_from<kBody, at::lbMzmv_8001F578>(cpu);
  // Counts every frame in which the player reports the end, consecutive or not. The movie is
  // closed at 51, which resets the byte long before it could wrap at 256.
  if (call_from<kBody, at::lbMzmv_8001F604, 0>(cpu) != 0)
    rt::write8(cpu, data + gallery::end_frames, u8(rt::read8(cpu, data + gallery::end_frames) + 1));
  bool keep = true;
  // An interruption ends the movie only while the player does not report its end. Once it does,
  // keep stays true and the hold runs its normal length.
  if (word(cpu, at::gmMainLib_8046B0F0 + kInterruption) != 0)
    keep = call_from<kBody, at::lbMzmv_8001F604, 1>(cpu) != 0;
  // A button wins over the other two reasons and is the only one with a sound. Otherwise a count
  // of 50 still returns here, and a count of 51 falls through to the stop.
  if (pressed & kStopButtons)
    call_from<kBody, at::lbAudioAx_80024030>(cpu, {interface_sound::kBack});
  else if (keep && rt::read8(cpu, data + gallery::end_frames) < kEndHold)
    return;
  // The cursor is untouched, so the gallery comes back with the movie just shown still selected.
  rt::write8(cpu, data + gallery::state, gallery::kChoosing);
  // Counterpart of the mn_8022BD6C call made when the movie was started.
  call_from<kBody, at::mn_8022BD8C>(cpu);
  close_movie(cpu, data);
}

// ---- the input proc ----

// Back: the main menu's page 5 again, the description, camera and movie
// gone, the model closing.
void leave_gallery(Cpu& cpu, u32 data) {
  namespace m = main_menu_state;
  call_from<kBody, at::lbAudioAx_80024030, 0>(cpu, {interface_sound::kBack});
  rt::write8(cpu, m::kConfirmed, 0);
  call_from<kBody, at::mn_80229894>(cpu, {kBackMenu, kBackCursor, kBackTransition});
  call_from<kBody, at::TUL_SisLib_803A5CC4>(cpu, {word(cpu, data + gallery::text)});
  const u32 d = gallery_data(cpu);
  if (const u32 camera = word(cpu, d + gallery::camera); camera != 0)
    call_from<kBody, at::TUL_GObjFree, 0>(cpu, {camera});
  if (const u32 movie = word(cpu, d + gallery::movie_gobj); movie != 0)
    call_from<kBody, at::TUL_GObjFree, 1>(cpu, {movie});
  // Cleared before mnGallery_80258D50 runs, because close_movie frees whatever GObj it finds in
  // the movie word.
  set_word(cpu, d + gallery::camera, 0);
  set_word(cpu, d + gallery::movie_gobj, 0);
  call_from<kBody, at::mnGallery_80258D50>(cpu, {d});
  // Hands over to fn_802590C4, which counts on from the present frame. Back pressed at opening
  // frame 7 therefore plays 8 to 29 before the model is freed.
  rt::write8(cpu, d + gallery::state, gallery::kClosing);
}

void fn_80258ED0(Cpu& cpu) {
  namespace m = main_menu_state;
  const u32 input_gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 data = gallery_data(cpu);
  // Entry sets the lock to 5, so the first five runs only count it down and the sixth is the first
  // to read input. This keeps the press that opened the gallery from acting inside it.
  if (const u32 cooldown = rt::read16(cpu, m::kInputLock); cooldown != 0) {
    rt::write16(cpu, m::kInputLock, u16(cooldown - 1));
    rt::write16(cpu, m::kInputLock + 2, 0);
    rt::write32(cpu, m::kInputLock + 4, 0);
    return;
  }
  const u32 state = rt::read8(cpu, data + gallery::state);
  // The text and camera are already gone in this state, so a second Back must not reach
  // leave_gallery.
  if (state == gallery::kClosing) return;
  // The movie reads the pads itself, so the menu's input is not fetched while it plays.
  if (state == gallery::kMovie) {
    call_from<kBody, at::mnGallery_80258DBC>(cpu, {input_gobj, data});
    return;
  }
  const u32 input = call_from<kBody, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  // The events field is 64 bits wide; the 32-bit input fills its low half and the high half
  // becomes 0.
  rt::write64(cpu, m::kEvents, input);
  // Tested before the check for kChoosing, so the gallery can be left while it is still opening.
  if (input & menu_input::kBack) {
    leave_gallery(cpu, data);
    return;
  }
  if (rt::read8(cpu, data + gallery::state) != gallery::kChoosing) return;
  const u32 cursor = rt::read8(cpu, data + gallery::cursor);
  // One action per frame, in the order Up, Down, confirm. Up on the first entry returns without a
  // sound, even if A is pressed in the same frame; the cursor does not wrap.
  if (input & menu_input::kUp) {
    if (cursor == 0) return;
    call_from<kBody, at::lbAudioAx_80024030, 1>(cpu, {interface_sound::kStep});
    rt::write8(cpu, data + gallery::cursor, u8(cursor - 1));
    call_from<kBody, at::TUL_SisLib_803A6368, 0>(cpu, {word(cpu, data + gallery::text), kMovieTexts[0]});
  } else if (input & menu_input::kDown) {
    if (cursor != 0) return;
    call_from<kBody, at::lbAudioAx_80024030, 2>(cpu, {interface_sound::kStep});
    rt::write8(cpu, data + gallery::cursor, u8(cursor + 1));
    call_from<kBody, at::TUL_SisLib_803A6368, 1>(cpu, {word(cpu, data + gallery::text), kMovieTexts[1]});
  } else if (input & (menu_input::kStart | menu_input::kA)) {
    // Set before the movie is opened. From now on mnGallery_8025896C blackens the screen,
    // fn_802590C4 holds the model and this proc passes its frames to mnGallery_80258DBC.
    rt::write8(cpu, data + gallery::state, gallery::kMovie);
    call_from<kBody, at::mn_8022BD6C>(cpu);
    call_from<kBody, at::mnGallery_80258BC4>(cpu, {data});
  }
}

// ---- the model and its entries ----

// Opening frames 1-19, held at 19 while choosing, closing frames 20-29,
// then the model and its entries freed.
void fn_802590C4(Cpu& cpu) {
  const u32 model = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 data = gobj_user_data(cpu, model);
  const u32 joint = gobj_object(cpu, model);
  const u32 state = rt::read8(cpu, data + gallery::state);
  // Neither the frame count nor the animation moves during a movie, so the model is found at its
  // held frame afterwards.
  if (state == gallery::kMovie) return;
  // Steps one frame per run and changes the state only in a run that starts at the last frame.
  // Opening from 0, run 19 stores 19 and run 20 sets kChoosing; closing from 19, run 10 stores 29
  // and run 11 sets kClosed.
  const auto count_to = [&](i32 last, u8 then) {
    const i32 f = i32(word(cpu, data + gallery::model_frame));
    if (f < last) {
      set_word(cpu, data + gallery::model_frame, u32(f + 1));
      return false;
    }
    rt::write8(cpu, data + gallery::state, then);
    return true;
  };
  if (state == gallery::kOpening) {
    count_to(kOpenedFrame, gallery::kChoosing);
  } else if (state == gallery::kClosing && count_to(kClosedFrame, gallery::kClosed)) {
    // The running proc's GObj is only marked: it and the data outlive this run.
    const u32 d = gobj_user_data(cpu, model);
    // The GalleryData is not freed by hand: TUL_Free was registered with it and goes with the
    // GObj.
    call_from<kBody, at::TUL_GObjFree, 0>(cpu, {model});
    call_from<kBody, at::TUL_GObjFree, 1>(cpu, {word(cpu, d + gallery::entries)});
    set_word(cpu, d + gallery::entries, 0);
    call_from<kBody, at::TUL_GObjFree, 2>(cpu, {word(cpu, d + gallery::entries + 4)});
    set_word(cpu, d + gallery::entries + 4, 0);
  }
  // The frame is requested anew in each run, so model_frame alone decides the pose; while
  // choosing, frame 19 is simply asked for again.
  call_with_floats(cpu, at::TUL_JObjReqAnimAll, {joint}, {f64(i32(word(cpu, data + gallery::model_frame)))});
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {joint});
}

// An entry on its slot of the model, its materials at the selected look
// when the cursor is on it, its textures at its movie's picture.
void mnGallery_802591BC(Cpu& cpu) {
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 record = gobj_user_data(cpu, entry);
  // The global and the record's model word name the same GObj: the first leads to the cursor, the
  // second to the joint tree.
  const u32 model = word(cpu, at::mnGallery_804D6C88);
  const u32 own = gobj_object(cpu, entry);
  const u32 data = gobj_user_data(cpu, model);
  const i32 index = i32(word(cpu, record + gallery_entry::index));
  const u32 root = gobj_object(cpu, word(cpu, record + gallery_entry::model));
  // Entry 0 takes the root's first child and entry 1 that child's next sibling. A missing joint
  // ends the walk with 0, and the entry then keeps the position it has.
  u32 slot = root == 0 ? 0 : word(cpu, root + tul_jobj::child);
  for (i32 n = 0; n < index; ++n) slot = slot == 0 ? 0 : word(cpu, slot + tul_jobj::next);
  if (slot != 0) {
    constexpr u32 x = tul_jobj::translate, y = x + 4, z = x + 8;
    // Copied in every run, so the entries travel with their slots while the model's animation
    // moves them.
    set_joint_single<kBody, 0, 0>(cpu, kJointTexts, own, x, f32_at(cpu, slot + x), 932);
    set_joint_single<kBody, 1, 1>(cpu, kJointTexts, own, y, f32_at(cpu, slot + y), 947);
    set_joint_single<kBody, 2, 2>(cpu, kJointTexts, own, z, f32_at(cpu, slot + z), 962);
  }
  // The look is a frame of the material animation. With the cursor at 1, entry 0 is asked for
  // frame 0 and entry 1 for frame 1.
  const f64 look = u32(index) == rt::read8(cpu, data + gallery::cursor) ? 1.0 : 0.0;
  // The display objects of the own joint's first child, read afresh for each call.
  const auto dobj = [&](u32 k) {
    // The entry model must have a first child with two display objects, each with a material and a
    // texture; none of these links is tested for 0.
    const u32 d = word(cpu, word(cpu, own + tul_jobj::child) + tul_jobj::payload);
    return k == 0 ? d : word(cpu, d + kDObjNext);
  };
  const auto material = [&](u32 k) { return word(cpu, dobj(k) + kDObjMaterial); };
  const auto texture = [&](u32 k) { return word(cpu, material(k) + kMObjTexture); };
  for (u32 k = 0; k < 2; ++k) {
    // A request only sets the frame; the TUL_MObjAnim call after it applies it. The textures below
    // work the same way.
    call_with_floats(cpu, at::TUL_MObjReqAnim, {material(k)}, {look}, k);
    call_at_site(cpu, at::TUL_MObjAnim, k, {material(k)});
  }
  for (u32 k = 0; k < 2; ++k) {
    // The texture animation holds one picture per movie, so the entry's index serves as its frame.
    call_with_floats(cpu, at::TUL_TObjReqAnim, {texture(k)}, {f64(index)}, k);
    call_at_site(cpu, at::TUL_TObjAnim, k, {texture(k)});
  }
}

void mnGallery_80259604(Cpu& cpu) {
  const u32 data = cpu.regs.gpr[3];
  // The block comes straight from TUL_MemAlloc, so each field is cleared by hand in its own width.
  // The padding at 0x03, 0x16 and 0x17 is left as it was. State 0 is kOpening.
  for (const u32 b : {gallery::movie_open, gallery::end_frames, gallery::movie}) rt::write8(cpu, data + b, 0);
  for (const u32 w : {gallery::camera, gallery::movie_gobj, gallery::movie_sprite, gallery::text})
    rt::write32(cpu, data + w, 0);
  rt::write8(cpu, data + gallery::state, 0);
  rt::write8(cpu, data + gallery::cursor, 0);
  for (const u32 w : {gallery::model_frame, gallery::entries, gallery::entries + 4}) rt::write32(cpu, data + w, 0);
}

// A joint tree from one of the two model sets, its animations added and
// requested at frame 0; K numbers the calls (model 0, entries 1).
template <u32 K>
u32 load_menu_model(Cpu& cpu, u32 gobj, u32 set) {
  // A set is four words: the joint first, then the three animations that TUL_JObjAddAnimAll takes.
  // They hold addresses only after the archive sections have been loaded.
  const u32 joint = call_from<kBody, at::TUL_JObjLoadJoint, K>(cpu, {word(cpu, set)});
  call_from<kBody, at::TUL_GObjObject_80390A70, K>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<kBody, at::GObj_SetupGXLink, K>(cpu, {gobj, at::TUL_GObj_JObjCallback, kMenuLink, kPriority});
  call_from<kBody, at::TUL_JObjAddAnimAll, K>(
      cpu, {joint, word(cpu, set + 4), word(cpu, set + 8), word(cpu, set + 12)});
  call_with_floats(cpu, at::TUL_JObjReqAnimAll, {joint}, {0.0}, K);
  call_from<kBody, at::TUL_JObjAnimAll, K>(cpu, {joint});
  return joint;
}

// A record of the engine heap, or the report and the assert.
template <u32 K>
u32 allocate(Cpu& cpu, u32 size, u32 line, u32 condition) {
  const u32 block = call_from<kBody, at::TUL_MemAlloc, K>(cpu, {size});
  // The callers write to the block without a test of their own, so a failed allocation has to be
  // dealt with here.
  if (block == 0) {
    print_from<kBody, at::OSReport, K>(cpu, {kAllocFailed});
    call_from<kBody, at::__assert, K>(cpu, {kUnitFile, line, condition});
  }
  return block;
}

template <u32 K>
void set_up_proc(Cpu& cpu, u32 gobj, u32 proc) {
  // Both kinds of gallery proc and the input proc are made through this helper, so each one gets
  // its run phase stamp.
  stamp_run_phase(cpu, call_from<kBody, at::TUL_GObj_SetupProc, K>(cpu, {gobj, proc, 0}));
}

void mnGallery_8025963C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 model = call_from<kBody, at::GObj_Create, 0>(cpu, {6, 7, kPriority});
  // Stored before the entries are built, since mnGallery_802591BC finds the cursor through this
  // word.
  set_word(cpu, at::mnGallery_804D6C88, model);
  load_menu_model<0>(cpu, model, at::mnGallery_804A0BA0);
  const u32 data = allocate<0>(cpu, gallery::kSize, kGalleryAllocLine, kGalleryAllocated);
  call_from<kBody, at::mnGallery_80259604>(cpu, {data});
  // Also needed before the entry loop: placing an entry reads this record. Passing TUL_Free ties
  // the record's life to the GObj.
  call_from<kBody, at::GObj_InitUserData, 0>(cpu, {model, 0, at::TUL_Free, data});
  set_up_proc<0>(cpu, model, at::fn_802590C4);
  for (u32 i = 0; i < 2; ++i) {
    const u32 entry = call_from<kBody, at::GObj_Create, 1>(cpu, {6, 7, kPriority});
    set_word(cpu, data + gallery::entries + 4 * i, entry);
    load_menu_model<1>(cpu, entry, at::mnGallery_804A0BB0);
    const u32 record = allocate<1>(cpu, gallery_entry::kSize, kEntryAllocLine, kEntryAllocated);
    // Both fields must be filled before the placing call at the end of the loop, which walks from
    // this model to the slot of this index.
    set_word(cpu, record + gallery_entry::model, model);
    set_word(cpu, record + gallery_entry::index, i);
    call_from<kBody, at::GObj_InitUserData, 1>(cpu, {entry, 0, at::TUL_Free, record});
    set_up_proc<1>(cpu, entry, at::mnGallery_802591BC);
    // Placed before its proc first runs.
    call_from<kBody, at::mnGallery_802591BC>(cpu, {entry});
  }
}

// ---- the entry ----

void mnGallery_80259868(Cpu& cpu) {
  namespace m = main_menu_state;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  rt::write16(cpu, m::kInputLock, kEntryCooldown);
  // The old page is saved before the next write replaces it.
  rt::write8(cpu, m::kPrevPage, rt::read8(cpu, m::kPage));
  rt::write8(cpu, m::kPage, kGalleryMenu);
  rt::write16(cpu, m::kCursor, 0);

  // Each destination word with its section name, ended by a destination 0.
  std::array<rt::VarArg, 16> sections{};
  // The first destination is a fixed argument of the call, so the list opens with a name. Names
  // take the even places 0 to 14, the other seven destinations the odd places 1 to 13, and place
  // 15 the ending 0.
  for (u32 k = 0; k < 8; ++k) {
    sections[2 * k] = {0, kSectionNames[k], 0};
    if (k < 7) sections[2 * k + 1] = {0, at::mnGallery_804A0BA0 + 4 * (k + 1), 0};
  }
  sections[15] = {0, 0, 0};
  // Must come before mnGallery_8025963C, which loads its joints from the words filled here.
  rt::call_varargs_ii(cpu, at::lbArchive_LoadSections, word(cpu, at::mn_804D6BB8), at::mnGallery_804A0BA0, sections);

  const u32 input = call_from<kBody, at::GObj_Create, 0>(cpu, {0, 1, kPriority});
  set_up_proc<rt::kSoleSite>(cpu, input, at::fn_80258ED0);
  call_from<kBody, at::mnGallery_8025963C>(cpu);
  const u32 data = gallery_data(cpu);

  call_with_floats(cpu, at::TUL_SisLib_803A5ACC, {0, 1},
                   {f64(kTextBox[0]), f64(kTextBox[1]), f64(kTextBox[2]), f64(kTextBox[3]), f64(kTextBox[4])});
  // The new text is returned in r3 and has to be picked up before another call overwrites the
  // register.
  const u32 text = cpu.regs.gpr[3];
  store_f32(cpu, text + kTextScaleX, f64(kTextScale));
  store_f32(cpu, text + kTextScaleY, f64(kTextScale));
  // The first movie's line, to match the cursor, which mnGallery_80259604 set to 0.
  call_from<kBody, at::TUL_SisLib_803A6368>(cpu, {text, kMovieTexts[0]});
  set_word(cpu, data + gallery::text, text);

  const u32 camera = call_from<kBody, at::GObj_Create, 1>(cpu, {6, 3, kPriority});
  call_from<kBody, at::mnGallery_80258A08>(cpu, {camera, 640, 480, 1});
  // Written after mnGallery_80258A08 has set up the camera's link, and limits the camera to the
  // movie's link.
  rt::write64(cpu, camera + tul_gobj::gx_link_mask, kMovieLinkMask);
  // Kept so that leave_gallery can free the camera; it stays for the whole visit, not just for one
  // movie.
  set_word(cpu, data + gallery::camera, camera);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Ties each guest address to its C++ body, including those given to the engine as procs and
// callbacks. Helpers such as close_movie and leave_gallery have no guest address and so no row.
constexpr Port kPorts[] = {
    {at::mnGallery_80258940, mnGallery_80258940, kNone},
    {at::mnGallery_8025896C, mnGallery_8025896C, kNone},
    {at::mnGallery_80258A08, mnGallery_80258A08, kNone},
    {at::mnGallery_80258BC4, mnGallery_80258BC4, kNone},
    {at::mnGallery_80258D50, mnGallery_80258D50, kNone},
    {at::mnGallery_80258DBC, mnGallery_80258DBC, kNone},
    {at::fn_80258ED0, fn_80258ED0, kNone},
    {at::fn_802590C4, fn_802590C4, kNone},
    {at::mnGallery_802591BC, mnGallery_802591BC, kNone},
    {at::mnGallery_80259604, mnGallery_80259604, kNone},
    {at::mnGallery_8025963C, mnGallery_8025963C, kNone},
    {at::mnGallery_80259868, mnGallery_80259868, kNone},
};
// A new row has to go in at its place by address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mngallery
