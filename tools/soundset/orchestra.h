// What each preset sounds like, in the order of kToneTable and kKitTable.
#pragma once

#include "soundset/voicing.h"

namespace tessavilan {

std::vector<ToneRow> ListTones();
std::vector<KitRow> ListKits();

}  // namespace tessavilan
