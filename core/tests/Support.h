#pragma once

#include <qelui/core/config/ErrorManager.h>
#include <qelui/core/files/File.h>

#include <filesystem>
#include <random>

namespace qelcore::test {

/// The key of the error that `body` raises; empty when it raises none.
template <class Body>
StdString RaisedKey(Body body)
{
    try {
        body();
        return {};
    } catch (const config::Error& error) {
        return error.GetKey();
    }
}

/// Collects the texts of the errors that reach the error manager.
struct ReportedErrors {
    std::vector<StdString> texts;
    config::ErrorManager::Reporter previous =
        config::ErrorManager::Get().SetReporter([this](const config::Error& error) { texts.push_back(error.what()); });

    ~ReportedErrors() { config::ErrorManager::Get().SetReporter(previous); }
};

/// An empty folder for one test.
struct TemporaryFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / (L"qelcore-\u00FC-" + std::to_wstring(GetCurrentProcessId()));

    TemporaryFolder() { std::filesystem::create_directory(path); }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }

    UTF16String operator/(UTF16StringView name) const { return utility::FileUtils::BuildPathSpec(path.native(), name); }
    std::ptrdiff_t CountEntries() const { return std::distance(std::filesystem::directory_iterator(path), {}); }
};

/// The text with a few bytes changed, or stretches of it dropped or repeated elsewhere.
inline StdString Mutate(StdString text, std::mt19937& random)
{
    constexpr std::string_view kMarkup = "<>/&;#'\"=!?[]{},:\\-.e09 ";
    for (unsigned edits = 1 + random() % 3; edits > 0 && !text.empty(); --edits) {
        const std::size_t position = random() % text.size();
        switch (random() % 4) {
        case 0:
            text[position] = static_cast<char>(random());
            break;
        case 1:
            text[position] = kMarkup[random() % kMarkup.size()];
            break;
        case 2:
            text.erase(position, random() % 30);
            break;
        default:
            const std::size_t source = random() % text.size();
            text.insert(position, text.substr(source, random() % 30));
        }
    }
    return text;
}

inline StdString Repeat(std::string_view text, std::size_t count)
{
    StdString result;
    while (count-- > 0)
        result += text;
    return result;
}

} // namespace qelcore::test
