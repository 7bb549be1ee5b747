/*
 * Checks the dialogs and pages that are built from archived XML resources. The first test compares
 * each built-in archive, node by node, with a table of IDs, classes and frames. The next two cover
 * a dialog's size and lookups, and what is left when there is no resource manager. The last feeds
 * damaged copies of the paged dialog's archive to its constructor, through a resource manager that
 * serves text made by the test, and checks that an error comes out and that no window or GDI
 * object remains.
 */
#include <qelui/dialogs/archived/UI_ArchivedPageBase.h>
#include <qelui/dialogs/archived/UI_PagedDialog.h>
#include <qelui/dialogs/archived/UI_ProgressDialog.h>
#include <qelui/dialogs/archived/UI_TabStopDialog.h>

#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>
#include <qelui/layout/views/UI_LayoutView.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/UITest.h>
#include <qelui/testing/WindowCount.h>

#include <gmock/gmock.h>

#include <typeindex>

namespace qelui::dialogs {
namespace {

using namespace controls;
using namespace qelui::testing;
using ui::UI_Node;
using ui::UI_NodePtr;

// The archive's text as the library's own resource manager delivers it, for tests that load or
// alter it directly.
StdString LibraryArchive(const char* name)
{
    return ui::ReadArchiveResource(*GetNodeManager().GetResourceManager(), UTF8to16(name));
}

/// The test program's own resources, and one archive of the test's under a name.
struct OneArchive : utility::OS_ResourceManager {
    OneArchive(const UTF16String& name, const StdString& text)
        : OS_ResourceManager(GetModuleHandleW(nullptr)), name(name), text(text)
    {}
    // Answers for the one name, compared exactly, and only as XML. Other requests go on to the
    // module's resources, so whatever else a dialog loads is still found.
    void GetBinary(const UTF16String& asked, const UTF16String& type, Bytes* bytes) const override
    {
        if (asked != name || type != utility::kResourceTypeXML)
            return OS_ResourceManager::GetBinary(asked, type, bytes);
        bytes->assign(text.begin(), text.end());
    }
    UTF16String name;
    StdString text;
};

class ArchivedDialogTest : public WindowTest {
protected:
    const limner::SupplierInterface* Supplier() const { return mManager.GetOSDrawSupplier(); }
};

// The built-in archives

TEST_F(ArchivedDialogTest, EachBuiltInArchiveBuildsItsNodesWithTheirIDsClassesAndFrames)
{
    struct Node {
        const char* id;
        std::type_index type;
        RectF frame;
    };
    // Frames are relative to each node's parent. In an archive with automatic layout the widths
    // and heights are lower bounds; elsewhere they must match exactly.
    const struct {
        const char* archive;
        bool autoLayout;
        std::vector<Node> nodes; // The root first.
    } kArchives[] = {
        {UI_ProgressDialog::kArchiveName,
         false,
         {{"UI_TransformSubView", typeid(ui::UI_SubView), {0, 0, 363, 139}},
          {"ProgressBar", typeid(UI_ProgressBar), {14, 39, 298, 17}},
          {"EstimatedTimeField", typeid(UI_StaticText), {16, 16, 331, 19}},
          {"PercentageField", typeid(UI_StaticText), {319, 39, 40, 17}},
          {"ExtraMessageField", typeid(UI_StaticText), {16, 60, 331, 42}},
          {"CancelButton", typeid(UI_TextButton), {267, 110, 80, 19}}}},
        {UI_PagedDialog::kArchiveName,
         true,
         {{"UI_LayoutView", typeid(ui::UI_LayoutView), {0, 0, 550, 400}},
          {"PageRow", typeid(ui::UI_LayoutView), {0, 0, 550, 366}},
          {"PageChooserList", typeid(UI_ListBox), {16, 16, 130, 347}},
          {"PageSubView", typeid(ui::UI_SubView), {156, 5, 387, 358}},
          {"ButtonRow", typeid(ui::UI_LayoutView), {0, 370, 550, 20}},
          {"OKButton", typeid(UI_TextButton), {362, 0, 80, 19}},
          {"CancelButton", typeid(UI_TextButton), {454, 0, 80, 19}}}},
        {UI_TabStopDialog::kArchiveName,
         false,
         {{"UI_TransformSubView", typeid(ui::UI_SubView), {0, 0, 350, 149.4f}},
          {"OKButton", typeid(UI_TextButton), {125.8f, 110, 92.2f, 19}},
          {"CancelButton", typeid(UI_TextButton), {235.2f, 110, 92.2f, 19}},
          {"TabStop", typeid(UI_TabStop), {0, 44, 350, 48}},
          {"LeftAlign", typeid(UI_OwnerDrawButton), {18, 14, 18, 18}},
          {"CenterAlign", typeid(UI_OwnerDrawButton), {36, 14, 18, 18}},
          {"RightAlign", typeid(UI_OwnerDrawButton), {54, 14, 18, 18}}}},
    };
    for (const auto& [archive, autoLayout, expected] : kArchives) {
        SCOPED_TRACE(archive);
        // Filled by the loader with the nodes it builds, under their IDs.
        ui::UI_NodeIDMap ids;
        // Names are found whatever their case: the resource is stored in capitals.
        const UI_NodePtr root =
            ui::UI_NodeBuilder::LoadViewFromXML(*mManager.GetResourceManager(), Supplier(), UTF8to16(archive), ids);
        // Stops the test here, as the lines below dereference the root.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->UI_GetNodeID(), expected.front().id);
        // The equal count, together with the lookup of each expected ID below, shows that the
        // archive has no further IDs beyond the table's.
        ASSERT_EQ(ids.size(), expected.size());
        for (const Node& node : expected) {
            SCOPED_TRACE(node.id);
            ASSERT_TRUE(ids.contains(node.id));
            const UI_Node& built = *ids.at(node.id);
            // On a reference typeid gives the class of the object itself, so a node of a derived
            // class would fail here, where a dynamic_cast would let it pass.
            EXPECT_EQ(std::type_index(typeid(built)), node.type);
            // In the parent's coordinates: LeftAlign is expected at 18, 14 inside TabStop, not
            // inside the dialog's root.
            const RectF frame = built.UI_GetLocalRectF(/*inParent=*/true);
            if (autoLayout) {
                // Auto-layout grows what is smaller than its texts' measures, which depend on the fonts.
                EXPECT_EQ(frame.Origin(), node.frame.Origin());
                EXPECT_GE(frame.width, node.frame.width);
                EXPECT_GE(frame.height, node.frame.height);
                // Heights may grow by 2 at most, while widths have no upper bound, since they
                // follow the length of the texts.
                EXPECT_LE(frame.height, node.frame.height + 2);
            } else {
                EXPECT_EQ(frame, node.frame);
            }
            EXPECT_TRUE(built.UI_IsShown());
            // The root is let through first, as it is not its own child.
            EXPECT_TRUE(&built == root.get() || built.UI_IsChildOf(*root));
            // Plain views have no disabled state to ask for, so only controls are checked.
            if (const auto* control = dynamic_cast<const UI_ControlView*>(&built)) {
                EXPECT_FALSE(control->UI_IsDisabled());
            }
        }
    }
}

// No size is passed for the content: 363 by 139 comes from the archive's root. The container and
// the root must agree at the start and after a resize.
TEST_F(ArchivedDialogTest, AnArchivedDialogTakesTheSizeOfItsRootAndFollowsResizing)
{
    const auto dialog = MakeRef<ui::UI_ArchivedDialog>(Supplier(), LibraryArchive(UI_ProgressDialog::kArchiveName),
                                                       L"Copying", mWindow.get(), /*center=*/true,
                                                       /*resizable=*/true, PointF(100, 100), ui::UI_NodeFactory(),
                                                       /*frameless=*/false, ui::kDialogStandard);
    EXPECT_EQ(dialog->GetDialogViewContainer()->UI_GetLocalRectF(), RectF(0, 0, 363, 139));
    EXPECT_EQ(dialog->GetRoot()->UI_GetLocalRectF(), RectF(0, 0, 363, 139));
    EXPECT_EQ(dialog->UI_GetNodeID(), "Copying");

    ASSERT_NE(dialog->GetNodeForID("CancelButton"), nullptr);
    // Node IDs are case-sensitive, unlike the names of the archives.
    EXPECT_EQ(dialog->GetNodeForID("cancelbutton"), nullptr);
    // The ID exists but belongs to a text button. Asking for it as another class raises an error,
    // whereas an unknown ID gives null.
    EXPECT_THAT([&] { dialog->GetControl<UI_StaticText>("CancelButton"); },
                RaisesKey(qelcore::config::kInvalidTypeConversionKey));

    // A single call has to resize both the container and the root inside it.
    dialog->SetContentSize(PointF(400, 180));
    EXPECT_EQ(dialog->GetDialogViewContainer()->UI_GetLocalRectF(), RectF(0, 0, 400, 180));
    EXPECT_EQ(dialog->GetRoot()->UI_GetLocalRectF(), RectF(0, 0, 400, 180));
}

// A null resource manager is no error: the objects are constructed, but have no root and no nodes.
TEST_F(ArchivedDialogTest, WithoutAResourceManagerTheDialogAndThePageStayEmpty)
{
    const auto dialog =
        MakeRef<ui::UI_ArchivedDialog>(Supplier(), nullptr, UI_ProgressDialog::kArchiveName, L"Copying", mWindow.get(),
                                       false, false, PointF(), ui::UI_NodeFactory(), false, ui::kDialogStandard);
    EXPECT_EQ(dialog->GetRoot(), nullptr);
    // The dialog in the test before took its title as node ID. Without an archive it must not.
    EXPECT_NE(dialog->UI_GetNodeID(), "Copying");
    EXPECT_EQ(dialog->GetNodeForID("CancelButton"), nullptr);

    // Gives the two dialog handlers empty bodies, as the test looks only at what the constructor
    // builds.
    struct Page : UI_ArchivedPageBase {
        using UI_ArchivedPageBase::UI_ArchivedPageBase;
        void OnDialogOK() override {}
        void OnDialogCancel() override {}
    };
    // Same arguments as the page below except for the resource manager, so the missing root can
    // come from nothing else.
    EXPECT_EQ(MakeRef<Page>(Supplier(), nullptr, L"SamplePage", 1, L"Page")->GetRoot(), nullptr);
    const utility::OS_ResourceManager ownResources(GetModuleHandleW(nullptr));
    const auto page = MakeRef<Page>(Supplier(), &ownResources, L"SamplePage", 1, L"Page");
    ASSERT_NE(page->GetRoot(), nullptr);
    // The page has built its root but not put it under a parent.
    EXPECT_EQ(page->GetRoot()->UI_GetParentNode(), nullptr);
    EXPECT_EQ(page->GetRoot()->UI_GetLocalRectF(), RectF(0, 0, 300, 200));
    EXPECT_NE(dynamic_cast<UI_StaticText*>(page->GetNodeForID("PageLabel").get()), nullptr);
}

// Each case damages the archive in one way and constructs a dialog from it. The error has to leave
// the constructor, and whatever was created before it must be gone again.
TEST_F(ArchivedDialogTest, ABrokenArchiveRaisesOutOfTheConstructorAndLeavesNothingBehind)
{
    const StdString paged = LibraryArchive(UI_PagedDialog::kArchiveName);
    // Applies the changes in order, each to the first match. If a text to replace is not found,
    // replace throws std::out_of_range, so a case cannot go on with an undamaged archive.
    const auto replaced = [&](std::initializer_list<std::pair<StdString, StdString>> changes) {
        StdString text = paged;
        for (const auto& [from, to] : changes)
            text.replace(text.find(from), from.size(), to);
        return text;
    };
    const StdString kPagedName = "Paged";
    const struct {
        const char* name;
        std::optional<StdString> text; // Without one the module has no such resource.
        // Null accepts an error with any key, as for the malformed text, which is cut off at half
        // its length.
        const char* key;
    } kCases[] = {
        {"missing archive", std::nullopt,
         "$$$/qelui/utility/Error/ResourceUtils/UnableToAccessResourceDetailed=Unable to access resource '^1' (type ^2)"},
        {"malformed text", paged.substr(0, paged.size() / 2), nullptr},
        {"no root", replaced({{"qelui::ui::UI_LayoutView", "qelui::ui::NoSuchView"}}),
         qelcore::config::kInvalidTypeConversionKey},
        {"missing node", replaced({{"<string>OKButton</string>", "<string>Other</string>"}}),
         qelcore::config::kInvalidTypeConversionKey},
        {"node of another class",
         replaced({{"<string>PageChooserList</string>", "<string>Other</string>"},
                   {"<string>PageSubView</string>", "<string>PageChooserList</string>"}}),
         qelcore::config::kInvalidTypeConversionKey},
    };
    for (const auto& [name, text, key] : kCases) {
        SCOPED_TRACE(name);
        // Without a text the archive gets the name "Other". The request for "Paged" then falls
        // through to the module, which has no such resource, and the case meets a truly missing
        // one.
        const OneArchive resources(text ? UTF8to16(kPagedName) : L"Other", text.value_or(""));
        const utility::ResourceManager* chosen = &resources;
        // Counted anew for each case, so that a window left by one case is not charged to the
        // next.
        const int windowsBefore = CountThreadWindows();
        const int leaked = CountLeakedGdiObjects([&] {
            try {
                // The last two arguments make the dialog read "Paged" from the test's resources
                // instead of its built-in archive.
                MakeRef<UI_PagedDialog>(Supplier(), L"Pages", mWindow.get(), chosen, &kPagedName);
                // Reached only when the constructor returns; without it a case that raises nothing
                // would pass.
                ADD_FAILURE() << "nothing was raised";
            } catch (const qelcore::config::Error& error) {
                if (key) {
                    EXPECT_EQ(error.GetKey(), key);
                }
            }
        });
        // Checked after the error has been handled, when the partly built dialog has been unwound.
        EXPECT_EQ(leaked, 0);
        EXPECT_EQ(CountThreadWindows(), windowsBefore);
    }
}

} // namespace
} // namespace qelui::dialogs
