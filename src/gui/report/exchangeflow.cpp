/*
 * Runs the report window's exchange on a text. It sorts the text by kind, works out the exchange
 * against the catalogue and the found cards, and asks the user to confirm. It then writes the
 * chosen archive and, for a partner's report, puts the exchange list into the text area.
 * BusyButtons and ExchangeProgress are scope guards made inside runExchange, so every early return
 * gives the buttons their state back and shows the text area again. The progress callback
 * processes events, which is why the buttons stay disabled meanwhile.
 */
#include "gui/report/exchangeflow.h"

#include "core/exchange/exchange.h"
#include "core/exchange/exchangearchive.h"
#include "core/files/textcodec.h"
#include "core/session/session.h"
#include "gui/common/messages.h"
#include "gui/report/reportdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Keeps the window's buttons disabled while the exchange runs, so that no other report or
// exchange starts from the events it processes; gives each its state back at the end.
class BusyButtons
{
public:
    explicit BusyButtons(QWidget *window)
    {
        if (!window)
            return;
        // Buttons not found under the window are skipped; each found one has its enabled state
        // kept before it is disabled, so the destructor restores that state rather than enabling
        // them all.
        for (const QString &name : {u"BitBtnGo"_s, u"BitBtn1"_s, u"BitBtn3"_s, u"BitBtnExcJpg"_s, u"BitBtnCopy"_s}) {
            if (auto *button = window->findChild<QAbstractButton *>(name)) {
                m_buttons.append({button, button->isEnabled()});
                button->setEnabled(false);
            }
        }
    }
    ~BusyButtons()
    {
        // QPointer turns null for a button deleted while the exchange ran, so such entries are
        // passed over.
        for (const auto &[button, enabled] : std::as_const(m_buttons)) {
            if (button)
                button->setEnabled(enabled);
        }
    }
    BusyButtons(const BusyButtons &) = delete;
    BusyButtons &operator=(const BusyButtons &) = delete;

private:
    QList<QPair<QPointer<QAbstractButton>, bool>> m_buttons;
};

// The progress bar over the text area while the sets are walked; the text area is hidden.
class ExchangeProgress
{
public:
    explicit ExchangeProgress(QWidget *window)
    {
        if (!window)
            return;
        m_bar = window->findChild<QProgressBar *>(u"ProgressBarPrint"_s);
        m_text = window->findChild<QWidget *>(u"MemoReport"_s);
    }
    ~ExchangeProgress() { finish(); }
    ExchangeProgress(const ExchangeProgress &) = delete;
    ExchangeProgress &operator=(const ExchangeProgress &) = delete;

    void start()
    {
        if (m_bar) {
            m_bar->setValue(0);
            // Centring is only done when both widgets share a parent, since geometry() is in the
            // parent's coordinates. For example, an area at (10, 20) sized 400×300 and a 200×20
            // bar put the bar at (110, 160).
            if (m_text && m_bar->parentWidget() == m_text->parentWidget()) {
                const QRect area = m_text->geometry();
                m_bar->move(area.x() + (area.width() - m_bar->width()) / 2,
                            area.y() + (area.height() - m_bar->height()) / 2);
            }
            m_bar->show();
            m_bar->raise();
        }
        if (m_text)
            m_text->hide();
        // Lets the bar paint before the blocking walk over the sets begins.
        QApplication::processEvents();
    }
    void set(int percent)
    {
        if (m_bar)
            m_bar->setValue(percent);
        // Each step processes events so the bar repaints; clicks handled here are why BusyButtons
        // keeps the buttons disabled.
        QApplication::processEvents();
    }
    // Called after the run and again by the destructor; hiding and showing a second time changes
    // nothing.
    void finish()
    {
        if (m_bar)
            m_bar->hide();
        if (m_text)
            m_text->show();
    }

private:
    QPointer<QProgressBar> m_bar;
    QPointer<QWidget> m_text;
};

bool confirm(QWidget *parent, const ExchangeResult &result, const QString &details)
{
    const QString caption = Exchange::BoxCaption.toString();
    // Without an archive to offer there is only the result to show: an OK box, and false so the
    // caller stops.
    if (!result.offersArchive) {
        QMessageBox box(QMessageBox::Information, caption, Text::withLineFeeds(result.message()), QMessageBox::Ok,
                        parent);
        box.setObjectName(u"ExchangeMessage"_s);
        Messages::russianAnswers(box);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        return false;
    }
    QMessageBox box(QMessageBox::Question, caption, Text::withLineFeeds(result.message()),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(u"ExchangeQuestion"_s);
    Messages::russianAnswers(box);
    box.setDefaultButton(QMessageBox::Yes);
    box.setDetailedText(details);
    box.setWindowModality(Qt::ApplicationModal);
    // Only Yes goes on to the archive; No or closing the box returns false.
    return box.exec() == QMessageBox::Yes;
}

void tellSaved(QWidget *parent, const QString &archive)
{
    QMessageBox box(QMessageBox::Information, u"Обмен"_s,
                    u"Архив сохранён: "_s + QDir::toNativeSeparators(archive), QMessageBox::Ok, parent);
    box.setObjectName(u"ArchiveSaved"_s);
    Messages::russianAnswers(box);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

// The partner's text gives way to the exchange list, in black, as one edit of the text area's
// own: Ctrl+Z brings the partner's text back.
void replaceText(QWidget *window, const QStringList &lines)
{
    auto *memo = window ? window->findChild<QTextEdit *>(u"MemoReport"_s) : nullptr;
    if (!memo)
        return;
    QTextCharFormat black;
    black.setForeground(QColor(Qt::black));
    QTextCursor cursor(memo->document());
    // One edit block makes the whole replacement a single undo step.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(lines.join(u'\n'), black);
    // The second selection spans the inserted text, so the empty lines also get the black block
    // and character format.
    cursor.select(QTextCursor::Document);
    cursor.setBlockCharFormat(black);
    cursor.setCharFormat(black);
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::Start);
    memo->setTextCursor(cursor);
    // Text typed later at the cursor is black as well, whatever format the document held before.
    memo->setCurrentCharFormat(black);
}

}  // namespace

bool runExchange(QWidget *parent, Session &session, const QString &text, QString *replacement, QString *folder)
{
    // Made before the first return, so every path out gives the buttons back their state.
    BusyButtons busy(parent);
    const QStringList lines = Text::splitLines(text);
    const ExchangeTextKind kind = Exchange::kindOf(lines);
    // An empty text ends the flow silently; an unaccepted one shows the expected header lines as
    // an error.
    if (kind == ExchangeTextKind::Empty)
        return false;
    if (kind == ExchangeTextKind::NotAccepted) {
        Messages::error(parent, Exchange::badHeaderLines().join(u'\r'));
        return false;
    }
    ExchangeProgress progress(parent);
    // Only a partner's report shows the bar; other kinds run without it.
    if (kind == ExchangeTextKind::PartnerReport)
        progress.start();
    const QStringList entries = Exchange::setEntries(session.catalogue());
    const ExchangeResult result = Exchange::run(lines, session.catalogue(), session.scanResults().foundCards(), entries,
                                                session.random(), [&progress](int percent) { progress.set(percent); });
    progress.finish();
    if (!confirm(parent, result, Exchange::details(result, session.catalogue(), entries).join(u'\n')))
        return false;
    // A missing or empty folder falls back to the program's folder.
    const QString target
        = ReportDialogs::chooseArchive(parent, folder && !folder->isEmpty() ? *folder : session.programDir());
    if (target.isEmpty())
        return false;
    const bool partnerReport = kind == ExchangeTextKind::PartnerReport;
    QString error;
    // The exchange list goes into the archive only for a partner's report; other kinds write just
    // the cards to give.
    if (!ExchangeArchive::write(target, ExchangeArchive::cardsFor(result.toGive, session.scanResults()),
                                partnerReport ? result.exchangeList : QStringList(), &error)) {
        Messages::error(parent, error);
        return false;
    }
    // The remembered folder changes only after a successful write.
    if (folder)
        *folder = ReportDialogs::folderOf(target);
    if (partnerReport) {
        replaceText(parent, result.exchangeList);
        if (replacement)
            *replacement = result.exchangeList.join(u'\n');
    }
    tellSaved(parent, target);
    // True only for a partner's report; another kind returns false even though its archive was
    // written.
    return partnerReport;
}

}  // namespace Pictora
