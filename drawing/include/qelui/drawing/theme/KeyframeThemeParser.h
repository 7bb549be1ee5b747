#pragma once

#include <qelui/core/xml/Parser.h>
#include <qelui/drawing/theme/KeyframeThemeEditor.h>

namespace qelui::ui {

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
class QELUI_API KeyframeThemeParser : public qelcore::xml::AbstractParseHandler {
public:
    /// The editor must outlive the parser.
    explicit KeyframeThemeParser(KeyframeThemeEditor& editor) : mEditor(editor) {}

    void StartElement(const UTF16String& name, const qelcore::xml::Attributes& attributes) override;
    void EndElement(const UTF16String& name) override;
    void EndDocument() override;

private:
    void StartTheme(const qelcore::xml::Attributes& attributes);
    void ReadKeyFrame(const qelcore::xml::Attributes& attributes);
    void ReadFontSize(const qelcore::xml::Attributes& attributes);

    KeyframeThemeEditor& mEditor;
    float mCurrentKey = 0.0f;
    bool mInsideTheme = false;
    std::set<std::size_t> mSeenColors;
};

} // namespace qelui::ui
