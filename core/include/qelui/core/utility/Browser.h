#pragma once

#include <qelui/core/text/Strings.h>

namespace qelcore::utility {

/// The address that a text stands for: an http or https address as it is, a plain host name (with or without a port
/// and a path) as https. Empty for anything else, such as a file, a program or another scheme.
QELCORE_API UTF16String ToWebAddress(UTF16StringView text);

/// Opens ToWebAddress(text), if there is one, and answers whether that worked. The text may be one that a user typed.
QELCORE_API bool OpenURLInDefaultBrowser(UTF16StringView text);

/// Shows an address that has passed ToWebAddress, and answers whether that worked.
using BrowserLauncher = bool (*)(const UTF16String& address);

/// Takes the place of the system's browser; null brings that back. Answers the launcher that was set before.
QELCORE_API BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher);

} // namespace qelcore::utility
