#include "gui/common/helpwindow.h"

#include <QDir>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The help as the program shows it: the pages copied beside the program by the build, each
// picture of a page found and read by the help window.
class TestHelpWindow : public QObject
{
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void widestPictureFits();
};

namespace {

// The pictures a page shows, as its <img> elements name them.
QStringList pictureNames(const QTextDocument *document)
{
    QStringList names;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names.append(format.toImageFormat().name());
        }
    }
    return names;
}

QImage picture(const QVariant &resource)
{
    if (resource.userType() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.userType() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return QImage::fromData(resource.toByteArray());
}

}  // namespace

void TestHelpWindow::pictures_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("least");  // pictures the page shows at least
    // The manual's pages show the windows they describe.
    const QMap<QString, int> shown = {{u"Main.html"_s, 4}, {u"Report.html"_s, 2}, {u"SetupMain.html"_s, 2}};
    const QStringList pages = QDir(QStringLiteral(PICTORA_HELP_DIR)).entryList({u"*.html"_s}, QDir::Files);
    QVERIFY(pages.size() >= shown.size());
    for (const QString &page : pages)
        QTest::newRow(qPrintable(page)) << page << shown.value(page, 0);
}

void TestHelpWindow::pictures()
{
    QFETCH(QString, page);
    QFETCH(int, least);
    HelpWindow window;
    window.showPage(QStringLiteral(PICTORA_HELP_DIR) + u'/' + page);
    auto *browser = window.findChild<QTextBrowser *>(u"HelpBrowser"_s);
    QVERIFY(browser);
    const QStringList names = pictureNames(browser->document());
    QVERIFY2(names.size() >= least, qPrintable(u"%1 pictures"_s.arg(names.size())));
    for (const QString &name : names) {
        QVERIFY2(name.startsWith(u"images/"_s) && name.endsWith(u".png"_s), qPrintable(name));
        const QImage image = picture(browser->loadResource(QTextDocument::ImageResource, QUrl(name)));
        QVERIFY2(!image.isNull(), qPrintable(name));
        // Small enough to read beside the text without scrolling sideways.
        QVERIFY2(image.width() <= 900, qPrintable(name));
    }
}

// On a 1280 × 900 screen (see tests/CMakeLists.txt) the window opens wide enough for the widest
// picture, and stays on the screen.
void TestHelpWindow::widestPictureFits()
{
    HelpWindow window;
    window.showPage(QStringLiteral(PICTORA_HELP_DIR) + u"/Main.html"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *browser = window.findChild<QTextBrowser *>(u"HelpBrowser"_s);
    QCOMPARE(browser->horizontalScrollBar()->maximum(), 0);
    QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
