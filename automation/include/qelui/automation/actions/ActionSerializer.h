#pragma once

#include <qelui/automation/actions/Action.h>

namespace qelui::automateui {

/// Writes lists of actions to script files and reads them back. It keeps nothing between calls and never raises:
/// a script is outside input, so a missing, unreadable or malformed file gives false and the actions read so far.
class QELUI_API ActionSerializer {
public:
    struct ScriptHeaderData {
        float version = 0;
        StdString creationTime;
        StdString creationOS;
        StdString creationOSVersion;
    };

    /// The header that scripts of this system carry.
    static ScriptHeaderData StandardHeader();

    /// A file that cannot be written is left as it was.
    void Serialize(const ActionList& actions, const UTF16String& path) const;
    void Serialize(const ActionList& actions, const UTF16String& path, const ScriptHeaderData& header) const;

    /// Replaces `actions` by the script's, in order, up to the first event of no known kind.
    bool Deserialize(const UTF16String& path, ActionList& actions, ScriptHeaderData& header) const;
    bool Deserialize(const UTF16String& path, ActionList& actions) const;

    /// The same on a script's property list, for hosts that hold one themselves.
    static bool WriteScript(const ActionList& actions, const ScriptHeaderData& header,
                            qelcore::proplist::PropList& script);
    static bool ReadScript(const qelcore::proplist::PropList& script, ActionList& actions, ScriptHeaderData& header);
};

} // namespace qelui::automateui
