#include <qelui/core/utility/Browser.h>

#include <qelui/core/text/TextUtils.h>

#include <shellapi.h>

#include <algorithm>
#include <atomic>

namespace qelcore::utility {
namespace {

constexpr UTF16StringView kBlanks = L" \t\r\n";
constexpr UTF16StringView kPlainScheme = L"http://";
constexpr UTF16StringView kSecureScheme = L"https://";

/// What ShellExecute answers for a failure is at most this.
constexpr INT_PTR kLastShellError = 32;

std::atomic<BrowserLauncher> sLauncher = nullptr;

/// These could end the address on the browser's command line, or make a path of it.
bool IsForbidden(UTF16Char unit)
{
    return unit < L' ' || unit == L'"' || unit == L'\\';
}

/// The host and port at the start of an address that has no scheme.
UTF16StringView AuthorityOf(UTF16StringView address)
{
    return address.substr(0, address.find_first_of(L"/?#"));
}

bool IsPlainHost(UTF16StringView authority)
{
    const UTF16StringView host = authority.substr(0, authority.find(L':'));
    if (host.size() < authority.size()) {
        const UTF16StringView port = authority.substr(host.size() + 1);
        if (port.empty() || !std::ranges::all_of(port, IsAsciiDigit))
            return false;
    }
    const auto isHostUnit = [](UTF16Char unit) { return IsCharAlphaNumericW(unit) || unit == L'-' || unit == L'.'; };
    const bool isDotted = host.find(L'.') != host.npos && host.find(L"..") == host.npos && host.front() != L'.';
    return (isDotted || host == L"localhost") && std::ranges::all_of(host, isHostUnit);
}

} // namespace

UTF16String ToWebAddress(UTF16StringView text)
{
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
    if (std::ranges::any_of(text, IsForbidden))
        return {};

    const UTF16String lowerCase = LowerCase(text);
    UTF16String address(text);
    if (lowerCase.starts_with(kPlainScheme) || lowerCase.starts_with(kSecureScheme)) {
        const UTF16StringView authority = AuthorityOf(text.substr(text.find(L"//") + 2));
        if (authority.empty() || authority.find(L' ') != authority.npos)
            return {};
    } else if (IsPlainHost(AuthorityOf(lowerCase))) {
        address.insert(0, kSecureScheme);
    } else {
        return {};
    }
    ReplaceAllStringInString(address, L" ", L"%20");
    return address;
}

BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher)
{
    return sLauncher.exchange(launcher);
}

bool OpenURLInDefaultBrowser(UTF16StringView text)
{
    const UTF16String address = ToWebAddress(text);
    if (address.empty())
        return false;
    if (const BrowserLauncher launch = sLauncher)
        return launch(address);
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > kLastShellError;
}

} // namespace qelcore::utility
