#include "AdapterFamilies.h"
#include "AdapterSupport.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/ChoiceProperty.h>
#include <qelui/archive/adapters/TextAdapters.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/labels/UI_TextCrawl.h>
#include <qelui/controls/text/UI_ClearButtonTextEdit.h>
#include <qelui/controls/text/UI_TextEdit.h>

#include <array>

namespace qelui::ui {

using namespace adaptersupport;
using namespace archivekeys;
using controls::ControlAlignment;
using controls::EditTextAlignment;
using controls::EditTextFlags;
using controls::kEditHorizontalScrollBar;
using controls::kEditMultiLine;
using controls::kEditPassword;
using controls::kEditVerticalScrollBar;
using controls::UI_ClearButtonTextEdit;
using controls::UI_StaticText;
using controls::UI_TextCrawl;
using controls::UI_TextEdit;
using limner::TextTruncation;

namespace {

constexpr std::string_view kTextKey = "text";

constexpr std::string_view kFontSizeKey = "fontSize";
constexpr std::string_view kMultiLineKey = "multiLine";
constexpr std::string_view kAlignmentKey = "alignment";
constexpr std::string_view kTextTruncationKey = "textTruncation";

constexpr std::string_view kLineSpacingKey = "lineSpacing";
constexpr std::string_view kCrawlRateKey = "crawlRatePPS";
constexpr std::string_view kInitialOffsetKey = "initialOffset";
constexpr std::string_view kFadeDistanceKey = "fadeInOutDist";
constexpr std::string_view kPauseBeforeStartKey = "pauseBeforeStart";
constexpr std::string_view kPauseBeforeRestartKey = "pauseBeforeRestart";
constexpr std::string_view kTextColorKey = "textColor";

// The forms of the text edit, by their option flags.
constexpr EditTextFlags kSingleLineFlags{};
constexpr EditTextFlags kPasswordFlags = kEditPassword;
constexpr EditTextFlags kMultiLineFlags = kEditMultiLine;
constexpr EditTextFlags kMultiLineWithScrollFlags = kEditMultiLine | kEditHorizontalScrollBar | kEditVerticalScrollBar;

constexpr PointT<float> kMultiLineSize{160, 100};

constexpr ChoiceTable<ControlAlignment, 3> kAlignments({{
    {ControlAlignment::Start, L"LeftTop"},
    {ControlAlignment::Center, L"Center"},
    {ControlAlignment::End, L"RightBottom"},
}});

// The truncation is written by the shared writer of choice tables, which gives -1 for a value in no entry.
constexpr ChoiceTable<TextTruncation, 4> kTruncations({{
    {TextTruncation::None, L"none"},
    {TextTruncation::End, L"end"},
    {TextTruncation::EndEllipsis, L"end ellipsis"},
    {TextTruncation::PathEllipsis, L"path ellipsis"},
}});
constexpr std::array<std::uint32_t, 4> kTruncationValues{
    static_cast<std::uint32_t>(TextTruncation::None), static_cast<std::uint32_t>(TextTruncation::End),
    static_cast<std::uint32_t>(TextTruncation::EndEllipsis), static_cast<std::uint32_t>(TextTruncation::PathEllipsis)};

std::span<const UTF16String> TruncationNames(bool omitChoiceItems)
{
    static const std::array<UTF16String, kTruncationValues.size()> names{L"none", L"end", L"end ellipsis",
                                                                         L"path ellipsis"};
    return omitChoiceItems ? std::span<const UTF16String>() : names;
}

// A new crawl's settings, which a section that lacks them gives.
constexpr float kDefaultLineSpacing = UI_TextCrawl::DEFAULT_LINE_SPACING;
constexpr float kDefaultCrawlRate = UI_TextCrawl::DEFAULT_CRAWL_RATE;

} // namespace

// The text of every text edit

UI_TextEditAdapter::UI_TextEditAdapter(UTF16String name, const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                       bool canHaveChildren)
    : UI_NodeAdapterBase(std::move(name), baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_TextEditAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kTextKey});
}

void UI_TextEditAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* edit = adaptersupport::NodeCast<const UI_TextEdit>(node.get());
    if (!edit)
        return;
    // What is typed into a password field stays in the field: archives and property reads get nothing of it.
    section.SetValue(kTextKey, edit->GetFlags().Test(kEditPassword) ? UTF16String() : edit->GetValue());
}

void UI_TextEditAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    if (auto* edit = adaptersupport::NodeCast<UI_TextEdit>(node.get()))
        edit->SetValue(Read(section, kTextKey, UTF16String()));
}

bool UI_TextEditAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_TextEdit>(node.get()) != nullptr;
}

void UI_TextEditAdapter::Localize(UI_NodePtr node) const
{
    auto* edit = adaptersupport::NodeCast<UI_TextEdit>(node.get());
    if (!edit)
        return;
    if (UTF16String text = edit->GetValue(); LocalizeAdapterString(text))
        edit->SetValue(text);
}

// The forms

UI_TextEditFormAdapter::UI_TextEditFormAdapter(UTF16String name, EditTextFlags flags,
                                               const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                               bool canHaveChildren)
    : UI_TextEditAdapter(std::move(name), baseAdapter, canCreateObject, canHaveChildren), mFlags(flags)
{}

void UI_TextEditFormAdapter::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_TextEditFormAdapter::GetProperties(UI_NodePtr, PropList&, bool) const {}

void UI_TextEditFormAdapter::SetProperties(UI_NodePtr, const PropList&) const {}

UI_NodePtr UI_TextEditFormAdapter::CreateNode() const
{
    return MakeRef<UI_TextEdit>(mFlags, EditTextAlignment::Left);
}

std::optional<EditTextFlags> UI_TextEditFormAdapter::FlagsOf(const UI_NodePtr& node)
{
    const auto* edit = adaptersupport::NodeCast<const UI_TextEdit>(node.get());
    return edit ? std::optional(edit->GetFlags()) : std::nullopt;
}

UI_TextEditSingleAdapter::UI_TextEditSingleAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                                   bool canHaveChildren)
    : UI_TextEditFormAdapter(L"qelui::controls::UI_TextEdit_S", kSingleLineFlags, baseAdapter, canCreateObject,
                             canHaveChildren)
{}

bool UI_TextEditSingleAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    const std::optional<EditTextFlags> flags = FlagsOf(node);
    return flags && !flags->Test(kEditMultiLine);
}

UI_TextEditPasswordAdapter::UI_TextEditPasswordAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                                       bool canHaveChildren)
    : UI_TextEditFormAdapter(L"qelui::controls::UI_PasswordTextEdit", kPasswordFlags, baseAdapter, canCreateObject,
                             canHaveChildren)
{}

bool UI_TextEditPasswordAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    const std::optional<EditTextFlags> flags = FlagsOf(node);
    return flags && !flags->Test(kEditMultiLine);
}

UI_TextEditMultiAdapter::UI_TextEditMultiAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                                 bool canHaveChildren)
    : UI_TextEditFormAdapter(L"qelui::controls::UI_TextEdit_M", kMultiLineFlags, baseAdapter, canCreateObject,
                             canHaveChildren)
{}

bool UI_TextEditMultiAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    const std::optional<EditTextFlags> flags = FlagsOf(node);
    return flags && flags->Test(kEditMultiLine);
}

PointT<float> UI_TextEditMultiAdapter::GetDefaultSize() const
{
    return kMultiLineSize;
}

UI_TextEditMultiWithScrollAdapter::UI_TextEditMultiWithScrollAdapter(const UI_NodeAdapterBase* baseAdapter,
                                                                     bool canCreateObject, bool canHaveChildren)
    : UI_TextEditFormAdapter(L"qelui::controls::UI_TextEdit_MS", kMultiLineWithScrollFlags, baseAdapter,
                             canCreateObject, canHaveChildren)
{}

bool UI_TextEditMultiWithScrollAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    const std::optional<EditTextFlags> flags = FlagsOf(node);
    return flags && flags->Test(kMultiLineWithScrollFlags);
}

PointT<float> UI_TextEditMultiWithScrollAdapter::GetDefaultSize() const
{
    return kMultiLineSize;
}

UI_ClearButtonTextEditAdapter::UI_ClearButtonTextEditAdapter(const UI_NodeAdapterBase* baseAdapter,
                                                             bool canCreateObject, bool canHaveChildren)
    : UI_TextEditFormAdapter(L"qelui::controls::UI_ClearButtonTextEdit", kSingleLineFlags, baseAdapter, canCreateObject,
                             canHaveChildren)
{}

bool UI_ClearButtonTextEditAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_ClearButtonTextEdit>(node.get()) != nullptr;
}

UI_NodePtr UI_ClearButtonTextEditAdapter::CreateNode() const
{
    return MakeRef<UI_ClearButtonTextEdit>(kSingleLineFlags, EditTextAlignment::Left);
}

// Static texts

UI_StaticTextAdapter::UI_StaticTextAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                           bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_StaticText", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_StaticTextAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kTextKey, kFontSizeKey, kMultiLineKey, kAlignmentKey, kTextTruncationKey});
}

void UI_StaticTextAdapter::GetProperties(UI_NodePtr node, PropList& section, bool omitChoiceItems) const
{
    const auto* label = adaptersupport::NodeCast<const UI_StaticText>(node.get());
    if (!label)
        return;
    section.SetValue(kTextKey, label->GetValue());
    section.SetValue(kFontSizeKey, label->GetFontSize());
    section.SetValue(kMultiLineKey, label->GetIsMultiline());
    kAlignments.Write(section, kAlignmentKey, label->GetAlignment(), omitChoiceItems);
    WriteChoiceProperty(kTextTruncationKey, kTruncationValues, TruncationNames(omitChoiceItems),
                        static_cast<std::uint32_t>(label->GetTextTruncation()), section);
}

void UI_StaticTextAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* label = adaptersupport::NodeCast<UI_StaticText>(node.get());
    if (!label)
        return;
    label->SetValue(Read(section, kTextKey, UTF16String()));
    if (float size = 0; section.GetValue(kFontSizeKey, size))
        label->SetCustomFontSize(size);
    label->SetIsMultiline(Read(section, kMultiLineKey, false));
    if (const std::optional<ControlAlignment> alignment = kAlignments.Read(section, kAlignmentKey))
        label->SetAlignment(*alignment);
    if (const std::optional<TextTruncation> truncation = kTruncations.Read(section, kTextTruncationKey))
        label->SetTextTruncation(*truncation);
}

bool UI_StaticTextAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_StaticText>(node.get()) != nullptr;
}

void UI_StaticTextAdapter::Localize(UI_NodePtr node) const
{
    auto* label = adaptersupport::NodeCast<UI_StaticText>(node.get());
    if (!label)
        return;
    if (UTF16String text = label->GetValue(); LocalizeAdapterString(text))
        label->SetValue(text);
}

UI_NodePtr UI_StaticTextAdapter::CreateNode() const
{
    return MakeRef<UI_StaticText>();
}

// Text crawls

UI_TextCrawlAdapter::UI_TextCrawlAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                         bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_TextCrawl", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_TextCrawlAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kTextKey, kFontSizeKey, kLineSpacingKey, kCrawlRateKey, kInitialOffsetKey, kFadeDistanceKey,
                     kPauseBeforeStartKey, kPauseBeforeRestartKey, kTextColorKey});
}

void UI_TextCrawlAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* crawl = adaptersupport::NodeCast<const UI_TextCrawl>(node.get());
    if (!crawl)
        return;
    section.SetValue(kTextKey, crawl->GetCrawlText());
    section.SetValue(kFontSizeKey, crawl->GetFontSize());
    section.SetValue(kLineSpacingKey, crawl->GetLineSpacing());
    section.SetValue(kCrawlRateKey, crawl->GetCrawlRate());
    section.SetValue(kFadeDistanceKey, crawl->GetFadeInOutDistance());
    section.SetValue(kInitialOffsetKey, crawl->GetInitialOffset());
    section.SetValue(kPauseBeforeStartKey, crawl->GetPauseBeforeStart());
    section.SetValue(kPauseBeforeRestartKey, crawl->GetPauseBeforeRestart());
    WriteColorProperty(kTextColorKey, crawl->GetTextColor(), section);
}

void UI_TextCrawlAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* crawl = adaptersupport::NodeCast<UI_TextCrawl>(node.get());
    if (!crawl)
        return;
    crawl->SetCrawlText(Read(section, kTextKey, UTF16String()));
    const float themeFontSize = crawl->UI_GetCurrentTheme()->GetFontSize(controls::UI_ControlView::DefaultTextSizeId());
    crawl->SetFontSize(Read(section, kFontSizeKey, themeFontSize));
    crawl->SetLineSpacing(Read(section, kLineSpacingKey, kDefaultLineSpacing));
    crawl->SetCrawlRate(Read(section, kCrawlRateKey, kDefaultCrawlRate));
    crawl->SetFadeInOutDistance(Read(section, kFadeDistanceKey, 0.0f));
    crawl->SetInitialOffset(Read(section, kInitialOffsetKey, 0.0f));
    crawl->SetPauseBeforeStart(Read(section, kPauseBeforeStartKey, 0.0f));
    crawl->SetPauseBeforeRestart(Read(section, kPauseBeforeRestartKey, 0.0f));
    crawl->SetTextColor(ReadColorProperty(kTextColorKey, section));
    // A crawl that is not yet in a tree starts at its first drawing instead.
    crawl->StartCrawl();
}

bool UI_TextCrawlAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_TextCrawl>(node.get()) != nullptr;
}

void UI_TextCrawlAdapter::Localize(UI_NodePtr node) const
{
    auto* crawl = adaptersupport::NodeCast<UI_TextCrawl>(node.get());
    if (!crawl)
        return;
    if (UTF16String text = crawl->GetCrawlText(); LocalizeAdapterString(text))
        crawl->SetCrawlText(text);
}

UI_NodePtr UI_TextCrawlAdapter::CreateNode() const
{
    return MakeRef<UI_TextCrawl>();
}

// The library's objects, made when the library loads (see AdapterList.cpp)

const UI_TextEditAdapter* GetUI_TextEditAdapter()
{
    static const UI_TextEditAdapter adapter(L"qelui::controls::UI_TextEdit", GetUI_InteractiveControlViewAdapter(),
                                            /*canCreateObject=*/false, /*canHaveChildren=*/false);
    return &adapter;
}

const UI_TextEditSingleAdapter* GetUI_TextEditSingleAdapter()
{
    static const UI_TextEditSingleAdapter adapter(GetUI_TextEditAdapter(), /*canCreateObject=*/true,
                                                  /*canHaveChildren=*/false);
    return &adapter;
}

namespace {

// Reached by its name alone.
const UI_TextEditPasswordAdapter* GetUI_TextEditPasswordAdapter()
{
    static const UI_TextEditPasswordAdapter adapter(GetUI_TextEditAdapter(), /*canCreateObject=*/true,
                                                    /*canHaveChildren=*/false);
    return &adapter;
}

} // namespace

const UI_TextEditMultiAdapter* GetUI_TextEditMultiAdapter()
{
    static const UI_TextEditMultiAdapter adapter(GetUI_TextEditAdapter(), /*canCreateObject=*/true,
                                                 /*canHaveChildren=*/false);
    return &adapter;
}

const UI_TextEditMultiWithScrollAdapter* GetUI_TextEditMultiWithScrollAdapter()
{
    static const UI_TextEditMultiWithScrollAdapter adapter(GetUI_TextEditAdapter(), /*canCreateObject=*/true,
                                                           /*canHaveChildren=*/false);
    return &adapter;
}

const UI_ClearButtonTextEditAdapter* GetUI_ClearButtonTextEditAdapter()
{
    static const UI_ClearButtonTextEditAdapter adapter(GetUI_TextEditAdapter(), /*canCreateObject=*/true,
                                                       /*canHaveChildren=*/false);
    return &adapter;
}

const UI_StaticTextAdapter* GetUI_StaticTextAdapter()
{
    static const UI_StaticTextAdapter adapter(GetUI_ControlViewAdapter(), /*canCreateObject=*/true,
                                              /*canHaveChildren=*/false);
    return &adapter;
}

const UI_TextCrawlAdapter* GetUI_TextCrawlAdapter()
{
    static const UI_TextCrawlAdapter adapter(GetUI_ControlViewAdapter(), /*canCreateObject=*/true,
                                             /*canHaveChildren=*/false);
    return &adapter;
}

void RegisterTextAdapters()
{
    GetUI_TextEditAdapter();
    GetUI_TextEditSingleAdapter();
    GetUI_TextEditPasswordAdapter();
    GetUI_TextEditMultiAdapter();
    GetUI_TextEditMultiWithScrollAdapter();
    GetUI_ClearButtonTextEditAdapter();
    GetUI_StaticTextAdapter();
    GetUI_TextCrawlAdapter();
}

} // namespace qelui::ui
