/*
 * Lets the user reach a file by walking through folders or by typing a name. ShowFolder is the one
 * place that sets m_folder, and it refills the list and the box of ancestors along with it, so
 * that the three agree. Clicks, keys and typed names lead either to EnterFolder, which moves on,
 * or to ChooseFile, which checks the path and asks before a file is replaced. Finish alone fills
 * m_chosenPath, so the path is still empty after a cancel.
 */
#include "platform/window/file_browser.h"

#include <cstdlib>
#include <filesystem>

#include "platform/text.h"
#include "platform/window/message_box.h"
#include "platform/window/root_wnd.h"
#include "platform/window/utf8.h"

namespace tessavilan {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kWidth = 440;
constexpr int32_t kLabelWidth = 68;
constexpr int32_t kSmallButtonWidth = 50;
constexpr int32_t kGap = 6;
constexpr int32_t kListTop = kWidgetHeight + kGap + 2;
constexpr int32_t kListBottom = kListTop + CFileList::HeightFor(13);
constexpr int32_t kNameTop = kListBottom + kGap + 2;
constexpr int32_t kKindTop = kNameTop + kWidgetHeight + 2;
// 440 - 2 * (50 + 6) = 328, so Up spans 334 to 384 and Home 390 to 440, with a gap before each.
constexpr int32_t kFolderRight = kWidth - 2 * (kSmallButtonWidth + kGap);
constexpr int32_t kFolderTextWidth = kFolderRight - kLabelWidth - 44;
constexpr size_t kMaxPathLength = 1024;

// Changes ASCII letters only. The bytes of longer UTF-8 sequences lie outside A to Z and pass
// through intact.
std::string ToLower(std::string text) {
    for (char& letter : text) {
        letter = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return text;
}

// An unset, empty or relative HOME gives the root, so the result is an absolute path in each case.
std::string HomeFolder() {
    const char* const home = std::getenv("HOME");
    return home != nullptr && fs::path(home).is_absolute() ? home : "/";
}

// The overload with an error code does not throw: a path that cannot be examined counts as no
// folder.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsPresent(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// A dot alone does not make one: "Op. 12" and "Take 1.5" are plain names.
bool HasExtension(const fs::path& path) {
    // "Take 1.5" gives ".5", whose digit fails the letter test. The size test rejects a name that
    // ends in a dot, for which all_of would hold over nothing.
    const std::string extension = ToLower(path.extension().string());
    return extension.size() > 1 && std::all_of(extension.begin() + 1, extension.end(),
                                               [](char letter) { return letter >= 'a' && letter <= 'z'; });
}

// Without "." and ".." steps or a closing separator.
fs::path Tidy(const fs::path& path) {
    // "/a/b/../c/" becomes "/a/c/", whose filename is empty, and parent_path then drops the
    // separator. "/" has no filename either, but is its own parent.
    const fs::path normal = path.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

// Folders first, each group by name; hidden entries are left out.
std::optional<std::vector<FolderEntry>> ReadFolder(const fs::path& folder, const std::string& extension) {
    std::error_code error;
    fs::directory_iterator item(folder, error);
    // Only a failure to open the folder gives no result, which callers can tell from an empty
    // list. A later error ends the loop and keeps the entries read so far.
    if (error) {
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    for (; !error && item != fs::directory_iterator(); item.increment(error)) {
        FolderEntry entry{item->path().filename().string(), IsFolder(item->path())};
        if (!entry.name.starts_with('.') && (entry.isFolder || ToLower(entry.name).ends_with(extension))) {
            entries.push_back(std::move(entry));
        }
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return a.isFolder != b.isFolder ? a.isFolder : ToLower(a.name) < ToLower(b.name);
    });
    return entries;
}

// Of a long path the end says most.
std::string FitPath(const std::string& path, CTypesetter& typesetter) {
    // Cuts whole code points, so no UTF-8 sequence is split. Each pass drops one more from the
    // front; the last one stays even if it does not fit.
    const std::u32string whole = DecodeUtf8(path);
    std::u32string shown = whole;
    for (size_t cut = 1; cut < whole.size() && typesetter.Width(shown) > kFolderTextWidth; ++cut) {
        shown = U"..." + whole.substr(cut);
    }
    return EncodeUtf8(shown);
}

}  // namespace

CFileBrowser::CFileBrowser(const FileRequest& request)
    : CDialog(request.mode == FileDialogMode::Open ? "Open" : "Save As",
              {kWidth, kKindTop + kWidgetHeight - kGap}),
      m_mode(request.mode),
      m_defaultExtension(request.defaultExtension.empty() ? "" : "." + ToLower(request.defaultExtension)),
      m_kindDescription(request.filter.substr(0, request.filter.find('|'))) {
    // For "Performance Files (*.tpe)|*.tpe||" the pattern is "|*.tpe||". The next bar is at 6, so
    // substr(2, 4) gives ".tpe". A filter without a bar leaves the extension empty.
    const std::string pattern = request.filter.substr(m_kindDescription.size());
    if (pattern.starts_with("|*.")) {
        m_listedExtension = ToLower(pattern.substr(2, pattern.find('|', 1) - 2));
    }
}

void CFileBrowser::OnInitDialog() {
    const Size smallButton{kSmallButtonWidth, kWidgetHeight};
    AddLabel("Folder", {0, 0, kLabelWidth, kWidgetHeight});
    Add(m_ancestors, {kLabelWidth, 0, kFolderRight, kWidgetHeight}, kFolderId);
    Add(m_up, Rect::At({kFolderRight + kGap, 0}, smallButton));
    Add(m_home, Rect::At({kWidth - kSmallButtonWidth, 0}, smallButton));
    Add(m_list, {0, kListTop, kWidth, kListBottom}, kListId);
    AddLabel("File name", {0, kNameTop, kLabelWidth, kNameTop + kWidgetHeight});
    Add(m_name, {kLabelWidth, kNameTop, kWidth, kNameTop + kWidgetHeight}, kNameId);
    AddLabel("File type", {0, kKindTop, kLabelWidth, kKindTop + kWidgetHeight});
    AddLabel(m_kindDescription, {kLabelWidth, kKindTop, kWidth, kKindTop + kWidgetHeight});
    const auto accept = [this] { OnOK(); };
    AddButton(m_mode == FileDialogMode::Open ? "Open" : "Save", accept, ButtonStyle::Default);
    AddButton("Cancel", [this] { OnCancel(); });

    // The items may be shortened, so the folder is rebuilt from the index: in "/a/b/c" item 2 is
    // two steps up, "/a". Item 0 is selected again first, so that the box still names the current
    // folder if the new one cannot be read.
    m_ancestors.SetAction([this] {
        fs::path folder = m_folder;
        for (int32_t step = 0; step < m_ancestors.Selection(); ++step) {
            folder = folder.parent_path();
        }
        m_ancestors.Select(0);
        EnterFolder(folder.string());
    });
    m_up.SetAction([this] { EnterFolder(fs::path(m_folder).parent_path().string()); });
    m_home.SetAction([this] { EnterFolder(HomeFolder()); });
    m_list.SetAction([this] { OnSelectionChanged(); });
    m_list.SetOpenAction([this] { OpenSelection(); });
    m_name.SetLimit(kMaxPathLength);
    m_name.SetFocus();

    // Falls back without a warning, unlike EnterFolder.
    if (!ShowFolder(Root()->LastFolder()) && !ShowFolder(HomeFolder())) {
        ShowFolder("/");
    }
}

bool CFileBrowser::ShowFolder(const std::string& folder) {
    // Read before anything is changed: on failure the dialog goes on showing the old folder.
    std::optional<std::vector<FolderEntry>> entries = ReadFolder(folder, m_listedExtension);
    if (!entries) {
        return false;
    }
    m_folder = Tidy(folder).string();
    m_list.SetEntries(std::move(*entries));
    Root()->SetLastFolder(m_folder);

    CTypesetter& typesetter = Root()->Fonts().For(DialogFont());
    std::vector<std::string> ancestors{FitPath(m_folder, typesetter)};
    // "/a/b" yields "/a/b", "/a" and "/". The root has no relative part and ends the loop, which
    // leaves it a single item and Up disabled.
    for (fs::path path = m_folder; path.has_relative_path();) {
        path = path.parent_path();
        ancestors.push_back(FitPath(path.string(), typesetter));
    }
    m_up.Enable(ancestors.size() > 1);
    m_ancestors.SetItems(std::move(ancestors));
    return true;
}

void CFileBrowser::EnterFolder(const std::string& folder) {
    if (!ShowFolder(folder)) {
        Warn(folder + "\nThe folder cannot be read.");
    }
}

void CFileBrowser::OnSelectionChanged() {
    // The list acts only after it has selected a row, so there is an entry here. A folder leaves
    // the typed name alone.
    if (!m_list.Selection()->isFolder) {
        m_name.SetText(m_list.Selection()->name);
    }
}

void CFileBrowser::OpenSelection() {
    const FolderEntry* const entry = m_list.Selection();
    // OnOK comes back here only when an entry is selected, so the two cannot call each other
    // without end.
    if (entry == nullptr) {
        OnOK();
        return;
    }
    // Built before the call, because entering a folder replaces the entries that `entry` points
    // into.
    const std::string path = (fs::path(m_folder) / entry->name).string();
    entry->isFolder ? EnterFolder(path) : ChooseFile(path);
}

void CFileBrowser::OnOK() {
    const std::string name(Trim(m_name.Text()));
    if (name.empty()) {
        if (m_list.Selection() != nullptr) {
            OpenSelection();
        }
        return;
    }
    // "~/x" becomes the home folder plus "/x". Otherwise operator/ appends the name to the current
    // folder, or lets an absolute name take its place.
    const bool inHome = name == "~" || name.starts_with("~/");
    const fs::path path =
        (inHome ? fs::path(HomeFolder() + name.substr(1)) : fs::path(m_folder) / name).lexically_normal();
    // A name such as "songs/" has no filename, so it is entered as a folder even if none exists,
    // and EnterFolder then warns.
    if (IsFolder(path) || !path.has_filename()) {
        m_name.SetText("");
        EnterFolder(path.string());
        return;
    }
    // When opening, an existing file without an extension is taken as typed. When saving, "take"
    // gets the default extension regardless, and ChooseFile then looks for the completed name.
    const bool isComplete = HasExtension(path) || (m_mode == FileDialogMode::Open && IsPresent(path));
    ChooseFile(path.string() + (isComplete ? "" : m_defaultExtension));
}

void CFileBrowser::ChooseFile(const std::string& path) {
    if (!IsFolder(fs::path(path).parent_path())) {
        Warn(path + "\nThe folder does not exist.");
    } else if (m_mode == FileDialogMode::Save && IsPresent(path)) {
        const std::string question =
            fs::path(path).filename().string() + " already exists.\nDo you want to replace it?";
        // The path is captured by value, since the caller's string may be gone when the answer
        // comes. Any answer but Yes leaves the dialog open.
        ShowMessageBox(*this, {Text(), question, MessageIcon::Warning, MessageButtons::YesNo},
                       [this, path](DialogResult answer) {
                           if (answer == DialogResult::Yes) {
                               Finish(path);
                           }
                       });
    } else {
        Finish(path);
    }
}

void CFileBrowser::Finish(const std::string& path) {
    // Set before the dialog ends, because the callback in ShowFileDialog reads it then.
    m_chosenPath = path;
    Root()->SetLastFolder(fs::path(path).parent_path().string());
    EndDialog(DialogResult::Ok);
}

void CFileBrowser::Warn(const std::string& text) {
    ShowMessageBox(*this, {Text(), text, MessageIcon::Warning});
}

}  // namespace tessavilan
