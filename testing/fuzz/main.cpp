// mutations [--seed=N] [--count=N] [--only=N] [GoogleTest options]
//
// Feeds each reader of outside text damaged copies of valid texts, and fails on a crash, a hang, an exception of
// another type than the library's error, or a reader that breaks its own promise (a refused text that changes the
// result, an accepted one that does not read back the same). --only repeats one mutation of each reader and prints it.

#include "CrashReport.h"
#include "Mutator.h"
#include "PropListRewrite.h"

#include <qelui/archive/base/UI_NodeBuilder.h>
#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/automation/actions/MouseAction.h>
#include <qelui/controls/dialog_host/PrefManager.h>
#include <qelui/controls/units/UnitHandlerRegistry.h>
#include <qelui/core/config/Error.h>
#include <qelui/core/console/Console.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/core/serialization/JSON.h>
#include <qelui/core/text/Numbers.h>
#include <qelui/core/utility/ScExit.h>
#include <qelui/core/xml/Parser.h>
#include <qelui/dialogs/archived/UI_ArchivedDialog.h>
#include <qelui/drawing/theme/KeyframeThemeEditor.h>
#include <qelui/drawing/theme/KeyframeThemeParser.h>
#include <qelui/testing/ProgressWatchdog.h>
#include <qelui/testing/UITest.h>
#include <qelui/ui/menu/UI_XMLMenuParser.h>

#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace qelui::fuzz {
namespace {

using namespace std::chrono_literals;
using qelcore::proplist::PropList;
using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;

constexpr std::uint64_t kDefaultSeed = 20261229;
constexpr std::uint64_t kDefaultCount = 100'000;
constexpr auto kLongestMutation = 60s;
// Counted for each stretch of mutations, so a reader that fails on nearly everything does not
// flood the log.
constexpr int kMostFaultsShown = 5;
constexpr std::size_t kLongestInputShown = 400;

struct Options {
    std::uint64_t seed = kDefaultSeed;
    std::uint64_t count = kDefaultCount;
    // When set, it replaces the whole range from 0 to `count` by this one mutation.
    std::optional<std::uint64_t> only;
};
// Filled in by TakeOptions before the tests are registered, and only read after that.
Options sOptions;

// Where the run is, kept in atomics because the report of a hang has to be made while the testing
// thread is stuck. The pointer is to a Reader's name, which must be a string literal, since the
// Reader itself is gone when its test ends.
std::atomic<const char*> sReader = "none";
std::atomic<std::uint64_t> sMutation = 0;
// The sign of life for the watchdog. It goes up after each mutation that has been read, and not
// for samples.
std::atomic<std::uint64_t> sMutationsDone = 0;

// Serves both ways in which a run can end early: FailHung calls it, and `main` hands it over as
// the printer for crashes. What it prints is enough to repeat the mutation with --seed and --only.
void PrintPosition()
{
    std::fprintf(stderr, "[  FAILED  ] seed %llu, reader %s, mutation %llu\n",
                 static_cast<unsigned long long>(sOptions.seed), sReader.load(),
                 static_cast<unsigned long long>(sMutation.load()));
    // A null argument flushes every output stream, so the input that --only printed to stdout also
    // gets out before the process ends.
    std::fflush(nullptr);
}

/// Ends the run when a mutation takes far longer than any should.
[[noreturn]] void FailHung()
{
    std::fprintf(stderr, "A reader hangs.\n");
    PrintPosition();
    // Ends the process without running destructors or exit handlers, which could wait for the
    // reader that hangs. It need not flush the streams either, so PrintPosition has to come first.
    std::_Exit(EXIT_FAILURE);
}

/// What a check raises when a reader breaks a promise of its own.
struct BrokenPromise {
    std::string what;
};

// The type thrown is neither the library's error nor a std::exception, so a handler for those
// inside a reading does not swallow it. ReadOnce turns it into a fault.
[[noreturn]] void Broken(std::string what)
{
    throw BrokenPromise{std::move(what)};
}

/// The text with what is not printable ASCII escaped, and cut short.
std::string Printable(std::string_view text, std::size_t longest = kLongestInputShown)
{
    std::string printed;
    for (const char byte : text.substr(0, longest)) {
        // Without this cast a byte such as 0xC3 could be negative and widen to 0xFFFFFFC3, which
        // would print as eight digits and not fit the buffer.
        const auto unit = static_cast<unsigned char>(byte);
        // The backslash is escaped too, so that a "\x41" standing in the input is not taken for an
        // escaped byte; it prints as "\x5Cx41".
        if (unit >= ' ' && unit < 0x7F && unit != '\\') {
            printed += byte;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", unit);
            printed += escape;
        }
    }
    if (text.size() > longest)
        printed += "... (" + std::to_string(text.size()) + " bytes)";
    return printed;
}

// All that Mutate needs to test one format. A function for each format builds it anew for each
// test, so nothing in it carries over from one stretch to the next except what its functions keep
// elsewhere.
struct Reader {
    const char* name;
    // The Mutator keeps only a span of these, so the Reader must outlive it.
    std::vector<std::string> samples;
    // Views that own no text: they must point to string literals or to something else that
    // outlives the Reader.
    std::vector<std::string_view> tokens;
    /// Reads one text, and answers false where the reader did: a false, a null, NaN. It may raise the library's error
    /// of level Normal where `mayRaise`; anything else is a fault.
    std::function<bool(const std::string& text)> read;
    // Where false, even an ordinary error of the library is a fault, because such a reader reports
    // bad text by its result alone.
    bool mayRaise = true;
    /// For a format that is a property list.
    Mutator::Rewrite rewrite = nullptr;
};

/// How one reading ended, or the fault, when it is one.
struct Outcome {
    // Accepted is false with no fault, refused is true with no fault. When there is a fault, this
    // flag stays false and counts for nothing.
    bool refused = false;
    std::optional<std::string> fault;
};

// Turns every way in which a reading can end into an Outcome, so that no exception escapes and one
// fault does not end the loop over the mutations.
Outcome ReadOnce(const Reader& reader, const std::string& text)
{
    try {
        return {.refused = !reader.read(text)};
    } catch (const BrokenPromise& broken) {
        return {.fault = broken.what};
    } catch (const qelcore::config::Error& error) {
        if (!reader.mayRaise)
            return {.fault = "raised \"" + StdString(error.what()) + "\", which it should not"};
        // A contract error says that the program was wrong, not the text. Outside text must not
        // lead to one, so it is a fault even where the reader may raise.
        if (error.GetLevel() != qelcore::config::ErrorLevel::Normal ||
            error.GetKey() == qelcore::config::kContractViolationKey)
            return {.fault = "raised the contract error"};
        // A refusal has to tell the user something, so an empty message counts as a fault.
        if (error.GetText().empty())
            return {.fault = "raised an error without a message"};
        return {.refused = true};
    } catch (const std::exception& error) {
        // typeid looks at the object and not at the reference's type, so the report names the
        // class that was really thrown, such as the one for a bad allocation or a bad index.
        return {.fault = StdString("raised ") + typeid(error).name() + ": " + error.what()};
    } catch (...) {
        return {.fault = "raised something that is no exception"};
    }
}

/// Mutations `first` to `end` of the reader.
void Mutate(const Reader& reader, std::uint64_t first, std::uint64_t end)
{
    // Set before the samples are read, so that a crash or a hang on a sample is already reported
    // under this reader's name.
    sReader = reader.name;
    // Samples may be refused (an unknown command, a unit where a plain number is read), but never all.
    std::size_t acceptedSamples = 0;
    for (const std::string& sample : reader.samples) {
        const Outcome outcome = ReadOnce(reader, sample);
        // Undamaged samples must pass without a fault, or the faults of their damaged copies would
        // mean little. The assertion returns from Mutate at once.
        ASSERT_FALSE(outcome.fault) << "a sample " << outcome.fault.value_or("") << ": " << Printable(sample);
        acceptedSamples += !outcome.refused;
    }
    // A reader that refused all of its samples would refuse nearly all mutations too, and the test
    // would pass without reaching the deeper code.
    ASSERT_GT(acceptedSamples, 0U) << "every sample is refused";

    // The reader's name goes into the seeds, so renaming a reader gives it other mutations, and a
    // number noted under the old name no longer makes the same text.
    const Mutator mutator(reader.samples, reader.tokens, sOptions.seed, reader.name, reader.rewrite);
    std::uint64_t refused = 0;
    int faults = 0;
    // The numbers are absolute, not counted from the start of the stretch. Mutation 4321 is
    // therefore the same text in the stretch from 4000 to 6000 as with --only=4321.
    for (std::uint64_t number = first; number < end && faults < kMostFaultsShown; ++number) {
        // Stored before the text is made and read, so that a report during either names this
        // mutation and not the one before it.
        sMutation = number;
        const std::string text = mutator.Make(number);
        // Printed before the reading and in full length, so that the input is known even when the
        // reading crashes.
        if (sOptions.only)
            std::printf("%s, mutation %llu: %s\n", reader.name, static_cast<unsigned long long>(number),
                        Printable(text, text.size()).c_str());
        const Outcome outcome = ReadOnce(reader, text);
        ++sMutationsDone;
        refused += outcome.refused;
        if (outcome.fault) {
            ++faults;
            ADD_FAILURE() << reader.name << ", mutation " << number << " of seed " << sOptions.seed << ": "
                          << *outcome.fault << "\n  input: " << Printable(text);
        }
    }
    std::printf("%s: %llu mutations, %llu refused\n", reader.name, static_cast<unsigned long long>(end - first),
                static_cast<unsigned long long>(refused));
}

// The character references sit around the limits of Unicode: 1114111 is 0x10FFFF, the last code
// point, 0x110000 is the first number past it, D800 is half of a surrogate pair, and XML allows no
// character 0.
constexpr std::string_view kXMLTokens[] = {
    "<",         ">",          "</",           "/>",       "=",    "\"",        "'",    "&",   "&amp;", "&#",
    "&#x",       "&#1114111;", "&#x110000;",   "&#xD800;", "&#0;", "&unknown;", "<!--", "-->", "<?",    "?>",
    "<![CDATA[", "]]>",        "<!DOCTYPE a>", "\r\n",     "\t",
};

// Only the views are copied, not the characters, so the caller must pass string literals.
std::vector<std::string_view> XMLTokensAnd(std::initializer_list<std::string_view> own)
{
    std::vector<std::string_view> tokens(std::begin(kXMLTokens), std::end(kXMLTokens));
    tokens.insert(tokens.end(), own);
    return tokens;
}

// Property lists

std::string WrittenPropList(const PropList& list)
{
    StdString text;
    qelcore::proplist::utils::WritePropList(text, list);
    return text;
}

std::vector<std::string> PropListSamples()
{
    // One entry for each kind of value, with numbers that need their full type: 4000000000 is past
    // the largest signed 32-bit integer, and 18000000000000000000 past the largest signed 64-bit
    // one. A reader that took a narrower or a signed type would change them.
    PropList list;
    list.SetValue("flag", true);
    list.SetValue("off", false);
    list.SetValue("short", std::int16_t{-12});
    list.SetValue("ushort", std::uint16_t{65535});
    list.SetValue("int", std::int32_t{-2147483647});
    list.SetValue("uint", std::uint32_t{4000000000});
    list.SetValue("long", std::int64_t{-9000000000000});
    list.SetValue("ulong", std::uint64_t{18000000000000000000u});
    list.SetValue("float", 1.5f);
    list.SetValue("double", -2.25e-300);
    // The ampersand and the angle brackets have to be escaped in XML, and the accented letter is
    // two bytes in UTF-8.
    list.SetValue("bytes", StdString("caf\xC3\xA9 & <tea>"));
    // U+1F600 lies beyond the first 65536 code points and so takes two units in UTF-16.
    list.SetValue("text", UTF16String(L"Gr\u00FC\u00DFe \U0001F600 \"quoted\""));
    list.SetValue("ints", std::vector<std::int32_t>{1, -2, 3});
    list.SetValue("floats", std::vector<float>{0.5f, -1e30f});
    list.SetValue("strings", std::vector<StdString>{"a", "", "c"});
    list.SetValue("texts", std::vector<UTF16String>{L"x", L"\u00E9"});
    PropList* inner = list.NewSubList("inner");
    inner->SetValue("depth", std::int32_t{2});
    inner->NewSubList("empty");
    inner->NewSubList("deeper")->SetValue("name", StdString("leaf"));

    PropList small;
    small.SetValue("only", 1.0);
    // The empty list has no entry to change, so RewriteOneValue gives its text back as it was.
    return {WrittenPropList(list), WrittenPropList(small), WrittenPropList(PropList())};
}

Reader PropLists()
{
    return {.name = "property lists",
            .samples = PropListSamples(),
            .tokens = XMLTokensAnd({"<prop.list>", "</prop.list>", "<prop.pair>", "<key>", "</key>", "<array>",
                                    "<array.type>", "<int size=\"64\" type=\"unsigned\">", "<float>", "<double>",
                                    "<string encoding=\"bytes\">", "<ustring>", "<true/>", "version=\"4\""}),
            .read =
                [](const std::string& text) {
                    PropList before;
                    // A marker, so that the list is not empty beforehand. A refused text that
                    // cleared the list would otherwise leave it equal to `before`.
                    before.SetValue("untouched", true);
                    PropList list = before;
                    try {
                        qelcore::proplist::utils::ReadPropList(text, list);
                    } catch (const qelcore::config::Error&) {
                        if (!(list == before))
                            Broken("a refused text changed the list");
                        // Passes the error on to ReadOnce, which judges whether it is a proper
                        // refusal.
                        throw;
                    }
                    // What is written of an accepted list reads back as the same list.
                    const std::string written = WrittenPropList(list);
                    PropList again;
                    qelcore::proplist::utils::ReadPropList(written, again);
                    // Compares the two written texts and not the two lists: a NaN is unequal to
                    // itself, while its text is equal.
                    if (WrittenPropList(again) != written)
                        Broken("an accepted list does not read back the same");
                    return true;
                },
            .rewrite = RewriteOneValue};
}

// Menus

constexpr char kMenuDefinition[] = R"xml(<menudef>
  <menu title="&amp;File" menuid="file">
    <menuitem title="$$$/app/Open=&amp;Open..." command="file.open"/>
    <menuitem title="(Undo)" id="12"/>
    <separator id="3"/>
    <menu title="Recent" menuid="recent" bullet="true">
      <menuitem title="One" id="101"/>
      <menuitem title="Two" id="102" os="mac"/>
    </menu>
  </menu>
  <appmenu>
    <menuitem title="About" id="900"/>
    <separator/>
  </appmenu>
  <menu title="View" menuid="view" os="win">
    <menuitem title="Icons" command="view.icons" bullet="true"/>
  </menu>
</menudef>)xml";

Reader Menus()
{
    return {.name = "menus",
            .samples = {kMenuDefinition, "<menudef/>", "<menudef><appmenu><menuitem title=\"A\"/></appmenu></menudef>"},
            .tokens = XMLTokensAnd({"<menu title=\"M\">", "</menu>", "<menuitem id=\"4294967296\"/>", "<separator/>",
                                    "<appmenu>", "</appmenu>", "os=\"win\"", "bullet=\"true\"", "menuid=\"file\"",
                                    "command=\"\"", "$$$/", "=&amp;"}),
            .read = [](const std::string& text) {
                ui::UI_XMLMenuParser::MenuMap menus;
                // Gives any name a number without a table of commands: "file.open" becomes 9, and
                // an empty command becomes 0.
                const auto command = [](const UTF16String& name) { return static_cast<unsigned long>(name.size()); };
                // The parser is a temporary on which nothing is called, so constructing it does
                // the reading. Bad text shows as an error, never as a false result.
                ui::UI_XMLMenuParser(utility::CreateOSMenu(), text, &menus, command);
                return true;
            }};
}

// Themes

constexpr char kThemeDescription[] = R"(<Sea>
  <ThemeColors>
    <Theme t="0">
      <KeyFrame name="277" h="205" s="0.6" v="0.15" a="1" hold="false"/>
      <KeyFrame name="282" h="190" s="0.1" v="0.95" hold="true"/>
    </Theme>
    <KeyFrame name="282" t="0.55" h="205" s="0.6" v="0.12"/>
    <Theme t="1"><KeyFrame name="18" h="15" s="0.8" v="0.8"/></Theme>
  </ThemeColors>
  <ThemeFonts><FontSize name="0" scheme="2" size="13"/><FontSize name="1" scheme="0" size="9.5"/></ThemeFonts>
</Sea>)";

Reader Themes()
{
    return {.name = "themes",
            .samples = {kThemeDescription, "<Empty/>"},
            .tokens = XMLTokensAnd({"<Theme t=\"0.5\">", "</Theme>", "<KeyFrame name=\"0\" v=\"1\"/>", "<ThemeColors>",
                                    "<ThemeFonts>", "<FontSize name=\"0\" scheme=\"0\" size=\"0\"/>", "hold=\"true\"",
                                    "t=\"-1\"", "name=\"-1\"", "size=\"1e39\""}),
            .read = [](const std::string& text) {
                // A new theme for each text, so that the outcome does not depend on the mutations
                // read before and --only can repeat it.
                const auto theme = MakeRef<ui::KeyframeThemeEditor>();
                ui::KeyframeThemeParser handler(*theme);
                qelcore::xml::Parser(handler).Parse(text);
                return true;
            }};
}

// Node archives

std::vector<std::string> BuiltInArchives()
{
    const utility::ResourceManager& resources = *testing::GetNodeManager().GetResourceManager();
    std::vector<std::string> archives;
    // Real archives from the library's resources serve as samples, so the mutations start from
    // trees that the builder has to accept in practice.
    for (const wchar_t* name : {L"UI_ProgressDialog", L"UI_PagedDialog", L"UI_TabStopDialog", L"ConsoleView"})
        archives.push_back(ui::ReadArchiveResource(resources, name));
    return archives;
}

Reader Archives()
{
    return {.name = "node archives",
            .samples = BuiltInArchives(),
            .tokens = XMLTokensAnd({"<prop.list>", "</prop.list>", "<prop.pair><key>Children</key>", "<array>",
                                    "<string>qelui::ui::UI_SubView</string>", "<key>Frame</key>", "<float>",
                                    "<key>ClassName</key>", "<key>ID</key>", "<int>", "</prop.pair>"}),
            .read =
                [](const std::string& text) {
                    // Counted anew for each text, so that nodes left over from one mutation are
                    // not blamed on the next.
                    const std::size_t nodesBefore = ui::UI_Node::GetLiveNodeCount();
                    bool built = false;
                    {
                        const auto builder = MakeRef<ui::UI_NodeBuilder>(text);
                        ui::UI_NodeIDMap ids;
                        // The tree that was built is only compared with null, and the result is
                        // dropped at the end of the statement.
                        built = builder->Build(testing::GetNodeManager().GetOSDrawSupplier(), ids) != nullptr;
                    }
                    // The builder and the map of ids ended with the block above. Inside it, nodes
                    // that they still held would count as left alive.
                    if (ui::UI_Node::GetLiveNodeCount() != nodesBefore)
                        Broken("nodes of the build are left alive");
                    return built;
                },
            .rewrite = RewriteOneValue};
}

// Automation scripts

std::vector<std::string> ScriptSamples()
{
    using namespace automateui;
    ActionList actions;
    // Gives three clicks at 0, 0.25 and 0.5 on the time stamp, with click counts of 1, 2 and 3 and
    // x at 0, 10.5 and 21.
    for (int click = 0; click < 3; ++click) {
        auto action = MakeRef<MouseAction>();
        action->SetTimestamp(click * 0.25);
        action->SetActionType(MouseAction::kClick);
        action->SetButton(MouseAction::kLeft);
        action->SetNumClicks(click + 1);
        action->SetLocation({10.5f * static_cast<float>(click), 2.5f});
        action->SetRecordedGlobalLocation({100, 300});
        actions.push_back(action);
    }
    auto key = MakeRef<KeyboardAction>(KeyboardAction::kKeyDown, short{VK_MENU});
    // Only this action gets a path to a node, a top level entry and a child below it, so the
    // samples hold actions both with and without one.
    ParentToChildIdContainer path;
    path.emplace_back(ChildIdentifier::kTopLevel, "Main", -1);
    path.emplace_back(ChildIdentifier::kChild, "OKButton", 2);
    key->SetNodeIdentifier(path);
    actions.push_back(key);
    actions.push_back(MakeRef<KeyboardAction>(KeyboardAction::kKeyUp, KeyboardAction::kNoKey));

    std::vector<std::string> samples;
    // The second script has a header and no actions, which is the smallest one that the serializer
    // writes.
    for (const ActionList& list : {actions, ActionList()}) {
        PropList script;
        ActionSerializer::WriteScript(list, ActionSerializer::StandardHeader(), script);
        samples.push_back(WrittenPropList(script));
    }
    return samples;
}

Reader Scripts()
{
    return {.name = "scripts",
            .samples = ScriptSamples(),
            .tokens = XMLTokensAnd({"<prop.pair><key>", "</key>", "<int>", "<float>", "<double>", "<string>",
                                    "EventList", "Event-001", "MouseAction", "KeyboardAction", "MenuAction"}),
            .read =
                [](const std::string& text) {
                    PropList script;
                    // Stands outside the `try` below because the property list reader may raise on
                    // bad text, whereas the script reader may not.
                    qelcore::proplist::utils::ReadPropList(text, script); // Its errors are the text's.
                    automateui::ActionList actions;
                    automateui::ActionSerializer::ScriptHeaderData header;
                    bool read = false;
                    try {
                        read = automateui::ActionSerializer::ReadScript(script, actions, header);
                    } catch (...) {
                        // The script reader has promised to answer false for a list that is no
                        // script, so an exception of any type breaks that promise, the library's
                        // own error included.
                        Broken("the script reader raised");
                    }
                    // Checked also when the script was refused, since the list may have been
                    // partly filled by then.
                    for (const automateui::ActionPtr& action : actions) {
                        if (!action)
                            Broken("the script reader gave a null action");
                    }
                    return read;
                },
            .rewrite = RewriteOneValue};
}

// Saved dialog places

/// A folder of its own under the temporary folder, for the dialog preferences that the reader finds there.
UTF16String PrefsFolder()
{
    // Gives the same path on each call within one process, so the reader, the samples and the
    // clean-up in `main` all find one folder. The process id keeps two runs at the same time
    // apart.
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    // GetTempPathW ends its path with a backslash, so the folder's name can follow directly.
    return UTF16String(temporary) + L"mutations-" + std::to_wstring(GetCurrentProcessId());
}

constexpr const wchar_t* kDialogIDs[] = {L"Settings", L"Find", L"Colours"};

/// The file that the preferences write, and its path.
std::pair<std::string, std::filesystem::path> WrittenPrefs()
{
    const UTF16String folder = PrefsFolder();
    ui::PrefManager::Initialize(folder, /*reset=*/true);
    const std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    // The second place starts left of the origin, as on a monitor to the left of the main one. The
    // third starts 10 below the largest 32-bit integer, so adding its 10 just reaches the limit
    // without passing it.
    const Rect32 places[] = {{40, 60, 400, 300}, {-1200, 5, 90, 30}, {kLargest - 10, kLargest - 10, 10, 10}};
    for (std::size_t index = 0; index < std::size(kDialogIDs); ++index)
        ui::PrefManager::GetPrefManager()->SetWindowPositionAndSize(kDialogIDs[index], places[index]);
    // The file is looked for and read only after the manager has been shut down, when it no longer
    // works on it.
    ui::PrefManager::Finalize();
    std::filesystem::path file;
    // The file's name is the manager's own affair, so the folder is searched for it. If there were
    // several files, the last one found would be taken.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(folder)))
        if (entry.is_regular_file())
            file = entry.path();
    std::ifstream in(file, std::ios::binary);
    return {std::string(std::istreambuf_iterator<char>(in), {}), file};
}

Reader DialogPlaces()
{
    const auto [sample, file] = WrittenPrefs();
    return {.name = "dialog places",
            .samples = {sample},
            .tokens = XMLTokensAnd({"<int>", "</int>", "<array>", "<prop.list>", "<key>", "DialogInfo"}),
            .read =
                [file](const std::string& text) {
                    // The stream is a temporary that closes at the end of this statement, so the
                    // whole text is in the file before the manager opens it.
                    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
                    // Without a reset, so that the manager reads the file just written and does
                    // not start afresh.
                    ui::PrefManager::Initialize(PrefsFolder(), /*reset=*/false);
                    // Shuts the manager down on every way out, an exception included, so that the
                    // next mutation can initialize it again. It is declared after Initialize and
                    // so does nothing if that raises.
                    const qelcore::utility::ScExit finalize([] { ui::PrefManager::Finalize(); });
                    bool found = false;
                    for (const wchar_t* id : kDialogIDs) {
                        Rect32 place;
                        // The operator does not stop at the first success, so all three dialogs
                        // are looked up for each text. The text counts as refused only when none
                        // of them is found.
                        found |= ui::PrefManager::GetPrefManager()->GetWindowPositionAndSize(id, place);
                        // Runs on whatever place came back, since damaged numbers must not upset
                        // the adjustment either.
                        ui::PrefManager::GetPrefManager()->AdjustForMonitorInfoChange(place);
                    }
                    return found;
                },
            .mayRaise = false,
            .rewrite = RewriteOneValue};
}

// Console commands

/// Remembers the argument that it was given.
class RecordingCommand : public qelcore::console::Command {
public:
    RecordingCommand(const UTF16String& name, const UTF16String& help, UTF16String& argument)
        : Command(name, help), mArgument(argument)
    {}
    void Execute(const UTF16String& argument) override { mArgument = argument; }

private:
    // Refers to the string that the reader checks. The registered factory shares ownership of that
    // string, so it lives as long as the factory does.
    UTF16String& mArgument;
};

constexpr wchar_t kCommandName[] = L"app.say";

Reader ConsoleCommands()
{
    auto argument = std::make_shared<UTF16String>();
    // This runs again for each stretch, so the same name is registered each time with a new
    // string. The check of the argument below relies on the latest registration being the one that
    // runs.
    qelcore::console::CommandRegistry::RegisterCommand(
        kCommandName, L"app.say <text> - Says the text.", [argument](const UTF16String& name, const UTF16String& help) {
            return std::make_unique<RecordingCommand>(name, help, *argument);
        });
    return {.name = "console commands",
            .samples = {"app.say hello world", "app.say", "app.say \t  spaced  out ", "other thing"},
            .tokens = {" ", "\t", "\r", "\n", "app.say", "app.say ", "\xC2\xA0", "\xE3\x80\x80"},
            .read =
                [argument](const std::string& bytes) {
                    const UTF16String line = UTF8to16(bytes);
                    // Works out by itself what the console should do. For "app.say \t  spaced  out
                    // " the name ends at 7 and the argument starts at 11, so the command must get
                    // "spaced  out " with its last blank. The minimum turns "not found" into the
                    // end of the line.
                    const std::size_t nameEnd = std::min(line.find_first_of(L" \t"), line.size());
                    const bool known = line.substr(0, nameEnd) == kCommandName;
                    // Overwrites what the last mutation left, so that a command that did not run
                    // cannot pass with an old argument.
                    argument->assign(L"(not run)");
                    qelcore::oUTF16StringStream output;
                    if (qelcore::console::ExecuteCommand(line, output) != known)
                        Broken(known ? "a known command was not run" : "an unknown command was run");
                    // For "app.say" alone nothing follows the name, so both positions are 7 and
                    // the expected argument is empty.
                    const std::size_t argumentStart = std::min(line.find_first_not_of(L" \t", nameEnd), line.size());
                    if (known && *argument != line.substr(argumentStart))
                        Broken("the command was given \"" + UTF16to8(*argument) + "\"");
                    return known;
                },
            .mayRaise = false};
}

// Expressions

Reader Expressions()
{
    // A sample with units may be refused as a plain expression and still be of use, because the
    // unit handlers below get the same text.
    return {.name = "expressions",
            .samples = {"2*(3+4)", "-1.5e3 / (2 ^ 0.5) =", "((1))^-2", "1,5 + 2", "50%", "1in + 2mm", "1p6 * 2",
                        "3 cm - 4", "90\xC2\xB0", "+-+3"},
            .tokens = {"(",          ")",         "+", "-",  "*",  "/",  "^",  "=", "%",  "e", "E",
                       ".",          ",",         " ", "in", "mm", "cm", "pt", "p", "px", "q", "\xE2\x88\x9E",
                       "((((((((((", "))))))))))"},
            .read =
                [](const std::string& bytes) {
                    const UTF16String text = UTF8to16(bytes);
                    const double value = qelcore::utility::Calculate(text);
                    const double number = qelcore::utility::StringToNumber(text);
                    // The promise covers only texts that NumberToString itself would write:
                    // whatever it writes for a number must also be accepted as an expression.
                    // Other texts may be a number and no expression.
                    if (std::isnan(value) && !std::isnan(number) &&
                        text == qelcore::utility::NumberToString(number, 1, 6))
                        Broken("a number that it wrote is no expression");
                    const auto& units = controls::UnitHandlerRegistry::Get();
                    for (const auto unit : {controls::NumberEditUnit::NoUnit, controls::NumberEditUnit::Point,
                                            controls::NumberEditUnit::Pica, controls::NumberEditUnit::Percent}) {
                        double result = 0;
                        // A handler may refuse the text, but one that accepts it must not hand an
                        // infinity or a NaN to a field. The outcome here does not affect whether
                        // the text counts as refused.
                        if (units.CalculateToBaseUnit(text, unit, /*reference=*/200, result) && !std::isfinite(result))
                            Broken("a unit expression gave " + std::to_string(result));
                    }
                    return !std::isnan(value);
                },
            .mayRaise = false};
}

// JSON, the form of tool bar layouts

Reader JSON()
{
    // The numbers lie past the usual types: 4294967296 is one more than 32 bits hold, and 1e400 is
    // larger than any double.
    return {.name = "JSON",
            .samples = {R"({"mToolBarItemsInfo":[{"type":1,"id":4294967296,"name":"Cut","on":true},null,-0.5e-3]})",
                        R"([[], {}, "\u00e9\ud83d\ude00\n", 18446744073709551615, -9223372036854775808, 1e400])"},
            .tokens = {"{", "}", "[", "]", ":", ",", "\"", "\\u", "\\ud800", "true", "false", "null", "[[[[[[[[",
                       "{\"a\":{\"a\":{\"a\":"},
            .read =
                [](const std::string& text) {
                    namespace json = qelcore::serialization;
                    const json::JSONValue root = json::JSONParse(text);
                    if (!root)
                        return false;
                    const StdString written = json::GetJSONUTF8String(root);
                    const json::JSONValue again = json::JSONParse(written);
                    // The first writing may tidy up the text, so the input is not compared. From
                    // then on the form must be stable: written, read and written again, it has to
                    // be the same.
                    if (!again || json::GetJSONUTF8String(again) != written)
                        Broken("an accepted tree does not read back the same");
                    return true;
                },
            .mayRaise = false};
}

/// One stretch of one reader's mutations.
class MutationTest : public ::testing::Test {
public:
    // Keeps the function and not a Reader, so the samples are built only when the test runs, and
    // not for tests that a filter leaves out.
    MutationTest(Reader (*make)(), std::uint64_t first, std::uint64_t end) : mMake(make), mFirst(first), mEnd(end) {}
    void TestBody() override { Mutate(mMake(), mFirst, mEnd); }

private:
    // Lives as long as the test. The counter stands still while the reader is made and its samples
    // are read, so these share the time allowed with the first mutation.
    testing::ProgressWatchdog mWatchdog{sMutationsDone, kLongestMutation, FailHung};
    Reader (*mMake)();
    std::uint64_t mFirst;
    std::uint64_t mEnd;
};

/// Registers a test for each stretch of each reader's mutations, so that no test runs long even in the checked build.
void RegisterTests()
{
    // Under the checked build's heap checks a mutation of an archive or of a file takes some 10 ms.
    constexpr std::uint64_t kMutationsPerTest = 2'000;
    constexpr std::pair<const char*, Reader (*)()> kReaders[] = {
        {"PropertyLists", PropLists}, {"Menus", Menus},     {"Themes", Themes},
        {"NodeArchives", Archives},   {"Scripts", Scripts}, {"ConsoleCommands", ConsoleCommands},
        {"Expressions", Expressions}, {"JSON", JSON},       {"DialogPlaces", DialogPlaces},
    };
    // With --only the range is that one number, so each reader gets a single test, such as
    // From4321, and the count is ignored.
    const std::uint64_t first = sOptions.only.value_or(0);
    const std::uint64_t end = sOptions.only ? first + 1 : sOptions.count;
    for (const auto& [name, make] : kReaders) {
        for (std::uint64_t from = first; from < end; from += kMutationsPerTest) {
            // The last stretch is cut at the end: a count of 5000 gives From0 and From2000 with
            // 2000 mutations each, and From4000 with 1000. The default of 100000 gives 50 tests
            // for each reader.
            const std::uint64_t to = std::min(end, from + kMutationsPerTest);
            ::testing::RegisterTest(name, ("From" + std::to_string(from)).c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                    [make, from, to]() -> ::testing::Test* { // GoogleTest owns it.
                                        // The values are captured by copy, because the factory
                                        // runs long after this loop has ended.
                                        return new MutationTest(make, from, to);
                                    });
        }
    }
}

/// Takes the program's own options out of the arguments, and leaves the rest to GoogleTest.
void TakeOptions(int& argc, char** argv)
{
    // Starts after the program's name. Arguments that are kept move forward over those that are
    // taken, and their order stays the same.
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // Answers false when the argument is another option, and true when it has stored the
        // value. A malformed number ends the program, so that a typing error does not start a long
        // run with the defaults.
        const auto number = [&](std::string_view option, std::uint64_t& value) {
            if (!argument.starts_with(option))
                return false;
            const std::string_view digits = argument.substr(option.size());
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // Conversion stops at the first character that is no digit, so "12x" gives 12 without
            // an error and only the comparison with the end refuses it. An empty, negative or too
            // large number fails by the error code.
            if (error != std::errc() || end != digits.data() + digits.size()) {
                std::fprintf(stderr, "%s needs a whole number\n", option.data());
                std::exit(EXIT_FAILURE);
            }
            return true;
        };
        // A separate number, because sOptions.only must stay empty unless the option was given;
        // even 0 in it would mean a single mutation.
        std::uint64_t only = 0;
        if (number("--only=", only))
            sOptions.only = only;
        else if (!number("--seed=", sOptions.seed) && !number("--count=", sOptions.count))
            argv[kept++] = argv[index];
    }
    argc = kept;
}

} // namespace
} // namespace qelui::fuzz

int main(int argc, char** argv)
{
    // Comes first because RegisterTests works out the stretches from the options. GoogleTest then
    // sees only the arguments that are left.
    qelui::fuzz::TakeOptions(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Must come before RUN_ALL_TESTS, which runs only what is registered by then.
    qelui::fuzz::RegisterTests();
    qelui::testing::SetCrashContextPrinter(qelui::fuzz::PrintPosition);
    std::printf("Seed %llu, %llu mutations a reader\n", static_cast<unsigned long long>(qelui::fuzz::sOptions.seed),
                static_cast<unsigned long long>(qelui::fuzz::sOptions.count));
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    // With an error code the removal does not throw, so a folder that was never made or a file
    // still in use does not change the result of the tests.
    std::filesystem::remove_all(std::filesystem::path(qelui::fuzz::PrefsFolder()), ignored);
    return result;
}
