#pragma once

namespace tessavilan {

class CPanelBase;

// The main windows that are open in this process. Their instances share one bank of user tones, so a change
// of it has to reach them all. Any thread but the audio thread; the list's lock comes after every other.

void AddOpenEditor(CPanelBase& editor);
// Once it has returned, no thread touches the editor on the list's behalf.
void RemoveOpenEditor(CPanelBase& editor);

// Marks each editor's patch menu as changed, and posts it the command that rebuilds the menu.
void BroadcastPatchListChanged();

}  // namespace tessavilan
