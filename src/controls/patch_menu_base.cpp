/*
 * Handles a part's tone as three separate parameters; a selection sets both bank numbers before
 * the program, so that the bank is already in place when the program arrives.
 */
#include "controls/patch_menu_base.h"

#include "params/synth_access.h"

namespace tessavilan {

ToneAddress GetPartTone(CSynthAccess& access, int part) {
    return {access.GetPartParam(part, PartParam::BankMsb), access.GetPartParam(part, PartParam::BankLsb),
            access.GetPartParam(part, PartParam::Program)};
}

void SelectPartTone(CSynthAccess& access, int part, ToneAddress tone) {
    access.SetPartParam(part, PartParam::BankMsb, tone.bankMsb, kSetNormal);
    access.SetPartParam(part, PartParam::BankLsb, tone.bankLsb, kSetNormal);
    access.SetPartParam(part, PartParam::Program, tone.program, kSetNormal);
}

}  // namespace tessavilan
