#include "frame/Controls.h"
#include "pages/ControlsContainerDemo.h"

#include <qelui/archive/base/UI_NodeArchive.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/core/text/TextUtils.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>
#include <qelui/ui/node/UI_NodeManager.h>

namespace gallery {
namespace {

// The form's archive is among the gallery's own resources, written by hand. Nodes of classes that have no adapter
// are left out of the built form.
constexpr wchar_t kFormArchive[] = L"ArchiveForm";
constexpr PointF kFormSize{344, 328};
constexpr float kTextWidth = 300;
constexpr float kLabelHeight = 22;

/// The archive's text, with the line ends that a native field shows.
StdString ReadFormArchive()
{
    const utility::OS_ResourceManager resources(GetModuleHandleW(nullptr));
    utility::ResourceManager::Bytes bytes;
    resources.GetBinary(kFormArchive, utility::kResourceTypeXML, &bytes);
    return {bytes.begin(), bytes.end()};
}

/// What the page keeps of the built form: the archive that built it, whose tags give the form's nodes their
/// entries, and the text of the form as first written.
struct BuiltForm {
    UI_NodeArchivePtr archive;
    StdString firstWriting;
};

/// How many node descriptions a list holds, at any depth.
std::size_t CountDescriptions(const qelcore::proplist::PropList& list)
{
    std::size_t count = list.HasKey("adapter") && list.HasKey("sections") ? 1 : 0;
    for (const auto& [key, value] : list.GetEntries()) {
        if (const auto* subList = std::get_if<qelcore::proplist::PropList::SubList>(&value))
            count += CountDescriptions(subList->Get());
    }
    return count;
}

StdString WriteForm(const UI_NodeArchive& built)
{
    const auto archive = MakeRef<UI_NodeArchive>();
    archive->BuildFromRootNode(*built.NodeBegin());
    return archive->GetAsXML();
}

void AddForm(Page& page)
{
    page.BeginSection(L"A form from an archive",
                      L"The form is built from the archive beside it. Change the form, then write it again.");
    const StdString text = ReadFormArchive();
    auto& form = page.Keep<BuiltForm>();
    form.archive = MakeRef<UI_NodeArchive>(UI_NodeManager::GetConst()->GetOSDrawSupplier(), /*noAutoLayout=*/false);
    UI_NodeIDMap ids;
    form.archive->BuildFromXML(text, ids);

    const auto panel = page.Add(L"Built form", MakePanel(), kFormSize.x, kFormSize.y);
    if (const UI_NodePtr root = form.archive->GetRootNode()) {
        panel->ChildPushBack(root);
        root->UI_Show(true);
        form.firstWriting = WriteForm(*form.archive);
    }

    UTF16String shown = UTF8to16(text);
    qelcore::utility::ConvertLineEndings(qelcore::utility::LineEnding::CRLF, shown);
    const auto source =
        MakeRef<UI_TextEdit>(kEditMultiLine | kEditHorizontalScrollBar | kEditVerticalScrollBar | kEditReadOnly);
    source->SetValue(shown);
    page.Add(L"Its archive", source, kTextWidth, kFormSize.y);

    page.NewRow();
    page.AddAction(L"Write the form again", [&form, &page] {
        if (form.archive->NodeBegin() == form.archive->NodeEnd()) {
            page.Report(L"Nothing was built");
            return;
        }
        const StdString again = WriteForm(*form.archive);
        page.Report(again == form.firstWriting
                        ? L"The text is unchanged (" + ToText(static_cast<double>(again.size())) + L" bytes)"
                        : L"The text has changed since the form was built");
    });
    // Descriptions of classes without an adapter are left out, with all below them.
    const auto built = static_cast<double>(std::distance(form.archive->NodeBegin(), form.archive->NodeEnd()));
    qelcore::proplist::PropList described;
    qelcore::proplist::utils::ReadPropList(text, described);
    const UTF16String count = L"Built " + ToText(built) + L" of the archive's " +
                              ToText(static_cast<double>(CountDescriptions(described))) + L" nodes";
    page.Add({}, MakeLabel(count), TextWidth(count), kLabelHeight);
}

void Build(Page& page)
{
    AddForm(page);
    AddControlsContainerDemo(page, L"Controls to rearrange");
}

const PageEntry kEntry{PageEntry::Group::Layout, L"archives", L"A form built from an archive and written again; controls to rearrange, save and restore",
                       Build};

} // namespace
} // namespace gallery
