#pragma once

#include <qelui/ui/node/UI_DragDropHandler.h>

#include <oleidl.h>

namespace qelui::datatransfer {

struct DropEffectPair {
    long own;
    DWORD ole;
};

/// In the order in which they count when a target reports several.
inline constexpr DropEffectPair kDropEffects[] = {
    {ui::kDropEffectCopy, DROPEFFECT_COPY},
    {ui::kDropEffectLink, DROPEFFECT_LINK},
    {ui::kDropEffectMove, DROPEFFECT_MOVE},
};

/// For the set of effects that a source allows.
constexpr DWORD ToOleEffectSet(long effects)
{
    DWORD result = DROPEFFECT_NONE;
    for (const DropEffectPair& pair : kDropEffects) {
        if (effects & pair.own)
            result |= pair.ole;
    }
    return result;
}

/// For the choice of a handler, which counts only when it is exactly one effect.
constexpr DWORD ToOleEffect(long effect)
{
    for (const DropEffectPair& pair : kDropEffects) {
        if (effect == pair.own)
            return pair.ole;
    }
    return DROPEFFECT_NONE;
}

constexpr long FromOleEffect(DWORD effect)
{
    for (const DropEffectPair& pair : kDropEffects) {
        if (effect & pair.ole)
            return pair.own;
    }
    return ui::kDropEffectNone;
}

} // namespace qelui::datatransfer
