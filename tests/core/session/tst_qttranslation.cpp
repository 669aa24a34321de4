/*
 * Checks that installQtTranslation loads Qt's Russian texts from Qt's translations folder: a
 * standard button text looked up through QCoreApplication::translate is English before the call
 * and Russian after it. Skips when that translation file is not installed.
 */
#include "core/session/qttranslation.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Qt's own texts in Russian, from Qt's translations folder.
class TestQtTranslation : public QObject
{
    Q_OBJECT

private slots:
    void standardButtonsInRussian();
};

void TestQtTranslation::standardButtonsInRussian()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + u"/qtbase_ru.qm"_s))
        QSKIP("Qt's Russian texts are not installed (qt6-translations-l10n)");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_s);
    QVERIFY(installQtTranslation());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Отмена"_s);
}

QTEST_GUILESS_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
