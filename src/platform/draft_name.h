// The names of the drafts that the safe writers of both systems make beside the file that they replace, and
// how a draft that a killed process left behind is known again. Any thread.
#pragma once

#include <string>
#include <string_view>

namespace tessavilan {

// "TARGET.PROCESS-SERIAL.new": the `serial`th draft of `target` that the process `process` made.
std::string NameDraft(const std::string& target, unsigned long process, unsigned serial);

// Of a file beside the target whose name is the target's, a dot and then `suffix`: the process that made it
// as a draft, or 0 when it is no draft.
unsigned long FindDraftMaker(std::string_view suffix);

}  // namespace tessavilan
