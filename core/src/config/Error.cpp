#include <qelui/core/config/Error.h>

#include <qelui/core/config/Localizer.h>
#include <qelui/core/text/TextUtils.h>

namespace qelcore::config {

Error::Error(ErrorLevel level, StdString key, UTF16String text, unsigned long group, long code, bool showToUser)
    : mLevel(level),
      mKey(std::move(key)),
      mText(std::move(text)),
      mWhat(utility::UTF16to8(mText)),
      mGroup(group),
      mCode(code),
      mShowToUser(showToUser)
{}

Error::~Error() = default;

const char* Error::what() const noexcept
{
    return mWhat.c_str();
}

void ThrowError(ErrorLevel level, std::string_view key, unsigned long group, long code, bool showToUser,
                const ReplacementValue& value0, const ReplacementValue& value1, const ReplacementValue& value2,
                const ReplacementValue& value3)
{
    UTF16String pattern = LocalizeIfKey(utility::UTF8to16(key));
    for (const UTF16Char digit : {L'0', L'1', L'2', L'3'})
        utility::ReplaceAllStringInString(pattern, UTF16String{L'^', digit}, UTF16String{L'@', digit});
    UTF16String text = utility::ReplaceInString(pattern, value0, value1, value2, value3);
    throw Error(level, StdString(key), std::move(text), group, code, showToUser);
}

void ThrowContractViolation(std::source_location where)
{
    if (debug::BreakAfterContractDialog(where.function_name(), where.file_name(), where.line()))
        DebugBreak();
    ThrowError(ErrorLevel::Serious, kContractViolationKey);
}

} // namespace qelcore::config

namespace qelcore::debug {

bool IsDebuggerAttached()
{
    return IsDebuggerPresent() != FALSE;
}

bool BreakAfterContractDialog(const char* condition, const char* file, unsigned line)
{
    if (!IsDebuggerAttached())
        return false;
    const UTF16String text =
        utility::ReplaceInString(L"@0(@1): a contract is broken:\n@2\n\nBreak into the debugger?",
                                 utility::UTF8to16(file), std::to_wstring(line), utility::UTF8to16(condition));
    return MessageBoxW(nullptr, text.c_str(), L"Contract violation", MB_YESNO | MB_ICONERROR | MB_TASKMODAL) == IDYES;
}

} // namespace qelcore::debug
