/*
 * Works out which settings fields differ or get copied by walking the key table and using each
 * key's member pointer, so no field is named by hand. sameValue and copyValue pick the member
 * through the variant; between and applyEdits go through settingKeys() in writing order and
 * collect each differing field once, and keys() turns the collected fields back into key names. A
 * key whose field is monostate always counts as unchanged and is never copied.
 */
#include "core/session/settingschange.h"

namespace Pictora {

namespace {

// Reads the same member of both objects; the monostate alternative always compares equal, so such
// a key never enters a change.
bool sameValue(const SettingKey::Field &field, const Settings &a, const Settings &b)
{
    return std::visit(
        [&](auto member) {
            if constexpr (std::is_same_v<decltype(member), std::monostate>)
                return true;
            else
                return a.*member == b.*member;
        },
        field);
}

void copyValue(const SettingKey::Field &field, Settings &to, const Settings &from)
{
    std::visit(
        [&](auto member) {
            if constexpr (!std::is_same_v<decltype(member), std::monostate>)
                to.*member = from.*member;
        },
        field);
}

}  // namespace

SettingsChange SettingsChange::between(const Settings &before, const Settings &after)
{
    SettingsChange change;
    for (const SettingKey &key : settingKeys()) {
        // One field can be named by more than one key; the contains check keeps it in the list
        // once.
        if (!sameValue(key.field, before, after) && !change.m_fields.contains(key.field))
            change.m_fields.append(key.field);
    }
    return change;
}

SettingsChange SettingsChange::applyEdits(Settings &settings, const Settings &opened, const Settings &edited)
{
    SettingsChange change;
    for (const SettingKey &key : settingKeys()) {
        // Skips a key the editor left alone (opened equals edited), so a value the run changed
        // meanwhile survives, and a key settings already holds, so it is not reported; opened
        // Scale 5, edited 5, settings 7 keeps 7.
        if (sameValue(key.field, opened, edited) || sameValue(key.field, settings, edited))
            continue;
        copyValue(key.field, settings, edited);
        if (!change.m_fields.contains(key.field))
            change.m_fields.append(key.field);
    }
    return change;
}

QStringList SettingsChange::keys() const
{
    QStringList names;
    for (const SettingKey &key : settingKeys()) {
        // One key name can appear in more than one entry of the table; it is listed once, at its
        // first place.
        if (!std::holds_alternative<std::monostate>(key.field) && m_fields.contains(key.field)
            && !names.contains(QString::fromUtf16(key.key)))
            names.append(QString::fromUtf16(key.key));
    }
    return names;
}

}  // namespace Pictora
