#pragma once

#include <qelui/core/xml/Parser.h>
#include <qelui/drawing/theme/KeyframeThemeEditor.h>

#include <tuple>
#include <vector>

namespace qelui::ui {

/// What a theme description raises when one of its numbers does not convert or does not fit its field.
inline constexpr char kMalformedThemeKey[] =
    "$$$/qelui/ui/Theme/Error/Malformed=The theme description is malformed: \"@0\" of \"@1\" is \"@2\".";

/// Fills a keyframe theme from an XML description, and applies the tracks at the end of the document:
///
///     KeyframeThemeParser handler(*editor);
///     qelcore::xml::Parser(handler).Parse(R"(
///         <Dusk>
///           <ThemeColors>
///             <Theme t="0"><KeyFrame name="277" v="0.15" h="220" s="0.1" a="1" hold="false"/></Theme>
///             <KeyFrame name="277" t="1" v="0.9"/>
///           </ThemeColors>
///           <ThemeFonts><FontSize name="0" scheme="2" size="13"/></ThemeFonts>
///         </Dusk>)");
///
/// "name" is a colour or font id, "t" the theme brightness, and "h", "s", "v" and "a" the colour there. Other elements,
/// and those that lack what they need, are ignored. The first keyframe that a parser meets for a colour replaces that
/// colour's track; later ones, of later documents too, add to it.
///
/// The editor changes only when a document ends well. A document that the XML reader refuses, or that has a number
/// which is not a finite decimal number that its field can hold, leaves the editor and the parser as they were; the
/// latter raises kMalformedThemeKey. A colour id must lie in the palette (below kThemeColorCount), and a font size
/// above 0.
class QELUI_API KeyframeThemeParser : public qelcore::xml::AbstractParseHandler {
public:
    /// The editor must outlive the parser.
    explicit KeyframeThemeParser(KeyframeThemeEditor& editor) : mEditor(editor) {}

    void StartDocument() override;
    void StartElement(const UTF16String& name, const qelcore::xml::Attributes& attributes) override;
    void EndElement(const UTF16String& name) override;
    void EndDocument() override;

private:
    /// What the parser carries from one document to the next.
    struct State {
        float currentKey = 0.0f;
        bool insideTheme = false;
        std::set<std::size_t> seenColors;
    };

    /// What a document asks of the editor, kept until the document has ended well.
    struct Edits {
        std::vector<std::size_t> clearedColors;
        std::vector<std::tuple<std::size_t, float, KeyframeThemeEditor::KeyValue>> keyFrames;
        std::vector<std::tuple<std::size_t, std::size_t, float>> fontSizes;
    };

    void StartTheme(const qelcore::xml::Attributes& attributes);
    void ReadKeyFrame(const qelcore::xml::Attributes& attributes);
    void ReadFontSize(const qelcore::xml::Attributes& attributes);

    KeyframeThemeEditor& mEditor;
    State mState;
    State mStateBefore; ///< As the last document that ended well left it.
    Edits mEdits;
};

} // namespace qelui::ui
