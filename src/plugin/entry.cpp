// The rest of the library may be compiled for SSE2, so the entry has the processor checked first. This file
// is compiled without SSE2, as are the check and the platform layer that tells the user.

#include "dsp/simd/cpu_features.h"
#include "platform/window/error_box.h"
#include "plugin/effect_interface.h"

#if defined(_WIN32)
// The library's one export: exports.def gives it its second name, `main`, without decoration.
#define TESSAVILAN_EXPORT extern "C"
#else
// The linker gives it its second name, `main`, which C++ keeps for programs.
#define TESSAVILAN_EXPORT extern "C" [[gnu::visibility("default")]]
#endif

#if defined(__i386__)
// A 32-bit host may call with the stack aligned to 4 bytes only, and SSE code keeps 16-byte values on it.
#define TESSAVILAN_ALIGN_STACK [[gnu::force_align_arg_pointer]]
#else
#define TESSAVILAN_ALIGN_STACK
#endif

TESSAVILAN_EXPORT TESSAVILAN_ALIGN_STACK tessavilan::AEffect* VSTPluginMain(
    tessavilan::audioMasterCallback host) {
    tessavilan::InstallErrorBoxes();
    return tessavilan::CheckProcessorRunsTheBuild() ? tessavilan::CreateEffect(host) : nullptr;
}
