#include "frame/Controls.h"

#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/labels/UI_OutlineBox.h>
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/labels/UI_TextCrawl.h>

#include <array>

namespace gallery {
namespace {

constexpr float kLineHeight = 16;
constexpr float kColumnWidth = 200;

constexpr wchar_t kParagraph[] =
    L"A text that is too long for one line wraps at the width of its label, and takes as many lines as it needs.";
constexpr wchar_t kCredits[] = L"<S3>The Lighthouse\n"
                               L"<I>A film in three reels\n"
                               L"<P8><B>Starring\n"
                               L"The keeper, the gull, and a storm that would not wait until morning\n"
                               L"<P8><B>Music\n"
                               L"The foghorn";

UI_StaticTextPtr MakeText(const UTF16String& text)
{
    const auto label = MakeRef<UI_StaticText>();
    label->SetValue(text);
    return label;
}

void AddTexts(Page& page)
{
    constexpr float kWidth = 96;
    page.BeginSection(L"Static text", L"A press on the text itself is reported.");
    const auto make = [&](const UTF16String& text = L"Opacity:") {
        return Watch(page, MakeText(text), L"Static text");
    };
    AddStates(page, L"Normal", kWidth, kLineHeight, make);
    page.Add(L"Bold", make(), kWidth, kLineHeight)->SetFontStyleName(L"Bold");
    page.Add(L"With a shadow", make(), kWidth, kLineHeight)->SetTextHasShadow(true);
    page.Add(L"Own colour", make(), kWidth, kLineHeight)->SetCustomTextColor(kAccent);
    page.Add(L"Shortened", make(kParagraph), kWidth, kLineHeight);

    page.NewRow();
    const auto addOnPanel = [&](const UTF16String& caption, const UTF16String& text) {
        constexpr float kPadding = 6, kPanelHeight = 56;
        const auto panel = page.Add(caption, MakePanel(), kColumnWidth, kPanelHeight);
        return Place(*panel, make(text), panel->UI_GetLocalRectF().Deflated(kPadding));
    };
    addOnPanel(L"Left", L"Opacity:");
    addOnPanel(L"Centred", L"Opacity:")->SetAlignment(ControlAlignment::Center);
    addOnPanel(L"Right", L"Opacity:")->SetAlignment(ControlAlignment::End);
    addOnPanel(L"Wrapped", kParagraph)->SetIsMultiline(true);
}

void AddImagesAndDividers(Page& page)
{
    constexpr float kSize = 48, kThickness = 2, kLength = 96;
    page.BeginSection(L"Static images and dividers");
    const auto make = [&] {
        const auto image = MakeRef<UI_StaticImage>();
        image->SetImageSupplyFunction(SupplyLibraryPicture("SP_Info_Xl_N"));
        return Watch(page, image, L"Static image");
    };
    AddStates(page, L"Image", kSize, kSize, make);
    page.Add(L"Alpha 0.25", make(), kSize, kSize)->SetAlpha(0.25f);
    AddStates(page, L"Divider", kLength, kThickness, [] { return MakeRef<UI_Divider>(); });
    page.Add(L"Vertical", MakeRef<UI_Divider>(), kThickness, kSize);
}

/// A box around one line of text, with the header in its frame.
UI_OutlineBoxPtr MakeOutlineBox(const UI_SubViewPtr& header, const UI_StaticTextPtr& content, const PointF& size)
{
    constexpr RectF kHeaderFrame{12, 0, 62, kLineHeight};
    const auto box = MakeRef<UI_OutlineBox>();
    box->UI_SetLocalRectF({PointF(), size});
    box->SetInset(0, kLineHeight / 2, 0, 0);
    box->SetClipRectForHeaderView(Place(*box, header, kHeaderFrame));
    box->SetHeaderViewForMouseEvents(header);
    Place(*box, content, {kHeaderFrame.x, 1.5f * kLineHeight, size.x - 2 * kHeaderFrame.x, kLineHeight});
    return box;
}

void AddOutlineBoxes(Page& page)
{
    constexpr PointF kSize{kColumnWidth, 56};
    page.BeginSection(L"Outline boxes", L"The check box enables what is in its box.");
    AddStates(page, L"Label as header", kSize.x, kSize.y,
              [&] { return MakeOutlineBox(MakeText(L"Page setup"), MakeText(L"A4, upright"), kSize); });

    const auto header = Watch(
        page, MakeRef<UI_Checkbox>(), L"Shadow",
        [](const UI_Checkbox& sender) {
            return std::array{L"unchecked", L"checked", L"mixed"}.at(static_cast<std::size_t>(sender.GetValue()));
        },
        /*interactive=*/false);
    header->SetText(L"Shadow");
    header->SetChecked(true);
    const auto content = MakeText(L"4 pixels, soft");
    header->NotifyWhenChanged(
        HoldListener(page.GetHeldFunctions(), [header, content] { content->SetDisabled(!header->IsChecked()); }));
    page.Add(L"Check box as header, rounded", MakeOutlineBox(header, content, kSize), kSize.x, kSize.y)
        ->SetCornerRadius(5);
}

UI_TextCrawlPtr MakeCrawl()
{
    const auto crawl = MakeRef<UI_TextCrawl>();
    crawl->SetCrawlText(kCredits);
    crawl->SetTextColorID(kColorText);
    return crawl;
}

void AddCrawls(Page& page)
{
    constexpr float kHeight = 120;
    page.BeginSection(L"Text crawls");
    AddStates(page, L"Fades, and starts again", kColumnWidth, kHeight, [] {
        const auto crawl = MakeCrawl();
        crawl->SetFadeInOutDistance(20);
        crawl->SetPauseBeforeStart(1);
        crawl->SetPauseBeforeRestart(1);
        return crawl;
    });

    const auto once = page.Add(L"Rises once, and stays", MakeCrawl(), kColumnWidth, kHeight);
    once->SetInitialOffset(kHeight / 2);
    once->SetPauseBeforeRestart(UI_TextCrawl::kNoRestart);
}

void Build(Page& page)
{
    AddTexts(page);
    AddImagesAndDividers(page);
    AddOutlineBoxes(page);
    AddCrawls(page);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"labels", L"Texts, images and frames that only show something",
                       Build};

} // namespace
} // namespace gallery
