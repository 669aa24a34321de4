#include "core/session/settings.h"
#include "core/session/settingschange.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// What an apply of the settings changed: the keys that differ between two copies, the values an
// editor's copy brings into the run's settings, and the keys' names.
class TestSettingsChange : public QObject
{
    Q_OBJECT

private slots:
    void between_data();
    void between();
    void betweenNothing();
    void applyEdits_data();
    void applyEdits();
    void keysInTableOrder();
    void sameNameInTwoSections();
    void listsReplacedAloneIsAChange();
};

namespace {

const SettingKey &keyNamed(const QString &section, const QString &name)
{
    for (const SettingKey &key : settingKeys()) {
        if (QString::fromUtf16(key.section) == section && QString::fromUtf16(key.key) == name)
            return key;
    }
    qFatal("no key %s/%s", qPrintable(section), qPrintable(name));
}

// Gives the key's field a value of its kind that differs for every n: a flag is on for odd n.
void assign(Settings &s, const SettingKey &key, int n)
{
    std::visit(
        [&](auto member) {
            using Member = decltype(member);
            if constexpr (std::is_same_v<Member, bool Settings::*>)
                s.*member = n % 2 == 1;
            else if constexpr (std::is_same_v<Member, int Settings::*>)
                s.*member = 0x100 + n;
            else if constexpr (std::is_same_v<Member, QString Settings::*>)
                s.*member = u"/folder%1/"_s.arg(n);
            else if constexpr (std::is_same_v<Member, QStringList Settings::*>)
                s.*member = QStringList{u"Sets"_s, u"Old/%1"_s.arg(n)};
        },
        key.field);
}

bool sameField(const SettingKey &key, const Settings &a, const Settings &b)
{
    return std::visit(
        [&](auto member) {
            if constexpr (std::is_same_v<decltype(member), std::monostate>)
                return true;
            else
                return a.*member == b.*member;
        },
        key.field);
}

// One key of each kind the dialog edits.
void addKindRows()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::newRow("bool") << u"Setup"_s << u"ShowLog"_s;
    QTest::newRow("int") << u"Setup"_s << u"HSpacing"_s;
    QTest::newRow("colour") << u"NavBar"_s << u"Color1"_s;
    QTest::newRow("text") << u"Setup"_s << u"ProxyAddress"_s;
    QTest::newRow("folder") << u"Setup"_s << u"ScanDir"_s;
    QTest::newRow("folder list") << u"Exclude"_s << u"Count"_s;
    QTest::newRow("window bounds") << u"Window"_s << u"Width"_s;
}

}  // namespace

void TestSettingsChange::between_data()
{
    addKindRows();
}

// A key of any kind whose value differs is the change, and only it.
void TestSettingsChange::between()
{
    QFETCH(QString, section);
    QFETCH(QString, name);
    const SettingKey &key = keyNamed(section, name);
    Settings before;
    assign(before, key, 0);
    Settings after = before;
    assign(after, key, 1);
    const SettingsChange change = SettingsChange::between(before, after);
    QVERIFY(!change.isEmpty());
    QCOMPARE(change.keys(), QStringList{name});
    QVERIFY(!change.listsReplaced);
    // The other way round it is the same key.
    QCOMPARE(SettingsChange::between(after, before).keys(), QStringList{name});
}

void TestSettingsChange::betweenNothing()
{
    Settings s;
    s.ScanDir = u"/cards/"_s;
    s.ExcludeFolders = {u"Old"_s};
    const SettingsChange change = SettingsChange::between(s, s);
    QVERIFY(change.isEmpty());
    QVERIFY(change.keys().isEmpty());
    QVERIFY(!change.has(&Settings::ScanDir));
    QVERIFY(!change.hasAny(&Settings::ShowLog, &Settings::ExcludeFolders));
}

void TestSettingsChange::applyEdits_data()
{
    // Each key's value as the dialog opened it, as the run made it meanwhile and as the user left
    // it; the value the settings end with and whether the key is in the change.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("meanwhile");
    QTest::addColumn<int>("edited");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("changed");
    const QList<QPair<QString, QString>> keys{{u"Setup"_s, u"ShowLog"_s},    {u"Setup"_s, u"HSpacing"_s},
                                              {u"NavBar"_s, u"Color1"_s},    {u"Setup"_s, u"ProxyAddress"_s},
                                              {u"Setup"_s, u"ScanDir"_s},    {u"Exclude"_s, u"Count"_s}};
    for (const auto &[section, name] : keys) {
        const auto row = [&](const char *what) -> QTestData & { return QTest::addRow("%s: %s", qPrintable(name), what); };
        row("edited") << section << name << 0 << 0 << 1 << 1 << true;
        row("left alone, run changed it") << section << name << 0 << 1 << 0 << 1 << false;
        row("edited to what the run made") << section << name << 0 << 1 << 1 << 1 << false;
        // A flag has no third value: edited apart from both copies it equals the run's.
        if (name != u"ShowLog"_s)
            row("edited, run changed it too") << section << name << 2 << 1 << 3 << 3 << true;
        row("untouched") << section << name << 0 << 0 << 0 << 0 << false;
    }
}

void TestSettingsChange::applyEdits()
{
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(int, opened);
    QFETCH(int, meanwhile);
    QFETCH(int, edited);
    QFETCH(int, result);
    QFETCH(bool, changed);
    const SettingKey &key = keyNamed(section, name);
    Settings openedCopy;
    openedCopy.Scale = 7;
    assign(openedCopy, key, opened);
    Settings settings = openedCopy;
    assign(settings, key, meanwhile);
    // The run also scrolled meanwhile; the dialog's copy still has the old position.
    settings.VScroll = 120;
    Settings editedCopy = openedCopy;
    assign(editedCopy, key, edited);

    const SettingsChange change = SettingsChange::applyEdits(settings, openedCopy, editedCopy);

    Settings expected = openedCopy;
    assign(expected, key, result);
    QVERIFY(sameField(key, settings, expected));
    QCOMPARE(settings.VScroll, 120);
    QCOMPARE(settings.Scale, 7);
    QCOMPARE(change.keys(), changed ? QStringList{name} : QStringList{});
    QCOMPARE(change.isEmpty(), !changed);
}

// The names follow the table's order, not the order of the edits, and the navigation groups'
// states, which have no field, are never named.
void TestSettingsChange::keysInTableOrder()
{
    Settings before;
    Settings after;
    after.ShowRSS = true;
    after.GradientEnd = 5;
    after.HSpacing = 9;
    after.Maximized = true;
    const SettingsChange change = SettingsChange::between(before, after);
    QCOMPARE(change.keys(), (QStringList{u"Maximized"_s, u"HSpacing"_s, u"GradientEnd"_s, u"ShowRSS"_s}));
    QVERIFY(change.has(&Settings::GradientEnd));
    QVERIFY(change.hasAny(&Settings::Bar, &Settings::GradientStart, &Settings::GradientEnd));
    QVERIFY(!change.hasAny(&Settings::Bar, &Settings::GradientStart));
}

// The rarity filter and the game selection's filter are both stored as "Filter": the fields tell
// them apart, the name is given once.
void TestSettingsChange::sameNameInTwoSections()
{
    Settings before;
    Settings after;
    after.SelectGameFilter = u"ZP"_s;
    SettingsChange change = SettingsChange::between(before, after);
    QVERIFY(change.has(&Settings::SelectGameFilter));
    QVERIFY(!change.has(&Settings::Filter));
    QCOMPARE(change.keys(), QStringList{u"Filter"_s});
    after.Filter = 3;
    change = SettingsChange::between(before, after);
    QVERIFY(change.has(&Settings::Filter));
    QCOMPARE(change.keys(), QStringList{u"Filter"_s});
}

void TestSettingsChange::listsReplacedAloneIsAChange()
{
    SettingsChange change;
    QVERIFY(change.isEmpty());
    change.listsReplaced = true;
    QVERIFY(!change.isEmpty());
    QVERIFY(change.keys().isEmpty());
}

QTEST_APPLESS_MAIN(TestSettingsChange)
#include "tst_settingschange.moc"
