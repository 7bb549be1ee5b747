#pragma once

#include <objbase.h>

namespace qelui::dialogs::detail {

/// Frees a string that the shell allocated.
struct CoTaskString {
    wchar_t* text = nullptr;
    CoTaskString() = default;
    CoTaskString(const CoTaskString&) = delete;
    CoTaskString& operator=(const CoTaskString&) = delete;
    ~CoTaskString() { CoTaskMemFree(text); }
};

} // namespace qelui::dialogs::detail
