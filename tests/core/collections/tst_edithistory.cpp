/*
 * Tests the undo history of edits to favourite collections and user sets, running each edit
 * against real Favorites and UserSets objects built from a short text form. State parses that text
 * into both lists and writes them back, so every check compares plain strings before and after an
 * edit. Edits enter either through perform, which applies and records them, or through record,
 * after the lists' own functions have already changed the lists. Undo and redo then reverse or
 * reapply the newest edit against whatever lists are passed in. Cases cover refused edits, dropped
 * redo, the size cap and lists changed outside the history.
 */
#include "core/collections/edithistory.h"
#include "core/collections/favorites.h"
#include "core/collections/usersets.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Registers CollectionEdit with the meta-type system so the data-driven tests can hold it in a
// column and QFETCH it back.
Q_DECLARE_METATYPE(Pictora::CollectionEdit)

namespace {

using List = CollectionEdit::List;

// Lists written as "Моя:A,B;Вторая:" — a name, its entries; lists apart by ";".
QList<QPair<QString, QStringList>> parseLists(const QString &text)
{
    QList<QPair<QString, QStringList>> lists;
    // Empty parts are skipped, so an empty or null string yields no lists at all, while "Моя:"
    // yields one list with no entries; "Моя:X,Y;Вторая:" gives (Моя, [X, Y]) and (Вторая, []).
    for (const QString &part : text.split(u';', Qt::SkipEmptyParts)) {
        // Section 1 with no end runs to the end of the part, so only the first colon separates the
        // name from its entries.
        const QString entries = part.section(u':', 1);
        lists.append({part.section(u':', 0, 0), entries.split(u',', Qt::SkipEmptyParts)});
    }
    return lists;
}

// The inverse of parseLists: an empty list still writes its name and colon, so "Вторая:"
// round-trips, and no lists give an empty string.
QString writeLists(const QList<QPair<QString, QStringList>> &lists)
{
    QStringList parts;
    for (const auto &[name, entries] : lists)
        parts.append(name + u':' + entries.join(u','));
    return parts.join(u';');
}

// Holds one Favorites and one UserSets, filled from the text form and read back into it, so a test
// can state the lists before and after an edit as strings.
struct State {
    Favorites favorites;
    UserSets userSets;

    State(const QString &favoriteText, const QString &userText)
    {
        QList<FavoriteCollection> collections;
        for (const auto &[name, entries] : parseLists(favoriteText))
            collections.append({name, entries});
        // Favorites is filled in one replace call with the whole list, while user sets are
        // appended straight to the public sets member.
        favorites.replace(collections);
        for (const auto &[name, entries] : parseLists(userText))
            userSets.sets.append({name, entries});
    }
    QString favoriteText() const
    {
        QList<QPair<QString, QStringList>> lists;
        for (const FavoriteCollection &c : favorites.collections())
            lists.append({c.name, c.cards});
        return writeLists(lists);
    }
    QString userText() const
    {
        QList<QPair<QString, QStringList>> lists;
        for (const UserSet &set : userSets.sets)
            lists.append({set.name, set.paths});
        return writeLists(lists);
    }
};

}  // namespace

// The undo history of the edits of favourite collections and my sets.
class TestEditHistory : public QObject
{
    Q_OBJECT

private slots:
    void undoRedo_data();
    void undoRedo();
    void refused_data();
    void refused();
    void sequenceOfRealEdits();
    void newEditDropsRedo();
    void listsReplacedBehindItsBack_data();
    void listsReplacedBehindItsBack();
    void oldestForgotten();
    void emptyHistory();
};

void TestEditHistory::undoRedo_data()
{
    QTest::addColumn<QString>("favoritesBefore");
    QTest::addColumn<QString>("setsBefore");
    QTest::addColumn<CollectionEdit>("edit");
    QTest::addColumn<QString>("favoritesAfter");
    QTest::addColumn<QString>("setsAfter");
    QTest::addColumn<QString>("text");

    // Backslashes in picture paths pass through the text form untouched, since only ';', ',' and
    // ':' act as separators.
    const QString sets = u"Сет:A\\1.JPG,B\\2.JPG,C\\3.JPG"_s;
    QTest::newRow("card added") << u"Моя:X,Y;Вторая:Z"_s << sets
                                << CollectionEdit::added(List::Favorite, 0, u"Моя"_s, {u"W"_s})
                                << u"Моя:X,Y,W;Вторая:Z"_s << sets << u"добавление в «Моя»"_s;
    QTest::newRow("rare cards added") << u"Моя:X;Вторая:Z"_s << sets
                                      << CollectionEdit::added(List::Favorite, 1, u"Вторая"_s, {u"R1"_s, u"R2"_s})
                                      << u"Моя:X;Вторая:Z,R1,R2"_s << sets << u"добавление в «Вторая»"_s;
    QTest::newRow("first card removed") << u"Моя:X,Y,Z"_s << sets
                                        << CollectionEdit::removed(List::Favorite, 0, u"Моя"_s, 0, u"X"_s)
                                        << u"Моя:Y,Z"_s << sets << u"удаление из «Моя»"_s;
    QTest::newRow("last card removed") << u"Моя:X,Y,Z"_s << sets
                                       << CollectionEdit::removed(List::Favorite, 0, u"Моя"_s, 2, u"Z"_s)
                                       << u"Моя:X,Y"_s << sets << u"удаление из «Моя»"_s;
    QTest::newRow("collection cleared") << u"Моя:X,Y,Z;Вторая:Q"_s << sets
                                        << CollectionEdit::cleared(List::Favorite, 0, u"Моя"_s, {u"X"_s, u"Y"_s, u"Z"_s})
                                        << u"Моя:;Вторая:Q"_s << sets << u"очистка «Моя»"_s;
    // A move takes the entry out of its old place and puts it at the new index: from X,Y,Z,W, W
    // leaves index 3 and lands at 1, giving X,W,Y,Z.
    QTest::newRow("card moved back") << u"Моя:X,Y,Z,W"_s << sets
                                     << CollectionEdit::moved(List::Favorite, 0, u"Моя"_s, 3, 1, u"W"_s)
                                     << u"Моя:X,W,Y,Z"_s << sets << u"перестановка в «Моя»"_s;
    // The target index counts places in the list after removal: X leaves index 0, leaving Y,Z,W,
    // and is inserted at 2, giving Y,Z,X,W.
    QTest::newRow("card moved on") << u"Моя:X,Y,Z,W"_s << sets
                                   << CollectionEdit::moved(List::Favorite, 0, u"Моя"_s, 0, 2, u"X"_s)
                                   << u"Моя:Y,Z,X,W"_s << sets << u"перестановка в «Моя»"_s;
    // A new list is created at the index equal to the current count, here 1 after the single
    // collection, and starts empty.
    QTest::newRow("new collection") << u"Моя:X"_s << sets
                                    << CollectionEdit::created(List::Favorite, 1, u"Обмен"_s)
                                    << u"Моя:X;Обмен:"_s << sets << u"новая коллекция «Обмен»"_s;

    const QString favorites = u"Избранное:X"_s;
    QTest::newRow("pictures added") << favorites << u"Сет:A.JPG;Другой:"_s
                                    << CollectionEdit::added(List::UserSet, 1, u"Другой"_s, {u"B.JPG"_s, u"C.JPG"_s})
                                    << favorites << u"Сет:A.JPG;Другой:B.JPG,C.JPG"_s << u"добавление в «Другой»"_s;
    QTest::newRow("picture removed") << favorites << sets
                                     << CollectionEdit::removed(List::UserSet, 0, u"Сет"_s, 1, u"B\\2.JPG"_s)
                                     << favorites << u"Сет:A\\1.JPG,C\\3.JPG"_s << u"удаление из «Сет»"_s;
    QTest::newRow("set cleared") << favorites << sets
                                 << CollectionEdit::cleared(List::UserSet, 0, u"Сет"_s,
                                                            {u"A\\1.JPG"_s, u"B\\2.JPG"_s, u"C\\3.JPG"_s})
                                 << favorites << u"Сет:"_s << u"очистка «Сет»"_s;
    QTest::newRow("picture moved") << favorites << sets
                                   << CollectionEdit::moved(List::UserSet, 0, u"Сет"_s, 2, 0, u"C\\3.JPG"_s)
                                   << favorites << u"Сет:C\\3.JPG,A\\1.JPG,B\\2.JPG"_s << u"перестановка в «Сет»"_s;
    QTest::newRow("new set") << favorites << sets << CollectionEdit::created(List::UserSet, 1, u"Лишние"_s)
                             << favorites << sets + u";Лишние:"_s << u"новый сет «Лишние»"_s;
    // A null string parses to no sets, so the first set goes in at index 0.
    QTest::newRow("first set") << favorites << QString() << CollectionEdit::created(List::UserSet, 0, u"Первый"_s)
                               << favorites << u"Первый:"_s << u"новый сет «Первый»"_s;
}

// Each edit made, taken back to the lists as they were, and made again; the entries name it.
void TestEditHistory::undoRedo()
{
    QFETCH(QString, favoritesBefore);
    QFETCH(QString, setsBefore);
    QFETCH(CollectionEdit, edit);
    QFETCH(QString, favoritesAfter);
    QFETCH(QString, setsAfter);
    QFETCH(QString, text);

    // Each row starts from fresh lists and an empty history, so the single undo below empties the
    // history.
    State state(favoritesBefore, setsBefore);
    EditHistory history;
    QVERIFY(history.perform(edit, state.favorites, state.userSets));
    QCOMPARE(state.favoriteText(), favoritesAfter);
    QCOMPARE(state.userText(), setsAfter);
    QCOMPARE(history.undoText(), u"Отменить: "_s + text);
    QVERIFY(!history.canRedo());

    // undo and redo hand back the edit they applied, wrapped in an optional, which is compared
    // with the one performed; after the undo nothing is left to undo and the redo label names the
    // edit.
    QCOMPARE(history.undo(state.favorites, state.userSets), std::optional<CollectionEdit>(edit));
    QCOMPARE(state.favoriteText(), favoritesBefore);
    QCOMPARE(state.userText(), setsBefore);
    QVERIFY(!history.canUndo());
    QCOMPARE(history.redoText(), u"Повторить: "_s + text);

    QCOMPARE(history.redo(state.favorites, state.userSets), std::optional<CollectionEdit>(edit));
    QCOMPARE(state.favoriteText(), favoritesAfter);
    QCOMPARE(state.userText(), setsAfter);

    // A second undo after the redo checks that the edit can be taken back more than once.
    QVERIFY(history.undo(state.favorites, state.userSets));
    QCOMPARE(state.favoriteText(), favoritesBefore);
    QCOMPARE(state.userText(), setsBefore);
}

void TestEditHistory::refused_data()
{
    QTest::addColumn<CollectionEdit>("edit");
    // All rows run against Моя:X,Y and Сет:A.JPG, so collection index 2 and set index 1 do not
    // exist.
    QTest::newRow("no such collection") << CollectionEdit::added(List::Favorite, 2, u"Нет"_s, {u"W"_s});
    QTest::newRow("no such set") << CollectionEdit::removed(List::UserSet, 1, u"Нет"_s, 0, u"A.JPG"_s);
    // Index 0 holds Моя, not Другая, so a name mismatch alone is enough to refuse.
    QTest::newRow("another name at the index") << CollectionEdit::added(List::Favorite, 0, u"Другая"_s, {u"W"_s});
    // Place 0 holds X, and place 2 is past the two cards.
    QTest::newRow("another card at the place") << CollectionEdit::removed(List::Favorite, 0, u"Моя"_s, 0, u"Y"_s);
    QTest::newRow("place past the end") << CollectionEdit::removed(List::Favorite, 0, u"Моя"_s, 2, u"X"_s);
    // A clear must name the whole list as it stands, X,Y, not just part of it.
    QTest::newRow("cleared list not as it is") << CollectionEdit::cleared(List::Favorite, 0, u"Моя"_s, {u"X"_s});
    // Сет holds one picture, so index 1 is past its end.
    QTest::newRow("move past the end") << CollectionEdit::moved(List::UserSet, 0, u"Сет"_s, 0, 1, u"A.JPG"_s);
    // A new collection has to go at index 1, after Моя, not at 0.
    QTest::newRow("new one not at the end") << CollectionEdit::created(List::Favorite, 0, u"Ещё"_s);
}

// An edit that does not fit the lists changes nothing and is not recorded.
void TestEditHistory::refused()
{
    QFETCH(CollectionEdit, edit);
    State state(u"Моя:X,Y"_s, u"Сет:A.JPG"_s);
    EditHistory history;
    // perform signals a refusal by returning false; the lists stay unchanged and the history stays
    // empty.
    QVERIFY(!history.perform(edit, state.favorites, state.userSets));
    QCOMPARE(state.favoriteText(), u"Моя:X,Y"_s);
    QCOMPARE(state.userText(), u"Сет:A.JPG"_s);
    QVERIFY(!history.canUndo());
}

// The edits made by the lists' own functions, recorded as the window records them, all taken
// back in reverse order and made again.
void TestEditHistory::sequenceOfRealEdits()
{
    State state(u"Моя:X,Y,Z;Обмен:"_s, u"Сет:A.JPG,B.JPG"_s);
    // The before texts are read back through the lists rather than copied from the input, so both
    // sides of the final comparison use the same form.
    const QString favoritesBefore = state.favoriteText();
    const QString setsBefore = state.userText();
    EditHistory history;

    state.favorites.add(1, u"Q"_s);
    history.record(CollectionEdit::added(List::Favorite, 1, u"Обмен"_s, {u"Q"_s}));
    // remove returns the place the card had, here 1, and that place goes into the recorded edit so
    // undo can put Y back where it was.
    const int removedAt = state.favorites.remove(0, u"Y"_s);
    history.record(CollectionEdit::removed(List::Favorite, 0, u"Моя"_s, removedAt, u"Y"_s));
    int from = -1;
    int to = -1;
    // move reports the indices it used through from and to; Моя goes from X,Z to Z,X, and the
    // recorded edit reuses those values.
    QVERIFY(state.favorites.move(0, u"Z"_s, u"X"_s, &from, &to));
    history.record(CollectionEdit::moved(List::Favorite, 0, u"Моя"_s, from, to, u"Z"_s));
    // movePicture(0, 1, 0) takes B.JPG from place 1 of the first set to place 0, which is the move
    // recorded next.
    QVERIFY(state.userSets.movePicture(0, 1, 0));
    history.record(CollectionEdit::moved(List::UserSet, 0, u"Сет"_s, 1, 0, u"B.JPG"_s));
    // The paths are copied before clear, because the recorded clear must carry every entry it
    // removed for undo to restore them.
    const QStringList paths = state.userSets.sets.at(0).paths;
    state.userSets.clear(0);
    history.record(CollectionEdit::cleared(List::UserSet, 0, u"Сет"_s, paths));
    // record does not touch the lists, so each change is made first and the matching edit is
    // recorded after it.
    state.userSets.sets.append({u"Новый"_s, {}});
    history.record(CollectionEdit::created(List::UserSet, 1, u"Новый"_s));
    const QString favoritesAfter = state.favoriteText();
    const QString setsAfter = state.userText();
    QCOMPARE(favoritesAfter, u"Моя:Z,X;Обмен:Q"_s);
    QCOMPARE(setsAfter, u"Сет:;Новый:"_s);

    // Undo labels come out newest first, the reverse of the order the edits were recorded.
    const QStringList undone = {u"новый сет «Новый»"_s,    u"очистка «Сет»"_s,    u"перестановка в «Сет»"_s,
                                u"перестановка в «Моя»"_s, u"удаление из «Моя»"_s, u"добавление в «Обмен»"_s};
    for (const QString &text : undone) {
        QCOMPARE(history.undoText(), u"Отменить: "_s + text);
        QVERIFY(history.undo(state.favorites, state.userSets));
    }
    QVERIFY(!history.canUndo());
    QCOMPARE(state.favoriteText(), favoritesBefore);
    QCOMPARE(state.userText(), setsBefore);

    // Redo walks the same labels oldest first and ends with the lists as they were after all six
    // edits.
    for (auto it = undone.crbegin(); it != undone.crend(); ++it) {
        QCOMPARE(history.redoText(), u"Повторить: "_s + *it);
        QVERIFY(history.redo(state.favorites, state.userSets));
    }
    QVERIFY(!history.canRedo());
    QCOMPARE(state.favoriteText(), favoritesAfter);
    QCOMPARE(state.userText(), setsAfter);
}

// After X and Y are added and Y is undone, adding Z must discard the undone Y: the history then
// holds X and Z, two edits, and undoing both empties Моя.
void TestEditHistory::newEditDropsRedo()
{
    State state(u"Моя:"_s, QString());
    EditHistory history;
    QVERIFY(history.perform(CollectionEdit::added(List::Favorite, 0, u"Моя"_s, {u"X"_s}), state.favorites,
                            state.userSets));
    QVERIFY(history.perform(CollectionEdit::added(List::Favorite, 0, u"Моя"_s, {u"Y"_s}), state.favorites,
                            state.userSets));
    QVERIFY(history.undo(state.favorites, state.userSets));
    QVERIFY(history.canRedo());
    QVERIFY(history.perform(CollectionEdit::added(List::Favorite, 0, u"Моя"_s, {u"Z"_s}), state.favorites,
                            state.userSets));
    QVERIFY(!history.canRedo());
    QCOMPARE(history.size(), 2);
    QCOMPARE(state.favoriteText(), u"Моя:X,Z"_s);
    QVERIFY(history.undo(state.favorites, state.userSets));
    QVERIFY(history.undo(state.favorites, state.userSets));
    QCOMPARE(state.favoriteText(), u"Моя:"_s);
}

// Every row first adds V to Моя, then performs its own edit on Моя:X,Y;Вторая: and Сет:A.JPG, so
// its own edit is the newest one and is checked against the replaced lists.
void TestEditHistory::listsReplacedBehindItsBack_data()
{
    QTest::addColumn<CollectionEdit>("edit");
    QTest::addColumn<QString>("replacedFavorites");
    QTest::addColumn<QString>("replacedSets");
    // Моя no longer ends with W, so the add cannot be reversed.
    QTest::newRow("added card gone") << CollectionEdit::added(List::Favorite, 0, u"Моя"_s, {u"W"_s})
                                     << u"Моя:X,Y"_s << u"Сет:A.JPG"_s;
    QTest::newRow("collection gone") << CollectionEdit::added(List::Favorite, 1, u"Вторая"_s, {u"W"_s})
                                     << u"Моя:X,Y"_s << u"Сет:A.JPG"_s;
    // The collection created at index 2 is no longer empty.
    QTest::newRow("new collection filled") << CollectionEdit::created(List::Favorite, 2, u"Новая"_s)
                                           << u"Моя:X,Y;Вторая:;Новая:Q"_s << u"Сет:A.JPG"_s;
    QTest::newRow("new set renamed") << CollectionEdit::created(List::UserSet, 1, u"Новый"_s) << u"Моя:X,Y"_s
                                     << u"Сет:A.JPG;Другой:"_s;
    // W is in the collection at index 1, but that collection is now named Третья, so the name
    // alone makes undo fail, even though V from the earlier edit is still in place.
    QTest::newRow("collection renamed") << CollectionEdit::added(List::Favorite, 1, u"Вторая"_s, {u"W"_s})
                                        << u"Моя:X,Y,V;Третья:W"_s << u"Сет:A.JPG"_s;
    // The cleared set now holds B.JPG instead of being empty.
    QTest::newRow("cleared set filled") << CollectionEdit::cleared(List::UserSet, 0, u"Сет"_s, {u"A.JPG"_s})
                                        << u"Моя:X,Y"_s << u"Сет:B.JPG"_s;
}

// Lists changed without the history (as a settings dialog would) are left as they are, and
// nothing is left to undo.
void TestEditHistory::listsReplacedBehindItsBack()
{
    QFETCH(CollectionEdit, edit);
    QFETCH(QString, replacedFavorites);
    QFETCH(QString, replacedSets);
    State state(u"Моя:X,Y;Вторая:"_s, u"Сет:A.JPG"_s);
    EditHistory history;
    QVERIFY(history.perform(CollectionEdit::added(List::Favorite, 0, u"Моя"_s, {u"V"_s}), state.favorites,
                            state.userSets));
    QVERIFY(history.perform(edit, state.favorites, state.userSets));

    State replaced(replacedFavorites, replacedSets);
    // undo fails without touching the replaced lists, and the whole history is then gone, the
    // earlier add of V included, leaving the bare undo label.
    QVERIFY(!history.undo(replaced.favorites, replaced.userSets));
    QCOMPARE(replaced.favoriteText(), replacedFavorites);
    QCOMPARE(replaced.userText(), replacedSets);
    QVERIFY(!history.canUndo());
    QVERIFY(!history.canRedo());
    QCOMPARE(history.undoText(), u"Отменить"_s);
}

void TestEditHistory::oldestForgotten()
{
    State state(u"Моя:"_s, QString());
    EditHistory history;
    // Five more edits than the cap are made, each adding the next number to Моя.
    const int made = EditHistory::MaxEdits + 5;
    for (int i = 0; i < made; ++i)
        QVERIFY(history.perform(CollectionEdit::added(List::Favorite, 0, u"Моя"_s, {QString::number(i)}),
                                state.favorites, state.userSets));
    QCOMPARE(history.size(), EditHistory::MaxEdits);
    int undone = 0;
    while (history.undo(state.favorites, state.userSets))
        ++undone;
    QCOMPARE(undone, EditHistory::MaxEdits);
    // Undoing all kept edits takes back every add but the oldest five, so cards 0 to 4 stay: edits
    // dropped by the cap are forgotten, not undone.
    QCOMPARE(state.favorites.cards(0), QStringList({u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
}

void TestEditHistory::emptyHistory()
{
    State state(u"Моя:X"_s, QString());
    EditHistory history;
    // With no edits the labels have no suffix, and undo and redo both return no edit.
    QCOMPARE(history.undoText(), u"Отменить"_s);
    QCOMPARE(history.redoText(), u"Повторить"_s);
    QVERIFY(!history.undo(state.favorites, state.userSets));
    QVERIFY(!history.redo(state.favorites, state.userSets));
    // record stores the edit without applying it and clear drops it again, so Моя still holds just
    // X and nothing can be undone.
    history.record(CollectionEdit::added(List::Favorite, 0, u"Моя"_s, {u"X"_s}));
    history.clear();
    QVERIFY(!history.canUndo());
    QCOMPARE(state.favoriteText(), u"Моя:X"_s);
}

// Runs the tests with a core application only, with no GUI.
QTEST_GUILESS_MAIN(TestEditHistory)
#include "tst_edithistory.moc"
