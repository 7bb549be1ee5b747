/*
 * Archives panels: scroll, section and splitter views, outline boxes, the tab classes and radio
 * groups. Settings travel as named values through GetProperties and SetProperties, and several
 * classes have none of their own and leave those methods empty. Children travel through the child
 * methods, where the classes differ: scroll and section views pass them on to an inner content
 * view, the splitter gives them its two sides, and the radio group takes them itself. Each adapter
 * is one static object, built on first request on top of the adapter of a more general class.
 */
#include "AdapterFamilies.h"
#include "AdapterSupport.h"
#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/PanelAdapters.h>
#include <qelui/archive/base/ArchiveKeys.h>
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/labels/UI_OutlineBox.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/controls/scrolling/UI_SectionView.h>
#include <qelui/controls/scrolling/UI_SplitterView.h>
#include <qelui/controls/scrolling/UI_TabStop.h>
#include <qelui/controls/tabs/UI_TabContainer.h>
#include <qelui/controls/tabs/UI_TabView.h>
#include <qelui/controls/tabs/UI_TabWell.h>

namespace qelui::ui {

using adaptersupport::AddNames;

using namespace archivekeys;
using controls::UI_OutlineBox;
using controls::UI_RadioGroup;
using controls::UI_ScrollView;
using controls::UI_SectionView;
using controls::UI_SplitterView;
using controls::UI_TabContainer;
using controls::UI_TabStop;
using controls::UI_TabView;
using controls::UI_TabWell;

namespace {

// The section view

constexpr std::string_view kLabelKey = "label";
constexpr std::string_view kUserOpenableKey = "userOpenable";
constexpr std::string_view kOpenedKey = "opened";
constexpr std::string_view kHeaderHeightKey = "headerHeight";
constexpr std::string_view kLabelOffsetXKey = "labelOffsetX";
constexpr std::string_view kShowBorderKey = "showBorder";
constexpr std::string_view kContentFillColorKey = "contentFillColor";
constexpr PointF kSectionViewSize{200, 100};

// The splitter view

constexpr std::string_view kSplitHorizontalKey = "splitHorizontal";
// The sizes in this group of constants are handed out by GetDefaultSize, whereas this frame is
// applied to a new splitter by CreateNode.
constexpr RectF kSplitterViewFrame{0, 0, 100, 100};

// The rest

constexpr std::string_view kCornerRadiusKey = "cornerRadius";
constexpr PointF kOutlineBoxSize{200, 200};
constexpr PointF kTabContainerSize{240, 160};
constexpr std::string_view kTabNameKey = "name";
constexpr PointF kTabViewSize{100, 100};
constexpr PointF kRadioGroupSize{150, 150};

/// The content view of a scroll view or a section view, which holds what their archives list as their children;
/// null for a node of another class.
UI_SubView* ContentOf(const UI_NodePtr& node)
{
    // The result is a plain pointer that keeps nothing alive, so it is good only while the caller
    // holds the parent, as the four functions below do.
    if (auto* view = adaptersupport::NodeCast<UI_ScrollView>(node.get()))
        return view->GetContentView();
    // The section view answers with a smart pointer, and taking the raw one out of it lets both
    // branches return the same type.
    if (auto* view = adaptersupport::NodeCast<UI_SectionView>(node.get()))
        return view->GetContentView().get();
    return nullptr;
}

// With a null child, or a parent that has no content view, nothing happens: the child is not
// added, and the caller is not told.
void PushBackIntoContent(const UI_NodePtr& parent, UI_NodePtr child)
{
    if (UI_SubView* content = ContentOf(parent); content && child)
        content->ChildPushBack(std::move(child));
}

// Removal has to go to the same content view that PushBackIntoContent adds to, because the child
// is listed there and not directly under the outer view.
void RemoveFromContent(const UI_NodePtr& parent, UI_NodePtr child)
{
    if (UI_SubView* content = ContentOf(parent); content && child)
        content->ChildRemove(std::move(child));
}

// ContentBegin and ContentEnd have to fall back in the same way. Without a content view both give
// a default iterator, so that a walk from one to the other never pairs an end from a real list
// with one from nowhere.
UI_NodeAdapterBase::ChildIterator ContentBegin(const UI_NodePtr& parent)
{
    UI_SubView* content = ContentOf(parent);
    return content ? content->ChildBegin() : UI_NodeAdapterBase::ChildIterator();
}

UI_NodeAdapterBase::ChildIterator ContentEnd(const UI_NodePtr& parent)
{
    UI_SubView* content = ContentOf(parent);
    return content ? content->ChildEnd() : UI_NodeAdapterBase::ChildIterator();
}

} // namespace

// The scroll view

UI_ScrollViewAdapter::UI_ScrollViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                           bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_ScrollView", baseAdapter, canCreateObject, canHaveChildren)
{}

// This adapter archives no settings of the scroll view itself, so its three property methods are
// empty. What it does handle is the children, through the methods below.
void UI_ScrollViewAdapter::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_ScrollViewAdapter::GetProperties(UI_NodePtr, PropList&, bool) const {}

void UI_ScrollViewAdapter::SetProperties(UI_NodePtr, const PropList&) const {}

bool UI_ScrollViewAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_ScrollView>(node.get()) != nullptr;
}

void UI_ScrollViewAdapter::ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const
{
    // ContentOf would accept a section view as well. This test keeps the adapter to scroll views,
    // and the other child methods below make it too.
    if (DoesWorkWithNode(parent))
        PushBackIntoContent(parent, std::move(child));
}

void UI_ScrollViewAdapter::ChildRemove(UI_NodePtr parent, UI_NodePtr child) const
{
    if (DoesWorkWithNode(parent))
        RemoveFromContent(parent, std::move(child));
}

UI_NodeAdapterBase::ChildIterator UI_ScrollViewAdapter::ChildBegin(UI_NodePtr parent) const
{
    // For a parent of another class, this and ChildEnd both give a default iterator, in step with
    // what ContentBegin and ContentEnd do when there is no content view.
    return DoesWorkWithNode(parent) ? ContentBegin(parent) : ChildIterator();
}

UI_NodeAdapterBase::ChildIterator UI_ScrollViewAdapter::ChildEnd(UI_NodePtr parent) const
{
    return DoesWorkWithNode(parent) ? ContentEnd(parent) : ChildIterator();
}

UI_NodePtr UI_ScrollViewAdapter::CreateNode() const
{
    // The view is created with default flags and without a content view passed in. ContentOf asks
    // the view again at each call, so the child methods follow whatever content it has at that
    // moment.
    return MakeRef<UI_ScrollView>(UI_ScrollView::Flags(), /*content=*/nullptr);
}

// The section view

UI_SectionViewAdapter::UI_SectionViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                             bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_SectionView", baseAdapter, canCreateObject, canHaveChildren)
{}

// Each name here has its line in GetProperties and in SetProperties, and a new setting needs all
// three.
void UI_SectionViewAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kLabelKey, kUserOpenableKey, kOpenedKey, kHeaderHeightKey, kLabelOffsetXKey, kShowBorderKey,
                     kContentFillColorKey});
}

void UI_SectionViewAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* view = adaptersupport::NodeCast<const UI_SectionView>(node.get());
    if (!view)
        return;
    UTF16String label;
    view->GetLabel(label);
    section.SetValue(kLabelKey, label);
    section.SetValue(kUserOpenableKey, view->GetUserOpenable());
    section.SetValue(kOpenedKey, view->GetOpened());
    section.SetValue(kHeaderHeightKey, view->GetHeaderHeight());
    section.SetValue(kLabelOffsetXKey, view->GetLabelOffsetX());
    section.SetValue(kShowBorderKey, view->GetShowBorder());
    // The colour goes through its own pair of helpers, so this has to stay in step with the
    // ReadColorProperty call in SetProperties.
    WriteColorProperty(kContentFillColorKey, view->GetContentFillColor(), section);
}

void UI_SectionViewAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* view = adaptersupport::NodeCast<UI_SectionView>(node.get());
    if (!view)
        return;
    // Stands before the first setter, so that it covers all of them and lasts until the function
    // returns.
    const KeepAlive alive(view);
    UTF16String label;
    section.GetValue(kLabelKey, label);
    view->SetLabel(label);
    // A section without these keys makes the view open and openable by the user; open is also how
    // CreateNode makes it. A missing label, likewise, clears the one that the view had.
    bool userOpenable = true;
    section.GetValue(kUserOpenableKey, userOpenable);
    view->SetUserOpenable(userOpenable);
    bool opened = true;
    section.GetValue(kOpenedKey, opened);
    view->SetOpened(opened);
    // The library always writes these three; a section without one keeps what the view has.
    if (float height = 0; section.GetValue(kHeaderHeightKey, height))
        view->SetHeaderHeight(height);
    if (float offset = 0; section.GetValue(kLabelOffsetXKey, offset))
        view->SetLabelOffsetX(offset);
    if (bool border = false; section.GetValue(kShowBorderKey, border))
        view->SetShowBorder(border);
    // Set whether or not the section has the key. If it is missing, the view takes what
    // ReadColorProperty returns in that case and does not keep its own colour, unlike the three
    // settings above.
    view->SetContentFillColor(ReadColorProperty(kContentFillColorKey, section));
}

bool UI_SectionViewAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_SectionView>(node.get()) != nullptr;
}

void UI_SectionViewAdapter::Localize(UI_NodePtr node) const
{
    auto* view = adaptersupport::NodeCast<UI_SectionView>(node.get());
    if (!view)
        return;
    UTF16String label;
    view->GetLabel(label);
    // The helper edits the local string, and the view gets it back only when the helper answers
    // true, which spares the view a set that would change nothing.
    if (LocalizeAdapterString(label))
        view->SetLabel(label);
}

void UI_SectionViewAdapter::ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const
{
    // The child goes into the content view, which is also what ChildBegin and ChildEnd walk, so
    // children added here are the ones listed when the section is written again.
    if (DoesWorkWithNode(parent))
        PushBackIntoContent(parent, std::move(child));
}

void UI_SectionViewAdapter::ChildRemove(UI_NodePtr parent, UI_NodePtr child) const
{
    if (DoesWorkWithNode(parent))
        RemoveFromContent(parent, std::move(child));
}

UI_NodeAdapterBase::ChildIterator UI_SectionViewAdapter::ChildBegin(UI_NodePtr parent) const
{
    return DoesWorkWithNode(parent) ? ContentBegin(parent) : ChildIterator();
}

UI_NodeAdapterBase::ChildIterator UI_SectionViewAdapter::ChildEnd(UI_NodePtr parent) const
{
    return DoesWorkWithNode(parent) ? ContentEnd(parent) : ChildIterator();
}

PointT<float> UI_SectionViewAdapter::GetDefaultSize() const
{
    return kSectionViewSize;
}

UI_NodePtr UI_SectionViewAdapter::CreateNode() const
{
    return MakeRef<UI_SectionView>(UTF16String(), /*opened=*/true);
}

// The splitter view

UI_SplitterViewAdapter::UI_SplitterViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                               bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_SplitterView", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_SplitterViewAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kSplitHorizontalKey});
}

void UI_SplitterViewAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    // The direction is stored as one flag, true for horizontal and false for anything else.
    if (const auto* splitter = adaptersupport::NodeCast<const UI_SplitterView>(node.get()))
        section.SetValue(kSplitHorizontalKey,
                         splitter->GetSplitDirection() == UI_SplitterView::SplitDirection::Horizontal);
}

void UI_SplitterViewAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* splitter = adaptersupport::NodeCast<UI_SplitterView>(node.get());
    if (!splitter)
        return;
    const KeepAlive alive(splitter);
    // A section without the key makes the splitter vertical, although CreateNode starts it as
    // horizontal. A new splitter therefore stays horizontal only if the key is present and true.
    bool horizontal = false;
    section.GetValue(kSplitHorizontalKey, horizontal);
    splitter->SetSplitDirection(horizontal ? UI_SplitterView::SplitDirection::Horizontal
                                           : UI_SplitterView::SplitDirection::Vertical);
    // The section holds no fraction. The present one is passed through its setter again so that
    // the setter runs under the direction just set, which is why this line has to come after
    // SetSplitDirection.
    splitter->SetSplitPercentage(splitter->GetSplitPercentage());
}

bool UI_SplitterViewAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_SplitterView>(node.get()) != nullptr;
}

void UI_SplitterViewAdapter::ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const
{
    auto* splitter = adaptersupport::NodeCast<UI_SplitterView>(parent.get());
    if (!splitter || !child)
        return;
    // The order of the children decides their sides. Of children A, B and C, A becomes the top
    // left view, B the bottom right one, and C is handed to SetBottomRightView as well. Once the
    // top left view has been removed, the next child goes there, even if the other side is taken.
    if (!splitter->GetTopLeftView())
        splitter->SetTopLeftView(std::move(child));
    else
        splitter->SetBottomRightView(std::move(child));
}

void UI_SplitterViewAdapter::ChildRemove(UI_NodePtr parent, UI_NodePtr child) const
{
    auto* splitter = adaptersupport::NodeCast<UI_SplitterView>(parent.get());
    if (!splitter || !child)
        return;
    // A side is emptied through its own setter, so that ChildPushBack can find the top left free
    // again. A child that is on neither side goes to the splitter's general ChildRemove.
    if (child == splitter->GetTopLeftView())
        splitter->SetTopLeftView(nullptr);
    else if (child == splitter->GetBottomRightView())
        splitter->SetBottomRightView(nullptr);
    else
        splitter->ChildRemove(std::move(child));
}

UI_NodeAdapterBase::ChildIterator UI_SplitterViewAdapter::ChildBegin(UI_NodePtr parent) const
{
    // This walks the child list of the splitter itself: there is no inner content view as with the
    // scroll and section views.
    auto* splitter = adaptersupport::NodeCast<UI_SplitterView>(parent.get());
    return splitter ? splitter->ChildBegin() : ChildIterator();
}

UI_NodeAdapterBase::ChildIterator UI_SplitterViewAdapter::ChildEnd(UI_NodePtr parent) const
{
    auto* splitter = adaptersupport::NodeCast<UI_SplitterView>(parent.get());
    return splitter ? splitter->ChildEnd() : ChildIterator();
}

UI_NodePtr UI_SplitterViewAdapter::CreateNode() const
{
    const auto splitter =
        MakeRef<UI_SplitterView>(UI_SplitterView::SplitDirection::Horizontal, UI_SplitterView::kDefaultFraction,
                                 UI_SplitterView::kDefaultSplitterSize);
    // The frame is set before the node is handed out, so the caller gets a splitter that already
    // has an area of 100 by 100 to divide.
    splitter->UI_SetLocalRectF(kSplitterViewFrame);
    return splitter;
}

// The outline box

UI_OutlineBoxAdapter::UI_OutlineBoxAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                           bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_OutlineBox", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_OutlineBoxAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kCornerRadiusKey});
}

void UI_OutlineBoxAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    if (const auto* box = adaptersupport::NodeCast<const UI_OutlineBox>(node.get()))
        section.SetValue(kCornerRadiusKey, box->GetCornerRadius());
}

void UI_OutlineBoxAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* box = adaptersupport::NodeCast<UI_OutlineBox>(node.get());
    if (!box)
        return;
    // A section without a radius sets it to 0 and does not keep the radius that the box had.
    float radius = 0;
    section.GetValue(kCornerRadiusKey, radius);
    box->SetCornerRadius(radius);
}

bool UI_OutlineBoxAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_OutlineBox>(node.get()) != nullptr;
}

PointT<float> UI_OutlineBoxAdapter::GetDefaultSize() const
{
    return kOutlineBoxSize;
}

UI_NodePtr UI_OutlineBoxAdapter::CreateNode() const
{
    return MakeRef<UI_OutlineBox>();
}

// The tab container

UI_TabContainerAdapter::UI_TabContainerAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                               bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_TabContainer", baseAdapter, canCreateObject, canHaveChildren)
{}

bool UI_TabContainerAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_TabContainer>(node.get()) != nullptr;
}

PointT<float> UI_TabContainerAdapter::GetDefaultSize() const
{
    return kTabContainerSize;
}

UI_NodePtr UI_TabContainerAdapter::CreateNode() const
{
    return MakeRef<UI_TabContainer>();
}

// The tab view

UI_TabViewAdapter::UI_TabViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_TabView", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_TabViewAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    // A tab view's only setting here is its name; whatever else it has is left to the base
    // adapter.
    AddNames(names, {kTabNameKey});
}

void UI_TabViewAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    if (const auto* view = adaptersupport::NodeCast<const UI_TabView>(node.get()))
        section.SetValue(kTabNameKey, view->GetName());
}

void UI_TabViewAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* view = adaptersupport::NodeCast<UI_TabView>(node.get());
    if (!view)
        return;
    // If the section has no name, the tab ends up with an empty one and not with its earlier name.
    UTF16String name;
    section.GetValue(kTabNameKey, name);
    view->SetName(name);
}

bool UI_TabViewAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_TabView>(node.get()) != nullptr;
}

PointT<float> UI_TabViewAdapter::GetDefaultSize() const
{
    return kTabViewSize;
}

UI_NodePtr UI_TabViewAdapter::CreateNode() const
{
    return MakeRef<UI_TabView>();
}

// The tab well

UI_TabWellAdapter::UI_TabWellAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_TabWell", baseAdapter, canCreateObject, canHaveChildren)
{}

// Nothing of the tab well's own is archived here, so what CreateNode passes to the constructor is
// not recorded in this adapter's section.
void UI_TabWellAdapter::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_TabWellAdapter::GetProperties(UI_NodePtr, PropList&, bool) const {}

void UI_TabWellAdapter::SetProperties(UI_NodePtr, const PropList&) const {}

bool UI_TabWellAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_TabWell>(node.get()) != nullptr;
}

UI_NodePtr UI_TabWellAdapter::CreateNode() const
{
    // A section has no key for a callback, so the well is created with an empty one, and code that
    // wants to hear of tab actions has to supply its own.
    return MakeRef<UI_TabWell>(controls::TabItemActionCallback(), /*showsFlyout=*/true);
}

// The tab stop

UI_TabStopAdapter::UI_TabStopAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_TabStop", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_TabStopAdapter::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_TabStopAdapter::GetProperties(UI_NodePtr, PropList&, bool) const {}

void UI_TabStopAdapter::SetProperties(UI_NodePtr, const PropList&) const {}

bool UI_TabStopAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_TabStop>(node.get()) != nullptr;
}

UI_NodePtr UI_TabStopAdapter::CreateNode() const
{
    // The client is null for a like reason: no key in the section could name one.
    return MakeRef<UI_TabStop>(/*client=*/nullptr);
}

// The radio group

UI_RadioGroupAdapter::UI_RadioGroupAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                           bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_RadioGroup", baseAdapter, canCreateObject, canHaveChildren)
{}

// The choice of a border is not archived by this adapter. A group that was saved without one is
// created again with drawBorder set to true.
void UI_RadioGroupAdapter::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_RadioGroupAdapter::GetProperties(UI_NodePtr, PropList&, bool) const {}

void UI_RadioGroupAdapter::SetProperties(UI_NodePtr, const PropList&) const {}

bool UI_RadioGroupAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_RadioGroup>(node.get()) != nullptr;
}

void UI_RadioGroupAdapter::ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const
{
    // There is no class test here, unlike in the scroll and section views: any parent that is not
    // null takes the child through its own ChildPushBack.
    if (parent && child)
        parent->ChildPushBack(std::move(child));
}

void UI_RadioGroupAdapter::ChildRemove(UI_NodePtr parent, UI_NodePtr child) const
{
    if (parent && child)
        parent->ChildRemove(std::move(child));
}

PointT<float> UI_RadioGroupAdapter::GetDefaultSize() const
{
    return kRadioGroupSize;
}

UI_NodePtr UI_RadioGroupAdapter::CreateNode() const
{
    return MakeRef<UI_RadioGroup>(/*drawBorder=*/true);
}

// The library's objects

const UI_ScrollViewAdapter* GetUI_ScrollViewAdapter()
{
    // The initialiser runs on the first call alone, and it fetches the base adapter before it
    // constructs this one. The getters below work in the same way.
    static const UI_ScrollViewAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/true,
                                              /*canHaveChildren=*/true);
    return &adapter;
}

const UI_SectionViewAdapter* GetUI_SectionViewAdapter()
{
    static const UI_SectionViewAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/true,
                                               /*canHaveChildren=*/true);
    return &adapter;
}

const UI_SplitterViewAdapter* GetUI_SplitterViewAdapter()
{
    static const UI_SplitterViewAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/true,
                                                /*canHaveChildren=*/true);
    return &adapter;
}

const UI_OutlineBoxAdapter* GetUI_OutlineBoxAdapter()
{
    static const UI_OutlineBoxAdapter adapter(GetUI_ControlViewAdapter(), /*canCreateObject=*/true,
                                              /*canHaveChildren=*/true);
    return &adapter;
}

const UI_TabContainerAdapter* GetUI_TabContainerAdapter()
{
    // Children are turned off for the tab container, the tab well and the tab stop, and turned on
    // for the other six classes here.
    static const UI_TabContainerAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/true,
                                                /*canHaveChildren=*/false);
    return &adapter;
}

const UI_TabViewAdapter* GetUI_TabViewAdapter()
{
    static const UI_TabViewAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/true,
                                           /*canHaveChildren=*/true);
    return &adapter;
}

const UI_TabWellAdapter* GetUI_TabWellAdapter()
{
    static const UI_TabWellAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/true,
                                           /*canHaveChildren=*/false);
    return &adapter;
}

const UI_TabStopAdapter* GetUI_TabStopAdapter()
{
    static const UI_TabStopAdapter adapter(GetUI_ControlViewAdapter(), /*canCreateObject=*/true,
                                           /*canHaveChildren=*/false);
    return &adapter;
}

const UI_RadioGroupAdapter* GetUI_RadioGroupAdapter()
{
    // The radio group, the outline box and the tab stop build on the control view's adapter, and
    // the other six on the subview's.
    static const UI_RadioGroupAdapter adapter(GetUI_ControlViewAdapter(), /*canCreateObject=*/true,
                                              /*canHaveChildren=*/true);
    return &adapter;
}

// Each call builds its adapter if it does not exist yet, so running this twice changes nothing. An
// adapter added to this file needs a line here too, or it is not built until something else asks
// for it.
void RegisterPanelAdapters()
{
    GetUI_ScrollViewAdapter();
    GetUI_SectionViewAdapter();
    GetUI_SplitterViewAdapter();
    GetUI_OutlineBoxAdapter();
    GetUI_TabContainerAdapter();
    GetUI_TabViewAdapter();
    GetUI_TabWellAdapter();
    GetUI_TabStopAdapter();
    GetUI_RadioGroupAdapter();
}

} // namespace qelui::ui
