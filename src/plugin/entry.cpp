#include "plugin/vst_synth.h"

// The library's one export. The linker gives it its second name, `main`, which C++ keeps for programs.
extern "C" [[gnu::visibility("default")]] tessavilan::AEffect* VSTPluginMain(
    tessavilan::audioMasterCallback host) {
    return tessavilan::CVstSynth::CreateInstance(host);
}
