/*
 * Keeps a list of the open main windows, without duplicates, under one lock. An editor enters and
 * leaves it as its window opens and closes.
 */
#include "editor/open_editors.h"

#include <algorithm>
#include <vector>

#include "controls/panel_base.h"
#include "platform/lock.h"

namespace tessavilan {
namespace {

CLock g_openEditorsLock;
std::vector<CPanelBase*> g_openEditors;

}  // namespace

void AddOpenEditor(CPanelBase& editor) {
    const CLockGuard guard(g_openEditorsLock);
    if (std::find(g_openEditors.begin(), g_openEditors.end(), &editor) == g_openEditors.end()) {
        g_openEditors.push_back(&editor);
    }
}

void RemoveOpenEditor(CPanelBase& editor) {
    const CLockGuard guard(g_openEditorsLock);
    // Does nothing if the editor is not in the list.
    std::erase(g_openEditors, &editor);
}

void BroadcastPatchListChanged() {
    // Held for the whole loop, so RemoveOpenEditor waits until no pointer is in use.
    const CLockGuard guard(g_openEditorsLock);
    for (CPanelBase* editor : g_openEditors) {
        // Marked before the post, so that the rebuild finds the mark.
        editor->GetMenuProvider()->MarkChanged();
        editor->PostChange(MakeCommandId(EditorCommand::PatchListChanged));
    }
}

}  // namespace tessavilan
