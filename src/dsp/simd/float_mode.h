#pragma once

#include <xmmintrin.h>

namespace tessavilan {

// While it lives, results round to nearest, denormal results become 0 (a decaying filter would otherwise
// crawl) and no exception traps. Afterwards the thread has the host's settings and flags again.
class CFloatModeGuard {
public:
    CFloatModeGuard() : m_saved(_mm_getcsr()) { _mm_setcsr(_MM_FLUSH_ZERO_ON | _MM_MASK_MASK); }
    ~CFloatModeGuard() { _mm_setcsr(m_saved); }

    CFloatModeGuard(const CFloatModeGuard&) = delete;
    CFloatModeGuard& operator=(const CFloatModeGuard&) = delete;

private:
    unsigned m_saved;
};

}  // namespace tessavilan
