#pragma once
// The sound-effect start as the unit's port and the playback variant share
// it.
#include "game/port.h"

namespace korv::game::tu::u_tulcore_baselib_axdriver {

// The compare of the track with 0 once the sound id has been checked: true
// to go on; false to leave at once with the result in r3.
using TrackCheckSite = bool (*)(rt::Cpu& cpu, u32 sound_id, u32 track);
// The store of the next instance counter once the voice has its instance id.
using InstanceCounterSite = void (*)(rt::Cpu& cpu, u32 sound_id, u32 voice, u32 counter);

// TUL_AudioSFXStartParam with its two sites.
void start_sound_effect(rt::Cpu& cpu, TrackCheckSite track_check, InstanceCounterSite counter_store);

}  // namespace korv::game::tu::u_tulcore_baselib_axdriver
