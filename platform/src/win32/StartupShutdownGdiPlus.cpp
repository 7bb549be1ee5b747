#include <qelui/platform/win32/StartupShutdownGdiPlus.h>

#include <qelui/platform/Types.h>

#include <objidl.h>

#include <gdiplus.h>

namespace qelui::utility {

namespace {

constexpr char kStartupFailedKey[] =
    "$$$/qelui/limner/Error/OSSupplier/GDIPlus/Intitialization=Unable to initialize GDI+.";
constexpr unsigned long kStartupFailedGroup = 101;
constexpr long kStartupFailedCode = 20;

} // namespace

StartupShutdownGdiPlus::StartupShutdownGdiPlus()
{
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartupOutput output;
    if (Gdiplus::GdiplusStartup(&mToken, &input, &output) != Gdiplus::Ok)
        ThrowError(ErrorLevel::Normal, kStartupFailedKey, kStartupFailedGroup, kStartupFailedCode);
}

StartupShutdownGdiPlus::~StartupShutdownGdiPlus()
{
    Gdiplus::GdiplusShutdown(mToken);
}

} // namespace qelui::utility
