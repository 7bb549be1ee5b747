#pragma once

#include <qelui/automation/actions/Action.h>

namespace qelui::automateui {

/// Writes lists of actions to script files and reads them back. It keeps nothing between calls and never raises:
/// a script is outside input, so a missing, unreadable or malformed file gives false and the actions read so far.
class QELUI_API ActionSerializer {
public:
    /// What a script says of itself before its events. Readers keep it as it stands and compare nothing in it.
    struct ScriptHeaderData {
        float version = 0;           ///< The script format's version; StandardHeader gives the current one.
        StdString creationTime;      ///< Free text; the system writes a fixed placeholder.
        StdString creationOS;        ///< Free text; the system writes a fixed placeholder.
        StdString creationOSVersion; ///< Free text; the system writes a fixed placeholder.
    };

    /// The header that scripts of this system carry.
    static ScriptHeaderData StandardHeader();

    /// A file that cannot be written is left as it was.
    void Serialize(const ActionList& actions, const UTF16String& path) const;
    /// Writes `actions` under `header`, numbered from 1 in order; a null entry leaves an empty event. A file that
    /// cannot be written is left as it was, and nothing is reported.
    void Serialize(const ActionList& actions, const UTF16String& path, const ScriptHeaderData& header) const;

    /// Replaces `actions` by the script's, in order, up to the first event of no known kind.
    bool Deserialize(const UTF16String& path, ActionList& actions, ScriptHeaderData& header) const;
    /// The same, for a caller that does not need the header.
    bool Deserialize(const UTF16String& path, ActionList& actions) const;

    /// The same on a script's property list, for hosts that hold one themselves.
    static bool WriteScript(const ActionList& actions, const ScriptHeaderData& header,
                            qelcore::proplist::PropList& script);
    /// Replaces `actions` and `header` by the script's. False when the header or the event list is missing, or at
    /// the first event of no known kind; `actions` then holds the events before it.
    static bool ReadScript(const qelcore::proplist::PropList& script, ActionList& actions, ScriptHeaderData& header);
};

} // namespace qelui::automateui
