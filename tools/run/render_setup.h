#pragma once
// Rendering in a run without a window, as GX_RENDER asks: nothing when it is
// unset, frames dropped for "-", else every frame written as a PNG file into
// the folder it names.
namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

// Reads GX_RENDER, GX_GPU_XFB and GX_THREADED and installs the renderer
// into the Sdk, on the game thread or on render threads of its own.
// Stops the run with "GX_RENDER needs a GPU: " and the reason when no GPU
// device can be had, and with "{folder}: {error}" when the folder cannot be
// made.
void install_headless_rendering(sdk::Sdk& sdk);

}  // namespace korv::run
