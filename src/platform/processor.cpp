/*
 * Reads a CPUID feature word; __get_cpuid leaves the zeros untouched for an unsupported function.
 */
#include "platform/processor.h"

#include <cpuid.h>

namespace tessavilan {

uint32_t ReadProcessorFeatures(unsigned function) {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    __get_cpuid(function, &eax, &ebx, &ecx, &edx);
    return edx;
}

}  // namespace tessavilan
