/*
 * Chooses the initial name and size of a theme's fonts and gives access to them by id.
 * DoSetFontNames starts from one default for all fonts and, on systems before Vista, switches
 * three of them to another font if a registry setting asks for it and GDI+ can make a font. Unlike
 * colours, fonts have no fallback: an id must be below the size of mFonts.
 */
#include <qelui/drawing/theme/Theme.h>

#include <qelui/drawing/gdiplus/GdiPlusOwner.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/platform/win32/System.h>

#include <cstring>

namespace qelui::ui {

namespace {

constexpr wchar_t kDefaultFontName[] = L"Tahoma";
constexpr wchar_t kGB18030FontName[] = L"SimSun-18030";
constexpr float kDefaultFontSize = 11.0f;

bool IsGB18030Requested()
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tamix\\Common\\Settings", 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    // Takes over the opened key, so it is closed on each way out.
    const utility::UniqueRegistryKey key(opened);

    constexpr wchar_t kEnabled[] = L"TRUE";
    BYTE value[sizeof kEnabled];
    DWORD size = sizeof value;
    // The size counts the terminating zero: five characters of two bytes, 10 in all. A longer
    // value does not fit the buffer and makes the query fail; "true" has the right size but
    // differs in its bytes.
    return RegQueryValueExW(key.get(), L"GB18030 UI Support", nullptr, nullptr, value, &size) == ERROR_SUCCESS &&
           size == sizeof kEnabled && std::memcmp(value, kEnabled, sizeof kEnabled) == 0;
}

/// Whether asking for the family gives a font, be it one of the generic sans-serif family.
bool CanMakeFont(const wchar_t* familyName)
{
    using namespace Gdiplus;
    const auto givesFont = [](const limner::OwnedFontFamily& family) {
        limner::OwnedFont font;
        return DllExports::GdipCreateFont(family.Get(), kDefaultFontSize, FontStyleRegular, UnitPixel,
                                          font.Receive()) == Ok;
    };
    limner::OwnedFontFamily family;
    // If the named family is absent or gives no font, the generic one is tried, so a true result
    // does not prove that the named font is installed.
    return (DllExports::GdipCreateFontFamilyFromName(familyName, nullptr, family.Receive()) == Ok &&
            givesFont(family)) ||
           (DllExports::GdipGetGenericFontFamilySansSerif(family.Receive()) == Ok && givesFont(family));
}

} // namespace

void Theme::DoSetFontNames()
{
    // Overwrites names and sizes alike, so anything set earlier through SetFontName or SetFontSize
    // is lost.
    std::ranges::fill(mFonts, Font{kDefaultFontName, kDefaultFontSize});

    // From Vista on, the system finds the characters of GB18030 whatever the font.
    if (!utility::IsWindowsVistaOrLater() && IsGB18030Requested() && CanMakeFont(kGB18030FontName)) {
        for (const UI_Font font : {kFontUI, kFontSecondary, kFontTertiary})
            SetFontName(font, kGB18030FontName);
    }
}

const UTF16String& Theme::GetFontName(std::size_t fontID) const
{
    Require(fontID < mFonts.size());
    return mFonts[fontID].name;
}

void Theme::SetFontName(std::size_t fontID, const UTF16String& name)
{
    Require(fontID < mFonts.size());
    mFonts[fontID].name = name;
}

float Theme::GetFontSize(std::size_t fontID) const
{
    Require(fontID < mFonts.size());
    return mFonts[fontID].size;
}

void Theme::SetFontSize(std::size_t fontID, float size)
{
    Require(fontID < mFonts.size());
    mFonts[fontID].size = size;
}

} // namespace qelui::ui
