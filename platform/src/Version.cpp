#include <qelui/platform/Version.h>

namespace qelui::config {
namespace {

constexpr wchar_t kVersionNumber[] = L"2.0.0";
constexpr wchar_t kCodeName[] = L"Vendril";

} // namespace

UTF16String GetVersionString()
{
    return UTF16String(kVersionNumber) + L'.' + kCodeName;
}

} // namespace qelui::config
