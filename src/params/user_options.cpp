// CSynthAccess: the user's option file. It is the control change map's record, then a byte for each option.

#include <iterator>

#include "params/synth_access.h"
#include "platform/user_file.h"

namespace tessavilan {
namespace {

// The order is the file format: loading and saving both walk this list, and the byte at kOptionsAt
// + n belongs to entry n. Reordering it would give the bytes of existing files to other options.
constexpr MasterParam kOptions[] = {MasterParam::ToneRemain, MasterParam::RecordPanelOperations,
                                    MasterParam::PhrasePreview, MasterParam::LightLoadMode};

constexpr size_t kOptionsAt = CControlChangeMap::kRecordSize;
constexpr size_t kUserOptionSize = kOptionsAt + std::size(kOptions);
// Pins the file's size: four option bytes after a map record of 7681. An added option stops the
// build here.
static_assert(kUserOptionSize == 7685);

}  // namespace

bool CSynthAccess::LoadUserOptions() {
    return m_optionFile->Load(GetRegistryKey(), kUserOptionSize, [this](std::span<const uint8_t> record) {
        SetControlChangeMapImage(record.first(kOptionsAt));
        for (size_t index = 0; index < std::size(kOptions); ++index) {
            SetMasterParam(kOptions[index], record[kOptionsAt + index], kSetNoNotify);
        }
        return true;
    });
}

bool CSynthAccess::SaveUserOptions() {
    // The map's image has to come first, because the option bytes are appended straight after it.
    std::vector<uint8_t> record = GetControlChangeMapImage();
    for (const MasterParam option : kOptions) {
        record.push_back(static_cast<uint8_t>(GetMasterParam(option)));
    }
    return m_optionFile->Save(record);
}

}  // namespace tessavilan
