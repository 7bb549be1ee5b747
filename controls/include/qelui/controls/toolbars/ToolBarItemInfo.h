#pragma once

#include <qelui/platform/Types.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <cstdint>
#include <vector>

namespace qelui::controls {

/// One tool of a customisable tool bar: its identity, its place on the bar and in the button editor's palette, its
/// kind, icons, tool tip, size rules, and the enabled and down state that outlives the item nodes made from it.
///
/// A tool bar's list and its item well share the same records; defaults, backups and results handed to a host are
/// copies. A copy or an assignment computes the calculated sizes afresh from the control size, so it forgets widths
/// that a well gave the tool.
class QELUI_API ToolBarItemInfo : public qelcore::utility::RefCountedObject {
public:
    /// A gap, a picture button, or a control that the host makes.
    enum ToolbarItemType : std::int32_t { kSpacer = 0, kPictureButton = 1, kCustomControl = 2 };

    /// The names of one pair of images, resolved by the item nodes.
    struct ToolIcons {
        UTF16String mNormal;
        UTF16String mDark;
        friend bool operator==(const ToolIcons&, const ToolIcons&) = default;
    };
    using ToolIconList = std::vector<ToolIcons>;

    /// What a tool's size is taken to be when its control size is empty.
    static constexpr float kDefaultWidth = 44;
    static constexpr float kDefaultHeight = 25;

    /// Copies everything but the calculated sizes, which come afresh from the control size.
    ToolBarItemInfo(const ToolBarItemInfo& other);
    ToolBarItemInfo& operator=(const ToolBarItemInfo& other);

    static boost::intrusive_ptr<ToolBarItemInfo>
    /// A picture button: the tool `toolID` at `row` and `column` on the bar and at `paletteRow` and `paletteColumn` in
    /// the palette, with its icon pair and tool tip; `active` puts it on the bar. A control size that is not finite
    /// raises the contract error, as do the widths of CreateCustomControl: a layout string could not carry them.
    CreatePictureButton(std::uint32_t toolID, std::int32_t row, std::int32_t column, std::uint32_t paletteRow,
                        std::uint32_t paletteColumn, bool active, const UTF16String& normalIcon,
                        const UTF16String& darkIcon, const UTF16String& toolTip, bool springLoaded, bool enabled,
                        const RectF& controlSize);
    static boost::intrusive_ptr<ToolBarItemInfo>
    /// A control that the host makes: as CreatePictureButton, with its size rules. `minimumVisibleWidth` is the least
    /// width that shows it, `defaultButtonWidth` its width as a button.
    CreateCustomControl(std::uint32_t toolID, std::int32_t row, std::int32_t column, std::uint32_t paletteRow,
                        std::uint32_t paletteColumn, bool active, const UTF16String& normalIcon,
                        const UTF16String& darkIcon, const UTF16String& toolTip, bool enabled, const RectF& controlSize,
                        float minimumVisibleWidth, bool variableWidth, float defaultButtonWidth, bool variableHeight);
    /// An empty gap on the bar, with a tool id from the process's spacer counter.
    static boost::intrusive_ptr<ToolBarItemInfo> CreateToolBarSpacer(std::int32_t row, std::int32_t column);
    /// The palette's spacer: inactive, and dropped on the bar as a new spacer each time.
    static boost::intrusive_ptr<ToolBarItemInfo> CreatePaletteSpacer(std::uint32_t paletteRow,
                                                                     std::uint32_t paletteColumn);
    /// Takes the spacer counter's value and counts it down: 4294967295 first after loading, then 4294967294, and so
    /// on. Placeholders that a well makes during a drag take their ids here too. Main thread only.
    static std::uint32_t TakeSpacerID();

    /// The tool's id, which the host's callbacks get.
    std::uint32_t GetToolID() const { return mToolID; }
    /// The row of the bar that the tool lies in, from 0.
    std::uint32_t GetRow() const { return mRow; }
    /// Takes effect at the next layout of the bar.
    void SetRow(std::uint32_t row) { mRow = row; }
    /// Column 0 is the row's anchor; negative columns lie to its left.
    std::int32_t GetColumn() const { return mColumn; }
    /// Takes effect at the next layout of the bar.
    void SetColumn(std::int32_t column) { mColumn = column; }
    /// The row of the palette that the tool shows in.
    std::uint32_t GetPaletteRow() const { return mPaletteRow; }
    /// The column of the palette that the tool shows in.
    std::int32_t GetPaletteColumn() const { return mPaletteColumn; }
    /// Which kind of tool it is.
    ToolbarItemType GetToolbarItemType() const { return mItemType; }

    /// Whether the tool is on the bar; an inactive record stays in the list for the palette.
    bool IsActiveControl() const { return mActive; }
    /// Takes effect at the next layout of the bar.
    void SetActiveControl(bool active) { mActive = active; }
    /// Whether the button comes up again after each press.
    bool IsSpringLoaded() const { return mSpringLoaded; }
    /// Whether the tool can be used; item nodes made from it follow.
    bool IsEnabled() const { return mEnabled; }
    /// Takes effect on the item nodes made from the record.
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    /// Whether a latching button shows down.
    bool IsDown() const { return mDown; }
    /// Takes effect on the item nodes made from the record.
    void SetDown(bool down) { mDown = down; }
    /// Whether the bar may widen or narrow the tool.
    bool GetIsVariableWidth() const { return mVariableWidth; }
    /// Whether the bar may make the tool taller or lower.
    bool GetIsVariableHeight() const { return mVariableHeight; }

    // These four setters ignore values that are not greater than 0, and the first two values that are not finite.
    /// The least width that shows the tool.
    float GetMinimumVisibleWidth() const { return mMinimumVisibleWidth; }
    /// Ignored unless greater than 0.
    void SetMinimumVisibleWidth(float width);
    /// The tool's width as a button, when the bar is short of room.
    float GetDefaultButtonWidth() const { return mDefaultButtonWidth; }
    /// Ignored unless greater than 0.
    void SetDefaultButtonWidth(float width);
    /// The width that the well gave a variable-width tool.
    float GetCalculatedWidth() const { return mCalculatedWidth; }
    /// Ignored unless greater than 0.
    void SetCalculatedWidth(float width);
    /// The height that the well gave a variable-height tool.
    float GetCalculatedHeight() const { return mCalculatedHeight; }
    /// Ignored unless greater than 0.
    void SetCalculatedHeight(float height);

    /// The tool tip of the tool.
    UTF16String GetToolTip() const { return mToolTip; }
    /// The icon pairs, one for each cycle state.
    ToolIconList GetToolIcons() const { return mToolIcons; }
    /// Adds a pair for the next cycle state.
    void AddCycleIcons(const UTF16String& normal, const UTF16String& dark);
    /// The state whose icons show, from 0.
    std::uint32_t GetCycleIndex() const { return mCycleIndex; }
    /// Ignored unless the index names one of the icon pairs.
    void SetCycleIndex(std::uint32_t index);
    /// The names of the current pair; empty when the cycle index names none.
    UTF16String GetToolIconNormal() const;
    /// The dark-theme name of the current pair; empty when the cycle index names none.
    UTF16String GetToolIconNormalDark() const;

    /// With calculated true, a variable-width tool answers its calculated width and a variable-height tool its
    /// calculated height.
    RectF GetControlSize(bool calculated) const;
    /// Ignored when the size is empty or not finite; the calculated sizes of variable tools only grow here.
    void SetControlSize(const RectF& size);

private:
    ToolBarItemInfo(std::uint32_t toolID, std::int32_t row, std::int32_t column, std::uint32_t paletteRow,
                    std::uint32_t paletteColumn, bool active, const UTF16String& normalIcon,
                    const UTF16String& darkIcon, const UTF16String& toolTip, ToolbarItemType itemType,
                    bool springLoaded, bool enabled, const RectF& controlSize, float minimumVisibleWidth,
                    bool variableWidth, float defaultButtonWidth, bool variableHeight);
    QELUI_FRIEND_MAKE_REF;

    void ResetCalculatedSize();

    std::uint32_t mToolID;
    std::uint32_t mRow;
    std::int32_t mColumn;
    std::uint32_t mPaletteRow;
    std::int32_t mPaletteColumn;
    bool mActive;
    ToolbarItemType mItemType;
    bool mSpringLoaded;
    bool mEnabled;
    bool mDown = false;
    ToolIconList mToolIcons;
    std::uint32_t mCycleIndex = 0;
    UTF16String mToolTip;
    RectF mControlSize;
    bool mVariableWidth;
    float mCalculatedWidth = kDefaultWidth;
    bool mVariableHeight;
    float mCalculatedHeight = kDefaultHeight;
    float mMinimumVisibleWidth;
    float mDefaultButtonWidth;
};

using ToolBarItemInfoPtr = boost::intrusive_ptr<ToolBarItemInfo>;
using ToolBarItemInfoList = std::vector<ToolBarItemInfoPtr>;

/// Orders records by row, then by column; records at one place are equivalent, so a multiset keeps them in the order
/// of insertion.
struct QELUI_API ToolBarItemInfoCompare {
    /// True when `a` lies in an earlier row, or in the same row at an earlier column.
    bool operator()(const ToolBarItemInfoPtr& a, const ToolBarItemInfoPtr& b) const;
};

/// The two data types that dragged tools travel under; registered the first time a tool of the kind is dragged.
inline constexpr wchar_t kPictureToolBarItemType[] = L"QEL/PictureToolBarItem";
inline constexpr wchar_t kSpacerToolBarItemType[] = L"QEL/SpacerToolBarItem";

/// The text that a dragged tool carries: its id in decimal, a colon and the name of the well it comes from, "42:Bar".
QELUI_API UTF16String MakeToolBarItemDragText(const UTF16String& wellName, std::uint32_t toolID);

/// Reads a tool drag text. False, with the id untouched, unless the text holds exactly two fields before any empty
/// one; otherwise the id is the first field's leading number (0 when it has none), and the answer is whether the
/// second field begins with the well name.
QELUI_API bool ParseToolBarItemDragText(const UTF16String& text, const UTF16String& wellName, std::uint32_t& toolID);

} // namespace qelui::controls
