// The entry of one fuzz target program, chosen by TESSAVILAN_FUZZ_TARGET when it is built.

#include <cstdio>
#include <cstdlib>

#include "fuzz/targets.h"

namespace {

const tessavilan::FuzzTarget& FindTarget() {
    for (const tessavilan::FuzzTarget& target : tessavilan::GetFuzzTargets()) {
        if (target.name == TESSAVILAN_FUZZ_TARGET) {
            return target;
        }
    }
    std::fprintf(stderr, "No fuzz target is called %s\n", TESSAVILAN_FUZZ_TARGET);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Looked up at the first input only; a name that matches no target stops the process there.
    static const tessavilan::FuzzTarget& target = FindTarget();
    tessavilan::CFuzzMachine& machine = tessavilan::CFuzzMachine::Get(target.layout);
    if (target.keepsInstance) {
        // Opened at the first input, after Get has made the machine, and kept across inputs.
        // Statics are destroyed in reverse order, so it closes before the machine goes.
        static const tessavilan::CFuzzSynth instance;
    }
    target.run(machine, {data, size});
    return 0;
}
