// A session of real input over pages of the gallery, recorded and played into a fresh gallery, which must end every
// page with the properties that the controls' archive adapters gave after the recording.

#include "GalleryPageTest.h"
#include "frame/Widgets.h"

#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/automation/properties/NodeAdapterManager.h>
#include <qelui/automation/recorder/ActionRecorder.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/core/proplist/PropList.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace qelui::automateui;
using qelcore::proplist::PropList;
using Clock = std::chrono::steady_clock;

/// What the adapters give for every node of a page, by the node's place in the page (child indexes from the top).
using PageProperties = std::map<StdString, PropList>;

void CollectProperties(NodeAdapterManager& adapters, const ui::UI_NodePtr& node, const StdString& place,
                       PageProperties& properties)
{
    PropList levels;
    for (const auto& [depth, adapter] : *adapters.GetAdaptersForNodeType(node))
        adapter->GetProperties(node, *levels.NewSubList(UTF16to8(adapter->GetName())), /*omitChoiceItems=*/false);
    if (!levels.IsEmpty())
        properties[place] = std::move(levels);
    int index = 0;
    for (const ui::UI_NodePtr& child : node->Children())
        CollectProperties(adapters, child, place + "/" + std::to_string(index++), properties);
}

/// The page's nodes and the keys on which two runs differ, for the message of a failure.
StdString Differences(const PageProperties& recorded, const PageProperties& played)
{
    StdString text;
    for (const auto& [place, levels] : recorded) {
        const auto other = played.find(place);
        if (other == played.end()) {
            text += place + " is missing; ";
            continue;
        }
        for (const auto& [level, value] : levels.GetEntries()) {
            const PropList* mine = levels.GetSubList(level);
            const PropList* theirs = other->second.GetSubList(level);
            if (!theirs) {
                text += place + " " + level + " is missing; ";
                continue;
            }
            for (const StdString& key : mine->GetKeys()) {
                const auto a = mine->GetEntries().find(key);
                const auto b = theirs->GetEntries().find(key);
                if (b == theirs->GetEntries().end() || !(a->second == b->second))
                    text += place + " " + level + " " + key + "; ";
            }
        }
    }
    if (played.size() != recorded.size())
        text += "the number of nodes differs";
    return text;
}

class RecordAndPlayGalleryTest : public GalleryPageTest {
protected:
    RecordAndPlayGalleryTest() : GalleryPageTest(L"buttons") {}
    ~RecordAndPlayGalleryTest() override
    {
        ActionRecorder::ShutDown();
        ActionPlayer::ShutDown();
        DeleteFileW(mPath.c_str());
    }

    /// The sidebar's link to a page, which must be in view.
    static gallery::Action& FindLink(ui::UI_Node& node, std::wstring_view page)
    {
        gallery::Action* found = nullptr;
        const std::function<void(ui::UI_Node&)> search = [&](ui::UI_Node& parent) {
            for (const ui::UI_NodePtr& child : parent.Children()) {
                if (auto* link = dynamic_cast<gallery::Action*>(child.get()); link && link->GetLabel() == page)
                    found = link;
                if (!found)
                    search(*child);
            }
        };
        search(node);
        Require(found != nullptr);
        return *found;
    }

    /// Clicks the page's link and waits for the new page.
    bool OpenByLink(InputDriver& user, std::wstring_view page)
    {
        const gallery::Page* before = &mWindow->GetPage();
        user.Click(FindLink(*mWindow, page));
        return PumpUntil([&] { return &mWindow->GetPage() != before; });
    }

    PageProperties Snapshot(gallery::GalleryWindow& window)
    {
        PumpUntilSettled();
        PageProperties properties;
        CollectProperties(mAdapters, &window.GetPage(), "", properties);
        return properties;
    }

    template <class Node>
    static Node& FirstEnabled(const std::vector<Node*>& nodes)
    {
        const auto found =
            std::find_if(nodes.begin(), nodes.end(), [](const Node* node) { return !node->UI_IsDisabled(); });
        Require(found != nodes.end());
        return **found;
    }

    NodeAdapterManager mAdapters;
    UTF16String mPath = [] {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        return UTF16String(folder) + L"gallery-session.xml";
    }();
};

TEST_F(RecordAndPlayGalleryTest, AFreshGalleryEndsEveryPageOfTheSessionAlike)
{
    // Each page is worked, and its properties are taken before the user goes on to the next one.
    std::vector<PageProperties> recorded;
    std::vector<double> pageEnds;
    {
        InputDriver user(*mWindow, InputRoute::System);
        ActionRecorder::GetInstance().StartRecording(mPath);
        const Clock::time_point start = Clock::now();
        const auto endPage = [&] {
            recorded.push_back(Snapshot(*mWindow));
            pageEnds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        };

        // The session changes what it works, so that a play that did nothing would differ.
        UI_Checkbox& check = FirstEnabled(FindOnPage<UI_Checkbox>());
        const bool wasChecked = check.IsChecked();
        user.Click(check, {8, 8});
        user.DoubleClick(check, {8, 8});
        EXPECT_NE(check.IsChecked(), wasChecked) << "three clicks";
        endPage();

        ASSERT_TRUE(OpenByLink(user, L"numbers"));
        PumpUntilSettled();
        UI_NumberEdit& number = FirstEnabled(FindOnPage<UI_NumberEdit>());
        const UTF16String numberBefore = number.UI_TextEdit::GetValue();
        user.MoveTo(number);
        user.Wheel(1);
        user.Wheel(1);
        EXPECT_NE(number.UI_TextEdit::GetValue(), numberBefore);
        endPage();

        ASSERT_TRUE(OpenByLink(user, L"text"));
        PumpUntilSettled();
        UI_TextEdit& edit = FirstEnabled(FindOnPage<UI_TextEdit>());
        user.Click(edit);
        user.Type(L"Hello");
        EXPECT_NE(edit.GetValue().find(L"Hello"), UTF16String::npos);
        endPage();
        ActionRecorder::GetInstance().EndRecording(/*discard=*/false);
    }

    // A fresh gallery, elsewhere on the screen, plays the session page by page.
    mWindow = MakeRef<gallery::GalleryWindow>();
    Rect32 frame = mWindow->UI_GetGlobalStructureRect();
    frame.x += 200;
    mWindow->UI_SetGlobalStructureRect(frame);
    mWindow->UI_Show(true);
    mWindow->UI_Activate();
    mWindow->OpenPage(*gallery::PageEntry::Find(L"buttons"));
    PumpUntilSettled();

    ActionList script;
    ASSERT_TRUE(ActionSerializer().Deserialize(mPath, script));
    constexpr double kLead = 0.2;
    double segmentStart = 0;
    for (std::size_t page = 0; page < pageEnds.size(); ++page) {
        ActionList segment;
        while (!script.empty() && script.front()->GetTimestamp() < pageEnds[page]) {
            segment.push_back(script.front());
            script.pop_front();
        }
        for (const ActionPtr& action : segment)
            action->SetTimestamp(action->GetTimestamp() - segmentStart + kLead);
        segmentStart = pageEnds[page];
        ActionPlayer::GetInstance().AppendActions(segment);
        ActionPlayer::GetInstance().StartPlaying();
        ASSERT_TRUE(PumpUntil([] { return !ActionPlayer::IsPlaying(); }));
        const PageProperties played = Snapshot(*mWindow);
        EXPECT_TRUE(played == recorded[page]) << "page " << page << ": " << Differences(recorded[page], played);
    }
}

} // namespace
} // namespace qelui::controls
