// CSynthAccess: the whole sound state as one image, which is the host's program and the content of a
// performance file. It is saved and applied under one hold, so no block is rendered with half of it.

#include <algorithm>

#include "params/param_context.h"
#include "params/part_image.h"
#include "params/synth_access.h"

namespace tessavilan {
namespace {

constexpr size_t kBlockSize = EffectParamBlock::kImageSize;
constexpr size_t kMapSize = CControlChangeMap::kRecordSize;

// An enumerator without an initialiser is one more than the one before it, so the field before it
// takes one byte; after a longer field the initialiser adds that field's size. So kReverbSwitchAt
// is kReverbTypeAt + 1, and kReverbLevelAt lies kBlockSize past kReverbBlockAt. These offsets are
// the file format: moving a field makes images already saved load wrongly.
enum Offset : size_t {
    kSystemAt = 0,
    kPartsAt = kSystemAt + CSystemParam::kSaveSize,
    kReverbTypeAt = kPartsAt + kPartCount * CPartImage::kSize,
    kReverbSwitchAt,
    kReverbBlockAt,
    kReverbLevelAt = kReverbBlockAt + kBlockSize,
    kChorusTypeAt,
    kChorusSwitchAt,
    kChorusBlockAt,
    kChorusReverbSendAt = kChorusBlockAt + kBlockSize,
    kChorusLevelAt,
    kPartBusesAt,
    kMultiOutputAt = kPartBusesAt + kPartCount,
    kMapAt,
    kReverbPresetAt = kMapAt + kMapSize,
    kReverbEditedAt,
    kChorusPresetAt,
    kChorusEditedAt,
    kSpareAt,  // zeros to the end
};

// The spare tail fills bytes 306712 to 308755. A new field can start at kSpareAt if 2044 shrinks
// by its size, which keeps the earlier offsets and the total; images saved before then read as
// zero there.
constexpr size_t kPerformanceSize = kSpareAt + 2044;
// LoadPerformance takes this size alone, and the sum includes sizes that other classes own. A
// change to one of them stops the build here; two changes that cancel out would pass, though they
// move the offsets between them.
static_assert(kPerformanceSize == 308756);

constexpr std::array<uint8_t, 16> kFileSignature = {0xF1, 0x9D, 0x39, 0x82, 0x1F, 0xD2, 0x46, 0x0D,
                                                    0x83, 0xAF, 0x58, 0x1F, 0x4A, 0x70, 0x8D, 0x57};

// The bytes that hold a parameter's value as it reads.
constexpr std::pair<Offset, ParamId> kParamBytes[] = {
    {kReverbSwitchAt, MakeReverbId(ReverbParam::Switch)},
    {kReverbLevelAt, MakeReverbId(ReverbParam::Level)},
    {kChorusTypeAt, MakeChorusId(ChorusParam::Type)},
    {kChorusSwitchAt, MakeChorusId(ChorusParam::Switch)},
    {kChorusReverbSendAt, MakeChorusId(ChorusParam::ReverbSend)},
    {kChorusLevelAt, MakeChorusId(ChorusParam::Level)},
    {kMultiOutputAt, MakeOutputId(OutputParam::MultiOutput)},
    {kReverbPresetAt, MakeReverbId(ReverbParam::Preset)},
    {kReverbEditedAt, kReverbEdited},
    {kChorusPresetAt, MakeChorusId(ChorusParam::Preset)},
    {kChorusEditedAt, kChorusEdited},
};

template <typename Byte>
std::span<Byte, CPartImage::kSize> PartBytes(std::span<Byte> image, int part) {
    return image.subspan(kPartsAt + part * CPartImage::kSize).template first<CPartImage::kSize>();
}

// A value that its setter or its unit refuses stays as it is.
void LoadEffects(CParamContext& context, std::span<const uint8_t> image) {
    const auto set = [&](ParamId id, int value) { context.Set(id, value, kSetNoNotify); };
    // The byte is unsigned, so just the upper end needs a limit: 255 becomes the last row,
    // kEffectPresetCount - 1.
    const auto rowAt = [&](Offset offset) { return std::min<int>(image[offset], kEffectPresetCount - 1); };
    EffectParamBlock block;

    CReverbUnit& reverb = context.Dsp().GetReverb();
    // Type 1 goes to the unit itself, as the counterpart to SavePerformance reading the unit's
    // type; other types pass through the parameter. The type is set before the block because types
    // 1 and 2 have blocks that differ.
    if (image[kReverbTypeAt] == kReverbType1) {
        reverb.SetType(kReverbType1);
    } else {
        set(MakeReverbId(ReverbParam::Type), image[kReverbTypeAt]);
    }
    set(MakeReverbId(ReverbParam::Switch), image[kReverbSwitchAt] == 1);
    block.Load(image.subspan<kReverbBlockAt, kBlockSize>());
    reverb.SetPendingParameters(block, kAllEffectFields);
    set(MakeReverbId(ReverbParam::Level), image[kReverbLevelAt]);
    // Last of the reverb's steps, so the saved row and edited flag stand whatever the settings
    // above did to them.
    reverb.SetPreset(rowAt(kReverbPresetAt), image[kReverbEditedAt] != 0);

    CChorusUnit& chorus = context.Dsp().GetChorus();
    set(MakeChorusId(ChorusParam::Type), image[kChorusTypeAt]);
    set(MakeChorusId(ChorusParam::Switch), image[kChorusSwitchAt] == 1);
    block.Load(image.subspan<kChorusBlockAt, kBlockSize>());
    chorus.SetParameterBlock(block);
    set(MakeChorusId(ChorusParam::ReverbSend), image[kChorusReverbSendAt]);
    set(MakeChorusId(ChorusParam::Level), image[kChorusLevelAt]);
    chorus.SetPreset(rowAt(kChorusPresetAt), image[kChorusEditedAt] != 0);
}

void LoadOutputs(COutputStage& stage, std::span<const uint8_t> image) {
    for (int part = 0; part < kPartCount; ++part) {
        stage.SetPartBus(part, std::min<int>(image[kPartBusesAt + part], kBusCount - 1));
    }
    stage.SetMultiOutput(image[kMultiOutputAt] != 0);
}

}  // namespace

size_t CSynthAccess::GetPerformanceSize() {
    return kPerformanceSize;
}

bool CSynthAccess::SavePerformance(std::span<uint8_t> image) {
    if (image.size() != kPerformanceSize) {
        return false;
    }
    // Nothing below writes the spare tail, so without this it would carry whatever the buffer
    // held.
    std::ranges::fill(image, 0);
    CSynthEngine& engine = m_context->Engine();
    CDspEngine& dsp = m_context->Dsp();

    const CHold hold(*m_context);
    engine.GetSystem().Save(image.subspan<kSystemAt, CSystemParam::kSaveSize>());
    for (int part = 0; part < kPartCount; ++part) {
        CPartImage::Save(engine.GetPart(part), PartBytes(image, part));
        image[kPartBusesAt + part] = static_cast<uint8_t>(GetPartOutput(part));
    }
    for (const auto& [offset, id] : kParamBytes) {
        // The cast keeps the low eight bits, so a parameter fits this table only if its values lie
        // in 0 to 255; GetParam's -1 for no value would be stored as 255.
        image[offset] = static_cast<uint8_t>(GetParam(id));
    }
    // The unit's own type: a preset may have chosen type 1, which reads as 2 but has a block unlike type 2's.
    image[kReverbTypeAt] = static_cast<uint8_t>(dsp.GetReverb().GetType());
    dsp.GetReverb().GetParameters().Save(image.subspan<kReverbBlockAt, kBlockSize>());
    dsp.GetChorus().GetParameters().Save(image.subspan<kChorusBlockAt, kBlockSize>());
    engine.GetControlChangeMap().CopyTo(image.subspan<kMapAt, kMapSize>());
    return true;
}

// The size is the one reason to refuse an image. Past that check the result is true even if single
// values were refused and kept their former setting.
bool CSynthAccess::LoadPerformance(std::span<const uint8_t> image) {
    if (image.size() != kPerformanceSize) {
        return false;
    }
    // The part images are built before the hold is taken, which keeps the allocation and this work
    // out of the time the hold lasts.
    std::vector<CPartImage> parts;
    parts.reserve(kPartCount);
    for (int part = 0; part < kPartCount; ++part) {
        parts.emplace_back(PartBytes(image, part));
    }
    CSynthEngine& engine = m_context->Engine();

    const CHold hold(*m_context);
    engine.GetSystem().Load(image.subspan<kSystemAt, CSystemParam::kSaveSize>());
    for (int part = 0; part < kPartCount; ++part) {
        parts[part].ApplyTo(*m_context, part);
    }
    LoadEffects(*m_context, image);
    LoadOutputs(m_context->Dsp().GetOutputStage(), image);
    engine.GetControlChangeMap().CopyFrom(image.subspan<kMapAt, kMapSize>());
    // Sent once and after the last section, so no listener hears of a half-loaded state.
    m_context->Notify(kPerformanceChanged);
    return true;
}

std::vector<uint8_t> CSynthAccess::GetPerformanceImage() {
    std::vector<uint8_t> image(kFileSignature.size() + kPerformanceSize);
    std::ranges::copy(kFileSignature, image.begin());
    SavePerformance(std::span(image).subspan(kFileSignature.size()));
    return image;
}

// The length test has to come first, since first() on a shorter span is undefined. The full file
// is 16 + 308756 = 308772 bytes; a matching signature with any other length fails in
// LoadPerformance.
bool CSynthAccess::SetPerformanceImage(std::span<const uint8_t> image) {
    return image.size() >= kFileSignature.size() &&
           std::ranges::equal(image.first(kFileSignature.size()), kFileSignature) &&
           LoadPerformance(image.subspan(kFileSignature.size()));
}

std::vector<uint8_t> CSynthAccess::GetPartImage(int part) {
    if (!IsPart(part)) {
        return {};
    }
    std::vector<uint8_t> image(CPartImage::kSize);
    const CHold hold(*m_context);
    CPartImage::Save(m_context->Engine().GetPart(part), std::span(image).first<CPartImage::kSize>());
    return image;
}

bool CSynthAccess::SetPartImage(int part, std::span<const uint8_t> image) {
    if (!IsPart(part) || image.size() != CPartImage::kSize) {
        return false;
    }
    const CPartImage checked(image.first<CPartImage::kSize>());
    const CHold hold(*m_context);
    checked.ApplyTo(*m_context, part);
    m_context->Notify(kPerformanceChanged);
    return true;
}

}  // namespace tessavilan
