// Which of the four stereo buses each part plays on.

#include "params/param_target.h"

namespace tessavilan {
namespace {

int GetPartBus(const ParamTarget& target) {
    return target.OutputStage().GetPartBus(target.part);
}

// The output stage's answer is passed on, so a refused bus is reported as not set.
bool SetPartBus(const ParamTarget& target, int bus) {
    return target.OutputStage().SetPartBus(target.part, bus);
}

// Each part goes through the parameter path rather than straight to the output stage, so each is
// handled as a change of its own PartBus, with the caller's mode. The value is ignored, and the
// single results do not affect the return.
bool ResetPartBuses(const ParamTarget& target, int /*value*/) {
    for (int part = 0; part < kPartCount; ++part) {
        target.context.Set(MakeOutputId(OutputParam::PartBus, part), 0, target.mode);
    }
    return true;
}

// clang-format off
constexpr ParamDesc kRows[] = {
    ParamDesc(OutputParam::MultiOutput, nullptr, kOptionValue,
              kStored<&ParamTarget::OutputStage, &COutputStage::IsMultiOutput, &COutputStage::SetMultiOutput>)
        .NoPanelOperation(),
    ParamDesc(OutputParam::ResetAll, nullptr, kAnyValue, {.set = ResetPartBuses}).Silent(),
    ParamDesc(OutputParam::PartBus, nullptr, Unscaled(0, kBusCount - 1), {GetPartBus, SetPartBus})
        .OfPart().NoPanelOperation(),
};
// clang-format on

}  // namespace

std::span<const ParamDesc> OutputParamRows() {
    return kRows;
}

}  // namespace tessavilan
