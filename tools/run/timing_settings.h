#pragma once
// The two settings that change the game's emulated timing: AX, the audio
// mixing switch, and DISC_RATE, the disc read rate. A played recording
// brings the values of the run that made it, unless the run sets them.
namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

struct LoadedRecording;

// AX: audio is mixed unless the value is exactly "0".
void apply_audio_mixing_setting(sdk::Sdk& sdk);

// DISC_RATE: a nonzero number of bytes per second; zero or a bad number
// leaves the rate as it is (unlimited).
void apply_disc_rate_setting(sdk::Sdk& sdk);

// The recording's audio switch unless AX is present, and its rate (none:
// unlimited) unless DISC_RATE is set.
void apply_recording_timing(sdk::Sdk& sdk, const LoadedRecording& recording);

}  // namespace korv::run
