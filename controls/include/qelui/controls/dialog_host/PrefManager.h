#pragma once

#include <qelui/core/proplist/PropList.h>
#include <qelui/platform/Types.h>

#include <map>
#include <vector>

namespace qelui::ui {

/// Remembers where dialogs were, by their ids, from one run of the host to the next. Rectangles are frames on the
/// screen. A host that wants this calls Initialize at its start and Finalize at its end. Only for the main thread.
class QELUI_API PrefManager {
public:
    /// Reads "QELDialogPrefs\QELDialogPrefs.xml" in `folder`, after finalising an earlier instance. What is missing or
    /// damaged there is left out.
    /// @param reset delete the sub-folder first, and all saved positions with it.
    static void Initialize(const UTF16String& folder, bool reset);
    /// Writes the file, ignoring a failure, and destroys the instance. Nothing is written before.
    static void Finalize();
    /// Null unless initialised. The argument has no effect.
    static PrefManager* GetPrefManager(bool = false);

    /// The getters answer false, and leave `rect` as it is, when nothing is saved for the id.
    bool GetWindowPositionAndSize(const UTF16String& id, Rect32& rect) const;
    /// Stores the rectangle for `id`, in place of what was saved.
    void SetWindowPositionAndSize(const UTF16String& id, const Rect32& rect);

    /// These read and write x and y only.
    bool GetWindowPosition(const UTF16String& id, Rect32& rect) const;
    /// Stores x and y for `id`; the saved size stays.
    void SetWindowPosition(const UTF16String& id, const Rect32& rect);

    /// Keeps the origin of `rect`, and makes it reach to the saved right and bottom edges.
    bool GetWindowSize(const UTF16String& id, Rect32& rect) const;
    /// Writes width and height only.
    void SetWindowSize(const UTF16String& id, const Rect32& rect);

    /// Maps a rectangle from the monitors that the file was written with onto the present ones.
    void AdjustForMonitorInfoChange(Rect32& rect) const;

private:
    using PropList = qelcore::proplist::PropList;

    PrefManager(const UTF16String& folder, bool reset);

    static UTF16String GetDialogPrefsDirectory(const UTF16String& folder, bool reset);
    void LoadDialogPrefFile();
    bool LoadMonitors(const PropList& monitors);
    void LoadEntry(const StdString& id, const StdString& text);
    void SaveDialogPrefFile() const;

    /// All zero when nothing is saved.
    Rect32 GetSavedRect(const UTF16String& id) const;

    UTF16String mFilePath;
    std::map<UTF16String, PropList> mEntries;
    unsigned long mSavedMonitorCount = 0;
    std::vector<Rect32> mSavedMonitors; ///< Fewer than the count when the file is damaged.
};

} // namespace qelui::ui
