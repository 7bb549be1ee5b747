#pragma once

#include <qelui/platform/Types.h>

#include <optional>

namespace qelui::utility::FileUtils {

struct ShellCommand {
    UTF16String program;
    UTF16String parameters;
};

/// None for a path that could break out of its quotes.
QELUI_API std::optional<ShellCommand> MakeRevealCommand(const UTF16String& path);

/// Descriptions and patterns in turns, each with its terminator; that of the string ends the list.
QELUI_API UTF16String MakeFileFilter(const StdString& extension);

} // namespace qelui::utility::FileUtils
