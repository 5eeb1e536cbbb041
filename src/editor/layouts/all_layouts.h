/*
 * Gathers the layouts of the windows and pages into tables, so that other code can go through them
 * all with one call. ForEachLayout takes the main window first, then the child windows in table
 * order, then the pages set by set. A new window or page set must be entered in its table to be
 * visited.
 */
#pragma once

#include "editor/layouts/about_layout.h"
#include "editor/layouts/effect_layouts.h"
#include "editor/layouts/main_layout.h"
#include "editor/layouts/output_selector_layout.h"
#include "editor/layouts/part_editor_layouts.h"
#include "editor/layouts/scale_tune_layout.h"
#include "editor/layouts/style_layout.h"
#include "editor/layouts/system_setting_layouts.h"
#include "editor/layouts/tone_finder_layout.h"

namespace tessavilan {

// The windows that open over the main one.
inline constexpr const PanelLayout* kChildWindowLayouts[] = {
    &kToneFinderLayout,    &kPartEditorLayout, &kRhythmEditorLayout, &kScaleTuneLayout,
    &kReverbLayout,        &kChorusLayout,     &kDelayLayout,        &kOutputSelectorLayout,
    &kSystemSettingLayout, &kAboutLayout,      &kStyleLayout,
};

// Pages are shown inside another window, so they are listed by set and not among the child
// windows.
inline constexpr const PageSet* kPageSets[] = {&kEffectPages, &kSettingPages};

// Calls visit(const PanelLayout&) for every window and every page.
template <typename Visitor>
constexpr void ForEachLayout(Visitor visit) {
    visit(kMainLayout);
    for (const PanelLayout* layout : kChildWindowLayouts) {
        visit(*layout);
    }
    for (const PageSet* set : kPageSets) {
        for (const PanelLayout& page : set->pages) {
            visit(page);
        }
    }
}

}  // namespace tessavilan
