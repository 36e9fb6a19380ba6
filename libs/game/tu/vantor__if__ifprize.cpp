// The prize scene: it shows the pending unlock events of a list one after the
// other, each with its picture, message, date and a music track, steps
// through them on A or Start, then closes and ends itself.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_if_ifprize {
namespace {

namespace at {
// Guest addresses, of functions as well as of data. Some names are the same as those of the
// functions defined further down, so at:: decides whether the guest address or the C++ function is
// meant.
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 gmMainLib_8015D8B0 = 0x8015D8B0;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_801692E8 = 0x801692E8;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 un_802FE3F8 = 0x802FE3F8;
constexpr u32 fn_802FE470 = 0x802FE470;
constexpr u32 un_802FE6A8 = 0x802FE6A8;
constexpr u32 un_802FE8CC = 0x802FE8CC;
constexpr u32 un_802FE918 = 0x802FE918;
constexpr u32 ifPrize_Scene_OnEnter = 0x802FEBE0;
constexpr u32 ifPrize_Scene_OnExit = 0x802FED10;
constexpr u32 Toy_803063D4 = 0x803063D4;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 sprintf = 0x80323CF4;
constexpr u32 TUL_DObjReqAnimAll = 0x8035DFD8;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5F50 = 0x803A5F50;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6530 = 0x803A6530;
constexpr u32 TUL_SisLib_803A660C = 0x803A660C;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A7664 = 0x803A7664;
constexpr u32 un_803F9A00 = 0x803F9A00;
constexpr u32 un_803F9B30 = 0x803F9B30;
constexpr u32 un_803F9D48 = 0x803F9D48;
constexpr u32 model_symbol_256 = 0x803F9D84;  // @256
constexpr u32 messages_us_257 = 0x803F9D9C;   // @257
constexpr u32 messages_258 = 0x803F9DA8;      // @258
constexpr u32 messages_259 = 0x803F9DB8;      // @259
constexpr u32 date_us_323 = 0x803F9DC4;       // @323
constexpr u32 date_324 = 0x803F9DE4;          // @324
constexpr u32 model_file_255 = 0x804D5830;    // @255
constexpr u32 un_804D6D98 = 0x804D6D98;
constexpr u32 un_804D6D9C = 0x804D6D9C;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 signed_bias_229 = 0x804DDBD0;    // @229
constexpr u32 unsigned_bias_231 = 0x804DDBD8;  // @231
constexpr u32 date_x_325 = 0x804DDBF8;         // @325
constexpr u32 date_y_326 = 0x804DDBFC;         // @326
}  // namespace at

// The scene state (one instance)
namespace scene {
constexpr u32 ready = 0x00;  // u8: two 4-bit fields
constexpr u32 phase = 0x01;  // u8
// Signed: it starts at -1, and the frame process uses it as the animation frame of the whole
// model.
constexpr u32 counter = 0x02;  // s8
// Index into tracks, 0 to 2. It holds the track that the next shown entry will start, not the one
// that is playing.
constexpr u32 music = 0x03;  // u8
// Animation frame that selects the picture, not a pointer or an address.
constexpr u32 picture = 0x04;  // u16
constexpr u32 message = 0x06;  // u16
constexpr u32 message2 = 0x08;  // u16
constexpr u32 first_time = 0x0C;  // u32
constexpr u32 picture_joint = 0x10;
constexpr u32 model = 0x14;
constexpr u32 camera = 0x18;
constexpr u32 light = 0x1C;
constexpr u32 message_text = 0x20;
constexpr u32 date_text = 0x24;
constexpr u32 first_entry = 0x28;
// The entry that the next press will show; 0 means that the next press closes the scene.
constexpr u32 next_entry = 0x2C;
constexpr u32 tracks = 0x30;  // u32 x 3
}  // namespace scene

// PrizeEntry
namespace entry {
constexpr u32 event = 0x0;  // u16
constexpr u32 param = 0x2;  // u16
constexpr u32 time = 0x4;  // u32
constexpr u32 next = 0x8;  // u32
}  // namespace entry

// The model file's root record and the joint's fields the frames read
constexpr u32 kRootModelList = 0x0, kRootCamera = 0x4, kRootLight = 0x8;
constexpr u32 kJointChild = 0x10, kJointDObj = 0x18, kGObjRootJoint = 0x28, kGObjGxLinks = 0x20;
// Text object bytes
constexpr u32 kText48 = 0x48, kText49 = 0x49, kText4A = 0x4A, kTextColour = 0x30;

constexpr u32 kTableEnd = 66;  // the unlock event index that ends the event table
constexpr u32 kTwoMessageEvent = 62;
constexpr u32 kMessageBank = 2;
constexpr u32 kComposedMessage = 74;
constexpr u32 kShowButtons = 0x1100;  // A or Start
// Offsets from the stack pointer. kColourSlot and kDateText are both 28 but belong to the frames
// of two different functions. The date record has the 8 bytes from 20 up to the text at 28.
constexpr u32 kColourSlot = 0x1C, kDateRecord = 20, kDateText = 28;
constexpr u32 kSignedSlot = 24, kUnsignedSlot = 16;

namespace ph {
// The phases run in this order, one entry per pass; showing lasts until a press finds no further
// entry.
constexpr u32 opening = 0, showing = 1, closing = 2, teardown = 3, done = 4;
}  // namespace ph

u32 state(u32 field) { return at::un_803F9D48 + field; }
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 sp(Cpu& cpu) { return cpu.regs.gpr[1]; }

// Changes the upper four bits and keeps the lower ones: 0x01 with v = 1 becomes 0x11.
void set_ready_high(Cpu& cpu, u32 v) {
  rt::write8(cpu, state(scene::ready), u8((rt::read8(cpu, state(scene::ready)) & 0x0F) | (v << 4)));
}
// Here v must fit in four bits, because nothing masks it and a larger value would spill into the
// upper field.
void set_ready_low(Cpu& cpu, u32 v) {
  rt::write8(cpu, state(scene::ready), u8((rt::read8(cpu, state(scene::ready)) & 0xF0) | v));
}

// The event table's entries up to its end entry, with their index.
template <class Body>
void each_event_entry(Cpu& cpu, u32 k, Body body) {
  // Entries are 8 bytes: the event as a word at 0 and a message number as a halfword at 4. Only
  // the end entry stops the scan, so the table must keep it. The body returns false to stop at a
  // match or true to go on to later entries of the same event.
  for (u32 e = 0;; ++e) {
    const u32 event = rt::read32(cpu, at::un_803F9B30 + 8 * e);
    if (event == kTableEnd) return;
    if (event == k && !body(e, u32(rt::read16(cpu, at::un_803F9B30 + 8 * e + 4)))) return;
  }
}
// The pictures are a parallel table of words with the same index as the event table, so both must
// stay in step. The first match wins, only the low 16 bits count, and an event that is not in the
// table gives 0.
u32 picture_of(Cpu& cpu, u32 k) {
  u32 frame = 0;
  each_event_entry(cpu, k, [&](u32 e, u32) {
    frame = rt::read32(cpu, at::un_803F9A00 + 4 * e) & 0xFFFF;
    return false;
  });
  return frame;
}

// Writes base plus the event's message number to p, and for event 62 the number after it to q.
// With base 2 and table number 10 that is 12 and 13. Either pointer may be 0 to skip its result.
// Without a match nothing is written; with several, the last one stays.
void un_802FE3F8(Cpu& cpu) {
  const u32 k = r3(cpu), base = cpu.regs.gpr[4], p = cpu.regs.gpr[5], q = cpu.regs.gpr[6];
  each_event_entry(cpu, k, [&](u32, u32 n) {
    if (p != 0) rt::write16(cpu, p, u16(base + n));
    if (k == kTwoMessageEvent && q != 0) rt::write16(cpu, q, u16(base + n + 1));
    return true;
  });
}

// Hands over event, param and time in the order in which un_802FE918 takes them from r3, r4 and
// r5. The site number tells the two calls in fn_802FE470 apart.
void show_entry_from(Cpu& cpu, u32 site, u32 e) {
  call_at_site(cpu, at::un_802FE918, site,
               {rt::read16(cpu, e + entry::event), rt::read16(cpu, e + entry::param), rt::read32(cpu, e + entry::time)});
}

// The PowerPC way to turn an integer into a float: the value becomes the low word of a double, and
// a bias is subtracted. Flipping the sign bit moves the signed range up by 2^31, so -1 becomes
// 0x7FFFFFFF and 10 becomes 0x8000000A. The stack slot is relative to r1, so the caller must have
// entered its frame first.
f64 counter_frame(Cpu& cpu) {
  const u32 low = u32(i32(i8(rt::read8(cpu, state(scene::counter))))) ^ 0x80000000u;
  return ppc::fsubs(magic_double(cpu, sp(cpu) + kSignedSlot, low, WordOrder::low_first),
                    f64_at(cpu, at::signed_bias_229));
}
// The picture number is unsigned, so its sign bit is not flipped and it needs a different bias
// from counter_frame.
f64 picture_frame(Cpu& cpu) {
  const u32 picture = rt::read16(cpu, state(scene::picture));
  return ppc::fsubs(magic_double(cpu, sp(cpu) + kUnsignedSlot, picture, WordOrder::low_first),
                    f64_at(cpu, at::unsigned_bias_231));
}
template <u32 K>
void animate_dobj(Cpu& cpu, u32 joint) {
  // The frame goes into both halves of f1, and must be there before the call, which takes it as
  // its float argument.
  const f64 frame = picture_frame(cpu);
  cpu.regs.fpr[1] = {frame, frame};
  call_args<kBody, at::TUL_DObjReqAnimAll, K>(cpu, rt::read32(cpu, joint + kJointDObj));
}

// The process that un_802FE6A8 sets up on the model object. Each call first advances the phase and
// then animates the model with the counter and picture that result, so a change shows in the same
// call.
void fn_802FE470(Cpu& cpu) {
  const u32 g = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 phase = rt::read8(cpu, state(scene::phase));
  // After teardown the joints are gone, so nothing below may run.
  if (phase == ph::done) return;
  const u32 j = rt::read32(cpu, g + kGObjRootJoint);
  // The sign extension matters: read as unsigned, the starting 0xFF would be 255 and the opening
  // would be skipped.
  const i32 counter = i32(i8(rt::read8(cpu, state(scene::counter))));
  switch (phase) {
    case ph::opening:
      // From -1, six calls step the counter to 5 and play frames 0 to 5. The seventh shows the
      // first entry and leaves the model on frame 5.
      if (counter < 5) {
        rt::write8(cpu, state(scene::counter), u8(counter + 1));
      } else {
        show_entry_from(cpu, 0, rt::read32(cpu, state(scene::first_entry)));
        rt::write8(cpu, state(scene::phase), ph::showing);
      }
      break;
    case ph::showing:
      // Holds the model on frame 10 while entries are shown, and gives the closing its start
      // value.
      rt::write8(cpu, state(scene::counter), 10);
      call_args<kBody, at::gm_GetButtonsTriggered>(cpu, 4);
      // The buttons are tested in r4, the second result register, so no other call may come
      // between.
      if ((cpu.regs.gpr[4] & kShowButtons) != 0) {
        // For a list of A then B, the opening shows A, the first press shows B and sets next_entry
        // to 0, and the second press closes. With one entry the first press closes.
        if (const u32 next = rt::read32(cpu, state(scene::next_entry)); next != 0) {
          show_entry_from(cpu, 1, next);
          // Moves on only after the entry has been shown, and reads next_entry again from guest
          // memory instead of using the value from before the call.
          rt::write32(cpu, state(scene::next_entry), rt::read32(cpu, rt::read32(cpu, state(scene::next_entry)) + entry::next));
        } else {
          call_args<kBody, at::un_802FE8CC>(cpu);
        }
      }
      break;
    // Five calls take the counter from 10 to 15, the sixth changes the phase, and the seventh
    // tears the scene down.
    case ph::closing:
      if (counter < 15)
        rt::write8(cpu, state(scene::counter), u8(counter + 1));
      else
        rt::write8(cpu, state(scene::phase), ph::teardown);
      break;
    case ph::teardown:
      // The model goes last of the three because this process belongs to it. The archive is given
      // up after the objects that were built from its data.
      call_args<kBody, at::TUL_GObjFree, 0>(cpu, rt::read32(cpu, state(scene::camera)));
      call_args<kBody, at::TUL_GObjFree, 1>(cpu, rt::read32(cpu, state(scene::light)));
      call_args<kBody, at::TUL_GObjFree, 2>(cpu, rt::read32(cpu, state(scene::model)));
      call_args<kBody, at::lbArchive_80016EFC>(cpu, rt::read32(cpu, at::un_804D6D98));
      rt::write8(cpu, state(scene::phase), ph::done);
      set_ready_high(cpu, 0);
      set_ready_low(cpu, 0);
      call_args<kBody, at::gm_801A4B60>(cpu);
      // Returns at once, since j and the picture joint belonged to the model that was just freed.
      return;
    default:
      break;
  }
  // The order counts: the first request sets the whole joint tree to the counter's frame, the next
  // two put the picture joint and its child on the picture's frame instead, and TUL_JObjAnimAll
  // then applies all of it.
  const f64 root_frame = counter_frame(cpu);
  cpu.regs.fpr[1] = {root_frame, root_frame};
  call_args<kBody, at::TUL_JObjReqAnimAll>(cpu, j);
  animate_dobj<0>(cpu, rt::read32(cpu, state(scene::picture_joint)));
  const u32 joint = rt::read32(cpu, state(scene::picture_joint));
  // The model provides the child; without one the guest reads low memory.
  animate_dobj<1>(cpu, joint == 0 ? 0 : rt::read32(cpu, joint + kJointChild));
  call_args<kBody, at::TUL_JObjAnimAll>(cpu, j);
}

u32 root(Cpu& cpu) { return rt::read32(cpu, at::un_804D6D9C); }
// The first model set of the root record's list. Like root, it is valid only after
// ifPrize_Scene_OnEnter has loaded the model file.
u32 model_set(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, root(cpu) + kRootModelList)); }

// Builds camera, light, model and the two texts, and stores each in the scene state for the
// process, un_802FE918 and the teardown. The model file and the message bank must be loaded
// before.
void un_802FE6A8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 camera = call_args<kBody, at::GObj_Create, 0>(cpu, 19, 20, 0);
  const u32 cobj = call_args<kBody, at::TUL_CObjLoadDesc>(cpu, rt::read32(cpu, rt::read32(cpu, root(cpu) + kRootCamera)));
  call_args<kBody, at::TUL_GObjObject_80390A70, 0>(cpu, camera, rt::read8(cpu, at::TUL_GObj_CameraKind), cobj);
  call_args<kBody, at::GObj_SetupGXLinkMax>(cpu, camera, at::TUL_GObj_803910D8, 8);
  // The mask is (1 << 10) | (1 << 11). The light is linked on 10 and the model on 11 below, so a
  // changed link number needs a changed mask.
  rt::write64(cpu, camera + kGObjGxLinks, 0xC00);  // GX links 10 and 11
  rt::write32(cpu, state(scene::camera), camera);

  const u32 light = call_args<kBody, at::GObj_Create, 1>(cpu, 11, 3, 0);
  const u32 lobj = call_args<kBody, at::lb_80011AC4>(cpu, rt::read32(cpu, root(cpu) + kRootLight));
  call_args<kBody, at::TUL_GObjObject_80390A70, 1>(cpu, light, rt::read8(cpu, at::TUL_GObj_LightKind), lobj);
  call_args<kBody, at::GObj_SetupGXLink, 0>(cpu, light, at::TUL_GObj_LObjCallback, 10, 0);
  rt::write32(cpu, state(scene::light), light);

  const u32 model = call_args<kBody, at::GObj_Create, 2>(cpu, 14, 15, 0);
  const u32 joint = call_args<kBody, at::TUL_JObjLoadJoint>(cpu, rt::read32(cpu, model_set(cpu)));
  call_args<kBody, at::TUL_GObjObject_80390A70, 2>(cpu, model, rt::read8(cpu, at::TUL_GObj_JObjKind), joint);
  call_args<kBody, at::GObj_SetupGXLink, 1>(cpu, model, at::TUL_GObj_JObjCallback, 11, 0);
  call_args<kBody, at::TUL_GObj_SetupProc>(cpu, model, at::fn_802FE470, 17);
  call_args<kBody, at::gm_8016895C>(cpu, joint, model_set(cpu), 0);
  // Puts the model in its frame 0 pose now, before the process has run for the first time.
  cpu.regs.fpr[1] = {0.0, 0.0};
  call_args<kBody, at::TUL_JObjReqAnimAll>(cpu, joint);
  call_args<kBody, at::TUL_JObjAnimAll>(cpu, joint);
  // By the PowerPC calling convention, condition bit 6 tells a function with variable arguments
  // whether float registers carry arguments. Here none do.
  clear_float_args_flag(cpu);
  // Passes the address of picture_joint, which the frame process reads on each pass.
  call_args<kBody, at::lb_80011E24>(cpu, joint, state(scene::picture_joint), 2, ~0u);
  rt::write32(cpu, state(scene::model), model);

  const u32 colour = sp(cpu) + kColourSlot;
  // Writes the bytes 90, 90, 90, 255. Read back as one big-endian word for the date text below,
  // they are 0x5A5A5AFF.
  for (u32 k = 0; k < 4; ++k) rt::write8(cpu, colour + k, k == 3 ? 255 : 90);
  call_args<kBody, at::TUL_SisLib_803A611C>(cpu, kMessageBank, 0, 9, 20, 0, 14, 0, 18);

  // Pairs of register number and value: f1 to f5 are the float arguments of the next call, so they
  // are set directly before it.
  for (const auto& [n, v] : {std::pair{1u, 105.0}, {2u, 202.0}, {3u, 0.0}, {4u, 435.0}, {5u, 75.0}})
    cpu.regs.fpr[n] = {v, v};
  const u32 message = call_args<kBody, at::TUL_SisLib_803A5ACC>(cpu, kMessageBank, 0);
  rt::write32(cpu, state(scene::message_text), message);
  rt::write8(cpu, message + kText48, 1);
  rt::write8(cpu, message + kText4A, 1);

  const u32 date = call_args<kBody, at::TUL_SisLib_803A6754>(cpu, kMessageBank, 0);
  rt::write32(cpu, state(scene::date_text), date);
  rt::write8(cpu, date + kText4A, 1);
  rt::write8(cpu, date + kText49, 1);
  rt::write32(cpu, date + kTextColour, rt::read32(cpu, colour));
}

// Starts the closing only if both ready fields are nonzero: 0x11 passes, 0x10 and 0x01 do nothing
// and the phase stays as it is. The counter is left alone, so the closing counts on from 10.
void un_802FE8CC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ready = rt::read8(cpu, state(scene::ready));
  if ((ready >> 4) == 0 || (ready & 0x0F) == 0) return;
  rt::write8(cpu, state(scene::phase), ph::closing);
  call_args<kBody, at::TUL_SisLib_803A5F50>(cpu, kMessageBank);
}

// Shows one entry: starts the chosen track and draws the next one, then sets the picture, the
// message and the date. It writes into the two text objects, so un_802FE6A8 must have run.
void un_802FE918(Cpu& cpu) {
  const u32 k = r3(cpu), param = cpu.regs.gpr[4], time = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 312);
  call_args<kBody, at::lbAudioAx_800236DC>(cpu);
  const u32 music = rt::read8(cpu, state(scene::music));
  call_args<kBody, at::lbAudioAx_80023F28>(cpu, rt::read32(cpu, state(scene::tracks) + 4 * music));
  // The r-th of the two other choices, so that a track never plays twice in a row.
  const u32 r = call_args<kBody, at::TUL_Randi>(cpu, 2);
  // With music 1, a draw of 0 stays 0 and a draw of 1 becomes 2; with music 0 the draws become 1
  // and 2.
  rt::write8(cpu, state(scene::music), u8(r >= music ? r + 1 : r));
  call_args<kBody, at::gmMainLib_8015D8B0>(cpu, k);
  rt::write16(cpu, state(scene::picture), u16(picture_of(cpu, k)));
  // This event's message is put together in slot 74 from three parts in order: message n + 2, the
  // one that Toy_803063D4 gives for param, and message n + 3. Other events do not use param.
  if (k == kTwoMessageEvent) {
    each_event_entry(cpu, k, [&](u32, u32 n) {
      rt::write16(cpu, state(scene::message), u16(n + 2));
      rt::write16(cpu, state(scene::message2), u16(n + 3));
      return true;
    });
    const u32 first = rt::read16(cpu, state(scene::message)), second = rt::read16(cpu, state(scene::message2));
    call_args<kBody, at::TUL_SisLib_803A6530>(cpu, kMessageBank, kComposedMessage, first);
    const u32 name = call_args<kBody, at::Toy_803063D4>(cpu, param, 78, 372);
    call_args<kBody, at::TUL_SisLib_803A660C, 0>(cpu, kMessageBank, kComposedMessage, name);
    call_args<kBody, at::TUL_SisLib_803A660C, 1>(cpu, kMessageBank, kComposedMessage, second);
    call_args<kBody, at::TUL_SisLib_803A6368, 0>(cpu, rt::read32(cpu, state(scene::message_text)), kComposedMessage);
  } else {
    // If the event is not in the table, the message number of the entry before stays and is shown
    // again.
    each_event_entry(cpu, k, [&](u32, u32 n) {
      rt::write16(cpu, state(scene::message), u16(n + 2));
      return true;
    });
    call_args<kBody, at::TUL_SisLib_803A6368, 1>(cpu, rt::read32(cpu, state(scene::message_text)),
                                                 rt::read16(cpu, state(scene::message)));
  }
  // The record is a halfword year followed by single bytes for month, day, hour, minute and
  // second.
  const u32 date = sp(cpu) + kDateRecord, text = sp(cpu) + kDateText;
  call_args<kBody, at::gm_801692E8>(cpu, time, date);
  const bool us = call_args<kBody, at::lbLang_IsSavedLanguageUS>(cpu) != 0;
  const u32 year = rt::read16(cpu, date), month = rt::read8(cpu, date + 2), day = rt::read8(cpu, date + 3);
  const u32 hour = rt::read8(cpu, date + 4), minute = rt::read8(cpu, date + 5), second = rt::read8(cpu, date + 6);
  // With the buffer and the format, the six date values fill the eight integer argument registers,
  // so nothing goes on the stack.
  clear_float_args_flag(cpu);
  if (us)
    call_args<kBody, at::sprintf, 0>(cpu, text, at::date_us_323, month, day, year, hour, minute, second);
  else
    call_args<kBody, at::sprintf, 1>(cpu, text, at::date_324, year, month, day, hour, minute, second);
  const u32 date_text = rt::read32(cpu, state(scene::date_text));
  call_args<kBody, at::TUL_SisLib_803A7664>(cpu, date_text);
  const f64 x = f32_at(cpu, at::date_x_325), y = f32_at(cpu, at::date_y_326);
  cpu.regs.fpr[1] = {x, x};
  cpu.regs.fpr[2] = {y, y};
  // The counterpart of clear_float_args_flag: this call does pass floats, x and y in f1 and f2, so
  // the bit must be set.
  cpu.regs.cr |= rt::cr_bit(6);
  call_args<kBody, at::TUL_SisLib_803A6B98>(cpu, rt::read32(cpu, state(scene::date_text)), text);
}

void ifPrize_Scene_OnEnter(Cpu& cpu) {
  // The first entry of the list. It is read without a check, so the list must have at least one
  // entry.
  const u32 e = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  call_args<kBody, at::Toy_803124BC>(cpu);
  rt::write32(cpu, state(scene::first_entry), e);
  rt::write32(cpu, state(scene::next_entry), rt::read32(cpu, e + entry::next));
  rt::write8(cpu, state(scene::music), u8(call_args<kBody, at::TUL_Randi>(cpu, 3)));
  const u32 time = rt::read32(cpu, e + entry::time), k = rt::read16(cpu, e + entry::event);
  set_ready_low(cpu, 1);
  // Sets the picture already here, because the opening animates it for several frames before
  // un_802FE918 first runs.
  rt::write16(cpu, state(scene::picture), u16(picture_of(cpu, k)));
  // The second argument is the base added to the table's number, so message becomes n + 2, as
  // un_802FE918 sets it later. The 0 leaves out the second number.
  call_args<kBody, at::un_802FE3F8>(cpu, k, kMessageBank, state(scene::message), 0);
  // -1 as a signed byte, so that the first process call steps to 0 and plays frame 0.
  rt::write8(cpu, state(scene::counter), 0xFF);
  rt::write8(cpu, state(scene::phase), ph::opening);
  rt::write32(cpu, state(scene::first_time), time);
  set_ready_high(cpu, 1);
  clear_float_args_flag(cpu);
  // The call also gets the address of un_804D6D9C, where root later reads the root record; its own
  // result is kept for the teardown.
  rt::write32(cpu, at::un_804D6D98,
              call_args<kBody, at::lbArchive_80016DBC>(cpu, at::model_file_255, at::un_804D6D9C, at::model_symbol_256, 0));
  const u32 messages =
      call_args<kBody, at::lbLang_IsSavedLanguageUS>(cpu) != 0 ? at::messages_us_257 : at::messages_259;
  call_args<kBody, at::TUL_SisLib_803A62A0>(cpu, kMessageBank, messages, at::messages_258);
  // Comes last because it uses the root record and the message bank loaded above.
  call_args<kBody, at::un_802FE6A8>(cpu);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Ties each guest address to its C++ function. The exit port is empty because fn_802FE470 has
// already freed the objects in its teardown phase.
constexpr Port kPorts[] = {
    {at::un_802FE3F8, un_802FE3F8, kNone},
    {at::fn_802FE470, fn_802FE470, kNone},
    {at::un_802FE6A8, un_802FE6A8, kNone},
    {at::un_802FE8CC, un_802FE8CC, kNone},
    {at::un_802FE918, un_802FE918, kNone},
    {at::ifPrize_Scene_OnEnter, ifPrize_Scene_OnEnter, kNone},
    {at::ifPrize_Scene_OnExit, rt::empty_port, kNone},
};
// A new port must go in at its place by address, or the build stops here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_ifprize
