#pragma once

#include "core/collections/datafile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Pictora {

// One of my sets: a name and the pictures it refers to, each as its path below the collection
// folder, upper-cased, with backslashes ("SUB\\PIC.JPG").
struct UserSet {
    QString name;
    QStringList paths;

    bool operator==(const UserSet &) const = default;
};

// What one add of pictures did, for the confirmation box.
struct UserAddReport {
    int selected = 0;
    int added = 0;
    int wrongPath = 0;
    int wrongSize = 0;
    int alreadyThere = 0;
    int openError = 0;
    int setFull = 0;  // left out because the set reached UserSets::MaxPictures

    // The text of the box "Добавление картинок".
    QString text() const;
};

// My sets and their file User.dat (a record container: the caption, a count-prefixed block of
// names, then one block of paths per set). Pictures are never copied: a set refers to the files
// where they lie inside the collection folder.
class UserSets
{
public:
    // One add never takes a set past this many pictures.
    static constexpr int MaxPictures = 1000;
    // Pictures one set may hold in User.dat; the sets themselves are at most
    // Settings::MaxListEntries, as the settings dialog allows.
    static constexpr int MaxStoredPictures = 100000;
    static constexpr char16_t DefaultCaption[] = u"Мои сеты";
    static constexpr char16_t FileName[] = u"User.dat";

    UserSets();

    QString caption;
    QList<UserSet> sets;

    int count() const { return int(sets.size()); }
    bool isEmpty() const { return sets.isEmpty(); }
    // No new set fits (Settings::MaxListEntries).
    bool isFull() const;
    // The set at the index held into range; nullptr when there are none.
    UserSet *set(int index);
    const UserSet *set(int index) const;
    int clampIndex(int index) const { return sets.isEmpty() ? 0 : qBound(0, index, count() - 1); }

    // The text of User.dat and back. fromLines takes what it can; false, with the cause, when the
    // text is not as the program writes it.
    QStringList toLines() const;
    bool fromLines(const QStringList &lines, QString *cause = nullptr);

    // Loads User.dat. A damaged file leaves what could be read, damageText() tells the user, and
    // the next save first keeps the damaged file aside (User.dat.bad, .bad2, ...); when no copy
    // can be made the file is not replaced.
    void load(const QString &path);
    // error gets the user's text (saveFailureText).
    bool save(const QString &path, QString *error = nullptr);
    bool damaged() const { return m_file.damaged(); }
    QString damageText(bool writable = true) const { return m_file.damageText(writable); }

    // The panel item's hint: present and total pictures by rarity, on three lines broken by CR.
    QString presenceHint(int index, const QString &collectionFolder) const;

    // Adds the chosen files (full paths as the file dialog gives them) to the set: only files
    // inside the collection folder, 126 x 168 pictures, not there yet, and never past
    // MaxPictures.
    UserAddReport addPictures(int index, const QStringList &chosen, const QString &collectionFolder);
    bool removePicture(int index, int position);
    void clear(int index);
    // The entry at from goes to to; those between shift by one toward the vacated place.
    bool movePicture(int index, int from, int to);

    // Collection folder + stored path, as a path of this system.
    static QString fullPath(const QString &collectionFolder, const QString &path);

private:
    UserDataFile m_file;
};

}  // namespace Pictora
