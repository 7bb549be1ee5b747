#pragma once

#include <qelui/core/text/Strings.h>

#include <exception>
#include <source_location>

namespace qelcore::config {

/// How grave an error is: a fault of the program, or a failure that a user may meet.
enum class ErrorLevel {
    Serious = 0, ///< The program itself is at fault, as with a broken contract.
    Normal = 1,  ///< An operation failed.
};

/// The text that takes the place of one of "@0" to "@3" in an error's message.
using ReplacementValue = UTF16String;

inline constexpr char kContractViolationKey[] =
    "$$$/qelcore/utility/Error/Contract/InputContractViolation=An input contract violation has occurred!";
inline constexpr char kInvalidTypeConversionKey[] =
    "$$$/qelcore/utility/Error/InvalidTypeConversion=Invalid type conversion.";

/// What the library raises. what() is GetText() in UTF-8.
class QELCORE_API Error : public std::exception {
public:
    /// `key` is the localisation key, `text` the message as the user reads it, localised and filled in; `group` and
    /// `code` identify the error for a program. ThrowError makes one from a key.
    Error(ErrorLevel level, StdString key, UTF16String text, unsigned long group, long code, bool showToUser);
    ~Error() override;
    Error(const Error&) = default;
    Error& operator=(const Error&) = default;

    const char* what() const noexcept override;

    /// Whether the program is at fault or an operation failed.
    ErrorLevel GetLevel() const { return mLevel; }

    /// The whole localisation key, which identifies the error in every language.
    const StdString& GetKey() const { return mKey; }

    /// The localised message with its placeholders filled.
    const UTF16String& GetText() const { return mText; }

    /// @name Numbers
    /// The area of the program (`group`) and the error in it (`code`) that a host may test for.
    ///@{
    unsigned long GetGroup() const { return mGroup; }
    long GetCode() const { return mCode; }
    ///@}

    /// A hint to the host's reporter.
    bool ShouldShowToUser() const { return mShowToUser; }

private:
    ErrorLevel mLevel;
    StdString mKey;
    UTF16String mText;
    StdString mWhat;
    unsigned long mGroup;
    long mCode;
    bool mShowToUser;
};

/// Raises an Error. `key` is a localisation key ("$$$/path=text") or plain text.
[[noreturn]] QELCORE_API void ThrowError(ErrorLevel level, std::string_view key, unsigned long group = 0, long code = 0,
                                         bool showToUser = true, const ReplacementValue& value0 = {},
                                         const ReplacementValue& value1 = {}, const ReplacementValue& value2 = {},
                                         const ReplacementValue& value3 = {});

/// Raises the contract error, after offering to break when a debugger is attached.
[[noreturn]] QELCORE_API void ThrowContractViolation(std::source_location where = std::source_location::current());

/// Checks a caller's precondition, in every build: raises the contract error unless `condition` holds.
template <class Condition>
constexpr void Require(const Condition& condition, std::source_location where = std::source_location::current())
{
    if (!condition) [[unlikely]]
        ThrowContractViolation(where);
}

} // namespace qelcore::config

namespace qelcore::debug {

/// Whether a debugger is attached to the process now.
QELCORE_API bool IsDebuggerAttached();

/// Tells the developer of a failed contract and answers whether to break into the debugger. Without a debugger it
/// shows nothing and answers false.
QELCORE_API bool BreakAfterContractDialog(const char* condition, const char* file, unsigned line);

} // namespace qelcore::debug
