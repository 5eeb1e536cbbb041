/*
 * Allocates the oscillators with their readers and rings, and holds a share of the wave memory.
 */
#include "dsp/wave_store.h"

#include "dsp/allocate.h"
#include "dsp/wave_groups.h"

namespace tessavilan {

bool CWaveStore::Load(std::string_view productKey, CLoadProgress* progress) {
    constexpr int kCount = kOscillatorCount + 1;  // with the spare

    m_oscillators.reset(new (std::nothrow) COscillator[kCount]);
    if (m_oscillators && AllocateOrReport(m_readers, kCount, "A6781B6A-1C8D-4b1e-87E3-F3D9247D6B74") &&
        AllocateOrReport(m_rings, kCount, "ECE93700-A213-4991-A1D0-D4C3F019995C")) {
        m_groups = CWaveGroups::Share(productKey, progress);
    }
    // Also reached when an allocation failed, since the && chain then skips Share.
    if (!m_groups) {
        Free();
        return false;
    }

    // The spare gets a ring as well, because the renderer hands it to the kernel like the others.
    for (int index = 0; index < kCount; ++index) {
        m_readers[index].SetRing(m_rings[index]);
    }
    return true;
}

void CWaveStore::Free() {
    *this = {};
}

// Only after a successful Load, as m_groups is not checked.
std::span<const uint8_t> CWaveStore::GetWaveMemory(int group) const {
    return m_groups->GetBytes(group);
}

}  // namespace tessavilan
