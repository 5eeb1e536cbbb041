// The level meters and the MIDI activity. They are atomic, so the editor's tick never waits for a block.

#include <iterator>

#include "params/param_target.h"
#include "params/synth_access.h"

namespace tessavilan {
namespace {

// The amplitudes of -60 dB to +12 dB, 12 dB apart. They lie evenly along a meter, and between two of them it
// rises in proportion to the amplitude.
constexpr float kMarks[] = {0.001f, 0.003981071706f, 0.01584893192f, 0.06309573445f, 0.2511886432f,
                            1.0f,   3.981071706f};
constexpr int kSegmentCount = std::size(kMarks) - 1;

int MeterPosition(float peak, int top) {
    if (peak >= kMarks[kSegmentCount]) {
        return top;
    }
    const int length = top / kSegmentCount;
    for (int segment = kSegmentCount - 1; segment >= 0; --segment) {
        const double low = kMarks[segment];
        if (peak >= low) {
            return segment * length + static_cast<int>(length * (peak - low) / (kMarks[segment + 1] - low));
        }
    }
    return 0;
}

template <OutputMeter kMeter, int kTop>
int ReadOutput(const ParamTarget& target) {
    return MeterPosition(target.context.Dsp().GetMeters().TakeOutput(kMeter), kTop);
}

int ReadPart(const ParamTarget& target) {
    return MeterPosition(target.context.Dsp().GetMeters().TakePart(target.part), kMeterMax);
}

constexpr ParamDesc Meter(MeterParam number, int (*read)(const ParamTarget&)) {
    return ParamDesc(number, nullptr, kAnyValue, {read}).Unlocked();
}

constexpr ParamDesc kRows[] = {
    Meter(MeterParam::MasterLeft, ReadOutput<OutputMeter::Left, kMeterMax>),
    Meter(MeterParam::MasterRight, ReadOutput<OutputMeter::Right, kMeterMax>),
    Meter(MeterParam::MasterLeftPeak, ReadOutput<OutputMeter::Left, kMeterMax>),
    Meter(MeterParam::MasterRightPeak, ReadOutput<OutputMeter::Right, kMeterMax>),
    Meter(MeterParam::Part, ReadPart).OfPart(),
    Meter(MeterParam::PartPeak, ReadPart).OfPart(),
    Meter(MeterParam::ReverbSend, ReadOutput<OutputMeter::ReverbSend, kSendMeterMax>),
    Meter(MeterParam::ChorusSend, ReadOutput<OutputMeter::ChorusSend, kSendMeterMax>),
};

}  // namespace

std::span<const ParamDesc> MeterParamRows() {
    return kRows;
}

uint16_t CSynthAccess::GetChannelActivity() {
    uint16_t active = 0;
    for (int channel = 0; channel < kMidiChannelCount; ++channel) {
        if (m_context->Engine().GetChannels()[channel].TakeActivity()) {
            active |= 1u << channel;
        }
    }
    return active;
}

}  // namespace tessavilan
