#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/automation/actions/MouseAction.h>

#include <qelui/core/proplist/PropListUtils.h>

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace qelui::automateui {
namespace {

using qelcore::proplist::PropList;
using qelcore::utility::MakeRef;

class ActionSerializerTest : public ::testing::Test {
protected:
    ActionSerializerTest()
    {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        mPath = UTF16String(folder) + L"automation-script-" + std::to_wstring(GetCurrentProcessId()) + L".xml";
    }
    ~ActionSerializerTest() override { DeleteFileW(mPath.c_str()); }

    void WriteFile(const std::string& text) const
    {
        std::ofstream(std::filesystem::path(mPath), std::ios::binary) << text;
    }

    std::string ReadFile() const
    {
        std::ifstream in(std::filesystem::path(mPath), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static ActionPtr Click(double time, float x)
    {
        auto action = MakeRef<MouseAction>();
        action->SetTimestamp(time);
        action->SetActionType(MouseAction::kClick);
        action->SetButton(MouseAction::kLeft);
        action->SetNumClicks(2);
        action->SetLocation({x, 2.5f});
        action->SetRecordedGlobalLocation({x + 1, 3});
        return action;
    }

    UTF16String mPath;
    ActionSerializer mSerializer;
};

TEST_F(ActionSerializerTest, AScriptReadsBackWhole)
{
    ActionList actions;
    for (int i = 0; i < 1000; ++i)
        actions.push_back(Click(i * 0.01, static_cast<float>(i)));
    auto key = MakeRef<KeyboardAction>(KeyboardAction::kKeyDown, short{VK_MENU});
    ParentToChildIdContainer path;
    path.emplace_back(ChildIdentifier::kTopLevel, "Main", -1);
    for (int step = 1; step < 10; ++step)
        path.emplace_back(ChildIdentifier::kChild, "Step" + std::to_string(step), step % 3);
    key->SetNodeIdentifier(path);
    actions.push_back(key);
    actions.push_back(MakeRef<KeyboardAction>(KeyboardAction::kKeyUp, KeyboardAction::kNoKey));
    mSerializer.Serialize(actions, mPath);

    PropList script;
    ASSERT_TRUE(qelcore::proplist::utils::LoadPropList(mPath, script));
    const PropList* events = script.GetSubList("EventList");
    ASSERT_NE(events, nullptr);
    for (const char* name : {"Event-001", "Event-999", "Event-1000", "Event-1002"})
        EXPECT_TRUE(events->GetSubList(name)) << name;
    const PropList* alt = events->GetSubList("Event-1001");
    std::int32_t stored = 0;
    ASSERT_TRUE(alt->GetSubList("KeyboardAction")->GetValue("OsKeyboardCode", stored));
    EXPECT_EQ(stored, 65);
    const PropList* steps = alt->GetSubList("NodeID");
    for (const char* name : {"Node-01", "Node-09", "Node-10"})
        EXPECT_TRUE(steps->GetSubList(name)) << name;

    ActionList read;
    ActionSerializer::ScriptHeaderData header;
    ASSERT_TRUE(mSerializer.Deserialize(mPath, read, header));
    EXPECT_EQ(header.version, 1.0f);
    EXPECT_EQ(header.creationTime, "Creation Time (not implimented)");
    EXPECT_EQ(header.creationOS, "Creation OS (not implimented)");
    EXPECT_EQ(header.creationOSVersion, "Creation OS Version (not implimented)");
    ASSERT_EQ(read.size(), actions.size());
    const auto* click = dynamic_cast<MouseAction*>(read[999].get());
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->GetTimestamp(), 999 * 0.01);
    EXPECT_EQ(click->GetLocation(), PointF(999, 2.5f));
    EXPECT_EQ(click->GetRecordedGlobalLocation(), PointF(1000, 3));
    EXPECT_EQ(click->GetNumClicks(), 2u);
    EXPECT_EQ(click->GetButton(), MouseAction::kLeft);
    const auto* readKey = dynamic_cast<KeyboardAction*>(read[1000].get());
    ASSERT_NE(readKey, nullptr);
    EXPECT_EQ(readKey->GetKeyboardCode(), VK_MENU);
    EXPECT_EQ(readKey->GetNodeIdentifier(), path);
    EXPECT_EQ(dynamic_cast<KeyboardAction&>(*read[1001]).GetKeyboardCode(), KeyboardAction::kNoKey);
}

/// A script of one event list, with the header unless said otherwise.
PropList Script(const std::vector<std::pair<StdString, PropList>>& events, bool withHeader = true)
{
    PropList script;
    if (withHeader)
        script.NewSubList("ScriptHeader")->SetValue("VersionInfo", 1.0f);
    PropList* list = script.NewSubList("EventList");
    for (const auto& [name, event] : events)
        list->SetValue(name, PropList::SubList(event));
    return script;
}

PropList MouseEvent(bool withClicks = true, bool withRecorded = true)
{
    PropList event;
    event.SetValue("Timestamp", 0.5);
    event.NewSubList("NodeID");
    PropList* mouse = event.NewSubList("MouseAction");
    mouse->SetValue("MouseActionType", std::int32_t{5});
    mouse->SetValue("MouseButton", std::int32_t{1});
    if (withClicks)
        mouse->SetValue("NumClicks", std::uint32_t{1});
    mouse->SetValue("LocationX", 1.0f);
    mouse->SetValue("LocationY", 2.0f);
    mouse->SetValue("MouseWheelDelta", std::int32_t{3});
    if (withRecorded)
        mouse->SetValue("GlobalRecordedLocationX", 9.0f);
    return event;
}

TEST_F(ActionSerializerTest, AScriptIsWrittenAsItsEventsStoredOneByOneWouldBe)
{
    // Past "Event-999", so that the keys no longer come in the order of their numbers, with a gap of no action.
    ActionList actions;
    for (int i = 0; i < 1010; ++i) {
        if (i % 3 == 0) {
            auto key = MakeRef<KeyboardAction>(KeyboardAction::kKeyStroke, static_cast<short>('A' + i % 26));
            ParentToChildIdContainer path;
            path.emplace_back(ChildIdentifier::kTopLevel, "Main", -1);
            path.emplace_back(ChildIdentifier::kChild, "Field" + std::to_string(i), 0);
            key->SetNodeIdentifier(path);
            key->SetTimestamp(i * 0.01);
            actions.push_back(key);
        } else {
            actions.push_back(Click(i * 0.01, static_cast<float>(i)));
        }
    }
    actions[500] = nullptr;
    mSerializer.Serialize(actions, mPath);
    const std::string written = ReadFile();

    PropList expected;
    PropList* header = expected.NewSubList("ScriptHeader");
    const ActionSerializer::ScriptHeaderData standard = ActionSerializer::StandardHeader();
    header->SetValue("VersionInfo", standard.version);
    header->SetValue("CreationTime", standard.creationTime);
    header->SetValue("CreationOS", standard.creationOS);
    header->SetValue("CreationOSVersion", standard.creationOSVersion);
    PropList* events = expected.NewSubList("EventList");
    for (std::size_t i = 0; i < actions.size(); ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "Event-%03zu", i + 1);
        PropList* event = events->NewSubList(key);
        if (actions[i])
            actions[i]->Serialize(*event);
    }
    DeleteFileW(mPath.c_str());
    qelcore::proplist::utils::SavePropList(mPath, expected);
    EXPECT_TRUE(written == ReadFile()) << written.size() << " bytes written, " << ReadFile().size() << " expected";
}

TEST_F(ActionSerializerTest, DamagedScripts)
{
    PropList both = MouseEvent();
    PropList* keys = both.NewSubList("KeyboardAction");
    keys->SetValue("KeyboardActionType", std::int32_t{1});
    keys->SetValue("OsKeyboardCode", std::int32_t{200});
    PropList kindless;
    kindless.SetValue("Timestamp", 1.0);

    const struct {
        const char* name;
        PropList script;
        bool result;
        std::size_t actions;
    } kCases[] = {
        {"a gap in the numbers", Script({{"Event-001", MouseEvent()}, {"Event-003", MouseEvent()}}), true, 1},
        {"no header", Script({{"Event-001", MouseEvent()}}, /*withHeader=*/false), false, 0},
        {"no event list",
         [] {
             PropList script;
             script.NewSubList("ScriptHeader");
             return script;
         }(),
         false, 0},
        {"an event of no kind", Script({{"Event-001", MouseEvent()}, {"Event-002", kindless}}), false, 1},
        {"a partly readable event", Script({{"Event-001", MouseEvent(/*withClicks=*/false)}}), true, 1},
        {"two kinds", Script({{"Event-001", both}}), true, 1},
    };
    for (const auto& test : kCases) {
        ActionList actions;
        ActionSerializer::ScriptHeaderData header;
        EXPECT_EQ(ActionSerializer::ReadScript(test.script, actions, header), test.result) << test.name;
        EXPECT_EQ(actions.size(), test.actions) << test.name;
    }

    ActionList actions;
    ActionSerializer::ScriptHeaderData header;
    ActionSerializer::ReadScript(Script({{"Event-001", MouseEvent(false, false)}, {"Event-002", both}}), actions,
                                 header);
    ASSERT_EQ(actions.size(), 2u);
    // Clicks missing: the location is kept, type, button and wheel are not.
    const auto& partial = dynamic_cast<MouseAction&>(*actions[0]);
    EXPECT_EQ(partial.GetActionType(), MouseAction::kNone);
    EXPECT_EQ(partial.GetButton(), MouseAction::kNoButton);
    EXPECT_EQ(partial.GetWheelDelta(), 0);
    const auto& key = dynamic_cast<KeyboardAction&>(*actions[1]);
    EXPECT_EQ(key.GetKeyboardCode(), KeyboardAction::kNoKey); // index 200 is no key

    ActionSerializer::ReadScript(Script({{"Event-001", MouseEvent(true, false)}}), actions, header);
    EXPECT_EQ(dynamic_cast<MouseAction&>(*actions[0]).GetRecordedGlobalLocation().x, 0);
}

TEST_F(ActionSerializerTest, FilesThatAreNoScripts)
{
    ActionList actions{Click(0, 0)};
    EXPECT_FALSE(mSerializer.Deserialize(mPath + L".missing", actions));
    EXPECT_TRUE(actions.empty());
    for (const char* text : {"", "<not xml", "<?xml version=\"1.0\"?><a><b></a>", "\xFF\xFE\x00"}) {
        WriteFile(text);
        actions = {Click(0, 0)};
        EXPECT_FALSE(mSerializer.Deserialize(mPath, actions)) << text;
        EXPECT_TRUE(actions.empty()) << text;
    }
}

TEST_F(ActionSerializerTest, MutatedScriptsNeverThrow)
{
    ActionList actions{Click(0.5, 1), MakeRef<KeyboardAction>(KeyboardAction::kKeyStroke, 'A'), Click(1, 2)};
    mSerializer.Serialize(actions, mPath);
    const std::string original = ReadFile();
    ASSERT_FALSE(original.empty());

    std::mt19937 random(27);
    constexpr int kMutations = 150;
    constexpr char kAlphabet[] = "<>/=\"&;#x0123456789-.eE \nabcNaN";
    for (int round = 0; round < kMutations; ++round) {
        std::string text = original;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int edit = 0; edit < edits && !text.empty(); ++edit) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text[at] = kAlphabet[random() % (sizeof(kAlphabet) - 1)];
                break;
            case 1:
                text.erase(at, 1 + random() % 16);
                break;
            default:
                text.insert(at, text.substr(random() % text.size(), 1 + random() % 32));
            }
        }
        WriteFile(text);
        ActionList read;
        EXPECT_NO_THROW(mSerializer.Deserialize(mPath, read)) << text;
        for (const ActionPtr& action : read)
            EXPECT_NE(action, nullptr) << text;
    }
}

TEST_F(ActionSerializerTest, AnUnwritablePathLeavesNothing)
{
    const UTF16String folder = mPath + L".folder";
    CreateDirectoryW(folder.c_str(), nullptr);
    EXPECT_NO_THROW(mSerializer.Serialize({Click(0, 0)}, folder));
    EXPECT_EQ(GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    RemoveDirectoryW(folder.c_str());
}

} // namespace
} // namespace qelui::automateui
