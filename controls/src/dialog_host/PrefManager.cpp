#include <qelui/controls/dialog_host/PrefManager.h>

#include <qelui/core/files/File.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace qelui::ui {

using namespace qelcore::proplist::utils;
using utility::MonitorInfo;
using utility::OS_MonitorInfo;

namespace {

constexpr wchar_t kFolderName[] = L"QELDialogPrefs";
constexpr wchar_t kFileName[] = L"QELDialogPrefs.xml";

constexpr char kDialogInfoKey[] = "DialogInfo";
constexpr char kDialogIDKey[] = "DialogID";
constexpr char kPositionKey[] = "Position";
constexpr char kMonitorInfoKey[] = "MonitorInfo";

std::optional<PrefManager> S_instance;

PointF Ratio(const Point32& size, const PointF& base)
{
    return {static_cast<float>(size.x) / base.x, static_cast<float>(size.y) / base.y};
}

Point32 Scaled(const Point32& point, const PointF& factors)
{
    return Point32(PointF(static_cast<float>(point.x) * factors.x, static_cast<float>(point.y) * factors.y));
}

/// Scales a point as the monitor that it was on has been scaled.
Point32 MapCorner(const Point32& corner, const std::vector<Rect32>& saved, const MonitorInfo& monitors)
{
    const auto was = std::ranges::find_if(saved, [&](const Rect32& monitor) { return monitor.Contains(corner); });
    Rect32 now;
    if (was == saved.end() || !monitors.GetMonitorRect(static_cast<unsigned long>(was - saved.begin()), now) ||
        now == *was)
        return corner;
    return Scaled(corner, Ratio(now.Size(), PointF(was->Size())));
}

} // namespace

void PrefManager::Initialize(const UTF16String& folder, bool reset)
{
    Finalize();
    S_instance = PrefManager(folder, reset);
}

void PrefManager::Finalize()
{
    const std::optional<PrefManager> instance = std::exchange(S_instance, std::nullopt);
    try {
        if (instance)
            instance->SaveDialogPrefFile();
    } catch (const std::exception&) {
        // The host is closing, and positions are not worth an alert.
    }
}

PrefManager* PrefManager::GetPrefManager(bool)
{
    return S_instance ? &*S_instance : nullptr;
}

PrefManager::PrefManager(const UTF16String& folder, bool reset)
    : mFilePath(qelcore::utility::FileUtils::BuildPathSpec(GetDialogPrefsDirectory(folder, reset), kFileName))
{
    LoadDialogPrefFile();
}

// Positions

bool PrefManager::GetWindowPositionAndSize(const UTF16String& id, Rect32& rect) const
{
    const auto entry = mEntries.find(id);
    return entry != mEntries.end() && ReadRect32(entry->second, kPositionKey, rect);
}

void PrefManager::SetWindowPositionAndSize(const UTF16String& id, const Rect32& rect)
{
    const auto [entry, isNew] = mEntries.try_emplace(id);
    if (isNew)
        entry->second.SetValue(kDialogIDKey, id);
    WriteRect32(entry->second, kPositionKey, rect);
}

Rect32 PrefManager::GetSavedRect(const UTF16String& id) const
{
    Rect32 saved;
    GetWindowPositionAndSize(id, saved);
    return saved;
}

bool PrefManager::GetWindowPosition(const UTF16String& id, Rect32& rect) const
{
    Rect32 saved;
    if (!GetWindowPositionAndSize(id, saved))
        return false;
    rect = {saved.Origin(), rect.Size()};
    return true;
}

void PrefManager::SetWindowPosition(const UTF16String& id, const Rect32& rect)
{
    SetWindowPositionAndSize(id, {rect.Origin(), GetSavedRect(id).Size()});
}

bool PrefManager::GetWindowSize(const UTF16String& id, Rect32& rect) const
{
    Rect32 saved;
    if (!GetWindowPositionAndSize(id, saved))
        return false;
    rect = Rect32::FromEdges(rect.x, rect.y, saved.Right(), saved.Bottom());
    return true;
}

void PrefManager::SetWindowSize(const UTF16String& id, const Rect32& rect)
{
    SetWindowPositionAndSize(id, {GetSavedRect(id).Origin(), rect.Size()});
}

void PrefManager::AdjustForMonitorInfoChange(Rect32& rect) const
{
    const OS_MonitorInfo monitors;
    if (monitors.GetMonitorCount() == mSavedMonitorCount) {
        const auto map = [&](const Point32& corner) { return MapCorner(corner, mSavedMonitors, monitors); };
        const Point32 origin = map(rect.TopLeft());
        rect = Rect32::FromEdges(origin.x, origin.y, map(rect.TopRight()).x, map(rect.BottomRight()).y);
        return;
    }

    if (mSavedMonitors.empty() || mSavedMonitors.front().width == 0 || mSavedMonitors.front().height == 0)
        return;
    Rect32 primary;
    monitors.GetMonitorRect(0, primary);
    const PointF factors =
        Ratio(primary.Size(), PointF(mSavedMonitors.front().Size()) * static_cast<float>(mSavedMonitorCount));
    rect = {Scaled(rect.Origin(), factors), Scaled(rect.Size(), factors)};
}

// The file

UTF16String PrefManager::GetDialogPrefsDirectory(const UTF16String& folder, bool reset)
{
    const auto directory = qelcore::filesupport::Dir(folder).ChildDir(kFolderName);
    if (reset && directory.Exists()) {
        std::error_code ignored;
        std::filesystem::remove_all(directory.FullPath(), ignored);
    }
    directory.Create();
    return directory.FullPath();
}

void PrefManager::LoadDialogPrefFile()
{
    PropList file;
    LoadPropList(mFilePath, file, /*ignoreErrors=*/true);

    // A position means nothing without the monitors that it was saved on.
    const PropList* monitors = file.GetSubList(kMonitorInfoKey);
    const PropList* dialogs = file.GetSubList(kDialogInfoKey);
    if (!monitors || !LoadMonitors(*monitors) || !dialogs)
        return;
    for (const StdString& id : dialogs->GetKeys()) {
        if (StdString text; dialogs->GetValue(id, text))
            LoadEntry(id, text);
    }
}

bool PrefManager::LoadMonitors(const PropList& monitors)
{
    constexpr std::size_t kValuesOfARect = 4;

    monitors.GetValue(MonitorInfo::kMonitorCountKey, mSavedMonitorCount);
    while (mSavedMonitors.size() < mSavedMonitorCount) {
        std::vector<std::int32_t> values;
        monitors.GetValue(MonitorInfo::MonitorKey(mSavedMonitors.size()), values);
        if (values.size() < kValuesOfARect)
            return false;
        mSavedMonitors.emplace_back(values[0], values[1], values[2], values[3]);
    }
    return !mSavedMonitors.empty();
}

void PrefManager::LoadEntry(const StdString& id, const StdString& text)
{
    PropList entry;
    try {
        ReadPropList(text, entry);
    } catch (const qelcore::config::Error&) {
        return; // The other entries may be whole.
    }
    Rect32 position;
    if (!ReadRect32(entry, kPositionKey, position))
        return;
    AdjustForMonitorInfoChange(position);
    WriteRect32(entry, kPositionKey, position);
    mEntries[UTF8to16(id)] = std::move(entry);
}

void PrefManager::SaveDialogPrefFile() const
{
    PropList file;
    PropList* dialogs = file.NewSubList(kDialogInfoKey);
    for (const auto& [id, entry] : mEntries) {
        StdString text;
        WritePropList(text, entry);
        dialogs->SetValue(UTF16to8(id), std::move(text));
    }
    OS_MonitorInfo().SaveToPropList(*file.NewSubList(kMonitorInfoKey));
    SavePropList(mFilePath, file);
}

} // namespace qelui::ui
