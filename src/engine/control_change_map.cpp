/*
 * Maps a channel and controller to a parameter code, in a table where kNoParam marks a free place.
 * A preset clears the table and, but for the minimum map, fills it channel by channel with
 * BindOnEveryChannel. Assign changes single places and first removes the code from where it was,
 * so that it does not end up in two. CopyTo and CopyFrom move the table and the bank select mode
 * to and from a record of fixed size.
 */
#include "engine/control_change_map.h"

#include "platform/byte_order.h"

namespace tessavilan {
namespace {

constexpr int kMasterVolumeController = 3;

}  // namespace

void CControlChangeMap::Clear() {
    m_codes.fill(kNoParam);
    m_bankSelectMode = false;
}

void CControlChangeMap::SetNormalMap() {
    // The part in these codes does not matter, as BindOnEveryChannel puts in the channel's own.
    static constexpr Binding kBindings[] = {
        {5, MakePartId(PartParam::PortamentoTime)},
        {7, MakePartId(PartParam::Volume)},
        {10, MakePartId(PartParam::Pan)},
        {16, MakePartId(PartParam::CoarseTune)},
        {17, MakePartId(PartParam::FineTune)},
        {18, MakePartId(PartParam::Character)},
        {19, MakePartId(PartParam::PanKeyfollow)},
        {20, MakePartId(PartParam::VelDynamicsSens)},
        {21, MakePartId(PartParam::VelSwitchSens)},
        {22, MakePartId(PartParam::VelAttackSens)},
        {23, MakePartId(PartParam::ModDepth)},
        {24, MakePartId(PartParam::RandModRate)},
        {25, MakePartId(PartParam::RandModDepth)},
        {26, MakePartId(PartParam::BendRange)},
        {27, MakePartId(PartParam::EqSwitch)},
        {28, MakePartId(PartParam::EqLowGain)},
        {29, MakePartId(PartParam::EqMidGain)},
        {30, MakePartId(PartParam::EqHighGain)},
        {31, MakePartId(PartParam::SoloRetrigger)},
        {33, MakePartId(PartParam::Stereo)},
        {65, MakePartId(PartParam::PortamentoSwitch)},
        {68, MakePartId(PartParam::ToneDec)},
        {69, MakePartId(PartParam::ToneInc)},
        {71, MakePartId(PartParam::Resonance)},
        {72, MakePartId(PartParam::EnvRelease)},
        {73, MakePartId(PartParam::EnvAttack)},
        {74, MakePartId(PartParam::Cutoff)},
        {75, MakePartId(PartParam::EnvDecay)},
        {76, MakePartId(PartParam::VibratoRate)},
        {77, MakePartId(PartParam::VibratoDepth)},
        {78, MakePartId(PartParam::VibratoDelay)},
        {80, MakePartId(PartParam::SoloSwitch)},
        {91, MakePartId(PartParam::ReverbSend)},
        {93, MakePartId(PartParam::ChorusSend)},
    };
    // The bindings overwrite only the controllers they list. Without this, controller 2 would go
    // on driving the volume after a change from the Logic map, because this table has no entry for
    // it.
    Clear();
    BindOnEveryChannel(kBindings);
    // Master volume belongs to no part, so it is bound once, on channel 0. Controller 3 is not in
    // the table above, so no part's binding is lost.
    Assign(MakeMasterId(MasterParam::Volume), 0, kMasterVolumeController);
}

void CControlChangeMap::SetLogicMap() {
    static constexpr Binding kBindings[] = {
        {2, MakePartId(PartParam::Volume)},      {4, MakePartId(PartParam::Pan)},
        {5, MakePartId(PartParam::ReverbSend)},  {6, MakePartId(PartParam::ChorusSend)},
        {12, MakeReverbId(ReverbParam::Preset)}, {13, MakeReverbId(ReverbParam::Level)},
        {14, MakeChorusId(ChorusParam::Preset)}, {15, MakeChorusId(ChorusParam::Level)},
        {16, MakePartId(PartParam::SoloSwitch)}, {17, MakePartId(PartParam::EnvAttack)},
        {18, MakePartId(PartParam::EnvRelease)}, {19, MakePartId(PartParam::Character)},
        {20, MakePartId(PartParam::BendRange)},  {21, MakePartId(PartParam::EqSwitch)},
        {22, MakePartId(PartParam::EqLowGain)},  {23, MakePartId(PartParam::EqMidGain)},
        {24, MakePartId(PartParam::EqHighGain)},
    };
    Clear();
    BindOnEveryChannel(kBindings);
    // Set after Clear, which turns the mode off.
    m_bankSelectMode = true;
}

bool CControlChangeMap::SetPreset(int preset) {
    switch (preset) {
        // The minimum map is an empty table with the bank select mode off.
        case kMinimumMap: Clear(); return true;
        case kNormalMap: SetNormalMap(); return true;
        case kLogicMap: SetLogicMap(); return true;
        // An unknown number leaves the present map as it is.
        default: return false;
    }
}

ParamId CControlChangeMap::Get(int channel, int controller) const {
    return IsMappable(channel, controller) ? m_codes[IndexOf(channel, controller)] : kNoParam;
}

std::optional<ControllerAddress> CControlChangeMap::Find(ParamId code) const {
    // Controllers are the outer loop, so if a code is in several places the lowest controller
    // wins, and then the lowest channel: controller 7 on channel 5 comes before controller 10 on
    // channel 0.
    for (int controller = 0; controller < kControllerCount; ++controller) {
        for (int channel = 0; channel < kMidiChannelCount; ++channel) {
            if (Get(channel, controller) == code) {
                return ControllerAddress{channel, controller};
            }
        }
    }
    return std::nullopt;
}

bool CControlChangeMap::Assign(ParamId code, int channel, int controller) {
    if (!IsMappable(channel, controller)) {
        return false;
    }
    // Assigning kNoParam frees the place. It skips the search, since Find would take the first
    // free place for a binding of that code.
    if (const auto former = code == kNoParam ? std::nullopt : Find(code)) {
        // Comes before the new code is stored: when a code is assigned to the place it already
        // has, the other order would leave it unbound.
        m_codes[IndexOf(former->channel, former->controller)] = kNoParam;
    }
    m_codes[IndexOf(channel, controller)] = code;
    return true;
}

void CControlChangeMap::CopyTo(std::span<uint8_t, kRecordSize> record) const {
    for (size_t i = 0; i < m_codes.size(); ++i) {
        StoreLittle<ParamId>(record, i * sizeof(ParamId), m_codes[i]);
    }
    // The mode takes the last byte of the record, as 1 or 0, while the codes fill it from the
    // start. CopyFrom takes any value but 0 as on.
    record.back() = m_bankSelectMode;
}

void CControlChangeMap::CopyFrom(std::span<const uint8_t, kRecordSize> record) {
    for (size_t i = 0; i < m_codes.size(); ++i) {
        m_codes[i] = LoadLittle<ParamId>(record, i * sizeof(ParamId));
    }
    m_bankSelectMode = record.back() != 0;
}

bool CControlChangeMap::IsMappable(int channel, int controller) {
    return channel >= 0 && channel < kMidiChannelCount && IsMappable(controller);
}

// Channel n drives part n. The effects ignore the part, but it keeps their 16 codes apart.
void CControlChangeMap::BindOnEveryChannel(std::span<const Binding> bindings) {
    for (int channel = 0; channel < kMidiChannelCount; ++channel) {
        for (const Binding& binding : bindings) {
            // Under the normal map, controller 7 on channel 3 gets the volume code of part 3. The
            // place is written without a check or a search for duplicates, so a binding must name
            // a controller that IsMappable accepts.
            m_codes[IndexOf(channel, binding.controller)] = WithPart(binding.code, channel);
        }
    }
}

}  // namespace tessavilan
