// The user programs in files: the two that the bank keeps by itself, each the image of one area, and the user
// tone image, which is a signature followed by both.
#include <algorithm>
#include <utility>

#include "platform/allocation.h"
#include "platform/error_report.h"
#include "platform/text.h"
#include "tonedata/patch_bank.h"

namespace tessavilan {
namespace {

constexpr std::array<uint8_t, 16> kSignature = {0x26, 0xD5, 0x3F, 0x71, 0xC6, 0x30, 0x49, 0xF3,
                                                0x8A, 0x5E, 0x20, 0xDB, 0x9C, 0xFB, 0xC4, 0x11};

constexpr size_t kPatchFileSize = PatchArea::GetImageSize(CPatchBank::kUserToneCount);
constexpr size_t kRhythmFileSize = RhythmArea::GetImageSize(CPatchBank::kUserRhythmSetCount);
static_assert(CPatchBank::kUserToneImageSize == kSignature.size() + kPatchFileSize + kRhythmFileSize);

template <class Area>
bool SaveArea(const Area& area, CUserFile& file) {
    std::vector<uint8_t> image;
    if (!area.AppendImage(image)) {
        ShowErrorBox(Format("Can not save [%s]: there is not enough memory.", file.GetPath().c_str()));
        return false;
    }
    return file.Save(image);
}

// Packing takes milliseconds, so it works on a copy, for which the lock is taken a program at a time.
template <class Area>
bool AppendSharedArea(CLock& lock, const Area& area, size_t count, std::vector<uint8_t>& image) {
    Area copy;
    if (!copy.Create(count)) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const CLockGuard guard(lock);
        copy.sounds[i] = area.sounds[i];
        copy.params[i] = area.params[i];
    }
    return copy.AppendImage(image);
}

}  // namespace

bool CPatchBank::LoadUserPatchFile(std::string_view productKey) {
    return m_patchUserFile.Load(productKey, kPatchFileSize,
                                [this](auto image) { return m_patchUser.ReadImage(image); });
}

bool CPatchBank::LoadUserRhythmFile(std::string_view productKey) {
    return m_rhythmUserFile.Load(productKey, kRhythmFileSize,
                                 [this](auto image) { return m_rhythmUser.ReadImage(image); });
}

bool CPatchBank::SaveUserPatchFile() {
    return SaveArea(m_patchUser, m_patchUserFile);
}

bool CPatchBank::SaveUserRhythmFile() {
    return SaveArea(m_rhythmUser, m_rhythmUserFile);
}

std::vector<uint8_t> CPatchBank::GetUserToneImage() const {
    std::vector<uint8_t> image;
    if (!m_open || !TryAllocate([&] { image.assign(kSignature.begin(), kSignature.end()); }) ||
        !AppendSharedArea(m_lock, m_patchUser, kUserToneCount, image) ||
        !AppendSharedArea(m_lock, m_rhythmUser, kUserRhythmSetCount, image)) {
        return {};
    }
    return image;
}

bool CPatchBank::SetUserToneImage(std::span<const uint8_t> image) {
    if (!m_open || image.size() != kUserToneImageSize ||
        !std::equal(kSignature.begin(), kSignature.end(), image.begin())) {
        return false;
    }
    PatchArea tones;
    RhythmArea sets;
    if (!tones.Create(kUserToneCount) || !tones.ReadImage(image.subspan(kSignature.size(), kPatchFileSize)) ||
        !sets.Create(kUserRhythmSetCount) || !sets.ReadImage(image.last(kRhythmFileSize))) {
        return false;
    }

    // Only pointers change hands under the lock; the old programs are freed after it.
    const CLockGuard guard(m_lock);
    std::swap(m_patchUser, tones);
    std::swap(m_rhythmUser, sets);
    return true;
}

}  // namespace tessavilan
