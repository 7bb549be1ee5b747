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
    explicit UI_TextControlBase(TextControlFlags flags) : mFlags(flags) {}
    UI_TextControlBase(const UI_TextControlBase&) = default;
    UI_TextControlBase& operator=(const UI_TextControlBase&) = default;
    virtual ~UI_TextControlBase() = default;

    virtual void SetLabelText(const UTF16String& text) {}
    virtual UTF16String GetLabelText() const = 0;
    /// In the control's coordinates.
    virtual RectF GetLabelTextRect() const = 0;
    /// The y of the label's baseline; 0 without a supplier.
    virtual float GetTextBaseline(const limner::SupplierInterface* supplier) const;

    virtual float GetFontSize() const;
    /// Chooses the theme font whose size is used.
    virtual void SetFontSizeId(std::size_t fontID);
    virtual std::size_t GetFontSizeId() const { return mFontSizeId; }

    virtual void SetFontName(const UTF16String& name) {}
    virtual UTF16String GetFontName() const;
    virtual void SetFontStyleName(const UTF16String& name) {}
    virtual UTF16String GetFontStyleName() const { return {}; }

    virtual void SetTextTruncation(limner::TextTruncation truncation) {}
    virtual limner::TextTruncation GetTextTruncation() const { return limner::TextTruncation::None; }
    virtual void SetTextAlignment(limner::TextAlignment alignment) {}
    virtual limner::TextAlignment GetTextAlignment() const { return limner::TextAlignment::Left; }

    /// The font size id has changed; controls repaint or measure again.
    virtual void TextControlPropertyChanged() {}

    /// How many characters a field asks room for.
    int GetMeasureCharacters() const { return mMeasureCharacters; }
    void SetMeasureCharacters(int count) { mMeasureCharacters = count; }

    TextControlFlags GetTextControlFlags() const { return mFlags; }
    void SetTextControlFlags(TextControlFlags flags) { mFlags = flags; }

private:
    int mMeasureCharacters = 10;
    TextControlFlags mFlags;
    std::size_t mFontSizeId = ui::kFontUI;
};

/// The typographic part of a text control's drawing record, which derives from this and from a DrawParameters.
class QELUI_API DrawTextControlBaseParameters {
public:
    DrawTextControlBaseParameters();
    /// The control must not be null.
    explicit DrawTextControlBaseParameters(const UI_TextControlBase* control);
    DrawTextControlBaseParameters(const DrawTextControlBaseParameters&) = default;
    DrawTextControlBaseParameters& operator=(const DrawTextControlBaseParameters&) = default;
    virtual ~DrawTextControlBaseParameters() = default;

    /// Resets all but the style name.
    virtual void SetDefaults();

    virtual void SetFontSize(float size) { mFontSize = size; }
    virtual float GetFontSize() const { return mFontSize; }
    virtual void SetTextAlignment(limner::TextAlignment alignment) { mAlignment = alignment; }
    virtual limner::TextAlignment GetTextAlignment() const { return mAlignment; }
    virtual void SetTextTruncation(limner::TextTruncation truncation) { mTruncation = truncation; }
    virtual limner::TextTruncation GetTextTruncation() const { return mTruncation; }
    virtual void SetFontName(const UTF16String& name) { mFontName = name; }
    virtual const UTF16String& GetFontName() const { return mFontName; }
    virtual void SetFontStyleName(const UTF16String& name) { mFontStyleName = name; }
    virtual const UTF16String& GetFontStyleName() const { return mFontStyleName; }

private:
    float mFontSize = 0;
    limner::TextAlignment mAlignment = limner::TextAlignment::Left;
    limner::TextTruncation mTruncation = limner::TextTruncation::None;
    UTF16String mFontName;
    UTF16String mFontStyleName;
};

} // namespace qelui::controls
