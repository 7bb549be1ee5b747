#pragma once

#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/drawing/theme/UI_Color.h>
#include <qelui/platform/Types.h>

namespace qelui::controls {

/// Bits by which a kind of control describes itself to hosts. The library only stores them.
using TextControlFlags = Flags<unsigned char>;

/// A further base of every control that shows text: its typographic settings. A control overrides those that it
/// supports; the others ignore their setter and answer the default theme's font, whole and aligned to the left.
class QELUI_API UI_TextControlBase {
public:
    UI_TextControlBase() = default;
    /// `flags` are the host's own bits, stored only.
    explicit UI_TextControlBase(TextControlFlags flags) : mFlags(flags) {}
    UI_TextControlBase(const UI_TextControlBase&) = default;
    UI_TextControlBase& operator=(const UI_TextControlBase&) = default;
    virtual ~UI_TextControlBase() = default;

    /// Replaces the shown text; ignored by a control without a label.
    virtual void SetLabelText(const UTF16String& text) {}
    /// The shown text, without mnemonic markers.
    virtual UTF16String GetLabelText() const = 0;
    /// In the control's coordinates.
    virtual RectF GetLabelTextRect() const = 0;
    /// The y of the label's baseline; 0 without a supplier.
    virtual float GetTextBaseline(const limner::SupplierInterface* supplier) const;

    /// The size of the font of GetFontSizeId in the current theme, in points.
    virtual float GetFontSize() const;
    /// Chooses the theme font whose size is used.
    virtual void SetFontSizeId(std::size_t fontID);
    /// The theme font whose size the control uses; the controls' font at first.
    virtual std::size_t GetFontSizeId() const { return mFontSizeId; }

    /// Ignored unless the control supports a font of its own.
    virtual void SetFontName(const UTF16String& name) {}
    /// The family of the default theme's controls' font, unless the control has its own.
    virtual UTF16String GetFontName() const;
    /// Ignored unless the control supports a style of its own.
    virtual void SetFontStyleName(const UTF16String& name) {}
    /// The style's name; empty for the regular style.
    virtual UTF16String GetFontStyleName() const { return {}; }

    /// Ignored unless the control shortens its text.
    virtual void SetTextTruncation(limner::TextTruncation truncation) {}
    /// How the control shortens a text too long for it; None by default.
    virtual limner::TextTruncation GetTextTruncation() const { return limner::TextTruncation::None; }
    /// Ignored unless the control aligns its text.
    virtual void SetTextAlignment(limner::TextAlignment alignment) {}
    /// How the control aligns its text; Left by default.
    virtual limner::TextAlignment GetTextAlignment() const { return limner::TextAlignment::Left; }

    /// The font size id has changed; controls repaint or measure again.
    virtual void TextControlPropertyChanged() {}

    /// How many characters a field asks room for.
    int GetMeasureCharacters() const { return mMeasureCharacters; }
    /// Takes effect at the next measure.
    void SetMeasureCharacters(int count) { mMeasureCharacters = count; }

    /// The host's bits given last; the library only stores them.
    TextControlFlags GetTextControlFlags() const { return mFlags; }
    /// Stores the bits; nothing else changes.
    void SetTextControlFlags(TextControlFlags flags) { mFlags = flags; }

private:
    int mMeasureCharacters = 10;
    TextControlFlags mFlags;
    std::size_t mFontSizeId = ui::kFontUI;
};

/// The typographic part of a text control's drawing record, which derives from this and from a DrawParameters.
class QELUI_API DrawTextControlBaseParameters {
public:
    /// The defaults: the controls' font size, left aligned, not shortened, no font name.
    DrawTextControlBaseParameters();
    /// The control must not be null.
    explicit DrawTextControlBaseParameters(const UI_TextControlBase* control);
    DrawTextControlBaseParameters(const DrawTextControlBaseParameters&) = default;
    DrawTextControlBaseParameters& operator=(const DrawTextControlBaseParameters&) = default;
    virtual ~DrawTextControlBaseParameters() = default;

    /// Resets all but the style name.
    virtual void SetDefaults();

    /// In points.
    virtual void SetFontSize(float size) { mFontSize = size; }
    /// In points.
    virtual float GetFontSize() const { return mFontSize; }
    /// See GetTextAlignment.
    virtual void SetTextAlignment(limner::TextAlignment alignment) { mAlignment = alignment; }
    /// How the painter aligns the text in its rectangle.
    virtual limner::TextAlignment GetTextAlignment() const { return mAlignment; }
    /// See GetTextTruncation.
    virtual void SetTextTruncation(limner::TextTruncation truncation) { mTruncation = truncation; }
    /// How the painter shortens a text too long for its rectangle.
    virtual limner::TextTruncation GetTextTruncation() const { return mTruncation; }
    /// Empty paints in the theme's font.
    virtual void SetFontName(const UTF16String& name) { mFontName = name; }
    /// The font family; empty for the theme's font.
    virtual const UTF16String& GetFontName() const { return mFontName; }
    /// Empty for the regular style.
    virtual void SetFontStyleName(const UTF16String& name) { mFontStyleName = name; }
    /// The style's name; empty for the regular style.
    virtual const UTF16String& GetFontStyleName() const { return mFontStyleName; }

private:
    float mFontSize = 0;
    limner::TextAlignment mAlignment = limner::TextAlignment::Left;
    limner::TextTruncation mTruncation = limner::TextTruncation::None;
    UTF16String mFontName;
    UTF16String mFontStyleName;
};

} // namespace qelui::controls
