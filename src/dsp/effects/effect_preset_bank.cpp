/*
 * Keeps the chorus and reverb presets in two process-wide lists and moves rows between them and
 * one instance's units. A recall copies a row out under the list's lock and then sets the unit; a
 * store gathers the unit's settings and replaces the row. A separate lifetime lock counts the
 * bound banks, so that the first loads both lists and the last saves them. Init must come first,
 * since recalls and stores use the unit pointers unchecked.
 */
#include "dsp/effects/effect_preset_bank.h"

#include <algorithm>
#include <utility>

#include "dsp/effects/chorus_unit.h"
#include "dsp/effects/reverb_unit.h"
#include "platform/lock.h"
#include "platform/registry.h"
#include "platform/user_file.h"

namespace tessavilan {
namespace {

// One of the two shared lists. Its lock is held no longer than a copy takes, since audio threads recall.
template <typename Preset>
class CPresetList {
public:
    CPresetList(std::string value, std::string content) : m_file(std::move(value), std::move(content)) {}

    // Returns a copy, so the lock is free again before a unit is touched. The row is not checked
    // here.
    Preset GetRow(int row) const {
        const CLockGuard guard(m_lock);
        return m_rows[row];
    }

    void SetRow(int row, const Preset& preset) {
        const CLockGuard guard(m_lock);
        m_rows[row] = preset;
    }

    std::string GetName(int row) const {
        // The row is checked before GetRow indexes with it. A name that fills the whole array has
        // no terminator, and the search then stops at its end.
        const EffectPresetName name = IsEffectPresetRow(row) ? GetRow(row).name : EffectPresetName{};
        return {name.begin(), std::find(name.begin(), name.end(), '\0')};
    }

    std::vector<uint8_t> GetImage() const {
        std::vector<uint8_t> image(kPresetFileSize<Preset>);
        std::copy(Preset::kFileSignature.begin(), Preset::kFileSignature.end(), image.begin());
        // Works from a copy, so that a recall on an audio thread need not wait for the
        // serialising.
        const Rows rows = GetRows();
        for (size_t row = 0; row < rows.size(); ++row) {
            rows[row].Save(RowImage<uint8_t>(image, row));
        }
        return image;
    }

    bool SetImage(std::span<const uint8_t> image) {
        // The size is compared first, so the signature is read only from an image that is long
        // enough.
        if (image.size() != kPresetFileSize<Preset> ||
            !std::equal(Preset::kFileSignature.begin(), Preset::kFileSignature.end(), image.begin())) {
            return false;
        }
        // Decoded aside and then assigned in one step under the lock: a concurrent recall finds
        // either the old list or the new one, never a mixture.
        Rows rows;
        for (size_t row = 0; row < rows.size(); ++row) {
            rows[row].Load(RowImage(image, row));
        }
        const CLockGuard guard(m_lock);
        m_rows = rows;
        return true;
    }

    // The factory's rows, then the file's if it is sound.
    void LoadBank(std::string_view productKey) {
        for (int row = 0; row < kEffectPresetCount; ++row) {
            SetRow(row, Preset::Factory(row));
        }
        // SetImage leaves the rows alone when it refuses an image, so the factory rows set above
        // then stand.
        m_file.Load(productKey, kPresetFileSize<Preset>,
                    [this](std::span<const uint8_t> image) { return SetImage(image); });
    }

    void SaveBank(const std::string& path) {
        // The path comes from the bank that closes last, so it has to be set before the save.
        m_file.SetPath(path);
        m_file.Save(GetImage());
    }

private:
    using Rows = std::array<Preset, kEffectPresetCount>;

    // Byte is const for loading and plain for saving. GetImage names it outright because it cannot
    // be deduced from a vector.
    template <typename Byte>
    static std::span<Byte, Preset::kImageSize> RowImage(std::span<Byte> image, size_t row) {
        return image.subspan(sizeof(EffectFileSignature) + row * Preset::kImageSize)
            .template first<Preset::kImageSize>();
    }

    Rows GetRows() const {
        const CLockGuard guard(m_lock);
        return m_rows;
    }

    // Guards m_rows only; m_file is used under g_lifetimeLock. Mutable, because the const getters
    // lock too.
    mutable CLock m_lock;
    Rows m_rows;
    CUserFile m_file;
};

CPresetList<CChorusPreset> g_chorusPresets("UserChorus", "the chorus presets");
CPresetList<CReverbPreset> g_reverbPresets("UserReverb", "the reverb presets");

// Guards the count and the two files. No audio thread ever takes it.
CLock g_lifetimeLock;
int g_bankCount = 0;

EffectPresetName MakeName(std::string_view text) {
    EffectPresetName name{};
    // Cuts at the first zero, then at the array's size. Shorter names stay zero-filled, so no
    // stray bytes reach the file.
    text.substr(0, text.find('\0')).copy(name.data(), name.size());
    return name;
}

}  // namespace

CEffectPresetBank::~CEffectPresetBank() {
    const CLockGuard guard(g_lifetimeLock);
    // A bank that was never initialised was never counted, so it must not lower the count. The
    // files are written with the lock held, which makes a bank that is starting meanwhile wait and
    // then read the finished files.
    if (m_chorus != nullptr && --g_bankCount == 0) {
        g_chorusPresets.SaveBank(m_chorusPath);
        g_reverbPresets.SaveBank(m_reverbPath);
    }
}

void CEffectPresetBank::Init(CChorusUnit& chorus, CReverbUnit& reverb, std::string_view productKey) {
    // Every instance reads the paths, since the last one to close writes to those that it was given.
    m_chorusPath = ReadRegistryString(productKey, "UserChorus");
    m_reverbPath = ReadRegistryString(productKey, "UserReverb");
    // The guard lives to the end of the if statement, so a second instance waits here until the
    // lists are loaded. The null test comes first so that a repeated Init does not count the same
    // bank twice.
    if (const CLockGuard guard(g_lifetimeLock); m_chorus == nullptr && g_bankCount++ == 0) {
        g_chorusPresets.LoadBank(productKey);
        g_reverbPresets.LoadBank(productKey);
    }
    // Set only after the counting, because a non-null m_chorus marks this bank as counted.
    m_chorus = &chorus;
    m_reverb = &reverb;
    RecallChorus(0);
    RecallReverb(0);
}

bool CEffectPresetBank::RecallChorus(int row) {
    if (!IsEffectPresetRow(row)) {
        return false;
    }
    const CChorusPreset preset = g_chorusPresets.GetRow(row);
    // The type goes first: SetParameterBlock writes to the type then present and would otherwise
    // fill the previous one's parameters.
    m_chorus->SetType(preset.type);
    m_chorus->SetLevel(preset.level);
    m_chorus->SetParameterBlock(preset.params);
    m_chorus->SetReverbSendLevel(preset.reverbSend);
    m_chorus->SetPreset(row, false);
    return true;
}

bool CEffectPresetBank::RecallReverb(int row) {
    if (!IsEffectPresetRow(row)) {
        return false;
    }
    const CReverbPreset preset = g_reverbPresets.GetRow(row);
    m_reverb->SetType(preset.type);
    m_reverb->SetLevel(preset.level);
    // This mask selects fields 0 to 15 of the block's 20.
    m_reverb->SetPendingParameters(preset.params, kAllEffectFields);
    m_reverb->SetPreset(row, false);
    return true;
}

bool CEffectPresetBank::StoreChorus(int row, std::string_view name) {
    if (!IsEffectPresetRow(row)) {
        return false;
    }
    // The casts are needed because braces refuse to narrow to the chorus row's 16-bit numbers.
    g_chorusPresets.SetRow(row, {MakeName(name), static_cast<int16_t>(m_chorus->GetType()),
                                 static_cast<int16_t>(m_chorus->GetLevel()), m_chorus->GetParameters(),
                                 static_cast<int16_t>(m_chorus->GetReverbSendLevel())});
    m_chorus->SetPreset(row, false);
    return true;
}

bool CEffectPresetBank::StoreReverb(int row, std::string_view name) {
    if (!IsEffectPresetRow(row)) {
        return false;
    }
    g_reverbPresets.SetRow(
        row, {MakeName(name), m_reverb->GetType(), m_reverb->GetLevel(), m_reverb->GetParameters()});
    m_reverb->SetPreset(row, false);
    return true;
}

std::string CEffectPresetBank::GetChorusName(int row) const {
    return g_chorusPresets.GetName(row);
}

std::string CEffectPresetBank::GetReverbName(int row) const {
    return g_reverbPresets.GetName(row);
}

std::vector<uint8_t> CEffectPresetBank::GetChorusImage() const {
    return g_chorusPresets.GetImage();
}

std::vector<uint8_t> CEffectPresetBank::GetReverbImage() const {
    return g_reverbPresets.GetImage();
}

// Replaces the rows for all instances but touches no unit; each goes on with its present settings
// until the next recall.
bool CEffectPresetBank::SetChorusImage(std::span<const uint8_t> image) {
    return g_chorusPresets.SetImage(image);
}

bool CEffectPresetBank::SetReverbImage(std::span<const uint8_t> image) {
    return g_reverbPresets.SetImage(image);
}

}  // namespace tessavilan
