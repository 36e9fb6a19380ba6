/*
 * Carries the audio mixing switch and the disc rate from the environment, or from a played
 * recording, into the Sdk's fields.
 */
#include "run/timing_settings.h"

#include <optional>
#include <string>

#include "run/environment.h"
#include "run/inputs_file.h"
#include "run/settings.h"
#include "sdk/sdk.h"

namespace korv::run {

void apply_audio_mixing_setting(sdk::Sdk& sdk) {
  const std::optional<std::string> ax = env_text("AX");
  sdk.dsp.audio_mixing = !(ax && *ax == "0");
}

void apply_disc_rate_setting(sdk::Sdk& sdk) {
  const std::optional<std::uint64_t> rate = optional_u64_setting("DISC_RATE");
  if (rate && *rate != 0) sdk.hw.disc_rate = *rate;
}

void apply_recording_timing(sdk::Sdk& sdk, const LoadedRecording& recording) {
  if (!switch_setting("AX")) sdk.dsp.audio_mixing = recording.audio_mixing;
  // Only the presence of DISC_RATE counts here: even "0" keeps the recording's rate out.
  if (!env_text("DISC_RATE")) sdk.hw.disc_rate = recording.disc_rate;
}

}  // namespace korv::run
