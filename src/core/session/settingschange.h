#pragma once

#include "core/session/settings.h"

#include <QList>

namespace Pictora {

// What an apply of the settings changed: the keys whose values differ, found through the table of
// keys, so that every part of the window reacts to its own keys and nothing copies them by hand.
class SettingsChange
{
public:
    // The keys whose values differ between before and after.
    static SettingsChange between(const Settings &before, const Settings &after);
    // Takes into settings every value that edited holds apart from opened, the copy the editor
    // started from; a key the editor left alone keeps whatever the run made of it meanwhile.
    // The change is what settings gained.
    static SettingsChange applyEdits(Settings &settings, const Settings &opened, const Settings &edited);

    template <typename T>
    bool has(T Settings::*field) const
    {
        return m_fields.contains(SettingKey::Field(field));
    }
    template <typename... T>
    bool hasAny(T Settings::*...fields) const
    {
        return (has(fields) || ...);
    }
    bool isEmpty() const { return m_fields.isEmpty() && !listsReplaced; }
    // The names of the keys, in the table's order.
    QStringList keys() const;

    // The favourite collections and my sets were replaced by the editor's lists.
    bool listsReplaced = false;
    // Then, for each entry of the new lists, its index in the old ones; -1 for a new entry.
    // Empty when not known.
    QList<int> collectionOrigins;
    QList<int> userSetOrigins;

private:
    QList<SettingKey::Field> m_fields;
};

}  // namespace Pictora
